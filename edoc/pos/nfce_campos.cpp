/*
 * Reads from the point-of-sale database the parts of a coupon that become "name=value" lines:
 * payments, intermediary and change, besides its e-mail and the start date of the intermediary
 * rule. The statements name their columns after the target fields, so the column order fixes the
 * order of the lines and a null column means no line. Names that begin with an underscore are
 * helper columns and are not written under their own name. The queries run on the connection from
 * ConexaoPontoVenda, which throws when none is registered.
 */
#include "edoc/pos/nfce_campos.h"

#include "edoc/manager/tx2.h"
#include "edoc/pos/nfce_leitor.h"
#include "edoc/nfe/tx2_nfe.h"
#include "frame/u_orbek_clausula_in.h"
#include "frame/rotinas.h"

#include <libpq-fe.h>

#include <cctype>

namespace orbek {

namespace {

// The environment letter of the technical note's dates: the text's first letter, "P" when empty.
std::string letraAmbiente(const std::string& Ambiente) {
    if (Ambiente.empty()) return "P";
    // "homologacao" gives "H". The cast to unsigned char is needed because toupper is undefined
    // for negative values other than EOF, which an accented byte can be where char is signed.
    return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(Ambiente[0]))));
}

} // namespace

std::string letraAmbienteNFCe(const std::string& Ambiente) { return letraAmbiente(Ambiente); }

// Turns one result row into field lines; Linha must be an existing row, so callers test PQntuples
// first. The result stays the caller's, and the values are copied into strings.
std::vector<std::string> linhasCupomNFCe(PGresult* R, int Linha) {
    std::vector<std::string> linhas;
    for (int c = 0; c < PQnfields(R); ++c) {
        const std::string nome = PQfname(R, c);
        // A null is left out altogether, while an empty text still goes on to incluirCampoNFCe.
        // Statements use this by wrapping optional columns in nullif.
        if (nome.empty() || nome[0] == '_' || PQgetisnull(R, Linha, c)) continue;
        incluirCampoNFCe(linhas, nome, AparaTexto(JuntaLinhas(PQgetvalue(R, Linha, c))));
    }
    return linhas;
}

