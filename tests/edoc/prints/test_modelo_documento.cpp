// Document models: the DOCX and ODT merge (placeholders split over runs, any letter case, unknown
// ones kept, one pass), who may use a model, the statements run read-only, the lookup with the
// typed text bound, the generic printing dialog's parameters and its headless print, and the
// transport documents dialog with the incoming notes of its freight letters.
#include "edoc/prints/mescla_documento.h"
#include "edoc/prints/modelo_documento.h"
#include "edoc/prints/modelo_documento_execucao.h"
#include "edoc/screens/u_edoc_impressao_documentos.h"
#include "edoc/prints/u_imprime_documento.h"
#include "edoc/screens/u_edoc.h"

#include "frame/u_orbek_arquivos.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/db/db.h"
#include "platform/report/fila_impressora.h"
#include "platform/report/print_dialog.h"
#include "platform/report/report_error.h"
#include "platform/report/template.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "platform/ui/print_dialog.h"
#include "tests/platform/logins_demo.h"
#include "tests/support/banco_compartilhado.h"
#include "tests/support/fake_manager.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QPrinter>

#include <zip.h>

#include <cstdlib>
#include <cstring>

using namespace orbek;
using namespace orbek::test;

namespace {

// A zip written from its entries in order (the first stored, as an OpenDocument's mimetype).
QByteArray zipTeste(const std::vector<std::pair<std::string, QByteArray>>& entradas) {
    // The archive is built in memory: an empty growable buffer source receives what zip_close
    // writes and is then read back in blocks. No file on disk is involved.
    zip_error_t erro;
    zip_error_init(&erro);
    zip_source_t* fonte = zip_source_buffer_create(nullptr, 0, 0, &erro);
    // zip_close drops the archive's own reference to the source. This extra reference keeps the
    // buffer alive for the reading below, and zip_source_free gives it up at the end.
    zip_source_keep(fonte);
    zip_t* z = zip_open_from_source(fonte, ZIP_TRUNCATE, &erro);
    bool primeira = true;
    for (const auto& [nome, dados] : entradas) {
        // libzip reads an entry's data only at zip_close, after this loop has ended, so it gets a
        // copy of its own. The last argument 1 of zip_source_buffer hands the copy over to be
        // released with free(), hence malloc and not new. The extra byte keeps malloc from being
        // asked for zero bytes when an entry is empty.
        void* copia = std::malloc(static_cast<size_t>(dados.size()) + 1);
        std::memcpy(copia, dados.constData(), static_cast<size_t>(dados.size()));
        zip_source_t* s = zip_source_buffer(z, copia, static_cast<zip_uint64_t>(dados.size()), 1);
        const zip_int64_t i = zip_file_add(z, nome.c_str(), s, ZIP_FL_ENC_UTF_8);
        if (primeira) zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0);
        primeira = false;
    }
    // Entries are compressed and written only here, so the source holds no finished archive before
    // this call.
    zip_close(z);
    zip_source_open(fonte);
    QByteArray r;
    char bloco[4096];
    // zip_source_read gives 0 at the end and a negative number on failure; the loop stops on both.
    zip_int64_t n;
    while ((n = zip_source_read(fonte, bloco, sizeof bloco)) > 0) r.append(bloco, static_cast<qsizetype>(n));
    zip_source_close(fonte);
    zip_source_free(fonte);
    zip_error_fini(&erro);
    return r;
}

// corpo goes in as raw XML, so callers write a placeholder's angle brackets as entities. Left
// unescaped they would make the part malformed.
QByteArray docxTeste(const QByteArray& corpo) {
    return zipTeste({{"[Content_Types].xml", "<?xml version=\"1.0\"?><Types/>"},
                  {"word/document.xml",
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document xmlns:w=\"w\"><w:body>" + corpo +
                       "</w:body></w:document>"}});
}

// The mimetype entry must stay first in the list, because zipTeste stores only its first entry
// uncompressed.
QByteArray odtTeste(const QByteArray& corpo) {
    return zipTeste({{"mimetype", "application/vnd.oasis.opendocument.text"},
                  {"content.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content xmlns:office=\"o\""
                                  " xmlns:text=\"t\"><office:body><office:text>" +
                                      corpo + "</office:text></office:body></office:document-content>"},
                  {"styles.xml", "<?xml version=\"1.0\"?><office:document-styles xmlns:office=\"o\"/>"}});
}

// Joins the decoded text of the parts, so a placeholder or value split over runs reads as one
// string and tests can compare plain text instead of markup.
QString textoDocumentoTeste(const QByteArray& documento) {
    QString t;
    for (const auto& [nome, xml] : PartesTextoDocumento(documento)) t += TextoXml(xml);
    return t;
}

QString textoArquivoTeste(const std::string& caminho) {
    QFile f(QString::fromStdString(caminho));
    // A helper that returns a value cannot use ASSERT_TRUE, which needs a void function, so a
    // failed open is recorded and the reading goes on.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return textoDocumentoTeste(f.readAll());
}

// Copies by iterators and not through a C string, since a zip holds NUL bytes.
db::Bytes bytesModelo(const QByteArray& a) { return db::Bytes(a.begin(), a.end()); }

} // namespace

// ---- the merge ----

TEST(MesclaDocumento, PlaceholdersOfOnePartReplacedOnceEach) {
    // The values are picked to provoke trouble: markup characters that need escaping, an empty
    // value, a value equal to its own placeholder, and one that names another field. The last two
    // would loop or be replaced again if the output were searched a second time.
    const CamposDocumento campos{{"NOME", "Conceição & Filhos <Ltda>"}, {"CPF", ""}, {"LOOP", "<<LOOP>>"},
                                 {"OUTRO", "<<NOME>>"}};
    // xml is the raw input with its entities; texto is what a reader sees once tags are dropped
    // and entities decoded.
    struct Caso {
        const char* xml;
        const char* texto;
    } casos[] = {
        // split over runs of formatting, as word processors write it
        {"<w:r><w:t>A: &lt;&lt;NO</w:t></w:r><w:r><w:b/><w:t>ME&gt;&gt;.</w:t></w:r>", "A: Conceição & Filhos <Ltda>."},
        {"<p>&lt;&lt;nome&gt;&gt;|&lt;&lt;Cpf&gt;&gt;|</p>", "Conceição & Filhos <Ltda>||"},  // any case; empty field
        {"<p>&lt;&lt;DESCONHECIDO&gt;&gt; fica</p>", "<<DESCONHECIDO>> fica"},
        {"<p>&lt;&lt;LOOP&gt;&gt;</p>", "<<LOOP>>"},            // a value holding its own placeholder ends
        {"<p>&lt;&lt;OUTRO&gt;&gt;</p>", "<<NOME>>"},           // nor is another's searched again
        {"<p>&lt;&lt;NOME&gt; &lt;&lt; &gt;&gt;</p>", "<<NOME> << >>"},  // not placeholders
    };
    for (const Caso& c : casos) {
        const QByteArray saida = SubstituiMarcadoresXml(c.xml, campos);
        EXPECT_EQ(TextoXml(saida), QString::fromUtf8(c.texto)) << c.xml;
        // This looks at the raw output, where a properly escaped value has entities in place of
        // the angle brackets.
        EXPECT_FALSE(saida.contains("<Ltda>")) << "the value is escaped: " << c.xml;
    }
    // A byte that begins no UTF-8 character (cut, stray, overlong, a surrogate) is one character of
    // its own: the placeholder right after it is still found, the byte kept as it was.
    for (const char* ruim : {"\xC3", "\xE2\x82", "\xF0\x9F\x98", "\x80", "\xC0\xAF", "\xED\xA0\x80", "\xFF"}) {
        // The cut sequences are the hard ones. E2 82 announces a character of three bytes, so a
        // reader trusting that length would take the ampersand opening the placeholder as the
        // third byte and miss the placeholder.
        const QByteArray xml = QByteArray("<p>") + ruim + "&lt;&lt;NOME&gt;&gt;</p>";
        const QByteArray saida = SubstituiMarcadoresXml(xml, campos);
        // The whole byte string is compared, not its decoded text, because decoding could hide a
        // change to the invalid byte.
        EXPECT_EQ(saida, QByteArray("<p>") + ruim + "Conceição &amp; Filhos &lt;Ltda&gt;</p>") << xml.toHex().toStdString();
    }
    // A reference to no character stays as written.
    EXPECT_EQ(TextoXml("<p>&#xD800;&#55296;&#x110000;&#x41;&#65;</p>"), QStringLiteral("&#xD800;&#55296;&#x110000;AA"));
    // A field whose value is its own placeholder, twice in the text: each replaced once.
    const QByteArray saida =
        SubstituiMarcadoresXml("<p>&lt;&lt;NOME&gt;&gt; e &lt;&lt;nome&gt;&gt;</p>", {{"NOME", "<<NOME>>"}});
    // Both placeholders were replaced, although the result looks like the input: the second was
    // written in lower case and now reads NOME in capitals.
    EXPECT_EQ(TextoXml(saida), QStringLiteral("<<NOME>> e <<NOME>>"));
}

