/*
 * Builds a selection criterion and a sort list over a list's query and turns them into one checked
 * statement. The operator buttons only append text to MemoWhere, so typed and built criteria take
 * the same path through monta. Filtro prepares the columns, parameters and field lists, then
 * reaches monta directly or through the OK button; monta leaves its result in ResultCommand and
 * ParametersValues. SQL_MAINTABLE and CONDICAO_EXTRA must be set before Filtro is called, because
 * monta reads them.
 */
#include "forms/u_filtro_global.h"

#include "platform/db/errors.h"
#include "platform/db/sql_params.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orbek {

// --- list box ---

ListBox::ListBox(QWidget* parent, const QString& name, bool sorted) : Control(parent) {
    setObjectName(name);
    // Sorting follows the text shown, that is the caption, and not the field name kept behind it.
    setSortingEnabled(sorted);
}

QStringList ListBox::Items() const {
    QStringList out;
    // The name comes from the user role, not from the visible text: an entry shown with
    // "(decrescente)" is still returned as "NAME desc".
    for (int i = 0; i < count(); ++i) out << item(i)->data(Qt::UserRole).toString();
    return out;
}

void ListBox::setItems(const QStringList& items) {
    clear();
    for (const QString& e : items) {
        // The caption is worked out once, when the item is made. If the captions change later, the
        // items have to be set again to show them.
        auto* i = new QListWidgetItem(Mostra ? Mostra(e) : e);
        i->setData(Qt::UserRole, e);
        QListWidget::addItem(i);
    }
    if (isSortingEnabled()) sortItems();
}

void ListBox::addItem(const QString& text) {
    auto* i = new QListWidgetItem(Mostra ? Mostra(text) : text);
    i->setData(Qt::UserRole, text);
    QListWidget::addItem(i);
    if (isSortingEnabled()) sortItems();
}

QString ListBox::selectedText() const {
    const QListWidgetItem* i = currentItem();
    // Qt keeps the current item and the selection apart, so an item can be current without being
    // selected; both are required here.
    return i && i->isSelected() ? i->data(Qt::UserRole).toString() : QString();
}

// --- dialog ---

namespace {

const QString kDesc = QStringLiteral(" desc");

// The name of a sort entry without its final " desc".
QString semDesc(const QString& entrada) {
    // The suffix is matched in any letter case. For "NOME desc" the 5 characters of " desc" are
    // cut from 9 and "NOME" remains; an entry without the suffix comes back unchanged.
    return entrada.endsWith(kDesc, Qt::CaseInsensitive) ? entrada.left(entrada.size() - kDesc.size()) : entrada;
}

// The literal of a value for a column; a date that does not read shows the date message and
// aborts the operation.
std::string literal(const FilterColumn& campo, const QString& valor) {
    try {
        return literalText(campo.type, valor.toStdString());
    } catch (const InvalidDateError&) {
        // The message is shown here and Abort then leaves the operation, so a caller never appends
        // half an expression to the criterion.
        ui::error(QString::fromUtf8(kDataInvalidaEstilo));
        Abort();
    }
}

} // namespace

