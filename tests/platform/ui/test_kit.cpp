// Component walking, translation, clocks, edit masks.
#include <QHBoxLayout>
#include <QStyle>
#include <QCoreApplication>
#include "platform/ui/clock.h"
#include "platform/ui/components.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/language.h"
#include "tests/platform/ui/ui_fixture.h"

using namespace orbek;

namespace {
// A grid class of a screen of its own: a DBGrid, but not exactly one.
class SortableGrid : public ui::DBGrid {
    Q_OBJECT
public:
    using ui::DBGrid::DBGrid;
};
}  // namespace

// Builds three kinds of grid to tell the two walks apart: a DBGrid inside a panel, a class derived
// from DBGrid, and a CxGrid, which is a DataGrid but not a DBGrid.
TEST(Components, WalkByExactClassOrByClassOrDerived) {
    auto* form = ui::create<ui::Form>(nullptr);
    auto* panel = new ui::Panel(form, "Panel1");
    auto* b1 = new ui::SpeedButton(panel, "B_Novo");
    auto* grid = new ui::DBGrid(panel, "Grid1");
    auto* sortable = new SortableGrid(form, "Grid2");
    auto* cx = new ui::CxGrid(form, "cxGrid1");
    auto* menu = new ui::PopupMenu(form, "PopupMenu1");
    ui::MenuItem* item = menu->addItem("Novo1", "&Novo");
    EXPECT_EQ(ui::className(grid), "DBGrid");
    EXPECT_EQ(ui::className(sortable), "SortableGrid");
    EXPECT_EQ(ui::componentsOfExactly<ui::DBGrid>(form), std::vector<ui::DBGrid*>{grid});
    // The vectors compare in order: the grid nested in the panel comes before the one created
    // later on the form.
    EXPECT_EQ(ui::componentsOf<ui::DBGrid>(form), (std::vector<ui::DBGrid*>{grid, sortable}));
    // The common base DataGrid matches all three: grid, sortable and cx.
    EXPECT_EQ(ui::componentsOf<ui::DataGrid>(form).size(), 3u);
    EXPECT_TRUE(ui::isExactly<ui::CxGrid>(cx));
    EXPECT_FALSE(ui::isA<ui::DBGrid>(cx));
    EXPECT_EQ(ui::componentsOfExactly<ui::SpeedButton>(form), std::vector<ui::SpeedButton*>{b1});
    // The walk also enters popup menus, so a menu item is found by class and by name although it
    // is not a widget on the form.
    EXPECT_EQ(ui::componentsOfExactly<ui::MenuItem>(form), std::vector<ui::MenuItem*>{item});
    EXPECT_EQ(ui::findComponent(form, "Novo1"), item);
    EXPECT_EQ(ui::findComponent<ui::DBGrid>(form, "Grid2"), sortable);
    EXPECT_EQ(ui::findComponent(form, "Nada"), nullptr);
    EXPECT_EQ(ui::childControls(panel), (std::vector<QWidget*>{b1, grid}));
    form->Free();
}

TEST(Translation, CaptionsAndStringsFollowTheDispatcher) {
    auto* form = ui::create<ui::Form>(nullptr);
    auto* sair = new ui::SpeedButton(form, "B_Sair", "&Sair");
    auto* lang = new ui::Translation(form, "siLang_F_Teste");
    // The texts are given in the order Portuguese, Spanish, English.
    lang->addString("IDS_0", "Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?");
    lang->addCaption(sair, "&Sair", "&Salir", "E&xit");
    // The empty English text is deliberate input: it makes the title fall back to Portuguese in
    // the second case.
    lang->addCaption(form, "Teste", "Prueba", "");
    EXPECT_EQ(ui::findComponent(form, "siLang_F_Teste"), lang);
    struct Case {
        int language;
        const char *ids0, *button, *title;
    } cases[] = {
        {ui::lgSpanish, "Desea borrar el registro?", "&Salir", "Prueba"},
        {ui::lgEnglish, "Do you delete record?", "E&xit", "Teste"},  // no English title: Portuguese
        {7, "Deseja excluir registro?", "&Sair", "Teste"},            // out of range: Portuguese
    };
    for (const Case& c : cases) {
        // The switch alone must update captions already registered; nothing is called on lang or
        // the controls before they are read. The cases share one form, so the title really goes
        // from "Prueba" back to "Teste".
        ui::languageDispatcher().setActiveLanguage(c.language);
        EXPECT_EQ(lang->string("IDS_0"), c.ids0);
        EXPECT_EQ(sair->text(), c.button);
        EXPECT_EQ(form->windowTitle(), c.title);
    }
    // The rejected language 7 left Portuguese active, which is also the state the tests after this
    // one start from.
    EXPECT_EQ(ui::activeLanguage(), ui::lgPortuguese);
    // An unknown identifier gives an empty string, not an error.
    EXPECT_EQ(lang->string("IDS_9"), "");
    form->Free();
}

