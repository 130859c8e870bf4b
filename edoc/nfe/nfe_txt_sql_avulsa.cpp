// The NF-e TXT run's queries of kind "A": stand-alone outgoing notes.
#include "edoc/nfe/nfe_txt_sql_fragmentos.h"

#include <string>

namespace orbek::consultas_nfe_txt {

namespace {

// Joins the shared outgoing-note fragments with the columns and joins particular to this kind. The
// fragments read fixed aliases, so the "from" part must keep supplying them, for instance "c",
// "cc", "pa" and "dp" for the recipient. The postal codes and cities of company and customer are
// inner joins: a note whose customer has a postal code absent from orbek_fin.cep yields no row at
// all. Category, parameters, country, carrier and payment terms are left joins and cannot drop a
// note.
const std::string& kNotaAvulsaTXT() {
    // Built on the first call and not at program start, so it does not depend on the order in
    // which other source files initialise their statics. The "true" given to
    // destinatarioClienteTXT makes it read "dp", which kPropriedadeGadoTXT joins further down; the
    // two must stay together. "vDesc" sits between the two totals fragments and comes from the
    // lateral "dsc", an aggregate that yields exactly one row, so the cross join keeps notes
    // without discounts, with 0.00. Line breaks in the observations are deleted, not replaced by
    // blanks.
    static const std::string s = R"SQL(
select /*PRG# 5151*/
)SQL" + kIdentificacaoSaidaTXT() + R"SQL()SQL" + emitenteNotaTXT("case when coalesce(cat.nota_complemento, 0) = 1 then '2' else '1' end") + destinatarioClienteTXT(true) +
                                   kTotaisSaida1TXT() + R"SQL(       to_char(coalesce(dsc.valor, 0), 'FM999999999999990.00') as "vDesc",
)SQL" + kTotaisSaida2TXT() + kTransporteSaidaTXT() + R"SQL(       coalesce(nullif(translate(upper(n.placa_veiculo), '- .', ''), ''), ' ') as placa,
       coalesce(nullif(upper(trim(n.uf_placa)), ''), ' ') as "UF_placa",
       ' ' as "RNTC",
)SQL" + kVolumesSaidaTXT() + R"SQL(       coalesce(nullif(substr(translate(coalesce(n.observacoes, ''), chr(13) || chr(10), ''), 1, 255), ''), ' ') as "infAdFisco",
       translate(
            case when coalesce(n.frete, 0) > 0 and coalesce(pe.exibe_valor_frete_nfe, 0) = 1
                 then 'Vlr frete: ' || orbek.numero_br(n.frete, 2) || '. ' else '' end
         || case when nullif(trim(n.observacoes_corpo), '') is not null then trim(n.observacoes_corpo) || '. ' else '' end
         || case when nullif(trim(n.observacoes_adicionais), '') is not null then trim(n.observacoes_adicionais) || '. ' else '' end,
         chr(13) || chr(10) || chr(9), '') as "infCpl",
       n.id_nota_fiscal, n.codigo_empresa, n.sequencial_nota_saida as sequencial_nota, c.id_entidade
  from orbek_mat.nota_saida n
  join orbek_fis.empresa e on e.codigo_empresa = n.codigo_empresa
  join orbek_fin.cep cpe on cpe.cep = replace(e.cep, '-', '')
  join orbek_fin.cidade ce on ce.codigo_cidade = cpe.codigo_cidade
  join orbek_fin.cliente c on c.codigo_cliente = n.codigo_cliente
  join orbek_fin.cep cpc on cpc.cep = replace(c.cep, '-', '')
  join orbek_fin.cidade cc on cc.codigo_cidade = cpc.codigo_cidade
  left join orbek_ven.categoria_pedido cat on cat.sequencial_categoria_pedido = n.sequencial_categoria_pedido
  left join orbek_ven.parametros pe on pe.codigo_empresa = n.codigo_empresa
  left join orbek_fis.pais pa on pa.id_pais = c.id_pais_cliente
)SQL" + kPropriedadeGadoTXT() + R"SQL(
  left join orbek_ven.condicao_pagamento cp on cp.sequencial_condicao_pagamento = n.sequencial_condicao_pagamento
  left join orbek_ven.transportadora t2 on t2.sequencial_transportadora = n.sequencial_transportadora
  left join orbek_ven.entidade te on te.id_entidade = t2.id_entidade
)SQL" + kLateraisSaidaTXT() + R"SQL(  cross join lateral (select sum(d.valor) as valor from orbek_mat.nota_saida_desconto d
                       where d.sequencial_nota_saida = n.sequencial_nota_saida) dsc
 where n.sequencial_nota_saida in (select numero from orbek.clausula_in where chave = 1)
 order by n.nota_saida, n.sequencial_nota_saida
)SQL";
    return s;
}

