/*
 * Moves shipped boxes (rows of item_pedido_lote) between two orders, within the local database,
 * within the master, or from one to the other. Leaving an order field looks the order up and
 * records the site that has it; leaving a product field fixes the item and opens that side's box
 * list; the arrow buttons pass the lists to TransfereCaixas. Orders must therefore be resolved
 * before products, and both before a transfer. The goods-return and note-cancellation flags change
 * which checks, questions and recalculations apply. The functions at the end run the screen for a
 * note cancellation.
 */
#include "invoicing/returns/u_exportacao_produtos_expedidos.h"

#include "forms/pesquisa_dialogo.h"
#include "forms/u_pesquisa_global2.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/db/errors.h"
#include "platform/db/sitios.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <libpq-fe.h>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <optional>
#include <stdexcept>

namespace orbek {

ui::FormRef<TF_ExportacaoProdutosExpedidos> F_ExportacaoProdutosExpedidos;

namespace {

// Used both as the site name for the connection and, after "@", as the mark on table names.
constexpr const char* kLinkMasterCaixas = "MASTER";
constexpr const char* kPontoTransfereCaixas = "transfere_caixas";

db::Database& bancoLocalCaixas() { return db::databaseByAlias(db::kDataBaseAlias); }
// Any text other than kSiteLocal counts as the master, which is why FormClose replaces an empty
// link before using it.
bool ehSiteLocal(const std::string& Link) { return Link == kSiteLocal; }
// The database of a site mark: the local one, or the master for "REMOTO".
db::Database& bancoSitioCaixas(const std::string& Link) { return ehSiteLocal(Link) ? bancoLocalCaixas() : db::ConexaoSitio(kLinkMasterCaixas); }

// A statement written with "@S" after each table name, for the site of Link: the marks dropped
// for the local database, "@MASTER" for the master (run there by PreparaNoSitio).
std::string textoNoSitioCaixas(std::string Sql, const std::string& Link) {
    // For example "pedido@S p" becomes "pedido p" for the local database and "pedido@MASTER p" for
    // the master.
    const std::string marca = ehSiteLocal(Link) ? std::string() : std::string("@") + kLinkMasterCaixas;
    // The search goes on behind the inserted mark, so replaced text is not scanned again.
    for (size_t p = Sql.find("@S"); p != std::string::npos; p = Sql.find("@S", p + marca.size()))
        Sql.replace(p, 2, marca);
    return Sql;
}

// The numeric product code of the product row Alias (codes are kept as text; a code that is not a
// whole number matches no number typed).
std::string codigoProdutoNumerico(const std::string& Alias) {
    // The case guards the cast: "00123" becomes 123 and matches a typed 123, while "12A" gives
    // null instead of a cast error that would fail the whole query. Fifteen digits still fit a
    // double exactly.
    const std::string c = "trim(" + Alias + ".codigo_produto)";
    return "case when " + c + " ~ '^[0-9]{1,15}$' then " + c + "::double precision end";
}

// libpq returns a boolean in text form as "t" or "f"; no row and a null both count as false.
bool verdadeiroCaixas(const db::Result& r, int Coluna) {
    return PQntuples(r.get()) > 0 && std::string(PQgetvalue(r.get(), 0, Coluna)) == "t";
}

// Null becomes an empty string, so a caller that must tell the two apart cannot use this.
std::string celulaCaixas(const db::Result& r, int Linha, int Coluna) {
    return PQgetisnull(r.get(), Linha, Coluna) ? std::string() : std::string(PQgetvalue(r.get(), Linha, Coluna));
}

} // namespace

// Builds the whole screen in code: the two order and product panels, the two box lists with the
// arrows between them, then the handlers. The fields end at 0, which the rest of the class reads
// as "not filled".
TF_ExportacaoProdutosExpedidos::TF_ExportacaoProdutosExpedidos(QWidget* Owner) : TF_Single_Form(Owner) {
    executandoDevolucao = false;
    executandoCancelamentoNFe = false;
    vFinalizadaTransferencia = false;
    vSimilarComposicao = true;
    // Records the last arrow used: 0 for selected boxes in either direction, 1 for all to the
    // destination, 2 for all back to the origin.
    nTodos = 0;
    setObjectName(QStringLiteral("F_ExportacaoProdutosExpedidos"));
    setCaption(ui::u("Exportação de Produtos Expedidos"));
    resize(1000, 560);
    using T = TF_ExportacaoProdutosExpedidos;

    auto* corpo = new QWidget(this);
    auto* l = new QVBoxLayout(corpo);
    PanelPedidos = new ui::Panel(corpo, QStringLiteral("PanelPedidos"));
    auto* lp = new QHBoxLayout(PanelPedidos);
    PanelOrigem = new ui::Panel(PanelPedidos, QStringLiteral("PanelOrigem"));
    PanelDestino = new ui::Panel(PanelPedidos, QStringLiteral("PanelDestino"));
    // Builds one row of label, number field, search button and description, and gives the last
    // three back through the reference parameters, so the member pointers are set here.
    const auto campo = [](ui::Panel* p, QVBoxLayout* lv, const char* nome, const char* titulo, const char* botao,
                          ui::NumberEdit*& Edit, ui::SpeedButton*& Botao, ui::Label*& Rotulo) {
        auto* lh = new QHBoxLayout;
        lh->addWidget(new ui::Label(p, {}, ui::u(titulo)));
        Edit = new ui::NumberEdit(p, QString::fromLatin1(nome));
        Edit->setDecimals(0);
        Edit->setDisplayFormat(QStringLiteral("0"));
        lh->addWidget(Edit);
        Botao = new ui::SpeedButton(p, QString::fromLatin1(botao), QStringLiteral("..."), ui::u("Pesquisa (F3)"));
        lh->addWidget(Botao);
        Rotulo = new ui::Label(p, QString::fromLatin1(nome) + QStringLiteral("_Descricao"), QStringLiteral("-"));
        lh->addWidget(Rotulo, 1);
        lv->addLayout(lh);
    };
    auto* lo = new QVBoxLayout(PanelOrigem);
    campo(PanelOrigem, lo, "nedtPedOrigem", "Pedido Origem", "btnPsqPedOrigem", nedtPedOrigem, btnPsqPedOrigem, lblClienteOrigem);
    campo(PanelOrigem, lo, "Edt_ItemOrigem", "Produto", "b_item_origem", Edt_ItemOrigem, b_item_origem, lblItemOrigem);
    auto* ld = new QVBoxLayout(PanelDestino);
    campo(PanelDestino, ld, "nedtPedDestino", "Pedido Destino", "btnPsqPedDestino", nedtPedDestino, btnPsqPedDestino,
          lblClienteDestino);
    campo(PanelDestino, ld, "Edt_ItemDestino", "Produto", "b_item_destino", Edt_ItemDestino, b_item_destino, lblItemDestino);
    lp->addWidget(PanelOrigem, 1);
    lp->addWidget(PanelDestino, 1);
    l->addWidget(PanelPedidos);

    // Ties a query, its data source and its grid together. The three hooks keep the arrow buttons
    // in step with the list, so code that opens or closes a list need not update them.
    const auto lista = [this, corpo](db::Query& Q, db::DataSource& DS, const char* nome) {
        Q.setName(nome);
        Q.AfterOpen = [this](db::DataSet& ds) {
            // The format is applied again at each opening, and only if the statement has a PESO
            // column.
            if (ds.FindField("PESO")) ds.FieldByName("PESO").setDisplayFormat("##,###,##0.0");
            AtualizaBotoesTransferencia();
        };
        Q.AfterScroll = [this](db::DataSet&) { AtualizaBotoesTransferencia(); };
        Q.AfterClose = [this](db::DataSet&) { AtualizaBotoesTransferencia(); };
        DS.setDataSet(&Q);
        // The grid's name comes from the query's: "Q_Origem" gives "grdOrigem".
        auto* g = new ui::DBGrid(corpo, QString::fromLatin1(nome).replace(QStringLiteral("Q_"), QStringLiteral("grd")));
        g->setReadOnly(true);
        g->setRowSelect(true);
        // TransfereCaixas reads these marked rows when only selected boxes are to move.
        g->setMultiSelect(true);
        g->setDataSource(&DS);
        g->addColumn(QStringLiteral("NUMERO_CAIXA"), ui::u("Número Caixa"), 90);
        g->addColumn(QStringLiteral("PRODUTO"), ui::u("Produto"), 220);
        g->addColumn(QStringLiteral("DATA_PRODUCAO"), ui::u("Data Produção"), 90);
        g->addColumn(QStringLiteral("PESO"), ui::u("Peso"), 70);
        g->addColumn(QStringLiteral("QUANTIDADE"), ui::u("Qtde"), 50);
        g->addColumn(QStringLiteral("CODIGO_SIF"), ui::u("SIF"), 50);
        g->addColumn(QStringLiteral("ID_ITEM_PEDIDO_LOTE"), ui::u("Seq Item Lote"), 80);
        return g;
    };
    auto* lg = new QHBoxLayout;
    grdOrigem = lista(Q_Origem, DS_Origem, "Q_Origem");
    lg->addWidget(grdOrigem, 1);
    auto* setas = new QVBoxLayout;
    // The four arrows must exist before either list is opened, because the list hooks enable and
    // disable them through these pointers.
    btnOrigemDestino = new ui::SpeedButton(corpo, QStringLiteral("btnOrigemDestino"), QStringLiteral(">"));
    btnOrigemDestinoTodos = new ui::SpeedButton(corpo, QStringLiteral("btnOrigemDestinoTodos"), QStringLiteral(">>"));
    btnDestinoOrigem = new ui::SpeedButton(corpo, QStringLiteral("btnDestinoOrigem"), QStringLiteral("<"));
    btnDestinoOrigemTodos = new ui::SpeedButton(corpo, QStringLiteral("btnDestinoOrigemTodos"), QStringLiteral("<<"));
    for (ui::SpeedButton* b : {btnOrigemDestino, btnOrigemDestinoTodos, btnDestinoOrigem, btnDestinoOrigemTodos}) {
        b->setEnabled(false);
        setas->addWidget(b);
    }
    lg->addLayout(setas);
    grdDestino = lista(Q_Destino, DS_Destino, "Q_Destino");
    lg->addWidget(grdDestino, 1);
    l->addLayout(lg, 1);
    formLayout()->addWidget(corpo, 1);

    nedtPedOrigem->OnExit = ui::handler(this, &T::nedtPedOrigemExit);
    nedtPedDestino->OnExit = ui::handler(this, &T::nedtPedDestinoExit);
    Edt_ItemOrigem->OnExit = ui::handler(this, &T::Edt_ItemOrigemExit);
    Edt_ItemDestino->OnExit = ui::handler(this, &T::Edt_ItemDestinoExit);
    btnPsqPedOrigem->OnClick = ui::handler(this, &T::btnPsqPedOrigemClick);
    btnPsqPedDestino->OnClick = ui::handler(this, &T::btnPsqPedDestinoClick);
    b_item_origem->OnClick = ui::handler(this, &T::b_item_origemClick);
    b_item_destino->OnClick = ui::handler(this, &T::b_item_destinoClick);
    btnOrigemDestino->OnClick = ui::handler(this, &T::btnOrigemDestinoClick);
    btnOrigemDestinoTodos->OnClick = ui::handler(this, &T::btnOrigemDestinoTodosClick);
    btnDestinoOrigem->OnClick = ui::handler(this, &T::btnDestinoOrigemClick);
    btnDestinoOrigemTodos->OnClick = ui::handler(this, &T::btnDestinoOrigemTodosClick);
    // F3 in a number field does the same as a click on the search button beside it.
    const auto f3 = [](ui::NumberEdit* e, ui::SpeedButton* b) {
        e->OnKeyDown = [b](QObject*, int& k, Qt::KeyboardModifiers) {
            if (k == Qt::Key_F3) b->Click();
        };
    };
    f3(nedtPedOrigem, btnPsqPedOrigem);
    f3(nedtPedDestino, btnPsqPedDestino);
    f3(Edt_ItemOrigem, b_item_origem);
    f3(Edt_ItemDestino, b_item_destino);
    OnClose = [this](QObject* s, ui::CloseAction& a) { FormClose(s, a); };
    nedtPedOrigem->setValue(0);
    nedtPedDestino->setValue(0);
    Edt_ItemOrigem->setValue(0);
    Edt_ItemDestino->setValue(0);
}

// The hooks capture this form and read both queries. They are dropped before the members are
// destroyed, so a query that closes while being destroyed cannot call back into a half-destroyed
// form.
TF_ExportacaoProdutosExpedidos::~TF_ExportacaoProdutosExpedidos() {
    for (db::Query* q : {&Q_Origem, &Q_Destino}) {
        q->AfterOpen = nullptr;
        q->AfterScroll = nullptr;
        q->AfterClose = nullptr;
    }
}

// ---- Note cancellation ----

void TF_ExportacaoProdutosExpedidos::SetarPedidoOrigemDestino(double AOrigem, double ADestino) {
    // With either order missing nothing happens, and the mode flags stay as they were.
    if (AOrigem == 0 || ADestino == 0) return;
    executandoCancelamentoNFe = true;
    vSimilarComposicao = false;
    nedtPedOrigem->setValue(AOrigem);
    nedtPedDestino->setValue(ADestino);
    Edt_ItemOrigem->setValue(0);
    Edt_ItemDestino->setValue(0);
    // Composite (1) and similar (2) orders both set the flag. FormShow then leaves the move to the
    // user; for other orders it moves all the boxes itself.
    vSimilarComposicao = compostoOuSimilar(AOrigem, kSiteLocal) != 0;
    // Setting the numbers looked nothing up; that happens in FormShow. An undo does not show the
    // screen and calls FormShow itself.
    if (!vDesfazerTransferenciaPedido) ShowModal();
}

// Undoes a transfer without showing the screen, moving the destination's boxes back to the origin.
// It answers false in one case: a composite or similar order whose destination still holds boxes.
// Refusals and database errors leave as exceptions.
bool TF_ExportacaoProdutosExpedidos::DesfazerTransferenciaPedidoOrigemDestino(double AOrigem, double ADestino) {
    // A missing order means there is nothing to undo, which counts as success.
    if (AOrigem == 0 || ADestino == 0) return true;
    // Set before the call below: it keeps SetarPedidoOrigemDestino from showing the screen, ends
    // FormShow once the orders are resolved, and lets TransfereCaixas accept an empty list.
    vDesfazerTransferenciaPedido = true;
    executandoCancelamentoNFe = true;
    vSimilarComposicao = false;
    SetarPedidoOrigemDestino(AOrigem, ADestino);
    for (ui::NumberEdit* e : {nedtPedOrigem, nedtPedDestino, Edt_ItemOrigem, Edt_ItemDestino}) e->setEnabled(true);
    nedtPedOrigem->setValue(AOrigem);
    nedtPedDestino->setValue(ADestino);
    Edt_ItemOrigem->setValue(0);
    Edt_ItemDestino->setValue(0);
    // Called directly to resolve both orders, which sets the links that the transfer needs.
    FormShow(this);
    // Boxes of a composite or similar order are not moved back automatically; this branch only
    // checks that none is left on the destination.
    if (vSimilarComposicao) {
        const db::Result r = bancoLocalCaixas().execute(
            "select exists (select 1 from orbek_ven.item_pedido_lote l join orbek_ven.item_pedido i on i.id_item_pedido = l.id_item_pedido"
            " where i.sequencial_pedido = $1)",
            {ADestino});
        if (verdadeiroCaixas(r, 0)) {
            ui::error(ui::u(kMsgRestaramItensDestino));
            return false;
        }
        return true;
    }
    // Both products are 0 here, so each list takes all the boxes of its order and no particular
    // item is fixed. itemExit would refuse this for a composite or similar origin, a case that has
    // already returned.
    Edt_ItemOrigemExit(Edt_ItemOrigem);
    Edt_ItemDestinoExit(Edt_ItemDestino);
    // The handler is called directly and asks nothing, as the cancellation flag is on.
    btnDestinoOrigemTodosClick(btnDestinoOrigemTodos);
    return true;
}

// ---- Show and close ----

void TF_ExportacaoProdutosExpedidos::FormShow(QObject* Sender) {
    TF_Single_Form::FormShow(Sender);
    for (ui::SpeedButton* b : {btnOrigemDestino, btnOrigemDestinoTodos, btnDestinoOrigem, btnDestinoOrigemTodos})
        b->setEnabled(false);
    // A number set before showing is resolved as if the user had left the field, then locked. The
    // origin goes first because the destination's check compares with it.
    if (nedtPedOrigem->asFloat() != 0) {
        nedtPedOrigemExit(nedtPedOrigem);
        nedtPedOrigem->setEnabled(false);
    }
    if (nedtPedDestino->asFloat() != 0) {
        nedtPedDestinoExit(nedtPedDestino);
        nedtPedDestino->setEnabled(false);
    }
    // Ordinary use and the goods return stop here, and so does an undo, which carries on in its
    // own method.
    if (!executandoCancelamentoNFe || vDesfazerTransferenciaPedido) return;
    // Orders without composite or similar products are moved in full as the screen opens, with no
    // action by the user.
    if (!vSimilarComposicao) {
        Edt_ItemOrigem->setEnabled(true);
        Edt_ItemOrigemExit(Edt_ItemOrigem);
        btnOrigemDestinoTodos->setEnabled(true);
        // The list is tested first because TransfereCaixas refuses an empty one outside an undo.
        if (Q_Origem.Active() && !Q_Origem.IsEmpty()) btnOrigemDestinoTodosClick(btnOrigemDestinoTodos);
        Edt_ItemDestino->setEnabled(true);
        // Opened after the move, so the destination list already shows the boxes that arrived.
        Edt_ItemDestinoExit(Edt_ItemDestino);
    }
    // The controls stay usable only when the user has to move the boxes by product; after the
    // automatic move they are locked.
    const bool manual = vSimilarComposicao;
    for (QWidget* w : std::initializer_list<QWidget*>{nedtPedOrigem, nedtPedDestino, Edt_ItemOrigem, Edt_ItemDestino, PanelPedidos,
                                                      PanelOrigem, PanelDestino, btnDestinoOrigemTodos, btnDestinoOrigem,
                                                      btnOrigemDestinoTodos, b_item_origem, b_item_destino})
        w->setEnabled(manual);
    // The order searches stay off in both cases, since the cancellation sets the two orders.
    btnPsqPedOrigem->setEnabled(false);
    btnPsqPedDestino->setEnabled(false);
}

// Works out the result of a note cancellation: vFinalizadaTransferencia becomes true when the
// origin has no boxes left. TransfereExpedicaoCancelamentoNFe reads it after the screen closes; in
// other uses it is false.
void TF_ExportacaoProdutosExpedidos::FormClose(QObject*, ui::CloseAction&) {
    vFinalizadaTransferencia = false;
    const double origem = nedtPedOrigem->asFloat();
    if (!executandoCancelamentoNFe || origem == 0) return;
    // Checked product by product, because itemExit refuses product 0 for composite and similar
    // origins.
    if (vSimilarComposicao) {
        const db::Result r = bancoLocalCaixas().execute(
            "select pr.codigo_produto, pr.descricao from orbek_ven.item_pedido i"
            " join orbek_ven.produto pr on pr.sequencial_produto = i.sequencial_produto"
            " where i.sequencial_pedido = $1 order by i.id_item_pedido",
            {origem});
        // An origin without items counts as not finished.
        vFinalizadaTransferencia = PQntuples(r.get()) > 0;
        for (int i = 0; i < PQntuples(r.get()); ++i) {
            Edt_ItemOrigem->setValue(db::toNumber(celulaCaixas(r, i, 0)));
            Edt_ItemOrigemExit(Edt_ItemOrigem);
            // One product with boxes left settles the answer: with three products and a box
            // remaining on the second, the flag goes true, false, false.
            if (vFinalizadaTransferencia) vFinalizadaTransferencia = Q_Origem.Active() && Q_Origem.IsEmpty();
        }
        return;
    }
    // The list is read again for all products, whatever filter the screen had, so the answer rests
    // on the stored rows.
    abreLista(Q_Origem, origem, 0, link_PedidoOrigem.empty() ? std::string(kSiteLocal) : link_PedidoOrigem);
    vFinalizadaTransferencia = Q_Origem.IsEmpty();
}

// ---- Order fields ----

void TF_ExportacaoProdutosExpedidos::nedtPedOrigemExit(QObject*) { pedidoExit(true); }
void TF_ExportacaoProdutosExpedidos::nedtPedDestinoExit(QObject*) { pedidoExit(false); }

// Resolves the order typed on one side, first in the local database and then in the master if one
// is configured. A hit shows the customer and sets that side's link, which later decides where
// boxes are read and written.
void TF_ExportacaoProdutosExpedidos::pedidoExit(bool Origem) {
    ui::NumberEdit* campo = Origem ? nedtPedOrigem : nedtPedDestino;
    ui::Label* rotulo = Origem ? lblClienteOrigem : lblClienteDestino;
    double& antigo = Origem ? pedidoOrigemAntigo : pedidoDestinoAntigo;
    std::string& link = Origem ? link_PedidoOrigem : link_PedidoDestino;
    const double pedido = campo->asFloat();
    bool lembra = true;
    // Only a number that differs from the last accepted one is looked up; leaving the field
    // unchanged keeps the open list and its link.
    if (pedido != 0 && pedido != antigo) {
        (Origem ? Q_Origem : Q_Destino).Close();
        // Stays empty unless the lookup succeeds, so a link from the previous order cannot be used
        // with the new number.
        link.clear();
        std::string sql = "select coalesce(c.razao_social, c.nome_cliente) as razao_social, p.codigo_empresa"
                          " from orbek_ven.pedido@S p join orbek_fin.cliente@S c on c.codigo_cliente = p.codigo_cliente"
                          " where p.sequencial_pedido = :PEDIDO::double precision";
        // A destination may not be in situacao 'F' or 'C'. An origin may not be in 'F', except in
        // a note cancellation, where its situacao is not tested. The coalesce keeps orders with a
        // null situacao, which a plain comparison would drop.
        if (!Origem) sql += " and coalesce(p.situacao, ' ') not in ('F', 'C')";
        else if (!executandoCancelamentoNFe) sql += " and coalesce(p.situacao, ' ') <> 'F'";
        // Tries one site and, on a hit, writes the label and the link; the caller's order of tries
        // makes the local database win.
        const auto procura = [&](const std::string& Link) {
            db::Query q;
            db::PreparaNoSitio(q, textoNoSitioCaixas(sql, Link));
            q.ParamByName("PEDIDO").setAsFloat(pedido);
            q.Open();
            if (q.IsEmpty()) return false;
            rotulo->setText(ui::u(q.FieldByName("RAZAO_SOCIAL").asString()));
            link = Link;
            return true;
        };
        // A plant without a master site has its orders only here.
        if (!procura(kSiteLocal) && !(db::SitioConfigurado(kLinkMasterCaixas) && procura(kSiteRemoto))) {
            // Raises before the number is remembered, so leaving the field again with the same
            // number repeats the lookup.
            rotulo->setText(QString());
            campo->setFocus();
            throw Refusal(Origem ? kMsgPedidoOrigemInexistente : kMsgPedidoDestinoInexistente);
        }
    } else if (pedido == 0) {
        // Zero stands for an empty field: it is not looked up, and only the label is reset.
        rotulo->setText(QStringLiteral("-"));
    }
    // Equality is tested only from the destination side, which is why callers that fill both
    // fields resolve the origin first.
    if (!Origem && nedtPedOrigem->asFloat() == pedido) {
        lembra = false;
        campo->setFocus();
        throw Refusal(kMsgPedidosIguais);
    }
    if (lembra) antigo = pedido;
}

// ---- Product fields ----

void TF_ExportacaoProdutosExpedidos::Edt_ItemOrigemExit(QObject*) { itemExit(true); }
void TF_ExportacaoProdutosExpedidos::Edt_ItemDestinoExit(QObject*) { itemExit(false); }

// Classifies an order by its items: 1 when one has a composite product, 2 when one belongs to a
// product group as product or as substitute, 0 otherwise. An order that is both answers 1. It asks
// the database of the order's own site.
int TF_ExportacaoProdutosExpedidos::compostoOuSimilar(double Pedido, const std::string& Link) const {
    const db::Result r = bancoSitioCaixas(Link).execute(
        "select exists (select 1 from orbek_ven.item_pedido i join orbek_ven.produto pr on pr.sequencial_produto = i.sequencial_produto"
        "                where i.sequencial_pedido = $1"
        "                  and (coalesce(pr.romaneio_composicao, 0) = 1 or orbek_mat.composicao_virtual(pr.codigo_material) = 1)),"
        "       exists (select 1 from orbek_ven.item_pedido i join orbek_ven.grupo_produto g"
        "                 on i.sequencial_produto in (g.sequencial_produto, g.sequencial_produto_substituto)"
        "                where i.sequencial_pedido = $1)",
        {Pedido});
    if (verdadeiroCaixas(r, 0)) return 1;
    if (verdadeiroCaixas(r, 1)) return 2;
    return 0;
}

// Checks the product typed on one side against that side's order, records the item in
// nSeqItemPedidoOrigem or nSeqItemPedidoDestino and opens the box list. Product 0 stands for all
// products and records item 0.
void TF_ExportacaoProdutosExpedidos::itemExit(bool Origem) {
    ui::NumberEdit* campo = Origem ? Edt_ItemOrigem : Edt_ItemDestino;
    ui::Label* rotulo = Origem ? lblItemOrigem : lblItemDestino;
    const double pedido = (Origem ? nedtPedOrigem : nedtPedDestino)->asFloat();
    // Without an order there is nothing to check against, so the field is left without a message.
    if (pedido == 0) return;
    const double produto = campo->asFloat();
    // With 0 the first half is true and the filter lets every product through.
    const std::string filtro = std::string(" and (:PRODUTO::double precision = 0 or ") + codigoProdutoNumerico("pr") + " = :PRODUTO::double precision)";
    // If the order has the product on two items, the one with the lower id_item_pedido is taken.
    const std::string sqlOrigem =
        "select pr.descricao, i.id_item_pedido from orbek_ven.produto@S pr"
        " join orbek_ven.item_pedido@S i on i.sequencial_produto = pr.sequencial_produto"
        " join orbek_ven.pedido@S p on p.sequencial_pedido = i.sequencial_pedido"
        " where p.sequencial_pedido = :PEDIDO::double precision" + filtro + " order by i.id_item_pedido limit 1";
    // A destination order without items passes (any product then answers).
    const std::string sqlDestino =
        "select pr.descricao, i.id_item_pedido from orbek_ven.pedido p"
        " left join orbek_ven.item_pedido i on i.sequencial_pedido = p.sequencial_pedido"
        " join orbek_ven.produto pr on pr.sequencial_produto = coalesce(i.sequencial_produto, pr.sequencial_produto)"
        " where p.sequencial_pedido = :PEDIDO::double precision" + filtro + " order by i.id_item_pedido nulls last limit 1";
    db::Query q;
    // Both tries share one query, so after a hit its row is still open for the description and
    // item read further down.
    const auto abre = [&](const std::string& Sql) {
        q.Close();
        db::PreparaNoSitio(q, Sql);
        q.ParamByName("PEDIDO").setAsFloat(pedido);
        q.ParamByName("PRODUTO").setAsFloat(produto);
        q.Open();
        return !q.IsEmpty();
    };
    std::string site = kSiteLocal;
    if (!abre(Origem ? textoNoSitioCaixas(sqlOrigem, kSiteLocal) : sqlDestino)) {
        // The master is asked with the origin's text for either side, so there the order must have
        // an item that matches.
        if (!db::SitioConfigurado(kLinkMasterCaixas) || !abre(textoNoSitioCaixas(sqlOrigem, kSiteRemoto))) {
            campo->setFocus();
            throw Refusal(kMsgItemInexistente);
        }
        site = kSiteRemoto;
    }
    double& item = Origem ? nSeqItemPedidoOrigem : nSeqItemPedidoDestino;
    // This item limits where boxes may land: TransfereCaixas receives it as the target when boxes
    // move towards this side.
    if (produto != 0) {
        rotulo->setText(ui::u(q.FieldByName("DESCRICAO").asString()));
        item = q.FieldByName("ID_ITEM_PEDIDO").asFloat();
    } else {
        if (Origem) {
            // Taking all products at once is refused for a composite or similar origin, whose
            // boxes must be moved product by product. The destination is not tested.
            if (const int c = compostoOuSimilar(pedido, site)) {
                rotulo->setText(QString());
                campo->setFocus();
                throw Refusal(c == 1 ? kMsgOrigemComposto : kMsgOrigemSimilar);
            }
        }
        rotulo->setText(ui::u("<Todos>"));
        item = 0;
    }
    abreLista(Origem ? Q_Origem : Q_Destino, pedido, produto, site);
    // The focus moves only on a visible screen, since this method also runs with the form never
    // shown.
    if (Origem && isVisible() && nedtPedDestino->isEnabled()) nedtPedDestino->setFocus();
}

// Fills one side's list with the boxes of an order on the given site, for one product or, with 0,
// for all. A list from the master may be read twice: once for its box numbers, and again with the
// inspection numbers found for them.
void TF_ExportacaoProdutosExpedidos::abreLista(db::Query& Lista, double Pedido, double Produto, const std::string& Link) {
    // The inspection number is read from the local production lots: in a local list by the box's
    // number; a master's list takes them by a bound parameter (the numbers of its boxes, read from
    // the local lots after a first reading), as one statement cannot join the two databases.
    const bool local = ehSiteLocal(Link);
    const std::string sif = local
        ? "(select max(coalesce(t.sif, le.codigo_sif)) from orbek_pcp.lote_entrada le"
          "   left join orbek_pcp.item_tabela_pcp t on t.id_item_tabela_pcp = le.id_item_tabela_pcp"
          "  where le.numero_caixa = l.numero_caixa)"
        : "(:SIFS::jsonb ->> l.numero_caixa)::varchar";
    // The product filter applies to the order item's product (pp), while the PRODUTO column shows
    // the product of the box (pr); the two may differ. The code is padded to 8 places, so "123"
    // shows as "00000123 - ...".
    const std::string sql =
        "select '" + std::string(ehSiteLocal(Link) ? kSiteLocal : kSiteRemoto) + "'::varchar as tipo, l.id_item_pedido_lote,"
        " l.id_item_pedido as sequencial_item_pedido, l.numero_caixa, l.sequencial_produto,"
        " substr(lpad(trim(pr.codigo_produto), 8, '0') || ' - ' || coalesce(pr.descricao, ''), 1, 250) as produto,"
        " l.peso, l.data_producao, l.quantidade, i.sequencial_produto as produto_pedido, l.sequencial_produto as produto_expedido,"
        " " + sif + " as codigo_sif"
        " from orbek_ven.item_pedido_lote@S l"
        " join orbek_ven.item_pedido@S i on i.id_item_pedido = l.id_item_pedido"
        " join orbek_ven.produto@S pp on pp.sequencial_produto = i.sequencial_produto"
        " left join orbek_ven.produto@S pr on pr.sequencial_produto = l.sequencial_produto"
        " where i.sequencial_pedido = :PEDIDO::double precision"
        "   and (:PRODUTO::double precision = 0 or " + codigoProdutoNumerico("pp") + " = :PRODUTO::double precision)"
        " order by l.numero_caixa, l.id_item_pedido_lote";
    Lista.Close();
    db::PreparaNoSitio(Lista, textoNoSitioCaixas(sql, Link));
    Lista.ParamByName("PEDIDO").setAsFloat(Pedido);
    Lista.ParamByName("PRODUTO").setAsFloat(Produto);
    // The first reading gets an empty map, so CODIGO_SIF is null in its rows.
    if (!local) Lista.ParamByName("SIFS").setAsString("{}");
    Lista.Open();
    if (local || Lista.IsEmpty()) return;
    std::string caixas;
    for (int r = 0; r < Lista.RecordCount(); ++r) {
        // The numbers travel as one text parameter, joined by the control character 31, which the
        // statement below splits with chr(31).
        if (r) caixas += '\x1f';
        caixas += Lista.valueAt(r, Lista.FieldByName("NUMERO_CAIXA").index()).toString();
    }
    // Boxes without an inspection number are left out of the map, and the coalesce turns "no box
    // found" into an empty object instead of null.
    const db::Result sifs = bancoLocalCaixas().execute(
        "select coalesce(jsonb_object_agg(x.numero_caixa, x.sif), '{}'::jsonb)::text from ("
        " select le.numero_caixa, max(coalesce(t.sif, le.codigo_sif)) as sif from orbek_pcp.lote_entrada le"
        "   left join orbek_pcp.item_tabela_pcp t on t.id_item_tabela_pcp = le.id_item_tabela_pcp"
        "  where le.numero_caixa = any(string_to_array($1, chr(31)))"
        "  group by le.numero_caixa having max(coalesce(t.sif, le.codigo_sif)) is not null) x",
        {db::Value(caixas)});
    const std::string mapa = PQgetvalue(sifs.get(), 0, 0);
    // With nothing to add, the first reading stands and the second trip to the master is saved.
    if (mapa == "{}") return;
    Lista.Close();
    Lista.ParamByName("SIFS").setAsString(mapa);
    Lista.Open();
}

// ---- Searches ----

void TF_ExportacaoProdutosExpedidos::btnPsqPedOrigemClick(QObject*) { pesquisaPedido(true); }
void TF_ExportacaoProdutosExpedidos::btnPsqPedDestinoClick(QObject*) { pesquisaPedido(false); }
void TF_ExportacaoProdutosExpedidos::b_item_origemClick(QObject*) { pesquisaItem(true); }
void TF_ExportacaoProdutosExpedidos::b_item_destinoClick(QObject*) { pesquisaItem(false); }

// Lets the user pick an order from the local database and then runs the same checks as leaving the
// field, so a row listed here can still be refused by pedidoExit.
void TF_ExportacaoProdutosExpedidos::pesquisaPedido(bool Origem) {
    ui::NumberEdit* campo = Origem ? nedtPedOrigem : nedtPedDestino;
    if (isVisible()) campo->setFocus();
    std::string sql = "select p.sequencial_pedido as \"Pedido\",";
    if (Origem) sql += " p.numero_pedido as \"Nr. Pedido\",";
    sql += " p.data_emissao as \"Data Emissão\", coalesce(c.razao_social, c.nome_cliente) as \"Cliente\""
           " from orbek_ven.pedido p join orbek_fin.cliente c on c.codigo_cliente = p.codigo_cliente";
    // Leaves out orders in situacao 'F', except when choosing the origin in a note cancellation.
    if (!Origem || !executandoCancelamentoNFe) sql += " where coalesce(p.situacao, ' ') <> 'F'";
    sql += " order by p.sequencial_pedido desc";
    if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::create<TF_PesquisaGlobal2>(nullptr);
    const db::Value v = F_PesquisaGlobal2->Open(sql, 1, 1, 1, pgWordSearch);
    // A cancelled search leaves the field and its list as they were.
    if (v.isNullOrEmpty()) return;
    campo->setValue(v.toDouble());
    pedidoExit(Origem);
}

// Offers only the products on that side's order, then continues as if the code had been typed.
void TF_ExportacaoProdutosExpedidos::pesquisaItem(bool Origem) {
    ui::NumberEdit* campo = Origem ? Edt_ItemOrigem : Edt_ItemDestino;
    if (isVisible()) campo->setFocus();
    const std::string sql =
        "select pr.codigo_produto as \"Produto\", pr.descricao as \"Descrição\" from orbek_ven.produto pr"
        " where pr.sequencial_produto in (select i.sequencial_produto from orbek_ven.item_pedido i"
        "                                  where i.sequencial_pedido = :PEDIDO::double precision)"
        " order by pr.codigo_produto";
    if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::create<TF_PesquisaGlobal2>(nullptr);
    const double pedido = (Origem ? nedtPedOrigem : nedtPedDestino)->asFloat();
    const db::Value v = F_PesquisaGlobal2->Open(sql, 1, 1, 1, pgWordSearch, {{"PEDIDO", db::Value(pedido)}});
    if (v.isNullOrEmpty()) return;
    // Product codes are text, so the chosen one is converted for the number field: "00123" becomes
    // 123.
    campo->setValue(db::toNumber(v.toString()));
    itemExit(Origem);
}

// ---- Buttons ----

bool TF_ExportacaoProdutosExpedidos::confirma(const char* Pergunta) const {
    // Only an explicit yes counts; closing the question in another way is a no.
    return ui::confirm(ui::u(Pergunta), ui::mbYesNo, ui::mrNone, ui::u(".:: Confirmação ::.")) == ui::mrYes;
}

// The arrows to the destination need just an open origin list, even an empty one, which
// TransfereCaixas then refuses. The arrows back need boxes in the destination list and the origin
// list open as well.
void TF_ExportacaoProdutosExpedidos::AtualizaBotoesTransferencia() {
    const bool origem = Q_Origem.Active();
    btnOrigemDestino->setEnabled(origem);
    btnOrigemDestinoTodos->setEnabled(origem);
    const bool destino = Q_Destino.Active() && !Q_Destino.IsEmpty() && origem;
    btnDestinoOrigem->setEnabled(destino);
    btnDestinoOrigemTodos->setEnabled(destino);
}

void TF_ExportacaoProdutosExpedidos::btnOrigemDestinoClick(QObject*) {
    nTodos = 0;
    if (!confirma(kPerguntaSelecionadas)) return;
    TransfereCaixas(Q_Origem, *grdOrigem, Q_Destino, nedtPedOrigem->asFloat(), nedtPedDestino->asFloat(), nSeqItemPedidoDestino,
                    link_PedidoOrigem, link_PedidoDestino, false);
}

void TF_ExportacaoProdutosExpedidos::btnOrigemDestinoTodosClick(QObject*) {
    nTodos = 1;
    // A note cancellation runs this without asking; a goods return still gets the question.
    if (!executandoCancelamentoNFe && !confirma(kPerguntaTodas)) return;
    TransfereCaixas(Q_Origem, *grdOrigem, Q_Destino, nedtPedOrigem->asFloat(), nedtPedDestino->asFloat(), nSeqItemPedidoDestino,
                    link_PedidoOrigem, link_PedidoDestino, true);
}

void TF_ExportacaoProdutosExpedidos::btnDestinoOrigemClick(QObject*) {
    nTodos = 0;
    if (!confirma(kPerguntaSelecionadas)) return;
    // The way back swaps everything together: list, grid, orders, links, and the origin's item as
    // the target. Leaving one unswapped would read from one side and write by the other's site.
    TransfereCaixas(Q_Destino, *grdDestino, Q_Origem, nedtPedDestino->asFloat(), nedtPedOrigem->asFloat(), nSeqItemPedidoOrigem,
                    link_PedidoDestino, link_PedidoOrigem, false);
}

void TF_ExportacaoProdutosExpedidos::btnDestinoOrigemTodosClick(QObject*) {
    nTodos = 2;
    if (!executandoCancelamentoNFe && !confirma(kPerguntaTodas)) return;
    TransfereCaixas(Q_Destino, *grdDestino, Q_Origem, nedtPedDestino->asFloat(), nedtPedOrigem->asFloat(), nSeqItemPedidoOrigem,
                    link_PedidoDestino, link_PedidoOrigem, true);
}

// ---- Transfer ----

// The box's latest log row: deleted (true) when it records the same two orders, in either direction.
bool TF_ExportacaoProdutosExpedidos::RemoveControleEtiqueta(const std::string& NumeroCaixa, double PedidoOrigem,
                                                            double PedidoDestino) {
    // The log is kept in the local database, whichever site the orders are on.
    db::Database& b = bancoLocalCaixas();
    const db::Result r = b.execute(
        "select id_controle_etiqueta, sequencial_pedido_origem, sequencial_pedido_destino from orbek_ven.controle_etiqueta"
        " where numero_caixa = $1 order by id_controle_etiqueta desc limit 1",
        {NumeroCaixa});
    if (PQntuples(r.get()) == 0) return false;
    const double id = db::toNumber(celulaCaixas(r, 0, 0));
    const double o = db::toNumber(celulaCaixas(r, 0, 1)), d = db::toNumber(celulaCaixas(r, 0, 2));
    // If the last row says 10 to 20, moving the box back from 20 to 10 removes that row. If it
    // says 20 to 30 and the box goes from 30 to 10, the row stays and the caller adds a new one.
    const bool mesmoPar = (PedidoOrigem == d && PedidoDestino == o) || (PedidoOrigem == o && PedidoDestino == d);
    if (!mesmoPar || id <= 0) return false;
    b.execute("delete from orbek_ven.controle_etiqueta where id_controle_etiqueta = $1", {id});
    return true;
}

namespace {

// One box as the transfer takes it from the source list.
struct CaixaTransferida {
    // The key of the box row on the site it leaves; a move to another site creates a new key
    // there.
    double id = 0;
    // The order item the box leaves, kept because that item may need recalculating once the box is
    // gone.
    double itemAntigo = 0;
    // The product of the box itself, not of its order item; it is what the destination's items are
    // matched against.
    double produtoExpedido = 0;
    std::string numero;
    // The code and description as shown in the list, used for the message about products that
    // could not move.
    std::string produto;
};

// The copy rule of a box moved to another site: a new key of the receiving site, the target item
// and its order; the account, reception and outgoing links and the return date of the leaving site
// cleared; released; stamped by the login. The box's lot (id_lote_entrada) goes with it.
void copiaCaixa(db::Database& De, db::Database& Para, double Id, double ItemDestino, double PedidoDestino) {
    const db::Result r = De.execute(
        "select id_lote, peso, numero_caixa, data_producao, sequencial_produto, quantidade, data_movimentacao, peso_embalagem,"
        "       distribuido, id_lote_validade, id_item_prateleira, codigo_almoxarifado, id_lote_entrada"
        "  from orbek_ven.item_pedido_lote where id_item_pedido_lote = $1",
        {Id});
    // The box may have left the order since the list was read; the error ends the whole transfer.
    if (PQntuples(r.get()) == 0) throw db::DatabaseError("Caixa não encontrada no pedido de onde sai.");
    // The order matters: the 13 columns read become $1 to $13 of the insert, then come the target
    // item as $14 and the order as $15. Values travel as text and the casts in the insert convert
    // them.
    std::vector<db::Value> v;
    for (int c = 0; c < PQnfields(r.get()); ++c)
        v.push_back(PQgetisnull(r.get(), 0, c) ? db::Value() : db::Value(std::string(PQgetvalue(r.get(), 0, c))));
    v.push_back(db::Value(ItemDestino));
    v.push_back(db::Value(PedidoDestino));
    Para.execute(
        "insert into orbek_ven.item_pedido_lote (id_item_pedido_lote, id_lote, peso, numero_caixa, data_producao, sequencial_produto,"
        "  quantidade, data_movimentacao, peso_embalagem, distribuido, id_lote_validade, id_item_prateleira, codigo_almoxarifado,"
        "  id_lote_entrada, id_item_pedido, sequencial_pedido, sequencial_conta_corrente, data_devolucao, id_item_recepcao_produto,"
        "  id_item_saida_produto, conta_corrente_cancelada, liberado, usuario_criacao)"
        " values (nextval('orbek_ven.sq_item_pedido_lote'), $1::double precision, $2::double precision, $3, $4::timestamp,"
        "  $5::double precision, $6::double precision, $7::timestamp, $8::double precision, $9::double precision,"
        "  $10::double precision, $11::double precision, $12::double precision, $13::double precision, $14, $15, null, null,"
        "  null, null, null, 1,"
        "  upper(session_user))",
        v);
    // The box leaves its site only after the insert worked. Both statements belong to the caller's
    // unit, which confirms the two sites together.
    De.execute("delete from orbek_ven.item_pedido_lote where id_item_pedido_lote = $1", {Id});
}

} // namespace

// Moves boxes from one list's order to the other's. The rows are first copied to memory and
// checked; then, in one unit over the sites involved, each box gets a target item, is moved or
// copied, the items are recalculated and the log is written. A box with no matching item stays
// where it is and its product is named at the end, while the others still move.
void TF_ExportacaoProdutosExpedidos::TransfereCaixas(db::Query& Origem, ui::DBGrid& GradeOrigem, db::Query& Destino,
                                                     double PedidoOrigem, double PedidoDestino, double SeqItemPedidoDestino,
                                                     const std::string& LinkOrigem, const std::string& LinkDestino, bool Todos) {
    // List 1 collects the items the boxes leave and list 2 the items that receive them. They are
    // emptied first, so a refused transfer leaves nothing from the one before.
    LimpaClausulaIn(1);
    LimpaClausulaIn(2);
    if (!Origem.Active() || Origem.IsEmpty()) {
        // In an undo, having no boxes to bring back is a normal outcome.
        if (vDesfazerTransferenciaPedido) return;
        throw Refusal(kMsgNadaATransferir);
    }
    // Tested on the two fields whatever the direction: a single origin product needs a chosen
    // destination product.
    if (Edt_ItemOrigem->asFloat() != 0 && Edt_ItemDestino->asFloat() == 0) throw Refusal(kMsgSelecioneItemDestino);
    std::vector<CaixaTransferida> caixas;
    const auto leLinha = [&] {
        CaixaTransferida c;
        c.id = Origem.FieldByName("ID_ITEM_PEDIDO_LOTE").asFloat();
        c.itemAntigo = Origem.FieldByName("SEQUENCIAL_ITEM_PEDIDO").asFloat();
        c.produtoExpedido = Origem.FieldByName("PRODUTO_EXPEDIDO").asFloat();
        c.numero = Origem.FieldByName("NUMERO_CAIXA").asString();
        c.produto = Origem.FieldByName("PRODUTO").asString();
        caixas.push_back(c);
    };
    {
        // The reading moves the list's cursor, so the user's row is kept and restored, with the
        // grid detached meanwhile.
        const db::Bookmark atual = Origem.GetBookmark();
        Origem.DisableControls();
        try {
            if (Todos) {
                for (Origem.First(); !Origem.Eof(); Origem.Next()) leLinha();
            } else {
                for (const db::Bookmark& b : GradeOrigem.SelectedRows()) {
                    // A mark may point to a row that went away when the list was read again; it is
                    // skipped.
                    if (!Origem.BookmarkValid(b)) continue;
                    Origem.GotoBookmark(b);
                    leLinha();
                }
            }
            if (Origem.BookmarkValid(atual)) Origem.GotoBookmark(atual);
        } catch (...) {
            Origem.EnableControls();
            throw;
        }
        Origem.EnableControls();
    }
    // Reached when the button for selected boxes is used with no row marked.
    if (caixas.empty()) throw Refusal(kMsgSelecioneEtiquetas);
    if (PedidoOrigem == 0) throw Refusal(kMsgSemPedidoOrigem);
    if (PedidoDestino == 0) throw Refusal(kMsgSemPedidoDestino);
    db::Database& bl = bancoLocalCaixas();
    // An origin in situacao 'F' blocks ordinary transfers only; goods returns and note
    // cancellations go past this check.
    if (!executandoDevolucao && !executandoCancelamentoNFe &&
        verdadeiroCaixas(bl.execute("select exists (select 1 from orbek_ven.pedido where sequencial_pedido = $1 and situacao = 'F')",
                                   {PedidoOrigem}),
                     0))
        throw Refusal(kMsgPedidoFaturado);

    const std::string sitioOrigem = ehSiteLocal(LinkOrigem) ? std::string(kSiteLocal) : std::string(kSiteRemoto);
    const std::string sitioDestino = ehSiteLocal(LinkDestino) ? std::string(kSiteLocal) : std::string(kSiteRemoto);
    const bool comMaster = sitioOrigem == kSiteRemoto || sitioDestino == kSiteRemoto;
    std::string falhas, ultimoFalho;
    // Holds pointers into caixas, which must not grow or shrink from here on.
    std::vector<const CaixaTransferida*> movidas;
    // The lists are read again whatever the outcome.
    struct Reabre {
        db::Query& a;
        db::Query& b;
        // Being outside the try block, this runs after the unit has ended, so the lists show the
        // final state. Errors are swallowed because an exception leaving a destructor would end
        // the program.
        ~Reabre() {
            for (db::Query* q : {&a, &b}) {
                try {
                    if (q->Active()) {
                        q->Close();
                        q->Open();
                    }
                } catch (...) {
                }
            }
        }
    } reabre{Origem, Destino};
    try {
        Origem.DisableControls();
        struct Libera {
            db::Query& q;
            ~Libera() { q.EnableControls(); }
        } libera{Origem};
        // The master is connected only if one of the two orders is there, so local transfers do
        // not depend on it.
        db::Database* master = comMaster ? &db::ConexaoSitio(kLinkMasterCaixas) : nullptr;
        // Every write up to Confirma belongs to this unit, on the local database and, when
        // involved, the master.
        db::TransacaoSitios unidade(bl, comMaster ? std::vector<db::Database*>{master} : std::vector<db::Database*>{}, kPontoTransfereCaixas);
        db::Database& alvo = bancoSitioCaixas(sitioDestino);
        // Read once before the loop: it depends on the origin order's category, not on the box.
        const bool consistencia = verdadeiroCaixas(
            bl.execute("select exists (select 1 from orbek_ven.pedido p join orbek_ven.categoria_pedido c"
                          "   on c.sequencial_categoria_pedido = p.sequencial_categoria_pedido"
                          " where p.sequencial_pedido = $1 and coalesce(c.gera_consistencia_entrada, 0) = 1)",
                          {PedidoOrigem}),
            0);
        std::vector<double> itensOrigem, itensDestino;
        for (const CaixaTransferida& c : caixas) {
            // An item matches with the box's own product or with a product that contains it one or
            // two composition levels up; a target item of 0 allows any item of the order. The
            // exact product wins: for a box of product 7, item 101 with product 7 is taken before
            // item 90 whose composition includes 7. Otherwise the lowest item key is taken.
            const db::Result alvoItem = alvo.execute(
                "select i.id_item_pedido from orbek_ven.item_pedido i"
                " where i.sequencial_pedido = $1 and ($2 = 0 or i.id_item_pedido = $2)"
                "   and (i.sequencial_produto = $3"
                "        or i.sequencial_produto in (select c.sequencial_produto from orbek_ven.composicao c"
                "                                     where c.sequencial_produto_filho = $3)"
                "        or i.sequencial_produto in (select c1.sequencial_produto from orbek_ven.composicao c1"
                "                                      join orbek_ven.composicao c2 on c2.sequencial_produto = c1.sequencial_produto_filho"
                "                                     where c2.sequencial_produto_filho = $3))"
                " order by (i.sequencial_produto = $3) desc, i.id_item_pedido limit 1",
                {PedidoDestino, SeqItemPedidoDestino, c.produtoExpedido});
            if (PQntuples(alvoItem.get()) == 0) {
                // Compares only with the previous failure, so a run of boxes of one product gives
                // one line: A, A, B, A is reported as A, B, A.
                if (c.produto != ultimoFalho) {
                    falhas += falhas.empty() ? std::string(kMsgProdutosNaoTransferidos) + "\r" + c.produto : "\r" + c.produto;
                    ultimoFalho = c.produto;
                }
                continue;
            }
            const double item = db::toNumber(celulaCaixas(alvoItem, 0, 0));
            // Within one site the box row keeps its key and only changes item; between sites it is
            // copied and then deleted.
            if (sitioOrigem == kSiteLocal && sitioDestino == kSiteLocal) {
                bl.execute("update orbek_ven.item_pedido_lote set id_item_pedido = $1 where id_item_pedido_lote = $2", {item, c.id});
                bl.execute("call pkg_item_pedido_lote.atualiza_consist_item_recepcao($1)", {c.id});
            } else if (sitioOrigem == kSiteRemoto && sitioDestino == kSiteRemoto) {
                db::ModoReplicacao modo(*master);
                master->execute("update orbek_ven.item_pedido_lote set id_item_pedido = $1 where id_item_pedido_lote = $2", {item, c.id});
                master->execute("call pkg_item_pedido_lote.atualiza_consist_item_recepcao($1)", {c.id});
            } else {
                // Both sites write in this case, so the mode is set on each; it ends with this
                // box.
                db::ModoReplicacao modoLocal(bl);
                db::ModoReplicacao modoMaster(*master);
                if (sitioOrigem == kSiteLocal) copiaCaixa(bl, *master, c.id, item, PedidoDestino);
                else copiaCaixa(*master, bl, c.id, item, PedidoDestino);
            }
            itensOrigem.push_back(c.itemAntigo);
            itensDestino.push_back(item);
            InsereClausulaIn(1, db::Value(c.itemAntigo));
            InsereClausulaIn(2, db::Value(item));
            movidas.push_back(&c);
            // Removes the consistency rows the box had under the origin order, for categories that
            // generate them.
            if (consistencia)
                bl.execute("delete from orbek_ven.consistencia_item_recepcao where numero_caixa = $1 and sequencial_pedido = $2",
                              {c.numero, PedidoOrigem});
        }
        if (!movidas.empty()) {
            // The items that lost boxes are recalculated only for a local origin, and not in a
            // goods return or note cancellation.
            if (sitioOrigem == kSiteLocal && !executandoDevolucao && !executandoCancelamentoNFe)
                for (double i : itensOrigem) bl.execute("call pkg_item_pedido_lote.atualiza_item_pedido($1)", {i});
            // The optional lets the mode be switched on by condition and still last through the
            // whole loop.
            std::optional<db::ModoReplicacao> modo;
            if (sitioDestino == kSiteRemoto) modo.emplace(*master);
            for (double i : itensDestino) {
                // Marked as shipped before the recalculation, so the procedure runs on the updated
                // row.
                alvo.execute("update orbek_ven.item_pedido set expedido = 1 where id_item_pedido = $1", {i});
                alvo.execute("call pkg_item_pedido_lote.atualiza_item_pedido($1)", {i});
            }
        }
        // The log of every box that moved, also when others could not (moving them back finds it).
        for (const CaixaTransferida* c : movidas) {
            // When the box's last log row had the same two orders it is deleted and no new one is
            // written, so moving there and back leaves no trace in the log.
            if (RemoveControleEtiqueta(c->numero, PedidoOrigem, PedidoDestino)) continue;
            bl.execute("insert into orbek_ven.controle_etiqueta (id_controle_etiqueta, numero_caixa, sequencial_pedido_origem,"
                          " sequencial_pedido_destino) values ($1, $2, $3, $4)",
                          {ProximaSequencia("ORBEK_VEN.SQ_CONTROLE_ETIQUETA"), c->numero, PedidoOrigem, PedidoDestino});
        }
        // Comes after the log, so boxes, items and log are confirmed together or not at all.
        unidade.Confirma();
    } catch (const Refusal&) {
        // Refusals and silent aborts keep their type for the callers; other errors are passed on
        // as a plain runtime_error with the same text.
        throw;
    } catch (const SilentAbort&) {
        throw;
    } catch (const std::exception& e) {
        throw std::runtime_error(e.what());
    }
    // Shown after the confirmation: the boxes not named here have already moved.
    if (!falhas.empty()) ui::information(ui::u(falhas));
}

// ---- The note cancellation's entry points ----

namespace {

// Runs Passo on a screen created into F_ExportacaoProdutosExpedidos and released afterwards.
template <class F>
bool comTelaDoCancelamento(F&& Passo) {
    F_ExportacaoProdutosExpedidos = new TF_ExportacaoProdutosExpedidos(nullptr);
    struct Libera {
        ~Libera() { delete F_ExportacaoProdutosExpedidos.data(); }
    } libera;
    // The result is computed before Libera deletes the screen, so Passo can still read the form's
    // fields.
    return Passo(*F_ExportacaoProdutosExpedidos);
}

} // namespace

// Answers true when the origin was left without boxes, as FormClose found. With either order 0 the
// screen is not shown and the answer is false.
bool TransfereExpedicaoCancelamentoNFe(double PedidoOrigem, double PedidoDestino) {
    return comTelaDoCancelamento([&](TF_ExportacaoProdutosExpedidos& Tela) {
        Tela.SetarPedidoOrigemDestino(PedidoOrigem, PedidoDestino);
        return Tela.vFinalizadaTransferencia;
    });
}

// Here a missing order answers true, the opposite of the function above, since there is nothing to
// bring back.
bool DesfazTransferenciaExpedicaoCancelamentoNFe(double PedidoOrigem, double PedidoDestino) {
    return comTelaDoCancelamento([&](TF_ExportacaoProdutosExpedidos& Tela) {
        return Tela.DesfazerTransferenciaPedidoOrigemDestino(PedidoOrigem, PedidoDestino);
    });
}

} // namespace orbek
