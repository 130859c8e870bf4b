/*
 * Edits one conversion: its header, which is the current row of MainTable, the source titles it
 * starts from and the destination titles it leads to. FormShow decides from the header's state
 * which controls are open and loads the items. Adding sources checks all keys first, then saves a
 * new header and its items in one UnidadeConversao and locks supplier and date. FormClose settles
 * the record by checking the destination total or removing a header that never got a destination,
 * then releases the lock and reloads the list. The list form must be open, because the title
 * search and the add take the company from it.
 */
#include "banking/conversion/u_conversao_titulo_detalhe.h"

#include "banking/conversion/conversao_titulo_regras.h"
#include "banking/conversion/u_conversao_titulo.h"
#include "forms/u_pesquisa_global.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_tela.h"
#include "platform/db/errors.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>
#include <vector>

namespace orbek {

ui::FormRef<TF_Conversao_Titulo_Detalhe> F_Conversao_Titulo_Detalhe;

namespace {

using ui::u;

// Turns a closed list into a readable refusal instead of a null dereference. The title search and
// the add use it to read the list's company.
TF_Conversao_Titulos& lista() {
    if (!F_Conversao_Titulos) throw Refusal("A lista de Conversões de Títulos não está aberta.", Refusal::Kind::Error);
    return *F_Conversao_Titulos;
}

// A null dataset counts as not being edited, so callers can pass MainTable without testing it
// first.
bool emEdicao(const db::DataSet* ds) {
    return ds && (ds->State() == db::DataSetState::Edit || ds->State() == db::DataSetState::Insert);
}

// The parameter is set while the query is closed and takes effect on the open. Reopening
// Q_Item_Origem through here also refreshes the source total, because its AfterOpen handler
// reopens Q_Total_Origem.
void reabre(db::Query& q, double conversao) {
    q.Close();
    q.ParamByName("sequencial_conversao").setAsFloat(conversao);
    q.Open();
}

} // namespace

// Construction depends on F_Conversao_Titulos being set: the header controls take their data
// source from it here, and a null reference leaves them unbound.
TF_Conversao_Titulo_Detalhe::TF_Conversao_Titulo_Detalhe(QWidget* Owner) : TF_DetailGrid2(Owner) {
    setObjectName(QStringLiteral("F_Conversao_Titulo_Detalhe"));
    setCaption(u("Detalhes da Conversão"));
    setBorderStyle(ui::BorderStyle::Single);
    resize(860, 620);

    Q_Item_Origem.setName("Q_Item_Origem");
    // The lines are std::string because one of them is built from SqlDescricaoOrigem. The inner
    // join on the source title leaves out items that have none, while the left joins keep titles
    // that lack a type or an index. The mask is selected for DesenhaValorComMascara, and t.origem
    // is read again by the title search.
    for (const std::string& l :
         {std::string("select /*PRG# 3560*/ i.sequencial_item_conversao, i.sequencial_conversao, i.sequencial_titulo_origem,"),
          std::string("       i.sequencial_titulo_destino, i.valor, t.data_vencimento, t.numero_titulo, t.codigo_empenho,"),
          std::string("       t.codigo_indice, t.codigo_empresa, t.origem, e.codigo_especie, x.mascara,"),
          "       " + SqlDescricaoOrigem("t.origem") + " as descricao_origem",
          std::string("  from orbek_fin.item_conversao_pagar i"),
          std::string("  join orbek_fin.titulo_pagar t on t.sequencial_titulo_pagar = i.sequencial_titulo_origem"),
          std::string("  left join orbek_fin.especie_titulo e on e.sequencial_especie_titulo = t.sequencial_especie_titulo"),
          std::string("  left join orbek_fin.indice x on x.codigo_indice = t.codigo_indice"),
          std::string(" where i.sequencial_conversao = :sequencial_conversao::double precision")})
        Q_Item_Origem.SQL().Add(l);
    Q_Item_Origem.AfterOpen = [this](db::DataSet& d) {
        d["VALOR"].setDisplayFormat("##,###,##0.00");
        // The total is a separate query, so it has to follow every reload of the items.
        // Conversao() is evaluated at that moment, which keeps both on the same header.
        reabre(Q_Total_Origem, Conversao());
    };
    DS_Item_Origem.setDataSet(&Q_Item_Origem);

    Q_Total_Origem.setName("Q_Total_Origem");
    // Values are summed per mask: items of 100 and 50 under one mask give one row of 150. Because
    // of the grouping, a conversion without sources gives no row at all rather than one null sum,
    // which is why the handler below tests IsEmpty before reading the mask.
    Q_Total_Origem.SQL().Add("select /*PRG# 3560*/ coalesce(x.mascara, '#,##0.00') as mascara, sum(i.valor) as valor");
    Q_Total_Origem.SQL().Add("  from orbek_fin.item_conversao_pagar i");
    Q_Total_Origem.SQL().Add("  join orbek_fin.titulo_pagar t on t.sequencial_titulo_pagar = i.sequencial_titulo_origem");
    Q_Total_Origem.SQL().Add("  left join orbek_fin.indice x on x.codigo_indice = t.codigo_indice");
    Q_Total_Origem.SQL().Add(" where i.sequencial_conversao = :sequencial_conversao::double precision");
    Q_Total_Origem.SQL().Add(" group by x.mascara");
    Q_Total_Origem.AfterOpen = [](db::DataSet& d) {
        if (!d.IsEmpty()) d["VALOR"].setDisplayFormat(d["MASCARA"].asString());
    };
    DS_Total_Origem.setDataSet(&Q_Total_Origem);

    Q_ExcluiConversao.setName("Q_ExcluiConversao");
    Q_ExcluiConversao.SQL().Add("delete from orbek_fin.conversao_titulo_pagar where sequencial_conversao = :sequencial");

    // ---- the screen ----
    db::DataSource* cabecalho = F_Conversao_Titulos ? &F_Conversao_Titulos->DS_Conversao : nullptr;
    auto* corpo = new QWidget(this);
    auto* coluna = new QVBoxLayout(corpo);
    formLayout()->addWidget(corpo, 1);

    Panel1 = new ui::Panel(corpo, QStringLiteral("Panel1"));
    auto* topo = new QHBoxLayout(Panel1);
    DBEdit1 = new ui::DBEdit(Panel1, QStringLiteral("DBEdit1"));
    DBEdit1->setDataSource(cabecalho);
    DBEdit1->setDataField(QStringLiteral("SEQUENCIAL_CONVERSAO"));
    DBEdit1->setReadOnly(true);
    DBEdit1->setEnabled(false);
    dbEdtData = new ui::DBDateEdit(Panel1, QStringLiteral("dbEdtData"));
    dbEdtData->setDataSource(cabecalho);
    dbEdtData->setDataField(QStringLiteral("DATA"));
    DBEdit3 = new ui::DBEdit(Panel1, QStringLiteral("DBEdit3"));
    DBEdit3->setDataSource(cabecalho);
    DBEdit3->setDataField(QStringLiteral("CODIGO_FORNECEDOR"));
    b_fornecedor = new ui::SpeedButton(Panel1, QStringLiteral("b_fornecedor"), u("..."), u("Pesquisa o fornecedor (F3)"));
    DBText1 = new ui::DBText(Panel1, QStringLiteral("DBText1"));
    DBText1->setDataSource(cabecalho);
    DBText1->setDataField(QStringLiteral("RAZAO_SOCIAL"));
    DBText1->setStyleSheet(QStringLiteral("font-weight: bold; color: navy;"));
    topo->addWidget(new ui::Label(Panel1, QStringLiteral("Label1"), u("Conversão")));
    topo->addWidget(DBEdit1);
    topo->addWidget(new ui::Label(Panel1, QStringLiteral("Label2"), u("Data")));
    topo->addWidget(dbEdtData);
    topo->addWidget(new ui::Label(Panel1, QStringLiteral("Label3"), u("Fornecedor")));
    topo->addWidget(DBEdit3);
    topo->addWidget(b_fornecedor);
    topo->addWidget(DBText1, 1);
    coluna->addWidget(Panel1);

    GroupBox1 = new ui::GroupBox(corpo, QStringLiteral("GroupBox1"));
    GroupBox1->setTitle(u("Origem"));
    auto* origem = new QVBoxLayout(GroupBox1);
    Panel2 = new ui::Panel(GroupBox1, QStringLiteral("Panel2"));
    auto* chaves = new QHBoxLayout(Panel2);
    Label4 = new ui::Label(Panel2, QStringLiteral("Label4"), u("Chave(s)"));
    Edit1 = new ui::Edit(Panel2, QStringLiteral("Edit1"));
    b_titulo = new ui::SpeedButton(Panel2, QStringLiteral("b_titulo"), u("..."), u("Pesquisa os títulos (F3)"));
    B_Adiciona_Origem = new ui::SpeedButton(Panel2, QStringLiteral("B_Adiciona_Origem"), u("A&diciona"), u("Adiciona o título"));
    B_Exclui_Origem = new ui::SpeedButton(Panel2, QStringLiteral("B_Exclui_Origem"), u("E&xclui"), u("Remove o título"));
    for (QWidget* w : std::initializer_list<QWidget*>{Label4, Edit1, b_titulo, B_Adiciona_Origem, B_Exclui_Origem})
        chaves->addWidget(w, w == Edit1 ? 1 : 0);
    origem->addWidget(Panel2);
    DBGrid1 = new ui::DBGrid(GroupBox1, QStringLiteral("DBGrid1"));
    for (const auto& [campo, titulo] : std::initializer_list<std::pair<const char*, const char*>>{
             {"CODIGO_EMPRESA", "Empresa"}, {"SEQUENCIAL_TITULO_ORIGEM", "Chave"}, {"CODIGO_ESPECIE", "Esp."},
             {"NUMERO_TITULO", "Númeto Título"}, {"DATA_VENCIMENTO", "Vencimento"}, {"VALOR", "Valor"}}) {
        ui::GridColumn* c = DBGrid1->addColumn(u(campo), u(titulo), 100);
        c->alignment = Qt::AlignCenter;
    }
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    DBGrid1->setDataSource(&DS_Item_Origem);
    DBGrid1->setPopupMenu(PopupMenu2);
    DesenhaValorComMascara(DBGrid1, "VALOR");
    origem->addWidget(DBGrid1, 1);
    Panel3 = new ui::Panel(GroupBox1, QStringLiteral("Panel3"));
    auto* totalOrigem = new QHBoxLayout(Panel3);
    Label7 = new ui::Label(Panel3, QStringLiteral("Label7"), u("Total"));
    DBText2 = new ui::DBText(Panel3, QStringLiteral("DBText2"));
    DBText2->setDataSource(&DS_Total_Origem);
    DBText2->setDataField(QStringLiteral("VALOR"));
    totalOrigem->addStretch(1);
    totalOrigem->addWidget(Label7);
    totalOrigem->addWidget(DBText2);
    origem->addWidget(Panel3);
    coluna->addWidget(GroupBox1, 1);

    // Must come before the next line: GroupBox2 is laid out there and nothing else in this
    // constructor assigns it.
    criaDestino(corpo);
    coluna->addWidget(GroupBox2, 1);

    Modifica1->setEnabled(false);
    // The menu entries press the buttons instead of calling the handlers directly, so menu and
    // button follow one path.
    Adiciona1->OnClick = [this](QObject*) { B_Adiciona_Origem->Click(); };
    Exclui1->OnClick = [this](QObject*) { B_Exclui_Origem->Click(); };
    B_Adiciona_Origem->OnClick = ui::handler(this, &TF_Conversao_Titulo_Detalhe::B_Adiciona_OrigemClick);
    B_Exclui_Origem->OnClick = ui::handler(this, &TF_Conversao_Titulo_Detalhe::B_Exclui_OrigemClick);
    b_fornecedor->OnClick = ui::handler(this, &TF_Conversao_Titulo_Detalhe::b_fornecedorClick);
    b_titulo->OnClick = ui::handler(this, &TF_Conversao_Titulo_Detalhe::b_tituloClick);
    DBEdit3->OnExit = ui::handler(this, &TF_Conversao_Titulo_Detalhe::DBEdit3Exit);
    // Leaving the box adds the typed keys without a click on the button. A successful add empties
    // the box, so leaving it a second time adds nothing.
    Edit1->OnExit = [this](QObject*) {
        if (Edit1->Text().trimmed().isEmpty()) return;
        B_Adiciona_OrigemClick(Edit1);
    };
    // F3 respects the button's enabled state; otherwise the keyboard could still change a supplier
    // that congelaCabecalho has locked.
    DBEdit3->OnKeyDown = [this](QObject*, int& k, Qt::KeyboardModifiers) {
        if (k == Qt::Key_F3 && b_fornecedor->isEnabled()) b_fornecedor->Click();
    };
    Edit1->OnKeyDown = [this](QObject*, int& k, Qt::KeyboardModifiers) {
        if (k == Qt::Key_F3 && b_titulo->isEnabled()) b_titulo->Click();
    };
    FirstTabField = dbEdtData;
}

// The key hook and the handlers capturing this are dropped before the datasets are destroyed.
// FormClose normally removes the hook already, so removeGancho has to cope with being called
// twice.
TF_Conversao_Titulo_Detalhe::~TF_Conversao_Titulo_Detalhe() {
    removeGancho();
    Q_Item_Origem.AfterOpen = nullptr;
    for (db::DataSet* d : std::initializer_list<db::DataSet*>{&Q_Item_Destino, &cdsTempTituloDestino}) {
        d->AfterOpen = nullptr;
        d->BeforeInsert = nullptr;
        d->AfterInsert = nullptr;
        d->AfterPost = nullptr;
        d->AfterDelete = nullptr;
    }
}

// The result 0 stands for no current header; FormClose tests for a key above 0 before it checks,
// unlocks or looks up anything.
double TF_Conversao_Titulo_Detalhe::Conversao() const {
    if (!MainTable || !MainTable->Active() || MainTable->IsEmpty()) return 0;
    return (*MainTable)["SEQUENCIAL_CONVERSAO"].asFloat();
}

// Tells whether the header still has to be written. With cached updates a posted row is back in
// Browse state but not yet in the database, so the state alone is not enough: a new header that
// was posted and then refused still counts as new through UpdatesPending. A posted but unsaved
// change to an older header counts as well.
bool TF_Conversao_Titulo_Detalhe::CabecalhoNovo() const {
    if (!MainTable) return false;
    return MainTable->State() == db::DataSetState::Insert || (MainTable->CachedUpdates() && MainTable->UpdatesPending());
}

void TF_Conversao_Titulo_Detalhe::abreItens() {
    reabre(Q_Item_Origem, Conversao());
    reabre(Q_Item_Destino, Conversao());
}

// There are three cases. A header being inserted has date and supplier open. An existing one has
// the date disabled and the supplier visible but read-only. One with ID_ACERTO filled has its
// controls disabled except the exit button. HabilitaControles covers the whole form, so it must
// run first and the exceptions after it.
void TF_Conversao_Titulo_Detalhe::FormShow(QObject* Sender) {
    somenteLeitura_ = MainTable && !(*MainTable)["ID_ACERTO"].isNull();
    HabilitaControles(this, !somenteLeitura_);
    // Comes after HabilitaControles, so a read-only conversion can still be closed.
    B_Sair->setEnabled(true);
    DBEdit1->setReadOnly(true);
    DBEdit1->setEnabled(false);
    const bool novo = MainTable && MainTable->State() == db::DataSetState::Insert;
    dbEdtData->setEnabled(novo);
    DBEdit3->setReadOnly(!novo || somenteLeitura_);
    DBEdit3->setEnabled(!somenteLeitura_);
    DBEdit3->setColor(novo ? QColor(Qt::white) : CorSomenteLeitura());
    b_fornecedor->setEnabled(novo && !somenteLeitura_);
    // The first field has to be able to take the focus. For an existing header the date box is
    // disabled, so the supplier box, enabled but read-only, takes its place.
    FirstTabField = novo ? static_cast<QWidget*>(dbEdtData) : static_cast<QWidget*>(DBEdit3);
    // Source titles are searched and checked by supplier, so the key box stays closed until the
    // header has one. DBEdit3Exit opens it later for a new header.
    const bool comFornecedor = MainTable && !(*MainTable)["CODIGO_FORNECEDOR"].isNull();
    Edit1->setEnabled(comFornecedor && !somenteLeitura_);
    b_titulo->setEnabled(comFornecedor && !somenteLeitura_);
    Edit1->setText(QString());
    TF_DetailGrid2::FormShow(Sender);
    abreItens();
    CarregaDestinos();
    // Read at each showing and kept for the title search and the add, so both apply the same
    // approval setting while the screen is up.
    aprovacao_pagamento = static_cast<int>(LeConfiguracao("APROVACAO_PAGAMENTO").toDouble());
    const bool ramoAgri = agri();
    // Label9 and the pair Label8 and DBText3 are alternatives: the result of agri() picks which of
    // them is shown.
    Label9->setVisible(ramoAgri);
    Label8->setVisible(!ramoAgri);
    DBText3->setVisible(!ramoAgri);
    lblTotal->setVisible(true);
}

void TF_Conversao_Titulo_Detalhe::FormActivate(QObject* Sender) {
    TF_DetailGrid2::FormActivate(Sender);
    // The form can be activated many times while it is open, so instalaGancho must tolerate
    // repeated calls; removeGancho is its counterpart on closing.
    instalaGancho();
}

void TF_Conversao_Titulo_Detalhe::B_NovoClick(QObject* Sender) {
    // Runs first so that a refused total throws before the current conversion is left.
    ConfereTotalDestino();
    TF_DetailGrid2::B_NovoClick(Sender);
    // These lines undo the locking done for the previous record. The key box is closed again
    // because the new header has no supplier yet.
    DBEdit3->setReadOnly(false);
    DBEdit3->setEnabled(true);
    DBEdit3->setColor(Qt::white);
    b_fornecedor->setEnabled(true);
    Edit1->setEnabled(false);
    b_titulo->setEnabled(false);
}

// Acts only while the header is being edited, since it writes to the row. The name is looked up
// among suppliers in situation 'A'; when none is found, the name is cleared and the title controls
// keep their state. RAZAO_SOCIAL is for display only: the list's insert and update statements do
// not include it.
void TF_Conversao_Titulo_Detalhe::DBEdit3Exit(QObject*) {
    if (!MainTable || !emEdicao(MainTable)) return;
    db::DataSet& c = *MainTable;
    const db::Value nome = BuscaCampo("ORBEK_MAT.fornecedor", "razao_social", "codigo_fornecedor", "SITUACAO = 'A' ",
                                      c["CODIGO_FORNECEDOR"].value());
    if (nome.isNullOrEmpty()) {
        c["RAZAO_SOCIAL"].clear();
        return;
    }
    c["RAZAO_SOCIAL"].setValue(nome);
    const bool comFornecedor = !c["CODIGO_FORNECEDOR"].isNull();
    b_titulo->setEnabled(comFornecedor);
    Edit1->setEnabled(comFornecedor);
    ConfereFornecedorAtivo(c["CODIGO_FORNECEDOR"].value());
}

void TF_Conversao_Titulo_Detalhe::b_fornecedorClick(QObject*) {
    if (DBEdit3->isVisible() && DBEdit3->isEnabled()) setActiveControl(DBEdit3);
    if (!F_PesquisaGlobal || !MainTable) return;
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.Query.Close();
    p.Query.SQL().Clear();
    p.Query.SQL().Add("select f.razao_social as \"Razão Social\", f.codigo_fornecedor as \"Código\"");
    p.Query.SQL().Add("  from ORBEK_MAT.Fornecedor f");
    // The join leaves out suppliers without an entity, which ConfereFornecedorAtivo would refuse
    // anyway.
    p.Query.SQL().Add("  join orbek_ven.v_entidade e on e.id_entidade = f.id_entidade");
    p.Query.SQL().Add(" where f.situacao = 'A'");
    p.Query.SQL().Add("   and upper(f.razao_social) like :wordsearch");
    p.Query.SQL().Add(" order by f.razao_social");
    // Counts from 1, so it returns the second column, the supplier code, and not the name.
    p.ResultField = 2;
    p.WordSearch = true;
    const db::Value escolhido = p.Open();
    if (escolhido.isNullOrEmpty()) return;
    if (!emEdicao(MainTable)) MainTable->Edit();
    (*MainTable)["CODIGO_FORNECEDOR"].setValue(escolhido);
    // Setting the field from code does not make the user leave the box, so the exit logic is
    // called directly to fetch the name and open the title controls.
    DBEdit3Exit(DBEdit3);
}

// Builds the search text step by step, because approval control and already added sources change
// its clauses. The chosen keys only end up in Edit1; they are added when that box is left or the
// add button is pressed.
void TF_Conversao_Titulo_Detalhe::b_tituloClick(QObject*) {
    if (DBEdit3->Text().trimmed().isEmpty()) {
        ui::error(u("Campo Fornecedor Não Informado !!"));
        if (DBEdit3->isVisible() && DBEdit3->isEnabled()) setActiveControl(DBEdit3);
        return;
    }
    if (Edit1->isVisible() && Edit1->isEnabled()) setActiveControl(Edit1);
    if (!F_PesquisaGlobal || !MainTable) return;
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.DBGrid1->setRowSelect(true);
    p.DBGrid1->setMultiSelect(true);
    const bool aprovacao = aprovacao_pagamento != 0;
    p.Query.Close();
    p.Query.SQL().Clear();
    p.Query.SQL().Add("select t.numero_titulo as \"Número Titulo\", t.sequencial_titulo_pagar as \"Chave\",");
    p.Query.SQL().Add("       t.data_vencimento as \"Vencimento\",");
    // With approval control on, the amount shown is the one open on the header's date. The filter
    // further down uses that date in both cases, so the :data parameter exists either way.
    p.Query.SQL().Add(aprovacao ? "       pkg_titulo_pagar.valor_aberto(t.sequencial_titulo_pagar, :data::timestamp) as \"Valor Aberto\","
                                : "       pkg_titulo_pagar.valor_aberto(t.sequencial_titulo_pagar) as \"Valor Aberto\",");
    p.Query.SQL().Add("       " + SqlDescricaoOrigem("t.origem") + " as \"Origem\"");
    p.Query.SQL().Add("  from orbek_fin.titulo_pagar t");
    p.Query.SQL().Add(" where t.data_baixa is null");
    p.Query.SQL().Add("   and (:codigo_empresa::double precision = 0 or t.codigo_empresa = :codigo_empresa::double precision)");
    p.Query.SQL().Add("   and t.codigo_empresa in (select ep.codigo_empresa from orbek.empresas_permitidas ep)");
    p.Query.SQL().Add("   and pkg_titulo_pagar.valor_aberto(t.sequencial_titulo_pagar, :data::timestamp) > 0");
    p.Query.SQL().Add("   and upper(t.numero_titulo) like :wordsearch");
    // This condition is where the :fornecedor parameter set below comes from.
    p.Query.SQL().Add("   and " + SqlGrupoFornecedor());
    if (aprovacao) p.Query.SQL().Add("   and t.situacao_aprovacao = 'A'");
    // Once the conversion has a source, the search offers only titles with the same origem. The
    // :origem parameter is set under the same test, because it exists only when the clause was
    // added.
    const bool temOrigens = Q_Item_Origem.Active() && !Q_Item_Origem.IsEmpty();
    if (temOrigens) p.Query.SQL().Add("   and t.origem = :origem");
    p.Query.SQL().Add(" order by t.data_vencimento, t.sequencial_titulo_pagar");
    const double empresa = lista().EmpresaLista();
    // A list company of 0 is not passed on as all companies; EmpresaAtual() takes its place.
    p.Query.ParamByName("codigo_empresa").setValue(empresa > 0 ? db::Value(empresa) : EmpresaAtual());
    p.Query.ParamByName("fornecedor").setValue((*MainTable)["CODIGO_FORNECEDOR"].value());
    p.Query.ParamByName("data").setValue((*MainTable)["DATA"].value());
    if (temOrigens) p.Query.ParamByName("origem").setAsString(Q_Item_Origem["ORIGEM"].asString());
    p.ResultField = 2;
    p.WordSearch = true;
    // The keys of the rows selected when the dialog closes with OK, in the order they were
    // selected (the chosen row when none was selected), read before the dialog closes its query.
    std::vector<long long> escolhidas;
    p.OnClose = [&p, &escolhidas](QObject*, ui::CloseAction&) {
        if (p.ModalResult() != ui::mrOk || !p.Query.Active() || p.Query.IsEmpty()) return;
        // Visiting the selected rows moves the query, so the position is saved here and restored
        // afterwards. Otherwise the fallback below, and whatever reads the current row later,
        // would see the last row visited.
        const db::Bookmark atual = p.Query.GetBookmark();
        for (const db::Bookmark& b : p.DBGrid1->SelectedRows())
            if (p.Query.BookmarkValid(b)) {
                p.Query.GotoBookmark(b);
                // Fields counts from 0, so index 1 is the same "Chave" column that ResultField
                // calls 2. The key is read as a floating value and rounded, not truncated, to a
                // whole number.
                escolhidas.push_back(std::llround(p.Query.Fields(1).asFloat()));
            }
        if (p.Query.BookmarkValid(atual)) p.Query.GotoBookmark(atual);
        if (escolhidas.empty()) escolhidas.push_back(std::llround(p.Query.Fields(1).asFloat()));
    };
    // The search dialog is a shared object, while the handler refers to local variables of this
    // method. The destructor removes the handler on every way out, including an exception from
    // Open, and runs before escolhidas is destroyed.
    struct Devolve {
        TF_PesquisaGlobal& p;
        ~Devolve() { p.OnClose = nullptr; }
    } devolve{p};
    p.Open();
    // Appends to what is already in the box: with "12" typed and 45 and 46 chosen, the text
    // becomes "12,45,46".
    for (long long chave : escolhidas) {
        if (!Edit1->Text().isEmpty()) Edit1->setText(Edit1->Text() + QStringLiteral(","));
        Edit1->setText(Edit1->Text() + QString::number(chave));
    }
}

// Works in stages: read the keys, check them all, write in one unit, then refresh the screen.
// Everything that can be refused on business grounds is checked before the first write.
void TF_Conversao_Titulo_Detalhe::B_Adiciona_OrigemClick(QObject*) {
    if (somenteLeitura_ || !MainTable) return;
    const std::string lista_ = Edit1->Text().toStdString();
    std::vector<long long> chaves;
    try {
        chaves = ChavesDaLista(lista_);
    } catch (...) {
        if (Edit1->isVisible() && Edit1->isEnabled()) setActiveControl(Edit1);
        throw;
    }
    db::DataSet& c = *MainTable;
    ConfereFornecedorAtivo(c["CODIGO_FORNECEDOR"].value());
    if (chaves.empty() || Edit1->Text() == QLatin1String("0")) return;

    // Collects what the checks need into one value. The same conversion key and date are used
    // again for the insert, so what is checked is also what is written.
    ContextoAdicaoOrigem contexto;
    contexto.Conversao = Conversao();
    contexto.Data = c["DATA"].value();
    contexto.Fornecedor = c["CODIGO_FORNECEDOR"].asFloat();
    contexto.EmpresaLista = lista().EmpresaLista();
    contexto.AprovacaoPagamento = aprovacao_pagamento;
    const db::Value empresaAtual = EmpresaAtual();
    // Without a current company the activity is not looked up and Agri stays false.
    contexto.Agri = !empresaAtual.isNull() && RamoAtividade(empresaAtual.toDouble()) == "AGRI";
    std::vector<TituloOrigem> titulos;
    try {
        titulos = ConfereAdicaoOrigem(contexto, chaves);
    } catch (const RecusaAdicao& r) {
        // FocoNaLista tells whether the refusal concerns the typed keys; only then does the focus
        // move back to them.
        if (r.FocoNaLista && Edit1->isVisible() && Edit1->isEnabled()) setActiveControl(Edit1);
        throw;
    }

    // The new header, the items and the authority adjustments in one unit.
    const bool novo = CabecalhoNovo();
    // The header goes first, because the items carry its key. Post puts the row in the cache,
    // running the list's supplier test, and ApplyUpdates sends it to the database inside this
    // transaction. The flag novo is read beforehand, since both calls change what CabecalhoNovo
    // would answer.
    try {
        UnidadeConversao unidade(*MainTable->database());
        if (novo) {
            if (emEdicao(MainTable)) MainTable->Post();
            MainTable->ApplyUpdates();
        }
        InsereItensOrigem(contexto.Conversao, contexto.Data, titulos);
        unidade.Confirma();
    } catch (...) {
        // Nothing of the add stays; a header not saved keeps what was typed, in edit.
        if (novo && MainTable->State() == db::DataSetState::Browse) {
            // A failure to return to edit is swallowed so that it cannot replace the error that
            // stopped the add, which is rethrown below.
            try {
                MainTable->Edit();
            } catch (...) {
            }
        }
        throw;
    }
    // The cache is cleared only after the transaction is confirmed. Done earlier, a failed insert
    // would leave the header marked as saved when it is not in the database.
    if (novo) MainTable->CommitUpdates();
    if (!emEdicao(MainTable)) MainTable->Edit();
    // The items were inserted outside these queries, so the grids show them only after a reload.
    abreItens();
    Edit1->setText(QString());
    congelaCabecalho();
}

// The source titles were checked against this supplier and date, so neither may change once the
// titles are in.
void TF_Conversao_Titulo_Detalhe::congelaCabecalho() {
    DBEdit3->setEnabled(false);
    DBEdit3->setColor(CorSomenteLeitura());
    b_fornecedor->setEnabled(false);
    dbEdtData->setEnabled(false);
}

void TF_Conversao_Titulo_Detalhe::B_Exclui_OrigemClick(QObject*) {
    if (somenteLeitura_ || !Q_Item_Origem.Active() || Q_Item_Origem.IsEmpty()) return;
    if (ui::confirm(u("Excluindo este registro, serão excluídos todos os títulos destinos que houver nesta operação ! "
                      "Deseja realmente excluir o registro?"),
                    ui::mbYesNo) != ui::mrYes)
        return;
    {
        // The inner block ends the unit before the queries below reopen. Both are reloaded
        // because, as the question warns, removing a source also removes destination titles.
        UnidadeConversao unidade(*Q_Item_Origem.database());
        ExcluiItemOrigem(Conversao(), Q_Item_Origem["SEQUENCIAL_ITEM_CONVERSAO"].asFloat());
        unidade.Confirma();
    }
    reabre(Q_Item_Destino, Conversao());
    reabre(Q_Item_Origem, Conversao());
}

void TF_Conversao_Titulo_Detalhe::FormClose(QObject* Sender, ui::CloseAction& Action) {
    // Read first, because the key is still needed after MainTable has been closed further down.
    const double conversao = Conversao();
    TF_DetailGrid2::FormClose(Sender, Action);
    if (Action == ui::CloseAction::None) return;
    bool naoGerada = false;
    // A read-only conversion, or one showing no sources, skips the check and goes straight to
    // releasing the lock.
    if (conversao > 0 && Q_Item_Origem.Active() && !Q_Item_Origem.IsEmpty() && !somenteLeitura_) {
        UnidadeConversao unidade(*Q_Item_Origem.database());
        try {
            // The decision rests on the items stored for the conversion. Sources with destinations
            // must pass the total check, which throws on a mismatch; sources alone mean that
            // nothing was generated, so the header is deleted; with no sources nothing is done.
            const ItensConversao itens = ItensDaConversao(conversao);
            if (itens.Origem && itens.Destino) {
                ConfereTotalDestino();
            } else if (itens.Origem) {
                Q_ExcluiConversao.ParamByName("sequencial").setAsFloat(conversao);
                Q_ExcluiConversao.ExecSQL();
                naoGerada = true;
            }
            unidade.Confirma();
        } catch (...) {
            // The screen stays open: the refusal (or error) is shown here, since an exception
            // leaving the close would end the modal showing all the same.
            Action = ui::CloseAction::None;
            ui::handleException(this, std::current_exception());
            return;
        }
    }
    // The screen closes: the destination grid's key hook goes (a refused close keeps it).
    removeGancho();
    // Shown only after the deletion is confirmed, so the message never announces something that
    // was undone and no transaction waits on it.
    if (naoGerada) ui::error(u("Esta Conversão de Título Não Foi Gerada !"));
    try {
        if (conversao > 0) LiberaBloqueioConversao(conversao, UsuarioBanco());
    } catch (...) {
        // The lock stays with this login; its next closing releases it.
    }
    if (MainTable) {
        // An add leaves the header in edit, and that edit is dropped here because the saved data
        // is already in the database. Reopening applies the list's filter again, and Locate
        // returns to the same conversion if the list still contains it.
        if (emEdicao(MainTable)) MainTable->Cancel();
        MainTable->Close();
        MainTable->Open();
        if (conversao > 0) MainTable->Locate("SEQUENCIAL_CONVERSAO", {db::Value(conversao)});
    }
}

} // namespace orbek
