// The available balance by due date report: the screen's checks and messages, what each day and
// element of the company adds up to (bought share of an order, open titles, payments), the two
// layouts read back from PDF, the statement count, and the clock check of the export's show.
#include "balancereport/u_r_saldo_disponivel_vencimento.h"

#include "forms/biblioteca.h"
#include "platform/db/errors.h"
#include "platform/report/output.h"
#include "platform/ui/clock.h"
#include "platform/ui/messages.h"
#include "tests/platform/report/pdf_probe.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

using namespace orbek;

namespace {

constexpr double kEmpresaSaldo = 9;

db::Database& bancoSaldo() {
    static db::Database* banco = [] {
        auto* d = new db::Database(db::kDataBaseAlias);
        d->connect(test::connectionString());
        d->execute("insert into orbek_fis.empresa (codigo_empresa, razao_social) values (9, 'Frigorífico Teste')");
        d->execute("insert into orbek_ven.entidade (id_entidade, codigo_entidade, nome) values "
                   "(9001, 901, 'Rancheiro Um'), (9201, 971, 'Fornecedor Teste')");
        d->execute("insert into orbek_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social) values "
                   "(9902, 9201, 'Fornecedor Teste')");
        return d;
    }();
    return *banco;
}

void sql(const std::string& texto, const std::vector<db::Value>& valores = {}) { bancoSaldo().execute(texto, valores); }

std::string dia(int d, int mes = 6) { return db::DateTime::fromDate(2031, mes, d).toIso(); }

// An order of the test company with the head its items foresee and its total value.
void ordem(double id, double cabecas, double valorTotal, const char* situacao = "FE") {
    sql("insert into orbek_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, situacao, "
        "id_entidade_proprietario, valor_total, data_abate) values ($1, 9, $2, 9001, $3, '2031-05-30')",
        {id, situacao, valorTotal});
    sql("insert into orbek_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, quantidade) "
        "values ($1, $1, $2)",
        {id, cabecas});
}

void parcelaOrdem(double id, double ordem, const std::string& data, const db::Value& valor, double porcentagem) {
    sql("insert into orbek_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, id_ordem_compra_gado, "
        "porcentagem, data, valor_parcela) values ($1, $2, $3, $4, $5)",
        {id, ordem, porcentagem, data, valor});
}

// A lot of the order holding `cabecas` head received from the order's property; invoiced = released
// for invoicing, in a closed settlement and with carcass weighings.
void lote(double id, double ordem, double cabecas, bool faturado) {
    sql("insert into orbek_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, codigo_empresa, data_liberacao_fat) "
        "values ($1, $2, 9, $3)",
        {id, ordem, faturado ? db::Value(dia(1)) : db::Value()});
    sql("insert into orbek_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_propriedade_rural) "
        "values ($1, $2, 77)",
        {id, ordem});
    sql("insert into orbek_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, quantidade) "
        "values ($1, $1, $2)",
        {id, cabecas});
    sql("insert into orbek_pec.lote_abate_curral (id_lote_abate_curral, id_lote_abate, id_item_recebimento_gado, "
        "quantidade) values ($1, $1, $1, $2)",
        {id, cabecas});
    if (faturado) {
        sql("insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado) values ($1, $2, 1) "
            "on conflict do nothing",
            {ordem, ordem});
        sql("insert into orbek_pec.acerto_lote (id_acerto, id_lote_abate) values ($1, $2)", {ordem, id});
        sql("insert into orbek_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate) values ($1, $1)", {id});
    }
}

void diaAlcada(const std::string& data, double previsto, double comprado = 0, double faturado = 0,
               double realizado = 0) {
    sql("insert into orbek_pec.alcada_compra_diaria (codigo_empresa, data, caixa_previsto, valor_comprado, "
        "valor_faturado, realizado, caixa_disponivel) values (9, $1, $2::float8, $3::float8, $4::float8, $5::float8, $2::float8 - $3::float8 - $4::float8 - $5::float8)",
        {data, previsto, comprado, faturado, realizado});
}

// The screen as the user sets it: company, period and layout.
struct Tela {
    explicit Tela(double empresa = kEmpresaSaldo) {
        tela = ui::create<TF_RSaldoDisponivelVencimento>(nullptr);
        tela->Q_empresa.Open();
        tela->DBLookupComboBox1->reload();
        const auto& codigo = tela->Q_empresa.FieldByName("Código");
        for (int r = 0; r < tela->Q_empresa.RecordCount(); ++r)
            if (tela->Q_empresa.valueAt(r, codigo.index()).toDouble() == empresa) tela->DBLookupComboBox1->setCurrentIndex(r);
    }
    ~Tela() {
        if (tela) tela->Free();
    }
    void periodo(int de, int ate, bool sintetico = false) {
        tela->RedivaDateTimeEdit1->setDate(QDate(2031, 6, de));
        tela->RedivaDateTimeEdit2->setDate(QDate(2031, 6, ate));
        tela->rbSintetico->setChecked(sintetico);
        tela->rbAnalitico->setChecked(!sintetico);
    }
    TF_RSaldoDisponivelVencimento* operator->() const { return tela; }
    QPointer<TF_RSaldoDisponivelVencimento> tela;
};

struct Linha {
    std::string dia, ordem, pecuarista, abate;
    double comprado, faturado, realizado;
};

std::vector<Linha> linhas(db::Query& q) {
    std::vector<Linha> out;
    for (q.First(); !q.Eof(); q.Next())
        out.push_back({q.FieldByName("data_alcada").asString(), q.FieldByName("ordem_compra_gado").asString(),
                       q.FieldByName("pecuarista").asString(), q.FieldByName("abate").asString(),
                       q.FieldByName("parcela_comprado").asFloat(), q.FieldByName("parcela_faturado").asFloat(),
                       q.FieldByName("parcela_realizada").asFloat()});
    return out;
}

} // namespace

