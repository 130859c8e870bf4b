// The rancher's signature card: the panel in each state (no card, expired, valid without date,
// valid until a later date or until today), and opening the card: a private folder, a cleaned
// name, only documents and images, overwritten when opened again, removed at the end.
#include "platform/files/desktop_open.h"
#include "purchasing/u_ordem_compra_cartao_assinatura.h"
#include "tests/purchasing/cabecalho/cabecalho_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

using namespace orbek;
using namespace orbek::test;

namespace {

// Fixed at 10:30 rather than midnight, so a card valid until 2026-03-15 00:00 is already behind it
// by time of day. The row for that date passes only if validity is compared by whole days.
const db::DateTime kHoje = db::DateTime::fromParts(2026, 3, 15, 10, 30, 0);

// A plain literal passed here is cut at its first NUL while becoming a std::string, so contents
// holding NULs have to arrive as a std::string built with an explicit length, as the ELF sample
// below does.
db::Bytes bytes(const std::string& s) { return db::Bytes(s.begin(), s.end()); }

TEST(CartaoAssinatura, PanelStates) {
    struct Caso {
        bool exige, pecuarista;
        // Two kinds of absence: an empty optional means no card, while an empty db::Value inside
        // it means a card without a validity date.
        std::optional<db::Value> vigencia;  // none: no card
        bool avaliado;
        const char* texto;
        bool verde, botao;
    };
    const Caso casos[] = {
        {false, true, db::Value(), false, "", false, false},  // no requirement: nothing shows
        {true, false, db::Value(), false, "", false, false},  // no rancher: not read
        {true, true, std::nullopt, true, "Cartão de Assinatura não Anexado no Cadastro de Pecuarista", false, false},
        {true, true, db::Value(), true, "Cartão de Assinatura Anexado", true, true},
        {true, true, db::Value(db::DateTime::fromDate(2026, 3, 14)), true, "Cartão de Assinatura Expirado em 14/03/2026",
         false, false},
        // valid until today or a later day: not expired
        {true, true, db::Value(db::DateTime::fromDate(2026, 3, 15)), true, "Cartão de Assinatura Anexado", true, true},
        {true, true, db::Value(db::DateTime::fromDate(2027, 1, 1)), true, "Cartão de Assinatura Anexado", true, true},
    };
    for (const Caso& c : casos) {
        std::optional<CartaoAssinatura> cartao;
        // The first two rows do carry a card, so their empty text comes from the flags and not
        // from a missing card.
        if (c.vigencia) cartao = CartaoAssinatura{*c.vigencia, "c.pdf", {}};
        const SituacaoCartaoAssinatura s = AvaliaCartaoAssinatura(c.exige, c.pecuarista, cartao, kHoje);
        SCOPED_TRACE(c.texto);
        // The panel follows the requirement alone: in the row without a rancher it shows, yet
        // nothing is evaluated.
        EXPECT_EQ(s.PainelVisivel, c.exige);
        EXPECT_EQ(s.Avaliado, c.avaliado);
        EXPECT_EQ(s.Texto, c.texto);
        EXPECT_EQ(s.BotaoVisivel, c.botao);
        // The colour has no expected value when nothing was evaluated, so those rows leave it
        // unchecked.
        if (c.avaliado) {
            EXPECT_EQ(s.Cor, c.verde ? QColor(0, 185, 0) : QColor(Qt::red));
        }
    }
}

TEST(CartaoAssinatura, CleanedNamesAndAllowedTypes) {
    // Both slash kinds cut the path down to its last part, leading dots go, ':' and '?' become
    // '-', and control characters vanish. A name with nothing left, such as "dir/", becomes empty.
    // The "a\x01" literal is split because the hex escape would otherwise swallow the 'b'.
    const std::pair<const char*, const char*> nomes[] = {
        {"cartao.pdf", "cartao.pdf"},
        {"..\\..\\Windows\\cartao.pdf", "cartao.pdf"},
        {"../../etc/passwd", "passwd"},
        {".bashrc", "bashrc"},
        {"cartao:joao?.png", "cartao-joao-.png"},
        {"a\x01" "b.jpg", "ab.jpg"},
        {"..", ""},
        {"dir/", ""},
    };
    for (const auto& [nome, limpo] : nomes) EXPECT_EQ(NomeAnexoLimpo(nome), limpo) << nome;

    EXPECT_TRUE(TipoAnexoPermitido("c.pdf", bytes("%PDF-1.4\n%%EOF\n")));
    // The extension is matched without regard to case.
    EXPECT_TRUE(TipoAnexoPermitido("c.PNG", bytes("\x89PNG\r\n\x1a\n")));
    EXPECT_TRUE(TipoAnexoPermitido("c.txt", bytes("assinatura")));
    EXPECT_FALSE(TipoAnexoPermitido("c.exe", bytes("MZ\x90")));
    EXPECT_FALSE(TipoAnexoPermitido("c.sh", bytes("#!/bin/sh\necho\n")));
    EXPECT_FALSE(TipoAnexoPermitido("c.desktop", bytes("[Desktop Entry]\nExec=x\n")));
    // PDF contents do not make up for a missing extension: name and contents must both pass.
    EXPECT_FALSE(TipoAnexoPermitido("sem_extensao", bytes("%PDF-1.4\n")));
    // A page or a drawing under an image's or a text's name.
    EXPECT_FALSE(TipoAnexoPermitido("c.txt", bytes("<html><script>alert(1)</script></html>")));
    EXPECT_FALSE(TipoAnexoPermitido("c.png", bytes("<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\">"
                                                   "<script>alert(1)</script></svg>")));
    // A document's name over an executable's contents.
    std::string elf("\x7f" "ELF\x02\x01\x01", 7);
    // Pads the 7 header bytes with NULs to 71, so the sample is more than a bare signature.
    elf.resize(elf.size() + 64, '\0');
    EXPECT_FALSE(TipoAnexoPermitido("c.pdf", bytes(elf)));
}

struct Cartao : PurchasingTest {
    // Paths handed to the opener, in call order. Each test gets a new fixture object, so the list
    // starts empty.
    std::vector<QString> abertos;
    void SetUp() override {
        PurchasingTest::SetUp();
        // Stands in for the desktop, so no viewer starts, and reports success. It captures this
        // fixture, so TearDown must unset it before the object is gone.
        files::setFileOpener([this](const QString& p) {
            abertos.push_back(p);
            return true;
        });
    }
    void TearDown() override {
        files::setFileOpener({});
        // Test rows use ids from 9000 up. One left behind would give rancher 1004 a card, and
        // DemoRanchersCards expects none.
        dataBase().execute("delete from orbek_pec.pecuarista_assinatura where id_pecuarista_assinatura >= 9000");
        PurchasingTest::TearDown();
    }
};

TEST_F(Cartao, DemoRanchersCards) {
    TCartaoAssinaturaPecuarista c;
    // 1001 without validity date, 1003 valid next year, 1005 valid until today: valid.
    for (double pecuarista : {1001.0, 1003.0, 1005.0}) {
        const SituacaoCartaoAssinatura s = c.Verifica(true, pecuarista);
        EXPECT_EQ(s.Texto, "Cartão de Assinatura Anexado") << pecuarista;
        EXPECT_TRUE(s.BotaoVisivel) << pecuarista;
    }
    // 1002's latest card expired, though an older one has no date.
    const SituacaoCartaoAssinatura maria = c.Verifica(true, 1002.0);
    // rfind with position 0 tests for a prefix; the date that follows is not checked.
    EXPECT_EQ(maria.Texto.rfind("Cartão de Assinatura Expirado em ", 0), 0u);
    EXPECT_FALSE(maria.BotaoVisivel);
    EXPECT_EQ(c.Verifica(true, 1004.0).Texto, "Cartão de Assinatura não Anexado no Cadastro de Pecuarista");
    // Without the requirement the card is not even read.
    EXPECT_FALSE(c.Verifica(false, 1001.0).PainelVisivel);
    EXPECT_FALSE(c.Verifica(false, 1001.0).BotaoVisivel);
}

TEST_F(Cartao, OpensTheCardFromAPrivateFolderAndRemovesItAtTheEnd) {
    // Declared outside the block so both paths can still be checked after the card object is
    // destroyed.
    std::string pasta, caminho;
    {
        TCartaoAssinaturaPecuarista c;
        // Visualiza takes no rancher, so Verifica has to run first to settle whose card is opened.
        c.Verifica(true, 1001.0);
        caminho = c.Visualiza();
        pasta = c.Pasta();
        ASSERT_FALSE(caminho.empty());
        EXPECT_EQ(QFileInfo(QString::fromStdString(caminho)).fileName().toStdString(), "cartao_assinatura_joao.pdf");
        EXPECT_EQ(QFileInfo(QString::fromStdString(caminho)).absolutePath().toStdString(), pasta);
        EXPECT_TRUE(QFileInfo(QString::fromStdString(pasta)).fileName().startsWith("MARVOLEN-"));
        struct stat st {};
        ASSERT_EQ(::stat(pasta.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);  // the user's alone
        // An ASSERT, since reading abertos[0] from an empty list would be undefined.
        ASSERT_EQ(abertos.size(), 1u);
        EXPECT_EQ(abertos[0].toStdString(), caminho);

        // Opening again overwrites the same file.
        QFile f(QString::fromStdString(caminho));
        // Appending leaves the original contents in place with extra text after them, so the
        // second Visualiza passes only if it rewrites the file instead of reusing it.
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("lixo que nao e do cartao");
        f.close();
        EXPECT_EQ(c.Visualiza(), caminho);
        QFile g(QString::fromStdString(caminho));
        ASSERT_TRUE(g.open(QIODevice::ReadOnly));
        EXPECT_FALSE(g.readAll().contains("lixo"));
        EXPECT_EQ(c.Pasta(), pasta);
    }
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(caminho)));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(pasta)));
}