TEST(MesclaDocumento, DocxAndOdtFilesMerged) {
    const CamposDocumento campos{{"NOME", "José"}, {"VALOR", "1.234,50"}};
    // NOME is cut between two runs and written in mixed case, VALOR sits whole in one run, and
    // FALTA has no field, so one body covers the split, the plain and the unknown placeholder.
    const QByteArray corpoDocx = "<w:p><w:r><w:t>Sr. &lt;&lt;No</w:t></w:r><w:r><w:t>me&gt;&gt; R$ &lt;&lt;VALOR&gt;&gt;"
                                 " &lt;&lt;FALTA&gt;&gt;</w:t></w:r></w:p>";
    // The same sentence in OpenDocument markup, with the cut placed between the name and its
    // closing brackets, so that both formats can share one expected text.
    const QByteArray corpoOdt = "<text:p>Sr. <text:span>&lt;&lt;nome</text:span>&gt;&gt; R$ &lt;&lt;valor&gt;&gt;"
                                " &lt;&lt;FALTA&gt;&gt;</text:p>";
    for (const QByteArray& modelo : {docxTeste(corpoDocx), odtTeste(corpoOdt)}) {
        const QByteArray saida = MesclaDocumento(modelo, campos);
        // The merge must give back the format it was given: a DOCX stays a DOCX and an ODT an ODT.
        EXPECT_EQ(FormatoDoModelo(saida), FormatoDoModelo(modelo));
        EXPECT_EQ(textoDocumentoTeste(saida), QString::fromUtf8("Sr. José R$ 1.234,50 <<FALTA>>"));
    }
    // Blanks a value brings are kept by Word's text runs.
    const auto partes = PartesTextoDocumento(MesclaDocumento(docxTeste(corpoDocx), campos));
    // No text element may be left without an attribute. Word trims the blanks at the ends of a
    // run's text unless the element carries xml:space set to preserve.
    EXPECT_FALSE(partes.at("word/document.xml").contains("<w:t>"));
    // The OpenDocument keeps its mimetype first and stored, as readers require.
    const QByteArray saida = MesclaDocumento(odtTeste(corpoOdt), campos);
    // A zip's local header takes 30 bytes and the entry name follows it. The 8 letters of mimetype
    // therefore fill bytes 30 to 37, and the content starts at 38 when the header has no extra
    // field.
    EXPECT_EQ(saida.mid(30, 8), QByteArray("mimetype"));
    // The 39 characters are readable in place only because the entry is stored; a compressed one
    // would not show them here.
    EXPECT_EQ(saida.mid(38, 39), QByteArray("application/vnd.oasis.opendocument.text"));
}

TEST(MesclaDocumento, WhatIsNotADocumentIsRefused) {
    // Three ways of being no document: bytes that are no zip, no bytes at all, and a valid zip
    // that lacks the parts of either format.
    for (const QByteArray& b : {QByteArray("texto simples"), QByteArray(), zipTeste({{"outro.xml", "<a/>"}})})
        EXPECT_THROW(MesclaDocumento(b, {}), ErroMesclaDocumento);
}

TEST(MesclaDocumento, CopyNamesStayInTheirFolder) {
    // The suffix goes before the extension, so the copy still opens with the same program.
    EXPECT_EQ(NomeCopiaDocumento("contrato.docx", "-77"), "contrato-77.docx");
    // Both kinds of slash count as separators, and only what follows the last one is kept. With no
    // extension in passwd, the suffix goes at the end.
    EXPECT_EQ(NomeCopiaDocumento("..\\..\\etc/passwd", "-1"), "passwd-1");
    // The leading dot of the name is dropped as well, so the copy is not a hidden file.
    EXPECT_EQ(NomeCopiaDocumento("../.oculto.odt", "-2"), "oculto-2.odt");
    // An empty name falls back to a fixed word, so that the copy never consists of the suffix
    // alone.
    EXPECT_EQ(NomeCopiaDocumento("", "-3"), "documento-3");
}

// ---- models in the database ----

struct ModeloFixture : ::testing::Test {
    // The connection is shared between tests. Each test works inside one transaction that TearDown
    // rolls back, which is why the fixed ids from 13801 on can be used again by the next test.
    db::Database& banco = bancoCompartilhado();
    // Takes the place of the message boxes; last() gives the text and type of the latest message,
    // which the tests compare.
    ui::ScriptedDialogs dialogos;
    // Counts the calls to the conversion hook set in SetUp. Zero means that no office suite would
    // have been started.
    int conversoes = 0;
    std::vector<std::pair<std::string, int>> impressos;  // printed PDF and copies
    // Number of jobs the printer's queue reports. The reader set in SetUp looks this member up at
    // each call, so a test may replace it at any point, even between two dialogs.
    std::function<int(const QString&)> fila = [](const QString&) { return 0; };
    // Waits for the queue that the dialogs asked for, counted in place of sleeping.
    int pausas = 0;