struct SaldoVencimento : ::testing::Test {
    void SetUp() override {
        bancoSaldo();
        sql("begin");
    }
    void TearDown() override { sql("rollback"); }
};

TEST_F(SaldoVencimento, ReversedPeriodAndNoDataEndSilentlyAfterTheirBoxes) {
    diaAlcada(dia(10), 1000);
    struct Caso {
        double empresa;
        int de, ate;
        bool sintetico;
        const char* mensagem;  // null: runs
    };
    const Caso casos[] = {
        {9, 11, 10, false, "Atenção! A Data Inicial não pode ser maior que a Data Final"},
        {9, 11, 10, true, "Atenção! A Data Inicial não pode ser maior que a Data Final"},
        {9, 12, 14, true, "Não há dados para a Impressão do Relatório! "},
        {9, 12, 14, false, "Não há dados para a Impressão do Relatório! "},
        {0, 1, 30, true, "Não há dados para a Impressão do Relatório! "},  // "< Todas >"
        {0, 1, 30, false, "Não há dados para a Impressão do Relatório! "},
        {9, 10, 10, true, nullptr},
        {9, 10, 10, false, nullptr},
    };
    for (const Caso& c : casos) {
        Tela t(c.empresa);
        t.periodo(c.de, c.ate, c.sintetico);
        ui::ScriptedDialogs caixas;
        if (c.mensagem) {
            EXPECT_THROW(t->AbreConsultas(), SilentAbort) << c.mensagem;
            ASSERT_EQ(caixas.messages().size(), 1u);
            EXPECT_EQ(caixas.last().text, QString::fromUtf8(c.mensagem));
            EXPECT_EQ(caixas.last().type, c.de > c.ate ? ui::MsgType::Warning : ui::MsgType::Information);
        } else {
            EXPECT_EQ(t->AbreConsultas().RecordCount(), 1);
            EXPECT_TRUE(caixas.messages().empty());
        }
    }
}

