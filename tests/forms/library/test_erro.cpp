// The error dialog: database errors shown as the error package translates them, accounting
// inconsistencies listed for this session only, and the route of unhandled exceptions.
#include "forms/u_erro.h"
#include "forms/u_processar_contabilizacao_inconsistencia_relatorio.h"
#include "forms/u_processar_contabilizacao_inconsistencia.h"
#include "platform/ui/exceptions.h"
#include "platform/report/print_dialog.h"
#include "platform/ui/messages.h"
#include "tests/forms/library/frame_fixture.h"
#include "tests/platform/report/pdf_probe.h"

#include <QApplication>
#include <QDate>
#include <QPrinter>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <functional>
#include <stdexcept>

namespace orbek::test {
namespace {

using ErroTest = FrameTest;

// Runs f while a modal form is open: looks at the screen, then closes it.
struct AoAbrirModal {
    std::function<void()> olhar;
    bool aberto = false;
    void arma() {
        QTimer::singleShot(0, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w) {
                arma();  // not yet open
                return;
            }
            aberto = true;
            if (olhar) olhar();
            if (auto* f = qobject_cast<ui::Form*>(w)) f->Close();
            else w->close();
        });
    }
};

std::exception_ptr erroDoBanco(const std::string& sql) {
    try {
        db::databaseByAlias("Data_Base").execute(sql);
    } catch (...) {
        return std::current_exception();
    }
    ADD_FAILURE() << "no error from " << sql;
    return {};
}

TEST_F(ErroTest, DatabaseErrorShowsTheTranslatedTextAndKeepsTheTechnicalOne) {
    // An entity the demo already has: the plant login may insert entities, so the key is what fails.
    const auto erro = erroDoBanco("insert into orbek_ven.entidade (id_entidade, nome) values (1001, 'x')");
    QString mostrado;
    AoAbrirModal modal{[&] { mostrado = F_Erro->Memo1->Text(); }};
    modal.arma();
    F_Erro->Translate(nullptr, erro);
    EXPECT_TRUE(modal.aberto);
    EXPECT_EQ(mostrado, QString::fromUtf8("Entidade já cadastrada com este código!"));
    EXPECT_TRUE(F_Erro->sMensagemTecnica.contains("entidade_pkey"));
    EXPECT_EQ(F_Erro->InformacoesTecnicas(),
              QString::fromUtf8("****** Mensagem Exibida ******\nEntidade já cadastrada com este código!\n\n"
                                "****** Mensagem Técnica ******\n") + F_Erro->sMensagemTecnica);
}

TEST_F(ErroTest, TheServersRefusalOfAPlainLoginReachesTheUserInPortuguese) {
    // The library's session is a plant login's: the rights table and the stamps are not its to write.
    struct Caso {
        const char* sql;
        const char* mostrado;
    } casos[] = {
        {"update orbek.direito_usuario set no_update = 0", "Usuário sem permissão para executar esta operação!"},
        {"update orbek_pec.ordem_compra_gado set situacao = 'AP' where id_ordem_compra_gado = 4",
         "sem permissão para gravar diretamente a aprovação ou o fechamento da Ordem de Compra 4."},
        {"call pkg_ordem_compra_gado.aprovar(4, 'APROVADOR')", "A aprovação é registrada em nome do usuário conectado"},
    };
    for (const Caso& c : casos) {
        const auto erro = erroDoBanco(c.sql);
        QString mostrado;
        AoAbrirModal modal{[&] { mostrado = F_Erro->Memo1->Text(); }};
        modal.arma();
        F_Erro->Translate(nullptr, erro);
        EXPECT_TRUE(mostrado.contains(QString::fromUtf8(c.mostrado))) << mostrado.toStdString();
        EXPECT_FALSE(mostrado.contains(QStringLiteral("permission denied"))) << mostrado.toStdString();
    }
}

