/*
 * Composes the SQL of the payable-title list and turns the free search criterion into an operator
 * and a bound value. ConfiguraTituloPagar loads the select with its marked sections and derives
 * the insert and the update from one column list, so both stay in step with it. An item number
 * links everything about a search field: its entry in CamposCriterio, its numbered section in the
 * text and its parameter. AplicaOperadorCriterio changes the text of that section and
 * ValorCriterio gives the value to bind, so both must get the same item and operator. The tables
 * here are constant; the changing state is in the caller's query and update object.
 */
#include "payables/titulo_pagar_sql.h"

#include "frame/u_orbek_clausula_in.h"
#include "platform/db/errors.h"

#include <QString>

#include <algorithm>

namespace orbek {
namespace {

// The columns of the title written by the list: every group but the read-only one and
// CODIGO_CLIENTE (67). Dates are cut to the day; some amounts and texts get their defaults.
const std::vector<std::string>& colunasGravadasTituloPagar() {
    // Each name serves as the column and, after a colon, as its parameter, so it must match both
    // the table and a field of the select. The same list feeds the insert and the update: a column
    // added here is written by both unless it is also put in the insert-only list of
    // ConfiguraTituloPagar. Joined or calculated fields such as VALOR_LIQUIDO must stay out,
    // because the table is the target of these names.
    static const std::vector<std::string> c = {
        "SEQUENCIAL_TITULO_PAGAR", "CODIGO_EMPRESA", "CODIGO_EMPRESA_LOCAL", "CODIGO_FORNECEDOR", "CODIGO_FAVORECIDO",
        "ID_CONTA_CORRENTE_ENTIDADE", "RAZAO_SOCIAL_FAVORECIDO", "TIPO_PESSOA_FAVORECIDO", "CNPJ_CPF_FAVORECIDO",
        "CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR",
        "DIGITO_CONTA_FORNECEDOR", "TIPO_CONTA", "CODIGO_BANCO",
        "NUMERO_TITULO", "NUMERO_TITULO_BANCO", "SEQUENCIAL_ESPECIE_TITULO", "ORIGEM", "DOCUMENTO", "OBSERVACAO",
        "OBSERVACAO_PAGFOR", "CODIGO_EMPENHO", "CODIGO_OBJETO_CUSTO", "SEQUENCIAL_NOTA_ENTRADA",
        "SEQUENCIAL_TRIBUTACAO_ENTRADA", "SEQUENCIAL_ROMANEIO", "ID_CONTRATO", "ID_CONTRATO_CAMBIO",
        "ID_ADIANTAMENTO_FORNECEDOR", "ID_CTE_VIAGEM", "ID_BOLETIM_OCORRENCIA_DEV", "ID_BOLETIM_OCORRENCIA_GNRE",
        "COMPRA_GADO_APROVADA", "CODIGO_USUARIO", "USUARIO_CRIACAO",
        "DATA_EMISSAO", "DATA_VENCIMENTO_ORIGINAL", "DATA_VENCIMENTO", "DATA_DESCONTO", "DATA_FECHAMENTO_CAMBIO",
        "VALOR", "MULTA", "MORA_DIARIA", "JUROS_MULTA", "JUROS_MORA", "VALOR_JUROS", "DESCONTO", "DESCONTO_DIARIO",
        "TIPO_DESCONTO", "ABATIMENTO", "DESPESAS", "VALOR_DOCUMENTO", "VALOR_CARTEIRA", "TAXA_BOLETO",
        "VALOR_FECHAMENTO_CAMBIO", "CODIGO_INDICE",
        "MODALIDADE_PAGAMENTO", "CAMPO_LIVRE", "FINALIDADE_DOC", "TIPO_DOCUMENTO", "INSTRUCAO", "CARTEIRA",
        "FATOR_VENCIMENTO", "DIGITO_CODIGO_BARRA", "NOSSO_NUMERO"};
    return c;
}

// A search with rfind limited to position 0 matches at the start of the name and nowhere else.
// DATA_VENCIMENTO passes, while a name with DATA_ further in does not. A new column whose name
// begins this way is therefore cut to the day without further change, which would lose the hour of
// a real timestamp.
bool ehDataTituloPagar(const std::string& c) { return c.rfind("DATA_", 0) == 0; }

// Amounts for which an empty field is stored as 0 in both the insert and the update. DESCONTO,
// VALOR and TAXA_BOLETO are not among them, so an empty value in those reaches the table as null.
bool zeraVazioTituloPagar(const std::string& c) {
    static const std::vector<std::string> z = {"MULTA", "MORA_DIARIA", "ABATIMENTO", "DESPESAS", "DESCONTO_DIARIO",
                                               "JUROS_MULTA", "JUROS_MORA", "VALOR_JUROS"};
    return std::find(z.begin(), z.end(), c) != z.end();
}

// The value written for a column (insert or update).
std::string valorGravadoTituloPagar(const std::string& c, bool Insercao) {
    // The date test comes first, so DATA_FECHAMENTO_CAMBIO is handled as a day, apart from the
    // similar amount column. DATA_EMISSAO gives "date_trunc('day', :DATA_EMISSAO::timestamp)"; the
    // cast fixes the type even when the parameter is null, and a null date stays null.
    if (ehDataTituloPagar(c)) return "date_trunc('day', :" + c + "::timestamp)";
    // Two columns depend on the statement: VALOR_DOCUMENTO falls back to 0 in the insert and
    // VALOR_FECHAMENTO_CAMBIO in the update. In the opposite statement they go through as plain
    // parameters, so null is kept there.
    if (zeraVazioTituloPagar(c) || (Insercao && c == "VALOR_DOCUMENTO") || (!Insercao && c == "VALOR_FECHAMENTO_CAMBIO"))
        return "nvl(:" + c + "::double precision, 0)";
    // An empty bank number is stored as a single dot, so a search for titles without one has to
    // look for '.' and not for null.
    if (c == "NUMERO_TITULO_BANCO") return "nvl(:" + c + "::varchar, '.')";
    return ":" + c;
}

// The joined subqueries are grouped by title or note, and the supplier lookup of the payee's
// account stops at one row, so that a title is not repeated by its payments, approvals or notes.
// The lateral cm gives the rate: 1 for the national currency, else the contracted rate for origin
// 'T', else the day's quotation; a title of 100 at 5 has valor_titulo 500. The company filter
// stands outside the sections and holds whichever of them are off. A section lies between its (I)
// and (F) marks, which must keep the names listed in SecoesTituloPagar.
const char* const kSqlTituloPagar[] = {
    "/*PRG #4043*/",
    "select t.sequencial_titulo_pagar, t.codigo_empresa, t.codigo_empresa_local, t.codigo_fornecedor, t.codigo_cliente,",
    "       t.codigo_favorecido, t.id_conta_corrente_entidade, t.razao_social_favorecido, t.tipo_pessoa_favorecido,",
    "       t.cnpj_cpf_favorecido, t.codigo_banco_fornecedor, t.codigo_agencia_fornecedor, t.digito_agencia_fornecedor,",
    "       t.conta_corrente_fornecedor, t.digito_conta_fornecedor, t.tipo_conta, t.codigo_banco,",
    "       t.numero_titulo, t.numero_titulo_banco, t.sequencial_especie_titulo, t.origem, t.documento,",
    "       t.observacao, t.observacao_pagfor, t.codigo_empenho, t.codigo_objeto_custo,",
    "       t.sequencial_nota_entrada, t.sequencial_tributacao_entrada, t.sequencial_romaneio, t.id_contrato,",
    "       t.id_contrato_cambio, t.id_adiantamento_fornecedor, t.id_cte_viagem, t.id_boletim_ocorrencia_dev,",
    "       t.id_boletim_ocorrencia_gnre, t.compra_gado_aprovada, t.codigo_usuario, t.usuario_criacao,",
    "       t.data_emissao, t.data_vencimento_original, t.data_vencimento, t.data_desconto, t.data_fechamento_cambio,",
    "       t.valor, t.multa, t.mora_diaria, t.juros_multa, t.juros_mora, t.valor_juros, t.desconto, t.desconto_diario,",
    "       t.tipo_desconto, t.abatimento, t.despesas, t.valor_documento, t.valor_carteira, t.taxa_boleto,",
    "       t.valor_fechamento_cambio, t.codigo_indice,",
    "       t.modalidade_pagamento, t.campo_livre, t.finalidade_doc, t.tipo_documento, t.instrucao, t.carteira,",
    "       t.fator_vencimento, t.digito_codigo_barra, t.nosso_numero,",
    "       t.data_baixa, t.valor_pago, t.situacao_aprovacao, t.usuario_baixa, t.codigo_tipo_baixa, t.justificativa,",
    "       t.pedido_cheque, t.status_pagfor, t.data_baixa_pagfor, t.ano_nosso_numero, t.usuario_aprovacao_pagto,",
    "       t.data_aprovacao_pagto, t.usuario_redirecionamento, t.data_redirecionamento, t.data_integracao,",
    "       t.data_envio, t.data_criacao, t.excluir_fluxo_caixa, t.id_integracao_contabil, t.titulo_icms_frete,",
    "       t.pagamento_antecipado_liberado, t.finalidade_cheque, t.finalidade_titulo, t.codigo_representante,",
    "       t.numero_recno_dataflex,",
    "       es.codigo_especie, es.descricao as descricao_especie_titulo,",
    "       i.mascara, i.cifra, i.descricao as descricao_indice,",
    "       f.razao_social as favorecido, f.nome_fantasia as nome_fantasia_fornecedor,",
    "       f.codigo_banco as codigo_banco_f, f.codigo_agencia as codigo_agencia_f, f.digito_agencia as digito_agencia_f,",
    "       f.conta_corrente as conta_corrente_f, f.digito_conta_corrente as digito_conta_corrente_f,",
    "       fv.razao_social as razao_favorecido, e.razao_social as razao_social_empresa,",
    "       el.razao_social as razao_social_local, b.nome_banco,",
    "       case when t.codigo_cliente is null then f.cgc else c.cgc end as cgc_fornecedor,",
    "       case when t.codigo_cliente is null then f.razao_social else c.nome_cliente end as razao_social_fornecedor,",
    "       case when t.codigo_cliente is null then f.tipo_pessoa else c.tipo_pessoa end as tipo_pessoa_fornecedor,",
    "       case when t.codigo_cliente is null then t.codigo_fornecedor else t.codigo_cliente end as codigo_cliente_fornecedor,",
    "       case when cm.nacional then t.valor else t.valor * cm.taxa end as valor_titulo,",
    "       cm.taxa as valor_cambio, cm.cotacao as cotacao_hoje,",
    "       to_char(:HOJE::timestamp, 'DD/MM/YYYY') || ' - ' || to_char(cm.cotacao, 'FM9990D000') as cotacao_dia,",
    "       cm.contratos as contrato_cambio,",
    "       sd.atualizado as valor_liquido, sd.aberto as valor_aberto,",
    "       round(sd.liquidado::numeric, 2)::double precision as valor_liquido_dolar,",
    "       case when cm.nacional then sd.atualizado else (t.valor - sd.liquidado) * cm.cotacao end as valor_atualizado,",
    "       case when cm.nacional then sd.atualizado / nullif(cm.cotacao, 0) else t.valor - sd.liquidado end as valor_atualizado_dolar,",
    "       t.valor as valor_total,",
    "       case t.situacao_aprovacao when 'N' then 'Pendente' when 'V' then 'Vistado' when 'A' then 'Aprovado'",
    "                                 when 'R' then 'Não Aprovado' end as situacao,",
    "       ap.usuario_visto, ap.data_visto, ap.usuario_aprovacao, ap.data_aprovacao,",
    "       coalesce(ap.existe_visto, 0) as existe_visto, coalesce(ap.existe_aprovacao, 0) as existe_aprovacao,",
    "       case when t.data_baixa is null and exists (select 1 from orbek_fin.item_pagamento_eletronico ipe",
    "                                                 where ipe.sequencial_titulo_pagar = t.sequencial_titulo_pagar",
    "                                                   and ipe.retorno is null) then 1 else 0 end as retorno,",
    "       to_char(t.data_redirecionamento, 'DD/MM/YYYY HH24:MI:SS') as data_hora_redirecionamento,",
    "       case when t.tipo_desconto = 'V' then '$' else '%' end as desc_tipo_desconto,",
    "       md.descricao_modalidade_pagamento,",
    "       pg.codigo_banco_pagamento, pg.codigo_agencia_pagamento, pg.numero_conta_pagamento, pg.documento_pagamento,",
    "       ov.numero_ordem_venda, ov.numero_referencia_frigorifico, ov.numero_referencia_cliente,",
    "       coalesce(cce.cnpj_cpf, ff.cgc) as cgc_favorecido,",
    "       coalesce(cce.codigo_banco, ff.codigo_banco)::bigint || '-' || coalesce(bf.nome_banco, bt.nome_banco) as banco_fav,",
    "       coalesce(cce.codigo_agencia, ff.codigo_agencia) || '-' || coalesce(cce.digito_agencia, ff.digito_agencia) as codigo_agencia_fav,",
    "       coalesce(cce.conta_corrente, ff.conta_corrente) || '-' || coalesce(cce.digito_conta, ff.digito_conta_corrente) as conta_corrente_fav,",
    "       coalesce(cce.tipo_pessoa, ff.tipo_pessoa) as tipo_pessoa_favorecido_cce,",
    "       coalesce(cce.codigo_banco, ff.codigo_banco) as codigo_banco_favorecido_cce,",
    "       coalesce(cce.conta_corrente, ff.conta_corrente) as conta_favorecido_cce,",
    "       coalesce(cce.digito_conta, ff.digito_conta_corrente) as digito_conta_favorecido_cce,",
    "       coalesce(cce.codigo_agencia, ff.codigo_agencia) as agencia_favorecido_cce,",
    "       coalesce(cce.digito_agencia, ff.digito_agencia) as digito_agencia_cce,",
    "       :ABERTO::varchar as p_aberto, :VENCIDO::varchar as p_vencido, :LIQUIDADO::varchar as p_liquidado,",
    "       :CHAVE::double precision as p_chave, :HOJE::timestamp as p_hoje, :USUARIO::varchar as usuario,",
    "       :EMPRESA::double precision as p_empresa, :NUMERO_TITULO::varchar as p_numero_titulo,",
    "       :CODIGO_ESPECIE::varchar as p_codigo_especie, :NUMERO_TITULO_BANCO::varchar as p_numero_titulo_banco,",
    "       :FAVORECIDO::varchar as p_favorecido, :NOME_FANTASIA::varchar as p_nome_fantasia,",
    "       :DATA_EMISSAO::timestamp as p_data_emissao, :DATA_VENCIMENTO::timestamp as p_data_vencimento,",
    "       :DATA_BAIXA::timestamp as p_data_baixa, :VALOR::double precision as p_valor,",
    "       :RETORNO_PAGFOR::double precision as p_retorno_pagfor, :CODIGO_FORNECEDOR::varchar as p_codigo_fornecedor,",
    "       :NUMERO_ORDEM_VENDA::varchar as p_numero_ordem_venda,",
    "       :NUMERO_REFERENCIA_FRIGORIFICO::varchar as p_numero_ref_frigorifico,",
    "       :NUMERO_REFERENCIA_CLIENTE::varchar as p_numero_referencia_cliente",
    "  from orbek_fin.titulo_pagar t",
    "  join orbek_fin.indice i on i.codigo_indice = t.codigo_indice",
    "  join orbek_fin.especie_titulo es on es.sequencial_especie_titulo = t.sequencial_especie_titulo",
    "  join orbek_fis.empresa e on e.codigo_empresa = t.codigo_empresa",
    "  join orbek_fis.empresa el on el.codigo_empresa = t.codigo_empresa_local",
    "  left join orbek_mat.fornecedor f on f.codigo_fornecedor = t.codigo_fornecedor",
    "  left join orbek_mat.fornecedor fv on fv.codigo_fornecedor = t.codigo_favorecido",
    "  left join orbek_fin.cliente c on c.codigo_cliente = t.codigo_cliente",
    "  left join orbek_fin.banco b on b.codigo_banco = t.codigo_banco",
    "  left join orbek_fin.banco bt on bt.codigo_banco = fv.codigo_banco",
    "  left join orbek_fin.conta_corrente_entidade cce on cce.id_conta_corrente_entidade = t.id_conta_corrente_entidade",
    "  left join lateral (select x.* from orbek_mat.fornecedor x where x.id_entidade = cce.id_entidade_favorecido",
    "                      order by x.codigo_fornecedor limit 1) ff on true",
    "  left join orbek_fin.banco bf on bf.codigo_banco = coalesce(cce.codigo_banco, ff.codigo_banco)",
    "  cross join lateral orbek_fin.cotacao_indice_dia(t.codigo_indice, :HOJE::timestamp) ci",
    "  left join (select k.sequencial_titulo_pagar, count(*) as contratos, max(k.valor_cambio) as contratado",
    "               from orbek_fin.contrato_cambio k group by k.sequencial_titulo_pagar) kc",
    "         on kc.sequencial_titulo_pagar = t.sequencial_titulo_pagar",
    "  cross join lateral (",
    "    select q.nacional, q.cotacao, q.contratos,",
    "           case when q.nacional then 1 else coalesce(q.contratado, q.cotacao) end as taxa",
    "      from (select t.codigo_indice is not distinct from (select cf.moeda_nacional from orbek.config_orbek cf limit 1) as nacional,",
    "                   ci.valor as cotacao, coalesce(kc.contratos, 0) as contratos,",
    "                   case when t.origem = 'T' then kc.contratado end as contratado) q) cm",
    "  join pkg_titulo_pagar.saldos_titulos(:HOJE::timestamp) sd on sd.sequencial_titulo_pagar = t.sequencial_titulo_pagar",
    "  left join (",
    "    select a.sequencial_titulo_pagar,",
    "           max(a.usuario) filter (where a.tipo = 'V' and a.ultimo) as usuario_visto,",
    "           to_char(max(a.data) filter (where a.tipo = 'V'), 'DD/MM/YYYY HH24:MI:SS') as data_visto,",
    "           max(a.usuario) filter (where a.tipo = 'A' and a.ultimo) as usuario_aprovacao,",
    "           to_char(max(a.data) filter (where a.tipo = 'A'), 'DD/MM/YYYY HH24:MI:SS') as data_aprovacao,",
    "           count(*) filter (where a.tipo = 'V') as existe_visto, count(*) filter (where a.tipo = 'A') as existe_aprovacao",
    "      from (select h.*, row_number() over (partition by h.sequencial_titulo_pagar, h.tipo",
    "                                           order by h.data desc nulls last) = 1 as ultimo",
    "              from orbek_fin.titulo_pagar_aprovacao h) a",
    "     group by a.sequencial_titulo_pagar) ap on ap.sequencial_titulo_pagar = t.sequencial_titulo_pagar",
    "  left join (",
    "    select m.sequencial_titulo_pagar,",
    "           case when count(distinct m.descricao_modalidade) > 1 then 'DIVERSAS'",
    "                else max(m.descricao_modalidade) end as descricao_modalidade_pagamento",
    "      from orbek_fin.titulo_pagar_modalidade m group by m.sequencial_titulo_pagar) md",
    "         on md.sequencial_titulo_pagar = t.sequencial_titulo_pagar",
    "  left join (",
    "    select p.sequencial_titulo_pagar,",
    "           case when count(distinct coalesce(cp.codigo_banco, 0)) > 1 then 'DIVERSOS'",
    "                else max(coalesce(cp.codigo_banco, 0))::bigint::varchar end as codigo_banco_pagamento,",
    "           case when count(distinct coalesce(cp.codigo_agencia, '0')) > 1 then 'DIVERSAS'",
    "                else max(coalesce(cp.codigo_agencia, '0')) end as codigo_agencia_pagamento,",
    "           case when count(distinct coalesce(cp.numero_conta, '0')) > 1 then 'DIVERSAS'",
    "                else max(coalesce(cp.numero_conta, '0')) end as numero_conta_pagamento,",
    "           case when count(distinct coalesce('(' || mb.especie || ') ' || mb.documento, '0')) > 1 then 'DIVERSOS'",
    "                else max(coalesce('(' || mb.especie || ') ' || mb.documento, '0')) end as documento_pagamento",
    "      from orbek_fin.pagamento_titulo p",
    "      left join orbek_fin.movimento_bancario mb on mb.id_movimento_bancario = p.id_movimento_bancario",
    "      left join orbek_fin.conta_corrente cp on cp.sequencial_conta_corrente = mb.sequencial_conta_corrente",
    "     group by p.sequencial_titulo_pagar) pg on pg.sequencial_titulo_pagar = t.sequencial_titulo_pagar",
    "  left join (select vn.sequencial_titulo_pagar, min(vn.sequencial_nota_entrada) as sequencial_nota_entrada",
    "               from orbek_mat.vencimentos_nota vn group by vn.sequencial_titulo_pagar) vn",
    "         on vn.sequencial_titulo_pagar = t.sequencial_titulo_pagar",
    "  left join (",
    "    select ni.sequencial_nota_entrada,",
    "           substr(string_agg(distinct o.numero_ordem_venda, ','), 1, 100) as numero_ordem_venda,",
    "           substr(string_agg(distinct o.numero_referencia_frigorifico, ','), 1, 100) as numero_referencia_frigorifico,",
    "           substr(string_agg(distinct o.numero_referencia_cliente, ','), 1, 100) as numero_referencia_cliente",
    "      from orbek_mat.nota_entrada_invoice ni",
    "      join orbek_ven.invoice iv on iv.id_invoice = ni.id_invoice",
    "      join orbek_ven.ordem_venda o on o.id_ordem_venda = iv.id_ordem_venda",
    "     group by ni.sequencial_nota_entrada) ov",
    "         on ov.sequencial_nota_entrada = coalesce(vn.sequencial_nota_entrada, t.sequencial_nota_entrada)",
    " where t.codigo_empresa = any (array(select ep.codigo_empresa from orbek.empresas_permitidas ep))",
    "   and t.codigo_empresa_local = any (array(select ep.codigo_empresa from orbek.empresas_permitidas ep))",
    "/*CRITERIO-A(I)*/ and t.data_baixa is null /*CRITERIO-A(F)*/",
    "/*CRITERIO-B(I)*/ and t.data_vencimento >= :HOJE::timestamp /*CRITERIO-B(F)*/",
    "/*CRITERIO-C(I)*/ and t.data_vencimento < :HOJE::timestamp /*CRITERIO-C(F)*/",
    "/*CRITERIO-D(I)*/ and t.data_baixa > to_date('01/01/1500', 'DD/MM/YYYY') /*CRITERIO-D(F)*/",
    "/*CRITERIO-F(I)*/ and (t.data_vencimento >= :HOJE::timestamp or t.data_baixa is not null) /*CRITERIO-F(F)*/",
    "/*CRITERIO-U(I)*/ and t.usuario_criacao = :USUARIO::varchar /*CRITERIO-U(F)*/",
    "/*CRITERIO-U2(I)*/ and exists (select 1 from orbek_fin.especie_titulo_usuario eu",
    "                                where eu.id_especie_titulo = t.sequencial_especie_titulo",
    "                                  and eu.usuario = :USUARIO::varchar) /*CRITERIO-U2(F)*/",
    "/*CRITERIO-E(I)*/ and t.codigo_empresa = :EMPRESA::double precision /*CRITERIO-E(F)*/",
    "/*CRITERIO-R(I)*/ and t.data_baixa is null and exists (select 1 from orbek_fin.item_pagamento_eletronico ipr",
    "                   where ipr.sequencial_titulo_pagar = t.sequencial_titulo_pagar and ipr.retorno is null) /*CRITERIO-R(F)*/",
    "/*CRITERIO-00(I)*/ and t.numero_titulo = :NUMERO_TITULO::varchar /*CRITERIO-00(F)*/",
    "/*CRITERIO-01(I)*/ and t.sequencial_titulo_pagar = :CHAVE::double precision /*CRITERIO-01(F)*/",
    "/*CRITERIO-02(I)*/ and es.codigo_especie = :CODIGO_ESPECIE::varchar /*CRITERIO-02(F)*/",
    "/*CRITERIO-03(I)*/ and t.numero_titulo_banco = :NUMERO_TITULO_BANCO::varchar /*CRITERIO-03(F)*/",
    "/*CRITERIO-04(I)*/ and f.razao_social = :FAVORECIDO::varchar /*CRITERIO-04(F)*/",
    "/*CRITERIO-05(I)*/ and f.nome_fantasia = :NOME_FANTASIA::varchar /*CRITERIO-05(F)*/",
    "/*CRITERIO-06(I)*/ and t.data_emissao = :DATA_EMISSAO::timestamp /*CRITERIO-06(F)*/",
    "/*CRITERIO-07(I)*/ and t.data_vencimento = :DATA_VENCIMENTO::timestamp /*CRITERIO-07(F)*/",
    "/*CRITERIO-08(I)*/ and t.data_baixa = :DATA_BAIXA::timestamp /*CRITERIO-08(F)*/",
    "/*CRITERIO-09(I)*/ and t.valor = :VALOR::double precision /*CRITERIO-09(F)*/",
    "/*CRITERIO-10(I)*/ and cast(t.codigo_fornecedor as bigint)::varchar = :CODIGO_FORNECEDOR::varchar /*CRITERIO-10(F)*/",
    "/*CRITERIO-11(I)*/ and ov.numero_ordem_venda = :NUMERO_ORDEM_VENDA::varchar /*CRITERIO-11(F)*/",
    "/*CRITERIO-12(I)*/ and ov.numero_referencia_frigorifico = :NUMERO_REFERENCIA_FRIGORIFICO::varchar /*CRITERIO-12(F)*/",
    "/*CRITERIO-13(I)*/ and ov.numero_referencia_cliente = :NUMERO_REFERENCIA_CLIENTE::varchar /*CRITERIO-13(F)*/",
};

} // namespace

// The names must match the marks in the statement. A section added to the text but not here would
// be missed by a caller that walks this list to switch sections off, and its condition would go on
// filtering the list.
const std::vector<std::string>& SecoesTituloPagar() {
    // The initialiser runs once, on the first call; later calls return the same vector, so the
    // reference stays valid for callers.
    static const std::vector<std::string> s = [] {
        std::vector<std::string> v;
        // The numbers 0 to 13 are the positions in CamposCriterio. A new search field needs its
        // entry there, a section with the next number in the statement and a higher limit here.
        for (int n = 0; n <= 13; ++n) v.push_back(SecaoCriterio(n));
        // Several of these conditions exclude each other: A wants no payment date and D wants one,
        // while B takes due dates from HOJE on and C those before it. With every section on no
        // title can qualify, so the unwanted ones have to be switched off before the query is
        // opened.
        for (const char* x : {"A", "B", "C", "D", "E", "U", "U2", "R", "F"}) v.push_back(std::string("CRITERIO-") + x);
        return v;
    }();
    return s;
}

// Can be run again on the same objects, since each text is cleared before it is filled. The query
// is left closed: sections, operator and parameter values are still to be set by the caller before
// opening it.
void ConfiguraTituloPagar(db::Query& Query, db::UpdateSQL& UpdateSQL) {
    Query.setName("Q_TituloPagar");
    Query.SQL().BeginUpdate();
    Query.SQL().Clear();
    for (const char* l : kSqlTituloPagar) Query.SQL().Add(l);
    Query.SQL().EndUpdate();
    // The parameters come from the finished text, so this loop has to follow EndUpdate. A
    // parameter left null inside an active section makes its comparison unknown and the section
    // lets no row through. HOJE also feeds the balance and quotation functions outside the
    // sections, so it needs a value whichever filter is chosen.
    for (int i = 0; i < Query.ParamCount(); ++i) Query.Params(i).clear();
    Query.setCachedUpdates(true);

    const auto& colunas = colunasGravadasTituloPagar();
    // One pass over the columns builds three texts: the column names, the insert values and the
    // update assignments. Each puts its separator before an entry unless it is still empty, so no
    // comma is left over at either end.
    std::string nomes, valores, atribuicoes;
    for (const std::string& c : colunas) {
        nomes += (nomes.empty() ? "" : ", ") + c;
        // Names and values grow in the same step, which keeps the nth value under the nth column.
        // Skipping a column for one and not for the other would shift all the later values.
        valores += (valores.empty() ? "" : ", ") + valorGravadoTituloPagar(c, true);
        // These five are written when the title is created and left alone by the update, so a
        // change made to them in an edited row does not reach the table through this statement.
        // The link to the entry note, for example, is removed by the separate update in
        // DesvinculaNotasTitulo.
        static const std::vector<std::string> fixas = {"SEQUENCIAL_TITULO_PAGAR", "CODIGO_USUARIO", "SEQUENCIAL_NOTA_ENTRADA",
                                                       "ID_ADIANTAMENTO_FORNECEDOR", "SEQUENCIAL_ROMANEIO"};
        // The skip comes after the two insert texts have grown, so it affects the update alone.
        if (std::find(fixas.begin(), fixas.end(), c) != fixas.end()) continue;
        // The flag false picks the update form of the value: MULTA becomes "MULTA =
        // nvl(:MULTA::double precision, 0)", while VALOR_DOCUMENTO becomes a plain
        // "VALOR_DOCUMENTO = :VALOR_DOCUMENTO".
        atribuicoes += (atribuicoes.empty() ? "" : ",\n       ") + c + " = " + valorGravadoTituloPagar(c, false);
    }
    UpdateSQL.InsertSQL().Clear();
    UpdateSQL.InsertSQL().Add("/*PRG #4043*/");
    UpdateSQL.InsertSQL().Add("insert into orbek_fin.titulo_pagar (" + nomes + ")");
    UpdateSQL.InsertSQL().Add("values (" + valores + ")");
    UpdateSQL.ModifySQL().Clear();
    UpdateSQL.ModifySQL().Add("/*PRG #4043*/");
    UpdateSQL.ModifySQL().Add("update orbek_fin.titulo_pagar set " + atribuicoes);
    // The OLD_ prefix asks for the key as it was read, so the row is found by its stored key and
    // not by a value edited since. The delete below uses the same parameter.
    UpdateSQL.ModifySQL().Add(" where sequencial_titulo_pagar = :OLD_SEQUENCIAL_TITULO_PAGAR");
    UpdateSQL.DeleteSQL().Clear();
    UpdateSQL.DeleteSQL().Add("/*PRG #4043*/");
    UpdateSQL.DeleteSQL().Add("delete from orbek_fin.titulo_pagar where sequencial_titulo_pagar = :OLD_SEQUENCIAL_TITULO_PAGAR");
    // The address of the caller's object is handed over, so UpdateSQL has to live as long as the
    // query may write through it. Its three texts are complete by this point.
    Query.setUpdateObject(&UpdateSQL);
}

// The position in this table is the item number, and it has to agree with the numbered section:
// entry 9, Valor, belongs to CRITERIO-09, which compares t.valor with :VALOR. Reordering the
// entries without renumbering the sections would bind a value to one parameter while another
// column is being filtered.
const std::vector<CampoCriterio>& CamposCriterio() {
    using T = TipoCriterio;
    // Each entry gives the name shown to the user and quoted in refusals, the parameter, and the
    // type that decides the operators and the reading of the value. The supplier code is Texto
    // because its section compares the code as text, which lets a part of it be searched.
    // Favorecido filters f.razao_social, the supplier's name, and not the name joined through
    // codigo_favorecido.
    static const std::vector<CampoCriterio> c = {
        {"Numero_Titulo", "NUMERO_TITULO", T::Texto},
        {"Sequencial_Titulo_Pagar", "CHAVE", T::Numero},
        {"Codigo_Especie", "CODIGO_ESPECIE", T::Texto},
        {"Numero_Titulo_Banco", "NUMERO_TITULO_BANCO", T::Texto},
        {"Favorecido", "FAVORECIDO", T::Texto},
        {"Nome_Fantasia_Fornecedor", "NOME_FANTASIA", T::Texto},
        {"Data_Emissao", "DATA_EMISSAO", T::Data},
        {"Data_Vencimento", "DATA_VENCIMENTO", T::Data},
        {"Data_Baixa", "DATA_BAIXA", T::Data},
        {"Valor", "VALOR", T::Numero},
        {"Código Fornecedor", "CODIGO_FORNECEDOR", T::Texto},
        {"No. Ordem Venda", "NUMERO_ORDEM_VENDA", T::Texto},
        {"No. Referência Frigorifico", "NUMERO_REFERENCIA_FRIGORIFICO", T::Texto},
        {"No. Referência Cliente", "NUMERO_REFERENCIA_CLIENTE", T::Texto},
    };
    return c;
}

std::vector<std::string> OperadoresCampo(int Item) {
    const auto& campos = CamposCriterio();
    // The flag is true for text. The range tests come first and short-circuit, so the table is not
    // indexed with a bad item; such an item simply gets the text operators here, whereas
    // ValorCriterio refuses it.
    return OperadoresCriterio(Item < 0 || Item >= static_cast<int>(campos.size()) ||
                              campos[static_cast<size_t>(Item)].Tipo == TipoCriterio::Texto);
}

// The operator becomes part of the SQL text, which is why the list allowed for this item goes
// along with it; the typed value travels as a parameter instead. For item 9 and ">=" the condition
// becomes "t.valor >= :VALOR". "Contendo" is not in the list of that item, because it is a number.
void AplicaOperadorCriterio(db::Query& Query, int Item, const std::string& Operador) {
    AplicaOperadorSecao(Query, SecaoCriterio(Item), Operador, OperadoresCampo(Item));
}

// Runs in a fixed order: check the item, apply the case, then convert by the field's type. The
// result is meant for the parameter named in the item's entry; a text that cannot be converted
// raises a Refusal, so no value is returned for it.
db::Value ValorCriterio(int Item, const std::string& Texto, CaixaCriterio Caixa, const std::string& Operador) {
    const auto& campos = CamposCriterio();
    // Has to precede the indexing below. An empty selection, such as -1, ends here with a message
    // instead of reading outside the table.
    if (Item < 0 || Item >= static_cast<int>(campos.size())) throw Refusal("Campo de pesquisa inválido.");
    const CampoCriterio& campo = campos[static_cast<size_t>(Item)];
    QString t = QString::fromStdString(Texto);
    // The case is changed on a QString and not byte by byte, so accented letters follow too: "são"
    // becomes "SÃO". The upper-case choice also drops the outer blanks; with the other choices a
    // text search keeps them, and they count in the comparison.
    if (Caixa == CaixaCriterio::Maiusculas) t = t.trimmed().toUpper();
    else if (Caixa == CaixaCriterio::Minusculas) t = t.toLower();
    const std::string valor = t.toStdString();
    // Numbers and dates are read from this trimmed copy under every case choice, so blanks around
    // "12,50" do not matter. The text branch uses the untrimmed value above.
    const std::string lido = t.trimmed().toStdString();
    switch (campo.Tipo) {
    case TipoCriterio::Numero: {
        // An empty optional means the text is not a number. It is refused rather than read as 0,
        // which would quietly search for titles with value 0. The operator plays no part here,
        // since wildcards concern text.
        const std::optional<double> d = LeNumeroCriterio(lido);
        if (!d) throw Refusal("'" + lido + "' não é um número válido para o campo " + campo.Item + ".");
        return db::Value(*d);
    }
    case TipoCriterio::Data: {
        const std::optional<db::DateTime> d = LeDataCriterio(lido);
        if (!d) throw Refusal("'" + lido + "' não é uma data válida para o campo " + campo.Item + " (dd/mm/aaaa).");
        return db::Value(*d);
    }
    // Text needs no conversion and falls to the return below, where the wildcards are added.
    case TipoCriterio::Texto: break;
    }
    // The wildcards depend on the operator, so it has to be the one given to
    // AplicaOperadorCriterio: a pattern with "%" compared by "=" would match the percent sign
    // literally.
    return db::Value(CuringaCriterio(Operador, valor));
}

} // namespace orbek
