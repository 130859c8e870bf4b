/*
 * Drives a modal record form over a caller's query with cached updates, in two generations that
 * share one base and branch on geracao_. An entry method sets MainTable, puts the row in insert or
 * edit and shows the form; saving posts to the cache, applies it inside a transaction and only
 * then commits the cache. Closing passes through FechaRegistro, which may ask, save or refuse to
 * close. When the user may not update, the first activation freezes the controls and remembers
 * their state in SavedObjects, and the next new record restores it.
 */
#include "forms/c_detail_grid5.h"

#include "forms/c_entry_grid5.h"
#include "forms/title_sort.h"
#include "frame/u_orbek_tela.h"
#include "platform/db/transacao.h"
#include "platform/ui/components.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/exceptions.h"

namespace orbek {
namespace {

bool podeFocar(const QWidget* w) {
    return w && w->isVisible() && w->isEnabled();
}

// Null counts as not editing, so callers need no check of their own.
bool emEdicao(const db::DataSet* ds) {
    return ds && (ds->State() == db::DataSetState::Edit || ds->State() == db::DataSetState::Insert);
}

// The components of the form itself: everything it holds, except other forms and what they hold.
void proprios(const QObject* pai, std::vector<QObject*>& out) {
    // Recursion stops at a nested form, so freezing this form never reaches the controls of
    // another one that it owns.
    for (QObject* filho : pai->children()) {
        if (qobject_cast<ui::Form*>(filho)) continue;
        out.push_back(filho);
        proprios(filho, out);
    }
}

} // namespace

DetailGridBase::DetailGridBase(QWidget* Owner, Geracao geracao) : ui::Form(Owner), geracao_(geracao) {
    const bool nova = geracao == Geracao::Nova;
    setPosition(ui::FormPosition::ScreenCenter);
    setBorderIcons(true, true, false);
    KeyPreview = true;
    ToolBarFrame f = buildToolBarFrame(this, formLayout(), nova);
    Panel_ToolBar = f.Panel_ToolBar;
    Bevel_Panel = f.Bevel_Panel;
    Panel_TopToolBar = f.Panel_TopToolBar;
    ToolBar1 = f.ToolBar1;

    PopupMenu1 = new ui::PopupMenu(this, QStringLiteral("PopupMenu1"));
    Novo1 = PopupMenu1->addItem(QStringLiteral("Novo1"), QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert));
    Grava1 = PopupMenu1->addItem(QStringLiteral("Grava1"), QStringLiteral("&Grava"), QKeySequence(Qt::CTRL | Qt::Key_S));
    N1 = PopupMenu1->addSeparatorItem(QStringLiteral("N1"));
    Sair1 = PopupMenu1->addItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::Key_Escape));
    setPopupMenu(PopupMenu1);
    PopupMenu2 = new ui::PopupMenu(this, QStringLiteral("PopupMenu2"));
    Adiciona1 = PopupMenu2->addItem(QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"), QKeySequence(Qt::Key_Insert));
    Modifica1 = PopupMenu2->addItem(QStringLiteral("Modifica1"), QStringLiteral("&Modifica"),
                                    nova ? QKeySequence(Qt::Key_Return) : QKeySequence(Qt::ALT | Qt::Key_Return));
    Exclui1 = PopupMenu2->addItem(QStringLiteral("Exclui1"), QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete));

    traducao_ = new ui::Translation(this, nova ? QStringLiteral("siLang_F_DetailGrid5") : QStringLiteral("siLang_F_DetailGrid2"));
    traducao_->addString(QStringLiteral("IDS_0"), QStringLiteral("Deseja excluir registro?"),
                         QStringLiteral("Desea borrar el registro?"), QStringLiteral("Do you delete record?"));
    traducao_->addString(QStringLiteral("IDS_1"), QStringLiteral("Dados alterados. Deseja gravar o registro?"),
                         QStringLiteral("Desea gravar el registro?"), QStringLiteral("Do you save record?"));

    // Empty hooks let the save and the delete call them without testing whether a derived form set
    // one.
    OnCommit = [](bool) {};
    OnCancel = [](bool) {};
    OnActivate = ui::handler(this, &DetailGridBase::FormActivate);
    OnClose = [this](QObject* s, ui::CloseAction& a) { FormClose(s, a); };
    OnCreate = ui::handler(this, &DetailGridBase::FormCreate);
    OnKeyPress = [this](QObject* s, QChar& k) { FormKeyPress(s, k); };
    OnShow = ui::handler(this, &DetailGridBase::FormShow);
    Novo1->OnClick = ui::handler(this, &DetailGridBase::Novo1Click);
    Grava1->OnClick = ui::handler(this, &DetailGridBase::Grava1Click);
    Sair1->OnClick = ui::handler(this, &DetailGridBase::Sair1Click);
}

