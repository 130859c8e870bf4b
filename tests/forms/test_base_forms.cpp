// The plain base forms: components, Esc on the exit button (also when re-bound), Enter as Tab of
// each generation, the search button's exit check, and the provider-flag helpers.
#include "forms/c_consult_form5.h"
#include "forms/c_global_form7.h"
#include "forms/c_single_form.h"
#include "forms/c_single_form5.h"
#include "platform/db/errors.h"
#include "platform/db/mem_table.h"
#include "platform/ui/components.h"
#include "tests/platform/ui/ui_fixture.h"

using namespace orbek;

// Named, not anonymous: in a unity batch a fixture of internal linkage draws a warning.
namespace test_base_forms_test {}
using namespace test_base_forms_test;
namespace test_base_forms_test {

void activate(ui::Form* f) {
    test::showActive(f);
}

// A derived screen that re-captions B_Sair and gives it another action (as a generation screen
// does with "&Executa").
class TF_Executa : public TF_Single_Form5 {
public:
    using TF_Single_Form5::TF_Single_Form5;
    int runs = 0;
    // Does not call the base handler, so the form stays open and can be sent Esc again.
    void B_SairClick(QObject*) override { ++runs; }
};

// A screen of each generation with a memo and a three-column grid.
template <class Base>
class MemoGridForm : public Base {
public:
    // Two rows and three columns, so the last column is index 2 and the last record is 2. The
    // controls are created in the order memo, grid, edit, which Qt's focus chain follows: moving
    // on from the memo leads to the grid.
    explicit MemoGridForm(QWidget* owner) : Base(owner) {
        table.addField("A", db::FieldType::Integer);
        table.addField("B", db::FieldType::String, 10);
        table.addField("C", db::FieldType::String, 10);
        table.CreateDataSet();
        table.AppendRecord({1, "x", "y"});
        table.AppendRecord({2, "z", "w"});
        source.setDataSet(&table);
        memo = new ui::Memo(this, "mObservacao");
        grid = new ui::DBGrid(this, "DBGrid1");
        grid->setDataSource(&source);
        after = new ui::Edit(this, "edtDepois");
        // Base is a template parameter, so its members have to be reached through this-> for the
        // compiler to look them up there.
        for (QWidget* w : std::initializer_list<QWidget*>{memo, grid, after}) this->formLayout()->addWidget(w);
    }
    // Declared before source, which points at it, so that source is destroyed first.
    db::MemTable table;
    db::DataSource source;
    ui::Memo* memo;
    ui::DBGrid* grid;
    // Gives the grid a control to move on to, so that staying in the grid after Enter is not
    // merely for want of a next one.
    ui::Edit* after;
};

}  // namespace

TEST(BaseForms, ComponentsCaptionsAndHints) {
    auto* g = ui::create<TF_Global_Form>(nullptr);
    EXPECT_EQ(g->Caption(), "<Inserir um Título>");
    EXPECT_EQ(g->borderStyle(), ui::BorderStyle::Single);
    EXPECT_EQ(g->Panel_ToolBar->height(), 37);
    EXPECT_EQ(ui::findComponent(g, "ToolBar1"), g->ToolBar1);
    EXPECT_EQ(ui::findComponent(g, "Bevel_Panel"), g->Bevel_Panel);

    auto* s = ui::create<TF_Single_Form>(nullptr);
    auto* s5 = ui::create<TF_Single_Form5>(nullptr);
    EXPECT_EQ(s->B_Sair->text(), "&Sair");
    EXPECT_EQ(s->B_Sair->hint(), "Cerra la pantalla");
    EXPECT_EQ(s->Sair1->text(), "&Salir");
    EXPECT_EQ(s5->B_Sair->hint(), "Fechar a tela");
    EXPECT_EQ(s5->Sair1->text(), "&Sair");
    // The two generations differ in their texts but share these settings. The casts give the list
    // a single element type.
    for (ui::Form* f : {static_cast<ui::Form*>(s), static_cast<ui::Form*>(s5)}) {
        EXPECT_TRUE(f->KeyPreview);
        EXPECT_EQ(f->borderStyle(), ui::BorderStyle::Sizeable);
        EXPECT_EQ(f->popupMenu()->objectName(), "PopupMenu3");
        EXPECT_EQ(ui::findComponent<ui::MenuItem>(f, "Sair1")->ShortCut(), QKeySequence(Qt::Key_Escape));
    }
    EXPECT_NE(ui::findComponent(s5, "Panel_Separator_1"), nullptr);

    auto* c = ui::create<TF_Consult_Form5>(nullptr);
    EXPECT_EQ(c->Caption(), "F_Consult_Form5");
    EXPECT_EQ(c->B_Localiza->hint(), "Localiza um registro");
    EXPECT_EQ(c->b_detalhe->text(), "&Detalhes");
    EXPECT_EQ(c->b_imprime->hint(), "Imprimir os dados da consulta");
    // The form is never shown, so isVisible() would be false for its other buttons too; isHidden()
    // tells that this one was hidden on purpose.
    EXPECT_TRUE(c->b_grafico->isHidden());
    EXPECT_EQ(ui::findComponent(c, "PrintDialog1"), c->PrintDialog1);

    auto* f7 = ui::create<TCF_Global_Form7>(nullptr);
    EXPECT_TRUE(f7->KeyPreview);
    EXPECT_EQ(f7->Template_Separator1->width(), 4);
    for (ui::Form* f : {static_cast<ui::Form*>(g), static_cast<ui::Form*>(s), static_cast<ui::Form*>(s5),
                        static_cast<ui::Form*>(c), static_cast<ui::Form*>(f7)})
        f->Free();
}

