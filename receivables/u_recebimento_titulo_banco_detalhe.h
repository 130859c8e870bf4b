#pragma once
// TF_Recebimento_Titulo_Banco_Detalhe ("Detalhes Recebimento Título"): the receipt of one title,
// edited on the current work row of the settlement screen (F_Recebimento_Titulo's
// DS_Recebimento_Titulo): gross or net amount, two additions and two discounts with their
// accounting accounts, date and remark. Opened by AlteraRegistro on Q_Recebimento_Titulo by the
// settlement screen (one title), the bank dialog and, later, the cheque dialog and the settled
// receipts. Tag is the result: 1 when the receipt was saved with every check passed, else 0.
//
// In the settlement screen's returns mode what is typed is posted to the work row inside the
// goods-return wizard's transaction, which is never committed here.
#include "forms/c_detail_grid2.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "receivables/recebimento_regras.h"

#include <QRadioButton>

namespace orbek {

class TF_Recebimento_Titulo_Banco_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo_Banco_Detalhe(QWidget* Owner = nullptr);

    int Tag = 0;
    // Set by a dialog that keeps its whole settlement as one unit: a saved row is posted inside
    // that unit (under the apply's savepoint) and never committed here.
    bool DentroDeUnidade = false;

    ui::DBText* DBText1;  // species
    ui::DBText* DBText2;  // title number
    ui::DBText* DBText3;  // due date
    ui::DBText* DBText4;  // title value
    ui::DBText* DBText5;  // open value
    QRadioButton* Radio_Bruto;
    QRadioButton* Radio_Liquido;
    ui::DBEdit* DBEdit1;   // VALOR_BRUTO
    ui::DBEdit* DBEdit6;   // VALOR_LIQUIDO
    ui::DBEdit* DBEdit7;   // ACRESCIMO1
    ui::DBEdit* DBEdit8;   // ACRESCIMO2
    ui::DBEdit* DBEdit9;   // DESCONTO1
    ui::DBEdit* DBEdit10;  // DESCONTO2
    ui::DBEdit* DBEdit11;  // CONTA_CA1
    ui::DBEdit* DBEdit12;  // CONTA_CA2
    ui::DBEdit* DBEdit13;  // CONTA_CD1
    ui::DBEdit* DBEdit14;  // CONTA_CD2
    ui::SpeedButton* b_ca1;
    ui::SpeedButton* b_ca2;
    ui::SpeedButton* b_cd1;
    ui::SpeedButton* b_cd2;
    ui::Label* Label22;
    ui::Label* Label1;
    ui::Label* Label2;
    ui::Label* Label3;
    ui::DBDateEdit* RedivaDBDateTimeEdit1;  // DATA
    ui::DBMemo* DBMemo1;                    // OBSERVACAO

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, ui::CloseAction& Action) override;
    void B_GravaClick(QObject* Sender) override;
    void B_SairClick(QObject* Sender) override;
    // The gross/net recompute on the current work row.
    void Atualiza_Valor();
    // Handler of both radio buttons.
    void Verifica_Opcao();
    // The description of the account typed in the family member (0 to 3: CA1, CA2, CD1, CD2).
    void ContaSaida(int Membro);
    void ContaPesquisa(int Membro);
    // The date field enabled (white) or disabled (button face), as a caller sets it.
    void HabilitaData(bool Habilita);
    // The company whose parameters and accounts the dialog reads (the settlement's branch).
    double EmpresaFilial() const;

private:
    bool devolucao() const;
    // The checks of "&Grava" on the current row; false (message shown) when one fails.
    bool confereGravacao();
    // Saves the row: outside the returns mode the base save (its own transaction, committed);
    // in the returns mode posted and applied inside the wizard's transaction, not committed.
    void gravaLinha();
    ui::DBEdit* edicaoConta(int Membro) const;
    ui::Label* rotuloConta(int Membro) const;
};

extern ui::FormRef<TF_Recebimento_Titulo_Banco_Detalhe> F_Recebimento_Titulo_Banco_Detalhe;

} // namespace orbek
