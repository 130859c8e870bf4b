// Closing and releasing a settlement against a loopback console: the close committed before its
// webhook and undone when the post fails, a second close sending nothing, the release by the user
// who authenticated (right by exact user name, audited, undone when the post fails), the database
// refusing a reopening by hand, the cash authority with the devolution shared by line key, the
// notes that forbid a release whatever their order, the suggested complement, the advance check of
// the documents, "e&Doc" and the deletion of an order's settlements.
#include "faturamento_fixture.h"
#include "settlement/item_faturamento_regras.h"

#include "platform/db/errors.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "purchasing/u_login_ordem_compra.h"
#include "settlement/encerramento_acerto_regras.h"
#include "tests/support/loopback_server.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

using namespace orbek;
using namespace orbek::test::faturamento;
using orbek::test::LoopbackServer;

namespace {

const char* const kOkEnc = R"({"status":"OK","message":""})";

QString qEnc(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

struct EncerramentoAcertoTest : WebhookFatTest {
    EncerramentoAcertoTest() : WebhookFatTest(747) {}

    // A settlement of its own order of company 742 (producer notes, released lot) with its entry note (marked for
    // internal use), the note's electronic note (number 7000 + the id's last three digits: a number is given
    // once in its series) and the payment lines asked for, all due the same day.
    static void acerto(double id, int linhasPagamento) {
        ordemLotesFat(id);
        acertoFat(id, id, "C", 1000, "F", "I");
        admin().execute("update orbek_pec.acerto set data = timestamp '2031-03-05 00:00', valor_liquido = 900,"
                        " adiantamento_compra = 100 where id_acerto = $1",
                        {id});
        admin().execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, codigo_empresa, numero_documento,"
                        " serie, especie, data_emissao, valor_total) values ($1, 'A', 7, 7000 + mod($1::double precision::numeric, 1000), '1', 'NFE',"
                        " timestamp '2031-03-04 10:00', 1000)",
                        {id});
        admin().execute("update orbek_mat.nota_entrada set id_nota_fiscal = $1, nota_entrada = 7000 + mod($1::double precision::numeric, 1000), serie = '1',"
                        " especie = 'NFE' where sequencial_nota_entrada = $1",
                        {id});
        for (int i = 0; i < linhasPagamento; ++i)
            admin().execute("insert into orbek_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto,"
                            " codigo_forma_pagamento, sequencial_especie_titulo, data, valor, situacao_pagamento)"
                            " values ($1 * 10 + $2::int, $1, 3, 7, timestamp '2031-04-01 00:00', 450, 'C')",
                            {id, static_cast<double>(i)});
    }

    // A settlement of its own order, closed already (as a committed close leaves it).
    static void acertoEncerrado(double id, int linhasPagamento) {
        acerto(id, linhasPagamento);
        admin().execute("update orbek_pec.acerto set encerrado = 1 where id_acerto = $1", {id});
    }
    // The console at the loopback server, taking every post.
    void consoleAceita(LoopbackServer& servidor) const {
        servidor.reply({200, kOkEnc});
        console(servidor.url("/"));
    }
    // A post that dies with the session of that process.
    static EnvioWebhookAcerto morreNoEnvio(const double& processo) {
        return [&processo](const std::string&, const std::string&) {
            derrubaSessao(processo);
            throw EWebhookAcerto("Erro ao comunicar com o WebHooks \rConexão perdida");
        };
    }
    // The server process of a connection, and its end as an administrator's kill or a crash ends it.
    static double processoDe(db::Database& conexao) {
        db::Result r = conexao.execute("select pg_backend_pid()");
        return db::toNumber(PQgetvalue(r.get(), 0, 0));
    }
    static void derrubaSessao(double processo) {
        admin().execute("select pg_terminate_backend($1::int, 5000)", {processo});
    }

    static std::string encerrado(double id) {
        return textoFat("select encerrado from orbek_pec.acerto where id_acerto = $1", {id});
    }
    static std::string usoInterno(double id) {
        return textoFat("select uso_interno from orbek_mat.nota_entrada where sequencial_nota_entrada = $1", {id});
    }
    static std::string pendentes(double id) {
        return textoFat("select count(*) from orbek_pec.acerto_movimento_pendente where id_acerto = $1", {id});
    }

    // The authorising login of a user, as the login dialog hands it over.
    static LoginAutorizado loginDe(const std::string& usuario, const std::string& senha) {
        LoginAutorizado l;
        l.usuario = usuario;
        l.conexao = std::make_shared<db::Database>();
        l.conexao->connect(orbek::test::connectionString(usuario, senha));
        return l;
    }
};

TEST_F(EncerramentoAcertoTest, ACloseIsPostedOnceAfterItIsCommittedAndClosingAgainSendsNothing) {
    acerto(747001, 2);
    LoopbackServer servidor;
    servidor.reply({200, kOkEnc});
    console(servidor.url("/"));

    std::string encerradoNoEnvio;
    const auto envia = [&](const std::string& id, const std::string& op) {
        // Another connection sees the close while the console is told of it.
        encerradoNoEnvio = encerrado(747001);
        EnviaWebhookAcerto(id, op);
    };
    EXPECT_TRUE(EncerraAcerto(747001, envia));
    EXPECT_EQ(encerradoNoEnvio, "1");
    EXPECT_EQ(encerrado(747001), "1");
    EXPECT_EQ(pendentes(747001), "0");
    ASSERT_EQ(servidor.requestCount(), 1u);
    const auto corpo = nlohmann::json::parse(servidor.requests()[0].body);
    EXPECT_EQ(corpo["documento"], "AcertoPecuarista");
    EXPECT_EQ(corpo["operacao"], "insert");
    EXPECT_EQ(corpo["id_integracao"], 747001);

    EXPECT_FALSE(EncerraAcerto(747001));
    EXPECT_EQ(servidor.requestCount(), 1u);
}

TEST_F(EncerramentoAcertoTest, AFailedPostLeavesTheSettlementOpen) {
    acerto(747011, 0);  // no payment line: the document cannot be built
    acerto(747012, 1);  // the console refuses it
    acerto(747013, 1);  // the console answers nothing it understands
    LoopbackServer servidor;
    servidor.replyTo("POST", "/webhook/acerto", {200, R"({"status":"ERRO","message":"Acerto recusado pelo ERP"})"});
    console(servidor.url(""));
    const struct {
        double id;
        const char* motivo;
    } casos[] = {
        {747011, "Acerto não existe forma de pagamento"},
        {747012, "Acerto recusado pelo ERP"},
    };
    for (const auto& c : casos) {
        try {
            EncerraAcerto(c.id);
            ADD_FAILURE() << c.id;
        } catch (const EWebhookAcerto& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Erro ao comunicar com o WebHooks \r") + c.motivo);
        }
        EXPECT_EQ(encerrado(c.id), "0") << c.id;
        EXPECT_EQ(pendentes(c.id), "0") << c.id;
    }
    servidor.stop();
    EXPECT_THROW(EncerraAcerto(747013), EWebhookAcerto);
    EXPECT_EQ(encerrado(747013), "0");
}

// The session dies while the close's post fails: the close stands, marked as not sent, the
// message says so, the record shows it and posts it once, and no later session (whatever process
// id it gets) can undo it.
TEST_F(EncerramentoAcertoTest, ACloseWhosePostDiesWithItsSessionIsShownNotSentAndPostedOnce) {
    acerto(747151, 1);
    LoopbackServer servidor;
    consoleAceita(servidor);
    const double processo = processoDe(sessao());
    try {
        EncerraAcerto(747151, morreNoEnvio(processo));
        ADD_FAILURE() << "no failure";
    } catch (const EWebhookAcerto& e) {
        EXPECT_EQ(std::string(e.what()), "Erro ao comunicar com o WebHooks \rConexão perdida\r" + AvisoNaoEnviado("E", 747151));
    }
    sessao().Reconnect();
    EXPECT_EQ(encerrado(747151), "1");
    EXPECT_EQ(pendentes(747151), "1");
    EXPECT_EQ(MovimentoNaoEnviadoAcerto(747151), "E");
    EXPECT_EQ(servidor.requestCount(), 0u);

    // A new session of the same login cannot undo it.
    try {
        sessao().execute("select pkg_acerto.desfaz_movimento_acerto(747151)");
        ADD_FAILURE() << "undone";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.sqlState(), "42501");
    }
    EXPECT_EQ(encerrado(747151), "1");

