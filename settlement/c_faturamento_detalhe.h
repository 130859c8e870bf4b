#pragma once
// TCF_FaturamentoDetalhe: the designed base of the settlement records (the settlement record and
// the other-settlement record): the order's header panel bound to the settlement list's current row,
// the settlements grid over DS_Acerto, the notes grid over DS_ExibeNF and the legends of both.
#include "forms/c_detail_grid5.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"

#include <vector>

namespace orbek {

class TCF_FaturamentoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TCF_FaturamentoDetalhe(QWidget* Owner = nullptr);

    db::Query Q_Acerto;       // the settlements of the order (the derived form writes its text)
    db::DataSource DS_Acerto;
    db::UpdateSQL Upd_Acerto;
    db::Query Q_ExibeNF;      // the notes of the current settlement
    db::DataSource DS_ExibeNF;

    ui::Panel* PanelCabecalho;
    // Header labels bound to the list's row, by field name of the list query.
    std::vector<ui::DBText*> Cabecalho;
    ui::Panel* PanelEntradas;  // the derived form's inputs
    ui::DBGrid* DBGrid1;       // settlements
    ui::Label* lblEncerrados;
    ui::Label* lblNaoEncerrados;
    ui::Label* lblCancelados;
    ui::DBGrid* DBGridDevolucoes;  // "Notas Fiscais"
    ui::Label* lblNaoEmitidas;
    ui::Label* lblEmitidas;
    ui::Label* lblCanceladas;
    ui::Label* lblDenegadas;

    // Binds the header labels to the list's data source.
    void LigaCabecalho(db::DataSource* Lista);
};

} // namespace orbek
