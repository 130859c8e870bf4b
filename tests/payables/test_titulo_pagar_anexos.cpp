// Attachments of a payable title: the tab's buttons, the dialog's checks and the stored bytes, the
// type and size limits, the private folder of opened copies and the incoming note's viewer.
#include "payables_fixture.h"

#include "frame/u_orbek_anexos.h"
#include "frame/u_orbek_arquivos.h"
#include "payables/u_titulo_pagar_detalhe_anexos.h"
#include "platform/db/errors.h"
#include "platform/files/desktop_open.h"
#include "platform/files/file_dialogs.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "tests/platform/ui/ui_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdlib>

namespace orbek::test {
namespace {

// Reads the stored bytes as text. The escape encoding leaves plain ASCII and line breaks
// unchanged, so the result can be compared with what was written; zero and high bytes would come
// back as octal escapes.
std::string conteudo(double id) {
    return texto("select encode(arquivo, 'escape') from orbek_fin.titulo_pagar_anexos where id_titulo_pagar_anexos = $1",
                 {db::Value(id)});
}

// Replaces the two desktop hooks: opening a file records its path in abertos, and the open dialog
// answers with escolhido. A test therefore sets escolhido before it clicks the attach button.
struct Anexos : PayablesTest {
    QTemporaryDir dir;
    std::vector<QString> abertos;
    QString escolhido;  // what the open dialog answers

