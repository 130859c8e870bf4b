#include "edoc/nfe/nfe_txt_sql.h"

#include <string>

namespace orbek {
namespace {

// The issuer's columns (records B's city and settings, C, C02, C05) of every note query: the
// company "e", its city "ce", its sales parameters "pe"; FinNFe is the expression of the purpose.
std::string emitenteNotaTXT(const char* FinNFe) {
    return R"SQL(       lpad(coalesce(ce.codigo_municipio_ibge, ''), 7, '0') as "cMunFG",
       trunc(coalesce(pe.formato_impressao_danfe, 1))::bigint::varchar as "tpImp",
       '1' as "tpEmis",
       trunc(coalesce(pe.identificacao_ambiente_nfe, 2))::bigint::varchar as "tpAmb",
)SQL" + std::string(FinNFe) + R"SQL( as "finNFe", '3' as "procEmi",
       coalesce(nullif(trim(pe.versao_processo_emissao_nfe), ''), ' ') as "verProc",
       coalesce(nullif(trim(substr(e.razao_social, 1, 60)), ''), ' ') as "xNome",
       coalesce(nullif(trim(substr(e.nome_fantasia, 1, 60)), ''), ' ') as "xFant",
       coalesce(nullif(orbek.completar_ie(e.inscricao_estadual, e.uf, 'J'), ''), ' ') as "IE",
       ' ' as "IEST", ' ' as "IM", ' ' as "CNAE",
       lpad(orbek.so_numero(e.cgc), 14, '0') as "CNPJ",
       coalesce(nullif(trim(substr(e.endereco, 1, 60)), ''), ' ') as "xLgr",
       coalesce(nullif(trim(e.numero), ''), 'SN') as nro,
       ' ' as "xCpl",
       coalesce(nullif(trim(substr(e.bairro, 1, 60)), ''), ' ') as "xBairro",
       lpad(coalesce(ce.codigo_municipio_ibge, ''), 7, '0') as "cMun",
       initcap(trim(ce.nome)) as "xMun",
       upper(trim(e.uf)) as "UF",
       replace(e.cep, '-', '') as "CEP",
       '1058' as "cPais", 'BRASIL' as "xPais",
       coalesce(nullif(replace(substr(lpad(orbek.so_numero(e.telefone), 11, ' '), 2, 10), ' ', ''), ''), ' ') as fone,
)SQL";
}

// The tax groups of an item from its codes (lateral "s": cst, ipi, pis, cofins, each with the
// default of a missing code): the ICMS group of the situation code, IPI's group and whether the
// plant recovers it, the PIS and COFINS groups.
const std::string& kTagIcmsTXT() {
    static const std::string s = R"SQL(       s.cst as "CST",
       case s.cst when '00' then '02' when '10' then '03' when '20' then '04' when '30' then '05'
                  when '40' then '06' when '41' then '06' when '50' then '06' when '51' then '07'
                  when '60' then '08' when '70' then '09' when '90' then '10' else '06' end as "TAG_N",
)SQL";
    return s;
}
const std::string& kTagIpiTXT() {
    static const std::string s = R"SQL(       case when (select coalesce(max(recupera_ipi), 0) from orbek.config_orbek) = 1 then 'SIM' else 'NAO' end as "CRIA_TAG_O",
       ' ' as "clEnq", ' ' as "CNPJProd", ' ' as "cSelo", ' ' as "qSelo", '999' as "cEnq",
       case when s.ipi in ('00', '49', '50', '99') then '07' else '08' end as "TAG_O07_O08",
       s.ipi as "CST_IPI",
)SQL";
    return s;
}
const std::string& kTagPisTXT() {
    static const std::string s = R"SQL(       s.pis as "CST_PIS",
       case when s.pis in ('01', '02') then '02' when s.pis = '03' then '03' when s.pis = '99' then '05' else '04' end as "TAG_Q",
)SQL";
    return s;
}
const std::string& kTagCofinsTXT() {
    static const std::string s = R"SQL(       s.cofins as "CST_CONFINS",
       case when s.cofins in ('01', '02') then '02' when s.cofins = '03' then '03' when s.cofins = '99' then '05' else '04' end as "TAG_S",
)SQL";
    return s;
}

