// Payment codes and the bank register's rules: the boleto code checks and messages, the digitable
// line turned into a barcode, the cut of a code by a bank's field layout (joined pieces, cents,
// short codes, bad pieces refused whole), the field grid's values, the FEBRABAN collection barcode
// (modulus by value identifier, due date by segment and issue date, reference-quantity values, the
// four blocks), the next layout ORDEM, the field names, the layout copy in one transaction, the
// default account among the bank's own agencies, the default barcode type of a changed bank and
// the cheque page.
#include "payables_fixture.h"

#include "payables/banco_regras.h"
#include "payables/boleto_codigo_barras.h"
#include "payables/u_banco.h"
#include "payables/u_banco_cheque.h"
#include "platform/db/mem_table.h"
#include "platform/ui/messages.h"

#include <QTest>

using namespace orbek;
using namespace orbek::test;

namespace {

// A valid boleto barcode (bank 341, factor 1016, value 123,45) and its digitable line.
const std::string kBarraItau = "34197101600000123451091234567890123456789012";
// Read in groups: 341910912 with check digit 3, 3456789012 with check digit 3, the same ten digits
// with 3 again, then the barcode's own check digit 7, the factor 1016 and the value as ten digits
// of cents. The third group's digit is therefore at index 31 and the barcode's digit at index 32,
// the places the tests below alter.
const std::string kLinhaItau = "34191091233456789012334567890123710160000012345";

// The instruction's columns the layouts and the collection barcode write.
struct LinhaBoleto {
    // One row held in memory, so the cut and fill functions run without a database table behind
    // them.
    db::MemTable t;
    LinhaBoleto() {
        for (const char* f : {"CODIGO_BANCO", "DIGITO_CODIGO_BARRA", "FATOR_VENCIMENTO", "VALOR_DOCUMENTO", "VALOR", "CARTEIRA"})
            t.addField(f, db::FieldType::Float);
        // Text columns, because leading zeros matter in codes; size 60 leaves room for a 48-digit
        // collection line.
        for (const char* f : {"MOEDA", "CAMPO_LIVRE", "NOSSO_NUMERO", "CODIGO_BARRA_BOLETO", "LINHA_DIGITAVEL_BOLETO",
                              "LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2", "LINHA_DIGITAVEL_BLOCO3",
                              "LINHA_DIGITAVEL_BLOCO4"})
            t.addField(f, db::FieldType::String, 60);
        t.addField("DATA_VENCIMENTO_BOLETO", db::FieldType::DateTime);
        t.CreateDataSet();
        // The row stays open after Append, so tests and the functions under test can write its
        // fields at once; columns not yet written are null.
        t.Append();
    }
    db::Field& operator[](const char* c) { return t[c]; }
};

// Turns a refusal into its message and acceptance into an empty string, so one comparison covers
// both outcomes. Only Refusal is caught: an exception outside that type escapes and fails the
// test.
std::string recusa(const std::function<void()>& f) {
    try {
        f();
    } catch (const Refusal& r) {
        return r.what();
    }
    return {};
}

// A layout covering the 44 positions of a barcode without gaps. The last two values of a piece are
// its 1-based start and its length, so {5, "VALOR_DOCUMENTO", "VALOR", 10, 10} takes positions 10
// to 19. CAMPO_LIVRE is split on purpose into 20-24 and 25-44, to make the cut join two pieces.
std::vector<PecaLayoutBoleto> layoutPadrao() {
    return {{1, "CODIGO_BANCO", "BANCO", 1, 3},         {2, "MOEDA", "MOEDA", 4, 1},
            {3, "DIGITO_CODIGO_BARRA", "DV", 5, 1},     {4, "FATOR_VENCIMENTO", "FATOR", 6, 4},
            {5, "VALOR_DOCUMENTO", "VALOR", 10, 10},    {6, "CAMPO_LIVRE", "LIVRE", 20, 5},
            {7, "CAMPO_LIVRE", "LIVRE", 25, 20}};
}

} // namespace

