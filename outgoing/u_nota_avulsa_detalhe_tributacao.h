#pragma once
// TF_Nota_Avulsa_Detalhe_Tributacao ("Tributação Nota Avulsa"): one tax line of a stand-alone note
// (the record form's Q_Tributacao): its nature of operation for the states of company and
// recipient, its tax type, the kind of taxation and base, rate and value kept consistent with it.
#include "forms/c_detail_grid2.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"

#include <QPointer>

#include <string>

namespace orbek {

class TF_Nota_Avulsa_Detalhe_Tributacao : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Avulsa_Detalhe_Tributacao(QWidget* Owner = nullptr);
    ~TF_Nota_Avulsa_Detalhe_Tributacao() override;

    // The states compared with the nature and the note's company (set by the record form).
    std::string UFEmpresa, UFNota;
    double Empresa = 0;

    ui::DBEdit* DBEdit1;  // CODIGO_NATUREZA_OPERACAO
    ui::SpeedButton* b_nop;
    ui::DBText* DBText1;  // NOME_NATUREZA_OPERACAO
    ui::DBEdit* DBEdit3;  // CODIGO_TIPO_IMPOSTO
    ui::SpeedButton* b_imposto;
    ui::DBText* DBText3;  // DESCRICAO_TIPO_IMPOSTO
    ui::DBRadioGroup* RedivaDBRadioGroup2;  // CODIGO_TIPO_TRIBUTACAO 1, 2, 3, 5
    ui::Label* Label_Base;
    ui::DBNumberEdit* DBEdit4;  // BASE_CALCULO
    ui::DBNumberEdit* DBEdit5;  // ALIQUOTA
    ui::DBNumberEdit* DBEdit2;  // IMPOSTO_DEBITADO
    ui::DBNumberEdit* DBEdit6;  // ALIQUOTA_ICMS_CORRESP
    ui::DBEdit* DBEdit7;        // OBSERVACOES

    void FormShow(QObject* Sender) override;
    // The enabled state, colours and labels of the value fields for the kind of taxation.
    void HabilitaDesabilita();
    // Not taxed: rate read-only and 0, the value recomputed; taxed: rate writable.
    void RedivaDBRadioGroup2Exit(QObject* Sender);
    void RedivaDBRadioGroup2Click(QObject* Sender);
    // The value of base and rate (a base of 0 leaves it).
    void DBEdit5Exit(QObject* Sender);
    // The nature for the states (a refusal focuses the edit and stops the change of focus).
    void DBEdit1Exit(QObject* Sender);
    // The tax type's description; a type other than 1 takes "Substituição Tributária" away.
    void DBEdit3Exit(QObject* Sender);
    void b_nopClick(QObject* Sender);
    void b_impostoClick(QObject* Sender);

private:
    db::Query& linha() const;
    bool editando() const;
};

extern QPointer<TF_Nota_Avulsa_Detalhe_Tributacao> F_Nota_Avulsa_Detalhe_Tributacao;

} // namespace orbek
