/*
 * Drives the newer list form from show to close. The base constructor creates the popup menu, the
 * derived one creates the buttons, and ligaEventos then joins both to virtual handlers. On show
 * the rights are read and MainTable is opened; its open, post and delete events lead to
 * Ativa_Desativa_Botoes, which sets the buttons and then their menu twins. Filtering works on
 * copies of the saved criteria, while printing and title sorting start from the grids a derived
 * list supplies.
 */
#include "forms/c_entry_grid5.h"

#include "forms/title_sort.h"
#include "forms/u_filtro_global2.h"
#include "forms/u_listagem5.h"
#include "frame/u_orbek.h"
#include "platform/db/errors.h"
#include "platform/ui/screen.h"

namespace orbek {

void LeDireitos(bool& NO_Insert, bool& NO_Update, bool& NO_Delete) {
    LeDireitos(db::databaseByAlias(db::kDataBaseAlias), NO_Insert, NO_Update, NO_Delete);
}

void LeDireitos(db::Database& Banco, bool& NO_Insert, bool& NO_Update, bool& NO_Delete) {
    // The three flags are assigned only after the row has been read, so an exception on the way
    // leaves the caller's values as they were.
    db::Query q(Banco);
    // pg_has_role raises an error for a role that does not exist, so the CASE asks pg_roles first
    // and yields 0 there. The NVL calls turn a null right into 0, which means not denied.
    q.SQL().Add("SELECT NVL(pkg_orbek.get_NO_INSERT(),0) NO_INSERT, NVL(pkg_orbek.get_NO_UPDATE(),0) "
                "NO_UPDATE, NVL(pkg_orbek.get_NO_DELETE(),0) NO_DELETE,"
                " case when not exists (select 1 from pg_roles r where r.rolname = 'orbek_user') then 0"
                "      when pg_has_role(session_user, 'orbek_user', 'USAGE') then 0 else 1 end SO_LEITURA from DUAL");
    q.Open();
    // A reading login overrides the separate rights: with SO_LEITURA 1 and NO_INSERT 0, NO_Insert
    // still becomes true. With SO_LEITURA 0, each flag follows its own column.
    const bool leitura = q["SO_LEITURA"].asFloat() == 1;
    NO_Insert = leitura || q["NO_INSERT"].asFloat() == 1;
    NO_Update = leitura || q["NO_UPDATE"].asFloat() == 1;
    NO_Delete = leitura || q["NO_DELETE"].asFloat() == 1;
}

// De and Para must be different data sets, because Para is closed before De is read. The loop
// moves De's cursor and leaves it at the end.
void CopiaCriterios(db::DataSet& De, db::DataSet& Para) {
    Para.Close();
    Para.Open();
    for (De.First(); !De.Eof(); De.Next()) {
        Para.Append();
        // Fields pair up by index and not by name, so both tables must declare them in the same
        // order. The shorter table sets the limit: with 5 source and 6 target fields, the sixth is
        // not written here.
        for (int i = 0; i < De.FieldCount() && i < Para.FieldCount(); ++i) Para.Fields(i).setValue(De.Fields(i).value());
        Para.Post();
    }
}

namespace {

// The own enabled flag of a control (not the one inherited from a disabled parent).
bool habilitado(const QWidget* w) {
    return !w->testAttribute(Qt::WA_Disabled);
}

// Hidden by the screen (not merely not shown yet).
bool oculto(const QWidget* w) {
    // isVisibleTo leaves the parent's own visibility out, so the buttons of a list that is still
    // closed count as visible and can be set before the show.
    return !w->isVisibleTo(w->parentWidget());
}

} // namespace

// Only the menu exists after this constructor. The button pointers hold no value yet, so a derived
// constructor has to create the buttons before anything here uses them.
EntryGridBase::EntryGridBase(QWidget* Owner) : ui::Form(Owner) {
    setPosition(ui::FormPosition::ScreenCenter);
    PopupMenu1 = new ui::PopupMenu(this, QStringLiteral("PopupMenu1"));
    Novo1 = PopupMenu1->addItem(QStringLiteral("Novo1"), QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert));
    Altera1 = PopupMenu1->addItem(QStringLiteral("Altera1"), QStringLiteral("&Altera"), QKeySequence(Qt::ALT | Qt::Key_Return));
    Exclui1 = PopupMenu1->addItem(QStringLiteral("Exclui1"), QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    N1 = PopupMenu1->addSeparatorItem(QStringLiteral("N1"));
    Filtro1 = PopupMenu1->addItem(QStringLiteral("Filtro1"), QStringLiteral("&Filtro"), QKeySequence(Qt::CTRL | Qt::Key_F));
    Imprime1 = PopupMenu1->addItem(QStringLiteral("Imprime1"), QStringLiteral("&Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P));
    N2 = PopupMenu1->addSeparatorItem(QStringLiteral("N2"));
    Sair1 = PopupMenu1->addItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::ALT | Qt::Key_F4));
    setPopupMenu(PopupMenu1);
}

// Has to run before a derived constructor adds its buttons, since it sets ToolBar1.
void EntryGridBase::montaBarra(QWidget* host, QBoxLayout* layout, bool glyphAboveCaption) {
    ToolBarFrame f = buildToolBarFrame(host, layout, glyphAboveCaption);
    Panel_ToolBar = f.Panel_ToolBar;
    Bevel_Panel = f.Bevel_Panel;
    Panel_TopToolBar = f.Panel_TopToolBar;
    ToolBar1 = f.ToolBar1;
}

// Dereferences each button it binds, so call it after they are created. B_Novo gets no handler
// here; that is left to the derived list. The pointers name virtual methods, so an override in a
// derived list is the one that runs.
void EntryGridBase::ligaEventos() {
    OnCreate = ui::handler(this, &EntryGridBase::FormCreate);
    OnDestroy = ui::handler(this, &EntryGridBase::FormDestroy);
    OnKeyPress = [this](QObject* s, QChar& k) { FormKeyPress(s, k); };
    OnShow = ui::handler(this, &EntryGridBase::FormShow);
    B_Altera->OnClick = ui::handler(this, &EntryGridBase::B_AlteraClick);
    B_Exclui->OnClick = ui::handler(this, &EntryGridBase::B_ExcluiClick);
    B_Filtro->OnClick = ui::handler(this, &EntryGridBase::B_FiltroClick);
    B_Print->OnClick = ui::handler(this, &EntryGridBase::B_PrintClick);
    B_Sair->OnClick = ui::handler(this, &EntryGridBase::B_SairClick);
    Novo1->OnClick = ui::handler(this, &EntryGridBase::Novo1Click);
    Altera1->OnClick = ui::handler(this, &EntryGridBase::Altera1Click);
    Exclui1->OnClick = ui::handler(this, &EntryGridBase::Exclui1Click);
    Filtro1->OnClick = ui::handler(this, &EntryGridBase::Filtro1Click);
    Imprime1->OnClick = ui::handler(this, &EntryGridBase::Imprime1Click);
    Sair1->OnClick = ui::handler(this, &EntryGridBase::Sair1Click);
}

// Call this after the buttons are set, because it copies their state at that moment. With Imprime
// false, Imprime1 keeps the state it had.
void EntryGridBase::gemeosSeguemBotoes(bool Imprime) {
    Novo1->setEnabled(habilitado(B_Novo));
    Altera1->setEnabled(habilitado(B_Altera));
    Exclui1->setEnabled(habilitado(B_Exclui));
    if (Imprime) Imprime1->setEnabled(habilitado(B_Print));
}

void EntryGridBase::FormCreate(QObject*) {
    LiberaLogAuditoria();
}

void EntryGridBase::B_AlteraClick(QObject*) {}

void EntryGridBase::B_ExcluiClick(QObject*) {}

void EntryGridBase::B_SairClick(QObject*) {
    Close();
}

// Going through the button means a derived list binds only B_Novo->OnClick and the menu item
// follows. The other items reach their actions in the same way.
void EntryGridBase::Novo1Click(QObject*) {
    B_Novo->Click();
}

void EntryGridBase::Altera1Click(QObject*) {
    B_Altera->Click();
}

void EntryGridBase::Exclui1Click(QObject*) {
    B_Exclui->Click();
}

void EntryGridBase::Filtro1Click(QObject*) {
    B_Filtro->Click();
}

void EntryGridBase::Imprime1Click(QObject*) {
    B_Print->Click();
}

void EntryGridBase::Sair1Click(QObject*) {
    B_Sair->Click();
}

TF_EntryGrid5::TF_EntryGrid5(QWidget* Owner) : EntryGridBase(Owner) {
    setObjectName(QStringLiteral("F_EntryGrid5"));
    setCaption(QStringLiteral("EntryGrid5"));
    Template_Panel1 = new ui::Panel(this, QStringLiteral("Template_Panel1"));
    Template_Panel1->setFixedHeight(41);
    auto* topo = new QVBoxLayout(Template_Panel1);
    topo->setContentsMargins(0, 0, 0, 0);
    topo->setSpacing(0);
    // The frame is 37 pixels high, so the 41-pixel panel leaves 4 pixels free.
    montaBarra(Template_Panel1, topo, true);
    formLayout()->insertWidget(0, Template_Panel1);

    Template_Separator1 = ToolBar1->addSeparator(QStringLiteral("Template_Separator1"));
    B_Novo = ToolBar1->addButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"), QStringLiteral("Cria um novo registro"));
    B_Altera = ToolBar1->addButton(QStringLiteral("B_Altera"), QStringLiteral("&Altera"),
                                   QStringLiteral("Altera o registro corrente"));
    B_Exclui = ToolBar1->addButton(QStringLiteral("B_Exclui"), QStringLiteral("&Exclui"),
                                   QStringLiteral("Exclui o registro corrente"));
    Template_Separator2 = ToolBar1->addDivider(QStringLiteral("Template_Separator2"));
    B_Localiza = ToolBar1->addButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localiza"),
                                     QStringLiteral("Localiza um registro"));
    B_Pesquisa_Principal = ToolBar1->addButton(QStringLiteral("B_Pesquisa_Principal"), QStringLiteral("&Pesquisa"),
                                               QStringLiteral("Localiza um registro"));
    // No OnClick is bound to this button here; a derived list that shows it has to bind one.
    B_Pesquisa_Principal->setVisible(false);
    B_Filtro = ToolBar1->addButton(QStringLiteral("B_Filtro"), QStringLiteral("&Filtro"), QStringLiteral("Filtra os dados"));
    B_Print = ToolBar1->addButton(QStringLiteral("B_Print"), QStringLiteral("&Imprime"),
                                  QStringLiteral("Imprime relatório de conferência"));
    Template_Separator3 = ToolBar1->addDivider(QStringLiteral("Template_Separator3"));
    B_Sair = ToolBar1->addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    ligaEventos();
    // B_Localiza and OnClose are not covered by ligaEventos, so they are bound separately.
    B_Localiza->OnClick = ui::handler(this, &TF_EntryGrid5::B_LocalizaClick);
    OnClose = [this](QObject* s, ui::CloseAction& a) { FormClose(s, a); };

