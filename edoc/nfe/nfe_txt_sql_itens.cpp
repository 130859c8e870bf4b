// The tax tags of an item and the items of the notes that write service items, in the item
// queries of the NF-e TXT run.
#include "edoc/nfe/nfe_txt_sql_fragmentos.h"

#include <string>

namespace orbek::consultas_nfe_txt {

// The tax groups of an item from its codes (lateral "s": cst, ipi, pis, cofins, each with the
// default of a missing code): the ICMS group of the situation code, IPI's group and whether the
// plant recovers it, the PIS and COFINS groups.
const std::string& kTagIcmsTXT() {
    // The text is built once and handed out by reference. It starts with a column and ends with a
    // comma, so it fits only in the middle of a select list whose query has the lateral "s" in
    // scope. Codes 40, 41 and 50 share group '06', and a code outside the list falls there too. An
    // item code of '020' reaches this as s.cst '20' and gives TAG_N '04'; '051' gives '07'.
    static const std::string s = R"SQL(       s.cst as "CST",
       case s.cst when '00' then '02' when '10' then '03' when '20' then '04' when '30' then '05'
                  when '40' then '06' when '41' then '06' when '50' then '06' when '51' then '07'
                  when '60' then '08' when '70' then '09' when '90' then '10' else '06' end as "TAG_N",
)SQL";
    return s;
}
// Codes 00, 49, 50 and 99 go to group '07' and the others to '08', so a NULL code, which the items
// query reads as '52', ends in '08'.
const std::string& kTagIpiTXT() {
    // CRIA_TAG_O comes from the highest recupera_ipi of the whole configuration table, not from
    // the item, so it is the same on each row. An empty table counts as 0 and gives 'NAO'.
    static const std::string s = R"SQL(       case when (select coalesce(max(recupera_ipi), 0) from orbek.config_orbek) = 1 then 'SIM' else 'NAO' end as "CRIA_TAG_O",
       ' ' as "clEnq", ' ' as "CNPJProd", ' ' as "cSelo", ' ' as "qSelo", '999' as "cEnq",
       case when s.ipi in ('00', '49', '50', '99') then '07' else '08' end as "TAG_O07_O08",
       s.ipi as "CST_IPI",
)SQL";
    return s;
}
// Codes 01 and 02 share group '02', while 03 and 99 have their own. The rest fall to '04', among
// them '07', which the items query puts in place of a NULL code.
const std::string& kTagPisTXT() {
    static const std::string s = R"SQL(       s.pis as "CST_PIS",
       case when s.pis in ('01', '02') then '02' when s.pis = '03' then '03' when s.pis = '99' then '05' else '04' end as "TAG_Q",
)SQL";
    return s;
}
// The same mapping as for PIS, read from s.cofins; a change to one list of codes usually has to be
// made in the other. The quoted aliases keep their exact case and spelling in the result, so
// whoever reads the columns by name must match them.
const std::string& kTagCofinsTXT() {
    static const std::string s = R"SQL(       s.cofins as "CST_CONFINS",
       case when s.cofins in ('01', '02') then '02' when s.cofins = '03' then '03' when s.cofins = '99' then '05' else '04' end as "TAG_S",
)SQL";
    return s;
}

