// The carrier's e-mail of a loading list: the messages of at most ten notes and what the queue
// receives for each carrier address.
#include "edoc/nfe/email_expedicao.h"

#include "platform/db/db.h"
#include "tests/edoc/apoio_transmissao.h"
#include "tests/support/banco_compartilhado.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orbek;
using namespace orbek::test;

namespace {

// Follows the loading-list e-mail from the splitting of notes into messages, through the filling
// of the template, to the rows in orbek.notificacao, and checks the query that feeds the shipping
// file. The first two tests work on notes made in memory by notasDoRomaneio, numbered upwards from
// primeira, and pass the template and the addresses as callbacks. The third stores carrier,
// template, loading list and notes in the database and lets EnviarEmailTransportadora find them by
// itself. The last runs the SQL text built by consultaDadosExpedicao against a temporary table.
// The shared connection may arrive with a transaction open, so the database tests roll it back
// first.
std::vector<NotaTransportadora> notasDoRomaneio(double romaneio, int quantas, int primeira) {
    std::vector<NotaTransportadora> r;
    for (int i = 0; i < quantas; ++i)
        r.push_back({romaneio, 7, "P" + std::to_string(primeira + i), std::to_string(primeira + i), "19/12/2026", "chave",
                     "1000", "2.500,00", "ABC1D23", "Rapido Oeste"});
    return r;
}

} // namespace

TEST(EmailTransportadora, TheNotesGoInMessagesOfTenPerLoadingList) {
    // 23 notes split into 10, 10 and 3, and the ten of the other list make a fourth message.
    std::vector<NotaTransportadora> notas = notasDoRomaneio(900, 23, 1);
    const std::vector<NotaTransportadora> outro = notasDoRomaneio(899, 10, 100);
    // List 900 stands before 899 and the groups must keep that order, so the input order decides
    // and not the number of the list.
    notas.insert(notas.end(), outro.begin(), outro.end());
    const std::vector<GrupoEmailTransportadora> g = agruparNotasTransportadora(notas);
    ASSERT_EQ(g.size(), 4u);
    const int quantas[] = {10, 10, 3, 10};
    const bool continua[] = {true, true, false, false};  // exactly ten at the list's end: nothing follows
    for (std::size_t i = 0; i < g.size(); ++i) {
        EXPECT_EQ(g[i].notas, quantas[i]) << i;
        // "CONTINUE..." is 11 characters long. The size is tested first because size() - 11 is
        // unsigned and would wrap around on a shorter text.
        const bool fim = g[i].lista.size() >= 11 && g[i].lista.compare(g[i].lista.size() - 11, 11, "CONTINUE...") == 0;
        EXPECT_EQ(fim, continua[i]) << i;
    }
    EXPECT_EQ(g[0].romaneio, 900);
    // The third message holds only three notes, yet list 899 starts a new one: a message never
    // mixes two loading lists.
    EXPECT_EQ(g[3].romaneio, 899);
    // The third message has to open with note 21, right after the twenty already sent. Weight and
    // value are inserted as the text they came in, with only the unit and currency added.
    EXPECT_EQ(g[2].lista.rfind("     Pedido: P21\r\n     Nota: 21\r\n     Data: 19/12/2026\r\n     Chave de Acesso: chave\r\n"
                               "     Peso Bruto: 1000 Kg \r\n     Valor Total: R$ 2.500,00\r\n\r\n",
                               0),
              0u);
}