// Derived constructors must call this, because the menu handlers, ConsultaRegistro and the
// freezing all use the three buttons. It returns the divider, or null when none was asked for.
QWidget* DetailGridBase::criaBotoes(const QString& dicaNovo, const QString& dicaGrava, const QString& dicaSair,
                                    bool divisor) {
    B_Novo = ToolBar1->addButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"), dicaNovo);
    B_Grava = ToolBar1->addButton(QStringLiteral("B_Grava"), QStringLiteral("&Grava"), dicaGrava);
    QWidget* linha = divisor ? ToolBar1->addDivider(QStringLiteral("Template_Separator2")) : nullptr;
    B_Sair = ToolBar1->addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), dicaSair);
    B_Novo->OnClick = ui::handler(this, &DetailGridBase::B_NovoClick);
    B_Grava->OnClick = ui::handler(this, &DetailGridBase::B_GravaClick);
    B_Sair->OnClick = ui::handler(this, &DetailGridBase::B_SairClick);
    for (QObject* c : std::initializer_list<QObject*>{B_Novo, Novo1})
        traducao_->addCaption(c, QStringLiteral("&Novo"), QStringLiteral("&Nuevo"), QStringLiteral("&New"));
    for (QObject* c : std::initializer_list<QObject*>{B_Sair, Sair1})
        traducao_->addCaption(c, QStringLiteral("&Sair"), QStringLiteral("&Salir"), QStringLiteral("E&xit"));
    traducao_->addCaption(Adiciona1, QStringLiteral("&Adiciona"), QStringLiteral("&Añade"), QStringLiteral("&Adds"));
    traducao_->addCaption(Exclui1, QStringLiteral("&Exclui"), QStringLiteral("&Borra"), QStringLiteral("&Delete"));
    return linha;
}

QString DetailGridBase::texto(const char* id, const char* portugues) const {
    // The older form shows its questions in Portuguese only.
    return geracao_ == Geracao::Nova ? traducao_->string(QString::fromLatin1(id)) : QString::fromUtf8(portugues);
}

// Undoes the freezing done by FormActivate. Slot 0 holds no component, only the OnShow handler
// taken away then; real components start at slot 1. The saved class name tells which saved field
// counts: a button or menu item gets Enabled back, while grids and data controls get ReadOnly.
void DetailGridBase::descongela() {
    for (size_t i = 0; i < SavedObjects.size(); ++i) {
        const TSavedObject& s = SavedObjects[i];
        if (i == 0) {
            OnShow = s.OnShow;
            continue;
        }
        // A component destroyed since the freeze has a null pointer here and is passed over.
        if (!s.SavedObject) continue;
        if (s.SavedClass == QLatin1String("SpeedButton") || s.SavedClass == QLatin1String("MenuItem"))
            ui::setEnabled(s.SavedObject, s.Enabled);
        else if (s.SavedClass == QLatin1String("DBGrid"))
            static_cast<ui::DBGrid*>(s.SavedObject.data())->setReadOnly(s.ReadOnly);
        else if (auto* w = qobject_cast<QWidget*>(s.SavedObject.data()))
            ui::setDataReadOnly(w, s.ReadOnly);
    }
    SavedObjects.clear();
    SaveObjectsNow = false;
}

// The row being typed is cancelled first, then the changes already posted to the cache, so neither
// stage survives.
void DetailGridBase::cancelaPendente() {
    if (!MainTable) return;
    if (emEdicao(MainTable)) MainTable->Cancel();
    if (MainTable->CachedUpdates() && MainTable->UpdatesPending()) MainTable->CancelUpdates();
}

void DetailGridBase::mostraEdicao() {
    // However the showing ends (closed, saved, or by an error), what was not saved does not stay
    // behind in the caller's query.
    struct Descarta {
        DetailGridBase* form;
        // Destructors are noexcept by default, so an exception that got out of this one would end
        // the program.
        ~Descarta() {
            try {
                form->cancelaPendente();
            } catch (...) {
                // The error that ended the showing is the one to report.
            }
        }
    } descarta{this};
    ShowModal();
}

