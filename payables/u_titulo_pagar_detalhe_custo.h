#pragma once
// TF_Titulo_Pagar_Detalhe_Custo ("Distribuição Financeira"): the dialog of one cost-split row of a
// payable title. It has no row query of its own: it edits the current row of the title screen's
// Q_Custo_Titulo_Pagar, its controls bound to the screen's DS_Custo_Titulo_Pagar. The title screen
// creates it once (F_Titulo_Pagar_Detalhe_Custo) and reuses it for every row; the checks of a row
// run in the row query's before-post (titulo_pagar_custo.h).
#include "forms/c_detail_grid2.h"
#include "payables/titulo_pagar_custo.h"
#include "platform/db/db.h"
#include "platform/ui/data_controls.h"

namespace orbek {

class TF_Titulo_Pagar_Detalhe;

class TF_Titulo_Pagar_Detalhe_Custo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Custo(QWidget* Owner = nullptr);

    int plano_contas_unificado = 0;

    ui::DBNumberEdit* DBEdit1;       // VALOR
    ui::GroupBox* GroupBox_Destino;  // "Destino"
    ui::DBEdit* DBEdit2;             // CODIGO_OBJETO_CUSTO
    ui::SpeedButton* b_objeto;
    ui::DBText* DBText_Objeto;       // DESCRICAO_OBJETO_CUSTO
    ui::Label* Label_Empenho;        // "Empenho" / "Conta Contábil"
    ui::DBEdit* DBEdit3;             // CODIGO_EMPENHO
    ui::SpeedButton* b_empenho;
    ui::DBText* DBText_Empenho;      // DESCRICAO_EMPENHO
    ui::Label* L_Conta_Contabil;
    ui::DBMemo* DBMemo1;             // OBSERVACAO
    ui::Panel* Panel_Historico;      // "Histórico Contábil"
    ui::DBEdit* DBEdit4;             // CODIGO_HISTORICO
    ui::SpeedButton* btn_historico;
    ui::DBText* DBText_Historico;    // DESCRICAO_HISTORICO
    ui::Label* Label_Distribuido;
    ui::Label* Label_ADistribuir;
    db::Query Q_ContaContabil;       // the account of the row's commitment

    // The account of the commitment read again; the row's cost object filled, kept or emptied by it.
    void verifica_conta_contabil(double codigo_empenho);
    ContaContabilCusto Conta() const { return LeContaContabilCusto(Q_ContaContabil); }

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, ui::CloseAction& Action) override;
    void B_GravaClick(QObject* Sender) override;
    virtual void b_objetoClick(QObject* Sender);
    virtual void b_empenhoClick(QObject* Sender);
    virtual void btn_historicoClick(QObject* Sender);
    virtual void DBEdit2Exit(QObject* Sender);
    virtual void DBEdit3Exit(QObject* Sender);
    virtual void DBEdit4Exit(QObject* Sender);

private:
    TF_Titulo_Pagar_Detalhe* detalhe() const;
    bool modoDevolucao() const;
    void mostraTotais();
    void mostraContaContabil();
};

extern ui::FormRef<TF_Titulo_Pagar_Detalhe_Custo> F_Titulo_Pagar_Detalhe_Custo;

} // namespace orbek
