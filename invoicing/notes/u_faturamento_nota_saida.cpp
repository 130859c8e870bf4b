/*
 * Builds and drives the detail form of one outgoing note: header, items, transport, values with
 * discounts and taxes, and the titles to receive. The note's row belongs to the invoicing screen
 * behind tela_, and the form edits that row directly, while items, discounts, taxes and titles sit
 * in queries of its own, opened by the note's key. Changes to items or discounts reach the
 * database first; Atualiza_Totais then reads the totals back and puts them into the note's row,
 * where they wait for Grava. FormShow has to run before the handlers, since it reads the
 * calculation method, picks the SQL of the company's branch and sets the locks. Stored procedures
 * work on saved data, so handlers that add child rows or compute taxes save the note first and
 * return it to editing.
 */
#include "invoicing/notes/u_faturamento_nota_saida.h"

#include "forms/c_entry_grid2.h"
#include "forms/controles_ficha.h"
#include "forms/u_pesquisa_global.h"
#include "forms/u_pesquisa_global2.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_tela.h"
#include "invoicing/notes/nota_saida_regras.h"
#include "invoicing/notes/u_faturamento_nota_saida_item.h"
#include "invoicing/notes/u_nota_faturada.h"
#include "platform/db/errors.h"
#include "platform/db/transacao.h"
#include "platform/report/display_format.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "receivables/u_titulo_receber_novo.h"
#include "receivables/u_titulo_receber_novo_detalhe.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orbek {

// A QPointer turns null by itself when the form is destroyed, so code that reaches the form
// through this global must test it first.
QPointer<TF_Faturamento_Nota_Saida> F_Faturamento_Nota_Saida;

using ui::u;

namespace {

// The stored columns of an item; a change writes all but the key, the note and the product.
const char* const kColunasItem[] = {"sequencial_produto", "quantidade", "valor_unitario", "valor_unitario_pauta",
                                    "tipo_unidade_medida", "desconto", "peso", "codigo_natureza_operacao",
                                    "aliquota_icms", "aliquota_reducao"};

// A field that is absent and a field that is null both read as 0. Callers use this to treat "no
// order", "no freight" and "no category" as the number zero without testing each case.
double numeroCampo(const db::DataSet& d, const char* Campo) {
    const db::Field* f = d.FindField(Campo);
    return !f || f->isNull() ? 0.0 : f->asFloat();
}

// Unlike a test with numeroCampo, a stored zero counts as filled here: an ICMS rate of 0 is a
// valid rate, and only a missing, null or blank field asks for a default.
bool campoVazio(const db::DataSet& d, const char* Campo) {
    const db::Field* f = d.FindField(Campo);
    return !f || f->isNull() || f->asString().empty();
}

// Returns the first column of the first row. A null result means either that no row was found or
// that the column itself is null, so a caller that needs to tell existence apart selects a
// constant, as the order check in DBEdit4Exit does with "select 1".
db::Value primeiroValor(db::Database& Banco, const std::string& Sql, const std::vector<std::pair<std::string, db::Value>>& P) {
    db::Query q(Banco);
    q.SQL().setText(Sql);
    for (const auto& [n, v] : P) q.ParamByName(n).setValue(v);
    q.Open();
    return q.IsEmpty() ? db::Value() : q.Fields(0).value();
}

// Names the dataset does not have are skipped, which lets one list serve queries with different
// columns. The discount list, for instance, names PERCENTUAL although its select brings no such
// column.
void formatosCampos(db::DataSet& d, std::initializer_list<std::pair<const char*, const char*>> F) {
    for (const auto& [c, m] : F)
        if (db::Field* f = d.FindField(c)) f->setDisplayFormat(m);
}

// The server's date as the audit remarks show it.
std::string dataServidorTexto(db::Database& Banco) {
    // The date comes from the database and not from the workstation, so audit remarks written on
    // different machines follow one clock.
    return primeiroValor(Banco, "select to_char(localtimestamp, 'DD/MM/YYYY')", {}).toString();
}

// A field edit without a data field: the title parameters.
ui::Edit* editParametro(QWidget* Pai, const char* Nome, int Largura) {
    auto* e = new ui::Edit(Pai, QString::fromLatin1(Nome));
    e->setFixedWidth(Largura);
    return e;
}

} // namespace

