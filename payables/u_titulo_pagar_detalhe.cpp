/*
 * Runs the detail screen of one payable title: it builds the controls in code, binds them to the
 * list's current row, and validates, recalculates and saves what is typed there. The constructor
 * creates controls, statements and handlers without opening a query; FormCreate binds the
 * controls, and FormShow opens the queries by the title's key and then settles which controls are
 * open, each later step overriding the earlier ones. Field exit handlers write derived fields into
 * the row and mostly end in Calcula_Valor_Liquido. Saving goes through the base form or, in
 * goods-return mode, through Gravar. The row belongs to the list's Q_TituloPagar, so both screens
 * work on the same record, and flags such as desvinculaNotas_ and gravou_ carry decisions from a
 * click to the save or the close.
 */
#include "payables/u_titulo_pagar_detalhe.h"

#include "frame/check_documento.h"

#include "forms/u_pesquisa_global.h"
#include "forms/u_pesquisa_global5.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_checks.h"
#include "frame/u_orbek_clausula_in.h"
#include "frame/u_orbek_tela.h"
#include "payables/titulo_pagar_regras.h"
#include "payables/titulo_pagar_valores.h"
#include "payables/u_titulo_pagar.h"
#include "payables/u_titulo_pagar_detalhe_modalidade.h"
#include "platform/db/errors.h"
#include "platform/db/transacao.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orbek {

ui::FormRef<TF_Titulo_Pagar_Detalhe> F_Titulo_Pagar_Detalhe;

namespace {

// The two backgrounds that tell an open edit from a locked one. habDetalhe and pintaDetalhe share
// them, so a field looks the same whichever of the two painted it last.
const QColor kCorJanelaDetalhe(Qt::white);
const QColor kCorBotaoDetalhe(240, 240, 240);

// Enables or disables a control, painting an edit by its state.
void habDetalhe(QWidget* w, bool habilita) {
    // A null control is skipped, so callers may pass a pointer that has not been filled.
    if (!w) return;
    w->setEnabled(habilita);
    // Buttons, the radio group and other controls that are not a CustomEdit fail the cast and only
    // change their enabled state.
    if (auto* e = dynamic_cast<ui::CustomEdit*>(w)) e->setColor(habilita ? kCorJanelaDetalhe : kCorBotaoDetalhe);
}

// Gives one state to several controls listed in braces, by calling the single-control version for
// each. The lists in FormShow overlap on purpose: the last call that names a control decides its
// state.
void habDetalhe(std::initializer_list<QWidget*> ws, bool habilita) {
    for (QWidget* w : ws) habDetalhe(w, habilita);
}

// Repaints an edit from the enabled state it already has, without changing that state. It serves
// controls whose state was set directly with setEnabled, which leaves the colour alone.
void pintaDetalhe(QWidget* w) {
    if (auto* e = dynamic_cast<ui::CustomEdit*>(w)) e->setColor(e->isEnabled() ? kCorJanelaDetalhe : kCorBotaoDetalhe);
}

// Guard used before setFocus. Qt reports a widget as not visible while any parent is hidden, so a
// field on a tab page that is not showing counts as not focusable and the focus stays where it is.
bool focavelDetalhe(const QWidget* w) { return w && w->isVisible() && w->isEnabled(); }

// Reads a configuration column as a number; the on/off options are then compared with 1, so any
// other number counts as off.
double configDetalhe(const char* coluna) { return LeConfiguracao(coluna).toDouble(); }

// Closing first makes the query run again with the new values even when it was already open. Only
// the parameters in the list are set here, by name, so one that occurs twice in the text, such as
// CODIGO_INDICE in Q_Cotacao, is given once.
void abreDetalhe(db::Query& q, std::initializer_list<std::pair<const char*, db::Value>> params) {
    q.Close();
    for (const auto& [n, v] : params) q.ParamByName(n).setValue(v);
    q.Open();
}

// A look-up dialog of the older kind over a statement that may take the login as a parameter.
TF_PesquisaGlobal& pesquisaDetalhe(const std::string& sql, int resultado, bool palavra) {
    // One dialog is created on first use and shared by the look-ups of this kind. The statement,
    // the result column and the word-search option are therefore all set again on each call;
    // otherwise the previous look-up's settings would still apply. Parameters other than the
    // search word are for the caller to bind before Open.
    if (!F_PesquisaGlobal) F_PesquisaGlobal = ui::create<TF_PesquisaGlobal>(nullptr);
    F_PesquisaGlobal->Query.Close();
    F_PesquisaGlobal->Query.SQL().setText(sql);
    F_PesquisaGlobal->ResultField = resultado;
    F_PesquisaGlobal->WordSearch = palavra;
    return *F_PesquisaGlobal;
}

// Returns the shared dialog of the newer kind, created on first use. It takes the statement, the
// options and the parameters in its Open call, so there is nothing to reset here.
TF_PesquisaGlobal5& pesquisa5Detalhe() {
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
    return *F_PesquisaGlobal5;
}

// The login trimmed and in upper case, for comparison in SQL. Some statements apply upper() to the
// stored column; those over especie_titulo_usuario compare the column as it is and so match only
// names stored in upper case.
std::string usuarioDetalhe() { return QString::fromStdString(UsuarioBanco()).trimmed().toUpper().toStdString(); }

// Creates an edit that knows its field but has no data source yet. ligaTitulo later supplies the
// source to controls with a field name, so a field set here is all a new edit needs to be bound.
ui::DBEdit* editDetalhe(QWidget* pai, const char* nome, const char* campo, int largura = 80) {
    auto* e = new ui::DBEdit(pai, QString::fromLatin1(nome));
    e->setDataField(QString::fromLatin1(campo));
    e->setFixedWidth(largura);
    return e;
}

// Amount field with two decimals and thousands separators. DBEdit4Exit and FormShow may later
// change the display format of the underlying fields, which is separate from the format set on
// this control.
ui::DBNumberEdit* numeroDetalhe(QWidget* pai, const char* nome, const char* campo) {
    auto* e = new ui::DBNumberEdit(pai, QString::fromLatin1(nome));
    e->setDataField(QString::fromLatin1(campo));
    e->setFixedWidth(110);
    e->setDisplayFormat(QStringLiteral("##,###,##0.00"));
    return e;
}

// Read-only text bound to a field. The width is a minimum, not fixed, so long names can take the
// space the layout leaves.
ui::DBText* textoDetalhe(QWidget* pai, const char* nome, const char* campo) {
    auto* t = new ui::DBText(pai, QString::fromLatin1(nome));
    t->setDataField(QString::fromLatin1(campo));
    t->setMinimumWidth(160);
    return t;
}

// Creates the "..." button that stands beside a code field. Its click is attached in ligaEventos,
// which also makes F3 in the field press it.
ui::SpeedButton* lupaDetalhe(QWidget* pai, const char* nome) {
    auto* b = new ui::SpeedButton(pai, QString::fromLatin1(nome), QStringLiteral("..."));
    b->setFixedWidth(24);
    return b;
}

} // namespace

// Ends an action that cannot be carried out by throwing an informational Refusal with the
// function's name in the text. Being noreturn, it can close a function that returns a value
// without a dummy return after it.
[[noreturn]] void RecusaIndisponivelDetalhe(const std::string& Funcao) {
    throw Refusal(Funcao + " ainda não está disponível nesta versão.", Refusal::Kind::Information,
                  ".:: Opção Não Disponível ::.");
}

// The order matters: criaCabecalho and criaPaginas fill the control pointers, and ligaEventos,
// called last, dereferences them. Statements are only written here; parameters are bound and
// queries opened when the screen is shown.
TF_Titulo_Pagar_Detalhe::TF_Titulo_Pagar_Detalhe(QWidget* Owner) : TF_DetailGrid2(Owner) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe"));
    setCaption(ui::u("Título Pagar Detalhe"));
    setClientSize(980, 640);
    b_parcela = ToolBar1->addButton(QStringLiteral("b_parcela"), ui::u("G&erar Parcelas"), ui::u("Gerar parcelas do título"));
    criaCabecalho();
    criaPaginas();

    ConfiguraBaixaTitulo(Q_Baixa);
    DS_Baixa.setDataSet(&Q_Baixa);
    Q_HistoricoPagFor.setName("Q_HistoricoPagFor");
    // The quoted aliases double as column headings, since Grid_PagFor is given no columns in
    // criaPaginas. A retorno code outside E, O, R and F yields null. The newest cancellation comes
    // first, and rows without a date go to the end.
    for (const char* l :
         {"select /*PRG #4044*/ h.id_historico_cancelamento as \"Chave\", pe.numero_pagamento as \"Número Pagamento\",",
          "       pe.data_pagamento as \"Data Pagamento\", m.descricao_modalidade as \"Modalidade\",",
          "       case h.retorno when 'E' then 'Enviado' when 'O' then 'OK' when 'R' then 'Rejeitado' when 'F' then 'Finalizado'",
          "       end as \"Retorno\",",
          "       h.data_baixa as \"Data Baixa\", h.usuario as \"Usuário\", h.data as \"Data\"",
          "  from orbek_fin.historico_cancelamento_pagfor h",
          "  left join orbek_fin.pagamento_eletronico pe on pe.sequencial_pagamento = h.sequencial_pagamento",
          "  left join orbek_fin.titulo_pagar_modalidade m on m.id_titulo_pagar_modalidade = h.id_titulo_pagar_modalidade",
          " where h.sequencial_titulo_pagar = :sequencial::double precision",
          " order by h.data desc nulls last"})
        Q_HistoricoPagFor.SQL().Add(l);
    DS_HistoricoPagFor.setDataSet(&Q_HistoricoPagFor);
    Q_Parametros.setName("Q_Parametros");
    // An aggregate without group by returns one row even for a company that has no parameters, so
    // the result can be read without an empty test. No row, null or 0 gives 1, while 2 stays 2;
    // abreConsultasAbas shows the approval history only above 1.
    Q_Parametros.SQL().Add("select /*PRG #4044*/ greatest(coalesce(max(p.qtde_aprovacao_financeira), 1), 1) as qtde_aprovacao_financeira");
    Q_Parametros.SQL().Add("  from orbek_fin.parametros p where p.codigo_empresa = :empresa::double precision");
    Q_HistoricoAprovacao.setName("Q_HistoricoAprovacao");
    // Puts the title's creation ahead of its approval steps. The columns ordem and chave exist
    // only for sorting: creation has ordem 0, approvals have 1 and follow in id order, and the
    // outer select leaves both columns out of the grid. A tipo that is null or not listed is shown
    // as Pendente.
    for (const char* l :
         {"select /*PRG #4044*/ x.\"Tipo\", x.\"Usuário\", x.\"Data\" from (",
          "  select 0 as ordem, 0::double precision as chave, 'Criação'::varchar as \"Tipo\", t.usuario_criacao as \"Usuário\",",
          "         t.data_criacao as \"Data\"",
          "    from orbek_fin.titulo_pagar t where t.sequencial_titulo_pagar = :sequencial::double precision",
          "  union all",
          "  select 1, a.id_titulo_pagar_aprovacao, case a.tipo when 'V' then 'Visto' when 'A' then 'Aprovação'",
          "         when 'R' then 'Redirecionada' when 'N' then 'Não Aprovado' else 'Pendente' end, a.usuario, a.data",
          "    from orbek_fin.titulo_pagar_aprovacao a where a.sequencial_titulo_pagar = :sequencial::double precision) x",
          " order by x.ordem, x.chave, x.\"Data\""})
        Q_HistoricoAprovacao.SQL().Add(l);
    DS_HistoricoAprovacao.setDataSet(&Q_HistoricoAprovacao);
    Q_ConfigOrbek.setName("Q_ConfigOrbek");
    // Folds the first two payments made in a currency other than the national one into two columns
    // of a single row. With payments in national currency, US$ and EUR, in that order, the
    // national one is filtered out, US$ gets n = 1 and EUR n = 2. The left join on true keeps the
    // configuration row when there are no such payments, leaving both columns null; without a
    // configuration row the result is empty, which escolhaPainelMoeda tests.
    for (const char* l :
         {"select /*PRG #4044*/ (select i.cifra from orbek_fin.indice i where i.codigo_indice = c.moeda_nacional) as cifra_nacional,",
          "       (select i.cifra from orbek_fin.indice i where i.codigo_indice = c.moeda_estrangeira1) as cifra_estrangeira,",
          "       c.moeda_estrangeira1, coalesce(c.conta_moeda_internacional, 0) as conta_moeda_internacional,",
          "       max(case when p.n = 1 then p.cifra end) as moeda_pagamento1,",
          "       max(case when p.n = 2 then p.cifra end) as moeda_pagamento2",
          "  from (select * from orbek.config_orbek limit 1) c",
          "  left join lateral (select i.cifra, row_number() over (order by x.id_movimento_bancario, x.sequencial_pagamento_titulo) as n",
          "                       from orbek_fin.pagamento_titulo x join orbek_fin.indice i on i.codigo_indice = x.codigo_indice",
          "                      where x.sequencial_titulo_pagar = :sequencial::double precision",
          "                        and x.codigo_indice is distinct from c.moeda_nacional) p on true",
          " group by c.moeda_nacional, c.moeda_estrangeira1, c.conta_moeda_internacional"})
        Q_ConfigOrbek.SQL().Add(l);
    Q_Cotacao.setName("Q_Cotacao");
    // A title of origin T takes the rate handed in as VALOR; other origins take the index's value
    // on the date in HOJE. Callers pass the issue date in HOJE when there is one, so cotacao_hoje
    // is then the rate of that day rather than of the current one.
    Q_Cotacao.SQL().Add("select /*PRG #4044*/ case when :ORIGEM::varchar = 'T' then :VALOR::double precision");
    Q_Cotacao.SQL().Add("            else orbek_fin.valor_indice(:CODIGO_INDICE::double precision, :HOJE::timestamp) end as valor_cambio,");
    Q_Cotacao.SQL().Add("       orbek_fin.valor_indice(:CODIGO_INDICE::double precision, :HOJE::timestamp) as cotacao_hoje from dual");
    Q_ValorAtualizado.setName("Q_ValorAtualizado");
    // The updated value is computed by the database from the title's key and a moment in time, not
    // from what is on the screen.
    Q_ValorAtualizado.SQL().Add(
        "select /*PRG #4044*/ pkg_titulo_pagar.valor_atualizado(:sequencial::double precision, :HOJE::timestamp) as valor_atualizado");
    Q_NotaEntrada.setName("Q_NotaEntrada");
    Q_Total.setName("Q_Total");
    ligaAbaCusto();
    ligaAbaOcorrencia();
    ligaEventos();
}

TF_Titulo_Pagar_Detalhe::~TF_Titulo_Pagar_Detalhe() {
    // The handler of Q_Baixa captures this screen and writes to its labels. Both handlers are
    // dropped before the members are destroyed, so an opening during teardown cannot call back
    // into a half-destroyed object.
    Q_Baixa.AfterOpen = nullptr;
    Q_Cotacao.AfterOpen = nullptr;
}

