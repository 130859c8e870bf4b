#pragma once
// TF_Impressao_Cheque_Adiciona_Berdoma ("Adicionar Cheques"): puts more cheques of the cheque
// screen's account into its print list, either cheques not yet printed or cheques printed in a
// period. One click of OK adds the current cheque; the dialog stays open.
#include "forms/c_single_form.h"
#include "platform/db/db.h"
#include "platform/ui/data_grid.h"

#include <QPointer>

namespace orbek {

class TF_Impressao_Cheque_Berdoma;

class TF_Impressao_Cheque_Adiciona_Berdoma : public TF_Single_Form {
    Q_OBJECT
public:
    // Owner: the cheque screen (else the screen's global).
    explicit TF_Impressao_Cheque_Adiciona_Berdoma(QWidget* Owner = nullptr);

    ui::RadioGroup* RedivaRadioGroup1;     // "Não Impressos", "Impressos"
    ui::DateEdit* RedivaDateTimeEdit1;     // period start
    ui::DateEdit* RedivaDateTimeEdit2;     // period end
    ui::SpeedButton* b_executa;
    ui::SpeedButton* b_cancela;
    ui::DBGrid* DBGrid1;

    db::Query Q_Nao_Impresso;
    db::Query Q_Impresso;
    db::DataSource DataSource1;

    void FormCreate(QObject* Sender) override;
    // "Impressos" enables the dates; "Não Impressos" clears and disables them.
    virtual void RedivaRadioGroup1Click(QObject* Sender);
    // Shows the cheques of the chosen kind (the period checked first for "Impressos").
    virtual void b_executaClick(QObject* Sender);
    // "&OK": adds the grid's current cheque to the screen's list (a cheque already listed is
    // refused; one printed since the screen opened comes back), then both lists are read again.
    void B_SairClick(QObject* Sender) override;
    // Esc closes, as the cancel button does.
    void Sair1Click(QObject* Sender) override;
    virtual void b_cancelaClick(QObject* Sender);
    virtual void DBGrid1DblClick(QObject* Sender);

private:
    TF_Impressao_Cheque_Berdoma* tela() const;
    QPointer<TF_Impressao_Cheque_Berdoma> tela_;
};

extern ui::FormRef<TF_Impressao_Cheque_Adiciona_Berdoma> F_Impressao_Cheque_Adiciona_Berdoma;

} // namespace orbek