// The queries share the database connection of the screen that opens the form, so their work falls
// under the same transactions. The screen is held by reference and must outlive the form.
TF_Faturamento_Nota_Saida::TF_Faturamento_Nota_Saida(QWidget* Owner, TelaNotaFaturada& Tela)
    : TF_DetailGrid2(Owner), Q_Item_Saida(Tela.Banco()), Q_Desconto_Nota(Tela.Banco()),
      Q_Tributacao_Saida(Tela.Banco()), Q_Titulos(Tela.Banco()), Q_Total_Desconto(Tela.Banco()), tela_(Tela) {
    setObjectName(QStringLiteral("F_Faturamento_Nota_Saida"));
    setCaption(u("Detalhes Nota Fiscal"));
    setClientSize(900, 640);
    // The header controls are bound to the screen's own query. What is typed here changes the
    // screen's current row at once, before anything is saved.
    DS_Nota_Fiscal.setDataSet(&tela_.Q_Nota_Fiscal);
    db::DataSource* dn = &DS_Nota_Fiscal;

    // ---- Header ----
    Panel_Cabecalho = new ui::Panel(this, QStringLiteral("Panel_Cabecalho"));
    formLayout()->addWidget(Panel_Cabecalho);
    auto* g = new QGridLayout(Panel_Cabecalho);
    QWidget* c = Panel_Cabecalho;
    int linha = 0;
    DBEdit1 = neEdit(c, "DBEdit1", "NOTA_SAIDA", 90, dn);
    DBEdit2 = neEdit(c, "DBEdit2", "ESPECIE", 50, dn);
    DBEdit3 = neEdit(c, "DBEdit3", "SERIE", 50, dn);
    neLinha(g, linha, c, "Nota Fiscal / Espécie / Série", {DBEdit1, DBEdit2, DBEdit3});
    DBDateEdit1 = new ui::DBDateEdit(c, QStringLiteral("DBDateEdit1"));
    DBDateEdit1->setDataSource(dn);
    DBDateEdit1->setDataField(QStringLiteral("DATA_EMISSAO"));
    DBDateEdit2 = new ui::DBDateEdit(c, QStringLiteral("DBDateEdit2"));
    DBDateEdit2->setDataSource(dn);
    DBDateEdit2->setDataField(QStringLiteral("DATA_SAIDA"));
    neLinha(g, linha, c, "Data Emissão / Data Saída", {DBDateEdit1, DBDateEdit2});
    DBEdit4 = neEdit(c, "DBEdit4", "NUMERO_PEDIDO", 90, dn);
    b_pedido = neLupa(c, "b_pedido");
    neLinha(g, linha, c, "Pedido", {DBEdit4, b_pedido});
    DBEdit5 = neEdit(c, "DBEdit5", "CODIGO_CLIENTE", 90, dn);
    b_cliente = neLupa(c, "b_cliente");
    DBText_Cliente = neTexto(c, "DBText_Cliente", "RAZAO_SOCIAL", dn);
    neLinha(g, linha, c, "Cliente", {DBEdit5, b_cliente, DBText_Cliente});
    DBEdit11 = neEdit(c, "DBEdit11", "SEQUENCIAL_CATEGORIA_PEDIDO", 90, dn);
    b_categoria = neLupa(c, "b_categoria");
    DBText_Categoria = neTexto(c, "DBText_Categoria", "DESCRICAO_CATEGORIA", dn);
    neLinha(g, linha, c, "Categoria", {DBEdit11, b_categoria, DBText_Categoria});
    Label_Selo = new ui::Label(c, QStringLiteral("Label_Selo"), u("Selo Fiscal"));
    DBEdit_SeloNumero = neEdit(c, "DBEdit_SeloNumero", "SELO_FISCAL_NUMERO", 90, dn);
    DBEdit_SeloDigito = neEdit(c, "DBEdit_SeloDigito", "SELO_FISCAL_DIGITO", 30, dn);
    Label_SeloSerie = new ui::Label(c, QStringLiteral("Label_SeloSerie"), u("Série Selo"));
    DBEdit_SeloSerie = neEdit(c, "DBEdit_SeloSerie", "SELO_FISCAL_SERIE", 60, dn);
    // The seal's series is kept in capitals.
    DBEdit_SeloSerie->OnExit = [this](QObject*) {
        // Leaving the field while the note is merely being browsed must not write to it.
        if (!editando()) return;
        db::Field& f = nota().FieldByName("SELO_FISCAL_SERIE");
        // The conversion goes through QString because the stored text is UTF-8: a byte-by-byte
        // upper case would leave accented letters as they are.
        if (!f.isNull()) f.setAsString(QString::fromStdString(f.asString()).toUpper().toStdString());
    };
    g->addWidget(Label_Selo, linha, 0);
    g->addWidget(DBEdit_SeloNumero, linha, 1);
    g->addWidget(DBEdit_SeloDigito, linha, 2);
    g->addWidget(Label_SeloSerie, linha, 3);
    g->addWidget(DBEdit_SeloSerie, linha++, 4);
    g->setColumnStretch(6, 1);

    PageControl1 = new ui::PageControl(this, QStringLiteral("PageControl1"));
    formLayout()->addWidget(PageControl1, 1);
    TabItens = PageControl1->addPage(QStringLiteral("TabItens"), u("&Itens"));
    TabTransporte = PageControl1->addPage(QStringLiteral("TabTransporte"), u("Trans&porte"));
    TabValores = PageControl1->addPage(QStringLiteral("TabValores"), u("&Valores"));
    TabTitulos = PageControl1->addPage(QStringLiteral("TabTitulos"), u("Tít&ulos"));

    // ---- Items ----
    Q_Item_Saida.setName("Q_Item_Saida");
    // The standard text is just a starting value. The company is not consulted here; FormShow
    // replaces the text with the one of the note's branch before the items are opened.
    Q_Item_Saida.SQL().setText(SqlItensNotaSaida(false));
    // With cached updates a post stays in memory, and the statements built below run when the
    // updates are applied.
    Q_Item_Saida.setCachedUpdates(true);
    {
        // The three fragments grow from one column list, so a new stored column is added in a
        // single place. The first two open with a comma because they follow fixed columns: ",
        // sequencial_produto, quantidade" and ", :sequencial_produto, :quantidade". The third
        // stands alone and has none in front: "sequencial_produto = :sequencial_produto,
        // quantidade = :quantidade".
        std::string colunas, valores, sets;
        for (const char* col : kColunasItem) {
            colunas += std::string(", ") + col;
            valores += std::string(", :") + col;
            sets += (sets.empty() ? "" : ", ") + std::string(col) + " = :" + col;
        }
        Upd_Item_Saida.InsertSQL().setText("insert into orbek_ven.item_saida_produto (id_item_saida_produto,"
                                           " sequencial_nota_saida" + colunas + ") values (:id_item_saida_produto,"
                                           " :sequencial_nota_saida" + valores + ")");
        // The set list has neither the key nor sequencial_nota_saida, so an update cannot move an
        // item to another note. Computed and descriptive columns such as VALOR_TOTAL or
        // DESCRICAO_PRODUTO are absent from it too: a value set in them lives in memory alone.
        Upd_Item_Saida.ModifySQL().setText("update orbek_ven.item_saida_produto set " + sets +
                                           " where id_item_saida_produto = :old_id_item_saida_produto");
        Upd_Item_Saida.DeleteSQL().setText(
            "delete from orbek_ven.item_saida_produto where id_item_saida_produto = :old_id_item_saida_produto");
    }
    Q_Item_Saida.setUpdateObject(&Upd_Item_Saida);
    DS_Item_Saida.setDataSet(&Q_Item_Saida);
    // Typing in the grid does not start an edit; a change has to come through the buttons, which
    // write the audit entry and refresh the totals.
    DS_Item_Saida.setAutoEdit(false);
    // Formats are set at each opening because the SQL text is exchanged in FormShow and the list
    // is reopened later; formats set once here would depend on fields that do not exist yet.
    Q_Item_Saida.AfterOpen = [](db::DataSet& d) {
        formatosCampos(d, {{"VALOR_UNITARIO", ",0.000"}, {"QUANTIDADE", ",0.000"}, {"QUANTIDADE_GRADE", ",0.000"},
                     {"VALOR_TOTAL", ",0.00"}, {"DESCONTO", "0.00"}, {"VALOR_UNITARIO_PAUTA", "0.000"}});
    };
    // The three handlers follow an item through its life: the insert fills the key and the
    // defaults, the step before the post checks and completes the row and may refuse it, and the
    // step after the post logs what was written.
    Q_Item_Saida.AfterInsert = [this](db::DataSet&) { Q_Item_SaidaAfterInsert(); };
    Q_Item_Saida.BeforePost = [this](db::DataSet&) { Q_Item_SaidaBeforePost(); };
    Q_Item_Saida.AfterPost = [this](db::DataSet&) { Q_Item_SaidaAfterPost(); };
    {
        auto* v = new QVBoxLayout(TabItens);
        Panel4 = new ui::Panel(TabItens, QStringLiteral("Panel4"));
        v->addWidget(Panel4, 1);
        // The list creates its buttons and stores them through the addresses given here.
        // B_Adiciona, B_Modifica and B_Exclui can be used from this point on, not earlier.
        DBGrid1 = neLista(Panel4, "DBGrid1", &DS_Item_Saida,
                          {{"CODIGO_PRODUTO", "Código"}, {"DESCRICAO_PRODUTO", "Produto"}, {"QUANTIDADE_GRADE", "Quantidade"},
                           {"DESCRICAO_TIPO_UNIDADE", "Unidade"}, {"PESO", "Peso"}, {"VALOR_UNITARIO", "Valor Unitário"},
                           {"VALOR_UNITARIO_PAUTA", "Valor Pauta"}, {"DESCONTO", "Desconto"}, {"VALOR_TOTAL", "Valor Total"},
                           {"CODIGO_NATUREZA_OPERACAO", "CFOP"}, {"ALIQUOTA_ICMS", "Alíquota ICMS"},
                           {"ALIQUOTA_REDUCAO", "Redução"}},
                          {{&B_Adiciona, {"B_Adiciona", "&Adiciona"}},
                           {&B_Modifica, {"B_Modifica", "&Modifica"}},
                           {&B_Exclui, {"B_Exclui", "&Exclui"}}});
        DBGrid1->OnTitleClick = [this](ui::GridColumn* col) { OrdenaGridColuna(DBGrid1, col); };
        DBGrid1->OnDblClick = [this](QObject*) {
            // The double click goes through the button, so locking the button in FormShow locks
            // this path as well.
            if (B_Modifica->isEnabled()) B_Modifica->Click();
        };
    }

    // ---- Transport ----
    {
        auto* gt = new QGridLayout(TabTransporte);
        QWidget* t = TabTransporte;
        int l = 0;
        DBEdit12 = neEdit(t, "DBEdit12", "SEQUENCIAL_TRANSPORTADORA", 90, dn);
        b_transportadora = neLupa(t, "b_transportadora");
        DBText_Transportadora = neTexto(t, "DBText_Transportadora", "RAZAO_SOCIAL_TRANSPORTADORA", dn);
        neLinha(gt, l, t, "Transportadora", {DBEdit12, b_transportadora, DBText_Transportadora});
        DBRadioGroup_Frete = new ui::DBRadioGroup(t, QStringLiteral("DBRadioGroup_Frete"), u("Tipo Frete"));
        DBRadioGroup_Frete->setItems({u("CIF"), u("FOB")});
        DBRadioGroup_Frete->setValues({QStringLiteral("C"), QStringLiteral("F")});
        DBRadioGroup_Frete->setColumns(2);
        DBRadioGroup_Frete->setDataSource(dn);
        DBRadioGroup_Frete->setDataField(QStringLiteral("TIPO_FRETE"));
        gt->addWidget(DBRadioGroup_Frete, l++, 0, 1, 3);
        DBEdit13 = neValor(t, "DBEdit13", "FRETE", ",0.00", dn);
        DBEdit14 = neValor(t, "DBEdit14", "ALIQUOTA_FRETE", "0.00", dn);
        neLinha(gt, l, t, "Frete / Alíquota Frete", {DBEdit13, DBEdit14});
        DBEdit_EspecieVolumes = neEdit(t, "DBEdit_EspecieVolumes", "ESPECIE_VOLUMES", 160, dn);
        DBEdit_QuantidadeVolumes = neValor(t, "DBEdit_QuantidadeVolumes", "QUANTIDADE_VOLUMES", ",0.000", dn);
        DBEdit_Marca = neEdit(t, "DBEdit_Marca", "MARCA", 160, dn);
        neLinha(gt, l, t, "Espécie / Quantidade Volumes / Marca",
                {DBEdit_EspecieVolumes, DBEdit_QuantidadeVolumes, DBEdit_Marca});
        DBEdit_PesoLiquido = neValor(t, "DBEdit_PesoLiquido", "PESO_LIQUIDO", ",0.000", dn);
        DBEdit_PesoBruto = neValor(t, "DBEdit_PesoBruto", "PESO_BRUTO", ",0.000", dn);
        neLinha(gt, l, t, "Peso Líquido / Peso Bruto", {DBEdit_PesoLiquido, DBEdit_PesoBruto});
        gt->setRowStretch(l, 1);
    }

    // ---- Values ----
    Q_Desconto_Nota.setName("Q_Desconto_Nota");
    // The window sum repeats the total of the note's discounts on each row. Two kinds, SF and IC,
    // have a description here but no entry in the grid's pick list, so they can be shown when
    // stored though the list does not offer them.
    Q_Desconto_Nota.SQL().setText(
        "select d.id_nota_saida_desconto, d.sequencial_nota_saida, d.tipo, d.valor,\n"
        "       case d.tipo when 'PR' then 'Promocional' when 'ES' then 'Especial' when 'CO' then 'Concedido'\n"
        "                   when 'TR' then 'Troca' when 'SF' then 'Suframa' when 'IC' then 'ICMS Dispensado' end\n"
        "         as descricao_tipo,\n"
        "       sum(coalesce(d.valor, 0)) over () as valor_total\n"
        "  from orbek_mat.nota_saida_desconto d where d.sequencial_nota_saida = :nota order by d.id_nota_saida_desconto");
    Q_Desconto_Nota.setCachedUpdates(true);
    Upd_Desconto_Nota.InsertSQL().setText(
        "insert into orbek_mat.nota_saida_desconto (id_nota_saida_desconto, sequencial_nota_saida, tipo, valor)"
        " values (:id_nota_saida_desconto, :sequencial_nota_saida, :tipo, :valor)");
    Upd_Desconto_Nota.ModifySQL().setText("update orbek_mat.nota_saida_desconto set tipo = :tipo, valor = :valor"
                                          " where id_nota_saida_desconto = :old_id_nota_saida_desconto");
    Upd_Desconto_Nota.DeleteSQL().setText(
        "delete from orbek_mat.nota_saida_desconto where id_nota_saida_desconto = :old_id_nota_saida_desconto");
    Q_Desconto_Nota.setUpdateObject(&Upd_Desconto_Nota);
    DS_Desconto_Nota.setDataSet(&Q_Desconto_Nota);
    DS_Desconto_Nota.setAutoEdit(false);
    Q_Desconto_Nota.AfterOpen = [](db::DataSet& d) {
        formatosCampos(d, {{"VALOR", ",0.00"}, {"VALOR_TOTAL", ",0.00"}, {"PERCENTUAL", "0.00"}});
    };
    // The key comes from the sequence before the post, and the kind is preset as a matching pair.
    // The description matters as much as the code: the step before the post derives the code from
    // it, and a blank description would turn PR into TR.
    Q_Desconto_Nota.AfterInsert = [this](db::DataSet& d) {
        d.FieldByName("ID_NOTA_SAIDA_DESCONTO").setAsFloat(ProximaSequencia("orbek_mat.sq_nota_saida_desconto"));
        d.FieldByName("SEQUENCIAL_NOTA_SAIDA").setValue(nota().FieldByName("SEQUENCIAL_NOTA_SAIDA").value());
        d.FieldByName("TIPO").setAsString("PR");
        d.FieldByName("DESCRICAO_TIPO").setAsString("Promocional");
    };
    // The grid edits the description, which no statement writes to the table. The stored code is
    // therefore derived from it before each post; choosing "Especial" stores ES.
    Q_Desconto_Nota.BeforePost = [](db::DataSet& d) {
        d.FieldByName("TIPO").setAsString(TipoDescontoNota(d.FieldByName("DESCRICAO_TIPO").asString()));
    };
    // A discount is written as soon as its row is posted, in a transaction of its own. The totals
    // come last because they are computed from the stored rows, and reopening the list inside
    // Atualiza_Totais would otherwise bring back the old ones.
    Q_Desconto_Nota.AfterPost = [this](db::DataSet&) {
        db::EmTransacao(tela_.Banco(), "grava_desconto_nota_saida", [&] { Q_Desconto_Nota.ApplyUpdates(); });
        // The cache is cleared after the transaction has succeeded. If applying fails, the
        // exception skips this line and the change stays pending.
        Q_Desconto_Nota.CommitUpdates();
        Atualiza_Totais();
    };
    Q_Tributacao_Saida.setName("Q_Tributacao_Saida");
    // This list is for display and has no update statements; its rows come from the procedure
    // called in b_gerarClick. A tributation code outside 1 to 5 shows a blank description, as the
    // case has no else branch.
    Q_Tributacao_Saida.SQL().setText(
        "select t.*, ti.descricao as descricao_imposto,\n"
        "       case t.codigo_tipo_tributacao when 1 then 'Tributado' when 2 then 'Isentas' when 3 then 'Outras'\n"
        "            when 4 then 'Diferença' when 5 then 'Substituição' end as tipo_tributacao\n"
        "  from orbek_fis.tributacao_saida t\n"
        "  left join orbek_fis.tipo_imposto ti on ti.codigo_tipo_imposto = t.codigo_tipo_imposto\n"
        " where t.sequencial_nota_saida = :nota order by t.codigo_tipo_imposto, t.codigo_tipo_tributacao");
    DS_Tributacao_Saida.setDataSet(&Q_Tributacao_Saida);
    Q_Tributacao_Saida.AfterOpen = [](db::DataSet& d) {
        formatosCampos(d, {{"BASE_CALCULO", "0.00"}, {"IMPOSTO_DEBITADO", "0.00"}, {"ALIQUOTA", "0.0000"}});
    };
    // A sum without grouping gives one row even for a note with no discounts, and coalesce makes
    // that row 0 instead of null, so the label has a number to show in either case.
    Q_Total_Desconto.SQL().setText(
        "select coalesce(sum(valor), 0) as total from orbek_mat.nota_saida_desconto where sequencial_nota_saida = :nota");
    {
        auto* v = new QVBoxLayout(TabValores);
        Panel5 = new ui::Panel(TabValores, QStringLiteral("Panel5"));
        v->addWidget(Panel5, 1);
        DBGrid3 = neLista(Panel5, "DBGrid3", &DS_Desconto_Nota, {{"DESCRICAO_TIPO", "Tipo"}, {"VALOR", "Valor"}},
                          {{&b_adiciona_desconto, {"b_adiciona_desconto", "Adiciona"}},
                           {&b_modifica_desconto, {"b_modifica_desconto", "Modifica"}},
                           {&b_exclui_desconto, {"b_exclui_desconto", "Exclui"}}});
        // The grid accepts typing although its data source does not start edits by itself: cells
        // open up once the add or change button has put the row into insert or edit state.
        DBGrid3->setReadOnly(false);
        if (ui::GridColumn* tipo = DBGrid3->columnByField(QStringLiteral("DESCRICAO_TIPO")))
            tipo->pickList = {u("Promocional"), u("Especial"), u("Concedido"), u("Troca")};
        auto* impostos = new QHBoxLayout;
        DBGrid2 = new ui::DBGrid(TabValores, QStringLiteral("DBGrid2"));
        DBGrid2->addColumn(QStringLiteral("DESCRICAO_IMPOSTO"), u("Imposto"), 120);
        DBGrid2->addColumn(QStringLiteral("TIPO_TRIBUTACAO"), u("Tributação"), 100);
        DBGrid2->addColumn(QStringLiteral("BASE_CALCULO"), u("Base Cálculo"), 100);
        DBGrid2->addColumn(QStringLiteral("ALIQUOTA"), u("Alíquota"), 80);
        DBGrid2->addColumn(QStringLiteral("IMPOSTO_DEBITADO"), u("Imposto"), 100);
        DBGrid2->setReadOnly(true);
        DBGrid2->setDataSource(&DS_Tributacao_Saida);
        impostos->addWidget(DBGrid2, 1);
        b_gerar = new ui::SpeedButton(TabValores, QStringLiteral("b_gerar"), u("Gerar"));
        impostos->addWidget(b_gerar);
        v->addLayout(impostos, 1);
        auto* gv = new QGridLayout;
        int l = 0;
        DBText_TotalProdutos = neTexto(TabValores, "DBText_TotalProdutos", "TOTAL_PRODUTOS", dn);
        DBText_ValorTotal = neTexto(TabValores, "DBText_ValorTotal", "VALOR_TOTAL", dn);
        // The total of the discounts is a plain label because it is not a column of the note.
        // PageControl1Change fills it from Q_Total_Desconto.
        Label_TotalDesconto = new ui::Label(TabValores, QStringLiteral("Label_TotalDesconto"), {});
        neLinha(gv, l, TabValores, "Total Produtos / Descontos / Total Nota",
                {DBText_TotalProdutos, Label_TotalDesconto, DBText_ValorTotal});
        DBText_Natureza = neTexto(TabValores, "DBText_Natureza", "DESCRICAO_NATUREZA_OPERACAO", dn);
        neLinha(gv, l, TabValores, "Natureza da Operação", {DBText_Natureza});
        DBMemo_Corpo = new ui::DBMemo(TabValores, QStringLiteral("DBMemo_Corpo"));
        DBMemo_Corpo->setDataSource(dn);
        DBMemo_Corpo->setDataField(QStringLiteral("OBSERVACOES_CORPO"));
        DBMemo_Obs = new ui::DBMemo(TabValores, QStringLiteral("DBMemo_Obs"));
        DBMemo_Obs->setDataSource(dn);
        DBMemo_Obs->setDataField(QStringLiteral("OBSERVACOES"));
        neLinha(gv, l, TabValores, "Observações Corpo / Observações", {DBMemo_Corpo, DBMemo_Obs});
        v->addLayout(gv);
    }

    // ---- Titles ----
    Q_Titulos.setName("Q_Titulos");
    {
        auto* v = new QVBoxLayout(TabTitulos);
        auto* gp = new QGridLayout;
        int l = 0;
        Edit1 = editParametro(TabTitulos, "Edit1", 80);
        b_especie_cobranca = neLupa(TabTitulos, "b_especie_cobranca");
        Label_Especie = new ui::Label(TabTitulos, QStringLiteral("Label_Especie"), {});
        neLinha(gp, l, TabTitulos, "Espécie de Cobrança", {Edit1, b_especie_cobranca, Label_Especie});
        Edit2 = editParametro(TabTitulos, "Edit2", 80);
        b_agente = neLupa(TabTitulos, "b_agente");
        Label_Agente = new ui::Label(TabTitulos, QStringLiteral("Label_Agente"), {});
        neLinha(gp, l, TabTitulos, "Agente de Vendas", {Edit2, b_agente, Label_Agente});
        Edit3 = editParametro(TabTitulos, "Edit3", 80);
        // "0" stands for no payment condition: b_GerarTituloClick refuses it just as it refuses an
        // empty field.
        Edit3->setText(QStringLiteral("0"));
        b_condicao = neLupa(TabTitulos, "b_condicao");
        Label_Condicao = new ui::Label(TabTitulos, QStringLiteral("Label_Condicao"), {});
        neLinha(gp, l, TabTitulos, "Condição de Pagamento", {Edit3, b_condicao, Label_Condicao});
        gp->setColumnStretch(4, 1);
        v->addLayout(gp);
        auto* lista = new ui::Panel(TabTitulos, QStringLiteral("Panel_Titulos"));
        v->addWidget(lista, 1);
        DBGrid_Titulos = neLista(lista, "DBGrid_Titulos", &DS_Titulos,
                                 {{"NUMERO_TITULO", "Título"}, {"DATA_EMISSAO", "Emissão"}, {"DATA_VENCIMENTO", "Vencimento"},
                                  {"VALOR", "Valor"}, {"VALOR_RECEBIDO", "Recebido"}, {"DESCRICAO_EMPENHO", "Empenho"},
                                  {"DESCRICAO_ESPECIE_TITULO", "Espécie"}, {"RAZAO_SOCIAL_REPRESENTANTE", "Representante"},
                                  {"VALOR_LIQUIDO", "Valor Líquido"}},
                                 {{&b_GerarTitulo, {"b_GerarTitulo", "G&erar Títulos "}},
                                  {&b_adicionartitulo, {"b_adicionartitulo", "Adiciona&r Títulos"}},
                                  {&b_modificartitulo, {"b_modificartitulo", "&Modificar Títu&los"}}});
        DBGrid_Titulos->OnDblClick = [this](QObject*) {
            if (b_modificartitulo->isEnabled()) b_modificartitulo->Click();
        };
    }
    DS_Titulos.setDataSet(&Q_Titulos);
    // Each opening of the titles also sets the state of the parameters above them, so whoever
    // reopens the list, after generating or after editing a title, gets the right buttons without
    // further calls.
    Q_Titulos.AfterOpen = [this](db::DataSet& d) {
        formatosCampos(d, {{"VALOR_RECEBIDO", "0.00"}});
        // The value in the title's index mask.
        if (db::Field* f = d.FindField("VALOR")) {
            // One mask serves the whole column and is taken from the row the list opens on.
            // Without rows, or with an empty mask, the value falls back to two decimals.
            const std::string mascara = d.IsEmpty() ? std::string() : d.FieldByName("MASCARA").asString();
            f->setDisplayFormat(mascara.empty() ? ",0.00" : mascara);
        }
        // Existing titles decide what the parameter fields show: collection kind and agent are
        // copied from the row the list opens on. An empty list leaves the typed values alone, so
        // they survive a reopening that finds nothing.
        if (!d.IsEmpty()) {
            Edit1->setText(QString::fromStdString(d.FieldByName("ID_ESPECIE_COBRANCA").asString()));
            Edit2->setText(QString::fromStdString(d.FieldByName("CODIGO_REPRESENTANTE").asString()));
            Label_Especie->setText(QString::fromStdString(d.FieldByName("DESCRICAO_ESPECIE_COBRANCA").asString()));
            Label_Agente->setText(QString::fromStdString(d.FieldByName("RAZAO_SOCIAL_REPRESENTANTE").asString()));
        }
        // Generation is open just while the note has no titles in the list. Once one exists, the
        // button and its parameters are locked, which keeps a second run from doubling the titles.
        parametrosTitulos(d.IsEmpty());
    };

    // ---- Events ----
    b_pedido->OnClick = [this](QObject*) { b_pedidoClick(); };
    neLigaF3(DBEdit4, b_pedido);
    DBEdit4->OnExit = [this](QObject*) { DBEdit4Exit(); };
    b_cliente->OnClick = [this](QObject*) { b_clienteClick(); };
    neLigaF3(DBEdit5, b_cliente);
    DBEdit5->OnExit = [this](QObject*) { DBEdit5Exit(); };
    b_categoria->OnClick = [this](QObject*) { b_categoriaClick(); };
    neLigaF3(DBEdit11, b_categoria);
    DBEdit11->OnExit = [this](QObject*) { DBEdit11Exit(); };
    b_transportadora->OnClick = [this](QObject*) { b_transportadoraClick(); };
    neLigaF3(DBEdit12, b_transportadora);
    DBEdit12->OnExit = [this](QObject*) { DBEdit12Exit(); };
    // Freight enters the note's total, so leaving either freight field recomputes it with the
    // value as typed, before the note is saved.
    DBEdit13->OnExit = [this](QObject*) { Atualiza_Totais(); };
    DBEdit14->OnExit = [this](QObject*) { Atualiza_Totais(); };
    B_Adiciona->OnClick = [this](QObject*) { B_AdicionaClick(); };
    B_Modifica->OnClick = [this](QObject*) { B_ModificaClick(); };
    B_Exclui->OnClick = [this](QObject*) { B_ExcluiClick(); };
    b_adiciona_desconto->OnClick = [this](QObject*) { b_adiciona_descontoClick(); };
    b_modifica_desconto->OnClick = [this](QObject*) { b_modifica_descontoClick(); };
    b_exclui_desconto->OnClick = [this](QObject*) { b_exclui_descontoClick(); };
    b_gerar->OnClick = [this](QObject*) { b_gerarClick(); };
    b_especie_cobranca->OnClick = [this](QObject*) { b_especie_cobrancaClick(); };
    b_agente->OnClick = [this](QObject*) { b_agenteClick(); };
    b_condicao->OnClick = [this](QObject*) { b_condicaoClick(); };
    neLigaF3(Edit1, b_especie_cobranca);
    neLigaF3(Edit2, b_agente);
    neLigaF3(Edit3, b_condicao);
    Edit1->OnExit = [this](QObject*) { Edit1Exit(); };
    Edit2->OnExit = [this](QObject*) { Edit2Exit(); };
    Edit3->OnExit = [this](QObject*) { Edit3Exit(); };
    b_GerarTitulo->OnClick = [this](QObject*) { b_GerarTituloClick(); };
    b_adicionartitulo->OnClick = [this](QObject*) { b_adicionartituloClick(); };
    b_modificartitulo->OnClick = [this](QObject*) { b_modificartituloClick(); };
    QObject::connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) {
        // A page change is ignored while the note's query is closed, because the handler needs the
        // note's key to read the discounts.
        if (nota().Active()) ui::guarded(this, [this] { PageControl1Change(); });
    });

    // The menus: each entry clicks its button when that is enabled.
    auto entrada = [this](ui::PopupMenu* m, ui::MenuItem*& Item, const char* Nome, const char* Texto,
                          ui::SpeedButton* Botao, const QKeySequence& Tecla = {}) {
        // An entry whose pointer is already set is reused, not added a second time; a null pointer
        // gets a new entry. The local pointers further down start as null for this reason.
        if (!Item) Item = m->addItem(QString::fromLatin1(Nome), u(Texto));
        if (!Tecla.isEmpty()) Item->setShortcut(Tecla);
        // The button's pointer is copied into the handler, since the parameters of this helper are
        // gone by the time the user opens the menu. The enabled test makes the menu and its
        // shortcuts obey the same locks as the buttons.
        Item->OnClick = [Botao](QObject*) {
            if (Botao->isEnabled()) Botao->Click();
        };
    };
    entrada(PopupMenu2, Adiciona1, "Adiciona1", "&Adiciona", B_Adiciona);
    entrada(PopupMenu2, Modifica1, "Modifica1", "&Modifica", B_Modifica);
    entrada(PopupMenu2, Exclui1, "Exclui1", "&Exclui", B_Exclui);
    DBGrid1->setPopupMenu(PopupMenu2);
    auto* menuDescontos = new ui::PopupMenu(this, QStringLiteral("PopupMenu3"));
    ui::MenuItem *a2 = nullptr, *m2 = nullptr, *e2 = nullptr;
    entrada(menuDescontos, a2, "Adiciona2", "Adiciona", b_adiciona_desconto);
    entrada(menuDescontos, m2, "Modifica2", "Modifica", b_modifica_desconto);
    entrada(menuDescontos, e2, "Exclui2", "Exclui", b_exclui_desconto);
    DBGrid3->setPopupMenu(menuDescontos);
    auto* menuTitulos = new ui::PopupMenu(this, QStringLiteral("PopupMenu4"));
    ui::MenuItem *g4 = nullptr, *a4 = nullptr, *m4 = nullptr;
    entrada(menuTitulos, g4, "GerarTitulos1", "Gerar Títulos", b_GerarTitulo, QKeySequence(QStringLiteral("Ctrl+G")));
    entrada(menuTitulos, a4, "AdicionarTitulos1", "Adicionar Títulos", b_adicionartitulo, QKeySequence(Qt::Key_Insert));
    entrada(menuTitulos, m4, "ModificarTitulos1", "Modificar Títulos", b_modificartitulo, QKeySequence(Qt::Key_Return));
    DBGrid_Titulos->setPopupMenu(menuTitulos);
    auto* menuAbas = new ui::PopupMenu(this, QStringLiteral("PopupMenu5"));
    const std::pair<const char*, std::pair<const char*, ui::TabSheet*>> abas[] = {
        {"Itens1", {"Alt+I", TabItens}}, {"Transporte1", {"Alt+P", TabTransporte}},
        {"Valores1", {"Alt+V", TabValores}}, {"Ttulos1", {"Alt+U", TabTitulos}}};
    for (const auto& [nome, aba] : abas) {
        ui::MenuItem* m = menuAbas->addItem(QString::fromLatin1(nome), PageControl1->tabText(PageControl1->indexOf(aba.second)));
        m->setShortcut(QKeySequence(QString::fromLatin1(aba.first)));
        // The page pointer is copied because the table it comes from is a local of the
        // constructor, while the handler runs long after.
        ui::TabSheet* t = aba.second;
        m->OnClick = [this, t](QObject*) { PageControl1->setActivePage(t); };
    }

    // The item form receives this form and works on its item query, so it is created last, when
    // the queries, their events and the controls are in place.
    item_ = ui::create<TF_Faturamento_Nota_Saida_Item>(this, *this);
    F_Faturamento_Nota_Saida_Item = item_;

}

