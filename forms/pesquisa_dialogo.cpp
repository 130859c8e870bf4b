/*
 * Runs modal search dialogs that show a query in a grid and return one value from the chosen row.
 * The base dialog builds the toolbar, search panel and menus, and every search trigger (button,
 * F3, Return in the panel) ends in Pesquisa(). The dialog by column wraps the caller's SQL, opens
 * it and lists its fields for choosing. Each search then swaps the condition inside that same
 * statement and reopens it. The grid, the column list and the final result all read the one shared
 * Query, so it must stay open until the value has been taken. A separate helper at the end
 * rewrites an integer field row by row through a rule.
 */
#include "forms/pesquisa_dialogo.h"
#include "platform/ui/text.h"

#include "forms/c_global_form.h"
#include "frame/titulo_coluna.h"
#include "platform/ui/screen.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>

namespace orbek {

namespace {

using ui::qs;

// The search text selects all it holds whenever it takes the focus other than by a click, as the
// plant's edits do: the text kept from the last search is then replaced by typing. (Selecting it
// once on show is not enough: the form's own focus moves while showing drop the selection.)
class SelecionaAoEntrar : public QObject {
public:
    using QObject::QObject;
    // The filter sees the event before the edit does, so selectAll is queued to run after the edit
    // has handled its focus change. Returning false lets that normal handling go on.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(e)->reason() != Qt::MouseFocusReason)
            if (auto* edit = qobject_cast<QLineEdit*>(o))
                QMetaObject::invokeMethod(edit, &QLineEdit::selectAll, Qt::QueuedConnection);
        return false;
    }
};

} // namespace

