// Issued and authorised fiscal documents as each demo login would touch them by itself (psql):
// their values, keys, numbers and situation are refused, their deletion too, no draft is marked
// authorised with a protocol of its own, and no number is given twice in its scope. Every attempt
// runs in a transaction that is rolled back; the demo rows a case needs issued are set so by the
// cluster's administrator and put back afterwards.
#include "tests/platform/logins_demo.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <string>
#include <vector>

namespace documentos_emitidos {

using namespace orbek::test;
using namespace orbek::test::logins;

Conn dba() {
    Conn c(PQconnectdb(connectionString().c_str()), &PQfinish);
    EXPECT_EQ(PQstatus(c.get()), CONNECTION_OK) << PQerrorMessage(c.get());
    return c;
}

void executa(PGconn* c, const std::string& sql) {
    Res r(PQexec(c, sql.c_str()), &PQclear);
    EXPECT_EQ(PQresultStatus(r.get()), PGRES_COMMAND_OK) << sql << ": " << PQresultErrorMessage(r.get());
}

// Demo rows: NF-e 12003 authorised and 100000 typed; coupon 113503 authorised and 113506 denied;
// freight bills 15202 printed and 15201 pending (numbers 2 and 1 of company 1); outgoing notes 12004
// (stand-alone) and 12051 (invoiced) issued, 12001 (stand-alone) open and 1014701 (invoiced)
// generated. The CT-e 60001 and the MDF-e 61001 are set
// authorised, the CT-e 60002 denied, and the cancelled freight bill 15203's CT-e authorised, for
// these cases.
class DocumentosEmitidos : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Conn c = dba();
        executa(c.get(), "update orbek_fis.cte set situacao = 'A', numero_protocolo = '135260000000001',"
                         " chave_acesso = '51260100000000000191570010000600011000600011' where id_cte = 60001");
        executa(c.get(), "update orbek_fis.cte set situacao = 'G' where id_cte = 60002");
        executa(c.get(), "update orbek_fis.mdfe set situacao_mdfe = 'A', numero_protocolo = '935260000000001'"
                         " where id_mdfe = 61001");
        executa(c.get(), "update orbek_pec.frete_ctrc set situacao_cte = 'A' where id_frete_ctrc = 15203");
    }
    static void TearDownTestSuite() {
        Conn c = dba();
        executa(c.get(), "update orbek_fis.cte set situacao = 'D', numero_protocolo = null, chave_acesso = null"
                         " where id_cte in (60001, 60002)");
        executa(c.get(), "update orbek_fis.mdfe set situacao_mdfe = 'D', numero_protocolo = null where id_mdfe = 61001");
        executa(c.get(), "update orbek_pec.frete_ctrc set situacao_cte = 'D' where id_frete_ctrc = 15203");
    }
};

const std::vector<const Login*> todos = {&consulta, &comprador, &aprovador, &financeiro, &administrador};

struct Caso {
    std::string sql;
    const char* estado;  // the SQLSTATE every login ends with
};
constexpr const char* recusa = "42501";
constexpr const char* repetido = "23505";

