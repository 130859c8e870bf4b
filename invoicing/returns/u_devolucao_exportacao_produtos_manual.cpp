/*
 * Lets the user correct the shipped quantity and weight of one order's items at a time, in a grid
 * over an updatable query. The order number drives everything: opening the form, typing a number
 * and picking one in the search all end in EditPedidoExit, which reloads the client name and the
 * grid. An edited row leaves the grid through the query's AfterPost handler. Both changing order
 * and closing the form first run postaPendente, so a row still being typed is posted before its
 * data set goes away.
 */
#include "invoicing/returns/u_devolucao_exportacao_produtos_manual.h"

#include "forms/pesquisa_dialogo.h"
#include "forms/u_pesquisa_global2.h"
#include "platform/db/errors.h"
#include "platform/ui/text.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orbek {

ui::FormRef<TF_DevolucaoExportacaoProdutosManual> F_DevolucaoExportacaoProdutosManual;

namespace {
// The re-invoicing orders of the current return (IN-list key 0).
constexpr const char* kPedidosDaDevolucao =
    "p.sequencial_pedido in (select c.numero from orbek.clausula_in c where c.chave = 0)";
} // namespace

TF_DevolucaoExportacaoProdutosManual::TF_DevolucaoExportacaoProdutosManual(QWidget* Owner) : TF_Single_Form(Owner) {
    setObjectName(QStringLiteral("F_DevolucaoExportacaoProdutosManual"));
    setCaption(ui::u("Exportação dos Produtos Expedidos - Manual"));
    resize(760, 480);
    auto* corpo = new QWidget(this);
    auto* l = new QVBoxLayout(corpo);
    auto* lh = new QHBoxLayout;
    lh->addWidget(new ui::Label(corpo, {}, ui::u("Pedido")));
    EditPedido = new ui::NumberEdit(corpo, QStringLiteral("EditPedido"));
    EditPedido->setDecimals(0);
    EditPedido->setDisplayFormat(QStringLiteral("0"));
    EditPedido->setValue(0);
    lh->addWidget(EditPedido);
    b_pedido = new ui::SpeedButton(corpo, QStringLiteral("b_pedido"), QStringLiteral("..."), ui::u("Pesquisa (F3)"));
    lh->addWidget(b_pedido);
    lblCliente = new ui::Label(corpo, QStringLiteral("lblCliente"));
    lh->addWidget(lblCliente, 1);
    l->addLayout(lh);

    Q_Item_Pedido.setName("Q_Item_Pedido");
    // The aliases matter: the update statement's parameters and the grid columns use
    // quantidade_expedido, quantidade_peso and sequencial_item_pedido, not the table's column
    // names.
    Q_Item_Pedido.SQL().setText(
        "select pr.codigo_produto, pr.descricao, ip.id_item_pedido as sequencial_item_pedido,"
        "       ip.quantidade_expedida as quantidade_expedido, ip.peso_expedido as quantidade_peso,"
        "       ip.quantidade_faturar"
        "  from orbek_ven.item_pedido ip join orbek_ven.produto pr on pr.sequencial_produto = ip.sequencial_produto"
        " where ip.sequencial_pedido = :PEDIDO::double precision"
        " order by pr.codigo_produto");
    Q_Item_Pedido.setCachedUpdates(true);
    // One typed quantity feeds two columns: entering 12 stores 12 in both quantidade_expedida and
    // quantidade_faturar. The OLD_ parameter finds the row by the key it had when read.
    UPD_Item_Pedido.ModifySQL().setText(
        "update orbek_ven.item_pedido set quantidade_expedida = :QUANTIDADE_EXPEDIDO::double precision,"
        " peso_expedido = :QUANTIDADE_PESO::double precision, quantidade_faturar = :QUANTIDADE_EXPEDIDO::double precision"
        " where id_item_pedido = :OLD_SEQUENCIAL_ITEM_PEDIDO::double precision");
    // Rows are never inserted nor deleted here.
    UPD_Item_Pedido.InsertSQL().setText("/* no insert */");
    UPD_Item_Pedido.DeleteSQL().setText("/* no delete */");
    Q_Item_Pedido.setUpdateObject(&UPD_Item_Pedido);
    Q_Item_Pedido.BeforeInsert = [](db::DataSet&) { Abort(); };
    Q_Item_Pedido.BeforeDelete = [](db::DataSet&) { Abort(); };
    // Runs on each open, so the formats are set again whenever another order is loaded.
    Q_Item_Pedido.AfterOpen = [](db::DataSet& ds) {
        for (const char* c : {"QUANTIDADE_EXPEDIDO", "QUANTIDADE_PESO"}) ds.FieldByName(c).setDisplayFormat(",0.00");
    };
    // A posted row is written at once (inside the caller's transaction when one is open).
    Q_Item_Pedido.AfterPost = [this](db::DataSet&) {
        // ApplyUpdates sends the cached change through UPD_Item_Pedido; CommitUpdates then empties
        // the cache, so the next post doesn't send this row again.
        Q_Item_Pedido.ApplyUpdates();
        Q_Item_Pedido.CommitUpdates();
    };
    DS_Item_Pedido.setDataSet(&Q_Item_Pedido);
    DBGrid1 = new ui::DBGrid(corpo, QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(&DS_Item_Pedido);
    for (auto [campo, titulo, largura, editavel] :
         {std::tuple{"CODIGO_PRODUTO", "Código", 70, false}, std::tuple{"DESCRICAO", "Produto", 300, false},
          std::tuple{"QUANTIDADE_EXPEDIDO", "Quantidade", 90, true}, std::tuple{"QUANTIDADE_PESO", "Peso", 90, true}}) {
        // Four of the six selected fields get a column. The item key stays out of sight but must
        // remain in the select, as the update needs it.
        ui::GridColumn* c = DBGrid1->addColumn(QString::fromLatin1(campo), ui::u(titulo), largura);
        c->readOnly = !editavel;
        c->changed();
    }
    l->addWidget(DBGrid1, 1);
    formLayout()->addWidget(corpo, 1);

    EditPedido->OnExit = ui::handler(this, &TF_DevolucaoExportacaoProdutosManual::EditPedidoExit);
    b_pedido->OnClick = ui::handler(this, &TF_DevolucaoExportacaoProdutosManual::b_pedidoClick);
    EditPedido->OnKeyDown = [this](QObject*, int& k, Qt::KeyboardModifiers) {
        if (k == Qt::Key_F3) b_pedido->Click();
    };
    OnClose = [this](QObject* s, ui::CloseAction& a) { FormClose(s, a); };
}

// The handlers are dropped before the members go: UPD_Item_Pedido is destroyed ahead of the query,
// and AfterPost uses both through this.
TF_DevolucaoExportacaoProdutosManual::~TF_DevolucaoExportacaoProdutosManual() {
    Q_Item_Pedido.BeforeInsert = nullptr;
    Q_Item_Pedido.BeforeDelete = nullptr;
    Q_Item_Pedido.AfterOpen = nullptr;
    Q_Item_Pedido.AfterPost = nullptr;
}

// UpdateRecord moves the text in the grid's editor into the record, then CheckBrowseMode posts the
// record if it is being edited. The order counts: posting first would miss the last value typed.
void TF_DevolucaoExportacaoProdutosManual::postaPendente() {
    if (!Q_Item_Pedido.Active()) return;
    Q_Item_Pedido.UpdateRecord();
    Q_Item_Pedido.CheckBrowseMode();
}

void TF_DevolucaoExportacaoProdutosManual::FormShow(QObject* Sender) {
    TF_Single_Form::FormShow(Sender);
    db::Query q;
    q.SQL().setText(std::string("select p.sequencial_pedido from orbek_ven.pedido p where ") + kPedidosDaDevolucao +
                    " order by p.sequencial_pedido limit 1");
    q.Open();
    // With no order listed the field gets 0, which EditPedidoExit ignores, so no items are loaded.
    EditPedido->setValue(q.IsEmpty() ? 0.0 : q.Fields(0).asFloat());
    EditPedidoExit(EditPedido);
}

void TF_DevolucaoExportacaoProdutosManual::EditPedidoExit(QObject*) {
    postaPendente();
    const double pedido = EditPedido->asFloat();
    if (pedido == 0) return;
    db::Query q;
    q.SQL().setText(
        "select coalesce(c.razao_social, c.nome_cliente) as razao_social from orbek_ven.pedido p"
        " join orbek_fin.cliente c on c.codigo_cliente = p.codigo_cliente where p.sequencial_pedido = :PEDIDO::double precision");
    q.ParamByName("PEDIDO").setAsFloat(pedido);
    q.Open();
    // An unknown number leaves the previous client and items on screen.
    if (q.IsEmpty()) return;
    lblCliente->setText(ui::u(q.Fields(0).asString()));
    // The query is closed and reopened so that it runs again with the new order number.
    Q_Item_Pedido.Close();
    Q_Item_Pedido.ParamByName("PEDIDO").setAsFloat(pedido);
    Q_Item_Pedido.Open();
}

void TF_DevolucaoExportacaoProdutosManual::b_pedidoClick(QObject*) {
    if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::create<TF_PesquisaGlobal2>(nullptr);
    const db::Value v = F_PesquisaGlobal2->Open(
        std::string("select p.sequencial_pedido as \"Pedido\", p.data_emissao as \"Data Emissão\","
                    " coalesce(c.razao_social, c.nome_cliente) as \"Cliente\""
                    " from orbek_ven.pedido p join orbek_fin.cliente c on c.codigo_cliente = p.codigo_cliente where ") +
            kPedidosDaDevolucao,
        1, 1, 1, pgWordSearch);
    // Leaving the search without a choice keeps the current order. A chosen one is loaded by the
    // explicit call below, as if it had been typed.
    if (v.isNullOrEmpty()) return;
    EditPedido->setValue(v.toDouble());
    EditPedidoExit(EditPedido);
}

void TF_DevolucaoExportacaoProdutosManual::FormClose(QObject*, ui::CloseAction&) { postaPendente(); }

} // namespace orbek
