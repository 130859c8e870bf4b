#pragma once
// TCF_ItemFaturamentoDetalhe: the designed base of the settlement items screens (the settlement's
// items and the other settlement's): the header edits bound to the record's settlement, the lots and
// referenced-documents tabs, the totals panel, the notes group, the financial tabs (payment lines,
// advances, occurrences, devolutions) and the ICMS statement. Its close asks nothing: the screen
// saves through its operations.
#include "forms/c_detail_grid5.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"

#include <vector>

namespace orbek {

class TCF_ItemFaturamentoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TCF_ItemFaturamentoDetalhe(QWidget* Owner = nullptr);

    // Binds the header, totals and ICMS controls to the record's settlement.
    void LigaAcerto(db::DataSource* Acerto);

    // ---- Header ----
    ui::DBDateEdit* RedivaDBDateTimeEdit1;  // "Data"
    ui::DBEdit* DBEdit1;                    // "Pecuarista" (CODIGO_ENTIDADE)
    ui::SpeedButton* SpeedButton12;         // "Pesquisa Pecuarista"
    ui::DBText* DBTextProprietario;
    ui::DBEdit* DBEdit2;                    // "Propriedade Rural" (ID_PROPRIEDADE_RURAL)
    ui::SpeedButton* SpeedButton9;          // "Pesquisa Propriedade Rural"
    ui::DBText* DBTextPropriedade;

    // ---- Lots and referenced documents ----
    ui::PageControl* PageControl2;
    ui::TabSheet* TabSheet5;  // "Lotes Abatidos"
    ui::DBGrid* DBGrid1;
    ui::SpeedButton* SpeedButton4;  // add a lot
    ui::SpeedButton* SpeedButton6;  // remove the selected lot
    ui::TabSheet* TabSheet6;        // "Documentos Referenciados"
    ui::DBGrid* cxGrid2;
    ui::SpeedButton* SpeedButton18;  // "Inclui Item na Oferta"
    ui::SpeedButton* SpeedButton20;  // "Exclui Item da Oferta"

    // ---- "Faturamento" ----
    ui::GroupBox* GroupBoxFaturamento;
    ui::Panel* PanelTotais;
    // Value texts of the totals panel, by field of the settlement (hidden without lots).
    std::vector<ui::DBText*> TextosTotais;
    ui::SpeedButton* B_CalcularTFSA;  // "Calcular &TFSA"
    ui::SpeedButton* btnFundepec;     // "Calc. FUNDEPEC"
    ui::Panel* Panel5;                // "NF de Terceiros (NFe, NF Modelo 1, NFPe) / NFe Própria"
    ui::DBGrid* cxGrid1;
    ui::SpeedButton* SpeedButton17;  // "Inclui NF PJ / NFe"
    ui::SpeedButton* SpeedButton19;  // "Exclui NF PJ / NFe"
    ui::Panel* pnlDesabilitaFinanceiro;
    ui::PageControl* PageControl1;
    ui::TabSheet* TabSheet1;  // "Pagamento"
    ui::DBGrid* DBGrid2;
    ui::SpeedButton* SpeedButton1;  // "Inclui Pagamento"
    ui::SpeedButton* SpeedButton2;  // "Altera Pagamento"
    ui::SpeedButton* SpeedButton5;  // "Exclui Pagamento"
    ui::SpeedButton* btnDisponibilidadeCaixa;
    ui::TabSheet* TabSheet2;  // "Adiantamentos"
    ui::DBGrid* DBGrid3;
    ui::SpeedButton* SpeedButton3;  // "Inclui Adiantamento"
    ui::SpeedButton* SpeedButton8;  // "Exclui Adiantamentos"
    ui::TabSheet* TabSheet3;        // "Ocorrências"
    ui::DBGrid* DBGrid4;
    ui::SpeedButton* SpeedButton10;  // "Inclui Ocorrência"
    ui::SpeedButton* SpeedButton11;  // "Exclui Ocorrência"
    ui::SpeedButton* SpeedButton16;  // the occurrences' alter button (hidden)
    ui::TabSheet* TabSheet4;         // "Devoluções"
    ui::Panel* pnlDevolucaoFinanceira;
    ui::DBLookupComboBox* cmbDevolucaoFinanceiraDefault;  // "Financeiro"
    ui::DBGrid* DBGrid5;
    ui::SpeedButton* SpeedButton13;  // "Inclui Devolução"
    ui::SpeedButton* SpeedButton15;  // "Altera Devolução" (hidden)
    ui::SpeedButton* SpeedButton14;  // "Exclui Devolução"

    // ---- ICMS statement ----
    ui::DBDateEdit* DBDateICMS;  // "Data"
    ui::DBEdit* DBEditCidadeICMS;
    ui::DBEdit* DBEditEspecieICMS;
    ui::DBEdit* DBEditSerieICMS;
    ui::DBMemo* DBMemoDocumentoICMS;

    // ---- Menus ----
    ui::MenuItem* Atalhos1;  // hidden; the company's FUNCAO key combination
    ui::PopupMenu* PopupMenuLotes;
    ui::MenuItem* AdicionaLote1;  // "&Adiciona"
    ui::MenuItem* ExcluiLote1;    // "&Exclui"

    // No question about unsaved changes: the screen's operations save.
    void FormClose(QObject* Sender, ui::CloseAction& Action) override;
};

} // namespace orbek
