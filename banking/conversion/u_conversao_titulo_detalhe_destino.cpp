// TF_Conversao_Titulo_Detalhe, the "Destino" group: the destination titles typed into the
// in-memory table cdsTempTituloDestino, their checks, their generation as payable titles of
// origin "O" (title, item, cost split and authority adjustment per title, all in one unit), their
// loading from Q_Item_Destino, their removal, and the destination grid's keys and lookups.
#include "banking/conversion/conversao_titulo_destino.h"
#include "banking/conversion/conversao_titulo_regras.h"
#include "banking/conversion/u_conversao_titulo.h"
#include "banking/conversion/u_conversao_titulo_detalhe.h"
#include "forms/u_pesquisa_global.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/db/errors.h"
#include "platform/report/display_format.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>
#include <utility>
#include <vector>

namespace orbek {
namespace {

using ui::u;

// An insert counts as editing too, since a row just added is as unposted as one being changed.
bool editando(const db::DataSet& ds) {
    return ds.State() == db::DataSetState::Edit || ds.State() == db::DataSetState::Insert;
}

// The query is closed first so that it is read again even when it was already open on the same
// conversion. It serves any query here whose one parameter is sequencial_conversao.
void abreDaConversao(db::Query& q, double conversao) {
    q.Close();
    q.ParamByName("sequencial_conversao").setAsFloat(conversao);
    q.Open();
}

// Four decimals, halves away from zero: 10.123456 becomes 101234.56, rounds to 101235 and returns
// 10.1235. The item insert in GeraConversao rounds its value to four decimals as well.
double arredonda4(double v) {
    return std::round(v * 10000) / 10000;
}

// The eleven fields of the destination table, as Q_Item_Destino names them too.
const char* const kCamposDestino[] = {"CODIGO_EMPRESA_LOCAL", "CODIGO_EMPRESA", "SEQUENCIAL_TITULO_PAGAR",
                                      "NUMERO_TITULO", "DATA_VENCIMENTO", "VALOR", "CODIGO_INDICE",
                                      "DESCRICAO_INDICE", "SEQUENCIAL_ESPECIE_TITULO", "ESPECIE",
                                      "SEQUENCIAL_ITEM_CONVERSAO"};

// The application's key hook of the destination grid: Tab and Enter reach TrataTeclaGrade before
// any control sees them; the key then goes on as usual.
class GanchoTeclas : public QObject {
public:
    explicit GanchoTeclas(TF_Conversao_Titulo_Detalhe* Tela) : tela_(Tela) {}

protected:
    bool eventFilter(QObject* receptor, QEvent* evento) override {
        // An unhandled key press travels up from the focused control to its parents, and an
        // application filter sees it at every stop. Accepting just the focused control makes one
        // press move the grid once. The tela_ test covers a screen already destroyed.
        if (evento->type() != QEvent::KeyPress || !tela_ || receptor != QApplication::focusWidget()) return false;
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Tab || tecla == Qt::Key_Return || tecla == Qt::Key_Enter)
            ui::guarded(tela_, [&] { tela_->TrataTeclaGrade(receptor, tecla); });
        // False lets the key go on to the control. DBGrid2KeyDown counts on this: it receives the
        // same Tab afterwards and swallows it.
        return false;
    }

private:
    // A QPointer turns null by itself when the screen is destroyed, so the filter never calls into
    // a dead screen.
    QPointer<TF_Conversao_Titulo_Detalhe> tela_;
};

// Marks the table as being loaded for the scope.
struct Carregando {
    bool& flag;
    // The destructor clears the flag when the load throws too. It sets false rather than the
    // earlier value, so two of these scopes on the same flag must not be nested.
    explicit Carregando(bool& f) : flag(f) { flag = true; }
    ~Carregando() { flag = false; }
};

} // namespace