TF_Faturamento_Nota_Saida::~TF_Faturamento_Nota_Saida() {
    // Child widgets are deleted by the base class, after the members of this class are already
    // gone. The grids would then still point at destroyed data sources, so they are detached while
    // both sides exist.
    for (ui::DBGrid* g : {DBGrid1, DBGrid2, DBGrid3, DBGrid_Titulos}) g->setDataSource(nullptr);
    // The note's query belongs to the screen and lives on after this form, so the form's data
    // source must let go of it.
    DS_Nota_Fiscal.setDataSet(nullptr);
}

// The query is returned as changeable even from a const method, as it is the screen's object and
// not part of this form's state.
db::Query& TF_Faturamento_Nota_Saida::nota() const { return tela_.Q_Nota_Fiscal; }

// These are the two states in which a field may be written. Most header handlers return at once
// outside them, so tabbing through a note on display changes nothing.
bool TF_Faturamento_Nota_Saida::editando() const {
    const db::DataSetState s = nota().State();
    return s == db::DataSetState::Edit || s == db::DataSetState::Insert;
}

// The note's own company decides; the loading list's company is used when the note has none yet,
// as may happen on a new row. The answer is worked out at each call, so it follows a change of the
// current note.
std::string TF_Faturamento_Nota_Saida::Ramo() const {
    const db::Field* f = nota().FindField("CODIGO_EMPRESA");
    const double empresa = f && !f->isNull() ? f->asFloat() : tela_.Contexto().EmpresaRomaneio();
    return RamoAtividade(empresa);
}
// Two tests that must not be swapped: this one covers both the "FRIG" and the "SOAP" branch and
// selects the SQL texts, while the next one is true for "FRIG" alone.
bool TF_Faturamento_Nota_Saida::FrigOuSoap() const { return FrigorificoOuSaboaria(Ramo()); }
bool TF_Faturamento_Nota_Saida::Frig() const { return Ramo() == "FRIG"; }