    // The record shows it and posts it: one request, then nothing more to send.
    TelaItensFat tela(747151, 747151, kEmpresaLotes);
    ui::ScriptedDialogs dialogos;
    EXPECT_TRUE(tela.d->B_ReenviaWebhook->isVisible());
    EXPECT_EQ(tela.d->B_ReenviaWebhook->hint().toStdString(), AvisoNaoEnviado("E", 747151));
    tela.d->B_ReenviaWebhook->Click();
    ASSERT_EQ(servidor.requestCount(), 1u);
    EXPECT_EQ(nlohmann::json::parse(servidor.requests()[0].body)["operacao"], "insert");
    EXPECT_FALSE(tela.d->B_ReenviaWebhook->isVisible());
    EXPECT_EQ(pendentes(747151), "0");
    EXPECT_EQ(dialogos.texts(), QStringList{QString::fromUtf8("Acerto 747151 enviado ao WebHooks.")});
    EXPECT_FALSE(ReenviaMovimentoAcerto(747151));
    EXPECT_EQ(servidor.requestCount(), 1u);

    // A post that fails again leaves the mark, undoes nothing and is posted by the next try.
    admin().execute("insert into orbek_pec.acerto_movimento_pendente (id_acerto, movimento, usuario, chave_sessao)"
                    " values (747151, 'E', 'OUTRO', gen_random_uuid())");
    servidor.reply({200, R"({"status":"ERRO","message":"Fora do ar"})"});
    EXPECT_THROW(ReenviaMovimentoAcerto(747151), EWebhookAcerto);
    EXPECT_EQ(MovimentoNaoEnviadoAcerto(747151), "E");
    EXPECT_EQ(encerrado(747151), "1");
    servidor.reply({200, kOkEnc});
    EXPECT_TRUE(ReenviaMovimentoAcerto(747151));
    EXPECT_EQ(MovimentoNaoEnviadoAcerto(747151), "");
}

