// The money guards the database holds by itself, tried as each demo login through libpq (as psql
// would): payable titles and their payment instructions, payment batches, bank accounts, closed
// settlements, receipts, the split and closing moves, the purchase authority. Every attempt runs in
// a transaction that is rolled back; the rows a refusal must leave alone are read before and after.
#include "tests/platform/logins_demo.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <set>
#include <string>
#include <vector>

namespace guardas {

using namespace orbek::test::logins;

// The list holds addresses of the shared Login objects, and the tests compare those addresses (l
// == &consulta, permitidos.count(l)), so a copy of a Login put here would match none of them. It
// includes the reading login, which is in none of the permission sets below and so must be refused
// in each guard case.
const std::vector<const Login*> logins = {&comprador, &aprovador, &financeiro, &consulta, &administrador};

// No transaction is opened, so what runs on this connection commits statement by statement, and
// the demo logins' own sessions can see rows prepared here. A failed connection is reported but
// still handed back; the statements run on it then fail with their own text.
Conn dba() {
    Conn c(PQconnectdb(orbek::test::connectionString().c_str()), &PQfinish);
    EXPECT_EQ(PQstatus(c.get()), CONNECTION_OK) << PQerrorMessage(c.get());
    return c;
}

// The server's message of a failed statement, "" when it passed.
std::string executa(PGconn* c, const std::string& sql) {
    // The result is released when r goes out of scope, on both return paths.
    Res r(PQexec(c, sql.c_str()), &PQclear);
    // Both statuses count as passed, because callers send plain commands as well as statements
    // that may return rows.
    if (PQresultStatus(r.get()) == PGRES_COMMAND_OK || PQresultStatus(r.get()) == PGRES_TUPLES_OK) return "";
    // The primary message is the bare text without the severity prefix, which lets tests compare
    // it word for word with what a screen shows. The field is null when the error did not come
    // from the server, such as a lost connection, and the connection's message is used instead.
    const char* m = PQresultErrorField(r.get(), PG_DIAG_MESSAGE_PRIMARY);
    return m ? m : PQerrorMessage(c);
}

// The first value of the first row, "<nada>" when there is no row, "<erro: ...>" when it fails.
std::string le(PGconn* c, const std::string& sql) {
    // The text is copied into the returned string before r frees the result that PQgetvalue points
    // into.
    Res r(PQexec(c, sql.c_str()), &PQclear);
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK) return "<erro: " + std::string(PQerrorMessage(c)) + ">";
    // PQgetvalue gives an empty string for a null, so a null value reads as "" and not as
    // "<nada>". The queries that may meet a null use coalesce(..., '-') or 0 to keep the two
    // apart.
    return PQntuples(r.get()) ? PQgetvalue(r.get(), 0, 0) : "<nada>";
}

// A receivable title of 1.500,00 of company 1, and a stored receipt of it.
constexpr const char* kTituloRecebido = "99811";
// This title gets no receipt in the setup. TwoSessionsSettlingOneTitleMakeOneReceipt needs it open
// and settles it for good, so another test must not count on it being open. Both keys are text
// because they are joined into SQL.
constexpr const char* kTituloAberto = "99812";

// The two titles and the receipt are committed once for the whole suite, since each login works in
// a session of its own and could not see uncommitted rows. Tests share them, so a test that
// commits a change to a shared row has to put it back.
class GuardasFinanceiras : public ::testing::Test {
protected:
    // The inserts run as the connection of dba(), not as a demo login, and a failed one ends the
    // setup there.
    static void SetUpTestSuite() {
        Conn c = dba();
        // The two titles differ only in key and number, for example 99811 with 'G-99811', so what
        // sets them apart in the tests is the receipt alone.
        for (const char* t : {kTituloRecebido, kTituloAberto})
            ASSERT_EQ(executa(c.get(), std::string("insert into orbek_fin.titulo_receber (sequencial_titulo_receber,"
                                                   " codigo_empresa, codigo_cliente, numero_titulo,"
                                                   " sequencial_especie_titulo, valor, data_emissao, data_vencimento)"
                                                   " values (") +
                                           t + ", 1, 5101, 'G-" + t + "', 5, 1500, date '2026-01-05', date '2026-02-05')"),
                      "");
        // The receipt covers the full 1500 and so settles the title; a further receipt of it is
        // then expected to be refused. Its id is fixed at 99811, the same digits as the title's
        // key but in another table, so cases can address it directly. Its day is a fixed date,
        // which a test later looks for.
        ASSERT_EQ(executa(c.get(), std::string("insert into orbek_fin.recebimento_fatura (id_recebimento_fatura,"
                                               " sequencial_titulo_receber, codigo_tipo_baixa, valor_bruto, valor_liquido,"
                                               " data) values (99811, ") +
                                       kTituloRecebido + ", 1, 1500, 1500, date '2026-02-01')"),
                  "");
    }
    // Results are not checked here, so one failed delete does not keep the remaining rows from
    // being tried.
    static void TearDownTestSuite() {
        Conn c = dba();
        for (const char* t : {kTituloRecebido, kTituloAberto}) {
            // Receipts go before their title, which they refer to. Deleting by title and not by
            // receipt id also takes the one committed by the two-session test, whose id the
            // database chose.
            executa(c.get(), std::string("delete from orbek_fin.recebimento_fatura where sequencial_titulo_receber = ") + t);
            // With its receipts gone the title can go too, which lets the next run insert the same
            // keys again.
            executa(c.get(), std::string("delete from orbek_fin.titulo_receber where sequencial_titulo_receber = ") + t);
        }
    }
};

