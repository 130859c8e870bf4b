#pragma once
// TF_GerarParcelasContasReceber ("Gerar Parcelas Contas Receber"): creates further instalments of
// the title shown in the title detail, each a copy of it with the next instalment number, its own
// due date and the same value. The detail prepares the labels and shows it modally; afterwards it
// reads v_new_sequencial (the last instalment created, 0 when none).
#include "forms/c_single_form.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"

#include <string>

namespace orbek {

class TF_GerarParcelasContasReceber : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_GerarParcelasContasReceber(QWidget* Owner = nullptr);

    std::string v_numero_titulo;
    double v_new_sequencial = 0;

    ui::Label* Label1;                // "Parcelas"
    ui::Edit* Edit1;                  // the number of instalments
    ui::RadioGroup* RedivaRadioGroup1;  // "Prazo": "Fixo", "Projeção Dias"
    ui::Label* Label3;                // the due date ("Fixo")
    ui::Edit* Edit2;                  // days between instalments ("Projeção Dias")
    ui::Label* Label4;                // "Valor Parcela"
    ui::Label* Label7;
    ui::Label* Label5;                // "Valor Total Parcela"
    ui::Label* Label8;
    ui::Label* Label6;                // "Valor Contrato"
    ui::DBText* DBText1;
    ui::SpeedButton* B_OK;

    void FormShow(QObject* Sender) override;
    virtual void RedivaRadioGroup1Click(QObject* Sender);
    virtual void Edit1Exit(QObject* Sender);
    virtual void B_OKClick(QObject* Sender);
};

extern ui::FormRef<TF_GerarParcelasContasReceber> F_GerarParcelasContasReceber;

} // namespace orbek