// The same for a release whose authorising session dies during its post: it stays released, is
// marked "L" and is posted once as a "delete" from the screen's shared session.
TEST_F(EncerramentoAcertoTest, AReleaseWhosePostDiesWithItsSessionStaysReleasedAndIsPostedOnce) {
    acertoEncerrado(747161, 1);
    LoopbackServer servidor;
    consoleAceita(servidor);
    double processo = 0;
    AcoesLiberacao a;
    a.Login = [&] {
        LoginAutorizado l = loginDe(aprovador(), senhaAprovador());
        processo = processoDe(*l.conexao);
        return l;
    };
    a.Confirma = [](const std::string&) { return true; };
    a.EnviaWebhook = morreNoEnvio(processo);
    try {
        LiberaAcertoAutorizado(747161, a);
        ADD_FAILURE() << "no failure";
    } catch (const EWebhookAcerto& e) {
        EXPECT_NE(std::string(e.what()).find(AvisoNaoEnviado("L", 747161)), std::string::npos) << e.what();
    }
    EXPECT_EQ(encerrado(747161), "0");
    EXPECT_EQ(MovimentoNaoEnviadoAcerto(747161), "L");
    EXPECT_EQ(AvisoNaoEnviado("L", 747161),
              "A liberação do Acerto 747161 está gravada mas não foi enviada ao WebHooks: use \"Reenviar\" na tela do Acerto.");
    EXPECT_TRUE(ReenviaMovimentoAcerto(747161));
    EXPECT_FALSE(ReenviaMovimentoAcerto(747161));
    ASSERT_EQ(servidor.requestCount(), 1u);
    EXPECT_EQ(nlohmann::json::parse(servidor.requests()[0].body)["operacao"], "delete");
    EXPECT_EQ(encerrado(747161), "0");
}

// The payable titles of a closed settlement's note: one per payment line, pending approval; an
// undone close (the console refused it) takes them out again, and a release keeps them.
TEST_F(EncerramentoAcertoTest, ClosingGivesTheNoteATitlePerPaymentLineAndAnUndoneCloseTakesThemOut) {
    const auto titulos = [](double nota) {
        return textoFat("select count(*) || ' ' || coalesce(sum(valor), 0) || ' ' || coalesce(min(to_char(data_vencimento,"
                        " 'YYYY-MM-DD')), '-') || ' ' || coalesce(min(situacao_aprovacao), '-') || coalesce(min(origem), '-')"
                        "  from orbek_fin.titulo_pagar where sequencial_nota_entrada = $1",
                        {nota});
    };
    const auto ligadas = [](double id) {
        return textoFat("select count(*) from orbek_pec.acerto_forma_pagamento f join orbek_fin.titulo_pagar t"
                        " on t.sequencial_titulo_pagar = f.sequencial_titulo_pagar where f.id_acerto = $1",
                        {id});
    };
    acerto(747171, 2);
    acerto(747172, 1);
    LoopbackServer servidor;
    console(servidor.url(""));
    servidor.replyTo("POST", "/webhook/acerto", {200, kOkEnc});
    EXPECT_TRUE(EncerraAcerto(747171));
    EXPECT_EQ(titulos(747171), "2 900 2031-04-01 NM");
    EXPECT_EQ(ligadas(747171), "2");
    EXPECT_FALSE(EncerraAcerto(747171));  // closed already: no second set
    EXPECT_EQ(titulos(747171), "2 900 2031-04-01 NM");

    servidor.replyTo("POST", "/webhook/acerto", {200, R"({"status":"ERRO","message":"Acerto recusado pelo ERP"})"});
    EXPECT_THROW(EncerraAcerto(747172), EWebhookAcerto);
    EXPECT_EQ(encerrado(747172), "0");
    EXPECT_EQ(titulos(747172), "0 0 - --");
    EXPECT_EQ(textoFat("select count(*) from orbek_pec.acerto_forma_pagamento where id_acerto = 747172"
                       " and sequencial_titulo_pagar is null"),
              "1");
}

