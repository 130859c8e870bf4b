// Transport and volumes of a note (records X, X26) in the note queries of the NF-e TXT run, and
// the laterals of the foreign recipient and of who carries.
#include "edoc/nfe/nfe_txt_sql_fragmentos.h"

#include <string>

namespace orbek::consultas_nfe_txt {

// Volumes and weights of an outgoing note (record X26).
const std::string& kVolumesSaidaTXT() {
    static const std::string s = R"SQL(       coalesce(trunc(n.quantidade_volumes)::bigint::varchar, ' ') as "qVol",
       coalesce(nullif(trim(n.especie_volumes), ''), ' ') as esp,
       coalesce(nullif(trim(n.marca), ''), ' ') as marca,
       ' ' as "nVol",
       case when coalesce(pe.exibe_peso_nfe_saida, 1) = 0 then ' '
            else to_char(round(coalesce(n.peso_liquido, 0)::numeric, trunc(coalesce(pe.casa_decimal_peso_nfe, 3))::int), 'FM999999999990.000') end as "pesoL",
       case when coalesce(pe.exibe_peso_nfe_saida, 1) = 0 then ' '
            else to_char(round(coalesce(n.peso_bruto, 0)::numeric, trunc(coalesce(pe.casa_decimal_peso_nfe, 3))::int), 'FM999999999990.000') end as "pesoB",
)SQL";
    return s;
}

// What the outgoing fragments read: "x" the foreign customer, "tr" who carries (the laterals of
// the totals add "t", the PIS and COFINS of the note's tax lines).
const std::string& kEstrangeiroETransporteTXT() {
    static const std::string s = R"SQL(  cross join lateral (select (c.tipo_pessoa = 'E' or upper(trim(c.uf)) = 'EX') as estrangeiro) x
  cross join lateral (select case when t2.sequencial_transportadora is null then null
                                  when coalesce(orbek.so_numero(coalesce(t2.cgc, te.cpf_cnpj)), '') <> '' then 'T'
                                  when n.tipo_frete = 'F' then 'D'
                                  when n.tipo_frete = 'C' then 'E' end as quem,
                             coalesce(te.nome, t2.razao_social) as nome) tr
)SQL";
    return s;
}

// The carrier of an outgoing note (records X, X03, X04/X05): "tr".quem names who carries (T the
// carrier "t2" with its entity "te", D the customer, E the company).
const std::string& kTransporteSaidaTXT() {
    static const std::string s = R"SQL(       -- transport: the carrier, or the customer (freight "F") or the company ("C") for a carrier
       -- without tax id
       case when n.tipo_frete = 'C' then '0' else '1' end as "modFrete",
       coalesce(nullif(trim(substr(case tr.quem when 'T' then tr.nome when 'D' then c.nome_cliente when 'E' then e.razao_social end, 1, 60)), ''), ' ') as "xNome_TRANS",
       coalesce(nullif(case tr.quem when 'T' then orbek.completar_ie(te.inscricao_estadual, te.uf, te.tipo_entidade)
                               when 'D' then case when c.tipo_pessoa = 'J' then orbek.completar_ie(c.inscricao_estadual, c.uf, 'J') end
                               when 'E' then orbek.completar_ie(e.inscricao_estadual, e.uf, 'J') end, ''), ' ') as "IE_TRANS",
       coalesce(nullif(trim(substr(case tr.quem when 'T' then trim(coalesce(t2.endereco, te.endereco, '') || ' ' || coalesce(te.numero, ''))
                                              when 'D' then trim(coalesce(c.endereco, '') || ' ' || coalesce(c.numero, ''))
                                              when 'E' then trim(coalesce(e.endereco, '') || ' ' || coalesce(e.numero, '')) end, 1, 60)), ''), ' ') as "xEnder_TRANS",
       coalesce(nullif(upper(trim(case tr.quem when 'T' then coalesce(t2.uf, te.uf) when 'D' then c.uf when 'E' then e.uf end)), ''), ' ') as "UF_TRANS",
       coalesce(nullif(initcap(trim(case tr.quem when 'T' then coalesce(t2.cidade, te.cidade) when 'D' then coalesce(cc.nome, c.cidade) when 'E' then ce.nome end)), ''), ' ') as "xMun_TRANS",
       case tr.quem
         when 'T' then case when te.tipo_entidade = 'J' or length(orbek.so_numero(coalesce(t2.cgc, te.cpf_cnpj))) > 11
                            then 'X04|' || lpad(orbek.so_numero(coalesce(t2.cgc, te.cpf_cnpj)), 14, '0')
                            else 'X05|' || lpad(orbek.so_numero(coalesce(te.cpf_cnpj, t2.cgc)), 11, '0') end
         when 'D' then case when c.tipo_pessoa = 'J' then 'X04|' || lpad(orbek.so_numero(c.cgc), 14, '0')
                            else 'X05|' || lpad(orbek.so_numero(c.cgc), 11, '0') end
         when 'E' then 'X04|' || lpad(orbek.so_numero(e.cgc), 14, '0')
         else 'X05|' end as "CPF_CNPJ_TRANS",
)SQL";
    return s;
}

} // namespace orbek::consultas_nfe_txt