TEST(BoletoCodigo, ChecksOfATypedCodeRefuseByLengthAndCheckDigit) {
    // Replaces the third group's check digit, 3 at index 31, with 0 and leaves the digits it
    // covers as they are.
    const std::string linhaTerceiroErrado = kLinhaItau.substr(0, 31) + "0" + kLinhaItau.substr(32);
    const struct {
        std::string codigo;
        int layout;
        std::string mensagem;
    } casos[] = {
        {kBarraItau, LayoutCodigoBarra, ""},
        {"", LayoutCodigoBarra, ""},
        {kBarraItau + "1", LayoutCodigoBarra, "Atenção! Quantidade de dígitos do Código de Barra Incorreta!"},
        {kBarraItau.substr(0, 4) + "2" + kBarraItau.substr(5), LayoutCodigoBarra,
         "Atenção! Código de Barra Incorreto!\nDígito verificador do Código de Barras não confere!"},
        // Shorter codes are not refused by length; the check digit refuses them.
        {kBarraItau.substr(0, 43), LayoutCodigoBarra,
         "Atenção! Código de Barra Incorreto!\nDígito verificador do Código de Barras não confere!"},
        {kBarraItau.substr(0, 43) + "x", LayoutCodigoBarra,
         "Atenção! Código de Barra Incorreto!\nDígito verificador do Código de Barras não confere!"},
        {kLinhaItau, LayoutLinhaDigitavel, ""},
        {kLinhaItau + "0", LayoutLinhaDigitavel, "Atenção! Quantidade de dígitos da Linha Digitável Incorreta!"},
        {linhaTerceiroErrado, LayoutLinhaDigitavel, "Atenção! Linha Digitável Incorreta!\nDac´s da Linha Digitável não conferem!"},
        // The general check digit (33) is no field digit of the line, but the barcode's own.
        {kLinhaItau.substr(0, 32) + "9" + kLinhaItau.substr(33), LayoutLinhaDigitavel,
         "Atenção! Linha Digitável Incorreta!\nDac´s da Linha Digitável não conferem!"},
        // Field digits right, general digit wrong: its barcode would fail the barcode entry.
        {"55351516737009444444844444444440444444444444877", LayoutLinhaDigitavel,
         "Atenção! Linha Digitável Incorreta!\nDac´s da Linha Digitável não conferem!"},
    };
    // An empty expected message means the code must be accepted, since recusa returns an empty
    // string when nothing is thrown.
    for (const auto& c : casos)
        EXPECT_EQ(recusa([&] { ChecaCodigoBoleto(c.codigo, c.layout); }), c.mensagem) << c.codigo;
}

TEST(BoletoCodigo, EveryLineThatPassesGivesABarcodeThatPasses) {
    // Every one- and two-digit change of a good line: the entry lets through only the lines whose
    // barcode the barcode entry accepts.
    int aceitas = 0;
    // The first changed digit runs through 0 to 9 and the second takes 0, 3, 6 and 9. With j equal
    // to i the second change is skipped, which gives the one-digit changes. Lines with two changes
    // matter because two altered digits can cancel out in a check digit where one would be caught.
    for (std::size_t i = 0; i < kLinhaItau.size(); ++i)
        for (std::size_t j = i; j < kLinhaItau.size(); ++j)
            for (char a = '0'; a <= '9'; ++a)
                for (char b = '0'; b <= '9'; b += 3) {
                    std::string l = kLinhaItau;
                    l[i] = a;
                    if (j != i) l[j] = b;
                    // A refused line makes no promise about its barcode, so only accepted lines go
                    // on to the conversion.
                    if (!recusa([&] { ChecaCodigoBoleto(l, LayoutLinhaDigitavel); }).empty()) continue;
                    ++aceitas;
                    const std::string barra = LinhaDigitavelParaCodBarra(l);
                    // Stops at the first mismatch and prints both codes; going on could print
                    // thousands of failures.
                    ASSERT_EQ(recusa([&] { ChecaCodigoBoleto(barra, LayoutCodigoBarra); }), "") << l << " -> " << barra;
                }
    // Guards against an empty pass: if the entry refused everything, no assertion inside the loops
    // would run. The unchanged line is among those visited, namely when j equals i and a is the
    // digit already there.
    EXPECT_GT(aceitas, 47);
}

// The conversion drops the three group check digits and moves the tail forward. In the first line,
// 0019, the digit 4 and 1016 0000123456 come first, followed by the free digits 12345, 6789012345
// and 6789012345, 44 digits in total.
TEST(BoletoCodigo, DigitableLineBecomesItsBarcode) {
    EXPECT_EQ(LinhaDigitavelParaCodBarra("00191234546789012345767890123457410160000123456"),
              "00194101600001234561234567890123456789012345");
    EXPECT_EQ(LinhaDigitavelParaCodBarra(kLinhaItau), kBarraItau);
}

