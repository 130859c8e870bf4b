/*
 * Edits filter criteria as rows of an in-memory table and rewrites the WHERE lines of a list's
 * query from them. DBCtrlGrid shows the rows: plain labels draw the other records, while a single
 * set of live controls is laid over the panel of the current one. Filtro fills the field names and
 * captions and runs the dialog; after OK, aplica tests the new lines in QryTeste and only then
 * changes and opens the caller's query. The rows stay in Q_Criterio between calls, and OK tells
 * whether the query was changed.
 */
#include "forms/u_filtro_global2.h"

#include "forms/title_sort.h"

#include "platform/db/errors.h"
#include "platform/ui/exceptions.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace orbek {

// --- control grid ---

class DBCtrlGrid::Link : public db::DataLink {
public:
    // The grid owns the link, so this plain pointer stays valid for the link's lifetime. The four
    // data events overridden here lead to the same full redraw.
    explicit Link(DBCtrlGrid* g) : grid(g) {}
    void activeChanged() override { grid->refresh(); }
    void dataSetChanged() override { grid->refresh(); }
    void dataSetScrolled(int) override { grid->refresh(); }
    void layoutChanged() override { grid->refresh(); }
    DBCtrlGrid* grid;
};

// Creates a fixed number of panels and an empty label row for each, so that labels_[p] belongs to
// panels_[p]. The columns come later through addControl.
DBCtrlGrid::DBCtrlGrid(QWidget* parent, const QString& name, int rowCount)
    : Control(parent), link_(std::make_unique<Link>(this)) {
    setObjectName(name);
    setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(0);
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    row->addLayout(column, 1);
    for (int i = 0; i < rowCount; ++i) {
        auto* panel = new QFrame(this);
        panel->setFrameShape(QFrame::Panel);
        panel->setFixedHeight(28);
        panel->setAttribute(Qt::WA_TransparentForMouseEvents);  // clicks reach the grid
        auto* cells = new QHBoxLayout(panel);
        cells->setContentsMargins(kCellOffset - 2, 2, 4, 2);
        cells->setSpacing(kCellSpacing);
        // This stretch has to remain the last entry of the row; addControl relies on it when it
        // inserts a label.
        cells->addStretch(1);
        column->addWidget(panel);
        panels_.push_back(panel);
        labels_.emplace_back();
    }
    column->addStretch(1);
    bar_ = new QScrollBar(Qt::Vertical, this);
    row->addWidget(bar_);
    connect(bar_, &QScrollBar::valueChanged, this, [this](int value) {
        db::DataSet* ds = link_->dataSet();
        // refresh sets the bar's value itself; without the flag that would come back here as a
        // user scroll and move the record.
        if (refreshing_ || !ds || !ds->Active() || ds->IsEmpty()) return;
        // Scrolling moves the current row by as much as the view moved.
        const int delta = value - top_;
        // Stored before the move, because MoveBy can trigger a refresh through the link. With top_
        // at 0, record 3 current and the bar moved to 2, record 5 becomes current and stays on
        // panel 3; with the old top_ that refresh would put the bar back to 0.
        top_ = value;
        ui::guarded(this, [&] { ds->MoveBy(delta); });
        refresh();
    });
}

DBCtrlGrid::~DBCtrlGrid() = default;

void DBCtrlGrid::setDataSource(db::DataSource* source) {
    link_->setDataSource(source);
    refresh();
}

// Adds one column: a single live control for the whole grid and a label of the same width on each
// panel. Call it in the column order wanted, since cells_[c] and labels_[p][c] share the index c.
void DBCtrlGrid::addControl(QWidget* control, const QString& fieldName, int width,
                            std::function<QString(const QString&)> shown) {
    // The control is a child of the grid and not of a panel, so it can move from row to row and
    // still receive the mouse.
    control->setParent(this);
    control->setFixedWidth(width);
    cells_.push_back({control, fieldName, std::move(shown)});
    for (size_t p = 0; p < panels_.size(); ++p) {
        auto* label = new QLabel(panels_[p]);
        label->setFixedWidth(width);
        auto* cells = static_cast<QHBoxLayout*>(panels_[p]->layout());
        // count() - 1 is the position of the trailing stretch: with two labels present the count
        // is 3 and the new label goes in at index 2.
        cells->insertWidget(cells->count() - 1, label);
        labels_[p].push_back(label);
    }
    refresh();
}

