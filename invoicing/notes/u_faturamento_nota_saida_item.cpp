/*
 * Edits one item of a note together with the weighing rows stored under it. The item fields are
 * bound to the note form's item query, so what is typed lands on that form's current row, while
 * the weighings have a query of their own with cached updates. FormShow opens the weighings by the
 * key of the current item, so the note form must stand on that item before this form is shown.
 * gravaPesagem and B_ExcluiClick store a weighing and the matching change of the note's net weight
 * in one transaction. B_NovoClick and FormClose first store a pending weighing, then compare the
 * stored ones with the item's quantity.
 */
#include "invoicing/notes/u_faturamento_nota_saida_item.h"

#include "forms/controles_ficha.h"
#include "forms/u_pesquisa_global.h"
#include "frame/u_orbek.h"
#include "invoicing/notes/nota_saida_regras.h"
#include "invoicing/notes/u_faturamento_nota_saida.h"
#include "invoicing/notes/u_nota_faturada.h"
#include "platform/db/errors.h"
#include "platform/db/transacao.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orbek {

// A QPointer turns null by itself when the form is destroyed, so a test for null is enough before
// use.
QPointer<TF_Faturamento_Nota_Saida_Item> F_Faturamento_Nota_Saida_Item;

using ui::u;

// Q_Item_Lote is declared before nota_ and therefore initialised first, which is why it takes its
// database from the parameter Nota and not from the member. The note form is held by reference and
// must outlive this one.
TF_Faturamento_Nota_Saida_Item::TF_Faturamento_Nota_Saida_Item(QWidget* Owner, TF_Faturamento_Nota_Saida& Nota)
    : TF_DetailGrid2(Owner), Q_Item_Lote(Nota.Tela().Banco()), nota_(Nota) {
    setObjectName(QStringLiteral("F_Faturamento_Nota_Saida_Item"));
    setCaption(u("Detalhes Item"));
    setClientSize(640, 460);
    // The item controls share the note form's data source: there is no copy of the item here, and
    // saving or cancelling acts on that form's row.
    db::DataSource* ds = &Nota.DS_Item_Saida;

    auto* topo = new ui::Panel(this, QStringLiteral("Panel_Item"));
    formLayout()->addWidget(topo);
    auto* g = new QGridLayout(topo);
    int linha = 0;
    DBEdit1 = neEdit(topo, "DBEdit1", "CODIGO_PRODUTO", 120, ds);
    b_produto = neLupa(topo, "b_produto");
    DBText1 = neTexto(topo, "DBText1", "DESCRICAO_PRODUTO", ds);
    neLinha(g, linha, topo, "Produto", {DBEdit1, b_produto, DBText1});
    DBEdit3 = neValor(topo, "DBEdit3", "QUANTIDADE", ",0.000", ds);
    DBEdit4 = neValor(topo, "DBEdit4", "VALOR_UNITARIO", ",0.000", ds);
    neLinha(g, linha, topo, "Quantidade / Valor Unitário", {DBEdit3, DBEdit4});
    Label_Desconto = new ui::Label(topo, QStringLiteral("Label_Desconto"), u("Desconto"));
    DBEdit5 = neValor(topo, "DBEdit5", "DESCONTO", "0.00", ds);
    Label_Percentual = new ui::Label(topo, QStringLiteral("Label_Percentual"), u("%"));
    g->addWidget(Label_Desconto, linha, 0);
    g->addWidget(DBEdit5, linha, 1);
    g->addWidget(Label_Percentual, linha++, 2);
    DBEdit_Peso = neValor(topo, "DBEdit_Peso", "PESO", ",0.000", ds);
    // Closed until FormShow decides: only a "FRIG" company types the weight.
    DBEdit_Peso->setEnabled(false);
    neLinha(g, linha, topo, "Peso", {DBEdit_Peso});
    RadioGroup1 = new ui::DBRadioGroup(topo, QStringLiteral("RadioGroup1"), u("Tipo Unidade"));
    RadioGroup1->setItems({u("Peso"), u("Unidade")});
    // The values pair with the captions by position. Valor_Total and Verifica_Pesagens read
    // ItemIndex, where 1 must stay "Unidade", so captions, values and that test have to change
    // together.
    RadioGroup1->setValues({QStringLiteral("P"), QStringLiteral("U")});
    RadioGroup1->setColumns(2);
    RadioGroup1->setDataSource(ds);
    RadioGroup1->setDataField(QStringLiteral("TIPO_UNIDADE_MEDIDA"));
    g->addWidget(RadioGroup1, linha++, 0, 1, 4);
    DBText_Total = neTexto(topo, "DBText_Total", "VALOR_TOTAL", ds);
    DBText_Pauta = neTexto(topo, "DBText_Pauta", "VALOR_UNITARIO_PAUTA", ds);
    neLinha(g, linha, topo, "Valor Total / Valor Pauta", {DBText_Total, DBText_Pauta});
    g->setColumnStretch(4, 1);

    Panel_Pesagens = new ui::Panel(this, QStringLiteral("Panel_Pesagens"));
    formLayout()->addWidget(Panel_Pesagens, 1);
    auto* v = new QVBoxLayout(Panel_Pesagens);
    v->addWidget(new ui::Label(Panel_Pesagens, {}, u("Pesagens")));
    Q_Item_Lote.setName("Q_Item_Lote");
    Q_Item_Lote.SQL().setText("select l.* from orbek_ven.item_saida_produto_lote l"
                              " where l.id_item_saida_produto = :item order by l.id_item_saida_produto_lote");
    // With cached updates a Post stays in memory and ApplyUpdates sends it. That lets gravaPesagem
    // put the row and the note's weight in the same transaction, and call CommitUpdates only once
    // both are stored.
    Q_Item_Lote.setCachedUpdates(true);
    Upd_Item_Lote.InsertSQL().setText(
        "insert into orbek_ven.item_saida_produto_lote (id_item_saida_produto_lote, id_item_saida_produto, id_lote, peso,"
        " numero_caixa, data_producao) values (:id_item_saida_produto_lote, :id_item_saida_produto, :id_lote, :peso,"
        " :numero_caixa, :data_producao)");
    // The row is found by the key it had when it was read (the old_ parameter), since the key is
    // itself among the columns written.
    Upd_Item_Lote.ModifySQL().setText(
        "update orbek_ven.item_saida_produto_lote set id_item_saida_produto_lote = :id_item_saida_produto_lote,"
        " id_item_saida_produto = :id_item_saida_produto, id_lote = :id_lote, peso = :peso, numero_caixa = :numero_caixa,"
        " data_producao = :data_producao where id_item_saida_produto_lote = :old_id_item_saida_produto_lote");
    Upd_Item_Lote.DeleteSQL().setText(
        "delete from orbek_ven.item_saida_produto_lote where id_item_saida_produto_lote = :old_id_item_saida_produto_lote");
    Q_Item_Lote.setUpdateObject(&Upd_Item_Lote);
    DS_Item_Lote.setDataSet(&Q_Item_Lote);
    // A weighing goes into edit through B_ModificaClick, which stores a pending row first, and not
    // merely by typing in the grid.
    DS_Item_Lote.setAutoEdit(false);
    Q_Item_Lote.AfterOpen = [](db::DataSet& d) {
        if (db::Field* f = d.FindField("PESO")) f->setDisplayFormat(",0.000");
    };
    // The key comes from the sequence and the link from the current item, so the item needs its
    // key before a weighing is appended.
    Q_Item_Lote.AfterInsert = [this](db::DataSet& d) {
        d.FieldByName("ID_ITEM_SAIDA_PRODUTO_LOTE").setAsFloat(ProximaSequencia("orbek_ven.sq_item_saida_produto_lote"));
        d.FieldByName("ID_ITEM_SAIDA_PRODUTO").setValue(item().FieldByName("ID_ITEM_SAIDA_PRODUTO").value());
    };
    // Keeps the weight as it was before typing starts, with null taken as 0. gravaPesagem needs it
    // to move the note's weight by the difference alone.
    Q_Item_Lote.BeforeEdit = [this](db::DataSet& d) {
        const db::Field& p = d.FieldByName("PESO");
        pesoAnterior_ = p.isNull() ? std::optional<double>(0.0) : std::optional<double>(p.asFloat());
    };
    // A new weighing has no earlier weight; a value left from an abandoned edit must not be
    // subtracted from it.
    Q_Item_Lote.BeforeInsert = [this](db::DataSet&) { pesoAnterior_.reset(); };
    auto* lista = new ui::Panel(Panel_Pesagens, QStringLiteral("Panel_Lista"));
    v->addWidget(lista, 1);
    // neLista gets the addresses of the three button pointers and fills them, so it has to run
    // before the OnClick assignments below use them.
    DBGrid1 = neLista(lista, "DBGrid1", &DS_Item_Lote, {{"ID_LOTE", "Lote"}, {"PESO", "Peso"}},
                      {{&B_Adiciona, {"B_Adiciona", "Adiciona"}},
                       {&B_Modifica, {"B_Modifica", "Modifica"}},
                       {&B_Exclui, {"B_Exclui", "Exclui"}}});
    DBGrid1->setReadOnly(false);

    b_produto->OnClick = [this](QObject*) { b_produtoClick(); };
    neLigaF3(DBEdit1, b_produto);
    DBEdit1->OnExit = [this](QObject*) { DBEdit1Exit(); };
    // These calculations hang on leaving the box, so the total on the row follows once the focus
    // moves on, not at each key.
    for (ui::ControlBase* c : std::initializer_list<ui::ControlBase*>{DBEdit3, DBEdit4, DBEdit5})
        c->OnExit = [this](QObject*) { Valor_Total(); };
    RadioGroup1->OnClick = [this](QObject*) { Valor_Total(); };
    B_Adiciona->OnClick = [this](QObject*) { B_AdicionaClick(); };
    B_Modifica->OnClick = [this](QObject*) { B_ModificaClick(); };
    B_Exclui->OnClick = [this](QObject*) { B_ExcluiClick(); };
    if (!Adiciona1) Adiciona1 = PopupMenu2->addItem(QStringLiteral("Adiciona1"), u("Adiciona"));
    if (!Exclui1) Exclui1 = PopupMenu2->addItem(QStringLiteral("Exclui1"), u("Exclui"));
    // The menu entry goes through the button, so it obeys the same enabled state and runs the same
    // handler.
    Adiciona1->OnClick = [this](QObject*) {
        if (B_Adiciona->isEnabled()) B_Adiciona->Click();
    };
    Exclui1->OnClick = [this](QObject*) {
        if (B_Exclui->isEnabled()) B_Exclui->Click();
    };
    if (Modifica1) {
        Modifica1->setVisible(false);
        Modifica1->setEnabled(false);
    }
    DBGrid1->setPopupMenu(PopupMenu2);

}