// Card receipts of the terminal with an approved operation and no cancellation, then the manual
// ones. Change goes with cash ('01'): added to its value and given as vTroco, except in XML 3.x.
std::vector<PagamentoNFCe> FonteCamposNFCeBanco::pagamentos(const TNFCe& Cupom, const ContextoTX2NFCe& Contexto,
                                                           const std::string& EnviouB25c) {
    // $1 is the coupon, $2 the XML version, $3 the environment letter and $4 the intermediary
    // flag. "c" holds the coupon with its rule flags, where a missing start date counts as not in
    // force; "r" holds the accepted receipts, a null origin counting as manual. With cash of 50.00
    // and change of 20.00, version "4.00" gives vPag 70.00 and vTroco 20.00; version "3.10" gives
    // vPag 50.00 and no vTroco. The cast to numeric is needed because PostgreSQL rounds to two
    // places only in that type.
    db::Result r = ConexaoPontoVenda().execute(
        "with c as ("
        "  select cp.id_cupom, coalesce(cp.valor_troco, 0) as troco, cp.desc_meio_pagamento_sefaz,"
        "         cg.cnpj_intermediador,"
        "         coalesce(orbek_pdv.datavigencianotatecnica('2020.006', cp.codigo_empresa, cp.codigo_modelo_documento,"
        "                  1.20, $3) <= localtimestamp(0), false) as nt120,"
        "         coalesce(orbek_pdv.datavigencianotatecnica('2020.006', cp.codigo_empresa, cp.codigo_modelo_documento,"
        "                  1.10, $3) <= localtimestamp(0), false) as nt110,"
        "         left($2, 1) = '3' as v3"
        "    from orbek_pdv.cupom cp left join orbek_pdv.categoria_pedido cg"
        "      on cg.sequencial_categoria_pedido = cp.sequencial_categoria_pedido"
        "   where cp.id_cupom = $1),"
        " r as ("
        "  select rc.*, (rc.origem = 'T') as cartao, case when rc.origem = 'T' then 0 else 1 end as grupo"
        "    from orbek_pdv.cupom_recebimento rc"
        "   where rc.id_cupom = $1"
        "     and ((rc.origem = 'T'"
        "           and exists (select 1 from orbek_pdv.operacao_tef t where t.sequencial_recebimento ="
        "                       rc.sequencial_recebimento and t.tipo_operacao = 'CRT')"
        "           and not exists (select 1 from orbek_pdv.operacao_tef t where t.sequencial_recebimento ="
        "                           rc.sequencial_recebimento and t.tipo_operacao = 'CNC'))"
        "          or coalesce(rc.origem, 'M') = 'M'))"
        "select f.codigo_sefaz as \"tPag_YA02\","
        "       case when f.codigo_sefaz = '99' and c.nt120"
        "            then coalesce(nullif(trim(c.desc_meio_pagamento_sefaz), ''), f.descricao) end as \"xPag_YA02a\","
        "       to_char(round((r.valor + case when f.codigo_sefaz = '01' and not c.v3 then c.troco else 0 end)::numeric, 2),"
        "               'FM9999999999990.00') as \"vPag_YA03\","
        "       case when r.cartao then '1' when f.codigo_sefaz in ('03', '04') then '2' end as \"tpIntegra_YA04a\","
        "       case when not c.nt110 then null when $4 = '1' then c.cnpj_intermediador"
        "            when r.cartao and o.sequencial_operadora is not null then o.cnpj"
        // A receipt without its operator: the highest operator of the receipt's network that names
        // the receipt's card company and has a tax id; none, no tax id.
        "            when r.cartao then ("
        "              select x.cnpj from orbek_pdv.operadora_cartao x"
        "               where x.cnpj is not null and nullif(trim(r.rede), '') is not null"
        "                 and nullif(trim(r.nome_cartao), '') is not null"
        "                 and upper(trim(x.rede)) = upper(trim(r.rede))"
        "                 and position(upper(trim(r.nome_cartao)) in upper(x.descricao)) > 0"
        "               order by x.sequencial_operadora desc limit 1) end as \"CNPJ_YA05\","
        "       case when r.cartao then coalesce(o.descricao, r.nome_cartao, '') end as \"_operadora\","
        "       case when r.cartao then nullif(trim(r.protocolo_autorizacao), '') end as \"cAut_YA07\","
        "       case when f.codigo_sefaz = '01' and not c.v3"
        "            then to_char(round(c.troco::numeric, 2), 'FM9999999999990.00') end as \"vTroco_YA09\""
        "  from r join c on c.id_cupom = r.id_cupom"
        "  join orbek_pdv.forma_pagamento f on f.codigo_forma_pagamento = r.codigo_forma_pagamento"
        "  left join orbek_pdv.operadora_cartao o on o.sequencial_operadora = r.sequencial_operadora"
        " order by r.grupo, r.sequencial_recebimento",
        {db::Value(Cupom.id_NFCe), db::Value(Contexto.versao_xml_nfce), db::Value(letraAmbiente(Contexto.ambiente)),
         db::Value(EnviouB25c)});
    std::vector<PagamentoNFCe> pags;
    // Found by name, so the column may move within the select list. PQfnumber folds unquoted names
    // to lower case, which is why this alias has to be lower case.
    const int operadora = PQfnumber(r.get(), "_operadora");
    for (int i = 0; i < PQntuples(r.get()); ++i) {
        PagamentoNFCe p;
        // Column 0 has to remain tPag_YA02. It is kept apart as the payment's code and also
        // written as a line by the loop below.
        p.tPag = PQgetvalue(r.get(), i, 0);
        // linhasCupomNFCe would skip the helper column, so this loop walks the columns itself and
        // puts the brand line in its place.
        for (int c = 0; c < PQnfields(r.get()); ++c) {
            // The statement gives null for a manual receipt, hence no brand line. A card receipt
            // without operator and card name gives an empty text, which CodigoBandeiraCartao turns
            // into "99".
            if (c == operadora) {
                // The brand follows the operator's tax id, before the authorisation.
                if (!PQgetisnull(r.get(), i, c))
                    incluirCampoNFCe(p.linhas, "tBand_YA06", CodigoBandeiraCartao(PQgetvalue(r.get(), i, c)));
                continue;
            }
            if (PQgetisnull(r.get(), i, c)) continue;
            incluirCampoNFCe(p.linhas, PQfname(r.get(), c), AparaTexto(PQgetvalue(r.get(), i, c)));
        }
        pags.push_back(std::move(p));
    }
    return pags;
}