// The panel of the current record, or -1 without an open table. The result can lie outside the
// panels, so placeControls checks the range.
int DBCtrlGrid::PanelIndex() const {
    db::DataSet* ds = link_->dataSet();
    if (!ds || !ds->Active()) return -1;
    // An empty table reports the first panel, so the controls stay visible there; a row being
    // inserted into it uses the position below instead.
    if (ds->IsEmpty() && ds->State() != db::DataSetState::Insert) return 0;
    return ds->currentRow() - top_;
}

// The current record's panel returns empty texts, because placeControls blanks the labels under
// the live controls. An index out of range throws.
QString DBCtrlGrid::panelText(int panel, int column) const {
    return labels_.at(static_cast<size_t>(panel)).at(static_cast<size_t>(column))->text();
}

// Brings the view in line with the table: first the top record, then the bar, the labels and
// finally the controls. top_ has to be settled first because the later steps count from it.
void DBCtrlGrid::refresh() {
    refreshing_ = true;
    db::DataSet* ds = link_->dataSet();
    const bool active = ds && ds->Active();
    const int count = active ? ds->RecordCount() : 0;
    const int rows = RowCount();
    const int current = active ? std::max(ds->currentRow(), 0) : 0;
    if (current < top_) top_ = current;
    // Scrolls just far enough to show the current record: with 8 panels and record 9 current, top_
    // becomes 9 - 8 + 1 = 2.
    if (current >= top_ + rows) top_ = current - rows + 1;
    // Avoids blank panels at the end after rows were deleted: with 9 records and 8 panels, a top_
    // of 4 falls to 1. With fewer records than panels the difference is negative and top_ is 0.
    top_ = std::max(0, std::min(top_, count - rows));
    bar_->setRange(0, std::max(0, count - rows));
    bar_->setPageStep(rows);
    bar_->setValue(top_);
    for (int p = 0; p < rows; ++p) {
        const int record = top_ + p;
        for (size_t c = 0; c < cells_.size(); ++c) {
            QString text;
            // Panels past the last record stay blank, and so does the current one, whose values
            // are in the live controls.
            if (record < count && record != current) {
                if (db::Field* f = ds->FindField(cells_[c].fieldName.toStdString()))
                    text = QString::fromStdString(ds->valueAt(record, f->index()).toString());
                // The translation of a value, such as field name to caption, is applied only when
                // there is a value.
                if (cells_[c].shown && !text.isEmpty()) text = cells_[c].shown(text);
            }
            labels_[static_cast<size_t>(p)][c]->setText(text);
        }
    }
    // Lowered only after the bar has its new range and value; from here on, bar changes count as
    // the user's again.
    refreshing_ = false;
    placeControls();
}

void DBCtrlGrid::placeControls() {
    const int panel = PanelIndex();
    for (size_t c = 0; c < cells_.size(); ++c) {
        QWidget* control = cells_[c].control;
        // With no open table, or a current record outside the view, the controls are hidden
        // instead of being left over some other row.
        if (panel < 0 || panel >= RowCount()) {
            control->hide();
            continue;
        }
        QLabel* label = labels_[static_cast<size_t>(panel)][c];
        label->setText({});
        QRect r = label->geometry();
        // The label's rectangle is relative to its panel while the control lives in the grid, so
        // the corner is converted; the size stays the same.
        r.moveTopLeft(panels_[static_cast<size_t>(panel)]->mapTo(this, r.topLeft()));
        control->setGeometry(r);
        control->show();
        control->raise();
    }
}

void DBCtrlGrid::mousePressEvent(QMouseEvent* e) {
    db::DataSet* ds = link_->dataSet();
    if (ds && ds->Active()) {
        for (int p = 0; p < RowCount(); ++p) {
            if (!panels_[static_cast<size_t>(p)]->geometry().contains(e->pos())) continue;
            // Panels are numbered from the top record: with top_ 2, a click on panel 3 means
            // record 5, and from record 7 that is a move of -2. A click on a blank panel moves
            // nothing.
            const int record = top_ + p;
            if (record < ds->RecordCount() && record != ds->currentRow())
                ui::guarded(this, [&] { ds->MoveBy(record - ds->currentRow()); });
            break;
        }
    }
    Control::mousePressEvent(e);
}