TEST_F(Cartao, RefusesWhatIsNotADocumentOrImage) {
    // The name cleans to "instalar.sh", so the path part is no obstacle; the type is what gets
    // refused. chr(10) supplies the line breaks and convert_to turns the text into bytes.
    dataBase().execute("insert into orbek_pec.pecuarista_assinatura (id_pecuarista_assinatura, id_pecuarista, "
                       "data_inclusao, cartao_assinatura_nome, cartao_assinatura_arquivo) values "
                       "(9001, 1004, localtimestamp(0), '..\\..\\instalar.sh', convert_to('#!/bin/sh' || chr(10) || "
                       "'rm -rf ~' || chr(10), 'UTF8'))");
    TCartaoAssinaturaPecuarista c;
    // The button depends on the card and its validity, not on the file type, which is only judged
    // when Visualiza runs.
    EXPECT_TRUE(c.Verifica(true, 1004.0).BotaoVisivel);
    try {
        c.Visualiza();
        // FAIL records the failure and returns from the test, so the catch below does not mistake
        // it for the expected exception.
        FAIL() << "opened";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Erro ao Carregar o Cartão de Assinatura!", 0), 0u) << e.what();
    }
    EXPECT_TRUE(abertos.empty());
    EXPECT_TRUE(c.Pasta().empty());  // nothing written
}

TEST_F(Cartao, ACardWithoutFileNameIsNotOpened) {
    // File name, contents and validity are left out and stay at their column defaults.
    dataBase().execute("insert into orbek_pec.pecuarista_assinatura (id_pecuarista_assinatura, id_pecuarista, "
                       "data_inclusao) values (9002, 1004, localtimestamp(0))");
    TCartaoAssinaturaPecuarista c;
    c.Verifica(true, 1004.0);
    // Must exist before Visualiza so that it receives the message.
    ui::ScriptedDialogs script;
    // Unlike a refused type, a missing name ends in a message and an empty path, not an exception.
    EXPECT_TRUE(c.Visualiza().empty());
    EXPECT_EQ(textos(script), std::vector<std::string>{"Cartão de Assinatura não Anexado! Verifique."});
    EXPECT_TRUE(abertos.empty());
}

} // namespace
