// The cheque reports on the test database, as the demo finance login: the receipts' rows and page,
// the issued-cheques list's supplier groups and totals, the receipt print form's printer questions,
// and both reports opened from the cheque screen.
#include "banking/printing/u_impressao_cheque_berdoma.h"
#include "banking/printing/u_rel_cheque_emitido.h"
#include "banking/printing/u_recibo_cheque.h"
#include "banking/printing/u_relatorio_recibo.h"
#include "frame/rotinas.h"
#include "platform/db/db.h"
#include "platform/db/errors.h"
#include "platform/ui/print_dialog.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "tests/forms/texto_previa.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orbek::test {

namespace {

// The screen's session ("Data_Base" as the finance login), shared with the other cheque tests.
db::Database& sessaoRelatorioCheque() {
    // The lambda runs once, at the first call. A session that another test already opened under
    // the alias is taken as it is, so a second one is not made. The one created here is not
    // deleted and lives until the process ends.
    static db::Database* d = [] {
        if (db::Database* existente = db::findDatabase(db::kDataBaseAlias)) return existente;
        auto* b = new db::Database(db::kDataBaseAlias);
        b->connect(connectionString(ambienteOu("ORBEK_FINANCE_USER", "FINANCEIRO"),
                                    ambienteOu("ORBEK_FINANCE_PASSWORD", "financeiro")));
        return b;
    }();
    return *d;
}

db::Database& adminRelatorioCheque() {
    // A second connection, opened without the alias. The tests write their rows and read back
    // dates through it, while the screen and the reports work on the finance login's session.
    static std::unique_ptr<db::Database> d = [] {
        auto b = std::make_unique<db::Database>();
        b->connect(connectionString());
        return b;
    }();
    return *d;
}

void executaRelatorioCheque(const std::string& sql) { adminRelatorioCheque().execute(sql, {}); }

// A printed cheque of account 8971 of company 1, dated days ago.
void chequeRelatorio(int id, const std::string& documento, const std::string& nominal, double valor, int diasAtras) {
    // The cast makes $2 an integer, so that date minus integer gives a date: diasAtras 3 is three
    // days before the database's current date. The ids given must lie between 790000 and 790999,
    // the range that limpa deletes.
    adminRelatorioCheque().execute(
        "insert into orbek_fin.movimento_bancario (id_movimento_bancario, sequencial_conta_corrente, data, "
        "codigo_especie_movimento, documento, nominal, valor, imprime_recibo, codigo_empresa) "
        "values ($1, 8971, current_date - $2::integer, 'CHE', $3, $4, $5, 0, 1)",
        {id, diasAtras, documento, nominal, valor});
}

// A title of a supplier paid by a cheque: gross, addition 1 and discount 1 (net = gross + addition -
// discount); codigoBanco 0 leaves the title without a bank.
void tituloPagoRelatorio(int id, int movimento, int fornecedor, const std::string& numero, double bruto,
                         double acrescimo = 0, double desconto = 0, int codigoBanco = 748) {
    // The number is used twice, so it is cast to varchar in both places to give the parameter one
    // type; "NF-10" also becomes the bank's number "B-NF-10". A bank code of 0 is stored as null.
    adminRelatorioCheque().execute(
        "insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, "
        "numero_titulo_banco, sequencial_especie_titulo, origem, valor, data_vencimento, codigo_banco) "
        "values ($1, 1, $2, $3::varchar, 'B-' || $3::varchar, 5, 'M', $4, current_date, nullif($5, 0))",
        {id, fornecedor, numero, bruto, codigoBanco});
    // The payment takes the title's id as its own key, so a title can be paid once through this
    // helper. The casts let the net be worked out in SQL from the same parameters: 600 gross with
    // 20 added and nothing off is stored as 620.
    adminRelatorioCheque().execute(
        "insert into orbek_fin.pagamento_titulo (sequencial_pagamento_titulo, sequencial_titulo_pagar, data, valor_baixado, "
        "valor_liquido, id_movimento_bancario, valor_bruto, acrescimo1, desconto1) "
        "values ($1, $1, current_date, $2::float8, $2::float8 + $3::float8 - $4::float8, $5, $2::float8, $3::float8, $4::float8)",
        {id, bruto, acrescimo, desconto, movimento});
}

// The rows of an open data set, the named fields joined by "|".
std::vector<std::string> linhasRelatorioCheque(db::DataSet& q, const std::vector<const char*>& campos) {
    // Starts from First, so the position in which the caller left the data set does not matter;
    // afterwards it stands at the end.
    std::vector<std::string> out;
    for (q.First(); !q.Eof(); q.Next()) {
        std::string l;
        // Only the first field goes without a separator, even when its value is empty, so every
        // field keeps its place. A cheque without titles therefore ends in "250|||||": the net and
        // then five empty fields.
        for (const char* c : campos) l += (l.empty() && c == campos.front() ? "" : "|") + q[c].asString();
        out.push_back(l);
    }
    return out;
}

std::string unicoRelatorioCheque(const std::string& sql) {
    // Gives the first column of the first row as text, or an empty string when the query returns
    // no row. A null value also comes out empty.
    db::Result r = adminRelatorioCheque().execute(sql, {});
    return PQntuples(r.get()) ? PQgetvalue(r.get(), 0, 0) : "";
}

QStringList textosDoDocumento(const report::Document& d) {
    // The texts keep the order of the pages and, within a page, the order pageTexts gives. The
    // supplier list test relies on it to pair a header with the text that follows.
    QStringList t;
    for (int i = 0; i < d.pageCount(); ++i) t += d.pageTexts(i);
    return t;
}

} // namespace