    void SetUp() override {
        // A transaction left open by earlier work on the shared connection is dropped first, so
        // this test starts from its own.
        if (banco.InTransaction()) banco.Rollback();
        banco.StartTransaction();
        banco.execute("insert into orbek.grupo_documento (id_grupo_documento, descricao) values (13801, 'Contratos'), (13802, 'Curinga')");
        // Folder 13811 leads to group 13801 and folder 13812 to group 13802. A model's folder thus
        // decides which group may use it.
        banco.execute("insert into orbek.grupo_documento_pasta values (13811, 13801), (13812, 13802)");
        // The login (padded, in lower case) in the first group; a LIKE wildcard in the second.
        banco.execute("insert into orbek.grupo_documento_usuario values (13801, '  ' || lower(session_user) || ' '), (13802, '%')");
        // The first function names the editor in use, the second converts a document to PDF. Here
        // it writes a token PDF beside the document and returns its path, which is what the
        // printing hook then receives.
        DefineEditorTexto([] { return std::string(kEditorOpenOffice); }, [this](const std::string& a) {
            ++conversoes;
            const std::string pdf = a + ".pdf";
            GravaArquivoPrivado(pdf, "%PDF-1.4");
            return pdf;
        });
        // Records the path and the copies and reports success, so nothing reaches a printer.
        DefineImpressaoArquivo([this](const std::string& a, const std::string&, int c) {
            impressos.emplace_back(a, c);
            return true;
        });
        report::setPrinterQueueReader([this](const QString& p) { return fila(p); });
        // Answers the print dialog without showing it. The two copies differ from the default of
        // one, so a test can see whether the chosen number is carried through to printing.
        ui::PrintDialog::setChooser([](QPrinter& p) {
            p.setCopyCount(2);
            return true;
        });
    }
    // The hooks are global, and their functions hold a pointer to this fixture. They must be
    // cleared before it is destroyed, or a later call would reach a dead object.
    void TearDown() override {
        DefineEditorTexto({}, {});
        DefineImpressaoArquivo({});
        report::setPrinterQueueReader({});
        ui::PrintDialog::setChooser({});
        if (banco.InTransaction()) banco.Rollback();
    }
    // By default this gives a document model in the login's own folder. tipo D stands for a
    // document to merge and R for a report template; without a descricao the text is made from the
    // id, as in Modelo 13821.
    void modelo(double id, const QByteArray& arquivo, double pasta = 13811, const char* nome = "contrato.docx",
                const char* tipo = "D", const char* descricao = nullptr) {
        banco.execute("insert into orbek.modelo_documento (id_modelo_documento, descricao, nome_arquivo, modelo, tipo,"
                      " id_grupo_documento_pasta) values ($1, $2, $3, $4, $5, $6)",
                      {db::Value(id), db::Value(std::string(descricao ? descricao : ("Modelo " + std::to_string(int(id))).c_str())),
                       db::Value(std::string(nome)), db::Value(bytesModelo(arquivo)), db::Value(std::string(tipo)), db::Value(pasta)});
    }
    // A master of 0 is stored as null, which makes the statement a top-level one. A pesquisa of 1
    // marks a lookup for the panel, which is not run for data. The insert names no columns, so the
    // values must follow the table's column order.
    void comando(double id, double modeloId, const char* nome, const std::string& sql, double master = 0, double pesquisa = 0) {
        banco.execute("insert into orbek.modelo_documento_query values ($1, $2, $3, $4, nullif($5, 0), $6)",
                      {db::Value(id), db::Value(modeloId), db::Value(std::string(nome)), db::Value(sql), db::Value(master),
                       db::Value(pesquisa)});
    }
    // nome serves as both name and label, which is why $2 appears twice and the numbering runs one
    // behind the columns. For a list parameter, ordem is also the key under which its lines are
    // put in the IN-list table. A comandoPesquisa of 0 is stored as null.
    void parametro(double modeloId, const char* nome, const char* tipo, const char* padrao, int ordem, int interno = 0,
                   int pesquisa = 0, double comandoPesquisa = 0) {
        banco.execute("insert into orbek.modelo_documento_parametro (id_modelo_documento, nome, label, tipo, valor_default,"
                      " tamanho, ordem, pesquisa_descricao, parametro_interno, id_modelo_documento_query)"
                      " values ($1, $2, $2, $3, $4, 120, $5, $6, $7, nullif($8, 0))",
                      {db::Value(modeloId), db::Value(std::string(nome)), db::Value(std::string(tipo)),
                       db::Value(std::string(padrao)), db::Value(ordem), db::Value(pesquisa), db::Value(interno),
                       db::Value(comandoPesquisa)});
    }
    // The generic dialog, its waits for the printer's queue counted instead of waited.
    TF_ImprimeDocumento* novoDialogo() {
        // The dialog has no parent, so the test that asks for it must call Free itself.
        auto* d = ui::create<TF_ImprimeDocumento>(nullptr);
        d->PausaFila = [this] { ++pausas; };
        return d;
    }
    long long conta(const std::string& sql) {
        // Runs on the shared connection, inside the test's open transaction, and so sees rows that
        // are not committed.
        db::Query q(banco);
        q.SQL().setText(sql);
        q.Open();
        return q.Fields(0).asLargeInt();
    }
};

static const QByteArray kCorpoContrato = "<w:p><w:r><w:t>Item &lt;&lt;ITEM&gt;&gt; de &lt;&lt;TITULAR&gt;&gt;</w:t></w:r></w:p>";

TEST_F(ModeloFixture, AccessByMembershipComparedByEquality) {
    modelo(13821, docxTeste(kCorpoContrato));             // the login's group
    // Compared with LIKE, the stored percent sign would match the name of any login; compared by
    // equality it matches none here.
    modelo(13822, docxTeste(kCorpoContrato), 13812);      // only the '%' group
    modelo(13823, docxTeste(kCorpoContrato), 0);          // no folder
    struct Caso {
        double id;
        bool permitido;
    } casos[] = {{13821, true}, {13822, false}, {13823, false}, {13829, false}};
    // The quick check and the reading of the model must agree on each case. The last id, 13829,
    // was never inserted, so a model that does not exist is treated like one that is denied.
    for (const Caso& c : casos) {
        EXPECT_EQ(ModeloPermitido(banco, c.id), c.permitido) << c.id;
        EXPECT_EQ(LeModeloPermitido(banco, c.id).has_value(), c.permitido) << c.id;
    }
    // The shared database may hold other models this login can use, so only the ids of this test
    // are compared.
    std::vector<double> ids;
    for (const auto& [id, descricao] : ModelosPermitidos(banco))
        if (id >= 13821 && id <= 13829) ids.push_back(id);
    EXPECT_EQ(ids, std::vector<double>{13821});
}

TEST_F(ModeloFixture, StatementsRunReadOnly) {
    modelo(13831, docxTeste(kCorpoContrato));
    // Each statement returns rows, so it could pass for a query. The third even begins as a
    // select, with the delete inside its WITH clause, so judging by the leading word would not be
    // enough.
    const std::vector<std::string> escritas = {
        "insert into orbek.grupo_documento (id_grupo_documento, descricao) values (13839, 'x') returning id_grupo_documento",
        "update orbek.grupo_documento set descricao = 'mudou' where id_grupo_documento = 13801 returning descricao",
        "with d as (delete from orbek.grupo_documento_usuario returning 1) select count(*) from d",
    };
    for (const std::string& sql : escritas) {
        ComandoModelo c;
        c.nome = "ESCRITA";
        c.comandoSql = sql;
        EXPECT_THROW(ExecutaComandosModelo(banco, {c}, {}, false), db::DatabaseError) << sql;
    }
    // After an error PostgreSQL refuses further statements until a rollback, to a savepoint or of
    // the whole transaction. That these counts run at all shows the failed statement was undone
    // without losing the caller's transaction.
    EXPECT_EQ(conta("select count(*) from orbek.grupo_documento where id_grupo_documento = 13839"), 0);
    EXPECT_EQ(conta("select count(*) from orbek.grupo_documento where descricao = 'mudou'"), 0);
    // The two membership rows of SetUp are still there, so neither the delete nor a full rollback
    // took place.
    EXPECT_EQ(conta("select count(*) from orbek.grupo_documento_usuario where id_grupo_documento in (13801, 13802)"), 2);
    // The caller's transaction can still write afterwards.
    banco.execute("insert into orbek.grupo_documento (id_grupo_documento) values (13838)");
    EXPECT_EQ(conta("select count(*) from orbek.grupo_documento where id_grupo_documento = 13838"), 1);
}

