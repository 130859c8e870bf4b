// Keys: Enter as Tab in its three variants, popup-menu short-cuts, key preview.
#include "platform/db/mem_table.h"
#include "platform/ui/data_grid.h"
#include "tests/platform/ui/ui_fixture.h"

using namespace orbek;

namespace {

// A form with an edit, a memo, a data grid of three columns and two rows, and a second edit, in
// that tab order; Enter handled by the chosen variant.
class KeyForm : public ui::Form {
public:
    // The key handler holds its own copy of variant, since it runs long after the constructor has
    // returned. It passes the key on by reference, so enterAsTab can change or drop it before the
    // focused control gets it. KeyPreview has to be on for this: without it the form's OnKeyPress
    // is not asked about keys typed into its controls.
    KeyForm(QWidget* owner, ui::EnterAsTab variant) : ui::Form(owner) {
        KeyPreview = true;
        OnKeyPress = [this, variant](QObject*, QChar& key) { ui::enterAsTab(*this, key, variant); };
        table.addField("CODIGO", db::FieldType::Integer);
        table.addField("NOME", db::FieldType::String, 30);
        table.addField("PESO", db::FieldType::Float);
        table.CreateDataSet();
        table.AppendRecord({1, "Boi", 450.5});
        table.AppendRecord({2, "Vaca", 380.0});
        // Puts the cursor on row 1 of 2 as the common start; a test that needs the other row moves
        // there itself.
        table.First();
        source.setDataSet(&table);
        e1 = new ui::Edit(this, "e1");
        m1 = new ui::Memo(this, "m1");
        grid = new ui::DBGrid(this, "grid");
        grid->setDataSource(&source);
        e2 = new ui::Edit(this, "e2");
        // Creation order and layout order agree. The tests rely on it: Enter leads from e1 to m1,
        // from m1 to grid and from grid to e2.
        for (QWidget* w : std::initializer_list<QWidget*>{e1, m1, grid, e2}) formLayout()->addWidget(w);
    }
    db::MemTable table;
    db::DataSource source;
    ui::Edit* e1;
    ui::Memo* m1;
    ui::DBGrid* grid;
    ui::Edit* e2;
};

// Owns one shown form per variant and releases it with Free(). The loops build a new Fixture in
// each pass, so neither text nor focus carries over from one variant to the next.
struct Fixture {
    explicit Fixture(ui::EnterAsTab v) : form(ui::create<KeyForm>(nullptr, v)) { test::showActive(form); }
    ~Fixture() { form->Free(); }
    // The ASSERT leaves only this helper, so a focus that failed is reported here while the
    // calling test runs on.
    void focus(QWidget* w) {
        form->setActiveControl(w);
        ASSERT_EQ(form->ActiveControl(), w);
    }
    // Sends Return to the widget that really holds the focus, which may be an inner widget of the
    // active control. The active control itself is the fallback when the application reports no
    // focus widget.
    void enter() { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form->ActiveControl(), Qt::Key_Return); }
    KeyForm* form;
};

}  // namespace

TEST(EnterAsTab, OtherControlsMoveToTheNextControlInEveryVariant) {
    for (auto v : {ui::EnterAsTab::GridAndMemo, ui::EnterAsTab::Grid, ui::EnterAsTab::Plain}) {
        Fixture f(v);
        f.focus(f.form->e1);
        QTest::keyClicks(f.form->e1, "ab");
        f.enter();
        EXPECT_EQ(f.form->ActiveControl(), f.form->m1);
        EXPECT_EQ(f.form->e1->text(), "ab");  // other keys pass unchanged, Enter typed nothing
    }
}

TEST(EnterAsTab, MemoGetsANewLineOnlyInTheGridAndMemoVariant) {
    {
        Fixture f(ui::EnterAsTab::GridAndMemo);
        f.focus(f.form->m1);
        QTest::keyClicks(f.form->m1, "linha");
        f.enter();
        // Typing on after Enter shows that the memo kept the focus and that its caret stands on
        // the new line.
        QTest::keyClicks(f.form->m1, "dois");
        EXPECT_EQ(f.form->m1->toPlainText(), "linha\ndois");
        EXPECT_EQ(f.form->ActiveControl(), f.form->m1);
    }
    for (auto v : {ui::EnterAsTab::Grid, ui::EnterAsTab::Plain}) {
        Fixture f(v);
        f.focus(f.form->m1);
        f.enter();
        // The empty text proves that Enter was used up by the move and did not add a line break on
        // its way out.
        EXPECT_EQ(f.form->m1->toPlainText(), "");
        EXPECT_EQ(f.form->ActiveControl(), f.form->grid);
    }
}

TEST(EnterAsTab, GridMovesToTheNextColumnAndWrapsOnTheSameRow) {
    for (auto v : {ui::EnterAsTab::GridAndMemo, ui::EnterAsTab::Grid}) {
        Fixture f(v);
        // Starts on the last row, 2 of 2, so that a wrap which also changed the row would show in
        // RecNo().
        f.form->table.Last();
        f.focus(f.form->grid);
        EXPECT_EQ(f.form->grid->SelectedIndex(), 0);
        std::vector<int> seen;
        for (int i = 0; i < 3; ++i) {
            f.enter();
            seen.push_back(f.form->grid->SelectedIndex());
        }
        // From column 0 of three, the three Enters give 1, then 2, then back to 0.
        EXPECT_EQ(seen, (std::vector<int>{1, 2, 0}));
        EXPECT_EQ(f.form->table.RecNo(), 2);  // the row does not change
        EXPECT_EQ(f.form->ActiveControl(), f.form->grid);
    }
    // In the Plain variant the grid is treated like the other controls: one Enter leaves it for e2
    // and its column stays 0.
    Fixture plain(ui::EnterAsTab::Plain);
    plain.focus(plain.form->grid);
    plain.enter();
    EXPECT_EQ(plain.form->ActiveControl(), plain.form->e2);
    EXPECT_EQ(plain.form->grid->SelectedIndex(), 0);
}