// The identification of a note (records A and B up to its type): `Sequencial` its key column,
// `TipoChave` the access key's kind ('S' outgoing, 'E' entry), `Cfops` the function that joins its
// CFOPs, `Numero` and `DataSaidaEntrada` its number and date columns, `TpNF` 1 outgoing, 0 entry;
// "cp" its payment condition.
std::string identificacaoNotaTXT(const std::string& Sequencial, char TipoChave, const std::string& Cfops,
                                 const std::string& Numero, const std::string& DataSaidaEntrada, char TpNF) {
    const std::string chave = "orbek_mat.chave_acesso_nfe(n." + Sequencial + ", '" + TipoChave + "')";
    return R"SQL(       trim(coalesce(pe.versao_xml_nfe, '4.00')) as versao,
       'NFe' || )SQL" + chave + R"SQL( as id,
       right()SQL" + chave + R"SQL(, 1) as "cDV",
       orbek.codigo_uf_ibge(e.uf) as "cUF",
       lpad(trunc(n.)SQL" + Sequencial + R"SQL()::bigint::varchar, 9, '0') as "cNF",
       coalesce(nullif(substr(trim()SQL" + Cfops + "(n." + Sequencial + R"SQL()), 1, 60), ''), ' ') as "natOp",
       trunc(coalesce(cp.tipo_condicao, 0))::bigint::varchar as "indPag",
       '55' as "mod",
       coalesce(nullif(orbek.so_numero(n.serie), ''), '1') as serie,
       trunc(n.)SQL" + Numero + R"SQL()::bigint::varchar as "nNF",
       to_char(n.data_emissao, 'YYYY-MM-DD') as "dEmi",
       to_char(coalesce(n.)SQL" + DataSaidaEntrada + R"SQL(, n.data_emissao), 'YYYY-MM-DD') as "dSaiEnt",
       ')SQL" + TpNF + R"SQL(' as "tpNF",
)SQL";
}
const std::string& kIdentificacaoSaidaTXT() {
    static const std::string s = identificacaoNotaTXT("sequencial_nota_saida", 'S', "orbek_ven.concatena_cfop_saida",
                                                                "nota_saida", "data_saida", '1');
    return s;
}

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

// What the outgoing fragments read: "x" the foreign customer, "tr" who carries, "t" the PIS and
// COFINS of the note's tax lines.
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
const std::string& kLateraisSaidaTXT() {
    static const std::string s = kEstrangeiroETransporteTXT() + R"SQL(  cross join lateral (select sum(case when codigo_tipo_imposto = 3 then imposto_debitado end) as pis,
                             sum(case when codigo_tipo_imposto = 4 then imposto_debitado end) as cofins
                        from orbek_fis.tributacao_saida where sequencial_nota_saida = n.sequencial_nota_saida) t
)SQL";
    return s;
}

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

// ---- Kind "F": invoiced outgoing notes of a loading list ----

constexpr const char* kListaFaturamentoTXT = R"SQL(
select /*PRG# 5140*/ trunc(n.sequencial_nota_saida)::bigint::varchar as chave,
       lpad(coalesce(trunc(n.nota_saida)::bigint, 0)::varchar, 9, '0') as numero,
       lpad(coalesce(nullif(orbek.so_numero(n.serie), ''), '1'), 3, '0') as serie,
       substr(coalesce(trunc(c.codigo_cliente)::bigint::varchar, '') || ' - ' || coalesce(c.nome_cliente, ''), 1, 40) as destinatario
  from orbek_mat.nota_saida n
  join orbek_fin.cliente c on c.codigo_cliente = n.codigo_cliente
 where n.sequencial_nota_saida = :NOTA::double precision
)SQL";

// The customer is foreign when its person type is "E" or its state "EX".
const std::string& kNotaFaturamentoTXT() {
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
    return s;
}

const std::string& kItensFaturamentoTXT() {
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
    return s;
}

// ---- Kind "FE": the settlement's entry note issued for a rancher ----

constexpr const char* kListaFaturamentoEntradaTXT = R"SQL(
select /*PRG# 5143*/ trunc(n.sequencial_nota_entrada)::bigint::varchar as chave,
       lpad(coalesce(trunc(n.nota_entrada)::bigint, 0)::varchar, 9, '0') as numero,
       lpad(coalesce(nullif(orbek.so_numero(n.serie), ''), '1'), 3, '0') as serie,
       substr(coalesce(trunc(en.id_entidade)::bigint::varchar, '') || ' - ' || coalesce(en.nome, f.razao_social, ''), 1, 40) as destinatario
  from orbek_mat.nota_entrada n
  left join orbek_mat.fornecedor f on f.codigo_fornecedor = n.codigo_fornecedor
  left join orbek_ven.entidade en on en.id_entidade = f.id_entidade
 where n.sequencial_nota_entrada = :NOTA::double precision
)SQL";

const std::string& kNotaFaturamentoEntradaTXT() {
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
    return s;
}

// Species items, then description items, numbered on from the species (one numbering for the
// note: an item number is never repeated).
const std::string& kItensFaturamentoEntradaTXT() {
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
    return s;
}