TEST(BaseForms, EscClosesThroughTheExitButton) {
    auto* f = ui::create<TF_Single_Form>(nullptr);
    // Scheduled beforehand because ShowModal blocks until the form closes, so a key sent after it
    // would never get there.
    test::later([f] { QTest::keyClick(f, Qt::Key_Escape); });
    EXPECT_EQ(f->ShowModal(), ui::mrCancel);
    f->Free();
    auto* f5 = ui::create<TF_Single_Form5>(nullptr);
    activate(f5);
    QTest::keyClick(f5, Qt::Key_Escape);
    // Closing hides the form without destroying it, so it can still be read here and has to be
    // freed below.
    EXPECT_FALSE(f5->isVisible());
    f5->Free();
}

TEST(BaseForms, EscRunsTheActionADerivedFormBoundToTheExitButton) {
    auto* f = ui::create<TF_Executa>(nullptr);
    f->B_Sair->setText("&Executa");
    activate(f);
    QTest::keyClick(f, Qt::Key_Escape);
    // The second press shows that the first left the form open and still listening.
    QTest::keyClick(f, Qt::Key_Escape);
    EXPECT_EQ(f->runs, 2);
    EXPECT_TRUE(f->isVisible());  // its action does not close

    // A resource that binds another handler to the button directly does the same.
    int other = 0;
    // Esc has to go through the button and whatever handler it has at that moment; a path bound to
    // the method at creation would miss this one.
    f->B_Sair->OnClick = [&](QObject*) { ++other; };
    QTest::keyClick(f, Qt::Key_Escape);
    EXPECT_EQ(other, 1);
    f->Free();
}

TEST(BaseForms, EnterInAMemoDependsOnTheGeneration) {
    auto* newer = ui::create<MemoGridForm<TF_Single_Form5>>(nullptr);
    activate(newer);
    newer->setActiveControl(newer->memo);
    QTest::keyClicks(newer->memo, "a");
    QTest::keyClick(newer->memo, Qt::Key_Return);
    QTest::keyClicks(newer->memo, "b");
    // The newer generation leaves Enter to the memo: "a", a line break, "b", with the focus
    // unmoved.
    EXPECT_EQ(newer->memo->toPlainText(), "a\nb");
    EXPECT_EQ(newer->ActiveControl(), newer->memo);
    newer->Free();

    auto* older = ui::create<MemoGridForm<TF_Single_Form>>(nullptr);
    activate(older);
    older->setActiveControl(older->memo);
    QTest::keyClick(older->memo, Qt::Key_Return);
    // In the older generation Enter acts as Tab even here, so no line break is typed and the focus
    // goes on to the grid.
    EXPECT_EQ(older->memo->toPlainText(), "");
    EXPECT_EQ(older->ActiveControl(), older->grid);
    older->Free();
}