TEST(EmailTransportadora, EachCarrierAddressGetsItsNotification) {
    db::Database& banco = bancoCompartilhado();
    if (banco.InTransaction()) banco.Rollback();
    // Clears rows a previous run may have left under this key, which would otherwise spoil the
    // count of two below.
    banco.execute("delete from orbek.notificacao where chave = '134901'");
    const std::vector<GrupoEmailTransportadora> g = agruparNotasTransportadora(notasDoRomaneio(901, 2, 1));
    std::vector<std::pair<std::string, CorLog>> log;
    // The tags are written in mixed case on purpose, as their replacement ignores case. With list
    // 901 and plate ABC1D23 the subject becomes "Romaneio 901 - ABC1D23". The 9 comes back as
    // id_processo_notificacao.
    const ModeloEmailTransportadora modelo{"Romaneio <SEQUENCIAL_ROMANEIO> - <placa_veiculo>",
                                           "<razao_social_empresa> para <Razao_Social_Transportadora>:\n<lista_dados_notas>", 9};
    enviarEmailsTransportadora(
        g, [&](double) { return std::optional(modelo); },
        [](double) { return DadosEmailTransportadora{"fat@frigorifico.com.br", "Frigorifico Boa Vista", {"a@rapido.com.br", "b@rapido.com.br"}}; },
        "134901", 1, [&](const std::string& t, CorLog c) { log.emplace_back(t, c); });
    // A null in any of the joined columns would make the whole text null, so the comparison also
    // proves that all five are filled.
    const db::Result r = banco.execute(
        "select destinatario || '|' || assunto || '|' || remetente || '|' || id_processo_notificacao || '|' || tabela"
        " from orbek.notificacao where chave = '134901' order by destinatario");
    // One group and two addresses give two rows. The test must stop here on another count, because
    // row 1 is read below.
    ASSERT_EQ(PQntuples(r.get()), 2);
    EXPECT_EQ(valorTeste(r, 0), "a@rapido.com.br|Romaneio 901 - ABC1D23|fat@frigorifico.com.br|9|ORBEK_NFE.NOTA_FISCAL");
    EXPECT_EQ(valorTeste(r, 1), "b@rapido.com.br|Romaneio 901 - ABC1D23|fat@frigorifico.com.br|9|ORBEK_NFE.NOTA_FISCAL");
    const std::string mensagem =
        valorTeste(banco.execute("select mensagem from orbek.notificacao where chave = '134901' limit 1"));
    // Only the start is compared: both company names filled in, followed directly by the first
    // note of the list.
    EXPECT_EQ(mensagem.rfind("Frigorifico Boa Vista para Rapido Oeste:\n     Pedido: P1\r\n", 0), 0u) << mensagem;
    // Guards the log.size() - 2 below, which would wrap around on a shorter log.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[log.size() - 2].first, "E-mail do Romaneio (901) enviado para Transportadora (Rapido Oeste).");
    EXPECT_EQ(log.back().first, "Envio de email para Transportadora finalizado.");

    // No template, and no address: a line each, nothing queued.
    log.clear();
    // The key 134902 is separate from the one used above, so the count of zero is not disturbed by
    // the two rows already queued.
    enviarEmailsTransportadora(
        g, [](double) { return std::optional<ModeloEmailTransportadora>(); },
        [](double) { return DadosEmailTransportadora{}; }, "134902", 1, [&](const std::string& t, CorLog c) { log.emplace_back(t, c); });
    enviarEmailsTransportadora(
        g, [&](double) { return std::optional(modelo); }, [](double) { return DadosEmailTransportadora{}; }, "134902", 1,
        [&](const std::string& t, CorLog c) { log.emplace_back(t, c); });
    EXPECT_EQ(valorTeste(banco.execute("select count(*) from orbek.notificacao where chave = '134902'")), "0");
    // The log is not cleared between the two calls, so the positions run through both: the missing
    // template is reported at 1 and the missing address at 4.
    EXPECT_EQ(log[1].first, "Texto de E-mail da Transportadora (Rapido Oeste) não configurado!");
    EXPECT_EQ(log[4].first, "Nenhum e-mail da Transportadora (Rapido Oeste) configurado!");
    banco.execute("delete from orbek.notificacao where chave in ('134901', '134902')");
}

