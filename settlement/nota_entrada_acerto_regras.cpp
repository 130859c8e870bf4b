/*
 * Builds or rewrites the entry note of one settlement inside a single transaction unit.
 * GeraNotaEntradaAcerto loads the settlement, its order and the company's parameters into a
 * DadosAcerto, which the writing steps then share read-only. Depending on the mode it inserts a
 * note or updates the existing one, writes the items and runs the taxation; only then are
 * advances, payment lines, title differences and origin ICMS recorded, because they need the
 * note's key. The header, item and percentage arithmetic sits in functions that work on plain
 * values, while the helpers around them read and write the database. Most failed writes surface as
 * a Refusal carrying a message for the user.
 */
#include "settlement/nota_entrada_acerto_regras.h"

#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/report/display_format.h"
#include "settlement/adiantamento_acerto_regras.h"
#include "settlement/consulta_acerto.h"
#include "settlement/faturamento_detalhe_regras.h"
#include "settlement/transacao_acerto.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace orbek {

namespace {

// Both messages are raised by gravaFormasPagamento when the order is a transfer purchase and the
// company's parameter is null or 0.
const char* const kMsgEspecieTransferencia =
    "ATENÇÃO: Informar a Espécie Transferência no cadastro de Parâmetro Compra de Gado, na aba geral ";
const char* const kMsgEmpenhoTransferencia =
    "ATENÇÃO: Informar o Empenho Transferência no cadastro de Parâmetro Compra de Gado, na aba geral ";

// Null, zero and an empty result all come back as 0, so a caller cannot tell them apart. Where
// null must reach the database as null, valorNota is used instead.
double campoNota(const db::Query& q, const char* nome) {
    if (q.IsEmpty()) return 0;
    const db::Field& f = q.FieldByName(nome);
    return f.isNull() ? 0 : f.asFloat();
}

// An empty result gives an empty string, which the callers treat like an unset parameter.
std::string textoNota(const db::Query& q, const char* nome) {
    if (q.IsEmpty()) return {};
    return q.FieldByName(nome).asString();
}

// Keeps null as null, so an insert fed from here stores null where campoNota would store 0.
db::Value valorNota(const db::Query& q, const char* nome) {
    if (q.IsEmpty()) return {};
    return q.FieldByName(nome).value();
}

// The message of a failed step: its text, a carriage return and the error.
[[noreturn]] void falhaNota(const char* texto, const std::exception& e) {
    // Turns a database error into a Refusal, so code further out sees the user's message and no
    // longer a DatabaseError. It never returns, so nothing after a call to it in a catch block
    // runs.
    throw Refusal(std::string(texto) + "\r" + e.what());
}

db::Database& bancoNota() { return db::databaseByAlias(db::kDataBaseAlias); }

// Everything the run reads of the settlement, its order and its company.
struct DadosAcerto {
    // Read once at the start and not refreshed: after criaNota it still holds the old
    // SEQUENCIAL_NOTA_ENTRADA, so the later steps receive the note as a parameter.
    db::Query a;   // the settlement row with its order's columns
    // One row per company even when it has no parameters, because the query starts at the company
    // and joins them by a left join.
    db::Query p;   // the company's settlement parameters
    // Copies of the settlement row's keys, used as parameters by most later queries; a null column
    // leaves 0.
    double empresa = 0, ordem = 0, propriedade = 0;
    std::string ufPropriedade;
};

// The order of the three queries matters: the settlement row supplies the company, order and
// property that the other two take as parameters.
void leDadosAcerto(DadosAcerto& d, double IdAcerto) {
    // The order's freight type is translated for the note: "C" becomes "F", "P" becomes "C", and
    // other values become null. An owner with several supplier records gets the lowest supplier
    // code.
    AbreConsultaAcerto(
        d.a,
        "select a.*, o.codigo_empresa, o.compra_transferencia, o.codigo_indice, o.data_abate, o.data_embarque,"
        " decode(o.tipo_frete, 'C', 'F', 'P', 'C', null) as tipo_frete_nota,"
        " (select min(f.codigo_fornecedor) from orbek_mat.fornecedor f"
        "   where f.id_entidade = o.id_entidade_proprietario) as codigo_fornecedor,"
        " (select e.codigo_entidade from orbek_ven.entidade e join orbek_pec.propriedade_rural pr"
        "   on pr.id_entidade = e.id_entidade where pr.id_propriedade_rural = a.id_propriedade_rural) as codigo_entidade"
        "  from orbek_pec.acerto a join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = a.id_ordem_compra_gado"
        " where a.id_acerto = :ID_ACERTO::double precision",
        {{"ID_ACERTO", db::Value(IdAcerto)}});
    // The order is joined by an inner join, so a settlement without an order also ends here and is
    // refused as not found.
    if (d.a.IsEmpty()) throw Refusal("Acerto " + db::formatFloat(IdAcerto) + " não encontrado.");
    d.empresa = campoNota(d.a, "CODIGO_EMPRESA");
    d.ordem = campoNota(d.a, "ID_ORDEM_COMPRA_GADO");
    d.propriedade = campoNota(d.a, "ID_PROPRIEDADE_RURAL");
    // Unset switches become 0 and an unset unit becomes "CB", so a company without parameters
    // follows the valued item path and not the per-unit-price one.
    AbreConsultaAcerto(
        d.p,
        "select p.serie, nvl(p.agrupar_itens_valor_unitario, 0) as agrupar_itens_valor_unitario,"
        " nvl(p.ratear_icms_itens, 0) as ratear_icms_itens, p.forma_calculo_vencimento, p.especie_transferencia,"
        " p.empenho_transferencia, nvl(p.gera_icms_nfp, 0) as gera_icms_nfp,"
        " nvl(pkg_acerto.imprime_despesas_acessorias(:ORDEM::double precision), 0) as imprime_despesas_acessorias,"
        " upper(nvl(p.unidade_medida_nota_entrada, 'CB')) as unidade"
        "  from orbek_fis.empresa e left join orbek_pec.parametros p on p.codigo_empresa = e.codigo_empresa"
        " where e.codigo_empresa = :EMPRESA::double precision",
        {{"ORDEM", db::Value(d.ordem)}, {"EMPRESA", db::Value(d.empresa)}});
    // The state of the property's city (the note's UF under "METODO_C"/"METODO_F").
    db::Query uf;
    // With left joins a property without a postal code or city still gives a row, but with a null
    // state; ufPropriedade is then empty and criaNota stores null.
    AbreConsultaAcerto(uf,
                       "select ci.uf from orbek_pec.propriedade_rural pr"
                       "  left join orbek_fin.cep c on c.cep = pr.cep"
                       "  left join orbek_fin.cidade ci on ci.codigo_cidade = c.codigo_cidade"
                       " where pr.id_propriedade_rural = :PROPRIEDADE::double precision",
                       {{"PROPRIEDADE", db::Value(d.propriedade)}});
    d.ufPropriedade = textoNota(uf, "UF");
}

// Null amounts become 0 here, so the header arithmetic needs no null checks.
ValoresAcertoNota valoresAcerto(const db::Query& a) {
    ValoresAcertoNota v;
    v.ValorBruto = campoNota(a, "VALOR_BRUTO");
    v.BonusFidelidade = campoNota(a, "VALOR_BONUS_FIDELIDADE");
    v.BonusQualidade = campoNota(a, "VALOR_BONUS_QUALIDADE");
    v.ValorFunrural = campoNota(a, "VALOR_FUNRURAL");
    v.ValorLiquido = campoNota(a, "VALOR_LIQUIDO");
    v.IcmsOrigem = campoNota(a, "ICMS_ORIGEM");
    v.IcmsOrigemFrete = campoNota(a, "ICMS_ORIGEM_FRETE");
    return v;
}

// The switches count as on only at exactly 1. The same rules serve creation and rewriting, which
// keeps both headers on one Funrural mode and one ICMS treatment.
RegrasCabecalhoNota regrasCabecalho(const DadosAcerto& d) {
    RegrasCabecalhoNota r;
    r.ModoFunrural = VerificaDestacaFunrural(d.empresa, campoNota(d.a, "CODIGO_ENTIDADE"));
    r.DeduzAdiantamento = DeduzAdiantamentoNota(LeConfiguracao("DEDUZ_ADIANTAMENTO_NOTA_GADO"));
    r.ImprimeDespesas = campoNota(d.p, "IMPRIME_DESPESAS_ACESSORIAS") == 1;
    r.RatearIcmsItens = campoNota(d.p, "RATEAR_ICMS_ITENS") == 1;
    return r;
}

// A missing setting gives an empty string, which equals neither of the method names that criaNota
// compares it with.
std::string calculoFaturamento() {
    const db::Value v = LeConfiguracao("CALCULO_FATURAMENTO");
    return v.isNull() ? std::string() : v.toString();
}

// ---- Items ----

// A species row (with its region and ICMS switches) or a joining row of the item queries.
LinhaItemNota linhaItem(const db::Query& q, bool Especie) {
    LinhaItemNota l;
    l.Especie = Especie;
    l.IdEspecie = campoNota(q, "ID_ESPECIE_GADO");
    l.Descricao = textoNota(q, "DESCRICAO");
    l.Unidade = textoNota(q, "UNIDADE");
    l.Quantidade = campoNota(q, "QUANTIDADE");
    l.Subtotal = campoNota(q, "SUBTOTAL");
    // Joining rows leave these three fields at their defaults. CalculaItensNota reads them only
    // for species rows.
    if (Especie) {
        l.CodigoRegiao = textoNota(q, "CODIGO_REGIAO_UF");
        l.ImprimeDespesas = campoNota(q, "IMPRIME_DESPESAS");
        l.RatearIcmsItens = campoNota(q, "RATEAR_ICMS_ITENS");
    }
    return l;
}

// The items of the valued path for the note, or of the per-unit-price path when the company groups
// by unit price (QUANTIDADE_CABECAS filled).
std::vector<ItemNota> itensCalculados(const DadosAcerto& d, double Lote, double Aliquota, double Situacao,
                                      const std::string& UF, int Modo, double Debito, bool& PorValorUnitario) {
    // The settlement id goes to the database functions together with the lot.
    const double idAcerto = campoNota(d.a, "ID_ACERTO");
    std::vector<ItemNota> itens;
    // Set before any early return, because gravaItens picks its branch by this flag and not by
    // whether items came back. On a rewrite with the flag set, the old items are deleted even if
    // this list is empty.
    PorValorUnitario = campoNota(d.p, "AGRUPAR_ITENS_VALOR_UNITARIO") != 0;
    db::Query q;
    if (PorValorUnitario) {
        // Only a company billing in kilograms with grouping 1 has rows here.
        if (campoNota(d.p, "AGRUPAR_ITENS_VALOR_UNITARIO") != 1 || textoNota(d.p, "UNIDADE") != "KG") return itens;
        // These quantities, prices and totals are taken as the database function returns them.
        // CalculaItensNota is not involved, so no expense, Funrural or debit share is worked out
        // here.
        AbreConsultaAcerto(q,
                           "select * from pkg_acerto.itens_nota_valor_unitario("
                           " pkg_acerto.lotes_calculo(:LOTE::double precision, :ID_ACERTO::double precision),"
                           " :ID_ACERTO::double precision, :EMPRESA::double precision)",
                           {{"LOTE", db::Value(Lote)}, {"ID_ACERTO", db::Value(idAcerto)}, {"EMPRESA", db::Value(d.empresa)}});
        for (q.First(); !q.Eof(); q.Next()) {
            ItemNota i;
            i.IdEspecie = campoNota(q, "ID_ESPECIE_GADO_NOTA");
            i.Unidade = textoNota(q, "UNIDADE_MEDIDA_NOTA_ENTRADA");
            i.Quantidade = campoNota(q, "QUANTIDADE_NOTA");
            i.ValorUnitario = campoNota(q, "VALOR_UNITARIO");
            i.Subtotal = campoNota(q, "VALOR_TOTAL");
            i.QuantidadeCabecas = campoNota(q, "QUANTIDADE_CABECA");
            itens.push_back(i);
        }
        return itens;
    }
    // Both origin ICMS amounts travel as one sum, to the species query and again to
    // CalculaItensNota, which spreads it. The two uses must stay equal.
    const double adiantamentoIcms = campoNota(d.a, "ICMS_ORIGEM") + campoNota(d.a, "ICMS_ORIGEM_FRETE");
    std::vector<LinhaItemNota> linhas;
    AbreConsultaAcerto(q,
                       "select * from pkg_acerto.itens_nota_especies("
                       " pkg_acerto.lotes_calculo(:LOTE::double precision, :ID_ACERTO::double precision),"
                       " :ID_ACERTO::double precision, :EMPRESA::double precision, :ALIQUOTA::double precision,"
                       " :SITUACAO::double precision, :UF::varchar, :ICMS::double precision)",
                       {{"LOTE", db::Value(Lote)}, {"ID_ACERTO", db::Value(idAcerto)}, {"EMPRESA", db::Value(d.empresa)},
                        {"ALIQUOTA", db::Value(Aliquota)}, {"SITUACAO", db::Value(Situacao)}, {"UF", db::Value(UF)},
                        {"ICMS", db::Value(adiantamentoIcms)}});
    for (q.First(); !q.Eof(); q.Next()) linhas.push_back(linhaItem(q, true));
    db::Query x;
    AbreConsultaAcerto(x,
                       "select * from pkg_acerto.itens_nota_linhas("
                       " pkg_acerto.lotes_calculo(:LOTE::double precision, :ID_ACERTO::double precision),"
                       " :ID_ACERTO::double precision, :EMPRESA::double precision)",
                       {{"LOTE", db::Value(Lote)}, {"ID_ACERTO", db::Value(idAcerto)}, {"EMPRESA", db::Value(d.empresa)}});
    // Joining rows go into the same list as the species rows. A joining row merges into a species'
    // item only when species, description and unit are all equal; otherwise it forms an item of
    // its own.
    for (x.First(); !x.Eof(); x.Next()) linhas.push_back(linhaItem(x, false));
    ParametrosItensNota p;
    p.AliquotaFunrural = Aliquota;
    p.DestacaFunrural = Modo;
    p.Despesa = campoNota(d.a, "VALOR_DESPESAS");
    p.AdiantamentoIcms = adiantamentoIcms;
    // The complement debit lowers the item subtotals on new and rewritten notes alike, whereas the
    // header takes it only on a rewrite.
    p.ValorOcorrencia = Debito;
    return CalculaItensNota(linhas, p);
}

// An empty unit and a head count of 0 are stored as null. Database errors are left to the caller,
// which adds the message.
void insereItem(double Nota, const ItemNota& i) {
    db::Database& b = bancoNota();
    b.execute("insert into orbek_pec.item_especie_nota (id_item_especie_nota, sequencial_nota_entrada, id_especie_gado,"
              " quantidade, valor_unitario, valor_total, codigo_unidade_medida, quantidade_cabecas)"
              " values (nextval('orbek_pec.sq_item_especie_nota'), $1, $2, $3, $4, $5, $6, $7)",
              {db::Value(Nota), db::Value(i.IdEspecie), db::Value(i.Quantidade), db::Value(i.ValorUnitario),
               db::Value(i.Subtotal), i.Unidade.empty() ? db::Value() : db::Value(i.Unidade),
               i.QuantidadeCabecas != 0 ? db::Value(i.QuantidadeCabecas) : db::Value()});
}

void tributacao(double Nota, double Empresa) {
    bancoNota().execute("call pkg_tributacao_entrada.gera_tributacao_faturamento($1, $2, 1)",
                        {db::Value(Nota), db::Value(Empresa)});
}

// Writes the items of the note: a new note gets them all; a rewritten note has its per-unit-price
// items replaced, or its valued items updated by species (early-finishing items untouched) and new
// species added. The taxation follows every valued item written.
void gravaItens(const DadosAcerto& d, double Nota, double Lote, double Aliquota, int Modo, double Debito,
                const std::string& UF, bool Nova) {
    // The lot's situation is 1 only when its integral column is 1; any other answer is passed on
    // as 0.
    const double situacao =
        NumeroConsultaAcerto("select nvl(integral, 0) from orbek_pec.lote_abate where id_lote_abate = :LOTE::double precision",
                             {{"LOTE", db::Value(Lote)}}) == 1
            ? 1
            : 0;
    const bool loteExiste = NumeroConsultaAcerto("select count(*) from orbek_pec.lote_abate"
                                                 " where id_lote_abate = :LOTE::double precision",
                                                 {{"LOTE", db::Value(Lote)}}) > 0;
    bool porValorUnitario = false;
    db::Database& b = bancoNota();
    // A new note for a lot that does not exist gets no valued items. Companies grouping by unit
    // price go on regardless, and so does a rewrite.
    if (Nova && !loteExiste && campoNota(d.p, "AGRUPAR_ITENS_VALOR_UNITARIO") == 0) return;
    const std::vector<ItemNota> itens = itensCalculados(d, Lote, Aliquota, situacao, UF, Modo, Debito, porValorUnitario);
    if (porValorUnitario) {
        // Items grouped by price can repeat a species, so the species does not identify a row to
        // update. The whole set is therefore deleted before the new one is inserted.
        if (!Nova) b.execute("delete from orbek_pec.item_especie_nota where sequencial_nota_entrada = $1", {db::Value(Nota)});
        for (const ItemNota& i : itens) {
            try {
                insereItem(Nota, i);
            } catch (const db::DatabaseError& e) {
                falhaNota("Erro ao gerar o Item da Nota de Entrada: ", e);
            }
        }
        return;
    }
    for (const ItemNota& i : itens) {
        if (!Nova) {
            // Only a rewrite asks whether the species is already on the note; a new note has no
            // items yet and goes straight to the insert.
            const double existe = NumeroConsultaAcerto(
                "select count(*) from orbek_pec.item_especie_nota where sequencial_nota_entrada = :NOTA::double precision"
                " and id_especie_gado = :ESPECIE::double precision",
                {{"NOTA", db::Value(Nota)}, {"ESPECIE", db::Value(i.IdEspecie)}});
            if (existe > 0) {
                // Only quantity, unit value and total change; the unit of measure and head count
                // stay as they were first written. The count above includes early-finishing items,
                // so a species held only by such an item is neither updated nor inserted again.
                b.execute("update orbek_pec.item_especie_nota set quantidade = $3, valor_unitario = $4, valor_total = $5"
                          " where sequencial_nota_entrada = $1 and id_especie_gado = $2 and nvl(incentivo_precoce, 0) = 0",
                          {db::Value(Nota), db::Value(i.IdEspecie), db::Value(i.Quantidade), db::Value(i.ValorUnitario),
                           db::Value(i.Subtotal)});
                // An updated item skips the taxation call below, which follows inserts only. The
                // run calls tributacao for the note once more after gravaItens returns.
                continue;
            }
            if (Nota <= 0) continue;
        }
        try {
            insereItem(Nota, i);
        } catch (const db::DatabaseError& e) {
            falhaNota("Erro ao gerar o Item da Nota de Entrada: ", e);
        }
        tributacao(Nota, d.empresa);
    }
}

// ---- Advances and payment-form lines ----

void gravaAdiantamentos(const DadosAcerto& d, double Nota, bool GeraFinanceiro) {
    // The advances chosen on the screen wait in a temporary table. They are booked on the note
    // only when the entry category generates finance, but the table is emptied for this order in
    // either case.
    db::Database& b = bancoNota();
    db::Query t;
    AbreConsultaAcerto(t, SqlAdiantamentosEscolhidosGravar(), {{"ORDEM", db::Value(d.ordem)}});
    if (GeraFinanceiro) {
        for (t.First(); !t.Eof(); t.Next()) {
            // Read as a value, not through campoNota, because a null commitment and commitment 0
            // are handled differently just below.
            const db::Value empenho = valorNota(t, "CODIGO_EMPENHO");
            const double chave = campoNota(t, "CHAVE");
            try {
                // A commitment-less advance is booked on commitment 0; one tied by its title keeps none.
                GravaAdiantamentoEscolhido(b, t,
                                           campoNota(t, "TITULO_PAGAR") != 1 && empenho.isNull() ? db::Value(0.0) : empenho,
                                           db::Value(Nota));
            } catch (const db::DatabaseError& e) {
                falhaNota("Erro ao incluir Adiantamento Nota Entrada: ", e);
            }
            // When TITULO_PAGAR is 1, CHAVE is the key of a payable title, and that title is tied
            // to the note as well.
            if (campoNota(t, "TITULO_PAGAR") == 1)
                b.execute("update orbek_fin.titulo_pagar set sequencial_nota_entrada = $1 where sequencial_titulo_pagar = $2",
                          {db::Value(Nota), db::Value(chave)});
        }
    }
    // Only this session's rows of this order.
    try {
        // Runs after the loop, since the loop's query supplies the rows to book; clearing them
        // keeps the next run from booking the same choice again.
        b.execute("delete from orbek_pec.temp_adiantamento_nota_entrada where id_ordem_compra_gado = $1",
                  {db::Value(d.ordem)});
    } catch (const db::DatabaseError& e) {
        falhaNota("Erro ao excluir ao Excluir o registro temporário Adiantamento Nota Entrada: ", e);
    }
}

// Replaces the settlement's payment lines with one per term of the order. It answers the id of the
// last line written, or 0 when none was.
double gravaFormasPagamento(const DadosAcerto& d, double Nota, bool GeraFinanceiro, db::DateTime Emissao) {
    db::Database& b = bancoNota();
    const double idAcerto = campoNota(d.a, "ID_ACERTO");
    // Base date for the due dates. A null slaughter or shipping date is passed as a default
    // DateTime, so the company's choice of date decides whether that matters.
    const db::DateTime faturamento =
        DataFaturamento(textoNota(d.p, "FORMA_CALCULO_VENCIMENTO"),
                        valorNota(d.a, "DATA_ABATE").isNull() ? db::DateTime() : valorNota(d.a, "DATA_ABATE").toDateTime(),
                        Emissao,
                        valorNota(d.a, "DATA_EMBARQUE").isNull() ? db::DateTime()
                                                                  : valorNota(d.a, "DATA_EMBARQUE").toDateTime());
    db::Query f;
    AbreConsultaAcerto(f,
                       "select f.id_forma_pagamen_ordem_compra, f.codigo_forma_pagamento, f.porcentagem,"
                       " f.sequencial_especie_titulo, fp.dias, f.forma_pagamento"
                       "  from orbek_pec.forma_pagamento_ordem_compra f"
                       "  join orbek_mat.forma_pagamento fp on fp.codigo_forma_pagamento = f.codigo_forma_pagamento"
                       " where f.id_ordem_compra_gado = :ORDEM::double precision"
                       " order by f.id_forma_pagamen_ordem_compra",
                       {{"ORDEM", db::Value(d.ordem)}});
    // An order without terms keeps the settlement's lines: none would replace them.
    if (f.IsEmpty()) return 0;
    // Lines of the occurrence complement are kept. The delete comes before the checks below, so a
    // settlement with no positive net value, or a category without finance, ends with no ordinary
    // lines.
    b.execute("delete from orbek_pec.acerto_forma_pagamento where id_acerto = $1 and nvl(nota_ocorrencia_complemento, 0) = 0",
              {db::Value(idAcerto)});
    const double ocorrencia = ValorOcorrencia(idAcerto);
    const double liquido = campoNota(d.a, "VALOR_LIQUIDO");
    if (!(liquido > 0) || !GeraFinanceiro) return 0;
    const bool transferencia = campoNota(d.a, "COMPRA_TRANSFERENCIA") == 1;
    // A transfer purchase takes title species and commitment from the company's parameters, so
    // both must be filled before any line is inserted. A Refusal here leaves the whole run.
    if (transferencia) {
        if (campoNota(d.p, "ESPECIE_TRANSFERENCIA") == 0) throw Refusal(kMsgEspecieTransferencia);
        if (campoNota(d.p, "EMPENHO_TRANSFERENCIA") == 0) throw Refusal(kMsgEmpenhoTransferencia);
    }
    const db::Value aVista = LeConfiguracao("EMPENHO_A_VISTA");
    const db::Value aPrazo = LeConfiguracao("EMPENHO_A_PRAZO");
    std::vector<double> porcentagens;
    // The percentages are collected in the query's row order, and the insert loop walks the same
    // rows again. That keeps index n of the three lists on the right term.
    for (f.First(); !f.Eof(); f.Next()) porcentagens.push_back(campoNota(f, "PORCENTAGEM"));
    // Net value, advance and occurrences are each split by the same percentages, and in each list
    // the last term absorbs the cents lost to rounding.
    const std::vector<double> valores = RateiaPorcentagens(porcentagens, liquido);
    const std::vector<double> adiantamentos = RateiaPorcentagens(porcentagens, campoNota(d.a, "VALOR_ADIANTAMENTO"));
    const std::vector<double> ocorrencias = RateiaPorcentagens(porcentagens, ocorrencia);
    double ultima = 0;
    size_t n = 0;
    for (f.First(); !f.Eof(); f.Next(), ++n) {
        // On a transfer, each line gets the parameter's species and commitment. Otherwise the
        // species comes from the term, and "VI" picks the EMPENHO_A_VISTA setting while other
        // forms take EMPENHO_A_PRAZO.
        const db::Value especie = transferencia ? valorNota(d.p, "ESPECIE_TRANSFERENCIA") : valorNota(f, "SEQUENCIAL_ESPECIE_TITULO");
        const db::Value empenho = transferencia ? valorNota(d.p, "EMPENHO_TRANSFERENCIA")
                                  : textoNota(f, "FORMA_PAGAMENTO") == "VI" ? aVista
                                                                            : aPrazo;
        // The key is drawn before the insert because the function has to return it.
        const double id = ProximaSequencia("ORBEK_PEC.SQ_ACERTO_FORMA_PAGAMENTO");
        try {
            // The due date is the billing date plus the form's days: billing on 10 March with 30
            // days gives 9 April.
            b.execute("insert into orbek_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto,"
                      " codigo_forma_pagamento, sequencial_especie_titulo, data, percentagem, valor, codigo_empenho,"
                      " situacao_pagamento, sequencial_nota_entrada, valor_adiantamento, valor_ocorrencia)"
                      " values ($1, $2, $3, $4, $5, $6, $7, $8, 'C', $9, $10, $11)",
                      {db::Value(id), db::Value(idAcerto), valorNota(f, "CODIGO_FORMA_PAGAMENTO"), especie,
                       db::Value(faturamento.date() + campoNota(f, "DIAS")), valorNota(f, "PORCENTAGEM"),
                       db::Value(valores[n]), empenho, db::Value(Nota), db::Value(adiantamentos[n]),
                       db::Value(ocorrencias[n])});
        } catch (const db::DatabaseError& e) {
            falhaNota("Erro ao Incluir A forma de pagamento do acerto: ", e);
        }
        ultima = id;
    }
    return ultima;
}

// The difference between the net value and each title group of the settlement, added to the line of
// the group's first title.
void ajustaTitulos(const DadosAcerto& d, bool GeraFinanceiro) {
    const double idAcerto = campoNota(d.a, "ID_ACERTO");
    db::Query t;
    // Titles fall into group "A" when they belong to the entry note and "C" when they belong to
    // the complement note. The note keys come from the table, so a note created earlier in this
    // run is seen. Payment lines without a title drop out through the inner join.
    AbreConsultaAcerto(
        t,
        "select g.tipo, min(f.sequencial_titulo_pagar) as sequencial_titulo_pagar, sum(f.valor) as valor_titulos"
        "  from orbek_pec.acerto a"
        "  join orbek_pec.acerto_forma_pagamento f on f.id_acerto = a.id_acerto"
        "  join orbek_fin.titulo_pagar tp on tp.sequencial_titulo_pagar = f.sequencial_titulo_pagar"
        "  join (select 'A' as tipo union all select 'C') g"
        "    on tp.sequencial_nota_entrada = case g.tipo when 'A' then a.sequencial_nota_entrada"
        "                                              else a.sequencial_nota_complemento end"
        " where a.id_acerto = :ID_ACERTO::double precision"
        " group by g.tipo order by g.tipo",
        {{"ID_ACERTO", db::Value(idAcerto)}});
    if (t.IsEmpty()) return;
    const double ocorrencia = ValorOcorrencia(idAcerto);
    for (t.First(); !t.Eof(); t.Next()) {
        // Each group is compared with the full net value plus occurrences. With a net of 1000,
        // titles of 990 and occurrences of 5, the difference is 15.
        const double dif = DiferencaTitulos(campoNota(d.a, "VALOR_LIQUIDO"), campoNota(t, "VALOR_TITULOS"), ocorrencia);
        if (dif == 0 || !GeraFinanceiro) continue;
        // The difference is added to the stored value, not written over it, and goes to the
        // group's lowest title number.
        bancoNota().execute("update orbek_pec.acerto_forma_pagamento set valor = valor + $1"
                            " where id_acerto = $2 and sequencial_titulo_pagar = $3",
                            {db::Value(dif), db::Value(idAcerto), valorNota(t, "SEQUENCIAL_TITULO_PAGAR")});
    }
}

void gravaIcmsOrigem(const DadosAcerto& d, double Nota) {
    // Without a note there is nothing to record; the run calls this step even when notices stopped
    // the creation.
    if (Nota <= 0) return;
    const double idAcerto = campoNota(d.a, "ID_ACERTO");
    const std::string notas = textoNota(d.a, "NOTA_FISCAL_PRODUTOR");
    // The settlement id is passed a second time, as ACERTO_NOTAS, only when GERA_ICMS_NFP is 1,
    // and 0 otherwise. An empty list of producer notes goes as null.
    const double icms = NumeroConsultaAcerto(
        "select pkg_acerto.icms_recebido_origem(:NOTA::double precision, :ORDEM::double precision,"
        " :PROPRIEDADE::double precision, :ID_ACERTO::double precision, :ACERTO_NOTAS::double precision, :NUMEROS::varchar)",
        {{"NOTA", db::Value(Nota)}, {"ORDEM", db::Value(d.ordem)}, {"PROPRIEDADE", db::Value(d.propriedade)},
         {"ID_ACERTO", db::Value(idAcerto)},
         {"ACERTO_NOTAS", db::Value(campoNota(d.p, "GERA_ICMS_NFP") == 1 ? idAcerto : 0.0)},
         {"NUMEROS", notas.empty() ? db::Value() : db::Value(notas)}});
    bancoNota().execute("call pkg_acerto.grava_icms_rec_origem($1, $2)", {db::Value(Nota), db::Value(icms)});
}

// ---- The new note ----

double criaNota(const DadosAcerto& d, const EntradaNotaAcerto& e, double Debito) {
    (void)Debito;  // a created note keeps its totals without the complement debit
    db::Database& b = bancoNota();
    const double idAcerto = campoNota(d.a, "ID_ACERTO");
    // Numbering: the outgoing notes are held in row share mode and the series' lock of the
    // numbering (ProximoNumeroNF) is held until this transaction ends.
    b.execute("lock table orbek_mat.nota_saida in row share mode");
    // The key is drawn first because it can also serve as the note's number, and the settlement is
    // linked to it after the insert.
    const double seq = ProximaSequencia("ORBEK_MAT.SQ_NOTA_ENTRADA");
    const double senha = ProximaSequencia("ORBEK_MAT.SQ_SENHA_NOTA");
    SituacaoNumeracao s;
    s.UtilizaNfe = e.UtilizaNfe;
    s.TipoAmbiente = e.TipoAmbiente;
    s.CalculoFaturamento = calculoFaturamento();
    const ParametrosVendaNumeracao venda = LeParametrosVendaNumeracao(d.empresa);
    // Series, species and the source of the number are decided together from the electronic-note
    // settings, the sales parameters, the category and the company's own series.
    const NumeracaoNotaEntrada regra =
        RegraNumeracaoNotaEntrada(s, venda, CategoriaEntradaContabiliza(e.Categoria), textoNota(d.p, "SERIE"));
    // When the rule asks for no running number, the note's number is simply its internal key.
    const double numero = regra.UsaProximoNumero ? ProximoNumeroNF(d.empresa, s) : seq;

    const ValoresAcertoNota v = valoresAcerto(d.a);
    const CabecalhoNota c = CabecalhoCriacaoNota(v, regrasCabecalho(d));
    // The property's state is stored only under these two calculation methods; with the others, or
    // when the state is unknown, the column is null.
    const bool comUF = s.CalculoFaturamento == "METODO_C" || s.CalculoFaturamento == "METODO_F";
    // The producer notes' ICMS rate as the items screen's calculation found it (0 without one).
    const double aliquotaIcms = e.AliquotaIcms;
    try {
        // Issue and entry dates are cut to the day. ICMS rate and value, product total and
        // password are coalesced to 0, while a missing supplier or freight type stays null.
        b.execute(
            "insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_fornecedor, codigo_empresa, nota_entrada,"
            " serie, especie, data_emissao, data_entrada, despesas_acessorias, valor_total, descontos, total_produtos,"
            " senha, nota_saida, origem, conferida, base_icms, aliquota_icms, valor_icms, isentos_icms, outras_icms,"
            " base_ipi, aliquota_ipi, valor_ipi, outras_ipi, frete, situacao, tipo_frete, forma_pgto_sefaz,"
            " desc_meio_pagamento_sefaz, sequencial_categoria_entrada, data_livro, id_propriedade_rural, uf, codigo_indice)"
            " values ($1, $2, $3, $4, $5, $6, date_trunc('day', $7::timestamp), date_trunc('day', $8::timestamp),"
            " $9, $10, $11, coalesce($12::double precision, 0), coalesce($13::double precision, 0), 0, 'F', 'N', 0,"
            " coalesce($14::double precision, 0), coalesce($15::double precision, 0), 0, 0, 0, 0, 0, 0, 0, 'F', $16, $17,"
            " $18, $19, date_trunc('day', $7::timestamp), $20, $21, $22)",
            {db::Value(seq), valorNota(d.a, "CODIGO_FORNECEDOR"), db::Value(d.empresa), db::Value(numero),
             db::Value(regra.Serie), db::Value(regra.Especie), db::Value(e.DataEmissao), db::Value(e.DataEntrada),
             db::Value(c.DespesasAcessorias), db::Value(c.ValorTotal), db::Value(c.Descontos), db::Value(c.TotalProdutos),
             db::Value(senha), db::Value(aliquotaIcms), valorNota(d.a, "ICMS_ORIGEM"), valorNota(d.a, "TIPO_FRETE_NOTA"),
             db::Value(e.CodigoSefaz), db::Value(e.DescricaoSefaz), db::Value(e.Categoria), db::Value(d.propriedade),
             comUF && !d.ufPropriedade.empty() ? db::Value(d.ufPropriedade) : db::Value(),
             valorNota(d.a, "CODIGO_INDICE")});
        // Links the settlement to its new note. A later run finds the key in
        // SEQUENCIAL_NOTA_ENTRADA and does not create a second note.
        b.execute("update orbek_pec.acerto set sequencial_nota_entrada = $1 where id_acerto = $2",
                  {db::Value(seq), db::Value(idAcerto)});
    } catch (const db::DatabaseError& x) {
        falhaNota("Problemas ao Incluir a Nota de Entrada (Acerto): ", x);
    }
    return seq;
}

void reescreveNota(const DadosAcerto& d, double Nota, double Debito) {
    // A rewrite touches only the supplier and the amounts. Number, series, dates, category and
    // freight type stay as they were at creation.
    const CabecalhoNota c = CabecalhoReescritaNota(valoresAcerto(d.a), regrasCabecalho(d), Debito);
    try {
        bancoNota().execute("update orbek_mat.nota_entrada set codigo_fornecedor = $2, despesas_acessorias = $3,"
                            " valor_total = $4, total_produtos = $5, valor_icms = coalesce($6::double precision, 0),"
                            " descontos = $7 where sequencial_nota_entrada = $1",
                            {db::Value(Nota), valorNota(d.a, "CODIGO_FORNECEDOR"), db::Value(c.DespesasAcessorias),
                             db::Value(c.ValorTotal), db::Value(c.TotalProdutos), valorNota(d.a, "ICMS_ORIGEM"),
                             db::Value(c.Descontos)});
    } catch (const db::DatabaseError& x) {
        falhaNota("Erro ao atualizar Nota Entrada: ", x);
    }
}

} // namespace