TEST_F(ModeloFixture, LookupBindsTheTypedText) {
    // The first column is what the typed text is compared with, the second is the description. The
    // closing semicolon and the accented, quoted column name are there because the lookup must
    // cope with both.
    const std::string pesquisa =
        "select id_grupo_documento as \"Código\", descricao from orbek.grupo_documento where id_grupo_documento > 13800;";
    // Put into the SQL as text, the third case would match every row and the fourth would comment
    // out the rest. Bound as a value, each is compared whole with the code and finds nothing.
    struct Caso {
        const char* digitado;
        const char* descricao;
    } casos[] = {{"13801", "Contratos"}, {"13802", "Curinga"}, {"' or '1'='1", ""}, {"13801' --", ""}, {"99", ""}};
    for (const Caso& c : casos)
        EXPECT_EQ(DescricaoPesquisa(banco, pesquisa, c.digitado, {}), QString::fromUtf8(c.descricao)) << c.digitado;
    // A statement with one column cannot describe.
    EXPECT_THROW(DescricaoPesquisa(banco, "select 1 as x", "1", {}), db::DatabaseError);
}

TEST_F(ModeloFixture, PanelHidesInternalParametersWithoutDefault) {
    modelo(13841, docxTeste("<w:p><w:r><w:t>&lt;&lt;VISIVEL&gt;&gt;/&lt;&lt;INTERNO&gt;&gt;</w:t></w:r></w:p>"));
    // coalesce turns a null parameter into the word nulo, which makes the null visible in the
    // merged document.
    comando(13841, 13841, "DADOS", "select cast(:visivel as text) as visivel, coalesce(cast(:interno as text), 'nulo') as interno");
    parametro(13841, "VISIVEL", "Caracter", "padrao-visivel", 1);
    // The parameter is internal and has a default, which must not be used: the dialog gives the
    // statement a null instead.
    parametro(13841, "INTERNO", "Caracter", "padrao-interno", 2, 1);
    auto* d = novoDialogo();
    d->edtDocumento->setText("13841");
    // Leaving the field is what loads the model and builds its inputs. Setting the text moves no
    // focus, so the handler is called by hand.
    d->edtDocumentoExit(d->edtDocumento);
    EXPECT_NE(d->EntradaParametro("VISIVEL"), nullptr);
    EXPECT_EQ(d->EntradaParametro("INTERNO"), nullptr);
    // The label must be missing too, or the panel would show a name without an input.
    EXPECT_EQ(d->findChild<QWidget*>("lblINTERNO"), nullptr);
    // The hidden parameter stays in the map with a null value, since the statement still names it
    // and needs something bound to it.
    const ParametrosComando p = d->ParametrosDosComandos(false);
    EXPECT_EQ(p.at("VISIVEL").valor.toString(), "padrao-visivel");
    EXPECT_TRUE(p.at("INTERNO").valor.isNull());
    d->ImprimeDocumentoSemTela({}, d->B_Imprime, 13841);
    // ASSERT and not EXPECT, because the next line takes the first element.
    ASSERT_EQ(d->DocumentosGerados().size(), 1u);
    EXPECT_EQ(textoArquivoTeste(d->DocumentosGerados()[0]), "padrao-visivel/nulo");
    ASSERT_EQ(impressos.size(), 1u);
    EXPECT_EQ(impressos[0].second, 2);  // the print dialog's copies
    EXPECT_EQ(dialogos.last().text, QString::fromUtf8(kMsgProcessoConcluido));
    d->Free();
}

TEST_F(ModeloFixture, PanelLookupDescribesTheTypedValue) {
    modelo(13845, docxTeste(kCorpoContrato));
    // The lookup statement reads another input of the panel (:PREFIXO) and is no data statement.
    comando(13845, 13845, "PSQ_GRUPO",
            "select id_grupo_documento as codigo, descricao from orbek.grupo_documento"
            " where descricao like cast(:prefixo as text) || '%'",
            0, 1);
    // Refers to the same model, 13845, under its own statement id. The lookup above happens to
    // share the model's number.
    comando(13846, 13845, "ITENS", "select cast(:grupo as text) as item");
    // The last argument is the id of the lookup statement that describes this input, not the id of
    // the model.
    parametro(13845, "GRUPO", "Caracter", "", 1, 0, 1, 13845);
    parametro(13845, "PREFIXO", "Caracter", "Con", 2);
    std::vector<std::string> dados;
    // Only ITENS remains, so the lookup statement never yields documents of its own.
    for (const ComandoModelo& c : ComandosDadosModelo(banco, 13845)) dados.push_back(c.nome);
    EXPECT_EQ(dados, std::vector<std::string>{"ITENS"});
    auto* d = novoDialogo();
    d->edtDocumento->setText("13845");
    d->edtDocumentoExit(d->edtDocumento);
    // Inputs are found by name in any letter case: grupo finds GRUPO.
    auto* grupo = qobject_cast<ui::Edit*>(d->EntradaParametro("grupo"));
    auto* prefixo = qobject_cast<ui::Edit*>(d->EntradaParametro("PREFIXO"));
    // Only an input with a lookup has a description beside it; PREFIXO, checked next, has none.
    ASSERT_TRUE(grupo && prefixo && d->DescricaoParametro("GRUPO"));
    EXPECT_EQ(d->DescricaoParametro("PREFIXO"), nullptr);
    // The second case shows that the other input is read afresh: code 13801 exists, but Contratos
    // does not begin with Cur, so the description is emptied. An empty code gives an empty
    // description.
    struct Caso {
        const char* prefixo;
        const char* digitado;
        const char* descricao;
    } casos[] = {{"Con", "13801", "Contratos"}, {"Cur", "13801", ""}, {"Cur", "13802", "Curinga"},
                 {"Con", "' or '1'='1", ""}, {"Con", "", ""}};
    for (const Caso& c : casos) {
        prefixo->setText(QString::fromUtf8(c.prefixo));
        grupo->setText(QString::fromUtf8(c.digitado));
        d->EditParametroExit("GRUPO");
        EXPECT_EQ(d->DescricaoParametro("GRUPO")->text(), QString::fromUtf8(c.descricao)) << c.prefixo << " " << c.digitado;
    }
    d->Free();
}

TEST_F(ModeloFixture, ThePanelKeepsGrowingWhereTheDialogStops) {
    modelo(13847, docxTeste(kCorpoContrato));
    // Forty plain inputs with orders 0 to 39, more than a dialog on an ordinary screen can show at
    // 25 pixels a row.
    for (int i = 0; i < 40; ++i) parametro(13847, ("P" + std::to_string(i)).c_str(), "Caracter", "", i);
    parametro(13847, "LISTA", "Lista de Valores", "", 41);
    auto* d = novoDialogo();
    d->edtDocumento->setText("13847");
    d->edtDocumentoExit(d->edtDocumento);
    const int tela = QGuiApplication::primaryScreen()->geometry().height();
    // 25 for the empty panel, 25 for each of the 41 inputs (forty plain ones and the list), and 28
    // more for the taller list: 1078 in all.
    EXPECT_EQ(d->gbParametros->minimumHeight(), 25 + 41 * 25 + 28);
    // The dialog itself stops short of the screen's height while the panel inside it goes on
    // growing.
    EXPECT_LE(d->height(), tela - 70);
    // Another model empties the panel.
    modelo(13848, docxTeste(kCorpoContrato));
    d->edtDocumento->setText("13848");
    d->edtDocumentoExit(d->edtDocumento);
    // The base of 25 alone: the rows of the former model were removed and not merely hidden.
    EXPECT_EQ(d->gbParametros->minimumHeight(), 25);
    EXPECT_EQ(d->EntradaParametro("P0"), nullptr);
    d->Free();
}

