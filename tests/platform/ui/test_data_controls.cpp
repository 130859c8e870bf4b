// Data-aware controls and the data grid on fixture data sets: field-exit refusal, writing on exit,
// check columns posting at once, footer summaries, editing switches, multi-selection.
#include "platform/db/db.h"
#include "platform/ui/components.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/exceptions.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/test_database.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>

#include <libpq-fe.h>

using namespace orbek;

namespace data_controls_test {

// A form over a memory table of cattle: code, name, weight, active flag.
class CattleForm : public ui::Form {
public:
    // The fields and rows exist before the source is attached, so the edits bind to an open table.
    // First puts the cursor on "Boi", where the tests expect to start. edPeso is added to the
    // layout right after edNome, and the Tab tests rely on it being next.
    explicit CattleForm(QWidget* owner) : ui::Form(owner) {
        table.addField("CODIGO", db::FieldType::Integer);
        table.addField("NOME", db::FieldType::String, 20);
        table.addField("PESO", db::FieldType::Float);
        table.addField("ATIVO", db::FieldType::String, 1);
        table.CreateDataSet();
        table.AppendRecord({1, "Boi", 450.5, "S"});
        table.AppendRecord({2, "Vaca", 380.0, "N"});
        table.AppendRecord({3, "Novilho", 1200.25, "S"});
        table.First();
        source.setDataSet(&table);
        edNome = new ui::DBEdit(this, "edNome");
        edNome->setDataSource(&source);
        edNome->setDataField("NOME");
        edPeso = new ui::DBNumberEdit(this, "edPeso");
        edPeso->setDataSource(&source);
        edPeso->setDataField("PESO");
        other = new ui::Edit(this, "other");
        for (QWidget* w : std::initializer_list<QWidget*>{edNome, edPeso, other}) formLayout()->addWidget(w);
    }
    db::MemTable table;
    // Declared after the table it points to, so it is destroyed before it.
    db::DataSource source;
    ui::DBEdit* edNome;
    ui::DBNumberEdit* edPeso;
    ui::Edit* other;
};

// Gives each test a new form with its own table, so edits in one test never reach the next. The
// form is shown as the active window because typing, Tab and focus checks need one. Free in
// TearDown ends it, and no test may free it earlier.
struct FormFixture : ::testing::Test {
    void SetUp() override {
        form = ui::create<CattleForm>(nullptr);
        test::showActive(form);
    }
    void TearDown() override { form->Free(); }
    CattleForm* form = nullptr;
};

}  // namespace data_controls_test

using namespace data_controls_test;

using DataControls = FormFixture;

TEST_F(DataControls, EditShowsTheCurrentRowAndFollowsScrolling) {
    EXPECT_EQ(form->edNome->text(), "Boi");
    // Moving the table's cursor is enough: the change travels through the data source to the edit,
    // with no call on the control.
    form->table.Next();
    EXPECT_EQ(form->edNome->text(), "Vaca");
}

TEST_F(DataControls, TheFieldCheckRefusesOnExitAndTheFocusStays) {
    ui::ScriptedDialogs script;
    // The check runs when the edit hands its text to the field, before the field takes it:
    // newValue is the candidate while asString still gives the old value.
    form->table.FieldByName("NOME").OnValidate = [](db::Field& f) {
        if (f.newValue().toString() == "X") {
            ui::warning("Nome inválido!", "Atenção");
            // Abort stops the write without a message of its own, so the warning above is the only
            // dialog the user gets.
            Abort();
        }
    };
    form->setActiveControl(form->edNome);
    form->edNome->selectAll();
    QTest::keyClicks(form->edNome, "X");
    EXPECT_EQ(form->table.State(), db::DataSetState::Edit);  // typing put the row into edit
    // Leaving writes the text first, and the field's refusal cancels the move. This call itself
    // returns normally; the refusal is seen only in the focus that stays.
    form->setActiveControl(form->other);                      // leaving the edit
    EXPECT_EQ(form->ActiveControl(), form->edNome);
    EXPECT_EQ(QApplication::focusWidget(), form->edNome);
    EXPECT_EQ(script.texts(), QStringList{"Nome inválido!"});
    EXPECT_EQ(form->table.FieldByName("NOME").asString(), "Boi");  // the field kept its value
    EXPECT_EQ(form->edNome->text(), "X");                          // and the typed text stays

    form->edNome->selectAll();
    QTest::keyClicks(form->edNome, "Touro");
    QTest::keyClick(form->edNome, Qt::Key_Tab);
    EXPECT_EQ(form->ActiveControl(), form->edPeso);
    EXPECT_EQ(form->table.FieldByName("NOME").asString(), "Touro");
    // Still one message in total: the accepted name raised no further dialog.
    EXPECT_EQ(script.messages().size(), 1u);
}

TEST_F(DataControls, AnExitHandlerThatRaisesKeepsTheFocusAndItsErrorIsRouted) {
    test::RoutedErrors routed;
    int exits = 0;
    form->edNome->OnExit = [&](QObject*) {
        // Throws on the first exit only, so the second Tab shows that a failed exit leaves nothing
        // behind that blocks later ones.
        if (++exits == 1) throw std::runtime_error("Fornecedor inativo");
    };
    form->setActiveControl(form->edNome);
    QTest::keyClick(form->edNome, Qt::Key_Tab);
    EXPECT_EQ(form->ActiveControl(), form->edNome);
    // The Tab key press has no caller to catch the exception, so it ends up with the routed
    // errors, while the focus stays put.
    EXPECT_EQ(routed.messages, std::vector<std::string>{"Fornecedor inativo"});
    QTest::keyClick(form->edNome, Qt::Key_Tab);
    EXPECT_EQ(form->ActiveControl(), form->edPeso);
    EXPECT_EQ(exits, 2);
}