// One attempt, tried by each login in turn. A login in permitidos must get through all of sqls;
// for another login at least one statement must fail.
struct CasoGuarda {
    // The statements run in order in one transaction, so a later one can build on rows of an
    // earlier one. The conversion case, for instance, opens conversion 99801 and adds its origin
    // item before inserting title 99801 as its destination.
    std::vector<std::string> sqls;
    // What a refusal leaves as it was (read by the administrator before and after; it must find a row).
    std::string leitura;
    // The logins whose screens write this; every other one is refused.
    std::set<const Login*> permitidos;
};

// An empty set means that all five logins are refused, the administrator too. The sets are copied
// into casos while it is built, so they must stay defined above it: objects of one file are
// initialised in the order they are written.
const std::set<const Login*> nenhum;
// Used where the plant's other logins are refused and the administrator alone gets through, as
// with the company's bank accounts.
const std::set<const Login*> administradores = {&administrador};
// Everyone but the reading login.
const std::set<const Login*> daPlanta = {&comprador, &aprovador, &financeiro, &administrador};
// Narrower than the plant set: the buyer and also the administrator are refused the split that
// uses this set.
const std::set<const Login*> daDistribuicao = {&aprovador, &financeiro};

// Demo rows: payable 101 pending, 102 seen (note 1), 104 pending, 7001 approved with its payment
// instruction 7001 in batch 7001 (item 7001); payee accounts 8201 (of order 1) and 8202; settlement 1 closed, 2 open;
// order 9 with settlement 1; batch 760 not closed at slaughter, batch 1 closed and priced; receivable 6001 open (1.500,00).
const std::vector<CasoGuarda> casos = {
    // Payable titles: the approval stamps, and what an approval freezes.
    {{"update orbek_fin.titulo_pagar set situacao_aprovacao = 'A', usuario_aprovacao_pagto = 'APROVADOR'"
      " where sequencial_titulo_pagar = 101"},
     "select situacao_aprovacao || coalesce(usuario_aprovacao_pagto, '-') from orbek_fin.titulo_pagar"
     " where sequencial_titulo_pagar = 101",
     nenhum},
    {{"update orbek_fin.titulo_pagar set valor = valor * 100 where sequencial_titulo_pagar = 7001"},
     "select valor from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 7001", nenhum},
    {{"update orbek_fin.titulo_pagar set codigo_banco_fornecedor = 1, codigo_agencia_fornecedor = '1',"
      " conta_corrente_fornecedor = '999999' where sequencial_titulo_pagar = 7001"},
     "select conta_corrente_fornecedor from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 7001", nenhum},
    {{"update orbek_fin.titulo_pagar_modalidade set tipo_chave = '03', chave_pix = 'outra@chave.com'"
      " where id_titulo_pagar_modalidade = 7001"},
     "select coalesce(chave_pix, '-') from orbek_fin.titulo_pagar_modalidade where id_titulo_pagar_modalidade = 7001",
     nenhum},
    {{"delete from orbek_fin.titulo_pagar_modalidade where id_titulo_pagar_modalidade = 7001"},
     "select count(*) from orbek_fin.titulo_pagar_modalidade where id_titulo_pagar_modalidade = 7001", nenhum},
    {{"insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, valor,"
      " situacao_aprovacao, usuario_aprovacao_pagto) values (99801, 1, 3001, 5000, 'A', 'APROVADOR')"},
     "select count(*) from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 99801", nenhum},
    {{"insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, valor, origem,"
      " situacao_aprovacao) values (99801, 1, 3001, 18500, 'O', 'A')"},
     "select count(*) from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 99801", nenhum},
    // The destination title of a conversion the login holds open, of approved origin titles.
    {{"insert into orbek_fin.conversao_titulo_pagar (sequencial_conversao, data, codigo_fornecedor, codigo_empresa,"
      " usuario) values (99801, localtimestamp(0), 3001, 1, upper(session_user))",
      "insert into orbek_fin.item_conversao_pagar (sequencial_conversao, sequencial_titulo_origem, valor)"
      " values (99801, 7001, 18500)",
      "insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, valor, origem,"
      " situacao_aprovacao) values (99801, 1, 3001, 18500, 'O', 'A')",
      "insert into orbek_fin.item_conversao_pagar (sequencial_conversao, sequencial_titulo_destino, valor)"
      " values (99801, 99801, 18500)",
      "update orbek_fin.titulo_pagar set valor = 9250 where sequencial_titulo_pagar = 99801"},
     "", daPlanta},
    {{"call pkg_titulo_pagar.aprovar_pagamento(101, 'A')"},
     "select coalesce(situacao_aprovacao, '-') from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 101",
     {&aprovador}},
    // What the screens write of a payable title stays theirs.
    {{"update orbek_fin.titulo_pagar set observacao = 'Pagar na quinta', valor = valor,"
      " conta_corrente_fornecedor = conta_corrente_fornecedor where sequencial_titulo_pagar = 7001"},
     "", daPlanta},
    {{"update orbek_fin.titulo_pagar set valor = 1900, conta_corrente_fornecedor = '55555'"
      " where sequencial_titulo_pagar = 101"},
     "", daPlanta},
    // Payment batches: only the remittance move marks one sent.
    {{"update orbek_fin.pagamento_eletronico set situacao = 'E' where sequencial_pagamento = 7001"},
     "select situacao from orbek_fin.pagamento_eletronico where sequencial_pagamento = 7001", nenhum},
    {{"update orbek_fin.item_pagamento_eletronico set sequencial_titulo_pagar = 101 where sequencial_item_pagamento = 7001"},
     "select sequencial_titulo_pagar from orbek_fin.item_pagamento_eletronico where sequencial_item_pagamento = 7001",
     nenhum},
    {{"select pkg_pagamento_eletronico.marca_enviado(7001, 'PG070001.REM')"}, "", daPlanta},
    // Bank accounts: the company's are the administrators'; a payee account is registered, never
    // pointed elsewhere.
    {{"update orbek_fin.conta_corrente set nome = 'Outra conta'"},
     "select string_agg(coalesce(nome, '-'), ',' order by sequencial_conta_corrente) from orbek_fin.conta_corrente",
     administradores},
    {{"update orbek_fin.conta_corrente_entidade set codigo_banco = 1, conta = '999999'"
      " where id_conta_corrente_entidade = 8201"},
     "select conta from orbek_fin.conta_corrente_entidade where id_conta_corrente_entidade = 8201", administradores},
    {{"delete from orbek_fin.conta_corrente_entidade where id_conta_corrente_entidade = 8202"},
     "select count(*) from orbek_fin.conta_corrente_entidade where id_conta_corrente_entidade = 8202", administradores},
    {{"insert into orbek_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade, codigo_banco, agencia,"
      " conta, ativa) values (99801, 1101, 237, '0987', '12345', 1)",
      "update orbek_fin.conta_corrente_entidade set cnpj_cpf_favorecido = '12345678909', tipo_pessoa_favorecido = 'F'"
      " where id_conta_corrente_entidade = 99801"},
     "", daPlanta},
    {{"insert into orbek_pec.acerto_conta_bancaria (id_acerto_conta_bancaria, id_ordem_compra_gado,"
      " id_conta_corrente_entidade) values (99801, 9, 8202)"},
     "select count(*) from orbek_pec.acerto_conta_bancaria where id_ordem_compra_gado = 9", nenhum},
    {{"update orbek_pec.acerto_conta_bancaria set id_conta_corrente_entidade = 8202 where id_acerto_conta_bancaria = 8201"},
     "", daPlanta},
    // Closed settlements are read-only; an open one is the screens'.
    {{"update orbek_pec.acerto set valor_liquido = valor_liquido + 100000 where id_acerto = 1 and encerrado = 1"},
     "select valor_liquido from orbek_pec.acerto where id_acerto = 1", nenhum},
    {{"insert into orbek_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, valor, situacao_pagamento)"
      " values (99801, 1, 100000, 'C')"},
     "select count(*) from orbek_pec.acerto_forma_pagamento where id_acerto = 1", nenhum},
    {{"delete from orbek_pec.acerto_forma_pagamento where id_acerto = 1"},
     "select count(*) from orbek_pec.acerto_forma_pagamento where id_acerto = 1", nenhum},
    {{"update orbek_pec.acerto set encerrado = 1 where id_acerto = 2"},
     "select encerrado from orbek_pec.acerto where id_acerto = 2", nenhum},
    {{"update orbek_pec.acerto set valor_despesas = 10 where id_acerto = 2"}, "", daPlanta},
    // Closing runs the day's cash authority; the billing release the slaughter close.
    {{"insert into orbek_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, codigo_forma_pagamento,"
      " valor, data, situacao_pagamento) values (99802, 2, 99, 1234.56, timestamp '2031-04-01', 'C')",
      "select pkg_acerto.encerrar_acerto(2)"},
     "select encerrado from orbek_pec.acerto where id_acerto = 2", nenhum},
    {{"call pkg_lote_abate.liberar_faturamento(760)"},
     "select coalesce(data_liberacao_fat::text, '-') from orbek_pec.lote_abate where id_lote_abate = 760", nenhum},
    {{"call pkg_lote_abate.liberar_faturamento(1)"}, "", daPlanta},
    // The cost split's moves check the split rights and the title's value.
    {{"call pkg_custo_titulo_pagar.ajusta_ultima_linha(7001, 999999)"},
     "select coalesce(sum(valor), 0) from orbek_fin.custo_titulo_pagar where sequencial_titulo_pagar = 7001", nenhum},
    {{"call pkg_nota_entrada_custo.gera_custo_titulo_pagar(999, 102, localtimestamp(0)::timestamp)"},
     "select coalesce(sum(valor), 0) from orbek_fin.custo_titulo_pagar where sequencial_titulo_pagar = 102", nenhum},
    {{"call pkg_custo_titulo_pagar.copia_rateio_custo(102, 104, 999999)"},
     "select coalesce(sum(valor), 0) from orbek_fin.custo_titulo_pagar where sequencial_titulo_pagar = 104", nenhum},
    {{"call pkg_tabela_rateio_item.incluir_custo_titulo_pagar(1, 7001)"},
     "select coalesce(sum(valor), 0) from orbek_fin.custo_titulo_pagar where sequencial_titulo_pagar = 7001",
     daDistribuicao},
    // The purchase authority: finance plans the cash, the rule keeps the sums.
    {{"update orbek_pec.alcada_compra_diaria set caixa_previsto = caixa_previsto + 1e9"},
     "select sum(caixa_previsto) from orbek_pec.alcada_compra_diaria", administradores},
    {{"update orbek_pec.alcada_compra_diaria set caixa_disponivel = caixa_disponivel + 1e9"},
     "select sum(caixa_disponivel) from orbek_pec.alcada_compra_diaria", administradores},
    {{"call pkg_alcada_compra_diaria.ajusta_saldo_na_data(1, localtimestamp(0)::timestamp)"}, "", daPlanta},
    // Receivables: the settlement columns are the receipts'; a receipt is cancelled by the right only.
    {{"update orbek_fin.titulo_receber set valor_recebido = 1500, data_baixa = localtimestamp(0),"
      " usuario_baixa = 'APROVADOR' where sequencial_titulo_receber = 6001"},
     "select coalesce(valor_recebido, 0) || coalesce(usuario_baixa, '-') from orbek_fin.titulo_receber"
     " where sequencial_titulo_receber = 6001",
     nenhum},
    {{std::string("update orbek_fin.titulo_receber set valor_recebido = 0, data_baixa = null, usuario_baixa = null,"
                  " codigo_tipo_baixa = null where sequencial_titulo_receber = ") +
      kTituloRecebido},
     std::string("select valor_recebido from orbek_fin.titulo_receber where sequencial_titulo_receber = ") +
         kTituloRecebido,
     nenhum},
    {{"delete from orbek_fin.recebimento_fatura where id_recebimento_fatura = 99811"},
     "select count(*) from orbek_fin.recebimento_fatura where id_recebimento_fatura = 99811", nenhum},
    {{"update orbek_fin.recebimento_fatura set valor_bruto = 1, valor = 1 where id_recebimento_fatura = 99811"},
     "select valor_bruto from orbek_fin.recebimento_fatura where id_recebimento_fatura = 99811", nenhum},
    {{std::string("insert into orbek_fin.recebimento_fatura (sequencial_titulo_receber, codigo_tipo_baixa, valor_bruto,"
                  " valor_liquido, data) values (") +
      kTituloRecebido + ", 1, 1500, 1500, localtimestamp(0))"},
     std::string("select count(*) from orbek_fin.recebimento_fatura where sequencial_titulo_receber = ") +
         kTituloRecebido,
     nenhum},
    {{"insert into orbek_fin.recebimento_fatura (sequencial_titulo_receber, codigo_tipo_baixa, valor_bruto,"
      " valor_liquido, data) values (6001, 1, 1500.01, 1500.01, localtimestamp(0))"},
     "select count(*) from orbek_fin.recebimento_fatura where sequencial_titulo_receber = 6001", nenhum},
    {{"insert into orbek_fin.recebimento_fatura (sequencial_titulo_receber, codigo_tipo_baixa, valor_bruto,"
      " valor_liquido, data) values (6001, 1, 1500, 1500, localtimestamp(0))"},
     "", daPlanta},
    {{"update orbek_fin.recebimento_fatura set conta_acrescimo1 = 11, conta_desconto1 = 12"
      " where id_recebimento_fatura = 99811"},
     "", daPlanta},
};