void DetailGridBase::NovoRegistro(db::Query& MTable) {
    if (geracao_ == Geracao::Nova) MainTable = &MTable;
    // The rights are read before the form opens because the closing check depends on NO_Update.
    // Thawing follows: if the last opening was a read-only alteration, its buttons and grids would
    // otherwise stay frozen for the new record.
    LeDireitos(NO_Insert, NO_Update, NO_Delete);
    descongela();
    MainTable = &MTable;
    // The row enters insert before the form is shown, so OnShow and OnActivate already find it in
    // that state.
    Novo();
    mostraEdicao();
}

void DetailGridBase::AlteraRegistro(db::Query& MTable) {
    MainTable = &MTable;
    LeDireitos(NO_Insert, NO_Update, NO_Delete);
    // An earlier read-only opening left OnShow empty and its handler in slot 0. It is put back
    // here so that this showing runs it and FormActivate does not save an empty handler over it.
    if (!OnShow && !SavedObjects.empty()) OnShow = SavedObjects[0].OnShow;
    // Only a flag is set here; the freezing waits for FormActivate, when the form's components
    // exist and are shown.
    SaveObjectsNow = NO_Update;
    Altera();
    mostraEdicao();
}

void DetailGridBase::ConsultaRegistro(db::Query& MTable) {
    MainTable = &MTable;
    // The two states are read before anything is disabled, and from the menu items alone; each
    // value later serves both the item and its button.
    const bool grava = Grava1->isEnabled();
    const bool novo = Novo1->isEnabled();
    for (QObject* c : std::initializer_list<QObject*>{B_Grava, B_Novo, Grava1, Novo1}) ui::setEnabled(c, false);
    auto devolve = [&] {
        // The older form enables all four again; the newer one gives back what the items had.
        const bool antiga = geracao_ == Geracao::Antiga;
        B_Grava->setEnabled(antiga || grava);
        Grava1->setEnabled(antiga || grava);
        B_Novo->setEnabled(antiga || novo);
        Novo1->setEnabled(antiga || novo);
    };
    try {
        // Called directly and not through mostraEdicao, since a consultation starts no edit that
        // would need discarding.
        ShowModal();
    } catch (...) {
        devolve();
        throw;
    }
    devolve();
}

void DetailGridBase::excluiLinha(db::Query& MTable) {
    MainTable = &MTable;
    db::Database* db = MainTable->database();
    try {
        // The delete's own transaction, or a savepoint inside the caller's (committed by the caller).
        db::UnidadeTransacao unidade(*db, "orbek_exclui_registro");
        // Delete only marks the row in the cache and ApplyUpdates sends it to the database.
        // OnCommit runs before Confirma, so an error in a derived form's hook stops the delete
        // from being confirmed. Its argument is true for a delete and false for a save.
        MainTable->Delete();
        MainTable->ApplyUpdates();
        OnCommit(true);
        unidade.Confirma();
    } catch (...) {
        // unidade has already been destroyed when this handler runs, so the cache is reverted
        // after the transaction has ended.
        Cancela();
        throw;
    }
    // The cache is cleared only after the database work is confirmed; clearing it earlier would
    // lose the change if Confirma failed.
    MainTable->CommitUpdates();
}

void DetailGridBase::Novo() {
    MainTable->Insert();
}

void DetailGridBase::Altera() {
    MainTable->Edit();
}

void DetailGridBase::Grava() {
    // The older form finishes the focused edit here, which also covers a save requested from the
    // closing question. The newer one does it in the button handlers and in FechaRegistro, before
    // calling this.
    if (geracao_ == Geracao::Antiga) ExecutaOnExit();
    db::Database* db = MainTable->database();
    try {
        // The save's own transaction, or a savepoint inside the caller's (committed by the caller).
        db::UnidadeTransacao unidade(*db, "orbek_grava_registro");
        MainTable->Post();
        MainTable->ApplyUpdates();
        OnCommit(false);
        unidade.Confirma();
    } catch (...) {
        // The typed values and the cached change stay, so the user can correct them.
        try {
            // Back to edit mode, since Post may have left it. A failure here is swallowed so that
            // the throw below still reports the error of the save itself.
            Altera();
        } catch (...) {
        }
        throw;
    }
    MainTable->CommitUpdates();
}

void DetailGridBase::Cancela() {
    MainTable->CancelUpdates();
}