TEST_F(DataControls, ClearingTheActiveControlWritesItsTextAndRunsItsExitHandler) {
    std::vector<std::string> seen;
    // Reads the field and not the edit, so the recorded name proves that the text was written
    // before the handler ran.
    form->edNome->OnExit = [&](QObject*) { seen.push_back(form->table.FieldByName("NOME").asString()); };
    form->setActiveControl(form->edNome);
    form->edNome->selectAll();
    QTest::keyClicks(form->edNome, "Garrote");
    form->setActiveControl(nullptr);
    EXPECT_EQ(seen, std::vector<std::string>{"Garrote"});  // the field had the text when OnExit ran
    EXPECT_EQ(form->ActiveControl(), nullptr);

    // A refusing exit handler: the exception reaches the caller and the control keeps the focus.
    form->edNome->OnExit = [](QObject*) { Abort(); };
    form->setActiveControl(form->edNome);
    // Clearing the active control lets the refusal through to the caller, unlike the move to
    // another control in the field check test, which returns normally.
    EXPECT_THROW(form->setActiveControl(nullptr), SilentAbort);
    EXPECT_EQ(form->ActiveControl(), form->edNome);
}

TEST_F(DataControls, PostingWritesTheTextOfTheControlBeingEdited) {
    form->setActiveControl(form->edPeso);
    form->edPeso->selectAll();
    // A decimal comma is typed, and the field receives 512.75.
    QTest::keyClicks(form->edPeso, "512,75");
    // The edit still has the focus, so no exit has written its text; Post must collect it from the
    // control before saving the row.
    form->table.Post();
    EXPECT_DOUBLE_EQ(form->table.FieldByName("PESO").asFloat(), 512.75);
    EXPECT_EQ(form->table.State(), db::DataSetState::Browse);

    // Words the number reader would take as an infinity or no number are refused, not posted.
    for (const char* t : {"inf", "-Infinity", "nan"}) {
        form->setActiveControl(form->edPeso);
        form->edPeso->selectAll();
        QTest::keyClicks(form->edPeso, t);
        EXPECT_THROW(form->table.Post(), std::runtime_error) << t;
        // Ends the refused edit and puts back the posted row, so each word starts from 512.75.
        form->table.Cancel();
        EXPECT_DOUBLE_EQ(form->table.FieldByName("PESO").asFloat(), 512.75) << t;
    }
}

TEST_F(DataControls, TypingIsRefusedWhenTheDataSetCannotBeEdited) {
    // Without automatic editing a key press may not move the table out of browse, so the typed
    // text is dropped. The second half reaches the same refusal by another road: automatic editing
    // is on again, but the field is read-only.
    form->source.setAutoEdit(false);
    form->setActiveControl(form->edNome);
    QTest::keyClicks(form->edNome, "zz");
    EXPECT_EQ(form->edNome->text(), "Boi");
    EXPECT_EQ(form->table.State(), db::DataSetState::Browse);
    form->table.FieldByName("NOME").setReadOnly(true);
    form->source.setAutoEdit(true);
    QTest::keyClicks(form->edNome, "zz");
    EXPECT_EQ(form->edNome->text(), "Boi");
}

TEST_F(DataControls, AReadOnlyControlTakesNoTypingAndGivesItsSwitchBack) {
    EXPECT_FALSE(ui::dataReadOnly(form->edNome));
    ui::setDataReadOnly(form->edNome, true);
    EXPECT_TRUE(ui::dataReadOnly(form->edNome));
    EXPECT_TRUE(form->edNome->isReadOnly());
    // With the row already in edit, the table would accept the typing; only the control's own
    // switch can refuse it here.
    form->table.Edit();  // even with the row in edit
    form->setActiveControl(form->edNome);
    QTest::keyClicks(form->edNome, "zz");
    EXPECT_EQ(form->edNome->text(), "Boi");
    ui::setDataReadOnly(form->edNome, false);
    QTest::keyClicks(form->edNome, "zz");
    // The new text lands in front of "Boi" because nothing was selected and the cursor stood at
    // the start.
    EXPECT_EQ(form->edNome->text(), "zzBoi");
    EXPECT_FALSE(ui::dataReadOnly(form->other));  // not a data control
    form->table.Cancel();
}

namespace {
// Collects the warnings of the binding category while alive (instead of failing the test).
struct BindingWarnings {
    // Puts its own handler in place of the current one and keeps the old one for the destructor.
    // While an object lives, messages of other categories are swallowed and not passed on.
    BindingWarnings() { previous = qInstallMessageHandler(&BindingWarnings::record); }
    ~BindingWarnings() { qInstallMessageHandler(previous); }
    // Qt takes a plain function pointer as handler, so this must be static and cannot reach the
    // object. The category may be null and is checked before it is compared.
    static void record(QtMsgType, const QMessageLogContext& context, const QString& text) {
        if (context.category && QLatin1String(context.category) == QLatin1String("orbek.binding")) lines() << text;
    }
    // The list outlives each object because it is static, so a test has to clear it before
    // counting.
    static QStringList& lines() {
        static QStringList l;
        return l;
    }
    QtMessageHandler previous;
};
}  // namespace