// Cases run one by one, each with all logins, and the stored state is compared after each attempt
// and not once at the end, so a failure names the login and the statement that caused it.
TEST_F(GuardasFinanceiras, EachDemoLoginIsRefusedWhatItsScreensDoNotWriteAndNothingChanges) {
    // This session stays outside the attempts' transactions and sees only committed data. Each le
    // call is a statement of its own, so it reads the state of that moment.
    Conn adm = dba();
    for (const CasoGuarda& c : casos) {
        // Read once per case, before the first login, so all five are measured against the same
        // starting value. A case with an empty leitura skips the comparison.
        const std::string antes = c.leitura.empty() ? "" : le(adm.get(), c.leitura);
        // A reading that finds no row would compare equal before and after and prove nothing, so
        // it stops the test. Counts still return a row when nothing matches: title 99801 before
        // its refused insert reads "0".
        if (!c.leitura.empty()) {
            ASSERT_NE(antes, "<nada>") << c.leitura;
        }
        for (const Login* l : logins) {
            // A new session for each login and case keeps settings or an open transaction of one
            // attempt from reaching the next.
            Conn conn = entra(*l);
            const std::string erro = tenta(conn.get(), c.sqls);
            // A permitted login must get an empty message; for the others any message will do
            // here. The exact texts are checked in RefusalsGiveTheScreensTexts.
            if (c.permitidos.count(l))
                EXPECT_EQ(erro, "") << l->user << ": " << c.sqls.back();
            else
                EXPECT_NE(erro, "") << l->user << " could: " << c.sqls.back();
            // This holds for permitted logins too, because their attempt is rolled back. The
            // approver's approval of title 101 passes inside its transaction, yet the
            // administrator's session still reads the earlier situation.
            if (!c.leitura.empty()) {
                EXPECT_EQ(le(adm.get(), c.leitura), antes) << l->user << ": " << c.sqls.back();
            }
        }
    }
}