TEST_F(EncerramentoAcertoTest, WithoutTheResourceTheCloseStandsAndNothingIsSent) {
    acerto(747021, 0);  // would not be describable: nothing is read
    LoopbackServer servidor;
    console("");
    EXPECT_TRUE(EncerraAcerto(747021));
    EXPECT_EQ(encerrado(747021), "1");
    EXPECT_EQ(servidor.requestCount(), 0u);
}

TEST_F(EncerramentoAcertoTest, TheReleaseIsTheAuthenticatedSupervisorsAndIsUndoneWhenThePostFails) {
    acertoEncerrado(747031, 1);
    LoopbackServer servidor;
    servidor.reply({200, kOkEnc});
    console(servidor.url("/"));
    int perguntas = 0;
    const auto acoes = [&](const std::string& usuario, const std::string& senha, bool responde) {
        AcoesLiberacao a;
        a.Login = [=] { return loginDe(usuario, senha); };
        a.Confirma = [&perguntas, responde](const std::string& p) {
            ++perguntas;
            EXPECT_EQ(p, kPerguntaLiberarAcerto);
            return responde;
        };
        return a;
    };

    // The session's own buyer proves a password but holds no right: nothing is asked or written.
    try {
        LiberaAcertoAutorizado(747031, acoes(comprador(), senhaComprador(), true));
        ADD_FAILURE();
    } catch (const Refusal& r) {
        EXPECT_EQ(std::string(r.what()), "Usuário sem permissão para esta operação!");
    }
    EXPECT_EQ(perguntas, 0);
    // Nor can the buyer reopen it by writing the row.
    EXPECT_THROW(sessao().execute("update orbek_pec.acerto set encerrado = 0 where id_acerto = 747031"),
                 db::DatabaseError);
    // The supervisor answering no.
    EXPECT_FALSE(LiberaAcertoAutorizado(747031, acoes(aprovador(), senhaAprovador(), false)));
    EXPECT_EQ(encerrado(747031), "1");
    EXPECT_EQ(servidor.requestCount(), 0u);

    // The console refusing the reopening: closed again, the note's mark as it was.
    servidor.reply({200, R"({"status":"ERRO","message":"Fechado no ERP"})"});
    EXPECT_THROW(LiberaAcertoAutorizado(747031, acoes(aprovador(), senhaAprovador(), true)), EWebhookAcerto);
    EXPECT_EQ(encerrado(747031), "1");
    EXPECT_EQ(usoInterno(747031), "I");
    EXPECT_EQ(pendentes(747031), "0");

    // Accepted: open, the note free again, one "delete" posted, the release audited in the
    // supervisor's name with the session's user.
    servidor.clearRequests();
    servidor.reply({200, kOkEnc});
    EXPECT_TRUE(LiberaAcertoAutorizado(747031, acoes(aprovador(), senhaAprovador(), true)));
    EXPECT_EQ(encerrado(747031), "0");
    EXPECT_EQ(usoInterno(747031), "<nulo>");
    ASSERT_EQ(servidor.requestCount(), 1u);
    EXPECT_EQ(nlohmann::json::parse(servidor.requests()[0].body)["operacao"], "delete");
    // The audit rows of this settlement's releases (the undone one and this one; rows of one second
    // have no order between them).
    EXPECT_EQ(textoFat("select string_agg(distinct usuario || '|' || observacao, ';') from orbek.log_orbek"
                       " where action = 'LIBERA_ACERTO' and observacao like 'Acerto 747031 %'"),
              aprovador() + "|Acerto 747031 liberado na sessão de " + comprador());
    // An open settlement has nothing to release.
    EXPECT_FALSE(LiberaAcertoAutorizado(747031, acoes(aprovador(), senhaAprovador(), true)));
}

