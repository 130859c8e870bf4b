// The banking library as the host drives it: libBrevok_3.so loaded with dlopen, the hand-shake on
// the host's session, the screen exports and their clock check, the language, LibExit, the routines
// not yet built, the host's payment screen ("Enviar") and the statements of the host's screens
// (through the scripted double).
#include "banking/printing/boletos_formulario.h"
#include "banking/remittance/u_enviar_pagamento_banco.h"
#include "forms/u_autentica_senha.h"
#include "host/host_banking.h"
#include "host/host_boletos.h"
#include "host/host_lote_pagamento.h"
#include "host/host_nota_faturada.h"
#include "banking/printing/duplicata_texto.h"
#include "forms/nota_faturada.h"
#include "host/host_session.h"
#include "host/host_settings.h"
#include "platform/textprint/setup_dialog.h"
#include "platform/textprint/spooler.h"
#include "platform/ui/messages.h"
#include "tests/banking/library/duplo_telas_banco.h"
#include "tests/host/host_test_settings.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <QTemporaryDir>
#include <QWidget>

#include <dlfcn.h>
#include <libpq-fe.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>

namespace orbek::test {

namespace {

host::HostSettings configuracaoHost(int idioma = 1) { return configuracaoHostTeste(idioma); }

// A statement as the cluster's administrator (another session); the first column of the first row.
std::string admin(const std::string& sql) {
    static PGconn* c = PQconnectdb(connectionString().c_str());
    PGresult* r = PQexec(c, sql.c_str());
    const auto st = PQresultStatus(r);
    std::string v;
    if (st == PGRES_TUPLES_OK && PQntuples(r) > 0) v = PQgetvalue(r, 0, 0);
    else if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK) ADD_FAILURE() << sql << ": " << PQresultErrorMessage(r);
    PQclear(r);
    return v;
}

void execHost(PGconn* c, const std::string& sql) {
    PGresult* r = PQexec(c, sql.c_str());
    const auto st = PQresultStatus(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) ADD_FAILURE() << sql << ": " << PQresultErrorMessage(r);
    PQclear(r);
}

// The widgets alive of a class (by the meta-object's name, as the library's own copy names it).
int vivos(const char* classe) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int n = 0;
    for (QWidget* w : QApplication::allWidgets())
        if (std::string(w->metaObject()->className()) == classe) ++n;
    return n;
}

QWidget* janela(const QString& titulo) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == titulo) return w;
    return nullptr;
}

// Closes whatever shows modally while alive, noting its title; notes the text of every message box
// (the library's own boxes, which an offscreen run answers by default and reports through Qt's
// message handler, shared with the library).
class FechaModais {
public:
    FechaModais() {
        atual() = this;
        anterior_ = qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto) {
            static const QString prefixo = QStringLiteral("orbek: unscripted box in an offscreen run, answered by default: ");
            if (atual() && texto.startsWith(prefixo)) atual()->textos.push_back(texto.mid(prefixo.size()));
            else if (atual() && atual()->anterior_) atual()->anterior_(tipo, contexto, texto);
        });
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w) return;
            titulos.push_back(w->windowTitle());
            w->close();
        });
        timer_.start();
    }
    ~FechaModais() {
        qInstallMessageHandler(anterior_);
        atual() = nullptr;
    }
    QStringList titulos, textos;

private:
    static FechaModais*& atual() {
        static FechaModais* f = nullptr;
        return f;
    }
    QtMessageHandler anterior_ = nullptr;
    QTimer timer_;
};

// A Bradesco CNAB 240 return of one paid segment A: the batch item's own number ("D" + item), paid
// on 17/03/2026 for the value (15 digits, cents), occurrence "00".
void retornoBradesco240(const QString& arquivo, const std::string& item, const std::string& valor) {
    std::string detalhe(240, ' ');
    detalhe.replace(0, 3, "237");
    detalhe[7] = '3';
    detalhe[13] = 'A';
    detalhe.replace(73, 1 + item.size(), "D" + item);
    detalhe.replace(154, 23, "17032026" + valor);
    detalhe.replace(230, 2, "00");
    // Header (a return), lot header, the detail, lot trailer, file trailer.
    const auto registro = [](char tipo) {
        std::string l(240, ' ');
        l.replace(0, 3, "237");
        l[7] = tipo;
        if (tipo == '0') l[142] = '2';
        return l;
    };
    std::ofstream f(arquivo.toStdString(), std::ios::binary | std::ios::trunc);
    f << registro('0') << "\r\n" << registro('1') << "\r\n" << detalhe << "\r\n" << registro('5') << "\r\n"
      << registro('9') << "\r\n";
}

} // namespace


// The library loaded once, synchronised with the host's session as the host does it.
class BibliotecaBancoTest : public ::testing::Test {
protected:
    using DBSyncFn = void (*)(void*, void*, void*);
    using TelaFn = void (*)(void*, bool);

