#pragma once
// The window's forms of the invoiced notes' print dialogs: the value warning
// (TF_Faturamento_Mensagem: borderless, two centred bold red lines, "&Sim" green and "&Não" red,
// or only "&Sair" in black) and the first form number (TF_Numero_Nota, "Formulário Inicial").
#include <memory>

class QWidget;

namespace orbek {

namespace ui {
class Form;
}
class TF_Faturamento_Mensagem;
class TF_Numero_Nota;

// The forms over a dialog's state (not shown); their buttons answer the dialog.
std::unique_ptr<ui::Form> CriaJanelaMensagemFaturamento(QWidget* Owner, TF_Faturamento_Mensagem& Mensagem);
std::unique_ptr<ui::Form> CriaJanelaNumeroNota(QWidget* Owner, TF_Numero_Nota& Dialogo);
void MostraJanelaMensagemFaturamento(QWidget* Owner, TF_Faturamento_Mensagem& Mensagem);
void MostraJanelaNumeroNota(QWidget* Owner, TF_Numero_Nota& Dialogo);

} // namespace orbek
