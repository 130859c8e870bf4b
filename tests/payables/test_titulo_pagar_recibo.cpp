// Payment receipts of payable titles: the sentences and amounts each layout states, the payment
// date's range, the first-four and all-payments lists, one receipt per payee with its own amount,
// and the title's charges and discounts adding up to the net stated.
#include "payables_fixture.h"

#include "frame/u_orbek_clausula_in.h"
#include "payables/titulo_pagar_recibo.h"
#include "payables/u_titulo_pagar_data_pagamento.h"
#include "platform/ui/messages.h"
#include "tests/platform/ui/ui_fixture.h"
#include "platform/db/value.h"

#include <QDate>
#include <QStringList>

namespace orbek::test {
namespace {

// The day is taken from DataHoraServidor instead of the local clock, because the rows below are
// dated with the database's current_date. Two different sources could disagree around midnight and
// shift every expected receipt by a day.
QDate hoje() {
    const db::DateTime d = DataHoraServidor();
    return QDate(d.year(), d.month(), d.day());
}

// Builds an SQL expression, not a date. A negative offset is valid as well: dia(-3) gives
// "current_date + -3", three days ago.
std::string dia(int dias) { return "current_date + " + std::to_string(dias); }

// Inserts a title of company 1 that was issued ten days ago and fell due five days ago, so it
// starts out five days late. The layout A test counts on those five days for its interest. The
// optional extra text is the body of an UPDATE's SET list, written as column = value pairs, and it
// may also override a column the insert has just filled.
void titulo(int chave, int fornecedor, const std::string& numero, double valor, const std::string& extra = {}) {
    dataBase().execute("insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo,"
                       " valor, origem, data_emissao, data_vencimento, data_vencimento_original, sequencial_especie_titulo)"
                       " values (" + std::to_string(chave) + ", 1, " + std::to_string(fornecedor) + ", '" + numero + "', " +
                       orbek::db::fixedNumber(valor, 6) + ", 'D', current_date - 10, current_date - 5, current_date - 5, 5)");
    if (!extra.empty())
        dataBase().execute("update orbek_fin.titulo_pagar set " + extra + " where sequencial_titulo_pagar = " + std::to_string(chave));
}

// Records a payment dated relative to today, with negative days for the past. The same amount goes
// into valor_baixado and valor_liquido, so a test cannot tell from the figure which of the two
// columns a receipt read. An empty obs is stored as null, not as an empty string.
void pagamento(int chave, int titulo, int dias, double valor, int tipo = 1, int movimento = 801, const std::string& obs = {}) {
    dataBase().execute("insert into orbek_fin.pagamento_titulo (sequencial_pagamento_titulo, sequencial_titulo_pagar, data, valor_baixado,"
                       " valor_liquido, codigo_tipo_baixa, id_movimento_bancario, observacao) values (" +
                       std::to_string(chave) + ", " + std::to_string(titulo) + ", " + dia(dias) + ", " + orbek::db::fixedNumber(valor, 6) + ", " +
                       orbek::db::fixedNumber(valor, 6) + ", " + std::to_string(tipo) + ", " + std::to_string(movimento) + ", " +
                       (obs.empty() ? std::string("null") : "'" + obs + "'") + ")");
}

// Gives each test its own instance of the form. It is created after the base SetUp and freed
// before the base TearDown, so the form exists only while the base fixture is in place.
struct Recibos : PayablesTest {
    TF_Titulo_Pagar_DataPagamento* r = nullptr;
    void SetUp() override {
        PayablesTest::SetUp();
        r = ui::create<TF_Titulo_Pagar_DataPagamento>(nullptr);
    }
    void TearDown() override {
        r->Free();
        PayablesTest::TearDown();
    }
    // The receipts of a layout over the titles, for the payment day (none: as the list leaves it).
    QStringList imprime(const std::string& layout, std::initializer_list<int> titulos, std::optional<QDate> data = {}) {
        std::vector<db::Value> chaves;
        for (int t : titulos) chaves.emplace_back(static_cast<double>(t));
        // List 0 carries the title keys to the receipt queries. It is emptied first because one
        // test calls imprime several times, and titles left from an earlier call would appear on
        // the next receipt.
        LimpaClausulaIn(0);
        InsereClausulaIn(0, chaves);
        r->Q_Empresa_Report.Close();
        r->Q_Empresa_Report.ParamByName("codigo_empresa").setAsFloat(1);
        r->Q_Empresa_Report.Open();
        const bool comData = layout == "LAYOUT_C" || layout == "LAYOUT_D";
        // AbreRecibo receives only a flag, so the day itself must already be in the control when
        // it runs. Clearing it in the other case keeps a day set by an earlier call from carrying
        // over.
        if (data) r->data_pagamento->setDate(*data);
        else r->data_pagamento->clearDate();
        // Layout A reads from a query of its own, opened here directly; the other layouts share
        // the one AbreRecibo prepares. GeraRecibo needs the right one open before it is called.
        if (layout == "LAYOUT_A") {
            r->Q_Recibo_layoutA.Close();
            r->Q_Recibo_layoutA.Open();
        } else {
            r->AbreRecibo(comData);
        }
        const auto doc = r->GeraRecibo(layout);
        QStringList paginas;
        // Each page becomes one string, so a test can search a whole page at once, and the size of
        // the list is the number of pages.
        for (int i = 0; i < doc->pageCount(); ++i) paginas << doc->pageTexts(i).join(QLatin1Char('\n'));
        return paginas;
    }
};

TEST(ReciboPagar, SentencesDatesAndWords) {
    const QDate d(2026, 3, 5);
    // The sentence depends on the number of payments and on whether the settlement date equals the
    // payment day. One payment settling on 5 March is "total", two are "final"; a title settled on
    // another day or not settled at all is "parcial", whatever the count. With no payments there
    // is no sentence.
    const struct {
        int qtd;
        QDate baixa;
        const char* frase;
    } casos[] = {
        {1, d, "referente ao pagamento total do(s):"},       {1, QDate(), "referente ao pagamento parcial do(s):"},
        {1, d.addDays(3), "referente ao pagamento parcial do(s):"}, {2, d, "referente ao pagamento final do(s):"},
        {3, d.addDays(-1), "referente ao pagamento parcial do(s):"}, {0, d, ""},
    };
    for (const auto& c : casos) EXPECT_EQ(FraseReferenciaRecibo(c.qtd, d, c.baixa), c.frase) << c.qtd;
    // The day counts only from 01/01/1970 to today + 3650 days.
    EXPECT_EQ(DataPagamentoRecibo(d.addDays(3650), d), d.addDays(3650));
    // Both ends of the range are checked from outside: day 3650 was accepted just above, while
    // 3651 and the last day of 1969 yield no date.
    EXPECT_FALSE(DataPagamentoRecibo(d.addDays(3651), d));
    EXPECT_FALSE(DataPagamentoRecibo(QDate(1969, 12, 31), d));
    EXPECT_EQ(DataExtensoRecibo(d), "05 de Março de 2026");
    EXPECT_EQ(ValorExtensoRecibo(1234.56), "(mil, duzentos e trinta e quatro reais e cinquenta e seis centavos)");
    EXPECT_EQ(ValorExtensoRecibo(0), "(zero reais)");
    // Layout C's remarks: the first 4 payments, the title line only when the title changes.
    const std::vector<PagamentoHistorico> p = {{1, "Título No. A: ", "", "primeira"}, {1, "Título No. A: ", "", "segunda"},
                                               {2, "Título No. B: ", "", ""},         {2, "Título No. B: ", "", "quarta"},
                                               {3, "Título No. C: ", "", "quinta"}};
    // Five payments go in and three lines come out. "quinta" is past the limit of four. The third
    // payment has no remark and produces no line, yet it counts towards the four, and its title
    // heading is not lost: it comes out with "quarta", the first remark of that title.
    EXPECT_EQ(ObservacoesReciboC(p), (std::vector<std::pair<std::string, std::string>>{
                                         {"Título No. A: ", "primeira"}, {"", "segunda"}, {"Título No. B: ", "quarta"}}));
}

// Both titles are paid in part, 400 of 1000 and 250 of 500, so a receipt that stated the title's
// value or the sum of both payees would be noticed. The words "quinhentos" and "(mil reais)" are
// the title values that must not appear.
TEST_F(Recibos, LayoutBGivesEachSupplierItsOwnAmountInFiguresAndWords) {
    titulo(760101, 3201, "REC-A1", 1000);
    titulo(760102, 3004, "REC-B1", 500);
    pagamento(760901, 760101, -2, 400);
    pagamento(760902, 760102, -2, 250, 2, 802);
    for (const char* layout : {"LAYOUT_B", "LAYOUT_E", "LAYOUT_F"}) {
        const QStringList p = imprime(layout, {760101, 760102});
        ASSERT_EQ(p.size(), 2) << layout;
        // Ordered by payee: Antônio (3004) first.
        EXPECT_TRUE(p[0].contains(QStringLiteral("Antônio Carlos Mendes"))) << layout;
        EXPECT_TRUE(p[0].contains(QStringLiteral("250,00"))) << layout;
        EXPECT_TRUE(p[0].contains(QStringLiteral("(duzentos e cinquenta reais)"))) << p[0].toStdString();
        EXPECT_FALSE(p[0].contains(QStringLiteral("quinhentos"))) << layout;
        EXPECT_TRUE(p[0].contains(QStringLiteral("REC-B1")));
        EXPECT_TRUE(p[1].contains(QStringLiteral("400,00")));
        EXPECT_TRUE(p[1].contains(QStringLiteral("(quatrocentos reais)"))) << p[1].toStdString();
        EXPECT_FALSE(p[1].contains(QStringLiteral("(mil reais)")));
        EXPECT_EQ(p[1].count(QStringLiteral("DECLARO")), 2) << layout;  // two copies
    }
    EXPECT_TRUE(imprime("LAYOUT_E", {760101})[0].contains(QStringLiteral("Vencimento(s):")));
    const QString f = imprime("LAYOUT_F", {760101})[0];
    EXPECT_TRUE(f.contains(QStringLiteral("Através das formas de Pagamento:")));
    EXPECT_TRUE(f.contains(QStringLiteral("Tipo: Pagamento em Banco"))) << f.toStdString();
    // Only 400 of the 1000 has been paid, which is why the partial settlement text is expected.
    EXPECT_TRUE(f.contains(QString::fromUtf8(kQuitacaoParcialRecibo).trimmed())) << f.toStdString();  // the title is still open
}

// The sentence is tested through stored rows here: the day passed to imprime is compared with the
// title's data_baixa, and the amount covers the payments of that day.
TEST_F(Recibos, LayoutsCAndDSentencesAndPaymentLists) {
    // One payment that settled the title on its day: "total".
    titulo(760103, 3201, "REC-C1", 300, "data_baixa = current_date - 3");
    pagamento(760903, 760103, -3, 300);
    QStringList p = imprime("LAYOUT_C", {760103}, hoje().addDays(-3));
    ASSERT_EQ(p.size(), 1);
    EXPECT_TRUE(p[0].contains(QStringLiteral("referente ao pagamento total do(s):"))) << p[0].toStdString();
    EXPECT_TRUE(p[0].contains(QStringLiteral("(trezentos reais)")));
    // Two payments, the second settling it: "final" on the second day, "parcial" on the first.
    titulo(760104, 3201, "REC-C2", 500, "data_baixa = current_date - 1");
    pagamento(760904, 760104, -4, 200);
    pagamento(760905, 760104, -1, 300);
    EXPECT_TRUE(imprime("LAYOUT_C", {760104}, hoje().addDays(-1))[0].contains(QStringLiteral("referente ao pagamento final do(s):")));
    // On the first day the receipt states 200, not the 500 paid by now, and stays "parcial"
    // because data_baixa falls three days later.
    p = imprime("LAYOUT_D", {760104}, hoje().addDays(-4));
    EXPECT_TRUE(p[0].contains(QStringLiteral("referente ao pagamento parcial do(s):")));
    EXPECT_TRUE(p[0].contains(QStringLiteral("(duzentos reais)")));
    EXPECT_TRUE(p[0].contains(QStringLiteral("Pagamento em Banco Nº 000981 do Banco 237")) ||
                p[0].contains(QStringLiteral("Pagamento em Banco Nº 000981 do Banco"))) << p[0].toStdString();
    EXPECT_TRUE(p[0].contains(QStringLiteral(" no valor de R$200,00"))) << p[0].toStdString();
    // Six payments on one day: C lists 4 (in each copy), D all 6.
    titulo(760105, 3004, "REC-C6", 600);
    for (int i = 0; i < 6; ++i) pagamento(760910 + i, 760105, -2, 100, 1, 801, "obs " + std::to_string(i));
    const auto formas = [](const QString& t) { return t.count(QStringLiteral("Pagamento em Banco Nº")); };
    p = imprime("LAYOUT_C", {760105}, hoje().addDays(-2));
    // Four payments in each of two copies make 8. Layout D lists the six once. Shortening the list
    // does not shorten the amount: the words still state 600, the sum of all six payments.
    EXPECT_EQ(formas(p[0]), 8);
    EXPECT_TRUE(p[0].contains(QStringLiteral("(seiscentos reais)")));
    EXPECT_TRUE(p[0].contains(QStringLiteral("obs 3")));
    // Remarks are numbered from 0, so "obs 3" belongs to the fourth payment and "obs 4" to the
    // first one left out.
    EXPECT_FALSE(p[0].contains(QStringLiteral("obs 4")));
    EXPECT_EQ(formas(imprime("LAYOUT_D", {760105}, hoje().addDays(-2))[0]), 6);
    // A day more than ten years ahead counts as none: no title paid on it.
    imprime("LAYOUT_C", {760105}, hoje().addDays(3651));
    // The pages are ignored here and the query is checked instead, since an empty result is what
    // shows that the rejected day did not fall back to listing the title.
    EXPECT_TRUE(r->Q_Recibo.IsEmpty());
}

// The net is 1000 + 10 + 5 × 1 - 20 = 995. The receipt shows the additions as one figure, 15,00,
// and the discount as 20,00.
TEST_F(Recibos, LayoutAAdditionsAndDiscountsAddUpToTheNet) {
    // Five days late: the fine once (10,00) and 5 days of 1,00; a punctual discount still valid.
    titulo(760106, 3201, "REC-A9", 1000,
           "multa = 10, mora_diaria = 1, desconto = 20, tipo_desconto = 'V', data_desconto = current_date + 2");
    dataBase().execute("update orbek_mat.fornecedor set numero = '12', telefone = '(65) 3333-0000' where codigo_fornecedor = 3201");
    const QStringList p = imprime("LAYOUT_A", {760106});
    ASSERT_EQ(p.size(), 1);
    // The database function must reach the same net as the printed receipt, so a change to either
    // calculation alone fails this test.
    EXPECT_EQ(texto("select orbek_fin.valor_liquido_pagar(760106)"), "995");
    // The words state the title's value, 1000, while 995,00 appears in figures.
    for (const char* t : {"R E C I B O", "1.000,00", "15,00", "20,00", "995,00", "REC-A9", "(mil reais)", "A Importância de :",
                          "Recebemos de ", "44.555.666/0001-50", "(65) 3333-0000"})
        EXPECT_TRUE(p[0].contains(QString::fromUtf8(t))) << t << "\n" << p[0].toStdString();
}

TEST_F(Recibos, EmptyDateIsRefused) {
    // Declared before the click so that the message raised by the handler is recorded instead of
    // waiting for a user.
    ui::ScriptedDialogs script;
    r->data_pagamento->clearDate();
    r->B_OKClick(r->B_OK);
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.texts()[0], QString::fromUtf8("Informe uma data válida !"));
    EXPECT_EQ(script.messages()[0].type, ui::MsgType::Error);
    // The form must not report OK, or its caller would go on without a payment day.
    EXPECT_NE(r->ModalResult(), ui::mrOk);
}

} // namespace
} // namespace orbek::test