// ---- Funrural display mode and occurrences ----

int ModoDestacaFunrural(double DestacaEmpresa, const db::Value& DestacaPecuarista, bool TemPecuarista) {
    // The company's setting wins from 1 up; only below that does the rancher's own setting count.
    // Company 1 with rancher 2 gives 1, and company 0 with rancher 2 gives 2.
    if (DestacaEmpresa >= 1) return static_cast<int>(DestacaEmpresa);
    if (!TemPecuarista) return static_cast<int>(DestacaEmpresa);
    // A rancher whose setting is null counts as 0.
    return DestacaPecuarista.isNull() ? 0 : static_cast<int>(DestacaPecuarista.toDouble());
}

int VerificaDestacaFunrural(double Empresa, double CodigoEntidade) {
    const double empresa = NumeroConsultaAcerto(
        "select nvl(destaca_funrural_nota, 0) from orbek_pec.parametros where codigo_empresa = :EMPRESA::double precision",
        {{"EMPRESA", db::Value(Empresa)}});
    db::Query q;
    AbreConsultaAcerto(q,
                       "select nvl(pc.destaca_funrural, 0) as destaca_funrural from orbek_pec.pecuarista pc"
                       "  join orbek_ven.entidade e on e.id_entidade = pc.id_entidade"
                       " where e.codigo_entidade = :ENTIDADE::double precision",
                       {{"ENTIDADE", db::Value(CodigoEntidade)}});
    // Whether a rancher row exists is passed separately, because valorNota gives null both for a
    // missing row and for a null column.
    return ModoDestacaFunrural(empresa, valorNota(q, "DESTACA_FUNRURAL"), !q.IsEmpty());
}