TEST_F(EncerramentoAcertoTest, TheDevolutionIsSharedByLineKeyAndTheDaysCashIsSpentLineByLine) {
    acerto(747041, 0);
    // Three lines of 100.00 on the same day, written out of key order; 100.00 of devolution.
    for (double k : {747413.0, 747411.0, 747412.0})
        admin().execute("insert into orbek_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto,"
                        " codigo_forma_pagamento, data, valor, situacao_pagamento)"
                        " values ($1, 747041, 3, timestamp '2031-04-01 00:00', 100, 'C')",
                        {k});
    admin().execute("insert into orbek_pec.acerto_devolucao (id_acerto_devolucao, id_acerto, tipo, valor_total)"
                    " values (747041, 747041, 'V', 100)");
    admin().execute("insert into orbek_pec.alcada_compra_diaria (id_alcada_compra_diaria, codigo_empresa, data,"
                    " caixa_disponivel) values (747041, 742, timestamp '2031-04-01 00:00', 150)"
                    " on conflict (codigo_empresa, data) do update set caixa_disponivel = 150");
    const auto linhas = LinhasAlcadaCaixa(kEmpresaLotes, 747041);
    ASSERT_EQ(linhas.size(), 3u);
    const struct {
        double chave, abatimento, total, caixa;
    } esperado[] = {{747411, 33.34, 66.66, 150}, {747412, 33.33, 66.67, 50}, {747413, 33.33, 66.67, -50}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(linhas[i].IdAcertoFormaPagamento, esperado[i].chave);
        EXPECT_DOUBLE_EQ(linhas[i].ValorAbatimentoTitulo, esperado[i].abatimento) << i;
        EXPECT_DOUBLE_EQ(linhas[i].ValorTotal, esperado[i].total) << i;
        EXPECT_DOUBLE_EQ(linhas[i].CaixaDisponivel, esperado[i].caixa) << i;
    }
    EXPECT_EQ(RecusaAlcadaCaixa(linhas),
              "Não foi possível encerrar o Acerto porque o Valor da Parcela com vencimento para 01/04/2031 excedeu o "
              "Caixa Disponível para esta data na empresa 742!\nValor Parcela: 66,67, Caixa Disponível: 50,00");
    EXPECT_EQ(RecusaAlcadaCaixa({linhas[0]}), "");
}

TEST_F(EncerramentoAcertoTest, AnyAuthorisedDeniedOrCancelledNoteForbidsTheReleaseWhateverItsPlace) {
    const auto nota = [](const char* situacao) { return NotaLiberacao{"10", "NFE", "1", situacao}; };
    const char* const autorizadas =
        "Atenção! Operação não permitida. Para Liberar o Acerto, cancele as Notas Fiscais, pois as mesmas estão Autorizadas!";
    const struct {
        std::vector<NotaLiberacao> notas;
        std::string inicio;
    } casos[] = {
        {{}, ""},
        {{nota("D"), nota("D")}, ""},
        {{nota("A"), nota("D")}, autorizadas},
        {{nota("D"), nota("A")}, autorizadas},
        {{nota("C"), nota("G"), nota("D")}, "Atenção! Operação não permitida. Existem notas denegadas!"},
        {{nota("C"), nota("X")}, "Atenção! Operação não permitida. Existem notas canceladas!"},
        {{nota("G"), nota("A")}, autorizadas},
    };
    for (const auto& c : casos) {
        const std::string m = RecusaNotasAutorizadas(c.notas);
        if (c.inicio.empty()) {
            EXPECT_EQ(m, "");
            continue;
        }
        std::string lista;
        for (size_t i = 0; i < c.notas.size(); ++i) lista += "Numero Documento: 10 Espécie: NFE Série: 1\n";
        EXPECT_EQ(m, c.inicio + "\n\n" + lista);
        EXPECT_EQ(RecusaNotasAutorizadas(c.notas, false), c.inicio + "\n\n");
    }

    // From the database: an authorised note registered before a "D" note.
    acerto(747051, 1);
    for (double n : {747052.0, 747053.0}) {
        admin().execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, codigo_empresa, numero_documento,"
                        " serie, especie) values ($1, case when $1::double precision = 747052 then 'A' else 'D' end, 7, $1::double precision - 747000, '2', 'NFE')",
                        {n});
        admin().execute("insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, id_nota_fiscal)"
                        " values ($1, 7, $1)",
                        {n});
        admin().execute("insert into orbek_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto,"
                        " sequencial_nota_entrada) values ($1, 747051, $1)",
                        {n});
    }
    const std::string m = RecusaNotasAutorizadas(NotasLiberacaoAcerto(747051));
    EXPECT_EQ(m.rfind(autorizadas, 0), 0u) << m;
    EXPECT_NE(m.find("Numero Documento: 52 Espécie: NFE Série: 2"), std::string::npos) << m;
    EXPECT_NE(m.find("Numero Documento: 53 Espécie: NFE Série: 2"), std::string::npos) << m;
}