    MainTable.setName("MainTable");
    MainTable.setCachedUpdates(true);
    // UPD_MainTable is declared before MainTable and is therefore destroyed after it, so the query
    // never outlives its update object.
    MainTable.setUpdateObject(&UPD_MainTable);
    DS_MainTable.setDataSet(&MainTable);
    Q_Criterio_Filtro2.setName("Q_Criterio_Filtro2");
    // The order of these five fields matters: CopiaCriterios exchanges them with the dialog's
    // Q_Criterio by position.
    Q_Criterio_Filtro2.addField("CONECTOR", db::FieldType::String, 2);
    Q_Criterio_Filtro2.addField("CAMPO", db::FieldType::String, 30);
    Q_Criterio_Filtro2.addField("OPERADOR", db::FieldType::String, 15);
    Q_Criterio_Filtro2.addField("VALOR1", db::FieldType::String, 40);
    Q_Criterio_Filtro2.addField("VALOR2", db::FieldType::String, 40);
    Q_Criterio_Filtro2.setCachedUpdates(true);

    siLang_F_EntryGrid5 = new ui::Translation(this, QStringLiteral("siLang_F_EntryGrid5"));
    siLang_F_EntryGrid5->addString(QStringLiteral("IDS_0"), QStringLiteral("Listagem "), QStringLiteral("Listado"),
                                   QStringLiteral("Report"));
    // The lambdas call virtual methods, so a derived list changes the reaction by overriding the
    // method and need not replace the event.
    MainTable.AfterOpen = [this](db::DataSet& ds) { MainTableAfterOpen(ds); };
    MainTable.AfterPost = [this](db::DataSet& ds) { MainTableAfterPost(ds); };
    MainTable.AfterDelete = [this](db::DataSet& ds) { MainTableAfterDelete(ds); };
}

