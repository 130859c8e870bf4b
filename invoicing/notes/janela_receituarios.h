#pragma once
// The window of the prescriptions dialog ("Receituarios"): the prescriptions grid with its multiple
// selection, "&Selecionar Todos" and "&Imprimir" (Ctrl+P); the print runs on the invoiced-notes
// screen.
#include <memory>

class QWidget;

namespace orbek {

namespace ui {
class Form;
}
class TF_Receituarios;

// The window over an opened dialog (not shown); the caller shows it modally.
std::unique_ptr<ui::Form> CriaJanelaReceituarios(QWidget* Owner, TF_Receituarios& Dialogo);
void MostraJanelaReceituarios(QWidget* Owner, TF_Receituarios& Dialogo);

} // namespace orbek