void DBCtrlGrid::resizeEvent(QResizeEvent* e) {
    Control::resizeEvent(e);
    // Follows the base call because the live controls are in no layout and have to be put back
    // over the labels by hand.
    placeControls();
}

void DBCtrlGrid::showEvent(QShowEvent* e) {
    Control::showEvent(e);
    // Forces the pending layout now. Before it has run, the labels have no usable geometry and the
    // controls would be placed from wrong rectangles.
    if (layout()) layout()->activate();
    placeControls();
}

void FiltroDBEdit::mousePressEvent(QMouseEvent* e) {
    // The base class handles the click first; OnClick then decides whether the box accepts typing.
    ui::DBEdit::mousePressEvent(e);
    runGuarded(OnClick);
}

// --- dialog ---

namespace {

// This order is shared by the sizes, the widths, the control array and criterios(), which all work
// by index. A change here has to be made in each of them.
const char* const kCampos[] = {"CONECTOR", "CAMPO", "OPERADOR", "VALOR1", "VALOR2"};

} // namespace

TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget* Owner)
    : DialogoOkCancela(Owner, QStringLiteral("F_FiltroGlobal2"), QStringLiteral("Filtro"), true, QStringLiteral("B_OK"),
                       QStringLiteral("B_Cancela")) {
    B_OK = botaoOk;
    B_Cancela = botaoCancela;
    setBorderStyle(ui::BorderStyle::Single);
    setBorderIcons(true, false, false);
    setPosition(ui::FormPosition::ScreenCenter);
    B_OK->OnClick = ui::handler(this, &TF_FiltroGlobal2::B_OK1Click);
    B_Cancela->OnClick = ui::handler(this, &TF_FiltroGlobal2::B_Cancela1Click);

    // The criteria table: five texts, rows only in memory.
    Q_Criterio.setName("Q_Criterio");
    const int tamanhos[] = {2, 30, 15, 40, 40};
    for (int i = 0; i < 5; ++i) Q_Criterio.addField(kCampos[i], db::FieldType::String, tamanhos[i]);
    // Set before the table is opened, so that each inserted row receives its defaults.
    Q_Criterio.AfterInsert = [this](db::DataSet& ds) { Q_CriterioAfterInsert(ds); };
    DS_Criterio.setDataSet(&Q_Criterio);
    QryTeste.setName("QryTeste");

    Panel1 = new ui::Panel(this, QStringLiteral("Panel1"));
    Label1 = new ui::Label(Panel1, QStringLiteral("Label1"), QStringLiteral("Critério de Seleção"));
    Label2 = new ui::Label(Panel1, QStringLiteral("Label2"), QStringLiteral("Campo"));
    Label3 = new ui::Label(Panel1, QStringLiteral("Label3"), QStringLiteral("Operador"));
    Label4 = new ui::Label(Panel1, QStringLiteral("Label4"), QStringLiteral("Valor"));
    DBNavigator1 = new ui::DBNavigator(Panel1, QStringLiteral("DBNavigator1"));
    DBNavigator1->setDataSource(&DS_Criterio);
    // One bit per button; only insert and delete are shown.
    DBNavigator1->setVisibleButtons(1u << ui::DBNavigator::nbInsert | 1u << ui::DBNavigator::nbDelete);
    DBNavigator1->ConfirmDelete = false;
    // The column captions stand over the grid's controls (same widths, offset and spacing).
    const int larguras[] = {50, 170, 110, 150, 150};
    auto* header = new QVBoxLayout(Panel1);
    header->setContentsMargins(DBCtrlGrid::kCellOffset + 1, 4, 4, 2);
    auto* titulo = new QHBoxLayout;
    titulo->addWidget(Label1);
    titulo->addStretch(1);
    titulo->addWidget(DBNavigator1);
    auto* colunas = new QHBoxLayout;
    colunas->setSpacing(DBCtrlGrid::kCellSpacing);
    colunas->addSpacing(larguras[0] + DBCtrlGrid::kCellSpacing);  // no spacing is added beside a spacer
    Label2->setFixedWidth(larguras[1]);
    Label3->setFixedWidth(larguras[2]);
    colunas->addWidget(Label2);
    colunas->addWidget(Label3);
    colunas->addWidget(Label4, 1);
    header->addLayout(titulo);
    header->addLayout(colunas);
    formLayout()->addWidget(Panel1);

    DBCtrlGrid1 = new DBCtrlGrid(this, QStringLiteral("DBCtrlGrid1"), 8);
    DBComboBox3 = new ui::DBComboBox(DBCtrlGrid1, QStringLiteral("DBComboBox3"));
    DBComboBox3->setItems({QStringLiteral("E"), QStringLiteral("OU")});
    DBComboBox1 = new ui::DBComboBox(DBCtrlGrid1, QStringLiteral("DBComboBox1"));
    DBComboBox2 = new ui::DBComboBox(DBCtrlGrid1, QStringLiteral("DBComboBox2"));
    DBComboBox2->setItems({"CONTENDO", "DENTRO", "DIFERENTE", "ENTRE", "FINALIZADO", "IGUAL", "INICIADO", "MAIOR",
                           "MAIOR IGUAL", "MENOR", "MENOR IGUAL", "NULO"});
    DBEdit1 = new FiltroDBEdit(DBCtrlGrid1, QStringLiteral("DBEdit1"));
    DBEdit2 = new FiltroDBEdit(DBCtrlGrid1, QStringLiteral("DBEdit2"));
    // Matches the default operator IGUAL, which has no second value; DBEdit2Click sets the cursor
    // again according to the row's operator.
    DBEdit2->setCursor(Qt::ForbiddenCursor);
    QWidget* controles[] = {DBComboBox3, DBComboBox1, DBComboBox2, DBEdit1, DBEdit2};
    for (int i = 0; i < 5; ++i) {
        // The array holds plain widgets, so the data-aware side is reached by a cast at run time.
        // The result is used unchecked: whatever is put in this array must be a DataAware.
        auto* aware = dynamic_cast<ui::DataAware*>(controles[i]);
        aware->setDataSource(&DS_Criterio);
        aware->setDataField(QString::fromLatin1(kCampos[i]));
        DBCtrlGrid1->addControl(controles[i], QString::fromLatin1(kCampos[i]), larguras[i],
                                controles[i] == DBComboBox1
                                    ? std::function<QString(const QString&)>([this](const QString& n) { return tituloCampo(n); })
                                    : std::function<QString(const QString&)>());
    }
    // The field box shows captions and keeps the field's name in CAMPO.
    DBComboBox1->link().onDataChange = [this] {
        db::Field* f = DBComboBox1->field();
        const std::string nome = f ? f->asString() : std::string();
        // Position i in nomesCampos_ is item i of the box, because Filtro fills both in one loop.
        // That makes the index the bridge between name and caption.
        for (std::size_t i = 0; i < nomesCampos_.size(); ++i)
            if (db::sameName(nomesCampos_[i], nome)) {
                DBComboBox1->setItemIndex(static_cast<int>(i));
                return;
            }
        // A stored field that this query does not have is still shown, by its caption, without
        // selecting an item.
        DBComboBox1->setText(nome.empty() ? QString() : tituloCampo(QString::fromStdString(nome)));
    };
    DBComboBox1->link().onWrite = [this] {
        // The reverse way: choosing the third item writes nomesCampos_[2] and not its caption.
        // Text that matches no item is stored as it stands.
        const int i = DBComboBox1->ItemIndex();
        DBComboBox1->field()->setAsString(i >= 0 && i < static_cast<int>(nomesCampos_.size())
                                              ? nomesCampos_[static_cast<std::size_t>(i)]
                                              : DBComboBox1->Text().toStdString());
    };
    DBCtrlGrid1->setDataSource(&DS_Criterio);
    formLayout()->addWidget(DBCtrlGrid1, 1);

    DBEdit1->OnClick = ui::handler(this, &TF_FiltroGlobal2::DBEdit1Click);
    DBEdit2->OnClick = ui::handler(this, &TF_FiltroGlobal2::DBEdit2Click);
    DBEdit2->OnDblClick = ui::handler(this, &TF_FiltroGlobal2::DBEdit2Click);
    // Focus can also arrive by keyboard, so entering the box checks the operator just as a click
    // does.
    DBEdit2->OnEnter = ui::handler(this, &TF_FiltroGlobal2::DBEdit2Click);
    DBComboBox2->OnChange = ui::handler(this, &TF_FiltroGlobal2::DBComboBox2Change);
    setClientSize(700, 330);
}

