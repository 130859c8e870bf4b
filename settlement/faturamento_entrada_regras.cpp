/*
 * Builds the SQL of the purchase-order billing list and of its two totals, loads it into three
 * queries, binds the search criteria and chooses a row's colour. The three statements are pieced
 * together from the fragments in the anonymous namespace, which are written against an order table
 * aliased c, so the list and the totals share their conditions and parameter names.
 * PreparaConsultasFaturamento writes the texts, and AplicaParametrosFaturamento then binds one
 * query at a time; it has to come second because the parameter names come from those texts.
 * ValidaPeriodoFaturamento is a separate check that neither of them calls. Nothing is kept here
 * between calls: the state lives in the queries and criteria passed in.
 */
#include "settlement/faturamento_entrada_regras.h"

#include "frame/u_orbek_clausula_in.h"
#include "platform/db/errors.h"

namespace orbek {

namespace {

// Appends to whatever s already holds, so the order of the calls is the order of the clauses in
// the finished statement.
void acrescentaFat(std::vector<std::string>& s, std::initializer_list<const char*> linhas) {
    for (const char* l : linhas) s.emplace_back(l);
}

// The orders every statement reads: the company, the six situations, the four date switches, the
// owner, adviser and order, carcass weighings on file, a lot released for billing, and the
// producer-note marker. The species is checked by each statement (on the order or on its item).
void condicoesFat(std::vector<std::string>& s) {
    // This fragment supplies the "where"; the fragments that open with "and" must be added after
    // it. ORDEM_COMPRA, ABATE, FECHAMENTO and EMISSAO are 0/1 switches, not keys: at 0 the date
    // column is not tested, at 1 it must lie between DATA_INICIO and DATA_FIM, and a null bound
    // then lets no order through. PROPRIETARIO, ASSESSOR and ID_ORDEM_COMPRA_GADO mean "any" at 0,
    // whereas EMPRESA restricts whatever its value. The casts give a parameter bound as null a
    // definite type.
    acrescentaFat(s, {
        " where c.codigo_empresa = :EMPRESA::double precision",
        "   and c.situacao in (:SITUACAO1::varchar, :SITUACAO2::varchar, :SITUACAO3::varchar,",
        "                      :SITUACAO4::varchar, :SITUACAO5::varchar, :SITUACAO6::varchar)",
        "   and (:ORDEM_COMPRA::double precision = 0 or (:ORDEM_COMPRA::double precision = 1 and",
        "        c.data_compra between :DATA_INICIO::timestamp and :DATA_FIM::timestamp))",
        "   and (:ABATE::double precision = 0 or (:ABATE::double precision = 1 and",
        "        c.data_abate between :DATA_INICIO::timestamp and :DATA_FIM::timestamp))",
        "   and (:FECHAMENTO::double precision = 0 or (:FECHAMENTO::double precision = 1 and",
        "        c.data_fechamento between :DATA_INICIO::timestamp and :DATA_FIM::timestamp))",
        "   and (:EMISSAO::double precision = 0 or (:EMISSAO::double precision = 1 and",
        "        c.data_emissao between :DATA_INICIO::timestamp and :DATA_FIM::timestamp))",
        "   and (:PROPRIETARIO::double precision = 0 or nvl(c.id_entidade_proprietario, 0) = :PROPRIETARIO::double precision)",
        "   and (:ASSESSOR::double precision = 0 or nvl(c.id_entidade_acessor, 0) = :ASSESSOR::double precision)",
        "   and (:ID_ORDEM_COMPRA_GADO::double precision = 0",
        "        or c.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision)",
        "   and exists (select 1 from orbek_pec.carcaca_pesagem)",
        "   and exists (select 1 from orbek_pec.lote_abate l",
        "                where l.id_ordem_compra_gado = c.id_ordem_compra_gado and l.data_liberacao_fat is not null)",
        "   /*FILTRO*/",
    });
}

// An item of the chosen species (any when 0).
void especieDaOrdemFat(std::vector<std::string>& s) {
    // With exists, an order holding three items of the species still gives one row. The order
    // stays whole: its items of other species keep counting in the values of valoresDaOrdemFat.
    acrescentaFat(s, {
        "   and (:ID_ESPECIE_GADO::double precision = 0",
        "        or exists (select 1 from orbek_pec.item_ordem_compra_gado ie",
        "                    where ie.id_ordem_compra_gado = c.id_ordem_compra_gado",
        "                      and nvl(ie.id_especie_gado, 0) = :ID_ESPECIE_GADO::double precision))",
    });
}

// A lot of the order with a fully priced row: the totals count only such orders, each once.
void loteComPrecoFat(std::vector<std::string>& s) {
    // The four columns must be filled in the same price row; two rows that complete each other do
    // not qualify. A join here instead of exists would repeat an order with two lots of five
    // priced rows ten times and inflate the sums.
    acrescentaFat(s, {
        "   and exists (select 1 from orbek_pec.lote_abate lp_l",
        "                 join orbek_pec.lote_abate_preco lp on lp.id_lote_abate = lp_l.id_lote_abate",
        "                where lp_l.id_ordem_compra_gado = c.id_ordem_compra_gado",
        "                  and lp.valor_unitario is not null and lp.id_especie_gado_nota is not null",
        "                  and lp.desconto is not null and lp.peso_liquido is not null)",
    });
}

// "Valor Total Compra" and "Valor Total Acerto" of the order c (the second with its marker).
void valoresDaOrdemFat(std::vector<std::string>& s) {
    // Inside the second subquery a is the settlement and hides an outer a, such as the adviser in
    // SqlListaFaturamento. Cancelled settlements and those without a lot are left out. A gross
    // value of 1000 with 15 of Funrural, a null Fundepec and 2 of Fundeinfra adds 1017;
    // valor_bruto has no nvl, so a settlement where it is null adds nothing. The fragment ends
    // without a comma, and the caller has to continue the select list accordingly.
    acrescentaFat(s, {
        "       (select round(sum(iv.peso_medio * iv.valor_arroba * iv.quantidade)::numeric, 2)",
        "          from orbek_pec.item_ordem_compra_gado iv",
        "         where iv.id_ordem_compra_gado = c.id_ordem_compra_gado) as \"Valor Total Compra\",",
        "       (select sum(a.valor_bruto + nvl(a.valor_funrural, 0) + nvl(a.valor_fundepec, 0)",
        "                   + nvl(a.valor_fundeinfra, 0))",
        "          from orbek_pec.acerto a",
        "         where a.id_ordem_compra_gado = c.id_ordem_compra_gado and a.cancelado = 0",
        "           and exists (select 1 from orbek_pec.acerto_lote al where al.id_acerto = a.id_acerto)",
        "           /*FILTRO2*/) as \"Valor Total Acerto\"",
    });
}

// A missing or invalid date is bound as null, which also wipes the date that an earlier search
// left in the parameter.
void ligaDataFat(db::Query& q, const char* nome, const std::optional<QDate>& d) {
    db::Param& p = q.ParamByName(nome);
    if (d && d->isValid())
        p.setAsDateTime(db::DateTime::fromDate(d->year(), d->month(), d->day()));
    else
        p.clear();
}

} // namespace

std::vector<std::string> SqlListaFaturamento() {
    std::vector<std::string> s;
    // The outer select is needed because SITUACAO_OC reads the alias QUANTIA_NOTAS, which a select
    // list cannot do with its own aliases. An order with at least one producer note gives 'C', one
    // with none gives 'R'.
    acrescentaFat(s, {
        "/*3320*/",
        "select x.*, case when x.\"QUANTIA_NOTAS\" > 0 then 'C' else 'R' end as \"SITUACAO_OC\"",
        "  from (select c.id_ordem_compra_gado as \"Número Ordem Compra\",",
        "       c.data_compra as \"Data\", c.data_abate as \"Data Abate\",",
        "       a.codigo_entidade as \"Código Assessor\", a.nome as \"Assessor Pecuário\",",
        "       p.codigo_entidade as \"Código Pecuarista\", p.nome as \"Pecuarista\",",
        "       decode(pc.previdencia_contribuicao, 'I', 'Contribuinte Individual', 'S', 'Segurado Especial',",
        "              'Não Informado') as \"PREVIDENCIA\",",
        "       c.usuario as \"Comprador\",",
        "       dist.terra as \"Distância Terra\", dist.asfalto as \"Distância Asfalto\",",
        "       nvl(dist.terra, 0) + nvl(dist.asfalto, 0) as \"Distância Total\",",
    });
    valoresDaOrdemFat(s);
    // Starts with the comma that valoresDaOrdemFat leaves out. ORDENS_COMPRA, despite its name,
    // counts the order's settlements, cancelled ones included; IMPRESSA and CANCELADA count those
    // whose entry note has uso_interno 'I' or situacao 'C', and a note with both marks counts in
    // both. The adviser, owner, property and city come through left joins, so an order lacking one
    // of them stays in the list.
    acrescentaFat(s, {
        "       , c.situacao as \"Situação\",",
        "       substr(pkg_ordem_compra_gado.descricao_situacao(c.situacao), 1, 10) as \"Descrição Situação\",",
        "       c.codigo_empresa as \"Empresa\",",
        "       c.id_propriedade_rural as \"ID_PROPRIEDADE_RURAL\", pr.descricao as \"Propriedade Rural\",",
        "       c.id_entidade_acessor as \"ID_ENTIDADE_ACESSOR\", c.id_entidade_proprietario as \"ID_ENTIDADE_PROPRIETARIO\",",
        "       p.id_entidade as \"ID_PECUARISTA\",",
        "       c.quantidade_caminhao as \"Quantidade Caminhão\", c.data_embarque as \"Data Embarque\",",
        "       c.pesar_balanca as \"Pesar Balança\", c.peso_morto as \"Peso Morto\", c.funrural_livre as \"Funrural\",",
        "       c.observacao as \"Observação\", ci.nome as \"Cidade\", ci.uf as \"UF\",",
        "       c.aliquota_icms as \"ALIQUOTA_ICMS\", c.reducao_icms as \"REDUCAO_ICMS\", c.valor_icms as \"VALOR_ICMS\",",
        "       c.aliquota_funrural as \"ALIQUOTA_FUNRURAL\", c.valor_funrural as \"VALOR_FUNRURAL\",",
        "       c.porcentagem_comissao as \"PORCENTAGEM_COMISSAO\", c.valor_comissao as \"VALOR_COMISSAO\",",
        "       c.km_frete as \"KM_FRETE\", c.valor_total_frete as \"VALOR_TOTAL_FRETE\", c.total_pauta as \"TOTAL_PAUTA\",",
        "       c.cabeca as \"CABECA\", c.id_linha_producao as \"ID_LINHA_PRODUCAO\", c.codigo_indice as \"CODIGO_INDICE\",",
        "       c.participa_programa_bonus as \"PARTICIPA_PROGRAMA_BONUS\",",
        "       c.compra_transferencia as \"COMPRA_TRANSFERENCIA\",",
        "       c.usuario_fechamento as \"USUARIO_FECHAMENTO\", c.data_fechamento as \"DATA_FECHAMENTO\",",
        "       c.data_aprovacao as \"DATA_APROVACAO\", c.usuario_aprovacao as \"USUARIO_APROVACAO\",",
        "       c.data_emissao as \"DATA_EMISSAO\",",
        "       decode(c.tipo_frete, 'C', 'F', 'P', 'C', null) as \"TIPO_FRETE\",",
        "       (select count(*) from orbek_pec.nota_fiscal_produtor nf",
        "         where nf.id_ordem_compra_gado = c.id_ordem_compra_gado)::double precision as \"QUANTIA_NOTAS\",",
        "       (select count(*) from orbek_pec.carcaca_pesagem cp",
        "          join orbek_pec.lote_abate cl on cl.id_lote_abate = cp.id_lote_abate",
        "         where cl.id_ordem_compra_gado = c.id_ordem_compra_gado",
        "           and cp.modificado = 1)::double precision as \"QUANTIDADE_CARCACAS\",",
        "       (select count(*) from orbek_pec.acerto ao",
        "         where ao.id_ordem_compra_gado = c.id_ordem_compra_gado)::double precision as \"ORDENS_COMPRA\",",
        "       (select nvl(sum(av.valor_liquido), 0) from orbek_pec.lote_abate vl",
        "          join orbek_pec.acerto_lote val on val.id_lote_abate = vl.id_lote_abate",
        "          join orbek_pec.acerto av on av.id_acerto = val.id_acerto",
        "         where vl.id_ordem_compra_gado = c.id_ordem_compra_gado) as \"VL_LIQUIDO\",",
        "       (select count(*) from orbek_pec.lote_abate ql",
        "          join orbek_pec.acerto_lote qal on qal.id_lote_abate = ql.id_lote_abate",
        "         where ql.id_ordem_compra_gado = c.id_ordem_compra_gado and ql.data_liberacao_fat is not null",
        "           and exists (select 1 from orbek_pec.lote_abate_curral qc",
        "                        where qc.id_lote_abate = ql.id_lote_abate))::double precision as \"QTD_LT_ABATE\",",
        "       (select count(*) from orbek_pec.acerto ai",
        "          join orbek_mat.nota_entrada ni on ni.sequencial_nota_entrada = ai.sequencial_nota_entrada",
        "         where ai.id_ordem_compra_gado = c.id_ordem_compra_gado",
        "           and ni.uso_interno = 'I')::double precision as \"IMPRESSA\",",
        "       (select count(*) from orbek_pec.acerto ac",
        "          join orbek_mat.nota_entrada nc on nc.sequencial_nota_entrada = ac.sequencial_nota_entrada",
        "         where ac.id_ordem_compra_gado = c.id_ordem_compra_gado",
        "           and nc.situacao = 'C')::double precision as \"CANCELADA\"",
        "  from orbek_pec.ordem_compra_gado c",
        "  left join orbek_ven.entidade a on a.id_entidade = c.id_entidade_acessor",
        "  left join orbek_ven.entidade p on p.id_entidade = c.id_entidade_proprietario",
        "  left join orbek_pec.pecuarista pc on pc.id_entidade = p.id_entidade",
        "  left join orbek_pec.propriedade_rural pr on pr.id_propriedade_rural = c.id_propriedade_rural",
        "  left join orbek_fin.cep ce on ce.cep = pr.cep",
        "  left join orbek_fin.cidade ci on ci.codigo_cidade = ce.codigo_cidade",
        "  cross join lateral pkg_propriedade_rural_distanc.distancia_estrada(c.id_propriedade_rural, c.codigo_empresa, 'T') dt",
        "  cross join lateral pkg_propriedade_rural_distanc.distancia_estrada(c.id_propriedade_rural, c.codigo_empresa, 'A') da",
        // Its own scan (offset 0), so the total reads the two distances once.
        "  cross join lateral (select dt.distancia as terra, da.distancia as asfalto offset 0) dist",
    });
    condicoesFat(s);
    especieDaOrdemFat(s);
    // Closes the subquery opened in the first block; x is the alias that the outer select and the
    // order by rely on.
    acrescentaFat(s, {
        "       ) x",
        " order by x.\"Número Ordem Compra\"",
    });
    return s;
}

std::vector<std::string> SqlTotalOrdemCompraFaturamento() {
    // Each item of a listed order once: the lots and their price rows only choose the orders.
    std::vector<std::string> s;
    // The join yields one row per item, hence the distinct in the order count. Where the company
    // buys by '@' the average weight is divided by 15 first: 10 head of 300 at 200 give 300 / 15 *
    // 200 * 10 = 40000. An item whose species is missing or has another sexo enters neither head
    // count but still enters TOTAL REAIS.
    acrescentaFat(s, {
        "/*3320*/",
        "select count(distinct c.id_ordem_compra_gado)::double precision as \"QUANTIDADE\",",
        "       sum(case when e.sexo = 'M' then i.quantidade end) as \"TOTAL BOI\",",
        "       sum(case when e.sexo = 'F' then i.quantidade end) as \"TOTAL VACA\",",
        "       round(sum(case when pkg_param_ordem_compra_gado.unidade_compra(c.codigo_empresa) = '@'",
        "                      then i.peso_medio / 15 else i.peso_medio end",
        "                 * i.valor_arroba * i.quantidade)::numeric, 2) as \"TOTAL REAIS\"",
        "  from orbek_pec.ordem_compra_gado c",
        "  join orbek_pec.item_ordem_compra_gado i on i.id_ordem_compra_gado = c.id_ordem_compra_gado",
        "  left join orbek_pec.especie_gado e on e.id_especie_gado = i.id_especie_gado",
    });
    condicoesFat(s);
    // The species is tested on the joined item, not on the order as in especieDaOrdemFat: for an
    // order with items of species 1 and 2 and a search for 1, only the first item is summed.
    acrescentaFat(s, {
        "   and (:ID_ESPECIE_GADO::double precision = 0",
        "        or nvl(i.id_especie_gado, 0) = :ID_ESPECIE_GADO::double precision)",
    });
    loteComPrecoFat(s);
    return s;
}

std::vector<std::string> SqlTotalGeralFaturamento() {
    std::vector<std::string> s;
    // Each order's two values are worked out in the inner select and added up outside, so an
    // order's settlements are not multiplied by its items. An order with no counted settlement has
    // a null value there, which the outer sum skips.
    acrescentaFat(s, {
        "/*3320*/",
        "select sum(x.\"Valor Total Compra\") as valor_total_compra,",
        "       sum(x.\"Valor Total Acerto\") as valor_total_acerto",
        "  from (select c.id_ordem_compra_gado,",
    });
    valoresDaOrdemFat(s);
    acrescentaFat(s, {"  from orbek_pec.ordem_compra_gado c"});
    condicoesFat(s);
    especieDaOrdemFat(s);
    loteComPrecoFat(s);
    acrescentaFat(s, {"       ) x"});
    return s;
}

void ValidaPeriodoFaturamento(const CriteriosFaturamento& c) {
    // Refuses only when both dates are present and valid, and equal dates pass, so a one-day
    // search is possible. SelecionarData is not consulted: reversed dates are refused even when
    // the date filter is off.
    if (c.DataInicial && c.DataFinal && c.DataInicial->isValid() && c.DataFinal->isValid() &&
        *c.DataInicial > *c.DataFinal)
        throw Refusal("Data Inicial não pode ser maior que a Data Final!", Refusal::Kind::Warning);
}

void PreparaConsultasFaturamento(db::Query& Lista, db::Query& TotalOrdemCompra, db::Query& TotalGeral,
                                 bool VisualizarTodos) {
    // The texts are generated afresh on each call because replacing a marker consumes it; a query
    // already narrowed could not be widened again from its own text.
    const std::pair<db::Query*, std::vector<std::string>> textos[] = {
        {&Lista, SqlListaFaturamento()},
        {&TotalOrdemCompra, SqlTotalOrdemCompraFaturamento()},
        {&TotalGeral, SqlTotalGeralFaturamento()},
    };
    for (const auto& [q, linhas] : textos) {
        q->Close();
        // Without the clear, a second call would append a whole new statement after the previous
        // one.
        q->SQL().Clear();
        for (const std::string& l : linhas) q->SQL().Add(l);
        // When everything is to be shown the markers simply stay in the text, where they are SQL
        // comments and filter nothing.
        if (!VisualizarTodos) {
            SubstituiTextoSQL(*q, kMarcadorFiltroNotas, kFiltroNotasProdutor);
            SubstituiTextoSQL(*q, kMarcadorFiltroAcerto, kFiltroAcertoRegistro);
        }
    }
}

void AplicaParametrosFaturamento(db::Query& q, const CriteriosFaturamento& c) {
    q.ParamByName("EMPRESA").setAsFloat(c.Empresa);
    // The code decides whether the filter applies, and the id is what gets compared. With a code
    // of 0, an id still held in the criteria is ignored and 0, meaning "any", is bound; the owner
    // below follows the same rule.
    q.ParamByName("ASSESSOR").setAsFloat(c.CodigoAssessor != 0 ? c.Assessor : 0);
    q.ParamByName("PROPRIETARIO").setAsFloat(c.CodigoPecuarista != 0 ? c.Proprietario : 0);
    q.ParamByName("ID_ESPECIE_GADO").setAsFloat(c.Especie.value_or(0));
    q.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(c.OrdemCompra);
    // Both bounds are bound even when no date filter is chosen, since the four date conditions
    // share them and the switches below decide whether they matter.
    ligaDataFat(q, "DATA_INICIO", c.DataInicial);
    ligaDataFat(q, "DATA_FIM", c.DataFinal);
    const char* const chaves[] = {"ORDEM_COMPRA", "ABATE", "FECHAMENTO", "EMISSAO"};
    // The position in chaves is the TipoData value: 0 purchase, 1 slaughter, 2 closing, 3 issue.
    // At most one switch becomes 1, so TipoData 2 with SelecionarData on tests data_fechamento
    // alone. With SelecionarData off, or a TipoData outside 0 to 3, no date is tested.
    for (int i = 0; i < 4; ++i) q.ParamByName(chaves[i]).setAsFloat(c.SelecionarData && c.TipoData == i ? 1 : 0);
    const char* const situacoes[] = {"PE", "FE", "RE", "AC", "AP", "CA"};
    // Each situation has a fixed slot: Situacoes[0] governs SITUACAO1 with PE, Situacoes[5]
    // governs SITUACAO6 with CA. The six are rebound on every call, so a situation that is no
    // longer chosen does not keep its code from the previous search.
    for (int i = 0; i < 6; ++i)
        q.ParamByName("SITUACAO" + std::to_string(i + 1)).setAsString(c.Situacoes[i] ? situacoes[i] : "");
}

CorFaturamento CorLinhaFaturamento(double OrdensCompra, double VlLiquido, double QtdLtAbate, double Impressa,
                                   double Cancelada) {
    // The zero test has to come first: with no settlements and no cancelled notes, the next
    // comparison would be 0 == 0 and the row would come out as cancelled. An order that has
    // settlements is still pending when both its net value and its count of released lots are 0.
    if (OrdensCompra == 0 || (VlLiquido == 0 && QtdLtAbate == 0)) return CorFaturamento::Pendente;
    // Tested before the printed rule, which would also accept this case: 3 settlements, all
    // cancelled, give 0 + 3 == 3 there.
    if (OrdensCompra == Cancelada) return CorFaturamento::Cancelada;
    // Two printed and one cancelled out of 3 count as printed. The second comparison covers notes
    // that are both printed and cancelled: with 3 printed, one of them also cancelled, the sum is
    // 4 and only OrdensCompra == Impressa matches. Exact equality works on these doubles because
    // they hold whole counts.
    if (Impressa + Cancelada == OrdensCompra || OrdensCompra == Impressa) return CorFaturamento::Impressa;
    // What remains has at least one settlement neither printed nor cancelled, for example 3
    // settlements with 1 printed and 1 cancelled.
    return CorFaturamento::Faturada;
}

} // namespace orbek