TEST_F(ModeloFixture, ListLinesReachTheStatementThroughTheKeyOfTheirOrder) {
    modelo(13851, docxTeste(kCorpoContrato));
    // The statement names key 38 outright, and the list parameter below has order 38. The two
    // numbers must match, or the statement finds no lines.
    comando(13851, 13851, "ITENS",
            "select caracter as item, cast(:titular as text) as titular from orbek.clausula_in where chave = 38 order by caracter");
    parametro(13851, "LISTA", "Lista de Valores", "", 38);
    parametro(13851, "TITULAR", "Caracter", "", 1);
    auto* d = novoDialogo();
    // Two lines typed in the list become two rows under the key, and so two rows of the statement
    // and two documents.
    d->ImprimeDocumentoSemTela({{"LISTA", "Boi\r\nVaca"}, {"TITULAR", "Ana"}}, d->B_Imprime, 13851);
    ASSERT_EQ(d->DocumentosGerados().size(), 2u);
    // Boi comes before Vaca because the statement sorts by the text; the documents follow the
    // order of its rows.
    EXPECT_EQ(textoArquivoTeste(d->DocumentosGerados()[0]), "Item Boi de Ana");
    EXPECT_EQ(textoArquivoTeste(d->DocumentosGerados()[1]), "Item Vaca de Ana");
    // The lines are still in the table after the run; printing does not clear the key.
    EXPECT_EQ(conta("select count(*) from orbek.clausula_in where chave = 38"), 2);
    EXPECT_EQ(conversoes, 2);
    EXPECT_EQ(impressos.size(), 2u);
    d->Free();
}

TEST_F(ModeloFixture, DocumentsOfTheGenericDialog) {
    modelo(13861, docxTeste(kCorpoContrato));  // no statement: one unmerged copy
    modelo(13862, docxTeste(kCorpoContrato));  // a statement without rows: none
    comando(13862, 13862, "ITENS", "select 'x' as item where false");
    modelo(13863, docxTeste(kCorpoContrato), 13812);  // not the login's
    // texto is null where no document is expected, so there is nothing to open.
    struct Caso {
        double id;
        size_t documentos;
        const char* texto;
    } casos[] = {{13861, 1, "Item <<ITEM>> de <<TITULAR>>"}, {13862, 0, nullptr}};
    for (const Caso& c : casos) {
        auto* d = novoDialogo();
        d->VisualizaDocumentoSemTela({}, d->B_Visualiza, c.id);
        ASSERT_EQ(d->DocumentosGerados().size(), c.documentos) << c.id;
        if (c.texto) {
            EXPECT_EQ(textoArquivoTeste(d->DocumentosGerados()[0]), QString::fromUtf8(c.texto));
        }
        d->Free();
    }
    auto* d = novoDialogo();
    // The refusal shows a message and then ends the action with SilentAbort. The text says the
    // document was not found, which does not reveal that a model with this id exists.
    EXPECT_THROW(d->VisualizaDocumentoSemTela({}, d->B_Visualiza, 13863), SilentAbort);
    EXPECT_EQ(dialogos.last().text, QString::fromUtf8("Atenção! Documento não localizado. Por favor verifique."));
    d->Free();
}

TEST_F(ModeloFixture, UnreadablePrinterQueueStopsThePrintWithAMessage) {
    modelo(13871, docxTeste(kCorpoContrato));
    // Two rows, hence two documents, so that there is a queue to look at around each of them.
    comando(13871, 13871, "ITENS", "select 'a' as item union all select 'b'");
    fila = [](const QString&) -> int { throw report::PrinterQueueError("Não foi possível ler a fila da impressora \"X\"."); };
    auto* d = novoDialogo();
    d->ImprimeDocumentoSemTela({}, d->B_Imprime, 13871);
    // The queue is read before the first document is sent, so a failure there leaves nothing half
    // printed.
    EXPECT_TRUE(impressos.empty());
    EXPECT_EQ(dialogos.last().text, QString::fromUtf8("Não foi possível ler a fila da impressora \"X\"."));
    EXPECT_EQ(dialogos.last().type, ui::MsgType::Warning);
    d->Free();
    // A queue with jobs is waited for between documents.
    int leituras = 0;
    // Two readings out of three report a job and the third an empty queue, so one full wait takes
    // two pauses.
    fila = [&leituras](const QString&) { return ++leituras % 3 == 0 ? 0 : 1; };
    d = novoDialogo();
    pausas = 0;
    d->ImprimeDocumentoSemTela({}, d->B_Imprime, 13871);
    EXPECT_EQ(impressos.size(), 2u);
    // Two documents with two pauses each make four. The check is a lower bound, so a further
    // reading of the queue does not break it.
    EXPECT_GE(pausas, 4);
    d->Free();
}

TEST_F(ModeloFixture, NoOfficeSuiteSaysSo) {
    modelo(13881, docxTeste(kCorpoContrato));
    // Replaces the editor set in SetUp with none. The run then ends with a message before any
    // document is made.
    DefineEditorTexto([] { return std::string(kEditorNenhum); }, {});
    auto* d = novoDialogo();
    d->ImprimeDocumentoSemTela({}, d->B_Imprime, 13881);
    EXPECT_TRUE(d->DocumentosGerados().empty());
    EXPECT_EQ(dialogos.last().text, QString::fromUtf8(kMsgSemEditor));
    d->Free();
}

TEST_F(ModeloFixture, ReportModelOverItsStatementsRows) {
    // A pipeline is the name of one of the model's statements. The Descricao field names none and
    // takes the report's own, GRUPOS, while Titulo asks for TITULO.
    const QByteArray modeloRelatorio =
        "ORBEK-TEMPLATE 1\nreport name=\"Grupos\" pipeline=GRUPOS\nband kind=detail height=6\n"
        "field name=Descricao left=0 top=0 width=60 height=5 field=DESCRICAO\n"
        "field name=Titulo left=70 top=0 width=60 height=5 pipeline=TITULO field=TEXTO\n";
    modelo(13891, modeloRelatorio, 13811, "", "R", "Grupos");
    // The default 13800 of MINIMO lets through the two groups of SetUp, among any others the
    // database holds above that id.
    comando(13891, 13891, "GRUPOS", "select descricao from orbek.grupo_documento where id_grupo_documento > :minimo order by 1");
    comando(13892, 13891, "TITULO", "select cast('Relação' as text) as texto");
    parametro(13891, "MINIMO", "Numérico", "13800", 1);
    int paginas = 0;
    // Called with the printer and the number of pages. It sends the output to a temporary PDF, so
    // no printer is needed.
    report::setPrinterChooser([&paginas](QPrinter& p, int n) {
        paginas = n;
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(QString::fromStdString(CriaArquivoTemporario("relatorio-")) + ".pdf");
        return true;
    });
    auto* d = novoDialogo();
    d->ImprimeDocumentoSemTela({}, d->B_Imprime, 13891);
    // The chooser refers to the local paginas, so it is cleared before the ASSERT below, which
    // could leave the test early.
    report::setPrinterChooser({});
    ASSERT_TRUE(d->UltimoRelatorio);
    EXPECT_EQ(paginas, 1);
    EXPECT_EQ(conversoes, 0);  // a report needs no office suite
    d->Free();
    // A template naming a field its statements do not give is refused before anything is drawn.
    banco.execute("update orbek.modelo_documento set modelo = convert_to('ORBEK-TEMPLATE 1\nreport name=G pipeline=GRUPOS\n"
                  "band kind=detail height=6\nfield name=X left=0 top=0 width=9 height=5 field=NAO_HA\n', 'UTF8')"
                  " where id_modelo_documento = 13891");
    d = novoDialogo();
    // NAO_HA is a column of neither statement. The error reaches the caller as an exception and is
    // not turned into a message.
    EXPECT_THROW(d->ImprimeDocumentoSemTela({}, d->B_Imprime, 13891), report::ReportError);
    d->Free();
}

