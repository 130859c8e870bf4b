#pragma once
// TF_GerarParcelasContasPagar ("Gerar Parcelas Contas Pagar"): further instalments of the payable
// title open in the title screen, each a copy of the stored title with its own key, number, due
// date and value and a copy of its cost split. The run is all or nothing (GeraParcelasTituloPagar,
// titulo_pagar_parcelas.h). Created once by the title screen (F_GerarParcelasContasPagar).
#include "forms/c_single_form.h"
#include "payables/titulo_pagar_parcelas.h"
#include "platform/ui/controls.h"

#include <string>

namespace orbek {

class TF_Titulo_Pagar_Detalhe;

class TF_GerarParcelasContasPagar : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_GerarParcelasContasPagar(QWidget* Owner = nullptr);

    std::string v_numero_titulo;   // number of the last instalment generated
    double v_new_sequencial = 0;   // key of the last instalment generated, 0 when none

    ui::SpeedButton* B_OK;         // "&OK"
    ui::NumberEdit* Edit_Parcelas;         // "Parcelas"
    ui::NumberEdit* Edit_ValorParcela;     // "Valor Parcela"
    ui::Label* Label_ValorContrato;        // "Valor Contrato"
    ui::Label* Label_ValorTotalParcela;    // "Valor Total Parcela"
    ui::RadioGroup* RG_Vencimento;         // "Data Fixa", "Dia Fixo", "Projeção Dias"
    ui::DateEdit* Edit_Data;               // base date (shown for "Data Fixa")
    ui::NumberEdit* Edit_Dia;              // day of the month (shown for "Dia Fixo")
    ui::NumberEdit* Edit_Dias;             // days (shown for "Projeção Dias")
    ui::RadioGroup* RG_Origem;             // "Manter  Origem", "Previsão"
    ui::Panel* Panel_Local;                // "Local" and "Emissão"
    ui::Edit* Edit_Local;
    ui::SpeedButton* B_Local;
    ui::Label* Label_Local;
    ui::DateEdit* Edit_Emissao;

    void FormShow(QObject* Sender) override;
    virtual void B_OKClick(QObject* Sender);
    virtual void Edit_ParcelasExit(QObject* Sender);
    virtual void RG_VencimentoClick(QObject* Sender);
    virtual void RG_OrigemClick(QObject* Sender);
    virtual void B_LocalClick(QObject* Sender);
    virtual void Edit_LocalExit(QObject* Sender);

private:
    TF_Titulo_Pagar_Detalhe* detalhe() const;
};

extern ui::FormRef<TF_GerarParcelasContasPagar> F_GerarParcelasContasPagar;

} // namespace orbek
