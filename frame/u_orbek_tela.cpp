/*
 * Serves screens in three ways: it locks and unlocks their controls, reads state such as unsaved
 * changes or the workstation's name, and exports a grid to a spreadsheet. The locking routines
 * share controlesDe, which decides what counts as a child, and they recurse through it from the
 * container down. The export runs from the file choice through the extension check to gravaGrade,
 * which sends each data cell to EscreveCelulaPlanilha to be written by field type.
 */
#include "frame/u_orbek_tela.h"

#include "platform/ui/components.h"
#include "platform/ui/data_controls.h"
#include "platform/files/file_dialogs.h"
#include "platform/files/xlsx_workbook.h"
#include "platform/report/dataset_rows.h"
#include "platform/ui/messages.h"
#include "frame/u_orbek.h"

#include <QApplication>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QSysInfo>

#include <stdexcept>
#include <vector>

namespace orbek {
namespace {

// Controls that hold no controls of their own (their inner Qt parts are not controls).
bool controleSimples(const QWidget* w) {
    // controlesDe stops at these classes. Without the list it would ask for the children of an
    // edit or a grid, and the walks would treat their inner widgets as controls of the screen.
    return ui::isA<ui::CustomEdit>(w) || ui::isA<ui::CustomMemo>(w) || ui::isA<ui::Label>(w) ||
           ui::isA<ui::Button>(w) || ui::isA<ui::SpeedButton>(w) || ui::isA<ui::CheckBox>(w) ||
           ui::isA<ui::ComboBox>(w) || ui::isA<ui::DataGrid>(w);
}

// The controls a control holds: a radio group its item buttons, a page control its pages, a
// container its child widgets.
std::vector<QWidget*> controlesDe(QWidget* w) {
    std::vector<QWidget*> out;
    // Radio groups and page controls are tested before the general case because their items and
    // pages come from their own lists, not from the plain child widgets.
    if (auto* grupo = qobject_cast<ui::RadioGroup*>(w)) {
        for (int i = 0; i < grupo->items().size(); ++i)
            if (QRadioButton* b = grupo->button(i)) out.push_back(b);
        return out;
    }
    if (auto* paginas = qobject_cast<ui::PageControl*>(w)) {
        for (int i = 0; i < paginas->count(); ++i) out.push_back(paginas->widget(i));
        return out;
    }
    if (controleSimples(w)) return out;
    return ui::childControls(w);
}

bool ehEdicao(const QWidget* w) {
    return ui::isA<ui::CustomEdit>(w) || ui::isA<ui::CustomMemo>(w);
}

// Read-only on the widget and, for a data-aware control, on its link to the field.
void defineSomenteLeitura(QWidget* w, bool somenteLeitura) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(somenteLeitura);
    else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) m->setReadOnly(somenteLeitura);
    // This test stands apart from the two above because a data-aware edit needs both: the widget
    // blocks typing and the link carries the same state for the field.
    if (auto* d = dynamic_cast<ui::DataAware*>(w)) d->link().readOnly = somenteLeitura;
}

void defineCor(QWidget* w, const QColor& cor) {
    QPalette p = w->palette();
    // Only the Base role changes, the background of text entry widgets; the text colour and the
    // other roles stay as they were.
    p.setColor(QPalette::Base, cor);
    w->setPalette(p);
}

int tagDe(QWidget* w) {
    ui::ControlBase* c = ui::controlBase(w);
    // A widget without a ControlBase counts as tag 0, so on a tool bar it competes for the first
    // place.
    return c ? c->Tag : 0;
}

} // namespace

QColor CorSomenteLeitura() {
    return QApplication::palette("QMenu").color(QPalette::Window);
}