TEST_F(ModeloFixture, DemoModelsAreReadable) {
    const auto contrato = LeModelo(banco, 1765001);
    const auto relatorio = LeModelo(banco, 1765002);
    // The two demo models come with the demo data and are not inserted here, so a database without
    // them skips the test and does not fail it.
    if (!contrato || !relatorio) GTEST_SKIP() << "no demo models in this database";
    // The size is passed along with the pointer because the document is a zip and holds NUL bytes.
    const QByteArray arquivo(reinterpret_cast<const char*>(contrato->modelo.data()), static_cast<qsizetype>(contrato->modelo.size()));
    EXPECT_EQ(FormatoDoModelo(arquivo), FormatoDocumento::Docx);
    EXPECT_TRUE(textoDocumentoTeste(arquivo).contains(QStringLiteral("<<NUMERO_DOCUMENTO>>")));
    EXPECT_TRUE(relatorio->relatorio());
    const QByteArray texto(reinterpret_cast<const char*>(relatorio->modelo.data()), static_cast<qsizetype>(relatorio->modelo.size()));
    EXPECT_NO_THROW(report::checkTemplate(texto));
}

// ---- transport documents ----

struct TransporteFixture : ModeloFixture {
    void SetUp() override {
        // The base must come first: it opens the transaction and sets the hooks that the rows
        // below rely on.
        ModeloFixture::SetUp();
        banco.execute("insert into orbek_fis.empresa (codigo_empresa, razao_social, cgc) values (13890, 'Transportes', '11.222.333/0001-44')");
        banco.execute("insert into orbek_ven.entidade (id_entidade, nome) values (13891, 'Remetente'), (13892, 'Tomador')");
        // Frota has the same digits as the company's own number, only without the punctuation. A
        // CT-e handed to it counts as the company's own fleet and not as a subcontract, while
        // Terceiro is a real third party.
        banco.execute("insert into orbek_ven.transportadora (sequencial_transportadora, razao_social, cgc) values"
                      " (13893, 'Terceiro', '99.888.777/0001-66'), (13894, 'Frota', '11222333000144')");
        // The tests put the selected CT-e under key 16, but the statement reads key 17, where the
        // dialog places the one CT-e being merged. This is how a document gets the data of its own
        // CT-e alone.
        const std::string dados = "select c.numero_documento as numero from orbek_fis.cte c"
                                  " where c.id_cte in (select numero from orbek.clausula_in where chave = 17)";
        const QByteArray corpo = "<w:p><w:r><w:t>CT-e &lt;&lt;NUMERO&gt;&gt;</w:t></w:r></w:p>";
        modelo(13895, docxTeste(corpo), 13811, "contrato.docx");
        comando(13895, 13895, "CTE", dados);
        modelo(13896, docxTeste(corpo), 13811, "declaracao.docx");
        comando(13896, 13896, "CTE", dados);
        // The contract model comes from the company's parameters, the declaration from the entry
        // for entity 13891, which cte() sets as the sender.
        banco.execute("insert into orbek_ven.parametros (codigo_empresa, id_modelo_documento_contrato) values (13890, 13895)");
        banco.execute("insert into orbek_ven.documentos_transportadora values (13890, 13891, 13896)");
    }
    // A CT-e of the company: subcontracted to `transportadora` (0: not subcontracted), with a
    // freight letter when `carta`.
    void cte(double id, const char* situacao = "A", double forma = 1, double transportadora = 13893, bool carta = false) {
        // The document number is the id less 13000, so CT-e 13901 reads 901 in texts and messages.
        // Note that $4 stands before $3 in the values.
        banco.execute("insert into orbek_fis.cte (id_cte, codigo_empresa, situacao, numero_documento, forma_emissao, tipo_cte,"
                      " tomador_papel, id_entidade_remetente) values ($1, 13890, $2, $4, $3, 0, 0, 13891)",
                      {db::Value(id), db::Value(std::string(situacao)), db::Value(forma), db::Value(id - 13000)});
        // The trip takes the id of its CT-e. A transportadora of 0 gives no subcontract and a null
        // carrier.
        banco.execute("insert into orbek_fis.cte_viagem (id_cte_viagem, id_cte, subcontratacao, sequencial_transportadora_sub)"
                      " values ($1, $1, $2, nullif($3::double precision, 0))",
                      {db::Value(id), db::Value(transportadora ? 1.0 : 0.0), db::Value(transportadora)});
        if (carta)
            banco.execute("insert into orbek_fis.cte_carta_frete (sequencial_carta_frete, id_cte, valor_frete) values ($1, $1, 500)",
                          {db::Value(id)});
        // Adds the CT-e to the dialog's selection. Tests clear key 16 before their first call, or
        // rows already there would join in.
        InsereClausulaIn(16, db::Value(id));
    }
    // cartas counts the calls to the freight letter printing and is held by reference, so it must
    // outlive the dialog. The CT-e must be in key 16 before this is called, since FormShow, run by
    // hand as no window appears, builds the list of documents from it.
    TF_eDocImpressaoDocumentos* dialogo(int& cartas) {
        auto* d = ui::create<TF_eDocImpressaoDocumentos>(nullptr);
        d->PausaFila = [] {};
        d->ImprimeCartaFrete = [&cartas](bool) {
            ++cartas;
            return CartasFreteImpressas{};
        };
        d->ImprimeAbastecimento = [](bool) {};
        d->FormShow(nullptr);
        return d;
    }
};

TEST_F(TransporteFixture, ContractAndDeclarationEachMergedWithItsCTe) {
    LimpaClausulaIn(16);
    cte(13901);
    cte(13902, "A", 1, 13894);  // own fleet: no contract, only the declaration
    int cartas = 0;
    auto* d = dialogo(cartas);
    std::vector<std::string> tipos;
    // CO is the contract and DE the declaration; the CT-e's id is appended to show which document
    // belongs to which.
    for (const DocumentoTransporte& x : d->Documentos()) tipos.push_back(x.tipo + std::to_string(int(x.idCte)));
    EXPECT_EQ(tipos, (std::vector<std::string>{"CO13901", "DE13901", "DE13902"}));
    EXPECT_TRUE(d->chkContrato->Checked());
    // Neither CT-e has a freight letter, so that choice is not offered.
    EXPECT_FALSE(d->chkCartaFrete->isEnabled());
    // One handler serves both buttons and tells them apart by the sender; passing B_Imprime makes
    // it print.
    d->B_VisualizaClick(d->B_Imprime);
    // One entry for each merged document, in order: 13901 twice, for its contract and its
    // declaration.
    EXPECT_EQ(d->CTeMesclados, (std::vector<double>{13901, 13901, 13902}));
    ASSERT_EQ(d->CopiasGeradas().size(), 3u);
    EXPECT_EQ(textoArquivoTeste(d->CopiasGeradas()[0]), "CT-e 901");
    EXPECT_EQ(textoArquivoTeste(d->CopiasGeradas()[1]), "CT-e 901");
    EXPECT_EQ(textoArquivoTeste(d->CopiasGeradas()[2]), "CT-e 902");
    // The name of the copy carries the CT-e's id and a running number, which keeps copies of one
    // model apart.
    EXPECT_NE(d->CopiasGeradas()[0].find("contrato-13901-1.docx"), std::string::npos);
    EXPECT_EQ(impressos.size(), 3u);
    // One copy each, although the fixture's chooser would set two.
    for (const auto& i : impressos) EXPECT_EQ(i.second, 1);
    d->Free();
}