TF_FiltroGlobal::TF_FiltroGlobal(QWidget* Owner)
    : DialogoOkCancela(Owner, QStringLiteral("F_FiltroGlobal"), QStringLiteral("Filtro"), false, QStringLiteral("B_OK"),
                       QStringLiteral("B_Cancela")) {
    // The base dialog has already created both buttons; these members are second names for the
    // same objects.
    B_OK = botaoOk;
    B_Cancela = botaoCancela;
    setBorderStyle(ui::BorderStyle::Dialog);
    setBorderIcons(true, false, false);
    setPosition(ui::FormPosition::ScreenCenter);
    B_OK->OnClick = ui::handler(this, &TF_FiltroGlobal::B_OKClick);
    B_Cancela->OnClick = ui::handler(this, &TF_FiltroGlobal::B_CancelaClick);
    Query1.setName("Query1");

    PageControl1 = new ui::PageControl(this, QStringLiteral("PageControl1"));
    formLayout()->addWidget(PageControl1, 1);

    // Criterion page: fields, operator buttons, the criterion text.
    TabSheet1 = PageControl1->addPage(QStringLiteral("TabSheet1"), QStringLiteral("Critério de Seleção"));
    auto* criterio = new QGridLayout(TabSheet1);
    criterio->addWidget(new ui::Label(TabSheet1, QStringLiteral("Label1"), QStringLiteral("Campos disponíveis")), 0, 0);
    ListFieldWhere = new ListBox(TabSheet1, QStringLiteral("ListFieldWhere"), true);
    criterio->addWidget(ListFieldWhere, 1, 0);
    GroupBox1 = new ui::GroupBox(TabSheet1, QStringLiteral("GroupBox1"), QStringLiteral("Operadores"));
    auto* botoes = new QGridLayout(GroupBox1);
    int n = 0;
    auto botao = [&](const char* nome, const QString& caption, const QString& hint) {
        auto* b = new ui::SpeedButton(GroupBox1, QString::fromLatin1(nome), caption, hint);
        // Fills two columns in the order of the calls: the fifth button has n = 4 and lands in row
        // 2, column 0. Reordering the calls below moves the buttons.
        botoes->addWidget(b, n / 2, n % 2);
        ++n;
        return b;
    };
    SpeedButton3 = botao("SpeedButton3", "=", QStringLiteral("Igual"));
    SpeedButton6 = botao("SpeedButton6", "<>", QStringLiteral("Diferente"));
    SpeedButton14 = botao("SpeedButton14", "<", QStringLiteral("Menor"));
    SpeedButton16 = botao("SpeedButton16", ">", QStringLiteral("Maior"));
    SpeedButton13 = botao("SpeedButton13", "<=", QStringLiteral("Menor ou Igual"));
    SpeedButton15 = botao("SpeedButton15", ">=", QStringLiteral("Maior ou Igual"));
    SpeedButton9 = botao("SpeedButton9", QStringLiteral("E"), {});
    SpeedButton8 = botao("SpeedButton8", QStringLiteral("OU"), {});
    SpeedButton4 = botao("SpeedButton4", "(", QStringLiteral("Abre Parênteses"));
    SpeedButton5 = botao("SpeedButton5", ")", QStringLiteral("Fecha Parênteses"));
    SpeedButton7 = botao("SpeedButton7", QStringLiteral("Iniciado por"), {});
    SpeedButton11 = botao("SpeedButton11", QStringLiteral("Contendo"), {});
    SpeedButton10 = botao("SpeedButton10", QStringLiteral("Finalizado por"), {});
    SpeedButton12 = botao("SpeedButton12", QStringLiteral("Período"), {});
    criterio->addWidget(GroupBox1, 1, 1);
    auto* cabecalho = new QHBoxLayout;
    cabecalho->addWidget(new ui::Label(TabSheet1, QStringLiteral("Label2"), QStringLiteral("Critério")));
    SpeedButton1 = new ui::SpeedButton(TabSheet1, QStringLiteral("SpeedButton1"), QStringLiteral("&Limpar"));
    SpeedButton2 = new ui::SpeedButton(TabSheet1, QStringLiteral("SpeedButton2"), QStringLiteral("&Restaurar"));
    cabecalho->addStretch(1);
    cabecalho->addWidget(SpeedButton1);
    cabecalho->addWidget(SpeedButton2);
    criterio->addLayout(cabecalho, 2, 0, 1, 2);
    MemoWhere = new ui::Memo(TabSheet1, QStringLiteral("MemoWhere"));
    criterio->addWidget(MemoWhere, 3, 0, 1, 2);

    auto comparacao = [this](const QString& titulo, const char* op) {
        // The returned handler holds its own copy of titulo. It holds op as a pointer only, which
        // is enough because the callers pass string literals, and those live as long as the
        // program.
        return [this, titulo, op](QObject*) { acrescenta(Expressao(titulo, op)); };
    };
    SpeedButton3->OnClick = comparacao(QStringLiteral("Valor igual a"), "=");
    SpeedButton6->OnClick = comparacao(QStringLiteral("Diferente de"), "<>");
    SpeedButton14->OnClick = comparacao(QStringLiteral("Menor que"), "<");
    SpeedButton16->OnClick = comparacao(QStringLiteral("Maior que"), ">");
    SpeedButton13->OnClick = comparacao(QStringLiteral("Menor ou igual a"), "<=");
    SpeedButton15->OnClick = comparacao(QStringLiteral("Maior ou igual a"), ">=");
    // The connectors and parentheses carry a space on both sides, so that they stay separate words
    // whatever was appended before them.
    SpeedButton9->OnClick = [this](QObject*) { acrescenta(" AND "); };
    SpeedButton8->OnClick = [this](QObject*) { acrescenta(" OR "); };
    SpeedButton4->OnClick = [this](QObject*) { acrescenta(" ( "); };
    SpeedButton5->OnClick = [this](QObject*) { acrescenta(" ) "); };
    // The number selects the place of the % in ExpressaoLike: 1 after the value, 2 on both sides,
    // 3 before it.
    SpeedButton7->OnClick = [this](QObject*) { acrescenta(ExpressaoLike(1)); };
    SpeedButton11->OnClick = [this](QObject*) { acrescenta(ExpressaoLike(2)); };
    SpeedButton10->OnClick = [this](QObject*) { acrescenta(ExpressaoLike(3)); };
    SpeedButton12->OnClick = ui::handler(this, &TF_FiltroGlobal::SpeedButton12Click);
    SpeedButton1->OnClick = ui::handler(this, &TF_FiltroGlobal::SpeedButton1Click);
    SpeedButton2->OnClick = ui::handler(this, &TF_FiltroGlobal::SpeedButton2Click);

    // Sort page: the fields left, the sort list right.
    TabSheet2 = PageControl1->addPage(QStringLiteral("TabSheet2"), QStringLiteral("Classificação"));
    auto* ordem = new QGridLayout(TabSheet2);
    ordem->addWidget(new ui::Label(TabSheet2, QStringLiteral("Label3"), QStringLiteral("Campos disponíveis")), 0, 0);
    ordem->addWidget(new ui::Label(TabSheet2, QStringLiteral("Label4"), QStringLiteral("Classificar por")), 0, 2);
    ListFieldOrder = new ListBox(TabSheet2, QStringLiteral("ListFieldOrder"), true);
    ListFieldOrderSelect = new ListBox(TabSheet2, QStringLiteral("ListFieldOrderSelect"), false);
    auto* meio = new QVBoxLayout;
    B_adiciona = new ui::SpeedButton(TabSheet2, QStringLiteral("B_adiciona"), QStringLiteral("&Adiciona >>"));
    B_Remove = new ui::SpeedButton(TabSheet2, QStringLiteral("B_Remove"), QStringLiteral("<< &Remove"));
    ckDesc = new ui::CheckBox(TabSheet2, QStringLiteral("ckDesc"), QStringLiteral("Decrescente"));
    meio->addStretch(1);
    for (QWidget* w : std::initializer_list<QWidget*>{B_adiciona, B_Remove, ckDesc}) meio->addWidget(w);
    meio->addStretch(1);
    ordem->addWidget(ListFieldOrder, 1, 0);
    ordem->addLayout(meio, 1, 1);
    ordem->addWidget(ListFieldOrderSelect, 1, 2);
    B_adiciona->OnClick = ui::handler(this, &TF_FiltroGlobal::B_adicionaClick);
    ListFieldOrder->OnDblClick = ui::handler(this, &TF_FiltroGlobal::B_adicionaClick);
    B_Remove->OnClick = ui::handler(this, &TF_FiltroGlobal::B_RemoveClick);
    ListFieldOrderSelect->OnDblClick = ui::handler(this, &TF_FiltroGlobal::B_RemoveClick);
    // The lists show the fields' captions; a descending sort entry says so.
    const auto mostra = [this](const QString& e) {
        // An entry equal to itself without the suffix is ascending. "NOME desc" is looked up in
        // Titulos as "NOME" and gets the suffix in words.
        return e == semDesc(e) ? Titulos(e) : Titulos(semDesc(e)) + QStringLiteral(" (decrescente)");
    };
    for (ListBox* l : {ListFieldWhere, ListFieldOrder, ListFieldOrderSelect}) l->Mostra = mostra;
    setClientSize(560, 420);
}

