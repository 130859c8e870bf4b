/*
 * Checks and prices the items of a cattle purchase order before they are saved, and supplies the
 * SQL of the item, negotiated-price and discount-table queries. ValidaItem is the centre: it takes
 * the item row, the order's values and the company settings, stops at the first broken rule by
 * throwing, and fills in the derived fields. The price decision is split in two: small functions
 * read quotas, releases and negotiated prices from the database, and SituacaoPrecoTabela and
 * SituacaoPrecoCota judge the price from those values alone. The discount rows copied into an
 * order are kept in step with the species of its items. The functions starting with Configura only
 * set up SQL; the caller fills the parameters and opens the query.
 */
#include "purchasing/ordem_compra_itens_regras.h"

#include "frame/u_orbek.h"
#include "platform/report/display_format.h"

#include <cmath>

namespace orbek {

namespace {

using Tipo = RecusaItem::Tipo;

std::string aparaItens(const std::string& s) {
    // Both ends found are kept characters, hence the + 1: for " 12 " the first is at 1 and the
    // last at 2, and substr(1, 2) gives "12". A text of blanks only becomes empty.
    const auto i = s.find_first_not_of(" \t\r\n");
    if (i == std::string::npos) return {};
    const auto f = s.find_last_not_of(" \t\r\n");
    return s.substr(i, f - i + 1);
}

// Prices carry at most four decimals; comparing at six keeps sums such as 0,7 + 0,1 exact.
long long micros(double v) { return std::llround(v * 1e6); }
// Equal prices do not exceed. In binary 0.7 + 0.1 falls just below 0.8, so a plain comparison
// would call a price of 0.8 too high; here both sides become 800000.
bool excede(double a, double b) { return micros(a) > micros(b); }

// An id or code as the messages show it ("12", "12,5").
std::string texto(double v) { return db::formatFloat(v); }

// A column the dataset lacks reads as 0, the same as a setting that is switched off. A misspelt
// name therefore raises no error.
double numero(db::DataSet& ds, const char* campo) {
    db::Field* f = ds.FindField(campo);
    return f ? f->asFloat() : 0;
}

std::string textoCampo(db::DataSet& ds, const char* campo) {
    db::Field* f = ds.FindField(campo);
    return f ? f->asString() : std::string();
}

// An absent column gives an empty value, so a missing date is handled like a null one.
db::Value valorCampo(db::DataSet& ds, const char* campo) {
    db::Field* f = ds.FindField(campo);
    return f ? f->value() : db::Value();
}

// A numeric code typed as text (entity codes); none when it is blank or not a number.
std::optional<double> codigo(const std::string& s) {
    const std::string t = aparaItens(s);
    if (t.empty()) return std::nullopt;
    return db::parseFloat(t);
}

// Clears the old text first, so setting up the same query again replaces its statement and does
// not append to it. The overload below does the same for the statements of an UpdateSQL.
void linhas(db::Query& q, std::initializer_list<const char*> sql) {
    q.SQL().Clear();
    for (const char* l : sql) q.SQL().Add(l);
}

void linhas(db::Lines& l, std::initializer_list<const char*> sql) {
    l.Clear();
    for (const char* s : sql) l.Add(s);
}

// A query over cached updates written through U's modify statement only (no insert, no delete).
void soAlteracao(db::Query& Q, db::UpdateSQL& U, std::initializer_list<const char*> modifica) {
    // The insert and delete texts are emptied on purpose, as U may still hold statements from
    // earlier use.
    Q.setCachedUpdates(true);
    Q.setUpdateObject(&U);
    linhas(U.ModifySQL(), modifica);
    U.InsertSQL().Clear();
    U.DeleteSQL().Clear();
}

// The copy of company discount rows (alias t) into the order :ORDEM, skipping rows it holds;
// the caller adds its joins and conditions between the two parts.
const char* const kCopiaDesconto[] = {
    "/*PRG# 8968*/",
    "insert into orbek_pec.ordem_compra_tabela_desconto (id_oc_tabela_desconto, id_tabela_desconto,",
    "       id_ordem_compra_gado, percentual_desconto, data_criacao, usuario_criacao)",
    "select nextval('orbek_pec.sq_ordem_compra_tabela_descont'), t.id_tabela_desconto,",
    "       :ORDEM::double precision, t.percentual_desconto, localtimestamp(0), upper(user)",
    "  from orbek_pec.tabela_desconto t",
};
// Starts with "and", so the text before it must already have a where clause, and it needs the
// alias t for tabela_desconto. AbreTabelaDescontoFiltro uses it too, which makes the list offer
// only rows that the copy would really insert.
const char* const kNaoCopiado = "   and not exists (select 1 from orbek_pec.ordem_compra_tabela_desconto o"
                                " where o.id_ordem_compra_gado = :ORDEM::double precision"
                                " and o.id_tabela_desconto = t.id_tabela_desconto)";

// Builds the statement in three parts: the insert with its select, the caller's joins and where
// clause, and the test for rows already held. :ORDEM occurs in the first and the last part, so
// each caller must set it besides its own parameters.
void copiaDesconto(db::Query& q, std::initializer_list<const char*> condicoes) {
    q.SQL().Clear();
    for (const char* l : kCopiaDesconto) q.SQL().Add(l);
    for (const char* l : condicoes) q.SQL().Add(l);
    q.SQL().Add(kNaoCopiado);
}

} // namespace

// ---- Price situations ----

std::string DescricaoSituacaoItem(const std::string& c) {
    // The item query in ConfiguraItensOrdemCompra repeats these codes and texts in a case
    // expression; a change has to be made in both. Codes not listed, such as the "A" of the quota
    // check, give "Ag. Liberação".
    if (c == "O") return "Ok";
    if (c == "L") return "Liberado";
    if (c == "PO") return "Preço Ok";
    if (c == "DM") return "Preço Dentro da Margem";
    if (c == "AM") return "Preço Acima da Margem";
    return "Ag. Liberação";
}

// Knows only the two quota codes. The price-table codes "PO", "DM" and "AM" would come out as "Ag.
// Liberação" here, so they need DescricaoSituacaoItem.
std::string DescricaoSituacaoCota(const std::string& c) {
    if (c == "O") return "Ok";
    if (c == "L") return "Liberado";
    return "Ag. Liberação";
}

// P is the item's price, B the base and M the margin above it, and both limits are inclusive. With
// B = 10 and M = 0.5, a price of 10 gives "PO", 10.3 and 10.5 give "DM", and 10.51 gives "AM".
SituacaoPreco SituacaoPrecoTabela(double P, double B, double M) {
    std::string c = !excede(P, B) ? "PO" : !excede(P, B + M) ? "DM" : "AM";
    return {c, DescricaoSituacaoItem(c)};
}

std::string FormataValorCota(double Valor) {
    return report::formatFloat(Valor, "###,###0.00").toStdString();
}

ResultadoCota SituacaoPrecoCota(double P, const std::string& F, const CotaDia& Cota, const LiberacaoCota& Liberacao,
                                bool Bloqueia) {
    // QC and QP keep the day's own quotas while AC and AP are the limits after a release. Both
    // pairs are needed: the limits decide whether the price passes, the quotas whether it passed
    // only thanks to the release.
    const double QC = Cota.existe ? Cota.PrecoAvista : 0;
    const double QP = Cota.existe ? Cota.PrecoAprazo : 0;
    double AC = QC, AP = QP;
    // The released value replaces the limit and is not added to it, even when it is lower: with a
    // cash quota of 10 and a "VI" release of 9, a price of 9.5 is above what is allowed.
    if (Liberacao.existe) (Liberacao.FormaPagamento == "VI" ? AC : AP) = Liberacao.Valor;
    const double cotaDaForma = F == "VI" ? QC : QP;
    const bool acimaDoPermitido = (F == "VI" && excede(P, AC)) || (F == "PR" && excede(P, AP));
    // When blocking, a price that does not pass comes back as an error text with an empty
    // situation, and the caller must refuse the item. Otherwise the same price gives "A", and the
    // item can be saved to wait for its release.
    if (Bloqueia) {
        if (!Cota.existe) return {"", "Não existe Cota para esta data! "};
        if (F == "VI" && excede(P, AC))
            return {"", "Valor ultrapassa a Cota! O Valor à Vista permitido é " + FormataValorCota(AC)};
        if (F == "PR" && excede(P, AP))
            return {"", "Valor ultrapassa a Cota! O Valor à Prazo permitido é " + FormataValorCota(AP)};
        // Take a cash quota of 10 and a "VI" release of 12. A price of 10 gives "O", 11 gives "L"
        // because only the release covers it, and 13 has already been turned away above.
        return {excede(P, cotaDaForma) ? "L" : "O", ""};
    }
    // Without a quota for the day the answer is "A" even if a release exists.
    if (!Cota.existe || acimaDoPermitido) return {"A", ""};
    return {excede(P, cotaDaForma) ? "L" : "O", ""};
}

bool HabilitaBotaoInclui(const std::string& Situacao, double ValidarCotaOC, double ValidarEspecieNegociadaOC) {
    // Both settings are compared with exactly 1, so ValidarCotaOC = 2, the price-table mode, does
    // not enable the button by itself.
    return (Situacao == "AP" || Situacao == "RE") && (ValidarCotaOC == 1 || ValidarEspecieNegociadaOC == 1);
}

// ---- Settings and the order ----

ParametrosItens ParametrosDe(db::DataSet& ParametroCompra, db::DataSet& Parametros) {
    // A closed or empty dataset leaves the struct's default values in place, so a company without
    // a settings row raises no error here.
    ParametrosItens p;
    if (ParametroCompra.Active() && !ParametroCompra.IsEmpty()) {
        p.ValidarCotaOC = numero(ParametroCompra, "VALIDAR_COTA_OC");
        // Trimmed because situacaoCota compares it with exactly "G"; with padding left on, the
        // blocking mode would not be recognised.
        p.ValidarCotaMetodo = aparaItens(textoCampo(ParametroCompra, "VALIDAR_COTA_METODO"));
        p.CotaAbateDataDigitacao = numero(ParametroCompra, "COTA_ABATE_DATA_DIGITACAO");
        p.InformarPrecoTabelaOC = numero(ParametroCompra, "INFORMAR_PRECO_TABELA_OC");
        p.ControleDesconto = numero(ParametroCompra, "CONTROLE_DESCONTO");
        p.UnidadeCompra = textoCampo(ParametroCompra, "UNIDADE_COMPRA");
        // The stored unit "A" is turned into "@", so code that reads UnidadeCompra must test for
        // "@".
        if (p.UnidadeCompra == "A") p.UnidadeCompra = "@";
    }
    if (Parametros.Active() && !Parametros.IsEmpty())
        p.ValidarEspecieNegociadaOC = numero(Parametros, "VALIDAR_ESPECIE_NEGOCIADA_OC");
    return p;
}

ParametrosItens LeParametrosItens(double Empresa) {
    // Both queries must still be open when ParametrosDe reads their current rows. They are local,
    // and the settings returned are a separate struct.
    db::Query compra, param;
    linhas(compra, {"select * from orbek_pec.parametro_ordem_compra_gado where codigo_empresa = :EMPRESA"});
    compra.ParamByName("EMPRESA").setAsFloat(Empresa);
    compra.Open();
    linhas(param, {"select * from orbek_pec.parametros where codigo_empresa = :EMPRESA"});
    param.ParamByName("EMPRESA").setAsFloat(Empresa);
    param.Open();
    return ParametrosDe(compra, param);
}

OrdemItens OrdemDe(db::DataSet& M) {
    // Takes the order's values out of the current row, so the checks do not depend on the dataset
    // staying there. The two dates stay db::Value because a null date has a meaning of its own in
    // LeCotaDia.
    OrdemItens o;
    o.IdOrdemCompra = numero(M, "Número Ordem Compra");
    o.Empresa = numero(M, "Empresa");
    o.UF = textoCampo(M, "UF");
    o.Data = valorCampo(M, "Data");
    o.DataAbate = valorCampo(M, "Data Abate");
    o.CodigoAssessor = textoCampo(M, "Código Assessor");
    o.Situacao = textoCampo(M, "Situação");
    o.IdModificaOC = numero(M, "ID_MODIFICA_OC");
    o.IdPrecoOriginacao = numero(M, "ID_PRECO_ORIGINACAO");
    return o;
}

// ---- The item query ----

void ConfiguraItensOrdemCompra(db::Query& Q, db::UpdateSQL& U) {
    // The quoted aliases are the field names used by ValidaItem and by the ":" parameters of the
    // statements below, so an alias must be renamed in all these places together. The breed is a
    // left join, so an item without one is still listed. A null situation is read as 'O'.
    linhas(Q, {
        "/*PRG# 3362*/",
        "select i.id_especie_gado as \"Código\",",
        "       e.descricao as \"Espécie do Gado\",",
        "       i.quantidade as \"Quantidade\",",
        "       i.peso_medio as \"Média de Peso\",",
        "       i.valor_pauta as \"Valor Pauta\",",
        "       i.valor_arroba as \"Valor Arroba\",",
        "       i.id_item_ordem_compra_gado,",
        "       i.id_ordem_compra_gado,",
        "       i.observacao,",
        "       i.forma_pagamento,",
        "       i.id_raca,",
        "       i.justificativa,",
        "       i.usuario_criacao,",
        "       i.data_criacao,",
        "       r.codigo_raca,",
        "       r.descricao as descricao_raca,",
        "       coalesce(i.situacao, 'O')::varchar(2) as situacao,",
        "       (case coalesce(i.situacao, 'O') when 'O' then 'Ok' when 'L' then 'Liberado'",
        "             when 'PO' then 'Preço Ok' when 'DM' then 'Preço Dentro da Margem'",
        "             when 'AM' then 'Preço Acima da Margem' else 'Ag. Liberação' end)::varchar(40) as descricao_situacao,",
        "       i.aliquota_comissao",
        "  from orbek_pec.item_ordem_compra_gado i",
        "  join orbek_pec.especie_gado e on e.id_especie_gado = i.id_especie_gado",
        "  left join orbek_pec.raca r on r.id_raca = i.id_raca",
        " where i.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO",
        " order by i.id_item_ordem_compra_gado",
    });
    Q.setCachedUpdates(true);
    Q.setUpdateObject(&U);
    // The creation user and date are missing here, so an edit cannot change them; only the insert
    // writes them. The row is found by the OLD_ key, its value as loaded. DESCRICAO_SITUACAO and
    // the breed's code and description appear in none of the three statements, so what is put in
    // them is for display only.
    linhas(U.ModifySQL(), {
        "/*PRG# 3362*/",
        "update orbek_pec.item_ordem_compra_gado",
        "   set id_especie_gado = :\"Código\",",
        "       quantidade = :\"Quantidade\",",
        "       peso_medio = :\"Média de Peso\",",
        "       valor_arroba = :\"Valor Arroba\",",
        "       observacao = :OBSERVACAO,",
        "       forma_pagamento = :FORMA_PAGAMENTO,",
        "       valor_pauta = :\"Valor Pauta\",",
        "       id_raca = :ID_RACA,",
        "       situacao = :SITUACAO,",
        "       aliquota_comissao = :ALIQUOTA_COMISSAO,",
        "       justificativa = :JUSTIFICATIVA",
        " where id_item_ordem_compra_gado = :OLD_ID_ITEM_ORDEM_COMPRA_GADO",
    });
    linhas(U.InsertSQL(), {
        "/*PRG# 3362*/",
        "insert into orbek_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado,",
        "       id_especie_gado, quantidade, peso_medio, valor_arroba, observacao, forma_pagamento, valor_pauta,",
        "       id_raca, situacao, aliquota_comissao, justificativa, usuario_criacao, data_criacao)",
        "values (:ID_ITEM_ORDEM_COMPRA_GADO, :ID_ORDEM_COMPRA_GADO,",
        "       :\"Código\", :\"Quantidade\", :\"Média de Peso\", :\"Valor Arroba\", :OBSERVACAO, :FORMA_PAGAMENTO,",
        "       :\"Valor Pauta\", :ID_RACA, :SITUACAO, :ALIQUOTA_COMISSAO, :JUSTIFICATIVA, :USUARIO_CRIACAO, :DATA_CRIACAO)",
    });
    linhas(U.DeleteSQL(), {
        "/*PRG# 3362*/",
        "delete from orbek_pec.item_ordem_compra_gado where id_item_ordem_compra_gado = :OLD_ID_ITEM_ORDEM_COMPRA_GADO",
    });
}

void FormataItensOrdemCompra(db::DataSet& Q) {
    // Each field is looked up with FindField, so a dataset without one of these columns is
    // formatted as far as it goes.
    if (auto* f = Q.FindField("Média de Peso")) f->setDisplayFormat("##,###,##0.0000");
    if (auto* f = Q.FindField("Valor Pauta")) f->setDisplayFormat("##,###,##0.00");
    if (auto* f = Q.FindField("Valor Arroba")) {
        f->setDisplayFormat("##,###,##0.0000");
        f->setDisplayLabel("Valor Unitário");
    }
    if (auto* f = Q.FindField("ALIQUOTA_COMISSAO")) f->setDisplayFormat("##,###,##0.00");
}

// ---- Saving and deleting an item ----

void NovoItem(db::DataSet& Item, const OrdemItens& Ordem) {
    // Item must already be in insert state. The key is taken now and not at the save, because
    // ValidaItem uses it to leave the item itself out of its duplicate check.
    Item["ID_ITEM_ORDEM_COMPRA_GADO"].setAsFloat(ProximaSequencia("orbek_pec.SQ_ITEM_ORDEM_COMPRA_GADO"));
    Item["ID_ORDEM_COMPRA_GADO"].setAsFloat(Ordem.IdOrdemCompra);
    Item["FORMA_PAGAMENTO"].setAsString("VI");
    Item["USUARIO_CRIACAO"].setAsString(UsuarioBanco());
    Item["DATA_CRIACAO"].setAsDateTime(DataHoraServidor());
    // "O" is the starting situation, and it remains when the company's settings call for no price
    // check.
    Item["SITUACAO"].setAsString("O");
}

// A null date gives "no quota" without a query. The half-open range of one day matches stored
// dates that carry a time. If several quotas of that day price the species in the state, the one
// with the highest id wins.
CotaDia LeCotaDia(double Empresa, double IdEspecie, const std::string& UF, const db::Value& Data) {
    CotaDia c;
    if (Data.isNullOrEmpty()) return c;
    db::Query q;
    linhas(q, {
        "/*PRG# 3362*/",
        "select ic.preco_avista, ic.preco_aprazo",
        "  from orbek_pec.cota_compra_gado cc",
        "  join orbek_pec.item_cota_compra_gado ic on ic.id_cota_compra_gado = cc.id_cota_compra_gado",
        " where cc.codigo_empresa = :EMPRESA::double precision",
        "   and cc.data >= :DATA::date and cc.data < :DATA::date + 1",
        "   and ic.id_especie_gado = :ESPECIE::double precision",
        "   and ic.uf = :UF::varchar",
        " order by cc.id_cota_compra_gado desc",
        " limit 1",
    });
    q.ParamByName("EMPRESA").setAsFloat(Empresa);
    q.ParamByName("DATA").setAsDateTime(Data.toDateTime());
    q.ParamByName("ESPECIE").setAsFloat(IdEspecie);
    q.ParamByName("UF").setAsString(UF);
    q.Open();
    if (q.IsEmpty()) return c;
    // Set only when a row was found, so a quota whose price is 0 can be told from a missing one.
    c.existe = true;
    c.PrecoAvista = q["PRECO_AVISTA"].asFloat();
    c.PrecoAprazo = q["PRECO_APRAZO"].asFloat();
    return c;
}

// Looks for the latest release, by highest key, for the same order, species and payment form. The
// release's due date must fall on the day of Data: one due on the 10th does not serve a check for
// the 9th or the 11th.
LiberacaoCota LeLiberacaoCota(double Empresa, double IdOrdem, double IdEspecie, const std::string& Forma,
                              const db::Value& Data, double IdLoteAbatePreco) {
    LiberacaoCota l;
    if (Data.isNullOrEmpty()) return l;
    db::Query q;
    linhas(q, {
        "/*PRG# 3362*/",
        "select x.forma_pagamento, x.valor_arroba_liberado from (",
        "select l.id_liberacao_cota as chave, l.forma_pagamento, l.valor_arroba_liberado",
        "  from orbek_pec.liberacao_cota l",
        " where l.codigo_empresa = :EMPRESA::double precision",
        "   and l.id_ordem_compra_gado = :ORDEM::double precision",
        "   and l.id_especie_gado = :ESPECIE::double precision",
        "   and l.forma_pagamento = :FORMA::varchar",
        "   and l.data_vencimento >= :DATA::date and l.data_vencimento < :DATA::date + 1",
    });
    // The releases of one batch-price row count as cash releases ("V") of that row only.
    if (IdLoteAbatePreco > 0) {
        q.SQL().Add("union all");
        q.SQL().Add("select p.id_lote_abate_preco_liberado, 'V', p.valor_unitario_liberado");
        q.SQL().Add("  from orbek_pec.lote_abate_preco_liberado p");
        q.SQL().Add(" where p.id_lote_abate_preco = :PRECO::double precision");
    }
    // Closes the subselect opened in the first lines, so it must come after the optional union;
    // the order and the limit then apply to the joined rows.
    q.SQL().Add(") x order by x.chave desc limit 1");
    q.ParamByName("EMPRESA").setAsFloat(Empresa);
    q.ParamByName("ORDEM").setAsFloat(IdOrdem);
    q.ParamByName("ESPECIE").setAsFloat(IdEspecie);
    q.ParamByName("FORMA").setAsString(Forma);
    q.ParamByName("DATA").setAsDateTime(Data.toDateTime());
    // The parameter exists only when the union was added, so it is set under the same condition.
    if (IdLoteAbatePreco > 0) q.ParamByName("PRECO").setAsFloat(IdLoteAbatePreco);
    q.Open();
    if (q.IsEmpty()) return l;
    l.existe = true;
    l.FormaPagamento = q["FORMA_PAGAMENTO"].asString();
    l.Valor = q["VALOR_ARROBA_LIBERADO"].asFloat();
    return l;
}

namespace {

// Opens the query and leaves it on its first row, so after a true answer the caller can read the
// columns directly, as the price lookups do.
bool existe(db::Query& q) {
    q.Open();
    return !q.IsEmpty();
}

// Step 7 in price-table mode: sets the situation and its text, or refuses.
void situacaoTabela(db::DataSet& Item, const OrdemItens& Ordem, const ParametrosItens& Param, double especie) {
    // InformarPrecoTabelaOC chooses the source of base and margin: 0 reads the order's price
    // table, 1 reads the prices negotiated for the order. In both cases a species without a price
    // refuses the item.
    double B = 0, M = 0;
    if (Param.InformarPrecoTabelaOC == 0) {
        db::Query q;
        linhas(q, {
            "/*PRG# 3362*/",
            "select i.valor_base, i.valor_margem_negociacao",
            "  from orbek_pec.preco_originacao_item i",
            " where i.id_preco_originacao = :TABELA::double precision",
            "   and i.id_especie_gado = :ESPECIE::double precision",
        });
        q.ParamByName("TABELA").setAsFloat(Ordem.IdPrecoOriginacao);
        q.ParamByName("ESPECIE").setAsFloat(especie);
        if (!existe(q)) {
            // This lookup only serves the message, which names the price table by number and
            // description.
            const db::Value descricao = BuscaCampo("orbek_pec.preco_originacao", "DESCRICAO", "ID_PRECO_ORIGINACAO", {},
                                                   texto(Ordem.IdPrecoOriginacao));
            throw RecusaItem(Tipo::Aviso, "Atenção! Espécie " + Item["Código"].asString() + "-" +
                                              Item["Espécie do Gado"].asString() +
                                              " não localizada na Tabela de Preço Originação " +
                                              texto(Ordem.IdPrecoOriginacao) + " - " + descricao.toString());
        }
        B = q["VALOR_BASE"].asFloat();
        M = q["VALOR_MARGEM_NEGOCIACAO"].asFloat();
    } else if (Param.InformarPrecoTabelaOC == 1) {
        // Here the base is the table value kept with the order and the margin comes from the price
        // table's item. The negotiated value itself is not used in this check.
        const auto n = LePrecoNegociado(Ordem.IdOrdemCompra, especie);
        if (!n) throw RecusaItem(Tipo::Aviso, "Atenção! Espécie não informada em \"Preços Negociados\"");
        B = n->ValorTabela;
        M = n->Tolerancia;
    } else {
        // Another setting value leaves the situation and its text as they were.
        return;
    }
    // The base and margin go in as read, so base 10, margin 0.5 and a price of 10.3 store "DM" and
    // its text. An "AM" price is recorded and not refused here.
    const SituacaoPreco s = SituacaoPrecoTabela(Item["Valor Arroba"].asFloat(), B, M);
    Item["SITUACAO"].setAsString(s.codigo);
    Item["DESCRICAO_SITUACAO"].setAsString(s.descricao);
}

// Step 7 in quota mode.
void situacaoCota(db::DataSet& Item, const OrdemItens& Ordem, const ParametrosItens& Param, double especie) {
    const std::string forma = Item["FORMA_PAGAMENTO"].asString();
    // A nonzero setting takes the order's own date, otherwise the slaughter date is used. The
    // quota and the release must be looked up with the same date, so it is chosen once.
    const db::Value data = Param.CotaAbateDataDigitacao != 0 ? Ordem.Data : Ordem.DataAbate;
    const CotaDia cota = LeCotaDia(Ordem.Empresa, especie, Ordem.UF, data);
    const LiberacaoCota lib = LeLiberacaoCota(Ordem.Empresa, Ordem.IdOrdemCompra, especie, forma, data);
    const ResultadoCota r =
        SituacaoPrecoCota(Item["Valor Arroba"].asFloat(), forma, cota, lib, Param.ValidarCotaMetodo == "G");
    if (!r.erro.empty()) throw RecusaItem(Tipo::Aviso, r.erro);
    // Only the code is written. ValidaItem derives the text afterwards, which is why the quota
    // path goes through its own description step.
    Item["SITUACAO"].setAsString(r.situacao);
}

} // namespace

// Item must be in edit or insert state, since fields are written along the way. A refusal can come
// after some of them were set, so the caller must not post the row after an exception. The
// discount changes go straight to the database before the last checks, so the call has to run
// inside the save's transaction.
void ValidaItem(db::DataSet& Item, const OrdemItens& Ordem, const ParametrosItens& Param, const DialogoItem& Dialogo) {
    // 1. The assessor's commission settings.
    const TComissaoEspecie comissao = ComissaoEspecie(Ordem.CodigoAssessor);

    // 2. Required fields.
    const std::pair<const char*, const char*> obrigatorios[] = {
        {"CODIGO_RACA", "ATENÇÃO: Raça não informada! "},
        {"Código", "ATENÇÃO: Espécie não informada! "},
        {"Quantidade", "ATENÇÃO: Quantidade não informada! "},
        {"Média de Peso", "ATENÇÃO: Média de peso não informada! "},
        {"Valor Arroba", "ATENÇÃO: Valor unitário não informado! "},
    };
    // Blank fields are tested apart from zero ones so that the user reads the right message: an
    // empty quantity is "não informada", a quantity of 0 must be greater than zero.
    for (const auto& [campo, mensagem] : obrigatorios)
        if (aparaItens(Item[campo].asString()).empty()) throw RecusaItem(Tipo::Aviso, mensagem);
    // Heads, average weight and price feed the order's total: none may be zero or negative.
    const std::pair<const char*, const char*> positivos[] = {
        {"Quantidade", "ATENÇÃO: A quantidade deve ser maior que zero! "},
        {"Média de Peso", "ATENÇÃO: A média de peso deve ser maior que zero! "},
        {"Valor Arroba", "ATENÇÃO: O valor unitário deve ser maior que zero! "},
    };
    // Written as "not greater than zero" so that a NaN is refused too; a test for <= 0 would let
    // it through.
    for (const auto& [campo, mensagem] : positivos)
        if (!(Item[campo].asFloat() > 0)) throw RecusaItem(Tipo::Aviso, mensagem);

    // 3. Breed and species registered.
    const std::string codigoRaca = aparaItens(Item["CODIGO_RACA"].asString());
    // The user types the breed's code while the item stores its id. The id found here is kept and
    // written in step 5, once the duplicate check has passed.
    const db::Value idRaca = BuscaCampo("orbek_pec.raca", "ID_RACA", "CODIGO_RACA", {}, codigoRaca);
    if (idRaca.isNull()) throw RecusaItem(Tipo::Aviso, "Atenção: Raça não cadastrada!");
    const double especie = Item["Código"].asFloat();
    {
        db::Query q;
        linhas(q, {"select 1 from orbek_pec.especie_gado where id_especie_gado = :ESPECIE::double precision"});
        q.ParamByName("ESPECIE").setAsFloat(especie);
        if (!existe(q)) throw RecusaItem(Tipo::Aviso, "Atenção: Espécie não cadastrada!");
    }

    // 4. A species once per order.
    const bool novo = Item.State() == db::DataSetState::Insert;
    // The old value is the species as loaded. On a new item there is nothing to compare with, so
    // "novo" is tested first in the line below.
    const db::Value especieGravada = Item["Código"].oldValue();
    const bool mudouEspecie = !novo && !(especieGravada == Item["Código"].value());
    const double idItem = Item["ID_ITEM_ORDEM_COMPRA_GADO"].asFloat();
    // The item's own order key is preferred; the order's value serves only when the item does not
    // have one yet.
    const double idOrdem = Item["ID_ORDEM_COMPRA_GADO"].isNull() ? Ordem.IdOrdemCompra
                                                                  : Item["ID_ORDEM_COMPRA_GADO"].asFloat();
    // An edit that keeps its species skips the query. When item 5 changes from species 3 to 4, the
    // search is for another item of the order with species 4; item 5 is left out by its key.
    if (novo || mudouEspecie) {
        db::Query q;
        linhas(q, {
            "/*PRG# 3362*/",
            "select 1 from orbek_pec.item_ordem_compra_gado",
            " where id_ordem_compra_gado = :ORDEM::double precision",
            "   and id_especie_gado = :ESPECIE::double precision",
            "   and id_item_ordem_compra_gado <> :ITEM::double precision",
        });
        q.ParamByName("ORDEM").setAsFloat(idOrdem);
        q.ParamByName("ESPECIE").setAsFloat(especie);
        q.ParamByName("ITEM").setAsFloat(idItem);
        if (existe(q))
            throw RecusaItem(Tipo::Erro, "Atenção: A espécie informada já foi cadastrada para esta ordem de compra.");
    }

    // 5. The breed's id.
    Item["ID_RACA"].setValue(idRaca);

    // 6. The state's reference price, when there is one.
    {
        db::Query q;
        linhas(q, {
            "/*PRG# 3362*/",
            "select distinct valor from orbek_pec.pauta_compra_gado",
            " where uf = :UF::varchar and id_especie_gado = :ESPECIE::double precision",
            " order by valor",
        });
        q.ParamByName("UF").setAsString(Ordem.UF);
        q.ParamByName("ESPECIE").setAsFloat(especie);
        // The query sorts by value, so if the state has several reference prices for the species,
        // say 100 and 120, the lowest is taken. With none, the item keeps the value it had.
        if (existe(q)) Item["Valor Pauta"].setValue(q["VALOR"].value());
    }

    // 7. and 8. The price situation and its text.
    if (Param.ValidarCotaOC == 2) {
        // The table path writes its own text, because its codes are not known to
        // DescricaoSituacaoCota.
        situacaoTabela(Item, Ordem, Param, especie);
    } else {
        // With a setting other than 1 or 2 no price is checked; the existing situation stays and
        // only its text is worked out again.
        if (Param.ValidarCotaOC == 1) situacaoCota(Item, Ordem, Param, especie);
        std::string s = Item["SITUACAO"].asString();
        // An empty situation is described as "Ok" without being changed in the field, in line with
        // the item query, which reads null as 'O'.
        if (s.empty()) s = "O";
        Item["DESCRICAO_SITUACAO"].setAsString(DescricaoSituacaoCota(s));
    }

    // 9. The order's discount rows follow its species (in the save's own transaction, so a
    // refusal below takes them back with the item).
    if (Param.ControleDesconto == 1) {
        if (novo) {
            InsereTabelaDescontoEspecie(idOrdem, especie, Ordem.Empresa);
        } else if (mudouEspecie) {
            // Uses the species as loaded, since the field already holds the new one. idItem keeps
            // this item, whose stored row may still carry the old species, from counting as a
            // reason to keep the rows.
            RemoveTabelaDescontoEspecie(idItem, idOrdem, especieGravada.toDouble(), Ordem.Empresa);
            InsereTabelaDescontoEspecie(idOrdem, especie, Ordem.Empresa);
        }
    }

    // 10. The justification of an item added to an approved order.
    if (Dialogo.Aberto && !Dialogo.LiberandoFaturamento && Dialogo.JustificativaVisivel &&
        aparaItens(Item["JUSTIFICATIVA"].asString()).empty())
        throw RecusaItem(Tipo::Aviso, "É necessário informar uma Justificativa para a inclusão do item!");

    // 11. The species must have weighing classes at the order's company.
    {
        // Only the existence of a class matters here; whether the item's average weight falls
        // within one is not checked.
        db::Query q;
        linhas(q, {
            "/*PRG# 3362*/",
            "select 1 from orbek_pec.classificacao_pesagem",
            " where id_especie_gado = :ESPECIE::double precision and codigo_empresa = :EMPRESA::double precision",
            " limit 1",
        });
        q.ParamByName("ESPECIE").setAsFloat(especie);
        q.ParamByName("EMPRESA").setAsFloat(Ordem.Empresa);
        if (!existe(q))
            throw RecusaItem(Tipo::Aviso, "Atenção! Não existe classificação pesagem para a Espécie Informada!");
    }

    // 12. The species' commission rate when the assessor's type uses per-species rates.
    if (comissao.utiliza == 1 && Item["ALIQUOTA_COMISSAO"].isNull())
        Item["ALIQUOTA_COMISSAO"].setAsFloat(
            aliquotaComissaoEspecie(comissao.idEspecieComissao, static_cast<int>(especie)));
}

void ExcluiDescontosItem(db::DataSet& Item, const OrdemItens& Ordem, const ParametrosItens& Param) {
    // Runs only when the discount control is on. The old values are used because the stored item
    // is the one being removed, whatever has since been typed over it.
    if (Param.ControleDesconto != 1) return;
    const db::Value idItem = Item["ID_ITEM_ORDEM_COMPRA_GADO"].oldValue();
    const db::Value especie = Item["Código"].oldValue();
    const db::Value ordem = Item["ID_ORDEM_COMPRA_GADO"].oldValue();
    // The item's key goes along so that it does not protect its own discount rows; the result is
    // the same whether the item's row is still stored or already gone.
    RemoveTabelaDescontoEspecie(idItem.toDouble(), ordem.isNull() ? Ordem.IdOrdemCompra : ordem.toDouble(),
                                especie.toDouble(), Ordem.Empresa);
}

// ---- Commission and Funrural ----

TComissaoEspecie ComissaoEspecie(const std::string& CodigoAssessor) {
    // A blank or non-numeric code, an unknown assessor and an assessor without a commission type
    // all return the default struct. Callers must test utiliza before using the commission type's
    // id.
    TComissaoEspecie r;
    const auto cod = codigo(CodigoAssessor);
    if (!cod) return r;
    db::Query q;
    linhas(q, {
        "/*PRG# 3362*/",
        "select tc.id_tipo_comissao,",
        "       case when tc.metodo_calculo = 'P' and tc.tipo_valor_percentual = 'E' then 1 else 0 end as utiliza,",
        "       coalesce(tc.alterar_aliquota_negociacao, 0) as permite_alterar_aliquota",
        "  from orbek_ven.entidade e",
        "  join orbek_pec.assessor_pecuario ap on ap.id_entidade = e.id_entidade",
        "  join orbek_pec.tipo_comissao tc on tc.id_tipo_comissao = ap.id_tipo_comissao",
        " where e.codigo_entidade = :CODIGO::double precision",
    });
    q.ParamByName("CODIGO").setAsFloat(*cod);
    q.Open();
    if (q.IsEmpty()) return r;
    r.idEspecieComissao = q["ID_TIPO_COMISSAO"].asInteger();
    r.utiliza = q["UTILIZA"].asInteger();
    r.permite_alterar_aliquota = q["PERMITE_ALTERAR_ALIQUOTA"].asInteger();
    return r;
}

// A missing rate throws instead of returning 0, so an item cannot silently be saved without
// commission. The exception is a plain std::runtime_error, which a handler for RecusaItem does not
// catch.
double aliquotaComissaoEspecie(int idTipoComissao, int idEspecieGado) {
    db::Query q;
    linhas(q, {
        "/*PRG# 3362*/",
        "select aliquota_comissao from orbek_pec.tipo_comissao_especie",
        " where id_tipo_comissao = :TIPO::double precision and id_especie_gado = :ESPECIE::double precision",
    });
    q.ParamByName("TIPO").setAsInteger(idTipoComissao);
    q.ParamByName("ESPECIE").setAsInteger(idEspecieGado);
    q.Open();
    if (q.IsEmpty())
        throw std::runtime_error("Atenção Alíquota de Comissão não cadastrada para a Espécie! Verifique as Espécies "
                                 "informadas nos itens no Tipo de Comissão [" +
                                 std::to_string(idTipoComissao) + "]");
    return q["ALIQUOTA_COMISSAO"].asFloat();
}

std::optional<PecuaristaFunrural> LePecuaristaFunrural(const std::string& CodigoPecuarista) {
    // No value means that the code was unusable or is not a registered rancher.
    // AtualizaAliquotaFunrural then keeps the rate already shown.
    const auto cod = codigo(CodigoPecuarista);
    if (!cod) return std::nullopt;
    db::Query q;
    linhas(q, {
        "select p.destaca_funrural, p.tipo_pessoa, p.incidencia_funrural, p.aliquota_funrural",
        "  from orbek_ven.entidade e",
        "  join orbek_pec.pecuarista p on p.id_entidade = e.id_entidade",
        " where e.codigo_entidade = :CODIGO::double precision",
    });
    q.ParamByName("CODIGO").setAsFloat(*cod);
    q.Open();
    if (q.IsEmpty()) return std::nullopt;
    PecuaristaFunrural p;
    p.DestacaFunrural = q["DESTACA_FUNRURAL"].asFloat();
    p.TipoPessoa = q["TIPO_PESSOA"].asString();
    p.IncidenciaFunrural = q["INCIDENCIA_FUNRURAL"].asString();
    p.AliquotaFunrural = q["ALIQUOTA_FUNRURAL"].asFloat();
    p.TextoAliquota = db::formatFloat(p.AliquotaFunrural);
    return p;
}

void AtualizaAliquotaFunrural(const std::optional<PecuaristaFunrural>& P, const FunruralEmpresa& E,
                              double FunruralLivre, double& Aliquota, std::string& Rotulo) {
    // Without a rancher neither output is touched, not even when FunruralLivre is 1.
    if (!P) return;
    // A blank incidence counts as "R", so such a rancher gets the company's rate.
    const std::string incidencia = aparaItens(P->IncidenciaFunrural).empty() ? "R" : aparaItens(P->IncidenciaFunrural);
    // "R" takes the company's rate for the type of person, where a type other than "F" counts as a
    // legal entity; "F" takes the rancher's own rate. In the remaining cases Aliquota and Rotulo
    // keep the values they came in with.
    if (P->DestacaFunrural == 1 && incidencia == "R") {
        const bool fisica = P->TipoPessoa == "F";
        Aliquota = fisica ? E.PessoaFisica : E.PessoaJuridica;
        Rotulo = fisica ? E.TextoPessoaFisica : E.TextoPessoaJuridica;
    } else if (P->DestacaFunrural == 1 && incidencia == "F") {
        Aliquota = P->AliquotaFunrural;
        Rotulo = P->TextoAliquota;
    }
    // Must come last, as it overrides the rate chosen above: a rate of 1.5 becomes 0 and its label
    // is emptied.
    if (FunruralLivre == 1) {
        Rotulo.clear();
        Aliquota = 0;
    }
}

bool AgruparPorIdadeEmpresa(double Empresa) {
    db::Query q;
    linhas(q, {
        "select 1 from orbek_pec.parametro_ordem_compra_gado",
        " where codigo_empresa = :EMPRESA::double precision and acerto_por_idade_animal = 1",
    });
    q.ParamByName("EMPRESA").setAsFloat(Empresa);
    // A company without a settings row, or with a null in the column, gives false.
    return existe(q);
}

// ---- Negotiated prices ----

std::optional<PrecoNegociado> LePrecoNegociado(double IdOrdem, double IdEspecie) {
    // An empty result means that the species has no price line in this order, which situacaoTabela
    // turns into a refusal.
    db::Query q;
    linhas(q, {
        "/*PRG# 3362*/",
        "select oc.valor_tabela, i.valor_margem_negociacao, oc.valor_negociado",
        "  from orbek_pec.preco_originacao_item_oc oc",
        "  join orbek_pec.preco_originacao_item i on i.id_preco_originacao_item = oc.id_preco_originacao_item",
        " where oc.id_ordem_compra_gado = :ORDEM::double precision",
        "   and i.id_especie_gado = :ESPECIE::double precision",
    });
    q.ParamByName("ORDEM").setAsFloat(IdOrdem);
    q.ParamByName("ESPECIE").setAsFloat(IdEspecie);
    q.Open();
    if (q.IsEmpty()) return std::nullopt;
    // The values are matched by position: table value, tolerance, negotiated value. Reordering the
    // struct's members would swap prices without a compile error.
    return PrecoNegociado{q["VALOR_TABELA"].asFloat(), q["VALOR_MARGEM_NEGOCIACAO"].asFloat(),
                          q["VALOR_NEGOCIADO"].asFloat()};
}

// Sets no update object, so this query is for display. The validity period is joined into one text
// and cannot be used as a date.
void ConfiguraPrecoOriginacao(db::Query& Q) {
    linhas(Q, {
        "select p.id_preco_originacao as \"Tabela de Preço\",",
        "       p.descricao,",
        "       to_char(p.vigencia_inicial, 'DD/MM/YYYY') || ' à ' || to_char(p.vigencia_final, 'DD/MM/YYYY') as \"Vigência\",",
        "       coalesce(p.utiliza_preco_dias_prazo, 0) as utiliza_preco_dias_prazo",
        "  from orbek_pec.preco_originacao p",
        " where p.id_preco_originacao = :ID_PRECO_ORIGINACAO::double precision",
    });
}

// The rows join the order's copy of the prices with the price table's item. Only the negotiated
// value can be written back, so the tolerance and the table value stay as stored.
void ConfiguraNegociacaoEspecie(db::Query& Q, db::UpdateSQL& U) {
    linhas(Q, {
        "select oc.id_preco_originacao_item_oc,",
        "       oc.id_ordem_compra_gado,",
        "       oc.id_preco_originacao_item,",
        "       i.id_especie_gado,",
        "       e.descricao,",
        "       i.unidade_compra,",
        "       oc.valor_tabela,",
        "       i.valor_margem_negociacao,",
        "       oc.valor_negociado",
        "  from orbek_pec.preco_originacao_item_oc oc",
        "  join orbek_pec.preco_originacao_item i on i.id_preco_originacao_item = oc.id_preco_originacao_item",
        "  join orbek_pec.especie_gado e on e.id_especie_gado = i.id_especie_gado",
        " where oc.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision",
        " order by i.id_especie_gado",
    });
    soAlteracao(Q, U, {
        "update orbek_pec.preco_originacao_item_oc set valor_negociado = :VALOR_NEGOCIADO",
        " where id_preco_originacao_item_oc = :OLD_ID_PRECO_ORIGINACAO_ITEM_OC",
    });
}

void FormataNegociacaoEspecie(db::DataSet& Q) {
    const std::pair<const char*, const char*> rotulos[] = {
        {"ID_ESPECIE_GADO", "Espécie"}, {"DESCRICAO", "Descrição"}, {"UNIDADE_COMPRA", "Unidade"},
        {"VALOR_TABELA", "Tabela"}, {"VALOR_MARGEM_NEGOCIACAO", "Tolerância"}, {"VALOR_NEGOCIADO", "Negociado"},
    };
    // Fields of this list other than VALOR_NEGOCIADO become read-only, matching the update
    // statement, which stores nothing else. The name is wrapped in std::string because comparing
    // two char pointers would compare addresses and not text.
    for (const auto& [campo, rotulo] : rotulos)
        if (auto* f = Q.FindField(campo)) {
            f->setDisplayLabel(rotulo);
            f->setReadOnly(std::string(campo) != "VALOR_NEGOCIADO");
        }
    for (const char* c : {"VALOR_TABELA", "VALOR_MARGEM_NEGOCIACAO", "VALOR_NEGOCIADO"})
        if (auto* f = Q.FindField(c)) f->setDisplayFormat("##,###,##0.00");
}

bool OrdemTemItens(double IdOrdem) {
    db::Query q;
    linhas(q, {"select 1 from orbek_pec.item_ordem_compra_gado where id_ordem_compra_gado = :ORDEM::double precision limit 1"});
    q.ParamByName("ORDEM").setAsFloat(IdOrdem);
    return existe(q);
}

void CarregaPrecosNegociacao(double IdOrdem) {
    db::Query q;
    linhas(q, {"call pkg_preco_originacao.carregar_precos_negociacao(:P_ID_ORDEM_COMPRA_GADO::double precision)"});
    q.ParamByName("P_ID_ORDEM_COMPRA_GADO").setAsFloat(IdOrdem);
    q.ExecSQL();
}

// ---- Discount tables ----

int InsereTabelaDescontoEspecie(double IdOrdem, double IdEspecie, double Empresa) {
    // Copies the company's discount rows for the species and returns how many were added. Rows the
    // order already holds are skipped, percentages changed there included: with 5 in the company
    // table and 2 held, the result is 3, and a second call gives 0.
    db::Query q;
    copiaDesconto(q, {
        "  join orbek_pec.classificacao_pesagem c on c.id_classificacao_pesagem = t.id_classificacao_pesagem",
        " where t.codigo_empresa = :EMPRESA::double precision",
        "   and c.id_especie_gado = :ESPECIE::double precision",
    });
    q.ParamByName("ORDEM").setAsFloat(IdOrdem);
    q.ParamByName("EMPRESA").setAsFloat(Empresa);
    q.ParamByName("ESPECIE").setAsFloat(IdEspecie);
    q.ExecSQL();
    return q.RowsAffected();
}

void RemoveTabelaDescontoEspecie(double IdItem, double IdOrdem, double IdEspecie, double Empresa) {
    // Deletes nothing while another item of the order still has the species. Rows are matched by
    // company and species and not by how they came in, so those added one by one through
    // InsereTabelaDescontoLinha go as well, along with percentages edited in the order.
    db::Query q;
    linhas(q, {
        "/*PRG# 8968*/",
        "delete from orbek_pec.ordem_compra_tabela_desconto o",
        " where o.id_ordem_compra_gado = :ORDEM::double precision",
        "   and o.id_tabela_desconto in (",
        "         select t.id_tabela_desconto",
        "           from orbek_pec.tabela_desconto t",
        "           join orbek_pec.classificacao_pesagem c on c.id_classificacao_pesagem = t.id_classificacao_pesagem",
        "          where t.codigo_empresa = :EMPRESA::double precision",
        "            and c.id_especie_gado = :ESPECIE::double precision)",
        "   and not exists (select 1 from orbek_pec.item_ordem_compra_gado i",
        "                    where i.id_ordem_compra_gado = :ORDEM::double precision",
        "                      and i.id_especie_gado = :ESPECIE::double precision",
        "                      and i.id_item_ordem_compra_gado <> :ITEM::double precision)",
    });
    q.ParamByName("ORDEM").setAsFloat(IdOrdem);
    q.ParamByName("EMPRESA").setAsFloat(Empresa);
    q.ParamByName("ESPECIE").setAsFloat(IdEspecie);
    q.ParamByName("ITEM").setAsFloat(IdItem);
    q.ExecSQL();
}

void AbreTabelaDescontoFiltro(db::Query& Q, double IdOrdem, const FiltroTabelaDesconto& F) {
    // A filter of 0 or less means no restriction: species 3 with the rest at 0 lists all classes
    // of species 3. The company has no such escape and must be given. Unlike the Configura
    // functions, this one also opens the query.
    linhas(Q, {
        "/*PRG# 8968*/",
        "select t.id_tabela_desconto, t.codigo_empresa, c.id_especie_gado, t.id_classificacao_pesagem,",
        "       t.id_tipificacao_gado, t.id_qualidade_carcaca, t.percentual_desconto",
        "  from orbek_pec.tabela_desconto t",
        "  join orbek_pec.classificacao_pesagem c on c.id_classificacao_pesagem = t.id_classificacao_pesagem",
        " where t.codigo_empresa = :EMPRESA::double precision",
        "   and (:ESPECIE::double precision <= 0 or c.id_especie_gado = :ESPECIE::double precision)",
        "   and (:CLASSIFICACAO::double precision <= 0 or t.id_classificacao_pesagem = :CLASSIFICACAO::double precision)",
        "   and (:TIPIFICACAO::double precision <= 0 or t.id_tipificacao_gado = :TIPIFICACAO::double precision)",
        "   and (:QUALIDADE::double precision <= 0 or t.id_qualidade_carcaca = :QUALIDADE::double precision)",
        kNaoCopiado,
        " order by t.codigo_empresa, c.id_especie_gado, t.id_classificacao_pesagem, t.id_tipificacao_gado,",
        "          t.id_qualidade_carcaca",
    });
    Q.ParamByName("EMPRESA").setAsFloat(F.Empresa);
    Q.ParamByName("ESPECIE").setAsFloat(F.Especie);
    Q.ParamByName("CLASSIFICACAO").setAsFloat(F.Classificacao);
    Q.ParamByName("TIPIFICACAO").setAsFloat(F.Tipificacao);
    Q.ParamByName("QUALIDADE").setAsFloat(F.Qualidade);
    // This parameter comes from the shared condition that leaves out rows the order already holds.
    Q.ParamByName("ORDEM").setAsFloat(IdOrdem);
    Q.Open();
}

void InsereTabelaDescontoLinha(double IdOrdem, double IdTabelaDesconto) {
    db::Query q;
    // Adds one chosen row. If the order already has it nothing is inserted, and the caller is not
    // told.
    copiaDesconto(q, {" where t.id_tabela_desconto = :TABELA::double precision"});
    q.ParamByName("ORDEM").setAsFloat(IdOrdem);
    q.ParamByName("TABELA").setAsFloat(IdTabelaDesconto);
    q.ExecSQL();
}

void ConfiguraTabelaDesconto(db::Query& Q, db::UpdateSQL& U) {
    // The percentage shown is the order's own copy, not the company's. 'FM09' pads the company
    // code to two digits, so 3 becomes "03". Typing and carcass quality are left joins, so a
    // discount without them is still listed.
    linhas(Q, {
        "select o.id_oc_tabela_desconto, o.id_ordem_compra_gado, o.id_tabela_desconto, o.percentual_desconto,",
        "       o.data_criacao, o.usuario_criacao, o.data_alteracao, o.usuario_alteracao,",
        "       t.codigo_empresa,",
        "       to_char(t.codigo_empresa, 'FM09') || ' - ' || coalesce(emp.razao_social, '') as desc_empresa,",
        "       t.id_classificacao_pesagem, c.descricao as desc_classificacao_pesagem, c.peso_inicial, c.peso_final,",
        "       c.id_especie_gado, e.descricao as desc_especie_gado,",
        "       t.id_tipificacao_gado, tg.descricao as desc_tipificacao_gado,",
        "       t.id_qualidade_carcaca, qc.descricao as desc_qualidade_carcaca",
        "  from orbek_pec.ordem_compra_tabela_desconto o",
        "  join orbek_pec.tabela_desconto t on t.id_tabela_desconto = o.id_tabela_desconto",
        "  join orbek_pec.classificacao_pesagem c on c.id_classificacao_pesagem = t.id_classificacao_pesagem",
        "  join orbek_pec.especie_gado e on e.id_especie_gado = c.id_especie_gado",
        "  left join orbek_fis.empresa emp on emp.codigo_empresa = t.codigo_empresa",
        "  left join orbek_pec.tipificacao_gado tg on tg.id_tipificacao_gado = t.id_tipificacao_gado",
        "  left join orbek_pec.qualidade_carcaca qc on qc.id_qualidade_carcaca = t.id_qualidade_carcaca",
        " where o.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision",
        " order by c.id_especie_gado, t.id_classificacao_pesagem, t.id_tipificacao_gado, t.id_qualidade_carcaca",
    });
    // Saving changes the order's copy and leaves the company table alone. The change date and user
    // are set by the server, so the open row does not show them until it is read again.
    soAlteracao(Q, U, {
        "/*PRG# 8970*/",
        "update orbek_pec.ordem_compra_tabela_desconto",
        "   set percentual_desconto = :PERCENTUAL_DESCONTO,",
        "       data_alteracao = localtimestamp(0),",
        "       usuario_alteracao = upper(user)",
        " where id_oc_tabela_desconto = :OLD_ID_OC_TABELA_DESCONTO",
    });
}

void FormataTabelaDesconto(db::DataSet& Q) {
    // Only the display changes; the percentage and the weights keep their stored precision.
    if (auto* f = Q.FindField("PERCENTUAL_DESCONTO")) f->setDisplayFormat("##,###,##0.00");
    for (const char* c : {"PESO_INICIAL", "PESO_FINAL"})
        if (auto* f = Q.FindField(c)) f->setDisplayFormat("##,###,##0.000");
}

} // namespace orbek
