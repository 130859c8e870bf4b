#pragma once
// The data controls of the record screens and their dialogs, made one way: code edits, number
// edits with their display format, description texts, search buttons bound to F3 of their edit,
// and a captioned row of a grid layout.
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"

#include <QGridLayout>

#include <initializer_list>

namespace orbek {

// A data edit of Campo (on Ds when given), Largura pixels wide.
ui::DBEdit* neEdit(QWidget* Pai, const char* Nome, const char* Campo, int Largura = 80, db::DataSource* Ds = nullptr);
// A number edit of Campo shown with Formato.
ui::DBNumberEdit* neValor(QWidget* Pai, const char* Nome, const char* Campo, const char* Formato = "##,###,##0.00",
                          db::DataSource* Ds = nullptr, int Largura = 110);
// The description beside a code edit.
ui::DBText* neTexto(QWidget* Pai, const char* Nome, const char* Campo, db::DataSource* Ds = nullptr);
// A search button ("...").
ui::SpeedButton* neLupa(QWidget* Pai, const char* Nome);
// F3 in the control runs the button when it is enabled.
void neLigaF3(ui::ControlBase* Campo, ui::SpeedButton* Botao);
// A row of a grid layout: the caption (or the label given), then the controls, one per column.
void neLinha(QGridLayout* Grade, int& Linha, QWidget* Pai, const char* Rotulo, std::initializer_list<QWidget*> Controles,
            ui::Label* Legenda = nullptr);

} // namespace orbek
