/*
 * Builds and drives the detail form of a manually entered outgoing invoice, with its header, body,
 * transport, item, title, tax and reference pages. Header and body controls edit the current row
 * of the list form's Q_Nota_Saida, reached through nota(), so the form keeps no copy of the note.
 * The constructor creates the controls and wires them; FormShow then loads parameters and category
 * flags and opens the child lists by the note's key. Saves pass through gravaNota, which copies
 * the screen's state into the list form's Contexto before that form stores the row. Item changes
 * go through ComandoItem and AposGravarItem, which recompute totals and tax lines from the stored
 * items.
 */
#include "outgoing/u_nota_avulsa_detalhe.h"

#include "forms/c_entry_grid2.h"
#include "forms/controles_ficha.h"
#include "forms/u_pesquisa_global.h"
#include "forms/u_pesquisa_global2.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_checks.h"
#include "frame/u_orbek_tela.h"
#include "outgoing/campos_nota.h"
#include "outgoing/item_nota_avulsa_regras.h"
#include "outgoing/nota_avulsa_regras.h"
#include "outgoing/u_nota_avulsa.h"
#include "outgoing/u_nota_avulsa_detalhe_item.h"
#include "platform/db/errors.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orbek {

// Points to the form constructed last. The QPointer turns null by itself when that form dies, and
// the destructor clears it only when it still names the form being destroyed, so closing an older
// form leaves a newer one's pointer intact.
QPointer<TF_Nota_Avulsa_Detalhe> F_Nota_Avulsa_Detalhe;

namespace {

using ui::u;
using campos_nota::numero;
using campos_nota::vazio;

// Background of fields the user may not type in: the locked access key in travaNumeracao and the
// coupon fields that FormShow locks.
const QColor kCinza(0xF0, 0xF0, 0xF0);

// The lookups of the header and tabs.
const char* const kSqlCategoria =
    "select /*PRG#4487*/ c.descricao \"Descrição\", c.sequencial_categoria_pedido \"Código\""
    "  from orbek_ven.categoria_pedido c"
    " where c.permite_nota_avulsa = 1 and c.ativa = 1"
    "   and (nvl(c.permissao_empresa, 0) = 0"
    "        or (c.permissao_empresa = 1 and exists (select 1 from orbek_ven.categoria_pedido_empresa e"
    "             where e.sequencial_categoria_pedido = c.sequencial_categoria_pedido"
    "               and e.codigo_empresa = :EMPRESA::double precision)))"
    " order by c.descricao";
// The lookups differ in column order, and pesquisa is told which column holds the value to store,
// counted from 1. Here the code is the second column, so the caller passes 2; in the property list
// it is the first, so the caller passes 1.
const char* const kSqlCliente =
    "select /*PRG#4487*/ c.nome_cliente \"Nome\", c.codigo_cliente \"Código\", c.cgc \"CNPJ\""
    "  from orbek_fin.cliente c join orbek_ven.entidade e on e.id_entidade = c.id_entidade"
    " order by c.nome_cliente";
// Property and client meet through the entity they share, so the list holds only properties of the
// note's client. While the client is still null the comparison matches nothing and the list is
// empty.
const char* const kSqlPropriedade =
    "select /*PRG#4487*/ p.id_propriedade_rural \"Código\", p.rg_inscricao \"Inscrição Produtor\","
    "       p.descricao \"Nome\", p.endereco \"Endereço\""
    "  from orbek_pec.propriedade_rural p join orbek_fin.cliente c on c.id_entidade = p.id_entidade"
    " where c.codigo_cliente = :CLIENTE::double precision and upper(p.descricao) like :WordSearch";
// Open orders that already have a romaneio, newest first. The nvl matters: a null situation
// compared with NOT IN would give null and drop the order, whereas the blank it is turned into
// keeps it.
const char* const kSqlPedido =
    "select /*PRG#4487*/ p.data_emissao \"Data\", p.numero_pedido \"Pedido\", p.sequencial_romaneio \"Romaneio\""
    "  from orbek_ven.pedido p"
    " where p.codigo_empresa = :EMPRESA::double precision and p.sequencial_romaneio is not null"
    "   and nvl(p.situacao, ' ') not in ('F', 'C', 'R')"
    " order by p.data_emissao desc, p.sequencial_pedido desc";
const char* const kSqlMoeda =
    "select /*PRG#4487*/ i.descricao \"Descrição\", i.codigo_indice \"Código\" from orbek_fin.indice i order by i.descricao";
const char* const kSqlCondicao =
    "select /*PRG#4487*/ c.descricao \"Descrição\", c.codigo_condicao_pagamento \"Código\""
    "  from orbek_ven.condicao_pagamento c order by c.descricao";
// The case has no else branch, so a charge type outside the four listed shows an empty Tipo column
// but its row stays in the list.
const char* const kSqlEspecie =
    "select /*PRG#4487*/ e.descricao \"Descrição\", e.id_especie_cobranca \"Código\","
    "       case e.tipo when 'CO' then 'Cobrança' when 'CA' then 'Carteira' when 'CH' then 'Cheque-Pré'"
    "                   when 'AV' then 'À Vista' end \"Tipo\""
    "  from orbek_fin.especie_cobranca e where upper(e.descricao) like :WordSearch order by e.descricao";
// The inner join with the entity leaves out a carrier whose id_entidade matches no entity row,
// although the entity gives no column to the list.
const char* const kSqlTransportadora =
    "select /*PRG#4487*/ t.razao_social \"Razão Social\", t.sequencial_transportadora \"Código\""
    "  from orbek_ven.transportadora t join orbek_ven.entidade e on e.id_entidade = t.id_entidade"
    " where upper(t.razao_social) like :WordSearch order by t.razao_social";
const char* const kSqlPorto =
    "select /*PRG#4487*/ p.descricao \"Descrição\", p.sequencial_porto \"Código\""
    "  from orbek_ven.porto p where upper(p.descricao) like :WordSearch order by p.descricao";
const char* const kSqlAtividade =
    "select /*PRG#4487*/ a.codigo_atividade \"Código\", a.descricao \"Descrição\""
    "  from orbek_mat.codigo_atividade a order by a.codigo_atividade";
// Weighings of the company that have a gross weight and are not cancelled. A null cancelado counts
// as 0 and stays in; a null or zero peso_bruto leaves the row out. The key is the third column,
// hence the 3 passed by btnPesagem.
const char* const kSqlPesagem =
    "select /*PRG#4487*/ p.placa \"Placa\", p.uf_placa \"UF\", p.id_pesagem \"Pesagem\", p.data \"Data\","
    "       p.observacao \"Observação\""
    "  from orbek_pec.pesagem p"
    " where p.codigo_empresa = :EMPRESA::double precision and p.peso_bruto > 0 and nvl(p.cancelado, 0) <> 1"
    " order by p.data desc, p.id_pesagem desc";

// The first value of a statement (null when it reads no row).
db::Value primeiro(const std::string& Sql, const ParametrosConsulta& Params) {
    // Null is returned both for no row and for a row whose first column is null. Callers that must
    // tell the two apart select the constant 1, as temRelacao and the second test in
    // DBCodigoAtividadeExit do.
    db::Query q;
    AbreConsulta(q, Sql, Params);
    return q.IsEmpty() ? db::Value() : q.Fields(0).value();
}

} // namespace

// The order of construction matters: pages exist before the cria functions put controls on them,
// and the loop that binds data sources runs after all controls are there. Lista is kept as a plain
// pointer and must outlive the form's use of it.
TF_Nota_Avulsa_Detalhe::TF_Nota_Avulsa_Detalhe(QWidget* Owner, TF_Nota_Avulsa* Lista)
    : TF_DetailGrid2(Owner), lista_(Lista) {
    using T = TF_Nota_Avulsa_Detalhe;
    setObjectName(QStringLiteral("F_Nota_Avulsa_Detalhe"));
    setCaption(u("Detalhes da Nota Fiscal de Saída Manual"));
    setClientSize(900, 660);
    b_conferir_nota = ToolBar1->addButton(QStringLiteral("b_conferir_nota"), u("Fec&har"),
                                          u("Efetua o Fechamento da Nota Fiscal"));
    B_Cancela = ToolBar1->addButton(QStringLiteral("B_Cancela"), u("Cance&la"), u("Efetua o Cancelamento da Nota Fiscal"));
    Fechar1 = PopupMenu1->addItem(QStringLiteral("Fechar1"), u("Fecha&r"));
    // The menu entry clicks the toolbar button instead of calling the handler, so both ways end in
    // b_conferir_notaClick.
    Fechar1->OnClick = [this](QObject*) { b_conferir_nota->Click(); };
    b_conferir_nota->OnClick = ui::handler(this, &T::b_conferir_notaClick);
    B_Cancela->OnClick = ui::handler(this, &T::B_CancelaClick);

    Panel1 = new ui::Panel(this, QStringLiteral("Panel1"));
    formLayout()->addWidget(Panel1);
    criaCabecalho();
    PageControl1 = new ui::PageControl(this, QStringLiteral("PageControl1"));
    formLayout()->addWidget(PageControl1, 1);
    TabSheet1 = PageControl1->addPage(QStringLiteral("TabSheet1"), u("Corpo da Nota"));
    TabSheetTrans = PageControl1->addPage(QStringLiteral("TabSheetTrans"), u("Transportador/Volumes"));
    TabSheet2 = PageControl1->addPage(QStringLiteral("TabSheet2"), u("Itens"));
    TabTitulos = PageControl1->addPage(QStringLiteral("TabTitulos"), u("Títulos"));
    TabSheet4 = PageControl1->addPage(QStringLiteral("TabSheet4"), u("Tributação"));
    TabSheet5 = PageControl1->addPage(QStringLiteral("TabSheet5"), u("Divergências"));
    TabDocumentos = PageControl1->addPage(QStringLiteral("TabDocumentos"), u("Documentos Referenciados"));
    TabContainer = PageControl1->addPage(QStringLiteral("TabContainer"), u("Container"));
    // These three fill the pages just added. criaListas comes last and also creates the item form,
    // whose controls get their own data source before the binding loop below.
    criaCorpo();
    criaTransporte();
    criaListas();
    // A tab the user picks runs the change; a tab this form shows itself does not.
    PageControl1->OnChange = ui::handler(this, &T::PageControl1Change);
    QObject::connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) {
        // mostraAba holds trocandoAba_ true while it switches pages, and currentChanged is emitted
        // within that switch, so the flag is still set here. The handler can throw when a save is
        // refused; ui::guarded wraps it because an exception should not travel through Qt's signal
        // dispatch.
        if (!trocandoAba_) ui::guarded(this, [this] { PageControl1Change(PageControl1); });
    });

    // Every header and body control edits the host's current row.
    if (lista_)
        for (QWidget* w : findChildren<QWidget*>()) {
            // Controls without a field name are skipped, and those that already have a data source
            // keep it. The second test protects controls bound earlier, such as the item form's,
            // in case this recursive search reaches them.
            auto* d = dynamic_cast<ui::DataAware*>(w);
            if (d && !d->dataSource() && !d->dataField().isEmpty()) d->setDataSource(&lista_->DS_Nota_Saida);
        }

    // F3 clicks the lookup beside the edit; some only while the note is typed, the ECF's only while
    // its button shows.
    const std::pair<ui::ControlBase*, ui::SpeedButton*> sempre[] = {
        {DBEdit13, SpeedButton1}, {DBEditPedido, b_pedido}, {DBEdit22, b_moeda}, {DBEditporto, btnportoEmbarque},
        {DBCodigoAtividade, B_pesqCodigoAtividade}, {edtPesagem, btnPesagem}, {DBEdit_NumeroCupom, btnPesquisaCupom},
        {DBDateEdit_Cupom, b_ecf}};
    for (const auto& [campo, botao] : sempre) neLigaF3(campo, botao);
    const std::pair<ui::ControlBase*, ui::SpeedButton*> digitando[] = {
        {DBEdit17, b_categoria}, {DBEdit1, b_cliente}, {DBEdit11, b_transportadora}, {DBEdit16, b_condicao},
        {DBEdit20, b_especie}, {DBEdit_NumeroReferencia, b_nota_referencia}};
    // The init-capture botao = botao is needed because C++17 lambdas cannot capture a structured
    // binding directly. The key is zeroed before the state is tested, so F3 is consumed here even
    // when the note is not in edit and the lookup stays shut.
    for (const auto& [campo, botao] : digitando)
        campo->OnKeyDown = [this, botao = botao](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key != Qt::Key_F3) return;
            key = 0;
            if (editando() && botao->isEnabled()) botao->Click();
        };
    // Qt's isVisible is false when a parent is hidden, so F3 does nothing while PainelCupomFiscal
    // is hidden, even though b_ecf itself was never hidden.
    DBEdit_CodigoEcf->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F3) return;
        key = 0;
        if (b_ecf->isVisible() && b_ecf->isEnabled()) b_ecf->Click();
    };
    FirstTabField = DBEdit4;
    F_Nota_Avulsa_Detalhe = this;
}

TF_Nota_Avulsa_Detalhe::~TF_Nota_Avulsa_Detalhe() {
    if (F_Nota_Avulsa_Detalhe == this) F_Nota_Avulsa_Detalhe = nullptr;
}

// The reference is to the list form's own query, not to a copy: a field set here changes the
// host's current row at once. lista_ must be set before this is called.
db::Query& TF_Nota_Avulsa_Detalhe::nota() const { return lista_->Q_Nota_Saida; }

