#pragma once
// The promissory-note prints of payment-form lines not yet turned into titles (situation "R"):
// the price-list calculation's print (TF_RCalculoFaturamentoEntrada, on the settlement current in
// the record, for the current company) and the other settlement's print
// (TF_RFaturamentoEntradaSituacao, on the other settlement IdAcerto, for the settlement list's
// company). Both print the promissory note only, signed by a checked issuer (the configured
// default issuer or one chosen through the search), placed at the company's city. The openers
// show the print modally and release it.
#include "platform/db/db.h"
#include "platform/ui/form.h"
#include "settlement/c_rfaturamento_entrada.h"

#include <vector>

class QWidget;

namespace orbek {

// The base of both: queries and printing of the promissory notes of the "R" lines.
class TF_RPromissoriaAcertoBase : public TCF_RFaturamentoEntrada {
    Q_OBJECT
public:
    explicit TF_RPromissoriaAcertoBase(QWidget* Owner = nullptr);

    db::Query Q_AcertoFormaPagamento;
    db::Query Q_ContaFormaPagamento;  // number of lines of the settlement

    void FormShow(QObject* Sender) override;
    void B_ImprimeClick(QObject* Sender) override;

    // The settlement and company printed.
    virtual double Acerto() const = 0;
    virtual double EmpresaImpressao() const = 0;
};

class TF_RCalculoFaturamentoEntrada : public TF_RPromissoriaAcertoBase {
    Q_OBJECT
public:
    explicit TF_RCalculoFaturamentoEntrada(QWidget* Owner = nullptr);
    double Acerto() const override;
    double EmpresaImpressao() const override;
};

class TF_RFaturamentoEntradaSituacao : public TF_RPromissoriaAcertoBase {
    Q_OBJECT
public:
    explicit TF_RFaturamentoEntradaSituacao(QWidget* Owner = nullptr);
    double IdAcerto = 0;  // set by the opener
    double Acerto() const override { return IdAcerto; }
    double EmpresaImpressao() const override;
};

extern ui::FormRef<TF_RCalculoFaturamentoEntrada> F_RCalculoFaturamentoEntrada;
extern ui::FormRef<TF_RFaturamentoEntradaSituacao> F_RFaturamentoEntradaSituacao;

void AbreRCalculoFaturamentoEntrada(QWidget* Owner);
void AbreRFaturamentoEntradaSituacao(QWidget* Owner, double IdAcerto);

} // namespace orbek