TEST_F(SaldoVencimento, BoughtLinesAreTheShareOfEachInstalmentNotYetInvoiced) {
    diaAlcada(dia(10), 100000, 1, 0, 0);
    // 40 of 100 head invoiced: 60 % of 10.000,00.
    ordem(9101, 100, 50000);
    lote(9101, 9101, 40, true);
    lote(9102, 9101, 60, false);
    parcelaOrdem(9101, 9101, dia(10), 10000.0, 20);
    // Every lot invoiced: no line.
    ordem(9102, 50, 20000);
    lote(9103, 9102, 50, true);
    parcelaOrdem(9102, 9102, dia(10), 20000.0, 100);
    // No lot yet, an instalment without a value: valor_total x porcentagem / 100, all of it.
    ordem(9103, 10, 30000);
    parcelaOrdem(9103, 9103, dia(10), db::Value(), 25);
    // Items that foresee no head, one lot invoiced: no share can be told, the whole instalment.
    ordem(9104, 0, 8000);
    lote(9104, 9104, 5, true);
    lote(9105, 9104, 5, false);
    parcelaOrdem(9104, 9104, dia(10), 8000.0, 100);
    // Pending and cancelled orders never count.
    ordem(9105, 10, 1000, "PE");
    parcelaOrdem(9105, 9105, dia(10), 1000.0, 100);
    ordem(9106, 10, 1000, "CA");
    parcelaOrdem(9106, 9106, dia(10), 1000.0, 100);

    Tela t;
    t.periodo(10, 10);
    const auto l = linhas(t->AbreConsultas());
    ASSERT_EQ(l.size(), 3u);
    std::map<std::string, double> porOrdem;
    for (const Linha& x : l) {
        porOrdem[x.ordem] = x.comprado;
        EXPECT_EQ(x.pecuarista, "Pecuarista: 9001 - Rancheiro Um");
        EXPECT_EQ(x.abate, "Abate: 30/05/2031");
        EXPECT_EQ(x.faturado, 0);
    }
    EXPECT_NEAR(porOrdem["OC 9101"], 6000, 1e-6);
    EXPECT_NEAR(porOrdem["OC 9103"], 7500, 1e-6);
    EXPECT_NEAR(porOrdem["OC 9104"], 8000, 1e-6);
    EXPECT_FALSE(porOrdem.count("OC 9102"));
}

TEST_F(SaldoVencimento, InvoicedAndPaidLinesComeFromTheSettlementTitlesAndConversions) {
    diaAlcada(dia(12), 100000, 0, 1, 1);
    ordem(9201, 10, 10000, "RE");
    sql("insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado) values (9201, 9201, 1)");
    sql("insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, "
        "data_vencimento, valor) values (9201, 9, 9902, $1, 3000), (9202, 9, 9902, $1, 2000), "
        "(9203, 9, 9902, $1, 500), (9204, 9, 9902, $1, 700)",
        {dia(12)});
    sql("insert into orbek_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, situacao_pagamento, "
        "sequencial_titulo_pagar) values (9201, 9201, 'C', 9201)");
    // Automatic conversion of the settlement into 9202; manual conversion of a note title into 9204.
    sql("insert into orbek_fin.conversao_titulo_pagar (sequencial_conversao, codigo_empresa, id_acerto) "
        "values (9201, 9, 9201), (9202, 9, null)");
    sql("insert into orbek_fin.item_conversao_pagar (sequencial_conversao, sequencial_titulo_origem, "
        "sequencial_titulo_destino) values (9201, null, 9202), (9202, 9203, null), (9202, null, 9204)");
    sql("insert into orbek_mat.vencimentos_nota (sequencial_nota_entrada, sequencial_titulo_pagar) values (9201, 9203)");
    sql("insert into orbek_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto, sequencial_nota_entrada) "
        "values (9201, 9201, 9201)");
    // Two payments on the settlement title that day (one paid in full: its title no longer open).
    sql("insert into orbek_fin.pagamento_titulo (sequencial_pagamento_titulo, sequencial_titulo_pagar, data, "
        "valor_baixado, valor_liquido) values (9201, 9201, $1, 1000, 1000), (9202, 9201, $1, 500, 500), "
        "(9203, 9202, $1, 2000, 2000)",
        {dia(12)});

    Tela t;
    t.periodo(12, 12);
    const auto l = linhas(t->AbreConsultas());
    double faturado = 0, realizado = 0;
    bool fornecedor = false;
    for (const Linha& x : l) {
        faturado += x.faturado;
        realizado += x.realizado;
        if (x.pecuarista == "Fornecedor: 9201 - Fornecedor Teste") {
            fornecedor = true;
            EXPECT_EQ(x.ordem, "");
            EXPECT_EQ(x.abate, "");
            EXPECT_NEAR(x.faturado, 700, 1e-6);
        }
    }
    EXPECT_TRUE(fornecedor);
    EXPECT_NEAR(faturado, 1500 + 700, 1e-6);  // 9201 open 1.500,00, 9202 paid off, 9204 700,00
    EXPECT_NEAR(realizado, 3500, 1e-6);
}