// Type "C" adds unless it makes its own complement note, type "D" subtracts, and other types count
// 0. A "C" of 100, a "C" of 40 with its own complement and a "D" of 30 give 70. A settlement
// without occurrences gives 0.
double ValorOcorrencia(double IdAcerto) {
    return NumeroConsultaAcerto(
        "select coalesce(sum(case when o.tipo = 'C' and nvl(o.gera_nota_complemento, 0) <> 1 then oa.valor"
        "                         when o.tipo = 'D' then -oa.valor else 0 end), 0)"
        "  from orbek_pec.ocorrencia_acerto oa join orbek_pec.ocorrencia o on o.codigo_ocorrencia = oa.codigo_ocorrencia"
        " where oa.id_acerto = :ID_ACERTO::double precision",
        {{"ID_ACERTO", db::Value(IdAcerto)}});
}

// ---- Header ----

bool DeduzAdiantamentoNota(const db::Value& Configuracao) {
    // Unset or empty means the advance is deducted; only an explicit 0 turns it off.
    if (Configuracao.isNullOrEmpty()) return true;
    return Configuracao.toDouble() != 0;
}

namespace {

// Origin ICMS goes into the header's expenses only when expenses are printed and the ICMS is not
// spread over the items. This keeps it from being counted in both places.
double icmsDespesas(const ValoresAcertoNota& v, const RegrasCabecalhoNota& r) {
    return r.ImprimeDespesas && !r.RatearIcmsItens ? v.IcmsOrigem + v.IcmsOrigemFrete : 0;
}

double valorTotalNota(const ValoresAcertoNota& v, const RegrasCabecalhoNota& r) {
    double t = v.ValorBruto;
    // One positive bonus is enough for both to be added, so a negative one then lowers the total.
    // When neither is positive, both are ignored.
    if (v.BonusFidelidade > 0 || v.BonusQualidade > 0) t += v.BonusFidelidade + v.BonusQualidade;
    // Only mode 2 puts the Funrural into the note's total. With a gross of 1000, bonuses of 50 and
    // Funrural of 15, mode 2 gives 1065 and mode 1 gives 1050.
    if (r.ModoFunrural == 2) t += v.ValorFunrural;
    return t;
}

// The product total includes the Funrural in modes 1 and 2, unlike the note's total, and leaves
// the bonuses out.
double brutoComFunrural(const ValoresAcertoNota& v, const RegrasCabecalhoNota& r) {
    return v.ValorBruto + (r.ModoFunrural == 1 || r.ModoFunrural == 2 ? v.ValorFunrural : 0);
}

} // namespace

