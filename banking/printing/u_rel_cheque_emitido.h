#pragma once
// TF_Rel_Cheque_Emitido (F_Rel_Cheque_Emitido): "Relação Cheques Emitidos", the issued-cheques
// list of the cheque screen's last selection: one line per title a cheque paid (a cheque paying no
// title gives one line with its payee), grouped by supplier in date order with a subtotal per group
// and the total. US Letter, previewed on screen.
#include "forms/u_relatorio_default.h"
#include "platform/db/query.h"

#include <QString>

#include <memory>

namespace orbek {

class TF_Rel_Cheque_Emitido : public TF_Relatorio_Default {
public:
    TF_Rel_Cheque_Emitido();
    ~TF_Rel_Cheque_Emitido() override;

    // The rows of the listed movements (parameter movimentos, the movements' numbers separated by
    // ","), ordered by DATA, CODIGO_FORNECEDOR, DOCUMENTO.
    db::Query Q_Relatorio;

    report::Label* QRLabel2;  // "Banco: " + the bank's name, at 0 mm
    report::Group* QRGroup1;  // on CODIGO_FORNECEDOR
    report::Calc* QRExpr1;    // the group's sum of VALOR
    report::Calc* QRExpr2;    // the report's sum of VALOR

    // Opens Q_Relatorio on these movements (numbers separated by ","), bound as one array value.
    void AbreRelacao(const QString& Movimentos);
    // Every text of the report in this size (points).
    void TamanhoFonte(double Pontos);
    // The pages over Q_Relatorio, "Banco: " + NomeBanco in the header.
    std::shared_ptr<report::Document> Gera(const QString& NomeBanco);
    // Generates the pages and shows them in the preview window.
    void Visualiza(const QString& NomeBanco);
};

} // namespace orbek