class ChequeRelatorioTest : public ::testing::Test {
protected:
    // The session must exist before a form or report is created. Cleaning up here as well as in
    // TearDown lets a test start properly after a run that was broken off halfway.
    void SetUp() override {
        sessaoRelatorioCheque();
        limpa();
    }
    void TearDown() override {
        // The pointer is null in tests that open no screen, and also once the form has been
        // destroyed, so Free is called on a live form only. The screen goes before its rows do.
        if (tela) tela->Free();
        limpa();
    }
    // Titles are deleted before the cheques that paid them. The setting is put back to null
    // because the receipt test changes it, and it is shared by whatever uses this database next.
    static void limpa() {
        executaRelatorioCheque("delete from orbek_fin.titulo_pagar where sequencial_titulo_pagar between 790000 and 790999");
        executaRelatorioCheque("delete from orbek_fin.movimento_bancario where id_movimento_bancario between 790000 and 790999");
        executaRelatorioCheque("update orbek.config_orbek set obrigatorio_banco_pagar = null");
    }
    // The cheque screen on the demo Bradesco account, its two waiting cheques listed.
    void abreContaBradesco() {
        // The global pointer is set along with the member, as the program's forms are reached
        // through such globals. Giving a field its value from code does not move the focus, so
        // each exit handler is called by hand, right after its field and before the button that
        // lists the cheques.
        tela = ui::create<TF_Impressao_Cheque_Berdoma>(nullptr);
        F_Impressao_Cheque_Berdoma = tela;
        showActive(tela);
        tela->RedivaSpinEdit1->setValue(237);
        tela->RedivaSpinEdit1Exit(nullptr);
        tela->Edit1->setText(QStringLiteral("1234"));
        tela->Edit1Exit(nullptr);
        tela->RedivaSpinEdit2->setValue(45678);
        tela->RedivaSpinEdit2Exit(nullptr);
        tela->b_executaClick(nullptr);
    }
    // Turns null by itself when the form is destroyed, which TearDown relies on.
    QPointer<TF_Impressao_Cheque_Berdoma> tela;
};

