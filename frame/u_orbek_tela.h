#pragma once
// U_ORBEK routines that screens use on their own controls: locking or unlocking the editing
// controls of a panel for a view-only or editable state, laying out tool-bar buttons by their tag,
// telling whether a data set holds unsaved changes, and naming the workstation.
#include "platform/db/dataset.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_grid.h"

#include <string>

namespace orbek::files {
class XlsxWorkbook;
}

namespace orbek {

// Walks the direct children of Container (a child holding controls of its own first, the same
// way) and switches each by its class: plain and data-aware edits become read-only, other edits,
// buttons, radio groups, check boxes, date edits, lookup combos and table views are disabled.
void HabilitaControles(QWidget* Container, bool Habilita);

// Walks the direct children of Container: a child holding more than one control is walked and
// nothing else is done with it; edits, date edits, lookup and list combos go to HabilitaCampo;
// buttons, radio groups and check boxes are enabled or disabled.
void HabilitaEdicao(QWidget* Container, bool Habilita);

// Switches an edit of exactly one of the plain classes (derived classes are left alone): on, it is
// enabled, editable, a tab stop and white; off, it is read-only and grey but stays enabled, so its
// text can still be selected.
void HabilitaCampo(QWidget* Controle, bool Habilita);
void HabilitaComponente(QWidget* Controle, bool Habilita);

// Lays the bar's controls out by tag: for each tag 0 .. n-1 (n = controls on the bar) the first
// visible control carrying it takes the next place from the left. Controls with a tag outside that
// range, later controls with a repeated tag and invisible ones keep their place after them.
void OrganizaBotoesBarra(ui::ToolBar* Barra);

// True when the data set holds a change not yet posted: a modified blob, in edit a field whose
// text differs from the text it had when read, in insert a field that is not null. False for a
// missing, closed or empty data set.
bool HouveAlteracao(const db::DataSet* Query);

// The remote-desktop client's name (ClientName) or, when that is unusable, the computer's name;
// in capitals.
std::string NomeEstacao();

// The older print base form enables its print and preview buttons with it.
bool PermiteImprimir();

// The save dialog "Exportar dados do grid" (Excel XLSX or XLS): the file chosen, or '' when the
// user cancels or declines to replace an existing file ("Arquivo já existe. Deseja substituí-lo?").
std::string EscolheArquivoExportacao();

// One cell of a spreadsheet export, by the field's type and never by the look of its text: numbers
// as numbers (a NaN or infinity leaves the cell blank), dates as dates, any other value as Texto
// (the text shown; "00123" of a text column stays text; a large integer keeps all its digits as
// text, more than a spreadsheet number holds). A null value leaves the cell blank.
void EscreveCelulaPlanilha(files::XlsxWorkbook& Planilha, int Folha, int Linha, int Coluna, db::FieldType Tipo,
                           const db::Value& Valor, const QString& Texto);

// Exports a table view to the spreadsheet file the user picks: the visible columns' captions, then
// every row as the grid holds it (numbers and dates as such, other values as shown), then the
// footer when the grid shows one; "Exportação do grid concluída." at the end. A name ending in
// neither ".xlsx" nor ".xls" raises "Extensão de arquivo não suportada!". A ".xls" file holds the
// XLSX format too (spreadsheet programs read it by content). Errors while writing pass to the
// caller.
void ExportaGridExcel(ui::CxGrid* Grid);

// The colour of read-only fields (the system's menu colour).
QColor CorSomenteLeitura();

// Reopens Empresas (a company list with CODIGO_EMPRESA), lists its Campo in Combo without firing
// the combo's signals, and moves both to the session's current company (the first row otherwise).
void PreencheComboEmpresas(ui::ComboBox* Combo, db::DataSet& Empresas, const char* Campo);

} // namespace orbek