// A control bound to a field its open data set lacks is reported once, naming form, control and
// field; a bound field that exists is not.
TEST_F(DataControls, ABindingToAMissingFieldIsReportedOnce) {
    BindingWarnings avisos;
    BindingWarnings::lines().clear();
    auto* texto = new ui::DBText(form, "lblAbertura");
    texto->setDataSource(&form->source);
    // DATA_COMPRA is not among the table's fields, so this gives the first report. Scrolling,
    // closing and reopening come next because each makes the control look for its field again, and
    // none may repeat the report.
    texto->setDataField("DATA_COMPRA");
    form->table.Next();
    form->table.Close();
    form->table.Open();
    auto* grid = new ui::DBGrid(form, "grdGado");
    grid->setDataSource(&form->source);
    // Of the two columns only RACA is missing, so the grid adds one report, the second in the
    // list.
    grid->addColumn("NOME", "Nome");
    grid->addColumn("RACA", "Raça");
    ASSERT_EQ(BindingWarnings::lines().size(), 2) << BindingWarnings::lines().join(" | ").toStdString();
    EXPECT_TRUE(BindingWarnings::lines()[0].contains("lblAbertura")) << BindingWarnings::lines()[0].toStdString();
    EXPECT_TRUE(BindingWarnings::lines()[0].contains("DATA_COMPRA"));
    EXPECT_TRUE(BindingWarnings::lines()[1].contains("grdGado"));
    EXPECT_TRUE(BindingWarnings::lines()[1].contains("RACA"));
    // Binding to a field that exists adds nothing, so the count stays at 2.
    texto->setDataField("NOME");
    EXPECT_EQ(BindingWarnings::lines().size(), 2);
}

TEST_F(DataControls, ChoiceControlsWriteAtOnce) {
    auto* ativo = new ui::DBCheckBox(form, "chkAtivo", "Ativo");
    ativo->setDataSource(&form->source);
    ativo->setDataField("ATIVO");
    // The group shares the field ATIVO with the check box, so a click on either must show on the
    // other through the data source.
    auto* tipo = new ui::DBRadioGroup(form, "rgTipo", "Tipo");
    tipo->setItems({"Ativo", "Inativo"});
    // Values pair with items by position: "S" is item 0, "N" is item 1.
    tipo->setValues({"S", "N"});
    tipo->setDataSource(&form->source);
    tipo->setDataField("ATIVO");
    form->formLayout()->addWidget(ativo);
    form->formLayout()->addWidget(tipo);
    EXPECT_TRUE(ativo->isChecked());
    EXPECT_EQ(tipo->ItemIndex(), 0);
    // One click turns "S" into "N" in the field at once, without leaving the control; the row is
    // then in edit but not posted.
    QTest::mouseClick(ativo, Qt::LeftButton);
    EXPECT_EQ(form->table.FieldByName("ATIVO").asString(), "N");
    EXPECT_EQ(tipo->ItemIndex(), 1);  // the other control follows the field
    // Disabling an item affects the user's choice of it only; the Cancel below still brings the
    // field back to "S".
    tipo->setItemEnabled(0, false);
    EXPECT_FALSE(tipo->itemEnabled(0));
    EXPECT_TRUE(tipo->itemEnabled(1));
    form->table.Cancel();
    EXPECT_TRUE(ativo->isChecked());
    QTest::mouseClick(tipo->button(1), Qt::LeftButton);
    EXPECT_EQ(form->table.FieldByName("ATIVO").asString(), "N");
    EXPECT_FALSE(ativo->isChecked());
    form->table.Post();
    // The field holds "N" on both rows, so the controls must keep showing it although the row has
    // changed.
    form->table.Next();  // "N" on the second row too
    EXPECT_EQ(tipo->ItemIndex(), 1);
    EXPECT_FALSE(ativo->isChecked());
}

// --- the grid ---

namespace data_controls_test {

// Adds a grid to the cattle form, over the same source as the edits. The base SetUp must run first
// because it creates the form. Tests address the columns by their order here: 0 CODIGO, 1 NOME, 2
// PESO, 3 ATIVO. The inherited TearDown frees the form, so the column pointers are valid only
// during a test.
struct GridFixture : FormFixture {
    void SetUp() override {
        FormFixture::SetUp();
        grid = new ui::DBGrid(form, "grid");
        form->formLayout()->addWidget(grid);
        grid->setDataSource(&form->source);
        grid->addColumn("CODIGO", "Código", 50, "colCodigo");
        grid->addColumn("NOME", "Nome", 120, "colNome");
        peso = grid->addColumn("PESO", "Peso", 80, "colPeso");
        ativo = grid->addColumn("ATIVO", "Ativo", 40, "colAtivo");
        ativo->kind = ui::GridColumn::Kind::CheckBox;
        form->resize(500, 400);
        grid->show();
    }
    ui::DBGrid* grid = nullptr;
    ui::GridColumn* peso = nullptr;
    ui::GridColumn* ativo = nullptr;
};

}  // namespace data_controls_test

using Grid = GridFixture;

TEST_F(Grid, ColumnsShowFieldsThroughTheirFormatsAndFollowTheCurrentRow) {
    peso->displayFormat = ",0.00";
    EXPECT_EQ(grid->rowCount(), 3);
    // Row and column count from 0, so this is the weight of "Novilho", 1200.25, with a point for
    // thousands and a comma for decimals.
    EXPECT_EQ(grid->cellText(2, 2), "1.200,25");
    EXPECT_EQ(grid->cellText(0, 1), "Boi");
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "Nome");
    EXPECT_EQ(ui::findComponent<ui::GridColumn>(form, "colPeso"), peso);
    // Both directions are checked: the table's cursor moves the grid's current row, then a row
    // picked in the grid moves the table. RecNo counts from 1, so grid row 1 is record 2.
    form->table.Last();
    EXPECT_EQ(grid->currentIndex().row(), 2);
    grid->setCurrentIndex(grid->model()->index(1, 1));  // the user picks a row
    EXPECT_EQ(form->table.RecNo(), 2);
}