// The notes a stand-alone note refers to: the note it complements, and for a settlement's
// outgoing devolution the settlement's entry note (legal-entity rancher) or its devolution entry
// note (individual), each by its access key.
constexpr const char* kReferenciasAvulsaTXT = R"SQL(
select /*PRG# 5153*/ r.* from (
  select coalesce(nullif(trim(coalesce(nf.chave_acesso, o.chave_acesso_nfe)), ''), ' ') as "refNFe",
         orbek.codigo_uf_ibge(e.uf) as "cUF", to_char(coalesce(nf.data_emissao, o.data_emissao), 'YYMM') as "AAMM",
         lpad(orbek.so_numero(e.cgc), 14, '0') as "CNPJ", '01' as "mod",
         coalesce(nullif(orbek.so_numero(coalesce(nf.serie, o.serie)), ''), '1') as serie,
         trunc(coalesce(nf.numero_documento, o.nota_saida))::bigint::varchar as "nNF",
         ' Nota fiscal Nro. ' || trunc(coalesce(nf.numero_documento, o.nota_saida))::bigint || ' emitida em: '
           || to_char(coalesce(nf.data_emissao, o.data_emissao), 'DD/MM/YYYY') as observacao,
         n.id_nota_fiscal_referencia as id_nota_fiscal, 'C' as tipo, 1 as ordem
    from orbek_mat.nota_saida n
    join orbek_fis.empresa e on e.codigo_empresa = n.codigo_empresa
    left join orbek_nfe.nota_fiscal nf on nf.id_nota_fiscal = n.id_nota_fiscal_referencia
    left join orbek_mat.nota_saida o on o.id_nota_fiscal = n.id_nota_fiscal_referencia
   where n.sequencial_nota_saida = :SEQUENCIAL_NOTA::double precision and n.id_nota_fiscal_referencia is not null
  union all
  select coalesce(nullif(trim(nf.chave_acesso), ''), ' '), orbek.codigo_uf_ibge(e.uf), to_char(ne.data_emissao, 'YYMM'),
         lpad(orbek.so_numero(e.cgc), 14, '0'), '01', coalesce(nullif(orbek.so_numero(ne.serie), ''), '1'),
         trunc(ne.nota_entrada)::bigint::varchar,
         ' Nota fiscal Nro. ' || trunc(ne.nota_entrada)::bigint || ' emitida em: ' || to_char(ne.data_emissao, 'DD/MM/YYYY'),
         ne.id_nota_fiscal, 'D', 2
    from orbek_pec.acerto a
    join orbek_mat.nota_entrada ne
      on ne.sequencial_nota_entrada = case when coalesce(a.acerto_pessoa_juridica, 0) = 1 then a.sequencial_nota_entrada
                                           else a.seq_nota_entrada_devolucao end
    join orbek_fis.empresa e on e.codigo_empresa = ne.codigo_empresa
    left join orbek_nfe.nota_fiscal nf on nf.id_nota_fiscal = ne.id_nota_fiscal
   where a.seq_nota_saida_devolucao = :SEQUENCIAL_NOTA::double precision and coalesce(a.cancelado, 0) = 0
) r order by r.ordem, r."nNF"
)SQL";

} // namespace

// The items come from item_nota_servico, joined to the outgoing note by its sequential number, not
// from the item_saida_produto table of product sales.
const std::string& kItensAvulsaTXT() {
    // The values are positional and all are text, so two swapped ones would still compile and only
    // show up as a wrong statement.
    static const std::string s = itensServicoTXT(
        {"5152", "orbek_mat.item_nota_servico", "sequencial_item_nota_servico", "orbek_mat.nota_saida", "sequencial_nota_saida", "orbek_fis.base_icms"});
    return s;
}

// The references query set here numbers its two sources: the complemented note first (type "C"),
// then the settlement's entry note (type "D"), leaving out cancelled settlements. Within a source
// the order is by note number as text, so "10" comes before "9".
const ConsultasTipoNFeTXT& kConsultasAvulsaTXT() {
    // The struct only borrows the c_str() pointers. They stay valid because both strings are
    // function-local statics that are never changed; a temporary string in their place would leave
    // dangling pointers. The initialisers follow the field order: list, note, items, references.
    static const ConsultasTipoNFeTXT s{kListaFaturamentoTXT, kNotaAvulsaTXT().c_str(), kItensAvulsaTXT().c_str(), kReferenciasAvulsaTXT};
    return s;
}

} // namespace orbek::consultas_nfe_txt