// The entries leave with their " desc", so the direction of each one is kept together with its
// name and comes back through setOrderByCommaText.
std::string TF_FiltroGlobal::OrderByCommaText() const {
    std::vector<std::string> itens;
    for (const QString& s : ListFieldOrderSelect->Items()) itens.push_back(s.toStdString());
    return commaText(itens);
}

void TF_FiltroGlobal::setOrderByCommaText(const std::string& text) {
    QStringList itens;
    for (const std::string& s : fromCommaText(text)) itens << QString::fromStdString(s);
    // May run before Filtro has read any captions; Filtro sets the same entries again once Titulos
    // is filled.
    ListFieldOrderSelect->setItems(itens);
}

// Prepares the dialog for one list query and gives back a statement. The order matters: columns
// and captions are read first, because both the lists and monta depend on them.
std::string TF_FiltroGlobal::Filtro(db::Query& MainTable, bool Oculto) {
    // Only the address is kept, and monta takes the connection from it later, so MainTable has to
    // stay alive while the dialog is in use.
    MTable = &MainTable;
    // Starts from the list query's own parameters; a successful monta replaces them with those of
    // the new statement.
    ParametersValues = paramsOf(MainTable);
    ParametersCount = static_cast<int>(ParametersValues.size());
    colunas_ = filterColumns(MainTable);
    Titulos.leCampos(MainTable);
    QStringList campos, livres;
    const QStringList escolhidos = ListFieldOrderSelect->Items();
    ListFieldOrderSelect->setItems(escolhidos);  // shown again with the list's captions
    for (const FilterColumn& c : colunas_) {
        const QString nome = QString::fromStdString(c.name);
        campos << nome;
        // A field already in the sort list is not offered again, whichever its direction: with
        // columns A, B and C and the entry "B desc", only A and C are free.
        if (!escolhidos.contains(nome, Qt::CaseInsensitive) && !escolhidos.contains(nome + kDesc, Qt::CaseInsensitive))
            livres << nome;
    }
    ListFieldWhere->setItems(campos);
    ListFieldOrder->setItems(livres);
    // Taken before the user can edit, so SpeedButton2Click can bring this text back.
    StrWhere = MemoWhere->Text().toStdString();
    if (Oculto) {
        if (!monta()) Abort();
        return ResultCommand;
    }
    // After a cancel ResultCommand may hold a statement from an earlier run, which is why the
    // query's own text is returned instead.
    return ShowModal() == ui::mrOk ? ResultCommand : MainTable.SQL().Text();
}