CabecalhoNota CabecalhoCriacaoNota(const ValoresAcertoNota& v, const RegrasCabecalhoNota& r) {
    CabecalhoNota c;
    c.DespesasAcessorias = icmsDespesas(v, r);
    c.ValorTotal = valorTotalNota(v, r);
    // Example without advance deduction, in mode 1: gross 1000, Funrural 15 and ICMS expenses 20
    // give a total of 1000, discounts of 15 and products of 1015 - 20 = 995.
    c.Descontos = !r.DeduzAdiantamento && r.ModoFunrural == 1 ? v.ValorFunrural : 0;
    // With the deduction on, the product total is the net value as it stands, and the ICMS
    // expenses are not taken off it.
    c.TotalProdutos = r.DeduzAdiantamento ? v.ValorLiquido : brutoComFunrural(v, r) - icmsDespesas(v, r);
    return c;
}

CabecalhoNota CabecalhoReescritaNota(const ValoresAcertoNota& v, const RegrasCabecalhoNota& r, double Debito) {
    // Starts from the creation header, so expenses and discounts follow the same rules, and then
    // replaces the two totals.
    CabecalhoNota c = CabecalhoCriacaoNota(v, r);
    c.ValorTotal -= Debito;
    // Unlike at creation, the ICMS expenses are taken off in both cases. A net of 900 with a debit
    // of 50 and ICMS of 20 gives 830, where creation gives 900.
    c.TotalProdutos = (r.DeduzAdiantamento ? v.ValorLiquido : brutoComFunrural(v, r)) - Debito - icmsDespesas(v, r);
    return c;
}