TF_EntryGrid5::~TF_EntryGrid5() {
    // No event of the query may reach this form while its members go.
    MainTable.AfterOpen = nullptr;
    MainTable.AfterPost = nullptr;
    MainTable.AfterDelete = nullptr;
}

void TF_EntryGrid5::FormShow(QObject*) {
    // A filter run before the show may have opened the table and saved criteria in it; an open
    // table is left alone so that those rows stay.
    if (!Q_Criterio_Filtro2.Active()) Q_Criterio_Filtro2.Open();
    // Pending events are handled here, before the rights are read, so a handler that runs now sees
    // the earlier flags, which are all false on the first show.
    ui::processMessages();
    // Must come before MainTable.Open(): the AfterOpen event already sets the buttons from these
    // flags.
    LeDireitos(NO_Insert, NO_Update, NO_Delete);
    MainTable.Open();
    // Sets the buttons even if no AfterOpen fired; after one that did, the result is the same.
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::FormClose(QObject*, ui::CloseAction&) {
    Q_Criterio_Filtro2.Close();
}

// MainTable is closed here and not in FormClose, which closes only the criteria.
void TF_EntryGrid5::FormDestroy(QObject*) {
    MainTable.Close();
}

void TF_EntryGrid5::FormKeyPress(QObject*, QChar& Key) {
    ui::enterAsTab(*this, Key, ui::EnterAsTab::Grid);
}

void TF_EntryGrid5::B_LocalizaClick(QObject*) {
    setActiveControl(nullptr);
}

void TF_EntryGrid5::B_FiltroClick(QObject*) {
    FiltroGlobal2(*this);
}

void TF_EntryGrid5::B_PrintClick(QObject*) {
    // A list that names no grid prints nothing. Otherwise Grid wins over cxGridTV, and cxGridTV
    // over cxGridBandTV.
    if (!Grid && !cxGridTV && !cxGridBandTV) return;
    TF_Listagem5 listagem;
    F_Listagem5 = &listagem;
    if (Grid) listagem.CriaRelatorio(Grid);
    else listagem.CriaRelatorio(cxGridTV ? cxGridTV : cxGridBandTV);
    listagem.QRLabel1->caption = siLang_F_EntryGrid5->string(QStringLiteral("IDS_0")) + Caption();
    listagem.Preview();
}

// An override must call this version, or the buttons keep the state from before the open. The same
// holds for the post and delete events.
void TF_EntryGrid5::MainTableAfterOpen(db::DataSet&) {
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::MainTableAfterPost(db::DataSet&) {
    Ativa_Desativa_Botoes();
}

// Deleting the only row leaves MainTable empty, so alter, delete and print are switched off here.
void TF_EntryGrid5::MainTableAfterDelete(db::DataSet&) {
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::Ativa_Desativa_Botoes() {
    // Active is tested first, so a closed query is not asked whether it is empty.
    const bool temLinha = MainTable.Active() && !MainTable.IsEmpty();
    auto define = [](ui::SpeedButton* b, bool habilita) {
        if (!oculto(b)) b->setEnabled(habilita);
    };
    // With one row, NO_Insert true and NO_Delete false, B_Novo goes off while B_Altera, B_Exclui
    // and B_Print go on.
    define(B_Novo, !NO_Insert);
    define(B_Altera, temLinha);
    define(B_Exclui, temLinha && !NO_Delete);
    define(B_Print, temLinha);
    // Comes last because the menu items copy the states just set.
    gemeosSeguemBotoes(true);
}

void TF_EntryGrid5::CliqueTitulo(ui::GridColumn* Column) {
    sortGridByColumn(Column, WhereMarkerRule::WhenMissingFromText);
}

void TF_EntryGrid5::CliqueTituloCxGrid(ui::CxGrid* pGrid, ui::GridColumn*) {
    ui::GridColumn* focada = pGrid ? pGrid->SelectedColumn() : nullptr;
    // Without a grid, a focused column or a field bound to it there is nothing to sort. The column
    // passed by the event is not used.
    if (!focada || !focada->field()) return;
    // The view keeps no sort of its own: the column is sorted ascending when the query's order
    // line says so.
    bool ascendente = false;
    // The whole last line has to match, spaces and case included. If it is this column's ASC line,
    // the next sort is DESC; a DESC line, another column, an empty SQL or a data set that is no
    // db::Query gives ASC.
    if (auto* q = dynamic_cast<db::Query*>(pGrid->dataSet()); q && q->SQL().Count() > 0)
        ascendente = q->SQL()[q->SQL().Count() - 1] == "ORDER BY " + quotedColumnName(*focada->field()) + " ASC";
    sortGridByColumn(focada, WhereMarkerRule::WhenMissingFromText, ascendente ? " DESC" : " ASC");
}

void FiltroGlobal2(TF_EntryGrid5& Lista) {
    // The saved criteria open with the list's show; code may filter a list not shown yet.
    if (!Lista.Q_Criterio_Filtro2.Active()) Lista.Q_Criterio_Filtro2.Open();
    auto* dialogo = ui::create<TF_FiltroGlobal2>(&Lista);
    Lista.F_FiltroGlobal2 = dialogo;
    // The dialog goes also when a step fails.
    struct Libera {
        TF_EntryGrid5& lista;
        TF_FiltroGlobal2* dialogo;
        ~Libera() {
            // The list's pointer is cleared before the dialog is freed, so it never points to a
            // freed dialog.
            lista.F_FiltroGlobal2 = nullptr;
            dialogo->Free();
        }
    } libera{Lista, dialogo};
    dialogo->Titulos.leGrades(Lista);
    // The dialog edits a copy, so leaving it without OK keeps the saved criteria unchanged.
    CopiaCriterios(Lista.Q_Criterio_Filtro2, dialogo->Q_Criterio);
    dialogo->Filtro(Lista.MainTable);
    // The saved table is emptied before the copy, so a removed criterion disappears: three saved
    // rows with one deleted in the dialog come back as two.
    if (dialogo->OK) CopiaCriterios(dialogo->Q_Criterio, Lista.Q_Criterio_Filtro2);
}

} // namespace orbek