// The child widgets are deleted by the QWidget base, after this class's members are gone. Without
// this line the grid would still point to the destroyed DS_Item_Lote.
TF_Faturamento_Nota_Saida_Item::~TF_Faturamento_Nota_Saida_Item() { DBGrid1->setDataSource(nullptr); }

db::Query& TF_Faturamento_Nota_Saida_Item::item() const { return nota_.Q_Item_Saida; }

bool TF_Faturamento_Nota_Saida_Item::editando() const {
    const db::DataSetState s = item().State();
    return s == db::DataSetState::Edit || s == db::DataSetState::Insert;
}

bool TF_Faturamento_Nota_Saida_Item::frig() const { return nota_.Frig(); }

// The arithmetic is in ValorTotalItemNotaSaida; this method gathers its inputs from the row and
// stores the result. It gets both the unit type held by the row and the option shown by the radio
// group.
void TF_Faturamento_Nota_Saida_Item::Valor_Total() {
    // A field can be written only while the row is in edit or insert, and the boxes are also left
    // when the item is just being looked at.
    if (!editando()) return;
    db::Query& i = item();
    // An empty box counts as 0, so a half-filled item still gets a total.
    auto numero = [&](const char* c) { return i.FieldByName(c).isNull() ? 0.0 : i.FieldByName(c).asFloat(); };
    const double v = ValorTotalItemNotaSaida(frig(), i.FieldByName("TIPO_UNIDADE_MEDIDA").asString(),
                                             RadioGroup1->ItemIndex(), numero("QUANTIDADE"), numero("PESO"),
                                             numero("VALOR_UNITARIO"), numero("DESCONTO"));
    i.FieldByName("VALOR_TOTAL").setAsFloat(v);
}