void HabilitaControles(QWidget* Container, bool Habilita) {
    if (!Container) return;
    for (QWidget* filho : controlesDe(Container)) {
        // The child's own controls are switched first, and then the child itself is still tested
        // by class below. HabilitaEdicao differs here: it skips the child once it has walked it.
        if (!controlesDe(filho).empty()) HabilitaControles(filho, Habilita);
        // These stay enabled and only refuse typing, so their text can still be selected and
        // copied. This test must come before the next one, because ehEdicao could also accept them
        // and would disable them.
        if (ui::isA<ui::Edit>(filho) || ui::isA<ui::DBEdit>(filho)) {
            defineSomenteLeitura(filho, !Habilita);
        } else if (ehEdicao(filho) || ui::isA<ui::Button>(filho) || ui::isA<ui::SpeedButton>(filho) ||
                   ui::isA<ui::RadioGroup>(filho) || ui::isA<ui::CheckBox>(filho) ||
                   ui::isA<ui::DBLookupComboBox>(filho) || ui::isA<ui::CxGrid>(filho)) {
            filho->setEnabled(Habilita);
        }
    }
}

void HabilitaEdicao(QWidget* Container, bool Habilita) {
    if (!Container) return;
    for (QWidget* filho : controlesDe(Container)) {
        // The limit is more than one control: a child holding exactly one is judged by its own
        // class below and is not walked.
        if (controlesDe(filho).size() > 1) {
            HabilitaEdicao(filho, Habilita);
            continue;
        }
        if (ehEdicao(filho) || ui::isA<ui::DBLookupComboBox>(filho) || ui::isA<ui::DBComboBox>(filho))
            HabilitaCampo(filho, Habilita);
        else if (ui::isA<ui::Button>(filho) || ui::isA<ui::SpeedButton>(filho) || ui::isA<ui::RadioGroup>(filho) ||
                 ui::isA<ui::CheckBox>(filho))
            filho->setEnabled(Habilita);
    }
}

void HabilitaCampo(QWidget* Controle, bool Habilita) {
    if (!Controle) return;
    // HabilitaEdicao chooses by isA but the test here is for the exact class, so a derived edit
    // can be passed in and still leave unchanged.
    const bool campo = ui::isExactly<ui::Edit>(Controle) || ui::isExactly<ui::DBEdit>(Controle) ||
                       ui::isExactly<ui::DBLookupComboBox>(Controle) || ui::isExactly<ui::DBDateEdit>(Controle) ||
                       ui::isExactly<ui::DBComboBox>(Controle) || ui::isExactly<ui::DateEdit>(Controle) ||
                       ui::isExactly<ui::DBNumberEdit>(Controle);
    const bool memo = ui::isExactly<ui::Memo>(Controle) || ui::isExactly<ui::DBMemo>(Controle);
    if (!campo && !memo) return;
    if (Habilita) {
        // Only switching on touches the enabled state. A control that was disabled elsewhere stays
        // disabled when it is switched off here.
        Controle->setEnabled(true);
        defineSomenteLeitura(Controle, false);
        Controle->setFocusPolicy(Qt::StrongFocus);
        defineCor(Controle, Qt::white);
    } else {
        defineSomenteLeitura(Controle, true);
        // A memo stays in the tab order; the single-line fields leave it (a click still selects).
        if (campo) Controle->setFocusPolicy(Qt::ClickFocus);
        defineCor(Controle, CorSomenteLeitura());
    }
}

void HabilitaComponente(QWidget* Controle, bool Habilita) {
    HabilitaCampo(Controle, Habilita);
}

void OrganizaBotoesBarra(ui::ToolBar* Barra) {
    if (!Barra) return;
    QHBoxLayout* linha = Barra->row();
    // The controls are copied out first because the loop below removes and inserts items in the
    // layout, which shifts the positions itemAt counts by.
    std::vector<QWidget*> controles;
    for (int i = 0; i < linha->count(); ++i)
        if (QWidget* w = linha->itemAt(i)->widget()) controles.push_back(w);
    const int n = static_cast<int>(controles.size());
    int posicao = 0;
    // With A (tag 2), B (tag 0) and C (tag 7) on the bar, n is 3. Tag 0 puts B first, tag 1 finds
    // nothing, tag 2 puts A second, and C, out of range, ends last: B, A, C.
    for (int t = 0; t < n; ++t) {
        QWidget* escolhido = nullptr;
        for (QWidget* w : controles)
            if (tagDe(w) == t) {
                escolhido = w;
                break;
            }
        // isVisibleTo asks whether the control would show if the bar did, so the layout also works
        // before the form is on screen.
        if (!escolhido || !escolhido->isVisibleTo(Barra)) continue;
        linha->removeWidget(escolhido);
        linha->insertWidget(posicao++, escolhido);
    }
}