// ---- Kind "A": stand-alone outgoing notes ----

const std::string& kNotaAvulsaTXT() {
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

// A note's items in key order, as the stand-alone note writes its service items: product code
// (else "CFOP" and the item's nature), the product's weight unit, else the item's, else "UN", and
// the weight for kilograms. Item is the item table "i" with its key, Nota the note table "n"
// with the key both share, BaseIcms the note's ICMS base function.
struct TabelasItensTXT {
    const char* Prg;
    const char* Item;
    const char* ChaveItem;
    const char* Nota;
    const char* ChaveNota;
    const char* BaseIcms;
};
std::string itensServicoTXT(const TabelasItensTXT& T) {
    const std::string chaveItem = std::string("i.") + T.ChaveItem, chaveNota = T.ChaveNota;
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
const std::string& kItensAvulsaTXT() {
    static const std::string s = itensServicoTXT(
        {"5152", "orbek_mat.item_nota_servico", "sequencial_item_nota_servico", "orbek_mat.nota_saida", "sequencial_nota_saida", "orbek_fis.base_icms"});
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

// ---- Kind "DE": the outgoing note that returns entry notes to their supplier ----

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

constexpr const char* kListaDevolucaoEntradaTXT = R"SQL(
select /*PRG# 5154*/ trunc(n.sequencial_nota_saida)::bigint::varchar as chave,
       lpad(coalesce(trunc(n.nota_saida)::bigint, 0)::varchar, 9, '0') as numero,
       lpad(coalesce(nullif(orbek.so_numero(n.serie), ''), '1'), 3, '0') as serie,
       substr(coalesce(trunc(f.codigo_fornecedor)::bigint::varchar, '') || ' - ' || coalesce(f.razao_social, ''), 1, 40) as destinatario
  from orbek_mat.nota_saida n
  join orbek_mat.fornecedor f on f.codigo_fornecedor = n.codigo_fornecedor
 where n.sequencial_nota_saida = :NOTA::double precision
)SQL";

const std::string& kNotaDevolucaoEntradaTXT() {
    static const std::string s = R"SQL(
select /*PRG# 5155*/
)SQL" + kIdentificacaoSaidaTXT() + emitenteNotaTXT("'1'") + kDestinatarioClienteTXT() + kTotaisSaida1TXT() +
                                             R"SQL(       to_char(coalesce(n.desconto_valor, 0), 'FM999999999999990.00') as "vDesc",
)SQL" + kTotaisSaida2TXT() + kTransporteSaidaTXT() + R"SQL(       coalesce(nullif(translate(upper(n.placa_veiculo), '- .', ''), ''), ' ') as placa,
       coalesce(nullif(upper(trim(n.uf_placa)), ''), ' ') as "UF_placa",
       ' ' as "RNTC",
)SQL" + kVolumesSaidaTXT() + R"SQL(       coalesce(nullif(substr(translate(coalesce(n.observacoes, ''), chr(13) || chr(10), ''), 1, 255), ''), ' ') as "infAdFisco",
       translate(
            case when nullif(trim(n.observacoes_corpo), '') is not null then trim(n.observacoes_corpo) || '. ' else '' end
         || case when nullif(trim(n.observacoes_adicionais), '') is not null then trim(n.observacoes_adicionais) || '.' else '' end,
         chr(13) || chr(10), '') as "infCpl",
       n.id_nota_fiscal, n.codigo_empresa, n.sequencial_nota_saida as sequencial_nota, f.id_entidade
  from orbek_mat.nota_saida n
  join orbek_fis.empresa e on e.codigo_empresa = n.codigo_empresa
  join orbek_fin.cep cpe on cpe.cep = replace(e.cep, '-', '')
  join orbek_fin.cidade ce on ce.codigo_cidade = cpe.codigo_cidade
  join orbek_mat.fornecedor f on f.codigo_fornecedor = n.codigo_fornecedor
)SQL" + kFornecedorComoDestinatarioTXT() + R"SQL(  left join orbek_ven.parametros pe on pe.codigo_empresa = n.codigo_empresa
  left join orbek_ven.condicao_pagamento cp on cp.sequencial_condicao_pagamento = n.sequencial_condicao_pagamento
  left join orbek_ven.transportadora t2 on t2.sequencial_transportadora = n.sequencial_transportadora
  left join orbek_ven.entidade te on te.id_entidade = t2.id_entidade
)SQL" + kLateraisSaidaTXT() + R"SQL( where n.sequencial_nota_saida in (select numero from orbek.clausula_in where chave = 1)
 order by n.nota_saida, n.sequencial_nota_saida
)SQL";
    return s;
}

