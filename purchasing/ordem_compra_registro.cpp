/*
 * Assembles the SQL that lists, totals and saves cattle purchase orders, and binds the filter that
 * selects them. The list and the total share the same deciding joins and the same where clause, so
 * one filter value can be applied to both queries. Text comes first and values second: a Configura
 * function fills the query, AplicaFiltro then closes it and binds the parameters, and the caller
 * opens it. Saving goes through an update object whose update and insert are generated from one
 * column table, so the two stay in step. Two small helpers at the end serve a new order's number
 * and its place in a calendar day.
 */
#include "purchasing/ordem_compra_registro.h"

#include "frame/u_orbek.h"

#include <memory>

namespace orbek {

namespace {

// The filter of both queries (alias c = the order). Numbers and dates are cast where the server
// could not tell their type from the place alone.
const std::vector<std::string> kFiltro = {
    " where c.tipo_registro = 'C'",
    "   and c.codigo_empresa = :EMPRESA::double precision",
    "   and (:ID_LINHA_PRODUCAO::double precision = 0 or c.id_linha_producao = :ID_LINHA_PRODUCAO::double precision)",
    "   and c.situacao in (:SITUACAO1::varchar, :SITUACAO2::varchar, :SITUACAO3::varchar,",
    "                      :SITUACAO4::varchar, :SITUACAO5::varchar, :SITUACAO6::varchar)",
    "   and (:ORDEM_COMPRA::double precision = 0 or (c.data_compra >= :DATA_INICIO::date and c.data_compra < :DATA_FIM::date + 1))",
    "   and (:ABATE::double precision = 0 or (c.data_abate >= :DATA_INICIO::date and c.data_abate < :DATA_FIM::date + 1))",
    "   and (:FECHAMENTO::double precision = 0 or (c.data_fechamento >= :DATA_INICIO::date and c.data_fechamento < :DATA_FIM::date + 1))",
    "   and (:EMISSAO::double precision = 0 or (c.data_emissao >= :DATA_INICIO::date and c.data_emissao < :DATA_FIM::date + 1))",
    "   and (:ASSESSOR::double precision = 0 or coalesce(c.id_entidade_acessor, 0) = :ASSESSOR::double precision)",
    "   and (:ID_ORDEM_COMPRA_GADO::double precision = 0 or c.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision)",
    "   and (:ID_ESPECIE_GADO::double precision = 0 or exists (select 1 from orbek_pec.item_ordem_compra_gado ie",
    "         where ie.id_ordem_compra_gado = c.id_ordem_compra_gado and ie.id_especie_gado = :ID_ESPECIE_GADO::double precision))",
    "   and ((:PROPRIETARIO_NOTA::double precision = 0",
    "         and (:PROPRIETARIO::double precision = 0 or c.id_entidade_proprietario = :PROPRIETARIO::double precision))",
    "     or (:PROPRIETARIO_NOTA::double precision = 1",
    "         and exists (select 1",
    "                       from orbek_pec.acerto ac",
    "                       join orbek_pec.acerto_nota_fiscal an on an.id_acerto = ac.id_acerto and an.tipo_nota <> 'C'",
    "                       join orbek_mat.nota_entrada ne on ne.sequencial_nota_entrada = an.sequencial_nota_entrada",
    "                       left join orbek_mat.fornecedor fo on fo.codigo_fornecedor = ne.codigo_fornecedor",
    "                      where ac.id_ordem_compra_gado = c.id_ordem_compra_gado",
    "                        and (:PROPRIETARIO::double precision = 0 or fo.id_entidade = :PROPRIETARIO::double precision))))",
};

// The joins that decide whether an order is listed at all: the currency and the company's
// purchasing parameters (inner joins).
const std::vector<std::string> kTabelas = {
    "  from orbek_pec.ordem_compra_gado c",
    "  join orbek_fin.indice ind on ind.codigo_indice = c.codigo_indice",
    "  join orbek_pec.parametros pa on pa.codigo_empresa = c.codigo_empresa",
};

// A text cut to 25 characters and made safe inside the planner's HTML.
std::string linhaHtml(const std::string& expressao) {
    // The cut comes before the escaping, so an entity such as &lt; is never split, though the
    // result may be longer than 25 characters. The ampersand must be replaced first, or the & of a
    // fresh &lt; would be escaped again into &amp;lt;. A label counts towards the limit: 'Pec: '
    // uses 5 characters and leaves 20 for the name. A null expression gives null, which is why
    // callers coalesce the names they pass.
    return "replace(replace(replace(substr(" + expressao +
           ", 1, 25), '&', '&amp;'), '<', '&lt;'), '>', '&gt;')";
}

// Copies the lines, so the shared constants kTabelas and kFiltro stay unchanged and can be used by
// both statements.
void append(std::vector<std::string>& to, const std::vector<std::string>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

} // namespace

// The argument is an SQL expression pasted in several times, and it must yield digits only. Up to
// 11 digits are padded with zeros on the left and split 3-3-3-2: '1234567890' becomes
// '01234567890' and then 012.345.678-90. Longer values go to orbek.formata_cnpj. A null would fail
// both tests and reach that function too, so the list query turns a missing document into ''
// beforehand, which gives null here.
std::string SqlDocumentoFormatado(const std::string& d) {
    const std::string cpf = "lpad(" + d + ", 11, '0')";
    return "case when " + d + " = '' then null when length(" + d + ") <= 11 then substr(" + cpf + ", 1, 3) || '.' || substr(" +
           cpf + ", 4, 3) || '.' || substr(" + cpf + ", 7, 3) || '-' || substr(" + cpf + ", 10, 2) else orbek.formata_cnpj(" +
           d + ") end";
}

// Uses the same limit of 11 digits as SqlDocumentoFormatado. The two must change together, or the
// label would disagree with the format shown. It expects digits only as well, since punctuation
// would count towards the length.
std::string SqlTipoDocumento(const std::string& d) {
    return "case when " + d + " = '' then null when length(" + d + ") <= 11 then 'CPF' else 'CNPJ' end";
}

// One code for each of the parameters SITUACAO1 to SITUACAO6 in kFiltro. Another situation needs
// another placeholder there as well as a longer array here.
const std::array<const char*, 6> SituacoesPadrao = {"PE", "FE", "RE", "AC", "AP", "CA"};

// Built in two levels. The inner select, aliased x, gathers one order per row with its joined
// names, distances and totals; the outer one adds campo_resource and numero_descricao_oc, which
// read inner columns by their alias. The pieces are joined as plain text in a fixed order: column
// list, kTabelas, further joins, kFiltro, closing lines. The last inner column therefore has no
// trailing comma, because the from clause follows it directly.
std::vector<std::string> SqlOrdemCompra() {
    // campo_resource numbers the orders of one slaughter day from 0, so three orders on a day get
    // 0, 1 and 2; orders without a slaughter date form a group of their own. In the HTML a single
    // null would make the whole concatenation null, hence the coalesce calls and the else
    // branches: a null or unexpected monitoring status shows as 'Não Solicitado' in yellow.
    // Emissão takes the month name from an array, so it is Portuguese whatever the server's
    // locale, and FMDD drops the leading zero, as in '5 de Março de 2024'.
    std::vector<std::string> s = {
        "/*PRG# 3356*/",
        "select x.*,",
        "       row_number() over (partition by date_trunc('day', x.\"Data Abate\")",
        "                          order by x.\"Data Abate\", x.\"Número Ordem Compra\") - 1 as campo_resource,",
        "       '<p align=\"center\" style=\"background-color:silver\"><b><font color=\"' ||",
        "       case x.status_monitoramento when 'Liberado' then 'green' when 'Bloqueado' then 'red'",
        "                                   when 'Em Análise' then 'blue' else 'yellow' end || '\">' ||",
        "       case when x.status_monitoramento in ('Liberado', 'Bloqueado', 'Em Análise') then x.status_monitoramento",
        "            else 'Não Solicitado' end || '</font></b></p>' ||",
        "       " + linhaHtml("'O.C: Nº ' || x.\"Número Ordem Compra\"") + " || '<br>' ||",
        "       " + linhaHtml("'Pec: ' || coalesce(x.\"Pecuarista\", '')") + " || '<br>' ||",
        "       " + linhaHtml("'Ass: ' || coalesce(x.\"Assessor Pecuário\", '')") + " || '<br>' ||",
        "       'Cabeças: ' || coalesce(x.cabeca, 0) ||",
        "       case when x.negociacao_mercado_futuro = 1 then",
        "              '<p align=\"center\" style=\"background-color:' ||",
        "              case x.situacao_negociacao_m_futuro when 'A' then '#9EBD79' when 'R' then '#BD7176' else '#FFF493' end ||",
        "              '\"><b>Mercado Futuro</b></p>'",
        "            else '' end as numero_descricao_oc",
        "  from (",
        "select c.id_ordem_compra_gado as \"Número Ordem Compra\",",
        "       c.id_ordem_compra_gado,",
        "       c.data_compra as \"Data\",",
        "       c.codigo_empresa as \"Empresa\",",
        "       c.id_linha_producao,",
        "       c.situacao as \"Situação\",",
        "       c.situacao,",
        "       substr(pkg_ordem_compra_gado.descricao_situacao(c.situacao), 1, 10) as \"Descrição Situação\",",
        "       se.situacao as situacao_escala_oc,",
        "       sm.status as status_monitoramento,",
        "       c.id_modifica_oc,",
        "       c.id_ordem_compra_integracao,",
        "       a.codigo_entidade as \"Código Assessor\",",
        "       a.nome as \"Assessor Pecuário\",",
        "       c.id_entidade_acessor,",
        "       p.codigo_entidade as \"Código Pecuarista\",",
        "       p.nome as \"Pecuarista\",",
        "       c.id_entidade_proprietario,",
        "       p.id_entidade as id_pecuarista,",
        "       p.tipo_entidade,",
        "       case pc.previdencia_contribuicao when 'I' then 'Contribuinte Individual'",
        "                                        when 'S' then 'Segurado Especial' else 'Não Informado' end as previdencia,",
        "       " + SqlDocumentoFormatado("doc.digitos") + " as cpf_cnpj,",
        "       pr.rg_inscricao,",
        "       c.codigo_funcionario as \"Código Funcionário\",",
        "       fu.nome as \"Comprador Ordem Compra\",",
        "       c.usuario as \"Comprador\",",
        "       c.id_entidade_responsavel_abate,",
        "       ra.nome as responsavel_abate,",
        "       ra.codigo_entidade as codigo_responsavel_abate,",
        "       c.id_entidade_proprietario_receb,",
        "       er.codigo_entidade as codigo_entidade_receb,",
        "       er.nome as nome_entidade_receb,",
        "       c.id_propriedade_rural,",
        "       pr.descricao as \"Propriedade Rural\",",
        "       ci.nome as \"Cidade\",",
        "       ci.uf,",
        "       pr.numero_car,",
        "       pr.longitude,",
        "       pr.latitude,",
        "       pr.cnpj_propriedade,",
        "       dist.terra as \"Distância Terra\",",
        "       dist.asfalto as \"Distância Asfalto\",",
        "       dist.terra + dist.asfalto as \"Distância Total\",",
        "       c.id_propriedade_rural_receb,",
        "       prr.descricao as desc_propriedade_recebimento,",
        "       c.numero_monitoramento_tac,",
        "       c.numero_monit_tac_receb,",
        "       coalesce((select round(sum(i.peso_medio * i.valor_arroba * i.quantidade)::numeric, 2)",
        "                   from orbek_pec.item_ordem_compra_gado i",
        "                  where i.id_ordem_compra_gado = c.id_ordem_compra_gado), 0)::double precision as \"Valor Total\",",
        "       c.aliquota_icms,",
        "       c.reducao_icms,",
        "       c.valor_icms,",
        "       c.aliquota_funrural,",
        "       c.valor_funrural,",
        "       c.funrural_livre as \"Funrural\",",
        "       c.porcentagem_comissao,",
        "       c.valor_comissao,",
        "       c.total_pauta,",
        "       c.cabeca,",
        "       c.codigo_indice as \"Código Moeda\",",
        "       ind.descricao as \"Descrição Moeda\",",
        "       c.id_preco_originacao,",
        "       c.justificativa_acima_tabela,",
        "       c.dias_prazo_negociado,",
        "       c.quantidade_caminhao as \"Quantidade Caminhão\",",
        "       c.data_embarque as \"Data Embarque\",",
        "       c.data_abate as \"Data Abate\",",
        "       c.pesar_balanca as \"Pesar Balança\",",
        "       c.peso_morto as \"Peso Morto\",",
        "       c.km_frete,",
        "       c.valor_total_frete,",
        "       pg.viagens as \"Viagens\",",
        "       c.km_frete * pg.viagens as \"Total Km\",",
        "       c.tipo_frete as \"Tipo Frete\",",
        "       c.sequencial_transportadora,",
        "       t.codigo_transportadora as \"Código Transportadora\",",
        "       t.razao_social as \"Razão Social Transportadora\",",
        "       c.tipo_abate,",
        "       c.id_destino_abate,",
        "       da.sigla,",
        "       da.descricao as descricao_destino_abate,",
        "       da.exige_conferencia_assinatura,",
        "       coalesce(c.rastreado, 0) as rastreado,",
        "       c.peso_origem,",
        "       c.peso_liquido_balancao,",
        "       c.rendimento_negociado,",
        "       c.rendimento_real,",
        "       c.quebra_peso_viagem_cb,",
        "       c.quebra_sobra_cb,",
        "       c.prejuizo_lucro_lote,",
        "       c.observacao_transporte,",
        "       c.aumento_diminuicao_custo,",
        "       c.usuario_fechamento,",
        "       c.data_fechamento,",
        "       c.data_aprovacao,",
        "       c.usuario_aprovacao,",
        "       c.data_emissao,",
        "       to_char(localtimestamp(0), 'FMDD') || ' de ' ||",
        "       (array['Janeiro', 'Fevereiro', 'Março', 'Abril', 'Maio', 'Junho', 'Julho', 'Agosto', 'Setembro',",
        "              'Outubro', 'Novembro', 'Dezembro'])[extract(month from localtimestamp(0))::integer] ||",
        "       ' de ' || to_char(localtimestamp(0), 'YYYY') as \"Emissão\",",
        "       c.data_validade,",
        "       c.justificativa_cancelamento,",
        "       c.observacao as \"Observação\",",
        "       c.observacao_recebimento as \"Observação Recebimento\",",
        "       c.compra_transferencia,",
        "       c.participa_programa_bonus,",
        "       coalesce(c.desconsidera_despesa_acessoria, 0) as desconsidera_despesa_acessoria,",
        "       c.id_ordem_recebimento,",
        "       orc.procedencia as procedencia_ordem_recebimento,",
        "       c.prioridade_solicitacao,",
        "       c.imprimir_etiqueta_couro,",
        "       c.negociacao_mercado_futuro,",
        "       c.situacao_negociacao_m_futuro,",
        "       c.resposta_negociacao_m_futuro,",
        "       case c.situacao_negociacao_m_futuro",
        "            when 'A' then 'Aceita - ' || to_char(c.resposta_negociacao_m_futuro, 'DD/MM/YYYY HH24:MI')",
        "            when 'R' then 'Recusada - ' || to_char(c.resposta_negociacao_m_futuro, 'DD/MM/YYYY HH24:MI')",
        "            else 'Pendente' end as descr_sit_negociacao_m_futuro,",
        "       c.justifica_recusa_negociacao,",
        "       pa.utiliza_validade_oc,",
        "       pa.habilitado_ue",
    };
    // Has to come straight after the column list, since it opens the from clause and introduces
    // the aliases c, ind and pa. The joins that follow refer back to c.
    append(s, kTabelas);
    // Left joins keep an order whose assessor, farm, carrier or other reference is missing. A
    // cross join lateral instead drops the order if its right side returns no row and repeats it
    // if there are several; the count, dist and doc subselects return exactly one, and the package
    // functions must do the same. Order matters, as a lateral item sees only what stands before
    // it: dist needs dt and da2, doc needs pr and p. The farm's own document takes precedence over
    // the owner's, and the total distance is null if either part is.
    append(s, {
        "  left join orbek_ven.entidade a on a.id_entidade = c.id_entidade_acessor",
        "  left join orbek_ven.entidade p on p.id_entidade = c.id_entidade_proprietario",
        "  left join orbek_pec.pecuarista pc on pc.id_entidade = c.id_entidade_proprietario",
        "  left join orbek_pec.propriedade_rural pr on pr.id_propriedade_rural = c.id_propriedade_rural",
        "  left join orbek_fin.cep ce on ce.cep = pr.cep",
        "  left join orbek_fin.cidade ci on ci.codigo_cidade = ce.codigo_cidade",
        "  left join orbek_pec.propriedade_rural prr on prr.id_propriedade_rural = c.id_propriedade_rural_receb",
        "  left join orbek_ven.entidade ra on ra.id_entidade = c.id_entidade_responsavel_abate",
        "  left join orbek_ven.entidade er on er.id_entidade = c.id_entidade_proprietario_receb",
        "  left join orbek_pec.destino_abate da on da.id_destino_abate = c.id_destino_abate",
        "  left join orbek_ven.transportadora t on t.sequencial_transportadora = c.sequencial_transportadora",
        "  left join orbek_rh.funcionario fu on fu.codigo_funcionario = c.codigo_funcionario",
        "  left join orbek_pec.ordem_recebimento orc on orc.id_ordem_recebimento = c.id_ordem_recebimento",
        "  cross join lateral (select count(*)::double precision as viagens",
        "                        from orbek_pec.pesagem_gado g",
        "                       where g.id_ordem_compra_gado = c.id_ordem_compra_gado) pg",
        "  cross join lateral pkg_escala_ordem_compra.situacao_previsao_dia(c.id_linha_producao, c.data_abate) se",
        "  cross join lateral pkg_ordem_compra_monitoramento.status_monitoramento_ordem(c.id_ordem_compra_gado) sm",
        "  cross join lateral pkg_propriedade_rural_distanc.distancia_estrada(c.id_propriedade_rural, c.codigo_empresa, 'T') dt",
        "  cross join lateral pkg_propriedade_rural_distanc.distancia_estrada(c.id_propriedade_rural, c.codigo_empresa, 'A') da2",
        // Its own scan (offset 0), so the total below reads the two distances once.
        "  cross join lateral (select dt.distancia as terra, da2.distancia as asfalto offset 0) dist",
        "  cross join lateral (select regexp_replace(coalesce(pr.cnpj_propriedade, p.cpf_cnpj, ''), '[^0-9]', '', 'g')",
        "                               as digitos) doc",
    });
    // Starts with the where keyword, so it must follow the last join. For most filters 0 switches
    // the condition off, but the situation list applies on every run. Date switches combine with
    // and, so two set to 1 require both dates to lie in the period. The end is exclusive at
    // DATA_FIM + 1: with 31 January, 18:00 that day is included and midnight of 1 February is not.
    // With PROPRIETARIO_NOTA = 1 the owner is looked up through the supplier of the settlement's
    // entry notes, and an order without such a note is left out even when PROPRIETARIO is 0.
    append(s, kFiltro);
    // Ends the inner select, so it has to come after the filter, which can only see the inner
    // aliases such as c. The order by belongs to the outer level and uses the names of x.
    append(s, {
        // Computed once per order (offset 0 keeps the planner from copying the monitoring status
        // into each of the outer columns that read it).
        " offset 0) x",
        // The window's own order (the day first changes nothing), so the rows need no second sort.
        " order by date_trunc('day', x.\"Data Abate\"), x.\"Data Abate\", x.\"Número Ordem Compra\"",
    });
    return s;
}

std::vector<std::string> SqlTotalOrdemCompra() {
    std::vector<std::string> s = {
        "select count(distinct c.id_ordem_compra_gado)::double precision as \"QUANTIDADE\",",
        "       coalesce(sum(case when e.sexo = 'M' then i.quantidade end), 0) as \"TOTAL BOI\",",
        "       coalesce(sum(case when e.sexo = 'F' then i.quantidade end), 0) as \"TOTAL VACA\",",
        "       round(coalesce(sum(i.peso_medio * i.valor_arroba * i.quantidade), 0)::numeric, 2)::double precision",
        "         as \"TOTAL REAIS\"",
    };
    append(s, kTabelas);
    // Left joins keep orders that have no items yet, so they still count in QUANTIDADE. Heads of a
    // species whose sexo is neither 'M' nor 'F' enter the amount but neither of the two head
    // totals.
    append(s, {
        "  left join orbek_pec.item_ordem_compra_gado i on i.id_ordem_compra_gado = c.id_ordem_compra_gado",
        "  left join orbek_pec.especie_gado e on e.id_especie_gado = i.id_especie_gado",
    });
    // The species filter selects orders, not item rows. An order with 10 heads of the chosen
    // species and 5 of another contributes all 15 heads and its full amount.
    append(s, kFiltro);
    return s;
}

namespace {

// Columns written by the modify statement, each with the field that carries its value.
struct Coluna {
    // Column name in the table. It is also the name soAlteracaoColuna compares, in upper case.
    const char* coluna;
    // Field name as it appears after the colon. Names with spaces, accents or mixed case carry
    // their own double quotes and must match an alias of SqlOrdemCompra.
    const char* campo;
};
// Drives both the update and the insert, so a column added here is saved by both unless
// soAlteracaoColuna excludes it. Each field must be one the list query returns. VALOR_TOTAL
// receives the amount that the list works out from the items, not the value read from its own
// column. ID_ORDEM_RECEBIMENTO is left out on purpose of neither statement touching it: saving an
// edited order does not overwrite its link to a receiving order.
const Coluna kColunas[] = {
    {"DATA_COMPRA", "\"Data\""},
    {"USUARIO", "\"Comprador\""},
    {"VALOR_TOTAL", "\"Valor Total\""},
    {"CODIGO_EMPRESA", "\"Empresa\""},
    {"ID_PROPRIEDADE_RURAL", "ID_PROPRIEDADE_RURAL"},
    {"ID_ENTIDADE_ACESSOR", "ID_ENTIDADE_ACESSOR"},
    {"ID_ENTIDADE_PROPRIETARIO", "ID_ENTIDADE_PROPRIETARIO"},
    {"DATA_EMBARQUE", "\"Data Embarque\""},
    {"DATA_ABATE", "\"Data Abate\""},
    {"PESAR_BALANCA", "\"Pesar Balança\""},
    {"PESO_MORTO", "\"Peso Morto\""},
    {"FUNRURAL_LIVRE", "\"Funrural\""},
    {"OBSERVACAO", "\"Observação\""},
    {"ALIQUOTA_ICMS", "ALIQUOTA_ICMS"},
    {"USUARIO_FECHAMENTO", "USUARIO_FECHAMENTO"},
    {"DATA_FECHAMENTO", "DATA_FECHAMENTO"},
    {"REDUCAO_ICMS", "REDUCAO_ICMS"},
    {"VALOR_ICMS", "VALOR_ICMS"},
    {"VALOR_FUNRURAL", "VALOR_FUNRURAL"},
    {"ALIQUOTA_FUNRURAL", "ALIQUOTA_FUNRURAL"},
    {"DATA_EMISSAO", "DATA_EMISSAO"},
    {"PORCENTAGEM_COMISSAO", "PORCENTAGEM_COMISSAO"},
    {"VALOR_COMISSAO", "VALOR_COMISSAO"},
    {"QUANTIDADE_CAMINHAO", "\"Quantidade Caminhão\""},
    {"KM_FRETE", "KM_FRETE"},
    {"VALOR_TOTAL_FRETE", "VALOR_TOTAL_FRETE"},
    {"TOTAL_PAUTA", "TOTAL_PAUTA"},
    {"CABECA", "CABECA"},
    {"OBSERVACAO_RECEBIMENTO", "\"Observação Recebimento\""},
    {"COMPRA_TRANSFERENCIA", "COMPRA_TRANSFERENCIA"},
    {"CODIGO_INDICE", "\"Código Moeda\""},
    {"TIPO_FRETE", "\"Tipo Frete\""},
    {"SEQUENCIAL_TRANSPORTADORA", "SEQUENCIAL_TRANSPORTADORA"},
    {"TIPO_ABATE", "TIPO_ABATE"},
    {"PARTICIPA_PROGRAMA_BONUS", "PARTICIPA_PROGRAMA_BONUS"},
    {"CODIGO_FUNCIONARIO", "\"Código Funcionário\""},
    {"JUSTIFICATIVA_CANCELAMENTO", "JUSTIFICATIVA_CANCELAMENTO"},
    {"DESCONSIDERA_DESPESA_ACESSORIA", "DESCONSIDERA_DESPESA_ACESSORIA"},
    {"RASTREADO", "RASTREADO"},
    {"ID_DESTINO_ABATE", "ID_DESTINO_ABATE"},
    {"NUMERO_MONITORAMENTO_TAC", "NUMERO_MONITORAMENTO_TAC"},
    {"ID_ORDEM_COMPRA_INTEGRACAO", "ID_ORDEM_COMPRA_INTEGRACAO"},
    {"PESO_ORIGEM", "PESO_ORIGEM"},
    {"RENDIMENTO_NEGOCIADO", "RENDIMENTO_NEGOCIADO"},
    {"RENDIMENTO_REAL", "RENDIMENTO_REAL"},
    {"QUEBRA_PESO_VIAGEM_CB", "QUEBRA_PESO_VIAGEM_CB"},
    {"QUEBRA_SOBRA_CB", "QUEBRA_SOBRA_CB"},
    {"PREJUIZO_LUCRO_LOTE", "PREJUIZO_LUCRO_LOTE"},
    {"OBSERVACAO_TRANSPORTE", "OBSERVACAO_TRANSPORTE"},
    {"AUMENTO_DIMINUICAO_CUSTO", "AUMENTO_DIMINUICAO_CUSTO"},
    {"ID_ENTIDADE_RESPONSAVEL_ABATE", "ID_ENTIDADE_RESPONSAVEL_ABATE"},
    {"PRIORIDADE_SOLICITACAO", "PRIORIDADE_SOLICITACAO"},
    {"ID_PRECO_ORIGINACAO", "ID_PRECO_ORIGINACAO"},
    {"JUSTIFICATIVA_ACIMA_TABELA", "JUSTIFICATIVA_ACIMA_TABELA"},
    {"SITUACAO", "\"Situação\""},
    {"ID_PROPRIEDADE_RURAL_RECEB", "ID_PROPRIEDADE_RURAL_RECEB"},
    {"NUMERO_MONIT_TAC_RECEB", "NUMERO_MONIT_TAC_RECEB"},
    {"ID_ENTIDADE_PROPRIETARIO_RECEB", "ID_ENTIDADE_PROPRIETARIO_RECEB"},
    {"NEGOCIACAO_MERCADO_FUTURO", "NEGOCIACAO_MERCADO_FUTURO"},
    {"SITUACAO_NEGOCIACAO_M_FUTURO", "SITUACAO_NEGOCIACAO_M_FUTURO"},
    {"RESPOSTA_NEGOCIACAO_M_FUTURO", "RESPOSTA_NEGOCIACAO_M_FUTURO"},
    {"JUSTIFICA_RECUSA_NEGOCIACAO", "JUSTIFICA_RECUSA_NEGOCIACAO"},
    {"IMPRIMIR_ETIQUETA_COURO", "IMPRIMIR_ETIQUETA_COURO"},
    {"DIAS_PRAZO_NEGOCIADO", "DIAS_PRAZO_NEGOCIADO"},
};

// Columns the modify statement writes and the insert does not.
bool soAlteracaoColuna(const std::string& coluna) {
    // The insert does not name these columns, so a new order gets the table's defaults for them.
    // Their values reach the table only through a later update.
    return coluna == "JUSTIFICATIVA_CANCELAMENTO" || coluna == "RESPOSTA_NEGOCIACAO_M_FUTURO" ||
           coluna == "JUSTIFICA_RECUSA_NEGOCIACAO";
}

} // namespace

// Prepares the list query and its three write statements in one go. Each text is cleared before it
// is filled, so calling this again replaces the statements and does not append to them. Nothing is
// opened, and the filter values still have to be bound with AplicaFiltro.
void ConfiguraOrdemCompra(db::Query& MainTable, db::UpdateSQL& UPD_MainTable) {
    MainTable.SQL().Clear();
    for (const auto& l : SqlOrdemCompra()) MainTable.SQL().Add(l);
    // Edits are held in the query until they are applied, and the update object then supplies the
    // statements to run. The list is a join with computed columns, so it needs these explicit
    // statements aimed at the one table being saved.
    MainTable.setCachedUpdates(true);
    MainTable.setUpdateObject(&UPD_MainTable);

    // Held by reference, so the lines go straight into the update object; a copy would leave its
    // statement empty.
    auto& m = UPD_MainTable.ModifySQL();
    m.Clear();
    m.Add("/*PRG# 3356*/");
    m.Add("update orbek_pec.ordem_compra_gado");
    const std::size_t n = std::size(kColunas);
    // The first line carries the set keyword and every line but the last ends in a comma. The
    // first becomes: set DATA_COMPRA = :"Data", and the last is DIAS_PRAZO_NEGOCIADO =
    // :DIAS_PRAZO_NEGOCIADO with nothing after it.
    for (std::size_t i = 0; i < n; ++i)
        m.Add(std::string(i == 0 ? "   set " : "       ") + kColunas[i].coluna + " = :" + kColunas[i].campo +
              (i + 1 < n ? "," : ""));
    // The OLD_ prefix asks for the value the field had before the edit, so the row is found by the
    // key it was loaded with.
    m.Add(" where id_ordem_compra_gado = :\"OLD_Número Ordem Compra\"");

    // These four columns are written on insert only. A later save through the update leaves the
    // key, the approval data and the production line as they are in the table.
    std::vector<std::string> colunas = {"ID_ORDEM_COMPRA_GADO", "DATA_APROVACAO", "USUARIO_APROVACAO", "ID_LINHA_PRODUCAO"};
    // Runs parallel to colunas: the value at a position belongs to the column at the same
    // position, so both lists must grow together. ID_ORDEM_COMPRA_GADO must already be filled in
    // when the insert runs. Update and delete look for the row by "Número Ordem Compra", so a new
    // record needs the same number in both fields.
    std::vector<std::string> valores = {":ID_ORDEM_COMPRA_GADO", ":DATA_APROVACAO", ":USUARIO_APROVACAO", ":ID_LINHA_PRODUCAO"};
    for (const auto& c : kColunas) {
        // Skipping before either push keeps the two lists the same length and aligned.
        if (soAlteracaoColuna(c.coluna)) continue;
        colunas.push_back(c.coluna);
        valores.push_back(std::string(":") + c.campo);
    }
    auto& ins = UPD_MainTable.InsertSQL();
    ins.Clear();
    ins.Add("/*PRG# 3356*/");
    ins.Add("insert into orbek_pec.ordem_compra_gado (");
    // Columns and values are written by two loops of the same shape, so the comma is left off
    // after the last entry in each and the positions match.
    for (std::size_t i = 0; i < colunas.size(); ++i) ins.Add("  " + colunas[i] + (i + 1 < colunas.size() ? "," : ""));
    ins.Add(") values (");
    for (std::size_t i = 0; i < valores.size(); ++i) ins.Add("  " + valores[i] + (i + 1 < valores.size() ? "," : ""));
    ins.Add(")");

    auto& d = UPD_MainTable.DeleteSQL();
    d.Clear();
    d.Add("/*PRG# 3356*/");
    // Deletes only the order row itself, again found by the key value as loaded. Items and other
    // dependent rows are not addressed here.
    d.Add("delete from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = :\"OLD_Número Ordem Compra\"");
}

// Sets only the text. The parameters have the same names as in the list query, so AplicaFiltro can
// bind the same filter to this one.
void ConfiguraTotalOrdemCompra(db::Query& Q_TotalOrdemCompra) {
    Q_TotalOrdemCompra.SQL().Clear();
    for (const auto& l : SqlTotalOrdemCompra()) Q_TotalOrdemCompra.SQL().Add(l);
}

// Sets the slaughter date as the one the period applies to; whatever is not assigned here keeps
// the defaults of FiltroOrdemCompra. With 1 to 7 March it selects slaughter dates from 1 March up
// to, but not including, 8 March. An order without a slaughter date does not match, because a
// comparison with null is not true.
FiltroOrdemCompra FiltroPadrao(double Empresa, double IdLinhaProducao, db::DateTime Inicio, db::DateTime Fim) {
    FiltroOrdemCompra f;
    f.Empresa = Empresa;
    f.IdLinhaProducao = IdLinhaProducao;
    f.Abate = 1;
    f.DataInicio = Inicio;
    f.DataFim = Fim;
    // Copies by position and runs to the size of f.Situacoes, which therefore must not exceed the
    // six default codes.
    for (std::size_t i = 0; i < f.Situacoes.size(); ++i) f.Situacoes[i] = SituacoesPadrao[i];
    return f;
}

// Works on any query whose text contains kFiltro, so the text must be set before this is called.
// Every parameter is bound on each call, which leaves no value behind from an earlier filter. The
// query stays closed afterwards, and the caller opens it.
void AplicaFiltro(db::Query& q, const FiltroOrdemCompra& f) {
    // Closed first so that the next Open runs the statement with the new values and does not keep
    // showing the old rows.
    q.Close();
    q.ParamByName("EMPRESA").setAsFloat(f.Empresa);
    q.ParamByName("ID_LINHA_PRODUCAO").setAsFloat(f.IdLinhaProducao);
    q.ParamByName("ASSESSOR").setAsFloat(f.Assessor);
    q.ParamByName("PROPRIETARIO").setAsFloat(f.Proprietario);
    q.ParamByName("PROPRIETARIO_NOTA").setAsFloat(f.ProprietarioNota);
    q.ParamByName("ID_ESPECIE_GADO").setAsFloat(f.IdEspecieGado);
    q.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(f.IdOrdemCompraGado);
    q.ParamByName("ORDEM_COMPRA").setAsFloat(f.OrdemCompra);
    q.ParamByName("ABATE").setAsFloat(f.Abate);
    q.ParamByName("FECHAMENTO").setAsFloat(f.Fechamento);
    q.ParamByName("EMISSAO").setAsFloat(f.Emissao);
    q.ParamByName("DATA_INICIO").setAsDateTime(f.DataInicio);
    q.ParamByName("DATA_FIM").setAsDateTime(f.DataFim);
    // The array counts from 0 and the parameters from 1, so Situacoes[0] goes to SITUACAO1. To
    // select fewer situations a code can be repeated, since duplicates in an in list make no
    // difference.
    for (std::size_t i = 0; i < f.Situacoes.size(); ++i)
        q.ParamByName("SITUACAO" + std::to_string(i + 1)).setAsString(f.Situacoes[i]);
}

double ProximaOrdemCompra() { return ProximaSequencia("orbek_pec.SQ_ORDEM_COMPRA_GADO"); }

// Returns how many orders already have this slaughter day. Because campo_resource counts from 0,
// that is also the next free position: three orders occupy 0, 1 and 2, and the result is 3. The
// count covers all companies, production lines and situations, whereas campo_resource numbers only
// the rows the list's filter lets through.
double PosicaoCalendario(const db::Value& DataAbate) {
    // Without a date there is no day to count, so the first position is returned and no query is
    // run.
    if (DataAbate.isNullOrEmpty()) return 0;
    db::Query q;
    q.SQL().Add("/*PRG# 7184*/");
    q.SQL().Add("select count(*)::double precision as quantidade from orbek_pec.ordem_compra_gado");
    // The cast to date drops any time from the bound value, and the half-open range takes in the
    // whole day. A date of 10 May 14:30 counts everything from 10 May 00:00 to just before 11 May
    // 00:00.
    q.SQL().Add(" where data_abate >= :DATA::date and data_abate < :DATA::date + 1");
    q.ParamByName("DATA").setAsDateTime(DataAbate.toDateTime());
    q.Open();
    // An aggregate without group by returns one row even when nothing matches, so a day without
    // orders gives 0 through the field itself; the Eof test only covers an empty result.
    return q.Eof() ? 0 : q.FieldByName("QUANTIDADE").asFloat();
}

} // namespace orbek