    // Writes a file into the test's temporary folder and returns its full path. The file is
    // flushed and closed when f goes out of scope, so it can be read as soon as the call returns.
    QString arquivo(const QString& nome, const QByteArray& dados) {
        const QString p = dir.filePath(nome);
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write(dados);
        return p;
    }
    void SetUp() override {
        PayablesTest::SetUp();
        limpa();
        // Returning true reports the file as opened, so the screen carries on as if a desktop
        // program had started.
        files::setFileOpener([this](const QString& p) {
            abertos.push_back(p);
            return true;
        });
        files::setOpenFileChooser([this](const files::SaveFileRequest&) { return escolhido; });
    }
    void TearDown() override {
        // Both hooks hold a pointer to this test object, so they are cleared before it is
        // destroyed.
        files::setFileOpener({});
        files::setOpenFileChooser({});
        ::unsetenv("ORBEK_ANEXO_TAMANHO_MAXIMO_MB");
        limpa();
        PayablesTest::TearDown();
    }
    // Attachments saved through the dialog get generated keys, so those of title 101 are removed
    // by title. Rows the tests insert directly use keys from 760000 up and are removed by key.
    static void limpa() {
        dataBase().execute("delete from orbek_fin.titulo_pagar_anexos where sequencial_titulo_pagar = 101 "
                           "or id_titulo_pagar_anexos >= 760000");
        dataBase().execute("delete from orbek_mat.nota_entrada_anexos where id_nota_entrada_anexos >= 760000");
        // Removes the link that the viewer test adds between note 1 and title 102.
        dataBase().execute("delete from orbek_mat.vencimentos_nota where sequencial_nota_entrada = 1 and sequencial_titulo_pagar = 102");
    }
};

TEST_F(Anexos, TypeSizeAndNameRules) {
    // Name and content both count. An upper-case extension is accepted, "disfarce.pdf" is refused
    // for its program header despite the extension, and "pagina.txt" because it holds a page with
    // a script.
    const struct {
        const char* nome;
        QByteArray dados;
        bool aceito;
    } casos[] = {
        {"nota.pdf", "%PDF-1.4\n%%EOF\n", true},
        {"foto.PNG", "\x89PNG\r\n\x1a\n", true},
        {"programa.exe", "MZ\x90\x00", false},
        {"disfarce.pdf", "MZ\x90\x00\x03\x00\x00\x00\x04\x00\x00\x00\xff\xff", false},
        {"pagina.txt", "<html><script>alert(1)</script></html>", false},
    };
    for (const auto& c : casos) {
        const QString p = arquivo(QString::fromLatin1(c.nome), c.dados);
        if (c.aceito) EXPECT_NO_THROW(LeArquivoAnexo(p.toStdString())) << c.nome;
        else EXPECT_THROW(LeArquivoAnexo(p.toStdString()), Refusal) << c.nome;
    }
    // Above the limit (a setting, 20 MB by default): refused with the limit in the message.
    EXPECT_EQ(TamanhoMaximoAnexo(), 20LL * 1024 * 1024);
    ::setenv("ORBEK_ANEXO_TAMANHO_MAXIMO_MB", "1", 1);
    // One byte over the limit: 1 MB is 1048576 bytes and the file has 1048577. It is plain text,
    // so its size is the one reason to refuse it. The limit read 20 MB a moment ago, so the
    // setting is looked up again on use.
    const QString grande = arquivo("grande.txt", QByteArray(1024 * 1024 + 1, 'a'));
    try {
        LeArquivoAnexo(grande.toStdString());
        ADD_FAILURE() << "oversize file accepted";
    } catch (const Refusal& e) {
        // The message shows the bare file name, although the full path was passed in.
        EXPECT_EQ(std::string(e.what()), "O arquivo \"grande.txt\" tem mais de 1 MB e não pode ser anexado.");
    }
    // Everything up to the last slash or backslash is dropped, so Windows paths are cut too. A
    // name of just ".." becomes empty, and characters such as ":" and "?" turn into "-", so
    // "a:b?.pdf" gives "a-b-.pdf".
    const std::pair<const char*, const char*> nomes[] = {
        {"../x.pdf", "x.pdf"}, {"C:\\docs\\..\\nota.pdf", "nota.pdf"}, {"..", ""}, {"/etc/passwd", "passwd"}, {"a:b?.pdf", "a-b-.pdf"}};
    for (const auto& [nome, limpo] : nomes) EXPECT_EQ(NomeAnexoLimpo(nome), limpo) << nome;
}

TEST_F(Anexos, DialogChecksKeepsBytesOnDescriptionAndReplacesThemOnANewFile) {
    ui::ScriptedDialogs script;
    naoGravaTitulo(script);
    ListaDetalhe l;
    l.vaiPara(101);
    TF_Titulo_Pagar_Detalhe* d = l.d;
    const QString v1 = arquivo("primeiro.pdf", "%PDF-1.4\nprimeiro\n%%EOF\n");
    const QString v2 = arquivo("segundo.txt", "segundo conteudo");
    const QString exe = arquivo("virus.exe", "MZ\x90\x00");
    // Stays 0 until the new row has been saved, which ASSERT_GT relies on further down.
    double id = 0;
    l.altera([&] {
        // No attachments: modify and delete are off, add is on.
        d->PageControl1->setActivePage(d->TabSheet_Anexos);
        // The change handler is called directly, so the button states do not depend on
        // setActivePage raising the event.
        d->PageControl1Change(d->PageControl1);
        EXPECT_TRUE(d->B_AdicionaAnexos->isEnabled());
        EXPECT_FALSE(d->B_ModificaAnexos->isEnabled());
        EXPECT_FALSE(d->B_ExcluiAnexos->isEnabled());
        // Registered before the click on B_AdicionaAnexos, because that click returns after the
        // dialog has closed.
        whenShown(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos"), [&](QWidget* w) {
            auto* dlg = static_cast<TF_Titulo_Pagar_Detalhe_Anexos*>(w);
            db::Query& a = d->Q_TituloPagarAnexos;
            // A description without a file, then a file without a description: the two refusals.
            a["DESCRICAO"].setAsString("Nota do frete");
            clica(dlg->B_Grava);
            escolhido = exe;
            clica(dlg->B_Anexo);  // refused: not a document
            // A refused file must leave the row untouched, otherwise its name could be saved
            // without accepted bytes.
            EXPECT_TRUE(a["NOME_ARQUIVO"].asString().empty());
            escolhido = v1;
            clica(dlg->B_Anexo);
            // Three spaces count as no description, so this save is refused as well.
            a["DESCRICAO"].setAsString("   ");
            clica(dlg->B_Grava);
            // A refusal keeps the dialog open with the row still in edit, so the user can correct
            // it and save again.
            EXPECT_TRUE(dlg->isVisible());
            a["DESCRICAO"].setAsString("Nota do frete");
            clica(dlg->B_Grava);
        });
        clica(d->B_AdicionaAnexos);
        ASSERT_FALSE(d->Q_TituloPagarAnexos.IsEmpty());
        id = d->Q_TituloPagarAnexos["ID_TITULO_PAGAR_ANEXOS"].asFloat();
        EXPECT_TRUE(d->B_ModificaAnexos->isEnabled());
    });
    // The messages come in the order of the steps above: no file, the refused program, no
    // description. The final save adds none.
    const QStringList ditas = mensagens(script);
    ASSERT_EQ(ditas.size(), 3) << ditas.join(" | ").toStdString();
    EXPECT_EQ(ditas[0].toStdString(), kAnexoSemArquivo);
    EXPECT_NE(ditas[1].toStdString().find("virus.exe"), std::string::npos);
    EXPECT_EQ(ditas[2].toStdString(), kAnexoSemDescricao);
    ASSERT_GT(id, 0);
    // The stored name is the bare file name, without the folder it was chosen from.
    EXPECT_EQ(texto("select nome_arquivo || '|' || descricao from orbek_fin.titulo_pagar_anexos where id_titulo_pagar_anexos = $1",
                    {db::Value(id)}),
              "primeiro.pdf|Nota do frete");
    EXPECT_EQ(conteudo(id), "%PDF-1.4\nprimeiro\n%%EOF\n");

