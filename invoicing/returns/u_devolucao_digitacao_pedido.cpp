/*
 * Runs the entry form for the order that re-invoices a return, on an order record received by
 * reference and a cached query for the items. FormShow reads the company's parameters and the
 * user's rights and sets which fields are shown and open. Leaving a field checks the code typed
 * and fills in its description, and a search ends in the same exit handler. Items are copied from
 * the return with direct SQL, after the order itself is stored, and edits and deletions in the
 * grid are applied at once. FormClose removes an order without items and, after a save with the
 * save button, creates the loading list.
 */
#include "invoicing/returns/u_devolucao_digitacao_pedido.h"

#include "forms/u_pesquisa_global.h"
#include "forms/u_pesquisa_global2.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_tela.h"
#include "invoicing/returns/contexto_devolucao.h"
#include "invoicing/returns/pedido_refaturamento_regras.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include <cmath>

namespace orbek {

ui::FormRef<TF_DevolucaoDigitacaoPedido> F_DevolucaoDigitacaoPedido;

namespace {

using refaturamento::Abre;
using refaturamento::VazioOuZero;

const QColor kCorCinza(240, 240, 240);
const QColor kCorBranca(Qt::white);
// The return type that stands for re-invoicing. It decides whether an item keeps the table price
// it came with, both when it is copied from the return and when it is posted.
constexpr int kRefaturamento = 1;

QString valorTela(double v) { return ui::displayText(db::Value(v), db::FieldType::Float, QStringLiteral("#,###,###,##0.00")); }

// Turns a null into 0, so a missing parameter row or setting reads as switched off and a missing
// count as none.
double numero(const db::Value& v) { return v.isNull() ? 0 : v.toDouble(); }


// Truncates to cents (10^places x value, whole part, over 100: always called with 2 places).
double TruncaValor(int Casas, double Valor) { return std::trunc(std::pow(10.0, Casas) * Valor + 1e-9) / 100.0; }

// The stored unit of a unit as shown or stored.
std::string unidadeGravada(const std::string& u) {
    // Both spellings are accepted, so converting a unit that is already stored changes nothing. An
    // unknown or empty unit is passed on as it is.
    if (u == "KG" || u == "P") return "P";
    if (u == "UN" || u == "U") return "U";
    return u;
}

// Units are turned into the screen's "UN" and "KG" here and back into "U" and "P" when posted.
// VALOR_TOTAL is computed: an item in units is multiplied by the product's net weight, so 10 units
// of 2.5 at 4.00 give 100.00, while 10 kilos at 4.00 give 40.00. VALOR_TOTAL_GERAL repeats the
// order's sum on each row. EXPEDIDO is the count of the item's lots, and the item's own column of
// that name comes as EXPEDIDO_ITEM. The inner join leaves out items whose product does not exist.
const char* kSqlItens =
    "SELECT I.ID_ITEM_PEDIDO AS SEQUENCIAL_ITEM_PEDIDO, I.SEQUENCIAL_PRODUTO, I.SEQUENCIAL_PEDIDO, I.QUANTIDADE,\n"
    "       I.VALOR_UNITARIO, I.VALOR_UNITARIO_TABELA, I.ACRESCIMO_FINANCEIRO, I.DESCONTO, I.DATA_VALIDADE,\n"
    "       I.MODO_EMBARQUE, I.PRECO_CUSTO, I.EXPEDIDO AS EXPEDIDO_ITEM, I.ROTULO, I.QUANTIDADE_FATURAMENTO,\n"
    "       I.UNIDADE_MEDIDA_FATURAMENTO, I.VALOR_UNITARIO_FATURAMENTO, I.PESO_MINIMO_NEGOCIADO, I.VALOR_UNITARIO_MINIMO,\n"
    "       (CASE I.TIPO_UNIDADE_MEDIDA WHEN 'U' THEN 'UN' WHEN 'P' THEN 'KG' ELSE I.TIPO_UNIDADE_MEDIDA END)::varchar(2)\n"
    "         AS TIPO_UNIDADE_MEDIDA,\n"
    "       (CASE I.TIPO_UNIDADE_MEDIDA WHEN 'U' THEN 'UNIDADE' ELSE 'QUILOS' END)::varchar AS DESC_UNIDADE,\n"
    "       P.CODIGO_PRODUTO::varchar AS CODIGO_PRODUTO, P.DESCRICAO::varchar AS NOME, 0::double precision AS SEQUENCIAL_LINHA,\n"
    "       P.PESO_BRUTO,\n"
    "       ROUND((COALESCE(I.QUANTIDADE, 0) * CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN COALESCE(P.PESO_LIQUIDO, 0) ELSE 1 END\n"
    "              * COALESCE(I.VALOR_UNITARIO, 0))::numeric, 2)::double precision AS VALOR_TOTAL,\n"
    "       SUM(ROUND((COALESCE(I.QUANTIDADE, 0) * CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN COALESCE(P.PESO_LIQUIDO, 0) ELSE 1 END\n"
    "              * COALESCE(I.VALOR_UNITARIO, 0))::numeric, 2)) OVER ()::double precision AS VALOR_TOTAL_GERAL,\n"
    "       0::double precision AS VALOR_TOTAL_US,\n"
    "       (SELECT COUNT(*) FROM ORBEK_VEN.ITEM_PEDIDO_LOTE L WHERE L.ID_ITEM_PEDIDO = I.ID_ITEM_PEDIDO\n"
    "           AND L.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO)::double precision AS EXPEDIDO\n"
    "  FROM ORBEK_VEN.ITEM_PEDIDO I\n"
    "  JOIN ORBEK_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO::double precision AND I.ID_ITEM_PEDIDO > 0\n"
    " ORDER BY I.ID_ITEM_PEDIDO";

} // namespace

std::string MensagemProdutoTabelaBase(const std::string& CodigoProduto, const std::string& NumeroTabelaBase) {
    return "O Produto " + CodigoProduto + " não está informado na Tabela Base " + NumeroTabelaBase + " .Verifique!";
}

// The form keeps a reference to the record, not a copy, so the record must outlive it. It also
// registers itself as the record's Formulario, and the destructor takes that back.
TF_DevolucaoDigitacaoPedido::TF_DevolucaoDigitacaoPedido(QWidget* Owner, PedidoRefaturamento& R)
    : TF_DetailGrid2(Owner), Registro(R) {
    setObjectName(QStringLiteral("F_DevolucaoDigitacaoPedido"));
    setCaption(ui::u("Digitação Pedido"));
    setClientSize(860, 620);
    DS_Pedido.setDataSet(&Registro.Q_Pedido);
    Registro.Formulario = this;

    auto* g = new QGridLayout;
    formLayout()->addLayout(g);
    int linha = 0;
    // Builds one row of the header: label, edit, optional search button and the description read
    // from the same order record. The created widgets go back through the reference parameters.
    // When a panel is given, the row sits in the panel's own grid, so l starts again at 0 and
    // hiding the panel hides the whole row. Qt moves widgets added to that layout under the panel,
    // although they are created with the form as parent.
    auto campo = [&](const char* rotulo, ui::DBEdit*& e, const char* nome, const char* dado, ui::SpeedButton** b,
                     const char* nomeBotao, ui::DBText*& t, const char* texto, QWidget* painel = nullptr) {
        QGridLayout* alvo = g;
        int l = linha++;
        if (painel) {
            auto* pg = new QGridLayout(painel);
            pg->setContentsMargins(0, 0, 0, 0);
            alvo = pg;
            g->addWidget(painel, l, 0, 1, 4);
            l = 0;
        }
        alvo->addWidget(new ui::Label(this, {}, ui::u(rotulo)), l, 0);
        e = new ui::DBEdit(this, QString::fromUtf8(nome));
        e->setDataField(QString::fromUtf8(dado));
        e->setDataSource(&DS_Pedido);
        e->setFixedWidth(90);
        alvo->addWidget(e, l, 1);
        if (b) {
            *b = new ui::SpeedButton(this, QString::fromUtf8(nomeBotao), QStringLiteral("..."));
            alvo->addWidget(*b, l, 2);
        }
        t = new ui::DBText(this);
        t->setDataField(QString::fromUtf8(texto));
        t->setDataSource(&DS_Pedido);
        alvo->addWidget(t, l, 3);
        alvo->setColumnStretch(3, 1);
    };
    // The panels have to exist before the rows below are built into them. FormShow then chooses
    // between team and region and hides the section, which comes back for clients that have
    // sections.
    PanelEquipe = new ui::Panel(this, QStringLiteral("PanelEquipe"));
    PanelRegiao = new ui::Panel(this, QStringLiteral("PanelRegiao"));
    PanelSecao = new ui::Panel(this, QStringLiteral("PanelSecao"));
    campo("Empresa", DBEdit2, "DBEdit2", "CODIGO_EMPRESA", &B_Empresa, "B_Empresa", DBText_Empresa, "RAZAO_SOCIAL");
    campo("Cliente", DBEdit4, "DBEdit4", "CODIGO_ENTIDADE_CLIENTE", &B_Cliente, "B_Cliente", DBText_Cliente,
          "NOME_FANTASIA_CLIENTE");
    campo("Agente", DBEdit1, "DBEdit1", "CODIGO_ENTIDADE_REPRESENTANTE", &B_Representante, "B_Representante",
          DBText_Representante, "NOME_FANTASIA_REPRESENTANTE");
    campo("Equipe de Venda", dbEquipeVenda, "dbEquipeVenda", "CODIGO_EQUIPE_VENDA", &B_EquipeVenda, "B_EquipeVenda",
          DBText_Equipe, "DESCRICAO_EQUIPE_VENDA", PanelEquipe);
    campo("Região", DBEdit7, "DBEdit7", "SEQUENCIAL_REGIAO_VENDA", &B_Regiao, "B_Regiao", DBText_Regiao, "REGIAO_VENDA",
          PanelRegiao);
    campo("Seção", DBEdit9, "DBEdit9", "ID_SECAO_COMERCIAL", &B_Secao, "B_Secao", DBText_Secao,
          "DESCRICAO_SECAO_COMERCIAL", PanelSecao);
    campo("Categoria", DBEdit3, "DBEdit3", "SEQUENCIAL_CATEGORIA_PEDIDO", &B_Categoria, "B_Categoria", DBText_Categoria,
          "DESCRICAO_CATEGORIA");
    campo("Tabela de Preço", DBEdit5, "DBEdit5", "NUMERO_TABELA", &B_TabelaPreco, "B_TabelaPreco", DBText_Tabela,
          "DESCRICAO_TABELA_PRECO");
    campo("Condição Pagamento", DBEdit6, "DBEdit6", "CODIGO_CONDICAO_PAGAMENTO", &B_Condicao, "B_Condicao",
          DBText_Condicao, "DESCRICAO_CONDICAO_PAGAMENTO");
    campo("Espécie Pagamento", DBEdit11, "DBEdit11", "ID_ESPECIE_COBRANCA", &B_Especie, "B_Especie", DBText_Especie,
          "DESCRICAO_ESPECIE_COBRANCA");
    auto* datas = new QHBoxLayout;
    datas->addWidget(new ui::Label(this, {}, ui::u("Emissão")));
    DBDateEdit1 = new ui::DBDateEdit(this, QStringLiteral("DBDateEdit1"));
    DBDateEdit1->setDataField(QStringLiteral("DATA_EMISSAO"));
    DBDateEdit1->setDataSource(&DS_Pedido);
    datas->addWidget(DBDateEdit1);
    CheckBox1 = new ui::CheckBox(this, QStringLiteral("CheckBox1"), ui::u("Data Entrega"));
    datas->addWidget(CheckBox1);
    DBDateEdit2 = new ui::DBDateEdit(this, QStringLiteral("DBDateEdit2"));
    DBDateEdit2->setDataField(QStringLiteral("DATA_ENTREGA"));
    DBDateEdit2->setDataSource(&DS_Pedido);
    datas->addWidget(DBDateEdit2);
    datas->addStretch(1);
    g->addLayout(datas, linha++, 0, 1, 4);

    PageControl1 = new ui::PageControl(this, QStringLiteral("PageControl1"));
    formLayout()->addWidget(PageControl1, 1);
    TabProdutos = PageControl1->addPage(QStringLiteral("TabProdutos"), ui::u("&Produtos"));
    auto* vp = new QVBoxLayout(TabProdutos);
    auto* barra = new QHBoxLayout;
    b_adiciona = new ui::SpeedButton(TabProdutos, QStringLiteral("b_adiciona"), ui::u("&Adiciona Itens"));
    b_Composicao = new ui::SpeedButton(TabProdutos, QStringLiteral("b_Composicao"), ui::u("&Composição"),
                                       ui::u("Inclui Produto Composição"));
    SpeedButton4 = new ui::SpeedButton(TabProdutos, QStringLiteral("SpeedButton4"), ui::u("Exclui"));
    barra->addWidget(b_adiciona);
    barra->addWidget(b_Composicao);
    barra->addWidget(SpeedButton4);
    barra->addStretch(1);
    vp->addLayout(barra);
    DBGrid1 = new ui::DBGrid(TabProdutos, QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(&DS_Item_Pedido);
    // The last three columns concern invoicing in another unit. They are created in every case and
    // FormShow hides them when the company does not use that criterion.
    for (auto [f, c] : std::initializer_list<std::pair<const char*, const char*>>{
             {"CODIGO_PRODUTO", "Produto"}, {"NOME", "Descrição"}, {"DATA_VALIDADE", "Validade"},
             {"QUANTIDADE", "Quantidade"}, {"TIPO_UNIDADE_MEDIDA", "Und"}, {"VALOR_UNITARIO", "Unitário"},
             {"VALOR_TOTAL", "Total"}, {"UNIDADE_MEDIDA_FATURAMENTO", "Unidade Faturamento"},
             {"QUANTIDADE_FATURAMENTO", "Quantidade Faturamento"}, {"VALOR_UNITARIO_FATURAMENTO", "Vr. Unitário Faturamento"}})
        DBGrid1->addColumn(QString::fromUtf8(f), ui::u(c), 90);
    vp->addWidget(DBGrid1, 1);
    Label_Situacao = new ui::Label(TabProdutos, QStringLiteral("Label_Situacao"));
    Label_Peso = new ui::Label(TabProdutos, QStringLiteral("Label_Peso"));
    Label_Valor = new ui::Label(TabProdutos, QStringLiteral("Label_Valor"));
    vp->addWidget(Label_Situacao);
    vp->addWidget(Label_Peso);
    vp->addWidget(Label_Valor);

    TabDescontos = PageControl1->addPage(QStringLiteral("TabDescontos"), ui::u("Descontos"));
    auto* gd = new QGridLayout(TabDescontos);
    // Builds one discount row bound to the order. The label and the edit are kept as members
    // because Visualiza_Descontos shows or hides them as a pair.
    auto desconto = [&](ui::Label*& l, ui::DBNumberEdit*& e, const char* rotulo, const char* nome, const char* dado, int r) {
        l = new ui::Label(TabDescontos, {}, ui::u(rotulo));
        e = new ui::DBNumberEdit(TabDescontos, QString::fromUtf8(nome));
        e->setDataField(QString::fromUtf8(dado));
        e->setDataSource(&DS_Pedido);
        gd->addWidget(l, r, 0);
        gd->addWidget(e, r, 1);
    };
    desconto(Label_Promocional, DBEdit_Promocional, "Desconto Promocional", "DBEdit_Promocional", "DESCONTO_PROMOCIONAL", 0);
    desconto(Label_Financeiro, DBEdit_Financeiro, "Desconto Financeiro", "DBEdit_Financeiro", "DESCONTO_DUPLICATA", 1);
    desconto(Label_Especial, DBEdit_Especial, "Desconto Especial", "DBEdit_Especial", "DESCONTO_ESPECIAL", 2);

    TabObservacoes = PageControl1->addPage(QStringLiteral("TabObservacoes"), ui::u("Observações"));
    auto* vo = new QVBoxLayout(TabObservacoes);
    vo->addWidget(new ui::Label(TabObservacoes, {}, ui::u("Obs. Expedição")));
    DBMemo1 = new ui::DBMemo(TabObservacoes, QStringLiteral("DBMemo1"));
    DBMemo1->setDataField(QStringLiteral("OBSERVACAO"));
    DBMemo1->setDataSource(&DS_Pedido);
    vo->addWidget(DBMemo1);
    vo->addWidget(new ui::Label(TabObservacoes, {}, ui::u("Obs. Faturamento")));
    DBMemo2 = new ui::DBMemo(TabObservacoes, QStringLiteral("DBMemo2"));
    DBMemo2->setDataField(QStringLiteral("OBSERVACAO_NOTA"));
    DBMemo2->setDataSource(&DS_Pedido);
    vo->addWidget(DBMemo2);
    vo->addWidget(new ui::Label(TabObservacoes, {}, ui::u("Obs. Romaneio")));
    Memo_Romaneio = new ui::Memo(TabObservacoes, QStringLiteral("Memo_Romaneio"));
    vo->addWidget(Memo_Romaneio);

    B_Devolucao = new ui::SpeedButton(this, QStringLiteral("B_Devolucao"), ui::u("&Devolução"));
    B_Devolucao->setVisible(false);
    B_Devolucao->setEnabled(false);

    Q_Item_Pedido.setName("Q_Item_Pedido");
    Q_Item_Pedido.SQL().setText(kSqlItens);
    // With cached updates a post or a delete changes only the local rows until ApplyUpdates sends
    // it. The AfterPost and AfterDelete handlers do that at once, so later queries on the item
    // table see the change.
    Q_Item_Pedido.setCachedUpdates(true);
    // The OLD_ parameter carries the key the row was read with, so the update finds the row by its
    // stored identity. The CASE turns a screen unit into the stored one and lets other values
    // through, which covers rows with either spelling. The computed totals are left out because
    // they are not columns of the table.
    UPD_Item_Pedido.ModifySQL().setText(
        "UPDATE ORBEK_VEN.ITEM_PEDIDO SET QUANTIDADE = :QUANTIDADE::double precision,"
        " VALOR_UNITARIO = :VALOR_UNITARIO::double precision, VALOR_UNITARIO_TABELA = :VALOR_UNITARIO_TABELA::double precision,"
        " PRECO_CUSTO = :PRECO_CUSTO::double precision,"
        " TIPO_UNIDADE_MEDIDA = (CASE :TIPO_UNIDADE_MEDIDA::varchar WHEN 'KG' THEN 'P' WHEN 'UN' THEN 'U'"
        " ELSE :TIPO_UNIDADE_MEDIDA::varchar END),"
        " VALOR_UNITARIO_FATURAMENTO = :VALOR_UNITARIO_FATURAMENTO::double precision,"
        " UNIDADE_MEDIDA_FATURAMENTO = :UNIDADE_MEDIDA_FATURAMENTO::varchar,"
        " QUANTIDADE_FATURAMENTO = :QUANTIDADE_FATURAMENTO::double precision,"
        " PESO_MINIMO_NEGOCIADO = :PESO_MINIMO_NEGOCIADO::double precision,"
        " VALOR_UNITARIO_MINIMO = :VALOR_UNITARIO_MINIMO::double precision"
        " WHERE ID_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO::double precision");
    UPD_Item_Pedido.DeleteSQL().setText(
        "DELETE FROM ORBEK_VEN.ITEM_PEDIDO WHERE ID_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO::double precision");
    Q_Item_Pedido.setUpdateObject(&UPD_Item_Pedido);
    DS_Item_Pedido.setDataSet(&Q_Item_Pedido);
    // Items are never inserted through the grid.
    Q_Item_Pedido.BeforeInsert = [](db::DataSet&) { Abort(); };
    // The checks run before the post, where an exception still stops it. Sending the row to the
    // database waits until after the post, when the cached row is complete.
    Q_Item_Pedido.BeforePost = [this](db::DataSet&) { Q_Item_PedidoBeforePost(); };
    Q_Item_Pedido.AfterPost = [this](db::DataSet&) { Q_Item_PedidoAfterPost(); };
    Q_Item_Pedido.AfterDelete = [this](db::DataSet&) {
        // The deletion is sent at once and then dropped from the cache. The button for adding the
        // returned items is enabled again, since that routine skips products already on the order
        // and so brings back just what is missing. The weight is summed in the database and
        // therefore has to be read after the update.
        Q_Item_Pedido.ApplyUpdates();
        Q_Item_Pedido.CommitUpdates();
        b_adiciona->setEnabled(true);
        abrePeso();
    };

    using T = TF_DevolucaoDigitacaoPedido;
    // These handlers also run when a search fills the field, because pesquisa calls the same
    // method. A check placed in one of them therefore covers typing and searching alike.
    DBEdit2->OnExit = ui::handler(this, &T::DBEdit2Exit);
    DBEdit4->OnExit = ui::handler(this, &T::DBEdit4Exit);
    DBEdit1->OnExit = ui::handler(this, &T::DBEdit1Exit);
    dbEquipeVenda->OnExit = ui::handler(this, &T::dbEquipeVendaExit);
    DBEdit7->OnExit = ui::handler(this, &T::DBEdit7Exit);
    DBEdit9->OnExit = ui::handler(this, &T::DBEdit9Exit);
    DBEdit3->OnExit = ui::handler(this, &T::DBEdit3Exit);
    DBEdit5->OnExit = ui::handler(this, &T::DBEdit5Exit);
    DBEdit6->OnExit = ui::handler(this, &T::DBEdit6Exit);
    DBEdit11->OnExit = ui::handler(this, &T::DBEdit11Exit);
    CheckBox1->OnClick = ui::handler(this, &T::CheckBox1Click);
    b_adiciona->OnClick = ui::handler(this, &T::b_adicionaClick);
    b_Composicao->OnClick = ui::handler(this, &T::b_ComposicaoClick);
    SpeedButton4->OnClick = ui::handler(this, &T::SpeedButton4Click);

    // Searches: F3 clicks the search button (company, region, section and team only when enabled).
    auto f3 = [](ui::DBEdit* e, ui::SpeedButton* b, bool SoHabilitado) {
        // The key is set to 0 before the click so that it is not handled again after the search
        // window closes. With SoHabilitado the key is left alone while the button is disabled, so
        // a field closed by the form's rules cannot be filled through F3.
        e->OnKeyDown = [b, SoHabilitado](QObject*, int& Key, Qt::KeyboardModifiers) {
            if (Key != Qt::Key_F3 || (SoHabilitado && !b->isEnabled())) return;
            Key = 0;
            b->Click();
        };
    };
    f3(DBEdit2, B_Empresa, true);
    f3(DBEdit7, B_Regiao, true);
    f3(DBEdit9, B_Secao, true);
    f3(dbEquipeVenda, B_EquipeVenda, true);
    for (auto [e, b] : std::initializer_list<std::pair<ui::DBEdit*, ui::SpeedButton*>>{
             {DBEdit1, B_Representante}, {DBEdit3, B_Categoria}, {DBEdit5, B_TabelaPreco}, {DBEdit6, B_Condicao}})
        f3(e, b, false);
    // Escape leaves the client field for the agent, so the user can change the agent before
    // choosing a client. That matters because a client is accepted only if linked to the agent in
    // the order.
    DBEdit4->OnKeyDown = [this](QObject*, int& Key, Qt::KeyboardModifiers) {
        if (Key == Qt::Key_F3) {
            Key = 0;
            B_Cliente->Click();
        } else if (Key == Qt::Key_Escape) {
            Key = 0;
            DBEdit1->setFocus();
        }
    };
    // Enter in the payment kind, the last code field of the header, goes straight on to adding the
    // returned items. The Click method is used so that the button's own handler does the work.
    DBEdit11->OnKeyDown = [this](QObject*, int& Key, Qt::KeyboardModifiers) {
        if (Key == Qt::Key_F3) {
            Key = 0;
            B_Especie->Click();
        } else if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
            Key = 0;
            b_adiciona->Click();
        }
    };
    // Entering a cell puts the row in edit mode, so typing works without a separate command. It is
    // limited to a row at rest in a grid that is not read-only; asking again during an edit would
    // be pointless.
    DBGrid1->OnColEnter = [this](QObject*) {
        if (!Q_Item_Pedido.IsEmpty() && Q_Item_Pedido.State() == db::DataSetState::Browse && !DBGrid1->ReadOnly())
            Q_Item_Pedido.Edit();
    };
    // The line total depends on quantity and unit price, so it is worked out again on leaving
    // either column and stays on screen until the post reads the stored values back.
    DBGrid1->OnColExit = [this](QObject*) {
        const db::Field* f = DBGrid1->SelectedField();
        if (f && (f->FieldName() == "QUANTIDADE" || f->FieldName() == "VALOR_UNITARIO")) RecalculaTotalItem();
    };
    DBGrid1->OnTitleClick = [this](ui::GridColumn* Coluna) { AlternaOrdemGrid(DBGrid1, Coluna); };
    // In the unit column a key picks a unit and is not typed. The key is cleared even when it
    // matches no unit, so the cell can hold only the texts that TeclaUnidade writes.
    DBGrid1->OnKeyPress = [this](QObject*, QChar& Key) {
        db::Field* f = DBGrid1->SelectedField();
        if (f && f->FieldName() == "TIPO_UNIDADE_MEDIDA") {
            TeclaUnidade(Key);
            Key = QChar();
        }
    };

    // In this and the other searches, the number after the SQL matches the position of the code
    // column in the SELECT: 1 when the code comes first, 2 when the description does. Changing the
    // column order means changing that number as well. The list is limited to companies the user
    // may work with.
    B_Empresa->OnClick = [this](QObject*) {
        pesquisa(DBEdit2,
                 "SELECT E.CODIGO_EMPRESA AS \"Código Empresa\","
                 " ('(' || TO_CHAR(E.CODIGO_EMPRESA, 'FM00') || ') ' || E.RAZAO_SOCIAL)::varchar AS \"Razão Social\""
                 " FROM ORBEK_FIS.EMPRESA E WHERE ORBEK.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1",
                 1, &T::DBEdit2Exit);
    };
    B_Cliente->OnClick = [this](QObject*) {
        const db::Query& p = Registro.Q_Pedido;
        const bool comAgente = codigoRepresentanteEntidade() != 0;
        std::string filtro;
        // In region mode the client must match both the agent and the region of the order. In the
        // other modes the agent alone filters the list, and when no agent is found for the order
        // there is no filter at all, so the user can start from the client.
        if (vFiltro_digitacao_pedido_ == "R")
            filtro = " AND CR.CODIGO_REPRESENTANTE = :AGENTE::double precision AND C.SEQUENCIAL_REGIAO_VENDA = :REGIAO::double precision";
        else if (comAgente)
            filtro = " AND CR.CODIGO_REPRESENTANTE = :AGENTE::double precision";
        pesquisa(DBEdit4,
                 "SELECT DISTINCT E.CODIGO_ENTIDADE AS \"Código\", E.FANTASIA::varchar AS \"Fantasia\","
                 " E.NOME::varchar AS \"Razão Social\", C.CGC::varchar AS \"CNPJ\""
                 " FROM ORBEK_FIN.CLIENTE_REPRESENTANTE CR JOIN ORBEK_FIN.CLIENTE C ON C.CODIGO_CLIENTE = CR.CODIGO_CLIENTE"
                 " JOIN ORBEK_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE WHERE 1 = 1" + filtro +
                     " ORDER BY 2",
                 1, &T::DBEdit4Exit,
                 {{"AGENTE", db::Value(codigoRepresentanteEntidade())}, {"REGIAO", p["SEQUENCIAL_REGIAO_VENDA"].value()}});
    };
    B_Representante->OnClick = [this](QObject*) {
        const db::Query& p = Registro.Q_Pedido;
        std::string sql;
        // In region mode the agents are those linked to the order's region. A user without the
        // right to view all orders must also be linked to that region, or the list stays empty.
        if (vFiltro_digitacao_pedido_ == "R") {
            sql = "SELECT DISTINCT E.CODIGO_ENTIDADE AS \"Código\", R.RAZAO_SOCIAL::varchar AS \"Razão Social\""
                  " FROM ORBEK_FIN.REPRESENTANTE R JOIN ORBEK_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE"
                  " JOIN ORBEK_FIN.REGIAO_REPRESENTANTE RR ON RR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE"
                  " WHERE RR.SEQUENCIAL_REGIAO_VENDA = :REGIAO::double precision";
            if (VisualizarPedidos() == 0)
                sql += " AND EXISTS (SELECT 1 FROM ORBEK_FIN.REGIAO_USUARIO RU WHERE RU.SEQUENCIAL_REGIAO_VENDA ="
                       " RR.SEQUENCIAL_REGIAO_VENDA AND RU.USUARIO = :USUARIO::varchar)";
        } else {
            sql = "SELECT DISTINCT E.CODIGO_ENTIDADE AS \"Código\", R.RAZAO_SOCIAL::varchar AS \"Razão Social\""
                  " FROM ORBEK_FIN.REPRESENTANTE R JOIN ORBEK_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE"
                  " JOIN ORBEK_VEN.EQUIPE_VENDA_MEMBRO M ON M.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE"
                  " JOIN ORBEK_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA"
                  " JOIN ORBEK_VEN.EQUIPE_VENDA EV ON EV.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA"
                  " WHERE U.USERNAME = :USUARIO::varchar";
            // The team narrows the list only once it has been chosen; before that, agents of all
            // the user's teams are offered. The EQUIPE value is handed over in both cases, and
            // pesquisa drops it when the SQL does not mention it.
            if (!VazioOuZero(p["CODIGO_EQUIPE_VENDA"])) sql += " AND EV.CODIGO_EQUIPE_VENDA = :EQUIPE::varchar";
        }
        pesquisa(DBEdit1, sql, 1, &T::DBEdit1Exit,
                 {{"REGIAO", p["SEQUENCIAL_REGIAO_VENDA"].value()}, {"USUARIO", db::Value(UsuarioBanco())},
                  {"EQUIPE", db::Value(p["CODIGO_EQUIPE_VENDA"].asString())}});
    };
    B_EquipeVenda->OnClick = [this](QObject*) {
        pesquisa(dbEquipeVenda,
                 "SELECT EV.CODIGO_EQUIPE_VENDA::varchar AS \"Código\", EV.DESCRICAO::varchar AS \"Descrição\""
                 " FROM ORBEK_VEN.EQUIPE_VENDA EV JOIN ORBEK_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA"
                 " WHERE U.USERNAME = :USUARIO::varchar ORDER BY 2",
                 1, &T::dbEquipeVendaExit, {{"USUARIO", db::Value(UsuarioBanco())}});
    };
    B_Regiao->OnClick = [this](QObject*) {
        std::string sql = "SELECT RV.SEQUENCIAL_REGIAO_VENDA AS \"Código\", RV.DESCRICAO::varchar AS \"Descrição\""
                          " FROM ORBEK_FIN.REGIAO_VENDA RV";
        // Users whose VISUALIZAR_PEDIDOS is 0 see just the regions linked to them. DBEdit7Exit
        // applies the same restriction to a typed code, so the two must change together.
        if (VisualizarPedidos() == 0)
            sql += " WHERE EXISTS (SELECT 1 FROM ORBEK_FIN.REGIAO_USUARIO RU WHERE RU.SEQUENCIAL_REGIAO_VENDA ="
                   " RV.SEQUENCIAL_REGIAO_VENDA AND RU.USUARIO = :USUARIO::varchar)";
        pesquisa(DBEdit7, sql, 1, &T::DBEdit7Exit, {{"USUARIO", db::Value(UsuarioBanco())}});
    };
    // The sections offered are those of the client now typed in the order, so without a valid
    // client the list has nothing to match.
    B_Secao->OnClick = [this](QObject*) {
        pesquisa(DBEdit9,
                 "SELECT S.ID_SECAO_COMERCIAL AS \"Código\", S.DESCRICAO_SECAO_COMERCIAL::varchar AS \"Descrição\""
                 " FROM ORBEK_VEN.SECAO_COMERCIAL S JOIN ORBEK_VEN.SECAO_COMERCIAL_CLIENTE SC"
                 " ON SC.ID_SECAO_COMERCIAL = S.ID_SECAO_COMERCIAL WHERE SC.CODIGO_CLIENTE = :CLIENTE::double precision",
                 1, &T::DBEdit9Exit, {{"CLIENTE", db::Value(codigoClienteEntidade())}});
    };
    B_Categoria->OnClick = [this](QObject*) {
        const db::Query& p = Registro.Q_Pedido;
        // A category with PERMISSAO_EMPRESA 0 or null is open to all companies. Any other value
        // needs a row that links the category to the order's company.
        const std::string empresa =
            " AND (COALESCE(CP.PERMISSAO_EMPRESA, 0) = 0 OR EXISTS (SELECT 1 FROM ORBEK_VEN.CATEGORIA_PEDIDO_EMPRESA CE"
            " WHERE CE.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO AND CE.CODIGO_EMPRESA = :EMPRESA::double precision))";
        const std::string agente =
            "SELECT CP.SEQUENCIAL_CATEGORIA_PEDIDO AS \"Código\", CP.DESCRICAO::varchar AS \"Descrição\","
            " COALESCE(CP.CATEGORIA_DEFAULT, 0) AS \"Default\", 'R'::varchar AS ORIGEM FROM ORBEK_VEN.CATEGORIA_PEDIDO CP"
            " JOIN ORBEK_VEN.CATEGORIA_PEDIDO_REPRESENTANTE CR ON CR.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO"
            " WHERE CR.CODIGO_REPRESENTANTE = :AGENTE::double precision" + empresa;
        const std::string cliente =
            "SELECT CP.SEQUENCIAL_CATEGORIA_PEDIDO AS \"Código\", CP.DESCRICAO::varchar AS \"Descrição\","
            " COALESCE(CP.CATEGORIA_DEFAULT, 0) AS \"Default\", 'C'::varchar AS ORIGEM FROM ORBEK_VEN.CATEGORIA_PEDIDO CP"
            " JOIN ORBEK_VEN.CATEGORIA_PEDIDO_CLIENTE CC ON CC.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO"
            " WHERE CC.CODIGO_CLIENTE = :CLIENTE::double precision" + empresa;
        std::string sql;
        // The filter picks the agent's categories, the client's, or both. With both, ORIGEM is "R"
        // for the agent and "C" for the client, so the descending order of case 2 lists the
        // agent's first and the ascending order of the default lists the client's first. UNION
        // does not merge a category found on both sides, because ORIGEM differs. Within a source,
        // default categories come first and then the description.
        switch (vFiltroCategoriaVenda) {
        case 0: sql = agente + " ORDER BY 3 DESC, 2"; break;
        case 1: sql = cliente + " ORDER BY 3 DESC, 2"; break;
        case 2: sql = agente + " UNION " + cliente + " ORDER BY 4 DESC, 3 DESC, 2"; break;
        default: sql = agente + " UNION " + cliente + " ORDER BY 4, 3 DESC, 2"; break;
        }
        pesquisa(DBEdit3, sql, 1, &T::DBEdit3Exit,
                 {{"AGENTE", db::Value(codigoRepresentanteEntidade())}, {"CLIENTE", db::Value(codigoClienteEntidade())},
                  {"EMPRESA", p["CODIGO_EMPRESA"].value()}});
    };
    // Offers price tables that are linked to the agent and not cancelled. Only when tables are
    // kept per company is the order's company added to the filter, which is the same test
    // DBEdit5Exit makes on a typed number.
    B_TabelaPreco->OnClick = [this](QObject*) {
        const db::Query& p = Registro.Q_Pedido;
        pesquisa(DBEdit5,
                 "SELECT T.DESCRICAO::varchar AS \"Descrição\", T.NUMERO_TABELA AS \"Número\" FROM ORBEK_VEN.TABELA_PRECO T"
                 " JOIN ORBEK_VEN.TABELA_PRECO_REPRESENTANTE TR ON TR.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO"
                 " WHERE TR.CODIGO_REPRESENTANTE = :AGENTE::double precision AND COALESCE(T.CANCELADA, 0) = 0" +
                     std::string(tabela_preco_descentralizada == 1 ? " AND T.CODIGO_EMPRESA = :EMPRESA::double precision" : ""),
                 2, &T::DBEdit5Exit, {{"AGENTE", db::Value(codigoRepresentanteEntidade())}, {"EMPRESA", p["CODIGO_EMPRESA"].value()}});
    };
    // The link between a client and its payment conditions goes through the client's situation, so
    // changing that situation changes what is offered here and what DBEdit6Exit accepts.
    B_Condicao->OnClick = [this](QObject*) {
        pesquisa(DBEdit6,
                 "SELECT CP.DESCRICAO::varchar AS \"Descrição\", CP.CODIGO_CONDICAO_PAGAMENTO::varchar AS \"Código\""
                 " FROM ORBEK_VEN.CONDICAO_PAGAMENTO CP JOIN ORBEK_FIN.CONDICAO_SITUACAO CS"
                 " ON CS.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO"
                 " JOIN ORBEK_FIN.CLIENTE C ON C.SEQUENCIAL_SITUACAO_CLIENTE = CS.SEQUENCIAL_SITUACAO_CLIENTE"
                 " WHERE C.CODIGO_CLIENTE = :CLIENTE::double precision",
                 2, &T::DBEdit6Exit, {{"CLIENTE", db::Value(codigoClienteEntidade())}});
    };
    B_Especie->OnClick = [this](QObject*) {
        const std::string tipo =
            "(CASE E.TIPO WHEN 'CO' THEN 'Cobrança' WHEN 'CA' THEN 'Carteira' WHEN 'CH' THEN 'Cheque-Pré'"
            " WHEN 'AV' THEN 'À Vista' ELSE E.TIPO END)::varchar AS \"Tipo\"";
        // The payment kinds come from the client when especie_pagamento_cliente_ is 1 and from the
        // agent otherwise. DBEdit4Exit sets that flag and DBEdit11Exit follows it in its check, so
        // the search does not offer kinds from the wrong list.
        const std::string sql =
            especie_pagamento_cliente_ == 1
                ? "SELECT E.DESCRICAO::varchar AS \"Descrição\", E.ID_ESPECIE_COBRANCA AS \"Código\", " + tipo +
                      " FROM ORBEK_FIN.ESPECIE_COBRANCA E JOIN ORBEK_FIN.ESPECIE_COBRANCA_CLIENTE X"
                      " ON X.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA WHERE X.CODIGO_CLIENTE = :CLIENTE::double precision"
                : "SELECT E.DESCRICAO::varchar AS \"Descrição\", E.ID_ESPECIE_COBRANCA AS \"Código\", " + tipo +
                      " FROM ORBEK_FIN.ESPECIE_COBRANCA E JOIN ORBEK_FIN.ESPECIE_COBRANCA_REPRES X"
                      " ON X.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA"
                      " WHERE X.CODIGO_REPRESENTANTE = :AGENTE::double precision";
        pesquisa(DBEdit11, sql, 2, &T::DBEdit11Exit,
                 {{"CLIENTE", db::Value(codigoClienteEntidade())},
                  {"AGENTE", db::Value(codigoRepresentanteEntidade())}});
    };
    FirstTabField = DBEdit2;
    efetivado = false;
}

TF_DevolucaoDigitacaoPedido::~TF_DevolucaoDigitacaoPedido() {
    // These callbacks capture the form, so they are removed before its members are destroyed; a
    // query closing later could otherwise call into a half-destroyed object.
    Q_Item_Pedido.BeforeInsert = nullptr;
    Q_Item_Pedido.BeforePost = nullptr;
    Q_Item_Pedido.AfterPost = nullptr;
    Q_Item_Pedido.AfterDelete = nullptr;
    // The record may outlive this form and may already have been given to another one, so the link
    // is cleared only while it still points here.
    if (Registro.Formulario == this) Registro.Formulario = nullptr;
}

// The direct SQL uses the database object of the order query, so it works where the order itself
// is stored and is not sent through a separate one.
db::Database& TF_DevolucaoDigitacaoPedido::banco() const { return *Registro.Q_Pedido.database(); }

// Callers must allow for a null result, as the form can be opened to view an order when no return
// screen is there.
ContextoDevolucao* TF_DevolucaoDigitacaoPedido::devolucao() const { return F_DevolucaoMercadoria(); }

double TF_DevolucaoDigitacaoPedido::empresaParametros() const {
    // The return details show an order of their own: its company's parameters apply.
    if (SomenteLeitura || !devolucao()) return Registro.Q_Pedido["CODIGO_EMPRESA"].asFloat();
    return devolucao()->Empresa();
}

// Tells whether the order accepts changes, either as an existing row or as a new one. Handlers
// test this before writing to a field.
bool TF_DevolucaoDigitacaoPedido::emEdicao() const {
    const auto s = Registro.Q_Pedido.State();
    return s == db::DataSetState::Edit || s == db::DataSetState::Insert;
}

bool TF_DevolucaoDigitacaoPedido::TabelaPrecoHabilitada() const { return B_TabelaPreco->isEnabled(); }

// Gives 0, the restricted case, until FormShow has opened the permission query and also when the
// user has no employee row. Code that needs the real right must therefore run after that query is
// opened.
int TF_DevolucaoDigitacaoPedido::VisualizarPedidos() const {
    return Q_VerificaPermissao.Active() && !Q_VerificaPermissao.IsEmpty()
               ? Q_VerificaPermissao["VISUALIZAR_PEDIDOS"].asInteger()
               : 0;
}

void TF_DevolucaoDigitacaoPedido::FocaEquipeVenda() {
    if (dbEquipeVenda->isEnabled()) dbEquipeVenda->setFocus();
}

// Looks the client up from the entity code now in the field. The order's CODIGO_CLIENTE is filled
// in only once the checks in DBEdit4Exit have passed, so during an exit it can still be that of
// the earlier client.
double TF_DevolucaoDigitacaoPedido::codigoClienteEntidade() const {
    return refaturamento::CodigoClienteDaEntidade(banco(), Registro.Q_Pedido["CODIGO_ENTIDADE_CLIENTE"].value());
}

double TF_DevolucaoDigitacaoPedido::codigoRepresentanteEntidade() const {
    return refaturamento::CodigoRepresentanteDaEntidade(banco(), Registro.Q_Pedido["CODIGO_ENTIDADE_REPRESENTANTE"].value());
}

// Runs a search and treats the chosen code as if it had been typed: the value goes into the
// field's column of the order and the field's exit method does the checks and fills the
// description. An exception from that method reaches the caller, with the chosen code already in
// the record.
void TF_DevolucaoDigitacaoPedido::pesquisa(ui::DBEdit* Campo, const std::string& Sql, int Resultado,
                                           void (TF_DevolucaoDigitacaoPedido::*Saida)(QObject*),
                                           const ParametrosPesquisa& Parametros) {
    if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::create<TF_PesquisaGlobal2>(nullptr);
    ParametrosPesquisa usados;
    // Callers may list more parameters than a variant of the SQL uses; only those found in the
    // text are passed on. The search looks for the name between ":" and "::", so :E does not match
    // inside :EMPRESA. A parameter written without a cast would not be found and would be left
    // out.
    for (const auto& p : Parametros)
        if (Sql.find(":" + p.first + "::") != std::string::npos) usados.push_back(p);
    const db::Value v = F_PesquisaGlobal2->Open(Sql, Resultado, 1, 1, pgWordSearch, usados);
    // An empty result means that nothing was chosen, so the order keeps its value and the exit
    // method is not run.
    if (v.isNullOrEmpty()) return;
    db::Query& p = Registro.Q_Pedido;
    // Setting a field needs the record in edit mode, and a search button can be pressed while the
    // order is at rest.
    if (!emEdicao()) p.Edit();
    p.FieldByName(Campo->dataField().toStdString()).setValue(v);
    (this->*Saida)(Campo);
}

// Keeps the field, its colour and its search button in step, so a closed field cannot be changed
// through the button. Botao may be null for a field without one.
void TF_DevolucaoDigitacaoPedido::campoAtivo(ui::DBEdit* Campo, ui::SpeedButton* Botao, bool Ativo) {
    Campo->setEnabled(Ativo);
    Campo->setColor(Ativo ? kCorBranca : kCorCinza);
    if (Botao) Botao->setEnabled(Ativo);
}

// The delivery date can be typed only while its box is ticked, and the colour shows it. The date
// itself is not touched here; CheckBox1Click clears it.
void TF_DevolucaoDigitacaoPedido::layDataEntrega() {
    const bool marcado = CheckBox1->Checked();
    DBDateEdit2->setEnabled(marcado);
    DBDateEdit2->setColor(marcado ? kCorBranca : kCorCinza);
}

// ---- Show ----

void TF_DevolucaoDigitacaoPedido::FormShow(QObject* Sender) {
    // The steps below depend on one another: the parameters choose the panels, the client query
    // tells whether sections exist, and the permission query must be open before VisualizarPedidos
    // is used. B_NovoClick calls this method again for a new order, so each control has to be set
    // in both directions and not just switched on.
    TF_DetailGrid2::FormShow(Sender);
    db::Query& p = Registro.Q_Pedido;
    db::Query par;
    Abre(par,
         "SELECT FILTRO_CATEGORIA_PEDIDO, FILTRO_DIGITACAO_PEDIDO::varchar AS FILTRO_DIGITACAO_PEDIDO"
         " FROM ORBEK_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E::double precision",
         {{"E", db::Value(empresaParametros())}});
    // Without a parameter row the category filter is 0, the agent's categories, and the entry mode
    // is empty. An empty mode then behaves as anything other than "E": the region panel is shown
    // and not the team panel.
    vFiltroCategoriaVenda = par.IsEmpty() ? 0 : par["FILTRO_CATEGORIA_PEDIDO"].asInteger();
    vFiltro_digitacao_pedido_ = par.IsEmpty() ? std::string() : par["FILTRO_DIGITACAO_PEDIDO"].asString();
    PanelEquipe->setVisible(vFiltro_digitacao_pedido_ == "E");
    PanelRegiao->setVisible(vFiltro_digitacao_pedido_ != "E");
    tabela_preco_descentralizada = static_cast<int>(numero(refaturamento::Primeiro(banco(), 
        "SELECT TABELA_PRECO_DESCENTRALIZADA FROM ORBEK_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E::double precision",
        {{"E", p["CODIGO_EMPRESA"].value()}})));
    // A setting that is not there stays an empty optional, which the item check reads as no limit.
    const db::Value limite = LeConfiguracao("limite_itens_pedido");
    LimiteItensPedido = limite.isNull() ? std::nullopt : std::optional<int>(static_cast<int>(limite.toDouble()));

    // An existing order ticks the delivery box from its own date and shows the discounts its agent
    // and client allow. In the other states the discount tab starts hidden, and leaving the agent
    // or client field brings it up when a discount applies.
    if (p.State() == db::DataSetState::Edit) {
        CheckBox1->setChecked(!p["DATA_ENTREGA"].isNull());
        Visualiza_Descontos();
    } else {
        PageControl1->setPageVisible(TabDescontos, false);
    }
    layDataEntrega();

    DBEdit2->setFocus();
    PanelSecao->setVisible(false);
    // Must come before TEM_SECAO is read below. A client that is not found counts as having no
    // sections, and the section panel, hidden just above, then stays hidden.
    abreCliente();
    const int temSecao = Q_Cliente.IsEmpty() ? 0 : Q_Cliente["TEM_SECAO"].asInteger();
    if (emEdicao()) {
        PanelSecao->setVisible(temSecao > 0);
        if (p.State() == db::DataSetState::Insert) campoAtivo(DBEdit5, B_TabelaPreco, temSecao <= 0);
    }

    abreSituacao();
    abreItens();
    abrePeso();
    Abre(Q_VerificaPermissao,
         "SELECT COALESCE(VISUALIZAR_PEDIDOS, 0) AS VISUALIZAR_PEDIDOS FROM ORBEK_RH.FUNCIONARIO"
         " WHERE USERNAME = :USUARIO::varchar",
         {{"USUARIO", db::Value(UsuarioBanco())}});

    campoAtivo(DBEdit5, B_TabelaPreco, Q_Item_Pedido.IsEmpty());
    campoAtivo(DBEdit5, B_TabelaPreco, p["TABELA_CLIENTE"].isNull());

    // A new order leaves the payment condition open to everyone. On an existing order it can be
    // changed only by users whose VISUALIZAR_PEDIDOS is 1, which is why the permission query is
    // opened before this line.
    const bool condicao = p.State() == db::DataSetState::Insert || VisualizarPedidos() == 1;
    campoAtivo(DBEdit6, B_Condicao, condicao);

    PageControl1->setActivePage(TabProdutos);
    B_Devolucao->setVisible(false);
    B_Devolucao->setEnabled(false);
    const bool faturamento =
        numero(refaturamento::Primeiro(banco(), "SELECT HABILITA_CRITERIO_FATURAMENTO FROM ORBEK_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E::double precision",
                        {{"E", p["CODIGO_EMPRESA"].value()}})) == 1;
    // The columns are looked up by field name, so changing their position in the grid does no harm
    // and a column that is not there is skipped.
    for (const char* c : {"UNIDADE_MEDIDA_FATURAMENTO", "QUANTIDADE_FATURAMENTO", "VALOR_UNITARIO_FATURAMENTO"})
        if (ui::GridColumn* col = DBGrid1->columnByField(QString::fromUtf8(c))) col->setVisible(faturamento);

    db::Query agente;
    // Finds out whether the logged-in user is an agent, by way of the entity that the employee and
    // the agent share. The result decides who may be chosen as the order's agent.
    Abre(agente,
         "SELECT E.CODIGO_ENTIDADE, R.CODIGO_REPRESENTANTE, R.TIPO_AGENTE::varchar AS TIPO_AGENTE, E.FANTASIA::varchar AS FANTASIA"
         " FROM ORBEK_FIN.REPRESENTANTE R JOIN ORBEK_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE"
         " JOIN ORBEK_RH.FUNCIONARIO F ON F.ID_ENTIDADE = E.ID_ENTIDADE WHERE F.USERNAME = :USUARIO::varchar",
         {{"USUARIO", db::Value(UsuarioBanco())}});
    const bool inserindo = p.State() == db::DataSetState::Insert;
    if (!agente.IsEmpty()) {
        vRepresentanteDigitando = true;
        vCodigoRepresentanteConectado = agente["CODIGO_ENTIDADE"].asFloat();
        vTipoRepresentante = agente["TIPO_AGENTE"].asString();
        if (vFiltro_digitacao_pedido_ == "E") {
            // The user's own agent is filled in on a new order only, so opening an existing order
            // does not change whose order it is. All three fields are set together to keep code,
            // entity and name in agreement.
            if (inserindo) {
                p["CODIGO_ENTIDADE_REPRESENTANTE"].setValue(agente["CODIGO_ENTIDADE"].value());
                p["CODIGO_REPRESENTANTE"].setValue(agente["CODIGO_REPRESENTANTE"].value());
                p["NOME_FANTASIA_REPRESENTANTE"].setValue(agente["FANTASIA"].value());
            }
            // An agent of type "S" or "G" may enter another agent. For other types the field is
            // read-only and grey, and the search button is off so it cannot be used to get round
            // that.
            const bool outro = vTipoRepresentante == "S" || vTipoRepresentante == "G";
            DBEdit1->setReadOnly(!outro);
            DBEdit1->setColor(outro ? kCorBranca : kCorCinza);
            B_Representante->setEnabled(outro);
        }
    } else {
        // A user who is not an agent has to choose one, so a new order starts with the three agent
        // fields empty. The field is opened again explicitly, since an earlier showing may have
        // closed it.
        vRepresentanteDigitando = false;
        if (inserindo) {
            p["CODIGO_ENTIDADE_REPRESENTANTE"].clear();
            p["NOME_FANTASIA_REPRESENTANTE"].clear();
            p["CODIGO_REPRESENTANTE"].clear();
        }
        DBEdit1->setReadOnly(false);
        DBEdit1->setColor(kCorBranca);
        B_Representante->setEnabled(true);
    }
    if (SomenteLeitura) {
        // The view keeps every editing control off, whatever the show opened again.
        HabilitaControles(this, false);
        B_Sair->setEnabled(true);
    }
}

// Finds the client by entity code and counts its sections. If an entity has more than one client
// row, the one with the lowest CODIGO_CLIENTE comes first and is the one used.
void TF_DevolucaoDigitacaoPedido::abreCliente() {
    Abre(Q_Cliente,
         "SELECT C.ID_ENTIDADE, C.CGC AS CGC_MATRIZ, C.CODIGO_CLIENTE, E.FANTASIA::varchar AS FANTASIA,"
         " C.SEQUENCIAL_TABELA_PRECO, (SELECT COUNT(*) FROM ORBEK_VEN.SECAO_COMERCIAL_CLIENTE S"
         " WHERE S.CODIGO_CLIENTE = C.CODIGO_CLIENTE)::double precision AS TEM_SECAO"
         " FROM ORBEK_FIN.CLIENTE C JOIN ORBEK_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE"
         " WHERE E.CODIGO_ENTIDADE = :E::double precision ORDER BY C.CODIGO_CLIENTE",
         {{"E", Registro.Q_Pedido["CODIGO_ENTIDADE_CLIENTE"].value()}});
}

// Reads the client's credit position and writes it on the label. The debt adds the open value of
// all the client's titles and of its post-dated cheques, and pending orders are asked for with
// this order's number as a parameter. It has to be called again whenever the client changes, as
// the label does not follow the record.
void TF_DevolucaoDigitacaoPedido::abreSituacao() {
    const db::Query& p = Registro.Q_Pedido;
    Abre(Q_Situacao,
         "SELECT COALESCE(C.LIMITE_CREDITO, 0)::double precision AS LIMITE_CREDITO,"
         " (COALESCE((SELECT SUM(PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER, DATE_TRUNC('day', LOCALTIMESTAMP)::timestamp))"
         "   FROM ORBEK_FIN.TITULO_RECEBER T WHERE T.CODIGO_CLIENTE = C.CODIGO_CLIENTE), 0)"
         "  + PKG_CHEQUE_PRE.VALOR_ABERTO(C.CODIGO_CLIENTE, DATE_TRUNC('day', LOCALTIMESTAMP)::timestamp))::double precision AS LIMITE_DEBITO,"
         " COALESCE(S.LIMITE_PEDIDO, 0)::double precision AS LIMITE_PEDIDO, S.DESCRICAO::varchar AS DESCRICAO,"
         " PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, :EMPRESA::double precision, :PEDIDO::double precision) AS PENDENTES"
         " FROM ORBEK_FIN.CLIENTE C LEFT JOIN ORBEK_FIN.SITUACAO_CLIENTE S ON S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE"
         " WHERE C.CODIGO_CLIENTE = :CLIENTE::double precision",
         {{"CLIENTE", db::Value(codigoClienteEntidade())}, {"EMPRESA", p["CODIGO_EMPRESA"].value()},
          {"PEDIDO", p["SEQUENCIAL_PEDIDO"].value()}});
    // Without a client the label is emptied, so the figures of the client shown before do not stay
    // on screen.
    if (Q_Situacao.IsEmpty()) {
        Label_Situacao->setText({});
        return;
    }
    const double credito = Q_Situacao["LIMITE_CREDITO"].asFloat(), debito = Q_Situacao["LIMITE_DEBITO"].asFloat();
    // The balance takes off the open debt and the pending orders: a credit of 10,000.00 with
    // 3,000.00 open and 2,000.00 pending leaves 5,000.00. It can be negative, and it is only shown
    // here, with no refusal based on it.
    const double saldo = credito - debito - Q_Situacao["PENDENTES"].asFloat();
    Label_Situacao->setText(ui::u("Situação do Cliente: ") + ui::qs(Q_Situacao["DESCRICAO"].asString()) +
                            ui::u("  Crédito ") + valorTela(credito) +
                            ui::u("  Débito ") + valorTela(debito) +
                            ui::u("  Limite Pedido ") +
                            valorTela(Q_Situacao["LIMITE_PEDIDO"].asFloat()) +
                            ui::u("  Saldo ") + valorTela(saldo));
}

// Reads the items again from the database, which throws away the position and any row being
// edited. Callers that need the same item afterwards must keep its key first, as the AfterPost
// routine does.
void TF_DevolucaoDigitacaoPedido::abreItens() {
    Q_Item_Pedido.Close();
    Q_Item_Pedido.ParamByName("SEQUENCIAL_PEDIDO").setValue(Registro.Q_Pedido["SEQUENCIAL_PEDIDO"].value());
    Q_Item_Pedido.Open();
    // The formats are applied after each opening because they belong to the fields of the opened
    // result. The names are looked up softly, so one that is missing is passed over.
    for (const char* c : {"VALOR_TOTAL", "DESCONTO"})
        if (db::Field* f = Q_Item_Pedido.FindField(c)) f->setDisplayFormat("#,###,###,##0.00");
    for (const char* c : {"VALOR_UNITARIO", "VALOR_TOTAL_GERAL", "PRECO_CUSTO", "QUANTIDADE", "VALOR_UNITARIO_FATURAMENTO",
                          "QUANTIDADE_FATURAMENTO"})
        if (db::Field* f = Q_Item_Pedido.FindField(c)) f->setDisplayFormat("###,##0.00");
    // Any row can give the order's total, since the query repeats it on each; with no rows the
    // label shows zero.
    const double total = Q_Item_Pedido.IsEmpty() ? 0 : Q_Item_Pedido["VALOR_TOTAL_GERAL"].asFloat();
    Label_Valor->setText(ui::u("Valor Total Pedido: ") + valorTela(total));
}

// Adds up the stored items in kilos: an item in "P" counts its quantity and any other its quantity
// times the net weight, so 10 kilos and 4 units of 2.5 give 20. Unposted edits are not included. A
// query with only an aggregate returns one row even for an order without items, so the result
// needs no test for being empty.
void TF_DevolucaoDigitacaoPedido::abrePeso() {
    Abre(Q_Peso,
         "SELECT COALESCE(SUM(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'P' THEN I.QUANTIDADE"
         " ELSE COALESCE(P.PESO_LIQUIDO, 0) * I.QUANTIDADE END), 0)::double precision AS PESO"
         " FROM ORBEK_VEN.ITEM_PEDIDO I LEFT JOIN ORBEK_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
         " WHERE I.SEQUENCIAL_PEDIDO = :P::double precision",
         {{"P", Registro.Q_Pedido["SEQUENCIAL_PEDIDO"].value()}});
    Label_Peso->setText(ui::u("Peso Total Pedido: ") + valorTela(Q_Peso["PESO"].asFloat()));
}

// ---- Field exits ----

void TF_DevolucaoDigitacaoPedido::DBEdit2Exit(QObject*) {
    db::Query& p = Registro.Q_Pedido;
    // Leaving the field while the order is at rest must not write to it. In edit mode the name is
    // looked up each time, so a company code that matches nothing also removes the old name.
    if (!emEdicao()) return;
    p["RAZAO_SOCIAL"].setValue(refaturamento::Primeiro(banco(), "SELECT RAZAO_SOCIAL::varchar FROM ORBEK_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E::double precision",
                                        {{"E", p["CODIGO_EMPRESA"].value()}}));
}

void TF_DevolucaoDigitacaoPedido::DBEdit4Exit(QObject*) {
    db::Query& p = Registro.Q_Pedido;
    // Leaving the field unfilled or without a change in the order skips the checks, so just
    // tabbing through it does not ask about orders of the same day again.
    if (p["CODIGO_ENTIDADE_CLIENTE"].isNull() || !HouveAlteracao(&p)) return;
    abreCliente();
    // The checks use the client and agent codes of the entities typed.
    const double cliente = codigoClienteEntidade();
    const double agente = codigoRepresentanteEntidade();
    // Another order of the client issued today needs the user's agreement; answering no stops the
    // exit. The day is compared as a range from midnight up to the next midnight, so the time of
    // issue does not matter, and this order itself is left out.
    if (refaturamento::TemLinha(banco(), "SELECT 1 FROM ORBEK_VEN.PEDIDO WHERE CODIGO_CLIENTE = :C::double precision"
                 " AND DATA_EMISSAO >= DATE_TRUNC('day', LOCALTIMESTAMP)"
                 " AND DATA_EMISSAO < DATE_TRUNC('day', LOCALTIMESTAMP) + INTERVAL '1 day'"
                 " AND SEQUENCIAL_PEDIDO <> :P::double precision",
                 {{"C", db::Value(cliente)}, {"P", p["SEQUENCIAL_PEDIDO"].value()}}) &&
        ui::confirm(ui::u(kPedidoMesmaData)) != ui::mrYes)
        Abort();
    // Only the newest entry in the block history counts, with undated entries placed last. A
    // client blocked and later released has a newer entry that is not "B" and is accepted, and so
    // is a client without any history.
    const db::Value tipo = refaturamento::Primeiro(banco(), "SELECT TIPO::varchar FROM ORBEK_FIN.HISTORICO_BLOQUEIO_CLIENTE"
                                    " WHERE CODIGO_CLIENTE = :C::double precision ORDER BY DATA DESC NULLS LAST LIMIT 1",
                                    {{"C", db::Value(cliente)}});
    if (!tipo.isNull() && tipo.toString() == "B") throw Refusal(kClienteBloqueado);
    // The client must be linked to the agent already in the order. Changing the agent afterwards
    // does not come through this check, as DBEdit1Exit does not repeat it.
    if (!refaturamento::TemLinha(banco(), "SELECT 1 FROM ORBEK_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = :C::double precision"
                  " AND CODIGO_REPRESENTANTE = :R::double precision",
                  {{"C", db::Value(cliente)}, {"R", db::Value(agente)}}))
        throw Refusal(kClienteOutroRepresentante);

    // The client's code and name are written once all the refusals above are behind, so a refused
    // client does not replace the accepted one in these two fields. Discounts and credit position
    // depend on the client and are refreshed right after.
    p["CODIGO_CLIENTE"].setAsFloat(cliente);
    p["NOME_FANTASIA_CLIENTE"].setValue(Q_Cliente.IsEmpty() ? db::Value() : Q_Cliente["FANTASIA"].value());
    Visualiza_Descontos();
    abreSituacao();

    const int temSecao = Q_Cliente.IsEmpty() ? 0 : Q_Cliente["TEM_SECAO"].asInteger();
    // A client without sections brings its own price table when the order has none yet. If it is
    // found, the field is closed so that the client's table is kept; otherwise it is opened for
    // typing. A client with sections is left out here because the table then comes with the
    // section, in DBEdit9Exit.
    if (temSecao == 0 && VazioOuZero(p["NUMERO_TABELA"])) {
        db::Query t;
        Abre(t,
             "SELECT T.NUMERO_TABELA, D.DESCRICAO::varchar AS DESCRICAO FROM ORBEK_FIN.CLIENTE C"
             " JOIN ORBEK_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = C.SEQUENCIAL_TABELA_PRECO"
             " LEFT JOIN ORBEK_VEN.TABELA_PRECO D ON D.NUMERO_TABELA = T.NUMERO_TABELA AND D.CODIGO_EMPRESA = :E::double precision"
             " WHERE C.CODIGO_CLIENTE = :C::double precision AND COALESCE(T.CANCELADA, 0) = 0",
             {{"C", db::Value(cliente)}, {"E", p["CODIGO_EMPRESA"].value()}});
        if (!t.IsEmpty()) {
            p["NUMERO_TABELA"].setValue(t["NUMERO_TABELA"].value());
            p["DESCRICAO_TABELA_PRECO"].setValue(t["DESCRICAO"].value());
            campoAtivo(DBEdit5, B_TabelaPreco, false);
        } else {
            campoAtivo(DBEdit5, B_TabelaPreco, true);
        }
    }
    // The payment condition is filled in only when the client's situation allows exactly one. With
    // two or more the choice is the user's, and with none the field stays empty. A condition
    // already in the order is not replaced.
    if (p["CODIGO_CONDICAO_PAGAMENTO"].asString().empty()) {
        db::Query c;
        Abre(c,
             "SELECT CP.CODIGO_CONDICAO_PAGAMENTO::varchar AS CODIGO, CP.DESCRICAO::varchar AS DESCRICAO"
             " FROM ORBEK_VEN.CONDICAO_PAGAMENTO CP JOIN ORBEK_FIN.CONDICAO_SITUACAO CS"
             " ON CS.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO"
             " JOIN ORBEK_FIN.CLIENTE C ON C.SEQUENCIAL_SITUACAO_CLIENTE = CS.SEQUENCIAL_SITUACAO_CLIENTE"
             " WHERE C.CODIGO_CLIENTE = :C::double precision",
             {{"C", db::Value(cliente)}});
        if (c.RecordCount() == 1) {
            p["CODIGO_CONDICAO_PAGAMENTO"].setValue(c["CODIGO"].value());
            p["DESCRICAO_CONDICAO_PAGAMENTO"].setValue(c["DESCRICAO"].value());
        }
    }
    // While the order has no payment kind, this decides where kinds come from: the client, if it
    // has any of its own, or else the agent. The flag then steers the search and the check of that
    // field.
    if (p["ID_ESPECIE_COBRANCA"].isNull()) {
        especie_pagamento_cliente_ =
            refaturamento::TemLinha(banco(), "SELECT 1 FROM ORBEK_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = :C::double precision",
                     {{"C", db::Value(cliente)}})
                ? 1
                : 0;
        if (especie_pagamento_cliente_ == 1) {
            db::Query e;
            Abre(e,
                 "SELECT X.ID_ESPECIE_COBRANCA, E.DESCRICAO::varchar AS DESCRICAO FROM ORBEK_FIN.ESPECIE_COBRANCA_CLIENTE X"
                 " JOIN ORBEK_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = X.ID_ESPECIE_COBRANCA"
                 " WHERE X.CODIGO_CLIENTE = :C::double precision AND X.PADRAO = 1",
                 {{"C", db::Value(cliente)}});
            // The kind is filled in when the client has exactly one marked as default. Several
            // defaults would leave no clear choice, so the field is then left to the user.
            if (e.RecordCount() == 1) {
                p["ID_ESPECIE_COBRANCA"].setValue(e["ID_ESPECIE_COBRANCA"].value());
                p["DESCRICAO_ESPECIE_COBRANCA"].setValue(e["DESCRICAO"].value());
            }
        }
    }
    // isVisibleTo tells whether the panel has been hidden on purpose, even if the form itself is
    // not on screen yet, whereas isVisible would then say no. Without an open section field the
    // focus goes on to the category.
    if (PanelSecao->isVisibleTo(this) && DBEdit9->isEnabled()) DBEdit9->setFocus();
    else if (DBEdit3->isEnabled()) DBEdit3->setFocus();
}

void TF_DevolucaoDigitacaoPedido::DBEdit1Exit(QObject*) {
    db::Query& p = Registro.Q_Pedido;
    if (VazioOuZero(p["CODIGO_ENTIDADE_REPRESENTANTE"]) || !HouveAlteracao(&p)) return;
    // In team mode the agent has to belong to a team that the user is linked to. The EXISTS keeps
    // the agent to one row even when several teams join them.
    if (vFiltro_digitacao_pedido_ == "E") {
        std::string sql =
            "SELECT R.CODIGO_REPRESENTANTE, R.RAZAO_SOCIAL::varchar AS RAZAO_SOCIAL, R.NOME_FANTASIA::varchar AS NOME_FANTASIA"
            " FROM ORBEK_FIN.REPRESENTANTE R JOIN ORBEK_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE"
            " WHERE E.CODIGO_ENTIDADE = :E::double precision AND EXISTS (SELECT 1 FROM ORBEK_VEN.EQUIPE_VENDA_MEMBRO M"
            " JOIN ORBEK_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA"
            " JOIN ORBEK_VEN.EQUIPE_VENDA EV ON EV.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA"
            " WHERE M.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE AND U.USERNAME = :USUARIO::varchar";
        // A team already chosen narrows the check to that team. The EQUIPE value below is passed
        // either way, although the SQL names it only in this case.
        if (!VazioOuZero(p["CODIGO_EQUIPE_VENDA"])) sql += " AND EV.CODIGO_EQUIPE_VENDA = :EQUIPE::varchar";
        sql += ")";
        db::Query r;
        Abre(r, sql,
             {{"E", p["CODIGO_ENTIDADE_REPRESENTANTE"].value()}, {"USUARIO", db::Value(UsuarioBanco())},
              {"EQUIPE", db::Value(p["CODIGO_EQUIPE_VENDA"].asString())}});
        if (r.IsEmpty()) {
            ui::warning(ui::u(kRepresentanteForaEquipe));
            // The focus goes back to the agent field only for a user who is not an agent. The
            // Abort that follows stops the exit in both cases, after the warning has been shown.
            if (!vRepresentanteDigitando) DBEdit1->setFocus();
            Abort();
        }
        p["CODIGO_REPRESENTANTE"].setValue(r["CODIGO_REPRESENTANTE"].value());
        p["NOME_FANTASIA_REPRESENTANTE"].setValue(r["NOME_FANTASIA"].value());
    } else {
        // By region (and by any other entry): the agent of the entity typed.
        db::Query r;
        Abre(r,
             "SELECT R.CODIGO_REPRESENTANTE, E.FANTASIA::varchar AS FANTASIA FROM ORBEK_FIN.REPRESENTANTE R"
             " JOIN ORBEK_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE WHERE E.CODIGO_ENTIDADE = :E::double precision",
             {{"E", p["CODIGO_ENTIDADE_REPRESENTANTE"].value()}});
        // Outside team mode an unknown entity is not refused: the agent's code and name are
        // emptied instead, so the order does not keep those of the agent typed before.
        p["CODIGO_REPRESENTANTE"].setValue(r.IsEmpty() ? db::Value() : r["CODIGO_REPRESENTANTE"].value());
        p["NOME_FANTASIA_REPRESENTANTE"].setValue(r.IsEmpty() ? db::Value() : r["FANTASIA"].value());
    }
    // The order form takes the agent's default sale type, read with the CODIGO_REPRESENTANTE set
    // just above, so this must stay after both branches. The discounts also depend on the agent
    // and are worked out last.
    p["FORMA_PEDIDO"].setValue(refaturamento::Primeiro(banco(), "SELECT VENDA_PADRAO::varchar FROM ORBEK_FIN.REPRESENTANTE"
                                        " WHERE CODIGO_REPRESENTANTE = :R::double precision",
                                        {{"R", p["CODIGO_REPRESENTANTE"].value()}}));
    Visualiza_Descontos();
}

// A team counts only if the logged-in user is linked to it. If it is not found, the identifier and
// description are emptied and nothing is refused here, so the missing ID_EQUIPE_VENDA is what
// shows that the code typed is not valid.
void TF_DevolucaoDigitacaoPedido::dbEquipeVendaExit(QObject*) {
    db::Query& p = Registro.Q_Pedido;
    if (p["CODIGO_EQUIPE_VENDA"].asString().empty() || !HouveAlteracao(&p)) return;
    db::Query e;
    Abre(e,
         "SELECT EV.ID_EQUIPE_VENDA, EV.DESCRICAO::varchar AS DESCRICAO FROM ORBEK_VEN.EQUIPE_VENDA EV"
         " JOIN ORBEK_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA"
         " WHERE U.USERNAME = :USUARIO::varchar AND EV.CODIGO_EQUIPE_VENDA = :CODIGO::varchar",
         {{"USUARIO", db::Value(UsuarioBanco())}, {"CODIGO", db::Value(p["CODIGO_EQUIPE_VENDA"].asString())}});
    p["DESCRICAO_EQUIPE_VENDA"].setValue(e.IsEmpty() ? db::Value() : e["DESCRICAO"].value());
    p["ID_EQUIPE_VENDA"].setValue(e.IsEmpty() ? db::Value() : e["ID_EQUIPE_VENDA"].value());
}

void TF_DevolucaoDigitacaoPedido::DBEdit7Exit(QObject*) {
    db::Query& p = Registro.Q_Pedido;
    if (!emEdicao()) return;
    const db::Value regiao = p["SEQUENCIAL_REGIAO_VENDA"].value();
    // A user with the wider viewing right may type any region. The name is simply looked up, and a
    // code without a region leaves the name empty.
    if (VisualizarPedidos() != 0) {
        p["REGIAO_VENDA"].setValue(refaturamento::Primeiro(banco(), "SELECT DESCRICAO::varchar FROM ORBEK_FIN.REGIAO_VENDA"
                                            " WHERE SEQUENCIAL_REGIAO_VENDA = :R::double precision",
                                            {{"R", regiao}}));
        return;
    }
    // An empty or zero region is allowed here and also clears the name, so the old name does not
    // stand beside an empty code.
    if (VazioOuZero(p["SEQUENCIAL_REGIAO_VENDA"])) {
        p["REGIAO_VENDA"].clear();
        return;
    }
    const db::Value nome = refaturamento::Primeiro(banco(), "SELECT RV.DESCRICAO::varchar FROM ORBEK_FIN.REGIAO_VENDA RV JOIN ORBEK_FIN.REGIAO_USUARIO RU"
                                    " ON RU.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA"
                                    " WHERE RV.SEQUENCIAL_REGIAO_VENDA = :R::double precision AND RU.USUARIO = :U::varchar",
                                    {{"R", regiao}, {"U", db::Value(UsuarioBanco())}});
    // The name is written before the refusal, so a region that is not the user's shows no name
    // while the focus goes back to the field.
    p["REGIAO_VENDA"].setValue(nome);
    if (nome.isNull()) {
        DBEdit7->setFocus();
        Abort();  // a region not linked to the user: refused without a message
    }
}

void TF_DevolucaoDigitacaoPedido::DBEdit9Exit(QObject*) {
    db::Query& p = Registro.Q_Pedido;
    if (p["ID_SECAO_COMERCIAL"].isNull() || !HouveAlteracao(&p)) return;
    db::Query s;
    Abre(s,
         "SELECT S.DESCRICAO_SECAO_COMERCIAL::varchar AS DESCRICAO_SECAO_COMERCIAL, T.NUMERO_TABELA,"
         " T.DESCRICAO::varchar AS DESCRICAO_TABELA_PRECO FROM ORBEK_VEN.SECAO_COMERCIAL_CLIENTE SC"
         " JOIN ORBEK_VEN.SECAO_COMERCIAL S ON S.ID_SECAO_COMERCIAL = SC.ID_SECAO_COMERCIAL"
         " LEFT JOIN ORBEK_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = SC.SEQUENCIAL_TABELA_PRECO"
         " WHERE SC.CODIGO_CLIENTE = :C::double precision AND SC.ID_SECAO_COMERCIAL = :S::double precision",
         {{"C", db::Value(codigoClienteEntidade())}, {"S", p["ID_SECAO_COMERCIAL"].value()}});
    // A section that the client does not have is ignored: the descriptions and the price table
    // stay as they were.
    if (s.IsEmpty()) return;
    p["DESCRICAO_SECAO_COMERCIAL"].setValue(s["DESCRICAO_SECAO_COMERCIAL"].value());
    // The section decides the price table, and this replaces one chosen before. The section's
    // table is joined on the left, so a section without one empties the number and the
    // description.
    p["NUMERO_TABELA"].setValue(s["NUMERO_TABELA"].value());
    p["DESCRICAO_TABELA_PRECO"].setValue(s["DESCRICAO_TABELA_PRECO"].value());
}

void TF_DevolucaoDigitacaoPedido::DBEdit3Exit(QObject*) {
    db::Query& p = Registro.Q_Pedido;
    if (VazioOuZero(p["SEQUENCIAL_CATEGORIA_PEDIDO"]) || !HouveAlteracao(&p)) return;
    // The filter gives the SQL that matches the categories allowed. An empty text means that no
    // check is defined for this filter; the code typed is then accepted and its description is not
    // looked up.
    const std::string sql = refaturamento::SqlCategoriaDoPedido(vFiltroCategoriaVenda);
    if (sql.empty()) return;
    const db::Value descricao =
        refaturamento::Primeiro(banco(), sql, {{"AGENTE", db::Value(codigoRepresentanteEntidade())}, {"CLIENTE", db::Value(codigoClienteEntidade())},
                       {"EMPRESA", p["CODIGO_EMPRESA"].value()}, {"CAT", p["SEQUENCIAL_CATEGORIA_PEDIDO"].value()}});
    // Not finding the description means the category is not allowed for the agent, the client or
    // the company. The focus is put back before Abort ends the exit.
    if (descricao.isNull()) {
        ui::warning(ui::u(kCategoriaNaoPertence));
        DBEdit3->setFocus();
        Abort();
    }
    p["DESCRICAO_CATEGORIA"].setValue(descricao);
}

void TF_DevolucaoDigitacaoPedido::DBEdit5Exit(QObject*) {
    db::Query& p = Registro.Q_Pedido;
    if (VazioOuZero(p["NUMERO_TABELA"]) || !HouveAlteracao(&p)) return;
    // When tables are kept per company, the same table number can exist in several companies, so
    // the link to the agent is tested within the order's company.
    const std::string daEmpresa = tabela_preco_descentralizada == 1 ? " AND T.CODIGO_EMPRESA = :E::double precision" : "";
    if (!refaturamento::TemLinha(banco(), "SELECT 1 FROM ORBEK_VEN.TABELA_PRECO T JOIN ORBEK_VEN.TABELA_PRECO_REPRESENTANTE TR"
                  " ON TR.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO WHERE T.NUMERO_TABELA = :N::double precision"
                  " AND TR.CODIGO_REPRESENTANTE = :R::double precision" + daEmpresa,
                  {{"N", p["NUMERO_TABELA"].value()}, {"R", db::Value(codigoRepresentanteEntidade())},
                   {"E", p["CODIGO_EMPRESA"].value()}}))
        throw Refusal(kTabelaOutroRepresentante);
    // The description is looked up by number and company in both modes. If the company has no
    // table of that number, the description becomes empty, although the number has passed the
    // check.
    p["DESCRICAO_TABELA_PRECO"].setValue(refaturamento::Primeiro(banco(), "SELECT DESCRICAO::varchar FROM ORBEK_VEN.TABELA_PRECO WHERE NUMERO_TABELA ="
                                                  " :N::double precision AND CODIGO_EMPRESA = :E::double precision",
                                                  {{"N", p["NUMERO_TABELA"].value()}, {"E", p["CODIGO_EMPRESA"].value()}}));
}

void TF_DevolucaoDigitacaoPedido::DBEdit6Exit(QObject*) {
    db::Query& p = Registro.Q_Pedido;
    // The code is handled as text, and both an empty text and "0" mean none chosen. Unlike the
    // other exits, this one does not ask whether the order has changed, so the condition is tested
    // again on each exit.
    const std::string codigo = p["CODIGO_CONDICAO_PAGAMENTO"].asString();
    if (codigo.empty() || codigo == "0") return;
    const db::Value descricao =
        refaturamento::Primeiro(banco(), "SELECT CP.DESCRICAO::varchar FROM ORBEK_VEN.CONDICAO_PAGAMENTO CP JOIN ORBEK_FIN.CONDICAO_SITUACAO CS"
                 " ON CS.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO"
                 " JOIN ORBEK_FIN.CLIENTE C ON C.SEQUENCIAL_SITUACAO_CLIENTE = CS.SEQUENCIAL_SITUACAO_CLIENTE"
                 " WHERE C.CODIGO_CLIENTE = :C::double precision AND CP.CODIGO_CONDICAO_PAGAMENTO::varchar = :CODIGO::varchar",
                 {{"C", db::Value(codigoClienteEntidade())}, {"CODIGO", db::Value(codigo)}});
    // The refusal comes before the record is put in edit mode, so leaving the field with a
    // condition that is not allowed does not start an edit on an order at rest.
    if (descricao.isNull()) throw Refusal(kCondicaoNaoAutorizada);
    if (!emEdicao()) p.Edit();
    p["DESCRICAO_CONDICAO_PAGAMENTO"].setValue(descricao);
}

void TF_DevolucaoDigitacaoPedido::DBEdit11Exit(QObject*) {
    db::Query& p = Registro.Q_Pedido;
    if (VazioOuZero(p["ID_ESPECIE_COBRANCA"]) || !HouveAlteracao(&p)) return;
    const db::Value especie = p["ID_ESPECIE_COBRANCA"].value();
    // The kind is tested against the same owner the search used, the client or the agent, and the
    // refusal names the one that applies.
    if (especie_pagamento_cliente_ == 1) {
        if (!refaturamento::TemLinha(banco(), "SELECT 1 FROM ORBEK_FIN.ESPECIE_COBRANCA_CLIENTE WHERE ID_ESPECIE_COBRANCA = :S::double precision"
                      " AND CODIGO_CLIENTE = :C::double precision",
                      {{"S", especie}, {"C", db::Value(codigoClienteEntidade())}}))
            throw Refusal(kEspecieNaoAutorizadaCliente);
    } else if (!refaturamento::TemLinha(banco(), "SELECT 1 FROM ORBEK_FIN.ESPECIE_COBRANCA_REPRES WHERE ID_ESPECIE_COBRANCA = :S::double precision"
                         " AND CODIGO_REPRESENTANTE = :R::double precision",
                         {{"S", especie}, {"R", db::Value(codigoRepresentanteEntidade())}})) {
        throw Refusal(kEspecieOutroRepresentante);
    }
    p["DESCRICAO_ESPECIE_COBRANCA"].setValue(refaturamento::Primeiro(banco(), 
        "SELECT DESCRICAO::varchar FROM ORBEK_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :S::double precision",
        {{"S", especie}}));
}

// Ticking the box opens the date and moves the focus there. Clearing it also empties the stored
// date, so an order without the tick does not keep a hidden delivery date. The focus then goes to
// the agent on a new order and to the category on an existing one.
void TF_DevolucaoDigitacaoPedido::CheckBox1Click(QObject*) {
    db::Query& p = Registro.Q_Pedido;
    layDataEntrega();
    if (CheckBox1->Checked()) {
        DBDateEdit2->setFocus();
        return;
    }
    if (emEdicao()) p["DATA_ENTREGA"].clear();
    if (p.State() == db::DataSetState::Insert) DBEdit1->setFocus();
    else DBEdit3->setFocus();
}

// Shows just the discounts the agent may give and hides the tab when there are none. It runs on
// opening an existing order and after a change of agent or client, since both take part in the
// rule.
void TF_DevolucaoDigitacaoPedido::Visualiza_Descontos() {
    db::Query& p = Registro.Q_Pedido;
    db::Query d;
    // The SELECT 1 joined on the left to the agent gives one row even when the agent does not
    // exist. All the flags are then 0, and the fields can be read without testing for an empty
    // result.
    Abre(d,
         "SELECT COALESCE(R.DESCONTO_PROMOCIONAL, 0) AS PROMOCIONAL, COALESCE(R.DESCONTO_CONCEDIDO, 0) AS CONCEDIDO,"
         " COALESCE(R.DESCONTO_ESPECIAL, 0) AS ESPECIAL,"
         " COALESCE((SELECT C.PERMITIR_DESCONTO_ESPECIAL FROM ORBEK_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :C::double precision), 0)"
         "   AS PERMITIR FROM (SELECT 1) X LEFT JOIN ORBEK_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = :R::double precision",
         {{"C", db::Value(codigoClienteEntidade())}, {"R", db::Value(codigoRepresentanteEntidade())}});
    const bool promocional = d["PROMOCIONAL"].asInteger() == 1;
    const bool concedido = d["CONCEDIDO"].asInteger() == 1;
    // The special discount needs two permissions, the client's and the agent's. With the agent at
    // 1 and the client at 0 it stays hidden.
    const bool especial = d["PERMITIR"].asInteger() == 1 && d["ESPECIAL"].asInteger() == 1;
    const bool algum = promocional || concedido || especial;
    PageControl1->setPageVisible(TabDescontos, algum);
    if (!algum) return;
    const bool editando = emEdicao() && !SomenteLeitura;  // the read-only view changes nothing
    Label_Promocional->setVisible(promocional);
    DBEdit_Promocional->setVisible(promocional);
    // A discount that is not allowed is set to 0 while the order is being edited, so a value left
    // from an earlier agent or client does not stay in the order behind a hidden field. The same
    // is done for the other two below.
    if (!promocional && editando) p["DESCONTO_PROMOCIONAL"].setAsFloat(0);
    Label_Financeiro->setVisible(concedido);
    DBEdit_Financeiro->setVisible(concedido);
    if (!concedido && editando) p["DESCONTO_DUPLICATA"].setAsFloat(0);
    Label_Especial->setVisible(especial);
    DBEdit_Especial->setVisible(especial);
    if (!especial && editando) p["DESCONTO_ESPECIAL"].setAsFloat(0);
}

// Says whether posted items are checked against the price list. A missing setting, a value other
// than 1 and a failure while reading it all give false, and the price steps in the item's
// BeforePost are then skipped.
bool TF_DevolucaoDigitacaoPedido::ValidaTabelaPreco() {
    try {
        const db::Value v = LeConfiguracao("utiliza_tabela_preco");
        return !v.isNull() && v.toDouble() == 1;
    } catch (...) {
        return false;
    }
}

// ---- Items ----

void TF_DevolucaoDigitacaoPedido::b_adicionaClick(QObject*) {
    // Copies the returned items into the order. The order must be stored before anything refers to
    // it, so the sequence is: order, its link to the return, the items, and then a fresh reading
    // of the grid. Without a return screen, or with the button off, only the reading is done.
    db::Query& p = Registro.Q_Pedido;
    ContextoDevolucao* d = devolucao();
    if (b_adiciona->isEnabled() && !b_adiciona->isHidden() && d) {
        if (emEdicao()) {
            Registro.GravaPedido();
            // One link per order and return, however often the items are added.
            banco().execute("INSERT INTO ORBEK_VEN.DEVOLUCAO_PEDIDO_REFATURADO (ID_DEVOLUCAO_PEDIDO_REFATURADO,"
                            " ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PEDIDO)"
                            " SELECT NEXTVAL('orbek_ven.sq_devolucao_pedido_refaturado'), $1::double precision, $2::double precision"
                            " WHERE NOT EXISTS (SELECT 1 FROM ORBEK_VEN.DEVOLUCAO_PEDIDO_REFATURADO WHERE ID_DEVOLUCAO_PEDIDO ="
                            " $1::double precision AND SEQUENCIAL_PEDIDO = $2::double precision)",
                            {db::Value(d->IdDevolucaoPedido()), p["SEQUENCIAL_PEDIDO"].value()});
            // The order goes back into edit mode after being stored, because the exit handlers and
            // the final save expect to find it there.
            p.Edit();
        }
        const db::Value pedido = p["SEQUENCIAL_PEDIDO"].value();
        for (const ItemDevolvido& item : d->Itens()) {
            const db::Value produto(item.SequencialProduto);
            // This flag is copied from the product onto the item, so a later change to the product
            // does not alter items already added.
            const db::Value permite = refaturamento::Primeiro(banco(), 
                "SELECT PERMITE_CARREGAR_PRODUCAO_DIA FROM ORBEK_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = :P::double precision",
                {{"P", produto}});
            bool existe = false;
            try {
                existe = refaturamento::TemLinha(banco(), "SELECT ID_ITEM_PEDIDO FROM ORBEK_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PRODUTO = :PR::double precision"
                                  " AND SEQUENCIAL_PEDIDO = :P::double precision",
                                  {{"PR", produto}, {"P", pedido}});
            } catch (const db::DatabaseError&) {
                existe = false;  // a failing look-up counts as none
            }
            // A product already on the order is left as it is, with any quantity or price the user
            // has typed. That is what allows the button to be used again after a deletion without
            // doubling the other items.
            if (existe) continue;
            const bool semFaturamento = item.UnidadeMedidaFaturamento.empty();
            const auto texto = [](const std::string& s) { return s.empty() ? db::Value() : db::Value(s); };
            // The item takes boxes as its quantity when its unit is "U" and the returned quantity
            // otherwise: 5 boxes weighing 60 kilos are stored as 5 in "U" or as 60 in "P". Without
            // an invoicing unit the unit price starts at 0, to be typed in the grid. Empty texts
            // are stored as null, and the table price is carried over only for re-invoicing.
            banco().execute(
                "INSERT INTO ORBEK_VEN.ITEM_PEDIDO (ID_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,"
                " VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, PERMITE_CARREGAR_PRODUCAO_DIA, EXPEDIDO,"
                " UNIDADE_MEDIDA_FATURAMENTO, VALOR_UNITARIO_FATURAMENTO, QUANTIDADE_FATURAMENTO, VALOR_UNITARIO_TABELA)"
                " VALUES ($1::double precision, $2::double precision, $3::double precision, $4::double precision,"
                " $5::double precision, $6::varchar, 'B', $7::double precision, 1, $8::varchar, $9::double precision,"
                " $10::double precision, $11::double precision)",
                {db::Value(ProximaSequencia("ORBEK_VEN.SQ_ITEM_PEDIDO")), pedido, produto,
                 db::Value(item.TipoUnidadeMedida == "U" ? item.QuantidadeCaixas : item.Quantidade),
                 db::Value(semFaturamento ? 0.0 : item.ValorUnitario), texto(item.TipoUnidadeMedida), permite,
                 texto(item.UnidadeMedidaFaturamento), db::Value(item.ValorUnitarioFaturamento),
                 db::Value(item.QuantidadeFaturamento),
                 d->TipoDevolucao() == kRefaturamento ? db::Value(item.ValorUnitarioTabela) : db::Value()});
        }
    }
    // The rows were inserted by direct SQL, outside the grid's query, so both the items and the
    // weight must be read again to show them.
    abreItens();
    abrePeso();
    if (!Q_Item_Pedido.IsEmpty()) Q_Item_Pedido.Edit();
    // The cursor is put on the quantity column so the user can type at once. The column is
    // searched for by identity because the grid takes an index, which would change if columns were
    // moved.
    if (ui::GridColumn* c = DBGrid1->columnByField(QStringLiteral("QUANTIDADE"))) {
        const auto& cols = DBGrid1->columns();
        for (std::size_t i = 0; i < cols.size(); ++i)
            if (cols[i] == c) DBGrid1->setSelectedIndex(static_cast<int>(i));
    }
    // Adding stays off until an item is deleted or a new order is started.
    b_adiciona->setEnabled(false);
    b_Composicao->setEnabled(true);
}

// Works out the line total for the screen while the row is being edited; it is not stored, and the
// reading after the post brings the SQL's own figure. The unit is compared with "UN", the screen's
// spelling, so this must run before BeforePost turns it into "U". For an item in kilos, 3.5 at
// 9.99 makes 34.965, shown as 34.96 because the total is cut and not rounded.
void TF_DevolucaoDigitacaoPedido::RecalculaTotalItem() {
    db::Query& i = Q_Item_Pedido;
    if (i.State() != db::DataSetState::Edit) return;
    const double quantidade = i["QUANTIDADE"].asFloat(), unitario = i["VALOR_UNITARIO"].asFloat();
    const bool unidades = i["TIPO_UNIDADE_MEDIDA"].asString() == "UN";
    i["VALOR_TOTAL"].setAsFloat(TruncaValor(2, unidades ? quantidade * i["PESO_BRUTO"].asFloat() * unitario
                                                        : unitario * quantidade));
}

// Any letter of "KG" or "UN", or the stored code "P", chooses the unit, in upper or lower case.
// Other keys change nothing, and outside an edit the field is left alone.
void TF_DevolucaoDigitacaoPedido::TeclaUnidade(QChar Tecla) {
    if (Q_Item_Pedido.State() != db::DataSetState::Edit) return;
    const QChar c = Tecla.toUpper();
    if (c == QLatin1Char('G') || c == QLatin1Char('K') || c == QLatin1Char('P'))
        Q_Item_Pedido["TIPO_UNIDADE_MEDIDA"].setAsString("KG");
    else if (c == QLatin1Char('N') || c == QLatin1Char('U'))
        Q_Item_Pedido["TIPO_UNIDADE_MEDIDA"].setAsString("UN");
}

// Checks and completes an item before it is posted. A refusal is an exception, which stops the
// post. The order of the steps matters: the unit is settled before the weight is worked out from
// it, and the old table price is saved before the price list writes over it, so that re-invoicing
// can put it back.
void TF_DevolucaoDigitacaoPedido::Q_Item_PedidoBeforePost() {
    db::Query& i = Q_Item_Pedido;
    const db::Query& p = Registro.Q_Pedido;
    // 1. The unit as stored.
    const std::string unidade = unidadeGravada(i["TIPO_UNIDADE_MEDIDA"].asString());
    i["TIPO_UNIDADE_MEDIDA"].setAsString(unidade);
    // 2. The item limit: the order's other stored items and this one.
    const double outros = numero(refaturamento::Primeiro(banco(), "SELECT COUNT(*) FROM ORBEK_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P::double precision"
                                          " AND ID_ITEM_PEDIDO <> :I::double precision",
                                          {{"P", p["SEQUENCIAL_PEDIDO"].value()}, {"I", i["SEQUENCIAL_ITEM_PEDIDO"].value()}}));
    // Only stored rows are counted, with this item left out by its key. Editing one item of an
    // order that is exactly at the limit is therefore still allowed.
    if (LimiteItensExcedido(static_cast<int>(outros), LimiteItensPedido)) throw Refusal(kLimiteItens, Refusal::Kind::Warning);
    // 3. The product must be on the order's price table.
    if (!refaturamento::TemLinha(banco(), "SELECT 1 FROM ORBEK_VEN.ITEM_PRECO WHERE SEQUENCIAL_PRODUTO = :PR::double precision"
                  " AND SEQUENCIAL_TABELA_PRECO = :T::double precision",
                  {{"PR", i["SEQUENCIAL_PRODUTO"].value()}, {"T", p["SEQUENCIAL_TABELA_PRECO"].value()}}))
        throw Refusal(kProdutoForaTabela);
    // 4. The table price the item had.
    const db::Value tabelaAnterior = i["VALOR_UNITARIO_TABELA"].value();
    // Stays 0 when price lists are not in use or when the price function returns no row. The last
    // step of this method may store it as the table price.
    double precoMinimo = 0;
    // 5. The price list.
    if (ValidaTabelaPreco()) {
        db::Query t;
        Abre(t, "SELECT TIPO_PRECO::varchar AS TIPO_PRECO FROM ORBEK_VEN.TABELA_PRECO WHERE SEQUENCIAL_TABELA_PRECO = :T::double precision",
             {{"T", p["SEQUENCIAL_TABELA_PRECO"].value()}});
        const std::string tipoPreco = t.IsEmpty() ? std::string() : t["TIPO_PRECO"].asString();
        const double vista = numero(LeConfiguracao("condicao_pagamento_vista"));
        // For price types "CA" and "CO" the condition set in condicao_pagamento_vista is used in
        // place of the order's own. If that setting is missing or 0, the order's condition applies
        // to these types as well.
        const double condicaoVista = tipoPreco == "CA" || tipoPreco == "CO" ? vista : 0;
        const double quantidade = i["QUANTIDADE"].asFloat();
        // The price function takes a weight. A quantity in "P" already is one, and any other is
        // multiplied by PESO_BRUTO: 10 units of 2.5 are passed as 25.
        const double peso = unidade == "P" ? quantidade : quantidade * i["PESO_BRUTO"].asFloat();
        db::Query ppl;
        Abre(ppl,
             "SELECT * FROM PKG_TABELA_PRECO.PPL_TABELA_PRECO(:T::double precision, :PR::double precision, :E::double precision,"
             " :C::double precision, :CP::double precision, :D::timestamp, :L::double precision, :RG::double precision,"
             " :R::double precision, :ES::double precision, :S::double precision, :PESO::double precision)",
             {{"T", p["SEQUENCIAL_TABELA_PRECO"].value()}, {"PR", i["SEQUENCIAL_PRODUTO"].value()},
              {"E", p["CODIGO_EMPRESA"].value()}, {"C", p["CODIGO_CLIENTE"].value()},
              {"CP", condicaoVista != 0 ? db::Value(condicaoVista) : p["SEQUENCIAL_CONDICAO_PAGAMENTO"].value()},
              {"D", p["DATA_EMISSAO"].value()}, {"L", db::Value(double(sequencial_linha))},
              {"RG", p["SEQUENCIAL_REGIAO_VENDA"].value()}, {"R", p["CODIGO_REPRESENTANTE"].value()},
              {"ES", p["ID_ESPECIE_COBRANCA"].value()}, {"S", p["ID_SECAO_COMERCIAL"].value()}, {"PESO", db::Value(peso)}});
        // The typed price and the floors are both cut to cents before they are compared, so
        // fractions of a cent cannot cause a refusal: a floor of 12.349 is taken as 12.34 and a
        // typed 12.34 passes. The tiny amount added in TruncaValor makes up for binary fractions,
        // as 0.29 times 100 comes out just under 29 and would otherwise be cut to 0.28.
        const double unitario = TruncaValor(2, i["VALOR_UNITARIO"].asFloat());
        const auto trunca = [&](const char* c) { return TruncaValor(2, ppl[c].asFloat()); };
        const auto recusaPreco = [](double Piso) { throw Refusal(MensagemValorMinimo(Piso), Refusal::Kind::Warning); };
        precoMinimo = ppl.IsEmpty() ? 0 : ppl["PRECO_MINIMO"].asFloat();
        // A table that rests on a base table is checked against base prices. The product must
        // exist in the base table too, otherwise there is nothing to compare with and the item is
        // refused.
        if (!ppl.IsEmpty() && ppl["TABELA_PRECO_BASE"].asFloat() != 0) {
            if (ppl["SEQUENCIAL_PRODUTO_BASE"].isNull())
                throw Refusal(MensagemProdutoTabelaBase(i["CODIGO_PRODUTO"].asString(), ppl["NUMERO_TABELA_BASE"].asString()),
                              Refusal::Kind::Warning);
            // A price below the base can still pass. A released price, if there is one, becomes
            // the floor; if not, a promotional price does; if neither exists, the base price
            // stands. With base 10.00 and typed 9.00, a released price of 8.50 lets it through, a
            // promotion at 9.50 alone refuses it quoting 9.50, and with neither the refusal quotes
            // 10.00.
            if (trunca("PRECO_BASE") > unitario) {
                if (ppl["PRECO_LIBERADO"].asFloat() > 0) {
                    if (trunca("PRECO_LIBERADO") > unitario) recusaPreco(ppl["PRECO_LIBERADO"].asFloat());
                } else if (ppl["PRECO_PROMOCAO"].asFloat() <= 0) {
                    recusaPreco(ppl["PRECO_BASE"].asFloat());
                } else if (trunca("PRECO_PROMOCAO") > unitario) {
                    recusaPreco(ppl["PRECO_PROMOCAO"].asFloat());
                }
            }
        } else if (!ppl.IsEmpty() && trunca("PRECO_MINIMO") > unitario) {
            // Without a base table the minimum price of the list itself is the floor, and a typed
            // price equal to it passes.
            recusaPreco(ppl["PRECO_MINIMO"].asFloat());
        }
        // The list's minimum is stored both as the table price and as the minimum price, whatever
        // was typed above it. The table price is provisional at this point, since the steps below
        // may replace it; the minimum is not touched again.
        if (!ppl.IsEmpty()) {
            i["VALOR_UNITARIO_TABELA"].setAsFloat(precoMinimo);
            i["PESO_MINIMO_NEGOCIADO"].setValue(ppl["PESO_MINIMO_NEGOCIADO"].value());
            i["VALOR_UNITARIO_MINIMO"].setAsFloat(precoMinimo);
        }
    }
    // 6. Re-invoicing keeps the table price the item came with.
    ContextoDevolucao* d = devolucao();
    // This comes after the price list on purpose: a re-invoiced item still has to respect the
    // floor price, and only the table price is put back. The return also skips the rule on the
    // agent's commission below.
    if (d && d->TipoDevolucao() == kRefaturamento) {
        i["VALOR_UNITARIO_TABELA"].setValue(tabelaAnterior);
        return;
    }
    // 7. Other returns: an agent paid on the table price takes the table's unit price.
    const db::Value composicao = refaturamento::Primeiro(banco(), "SELECT TC.COMPOSICAO::varchar FROM ORBEK_FIN.REPRESENTANTE R JOIN ORBEK_FIN.TIPO_COMISSAO TC"
                                          " ON TC.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO"
                                          " WHERE R.CODIGO_REPRESENTANTE = :R::double precision",
                                          {{"R", p["CODIGO_REPRESENTANTE"].value()}});
    // Only agents whose commission composition is "O" go on. For the others, or when the agent has
    // no commission type, the table price set by the price list stays.
    if (composicao.isNull() || composicao.toString() != "O") return;
    const db::Value modo = LeConfiguracao("valor_unitario_tabela_preco");
    // With the setting at "T" the database works out the table's unit price from the order's own
    // payment condition, client and region. With any other value, or none, the minimum price found
    // above is used.
    if (!modo.isNull() && modo.toString() == "T") {
        i["VALOR_UNITARIO_TABELA"].setValue(refaturamento::Primeiro(banco(), 
            "SELECT PKG_TABELA_PRECO.VALOR_UNITARIO_TABELA(:T::double precision, :PR::double precision, :L::double precision,"
            " :CP::double precision, :C::double precision, :RG::double precision)",
            {{"T", p["SEQUENCIAL_TABELA_PRECO"].value()}, {"PR", i["SEQUENCIAL_PRODUTO"].value()},
             {"L", db::Value(double(sequencial_linha))}, {"CP", p["SEQUENCIAL_CONDICAO_PAGAMENTO"].value()},
             {"C", p["CODIGO_CLIENTE"].value()}, {"RG", p["SEQUENCIAL_REGIAO_VENDA"].value()}}));
    } else {
        i["VALOR_UNITARIO_TABELA"].setAsFloat(precoMinimo);
    }
}

void TF_DevolucaoDigitacaoPedido::Q_Item_PedidoAfterPost() {
    // Applying the update and reopening the query happen inside the post's own event. The flag
    // stops a nested call from starting the same work again, and it is taken down on the error
    // path as well; if it stayed up, later posts would no longer reach the database.
    if (aplicandoItem_) return;
    aplicandoItem_ = true;
    try {
        // The key is taken before the query is reopened, because abreItens loses the current row.
        // Locate then finds the item again, so the user goes on editing the same line with the
        // totals just calculated by the database.
        const db::Value chave = Q_Item_Pedido["SEQUENCIAL_ITEM_PEDIDO"].value();
        Q_Item_Pedido.ApplyUpdates();
        Q_Item_Pedido.CommitUpdates();
        abreItens();
        Q_Item_Pedido.Locate("SEQUENCIAL_ITEM_PEDIDO", chave);
        if (!Q_Item_Pedido.IsEmpty()) Q_Item_Pedido.Edit();
        // The weight is read last because its sum comes from the stored rows.
        abrePeso();
    } catch (...) {
        aplicandoItem_ = false;
        throw;
    }
    aplicandoItem_ = false;
}

void TF_DevolucaoDigitacaoPedido::SpeedButton4Click(QObject*) {
    if (Q_Item_Pedido.IsEmpty()) return;
    // The grid usually holds the row in edit mode, so that edit is dropped before the row is
    // deleted. The AfterDelete handler then sends the deletion to the database.
    if (Q_Item_Pedido.State() == db::DataSetState::Edit) Q_Item_Pedido.Cancel();
    Q_Item_Pedido.Delete();
}

void TF_DevolucaoDigitacaoPedido::b_ComposicaoClick(QObject*) {
    db::Query& i = Q_Item_Pedido;
    // There must be a stored item to break up into its components.
    if (i.IsEmpty() || i.State() == db::DataSetState::Insert) return;
    db::Query& p = Registro.Q_Pedido;
    // The order is stored first because the new items refer to its number, and it goes back into
    // edit mode for the rest of the entry.
    if (emEdicao()) {
        Registro.GravaPedido();
        p.Edit();
    }
    db::Query filhos;
    Abre(filhos,
         "SELECT C.SEQUENCIAL_PRODUTO_FILHO, C.QUANTIDADE, COALESCE(P.PERMITE_CARREGAR_PRODUCAO_DIA, 0) AS PERMITE"
         " FROM ORBEK_VEN.COMPOSICAO C LEFT JOIN ORBEK_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO_FILHO"
         " WHERE C.SEQUENCIAL_PRODUTO = :P::double precision ORDER BY C.SEQUENCIAL_PRODUTO_FILHO",
         {{"P", i["SEQUENCIAL_PRODUTO"].value()}});
    // The components are looked for before anything is deleted, so a product without a composition
    // keeps its item. Abort ends the action after the message.
    if (filhos.IsEmpty()) {
        ui::information(ui::u(kSemComposicao));
        Abort();
    }
    // The unit has to be read before the deletion below, because the current row is then gone or
    // is another item. It is given to each component in its stored form.
    const std::string unidade = unidadeGravada(i["TIPO_UNIDADE_MEDIDA"].asString());
    if (i.State() == db::DataSetState::Edit) i.Cancel();
    i.Delete();  // applied at once ("&Adiciona Itens" enabled again)
    // Each component starts with quantity 0 and price 0, as nothing is worked out from the
    // composition, so the user has to type both. Components are inserted without asking whether
    // the product is already on the order. A price left at zero makes FormClose ask what to do.
    for (filhos.First(); !filhos.Eof(); filhos.Next())
        banco().execute("INSERT INTO ORBEK_VEN.ITEM_PEDIDO (ID_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,"
                        " VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, PERMITE_CARREGAR_PRODUCAO_DIA)"
                        " VALUES (NEXTVAL('orbek_ven.sq_item_pedido'), $1::double precision, $2::double precision, 0, 0,"
                        " $3::varchar, 'B', $4::double precision)",
                        {p["SEQUENCIAL_PEDIDO"].value(), filhos["SEQUENCIAL_PRODUTO_FILHO"].value(),
                         unidade.empty() ? db::Value() : db::Value(unidade), filhos["PERMITE"].value()});
    // The components were written directly to the table, so items and weight are read again before
    // the first line is put in edit mode.
    abreItens();
    abrePeso();
    if (!i.IsEmpty()) i.Edit();
}

// ---- Toolbar and closing ----

void TF_DevolucaoDigitacaoPedido::Grava() {
    // Inside the returns screen's transaction: posted and applied, never committed here.
    ExecutaOnExit();
    Registro.GravaPedido();
}

// Stores the current order and starts another in the same form. The edit before GravaPedido gives
// it a record in edit mode, and the Append after it makes the new one.
void TF_DevolucaoDigitacaoPedido::B_NovoClick(QObject*) {
    db::Query& p = Registro.Q_Pedido;
    if (!emEdicao()) p.Edit();
    Registro.GravaPedido();
    p.Append();
    // FormShow is called directly because the form is already on screen and would not be shown
    // again. It sets the panels, fields and queries for a record that is now being inserted.
    FormShow(this);
    b_adiciona->setEnabled(true);
}

void TF_DevolucaoDigitacaoPedido::B_GravaClick(QObject*) {
    db::Query& p = Registro.Q_Pedido;
    // Set before Close because FormClose reads it to know that the order was confirmed; closing in
    // any other way leaves it as it was and makes no loading list.
    efetivado = true;
    if (!emEdicao()) p.Edit();
    Registro.GravaPedido();
    Close();
}

// Deletes the order with the rows that depend on it. PostgreSQL runs each deleting WITH part to
// the end although the main statement does not read it, so a failure in one undoes them all.
// ComItens adds the items; it is false when the order has just been found to have none.
void TF_DevolucaoDigitacaoPedido::excluiPedido(bool ComItens) {
    ContextoDevolucao* d = devolucao();
    const db::Value pedido(Registro.pedido);
    // Without a return screen the return number is 0, which is then what the link row has to
    // match; the occurrence row and the order are deleted by order number alone.
    const db::Value retorno(d ? d->IdDevolucaoPedido() : 0.0);
    // The order goes with its link to the return and its occurrence row, in one statement.
    banco().execute(std::string("WITH L AS (DELETE FROM ORBEK_VEN.DEVOLUCAO_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = $1::double precision"
                                " AND ID_DEVOLUCAO_PEDIDO = $2::double precision RETURNING 1),"
                                " O AS (DELETE FROM ORBEK_VEN.OCORRENCIA_PEDIDO WHERE SEQUENCIAL_PEDIDO = $1::double precision RETURNING 1)") +
                        (ComItens ? ", I AS (DELETE FROM ORBEK_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = $1::double precision RETURNING 1)"
                                  : "") +
                        " DELETE FROM ORBEK_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = $1::double precision",
                    {pedido, retorno});
}

void TF_DevolucaoDigitacaoPedido::FormClose(QObject* Sender, ui::CloseAction& Action) {
    if (SomenteLeitura) {
        // The return details' view: nothing is saved or removed, no loading list is opened.
        if (emEdicao()) Registro.Q_Pedido.Cancel();
        return;
    }
    // The base class has the first say on closing. If it keeps the form open, the order must not
    // be checked or deleted, hence the test on Action below.
    TF_DetailGrid2::FormClose(Sender, Action);
    if (Action == ui::CloseAction::None) return;
    ContextoDevolucao* d = devolucao();
    const db::Value pedido(Registro.pedido);
    db::Query itens;
    // The items are read from the table and not from the grid, so what counts is what was really
    // stored. A null price is read as 0.
    Abre(itens, "SELECT ID_ITEM_PEDIDO, COALESCE(VALOR_UNITARIO, 0) AS VALOR_UNITARIO FROM ORBEK_VEN.ITEM_PEDIDO"
                " WHERE SEQUENCIAL_PEDIDO = :P::double precision ORDER BY ID_ITEM_PEDIDO",
         {{"P", pedido}});
    // An order that ended up without items is removed. A record whose number is still 0 has no
    // order to delete.
    if (itens.IsEmpty() && Registro.pedido != 0) excluiPedido(false);
    for (itens.First(); !itens.Eof(); itens.Next()) {
        if (itens["VALOR_UNITARIO"].asFloat() > 0) continue;
        // An item with no price needs a decision. Any answer other than yes keeps the form open so
        // that the price can be typed, and yes deletes the order together with its items.
        if (ui::confirm(ui::u(kValorZerado)) != ui::mrYes) {
            Action = ui::CloseAction::None;
            return;
        }
        excluiPedido(true);
    }
    // The loading list is made only when the order was saved with the save button and there is a
    // return to take the vehicle plate, seal and carrier from.
    if (efetivado && d) {
        const double romaneio = ProximaSequencia("Orbek_Ven.SQ_Romaneio");
        const db::Query& p = Registro.Q_Pedido;
        // The list takes the company, region and issue date of the order and the note typed in the
        // loading list field, and it is created already released. A carrier of 0 means none and is
        // stored as null.
        banco().execute(
            "INSERT INTO ORBEK_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SEQUENCIAL_REGIAO_VENDA,"
            " USUARIO_VISTO, OBSERVACOES, PLACA_VEICULO, NUMERO_LACRE, SEQUENCIAL_TRANSPORTADORA, LIBERADO)"
            " VALUES ($1::double precision, $2::double precision, LOCALTIMESTAMP(0), $3::timestamp(0), $4::double precision,"
            " UPPER(SESSION_USER), $5::varchar, $6::varchar, $7::varchar, $8::double precision, 1)",
            {db::Value(romaneio), p["CODIGO_EMPRESA"].value(), p["DATA_EMISSAO"].value(), p["SEQUENCIAL_REGIAO_VENDA"].value(),
             db::Value(Memo_Romaneio->Text().toStdString()), db::Value(d->PlacaVeiculo()), db::Value(d->NumeroLacre()),
             d->Transportadora() != 0 ? db::Value(d->Transportadora()) : db::Value()});
        // The orders put on the list are those whose numbers stand in CLAUSULA_IN under key 0, so
        // these rows must be in place before the form closes. The list is inserted first because
        // the orders are then given its number.
        banco().execute("UPDATE ORBEK_VEN.PEDIDO SET ORDEM_CARREGAMENTO = 0, SEQUENCIAL_ROMANEIO = $1::double precision"
                        " WHERE SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM ORBEK.CLAUSULA_IN WHERE CHAVE = 0)",
                        {db::Value(romaneio)});
    }
}

// Opens an existing order for viewing. SomenteLeitura is set first because it changes how the
// later steps behave: parameters come from the order's own company, discounts are not set to zero
// and closing saves nothing. The controls are switched off before the exit button is switched on
// again, since the first call would turn that off too. FormShow repeats both steps, because its
// own rules open some fields again.
void TF_DevolucaoDigitacaoPedido::VisualizaPedido(double SequencialPedido) {
    SomenteLeitura = true;
    Registro.Abre(SequencialPedido);
    HabilitaControles(this, false);
    B_Sair->setEnabled(true);
    AlteraRegistro(Registro.Q_Pedido);
}

} // namespace orbek
