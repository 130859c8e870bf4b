#pragma once
// The data controls of the record screens and their dialogs, made one way: code edits, number
// edits with their display format, description texts, search buttons bound to F3 of their edit,
// and a captioned row of a grid layout.
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"

#include <QGridLayout>

#include <initializer_list>
#include <utility>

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

// A list page: a row of buttons (each pointer receives its button, made with its name and
// caption) over a read-only grid of the columns (field, caption), on Ds when given.
ui::DBGrid* neLista(QWidget* Pai, const char* Nome, db::DataSource* Ds,
                    std::initializer_list<std::pair<const char*, const char*>> Colunas,
                    std::initializer_list<std::pair<ui::SpeedButton**, std::pair<const char*, const char*>>> Botoes);

} // namespace orbek
