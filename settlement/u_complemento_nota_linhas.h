#pragma once
// TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento ("Detalhes do Acerto - Notas Fiscais -
// Espécie Complementadas"): one species line of a complement or own note, on the notes dialog's
// Q_AcertoEspecieComplemento. A complement category's line is a value alone; any other needs a
// quantity, and its total is quantity × unit value.
#include "forms/c_detail_grid5.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"

namespace orbek {

class TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento(QWidget* Owner = nullptr);

    ui::DBEdit* edtEspecie;  // "Espécie" (ID_ESPECIE_GADO)
    ui::SpeedButton* btnEspecie;
    ui::DBText* lblDescricaoEspecie;
    ui::DBEdit* edtQuantidade;
    ui::Label* lblValorUnitario;  // "Valor Unitário" / "Valor"
    ui::DBEdit* edtValorUnitario;
    ui::DBEdit* edtValorTotal;

    // The "Categoria NF Complemento" flag of the note's category.
    double CategoriaNFComplemento = 0;
    // The note the line belongs to: its type and category (set by the notes dialog).
    std::string TipoNota;
    double CategoriaNota = 0;
    double IdAcerto = 0;
    double Empresa = 0;

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, ui::CloseAction& Action) override;
    void B_GravaClick(QObject* Sender) override;
    virtual void btnEspecieClick(QObject* Sender);
    virtual void edtEspecieExit(QObject* Sender);
    void CalculaValorTotal();
    bool ValidaQuantidade();

    // The species offered: those of the settlement's lots, then the company's early-calf species.
    static std::string SqlEspeciesAcerto(double IdAcerto, double Empresa);
};

} // namespace orbek
