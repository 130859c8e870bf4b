// Stored report templates: the reader and writer over a table of templates, and the edit round
// trip through the private temporary folder and a scripted editor.
#include "frame/u_orbek_arquivos.h"
#include "frame/u_orbek_modelo_relatorio.h"
#include "platform/db/db.h"
#include "platform/files/desktop_open.h"
#include "platform/report/report_error.h"
#include "platform/report/template.h"
#include "platform/report/template_store.h"
#include "platform/ui/messages.h"
#include "tests/support/template_text.h"
#include "tests/support/test_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include <libpq-fe.h>

namespace orbek {
namespace {

// The order is table, column with the template's name, column with its content. Reader, writer and
// editor all receive this same description.
const report::TemplateColumns colunas{"public.teste_modelo_relatorio", "DESCRICAO", "LAYOUT"};

// Two templates made here differ only in the label text, so comparing their bytes tells which one
// is stored.
QByteArray modelo(const QString& titulo) {
    return test::TemplateText()
        .report({{"name", QStringLiteral("Nota balcão")}})
        .band("title", 10)
        .label(0, 0, 80, titulo)
        .bytes();
}

// The editor of the tests: records what it saw and writes what the test asks.
struct EditorRoteirizado {
    // The first three vectors grow together, one entry per run, so the same index describes the
    // same run in each of them.
    std::vector<QString> caminhos;
    std::vector<int> modos;          // permissions of each file it was given
    std::vector<QByteArray> textos;  // what each run found in the file
    std::vector<std::optional<QByteArray>> escritas;  // what each run writes (nothing: leaves it)
    bool inicia = true;
    // The installed function captures this object's address, so the object must stay in place
    // while it is installed and the destructor has to remove it.
    EditorRoteirizado() {
        files::setTextEditor([this](const QString& caminho) {
            // A refused start returns before anything is recorded, so caminhos counts only the
            // runs that really started.
            if (!inicia) return false;
            caminhos.push_back(caminho);
            struct stat info {};
            ::stat(caminho.toLocal8Bit().constData(), &info);
            // The mask drops the file-type bits and keeps the permission bits, so the result can
            // be compared with 0600.
            modos.push_back(static_cast<int>(info.st_mode & 0777));
            QFile f(caminho);
            f.open(QIODevice::ReadOnly);
            textos.push_back(f.readAll());
            f.close();
            // The path was already added, so the index of this run is the size minus one. With
            // escritas holding {alterado, nullopt}, run 0 overwrites the file and run 1 leaves it
            // alone and finds what run 0 wrote. Runs past the end of the list write nothing
            // either.
            const std::size_t vez = caminhos.size() - 1;
            if (vez < escritas.size() && escritas[vez]) {
                QFile w(caminho);
                w.open(QIODevice::WriteOnly | QIODevice::Truncate);
                w.write(*escritas[vez]);
            }
            return true;
        });
    }
    ~EditorRoteirizado() { files::setTextEditor({}); }
};

class ModeloRelatorio : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The suite has its own connection, named apart from the alias used by the application's
        // lookups. The table outlives the suite, so creating it must tolerate an existing one; the
        // rows are renewed in SetUp.
        banco = new db::Database("Banco_Modelos");
        banco->connect(test::connectionString());
        banco->execute("CREATE TABLE IF NOT EXISTS public.teste_modelo_relatorio ("
                       "id integer PRIMARY KEY, descricao varchar(40), layout bytea)");
    }
    static void TearDownTestSuite() {
        delete banco;
        banco = nullptr;
    }
    // The four rows cover the reader's cases: a stored template, an empty column, and one name
    // held by two rows. The content is bound as bytes, so accents and line breaks need no
    // escaping. EditRoundTripAnswers also calls this directly to reset the table between its
    // cases.
    void SetUp() override {
        banco->execute("DELETE FROM public.teste_modelo_relatorio");
        banco->execute("INSERT INTO public.teste_modelo_relatorio VALUES (1, 'Nota balcão', $1), (2, 'Vazio', NULL),"
                       " (3, 'Duplo', NULL), (4, 'Duplo', NULL)",
                       {db::Value(db::Bytes(original.begin(), original.end()))});
    }
    QByteArray guardado(const char* nome) {
        return report::readStoredTemplate(*banco, colunas, QString::fromUtf8(nome));
    }

    static db::Database* banco;
    const QByteArray original = modelo(QStringLiteral("Original"));
};

db::Database* ModeloRelatorio::banco = nullptr;

