// The coupon's TX2 text: the order of its groups, the intermediary flag and part, the payment means
// before the technical note's date, the change by XML version, the e-mail lines, and the text
// stored on the coupon.
#include "edoc/pos/nfce_tx2.h"
#include "edoc/manager/tx2.h"
#include "platform/db/db.h"
#include "tests/edoc/pos/apoio_nfce.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace orbek;

namespace {

// A coupon's field groups as the statements would give them.
struct FonteFixaNFCe : FonteCamposNFCe {
    std::string indIntermed = "1";  // empty: no line
    // The default date lies before the fixed clock of contextoNFCe (19 December 2026), so the
    // intermediary rules count as in force unless a test moves one of the two.
    std::optional<db::DateTime> vigencia = db::DateTime::fromDate(2021, 4, 5);
    // One cash payment whose figures agree with the fixed total: 50.00 paid less 5.00 of change
    // gives the 45.00 of VNF_W16.
    std::vector<PagamentoNFCe> pags{{"01", {"tPag_YA02=01", "vPag_YA03=50.00", "vTroco_YA09=5.00"}}};
    std::vector<std::string> yb{"CNPJ_YB02=11222333000181", "idCadIntTran_YB03=LOJA1"};
    std::string mail;
    // Keeps the flag the generator handed to pagamentos. It shows the value after the date check,
    // which can differ from the one the header supplied.
    std::string flagVisto;

    // The header hands over both the access key, behind the "NFCE" prefix of ID_A03, and the
    // intermediary flag. An empty indIntermed leaves the flag's line out instead of writing it
    // without a value.
    std::vector<std::string> cabecalho(const TNFCe&, const ContextoTX2NFCe&) override {
        std::vector<std::string> l{"ID_A03=NFCE51201211222333000181650010000001231000001233", "MOD_B06=65"};
        if (!indIntermed.empty()) l.push_back("indIntermed_b25c=" + indIntermed);
        l.push_back("CNPJ_C02=11222333000181");
        return l;
    }
    std::vector<std::string> totais(const TNFCe&, const ContextoTX2NFCe&) override { return {"VNF_W16=45.00"}; }
    std::vector<std::vector<std::string>> itens(const TNFCe&, const ContextoTX2NFCe&) override {
        return {{"NITEM_H02=1", "XPROD_I04=PICANHA"}, {"NITEM_H02=2", "XPROD_I04=ALCATRA"}};
    }
    std::vector<PagamentoNFCe> pagamentos(const TNFCe&, const ContextoTX2NFCe&, const std::string& f) override {
        flagVisto = f;
        return pags;
    }
    // Rows come back for the flag "1" alone, so a YB part in the text shows which flag the
    // generator passed here.
    std::vector<std::string> intermediador(const TNFCe&, const std::string& f) override {
        return f == "1" ? yb : std::vector<std::string>{};
    }
    std::vector<std::string> troco(const TNFCe&) override { return {"ValorTroco=5.00"}; }
    std::string email(const TNFCe&) override { return mail; }
    std::optional<db::DateTime> vigenciaIntermediador(const TNFCe&, const std::string&) override { return vigencia; }
};

// Fixes the clock and the settings so that the date comparisons give the same result on any day.
// The log callback holds the caller's pointer, so the vector must outlive the context; without a
// vector the callback stays unset.
ContextoTX2NFCe contextoNFCe(std::vector<std::pair<std::string, CorLog>>* log = nullptr) {
    ContextoTX2NFCe c;
    c.ambiente = "Homologação";
    c.versao_xml = "4.00";
    c.versao_xml_nfce = "4.00";
    c.forma_impressao = "E";
    c.nfce_impressora = "BALCAO";
    c.agora = db::DateTime::fromDate(2026, 12, 19);
    if (log) c.log = [log](const std::string& t, CorLog cor) { log->emplace_back(t, cor); };
    return c;
}

bool temLinhaNFCe(const std::vector<std::string>& l, const std::string& s) { return std::find(l.begin(), l.end(), s) != l.end(); }
// Gives the index of the first equal line, or -1 when there is none, so one comparison can check
// both the place of a line and its absence.
long posLinhaNFCe(const std::vector<std::string>& l, const std::string& s) {
    auto it = std::find(l.begin(), l.end(), s);
    return it == l.end() ? -1 : static_cast<long>(it - l.begin());
}

} // namespace