// Reads the weighings from the database and not from the grid, so a row still being typed is not
// counted. Callers store it with gravaPesagem first.
void TF_Faturamento_Nota_Saida_Item::Verifica_Pesagens() {
    db::Query q(nota_.Tela().Banco());
    q.SQL().setText("select count(*) as pesagens, coalesce(sum(peso), 0) as soma from orbek_ven.item_saida_produto_lote"
                    " where id_item_saida_produto = :item");
    q.ParamByName("item").setValue(item().FieldByName("ID_ITEM_SAIDA_PRODUTO").value());
    q.Open();
    const int pesagens = static_cast<int>(q.FieldByName("pesagens").asFloat());
    // An item without weighings is accepted with whatever quantity it has.
    if (pesagens == 0) return;
    if (DBEdit1->isEnabled() && DBEdit1->isVisible()) DBEdit1->setFocus();
    const db::Field& qt = item().FieldByName("QUANTIDADE");
    // The flag tells whether the item is sold by unit. Both the number of rows and the sum of
    // their weights are handed over: three boxes of 10.5 arrive as 3 and 31.5.
    const auto erro = ConfereQuantidadePesagens(RadioGroup1->ItemIndex() == 1, pesagens, q.FieldByName("soma").asFloat(),
                                                qt.isNull() ? 0.0 : qt.asFloat());
    if (!erro) return;
    ui::error(u(erro->c_str()));
    // Back in edit before the abort, so the quantity can be corrected at once. The abort travels
    // as SilentAbort, which FormClose catches to keep the form open.
    if (!editando() && !item().IsEmpty()) item().Edit();
    orbek::Abort();
}