// Called once to build the group: first the table with its events, then the queries, then the
// controls bound to them. The controls belong to Corpo through GroupBox2.
void TF_Conversao_Titulo_Detalhe::criaDestino(QWidget* Corpo) {
    // ---- the destination table ----
    cdsTempTituloDestino.setName("cdsTempTituloDestino");
    // The names must match kCamposDestino and the columns of Q_Item_Destino, because
    // CarregaDestinos copies by name. A field added here but not to that list stays empty on
    // loaded rows.
    cdsTempTituloDestino.addField("CODIGO_EMPRESA_LOCAL", db::FieldType::Float);
    cdsTempTituloDestino.addField("CODIGO_EMPRESA", db::FieldType::Float);
    cdsTempTituloDestino.addField("SEQUENCIAL_TITULO_PAGAR", db::FieldType::Float);
    cdsTempTituloDestino.addField("NUMERO_TITULO", db::FieldType::String, 30);
    cdsTempTituloDestino.addField("DATA_VENCIMENTO", db::FieldType::DateTime).setEditMask("99/99/9999;1;_");
    cdsTempTituloDestino.addField("VALOR", db::FieldType::Float).setDisplayFormat("##0.00");
    cdsTempTituloDestino.addField("CODIGO_INDICE", db::FieldType::Float);
    cdsTempTituloDestino.addField("DESCRICAO_INDICE", db::FieldType::String, 30);
    cdsTempTituloDestino.addField("SEQUENCIAL_ESPECIE_TITULO", db::FieldType::Float);
    cdsTempTituloDestino.addField("ESPECIE", db::FieldType::String, 3);
    cdsTempTituloDestino.addField("SEQUENCIAL_ITEM_CONVERSAO", db::FieldType::Float);
    // Defaults of a row the user adds. The load appends through this same event, so without the
    // flag it would draw a sequence number and run lookups for each row, just to have them
    // overwritten.
    cdsTempTituloDestino.AfterInsert = [this](db::DataSet& t) {
        if (carregando_) return;
        const double empresaLista = F_Conversao_Titulos ? F_Conversao_Titulos->EmpresaLista() : 0;
        const db::Value empresaAtual = EmpresaAtual();
        // The title's key is drawn when the row is born, not when it is generated, so
        // GeraConversao can use the same key for the title, its item and its cost split. A row
        // given up leaves a gap in the sequence.
        t["SEQUENCIAL_TITULO_PAGAR"].setAsFloat(ProximaSequencia("orbek_fin.SQ_TITULO_PAGAR"));
        // The company chosen in the list wins when it is above zero; otherwise the title goes to
        // the current company. The local company is the current one in both cases.
        t["CODIGO_EMPRESA"].setValue(empresaLista > 0 ? db::Value(empresaLista) : empresaAtual);
        t["CODIGO_EMPRESA_LOCAL"].setValue(empresaAtual);
        // The suggestion is the whole origin total, not what is left of it: with origins of
        // 1500.00, a first and a second row both start at 1500.00 and the user types the split.
        t["VALOR"].setAsFloat(arredonda4(TotalOrigem()));
        // The index comes from the origin row that is current at this moment. Without origins the
        // row simply starts with no index.
        if (Q_Item_Origem.Active() && !Q_Item_Origem.IsEmpty()) {
            const db::Value indice = Q_Item_Origem["CODIGO_INDICE"].value();
            t["CODIGO_INDICE"].setValue(indice);
            t["DESCRICAO_INDICE"].setValue(BuscaCampo("ORBEK_FIN.INDICE", "DESCRICAO", "CODIGO_INDICE", "", indice));
        }
    };
    // Posting and deleting both change the sum in lblTotal. During a load the events stay quiet
    // and CarregaDestinos sums once at the end, which spares one full walk of the table per row.
    cdsTempTituloDestino.AfterPost = [this](db::DataSet&) {
        if (!carregando_) SomaDestinos();
    };
    cdsTempTituloDestino.AfterDelete = [this](db::DataSet&) {
        if (!carregando_) SomaDestinos();
    };
    // A species typed is looked up at once, so the key never stays that of an earlier code.
    cdsTempTituloDestino["ESPECIE"].OnChange = [this](db::Field& f) {
        // A loaded row brings its own species key, so looking it up again would be wasted work.
        if (carregando_) return;
        // An unknown code stores the empty result of the lookup without a message here;
        // DBGrid2ColExit is where the user is told.
        f.dataSet()["SEQUENCIAL_ESPECIE_TITULO"].setValue(SequencialEspecieTitulo(f.value()));
    };
    cdsTempTituloDestino.CreateDataSet();
    dsrTempTituloDestino.setDataSet(&cdsTempTituloDestino);

    // ---- the generated titles ----
    Q_Item_Destino.setName("Q_Item_Destino");
    // A conversion made by a settlement shows its titles under its largest item and conversion:
    // the two halves of the union read the same rows.
    auto destinosDaConversao = [this](const char* acerto) {
        // Shared by both halves of the union, so their joins cannot drift apart; the acerto text
        // is the one condition that differs.
        for (const char* l :
             {"          from orbek_fin.item_conversao_pagar i",
              "          join orbek_fin.conversao_titulo_pagar c on c.sequencial_conversao = i.sequencial_conversao",
              "          join orbek_fin.v_titulo_pagar v on v.sequencial_titulo_pagar = i.sequencial_titulo_destino",
              "          left join orbek_fin.especie_titulo e on e.sequencial_especie_titulo = v.sequencial_especie_titulo",
              "          left join orbek_fin.indice x on x.codigo_indice = v.codigo_indice",
              "         where i.sequencial_conversao = :sequencial_conversao::double precision"})
            Q_Item_Destino.SQL().Add(l);
        Q_Item_Destino.SQL().Add(acerto);
    };
    // The distinct, like the union, can drop a repeated title only if the whole row is equal,
    // which is why the settlement half levels its item and conversion keys.
    Q_Item_Destino.SQL().Add("select distinct d.*");
    Q_Item_Destino.SQL().Add("  from (select /*PRG# 3560*/ v.*, e.codigo_especie as especie, i.sequencial_item_conversao,");
    Q_Item_Destino.SQL().Add("               i.sequencial_conversao, x.mascara, x.descricao as descricao_indice");
    destinosDaConversao("           and c.id_acerto is null");
    Q_Item_Destino.SQL().Add("        union");
    // The empty window spans all rows of this half. A title found under items 41 and 42 comes out
    // twice with 42, and the two equal rows then collapse into one.
    Q_Item_Destino.SQL().Add("        select v.*, e.codigo_especie as especie, max(i.sequencial_item_conversao) over (),");
    Q_Item_Destino.SQL().Add("               max(i.sequencial_conversao) over (), x.mascara, x.descricao as descricao_indice");
    destinosDaConversao("           and c.id_acerto is not null) d");
    Q_Item_Destino.SQL().Add(" order by d.sequencial_titulo_pagar desc");
    // The parameters are named after the dataset's fields. Amounts left null are written as 0 and
    // a missing bank number as '.', so a row that skips the defaults of AfterInsert still gets
    // those values.
    for (const char* l :
         {"insert into orbek_fin.titulo_pagar",
          "  (sequencial_titulo_pagar, codigo_empenho, codigo_fornecedor, data_emissao, data_vencimento_original,",
          "   data_vencimento, valor, numero_titulo, multa, mora_diaria, desconto, tipo_desconto, data_desconto,",
          "   sequencial_especie_titulo, origem, abatimento, despesas, codigo_empresa, codigo_indice,",
          "   numero_titulo_banco, situacao_aprovacao, codigo_empresa_local)",
          "values (:SEQUENCIAL_TITULO_PAGAR, :CODIGO_EMPENHO, :CODIGO_FORNECEDOR, :DATA_EMISSAO, :DATA_VENCIMENTO_ORIGINAL,",
          "        :DATA_VENCIMENTO, :VALOR, :NUMERO_TITULO, coalesce(:MULTA::double precision, 0),",
          "        coalesce(:MORA_DIARIA::double precision, 0), coalesce(:DESCONTO::double precision, 0), :TIPO_DESCONTO,",
          "        :DATA_DESCONTO, :SEQUENCIAL_ESPECIE_TITULO, :ORIGEM, coalesce(:ABATIMENTO::double precision, 0),",
          "        coalesce(:DESPESAS::double precision, 0), :CODIGO_EMPRESA, :CODIGO_INDICE,",
          "        coalesce(:NUMERO_TITULO_BANCO::varchar, '.'), :SITUACAO_APROVACAO, :CODIGO_EMPRESA_LOCAL)"})
        Upd_Item_Destino.InsertSQL().Add(l);
    // The row is found by the OLD_ key, the value before the edit. The approval situation is left
    // out of the list, so an update keeps the one stored.
    for (const char* l :
         {"update orbek_fin.titulo_pagar",
          "   set codigo_empenho = :CODIGO_EMPENHO, codigo_fornecedor = :CODIGO_FORNECEDOR, data_emissao = :DATA_EMISSAO,",
          "       data_vencimento_original = :DATA_VENCIMENTO_ORIGINAL, data_vencimento = :DATA_VENCIMENTO,",
          "       valor = :VALOR, numero_titulo = :NUMERO_TITULO, multa = coalesce(:MULTA::double precision, 0),",
          "       mora_diaria = coalesce(:MORA_DIARIA::double precision, 0), desconto = :DESCONTO,",
          "       tipo_desconto = :TIPO_DESCONTO, data_desconto = :DATA_DESCONTO,",
          "       sequencial_especie_titulo = :SEQUENCIAL_ESPECIE_TITULO, origem = :ORIGEM,",
          "       abatimento = coalesce(:ABATIMENTO::double precision, 0), despesas = coalesce(:DESPESAS::double precision, 0),",
          "       codigo_empresa = :CODIGO_EMPRESA, codigo_indice = :CODIGO_INDICE,",
          "       numero_titulo_banco = coalesce(:NUMERO_TITULO_BANCO::varchar, '.'),",
          "       codigo_empresa_local = :CODIGO_EMPRESA_LOCAL",
          " where sequencial_titulo_pagar = :OLD_SEQUENCIAL_TITULO_PAGAR"})
        Upd_Item_Destino.ModifySQL().Add(l);
    Upd_Item_Destino.DeleteSQL().Add("delete from orbek_fin.titulo_pagar where sequencial_titulo_pagar = :OLD_SEQUENCIAL_TITULO_PAGAR");
    // With cached updates a post stays in memory until ApplyUpdates sends it through
    // Upd_Item_Destino, which is needed because the select is a union of joins and not a plain
    // table.
    Q_Item_Destino.setCachedUpdates(true);
    Q_Item_Destino.setUpdateObject(&Upd_Item_Destino);
    // The total is opened from here so that it follows the titles on every reopening and both show
    // the same conversion.
    Q_Item_Destino.AfterOpen = [this](db::DataSet& d) {
        d["VALOR"].setDisplayFormat("##,###,##0.00");
        abreDaConversao(Q_Total_Destino, Conversao());
    };
    // AfterInsert reads the commitment and the index from the current origin row, so an insert
    // without origins is stopped before it gets there.
    Q_Item_Destino.BeforeInsert = [this](db::DataSet&) {
        if (!Q_Item_Origem.Active() || Q_Item_Origem.IsEmpty())
            throw Refusal("É necessário ter pelo menos 1 Titulo de Origem!", Refusal::Kind::Information);
    };
    // Fills a complete payable title, including what the screen's table does not hold: commitment,
    // supplier, issue date, origin and the zero amounts. GeraConversao then overwrites the typed
    // columns, so for those the values set here are just a starting point.
    Q_Item_Destino.AfterInsert = [this](db::DataSet& d) {
        const double empresaLista = F_Conversao_Titulos ? F_Conversao_Titulos->EmpresaLista() : 0;
        const db::Value empresaAtual = EmpresaAtual();
        const db::Value indice = Q_Item_Origem["CODIGO_INDICE"].value();
        d["CODIGO_EMPRESA"].setValue(empresaLista > 0 ? db::Value(empresaLista) : empresaAtual);
        d["CODIGO_EMPRESA_LOCAL"].setValue(empresaAtual);
        d["CODIGO_EMPENHO"].setValue(Q_Item_Origem["CODIGO_EMPENHO"].value());
        d["VALOR"].setAsFloat(arredonda4(TotalOrigem()));
        d["CODIGO_FORNECEDOR"].setValue((*MainTable)["CODIGO_FORNECEDOR"].value());
        d["CODIGO_INDICE"].setValue(indice);
        d["DESCRICAO_INDICE"].setValue(BuscaCampo("ORBEK_FIN.INDICE", "DESCRICAO", "CODIGO_INDICE", "", indice));
        // The title is issued on the conversion's date, which may differ from the day the user
        // generates it.
        d["DATA_EMISSAO"].setValue((*MainTable)["DATA"].value());
        d["ORIGEM"].setAsString("O");
        for (const char* zero : {"MULTA", "MORA_DIARIA", "DESCONTO", "ABATIMENTO", "DESPESAS"}) d[zero].setAsFloat(0);
        d["TIPO_DESCONTO"].setAsString("P");
        d["NUMERO_TITULO_BANCO"].setAsString(".");
        d["SITUACAO_APROVACAO"].setAsString("A");
    };
    // The posted title is written at once, inside the generation's unit, and the authority of its
    // company and due date follows it.
    Q_Item_Destino.AfterPost = [](db::DataSet& d) {
        // Applying sends the insert and committing clears the pending change, so the next row's
        // post does not carry this one again. The adjustment comes last because it has to find the
        // title already written.
        d.ApplyUpdates();
        d.CommitUpdates();
        AjustaSaldoNaData(d["CODIGO_EMPRESA"].value(), d["DATA_VENCIMENTO"].value());
    };
    DS_Item_Destino.setDataSet(&Q_Item_Destino);

    Q_Total_Destino.setName("Q_Total_Destino");
    // One row per display mask, not per conversion: titles of indices with different masks are
    // summed apart. A title without an index or mask falls under '#,##0.00'.
    Q_Total_Destino.SQL().Add("select /*PRG# 3560*/ coalesce(x.mascara, '#,##0.00') as mascara, sum(v.valor) as valor");
    Q_Total_Destino.SQL().Add("  from orbek_fin.item_conversao_pagar i");
    Q_Total_Destino.SQL().Add("  join orbek_fin.titulo_pagar v on v.sequencial_titulo_pagar = i.sequencial_titulo_destino");
    Q_Total_Destino.SQL().Add("  left join orbek_fin.indice x on x.codigo_indice = v.codigo_indice");
    Q_Total_Destino.SQL().Add(" where i.sequencial_conversao = :sequencial_conversao::double precision");
    Q_Total_Destino.SQL().Add(" group by x.mascara");
    Q_Total_Destino.AfterOpen = [](db::DataSet& d) {
        // The mask is taken from the first row, and a conversion without destinations has no row
        // to take it from.
        if (!d.IsEmpty()) d["VALOR"].setDisplayFormat(d["MASCARA"].asString());
    };
    DS_Total_Destino.setDataSet(&Q_Total_Destino);

    Q_CustoTituloPagar.setName("Q_CustoTituloPagar");
    SqlCustoTituloPagar(Q_CustoTituloPagar, false);
    Q_CustoTituloPagarEmpenho.setName("Q_CustoTituloPagarEmpenho");
    SqlCustoTituloPagar(Q_CustoTituloPagarEmpenho, true);

    // ---- the group ----
    GroupBox2 = new ui::GroupBox(Corpo, QStringLiteral("GroupBox2"));
    GroupBox2->setTitle(u("Destino"));
    auto* destino = new QVBoxLayout(GroupBox2);
    Panel4 = new ui::Panel(GroupBox2, QStringLiteral("Panel4"));
    auto* botoes = new QHBoxLayout(Panel4);
    b_adiciona = new ui::SpeedButton(Panel4, QStringLiteral("b_adiciona"), u("&Adiciona"), u("Adiciona registros"));
    b_modifica = new ui::SpeedButton(Panel4, QStringLiteral("b_modifica"), u("&Modifica"), u("Modifica o registro corrente"));
    b_exclui = new ui::SpeedButton(Panel4, QStringLiteral("b_exclui"), u("&Exclui"), u("Exclui o registro corrente"));
    b_modifica->setEnabled(false);
    b_modifica->setVisible(false);
    botoes->addWidget(b_adiciona);
    botoes->addWidget(b_modifica);
    botoes->addWidget(b_exclui);
    botoes->addStretch(1);
    destino->addWidget(Panel4);

    PopupMenu3 = new ui::PopupMenu(this, QStringLiteral("PopupMenu3"));
    MenuItem1 = PopupMenu3->addItem(QStringLiteral("MenuItem1"), u("&Adiciona"), QKeySequence(Qt::Key_Insert));
    MenuItem2 = PopupMenu3->addItem(QStringLiteral("MenuItem2"), u("&Modifica"), QKeySequence(Qt::Key_Return));
    MenuItem3 = PopupMenu3->addItem(QStringLiteral("MenuItem3"), u("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    Cancela1 = PopupMenu3->addItem(QStringLiteral("Cancela1"), u("Cancela"), QKeySequence(Qt::Key_Escape));
    Pesquisandice1 = PopupMenu3->addItem(QStringLiteral("Pesquisandice1"), u("Pesquisa Índice/Espécie"), QKeySequence(Qt::Key_F3));

    DBGrid2 = new ui::DBGrid(GroupBox2, QStringLiteral("DBGrid2"));
    // The order is part of the logic: the read-only columns below and the lookups in
    // Pesquisandice1Click go by position, with DESCRICAO_INDICE at 3 and ESPECIE at 4. Moving a
    // column means changing both places.
    for (const auto& [campo, titulo] : std::initializer_list<std::pair<const char*, const char*>>{
             {"CODIGO_EMPRESA_LOCAL", "Local"}, {"CODIGO_EMPRESA", "Empresa"}, {"SEQUENCIAL_TITULO_PAGAR", "Chave"},
             {"DESCRICAO_INDICE", "Índice"}, {"ESPECIE", "Esp."}, {"NUMERO_TITULO", "Número Título"},
             {"DATA_VENCIMENTO", "Vencimento"}, {"VALOR", "Valor"}}) {
        ui::GridColumn* c = DBGrid2->addColumn(u(campo), u(titulo), 90);
        c->alignment = Qt::AlignCenter;
    }
    // Company, title key and index description. The description cannot be typed because
    // CODIGO_INDICE would not follow it; it changes through the lookup, which sets both.
    for (int somenteLeitura : {1, 2, 3}) DBGrid2->column(somenteLeitura)->readOnly = true;
    DBGrid2->setDataSource(&dsrTempTituloDestino);
    DBGrid2->setPopupMenu(PopupMenu3);
    DBGrid2->OnColExit = ui::handler(this, &TF_Conversao_Titulo_Detalhe::DBGrid2ColExit);
    DBGrid2->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { DBGrid2KeyDown(s, k, m); };
    DBGrid2->OnKeyPress = [this](QObject* s, QChar& k) { DBGrid2KeyPress(s, k); };
    // A generated row takes no typing, however the cell is opened.
    DBGrid2->OnEditing = [this](ui::GridColumn*, int, bool& permite) {
        // The item key is what tells the rows apart: above zero the title exists in the database,
        // while empty or zero means it is still to be generated.
        if (db::NumeroOuZero(cdsTempTituloDestino, "SEQUENCIAL_ITEM_CONVERSAO") > 0) permite = false;
    };
    destino->addWidget(DBGrid2, 1);

    Panel5 = new ui::Panel(GroupBox2, QStringLiteral("Panel5"));
    auto* rodape = new QHBoxLayout(Panel5);
    Label9 = new ui::Label(Panel5, QStringLiteral("Label9"), u("Pressione F3 na coluna índices para selecionar outros índices"));
    Label8 = new ui::Label(Panel5, QStringLiteral("Label8"), u("Total"));
    DBText3 = new ui::DBText(Panel5, QStringLiteral("DBText3"));
    DBText3->setDataSource(&DS_Total_Destino);
    DBText3->setDataField(QStringLiteral("VALOR"));
    // This total covers the titles already written, while lblTotal sums the rows on the screen,
    // including those not yet generated; the user sees the latter.
    DBText3->setVisible(false);
    lblTotal = new ui::Label(Panel5, QStringLiteral("lblTotal"), QString());
    lblTotal->setStyleSheet(QStringLiteral("font-weight: bold;"));
    rodape->addWidget(Label9);
    rodape->addStretch(1);
    rodape->addWidget(Label8);
    rodape->addWidget(DBText3);
    rodape->addWidget(lblTotal);
    destino->addWidget(Panel5);

    b_adiciona->OnClick = ui::handler(this, &TF_Conversao_Titulo_Detalhe::b_adicionaClick);
    b_modifica->OnClick = ui::handler(this, &TF_Conversao_Titulo_Detalhe::b_modificaClick);
    b_exclui->OnClick = ui::handler(this, &TF_Conversao_Titulo_Detalhe::b_excluiClick);
    MenuItem1->OnClick = [this](QObject*) { b_adiciona->Click(); };
    // The hidden button's action, reached through its menu item.
    MenuItem2->OnClick = [this](QObject*) { b_modificaClick(b_modifica); };
    MenuItem3->OnClick = [this](QObject*) { b_exclui->Click(); };
    Cancela1->OnClick = ui::handler(this, &TF_Conversao_Titulo_Detalhe::Cancela1Click);
    Pesquisandice1->OnClick = ui::handler(this, &TF_Conversao_Titulo_Detalhe::Pesquisandice1Click);
}

// A null company answers false before its number is read. Pesquisandice1Click opens its lookups
// just for companies of this branch.
bool TF_Conversao_Titulo_Detalhe::agri() const {
    const db::Value empresa = EmpresaAtual();
    return !empresa.isNull() && RamoAtividade(empresa.toDouble()) == "AGRI";
}

double TF_Conversao_Titulo_Detalhe::TotalOrigem() const {
    return db::NumeroOuZero(Q_Total_Origem, "VALOR");
}

void TF_Conversao_Titulo_Detalhe::instalaGancho() {
    // A non-null gancho_ is the sign that the filter is installed, so a second activation does not
    // add another one.
    if (gancho_) return;
    gancho_ = std::make_unique<GanchoTeclas>(this);
    qApp->installEventFilter(gancho_.get());
}

void TF_Conversao_Titulo_Detalhe::removeGancho() {
    if (!gancho_) return;
    // qApp is null once the application object is gone, and a screen closed that late has nothing
    // left to unregister from. The filter is taken off before it is destroyed.
    if (qApp) qApp->removeEventFilter(gancho_.get());
    gancho_.reset();
}

// Replaces the table's content with the generated titles. Rows typed but not generated are lost,
// so it must not run while the user still needs them.
void TF_Conversao_Titulo_Detalhe::CarregaDestinos() {
    db::MemTable& t = cdsTempTituloDestino;
    {
        // The inner block ends before the closing SomaDestinos, which runs with the flag cleared
        // and the controls enabled again.
        Carregando c(carregando_);
        t.DisableControls();
        // Re-enables the controls from a destructor, so an exception in the copy does not leave
        // the grid frozen.
        struct Devolve {
            db::DataSet& t;
            ~Devolve() { t.EnableControls(); }
        } devolve{t};
        t.EmptyDataSet();
        // A closed query leaves the table empty instead of failing.
        if (Q_Item_Destino.Active()) {
            for (Q_Item_Destino.First(); !Q_Item_Destino.Eof(); Q_Item_Destino.Next()) {
                t.Append();
                for (const char* campo : kCamposDestino) t[campo].setValue(Q_Item_Destino[campo].value());
                t.Post();
            }
        }
        t.First();
    }
    SomaDestinos();
}

// Walks the whole table and refreshes lblTotal as it goes, so callers may use it for either
// purpose. Rows of 600.00 and 400.50 return 1000.5 and show 1,000.50; a table not open gives 0.
double TF_Conversao_Titulo_Detalhe::SomaDestinos() {
    db::DataSet& t = cdsTempTituloDestino;
    double soma = 0;
    if (t.Active()) {
        // The walk moves the current row, and callers in the middle of their own loop, such as
        // GeraConversao through AfterPost, need it put back. The bookmark is tested because after
        // a delete the row may no longer exist.
        const db::Bookmark atual = t.GetBookmark();
        t.DisableControls();
        for (t.First(); !t.Eof(); t.Next()) soma += t["VALOR"].asFloat();
        if (t.BookmarkValid(atual)) t.GotoBookmark(atual);
        t.EnableControls();
    }
    lblTotal->setText(report::formatFloat(soma, QStringLiteral("#,###,##0.00")));
    return soma;
}

void TF_Conversao_Titulo_Detalhe::b_adicionaClick(QObject*) {
    if (somenteLeitura_) return;
    cdsTempTituloDestino.Insert();
    // Focus is requested just when the grid can take it, that is, visible and enabled.
    if (DBGrid2->isVisible() && DBGrid2->isEnabled()) setActiveControl(DBGrid2);
}

// Also called by ConfereTotalDestino to bring the user back to the row. A generated row may enter
// edit here, but OnEditing and DBGrid2KeyPress still refuse typing in it.
void TF_Conversao_Titulo_Detalhe::b_modificaClick(QObject*) {
    if (cdsTempTituloDestino.IsEmpty()) return;
    cdsTempTituloDestino.Edit();
    if (DBGrid2->isVisible() && DBGrid2->isEnabled()) setActiveControl(DBGrid2);
}

void TF_Conversao_Titulo_Detalhe::b_excluiClick(QObject*) {
    db::DataSet& t = cdsTempTituloDestino;
    if (somenteLeitura_ || t.IsEmpty()) return;
    if (ui::confirm(u("Deseja excluir o registro ?"), ui::mbYesNo) != ui::mrYes) return;
    // The item, the title with its cost split and the authority of its day, in one unit.
    {
        // The database part comes first and the row leaves the table after the unit is confirmed.
        // If the removal fails, the exception leaves before Confirma and the row stays on the
        // screen. A row never generated goes through the same call with item key 0.
        UnidadeConversao unidade(*Q_Item_Destino.database());
        ExcluiDestino(db::NumeroOuZero(t, "SEQUENCIAL_ITEM_CONVERSAO"), t["CODIGO_EMPRESA"].value(),
                      t["DATA_VENCIMENTO"].value());
        unidade.Confirma();
    }
    if (t.State() == db::DataSetState::Insert) {
        t.Cancel();  // a row never posted goes with its cancel
        // A cancel fires neither AfterPost nor AfterDelete, so the sum has to be asked for.
        SomaDestinos();
    } else {
        // A pending change is dropped first, so the delete starts from a row that is not being
        // edited.
        if (t.State() == db::DataSetState::Edit) t.Cancel();
        t.Delete();
    }
    // Reads the remaining titles again and, through AfterOpen, their total. The screen's table is
    // not reloaded, which keeps the other rows still waiting to be generated.
    abreDaConversao(Q_Item_Destino, Conversao());
}

void TF_Conversao_Titulo_Detalhe::Cancela1Click(QObject*) {
    if (editando(Q_Item_Destino)) Q_Item_Destino.Cancel();
}

void TF_Conversao_Titulo_Detalhe::DBGrid2ColExit(QObject*) {
    db::DataSet& t = cdsTempTituloDestino;
    if (!editando(t)) return;
    const db::Field* campo = DBGrid2->SelectedField();
    if (!campo) return;
    // The species column comes before the number in the grid, so the key this test needs is
    // normally filled by now. A number already in use for the same company, species, supplier and
    // date is refused while the cell is still being edited.
    if (db::sameName(campo->FieldName(), "NUMERO_TITULO") && !campo->isNull()) {
        if (ExisteTituloPagarNumero(campo->value(), t["CODIGO_EMPRESA"].value(), t["SEQUENCIAL_ESPECIE_TITULO"].value(),
                                    (*MainTable)["DATA"].value(), (*MainTable)["CODIGO_FORNECEDOR"].value()))
            throw Refusal("Já existe um Título Pagar com o Número informado!", Refusal::Kind::Error);
        setActiveControl(DBGrid2);
    } else if (db::sameName(campo->FieldName(), "ESPECIE") && !campo->isNull()) {
        // OnChange has already stored the key, even an empty one; the lookup is repeated to refuse
        // an unknown code with a message.
        const db::Value chave = SequencialEspecieTitulo(campo->value());
        if (chave.isNullOrEmpty()) throw Refusal("Código da Espécie inválida !", Refusal::Kind::Error);
        t["SEQUENCIAL_ESPECIE_TITULO"].setValue(chave);
        setActiveControl(DBGrid2);
    }
}

void TF_Conversao_Titulo_Detalhe::DBGrid2KeyDown(QObject*, int& Key, Qt::KeyboardModifiers) {
    if (Key != Qt::Key_Tab) return;
    // Tab in the value column is swallowed; elsewhere it becomes Enter, which the grid itself does
    // nothing with. Either way the grid does not move by itself: the key hook moved it.
    Key = 0;
}

void TF_Conversao_Titulo_Detalhe::DBGrid2KeyPress(QObject*, QChar& Key) {
    // A null character drops what was typed. It backs up OnEditing for keys that reach the grid on
    // a generated row.
    if (db::NumeroOuZero(cdsTempTituloDestino, "SEQUENCIAL_ITEM_CONVERSAO") > 0) Key = QChar();
}

// Moves the selection before the grid itself sees the key. While a row is edited it goes cell by
// cell; at the last column, or when nothing is being edited, it goes to the start of the next row.
void TF_Conversao_Titulo_Detalhe::TrataTeclaGrade(QObject* Receptor, int Tecla) {
    if (Tecla != Qt::Key_Tab && Tecla != Qt::Key_Return && Tecla != Qt::Key_Enter) return;
    // The focused control: the grid, or the editor of one of its cells.
    ui::DataGrid* grade = nullptr;
    // While a cell is open the focus is on its editor, so the grid is looked for among the
    // parents.
    for (QObject* o = Receptor; o && !grade; o = o->parent()) grade = qobject_cast<ui::DataGrid*>(o);
    // The screen has a second grid for the origins, and keys pressed there must not move the
    // destination's rows.
    if (!grade || grade->objectName().trimmed() != DBGrid2->objectName().trimmed()) return;
    db::DataSet& t = cdsTempTituloDestino;
    // With eight columns, index 7 gives 7 + 1 = 8 and leaves the row; index 2 while editing goes
    // on to 3.
    if (grade->SelectedIndex() + 1 == grade->columnCount() || !editando(t)) {
        // On the last row the selection stays where it is, and no new row is opened. From row 1 of
        // 3 the key leads to row 2, column 0.
        if (t.RecNo() != t.RecordCount()) {
            t.Next();
            grade->setSelectedIndex(0);
        }
        return;
    }
    grade->setSelectedIndex(grade->SelectedIndex() + 1);
}

void TF_Conversao_Titulo_Detalhe::Pesquisandice1Click(QObject*) {
    db::DataSet& t = cdsTempTituloDestino;
    // The result is written into the current row, so the row must already be in edit or insert;
    // otherwise the key does nothing.
    if (!editando(t) || !agri() || !F_PesquisaGlobal) return;
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    // The lookup dialog over a register's code and description, searched by description.
    auto pesquisa = [&p](const char* tabela, const char* codigo, const char* tituloCodigo, const char* ordem) {
        // The dialog and its query are shared, so the previous search's text is cleared before
        // this one is built. Table and column names are joined into the SQL, which is why they
        // come as constants from the two calls below and not from typed text.
        p.Query.Close();
        p.Query.SQL().Clear();
        p.Query.SQL().Add(std::string("select r.") + codigo + " as \"" + tituloCodigo + "\", r.descricao as \"Descrição\"");
        p.Query.SQL().Add(std::string("  from ") + tabela + " r");
        p.Query.SQL().Add(" where upper(r.descricao) like :wordsearch");
        p.Query.SQL().Add(std::string(" order by r.") + ordem);
        p.ResultField = 1;
        p.WordSearch = true;
        return p.Open();
    };
    const int coluna = DBGrid2->SelectedIndex();
    if (coluna == 3) {
        const db::Value escolhido = pesquisa("ORBEK_FIN.INDICE", "codigo_indice", "Código", "descricao");
        // Leaving the dialog without a choice keeps the row as it was.
        if (escolhido.isNullOrEmpty()) return;
        // Code and description are set together: the code goes into the generated title, while the
        // description is what the grid shows.
        t["CODIGO_INDICE"].setValue(escolhido);
        t["DESCRICAO_INDICE"].setValue(BuscaCampo("ORBEK_FIN.INDICE", "DESCRICAO", "CODIGO_INDICE", "", escolhido));
    } else if (coluna == 4) {
        setActiveControl(DBGrid2);
        const db::Value escolhido = pesquisa("ORBEK_FIN.ESPECIE_TITULO", "codigo_especie", "Espécie", "codigo_especie");
        if (escolhido.isNullOrEmpty()) return;
        // The search returns the species code, not its key. Setting the field fires OnChange,
        // which finds SEQUENCIAL_ESPECIE_TITULO.
        t["ESPECIE"].setValue(escolhido);
    }
}

void TF_Conversao_Titulo_Detalhe::B_GravaClick(QObject*) {
    if (somenteLeitura_ || !MainTable) return;
    // The name comes from the supplier's record, so a null name means the typed code found none
    // that can be used.
    if ((*MainTable)["RAZAO_SOCIAL"].isNull()) throw Refusal("Fornecedor inexistente ou inativo !", Refusal::Kind::Error);
    // The row still being typed is posted first, so that the checks and the generation see its
    // final values. Both stop by exception: a refusal in ValidaDestinos means GeraConversao is not
    // reached.
    if (editando(cdsTempTituloDestino)) cdsTempTituloDestino.Post();
    ValidaDestinos();
    GeraConversao();
}

void TF_Conversao_Titulo_Detalhe::ValidaDestinos() {
    db::DataSet& t = cdsTempTituloDestino;
    // The rows are copied out so the rules can compare them with one another without the dataset.
    // The two vectors grow in step, so position n in one is the same row as position n in the
    // other.
    std::vector<LinhaDestino> linhas;
    std::vector<db::Bookmark> marcas;
    t.DisableControls();
    for (t.First(); !t.Eof(); t.Next()) {
        linhas.push_back({t["ESPECIE"].value(), t["NUMERO_TITULO"].value(), t["DATA_VENCIMENTO"].value(),
                          t["SEQUENCIAL_ESPECIE_TITULO"].value(), t["VALOR"].asFloat()});
        marcas.push_back(t.GetBookmark());
    }
    t.EnableControls();
    SomaDestinos();
    // An empty table passes here; GeraConversao refuses it with its own message.
    if (linhas.empty()) return;
    // The same-month rule applies when the company's value for postponing due dates is 0.
    const bool mesmoMes = ProrrogacaoVencimentoPagar(EmpresaAtual()) == 0;
    try {
        ConfereDestinos(linhas, (*MainTable)["DATA"].value(), TotalOrigem(), mesmoMes);
    } catch (const RecusaDestino& r) {
        // Linha counts from 0, so 1 makes the second row current. A negative value names no row
        // and leaves the position alone. The refusal goes on to the caller so that its message is
        // shown.
        if (r.Linha >= 0 && r.Linha < static_cast<int>(marcas.size())) t.GotoBookmark(marcas[static_cast<size_t>(r.Linha)]);
        throw;
    }
}

void TF_Conversao_Titulo_Detalhe::ConfereTotalDestino() {
    if (!SomaAbaixoDaOrigem(SomaDestinos(), TotalOrigem())) return;
    ui::error(u(kDestinoMenorQueOrigem));
    // Altera is skipped when the header is already being edited or inserted, so a new header stays
    // an insert.
    if (MainTable && !editando(*MainTable)) Altera();
    b_modificaClick(b_modifica);
    // The user has already seen the message, so the abort stops the caller without showing a
    // second one.
    throw SilentAbort();
}

void TF_Conversao_Titulo_Detalhe::GeraConversao() {
    db::DataSet& t = cdsTempTituloDestino;
    if (t.IsEmpty()) throw Refusal("Não há Títulos de Destino para realizar a conversão!", Refusal::Kind::Information);
    // Whatever happens, the generated titles are read again at the end.
    struct Reabre {
        TF_Conversao_Titulo_Detalhe& tela;
        // Declared before the unit, so it runs after the unit has been confirmed or undone and
        // reads the final state. Its errors are swallowed because an exception leaving a
        // destructor while another is in flight would end the program.
        ~Reabre() {
            try {
                abreDaConversao(tela.Q_Item_Destino, tela.Conversao());
            } catch (...) {
            }
        }
    } rele{*this};
    // The rows' item keys before the run: a failed run gives them back, so only the rows this run
    // generated become new again (a row generated earlier keeps its committed title).
    std::vector<std::pair<db::Bookmark, db::Value>> antes;
    // With item keys 12, empty, empty and a failure on the third row, the first keeps 12 and the
    // second, which had already received a key, becomes empty again.
    for (t.First(); !t.Eof(); t.Next()) antes.emplace_back(t.GetBookmark(), t["SEQUENCIAL_ITEM_CONVERSAO"].value());
    t.First();
    try {
        UnidadeConversao unidade(*Q_Item_Destino.database());
        // The origins' keys under key 0 of the IN-list, for the cost split's statements.
        std::vector<db::Value> origens;
        // The origin's position is restored after the walk because Q_Item_Destino's AfterInsert
        // takes the commitment and the index from the current origin row.
        const db::Bookmark origemAtual = Q_Item_Origem.GetBookmark();
        Q_Item_Origem.DisableControls();
        for (Q_Item_Origem.First(); !Q_Item_Origem.Eof(); Q_Item_Origem.Next())
            origens.push_back(Q_Item_Origem["SEQUENCIAL_TITULO_ORIGEM"].value());
        if (Q_Item_Origem.BookmarkValid(origemAtual)) Q_Item_Origem.GotoBookmark(origemAtual);
        Q_Item_Origem.EnableControls();
        // Cleared before filling, so keys left by an earlier run do not enter this conversion's
        // cost split.
        LimpaClausulaIn(0);
        InsereClausulaIn(0, origens);

        for (t.First(); !t.Eof(); t.Next()) {
            // A row that already has its item is skipped, so saving again after adding rows
            // generates just the new ones.
            if (db::NumeroOuZero(t, "SEQUENCIAL_ITEM_CONVERSAO") != 0) continue;
            const double titulo = t["SEQUENCIAL_TITULO_PAGAR"].asFloat();
            const double valor = t["VALOR"].asFloat();
            // The append fires BeforeInsert and AfterInsert, which check the origins and fill the
            // fields the screen's table lacks; the typed values are copied over them afterwards.
            Q_Item_Destino.Append();
            for (const char* campo : {"SEQUENCIAL_TITULO_PAGAR", "CODIGO_EMPRESA_LOCAL", "CODIGO_EMPRESA", "NUMERO_TITULO",
                                      "DATA_VENCIMENTO", "VALOR", "SEQUENCIAL_ESPECIE_TITULO", "CODIGO_INDICE"})
                Q_Item_Destino[campo].setValue(t[campo].value());
            // A new title has not been postponed, so its original due date equals its due date.
            Q_Item_Destino["DATA_VENCIMENTO_ORIGINAL"].setValue(t["DATA_VENCIMENTO"].value());
            // The post writes the title at once through AfterPost. It has to come before the item
            // and the cost split, which both refer to the title's key.
            Q_Item_Destino.Post();
            const db::Value empresa = Q_Item_Destino["CODIGO_EMPRESA"].value();
            try {
                db::Query item;
                item.SQL().Add("insert into orbek_fin.item_conversao_pagar (sequencial_conversao, sequencial_titulo_destino, valor)");
                item.SQL().Add("values (:conversao::double precision, :titulo::double precision, round(:valor::numeric, 4))");
                item.ParamByName("conversao").setAsFloat(Conversao());
                item.ParamByName("titulo").setAsFloat(titulo);
                item.ParamByName("valor").setAsFloat(valor);
                item.ExecSQL();
                // When the company has a commitment for conversions, the whole cost goes to it and
                // the origins are grouped by cost object alone. With 0, the origins' own
                // commitments are kept in the grouping.
                const double empenho = EmpenhoConversaoPagar(empresa);
                db::Query& grupos = empenho != 0 ? Q_CustoTituloPagarEmpenho : Q_CustoTituloPagar;
                GravaCustoDestino(titulo, valor, GruposCustoOrigem(grupos), empenho);
            } catch (const db::DatabaseError& e) {
                throw Refusal(std::string("Ocorreu um erro durante a conversão dos títulos.\r") + e.what(), Refusal::Kind::Error);
            }
            abreDaConversao(Q_Total_Destino, Conversao());
            t.Edit();
            // The insert above does not name the item's key, so it is read back by title. Storing
            // it marks the row as generated and closes it to typing.
            t["SEQUENCIAL_ITEM_CONVERSAO"].setAsFloat(ItemConversaoDestino(titulo));
            // The post runs SomaDestinos, which walks the table and returns to this row, so the
            // loop goes on from the right place.
            t.Post();
        }
        unidade.Confirma();
    } catch (...) {
        // The unit is undone by now: nothing of the run stays, and only then are the rows new again.
        try {
            if (editando(Q_Item_Destino)) Q_Item_Destino.Cancel();
            // Drops any insert still cached, which a later ApplyUpdates would otherwise send
            // again.
            Q_Item_Destino.CancelUpdates();
            if (editando(t)) t.Cancel();
            for (const auto& [marca, item] : antes) {
                if (!t.BookmarkValid(marca)) continue;
                t.GotoBookmark(marca);
                // Rows the run did not touch are left unposted, which avoids a needless edit and a
                // new sum for each.
                if (t["SEQUENCIAL_ITEM_CONVERSAO"].value() == item) continue;
                t.Edit();
                t["SEQUENCIAL_ITEM_CONVERSAO"].setValue(item);
                t.Post();
            }
        } catch (...) {
        }
        // The original exception is thrown again to sort it by type: a database error becomes a
        // refusal with its text, and anything else, such as the refusal raised for the item,
        // passes unchanged. Errors of the clean-up were swallowed so they cannot take its place.
        try {
            throw;
        } catch (const db::DatabaseError& e) {
            // A failure outside the item and the cost split is shown too, never silently dropped.
            throw Refusal(std::string("Ocorreu um erro durante a conversão dos títulos.\r") + e.what(), Refusal::Kind::Error);
        }
    }
    // Reached after the unit is confirmed, so the message never announces titles that were undone.
    ui::information(u("Conversão realizada com sucesso!"));
    Close();
}

} // namespace orbek
