#pragma once
// The order's settlements screen (TF_Acerto) as the purchase-order detail opens it. The settlement
// subsystem sits above purchasing and registers its screen when the library is loaded; with none
// registered the "Acerto" button refuses with a clear message.
class QWidget;

namespace orbek {

class TelasAcertoOrdem {
public:
    virtual ~TelasAcertoOrdem() = default;
    // Shows the settlements of order IdOrdemCompraGado modally over Owner.
    virtual void AbreAcertosOrdem(QWidget* Owner, double IdOrdemCompraGado) const;
};

// The registered screen (a stand-in that refuses when none is).
const TelasAcertoOrdem& TelasAcerto();
// Registers the screen's implementation (null: none); the caller keeps it alive while registered.
void RegistraTelasAcerto(const TelasAcertoOrdem* Telas);

} // namespace orbek
