#pragma once
// TF_OrdemCompraDetalhePrioridadeMonitoramento: "Prioridade Solicitação Monitoramento", the dialog in
// which the buyer confirms a new monitoring request of a purchase order: the rural property (only
// when the order has more than one), the priority and an observation. The order detail screen
// creates it once, fills IN-list key 26 with the properties offered, presets the priority and reads
// vConfirmaSolicitacao, the priority, the note and Q_Propriedade's current row afterwards.
#include "forms/c_single_form5.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"

namespace orbek {

class TF_OrdemCompraDetalhePrioridadeMonitoramento : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_OrdemCompraDetalhePrioridadeMonitoramento(QWidget* Owner = nullptr);

    ui::SpeedButton* btnSolicitar;  // "&Solicitar", Tag 1 (B_Sair is "&Cancelar", Tag 2)
    ui::Panel* Panel1;              // empty band under the tool bar
    ui::Panel* pnlPropriedade;
    ui::Panel* Panel2;
    ui::RadioGroup* rdgPrioridade;  // "Prioridade da Consulta": Normal (0), Urgente (1)
    ui::GroupBox* GroupBox1;        // "Observação"
    ui::Memo* edtObservacao;
    ui::Label* Label15;             // "Propriedade Rural"
    // The properties whose ids are in IN-list key 26: id_propriedade_rural, "Descrição", "Cep",
    // "Endereço", "Telefone". Its current row follows the combo.
    db::Query Q_Propriedade;
    db::DataSource dsPropriedade;
    ui::DBLookupComboBox* cmbPropriedade;

    // True once the buyer confirmed with "&Solicitar" (cleared at every showing).
    bool vConfirmaSolicitacao = false;

    // The chosen priority's value as stored ("0" or "1").
    QString Prioridade() const;
    void setPrioridade(int prioridade);

    void FormShow(QObject* Sender) override;
    virtual void btnSolicitarClick(QObject* Sender);
    virtual void cmbPropriedadeChange(QObject* Sender);
};

extern ui::FormRef<TF_OrdemCompraDetalhePrioridadeMonitoramento> F_OrdemCompraDetalhePrioridadeMonitoramento;

} // namespace orbek