bool HouveAlteracao(const db::DataSet* Query) {
    if (!Query || !Query->Active() || Query->IsEmpty()) return false;
    const db::DataSetState estado = Query->State();
    for (const auto& campo : Query->fieldList()) {
        const db::Field& f = *campo;
        // Blobs and memos are judged by their modified flag instead of comparing contents, and
        // before the kind test below, so that test does not exclude them.
        if ((f.dataType() == db::FieldType::Blob || f.dataType() == db::FieldType::Memo) && f.isModified())
            return true;
        // Calculated and lookup fields hold no value of the row to compare with.
        if (f.kind() != db::FieldKind::Data) continue;
        // Values are compared as text. In a state other than Edit or Insert neither of these two
        // tests can hold, so only the flag above can report a change.
        if (estado == db::DataSetState::Edit && f.value().toString() != f.oldValue().toString()) return true;
        // A new row has no earlier values to compare with, so any field that holds something
        // counts, including one the program filled in.
        if (estado == db::DataSetState::Insert && !f.isNull()) return true;
    }
    return false;
}

std::string NomeEstacao() {
    // A client name of fewer than four characters is refused, so "PC1" falls back to the
    // computer's name. A host called "estacao-producao-01.rede" loses its domain, is cut to 15
    // characters and returns as "ESTACAO-PRODUCA".
    QString nome = qEnvironmentVariable("ClientName").trimmed();
    if (nome.isEmpty() || nome == QLatin1String("Console") || nome == QLatin1String("MS Sans Serif") ||
        nome.size() < 4 || nome.contains(QLatin1Char('?')) || nome.contains(QChar(0xFF))) {
        // The computer's own name, as short names go (at most 15 characters, no domain).
        nome = QSysInfo::machineHostName().section(QLatin1Char('.'), 0, 0).left(15);
    }
    return nome.toUpper().toStdString();
}

bool PermiteImprimir() {
    return true;
}

std::string EscolheArquivoExportacao() {
    files::SaveFileRequest pedido;
    pedido.title = QStringLiteral("Exportar dados do grid");
    pedido.filter = QStringLiteral("Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS");
    const QString arquivo = files::chooseSaveFile(pedido, QApplication::activeWindow());
    if (arquivo.isEmpty()) return {};
    // Declining returns the same empty text as cancelling the dialog, so the caller needs a single
    // test for both.
    if (QFileInfo::exists(arquivo) &&
        ui::confirm(QStringLiteral("Arquivo já existe. Deseja substituí-lo?")) != ui::mrYes)
        return {};
    return arquivo.toStdString();
}

void EscreveCelulaPlanilha(files::XlsxWorkbook& Planilha, int Folha, int Linha, int Coluna, db::FieldType Tipo,
                           const db::Value& Valor, const QString& Texto) {
    if (Valor.isNull()) return;
    switch (Tipo) {
    case db::FieldType::Float:
    case db::FieldType::Integer: Planilha.writeNumber(Folha, Linha, Coluna, Valor.toDouble()); break;
    case db::FieldType::Date:
    case db::FieldType::DateTime:
        Planilha.writeDateTime(Folha, Linha, Coluna, report::toVariant(Valor).toDateTime());
        break;
    default: Planilha.writeText(Folha, Linha, Coluna, Texto);
    }
}

