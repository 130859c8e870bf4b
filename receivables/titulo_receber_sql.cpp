/*
 * Builds and adjusts the SQL of the receivable-title list, from its select with optional criteria
 * sections to the insert, update and delete that save edited rows. One setup function loads text,
 * parameters and write statements; the criterion functions then depend on that text, because an
 * item's number picks both its entry in the field table and its section in the select. Operator
 * and bound value are produced separately, so a caller must use the same item and operator for
 * both. Sorting swaps a marker at the end of the text and can be repeated on a statement already
 * sorted.
 */
#include "receivables/titulo_receber_sql.h"

#include "frame/u_orbek_clausula_in.h"
#include "platform/db/errors.h"

#include <QString>

#include <algorithm>

namespace orbek {
namespace {

// The columns Upd_Titulo_Receber writes (the insert: 56), in the record's order.
const std::vector<std::string>& colunasGravadasTituloReceber() {
    // Both write statements are generated from this one list, so a field that is selected but not
    // named here is neither inserted nor updated through Upd. The names double as parameter names,
    // except for the key, and must match the query's fields. The static vector is built once and
    // handed out by reference.
    static const std::vector<std::string> c = {
        "SEQUENCIAL_TITULO_RECEBER", "CODIGO_EMPRESA", "CODIGO_EMPRESA_LOCAL", "CODIGO_CLIENTE", "CODIGO_CLIENTE_EMITENTE",
        "CODIGO_CEDENTE", "CODIGO_REPRESENTANTE", "CODIGO_REPRESENTANTE_BAIXA", "SEQUENCIAL_TRANSPORTADORA",
        "NUMERO_TITULO", "SEQUENCIAL_ESPECIE_TITULO", "ORIGEM", "MANUAL", "OBSERVACAO", "JUSTIFICATIVA", "CODIGO_EMPENHO",
        "CODIGO_OBJETO_CUSTO", "SEQUENCIAL_NOTA_SAIDA", "SEQUENCIAL_COBRANCA", "NUMERO_COBRANCA", "SEQUENCIAL_BORDERO",
        "SEQUENCIAL_ROMANEIO", "ID_CONTRATO", "SEQUENCIAL_AD", "NUMERO_RECNO_DATAFLEX", "SEQUENCIAL_TITULO_ANTERIOR",
        "TERMO_RESPONSABILIDADE",
        "ID_ESPECIE_COBRANCA", "CODIGO_BANCO", "SEQUENCIAL_CONTA_CORRENTE", "BANCO_CORRESPONDENTE", "SEQ_CONTA_CORRESPONDENTE",
        "DATA_EMISSAO", "DATA_VENCIMENTO_ORIGINAL", "DATA_VENCIMENTO", "DATA_DESCONTO", "DATA_BAIXA", "DATA_COMISSAO",
        "DATA_REABERTURA", "DATA_LUCRO_PERDA", "DATA_FECHAMENTO_CAMBIO",
        "VALOR", "MULTA", "MORA_DIARIA", "DESCONTO", "ABATIMENTO", "DESPESAS", "COMISSAO", "VALOR_RECEBIDO",
        "VALOR_LUCRO_PERDA", "CODIGO_INDICE_LUCRO_PERDA", "VALOR_FECHAMENTO_CAMBIO", "CODIGO_INDICE", "CODIGO_TIPO_BAIXA",
        "USUARIO_BAIXA", "USUARIO_REABERTURA"};
    return c;
}

// Exact, case-sensitive match: the lists it searches and the names passed to it are all in upper
// case and have to stay so.
bool contemReceber(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

// The value written for a column: some dates cut to the day, some empty amounts written as 0,
// MANUAL from the origin, the key from CHAVE.
std::string valorGravadoTituloReceber(const std::string& c, bool Insercao) {
    // These dates lose their time of day on saving, so 15/03 14:30 is stored as 15/03 00:00 and an
    // empty date stays null. The remaining date columns, DATA_BAIXA among them, keep the time they
    // carry.
    static const std::vector<std::string> diaCortado = {"DATA_EMISSAO", "DATA_VENCIMENTO_ORIGINAL", "DATA_VENCIMENTO",
                                                        "DATA_DESCONTO", "DATA_LUCRO_PERDA"};
    // Columns in this list never reach the table as null through these statements: an empty MULTA,
    // for example, is written as 0, which lets later sums and comparisons work without a null
    // case.
    static const std::vector<std::string> zeroVazio = {"VALOR", "MULTA", "MORA_DIARIA", "DESCONTO", "VALOR_RECEBIDO",
                                                       "COMISSAO", "TERMO_RESPONSABILIDADE", "DESPESAS", "NUMERO_COBRANCA",
                                                       "VALOR_LUCRO_PERDA", "VALOR_FECHAMENTO_CAMBIO"};
    // The select exposes the key a second time under the alias chave, and a new row's key is taken
    // from that field.
    if (c == "SEQUENCIAL_TITULO_RECEBER") return ":CHAVE";
    // The row's own MANUAL value is ignored. Origin 'D' gives 1; any other origin, a null one
    // included, falls to the else branch and gives 0.
    if (c == "MANUAL") return "case when :ORIGEM::varchar = 'D' then 1 else 0 end";
    if (contemReceber(diaCortado, c)) return "date_trunc('day', :" + c + "::timestamp)";
    // Insercao changes the result for ABATIMENTO alone: the insert turns an empty one into 0. The
    // cast gives the parameter a definite type even when its value is null.
    if (contemReceber(zeroVazio, c) || (Insercao && c == "ABATIMENTO")) return "nvl(:" + c + "::double precision, 0)";
    // Everything else is bound as it stands, so an empty bank code or observation is stored as
    // null.
    return ":" + c;
}

// The inner select is wrapped so the criteria can filter on its aliases, such as gerado or
// nota_saida, which a WHERE at the same level could not see. Links, containers, boletos and
// inconsistencies are grouped before being joined, so a title with several of them still gives one
// row. The balances use an inner join, so a title without a balance row is not listed. PostgreSQL
// has no "==" operator: a numbered section left on must have it replaced before the query opens.
// Section markers must keep their exact spelling, since sections are found by name.
const char* const kSqlTituloReceber[] = {
    "/*PRG #4049*/",
    "SELECT * FROM (",
    "select t.*, 0 as \"check\", t.sequencial_titulo_receber as chave,",
    "       em.nome_cliente as emitente, es.codigo_especie, es.descricao as descricao_especie_titulo,",
    "       substr(coalesce(c.nome_cliente, ep.descricao), 1, 40)::varchar as descricao_titulo,",
    "       substr(coalesce(c.nome_cliente, ep.descricao), 1, 40)::varchar as favorecido,",
    "       c.nome_fantasia as nome_fantasia_cliente, c.nome_cliente as razao_social_cliente, c.id_entidade,",
    "       c.cgc as cliente_cnpj, ce.nome_fantasia as nome_fantasia_cedente, ce.nome_cliente as razao_social_cedente,",
    "       ci.nome as cidade_cliente, r.razao_social as razao_social_representante, ep.descricao as descricao_empenho,",
    "       el.razao_social as razao_social_empresa_origem, e.razao_social as razao_social_empresa,",
    "       e.cgc as empresa_cnpj, e.razao_social as empresa_razao_social, e.endereco as empresa_endereco,",
    "       e.cep as empresa_cep, e.uf as empresa_uf, e.municipio as empresa_cidade,",
    "       oc.descricao as descricao_objeto_custo,",
    "       cc.numero_conta, cc.nome as nome_conta_corrente, ccr.numero_conta as numero_conta_corres,",
    "       ccr.nome as nome_conta_corres, b.nome_banco, bc.nome_banco as nome_banco_correspondente,",
    "       ns.numero_nota as nota_saida, ns.especie as especie_nota, ns.serie as serie_nota,",
    "       ec.tipo as tipo_cobranca, ec.descricao as descricao_especie_cobranca,",
    "       i.descricao as descricao_indice, i.mascara, i.cifra, inac.cifra as cifra_moeda_nacional,",
    "       to_char(:HOJE::timestamp, 'DD/MM/YYYY') || ' - ' || to_char(cm.hoje, 'FM9990D00000') as cotacao_dia,",
    "       to_char(t.data_emissao, 'DD/MM/YYYY') || ' - ' || to_char(cm.emissao, 'FM9990D00000') as cotacao_emissao,",
    "       case when cm.hoje = 0 then cm.ontem else cm.hoje end as cotacao_hoje,",
    "       cm.cambio as valor_cambio,",
    "       case when cm.lucro_perda then orbek_fin.valor_titulo_lucro_perda(t.sequencial_titulo_receber,",
    "                                       coalesce(t.data_baixa, :HOJE::timestamp))",
    "            when t.codigo_indice is distinct from cfg.moeda_nacional then t.valor * cm.cambio",
    "            else t.valor end as valor_convertido,",
    "       case when cm.lucro_perda then orbek_fin.valor_titulo_lucro_perda(t.sequencial_titulo_receber,",
    "                                       coalesce(t.data_baixa, :HOJE::timestamp))",
    "            else t.valor end as valor_total_convertido,",
    "       so.cancelado as valor_cancelado, so.liquidado as valor_recebido_grid,",
    "       coalesce(t.valor, 0) - coalesce(t.valor_recebido, 0) as valor_liquido,",
    "       case when sd.configurado then sd.atualizado else (t.valor - sd.liquidado) * cm.hoje end as valor_atualizado,",
    "       case when sd.configurado then sd.aberto else (t.valor - sd.liquidado) * cm.hoje end as valor_aberto,",
    "       case when sd.configurado then sd.atualizado / nullif(cm.base_dolar, 0) else t.valor - sd.liquidado end as valor_atualizado_dolar,",
    "       case when sd.configurado then sd.aberto / nullif(cm.base_dolar, 0) else t.valor - sd.liquidado end as valor_aberto_dolar,",
    "       case t.situacao_aprovacao when 'P' then 'Pendente' when 'N' then 'Aguardando Aprovação'",
    "                                 when 'R' then 'Reprovado' else 'Aprovado' end as descricao_situacao_aprovacao,",
    "       coalesce(nullif(t.situacao_aprovacao, ''), 'A') as situacao_aprova,",
    "       case when coalesce(t.situacao_aprovacao, '') = '' then t.data_criacao",
    "            when t.situacao_aprovacao = 'P' then null else t.data_aprovacao end as data_aprova,",
    "       case when coalesce(t.situacao_aprovacao, '') = '' then t.usuario_criacao",
    "            when t.situacao_aprovacao = 'P' then null else t.usuario_aprovacao end as usuario_aprova,",
    "       coalesce(t.retornado_carteira_cobranca, 0) as retornado_carteira_cobranc,",
    "       bl.qtde_boletos, bl.qtde_inconsistencias,",
    "       case when bl.qtde_inconsistencias = 0 and bl.qtde_boletos > 0 then 'Sim' else 'Não' end as gerado,",
    "       iv.id_invoice::varchar as numero_invoice, iv.id_ordem_venda as numero_ordem_venda,",
    "       ov.numero_referencia_frigorifico, ov.numero_referencia_cliente,",
    "       :ABERTO::varchar as p_aberto, :VENCIDO::varchar as p_vencido, :LIQUIDADO::varchar as p_liquidado,",
    "       :CHAVE::double precision as p_chave, :EMPRESA::integer as p_empresa, :USUARIO::varchar as p_usuario,",
    "       :NUMERO_TITULO::varchar as p_numero_titulo, :CODIGO_ESPECIE::varchar as p_codigo_especie,",
    "       :NUMERO_TITULO_BANCO::varchar as p_numero_titulo_banco, :FAVORECIDO::varchar as p_favorecido,",
    "       :NOME_FANTAZIA::varchar as p_nome_fantazia, :nota_saida::double precision as p_nota_saida,",
    "       :DATA_EMISSAO::timestamp as p_data_emissao, :DATA_VENCIMENTO::timestamp as p_data_vencimento,",
    "       :DATA_VENCIMENTO_ORIGINAL::timestamp as p_data_vencimento_original, :DATA_BAIXA::timestamp as p_data_baixa,",
    "       :VALOR::double precision as p_valor, :AGENTE::varchar as p_agente, :EMPENHO::varchar as p_empenho,",
    "       :NUMERO_INVOICE::varchar as p_numero_invoice, :NUMERO_ORDEM_VENDA::double precision as p_numero_ordem_venda,",
    "       :NUMERO_REFERENCIA_FRIGORIFICO::varchar as p_numero_ref_frigorifico,",
    "       :NUMERO_REFERENCIA_CLIENTE::varchar as p_numero_referencia_cliente",
    "  from orbek_fin.titulo_receber t",
    "  join orbek_fis.empresa e on e.codigo_empresa = t.codigo_empresa",
    "  join orbek_fis.empresa el on el.codigo_empresa = t.codigo_empresa_local",
    "  join orbek_ger.empenho ep on ep.codigo_empenho = t.codigo_empenho",
    "  join orbek_fin.especie_titulo es on es.sequencial_especie_titulo = t.sequencial_especie_titulo",
    "  left join orbek.config_orbek cfg on true",
    "  left join orbek_fin.indice inac on inac.codigo_indice = cfg.moeda_nacional",
    "  left join orbek_fin.banco b on b.codigo_banco = t.codigo_banco",
    "  left join orbek_fin.banco bc on bc.codigo_banco = t.banco_correspondente",
    "  left join orbek_fin.indice i on i.codigo_indice = t.codigo_indice",
    "  left join orbek_fin.especie_cobranca ec on ec.id_especie_cobranca = t.id_especie_cobranca",
    "  left join orbek_ger.objeto_custo oc on oc.codigo_objeto_custo = t.codigo_objeto_custo",
    "  left join orbek_fin.cliente em on em.codigo_cliente = t.codigo_cliente_emitente",
    "  left join orbek_fin.cliente ce on ce.codigo_cliente = t.codigo_cedente",
    "  left join orbek_fin.cliente c on c.codigo_cliente = t.codigo_cliente",
    "  left join orbek_fin.cep cp on cp.cep = c.cep",
    "  left join orbek_fin.cidade ci on ci.codigo_cidade = cp.codigo_cidade",
    "  left join orbek_fin.representante r on r.codigo_representante = t.codigo_representante",
    "  left join orbek_fin.conta_corrente cc on cc.sequencial_conta_corrente = t.sequencial_conta_corrente",
    "  left join orbek_fin.conta_corrente ccr on ccr.sequencial_conta_corrente = t.seq_conta_correspondente",
    "  left join (select rl.sequencial_titulo_receber, min(rl.sequencial_nota_saida) as sequencial_nota_saida,",
    "                    min(rl.sequencial_pedido) as sequencial_pedido",
    "               from orbek_fin.relacionamento_titulo_receber rl where rl.sequencial_nota_saida is not null",
    "              group by rl.sequencial_titulo_receber) lk on lk.sequencial_titulo_receber = t.sequencial_titulo_receber",
    "  left join orbek_mat.nota_saida ns on ns.sequencial_nota_saida = lk.sequencial_nota_saida",
    "  left join (select ct.sequencial_pedido, min(ct.id_invoice) as id_invoice from orbek_ven.container ct",
    "              group by ct.sequencial_pedido) ctn on ctn.sequencial_pedido = lk.sequencial_pedido",
    "  left join orbek_ven.invoice iv on iv.id_invoice = ctn.id_invoice",
    "  left join orbek_ven.ordem_venda ov on ov.id_ordem_venda = iv.id_ordem_venda",
    "  left join orbek_fin.bordero bo on bo.sequencial_bordero = t.sequencial_bordero",
    "  cross join lateral orbek_fin.cotacao_indice_dia(t.codigo_indice, :HOJE::timestamp) ch",
    "  cross join lateral orbek_fin.cotacao_indice_dia(t.codigo_indice, :HOJE::timestamp - interval '1 day') co",
    "  cross join lateral orbek_fin.cotacao_indice_dia(t.codigo_indice, t.data_emissao) cem",
    "  cross join lateral (",
    "    select x.hoje, x.ontem, x.emissao,",
    "           case when t.origem = 'F' and t.valor_cambio_faturamento is not null then t.valor_cambio_faturamento",
    "                else x.emissao end as cambio,",
    "           coalesce(t.valor_lucro_perda, 0) <> 0 and t.codigo_indice_lucro_perda is distinct from t.codigo_indice as lucro_perda,",
    "           case when t.data_emissao is null then x.hoje else x.emissao end as base_dolar",
    "      from (select ch.valor as hoje, co.valor as ontem, cem.valor as emissao) x) cm",
    "  join pkg_titulo_receber.saldos_titulos() so on so.sequencial_titulo_receber = t.sequencial_titulo_receber",
    "  cross join lateral (",
    "    select t.codigo_indice in (cfg.moeda_nacional, cfg.moeda_estrangeira1, cfg.moeda_estrangeira2) as configurado,",
    "           so.atualizado, so.aberto, round(so.liquidado::numeric, 2)::double precision as liquidado) sd",
    "  left join (select tb.sequencial_titulo_receber, count(*) as n from orbek_fin.titulo_receber_boleto tb",
    "              group by tb.sequencial_titulo_receber) nb on nb.sequencial_titulo_receber = t.sequencial_titulo_receber",
    "  left join (select ti.sequencial_titulo_receber, count(*) as n from orbek_fin.titulo_receb_inconsistencia ti",
    "              group by ti.sequencial_titulo_receber) ni on ni.sequencial_titulo_receber = t.sequencial_titulo_receber",
    "  cross join lateral (select coalesce(nb.n, 0) as qtde_boletos, coalesce(ni.n, 0) as qtde_inconsistencias) bl",
    ") TITULO_RECEBER",
    " where codigo_empresa = any (array(select ep.codigo_empresa from orbek.empresas_permitidas ep))",
    "/*CRITERIO-A(I)*/ and data_baixa is null /*CRITERIO-A(F)*/",
    "/*CRITERIO-B(I)*/ and data_vencimento >= :HOJE::timestamp /*CRITERIO-B(F)*/",
    "/*CRITERIO-C(I)*/ and data_vencimento < :HOJE::timestamp /*CRITERIO-C(F)*/",
    "/*CRITERIO-D(I)*/ and data_baixa > to_date('01/01/1500', 'DD/MM/YYYY') /*CRITERIO-D(F)*/",
    "/*CRITERIO-F(I)*/ and (data_vencimento >= :HOJE::timestamp or data_baixa is not null) /*CRITERIO-F(F)*/",
    "/*CRITERIO-U(I)*/ and usuario_criacao = :USUARIO::varchar /*CRITERIO-U(F)*/",
    "/*CRITERIO-E(I)*/ and codigo_empresa = :EMPRESA::integer /*CRITERIO-E(F)*/",
    "/*CRITERIO-21(I)*/ and data_vencimento between :DATA_INICIAL::timestamp and :DATA_FINAL::timestamp /*CRITERIO-21(F)*/",
    "/*CRITERIO-00(I)*/ and numero_titulo == :NUMERO_TITULO::varchar /*CRITERIO-00(F)*/",
    "/*CRITERIO-01(I)*/ and chave == :CHAVE::double precision /*CRITERIO-01(F)*/",
    "/*CRITERIO-02(I)*/ and codigo_especie == :CODIGO_ESPECIE::varchar /*CRITERIO-02(F)*/",
    "/*CRITERIO-03(I)*/ and numero_titulo_banco == :NUMERO_TITULO_BANCO::varchar /*CRITERIO-03(F)*/",
    "/*CRITERIO-04(I)*/ and razao_social_cliente == :FAVORECIDO::varchar /*CRITERIO-04(F)*/",
    "/*CRITERIO-05(I)*/ and nome_fantasia_cliente == :NOME_FANTAZIA::varchar /*CRITERIO-05(F)*/",
    "/*CRITERIO-06(I)*/ and nota_saida == :nota_saida::double precision /*CRITERIO-06(F)*/",
    "/*CRITERIO-07(I)*/ and data_emissao == :DATA_EMISSAO::timestamp /*CRITERIO-07(F)*/",
    "/*CRITERIO-08(I)*/ and data_vencimento == :DATA_VENCIMENTO::timestamp /*CRITERIO-08(F)*/",
    "/*CRITERIO-09(I)*/ and data_vencimento_original == :DATA_VENCIMENTO_ORIGINAL::timestamp /*CRITERIO-09(F)*/",
    "/*CRITERIO-10(I)*/ and data_baixa == :DATA_BAIXA::timestamp /*CRITERIO-10(F)*/",
    "/*CRITERIO-11(I)*/ and valor == :VALOR::double precision /*CRITERIO-11(F)*/",
    "/*CRITERIO-12(I)*/ and razao_social_representante == :AGENTE::varchar /*CRITERIO-12(F)*/",
    "/*CRITERIO-13(I)*/ and descricao_empenho == :EMPENHO::varchar /*CRITERIO-13(F)*/",
    "/*CRITERIO-14(I)*/ and sequencial_bordero == :BORDERO::double precision /*CRITERIO-14(F)*/",
    "/*CRITERIO-15(I)*/ and trunc(codigo_cliente)::bigint::varchar == :CODIGO_CLIENTE::varchar /*CRITERIO-15(F)*/",
    "/*CRITERIO-16(I)*/ and numero_invoice == :NUMERO_INVOICE::varchar /*CRITERIO-16(F)*/",
    "/*CRITERIO-17(I)*/ and numero_ordem_venda == :NUMERO_ORDEM_VENDA::double precision /*CRITERIO-17(F)*/",
    "/*CRITERIO-18(I)*/ and numero_referencia_frigorifico == :NUMERO_REFERENCIA_FRIGORIFICO::varchar /*CRITERIO-18(F)*/",
    "/*CRITERIO-19(I)*/ and numero_referencia_cliente == :NUMERO_REFERENCIA_CLIENTE::varchar /*CRITERIO-19(F)*/",
    "/*CRITERIO-20(I)*/ and gerado == :GERADO::varchar /*CRITERIO-20(F)*/",
    "",
    "/*ORDENACAO*/",
};

} // namespace

// Letters come first, then the numbered search fields, 29 names in all. A, B, C, D and F filter by
// settlement and due date, U by the creating user and E by company. A section added to the select
// must be added here too, or callers that walk this list will miss it.
const std::vector<std::string>& SecoesTituloReceber() {
    static const std::vector<std::string> s = [] {
        std::vector<std::string> v;
        for (const char* x : {"A", "B", "C", "D", "F", "U", "E"}) v.push_back(std::string("CRITERIO-") + x);
        // The upper bound is the period's own number, so raising kCampoPeriodoReceber extends the
        // list. SecaoCriterio must give the same names as the markers in the select.
        for (int n = 0; n <= kCampoPeriodoReceber; ++n) v.push_back(SecaoCriterio(n));
        return v;
    }();
    return s;
}

// Each text is cleared before it is filled, so calling this again on the same pair brings back the
// full statement, with its sections, "==" placeholders and order marker, and drops earlier
// criteria and sorting. Query receives the address of Upd, which stays the caller's object.
void ConfiguraTituloReceber(db::Query& Query, db::UpdateSQL& Upd) {
    Query.setName("Q_Titulo_Receber");
    Query.SQL().BeginUpdate();
    Query.SQL().Clear();
    for (const char* l : kSqlTituloReceber) Query.SQL().Add(l);
    Query.SQL().EndUpdate();
    // Parameters are touched only once the whole text is in place, and all are emptied before the
    // few fixed ones are set; clearing afterwards would wipe those values.
    for (int i = 0; i < Query.ParamCount(); ++i) Query.Params(i).clear();
    // The apostrophes belong to the value, which is three characters long. These three parameters
    // only come back as the p_ columns of the select and filter nothing.
    for (const char* p : {"ABERTO", "VENCIDO", "LIQUIDADO"}) Query.ParamByName(p).setAsString("'S'");
    Query.ParamByName("CHAVE").setAsFloat(0);
    Query.ParamByName("EMPRESA").setAsInteger(43);
    // The select joins many tables, so its rows cannot be written back directly. Edits are cached
    // and go out through the statements of Upd, which touch titulo_receber alone.
    Query.setCachedUpdates(true);

    std::string nomes, valores, atribuicoes;
    // Written once by the insert and left out of the update, so saving an edited title leaves
    // their stored values alone. Because MANUAL is here, a later change of ORIGEM does not
    // recompute it.
    static const std::vector<std::string> fixas = {"SEQUENCIAL_TITULO_RECEBER", "DATA_BAIXA", "ABATIMENTO", "ID_CONTRATO",
                                                   "SEQUENCIAL_ROMANEIO", "MANUAL"};
    // Names and values grow in the same pass, which keeps the n-th value under the n-th column of
    // the insert.
    for (const std::string& c : colunasGravadasTituloReceber()) {
        nomes += (nomes.empty() ? "" : ", ") + c;
        valores += (valores.empty() ? "" : ", ") + valorGravadoTituloReceber(c, true);
        // The skip has to come after the two insert lists are extended; placed earlier, it would
        // drop these columns from the insert as well.
        if (contemReceber(fixas, c)) continue;
        atribuicoes += (atribuicoes.empty() ? "" : ",\n       ") + c + " = " + valorGravadoTituloReceber(c, false);
    }
    Upd.InsertSQL().Clear();
    Upd.InsertSQL().Add("/*PRG #4049*/");
    Upd.InsertSQL().Add("insert into orbek_fin.titulo_receber (" + nomes + ")");
    Upd.InsertSQL().Add("values (" + valores + ")");
    Upd.ModifySQL().Clear();
    Upd.ModifySQL().Add("/*PRG #4049*/");
    Upd.ModifySQL().Add("update orbek_fin.titulo_receber set " + atribuicoes);
    // OLD_CHAVE is the key as it was read, so the right row is found even if the CHAVE field was
    // changed in the edited record.
    Upd.ModifySQL().Add(" where sequencial_titulo_receber = :OLD_CHAVE");
    Upd.DeleteSQL().Clear();
    Upd.DeleteSQL().Add("/*PRG #4049*/");
    Upd.DeleteSQL().Add("delete from orbek_fin.titulo_receber where sequencial_titulo_receber = :OLD_CHAVE");
    Query.setUpdateObject(&Upd);
}

const std::vector<CampoCriterio>& CamposCriterioReceber() {
    using T = TipoCriterio;
    static const std::vector<CampoCriterio> c = {
        {"Numero Titulo", "NUMERO_TITULO", T::Texto},
        {"Chave", "CHAVE", T::Numero},
        {"Codigo Especie", "CODIGO_ESPECIE", T::Texto},
        {"Numero Titulo Banco", "NUMERO_TITULO_BANCO", T::Texto},
        {"Favorecido", "FAVORECIDO", T::Texto},
        {"Nome Fantasia Cliente", "NOME_FANTAZIA", T::Texto},
        {"Nota Saida", "nota_saida", T::Numero},
        {"Data Emissao", "DATA_EMISSAO", T::Data},
        {"Data Vencimento", "DATA_VENCIMENTO", T::Data},
        {"Vencimento Original", "DATA_VENCIMENTO_ORIGINAL", T::Data},
        {"Data Baixa", "DATA_BAIXA", T::Data},
        {"Valor", "VALOR", T::Numero},
        {"Agente", "AGENTE", T::Texto},
        {"Conta Contabil - Empenho", "EMPENHO", T::Texto},
        {"Borderô", "BORDERO", T::Numero},
        {"Código Cliente", "CODIGO_CLIENTE", T::Texto},
        {"Invoice", "NUMERO_INVOICE", T::Texto},
        {"No. Ordem Venda", "NUMERO_ORDEM_VENDA", T::Numero},
        {"No. Referência Frigorífico", "NUMERO_REFERENCIA_FRIGORIFICO", T::Texto},
        {"No. Referência Cliente", "NUMERO_REFERENCIA_CLIENTE", T::Texto},
        {"Boleto Gerado", "GERADO", T::Texto},
        {"Data Vencimento (Período)", "DATA_INICIAL", T::Data},
    };
    return c;
}

// The range test stands before the index, so an item such as -1, with nothing chosen, gets the
// operators of a text field instead of reading outside the table.
std::vector<std::string> OperadoresCampoReceber(int Item) {
    if (Item == kCampoPeriodoReceber) return {"Entre"};
    const auto& campos = CamposCriterioReceber();
    return OperadoresCriterio(Item < 0 || Item >= static_cast<int>(campos.size()) ||
                              campos[static_cast<size_t>(Item)].Tipo == TipoCriterio::Texto);
}

// Pass the same operator to ValorCriterioReceber, because a LIKE set here needs the wildcards
// added there. The period's section is written with "between" and holds no "==", so "Entre" passes
// the check and leaves the text unchanged.
void AplicaOperadorCriterioReceber(db::Query& Query, int Item, const std::string& Operador) {
    AplicaOperadorSecao(Query, SecaoCriterio(Item), Operador, OperadoresCampoReceber(Item), "==");
}

// The select yields exactly "Sim" or "Não", so an equality test needs this spelling. "Sim" stands
// for at least one boleto and no inconsistency: 2 boletos with 1 inconsistency give "Não". QString
// is used so that "NÃO" is lowered correctly, accent included. Surrounding blanks are not removed
// here, so " sim " comes back unchanged, and ValorCriterioReceber does not call this function.
std::string NormalizaBoletoGerado(const std::string& Texto) {
    const QString t = QString::fromStdString(Texto).toLower();
    if (t == QStringLiteral("sim")) return "Sim";
    if (t == QString::fromUtf8("não") || t == QStringLiteral("nao")) return "Não";
    return Texto;
}

db::Value ValorCriterioReceber(int Item, const std::string& Texto, CaixaCriterio Caixa, const std::string& Operador) {
    const auto& campos = CamposCriterioReceber();
    // The period has an entry in the table but is refused here along with indexes out of range:
    // its section takes two dates, which one returned value cannot carry.
    if (Item < 0 || Item >= kCampoPeriodoReceber) throw Refusal("Campo de pesquisa inválido.");
    const CampoCriterio& campo = campos[static_cast<size_t>(Item)];
    QString t = QString::fromStdString(Texto);
    // Changing the case of "Sim" or "Não" would stop it matching the gerado column, so this item
    // skips the casing whatever the box asks.
    if (Item != kCampoBoletoGerado) {
        if (Caixa == CaixaCriterio::Maiusculas) t = t.toUpper();
        else if (Caixa == CaixaCriterio::Minusculas) t = t.toLower();
    }
    const std::string lido = t.trimmed().toStdString();
    switch (campo.Tipo) {
    case TipoCriterio::Numero: {
        const std::optional<double> d = LeNumeroCriterio(lido);
        if (d) return db::Value(*d);
        // Positions 14 and 17 are "Borderô" and "No. Ordem Venda". Typing "abc" there searches for
        // 0, while the same text in "Valor" raises the refusal below.
        if (Item == 14 || Item == 17) return db::Value(0.0);
        throw Refusal("'" + lido + "' não é um número válido para o campo " + campo.Item + ".");
    }
    case TipoCriterio::Data: {
        const std::optional<db::DateTime> d = LeDataCriterio(lido);
        if (!d) throw Refusal("'" + lido + "' não é uma data válida para o campo " + campo.Item + " (dd/mm/aaaa).");
        return db::Value(*d);
    }
    case TipoCriterio::Texto: break;
    }
    // Only text items get this far, since the other two cases return or throw. The blanks were
    // trimmed before this call, so none end up between the typed text and a wildcard.
    return db::Value(CuringaCriterio(Operador, lido));
}

// Column names cannot be bound as parameters and go straight into the statement, so each must pass
// two tests: being a field of Campos and being a plain identifier. With both known,
// ("data_vencimento", true) and ("Valor", false) give "DATA_VENCIMENTO DESC,VALOR ASC". One bad
// name refuses the whole list, and an empty Campos refuses every column.
std::string OrdenacaoTituloReceber(const std::vector<std::pair<std::string, bool>>& Colunas,
                                   const std::vector<std::string>& Campos) {
    std::string out;
    for (const auto& [nome, descendente] : Colunas) {
        const QString n = QString::fromStdString(nome).trimmed();
        bool conhecido = false;
        for (const std::string& c : Campos) conhecido = conhecido || QString::fromStdString(c).compare(n, Qt::CaseInsensitive) == 0;
        // Only a column of the query, written as a plain name (it reads as the same column).
        bool simples = !n.isEmpty() && !n.at(0).isDigit();
        // Limits the name to ASCII letters, digits and underscore. A blank, comma, quote or
        // accented letter fails even when Campos holds such a name, as does a name starting with a
        // digit.
        for (QChar ch : n) simples = simples && ((ch.isLetterOrNumber() && ch.unicode() < 128) || ch == QLatin1Char('_'));
        if (!conhecido || !simples) throw Refusal("Coluna de ordenação inválida: " + nome);
        out += (out.empty() ? "" : ",") + n.toUpper().toStdString() + (descendente ? " DESC" : " ASC");
    }
    return out;
}

// After one sort the marker is gone, replaced by an ORDER BY. A second call therefore cuts that
// clause off, puts the marker back and fills it with the new columns. The cut is made at the first
// ORDER BY found in any line, so an ORDER BY inside a subquery of the select would be taken for
// the final one; the list's select has none.
void AplicaOrdenacaoTituloReceber(db::Query& Query, const std::string& Ordenacao) {
    db::Lines& sql = Query.SQL();
    if (sql.Text().find(kOrdenacaoTituloReceber) == std::string::npos) {
        sql.BeginUpdate();
        for (int i = 0; i < sql.Count(); ++i) {
            const QString linha = QString::fromStdString(sql[i]);
            const qsizetype p = linha.indexOf(QStringLiteral("ORDER BY"), 0, Qt::CaseInsensitive);
            if (p < 0) continue;
            // Copied before the deletion below, which removes this line too along with everything
            // after it.
            const std::string antes = linha.left(p).toStdString();
            while (sql.Count() > i) sql.Delete(sql.Count() - 1);
            // Text that shared the line with the clause is kept: "where x = 1 ORDER BY VALOR"
            // leaves "where x = 1 ". When the clause stood alone, only blanks remain and no line
            // is added.
            if (!QString::fromStdString(antes).trimmed().isEmpty()) sql.Add(antes);
            // The list has just been shortened, and what lay after the clause is gone, so the scan
            // ends here.
            break;
        }
        sql.Add("");
        sql.Add(kOrdenacaoTituloReceber);
        sql.EndUpdate();
    }
    // With nothing to sort by, the marker stays in the text. It is an SQL comment, so the
    // statement still runs, in no set order, and a later call can fill it.
    if (!Ordenacao.empty()) SubstituiTextoSQL(Query, kOrdenacaoTituloReceber, " ORDER BY " + Ordenacao);
}

} // namespace orbek