// Lays out the header as a grid: origin group in column 0, captions in 1, code fields in 2,
// look-up buttons in 3 and descriptions in 4. The group gets its items only in FormCreate, because
// they depend on the configuration.
void TF_Titulo_Pagar_Detalhe::criaCabecalho() {
    Panel1 = new ui::Panel(this, QStringLiteral("Panel1"));
    auto* g = new QGridLayout(Panel1);
    RG_Origem = new ui::DBRadioGroup(Panel1, QStringLiteral("RG_Origem"), ui::u("Origem"));
    RG_Origem->setDataField(QStringLiteral("ORIGEM"));
    g->addWidget(RG_Origem, 0, 0, 8, 1);
    int linha = 0;
    // Captures linha by reference, so each caption lands on the row being built at that moment. A
    // new row therefore needs its ++linha before its caption is added.
    auto rotulo = [&](const char* texto, int coluna = 1) {
        g->addWidget(new ui::Label(Panel1, {}, ui::u(texto)), linha, coluna);
    };
    rotulo("Chave");
    DBText_Chave = textoDetalhe(Panel1, "DBText_Chave", "SEQUENCIAL_TITULO_PAGAR");
    g->addWidget(DBText_Chave, linha, 2);
    ++linha;
    rotulo("Local");
    DBEdit13 = editDetalhe(Panel1, "DBEdit13", "CODIGO_EMPRESA_LOCAL");
    B_Local = lupaDetalhe(Panel1, "B_Local");
    DBText_Local = textoDetalhe(Panel1, "DBText_Local", "RAZAO_SOCIAL_LOCAL");
    g->addWidget(DBEdit13, linha, 2);
    g->addWidget(B_Local, linha, 3);
    g->addWidget(DBText_Local, linha, 4);
    ++linha;
    rotulo("Empresa");
    DBEdit20 = editDetalhe(Panel1, "DBEdit20", "CODIGO_EMPRESA");
    b_Empresa = lupaDetalhe(Panel1, "b_Empresa");
    DBText_Empresa = textoDetalhe(Panel1, "DBText_Empresa", "RAZAO_SOCIAL_EMPRESA");
    g->addWidget(DBEdit20, linha, 2);
    g->addWidget(b_Empresa, linha, 3);
    g->addWidget(DBText_Empresa, linha, 4);
    ++linha;
    rotulo("Espécie");
    DBEdit15 = editDetalhe(Panel1, "DBEdit15", "CODIGO_ESPECIE");
    B_Especie = lupaDetalhe(Panel1, "B_Especie");
    DBText_Especie = textoDetalhe(Panel1, "DBText_Especie", "DESCRICAO_ESPECIE_TITULO");
    g->addWidget(DBEdit15, linha, 2);
    g->addWidget(B_Especie, linha, 3);
    g->addWidget(DBText_Especie, linha, 4);
    ++linha;
    rotulo("Número");
    DBEdit1 = editDetalhe(Panel1, "DBEdit1", "NUMERO_TITULO", 160);
    g->addWidget(DBEdit1, linha, 2, 1, 3);
    ++linha;
    rotulo("Fornecedor");
    DBEdit2 = editDetalhe(Panel1, "DBEdit2", "CODIGO_FORNECEDOR");
    b_Fornecedor = lupaDetalhe(Panel1, "b_Fornecedor");
    DBText_Fornecedor = textoDetalhe(Panel1, "DBText_Fornecedor", "RAZAO_SOCIAL_FORNECEDOR");
    DBText_CNPJ = textoDetalhe(Panel1, "DBText_CNPJ", "CGC_FORNECEDOR");
    MostraCPFCNPJ(*DBText_CNPJ);
    g->addWidget(DBEdit2, linha, 2);
    g->addWidget(b_Fornecedor, linha, 3);
    g->addWidget(DBText_Fornecedor, linha, 4);
    g->addWidget(new ui::Label(Panel1, {}, QStringLiteral("CNPJ")), linha, 5);
    g->addWidget(DBText_CNPJ, linha, 6);
    ++linha;
    // Contract and document share one row. Each has its caption, field and button, and
    // RG_OrigemChange shows the contract trio for origin T and the document trio for origin C,
    // which is why the captions are members too.
    Label_Contrato = new ui::Label(Panel1, QStringLiteral("Label_Contrato"), QStringLiteral("Contrato"));
    DBEdit18 = editDetalhe(Panel1, "DBEdit18", "ID_CONTRATO");
    B_Contrato = lupaDetalhe(Panel1, "B_Contrato");
    Label_Documento = new ui::Label(Panel1, QStringLiteral("Label_Documento"), QStringLiteral("Documento"));
    dbdtDocumento = editDetalhe(Panel1, "dbdtDocumento", "DOCUMENTO");
    b_Matricula = lupaDetalhe(Panel1, "b_Matricula");
    g->addWidget(Label_Contrato, linha, 1);
    g->addWidget(DBEdit18, linha, 2);
    g->addWidget(B_Contrato, linha, 3);
    g->addWidget(Label_Documento, linha, 4);
    g->addWidget(dbdtDocumento, linha, 5);
    g->addWidget(b_Matricula, linha, 6);
    ++linha;
    // Kept as a member because its text and visibility change: FormShow writes Movimento or
    // Emissão by the calculation method, and origins other than M, T and A hide it.
    Label32 = new ui::Label(Panel1, QStringLiteral("Label32"), ui::u("Emissão"));
    DBDateEdit1 = new ui::DBDateEdit(Panel1, QStringLiteral("DBDateEdit1"));
    DBDateEdit1->setDataField(QStringLiteral("DATA_EMISSAO"));
    DBDateEdit2 = new ui::DBDateEdit(Panel1, QStringLiteral("DBDateEdit2"));
    DBDateEdit2->setDataField(QStringLiteral("DATA_VENCIMENTO_ORIGINAL"));
    DBDateEdit3 = new ui::DBDateEdit(Panel1, QStringLiteral("DBDateEdit3"));
    DBDateEdit3->setDataField(QStringLiteral("DATA_VENCIMENTO"));
    // The three dates sit in a layout of their own that spans six grid columns, so their widths do
    // not stretch the code and description columns above. The value row below is built the same
    // way.
    auto* datas = new QHBoxLayout;
    datas->addWidget(Label32);
    datas->addWidget(DBDateEdit1);
    datas->addWidget(new ui::Label(Panel1, {}, QStringLiteral("Vencimento Original")));
    datas->addWidget(DBDateEdit2);
    datas->addWidget(new ui::Label(Panel1, {}, QStringLiteral("Vencimento")));
    datas->addWidget(DBDateEdit3);
    g->addLayout(datas, linha, 1, 1, 6);
    ++linha;
    DBEdit7 = numeroDetalhe(Panel1, "DBEdit7", "VALOR");
    DBEdit4 = editDetalhe(Panel1, "DBEdit4", "CODIGO_INDICE", 50);
    b_indice = lupaDetalhe(Panel1, "b_indice");
    DBText_Indice = textoDetalhe(Panel1, "DBText_Indice", "DESCRICAO_INDICE");
    Label_CotacaoDia = new ui::Label(Panel1, QStringLiteral("Label_CotacaoDia"), ui::u("Cotação Dia"));
    DBText_CotacaoDia = textoDetalhe(Panel1, "DBText_CotacaoDia", "COTACAO_DIA");
    auto* valor = new QHBoxLayout;
    valor->addWidget(new ui::Label(Panel1, {}, QStringLiteral("Valor")));
    valor->addWidget(DBEdit7);
    valor->addWidget(new ui::Label(Panel1, {}, QStringLiteral("Moeda")));
    valor->addWidget(DBEdit4);
    valor->addWidget(b_indice);
    valor->addWidget(DBText_Indice);
    valor->addWidget(Label_CotacaoDia);
    valor->addWidget(DBText_CotacaoDia);
    g->addLayout(valor, linha, 1, 1, 6);
    formLayout()->addWidget(Panel1);
}

// Creates the tab pages in sequence and hands the larger ones to their criaAba methods. Those
// calls come after the page, its layout and its buttons have been created, and this order should
// be kept when a page is added.
void TF_Titulo_Pagar_Detalhe::criaPaginas() {
    PageControl1 = new ui::PageControl(this, QStringLiteral("PageControl1"));
    formLayout()->addWidget(PageControl1, 1);

    TabSheet1 = PageControl1->addPage(QStringLiteral("TabSheet1"), QStringLiteral("Documento"));
    auto* g = new QGridLayout(TabSheet1);
    // Puts a caption in column c and its control in c + 1. par(0, 0, ...) fills columns 0 and 1
    // and par(0, 3, ...) fills 3 and 4, which leaves column 2 for the discount type, a look-up
    // button or a hint; the group boxes start at column 6.
    auto par = [&](int l, int c, const char* texto, QWidget* w) {
        g->addWidget(new ui::Label(TabSheet1, {}, ui::u(texto)), l, c);
        g->addWidget(w, l, c + 1);
    };
    RedivaDBCalcEdit4 = numeroDetalhe(TabSheet1, "RedivaDBCalcEdit4", "DESCONTO");
    DBComboBox1 = new ui::DBComboBox(TabSheet1, QStringLiteral("DBComboBox1"));
    // DBComboBox1Exit translates this choice into the stored code: % becomes P and anything else
    // V. A change to these texts has to be made there as well.
    DBComboBox1->setItems({QStringLiteral("%"), QStringLiteral("$")});
    DBComboBox1->setDataField(QStringLiteral("DESC_TIPO_DESCONTO"));
    DBDateEdit4 = new ui::DBDateEdit(TabSheet1, QStringLiteral("DBDateEdit4"));
    DBDateEdit4->setDataField(QStringLiteral("DATA_DESCONTO"));
    par(0, 0, "Desconto", RedivaDBCalcEdit4);
    g->addWidget(DBComboBox1, 0, 2);
    par(0, 3, "Até", DBDateEdit4);
    DBEdit16 = numeroDetalhe(TabSheet1, "DBEdit16", "DESCONTO_DIARIO");
    par(1, 0, "Desconto Diário", DBEdit16);
    g->addWidget(new ui::Label(TabSheet1, {}, ui::u("Até Vencimento")), 1, 2);
    dbMultaPerc = numeroDetalhe(TabSheet1, "dbMultaPerc", "JUROS_MULTA");
    DBEdit8 = numeroDetalhe(TabSheet1, "DBEdit8", "MULTA");
    par(2, 0, "Multa", DBEdit8);
    par(2, 3, "%", dbMultaPerc);
    dbMoraPerc = numeroDetalhe(TabSheet1, "dbMoraPerc", "JUROS_MORA");
    DBEdit9 = numeroDetalhe(TabSheet1, "DBEdit9", "MORA_DIARIA");
    par(3, 0, "Mora Diária", DBEdit9);
    par(3, 3, "%", dbMoraPerc);
    DBEdit12 = numeroDetalhe(TabSheet1, "DBEdit12", "VALOR_JUROS");
    par(4, 0, "Valor Juros", DBEdit12);
    DBEdit14 = numeroDetalhe(TabSheet1, "DBEdit14", "DESPESAS");
    par(4, 3, "Despesas", DBEdit14);
    DBText_Abatimento = textoDetalhe(TabSheet1, "DBText_Abatimento", "ABATIMENTO");
    par(5, 0, "Abatimento", DBText_Abatimento);
    dbEdtTaxaBoleto = numeroDetalhe(TabSheet1, "dbEdtTaxaBoleto", "TAXA_BOLETO");
    par(5, 3, "Taxa de Boleto", dbEdtTaxaBoleto);
    DBEdit10 = editDetalhe(TabSheet1, "DBEdit10", "CODIGO_BANCO", 60);
    b_Banco = lupaDetalhe(TabSheet1, "b_Banco");
    DBText_Banco = textoDetalhe(TabSheet1, "DBText_Banco", "NOME_BANCO");
    par(6, 0, "Banco Portador", DBEdit10);
    g->addWidget(b_Banco, 6, 2);
    g->addWidget(DBText_Banco, 6, 3, 1, 2);
    DBEdit11 = editDetalhe(TabSheet1, "DBEdit11", "NUMERO_TITULO_BANCO", 160);
    par(7, 0, "Nº Título Banco", DBEdit11);
    DBText_ValorLiquido = textoDetalhe(TabSheet1, "DBText_ValorLiquido", "VALOR_LIQUIDO");
    DBText_ValorAtualizado = textoDetalhe(TabSheet1, "DBText_ValorAtualizado", "VALOR_ATUALIZADO");
    par(8, 0, "Valor Líquido", DBText_ValorLiquido);
    par(8, 3, "Valor Atualizado", DBText_ValorAtualizado);

    // Shown only for titles outside the national currency; VerificaFechamentoCambio decides that
    // and clears the two fields when it hides the box.
    Panel_FechamentoCambio = new ui::GroupBox(TabSheet1, QStringLiteral("Panel_FechamentoCambio"), ui::u("Fechamento Câmbio"));
    auto* fc = new QHBoxLayout(Panel_FechamentoCambio);
    DBDateEdit5 = new ui::DBDateEdit(Panel_FechamentoCambio, QStringLiteral("DBDateEdit5"));
    DBDateEdit5->setDataField(QStringLiteral("DATA_FECHAMENTO_CAMBIO"));
    DBEdit19 = numeroDetalhe(Panel_FechamentoCambio, "DBEdit19", "VALOR_FECHAMENTO_CAMBIO");
    fc->addWidget(new ui::Label(Panel_FechamentoCambio, {}, QStringLiteral("Data")));
    fc->addWidget(DBDateEdit5);
    fc->addWidget(new ui::Label(Panel_FechamentoCambio, {}, QStringLiteral("Valor")));
    fc->addWidget(DBEdit19);
    g->addWidget(Panel_FechamentoCambio, 0, 6, 3, 2);

    Panel_Moeda = new ui::Panel(TabSheet1, QStringLiteral("Panel_Moeda"));
    auto* pm = new QVBoxLayout(Panel_Moeda);
    Label_MoedaNacional = new ui::Label(Panel_Moeda, QStringLiteral("Label_MoedaNacional"), QStringLiteral("Moeda Nacional"));
    Label_MoedaEstrangeira = new ui::Label(Panel_Moeda, QStringLiteral("Label_MoedaEstrangeira"));
    Label_Liquidado1 = new ui::Label(Panel_Moeda, QStringLiteral("Label_Liquidado1"), QStringLiteral("Liquidado"));
    Label_Liquidado2 = new ui::Label(Panel_Moeda, QStringLiteral("Label_Liquidado2"), QStringLiteral("Liquidado"));
    Label_ValorAberto = new ui::Label(Panel_Moeda, QStringLiteral("Label_ValorAberto"));
    for (QWidget* w : std::initializer_list<QWidget*>{Label_MoedaNacional, Label_MoedaEstrangeira, Label_Liquidado1,
                                                      Label_Liquidado2, Label_ValorAberto})
        pm->addWidget(w);
    g->addWidget(Panel_Moeda, 3, 6, 4, 2);

    GroupBox_Usuarios = new ui::GroupBox(TabSheet1, QStringLiteral("GroupBox_Usuarios"), ui::u("Usuários"));
    auto* gu = new QGridLayout(GroupBox_Usuarios);
    // Each row holds a caption, the user field and the date field of one step in the title's life.
    // The loop below runs to a literal 4, so a row added here also needs that bound raised.
    const char* const usuarios[][3] = {{"Criação", "USUARIO_CRIACAO", "DATA_CRIACAO"},
                                       {"Visto", "USUARIO_VISTO", "DATA_VISTO"},
                                       {"Aprovação", "USUARIO_APROVACAO", "DATA_APROVACAO"},
                                       {"Redirecionamento", "USUARIO_REDIRECIONAMENTO", "DATA_HORA_REDIRECIONAMENTO"}};
    for (int i = 0; i < 4; ++i) {
        gu->addWidget(new ui::Label(GroupBox_Usuarios, {}, ui::u(usuarios[i][0])), i, 0);
        auto* u = new ui::DBText(GroupBox_Usuarios, QStringLiteral("DBText_Usuario%1").arg(i));
        u->setDataField(QString::fromLatin1(usuarios[i][1]));
        auto* d = new ui::DBText(GroupBox_Usuarios, QStringLiteral("DBText_DataUsuario%1").arg(i));
        d->setDataField(QString::fromLatin1(usuarios[i][2]));
        gu->addWidget(u, i, 1);
        gu->addWidget(d, i, 2);
    }
    g->addWidget(GroupBox_Usuarios, 7, 6, 3, 2);

    TabSheet_Observacao = PageControl1->addPage(QStringLiteral("TabSheet_Observacao"), ui::u("Observação"));
    DBMemo1 = new ui::DBMemo(TabSheet_Observacao, QStringLiteral("DBMemo1"));
    DBMemo1->setDataField(QStringLiteral("OBSERVACAO"));
    (new QVBoxLayout(TabSheet_Observacao))->addWidget(DBMemo1);
    TabSheet_ObservacaoPagFor =
        PageControl1->addPage(QStringLiteral("TabSheet_ObservacaoPagFor"), ui::u("Observação Pagamento Eletrônico"));
    DBMemo2 = new ui::DBMemo(TabSheet_ObservacaoPagFor, QStringLiteral("DBMemo2"));
    DBMemo2->setDataField(QStringLiteral("OBSERVACAO_PAGFOR"));
    (new QVBoxLayout(TabSheet_ObservacaoPagFor))->addWidget(DBMemo2);

    // Creates a row of buttons and stores each one in the member whose address is passed, so those
    // members are not usable before this call. The layout returned has no parent until the caller
    // adds it to the page's layout; the stretch at the end keeps the buttons to the left.
    auto botoes = [](ui::TabSheet* pagina, std::initializer_list<std::pair<ui::SpeedButton**, std::pair<const char*, const char*>>> bs) {
        auto* l = new QHBoxLayout;
        for (const auto& [b, nc] : bs) {
            *b = new ui::SpeedButton(pagina, QString::fromLatin1(nc.first), ui::u(nc.second));
            l->addWidget(*b);
        }
        l->addStretch();
        return l;
    };
    TabSheet_Custo = PageControl1->addPage(QStringLiteral("TabSheet_Custo"), ui::u("Distribuição Financeira"));
    auto* lc = new QVBoxLayout(TabSheet_Custo);
    lc->addLayout(botoes(TabSheet_Custo, {{&B_AdicionaCusto, {"B_AdicionaCusto", "A&diciona"}},
                                          {&B_ModificaCusto, {"B_ModificaCusto", "M&odifica"}},
                                          {&B_ExcluiCusto, {"B_ExcluiCusto", "E&xclui"}}}));
    Panel_TabelaDistribuicao = new ui::Panel(TabSheet_Custo, QStringLiteral("Panel_TabelaDistribuicao"));
    lc->addWidget(Panel_TabelaDistribuicao);
    criaAbaCusto();
    TabSheet_Modalidade = PageControl1->addPage(QStringLiteral("TabSheet_Modalidade"), ui::u("Modalidade Pagamento"));
    auto* lm = new QVBoxLayout(TabSheet_Modalidade);
    lm->addLayout(botoes(TabSheet_Modalidade, {{&SpeedButton1, {"SpeedButton1", "Ad&iciona"}},
                                               {&SpeedButton2, {"SpeedButton2", "&Modifica"}},
                                               {&SpeedButton3, {"SpeedButton3", "Excl&ui"}}}));
    criaAbaModalidade();
    TabSheet_Ocorrencia = PageControl1->addPage(QStringLiteral("TabSheet_Ocorrencia"), ui::u("Ocorrências"));
    auto* lo = new QVBoxLayout(TabSheet_Ocorrencia);
    lo->addLayout(botoes(TabSheet_Ocorrencia, {{&B_AdicionaOcorrencia, {"B_AdicionaOcorrencia", "&Adiciona"}},
                                               {&B_ExcluiOcorrencia, {"B_ExcluiOcorrencia", "&Exclui"}}}));
    criaAbaOcorrencia();
    TabSheet_Anexos = PageControl1->addPage(QStringLiteral("TabSheet_Anexos"), QStringLiteral("Anexos"));
    criaAbaAnexos();
    TabSheet_Favorecido = PageControl1->addPage(QStringLiteral("TabSheet_Favorecido"), QStringLiteral("Favorecido"));
    criaAbaFavorecido();
    TabSheet6 = PageControl1->addPage(QStringLiteral("TabSheet6"), QStringLiteral("Nota Entrada"));
    auto* ln = new QVBoxLayout(TabSheet6);
    B_AnexosNotaEntrada = new ui::SpeedButton(TabSheet6, QStringLiteral("B_AnexosNotaEntrada"), QStringLiteral(" &Anexos"));
    ln->addWidget(B_AnexosNotaEntrada, 0, Qt::AlignLeft);
    ln->addStretch();
    TabSheet_Baixa = PageControl1->addPage(QStringLiteral("TabSheet_Baixa"), ui::u("Histórico Pagamento"));
    auto* lb = new QVBoxLayout(TabSheet_Baixa);
    B_Imprime = new ui::SpeedButton(TabSheet_Baixa, QStringLiteral("B_Imprime"), ui::u("Im&prime"));
    lb->addWidget(B_Imprime, 0, Qt::AlignLeft);
    Grid_Baixa = new ui::DBGrid(TabSheet_Baixa, QStringLiteral("Grid_Baixa"));
    // Pairs of field name and heading for the settlements grid, in display order. The names have
    // to match columns of the statement in Q_Baixa, and each column gets the same starting width.
    const char* const colunas[][2] = {{"SITUACAO", "Situação"},     {"DATA", "Data"},
                                      {"CODIGO_TIPO_BAIXA", "Tipo"}, {"DOCUMENTO", "Documento"},
                                      {"CODIGO_BANCO", "Banco"},     {"CODIGO_AGENCIA", "Agência"},
                                      {"NUMERO_CONTA", "Conta"},     {"ACRESCIMOS", "Acréscimos"},
                                      {"DESCONTOS", "Descontos"},    {"VALOR_BRUTO", "Valor Bruto"},
                                      {"VALOR_LIQUIDO", "Valor Líquido"}, {"CIFRA", "Moeda"},
                                      {"VALOR_COTACAO", "Cotação"},  {"CONCILIADO", "Conciliado"},
                                      {"USUARIO", "Usuário"},        {"OBSERVACAO", "Observação"}};
    for (const auto& c : colunas) Grid_Baixa->addColumn(QString::fromLatin1(c[0]), ui::u(c[1]), 90);
    Grid_Baixa->setReadOnly(true);
    Grid_Baixa->setDataSource(&DS_Baixa);
    lb->addWidget(Grid_Baixa);
    // Receives the page's layout after the grid has been added to it, so whatever it appends
    // stands below the grid.
    criaPaineisBaixa(lb);
    TabSheet_PagFor = PageControl1->addPage(QStringLiteral("TabSheet_PagFor"), ui::u("Histórico Cancelamento PagFor"));
    Grid_PagFor = new ui::DBGrid(TabSheet_PagFor, QStringLiteral("Grid_PagFor"));
    Grid_PagFor->setReadOnly(true);
    Grid_PagFor->setDataSource(&DS_HistoricoPagFor);
    (new QVBoxLayout(TabSheet_PagFor))->addWidget(Grid_PagFor);
    TabSheet_Aprovacao = PageControl1->addPage(QStringLiteral("TabSheet_Aprovacao"), ui::u("Histórico Aprovação"));
    Grid_Aprovacao = new ui::DBGrid(TabSheet_Aprovacao, QStringLiteral("Grid_Aprovacao"));
    Grid_Aprovacao->setReadOnly(true);
    Grid_Aprovacao->setDataSource(&DS_HistoricoAprovacao);
    (new QVBoxLayout(TabSheet_Aprovacao))->addWidget(Grid_Aprovacao);
    TabSheet_Conversao = PageControl1->addPage(QStringLiteral("TabSheet_Conversao"), ui::u("Conversão"));
    TabSheet_Adiantamento = PageControl1->addPage(QStringLiteral("TabSheet_Adiantamento"), ui::u("Títulos de Adiantamento"));
    criaAbasNotas();
}