    static void SetUpTestSuite() {
        sessao = new host::HostSession(configuracaoHost());
        handle = dlopen(ORBEK_LIBS_DIR "/libBrevok_3.so", RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        sincroniza(*sessao);
        banco = new db::Database;
        banco->attach(sessao->handle());
    }

    static void sincroniza(host::HostSession& s) {
        auto dbSync = reinterpret_cast<DBSyncFn>(dlsym(handle, "DBSync"));
        s.handShake([&](PGconn* c) { dbSync(nullptr, c, nullptr); });
    }

    template <class F>
    static F rotina(const std::string& nome) {
        void* f = dlsym(handle, nome.c_str());
        EXPECT_NE(f, nullptr) << nome;
        return reinterpret_cast<F>(f);
    }

    // The server's clock minutes ahead of the workstation's: the session's time zone, inside a
    // transaction begun in the first part of a second (the server reads the transaction's start,
    // rounded to the second), so the workstation's reading comes after it.
    static void relogioServidorAFrente(int minutos) {
        const int total = QDateTime::currentDateTime().offsetFromUtc() / 60 + minutos;
        const int a = std::abs(total);
        char sql[96];
        std::snprintf(sql, sizeof sql, "set time zone interval '%c%02d:%02d' hour to minute", total < 0 ? '-' : '+',
                      a / 60, a % 60);
        execHost(sessao->handle(), sql);
        while (QDateTime::currentMSecsSinceEpoch() % 1000 > 300) {
        }
        execHost(sessao->handle(), "begin");
    }
    static void relogioDeVolta() {
        execHost(sessao->handle(), "rollback");
        execHost(sessao->handle(), "reset time zone");
    }

    static inline host::HostSession* sessao = nullptr;
    static inline void* handle = nullptr;
    static inline db::Database* banco = nullptr;
};

TEST_F(BibliotecaBancoTest, TheClockCheckOfAModalScreen) {
    const auto conversao = rotina<TelaFn>("ex_conversao_titulos");
    const QString titulo = QString::fromUtf8("Conversão de Títulos a Pagar");
    // Screens another case left open modelessly stay: this case counts only its own.
    const int antes = vivos("orbek::TF_Conversao_Titulos");
    {
        // Exactly three hours ahead still shows the screen, which is freed once closed.
        FechaModais fecha;
        relogioServidorAFrente(180);
        conversao(nullptr, true);
        relogioDeVolta();
        EXPECT_EQ(fecha.titulos, QStringList{titulo});
        EXPECT_TRUE(fecha.textos.isEmpty());
        EXPECT_EQ(vivos("orbek::TF_Conversao_Titulos"), antes);
    }
    {
        // Three hours and one minute: the warning and no screen.
        FechaModais fecha;
        relogioServidorAFrente(181);
        conversao(nullptr, true);
        relogioDeVolta();
        EXPECT_EQ(fecha.textos, QStringList{QString::fromUtf8("Data/hora do servidor é muito diferente do computador local.")});
        EXPECT_FALSE(fecha.titulos.contains(titulo));
        EXPECT_EQ(vivos("orbek::TF_Conversao_Titulos"), antes);
    }
}

TEST_F(BibliotecaBancoTest, ModelessScreensIgnoreTheClockAndStayOpen) {
    const struct {
        const char* rotina;
        const char* titulo;
        const char* classe;
    } telas[] = {{"ex_conversao_titulos", "Conversão de Títulos a Pagar", "orbek::TF_Conversao_Titulos"},
                 {"ex_impressao_cheque_berdoma", "Impressão dos Cheques", "orbek::TF_Impressao_Cheque_Berdoma"}};
    for (const auto& t : telas) {
        const int antes = vivos(t.classe);  // what other cases left open
        FechaModais fecha;
        relogioServidorAFrente(5 * 60);
        rotina<TelaFn>(t.rotina)(nullptr, false);
        relogioDeVolta();
        EXPECT_TRUE(fecha.titulos.isEmpty()) << t.rotina;
        QWidget* w = janela(QString::fromUtf8(t.titulo));
        ASSERT_NE(w, nullptr) << t.rotina;
        EXPECT_FALSE(w->isModal());
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_LE(vivos(t.classe), antes + 1);
    }
}

TEST_F(BibliotecaBancoTest, LanguageOfTheHandShake) {
    host::HostSession ingles(configuracaoHost(3));
    sincroniza(ingles);
    rotina<TelaFn>("ex_conversao_titulos")(nullptr, false);
    QWidget* w = janela("Payable Title Conversion");
    ASSERT_NE(w, nullptr);
    w->close();
    // Back on the host's own session in Portuguese.
    sincroniza(*sessao);
    rotina<TelaFn>("ex_impressao_cheque_berdoma")(nullptr, false);
    w = janela(QString::fromUtf8("Impressão dos Cheques"));
    ASSERT_NE(w, nullptr);
    w->close();
}

TEST(RotinaDoBanco, TheHostPicksTheExportOfTheBank) {
    const std::map<std::pair<int, std::string>, std::string> casos = {
        {{1, ""}, "brasil"},          {{33, "CNAB 240"}, "santander"}, {{237, "CNAB 240"}, "bradescocnab240"},
        {{237, " cnab 240 "}, "bradescocnab240"}, {{237, "CNAB 500"}, "bradesco"}, {{237, ""}, "bradesco"},
        {{341, ""}, "itau"},          {{356, ""}, "real"},           {{399, ""}, "hsbc"},
        {{409, "CNAB 320"}, "unibanco"}, {{422, ""}, "safra"},       {{745, ""}, "citibank"},
        {{756, "CNAB 240"}, "cnab240"}, {{104, ""}, "cnab240"}};
    for (const auto& [banco, sufixo] : casos) {
        EXPECT_EQ(EscritorRemessaDoBanco(banco.first, banco.second), "ex_gera_pagamento_eletronico_" + sufixo)
            << banco.first << " " << banco.second;
        EXPECT_EQ(LeitorRetornoDoBanco(banco.first, banco.second),
                  "ex_processar_retorno_" + (sufixo == "citibank" ? std::string("cnab240") : sufixo));
    }
}

// The host's payment screen: "Enviar" asks the password again and calls the writer of the batch's
// bank; a bank not set up for remittances is refused before anything else.
TEST_F(BibliotecaBancoTest, TheHostsSendConfirmsThePasswordAndCallsTheBanksWriter) {
    admin("insert into orbek_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa, "
          "sequencial_conta_corrente, data_pagamento) values (7903, 9, 1, 7105, localtimestamp(0)::date)");
    // The Bradesco account without its remittance folder: its writer stops before writing.
    const std::string pastaBradesco = admin("select diretorio_arquivo_remessa from orbek_fin.parametro_pagamento_eletronico "
                                            "where sequencial_conta_corrente = 7101");
    admin("update orbek_fin.parametro_pagamento_eletronico set diretorio_arquivo_remessa = null "
          "where sequencial_conta_corrente = 7101");
    std::vector<std::string> chamadas;
    auto exportacao = [&](const std::string& nome) {
        chamadas.push_back(nome);
        return dlsym(handle, nome.c_str());
    };
    ui::FormRef<host::HostEnviarPagamentoBanco> tela =
        ui::create<host::HostEnviarPagamentoBanco>(nullptr, *banco, *sessao, exportacao);
    struct Caso {
        double lote;
        const char* senha;  // null: the dialog must not show
        QString mensagem;
        const char* rotina;
    };
    const std::string senhaCerta = ambienteOu("ORBEK_BUYER_PASSWORD", "comprador");
    const Caso casos[] = {
        {7903, nullptr,
         QString::fromUtf8("O banco 104 não está configurado para a remessa de pagamento eletrônico "
                           "(REMESSA_PAGAMENTO_ELETRONICO). O arquivo não foi gerado."),
         nullptr},
        {7004, "errada", QString::fromUtf8("Senha inválida! O pagamento não foi enviado."), nullptr},
        {7004, "", QString(), nullptr},  // the user gives up: nothing more
        // The writer shows its own message (the library's dialogs) and stops: nothing more on the host.
        {7001, senhaCerta.c_str(), QString(), "ex_gera_pagamento_eletronico_bradescocnab240"},
    };
    for (const Caso& c : casos) {
        ui::ScriptedDialogs dialogos;
        chamadas.clear();
        bool pediuSenha = false;
        const std::string senha = c.senha ? c.senha : "";
        QTimer responde;
        responde.setInterval(10);
        QObject::connect(&responde, &QTimer::timeout, [&] {
            auto* dialogo = qobject_cast<TF_AutenticaSenha*>(QApplication::activeModalWidget());
            if (!dialogo || pediuSenha) return;
            pediuSenha = true;
            if (senha.empty()) {
                dialogo->B_SairClick(nullptr);
                return;
            }
            dialogo->edtSenha->setText(QString::fromStdString(senha));
            dialogo->B_Confirma->Click();
        });
        responde.start();
        ASSERT_TRUE(tela->Q_Pagamento().Locate("SEQUENCIAL_PAGAMENTO", db::Value(c.lote)));
        tela->B_EnviarClick(nullptr);
        QCoreApplication::processEvents();
        EXPECT_EQ(pediuSenha, c.senha != nullptr) << c.lote;
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(dialogos.messages().empty());
        } else {
            EXPECT_EQ(dialogos.texts(), QStringList{c.mensagem});
        }
        // The library's refusal reaches the host as a refusal (its information box), not as an error.
        if (c.rotina && !dialogos.messages().empty()) {
            EXPECT_EQ(dialogos.last().type, ui::MsgType::Information);
        }
        EXPECT_EQ(chamadas, c.rotina ? std::vector<std::string>{c.rotina} : std::vector<std::string>{});
        EXPECT_EQ(admin("select situacao from orbek_fin.pagamento_eletronico where sequencial_pagamento = " +
                        std::to_string(static_cast<int>(c.lote))),
                  "A");
    }
    tela->Free();
    admin("delete from orbek_fin.pagamento_eletronico where sequencial_pagamento = 7903");
    admin("update orbek_fin.parametro_pagamento_eletronico set diretorio_arquivo_remessa = $pasta$" + pastaBradesco +
          "$pasta$ where sequencial_conta_corrente = 7101");
}