TEST_F(ErroTest, UnhandledExceptionsReachTheDialogAndSilentAbortIsDropped) {
    AoAbrirModal modal{[&] {}};
    modal.arma();
    ui::handleException(nullptr, std::make_exception_ptr(std::runtime_error("ERROR:  Lote já faturado")));
    EXPECT_TRUE(modal.aberto);
    EXPECT_EQ(F_Erro->Memo1->Text(), QString::fromUtf8("Lote já faturado"));
    // Small letters are not the accounting marker: translated like any other error.
    AoAbrirModal outro{[&] {}};
    outro.arma();
    F_Erro->Translate(nullptr, std::make_exception_ptr(std::runtime_error("falha ctb_online no lote")));
    EXPECT_TRUE(outro.aberto);
    EXPECT_EQ(F_Erro->sMensagemTecnica, QString::fromUtf8("falha ctb_online no lote"));
    // The silent abort shows nothing (no modal to close: the timer would fail the next test).
    F_Erro->sMensagemTecnica.clear();
    ui::handleException(nullptr, std::make_exception_ptr(SilentAbort()));
    EXPECT_TRUE(F_Erro->sMensagemTecnica.isEmpty());
}

TEST_F(ErroTest, TranslationFailureStillShowsTheError) {
    Conexao& h = conexaoHost();
    h.exec("begin");
    EXPECT_FALSE(h.tenta("select 1/0"));  // every statement now fails until rollback
    AoAbrirModal modal{[&] {}};
    modal.arma();
    F_Erro->Translate(nullptr, std::make_exception_ptr(std::runtime_error("Título não encontrado")));
    EXPECT_TRUE(modal.aberto);
    EXPECT_EQ(F_Erro->Memo1->Text(), QString::fromUtf8("Título não encontrado"));
    h.exec("rollback");
}

TEST_F(ErroTest, ALostConnectionIsShownInPortugueseAndReconnectedWithoutLeavingTheHost) {
    Conexao& h = conexaoHost();
    db::Database& banco = db::databaseByAlias("Data_Base");
    banco.StartTransaction();
    const std::string pid = h.valor("select pg_backend_pid()::text");
    conexaoAdmin().exec("select pg_terminate_backend($1::int)", {pid});
    for (int i = 0; i < 250 && conexaoAdmin().valor("select count(*)::text from pg_stat_activity where pid = $1::int",
                                                    {pid}) != "0";
         ++i)
        QThread::msleep(20);
    const auto erro = erroDoBanco("select 1");
    EXPECT_FALSE(banco.InTransaction());

    ui::ScriptedDialogs caixas;
    caixas.answer(ui::mrYes);
    QString mostrado;
    AoAbrirModal modal{[&] { mostrado = F_Erro->Memo1->Text(); }};
    modal.arma();
    F_Erro->Translate(nullptr, erro);
    EXPECT_EQ(mostrado, QString::fromUtf8(db::kConexaoPerdida));
    EXPECT_EQ(caixas.texts(), (QStringList{QString::fromUtf8("A conexão com o banco de dados foi perdida. Deseja reconectar?"),
                                           QString::fromUtf8("Conexão com o banco de dados restabelecida.")}));
    // The library and the host are on one new session, set up as after the login.
    EXPECT_TRUE(banco.Connected());
    EXPECT_NE(h.valor("select pg_backend_pid()::text"), pid);
    EXPECT_EQ(h.valor("select pkg_orbek.get_empresa()::text"), "1");
    EXPECT_EQ(h.valor("show datestyle"), "ISO, DMY");

    // A later error with the connection fine asks nothing.
    caixas.clear();
    AoAbrirModal outro{[&] {}};
    outro.arma();
    F_Erro->Translate(nullptr, std::make_exception_ptr(std::runtime_error("Título não encontrado")));
    EXPECT_TRUE(caixas.texts().isEmpty());
}

// The online accounting failing inside the host's open transaction: a statement notes
// inconsistencies for the given documents, then fails as an accounting error.
std::exception_ptr falhaContabilizacao(const std::vector<std::string>& documentos) {
    db::Database& banco = db::databaseByAlias("Data_Base");
    banco.execute("select 1");
    std::string bloco = "DO $$BEGIN ";
    for (const std::string& d : documentos)
        bloco += "CALL pkg_inconsistencia_contabil.registra_inconsistencia(1, localtimestamp(0), 'K" + d +
                 "', 'NFE', '" + d + "', 'Conta contábil não encontrada para o documento " + d + "'); ";
    bloco += "CALL pkg_inconsistencia_contabil.falha_contabilizacao('falha na contabilização'); END$$";
    return erroDoBanco(bloco);
}