// True while a new note is typed or an existing one is changed. The exit handlers ask this before
// writing to the note's fields, since leaving an edit also happens while the note is only being
// viewed.
bool TF_Nota_Avulsa_Detalhe::editando() const {
    const db::DataSetState s = nota().State();
    return s == db::DataSetState::Insert || s == db::DataSetState::Edit;
}

// The row counter linha is handed from one neLinha call to the next, so the order of the calls is
// the order on screen; the activity panel takes the next row by hand and spans the grid. Handlers
// are attached after the controls they use exist.
void TF_Nota_Avulsa_Detalhe::criaCabecalho() {
    using T = TF_Nota_Avulsa_Detalhe;
    QWidget* pai = Panel1;
    auto* g = new QGridLayout(pai);
    int linha = 0;
    DBEdit17 = neEdit(pai, "DBEdit17", "SEQUENCIAL_CATEGORIA_PEDIDO");
    b_categoria = neLupa(pai, "b_categoria");
    DBText1 = neTexto(pai, "DBText1", "DESCRICAO_CATEGORIA");
    neLinha(g, linha, pai, "Categoria", {DBEdit17, b_categoria, DBText1});
    DBEdit2 = neEdit(pai, "DBEdit2", "NOTA_SAIDA", 100);
    DBEdit4 = neEdit(pai, "DBEdit4", "ESPECIE", 60);
    DBEdit5 = neEdit(pai, "DBEdit5", "SERIE", 50);
    Label_Complemento = new ui::Label(pai, QStringLiteral("Label_Complemento"), u("Complemento"));
    DBEdit21 = neEdit(pai, "DBEdit21", "NUMERO_COMPLEMENTO", 80);
    DBCheckBox1 = new ui::DBCheckBox(pai, QStringLiteral("DBCheckBox1"), u("Nota Impressa Manualmente"));
    DBCheckBox1->setDataField(QStringLiteral("NOTA_MANUAL"));
    // NOTA_MANUAL is held as the texts 1 and 0, so the check box is told both values explicitly.
    DBCheckBox1->ValueChecked = db::Value("1");
    DBCheckBox1->ValueUnchecked = db::Value("0");
    neLinha(g, linha, pai, "Nota / Espécie / Série", {DBEdit2, DBEdit4, DBEdit5, Label_Complemento, DBEdit21, DBCheckBox1});
    DBEdit1 = neEdit(pai, "DBEdit1", "CODIGO_CLIENTE");
    b_cliente = neLupa(pai, "b_cliente");
    DBText6 = neTexto(pai, "DBText6", "RAZAO_SOCIAL_CLIENTE");
    neLinha(g, linha, pai, "Cliente", {DBEdit1, b_cliente, DBText6});
    // This label is built apart and passed to neLinha as an object because DBEdit1Exit hides and
    // shows it together with its edit. LabelPedido, Label_Complemento, Label_Desconto and
    // Label_Selo are members for a like reason: FormShow changes them.
    Label_Propriedade = new ui::Label(pai, QStringLiteral("Label_Propriedade"), u("Propriedade Rural"));
    DBEdit13 = neEdit(pai, "DBEdit13", "ID_PROPRIEDADE_RURAL");
    SpeedButton1 = neLupa(pai, "SpeedButton1");
    DBText2 = neTexto(pai, "DBText2", "DESCRICAO");
    // Stays off until DBEdit1Exit has looked at the client and decided whether that client may
    // have a rural property.
    DBEdit13->setEnabled(false);
    neLinha(g, linha, pai, "", {DBEdit13, SpeedButton1, DBText2}, Label_Propriedade);
    LabelPedido = new ui::Label(pai, QStringLiteral("LabelPedido"), u("Pedido"));
    DBEditPedido = neEdit(pai, "DBEditPedido", "NUMERO_PEDIDO", 100);
    b_pedido = neLupa(pai, "b_pedido");
    DBTextPedido = neTexto(pai, "DBTextPedido", "EMISSAO_PEDIDO");
    neLinha(g, linha, pai, "", {DBEditPedido, b_pedido, DBTextPedido}, LabelPedido);
    DBEdit_ChaveAcessoNFe = neEdit(pai, "DBEdit_ChaveAcessoNFe", "CHAVE_ACESSO_NFE", 340);
    neLinha(g, linha, pai, "Chave de Acesso NF-e", {DBEdit_ChaveAcessoNFe});
    pnlAtividadeServico = new ui::Panel(pai, QStringLiteral("pnlAtividadeServico"));
    auto* a = new QHBoxLayout(pnlAtividadeServico);
    DBCodigoAtividade = neEdit(pnlAtividadeServico, "DBCodigoAtividade", "CODIGO_ATIVIDADE_SERVICO", 100);
    B_pesqCodigoAtividade = neLupa(pnlAtividadeServico, "B_pesqCodigoAtividade");
    DBDescAtividade = neTexto(pnlAtividadeServico, "DBDescAtividade", "DESCRICAO_COD_ATIVIDADE");
    a->addWidget(new ui::Label(pnlAtividadeServico, {}, u("Código Atividade")));
    a->addWidget(DBCodigoAtividade);
    a->addWidget(B_pesqCodigoAtividade);
    a->addWidget(DBDescAtividade, 1);
    g->addWidget(pnlAtividadeServico, linha++, 0, 1, 7);
    // Hidden until the category asks for an electronic service note. AplicaRegrasCategoria only
    // ever shows this panel; DBEdit17Exit both shows and hides it.
    pnlAtividadeServico->setVisible(false);

    // Keeps the category as it was on entry, with null as 0, for DBEdit17Exit to compare with the
    // new one. pesquisa focuses the edit before it writes the chosen value, which lets this run
    // ahead of the change.
    DBEdit17->OnEnter = [this](QObject*) {
        db::Field& c = nota().FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO");
        OldCategoria = c.isNull() ? 0 : c.asFloat();
    };
    DBEdit17->OnExit = ui::handler(this, &T::DBEdit17Exit);
    DBEdit4->OnExit = ui::handler(this, &T::DBEdit4Exit);
    // Species and series share one handler, because a change in either calls for the same
    // renumbering.
    DBEdit5->OnExit = ui::handler(this, &T::DBEdit4Exit);
    DBEdit1->OnExit = ui::handler(this, &T::DBEdit1Exit);
    DBEdit13->OnExit = ui::handler(this, &T::DBEdit13Exit);
    DBEditPedido->OnExit = ui::handler(this, &T::DBEditPedidoExit);
    DBCodigoAtividade->OnExit = ui::handler(this, &T::DBCodigoAtividadeExit);
    b_categoria->OnClick = [this](QObject*) {
        // The list is limited by the company stored in the note, not by the one the user is
        // working in; FormShow keeps the same distinction between the two.
        pesquisa(DBEdit17, "SEQUENCIAL_CATEGORIA_PEDIDO", kSqlCategoria, 2, false, false,
                 {{"EMPRESA", nota()["CODIGO_EMPRESA"].value()}});
    };
    b_cliente->OnClick = [this](QObject*) { pesquisa(DBEdit1, "CODIGO_CLIENTE", kSqlCliente, 2, true, true); };
    SpeedButton1->OnClick = [this](QObject*) {
        // The client goes in as a parameter at the moment of the click, so the list follows
        // whatever client the note has by then.
        pesquisa(DBEdit13, "ID_PROPRIEDADE_RURAL", kSqlPropriedade, 1, true, false,
                 {{"CLIENTE", nota()["CODIGO_CLIENTE"].value()}});
    };
    b_pedido->OnClick = [this](QObject*) {
        pesquisa(DBEditPedido, "NUMERO_PEDIDO", kSqlPedido, 2, false, false,
                 {{"EMPRESA", nota()["CODIGO_EMPRESA"].value()}});
    };
    B_pesqCodigoAtividade->OnClick = [this](QObject*) {
        pesquisa(DBCodigoAtividade, "CODIGO_ATIVIDADE_SERVICO", kSqlAtividade, 1, true, true);
    };
}

// Lays the page out in two columns: currency, dates, values and payment terms on the left, remarks
// and the two optional panels on the right.
void TF_Nota_Avulsa_Detalhe::criaCorpo() {
    using T = TF_Nota_Avulsa_Detalhe;
    QWidget* pai = TabSheet1;
    auto* h = new QHBoxLayout(pai);
    auto* g = new QGridLayout;
    int linha = 0;
    DBEdit22 = neEdit(pai, "DBEdit22", "CODIGO_INDICE");
    b_moeda = neLupa(pai, "b_moeda");
    DBText_Indice = neTexto(pai, "DBText_Indice", "DESCRICAO_INDICE");
    neLinha(g, linha, pai, "Moeda", {DBEdit22, b_moeda, DBText_Indice});
    DBDateEdit1 = new ui::DBDateEdit(pai, QStringLiteral("DBDateEdit1"));
    DBDateEdit1->setDataField(QStringLiteral("DATA_SAIDA"));
    DBDateEdit2 = new ui::DBDateEdit(pai, QStringLiteral("DBDateEdit2"));
    DBDateEdit2->setDataField(QStringLiteral("DATA_EMISSAO"));
    neLinha(g, linha, pai, "Data Saída", {DBDateEdit1});
    neLinha(g, linha, pai, "Data Emissão", {DBDateEdit2});
    txtValorProdutos = neValor(pai, "txtValorProdutos", "TOTAL_PRODUTOS");
    DBEdit8 = neValor(pai, "DBEdit8", "VALOR_TOTAL");
    DBEdit14 = neValor(pai, "DBEdit14", "FRETE");
    DBEdit15 = neValor(pai, "DBEdit15", "VALOR_IPI");
    // VALOR_IPI and VALOR_ICMS_ST are written by Calcula_Valores from the items, so their edits
    // only display. FormShow disables them again because opening a note enables the controls of
    // the whole page.
    DBEdit15->setEnabled(false);
    DBEdit18 = neValor(pai, "DBEdit18", "ALIQUOTA_FRETE");
    DBEdit24 = neValor(pai, "DBEdit24", "DESPESAS_ACESSORIAS");
    // The value on entry is what DBEdit24Exit compares against, so passing through the field
    // without a change triggers no recomputation.
    DBEdit24->OnEnter = [this](QObject*) { despesasAoEntrar = nota().FieldByName("DESPESAS_ACESSORIAS").value(); };
    DBEdit24->OnExit = ui::handler(this, &TF_Nota_Avulsa_Detalhe::DBEdit24Exit);
    txtICMSST = neValor(pai, "txtICMSST", "VALOR_ICMS_ST");
    txtICMSST->setEnabled(false);
    Label_Desconto = new ui::Label(pai, QStringLiteral("Label_Desconto"), u("Desconto"));
    edtDESCONTO_VALOR = neValor(pai, "edtDESCONTO_VALOR", "DESCONTO_VALOR");
    neLinha(g, linha, pai, "Valor Produtos", {txtValorProdutos});
    neLinha(g, linha, pai, "Valor Total", {DBEdit8});
    neLinha(g, linha, pai, "Frete", {DBEdit14});
    neLinha(g, linha, pai, "Alíquota Frete", {DBEdit18});
    neLinha(g, linha, pai, "Valor IPI", {DBEdit15});
    neLinha(g, linha, pai, "Despesas Acessórias", {DBEdit24});
    neLinha(g, linha, pai, "Valor ICMS ST", {txtICMSST});
    neLinha(g, linha, pai, "", {edtDESCONTO_VALOR}, Label_Desconto);
    DBEdit20 = neEdit(pai, "DBEdit20", "ID_ESPECIE_COBRANCA");
    b_especie = neLupa(pai, "b_especie");
    DBText_Especie = neTexto(pai, "DBText_Especie", "DESCRICAO_ESPECIE_COBRANCA");
    neLinha(g, linha, pai, "Espécie Cobrança", {DBEdit20, b_especie, DBText_Especie});
    DBEdit16 = neEdit(pai, "DBEdit16", "CODIGO_CONDICAO_PAGAMENTO");
    b_condicao = neLupa(pai, "b_condicao");
    DBText_Condicao = neTexto(pai, "DBText_Condicao", "DESCRICAO_CONDICAO_PAGAMENTO");
    neLinha(g, linha, pai, "Condição Pagamento", {DBEdit16, b_condicao, DBText_Condicao});
    Label_Selo = new ui::Label(pai, QStringLiteral("Label_Selo"), u("Selo Fiscal"));
    DBEdit19 = neEdit(pai, "DBEdit19", "SELO_FISCAL", 100);
    neLinha(g, linha, pai, "", {DBEdit19}, Label_Selo);
    h->addLayout(g, 1);

    auto* direita = new QVBoxLayout;
    DBMemo1 = new ui::DBMemo(pai, QStringLiteral("DBMemo1"));
    DBMemo1->setDataField(QStringLiteral("OBSERVACOES_CORPO"));
    DBMemo2 = new ui::DBMemo(pai, QStringLiteral("DBMemo2"));
    DBMemo2->setDataField(QStringLiteral("OBSERVACOES_ADICIONAIS"));
    direita->addWidget(new ui::Label(pai, {}, u("Observações do Corpo")));
    direita->addWidget(DBMemo1);
    direita->addWidget(new ui::Label(pai, {}, u("Observações Adicionais")));
    direita->addWidget(DBMemo2);
    PainelCupomFiscal = new ui::Panel(pai, QStringLiteral("PainelCupomFiscal"));
    auto* cg = new QGridLayout(PainelCupomFiscal);
    int cl = 0;
    DBEdit_CodigoEcf = neEdit(PainelCupomFiscal, "DBEdit_CodigoEcf", "CODIGO_PDV");
    b_ecf = neLupa(PainelCupomFiscal, "b_ecf");
    DBText_NomeEcf = neTexto(PainelCupomFiscal, "DBText_NomeEcf", "NOME_PDV");
    DBEdit_NumeroCupom = neEdit(PainelCupomFiscal, "DBEdit_NumeroCupom", "NUMERO_CUPOM_FISCAL");
    btnPesquisaCupom = neLupa(PainelCupomFiscal, "btnPesquisaCupom");
    DBDateEdit_Cupom = new ui::DBDateEdit(PainelCupomFiscal, QStringLiteral("DBDateEdit_Cupom"));
    DBDateEdit_Cupom->setDataField(QStringLiteral("DATA_EMISSAO_CUPOM_FISCAL"));
    neLinha(cg, cl, PainelCupomFiscal, "Equipamento ECF", {DBEdit_CodigoEcf, b_ecf, DBText_NomeEcf});
    neLinha(cg, cl, PainelCupomFiscal, "Número Cupom", {DBEdit_NumeroCupom, btnPesquisaCupom});
    neLinha(cg, cl, PainelCupomFiscal, "Data Cupom", {DBDateEdit_Cupom});
    direita->addWidget(PainelCupomFiscal);
    PainelNotaReferencia = new ui::Panel(pai, QStringLiteral("PainelNotaReferencia"));
    auto* rg = new QGridLayout(PainelNotaReferencia);
    int rl = 0;
    DBEdit_NumeroReferencia = neEdit(PainelNotaReferencia, "DBEdit_NumeroReferencia", "NUMERO_NOTA_REFERENCIADA");
    b_nota_referencia = neLupa(PainelNotaReferencia, "b_nota_referencia");
    DBText_EspecieReferencia = neTexto(PainelNotaReferencia, "DBText_EspecieReferencia", "ESPECIE_REFERENCIADA");
    DBText_SerieReferencia = neTexto(PainelNotaReferencia, "DBText_SerieReferencia", "SERIE_REFERENCIADA");
    DBText_DataReferencia = neTexto(PainelNotaReferencia, "DBText_DataReferencia", "DATA_EMISSAO_REFERENCIADA");
    neLinha(rg, rl, PainelNotaReferencia, "Nota Referenciada",
            {DBEdit_NumeroReferencia, b_nota_referencia, DBText_EspecieReferencia, DBText_SerieReferencia,
             DBText_DataReferencia});
    direita->addWidget(PainelNotaReferencia);
    h->addLayout(direita, 1);
    // AplicaRegrasCategoria decides which of the two panels appears, and at most one of them does.
    // Both start hidden so that nothing shows before a category has been read.
    PainelCupomFiscal->setVisible(false);
    PainelNotaReferencia->setVisible(false);

    DBEdit22->OnExit = ui::handler(this, &T::DBEdit22Exit);
    DBEdit16->OnExit = ui::handler(this, &T::DBEdit16Exit);
    DBEdit20->OnExit = ui::handler(this, &T::DBEdit20Exit);
    // The totals over the items are the items' screen's (docs/hooks.md): leaving the accessory
    // expenses changes nothing else until then.
    b_moeda->OnClick = [this](QObject*) { pesquisa(DBEdit22, "CODIGO_INDICE", kSqlMoeda, 2, false); };
    b_condicao->OnClick = [this](QObject*) { pesquisa(DBEdit16, "CODIGO_CONDICAO_PAGAMENTO", kSqlCondicao, 2, false); };
    b_especie->OnClick = [this](QObject*) { pesquisa(DBEdit20, "ID_ESPECIE_COBRANCA", kSqlEspecie, 2, true); };
    // The referenced note's and the ECF's lookups and exits are the references' (ligaReferencias).
}