// A column's text function changes only what its cells show: the editor gets the stored value and
// what is typed is stored as typed.
TEST_F(Grid, AColumnsTextFunctionChangesOnlyWhatIsShown) {
    auto* nome = ui::findComponent<ui::GridColumn>(form, "colNome");
    // Handles the null first, since the function also runs for cells without a value.
    nome->formatText = [](const db::Value& v) { return v.isNull() ? QString("-") : "<" + QString::fromStdString(v.toString()) + ">"; };
    nome->changed();
    QAbstractItemModel* m = grid->model();
    EXPECT_EQ(grid->cellText(0, 1), "<Boi>");
    EXPECT_EQ(m->data(m->index(0, 1), Qt::DisplayRole).toString(), "<Boi>");
    // If the editor received the shown text, the angle brackets would be stored with the name on
    // the next write.
    EXPECT_EQ(m->data(m->index(0, 1), Qt::EditRole).toString(), "Boi");
    EXPECT_TRUE(m->setData(m->index(0, 1), "Vaca", Qt::EditRole));
    EXPECT_EQ(form->table.FieldByName("NOME").asString(), "Vaca");
    EXPECT_EQ(grid->cellText(0, 1), "<Vaca>");
    EXPECT_EQ(grid->cellText(0, 0), "1");  // the other columns as before
}

// A column is never narrower than its caption; a grid without columns of its own sizes each one
// to what it shows (a lookup's names whole).
TEST_F(Grid, ColumnsAreWideEnoughForTheirCaptionsAndDefaultOnesForTheirTexts) {
    // The same field may appear in a second column; this one asks for 20 pixels, far less than its
    // caption needs.
    auto* estreita = grid->addColumn("CODIGO", QString::fromUtf8("Código do Animal no Rebanho"), 20);
    // Measured with the header's own font, so the check holds whatever font the machine uses.
    const int largura = grid->horizontalHeader()->fontMetrics().horizontalAdvance(estreita->caption);
    EXPECT_GE(grid->columnWidth(estreita->index()), largura);
    EXPECT_EQ(grid->columnWidth(1), 120);  // wide enough already: as laid out
    EXPECT_GT(grid->columnWidth(0), 50);    // "Código" needs more than the 50 pixels laid out

    // The long name is added before the second grid is made, so it is among the texts that size
    // the default columns.
    form->table.AppendRecord({4, QString::fromUtf8("Touro Reprodutor Nelore PO").toStdString(), 900.0, "S"});
    auto* solta = new ui::DBGrid(form, "grdSolta");
    solta->setDataSource(&form->source);
    const int nome = 1;
    // A grid without columns takes one from each field of the data set, in field order; the
    // assertion makes sure that index 1 is the name before its width is judged.
    ASSERT_EQ(solta->column(nome)->fieldName, "NOME");
    EXPECT_GE(solta->columnWidth(nome),
              solta->fontMetrics().horizontalAdvance(QString::fromUtf8("Touro Reprodutor Nelore PO")));
}

TEST_F(Grid, FooterSummariesUseTheirFormats) {
    peso->summary = ui::GridColumn::Summary::Sum;
    peso->summaryFormat = ",0.00";
    auto* nome = grid->column(1);
    nome->summary = ui::GridColumn::Summary::Count;
    // Text in front of the number pattern is shown as it is, so a count of 3 gives "Total:3".
    nome->summaryFormat = "Total:,0";
    grid->setFooterVisible(true);
    // 450.5 + 380 + 1200.25 = 2030.75.
    EXPECT_EQ(grid->footerText(2), "2.030,75");
    EXPECT_EQ(grid->footerText(1), "Total:3");
    peso->summary = ui::GridColumn::Summary::Average;
    peso->summaryFormat = "0.0";
    // 2030.75 / 3 = 676.916..., shown with one decimal.
    EXPECT_EQ(grid->footerText(2), "676,9");
    form->table.Edit();
    // Clears the weight of "Boi", the current row. The average becomes (380 + 1200.25) / 2 =
    // 790.125: the null leaves both the sum and the count. The row is not posted, so the footer
    // already follows a value still being edited.
    form->table.FieldByName("PESO").clear();  // a null is left out of the summary
    EXPECT_EQ(grid->footerText(2), "790,1");
}

// The band captions take a row of the column header, so the rows start below both; the footer
// lies inside the grid over the bottom of the rows, and the last row can still scroll clear of it.
TEST_F(Grid, BandsAndFooterLieInsideTheGrid) {
    // 33 rows do not fit in either size below, so the grid has to scroll and the last row can be
    // tested against the footer.
    for (int i = 0; i < 30; ++i) form->table.AppendRecord({100 + i, "Lote", 1.0, "N"});
    // Taken before the band exists; afterwards the header must be exactly twice this height.
    const int plain = grid->horizontalHeader()->sizeHint().height();
    const int band = grid->addBand("Animal");
    grid->column(1)->band = band;
    peso->summary = ui::GridColumn::Summary::Sum;
    grid->setFooterVisible(true);
    form->show();
    // The second size is wider but lower, so positions computed only once for the first size would
    // fail.
    for (const QSize size : {QSize(500, 400), QSize(640, 300)}) {
        form->resize(size);
        // Resizing and scrolling take effect through pending events, which must run before
        // geometry is read.
        QApplication::processEvents();
        auto* footer = grid->findChild<QWidget*>("footer");
        ASSERT_NE(footer, nullptr);
        const QRect header = grid->horizontalHeader()->geometry();
        const QRect rows = grid->viewport()->geometry();
        EXPECT_GE(header.top(), 0);
        EXPECT_EQ(header.height(), 2 * plain);
        // QRect::bottom is the last row of pixels inside the rectangle, so one more gives the
        // first row below the header.
        EXPECT_EQ(header.bottom() + 1, rows.top());
        EXPECT_TRUE(footer->isVisible());
        EXPECT_EQ(footer->geometry().bottom(), rows.bottom());
        EXPECT_GT(footer->height(), 0);
        grid->scrollToBottom();
        QApplication::processEvents();
        const QRect last = grid->visualRect(grid->model()->index(grid->rowCount() - 1, 0));
        // visualRect counts from the viewport, while the footer's geometry counts from the grid;
        // adding the top of the rows brings both to the same origin.
        EXPECT_LE(last.bottom() + rows.top(), footer->geometry().top()) << "the last row hides under the footer";
    }
}