TEST(BoletoLayout, PiecesGoToTheirColumnsJoinedInOrderWithCents) {
    LinhaBoleto l;
    // No piece of the layout names this column, so its value must survive the cut.
    l["NOSSO_NUMERO"].setAsString("fica");
    AplicaLayoutBoleto(layoutPadrao(), kBarraItau, l.t);
    EXPECT_EQ(l["CODIGO_BANCO"].asFloat(), 341);
    EXPECT_EQ(l["MOEDA"].asString(), "9");
    EXPECT_EQ(l["DIGITO_CODIGO_BARRA"].asFloat(), 7);
    EXPECT_EQ(l["FATOR_VENCIMENTO"].asFloat(), 1016);
    // Positions 10 to 19 hold 0000012345, which is cents: 12345 / 100 = 123.45. The factor above
    // is a plain number and is not divided.
    EXPECT_DOUBLE_EQ(l["VALOR_DOCUMENTO"].asFloat(), 123.45);
    // Index 19 is position 20, so this expects the 5-digit and the 20-digit piece joined into one
    // 25-digit text.
    EXPECT_EQ(l["CAMPO_LIVRE"].asString(), kBarraItau.substr(19));
    EXPECT_EQ(l["NOSSO_NUMERO"].asString(), "fica");

    // Later pieces of a number are joined as digits, leading zeros kept, and converted once.
    const std::vector<PecaLayoutBoleto> partido = {{1, "VALOR_DOCUMENTO", "", 10, 6}, {2, "VALOR_DOCUMENTO", "", 16, 4},
                                                   {3, "FATOR_VENCIMENTO", "", 6, 2}, {4, "FATOR_VENCIMENTO", "", 8, 2}};
    // The value comes as 000001 and 2345. Joined as text they give 0000012345, or 123.45;
    // converting each piece by itself would lose the place of the digits. The factor is likewise
    // 10 and 16, giving 1016.
    AplicaLayoutBoleto(partido, kBarraItau, l.t);
    EXPECT_DOUBLE_EQ(l["VALOR_DOCUMENTO"].asFloat(), 123.45);
    EXPECT_EQ(l["FATOR_VENCIMENTO"].asFloat(), 1016);
}

TEST(BoletoLayout, ACodeTheLayoutCannotCutChangesNothing) {
    LinhaBoleto l;
    l["CAMPO_LIVRE"].setAsString("antes");
    std::vector<PecaLayoutBoleto> linha = layoutPadrao();
    // This piece ends at 45 + 3 - 1 = 47, beyond the 44 digits of the barcode. The refusal quotes
    // both numbers, so the furthest position is compared with the length of the code given.
    linha.push_back({8, "CAMPO_LIVRE", "", 45, 3});
    EXPECT_EQ(recusa([&] { AplicaLayoutBoleto(linha, kBarraItau, l.t); }),
              "Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a parametrização desse banco!\r"
              "Existem campos parametrizados que vão até a posição 47 e o código de barras informado possui apenas 44 "
              "posições.");
    // A piece that is not a number refuses the whole cut: the columns before it keep their values.
    const std::string letras = kBarraItau.substr(0, 9) + "00000A2345" + kBarraItau.substr(19);
    EXPECT_NE(recusa([&] { AplicaLayoutBoleto(layoutPadrao(), letras, l.t); }), "");
    // The bank piece comes before the bad value piece and is valid by itself. Finding it still
    // null shows that the pieces are checked before the first column is written.
    EXPECT_TRUE(l["CODIGO_BANCO"].isNull());
    EXPECT_EQ(l["CAMPO_LIVRE"].asString(), "antes");
    EXPECT_NE(recusa([&] { AplicaLayoutBoleto({{1, "NAO_EXISTE", "", 1, 3}}, kBarraItau, l.t); }), "");
    // No layout: nothing to cut, nothing refused.
    EXPECT_EQ(recusa([&] { AplicaLayoutBoleto({}, "1", l.t); }), "");
}

TEST(BoletoLayout, GridShowsAndWritesBackColumnValues) {
    LinhaBoleto l;
    // An empty column shows as one blank, not as an empty string, for text and numbers alike;
    // writing that blank back below makes the column null again.
    EXPECT_EQ(ValorCampoGradeBoleto(l["CAMPO_LIVRE"]), " ");
    EXPECT_EQ(ValorCampoGradeBoleto(l["VALOR_DOCUMENTO"]), " ");
    l["VALOR_DOCUMENTO"].setAsFloat(123.45);
    l["FATOR_VENCIMENTO"].setAsFloat(1016);
    l["CAMPO_LIVRE"].setAsString("00123");
    // Amounts are shown with a decimal comma, the factor without decimals, and text exactly as
    // stored, so 00123 keeps its zeros.
    EXPECT_EQ(ValorCampoGradeBoleto(l["VALOR_DOCUMENTO"]), "123,45");
    EXPECT_EQ(ValorCampoGradeBoleto(l["FATOR_VENCIMENTO"]), "1016");
    EXPECT_EQ(ValorCampoGradeBoleto(l["CAMPO_LIVRE"]), "00123");

    GravaCampoGradeBoleto(l["CAMPO_LIVRE"], " ");
    EXPECT_TRUE(l["CAMPO_LIVRE"].isNull());
    GravaCampoGradeBoleto(l["VALOR_DOCUMENTO"], "12,5");
    EXPECT_DOUBLE_EQ(l["VALOR_DOCUMENTO"].asFloat(), 12.5);
    // A point is accepted as decimal separator as well as the comma shown by the grid.
    GravaCampoGradeBoleto(l["VALOR_DOCUMENTO"], "7.25");
    EXPECT_DOUBLE_EQ(l["VALOR_DOCUMENTO"].asFloat(), 7.25);
    EXPECT_NE(recusa([&] { GravaCampoGradeBoleto(l["VALOR_DOCUMENTO"], "doze"); }), "");
    // The refused text must not clear or change the column: it still holds 7.25 from the write
    // before.
    EXPECT_DOUBLE_EQ(l["VALOR_DOCUMENTO"].asFloat(), 7.25);
}