// Builds the carrier, volume and weight fields, the freight list and the port panel. The weights
// and the plate can be typed or filled by edtPesagemExit from a weighing.
void TF_Nota_Avulsa_Detalhe::criaTransporte() {
    using T = TF_Nota_Avulsa_Detalhe;
    QWidget* pai = TabSheetTrans;
    auto* v = new QVBoxLayout(pai);
    auto* g = new QGridLayout;
    int linha = 0;
    DBEdit11 = neEdit(pai, "DBEdit11", "SEQUENCIAL_TRANSPORTADORA");
    b_transportadora = neLupa(pai, "b_transportadora");
    DBText_Transportadora = neTexto(pai, "DBText_Transportadora", "RAZAO_SOCIAL_TRANSPORTADORA");
    neLinha(g, linha, pai, "Transportadora", {DBEdit11, b_transportadora, DBText_Transportadora});
    DBEdit3 = neEdit(pai, "DBEdit3", "ESPECIE_VOLUMES", 120);
    neLinha(g, linha, pai, "Espécie Volumes", {DBEdit3});
    edtPesagem = neEdit(pai, "edtPesagem", "ID_PESAGEM");
    btnPesagem = neLupa(pai, "btnPesagem");
    neLinha(g, linha, pai, "Pesagem Balanção", {edtPesagem, btnPesagem});
    DBEdit12 = neEdit(pai, "DBEdit12", "PLACA_VEICULO");
    DBEdit12->setEditMask(QStringLiteral("aaa 9a99;0;_"));
    DBEdit23 = neEdit(pai, "DBEdit23", "UF_PLACA", 40);
    neLinha(g, linha, pai, "Placa / UF", {DBEdit12, DBEdit23});
    DBEdit7 = neValor(pai, "DBEdit7", "QUANTIDADE_VOLUMES", "##,###,##0");
    DBEdit9 = neValor(pai, "DBEdit9", "PESO_LIQUIDO", "##,###,##0.000");
    DBEdit10 = neValor(pai, "DBEdit10", "PESO_BRUTO", "##,###,##0.000");
    neLinha(g, linha, pai, "Quantidade Volumes", {DBEdit7});
    neLinha(g, linha, pai, "Peso Líquido", {DBEdit9});
    neLinha(g, linha, pai, "Peso Bruto", {DBEdit10});
    Q_ModalidadeFrete.setName("Q_ModalidadeFrete");
    // CODIGO is what the note stores: C for code 0, F for code 1, and the number as text for the
    // rest. The first digit of the XML version widens the list: 3.10 gives 3, which is not above
    // 3, so only the six listed codes pass; a version starting with 4 lets every row through. A
    // null version counts as 0.
    Q_ModalidadeFrete.SQL().setText(
        "select /*PRG#4487*/ m.codigo_modalidade_frete,"
        "       substr(m.codigo_modalidade_frete || ' - ' || m.descricao, 1, 120) descricao,"
        "       case m.codigo_modalidade_frete when 0 then 'C' when 1 then 'F'"
        "            else trim(to_char(m.codigo_modalidade_frete, '9999999990')) end codigo"
        "  from orbek_fis.modalidade_frete_nfe m"
        " where m.codigo_modalidade_frete in (0, 1, 2, 3, 4, 9)"
        "    or nvl(to_number(substr(:VERSAO_XML_NFE::varchar, 1, 1)), 0) > 3"
        " order by m.codigo_modalidade_frete");
    DS_ModalidadeFrete.setDataSet(&Q_ModalidadeFrete);
    // The combo shows DESCRICAO and writes CODIGO into TIPO_FRETE. Its query is only prepared
    // here, since the version parameter comes from the company's parameters; FormShow opens it.
    DBLookupComboBox2 = new ui::DBLookupComboBox(pai, QStringLiteral("DBLookupComboBox2"));
    DBLookupComboBox2->setDataField(QStringLiteral("TIPO_FRETE"));
    DBLookupComboBox2->setListSource(&DS_ModalidadeFrete);
    DBLookupComboBox2->setKeyField(QStringLiteral("CODIGO"));
    DBLookupComboBox2->setListField(QStringLiteral("DESCRICAO"));
    neLinha(g, linha, pai, "Modalidade Frete", {DBLookupComboBox2});
    v->addLayout(g);
    pnlEmbarque = new ui::Panel(pai, QStringLiteral("pnlEmbarque"));
    auto* e = new QHBoxLayout(pnlEmbarque);
    DBEditporto = neEdit(pnlEmbarque, "DBEditporto", "SEQUENCIAL_PORTO");
    btnportoEmbarque = neLupa(pnlEmbarque, "btnportoEmbarque");
    DBTextEmbarque = neTexto(pnlEmbarque, "DBTextEmbarque", "DESC_PORTO");
    e->addWidget(new ui::Label(pnlEmbarque, {}, u("Porto de Embarque")));
    e->addWidget(DBEditporto);
    e->addWidget(btnportoEmbarque);
    e->addWidget(DBTextEmbarque, 1);
    v->addWidget(pnlEmbarque);
    v->addStretch();
    // Shown only for a category whose SUB_OPERACAO is EXP, both on opening the form and on leaving
    // the category.
    pnlEmbarque->setVisible(false);

    DBEdit11->OnExit = ui::handler(this, &T::DBEdit11Exit);
    DBEditporto->OnExit = ui::handler(this, &T::DBEditportoExit);
    // Remembers the weighing on entry, with null as 0, so that leaving the field with the same
    // number does not overwrite weights or a plate corrected by hand.
    edtPesagem->OnEnter = [this](QObject*) {
        db::Field& p = nota().FieldByName("ID_PESAGEM");
        pesagemAnterior = p.isNull() ? 0 : p.asFloat();
    };
    edtPesagem->OnExit = ui::handler(this, &T::edtPesagemExit);
    b_transportadora->OnClick = [this](QObject*) {
        pesquisa(DBEdit11, "SEQUENCIAL_TRANSPORTADORA", kSqlTransportadora, 2, true);
    };
    btnportoEmbarque->OnClick = [this](QObject*) { pesquisa(DBEditporto, "SEQUENCIAL_PORTO", kSqlPorto, 2, true); };
    btnPesagem->OnClick = [this](QObject*) {
        pesquisa(edtPesagem, "ID_PESAGEM", kSqlPesagem, 3, false, false, {{"EMPRESA", nota()["CODIGO_EMPRESA"].value()}});
    };
}

