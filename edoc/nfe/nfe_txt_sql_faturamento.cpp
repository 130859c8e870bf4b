// The NF-e TXT run's queries of kind "F": invoiced outgoing notes of a loading list.
#include "edoc/nfe/nfe_txt_sql_fragmentos.h"

#include <string>

namespace orbek::consultas_nfe_txt {

namespace {

// The customer is foreign when its person type is "E" or its state "EX".
const std::string& kNotaFaturamentoTXT() {
    // In infCpl a part without data becomes '', as one null joined by || would blank the whole
    // text. The driver's part relies on this: 'Motorista: ' joined to a null name is null, and the
    // outer coalesce turns it into ''. The loading list's number needs no guard, since the inner
    // join to r excludes a null one. Freight of 200 at a rate of 12 gives an ICMS of 24. The
    // SUFRAMA text needs a validity date on or after the issue date. Payment condition and
    // delivery place come from the order, so without an order indPag is '0' and
    // sequencial_local_entrega is empty.
    static const std::string s = R"SQL(
select /*PRG# 5141*/
)SQL" + kIdentificacaoSaidaTXT() + R"SQL()SQL" + emitenteNotaTXT("'1'") + R"SQL()SQL" + destinatarioClienteTXT(true) + R"SQL(       -- delivery place
       coalesce(trunc(le.id_local_entrega)::bigint::varchar, '') as sequencial_local_entrega,
       case when x.estrangeiro then ' ' when c.tipo_pessoa = 'J' then lpad(orbek.so_numero(c.cgc), 14, '0')
            else lpad(orbek.so_numero(c.cgc), 11, '0') end as "CNPJentr",
       coalesce(nullif(trim(substr(le.endereco, 1, 60)), ''), ' ') as "xLgrentr",
       coalesce(nullif(trim(le.numero), ''), 'SN') as nroentr,
       ' ' as "xCplentr",
       coalesce(nullif(trim(substr(le.bairro, 1, 60)), ''), ' ') as "xBairroentr",
       case when x.estrangeiro then '9999999' else lpad(coalesce(cl.codigo_municipio_ibge, ''), 7, '0') end as "cMunentr",
       case when x.estrangeiro then 'Exterior' else coalesce(nullif(initcap(trim(cl.nome)), ''), ' ') end as "xMunentr",
       case when x.estrangeiro then 'EX' else coalesce(nullif(upper(trim(cl.uf)), ''), ' ') end as "UFentr",
)SQL" + kTotaisSaida1TXT() + R"SQL(       to_char(coalesce(n.desconto_valor, 0), 'FM999999999999990.00') as "vDesc",
)SQL" + kTotaisSaida2TXT() + R"SQL()SQL" + kTransporteSaidaTXT() + R"SQL(       coalesce(nullif(translate(upper(r.placa_veiculo), '- .', ''), ''), ' ') as placa,
       coalesce(nullif(upper(trim(n.uf_placa)), ''), ' ') as "UF_placa",
       ' ' as "RNTC",
)SQL" + kVolumesSaidaTXT() + R"SQL(       coalesce(nullif(trim(r.numero_lacre), ''), ' ') as "nLacre",
       -- additional information
       coalesce(nullif(substr(translate(coalesce(n.observacoes, ''), chr(13) || chr(10), ''), 1, 255), ''), ' ') as "infAdFisco",
       translate(
         case when pm.cnpj_emitente is not null and nullif(trim(e.sif), '') is not null
              then 'MERCADORIA PRODUZIDA POR ' || coalesce(nullif(trim(pm.nome_produtor), ''), trim(e.razao_social)) || ' SIF ' || trim(e.sif) || '. ' else '' end
         || case when x.estrangeiro then 'País destino: ' || coalesce(trim(pa.nome), '') || '. ' else '' end
         || 'Romaneio: ' || trunc(n.sequencial_romaneio)::bigint || '. '
         || case when nullif(trim(pd.numero_pedido), '') is not null then 'Nro pedido: ' || trim(pd.numero_pedido) || '. ' else '' end
         || case when pd.ordem_carregamento is not null then 'Seq.: ' || trunc(pd.ordem_carregamento)::bigint || '. ' else '' end
         || coalesce('Motorista: ' || coalesce(nullif(trim((select fm.nome from orbek_rh.funcionario fm
                                                            where fm.codigo_funcionario = r.codigo_motorista)), ''),
                                               nullif(trim(r.nome_motorista), '')) || '. ', '')
         || case when coalesce(n.frete, 0) > 0 and coalesce(pe.exibe_valor_frete_nfe, 0) = 1
                 then 'Valor frete: ' || orbek.numero_br(n.frete, 2) || '. ' else '' end
         || case when coalesce(n.frete, 0) > 0 and coalesce(pe.imprime_icms_frete_nota, 0) = 1
                 then ' Base Cálculo Frete: ' || orbek.numero_br(n.frete, 2) || ' Valor ICMS frete: '
                      || orbek.numero_br(round((n.frete * coalesce(n.aliquota_frete, 0) / 100)::numeric, 2), 2)
                      || ' Aliq.: ' || orbek.numero_br(coalesce(n.aliquota_frete, 0), 2) || '. ' else '' end
         || case when nullif(trim(r.numero_lacre), '') is not null then 'Nro lacre: ' || trim(r.numero_lacre) || '. ' else '' end
         || case when nullif(trim(n.observacoes_corpo), '') is not null then trim(n.observacoes_corpo) || '. ' else '' end
         || case when coalesce(cat.valida_suframa, 0) = 1 and nullif(trim(c.suframa), '') is not null
                      and c.data_validade_suframa::date >= n.data_emissao::date
                 then 'Cadastro SUFRAMA nro: ' || trim(c.suframa) || ' Validade: ' || to_char(c.data_validade_suframa, 'DD/MM/YYYY') || '. '
                 else '' end
         || case when coalesce(pe.utiliza_selo_fiscal, 0) = 1 and nullif(trim(n.selo_fiscal), '') is not null
                 then 'Esta NF-e acompanha selo fiscal nro. ' || trim(n.selo_fiscal) || '. ' else '' end
         || case when nullif(trim(n.observacoes_adicionais), '') is not null then trim(n.observacoes_adicionais) || '. ' else '' end,
         chr(13) || chr(10), '') as "infCpl",
       -- control columns
       n.id_nota_fiscal, n.codigo_empresa, n.sequencial_nota_saida as sequencial_nota, c.id_entidade, n.sequencial_romaneio
  from orbek_mat.nota_saida n
  join orbek_fis.empresa e on e.codigo_empresa = n.codigo_empresa
  join orbek_fin.cep cpe on cpe.cep = replace(e.cep, '-', '')
  join orbek_fin.cidade ce on ce.codigo_cidade = cpe.codigo_cidade
  join orbek_ven.romaneio r on r.sequencial_romaneio = n.sequencial_romaneio
  join orbek_ven.categoria_pedido cat on cat.sequencial_categoria_pedido = n.sequencial_categoria_pedido
  join orbek_fin.cliente c on c.codigo_cliente = n.codigo_cliente
  join orbek_ven.entidade ce2 on ce2.id_entidade = c.id_entidade
  left join orbek_ven.parametros pe on pe.codigo_empresa = n.codigo_empresa
  left join orbek_fin.cidade cc on cc.codigo_cidade = c.codigo_cidade
  left join orbek_fis.pais pa on pa.id_pais = c.id_pais_cliente
)SQL" + kPropriedadeAgricolaTXT() + R"SQL(
  left join orbek_ven.pedido pd on pd.sequencial_pedido = n.sequencial_pedido
  left join orbek_ven.condicao_pagamento cp on cp.sequencial_condicao_pagamento = pd.sequencial_condicao_pagamento
  left join orbek_fin.local_entrega le on le.id_local_entrega = pd.id_local_entrega
  left join orbek_fin.cidade cl on cl.codigo_cidade = le.codigo_cidade
  left join orbek_ven.transportadora t2 on t2.sequencial_transportadora = n.sequencial_transportadora
  left join orbek_ven.entidade te on te.id_entidade = t2.id_entidade
  left join orbek_ven.produtor_mercadoria_nfe pm on pm.cnpj_emitente = lpad(orbek.so_numero(e.cgc), 14, '0')
)SQL" + kLateraisSaidaTXT() + R"SQL( where n.sequencial_nota_saida in (select numero from orbek.clausula_in where chave = 1)
   and exists (select 1 from orbek_fis.tributacao_saida ts where ts.sequencial_nota_saida = n.sequencial_nota_saida)
   and (coalesce(pe.identificacao_ambiente_nfe, 2) = 2 or coalesce(cat.gera_doc_sem_validade_fiscal, 0) <> 1)
 order by n.nota_saida, n.sequencial_nota_saida
)SQL";
    // Three conditions decide which notes come back: the key is in orbek.clausula_in under chave
    // 1, the note has at least one row in tributacao_saida, and its category is not marked
    // gera_doc_sem_validade_fiscal unless the environment is 2. A company without parameters
    // counts as environment 2, the same default that emitenteNotaTXT uses for tpAmb. The inner
    // joins add to this: a note without its loading list, category, customer or customer entity is
    // left out too.
    return s;
}

// The lateral q settles three quantities per item. Type 'U' uses quantidade for all three.
// Otherwise qCom takes the summed weight of the lots if there are any, while qTrib and the
// quantity behind vProd ignore the lots; without lots, the three use the item's weight when
// nf_unidade is blank and quantidade when it is filled. Example: weight 100, lots of 60 and 41, no
// nf_unidade, price 10, discount 5 percent: qCom is 101, qTrib 100 and vProd 100 * 9.50 = 950.00.
// The count in lt tells an item without lots from one whose lots have null weights.
const std::string& kItensFaturamentoTXT() {
    // xProd ends with the quantity in brackets: '12.5000' becomes '12.5', and '10.0000' becomes
    // '10' because the inner rtrim stops at the point and the outer one removes it. The cut at 120
    // characters comes last, so a long description can lose the quantity. The price note in
    // infAdProd appears only when the unit price is below the highest positive price of the
    // configured table: 8 against 10 prints it, 10 against 10 does not. Without such a price the
    // comparison is null and the ELSE branch gives a space.
    static const std::string s = R"SQL(
select /*PRG# 5142*/
       row_number() over (order by i.id_item_saida_produto)::varchar as "nItem",
       case when coalesce(i.valor_unitario, 0) < pt.preco
            then 'Pauta Fiscal: Prod.: ' || coalesce(trim(p.codigo_produto), '') || ' Valor Pauta: ' || orbek.numero_br(pt.preco, 2) || '.'
            else ' ' end as "infAdProd",
       coalesce(nullif(trim(p.codigo_produto), ''), ' ') as "cProd",
       ' ' as "cEAN",
       substr(coalesce(case when (select upper(trim(cx.uf)) = 'EX' from orbek_fin.cliente cx where cx.codigo_cliente = n.codigo_cliente)
                            then nullif(trim(p.descricao_exportacao), '') end, trim(coalesce(p.descricao, '')))
              || ' (' || rtrim(rtrim(to_char(coalesce(i.quantidade, 0), 'FM99999999990.0000'), '0'), '.') || ')', 1, 120) as "xProd",
       coalesce(nullif(substr(replace(cf.codigo_ncm, '.', ''), 1, 8), ''), '00') as "NCM",
       ' ' as "EX_TIPI", ' ' as genero,
       lpad(trunc(coalesce(i.codigo_natureza_operacao, 0))::bigint::varchar, 4, '0') as "CFOP",
       coalesce(nullif(trim(i.nf_unidade), ''), nullif(trim(p.unidade_medida), ''), 'UN') as "uCom",
       to_char(q.com, 'FM99999999990.0000') as "qCom",
       to_char(coalesce(i.valor_unitario, 0), 'FM9999999990.0000') as "vUnCom",
       to_char(q.prod * (coalesce(i.valor_unitario, 0) - coalesce(i.valor_unitario, 0) * coalesce(i.desconto, 0) / 100), 'FM999999999999990.00') as "vProd",
       ' ' as "cEANtrib",
       coalesce(nullif(trim(i.nf_unidade), ''), nullif(trim(p.unidade_medida), ''), 'UN') as "uTrib",
       to_char(q.trib, 'FM99999999990.0000') as "qTrib",
       to_char(coalesce(i.valor_unitario, 0), 'FM9999999990.0000') as "vUnTrib",
       ' ' as "vFrete", ' ' as "vSeg", ' ' as "vDesc",
       -- ICMS
)SQL" + kTagIcmsTXT() + R"SQL(       '0' as orig,
       coalesce(nullif(trim(i.nf_modalidade_bc), ''), '3') as "modBC",
       to_char(case when orbek_fis.base_icms(i.sequencial_nota_saida) > 0 then coalesce(i.nf_base_icms, 0) else 0 end, 'FM999999999999990.00') as "vBC",
       to_char(coalesce(i.aliquota_icms, 0), 'FM99990.00') as "pICMS",
       to_char(coalesce(i.nf_valor_icms, 0), 'FM999999999999990.00') as "vICMS",
       case when coalesce(i.aliquota_reducao, 0) = 0 and (s.cst = '90' and coalesce(pe.identificacao_ambiente_nfe, 2) = 1
                                                          or coalesce(pe.identificacao_ambiente_nfe, 2) = 2) then ' '
            else to_char(coalesce(i.aliquota_reducao, 0), 'FM99990.00') end as "pRedBC",
       coalesce(nullif(trim(i.nf_modalidade_bc_st), ''), ' ') as "modBCST",
       ' ' as "pMVast",
       case when st.tem and coalesce(i.nf_reducao_bc_st, 0) <> 0 then to_char(i.nf_reducao_bc_st, 'FM99990.00') else ' ' end as "pRedBCST",
       case when st.tem then to_char(coalesce(i.nf_base_icms_st, 0), 'FM999999999999990.00') else ' ' end as "vBCST",
       case when st.tem then to_char(coalesce(i.nf_aliquota_icms_st, 0), 'FM99990.00') else ' ' end as "pICMSST",
       case when st.tem then to_char(coalesce(i.nf_valor_icms_st, 0), 'FM999999999999990.00') else ' ' end as "vICMSST",
       -- IPI
)SQL" + kTagIpiTXT() + R"SQL(       to_char(coalesce(i.nf_valor_ipi, 0), 'FM999999999999990.00') as "vIPI",
       to_char(coalesce(i.nf_base_ipi, 0), 'FM999999999999990.00') as "vBCIPI",
       to_char(coalesce(i.nf_aliquota_ipi, 0), 'FM99990.00') as "pIPI",
       -- PIS and COFINS
)SQL" + kTagPisTXT() + R"SQL(       to_char(coalesce(i.nf_base_pis, 0), 'FM999999999999990.00') as "vBC_PIS",
       to_char(coalesce(i.nf_aliquota_pis, 0), 'FM99990.00') as "pPIS",
       to_char(coalesce(i.nf_valor_pis, 0), 'FM999999999999990.00') as "vPIS",
       to_char(case when i.tipo_unidade_medida = 'P' then coalesce(i.peso, 0) else coalesce(i.quantidade, 0) end, 'FM99999999990.0000') as "qBCProd",
       to_char(coalesce(i.nf_valor_pis, 0), 'FM9999999990.0000') as "vAliqProd",
)SQL" + kTagCofinsTXT() + R"SQL(       to_char(coalesce(i.nf_base_cofins, 0), 'FM999999999999990.00') as "vBC_COFINS",
       to_char(coalesce(i.nf_aliquota_cofins, 0), 'FM99990.00') as "pCOFINS",
       to_char(coalesce(i.nf_valor_cofins, 0), 'FM999999999999990.00') as "vCOFINS",
       to_char(coalesce(i.quantidade, 0), 'FM99999999990.0000') as "qBCProd_COFINS",
       to_char(coalesce(i.nf_valor_cofins, 0), 'FM9999999990.0000') as "vAliqProd_COFINS"
  from orbek_ven.item_saida_produto i
  join orbek_mat.nota_saida n on n.sequencial_nota_saida = i.sequencial_nota_saida
  left join orbek_ven.parametros pe on pe.codigo_empresa = n.codigo_empresa
  left join orbek_ven.produto p on p.sequencial_produto = i.sequencial_produto
  left join orbek_fis.classificacao_fiscal cf on cf.id_classificacao_fiscal = p.id_classificacao_fiscal
  left join lateral (select sum(l.peso) as peso, count(*) as linhas from orbek_ven.item_saida_produto_lote l
                      where l.id_item_saida_produto = i.id_item_saida_produto) lt on true
  cross join lateral (select max(ip.preco) as preco from orbek_ven.item_preco ip
                        join orbek.config_orbek co on co.tabela_pauta = ip.codigo_tabela
                       where ip.sequencial_produto = i.sequencial_produto and ip.preco > 0) pt
  cross join lateral (select
      coalesce(nullif(substr(lpad(trim(i.nf_cst_icms), 3, '0'), 2, 2), ''), '40') as cst,
      coalesce(nullif(lpad(trim(i.nf_cst_ipi), 2, '0'), ''), '52') as ipi,
      coalesce(nullif(lpad(trim(i.nf_cst_pis), 2, '0'), ''), '07') as pis,
      coalesce(nullif(lpad(trim(i.nf_cst_cofins), 2, '0'), ''), '07') as cofins) s
  cross join lateral (select nullif(trim(i.nf_modalidade_bc_st), '') is not null as tem) st
  cross join lateral (select
      case when i.tipo_unidade_medida = 'U' then coalesce(i.quantidade, 0)
           when coalesce(lt.linhas, 0) > 0 then coalesce(lt.peso, 0)
           when nullif(trim(i.nf_unidade), '') is null then coalesce(i.peso, 0)
           else coalesce(i.quantidade, 0) end as com,
      case when i.tipo_unidade_medida = 'U' then coalesce(i.quantidade, 0)
           when nullif(trim(i.nf_unidade), '') is null then coalesce(i.peso, 0)
           else coalesce(i.quantidade, 0) end as trib,
      case when i.tipo_unidade_medida = 'U' then coalesce(i.quantidade, 0)
           when nullif(trim(i.nf_unidade), '') is null then coalesce(i.peso, 0)
           else coalesce(i.quantidade, 0) end as prod) q
 where i.sequencial_nota_saida = :SEQUENCIAL_NOTA::double precision
 order by i.id_item_saida_produto
)SQL";
    // Rules to keep when changing the columns above: nItem is numbered by id_item_saida_produto,
    // the same column as the final ORDER BY, so numbers and row order agree. The ST columns hang
    // on st.tem and are spaces when nf_modalidade_bc_st is blank; pRedBCST also needs a reduction
    // other than zero. A zero pRedBC is a space in environment 2, and in environment 1 with cst
    // '90'; with cst '20' in environment 1 it prints '0.00'. vBC is zero for the items of a note
    // whose orbek_fis.base_icms is not above zero.
    return s;
}

} // namespace