template <class F>
void checkGridWraps() {
    auto* f = ui::create<MemoGridForm<F>>(nullptr);
    activate(f);
    // Starts on record 2, the last, so the check on RecNo below also shows that Enter neither
    // moved to another row nor appended one.
    f->table.Last();
    f->setActiveControl(f->grid);
    f->grid->setSelectedIndex(2);
    // Sent to whichever widget holds the focus, as a user's key would be, since that need not be
    // the grid object itself.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(f->grid->SelectedIndex(), 0);
    EXPECT_EQ(f->table.RecNo(), 2);
    EXPECT_EQ(f->ActiveControl(), f->grid);
    f->Free();
}

TEST(BaseForms, EnterOnTheLastGridColumnSelectsTheFirstOfTheSameRow) {
    checkGridWraps<TF_Single_Form5>();
    checkGridWraps<TF_Single_Form>();
    checkGridWraps<TCF_Global_Form7>();
}

namespace test_base_forms_test {}
using namespace test_base_forms_test;
namespace test_base_forms_test {
class TF_Consulta : public TF_Consult_Form5 {
public:
    explicit TF_Consulta(QWidget* owner) : TF_Consult_Form5(owner) {
        edtCodigo = new ui::Edit(this, "edtCodigo");
        formLayout()->addWidget(edtCodigo);
    }
    void B_LocalizaClick(QObject* Sender) override {
        // The base handler goes first and the count after it, so an Abort thrown from the base
        // call leaves searches as it was.
        TF_Consult_Form5::B_LocalizaClick(Sender);
        ++searches;
    }
    ui::Edit* edtCodigo;
    int searches = 0;
};
}  // namespace

TEST(BaseForms, SearchRunsThePendingExitCheckFirst) {
    ui::ScriptedDialogs script;
    auto* f = ui::create<TF_Consulta>(nullptr);
    activate(f);
    std::vector<QString> checked;
    // The handler refers to the local list checked, so the form must not run it after this test
    // ends.
    f->edtCodigo->OnExit = [&](QObject*) {
        checked.push_back(f->edtCodigo->text());
        if (f->edtCodigo->text() == "0") {
            ui::warning("Código inválido.");
            // Throws, which is what cuts the click short; the warning alone would let the search
            // go on.
            Abort();
        }
    };
    // The edit has to hold the focus, or there would be no exit check pending when the button is
    // clicked.
    f->setActiveControl(f->edtCodigo);
    QTest::keyClicks(f->edtCodigo, "0");
    QTest::mouseClick(f->B_Localiza, Qt::LeftButton);
    EXPECT_EQ(f->searches, 0);  // the check stopped the search
    EXPECT_EQ(f->ActiveControl(), f->edtCodigo);
    f->edtCodigo->setText("15");
    // A call to Click() moves no focus by itself, so the check has to be run by the click's own
    // handling and not by the edit losing the focus.
    f->B_Localiza->Click();
    EXPECT_EQ(f->searches, 1);
    // One check for each attempt. If leaving the field and the button both ran it, a value would
    // appear twice.
    EXPECT_EQ(checked, (std::vector<QString>{"0", "15"}));
    EXPECT_EQ(script.texts(), QStringList{"Código inválido."});
    f->Free();
}

// --- provider flags ---

namespace test_base_forms_test {}
using namespace test_base_forms_test;
namespace test_base_forms_test {
// Each test starts from four fields that are all required and flagged for both update and where,
// so that any flag removed or added stands out.
struct FlagsFixture : ::testing::Test {
    void SetUp() override {
        for (const char* n : {"ID_ORDEM", "ITEM", "DESCRICAO", "VALOR"}) table.addField(n, db::FieldType::String, 10);
        table.CreateDataSet();
        for (int i = 0; i < table.FieldCount(); ++i) {
            table.Fields(i).setProviderFlags(db::pfInUpdate | db::pfInWhere);
            table.Fields(i).setRequired(true);
        }
        // The form serves for its helper methods and is never shown.
        form = ui::create<TCF_Global_Form7>(nullptr);
    }
    void TearDown() override { form->Free(); }
    db::ProviderFlags flags(const char* name) { return table.FieldByName(name).providerFlags(); }
    db::MemTable table;
    TCF_Global_Form7* form = nullptr;
};
}  // namespace