// Prepares the child queries, their grids, menus and commands. The order counts: neLista fills the
// button members through the addresses it is given, the menus then copy those pointers, and the
// commands are attached last. The queries are opened later, in abreListas.
void TF_Nota_Avulsa_Detalhe::criaListas() {
    using T = TF_Nota_Avulsa_Detalhe;
    Q_Item_Servico.setName("Q_Item_Servico");
    Q_Item_Servico.SQL().setText(SqlItemServico());
    // Posting an item only puts it in the cache; ApplyUpdates writes it through Upd_Item_Servico
    // and CommitUpdates then empties the cache. AfterPost below depends on that split.
    Q_Item_Servico.setCachedUpdates(true);
    PreparaUpdItemServico(Upd_Item_Servico);
    Q_Item_Servico.setUpdateObject(&Upd_Item_Servico);
    DS_Item_Servico.setDataSet(&Q_Item_Servico);
    // Items are changed through ComandoItem and the item form, so the grid's source does not start
    // an edit by itself.
    DS_Item_Servico.setAutoEdit(false);
    Q_Item_Servico.AfterOpen = [](db::DataSet& d) { FormatosItemServico(d); };
    Q_Item_Servico.AfterInsert = [this](db::DataSet& d) {
        // The new item takes the note's key at once. ComandoItem saves a changed note before it
        // starts an insert, so the key read here belongs to the stored note.
        DefaultsItemServico(d, nota()["SEQUENCIAL_NOTA_SAIDA"].asFloat(), Q_Item_Servico.RecordCount() - 1);
    };
    // With the item form showing every check acts; without it only those that always run.
    Q_Item_Servico.BeforePost = [this](db::DataSet& d) {
        FichaItemNota* ficha = F_Nota_Avulsa_Detalhe_Item && F_Nota_Avulsa_Detalhe_Item->isVisible()
                                   ? static_cast<FichaItemNota*>(F_Nota_Avulsa_Detalhe_Item.data())
                                   : nullptr;
        // A null ficha tells the checks that no item form is showing. The context is built anew
        // for every post, so a change of client state or category since the last one is taken in.
        ChecaItemAntesGravar(d, *d.database(), ContextoItem(), ficha);
    };
    Q_Item_Servico.AfterPost = [this](db::DataSet&) {
        // gravou records that an item was posted. ComandoItem and FormShow reset it, and a
        // cancelled item resets it too.
        gravou = true;
        // The item form's save applies the cache after the post and clears it once its transaction
        // is committed, so that a failure after the post (the totals, the note's save) leaves the
        // item to be saved again.
        const bool pelaFicha = F_Nota_Avulsa_Detalhe_Item && F_Nota_Avulsa_Detalhe_Item->isVisible() &&
                               F_Nota_Avulsa_Detalhe_Item->MainTable == &Q_Item_Servico;
        if (pelaFicha) return;
        // With no item form in charge, the post is written straight away. The cache is applied
        // before it is committed, because CommitUpdates drops the pending changes and would lose
        // the item if it ran first.
        Q_Item_Servico.ApplyUpdates();
        Q_Item_Servico.CommitUpdates();
        // The tax lines are regenerated here only for companies of country 55, the same condition
        // that shows the reprocess button.
        if (codigo_pais == 55) GerarTributacaoNota(0);
    };
    Q_Item_Servico.AfterCancel = [this](db::DataSet&) { gravou = false; };
    // Each button entry passes the address of a member pointer, which neLista sets. The member is
    // therefore unusable before this call returns, and the menus below are built after it.
    DBGrid_Itens = neLista(TabSheet2, "DBGrid_Itens", &DS_Item_Servico,
          {{"CONTADOR", "Item"}, {"DESCRICAO_ITEM", "Descrição"}, {"QUANTIDADE", "Quantidade"}, {"PESO", "Peso"},
           {"VALOR_UNITARIO", "Valor Unitário"}, {"VALOR_UNITARIO_PAUTA", "Valor Unit. Pauta"},
           {"DESPESAS_ACESSORIAS", "Despesas Acessórias"}, {"DESCONTO_VALOR", "Descontos"}, {"VALOR_TOTAL", "Valor Total"},
           {"CODIGO_NATUREZA_OPERACAO", "CFOP"}, {"INSS", "INSS"}, {"IRRF", "IRRF"}, {"ISS", "ISS"}, {"IPI", "IPI"},
           {"ICMS", "ICMS"}, {"REDUCAO_BASE_ICMS", "Redução"}},
          {{&b_add_item, {"b_add_item", "&Adiciona"}},
           {&b_modifica_item, {"b_modifica_item", "&Modifica"}},
           {&b_exclui_item, {"b_exclui_item", "&Exclui   "}}});
    Q_Titulo_Receber.setName("Q_Titulo_Receber");
    DS_Titulo_Receber.setDataSet(&Q_Titulo_Receber);
    DBGrid_Titulos = neLista(TabTitulos, "DBGrid_Titulos", &DS_Titulo_Receber,
          {{"CODIGO_ESPECIE", "Esp."}, {"NUMERO_TITULO", "Título"}, {"CODIGO_CLIENTE", "Cliente"},
           {"CODIGO_EMPENHO", "Empenho"}, {"DATA_EMISSAO", "Emissão"}, {"DATA_VENCIMENTO", "Vencimento"},
           {"DATA_VENCIMENTO_ORIGINAL", "Venc. Original"}, {"VALOR", "Valor"}, {"DATA_LIQUIDACAO", "Data Liquidação"},
           {"DATA_BAIXA", "Data Baixa"}, {"VALOR_RECEBIDO", "Valor Baixa"}, {"CODIGO_TIPO_BAIXA", "Tipo Baixa"}},
          {{&B_Adiciona_Titulo, {"B_Adiciona_Titulo", "&Adiciona"}},
           {&B_Modifica_Titulo, {"B_Modifica_Titulo", "&Modifica"}},
           {&B_Exclui_Titulo, {"B_Exclui_Titulo", "&Exclui"}}});
    Q_Tributacao.setName("Q_Tributacao");
    // The lateral subquery is an aggregate, so it returns exactly one row for each tax line:
    // several operations with the same code do not multiply the line, and none at all does not
    // remove it. A tax type outside the four listed gets a null description.
    Q_Tributacao.SQL().setText(
        "select /*PRG#4487*/ t.*,"
        " case t.codigo_tipo_tributacao when 1 then 'Tributado' when 2 then 'Isentas' when 3 then 'Outras'"
        "  when 5 then 'Substituição' end descricao_tipo_tributacao, ti.descricao descricao_tipo_imposto,"
        " t.codigo_natureza_operacao || ' - ' || n.nome codigo_nome_natureza_operacao, n.nome nome_natureza_operacao"
        "  from orbek_fis.tributacao_saida t"
        "  join orbek_fis.tipo_imposto ti on ti.codigo_tipo_imposto = t.codigo_tipo_imposto"
        "  join lateral (select max(o.nome) nome from orbek_mat.natureza_operacao o"
        "                 where o.codigo_natureza_operacao = t.codigo_natureza_operacao and o.operacao = 'S') n on true"
        " where t.sequencial_nota_saida = :SEQUENCIAL_NOTA_SAIDA::double precision"
        " order by t.sequencial_tributacao_saida");
    DS_Tributacao.setDataSet(&Q_Tributacao);
    DBGrid_Tributacao = neLista(TabSheet4, "DBGrid_Tributacao", &DS_Tributacao,
          {{"CODIGO_NOME_NATUREZA_OPERACAO", "Natureza Operação"}, {"DESCRICAO_TIPO_IMPOSTO", "Tipo Imposto"},
           {"DESCRICAO_TIPO_TRIBUTACAO", "Tipo Tributação"}, {"BASE_CALCULO", "Base Cálculo"}, {"ALIQUOTA", "Alíquota"},
           {"IMPOSTO_DEBITADO", "Imposto Debitado"}},
          {{&B_Adiciona_Trib, {"B_Adiciona_Trib", "&Adiciona"}},
           {&B_Modifica_Trib, {"B_Modifica_Trib", "&Modifica"}},
           {&B_Exclui_Trib, {"B_Exclui_Trib", "&Exclui"}},
           {&b_ReprocessaTributacao, {"b_ReprocessaTributacao", "Re&processar"}}});
    b_ReprocessaTributacao->setHint(u("Exclui Tributação e Gera Novamente"));
    Q_Divergencia.setName("Q_Divergencia");
    Q_Divergencia.SQL().setText(
        "select /*PRG#4487*/ d.* from orbek_mat.nota_saida_divergencia d"
        " where d.sequencial_nota_saida = :SEQUENCIAL_NOTA_SAIDA::double precision");
    DS_Divergencia.setDataSet(&Q_Divergencia);
    DBGrid_Divergencias = neLista(TabSheet5, "DBGrid_Divergencias", &DS_Divergencia, {{"DESCRICAO", "Divergência"}}, {});
    DBGrid_Documentos = neLista(TabDocumentos, "DBGrid_Documentos", nullptr, {},
          {{&B_Adiciona_Documento, {"B_Adiciona_Documento", "&Adiciona"}},
           {&B_Exclui_Documento, {"B_Exclui_Documento", "&Exclui"}}});
    DBGrid_Container = neLista(TabContainer, "DBGrid_Container", nullptr, {},
          {{&B_Adiciona_Container, {"B_Adiciona_Container", "&Adiciona"}},
           {&B_Modifica_Container, {"B_Modifica_Container", "&Modifica"}},
           {&B_Exclui_Container, {"B_Exclui_Container", "&Exclui"}}});
    Q_Parametros.setName("Q_Parametros");

    // The pop-up menus of the child lists; each entry clicks its button when that is enabled.
    struct EntradaMenu {
        // Item is the address of the form's member, so that an entry created by the helper below
        // can be stored back in it. Botao is copied when the table is written, which requires the
        // buttons to exist by then.
        ui::MenuItem** Item;
        const char* Nome;
        const char* Texto;
        ui::SpeedButton* Botao;
    };
    // Fills one menu from a table and ties it to a grid. The click handler captures the button
    // pointer by value, because the table entries live only as long as this call while the handler
    // stays with the menu entry.
    auto menu = [this](ui::PopupMenu* m, ui::DBGrid* grade, std::initializer_list<EntradaMenu> entradas) {
        for (const EntradaMenu& e : entradas) {
            // An entry that already exists is kept and only gets its click handler; one that is
            // still null is created and stored in the form's member.
            if (!*e.Item) *e.Item = m->addItem(QString::fromLatin1(e.Nome), u(e.Texto));
            (*e.Item)->OnClick = [b = e.Botao](QObject*) {
                if (b->isEnabled()) b->Click();
            };
        }
        if (grade) grade->setPopupMenu(m);
    };
    menu(PopupMenu2, DBGrid_Itens,
         {{&Adiciona1, "", "", b_add_item}, {&Modifica1, "", "", b_modifica_item}, {&Exclui1, "", "", b_exclui_item}});
    PopupMenu3 = new ui::PopupMenu(this, QStringLiteral("PopupMenu3"));
    menu(PopupMenu3, DBGrid_Titulos,
         {{&Adiciona2, "Adiciona2", "&Adiciona", B_Adiciona_Titulo}, {&Modifica2, "Modifica2", "&Modifica", B_Modifica_Titulo},
          {&Exclui2, "Exclui2", "&Exclui", B_Exclui_Titulo}});
    PopupMenu4 = new ui::PopupMenu(this, QStringLiteral("PopupMenu4"));
    menu(PopupMenu4, DBGrid_Tributacao,
         {{&Adiciona3, "Adiciona3", "&Adiciona", B_Adiciona_Trib}, {&Modifica3, "Modifica3", "&Modifica", B_Modifica_Trib},
          {&Exclui3, "Exclui3", "&Exclui", B_Exclui_Trib},
          {&Reprocessar1, "Reprocessar1", "Re&processar", b_ReprocessaTributacao}});
    PopupMenu5 = new ui::PopupMenu(this, QStringLiteral("PopupMenu5"));
    menu(PopupMenu5, DBGrid_Documentos,
         {{&Adiciona4, "Adiciona4", "&Adiciona", B_Adiciona_Documento}, {&Exclui4, "Exclui4", "&Exclui", B_Exclui_Documento}});
    // Double-click does what the modify button would, and only when that button is enabled. The
    // item grid is handled apart, since its command goes through ComandoItem, which does its own
    // tests.
    for (ui::DBGrid* grade : {DBGrid_Titulos, DBGrid_Tributacao, DBGrid_Container}) {
        ui::SpeedButton* modifica = grade == DBGrid_Titulos     ? B_Modifica_Titulo
                                    : grade == DBGrid_Tributacao ? B_Modifica_Trib
                                                                 : B_Modifica_Container;
        grade->OnDblClick = [modifica](QObject*) {
            if (modifica->isEnabled()) modifica->Click();
        };
    }
    for (ui::DBGrid* grade : {DBGrid_Itens, DBGrid_Titulos, DBGrid_Tributacao})
        grade->OnTitleClick = [grade](ui::GridColumn* c) { OrdenaGridColuna(grade, c); };

    // The child lists' commands: titles and references (u_nota_avulsa_detalhe_titulos.cpp,
    // u_nota_avulsa_detalhe_referencias.cpp), tax lines (u_nota_avulsa_detalhe_fechamento.cpp).
    ligaTitulos();
    ligaReferencias();
    b_ReprocessaTributacao->OnClick = ui::handler(this, &T::b_ReprocessaTributacaoClick);
    criaTributacao();
    // The argument picks the action: 0 adds, 1 modifies, and any other value, here 2, deletes.
    b_add_item->OnClick = [this](QObject*) { ComandoItem(0); };
    b_modifica_item->OnClick = [this](QObject*) { ComandoItem(1); };
    b_exclui_item->OnClick = [this](QObject*) { ComandoItem(2); };
    DBGrid_Itens->OnDblClick = [this](QObject*) { ComandoItem(1); };
    // The item form edits this form's current item.
    F_Nota_Avulsa_Detalhe_Item = ui::create<TF_Nota_Avulsa_Detalhe_Item>(this);
    // Binds the item form's controls to the item query. It has to happen before the constructor
    // binds the remaining controls to the note, because that loop takes any control that has a
    // field but no source yet.
    for (QWidget* w : F_Nota_Avulsa_Detalhe_Item->findChildren<QWidget*>()) {
        auto* d = dynamic_cast<ui::DataAware*>(w);
        if (d && !d->dataSource() && !d->dataField().isEmpty()) d->setDataSource(&DS_Item_Servico);
    }
}

// Runs one item command from start to end: saves the note if needed, hands the item form what it
// needs to know about the note, installs the after-save hook, and then inserts, edits or deletes.
// The same item form serves every command, so its values are set again each time.
void TF_Nota_Avulsa_Detalhe::ComandoItem(int Comando) {
    // The grid's double-click arrives here without passing through a button. With all three
    // buttons disabled, as on a closed note, nothing happens; with only the add button enabled the
    // call goes on, and the branches below test for an empty list themselves.
    if (!b_add_item->isEnabled() && !b_modifica_item->isEnabled() && !b_exclui_item->isEnabled()) return;
    // Stores pending changes of the note before its items are touched. A refused save throws, so
    // the item command does not start on a note that could not be saved.
    if (editando()) GravaAlterada();
    gravou = false;
    TF_Nota_Avulsa_Detalhe_Item* f = F_Nota_Avulsa_Detalhe_Item;
    // Read after the save above, so the item form gets the totals and the category as they now
    // stand in the note.
    f->valorTotalProdutosNota = numero(nota(), "TOTAL_PRODUTOS");
    f->Categoria = numero(nota(), "SEQUENCIAL_CATEGORIA_PEDIDO");
    // A pointer to the list form's own query: what the item form reads through it is the live
    // note, including later changes.
    f->Nota = &nota();
    f->TransferenciaIcms = NFE_transferencia_icms == 1;
    f->Contexto = ContextoItem();
    f->ValidaCfop = valida_cfop;
    // Called by the item form around its save; the flag it passes is ignored. AposGravarItem then
    // brings discounts, totals and tax lines into line with the stored item.
    f->OnCommit = [this](bool) { AposGravarItem(); };
    // The item form's hook is the empty one again however the command ends.
    struct Devolve {
        // The destructor does the resetting, so it covers the early return of the delete branch
        // and any exception as well as the normal end. It installs an empty function, which can
        // still be called.
        TF_Nota_Avulsa_Detalhe_Item* f;
        ~Devolve() {
            if (f) f->OnCommit = [](bool) {};
        }
    } devolve{f};
    switch (Comando) {
    case 0: f->NovoRegistro(Q_Item_Servico); break;
    case 1:
        if (!Q_Item_Servico.IsEmpty()) f->AlteraRegistro(Q_Item_Servico);
        break;
    default:
        // The empty test stands first, so no question is asked when there is nothing to delete.
        // Any answer other than yes leaves the item and the note untouched.
        if (Q_Item_Servico.IsEmpty() || ui::confirm(u("Deseja excluir registro?"), ui::mbYesNo) != ui::mrYes) return;
        // The item with its export and asset links and the note's totals, in one transaction.
        db::Database& banco = *Q_Item_Servico.database();
        // A transaction is opened only when none is running. If the caller already has one, commit
        // and rollback are left to it and this code merely lets the exception pass.
        const bool propria = !banco.InTransaction();
        if (propria) banco.StartTransaction();
        try {
            ExcluiItemServico(Q_Item_Servico);
            // Runs inside the transaction, so if the totals or the note's save fail, the deleted
            // item comes back with the rollback.
            AposGravarItem(0);
            if (propria) banco.Commit();
        } catch (...) {
            // The failure may itself have ended the transaction, so its state is tested again
            // before rolling back.
            if (propria && banco.InTransaction()) banco.Rollback();
            // The rollback restores the table but not the rows held in memory. Reopening shows the
            // item again, and regraCategoriaItens sets the buttons to match the list before the
            // error goes on to the user.
            Q_Item_Servico.Close();
            Q_Item_Servico.Open();
            regraCategoriaItens();
            throw;
        }
        break;
    }
}