void TF_Titulo_Pagar_Detalhe::ligaEventos() {
    using T = TF_Titulo_Pagar_Detalhe;
    // The group needs all four events: entering remembers the current choice, a click may ask
    // about linked notes and go back to that choice, a change shows the controls that fit the
    // origin, and leaving may move on to the contract number.
    RG_Origem->OnClick = ui::handler(this, &T::RG_OrigemClick);
    RG_Origem->OnChange = ui::handler(this, &T::RG_OrigemChange);
    RG_Origem->OnEnter = ui::handler(this, &T::RG_OrigemEnter);
    RG_Origem->OnExit = ui::handler(this, &T::RG_OrigemExit);
    b_Empresa->OnClick = ui::handler(this, &T::b_EmpresaClick);
    B_Local->OnClick = ui::handler(this, &T::B_LocalClick);
    B_Especie->OnClick = ui::handler(this, &T::B_EspecieClick);
    b_Fornecedor->OnClick = ui::handler(this, &T::b_FornecedorClick);
    b_Banco->OnClick = ui::handler(this, &T::b_BancoClick);
    b_indice->OnClick = ui::handler(this, &T::b_indiceClick);
    B_Contrato->OnClick = ui::handler(this, &T::B_ContratoClick);
    b_Matricula->OnClick = ui::handler(this, &T::b_MatriculaClick);
    DBEdit20->OnExit = ui::handler(this, &T::DBEdit20Exit);
    DBEdit13->OnExit = ui::handler(this, &T::DBEdit13Exit);
    DBEdit15->OnExit = ui::handler(this, &T::DBEdit15Exit);
    DBEdit2->OnExit = ui::handler(this, &T::DBEdit2Exit);
    DBEdit10->OnExit = ui::handler(this, &T::DBEdit10Exit);
    DBEdit4->OnExit = ui::handler(this, &T::DBEdit4Exit);
    DBEdit1->OnExit = ui::handler(this, &T::DBEdit1Exit);
    DBEdit18->OnExit = ui::handler(this, &T::DBEdit18Exit);
    DBDateEdit2->OnExit = ui::handler(this, &T::DBDateEdit2Exit);
    DBDateEdit3->OnExit = ui::handler(this, &T::DBDateEdit3Exit);
    dbMultaPerc->OnExit = ui::handler(this, &T::dbMultaPercExit);
    dbMoraPerc->OnExit = ui::handler(this, &T::dbMoraPercExit);
    DBEdit12->OnExit = ui::handler(this, &T::DBEdit12Exit);
    DBEdit9->OnExit = ui::handler(this, &T::DBEdit9Exit);
    DBEdit16->OnExit = ui::handler(this, &T::DBEdit16Exit);
    RedivaDBCalcEdit4->OnExit = ui::handler(this, &T::RedivaDBCalcEdit4Exit);
    DBEdit8->OnExit = ui::handler(this, &T::DBEdit8Exit);
    // The discount date shares the fine's handler, because that handler is the one that checks the
    // discount date against the due date before recalculating.
    DBDateEdit4->OnExit = ui::handler(this, &T::DBEdit8Exit);
    DBEdit7->OnExit = ui::handler(this, &T::DBEdit7Exit);
    // Leaving the exchange-closing value runs the same chain as leaving the title's value: cost
    // split, percentages, currency values and net amount.
    DBEdit19->OnExit = ui::handler(this, &T::DBEdit7Exit);
    dbEdtTaxaBoleto->OnExit = ui::handler(this, &T::dbEdtTaxaBoletoExit);
    DBComboBox1->OnExit = ui::handler(this, &T::DBComboBox1Exit);
    b_parcela->OnClick = ui::handler(this, &T::b_parcelaClick);
    // F3 clicks the field's look-up.
    const std::pair<ui::DBEdit*, ui::SpeedButton*> f3[] = {{DBEdit20, b_Empresa}, {DBEdit13, B_Local},  {DBEdit15, B_Especie},
                                                           {DBEdit2, b_Fornecedor}, {DBEdit10, b_Banco}, {DBEdit4, b_indice},
                                                           {DBEdit18, B_Contrato},  {dbdtDocumento, b_Matricula}};
    for (const auto& [edit, botao] : f3) {
        // A plain copy of the pointer is captured, since the structured binding and the local
        // array do not outlive this method while the handler does.
        ui::SpeedButton* b = botao;
        edit->OnKeyDown = [b](QObject*, int& Key, Qt::KeyboardModifiers) {
            // The key is left untouched when the button is disabled, so locking a look-up button
            // also locks F3 in its field. When it does act, the key is zeroed first to mark it as
            // handled.
            if (Key != Qt::Key_F3 || !b->isEnabled()) return;
            Key = 0;
            b->Click();
        };
    }
    PageControl1->OnChange = ui::handler(this, &T::PageControl1Change);
    ligaAbaHistorico();
    ligaAbaModalidade();
    ligaAbaAnexos();
    B_AnexosNotaEntrada->OnClick = ui::handler(this, &T::B_AnexosNotaEntradaClick);
    ligaAbasNotas();
    // Runs at each opening of Q_Baixa, both from FormShow and from ValorPagoSemModalidade, so the
    // formats and the open-value label follow whichever rows were just read.
    Q_Baixa.AfterOpen = [this](db::DataSet& ds) { Q_BaixaAfterOpen(ds); };
    Q_Cotacao.AfterOpen = [](db::DataSet& ds) {
        for (const char* c : {"VALOR_CAMBIO", "COTACAO_HOJE"}) ds[c].setDisplayFormat(",0.00");
    };
}

// A list that is the direct parent wins over the global one. The result can be null, so callers
// test it before use; titulo() is the variant that refuses instead.
TF_Titulo_Pagar* TF_Titulo_Pagar_Detalhe::Lista() const {
    if (auto* l = qobject_cast<TF_Titulo_Pagar*>(parentWidget())) return l;
    return F_Titulo_Pagar;
}

// Binds each control that has a data field to the list's data source. Grids are left out because
// they show queries of their own, and controls without a field name have nothing to bind. Without
// a list the controls stay unbound.
void TF_Titulo_Pagar_Detalhe::ligaTitulo() {
    TF_Titulo_Pagar* l = Lista();
    if (!l) return;
    // The screen's own controls only: the instruction dialog it owns binds its own.
    auto daTela = [this](QWidget* w) {
        // Climbs from the control towards this screen and gives up if another form lies between.
        // DBEdit7 passes Panel1 and reaches the screen, so it is bound; a field of the instruction
        // dialog meets that dialog first and is left alone. FormCreate creates the dialog before
        // binding, so the test is needed.
        for (QWidget* p = w->parentWidget(); p && p != this; p = p->parentWidget())
            if (qobject_cast<ui::Form*>(p)) return false;
        return true;
    };
    for (QWidget* w : findChildren<QWidget*>())
        if (auto* d = dynamic_cast<ui::DataAware*>(w); d && !dynamic_cast<ui::DBGrid*>(w) && !d->dataField().isEmpty() && daTela(w))
            d->setDataSource(&l->DS_TituloPagar);
}

// Gives the row that the handlers read and write. FormShow points MainTable at the list's query;
// before that the list is asked directly, and with neither the call refuses. The reference is to
// the list's own query, so a change made through it is made to the list's row.
db::Query& TF_Titulo_Pagar_Detalhe::titulo() const {
    if (MainTable) return *MainTable;
    TF_Titulo_Pagar* l = Lista();
    if (!l) throw Refusal("O título a pagar não foi informado à tela de detalhe.");
    return l->Q_TituloPagar;
}

// Handlers that write to the row either stop when this is false or call Edit first, so that
// leaving a field of a title that is only being viewed does not change it.
bool TF_Titulo_Pagar_Detalhe::emEdicao() const {
    const db::Query& t = titulo();
    return t.State() == db::DataSetState::Edit || t.State() == db::DataSetState::Insert;
}

// True while the list was opened for a goods return. In that mode FormShow fills the row from the
// list's values and saving goes through Gravar instead of the base form.
bool TF_Titulo_Pagar_Detalhe::modoDevolucao() const {
    TF_Titulo_Pagar* l = Lista();
    return l && l->utiliza_devolucao != 0;
}