// The host's return screen: the typed bank's reader (by the bank's layout) on the chosen file.
TEST_F(BibliotecaBancoTest, TheHostsReturnScreenCallsTheReaderOfTheBank) {
    std::vector<std::string> chamadas;
    auto exportacao = [&](const std::string& nome) {
        chamadas.push_back(nome);
        return dlsym(handle, nome.c_str());
    };
    ui::FormRef<host::HostProcessarRetorno> tela = ui::create<host::HostProcessarRetorno>(nullptr, *banco, exportacao);
    EXPECT_EQ(tela->Q_Retorno().RecordCount(), 1);  // the template row
    EXPECT_FALSE(tela->b_processa->isEnabled());
    struct Caso {
        const char* banco;
        const char* arquivo;
        QString mensagem;
        const char* rotina;
    };
    const Caso casos[] = {
        {"", "/tmp/retorno.ret", QString::fromUtf8("Informe o código do banco!"), nullptr},
        {"237", "", QString::fromUtf8("Informe o arquivo retorno!"), nullptr},
    };
    for (const Caso& c : casos) {
        ui::ScriptedDialogs dialogos;
        chamadas.clear();
        tela->edtBanco->setText(QString::fromUtf8(c.banco));
        tela->Edit2_->setText(QString::fromUtf8(c.arquivo));
        tela->B_LeClick(nullptr);
        EXPECT_EQ(dialogos.texts(), QStringList{c.mensagem}) << c.banco;
        EXPECT_EQ(chamadas, c.rotina ? std::vector<std::string>{c.rotina} : std::vector<std::string>{});
        EXPECT_EQ(tela->Q_Retorno().RecordCount(), 1);
    }
    // A built reader reads the chosen file through the library: 237 with the layout "CNAB 240" is
    // Bradesco's, 745 the generic one; item 7001 of the demo batch is matched.
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("retorno.ret");
    retornoBradesco240(arquivo, "7001", "000000000012345");
    for (const auto& [codigo, rotina] : {std::pair{"237", "ex_processar_retorno_bradescocnab240"},
                                         std::pair{"745", "ex_processar_retorno_cnab240"}}) {
        ui::ScriptedDialogs dialogos;
        chamadas.clear();
        tela->edtBanco->setText(QString::fromUtf8(codigo));
        tela->Edit2_->setText(arquivo);
        tela->B_LeClick(nullptr);
        EXPECT_TRUE(dialogos.texts().isEmpty()) << dialogos.texts().join("|").toStdString();
        EXPECT_EQ(chamadas, std::vector<std::string>{rotina});
        ASSERT_EQ(tela->Q_Retorno().RecordCount(), 1);
        EXPECT_EQ(tela->Q_Retorno().FieldByName("NUMERO_TITULO").asString(), "7001");
        EXPECT_EQ(tela->Q_Retorno().FieldByName("VALOR_PAGAMENTO").asFloat(), 123.45);
        EXPECT_TRUE(tela->b_processa->isEnabled());
    }
    // Safra's own layout (bank 422): a remittance given as a return gets the warning and an empty
    // grid; the return of the demo batch's item 8017 a paid row.
    {
        std::string detalhe(400, ' ');
        detalhe.replace(0, 1, "1");
        detalhe.replace(37, 25, "D000000000000000000008017");
        detalhe.replace(107, 3, "L00");
        detalhe.replace(152, 13, "0000000360000");
        detalhe.replace(217, 13, "0000000360000");
        detalhe.replace(384, 6, "170326");
        for (const char* codigo : {"1", "2"}) {
            std::string header(400, ' ');
            header.replace(0, 2, std::string("0") + codigo);
            header.replace(76, 3, "422");
            std::ofstream f(arquivo.toStdString(), std::ios::binary | std::ios::trunc);
            f << header << "\r\n" << detalhe << "\r\n" << "9" + std::string(399, ' ') << "\r\n";
            f.close();
            ui::ScriptedDialogs dialogos;
            chamadas.clear();
            tela->edtBanco->setText("422");
            tela->Edit2_->setText(arquivo);
            // The warning is the library's own box (answered by default offscreen, which Qt logs);
            // the silent abort that follows shows nothing in the host.
            static QStringList avisos;
            avisos.clear();
            const QtMessageHandler anterior = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
                avisos << m;
            });
            tela->B_LeClick(nullptr);
            qInstallMessageHandler(anterior);
            EXPECT_EQ(chamadas, std::vector<std::string>{"ex_processar_retorno_safra"});
            const bool remessa = std::string(codigo) == "1";
            EXPECT_EQ(avisos.filter(QString::fromUtf8("Atenção! Não pode ser processado no Retorno um arquivo de Remessa!")).size(),
                      remessa ? 1 : 0);
            EXPECT_TRUE(dialogos.texts().isEmpty()) << dialogos.texts().join("|").toStdString();
            ASSERT_EQ(tela->Q_Retorno().RecordCount(), remessa ? 0 : 1);
            if (remessa) continue;
            EXPECT_EQ(tela->Q_Retorno().FieldByName("VALOR_PAGAMENTO").asFloat(), 3600);
            EXPECT_EQ(tela->Q_Retorno().FieldByName("SITUACAO").asString(), "OK");
            EXPECT_TRUE(tela->b_processa->isEnabled());
        }
    }
    // Santander's reader refuses a remittance file with its warning: the grid empty, the button
    // disabled.
    {
        std::string cabecalho(240, ' ');
        cabecalho.replace(0, 3, "033");
        cabecalho[7] = '0';
        cabecalho[142] = '1';
        std::ofstream f(arquivo.toStdString(), std::ios::binary | std::ios::trunc);
        f << cabecalho << "\r\n";
    }
    {
        ui::ScriptedDialogs dialogos;
        FechaModais fecha;  // the library's own box
        chamadas.clear();
        tela->edtBanco->setText(QString::fromUtf8("33"));
        tela->Edit2_->setText(arquivo);
        tela->B_LeClick(nullptr);
        EXPECT_TRUE(dialogos.texts().isEmpty()) << dialogos.texts().join("|").toStdString();
        EXPECT_EQ(fecha.textos, QStringList{QString::fromUtf8("Atenção! Não pode ser processado no Retorno um arquivo de Remessa!")});
        EXPECT_EQ(chamadas, std::vector<std::string>{"ex_processar_retorno_santander"});
        EXPECT_EQ(tela->Q_Retorno().RecordCount(), 0);
        EXPECT_FALSE(tela->b_processa->isEnabled());
    }
    tela->Free();
}