// Brings the note into line after an item was stored or deleted. The discount is shared out first,
// because Calcula_Valores reads the item rows from the table; then the note is saved, the tax
// lines are generated, and the item list is read again to show what the database changed.
void TF_Nota_Avulsa_Detalhe::AposGravarItem(int Reprocesso) {
    RateiaDesconto();
    // The totals from the stored items, saved with the note in the item's transaction; the note
    // stays in edit when it was.
    db::Query& n = nota();
    // Tells whether the user was already editing the note. It decides both how a failure is undone
    // and whether the note is left in edit afterwards.
    const bool editava = editando();
    // These are the fields that Calcula_Valores may write. Their old values are kept for the way
    // back, so a total added there has to be added here as well.
    const char* totais[] = {"TOTAL_PRODUTOS", "VALOR_IPI", "VALOR_TOTAL", "DESCONTO_VALOR", "PESO_BRUTO",
                            "PESO_LIQUIDO", "QUANTIDADE_VOLUMES", "VALOR_ICMS_ST"};
    std::vector<std::pair<db::Field*, db::Value>> antes;
    for (const char* c : totais)
        if (db::Field* f = n.FindField(c)) antes.emplace_back(f, f->value());
    if (!editava) n.Edit();
    try {
        Calcula_Valores();
        gravaNota();
    } catch (...) {
        // The note as it was: the item's save is taken back with it.
        try {
            // Two ways back: if the user was editing, the edit is resumed if the save had ended it
            // and the old totals are put back, leaving the rest of the typing in place; if the
            // edit was begun here, it is simply cancelled. An error during this is swallowed so
            // that it cannot hide the first one.
            if (editava) {
                if (!editando()) n.Edit();
                for (auto& [f, v] : antes) f->setValue(v);
            } else if (editando()) {
                n.Cancel();
            }
        } catch (...) {
        }
        // The inner handler has finished by now, so this rethrows the original failure of the
        // totals or of the save. The item's transaction depends on receiving it.
        throw;
    }
    // Saving ends the edit, so a user who was typing gets it back before the tax lines and the
    // list are refreshed.
    if (editava) n.Edit();
    GerarTributacaoNota(Reprocesso);
    // The apportioning function works on the table, so the rows in memory are out of date until
    // the query is reopened.
    Q_Item_Servico.Close();
    Q_Item_Servico.Open();
    regraCategoriaItens();
}

// Shares the note's discount among its items by calling a database function. Opening the query is
// what runs it; the returned column is not read. It uses the item query's database, so the change
// belongs to the same transaction as the item.
void TF_Nota_Avulsa_Detalhe::RateiaDesconto() {
    db::Query q(*Q_Item_Servico.database());
    AbreConsulta(q, "select pkg_item_nota_servico.rateio_valor_desconto(:sequencial_nota::double precision) feito",
                 {{"sequencial_nota", nota()["SEQUENCIAL_NOTA_SAIDA"].value()}});
}

// Sums the items into the note's totals. It reads the rows from the table rather than from
// Q_Item_Servico, so an item still waiting in the cache is not counted and must be applied first.
// The note must be in edit, because the results are written to its fields; the arithmetic is in
// the free function of the same name.
void TF_Nota_Avulsa_Detalhe::Calcula_Valores() {
    db::Query& n = nota();
    db::Query itens(*Q_Item_Servico.database());
    AbreConsulta(itens,
                 "select codigo_unidade_medida, quantidade, peso, valor_unitario, valor_total, desconto_valor,"
                 " desconto_percentual, inss, irrf, iss, ipi_valor, valor_icms_st from orbek_mat.item_nota_servico"
                 " where sequencial_nota_saida = :nota order by sequencial_item_nota_servico",
                 {{"nota", n["SEQUENCIAL_NOTA_SAIDA"].value()}});
    std::vector<ItemTotalNota> linhas;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        ItemTotalNota i;
        i.Unidade = campos_nota::texto(itens, "CODIGO_UNIDADE_MEDIDA");
        i.Quantidade = numero(itens, "QUANTIDADE");
        i.Peso = numero(itens, "PESO");
        i.ValorUnitario = numero(itens, "VALOR_UNITARIO");
        i.ValorTotal = numero(itens, "VALOR_TOTAL");
        i.DescontoValor = numero(itens, "DESCONTO_VALOR");
        i.DescontoPercentual = numero(itens, "DESCONTO_PERCENTUAL");
        i.Inss = numero(itens, "INSS");
        i.Irrf = numero(itens, "IRRF");
        i.Iss = numero(itens, "ISS");
        i.IpiValor = numero(itens, "IPI_VALOR");
        i.ValorIcmsSt = numero(itens, "VALOR_ICMS_ST");
        linhas.push_back(std::move(i));
    }
    // Discounts given to the note as a whole sit in their own table. With no rows the coalesce
    // yields 0 instead of null.
    db::Query desconto(*Q_Item_Servico.database());
    AbreConsulta(desconto, "select coalesce(sum(valor), 0) valor from orbek_mat.nota_saida_desconto where sequencial_nota_saida = :nota",
                 {{"nota", n["SEQUENCIAL_NOTA_SAIDA"].value()}});
    TotaisNota t;
    t.DescontosNota = numero(desconto, "VALOR");
    t.IncideIss = lista_ && lista_->Incide_ISS == 1;
    // The two flags come from the item form, where they are kept; without that form both count as
    // false.
    TF_Nota_Avulsa_Detalhe_Item* f = F_Nota_Avulsa_Detalhe_Item;
    t.LancarValorTotal = f && f->v_lancar_item_valor_total == 1;
    t.NotaComplementar = f && f->v_nota_complementar == 1;
    t.DespesasAcessorias = numero(n, "DESPESAS_ACESSORIAS");
    // These four are both input and output: the calculation receives the note's present values and
    // may replace them in t.
    t.TotalProdutos = numero(n, "TOTAL_PRODUTOS");
    t.ValorIpi = numero(n, "VALOR_IPI");
    t.DescontoValor = numero(n, "DESCONTO_VALOR");
    // The qualification is required: inside this method the plain name would mean the member
    // function, which takes no arguments.
    orbek::Calcula_Valores(t, linhas);
    const std::pair<const char*, double> saida[] = {
        {"TOTAL_PRODUTOS", t.TotalProdutos}, {"VALOR_IPI", t.ValorIpi},       {"VALOR_TOTAL", t.ValorTotal},
        {"DESCONTO_VALOR", t.DescontoValor}, {"PESO_BRUTO", t.PesoBruto},     {"PESO_LIQUIDO", t.PesoLiquido},
        {"QUANTIDADE_VOLUMES", t.QuantidadeVolumes}, {"VALOR_ICMS_ST", t.ValorIcmsSt}};
    for (const auto& [campo, valor] : saida) {
        db::Field* c = n.FindField(campo);
        // Only a real difference is written. A field holding 150 is left alone when the result is
        // 150, while a null field is filled even when the result is 0.
        if (c && (c->isNull() || c->asFloat() != valor)) c->setAsFloat(valor);
    }
}

// Recomputes the note after its accessory expenses were changed. For example, entering with 50 and
// leaving with 50 does nothing; leaving with 80 shares the discount again, regenerates the tax
// lines with argument 1 and then renews the totals.
void TF_Nota_Avulsa_Detalhe::DBEdit24Exit(QObject*) {
    // Only expenses typed otherwise recompute: the recomputation rewrites the items' discount
    // shares, the tax lines and the note's totals.
    if (!editando() || nota()["DESPESAS_ACESSORIAS"].value() == despesasAoEntrar) return;
    // The apportioning comes first because the steps after it work from the items it has just
    // rewritten. The totals stay in the note's open edit until the next save.
    RateiaDesconto();
    GerarTributacaoNota(1);
    Calcula_Valores();
}

// Reads all child lists again for the current note. It is called when the form is shown and after
// each tab change, the latter after the save, so the key is the stored note's.
void TF_Nota_Avulsa_Detalhe::abreListas() {
    const db::Value seq = nota()["SEQUENCIAL_NOTA_SAIDA"].value();
    for (db::Query* q : {&Q_Item_Servico, &Q_Titulo_Receber, &Q_Tributacao, &Q_Divergencia}) {
        q->Close();
        // The parameter is set between Close and Open because it takes effect only on opening.
        // Each of the four statements has to contain a parameter of this name.
        q->ParamByName("SEQUENCIAL_NOTA_SAIDA").setValue(seq);
        q->Open();
    }
    AbreDocumentos();
    AbreContainers();
    // Depends on the item list being open, so it comes after the loop.
    regraCategoriaItens();
}

// Has to run after every reopening of the item list and after the screen is enabled as a whole,
// since either can leave these controls out of step. A closed query counts as having no items. The
// add button is not touched, because adding is possible in both cases.
void TF_Nota_Avulsa_Detalhe::regraCategoriaItens() {
    // The category is fixed once the note has items; the item commands need items to act on.
    const bool semItens = !Q_Item_Servico.Active() || Q_Item_Servico.IsEmpty();
    DBEdit17->setEnabled(semItens);
    b_categoria->setEnabled(semItens);
    b_modifica_item->setEnabled(!semItens);
    b_exclui_item->setEnabled(!semItens);
    Modifica1->setEnabled(!semItens);
    Exclui1->setEnabled(!semItens);
}

// Common path of the lookups: focus the edit, open the search window, write the chosen value to
// the note and run the edit's exit handler. For example, choosing category 12 writes 12 to
// SEQUENCIAL_CATEGORIA_PEDIDO, and DBEdit17Exit then fills its description and applies its rules.
// Coluna is the list column, from 1, that holds the value.
void TF_Nota_Avulsa_Detalhe::pesquisa(ui::DBEdit* Edit, const char* Campo, const std::string& Sql, int Coluna,
                                      bool Palavra, bool Pesquisa2,
                                      const std::vector<std::pair<std::string, db::Value>>& Parametros) {
    Edit->setFocus();
    // The focus moves even on a note that is only viewed, but the search opens only while it can
    // be changed.
    if (!editando()) return;
    db::Value v;
    if (Pesquisa2) {
        // This search window is created at its first use without an owner and kept in the global
        // pointer, so later lookups reuse it.
        if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::create<TF_PesquisaGlobal2>(nullptr);
        v = F_PesquisaGlobal2->Open(Sql, Coluna, 1, 1, Palavra ? pgWordSearch : pgSingle, Parametros);
    } else {
        v = AbrePesquisaGlobal(Sql, Coluna, Palavra, Parametros);
    }
    // An empty result means nothing was chosen; the field keeps its value and the exit handler is
    // not run.
    if (v.isNullOrEmpty()) return;
    nota()[Campo].setValue(v);
    // Setting the field from code does not mean the user leaves the edit, so the handler that
    // checks the value and fills the dependent fields is called by hand.
    if (Edit->OnExit) Edit->OnExit(Edit);
}

// ---- Operations ----

bool TF_Nota_Avulsa_Detalhe::NFeTrasmitidaForaSistema() {
    db::Query q;
    // Reads the category from the note at each call, so the answer follows a category that has
    // been changed but not yet saved.
    LeCategoriaPedido(q, nota()["SEQUENCIAL_CATEGORIA_PEDIDO"].value());
    return numero(q, "NFE_TRANSMITIDA_FORA_SISTEMA") == 1;
}

// Takes the category as an argument because its two callers hold it differently: FormShow passes
// the note's value with null as 0, DBEdit17Exit the category just typed.
bool TF_Nota_Avulsa_Detalhe::CategoriaInformaOSTerceiro(double Categoria) {
    db::Query q;
    LeCategoriaPedido(q, db::Value(Categoria));
    return numero(q, "INFORMAR_OS_TERCEIRO") == 1;
}

