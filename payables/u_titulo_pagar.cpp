/*
 * Searches, lists, edits and prints payable titles on one query, Q_TituloPagar, whose current row
 * the detail dialog edits directly. Code that wants a list sets the query's parameters and opens
 * it; Q_TituloPagarBeforeOpen then turns those parameters and the criteria panel into SQL
 * sections. FormCreate must run before Pesquisa, because it keeps the SQL text each search starts
 * from. A post is checked in BeforePost and followed up in AfterPost, which writes the audit
 * entry. The change and delete buttons compose the audit remark in Log_Orbek while the old values
 * are still in the row.
 */
#include "payables/u_titulo_pagar.h"

#include "forms/criterio_lista_painel.h"
#include "forms/u_preview.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_clausula_in.h"
#include "payables/titulo_pagar_regras.h"
#include "payables/u_nota_entrada.h"
#include "payables/titulo_pagar_sql.h"
#include "payables/u_titulo_pagar_data_pagamento.h"
#include "payables/u_titulo_pagar_detalhe.h"
#include "payables/u_titulo_pagar_relatorio.h"
#include "platform/db/errors.h"
#include "platform/report/dataset_rows.h"
#include "platform/ui/clock.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "platform/ui/screen.h"
#include "platform/ui/text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyle>

namespace orbek {

ui::FormRef<TF_Titulo_Pagar> F_Titulo_Pagar;

namespace {

using ui::u;

// The workstation's date without its time, used for new titles, the check before posting and the
// overdue colour. The query's HOJE parameter takes the server's date instead, so the two can
// differ when the workstation clock is off.
db::DateTime hojeEstacaoPagar() {
    const QDate d = ui::workstationNow().date();
    return db::DateTime::fromDate(d.year(), d.month(), d.day());
}

// Builds a label that is never shown and only holds a 16 by 16 pixmap, which the grid's cell
// drawing takes from it. The parent widget owns it.
QLabel* iconePagFor(QWidget* pai, const char* nome, QStyle::StandardPixmap icone) {
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setPixmap(pai->style()->standardIcon(icone).pixmap(16, 16));
    l->setVisible(false);
    return l;
}

struct ColunaGradePagar {
    const char* campo;
    const char* titulo;
    int largura;
};
// The order here is the order of the grid's columns. RETORNO is at index 10 counting from zero,
// and the constructor addresses it by that number, so a column inserted before it means changing
// those places too.
const ColunaGradePagar kColunasGradePagar[] = {
    {"CODIGO_EMPRESA", "Empresa", 50},
    {"SEQUENCIAL_TITULO_PAGAR", "Chave", 60},
    {"CODIGO_ESPECIE", "Espécie", 50},
    {"NUMERO_TITULO", "Número", 90},
    {"CODIGO_FORNECEDOR", "Fornecedor", 70},
    {"RAZAO_SOCIAL_FORNECEDOR", "Favorecido", 220},
    {"DATA_VENCIMENTO", "Vencimento", 80},
    {"CIFRA", "Moeda", 45},
    {"VALOR", "Valor", 90},
    {"SITUACAO", "Situação", 80},
    {"RETORNO", "PagFor", 40},
    {"VALOR_ATUALIZADO", "Valor Atualizado", 100},
    {"VALOR_PAGO", "Valor Pago", 90},
    {"NUMERO_TITULO_BANCO", "Nº Título Banco", 100},
    {"DATA_VENCIMENTO_ORIGINAL", "Vencto Original", 90},
    {"DATA_BAIXA", "Liquidação", 80},
    {"CODIGO_TIPO_BAIXA", "Tipo Baixa", 60},
    {"DESCRICAO_MODALIDADE_PAGAMENTO", "Modalidade Pagamento", 140},
    {"CODIGO_BANCO_PAGAMENTO", "Banco Pagamento", 90},
    {"CODIGO_AGENCIA_PAGAMENTO", "Agência Pagamento", 100},
    {"NUMERO_CONTA_PAGAMENTO", "Conta Corrente Pagamento", 140},
    {"DOCUMENTO_PAGAMENTO", "Documento Pagamento", 130},
    {"NUMERO_ORDEM_VENDA", "No. Ordem Venda", 110},
    {"NUMERO_REFERENCIA_FRIGORIFICO", "No. Referência Frigorífico", 150},
    {"NUMERO_REFERENCIA_CLIENTE", "No. Frigorífico Cliente", 150},
};

// Fields shown with two decimals. Q_TituloPagarAfterOpen skips a name the open dataset does not
// have, so the list may be wider than the query.
const char* const kFormatoValorPagar[] = {
    "VALOR", "VALOR_TITULO", "VALOR_PAGO", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA",
    "MORA_DIARIA", "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO", "VALOR_JUROS", "VALOR_CARTEIRA", "TAXA_BOLETO",
    "VALOR_ATUALIZADO", "VALOR_ATUALIZADO_DOLAR", "VALOR_TOTAL", "VALOR_LIQUIDO_DOLAR"};
// Exchange figures need four decimals, so they are kept apart from the money fields.
const char* const kFormatoCambioPagar[] = {"VALOR_FECHAMENTO_CAMBIO", "VALOR_CAMBIO", "COTACAO_HOJE"};

// True when the login has no employee row or may not see every title.
bool restringeTitulosUsuario(const std::string& Usuario) {
    db::Query q;
    // The inner coalesce covers an employee whose flag is null and the outer one a login with no
    // employee, so the query returns one row with a number in each case. If several employees
    // share the login, the lowest employee code decides.
    q.SQL().Add("select coalesce((select coalesce(f.visualizar_titulo_pagar, 0) from orbek_rh.funcionario f");
    q.SQL().Add("                  where f.username = :USUARIO::varchar order by f.codigo_funcionario limit 1), 0) as ver");
    q.ParamByName("USUARIO").setAsString(Usuario);
    q.Open();
    return q["VER"].asFloat() == 0;
}

} // namespace

TF_Titulo_Pagar::TF_Titulo_Pagar(QWidget* Owner) : TF_EntryGrid2(Owner) {
    setObjectName(QStringLiteral("F_Titulo_Pagar"));
    setCaption(u("Título a Pagar"));
    resize(1100, 650);

    ConfiguraTituloPagar(Q_TituloPagar, UpdateSQL1);
    DS_TituloPagar.setDataSet(&Q_TituloPagar);
    // The incoming-note list has no export of its own: the payables list's menu opens it.
    NotasEntrada1 = PopupMenu1->addItem(QStringLiteral("NotasEntrada1"), u("Notas Fiscais de &Entrada"),
                                        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    NotasEntrada1->OnClick = [this](QObject*) { AbreListaNotaEntrada(this); };
    MainTable = &Q_TituloPagar;

    Q_Empresa.setName("Q_Empresa");
    SqlEmpresasCriterio(Q_Empresa, "09");
    DS_Empresa.setDataSet(&Q_Empresa);

    // Criteria panel.
    PainelCriterioLista painel = MontaPainelCriterioLista(
        this, QStringLiteral("Combo_Empresa"), {"E&mpresa", "Co&nteúdo", {"&Maiúsculas", "Mi&núsculas", "&Idêntico"}, false},
        CamposCriterio());
    GuardaPainelCriterioLista(*this, painel);
    Combo_Empresa = painel.Empresa;
    QHBoxLayout* linha = painel.Linha;
    CheckBox1 = new ui::CheckBox(Panel1, QStringLiteral("CheckBox1"), u("Abertos"));
    // Checked before the first search, so the screen opens on the open titles.
    CheckBox1->setChecked(true);
    CheckBox2 = new ui::CheckBox(Panel1, QStringLiteral("CheckBox2"), u("Liquidados"));
    CheckBox3 = new ui::CheckBox(Panel1, QStringLiteral("CheckBox3"), u("Vencidos"));
    CheckBox4 = new ui::CheckBox(Panel1, QStringLiteral("CheckBox4"), u("PagFor"));
    // The situation boxes two by two, so the criteria row fits a 1600-pixel screen.
    linha->addLayout(ui::gradeControles({CheckBox1, CheckBox2, CheckBox3, CheckBox4}, 2));
    linha->addStretch(1);
    Image1 = iconePagFor(Panel1, "Image1", QStyle::SP_DialogNoButton);
    Image2 = iconePagFor(Panel1, "Image2", QStyle::SP_MessageBoxWarning);
    formLayout()->addWidget(Panel1);

    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"));
    for (const ColunaGradePagar& c : kColunasGradePagar) DBGrid1->addColumn(u(c.campo), u(c.titulo), c.largura);
    DBGrid1->column(10)->alignment = Qt::AlignCenter;
    DBGrid1->setReadOnly(true);
    // The receipt button prints the rows selected here, so the grid must allow more than one.
    DBGrid1->setMultiSelect(true);
    DBGrid1->setDataSource(&DS_TituloPagar);
    formLayout()->addWidget(DBGrid1, 1);
    Grid = DBGrid1;

    B_Recibo = ToolBar1->addButton(QStringLiteral("B_Recibo"), u("&Recibo"), u("Imprime o recibo de pagamento"));
    B_Recibo->setFixedWidth(67);
    B_Print->setEnabled(true);
    Permisses1->setVisible(false);
    N3->setVisible(false);

    B_Novo->OnClick = ui::handler(this, &TF_Titulo_Pagar::B_NovoClick);
    B_Pesquisa->OnClick = ui::handler(this, &TF_Titulo_Pagar::B_PesquisaClick);
    B_Recibo->OnClick = ui::handler(this, &TF_Titulo_Pagar::B_ReciboClick);
    ComboBox1->OnChange = ui::handler(this, &TF_Titulo_Pagar::ComboBox1Change);
    CheckBox4->OnClick = ui::handler(this, &TF_Titulo_Pagar::CheckBox4Click);
    CheckBox2->OnClick = ui::handler(this, &TF_Titulo_Pagar::CheckBox2Click);
    OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    // Qt emits activated for a choice made by the user, not for an index set from code, so filling
    // the combo in FormShow does not reopen the list.
    connect(Combo_Empresa, &QComboBox::activated, this,
            [this](int) { ui::guarded(this, [this] { Combo_EmpresaCloseUp(Combo_Empresa); }); });
    DBGrid1->OnDblClick = [this](QObject* s) { B_AlteraClick(s); };
    DBGrid1->OnTitleClick = [this](ui::GridColumn* c) { OnCliqueTitulo(c); };
    // Releasing the mouse over the grid brings the "PagFor" column back to its width.
    connect(DBGrid1, &QAbstractItemView::clicked, this, [this](const QModelIndex&) {
        if (ui::GridColumn* p = DBGrid1->column(10)) {
            p->width = 40;
            p->changed();
        }
    });
    DBGrid1->OnCellStyle = [this](const ui::GridCell& cell, ui::CellStyle& style) {
        // The focused cell gets white text before the due date is looked at, since red or blue
        // would be hard to read on the selection colour.
        if (cell.current && DBGrid1->hasFocus() && cell.column == DBGrid1->SelectedColumn()) {
            style.text = Qt::white;
            return;
        }
        const db::Value baixa = cell.valueOf(QStringLiteral("DATA_BAIXA"));
        // A settled title keeps the grid's default colour, however late it was paid.
        if (!baixa.isNullOrEmpty()) return;
        const db::Value venc = cell.valueOf(QStringLiteral("DATA_VENCIMENTO"));
        // The comparison is strict: a title due on the 10th is still blue on the 10th and turns
        // red on the 11th. One without a due date is blue.
        const bool vencido = !venc.isNullOrEmpty() && venc.toDateTime().date().serial() < hojeEstacaoPagar().serial();
        style.text = vencido ? QColor(Qt::red) : QColor(Qt::blue);
    };
    DBGrid1->OnDrawCell = [this](QPainter* p, const QRect& r, const ui::GridCell& cell) {
        // Only the RETORNO cells are painted here; the others are handed back with false.
        if (!cell.field || cell.field->name() != "RETORNO") return false;
        // Null and 0 share the first icon, and any other number gets the second.
        const QPixmap icone = (cell.value.isNullOrEmpty() || cell.value.toDouble() == 0 ? Image1 : Image2)->pixmap();
        p->drawPixmap(r.left() + 14, r.top() + 2, icone);
        return true;
    };

    Q_TituloPagar.BeforeOpen = [this](db::DataSet& ds) { Q_TituloPagarBeforeOpen(ds); };
    Q_TituloPagar.AfterOpen = [this](db::DataSet& ds) { Q_TituloPagarAfterOpen(ds); };
    Q_TituloPagar.AfterInsert = [this](db::DataSet& ds) { Q_TituloPagarAfterInsert(ds); };
    Q_TituloPagar.AfterEdit = [this](db::DataSet& ds) { Q_TituloPagarAfterEdit(ds); };
    Q_TituloPagar.BeforePost = [this](db::DataSet& ds) { Q_TituloPagarBeforePost(ds); };
    Q_TituloPagar.AfterPost = [this](db::DataSet& ds) { Q_TituloPagarAfterPost(ds); };
    Q_TituloPagar.BeforeDelete = [this](db::DataSet& ds) { Q_TituloPagarBeforeDelete(ds); };
}

TF_Titulo_Pagar::~TF_Titulo_Pagar() {
    // The handlers capture this form, so they are detached first; closing the query during
    // destruction would otherwise call into a form that is already being taken apart.
    Q_TituloPagar.BeforeOpen = nullptr;
    Q_TituloPagar.AfterOpen = nullptr;
    Q_TituloPagar.AfterInsert = nullptr;
    Q_TituloPagar.AfterEdit = nullptr;
    Q_TituloPagar.BeforePost = nullptr;
    Q_TituloPagar.AfterPost = nullptr;
    Q_TituloPagar.BeforeDelete = nullptr;
    // The grid is a child widget, which Qt deletes after this class's members are gone, so it must
    // let go of the data source while that still exists.
    DBGrid1->setDataSource(nullptr);
}

void TF_Titulo_Pagar::FormCreate(QObject* Sender) {
    TF_EntryGrid2::FormCreate(Sender);
    auto* detalhe = ui::create<TF_Titulo_Pagar_Detalhe>(this);
    F_Titulo_Pagar_Detalhe = detalhe;
    F_Titulo_Pagar_DataPagamento = ui::create<TF_Titulo_Pagar_DataPagamento>(this);
    // The dialog works on the list's own query, not on a copy: what is typed there changes the
    // list's current row and passes through the events above.
    detalhe->MainTable = &Q_TituloPagar;
    detalhe->DBDateEdit1->setDataSource(&DS_TituloPagar);
    detalhe->DBDateEdit1->setDataField("DATA_EMISSAO");
    detalhe->DBDateEdit4->setDataSource(&DS_TituloPagar);
    detalhe->DBDateEdit4->setDataField("DATA_DESCONTO");
    detalhe->DBEdit15->setDataSource(&DS_TituloPagar);
    detalhe->DBEdit15->setDataField("CODIGO_ESPECIE");
    detalhe->DBEdit20->setDataSource(&DS_TituloPagar);
    detalhe->DBEdit20->setDataField("CODIGO_EMPRESA");
    detalhe->RG_Origem->setDataSource(&DS_TituloPagar);
    detalhe->RG_Origem->setDataField("ORIGEM");
    // A list that is created but never shown keeps this "O"; FormShow replaces it with "T".
    // Q_TituloPagarBeforeDelete tells the two uses apart by it.
    v_origem = "O";
    vCapitalGiro = false;
    // Taken before any open, because opening switches sections and writes the criterion's operator
    // into the text. Pesquisa returns to this copy.
    sql_titulo_pagar = Q_TituloPagar.SQL().Text();
}

void TF_Titulo_Pagar::FormShow(QObject* Sender) {
    preencheEmpresas();
    Combo_Empresa->setItemIndex(0);
    // The first company is only a fallback: a row with code 0 is preferred when the look-up has
    // one, and that code puts no company filter on the list.
    for (int i = 0; i < static_cast<int>(codigosEmpresa_.size()); ++i)
        if (codigosEmpresa_[static_cast<size_t>(i)] == 0) Combo_Empresa->setItemIndex(i);
    ComboBox1->setItemIndex(0);
    // Fills the operators for the first field before searching, because opening the query reads
    // the operator combo.
    ComboBox1Change(ComboBox1);
    Pesquisa();
    B_Recibo->setVisible(LeConfiguracao("RECIBO_TITULO_PAGAR").toDouble() == 1);
    titulo = false;
    utiliza_devolucao = 0;
    v_CadastroContrato = false;
    v_origem = "T";
    TF_EntryGrid2::FormShow(Sender);
}

void TF_Titulo_Pagar::FormDestroy(QObject* Sender) {
    TF_EntryGrid2::FormDestroy(Sender);
    // The references are tested because a dialog may already have been destroyed before this form.
    if (F_Titulo_Pagar_Detalhe) F_Titulo_Pagar_Detalhe->Free();
    if (F_Titulo_Pagar_DataPagamento) F_Titulo_Pagar_DataPagamento->Free();
}

void TF_Titulo_Pagar::FormKeyDown(QObject*, int& Key, Qt::KeyboardModifiers) {
    if (Key == Qt::Key_F9) {
        // Clearing the key marks it as used, so F9 triggers nothing besides the search.
        Key = 0;
        Pesquisa();
    }
}

void TF_Titulo_Pagar::preencheEmpresas() {
    Q_Empresa.Close();
    Q_Empresa.Open();
    QStringList textos;
    // The codes run parallel to the combo's texts: position i in both is row i + 1 of Q_Empresa.
    // EmpresaEscolhida and Combo_EmpresaCloseUp depend on that match, so rows must not be skipped
    // or sorted here.
    codigosEmpresa_.clear();
    for (int r = 0; r < Q_Empresa.RecordCount(); ++r) {
        textos << QString::fromStdString(Q_Empresa.valueAt(r, Q_Empresa["DESCRICAO"].index()).toString());
        codigosEmpresa_.push_back(Q_Empresa.valueAt(r, Q_Empresa["CODIGO_EMPRESA"].index()).toDouble());
    }
    Combo_Empresa->setItems(textos);
}

// Gives the company of the combo's item, or 0 for none. The range test also covers a form that was
// never shown, whose code list is still empty.
double TF_Titulo_Pagar::EmpresaEscolhida() const {
    const int i = Combo_Empresa->ItemIndex();
    if (i >= 0 && i < static_cast<int>(codigosEmpresa_.size())) return codigosEmpresa_[static_cast<size_t>(i)];
    // Not shown (title factory): the look-up's current row.
    if (Q_Empresa.Active() && !Q_Empresa.IsEmpty()) return Q_Empresa["CODIGO_EMPRESA"].asFloat();
    return 0;
}

void TF_Titulo_Pagar::defineParametrosSituacao() {
    Q_TituloPagar.ParamByName("EMPRESA").setAsFloat(EmpresaEscolhida());
    Q_TituloPagar.ParamByName("USUARIO").setAsString(UsuarioBanco());
    // A key left by AbreTitulosComando would narrow the list to that title and bypass the
    // situation boxes, so a normal search resets it.
    Q_TituloPagar.ParamByName("CHAVE").setAsFloat(0);
    Q_TituloPagar.ParamByName("ABERTO").setAsString(CheckBox1->Checked() ? "S" : "N");
    Q_TituloPagar.ParamByName("LIQUIDADO").setAsString(CheckBox2->Checked() ? "S" : "N");
    Q_TituloPagar.ParamByName("VENCIDO").setAsString(CheckBox3->Checked() ? "S" : "N");
}

void TF_Titulo_Pagar::Pesquisa() {
    ui::HourGlass ampulheta;
    Q_TituloPagar.Close();
    // Starting from the kept text removes the operator of the previous criterion; the flag below
    // is reset with it so that the next one can be applied.
    Q_TituloPagar.SQL().setText(sql_titulo_pagar);
    criterioAplicado_ = false;
    // Parameters nobody has set are given null, so the open does not meet an unbound one. Values
    // already bound stay.
    for (int i = 0; i < Q_TituloPagar.ParamCount(); ++i)
        if (!Q_TituloPagar.Params(i).bound()) Q_TituloPagar.Params(i).clear();
    defineParametrosSituacao();
    Q_TituloPagar.ParamByName("RETORNO_PAGFOR").setAsFloat(CheckBox4->Checked() ? 1 : 0);
    Q_TituloPagar.Open();
}

void TF_Titulo_Pagar::B_PesquisaClick(QObject*) { Pesquisa(); }

void TF_Titulo_Pagar::Combo_EmpresaCloseUp(QObject*) {
    const int i = Combo_Empresa->ItemIndex();
    // Moves the look-up to the chosen company, converting the zero-based item to a one-based
    // record number: item 2 is record 3. The printed report takes the company name from that row.
    if (i >= 0 && i < Q_Empresa.RecordCount()) Q_Empresa.setRecNo(i + 1);
    ui::HourGlass ampulheta;
    Q_TituloPagar.Close();
    defineParametrosSituacao();
    Q_TituloPagar.Open();
}

void TF_Titulo_Pagar::ComboBox1Change(QObject*) {
    QStringList ops;
    // Each field has its own set of operators, so the list is rebuilt and the first one chosen; an
    // operator from the previous field might not exist for the new one.
    for (const std::string& o : OperadoresCampo(ComboBox1->ItemIndex())) ops << QString::fromStdString(o);
    ComboBox2->setItems(ops);
    ComboBox2->setItemIndex(0);
}

void TF_Titulo_Pagar::CheckBox4Click(QObject*) {
    if (!CheckBox4->Checked()) return;
    CheckBox1->setChecked(true);
    CheckBox3->setChecked(true);
    CheckBox2->setChecked(false);
    // Set again at the end, because CheckBox2Click unchecks this box and may have run when
    // CheckBox2 was cleared just above.
    CheckBox4->setChecked(true);
}

void TF_Titulo_Pagar::CheckBox2Click(QObject*) { CheckBox4->setChecked(false); }

// ---- The query's events ----

void TF_Titulo_Pagar::Q_TituloPagarBeforeOpen(db::DataSet&) {
    db::Query& q = Q_TituloPagar;
    // Switches the known sections off first, so nothing from the previous open remains when the
    // chosen ones are switched on below. This event runs on each open, whether it comes from a
    // search, a company change or AbreTitulosComando.
    AlteraSecoesSQL(q, SecoesTituloPagar(), false);
    q.ParamByName("HOJE").setValue(db::Value(DataHoraServidor().date()));
    const std::string usuario = QString::fromStdString(UsuarioBanco()).trimmed().toStdString();
    q.ParamByName("USUARIO").setAsString(usuario);
    std::vector<std::string> secoes{"CRITERIO-U2"};
    // The narrower user section is added only for a login that may not see every title;
    // CRITERIO-U2 is there for everyone.
    if (restringeTitulosUsuario(usuario)) secoes.push_back("CRITERIO-U");
    if (q.ParamByName("EMPRESA").asFloat() != 0) secoes.push_back("CRITERIO-E");
    if (q.ParamByName("RETORNO_PAGFOR").asFloat() == 1) secoes.push_back("CRITERIO-R");
    // A title asked for by key is listed whatever its situation, so the situation sections are
    // left out. The user, company and PagFor sections still apply.
    if (q.ParamByName("CHAVE").asFloat() != 0) {
        secoes.push_back("CRITERIO-01");
    } else {
        for (const std::string& s : SecoesSituacao(q.ParamByName("ABERTO").asString() == "S",
                                                   q.ParamByName("LIQUIDADO").asString() == "S",
                                                   q.ParamByName("VENCIDO").asString() == "S"))
            secoes.push_back(s);
    }
    // The free criterion (only on the shown screen: a creator never types one).
    const std::string texto = Word_Search->Text().toStdString();
    const int item = ComboBox1->ItemIndex();
    std::optional<db::Value> valor;
    // Blank text or no chosen field means no free criterion, and the sections are then switched on
    // without one.
    if (!QString::fromStdString(texto).trimmed().isEmpty() && item >= 0) {
        const std::string operador = ComboBox2->Text().toStdString();
        // Index 1 is lower case and 2 leaves the text as typed; anything else, including no
        // selection, means upper case.
        const CaixaCriterio caixa = RG_Caixa->ItemIndex() == 1   ? CaixaCriterio::Minusculas
                                    : RG_Caixa->ItemIndex() == 2 ? CaixaCriterio::Identico
                                                                 : CaixaCriterio::Maiusculas;
        valor = ValorCriterio(item, texto, caixa, operador);
        secoes.push_back(SecaoCriterio(item));
        AlteraSecoesSQL(q, secoes, true);
        // The operator is written into the SQL text, so it may go in only once per text. A company
        // change reopens the same text, and without the flag the replacement would run on a
        // statement already changed.
        if (!criterioAplicado_) AplicaOperadorCriterio(q, item, operador);
        criterioAplicado_ = true;
        q.ParamByName(CamposCriterio()[static_cast<size_t>(item)].Parametro).setValue(*valor);
    } else {
        AlteraSecoesSQL(q, secoes, true);
    }
}

void TF_Titulo_Pagar::Q_TituloPagarAfterOpen(db::DataSet& ds) {
    // Display formats belong to the field objects of the open dataset, so they are set after each
    // open.
    for (const char* c : kFormatoValorPagar)
        if (db::Field* f = ds.FindField(c)) f->setDisplayFormat(",0.00");
    for (const char* c : kFormatoCambioPagar)
        if (db::Field* f = ds.FindField(c)) f->setDisplayFormat(",0.0000");
}

void TF_Titulo_Pagar::Q_TituloPagarAfterInsert(db::DataSet& ds) {
    // Runs for a record started from any place, so a new title begins with the company of the
    // combo, or of the look-up row when the form is not shown.
    NovoTituloPagar(ds, EmpresaEscolhida(), hojeEstacaoPagar());
}

void TF_Titulo_Pagar::aplicaItensOrigem() {
    TF_Titulo_Pagar_Detalhe* d = F_Titulo_Pagar_Detalhe;
    // Forms that use the query without the dialog have no controls to adjust.
    if (!d) return;
    const ItensOrigemTitulo itens = ItensOrigem(Q_TituloPagar["ORIGEM"].asString(),
                                                LeConfiguracao("UTILIZA_ACADEMICO").toDouble() == 1,
                                                d->AdiantamentoFornecedorDetalhe);
    d->RG_Origem->setEnabled(itens.Todos);
    // The eight items of the group are matched by position with the rule's flags, so both must
    // keep the same length and order.
    for (int i = 0; i < 8; ++i) d->RG_Origem->setItemEnabled(i, itens.Habilitado[i]);
    // Comes last so that its restriction works on top of the states just set.
    d->desabilita_origem_avulso();
}

void TF_Titulo_Pagar::Q_TituloPagarAfterEdit(db::DataSet& ds) {
    if (db::Field* f = ds.FindField("VALOR_LIQUIDO")) f->setDisplayFormat("##,###,##0.00");
    // The origins on offer depend on the row being edited, so they are worked out again each time
    // an edit begins.
    aplicaItensOrigem();
    ReleTituloPagar(ds);
}

void TF_Titulo_Pagar::Q_TituloPagarBeforePost(db::DataSet& ds) {
    TF_Titulo_Pagar_Detalhe* d = F_Titulo_Pagar_Detalhe;
    bool custo = false;
    if (d) {
        // The cost query may not be open yet if the user never looked at the costs; the check
        // needs to know whether the title has any. Without the dialog the answer stays false.
        if (!d->Q_Custo_Titulo_Pagar.Active()) d->Q_Custo_Titulo_Pagar.Open();
        custo = !d->Q_Custo_Titulo_Pagar.IsEmpty();
    }
    // Asked before the check, so the date is judged as it stands in the row, but acted on only
    // once the title has been accepted.
    const bool controlada = habilitarDataEmissao(ds);
    try {
        ChecaTituloPagar(ds, custo, hojeEstacaoPagar());
    } catch (const RecusaTitulo& r) {
        // Focusing a hidden or disabled control would do no good, so both are tested. The refusal
        // is caught only to place the cursor and is thrown on, which stops the post.
        if (d && r.foco() == FocoTitulo::DataDesconto && d->DBDateEdit4->isVisible() && d->DBDateEdit4->isEnabled())
            d->DBDateEdit4->setFocus();
        if (d && r.foco() == FocoTitulo::Especie && d->DBEdit15->isVisible() && d->DBEdit15->isEnabled())
            d->DBEdit15->setFocus();
        throw;
    }
    // Inside the window the emission date is fixed from now on.
    if (controlada && d) {
        d->DBDateEdit1->setEnabled(false);
        d->DBDateEdit1->setColor(QColor(Qt::lightGray));
    }
    // After the post the dataset is no longer in edit, so whether this was a change or an insert
    // has to be noted now for the audit entry.
    gravandoAlteracao_ = ds.State() == db::DataSetState::Edit;
}

void TF_Titulo_Pagar::Q_TituloPagarAfterPost(db::DataSet&) {
    TF_Titulo_Pagar_Detalhe* d = F_Titulo_Pagar_Detalhe;
    if (d) {
        d->GeraCustoTituloPagar();
        // With data replication on, the company of a saved title is fixed, so its field and button
        // are locked once it holds a value.
        if (LeConfiguracao("UTILIZA_REPLICACAO_DADOS").toDouble() == 1 && !Q_TituloPagar["CODIGO_EMPRESA"].isNull()) {
            d->DBEdit20->setReadOnly(true);
            d->DBEdit20->setColor(QColor(Qt::lightGray));
            d->b_Empresa->setEnabled(false);
        }
        aplicaItensOrigem();
    }
    // The change is recorded in the audit log with the remark composed when it was opened.
    if (gravandoAlteracao_) {
        // The remark is normally composed by B_AlteraClick from the values before the change. An
        // edit begun elsewhere has none, and it is then built from the saved row.
        if (Log_Orbek.empty()) Log_Orbek = RemarkAlteracaoTitulo(Q_TituloPagar);
        RegistraLogAuditoria(Log_Orbek, "update", "F_Titulo_Pagar");
    }
    gravandoAlteracao_ = false;
}

void TF_Titulo_Pagar::Q_TituloPagarBeforeDelete(db::DataSet& ds) {
    ChecaExclusaoTituloPagar(ds, v_origem != "O");
}

// Changes nothing itself: it reports whether the title's emission date falls under the configured
// number of days, and BeforePost locks the field on a true answer.
bool TF_Titulo_Pagar::habilitarDataEmissao(db::DataSet& dataSet) {
    return DataEmissaoControlada(dataSet, DiasEmissaoTituloAvulso());
}

// ---- Buttons ----

void TF_Titulo_Pagar::B_NovoClick(QObject*) {
    TF_Titulo_Pagar_Detalhe* d = F_Titulo_Pagar_Detalhe;
    if (!d) return;
    d->AtivaOuDesativa = true;
    // Instalments are offered for a new title only; B_AlteraClick turns the same button off.
    d->b_parcela->setEnabled(true);
    d->NovoRegistro(Q_TituloPagar);
}

// Opens the title for change if it has neither approval nor visto, or if its company's parameter
// allows changes all the same; otherwise the dialog is shown without starting an edit. With an
// approval and altera_titulo_pagar at 0 or null, the title can only be viewed.
void TF_Titulo_Pagar::B_AlteraClick(QObject* Sender) {
    TF_EntryGrid2::B_AlteraClick(Sender);
    TF_Titulo_Pagar_Detalhe* d = F_Titulo_Pagar_Detalhe;
    if (!d || !Q_TituloPagar.Active() || Q_TituloPagar.IsEmpty()) return;
    const bool semAprovacao = Q_TituloPagar["EXISTE_APROVACAO"].asFloat() == 0 && Q_TituloPagar["EXISTE_VISTO"].asFloat() == 0;
    bool livre = semAprovacao;
    if (!livre) {
        const db::Value altera = BuscaCampo("orbek_fin.parametros", "altera_titulo_pagar", "codigo_empresa", "",
                                            Q_TituloPagar["CODIGO_EMPRESA"].value());
        livre = !altera.isNullOrEmpty() && altera.toDouble() != 0;
    }
    // The destructor reopens the dialog's total for the current title on every way out, including
    // an exception from the edit. Errors are swallowed because one leaving a destructor during
    // unwinding would end the program.
    struct ReabreTotal {
        TF_Titulo_Pagar_Detalhe* d;
        db::Query& titulos;
        ~ReabreTotal() {
            try {
                d->Q_Total.Close();
                d->Q_Total.ParamByName("Chave").setValue(titulos["SEQUENCIAL_TITULO_PAGAR"].value());
                d->Q_Total.Open();
            } catch (...) {
            }
        }
    } reabre{d, Q_TituloPagar};
    if (livre) {
        d->AtivaOuDesativa = true;
        d->b_parcela->setEnabled(false);
        // Must precede the edit, because the remark describes the title as it was.
        Log_Orbek = RemarkAlteracaoTitulo(Q_TituloPagar);
        d->AlteraRegistro(Q_TituloPagar);
    } else {
        d->AtivaOuDesativa = false;
        d->ShowModal();
    }
}

void TF_Titulo_Pagar::B_ExcluiClick(QObject* Sender) {
    TF_EntryGrid2::B_ExcluiClick(Sender);
    TF_Titulo_Pagar_Detalhe* d = F_Titulo_Pagar_Detalhe;
    if (!d || !Q_TituloPagar.Active() || Q_TituloPagar.IsEmpty()) return;
    d->AtivaOuDesativa = true;
    // Remark and key are read first; after the deletion the current row is another title, or none.
    Log_Orbek = RemarkExclusaoTitulo(Q_TituloPagar);
    const double chave = Q_TituloPagar["SEQUENCIAL_TITULO_PAGAR"].asFloat();
    d->ExcluiRegistro(Q_TituloPagar);
    // Recorded only when the title is gone.
    db::Query q;
    q.SQL().Add("select 1 from orbek_fin.titulo_pagar where sequencial_titulo_pagar = :CHAVE::double precision");
    q.ParamByName("CHAVE").setAsFloat(chave);
    q.Open();
    // The user may decline or the deletion may be refused without an error reaching this point, so
    // the table itself is asked before the entry is written.
    if (q.IsEmpty()) RegistraLogAuditoria(Log_Orbek, "delete", "F_Titulo_Pagar");
}

void TF_Titulo_Pagar::B_PrintClick(QObject*) {
    if (!Q_TituloPagar.Active()) return;
    TRelatorioTituloPagar ppRelatorio;
    ppRelatorio.Marcas(CheckBox1->Checked(), CheckBox2->Checked(), CheckBox3->Checked(), CheckBox4->Checked());
    ppRelatorio.Empresa(Q_Empresa.Active() && !Q_Empresa.IsEmpty() ? QString::fromStdString(Q_Empresa["RAZAO_SOCIAL"].asString())
                                                                   : QString());
    // Before printing: the company's logo (a failure leaves the picture empty) and the user.
    try {
        if (std::unique_ptr<QImage> logo = LogotipoEmpresa()) ppRelatorio.Logotipo(*logo);
    } catch (...) {
    }
    ppRelatorio.Usuario(QString::fromStdString(UsuarioBanco()));
    // The report runs over the list's own query, so it holds the titles of the last search. A
    // check box changed since then shows in the report's marks but not in its rows.
    MostraPreview(this, report::generateOver(ppRelatorio, Q_TituloPagar),
                  [](TF_Preview& p) { p.B_Salvar->setVisible(true); });
}

void TF_Titulo_Pagar::B_ReciboClick(QObject*) {
    if (!Q_TituloPagar.Active() || Q_TituloPagar.IsEmpty()) return;
    // The current row must be among the selected ones, as the company and the suggested payment
    // date are taken from it. RecNo counts from 1 and the grid's rows from 0, so record 5 is grid
    // row 4.
    if (DBGrid1->SelectedRows().empty() || !DBGrid1->isRowSelected(Q_TituloPagar.RecNo() - 1)) {
        ui::information(u("ATENÇÃO: É necessário selecionar o(s) Título(s) !"));
        DBGrid1->setFocus();
        return;
    }
    TF_Titulo_Pagar_DataPagamento* r = F_Titulo_Pagar_DataPagamento;
    if (!r) return;
    // The selected titles into IN-list key 0; the current row stays.
    std::vector<db::Value> chaves;
    {
        const db::Bookmark atual = Q_TituloPagar.GetBookmark();
        Q_TituloPagar.DisableControls();
        // Returns to the starting row and turns the controls back on even if reading a title
        // fails, which would otherwise leave the grid frozen. The block ends before the current
        // row is used again below.
        struct Volta {
            db::Query& q;
            db::Bookmark b;
            ~Volta() {
                q.GotoBookmark(b);
                q.EnableControls();
            }
        } volta{Q_TituloPagar, atual};
        for (const db::Bookmark& b : DBGrid1->SelectedRows()) {
            Q_TituloPagar.GotoBookmark(b);
            chaves.push_back(Q_TituloPagar["SEQUENCIAL_TITULO_PAGAR"].value());
        }
    }
    // The list is emptied first, so keys from an earlier receipt do not join this one.
    LimpaClausulaIn(0);
    InsereClausulaIn(0, chaves);
    r->Q_Empresa_Report.Close();
    r->Q_Empresa_Report.ParamByName("codigo_empresa").setValue(Q_TituloPagar["CODIGO_EMPRESA"].value());
    r->Q_Empresa_Report.Open();
    r->Q_Firma.Close();
    // Takes the company code from the query opened just before, so the order of these two matters.
    r->Q_Firma.ParamByName("codigo_empresa").setValue(r->Q_Empresa_Report["CODIGO_EMPRESA"].value());
    r->Q_Firma.Open();
    const std::string layout = LeConfiguracao("IMPRIME_RECIBO_PAGAR").toString();
    const bool comData = layout == "LAYOUT_C" || layout == "LAYOUT_D";
    // Any value outside the known layouts, including an empty setting, prints LAYOUT_A, which has
    // its own query and needs neither a payment date nor the payment check below.
    if (layout != "LAYOUT_B" && !comData && layout != "LAYOUT_E" && layout != "LAYOUT_F") {
        r->Q_Recibo_layoutA.Close();
        r->Q_Recibo_layoutA.Open();
        r->ImprimeRecibo("LAYOUT_A");
        return;
    }
    if (comData) {
        db::Query q;
        // Takes the latest date among the title's own payments and those made through an invoice.
        // An aggregate returns one row even when nothing matches, so no payment shows up as a null
        // date and not as an empty result. With payments on the 3rd and the 8th, the 8th is
        // suggested.
        q.SQL().Add("select max(x.data) as data from (");
        q.SQL().Add("  select p.data from orbek_fin.pagamento_titulo p");
        q.SQL().Add("    join orbek_fin.tipo_baixa tb on tb.codigo_tipo_baixa = p.codigo_tipo_baixa");
        q.SQL().Add("   where p.sequencial_titulo_pagar = :CHAVE::double precision and tb.pagar = 1 and tb.tipo in ('B', 'C', 'D')");
        q.SQL().Add("  union all");
        q.SQL().Add("  select f.data from orbek_fin.pagamento_fatura f");
        q.SQL().Add("    join orbek_fin.tipo_baixa tb on tb.codigo_tipo_baixa = f.codigo_tipo_baixa");
        q.SQL().Add("   where f.sequencial_titulo_pagar = :CHAVE::double precision and tb.pagar = 1 and tb.tipo in ('B', 'C', 'D')) x");
        q.ParamByName("CHAVE").setValue(Q_TituloPagar["SEQUENCIAL_TITULO_PAGAR"].value());
        q.Open();
        if (q["DATA"].isNull()) {
            ui::warning(u("Não existe Pagamento nesta data!"));
            return;
        }
        const db::DateTime d = q["DATA"].asDateTime();
        r->data_pagamento->setDate(QDate(d.year(), d.month(), d.day()));
        // Closing the dialog in any other way prints nothing; the suggested date may have been
        // changed by the user.
        if (r->ShowModal() != ui::mrOk) return;
    } else {
        // The dialog is kept between receipts, so a date from an earlier one must not carry over
        // to a layout that does not use it.
        r->data_pagamento->clearDate();
    }
    r->AbreRecibo(comData);
    // Every supplier of the receipt must have something paid.
    for (r->Q_Recibo.First(); !r->Q_Recibo.Eof(); r->Q_Recibo.Next()) {
        r->AbrePagamento();
        // Stops at the first title without a positive payment, so one unpaid title prevents the
        // whole receipt.
        if (r->Q_Pagamento["VALOR_PAGO"].isNull() || r->Q_Pagamento["VALOR_PAGO"].asFloat() <= 0) {
            ui::warning(u("Não existe pagamento para o título ") + QString::fromStdString(r->Q_Recibo["NUMERO_TITULO"].asString()) +
                        u("!"));
            return;
        }
    }
    // The check leaves the query at its end, and printing must start from the first row.
    r->Q_Recibo.First();
    r->ImprimeRecibo(layout);
}

// Opens the list for a caller that does not show it. A non-zero key selects one title and skips
// the situation sections; with a key of 0 the three situation parameters decide, and unless
// TodasSituacoes is set they keep the values they had.
void AbreTitulosComando(TF_Titulo_Pagar& Lista, const db::Value& Chave, bool TodasSituacoes) {
    // Opened so that EmpresaEscolhida has a current row to fall back on, since the combo is not
    // filled on a form that is never shown.
    Lista.Q_Empresa.Open();
    db::Query& t = Lista.Q_TituloPagar;
    t.Close();
    t.ParamByName("CHAVE").setValue(Chave);
    // Zero leaves the company section out, so the title is found in whichever company it belongs
    // to.
    t.ParamByName("EMPRESA").setAsFloat(0);
    t.ParamByName("USUARIO").setAsString(UsuarioBanco());
    if (TodasSituacoes)
        for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) t.ParamByName(p).setAsString("S");
    t.Open();
}

} // namespace orbek
