/*
 * Runs one modal showing per call over a data set that the caller owns and must keep alive until
 * the call returns. The entry methods store the data set and an operation letter, and the first
 * activation turns that letter into an edit, an insert or a locked view. OK and Cancel settle the
 * row, and the close handler then drops what is still unposted. The pointer and the letter stay
 * set after the showing ends, so a new showing has to go through one of the entry methods.
 */
#include "forms/c_detail_grid.h"

#include "platform/ui/components.h"
#include "platform/ui/messages.h"

#include <QMetaObject>

namespace orbek {

TF_Detail_Grid::TF_Detail_Grid(QWidget* Owner)
    : DialogoOkCancela(Owner, QStringLiteral("F_Detail_Grid"), QStringLiteral("Inserir o nome"), false,
                       QStringLiteral("B_OK"), QStringLiteral("B_Cancela")) {
    B_OK = botaoOk;
    B_Cancela = botaoCancela;
    setBorderStyle(ui::BorderStyle::Single);
    setBorderIcons(true, false, false);
    setPosition(ui::FormPosition::ScreenCenter);
    KeyPreview = true;
    B_OK->OnClick = ui::handler(this, &TF_Detail_Grid::B_OKClick);
    B_Cancela->OnClick = ui::handler(this, &TF_Detail_Grid::B_CancelaClick);
    OnActivate = ui::handler(this, &TF_Detail_Grid::FormActivate);
    OnClose = [this](QObject* s, ui::CloseAction& a) { FormClose(s, a); };
    OnKeyPress = [this](QObject* s, QChar& k) { FormKeyPress(s, k); };
}

void TF_Detail_Grid::NovoRegistro(db::DataSet& MTable) {
    mostra(MTable, 'N');
}

void TF_Detail_Grid::AlteraRegistro(db::DataSet& MTable) {
    mostra(MTable, 'A');
}

void TF_Detail_Grid::ConsultaRegistro(db::DataSet& MTable) {
    mostra(MTable, 'C');
}

void TF_Detail_Grid::mostra(db::DataSet& MTable, char Operacao) {
    MainTable = &MTable;
    operation = Operacao;
    // Reset before ShowModal, since FormActivate runs inside it and would otherwise skip its steps
    // when the same dialog is shown a second time.
    ativado_ = false;
    ShowModal();
}

void TF_Detail_Grid::focaPrimeiro() {
    if (FirstTabField && FirstTabField->isEnabled() && FirstTabField->isVisible()) setActiveControl(FirstTabField);
}

void TF_Detail_Grid::FormActivate(QObject*) {
    // A message box closing activates the dialog again: the steps run once per showing.
    if (ativado_) return;
    ativado_ = true;
    press_ok = false;
    if (!MainTable) {
        // The close is queued because this handler runs while the modal showing is still starting.
        ui::error(QString::fromUtf8("Procedimento inválido de ativação do formulário."));
        // Only this dialog goes; the showing ends once its loop runs.
        QMetaObject::invokeMethod(this, [this] { Close(); }, Qt::QueuedConnection);
        return;
    }
    switch (operation) {
    case 'A':
        MainTable->Edit();
        focaPrimeiro();
        break;
    case 'N':
        MainTable->Insert();
        focaPrimeiro();
        break;
    case 'C': {
        // Every control that Tab would reach, at any depth, is switched off.
        std::vector<QWidget*> controles;
        // Qt's focus chain is a ring, so the walk ends when it comes back to the dialog. controlOf
        // may give the same control for several inner widgets, hence the search before adding.
        // Disabling waits for the second loop, so the isEnabled test sees the state from before
        // the switch-off.
        for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
            if (!isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled()) continue;
            QWidget* c = controlOf(w);
            if (c && std::find(controles.begin(), controles.end(), c) == controles.end()) controles.push_back(c);
        }
        for (QWidget* c : controles) {
            ObjectField = c;
            ObjectFieldClass = ui::className(c);
            c->setEnabled(false);
        }
        // OK may be among the controls just switched off; in consult mode it is needed again to
        // close the dialog.
        B_OK->setEnabled(true);
        break;
    }
    default: break;
    }
}

void TF_Detail_Grid::FormClose(QObject*, ui::CloseAction&) {
    // OK already posted what it had to; what is left in edit or insert (a change not confirmed, or
    // the next record an insert started) is discarded.
    if (MainTable && (MainTable->State() == db::DataSetState::Edit || MainTable->State() == db::DataSetState::Insert))
        MainTable->Cancel();
}

void TF_Detail_Grid::FormKeyPress(QObject*, QChar& Key) {
    ui::enterAsTab(*this, Key, ui::EnterAsTab::GridAndMemo);
}

void TF_Detail_Grid::B_OKClick(QObject*) {
    if (!MainTable) {
        Close();
        return;
    }
    press_ok = true;
    switch (operation) {
    case 'A':
        // If Post or Refresh throws, Close is not reached and the dialog stays open.
        MainTable->Post();
        MainTable->Refresh();
        Close();
        break;
    case 'N':
        MainTable->Post();
        MainTable->Refresh();
        MainTable->Insert();
        focaPrimeiro();
        break;
    default: Close(); break;
    }
}

void TF_Detail_Grid::B_CancelaClick(QObject*) {
    // Cancelling first leaves FormClose nothing in edit or insert to cancel; a closed data set is
    // skipped.
    if (MainTable && MainTable->Active()) MainTable->Cancel();
    Close();
}

} // namespace orbek