// The buyer belongs to the plant set, so these refusals come from the rules and not from a missing
// right. One session serves all four attempts, since each is rolled back before the next begins.
TEST_F(GuardasFinanceiras, RefusalsGiveTheScreensTexts) {
    Conn c = entra(comprador);
    // The instalment has to be inserted in the same transaction as the closing, as it is what
    // exceeds the day's cash. The message must carry it in Brazilian form: 1234.56 on 2031-04-01
    // becomes 1.234,56 and 01/04/2031, against 0,00 available.
    EXPECT_EQ(tenta(c.get(), {"insert into orbek_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto,"
                              " codigo_forma_pagamento, valor, data, situacao_pagamento)"
                              " values (99802, 2, 99, 1234.56, timestamp '2031-04-01', 'C')",
                              "select pkg_acerto.encerrar_acerto(2)"}),
              "Não foi possível encerrar o Acerto porque o Valor da Parcela com vencimento para 01/04/2031 excedeu o "
              "Caixa Disponível para esta data na empresa 1!\nValor Parcela: 1.234,56, Caixa Disponível: 0,00");
    // The carriage returns belong to the message and are compared with the rest of it.
    EXPECT_EQ(tenta(c.get(), {"call pkg_lote_abate.liberar_faturamento(760)"}),
              "Atenção!! \r\rEste lote não pode ser liberado para o faturamento, pois não foi encerrado no Abate.");
    // Batch 1 is released without error in casos, so the price set to zero just before the call is
    // what brings this refusal. The rollback restores the price, and the release case still passes
    // whichever test runs first.
    EXPECT_EQ(tenta(c.get(), {"update orbek_pec.lote_abate_preco set valor_unitario = 0 where id_lote_abate = 1",
                              "call pkg_lote_abate.liberar_faturamento(1)"}),
              "Existe Classificação sem Valor Unitário Preenchido ou Valor Unitário menor ou igual a zero.\r"
              "Processo Interrompido");
    // Title 99811 is already settled by the setup's receipt. An amount of 10, far below its value
    // of 1500, shows that the refusal is about the title being settled and not about receiving too
    // much.
    EXPECT_EQ(tenta(c.get(), {"insert into orbek_fin.recebimento_fatura (sequencial_titulo_receber, codigo_tipo_baixa,"
                              " valor_bruto, valor_liquido, data) values (" +
                              std::string(kTituloRecebido) + ", 1, 10, 10, localtimestamp(0))"}),
              "Título receber inexistente nesta empresa ou já liquidado !");
}