// Company fields are open only when data replication is off. The call opens them as well as
// closing them, so its place matters: run after a step that locked the company, it can unlock it
// again.
void TF_Titulo_Pagar_Detalhe::replicacaoEmpresa() {
    const bool replica = configDetalhe("UTILIZA_REPLICACAO_DADOS") == 1;
    habDetalhe({DBEdit20, b_Empresa}, !replica);
    DBEdit20->setReadOnly(replica);
}

// ---- Creation, showing, closing ----

void TF_Titulo_Pagar_Detalhe::FormCreate(QObject* Sender) {
    // The base form's set-up runs first; after it come the instruction dialog, the origin items
    // and last the binding, which relies on the dialog already existing to tell its controls
    // apart.
    TF_DetailGrid2::FormCreate(Sender);
    nao_gravou = false;
    // The payment-instruction dialog is created once and reused for every row; the dialogs of the
    // cost split, instalments, occurrences and attachments are created by their own work.
    F_Titulo_Pagar_Detalhe_Modalidade = ui::create<TF_Titulo_Pagar_Detalhe_Modalidade>(this);
    utilizaAcademico_ = configDetalhe("UTILIZA_ACADEMICO") == 1;
    QStringList titulos, codigos;
    // Captions and stored codes are filled side by side, so item i shows titulos[i] and stands for
    // codigos[i]. Other methods address items by position, for example 0 to 2 for the origins that
    // show the note page, and so depend on this order.
    for (const ItemOrigemTitulo& i : ItensOrigemDetalhe(utilizaAcademico_)) {
        titulos << ui::u(i.Titulo);
        codigos << QString::fromLatin1(i.Codigo);
    }
    RG_Origem->setItems(titulos);
    RG_Origem->setValues(codigos);
    RG_Origem->setItemEnabled(2, AdiantamentoFornecedorDetalhe);
    // The notes the user agreed to unlink go with the save, inside its transaction.
    OnCommit = [this](bool Exclusao) {
        // A deletion takes no unlinking with it. For a save, executaDesvinculo decides by itself
        // whether there is anything to do.
        if (!Exclusao) executaDesvinculo();
    };
    ligaTitulo();
    OnDestroy = ui::handler(this, &TF_Titulo_Pagar_Detalhe::FormDestroy);
}

void TF_Titulo_Pagar_Detalhe::FormDestroy(QObject*) {}

// Prepares the screen for the list's current title. The steps run from general to specific:
// approval status, view or edit mode, calculation method, return mode, origin, closed note,
// working capital. Several of them set the same controls, so moving a block changes which rule
// wins. The base form's FormShow closes the sequence.
void TF_Titulo_Pagar_Detalhe::FormShow(QObject* Sender) {
    TF_Titulo_Pagar* l = Lista();
    if (l) MainTable = &l->Q_TituloPagar;
    db::Query& t = titulo();
    // A confirmation given for the title shown before must not unlink the notes of this one.
    desvinculaNotas_ = false;
    const db::Value chave = t["SEQUENCIAL_TITULO_PAGAR"].value();
    // The date comes from the server without its time, so settlements are worked out for the same
    // day whatever the workstation's clock says.
    const db::DateTime hoje = DataHoraServidor().date();
    // Keeps the origin the row had on entry. A null origin is set to M further down, but the tests
    // on this variable do not see that; RG_OrigemChange near the end reads the row again.
    const std::string origem = t["ORIGEM"].asString();
    const bool inserindo = t.State() == db::DataSetState::Insert;
    const bool editando = t.State() == db::DataSetState::Edit;
    // 1-3
    abreDetalhe(Q_Total, {{"Chave", chave}});
    // For origin A the same page serves offsetting, so only its heading changes.
    PageControl1->setTabText(PageControl1->indexOf(TabSheet6), origem == "A" ? ui::u("Compensação") : QStringLiteral("Nota Entrada"));
    Q_Baixa.Close();
    // The statement is rebuilt at each showing because ValorPagoSemModalidade may have left
    // Q_Baixa with an extra filter in its text.
    ConfiguraBaixaTitulo(Q_Baixa);
    sql_baixa = Q_Baixa.SQL().Text();
    const bool metodoC = LeConfiguracao("CALCULO_FATURAMENTO").toString() == "METODO_C";
    Label32->setText(metodoC ? QStringLiteral("Movimento") : ui::u("Emissão"));
    // 5-6
    plano_contas_unificado = static_cast<int>(configDetalhe("PLANO_CONTAS_UNIFICADO"));
    PageControl1->setActivePage(TabSheet1);
    // The amounts follow the display format of VALOR, or two decimals when it has none. FindField
    // lets the loop pass over a column the list's statement does not return.
    const std::string formato = t["VALOR"].displayFormat().empty() ? "##,###,##0.00" : t["VALOR"].displayFormat();
    for (const char* c : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO", "VALOR_PAGO", "VALOR_LIQUIDO", "DESCONTO", "DESCONTO_DIARIO"})
        if (db::Field* f = t.FindField(c)) f->setDisplayFormat(formato);
    // 7-10: currency panel, history, the tabs' queries
    abreDetalhe(Q_ConfigOrbek, {{"sequencial", chave}});
    escolhaPainelMoeda();
    const db::Value nacional = LeConfiguracao("MOEDA_NACIONAL");
    const db::Value estrangeira = LeConfiguracao("MOEDA_ESTRANGEIRA1");
    // The day's rate is shown only for a third currency. With national code 1 and main foreign
    // code 2, a title in 1, in 2 or without a code hides it, and one in 5 shows it.
    const bool cotacaoVisivel = !t["CODIGO_INDICE"].isNull() && t["CODIGO_INDICE"].asFloat() != nacional.toDouble() &&
                                t["CODIGO_INDICE"].asFloat() != estrangeira.toDouble();
    Label_CotacaoDia->setVisible(cotacaoVisivel);
    DBText_CotacaoDia->setVisible(cotacaoVisivel);
    Q_Baixa.ParamByName("sequencial").setValue(chave);
    Q_Baixa.ParamByName("HOJE").setAsDateTime(hoje);
    Q_Baixa.Open();
    // There is a settlement history to print only when the query above returned rows.
    B_Imprime->setEnabled(!Q_Baixa.IsEmpty());
    abreConsultasAbas();
    // 11
    if ((inserindo || editando) && t["ORIGEM"].isNull()) t["ORIGEM"].setAsString("M");
    // 12, 14, 16, 31: the stored title
    db::Query gravado;
    // Reads the saved title from the database, since the row on the screen may hold changes not
    // yet applied. A title not saved yet returns nothing, hence the IsEmpty tests wherever this
    // query is used. DIAS counts the days from today to the original due date taken from the
    // screen's row.
    gravado.SQL().Add("select /*PRG #4044*/ t.pedido_cheque, t.numero_recno_dataflex, t.situacao_aprovacao,");
    gravado.SQL().Add("       trunc(:VENCIMENTO::timestamp) - trunc(localtimestamp(0)) as dias,");
    // True when the title takes part in a conversion, as origin or as destination, and that
    // conversion has at least one destination title.
    gravado.SQL().Add("       exists (select 1 from orbek_fin.item_conversao_pagar i, orbek_fin.item_conversao_pagar d");
    gravado.SQL().Add("                where (i.sequencial_titulo_origem = t.sequencial_titulo_pagar or i.sequencial_titulo_destino = t.sequencial_titulo_pagar)");
    gravado.SQL().Add("                  and d.sequencial_conversao = i.sequencial_conversao and d.sequencial_titulo_destino is not null) as conversao");
    gravado.SQL().Add("  from orbek_fin.titulo_pagar t where t.sequencial_titulo_pagar = :CHAVE::double precision");
    gravado.ParamByName("CHAVE").setValue(chave);
    gravado.ParamByName("VENCIMENTO").setValue(t["DATA_VENCIMENTO_ORIGINAL"].value());
    gravado.Open();
    if (!gravado.IsEmpty() && gravado["PEDIDO_CHEQUE"].asFloat() == 1)
        ui::information(ui::u("ATENÇÃO: Já foi efetuado um pedido de cheque para este título !"));
    // 13
    const std::string situacao = t["SITUACAO_APROVACAO"].asString();
    // Applies the user's own right to change the cost split, read from the employee record of the
    // login. Without such a record the buttons and altera_distribuicao stay as they were.
    // AtivaDesativaControle runs later and uses altera_distribuicao when the screen is opened with
    // its controls off.
    auto direitoDistribuicao = [this] {
        db::Query f;
        f.SQL().Add("select /*PRG #4044*/ coalesce(alterar_distribuicao, 0) as alterar from orbek_rh.funcionario");
        f.SQL().Add(" where upper(username) = :USUARIO::varchar");
        f.ParamByName("USUARIO").setAsString(usuarioDetalhe());
        f.Open();
        if (f.IsEmpty()) return;
        altera_distribuicao = f["ALTERAR"].asFloat() != 0;
        habDetalhe({B_AdicionaCusto, B_ModificaCusto, B_ExcluiCusto}, altera_distribuicao);
    };
    const bool abaNota = origem == "M" || origem == "T" || origem == "A";
    // A new title opens its identifying fields whatever the approval settings are; the branches
    // after this one apply to stored titles, and only when payments need approval.
    if (inserindo) {
        RG_Origem->setEnabled(true);
        habDetalhe({DBEdit20, b_Empresa, DBEdit15, B_Especie, DBEdit1, DBDateEdit2, DBDateEdit3, DBEdit4, b_indice, DBEdit7,
                    DBEdit2, b_Fornecedor},
                   true);
        PageControl1->setPageVisible(TabSheet6, abaNota);
        Label32->setVisible(abaNota);
    } else if (configDetalhe("APROVACAO_PAGAMENTO") == 1) {
        // Three cases: a status other than A or V keeps the header open; A or V locks it except
        // for the title number and the two notes; and a title of origin P with either status keeps
        // most fields open but loses the note page.
        if (situacao != "A" && situacao != "V") {
            RG_Origem->setEnabled(true);
            habDetalhe({DBEdit15, B_Especie, DBEdit1, DBDateEdit2, DBDateEdit3, DBEdit4, b_indice, DBEdit7, DBEdit2, b_Fornecedor,
                        RedivaDBCalcEdit4, DBComboBox1, DBDateEdit4},
                       true);
            PageControl1->setPageVisible(TabSheet6, abaNota);
            Label32->setVisible(abaNota);
            replicacaoEmpresa();
        } else if (origem != "P") {
            habDetalhe({DBEdit13, B_Local, RG_Origem, DBEdit15, B_Especie, DBDateEdit1, DBDateEdit2, DBDateEdit3, DBEdit4, b_indice,
                        DBEdit7, DBEdit2, b_Fornecedor, RedivaDBCalcEdit4, DBComboBox1, DBDateEdit4},
                       false);
            habDetalhe(DBEdit1, true);
            PageControl1->setPageVisible(TabSheet6, true);
            DBMemo1->setReadOnly(false);
            DBMemo2->setReadOnly(false);
            replicacaoEmpresa();
            direitoDistribuicao();
        } else {
            RG_Origem->setEnabled(true);
            habDetalhe({DBEdit15, B_Especie, DBEdit1, DBDateEdit2, DBDateEdit3, DBEdit4, b_indice, DBEdit7}, true);
            PageControl1->setPageVisible(TabSheet6, false);
            replicacaoEmpresa();
            direitoDistribuicao();
        }
    }
    // 14
    if (!t["DATA_INTEGRACAO"].isNull() && t["NUMERO_RECNO_DATAFLEX"].asFloat() != 0) RG_Origem->setEnabled(true);
    // 15
    gerou_parcela = 0;
    alteraTituloPagar_ = 0;
    // The company's permission to alter titles matters only when the controls are off, where
    // AtivaDesativaControle uses it to reopen some fields. With the controls on it stays 0 and is
    // not read there.
    if (!AtivaOuDesativa) {
        const db::Value a = BuscaCampo("orbek_fin.parametros", "altera_titulo_pagar", "codigo_empresa", "", t["CODIGO_EMPRESA"].value());
        alteraTituloPagar_ = a.toDouble();
    }
    AtivaDesativaControle();
    // 16
    if (metodoC && !gravado.IsEmpty()) {
        // A title with this number filled in opens its billing place and supplier here, overriding
        // the lock AtivaDesativaControle may just have applied.
        const bool legado = !gravado["NUMERO_RECNO_DATAFLEX"].isNull();
        if (legado) habDetalhe({DBEdit13, B_Local, DBEdit2, b_Fornecedor}, true);
        if (inserindo || editando) {
            // For other titles being changed, the billing place opens only when DIAS is above 1.
            // Due on the 10th, it is open on the 8th (2 days) and closed on the 9th (1 day); the
            // test that follows can still open it for a rejected title or when the list says so.
            if (legado) habDetalhe({DBEdit13, B_Local}, true);
            else if (editando) habDetalhe({DBEdit13, B_Local}, gravado["DIAS"].asFloat() > 1);
            if (editando && ((l && l->titulo) || gravado["SITUACAO_APROVACAO"].asString() == "N"))
                habDetalhe({DBEdit13, B_Local}, true);
        }
    }
    // 17: return mode
    if (modoDevolucao() && emEdicao()) {
        // In return mode the row takes company, supplier and amount from the values the list was
        // given, and the issue date is the server's current time. This writes to the row, hence
        // the test that it is being edited.
        t["CODIGO_EMPRESA"].setAsFloat(l->v_EmpresaDevolucao);
        t["CODIGO_FORNECEDOR"].setAsFloat(l->v_ClienteDevolucao);
        // The supplier's name is looked up here because setting the code in the row does not run
        // DBEdit2Exit, which fills the name when the user types the code.
        t["RAZAO_SOCIAL_FORNECEDOR"].setValue(
            BuscaCampo("orbek_mat.fornecedor", "razao_social", "codigo_fornecedor", "", db::Value(l->v_ClienteDevolucao)));
        t["VALOR"].setAsFloat(l->v_ValorDevolucao);
        t["DATA_EMISSAO"].setAsDateTime(DataHoraServidor());
        // One return makes one title, so both ways of starting another are closed.
        habDetalhe(B_Novo, false);
        Novo1->setEnabled(false);
    }
    // 18: the currency is fixed once something was settled
    if (DBEdit4->isEnabled() && !Q_Baixa.IsEmpty()) habDetalhe({DBEdit4, b_indice}, false);
    // 19
    if (inserindo) {
        // Reopens the company for a new title, since AtivaDesativaControle has just applied the
        // replication rule, which may have locked it. The read-only mark is a separate state and
        // has to be lifted too.
        habDetalhe({DBEdit20, b_Empresa}, true);
        DBEdit20->setReadOnly(false);
    }
    // 20
    SugereLocalCobranca();
    // 21
    Panel_TabelaDistribuicao->setVisible(plano_contas_unificado == 1);
    // 22-26: origin items
    aplicaItensOrigem();
    // A title of origin L is locked field by field; only the note for the electronic payment stays
    // writable.
    if (origem == "L") {
        habDetalhe({DBEdit1, DBEdit2, DBEdit13, DBEdit15, DBEdit18, DBEdit20, DBEdit4, DBEdit7, dbMultaPerc, dbMoraPerc, DBEdit12,
                    DBEdit8, DBEdit9, DBEdit14, DBEdit11, DBEdit16, DBEdit10, dbEdtTaxaBoleto, dbdtDocumento, b_Empresa, B_Local,
                    B_Especie, b_Fornecedor, b_Banco, b_indice, B_Contrato, b_Matricula, DBDateEdit1, DBDateEdit2, DBDateEdit3,
                    DBDateEdit4, DBComboBox1, RedivaDBCalcEdit4, RG_Origem},
                   false);
        DBMemo1->setReadOnly(true);
        DBMemo2->setReadOnly(false);
    }
    // Can put the row into edit when a national title still holds exchange-closing data. The
    // variables inserindo and editando keep the state found on entry.
    VerificaFechamentoCambio();
    // Closing the screen enables all the origin items again, so the setting for item 2 is applied
    // at each showing and not only in FormCreate.
    RG_Origem->setItemEnabled(2, AdiantamentoFornecedorDetalhe);
    if (origem == "A") habDetalhe({RG_Origem, DBEdit2, b_Fornecedor, b_parcela}, false);
    desabilita_origem_avulso();
    // 28: a change opened from the list keeps the title's identity
    if (editando && l && l->isVisible())
        habDetalhe({DBEdit20, b_Empresa, DBEdit15, B_Especie, DBEdit1, DBDateEdit2, DBDateEdit3, DBEdit4, b_indice, DBEdit7, DBEdit2,
                    b_Fornecedor, DBEdit11, RG_Origem, RedivaDBCalcEdit4, DBDateEdit4},
                   false);
    // 29: a closed note's title or a tax title
    const bool tributo = !t["SEQUENCIAL_TRIBUTACAO_ENTRADA"].isNull();
    // Everything is switched off first and the exceptions are switched on afterwards; the other
    // way round the blanket calls would undo them. The modify buttons stay open in both cases,
    // while a tax title also regains its notes, the removal of payment instructions and its
    // occurrences.
    if (v_nota_entrada_fechado || tributo) {
        HabilitaControles(Panel1, false);
        HabilitaControles(PageControl1, false);
        habDetalhe({B_ModificaCusto, SpeedButton2}, true);
        habDetalhe({B_AdicionaCusto, B_ExcluiCusto, b_parcela, SpeedButton3}, false);
        if (v_nota_entrada_fechado) {
            habDetalhe({RedivaDBCalcEdit4, DBComboBox1}, false);
        } else {
            DBMemo1->setReadOnly(false);
            DBMemo2->setReadOnly(false);
            habDetalhe({SpeedButton3, B_AdicionaOcorrencia, B_ExcluiOcorrencia}, true);
            // A Qt widget inside a disabled parent stays disabled, so the page itself is enabled
            // along with its buttons.
            TabSheet_Ocorrencia->setEnabled(true);
        }
    }
    habilita_origem_previsao();
    // 31
    PageControl1->setPageVisible(TabSheet_Conversao,
                                 !Q_Conversao.IsEmpty() || (!gravado.IsEmpty() && gravado["CONVERSAO"].asBoolean()));
    // Pages for advances and cancellations appear only when their queries, opened by
    // abreConsultasAbas, returned rows.
    PageControl1->setPageVisible(TabSheet_Adiantamento, !Q_TitulosAdiantamento.IsEmpty());
    PageControl1->setPageVisible(TabSheet_HistoricoCancelamento, !Q_HistoricoCancelamento.IsEmpty());
    // 32-33
    const bool contrato = origem == "T";
    // Titles from a contract are not started from this screen, so the button, the menu item and
    // its Insert shortcut all go. The other branch puts the menu item and shortcut back, because
    // the same screen object may have shown a contract title before.
    B_Novo->setVisible(!contrato);
    if (contrato) {
        B_Novo->setEnabled(false);
        Novo1->setVisible(false);
        Novo1->setEnabled(false);
        Novo1->setShortCut({});
    } else {
        Novo1->setVisible(true);
        Novo1->setShortCut(QKeySequence(Qt::Key_Insert));
    }
    // Uses the origin found on entry, so a new title whose null origin became M above keeps
    // company and supplier open.
    if (origem == "M") habDetalhe({DBEdit20, b_Empresa, DBEdit2, b_Fornecedor}, false);
    // Called by hand so that the note page and the contract and document fields match the row,
    // even if the group's value did not change on this showing.
    RG_OrigemChange(RG_Origem);
    // 34
    pintaEstado();
    // 35: working-capital mode: only the due date
    if (l && l->vCapitalGiro) {
        // Working-capital mode first turns off editing in the header and four pages, then reopens
        // the due date. The original due date is closed explicitly.
        for (QWidget* w : std::initializer_list<QWidget*>{Panel1, TabSheet1, TabSheet_Custo, TabSheet_Modalidade, TabSheet_Ocorrencia})
            HabilitaEdicao(w, false);
        HabilitaCampo(DBDateEdit3, true);
        habDetalhe(DBDateEdit3, true);
        habDetalhe(DBDateEdit2, false);
    }
    // 36
    HabilitaDataEmissao();
    // 4: the first field, focused by the base form
    FirstTabField = RG_Origem->isEnabled()  ? static_cast<QWidget*>(RG_Origem)
                    : DBEdit13->isEnabled() ? static_cast<QWidget*>(DBEdit13)
                    : DBEdit20->isEnabled() ? static_cast<QWidget*>(DBEdit20)
                                            : static_cast<QWidget*>(DBEdit15);
    if (modoDevolucao()) FirstTabField = DBEdit1;
    // Comes last because the base form gives the focus to FirstTabField, which can be chosen only
    // after the enabled states are final.
    TF_DetailGrid2::FormShow(Sender);
}

// Opens the queries behind the tab pages for the current title and hides the pages that would have
// nothing to show. FormShow calls it before it decides on the conversion, advance and cancellation
// pages, which test the results.
void TF_Titulo_Pagar_Detalhe::abreConsultasAbas() {
    db::Query& t = titulo();
    const db::Value chave = t["SEQUENCIAL_TITULO_PAGAR"].value();
    // Quotes are taken on the issue date, or at the server's current time while the title has
    // none.
    abreDetalhe(Q_Cotacao, {{"ORIGEM", db::Value(t["ORIGEM"].asString())},
                            {"VALOR", t["VALOR_CAMBIO"].value()},
                            {"HOJE", t["DATA_EMISSAO"].isNull() ? db::Value(DataHoraServidor()) : t["DATA_EMISSAO"].value()},
                            {"CODIGO_INDICE", t["CODIGO_INDICE"].value()}});
    abreDetalhe(Q_HistoricoPagFor, {{"sequencial", chave}});
    PageControl1->setPageVisible(TabSheet_PagFor, !Q_HistoricoPagFor.IsEmpty());
    abreDetalhe(Q_Parametros, {{"empresa", t["CODIGO_EMPRESA"].value()}});
    abreDetalhe(Q_HistoricoAprovacao, {{"sequencial", chave}});
    PageControl1->setPageVisible(TabSheet_Aprovacao, Q_Parametros["QTDE_APROVACAO_FINANCEIRA"].asFloat() > 1);
    AbreNotasAdiantamentos();
    AbreModalidades();
    AbreCusto();
    AbreOcorrencias();
    AbreAnexos();
    AbreResumo();
}

// Chooses the headings of the currency panel from the title's currency, the configured currencies
// and the payments already made in another currency.
void TF_Titulo_Pagar_Detalhe::escolhaPainelMoeda() {
    db::Query& t = titulo();
    // With no configuration row there are no symbols to show, so the settled labels are hidden and
    // the headings keep their earlier texts.
    if (Q_ConfigOrbek.IsEmpty()) {
        Label_Liquidado1->setVisible(false);
        Label_Liquidado2->setVisible(false);
        return;
    }
    Label_MoedaNacional->setText(QStringLiteral("Moeda Nacional (") + ui::qs(Q_ConfigOrbek["CIFRA_NACIONAL"].asString()) +
                                 QStringLiteral(") "));
    // Starts from the symbol in the row and replaces it by the one of the current currency code
    // when that is not the national currency, since the code may have changed after the row was
    // read.
    QString estrangeira = ui::qs(t["CIFRA"].asString());
    const double nacional = LeConfiguracao("MOEDA_NACIONAL").toDouble();
    if (!t["CODIGO_INDICE"].isNull() && t["CODIGO_INDICE"].asFloat() != nacional) {
        MostraPaineisMoeda(true);
        estrangeira = ui::qs(CifraMoeda(t["CODIGO_INDICE"].value()));
    } else {
        MostraPaineisMoeda(false);
    }
    const std::string p1 = Q_ConfigOrbek["MOEDA_PAGAMENTO1"].asString();
    const std::string p2 = Q_ConfigOrbek["MOEDA_PAGAMENTO2"].asString();
    const double conta = Q_ConfigOrbek["CONTA_MOEDA_INTERNACIONAL"].asFloat();
    const bool semPagamentos = p1.empty() && p2.empty();
    // Three cases: no foreign currency, no international account and no foreign payments hides
    // both settled labels; no foreign payments without that account shows one label with the
    // configured foreign symbol; otherwise the payments' own symbols are used. A title in EUR paid
    // once in US$ is headed "EUR (US$) ", with the first label shown and the second hidden.
    if (Q_ConfigOrbek["MOEDA_ESTRANGEIRA1"].isNull() && conta == 0 && semPagamentos) {
        Label_Liquidado1->setVisible(false);
        Label_Liquidado2->setVisible(false);
    } else if (conta != 1 && semPagamentos) {
        Label_Liquidado1->setText(QStringLiteral("Liquidado (") + ui::qs(Q_ConfigOrbek["CIFRA_ESTRANGEIRA"].asString()) +
                                  QStringLiteral(")"));
        Label_Liquidado1->setVisible(true);
        Label_Liquidado2->setVisible(false);
    } else {
        estrangeira += QStringLiteral(" (") + ui::qs(p1) + QStringLiteral(") ");
        Label_Liquidado1->setText(QStringLiteral("Liquidado (") + ui::qs(p1) + QStringLiteral(")"));
        Label_Liquidado2->setText(QStringLiteral("Liquidado (") + ui::qs(p2) + QStringLiteral(")"));
        Label_Liquidado1->setVisible(!p1.empty());
        Label_Liquidado2->setVisible(!p2.empty());
    }
    Label_MoedaEstrangeira->setText(estrangeira);
}


// Brings the colours of the main header fields into line with the enabled states left by the many
// steps of FormShow, some of which change controls without painting them.
void TF_Titulo_Pagar_Detalhe::pintaEstado() {
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit20, DBEdit15, DBEdit1, DBDateEdit1, DBDateEdit2, DBDateEdit3, DBEdit7,
                                                      DBEdit2, DBEdit4})
        pintaDetalhe(w);
}