// The selection's loading list read from the database: its authorised note brings every note of
// the list; a selection without an authorised note mails nothing. The rows are committed by the
// queue writer, so the test removes what it wrote.
TEST(EmailTransportadora, TheLoadingListOfAnAuthorisedSelectedNoteIsMailed) {
    db::Database& banco = bancoCompartilhado();
    if (banco.InTransaction()) banco.Rollback();
    // Runs before and after the test, so it also clears up after a run that stopped halfway. Rows
    // that refer to others go first: outgoing notes before notes and carrier, addresses before
    // their entity.
    auto limpa = [&] {
        banco.execute("delete from orbek.notificacao where chave in ('134961', '134962')");
        banco.execute("delete from orbek_mat.nota_saida where sequencial_nota_saida between 134961 and 134963");
        banco.execute("delete from orbek_nfe.nota_fiscal where id_nota_fiscal between 134961 and 134963");
        banco.execute("delete from orbek_ven.transportadora where sequencial_transportadora = 134960");
        banco.execute("delete from orbek_ven.entidade_email where id_entidade = 134960");
        banco.execute("delete from orbek_ven.entidade where id_entidade = 134960");
        banco.execute("delete from orbek.auto_texto where id_auto_texto = 134960");
        banco.execute("delete from orbek_ven.romaneio where sequencial_romaneio = 134960");
    };
    limpa();
    banco.execute("insert into orbek_ven.entidade (id_entidade, nome) values (134960, 'Rapido Oeste')");
    // The two addresses have different types, 'FA' and 'CO', and both are expected to receive the
    // message.
    banco.execute("insert into orbek_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) values"
                  " (134960, 134960, 'FA', 'a@rapido.com.br'), (134961, 134960, 'CO', 'b@rapido.com.br')");
    banco.execute("insert into orbek.auto_texto (id_auto_texto, assunto, mensagem) values"
                  " (134960, 'Romaneio <sequencial_romaneio>', '<lista_dados_notas>')");
    // This row ties the parts together: the entity gives the addresses, id_auto_texto the
    // template, and the 1 in enviar_email_transportadora turns the mailing on.
    banco.execute("insert into orbek_ven.transportadora (sequencial_transportadora, razao_social, id_entidade,"
                  " enviar_email_transportadora, id_auto_texto) values (134960, 'Rapido Oeste', 134960, 1, 134960)");
    banco.execute("insert into orbek_ven.romaneio (sequencial_romaneio, placa_veiculo) values (134960, 'ABC1D23')");
    const char* situacoes[] = {"A", "D", "P"};
    // Notes 134961 to 134963 get the numbers 5001 to 5003 and the statuses A, D and P. The $1 used
    // twice gives the outgoing note the same number as its note, and all three hang on loading
    // list 134960.
    for (int i = 0; i < 3; ++i) {
        banco.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, numero_documento, codigo_empresa, tipo_documento,"
                      " valor_total) values ($1, $2, $3, 1, 'S', 2500.5)",
                      {db::Value(134961.0 + i), db::Value(std::string(situacoes[i])), db::Value(5001.0 + i)});
        banco.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, id_nota_fiscal, sequencial_romaneio,"
                      " sequencial_transportadora, sequencial_pedido, peso_bruto) values ($1, $1, 134960, 134960, 77, 1000)",
                      {db::Value(134961.0 + i)});
    }
    std::vector<std::pair<std::string, CorLog>> log;
    const auto registra = [&](const std::string& t, CorLog c) { log.emplace_back(t, c); };

    // The list does contain the authorised note 134961, but it is not in the selection. Only the
    // selected notes count, so not even a log line is written.
    EnviarEmailTransportadora({{134962, "D", 1}, {134963, "P", 1}}, "134962", registra);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(valorTeste(banco.execute("select count(*) from orbek.notificacao where chave = '134962'")), "0");

    // Here 134961 is selected and opens the list. 5003, which nobody selected, must still be in
    // the message, and so must the unauthorised 5002.
    EnviarEmailTransportadora({{134961, "A", 1}, {134962, "D", 1}}, "134961", registra);
    const db::Result r = banco.execute("select destinatario, assunto, mensagem from orbek.notificacao where chave = '134961'"
                                       " order by destinatario");
    ASSERT_EQ(PQntuples(r.get()), 2);
    EXPECT_EQ(std::string(PQgetvalue(r.get(), 0, 0)), "a@rapido.com.br");
    EXPECT_EQ(std::string(PQgetvalue(r.get(), 1, 0)), "b@rapido.com.br");
    EXPECT_EQ(std::string(PQgetvalue(r.get(), 0, 1)), "Romaneio 134960");
    const std::string mensagem = PQgetvalue(r.get(), 0, 2);
    // The amounts come from the database as numbers and are formatted on the way: the weight 1000
    // with three decimals, the value 2500.5 as 2500,50 with no thousands separator.
    for (const char* nota : {"Nota: 5001\r\n", "Nota: 5002\r\n", "Nota: 5003\r\n", "Peso Bruto: 1000,000 Kg ", "Valor Total: R$ 2500,50"})
        EXPECT_NE(mensagem.find(nota), std::string::npos) << nota;
    limpa();
}