const std::vector<Caso> casos = {
    // Values, keys and numbers of an authorised NF-e; its deletion.
    {"update orbek_nfe.nota_fiscal set valor_total = 1 where id_nota_fiscal = 12003", recusa},
    {"update orbek_nfe.nota_fiscal set numero_documento = 9191 where id_nota_fiscal = 12003", recusa},
    {"update orbek_nfe.nota_fiscal set chave_acesso = '51260100000000000191550010000070031000070031'"
     " where id_nota_fiscal = 12003", recusa},
    {"update orbek_nfe.nota_fiscal set situacao = 'D' where id_nota_fiscal = 12003", recusa},
    {"delete from orbek_nfe.nota_fiscal where id_nota_fiscal = 12003", recusa},
    // A typed note is not marked authorised by hand, nor given a protocol.
    {"update orbek_nfe.nota_fiscal set situacao = 'A', numero_protocolo = '135260000009999',"
     " data_autorizacao = localtimestamp where id_nota_fiscal = 100000", recusa},
    {"update orbek_nfe.nota_fiscal set numero_protocolo = '135260000009999' where id_nota_fiscal = 100000", recusa},
    {"insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, origem, sequencial_nota, codigo_empresa)"
     " values (919101, 'A', 'X', 919101, 1)", recusa},
    // A denied CT-e is not made authorised; an authorised one keeps its value and its key.
    {"update orbek_fis.cte set situacao = 'A', numero_protocolo = '135260000009999' where id_cte = 60002", recusa},
    {"update orbek_fis.cte set valor_prestacao_servico_total = 1 where id_cte = 60001", recusa},
    {"update orbek_fis.cte set numero_protocolo = '135260000009999' where id_cte = 60001", recusa},
    {"delete from orbek_fis.cte where id_cte = 60001", recusa},
    {"update orbek_fis.cte set situacao = 'A', numero_protocolo = '135260000009999' where id_cte = 60003", recusa},
    // An authorised MDF-e; an authorised or denied coupon.
    {"update orbek_fis.mdfe set valor_total_carga = 1, numero_mdfe = 61099 where id_mdfe = 61001", recusa},
    {"delete from orbek_fis.mdfe where id_mdfe = 61001", recusa},
    {"update orbek_pdv.cupom set valor_liquido = 1 where id_cupom = 113503", recusa},
    {"update orbek_pdv.cupom set situacao = 'A', numero_protocolo = '135260000009999' where id_cupom = 113506", recusa},
    {"delete from orbek_pdv.cupom where id_cupom = 113503", recusa},
    // A printed freight bill keeps its value and number, and stays.
    {"update orbek_pec.frete_ctrc set valor_total = 1, total_fatura = 1 where id_frete_ctrc = 15202", recusa},
    {"update orbek_pec.frete_ctrc set numero_ctrc = 99 where id_frete_ctrc = 15202", recusa},
    {"delete from orbek_pec.frete_ctrc where id_frete_ctrc = 15202", recusa},
    // Issued outgoing notes, stand-alone and invoiced.
    {"update orbek_mat.nota_saida set valor_total = 1 where sequencial_nota_saida = 12004", recusa},
    {"update orbek_mat.nota_saida set codigo_cliente = 5102, total_produtos = 1 where sequencial_nota_saida = 12051",
     recusa},
    {"delete from orbek_mat.nota_saida where sequencial_nota_saida = 12004", recusa},
    {"delete from orbek_mat.nota_saida where sequencial_nota_saida = 12051", recusa},
    // Out of an issued situation only through the documents' moves.
    {"update orbek_nfe.nota_fiscal set situacao = 'C' where id_nota_fiscal = 12003", recusa},
    {"update orbek_pdv.cupom set situacao = 'C' where id_cupom = 113503", recusa},
    {"update orbek_pdv.cupom set situacao = 'G' where id_cupom = 113503", recusa},
    {"update orbek_pdv.cupom set situacao = 'A', numero_protocolo = '135260000009999' where id_cupom = 113502", recusa},
    {"update orbek_fis.cte set situacao = 'C' where id_cte = 60001", recusa},
    {"update orbek_fis.cte set situacao = 'G' where id_cte = 60001", recusa},
    {"update orbek_fis.mdfe set situacao_mdfe = 'E' where id_mdfe = 61001", recusa},
    {"update orbek_fis.mdfe set situacao_mdfe = 'C' where id_mdfe = 61001", recusa},
    {"update orbek_pec.frete_ctrc set situacao = 'P' where id_frete_ctrc = 15202", recusa},
    {"update orbek_pec.frete_ctrc set situacao = 'C' where id_frete_ctrc = 15202", recusa},
    // An issued outgoing note keeps its number, series and species.
    {"update orbek_mat.nota_saida set nota_saida = 9191 where sequencial_nota_saida = 12051", recusa},
    {"update orbek_mat.nota_saida set serie = '9', especie = 'NFE' where sequencial_nota_saida = 12004", recusa},
    // The items and tax lines of an issued document.
    {"insert into orbek_nfe.item_nota (id_item_nota, id_nota_fiscal, quantidade) values (919103, 12003, 1)", recusa},
    {"insert into orbek_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida)"
     " values (919104, 12051)", recusa},
    {"insert into orbek_fis.tributacao_saida (sequencial_tributacao_saida, sequencial_nota_saida, valor_imposto)"
     " values (919105, 12004, 1)", recusa},
    {"insert into orbek_pdv.cupom_item (sequencial_ins, id_cupom) values (919106, 113503)", recusa},
    {"update orbek_pdv.cupom_item set id_cupom = 113503 where id_cupom = 113501", recusa},
    {"insert into orbek_mat.item_nota_exportacao (id_item_nota_exportacao, sequencial_nota_saida) values (919107, 12051)",
     recusa},
};

