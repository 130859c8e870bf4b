#pragma once
// TCF_RFaturamentoEntrada: the base of the settlement's financial-document prints ("Imprime
// Documentos Financeiros"): the three document radios, the issuer box of the promissory note with
// its search and check, and the preview-or-print of a generated document.
#include "forms/c_print_form5.h"
#include "platform/db/db.h"
#include "platform/report/document.h"
#include "platform/ui/controls.h"
#include "settlement/impressao_acerto_layouts.h"

#include <QRadioButton>

#include <memory>

namespace orbek {

class TCF_RFaturamentoEntrada : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TCF_RFaturamentoEntrada(QWidget* Owner = nullptr);
    ~TCF_RFaturamentoEntrada() override;

    ui::GroupBox* GroupBox1;  // the documents
    QRadioButton* RadioButton1;  // "Nota Promissória"
    QRadioButton* RadioButton2;  // "Nota Promissória Rural"
    QRadioButton* RadioButton3;  // "Recibo"
    ui::GroupBox* gbEmitente;    // "Emitente"
    ui::NumberEdit* NumEdit1;
    ui::SpeedButton* SpeedButton2;  // "Pesquisa Emitente"
    ui::Label* Label2;              // the issuer's name

    db::Query Q_Tipo_Entidade;  // entity type 7: its id marks issuers
    db::Query Q_Entidade;       // the issuer

    // The last document generated (previewed or printed), for whoever inspects it.
    std::shared_ptr<const report::Document> UltimoDocumento;

    void B_VisualizaClick(QObject* Sender) override;
    // What a click on a document radio does.
    virtual void HabilitaBotao(QObject* Sender);
    // Checks the issuer code: a related entity of type 7 shows its name; another code is refused
    // ("O Código selecionado não é um funcionário válido! ") and cleared when LimpaEmitenteInvalido.
    virtual void NumEdit1Exit(QObject* Sender);
    void SpeedButton2Click(QObject* Sender);

protected:
    bool LimpaEmitenteInvalido = true;
    // Opens Q_Tipo_Entidade for type 7.
    void AbreTipoEntidade();
    // The configured default issuer (emitente_default), when set, becomes the code and is checked.
    void EmitenteDefault();
    // The checked issuer; refuses when none was checked.
    EmitenteDocumento EmitenteConferido() const;
    // True for the preview button; otherwise the print dialog's answer.
    bool ConfirmaSaida(QObject* Sender);
    // Shows the document in the preview, or sends it to the dialog's printer.
    void Saida(QObject* Sender, std::shared_ptr<const report::Document> Documento);

private:
    bool emitenteOk_ = false;
};

// Shows a print modally and releases it, also after an error.
void MostraImpressaoModal(TCF_RFaturamentoEntrada* Impressao);

} // namespace orbek