TEST_F(ModeloRelatorio, WriteThenReadGivesTheSameText) {
    const QByteArray texto = modelo(QStringLiteral("Acentos: ção, \"aspas\" e \\barra"));
    report::writeStoredTemplate(*banco, colunas, QStringLiteral("Nota balcão"), texto);
    EXPECT_EQ(guardado("Nota balcão"), texto);
    // The writer must end its own transaction, because the editing function refuses a session that
    // still has one open.
    EXPECT_FALSE(banco->InTransaction());
    // An empty column reads as the blank template named after the row.
    EXPECT_EQ(guardado("Vazio"), report::blankTemplate(QStringLiteral("Vazio")));
}

TEST_F(ModeloRelatorio, RefusedWritesLeaveTheRow) {
    // The message is a fragment to look for, not the full text. The refusals cover the row count
    // (none, or 2), the template text, which has to be readable before it is stored, and the
    // column name, which has to be a plain identifier.
    struct Caso {
        const char* rotulo;
        report::TemplateColumns colunas;
        const char* nome;
        QByteArray texto;
        const char* mensagem;
    } casos[] = {
        {"missing row", colunas, "Outro", modelo(QStringLiteral("x")), "Não há modelo"},
        {"two rows", colunas, "Duplo", modelo(QStringLiteral("x")), "Há 2 modelos"},
        {"unreadable template", colunas, "Nota balcão", QByteArray("ORBEK-TEMPLATE 1\nshell rm=-rf\n"),
         "elemento desconhecido"},
        {"column that is not a name", {"public.teste_modelo_relatorio", "DESCRICAO", "LAYOUT = NULL --"}, "Nota balcão",
         modelo(QStringLiteral("x")), "inválida"},
    };
    for (const Caso& c : casos) {
        try {
            report::writeStoredTemplate(*banco, c.colunas, QString::fromUtf8(c.nome), c.texto);
            ADD_FAILURE() << c.rotulo << ": accepted";
        } catch (const report::ReportError& e) {
            EXPECT_NE(e.message().toStdString().find(c.mensagem), std::string::npos) << c.rotulo << ": "
                                                                                      << e.message().toStdString();
        }
        // The stored template is checked after every case, including those aimed at other names,
        // so a write that hit the wrong row or was half done would show up.
        EXPECT_EQ(guardado("Nota balcão"), original) << c.rotulo;
        EXPECT_FALSE(banco->InTransaction()) << c.rotulo;
    }
    // Reading refuses an ambiguous name as well, rather than picking one of the two rows.
    EXPECT_THROW(guardado("Duplo"), report::ReportError);
}