// The two items it restricts move with the configuration: positions 5 and 6 normally, 6 and 7 when
// the academic item is present. A title of origin O keeps its origin, so the whole group is
// locked; for the others item 5 (or 6) cannot be picked, and the one after it is closed while the
// row is being edited.
void TF_Titulo_Pagar_Detalhe::aplicaItensOrigem() {
    db::Query& t = titulo();
    const int conversao = utilizaAcademico_ ? 6 : 5;
    const int folha = conversao + 1;
    if (t["ORIGEM"].asString() == "O") RG_Origem->setEnabled(false);
    else RG_Origem->setItemEnabled(conversao, false);
    if (emEdicao()) RG_Origem->setItemEnabled(folha, false);
}

// Applies the overall mode chosen through AtivaOuDesativa: on opens the screen for work, off locks
// it apart from what the company's parameter and the user's split permission allow. FormShow runs
// it after the approval step, so this mode overrides that one on the controls both set.
void TF_Titulo_Pagar_Detalhe::AtivaDesativaControle() {
    const std::initializer_list<QWidget*> encargos = {DBEdit4,  b_indice, dbMultaPerc, dbMoraPerc, DBEdit12,       DBEdit8, DBEdit9,
                                                      DBEdit16, DBEdit10, b_Banco,     DBEdit11,   dbEdtTaxaBoleto, DBEdit14};
    if (AtivaOuDesativa) {
        replicacaoEmpresa();
        habDetalhe({DBEdit13, B_Local}, true);
        RG_Origem->setEnabled(true);
        B_Novo->setVisible(true);
        Novo1->setEnabled(true);
        // "G&erar Parcelas" stays as the opener set it (enabled for a new title, disabled for a change).
        habDetalhe({B_AdicionaCusto, B_ModificaCusto, B_ExcluiCusto}, true);
        for (ui::MenuItem* m : {Adiciona1, Modifica1, Exclui1}) m->setEnabled(true);
        habDetalhe(encargos, true);
        habDetalhe({B_AdicionaOcorrencia, B_ExcluiOcorrencia}, true);
        DBMemo1->setReadOnly(false);
        DBMemo2->setReadOnly(false);
        habDetalhe({DBEdit1, b_Matricula, Grid_Anexos}, true);
        return;
    }
    // With the controls off, generating instalments stays possible and the split buttons follow
    // the user's permission. The currency and the charges are locked regardless of the company's
    // parameter.
    habDetalhe({DBEdit13, B_Local}, false);
    RG_Origem->setEnabled(false);
    habDetalhe(b_parcela, true);
    habDetalhe({B_AdicionaCusto, B_ModificaCusto, B_ExcluiCusto}, altera_distribuicao);
    for (ui::MenuItem* m : {Novo1, Adiciona1, Modifica1, Exclui1}) m->setEnabled(false);
    habDetalhe(B_Novo, false);
    habDetalhe(encargos, false);
    replicacaoEmpresa();
    // A non-zero parameter reopens the main fields of the title even with the controls off. The
    // issue date is only ever closed here; HabilitaDataEmissao decides at the end of FormShow
    // whether it opens.
    const bool altera = alteraTituloPagar_ != 0;
    habDetalhe({DBEdit15, B_Especie, DBEdit2, b_Fornecedor, DBDateEdit2, DBDateEdit3, DBEdit7, RedivaDBCalcEdit4, DBComboBox1,
                DBDateEdit4, DBEdit1, b_Matricula},
               altera);
    if (!altera) habDetalhe(DBDateEdit1, false);
    DBMemo1->setReadOnly(!altera);
    // The electronic-payment note is read-only in this mode, even when the parameter opens the
    // general one.
    DBMemo2->setReadOnly(true);
}

// Undoes the locks of one showing, so that the next title does not inherit them. FormClose calls
// it only once the close has been accepted.
void TF_Titulo_Pagar_Detalhe::habilitaTudo() {
    Label_Liquidado1->setText(QStringLiteral("Liquidado"));
    Label_Liquidado2->setText(QStringLiteral("Liquidado"));
    Label_MoedaNacional->setText(QStringLiteral("Moeda Nacional"));
    HabilitaControles(Panel1, true);
    HabilitaControles(PageControl1, true);
    // These controls are also handled one by one after the blanket calls, because habDetalhe
    // restores the background colour of the edits along with their state.
    const std::initializer_list<QWidget*> controles = {
        DBEdit1,  DBEdit2,  DBEdit13, DBEdit15, DBEdit18, DBEdit20, DBEdit4, DBEdit7, dbMultaPerc, dbMoraPerc, DBEdit12, DBEdit8,
        DBEdit9,  DBEdit14, DBEdit11, DBEdit16, DBEdit10, dbEdtTaxaBoleto, dbdtDocumento, b_Empresa, B_Local, B_Especie,
        b_Fornecedor, b_Banco, b_indice, B_Contrato, b_Matricula, DBDateEdit1, DBDateEdit2, DBDateEdit3, DBDateEdit4,
        DBComboBox1, RedivaDBCalcEdit4, RG_Origem};
    habDetalhe(controles, true);
    // Writable again too: an opener may have made one read-only (the value of an advance).
    for (QWidget* w : controles) ui::setDataReadOnly(w, false);
    DBMemo1->setReadOnly(false);
    DBMemo2->setReadOnly(false);
    // FormShow disables items by position again for the next title, so all of them are opened here
    // first.
    for (int i = 0; i < static_cast<int>(RG_Origem->items().size()); ++i) RG_Origem->setItemEnabled(i, true);
}