TEST(BoletoLayout, ReadsTheTypesRowsByOrderFromTheRegister) {
    // Relies on the register rows of the test database for type 103 and only reads them, so the
    // test needs no fixture to restore anything.
    const std::vector<PecaLayoutBoleto> itau = LeLayoutBoleto(dataBase(), 103, LayoutCodigoBarra);
    ASSERT_FALSE(itau.empty());
    EXPECT_EQ(itau.front().NomeCampo, "CODIGO_BANCO");
    // The furthest position reached by any piece: 44 for the barcode rows and 47 for the digitable
    // line rows of the same type.
    EXPECT_EQ(PosicaoMaximaLayout(itau), 44);
    const std::vector<PecaLayoutBoleto> linha = LeLayoutBoleto(dataBase(), 103, LayoutLinhaDigitavel);
    EXPECT_EQ(PosicaoMaximaLayout(linha), 47);
    LinhaBoleto l;
    AplicaLayoutBoleto(linha, kLinhaItau, l.t);
    // In the digitable line the free digits lie in three runs, 5-9, 11-20 and 22-31, with check
    // digits between them. The rows must join them back into the same 25 digits that the barcode
    // holds in one run.
    EXPECT_EQ(l["CAMPO_LIVRE"].asString(), kBarraItau.substr(19));
    EXPECT_DOUBLE_EQ(l["VALOR_DOCUMENTO"].asFloat(), 123.45);
    // A pinned type has only its own row.
    ASSERT_EQ(LeLayoutBoleto(dataBase(), 104, LayoutCodigoBarra).size(), 1u);
    // An unknown type gives an empty layout instead of a refusal.
    EXPECT_TRUE(LeLayoutBoleto(dataBase(), 0, LayoutCodigoBarra).empty());
}

// The 44 digits are cut into four blocks of 11, each followed by its own check digit. For
// 83610000001, modulus 10 with weights 2 and 1 from the right sums to 16, giving 4; for
// 83840000001, modulus 11 with weights 2 to 9 sums to 95, remainder 7, also giving 4. The third
// digit chooses the modulus and whether the value is money.
TEST(ArrecadacaoCodigo, DecomposesByTheValueIdentifiersModulusAndSegment) {
    const db::DateTime emissao = db::DateTime::fromDate(2026, 1, 10);
    const db::DateTime dezembro = db::DateTime::fromDate(2026, 12, 31);
    const struct {
        std::string codigo;
        std::vector<std::string> blocos;
        db::DateTime vencimento;
        bool reais;
    } casos[] = {
        // Identifier 6: modulus 10; date at 20-27.
        {"83610000001234500012026123112345678901234567", {"836100000014", "234500012021", "612311234563", "789012345672"},
         dezembro, true},
        // Identifier 8: modulus 11.
        {"83840000001234500012026123112345678901234567", {"838400000014", "234500012021", "612311234560", "789012345675"},
         dezembro, true},
        // Segment 6: date at 24-31.
        {"86620000001234500010002202612311234567890123", {"866200000010", "234500010009", "220261231124", "345678901231"},
         dezembro, true},
        // Identifier 7: a reference quantity.
        {"83790000001234500012026123112345678901234567", {"837900000014", "234500012021", "612311234563", "789012345672"},
         dezembro, false},
        // A date before the title's issue date gives none.
        {"83660000001234500012020010112345678901234567", {"836600000019", "234500012021", "001011234562", "789012345672"},
         db::DateTime(), true},
    };
    for (const auto& c : casos) {
        const TCodBarFEBRABAN r = DecompoeCodBarFEBRABAN(c.codigo, emissao);
        EXPECT_EQ(r.codigoBarra, c.codigo);
        EXPECT_EQ((std::vector<std::string>{r.linhaDigitavelBloco1, r.linhaDigitavelBloco2, r.linhaDigitavelBloco3,
                                            r.linhaDigitavelBloco4}),
                  c.blocos)
            << c.codigo;
        // Serials are compared so that an absent date, the default DateTime, can be checked in the
        // same way as a real one.
        EXPECT_EQ(r.DataVencimento.serial(), c.vencimento.serial()) << c.codigo;
        EXPECT_EQ(CodBarFEBRABANComVencimento(c.codigo, emissao), c.vencimento.serial() > 0) << c.codigo;
        // Positions 5 to 15 are read as 00000012345, or 123.45, even for identifier 7; only
        // ValorEmReais tells the caller that the figure is a quantity and not money.
        EXPECT_DOUBLE_EQ(r.Valor, 123.45);
        EXPECT_EQ(r.ValorEmReais, c.reais);
        // The way back: dropping the last digit of each 12-digit block and joining the rest must
        // give the original 44 digits.
        EXPECT_EQ(CodBarDosBlocosFEBRABAN(c.blocos[0], c.blocos[1], c.blocos[2], c.blocos[3]), c.codigo);
    }
    // The first case's code with its fourth digit, the general check digit, changed from 1 to 2.
    EXPECT_EQ(recusa([] { DecompoeCodBarFEBRABAN("83620000001234500012026123112345678901234567", {}); }),
              "Atenção! Dígito Verificador não confere!");
    EXPECT_EQ(recusa([] { DecompoeCodBarFEBRABAN("836100000012345000120261231123456789012345670", {}); }),
              "Atenção! Quantidade de dígitos do Código de Barra Incorreta!");
    // With 43 digits the answer is simply false; unlike the decomposition, this query does not
    // refuse a code of the wrong length.
    EXPECT_FALSE(CodBarFEBRABANComVencimento("8361000000123450001202612311234567890123456", {}));
}