TEST_F(ChequeRelatorioTest, ReceiptRowsGatherEqualTitlesAndShowThePayeeOfAChequePayingNone) {
    // The three cheques cover the three shapes of a receipt: no title, several titles of one
    // supplier, and titles of two suppliers.
    chequeRelatorio(790001, "501", "Rosa Maria Campos", 250, 1);
    chequeRelatorio(790002, "502", "Agropecuária Rio Verde Ltda", 1080, 1);
    chequeRelatorio(790003, "503", "Vários", 700, 1);
    // Two titles of one supplier: one row, their payments summed.
    tituloPagoRelatorio(790011, 790002, 3003, "NF-10", 600, 20, 0);
    // The two payments come to 620 and 460, together the cheque's 1080. The joined row must then
    // show gross 1100, addition 20, discount 40 and net 1080.
    tituloPagoRelatorio(790012, 790002, 3003, "NF-11", 500, 0, 40);
    // Titles of two suppliers: a row each; the second has no bank.
    tituloPagoRelatorio(790013, 790003, 3003, "NF-12", 400);
    // The last argument, 0, leaves this title without a bank. It is the one whose row disappears
    // when the setting asks for a bank.
    tituloPagoRelatorio(790014, 790003, 3001, "NF-13", 300, 0, 0, 0);
    // Supplier 3003 gets a known address and document, so that the expected rows do not depend on
    // what the demo data holds for it.
    executaRelatorioCheque("update orbek_mat.fornecedor set endereco = 'Av. Brasil', numero = '45', cidade = 'Sinop', "
                           "uf = 'MT', cgc = '11222333000181' where codigo_fornecedor = 3003");
    // VALOR_LIQUIDO belongs to the row's supplier and LIQUIDO to the whole cheque: cheque 503
    // gives 400 and 300 in the first and 700 in both rows of the second.
    const std::vector<const char*> campos = {"DOCUMENTO",  "RAZAO_SOCIAL", "VALOR_BRUTO", "ACRESCIMO1",    "ACRESCIMO2",
                                             "DESCONTO1",  "DESCONTO2",    "VALOR_LIQUIDO", "LIQUIDO",     "ENDERECO",
                                             "CIDADE",     "UF",           "CGC",         "RELACAO_TITULOS"};
    const std::string rioVerde = "Agropecuária Rio Verde Ltda|";
    const std::string enderecoRioVerde = "|Av. Brasil 45|Sinop|MT|11222333000181|";
    const struct {
        const char* caso;
        // Value written to obrigatorio_banco_pagar. With 1 the row of the title without a bank is
        // dropped, but the remaining row of cheque 503 still shows 700 and still names both
        // titles. The cheque that pays no title is listed either way.
        int obrigatorioBanco;
        std::vector<std::string> linhas;
    } casos[] = {
        {"titles without a bank received",
         0,
         {"501|Rosa Maria Campos|250|0|0|0|0|250|250|||||",
          "502|" + rioVerde + "1100|20|0|40|0|1080|1080" + enderecoRioVerde + "DUP NF-10, DUP NF-11",
          "503|" + rioVerde + "400|0|0|0|0|400|700" + enderecoRioVerde + "DUP NF-12, DUP NF-13",
          "503|João Batista Ferreira|300|0|0|0|0|300|700|Fazenda Santa Rita, s/n|Barra do Garças|MT|00000003001|"
          "DUP NF-12, DUP NF-13"}},
        {"only titles with a bank", 1,
         {"501|Rosa Maria Campos|250|0|0|0|0|250|250|||||",
          "502|" + rioVerde + "1100|20|0|40|0|1080|1080" + enderecoRioVerde + "DUP NF-10, DUP NF-11",
          "503|" + rioVerde + "400|0|0|0|0|400|700" + enderecoRioVerde + "DUP NF-12, DUP NF-13"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        executaRelatorioCheque("update orbek.config_orbek set obrigatorio_banco_pagar = " + std::to_string(c.obrigatorioBanco));
        // A new form for each case, so no rows or state are carried over from the case before.
        TF_Recibo_Cheque recibo;
        recibo.AbreRecibo(QStringLiteral("790001,790002,790003"), 1, 8971);
        EXPECT_EQ(linhasRelatorioCheque(recibo.Q_Recibo, campos), c.linhas);
    }

    // The page of the cheque paying no title: the payee, the amount in words and the month in
    // capitals, no address.
    TF_Recibo_Cheque recibo;
    recibo.AbreRecibo(QStringLiteral("790001"), 1, 8971);
    const auto paginas = recibo.Gera();
    ASSERT_EQ(paginas->pageCount(), 1);
    const QStringList textos = paginas->pageTexts(0);
    // Day, month and year come from the database's clock, the same one that dated the cheque, and
    // not from the test machine's. 'DD' keeps the leading zero, as in "05"; the month is read as a
    // plain number because NomeMesExtenso takes an int.
    const std::string dia = unicoRelatorioCheque("select to_char(current_date - 1, 'DD')");
    const int mes = std::stoi(unicoRelatorioCheque("select extract(month from current_date - 1)::int"));
    const QString data = QStringLiteral("CUIABÁ, ") + QString::fromStdString(dia) + QStringLiteral(" de ") +
                         QString::fromStdString(NomeMesExtenso(mes)).toUpper() + QStringLiteral(" de ") +
                         QString::fromStdString(unicoRelatorioCheque("select extract(year from current_date - 1)::int"));
    // The list's contains compares whole texts, so each item must stand on the page exactly as
    // written here. The bank line is expected although this cheque pays no title, so it does not
    // depend on one.
    for (const QString& t : {QStringLiteral("R E C I B O"), QStringLiteral("Rosa Maria Campos"),
                             QStringLiteral("DUZENTOS E CINQUENTA REAIS"), data, QStringLiteral("250,00"),
                             QStringLiteral("748 - Banco Cooperativo Sicredi S.A.")})
        EXPECT_TRUE(textos.contains(t)) << t.toStdString() << "\n" << textos.join(QLatin1Char('\n')).toStdString();
    // The anchors keep "250,00" from counting as a match. Four zeros fit the row's two additions
    // and two discounts, which are all 0 for this cheque.
    EXPECT_EQ(textos.filter(QRegularExpression(QStringLiteral("^0,00$"))).size(), 4);
    // No unaccented small letter may follow "Recebemos de", so the payee in this line has to be in
    // capitals, unlike the name printed elsewhere on the page.
    EXPECT_TRUE(textos.filter(QRegularExpression(QStringLiteral("^Recebemos de [^a-z]+$"))).size() == 1);
}

TEST_F(ChequeRelatorioTest, IssuedChequesListBreaksAtEverySupplierChangeWithinEachDate) {
    // Three days ago: suppliers 3003, 3001, 3003; yesterday: 3001, 3005 and a cheque paying no
    // title (supplier 0).
    chequeRelatorio(790021, "601", "Agropecuária Rio Verde Ltda", 100, 3);
    chequeRelatorio(790022, "602", "João Batista Ferreira", 200, 3);
    // This third cheque returns to supplier 3003 after one of 3001. The list has to bring the two
    // cheques of 3003 together under one header, placed after 3001 and not in the order of entry.
    chequeRelatorio(790023, "603", "Agropecuária Rio Verde Ltda", 50, 3);
    // The same supplier as cheque 602 but on another date, so he must get a second group of his
    // own: 200 on one day and 300 on the other.
    chequeRelatorio(790024, "604", "João Batista Ferreira", 300, 1);
    chequeRelatorio(790025, "605", "Pecuária Pantaneira S/A", 400, 1);
    // No title is added for this cheque. It is expected first in its date, under the payee's name,
    // ahead of suppliers 3001 and 3005.
    chequeRelatorio(790026, "606", "Zélia Prado", 75, 1);
    tituloPagoRelatorio(790021, 790021, 3003, "A1", 100);
    tituloPagoRelatorio(790022, 790022, 3001, "A2", 200);
    tituloPagoRelatorio(790023, 790023, 3003, "A3", 50);
    tituloPagoRelatorio(790024, 790024, 3001, "A4", 300);
    tituloPagoRelatorio(790025, 790025, 3005, "A5", 400);
    // Provides the account number "21105" that is looked for in the printed texts below.
    executaRelatorioCheque("update orbek_mat.fornecedor set codigo_conta_contabil = 21105 where codigo_fornecedor = 3005");

    TF_Rel_Cheque_Emitido relacao;
    relacao.AbreRelacao(QStringLiteral("790021,790022,790023,790024,790025,790026"));
    relacao.TamanhoFonte(8);
    const auto paginas = relacao.Gera(QStringLiteral("Banco Cooperativo Sicredi S.A."));
    const QStringList textos = textosDoDocumento(*paginas);
    EXPECT_TRUE(textos.contains(QStringLiteral("Banco: Banco Cooperativo Sicredi S.A.")));
    EXPECT_TRUE(textos.contains(QStringLiteral("21105")));

    // Group headers (the supplier's name after "Fornecedor"), the lines' values, the subtotals
    // and the total, in print order.
    QStringList grupos;
    // Matches amounts such as "75,00" and "1.125,00" as whole texts. Account numbers, cheque
    // numbers and dates have no comma with two decimals, so they are passed over.
    const QRegularExpression dinheiro(QStringLiteral("^\\d{1,3}(\\.\\d{3})*,\\d{2}$"));
    for (int i = 0; i < textos.size(); ++i) {
        // The text right after the label is taken as the supplier's name; the bound check covers a
        // label that ends the document. The "[" marks headers apart from amounts in the collected
        // list.
        if (textos[i] == QLatin1String("Fornecedor") && i + 1 < textos.size()) grupos << QStringLiteral("[") + textos[i + 1];
        else if (dinheiro.match(textos[i]).hasMatch()) grupos << textos[i];
    }
    // A group of one cheque shows its amount twice, as line and as subtotal. Supplier 3003 shows
    // 100 and 50 with the subtotal 150, and the total is 200 + 150 + 75 + 300 + 400 = 1.125.
    EXPECT_EQ(grupos, (QStringList{QStringLiteral("[João Batista Ferreira"), "200,00", "200,00",
                                   ui::u("[Agropecuária Rio Verde Ltda"), "100,00", "50,00", "150,00",
                                   ui::u("[Zélia Prado"), "75,00", "75,00",
                                   ui::u("[João Batista Ferreira"), "300,00", "300,00",
                                   ui::u("[Pecuária Pantaneira S/A"), "400,00", "400,00",
                                   "1.125,00"}));

    // The movements are one bound value: a list that is not numbers is refused, never read as SQL.
    EXPECT_THROW(relacao.AbreRelacao(QStringLiteral("790021) or (1=1")), db::DatabaseError);
}

TEST_F(ChequeRelatorioTest, ReceiptFormAsksThePrinterOnceToPreviewAndTwiceToPrint) {
    // Created before the screen, so that messages shown while it opens are recorded too; the last
    // line of the test expects none.
    ui::ScriptedDialogs script;
    abreContaBradesco();
    // Stops the test here if the list is shorter than expected, before row 1 is selected in it.
    ASSERT_EQ(tela->DBGrid1->rowCount(), 2);
    tela->DBGrid1->selectRow(1, true);  // Maria Aparecida Souza, who is paid two demo titles

    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("recibos.pdf"));
    const struct {
        const char* caso;
        bool imprime;
        // The answers given to the printer questions, in order. An extra question would run past
        // the end, where at() throws.
        std::vector<bool> respostas;
        int perguntas;
        bool saida;
    } casos[] = {{"preview", false, {true}, 1, true},
                 {"preview cancelled", false, {false}, 1, false},
                 {"print", true, {true, true}, 2, true},
                 {"print cancelled at the second question", true, {true, false}, 2, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Removes what the case before printed, so that the size checked below can only come from
        // this case.
        QFile::remove(pdf);
        int perguntas = 0;
        // Stands in for the printer dialog and sends the output to a PDF file. It holds references
        // to this turn's counter and to the case, so it has to be taken out again before they go
        // out of scope.
        ui::PrintDialog::setChooser([&](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            return c.respostas.at(static_cast<std::size_t>(perguntas++));
        });
        QPointer<TF_Relatorio_Recibo> form(ui::create<TF_Relatorio_Recibo>(tela));
        F_Relatorio_Recibo = form.data();
        form->Show();
        EXPECT_EQ(form->Caption(), ui::u("Impressão de Recibos"));
        ASSERT_TRUE(form->B_Visualiza->isEnabled());
        QString previa;
        if (c.imprime) form->B_Imprime->Click();
        else previa = textoDaPrevia([&] { form->B_Visualiza->Click(); });
        ui::PrintDialog::setChooser({});
        EXPECT_EQ(perguntas, c.perguntas);
        // The clause is filled as soon as the first question is accepted and stays filled when the
        // second is refused; refusing the first leaves it empty.
        EXPECT_EQ(form->clausula_in, c.respostas.front() ? QStringLiteral("8978") : QString());
        if (c.imprime) {
            // A missing file has size 0, so one comparison covers both a print that was made and
            // one that was cancelled.
            EXPECT_EQ(QFileInfo(pdf).size() > 0, c.saida);
        } else {
            EXPECT_EQ(previa.contains(QStringLiteral("Maria Aparecida Souza")), c.saida) << previa.toStdString();
            EXPECT_EQ(previa.contains(QStringLiteral("DOIS MIL, CENTO E CINQUENTA REAIS E SETENTA E CINCO CENTAVOS")),
                      c.saida)
                << previa.toStdString();
        }
        form->Free();
    }
    // After the four runs no receipt form may be left behind in its global pointer.
    EXPECT_EQ(F_Recibo_Cheque, nullptr);
    EXPECT_TRUE(script.messages().empty());
}

TEST_F(ChequeRelatorioTest, BothReportsOpenFromTheChequeScreen) {
    ui::ScriptedDialogs script;
    abreContaBradesco();
    tela->RedivaSpinEdit3->setValue(1);
    tela->RedivaSpinEdit4->setValue(2);

    // "&Relação": the listed cheques, the demo titles of one and the payee of the other.
    const QString relacao = textoDaPrevia([&] { tela->b_relacaoClick(nullptr); });
    // Here contains looks for a part of the whole preview text, so these items need not be
    // separate texts.
    for (const QString& t : {ui::u("Relação Cheques Emitidos"), QStringLiteral("Banco: Banco Bradesco S.A."),
                             QStringLiteral("Comercial Pantanal"), QStringLiteral("4410/2"), QStringLiteral("BR-7781"),
                             QStringLiteral("2.790,75")})
        EXPECT_TRUE(relacao.contains(t)) << t.toStdString() << "\n" << relacao.toStdString();

    // "Reci&bo" with the cheques selected: the print form, closed by "&Sair".
    tela->B_selecionarClick(nullptr);
    // Filled while the form is on screen. If the form is never shown it stays empty, and the
    // comparison below fails.
    QString titulo;
    // Checked again until the modal form shows (its creation already runs pending events).
    std::function<void(int)> fecha = [&](int tentativas) {
        // The attempt count is copied, because each queued call needs its own; titulo and fecha
        // are taken by reference and have to outlive the queued calls.
        later([&, tentativas] {
            TF_Relatorio_Recibo* f = F_Relatorio_Recibo;
            // The global may be set before the form is on screen, so being visible is checked as
            // well before the button is clicked.
            if (f && f->isVisible()) {
                titulo = f->Caption();
                f->B_Sair->Click();
            } else if (tentativas > 0) {
                fecha(tentativas - 1);
            }
        });
    };
    // Queued before the click, because SpeedButton2Click returns only after the modal form has
    // closed. The limit of 1000 further attempts keeps the checks from being queued for ever.
    fecha(1000);
    tela->SpeedButton2Click(nullptr);
    EXPECT_EQ(titulo, ui::u("Impressão de Recibos"));
    EXPECT_TRUE(script.messages().empty());
}

} // namespace orbek::test
