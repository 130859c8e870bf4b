#pragma once
// TF_AlcadaCompraDiariaDetalhe ("Detalhes Alçada Compra Diária"): edits the current row of the
// daily purchase authority list: the day (only while the row is new) and its planned cash; the
// amount to pay, the available cash and what was paid are shown as the list computes them.
#include "forms/c_detail_grid5.h"
#include "platform/ui/data_controls.h"

namespace orbek {

class TF_AlcadaCompraDiaria;

class TF_AlcadaCompraDiariaDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_AlcadaCompraDiariaDetalhe(QWidget* Owner = nullptr);

    // The list whose row is edited (set by the list when it creates the dialog).
    TF_AlcadaCompraDiaria* Lista = nullptr;

    ui::Label* lblEmpresa;
    ui::Edit* edtEmpresa;  // the company chosen in the list (read-only)
    ui::Label* lblData;
    ui::DBDateEdit* cxDatalInicioVigencia;
    ui::Label* lblCaixaPrevisto;
    ui::DBNumberEdit* edtCaixaPrevisto;
    ui::Label* lblTotalPagar;
    ui::DBNumberEdit* edtTotalPagar;
    ui::Label* lblCaixaDisponivel;
    ui::DBNumberEdit* edtCaixaDisponivel;
    ui::Label* lblRealizado;
    ui::DBNumberEdit* edtRealizado;

    void FormShow(QObject* Sender) override;
    void B_GravaClick(QObject* Sender) override;
    void B_SairClick(QObject* Sender) override;
    // A complete date typed or chosen that differs from the row's: written and recomputed.
    virtual void cxDatalInicioVigenciaChange(QObject* Sender);
    virtual void edtCaixaPrevistoExit(QObject* Sender);
    virtual void edtCaixaPrevistoKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);

private:
    void calculaValores();
    void buscaNaLista();
};

} // namespace orbek