// A number already taken in its scope, given to a document still open: refused by the scope's
// unique index for the logins that may write the document (the reading login has no write right).
const std::vector<std::string> numerosRepetidos = {
    "update orbek_nfe.nota_fiscal set chave_acesso = (select chave_acesso from orbek_nfe.nota_fiscal"
    " where id_nota_fiscal = 12003) where id_nota_fiscal = 100002",
    "update orbek_pec.frete_ctrc set numero_ctrc = 2 where id_frete_ctrc = 15201",
    "update orbek_mat.nota_saida set nota_saida = 7002 where sequencial_nota_saida = 12001",
    "update orbek_mat.nota_saida set nota_saida = 8102 where sequencial_nota_saida = 1014701",
    "update orbek_fis.cte set numero_documento = 60001 where id_cte = 60003",
    "update orbek_nfe.nota_fiscal set numero_documento = 4601 where id_nota_fiscal = 100002",
    "update orbek_pdv.cupom set chave_acesso = (select chave_acesso from orbek_pdv.cupom where id_cupom = 113503)"
    " where id_cupom = 113507",
    "update orbek_pdv.cupom set numero_documento = 77 where id_cupom in (113501, 113505)",
};

TEST_F(DocumentosEmitidos, NoLoginChangesOrDeletesAnIssuedDocumentByItself) {
    for (const Login* l : todos)
        for (const Caso& c : casos) {
            Conn conn = entra(*l);
            std::string estado;
            const std::string erro = tenta(conn.get(), {c.sql}, {}, nullptr, &estado);
            EXPECT_EQ(estado, c.estado) << l->user << ": " << c.sql << ": " << erro;
        }
}

TEST_F(DocumentosEmitidos, ANumberIsGivenOnceInItsScope) {
    for (const Login* l : todos)
        for (const std::string& sql : numerosRepetidos) {
            Conn conn = entra(*l);
            std::string estado;
            const std::string erro = tenta(conn.get(), {sql}, {}, nullptr, &estado);
            EXPECT_EQ(estado, l == &consulta ? recusa : repetido) << l->user << ": " << sql << ": " << erro;
        }
}

// What the screens still write of an issued document passes: a row written back as it was, and
// what is not frozen (the stored XML of an authorised note).
TEST_F(DocumentosEmitidos, WhatTheScreensWriteOfAnIssuedDocumentPasses) {
    for (const Login* l : {&comprador, &financeiro}) {
        Conn conn = entra(*l);
        for (const char* sql : {"update orbek_nfe.nota_fiscal set valor_total = valor_total, situacao = situacao,"
                                " informacoes_complementares = 'x' where id_nota_fiscal = 12003",
                                "update orbek_nfe.nota_fiscal set arquivo_nfe = '<nfeProc/>' where id_nota_fiscal = 12003",
                                "update orbek_pec.frete_ctrc set observacao = 'x' where id_frete_ctrc = 15202",
                                "update orbek_nfe.nota_fiscal set numero_documento = 919102 where id_nota_fiscal = 100002",
                                "update orbek_pdv.cupom_item set quantidade = 2 where id_cupom = 113501"})
            EXPECT_EQ(tenta(conn.get(), {sql}), "") << l->user << ": " << sql;
    }
    Conn conn = entra(comprador);
    std::string estado;
    EXPECT_EQ(tenta(conn.get(), {"update orbek_nfe.nota_fiscal set valor_total = 1 where id_nota_fiscal = 12003"}, {},
                    nullptr, &estado),
              "Operação não permitida! A nota fiscal eletrônica na situação \"A\" não pode ter \"valor_total\" alterado.");
}

// The documents' moves: each plant login (the administrator is one too) takes an issued document
// out of its situation through them; the reading login may not call them; and a document found in
// another situation than the move leaves is refused and left as it was.
struct Movimento {
    std::string sql;
    std::string depois;     // read after the move, in its transaction
    std::string esperado;   // what it reads
    std::string foraDeSituacao;  // the same move on a document in another situation
};