// Works for a query that has a :nota parameter and ties it to the note now current. Closing first
// forces a fresh read, as an open query would keep the rows of the earlier key.
void TF_Faturamento_Nota_Saida::abre(db::Query& Q) {
    Q.Close();
    Q.ParamByName("nota").setValue(nota().FieldByName("SEQUENCIAL_NOTA_SAIDA").value());
    Q.Open();
}

// Reopening would put the cursor back at the start, so the current item's key is kept and looked
// up again. With a closed or empty list there is nothing to remember, and if the item has since
// gone the list simply stays where it opened.
void TF_Faturamento_Nota_Saida::AbreItens() {
    const db::Value atual = Q_Item_Saida.Active() && !Q_Item_Saida.IsEmpty()
                                ? Q_Item_Saida.FieldByName("ID_ITEM_SAIDA_PRODUTO").value()
                                : db::Value();
    abre(Q_Item_Saida);
    if (!atual.isNull()) Q_Item_Saida.Locate("ID_ITEM_SAIDA_PRODUTO", atual);
}

// The text is put together at each call, because the matching of orders depends on the branch.
// CONTADOR holds the number of listed titles plus one, so three titles show 4; an empty list has
// no row to carry it, which is why mostraTitulo counts the records itself.
void TF_Faturamento_Nota_Saida::AbreTitulos() {
    const std::string vinculo =
        "  from orbek_fin.titulo_receber t\n"
        "  join orbek_fin.relacionamento_titulo_receber r on r.sequencial_titulo_receber = t.sequencial_titulo_receber\n"
        "  join orbek_mat.nota_saida n on n.sequencial_nota_saida = :nota\n";
    // Every title linked to the note is listed: one left out would let its generation run again.
    const std::string colunas =
        "select t.*, es.descricao as descricao_especie_titulo, em.descricao as descricao_empenho,\n"
        "       i.descricao as descricao_indice, i.mascara, ec.descricao as descricao_especie_cobranca,\n"
        "       substr(orbek_fin.descricao_titulo_receber(t.sequencial_titulo_receber), 1, 40) as descricao_titulo,\n"
        "       substr(rp.razao_social, 1, 40) as razao_social_representante,\n"
        "       coalesce(t.valor, 0) - coalesce(t.valor_recebido, 0) as valor_liquido,\n"
        "       count(*) over () + 1 as contador\n";
    // These are left joins so that a title lacking, say, a representative still appears. An inner
    // join would hide it, and a list that looks empty opens the generation again.
    const std::string juncoes =
        "  left join orbek_fin.especie_titulo es on es.sequencial_especie_titulo = t.sequencial_especie_titulo\n"
        "  left join orbek_ger.empenho em on em.codigo_empenho = t.codigo_empenho\n"
        "  left join orbek_fin.indice i on i.codigo_indice = t.codigo_indice\n"
        "  left join orbek_fin.especie_cobranca ec on ec.id_especie_cobranca = t.id_especie_cobranca\n"
        "  left join orbek_fin.representante rp on rp.codigo_representante = t.codigo_representante\n";
    // In the meat-plant text a link row without an order takes the note's own: with the note on
    // order 50, coalesce(null, 50, 0) gives 50 and matches. In both texts a missing order counts
    // as 0, since null = null would not be true in SQL and a note without an order would lose its
    // titles.
    const std::string pedido = FrigOuSoap()
        ? " where r.sequencial_nota_saida = n.sequencial_nota_saida\n"
          "   and coalesce(r.sequencial_pedido, n.sequencial_pedido, 0) = coalesce(n.sequencial_pedido, 0)\n"
        : " where r.sequencial_nota_saida = n.sequencial_nota_saida\n"
          "   and coalesce(r.sequencial_pedido, 0) = coalesce(n.sequencial_pedido, 0)\n";
    Q_Titulos.Close();
    Q_Titulos.SQL().setText(colunas + vinculo + juncoes + pedido + " order by t.numero_titulo");
    abre(Q_Titulos);
}

// The buttons that add and change a single title are left out on purpose of this list: they stay
// usable when titles exist, while generating the whole set does not.
void TF_Faturamento_Nota_Saida::parametrosTitulos(bool Habilita) {
    for (QWidget* w : std::initializer_list<QWidget*>{b_GerarTitulo, Edit1, Edit2, Edit3, b_especie_cobranca, b_agente,
                                                      b_condicao})
        w->setEnabled(Habilita);
}

