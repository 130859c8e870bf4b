/*
 * Runs the list of receivable titles: search criteria, sortable grid, and the query events that
 * also govern what the detail form saves. A search closes and reopens Q_Titulo_Receber, and its
 * BeforeOpen event turns the criteria on screen into SQL sections and parameters. A saved title
 * passes the checks of BeforePost, after which AfterPost prepares its link to an outgoing invoice.
 * The flag vSelecao separates a tick in the grid's selection column from a real change, so that
 * ticks skip those checks and are not written. The closing function opens one title for
 * consultation with the detail form's controls disabled.
 */
#include "receivables/u_titulo_receber_novo.h"

#include "forms/criterio_lista_painel.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_clausula_in.h"
#include "frame/u_orbek_tela.h"
#include "payables/titulo_pagar_regras.h"
#include "platform/db/errors.h"
#include "platform/ui/clock.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "platform/ui/screen.h"
#include "platform/ui/text.h"
#include "receivables/telas_vizinhas_receber.h"
#include "receivables/titulo_receber_sql.h"
#include "receivables/u_titulo_receber_novo_detalhe.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>

namespace orbek {

ui::FormRef<TF_Titulo_Receber_Novo> F_Titulo_Receber_Novo;

namespace {

using ui::u;

// The workstation's calendar day with no time part, used for new titles, the overdue colour and
// the issue date check. The query's HOJE parameter and the period edits take the server's date
// instead, so the two can differ if the clocks do.
db::DateTime hojeEstacaoReceber() {
    const QDate d = ui::workstationNow().date();
    return db::DateTime::fromDate(d.year(), d.month(), d.day());
}

// The band text is a key as well as a caption: rows with the same text share a band, and a text
// made of digits alone gives a band without a caption.
struct ColunaGradeReceber {
    const char* banda;
    const char* titulo;
    const char* campo;
    int largura;
};
// Row order is column order, and a band's position comes from its first appearance: "1" is 0,
// "Boleto" 1, "3" 2 and "Ordem Venda" 3.
const ColunaGradeReceber kColunasGradeReceber[] = {
    {"1", "Empresa", "CODIGO_EMPRESA", 50},
    {"1", "Chave", "CHAVE", 60},
    {"1", "Esp.", "CODIGO_ESPECIE", 45},
    {"1", "Número", "NUMERO_TITULO", 90},
    {"1", "Cliente", "CODIGO_CLIENTE", 60},
    {"1", "Favorecido", "DESCRICAO_TITULO", 220},
    {"1", "Cidade", "CIDADE_CLIENTE", 110},
    {"1", "Vencimento", "DATA_VENCIMENTO", 80},
    {"1", "Moeda", "CIFRA", 45},
    {"1", "Valor", "VALOR", 90},
    {"Boleto", "Gerar", "check", 40},
    {"Boleto", "Gerado", "GERADO", 50},
    {"Boleto", "Espécie Cobrança", "DESCRICAO_ESPECIE_COBRANCA", 120},
    {"3", "Valor Cancelado", "VALOR_CANCELADO", 90},
    {"3", "Valor Recebido", "VALOR_RECEBIDO_GRID", 90},
    {"3", "Valor Atualizado", "VALOR_ATUALIZADO", 100},
    {"3", "Emissão", "DATA_EMISSAO", 80},
    {"3", "Tipo Baixa", "CODIGO_TIPO_BAIXA", 60},
    {"3", "Empenho", "CODIGO_EMPENHO", 70},
    {"3", "Liquidacao", "DATA_BAIXA", 80},
    {"3", "Borderô", "SEQUENCIAL_BORDERO", 60},
    {"Ordem Venda", "No. Ordem Venda", "NUMERO_ORDEM_VENDA", 100},
    {"Ordem Venda", "No. Referência Frigorífico", "NUMERO_REFERENCIA_FRIGORIFICO", 150},
    {"Ordem Venda", "No. Referência Cliente", "NUMERO_REFERENCIA_CLIENTE", 140},
};
// Fields the grid must carry besides the table above. DATA_BAIXA is listed although it stays
// visible, as the constructor's loop hides the other three; the row colouring reads its value.
const char* const kColunasOcultasReceber[] = {"DATA_BAIXA", "TIPO_COBRANCA", "QTDE_INCONSISTENCIAS", "QTDE_BOLETOS"};
// Each name here must also be in kColunasGradeReceber, because the constructor uses the column it
// looks up without testing for null.
const char* const kDinheiroGradeReceber[] = {"VALOR", "VALOR_CANCELADO", "VALOR_RECEBIDO_GRID", "VALOR_ATUALIZADO"};

// Shown with two decimals; a name the query does not return is skipped in AfterOpen.
const char* const kFormatoValorReceber[] = {
    "VALOR", "VALOR_CONVERTIDO", "VALOR_CANCELADO", "VALOR_RECEBIDO", "VALOR_LUCRO_PERDA", "ABATIMENTO", "DESCONTO",
    "MULTA", "VALOR_ATUALIZADO", "VALOR_ABERTO", "VALOR_RECEBIDO_GRID", "VALOR_TOTAL_CONVERTIDO", "VALOR_ATUALIZADO_DOLAR",
    "VALOR_ABERTO_DOLAR"};
const char* const kFormatoCambioReceber[] = {"MORA_DIARIA", "VALOR_FECHAMENTO_CAMBIO", "VALOR_CAMBIO", "COTACAO_HOJE"};

// True when the login may not see other users' titles (no employee row, or the flag 0 or empty).
bool restringeTitulosReceberUsuario(const std::string& Usuario) {
    db::Query q;
    // The inner coalesce covers an empty flag, the outer one a login without an employee row. The
    // query therefore returns exactly one row in either case, and the missing permission reads as
    // 0, which restricts.
    q.SQL().Add("select coalesce((select coalesce(f.visualizar_titulo_receber, 0) from orbek_rh.funcionario f");
    q.SQL().Add("                  where f.username = :USUARIO::varchar limit 1), 0) as ver");
    q.ParamByName("USUARIO").setAsString(Usuario);
    q.Open();
    return q["VER"].asFloat() == 0;
}


} // namespace

// Builds the screen from top to bottom, then connects the handlers, with the query's events last.
// Many handlers capture the form itself, which is why the destructor takes the query's events off
// again.
TF_Titulo_Receber_Novo::TF_Titulo_Receber_Novo(QWidget* Owner) : TF_EntryGrid2(Owner) {
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo"));
    setCaption(u("Títulos a Receber"));
    resize(1200, 700);

    ConfiguraTituloReceber(Q_Titulo_Receber, Upd_Titulo_Receber);
    DS_Titulo_Receber.setDataSet(&Q_Titulo_Receber);
    MainTable = &Q_Titulo_Receber;

    Q_Empresa.setName("Q_Empresa");
    Q_Empresa.SQL().Add("/*PRG #4049*/");
    SqlEmpresasCriterio(Q_Empresa, "FM00");
    DS_Empresa.setDataSet(&Q_Empresa);

    // The period edits follow the content edit (shown for the date fields).
    PainelCriterioLista painel = MontaPainelCriterioLista(
        this, QStringLiteral("DBLookupComboBox1"),
        {"Em&presa", "Con&teúdo", {"&Maiúsculas", "Minúsc&ulas", "I&dêntico"}, true}, CamposCriterioReceber(),
        [this](PainelCriterioLista& p) {
            // Runs while the criteria panel is being put together, so the period edits land in the
            // same row as the content edit they replace. They stay hidden until ComboBox1Change
            // selects the period criterion.
            pnlPeriodo = new ui::Panel(p.GroupBox1, QStringLiteral("pnlPeriodo"));
            auto* periodo = new QHBoxLayout(pnlPeriodo);
            periodo->setContentsMargins(0, 0, 0, 0);
            edtDataInicial = new ui::DateEdit(pnlPeriodo, QStringLiteral("edtDataInicial"));
            edtDataFinal = new ui::DateEdit(pnlPeriodo, QStringLiteral("edtDataFinal"));
            periodo->addWidget(edtDataInicial);
            periodo->addWidget(new ui::Label(pnlPeriodo, QStringLiteral("Label_E"), u("e")));
            periodo->addWidget(edtDataFinal);
            pnlPeriodo->setVisible(false);
            p.LinhaGrupo->addWidget(pnlPeriodo);
        });
    GuardaPainelCriterioLista(*this, painel);
    DBLookupComboBox1 = painel.Empresa;
    QHBoxLayout* linha = painel.Linha;
    CheckBox1 = new ui::CheckBox(Panel1, QStringLiteral("CheckBox1"), u("Abertos"));
    // Open titles are ticked from the start, so the rule that SituacaoClick keeps, at least one
    // situation chosen, holds before the first click.
    CheckBox1->setChecked(true);
    CheckBox2 = new ui::CheckBox(Panel1, QStringLiteral("CheckBox2"), u("Liquidados"));
    CheckBox3 = new ui::CheckBox(Panel1, QStringLiteral("CheckBox3"), u("Vencidos"));
    ToggleSwitchFiltros = new ui::CheckBox(Panel1, QStringLiteral("ToggleSwitchFiltros"), u("Opções de filtragem"));
    // The situation boxes two by two, so the criteria row fits a 1600-pixel screen.
    linha->addLayout(ui::gradeControles({CheckBox1, CheckBox2, CheckBox3, ToggleSwitchFiltros}, 2));
    linha->addStretch(1);
    formLayout()->addWidget(Panel1);

    grd_TituloReceber = new ui::CxGrid(this, QStringLiteral("grd_TituloReceber"));
    std::vector<std::string> bandas;
    for (const ColunaGradeReceber& c : kColunasGradeReceber) {
        // Adds a band when its key is first met, so bandas and the grid's bands grow in step and a
        // position in one is valid in the other.
        if (std::find(bandas.begin(), bandas.end(), c.banda) == bandas.end()) {
            bandas.emplace_back(c.banda);
            // Bands known only by their number ("1", "3") have no caption; "Boleto" has one.
            const bool numero = std::string(c.banda).find_first_not_of("0123456789") == std::string::npos;
            grd_TituloReceber->addBand(numero ? QString() : u(c.banda));
        }
        ui::GridColumn* col = grd_TituloReceber->addColumn(u(c.campo), u(c.titulo), c.largura);
        col->band = static_cast<int>(std::find(bandas.begin(), bandas.end(), c.banda) - bandas.begin());
        col->readOnly = true;
    }
    for (const char* c : kDinheiroGradeReceber) grd_TituloReceber->columnByField(u(c))->displayFormat = u(",0.00;-R$ ,0.00");
    // The one column that can be edited. It holds the numbers 1 and 0 and not true and false; a
    // change in it reaches the field's OnChange set in AfterOpen.
    if (ui::GridColumn* marca = grd_TituloReceber->columnByField(QStringLiteral("check"))) {
        marca->kind = ui::GridColumn::Kind::CheckBox;
        marca->valueChecked = db::Value(1.0);
        marca->valueUnchecked = db::Value(0.0);
        marca->readOnly = false;  // the list's batch selection, posted at once
    }
    for (const char* c : kColunasOcultasReceber) {
        ui::GridColumn* col = grd_TituloReceber->columnByField(u(c));
        // Fields without a row in the column table get a column here. DATA_BAIXA already has one,
        // titled "Liquidacao", and is left visible.
        if (!col) col = grd_TituloReceber->addColumn(u(c), u(c), 60);
        if (std::string(c) != "DATA_BAIXA") col->setVisible(false);
    }
    grd_TituloReceber->setDataSource(&DS_Titulo_Receber);
    formLayout()->addWidget(grd_TituloReceber, 1);
    // A second name for the same grid object, not another grid.
    cxGridBandTV = grd_TituloReceber;

    pnlBottom = new ui::Panel(this, QStringLiteral("pnlBottom"));
    auto* rodape = new QHBoxLayout(pnlBottom);
    btnSelecionarTodos = new ui::Button(pnlBottom, QStringLiteral("btnSelecionarTodos"), u("Selecionar Todos"));
    btnDesmarcarTodos = new ui::Button(pnlBottom, QStringLiteral("btnDesmarcarTodos"), u("Desmarcar Todos"));
    btnInverterSelecao = new ui::Button(pnlBottom, QStringLiteral("btnInverterSelecao"), u("Inverter Seleção"));
    for (QWidget* w : std::initializer_list<QWidget*>{btnSelecionarTodos, btnDesmarcarTodos, btnInverterSelecao})
        rodape->addWidget(w);
    rodape->addStretch(1);
    formLayout()->addWidget(pnlBottom);

    b_reabertura = ToolBar1->addButton(QStringLiteral("b_reabertura"), u("&Reabertura"), u("Reabre o título"));
    b_reabertura->setVisible(false);
    b_reabertura->setEnabled(false);
    b_exportar = ToolBar1->addButton(QStringLiteral("b_exportar"), u("E&xportar"), u("Exporta os títulos"));
    b_Boleto = ToolBar1->addButton(QStringLiteral("b_Boleto"), u("&Boleto"), u("Gera os boletos dos títulos marcados"));
    B_Print->setEnabled(true);
    Permisses1->setText(u("Exportar"));

    criaLote();

    B_Novo->OnClick = ui::handler(this, &TF_Titulo_Receber_Novo::B_NovoClick);
    B_Pesquisa->OnClick = ui::handler(this, &TF_Titulo_Receber_Novo::B_PesquisaClick);
    ComboBox1->OnChange = ui::handler(this, &TF_Titulo_Receber_Novo::ComboBox1Change);
    // The three situation boxes share one handler, which tells them apart by the sender.
    // ToggleSwitchFiltros is left out, as it is no situation.
    for (ui::CheckBox* c : {CheckBox1, CheckBox2, CheckBox3}) c->OnClick = ui::handler(this, &TF_Titulo_Receber_Novo::SituacaoClick);
    Word_Search->OnExit = ui::handler(this, &TF_Titulo_Receber_Novo::Word_SearchExit);
    OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    // Qt emits activated for a choice made by the user and not for an index set by code, so
    // filling the combo in preencheEmpresas does not start a search.
    connect(DBLookupComboBox1, &QComboBox::activated, this,
            [this](int) { ui::guarded(this, [this] { DBLookupComboBox1CloseUp(DBLookupComboBox1); }); });
    grd_TituloReceber->OnDblClick = [this](QObject* s) { B_AlteraClick(s); };
    grd_TituloReceber->OnTitleClick = [this](ui::GridColumn* c) { OnCliqueTitulo(c); };
    // The first matching rule wins: the current row while the grid has focus, then settled titles
    // in black, then overdue ones in red, and the rest in blue. A settled title that was paid late
    // is therefore black, not red.
    grd_TituloReceber->OnCellStyle = [this](const ui::GridCell& cell, ui::CellStyle& style) {
        if (cell.current && grd_TituloReceber->hasFocus()) {
            style.background = QColor(Qt::darkBlue);
            style.text = Qt::white;
            return;
        }
        if (!cell.valueOf(QStringLiteral("DATA_BAIXA")).isNullOrEmpty()) {
            style.text = Qt::black;
            return;
        }
        const db::Value venc = cell.valueOf(QStringLiteral("DATA_VENCIMENTO"));
        // Whole days are compared with a strict "less than": a title due on the 10th is still blue
        // on the 10th and turns red on the 11th.
        const bool vencido = !venc.isNullOrEmpty() && venc.toDateTime().date().serial() < hojeEstacaoReceber().serial();
        style.text = vencido ? QColor(Qt::red) : QColor(Qt::blue);
    };

    Q_Titulo_Receber.BeforeOpen = [this](db::DataSet& ds) { Q_Titulo_ReceberBeforeOpen(ds); };
    Q_Titulo_Receber.AfterOpen = [this](db::DataSet& ds) { Q_Titulo_ReceberAfterOpen(ds); };
    Q_Titulo_Receber.BeforeInsert = [this](db::DataSet& ds) { Q_Titulo_ReceberBeforeInsert(ds); };
    Q_Titulo_Receber.AfterInsert = [this](db::DataSet& ds) { Q_Titulo_ReceberAfterInsert(ds); };
    Q_Titulo_Receber.AfterEdit = [this](db::DataSet& ds) { Q_Titulo_ReceberAfterEdit(ds); };
    Q_Titulo_Receber.BeforePost = [this](db::DataSet& ds) { Q_Titulo_ReceberBeforePost(ds); };
    Q_Titulo_Receber.AfterPost = [this](db::DataSet& ds) { Q_Titulo_ReceberAfterPost(ds); };
}

// The handlers are cleared while the form is still whole, so nothing the query does during its own
// destruction can call into a form half gone. The grid is a child widget and outlives the form's
// members, so it must let go of the data source first.
TF_Titulo_Receber_Novo::~TF_Titulo_Receber_Novo() {
    Q_Titulo_Receber.BeforeOpen = nullptr;
    Q_Titulo_Receber.AfterOpen = nullptr;
    Q_Titulo_Receber.BeforeInsert = nullptr;
    Q_Titulo_Receber.AfterInsert = nullptr;
    Q_Titulo_Receber.AfterEdit = nullptr;
    Q_Titulo_Receber.BeforePost = nullptr;
    Q_Titulo_Receber.AfterPost = nullptr;
    grd_TituloReceber->setDataSource(nullptr);
}

// Creates the detail form that shares this list's query and links the two; most buttons and events
// here rely on that pointer. vSeqNotaSaida at 0 means that no invoice is waiting for its titles.
void TF_Titulo_Receber_Novo::FormCreate(QObject* Sender) {
    TF_EntryGrid2::FormCreate(Sender);
    id_adiantamento_fornecedor = 0;
    vSeqNotaSaida = 0;
    auto* detalhe = ui::create<TF_Titulo_Receber_Novo_Detalhe>(this);
    F_Titulo_Receber_Novo_Detalhe = detalhe;
    detalhe->LigaLista(*this);
    MainTable = &Q_Titulo_Receber;
    // Keeps the SQL as configured, before any search has changed its sections or its order.
    // Pesquisa goes back to this text each time, so it must be taken before the first search.
    sql_anterior = Q_Titulo_Receber.SQL().Text();
    preencheEmpresas();
    // IN-list 33 starts empty because VinculaTitulosNota links whatever it contains to the invoice
    // when the form closes.
    LimpaClausulaIn(33);
}

// Brings the criteria back to their first state and only then searches, since BeforeOpen reads
// them from the controls. The sort is cleared before the search for the same reason; otherwise the
// previous order would be applied again.
void TF_Titulo_Receber_Novo::FormShow(QObject* Sender) {
    vSelecao = false;
    // The sort exists twice: OrdenacaoCxGrid is the form applied to the SQL, ordenacao_ the column
    // and direction pairs that the next title click starts from. Clear or set both together.
    OrdenacaoCxGrid.clear();
    ordenacao_.clear();
    ComboBox1->setItemIndex(0);
    ComboBox1Change(ComboBox1);
    const db::DateTime hoje = DataHoraServidor().date();
    edtDataInicial->setDate(QDate(hoje.year(), hoje.month(), hoje.day()));
    edtDataFinal->setDate(QDate(hoje.year(), hoje.month(), hoje.day()));
    ToggleSwitchFiltros->setChecked(false);
    Pesquisa();
    TF_EntryGrid2::FormShow(Sender);
    ComboBox2->setItemIndex(0);
    CALCULO_FATURAMENTO = LeConfiguracao("CALCULO_FATURAMENTO").toString();
}

void TF_Titulo_Receber_Novo::FormDestroy(QObject* Sender) {
    TF_EntryGrid2::FormDestroy(Sender);
    // Only an opener that set an invoice key gets its titles linked; a list opened by itself
    // leaves the link table alone.
    if (vSeqNotaSaida > 0) VinculaTitulosNota();
    if (F_Titulo_Receber_Novo_Detalhe) F_Titulo_Receber_Novo_Detalhe->Free();
}

void TF_Titulo_Receber_Novo::VinculaTitulosNota() {
    // One statement: the link rows of the note get no order, the titles without one get a row.
    db::Query q;
    q.SQL().Add("/*PRG #4049*/");
    // The first part takes the distinct keys of list 33 that are real titles, the second clears
    // the order on links that exist and returns their titles, and the insert adds the rest. With
    // 10, 11 and 11 in the list and 10 already linked, the row of 10 loses its order and 11 gets
    // one new row. The returned titles were matched against the list, so none is null and NOT IN
    // works as expected.
    q.SQL().Add("with titulos as (select distinct c.numero as titulo from orbek.clausula_in c");
    q.SQL().Add("                   join orbek_fin.titulo_receber t on t.sequencial_titulo_receber = c.numero");
    q.SQL().Add("                  where c.chave = 33),");
    q.SQL().Add("     ligados as (update orbek_fin.relacionamento_titulo_receber r set sequencial_pedido = null");
    q.SQL().Add("                  where r.sequencial_nota_saida = :NOTA::double precision");
    q.SQL().Add("                    and r.sequencial_titulo_receber in (select titulo from titulos)");
    q.SQL().Add("                 returning r.sequencial_titulo_receber)");
    q.SQL().Add("insert into orbek_fin.relacionamento_titulo_receber (id_relacionamento_titulo_receb,");
    q.SQL().Add("       sequencial_titulo_receber, sequencial_pedido, sequencial_nota_saida)");
    q.SQL().Add("select nextval('orbek_fin.sq_relacionamento_titulo_receb'), x.titulo, null, :NOTA::double precision");
    q.SQL().Add("  from titulos x where x.titulo not in (select l.sequencial_titulo_receber from ligados l)");
    q.ParamByName("NOTA").setAsFloat(vSeqNotaSaida);
    q.ExecSQL();
}

void TF_Titulo_Receber_Novo::FormKeyDown(QObject*, int& Key, Qt::KeyboardModifiers) {
    if (Key == Qt::Key_F9) {
        // Passed by reference: zero marks the key as used, so it is not handled again.
        Key = 0;
        Pesquisa();
    }
}

// Keeps three positions in step: item i of the combo, codigosEmpresa_[i] and record i + 1 of
// Q_Empresa. EmpresaEscolhida and DBLookupComboBox1CloseUp depend on that, so the combo must not
// be sorted or filtered apart from the query.
void TF_Titulo_Receber_Novo::preencheEmpresas() {
    Q_Empresa.Close();
    Q_Empresa.Open();
    QStringList textos;
    codigosEmpresa_.clear();
    int todas = 0;
    for (int r = 0; r < Q_Empresa.RecordCount(); ++r) {
        textos << QString::fromStdString(Q_Empresa.valueAt(r, Q_Empresa["DESCRICAO"].index()).toString());
        codigosEmpresa_.push_back(Q_Empresa.valueAt(r, Q_Empresa["CODIGO_EMPRESA"].index()).toDouble());
        // Code 0 stands for no company filter, and its row is preselected. Without such a row the
        // first company is chosen.
        if (codigosEmpresa_.back() == 0) todas = r;
    }
    DBLookupComboBox1->setItems(textos);
    DBLookupComboBox1->setItemIndex(todas);
    // Record numbers start at 1, combo positions at 0.
    Q_Empresa.setRecNo(todas + 1);
}

// Falls back to 0, which BeforeOpen reads as every company, when nothing is selected or the list
// is empty.
double TF_Titulo_Receber_Novo::EmpresaEscolhida() const {
    const int i = DBLookupComboBox1->ItemIndex();
    if (i >= 0 && i < static_cast<int>(codigosEmpresa_.size())) return codigosEmpresa_[static_cast<size_t>(i)];
    return 0;
}

void TF_Titulo_Receber_Novo::defineParametrosPesquisa() {
    Q_Titulo_Receber.ParamByName("EMPRESA").setAsInteger(static_cast<int>(EmpresaEscolhida()));
    // Zero means a search by criteria. Any other value makes BeforeOpen look for that one title
    // and ignore the criteria on screen, so it has to be reset for an ordinary search.
    Q_Titulo_Receber.ParamByName("CHAVE").setAsFloat(0);
    Q_Titulo_Receber.ParamByName("ABERTO").setAsString(CheckBox1->Checked() ? "S" : "N");
    Q_Titulo_Receber.ParamByName("LIQUIDADO").setAsString(CheckBox2->Checked() ? "S" : "N");
    Q_Titulo_Receber.ParamByName("VENCIDO").setAsString(CheckBox3->Checked() ? "S" : "N");
}

// Starts each search from the stored SQL and then sets the parameters, in that order, because Open
// fires BeforeOpen, which reads them to decide on the sections.
void TF_Titulo_Receber_Novo::Pesquisa() {
    // Also done when the edit loses focus, but F9 starts a search with the focus still in it, so
    // the number is normalised here too.
    if (ComboBox1->ItemIndex() == kCampoBoletoGerado && !Word_Search->Text().trimmed().isEmpty())
        Word_Search->setText(QString::fromStdString(NormalizaBoletoGerado(Word_Search->Text().toStdString())));
    // A tick not yet posted is forgotten with the rows about to be closed; a flag left set would
    // make the next real save skip its checks.
    vSelecao = false;
    ui::HourGlass ampulheta;
    Q_Titulo_Receber.Close();
    Q_Titulo_Receber.SQL().setText(sql_anterior);
    defineParametrosPesquisa();
    Q_Titulo_Receber.Open();
}

void TF_Titulo_Receber_Novo::B_PesquisaClick(QObject*) { Pesquisa(); }

// Moves Q_Empresa to the chosen company and reruns the query with the other parameters as they
// were. The SQL text is not restored here, so this path depends on BeforeOpen switching off the
// sections of the previous search.
void TF_Titulo_Receber_Novo::DBLookupComboBox1CloseUp(QObject*) {
    const int i = DBLookupComboBox1->ItemIndex();
    if (i >= 0 && i < Q_Empresa.RecordCount()) Q_Empresa.setRecNo(i + 1);
    ui::HourGlass ampulheta;
    Q_Titulo_Receber.Close();
    Q_Titulo_Receber.ParamByName("EMPRESA").setAsInteger(static_cast<int>(EmpresaEscolhida()));
    Q_Titulo_Receber.Open();
}

// Clears the content, swaps the text edit for the two dates when the period is chosen, and reloads
// the operators, which depend on the field. FormShow calls it directly to reach the same state.
void TF_Titulo_Receber_Novo::ComboBox1Change(QObject*) {
    const int item = ComboBox1->ItemIndex();
    Word_Search->setText(QString());
    Word_Search->setVisible(true);
    pnlPeriodo->setVisible(false);
    if (item == kCampoPeriodoReceber) {
        const db::DateTime hoje = DataHoraServidor().date();
        edtDataInicial->setDate(QDate(hoje.year(), hoje.month(), hoje.day()));
        edtDataFinal->setDate(QDate(hoje.year(), hoje.month(), hoje.day()));
        Word_Search->setVisible(false);
        pnlPeriodo->setVisible(true);
    }
    QStringList ops;
    for (const std::string& o : OperadoresCampoReceber(item)) ops << QString::fromStdString(o);
    ComboBox2->setItems(ops);
    ComboBox2->setItemIndex(0);
}

// Refuses an empty choice: when the last tick is removed, another box is ticked in its place.
// Removing "Abertos" turns on "Liquidados"; removing either of the others turns on "Abertos".
void TF_Titulo_Receber_Novo::SituacaoClick(QObject* Sender) {
    if (CheckBox1->Checked() || CheckBox2->Checked() || CheckBox3->Checked()) return;
    (Sender == CheckBox1 ? CheckBox2 : CheckBox1)->setChecked(true);
}

void TF_Titulo_Receber_Novo::Word_SearchExit(QObject*) {
    if (ComboBox1->ItemIndex() == kCampoBoletoGerado)
        Word_Search->setText(QString::fromStdString(NormalizaBoletoGerado(Word_Search->Text().toStdString())));
}

// ---- The query's events ----

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberBeforeOpen(db::DataSet&) {
    db::Query& q = Q_Titulo_Receber;
    // Turns every optional section off before the chosen ones go on, so no criterion of an earlier
    // opening survives when the query is simply closed and reopened.
    AlteraSecoesSQL(q, SecoesTituloReceber(), false);
    q.ParamByName("HOJE").setValue(db::Value(DataHoraServidor().date()));
    const std::string usuario = QString::fromStdString(UsuarioBanco()).trimmed().toStdString();
    q.ParamByName("USUARIO").setAsString(usuario);
    std::vector<std::string> secoes;
    // Added before the split between key and criteria, so a restricted login is limited in both
    // kinds of search. The company filter below works the same way.
    if (restringeTitulosReceberUsuario(usuario)) secoes.push_back("CRITERIO-U");
    if (q.ParamByName("EMPRESA").asFloat() != 0) secoes.push_back("CRITERIO-E");
    const int item = ComboBox1->ItemIndex();
    const std::string texto = Word_Search->Text().trimmed().toStdString();
    // Search by key: situation, period and typed text are left aside. The operator combo is set to
    // "=" so that the screen shows what the query does.
    if (q.ParamByName("CHAVE").asFloat() != 0) {
        secoes.push_back(SecaoCriterio(1));
        AlteraSecoesSQL(q, secoes, true);
        ComboBox2->setItemIndex(ComboBox2->items().indexOf(QStringLiteral("=")));
        AplicaOperadorCriterioReceber(q, 1, "=");
    } else {
        const std::string aberto = q.ParamByName("ABERTO").asString(), liquidado = q.ParamByName("LIQUIDADO").asString(),
                          vencido = q.ParamByName("VENCIDO").asString();
        // The situation filter applies only if all three flags were set to S or N. A caller that
        // left one of them otherwise gets titles in any situation.
        const auto valido = [](const std::string& s) { return s == "S" || s == "N"; };
        if (valido(aberto) && valido(liquidado) && valido(vencido))
            for (const std::string& s : SecoesSituacao(aberto == "S", liquidado == "S", vencido == "S")) secoes.push_back(s);
        if (item == kCampoPeriodoReceber) {
            secoes.push_back(SecaoCriterio(kCampoPeriodoReceber));
            AlteraSecoesSQL(q, secoes, true);
            const QDate i = edtDataInicial->Date(), f = edtDataFinal->Date();
            // Thrown from within BeforeOpen, so an incomplete period stops the search instead of
            // running it with an empty date.
            if (!i.isValid() || !f.isValid()) throw Refusal("Informe as duas datas do período (dd/mm/aaaa).");
            q.ParamByName("DATA_INICIAL").setValue(db::Value(db::DateTime::fromDate(i.year(), i.month(), i.day())));
            q.ParamByName("DATA_FINAL").setValue(db::Value(db::DateTime::fromDate(f.year(), f.month(), f.day())));
        } else if (!texto.empty() && item >= 0) {
            const std::string operador = ComboBox2->Text().toStdString();
            // Position 1 is lower case and 2 the text as typed; anything else, no selection
            // included, counts as upper case.
            const CaixaCriterio caixa = RG_Caixa->ItemIndex() == 1   ? CaixaCriterio::Minusculas
                                        : RG_Caixa->ItemIndex() == 2 ? CaixaCriterio::Identico
                                                                     : CaixaCriterio::Maiusculas;
            const db::Value valor = ValorCriterioReceber(item, texto, caixa, operador);
            secoes.push_back(SecaoCriterio(item));
            AlteraSecoesSQL(q, secoes, true);
            AplicaOperadorCriterioReceber(q, item, operador);
            // The combo position is also the index into the criteria table, so both lists must
            // keep the same order.
            q.ParamByName(CamposCriterioReceber()[static_cast<size_t>(item)].Parametro).setValue(valor);
        } else {
            // No text was typed: just the user, company and situation sections apply.
            AlteraSecoesSQL(q, secoes, true);
        }
    }
    // Done last, once the sections are settled, and on every opening, so a sort chosen by title
    // click lasts through later searches until FormShow clears it.
    AplicaOrdenacaoTituloReceber(q, OrdenacaoCxGrid);
}

// Applied after each opening to the fields the query returned; FindField gives null for an absent
// one, which is then passed over.
void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterOpen(db::DataSet& ds) {
    for (const char* c : kFormatoValorReceber)
        if (db::Field* f = ds.FindField(c)) f->setDisplayFormat(",0.00");
    for (const char* c : kFormatoCambioReceber)
        if (db::Field* f = ds.FindField(c)) f->setDisplayFormat(",0.0000");
    // Changing the mark is a selection post: no record checks, nothing written.
    if (db::Field* marca = ds.FindField("check")) marca->OnChange = [this](db::Field&) { vSelecao = true; };
}

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberBeforeInsert(db::DataSet&) {}

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterInsert(db::DataSet& ds) {
    // The company is the one chosen in the criteria, and 0 if the list is showing every company.
    NovoTituloReceber(ds, EmpresaEscolhida(), hojeEstacaoReceber());
    TF_Titulo_Receber_Novo_Detalhe* d = F_Titulo_Receber_Novo_Detalhe;
    // Runs the exit handler of the local company edit by hand, since a value filled in by code
    // moves no focus. Left out while the screen for invoiced notes exists.
    if (d && !TelasVizinhas().NotaFaturadaCriada()) d->DBEdit11Exit(d->DBEdit_EmpresaLocal);
}

// Asks for one flag per item of the origin radio group and disables the flagged ones. It does not
// enable any, so items blocked for an earlier title have to be released elsewhere.
void TF_Titulo_Receber_Novo::aplicaOrigensEdicao() {
    TF_Titulo_Receber_Novo_Detalhe* d = F_Titulo_Receber_Novo_Detalhe;
    if (!d) return;
    const bool academico = LeConfiguracao("UTILIZA_ACADEMICO").toDouble() == 1;
    const std::vector<bool> bloqueados = OrigensBloqueadasEdicaoReceber(
        academico, d->isVisible(), Q_Titulo_Receber["ORIGEM"].asString(), d->RedivaDBRadioGroup1->items().size());
    for (size_t i = 0; i < bloqueados.size(); ++i)
        if (bloqueados[i]) d->RedivaDBRadioGroup1->setItemEnabled(static_cast<int>(i), false);
}

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterEdit(db::DataSet&) { aplicaOrigensEdicao(); }

// Checks and completes the title before it is posted; a check that throws stops the save. The
// steps run in sequence because later ones read what earlier ones set, such as the account loaded
// for the cost object rules. Several of them work with the detail form and are skipped if it does
// not exist.
void TF_Titulo_Receber_Novo::Q_Titulo_ReceberBeforePost(db::DataSet& ds) {
    // The post comes from a tick in the selection column, so the title itself has not changed.
    if (vSelecao) return;
    TF_Titulo_Receber_Novo_Detalhe* d = F_Titulo_Receber_Novo_Detalhe;
    const bool inserindo = ds.State() == db::DataSetState::Insert;
    // If this returns true the whole block of checks is passed over, and only the due date step at
    // the end still runs.
    if (!MarcaAlteradaTituloReceber(ds)) {
        // 1-2
        if (inserindo) ds["MANUAL"].setAsFloat(ds["ORIGEM"].asString() == "D" ? 1 : 0);
        // Looked up again from the code on each save, so the internal key follows when the user
        // changes the code.
        ds["SEQUENCIAL_ESPECIE_TITULO"].setValue(
            BuscaCampo("orbek_fin.especie_titulo", "sequencial_especie_titulo", "codigo_especie", "", ds["CODIGO_ESPECIE"].value()));
        // 3
        bool objetoObrigatorio = false;
        // Reads whether the title's company demands a cost object. Without the detail form the
        // answer stays false and nothing is demanded.
        if (d) {
            d->Q_Parametro.Close();
            d->Q_Parametro.ParamByName("codigo_empresa").setValue(ds["CODIGO_EMPRESA"].value());
            d->Q_Parametro.Open();
            objetoObrigatorio = !d->Q_Parametro.IsEmpty() && d->Q_Parametro["OBRIGATORIO_OBJETO_CUSTO"].asFloat() == 1;
        }
        // 4
        if (inserindo && ds["ORIGEM"].asString() == "F" && !TelasVizinhas().FaturamentoNotaSaidaAberta())
            throw Refusal("Não é possível incluir títulos com a Origem Faturamento!", Refusal::Kind::Information);
        // 5-6
        DescricaoTituloReceber(ds);
        const bool unificado = d && d->plano_contas_unificado == 1;
        ChecaGrupoEmpenhoReceber(ds, unificado);
        // Without a detail form the object counts as missing, which is harmless: objetoObrigatorio
        // is then false and the refusals below need both.
        const bool semObjeto = !d || d->DBEdit_ObjetoCusto->text().trimmed().isEmpty();
        // 7
        if (unificado) {
            // Loads the account into Q_ContaContabil, which the following lines read, so this call
            // must come before them.
            d->verifica_conta_contabil(ds["CODIGO_EMPENHO"].asFloat());
            db::Query& conta = d->Q_ContaContabil;
            // Under the unified chart of accounts a cost object is demanded only for an account
            // that takes one, and only on a new title; an existing title can still be saved
            // without it.
            if (conta["POSSUI_OBJETO_CUSTO"].asFloat() >= 1) {
                if (inserindo && objetoObrigatorio && semObjeto)
                    throw Refusal("Objeto de Custo Obrigatório", Refusal::Kind::Information);
                ChecaObjetoCustoContaReceber(ds, conta["CODIGO_CONTA_CONTABIL"].asFloat());
            }
            // An account that was found but has no cost centre cannot keep a cost object, so any
            // entered value is removed before the account check.
            if (!conta.IsEmpty() && conta["POSSUI_CENTRO_CUSTO"].asFloat() == 0) ds["CODIGO_OBJETO_CUSTO"].clear();
            ChecaContaContabilReceber(ds);
        } else if (inserindo && objetoObrigatorio && semObjeto) {
            throw Refusal("Objeto de Custo Obrigatório", Refusal::Kind::Information);
        }
        // 8
        ds["TIPO_COBRANCA"].setValue(
            BuscaCampo("orbek_fin.especie_cobranca", "tipo", "id_especie_cobranca", "", ds["ID_ESPECIE_COBRANCA"].value()));
        // 9-10
        if (d) {
            d->ValidaContaCorrente();
            d->Panel8->setVisible(!ds["SEQ_CONTA_CORRESPONDENTE"].isNull());
        }
        // 11
        const double adiantamento = ChecaAdiantamentoRessarcimento(ds);
        // Stored only when there is an advance; AfterPost sets it back to 0 once the title is
        // posted.
        if (adiantamento != 0) id_adiantamento_fornecedor = adiantamento;
        // 12
        ChecaPartesAtivasReceber(ds);
        // 13
        ValidaDataEmissao(ds);
        // 14
        if (ds["ORIGEM"].asString() != "F") {
            // A title that does not come from invoicing counts as approved by whoever created it.
            // Approver and date are copied only where empty, so an existing approval is kept.
            if (ds["USUARIO_APROVA"].isNull() && !ds["USUARIO_CRIACAO"].isNull())
                ds["USUARIO_APROVA"].setValue(ds["USUARIO_CRIACAO"].value());
            if (ds["DATA_APROVA"].isNull() && !ds["DATA_CRIACAO"].isNull()) ds["DATA_APROVA"].setValue(ds["DATA_CRIACAO"].value());
        }
    }
    // The extended due date is taken now, so that the same save writes it.
    const db::Value prorrogado = VencimentoProrrogadoReceber(ds["CODIGO_EMPRESA_LOCAL"].value(), ds["DATA_VENCIMENTO"].value());
    // Sits outside the checks, so it also applies when they were skipped. The field is written
    // only if the extended date exists and differs, which avoids marking an unchanged date as
    // modified.
    if (!prorrogado.isNullOrEmpty() && !(prorrogado == ds["DATA_VENCIMENTO"].value())) ds["DATA_VENCIMENTO"].setValue(prorrogado);
}

void TF_Titulo_Receber_Novo::ValidaDataEmissao(db::DataSet& ds) {
    const int dias = DiasEmissaoTituloAvulso();
    // Titles whose issue date is not controlled leave here, with the date edit still open to
    // changes.
    if (!DataEmissaoControlada(ds, dias)) return;
    // The orbek:: prefix picks the free function; without it the name would resolve to this
    // method. If the check throws, the lock below is not reached and the user can correct the
    // date.
    orbek::ValidaDataEmissao(ds, dias, hojeEstacaoReceber());
    if (TF_Titulo_Receber_Novo_Detalhe* d = F_Titulo_Receber_Novo_Detalhe) {
        d->RedivaDBDateTimeEdit1->setReadOnly(true);
        d->RedivaDBDateTimeEdit1->setColor(QColor(Qt::lightGray));
    }
}

// A tick just clears its flag. For a real save the method notes which invoice the title belongs
// to, locks and remembers values in the detail form, and writes title and link itself if no
// transaction is running.
void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterPost(db::DataSet& ds) {
    if (vSelecao) {
        vSelecao = false;
        // A mark is no change of the title: nothing waits to be written for it.
        Q_Titulo_Receber.CommitUpdates();
        return;
    }
    TF_Titulo_Receber_Novo_Detalhe* d = F_Titulo_Receber_Novo_Detalhe;
    id_adiantamento_fornecedor = 0;
    vinculoPendente_.reset();
    // 2-3: the link waits until the title row is written (see GravaVinculoPendente).
    const TelasVizinhasReceber& telas = TelasVizinhas();
    // The open invoice screen and the avulsa flag must agree for a link to be made. An invoiced
    // note brings its order along; a standalone note has none, so that part stays empty. If
    // neither case fits, no link is pending.
    if (telas.NotaFaturadaAberta() && !avulsa)
        vinculoPendente_ = VinculoNotaReceber{telas.NotaFaturadaAtual(), telas.PedidoNotaFaturadaAtual()};
    else if (telas.NotaAvulsaAberta() && avulsa)
        vinculoPendente_ = VinculoNotaReceber{telas.NotaAvulsaAtual(), std::nullopt};
    if (d) {
        // 4
        if (LeConfiguracao("UTILIZA_REPLICACAO_DADOS").toDouble() == 1 && !ds["CODIGO_EMPRESA"].isNull()) {
            d->DBEdit_Empresa->setReadOnly(true);
            d->DBEdit_Empresa->setColor(QColor(Qt::lightGray));
            d->b_empresa->setEnabled(false);
        }
        // 5
        d->old_banco = ds["CODIGO_BANCO"].isNull() ? 0 : ds["CODIGO_BANCO"].asFloat();
        d->old_conta = ds["SEQUENCIAL_CONTA_CORRENTE"].isNull() ? 0 : ds["SEQUENCIAL_CONTA_CORRENTE"].asFloat();
    }
    vSelecao = false;
    // Posted outside a save that applies the row: the title and its link are written here, title
    // first, in one transaction.
    db::Database& base = *Q_Titulo_Receber.database();
    // With a transaction already open, whoever started it applies the title and then calls
    // GravaVinculoPendente; writing here as well would interfere with that save.
    if (vinculoPendente_ && !base.InTransaction()) {
        base.StartTransaction();
        try {
            Q_Titulo_Receber.ApplyUpdates();
            GravaVinculoPendente();
            base.Commit();
        } catch (...) {
            // A link left pending after a failure would be attached to whichever title is saved
            // next.
            vinculoPendente_.reset();
            if (base.InTransaction()) base.Rollback();
            throw;
        }
        // The pending changes are dropped only after the database has committed, so after a
        // failure they are still there to be saved again.
        Q_Titulo_Receber.CommitUpdates();
    }
}

// Needs the title row already written and the query still on it, since the key comes from the
// current record. The pending link is copied and cleared before writing, so a second call, or one
// after an error, does not write it twice.
void TF_Titulo_Receber_Novo::GravaVinculoPendente() {
    if (!vinculoPendente_) return;
    const VinculoNotaReceber v = *vinculoPendente_;
    vinculoPendente_.reset();
    GravaVinculoNotaReceber(Q_Titulo_Receber["CHAVE"].value(), v);
}

bool TF_Titulo_Receber_Novo::habilitarDataEmissao(db::DataSet& dataSet) {
    return DataEmissaoControlada(dataSet, DiasEmissaoTituloAvulso());
}

// ---- Grid sorting ----

void TF_Titulo_Receber_Novo::OnCliqueTitulo(ui::GridColumn* Column) {
    // Clicks that belong to no column are ignored.
    if (!Column) return;
    const std::string campo = Column->fieldName.toStdString();
    std::vector<std::pair<std::string, bool>> nova;
    // Ctrl adds the column to the sort; a plain click sorts by it alone; again, the other way.
    if (QApplication::keyboardModifiers() & Qt::ControlModifier) nova = ordenacao_;
    bool achou = false;
    // With Ctrl the list starts as the current sort, so a column already in it is reversed in
    // place and keeps its rank. Without Ctrl the list is empty and this loop does nothing.
    for (auto& [c, desc] : nova)
        if (c == campo) {
            desc = !desc;
            achou = true;
        }
    if (!achou) {
        bool desc = false;
        // A plain click reverses the direction only if this column was the sole sort: VALOR
        // ascending becomes descending. Coming from a sort by two columns, it starts ascending
        // again.
        if (ordenacao_.size() == 1 && ordenacao_.front().first == campo) desc = !ordenacao_.front().second;
        nova.emplace_back(campo, desc);
    }
    OrdenaPor(nova);
}

// Field names are collected before the query is closed, and the sort is turned into its SQL form
// against them. Reopening is what applies it, through BeforeOpen.
void TF_Titulo_Receber_Novo::OrdenaPor(const std::vector<std::pair<std::string, bool>>& Colunas) {
    std::vector<std::string> campos;
    for (int i = 0; i < Q_Titulo_Receber.FieldCount(); ++i) campos.push_back(Q_Titulo_Receber.Fields(i).name());
    OrdenacaoCxGrid = OrdenacaoTituloReceber(Colunas, campos);
    ordenacao_ = Colunas;
    ui::HourGlass ampulheta;
    Q_Titulo_Receber.Close();
    Q_Titulo_Receber.Open();
}

// ---- Buttons ----

void TF_Titulo_Receber_Novo::B_NovoClick(QObject*) {
    TF_Titulo_Receber_Novo_Detalhe* d = F_Titulo_Receber_Novo_Detalhe;
    if (!d) return;
    // The instalment button belongs to new titles; B_AlteraClick turns it off, so it has to be
    // turned on again here.
    d->b_parcela->setEnabled(true);
    d->NovoRegistro(Q_Titulo_Receber);
}

void TF_Titulo_Receber_Novo::B_AlteraClick(QObject* Sender) {
    TF_EntryGrid2::B_AlteraClick(Sender);
    TF_Titulo_Receber_Novo_Detalhe* d = F_Titulo_Receber_Novo_Detalhe;
    // Tested after the inherited click has run, because an empty or closed list has no record to
    // hand to the detail form.
    if (!d || !Q_Titulo_Receber.Active() || Q_Titulo_Receber.IsEmpty()) return;
    d->b_parcela->setEnabled(false);
    d->AlteraRegistro(Q_Titulo_Receber);
}

void TF_Titulo_Receber_Novo::B_ExcluiClick(QObject* Sender) {
    TF_EntryGrid2::B_ExcluiClick(Sender);
    TF_Titulo_Receber_Novo_Detalhe* d = F_Titulo_Receber_Novo_Detalhe;
    // As with editing, there must be a current title; the detail form carries out the deletion.
    if (!d || !Q_Titulo_Receber.Active() || Q_Titulo_Receber.IsEmpty()) return;
    d->ExcluiRegistro(Q_Titulo_Receber);
}


// ---- Read-only opening for an approval screen ----

void AbreTituloReceberConsulta(const OrigemConsultaTituloReceber& Origem) {
    // Cleans up on every way out, exceptions included: it frees the list form first and then lets
    // the caller's timer run again. It is declared before the form is created, so a failure while
    // creating it still restarts the timer.
    struct Religa {
        const OrigemConsultaTituloReceber& o;
        ~Religa() {
            if (F_Titulo_Receber_Novo) F_Titulo_Receber_Novo->Free();
            if (o.HabilitaTimer) o.HabilitaTimer();
        }
    } religa{Origem};
    TF_Titulo_Receber_Novo* l = ui::create<TF_Titulo_Receber_Novo>(Origem.Owner);
    F_Titulo_Receber_Novo = l;
    db::Query& q = l->Q_Titulo_Receber;
    q.Close();
    q.ParamByName("EMPRESA").setAsInteger(static_cast<int>(Origem.CodigoEmpresa));
    // A key other than zero sends BeforeOpen down its by-key branch, where the situation flags set
    // below add no filter. The company still does, unless it is 0.
    q.ParamByName("CHAVE").setAsFloat(Origem.SequencialTituloReceber);
    for (const char* s : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q.ParamByName(s).setAsString("S");
    q.Open();
    TF_Titulo_Receber_Novo_Detalhe* d = F_Titulo_Receber_Novo_Detalhe;
    // Disables the controls first and then gives back the exit button; the other order would leave
    // the user without it.
    HabilitaControles(d, false);
    d->B_Sair->setEnabled(true);
    d->Novo1->setVisible(false);
    d->b_parcela->setVisible(false);
    d->Grava1->setVisible(false);
    d->RedivaDBRadioGroup1->setEnabled(false);
    // Reuses the normal edit path to show the title. If the query found nothing it returns at
    // once, and the guard then frees the form.
    l->B_AlteraClick(l->B_Altera);
}

} // namespace orbek