TEST_F(TransporteFixture, OneUnauthorisedNormalCTeBlocksEveryDocument) {
    LimpaClausulaIn(16);
    cte(13911, "A", 1, 13893, true);
    cte(13912, "D", 5);  // contingency form: passes
    cte(13913, "P", 1);  // normal emission, not authorised
    int cartas = 0;
    auto* d = dialogo(cartas);
    d->B_VisualizaClick(d->B_Imprime);
    // The message names 913 and not 912, so the contingency CT-e did pass although it is not
    // authorised either.
    EXPECT_EQ(dialogos.last().text, QString::fromUtf8("O CT-e 913 Não esta com situação Autorizada! Por favor Verifique."));
    // CT-e 13911 is authorised and has a letter, yet it was not printed: the whole selection is
    // checked before the first document goes out.
    EXPECT_EQ(cartas, 0);
    EXPECT_TRUE(d->CopiasGeradas().empty());
    EXPECT_EQ(conversoes, 0);
    d->Free();
}

TEST_F(TransporteFixture, OnlyFreightLettersStartNoOfficeSuite) {
    LimpaClausulaIn(16);
    cte(13921, "A", 1, 13893, true);
    int cartas = 0;
    auto* d = dialogo(cartas);
    d->chkContrato->setChecked(false);
    d->chkDeclaracao->setChecked(false);
    // The letter starts out checked because the CT-e has one; the test leaves it as it is.
    EXPECT_TRUE(d->chkCartaFrete->Checked());
    d->B_VisualizaClick(d->B_Imprime);
    EXPECT_EQ(cartas, 1);
    // Freight letters are printed through their own hook and need no conversion, so the office
    // suite is not called for.
    EXPECT_EQ(conversoes, 0);
    EXPECT_TRUE(d->CopiasGeradas().empty());
    EXPECT_EQ(dialogos.last().text, QString::fromUtf8(kMsgProcessoConcluido));
    d->Free();
}

TEST_F(TransporteFixture, ModelWithoutTopLevelStatementGivesNoDocumentHere) {
    // With no statement the generic dialog gives one unmerged copy, as with model 13861. Here the
    // same situation must give nothing.
    banco.execute("delete from orbek.modelo_documento_query where id_modelo_documento in (13895, 13896)");
    LimpaClausulaIn(16);
    cte(13931);
    int cartas = 0;
    auto* d = dialogo(cartas);
    d->B_VisualizaClick(d->B_Imprime);
    EXPECT_TRUE(d->CopiasGeradas().empty());
    EXPECT_TRUE(impressos.empty());
    d->Free();
}

TEST_F(TransporteFixture, IncomingNoteOncePerFreightLetter) {
    LimpaClausulaIn(16);
    cte(13941, "A", 1, 13893, true);
    cte(13942, "A", 1, 13893, true);
    auto notas = [this](double carta) {
        return conta("select count(*) from orbek_mat.nota_entrada where sequencial_carta_frete = " + std::to_string(int(carta)));
    };
    // The first list holds letters printed for the first time, the second holds reprints given as
    // pairs.
    GeraNotaEntradaCartaFrete(banco, {{13941}, {}});
    EXPECT_EQ(notas(13941), 1);
    EXPECT_EQ(notas(13942), 0);  // not printed in this run
    // A reprint of a letter with a note, a first print again, and a reprint of one without.
    GeraNotaEntradaCartaFrete(banco, {{13941}, {{13941, 13941}, {13942, 13942}}});
    // Named both as a first print and as a reprint, the letter keeps its single note. The other
    // letter gets its note from the reprint, as it had none.
    EXPECT_EQ(notas(13941), 1);
    EXPECT_EQ(notas(13942), 1);
}

// What the demo logins may do with the models by themselves (as psql would): the plant logins
// read and use them, only the administrators write them.
TEST(ModeloDocumentoDireitos, ModelsAreWrittenOnlyByAdministrators) {
    namespace l = orbek::test::logins;
    const std::vector<std::string> escritas = {
        "insert into orbek.modelo_documento (id_modelo_documento, descricao) values (13991, 'x')",
        "update orbek.modelo_documento_query set comando_sql = 'select 1' where id_modelo_documento_query = 1765001",
        "insert into orbek.grupo_documento_usuario values (1, 'INTRUSO')",
        "delete from orbek_ven.documentos_transportadora",
    };
    for (const l::Login& login : {l::comprador, l::financeiro})
        for (const std::string& sql : escritas) {
            // Receives the SQLSTATE of the failure, while tenta returns the error text, empty on
            // success.
            std::string estado;
            EXPECT_FALSE(l::tenta(l::entra(login).get(), {sql}, {}, nullptr, &estado).empty()) << login.user << ": " << sql;
            // 42501 is PostgreSQL's code for insufficient privilege. Checking it shows that the
            // login was refused, and not that the statement failed on a constraint or a wrong
            // column.
            EXPECT_EQ(estado, "42501") << login.user << ": " << sql;
        }
    // The same statements succeed for the administrator, which proves them valid and leaves rights
    // as the only reason for the refusals above.
    for (const std::string& sql : escritas) EXPECT_EQ(l::tenta(l::entra(l::administrador).get(), {sql}), "") << sql;
    // A plant login's run generates the incoming note of a freight letter, once.
    std::string notas;
    // The buyer's login inserts and authorises a CT-e, adds its freight letter and calls the
    // function twice in one run. The second call must find the note of the first and add none.
    EXPECT_EQ(l::tenta(l::entra(l::comprador).get(),
                       {"insert into orbek_fis.cte (id_cte, codigo_empresa, situacao) values (13995, 1, 'P')",
                        "select orbek_nfe.autorizar_edoc('CTE', 13995, '135260000013995', localtimestamp(0)::timestamp)",
                        "insert into orbek_fis.cte_carta_frete (sequencial_carta_frete, id_cte, valor_frete) values (13995, 13995, 80)",
                        "select pkg_cte.gerar_nota_entrada_carta_frete(13995)",
                        "select pkg_cte.gerar_nota_entrada_carta_frete(13995)"},
                       "select count(*) from orbek_mat.nota_entrada where sequencial_carta_frete = 13995", &notas),
              "");
    EXPECT_EQ(notas, "1");
    // The demo group's members may use its models; the consultation login is not one.
    struct Caso {
        // permitido is a boolean in PostgreSQL's text form, t or f.
        const l::Login* login;
        const char* permitido;
    } casos[] = {{&l::comprador, "t"}, {&l::financeiro, "t"}, {&l::consulta, "f"}};
    for (const Caso& c : casos) {
        std::string lido;
        EXPECT_EQ(l::tenta(l::entra(*c.login).get(), {"select 1"}, "select orbek.modelo_documento_permitido(1765001)", &lido), "");
        EXPECT_EQ(lido, c.permitido) << c.login->user;
    }
}