// The supplier's entry notes that the return gives back, by their access key (the supplier
// issued them).
constexpr const char* kReferenciasDevolucaoEntradaTXT = R"SQL(
select /*PRG# 5156*/ coalesce(nullif(trim(coalesce(ne.chave_acesso_nfe, nf.chave_acesso)), ''), ' ') as "refNFe",
       orbek.codigo_uf_ibge(coalesce(nullif(trim(f.uf), ''), e.uf)) as "cUF", to_char(ne.data_emissao, 'YYMM') as "AAMM",
       lpad(orbek.so_numero(f.cgc), 14, '0') as "CNPJ", '01' as "mod",
       coalesce(nullif(orbek.so_numero(ne.serie), ''), '1') as serie,
       trunc(ne.nota_entrada)::bigint::varchar as "nNF",
       ne.id_nota_fiscal, 'D' as tipo
  from orbek_mat.nota_devolucao d
  join orbek_mat.entrada_nota_devolucao ed on ed.sequencial_nota_devolucao = d.sequencial_nota_devolucao
  join orbek_mat.nota_entrada ne on ne.sequencial_nota_entrada = ed.sequencial_nota_entrada
  join orbek_fis.empresa e on e.codigo_empresa = ne.codigo_empresa
  left join orbek_mat.fornecedor f on f.codigo_fornecedor = ne.codigo_fornecedor
  left join orbek_nfe.nota_fiscal nf on nf.id_nota_fiscal = ne.id_nota_fiscal
 where d.sequencial_nota_saida = :SEQUENCIAL_NOTA::double precision
 order by ne.nota_entrada, ne.sequencial_nota_entrada
)SQL";

// ---- Kinds "ES" and "EC": entry notes the plant issues for a supplier (a cooperative member for
// "EC"), with their category and entry items ----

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

const std::string& kIdentificacaoEntradaTXT() {
    static const std::string s = identificacaoNotaTXT("sequencial_nota_entrada", 'E', "orbek_mat.concatena_cfop_entrada",
                                                                  "nota_entrada", "data_entrada", '0');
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

// The note query of an entry note the plant issues: Destinatario joins the recipient "c" (with its
// city "cc" and country "pa"), InfCpl is the additional information, Volumes the lateral "vol"
// whose quantity counts the volumes.
struct FonteNotaEntradaTXT {
    const char* Prg;
    std::string Destinatario;
    std::string InfCpl;
    std::string Volumes;
};
std::string notaEntradaEmitidaTXT(const FonteNotaEntradaTXT& F) {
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
// "ES" and "EC": the supplier's entity; the additional observations, then the first 255
// characters of the observations; volumes from the entry items.
const std::string& kFornecedorEntradaTXT() {
    static const std::string s = R"SQL(  join orbek_mat.fornecedor f on f.codigo_fornecedor = n.codigo_fornecedor
  join orbek_ven.entidade en on en.id_entidade = f.id_entidade
)SQL";
    return s;
}
const std::string& kInfCplEntradaTXT() {
    static const std::string s = R"SQL(case when nullif(trim(n.observacoes_adicionais), '') is not null then trim(n.observacoes_adicionais) || '. ' else '' end
         || substr(coalesce(n.observacoes, ''), 1, 255))SQL";
    return s;
}
const std::string& kVolumesItensEntradaTXT() {
    static const std::string s = R"SQL(  cross join lateral (select sum(ie.quantidade) as quantidade from orbek_mat.item_entrada ie
                       where ie.sequencial_nota_entrada = n.sequencial_nota_entrada) vol
)SQL";
    return s;
}
const std::string& kNotaEntradaSuprimentoTXT() {
    static const std::string s =
        notaEntradaEmitidaTXT({"5157", kFornecedorEntradaTXT() + entidadeComoDestinatarioTXT(false), kInfCplEntradaTXT(), kVolumesItensEntradaTXT()});
    return s;
}
const std::string& kNotaCooperadosTXT() {
    static const std::string s =
        notaEntradaEmitidaTXT({"5158", kFornecedorEntradaTXT() + entidadeComoDestinatarioTXT(true), kInfCplEntradaTXT(), kVolumesItensEntradaTXT()});
    return s;
}

// ---- Kind "DS": the entry note of a customer's return ----