TEST_F(EncerramentoAcertoTest, TheSuggestedComplementIsTheGapBetweenNotesAndGrossValue) {
    acerto(747061, 1);
    admin().execute("update orbek_pec.acerto set acerto_pessoa_juridica = 1, valor_bruto = 9800 where id_acerto = 747061");
    EXPECT_EQ(ValorSugeridoNFComplemento(747061), 0);  // no note yet
    const struct {
        double id;
        const char* situacao;
        double valor;
    } notas[] = {{747062, "A", 6000}, {747063, "D", 4000}, {747064, "C", 700}, {747065, "G", 300}};
    for (const auto& n : notas) {
        admin().execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, codigo_empresa, numero_documento)"
                        " values ($1, $2, 7, $1)",
                        {n.id, n.situacao});
        admin().execute("insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, id_nota_fiscal)"
                        " values ($1, 7, $1)",
                        {n.id});
        admin().execute("insert into orbek_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto,"
                        " sequencial_nota_entrada, valor) values ($1, 747061, $1, $2)",
                        {n.id, n.valor});
    }
    // 10,000.00 of live notes against 9,800.00 gross.
    EXPECT_DOUBLE_EQ(ValorSugeridoNFComplemento(747061), 200);
    admin().execute("update orbek_pec.acerto set valor_bruto = 10300 where id_acerto = 747061");
    EXPECT_DOUBLE_EQ(ValorSugeridoNFComplemento(747061), 300);
}

