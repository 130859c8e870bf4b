/*
 * Builds a modal window around a screen object whose public fields hold the state. The state runs
 * in a loop: mostraNotas and mostraCampos copy it from the screen into the widgets, and executa
 * reads the widgets back, runs one of the screen's handlers and draws everything again. Handlers
 * therefore work on the screen's fields and never touch a widget. The bank lookup joins the same
 * loop by filling the bank field and running its leave handler.
 */
#include "invoicing/notes/janela_nota_faturada_boleto.h"

#include "forms/u_pesquisa_global.h"
#include "invoicing/notes/u_nota_faturada_detalhe_impressao.h"
#include "platform/ui/controls.h"
#include "platform/ui/exceptions.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDoubleValidator>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orbek {

namespace {
QString t(const char* s) { return QString::fromUtf8(s); }
} // namespace

void MostraDetalheImpressaoBoletos(QWidget* Owner, TF_Nota_Faturada_Detalhe_Impressao& d)
{
    ui::Form f(Owner);
    f.setCaption(t("Detalhe Nota Faturada"));
    f.setClientSize(760, 420);
    QVBoxLayout* l = f.formLayout();

    auto* grade = new QTableWidget(&f);
    grade->setObjectName("DBGrid1");
    // The two arrays are parallel: a caption and its source column share an index. A new column
    // must go into both, and the count 7 here and in mostraNotas must follow, as must the index 3
    // that marks VALOR_TOTAL there.
    const char* titulos[] = {"Banco", "Nota Fiscal", "Data Emissão", "Valor Total", "CNPJ", "Razão Social", "Situação Título"};
    const char* colunas[] = {"CODIGO_BANCO", "NOTA_SAIDA", "DATA_EMISSAO", "VALOR_TOTAL", "CGC", "RAZAO_SOCIAL", "SITUACAO"};
    grade->setColumnCount(7);
    QStringList cab;
    for (const char* c : titulos)
        cab << t(c);
    grade->setHorizontalHeaderLabels(cab);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::MultiSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->addWidget(grade, 1);

    // Row r of the grid is d.Q_Nota[r], which leSelecao relies on to get back from a row to its
    // note, so the grid must not be sorted on its own. The selection is cleared first because in
    // multi-selection mode selecting a row does not drop the others.
    auto mostraNotas = [&] {
        grade->clearSelection();
        grade->setRowCount(static_cast<int>(d.Q_Nota.size()));
        for (int r = 0; r < grade->rowCount(); ++r) {
            const LinhaBoleto& n = d.Q_Nota[static_cast<std::size_t>(r)];
            for (int c = 0; c < 7; ++c) {
                // The total is written the Brazilian way, so 12345.6 shows as 12.345,60; the other
                // columns come ready as text.
                QString v = c == 3 ? QLocale(QLocale::Portuguese, QLocale::Brazil).toString(NumeroColuna(n, colunas[c]), 'f', 2)
                                   : QString::fromStdString(TextoColuna(n, colunas[c]));
                grade->setItem(r, c, new QTableWidgetItem(v));
            }
            // The selection is kept by note key and not by row position, so it survives a handler
            // that reloads or reorders the notes. Rows with the same key are selected together.
            if (d.Selecionadas.count(NumeroColuna(n, "SEQUENCIAL_NOTA_SAIDA")))
                grade->selectRow(r);
        }
    };
    auto leSelecao = [&] {
        d.Selecionadas.clear();
        for (const QModelIndex& i : grade->selectionModel()->selectedRows())
            d.Selecionadas.insert(NumeroColuna(d.Q_Nota[static_cast<std::size_t>(i.row())], "SEQUENCIAL_NOTA_SAIDA"));
    };

    auto* todos = new QCheckBox(t("Selecionar Todos"), &f);
    todos->setObjectName("CheckBox1");
    auto* linha1 = new QHBoxLayout;
    linha1->addWidget(todos);
    linha1->addWidget(new QLabel(t("Banco"), &f));
    auto* bancoEdit = new QLineEdit(&f);
    bancoEdit->setObjectName("CurrencyEdit1");
    // Takes whole bank codes from 0 to 999; Qt holds back editingFinished while the text is not
    // acceptable, so the leave handler does not run on a half-typed code.
    bancoEdit->setValidator(new QDoubleValidator(0, 999, 0, bancoEdit));
    linha1->addWidget(bancoEdit);
    auto* pesquisaBanco = new QPushButton(t("..."), &f);
    pesquisaBanco->setObjectName("b_banco");
    pesquisaBanco->setToolTip(t("Pesquisa Bancos"));
    linha1->addWidget(pesquisaBanco);
    auto* nomeBanco = new QLabel(&f);
    nomeBanco->setObjectName("Label5");
    linha1->addWidget(nomeBanco, 1);
    linha1->addWidget(new QLabel(t("Data Base"), &f));
    auto* dataBase = new QDateEdit(&f);
    dataBase->setObjectName("RedivaDateTimeEdit1");
    linha1->addWidget(dataBase);
    l->addLayout(linha1);

    auto* linha2 = new QHBoxLayout;
    linha2->addWidget(new QLabel(t("Nro. 1º Boleto"), &f));
    auto* b1 = new QLineEdit(&f);
    b1->setObjectName("boleto_1");
    linha2->addWidget(b1);
    linha2->addWidget(new QLabel(t("Confirme Nro. 1º Boleto"), &f));
    auto* b2 = new QLineEdit(&f);
    b2->setObjectName("boleto_2");
    linha2->addWidget(b2);
    linha2->addStretch();
    auto* imprime = new QPushButton(t("&Imprimir"), &f);
    imprime->setObjectName("b_imprime");
    auto* laser = new QPushButton(t("Impressão a &Laser"), &f);
    laser->setObjectName("B_ImpressaoLaser");
    auto* sair = new QPushButton(t("&Sair"), &f);
    sair->setObjectName("b_Sair");
    linha2->addWidget(imprime);
    linha2->addWidget(laser);
    linha2->addWidget(sair);
    l->addLayout(linha2);

    // The 'f' format with no decimals keeps long numbers as plain digits: 12345678901 would
    // otherwise appear as 1.23457e+10 and be read back wrongly by leCampos.
    auto mostraCampos = [&] {
        bancoEdit->setText(QString::number(d.CurrencyEdit1, 'f', 0));
        nomeBanco->setText(QString::fromStdString(d.Label5));
        dataBase->setEnabled(d.DataBaseHabilitada);
        // An invalid base date leaves the editor's own date in place, since the editor cannot show
        // an empty one.
        if (d.DataBase.isValid())
            dataBase->setDate(d.DataBase);
        b1->setText(QString::number(d.boleto_1, 'f', 0));
        b2->setText(QString::number(d.boleto_2, 'f', 0));
        b1->setEnabled(d.BoletosHabilitados);
        b2->setEnabled(d.BoletosHabilitados);
        // The two print buttons exclude each other, both following LaserVisivel.
        imprime->setVisible(!d.LaserVisivel);
        imprime->setEnabled(d.ImprimirHabilitado);
        laser->setVisible(d.LaserVisivel);
    };
    // Text that is empty or not a number becomes 0 in the screen's field.
    auto leCampos = [&] {
        d.CurrencyEdit1 = bancoEdit->text().toDouble();
        d.boleto_1 = b1->text().toDouble();
        d.boleto_2 = b2->text().toDouble();
        // A disabled date editor may show a date the screen never set, so it is read only while
        // the screen lets the user edit it.
        if (d.DataBaseHabilitada)
            d.DataBase = dataBase->date();
        leSelecao();
    };
    // The order matters: the widgets are read before the action so that it sees what the user
    // typed and selected, and the redraw comes after it to show what it changed. The redraw stands
    // outside the try block, so it also follows a failed action once handleException returns.
    auto executa = [&](const std::function<void()>& acao) {
        try {
            leCampos();
            acao();
        } catch (...) {
            ui::handleException(&f, std::current_exception());
        }
        mostraNotas();
        mostraCampos();
    };

    QObject::connect(bancoEdit, &QLineEdit::editingFinished, &f, [&] { executa([&] { d.CurrencyEdit1Exit(); }); });
    // The bank lookup (the button, or F3 in the bank field): the chosen bank goes into the field
    // and its leave handler runs.
    auto pesquisa = [&] {
        bancoEdit->setFocus();
        const db::Value v = AbrePesquisaGlobal("select codigo_banco as \"Código\", nome_banco as \"Nome\""
                                               " from orbek_fin.banco where upper(nome_banco) like :wordsearch"
                                               " order by codigo_banco",
                                               1, true);
        // A lookup without a result leaves the field and the screen as they were.
        if (v.isNullOrEmpty()) return;
        // setText does not emit editingFinished, so the leave handler has to be called explicitly
        // below.
        bancoEdit->setText(QString::fromStdString(v.toString()));
        executa([&] { d.CurrencyEdit1Exit(); });
    };
    QObject::connect(pesquisaBanco, &QPushButton::clicked, &f, pesquisa);
    // With the widget context, F3 answers only while the bank field itself has the focus.
    auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), bancoEdit, nullptr, nullptr, Qt::WidgetShortcut);
    QObject::connect(f3, &QShortcut::activated, &f, pesquisa);
    QObject::connect(todos, &QCheckBox::clicked, &f, [&] { executa([&] { d.SelecionarTodos(); }); });
    QObject::connect(imprime, &QPushButton::clicked, &f, [&] { executa([&] { d.b_imprimeClick(); }); });
    QObject::connect(laser, &QPushButton::clicked, &f, [&] { executa([&] { d.B_ImpressaoLaserClick(); }); });
    // Leaving skips executa, so edits made since the last action are not read into the screen.
    QObject::connect(sair, &QPushButton::clicked, &f, [&] { f.close(); });
    mostraNotas();
    mostraCampos();
    bancoEdit->setFocus();
    // The lambdas capture this function's locals by reference, so the function must stay blocked
    // here for as long as the window can raise signals.
    f.ShowModal();
}

} // namespace orbek