// A block is judged together with block 1, whose third digit selects the modulus. That is why
// 612311234563 passes with modulus 10 but needs a final 0 under modulus 11, and why an incomplete
// block 1 is an error of its own. An empty block passes, even while block 1 is empty.
TEST(ArrecadacaoCodigo, BlocksAreCheckedWhenLeft) {
    const std::string b1 = "836100000014";
    const struct {
        std::string bloco, bloco1;
        std::optional<ErroBlocoFEBRABAN> erro;
    } casos[] = {
        {"", "", std::nullopt},
        {"234500012021", b1, std::nullopt},
        {"23450001202", b1, ErroBlocoFEBRABAN::Tamanho},
        {"234500012021", "83610", ErroBlocoFEBRABAN::Bloco1},
        {"234500012022", b1, ErroBlocoFEBRABAN::Digito},
        // Block 1's third digit (8) chooses modulus 11.
        {"612311234563", "838400000014", ErroBlocoFEBRABAN::Digito},
        {"612311234560", "838400000014", std::nullopt},
    };
    for (const auto& c : casos) {
        std::optional<ErroBlocoFEBRABAN> erro;
        std::string mensagem;
        try {
            ChecaBlocoFEBRABAN(c.bloco, c.bloco1);
        } catch (const RecusaBlocoFEBRABAN& r) {
            // The kind of error travels in the exception next to the text, so a caller can tell
            // the cases apart without comparing messages.
            erro = r.Erro;
            mensagem = r.what();
        }
        EXPECT_EQ(erro, c.erro) << c.bloco << " / " << c.bloco1;
        if (erro == ErroBlocoFEBRABAN::Digito) {
            EXPECT_EQ(mensagem, "Atenção! Dígito Verificardo não confere!");
        }
        if (erro == ErroBlocoFEBRABAN::Bloco1) {
            EXPECT_EQ(mensagem, "Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais blocos. Por favor verifique.");
        }
    }
    // The last block has only 11 digits, so there is no barcode yet: the result is an empty string
    // and not a refusal.
    EXPECT_EQ(CodBarDosBlocosFEBRABAN(b1, "234500012021", "612311234563", "78901234567"), "");
}

TEST(ArrecadacaoCodigo, FillsTheRowAndKeepsMoneyForAReferenceQuantity) {
    LinhaBoleto l;
    l["VALOR"].setAsFloat(50);
    l["VALOR_DOCUMENTO"].setAsFloat(50);
    const db::DateTime antes = db::DateTime::fromDate(2026, 5, 5);
    l["DATA_VENCIMENTO_BOLETO"].setAsDateTime(antes);
    // Identifier 7 carries a quantity, so both money columns must keep 50, while the line and the
    // due date are still written. The empty issue date does not hold back the due date.
    GravaCodBarFEBRABAN(DecompoeCodBarFEBRABAN("83790000001234500012026123112345678901234567", {}), l.t, true);
    EXPECT_EQ(l["VALOR"].asFloat(), 50);
    EXPECT_EQ(l["VALOR_DOCUMENTO"].asFloat(), 50);
    EXPECT_EQ(l["LINHA_DIGITAVEL_BOLETO"].asString(), "837900000014234500012021612311234563789012345672");
    EXPECT_EQ(l["DATA_VENCIMENTO_BOLETO"].asDateTime().serial(), db::DateTime::fromDate(2026, 12, 31).serial());

    l["DATA_VENCIMENTO_BOLETO"].setAsDateTime(antes);
    // The code's date, 2020-01-01, is before the issue date, so it yields no due date and the row
    // keeps the one it had instead of being cleared. With the last argument false, VALOR takes
    // 123.45 and VALOR_DOCUMENTO stays at 50.
    GravaCodBarFEBRABAN(DecompoeCodBarFEBRABAN("83660000001234500012020010112345678901234567", db::DateTime::fromDate(2026, 1, 1)),
                        l.t, false);
    EXPECT_DOUBLE_EQ(l["VALOR"].asFloat(), 123.45);
    EXPECT_EQ(l["VALOR_DOCUMENTO"].asFloat(), 50);
    EXPECT_EQ(l["DATA_VENCIMENTO_BOLETO"].asDateTime().serial(), antes.serial());
    EXPECT_EQ(l["LINHA_DIGITAVEL_BLOCO3"].asString(), "001011234562");
}