// Makes the focused edit deliver its value before a save. Its OnExit is taken out, focus is
// cleared, and the handler is then called by hand, so it runs once and an error it raises reaches
// the caller and stops the save. The handler and the focus are restored on both paths.
void DetailGridBase::ExecutaOnExit() {
    QWidget* ativo = ActiveControl();
    auto* edit = qobject_cast<ui::DBEdit*>(ativo);
    // The older form acts only on a data-aware edit.
    if (geracao_ == Geracao::Antiga && !edit) return;
    ui::NotifyEvent saida;
    if (edit) saida = std::exchange(edit->OnExit, nullptr);
    auto devolve = [&] {
        if (edit) edit->OnExit = saida;
        // The exit handler may have hidden or disabled the control, in which case focus is not
        // forced back to it.
        if (podeFocar(ativo)) setActiveControl(ativo);
    };
    try {
        setActiveControl(nullptr);
        if (saida) saida(edit);
    } catch (...) {
        devolve();
        throw;
    }
    devolve();
}

void DetailGridBase::B_NovoClick(QObject*) {
    if (geracao_ == Geracao::Nova) ExecutaOnExit();
    // An error here leaves the handler at once, so no new row is started over one that was not
    // saved.
    Grava();
    Novo();
    // The form is already visible and will not fire OnShow by itself; calling it puts focus back
    // on the first field for the next record.
    if (OnShow) OnShow(B_Novo);
}

void DetailGridBase::B_GravaClick(QObject*) {
    if (geracao_ == Geracao::Nova) ExecutaOnExit();
    Grava();
    Close();
}

void DetailGridBase::B_SairClick(QObject*) {
    Close();
}

void DetailGridBase::Novo1Click(QObject*) {
    // Going through the button makes the shortcut follow whatever handler the button has,
    // including one set by a derived form.
    B_Novo->Click();
}

void DetailGridBase::Grava1Click(QObject*) {
    B_Grava->Click();
}

void DetailGridBase::Sair1Click(QObject*) {
    B_Sair->Click();
}

void DetailGridBase::FormCreate(QObject*) {
    // These assignments replace any hooks set before OnCreate fires, so a derived form has to set
    // its own after this handler has run.
    OnCommit = [](bool) {};
    OnCancel = [](bool) {};
    // The control a derived form made active while building itself, unless it named one.
    if (geracao_ == Geracao::Nova && !FirstTabField) FirstTabField = ActiveControl();
    else SavedObjects.clear();
}

void DetailGridBase::FormShow(QObject*) {
    if (geracao_ == Geracao::Nova) {
        if (podeFocar(FirstTabField)) setActiveControl(FirstTabField);
        return;
    }
    try {
        if (FirstTabField && FirstTabField->isEnabled() && podeFocar(FirstTabField)) setActiveControl(FirstTabField);
    } catch (...) {
    }
}

void DetailGridBase::FormActivate(QObject*) {
    // Runs its steps only after AlteraRegistro found no right to update; other activations leave
    // at once.
    if (!SaveObjectsNow) return;
    // Slot 0 is reserved for OnShow, which is why the search below starts at index 1.
    if (SavedObjects.empty()) SavedObjects.emplace_back();
    SavedObjects[0].OnShow = OnShow;
    OnShow = nullptr;
    // A component still frozen by an earlier read-only opening keeps the state it had before that
    // one, so the next new record gives it back as it was.
    auto guardado = [this](QObject* c) {
        for (size_t i = 1; i < SavedObjects.size(); ++i)
            if (SavedObjects[i].SavedObject == c) return true;
        return false;
    };
    std::vector<QObject*> componentes;
    proprios(this, componentes);
    for (QObject* c : componentes) {
        // A navigator's own buttons are of a class of their own in the original: not frozen.
        const bool botao = ui::isExactly<ui::SpeedButton>(c) && c != B_Sair &&
                           !qobject_cast<ui::DBNavigator*>(static_cast<QWidget*>(c)->parentWidget());
        const bool item = ui::isExactly<ui::MenuItem>(c) && c != Sair1;
        const bool grade = ui::isExactly<ui::DBGrid>(c);
        // The data controls take no typing either: what they would take could not be saved.
        auto* widget = qobject_cast<QWidget*>(c);
        const bool dado = !grade && widget && dynamic_cast<ui::DataAware*>(widget);
        if (!botao && !item && !grade && !dado) continue;
        // On a second read-only opening in a row the button is already disabled. Saving again
        // would record Enabled as false, and descongela would then leave it disabled for good.
        if (!guardado(c)) {
            TSavedObject s;
            s.SavedObject = c;
            s.SavedClass = ui::className(c);
            if (grade) s.ReadOnly = static_cast<ui::DBGrid*>(c)->ReadOnly();
            else if (dado) s.ReadOnly = ui::dataReadOnly(widget);
            else s.Enabled = botao ? !static_cast<QWidget*>(c)->testAttribute(Qt::WA_Disabled) : ui::isEnabled(c);
            SavedObjects.push_back(std::move(s));
        }
        if (grade) static_cast<ui::DBGrid*>(c)->setReadOnly(true);
        else if (dado) ui::setDataReadOnly(widget, true);
        else ui::setEnabled(c, false);
    }
    // Cleared so that a later activation, such as after a message box closes, does not run again
    // and store the now empty OnShow in slot 0.
    SaveObjectsNow = false;
}