void TF_Faturamento_Nota_Saida_Item::FormShow(QObject* Sender) {
    // 1. A "FRIG" company edits the item fields only; its weight is typed.
    if (frig()) {
        setClientSize(width(), 218);
        Panel_Pesagens->setVisible(false);
        DBEdit_Peso->setEnabled(true);
        DBEdit_Peso->setReadOnly(false);
    } else {
        Panel_Pesagens->setVisible(true);
        DBEdit_Peso->setEnabled(false);
    }
    // 2. An item being changed keeps its product.
    const bool inserindo = item().State() == db::DataSetState::Insert;
    // The product can be chosen only while the item is being inserted. The first focus follows the
    // same test, because a disabled box cannot take it: product for a new item, quantity for a
    // stored one.
    DBEdit1->setEnabled(inserindo);
    b_produto->setEnabled(inserindo);
    FirstTabField = inserindo ? static_cast<QWidget*>(DBEdit1) : static_cast<QWidget*>(DBEdit3);
    // 3.
    TF_DetailGrid2::FormShow(Sender);
    // The same form instance serves one item after another, so the weighings are reopened with the
    // new key at each showing.
    Q_Item_Lote.Close();
    Q_Item_Lote.ParamByName("item").setValue(item().FieldByName("ID_ITEM_SAIDA_PRODUTO").value());
    Q_Item_Lote.Open();
    // Only hidden: the box stays bound, and a DESCONTO already on the row still enters
    // Valor_Total.
    DBEdit5->setVisible(false);
    Label_Desconto->setVisible(false);
    Label_Percentual->setVisible(false);
}

// The base class closes first and may refuse, in which case nothing more is done. Otherwise the
// pending weighing is stored before the check, which reads the database.
void TF_Faturamento_Nota_Saida_Item::FormClose(QObject* Sender, ui::CloseAction& Action) {
    TF_DetailGrid2::FormClose(Sender, Action);
    if (Action == ui::CloseAction::None) return;
    const db::DataSetState s = Q_Item_Lote.State();
    if (s == db::DataSetState::Edit || s == db::DataSetState::Insert) gravaPesagem();
    // Under "METODO_C" closing does not depend on the weighings matching the quantity.
    if (nota_.calculo_faturamento != "METODO_C" && item().Active() && !item().IsEmpty()) {
        try {
            Verifica_Pesagens();
        } catch (const SilentAbort&) {
            // The user has already seen the error, so the close is just withdrawn. Other
            // exceptions are not caught and go on to the caller.
            Action = ui::CloseAction::None;
            return;
        }
    }
    nota_.AbreItens();
}

