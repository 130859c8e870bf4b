#pragma once
// TF_PesquisaGlobal: the oldest global lookup dialog. The caller fills its query (with a parameter
// WordSearch when it sets WordSearch, e.g. "WHERE Nome like :wordsearch"), sets ResultField and
// WordSearch and calls Open. AlternaOrdemGrid: the title-click sort of a grid's query.
#include "forms/pesquisa_dialogo.h"

namespace orbek {

class TF_PesquisaGlobal : public PesquisaDialogo {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* Owner = nullptr);

    ui::DBGrid* DBGrid1;
    ui::SpeedButton* B_Pesquisa;
    ui::MenuItem* Pesquisar1;
    QRadioButton* RadioButton1;  // "Conteúdo"
    QRadioButton* RadioButton2;  // "Iniciado por"
    QRadioButton* RadioButton3;  // "Finalizado por"

    int ResultField = 1;      // 1-based column returned
    bool WordSearch = false;  // search panel shown and :WordSearch bound

    // Shows the rows; the value of column ResultField of the chosen row, null when cancelled. The
    // query is closed on return.
    db::Value Open();

    // Search panel per WordSearch, search text cleared, WordSearch bound so that every row shows,
    // query reopened.
    virtual void FormShow(QObject* Sender);
    // WordSearch := the trimmed text in capitals, "%" around it (Conteúdo), after it (Iniciado
    // por) or before it (Finalizado por); query reopened.
    virtual void B_PesquisaClick(QObject* Sender);
    virtual void DBGrid1TitleClick(ui::GridColumn* Column);

protected:
    void Pesquisa() override;

private:
    void ligaPalavra();
};

extern ui::FormRef<TF_PesquisaGlobal> F_PesquisaGlobal;

// The global lookup over Sql (created when none exists): ResultField and WordSearch as above, the
// statement's ":NAME" parameters bound from Parametros; the chosen row's value, null when
// cancelled.
db::Value AbrePesquisaGlobal(const std::string& Sql, int ResultField, bool WordSearch,
                             const ParametrosPesquisa& Parametros = {});

// Sorts the grid's query by the clicked column (only when the grid shows a query): the statement,
// wrapped whole with its own condition (sortByWrapping), ordered by the quoted column, ascending,
// or descending when it was already ascending by it. Parameters keep their values. When the new
// statement fails to open: the error box "Erro no filtro!" and the previous statement opened
// again.
void AlternaOrdemGrid(ui::DataGrid* Grid, ui::GridColumn* Column);

} // namespace orbek
