// The NF-e TXT run's queries of kind "FE": the settlement's entry note issued for a rancher.
#include "edoc/nfe/nfe_txt_sql_fragmentos.h"

#include <string>

namespace orbek::consultas_nfe_txt {

namespace {

// Returns one row per requested entry note, with header, issuer, recipient, totals, transport and
// free text side by side. Aliases are quoted where case matters, because PostgreSQL folds unquoted
// names to lower case; renaming one changes the result's column name. The joins to company, issuer
// postal code and its city, supplier and entity are inner, so a note lacking one of them yields no
// row. Rancher, property, settlement, carrier and parameters are outer joined, and their absence
// only triggers the fallbacks. The notes come from orbek.clausula_in under chave 1, so that list
// must be filled before the query runs; an empty list returns nothing.
const std::string& kNotaFaturamentoEntradaTXT() {
    // The text is joined once, on the first call, and kept for the life of the program. The
    // spliced issuer piece sits between a line ending in a comma and the start of a new column, so
    // it must consist of whole columns and end in a comma itself; any alias it names must exist in
    // this FROM. In most text columns NULL and empty both become a single blank through
    // coalesce(nullif(..., ''), ' '). Amounts use FM masks with a fixed point and two forced
    // decimals, so a missing discount gives "0.00". Weights are rounded to the configured places
    // first: 1234.5678 at 2 places prints as "1234.570".
    static const std::string s = R"SQL(
select /*PRG# 5144*/
       trim(coalesce(pe.versao_xml_nfe, '4.00')) as versao,
       'NFe' || orbek_mat.chave_acesso_nfe(n.sequencial_nota_entrada, 'EG') as id,
       right(orbek_mat.chave_acesso_nfe(n.sequencial_nota_entrada, 'EG'), 1) as "cDV",
       orbek.codigo_uf_ibge(e.uf) as "cUF",
       lpad(trunc(n.sequencial_nota_entrada)::bigint::varchar, 9, '0') as "cNF",
       coalesce(nullif(substr(trim((select max(trunc(te.codigo_natureza_operacao)::bigint || ' ' || coalesce(trim(no.nome), trim(no.descricao), ''))
                                      from orbek_mat.tributacao_entrada te
                                      left join orbek_mat.natureza_operacao no on no.codigo_natureza_operacao = te.codigo_natureza_operacao
                                     where te.sequencial_nota_entrada = n.sequencial_nota_entrada
                                       and te.codigo_natureza_operacao is not null)), 1, 60), ''), ' ') as "natOp",
       ip.ind as "indPag",
       '55' as "mod",
       coalesce(nullif(orbek.so_numero(n.serie), ''), '1') as serie,
       trunc(n.nota_entrada)::bigint::varchar as "nNF",
       to_char(n.data_emissao, 'YYYY-MM-DD') as "dEmi",
       to_char(coalesce(n.data_entrada, n.data_emissao), 'YYYY-MM-DD') as "dSaiEnt",
       '0' as "tpNF",
)SQL" + emitenteNotaTXT("'1'") + R"SQL(       -- recipient: the supplier's entity, the rancher's tax id, the property's address
       coalesce(nullif(trim(substr(en.nome, 1, 60)), ''), ' ') as "xNomedest",
       case when x.estrangeiro then ' '
            else coalesce(nullif(case when nullif(trim(pr.inscricao_produtor), '') is not null
                                      then orbek.completar_ie(pr.inscricao_produtor, coalesce(pr.uf, en.uf), 'P')
                                      else orbek.completar_ie(en.inscricao_estadual, en.uf, en.tipo_entidade) end, ''), ' ') end as "IEdest",
       ' ' as "ISUF",
       d.tag as "TAG_E02_03",
       case when x.estrangeiro then ' ' when d.tag = '02' then lpad(d.documento, 14, '0') else lpad(d.documento, 11, '0') end as "CNPJdest",
       coalesce(nullif(trim(substr(case when x.estrangeiro then f.endereco else coalesce(pr.endereco, en.endereco) end, 1, 60)), ''), ' ') as "xLgrdest",
       coalesce(nullif(trim(case when x.estrangeiro then f.numero else coalesce(pr.numero, en.numero) end), ''), 'SN') as nrodest,
       ' ' as "xCpldest",
       coalesce(nullif(trim(substr(case when x.estrangeiro then f.bairro else en.bairro end, 1, 60)), ''), ' ') as "xBairrodest",
       case when x.estrangeiro then '9999999' else lpad(coalesce(cd.codigo_municipio_ibge, ''), 7, '0') end as "cMundest",
       case when x.estrangeiro then 'Exterior' else coalesce(nullif(initcap(trim(coalesce(cd.nome, pr.cidade, en.cidade))), ''), ' ') end as "xMundest",
       case when x.estrangeiro then 'EX' else coalesce(nullif(upper(trim(coalesce(pr.uf, en.uf))), ''), ' ') end as "UFdest",
       coalesce(nullif(replace(coalesce(pr.cep, en.cep), '-', ''), ''), ' ') as "CEPdest",
       case when x.estrangeiro then coalesce(trunc(pa.codigo_pais)::bigint::varchar, ' ') else '1058' end as "cPaisdest",
       case when x.estrangeiro then coalesce(nullif(upper(trim(pa.nome)), ''), ' ') else 'BRASIL' end as "xPaisdest",
       coalesce(nullif(replace(substr(lpad(orbek.so_numero(coalesce(pr.telefone, en.telefone, en.fone)), 11, ' '), 2, 10), ' ', ''), ''), ' ') as fonedest,
       '' as sequencial_local_entrega,
       -- totals
       to_char(orbek_mat.f_base_icms(n.sequencial_nota_entrada), 'FM999999999999990.00') as "vBC_ICMS",
       to_char(orbek_mat.f_valor_icms(n.sequencial_nota_entrada), 'FM999999999999990.00') as "vICMS",
       to_char(orbek_fis.base_icms_substituicao_entr(n.sequencial_nota_entrada), 'FM999999999999990.00') as "vBCST_ICMS",
       to_char(orbek_fis.valor_icms_substituicao_entr(n.sequencial_nota_entrada), 'FM999999999999990.00') as "vST",
       to_char(coalesce(n.total_produtos, 0), 'FM999999999999990.00') as "vProd",
       case when coalesce(pe.exibe_valor_frete_nfe, 0) <> 0 then to_char(coalesce(n.frete, 0), 'FM999999999999990.00') else ' ' end as "vFrete",
       ' ' as "vSeg",
       to_char(coalesce(n.descontos, 0), 'FM999999999999990.00') as "vDesc",
       ' ' as "vII",
       to_char(coalesce(n.valor_ipi, 0), 'FM999999999999990.00') as "vIPI",
       to_char(coalesce(tx.pis, 0), 'FM999999999999990.00') as "vPIS",
       to_char(coalesce(tx.cofins, 0), 'FM999999999999990.00') as "vCOFINS",
       to_char(coalesce(n.despesas_acessorias, 0), 'FM999999999999990.00') as "vOutro",
       to_char(coalesce(n.valor_total, 0), 'FM999999999999990.00') as "vNF",
       -- transport: the carrier of the order's cattle receptions (one), else the note's own outside
       -- a settlement; several or none: blanks
       case when n.tipo_frete = 'C' then '0' else '1' end as "modFrete",
       coalesce(nullif(trim(substr(coalesce(tep.nome, tp.razao_social), 1, 60)), ''), ' ') as "xNome_TRANS",
       coalesce(nullif(orbek.completar_ie(tep.inscricao_estadual, tep.uf, tep.tipo_entidade), ''), ' ') as "IE_TRANS",
       coalesce(nullif(trim(substr(trim(coalesce(tp.endereco, tep.endereco, '') || ' ' || coalesce(tep.numero, '')), 1, 60)), ''), ' ') as "xEnder_TRANS",
       coalesce(nullif(upper(trim(coalesce(tp.uf, tep.uf))), ''), ' ') as "UF_TRANS",
       coalesce(nullif(initcap(trim(coalesce(tp.cidade, tep.cidade))), ''), ' ') as "xMun_TRANS",
       case when tp.sequencial_transportadora is null then 'X05| '
            when tep.tipo_entidade = 'J' or length(orbek.so_numero(coalesce(tp.cgc, tep.cpf_cnpj))) > 11
            then 'X04|' || lpad(orbek.so_numero(coalesce(tp.cgc, tep.cpf_cnpj)), 14, '0')
            else 'X05|' || lpad(orbek.so_numero(coalesce(tep.cpf_cnpj, tp.cgc)), 11, '0') end as "CPF_CNPJ_TRANS",
       coalesce(nullif(translate(upper(coalesce(vc.placa, n.placa_veiculo)), '- .', ''), ''), ' ') as placa,
       coalesce(nullif(upper(trim(n.uf_placa)), ''), ' ') as "UF_placa",
       ' ' as "RNTC",
       coalesce(trunc(vol.cabecas)::bigint::varchar, ' ') as "qVol",
       coalesce(nullif(trim(vol.especie), ''), ' ') as esp,
       ' ' as marca, ' ' as "nVol",
       case when coalesce(pe.exibe_peso_nfe_entrada, 1) = 0 then ' '
            else to_char(round(coalesce(ps.liquido, n.peso_liquido, 0)::numeric, trunc(coalesce(pe.casa_decimal_peso_nfe, 3))::int), 'FM999999999990.000') end as "pesoL",
       case when coalesce(pe.exibe_peso_nfe_entrada, 1) = 0 then ' '
            else to_char(round(coalesce(ps.bruto, n.peso_bruto, 0)::numeric, trunc(coalesce(pe.casa_decimal_peso_nfe, 3))::int), 'FM999999999990.000') end as "pesoB",
       ' ' as "nLacre",
       coalesce(nullif(substr(translate(coalesce(n.observacoes, ''), chr(13) || chr(10), ''), 1, 255), ''), ' ') as "infAdFisco",
       translate(
            case when coalesce(n.descontos, 0) > 0 then 'Desconto: ' || orbek.numero_br(n.descontos, 2) || '. ' else '' end
         || case when coalesce(pec.destaca_funrural, 0) = 1 and coalesce(a.valor_funrural, 0) > 0
                 then coalesce(trim(pp.descricao_funrural), 'Funrural') || ' ' || orbek.numero_br(coalesce(pp.funrural_pessoa_fisica, 0), 2)
                      || '% : ' || orbek.numero_br(a.valor_funrural, 2) || '. ' else '' end
         || case when coalesce(n.icms_rec_origem, 0) > 0 then 'ICMS rec. na origem: ' || orbek.numero_br(n.icms_rec_origem, 2) || '. ' else '' end
         || case when coalesce(a.valor_adiantamento, 0) > 0 then 'Adiantamento: ' || orbek.numero_br(a.valor_adiantamento, 2) || '. ' else '' end
         || case when coalesce(tx.irrf, 0) > 0 then 'IRRF: ' || orbek.numero_br(tx.irrf, 2) || '. ' else '' end
         || case when coalesce(tx.inss, 0) > 0 then 'INSS: ' || orbek.numero_br(tx.inss, 2) || '. ' else '' end
         || case when coalesce(tx.csll, 0) > 0 then 'CSLL: ' || orbek.numero_br(tx.csll, 2) || '. ' else '' end
         || case when nfp.quantas = 1 then 'NFP n. ' || nfp.menor
                 when nfp.quantas = 2 then 'NFP n. ' || nfp.menor || ' e ' || nfp.maior
                 when nfp.quantas > 2 then 'NFP n. ' || nfp.menor || ' a ' || nfp.maior else '' end
         || case when nfp.quantas > 0 then ' de ' || to_char(nfp.emissao, 'DD/MM/YYYY')
                      || case when (select count(*) = 1 and bool_and(coalesce(la.integral, 1) = 0)
                                      from orbek_pec.acerto_lote al
                                      left join orbek_pec.lote_abate la on la.id_lote_abate = al.id_lote_abate
                                     where al.id_acerto = a.id_acerto) then ' ENTRADA PARCIAL' else '' end
                      || '; ' else '' end
         || case when nullif(trim(n.observacoes_adicionais), '') is not null then trim(n.observacoes_adicionais) || '. ' else '' end,
         chr(13) || chr(10), '') as "infCpl",
       n.id_nota_fiscal, n.codigo_empresa, n.sequencial_nota_entrada as sequencial_nota, en.id_entidade,
       a.id_acerto, n.id_propriedade_rural, n.id_ordem_compra_gado
  from orbek_mat.nota_entrada n
  join orbek_fis.empresa e on e.codigo_empresa = n.codigo_empresa
  join orbek_fin.cep cpe on cpe.cep = replace(e.cep, '-', '')
  join orbek_fin.cidade ce on ce.codigo_cidade = cpe.codigo_cidade
  join orbek_mat.fornecedor f on f.codigo_fornecedor = n.codigo_fornecedor
  join orbek_ven.entidade en on en.id_entidade = f.id_entidade
  left join orbek_ven.parametros pe on pe.codigo_empresa = n.codigo_empresa
  left join orbek_pec.parametros pp on pp.codigo_empresa = n.codigo_empresa
  left join orbek_pec.pecuarista pec on pec.id_entidade = en.id_entidade
  left join orbek_pec.propriedade_rural pr on pr.id_propriedade_rural = n.id_propriedade_rural
  left join orbek_fin.cep cpd on cpd.cep = replace(coalesce(pr.cep, en.cep), '-', '')
  left join orbek_fin.cidade cd on cd.codigo_cidade = coalesce(cpd.codigo_cidade, en.codigo_cidade)
  left join orbek_fis.pais pa on pa.id_pais = (select c.id_pais_cliente from orbek_fin.cliente c where c.id_entidade = en.id_entidade limit 1)
  left join lateral (select ac.* from orbek_pec.acerto ac
                      where (ac.sequencial_nota_entrada = n.sequencial_nota_entrada or ac.seq_nota_entrada_devolucao = n.sequencial_nota_entrada)
                        and coalesce(ac.cancelado, 0) = 0
                      order by ac.id_acerto desc limit 1) a on true
  cross join lateral (select upper(trim(coalesce(n.uf, ''))) = 'EX' as estrangeiro) x
  cross join lateral (select case when coalesce(pec.possui_cnpj, 0) = 1 or f.tipo_pessoa = 'J' or en.tipo_entidade = 'J' then '02' else '03' end as tag,
                             coalesce(nullif(orbek.so_numero(case when coalesce(pec.possui_cnpj, 0) = 1 then pec.cnpj end), ''),
                                      nullif(orbek.so_numero(pec.cpf_cnpj), ''), orbek.so_numero(en.cpf_cnpj), '') as documento) d
  cross join lateral (select case
        when a.id_acerto is not null then
          (select case when count(*) = 0 then '2' when sum(coalesce(fp.data::date - a.data::date, 0)) = 0 then '0' else '1' end
             from orbek_pec.acerto_forma_pagamento fp where fp.id_acerto = a.id_acerto)
        else (select case when cp.sequencial_condicao_pagamento is null then '2' when coalesce(cp.dias, 0) = 0 then '0' else '1' end
                from (select 1) u left join orbek_ven.condicao_pagamento cp on cp.sequencial_condicao_pagamento = n.sequencial_condicao_pagamento)
        end as ind) ip
  cross join lateral (select sum(case when coalesce(codigo_tipo_imposto, tipo_imposto) = 3 then imposto_creditado end) as pis,
                             sum(case when coalesce(codigo_tipo_imposto, tipo_imposto) = 4 then imposto_creditado end) as cofins,
                             sum(case when coalesce(codigo_tipo_imposto, tipo_imposto) = 5 then imposto_creditado end) as irrf,
                             sum(case when coalesce(codigo_tipo_imposto, tipo_imposto) = 6 then imposto_creditado end) as inss,
                             sum(case when coalesce(codigo_tipo_imposto, tipo_imposto) = 11 then imposto_creditado end) as csll
                        from orbek_mat.tributacao_entrada where sequencial_nota_entrada = n.sequencial_nota_entrada) tx
  cross join lateral (select case when n.id_ordem_compra_gado is null then n.sequencial_transportadora
                                  when count(distinct rg.sequencial_transportadora) = 1 and count(*) = count(rg.sequencial_transportadora)
                                  then max(rg.sequencial_transportadora) end as transportadora
                        from orbek_pec.recebimento_gado rg where rg.id_ordem_compra_gado = n.id_ordem_compra_gado) tr
  left join orbek_ven.transportadora tp on tp.sequencial_transportadora = tr.transportadora
  left join orbek_ven.entidade tep on tep.id_entidade = tp.id_entidade
  left join lateral (select rg.placa_caminhao as placa from orbek_pec.recebimento_gado rg
                      where rg.id_ordem_compra_gado = n.id_ordem_compra_gado and nullif(trim(rg.placa_caminhao), '') is not null
                      order by rg.id_recebimento_gado limit 1) vc on true
  cross join lateral (select sum(pg.peso_bruto - coalesce(pg.peso_tara, 0)) as liquido, sum(pg.peso_bruto) as bruto
                        from orbek_pec.pesagem_gado pg where pg.id_ordem_compra_gado = n.id_ordem_compra_gado) ps
  cross join lateral (select coalesce((select sum(ie.quantidade) from orbek_pec.item_especie_nota ie where ie.sequencial_nota_entrada = n.sequencial_nota_entrada),
                                      (select sum(idn.quantidade) from orbek_pec.item_descricao_nota idn where idn.sequencial_nota_entrada = n.sequencial_nota_entrada)) as cabecas,
                             (select max(ge.descricao) from orbek_pec.item_especie_nota ie
                                join orbek_pec.especie_gado eg on eg.id_especie_gado = ie.id_especie_gado
                                join orbek_pec.grupo_especie ge on ge.id_grupo_especie = eg.id_grupo_especie
                               where ie.sequencial_nota_entrada = n.sequencial_nota_entrada) as especie) vol
  cross join lateral (select count(distinct np.numero_nota_fiscal_produtor) as quantas,
                             trunc(min(np.numero_nota_fiscal_produtor))::bigint::varchar as menor,
                             trunc(max(np.numero_nota_fiscal_produtor))::bigint::varchar as maior,
                             max(np.data_emissao) as emissao
                        from orbek_pec.nota_fiscal_produtor np
                       where np.id_ordem_compra_gado = n.id_ordem_compra_gado
                         and np.id_propriedade_rural is not distinct from n.id_propriedade_rural
                         and np.id_entidade = en.id_entidade) nfp
 where n.sequencial_nota_entrada in (select numero from orbek.clausula_in where chave = 1)
 order by n.nota_entrada, n.sequencial_nota_entrada
)SQL";
    // Each lateral above yields exactly one row per note, by aggregating, by limit 1 or by having
    // no table; plain joins to receptions, weighings or settlements would repeat the note. The
    // settlement is the newest one not cancelled that names the note as entry or return. With a
    // purchase order, the carrier counts only if every reception names the same one: carriers 7
    // and 7 give 7, but 7 and NULL give none. Every piece of "infCpl" ends in else '' because one
    // NULL operand of || would blank the whole text. Producer notes 120, 125 and 130 read "NFP n.
    // 120 a 130", while two read "120 e 125".
    return s;
}

// Species items, then description items, numbered on from the species (one numbering for the
// note: an item number is never repeated).
const std::string& kItensFaturamentoEntradaTXT() {
    // The union's first branch names the columns and the second matches them by position alone, so
    // a new column must be added at the same place in both. Species items take the species code as
    // product code, description items their own id. A description item with no quantity is counted
    // by its weight: quantity 0 and weight 350.5 give "350.5000". Sorting by parte before id puts
    // description item 3 after species items 10 and 12, which are numbered 3, 1 and 2. row_number
    // and the final order by use the same keys, so rows arrive in "nItem" order; change both
    // together.
    static const std::string s = R"SQL(
select /*PRG# 5145*/
       row_number() over (order by k.parte, k.id)::varchar as "nItem",
       ' ' as "infAdProd",
       k.cprod as "cProd", ' ' as "cEAN",
       coalesce(nullif(substr(trim(k.descricao), 1, 120), ''), ' ') as "xProd",
       coalesce(nullif(substr(replace(cf.codigo_ncm, '.', ''), 1, 8), ''), '00') as "NCM",
       ' ' as "EX_TIPI", ' ' as genero,
       lpad(coalesce((select trunc(max(te.codigo_natureza_operacao))::bigint::varchar from orbek_mat.tributacao_entrada te
                       where te.sequencial_nota_entrada = n.sequencial_nota_entrada), '0'), 4, '0') as "CFOP",
       coalesce(nullif(trim(k.unidade), ''), 'CB') as "uCom",
       to_char(coalesce(k.quantidade, 0), 'FM99999999990.0000') as "qCom",
       to_char(coalesce(k.valor_unitario, 0), 'FM9999999990.0000') as "vUnCom",
       to_char(coalesce(k.total, 0), 'FM999999999999990.00') as "vProd",
       ' ' as "cEANtrib",
       coalesce(nullif(trim(k.unidade), ''), 'CB') as "uTrib",
       to_char(coalesce(k.quantidade, 0), 'FM99999999990.0000') as "qTrib",
       to_char(coalesce(k.valor_unitario, 0), 'FM9999999990.0000') as "vUnTrib",
       ' ' as "vFrete", ' ' as "vSeg", ' ' as "vDesc",
)SQL" + kTagIcmsTXT() + R"SQL(       '0' as orig, '3' as "modBC",
       to_char(case when orbek_mat.f_base_icms(n.sequencial_nota_entrada) > 0 then coalesce(k.base_icms, 0) else 0 end, 'FM999999999999990.00') as "vBC",
       to_char(coalesce(k.aliquota_icms, 0), 'FM99990.00') as "pICMS",
       to_char(round((coalesce(k.base_icms, 0) * coalesce(k.aliquota_icms, 0) / 100)::numeric, 2), 'FM999999999999990.00') as "vICMS",
       case when coalesce(k.reducao, 0) = 0 then ' ' else to_char(k.reducao, 'FM99990.00') end as "pRedBC",
       ' ' as "modBCST", ' ' as "pMVast", ' ' as "pRedBCST", ' ' as "vBCST", ' ' as "pICMSST", ' ' as "vICMSST",
)SQL" + kTagIpiTXT() + R"SQL(       to_char(coalesce(k.valor_ipi, 0), 'FM999999999999990.00') as "vIPI",
       to_char(coalesce(k.base_ipi, 0), 'FM999999999999990.00') as "vBCIPI",
       to_char(coalesce(k.aliquota_ipi, 0), 'FM99990.00') as "pIPI",
)SQL" + kTagPisTXT() + R"SQL(       to_char(coalesce(k.base_pis, 0), 'FM999999999999990.00') as "vBC_PIS",
       to_char(coalesce(k.aliquota_pis, 0), 'FM99990.00') as "pPIS",
       to_char(coalesce(k.valor_pis, 0), 'FM999999999999990.00') as "vPIS",
       to_char(coalesce(k.quantidade, 0), 'FM99999999990.0000') as "qBCProd",
       to_char(coalesce(k.valor_pis, 0), 'FM9999999990.0000') as "vAliqProd",
)SQL" + kTagCofinsTXT() + R"SQL(       to_char(coalesce(k.base_cofins, 0), 'FM999999999999990.00') as "vBC_COFINS",
       to_char(coalesce(k.aliquota_cofins, 0), 'FM99990.00') as "pCOFINS",
       to_char(coalesce(k.valor_cofins, 0), 'FM999999999999990.00') as "vCOFINS",
       to_char(coalesce(k.quantidade, 0), 'FM99999999990.0000') as "qBCProd_COFINS",
       to_char(coalesce(k.valor_cofins, 0), 'FM9999999990.0000') as "vAliqProd_COFINS"
  from orbek_mat.nota_entrada n
  join (select 1 as parte, ie.id_item_especie_nota as id, ie.sequencial_nota_entrada as nota,
               trunc(ie.id_especie_gado)::bigint::varchar as cprod, eg.descricao, ge.id_classificacao_fiscal as classificacao,
               coalesce(ie.codigo_unidade_medida, eg.codigo_unidade_medida) as unidade, ie.quantidade, ie.valor_unitario,
               ie.valor_total as total, ie.base_calculo_icms as base_icms, ie.aliquota_icms, ie.reducao_base_icms as reducao,
               coalesce(ie.situacao_tributaria_icms, ie.codigo_situacao_tributaria) as cst_icms, ie.situacao_tributaria_ipi as cst_ipi,
               ie.valor_ipi_nfe as valor_ipi, ie.base_calculo_ipi as base_ipi, ie.aliquota_ipi_nfe as aliquota_ipi,
               ie.situacao_tributaria_pis as cst_pis, ie.base_calculo_pis as base_pis, ie.aliquota_percentual_pis as aliquota_pis, ie.valor_pis_nfe as valor_pis,
               ie.situacao_tributaria_cofins as cst_cofins, ie.base_calculo_cofins as base_cofins, ie.aliquota_percentual_cofins as aliquota_cofins, ie.valor_cofins_nfe as valor_cofins
          from orbek_pec.item_especie_nota ie
          left join orbek_pec.especie_gado eg on eg.id_especie_gado = ie.id_especie_gado
          left join orbek_pec.grupo_especie ge on ge.id_grupo_especie = eg.id_grupo_especie
        union all
        select 2, d.id_item_descricao_nota, d.sequencial_nota_entrada, trunc(d.id_item_descricao_nota)::bigint::varchar, d.descricao,
               d.id_classificacao_fiscal, d.codigo_unidade_medida,
               case when coalesce(d.quantidade, 0) = 0 then d.peso else d.quantidade end, d.valor_unitario,
               d.valor_total_item, d.valor_total_item, d.aliquota_icms, d.reducao_icms,
               coalesce(d.situacao_tributaria_icms, d.codigo_situacao_tributaria), d.situacao_tributaria_ipi,
               d.valor_ipi, null, d.aliquota_ipi_nfe,
               d.situacao_tributaria_pis, d.base_calculo_pis, d.aliquota_percentual_pis, d.valor_pis_nfe,
               d.situacao_tributaria_cofins, d.base_calculo_cofins, d.aliquota_percentual_cofins, d.valor_cofins_nfe
          from orbek_pec.item_descricao_nota d) k on k.nota = n.sequencial_nota_entrada
  left join orbek_fis.classificacao_fiscal cf on cf.id_classificacao_fiscal = k.classificacao
  cross join lateral (select
      coalesce(nullif(substr(lpad(trim(k.cst_icms), 3, '0'), 2, 2), ''), '40') as cst,
      coalesce(nullif(lpad(trim(k.cst_ipi), 2, '0'), ''), '52') as ipi,
      coalesce(nullif(lpad(trim(k.cst_pis), 2, '0'), ''), '07') as pis,
      coalesce(nullif(lpad(trim(k.cst_cofins), 2, '0'), ''), '07') as cofins) s
 where n.sequencial_nota_entrada = :SEQUENCIAL_NOTA::double precision
 order by k.parte, k.id
)SQL";
    // The lateral s normalises the tax situation codes before they are used. For ICMS the code is
    // padded to three characters and the last two are kept, so both "140" and "40" give "40", and
    // "60" gives "60". The other codes are padded to two, so "7" becomes "07". NULL falls back to
    // 40 for ICMS, 52 for IPI and 07 for PIS and COFINS. The CFOP is looked up per note, not per
    // item, so all items of a note carry the same one, or "0000" when no tax row has a code. Item
    // ICMS is base times rate: 1000 at 12 gives "120.00".
    return s;
}

} // namespace