// Applies what the category demands to the note and the screen: the flags, the operation, the
// activity panel, the coupon or reference panel and the documents page. It runs on showing the
// form and on leaving the category, so each branch sets both panels and undoes what an earlier
// category had shown.
void TF_Nota_Avulsa_Detalhe::AplicaRegrasCategoria() {
    db::Query& n = nota();
    db::Query c;
    LeCategoriaPedido(c, n["SEQUENCIAL_CATEGORIA_PEDIDO"].value());
    // 1
    NOTA_SERVICO_ELETRONICA = numero(c, "NOTA_SERVICO_ELETRONICA");
    vObrigatorioTituloReceber = static_cast<int>(numero(c, "OBRIGATORIO_TITULO_RECEBER"));
    // vCategoria takes the rural producer flag; it is not the category's number. DBEdit17Exit sets
    // it from the same column.
    vCategoria = static_cast<int>(numero(c, "NFE_PRODUTOR_RURAL"));
    // 2
    PageControl1->setPageVisible(TabDocumentos, false);
    // The operation follows the category and becomes null when the category has no row. A note
    // that is only viewed is left as stored.
    if (editando()) n["OPERACAO"].setValue(c.IsEmpty() ? db::Value() : c["OPERACAO"].value());
    // 3
    if (NOTA_SERVICO_ELETRONICA == 1) pnlAtividadeServico->setVisible(true);
    // Empties the coupon fields when the category has no coupon, so values typed under an earlier
    // category are not saved with this one. It does nothing outside an edit.
    auto limpaCupom = [&] {
        if (!editando()) return;
        for (const char* campo : {"SEQUENCIAL_PDV", "NUMERO_CUPOM_FISCAL", "DATA_EMISSAO_CUPOM_FISCAL", "CODIGO_PDV", "NOME_PDV"})
            n[campo].clear();
    };
    // The order of the tests gives the precedence: a category marked both as complement and as
    // coupon reference is treated as a complement, so its coupon fields are cleared.
    if (numero(c, "NOTA_COMPLEMENTO") == 1) {  // 4
        PainelNotaReferencia->setVisible(true);
        PainelCupomFiscal->setVisible(false);
        // The extra height makes room for the panel; the last branch returns to the 660 set in the
        // constructor.
        setClientSize(width(), 700);
        limpaCupom();
    } else if (numero(c, "CUPOM_FISCAL_REFERENCIADO") == 1) {  // 5
        PainelCupomFiscal->setVisible(true);
        PainelNotaReferencia->setVisible(false);
        setClientSize(width(), 700);
    } else {  // 6
        PainelCupomFiscal->setVisible(false);
        PainelNotaReferencia->setVisible(false);
        setClientSize(width(), 660);
        limpaCupom();
        // The page was hidden further up, and only this branch can bring it back, so it never
        // appears together with the coupon or the reference panel.
        PageControl1->setPageVisible(TabDocumentos, numero(c, "INFORMAR_REF_NFE") == 1);
    }
    // Must come last, because the context records which of the panels are hidden.
    AtualizaContexto();
}

// Switches the form between an open note, with Status true, and a closed one. The same button
// closes or reopens, so its text, hint and menu entry change along with it.
void TF_Nota_Avulsa_Detalhe::AtivaDesativaTela(bool Status) {
    if (!Status) {
        b_conferir_nota->setText(u("&Reabrir"));
        b_conferir_nota->setHint(u("Reabri a Nota Fiscal"));
        Fechar1->setText(u("&Reabrir"));
    } else {
        b_conferir_nota->setText(u("Fec&har"));
        b_conferir_nota->setHint(u("Efetua o Fechamento da Nota Fiscal"));
        Fechar1->setText(u("Fecha&r"));
    }
    // This acts on the whole header and all pages regardless of finer rules, which is why the
    // rules for items and titles are applied again below and why FormShow sets its own exceptions
    // afterwards.
    HabilitaControles(Panel1, Status);
    HabilitaControles(PageControl1, Status);
    for (QWidget* w : std::initializer_list<QWidget*>{DBGrid_Container, B_Modifica_Container, B_Exclui_Container})
        w->setEnabled(Status);
    // An open note's category still follows its items, its client its titles.
    if (Status) regraCategoriaItens();
    // Calls the queries' AfterOpen handlers by hand, so the enabling they do after a real opening
    // is repeated without reading the data again.
    for (db::Query* q : {&Q_Titulo_Receber, &Q_Container})
        if (q->Active() && q->AfterOpen) q->AfterOpen(*q);
}

// Clears both locks, disabled and read-only, because either one alone keeps the user from typing.
// LiberaTransferencia calls it after it has shut the rest of the form.
void TF_Nota_Avulsa_Detalhe::habilita_campos_transportadora() {
    for (ui::DBEdit* e : {DBEdit11, DBEdit3, DBEdit12, DBEdit23}) {
        e->setEnabled(true);
        e->setReadOnly(false);
    }
    for (ui::DBNumberEdit* e : {DBEdit7, DBEdit9, DBEdit10}) {
        e->setEnabled(true);
        e->setReadOnly(false);
    }
    b_transportadora->setEnabled(true);
}

// Switches the entries of the child lists' pop-up menus as one group; HabilitaTela covers the
// toolbar, the header and the pages.
void TF_Nota_Avulsa_Detalhe::HabilitaMenus(bool Habilita) {
    for (ui::MenuItem* m : {Adiciona1, Modifica1, Exclui1, Adiciona2, Modifica2, Exclui2, Adiciona3, Modifica3, Exclui3,
                            Adiciona4, Exclui4, Reprocessar1})
        m->setEnabled(Habilita);
}

void TF_Nota_Avulsa_Detalhe::HabilitaTela(bool Habilita) {
    // The form's own controls; the item form it keeps is not one of them.
    for (QWidget* w : std::initializer_list<QWidget*>{ToolBar1, Panel1, PageControl1}) HabilitaControles(w, Habilita);
}

// Leaves a transfer's note with only a few things to change: its number, the two remarks and the
// carrier fields. It first disables everything and then opens the exceptions, so a control added
// later to the form stays locked unless it is named here.
void TF_Nota_Avulsa_Detalhe::LiberaTransferencia() {
    HabilitaTela(false);
    DBEdit2->setEnabled(true);
    DBEdit2->setReadOnly(false);
    for (ui::DBMemo* m : {DBMemo1, DBMemo2}) {
        m->setEnabled(true);
        m->setReadOnly(false);
    }
    // The toolbar was disabled along with the rest, so leaving and saving have to be enabled
    // again.
    for (ui::SpeedButton* b : {B_Sair, B_Grava}) b->setEnabled(true);
    Grava1->setEnabled(true);
    Novo1->setEnabled(false);
    HabilitaMenus(false);
    habilita_campos_transportadora();
}

// Copies the parameters, the category flags and the state of the screen into the list form, whose
// save uses them without knowing this form's controls. It has to be called again after any of them
// changes; gravaNota does so before each save.
void TF_Nota_Avulsa_Detalhe::AtualizaContexto() {
    if (!lista_) return;
    ContextoNotaAvulsa& c = lista_->Contexto;
    c.UtilizaNfe = utiliza_nfe;
    c.TipoAmbiente = tipo_ambiente;
    c.NotaServicoEletronica = NOTA_SERVICO_ELETRONICA;
    c.NfeProdutorRural = NFE_PRODUTOR_RURAL;
    c.NfeTransferenciaIcms = NFE_transferencia_icms;
    c.vCategoria = vCategoria;
    // isHidden is used because it reports only whether the panel itself was hidden. isVisible
    // would also be false while another tab is in front, and the panel would then wrongly count as
    // absent.
    c.PainelNotaReferencia = !PainelNotaReferencia->isHidden();
    c.PainelCupomFiscal = !PainelCupomFiscal->isHidden();
    c.PainelPorto = !pnlEmbarque->isHidden();
    // The texts are taken from the edits as they stand, not from the note's fields.
    c.TextoCodigoEcf = DBEdit_CodigoEcf->Text().toStdString();
    c.TextoNumeroCupom = DBEdit_NumeroCupom->Text().toStdString();
    c.TextoDataCupom = DBDateEdit_Cupom->Text().toStdString();
}

// Collects what the item checks need to know about the note. It is built for each command and each
// post, so it cannot hold values from an earlier client or category.
ContextoItemNota TF_Nota_Avulsa_Detalhe::ContextoItem() {
    ContextoItemNota c;
    c.NotaServicoEletronica = NOTA_SERVICO_ELETRONICA;
    // The state the note goes to: the supplier's when it has one with a CNPJ, else the client's.
    c.UFNota = campos_nota::texto(nota(), "UF_CLIENTE_FORNECEDOR");
    // The note's query may lack this column, in which case the company's state is left empty
    // instead of the access failing.
    c.UFEmpresa = nota().FindField("UF_EMPRESA") ? nota()["UF_EMPRESA"].asString() : std::string();
    return c;
}

// Locks or frees number, species, series and access key together, since these four identify the
// note. Only the access key changes colour.
void TF_Nota_Avulsa_Detalhe::travaNumeracao(bool Trava) {
    for (ui::DBEdit* e : {DBEdit2, DBEdit4, DBEdit5, DBEdit_ChaveAcessoNFe}) e->setEnabled(!Trava);
    DBEdit_ChaveAcessoNFe->setColor(Trava ? kCinza : QColor(Qt::white));
}

// Two different fields decide: the button appears when the category is transmitted outside the
// system and SITUACAO is I, and it is enabled unless SITUACAO_NOTA is already C.
void TF_Nota_Avulsa_Detalhe::mostraCancela() {
    B_Cancela->setEnabled(nota()["SITUACAO_NOTA"].asString() != "C");
    B_Cancela->setVisible(NFeTrasmitidaForaSistema() && nota()["SITUACAO"].asString() == "I");
}

// Shows a page without running PageControl1Change, which would otherwise try to save the note and
// reopen the lists. Use it for every page change made from code.
void TF_Nota_Avulsa_Detalhe::mostraAba(ui::TabSheet* Aba) {
    trocandoAba_ = true;
    PageControl1->setActivePage(Aba);
    trocandoAba_ = false;
}

// Leads the user to the field that a refused save complains about. The page comes first, found by
// its caption among the body and transport pages; then the first shown and enabled control bound
// to that field of the note gets the focus. With no field name only the page is shown.
void TF_Nota_Avulsa_Detalhe::focaCampo(const std::string& Campo, const std::string& Aba) {
    if (!Aba.empty())
        for (ui::TabSheet* t : {TabSheet1, TabSheetTrans})
            if (PageControl1->tabText(PageControl1->indexOf(t)) == u(Aba)) mostraAba(t);
    if (Campo.empty()) return;
    for (QWidget* w : findChildren<QWidget*>()) {
        auto* d = dynamic_cast<ui::DataAware*>(w);
        if (d && d->dataSource() == &lista_->DS_Nota_Saida && d->dataField() == u(Campo) && !w->isHidden() &&
            w->isEnabled()) {
            w->setFocus();
            return;
        }
    }
}

// The single way from this form to the list form's save. The context is refreshed first because
// the save judges the note by it.
void TF_Nota_Avulsa_Detalhe::gravaNota() {
    AtualizaContexto();
    try {
        lista_->Grava();
    } catch (const RecusaNotaAvulsa& r) {
        // Only a refusal carries a field and a page to go to; other errors pass by untouched. The
        // refusal is thrown on, so callers do not go on as if the note had been saved.
        focaCampo(r.Campo, r.Aba);
        throw;
    }
}

// Saves and goes straight back to editing, so the user can continue on the same note.
void TF_Nota_Avulsa_Detalhe::Grava() {
    gravaNota();
    nota().Edit();
}

// Saves the note unless it is being edited without any change. Its callers, ComandoItem and
// PageControl1Change, ask editando() first, so a note only viewed does not get here.
void TF_Nota_Avulsa_Detalhe::GravaAlterada() {
    if (editando() && !NotaAvulsaAlterada(nota())) return;
    Grava();
}

// ---- Handlers ----

