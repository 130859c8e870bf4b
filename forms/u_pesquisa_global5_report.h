#pragma once
// TF_PesquisaGlobal5Report: the lookup of report filters. Like TF_PesquisaGlobal5, over the
// statement of parametrosPesquisa; optionally several rows ticked in a first column SEL (kept in
// memory only: ticking never writes to the database) and a filter on an active flag column.
// Returns the chosen values as texts.
#include "forms/pesquisa_dialogo.h"

#include <array>
#include <optional>

namespace orbek {

struct TParametrosPesquisa {
    std::string Sql;
    int ResultField = 1;      // counted after SEL with multiple selection
    int DefaultField = 2;     // position in the search-column list
    int DefaultOperator = 3;  // Iniciado, Finalizado, Contendo, =, <, <=, >, >=, <>
    std::string nomeCampoAtivo;  // the 0/1 active flag column, if any
    pgStyle Style = pgWordSearch;  // kept for the caller; the search panel always shows
    bool utilizaMultiplasSelecao = false;
};

class TF_PesquisaGlobal5Report : public PesquisaPorColuna {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget* Owner = nullptr);

    TParametrosPesquisa parametrosPesquisa;

    ui::CxGrid* cxGrid1;
    ui::GridColumn* grdColunSelecionado;  // tick column (1 / 0)
    std::array<ui::GridColumn*, 9> grdColunas;  // general columns grdColuna1 .. grdColuna9
    ui::GridColumn* grdAtivo;             // hidden: the active flag
    ui::SpeedButton* B_Localiza;
    ui::MenuItem* Localizar1;
    ui::Panel* pnlMultiplasSelecao;
    ui::Button* b_SelecionarTodos;
    ui::Button* b_DesmarcarTodos;
    ui::Button* b_InverterSelecao;
    ui::Panel* pnlAtivo;
    ui::CheckBox* chkAtivos;
    ui::CheckBox* chkInativos;
    db::UpdateSQL UpdateSQL1;  // statements without effect: ticks stay in memory

    // The values (as text) of column ResultField: with multiple selection those of the ticked
    // rows in row order, or of the only row; otherwise of the current row. None when the user
    // cancels or something fails (the error is shown). The parameters are reset afterwards.
    std::optional<std::vector<std::string>> Open();

    // The search text focused and selected, "Ativos" ticked, "Inativos" cleared, the search run.
    virtual void FormShow(QObject* Sender);
    // Search as TF_PesquisaGlobal5, plus the active filter; one row found: chosen at once.
    virtual void B_LocalizaClick(QObject* Sender);
    virtual void cxGrid1DblClick(QObject* Sender);
    virtual void b_SelecionarTodosClick(QObject* Sender);
    virtual void b_DesmarcarTodosClick(QObject* Sender);
    virtual void b_InverterSelecaoClick(QObject* Sender);
    // Any close without OK resets the parameters.
    virtual void FormCloseQuery(QObject* Sender, bool& CanClose);

protected:
    void Pesquisa() override;

private:
    void montaSql();
    void pesquisa(bool escolheUnica);
    std::vector<std::string> escolhidos();
    bool multipla_ = false, painelAtivo_ = false, mostrando_ = false;
    int resultField_ = 1;
    std::string sql_, campoAtivo_, colunaAtivo_;
};

extern ui::FormRef<TF_PesquisaGlobal5Report> F_PesquisaGlobal5Report;

} // namespace orbek