// Keeps banks 9901 and 9902 for the layout tests. Their rows are deleted before and after each
// test, so an interrupted run cannot disturb the next one.
struct BancoRegistroTest : PayablesTest {
    void SetUp() override {
        PayablesTest::SetUp();
        dataBase().execute("delete from orbek_fin.config_boleto where codigo_banco in (9901, 9902)");
    }
    void TearDown() override {
        db::Database& d = dataBase();
        // Must come first: after a failed statement PostgreSQL rejects further commands until the
        // transaction is rolled back, and deletes made inside an open transaction could be undone
        // with it.
        if (d.InTransaction()) d.Rollback();
        d.execute("delete from orbek_fin.config_boleto where codigo_banco in (9901, 9902)");
        // The copy test adds this constraint and leaves it in place; while it exists, rows for
        // bank 9902 cannot be inserted.
        d.execute("alter table orbek_fin.config_boleto drop constraint if exists teste_copia_falha");
        PayablesTest::TearDown();
    }
    // "tipo:ordem:campo" of a bank's rows.
    static std::vector<std::string> linhas(double banco) {
        // The casts make the numbers print without decimals, and the ordering makes the list
        // comparable as a whole.
        db::Result r = dataBase().execute("select tipo::int || ':' || ordem::int || ':' || nome_campo from orbek_fin.config_boleto"
                                          " where codigo_banco = $1 order by tipo, ordem",
                                          {db::Value(banco)});
        std::vector<std::string> out;
        for (int i = 0; i < PQntuples(r.get()); ++i) out.emplace_back(PQgetvalue(r.get(), i, 0));
        return out;
    }
    // Position and length are fixed at 1, because the tests using these rows look only at kind,
    // order and column name.
    static void linha(double banco, int tipo, int ordem, const char* campo) {
        dataBase().execute("insert into orbek_fin.config_boleto (ordem, codigo_banco, nome_campo, posicao, tamanho, tipo)"
                           " values ($1, $2, $3, 1, 1, $4)",
                           {db::Value(ordem), db::Value(banco), db::Value(campo), db::Value(tipo)});
    }
};

TEST_F(BancoRegistroTest, NextOrderIsTableWideAndStartsAtZero) {
    db::Database& d = dataBase();
    // The whole layout table is emptied below, so the work is done in a transaction and rolled
    // back to bring the register's rows back.
    d.StartTransaction();
    d.execute("delete from orbek_fin.config_boleto");
    EXPECT_EQ(ProximaOrdemConfigBoleto(d), 0);
    linha(9901, 0, 0, "CAMPO_LIVRE");
    linha(9902, 0, 41, "CAMPO_LIVRE");
    // The highest order, 41, belongs to another bank than the 0, and the next is still 41 + 1 =
    // 42: the sequence is shared by all banks.
    EXPECT_EQ(ProximaOrdemConfigBoleto(d), 42);
    d.Rollback();
}

TEST_F(BancoRegistroTest, FieldNamesAreThoseOfThePaymentInstruction) {
    const std::vector<std::string> nomes = NomesCamposConfigBoleto(dataBase());
    EXPECT_NE(std::find(nomes.begin(), nomes.end(), "MOEDA"), nomes.end());
    // Letter case and surrounding blanks are ignored when a name is checked; an empty name is not
    // valid.
    for (const auto& [nome, valido] : std::vector<std::pair<std::string, bool>>{
             {"campo_livre", true}, {" VALOR_DOCUMENTO ", true}, {"XYZ", false}, {"", false}})
        EXPECT_EQ(NomeCampoConfigBoletoValido(dataBase(), nome), valido) << nome;
}

