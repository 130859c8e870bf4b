/*
 * Runs the lookup described by parametrosPesquisa and returns the chosen values. Open copies the
 * parameters into members, opens the wrapped statement, binds the grid's fixed columns to its
 * fields and shows the form modally. FormShow and later searches go through pesquisa, which
 * rebuilds the SQL and adds the active-flag condition. After OK, escolhidos reads the values from
 * Query, which therefore has to stay open until then. Ticks are edits to field 0 of that query.
 */
#include "forms/u_pesquisa_global5_report.h"
#include "platform/ui/text.h"

#include "forms/u_pesquisa_global5.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"

#include <QHeaderView>

namespace orbek {

ui::FormRef<TF_PesquisaGlobal5Report> F_PesquisaGlobal5Report;

namespace {

using ui::qs;

// Passed to MarcaLinhas for field 0 by the three selection buttons. The first two ignore the old
// value.
int selecionar(int) { return 1; }
int desmarcar(int) { return 0; }
// 1 becomes 0; 0 and other values count as unticked and become 1.
int inverter(int v) { return v == 1 ? 0 : 1; }

} // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* Owner)
    : PesquisaPorColuna(Owner, QStringLiteral("F_PesquisaGlobal5Report"), QStringLiteral("B_Localiza"),
                        QStringLiteral("&Localizar"), QStringLiteral("Localiza um registro"), OperadoresPesquisa5()) {
    B_Localiza = botaoPesquisa();
    Localizar1 = itemPesquisa();
    B_Localiza->OnClick = ui::handler(this, &TF_PesquisaGlobal5Report::B_LocalizaClick);
    pesquisaSoComTexto();

    pnlMultiplasSelecao = new ui::Panel(this, QStringLiteral("pnlMultiplasSelecao"));
    auto* linhaSelecao = new QHBoxLayout(pnlMultiplasSelecao);
    b_SelecionarTodos = new ui::Button(pnlMultiplasSelecao, QStringLiteral("b_SelecionarTodos"), QStringLiteral("Selecionar Todos"));
    b_DesmarcarTodos = new ui::Button(pnlMultiplasSelecao, QStringLiteral("b_DesmarcarTodos"), QStringLiteral("Desmarcar Todos"));
    b_InverterSelecao = new ui::Button(pnlMultiplasSelecao, QStringLiteral("b_InverterSelecao"), QStringLiteral("Inverter Seleção"));
    for (ui::Button* b : {b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao}) linhaSelecao->addWidget(b);
    linhaSelecao->addStretch(1);
    b_SelecionarTodos->OnClick = ui::handler(this, &TF_PesquisaGlobal5Report::b_SelecionarTodosClick);
    b_DesmarcarTodos->OnClick = ui::handler(this, &TF_PesquisaGlobal5Report::b_DesmarcarTodosClick);
    b_InverterSelecao->OnClick = ui::handler(this, &TF_PesquisaGlobal5Report::b_InverterSelecaoClick);
    formLayout()->addWidget(pnlMultiplasSelecao);

    pnlAtivo = new ui::Panel(this, QStringLiteral("pnlAtivo"));
    auto* linhaAtivo = new QHBoxLayout(pnlAtivo);
    chkAtivos = new ui::CheckBox(pnlAtivo, QStringLiteral("chkAtivos"), QStringLiteral("Ativos"));
    chkInativos = new ui::CheckBox(pnlAtivo, QStringLiteral("chkInativos"), QStringLiteral("Inativos"));
    // Set before OnClick is attached below, so it cannot start a search while the form is being
    // built.
    chkAtivos->setChecked(true);
    linhaAtivo->addWidget(chkAtivos);
    linhaAtivo->addWidget(chkInativos);
    linhaAtivo->addStretch(1);
    chkAtivos->OnClick = ui::handler(this, &TF_PesquisaGlobal5Report::B_LocalizaClick);
    chkInativos->OnClick = ui::handler(this, &TF_PesquisaGlobal5Report::B_LocalizaClick);
    formLayout()->addWidget(pnlAtivo);

    cxGrid1 = new ui::CxGrid(this, QStringLiteral("cxGrid1"));
    grdColunSelecionado = cxGrid1->addColumn(QString(), QString(), 24, QStringLiteral("grdColunSelecionado"));
    grdColunSelecionado->kind = ui::GridColumn::Kind::CheckBox;
    // The same 1 and 0 that the selection buttons write and escolhidos compares with.
    grdColunSelecionado->valueChecked = db::Value(1);
    grdColunSelecionado->valueUnchecked = db::Value(0);
    // Created without a field name: Open binds them anew for each statement.
    for (std::size_t i = 0; i < grdColunas.size(); ++i) {
        grdColunas[i] = cxGrid1->addColumn(QString(), QString(), 100, QStringLiteral("grdColuna%1").arg(i + 1));
        grdColunas[i]->readOnly = true;
    }
    grdAtivo = cxGrid1->addColumn(QString(), QString(), 40, QStringLiteral("grdAtivo"));
    grdAtivo->readOnly = true;
    grdAtivo->setVisible(false);
    colocaGrade(cxGrid1);
    // Ticking needs an editable grid; the data columns stay locked through their own readOnly.
    cxGrid1->setReadOnly(false);
    cxGrid1->OnDblClick = ui::handler(this, &TF_PesquisaGlobal5Report::cxGrid1DblClick);
    // The current cell's colours win over the inactive mark. Elsewhere, while the active panel is
    // in use, a flag other than 1 turns the text red; without the panel the text is black.
    cxGrid1->OnCellStyle = [this](const ui::GridCell& cell, ui::CellStyle& estilo) {
        if (cell.current) {
            estilo.text = Qt::white;
            estilo.background = QColor(10, 36, 106);
        } else {
            estilo.text = painelAtivo_ && !(cell.valueOf(qs(campoAtivo_)) == db::Value(1)) ? Qt::red : Qt::black;
        }
    };

    // Posted ticks go to the cache, and the update statements hold nothing but a comment.
    Query.setCachedUpdates(true);
    UpdateSQL1.InsertSQL().Add("/* nada: a seleção fica em memória */");
    UpdateSQL1.ModifySQL().Add("/* nada: a seleção fica em memória */");
    UpdateSQL1.DeleteSQL().Add("/* nada: a seleção fica em memória */");
    Query.setUpdateObject(&UpdateSQL1);
    Query.AfterOpen = [this](db::DataSet& d) {
        tituloColunas();
        escondeRowid(*cxGrid1, d);
    };

    OnShow = ui::handler(this, &TF_PesquisaGlobal5Report::FormShow);
    OnCloseQuery = [this](QObject* s, bool& pode) { FormCloseQuery(s, pode); };
}

// Leaves Query closed, with sql_ wrapped as derived table T, so that conditions can be added
// outside it whatever WHERE the statement already has. Each search starts again from sql_, so
// conditions of an earlier search do not pile up.
void TF_PesquisaGlobal5Report::montaSql() {
    Query.Close();
    EnvolveSql(Query.SQL(), "SELECT T.*  FROM (", sql_, ") T ");
}

// OK with no rows or no ticks gives an empty vector, while cancelling or an exception gives
// nullopt; callers can tell the two apart.
std::optional<std::vector<std::string>> TF_PesquisaGlobal5Report::Open() {
    std::optional<std::vector<std::string>> resultado;
    try {
        // A reference, not a copy: FormCloseQuery resets this same object on cancel, so what is
        // needed after ShowModal is kept in members such as resultField_.
        const TParametrosPesquisa& p = parametrosPesquisa;
        multipla_ = p.utilizaMultiplasSelecao;
        grdColunSelecionado->setVisible(multipla_);
        pnlMultiplasSelecao->setVisible(multipla_);
        campoAtivo_ = p.nomeCampoAtivo;
        // Without a given name, the text ATIVO anywhere in the statement, in any letter case,
        // selects the column of that name.
        if (campoAtivo_.empty() && QString::fromStdString(p.Sql).toUpper().contains(QStringLiteral("ATIVO")))
            campoAtivo_ = "ATIVO";
        painelAtivo_ = !campoAtivo_.empty();
        pnlAtivo->setVisible(painelAtivo_);
        resultField_ = p.ResultField;
        sql_ = p.Sql;

        // The columns name the fields of the new statement once it is open, never an earlier one's.
        for (ui::GridColumn* c : cxGrid1->columns()) c->fieldName.clear();
        // Opened without conditions first, because the bindings below need the field names.
        // FormShow runs the filtered search afterwards.
        montaSql();
        Query.Open();
        // When the field exists, its own spelling replaces the given one, so the grid and the cell
        // style look it up by the same name. Otherwise colunaPorNome builds the SQL column from
        // the name alone.
        db::Field* ativo = painelAtivo_ ? Query.FindField(campoAtivo_) : nullptr;
        if (ativo) campoAtivo_ = ativo->FieldName();
        colunaAtivo_ = ativo ? quotedColumnName(*ativo) : colunaPorNome(campoAtivo_);
        grdAtivo->fieldName = qs(campoAtivo_);
        grdAtivo->changed();

        listaColunas();
        // Index of the next field to bind. With multiple selection field 0 is the tick, so of 4
        // fields grdColuna1 to grdColuna3 get 1, 2 and 3, and grdColuna4 onwards are hidden.
        int campo = 0;
        if (multipla_) {
            grdColunSelecionado->fieldName = qs(Query.Fields(0).FieldName());
            grdColunSelecionado->caption.clear();
            grdColunSelecionado->changed();
            campo = 1;
        }
        for (ui::GridColumn* c : grdColunas) {
            const bool usada = campo < Query.FieldCount();
            if (usada) {
                c->fieldName = qs(Query.Fields(campo).FieldName());
                c->caption = qs(Query.Fields(campo).displayLabel());
            }
            // The test on usada comes first so that Fields is not read past the last field. A
            // ROWID field was already hidden by AfterOpen, when these columns had no names yet,
            // and its column takes that over here.
            c->setVisible(usada && Query.Fields(campo).visible());
            c->changed();
            ++campo;
        }
        // Up to three fields, the tick included, share the grid's width; from four on each column
        // fits its contents.
        cxGrid1->horizontalHeader()->setSectionResizeMode(Query.FieldCount() > 3 ? QHeaderView::ResizeToContents
                                                                                  : QHeaderView::Stretch);
        // The flag and the tick are not offered as search columns. They are taken out before
        // escolhePosicoes, since DefaultField is a position in the remaining list.
        if (painelAtivo_) retiraColuna(qs(campoAtivo_));
        if (multipla_) retiraColuna(QStringLiteral("SEL"));
        escolhePosicoes(p.DefaultField, p.DefaultOperator);

        if (ShowModal() == ui::mrOk) {
            resultado = escolhidos();
            parametrosPesquisa = TParametrosPesquisa{};
        }
    } catch (...) {
        resultado.reset();
        parametrosPesquisa = TParametrosPesquisa{};
        ui::handleException(this, std::current_exception());
    }
    // Runs on success, cancel and failure alike. An error while closing is dropped so that values
    // already chosen are still returned.
    try {
        Query.Close();
    } catch (...) {
    }
    return resultado;
}

std::vector<std::string> TF_PesquisaGlobal5Report::escolhidos() {
    std::vector<std::string> itens;
    // ResultField 2 means index 2 with ticks, as SEL takes index 0, and index 1 without them.
    const int coluna = multipla_ ? resultField_ : resultField_ - 1;
    if (!Query.Active() || Query.IsEmpty() || coluna < 0 || coluna >= Query.FieldCount()) return itens;
    // Ends a pending edit first, so that a tick just made on the current row is counted.
    Query.CheckBrowseMode();
    if (!multipla_ || Query.RecordCount() == 1) {
        if (multipla_) Query.First();
        itens.push_back(Query.Fields(coluna).asString());
        return itens;
    }
    // Keeps the grid from following the cursor while the loop walks through the rows.
    Query.DisableControls();
    for (Query.First(); !Query.Eof(); Query.Next())
        if (Query.Fields(0).value() == db::Value(1)) itens.push_back(Query.Fields(coluna).asString());
    Query.EnableControls();
    return itens;
}

void TF_PesquisaGlobal5Report::FormShow(QObject*) {
    setActiveControl(Word_Search);
    Word_Search->selectAll();
    // Changing the boxes may raise their OnClick. The flag makes B_LocalizaClick ignore it, which
    // would otherwise search with escolheUnica set and could press OK while the form is only just
    // opening.
    mostrando_ = true;
    chkAtivos->setChecked(true);
    chkInativos->setChecked(false);
    mostrando_ = false;
    // The first search only lists: a single row waits for the user's OK.
    pesquisa(false);
}

void TF_PesquisaGlobal5Report::B_LocalizaClick(QObject*) {
    if (!mostrando_) pesquisa(true);
}

void TF_PesquisaGlobal5Report::Pesquisa() { B_LocalizaClick(B_Localiza); }

void TF_PesquisaGlobal5Report::pesquisa(bool escolheUnica) {
    // With both boxes cleared the search stops before montaSql, so the rows already listed remain.
    if (painelAtivo_ && !chkAtivos->Checked() && !chkInativos->Checked()) {
        ui::showMessage(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
        return;
    }
    montaSql();
    std::vector<std::string> extras;
    // Both boxes ticked adds no condition. Only "Inativos" ticked adds the flag column with " =
    // 0". A row whose flag is null matches neither comparison, so it is listed only when both are
    // ticked.
    if (painelAtivo_ && chkAtivos->Checked() != chkInativos->Checked())
        extras.push_back("AND " + colunaAtivo_ + (chkAtivos->Checked() ? " = 1" : " = 0"));
    aplicaCondicao(extras);
    if (escolheUnica && Query.RecordCount() == 1) B_OK->Click();
    else if (Query.RecordCount() > 1) Query.First();
}

// Ticks the current row before pressing OK, so that escolhidos returns it together with the rows
// ticked earlier.
void TF_PesquisaGlobal5Report::cxGrid1DblClick(QObject*) {
    if (multipla_ && Query.Active() && !Query.IsEmpty()) {
        Query.Edit();
        Query.Fields(0).setValue(1);
        Query.Post();
    }
    B_OK->Click();
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick(QObject*) { MarcaLinhas(Query, 0, selecionar); }
void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick(QObject*) { MarcaLinhas(Query, 0, desmarcar); }
void TF_PesquisaGlobal5Report::b_InverterSelecaoClick(QObject*) { MarcaLinhas(Query, 0, inverter); }

// CanClose is left alone, so closing is not prevented here. After OK the reset is left to Open.
void TF_PesquisaGlobal5Report::FormCloseQuery(QObject*, bool&) {
    if (ModalResult() != ui::mrOk) parametrosPesquisa = TParametrosPesquisa{};
}

} // namespace orbek