namespace {

// The grid as the user sees it, one worksheet: captions, rows, footer.
void gravaGrade(const ui::DataGrid& grade, const QString& arquivo) {
    files::XlsxWorkbook planilha(arquivo);
    const int folha = planilha.addSheet();
    // Maps sheet columns to grid columns. With grid columns 0, 2 and 3 visible, sheet column 1
    // shows grid column 2, so hidden columns leave no gap.
    std::vector<int> colunas;
    for (int c = 0; c < static_cast<int>(grade.columns().size()); ++c)
        if (grade.columns()[static_cast<size_t>(c)]->visible()) colunas.push_back(c);
    for (size_t i = 0; i < colunas.size(); ++i) {
        const ui::GridColumn* coluna = grade.columns()[static_cast<size_t>(colunas[i])];
        planilha.writeText(folha, 0, static_cast<int>(i), coluna->caption);
        // The width is divided by 7 and never goes below 8: a column of 140 gives 20, while one of
        // 35 would give 5 and is raised to 8.
        planilha.setColumnWidth(folha, static_cast<int>(i), std::max(8.0, coluna->width / 7.0));
    }
    const int linhas = grade.rowCount();
    for (int r = 0; r < linhas; ++r) {
        for (size_t i = 0; i < colunas.size(); ++i) {
            const ui::GridCell celula = grade.cellAt(r, colunas[i]);
            if (celula.value.isNull()) continue;
            // Row 0 holds the captions, so grid row r goes to sheet row r + 1; with three rows the
            // footer lands on row 4. A cell without a field is treated as text and keeps the form
            // shown in the grid.
            EscreveCelulaPlanilha(planilha, folha, r + 1, static_cast<int>(i),
                                  celula.field ? celula.field->dataType() : db::FieldType::String, celula.value,
                                  grade.cellText(r, colunas[i]));
        }
    }
    if (grade.footerVisible())
        for (size_t i = 0; i < colunas.size(); ++i) {
            const QString rodape = grade.footerText(colunas[i]);
            if (!rodape.isEmpty()) planilha.writeText(folha, linhas + 1, static_cast<int>(i), rodape);
        }
    planilha.close();
}

} // namespace

void ExportaGridExcel(ui::CxGrid* Grid) {
    const std::string nome = EscolheArquivoExportacao();
    if (nome.empty()) return;
    const QString arquivo = QString::fromStdString(nome);
    const QString extensao = QFileInfo(arquivo).suffix().toUpper();
    // The suffix was put in capitals, so ".xlsx" and ".XLSX" both pass. The check comes before
    // gravaGrade creates the workbook, so a refused name writes nothing.
    if (extensao != QLatin1String("XLS") && extensao != QLatin1String("XLSX"))
        throw std::runtime_error("Extensão de arquivo não suportada!");
    if (Grid) gravaGrade(*Grid, arquivo);
    ui::information(QStringLiteral("Exportação do grid concluída."));
}

void PreencheComboEmpresas(ui::ComboBox* Combo, db::DataSet& Empresas, const char* Campo) {
    Empresas.Close();
    Empresas.Open();
    // Holds until the function returns, so it also covers setCurrentIndex at the end; a handler on
    // the combo sees neither the refilling nor the final selection.
    const QSignalBlocker bloqueio(Combo);
    Combo->clear();
    const int coluna = Empresas.FieldByName(Campo).index();
    for (int r = 0; r < Empresas.RecordCount(); ++r)
        Combo->addItem(QString::fromStdString(Empresas.valueAt(r, coluna).toString()));
    const db::Value atual = EmpresaAtual();
    Empresas.First();
    // A failed search goes back to the first row, so the data set and the combo agree on a
    // default.
    if (atual.isNull() || !Empresas.Locate("CODIGO_EMPRESA", {atual})) Empresas.First();
    // RecNo counts from 1 and the combo from 0, so the third company is index 2. This relies on
    // the items having been added in the data set's row order; an empty list selects nothing.
    Combo->setCurrentIndex(Empresas.IsEmpty() ? -1 : Empresas.RecNo() - 1);
}

} // namespace orbek