// Finds a single note by its key, bound as :NOTA, and gives the fields that identify it in a list.
// Because other note kinds share this query, a change here reaches them too. Supplier and entity
// are outer joined, so a note without them is still listed; the name falls back from the entity's
// to the supplier's. Note 123 with no series gives "000000123" and "001". The recipient is cut to
// 40 characters including its id and the dash, so a long id leaves less room for the name. The
// header's extern declaration is what gives this const pointer external linkage, and constinit
// guarantees it is set before any dynamic initialisation.
constinit const char* const kListaFaturamentoEntradaTXT = R"SQL(
select /*PRG# 5143*/ trunc(n.sequencial_nota_entrada)::bigint::varchar as chave,
       lpad(coalesce(trunc(n.nota_entrada)::bigint, 0)::varchar, 9, '0') as numero,
       lpad(coalesce(nullif(orbek.so_numero(n.serie), ''), '1'), 3, '0') as serie,
       substr(coalesce(trunc(en.id_entidade)::bigint::varchar, '') || ' - ' || coalesce(en.nome, f.razao_social, ''), 1, 40) as destinatario
  from orbek_mat.nota_entrada n
  left join orbek_mat.fornecedor f on f.codigo_fornecedor = n.codigo_fornecedor
  left join orbek_ven.entidade en on en.id_entidade = f.id_entidade
 where n.sequencial_nota_entrada = :NOTA::double precision
)SQL";

// Bundles this kind's statements in the fixed order list, note, items. The first call also
// triggers the building of the note and item texts, which in turn call the shared pieces, so
// nothing needs to be set up beforehand and it may be called while other files' statics are still
// starting.
const ConsultasTipoNFeTXT& kConsultasFaturamentoEntradaTXT() {
    // The table holds bare pointers and owns no text. The c_str() pointers stay valid because each
    // function returns a reference to its own static const string, which is neither changed nor
    // moved after construction; if one of them returned a string by value, its pointer would
    // dangle as soon as this initialiser ended. Initialisation is positional, so the order must
    // follow the member order of ConsultasTipoNFeTXT. The last member is null because this kind
    // supplies no statement for it.
    static const ConsultasTipoNFeTXT s{kListaFaturamentoEntradaTXT, kNotaFaturamentoEntradaTXT().c_str(),
                                       kItensFaturamentoEntradaTXT().c_str(), nullptr};
    // Every call returns a reference to the same object, so callers may keep it, or the pointers
    // in it, without copying the SQL. The language makes the first initialisation of a local
    // static safe against concurrent calls, and the table is const afterwards, so reading it needs
    // no lock.
    return s;
}

} // namespace orbek::consultas_nfe_txt
