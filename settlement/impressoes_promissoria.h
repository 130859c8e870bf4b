#pragma once
// Openers of the promissory-note prints of payment-form lines not yet turned into titles: the
// price-list calculation's print (TF_RCalculoFaturamentoEntrada, on the settlement current in the
// record) and the other settlement's print (TF_RFaturamentoEntradaSituacao, on the other
// settlement IdAcerto, current in its record; the company is the settlement list's). Each shows
// its print modally and releases it.
class QWidget;

namespace orbek {

void AbreRCalculoFaturamentoEntrada(QWidget* Owner);
void AbreRFaturamentoEntradaSituacao(QWidget* Owner, double IdAcerto);

} // namespace orbek