TEST_F(BancoRegistroTest, CopyReplacesOnlyTheChosenKindsAtOnce) {
    linha(9901, 0, 1, "CODIGO_BANCO");
    linha(9901, 1, 2, "CAMPO_LIVRE");
    linha(9902, 0, 7, "MOEDA");
    linha(9902, 1, 8, "MOEDA");
    db::Database& d = dataBase();
    // The two flags select kinds 0 and 1 in that order, so {false, true} counts only the row
    // 1:8:MOEDA.
    EXPECT_EQ(ContaConfigBoleto(d, 9902, {false, true}), 1);
    EXPECT_EQ(ContaConfigBoleto(d, 9902, {true, true}), 2);

    // Only kind 1 is replaced: 1:8:MOEDA gives way to the source's 1:2:CAMPO_LIVRE, with the
    // source's order number, while 0:7:MOEDA stays.
    EXPECT_TRUE(CopiaConfigBoleto(d, 9901, 9902, {false, true}));
    EXPECT_EQ(linhas(9902), (std::vector<std::string>{"0:7:MOEDA", "1:2:CAMPO_LIVRE"}));
    EXPECT_TRUE(CopiaConfigBoleto(d, 9901, 9902, {true, true}));
    EXPECT_EQ(linhas(9902), (std::vector<std::string>{"0:1:CODIGO_BANCO", "1:2:CAMPO_LIVRE"}));

    // With no kind chosen the copy reports false and leaves the target's rows alone.
    EXPECT_FALSE(CopiaConfigBoleto(d, 9901, 9902, {false, false}));
    EXPECT_EQ(linhas(9902).size(), 2u);
    // Source and target must differ, since the copy deletes the target's rows before inserting and
    // would remove what it is meant to read.
    EXPECT_EQ(recusa([&] { CopiaConfigBoleto(d, 9901, 9901, {true, true}); }),
              "Não é permitido fazer a copia para o mesmo banco!");

    // An insert the database refuses undoes the delete before it.
    d.execute("alter table orbek_fin.config_boleto add constraint teste_copia_falha check (codigo_banco <> 9902) not valid");
    EXPECT_THROW(CopiaConfigBoleto(d, 9901, 9902, {true, true}), db::DatabaseError);
    // The copy has to end its own transaction on failure, not leave it open for the caller.
    EXPECT_FALSE(d.InTransaction());
    EXPECT_EQ(linhas(9902), (std::vector<std::string>{"0:1:CODIGO_BANCO", "1:2:CAMPO_LIVRE"}));
}

TEST_F(BancoRegistroTest, DefaultAccountIsSoughtAmongTheBanksOwnAgencies) {
    db::Database& d = dataBase();
    d.StartTransaction();
    d.execute("insert into orbek_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia) values (9901, 1, '9901'),"
              " (9902, 237, '9902')");
    // The same account number exists at both banks, so a search by number alone could return the
    // wrong one; the agency's bank has to decide.
    d.execute("insert into orbek_fin.conta_corrente (sequencial_conta_corrente, codigo_banco, numero_conta, sequencial_agencia)"
              " values (99011, 1, '55555', 9901), (99021, 237, '55555', 9902)");
    EXPECT_EQ(ContaCorrentePadraoBanco(d, 237, "55555"), 99021);
    EXPECT_EQ(ContaCorrentePadraoBanco(d, 1, " 55555 "), 99011);
    EXPECT_EQ(ContaCorrentePadraoBanco(d, 341, "55555"), std::nullopt);
    // An empty number finds no account, and the result is nullopt rather than a key of zero.
    EXPECT_EQ(ContaCorrentePadraoBanco(d, 237, ""), std::nullopt);
    d.Rollback();
}

TEST_F(BancoRegistroTest, AChangedBankTakesItsDefaultTypeAndTheSameBankKeepsTheUsers) {
    db::Database& d = dataBase();
    EXPECT_EQ(BuscaTipoCodBarPadrao(d, 341), 103);
    // Zero means that the bank has no default type.
    EXPECT_EQ(BuscaTipoCodBarPadrao(d, 33), 0);
    EXPECT_EQ(DescricaoTipoCodBar(d, 103, 341), "BOLETO ITAÚ");
    // Type 103 exists but belongs to bank 341, so under bank 237 its description is empty.
    EXPECT_EQ(DescricaoTipoCodBar(d, 103, 237), "");

    // Holds the bank last handled and is updated by the call. Moving from 237 to 341 counts as a
    // change, so the user's 102 gives way to the default 103; the next call sees the same bank and
    // keeps 104.
    double ultimo = 237;
    EXPECT_EQ(TipoCodBarAposBanco(d, 341, true, ultimo, 102, true), 103);
    EXPECT_EQ(ultimo, 341);
    // Tabbing through with the same bank keeps the user's type.
    EXPECT_EQ(TipoCodBarAposBanco(d, 341, true, ultimo, 104, true), 104);
    // A bank without a default keeps the type; a row without a type takes the default.
    EXPECT_EQ(TipoCodBarAposBanco(d, 33, true, ultimo, 104, true), 104);
    EXPECT_EQ(ultimo, 33);
    ultimo = 341;
    // The bank has not changed, but the row has no type yet, so the default is taken anyway.
    EXPECT_EQ(TipoCodBarAposBanco(d, 341, true, ultimo, 0, false), 103);
}