// Compares the whole text, so a group that is moved, repeated or dropped fails here. The access
// key is the ID_A03 value with its "NFCE" prefix removed, leaving 44 digits.
TEST(NFCeTX2, TheGroupsComeInOrderWithTheKeyTheIntermediaryAndThePrinter) {
    FonteFixaNFCe f;
    TNFCe c;
    c.id_NFCe = 135100;
    ASSERT_TRUE(GerarTX2NFCe(c, f, contextoNFCe()));
    const std::vector<std::string> esperado{
        "INCLUIR", "ID_A03=NFCE51201211222333000181650010000001231000001233", "MOD_B06=65", "indIntermed_b25c=1",
        "CNPJ_C02=11222333000181", "VNF_W16=45.00", "INCLUIRITEM", "NITEM_H02=1", "XPROD_I04=PICANHA", "SALVARITEM",
        "INCLUIRITEM", "NITEM_H02=2", "XPROD_I04=ALCATRA", "SALVARITEM", "INCLUIRPARTE=YA", "tPag_YA02=01",
        "vPag_YA03=50.00", "vTroco_YA09=5.00", "SALVARPARTE=YA", "INCLUIRPARTE=YB", "CNPJ_YB02=11222333000181",
        "idCadIntTran_YB03=LOJA1", "SALVARPARTE=YB", "Impressora=BALCAO", "SALVAR"};
    EXPECT_EQ(c.NFCe, esperado);
    EXPECT_EQ(c.chave_acesso, "51201211222333000181650010000001231000001233");
    EXPECT_EQ(f.flagVisto, "1");
}

TEST(NFCeTX2, WithoutIntermediaryOrBeforeTheTechnicalNoteThereIsNoYBPart) {
    struct Caso {
        const char* nome;
        std::string indIntermed;
        std::optional<db::DateTime> vigencia;
        bool linhaFica;
    };
    // With the clock at 19 December 2026, a date of 1 January 2027 is still ahead, and one of 1
    // December 2020 is refused although it has passed. In both cases the header's flag line "1" is
    // taken out again; a line that already says "0" stays.
    const Caso casos[] = {
        {"flag 0", "0", db::DateTime::fromDate(2021, 4, 5), true},
        {"no flag line", "", db::DateTime::fromDate(2021, 4, 5), false},
        {"note never in force", "1", std::nullopt, false},
        {"note in force later", "1", db::DateTime::fromDate(2027, 1, 1), false},
        {"note dated before 2021", "1", db::DateTime::fromDate(2020, 12, 1), false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        FonteFixaNFCe f;
        f.indIntermed = k.indIntermed;
        f.vigencia = k.vigencia;
        TNFCe c;
        ASSERT_TRUE(GerarTX2NFCe(c, f, contextoNFCe()));
        EXPECT_FALSE(temLinhaNFCe(c.NFCe, "INCLUIRPARTE=YB"));
        // The payments see "0" in each case, even where the header asked for "1" or had no flag
        // line.
        EXPECT_EQ(f.flagVisto, "0");
        // For the case without a flag the searched text is the bare "indIntermed_b25c=", so a line
        // written with no value would be caught as well.
        EXPECT_EQ(temLinhaNFCe(c.NFCe, "indIntermed_b25c=" + k.indIntermed), k.linhaFica);
    }
}

// The four codes are refused while the clock (19 December 2026) is before the date set here (1
// March 2027). Code "03" runs through the same setup as the control and must pass without a log
// line.
TEST(NFCeTX2, APaymentMeansOf16To19BeforeItsDateStopsWithTheRedLine) {
    for (const char* meio : {"16", "17", "18", "19", "03"}) {
        SCOPED_TRACE(meio);
        FonteFixaNFCe f;
        f.vigencia = db::DateTime::fromDate(2027, 3, 1);
        f.pags = {{meio, {std::string("tPag_YA02=") + meio}}};
        std::vector<std::pair<std::string, CorLog>> log;
        TNFCe c;
        const bool segue = GerarTX2NFCe(c, f, contextoNFCe(&log));
        if (std::string(meio) == "03") {
            EXPECT_TRUE(segue);
            EXPECT_TRUE(log.empty());
            continue;
        }
        EXPECT_FALSE(segue);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].second, CorLog::Vermelho);
        EXPECT_EQ(log[0].first, "Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir do dia " +
                                    db::DateTime::fromDate(2027, 3, 1).toString() + " para o ambiente de Homologação.");
        // The refusal comes before the closing line, so the coupon is never left with a text that
        // looks complete.
        EXPECT_FALSE(temLinhaNFCe(c.NFCe, "SALVAR"));
    }
}