// The payment half of the plant's road on the host's screens: an approved title with its payment
// instruction goes into a batch (the payment-batch stand-in), "Enviar" writes the Bradesco CNAB 240
// remittance, the bank's return of it is read, and "Processa Retorno" (the stand-in of the main
// ERP's processing) settles the title once.
TEST_F(BibliotecaBancoTest, TheRoadFromAnApprovedTitleToItsRemittanceAndTheReadReturnThatSettlesIt) {
    // A title like the demo's 7001 (credit in a Bradesco account), not yet in any batch.
    admin("insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, codigo_fornecedor,"
          " numero_titulo, sequencial_especie_titulo, origem, data_emissao, data_vencimento_original, data_vencimento, valor,"
          " codigo_indice, situacao_aprovacao, valor_pago)"
          " select 7991, codigo_empresa, codigo_empresa_local, codigo_fornecedor, 'NF 7991-1', sequencial_especie_titulo, 'M',"
          " data_emissao, data_vencimento_original, data_vencimento, 1000, 1, 'A', 0"
          "   from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 7001");
    admin("create temporary table m7991 as select * from orbek_fin.titulo_pagar_modalidade where id_titulo_pagar_modalidade = 7001");
    admin("update m7991 set id_titulo_pagar_modalidade = 7991, sequencial_titulo_pagar = 7991, valor = 1000");
    admin("insert into orbek_fin.titulo_pagar_modalidade select * from m7991");
    admin("drop table m7991");

    // The batch: a title not approved or without an instruction for the bank is refused whole.
    admin("update orbek_fin.titulo_pagar set situacao_aprovacao = 'N' where sequencial_titulo_pagar = 7991");
    EXPECT_THROW(host::CriaLotePagamento(*banco, 7101, db::DateTime::now(), {7991}), db::DatabaseError);
    admin("update orbek_fin.titulo_pagar set situacao_aprovacao = 'A' where sequencial_titulo_pagar = 7991");
    const std::string lotes = admin("select count(*) from orbek_fin.pagamento_eletronico");
    const double lote = host::CriaLotePagamento(*banco, 7101, db::DateTime::now(), {7991});
    EXPECT_EQ(admin("select count(*) from orbek_fin.pagamento_eletronico"), std::to_string(std::stoi(lotes) + 1));
    const std::string item = admin("select sequencial_item_pagamento from orbek_fin.item_pagamento_eletronico"
                                   " where id_titulo_pagar_modalidade = 7991");
    ASSERT_FALSE(item.empty());
    EXPECT_THROW(host::CriaLotePagamento(*banco, 7101, db::DateTime::now(), {7991}), db::DatabaseError)
        << "a title already in a batch";

    // "Enviar": the password again, then the bank's writer; the batch is sent and its file written
    // (into a folder of this run).
    QTemporaryDir pastaRemessa;
    const std::string pastaDemo = admin("select diretorio_arquivo_remessa from orbek_fin.parametro_pagamento_eletronico"
                                        " where sequencial_conta_corrente = 7101");
    admin("update orbek_fin.parametro_pagamento_eletronico set diretorio_arquivo_remessa = $p$" +
          pastaRemessa.path().toStdString() + "/$p$ where sequencial_conta_corrente = 7101");
    {
        auto exportacao = [&](const std::string& nome) { return dlsym(handle, nome.c_str()); };
        ui::FormRef<host::HostEnviarPagamentoBanco> tela =
            ui::create<host::HostEnviarPagamentoBanco>(nullptr, *banco, *sessao, exportacao);
        ui::ScriptedDialogs dialogos;
        FechaModais fecha;
        const std::string senha = ambienteOu("ORBEK_BUYER_PASSWORD", "comprador");
        QTimer responde;
        responde.setInterval(10);
        QObject::connect(&responde, &QTimer::timeout, [&] {
            if (auto* d = qobject_cast<TF_AutenticaSenha*>(QApplication::activeModalWidget())) {
                d->edtSenha->setText(QString::fromStdString(senha));
                d->B_Confirma->Click();
            }
        });
        responde.start();
        ASSERT_TRUE(tela->Q_Pagamento().Locate("SEQUENCIAL_PAGAMENTO", db::Value(lote)));
        tela->B_EnviarClick(nullptr);
        QCoreApplication::processEvents();
        EXPECT_TRUE(dialogos.texts().isEmpty()) << dialogos.texts().join("|").toStdString();
        ASSERT_EQ(fecha.textos.size(), 1);
        EXPECT_TRUE(fecha.textos.at(0).endsWith(QString::fromUtf8(" gerado !"))) << fecha.textos.at(0).toStdString();
        tela->Free();
    }
    EXPECT_EQ(admin("select situacao from orbek_fin.pagamento_eletronico where sequencial_pagamento = " +
                    std::to_string(static_cast<long long>(lote))),
              "E");
    const std::string nome = admin("select nome_arquivo from orbek_fin.pagamento_eletronico where sequencial_pagamento = " +
                                   std::to_string(static_cast<long long>(lote)));
    admin("update orbek_fin.parametro_pagamento_eletronico set diretorio_arquivo_remessa = $p$" + pastaDemo +
          "$p$ where sequencial_conta_corrente = 7101");
    ASSERT_FALSE(nome.empty());
    {
        const QStringList arquivos = QDir(pastaRemessa.path()).entryList(QDir::Files);
        ASSERT_EQ(arquivos.size(), 1);
        EXPECT_TRUE(arquivos.at(0).startsWith(QString::fromStdString(nome))) << arquivos.at(0).toStdString();
        std::ifstream f(pastaRemessa.filePath(arquivos.at(0)).toStdString(), std::ios::binary);
        const std::string remessa((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        EXPECT_NE(remessa.find("D" + item), std::string::npos) << "the item's own number in the remittance";
    }

    // The bank's return of the payment: read, then processed once.
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("retorno.ret");
    retornoBradesco240(arquivo, item, "000000000100000");
    ui::FormRef<host::HostProcessarRetorno> retorno =
        ui::create<host::HostProcessarRetorno>(nullptr, *banco, [&](const std::string& n) { return dlsym(handle, n.c_str()); });
    {
        ui::ScriptedDialogs dialogos;
        retorno->edtBanco->setText("237");
        retorno->Edit2_->setText(arquivo);
        retorno->B_LeClick(nullptr);
        ASSERT_EQ(retorno->Q_Retorno().RecordCount(), 1) << dialogos.texts().join("|").toStdString();
        EXPECT_EQ(retorno->Q_Retorno().FieldByName("SITUACAO").asString(), "OK");
        ASSERT_TRUE(retorno->b_processa->isEnabled());
        EXPECT_EQ(retorno->B_ProcessaClick(nullptr), 1);
        EXPECT_EQ(dialogos.texts(), QStringList{QString::fromUtf8("1 pagamento(s) baixado(s).")});
        EXPECT_FALSE(retorno->b_processa->isEnabled());
        // The same return once more settles nothing again.
        retorno->B_LeClick(nullptr);
        EXPECT_EQ(retorno->B_ProcessaClick(nullptr), 0);
    }
    retorno->Free();
    EXPECT_EQ(admin("select to_char(data_baixa, 'DD/MM/YYYY') || ' ' || valor_pago || ' ' ||"
                    " (select count(*) from orbek_fin.pagamento_titulo p where p.sequencial_titulo_pagar = 7991) || ' ' ||"
                    " (select retorno from orbek_fin.item_pagamento_eletronico where sequencial_item_pagamento = " + item + ")"
                    "  from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 7991"),
              "17/03/2026 1000 1 PAGO");
}

// The same Morvaje routine in this process, where the set-up dialog can be scripted (the library
// loaded with dlopen keeps its own text-printer seams: offscreen its set-up dialog cancels).
void morvajeNoProcesso(db::DataSet** titulos, textprint::TextPrinter** impressora) {
    ImprimeBoletosFormulario(FormularioBoleto::Morvaje, **titulos, **impressora);
}

// The host's boleto screen: the first number is checked; a form's button hands the host's list
// and text printer to the routine, which numbers and marks the titles once printed.
TEST_F(BibliotecaBancoTest, TheHostsBoletoScreenRunsTheFormsRoutine) {
    const char* kMarcados = "select coalesce(min(numero_titulo_banco::int) || '-' || max(numero_titulo_banco::int), '') "
                            "|| '/' || count(*) from orbek_fin.titulo_receber where situacao = 'I'";
    // The open titles' boleto numbers as the demo has them, put back at the end.
    const std::string volta = admin(
        "select string_agg(format('update orbek_fin.titulo_receber set numero_titulo_banco = %L, situacao = %L "
        "where sequencial_titulo_receber = %s;', numero_titulo_banco, situacao, sequencial_titulo_receber), ' ') "
        "from orbek_fin.titulo_receber where data_baixa is null");
    std::vector<std::string> chamadas;
    bool noProcesso = false;
    auto exportacao = [&](const std::string& nome) -> void* {
        chamadas.push_back(nome);
        return noProcesso ? reinterpret_cast<void*>(&morvajeNoProcesso) : dlsym(handle, nome.c_str());
    };
    struct SemImpressora : textprint::Spooler {
        std::vector<std::string> queues() override { return {"Matricial"}; }
        textprint::SpoolOutcome run(const std::vector<std::string>&, std::string_view) override { return {true, 0, ""}; }
    };
    textprint::setSpooler(std::make_shared<SemImpressora>());
    int paginas = 0;
    ui::FormRef<host::HostBoletosFormulario> tela = ui::create<host::HostBoletosFormulario>(nullptr, *banco, exportacao);
    textprint::setSetupChooser([&](textprint::SetupChoice& escolha) {
        paginas = tela->RDprint.document().pageCount();
        escolha.queue = "Matricial";
        return textprint::SetupAnswer::Imprimir;
    });
    const int titulos = tela->Q_Titulos.RecordCount();
    ASSERT_GT(titulos, 0);
    {
        ui::ScriptedDialogs dialogos;
        tela->edtPrimeiroBoleto->setText("0");
        tela->Imprime("ex_impressao_boleto_morvaje");
        EXPECT_EQ(dialogos.texts(), QStringList{QString::fromUtf8("Informe o número do primeiro boleto!")});
        EXPECT_TRUE(chamadas.empty());
    }
    tela->edtPrimeiroBoleto->setText("12000");
    for (bool processo : {false, true}) {
        ui::ScriptedDialogs dialogos;
        noProcesso = processo;
        tela->Imprime("ex_impressao_boleto_morvaje");
        EXPECT_TRUE(dialogos.texts().isEmpty()) << dialogos.texts().join("|").toStdString();
        EXPECT_EQ(chamadas.back(), "ex_impressao_boleto_morvaje");
        // Through the library the set-up cancels: nothing marked. Printed: every title numbered.
        EXPECT_EQ(paginas, processo ? titulos : 0);
        EXPECT_EQ(admin(kMarcados), processo ? "12000-" + std::to_string(12000 + titulos - 1) + "/" + std::to_string(titulos)
                                             : std::string("/0"));
    }
    EXPECT_EQ(tela->Q_Titulos.FieldByName("NUMERO_TITULO_BANCO").asString(), "12000");  // the list read again
    admin(volta);
    textprint::setSetupChooser({});
    textprint::setSpooler(nullptr);
    tela->Free();
}

// The text-file duplicate in this process, where the spooler can be scripted.
void trumovelksNoProcesso(TF_Nota_Faturada** tela) { ImprimeDuplicatasTexto(**tela); }

// The host's outgoing-notes screen: the selected notes and their titles go to the session's
// IN-lists and the screen is handed to the export. Through the library the duplicates are written
// but no printer takes them (none installed): refused, nothing marked; in this process with a
// print queue the three titles of the two notes are marked.
TEST_F(BibliotecaBancoTest, TheHostsNotesScreenHandsTheSelectedNotesToTheDuplicatePrints) {
    const char* kSituacoes = "select string_agg(sequencial_titulo_receber || situacao_duplicata, ',' order by 1) "
                             "from orbek_fin.titulo_receber where sequencial_titulo_receber between 10051 and 10053";
    ASSERT_EQ(admin(kSituacoes), "10051G,10052G,10053G");
    QTemporaryDir pasta;
    const QString anterior = QDir::currentPath();
    QDir::setCurrent(pasta.path());
    bool noProcesso = false;
    std::vector<std::string> chamadas;
    auto exportacao = [&](const std::string& nome) -> void* {
        chamadas.push_back(nome);
        return noProcesso ? reinterpret_cast<void*>(&trumovelksNoProcesso) : dlsym(handle, nome.c_str());
    };
    struct Fila : textprint::Spooler {
        int envios = 0;
        std::vector<std::string> queues() override { return {"Matricial"}; }
        std::string defaultQueue() override { return "Matricial"; }
        textprint::SpoolOutcome run(const std::vector<std::string>&, std::string_view) override {
            ++envios;
            return {true, 0, ""};
        }
    };
    auto fila = std::make_shared<Fila>();
    textprint::setSpooler(fila);
    ui::FormRef<host::HostNotaFaturada> tela = ui::create<host::HostNotaFaturada>(nullptr, *banco, exportacao);
    for (int linha = 0; linha < tela->Q_Nota_Fiscal.RecordCount(); ++linha) {
        tela->Q_Nota_Fiscal.GotoBookmark(tela->Q_Nota_Fiscal.bookmarkAt(linha));
        const double nota = tela->Q_Nota_Fiscal.FieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat();
        if (nota == 10051 || nota == 10052) tela->grdNotas->selectRow(linha, true);
    }
    std::vector<double> notas = tela->NotasSelecionadas();
    std::sort(notas.begin(), notas.end());
    EXPECT_EQ(notas, (std::vector<double>{10051, 10052}));
    {
        ui::ScriptedDialogs dialogos;
        tela->Imprime("ex_impressao_duplicata_trumovelks");
        ASSERT_EQ(dialogos.texts().size(), 1);
        EXPECT_TRUE(dialogos.texts()[0].contains(QString::fromUtf8("mas não chegaram à impressora"))) << dialogos.texts()[0].toStdString();
        EXPECT_TRUE(QFile::exists(pasta.filePath("Dup.txt")));
        EXPECT_EQ(admin(kSituacoes), "10051G,10052G,10053G");
        EXPECT_EQ(fila->envios, 0);
    }
    {
        ui::ScriptedDialogs dialogos;
        noProcesso = true;
        tela->Imprime("ex_impressao_duplicata_trumovelks");
        EXPECT_TRUE(dialogos.texts().isEmpty()) << dialogos.texts().join("|").toStdString();
        EXPECT_EQ(fila->envios, 1);
        EXPECT_EQ(admin(kSituacoes), "10051I,10052I,10053I");
        QFile dup(pasta.filePath("Dup.txt"));
        ASSERT_TRUE(dup.open(QIODevice::ReadOnly));
        EXPECT_EQ(dup.readAll().count("\r\n"), 36 * 3 + 1);
    }
    // The pre-printed form through the library: offscreen the clause is cancelled (the default
    // rate) and every set-up cancelled: nothing marked, the jobs closed.
    admin("update orbek_fin.titulo_receber set situacao_duplicata = 'G' where sequencial_titulo_receber between 10051 and 10053");
    noProcesso = false;
    {
        ui::ScriptedDialogs dialogos;
        tela->Imprime("ex_impressao_duplicata_trovaldia");
        EXPECT_TRUE(dialogos.texts().isEmpty()) << dialogos.texts().join("|").toStdString();
        EXPECT_EQ(chamadas.back(), "ex_impressao_duplicata_trovaldia");
        EXPECT_EQ(tela->CondEspeciais, "APOS VCTO COBRAR COMIS.DE PERMANEN.DE 5,00% AO MES");
        EXPECT_FALSE(tela->RDPrintDup.isOpen());
        EXPECT_EQ(admin(kSituacoes), "10051G,10052G,10053G");
    }
    QDir::setCurrent(anterior);
    textprint::setSpooler(nullptr);
    tela->Free();
}

// Right after LibExit only the report lookup dialog lives on; the next hand-shake loads the
// library's objects again beside it.
TEST_F(BibliotecaBancoTest, LibExitLeavesOnlyTheReportLookupDialog) {
    const char* classes[] = {"orbek::TF_PesquisaGlobal", "orbek::TF_PesquisaGlobal2", "orbek::TF_PesquisaGlobal5",
                             "orbek::TF_Erro", "orbek::TF_PesquisaGlobal5Report"};
    for (const char* c : classes) EXPECT_EQ(vivos(c), 1) << c;
    rotina<void (*)()>("LibExit")();
    for (const char* c : classes) EXPECT_EQ(vivos(c), std::string(c) == "orbek::TF_PesquisaGlobal5Report" ? 1 : 0) << c;
    sincroniza(*sessao);
    for (const char* c : classes) EXPECT_EQ(vivos(c), 1) << c;
}

} // namespace orbek::test