// The order of the steps counts. Locks come first and are lifted in step 7 if the loading list
// allows it; the branch's item text is set before the items are opened; the calculation method is
// read before anything that computes totals or weights.
void TF_Faturamento_Nota_Saida::FormShow(QObject* Sender) {
    // 1. The fields that change the note's commercial content are locked.
    FirstTabField = DBEdit1;
    // Disabling a panel also disables what it contains, so Panel4 takes the item grid with it and
    // Panel5 the discount grid. The carrier, the volumes, the weights, the remarks and the titles
    // page are not in the list and remain open.
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit13, DBEdit14, Panel4, B_Adiciona, B_Modifica, B_Exclui,
                                                      DBEdit1, DBDateEdit1, DBDateEdit2, DBEdit4, b_pedido, DBEdit5,
                                                      b_cliente, DBEdit11, b_categoria, Panel5, b_adiciona_desconto,
                                                      b_modifica_desconto, b_exclui_desconto})
        w->setEnabled(false);
    TF_DetailGrid2::FormShow(Sender);
    formatosCampos(nota(), {{"TOTAL_PRODUTOS", ",0.00"}, {"VALOR_TOTAL", ",0.00"}, {"FRETE", ",0.00"},
                            {"ALIQUOTA_FRETE", "0.00"}, {"PESO_LIQUIDO", ",0.000"}, {"PESO_BRUTO", ",0.000"}});
    // 2.
    calculo_faturamento = LeConfiguracao("calculo_faturamento").toString();
    plano_contas_unificado = static_cast<int>(LeConfiguracao("plano_contas_unificado").toDouble());
    if (ui::GridColumn* col = DBGrid_Titulos->columnByField(QStringLiteral("DESCRICAO_EMPENHO")))
        col->caption = plano_contas_unificado == 1 ? u("Conta Contábil") : u("Empenho");
    // 3.
    const bool frig = FrigOuSoap();
    // The query is closed before its text is exchanged, and the branch can be told at this point
    // because the note is already loaded.
    Q_Item_Saida.Close();
    Q_Item_Saida.SQL().setText(SqlItensNotaSaida(frig));
    abre(Q_Item_Saida);
    abre(Q_Tributacao_Saida);
    abre(Q_Desconto_Nota);
    // Opening the titles also fills collection kind and agent and locks or frees the generation,
    // through the event set in the constructor.
    AbreTitulos();
    // 4.
    if (frig) {
        DBEdit2->setEnabled(false);
        DBEdit3->setEnabled(false);
    }
    // 5.
    const db::Value condicao = primeiroValor(tela_.Banco(),
                                        "select codigo_condicao_pagamento from orbek_ven.condicao_pagamento"
                                        " where sequencial_condicao_pagamento = :c",
                                        {{"c", nota().FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").value()}});
    // The note stores the condition's sequence key, while the user sees and types its code, hence
    // the look-up. A key of 0 and a key without a matching row both count as no condition.
    if (condicao.isNullOrEmpty() || numeroCampo(nota(), "SEQUENCIAL_CONDICAO_PAGAMENTO") == 0) {
        Edit3->setText(QStringLiteral("0"));
        Label_Condicao->setText({});
    } else {
        Edit3->setText(QString::fromStdString(condicao.toString()));
        Edit3Exit();
    }
    // 6.
    numero_pedido = nota().FieldByName("NUMERO_PEDIDO").asString();
    PageControl1->setActivePage(TabItens);
    // 7. A marchant or distributed loading list with nothing distributed yet may be changed.
    const ContextoRomaneio& r = tela_.Contexto();
    if (r.MarchantOuDistribuido()) {
        db::Query& d = tela_.Q_Distribuido;
        // A closed or empty query counts as nothing distributed. With 0 the whole form is opened
        // for changes; with 12 already distributed the locks of step 1 stay and just the exit
        // button is made sure to work.
        const double distribuido = d.Active() && !d.IsEmpty() ? numeroCampo(d, "QUANTIDADE") : 0;
        if (distribuido <= 0) HabilitaControles(this, true);
        else B_Sair->setEnabled(true);
    }
    // 8. The fiscal seal.
    const double selo = primeiroValor(tela_.Banco(), "select utiliza_selo_fiscal from orbek_ven.parametros where codigo_empresa = :e",
                                 {{"e", nota().FieldByName("CODIGO_EMPRESA").value()}})
                            .toDouble();
    const bool comSelo = selo == 1;
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit_SeloNumero, DBEdit_SeloDigito, DBEdit_SeloSerie, Label_Selo,
                                                      Label_SeloSerie})
        w->setVisible(comSelo);
    // Called directly because the tab control signals real changes of page only: if the items page
    // was already in front, selecting it above fires nothing and the discount label would stay
    // blank.
    PageControl1Change();
}

void TF_Faturamento_Nota_Saida::FormClose(QObject* Sender, ui::CloseAction& Action) {
    TF_DetailGrid2::FormClose(Sender, Action);
    // The base class may refuse the closing. Nothing below may run then, as the form stays open
    // and the user goes on working.
    if (Action == ui::CloseAction::None) return;
    // A discount still being typed is posted, so that closing does not lose it. The post writes
    // the row and recomputes the note's totals, which leaves the note itself changed; it must
    // therefore be saved as well, or the stored total would not match the stored discounts.
    const db::DataSetState s = Q_Desconto_Nota.State();
    if (s == db::DataSetState::Edit || s == db::DataSetState::Insert) {
        Q_Desconto_Nota.Post();
        if (!editando() && !nota().IsEmpty()) nota().Edit();
        Grava();
    }
    tela_.novo_registro = 0;
    // The loading list's total is read again, since the note just closed may have changed its
    // value. The query has to be closed for the new parameter to take effect.
    tela_.Q_Total.Close();
    tela_.Q_Total.ParamByName("romaneio").setAsFloat(tela_.Contexto().SequencialRomaneio());
    tela_.Q_Total.Open();
    tela_.ValorTotal = numeroCampo(tela_.Q_Total, "TOTAL");
}

void TF_Faturamento_Nota_Saida::Grava() {
    ExecutaOnExit();
    // MainTable may point at another dataset while a title is being handled; the inherited save
    // then applies. The note's own path below is taken when the form is on the note, and
    // mostraTitulo restores that pointer when it ends.
    if (MainTable != &tela_.Q_Nota_Fiscal) {
        TF_DetailGrid2::Grava();
        return;
    }
    // The condition is no data field of the form, so its typed code is handed to the screen by
    // this member, and it must be set before GravaNota runs.
    tela_.CodigoCondicaoFicha = Edit3->Text().trimmed().toStdString();
    try {
        tela_.GravaNota();
    } catch (...) {
        // The typed values and the cached change stay, so the user can correct them.
        if (nota().State() == db::DataSetState::Browse && !nota().IsEmpty()) nota().Edit();
        // The error is passed on so that callers stop: gravaEVoltaEdicao must not let an item or a
        // discount be added to a note that was not saved.
        throw;
    }
}

// Child rows refer to the note's key and the procedures read the stored note, so pending values
// have to reach the database first. Saving may end the edit state, and it is entered again so that
// the user can go on typing. A note that is not being edited has nothing pending and is left
// alone.
void TF_Faturamento_Nota_Saida::gravaEVoltaEdicao() {
    if (!editando()) return;
    Grava();
    if (!editando() && !nota().IsEmpty()) nota().Edit();
}

// The last text is also kept in ultima_auditoria, beside the entry handed to the log.
void TF_Faturamento_Nota_Saida::auditoria(const std::string& Texto, const char* Acao) {
    ultima_auditoria = Texto;
    RegistraLogAuditoria(Texto, Acao, "F_Faturamento_Nota_Saida");
}

// Reads the item under the cursor, so it has to be called before a delete or a reopening moves it.
// Null values appear as blanks, which keeps the layout of the entry the same for an item without
// weight.
std::string TF_Faturamento_Nota_Saida::textoItemAuditoria(const char* Acao) const {
    const db::Query& i = Q_Item_Saida;
    auto texto = [&](const char* c) { return i.FieldByName(c).isNull() ? std::string() : i.FieldByName(c).asString(); };
    return std::string("(") + Acao + ") - ID Item Saida Produto: " + texto("ID_ITEM_SAIDA_PRODUTO") +
           " - Quantidade: " + texto("QUANTIDADE") + " - Peso: " + texto("PESO") + " - Total: " + texto("VALOR_TOTAL") +
           " - Usuário: " + UsuarioBanco() + " - Data: " + dataServidorTexto(tela_.Banco());
}

// Shared by the look-ups that need no parameter beyond the search text. The window is created once
// and reused, so its statement, result column and search mode are set on each call, or those of
// the previous search would apply. Coluna counts from 1: with the key selected second, callers
// pass 2. Escolhido runs when a row was picked and not after a cancelled search.
void TF_Faturamento_Nota_Saida::pesquisa(QWidget* Campo, const std::string& Sql, int Coluna, bool Palavra,
                                         const std::function<void(const db::Value&)>& Escolhido) {
    Campo->setFocus();
    if (!F_PesquisaGlobal) F_PesquisaGlobal = ui::create<TF_PesquisaGlobal>(nullptr);
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.Query.Close();
    p.Query.SQL().setText(Sql);
    p.ResultField = Coluna;
    p.WordSearch = Palavra;
    const db::Value v = p.Open();
    if (v.isNullOrEmpty()) return;
    Escolhido(v);
}

// ---- Header ----

void TF_Faturamento_Nota_Saida::b_pedidoClick() {
    DBEdit4->setFocus();
    if (!editando()) return;
    if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::create<TF_PesquisaGlobal2>(nullptr);
    // The search offers the orders of the loading list being invoiced, which matches the check a
    // meat plant's order must pass in DBEdit4Exit.
    const db::Value v = F_PesquisaGlobal2->Open(
        "select p.numero_pedido as \"Número\", p.data_emissao as \"Data Emissão\", p.codigo_cliente as \"Cliente\","
        " c.nome_cliente as \"Razão Social\" from orbek_ven.pedido p"
        " join orbek_fin.cliente c on c.codigo_cliente = p.codigo_cliente"
        " where p.sequencial_romaneio = :romaneio",
        1, 1, 1, pgSingle, {{"romaneio", db::Value(tela_.Contexto().SequencialRomaneio())}});
    if (v.isNullOrEmpty()) return;
    nota().FieldByName("NUMERO_PEDIDO").setValue(v);
    // Setting the field by code is not the same as leaving it, so the exit handler is called to
    // check the order and bring its category.
    DBEdit4Exit();
}

// Checks a typed order and takes over its category. Three results are possible: no order or an
// unknown one clears the category and lets the user choose it; an order off the loading list is
// refused for the meat-plant branches; a found order sets the category and locks it. The number
// remembered in FormShow tells whether the order differs from the one first shown.
void TF_Faturamento_Nota_Saida::DBEdit4Exit() {
    if (!editando()) return;
    db::Query& n = nota();
    // Without an order nothing dictates the category, so it is reset and its field and button are
    // opened for the user.
    auto semCategoria = [&] {
        n.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").setAsFloat(0);
        n.FieldByName("DESCRICAO_CATEGORIA").setAsString("");
        DBEdit11->setEnabled(true);
        b_categoria->setEnabled(true);
    };
    if (campoVazio(n, "NUMERO_PEDIDO")) {
        semCategoria();
        return;
    }
    const db::Value numeroPedido = n.FieldByName("NUMERO_PEDIDO").value();
    const ContextoRomaneio& r = tela_.Contexto();
    // 1. A meat plant's order must be on the loading list being invoiced.
    if (FrigOuSoap()) {
        const db::Value consta = primeiroValor(tela_.Banco(),
                                          "select 1 from orbek_ven.pedido where numero_pedido = :numero"
                                          " and sequencial_romaneio = :romaneio",
                                          {{"numero", numeroPedido}, {"romaneio", db::Value(r.SequencialRomaneio())}});
        if (consta.isNull()) {
            // The focus is returned before the exception, as nothing after the throw runs and the
            // user should land on the number to correct.
            DBEdit4->setFocus();
            throw Refusal("O Pedido digitado não consta no Romaneio a ser Faturado !!!", Refusal::Kind::Warning);
        }
    }
    // 2. Another order than the one shown at the opening brings its category.
    if (n.FieldByName("NUMERO_PEDIDO").asString() == numero_pedido) return;
    db::Query q(tela_.Banco());
    q.SQL().setText("select p.sequencial_pedido, p.sequencial_categoria_pedido, c.descricao from orbek_ven.pedido p"
                    " left join orbek_ven.categoria_pedido c on c.sequencial_categoria_pedido = p.sequencial_categoria_pedido"
                    " where p.numero_pedido = :numero and p.codigo_empresa = :empresa");
    // The number is looked up together with the loading list's company, so the same number at
    // another company does not match.
    q.ParamByName("numero").setValue(numeroPedido);
    q.ParamByName("empresa").setAsFloat(r.EmpresaRomaneio());
    q.Open();
    // An unknown number is not an error here: the note keeps what was typed, but with order key 0,
    // which later code such as the client search reads as "no order".
    if (q.IsEmpty()) {
        n.FieldByName("SEQUENCIAL_PEDIDO").setAsFloat(0);
        semCategoria();
        return;
    }
    n.FieldByName("SEQUENCIAL_PEDIDO").setValue(q.Fields(0).value());
    n.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").setValue(q.Fields(1).value());
    n.FieldByName("DESCRICAO_CATEGORIA").setValue(q.Fields(2).value());
    // The category now belongs to the order, and leaving it open would allow the note to disagree
    // with the order it bills.
    DBEdit11->setEnabled(false);
    b_categoria->setEnabled(false);
}