    // A new description keeps the bytes; a new file replaces name and bytes.
    const auto modifica = [&](const QString& novo, const char* descricao) {
        l.altera([&] {
            d->AbreAnexos();
            whenShown(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos"), [&](QWidget* w) {
                auto* dlg = static_cast<TF_Titulo_Pagar_Detalhe_Anexos*>(w);
                // The dialog starts with no newly chosen file. With this still empty at saving,
                // the stored name and bytes must stay as they are.
                EXPECT_TRUE(dlg->arquivoAnexado.empty());
                if (!novo.isEmpty()) {
                    escolhido = novo;
                    clica(dlg->B_Anexo);
                }
                d->Q_TituloPagarAnexos["DESCRICAO"].setAsString(descricao);
                clica(dlg->B_Grava);
            });
            clica(d->B_ModificaAnexos);
        });
    };
    // Clears the three refusals, so the check after both edits sees new messages alone.
    script.clear();
    modifica({}, "Frete corrigido");
    EXPECT_EQ(texto("select nome_arquivo || '|' || descricao from orbek_fin.titulo_pagar_anexos where id_titulo_pagar_anexos = $1",
                    {db::Value(id)}),
              "primeiro.pdf|Frete corrigido");
    EXPECT_EQ(conteudo(id), "%PDF-1.4\nprimeiro\n%%EOF\n");
    modifica(v2, "Recibo");
    EXPECT_EQ(texto("select nome_arquivo || '|' || descricao from orbek_fin.titulo_pagar_anexos where id_titulo_pagar_anexos = $1",
                    {db::Value(id)}),
              "segundo.txt|Recibo");
    EXPECT_EQ(conteudo(id), "segundo conteudo");
    EXPECT_TRUE(mensagens(script).empty()) << script.texts().join(" | ").toStdString();

    // Delete: asked, then gone.
    l.altera([&] {
        d->AbreAnexos();
        clica(d->B_ExcluiAnexos);
        // The deleted attachment was the last one of the title, so there is nothing left to
        // modify.
        EXPECT_FALSE(d->B_ModificaAnexos->isEnabled());
    });
    EXPECT_EQ(texto("select count(*) from orbek_fin.titulo_pagar_anexos where sequencial_titulo_pagar = 101"), "0");
    // Saving and deleting attachments must not leave a transaction open on the shared connection.
    EXPECT_FALSE(dataBase().InTransaction());
}

TEST_F(Anexos, OpensAPlainNameInThePrivateFolderRemovedWhenTheScreenCloses) {
    // Inserted directly, so neither row passes the dialog's checks. One name climbs out of its
    // folder, and the other row holds a shell script under a pdf name; both have to be handled
    // when the file is opened.
    dataBase().execute("insert into orbek_fin.titulo_pagar_anexos values (760001, 101, 'Nota', '../x.pdf', "
                       "convert_to('%PDF-1.4\n%%EOF\n', 'UTF8')), (760002, 101, 'Script', 'y.pdf', "
                       "convert_to('#!/bin/sh\nrm -rf ~\n', 'UTF8'))");
    ui::ScriptedDialogs script;
    naoGravaTitulo(script);
    ListaDetalhe l;
    l.vaiPara(101);
    TF_Titulo_Pagar_Detalhe* d = l.d;
    QString pasta;
    l.altera([&] {
        d->AbreAnexos();
        ASSERT_TRUE(d->Q_TituloPagarAnexos.Locate("ID_TITULO_PAGAR_ANEXOS", db::Value(760001.0)));
        // The handler works on the current row of the query, which is why each row is located
        // first.
        d->cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(nullptr);
        ASSERT_EQ(abertos.size(), 1u);
        const QFileInfo aberto(abertos[0]);
        // The stored "../x.pdf" is reduced to "x.pdf" before the copy is written, so it lands
        // inside the private folder and not above it.
        EXPECT_EQ(aberto.fileName(), "x.pdf");
        // Remembered because the folder is checked again after the screen has closed.
        pasta = aberto.absolutePath();
        EXPECT_TRUE(pasta.startsWith(QString::fromStdString(PastaTemporariaPrivada())));
        EXPECT_TRUE(aberto.exists());
        // A stored file that is not a document is never written or opened.
        ASSERT_TRUE(d->Q_TituloPagarAnexos.Locate("ID_TITULO_PAGAR_ANEXOS", db::Value(760002.0)));
        // The content is checked before the copy is written, so the refusal leaves no y.pdf
        // behind.
        EXPECT_THROW(d->cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(nullptr), Refusal);
        EXPECT_FALSE(QFileInfo::exists(pasta + "/y.pdf"));
    });
    EXPECT_EQ(abertos.size(), 1u);
    // The list object l still exists at this point, so it is the closing of the title screen that
    // removes the folder with the opened copy.
    EXPECT_FALSE(QDir(pasta).exists());
}

