#pragma once
// TF_EntryGrid2: the older list base form. A derived list assigns its own query to MainTable when
// it is created; the base reads the user's rights once on showing (the buttons then keep their
// states while rows come and go), offers the expression filter, sorting by a clicked title with a
// direction toggle, a printed listing of the grid, and the reload of the current row.
#include "forms/c_entry_grid5.h"

#include <optional>

namespace orbek {

// One parameter of the list's query as the expression dialog keeps it.
struct ParametroFiltro {
    std::string Nome;
    db::FieldType Tipo = db::FieldType::Unknown;
    db::Value Valor;
};

// What the expression dialog gives back: the statement to use (the list's own text after Cancel),
// the list query's parameters, the criterion text, the sort list (comma text) and the extra
// condition.
struct RespostaFiltro {
    std::string SQL;
    std::vector<ParametroFiltro> Parametros;
    std::string Criterio;
    std::string OrderBy;
    std::string CondicaoExtra;
};

class TF_EntryGrid2 : public EntryGridBase {
    Q_OBJECT
public:
    explicit TF_EntryGrid2(QWidget* Owner = nullptr);

    QWidget* ToolButton5;
    QWidget* ToolButton6;
    ui::MenuItem* N3;
    ui::MenuItem* Permisses1;

    db::Query* MainTable = nullptr;
    // The query the filter and the title sort work on (MainTable unless a derived list says).
    db::Query* MainTableFiltro = nullptr;
    std::string SQL_INICIAL_Filtro;      // the filter query's SQL when the form was shown
    std::string ULTIMO_CRITERIO_Filtro;  // last criterion text
    std::string ULTIMO_ORDER_BY_Filtro;  // last sort list (comma text)
    std::string ULTIMA_CONDICAO_EXTRA;   // last extra condition

    // Keeps the filter's starting SQL, applies the rights to the buttons, opens MainTable.
    void FormShow(QObject* Sender) override;
    void FormDestroy(QObject* Sender) override;
    // Enter always moves to the next control.
    void FormKeyPress(QObject* Sender, QChar& Key) override;
    void B_FiltroClick(QObject* Sender) override;
    void B_PrintClick(QObject* Sender) override;
    // Title sort of the column's query: ascending, or descending when that ascending order is in
    // place.
    virtual void OnCliqueTitulo(ui::GridColumn* Column);

    void SetMaintableFiltro(db::Query* Query) { MainTableFiltro = Query; }
    std::string GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }
    std::string GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }
    // Applies a filter with an extra condition without showing the dialog.
    void AplicaFiltro(const std::string& Condicao);
    // Takes the dialog's answer: unless the statement is the one the filter query had before
    // (SQLAnterior, case and surrounding blanks ignored) with the same values of its parameters, it
    // is remembered and the filter query reopened with it and the dialog's parameters.
    // GuardaCondicao also keeps the extra condition.
    void AplicaRespostaFiltro(const std::string& SQLAnterior, const RespostaFiltro& Resposta, bool GuardaCondicao);
    // Reloads MainTable's current row from the database by the unique key column pChaveUnica (a
    // field of MainTable): nothing happens when the key is no longer there; a row with changes not
    // yet saved is refused.
    void AtualizaValueFields(const std::string& pChaveUnica);
};

// Title sort of older screens without direction: the query of the column's field is wrapped (or
// cut at its ORDER BY marker) and ordered by the column.
void OrdenaGridColuna(ui::DataGrid* Grid, ui::GridColumn* Column);

// Expression filter of an older list: the dialog TF_FiltroGlobal over the list's filter query,
// shown (or, Oculto, run at once with CondicaoExtra), given the list's remembered criterion and
// sort list; its answer carries the parameters of the new statement.
std::optional<RespostaFiltro> FiltroGlobal(TF_EntryGrid2& Lista, const std::string& CondicaoExtra, bool Oculto);

} // namespace orbek
