#pragma once
// TF_FaturamentoDetalheDesconto ("Parâmetros para o Acerto"): the expense deducted from the
// rancher's note and the advances the settlement's entry note discounts. The upper grid lists the
// rancher's open advances, the lower grid this session's chosen advances of the order; "&Ok"
// recalculates and saves the settlement (recalculo_acerto_desconto.h). Mode "C" works on the
// settlement record and its items screen; mode "R" on an other settlement through the context its
// opener gives (Contexto).
#include "forms/c_single_form5.h"
#include "platform/db/db.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"
#include "settlement/adiantamento_acerto_regras.h"
#include "settlement/recalculo_acerto_desconto.h"

#include <memory>
#include <string>
#include <vector>

namespace orbek {

class TF_FaturamentoDetalheDesconto : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_FaturamentoDetalheDesconto(QWidget* Owner = nullptr);
    ~TF_FaturamentoDetalheDesconto() override;

    // ---- Public fields ----
    std::string situacao_lote;      // "C" or "R"; empty when shown means "C"
    std::string sql_adiantamento;   // Q_Adiantamento's text as designed
    double Adiantamento_compra_gado = 0;  // the key of the advance being added
    int Confirmado = 0;             // 1 once a confirmation ended without error
    // Mode "R": the other settlement's record and items screen (not owned). Mode "C" uses the
    // settlement record and its items screen.
    ContextoRecalculoDesconto* Contexto = nullptr;

    // ---- Queries ----
    db::Query Q_Adiantamento;
    db::DataSource DS_Adiantamento;
    db::Query Q_TempAdiantamentoNotaEntrada;
    db::DataSource DS_TempAdiantamentoNotaEntrada;
    db::UpdateSQL Upd_TempAdiantamentoNotaEntrada;

    // ---- Controls ----
    ui::DBGrid* DBGrid1;  // "Adiantamentos - Ordem de Compra"
    ui::DBGrid* DBGrid2;  // "Adiantamentos - Nota Fiscal de Entrada"
    ui::GroupBox* GroupBox1;  // "Parâmetros para o Acerto"
    ui::NumberEdit* NumEdit1;  // "Despesa"
    ui::NumberEdit* NumEdit2;  // "Adiantamento de ICMS"
    ui::NumberEdit* NumEdit3;  // "Adiantamento de Compra"
    ui::SpeedButton* SpeedButton1;  // "&Ok"
    ui::SpeedButton* SpeedButton2;  // "&Adiciona"
    ui::SpeedButton* SpeedButton3;  // "&Remove"

    // ---- Events ----
    void FormShow(QObject* Sender) override;
    virtual void FormCloseQuery(QObject* Sender, bool& CanClose);
    virtual void SpeedButton1Click(QObject* Sender);  // confirm
    virtual void SpeedButton2Click(QObject* Sender);  // add the selected advances
    virtual void SpeedButton3Click(QObject* Sender);  // remove the selected chosen advances
    virtual void Q_TempAdiantamentoNotaEntradaBeforePost(db::DataSet& DataSet);
    virtual void Q_TempAdiantamentoNotaEntradaAfterPost(db::DataSet& DataSet);
    virtual void DBGrid2Exit(QObject* Sender);

    // ---- Operations ----
    void AbreAdiantamentos();
    void AbreEscolhidos();
    void AtualizaTotais();
    // The purchase order, the rancher and the company of the settlement list's current row.
    double Ordem() const;
    double Fornecedor() const;
    double Empresa() const;
    // The entry note of the settlement's current producer note (mode C; 0 in mode R).
    double NotaAtual() const;
    // The titles taken out, undone at confirmation.
    const std::vector<RemocaoAdiantamento>& RemocoesPendentes() const { return remocoes_; }

private:
    ContextoRecalculoDesconto& contexto();
    void habilitaBotoes();
    void gravaLinhaEscolhida();
    std::unique_ptr<ContextoRecalculoDesconto> contextoRegistro_;
    std::vector<RemocaoAdiantamento> remocoes_;
    bool gravandoLinha_ = false;
};

} // namespace orbek