// ---- Items ----

std::vector<ItemNota> CalculaItensNota(const std::vector<LinhaItemNota>& Linhas, const ParametrosItensNota& p) {
    // Origin ICMS and expense shares, Funrural and the ICMS spread over the species rows.
    double total = 0;
    // Only species rows carry the shares, so joining rows stay out of the base that the
    // proportions are taken from.
    for (const LinhaItemNota& l : Linhas)
        if (l.Especie) total += l.Subtotal;
    // The shares are worked into a copy; the caller's rows stay as read.
    std::vector<LinhaItemNota> linhas = Linhas;
    for (LinhaItemNota& l : linhas) {
        if (!l.Especie) continue;
        const double icms = l.ImprimeDespesas != 0 ? p.AdiantamentoIcms : 0;
        const bool reparte = (l.CodigoRegiao != "DE" && icms != 0) || p.Despesa != 0;
        // Guards the divisions by total below: both happen only when there is something to spread,
        // and this test has then already refused a total of 0. With nothing to spread, a total of
        // 0 is accepted.
        if (reparte && total == 0)
            throw Refusal("Não há valor nos lotes do Acerto para ratear as despesas de " + report::formatFloat(p.Despesa + icms, QStringLiteral("#,##0.00")).toStdString() +
                          ".");
        // The row's share of the origin ICMS, in cents. Region "DE" takes none. With ICMS of 30, a
        // row of 400 out of 1000 gets 12.
        const double c = l.CodigoRegiao == "DE" || icms == 0 ? 0 : Arredonda(icms * l.Subtotal / total, 2);
        double s = l.Subtotal;
        // The expense comes off in proportion, before the Funrural. An expense of 50 takes 20 from
        // that row of 400 and leaves 380.
        if (p.Despesa != 0) s -= s / total * p.Despesa;
        // In mode 0 the Funrural is taken out of the item itself. Its base includes the ICMS share
        // even when that share is not added afterwards: at 1.5%, (380 + 12) gives 5.88, leaving
        // 374.12.
        if (p.DestacaFunrural == 0) s -= (s + c) * p.AliquotaFunrural / 100;
        // Must follow the Funrural step, whose base already counts c. With spreading on, the
        // example row ends at 374.12 + 12 = 386.12.
        if (l.RatearIcmsItens == 1) s += c;
        l.Subtotal = s;
    }
    // Grouped by species, description and unit, in species order.
    using Chave = std::tuple<double, std::string, std::string>;
    // The map's key order fixes the order of the items, and therefore which group comes first and
    // absorbs the remainder of the debit.
    std::map<Chave, std::pair<double, double>> grupos;
    for (const LinhaItemNota& l : linhas) {
        auto& g = grupos[Chave(l.IdEspecie, l.Descricao, l.Unidade)];
        g.first += l.Quantidade;
        g.second += l.Subtotal;
    }
    // The divisor of the debit shares is the quantity of all groups, joining rows included.
    double cabecas = 0;
    for (const auto& [k, g] : grupos) cabecas += g.first;
    std::vector<ItemNota> itens;
    std::vector<double> parcelas;
    for (const auto& [k, g] : grupos) {
        ItemNota i;
        i.IdEspecie = std::get<0>(k);
        i.Descricao = std::get<1>(k);
        i.Unidade = std::get<2>(k);
        i.Quantidade = g.first;
        // Rounded once per group, after its rows are summed, so that the rows' fractions of a cent
        // are not lost one by one.
        i.Subtotal = Arredonda(g.second, 2);
        itens.push_back(i);
        // The proportion is rounded to two decimals before it is multiplied. With three equal
        // groups and a debit of 100, each share is 0.33 x 100 = 33. A total quantity of 0 gives
        // shares of 0, so the first group takes the whole debit.
        parcelas.push_back(cabecas == 0 ? 0 : p.ValorOcorrencia * Arredonda(g.first / cabecas, 2));
    }
    // The first group takes what the others' shares leave of the debit.
    for (size_t n = 0; n < itens.size(); ++n) {
        ItemNota& i = itens[n];
        if (p.ValorOcorrencia == 0) {
            // Without a debit the price is cut at ten decimals and then rounded to six, so 100 / 3
            // becomes 33.333333. A quantity of 0 gives a price of 0, here and in the debit case.
            const double unitario = i.Quantidade == 0 ? 0 : std::trunc(i.Subtotal / i.Quantidade * 1e10) / 1e10;
            i.ValorUnitario = Arredonda(unitario, 6);
            continue;
        }
        double desconto = parcelas[n];
        if (n == 0) {
            // The first group's own share in parcelas is not used. In the example of three equal
            // groups it takes 100 - 33 - 33 = 34, so the discounts add up to the debit.
            desconto = p.ValorOcorrencia;
            for (size_t m = 1; m < parcelas.size(); ++m) desconto -= parcelas[m];
        }
        i.Subtotal = Arredonda(i.Subtotal - desconto, 2);
        // Recomputed from the reduced subtotal, and to three decimals only, unlike the six of a
        // note without a debit.
        i.ValorUnitario = i.Quantidade == 0 ? 0 : Arredonda(i.Subtotal / i.Quantidade, 3);
    }
    return itens;
}

