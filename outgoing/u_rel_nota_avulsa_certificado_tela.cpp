// The certificate dialog's window: a print form with the parameters' controls; "Visualiza" and
// "Imprime" copy the controls into the dialog and print (preview for "Visualiza").
#include "forms/c_print_form.h"
#include "outgoing/u_rel_nota_avulsa_certificado.h"
#include "platform/ui/controls.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/text.h"

#include <QFormLayout>
#include <QWidget>

namespace orbek {

// FormShow runs before any control is built because the controls take their starting values from
// the dialog's fields. Edits stay in the controls until one of the two buttons is pressed, so
// closing the window without printing leaves the fields as FormShow set them.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ShowModal() {
    FormShow();
    TF_Print_Form tela;
    tela.setObjectName(QStringLiteral("F_Rel_Nota_Avulsa_Certificado_Inspecao"));
    tela.setCaption(ui::u(Caption));
    auto* corpo = new QWidget(&tela);
    auto* campos = new QFormLayout(corpo);
    tela.formLayout()->addWidget(corpo, 1);

    auto* tipo = new ui::RadioGroup(corpo, QStringLiteral("rgTipoDocumento"), ui::u("Tipo Documento"));
    tipo->setItems({ui::u("Guia Trânsito"), ui::u("Certificado Sanitário")});
    tipo->setColumns(2);
    tipo->setItemIndex(rgTipoDocumento);
    campos->addRow(tipo);
    // Rows appear in the order of the calls. The widget belongs to corpo, so the returned pointer
    // stays good while tela exists.
    auto edit = [&](const char* nome, const char* rotulo, const std::string& valor, bool maiusculas) {
        auto* e = new ui::Edit(corpo, QString::fromLatin1(nome));
        e->setText(ui::u(valor));
        e->setUpperCase(maiusculas);
        campos->addRow(ui::u(rotulo), e);
        return e;
    };
    ui::Edit* serie = edit("edSerie", "Série", edSerie, false);
    ui::Edit* grau1 = edit("edGrau1", "Graus", edGrau1, false);
    ui::Edit* grau2 = edit("edGrau2", "", edGrau2, false);
    auto* viasEdit = new ui::NumberEdit(corpo, QStringLiteral("edVias"));
    viasEdit->setDecimals(0);
    viasEdit->setValue(edVias);
    campos->addRow(ui::u("Vias"), viasEdit);
    auto* hora = new ui::MaskEdit(corpo, QStringLiteral("RedivaDateTimeEdit3"));
    hora->setEditMask(QStringLiteral("!90:00;1;_"));
    // Both parts are padded to two digits to fill the mask: 7 and 5 show as 07:05.
    hora->setText(QStringLiteral("%1:%2").arg(HoraLacre, 2, 10, QLatin1Char('0')).arg(MinutoLacre, 2, 10, QLatin1Char('0')));
    campos->addRow(ui::u("Hora Lacre"), hora);
    ui::Edit* lacre = edit("edNumeroLacre", "Número Lacre", edNumeroLacre, false);
    ui::Edit* transporte = edit("edMeioTransporte", "Meio Transporte", edMeioTransporte, true);
    ui::Edit* placa = edit("edPlaca", "Placa", edPlaca, true);
    auto* memo = new ui::Memo(corpo, QStringLiteral("Memo1"));
    memo->setText(ui::u(Memo1));
    campos->addRow(ui::u("Observações"), memo);
    ui::Edit* sif = edit("EdtSif", "SIF", EdtSif, false);
    sif->setVisible(EdtSifVisivel);
    // The label is a separate widget made by addRow, so hiding the edit alone would leave the text
    // "SIF" on an empty row.
    if (QWidget* rotulo = campos->labelForField(sif)) {
        rotulo->setObjectName(QStringLiteral("LblSIF"));
        rotulo->setVisible(EdtSifVisivel);
    }
    ui::Edit* origem = edit("edtEstabelecimentoOrigem", "Estabelecimento de Origem", edtEstabelecimentoOrigem, true);

    // Copies the controls back to the fields the print routines read, so it has to run before
    // B_VisualizaClick.
    auto le = [&] {
        rgTipoDocumento = tipo->ItemIndex();
        edSerie = serie->Text().toStdString();
        edGrau1 = grau1->Text().toStdString();
        edGrau2 = grau2->Text().toStdString();
        edVias = static_cast<int>(viasEdit->asFloat());
        const QStringList partes = hora->Text().split(QLatin1Char(':'));
        // A blank or unreadable part converts to 0, and the remainder keeps the time in range:
        // 25:61 becomes 1:01.
        HoraLacre = partes.value(0).trimmed().toInt() % 24;
        MinutoLacre = partes.value(1).trimmed().toInt() % 60;
        edNumeroLacre = lacre->Text().toStdString();
        edMeioTransporte = transporte->Text().toStdString();
        edPlaca = placa->Text().toStdString();
        Memo1 = memo->Text().toStdString();
        EdtSif = sif->Text().toStdString();
        edtEstabelecimentoOrigem = origem->Text().toStdString();
    };
    // The handlers hold references to this function's locals, which is sound only because the
    // modal call below keeps them alive while the buttons can be pressed.
    tela.B_Visualiza->OnClick = [&](QObject*) { ui::guarded(&tela, [&] { le(); B_VisualizaClick(true); }); };
    tela.B_Imprime->OnClick = [&](QObject*) { ui::guarded(&tela, [&] { le(); B_VisualizaClick(false); }); };
    tela.ShowModal();
}

} // namespace orbek