TEST(BancoCheque, EmptyLayoutIsStoredAsZerosAndOneChequeAndPagesWiden) {
    db::MemTable b;
    for (const std::string& c : ColunasLayoutCheque()) b.addField(c, db::FieldType::Float);
    b.CreateDataSet();
    b.Append();
    // The only measure filled in; the call below must keep it while nulls become 0 and the number
    // of cheques becomes 1.
    b["LARGURA"].setAsFloat(80);
    PreencheLayoutChequeVazio(b);
    EXPECT_EQ(b["QUANTIDADE_CHEQUES"].asFloat(), 1);
    EXPECT_EQ(b["LARGURA"].asFloat(), 80);
    EXPECT_FALSE(b["COLUNA_ANO_CHEQUE3"].isNull());
    EXPECT_FALSE(PaginaChequeBanco(b).Oitavos);
    b["QUANTIDADE_CHEQUES"].setAsFloat(2);
    // Two cheques side by side, each 80 wide, make a page of 160 columns, and the second cheque,
    // index 1, starts at 80.
    const PaginaCheque p = PaginaChequeBanco(b);
    EXPECT_EQ(p.colunas(), 160);
    EXPECT_EQ(p.deslocamento(1), 80);
    EXPECT_EQ(ColunasLayoutCheque().size(), 28u);
}

// The register's screens on bank 9901: a new bank is stored with an empty cheque layout as zeros
// and one cheque, and its default account is the typed number among its own agencies' accounts; a
// position typed in a cheque dialog stays in the row when the dialog is cancelled; an unknown
// layout column name is refused.
TEST_F(BancoRegistroTest, RegisterStoresANewBankAndKeepsWhatTheDialogsTyped) {
    db::Database& d = dataBase();
    d.execute("delete from orbek_fin.banco where codigo_banco = 9901");
    d.execute("insert into orbek_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia) values (99011, 9901, '1')"
              " on conflict do nothing");
    // The second account has the same number but no agency, so it must not be chosen as the
    // default of bank 9901. Rows left by an interrupted run are tolerated by the conflict clause.
    d.execute("insert into orbek_fin.conta_corrente (sequencial_conta_corrente, codigo_banco, numero_conta, sequencial_agencia)"
              " values (990111, 9901, '777', 99011), (990112, 1, '777', null) on conflict do nothing");
    ui::ScriptedDialogs script;
    F_Banco = ui::create<TF_Banco>(nullptr);
    db::Query& q = F_Banco->MainTable;
    q.Open();
    q.Append();
    q["CODIGO_BANCO"].setAsFloat(9901);
    q["NOME_BANCO"].setAsString("BANCO TESTE");
    q["NUMERO_CONTA"].setAsString("777");
    q["LARGURA"].setAsFloat(80);
    q.Post();
    // Post only completes the row in the data set; this call sends it to the database, where the
    // next query reads it.
    d.ApplyUpdates({&q});
    // In SQL, joining text with a null gives null, so a single column left empty would turn the
    // whole result into "<nulo>". This proves that untouched columns were stored as 0.
    EXPECT_EQ(texto("select sequencial_conta_corrente::bigint || '/' || quantidade_cheques || '/' || largura || '/' ||"
                    " linha_valor || '/' || coluna_ano_cheque3 from orbek_fin.banco where codigo_banco = 9901"),
              "990111/1/80/0/0");

    ASSERT_TRUE(q.Locate("CODIGO_BANCO", db::Value(9901.0)));
    q.Edit();
    auto* dlg = ui::create<TF_BancoDetalheChequeNominal>(nullptr);
    // Queued before ShowModal, which does not return until the dialog closes; the typing and the
    // cancel click have to run while it is open.
    later([&] {
        // Selecting the present text first makes the typed 12 replace it instead of being added to
        // it.
        dlg->edtLinha->selectAll();
        QTest::keyClicks(dlg->edtLinha, QStringLiteral("12"));
        dlg->B_Cancela->Click();
    });
    dlg->ShowModal();
    dlg->Free();
    EXPECT_EQ(q["LINHA_NOMINAL"].asFloat(), 12);
    // Drops the typed 12 from the row, so the bank is not left in edit for the steps that follow.
    q.Cancel();

    auto* cfg = ui::create<TF_BancoConfigBoleto>(nullptr);
    cfg->MainTable = &q;
    cfg->edtCampo->setText(QStringLiteral("XYZ"));
    // The exit handler is called directly, so the check does not depend on the window having
    // focus.
    EXPECT_EQ(recusa([&] { cfg->CampoExit(cfg->edtCampo); }), "Nome de Campo Inválido!");
    cfg->edtCampo->setText(QStringLiteral("campo_livre"));
    EXPECT_EQ(recusa([&] { cfg->CampoExit(cfg->edtCampo); }), "");
    cfg->Free();
    // Freed after the layout screen, whose MainTable points to a query owned by this one; the
    // global is then cleared so that nothing reaches the freed screen.
    F_Banco->Free();
    F_Banco = nullptr;
    // The fixture clears only layout rows, so the test removes its own accounts, agency and bank,
    // dependants first.
    d.execute("delete from orbek_fin.conta_corrente where sequencial_conta_corrente in (990111, 990112)");
    d.execute("delete from orbek_fin.agencia where sequencial_agencia = 99011");
    d.execute("delete from orbek_fin.banco where codigo_banco = 9901");
}
