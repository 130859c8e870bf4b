#pragma once
// The four members of the payment-form line dialog:
//  - TF_DetalheAcertoFormaPagamento: the settlement items screen's lines ("C"): due dates from the
//    settlement or slaughter date moved to business days, the default commitment, the value from
//    the percentage with the occurrence balance;
//  - TF_DetalheAcertoFormaPagamentoSituacao: the other settlement's lines ("R"): the 100 % warning,
//    value and percentage following each other unrounded;
//  - TF_CalculoDetalheAcertoFormaPagamento: the price-list calculation's lines ("R");
//  - TF_AcertoDetalheItem: the lines of a purchase order's settlement (TF_AcertoDetalhe), the
//    species bound to the line.
#include "settlement/c_detalhe_acerto_forma_pagamento.h"

namespace orbek {

class TF_DetalheAcertoFormaPagamento : public TCF_DetalheAcertoFormaPagamento {
    Q_OBJECT
public:
    TF_DetalheAcertoFormaPagamento(QWidget* Owner, AberturaFormaPagamento* Abertura);
    void DBEdit3Enter(QObject* Sender) override;
    void DBEdit3Exit(QObject* Sender) override;
    void DBEdit4Enter(QObject* Sender) override;
    void DBEdit4Exit(QObject* Sender) override;

protected:
    db::DateTime Vencimento(double Dias) override;
    bool EmpenhoPadrao() const override { return true; }
};

class TF_DetalheAcertoFormaPagamentoSituacao : public TCF_DetalheAcertoFormaPagamento {
    Q_OBJECT
public:
    TF_DetalheAcertoFormaPagamentoSituacao(QWidget* Owner, AberturaFormaPagamento* Abertura);
    void DBEdit3Enter(QObject* Sender) override;
    void DBEdit3Exit(QObject* Sender) override;
    void DBEdit4Exit(QObject* Sender) override;
};

class TF_CalculoDetalheAcertoFormaPagamento : public TCF_DetalheAcertoFormaPagamento {
    Q_OBJECT
public:
    TF_CalculoDetalheAcertoFormaPagamento(QWidget* Owner, AberturaFormaPagamento* Abertura);
};

class TF_AcertoDetalheItem : public TCF_DetalheAcertoFormaPagamento {
    Q_OBJECT
public:
    TF_AcertoDetalheItem(QWidget* Owner, AberturaFormaPagamento* Abertura);
    void DBEdit3Exit(QObject* Sender) override;

protected:
    bool EmpenhoPadrao() const override { return true; }
};

} // namespace orbek