const std::vector<Movimento> movimentos = {
    {"select orbek_nfe.cancelar_edoc('NFE', 12003, 'A', null, null, null, null, false)",
     "select situacao from orbek_nfe.nota_fiscal where id_nota_fiscal = 12003", "C",
     "select orbek_nfe.cancelar_edoc('NFE', 100000, 'A', null, null, null, null, false)"},
    {"select orbek_pdv.cancelar_cupom(113503, null, 'DESISTENCIA', 'CAIXA1')",
     "select situacao || cancelamento_motivo from orbek_pdv.cupom where id_cupom = 113503", "CDESISTENCIA",
     "select orbek_pdv.cancelar_cupom(113506, null, 'DESISTENCIA', 'CAIXA1')"},
    {"select orbek_pdv.autorizar_cupom(113502, '135260000000777', null, null)",
     "select situacao || numero_protocolo from orbek_pdv.cupom where id_cupom = 113502", "A135260000000777",
     "select orbek_pdv.autorizar_cupom(113506, '135260000000777', null, null)"},
    {"select orbek_pdv.atualizar_cupom_sat(113503, 'C', '', null, '', '')",
     "select situacao from orbek_pdv.cupom where id_cupom = 113503", "C",
     "select orbek_pdv.atualizar_cupom_sat(113503, 'D', '', null, '', '')"},
    {"select pkg_cte.cancelar_cte(60001, localtimestamp(0), 'C')",
     "select situacao from orbek_fis.cte where id_cte = 60001", "C",
     "select pkg_cte.cancelar_cte(60003, localtimestamp(0), 'C')"},
    {"select pkg_frete_ctrc.cancela_frete(15202)",
     "select situacao from orbek_pec.frete_ctrc where id_frete_ctrc = 15202", "C",
     "select pkg_frete_ctrc.cancela_frete(15201)"},
    {"select pkg_frete_ctrc.voltar_pendente(15202, true)",
     "select situacao || alterado from orbek_pec.frete_ctrc where id_frete_ctrc = 15202", "P1",
     "select pkg_frete_ctrc.voltar_pendente(15203, true)"},
    // The print of an invoiced note: a reprint keeps its number; another number is refused.
    {"select pkg_nota_saida.marcar_nota_faturada_impressa(12051, 7051, '1', 'NF')",
     "select situacao || nota_saida from orbek_mat.nota_saida where sequencial_nota_saida = 12051", "I7051",
     "select pkg_nota_saida.marcar_nota_faturada_impressa(12051, 9051, '1', 'NF')"},
    {"select pkg_nota_saida.marcar_nota_faturada_impressa(1014701, 8191, '1', null)",
     "select situacao || nota_saida from orbek_mat.nota_saida where sequencial_nota_saida = 1014701", "I8191",
     "select pkg_nota_saida.marcar_nota_faturada_impressa(12004, 7004, '1', 'NF')"},
    {"select pkg_nota_saida.cancela_nota_saida_avulsa(12004, 'PAPEL RASGADO')",
     "select situacao || observacoes_livros_fiscais from orbek_mat.nota_saida where sequencial_nota_saida = 12004",
     "CPAPEL RASGADO", "select pkg_nota_saida.cancela_nota_saida_avulsa(12001, 'PAPEL RASGADO')"},
};

TEST_F(DocumentosEmitidos, TheMovesTakeAnIssuedDocumentOutOfItsSituationForThePlantLoginsOnly) {
    for (const Login* l : todos)
        for (const Movimento& m : movimentos) {
            Conn conn = entra(*l);
            std::string lido, estado;
            const std::string erro = tenta(conn.get(), {m.sql}, m.depois, &lido, &estado);
            if (l == &consulta) {
                EXPECT_EQ(estado, recusa) << l->user << ": " << m.sql << ": " << erro;
                continue;
            }
            EXPECT_EQ(erro, "") << l->user << ": " << m.sql;
            EXPECT_EQ(lido, m.esperado) << l->user << ": " << m.sql;
            estado.clear();
            const std::string fora = tenta(conn.get(), {m.foraDeSituacao}, {}, nullptr, &estado);
            EXPECT_NE(fora, "") << l->user << ": " << m.foraDeSituacao;
            EXPECT_NE(estado, recusa) << l->user << ": " << m.foraDeSituacao << ": " << fora;
        }
}

} // namespace documentos_emitidos
