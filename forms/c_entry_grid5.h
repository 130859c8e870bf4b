#pragma once
// TF_EntryGrid5: the newer list base form. It shows the rows of MainTable in a derived list's
// grid, with a tool bar to create, alter, delete, search, filter and print rows; it reads the
// user's insert, update and delete rights and keeps the buttons and their menu twins in step with
// the rights and with what MainTable holds. A derived list binds B_Novo and extends B_AlteraClick
// and B_ExcluiClick to call the record operations of its record form on MainTable.
#include "forms/c_global_form.h"
#include "platform/db/db.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/language.h"

#include <string>
#include <vector>

namespace orbek {

namespace report {
class Report;
}

// Reads the session login's rights (true = denied) with one short-lived query on "Data_Base";
// a column holding 1 denies, and a login outside the plant logins' group (a reading login) is
// denied all three, as the database would refuse its writes anyway.
void LeDireitos(bool& NO_Insert, bool& NO_Update, bool& NO_Delete);
// The same on another connection.
void LeDireitos(db::Database& Banco, bool& NO_Insert, bool& NO_Update, bool& NO_Delete);

// Copies the rows of a criteria table into another: the target is closed and opened again
// (empty), then each source row is appended with its fields copied by position and posted.
void CopiaCriterios(db::DataSet& De, db::DataSet& Para);

// What the two list bases share: the tool-bar frame, the new, alter, delete, filter, print and
// exit buttons with their popup-menu twins (each item clicks its button), the rights, the grids
// named for the listing and the audit remark. The lists create their buttons in their own order
// and then bind the handlers (ligaEventos).
class EntryGridBase : public ui::Form {
    Q_OBJECT
public:
    ui::Panel* Panel_ToolBar;
    ui::Bevel* Bevel_Panel;
    ui::Panel* Panel_TopToolBar;
    ui::ToolBar* ToolBar1;
    ui::SpeedButton* B_Novo;
    ui::SpeedButton* B_Altera;
    ui::SpeedButton* B_Exclui;
    ui::SpeedButton* B_Filtro;
    ui::SpeedButton* B_Print;
    ui::SpeedButton* B_Sair;

    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Novo1;
    ui::MenuItem* Altera1;
    ui::MenuItem* Exclui1;
    ui::MenuItem* N1;
    ui::MenuItem* Filtro1;
    ui::MenuItem* Imprime1;
    ui::MenuItem* N2;
    ui::MenuItem* Sair1;

    bool NO_Insert = false, NO_Update = false, NO_Delete = false;
    // Set by derived lists for the listing (the first one set is listed).
    ui::DBGrid* Grid = nullptr;
    ui::CxGrid* cxGridTV = nullptr;
    ui::CxGrid* cxGridBandTV = nullptr;
    report::Report* Report = nullptr;  // for derived lists; not used here
    std::vector<std::string> ReportFields;
    std::string Log_Orbek;  // the audit remark derived lists build

    // From now on the audit log may be written.
    virtual void FormCreate(QObject* Sender);
    virtual void FormShow(QObject* Sender) = 0;
    virtual void FormDestroy(QObject* Sender) = 0;
    virtual void FormKeyPress(QObject* Sender, QChar& Key) = 0;
    // Empty: derived lists call them first and then open their record form.
    virtual void B_AlteraClick(QObject* Sender);
    virtual void B_ExcluiClick(QObject* Sender);
    virtual void B_FiltroClick(QObject* Sender) = 0;
    virtual void B_PrintClick(QObject* Sender) = 0;
    virtual void B_SairClick(QObject* Sender);
    virtual void Novo1Click(QObject* Sender);
    virtual void Altera1Click(QObject* Sender);
    virtual void Exclui1Click(QObject* Sender);
    virtual void Filtro1Click(QObject* Sender);
    virtual void Imprime1Click(QObject* Sender);
    virtual void Sair1Click(QObject* Sender);

protected:
    explicit EntryGridBase(QWidget* Owner);
    // Builds the tool-bar frame into host's layout (the form's, or a panel's).
    void montaBarra(QWidget* host, QBoxLayout* layout, bool glyphAboveCaption);
    // Binds the form's events and the handlers of the buttons (once they exist) and menu items.
    void ligaEventos();
    // The menu twins take the enabled state of their buttons (with Imprime: also Imprime1).
    void gemeosSeguemBotoes(bool Imprime);
};

class TF_FiltroGlobal2;

class TF_EntryGrid5 : public EntryGridBase {
    Q_OBJECT
public:
    explicit TF_EntryGrid5(QWidget* Owner = nullptr);
    ~TF_EntryGrid5() override;

    ui::Panel* Template_Panel1;  // 41-pixel top panel holding the tool-bar frame
    QWidget* Template_Separator1;
    QWidget* Template_Separator2;
    ui::SpeedButton* B_Localiza;
    ui::SpeedButton* B_Pesquisa_Principal;  // hidden
    QWidget* Template_Separator3;

    // The list's query (cached updates, update object UPD_MainTable); derived lists give it their
    // SQL and the update object its statements.
    db::UpdateSQL UPD_MainTable;
    db::Query MainTable;
    db::DataSource DS_MainTable;
    // The saved filter criteria (CONECTOR, CAMPO, OPERADOR, VALOR1, VALOR2): rows only in memory,
    // kept from show to close.
    db::MemTable Q_Criterio_Filtro2;
    ui::Translation* siLang_F_EntryGrid5;

    TF_FiltroGlobal2* F_FiltroGlobal2 = nullptr;  // the filter dialog while it is open

    // Opens the criteria (empty), reads the rights, opens MainTable, refreshes the buttons.
    void FormShow(QObject* Sender) override;
    // The saved criteria are lost when the list closes.
    virtual void FormClose(QObject* Sender, ui::CloseAction& Action);
    void FormDestroy(QObject* Sender) override;
    // Enter: grid to the next column, other controls to the next control.
    void FormKeyPress(QObject* Sender, QChar& Key) override;
    // Clears the active control, so that a pending exit check runs before a derived search.
    virtual void B_LocalizaClick(QObject* Sender);
    void B_FiltroClick(QObject* Sender) override;
    // Previews a listing of the grid the list names ("Listagem " + caption).
    void B_PrintClick(QObject* Sender) override;
    virtual void MainTableAfterOpen(db::DataSet& DataSet);
    virtual void MainTableAfterPost(db::DataSet& DataSet);
    virtual void MainTableAfterDelete(db::DataSet& DataSet);

    // New by the insert right; alter, delete (by the delete right) and print only when MainTable
    // has a row; a hidden button is never touched; the menu twins follow their buttons.
    void Ativa_Desativa_Botoes();
    // Title sort of a data grid's query through the SQL section markers.
    virtual void CliqueTitulo(ui::GridColumn* Column);
    // Title sort of a table view by its focused column: descending when that column is the
    // current ascending order, else ascending.
    virtual void CliqueTituloCxGrid(ui::CxGrid* pGrid, ui::GridColumn* Column);
};

// Criteria filter of a newer list: the criteria dialog (TF_FiltroGlobal2) with the list's saved
// criteria, rewriting and reopening MainTable on OK; the criteria come back only then.
void FiltroGlobal2(TF_EntryGrid5& Lista);

} // namespace orbek