// The customer of the return behind the entry note; the additional observations; volumes from the
// return's items.
const std::string& kNotaDevolucaoSaidaTXT() {
    static const std::string s = notaEntradaEmitidaTXT(
        {"5160", R"SQL(  join orbek_ven.devolucao_cliente dv on dv.sequencial_nota_entrada = n.sequencial_nota_entrada
  join orbek_fin.cliente c on c.codigo_cliente = dv.codigo_cliente
  left join orbek_fin.cidade cc on cc.codigo_cidade = c.codigo_cidade
  left join orbek_fis.pais pa on pa.id_pais = c.id_pais_cliente
)SQL",
         "coalesce(trim(n.observacoes_adicionais), '')",
         R"SQL(  cross join lateral (select sum(di.quantidade) as quantidade from orbek_ven.devolucao_cliente_item di
                       where di.sequencial_devolucao_cliente = dv.sequencial_devolucao_cliente) vol
)SQL"});
    return s;
}

constexpr const char* kListaDevolucaoSaidaTXT = R"SQL(
select /*PRG# 5161*/ trunc(n.sequencial_nota_entrada)::bigint::varchar as chave,
       lpad(coalesce(trunc(n.nota_entrada)::bigint, 0)::varchar, 9, '0') as numero,
       lpad(coalesce(nullif(orbek.so_numero(n.serie), ''), '1'), 3, '0') as serie,
       substr(coalesce(trunc(c.codigo_cliente)::bigint::varchar, '') || ' - ' || coalesce(c.nome_cliente, ''), 1, 40) as destinatario
  from orbek_mat.nota_entrada n
  left join orbek_ven.devolucao_cliente dv on dv.sequencial_nota_entrada = n.sequencial_nota_entrada
  left join orbek_fin.cliente c on c.codigo_cliente = dv.codigo_cliente
 where n.sequencial_nota_entrada = :NOTA::double precision
)SQL";

// The outgoing notes the customer gives back, by their access key; the issuer's tax id is the
// customer's for a legal entity, else the company's.
constexpr const char* kReferenciasDevolucaoSaidaTXT = R"SQL(
select /*PRG# 5162*/ coalesce(nullif(trim(coalesce(nf.chave_acesso, o.chave_acesso_nfe)), ''), ' ') as "refNFe",
       orbek.codigo_uf_ibge(e.uf) as "cUF", to_char(o.data_emissao, 'YYMM') as "AAMM",
       case when c.tipo_pessoa = 'J' then lpad(orbek.so_numero(c.cgc), 14, '0') else lpad(orbek.so_numero(e.cgc), 14, '0') end as "CNPJ",
       '01' as "mod",
       coalesce(nullif(orbek.so_numero(translate(coalesce(o.serie, ''), '-U', '')), ''), '1') as serie,
       trunc(o.nota_saida)::bigint::varchar as "nNF",
       ' Nota fiscal Nro. ' || trunc(o.nota_saida)::bigint || ' emitida em: ' || to_char(o.data_emissao, 'DD/MM/YYYY') as observacao,
       o.id_nota_fiscal, 'D' as tipo
  from orbek_ven.devolucao_cliente dv
  join orbek_ven.devolucao_cliente_nota dn on dn.sequencial_devolucao_cliente = dv.sequencial_devolucao_cliente
  join orbek_mat.nota_saida o on o.sequencial_nota_saida = dn.sequencial_nota_saida
  join orbek_fis.empresa e on e.codigo_empresa = o.codigo_empresa
  join orbek_fin.cliente c on c.codigo_cliente = dv.codigo_cliente
  left join orbek_nfe.nota_fiscal nf on nf.id_nota_fiscal = o.id_nota_fiscal
 where dv.sequencial_nota_entrada = :SEQUENCIAL_NOTA::double precision
 order by o.nota_saida, o.sequencial_nota_saida
)SQL";
// The entry items with their fiscal lines.
const std::string& kItensEntradaTXT() {
    static const std::string s = itensServicoTXT(
        {"5159",
         "(select ie.sequencial_item_entrada, ie.sequencial_nota_entrada, ie.quantidade, fi.* from orbek_mat.item_entrada ie"
         " left join orbek_mat.item_entrada_fiscal fi on fi.id_item_entrada = ie.sequencial_item_entrada)",
         "sequencial_item_entrada", "orbek_mat.nota_entrada", "sequencial_nota_entrada", "orbek_mat.f_base_icms"});
    return s;
}