// The grid and the controls call back into this form (the field names, the captions) whenever
// their source changes: they leave the criteria's source here, while every member still lives,
// not from the source's own destructor after the names and captions are gone.
TF_FiltroGlobal2::~TF_FiltroGlobal2() {
    DBCtrlGrid1->setDataSource(nullptr);
    QWidget* controles[] = {DBComboBox3, DBComboBox1, DBComboBox2, DBEdit1, DBEdit2};
    // The same cast as in the constructor, so this list has to name the same controls that were
    // bound there.
    for (QWidget* c : controles) dynamic_cast<ui::DataAware*>(c)->setDataSource(nullptr);
}

void TF_FiltroGlobal2::B_OK1Click(QObject*) {
    setModalResult(ui::mrOk);
}

void TF_FiltroGlobal2::B_Cancela1Click(QObject*) {
    setModalResult(ui::mrCancel);
}

void TF_FiltroGlobal2::Q_CriterioAfterInsert(db::DataSet& DataSet) {
    DataSet.FieldByName("CONECTOR").setAsString("E");
    DataSet.FieldByName("OPERADOR").setAsString("IGUAL");
    // Filled only while null, so a field already present in the new row is kept. CampoDefault is
    // the first column of the query given to Filtro.
    if (DataSet.FieldByName("CAMPO").isNull()) DataSet.FieldByName("CAMPO").setAsString(CampoDefault);
}

