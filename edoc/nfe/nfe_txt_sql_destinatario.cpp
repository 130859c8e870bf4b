// The recipient of a note (records E) in the note queries of the NF-e TXT run: the customer, the
// rural property it names, and the supplier or the entity in the customer's columns.
#include "edoc/nfe/nfe_txt_sql_fragmentos.h"

#include <string>

namespace orbek::consultas_nfe_txt {

// The customer as recipient of an outgoing note (records E, E02/E03, E05): customer "c", its city
// "cc", country "pa", and "x".estrangeiro. With Propriedade the lateral "dp" (the rural property
// the note names; dp.presente null when none) gives the state registration (dp.ie, completed as
// dp.tipo_ie), street, number, neighbourhood, city, state, postal code, country and, when it has
// one, the telephone.
std::string destinatarioClienteTXT(bool Propriedade) {
    // The property's value when the note names one, else the customer's.
    const auto dp = [Propriedade](const std::string& DaPropriedade, const std::string& DoCliente) {
        return Propriedade ? "case when dp.presente then " + DaPropriedade + " else " + DoCliente + " end" : DoCliente;
    };
    return R"SQL(       -- recipient
       coalesce(nullif(trim(substr(c.nome_cliente, 1, 60)), ''), ' ') as "xNomedest",
       )SQL" + dp("coalesce(nullif(orbek.completar_ie(dp.ie, dp.uf, dp.tipo_ie), ''), ' ')",
                 "case when x.estrangeiro then ' ' else coalesce(nullif(orbek.completar_ie(c.inscricao_estadual, c.uf, c.tipo_pessoa), ''), ' ') end") +
           R"SQL( as "IEdest",
       coalesce(nullif(trim(substr(c.suframa, 1, 9)), ''), ' ') as "ISUF",
       case when c.tipo_pessoa = 'J' then '02' else '03' end as "TAG_E02_03",
       case when x.estrangeiro then ' '
            when c.tipo_pessoa = 'J' then lpad(orbek.so_numero(c.cgc), 14, '0')
            else lpad(orbek.so_numero(c.cgc), 11, '0') end as "CNPJdest",
       coalesce(nullif(trim(substr()SQL" + dp("dp.endereco", "c.endereco") + R"SQL(, 1, 60)), ''), ' ') as "xLgrdest",
       )SQL" + dp("dp.numero", "coalesce(nullif(trim(c.numero), ''), 'SN')") + R"SQL( as nrodest,
       ' ' as "xCpldest",
       )SQL" + dp("dp.bairro", "coalesce(nullif(trim(substr(c.bairro, 1, 60)), ''), ' ')") + R"SQL( as "xBairrodest",
       )SQL" + dp("lpad(coalesce(dp.codigo_municipio_ibge, ''), 7, '0')",
                 "case when x.estrangeiro then '9999999' else lpad(coalesce(cc.codigo_municipio_ibge, ''), 7, '0') end") + R"SQL( as "cMundest",
       )SQL" + dp("coalesce(nullif(initcap(trim(dp.cidade)), ''), ' ')",
                 "case when x.estrangeiro then 'Exterior' else coalesce(nullif(initcap(trim(coalesce(cc.nome, c.cidade))), ''), ' ') end") +
           R"SQL( as "xMundest",
       )SQL" + dp("coalesce(nullif(upper(trim(dp.uf)), ''), ' ')", "case when x.estrangeiro then 'EX' else upper(trim(c.uf)) end") +
           R"SQL( as "UFdest",
       coalesce(nullif(replace()SQL" + dp("dp.cep", "c.cep") + R"SQL(, '-', ''), ''), ' ') as "CEPdest",
       )SQL" + dp("case when dp.codigo_pais = -1 then ' ' else coalesce(trunc(dp.codigo_pais)::bigint::varchar, '1058') end",
                 "case when pa.codigo_pais is null or pa.codigo_pais = -1 then case when x.estrangeiro then ' ' else '1058' end "
                 "else trunc(pa.codigo_pais)::bigint::varchar end") + R"SQL( as "cPaisdest",
       )SQL" + dp("coalesce(nullif(upper(trim(dp.pais)), ''), case when dp.codigo_pais = -1 then ' ' else 'BRASIL' end)",
                 "coalesce(nullif(upper(trim(pa.nome)), ''), case when x.estrangeiro then ' ' else 'BRASIL' end)") + R"SQL( as "xPaisdest",
       coalesce(nullif(replace(substr(lpad(orbek.so_numero()SQL" + dp("coalesce(dp.telefone, c.telefone)", "c.telefone") +
           R"SQL(), 11, ' '), 2, 10), ' ', ''), ''), ' ') as fonedest,
)SQL";
}

const std::string& kDestinatarioClienteTXT() {
    static const std::string s = destinatarioClienteTXT(false);
    return s;
}

// The rural property an outgoing note names as its recipient's place ("dp"): for an invoiced note
// of a company of the agricultural branch its farm (state registration as a legal entity's, number
// "SN", neighbourhood "Sem bairro", its country and telephone); for a stand-alone note the cattle
// property (the producer registration, its street, number, neighbourhood, city, state and postal
// code, in Brazil).
const std::string& kPropriedadeAgricolaTXT() {
    static const std::string s = R"SQL(  left join lateral (select true as presente, pr.inscricao_estadual as ie, 'J'::varchar as tipo_ie, pr.endereco,
                            'SN'::varchar as numero, 'Sem bairro'::varchar as bairro, pr.cep, coalesce(cdp.uf, pr.uf) as uf,
                            cdp.codigo_municipio_ibge, coalesce(cdp.nome, pr.cidade) as cidade, pap.codigo_pais, pap.nome as pais,
                            nullif(trim(pr.telefone), '') as telefone
                       from orbek_agr.propriedade_rural pr
                       left join orbek_fin.cep cpp on cpp.cep = replace(pr.cep, '-', '')
                       left join orbek_fin.cidade cdp on cdp.codigo_cidade = coalesce(cpp.codigo_cidade, pr.codigo_cidade)
                       left join orbek_fis.pais pap on pap.id_pais = pr.id_pais
                      where upper(trim(coalesce(e.ramo_atividade, ''))) = 'AGRI'
                        and pr.id_propriedade_rural = n.id_propriedade_rural) dp on true
)SQL";
    return s;
}

const std::string& kPropriedadeGadoTXT() {
    static const std::string s = R"SQL(  left join lateral (select true as presente, pr.inscricao_produtor as ie, 'P'::varchar as tipo_ie, pr.endereco,
                            coalesce(nullif(trim(pr.numero), ''), 'SN') as numero,
                            coalesce(nullif(trim(substr(pr.bairro, 1, 60)), ''), 'Sem bairro') as bairro, pr.cep,
                            coalesce(cdp.uf, pr.uf) as uf, cdp.codigo_municipio_ibge, coalesce(cdp.nome, pr.cidade) as cidade,
                            1058::double precision as codigo_pais, 'BRASIL'::varchar as pais, null::varchar as telefone
                       from orbek_pec.propriedade_rural pr
                       left join orbek_fin.cep cpp on cpp.cep = replace(pr.cep, '-', '')
                       left join orbek_fin.cidade cdp on cdp.codigo_cidade = cpp.codigo_cidade
                      where pr.id_propriedade_rural = n.id_propriedade_rural) dp on true
)SQL";
    return s;
}

