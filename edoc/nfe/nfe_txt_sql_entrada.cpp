// The NF-e TXT run's queries of kinds "ES" and "EC": entry notes the plant issues for a supplier
// (a cooperative member for "EC"), with their category and entry items.
#include "edoc/nfe/nfe_txt_sql_fragmentos.h"

#include <string>

namespace orbek::consultas_nfe_txt {

// Builds the note query that several kinds share, with F filling four gaps. F.InfCpl must be a
// bare expression without a trailing comma, since it is wrapped in translate. F.Destinatario must
// hold joins that define c, whose id_entidade is selected here. F.Volumes must define vol with a
// column quantidade; it comes last in the FROM list, so it may use the aliases of F.Destinatario.
// Both join texts must end in a line break or a space, as more SQL follows directly.
std::string notaEntradaEmitidaTXT(const FonteNotaEntradaTXT& F) {
    // The category is left-joined, so a note without one gets purpose '1'; only nota_complemento =
    // 1 gives '2'. Without a parameters row the freight is a space and the weights are shown.
    // Weights are rounded to casa_decimal_peso_nfe places but printed with three: 12.345 with one
    // place gives '12.300'.
    return R"SQL(
select /*PRG# )SQL" + std::string(F.Prg) + R"SQL(*/
)SQL" + kIdentificacaoEntradaTXT() + emitenteNotaTXT("case when coalesce(cat.nota_complemento, 0) = 1 then '2' else '1' end") +
           kDestinatarioClienteTXT() + R"SQL(       -- totals
       to_char(orbek_mat.f_base_icms(n.sequencial_nota_entrada), 'FM999999999999990.00') as "vBC_ICMS",
       to_char(orbek_mat.f_valor_icms(n.sequencial_nota_entrada), 'FM999999999999990.00') as "vICMS",
       to_char(orbek_fis.base_icms_substituicao_entr(n.sequencial_nota_entrada), 'FM999999999999990.00') as "vBCST_ICMS",
       to_char(orbek_fis.valor_icms_substituicao_entr(n.sequencial_nota_entrada), 'FM999999999999990.00') as "vST",
       to_char(coalesce(n.total_produtos, 0), 'FM999999999999990.00') as "vProd",
       case when coalesce(pe.exibe_valor_frete_nfe, 0) <> 0 then to_char(coalesce(n.frete, 0), 'FM999999999999990.00') else ' ' end as "vFrete",
       ' ' as "vSeg",
       to_char(coalesce(n.descontos, 0), 'FM999999999999990.00') as "vDesc",
)SQL" + kTotaisSaida2TXT() + kTransporteSaidaTXT() + R"SQL(       coalesce(nullif(translate(upper(n.placa_veiculo), '- .', ''), ''), ' ') as placa,
       coalesce(nullif(upper(trim(n.uf_placa)), ''), ' ') as "UF_placa",
       ' ' as "RNTC",
       coalesce(trunc(vol.quantidade)::bigint::varchar, ' ') as "qVol",
       coalesce(nullif(trim(n.especie_volumes), ''), ' ') as esp,
       ' ' as marca, ' ' as "nVol",
       case when coalesce(pe.exibe_peso_nfe_entrada, 1) = 0 then ' '
            else to_char(round(coalesce(n.peso_liquido, 0)::numeric, trunc(coalesce(pe.casa_decimal_peso_nfe, 3))::int), 'FM999999999990.000') end as "pesoL",
       case when coalesce(pe.exibe_peso_nfe_entrada, 1) = 0 then ' '
            else to_char(round(coalesce(n.peso_bruto, 0)::numeric, trunc(coalesce(pe.casa_decimal_peso_nfe, 3))::int), 'FM999999999990.000') end as "pesoB",
       coalesce(nullif(substr(translate(coalesce(n.observacoes, ''), chr(13) || chr(10), ''), 1, 255), ''), ' ') as "infAdFisco",
       coalesce(nullif(translate()SQL" + F.InfCpl + R"SQL(, chr(13) || chr(10), ''), ''), ' ') as "infCpl",
       n.id_nota_fiscal, n.codigo_empresa, n.sequencial_nota_entrada as sequencial_nota, c.id_entidade
  from orbek_mat.nota_entrada n
  join orbek_fis.empresa e on e.codigo_empresa = n.codigo_empresa
  join orbek_fin.cep cpe on cpe.cep = replace(e.cep, '-', '')
  join orbek_fin.cidade ce on ce.codigo_cidade = cpe.codigo_cidade
  left join orbek_mat.categoria_nota_entrada cat on cat.sequencial_categoria_entrada = n.sequencial_categoria_entrada
)SQL" + F.Destinatario + R"SQL(  left join orbek_ven.parametros pe on pe.codigo_empresa = n.codigo_empresa
  left join orbek_ven.condicao_pagamento cp on cp.sequencial_condicao_pagamento = n.sequencial_condicao_pagamento
  left join orbek_ven.transportadora t2 on t2.sequencial_transportadora = n.sequencial_transportadora
  left join orbek_ven.entidade te on te.id_entidade = t2.id_entidade
)SQL" + kLateraisEntradaTXT() + F.Volumes + R"SQL( where n.sequencial_nota_entrada in (select numero from orbek.clausula_in where chave = 1)
 order by n.nota_entrada, n.sequencial_nota_entrada
)SQL";
}

