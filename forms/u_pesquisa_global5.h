#pragma once
// TF_PesquisaGlobal5: global lookup dialog over a statement given to Open, with an optional order
// column, ROWID never shown, searched by column, operator ("Iniciado" first) and case mode. A
// search that finds exactly one row chooses it at once; opening never does.
#include "forms/pesquisa_dialogo.h"

namespace orbek {

class TF_PesquisaGlobal5 : public PesquisaPorColuna {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* Owner = nullptr);

    ui::DBGrid* DBGrid1;
    ui::SpeedButton* B_Localiza;  // enabled while the search text is not empty
    ui::MenuItem* Localizar1;

    // The value of column ResultField (1-based, counting ROWID when selected) of the chosen row;
    // null when cancelled. OrderField (may be empty): the column the rows are first ordered by.
    // Values of the statement's own parameters come in Parametros.
    db::Value Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                   const std::string& OrderField = {}, const ParametrosPesquisa& Parametros = {});

    // Search style: the search text focused and selected; otherwise the grid focused.
    virtual void FormShow(QObject* Sender);
    // The condition of the chosen column, operator and case mode; the query reopened; one row:
    // chosen as if OK were pressed; more: the first row current.
    virtual void B_LocalizaClick(QObject* Sender);
    virtual void DBGrid1TitleClick(ui::GridColumn* Column);

protected:
    void Pesquisa() override;
};

extern ui::FormRef<TF_PesquisaGlobal5> F_PesquisaGlobal5;

// Hides the grid's ROWID columns and fields (the dialogs' AfterOpen).
void escondeRowid(ui::DataGrid& grade, db::DataSet& dados);

} // namespace orbek