// Decides whether the screen may close. A refusal at any step sets the action to None and returns
// before the clean-up, leaving the title, its locks and its pending decisions as they were.
void TF_Titulo_Pagar_Detalhe::FormClose(QObject*, ui::CloseAction& Action) {
    PastaAnexos.Limpa();
    if (!MainTable) return;
    db::Query& t = *MainTable;
    // Counts a row as changed when posted changes wait in the update cache or when HouveAlteracao
    // finds a difference in the row itself. A query that is not open has nothing pending.
    const auto pendente = [&t] { return t.Active() && ((t.CachedUpdates() && t.UpdatesPending()) || HouveAlteracao(&t)); };
    if (modoDevolucao()) {
        // The goods return holds the transaction: Yes only posts and applies.
        if (pendente() && ui::confirm(ui::u("Dados alterados. Deseja gravar o registro?"), ui::mbYesNo) == ui::mrYes) {
            try {
                Gravar(t);
            } catch (...) {
                // A failed save keeps the dialog open with the error shown, so the user can
                // correct the title instead of losing it.
                Action = ui::CloseAction::None;
                ui::handleException(this, std::current_exception());
                return;
            }
        }
    } else {
        // The base form's question; a change that was pending and not saved was declined.
        const bool pendia = !NO_Update && pendente();
        gravou_ = false;
        FechaRegistro(Action, false);
        if (Action == ui::CloseAction::None) return;
        if (pendia && !gravou_) nao_gravou = true;
    }
    if (AtivaOuDesativa) {
        Verifica_Rateio();
        TF_Titulo_Pagar* l = Lista();
        // After instalments were generated the list is searched again by the title's number with
        // its other filters reset, because a filter left on could hide some of the new titles.
        if (gerou_parcela == 1 && l) {
            l->Q_TituloPagar.Close();
            l->Q_TituloPagar.ParamByName("chave").setAsFloat(0);
            l->Combo_Empresa->setItemIndex(-1);
            l->CheckBox1->setChecked(true);
            l->CheckBox2->setChecked(false);
            l->CheckBox3->setChecked(false);
            l->ComboBox1->setItemIndex(0);
            l->ComboBox2->setItemIndex(0);
            l->Word_Search->setText(ui::qs(numero));
            l->B_Pesquisa->Click();
        }
        // Minimum term: only while the title holds posted changes not yet saved.
        if (pendente() && !t.Modified()) {
            try {
                // The refusal is caught and shown here rather than passed on, so that the close
                // can be cancelled and the focus taken to the original due date.
                ChecaPrazoMinimoVencimento(t);
            } catch (const Refusal& r) {
                ui::showRefusal(r);
                PageControl1->setActivePage(TabSheet1);
                if (focavelDetalhe(DBDateEdit2)) DBDateEdit2->setFocus();
                Action = ui::CloseAction::None;
                return;
            }
        }
    }
    habilitaTudo();
    // Leaves edit mode without keeping unposted values; whatever was to be saved has been saved by
    // this point.
    if (t.Active() && emEdicao()) t.Cancel();
    // The screen object serves later titles too, so decisions not carried out by a save are
    // dropped with this one.
    desvinculaNotas_ = false;
    carteiraAGravar_.reset();
}

// ---- Origins ----

void TF_Titulo_Pagar_Detalhe::RG_OrigemClick(QObject*) {
    // Works by position in the group: items 0 to 2 are the origins with a note page, for which the
    // company field is locked here. While a stored title is being changed, replicacaoEmpresa then
    // has the last word on that field.
    db::Query& t = titulo();
    const int pos = RG_Origem->ItemIndex();
    const bool tabNota = pos == 0 || pos == 1 || pos == 2;
    PageControl1->setPageVisible(TabSheet6, tabNota);
    habDetalhe(DBEdit20, !tabNota);
    if (pos == 0 && emEdicao()) t["ORIGEM"].setAsString("M");
    if (t.State() == db::DataSetState::Edit) replicacaoEmpresa();
    pintaDetalhe(DBEdit2);
    pintaDetalhe(DBEdit20);
    SugereLocalCobranca();
    // Moving a saved title to an origin without notes asks before its notes are unlinked. Yes only
    // sets a mark for the save to act on; any other answer returns to the previous choice.
    if (pos > 2 && !t["SEQUENCIAL_TITULO_PAGAR"].isNull() && TituloTemNotas(t["SEQUENCIAL_TITULO_PAGAR"].value())) {
        const int r = ui::messageDlg(ui::u("As notas relacionadas ao título serão excluidas!") + QChar('\r') + ui::u("Confirma a exclusão?"),
                                     ui::MsgType::Warning, ui::mbYesNo);
        if (r == ui::mrYes) {
            // Unlinked by the title's save, in its transaction; discarding the title keeps them.
            desvinculaNotas_ = true;
        } else if (oldOrigem >= 0 && oldOrigem < static_cast<int>(RG_Origem->values().size())) {
            // Row and group are both set back to the position remembered by RG_OrigemEnter, since
            // restoring only one would leave the screen and the record with different origins. The
            // range test before it covers a group that had no choice on entry.
            if (emEdicao()) t["ORIGEM"].setAsString(RG_Origem->values()[oldOrigem].toStdString());
            RG_Origem->setItemIndex(oldOrigem);
            RG_Origem->repaint();
            if (focavelDetalhe(RG_Origem)) RG_Origem->setFocus();
        }
    }
}

// Shows what belongs to the origin stored in the row, not to the position in the group, so
// FormShow can call it as well. The contract fields appear for origin T unless the title is marked
// as an exchange contract, and the document fields for origin C.
void TF_Titulo_Pagar_Detalhe::RG_OrigemChange(QObject*) {
    db::Query& t = titulo();
    const std::string o = t["ORIGEM"].asString();
    const bool nota = o == "M" || o == "T" || o == "A";
    PageControl1->setPageVisible(TabSheet6, nota);
    Label32->setVisible(nota);
    const bool contrato = o == "T" && t["CONTRATO_CAMBIO"].asFloat() == 0;
    for (QWidget* w : std::initializer_list<QWidget*>{Label_Contrato, DBEdit18, B_Contrato}) w->setVisible(contrato);
    const bool academico = o == "C";
    for (QWidget* w : std::initializer_list<QWidget*>{Label_Documento, dbdtDocumento, b_Matricula}) w->setVisible(academico);
}

// Remembers the choice before the user changes it; RG_OrigemClick goes back to it when the
// unlinking of notes is refused.
void TF_Titulo_Pagar_Detalhe::RG_OrigemEnter(QObject*) { oldOrigem = RG_Origem->ItemIndex(); }

// A contract title needs its contract number next, so the focus goes there, provided
// RG_OrigemChange has made the field visible.
void TF_Titulo_Pagar_Detalhe::RG_OrigemExit(QObject*) {
    db::Query& t = titulo();
    if (t["ORIGEM"].asString() == "T" && t["CONTRATO_CAMBIO"].asFloat() == 0 && focavelDetalhe(DBEdit18)) DBEdit18->setFocus();
}

// For a title of origin D or P opened over a visible list, only item 3 of the first seven origins
// stays selectable. It runs at each page change as well as in FormShow, so later changes to the
// items do not last.
void TF_Titulo_Pagar_Detalhe::desabilita_origem_avulso() {
    TF_Titulo_Pagar* l = Lista();
    if (!l || !l->isVisible() || !MainTable || !MainTable->Active()) return;
    const std::string o = (*MainTable)["ORIGEM"].asString();
    if (o != "D" && o != "P") return;
    for (int i : {0, 1, 2, 4, 5, 6}) RG_Origem->setItemEnabled(i, false);
    RG_Origem->setItemEnabled(3, true);
}

// Reopens amount, dates, number, species and split for a title of origin P in status N or V that
// is being changed. FormShow calls it after the lock for closed notes and tax titles, so it
// overrides that lock for these controls. Item 3 stays the only open origin among the first seven.
void TF_Titulo_Pagar_Detalhe::habilita_origem_previsao() {
    if (!MainTable || MainTable->State() != db::DataSetState::Edit) return;
    db::Query& t = *MainTable;
    const std::string s = t["SITUACAO_APROVACAO"].asString();
    if (RG_Origem->Value() != QLatin1String("P") || (s != "N" && s != "V")) return;
    habDetalhe({DBDateEdit2, DBDateEdit3, DBEdit7, DBEdit1, DBEdit15, B_Especie, B_AdicionaCusto, B_ModificaCusto, B_ExcluiCusto}, true);
    DBMemo1->setReadOnly(false);
    DBMemo2->setReadOnly(false);
    RG_Origem->setEnabled(true);
    for (int i : {0, 1, 2, 4, 5, 6}) RG_Origem->setItemEnabled(i, false);
    RG_Origem->setItemEnabled(3, true);
}

// The list decides whether the issue date may be changed for this row; with no list or no row it
// is closed. FormShow calls it after the other steps, so this answer prevails over whatever they
// set.
void TF_Titulo_Pagar_Detalhe::HabilitaDataEmissao() {
    TF_Titulo_Pagar* l = Lista();
    const bool h = l && MainTable && l->habilitarDataEmissao(*MainTable);
    habDetalhe(DBDateEdit1, h);
}

// ---- Values ----

double TF_Titulo_Pagar_Detalhe::CalculaValorLiquidoTitulo() {
    // Works from the values in the row, including those not saved yet, and from the server's
    // clock.
    return CalculaValorLiquido(LeValoresTitulo(titulo()), DataHoraServidor());
}

// Refreshes the two totals after a change. VALOR_ATUALIZADO comes from the database by the title's
// key, while VALOR_LIQUIDO comes from the row's current values, so only the second reflects what
// was just typed. Outside edit mode the query is still refreshed but the row is left untouched.
void TF_Titulo_Pagar_Detalhe::Calcula_Valor_Liquido() {
    db::Query& t = titulo();
    abreDetalhe(Q_ValorAtualizado, {{"sequencial", t["SEQUENCIAL_TITULO_PAGAR"].value()}, {"HOJE", db::Value(DataHoraServidor())}});
    if (!emEdicao()) return;
    t["VALOR_ATUALIZADO"].setAsFloat(Q_ValorAtualizado.IsEmpty() ? 0 : Q_ValorAtualizado["VALOR_ATUALIZADO"].asFloat());
    t["VALOR_LIQUIDO"].setAsFloat(CalculaValorLiquidoTitulo());
}

