#pragma once
// TF_Recibo_Cheque (F_Recibo_Cheque): the receipt of a cheque, "R E C I B O", one per row of
// Q_Recibo: the amounts, the amount in words of LIQUIDO, the titles the cheque paid, the company's
// city and the date, and the payee's data under the signature line. A4 without margins.
#include "frame/extenso.h"
#include "platform/db/query.h"
#include "platform/report/report.h"

#include <QString>

#include <memory>

namespace orbek {

class TF_Recibo_Cheque : public report::Report {
public:
    TF_Recibo_Cheque();
    ~TF_Recibo_Cheque() override;

    // The receipts of the listed movements of one account: parameters movimentos (the movements'
    // numbers separated by ","), empresa and sequencial_conta_corrente. Ordered by DOCUMENTO, DATA.
    db::Query Q_Recibo;
    // The amount in words ("real", "reais", "centavo", "centavos").
    TExtenso Extenso1;

    report::RichText* QRRichText1;  // the amount in words of LIQUIDO
    report::Memo* QRMemo1;          // city and date

    // Opens Q_Recibo on these movements (numbers separated by ","), bound as one array value.
    void AbreRecibo(const QString& Movimentos, double Empresa, double ContaCorrente);
    // The pages over Q_Recibo, the query reopened first.
    std::shared_ptr<report::Document> Gera();

private:
    void DetalheAntesImprimir(report::Band& Banda);
};

// The receipt being made by the receipt print form; null otherwise.
extern TF_Recibo_Cheque* F_Recibo_Cheque;

} // namespace orbek