TEST_F(Grid, CheckColumnPostsAtOnce) {
    // Record 2 is grid row 1, "Vaca", whose flag starts as "N".
    form->table.setRecNo(2);
    // Edits and posts the current row in one step, so the table is back in browse right away,
    // unlike the check box on a form.
    grid->toggleCheck(3);
    EXPECT_EQ(form->table.State(), db::DataSetState::Browse);
    EXPECT_EQ(form->table.FieldByName("ATIVO").asString(), "S");
    EXPECT_EQ(grid->model()->index(1, 3).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    // A click on the current row's check cell does the same.
    QRect cell = grid->visualRect(grid->model()->index(1, 3));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(form->table.FieldByName("ATIVO").asString(), "N");
    EXPECT_EQ(form->table.State(), db::DataSetState::Browse);
}

TEST_F(Grid, EditingSwitchesPerGridColumnAndRow) {
    // The handler can only narrow what is allowed: it blocks the name on row 0, and the switches
    // of the column and of the grid refuse cells it would let through.
    grid->OnEditing = [](ui::GridColumn* c, int row, bool& allow) {
        if (c->fieldName == "NOME" && row == 0) allow = false;
    };
    EXPECT_FALSE(grid->canEdit(0, 1));
    EXPECT_TRUE(grid->canEdit(1, 1));
    peso->readOnly = true;
    EXPECT_FALSE(grid->canEdit(1, 2));
    grid->setReadOnly(true);
    EXPECT_FALSE(grid->canEdit(1, 1));
    grid->setReadOnly(false);
    // The model's flags follow the same answer as canEdit, so a view opens no editor on a refused
    // cell.
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 1)) & Qt::ItemIsEditable);
    // Writing to a cell moves the table to that row first, then leaves the row in edit; only check
    // columns post at once.
    EXPECT_TRUE(grid->model()->setData(grid->model()->index(1, 1), "Vaca velha", Qt::EditRole));
    EXPECT_EQ(form->table.RecNo(), 2);
    EXPECT_EQ(form->table.FieldByName("NOME").asString(), "Vaca velha");
    EXPECT_EQ(form->table.State(), db::DataSetState::Edit);
}

// A column's check sees the typed value converted before the grid stores it, may change it or
// refuse it; a value set by the code does not run it.
TEST_F(Grid, AColumnChecksATypedValueBeforeItIsStored) {
    std::vector<double> vistos;
    // Records what the field holds at the moment of the check, not the typed value, which is how
    // the test tells that the check runs before the write.
    peso->OnValidate = [&](ui::GridColumn*, db::Value& v) {
        vistos.push_back(form->table.FieldByName("PESO").asFloat());
        if (v.toDouble() < 0) Abort();
        // The value comes by reference, so changing it changes what is stored: 1500 becomes 1000.
        if (v.toDouble() > 1000) v = db::Value(1000.0);
    };
    QAbstractItemModel* m = grid->model();
    EXPECT_TRUE(m->setData(m->index(0, 2), "512,5", Qt::EditRole));
    EXPECT_DOUBLE_EQ(form->table.FieldByName("PESO").asFloat(), 512.5);
    EXPECT_TRUE(m->setData(m->index(0, 2), "1500", Qt::EditRole));
    EXPECT_DOUBLE_EQ(form->table.FieldByName("PESO").asFloat(), 1000);
    // Abort in the check becomes a false result from setData and does not reach the caller as an
    // exception; the 1000 stored before stays.
    EXPECT_FALSE(m->setData(m->index(0, 2), "-3", Qt::EditRole));
    EXPECT_DOUBLE_EQ(form->table.FieldByName("PESO").asFloat(), 1000);
    ASSERT_EQ(vistos.size(), 3u);
    EXPECT_NE(vistos[0], 512.5);  // seen before it was stored
    form->table.FieldByName("PESO").setAsFloat(7);
    EXPECT_EQ(vistos.size(), 3u);
}

TEST_F(Grid, StylesAndTitleClicksSeeTheirRowAndColumn) {
    std::vector<std::string> names;
    grid->OnCellStyle = [&](const ui::GridCell& cell, ui::CellStyle& style) {
        // The handler runs for each painted cell. Filtering on one column gives one name for each
        // row, and valueOf must read the painted row although the table's cursor stays on the
        // first.
        if (cell.column->fieldName == "CODIGO") names.push_back(cell.valueOf("NOME").toString());
        if (cell.valueOf("ATIVO").toString() == "N") style.text = Qt::red;
    };
    // repaint draws at once, without waiting for the event loop, so the names are complete on the
    // next line.
    grid->viewport()->repaint();
    EXPECT_EQ(names, (std::vector<std::string>{"Boi", "Vaca", "Novilho"}));
    QString clicked;
    grid->OnTitleClick = [&](ui::GridColumn* c) { clicked = c->objectName(); };
    QHeaderView* h = grid->horizontalHeader();
    // Aims 5 pixels inside the section of column 2; a point on its border could start a resize
    // instead of a click.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(2) + 5, h->height() / 2));
    EXPECT_EQ(clicked, "colPeso");
}

