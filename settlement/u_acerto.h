#pragma once
// TF_Acerto ("Acerto"): the settlements of one purchase order, opened from the order's detail; and
// TF_AcertoDetalhe ("Detalhe Acerto"): one settlement's billing values and ICMS statement (shown,
// not edited) with its payment forms, each entered in the line dialog TF_AcertoDetalheItem.
#include "forms/c_detail_grid5.h"
#include "forms/c_entry_grid5.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"

namespace orbek {

class TF_AcertoDetalhe;
class TCF_DetalheAcertoFormaPagamento;

// The settlements of an order (situation "C"), one row per settlement and producer-note text.
std::string SqlAcertosOrdemCompra();

class TF_Acerto : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_Acerto(QWidget* Owner = nullptr);
    ~TF_Acerto() override;

    double FIdOrdemCompraGado = 0;
    ui::DBGrid* DBGrid1;
    db::Query Q_Parametros;  // cattle parameters of the current settlement's company
    TF_AcertoDetalhe* F_AcertoDetalhe = nullptr;  // created with the list, released with it

    void FormShow(QObject* Sender) override;
    void B_AlteraClick(QObject* Sender) override;
};

class TF_AcertoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_AcertoDetalhe(QWidget* Owner = nullptr, TF_Acerto* Lista = nullptr);

    ui::GroupBox* GroupBoxFaturamento;
    ui::GroupBox* GroupBoxICMS;
    ui::GroupBox* GroupBoxPagamento;
    ui::DBGrid* DBGrid1;
    ui::SpeedButton* SpeedButton1;  // "Inclui Forma Pagamento"
    ui::SpeedButton* SpeedButton2;  // "Altera Forma Pagamento"
    ui::SpeedButton* SpeedButton3;  // "Exclui Forma Pagamento"

    db::Query Q_FormaPagamento;
    db::DataSource DS_FormaPagamento;
    db::UpdateSQL Upd_FormaPagamento;
    db::DataSource DS_Acerto;  // the list's current settlement
    TCF_DetalheAcertoFormaPagamento* DialogoLinha = nullptr;  // while a line is entered

    TF_Acerto* Lista() const { return lista_; }
    void FormShow(QObject* Sender) override;
    // The line buttons and the grid's double-click: new, alter or delete of a line.
    virtual void SpeedButton1Click(QObject* Sender);
    void Q_FormaPagamentoAfterInsert(db::DataSet& DataSet);
    void Q_FormaPagamentoBeforePost(db::DataSet& DataSet);
    void AbreFormasPagamento();

private:
    TF_Acerto* lista_;
};

} // namespace orbek