TEST(EnterAsTab, HiddenColumnsAreSkipped) {
    Fixture f(ui::EnterAsTab::GridAndMemo);
    ui::GridColumn* a = f.form->grid->addColumn("CODIGO", "Código");
    f.form->grid->addColumn("NOME", "Nome")->setVisible(false);
    f.form->grid->addColumn("PESO", "Peso");
    (void)a;
    f.focus(f.form->grid);
    f.enter();
    // SelectedIndex() counts hidden columns too. NOME keeps index 1 while hidden, so Enter goes
    // from 0 straight to 2 and then wraps to 0.
    EXPECT_EQ(f.form->grid->SelectedIndex(), 2);
    f.enter();
    EXPECT_EQ(f.form->grid->SelectedIndex(), 0);
}

TEST(PopupShortCuts, EnabledItemsOfTheFocusedControlAndTheFormRunBeforeThePreview) {
    Fixture f(ui::EnterAsTab::GridAndMemo);
    // Each handler appends its item's name, so the single comparison at the end checks both which
    // items ran and in what order.
    std::vector<std::string> clicked;
    auto* formMenu = new ui::PopupMenu(f.form, "PopupMenu1");
    formMenu->addItem("Grava1", "&Grava", QKeySequence(Qt::CTRL | Qt::Key_S), [&](QObject*) { clicked.push_back("Grava1"); });
    // Insert is also the key of Adiciona1 in the grid's menu; the focused control decides which of
    // the two runs.
    ui::MenuItem* novo = formMenu->addItem("Novo1", "&Novo", QKeySequence(Qt::Key_Insert), [&](QObject*) { clicked.push_back("Novo1"); });
    f.form->setPopupMenu(formMenu);
    auto* gridMenu = new ui::PopupMenu(f.form, "PopupMenu2");
    gridMenu->addItem("Adiciona1", "&Adiciona", QKeySequence(Qt::Key_Insert), [&](QObject*) { clicked.push_back("Adiciona1"); });
    // Return competes here with Enter as Tab, which would otherwise move the grid to its next
    // column.
    gridMenu->addItem("Modifica1", "&Modifica", QKeySequence(Qt::Key_Return), [&](QObject*) { clicked.push_back("Modifica1"); });
    ui::MenuItem* tudo = gridMenu->addItem("Visualizar1", "Visualizar Tudo", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F12),
                                           [&](QObject*) { clicked.push_back("Visualizar1"); });
    tudo->setVisible(false);  // a hidden item still answers its key
    ui::MenuItem* fora = gridMenu->addItem("Fora1", "Fora", QKeySequence(Qt::Key_F11), [&](QObject*) { clicked.push_back("Fora1"); });
    fora->setEnabled(false);  // hidden and disabled: it does not
    fora->setVisible(false);
    f.form->grid->setPopupMenu(gridMenu);

    // e1 has no popup menu of its own, so its keys are answered by the form's menu.
    f.focus(f.form->e1);
    QTest::keyClick(f.form->e1, Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(f.form->e1, Qt::Key_Insert);
    novo->setEnabled(false);  // a disabled item lets the key through
    QTest::keyClick(f.form->e1, Qt::Key_Insert);
    f.focus(f.form->grid);
    QTest::keyClick(f.form->grid, Qt::Key_Insert);  // the grid's own menu first
    QTest::keyClick(f.form->grid, Qt::Key_Enter);   // keypad Enter is Enter; beats Enter as Tab
    QTest::keyClick(f.form->grid, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(f.form->grid, Qt::Key_F11);
    // Seven key presses leave five names: the second Insert on e1 met a disabled item, and F11
    // belongs to the disabled Fora1.
    EXPECT_EQ(clicked, (std::vector<std::string>{"Grava1", "Novo1", "Adiciona1", "Modifica1", "Visualizar1"}));
    // The column is still 0, so the Enter that ran Modifica1 was not also taken as Tab.
    EXPECT_EQ(f.form->grid->SelectedIndex(), 0);
}

TEST(KeyPreview, TheFormSeesKeysFirstOnlyWhenPreviewIsOn) {
    Fixture f(ui::EnterAsTab::GridAndMemo);
    // Replaces the Enter handler of KeyForm. A null QChar drops the key and another character
    // takes its place, so "xab" arrives as "Ab".
    f.form->OnKeyPress = [](QObject*, QChar& key) {
        if (key == QLatin1Char('x')) key = QChar();           // consumed
        else if (key == QLatin1Char('a')) key = QLatin1Char('A');  // changed
    };
    f.focus(f.form->e1);
    QTest::keyClicks(f.form->e1, "xab");
    EXPECT_EQ(f.form->e1->text(), "Ab");
    // The handler stays assigned but is no longer asked, so "xa" is typed as it is and "Ab"
    // becomes "Abxa".
    f.form->KeyPreview = false;
    QTest::keyClicks(f.form->e1, "xa");
    EXPECT_EQ(f.form->e1->text(), "Abxa");
}