void TF_Faturamento_Nota_Saida::b_clienteClick() {
    DBEdit5->setFocus();
    if (!editando()) return;
    std::string sql = "select c.nome_fantasia as \"Fantasia\", c.nome_cliente as \"Razão Social\","
                      " c.codigo_cliente as \"Código\" from orbek_fin.cliente c where " +
                      CondicaoClienteNaoBloqueado("c");
    std::vector<std::pair<std::string, db::Value>> parametros;
    // With an order on the note, the search is narrowed to the clients of that order's
    // representative, except under "METODO_C". The parameter is added together with the condition
    // that names it, so the shorter text is not given a parameter it does not have.
    if (calculo_faturamento != "METODO_C" && numeroCampo(nota(), "SEQUENCIAL_PEDIDO") != 0) {
        sql += " and c.codigo_cliente in (select cr.codigo_cliente from orbek_fin.cliente_representante cr"
               " join orbek_ven.pedido p on p.codigo_representante = cr.codigo_representante"
               " where p.sequencial_pedido = :pedido)";
        parametros.push_back({"pedido", nota().FieldByName("SEQUENCIAL_PEDIDO").value()});
    }
    if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::create<TF_PesquisaGlobal2>(nullptr);
    // The client's code is the third column of the select, so 3 is passed as the column to return.
    const db::Value v = F_PesquisaGlobal2->Open(sql, 3, 2, 1, pgWordSearch, parametros);
    if (v.isNullOrEmpty()) return;
    nota().FieldByName("CODIGO_CLIENTE").setValue(v);
    DBEdit5Exit();
}

// The search already leaves blocked clients out, but a code can also be typed, so the check is
// repeated here. The name is filled in after it; a code that does not exist passes the check and
// leaves the name null.
void TF_Faturamento_Nota_Saida::DBEdit5Exit() {
    if (!editando() || campoVazio(nota(), "CODIGO_CLIENTE")) return;
    const double cliente = numeroCampo(nota(), "CODIGO_CLIENTE");
    if (ClienteBloqueado(tela_.Banco(), cliente)) {
        DBEdit5->setFocus();
        throw Refusal("Não é possível realizar esta operação com um cliente bloqueado !", Refusal::Kind::Error);
    }
    nota().FieldByName("RAZAO_SOCIAL").setValue(primeiroValor(
        tela_.Banco(), "select nome_cliente from orbek_fin.cliente where codigo_cliente = :c", {{"c", db::Value(cliente)}}));
}

void TF_Faturamento_Nota_Saida::b_categoriaClick() {
    if (!editando()) return;
    bool escolheu = false;
    pesquisa(DBEdit11,
             "select descricao as \"Descrição\", sequencial_categoria_pedido as \"Código\" from orbek_ven.categoria_pedido"
             " where upper(descricao) like :wordsearch order by descricao",
             2, true, [&](const db::Value& v) {
                 nota().FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").setValue(v);
                 DBEdit11Exit();
                 escolheu = true;
             });
    // The new item is started after the search has returned, not inside its callback, so the
    // search window is finished before the item form opens. The flag tells a choice from a
    // cancelled search.
    if (escolheu) B_AdicionaClick();
}