TEST(Clock, TestsShiftTheWorkstationAndServerClocks) {
    // A fixed server time makes the shifted result exact.
    ui::setServerTimeSource([] { return QDateTime(QDate(2026, 3, 1), QTime(12, 0)); });
    {
        // Both shifts are in milliseconds: the workstation goes back one hour, and the server goes
        // forward 10,801,000 ms, from 12:00 to 15:00:01. They last until the end of the block.
        ui::ClockShift shift(-3600 * 1000, 3 * 3600 * 1000 + 1000);
        EXPECT_EQ(ui::serverNow(), QDateTime(QDate(2026, 3, 1), QTime(15, 0, 1)));
        // Compares with 3599 seconds instead of 3600, which leaves a second for the time between
        // the two clock readings.
        EXPECT_LE(ui::workstationNow(), QDateTime::currentDateTime().addSecs(-3599));
    }
    EXPECT_EQ(ui::serverNow(), QDateTime(QDate(2026, 3, 1), QTime(12, 0)));
    // Without a source serverNow() follows the local clock, within two seconds here. This also
    // keeps the fixed time out of later tests.
    ui::setServerTimeSource({});
    EXPECT_LE(qAbs(ui::serverNow().msecsTo(QDateTime::currentDateTime())), 2000);
}

TEST(MaskEdit, PlantMasksBecomeQtInputMasks) {
    // The mask has up to three parts: the pattern, whether literals are saved, and the blank
    // character. Left out, they mean saved and "_". Digits swap meaning on the way to Qt: "0"
    // becomes "9" and "9" becomes "0".
    struct Case {
        const char *mask, *qt;
        bool save;
    } cases[] = {
        {"00.000.000/0000-00;0;_", "99.999.999/9999-99;_", false},
        {"(99) 0000-0000;1;_", "(00) 9999-9999;_", true},
        {"!>LL;1; ", ">AA; ", true},
        {"99/99/9999", "00/00/0000;_", true},
        {"\\A-000;0;*", "\\A-999;*", false},
    };
    for (const Case& c : cases) {
        // Starts from the opposite value, so the check passes only if toInputMask really writes
        // the flag.
        bool save = !c.save;
        EXPECT_EQ(ui::CustomMaskEdit::toInputMask(c.mask, &save), c.qt) << c.mask;
        EXPECT_EQ(save, c.save) << c.mask;
    }
    ui::MaskEdit edit(nullptr, "edCnpj");
    edit.setEditMask("00.000.000/0000-00;0;_");
    edit.setText("12345678000190");
    EXPECT_EQ(edit.Text(), "12345678000190");
    // The same 14 digits under save flag 1 come back with their punctuation; under flag 0 they
    // came back bare.
    edit.setEditMask("00.000.000/0000-00;1;_");
    edit.setText("12345678000190");
    EXPECT_EQ(edit.Text(), "12.345.678/0001-90");
}

// A date edit squeezed by its row still shows the whole date beside its calendar button.
TEST(DateEdit, ASqueezedRowKeepsTheWholeDate) {
    QWidget linha;
    auto* layout = new QHBoxLayout(&linha);
    auto* data = new ui::DateEdit(&linha, "edtData");
    layout->addWidget(data);
    // The stretch of 1 gives this edit the spare width, so the date edit gets no more than it
    // insists on.
    layout->addWidget(new ui::Edit(&linha, "edtOutro"), 1);
    data->setDate(QDate(2026, 3, 17));
    linha.resize(60, 30);
    linha.show();
    // Lets the layout settle before the widths are measured.
    QCoreApplication::processEvents();
    const QMargins m = data->textMargins();
    EXPECT_GE(data->width() - m.left() - m.right(),
              data->fontMetrics().horizontalAdvance(data->text()) + data->style()->pixelMetric(QStyle::PM_SmallIconSize));
}

#include "test_kit.moc"
