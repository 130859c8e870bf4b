// Screen helpers: locking the controls of a panel, switching one field, laying out a tool bar by
// tag, telling unsaved changes apart, and naming the workstation.
#include "frame/u_orbek_tela.h"
#include "platform/db/mem_table.h"
#include "platform/ui/data_controls.h"
#include "tests/platform/ui/ui_fixture.h"

#include <QSysInfo>

using namespace orbek;

namespace {

// An edit of a class of its own: the field switch leaves it alone.
class EditProprio : public ui::Edit {
    Q_OBJECT
public:
    using ui::Edit::Edit;
};

// A form with a panel that holds one control of several classes, plus an inner panel with two
// more, so that the helpers have to walk nested containers. The controls hang under janela and go
// with it, so freeing the form is enough and the other pointers are not to be used afterwards.
struct Painel {
    Painel() {
        janela = new ui::Form(nullptr);
        painel = new ui::Panel(janela, QStringLiteral("Panel1"));
        edit = new ui::Edit(painel, QStringLiteral("edtCodigo"));
        memo = new ui::Memo(painel, QStringLiteral("mObservacao"));
        botao = new ui::Button(painel, QStringLiteral("btnCalcula"));
        check = new ui::CheckBox(painel, QStringLiteral("ckAtivo"));
        combo = new ui::ComboBox(painel, QStringLiteral("cbTipo"));
        interno = new ui::Panel(painel, QStringLiteral("Panel2"));
        dbEdit = new ui::DBEdit(interno, QStringLiteral("edtNome"));
        data = new ui::DateEdit(interno, QStringLiteral("edtData"));
    }
    ~Painel() { janela->Free(); }
    ui::Form* janela;
    ui::Panel* painel;
    ui::Edit* edit;
    ui::Memo* memo;
    ui::Button* botao;
    ui::CheckBox* check;
    ui::ComboBox* combo;
    ui::Panel* interno;
    ui::DBEdit* dbEdit;
    ui::DateEdit* data;
};

}  // namespace

TEST(ScreenHelpers, LockingAPanelMakesEditsReadOnlyAndDisablesTheOtherControls) {
    Painel p;
    HabilitaControles(p.painel, false);
    EXPECT_TRUE(p.edit->isReadOnly());
    // Read-only instead of disabled, so the text can still be focused and selected.
    EXPECT_TRUE(p.edit->isEnabled());
    EXPECT_FALSE(p.memo->isEnabled());
    EXPECT_FALSE(p.botao->isEnabled());
    EXPECT_FALSE(p.check->isEnabled());
    EXPECT_TRUE(p.combo->isEnabled());    // a plain combo is not among the classes switched
    EXPECT_TRUE(p.dbEdit->isReadOnly());  // inner containers are walked first
    // The lock is recorded in the data link as well as in the widget.
    EXPECT_TRUE(p.dbEdit->link().readOnly);
    // isEnabledTo looks at the states from the edit up to, but not including, interno. It shows
    // that the edit itself was not disabled, whatever the state of the panels around it.
    EXPECT_TRUE(p.dbEdit->isEnabledTo(p.interno));
    // Locking disables a date edit, whereas HabilitaEdicao in the next test keeps it enabled and
    // read-only.
    EXPECT_FALSE(p.data->isEnabled());
    HabilitaControles(p.painel, true);
    EXPECT_FALSE(p.edit->isReadOnly());
    EXPECT_TRUE(p.memo->isEnabled());
    EXPECT_FALSE(p.dbEdit->isReadOnly());
    EXPECT_TRUE(p.data->isEnabled());
}