namespace {

std::string operador(db::DataSet& criterios) {
    // Without an open table the operator is empty, which leaves the first value editable and the
    // second closed.
    return criterios.Active() ? criterios.FieldByName("OPERADOR").asString() : std::string();
}

void editavel(ui::DBEdit* edit, bool sim) {
    // The cursor is changed together with the read-only state so that it shows whether the box
    // accepts text.
    edit->setReadOnly(!sim);
    edit->setCursor(sim ? Qt::IBeamCursor : Qt::ForbiddenCursor);
}

} // namespace

void TF_FiltroGlobal2::DBEdit1Click(QObject*) {
    // NULO compares with nothing, so it is the one operator that closes the first value.
    editavel(DBEdit1, operador(Q_Criterio) != "NULO");
}

void TF_FiltroGlobal2::DBEdit2Click(QObject*) {
    editavel(DBEdit2, operador(Q_Criterio) == "ENTRE");
}

// Removes values that the chosen operator does not use, so they cannot stay in a row where their
// box is closed. ENTRE uses both and changes nothing.
void TF_FiltroGlobal2::DBComboBox2Change(QObject*) {
    // Takes the operator from the box and not from the row's field.
    const std::string op = DBComboBox2->Text().toStdString();
    if (op == "ENTRE" || !Q_Criterio.Active() || Q_Criterio.IsEmpty()) return;
    // The row has to be in edit state before its fields are changed.
    Q_Criterio.Edit();
    if (op == "NULO") Q_Criterio.FieldByName("VALOR1").clear();
    Q_Criterio.FieldByName("VALOR2").clear();
}

QString TF_FiltroGlobal2::tituloCampo(const QString& nome) const { return Titulos(nome); }

// Copies the rows in table order, which is also the order of the conditions. The walk leaves the
// table at its end; Filtro goes back to the first row at the next opening.
std::vector<CriterionRow> TF_FiltroGlobal2::criterios() {
    std::vector<CriterionRow> rows;
    for (Q_Criterio.First(); !Q_Criterio.Eof(); Q_Criterio.Next()) {
        auto v = [&](int i) { return Q_Criterio.FieldByName(kCampos[i]).asString(); };
        // Filled by position: the five values follow kCampos, so the members of CriterionRow have
        // to keep that order.
        rows.push_back({v(0), v(1), v(2), v(3), v(4)});
    }
    return rows;
}