std::vector<std::string> FonteCamposNFCeBanco::intermediador(const TNFCe& Cupom, const std::string& EnviouB25c) {
    std::vector<std::string> linhas;
    // Any flag other than "1" ends here without a query, so no connection is needed in that case.
    if (EnviouB25c != "1") return linhas;
    db::Result r = ConexaoPontoVenda().execute(
        "select cg.cnpj_intermediador as \"CNPJ_YB02\", nullif(trim(cg.identificacao_perfil), '') as \"idCadIntTran_YB03\""
        "  from orbek_pdv.cupom cp join orbek_pdv.categoria_pedido cg"
        "    on cg.sequencial_categoria_pedido = cp.sequencial_categoria_pedido"
        " where cp.id_cupom = $1 and cg.cnpj_intermediador is not null",
        {db::Value(Cupom.id_NFCe)});
    // The inner join and the null test in the statement mean that a coupon without a category or
    // intermediary tax id has no row, and so no lines. A blank profile comes as null and drops its
    // own line alone.
    if (PQntuples(r.get()) > 0) linhas = linhasCupomNFCe(r.get(), 0);
    return linhas;
}

std::vector<std::string> FonteCamposNFCeBanco::troco(const TNFCe& Cupom) {
    std::vector<std::string> linhas;
    // A null change counts as zero, so an existing coupon still gets its line: null gives
    // "ValorTroco=0.00" and 5.5 gives "ValorTroco=5.50". The 0 before the point in the format
    // keeps "0.50" from becoming ".50".
    db::Result r = ConexaoPontoVenda().execute(
        "select to_char(round(coalesce(valor_troco, 0)::numeric, 2), 'FM9999999999990.00') as \"ValorTroco\""
        "  from orbek_pdv.cupom where id_cupom = $1",
        {db::Value(Cupom.id_NFCe)});
    // The change line follows "SALVAR", outside the note's field table: written as the statement formats it.
    if (PQntuples(r.get()) > 0) linhas.push_back(std::string("ValorTroco=") + PQgetvalue(r.get(), 0, 0));
    return linhas;
}

std::string FonteCamposNFCeBanco::email(const TNFCe& Cupom) {
    db::Result r = ConexaoPontoVenda().execute("select trim(coalesce(email, '')) from orbek_pdv.cupom where id_cupom = $1",
                                               {db::Value(Cupom.id_NFCe)});
    // A coupon that does not exist and one without an e-mail both give an empty text; the caller
    // cannot tell them apart. The value is copied because the pointer is valid only while r lives.
    return PQntuples(r.get()) > 0 ? std::string(PQgetvalue(r.get(), 0, 0)) : std::string();
}

std::optional<db::DateTime> FonteCamposNFCeBanco::vigenciaIntermediador(const TNFCe& Cupom, const std::string& Ambiente) {
    // The date is formatted explicitly, so the text does not depend on the session's date style
    // and reaches the parse below in one fixed form.
    db::Result r = ConexaoPontoVenda().execute(
        "select to_char(orbek_pdv.datavigencianotatecnica('2020.006', codigo_empresa, codigo_modelo_documento, 1, $2),"
        "               'YYYY-MM-DD HH24:MI:SS')"
        "  from orbek_pdv.cupom where id_cupom = $1",
        {db::Value(Cupom.id_NFCe), db::Value(letraAmbiente(Ambiente))});
    // libpq returns an empty text for a null, which is no date, so both a missing coupon and a
    // null start date have to leave before the parse.
    if (PQntuples(r.get()) == 0 || PQgetisnull(r.get(), 0, 0)) return std::nullopt;
    return db::DateTime::parse(PQgetvalue(r.get(), 0, 0));
}

} // namespace orbek