const ConsultasTipoNFeTXT& kConsultasFaturamentoTXT() {
    static const ConsultasTipoNFeTXT s{kListaFaturamentoTXT, kNotaFaturamentoTXT().c_str(), kItensFaturamentoTXT().c_str(), nullptr};
    return s;
}
const ConsultasTipoNFeTXT& kConsultasAvulsaTXT() {
    static const ConsultasTipoNFeTXT s{kListaFaturamentoTXT, kNotaAvulsaTXT().c_str(), kItensAvulsaTXT().c_str(), kReferenciasAvulsaTXT};
    return s;
}
const ConsultasTipoNFeTXT& kConsultasFaturamentoEntradaTXT() {
    static const ConsultasTipoNFeTXT s{kListaFaturamentoEntradaTXT, kNotaFaturamentoEntradaTXT().c_str(),
                                       kItensFaturamentoEntradaTXT().c_str(), nullptr};
    return s;
}
// A return to the supplier writes its service items as a stand-alone note does.
const ConsultasTipoNFeTXT& kConsultasDevolucaoEntradaTXT() {
    static const ConsultasTipoNFeTXT s{kListaDevolucaoEntradaTXT, kNotaDevolucaoEntradaTXT().c_str(), kItensAvulsaTXT().c_str(),
                                       kReferenciasDevolucaoEntradaTXT};
    return s;
}
const ConsultasTipoNFeTXT& kConsultasEntradaSuprimentoTXT() {
    static const ConsultasTipoNFeTXT s{kListaFaturamentoEntradaTXT, kNotaEntradaSuprimentoTXT().c_str(), kItensEntradaTXT().c_str(),
                                       nullptr};
    return s;
}
// The return's items with the entry note they came back on.
const std::string& kItensDevolucaoSaidaTXT() {
    static const std::string s = itensServicoTXT(
        {"5163",
         "(select di.*, dv.sequencial_nota_entrada from orbek_ven.devolucao_cliente_item di"
         " join orbek_ven.devolucao_cliente dv on dv.sequencial_devolucao_cliente = di.sequencial_devolucao_cliente)",
         "id_devolucao_cliente_item", "orbek_mat.nota_entrada", "sequencial_nota_entrada", "orbek_mat.f_base_icms"});
    return s;
}
const ConsultasTipoNFeTXT& kConsultasDevolucaoSaidaTXT() {
    static const ConsultasTipoNFeTXT s{kListaDevolucaoSaidaTXT, kNotaDevolucaoSaidaTXT().c_str(), kItensDevolucaoSaidaTXT().c_str(),
                                       kReferenciasDevolucaoSaidaTXT};
    return s;
}
const ConsultasTipoNFeTXT& kConsultasCooperadosTXT() {
    static const ConsultasTipoNFeTXT s{kListaFaturamentoEntradaTXT, kNotaCooperadosTXT().c_str(), kItensEntradaTXT().c_str(), nullptr};
    return s;
}

} // namespace

const ConsultasTipoNFeTXT* consultasTipoNFeTXT(const std::string& Tpnf) {
    if (Tpnf == "F") return &kConsultasFaturamentoTXT();
    if (Tpnf == "FE") return &kConsultasFaturamentoEntradaTXT();
    if (Tpnf == "A") return &kConsultasAvulsaTXT();
    if (Tpnf == "DE") return &kConsultasDevolucaoEntradaTXT();
    if (Tpnf == "DS") return &kConsultasDevolucaoSaidaTXT();
    if (Tpnf == "ES") return &kConsultasEntradaSuprimentoTXT();
    if (Tpnf == "EC") return &kConsultasCooperadosTXT();
    return nullptr;
}

