#pragma once
// TF_OrdemCompraDetalhePrioridadeMonitoramento: "Prioridade Solicitação Monitoramento", the dialog in
// which the buyer confirms a monitoring request: the property (when the order has more than one),
// the priority and an observation. Created once with the order detail screen.
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace orbek {

class TF_OrdemCompraDetalhePrioridadeMonitoramento : public ui::Form {
    Q_OBJECT
public:
    explicit TF_OrdemCompraDetalhePrioridadeMonitoramento(QWidget* Owner = nullptr);

    bool vConfirmaSolicitacao = false;
    // The properties whose ids are in the IN-list key 26: id_propriedade_rural, "Descrição", "Cep",
    // "Endereço", "Telefone".
    db::Query Q_Propriedade;

    ui::Panel* pnlPropriedade;
    ui::ComboBox* cmbPropriedade;
    ui::RadioGroup* rdgPrioridade;  // "Prioridade da Consulta": Normal (0), Urgente (1)
    ui::Memo* edtObservacao;
    ui::Button* btnSolicitar;       // "&Solicitar"
    ui::Button* btnCancelar;        // "&Cancelar"

    // The chosen priority as stored ("0" or "1").
    QString Prioridade() const;
    void setPrioridade(int prioridade);

    virtual void FormShow(QObject* Sender);
    virtual void btnSolicitarClick(QObject* Sender);
    virtual void btnCancelarClick(QObject* Sender);
    virtual void cmbPropriedadeChange(QObject* Sender);
};

extern ui::FormRef<TF_OrdemCompraDetalhePrioridadeMonitoramento> F_OrdemCompraDetalhePrioridadeMonitoramento;

} // namespace orbek