// The item being left is settled before the next one starts. Verifica_Pesagens aborts on a
// mismatch, and as the abort is not caught here, the base class never begins the new item.
void TF_Faturamento_Nota_Saida_Item::B_NovoClick(QObject* Sender) {
    const db::DataSetState s = Q_Item_Lote.State();
    if (s == db::DataSetState::Edit || s == db::DataSetState::Insert) gravaPesagem();
    if (item().Active() && !item().IsEmpty()) Verifica_Pesagens();
    TF_DetailGrid2::B_NovoClick(Sender);
}

void TF_Faturamento_Nota_Saida_Item::b_produtoClick() {
    DBEdit1->setFocus();
    if (!editando()) return;
    std::string sql = "select p.descricao as \"Descrição\", p.codigo_produto as \"Código\" from orbek_ven.produto p"
                      " where upper(p.descricao) like :wordsearch";
    // When the note has an order, only that order's products are offered. A null or 0 order means
    // a note without one, and then the whole product table is searched, as it is under "METODO_C".
    const bool porPedido = nota_.calculo_faturamento != "METODO_C" &&
                           !nota_.Tela().Q_Nota_Fiscal.FieldByName("SEQUENCIAL_PEDIDO").isNull() &&
                           nota_.Tela().Q_Nota_Fiscal.FieldByName("SEQUENCIAL_PEDIDO").asFloat() != 0;
    if (porPedido)
        sql += " and p.sequencial_produto in (select ip.sequencial_produto from orbek_ven.item_pedido ip"
               " where ip.sequencial_pedido = :pedido)";
    sql += " order by p.descricao";
    // The search window is shared and created on first use, so the statement, the result column
    // and the search mode are set again each time.
    if (!F_PesquisaGlobal) F_PesquisaGlobal = ui::create<TF_PesquisaGlobal>(nullptr);
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.Query.Close();
    p.Query.SQL().setText(sql);
    if (porPedido) p.Query.ParamByName("pedido").setValue(nota_.Tela().Q_Nota_Fiscal.FieldByName("SEQUENCIAL_PEDIDO").value());
    // The second column, the code, is what Open returns; the columns of the statement must keep
    // their order.
    p.ResultField = 2;
    p.WordSearch = true;
    const db::Value v = p.Open();
    if (v.isNullOrEmpty()) return;
    item().FieldByName("CODIGO_PRODUTO").setValue(v);
    // Setting the field from code does not leave the box, so the description is fetched by calling
    // the exit handler directly.
    DBEdit1Exit();
}

// An unknown code clears the description and raises no error, so the blank text is what tells the
// user.
void TF_Faturamento_Nota_Saida_Item::DBEdit1Exit() {
    if (!editando()) return;
    db::Query q(nota_.Tela().Banco());
    q.SQL().setText("select descricao from orbek_ven.produto where codigo_produto = :codigo");
    q.ParamByName("codigo").setValue(item().FieldByName("CODIGO_PRODUTO").value());
    q.Open();
    item().FieldByName("DESCRICAO_PRODUTO").setValue(q.IsEmpty() ? db::Value() : q.Fields(0).value());
}

// Must run inside the caller's transaction, so that the note's weight and the weighing are stored
// or undone together.
void TF_Faturamento_Nota_Saida_Item::somaPesoNota(double Variacao) {
    if (Variacao == 0) return;
    db::Query& n = nota_.Tela().Q_Nota_Fiscal;
    const double chave = n.FieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat();
    db::Query q(nota_.Tela().Banco());
    // The change is added in SQL to whatever is stored now, not written from the screen's value,
    // so a weight changed meanwhile by another session is kept. A null weight starts from 0.
    q.SQL().setText("update orbek_mat.nota_saida set peso_liquido = coalesce(peso_liquido, 0) + :variacao"
                    " where sequencial_nota_saida = :nota");
    q.ParamByName("variacao").setAsFloat(Variacao);
    q.ParamByName("nota").setAsFloat(chave);
    q.ExecSQL();
    // The note row shows the same weight; its own save writes it again unchanged.
    const db::DataSetState s = n.State();
    // Outside edit the row on screen is left alone; it shows the new weight when it is read again.
    if (s != db::DataSetState::Edit && s != db::DataSetState::Insert) return;
    db::Field& peso = n.FieldByName("PESO_LIQUIDO");
    peso.setAsFloat((peso.isNull() ? 0.0 : peso.asFloat()) + Variacao);
}