TEST_F(Grid, MultiSelectionKeepsBookmarksOfTheRows) {
    grid->setMultiSelect(true);
    grid->selectRow(0, true);
    grid->selectRow(2, true);
    ASSERT_EQ(grid->SelectedRows().size(), 2u);
    std::vector<int> codes;
    // Going to a bookmark moves the table's cursor, so the codes are read from the rows themselves
    // and not from grid positions.
    for (db::Bookmark b : grid->SelectedRows()) {
        form->table.GotoBookmark(b);
        codes.push_back(form->table.FieldByName("CODIGO").asInteger());
    }
    EXPECT_EQ(codes, (std::vector<int>{1, 3}));
    form->table.First();
    // "Novilho" moves up from row 2 to row 1 and stays selected, while row 0 now holds "Vaca",
    // which never was. A selection kept by row number would get both wrong.
    form->table.Delete();  // the deleted row leaves the selection
    ASSERT_EQ(grid->SelectedRows().size(), 1u);
    EXPECT_TRUE(grid->isRowSelected(1));
    EXPECT_FALSE(grid->isRowSelected(0));
}

TEST_F(Grid, ButtonAndDropDownCellsAndBands) {
    ui::GridColumn* nome = grid->column(1);
    nome->kind = ui::GridColumn::Kind::Button;
    int clicks = 0;
    nome->OnButtonClick = [&](QObject*) { ++clicks; };
    peso->kind = ui::GridColumn::Kind::DropDown;
    peso->pickList = {"100", "200"};
    form->setActiveControl(grid);
    grid->edit(grid->model()->index(0, 1));
    // Qt places a cell's editor inside the viewport, so it can be found there as soon as edit
    // returns.
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QAction* ellipsis = editor->findChild<QAction*>("ellipsis");
    ASSERT_NE(ellipsis, nullptr);
    ellipsis->trigger();
    EXPECT_EQ(clicks, 1);
    // Finishes the name cell before the next editor is opened.
    grid->commitData();  // the text typed so far (unchanged) goes back
    grid->setCurrentIndex(grid->model()->index(0, 2));
    grid->edit(grid->model()->index(0, 2));
    auto* combo = grid->viewport()->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 2);
    // Sets the combo's text as typing would; the text reaches the field only with the commit that
    // follows.
    combo->setEditText("200");
    grid->commitData();
    EXPECT_DOUBLE_EQ(form->table.FieldByName("PESO").asFloat(), 200.0);

    const int band = grid->addBand("Animal");
    grid->column(0)->band = band;
    nome->band = band;
    EXPECT_EQ(grid->bandCaption(band), "Animal");
}

// A check column on a query writes the row to the database at once.
TEST(GridOnQuery, CheckColumnWritesTheRowAtOnce) {
    db::Database database(db::kDataBaseAlias);
    database.connect(test::connectionString());
    // A temporary table lives only in its own connection, so the later check has to read through
    // the same database object.
    database.execute("create temp table ui_lote (codigo integer primary key, nome varchar(20), liberado varchar(1))");
    database.execute("insert into ui_lote values (1, 'Lote 1', 'N'), (2, 'Lote 2', 'N')");
    db::Query q;
    q.SQL().setText("select codigo, nome, liberado from ui_lote order by codigo");
    q.Open();
    // Marks CODIGO as the key, so that the update sent for a changed row can find it by its code.
    q.FieldByName("CODIGO").setProviderFlags(db::pfInUpdate | db::pfInWhere | db::pfInKey);
    db::DataSource source(&q);
    auto* form = ui::create<ui::Form>(nullptr);
    auto* grid = new ui::DBGrid(form, "grid");
    grid->setDataSource(&source);
    grid->addColumn("CODIGO");
    ui::GridColumn* col = grid->addColumn("LIBERADO", "Liberado");
    col->kind = ui::GridColumn::Kind::CheckBox;
    // Grid row 1 is the last record; the query stands on it before its check is toggled.
    q.Last();
    grid->toggleCheck(1);
    db::Result r = database.execute("select liberado from ui_lote order by codigo");
    // The first row must still be "N": an update with too wide a condition would have changed
    // both.
    EXPECT_STREQ(PQgetvalue(r.get(), 0, 0), "N");
    EXPECT_STREQ(PQgetvalue(r.get(), 1, 0), "S");
    EXPECT_EQ(q.State(), db::DataSetState::Browse);
    form->Free();
}

// A control keeps the field it found only while its data set's fields stay as they were: reopened
// with the column elsewhere (also while its controls are disabled, when no notice reaches it), or
// its source switched to another data set, it shows the right value.
TEST(ControlOnQuery, FollowsItsFieldAcrossReopeningsAndDataSets) {
    db::Database database(db::kDataBaseAlias);
    database.connect(test::connectionString());
    db::Query q;
    // The name is column 1 here, column 0 in the second query and column 2 in the third. A control
    // that kept its old position or field would show a code or "x" instead of the lot's name.
    q.SQL().setText("select 7 as codigo, 'Lote A' as nome");
    q.Open();
    db::DataSource source(&q);
    auto* form = ui::create<ui::Form>(nullptr);
    auto* ed = new ui::DBEdit(form, "edNome");
    ed->setDataSource(&source);
    ed->setDataField("NOME");
    EXPECT_EQ(ed->text(), "Lote A");

    q.Close();
    q.SQL().setText("select 'Lote B' as nome, 8 as codigo, 'x' as obs");
    q.Open();
    EXPECT_EQ(ed->text(), "Lote B");

    // While controls are disabled the edit hears neither the closing nor the opening, so it has to
    // find out on its own that its field is gone.
    q.DisableControls();
    q.Close();
    q.SQL().setText("select 9 as codigo, 'x' as obs, 'Lote C' as nome");
    q.Open();
    q.EnableControls();
    EXPECT_EQ(ed->text(), "Lote C");

    // This table has the field under the same name but in another data set, so the name alone does
    // not show that the field must be looked up again.
    db::MemTable outra;
    outra.addField("NOME", db::FieldType::String, 20);
    outra.CreateDataSet();
    outra.AppendRecord({"Lote D"});
    outra.First();
    source.setDataSet(&outra);
    EXPECT_EQ(ed->text(), "Lote D");
    form->Free();
}

