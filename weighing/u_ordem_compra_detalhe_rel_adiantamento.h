#pragma once
// TF_OrdemCompraDetalheRelAdiantamento ("Relatório de Acerto"): the settlement and advance report of
// a cattle purchase order, printed, previewed or queued as an e-mail to the rancher. The company's
// LAYOUT_ACERTO chooses report A (one list of the selected batches) or report B (one receipt per
// batch sequence; "C" adds the producer notes and covers every batch of the order). The figures
// come from relatorio_acerto_dados; this screen lays them out and sends them.
#include "forms/c_print_form5.h"
#include "platform/db/db.h"
#include "platform/report/dataset_rows.h"
#include "platform/report/report.h"
#include "platform/textprint/text_printer.h"
#include "platform/ui/controls.h"
#include "weighing/relatorio_acerto_dados.h"

#include <QString>

#include <memory>
#include <vector>

namespace orbek {

class TF_OrdemCompraDetalheRelAdiantamento : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_OrdemCompraDetalheRelAdiantamento(QWidget* Owner = nullptr);
    ~TF_OrdemCompraDetalheRelAdiantamento() override;

    // Set by the opener.
    double vORDEM_COMPRA = 0;
    double vFILTRA_LOTE_ABATE = 0;
    double vIMPRIME_RECIBO_UNICO = 0;
    double vINFORMA_ADTO = 0;
    double vVALOR_ADIANTAMENTO = 0;
    double vIMPRIME_GRAXARIA = 0;
    double VCOD_EMPRESA = 0;
    double vLote_Abate = 0;
    // The Funrural rate of the order being edited (report A) and the number of its Funrural label
    // (report B); 0 when the opener has none.
    double vAliquotaFunrural = 0;
    double vAliquotaFunruralRotulo = 0;
    QString nomeArquivoRomaneio;
    QString nomeArquivoRomaneioLotes;

    ui::CheckBox* ckbInformaValorAdiantamento;
    ui::NumberEdit* edtValorAdiantamento;
    ui::CheckBox* chkRomaneioDoAbate;
    ui::CheckBox* ckbImprimirGraxaria;
    ui::CheckBox* ckbImprimirContasBancarias;

    db::Query Q_RelatorioA;
    db::Query Q_RelatorioB;
    db::Query Q_Fetos;
    db::Query Q_NotasProdutor;
    db::Query Q_ResumoQualidade;
    db::Query Q_ResumoIdade;
    db::Query Q_ContasCabecalho;  // every account of the rancher (header block)
    db::Query Q_ContasSR5;        // the order's chosen payee accounts
    db::Query Q_ContasSR2;        // every account of the rancher (summary block)
    report::Report ppRelatorioA;
    report::Report ppRelatorioB;
    textprint::TextPrinter RDprint1;

    void FormShow(QObject* Sender) override;
    void B_VisualizaClick(QObject* Sender) override;
    void B_ImprimeClick(QObject* Sender) override;
    virtual void B_EnviaClick(QObject* Sender);
    void ckbInformaValorAdiantamentoClick(QObject* Sender);

    // Queues the settlement e-mail to the rancher (asks first).
    void EnviarEmail();
    // Opens the chosen report's data; the report's letter ('A', 'B', 'C'), 0 when none is chosen.
    char PreparaRelatorio(double Graxaria, double ReciboUnico, double InformaAdto, double FiltraLote,
                          double Adiantamento, double Ordem);
    // Lays out the report of that letter over the open data.
    std::shared_ptr<report::Document> GeraRelatorio(char Letra);

    const ParametrosAcerto& Parametros() const { return parametros_; }

private:
    void visualizaOuImprime(bool Imprime);
    // Writes the slaughter-list attachments into Pasta: the whole-order PDF (layout H) or one text
    // slip per batch listed under IN-list key 1; returns the files written.
    std::vector<QString> GeraArquivosRomaneio(const QString& Pasta);
    void montaRelatorioA();
    void montaRelatorioB();
    void antesResumoA();
    ParametrosAcerto parametros_;
    char letra_ = 0;
    std::string vencimentos_;
    std::unique_ptr<report::DataSetRows> linhasFetos_, linhasQualidade_, linhasIdade_, linhasContasCab_,
        linhasSR5_, linhasSR2_;
};

extern ui::FormRef<TF_OrdemCompraDetalheRelAdiantamento> F_OrdemCompraDetalheRelAdiantamento;

}  // namespace orbek