void TF_FiltroGlobal2::Filtro(db::Query& MTable) {
    const std::vector<FilterColumn> colunas = filterColumns(MTable);
    Titulos.leCampos(MTable);
    QStringList titulos;
    // Emptied and filled again for each query, in step with titulos; the field box depends on both
    // having the same order.
    nomesCampos_.clear();
    for (const FilterColumn& c : colunas) {
        nomesCampos_.push_back(c.name);
        titulos << tituloCampo(QString::fromStdString(c.name));
    }
    DBComboBox1->setItems(titulos);
    CampoDefault = colunas.empty() ? std::string() : colunas.front().name;
    ParametersValues = paramsOf(MTable);
    // Clears ParametersValues on each way out of Filtro, including cancel and exceptions, so the
    // values last only for this call.
    struct Esquece {
        std::vector<FilterParam>& v;
        ~Esquece() { v.clear(); }
    } esquece{ParametersValues};
    // Copied before the dialog opens; aplica works from these lines.
    const std::vector<std::string> linhas = MTable.SQL().lines();
    // Opened only when closed, so the criteria entered in an earlier call are still there.
    if (!Q_Criterio.Active()) Q_Criterio.Open();
    Q_Criterio.First();
    // Called by hand because the items were replaced above, and the box has to find its index
    // again in the new list.
    DBComboBox1->link().onDataChange();  // the criteria's fields by their captions
    // Reset before the dialog, so cancel, a rejected criterion and a failed opening all leave it
    // false.
    OK = false;
    if (ShowModal() != ui::mrOk) return;
    aplica(MTable, linhas);
}

// Works in two stages: the lines are built and tested in QryTeste, and only after that is MTable
// touched. A rejected criterion leaves the caller's query as it was.
void TF_FiltroGlobal2::aplica(db::Query& MTable, const std::vector<std::string>& linhas) {
    const std::vector<CriterionRow> rows = criterios();
    const MarkedSql partes = splitMarkedSql(linhas);
    std::string existente;
    // Both halves of the remaining statement are gathered, since the criteria's parameters will
    // stand in the same text as the ones already there.
    for (const auto* parte : {&partes.base, &partes.tail})
        for (const std::string& l : *parte) existente += l + "\n";
    ParamNames nomes(existente);
    std::vector<std::string> where;
    SafeCriterion filtro;
    try {
        filtro = criteriaLines(rows, filterColumns(MTable), nomes, where);
        std::vector<std::string> teste = partes.base;
        teste.insert(teste.end(), where.begin(), where.end());
        // The false condition lets the database check the statement without returning rows. With
        // no criteria it has to open the WHERE itself; otherwise it joins the existing one with
        // AND.
        teste.push_back(rows.empty() ? "WHERE 1 = 0" : "AND 1 = 0");
        QryTeste.setDatabase(MTable.database());
        QryTeste.SQL().setLines(teste);
        bindParams(QryTeste, ParametersValues);
        bindParams(QryTeste, filtro.params);
        checkStatement(QryTeste);
    } catch (const InvalidDateError&) {
        ui::error(QString::fromUtf8(kDataInvalidaFormato));
        Abort();
    } catch (const SilentAbort&) {
        throw;
    } catch (const std::exception&) {
        ui::error(QStringLiteral("Erro no Critério de Seleção!"));
        // Returns without an exception; the caller sees the failure only through OK, which is
        // still false.
        return;
    }
    std::vector<std::string> nova = partes.base;
    // The new conditions go between the two parts, so whatever is in the tail stays behind the
    // WHERE.
    nova.insert(nova.end(), where.begin(), where.end());
    nova.insert(nova.end(), partes.tail.begin(), partes.tail.end());
    // Called while MTable still has its previous text, before setLines replaces it.
    keepUpdateTable(MTable);
    MTable.SQL().setLines(nova);
    // The values are bound after the new text is set, since they belong to that statement's
    // parameters: the list's own first, then the criteria's.
    bindParams(MTable, ParametersValues);
    bindParams(MTable, filtro.params);
    MTable.Open();
    // Reached only when the query has opened; an error in Open leaves the flag false.
    OK = true;
}

} // namespace orbek