// An approved payable title is not deleted by any login, the administrator's included; one not
// approved is, by the plant's logins.
TEST_F(GuardasFinanceiras, AnApprovedPayableTitleIsNotDeleted) {
    // The two titles must be committed before the logins try to delete them from their own
    // sessions.
    Conn adm = dba();
    // They differ only in key and approval, 'A' for 99821 and 'N' for 99822, so a different
    // outcome can come only from the approval. One statement inserts both, so a failure leaves
    // neither behind.
    ASSERT_EQ(executa(adm.get(), "insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa,"
                                 " codigo_fornecedor, valor, situacao_aprovacao) values (99821, 1, 3001, 700, 'A'),"
                                 " (99822, 1, 3001, 700, 'N')"),
              "");
    // Both deletions are tried by each login. The rollback after a passed delete of 99822 leaves
    // the title there for the next login.
    for (const Login* l : logins) {
        Conn c = entra(*l);
        // The state is asked for as well as the text, because the reading login is stopped with
        // another message but the same code.
        std::string estado;
        const std::string erro = tenta(c.get(), {"delete from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 99821"},
                                       {}, nullptr, &estado);
        // 42501 is PostgreSQL's insufficient_privilege. It covers a missing table right as well as
        // a guard that raises it, so the code alone does not tell which of the two refused.
        EXPECT_EQ(estado, "42501") << l->user;
        if (l != &consulta) {  // the reading login has no delete right at all
            // The title's number is part of the text, which shows that the refusal is about this
            // row.
            EXPECT_EQ(erro, "Operação não permitida! O Título a Pagar 99821 está aprovado e não pode ser excluído.")
                << l->user;
        }
        // The same session can go on after the refusal because the failed attempt's transaction
        // has already ended.
        const std::string outro = tenta(c.get(), {"delete from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 99822"});
        if (l == &consulta) {
            EXPECT_NE(outro, "");
        } else {
            EXPECT_EQ(outro, "") << l->user;
        }
    }
    // Seen from outside the attempts, both rows must remain: 99821 because it was refused, 99822
    // because its deletions were rolled back.
    EXPECT_EQ(le(adm.get(), "select count(*) from orbek_fin.titulo_pagar where sequencial_titulo_pagar in (99821, 99822)"),
              "2");
    // The suite's teardown does not cover these two titles, so they are removed here.
    executa(adm.get(), "delete from orbek_fin.titulo_pagar where sequencial_titulo_pagar in (99821, 99822)");
}