TEST_F(ErroTest, AccountingErrorListsOnlyThisSessionsRowsThenCleansThem) {
    // Another workstation's inconsistency is not ours to list or delete.
    conexaoAdmin().exec(
        "insert into orbek_fis.inconsistencia_contabilizacao (codigo_empresa, documento, sessao) values (1, 'OUTRA', 'x.1')");
    Conexao& h = conexaoHost();
    h.exec("begin");
    const std::exception_ptr erro = falhaContabilizacao({"100", "200"});
    ASSERT_TRUE(db::databaseByAlias("Data_Base").InFailedTransaction());
    int linhas = -1;
    QString empresa, periodo, cabecalho;
    // "Imprime" prints the list's own rows (to a PDF file chosen as the printer).
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("inconsistencias.pdf"));
    report::setPrinterChooser([&](QPrinter& printer, int) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    AoAbrirModal modal{[&] {
        auto& f = *F_ProcessarContabilizacaoInconsistencia;
        linhas = f.cxGrid1->rowCount();
        empresa = f.sEmpresaContabil;
        periodo = f.sPeriodoContabil;
        f.B_Imprime->Click();
        cabecalho = f.Relatorio->pplbEmpresa->caption + "|" + f.Relatorio->pplbPeriodo->caption;
    }};
    modal.arma();
    F_Erro->Translate(nullptr, erro);
    EXPECT_TRUE(modal.aberto);
    EXPECT_EQ(linhas, 2);
    EXPECT_EQ(empresa, QString::fromUtf8("FRIGORÍFICO BOA VISTA LTDA"));
    const QString hoje = QDate::currentDate().toString("dd/MM/yyyy");
    EXPECT_EQ(periodo, hoje + " a " + hoje);
    EXPECT_EQ(cabecalho, empresa + "|" + periodo);
    report::setPrinterChooser({});
    const QString impresso = test::pdfPages(pdf).join(QLatin1Char('\n'));
    EXPECT_TRUE(impresso.contains(QStringLiteral("Conta contábil não encontrada para o documento 100"))) << impresso.toStdString();
    EXPECT_TRUE(impresso.contains(QStringLiteral("200")));
    EXPECT_FALSE(impresso.contains(QStringLiteral("OUTRA")));
    EXPECT_TRUE(F_ProcessarContabilizacaoInconsistencia.isNull());
    EXPECT_TRUE(F_Erro->sMensagemTecnica.isEmpty()) << "the message itself is not shown in this branch";
    EXPECT_EQ(conexaoAdmin().valor("select count(*) from orbek_fis.inconsistencia_contabilizacao"), "1");
    EXPECT_EQ(conexaoAdmin().valor("select documento from orbek_fis.inconsistencia_contabilizacao"), "OUTRA");
    // The host's transaction was never touched: still failed, for the host to roll back.
    EXPECT_TRUE(db::databaseByAlias("Data_Base").InFailedTransaction());
    h.exec("rollback");
    conexaoAdmin().exec("delete from orbek_fis.inconsistencia_contabilizacao");
}

TEST_F(ErroTest, AccountingErrorWithoutRowsShowsNothing) {
    bool algumModal = false;
    QTimer sentinela;
    QObject::connect(&sentinela, &QTimer::timeout, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            algumModal = true;
            w->close();
        }
    });
    sentinela.start(10);
    // Failing without any inconsistency noted, and a message carrying the marker alone.
    F_Erro->Translate(nullptr, falhaContabilizacao({}));
    F_Erro->Translate(nullptr, std::make_exception_ptr(std::runtime_error("CTB_ONLINE")));
    sentinela.stop();
    EXPECT_FALSE(algumModal);
    EXPECT_TRUE(F_ProcessarContabilizacaoInconsistencia.isNull());
}

} // namespace
} // namespace orbek::test