// The percentage rule has to run before the totals, because the net amount is worked out from the
// row as the rule leaves it. The exits of the late-interest percentage, interest value and daily
// discount keep the same order.
void TF_Titulo_Pagar_Detalhe::dbMultaPercExit(QObject*) {
    RegraMultaPercentual(titulo());
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::dbMoraPercExit(QObject*) {
    RegraMoraPercentual(titulo());
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit12Exit(QObject*) {
    RegraValorJuros(titulo());
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit9Exit(QObject*) { Calcula_Valor_Liquido(); }

void TF_Titulo_Pagar_Detalhe::DBEdit16Exit(QObject*) {
    RegraDescontoDiario(titulo());
    Calcula_Valor_Liquido();
}

// Date and type of the discount are open only while there is a discount. With one, the focus goes
// to its type; without one, to the daily discount, the alternative way of granting it.
void TF_Titulo_Pagar_Detalhe::RedivaDBCalcEdit4Exit(QObject*) {
    if (emEdicao()) {
        const bool tem = RegraDesconto(titulo());
        habDetalhe({DBDateEdit4, DBComboBox1}, tem);
        if (tem && focavelDetalhe(DBComboBox1)) DBComboBox1->setFocus();
        if (!tem && focavelDetalhe(DBEdit16)) DBEdit16->setFocus();
    }
    Calcula_Valor_Liquido();
}

// Serves both the fine and the discount date. A discount date that DescontoAlemVencimento rejects
// is announced and cleared before the totals are worked out, so it does not take part in them.
void TF_Titulo_Pagar_Detalhe::DBEdit8Exit(QObject*) {
    db::Query& t = titulo();
    if (DescontoAlemVencimento(t)) {
        ui::information(ui::u(kMensagemDescontoVencimento));
        if (emEdicao()) t["DATA_DESCONTO"].clear();
        if (focavelDetalhe(DBDateEdit4)) DBDateEdit4->setFocus();
    }
    Calcula_Valor_Liquido();
}

// A title without a slip fee needs no new calculation when the field is merely passed through.
void TF_Titulo_Pagar_Detalhe::dbEdtTaxaBoletoExit(QObject*) {
    if (emEdicao() && titulo()["TAXA_BOLETO"].asFloat() != 0) Calcula_Valor_Liquido();
}

// Stores the type code and settles which discount counts. With discount 5, type % and daily
// discount 2, the code becomes P, the date opens and the daily discount turns 0, since the two
// exclude each other. With discount 0 the date is cleared and closed, and the focus goes to the
// daily discount.
void TF_Titulo_Pagar_Detalhe::DBComboBox1Exit(QObject*) {
    if (!emEdicao()) return;
    db::Query& t = titulo();
    t["TIPO_DESCONTO"].setAsString(t["DESC_TIPO_DESCONTO"].asString() == "%" ? "P" : "V");
    if (t["DESCONTO"].asFloat() != 0) {
        habDetalhe(DBDateEdit4, true);
        if (focavelDetalhe(DBDateEdit4)) DBDateEdit4->setFocus();
        if (t["DESCONTO_DIARIO"].asFloat() != 0) t["DESCONTO_DIARIO"].setAsFloat(0);
    } else {
        t["DATA_DESCONTO"].clear();
        habDetalhe(DBDateEdit4, false);
        if (focavelDetalhe(DBEdit16)) DBEdit16->setFocus();
    }
    Calcula_Valor_Liquido();
}

// A new amount affects everything derived from it: the cost split is generated, the fine and late
// interest are worked out again from their percentages, and the net amount is calculated last from
// the result.
void TF_Titulo_Pagar_Detalhe::DBEdit7Exit(QObject*) {
    db::Query& t = titulo();
    GeraCustoTituloPagar();
    RegraMultaPercentual(t);
    RegraMoraPercentual(t);
    if (t.State() == db::DataSetState::Insert) {
        // For a new title the quotes are read again with the origin selected in the group and the
        // current currency, because the ones opened in FormShow may predate both choices.
        // ValoresNovoTituloMoeda then fills the currency values from them.
        abreDetalhe(Q_Cotacao, {{"ORIGEM", db::Value(RG_Origem->Value().toStdString())},
                                {"VALOR", t["VALOR_CAMBIO"].value()},
                                {"HOJE", t["DATA_EMISSAO"].isNull() ? db::Value(DataHoraServidor()) : t["DATA_EMISSAO"].value()},
                                {"CODIGO_INDICE", t["CODIGO_INDICE"].value()}});
        const double q = CotacaoIndice(t["CODIGO_INDICE"].value());
        ValoresNovoTituloMoeda(t, q, Q_Cotacao["VALOR_CAMBIO"].value(), Q_Cotacao["COTACAO_HOJE"].value());
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBDateEdit3Exit(QObject*) {
    db::Query& t = titulo();
    if (!emEdicao()) return;
    // The due date is compulsory: the message is followed by the focus going back and by Abort,
    // which ends the exit so that the check on the discount date does not run against an empty
    // date.
    if (t["DATA_VENCIMENTO"].isNull()) {
        ui::information(ui::u("Atenção! Informe a data de vencimento! "));
        if (focavelDetalhe(DBDateEdit3)) DBDateEdit3->setFocus();
        Abort();
    }
    if (DescontoAlemVencimento(t)) {
        ui::information(ui::u(kMensagemDescontoVencimento));
        t["DATA_DESCONTO"].clear();
        if (focavelDetalhe(DBDateEdit4)) DBDateEdit4->setFocus();
    }
}

// Copies the original due date into the due date when that one is still empty, so the user types
// it once. A due date already given is kept, and nothing is copied while the due date field cannot
// take the focus, as when it is locked.
void TF_Titulo_Pagar_Detalhe::DBDateEdit2Exit(QObject*) {
    db::Query& t = titulo();
    if (!focavelDetalhe(DBDateEdit3) || !t["DATA_VENCIMENTO"].isNull() || t["DATA_VENCIMENTO_ORIGINAL"].isNull()) return;
    if (!emEdicao()) t.Edit();
    t["DATA_VENCIMENTO"].setValue(t["DATA_VENCIMENTO_ORIGINAL"].value());
}

void TF_Titulo_Pagar_Detalhe::DBEdit1Exit(QObject*) {
    db::Query& t = titulo();
    const QString atual = ui::qs(t["NUMERO_TITULO"].asString());
    const QString novo = NormalizaNumeroTitulo(atual);
    // Writing only when the number really changes keeps a mere pass through the field from putting
    // a viewed title into edit.
    if (novo == atual) return;
    if (!emEdicao()) t.Edit();
    t["NUMERO_TITULO"].setAsString(novo.toStdString());
}

// Sums the gross settlements that carry no payment method, by putting a filter into the statement
// kept in sql_baixa. Q_Baixa is left open on the filtered rows, so the grid bound to it shows only
// those afterwards.
double TF_Titulo_Pagar_Detalhe::ValorPagoSemModalidade() {
    db::Query& t = titulo();
    Q_Baixa.Close();
    // Starts from the unfiltered text, so the marker is there to be replaced on a second call too.
    Q_Baixa.SQL().setText(sql_baixa.empty() ? Q_Baixa.SQL().Text() : sql_baixa);
    SubstituiTextoSQL(Q_Baixa, "/*FILTRO*/", kFiltroBaixaSemModalidade);
    Q_Baixa.ParamByName("sequencial").setValue(t["SEQUENCIAL_TITULO_PAGAR"].value());
    Q_Baixa.ParamByName("HOJE").setAsDateTime(DataHoraServidor().date());
    Q_Baixa.Open();
    if (Q_Baixa.IsEmpty()) return 0;
    // Summing walks through the rows. The bookmark brings the query back to where it was, and the
    // controls are detached meanwhile so the grid does not scroll along. An empty result has
    // already returned 0, as there is no row to mark.
    const db::Bookmark b = Q_Baixa.GetBookmark();
    Q_Baixa.DisableControls();
    const double total = SomaValorBrutoBaixas(Q_Baixa);
    Q_Baixa.GotoBookmark(b);
    Q_Baixa.EnableControls();
    return total;
}

// Sets the amount formats after an opening and fills the open-value label. Columns are sought with
// FindField, so a statement that lacks one of them is accepted.
void TF_Titulo_Pagar_Detalhe::Q_BaixaAfterOpen(db::DataSet& ds) {
    for (const char* c : {"ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO", "VALOR_BRUTO", "DESCONTO_DIARIO", "VALOR_ABERTO", "VALOR_COTACAO"})
        if (db::Field* f = ds.FindField(c)) f->setDisplayFormat("##,###,##0.00");
    if (db::Field* f = ds.FindField("VALOR_LIQUIDADO")) f->setDisplayFormat("##,###,##0.00");
    // With no settlement the whole title is still open, so the label takes the updated value from
    // the title's row; otherwise it takes VALOR_ABERTO from the settlements. If neither field can
    // be found, the label is emptied.
    const db::Field* aberto = ds.IsEmpty() ? (MainTable ? MainTable->FindField("VALOR_ATUALIZADO") : nullptr) : ds.FindField("VALOR_ABERTO");
    Label_ValorAberto->setText(aberto ? ui::displayText(aberto->value(), aberto->dataType(), QStringLiteral("##,###,##0.00")) : QString());
}

// The qualification is required: inside the class the bare name means this method, which would
// then call itself without end.
std::string TF_Titulo_Pagar_Detalhe::CifraMoeda(const db::Value& Indice) { return orbek::CifraMoeda(Indice); }

double TF_Titulo_Pagar_Detalhe::CotacaoIndice(const db::Value& Indice) {
    // Qualified for the same reason as CifraMoeda, and asked for the server's date without the
    // time, so the rate is that of the day.
    return orbek::CotacaoIndice(Indice, DataHoraServidor().date());
}

void TF_Titulo_Pagar_Detalhe::VerificaFechamentoCambio() {
    db::Query& t = titulo();
    // The present visibility is the fallback when no national currency is configured. An error
    // while reading the configuration or the row hides the box instead.
    bool visivel = Panel_FechamentoCambio->isVisibleTo(this);
    try {
        const db::Value nacional = LeConfiguracao("moeda_nacional");
        if (!nacional.isNull()) visivel = t["CODIGO_INDICE"].asFloat() != nacional.toDouble();
    } catch (...) {
        visivel = false;
    }
    Panel_FechamentoCambio->setVisible(visivel);
    if (visivel) return;
    // Hidden: a national title keeps no exchange closing (written only when there is one to clear).
    if (t["DATA_FECHAMENTO_CAMBIO"].isNull() && t["VALOR_FECHAMENTO_CAMBIO"].asFloat() == 0) return;
    // A title that is only being viewed goes into edit for this clearing. The early return above
    // limits that to rows that really have closing data to remove.
    if (!emEdicao()) t.Edit();
    t["DATA_FECHAMENTO_CAMBIO"].clear();
    t["VALOR_FECHAMENTO_CAMBIO"].setAsFloat(0);
}

// ---- Look-ups and field checks ----

void TF_Titulo_Pagar_Detalhe::VerificaEmpresaPermitida(double Empresa, QWidget* Controle) {
    // Accepts a company only if it is listed in orbek.empresas_permitidas. Otherwise the focus
    // returns to the field before the refusal is thrown, since nothing after the throw would run.
    db::Query q;
    q.SQL().Add("select /*PRG #4044*/ 1 from orbek.empresas_permitidas where codigo_empresa = :EMPRESA::double precision");
    q.ParamByName("EMPRESA").setAsFloat(Empresa);
    q.Open();
    if (!q.IsEmpty()) return;
    if (focavelDetalhe(Controle)) Controle->setFocus();
    throw Refusal(ui::u("Empresa não permitida!").toStdString(), Refusal::Kind::Error);
}

// Looks for a billing place configured for the title's company and the current user, for origin M
// only. When there is one the field is locked to the user, and when there is none it is opened. It
// depends on the company, so DBEdit20Exit calls it again after a change.
void TF_Titulo_Pagar_Detalhe::SugereLocalCobranca() {
    db::Query& t = titulo();
    if (!t.Active() || t["ORIGEM"].asString() != "M") return;
    db::Query q;
    q.SQL().Add("select /*PRG #4044*/ p.codigo_empresa_local, e.razao_social from orbek_fin.parametro_local_cobranca p");
    q.SQL().Add("  join orbek_fis.empresa e on e.codigo_empresa = p.codigo_empresa_local");
    q.SQL().Add(" where p.codigo_empresa = :EMPRESA::double precision and upper(p.usuario) = :USUARIO::varchar");
    q.ParamByName("EMPRESA").setValue(t["CODIGO_EMPRESA"].value());
    q.ParamByName("USUARIO").setAsString(usuarioDetalhe());
    q.Open();
    if (q.IsEmpty()) {
        habDetalhe({DBEdit13, B_Local}, true);
        return;
    }
    // A new title takes the configured place even over one already filled in; a stored title takes
    // it only when it has none. A stored title with place 3 and configured place 7 keeps 3, but
    // its field is locked all the same.
    if (emEdicao() && (t.State() == db::DataSetState::Insert || t["CODIGO_EMPRESA_LOCAL"].asFloat() == 0)) {
        t["CODIGO_EMPRESA_LOCAL"].setValue(q["CODIGO_EMPRESA_LOCAL"].value());
        t["RAZAO_SOCIAL_LOCAL"].setValue(q["RAZAO_SOCIAL"].value());
    }
    habDetalhe({DBEdit13, B_Local}, false);
}

// Serves both company fields: the column to write is taken from the edit's own data field.
// Assigning the row does not fire the exit event, so the handler is called by hand to check the
// company and fetch its name.
void TF_Titulo_Pagar_Detalhe::lookupEmpresa(ui::DBEdit* Edit) {
    if (focavelDetalhe(Edit)) Edit->setFocus();
    const db::Value v = pesquisa5Detalhe().Open(
        "select e.codigo_empresa as \"Código Empresa\", e.razao_social as \"Razão Social\" from orbek_fis.empresa e"
        " where e.codigo_empresa in (select p.codigo_empresa from orbek.empresas_permitidas p)",
        1, 2, 1, pgWordSearch);
    // An empty answer means nothing was chosen; the row is then neither changed nor put into edit.
    if (v.isNullOrEmpty()) return;
    db::Query& t = titulo();
    if (!emEdicao()) t.Edit();
    t[Edit->dataField().toStdString()].setValue(v);
    if (Edit->OnExit) Edit->OnExit(Edit);
}

void TF_Titulo_Pagar_Detalhe::b_EmpresaClick(QObject*) { lookupEmpresa(DBEdit20); }
void TF_Titulo_Pagar_Detalhe::B_LocalClick(QObject*) { lookupEmpresa(DBEdit13); }

// The permission check comes first and throws, so a company that is not allowed gets neither a
// billing place nor a name here. An empty field or a title being viewed is passed over.
void TF_Titulo_Pagar_Detalhe::DBEdit20Exit(QObject*) {
    db::Query& t = titulo();
    if (DBEdit20->Text().trimmed().isEmpty() || !emEdicao()) return;
    VerificaEmpresaPermitida(t["CODIGO_EMPRESA"].asFloat(), DBEdit20);
    SugereLocalCobranca();
    t["RAZAO_SOCIAL_EMPRESA"].setValue(BuscaCampo("orbek_fis.empresa", "razao_social", "codigo_empresa", "", t["CODIGO_EMPRESA"].value()));
}

void TF_Titulo_Pagar_Detalhe::DBEdit13Exit(QObject*) {
    db::Query& t = titulo();
    if (DBEdit13->Text().trimmed().isEmpty() || !emEdicao()) return;
    VerificaEmpresaPermitida(t["CODIGO_EMPRESA_LOCAL"].asFloat(), DBEdit13);
    t["RAZAO_SOCIAL_LOCAL"].setValue(
        BuscaCampo("orbek_fis.empresa", "razao_social", "codigo_empresa", "", t["CODIGO_EMPRESA_LOCAL"].value()));
}

// Lists only the species granted to the current user. The login is bound here before Open; the
// column returned is the code, the second one in the statement. The exit handler then runs to fill
// the internal key and the description.
void TF_Titulo_Pagar_Detalhe::B_EspecieClick(QObject*) {
    if (focavelDetalhe(DBEdit15)) DBEdit15->setFocus();
    TF_PesquisaGlobal& p = pesquisaDetalhe(
        "select e.descricao as \"Descrição\", e.codigo_especie as \"Código\" from orbek_fin.especie_titulo e"
        " where exists (select 1 from orbek_fin.especie_titulo_usuario u where u.id_especie_titulo = e.sequencial_especie_titulo"
        "                  and u.usuario = :USUARIO::varchar)"
        "   and upper(e.descricao) like :WordSearch"
        " order by e.descricao",
        2, true);
    p.Query.ParamByName("USUARIO").setAsString(usuarioDetalhe());
    const db::Value v = p.Open();
    if (v.isNullOrEmpty()) return;
    db::Query& t = titulo();
    if (!emEdicao()) t.Edit();
    t["CODIGO_ESPECIE"].setValue(v);
    DBEdit15Exit(DBEdit15);
}

// Applies the same user restriction to a code typed by hand, which the look-up's list cannot do.
// On success it stores the species' internal key beside the code, so both always refer to one
// species after this point.
void TF_Titulo_Pagar_Detalhe::DBEdit15Exit(QObject*) {
    db::Query& t = titulo();
    if (!emEdicao()) return;
    db::Query q;
    q.SQL().Add("select /*PRG #4044*/ e.sequencial_especie_titulo, e.descricao from orbek_fin.especie_titulo e");
    q.SQL().Add(" where e.codigo_especie = :CODIGO::varchar");
    q.SQL().Add("   and exists (select 1 from orbek_fin.especie_titulo_usuario u where u.id_especie_titulo = e.sequencial_especie_titulo");
    q.SQL().Add("                  and u.usuario = :USUARIO::varchar)");
    q.ParamByName("CODIGO").setAsString(t["CODIGO_ESPECIE"].asString());
    q.ParamByName("USUARIO").setAsString(usuarioDetalhe());
    q.Open();
    if (q.IsEmpty()) {
        ui::information(ui::u("Espécie de título não permitida para o usuário! Por favor, verifique!"));
        // Both the text on the screen and the fields of the row are cleared, so a refused code
        // cannot come back from either; B_GravaClick then rejects a title left without a species.
        DBEdit15->setText({});
        t["CODIGO_ESPECIE"].clear();
        t["DESCRICAO_ESPECIE_TITULO"].clear();
        Abort();
    }
    t["SEQUENCIAL_ESPECIE_TITULO"].setValue(q["SEQUENCIAL_ESPECIE_TITULO"].value());
    t["DESCRICAO_ESPECIE_TITULO"].setValue(q["DESCRICAO"].value());
}

// Offers only suppliers in situation A, the same condition DBEdit2Exit applies to a typed code,
// and passes the choice through that handler for the remaining checks.
void TF_Titulo_Pagar_Detalhe::b_FornecedorClick(QObject*) {
    if (focavelDetalhe(DBEdit2)) DBEdit2->setFocus();
    const db::Value v = pesquisa5Detalhe().Open(
        "select v.nome as \"Nome\", f.codigo_fornecedor as \"Código\", f.cgc as \"CNPJ\", f.nome_fantasia as \"Nome Fantasia\""
        "  from orbek_mat.fornecedor f join orbek_ven.entidade v on v.id_entidade = f.id_entidade where f.situacao = 'A'",
        2, 1, 1, pgWordSearch);
    if (v.isNullOrEmpty()) return;
    db::Query& t = titulo();
    if (!emEdicao()) t.Edit();
    t["CODIGO_FORNECEDOR"].setValue(v);
    DBEdit2Exit(DBEdit2);
}

void TF_Titulo_Pagar_Detalhe::DBEdit2Exit(QObject*) {
    db::Query& t = titulo();
    if (DBEdit2->Text().trimmed().isEmpty() || !emEdicao()) return;
    db::Query q;
    q.SQL().Add("select /*PRG #4044*/ f.razao_social, f.cgc, f.tipo_pessoa, f.id_entidade,");
    q.SQL().Add("       orbek_mat.situacao_fornecedor(f.codigo_fornecedor) as bloqueio");
    q.SQL().Add("  from orbek_mat.fornecedor f where f.codigo_fornecedor = :F::double precision and f.situacao = 'A'");
    q.ParamByName("F").setValue(t["CODIGO_FORNECEDOR"].value());
    q.Open();
    // An unknown code, or a supplier not in situation A, only empties the name; the user sees the
    // blank name instead of a message.
    if (q.IsEmpty()) {
        t["RAZAO_SOCIAL_FORNECEDOR"].clear();
        return;
    }
    t["RAZAO_SOCIAL_FORNECEDOR"].setValue(q["RAZAO_SOCIAL"].value());
    t["CGC_FORNECEDOR"].setValue(q["CGC"].value());
    t["TIPO_PESSOA_FORNECEDOR"].setValue(q["TIPO_PESSOA"].value());
    // The supplier's own record can be in order while the entity behind it is inactive, so that is
    // checked separately. A supplier without an entity skips this test. Both this refusal and the
    // one for blocked suppliers end in Abort, after the name and tax number have been filled in.
    if (!q["ID_ENTIDADE"].isNull() && EntidadeAtiva(q["ID_ENTIDADE"].asFloat()) == 0) {
        ui::error(ui::u("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
        Abort();
    }
    if (q["BLOQUEIO"].asString() == "B") {
        ui::warning(ui::u("Não é possível realizar esta operação com um fornecedor bloqueado"), ui::u("Fornecedor bloqueado"));
        if (focavelDetalhe(DBEdit2)) DBEdit2->setFocus();
        Abort();
    }
}

// The statement filters by :WordSearch, hence the word-search option; the choice then goes through
// DBEdit10Exit, which fetches the bank's name.
void TF_Titulo_Pagar_Detalhe::b_BancoClick(QObject*) {
    if (focavelDetalhe(DBEdit10)) DBEdit10->setFocus();
    const db::Value v = pesquisaDetalhe("select b.nome_banco as \"Banco\", b.codigo_banco as \"Código\" from orbek_fin.banco b"
                                        " where upper(b.nome_banco) like :WordSearch order by b.nome_banco",
                                        2, true)
                            .Open();
    if (v.isNullOrEmpty()) return;
    db::Query& t = titulo();
    if (!emEdicao()) t.Edit();
    t["CODIGO_BANCO"].setValue(v);
    DBEdit10Exit(DBEdit10);
}

void TF_Titulo_Pagar_Detalhe::DBEdit10Exit(QObject*) {
    db::Query& t = titulo();
    if (DBEdit10->Text().trimmed().isEmpty() || !emEdicao()) return;
    t["NOME_BANCO"].setValue(BuscaCampo("orbek_fin.banco", "nome_banco", "codigo_banco", "", t["CODIGO_BANCO"].value()));
}

// This list has no :WordSearch in its statement, so the word-search option is off.
void TF_Titulo_Pagar_Detalhe::b_indiceClick(QObject*) {
    if (focavelDetalhe(DBEdit4)) DBEdit4->setFocus();
    const db::Value v =
        pesquisaDetalhe("select i.descricao as \"Descricao\", i.codigo_indice as \"Código\" from orbek_fin.indice i order by i.descricao",
                        2, false)
            .Open();
    if (v.isNullOrEmpty()) return;
    db::Query& t = titulo();
    if (!emEdicao()) t.Edit();
    t["CODIGO_INDICE"].setValue(v);
    DBEdit4Exit(DBEdit4);
}

// Follows a change of currency through the screen: description, number formats, the day's rate,
// the exchange-closing box and the currency panel. An empty code gives a warning and the focus
// back, but the remaining steps still run.
void TF_Titulo_Pagar_Detalhe::DBEdit4Exit(QObject*) {
    db::Query& t = titulo();
    if (emEdicao()) {
        if (DBEdit4->Text().trimmed().isEmpty()) {
            ui::warning(ui::u("Moeda Inválida"));
            if (focavelDetalhe(DBEdit4)) DBEdit4->setFocus();
        } else {
            t["DESCRICAO_INDICE"].setValue(BuscaCampo("orbek_fin.indice", "descricao", "codigo_indice", "", t["CODIGO_INDICE"].value()));
        }
        const std::string formato = t["VALOR"].displayFormat();
        for (const char* c : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO"}) t[c].setDisplayFormat(formato);
    }
    const double nacional = LeConfiguracao("MOEDA_NACIONAL").toDouble();
    const double estrangeira = LeConfiguracao("MOEDA_ESTRANGEIRA1").toDouble();
    // Same rule as in FormShow: the day's rate is of interest only for a currency that is neither
    // the national nor the main foreign one.
    const bool cotacao = !t["CODIGO_INDICE"].isNull() && t["CODIGO_INDICE"].asFloat() != nacional &&
                         t["CODIGO_INDICE"].asFloat() != estrangeira;
    Label_CotacaoDia->setVisible(cotacao);
    DBText_CotacaoDia->setVisible(cotacao);
    if (emEdicao()) {
        const db::DateTime hoje = DataHoraServidor().date();
        const double valor = CotacaoIndice(t["CODIGO_INDICE"].value());
        // Builds a display text of date and rate with three decimals and a decimal comma; a rate
        // of 5.25 ends up as "5,250" after the date. It is text, not a number to calculate with.
        t["COTACAO_DIA"].setAsString(hoje.toString() + " - " +
                                     QString::number(valor, 'f', 3).replace(QLatin1Char('.'), QLatin1Char(',')).toStdString());
    }
    VerificaFechamentoCambio();
    // The panel follows the currency just chosen; a title without a code is treated as national.
    if (!t["CODIGO_INDICE"].isNull() && t["CODIGO_INDICE"].asFloat() != nacional) {
        MostraPaineisMoeda(true);
        Label_MoedaEstrangeira->setText(ui::qs(CifraMoeda(t["CODIGO_INDICE"].value())));
    } else {
        MostraPaineisMoeda(false);
    }
}

// Offers contracts of the title's supplier together with those that name no supplier. For the
// latter, the supplier shown is the one of the contract's type, if there is one.
void TF_Titulo_Pagar_Detalhe::B_ContratoClick(QObject*) {
    if (focavelDetalhe(DBEdit18)) DBEdit18->setFocus();
    db::Query& t = titulo();
    const db::Value v = pesquisa5Detalhe().Open(
        "select c.codigo_empresa as \"Empresa\", c.id_contrato as \"Contrato\", f.razao_social as \"Fornecedor\","
        "       c.data as \"Emissão\", c.data_vencimento as \"Vencimento\", c.valor as \"Valor\""
        "  from orbek_fin.contrato c join orbek_fin.tipo_contrato tc on tc.id_tipo_contrato = c.id_tipo_contrato"
        "  left join orbek_mat.fornecedor f on f.codigo_fornecedor = coalesce(c.codigo_fornecedor, tc.codigo_fornecedor_tit)"
        " where tc.tipo in ('FO', 'DP', 'CG')"
        "   and (c.codigo_fornecedor is null or c.codigo_fornecedor = :FORNECEDOR::double precision)",
        2, 2, 1, pgWordSearch, "\"Contrato\"", {{"FORNECEDOR", t["CODIGO_FORNECEDOR"].value()}});
    if (v.isNullOrEmpty()) return;
    if (!emEdicao()) t.Edit();
    t["ID_CONTRATO"].setValue(v);
}

// Checks a typed contract only for origin T and only when a number was given. ContratoDoFornecedor
// decides whether it belongs to the supplier; if not, the focus returns and Abort ends the exit.
void TF_Titulo_Pagar_Detalhe::DBEdit18Exit(QObject*) {
    db::Query& t = titulo();
    if (t["ORIGEM"].asString() != "T" || DBEdit18->Text().trimmed().isEmpty()) return;
    if (ContratoDoFornecedor(t["ID_CONTRATO"].value(), t["CODIGO_FORNECEDOR"].value())) return;
    ui::warning(ui::u("Este contrato não pertence a este fornecedor !"));
    if (focavelDetalhe(DBEdit18)) DBEdit18->setFocus();
    Abort();
}

// Lists enrolments in courses of the title's company, so the company has to be filled in before
// this look-up can find any.
void TF_Titulo_Pagar_Detalhe::b_MatriculaClick(QObject*) {
    if (focavelDetalhe(dbdtDocumento)) dbdtDocumento->setFocus();
    db::Query& t = titulo();
    const db::Value v = pesquisa5Detalhe().Open(
        "select m.numero_matricula as \"Matricula\", m.ano as \"Ano\", m.id_pessoa_matriculada as \"Código\","
        "       p.nome as \"Aluno\", m.situacao as \"Situação\""
        "  from orbek_acad.matricula m join orbek_acad.pessoa p on p.id_pessoa = m.id_pessoa_matriculada"
        "  join orbek_acad.serie s on s.id_serie = m.id_serie join orbek_acad.curso c on c.id_curso = s.id_curso"
        " where c.codigo_empresa = :EMPRESA::double precision",
        1, 4, 1, pgWordSearch, "\"Aluno\"", {{"EMPRESA", t["CODIGO_EMPRESA"].value()}});
    if (v.isNullOrEmpty()) return;
    if (!emEdicao()) t.Edit();
    // The key arrives as a floating-point number and DOCUMENTO holds text. Going through a whole
    // number writes 12345.0 as "12345", without decimals or an exponent.
    t["DOCUMENTO"].setAsString(QString::number(static_cast<qlonglong>(v.toDouble())).toStdString());
}

// ---- Page changes and buttons ----

void TF_Titulo_Pagar_Detalhe::PageControl1Change(QObject*) {
    ui::TabSheet* p = PageControl1->activePage();
    // The split is generated on entering its page, so that it covers a value typed without leaving
    // that field through its own exit first.
    if (p == TabSheet_Custo) GeraCustoTituloPagar();
    desabilita_origem_avulso();
    db::Query& t = titulo();
    if (p == TabSheet_Baixa) {
        const double nacional = LeConfiguracao("MOEDA_NACIONAL").toDouble();
        const bool estrangeira = !t["CODIGO_INDICE"].isNull() && t["CODIGO_INDICE"].asFloat() != nacional;
        // The currency may have changed since the screen was shown, so panels and symbol are set
        // again before MostraValoresPaineis fills them in.
        MostraPaineisMoeda(estrangeira);
        if (estrangeira) Label_MoedaEstrangeira->setText(ui::qs(CifraMoeda(t["CODIGO_INDICE"].value())));
        // With nothing left open, today's rate has nothing to convert and is set to 0 in the row,
        // but only when the row is being edited.
        if (emEdicao() && t["VALOR_ABERTO"].asFloat() == 0) t["COTACAO_HOJE"].setAsFloat(0);
        MostraValoresPaineis();
    }
    if (p == TabSheet_Modalidade) AbreModalidades();
    if (p == TabSheet_Anexos) tabAnexosShow(TabSheet_Anexos);
    if (p == TabSheet_Favorecido) mascaraFavorecido(t["TIPO_PESSOA_FAVORECIDO_CCE"].asString());
}

void TF_Titulo_Pagar_Detalhe::b_parcelaClick(QObject*) {
    // Instalments divide the title's value, so an empty value stops here. A value of zero typed in
    // the field is not empty and passes this test.
    if (DBEdit7->Text().trimmed().isEmpty()) {
        ui::error(ui::u("Valor deve ser digitado !"));
        if (focavelDetalhe(DBEdit4)) DBEdit4->setFocus();
        return;
    }
    geraParcelas();
}

void TF_Titulo_Pagar_Detalhe::B_NovoClick(QObject* Sender) {
    // The current title's cost split is generated and checked while its row is still the current
    // one, before the base form goes on to the new title.
    GeraCustoTituloPagar();
    Verifica_Rateio();
    if (!emEdicao()) titulo().Edit();
    TF_DetailGrid2::B_NovoClick(Sender);
    habDetalhe(b_parcela, true);
    if (B_Novo->isEnabled() && focavelDetalhe(RG_Origem)) RG_Origem->setFocus();
    // Fields that the previous title may have left locked are opened for the new one. The company
    // needs its read-only mark lifted as well, because replicacaoEmpresa sets both.
    habDetalhe({DBEdit20, b_Empresa, RedivaDBCalcEdit4, DBDateEdit4}, true);
    DBEdit20->setReadOnly(false);
    DBMemo1->setReadOnly(false);
    DBMemo2->setReadOnly(false);
}

void TF_Titulo_Pagar_Detalhe::B_GravaClick(QObject* Sender) {
    db::Query& t = titulo();
    // What the focused control holds reaches the row before the checks.
    if (emEdicao()) t.UpdateRecord();
    if (QString::fromStdString(t["NUMERO_TITULO"].asString()).trimmed().isEmpty())
        throw Refusal("Numero do Titulo Precisa Ser Preenchido !", Refusal::Kind::Error);
    // DBEdit15Exit clears a species the user may not use, so an empty code at this point is
    // reported as a lack of permission.
    if (QString::fromStdString(t["CODIGO_ESPECIE"].asString()).trimmed().isEmpty())
        throw Refusal(ui::u("Espécie de Título não permitida para o usuário! Por favor, verifique!").toStdString(),
                      Refusal::Kind::Error);
    if (!emEdicao()) t.Edit();
    // In return mode the screen saves by its own path and closes at once; otherwise the base
    // form's save runs, which reaches Grava.
    if (modoDevolucao()) {
        Gravar(t);
        Close();
        return;
    }
    TF_DetailGrid2::B_GravaClick(Sender);
}

// Moves a portfolio value waiting in carteiraAGravar_ into the row just before a save, then
// recalculates the net amount that depends on the row. It is written once and forgotten; when the
// row is not being edited it stays waiting for a later save.
void TF_Titulo_Pagar_Detalhe::levaValorCarteira() {
    if (!carteiraAGravar_ || !emEdicao()) return;
    titulo()["VALOR_CARTEIRA"].setAsFloat(*carteiraAGravar_);
    carteiraAGravar_.reset();
    Calcula_Valor_Liquido();
}

// Saves in return mode. The row is posted to the update cache, then the cached changes and the
// unlinking of notes go to the database as one unit, and only after the unit is confirmed is the
// cache cleared. On success the row goes straight back into edit, so the screen can go on working
// with it.
void TF_Titulo_Pagar_Detalhe::Gravar(db::Query& Titulo) {
    // Inside the goods return's transaction a savepoint, else a transaction of its own: the row and
    // the notes' unlinking are written together or not at all.
    try {
        levaValorCarteira();
        Titulo.Post();
        db::UnidadeTransacao unidade(*Titulo.database(), "grava_titulo_pagar");
        Titulo.ApplyUpdates();
        executaDesvinculo();
        unidade.Confirma();
        // Comes after the confirmation because it discards the record of what was pending; done
        // earlier, a failure would leave changes that no retry could send.
        Titulo.CommitUpdates();
    } catch (...) {
        try {
            // Brings the row back into edit so the user can correct it and try again. A second
            // failure here is swallowed, so that the first error, the one that explains what
            // happened, is the one passed on.
            if (Titulo.State() == db::DataSetState::Browse) Titulo.Edit();
        } catch (...) {
        }
        throw;
    }
    // The mark is dropped only after success; after a failure the user's consent to unlink the
    // notes still stands for the next attempt.
    desvinculaNotas_ = false;
    Titulo.Edit();
}

// The base save runs the OnCommit handler set in FormCreate, which unlinks the notes inside the
// same transaction. The two flags change only after it returns, so an exception leaves the consent
// in place and gravou_ false for FormClose.
void TF_Titulo_Pagar_Detalhe::Grava() {
    levaValorCarteira();
    TF_DetailGrid2::Grava();
    desvinculaNotas_ = false;
    gravou_ = true;
}

void TF_Titulo_Pagar_Detalhe::GravaAntesDeParcelas() {
    // Instalments are built on a stored title, so it is saved first by whichever path the current
    // mode uses.
    if (modoDevolucao()) Gravar(titulo());
    else Grava();
}

// Unlinks the title's notes if the user agreed to it. The origin is tested again at the save,
// because the user may have gone back to M, T or A after agreeing, and those keep their notes. The
// mark is not cleared here; Grava and Gravar do that once the save has gone through.
void TF_Titulo_Pagar_Detalhe::executaDesvinculo() {
    if (!desvinculaNotas_ || !MainTable) return;
    const std::string o = (*MainTable)["ORIGEM"].asString();
    if (o == "M" || o == "T" || o == "A") return;
    DesvinculaNotasTitulo((*MainTable)["SEQUENCIAL_TITULO_PAGAR"].value());
}

} // namespace orbek
