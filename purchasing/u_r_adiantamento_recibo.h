#pragma once
// TF_RAdiantamentoRecibo: the receipt of one advance of a purchase order, signed by the rancher, on
// one A4 page in two copies ("1ª Via" and "2ª Via", the second marked "Cópia"): the company block
// with its logo, the amount and the amount in words in capitals, the declaration, the place and date
// and the signer block.
#include "platform/report/report.h"

#include <QImage>
#include <QString>

namespace orbek {

struct DadosReciboAdiantamento {
    // The paying company.
    QString Empresa, Filial, InscricaoEstadual, FoneFax, Cnpj, Endereco, Cidade;
    QImage Logotipo;  // empty: no logo
    // The advance and the rancher.
    double Valor = 0;
    QString Pecuarista, RgInscricao, Uf, Emissao, Propriedade, CidadePecuarista, CpfCnpj;
};

class TF_RAdiantamentoRecibo {
public:
    explicit TF_RAdiantamentoRecibo(const DadosReciboAdiantamento& Dados);
    report::Report QuickRep1;
    // The declaration of a copy (its words as printed).
    static QString Declaracao(const DadosReciboAdiantamento& Dados);

private:
    void montaVia(double Topo, const QString& Via, bool Copia);
    DadosReciboAdiantamento dados_;
};

} // namespace orbek