// Formats set when the query opens (AfterOpen, as the screens set money formats) show on the row
// the opening lands on, not only from the next row on; a format changed while a row is edited
// leaves what is being typed alone.
TEST(ControlOnQuery, FormatsSetAfterTheOpeningShowOnTheFirstRow) {
    db::Database database(db::kDataBaseAlias);
    database.connect(test::connectionString());
    db::Query q;
    q.SQL().setText("select 1234.5::double precision as valor, '12345'::varchar as codigo");
    // Runs inside Open, when the fields already exist; the formats are therefore set after the
    // first row has been reached.
    q.AfterOpen = [](db::DataSet& ds) {
        ds.FieldByName("VALOR").setDisplayFormat(",0.00");
        // The mask puts a point after the second digit, and the stored value has none: "12345" is
        // shown as "12.345".
        ds.FieldByName("CODIGO").setEditMask("00.000;0;_");
    };
    auto* form = ui::create<ui::Form>(nullptr);
    db::DataSource source(&q);
    auto* valor = new ui::DBEdit(form, "edValor");
    valor->setDataSource(&source);
    valor->setDataField("VALOR");
    auto* codigo = new ui::DBEdit(form, "edCodigo");
    codigo->setDataSource(&source);
    codigo->setDataField("CODIGO");
    auto* outro = new ui::Edit(form, "outro");  // holds the focus: a focused edit shows no display format
    for (QWidget* w : std::initializer_list<QWidget*>{outro, valor, codigo}) form->formLayout()->addWidget(w);
    test::showActive(form);
    outro->setFocus();
    q.Open();
    EXPECT_EQ(valor->text(), ui::displayText(db::Value(1234.5), db::FieldType::Float, QStringLiteral(",0.00")));
    // Makes sure that the text compared above really is a formatted one and not the bare number.
    EXPECT_NE(valor->text(), QStringLiteral("1234.5"));
    EXPECT_EQ(codigo->displayText().toStdString(), "12.345");

    int mudancas = 0;
    // Counts data notices only. The new format must redraw the edit without one, or handlers would
    // react to a change that never happened.
    source.OnDataChange = [&](db::DataSource&, db::Field*) { ++mudancas; };
    q.FieldByName("VALOR").setDisplayFormat("0.0");
    EXPECT_EQ(valor->text(), ui::displayText(db::Value(1234.5), db::FieldType::Float, QStringLiteral("0.0")));
    EXPECT_EQ(mudancas, 0) << "a format is no change of the row's data";
    form->Free();
}

namespace data_controls_test {

// Two forms over one walk of the same rows: one shown all along, one never shown until the end.
struct HiddenTwin {
    struct Edits {
        ui::Form* form;
        ui::DBEdit* nome;
        ui::DBEdit* peso;
        ui::DBEdit* codigo;
        ui::DBDateEdit* data;
    };
    // The rows are chosen to differ in what an edit must reset between them: a full code, an empty
    // one and one shorter than the mask; a number and a null; a date and none. Both forms are
    // bound to the one source, so they receive the same moves, and only the first is shown.
    HiddenTwin() {
        table.addField("CODIGO", db::FieldType::String, 8);
        table.addField("NOME", db::FieldType::String, 20);
        table.addField("PESO", db::FieldType::Float);
        table.addField("DATA", db::FieldType::Date);
        table.CreateDataSet();
        table["CODIGO"].setEditMask("00.000;0;_");
        table["PESO"].setDisplayFormat(",0.00");
        table.AppendRecord({"12345", "Boi", 450.5, db::DateTime::fromDate(2026, 3, 1)});
        table.AppendRecord({"", "Vaca", db::Value(), db::Value()});
        table.AppendRecord({"9", "Novilho Nelore", 1200.25, db::DateTime::fromDate(2025, 12, 31)});
        table.First();
        source.setDataSet(&table);
        shown = make();
        hidden = make();
        test::showActive(shown.form);
    }
    // The forms are freed here, before the source and the table are destroyed as members, because
    // their controls are bound to both.
    ~HiddenTwin() {
        shown.form->Free();
        hidden.form->Free();
    }
    // Builds one form with its four edits; shown and hidden come from the same code, so any
    // difference between them is due to visibility.
    Edits make() {
        auto* f = ui::create<ui::Form>(nullptr);
        Edits e{f, new ui::DBEdit(f, "edNome"), new ui::DBEdit(f, "edPeso"), new ui::DBEdit(f, "edCodigo"),
                new ui::DBDateEdit(f, "edData")};
        const std::pair<ui::DataAware*, const char*> campos[] = {
            {e.nome, "NOME"}, {e.peso, "PESO"}, {e.codigo, "CODIGO"}, {e.data, "DATA"}};
        for (const auto& [c, campo] : campos) {
            c->setDataSource(&source);
            c->setDataField(campo);
        }
        for (QWidget* w : std::initializer_list<QWidget*>{e.nome, e.peso, e.codigo, e.data}) f->formLayout()->addWidget(w);
        return e;
    }
    // What a line edit shows and keeps, read through Qt's own class.
    static std::vector<QString> state(QLineEdit* e) {
        // QLineEdit's functions are not virtual, so calls through this pointer read what Qt itself
        // holds and skip any reading code of the derived edit. The mask, length limit and cursor
        // are included because a late refresh could get the text right and still leave one of
        // these behind.
        return {e->text(), e->displayText(), e->inputMask(), QString::number(e->maxLength()),
                QString::number(e->cursorPosition())};
    }
    static void expectSame(const Edits& a, const Edits& b, int row) {
        const std::pair<QLineEdit*, QLineEdit*> pares[] = {
            {a.nome, b.nome}, {a.peso, b.peso}, {a.codigo, b.codigo}, {a.data, b.data}};
        for (const auto& [x, y] : pares) EXPECT_EQ(state(x), state(y)) << x->objectName().toStdString() << " row " << row;
    }
    db::MemTable table;
    db::DataSource source;
    Edits shown{}, hidden{};
};

} // namespace data_controls_test