TEST(NFCeTX2, TheChangeGoesAfterSALVAROnlyWithVersion310AndTheNFePaysOnlyWith400) {
    struct Caso {
        TTipoEnvioNFCe tipo;
        const char* versao;
        bool pagamentos;
        bool valorTroco;
    };
    // versao_xml varies while versao_xml_nfce stays "4.00" from the context. For an NFC-e the YA
    // part is written with both versions and "3.10" adds the change line; for an NF-e the two
    // exclude each other.
    const Caso casos[] = {{TTipoEnvioNFCe::teNFCE, "3.10", true, true},
                          {TTipoEnvioNFCe::teNFCE, "4.00", true, false},
                          {TTipoEnvioNFCe::TeNFE, "3.10", false, true},
                          {TTipoEnvioNFCe::TeNFE, "4.00", true, false}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.versao) + (k.tipo == TTipoEnvioNFCe::TeNFE ? " NF-e" : " NFC-e"));
        FonteFixaNFCe f;
        TNFCe c;
        c.TipoEnvio = k.tipo;
        ContextoTX2NFCe ctx = contextoNFCe();
        ctx.versao_xml = k.versao;
        ASSERT_TRUE(GerarTX2NFCe(c, f, ctx));
        EXPECT_EQ(temLinhaNFCe(c.NFCe, "INCLUIRPARTE=YA"), k.pagamentos);
        // The change belongs directly after SALVAR, outside the coupon's block. When none is due
        // the expected index is -1, the value posLinhaNFCe gives for a missing line.
        EXPECT_EQ(posLinhaNFCe(c.NFCe, "ValorTroco=5.00"), k.valorTroco ? posLinhaNFCe(c.NFCe, "SALVAR") + 1 : -1);
        // The manager prints on the terminal's printer only for an NFC-e.
        EXPECT_EQ(temLinhaNFCe(c.NFCe, "Impressora=BALCAO"), k.tipo == TTipoEnvioNFCe::teNFCE);
    }
}

// An address made of blanks counts as none. The kind changes the subject and the body between
// NFC-e and NF-e, while the attachment line stays the same.
TEST(NFCeTX2, EmailLinesOnlyForAnAddressWithTheKindsTexts) {
    EXPECT_TRUE(GerarEmailNFCe("", TTipoEnvioNFCe::teNFCE).empty());
    EXPECT_TRUE(GerarEmailNFCe("   ", TTipoEnvioNFCe::TeNFE).empty());
    EXPECT_EQ(GerarEmailNFCe("a@b.com", TTipoEnvioNFCe::teNFCE),
              (std::vector<std::string>{"EmailDestinatario=a@b.com", "Assunto= Você recebeu uma NFC-e!",
                                        "Texto=Segue em anexo o XML e o PDF da NFC-e", "AnexaPDF=1"}));
    EXPECT_EQ(GerarEmailNFCe("a@b.com", TTipoEnvioNFCe::TeNFE),
              (std::vector<std::string>{"EmailDestinatario=a@b.com", "Assunto= Você recebeu uma NF-e!",
                                        "Texto=Segue em anexo o XML e o PDF da NF-e", "AnexaPDF=1"}));
    FonteFixaNFCe f;
    f.mail = "cliente@exemplo.com";
    TNFCe c;
    ASSERT_TRUE(GerarTX2NFCe(c, f, contextoNFCe()));
    // The e-mail lines close the text right before SALVAR. Were AnexaPDF missing, the left side
    // would be -1 + 1 = 0, the index where INCLUIR stands, so the check would still fail.
    EXPECT_EQ(posLinhaNFCe(c.NFCe, "AnexaPDF=1") + 1, posLinhaNFCe(c.NFCe, "SALVAR"));
}

// Uses a real database session opened by the host helper. The coupon row is inserted without a
// commit, so the writer has to work on that same connection to find it.
TEST(NFCeTX2, TheTextIsStoredOnTheCouponInsideTheHostsTransaction) {
    test::HostPDVTeste host;
    ASSERT_TRUE(host.abre());
    db::Database& b = ConexaoPontoVenda();
    b.execute("insert into orbek_pdv.cupom (id_cupom, codigo_empresa, situacao) values (135101, 13501, 'D')");
    TNFCe c;
    c.id_NFCe = 135101;
    c.NFCe = {"INCLUIR", "MOD_B06=65", "SALVAR"};
    EXPECT_TRUE(GravarTX2Cupom(c));
    EXPECT_TRUE(b.InTransaction());  // the host's open work is not committed by the writer
    db::Result r = b.execute("select txt2 from orbek_pdv.cupom where id_cupom = 135101");
    // The stored column must equal the lines as textoTX2 joins them, which ties the database copy
    // to the same line format as the rest of the code.
    EXPECT_EQ(std::string(PQgetvalue(r.get(), 0, 0)), textoTX2(c.NFCe));
    // A coupon that is not there: nothing stored, the host's transaction still usable.
    c.id_NFCe = 135199;
    // Id 135199 was never inserted, so the update meets no row and the writer reports false
    // instead of raising.
    EXPECT_FALSE(GravarTX2Cupom(c));
    EXPECT_FALSE(b.InFailedTransaction());
    host.fecha();
}
