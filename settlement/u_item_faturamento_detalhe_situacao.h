#pragma once
// TF_ItemFaturamentoDetalheSituacao ("Detalhes do Acerto"): the record form of one other settlement,
// shown modally by the other-settlement record on its Q_OutroAcerto (a new row or the current one).
// Here the user picks the rancher and the property, includes and removes slaughtered lots of
// situation "R" (which prices the settlement; no Funrural, ICMS or state funds), keeps the payment
// lines through the line dialog's other-settlement member, the occurrences and the advances (the
// discounts dialog in mode "R"). Every change of the settlement's values and its save run in one
// transaction: a failure leaves the database as it was.
#include "settlement/c_detalhe_acerto_forma_pagamento.h"
#include "settlement/c_item_faturamento_detalhe.h"
#include "settlement/recalculo_acerto_desconto.h"

#include <memory>
#include <string>

namespace orbek {

class TF_FaturamentoDetalheSituacao;

class TF_ItemFaturamentoDetalheSituacao : public TCF_ItemFaturamentoDetalhe {
    Q_OBJECT
public:
    explicit TF_ItemFaturamentoDetalheSituacao(QWidget* Owner = nullptr);
    ~TF_ItemFaturamentoDetalheSituacao() override;

    // ---- State ----
    std::string situacao_pagamento;  // "N" a new line, "A" an altered one (read by the line dialog)
    double valor_bruto = 0, subtotal = 0, adiantamento = 0, total_liquido = 0;
    double ContaLotesAbatidos = 0;  // lots of the record's current settlement when the screen was made

    // ---- Queries ----
    db::Query Q_FormaPagamento;
    db::DataSource DS_FormaPagamento;
    db::UpdateSQL Upd_FormaPagamento;
    db::Query Q_LotesAbatidos;
    db::DataSource DS_LotesAbatidos;
    db::Query Q_OcorrenciaAcerto;
    db::DataSource DS_OcorrenciaAcerto;
    db::UpdateSQL UPD_OcorrenciaAcerto;
    db::Query Q_AdiantamentosNotaEntrada;
    db::DataSource DS_AdiantamentosNotaEntrada;

    ui::MenuItem* AliquotaFunrural1;  // hidden, Ctrl+A
    // The line dialog while it is open (its state is read by the line's before-post).
    TCF_DetalheAcertoFormaPagamento* DialogoPagamento = nullptr;

    // ---- Events ----
    void FormShow(QObject* Sender) override;
    void B_SairClick(QObject* Sender) override;
    virtual void SpeedButton12Click(QObject* Sender);  // rancher lookup
    virtual void DBEdit1Exit(QObject* Sender);
    virtual void SpeedButton9Click(QObject* Sender);   // property lookup
    virtual void DBEdit2Exit(QObject* Sender);
    virtual void SpeedButton4Click(QObject* Sender);   // include a lot
    virtual void SpeedButton6Click(QObject* Sender);   // remove the lot of the grid
    // Payment lines: "Inclui", "Altera" and "Exclui Pagamento" (the sender decides).
    virtual void SpeedButton1Click(QObject* Sender);
    void Q_FormaPagamentoAfterInsert(db::DataSet& DataSet);
    void Q_FormaPagamentoBeforePost(db::DataSet& DataSet);
    void AjustaColunasPagamento();
    // Occurrences: "Inclui", "Altera" and "Exclui Ocorrência" (the sender decides).
    virtual void SpeedButton10Click(QObject* Sender);
    void Q_OcorrenciaAcertoAfterInsert(db::DataSet& DataSet);
    void Q_OcorrenciaAcertoBeforePost(db::DataSet& DataSet);
    void Q_OcorrenciaAcertoAfterPost(db::DataSet& DataSet);
    void Q_OcorrenciaAcertoAfterDelete(db::DataSet& DataSet);
    virtual void DBGrid4ColExit(QObject* Sender);
    void PesquisaOcorrencia();
    virtual void SpeedButton3Click(QObject* Sender);  // advances: the discounts dialog in mode "R"
    virtual void SpeedButton8Click(QObject* Sender);  // remove all advances
    virtual void AliquotaFunrural1Click(QObject* Sender);

    // ---- Operations ----
    void AtivaQuery();
    double Redonda(unsigned char casas, double VR);
    TF_FaturamentoDetalheSituacao* Registro() const;
    void ReabrePagamentos();
    void ReabreAdiantamentos();
    void ReabreOcorrencias();

private:
    db::Query& acerto() const;
    bool inserindo() const;
    double ordem() const;
    double empresa() const;
    bool recusaAdiantamentos();
    // Prices the settlement with the lot (0 after removing the last one) and saves it with the lot,
    // inside the caller's transaction.
    void calculaLote(double Lote, bool Exclusao);
    // Runs Passo in one transaction; on failure the settlement row, the record's state and the
    // screen go back to what they were, and the error is raised.
    template <class F>
    void emTransacaoOutro(const char* Ponto, F&& Passo);
    // Saves the settlement row (its after-post step runs) and puts it back in edit.
    void gravaAcerto();
    void habilitaEdicao();
};

extern ui::FormRef<TF_ItemFaturamentoDetalheSituacao> F_ItemFaturamentoDetalheSituacao;

// The discounts dialog's mode-"R" context over the record's settlement (and its items screen when
// open).
std::unique_ptr<ContextoRecalculoDesconto> CriaContextoOutroAcerto(TF_FaturamentoDetalheSituacao& Registro);
// The discounts and advances dialog in mode "R" on the record's settlement, shown modally and
// released (also after an error, which is raised again).
void MostraParametrosOutroAcerto(QWidget* Owner, TF_FaturamentoDetalheSituacao& Registro);

} // namespace orbek