// The public-body sale's discounted ICMS and the ICMS, PIS and COFINS lines of an outgoing note
// (kinds "F" and "A"); the observations of the ICMS-group rules its products fall under for its
// category and its recipient's state region (kinds "F", "A" and "DE"; for "DS" those of the
// outgoing notes the customer return gives back); for "FE" the observation of the rule of the
// note's devolution nature in the ICMS group of the company's cattle notes.
const char* const kSqlInfCplNFeTXT = R"SQL(
select /*PRG# 5146*/ x.observacao from (
  select 1 as ordem, 'VALOR DO ICMS DESCONTADO R$ '
         || orbek.numero_br(sum(round((round((coalesce(i.nf_base_icms, 0) - coalesce(i.nf_base_icms, 0) * coalesce(i.aliquota_reducao, 0) / 100)::numeric, 2)
                               * coalesce(i.aliquota_icms, 0) / 100)::numeric, 2)), 2) as observacao
    from orbek_mat.nota_saida n
    join orbek_ven.categoria_pedido cat on cat.sequencial_categoria_pedido = n.sequencial_categoria_pedido
    join orbek_ven.item_saida_produto i on i.sequencial_nota_saida = n.sequencial_nota_saida
   where n.sequencial_nota_saida = :SEQUENCIAL_NOTA::double precision and n.codigo_empresa = :CODIGO_EMPRESA::double precision
     and :TPNF::varchar = 'F' and coalesce(cat.venda_orgao_publico, 0) = 1
  having count(*) > 0
  union all
  select 2, 'Nat. Op.: ' || trunc(t.codigo_natureza_operacao)::bigint || ' Base Calc. Prod.: ' || orbek.numero_br(coalesce(t.base_calculo, 0), 2)
         || ' Valor ' || case t.codigo_tipo_imposto when 1 then 'ICMS' when 3 then 'PIS' else 'COFINS' end || ' Prod.: '
         || orbek.numero_br(coalesce(t.valor_imposto, 0), 2) || ' Aliq.: ' || orbek.numero_br(coalesce(t.aliquota, 0), 2)
         || ' ' || coalesce(substr(t.observacoes, 1, 20), '') || '; '
    from (select distinct t.codigo_natureza_operacao, t.codigo_tipo_imposto, t.base_calculo, t.valor_imposto, t.aliquota, t.observacoes
            from orbek_fis.tributacao_saida t
            join orbek_mat.nota_saida n on n.sequencial_nota_saida = t.sequencial_nota_saida
            join orbek_ven.categoria_pedido cat on cat.sequencial_categoria_pedido = n.sequencial_categoria_pedido
           where t.sequencial_nota_saida = :SEQUENCIAL_NOTA::double precision and n.codigo_empresa = :CODIGO_EMPRESA::double precision
             and :TPNF::varchar in ('F', 'A') and t.codigo_tipo_imposto in (1, 3, 4) and t.codigo_tipo_tributacao = 1
             and coalesce(cat.calcula_icms_sobre_frete, 0) = 0 and coalesce(cat.categoria_serosa, 0) = 0) t
  union all
  select 3, g.observacao
    from (select distinct trim(ig.observacao_nfe) as observacao
            from (select o.sequencial_nota_saida, o.sequencial_categoria_pedido,
                         case when :TPNF::varchar = 'DE' then (select f.uf from orbek_mat.fornecedor f where f.codigo_fornecedor = o.codigo_fornecedor)
                              else (select c.uf from orbek_fin.cliente c where c.codigo_cliente = o.codigo_cliente) end as uf
                    from orbek_mat.nota_saida o
                   where :TPNF::varchar in ('F', 'A', 'DE') and o.sequencial_nota_saida = :SEQUENCIAL_NOTA::double precision
                     and o.codigo_empresa = :CODIGO_EMPRESA::double precision
                  union
                  select o.sequencial_nota_saida, o.sequencial_categoria_pedido,
                         (select c.uf from orbek_fin.cliente c where c.codigo_cliente = coalesce(o.codigo_cliente, dv.codigo_cliente))
                    from orbek_ven.devolucao_cliente dv
                    join orbek_mat.nota_entrada ne on ne.sequencial_nota_entrada = dv.sequencial_nota_entrada
                    join orbek_ven.devolucao_cliente_nota dn on dn.sequencial_devolucao_cliente = dv.sequencial_devolucao_cliente
                    join orbek_mat.nota_saida o on o.sequencial_nota_saida = dn.sequencial_nota_saida
                   where :TPNF::varchar = 'DS' and dv.sequencial_nota_entrada = :SEQUENCIAL_NOTA::double precision
                     and ne.codigo_empresa = :CODIGO_EMPRESA::double precision) o
            join orbek_mat.estado es on es.uf = upper(trim(o.uf))
            join (select i.sequencial_nota_saida, i.sequencial_produto from orbek_ven.item_saida_produto i
                  union
                  select i.sequencial_nota_saida, i.sequencial_produto from orbek_mat.item_nota_servico i) it
              on it.sequencial_nota_saida = o.sequencial_nota_saida
            join orbek_ven.produto p on p.sequencial_produto = it.sequencial_produto
            join orbek_ven.item_grupo_icms ig on ig.sequencial_grupo_icms = p.sequencial_grupo_icms
                                             and ig.sequencial_categoria_pedido = o.sequencial_categoria_pedido
                                             and ig.destino = es.codigo_regiao_uf
           where nullif(trim(ig.observacao_nfe), '') is not null) g
  union all
  select 4, g.observacao || '; '
    from (select distinct trim(ig.observacao_nfe) as observacao
            from orbek_mat.nota_entrada n
            join orbek_pec.parametros pp on pp.codigo_empresa = n.codigo_empresa
            join orbek_ven.item_grupo_icms ig on ig.sequencial_grupo_icms = pp.sequencial_grupo_icms
                                             and ig.codigo_natureza_operacao = orbek_mat.natureza_devolucao(n.sequencial_nota_entrada)
           where :TPNF::varchar = 'FE' and n.sequencial_nota_entrada = :SEQUENCIAL_NOTA::double precision
             and n.codigo_empresa = :CODIGO_EMPRESA::double precision and nullif(trim(ig.observacao_nfe), '') is not null) g
) x where x.observacao is not null order by x.ordem, x.observacao
)SQL";