TEST_F(Anexos, IncomingNoteViewer) {
    ui::ScriptedDialogs script;
    // Title 102 pays note 1 through a due date of its own.
    dataBase().execute("insert into orbek_mat.vencimentos_nota (sequencial_nota_entrada, sequencial_titulo_pagar, valor, valor_pago)"
                       " values (1, 102, 1000, 0) on conflict do nothing");
    ListaDetalhe l;
    l.vaiPara(102);
    TF_Titulo_Pagar_Detalhe* d = l.d;
    // A flag rather than the note's key: 0 when title 102 has no note and 1 when it has any. The
    // key itself is read into n further down.
    const double nota = texto("select coalesce(sequencial_nota_entrada, 0) from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 102")
                            == "0" ? 0 : 1;
    ASSERT_EQ(nota, 1) << "title 102 pays note 1 in the demo";
    // Neither the note nor its titles have attachments: the warning and no viewer.
    d->AbreAnexos();
    // The query is closed before its parameter changes and opened again, so that it runs for title
    // 102.
    d->Q_NotaEntrada.Close();
    d->Q_NotaEntrada.ParamByName("SEQUENCIAL_TITULO_PAGAR").setAsFloat(102);
    d->Q_NotaEntrada.Open();
    ASSERT_FALSE(d->Q_NotaEntrada.IsEmpty());
    EXPECT_TRUE(d->B_AnexosNotaEntrada->isEnabled());
    clica(d->B_AnexosNotaEntrada);
    ASSERT_EQ(mensagens(script).size(), 1);
    EXPECT_EQ(mensagens(script)[0].toStdString(), kNotaSemAnexos);
    // The user is told with a warning; this is not treated as an error.
    EXPECT_EQ(script.messages().back().type, ui::MsgType::Warning);
    // With one of the note's own and one of its title's: both listed, each opened from its table.
    const std::string n = texto("select sequencial_nota_entrada from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 102");
    // Added after the first click, so the second click must query again to find them. Both keys
    // are above 760000, so limpa removes the rows.
    dataBase().execute("insert into orbek_mat.nota_entrada_anexos values (760010, " + n +
                       ", 'DANFE', 'danfe.pdf', convert_to('%PDF-1.4\n', 'UTF8'))");
    dataBase().execute("insert into orbek_fin.titulo_pagar_anexos values (760011, 102, 'Boleto', 'boleto.txt', "
                       "convert_to('linha digitavel', 'UTF8'))");
    script.clear();
    std::vector<std::string> origens;
    // Without a viewer origens stays empty, and the comparison below fails.
    whenShown(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada"), [&](QWidget* w) {
        auto* v = static_cast<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada*>(w);
        db::Query& q = v->Q_NotaEntradaAnexos;
        for (q.First(); !q.Eof(); q.Next()) {
            origens.push_back(q["ORIGEM"].asString());
            // Opens the row under the cursor. ORIGEM differs between the two rows, and the bytes
            // have to come from the matching table.
            v->cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(nullptr);
        }
        v->Close();
    });
    clica(d->B_AnexosNotaEntrada);
    EXPECT_TRUE(mensagens(script).empty()) << script.texts().join(" | ").toStdString();
    const std::string numero = texto("select numero_titulo from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 102");
    // The note's own attachment comes first, followed by that of its title, labelled with the
    // title's number. That number is read from the table so the test does not depend on the demo
    // value.
    EXPECT_EQ(origens, (std::vector<std::string>{"Nota Entrada", "Título - " + numero}));
    ASSERT_EQ(abertos.size(), 2u);
    // The files were opened in list order, so the first path belongs to the note and the second to
    // the title.
    EXPECT_EQ(QFileInfo(abertos[0]).fileName(), "danfe.pdf");
    EXPECT_EQ(QFileInfo(abertos[1]).fileName(), "boleto.txt");
}

} // namespace
} // namespace orbek::test
