/*
 * Runs an export dialog that writes a data set to Excel or a report to PDF. The caller sets
 * Q_Registro and ppRelatorio, which are plain pointers and must stay valid while the dialog can
 * export. The writing is done by a hidden print form that FormCreate makes and FormDestroy frees,
 * so an export is possible only between those two calls.
 */
#include "forms/u_relatorio_exportar.h"

#include "forms/c_print_form5.h"
#include "platform/files/file_dialogs.h"
#include "platform/ui/messages.h"

#include <QGridLayout>

#include <stdexcept>

namespace orbek {

TF_RelatorioExportar::TF_RelatorioExportar(QWidget* Owner) : TF_Consult_Form5(Owner) {
    setObjectName(QStringLiteral("F_RelatorioExportar"));
    setCaption(QStringLiteral("Exportar"));
    // The inherited search button serves as the save button, which is why the export code sits in
    // B_LocalizaClick. The inherited detail and print buttons are hidden.
    ui::setCaption(B_Localiza, QStringLiteral("&Salvar"));
    B_Localiza->setHint(QStringLiteral("Salvar"));
    b_detalhe->setVisible(false);
    b_imprime->setVisible(false);

    auto* corpo = new ui::Panel(this, QStringLiteral("Panel1"));
    auto* grade = new QGridLayout(corpo);
    Label1 = new ui::Label(corpo, QStringLiteral("Label1"), QStringLiteral("Formato"));
    cxComboFormaExportar = new ui::ComboBox(corpo, QStringLiteral("cxComboFormaExportar"));
    cxComboFormaExportar->setItems({QStringLiteral("Excel"), QStringLiteral("PDF")});
    Label2 = new ui::Label(corpo, QStringLiteral("Label2"), QStringLiteral("Caminho"));
    caminho = new ui::Edit(corpo, QStringLiteral("caminho"));
    caminho->setMinimumWidth(320);
    b_arquivo = new ui::SpeedButton(corpo, QStringLiteral("b_arquivo"), QStringLiteral("..."));
    grade->addWidget(Label1, 0, 0);
    grade->addWidget(cxComboFormaExportar, 1, 0);
    grade->addWidget(Label2, 2, 0);
    grade->addWidget(caminho, 3, 0);
    grade->addWidget(b_arquivo, 3, 1);
    formLayout()->addWidget(corpo);

    B_Localiza->OnClick = ui::handler(this, &TF_RelatorioExportar::B_LocalizaClick);
    b_arquivo->OnClick = ui::handler(this, &TF_RelatorioExportar::b_arquivoClick);
}

TF_RelatorioExportar::~TF_RelatorioExportar() = default;

void TF_RelatorioExportar::FormCreate(QObject* Sender) {
    TF_Consult_Form5::FormCreate(Sender);
    // Created without an owner, so this dialog has to free it in FormDestroy.
    impressao_ = ui::create<TF_Print_Form5>(nullptr);
    impressao_->hide();
}

void TF_RelatorioExportar::FormDestroy(QObject* Sender) {
    TF_Consult_Form5::FormDestroy(Sender);
    if (impressao_) {
        impressao_->Free();
        // Cleared so that a repeated FormDestroy does not free the form twice.
        impressao_ = nullptr;
    }
}

void TF_RelatorioExportar::FormShow(QObject* Sender) {
    TF_Consult_Form5::FormShow(Sender);
    // Each showing starts again with Excel, whatever was chosen before; the path is left as it
    // was.
    cxComboFormaExportar->setItemIndex(cxComboFormaExportar->findText(QStringLiteral("Excel")));
}

void TF_RelatorioExportar::b_arquivoClick(QObject*) {
    files::SaveFileRequest pedido;
    pedido.title = QStringLiteral("Exportar");
    pedido.defaultSuffix = QStringLiteral("xlsx");
    const QString escolhido = files::chooseSaveFile(pedido, this);
    // An empty result means nothing was chosen, and the path already in the box is kept.
    if (!escolhido.isEmpty())
        caminho->setText(escolhido);
}

void TF_RelatorioExportar::B_LocalizaClick(QObject* Sender) {
    TF_Consult_Form5::B_LocalizaClick(Sender);
    if (caminho->Text().isEmpty()) {
        ui::information(QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"));
        caminho->setFocus();
        return;
    }
    // The format is recognised by its text, so these names must match the items given to the combo
    // box in the constructor; with any other text nothing is exported.
    if (cxComboFormaExportar->Text() == QLatin1String("PDF")) {
        // Only the source of the chosen format is required: a screen that sets just a data set can
        // still export to Excel.
        if (!ppRelatorio)
            throw std::runtime_error("Não há relatório para exportar.");
        impressao_->exportar_pdf(*ppRelatorio, caminho->Text() + QStringLiteral(".pdf"));
    } else if (cxComboFormaExportar->Text() == QLatin1String("Excel")) {
        if (!Q_Registro)
            throw std::runtime_error("Não há dados para exportar.");
        impressao_->exportar_excel2(*Q_Registro, caminho->Text());
    }
}

} // namespace orbek