// Translates, checks and only then publishes. ResultCommand and ParametersValues are assigned
// after checkStatement, so a rejected criterion leaves the list query's parameters in place for
// the next try.
bool TF_FiltroGlobal::monta() {
    try {
        // Both texts are passed because both end up in the statement that the criterion's new
        // parameters join.
        ParamNames nomes(SQL_MAINTABLE + "\n" + CONDICAO_EXTRA);
        SafeCriterion criterio;
        // A blank memo leaves criterio empty, and the condition then rests on CONDICAO_EXTRA
        // alone.
        if (!MemoWhere->Text().trimmed().isEmpty()) criterio = translateCriterion(MemoWhere->Text().toStdString(), colunas_, nomes);
        const std::string condicao = filterCondition(criterio.sql, CONDICAO_EXTRA);
        std::vector<std::string> entradas;
        for (const QString& s : ListFieldOrderSelect->Items()) entradas.push_back(s.toStdString());
        const std::string ordem = translateSortList(sortList(entradas), colunas_);

        // The check runs on the list query's own connection, where the final statement will be
        // used.
        if (MTable) Query1.setDatabase(MTable->database());
        Query1.SQL().Clear();
        // This is the form used for the check; the statement handed back is built again below from
        // the same parts without the last argument.
        Query1.SQL().Add(filterStatement(SQL_MAINTABLE, condicao, ordem, true));
        bindParams(Query1, ParametersValues);
        bindParams(Query1, criterio.params);
        checkStatement(Query1);

        ResultCommand = filterStatement(SQL_MAINTABLE, condicao, ordem);
        // Hand back exactly the parameters of the new statement: the criterion's literals and the
        // list query's own.
        std::vector<FilterParam> usados;
        for (const std::string& nome : db::parseSqlParams(ResultCommand).names) {
            // Compares through sameName, the same rule for the criterion's parameters and for the
            // list query's.
            auto mesmo = [&](const FilterParam& p) { return db::sameName(p.name, nome); };
            auto c = std::find_if(criterio.params.begin(), criterio.params.end(), mesmo);
            // The criterion's value is looked up first and wins over a list parameter of the same
            // name. A list parameter that the new statement no longer names is dropped.
            if (c != criterio.params.end()) {
                usados.push_back(*c);
                continue;
            }
            auto l = std::find_if(ParametersValues.begin(), ParametersValues.end(), mesmo);
            if (l != ParametersValues.end()) usados.push_back(*l);
        }
        ParametersValues = std::move(usados);
        ParametersCount = static_cast<int>(ParametersValues.size());
        return true;
    } catch (const SilentAbort&) {
        // An abort has its own branch ahead of the general one, so it passes through without the
        // filter error message.
        throw;
    } catch (const std::exception& e) {
        ui::error(QStringLiteral("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r") +
                  QString::fromUtf8(e.what()));
        return false;
    }
}

void TF_FiltroGlobal::B_OKClick(QObject*) {
    // When monta fails, the modal result stays unset and the dialog remains open with the
    // criterion as typed.
    if (monta()) setModalResult(ui::mrOk);
}

