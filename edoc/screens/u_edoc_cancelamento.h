#pragma once
// TF_eDocCancelamento ("Cancelamento"): what the manager screen needs before it cancels the
// selected documents: the justification and, for NF-e of a loading list with items read by the box
// reader, the reason and what happens to the boxes already shipped (a closed reception, or the
// transfer to the destination order). The rules live in RegrasCancelamento; the answer goes to the
// manager through dadosCancelamento.
#include "edoc/screens/regras_cancelamento.h"
#include "forms/c_single_form5.h"
#include "platform/ui/controls.h"

#include <QTableWidget>

#include <memory>

namespace orbek {

class TF_eDocCancelamento : public TF_Single_Form5 {
    Q_OBJECT
public:
    // Selecao: the selected NF-e (empty for CT-e and manifests); NotaFaturamento: the manager's
    // loading-list tab is visible; CodigoEmpresa: the company whose parameters count.
    TF_eDocCancelamento(QWidget* Owner, std::vector<DocumentoCancelamento> Selecao, bool NotaFaturamento,
                        double CodigoEmpresa, bool UtilizaNFe);

    // Kept for the manager's calls.
    void validaReimpressao(const std::string&) {}
    int imprime = 0;

    RegrasCancelamento& regras() { return *regras_; }

    ui::Memo* MemoJustificativaCancelamento;
    ui::RadioGroup* rgMotivo;  // 0 "Desistência da Venda", 1 "Novo Faturamento"
    ui::GroupBox *GroupMotivo, *GroupRecepcao, *GroupDestino, *GroupDocumentosLeitor;
    ui::Edit *edtRecepcaoFisica, *edtPedidoDestino;
    ui::Button *btnTranferenciaExpedicao, *btnOK, *btnSairCancelamento, *btnPesquisaRecepcao, *btnPesquisaPedido;
    ui::CheckBox* ckbRealizaTransferencia;
    QTableWidget* gridDocumentos;

    void btnOKClick(QObject* Sender);
    void btnSairClick(QObject* Sender);
    void motivoClick(int Indice);
    void edtRecepcaoFisicaExit(QObject* Sender);
    void edtPedidoDestinoExit(QObject* Sender);
    void btnTranferenciaExpedicaoClick(QObject* Sender);
    // The lookups (also F3 in their edits while their button is enabled): the closed receptions of
    // the note's outgoing note, the company's approved orders with a loading list and no box yet.
    void btnPesquisaRecepcaoClick(QObject* Sender);
    void btnPesquisaPedidoClick(QObject* Sender);
    // The grid's lookup of a row's reception (column 1) or destination order (column 2).
    void pesquisaGrade(int Linha, int Coluna);

private:
    void mostraLayout();
    void carregaGrade();
    void leGrade();
    std::unique_ptr<RegrasCancelamento> regras_;
    bool utilizaNFe_;
};

} // namespace orbek
