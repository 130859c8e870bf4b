// The NF-e TXT run's queries of the returns: kind "DE", the outgoing note that returns entry notes
// to their supplier, and kind "DS", the entry note of a customer's return.
#include "edoc/nfe/nfe_txt_sql_fragmentos.h"

#include <string>

namespace orbek::consultas_nfe_txt {

// ---- Kind "DE": the outgoing note that returns entry notes to their supplier ----

namespace {

// Gives the note in :NOTA as text: number 1234 becomes '000001234', a null number '000000000', and
// a series without digits '001'. The trunc and bigint casts keep a decimal point out of the key
// and the supplier code. The coalesce around the code and the name is needed because || with a
// null would blank the whole recipient. The supplier join is an inner one, so a note without a
// matching supplier gives no row.
constexpr const char* kListaDevolucaoEntradaTXT = R"SQL(
select /*PRG# 5154*/ trunc(n.sequencial_nota_saida)::bigint::varchar as chave,
       lpad(coalesce(trunc(n.nota_saida)::bigint, 0)::varchar, 9, '0') as numero,
       lpad(coalesce(nullif(orbek.so_numero(n.serie), ''), '1'), 3, '0') as serie,
       substr(coalesce(trunc(f.codigo_fornecedor)::bigint::varchar, '') || ' - ' || coalesce(f.razao_social, ''), 1, 40) as destinatario
  from orbek_mat.nota_saida n
  join orbek_mat.fornecedor f on f.codigo_fornecedor = n.codigo_fornecedor
 where n.sequencial_nota_saida = :NOTA::double precision
)SQL";

// Assembles the note query once, on the first call, and keeps it in a function-local static, so
// the fragment functions are not called during static initialization. The fragments only work
// inside this frame: the identification reads the aliases n, e, pe and cp, the issuer part e, ce
// and pe, and the FROM list below has to go on supplying them under those names. Both parts end in
// a comma, so another column must follow them.
const std::string& kNotaDevolucaoEntradaTXT() {
    // The notes are picked through orbek.clausula_in under chave 1, so that list must be filled
    // before the query runs; an empty one gives no rows. The company's CEP is compared without its
    // hyphen ('12345-678' matches '12345678'), and a company whose CEP or city is not found drops
    // out with its notes. In infCpl, a body of 'A' and additional observations of 'B' give 'A.
    // B.'. Line breaks are deleted, not replaced by a space, so text on two lines is joined
    // directly.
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

} // namespace

// A return to the supplier writes its service items as a stand-alone note does.
const ConsultasTipoNFeTXT& kConsultasDevolucaoEntradaTXT() {
    // The values are positional: list, note, items, references. The struct receives a bare pointer
    // from c_str(), which stays valid because kNotaDevolucaoEntradaTXT returns a reference to a
    // static string that is not changed after it is built. Returning that string by value instead
    // would leave the pointer dangling.
    static const ConsultasTipoNFeTXT s{kListaDevolucaoEntradaTXT, kNotaDevolucaoEntradaTXT().c_str(), kItensAvulsaTXT().c_str(),
                                       kReferenciasDevolucaoEntradaTXT};
    return s;
}

// ---- Kind "DS": the entry note of a customer's return ----

namespace {

// The customer of the return behind the entry note; the additional observations; volumes from the
// return's items.
const std::string& kNotaDevolucaoSaidaTXT() {
    // The four values fill the template's Prg, Destinatario, InfCpl and Volumes. The joins must
    // define c, since the template selects c.id_entidade, and dv, which the volumes subquery
    // reads; that works because the template puts Destinatario before Volumes in the FROM list.
    // The join to dv is an inner one, so an entry note without a customer return gives no row. The
    // sum yields one row even without items, and the template then prints a space for qVol.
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

// Uses left joins where the note query has inner ones, so an entry note without a customer return
// is still listed, with ' - ' as its recipient.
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

// The return's items with the entry note they came back on.
const std::string& kItensDevolucaoSaidaTXT() {
    // The subquery adds the entry note's key to the return's items, because
    // sequencial_nota_entrada is the column named below as the link to orbek_mat.nota_entrada. An
    // equally named column in devolucao_cliente_item would make that reference ambiguous. The
    // space that opens the second literal separates 'di' from 'join' once the two are
    // concatenated. orbek_mat.f_base_icms is also the function behind the note query's vBC_ICMS.
    static const std::string s = itensServicoTXT(
        {"5163",
         "(select di.*, dv.sequencial_nota_entrada from orbek_ven.devolucao_cliente_item di"
         " join orbek_ven.devolucao_cliente dv on dv.sequencial_devolucao_cliente = di.sequencial_devolucao_cliente)",
         "id_devolucao_cliente_item", "orbek_mat.nota_entrada", "sequencial_nota_entrada", "orbek_mat.f_base_icms"});
    return s;
}

} // namespace

// The key of this kind is the entry note's: the list takes it as :NOTA, the note query returns it
// as sequencial_nota, and the references compare :SEQUENCIAL_NOTA with dv.sequencial_nota_entrada.
// For kind "DE" the same parameter holds the outgoing note's key.
const ConsultasTipoNFeTXT& kConsultasDevolucaoSaidaTXT() {
    static const ConsultasTipoNFeTXT s{kListaDevolucaoSaidaTXT, kNotaDevolucaoSaidaTXT().c_str(), kItensDevolucaoSaidaTXT().c_str(),
                                       kReferenciasDevolucaoSaidaTXT};
    return s;
}

} // namespace orbek::consultas_nfe_txt
