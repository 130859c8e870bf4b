#pragma once
// TF_GeraPesagemCarcaca ("Gera Pesagem das Carcaças"): generates, overwrites or appends the carcass
// weighings of one slaughter batch from the batch's real total carcass weight, and undoes the last
// generated ones. The rules and the writes are in weighing/geracao_pesagem.*; the screen asks,
// shows the refusals and the result.
#include "forms/c_single_form5.h"
#include "platform/db/db.h"

namespace orbek {

class TF_GeraPesagemCarcaca : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_GeraPesagemCarcaca(QWidget* Owner = nullptr);

    // The batch, as the opener's current batch row gives it (set before showing).
    double id_lote_abate = 0;
    double quantidade_prevista = 0;  // the order's planned heads

    ui::NumberEdit* NumEdit1;       // "Quantidade Cabeças"
    ui::NumberEdit* NumEdit3;       // "Espécie"
    ui::SpeedButton* SpeedButton12; // species lookup
    ui::Label* Label9;              // the species' description
    ui::NumberEdit* NumEdit4;       // "Peso Total (kg)": the scale ticket's total carcass weight
    ui::NumberEdit* NumEdit2;       // "Média": total / (2 × heads), read-only
    ui::MaskEdit* RedivaDateTimeEdit1;  // "Data Abate" (dd/mm/yyyy hh:mm)
    ui::SpeedButton* SpeedButton2;  // "&Desfazer"
    ui::SpeedButton* SpeedButton1;  // "&Sair"

    void FormShow(QObject* Sender) override;
    // "&Executa" (the inherited exit button): the generation.
    void B_SairClick(QObject* Sender) override;
    // Esc closes the screen; it never runs the generation.
    void Sair1Click(QObject* Sender) override;
    virtual void SpeedButton2Click(QObject* Sender);
    virtual void SpeedButton1Click(QObject* Sender);
    virtual void SpeedButton12Click(QObject* Sender);
    virtual void NumEdit1Exit(QObject* Sender);
    virtual void NumEdit3Exit(QObject* Sender);
    // Recomputes "Média".
    void AtualizaMedia();
    // "dd/mm/yyyy hh:mm" as the database reads it; empty when not a valid date and time.
    std::string DataAbateInformada() const;
};

} // namespace orbek
