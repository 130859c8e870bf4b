#pragma once
// The purchase-order justification dialogs: why an order is cancelled (stored on the order row),
// why a batch price's unit value was changed (a reclassification motive), and why prices above the
// price table were negotiated (read by the closing).
#include "forms/c_filter5.h"
#include "forms/c_single_form5.h"
#include "platform/db/db.h"
#include "platform/ui/data_controls.h"

namespace orbek {

// "Justificativa Ordem de Compra Gado": the memo edits JUSTIFICATIVA_CANCELAMENTO of the order row;
// "&Gravar" posts and applies the row (and puts it back into edit). Closed any other way, the
// typed text is dropped and nothing is stored.
class TF_JustificativaOrdemCompraGado : public TF_Single_Form5 {
    Q_OBJECT
public:
    // M_Table: the list's order query (cached updates).
    explicit TF_JustificativaOrdemCompraGado(QWidget* Owner = nullptr, db::Query* M_Table = nullptr);

    db::DataSource DS_OrdemCompra;
    ui::DBMemo* DBMemo1;

    void FormShow(QObject* Sender) override;
    void B_SairClick(QObject* Sender) override;
    virtual void FormClose(QObject* Sender, ui::CloseAction& Action);

private:
    db::Query* ordem_;
    db::Value justificativaAnterior_;
    bool gravou_ = false;
};

// "Justificativa": the reclassification motive of the current batch price (id_lote_abate_preco).
class TF_OrdemCompraDetalheJustificativa : public TFilter5 {
    Q_OBJECT
public:
    explicit TF_OrdemCompraDetalheJustificativa(QWidget* Owner = nullptr);

    double id_lote_abate_preco = 0;  // the batch-price row the motive is stored on
    db::Query Q_MotivoReclassificacao;
    db::DataSource DS_MotivoReclassificacao;
    ui::Label* Label1;
    ui::DBLookupComboBox* DBLookupComboBox1;

    virtual void FormShow(QObject* Sender);
    // No motive: an error and the dialog stays; else the motive is stored, then OK.
    void SpeedButton2Click(QObject* Sender) override;
};

// "Justifique Negociação Acima da Tabela de Preços": the free memo the closing reads, whichever
// button closed the dialog.
class TF_OrdemCompraJustificativaPreco : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_OrdemCompraJustificativaPreco(QWidget* Owner = nullptr);

    ui::Memo* MemoJustificativa;
    ui::SpeedButton* bCancelar;  // "C&ancelar"
    int vcodigoEmpresa = 0;
    int vid_preco_copiar = 0;

    void B_SairClick(QObject* Sender) override;
    virtual void bCancelarClick(QObject* Sender);
};

} // namespace orbek
