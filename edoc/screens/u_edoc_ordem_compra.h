#pragma once
// The electronic-document manager on a purchase order's notes (TF_eDoc.gerenciarOrdemCompra), as
// the settlement record opens it after closing an order's settlements: the screen is created,
// shown on the order's notes and released.
class QWidget;

namespace orbek {

void GerenciarOrdemCompraEDoc(QWidget* Owner, double IdOrdemCompra);
// The same for one note (gerenciarNFe) and for the notes of a loading list (gerenciarRomaneio, the
// list under IN-list key 14).
void GerenciarNFeEDoc(QWidget* Owner, double IdNotaFiscal);
void GerenciarRomaneioEDoc(QWidget* Owner, double SequencialRomaneio);
// The CT-e page on one CT-e (gerenciarCTe, the CT-e under IN-list key 15) and the trip page on one
// trip (gerenciarViagem, the trip under key 14); the key is emptied afterwards.
void GerenciarCTeEDoc(QWidget* Owner, double IdCte);
void GerenciarViagemEDoc(QWidget* Owner, double IdViagem);

} // namespace orbek
