#pragma once
// TF_LoteAbateQuantidadeMortos ("Quantidade Animais Mortos Lote"): the animals of a slaughter batch
// dead in transport and in sequestration, confirmed when the batch's weighing is closed. The save
// is refused unless the company names both typifications of dead carcasses, both counts agree with
// the batch's weighings so typified and no more heads were weighed than received; vConfirmado
// tells the caller whether the counts were accepted and saved.
#include "forms/c_detail_grid5.h"
#include "platform/db/db.h"
#include "platform/ui/data_controls.h"

namespace orbek {

class TF_LoteAbateQuantidadeMortos : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_LoteAbateQuantidadeMortos(QWidget* Owner = nullptr);

    // The batch's row (cached updates, :ID_LOTE_ABATE) with the caller's placeholders
    // (PESO_MORTOS_VIAGEM, PESO_MORTOS_SEQUESTRO, PESO_TOTAL_MORTOS, CODIGO_EMPRESA, QTDE_PESADAS).
    db::Query Q_LoteAbate;
    db::UpdateSQL Upd_LoteAbate;
    db::DataSource DS_LoteAbate;
    // The company's typifications of dead carcasses, the batch's weighings so typified and its
    // received heads (:ID_LOTE_ABATE, :CODIGO_EMPRESA).
    db::Query Q_ValidaDados;

    ui::DBEdit* edtMortosViagem;      // count, read-only
    ui::DBEdit* edtMortosSequestro;   // count
    ui::DBEdit* edtTotalMortos;       // computed
    ui::DBEdit* edtPesoViagem;
    ui::DBEdit* edtPesoSequestro;
    ui::DBEdit* edtPesoTotal;

    // 1 when the counts were accepted and saved.
    int vConfirmado = 0;

    // Opens the batch's row for the caller (not yet in edit).
    void AbreLote(double IdLoteAbate);

    void FormShow(QObject* Sender) override;
    void B_GravaClick(QObject* Sender) override;
    // The base save; vConfirmado back to 0 when it fails.
    void Grava() override;
    void B_SairClick(QObject* Sender) override;
    virtual void MortosExit(QObject* Sender);
    virtual void Q_LoteAbateBeforePost(db::DataSet& DataSet);

private:
    void saiDasContagens();
};

} // namespace orbek