void TF_Nota_Avulsa_Detalhe::FormShow(QObject* Sender) {
    // Prepares the form for the note it is shown with. The order of the steps is binding:
    // parameters and category flags come before the rules that use them, the enabling of the whole
    // screen comes before the individual locks, and a transfer's restrictions come last.
    db::Query& n = nota();
    // 1
    FirstTabField = DBEdit4;
    TF_DetailGrid2::FormShow(Sender);
    // 2
    const db::Value atual = EmpresaAtual();
    // These two parameters belong to the company the user works in. Q_Parametros further down is
    // read for the note's company, which may be another.
    db::Query p;
    AbreConsulta(p, "select utiliza_nfe, identificacao_ambiente_nfe from orbek_ven.parametros /*PRG#4492*/"
                    " where codigo_empresa = :empresa::double precision",
                 {{"empresa", atual}});
    utiliza_nfe = static_cast<int>(numero(p, "UTILIZA_NFE"));
    tipo_ambiente = static_cast<int>(numero(p, "IDENTIFICACAO_AMBIENTE_NFE"));
    // 3
    MainTable = &n;
    // The numbering as it was before any change. DBEdit4Exit passes these to the list form when
    // species or series change, and PageControl1Change renews them after a save.
    serie_inicial = n["SERIE"].asString();
    especie_inicial = n["ESPECIE"].asString();
    nota_inicial = n["NOTA_SAIDA"].isNull() ? 0 : n["NOTA_SAIDA"].asFloat();
    despesasAoEntrar = n["DESPESAS_ACESSORIAS"].value();
    // 4
    {
        db::Query c;
        LeCategoriaPedido(c, n["SEQUENCIAL_CATEGORIA_PEDIDO"].value());
        if (numero(c, "NFE_TRANSMITIDA_FORA_SISTEMA") == 1) b_conferir_nota->setEnabled(true);
        Fechar1->setEnabled(true);
        // The empty test comes first so that no field is read from a category that was not found;
        // the panel is then hidden.
        pnlEmbarque->setVisible(!c.IsEmpty() && c["SUB_OPERACAO"].asString() == "EXP");
        vObrigatorioTituloReceber = static_cast<int>(numero(c, "OBRIGATORIO_TITULO_RECEBER"));
        NFE_transferencia_icms = numero(c, "NOTA_TRANSFERENCIA_ICMS");
        NFE_PRODUTOR_RURAL = numero(c, "NFE_PRODUTOR_RURAL");
    }
    // 5
    mostraAba(TabSheet1);
    // Must precede the rules further down that ask whether the note has items, such as the focus
    // on the category.
    abreListas();
    // This query stays open for the life of the form: DBEdit17Exit takes the rural producer's
    // species and series from it.
    Q_Parametros.Close();
    AbreConsulta(Q_Parametros,
                 "select imprime_frete_nota, utiliza_selo_fiscal, percentual_base, serie, especie,"
                 "       controla_numeracao_nota, serie_nfe_sai_produtor_rural, especie_nfe_sai_produtor_rural,"
                 "       nvl(versao_xml_nfe, '3.10') versao_xml_nfe, exibir_pedido_nota_avulsa"
                 "  from orbek_ven.parametros where codigo_empresa = :codigo_empresa::double precision",
                 {{"codigo_empresa", n["CODIGO_EMPRESA"].value()}});
    controla_numeracao_nota = numero(Q_Parametros, "CONTROLA_NUMERACAO_NOTA");
    Q_ModalidadeFrete.Close();
    // The version falls back to 3.10 in both cases: here when the company has no parameter row,
    // and through nvl when the row has no version.
    Q_ModalidadeFrete.ParamByName("VERSAO_XML_NFE")
        .setValue(Q_Parametros.IsEmpty() ? db::Value("3.10") : Q_Parametros["VERSAO_XML_NFE"].value());
    Q_ModalidadeFrete.Open();
    // 6
    mostraCancela();
    // 7
    const bool sistemaNumera = controla_numeracao_nota == 1 || (utiliza_nfe == 1 && tipo_ambiente == 1);
    // The fields are locked when the company controls the numbering, or when utiliza_nfe and
    // tipo_ambiente are both 1. With the control at 0, utiliza_nfe 1 and tipo_ambiente 2, the user
    // types the number.
    travaNumeracao(sistemaNumera);
    // With the number fields locked, typing starts at the category, unless the note already has
    // items and the category is fixed.
    if (sistemaNumera && DBEdit17->isEnabled()) DBEdit17->setFocus();
    // 8
    const bool selo = numero(Q_Parametros, "UTILIZA_SELO_FISCAL") == 1;
    DBEdit19->setVisible(selo);
    Label_Selo->setVisible(selo);
    DBEdit19->setEnabled(selo);
    if (selo) DBEdit19->setEditMask(QStringLiteral("0000000 0"));
    // 9: the titles and tax lines were opened with the items; the plate mask is set at creation.
    // 10
    {
        db::Query pa;
        AbreConsulta(pa, "select exibir_pedido_nota_avulsa from orbek_ven.parametros"
                         " where codigo_empresa = :empresa::double precision",
                     {{"empresa", atual}});
        // Label, edit, text and lookup button are switched together, so no part of the order line
        // is left alone on the screen.
        const bool pedido = numero(pa, "EXIBIR_PEDIDO_NOTA_AVULSA") == 1;
        for (QWidget* w : std::initializer_list<QWidget*>{LabelPedido, DBEditPedido, DBTextPedido, b_pedido})
            w->setVisible(pedido);
    }
    // 11
    const db::Value calculo = LeConfiguracao("CALCULO_FATURAMENTO");
    const std::string metodo = calculo.isNull() ? std::string() : calculo.toString();
    // The text is written only on a new note, so remarks already stored are not replaced when a
    // note is opened again.
    if (metodo == "METODO_E" && n.State() == db::DataSetState::Insert)
        n["OBSERVACOES_ADICIONAIS"].setAsString(
            "ICMS DIFERIDO NOS TERMOS DO ARTIGO 364 DO RICMS / 00 - DECRETO 45.490/00.");
    DBCheckBox1->setVisible(metodo == "METODO_A");
    const db::Value complemento = LeConfiguracao("VISUALIZA_NUMERO_COMPLEMENTO");
    // A missing setting counts as not shown; only the value 1 brings up the complement number.
    const bool mostraComplemento = !complemento.isNull() && complemento.toDouble() == 1;
    DBEdit21->setVisible(mostraComplemento);
    Label_Complemento->setVisible(mostraComplemento);
    // 12
    AtualizaTitulosCliente();
    AplicaRegrasCategoria();
    // 13
    if (!PainelCupomFiscal->isHidden() && n.State() == db::DataSetState::Edit) {
        // Whether the coupon panel shows was settled by AplicaRegrasCategoria just before, so this
        // step has to follow it. A note without an electronic invoice row gives null, which counts
        // as not authorised.
        const db::Value situacao =
            primeiro("select situacao from orbek_nfe.nota_fiscal where id_nota_fiscal = :id::double precision",
                     {{"id", n["ID_NOTA_FISCAL"].value()}});
        const bool autorizada = !situacao.isNull() && situacao.toString() == "A";
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit_CodigoEcf, b_ecf, DBEdit_NumeroCupom, DBDateEdit_Cupom})
            w->setEnabled(!autorizada);
        for (ui::CustomEdit* e : std::initializer_list<ui::CustomEdit*>{DBEdit_CodigoEcf, DBEdit_NumeroCupom, DBDateEdit_Cupom})
            e->setColor(autorizada ? kCinza : QColor(Qt::white));
    }
    // 14
    const std::string situacao = n["SITUACAO"].asString();
    // The situations G, I, C and R close the note; any other, an empty one included, leaves it
    // open for changes.
    AtivaDesativaTela(!(situacao == "G" || situacao == "I" || situacao == "C" || situacao == "R"));
    // 15
    valida_cfop = n.FindField("VALIDA_CFOP") && !n["VALIDA_CFOP"].isNull() ? static_cast<int>(n["VALIDA_CFOP"].asFloat()) : 0;
    // The locks from here on must follow AtivaDesativaTela, which on an open note enables the
    // controls of all pages.
    edtDESCONTO_VALOR->setEnabled(false);
    Label_Desconto->setEnabled(false);
    // The computed values take no typing.
    DBEdit15->setEnabled(false);
    txtICMSST->setEnabled(false);
    // 16: the referenced documents and containers were opened with the lists.
    PageControl1->setPageVisible(TabContainer, CategoriaInformaOSTerceiro(n["SEQUENCIAL_CATEGORIA_PEDIDO"].isNull()
                                                                              ? 0
                                                                              : n["SEQUENCIAL_CATEGORIA_PEDIDO"].asFloat()));
    // The tax tab's reprocess button shows for companies of country 55 only.
    codigo_pais = CodigoPaisEmpresa(n["CODIGO_EMPRESA"].asFloat());
    // codigo_pais remains in the form, since the item query's AfterPost uses it to decide whether
    // to regenerate the tax lines.
    b_ReprocessaTributacao->setVisible(codigo_pais == 55);
    gravou = false;
    // The open-note rule above enables every control: a transfer's note keeps its few.
    if (SomenteTransferencia) LiberaTransferencia();
    // Repeated at the end because panels and flags have changed since the earlier call inside
    // AplicaRegrasCategoria.
    AtualizaContexto();
}

// Takes in a changed category. The flags are read and passed on first, then the note is numbered,
// and after that the panels and default values follow, so that each step sees the new category.
// pesquisa also calls this after a lookup.
void TF_Nota_Avulsa_Detalhe::DBEdit17Exit(QObject*) {
    db::Query& n = nota();
    db::Field& categoria = n["SEQUENCIAL_CATEGORIA_PEDIDO"];
    // 1
    if (editando())
        n["DESCRICAO_CATEGORIA"].setValue(BuscaCampo("orbek_ven.categoria_pedido", "descricao",
                                                     "sequencial_categoria_pedido",
                                                     "permite_nota_avulsa = 1 and ativa = 1", categoria.value()));
    // 2
    NewCategoria = categoria.isNull() ? 0 : categoria.asFloat();
    // One reading of the category serves the whole handler; the flags set from it replace those
    // FormShow had loaded.
    db::Query c;
    LeCategoriaPedido(c, categoria.value());
    NOTA_SERVICO_ELETRONICA = numero(c, "NOTA_SERVICO_ELETRONICA");
    const std::string subOperacao = c.IsEmpty() ? std::string() : c["SUB_OPERACAO"].asString();
    vObrigatorioTituloReceber = static_cast<int>(numero(c, "OBRIGATORIO_TITULO_RECEBER"));
    NFE_PRODUTOR_RURAL = numero(c, "NFE_PRODUTOR_RURAL");
    NFE_transferencia_icms = numero(c, "NOTA_TRANSFERENCIA_ICMS");
    vCategoria = static_cast<int>(NFE_PRODUTOR_RURAL);
    // Passed on before NumeraCategoria is called, so the list form already holds the new
    // category's flags when it numbers the note.
    AtualizaContexto();
    // 3
    const bool numera = n.State() == db::DataSetState::Insert ||
                        (n.State() == db::DataSetState::Edit && OldCategoria != NewCategoria);
    // A new note is numbered each time a known category is left. A stored one is numbered only if
    // the category changed: 5 on entry and 5 on exit keeps the number, 5 and then 8 asks for a new
    // one. An empty or unknown category numbers nothing.
    if (numera && !categoria.isNull() && !c.IsEmpty()) lista_->NumeraCategoria();
    // 4
    mostraCancela();
    // 5
    const bool sistemaNumera = controla_numeracao_nota == 1 || (utiliza_nfe == 1 && tipo_ambiente == 1);
    // A category transmitted outside the system frees the fields even when the system would number
    // the note, because the number then has to be typed.
    travaNumeracao(sistemaNumera && numero(c, "NFE_TRANSMITIDA_FORA_SISTEMA") != 1);
    // 6
    AplicaRegrasCategoria();
    // 7
    if (!PainelNotaReferencia->isHidden() && editando()) {
        // The note's own species and series are proposed for the referenced note, but only where
        // the user has left them blank.
        if (vazio(n, "ESPECIE_REFERENCIADA")) n["ESPECIE_REFERENCIADA"].setValue(n["ESPECIE"].value());
        if (vazio(n, "SERIE_REFERENCIADA")) n["SERIE_REFERENCIADA"].setValue(n["SERIE"].value());
        // The field sits on the body page, so the focus moves there only while that page is in
        // front.
        if (PageControl1->activePage() == TabSheet1) DBEdit_NumeroReferencia->setFocus();
        const std::string finalidade = n["FINALIDADE_EMISSAO"].isNull() ? std::string() : n["FINALIDADE_EMISSAO"].asString();
        // With the reference panel showing, an empty purpose or 1 becomes 2. Any other value, say
        // 3, was chosen on purpose and stays.
        if (finalidade == "1" || finalidade.empty()) n["FINALIDADE_EMISSAO"].setAsString("2");
    }
    // 8
    if (vCategoria == 1 && editando() && !Q_Parametros.IsEmpty()) {
        // Comes after NumeraCategoria, so the species and series of the company's parameters are
        // the ones that remain in the note.
        n["ESPECIE"].setValue(Q_Parametros["ESPECIE_NFE_SAI_PRODUTOR_RURAL"].value());
        n["SERIE"].setValue(Q_Parametros["SERIE_NFE_SAI_PRODUTOR_RURAL"].value());
    }
    // 9
    pnlAtividadeServico->setVisible(NOTA_SERVICO_ELETRONICA == 1);
    // Uses the value read at the start of the handler, so the port panel is also hidden again when
    // the new category is not EXP.
    pnlEmbarque->setVisible(subOperacao == "EXP");
    PageControl1->setPageVisible(TabContainer, CategoriaInformaOSTerceiro(NewCategoria));
    // The port panel was switched after AplicaRegrasCategoria had filled the context, so the
    // context has to be filled once more.
    AtualizaContexto();
}

// Acts only where the company controls the numbering. The list form receives the species, series
// and number from before the change, so that it can compare them with what the note holds now.
void TF_Nota_Avulsa_Detalhe::DBEdit4Exit(QObject*) {
    if (!editando() || controla_numeracao_nota != 1) return;
    if (lista_) lista_->RenumeraEspecieSerie(especie_inicial, serie_inicial, nota_inicial);
}

