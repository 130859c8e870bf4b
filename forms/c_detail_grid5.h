#pragma once
// The record base forms: a record form edits one row of a query that belongs to somebody else
// (usually a list's MainTable), shown modally by one of the record operations (new, alter, delete,
// consult), and saves it with a post and an apply of the query's cached updates inside one database
// transaction. A user without the update right sees the form read-only.
//
// DetailGridBase holds what both generations share; TF_DetailGrid5 (newer) and TF_DetailGrid2
// (older, c_detail_grid2.h) differ where their members say.
#include "forms/c_global_form.h"
#include "platform/db/db.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/language.h"

#include <QPointer>

#include <functional>
#include <vector>

namespace orbek {

// One slot of the freeze store: slot 0 keeps the form's show handler, the others one frozen
// component each with its state before the freeze.
struct TSavedObject {
    QPointer<QObject> SavedObject;
    QString SavedClass;  // the component's class name ("SpeedButton", "MenuItem", "DBGrid", a data control's)
    bool Enabled = false;
    bool ReadOnly = false;
    ui::NotifyEvent OnShow, OnEnter, OnExit;
    ui::KeyEvent OnKeyDown;
};

class DetailGridBase : public ui::Form {
    Q_OBJECT
public:
    ui::Panel* Panel_ToolBar;
    ui::Bevel* Bevel_Panel;
    ui::Panel* Panel_TopToolBar;
    ui::ToolBar* ToolBar1;
    ui::SpeedButton* B_Novo;
    ui::SpeedButton* B_Grava;
    ui::SpeedButton* B_Sair;
    ui::PopupMenu* PopupMenu1;  // the form's: new, save, exit
    ui::MenuItem* Novo1;
    ui::MenuItem* Grava1;
    ui::MenuItem* N1;
    ui::MenuItem* Sair1;
    ui::PopupMenu* PopupMenu2;  // for child grids of derived forms
    ui::MenuItem* Adiciona1;
    ui::MenuItem* Modifica1;
    ui::MenuItem* Exclui1;

    // The query being edited; set by every record operation.
    db::Query* MainTable = nullptr;
    // The control focused when the form is shown.
    QPointer<QWidget> FirstTabField;
    // Called inside the save (false) or delete (true) transaction, after the cached updates were
    // applied and before the commit: derived forms write dependent rows here.
    std::function<void(bool)> OnCommit;
    std::function<void(bool)> OnCancel;  // never called by the base
    // The rights read by the last record operation (true = denied).
    bool NO_Insert = false, NO_Update = false, NO_Delete = false;
    int ButtonResult = ui::mrNone;  // free for derived forms

    // New row in MTable, shown modally (frozen components are given back first).
    void NovoRegistro(db::Query& MTable);
    // Edits MTable's current row, shown modally; read-only without the update right.
    void AlteraRegistro(db::Query& MTable);
    // Shows MTable's current row without save and new.
    void ConsultaRegistro(db::Query& MTable);

    // Steps of the record operations.
    virtual void Novo();
    void Altera();
    // Posts MainTable and applies its cached updates in one transaction (committed here, also one
    // the caller had started); on any error rolls back, puts the row back into edit with what was
    // typed and raises the error again.
    virtual void Grava();
    // Discards MainTable's cached updates.
    void Cancela();
    // Finishes the edit in the focused control: its text reaches the field and its exit handler
    // runs once.
    void ExecutaOnExit();

    virtual void B_NovoClick(QObject* Sender);
    virtual void B_GravaClick(QObject* Sender);
    virtual void B_SairClick(QObject* Sender);
    virtual void Novo1Click(QObject* Sender);
    virtual void Grava1Click(QObject* Sender);
    virtual void Sair1Click(QObject* Sender);
    virtual void FormCreate(QObject* Sender);
    virtual void FormShow(QObject* Sender);
    // Freezes the form at its first activation after a read-only opening: speed buttons (but
    // B_Sair) and menu items (but Sair1) disabled, data grids and data controls read-only.
    virtual void FormActivate(QObject* Sender);
    // Asks about unsaved changes (not for a user without the update right), also after the focused
    // control refused its value: Yes saves (a refused save keeps the form open), No drops the
    // change, Cancel stays.
    virtual void FormClose(QObject* Sender, ui::CloseAction& Action);
    virtual void FormKeyPress(QObject* Sender, QChar& Key);

protected:
    enum class Geracao { Nova, Antiga };
    DetailGridBase(QWidget* Owner, Geracao geracao);

    // The tool-bar buttons (after the frame's own separators) with their handlers and captions; a
    // divider before B_Sair when asked (returned).
    QWidget* criaBotoes(const QString& dicaNovo, const QString& dicaGrava, const QString& dicaSair, bool divisor);
    // Deletes MainTable's current row in one transaction; on error rolls back, brings the row back
    // and raises again.
    void excluiLinha(db::Query& MTable);
    // Gives frozen components their states and the form its show handler back.
    void descongela();
    // Cancels MainTable's unsaved edit or insert and drops its cached changes not applied.
    void cancelaPendente();
    // Shows the form modally for an edit; afterwards (also after an error) nothing unsaved stays.
    void mostraEdicao();
    // The close's question about unsaved changes (FormClose). SaidaRecusada: the focused control
    // already refused its exit (its message shown), so it is not run again.
    void FechaRegistro(ui::CloseAction& Action, bool SaidaRecusada);
    QString texto(const char* id, const char* portugues) const;

    Geracao geracao_;
    ui::Translation* traducao_;

private:
    // Slots in use (grows with what is frozen, never beyond the form's own components).
    std::vector<TSavedObject> SavedObjects;
    bool SaveObjectsNow = false;  // freeze at the next activation
};

class TF_DetailGrid5 : public DetailGridBase {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget* Owner = nullptr);

    QWidget* Template_Separator1;
    QWidget* Template_Separator2;
    ui::Translation* siLang_F_DetailGrid5;

    // Deletes MTable's current row; with Pergunta the user is asked, else Retorno is the answer
    // (mrYes deletes).
    void ExcluiRegistro(db::Query& MTable, bool Pergunta, int Retorno);
    // Title sort of a derived form's grid through the SQL section markers.
    virtual void CliqueTitulo(ui::GridColumn* Column);
};

} // namespace orbek