void DetailGridBase::FormClose(QObject*, ui::CloseAction& Action) {
    FechaRegistro(Action, false);
}

// Decides whether the form may close; setting Action to None keeps it open. Callers pass
// SaidaRecusada as true when a field's exit has already failed and been reported, so it is not run
// and shown twice.
void DetailGridBase::FechaRegistro(ui::CloseAction& Action, bool SaidaRecusada) {
    // Without a query, or without the right to update, there is nothing to save and the form
    // closes with no question.
    if (!MainTable || NO_Update) return;
    // A value the focused control's exit refuses does not keep the user in the form: its message
    // is shown (once) and the question follows, so the change can still be dropped.
    if (!SaidaRecusada && geracao_ == Geracao::Nova && emEdicao(MainTable)) {
        try {
            ExecutaOnExit();
        } catch (...) {
            SaidaRecusada = true;
            ui::handleException(this, std::current_exception());
        }
    }
    // Without cached updates no question is asked. With them, one sign of change is enough: a
    // refused exit, a posted change waiting in the cache, or an edit that HouveAlteracao detects.
    // For example, a refused value with no pending update still brings up the question.
    if (!MainTable->CachedUpdates() ||
        !(SaidaRecusada || MainTable->UpdatesPending() || HouveAlteracao(MainTable)))
        return;
    switch (ui::confirm(texto("IDS_1", "Dados alterados. Deseja gravar o registro?"), ui::mbYesNoCancel)) {
    case ui::mrYes:
        // A refused save keeps the form open on what was typed, with the error shown.
        try {
            Grava();
        } catch (...) {
            Action = ui::CloseAction::None;
            ui::handleException(this, std::current_exception());
        }
        break;
    // No drops the cached changes and lets the close go on; Cancel, or dismissing the question,
    // returns to the form with everything kept.
    case ui::mrNo: Cancela(); break;
    default: Action = ui::CloseAction::None; break;
    }
}

void DetailGridBase::FormKeyPress(QObject*, QChar& Key) {
    ui::enterAsTab(*this, Key, ui::EnterAsTab::GridAndMemo);
}

// --- TF_DetailGrid5 ---

TF_DetailGrid5::TF_DetailGrid5(QWidget* Owner) : DetailGridBase(Owner, Geracao::Nova) {
    setObjectName(QStringLiteral("F_DetailGrid5"));
    setCaption(QStringLiteral("F_DetailGrid5"));
    setBorderStyle(ui::BorderStyle::Single);
    setBorderIcons(true, true, false);
    // Added before criaBotoes so that the separator comes ahead of the buttons in the toolbar.
    Template_Separator1 = ToolBar1->addSeparator(QStringLiteral("Template_Separator1"), 5);
    Template_Separator2 = criaBotoes(QStringLiteral("Gravar e inserir um registro"), QStringLiteral("Gravar e fechar a tela"),
                                     QStringLiteral("Fechar a janela"), true);
    siLang_F_DetailGrid5 = traducao_;
}

void TF_DetailGrid5::ExcluiRegistro(db::Query& MTable, bool Pergunta, int Retorno) {
    // With Pergunta true the answer replaces Retorno. With it false the caller's Retorno decides:
    // mrYes deletes without asking, and any other value does nothing.
    if (Pergunta) Retorno = ui::confirm(texto("IDS_0", "Deseja excluir registro?"), ui::mbYesNo);
    if (Retorno != ui::mrYes) return;
    excluiLinha(MTable);
}

void TF_DetailGrid5::CliqueTitulo(ui::GridColumn* Column) {
    sortGridByColumn(Column, WhereMarkerRule::WhenNoOrderByLine);
}

} // namespace orbek