void TF_Faturamento_Nota_Saida_Item::gravaPesagem() {
    db::Field& p = Q_Item_Lote.FieldByName("PESO");
    const std::optional<double> novo = p.isNull() ? std::optional<double>(0.0) : std::optional<double>(p.asFloat());
    // An insert passes no earlier weight and so counts in full: a new 12 adds 12. A change from 20
    // to 22.5 adds 2.5, and clearing the weight takes the 20 away.
    const std::optional<double> anterior = Q_Item_Lote.State() == db::DataSetState::Insert ? std::nullopt : pesoAnterior_;
    db::Database& banco = nota_.Tela().Banco();
    try {
        db::EmTransacao(banco, "grava_pesagem_item_saida", [&] {
            Q_Item_Lote.Post();
            Q_Item_Lote.ApplyUpdates();
            somaPesoNota(VariacaoPesoLiquido(anterior, novo));
        });
    } catch (...) {
        // What was typed stays, so the user can correct it.
        if (Q_Item_Lote.State() == db::DataSetState::Browse && !Q_Item_Lote.IsEmpty()) Q_Item_Lote.Edit();
        // Passed on so that the caller stops; B_AdicionaClick, for one, must not append another
        // row over this one.
        throw;
    }
    // Only after the transaction has succeeded. Earlier, a rollback would leave the row marked as
    // stored when the database does not have it.
    Q_Item_Lote.CommitUpdates();
    pesoAnterior_.reset();
}

void TF_Faturamento_Nota_Saida_Item::B_AdicionaClick() {
    if (editando()) {
        // The item is saved first so that the weighing has a stored item to belong to, then
        // reopened for further typing.
        Grava();
        item().Edit();
    }
    const db::DataSetState s = Q_Item_Lote.State();
    if (s == db::DataSetState::Edit || s == db::DataSetState::Insert) gravaPesagem();
    if (!Q_Item_Lote.Active()) {
        Q_Item_Lote.ParamByName("item").setValue(item().FieldByName("ID_ITEM_SAIDA_PRODUTO").value());
        Q_Item_Lote.Open();
    }
    Q_Item_Lote.Append();
    DBGrid1->setFocus();
}

void TF_Faturamento_Nota_Saida_Item::B_ModificaClick() {
    if (!Q_Item_Lote.Active() || Q_Item_Lote.IsEmpty()) return;
    const db::DataSetState s = Q_Item_Lote.State();
    // A row still in edit is stored before it is opened again, so BeforeEdit records the weight
    // now in the database as the starting point of the next difference.
    if (s == db::DataSetState::Edit || s == db::DataSetState::Insert) gravaPesagem();
    Q_Item_Lote.Edit();
    DBGrid1->setFocus();
}

void TF_Faturamento_Nota_Saida_Item::B_ExcluiClick() {
    if (!Q_Item_Lote.Active() || Q_Item_Lote.IsEmpty()) return;
    if (ui::confirm(u("Deseja excluir registro?"), ui::mbYesNo) != ui::mrYes) return;
    const db::DataSetState s = Q_Item_Lote.State();
    if (s == db::DataSetState::Insert) {
        // A row being inserted was never stored and never entered the note's weight, so dropping
        // it is enough.
        Q_Item_Lote.Cancel();
        return;
    }
    // Puts back the stored values: the weight to take off the note is the stored one, not one half
    // typed.
    if (s == db::DataSetState::Edit) Q_Item_Lote.Cancel();
    const db::Field& p = Q_Item_Lote.FieldByName("PESO");
    const double peso = p.isNull() ? 0.0 : p.asFloat();
    db::Database& banco = nota_.Tela().Banco();
    try {
        db::EmTransacao(banco, "exclui_pesagem_item_saida", [&] {
            Q_Item_Lote.Delete();
            Q_Item_Lote.ApplyUpdates();
            // No new weight means the whole stored weight goes: deleting a weighing of 20 changes
            // the note by -20.
            somaPesoNota(VariacaoPesoLiquido(peso, std::nullopt));
        });
    } catch (...) {
        // The row comes back as it was stored.
        Q_Item_Lote.CancelUpdates();
        throw;
    }
    Q_Item_Lote.CommitUpdates();
}

} // namespace orbek