TEST_F(ModeloRelatorio, EditRoundTripAnswers) {
    const QByteArray alterado = modelo(QStringLiteral("Alterado"));
    // In "Cancel reopens the editor", run 1 writes the change, Cancel starts run 2 on the same
    // text, run 2 leaves it, and Yes stores it: 2 boxes, 2 runs. In "unreadable text is not
    // stored", Yes leads to an error box closed with Ok, the editor opens again, and No then
    // discards the text: 3 boxes, 2 runs.
    struct Caso {
        const char* rotulo;
        std::vector<std::optional<QByteArray>> escritas;
        std::vector<int> respostas;
        ResultadoEdicaoModelo resultado;
        QByteArray guardado;
        // perguntas counts every message box, error boxes included, and edicoes counts the
        // editor's runs.
        int perguntas, edicoes;
    } casos[] = {
        {"changed and Yes", {alterado}, {ui::mrYes}, ResultadoEdicaoModelo::Gravado, alterado, 1, 1},
        {"changed and No", {alterado}, {ui::mrNo}, ResultadoEdicaoModelo::Descartado, original, 1, 1},
        {"unchanged file", {std::nullopt}, {}, ResultadoEdicaoModelo::NaoAlterado, original, 0, 1},
        {"Cancel reopens the editor", {alterado, std::nullopt}, {ui::mrCancel, ui::mrYes},
         ResultadoEdicaoModelo::Gravado, alterado, 2, 2},
        {"unreadable text is not stored", {QByteArray("ORBEK-TEMPLATE 9\n"), std::nullopt}, {ui::mrYes, ui::mrOk, ui::mrNo},
         ResultadoEdicaoModelo::Descartado, original, 3, 2},
    };
    for (const Caso& c : casos) {
        // GoogleTest calls SetUp once per test, not per case. Without this call, the case after a
        // stored change would start from the altered template.
        SetUp();
        EditorRoteirizado editor;
        editor.escritas = c.escritas;
        ui::ScriptedDialogs dialogos;
        for (int r : c.respostas) dialogos.answer(r);
        int abertas = 0;
        dialogos.onMessage = [&](const ui::Message&) {
            // The question comes with no transaction open on the session or in the server.
            if (banco->InTransaction()) ++abertas;
            // A second connection looks at the server from outside. Its own session is active
            // while it runs the query, so it isn't counted. The count covers the whole database,
            // so another client left idle in a transaction would also raise it.
            db::Database outro;
            outro.connect(test::connectionString());
            const auto r = outro.execute("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                                         "AND state LIKE 'idle in transaction%'");
            abertas += std::atoi(PQgetvalue(r.get(), 0, 0));
            return static_cast<int>(ui::mrNone);
        };
        EXPECT_EQ(EditaModeloRelatorio(*banco, colunas, QStringLiteral("Nota balcão")), c.resultado) << c.rotulo;
        EXPECT_EQ(guardado("Nota balcão"), c.guardado) << c.rotulo;
        EXPECT_EQ(static_cast<int>(dialogos.messages().size()), c.perguntas) << c.rotulo;
        if (c.perguntas > 0) {
            EXPECT_EQ(dialogos.messages()[0].text, QStringLiteral("Deseja salvar as alterações?"));
        }
        EXPECT_EQ(abertas, 0) << c.rotulo;
        // This is an ASSERT because textos[0] below needs at least one run.
        ASSERT_EQ(static_cast<int>(editor.caminhos.size()), c.edicoes) << c.rotulo;
        // Each run saw the stored text first, in an owner-only file of the private folder that is gone now.
        EXPECT_EQ(editor.textos[0], original) << c.rotulo;
        for (std::size_t i = 0; i < editor.caminhos.size(); ++i) {
            EXPECT_TRUE(editor.caminhos[i].startsWith(QString::fromStdString(PastaTemporariaPrivada()) + u'/'));
            EXPECT_EQ(QFileInfo(editor.caminhos[i]).fileName(), QStringLiteral("Nota balcão.txt"));
            EXPECT_EQ(editor.modos[i], 0600) << c.rotulo;
            // Both the copy and the folder that held it must be gone, whatever the answer was.
            EXPECT_FALSE(QFileInfo::exists(editor.caminhos[i])) << c.rotulo;
            EXPECT_FALSE(QFileInfo::exists(QFileInfo(editor.caminhos[i]).path())) << c.rotulo;
        }
    }
}

TEST_F(ModeloRelatorio, EditorThatDoesNotStartLeavesNoCopy) {
    EditorRoteirizado editor;
    editor.inicia = false;
    ui::ScriptedDialogs dialogos;
    const QString pasta = QString::fromStdString(PastaTemporariaPrivada());
    // Hidden entries are listed too, so a leftover file or folder of either kind would make the
    // later comparison differ.
    const auto antes = QDir(pasta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    try {
        EditaModeloRelatorio(*banco, colunas, QStringLiteral("Nota balcão"));
        ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("editor de textos"), std::string::npos) << e.what();
    }
    EXPECT_EQ(QDir(pasta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), antes);
    EXPECT_EQ(guardado("Nota balcão"), original);
    // A caller's open transaction is refused before anything is written.
    editor.inicia = true;
    banco->StartTransaction();
    EXPECT_THROW(EditaModeloRelatorio(*banco, colunas, QStringLiteral("Nota balcão")), std::runtime_error);
    banco->Rollback();
    // The editor would start by now and record its path, so an empty list shows that the refusal
    // came before it was called. The earlier failed start left no entry either.
    EXPECT_TRUE(editor.caminhos.empty());
}

// Characters such as slashes, colons and quotes become hyphens, and surrounding blanks and leading
// dots are dropped. So ../../etc/passwd turns into ..-..-etc-passwd and then -..-etc-passwd, which
// can't leave the folder. When nothing remains, as with two dots or an empty name, the file is
// called modelo.
TEST(NomeArquivoModelo, CleanedNames) {
    struct Caso {
        const char* nome;
        const char* arquivo;
    } casos[] = {
        {"Nota balcão", "Nota balcão.txt"},
        {"../../etc/passwd", "-..-etc-passwd.txt"},
        {"a/b\\c:d*e?f\"g<h>i|j", "a-b-c-d-e-f-g-h-i-j.txt"},
        {"..", "modelo.txt"},
        {"", "modelo.txt"},
        {" .oculto\t", "oculto.txt"},
    };
    for (const Caso& c : casos) EXPECT_EQ(NomeArquivoModelo(QString::fromUtf8(c.nome)), c.arquivo) << c.nome;
}

} // namespace
} // namespace orbek