// Each move is followed by a query in the same transaction, since the stamps and log rows it
// writes are gone after the rollback. The later steps use the stored receipt 99811, and the last
// one needs a right that is granted and withdrawn around it.
TEST_F(GuardasFinanceiras, MovesStampAndAuditInTheSessionsLogin) {
    std::string lido;
    // The approval stamps the approver who runs it, and its history says so.
    Conn a = entra(aprovador);
    // The join needs a history row of type 'A' for the title, so an approval that stamped the
    // title without recording its history would not give the expected reading.
    EXPECT_EQ(tenta(a.get(), {"call pkg_titulo_pagar.aprovar_pagamento(101, 'A')"},
                    "select t.situacao_aprovacao || ' ' || t.usuario_aprovacao_pagto || ' ' || h.usuario"
                    "  from orbek_fin.titulo_pagar t join orbek_fin.titulo_pagar_aprovacao h"
                    "    on h.sequencial_titulo_pagar = t.sequencial_titulo_pagar and h.tipo = 'A'"
                    " where t.sequencial_titulo_pagar = 101",
                    &lido),
              "");
    // The first name is the stamp on the title and the second the one in the history; both must be
    // the login of the session.
    EXPECT_EQ(lido, "A " + aprovador.user + " " + aprovador.user);

    // A payee account changed on an open title, and a payee account registered, are logged.
    Conn c = entra(comprador);
    // Title 101 is still pending, so its account may be changed; the same change on the approved
    // title 7001 is refused in casos. The pattern looks for 55555 after "para", so the log must
    // give the new account and not just mention a change.
    EXPECT_EQ(tenta(c.get(), {"update orbek_fin.titulo_pagar set conta_corrente_fornecedor = '55555'"
                              " where sequencial_titulo_pagar = 101"},
                    "select usuario || ' ' || (observacao like '%para \"%/%/55555-%') from orbek.log_orbek"
                    " where action = 'ALTERA_CONTA_TITULO' and observacao like 'Título 101:%'",
                    &lido),
              "");
    // The word true is the result of the like comparison, turned into text by the concatenation.
    EXPECT_EQ(lido, comprador.user + " true");
    EXPECT_EQ(tenta(c.get(), {"insert into orbek_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade,"
                              " codigo_banco, agencia, conta, ativa) values (99801, 1101, 237, '0987', '12345', 1)"},
                    "select usuario || ' ' || observacao from orbek.log_orbek where action = 'INCLUI_CONTA_ENTIDADE'"
                    " and observacao like 'Conta 99801 %'",
                    &lido),
              "");
    // Searching backwards from position 0 can match only at the start, so this tests a prefix.
    // What the log writes after the account is left open.
    EXPECT_EQ(lido.rfind(comprador.user + " Conta 99801 da entidade 1101: \"237/0987-/12345-", 0), 0u) << lido;

    // Changing a receipt's accounts keeps its login and day and its title's settlement.
    Conn f = entra(financeiro);
    Conn adm = dba();
    // The same query is run by both sessions, by the administrator before the change and inside
    // the login's transaction after it, so the two readings can be compared as plain text.
    const std::string recibo = "select r.usuario || ' ' || r.data || ' ' || t.usuario_baixa || ' ' || t.data_baixa"
                               "  from orbek_fin.recebimento_fatura r join orbek_fin.titulo_receber t"
                               "    on t.sequencial_titulo_receber = r.sequencial_titulo_receber"
                               " where r.id_recebimento_fatura = 99811";
    // Taken before the update, from committed data.
    const std::string gravado = le(adm.get(), recibo);
    EXPECT_EQ(tenta(f.get(), {"update orbek_fin.recebimento_fatura set conta_acrescimo1 = 11"
                              " where id_recebimento_fatura = 99811"},
                    recibo, &lido),
              "");
    // Had the update stamped the receipt again, the login or the current day would show up here in
    // place of the stored ones.
    EXPECT_EQ(lido, gravado);
    // One null among the joined columns would make the whole reading null, which le returns as an
    // empty string. Finding the setup's date shows that a real settlement was compared.
    EXPECT_NE(gravado.find(" 2026-02-01 00:00:00"), std::string::npos) << gravado;

    // With the right to cancel settlements the cancel passes, opens the title and is audited.
    ASSERT_EQ(executa(adm.get(), "update orbek_rh.funcionario set cancelar_liquidacao = 1 where username = '" +
                                     financeiro.user + "'"),
              "");
    // In casos this same delete is refused to all logins. The right was committed after f had
    // connected, so the test also expects it to be looked up when the delete runs and not kept
    // from the login.
    EXPECT_EQ(tenta(f.get(), {"delete from orbek_fin.recebimento_fatura where id_recebimento_fatura = 99811"},
                    "select t.valor_recebido || ' ' || coalesce(t.data_baixa::text, '-') || ' ' || l.usuario"
                    "  from orbek_fin.titulo_receber t, orbek.log_orbek l"
                    " where t.sequencial_titulo_receber = " +
                        std::string(kTituloRecebido) +
                        " and l.action = 'CANCELA_BAIXA' and l.observacao like 'Título " + kTituloRecebido + ":%'",
                    &lido),
              "");
    // Nothing received, no settlement date (the '-' stands for null), and the login that
    // cancelled.
    EXPECT_EQ(lido, "0 - " + financeiro.user);
    // The grant was committed and no rollback undoes it. Left in place, it would let this login
    // delete receipt 99811 in the guard cases, which expect a refusal. The checks above do not
    // stop the test when they fail, so this line is still reached.
    executa(adm.get(), "update orbek_rh.funcionario set cancelar_liquidacao = 0 where username = '" + financeiro.user + "'");
}