TEST_F(SaldoVencimento, ADayWithoutMovementIsOneZeroLineAndTheTotalsAreTheDaysSum) {
    diaAlcada(dia(15), 1000);
    diaAlcada(dia(16), 2000, 300, 200, 100);
    Tela t;
    t.periodo(15, 15);
    const auto l = linhas(t->AbreConsultas());
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].ordem, "");
    EXPECT_EQ(l[0].pecuarista, "");
    EXPECT_EQ(l[0].abate, "");
    EXPECT_EQ(l[0].comprado + l[0].faturado + l[0].realizado, 0);

    t.periodo(15, 16, true);
    db::Query& s = t->AbreConsultas();
    ASSERT_EQ(s.RecordCount(), 2);
    double previsto = 0, pagar = 0, disponivel = 0;
    for (s.First(); !s.Eof(); s.Next()) {
        previsto += s.FieldByName("caixa_previsto").asFloat();
        pagar += s.FieldByName("total_pagar").asFloat();
        disponivel += s.FieldByName("caixa_disponivel").asFloat();
    }
    EXPECT_EQ(t->Q_TotalGeral.FieldByName("caixa_previsto").asFloat(), previsto);
    EXPECT_EQ(t->Q_TotalGeral.FieldByName("total_pagar").asFloat(), pagar);
    EXPECT_EQ(t->Q_TotalGeral.FieldByName("caixa_disponivel").asFloat(), disponivel);
    EXPECT_EQ(pagar, 500);
    s.First();
    // The weekday in Portuguese after seven blanks (15/06/2031 is a Sunday).
    EXPECT_EQ(s.FieldByName("data_alcada").asString(), "15/06/2031       DOM");
}

TEST_F(SaldoVencimento, BothLayoutsPrintTheirLinesGroupsAndTotalsInBrazilianFormat) {
    diaAlcada(dia(10), 1234567.5, 10000, 0, 0);
    diaAlcada(dia(11), 2000);
    ordem(79301, 100, 50000);
    lote(79301, 79301, 40, true);
    lote(79302, 79301, 60, false);
    parcelaOrdem(79301, 79301, dia(10), 10000.0, 20);
    QTemporaryDir pasta;
    for (const bool sintetico : {true, false}) {
        Tela t;
        t.periodo(10, 11, sintetico);
        t->AbreConsultas();
        const QString arquivo = pasta.filePath(sintetico ? "s.pdf" : "a.pdf");
        report::writePdf(*t->GeraDocumento(), arquivo);
        const QString texto = test::pdfPages(arquivo).join('\n');
        EXPECT_TRUE(texto.contains(sintetico ? QString::fromUtf8("Relatório de Caixa Disponível (Síntetico)")
                                             : QString::fromUtf8("Relatório de Caixa Disponível (Analitico)")));
        EXPECT_TRUE(texto.contains("1.234.567,50")) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QRegularExpression("10/06/2031\\s+TER")));
        EXPECT_TRUE(texto.contains(QRegularExpression("11/06/2031\\s+QUA")));
        EXPECT_TRUE(texto.contains("TOTAL"));
        EXPECT_TRUE(texto.contains("1.226.567,50"));  // the available cash of both days
        EXPECT_TRUE(texto.contains(QString::fromUtf8("Emissão:")));
        EXPECT_TRUE(texto.contains("Pag.:"));
        EXPECT_TRUE(texto.contains(QString::fromUtf8("10/06/2031 à 11/06/2031")));
        EXPECT_EQ(texto.contains("OC 79301"), !sintetico);
        EXPECT_EQ(texto.contains("6.000,00"), !sintetico);
    }
}

