#pragma once
// TF_CalculoFaturamentoEntrada ("Calculo do Faturamento de Entrada"): recomputes the entry invoice
// of the settlement current in the record from the state price list of cattle: the price-list
// values per species, the embedding of a share of the difference to the weighing slip per head,
// the write-back of either into the settlement, and the settlement's payment-form lines of
// situation "R". Opened modally from the settlement shortcuts while the record and its items
// screen are open; what it reads of them comes through ContextoCalculoPauta. The statements and
// the write-back are in calculo_pauta_regras.h.
#include "forms/c_detail_grid5.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_grid.h"
#include "settlement/c_detalhe_acerto_forma_pagamento.h"
#include "settlement/calculo_pauta_regras.h"

#include <memory>
#include <string>
#include <vector>

class QRadioButton;

namespace orbek {

// What the calculation reads and writes of the settlement screens that open it.
class ContextoCalculoPauta {
public:
    virtual ~ContextoCalculoPauta() = default;
    // The settlement row (the record's Q_Acerto on its current settlement).
    virtual db::DataSet& Acerto() = 0;
    virtual double Ordem() const = 0;    // the list's purchase order
    virtual double Empresa() const = 0;  // the list's company
    // A column of the record's parameters (null without).
    virtual db::Value Parametro(const char* Campo) = 0;
    // The record's working values.
    virtual void DefineAdiantamento(double Valor) = 0;
    virtual double Adiantamento() = 0;
    virtual double DescontoPF() = 0;
    virtual double NotaEntrada() = 0;
    // The shortcuts box "Utilizar 2.3".
    virtual bool Utiliza23() = 0;
    // The payment-form lines of the items screen's current producer note, reopened.
    virtual std::vector<FormaPagamentoPauta> FormasPagamentoNota() = 0;
    // On closing: the items screen's lines and the record's settlements reopened.
    virtual void Fechando() = 0;
};

class TF_CalculoFaturamentoEntrada : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_CalculoFaturamentoEntrada(QWidget* Owner, ContextoCalculoPauta* Contexto);
    ~TF_CalculoFaturamentoEntrada() override;

    // ---- Working fields ----
    double lote = 0;
    double id_entidade = 0;
    double ValorRandomico = 0;  // always 0: the rate is never drawn
    double ValorCalc = 0;
    int pauta = 0, calculo = 0;
    unsigned situacao = 0;
    int situacao_atual = 0;

    // ---- Queries ----
    db::Query Q_ValoresPauta;
    db::DataSource DS_ValoresPauta;
    db::Query Q_Calculo;
    db::DataSource DS_Calculo;
    db::Query Q_LoteAbatePreco;
    db::Query Q_LotesAbatidos;
    db::Query Q_AcertoFormaPagamento;
    db::DataSource DS_AcertoFormaPagamento;
    db::UpdateSQL Upd_AcertoFormaPagamento;
    db::Query Q_EspecieTitulo;
    db::Query Q_Entidade;
    db::Query Q_AcrescimoPauta;

    // ---- Controls ----
    QRadioButton* RadioButton1;  // "Cálculo para a Ordem de Compra"
    QRadioButton* RadioButton2;  // "Cálculo por Lote"
    ui::DBGrid* DBGrid1;         // the price-list values
    ui::Label* LabelIcms1;
    ui::Label* LabelAliquotaIcms1;
    ui::Label* LabelFunrural1;   // "Alíquota " + descricao_funrural
    ui::Label* LabelAdiantamento1;
    ui::Label* LabelTotalLiquido1;
    ui::Label* LabelRomaneio1;
    ui::Label* ValorIcms1;
    ui::Label* AliquotaIcms1;
    ui::Label* AliquotaFunrural1;
    ui::Label* Adiantamento1;
    ui::Label* TotalLiquido1;
    ui::Label* TotalRomaneio1;
    ui::SpeedButton* SpeedButton4;  // "Atualiza Acerto com Valores da Pauta"
    ui::SpeedButton* SpeedButton6;  // "Insere Acréscimo para a Pauta"
    ui::SpeedButton* SpeedButton7;  // "Atualiza Valores acrescentando o Valor Acréscimo"
    ui::CheckBox* CheckBox1;        // "&Integral"
    ui::NumberEdit* NumEdit1;       // "% Sobre o Valor da Pauta"
    ui::SpeedButton* SpeedButton1;  // "&Executa"
    ui::SpeedButton* SpeedButton2;  // "Atualiza Acerto com Valores Calculados"
    ui::DBGrid* DBGrid2;            // the calculation
    ui::Label* LabelFunrural2;      // "Alíquota " + descricao_funrural
    ui::Label* LabelValorFunrural2; // "Valor " + descricao_funrural
    ui::Label* ValorProdutos2;
    ui::Label* ValorIcms2;
    ui::Label* AliquotaIcms2;
    ui::Label* Subtotal2;
    ui::Label* AliquotaFunrural2;
    ui::Label* ValorFunrural2;
    ui::Label* Adiantamento2;
    ui::Label* TotalLiquido2;
    ui::Label* ValorNP2;
    ui::DBGrid* DBGrid3;            // the payment-form lines
    ui::SpeedButton* SpeedButton5;  // "Altera Item da Oferta"
    ui::SpeedButton* SpeedButton3;  // "Exclui Item da Oferta"
    ui::SpeedButton* SpeedButton8;  // "Imprimir Nota Promissória"
    ui::PopupMenu* PopupMenuPauta;
    ui::PopupMenu* PopupMenuCalculo;
    ui::PopupMenu* PopupMenuPagamento;

    TCF_DetalheAcertoFormaPagamento* DialogoLinha = nullptr;  // while a line dialog is open

    ContextoCalculoPauta* Contexto() const { return contexto_; }
    EscopoPauta Escopo() const;
    // The parameters of the statements for the current mode.
    ParametrosPauta Parametros() const;

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, ui::CloseAction& Action) override;
    void AtivaQueryValoresPauta();
    void AtivaQueryPagamento();
    void AtualizaAcerto();

    virtual void RadioButton1Click(QObject* Sender);
    virtual void RadioButton2Click(QObject* Sender);
    virtual void CheckBox1Click(QObject* Sender);
    virtual void SpeedButton1Click(QObject* Sender);
    virtual void SpeedButton2Click(QObject* Sender);
    virtual void SpeedButton3Click(QObject* Sender);
    virtual void SpeedButton4Click(QObject* Sender);
    virtual void SpeedButton5Click(QObject* Sender);
    virtual void SpeedButton6Click(QObject* Sender);
    virtual void SpeedButton7Click(QObject* Sender);
    virtual void SpeedButton8Click(QObject* Sender);
    void Q_AcertoFormaPagamentoAfterInsert(db::DataSet& DataSet);
    void Q_AcertoFormaPagamentoBeforePost(db::DataSet& DataSet);

private:
    void mostraTotais();
    void habilitaEdicao(bool Aberto);
    void abreAcrescimos();
    void linhaPagamento(int Operacao);  // 0 new, 1 alter, 2 delete
    bool encerrado();
    std::string tipoEntidade() const;

    ContextoCalculoPauta* contexto_;
    std::unique_ptr<AberturaFormaPagamento> abertura_;
    double romaneio_ = 0;  // R
};

// The real opener: the calculation on the record's current settlement and the items screen's
// current lot, shown modally and released. Refuses with a message when those screens are not open.
void AbreCalculoFaturamentoEntrada(QWidget* Owner);

} // namespace orbek