// ---- Payment-form lines ----

std::vector<double> RateiaPorcentagens(const std::vector<double>& Porcentagens, double Total) {
    // The result has one amount per percentage, in the same order; an empty list gives an empty
    // result.
    std::vector<double> v;
    double soma = 0, porcentagem = 0;
    for (size_t n = 0; n < Porcentagens.size(); ++n) {
        porcentagem += Porcentagens[n];
        if (n + 1 < Porcentagens.size()) {
            v.push_back(Arredonda(Porcentagens[n] * Total / 100, 2));
            soma += v.back();
        } else {
            // The last amount is the rounded total of all percentages less what was already given
            // out. Four times 25% of 10.01 gives 2.50 three times and then 10.01 - 7.50 = 2.51. If
            // the percentages add up to less than 100, the amounts add up to that part only.
            v.push_back(Arredonda(Arredonda(porcentagem * Total / 100, 2) - soma, 2));
        }
    }
    return v;
}

db::DateTime DataFaturamento(const std::string& Forma, db::DateTime Abate, db::DateTime Emissao, db::DateTime Embarque) {
    if (Forma == "A") return Abate;
    if (Forma == "F") return Emissao;
    // Any other form, an unset one included, falls back to the shipping date.
    return Embarque;
}

double DiferencaTitulos(double ValorLiquido, double ValorTitulos, double Ocorrencia) {
    // Positive when the titles fall short of the net value plus occurrences, negative when they
    // exceed it. Rounding to cents lets the caller compare the result with 0.
    return Arredonda(ValorLiquido - ValorTitulos + Ocorrencia, 2);
}