void TF_FiltroGlobal::B_CancelaClick(QObject*) {
    setModalResult(ui::mrCancel);
}

const FilterColumn* TF_FiltroGlobal::campoSelecionado() {
    const QString nome = ListFieldWhere->selectedText();
    // Null means that nothing is selected; each caller tests for it before using the column.
    return nome.isEmpty() ? nullptr : findColumn(colunas_, nome.toStdString());
}

void TF_FiltroGlobal::acrescenta(const std::string& texto) {
    // An empty text comes from a cancelled or unanswered question and leaves the criterion
    // untouched.
    if (!texto.empty()) MemoWhere->setText(MemoWhere->Text() + QString::fromStdString(texto));
}

std::string TF_FiltroGlobal::Expressao(const QString& titulo, const std::string& operador) {
    const FilterColumn* campo = campoSelecionado();
    if (!campo) {
        ui::error(QStringLiteral("Selecione um campo disponível!"));
        return {};
    }
    QString valor;
    // Cancel and an empty answer are treated alike: the empty result makes acrescenta do nothing.
    if (!ui::inputQuery(titulo, QStringLiteral("Valor"), valor) || valor.isEmpty()) return {};
    return " " + doubleQuoted(campo->name) + " " + operador + " " + literal(*campo, valor);
}

std::string TF_FiltroGlobal::ExpressaoLike(int opcao) {
    const FilterColumn* campo = campoSelecionado();
    // With no selection this leaves by an exception, while Expressao shows a message and returns
    // an empty text.
    if (!campo) throw std::runtime_error("Nenhum campo foi selecionado !");
    const QString titulo = opcao == 1 ? QStringLiteral("Iniciado por")
                           : opcao == 2 ? QStringLiteral("Contendo")
                                        : QStringLiteral("Finalizado por");
    QString valor;
    if (!ui::inputQuery(titulo, QStringLiteral("Valor"), valor) || valor.isEmpty()) return {};
    // Quotes are doubled because the value is written inside a quoted literal: D'Avila with option
    // 1 gives the pattern 'D''Avila%'.
    const std::string v = valor.trimmed().replace(QStringLiteral("'"), QStringLiteral("''")).toStdString();
    const std::string padrao = opcao == 1 ? "'" + v + "%'" : opcao == 2 ? "'%" + v + "%'" : "'%" + v + "'";
    return " " + doubleQuoted(campo->name) + " like " + padrao;
}

void TF_FiltroGlobal::SpeedButton12Click(QObject*) {
    const FilterColumn* campo = campoSelecionado();
    if (!campo) {
        ui::error(QStringLiteral("Selecione um campo disponível!"));
        return;
    }
    QString inicial, fim;
    // Both limits are asked for before anything is built, so cancelling either question leaves the
    // criterion as it was.
    if (!ui::inputQuery(QStringLiteral("Valor Inicial"), QStringLiteral("Valor"), inicial)) return;
    if (!ui::inputQuery(QStringLiteral("Valor Final"), QStringLiteral("Valor"), fim)) return;
    // BETWEEN includes both limits. Both literals are made before acrescenta is entered, so an
    // unreadable date in either one adds nothing.
    acrescenta(" " + doubleQuoted(campo->name) + " BETWEEN " + literal(*campo, inicial) + " AND " +
               literal(*campo, fim));
}

void TF_FiltroGlobal::SpeedButton1Click(QObject*) {
    MemoWhere->setText({});
}

void TF_FiltroGlobal::SpeedButton2Click(QObject*) {
    MemoWhere->setText(QString::fromStdString(StrWhere));
}

void TF_FiltroGlobal::B_adicionaClick(QObject*) {
    const QString nome = ListFieldOrder->selectedText();
    if (nome.isEmpty()) return;
    // takeItem removes the item from the list and passes ownership to the caller, hence the
    // delete. The name was copied beforehand and stays valid.
    delete ListFieldOrder->takeItem(ListFieldOrder->currentRow());
    ListFieldOrderSelect->addItem(ckDesc->Checked() ? nome + kDesc : nome);
}

void TF_FiltroGlobal::B_RemoveClick(QObject*) {
    const QString entrada = ListFieldOrderSelect->selectedText();
    if (entrada.isEmpty()) return;
    delete ListFieldOrderSelect->takeItem(ListFieldOrderSelect->currentRow());
    // The field returns without its direction, and the sorted list places it by its caption.
    // Adding it again takes the direction from ckDesc at that moment.
    ListFieldOrder->addItem(semDesc(entrada));
}

} // namespace orbek