// The manager's buttons over the models: "Termo Compromisso" (the model of the company's
// parameters printed through the printing dialog without showing it, the selected loading lists as
// its list parameter) and "Documentos" on the CT-e page.
struct GerenciadorModelosTest : ModeloFixture {
    FakeManager manager;
    net::Settings http;
    void SetUp() override {
        ModeloFixture::SetUp();
        // The manager creates the printing dialog itself, so the test cannot set PausaFila on it
        // as novoDialogo does. This global hook takes its place and is cleared in TearDown.
        DefinePausaFilaImpressao([this] { ++pausas; });
        http = net::defaultSettings();
        // Lets the loopback host receive credentials over plain HTTP, since the parameters below
        // carry a user and a password.
        http.plainHttpCredentialHosts = {"127.0.0.1"};
        // Company 1 may already have its row in the shared database. The insert only makes sure
        // there is one for the update that follows.
        banco.execute("insert into orbek_nfe.parametros (codigo_empresa) values (1) on conflict do nothing");
        banco.execute("update orbek_nfe.parametros set edoc_host = $1, edoc_porta = $2, edoc_grupo = 'BOAVISTA',"
                      " edoc_usuario = 'orbek', edoc_senha = 'segredo-138', edoc_delimitador = '|' where codigo_empresa = 1",
                      {manager.host(), manager.porta()});
        // Three invoices over two loading lists: 13960 and 13961 belong to list 13971, and 13962
        // to 13972. Selecting all three must therefore give two terms and not three.
        for (int i = 0; i < 3; ++i) {
            const double id = 13960 + i;
            banco.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, numero_documento, codigo_empresa,"
                          " tipo_documento, valor_total) values ($1, 'A', $2, 1, 'S', 10)",
                          {db::Value(id), db::Value(static_cast<double>(900 + i))});
            banco.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, id_nota_fiscal, sequencial_romaneio)"
                          " values ($1, $1, $2)",
                          {db::Value(id), db::Value(i < 2 ? 13971.0 : 13972.0)});
        }
        LimpaClausulaIn(14);
        InsereClausulaIn(14, std::vector<db::Value>{db::Value(13971.0), db::Value(13972.0)});
        modelo(13975, docxTeste("<w:p><w:r><w:t>Termo do romaneio &lt;&lt;ROMANEIO&gt;&gt;</w:t></w:r></w:p>"));
        // Key 39 is the order of the list parameter below, under which the printing dialog files
        // the lines it is given.
        comando(13975, 13975, "ROMANEIOS", "select caracter as romaneio from orbek.clausula_in where chave = 39 order by 1");
        parametro(13975, "SEQUENCIAL_ROMANEIO", "Lista de Valores", "", 39);
        banco.execute("insert into orbek_ven.parametros (codigo_empresa) values (1) on conflict do nothing");
    }
    void TearDown() override {
        // Cleared before the base tears down, as it holds this fixture too.
        DefinePausaFilaImpressao({});
        ModeloFixture::TearDown();
    }
};

TEST_F(GerenciadorModelosTest, TheSelectedLoadingListsEachGetTheirTerm) {
    auto* t = ui::create<TF_eDoc>(nullptr, http);
    ASSERT_TRUE(t->prepararRomaneio());
    t->btnSelecionarTodos->Click();
    // Without a configured model the button explains what is missing and stops. The same form
    // succeeds after the next update, so the parameter is read at each click and not when the form
    // opens.
    banco.execute("update orbek_ven.parametros set id_documento_termo_compromisso = null where codigo_empresa = 1");
    EXPECT_THROW(t->btnTermoCompromisso->Click(), SilentAbort);
    EXPECT_EQ(dialogos.last().text,
              QString::fromUtf8("É necessário parametrizar o documento referente ao Termo de Compromisso nos Parâmetros "
                                "Comerciais aba Faturamento. Verifique!"));
    banco.execute("update orbek_ven.parametros set id_documento_termo_compromisso = 13975 where codigo_empresa = 1");
    t->btnTermoCompromisso->Click();
    // Two rows for three selected invoices: a loading list is passed once, however many of its
    // invoices are marked.
    EXPECT_EQ(conta("select count(*) from orbek.clausula_in where chave = 39"), 2);
    ASSERT_EQ(impressos.size(), 2u);
    EXPECT_EQ(dialogos.last().text, QString::fromUtf8(kMsgProcessoConcluido));
    t->Free();
}

// The manager's "Documentos" on the CT-e page: the marked CT-e reach the transport documents
// dialog through IN-list key 16, and after it the freight letters it printed get their incoming
// note, once.
TEST_F(GerenciadorModelosTest, TheManagersDocumentsOfACTeAndTheIncomingNoteOfItsLetter) {
    manager.responde("/ManagerAPIWeb/cte/status", "AMBIENTE=Homologacao MODOATUAL=Normal SCAN=....Ativo NORMAL=....Ativo");
    manager.responde("/ManagerAPIWeb/cte/modo", "OK|Modo alterado");
    banco.execute("insert into orbek_fis.cte (id_cte, codigo_empresa, situacao, numero_documento, serie, especie, fechado,"
                  " forma_emissao, tipo_cte) values (13981, 1, 'A', 981, '1', 'CTe', 1, 1, 0)");
    banco.execute("insert into orbek_ven.transportadora (sequencial_transportadora, razao_social, cgc)"
                  " values (13982, 'Terceiro', '99.888.777/0001-66')");
    banco.execute("insert into orbek_fis.cte_viagem (id_cte_viagem, id_cte, subcontratacao, sequencial_transportadora_sub)"
                  " values (13981, 13981, 1, 13982)");
    banco.execute("insert into orbek_fis.cte_carta_frete (sequencial_carta_frete, id_cte, valor_frete) values (13981, 13981, 70)");
    modelo(13985, docxTeste("<w:p><w:r><w:t>Contrato do CT-e &lt;&lt;NUMERO_DOCUMENTO&gt;&gt;</w:t></w:r></w:p>"));
    comando(13985, 13985, "CTE",
            "select numero_documento from orbek_fis.cte where id_cte in (select numero from orbek.clausula_in where chave = 17)");
    banco.execute("update orbek_ven.parametros set id_modelo_documento_contrato = 13985 where codigo_empresa = 1");
    std::vector<bool> cartas;
    // Reports letter 13981 as a first print in both runs. The single note checked at the end thus
    // depends on the generation itself not repeating it.
    TF_eDoc::defineImpressaoCartaFreteDocumentos([&cartas](TF_eDoc&, bool Imprimir) {
        cartas.push_back(Imprimir);
        return CartasFreteImpressas{{13981}, {}};
    });
    LimpaClausulaIn(15);
    InsereClausulaIn(15, db::Value(13981.0));
    auto* t = ui::create<TF_eDoc>(nullptr, http);
    ASSERT_TRUE(t->prepararCTe());
    db::Query& q = *t->consultaCTeAtiva();
    // Marks the one CT-e of this test and unmarks the others the page may have loaded.
    for (q.First(); !q.Eof(); q.Next()) {
        q.Edit();
        q.FieldByName("SEL").setAsFloat(q.FieldByName("ID_CTE").asFloat() == 13981 ? 1 : 0);
        q.Post();
    }
    std::vector<std::string> tipos;
    QTimer espera;
    // The click on Documentos does not return while the dialog is open. The timer fires inside the
    // dialog's own event loop and does there what a user would.
    QObject::connect(&espera, &QTimer::timeout, [&] {
        TF_eDocImpressaoDocumentos* d = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == QStringLiteral("F_eDocImpressaoDocumentos"))
                d = qobject_cast<TF_eDocImpressaoDocumentos*>(w);
        // The dialog may be visible before its modal loop has begun, and closing it then would be
        // too early. The timer simply tries again at its next tick.
        if (!d || d->modalStarting()) return;
        // Stopped before the click, because printing may process events and another tick would
        // drive the dialog a second time.
        espera.stop();
        for (const DocumentoTransporte& x : d->Documentos()) tipos.push_back(x.tipo);
        d->B_VisualizaClick(d->B_Imprime);
        d->Close();
    });
    for (int vez = 0; vez < 2; ++vez) {
        tipos.clear();
        // Started before the click, since nothing after the click runs until the dialog has been
        // closed.
        espera.start(20);
        t->btnDocumentos->Click();
        // CA is the freight letter and CO the contract. Company 1 gets no declaration model in
        // this test, so none is listed.
        EXPECT_EQ(tipos, (std::vector<std::string>{"CA", "CO"}));
    }
    // The hook is static and refers to the local cartas, so it must not outlive this test.
    TF_eDoc::defineImpressaoCartaFreteDocumentos({});
    EXPECT_EQ(cartas, (std::vector<bool>{true, true}));
    EXPECT_EQ(impressos.size(), 2u);  // the contract, in each run
    EXPECT_EQ(conta("select count(*) from orbek_mat.nota_entrada where sequencial_carta_frete = 13981"), 1);
    t->Free();
}