// Stands outside the unnamed namespace, unlike the other two texts, and constinit makes the
// compiler reject an initializer that would have to run at startup, so the pointer can be read
// during the static initialization of other files. A const pointer at this level has external
// linkage only if an extern declaration comes before it. The query differs from
// kListaDevolucaoEntradaTXT in taking the recipient from the customer: code 57 named 'Loja' gives
// '57 - Loja', cut at 40 characters. A note without a matching customer gives no row.
constinit const char* const kListaFaturamentoTXT = R"SQL(
select /*PRG# 5140*/ trunc(n.sequencial_nota_saida)::bigint::varchar as chave,
       lpad(coalesce(trunc(n.nota_saida)::bigint, 0)::varchar, 9, '0') as numero,
       lpad(coalesce(nullif(orbek.so_numero(n.serie), ''), '1'), 3, '0') as serie,
       substr(coalesce(trunc(c.codigo_cliente)::bigint::varchar, '') || ' - ' || coalesce(c.nome_cliente, ''), 1, 40) as destinatario
  from orbek_mat.nota_saida n
  join orbek_fin.cliente c on c.codigo_cliente = n.codigo_cliente
 where n.sequencial_nota_saida = :NOTA::double precision
)SQL";

// Gathers the queries of the kind in the order list, note, items. The list takes one outgoing note
// key as :NOTA. The note query takes its keys from orbek.clausula_in and returns sequencial_nota,
// and the item query is run for one note at a time, with that key as :SEQUENCIAL_NOTA. The item
// query does not repeat the note query's filters, so it would also return items of a note that the
// note query leaves out.
const ConsultasTipoNFeTXT& kConsultasFaturamentoTXT() {
    // The first call builds the two long texts and later calls return the same struct; C++ makes
    // this initialization happen once even with several threads. The pointers stay valid because
    // both texts are static strings returned by reference. The closing nullptr means there is no
    // references query for this kind.
    static const ConsultasTipoNFeTXT s{kListaFaturamentoTXT, kNotaFaturamentoTXT().c_str(), kItensFaturamentoTXT().c_str(), nullptr};
    return s;
}

} // namespace orbek::consultas_nfe_txt