// ---- The run ----

ResultadoNotaAcerto GeraNotaEntradaAcerto(const EntradaNotaAcerto& e) {
    ResultadoNotaAcerto r;
    // Mode and lot start as the caller's own and change only when a note is created or rewritten.
    r.Modo = e.Modo;
    r.NumeroLote = e.NumeroLote;
    // With a third party's note the run ends before any database access, and the caller gets its
    // mode and lot back unchanged.
    if (e.NotaTerceiros) return r;
    // The steps below form one unit: an exception from any of them leaves the lambda, and the
    // result r is then not returned.
    EmTransacaoAcerto("nota_entrada_acerto", [&] {
        DadosAcerto d;
        leDadosAcerto(d, e.IdAcerto);
        const double debito = ValorOcorrenciaNFComplementoDebito(e.IdAcerto);
        const double geraFinanceiro = [&] {
            db::Query g;
            AbreConsultaAcerto(g,
                               "select gera_financeiro from orbek_pec.parametros_natureza_operacao"
                               " where codigo_empresa = :EMPRESA::double precision"
                               "   and sequencial_categoria_entrada = :CATEGORIA::double precision",
                               {{"EMPRESA", db::Value(d.empresa)}, {"CATEGORIA", db::Value(e.Categoria)}});
            // A category with no parameter row generates finance. A row whose column is null reads
            // as 0 and does not.
            return g.IsEmpty() ? 1.0 : campoNota(g, "GERA_FINANCEIRO");
        }();
        double nota = campoNota(d.a, "SEQUENCIAL_NOTA_ENTRADA");
        if (e.Modo == "N") {
            const std::string recusa = RecusaCategoriaEntrada(e.Categoria);
            // Notices are returned, not thrown. They stop the creation only, and the steps after
            // the mode branches still run.
            if (!recusa.empty()) r.Avisos.push_back(recusa);
            // The payment-form notices are checked only when the category was accepted, so the
            // user sees the category's refusal alone.
            if (recusa.empty())
                for (const std::string& a : AvisosFormaPgtoSefaz(e.CodigoSefaz, e.DescricaoSefaz)) r.Avisos.push_back(a);
            // A settlement that already has a note gets no second one in mode "N"; the run carries
            // on with the existing key.
            if (r.Avisos.empty() && nota == 0) {
                nota = criaNota(d, e, debito);
                // A new note takes the Funrural rate handed in by the caller, while a rewrite
                // takes the rate stored on the settlement.
                gravaItens(d, nota, e.NumeroLote, e.AliquotaNova, VerificaDestacaFunrural(d.empresa, campoNota(d.a, "CODIGO_ENTIDADE")),
                           debito, e.UFItens, true);
                // The lot is cleared once its items are written, which tells the caller that it
                // has been used.
                r.NumeroLote = 0;
                try {
                    tributacao(nota, d.empresa);
                } catch (const db::DatabaseError& x) {
                    falhaNota("Erro ao gerar a Tributação Nota de Entrada: ", x);
                }
                // The caller gets mode "A" back, so a following call with it takes the rewrite
                // branch.
                r.Modo = "A";
                // Comes after tributacao, so the other taxes are worked out on a note whose items
                // and taxation are already in place.
                bancoNota().execute("call pkg_tributacao_entrada.calcula_outros_impostos($1)", {db::Value(nota)});
            }
        } else if (e.Modo == "A" && e.GerandoAcerto && nota > 0) {
            // The header is rewritten before the items. This branch needs a settlement being
            // generated and an existing note; mode "A" without either changes neither header nor
            // items.
            reescreveNota(d, nota, debito);
            // The IRRF and CSLL calculation is undone before the items change and the taxation
            // runs again.
            bancoNota().execute("call pkg_tributacao_entrada.desfaz_calculo_irrf_csll($1)", {db::Value(nota)});
            gravaItens(d, nota, e.NumeroLote, campoNota(d.a, "ALIQUOTA_FUNRURAL"),
                       VerificaDestacaFunrural(d.empresa, campoNota(d.a, "CODIGO_ENTIDADE")), debito, e.UFItens, false);
            r.NumeroLote = 0;
            try {
                tributacao(nota, d.empresa);
            } catch (const db::DatabaseError& x) {
                falhaNota("Erro ao gerar a Tributação Faturamento da Nota Entrada: ", x);
            }
        }
        // Stays 0 when the settlement had no note and the notices stopped its creation.
        r.NotaEntrada = nota;
        if (e.GerandoAcerto && nota > 0) {
            // Finance is generated only at exactly 1. With another value the chosen advances are
            // still cleared and the old payment lines may still be deleted, but no new ones are
            // written.
            gravaAdiantamentos(d, nota, geraFinanceiro == 1);
            r.UltimaFormaPagamento = gravaFormasPagamento(d, nota, geraFinanceiro == 1, e.DataEmissao);
        }
        // Follows the payment lines, because it reads and corrects the rows that
        // gravaFormasPagamento may just have replaced. It also runs when no settlement is being
        // generated.
        ajustaTitulos(d, geraFinanceiro == 1);
        gravaIcmsOrigem(d, nota);
    });
    return r;
}

} // namespace orbek
