#pragma once
// TF_Nota_Faturada_CTRC ("Opções"): what the invoiced-notes screen's "CTRC" does once every live note
// of the loading list has a freight bill: "Editar CTRC" (the default) opens the freight-bill list on
// the loading list's bills, "Gerar CTRC" the freight generation.
#include "forms/c_filter5.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"

#include <functional>

namespace orbek {

class TF_Fretes_CTRC_Lista;

class TF_Nota_Faturada_CTRC : public TFilter5 {
    Q_OBJECT
public:
    TF_Nota_Faturada_CTRC(QWidget* Owner, db::Database& Banco, double SequencialRomaneio);

    ui::RadioGroup* RadioGroup1;  // "Editar CTRC" / "Gerar CTRC"
    // "Gerar CTRC": the opener's freight generation.
    std::function<void()> GeraFrete;
    // Shows the freight-bill list modally (tests answer it in place of the window).
    std::function<void(TF_Fretes_CTRC_Lista&)> MostraFretes;

    // OK: the base closes the dialog with OK, then the chosen option runs.
    void SpeedButton2Click(QObject* Sender) override;
    // The freight-bill list on the loading list's bills: from the first bill's company and issue
    // date to the server's date, every situation.
    void EditarCTRC();

private:
    db::Database& banco_;
    double romaneio_;
};

} // namespace orbek