// The supplier as recipient, in the customer's columns the outgoing fragments read ("c" and its
// city "cc"); a supplier has no SUFRAMA number and no registered country.
const std::string& kFornecedorComoDestinatarioTXT() {
    static const std::string s = R"SQL(  cross join lateral (select f.razao_social as nome_cliente, f.inscricao_estadual, f.uf, f.tipo_pessoa,
                             null::varchar as suframa, f.cgc, f.endereco, f.numero, f.bairro, f.cidade, f.cep,
                             coalesce(f.telefone, f.fone) as telefone, null::double precision as id_pais_cliente,
                             f.id_entidade) c
  left join orbek_fin.cep cpf on cpf.cep = replace(f.cep, '-', '')
  left join orbek_fin.cidade cc on cc.codigo_cidade = cpf.codigo_cidade
  left join orbek_fis.pais pa on false
)SQL";
    return s;
}

// The entity as recipient, in the customer's columns the outgoing fragments read ("c", its city
// "cc"); for "EC" the property's CNPJ comes first as tax id, and makes the recipient a legal
// entity.
std::string entidadeComoDestinatarioTXT(bool CnpjPropriedade) {
    const std::string cnpj = CnpjPropriedade ? "nullif(orbek.so_numero(pr.cnpj_propriedade), '')" : "null::varchar";
    return R"SQL(  left join orbek_pec.propriedade_rural pr on pr.id_propriedade_rural = n.id_propriedade_rural
  cross join lateral (select substr(en.nome, 1, 60) as nome_cliente, en.inscricao_estadual, en.uf,
                             case when )SQL" + cnpj + R"SQL( is not null then 'J' else en.tipo_entidade end as tipo_pessoa,
                             null::varchar as suframa, coalesce()SQL" + cnpj + R"SQL(, en.cpf_cnpj) as cgc, en.endereco, en.numero,
                             en.bairro, en.cidade, en.cep, coalesce(en.telefone, en.fone) as telefone,
                             null::double precision as id_pais_cliente, en.id_entidade) c
  left join orbek_fin.cep cpc on cpc.cep = replace(en.cep, '-', '')
  left join orbek_fin.cidade cc on cc.codigo_cidade = coalesce(cpc.codigo_cidade, en.codigo_cidade)
  left join orbek_fis.pais pa on false
)SQL";
}

} // namespace orbek::consultas_nfe_txt