// The description is taken from the code at each exit, so an unknown or empty code clears it and
// the old text cannot stay beside a new number.
void TF_Faturamento_Nota_Saida::DBEdit11Exit() {
    if (!editando()) return;
    nota().FieldByName("DESCRICAO_CATEGORIA").setValue(
        primeiroValor(tela_.Banco(), "select descricao from orbek_ven.categoria_pedido where sequencial_categoria_pedido = :c",
                 {{"c", nota().FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").value()}}));
}

void TF_Faturamento_Nota_Saida::b_transportadoraClick() {
    if (!editando()) return;
    pesquisa(DBEdit12,
             "select razao_social as \"Razão Social\", sequencial_transportadora as \"Código\" from orbek_ven.transportadora"
             " where upper(razao_social) like :wordsearch order by razao_social",
             2, true, [&](const db::Value& v) {
                 nota().FieldByName("SEQUENCIAL_TRANSPORTADORA").setValue(v);
                 DBEdit12Exit();
             });
}

// As with the category, a code without a match empties the name shown beside it.
void TF_Faturamento_Nota_Saida::DBEdit12Exit() {
    if (!editando()) return;
    nota().FieldByName("RAZAO_SOCIAL_TRANSPORTADORA").setValue(
        primeiroValor(tela_.Banco(), "select razao_social from orbek_ven.transportadora where sequencial_transportadora = :t",
                 {{"t", nota().FieldByName("SEQUENCIAL_TRANSPORTADORA").value()}}));
}

// ---- Totals ----

void TF_Faturamento_Nota_Saida::Atualiza_Totais() {
    // Computes from the stored items and discounts plus the freight and category as typed, so rows
    // must be written before this is called. The results go into the note's fields and are not
    // saved here; that is left to Grava.
    const bool frig = FrigOuSoap();
    db::Query t(tela_.Banco());
    t.SQL().setText(SqlTotaisNotaSaida(frig));
    t.ParamByName("nota").setValue(nota().FieldByName("SEQUENCIAL_NOTA_SAIDA").value());
    t.ParamByName("frete").setAsFloat(numeroCampo(nota(), "FRETE"));
    // The two texts do not share all their parameters: the method matters to the standard one and
    // the category to the meat-plant one. Each is set where it exists, so the same code serves
    // both.
    if (db::Param* p = t.FindParam("metodo")) p->setAsString(calculo_faturamento);
    if (db::Param* p = t.FindParam("categoria")) p->setAsFloat(numeroCampo(nota(), "SEQUENCIAL_CATEGORIA_PEDIDO"));
    t.Open();
    // The sum of the item quantities becomes the note's number of volumes below, replacing
    // whatever was typed in that field: items of 10 and 2.5 give 12.500.
    const double soma = primeiroValor(tela_.Banco(),
                                 "select coalesce(sum(quantidade), 0) from orbek_ven.item_saida_produto"
                                 " where sequencial_nota_saida = :nota",
                                 {{"nota", nota().FieldByName("SEQUENCIAL_NOTA_SAIDA").value()}})
                            .toDouble();
    abre(Q_Desconto_Nota);
    PageControl1Change();
    // Fields can be written in edit state alone. The test avoids a second Edit on a row the user
    // is already changing or inserting.
    if (!editando()) nota().Edit();
    nota().FieldByName("VALOR_TOTAL").setAsFloat(numeroCampo(t, "TOTAL_NOTA"));
    nota().FieldByName("TOTAL_PRODUTOS").setAsFloat(numeroCampo(t, "TOTAL_PRODUTOS"));
    nota().FieldByName("QUANTIDADE_VOLUMES").setAsFloat(soma);
}

// Has nothing to do with which page is in front: it reads the stored discounts again and shows
// their sum. For that reason it is also called when the form opens and after each recalculation.
void TF_Faturamento_Nota_Saida::PageControl1Change() {
    abre(Q_Total_Desconto);
    Label_TotalDesconto->setText(report::formatFloat(numeroCampo(Q_Total_Desconto, "TOTAL"), QStringLiteral(",0.00")));
}

// ---- Items ----

void TF_Faturamento_Nota_Saida::calculaPesoB() {
    // The procedure belongs to one calculation method; under the others the net weight is left as
    // it stands.
    if (calculo_faturamento != "METODO_B") return;
    const db::Value chave = nota().FieldByName("SEQUENCIAL_NOTA_SAIDA").value();
    // The procedure changes the stored note, not the row held by the form. The new weight is read
    // after the transaction has ended and copied below, since otherwise the next save of the form
    // would write the old weight back.
    db::EmTransacao(tela_.Banco(), "calcula_peso_b", [&] {
        db::Query q(tela_.Banco());
        q.SQL().setText("call pkg_nota_saida.calcula_peso_b(:sequencial)");
        q.ParamByName("sequencial").setValue(chave);
        q.ExecSQL();
    });
    // The note row shows the recomputed weight (the row itself stays as the user has it).
    const db::Value peso = primeiroValor(tela_.Banco(),
                                    "select peso_liquido from orbek_mat.nota_saida where sequencial_nota_saida = :n",
                                    {{"n", chave}});
    if (!editando()) nota().Edit();
    nota().FieldByName("PESO_LIQUIDO").setValue(peso);
}

// The entry is logged on the click, before the item form opens, so the total in it is the one
// without the new item.
void TF_Faturamento_Nota_Saida::B_AdicionaClick() {
    auditoria("(Inclusão - Itens NF) - Nota Saída: " + nota().FieldByName("NOTA_SAIDA").asString() + " - Valor Total: " +
                  nota().FieldByName("VALOR_TOTAL").asString() + " - Usuário: " + UsuarioBanco() + " - Data: " +
                  dataServidorTexto(tela_.Banco()),
              "insert");
    // The item's row carries the note's key, so a note still being inserted has to be stored
    // before its first item.
    gravaEVoltaEdicao();
    // The item form does the insert; totals and weight follow because they read what it has
    // written.
    item_->NovoRegistro(Q_Item_Saida);
    Atualiza_Totais();
    calculaPesoB();
}

void TF_Faturamento_Nota_Saida::B_ModificaClick() {
    if (!Q_Item_Saida.Active() || Q_Item_Saida.IsEmpty()) return;
    // Logged before the change, so this entry holds the old values. The one written after the post
    // holds the new ones, and the two together show what was altered.
    auditoria(textoItemAuditoria("Alteração - Itens NF"), "update");
    item_->AlteraRegistro(Q_Item_Saida);
    Atualiza_Totais();
}

// Frees the boxes assigned to an item so that they can be distributed again. It applies to
// meat-plant branches with a marchant or distributed loading list; elsewhere it does nothing. It
// opens no transaction of its own and relies on running inside the one that deletes the item, so
// that boxes and item change together or not at all.
void TF_Faturamento_Nota_Saida::liberaCaixasItem(double IdItem) {
    if (!FrigOuSoap() || !tela_.Contexto().MarchantOuDistribuido()) return;
    db::Query q(tela_.Banco());
    q.SQL().setText("update orbek_ven.item_pedido_lote set distribuido = 0, id_item_saida_produto = null"
                    " where id_item_saida_produto = :item and distribuido = 1");
    q.ParamByName("item").setAsFloat(IdItem);
    q.ExecSQL();
}

void TF_Faturamento_Nota_Saida::B_ExcluiClick() {
    if (!Q_Item_Saida.Active() || Q_Item_Saida.IsEmpty()) return;
    auditoria(textoItemAuditoria("Exclusão - Itens NF [Antes]"), "delete");
    // The key is kept in a member because the cursor is on another row, or on none, once the item
    // has gone.
    item_saida = numeroCampo(Q_Item_Saida, "ID_ITEM_SAIDA_PRODUTO");
    // The weighings are summed before the delete, while their rows can still be found by the
    // item's key.
    const double pesado = primeiroValor(tela_.Banco(),
                                   "select coalesce(sum(peso), 0) from orbek_ven.item_saida_produto_lote"
                                   " where id_item_saida_produto = :i",
                                   {{"i", db::Value(item_saida)}})
                              .toDouble();
    // Inside the delete's transaction: the boxes the item held are released and the note loses the
    // weight of the item's weighings.
    item_->OnCommit = [this, pesado](bool Exclusao) {
        // The item form also reports commits that are no deletion; those must not release boxes or
        // take weight away.
        if (!Exclusao) return;
        liberaCaixasItem(item_saida);
        if (pesado != 0) {
            db::Query q(tela_.Banco());
            // A null stored weight counts as 0; without coalesce the subtraction would give null.
            q.SQL().setText("update orbek_mat.nota_saida set peso_liquido = coalesce(peso_liquido, 0) - :peso"
                            " where sequencial_nota_saida = :nota");
            q.ParamByName("peso").setAsFloat(pesado);
            q.ParamByName("nota").setValue(nota().FieldByName("SEQUENCIAL_NOTA_SAIDA").value());
            q.ExecSQL();
        }
    };
    // Takes the callback off again however the method ends, also by an exception. Left in place,
    // it would subtract this item's weight again at the next deletion made through the item form.
    struct Devolve {
        TF_Faturamento_Nota_Saida_Item* f;
        ~Devolve() { f->OnCommit = [](bool) {}; }
    } devolve{item_};
    const int antes = Q_Item_Saida.RecordCount();
    item_->ExcluiRegistro(Q_Item_Saida);
    // The record count is the sign that the user confirmed. An unchanged count means the item is
    // still there, so neither weight nor totals are touched.
    if (Q_Item_Saida.RecordCount() == antes) return;  // not confirmed
    // The row on the form gets the same subtraction the database received. With 120.5 stored and
    // 20.5 weighed, both now hold 100; without this step the next save would write 120.5 back.
    if (pesado != 0 && editando()) {
        db::Field& p = nota().FieldByName("PESO_LIQUIDO");
        p.setAsFloat((p.isNull() ? 0.0 : p.asFloat()) - pesado);
    }
    Atualiza_Totais();
    calculaPesoB();
}

void TF_Faturamento_Nota_Saida::Q_Item_SaidaAfterInsert() {
    db::Query& i = Q_Item_Saida;
    // The key is drawn at the insert, so the row has its identity while it is still being typed,
    // and an abandoned insert leaves a gap in the numbers.
    i.FieldByName("ID_ITEM_SAIDA_PRODUTO").setAsFloat(ProximaSequencia("orbek_ven.sq_item_saida_produto"));
    i.FieldByName("SEQUENCIAL_NOTA_SAIDA").setValue(nota().FieldByName("SEQUENCIAL_NOTA_SAIDA").value());
    i.FieldByName("VALOR_UNITARIO").setAsFloat(0);
    i.FieldByName("QUANTIDADE").setAsFloat(0);
    i.FieldByName("DESCONTO").setAsFloat(0);
    i.FieldByName("TIPO_UNIDADE_MEDIDA").setAsString("P");
    i.FieldByName("DESCRICAO_TIPO_UNIDADE").setAsString("Peso");
    // Under this method an item starts as sold by unit with weight 0. Type and description are set
    // as a pair, as the screen shows the description and the table stores the letter.
    if (calculo_faturamento == "METODO_B") {
        i.FieldByName("PESO").setAsFloat(0);
        i.FieldByName("TIPO_UNIDADE_MEDIDA").setAsString("U");
        i.FieldByName("DESCRICAO_TIPO_UNIDADE").setAsString("Unidade");
    }
}

// Runs before an item enters the cache; an exception here stops the post and leaves the row open
// for correction. It finds the product first, because the list price and the ICMS group are both
// looked up by the product's key and not by the typed code.
void TF_Faturamento_Nota_Saida::Q_Item_SaidaBeforePost() {
    db::Query& i = Q_Item_Saida;
    db::Database& b = tela_.Banco();
    // 1.
    const db::Value produto = primeiroValor(b, "select sequencial_produto from orbek_ven.produto where codigo_produto = :c",
                                       {{"c", i.FieldByName("CODIGO_PRODUTO").value()}});
    if (produto.isNull()) {
        if (item_->DBEdit1->isEnabled()) item_->DBEdit1->setFocus();
        throw Refusal("Produto não cadastrado!", Refusal::Kind::Information);
    }
    i.FieldByName("SEQUENCIAL_PRODUTO").setValue(produto);
    // The description follows the stored letter: "U" gives "Unidade" and any other value "Peso".
    i.FieldByName("DESCRICAO_TIPO_UNIDADE").setAsString(i.FieldByName("TIPO_UNIDADE_MEDIDA").asString() == "U" ? "Unidade"
                                                                                                               : "Peso");
    // 2. The list price of the configured price table.
    if (i.FieldByName("VALOR_UNITARIO_PAUTA").isNull()) {
        // Prices of zero or less are passed over and the lowest id wins, so the result is the same
        // at each run. Without a price 0 is stored, and as 0 is not null the look-up is not
        // repeated on later posts.
        const db::Value preco = primeiroValor(b,
                                         "select preco from orbek_ven.item_preco where sequencial_produto = :p"
                                         " and codigo_tabela = :t and preco > 0 order by id_item_preco limit 1",
                                         {{"p", produto}, {"t", LeConfiguracao("tabela_pauta")}});
        i.FieldByName("VALOR_UNITARIO_PAUTA").setAsFloat(preco.isNull() ? 0.0 : preco.toDouble());
    }
    // 3. Nature, rate and reduction from the ICMS group of the product.
    if (campoVazio(i, "CODIGO_NATUREZA_OPERACAO") || campoVazio(i, "ALIQUOTA_ICMS") || campoVazio(i, "ALIQUOTA_REDUCAO")) {
        db::Query g(b);
        // The row is found by three keys: the product's ICMS group, the note's category and the
        // region of the client's state. A note without client or category matches nothing, because
        // a comparison with null is not true, and ends in the refusal below.
        g.SQL().setText(
            "select ig.codigo_natureza_operacao, coalesce(ig.aliquota, 0) as aliquota, coalesce(ig.reducao, 0) as reducao"
            "  from orbek_ven.produto p\n"
            "  join orbek_ven.item_grupo_icms ig on ig.sequencial_grupo_icms = p.sequencial_grupo_icms\n"
            "  join orbek_fin.cliente c on c.codigo_cliente = :cliente\n"
            "  join orbek_mat.estado e on e.uf = c.uf\n"
            " where p.sequencial_produto = :produto and ig.sequencial_categoria_pedido = :categoria\n"
            "   and ig.destino = e.codigo_regiao_uf\n"
            " order by ig.id_item_grupo_icms limit 1");
        g.ParamByName("cliente").setValue(nota().FieldByName("CODIGO_CLIENTE").value());
        g.ParamByName("produto").setValue(produto);
        g.ParamByName("categoria").setValue(nota().FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").value());
        g.Open();
        if (g.IsEmpty()) throw Refusal("Grupo Icms não encontrado para o produto!", Refusal::Kind::Information);
        // The nature is copied as it is, while coalesce in the query has already turned a missing
        // rate or reduction into 0. A reduction of 0 then counts as filled, so the next post does
        // not come here again.
        i.FieldByName("CODIGO_NATUREZA_OPERACAO").setValue(g.Fields(0).value());
        i.FieldByName("ALIQUOTA_ICMS").setAsFloat(g.Fields(1).asFloat());
        i.FieldByName("ALIQUOTA_REDUCAO").setAsFloat(g.Fields(2).asFloat());
    }
}

// Fires for new items as well as changed ones, and reads the row after the checks have completed
// it.
void TF_Faturamento_Nota_Saida::Q_Item_SaidaAfterPost() {
    auditoria(textoItemAuditoria("Alteração - Itens NF [Gravação]"), "update");
}

// ---- Discounts ----

void TF_Faturamento_Nota_Saida::b_adiciona_descontoClick() {
    DBGrid3->setFocus();
    // The discount's row carries the note's key and is written as soon as it is posted, so the
    // note must be stored by then.
    gravaEVoltaEdicao();
    // Nothing is written yet. The insert event fills key and kind, the user types the value in the
    // grid, and the post saves the row.
    Q_Desconto_Nota.Append();
}

void TF_Faturamento_Nota_Saida::b_modifica_descontoClick() {
    DBGrid3->setFocus();
    if (!Q_Desconto_Nota.Active() || Q_Desconto_Nota.IsEmpty()) return;
    // The grid's source does not start edits by itself, so this call is what opens the row for
    // typing.
    Q_Desconto_Nota.Edit();
}

void TF_Faturamento_Nota_Saida::b_exclui_descontoClick() {
    if (!Q_Desconto_Nota.Active() || Q_Desconto_Nota.IsEmpty()) return;
    if (ui::confirm(u("Deseja excluir registro?"), ui::mbYesNo) != ui::mrYes) return;
    // The row is removed from the list and from the table in one transaction. If the database
    // refuses, the transaction is undone and CancelUpdates brings the row back to the list, so
    // that the grid again shows what is stored.
    try {
        db::EmTransacao(tela_.Banco(), "exclui_desconto_nota_saida", [&] {
            Q_Desconto_Nota.Delete();
            Q_Desconto_Nota.ApplyUpdates();
        });
    } catch (...) {
        Q_Desconto_Nota.CancelUpdates();
        throw;
    }
    Q_Desconto_Nota.CommitUpdates();
    Atualiza_Totais();
}

// ---- Taxation ----

void TF_Faturamento_Nota_Saida::b_gerarClick() {
    // The procedure is given the note's key alone and reads the rest from the tables, so values
    // still being typed would not enter the taxes unless saved first.
    gravaEVoltaEdicao();
    const db::Value chave = nota().FieldByName("SEQUENCIAL_NOTA_SAIDA").value();
    db::EmTransacao(tela_.Banco(), "tributacao_nota_saida", [&] {
        db::Query q(tela_.Banco());
        q.SQL().setText("call pkg_nota_saida.tributacao(:sequencial_nota_saida)");
        q.ParamByName("sequencial_nota_saida").setValue(chave);
        q.ExecSQL();
    });
    abre(Q_Tributacao_Saida);
    if (!editando()) nota().Edit();
    // The nature is asked of the database after the taxes were generated, and code and description
    // are set together so that they cannot disagree. Both wait in the note's row for the next
    // save.
    nota().FieldByName("CODIGO_NATUREZA_OPERACAO").setValue(
        primeiroValor(tela_.Banco(), "select orbek_ven.codigo_natureza(:n)", {{"n", chave}}));
    nota().FieldByName("DESCRICAO_NATUREZA_OPERACAO").setValue(
        primeiroValor(tela_.Banco(), "select orbek_ven.descricao_natureza(:n)", {{"n", chave}}));
}

// ---- Titles ----

void TF_Faturamento_Nota_Saida::b_especie_cobrancaClick() {
    pesquisa(Edit1,
             "select descricao as \"Descrição\", id_especie_cobranca as \"Código\" from orbek_fin.especie_cobranca"
             " where upper(descricao) like :wordsearch order by descricao",
             2, true, [&](const db::Value& v) {
                 Edit1->setText(QString::fromStdString(v.toString()));
                 // Text set by code raises no exit event, so the description is refreshed by hand;
                 // the agent and condition searches do the same.
                 Edit1Exit();
             });
}

void TF_Faturamento_Nota_Saida::b_agenteClick() {
    pesquisa(Edit2,
             "select razao_social as \"Razão Social\", codigo_representante as \"Código\" from orbek_fin.representante"
             " where upper(razao_social) like :wordsearch order by razao_social",
             2, true, [&](const db::Value& v) {
                 Edit2->setText(QString::fromStdString(v.toString()));
                 Edit2Exit();
             });
}

void TF_Faturamento_Nota_Saida::b_condicaoClick() {
    // Does not use pesquisa because the statement has a parameter of its own, the client, which
    // must be set after the text and before the window opens. The joins offer just the conditions
    // linked to the situation of the note's client.
    Edit3->setFocus();
    if (!F_PesquisaGlobal) F_PesquisaGlobal = ui::create<TF_PesquisaGlobal>(nullptr);
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.Query.Close();
    p.Query.SQL().setText(
        "select cp.descricao as \"Descrição\", cp.codigo_condicao_pagamento as \"Código\" from orbek_ven.condicao_pagamento cp"
        " join orbek_fin.condicao_situacao cs on cs.sequencial_condicao_pagamento = cp.sequencial_condicao_pagamento"
        " join orbek_fin.cliente c on c.sequencial_situacao_cliente = cs.sequencial_situacao_cliente"
        " where c.codigo_cliente = :cliente and upper(cp.descricao) like :wordsearch order by cp.descricao");
    p.Query.ParamByName("cliente").setValue(nota().FieldByName("CODIGO_CLIENTE").value());
    p.ResultField = 2;
    p.WordSearch = true;
    const db::Value v = p.Open();
    if (v.isNullOrEmpty()) return;
    Edit3->setText(QString::fromStdString(v.toString()));
    Edit3Exit();
}

namespace {
// The number typed in a title-parameter edit (0 when empty or not a number).
double numeroEdit(const ui::Edit* E) {
    // QString's conversion expects a point as decimal sign, whatever the system's language: " 7 "
    // gives 7 after trimming, while "7,5" is not accepted and gives 0. Callers read 0 as "not
    // informed".
    bool ok = false;
    const double v = E->Text().trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}
} // namespace

// An empty or invalid entry is looked up as 0. If no row answers, the label is emptied, so it does
// not keep the description of an earlier code.
void TF_Faturamento_Nota_Saida::Edit1Exit() {
    Label_Especie->setText(QString::fromStdString(
        primeiroValor(tela_.Banco(), "select descricao from orbek_fin.especie_cobranca where id_especie_cobranca = :e",
                 {{"e", db::Value(numeroEdit(Edit1))}})
            .toString()));
}

void TF_Faturamento_Nota_Saida::Edit2Exit() {
    Label_Agente->setText(QString::fromStdString(
        primeiroValor(tela_.Banco(), "select razao_social from orbek_fin.representante where codigo_representante = :r",
                 {{"r", db::Value(numeroEdit(Edit2))}})
            .toString()));
}

// The condition's code is sent as typed text, not as a number as in the two fields above, so it
// does not pass through numeroEdit.
void TF_Faturamento_Nota_Saida::Edit3Exit() {
    Label_Condicao->setText(QString::fromStdString(
        primeiroValor(tela_.Banco(), "select descricao from orbek_ven.condicao_pagamento where codigo_condicao_pagamento = :c",
                 {{"c", db::Value(Edit3->Text().trimmed().toStdString())}})
            .toString()));
}

void TF_Faturamento_Nota_Saida::b_GerarTituloClick() {
    // The helper puts the cursor on the field at fault and then throws without exception. The code
    // below counts on this: past each check the value is known to be present.
    auto recusa = [](QWidget* Campo, const char* Texto) {
        Campo->setFocus();
        throw Refusal(Texto, Refusal::Kind::Warning);
    };
    if (numeroEdit(Edit2) == 0) recusa(Edit2, "Agente de Vendas deve ser informado!");
    if (numeroEdit(Edit1) == 0) recusa(Edit1, "Espécie de cobrança deve ser informada!");
    const std::string codigo = Edit3->Text().trimmed().toStdString();
    if (codigo.empty() || codigo == "0") recusa(Edit3, "Condição de Pagamento deve ser informada!");
    // The procedure expects the sequence key, so the typed code is translated first. This also
    // catches a code that was typed and does not exist.
    const db::Value condicao = primeiroValor(tela_.Banco(),
                                        "select sequencial_condicao_pagamento from orbek_ven.condicao_pagamento"
                                        " where codigo_condicao_pagamento = :c",
                                        {{"c", db::Value(codigo)}});
    if (condicao.isNull()) recusa(Edit3, "Condição de Pagamento não cadastrada!");
    // The procedure may write several rows; in one transaction a failure halfway leaves no partial
    // set of titles behind.
    db::EmTransacao(tela_.Banco(), "gera_titulo_nota_saida", [&] {
        db::Query q(tela_.Banco());
        q.SQL().setText("call pkg_nota_saida.gera_titulo(:sequencial_nota_saida, :agente, :especie, :condicao)");
        q.ParamByName("sequencial_nota_saida").setValue(nota().FieldByName("SEQUENCIAL_NOTA_SAIDA").value());
        q.ParamByName("agente").setAsFloat(numeroEdit(Edit2));
        q.ParamByName("especie").setAsFloat(numeroEdit(Edit1));
        q.ParamByName("condicao").setValue(condicao);
        q.ExecSQL();
    });
    // Reopening shows the new titles and, as the list is no longer empty, locks the generation.
    AbreTitulos();
}

// Opens the title detail form for a new title or for the current one. The list form is created as
// a carrier: its query holds the title's row, and it is freed when the method ends, so the detail
// form must be done with that query by then.
void TF_Faturamento_Nota_Saida::mostraTitulo(bool Novo) {
    auto* lista = ui::create<TF_Titulo_Receber_Novo>(this);
    F_Titulo_Receber_Novo = lista;
    // The destructor covers each way out, refusals included: it frees the list form, points
    // MainTable back at the note so that Grava takes the note's path again, and reloads the
    // titles. Errors in the reload are swallowed, because an exception leaving a destructor would
    // end the program.
    struct Libera {
        TF_Faturamento_Nota_Saida* f;
        TF_Titulo_Receber_Novo* l;
        ~Libera() {
            l->Free();
            f->MainTable = &f->Tela().Q_Nota_Fiscal;
            try {
                f->AbreTitulos();
            } catch (...) {
            }
        }
    } libera{this, lista};
    lista->avulsa = false;
    lista->Q_Empresa.Close();
    lista->Q_Empresa.Open();
    db::Query& t = lista->Q_Titulo_Receber;
    t.Close();
    // A new title takes its company from the note, an existing one from its own row.
    const double empresa = numeroCampo(Novo ? nota() : static_cast<const db::DataSet&>(Q_Titulos), "CODIGO_EMPRESA");
    t.ParamByName("EMPRESA").setAsInteger(static_cast<int>(empresa));
    t.ParamByName("CHAVE").setAsFloat(Novo ? 0 : numeroCampo(Q_Titulos, "SEQUENCIAL_TITULO_RECEBER"));
    t.ParamByName("ABERTO").setAsString("S");
    t.ParamByName("LIQUIDADO").setAsString("S");
    t.ParamByName("VENCIDO").setAsString("S");
    t.Open();
    // The detail form is reached through its global, and not before the list form has been
    // created. It is tested because this method does not create it itself.
    TF_Titulo_Receber_Novo_Detalhe* d = F_Titulo_Receber_Novo_Detalhe;
    if (!d) throw Refusal("A ficha do título a receber não está disponível.");
    // Starting a further title from the detail form is switched off: the defaults taken from the
    // note are prepared for one insert.
    d->B_Novo->setVisible(false);
    d->Novo1->setVisible(false);
    d->Novo1->setEnabled(false);
    if (!Novo) {
        if (t.IsEmpty()) throw Refusal("Título não encontrado.", Refusal::Kind::Information);
        d->AlteraRegistro(t);
        return;
    }
    // The title's values from the note, once its insert defaults have run.
    const double especie = numeroEdit(Edit1);
    db::Query ec(tela_.Banco());
    ec.SQL().setText("select ec.sequencial_especie_titulo, et.codigo_especie, ec.codigo_empenho"
                     " from orbek_fin.especie_cobranca ec"
                     " left join orbek_fin.especie_titulo et on et.sequencial_especie_titulo = ec.sequencial_especie_titulo"
                     " where ec.id_especie_cobranca = :e");
    ec.ParamByName("e").setAsFloat(especie);
    ec.Open();
    // A collection kind that is not found leaves all three values null and does not stop the
    // insert.
    const db::Value seqEspecie = ec.IsEmpty() ? db::Value() : ec.Fields(0).value();
    const db::Value codEspecie = ec.IsEmpty() ? db::Value() : ec.Fields(1).value();
    const db::Value empenho = ec.IsEmpty() ? db::Value() : ec.Fields(2).value();
    const bool frig = FrigOuSoap();
    // The number is the note's number, a dash and the next position: note 1234 with two titles
    // listed gives "1234-3". A closed list counts as empty and gives "-1".
    const std::string numeroTitulo = nota().FieldByName("NOTA_SAIDA").asString() + "-" +
                                     std::to_string(static_cast<long long>(Q_Titulos.Active() ? Q_Titulos.RecordCount() : 0) + 1);
    // The earlier handler is kept so that it can run inside the new one and be put back
    // afterwards.
    auto anterior = t.AfterInsert;
    // The earlier handler runs first, so where both set a field the note's value wins. Local
    // values are captured by copy; the title's query is captured by reference, which holds because
    // the list form is freed after the insert is over.
    t.AfterInsert = [=, this, &t](db::DataSet& r) {
        if (anterior) anterior(r);
        db::Query& n = nota();
        // Fields the title's query does not have are skipped without an error.
        auto poe = [&](const char* c, const db::Value& v) {
            if (db::Field* f = r.FindField(c)) f->setValue(v);
        };
        poe("CODIGO_CLIENTE", n.FieldByName("CODIGO_CLIENTE").value());
        poe("ORIGEM", db::Value("F"));
        poe("SEQUENCIAL_ESPECIE_TITULO", seqEspecie);
        poe("CODIGO_ESPECIE", codEspecie);
        poe("CODIGO_EMPRESA", n.FieldByName("CODIGO_EMPRESA").value());
        poe("CODIGO_REPRESENTANTE", db::Value(numeroEdit(Edit2)));
        poe("CODIGO_EMPENHO", empenho);
        poe("ID_ESPECIE_COBRANCA", db::Value(especie));
        poe("DATA_EMISSAO", n.FieldByName("DATA_EMISSAO").value());
        // Value and number are proposed for the meat-plant branches; for the others the user fills
        // them in.
        if (frig) {
            poe("VALOR", n.FieldByName("VALOR_TOTAL").value());
            poe("NUMERO_TITULO", db::Value(numeroTitulo));
        }
        // The handler serves a single insert and then restores the earlier one. It has to remain
        // the last statement, because the assignment replaces the very function that is running,
        // along with its captured values.
        t.AfterInsert = anterior;
    };
    d->RedivaDBRadioGroup1->setEnabled(false);
    d->NovoRegistro(t);
}

void TF_Faturamento_Nota_Saida::b_adicionartituloClick() {
    // A title is linked to a stored note, so a note still being inserted is saved first.
    if (nota().State() == db::DataSetState::Insert) gravaEVoltaEdicao();
    // Agent and collection kind are required because the new title copies them. The payment
    // condition is not asked for, as a single title gets its due date on its own form.
    if (numeroEdit(Edit2) == 0) {
        Edit2->setFocus();
        throw Refusal("Agente de Vendas deve ser informado!", Refusal::Kind::Warning);
    }
    if (numeroEdit(Edit1) == 0) {
        Edit1->setFocus();
        throw Refusal("Espécie de cobrança deve ser informada!", Refusal::Kind::Warning);
    }
    mostraTitulo(true);
}

void TF_Faturamento_Nota_Saida::b_modificartituloClick() {
    // Without a current title there is no key to open the detail form with. The grid's double
    // click ends up here too, by way of the button.
    if (!Q_Titulos.Active() || Q_Titulos.IsEmpty()) return;
    mostraTitulo(false);
}

} // namespace orbek