// One query text serves several pairs of item and note tables: the names in T are pasted into the
// SQL as they are, so they must be valid identifiers and never user input. The note's key is the
// only bound value, :SEQUENCIAL_NOTA. T.BaseIcms is pasted as a function name and called with the
// item's note key; when it returns 0, vBC is 0.00 whatever base the item holds.
std::string itensServicoTXT(const TabelasItensTXT& T) {
    // The item key carries the "i." prefix because it is used on the item table alone; the note
    // key stays bare because the join needs it under both "n." and "i.".
    const std::string chaveItem = std::string("i.") + T.ChaveItem, chaveNota = T.ChaveNota;
    // The row number and the final order by use the same key, so nItem follows the order of the
    // rows. The laterals build on each other: "u0" picks the unit, then "u" takes the weight for
    // KG and the quantity otherwise. In xProd the zeros are trimmed before the point, so 10.0000
    // becomes 10 and 2.5000 becomes 2.5; the cut at 120 characters comes last and can drop the
    // quantity of a long description. A NULL modalidade_icms_st blanks all the ST columns.
    return R"SQL(
select /*PRG# )SQL" + std::string(T.Prg) + R"SQL(*/
       row_number() over (order by )SQL" + chaveItem + R"SQL()::varchar as "nItem",
       ' ' as "infAdProd",
       coalesce(nullif(trim(coalesce(p.codigo_produto, i.codigo_produto)), ''),
                'CFOP' || coalesce(trunc(i.codigo_natureza_operacao)::bigint::varchar, '')) as "cProd",
       ' ' as "cEAN",
       substr(translate(trim(coalesce(i.descricao, '')) || ' (' || rtrim(rtrim(to_char(coalesce(i.quantidade, 0), 'FM99999999990.0000'), '0'), '.') || ')',
                        chr(13) || chr(10), ''), 1, 120) as "xProd",
       coalesce(nullif(substr(replace(coalesce(cf.codigo_ncm, i.codigo_ncm), '.', ''), 1, 8), ''), '00') as "NCM",
       ' ' as "EX_TIPI", ' ' as genero,
       lpad(trunc(coalesce(i.codigo_natureza_operacao, 0))::bigint::varchar, 4, '0') as "CFOP",
       u.unidade as "uCom",
       to_char(u.qtd, 'FM99999999990.0000') as "qCom",
       to_char(coalesce(i.valor_unitario, 0), 'FM9999999990.0000') as "vUnCom",
       to_char(coalesce(i.quantidade, 0) * coalesce(i.valor_unitario, 0), 'FM999999999999990.00') as "vProd",
       ' ' as "cEANtrib",
       u.unidade as "uTrib",
       to_char(u.qtd, 'FM99999999990.0000') as "qTrib",
       to_char(coalesce(i.valor_unitario, 0), 'FM9999999990.0000') as "vUnTrib",
       ' ' as "vFrete", ' ' as "vSeg",
       case when coalesce(i.desconto_valor, 0) = 0 then ' ' else to_char(i.desconto_valor, 'FM999999999999990.00') end as "vDesc",
)SQL" + kTagIcmsTXT() + R"SQL(       '0' as orig,
       coalesce(trunc(i.modalidade_icms)::bigint::varchar, '3') as "modBC",
       to_char(case when )SQL" + T.BaseIcms + "(i." + chaveNota + R"SQL() <> 0 then coalesce(i.base_calculo_icms, 0) else 0 end, 'FM999999999999990.00') as "vBC",
       to_char(coalesce(i.aliquota_icms_nfe, i.icms, 0), 'FM99990.00') as "pICMS",
       to_char(coalesce(i.valor_icms_nfe, 0), 'FM999999999999990.00') as "vICMS",
       case when coalesce(i.reducao_base_icms, 0) = 0 and (s.cst = '90' and coalesce(pe.identificacao_ambiente_nfe, 2) = 1
                                                           or coalesce(pe.identificacao_ambiente_nfe, 2) = 2) then ' '
            else to_char(coalesce(i.reducao_base_icms, 0), 'FM99990.00') end as "pRedBC",
       case when i.modalidade_icms_st is null then ' ' else trunc(i.modalidade_icms_st)::bigint::varchar end as "modBCST",
       ' ' as "pMVast",
       case when i.modalidade_icms_st is not null and coalesce(i.reducao_base_icms_st, 0) <> 0 then to_char(i.reducao_base_icms_st, 'FM99990.00') else ' ' end as "pRedBCST",
       case when i.modalidade_icms_st is not null then to_char(coalesce(i.base_calculo_icms_st, 0), 'FM999999999999990.00') else ' ' end as "vBCST",
       case when i.modalidade_icms_st is not null then to_char(coalesce(i.aliquota_icms_st, 0), 'FM99990.00') else ' ' end as "pICMSST",
       case when i.modalidade_icms_st is not null then to_char(coalesce(i.valor_icms_st, 0), 'FM999999999999990.00') else ' ' end as "vICMSST",
)SQL" + kTagIpiTXT() + R"SQL(       to_char(coalesce(i.valor_ipi_nfe, 0), 'FM999999999999990.00') as "vIPI",
       to_char(coalesce(i.base_calculo_ipi, 0), 'FM999999999999990.00') as "vBCIPI",
       to_char(coalesce(i.aliquota_ipi_nfe, 0), 'FM99990.00') as "pIPI",
)SQL" + kTagPisTXT() + R"SQL(       to_char(coalesce(i.base_calculo_pis, 0), 'FM999999999999990.00') as "vBC_PIS",
       to_char(coalesce(i.aliquota_percentual_pis, 0), 'FM99990.00') as "pPIS",
       to_char(coalesce(i.valor_pis_nfe, 0), 'FM999999999999990.00') as "vPIS",
       to_char(u.qtd, 'FM99999999990.0000') as "qBCProd",
       to_char(coalesce(i.valor_pis_nfe, 0), 'FM9999999990.0000') as "vAliqProd",
)SQL" + kTagCofinsTXT() + R"SQL(       to_char(coalesce(i.base_calculo_cofins, 0), 'FM999999999999990.00') as "vBC_COFINS",
       to_char(coalesce(i.aliquota_percentual_cofins, 0), 'FM99990.00') as "pCOFINS",
       to_char(coalesce(i.valor_cofins_nfe, 0), 'FM999999999999990.00') as "vCOFINS",
       to_char(coalesce(i.quantidade, 0), 'FM99999999990.0000') as "qBCProd_COFINS",
       to_char(coalesce(i.valor_cofins_nfe, 0), 'FM9999999990.0000') as "vAliqProd_COFINS"
  from )SQL" + T.Item + R"SQL( i
  join )SQL" + T.Nota + " n on n." + chaveNota + " = i." + chaveNota + R"SQL(
  left join orbek_ven.parametros pe on pe.codigo_empresa = n.codigo_empresa
  left join orbek_ven.produto p on p.sequencial_produto = i.sequencial_produto
  left join orbek_fis.classificacao_fiscal cf on cf.id_classificacao_fiscal = p.id_classificacao_fiscal
  cross join lateral (select coalesce(nullif(trim(p.unidade_peso), ''), nullif(trim(i.codigo_unidade_medida), ''), 'UN') as unidade) u0
  cross join lateral (select u0.unidade,
                             case when upper(u0.unidade) = 'KG' then coalesce(i.peso, 0) else coalesce(i.quantidade, 0) end as qtd) u
  cross join lateral (select
      coalesce(nullif(substr(lpad(trim(coalesce(i.situacao_tributaria_icms, i.codigo_situacao_tributaria)), 3, '0'), 2, 2), ''), '40') as cst,
      coalesce(nullif(lpad(trim(i.situacao_tributaria_ipi), 2, '0'), ''), '52') as ipi,
      coalesce(nullif(lpad(trim(i.situacao_tributaria_pis), 2, '0'), ''), '07') as pis,
      coalesce(nullif(lpad(trim(i.situacao_tributaria_cofins), 2, '0'), ''), '07') as cofins) s
 where i.)SQL" + chaveNota + R"SQL( = :SEQUENCIAL_NOTA::double precision
 order by )SQL" + chaveItem + R"SQL(
)SQL";
}

} // namespace orbek::consultas_nfe_txt