PesquisaDialogo::PesquisaDialogo(QWidget* Owner, const QString& nomeForm, const QString& nomeBotao,
                                 const QString& captionBotao, const QString& hintBotao)
    : ui::Form(Owner) {
    setObjectName(nomeForm);
    setCaption(QStringLiteral("Pesquisa "));
    setPosition(ui::FormPosition::ScreenCenter);
    setClientSize(560, 400);
    DataSource1.setDataSet(&Query);

    ToolBarFrame f = buildToolBarFrame(this, formLayout(), false);
    Panel_ToolBar = f.Panel_ToolBar;
    Bevel_Panel = f.Bevel_Panel;
    Panel_TopToolBar = f.Panel_TopToolBar;
    ToolBar1 = f.ToolBar1;
    B_OK = ToolBar1->addButton(QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = ToolBar1->addButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    B_Tabela = ToolBar1->addButton(QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"));
    B_Tabela->setVisible(false);
    botaoPesquisa_ = ToolBar1->addButton(nomeBotao, captionBotao, hintBotao);
    B_OK->OnClick = ui::handler(this, &PesquisaDialogo::B_OKClick);
    B_Cancela->OnClick = ui::handler(this, &PesquisaDialogo::B_CancelaClick);
    botaoPesquisa_->OnClick = [this](QObject*) { Pesquisa(); };

    Panel1 = new ui::Panel(this, QStringLiteral("Panel1"));
    linhaPainel_ = new QHBoxLayout(Panel1);
    linhaPainel_->setContentsMargins(4, 4, 4, 4);
    Word_Search = new ui::Edit(Panel1, QStringLiteral("Word_Search"));
    // The filter is a child of the edit it watches, so both are destroyed together.
    Word_Search->installEventFilter(new SelecionaAoEntrar(Word_Search));
    linhaPainel_->addWidget(Word_Search, 1);
    formLayout()->addWidget(Panel1);

    PopupMenu1 = new ui::PopupMenu(this, QStringLiteral("PopupMenu1"));
    // The item's object name is the button caption without its ampersand plus "1": a caption
    // "&Pesquisa" gives "Pesquisa1".
    itemPesquisa_ = PopupMenu1->addItem(QString(captionBotao).remove(QLatin1Char('&')) + QStringLiteral("1"),
                                        captionBotao, QKeySequence(Qt::Key_F3), [this](QObject*) { Pesquisa(); });
    OK1 = PopupMenu1->addItem(QStringLiteral("OK1"), QStringLiteral("OK"), QKeySequence(Qt::Key_Return),
                              [this](QObject*) { B_OK->Click(); });
    Cancela1 = PopupMenu1->addItem(QStringLiteral("Cancela1"), QStringLiteral("Cancela"),
                                   QKeySequence(Qt::Key_Escape), [this](QObject*) { B_Cancela->Click(); });
    setPopupMenu(PopupMenu1);

    PopupMenu2 = new ui::PopupMenu(Panel1, QStringLiteral("PopupMenu2"));
    // Return is also the key of OK1 in the form's menu; this item belongs to the search panel's
    // menu. After the search, focus moves to the grid only if colocaGrade has placed one and the
    // form is still visible.
    Localizar2 = PopupMenu2->addItem(QStringLiteral("Localizar2"), QStringLiteral("&Localizar"),
                                     QKeySequence(Qt::Key_Return), [this](QObject*) {
                                         Pesquisa();
                                         if (grade_ && Visible()) setActiveControl(grade_);
                                     });
    Panel1->setPopupMenu(PopupMenu2);
}

void PesquisaDialogo::B_OKClick(QObject*) { setModalResult(ui::mrOk); }

void PesquisaDialogo::B_CancelaClick(QObject*) { setModalResult(ui::mrCancel); }

// The menu item is disabled along with hiding the panel, so that F3 does not start a search whose
// text field cannot be seen.
void PesquisaDialogo::mostraPesquisa(bool mostra) {
    Panel1->setVisible(mostra);
    botaoPesquisa_->setVisible(mostra);
    itemPesquisa_->setEnabled(mostra);
}

// textChanged reports only later edits, so the button's first state is set by hand. Each call adds
// another connection, so one call per dialog is enough.
void PesquisaDialogo::pesquisaSoComTexto() {
    botaoPesquisa_->setEnabled(!Word_Search->Text().isEmpty());
    connect(Word_Search, &QLineEdit::textChanged, this,
            [this](const QString& texto) { botaoPesquisa_->setEnabled(!texto.isEmpty()); });
}

// Titles are redone in AfterOpen because every search closes and reopens the Query. The assignment
// takes the place of any AfterOpen handler set before.
void PesquisaDialogo::colocaGrade(ui::DataGrid* grade) {
    grade_ = grade;
    Query.AfterOpen = [this](db::DataSet&) { tituloColunas(); };
    grade->setDataSource(&DataSource1);
    grade->setReadOnly(true);
    grade->OnDblClick = [this](QObject*) { B_OK->Click(); };
    formLayout()->addWidget(grade, 1);
}

// A caption still equal to its field name counts as untitled; any other caption is kept. The
// header is repainted once, and only if some caption changed.
void PesquisaDialogo::tituloColunas() {
    if (!grade_) return;
    bool mudou = false;
    for (ui::GridColumn* c : grade_->columns())
        if (!c->fieldName.isEmpty() && c->caption == c->fieldName) {
            const QString titulo = TituloColuna(c->fieldName);
            if (titulo != c->caption) {
                c->caption = titulo;
                mudou = true;
            }
        }
    if (mudou) grade_->horizontalHeader()->viewport()->update();
}

// Numero counts from 1 while Fields counts from 0, so 3 reads Fields(2) of the current row. Zero,
// a number past the last field, or a closed or empty query gives an empty value.
db::Value PesquisaDialogo::valorDaColuna(int Numero) const {
    if (!Query.Active() || Query.IsEmpty() || Numero < 1 || Numero > Query.FieldCount()) return {};
    return const_cast<db::Query&>(Query).Fields(Numero - 1).value();
}

// Fecha closes the Query on every way out, including an exception from ShowModal. Its destructor
// runs after the return value has been built, so the field is still read from an open query.
// Errors on closing are swallowed because a destructor must not throw.
db::Value PesquisaDialogo::escolhe(int ResultField) {
    struct Fecha {
        db::Query& q;
        ~Fecha() {
            try {
                q.Close();
            } catch (...) {
            }
        }
    } fecha{Query};
    if (ShowModal() != ui::mrOk) return {};
    return valorDaColuna(ResultField);
}

// ---- search by column ----

PesquisaPorColuna::PesquisaPorColuna(QWidget* Owner, const QString& nomeForm, const QString& nomeBotao,
                                     const QString& captionBotao, const QString& hintBotao,
                                     const std::vector<std::string>& operadores)
    : PesquisaDialogo(Owner, nomeForm, nomeBotao, captionBotao, hintBotao) {
    ComboBox1 = new ui::ComboBox(Panel1, QStringLiteral("ComboBox1"));
    ComboBox2 = new ui::ComboBox(Panel1, QStringLiteral("ComboBox2"));
    QStringList ops;
    for (const auto& o : operadores) ops << qs(o);
    ComboBox2->setItems(ops);
    // The three radio buttons share Panel1 as parent, which is what makes Qt treat them as
    // mutually exclusive.
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    RadioMaiuscula->setChecked(true);
    // Inserting at 0 and 1 puts both lists ahead of the search text the base class already placed;
    // the radio buttons go after it.
    linhaPainel()->insertWidget(0, ComboBox1);
    linhaPainel()->insertWidget(1, ComboBox2);
    for (QWidget* w : {static_cast<QWidget*>(RadioMaiuscula), static_cast<QWidget*>(RadioMinuscula),
                       static_cast<QWidget*>(RadioIdentico)})
        linhaPainel()->addWidget(w);
}

std::string PesquisaPorColuna::Predicado(const std::string& operador, const std::string& valor) const {
    return MontaPredicado(operador, valor).texto;
}

// Needs an open Query, since the fields come from it. The names stored in colunas_ are the same
// strings shown in the list, which lets aplicaCondicao find the column by plain equality.
void PesquisaPorColuna::listaColunas() {
    colunas_.clear();
    QStringList nomes;
    for (int i = 0; i < Query.FieldCount(); ++i) {
        db::Field& f = Query.Fields(i);
        nomes << qs(f.FieldName());
        colunas_.emplace_back(nomes.back(), colunaPesquisa(f));
    }
    ComboBox1->setItems(nomes);
}

// Goes backwards so that a removal does not shift items still to be checked. Only the visible list
// changes; colunas_ keeps its entry.
void PesquisaPorColuna::retiraColuna(const QString& nome) {
    for (int i = ComboBox1->count() - 1; i >= 0; --i)
        if (ComboBox1->itemText(i).toUpper() == nome.toUpper()) ComboBox1->removeItem(i);
}

// Both defaults count from 1. With 2 columns, DefaultField 2 selects index 1, while 3 or 0 gives
// -1, no selection.
void PesquisaPorColuna::escolhePosicoes(int DefaultField, int DefaultOperator) {
    ComboBox1->setItemIndex(DefaultField - 1 < ComboBox1->count() ? DefaultField - 1 : -1);
    ComboBox2->setItemIndex(DefaultOperator - 1 < ComboBox2->count() ? DefaultOperator - 1 : -1);
}

ModoComparacao PesquisaPorColuna::modo() const {
    if (RadioMinuscula->isChecked()) return ModoComparacao::Minusculas;
    if (RadioIdentico->isChecked()) return ModoComparacao::Identico;
    return ModoComparacao::Maiusculas;
}

void PesquisaPorColuna::aplicaCondicao(const std::vector<std::string>& linhasExtras) {
    ui::HourGlass ampulheta;
    const QString nome = ComboBox1->Text();
    // Fallback for a name that is not in colunas_: it is compared as a text column.
    ColunaPesquisa coluna{colunaPorNome(nome.toStdString()), db::FieldType::String};
    for (const auto& [n, c] : colunas_)
        if (n == nome) coluna = c;
    // The condition is built before the Query is closed, so an exception here leaves the current
    // results on screen.
    const ComparacaoPesquisa c =
        MontaCondicao(coluna, modo(), ComboBox2->Text().toStdString(), Word_Search->Text().toStdString());
    Query.Close();
    db::Lines& sql = Query.SQL();
    sql.BeginUpdate();
    const int depois = TrocaCondicao(sql, c.texto);
    // Extra lines follow the position TrocaCondicao returned, in their own order: if it returns 5,
    // two extras land at 6 and 7.
    for (std::size_t i = 0; i < linhasExtras.size(); ++i) sql.Insert(depois + 1 + static_cast<int>(i), linhasExtras[i]);
    sql.EndUpdate();
    // The searched value travels as a parameter apart from the condition text, and is bound once
    // the new statement is complete.
    Query.ParamByName(kParametroPesquisa).setValue(c.valor);
    Query.Open();
}

db::Value PesquisaPorColuna::abreSql(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                     pgStyle Style, const std::string& OrderField, bool semRowid,
                                     const ParametrosPesquisa& Parametros) {
    Query.Close();
    // As a derived table, the caller's statement can be ordered by its result columns without
    // touching its own text.
    EnvolveSql(Query.SQL(), "SELECT * FROM (", SQL, ") T");
    const std::string ordem = aparaPesquisa(OrderField);
    if (!ordem.empty()) Query.SQL().Add("ORDER BY " + colunaPorNome(ordem));
    for (const auto& [nome, valor] : Parametros) Query.ParamByName(nome).setValue(valor);
    Query.Open();
    estilo_ = Style;
    mostraPesquisa(Style == pgWordSearch);
    if (Style == pgWordSearch) {
        listaColunas();
        // Positions are chosen before ROWID is removed, so DefaultField counts the columns as the
        // query returns them, ROWID included.
        escolhePosicoes(DefaultField, DefaultOperator);
        if (semRowid) retiraColuna(QStringLiteral("ROWID"));
    }
    return escolhe(ResultField);
}

void PesquisaPorColuna::ordenaPorTitulo(ui::GridColumn* Column) {
    sortGridByColumn(Column, WhereMarkerRule::WhenMissingFromText);
}

// Campo counts from 0, unlike the column numbers of the dialogs. Rows are posted only when regra
// changes the value: with a rule turning 0 into 1 and keeping 1, rows already at 1 are skipped. A
// null field is always written. Controls stay disabled during the walk and are enabled again on
// both exits; the starting row is restored only when the walk completes.
void MarcaLinhas(db::DataSet& Dados, int Campo, int (*regra)(int)) {
    if (!Dados.Active() || Dados.IsEmpty()) return;
    Dados.CheckBrowseMode();
    const db::Bookmark onde = Dados.GetBookmark();
    Dados.DisableControls();
    try {
        for (Dados.First(); !Dados.Eof(); Dados.Next()) {
            db::Field& campo = Dados.Fields(Campo);
            const int novo = regra(static_cast<int>(campo.asInteger()));
            if (novo == campo.asInteger() && !campo.isNull()) continue;
            Dados.Edit();
            campo.setAsInteger(novo);
            Dados.Post();
        }
    } catch (...) {
        Dados.EnableControls();
        throw;
    }
    if (Dados.BookmarkValid(onde)) Dados.GotoBookmark(onde);
    Dados.EnableControls();
}

} // namespace orbek