TEST_F(EncerramentoAcertoTest, UndiscountedAdvancesBlockTheDocumentsOfAPositiveNetValue) {
    const struct {
        AdiantamentosOrdem a;
        double obrigatorio, liquido;
        bool bloqueia;
    } casos[] = {
        {{true, 100, 400}, 1, 10, true},    // 500.00 advanced, 400.00 discounted
        {{true, 100, 400}, 1, 0, false},    // net value 0 passes
        {{true, 100, 400}, 0, 10, false},   // the company does not demand it
        {{true, 0, 500}, 1, 10, false},     // all discounted
        {{true, 0.004, 500}, 1, 10, false}, // below a cent
        {{false, 0, 0}, 1, 10, false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(AdiantamentosBloqueiamDocumentos(c.a, c.obrigatorio, c.liquido), c.bloqueia)
            << c.a.Valor << " " << c.obrigatorio << " " << c.liquido;

    acerto(747071, 1);
    admin().execute("insert into orbek_pec.adiantamento_compra_gado (id_adiantamento_compra_gado, id_ordem_compra_gado,"
                    " valor) values (747071, 747071, 500)");
    admin().execute("insert into orbek_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto, sequencial_nota_entrada)"
                    " values (747071, 747071, 747071)");
    admin().execute("insert into orbek_pec.adiantamento_nota_entrada (sequencial_nota_entrada, valor,"
                    " id_adiantamento_compra_gado, id_acerto) values (747071, 400, 747071, 747071)");
    const AdiantamentosOrdem a = ValidacaoAdiantamentosOrdem(747071);
    EXPECT_TRUE(a.Linha);
    EXPECT_DOUBLE_EQ(a.Valor, 100);
    EXPECT_DOUBLE_EQ(a.ValorUtilizado, 400);
    EXPECT_TRUE(AdiantamentosBloqueiamDocumentos(a, 1, 900));
}

TEST_F(EncerramentoAcertoTest, AnOrderWithAClosedSettlementLosesNothing) {
    acerto(747081, 1);
    acertoFat(747082, 747081, "C", 500, "F", "");
    admin().execute("update orbek_pec.acerto set encerrado = 1 where id_acerto = 747082");
    bool perguntado = false;
    try {
        ExcluiAcertosOrdem(747081, [&](const std::string&) { return perguntado = true; });
        ADD_FAILURE();
    } catch (const Refusal& r) {
        EXPECT_NE(std::string(r.what()).find("Acerto(s) encerrado(s): 747082"), std::string::npos) << r.what();
    }
    EXPECT_FALSE(perguntado);
    EXPECT_EQ(textoFat("select count(*) from orbek_pec.acerto where id_ordem_compra_gado = 747081"), "2");

    // Open settlements of another order: the question names how many, "no" keeps them, "yes" takes
    // them with their notes, lots and lines.
    acerto(747091, 1);
    admin().execute("update orbek_nfe.nota_fiscal set situacao = 'D' where id_nota_fiscal = 747091");
    acertoFat(747092, 747091, "C", 500, "F", "");
    std::string pergunta;
    EXPECT_EQ(ExcluiAcertosOrdem(747091, [&](const std::string& p) { pergunta = p; return false; }), 0);
    EXPECT_EQ(pergunta, "Serão excluídos 2 Acerto(s) desta Ordem de Compra com suas Notas de Entrada. Confirma a exclusão?");
    EXPECT_EQ(textoFat("select count(*) from orbek_pec.acerto where id_ordem_compra_gado = 747091"), "2");
    EXPECT_EQ(ExcluiAcertosOrdem(747091, [](const std::string&) { return true; }), 2);
    EXPECT_EQ(textoFat("select count(*) from orbek_pec.acerto where id_ordem_compra_gado = 747091"), "0");
    EXPECT_EQ(textoFat("select count(*) from orbek_mat.nota_entrada where sequencial_nota_entrada in (747091, 747092)"),
              "0");
    EXPECT_EQ(textoFat("select count(*) from orbek_pec.acerto_lote where id_acerto in (747091, 747092)"), "0");
    EXPECT_EQ(textoFat("select count(*) from orbek_pec.acerto_forma_pagamento where id_acerto = 747091"), "0");
}

// ---- On the record screen ----

TEST_F(EncerramentoAcertoTest, TheRecordClosesAndTheSupervisorReleases) {
    acerto(747101, 1);
    LoopbackServer servidor;
    servidor.reply({200, kOkEnc});
    console(servidor.url("/"));
    TelaItensFat tela(747101, 747101, kEmpresaLotes);
    ui::ScriptedDialogs dialogos;

    // Closing asks first: No leaves it open and sends nothing.
    dialogos.answer(ui::mrNo);
    tela.d->B_Encerrar->Click();
    EXPECT_EQ(encerrado(747101), "0");
    EXPECT_EQ(servidor.requestCount(), 0u);
    dialogos.answer(ui::mrYes);
    tela.d->B_Encerrar->Click();
    EXPECT_EQ(encerrado(747101), "1");
    EXPECT_EQ(tela.d->B_Encerrar->text(), QString::fromUtf8("&Liberar"));
    ASSERT_EQ(servidor.requestCount(), 1u);
    EXPECT_EQ(dialogos.texts(), (QStringList{QString::fromUtf8(kMsgConfirmaEncerramentoAcerto),
                                             QString::fromUtf8(kMsgConfirmaEncerramentoAcerto),
                                             QString::fromUtf8(kMsgAcertoEncerrado)}));
    dialogos.clear();

    orbek::test::whenShown("F_LoginOrdemCompra", [](QWidget* w) {
        auto* d = qobject_cast<TF_LoginOrdemCompra*>(w);
        if (!d) return;
        d->Edit1->setText(qEnc(aprovador()));
        d->Edit2->setText(qEnc(senhaAprovador()));
        d->B_Ok->Click();
    });
    dialogos.answer(ui::mrYes);
    tela.d->B_Encerrar->Click();
    EXPECT_EQ(encerrado(747101), "0");
    EXPECT_EQ(tela.d->B_Encerrar->text(), QString::fromUtf8("&Encerrar"));
    EXPECT_EQ(dialogos.texts(), (QStringList{QString::fromUtf8("Deseja liberar o Acerto selecionado? "),
                                             QString::fromUtf8("Acerto Liberado! ")}));
    EXPECT_EQ(servidor.requestCount(), 2u);
}

TEST_F(EncerramentoAcertoTest, SendingASettlementWithoutLotStopsBeforeAnythingIsClosed) {
    acerto(747111, 1);
    admin().execute("delete from orbek_pec.acerto_lote where id_acerto = 747111");
    TelaItensFat tela(747111, 747111, kEmpresaLotes);
    ui::ScriptedDialogs dialogos;
    ui::guarded(nullptr, [&] { tela.d->SpeedButton15->Click(); });
    EXPECT_EQ(dialogos.texts(),
              QStringList{QString::fromUtf8("Atenção! Não existe Lote Abatido vinculado a este acerto. Por favor verifique!")});
    EXPECT_EQ(encerrado(747111), "0");
}

TEST_F(EncerramentoAcertoTest, SendingClosesTheOrdersSettlementsThenOpensTheManager) {
    acerto(747121, 2);  // the lines add up to the net value
    TelaItensFat tela(747121, 747121, kEmpresaLotes);
    ui::ScriptedDialogs dialogos;
    EXPECT_TRUE(ui::guarded(nullptr, [&] { tela.d->SpeedButton15->Click(); })) << dialogos.texts().join("|").toStdString();
    EXPECT_EQ(encerrado(747121), "1");
    ASSERT_FALSE(dialogos.texts().isEmpty());
    // The manager opens on the order's notes: this order has no electronic note to manage.
    EXPECT_EQ(dialogos.texts().last(), QString::fromUtf8("Nenhum documento eletrônico (Próprio) a ser gerenciado"));
    EXPECT_EQ(tela.d->B_Encerrar->text(), QString::fromUtf8("&Liberar"));
}

TEST_F(EncerramentoAcertoTest, ALegalEntitySettlementApartFromItsNotesIsOpenedForChangeAndKeepsTheRecordOpen) {
    acerto(747131, 2);
    admin().execute("update orbek_pec.acerto set acerto_pessoa_juridica = 1, valor_bruto = 9800 where id_acerto = 747131");
    admin().execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, codigo_empresa, numero_documento)"
                    " values (747132, 'A', 7, 747132)");
    admin().execute("insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, id_nota_fiscal)"
                    " values (747132, 7, 747132)");
    admin().execute("insert into orbek_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto, sequencial_nota_entrada,"
                    " valor) values (747132, 747131, 747132, 10000)");
    admin().execute("insert into orbek_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, visibilidade,"
                    " imprime_nota_devolucao, contabilizar, forma_pgto_sefaz) values (7470, 'Compra PJ', 'F', 1, 1, '15')");
    TelaItensFat tela(747131, 747131, kEmpresaLotes, 7470);
    EXPECT_DOUBLE_EQ(tela.d->vValorsugeridoNFComplemento(747131), 200);
    ui::ScriptedDialogs dialogos;
    int abertos = 0;
    const auto saiDosItens = [&] {
        orbek::test::whenShown("F_ItemFaturamentoDetalhe", [&](QWidget* w) {
            ++abertos;
            auto* itens = static_cast<TF_ItemFaturamentoDetalhe*>(w);
            // Its own leaving check would keep it open on the same difference.
            itens->OnCloseQuery = nullptr;
            EXPECT_DOUBLE_EQ(itens->Registro()->Q_Acerto.FieldByName("ID_ACERTO").asFloat(), 747131);
            itens->B_Sair->Click();
        });
    };
    saiDosItens();
    EXPECT_FALSE(tela.d->VerificarAcertoPessoaJuridica());
    EXPECT_EQ(abertos, 1) << dialogos.texts().join("|").toStdString();
    EXPECT_TRUE(dialogos.texts().contains(QString::fromUtf8(kMsgValorBrutoDiferenteNotas)));

    // Leaving the record runs the same check: it stays open.
    saiDosItens();
    bool pode = true;
    tela.d->FormCloseQuery(nullptr, pode);
    EXPECT_FALSE(pode);
    EXPECT_EQ(abertos, 2);
}