namespace {

// "ES" and "EC": the supplier's entity; the additional observations, then the first 255
// characters of the observations; volumes from the entry items.
const std::string& kFornecedorEntradaTXT() {
    // Both joins are inner ones, so a note whose supplier or entity is not found gives no row. The
    // alias c that the template needs is not defined here; it has to come from the
    // entidadeComoDestinatarioTXT text that the callers append.
    static const std::string s = R"SQL(  join orbek_mat.fornecedor f on f.codigo_fornecedor = n.codigo_fornecedor
  join orbek_ven.entidade en on en.id_entidade = f.id_entidade
)SQL";
    return s;
}
const std::string& kInfCplEntradaTXT() {
    // 'Lote 7' and 'Frio' give 'Lote 7. Frio'. The cut at 255 comes before the template deletes
    // line breaks, so these count towards the limit here, while infAdFisco deletes them first. If
    // both texts are empty, the template turns the result into a space.
    static const std::string s = R"SQL(case when nullif(trim(n.observacoes_adicionais), '') is not null then trim(n.observacoes_adicionais) || '. ' else '' end
         || substr(coalesce(n.observacoes, ''), 1, 255))SQL";
    return s;
}
const std::string& kVolumesItensEntradaTXT() {
    // A sum without GROUP BY returns one row even when there are no items, so the cross join does
    // not lose the note. The template cuts off the decimals: 10.4 and 2.3 add up to 12.7 and print
    // as '12'.
    static const std::string s = R"SQL(  cross join lateral (select sum(ie.quantidade) as quantidade from orbek_mat.item_entrada ie
                       where ie.sequencial_nota_entrada = n.sequencial_nota_entrada) vol
)SQL";
    return s;
}

const std::string& kNotaEntradaSuprimentoTXT() {
    static const std::string s =
        notaEntradaEmitidaTXT({"5157", kFornecedorEntradaTXT() + entidadeComoDestinatarioTXT(false), kInfCplEntradaTXT(),
                               kVolumesItensEntradaTXT()});
    return s;
}

// Differs from kNotaEntradaSuprimentoTXT only in its PRG number and in the flag given to
// entidadeComoDestinatarioTXT, so a change to the shared helpers reaches both kinds.
const std::string& kNotaCooperadosTXT() {
    static const std::string s =
        notaEntradaEmitidaTXT({"5158", kFornecedorEntradaTXT() + entidadeComoDestinatarioTXT(true), kInfCplEntradaTXT(),
                               kVolumesItensEntradaTXT()});
    return s;
}

} // namespace

// The entry items with their fiscal lines.
const std::string& kItensEntradaTXT() {
    // The left join keeps an item that has no fiscal line, with nulls in the columns of fi; an
    // item with two fiscal lines would come out twice. As fi.* brings in the whole table, a new
    // column there named like one of the three taken from ie would make references to that name
    // ambiguous.
    static const std::string s = itensServicoTXT(
        {"5159",
         "(select ie.sequencial_item_entrada, ie.sequencial_nota_entrada, ie.quantidade, fi.* from orbek_mat.item_entrada ie"
         " left join orbek_mat.item_entrada_fiscal fi on fi.id_item_entrada = ie.sequencial_item_entrada)",
         "sequencial_item_entrada", "orbek_mat.nota_entrada", "sequencial_nota_entrada", "orbek_mat.f_base_icms"});
    return s;
}

// The last pointer is null because this kind has no references query, so it must be tested before
// it is used as text.
const ConsultasTipoNFeTXT& kConsultasEntradaSuprimentoTXT() {
    static const ConsultasTipoNFeTXT s{kListaFaturamentoEntradaTXT, kNotaEntradaSuprimentoTXT().c_str(), kItensEntradaTXT().c_str(),
                                       nullptr};
    return s;
}

// Shares the list and the item query with kConsultasEntradaSuprimentoTXT; only the note query is
// its own.
const ConsultasTipoNFeTXT& kConsultasCooperadosTXT() {
    static const ConsultasTipoNFeTXT s{kListaFaturamentoEntradaTXT, kNotaCooperadosTXT().c_str(), kItensEntradaTXT().c_str(), nullptr};
    return s;
}

} // namespace orbek::consultas_nfe_txt
