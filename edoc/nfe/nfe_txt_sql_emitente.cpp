// The issuer and the identification of a note (records A, B up to its type, C) in the note
// queries of the NF-e TXT run.
#include "edoc/nfe/nfe_txt_sql_fragmentos.h"

#include <string>

namespace orbek::consultas_nfe_txt {

namespace {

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

} // namespace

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

const std::string& kIdentificacaoSaidaTXT() {
    static const std::string s = identificacaoNotaTXT("sequencial_nota_saida", 'S', "orbek_ven.concatena_cfop_saida",
                                                                "nota_saida", "data_saida", '1');
    return s;
}

const std::string& kIdentificacaoEntradaTXT() {
    static const std::string s = identificacaoNotaTXT("sequencial_nota_entrada", 'E', "orbek_mat.concatena_cfop_entrada",
                                                                  "nota_entrada", "data_entrada", '0');
    return s;
}

} // namespace orbek::consultas_nfe_txt