// Checks the client, fills in the client's name and state, and decides whether the rural property
// fields are usable, greyed or hidden. The lines after each Abort rely on it not returning.
void TF_Nota_Avulsa_Detalhe::DBEdit1Exit(QObject*) {
    if (!editando()) return;
    db::Query& n = nota();
    // Edit and lookup button are switched as a pair, so the button cannot fill a field that is
    // closed to typing.
    auto propriedade = [this](bool Habilita) {
        DBEdit13->setEnabled(Habilita);
        SpeedButton1->setEnabled(Habilita);
    };
    // 1
    if (vazio(n, "CODIGO_CLIENTE")) {
        propriedade(false);
        orbek::Abort();
    }
    // 2
    db::Query c;
    AbreConsulta(c, "select c.nome_cliente, c.uf, c.id_entidade from orbek_fin.cliente c"
                    " where c.codigo_cliente = :cliente::double precision",
                 {{"cliente", n["CODIGO_CLIENTE"].value()}});
    // A code that matches no client clears name and state, so those of the client typed before do
    // not stay behind.
    n["RAZAO_SOCIAL_CLIENTE"].setValue(c.IsEmpty() ? db::Value() : c["NOME_CLIENTE"].value());
    n["ESTADO_CLIENTE"].setValue(c.IsEmpty() ? db::Value() : c["UF"].value());
    const double entidade = numero(c, "ID_ENTIDADE");
    // 3
    if (!c.IsEmpty() && EntidadeAtiva(entidade) == 0) {
        ui::error(u("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
        orbek::Abort();
    }
    // 4
    auto temRelacao = [entidade](double Tipo) {
        // Asks whether the client's entity has a relation of the given type. The constant 1 is
        // selected so that a null result can only mean that there is no such row.
        return !primeiro("select 1 from orbek_ven.relacionamento_entidade r"
                         "  join orbek_ven.tipo_entidade t on t.id_tipo_entidade = r.id_tipo_entidade"
                         " where r.id_entidade = :entidade::double precision"
                         "   and t.codigo_tipo_entidade = :tipo::double precision",
                         {{"entidade", entidade}, {"tipo", Tipo}})
                    .isNull();
    };
    const db::Value calculo = LeConfiguracao("CALCULO_FATURAMENTO");
    const bool metodoA = !calculo.isNull() && calculo.toString() == "METODO_A";
    // Shown again before the rules are applied, because the client handled before may have led to
    // the last branch, which hides them.
    for (QWidget* w : std::initializer_list<QWidget*>{Label_Propriedade, DBEdit13, SpeedButton1, DBText2}) w->setVisible(true);
    if (metodoA) {
        // With METODO_A only the entity's relation of type 9 matters; the line of business is not
        // looked at and the fields stay visible even when disabled.
        propriedade(temRelacao(9));
        return;
    }
    const std::string ramo = n.FindField("RAMO_ATIVIDADE") ? n["RAMO_ATIVIDADE"].asString() : std::string();
    // The line of business decides: FRIG and SOAP allow a property if the entity has relation type
    // 5, AGRI allows it without a test, and for any other, an empty one included, the fields
    // disappear.
    if (ramo == "FRIG" || ramo == "SOAP") propriedade(temRelacao(5));
    else if (ramo == "AGRI") propriedade(true);
    else
        for (QWidget* w : std::initializer_list<QWidget*>{Label_Propriedade, DBEdit13, SpeedButton1, DBText2})
            w->setVisible(false);
}

void TF_Nota_Avulsa_Detalhe::DBEdit13Exit(QObject*) {
    db::Query& n = nota();
    if (!editando() || vazio(n, "CODIGO_CLIENTE")) return;
    // The property is searched by its number and by the client together. One that belongs to
    // another client is not found, and the description becomes null.
    n["DESCRICAO"].setValue(primeiro("select p.descricao from orbek_pec.propriedade_rural p"
                                     "  join orbek_fin.cliente c on c.id_entidade = p.id_entidade"
                                     " where p.id_propriedade_rural = :propriedade::double precision"
                                     "   and c.codigo_cliente = :cliente::double precision",
                                     {{"propriedade", n["ID_PROPRIEDADE_RURAL"].value()},
                                      {"cliente", n["CODIGO_CLIENTE"].value()}}));
}

// Ties the note to an order. The typed number is compared as text within the note's company, and
// orders in situation F, C or R count as nonexistent.
void TF_Nota_Avulsa_Detalhe::DBEditPedidoExit(QObject*) {
    db::Query& n = nota();
    if (!editando() || vazio(n, "NUMERO_PEDIDO")) return;
    db::Query p;
    AbreConsulta(p, "select /*PRG# 4488*/ p.data_emissao, p.sequencial_pedido, p.sequencial_romaneio from orbek_ven.pedido p"
                    " where p.numero_pedido = :numero::varchar and p.codigo_empresa = :empresa::double precision"
                    "   and nvl(p.situacao, ' ') not in ('F', 'C', 'R')",
                 {{"numero", db::Value(n["NUMERO_PEDIDO"].asString())}, {"empresa", n["CODIGO_EMPRESA"].value()}});
    if (p.IsEmpty()) {
        ui::error(u("Pedido inexistente!"));
        // The focus is put back before the handler is aborted, so the user can correct the number
        // at once. The fields below keep their earlier values in that case.
        DBEditPedido->setFocus();
        orbek::Abort();
    }
    // Besides the issue date shown beside the number, the keys of the order and of its romaneio
    // are stored in the note.
    n["EMISSAO_PEDIDO"].setValue(p["DATA_EMISSAO"].value());
    n["SEQUENCIAL_PEDIDO"].setValue(p["SEQUENCIAL_PEDIDO"].value());
    n["SEQUENCIAL_ROMANEIO"].setValue(p["SEQUENCIAL_ROMANEIO"].value());
}

void TF_Nota_Avulsa_Detalhe::DBEdit22Exit(QObject*) {
    if (!editando()) return;
    db::Query& n = nota();
    // The empty braces mean no further condition on the row. The category's search passes one
    // instead, so that inactive categories get no description.
    n["DESCRICAO_INDICE"].setValue(BuscaCampo("orbek_fin.indice", "descricao", "codigo_indice", {}, n["CODIGO_INDICE"].value()));
}

void TF_Nota_Avulsa_Detalhe::DBEdit16Exit(QObject*) {
    if (!editando()) return;
    db::Query& n = nota();
    db::Query c;
    AbreConsulta(c, "select c.sequencial_condicao_pagamento, c.descricao from orbek_ven.condicao_pagamento c"
                    " where c.codigo_condicao_pagamento = :codigo::varchar",
                 {{"codigo", db::Value(n["CODIGO_CONDICAO_PAGAMENTO"].asString())}});
    // An unknown code clears both the description and the internal key. The key of the condition
    // chosen before would otherwise stay in the note beside the new code.
    n["DESCRICAO_CONDICAO_PAGAMENTO"].setValue(c.IsEmpty() ? db::Value() : c["DESCRICAO"].value());
    n["SEQUENCIAL_CONDICAO_PAGAMENTO"].setValue(c.IsEmpty() ? db::Value() : c["SEQUENCIAL_CONDICAO_PAGAMENTO"].value());
}

void TF_Nota_Avulsa_Detalhe::DBEdit20Exit(QObject*) {
    if (!editando()) return;
    db::Query& n = nota();
    n["DESCRICAO_ESPECIE_COBRANCA"].setValue(
        BuscaCampo("orbek_fin.especie_cobranca", "descricao", "id_especie_cobranca", {}, n["ID_ESPECIE_COBRANCA"].value()));
}

void TF_Nota_Avulsa_Detalhe::DBEdit11Exit(QObject*) {
    if (!editando()) return;
    db::Query& n = nota();
    db::Query t;
    AbreConsulta(t, "select t.razao_social, t.id_entidade from orbek_ven.transportadora t"
                    " where t.sequencial_transportadora = :transportadora::double precision",
                 {{"transportadora", n["SEQUENCIAL_TRANSPORTADORA"].value()}});
    n["RAZAO_SOCIAL_TRANSPORTADORA"].setValue(t.IsEmpty() ? db::Value() : t["RAZAO_SOCIAL"].value());
    // The name is written before this test, so the user sees which carrier is refused. A carrier
    // whose entity is null is not tested at all.
    if (!t.IsEmpty() && !t["ID_ENTIDADE"].isNull() && EntidadeAtiva(t["ID_ENTIDADE"].asFloat()) == 0) {
        ui::error(u("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "));
        orbek::Abort();
    }
}

void TF_Nota_Avulsa_Detalhe::DBEditportoExit(QObject*) {
    if (!editando()) return;
    db::Query& n = nota();
    n["DESC_PORTO"].setValue(BuscaCampo("orbek_ven.porto", "descricao", "sequencial_porto", {}, n["SEQUENCIAL_PORTO"].value()));
}

// Unlike most exits this one also checks a code while the note is only viewed; the state matters
// only for writing the description at the end.
void TF_Nota_Avulsa_Detalhe::DBCodigoAtividadeExit(QObject*) {
    db::Query& n = nota();
    if (vazio(n, "CODIGO_ATIVIDADE_SERVICO")) return;
    const db::Value d = primeiro("select a.descricao from orbek_mat.codigo_atividade a"
                                 " where a.codigo_atividade = :codigo::varchar",
                                 {{"codigo", db::Value(n["CODIGO_ATIVIDADE_SERVICO"].asString())}});
    // A null description has two causes: the code does not exist, or it exists without a
    // description. The second query tells them apart, and only the first case is refused.
    if (d.isNull() && primeiro("select 1 from orbek_mat.codigo_atividade a where a.codigo_atividade = :codigo::varchar",
                               {{"codigo", db::Value(n["CODIGO_ATIVIDADE_SERVICO"].asString())}})
                          .isNull()) {
        ui::warning(u("Código Atividade não cadastrado!"));
        orbek::Abort();
    }
    if (editando()) n["DESCRICAO_COD_ATIVIDADE"].setValue(d);
}

// Fills weights and plate from a weighing. Entering with 120 and leaving with 120 changes nothing,
// so corrections by hand survive; leaving with 121 loads the weighing's values over them.
void TF_Nota_Avulsa_Detalhe::edtPesagemExit(QObject*) {
    db::Query& n = nota();
    db::Field& pesagem = n["ID_PESAGEM"];
    if (pesagem.isNull() || edtPesagem->ReadOnly() || !editando() || pesagem.asFloat() == pesagemAnterior) return;
    db::Query p;
    AbreConsulta(p, "select p.peso_liquido, p.peso_bruto, p.placa, p.uf_placa, nvl(p.cancelado, 0) cancelado"
                    "  from orbek_pec.pesagem p where p.id_pesagem = :pesagem::double precision",
                 {{"pesagem", pesagem.value()}});
    if (p.IsEmpty()) {
        ui::error(u("Pesagem inválida ou não cadastrada no sistema!"));
        edtPesagem->setFocus();
        orbek::Abort();
    }
    if (p["CANCELADO"].asFloat() == 1) {
        ui::error(u("ATENÇÃO! Pesagem Balanção informada foi Cancelada."));
        // A cancelled weighing takes its number and the plate out of the note; the weights are not
        // cleared here.
        for (const char* campo : {"ID_PESAGEM", "PLACA_VEICULO", "UF_PLACA"}) n[campo].clear();
        edtPesagem->setFocus();
        orbek::Abort();
    }
    n["PESO_LIQUIDO"].setValue(p["PESO_LIQUIDO"].value());
    n["PESO_BRUTO"].setValue(p["PESO_BRUTO"].value());
    n["PLACA_VEICULO"].setValue(p["PLACA"].value());
    n["UF_PLACA"].setValue(p["UF_PLACA"].value());
    // Set only after a successful load, so leaving the field again does not load the same weighing
    // twice, while a refused number is checked anew each time.
    pesagemAnterior = pesagem.asFloat();
}

// Runs after the user has moved to another page. The note needs a client and is saved before the
// lists are read, since they are found by its key; after a failure the form goes back to the body
// page.
void TF_Nota_Avulsa_Detalhe::PageControl1Change(QObject*) {
    db::Query& n = nota();
    // The page is remembered at the start, as the steps further down depend on where the user
    // went.
    ui::TabSheet* aba = PageControl1->activePage();
    // 1
    if (vazio(n, "CODIGO_CLIENTE")) {
        // mostraAba keeps this switch from calling the handler a second time.
        mostraAba(TabSheet1);
        ui::information(u("Cliente não informado, não é permitido mudar de aba antes de informar o cliente!"));
        return;
    }
    // 2
    if (editando()) {
        // Any error counts, not just a refusal: the body page is shown again and the exception
        // passed on, so no list is opened for a note that was not saved.
        try {
            GravaAlterada();
        } catch (...) {
            mostraAba(TabSheet1);
            throw;
        }
        // After the save these values are the new starting point for a later change of species or
        // series.
        serie_inicial = n["SERIE"].asString();
        especie_inicial = n["ESPECIE"].asString();
        nota_inicial = n["NOTA_SAIDA"].isNull() ? 0 : n["NOTA_SAIDA"].asFloat();
    }
    // Done for every page, and before the titles are tested for being empty, so that the test sees
    // the titles of the note as just saved.
    abreListas();
    // 3
    if (aba == TabSheet4) b_ReprocessaTributacao->setVisible(CodigoPaisEmpresa(n["CODIGO_EMPRESA"].asFloat()) == 55);
    // 4: the titles were reopened; a note allowed titles and without any has them generated.
    if (aba == TabTitulos && TitulosPermitidos() && Q_Titulo_Receber.IsEmpty()) GeraTitulos();
    // 5: the divergences were reopened with them.
}

void TF_Nota_Avulsa_Detalhe::B_GravaClick(QObject*) {
    // The focused edit's exit is not run first: the save's own checks stand for it.
    gravaNota();
    // Reached only when the save did not throw. A refused note leaves the form open with the focus
    // on the field at fault, and the host is not told of a commit.
    if (OnCommit) OnCommit(false);
    Close();
}

// Stores the present note before starting another; if the save is refused, the exception ends the
// handler and no new note is begun.
void TF_Nota_Avulsa_Detalhe::B_NovoClick(QObject*) {
    gravaNota();
    Novo();
    // The form stays open, so its show handler is run by hand to load flags, lists and locks for
    // the new row.
    if (OnShow) OnShow(B_Novo);
    // The client may have been locked by the titles of the note before; a new note has to accept
    // one.
    DBEdit1->setEnabled(true);
}

void TF_Nota_Avulsa_Detalhe::FormClose(QObject* Sender, ui::CloseAction& Action) {
    TF_DetailGrid2::FormClose(Sender, Action);
    // The base form can refuse the closing by setting None. Nothing below may run then, because
    // the user is still working on the note.
    if (Action == ui::CloseAction::None) return;
    // Asked while the note is still the current row; after the query is reopened the host may
    // stand on another one.
    PerguntaGerarTitulo();
    // What the question left unsaved is dropped; the host reads its notes again.
    cancelaPendente();
    db::Query& n = nota();
    n.Close();
    n.Open();
}

} // namespace orbek