TEST_F(EncerramentoAcertoTest, WithTheDailyAuthorityOnALineAboveTheDaysCashKeepsTheSettlementOpen) {
    acerto(747141, 2);
    admin().execute("update orbek_pec.parametros set ativa_alcada_compra = 1 where codigo_empresa = 742");
    struct Desliga {
        ~Desliga() { admin().execute("update orbek_pec.parametros set ativa_alcada_compra = 0 where codigo_empresa = 742"); }
    } desliga;
    admin().execute("insert into orbek_pec.alcada_compra_diaria (id_alcada_compra_diaria, codigo_empresa, data,"
                    " caixa_disponivel) values (747141, 742, timestamp '2031-04-01 00:00', 800)"
                    " on conflict (codigo_empresa, data) do update set caixa_disponivel = 800");
    LoopbackServer servidor;
    servidor.reply({200, kOkEnc});
    console(servidor.url("/"));
    TelaItensFat tela(747141, 747141, kEmpresaLotes);
    ui::ScriptedDialogs dialogos;
    // 800.00 of cash: the first line of 450.00 fits, the second has 350.00 left.
    ui::guarded(nullptr, [&] { tela.d->B_Encerrar->Click(); });
    EXPECT_EQ(dialogos.texts(),
              QStringList{QString::fromUtf8("Não foi possível encerrar o Acerto porque o Valor da Parcela com vencimento "
                                            "para 01/04/2031 excedeu o Caixa Disponível para esta data na empresa 742!\n"
                                            "Valor Parcela: 450,00, Caixa Disponível: 350,00")});
    EXPECT_EQ(encerrado(747141), "0");
    EXPECT_EQ(servidor.requestCount(), 0u);
}