using ProviderFlags = FlagsFixture;

TEST_F(ProviderFlags, SetFlagKeyKeepsOnlyTheKeysInTheWhere) {
    table.FieldByName("VALOR").setProviderFlags(db::pfInUpdate | db::pfInWhere | db::pfHidden);
    // The named fields gain pfInKey and keep pfInWhere, while the rest lose pfInWhere and nothing
    // else.
    form->SetFlagKey(table, {"ID_ORDEM", "ITEM"});
    const db::ProviderFlags key = db::pfInUpdate | db::pfInWhere | db::pfInKey;
    EXPECT_EQ(flags("ID_ORDEM"), key);
    EXPECT_EQ(flags("ITEM"), key);
    EXPECT_EQ(flags("DESCRICAO"), unsigned(db::pfInUpdate));
    EXPECT_EQ(flags("VALOR"), db::pfInUpdate | db::pfHidden);  // other flags kept
}

TEST_F(ProviderFlags, SetFlagKeyComparesNamesExactly) {
    form->SetFlagKey(table, {"id_ordem"});
    // With no exact match, ID_ORDEM is treated as any other field outside the key: pfInWhere goes
    // and pfInKey is not set.
    EXPECT_EQ(flags("ID_ORDEM"), unsigned(db::pfInUpdate));
    // An empty list names no key, so the where flag is removed from all the fields.
    form->SetFlagKey(table, {});
    for (int i = 0; i < table.FieldCount(); ++i) EXPECT_FALSE(table.Fields(i).providerFlags() & db::pfInWhere);
}

TEST_F(ProviderFlags, SetFlagFieldStopsAtAMissingNameKeepingWhatWasDone) {
    // The names are handled in the order given and nothing is rolled back: DESCRICAO is already
    // changed when the second name throws, and VALOR is not reached.
    EXPECT_THROW(form->SetFlagField(table, {"DESCRICAO", "NAO_EXISTE", "VALOR"}, db::pfHidden), db::DatabaseError);
    // The flags are replaced and not merged: update and where are gone, and just the value passed
    // remains. The required mark is cleared as well.
    EXPECT_EQ(flags("DESCRICAO"), unsigned(db::pfHidden));
    EXPECT_FALSE(table.FieldByName("DESCRICAO").required());
    EXPECT_EQ(flags("VALOR"), db::pfInUpdate | db::pfInWhere);  // after the missing name: untouched
    EXPECT_TRUE(table.FieldByName("VALOR").required());
    // SetFlagKey above would not match this spelling; here the name goes through the table's own
    // field lookup.
    form->SetFlagField(table, {"valor"}, db::pfInUpdate);  // field lookup ignores case
    EXPECT_EQ(flags("VALOR"), unsigned(db::pfInUpdate));
}

// A disabled tool-bar button is drawn otherwise than an enabled one (its caption greyed).
TEST(ToolBarLook, ADisabledButtonLooksDisabled) {
    auto* f = ui::create<TF_Single_Form5>(nullptr);
    ui::SpeedButton* b = f->ToolBar1->addButton(QStringLiteral("B_Teste"), QStringLiteral("&Teste"));
    activate(f);
    // Taken before the button is disabled, with the form on screen, so both images come from the
    // same button at the same size and place.
    const QImage habilitado = b->grab().toImage();
    b->setEnabled(false);
    const QImage desabilitado = b->grab().toImage();
    EXPECT_NE(habilitado, desabilitado);
    // The caption's darkest pixel is lighter when disabled.
    auto maisEscuro = [](const QImage& img) {
        // Starts at the lightest grey, 255, and drops to the lowest value found over the whole
        // image.
        int menor = 255;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) menor = std::min(menor, qGray(img.pixel(x, y)));
        return menor;
    };
    // The margin keeps small drawing differences from passing: if the enabled caption reaches 0,
    // the disabled one has to stay at 41 or lighter.
    EXPECT_GT(maisEscuro(desabilitado), maisEscuro(habilitado) + 40);
    f->Free();
}