TEST(HiddenDataControls, ReadsAndTheShowingSeeTheCurrentRowAsAShownEditDoes) {
    // Each walk ends on a row; the hidden form is then read through its controls, or shown, or
    // painted while still hidden, or written by code through QLineEdit (its text stands).
    enum class Fim { Le, Mostra, Pinta, CodigoEscreve };
    const struct {
        int linha;
        Fim fim;
    } casos[] = {{1, Fim::Le},    {2, Fim::Le},    {3, Fim::Le},           {1, Fim::Mostra},       {2, Fim::Mostra},
                 {3, Fim::Mostra}, {2, Fim::Pinta}, {3, Fim::Pinta},        {1, Fim::CodigoEscreve}, {2, Fim::CodigoEscreve}};
    for (const auto& c : casos) {
        HiddenTwin t;
        // Two full walks take the hidden form past all rows before it is looked at, so it has to
        // drop whatever it kept from earlier ones.
        for (int i = 0; i < 2; ++i)
            for (t.table.First(); !t.table.Eof(); t.table.Next()) {}
        t.table.setRecNo(c.linha);
        // Guards the case itself: were the hidden form visible, every comparison would pass
        // without testing anything.
        ASSERT_FALSE(t.hidden.nome->isVisible());
        switch (c.fim) {
        case Fim::Le:
            // Each read goes through the control's own functions, which must bring it to the
            // current row first; the comparison after the switch then finds Qt's stored state up
            // to date as well.
            EXPECT_EQ(t.hidden.nome->text(), t.shown.nome->text()) << c.linha;
            EXPECT_EQ(t.hidden.peso->Text(), t.shown.peso->Text()) << c.linha;
            EXPECT_EQ(t.hidden.codigo->Text(), t.shown.codigo->Text()) << c.linha;
            EXPECT_EQ(t.hidden.codigo->displayText(), t.shown.codigo->displayText()) << c.linha;
            EXPECT_EQ(t.hidden.data->Date(), t.shown.data->Date()) << c.linha;
            EXPECT_EQ(t.hidden.data->isEmpty(), t.shown.data->isEmpty()) << c.linha;
            break;
        case Fim::Mostra:
            test::showActive(t.hidden.form);
            break;
        case Fim::Pinta:
            (void)t.hidden.form->grab();
            break;
        case Fim::CodigoEscreve:
            // Both forms are written alike, through the base class and so past the derived edit.
            // The paint that follows may not replace the written text with the row's value.
            for (const HiddenTwin::Edits* e : {&t.shown, &t.hidden}) {
                static_cast<QLineEdit*>(e->nome)->setText(QStringLiteral("Escrito"));
                static_cast<QLineEdit*>(e->codigo)->setText(QStringLiteral("77"));
            }
            EXPECT_EQ(static_cast<QLineEdit*>(t.hidden.nome)->text(), QStringLiteral("Escrito"));
            (void)t.hidden.form->grab();
            break;
        }
        HiddenTwin::expectSame(t.shown, t.hidden, c.linha);
    }
}

TEST(HiddenDataControls, AnEditWithAChangeHandlerFollowsEveryRowWhileHidden) {
    db::MemTable table;
    table.addField("NOME", db::FieldType::String, 20);
    table.CreateDataSet();
    for (const char* n : {"Boi", "Vaca", "Novilho"}) table.AppendRecord({n});
    table.First();
    db::DataSource source(&table);
    auto* form = ui::create<ui::Form>(nullptr);
    auto* comHandler = new ui::DBEdit(form, "edNome");
    auto* comSinal = new ui::DBEdit(form, "edNome2");
    QStringList vistos, sinais;
    // Reads Qt's stored text directly, so the list shows what the edit held when the handler ran.
    comHandler->OnChange = [&](QObject*) { vistos << comHandler->QLineEdit::text(); };
    QObject::connect(comSinal, &QLineEdit::textChanged, form, [&](const QString& t) { sinais << t; });
    // Bound after the handler and the signal are connected, so showing the first row already
    // counts as a change.
    for (ui::DBEdit* e : {comHandler, comSinal}) {
        e->setDataSource(&source);
        e->setDataField("NOME");
    }
    // The First that starts the loop finds "Boi" already shown, and the last Next only reaches the
    // end, so neither adds an entry. The form is never shown: an edit someone listens to may not
    // put off its update until it is read or painted.
    for (table.First(); !table.Eof(); table.Next()) {}
    EXPECT_EQ(vistos, (QStringList{"Boi", "Vaca", "Novilho"}));
    EXPECT_EQ(sinais, (QStringList{"Boi", "Vaca", "Novilho"}));
    form->Free();
}