TEST(ArquivoExpedicao, TheDataQueryTakesOnlyAvailableFieldsAndQuotesTheirTitles) {
    db::Database& banco = bancoCompartilhado();
    if (banco.InTransaction()) banco.Rollback();
    // The table is created with "on commit drop". Without an open transaction it would vanish as
    // soon as the create statement ended, before the insert.
    banco.StartTransaction();
    banco.execute("create temporary table dados_expedicao_teste (id_nota_fiscal double precision, numero_pedido varchar(20),"
                  " peso_liquido double precision) on commit drop");
    // The second row exists to be filtered out: the single row expected below shows that the query
    // selects by the id bound to it.
    banco.execute("insert into dados_expedicao_teste values (134970, '77', 12.5), (134971, '78', 1)");
    // Upper case here, while one layout field below says peso_liquido: the match ignores case.
    const std::vector<std::string> disponiveis{"NUMERO_PEDIDO", "PESO_LIQUIDO"};
    // A title holding quotes and SQL is only a column name.
    const std::vector<CampoLayoutExpedicao> campos{{"NUMERO_PEDIDO", "Pedido\" from pg_roles; --", "9999"},
                                                   {"peso_liquido", "Peso \"Líquido\"", "999,99"}};
    const std::string sql = consultaDadosExpedicao(campos, disponiveis, "dados_expedicao_teste");
    const db::Result r = banco.execute(sql, {db::Value(134970.0)});
    ASSERT_EQ(PQntuples(r.get()), 1);
    ASSERT_EQ(PQnfields(r.get()), 2);
    // The name comes back with its quote intact, so the quote was doubled when the column was
    // named. Otherwise the title would end there and its rest would be read as SQL.
    EXPECT_EQ(std::string(PQfname(r.get(), 0)), "Pedido\" from pg_roles; --");
    EXPECT_EQ(std::string(PQfname(r.get(), 1)), "Peso \"Líquido\"");
    EXPECT_EQ(std::string(PQgetvalue(r.get(), 0, 0)), "77");

    // A field outside the available list never reaches the query.
    const std::vector<CampoLayoutExpedicao> fora{{"numero_pedido\" from pg_roles --", "X", ""}};
    EXPECT_THROW(consultaDadosExpedicao(fora, disponiveis, "dados_expedicao_teste"), std::runtime_error);
    // A well-formed name is refused as well: what decides is the list of available fields, not the
    // characters in the name. The exception comes while the text is being built, before anything
    // is executed.
    EXPECT_THROW(consultaDadosExpedicao({{"senha", "X", ""}}, disponiveis, "dados_expedicao_teste"), std::runtime_error);
    // Ends the transaction opened above and takes the temporary table with it.
    banco.Rollback();
}