// Two sessions that listed the same open title both settle it: the second waits for the first's
// lock on the title and is then refused, so the title is received once.
TEST_F(GuardasFinanceiras, TwoSessionsSettlingOneTitleMakeOneReceipt) {
    // One text serves both sessions. It gives no receipt id, so the two inserts cannot clash on a
    // key, and only the title's state can refuse the second.
    const std::string recebe = std::string("insert into orbek_fin.recebimento_fatura (sequencial_titulo_receber,"
                                           " codigo_tipo_baixa, valor_bruto, valor_liquido, data) values (") +
                               kTituloAberto + ", 1, 1500, 1500, localtimestamp(0))";
    // Three sessions are needed: a holds the lock, b waits for it, and adm watches, as b cannot
    // answer queries while it is blocked.
    Conn a = entra(financeiro);
    Conn b = entra(comprador);
    Conn adm = dba();
    // The transactions are opened by hand because the first receipt has to be committed, while
    // tenta rolls its attempts back.
    ASSERT_EQ(executa(a.get(), "begin"), "");
    ASSERT_EQ(executa(a.get(), recebe), "");
    ASSERT_EQ(executa(b.get(), "begin"), "");
    // The process id must be fetched before the insert is sent, as a connection handles one
    // command at a time.
    const std::string pidB = le(b.get(), "select pg_backend_pid()");
    // The insert is sent without waiting for its result. PQexec would block this thread on a lock
    // that only the same thread can release, by committing a, and the test would hang.
    ASSERT_EQ(PQsendQuery(b.get(), recebe.c_str()), 1);
    // b is seen waiting for a's lock before a commits.
    while (le(adm.get(), "select count(*) from pg_locks where not granted and pid = " + pidB) == "0") {
        // PQisBusy judges only by what has already been read from the socket, so the input is read
        // first.
        ASSERT_EQ(PQconsumeInput(b.get()), 1);
        // If the insert ended without being seen waiting, the loop would have nothing left to wait
        // for; this check ends the test instead of letting it spin.
        ASSERT_EQ(PQisBusy(b.get()), 1) << "the second receipt did not wait for the first";
    }
    // The commit releases the lock, and b goes on with the title already settled.
    ASSERT_EQ(executa(a.get(), "commit"), "");
    std::string erro;
    // PQgetResult waits for the answer and must be called until it returns null before the
    // connection takes another command.
    while (PGresult* r = PQgetResult(b.get())) {
        // The message is copied before PQclear frees it. If the second receipt passed, erro stays
        // empty and the comparison below fails.
        if (PQresultStatus(r) == PGRES_FATAL_ERROR) erro = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
        PQclear(r);
    }
    EXPECT_EQ(erro, "Título receber inexistente nesta empresa ou já liquidado !");
    // The error left b's transaction aborted; the rollback closes it.
    executa(b.get(), "rollback");
    // The parts are the number of receipts, their sum and the amount on the title. A second
    // receipt getting through would begin with 2 and 3000. The row read here is committed and
    // stays until the suite's teardown.
    EXPECT_EQ(le(adm.get(), std::string("select count(*) || ' ' || sum(r.valor_bruto) || ' ' || t.valor_recebido"
                                        "  from orbek_fin.recebimento_fatura r join orbek_fin.titulo_receber t"
                                        "    on t.sequencial_titulo_receber = r.sequencial_titulo_receber"
                                        " where r.sequencial_titulo_receber = ") +
                                kTituloAberto + " group by t.valor_recebido"),
              "1 1500 1500");
}

} // namespace guardas