// The total of the producer notes of the order and property that share a cattle species with the
// note.
const char* const kSqlTotalNFPNFeTXT = R"SQL(
select /*PRG# 5147*/ 'Total NFP.: ' || orbek.numero_br(coalesce(sum(np.valor_total), 0), 2) || ';' as nfp_valor_total
  from orbek_pec.nota_fiscal_produtor np
 where np.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision
   and np.id_propriedade_rural is not distinct from :ID_PROPRIEDADE_RURAL::double precision
   and exists (select 1 from orbek_pec.item_nota_fiscal_produtor inp
                 join orbek_pec.item_especie_nota ie on ie.id_especie_gado = inp.id_especie_gado
                where inp.id_nota_fiscal_produtor = np.id_nota_fiscal_produtor
                  and ie.sequencial_nota_entrada = :SEQUENCIAL_NOTA::double precision)
)SQL";

const char* const kSqlNPRNFeTXT = R"SQL(
select /*PRG# 5148*/ ' Vlr.: ' || orbek.numero_br(sum(coalesce(fp.valor, 0)), 2) || ' Venc.: ' || to_char(fp.data, 'DD/MM/YYYY') || ';' as npr
  from orbek_pec.acerto_forma_pagamento fp
 where fp.id_acerto = :ID_ACERTO::double precision
 group by fp.codigo_forma_pagamento, fp.data
 order by fp.data, fp.codigo_forma_pagamento
)SQL";

// The receivable titles of the note or of its order, each at its currency's index on the
// emission date; the invoice columns repeat on every row: the original value, the titles'
// discounts (values, as the titles keep them) and the net value. Titles of a representative whose
// commission has composition "R" are left out; a collection species printing the original due
// date ("O") gives the title's first due date, any other its current one.
const char* const kSqlTituloNFeTXT = R"SQL(
select /*PRG# 5149*/ trunc(:NFAT::double precision)::bigint::varchar as nfat,
       to_char(sum(v.valor) over (), 'FM999999999999990.00') as vorig,
       case when sum(v.desconto) over () = 0 then ' '
            else to_char(sum(v.desconto) over (), 'FM999999999999990.00') end as vdesc,
       to_char(sum(v.valor) over () - sum(v.desconto) over (), 'FM999999999999990.00') as vliq,
       coalesce(nullif(trim(v.numero_titulo), ''), ' ') as ndup,
       to_char(v.vencimento, 'YYYY-MM-DD') as dvenc,
       to_char(v.valor, 'FM999999999999990.00') as vdup
  from (select t.numero_titulo,
               case when upper(ec.impressao_vencimento_fat) = 'O' then coalesce(t.data_vencimento_original, t.data_vencimento)
                    else coalesce(t.data_vencimento, t.data_vencimento_original) end as vencimento,
               round((coalesce(t.valor, 0) * coalesce(orbek_fin.valor_indice(t.codigo_indice, n.data_emissao), 1))::numeric, 2) as valor,
               round((coalesce(t.desconto, 0) * coalesce(orbek_fin.valor_indice(t.codigo_indice, n.data_emissao), 1))::numeric, 2)
                 as desconto, t.sequencial_titulo_receber
          from orbek_mat.nota_saida n
          join (select r.sequencial_titulo_receber from orbek_fin.relacionamento_titulo_receber r
                 where r.sequencial_nota_saida = :SEQUENCIAL_NOTA::double precision
                union
                select r.sequencial_titulo_receber from orbek_mat.nota_saida o
                  join orbek_fin.relacionamento_titulo_receber r on r.sequencial_pedido = o.sequencial_pedido
                 where o.sequencial_nota_saida = :SEQUENCIAL_NOTA::double precision) k on true
          join orbek_fin.titulo_receber t on t.sequencial_titulo_receber = k.sequencial_titulo_receber
          left join orbek_fin.especie_cobranca ec on ec.id_especie_cobranca = t.id_especie_cobranca
         where n.sequencial_nota_saida = :SEQUENCIAL_NOTA::double precision
           and not exists (select 1 from orbek_fin.representante rp
                             join orbek_fin.tipo_comissao tc on tc.id_tipo_comissao = rp.id_tipo_comissao
                            where rp.codigo_representante = t.codigo_representante and tc.composicao = 'R')) v
 order by v.vencimento, v.numero_titulo, v.sequencial_titulo_receber
)SQL";

} // namespace orbek
