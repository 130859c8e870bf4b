// The totals of a note (record W02) in the note queries of the NF-e TXT run, and the laterals that
// hold its PIS and COFINS.
#include "edoc/nfe/nfe_txt_sql_fragmentos.h"

#include <string>

namespace orbek::consultas_nfe_txt {

// The totals of an outgoing note (record W02) around its discount: "t" holds the PIS and COFINS.
const std::string& kTotaisSaida1TXT() {
    static const std::string s = R"SQL(       -- totals
       to_char(orbek_fis.base_icms(n.sequencial_nota_saida), 'FM999999999999990.00') as "vBC_ICMS",
       to_char(orbek_fis.valor_icms(n.sequencial_nota_saida), 'FM999999999999990.00') as "vICMS",
       to_char(orbek_fis.base_icms_substituicao(n.sequencial_nota_saida), 'FM999999999999990.00') as "vBCST_ICMS",
       to_char(orbek_fis.valor_icms_substituicao(n.sequencial_nota_saida), 'FM999999999999990.00') as "vST",
       to_char(coalesce(n.total_produtos, 0), 'FM999999999999990.00') as "vProd",
       case when coalesce(pe.exibe_valor_frete_nfe, 0) <> 0 then to_char(coalesce(n.frete, 0), 'FM999999999999990.00') else ' ' end as "vFrete",
       ' ' as "vSeg",
)SQL";
    return s;
}
const std::string& kTotaisSaida2TXT() {
    static const std::string s = R"SQL(       ' ' as "vII",
       to_char(coalesce(n.valor_ipi, 0), 'FM999999999999990.00') as "vIPI",
       to_char(coalesce(t.pis, 0), 'FM999999999999990.00') as "vPIS",
       to_char(coalesce(t.cofins, 0), 'FM999999999999990.00') as "vCOFINS",
       to_char(coalesce(n.despesas_acessorias, 0), 'FM999999999999990.00') as "vOutro",
       to_char(coalesce(n.valor_total, 0), 'FM999999999999990.00') as "vNF",
)SQL";
    return s;
}

// The laterals of an outgoing note: "x" the foreign customer, "tr" who carries, "t" the PIS and
// COFINS of the note's tax lines.
const std::string& kLateraisSaidaTXT() {
    static const std::string s = kEstrangeiroETransporteTXT() + R"SQL(  cross join lateral (select sum(case when codigo_tipo_imposto = 3 then imposto_debitado end) as pis,
                             sum(case when codigo_tipo_imposto = 4 then imposto_debitado end) as cofins
                        from orbek_fis.tributacao_saida where sequencial_nota_saida = n.sequencial_nota_saida) t
)SQL";
    return s;
}

// The laterals of an entry note: "x" the foreign recipient, "tr" who carries (as outgoing), "t"
// the credited PIS and COFINS.
const std::string& kLateraisEntradaTXT() {
    static const std::string s = kEstrangeiroETransporteTXT() + R"SQL(  cross join lateral (select sum(case when coalesce(codigo_tipo_imposto, tipo_imposto) = 3 then imposto_creditado end) as pis,
                             sum(case when coalesce(codigo_tipo_imposto, tipo_imposto) = 4 then imposto_creditado end) as cofins
                        from orbek_mat.tributacao_entrada where sequencial_nota_entrada = n.sequencial_nota_entrada) t
)SQL";
    return s;
}

} // namespace orbek::consultas_nfe_txt