TEST(ScreenHelpers, SwitchingEditingOffLeavesFieldsEnabledButReadOnlyAndGrey) {
    Painel p;
    HabilitaEdicao(p.painel, false);
    for (QWidget* w : std::initializer_list<QWidget*>{p.edit, p.dbEdit, p.data}) {
        const std::string nome = w->objectName().toStdString();
        EXPECT_TRUE(w->isEnabled()) << nome;
        // The cast is not checked at run time, so a widget added to this list has to derive from
        // QLineEdit.
        EXPECT_TRUE(static_cast<QLineEdit*>(w)->isReadOnly()) << nome;
        // The field can still be reached with the mouse, but Tab skips it.
        EXPECT_EQ(w->focusPolicy(), Qt::ClickFocus) << nome;
        EXPECT_EQ(w->palette().color(QPalette::Base), CorSomenteLeitura()) << nome;
    }
    EXPECT_TRUE(p.memo->isReadOnly());
    EXPECT_EQ(p.memo->focusPolicy(), Qt::StrongFocus);  // a memo stays in the tab order
    EXPECT_FALSE(p.botao->isEnabled());
    EXPECT_FALSE(p.check->isEnabled());
    HabilitaEdicao(p.painel, true);
    EXPECT_FALSE(p.dbEdit->isReadOnly());
    EXPECT_EQ(p.dbEdit->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(p.edit->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_TRUE(p.botao->isEnabled());

    // Only the plain classes are switched: an edit of a class of its own is left as it is.
    auto* proprio = new EditProprio(p.painel, QStringLiteral("edtProprio"));
    // EditProprio is an Edit by inheritance, so a cast would accept it. Its Q_OBJECT gives it a
    // class name of its own, and the helpers have to tell it apart from the plain class.
    HabilitaCampo(proprio, false);
    HabilitaComponente(proprio, false);
    EXPECT_FALSE(proprio->isReadOnly());
    // HabilitaCampo handles fields and passes over a button, unlike HabilitaEdicao, which disabled
    // this same one above.
    HabilitaCampo(p.botao, false);
    EXPECT_TRUE(p.botao->isEnabled());
}

TEST(ScreenHelpers, ToolBarButtonsAreLaidOutByTag) {
    ui::ToolBar barra(nullptr, QStringLiteral("ToolBar1"));
    ui::SpeedButton* a = barra.addButton(QStringLiteral("B_A"), QStringLiteral("A"));
    ui::SpeedButton* c = barra.addButton(QStringLiteral("B_C"), QStringLiteral("C"));
    ui::SpeedButton* b = barra.addButton(QStringLiteral("B_B"), QStringLiteral("B"));
    ui::SpeedButton* fora = barra.addButton(QStringLiteral("B_Fora"), QStringLiteral("Fora"));
    ui::SpeedButton* oculto = barra.addButton(QStringLiteral("B_Oculto"), QStringLiteral("Oculto"));
    // The tags differ from the order of creation, A, C, B, so the expected A, B, C can only come
    // from sorting.
    a->Tag = 0;
    c->Tag = 2;
    b->Tag = 1;
    fora->Tag = 9;
    oculto->Tag = 3;
    // By tag alone B_Oculto, with 3, would stand before B_Fora, with 9; hidden, it is expected at
    // the very end.
    oculto->setVisible(false);
    OrganizaBotoesBarra(&barra);
    std::vector<QString> ordem;
    for (int i = 0; i < barra.row()->count(); ++i)
        if (QWidget* w = barra.row()->itemAt(i)->widget()) ordem.push_back(w->objectName());
    EXPECT_EQ(ordem, (std::vector<QString>{"B_A", "B_B", "B_C", "B_Fora", "B_Oculto"}));
}

TEST(ScreenHelpers, UnsavedChangesByStateOfTheDataSet) {
    db::MemTable t;
    t.addField("CODIGO", db::FieldType::Integer);
    t.addField("NOME", db::FieldType::String, 20);
    t.addField("FOTO", db::FieldType::Blob);
    t.addCalculatedField("ROTULO", db::FieldType::String, 20);
    // ROTULO is filled by code and not by the user, so its value must not make a new, untouched
    // row count as changed.
    t.OnCalcFields = [](db::DataSet& ds) { ds["ROTULO"].setAsString("rótulo"); };
    EXPECT_FALSE(HouveAlteracao(nullptr));
    EXPECT_FALSE(HouveAlteracao(&t));  // closed
    t.CreateDataSet();
    EXPECT_FALSE(HouveAlteracao(&t));  // empty
    t.AppendRecord({1, "Vaca", db::Value()});
    EXPECT_FALSE(HouveAlteracao(&t));  // browsing
    // The row is now in edit state, which is not enough by itself: what counts is whether a value
    // differs from the stored one.
    t.Edit();
    t["NOME"].setAsString("Vaca");
    EXPECT_FALSE(HouveAlteracao(&t));  // the value it already had
    t["NOME"].setAsString("Boi");
    EXPECT_TRUE(HouveAlteracao(&t));
    // Drops "Boi", so that the next check can be true because of the blob alone.
    t.Cancel();
    t.Edit();
    t["FOTO"].setAsBytes(db::Bytes{'x'});
    EXPECT_TRUE(HouveAlteracao(&t));
    t.Cancel();
    t.Append();
    EXPECT_FALSE(HouveAlteracao(&t));  // a new row with nothing in it
    t["CODIGO"].setAsInteger(2);
    EXPECT_TRUE(HouveAlteracao(&t));
}

TEST(ScreenHelpers, TheStationIsTheRemoteClientUnlessItsNameIsUnusable) {
    // The variable belongs to the whole process, so its value is put back at the end. A null array
    // means it was not set, which differs from set but empty.
    const QByteArray antes = qgetenv("ClientName");
    // The expected fallback: the host name up to the first dot, cut to 15 characters, in capitals.
    // For example, "servidor-de-testes.local" gives "SERVIDOR-DE-TES".
    const std::string computador =
        QSysInfo::machineHostName().section(QLatin1Char('.'), 0, 0).left(15).toUpper().toStdString();
    // Usable names come back trimmed and in capitals. The others fall back to the computer's name:
    // two particular words, a three-letter name, an empty one, one with a question mark and one
    // with bytes outside ASCII.
    const std::pair<const char*, std::string> casos[] = {
        {"estacao-07", "ESTACAO-07"}, {"  balanca2  ", "BALANCA2"}, {"Console", computador},
        {"MS Sans Serif", computador}, {"abc", computador},         {"", computador},
        {"caixa?01", computador},      {"caixa\xC3\xBF", computador},
    };
    for (const auto& [valor, esperado] : casos) {
        qputenv("ClientName", valor);
        EXPECT_EQ(NomeEstacao(), esperado) << valor;
    }
    qunsetenv("ClientName");
    EXPECT_EQ(NomeEstacao(), computador);
    if (!antes.isNull()) qputenv("ClientName", antes);
    EXPECT_TRUE(PermiteImprimir());
}

#include "screen_helpers.moc"