TEST_F(SaldoVencimento, AYearTakesAsManyStatementsAsADay) {
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= 28; d += 3) diaAlcada(dia(d, m), 1000);  // analytic: one zero line a day
    long long contagem[2] = {};
    for (int i = 0; i < 2; ++i) {
        Tela t;
        t->RedivaDateTimeEdit1->setDate(QDate(2031, i ? 1 : 6, 1));
        t->RedivaDateTimeEdit2->setDate(QDate(2031, i ? 12 : 6, i ? 31 : 1));
        bancoSaldo().resetStatementCount();
        t->AbreConsultas();
        contagem[i] = bancoSaldo().statementCount();
    }
    EXPECT_EQ(contagem[0], contagem[1]);
}

TEST_F(SaldoVencimento, TheModalScreenIsRefusedWhenTheClocksAreMoreThanThreeHoursApart) {
    struct Caso {
        qint64 minutos;  // workstation minus server
        bool abre;
    };
    const Caso casos[] = {{179, true}, {181, false}, {-181, false}};
    for (const Caso& c : casos) {
        ui::ScriptedDialogs caixas;
        ui::ClockShift desvio(c.minutos * 60 * 1000, 0);
        bool aberta = false;
        // Closes the modal screen as soon as it shows (a guard ends a run that never shows it).
        QTimer fecha;
        int voltas = 0;
        QObject::connect(&fecha, &QTimer::timeout, [&] {
            if (F_RSaldoDisponivelVencimento && F_RSaldoDisponivelVencimento->isVisible()) {
                aberta = true;
                F_RSaldoDisponivelVencimento->Close();
            } else if (++voltas > 500 && F_RSaldoDisponivelVencimento) {
                F_RSaldoDisponivelVencimento->Close();
            }
        });
        fecha.start(10);
        F_RSaldoDisponivelVencimento = ui::create<TF_RSaldoDisponivelVencimento>(nullptr);
        ExibeFormulario(F_RSaldoDisponivelVencimento, true);
        EXPECT_EQ(aberta, c.abre) << c.minutos;
        EXPECT_TRUE(F_RSaldoDisponivelVencimento.isNull()) << c.minutos;
        if (!c.abre) {
            ASSERT_EQ(caixas.messages().size(), 1u);
            EXPECT_EQ(caixas.last().text, QString::fromUtf8("Data/hora do servidor é muito diferente do computador local."));
        }
    }
    // Modeless: the form stays open whatever the clocks say.
    ui::ClockShift desvio(-300LL * 60 * 1000, 0);
    F_RSaldoDisponivelVencimento = ui::create<TF_RSaldoDisponivelVencimento>(nullptr);
    ExibeFormulario(F_RSaldoDisponivelVencimento, false);
    ASSERT_FALSE(F_RSaldoDisponivelVencimento.isNull());
    EXPECT_TRUE(F_RSaldoDisponivelVencimento->isVisible());
    F_RSaldoDisponivelVencimento->Free();
}
