/*
 * Builds and drives the detail form of a receivable title, from layout and data binding to field
 * locks, saving and refresh. It keeps no title query of its own: titulos() hands out the list
 * form's live query, so the list must be open before the form is shown. The constructor creates
 * the controls, LigaLista binds them, FormCreate loads settings, and FormShow opens the dependent
 * queries and applies the locks in sequence, where a later step can override an earlier one.
 * Saving passes through B_GravaClick, with a separate path in assistant mode, and FormClose uses
 * flags set during the session to decide how the list is searched again.
 */
#include "receivables/u_titulo_receber_novo_detalhe.h"

#include "frame/check_documento.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/db/errors.h"
#include "platform/report/display_format.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "receivables/telas_vizinhas_receber.h"
#include "receivables/u_gerar_parcelas_contas_receber.h"
#include "receivables/u_titulo_receber_novo.h"
#include "receivables/u_titulo_receber_novo_detalhe_instrucao.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPalette>

namespace orbek {

ui::FormRef<TF_Titulo_Receber_Novo_Detalhe> F_Titulo_Receber_Novo_Detalhe;

namespace {

using ui::u;


// The order is part of the contract: FormShow addresses pages by index in abas_, which is filled
// in this order. Index 3 is "Negociação", 7 is "Lucros e Perdas" and 8 is "Observações", so a tab
// inserted before them shifts which pages get hidden. The text also becomes part of each page's
// object name.
const char* const kAbasDetalheReceber[] = {"Documento", "Instruções", "Boleto", "Negociação", "Histórico Recebimento",
                                           "Conversão", "Serasa/PEFIN", "Lucros e Perdas", "Observações", "Comentários",
                                           "Comissão", "Hist. Cancelamento Baixa"};

} // namespace

// The order of the tests decides. Inserting wins over the origin, so a new title with origin "F"
// still gets Aberto. FuncionarioAltera counts only for origins other than "F", "M" and "P": an
// existing "D" title gives OutraOrigemAltera when it is true and OutraOrigemSemAlterar when it is
// false.
PerfilTituloReceber EscolhePerfilTituloReceber(bool Inserindo, const std::string& Origem, bool FuncionarioAltera) {
    if (Inserindo) return PerfilTituloReceber::Aberto;
    if (Origem == "F" || Origem == "M") return PerfilTituloReceber::Faturado;
    if (Origem == "P") return PerfilTituloReceber::Previsao;
    return FuncionarioAltera ? PerfilTituloReceber::OutraOrigemAltera : PerfilTituloReceber::OutraOrigemSemAlterar;
}

// Pairs of caption and stored ORIGEM value, in radio button order. The two functions below work by
// position, so the order matters: "Mensalidades" is slotted in before "Conversão", which therefore
// sits at index 5 without the academic setting and at index 6 with it.
std::vector<std::pair<std::string, std::string>> ItensOrigemTituloReceber(bool UtilizaAcademico) {
    std::vector<std::pair<std::string, std::string>> itens = {
        {"Diversos", "D"}, {"Previsões", "P"}, {"Faturamento", "F"}, {"Contrato", "T"}, {"Adiantamento", "A"}};
    if (UtilizaAcademico) itens.emplace_back("Mensalidades", "M");
    itens.emplace_back("Conversão", "O");
    return itens;
}

// True means the item can be chosen. Only the first two, "Diversos" and "Previsões", are ever
// opened, and only while inserting a title whose origin is not "F". With 6 items that gives true,
// true and four times false; an existing title gets false throughout, which fixes its origin.
std::vector<bool> OrigensHabilitadasTituloReceber(bool Inserindo, const std::string& Origem, int Itens) {
    std::vector<bool> h(static_cast<size_t>(Itens), false);
    if (Inserindo && Origem != "F")
        for (int i = 0; i < Itens && i < 2; ++i) h[static_cast<size_t>(i)] = true;
    return h;
}

// True means blocked here, the reverse of OrigensHabilitadasTituloReceber. Indices 2 to 5 are
// blocked whatever the title; a visible "F" title also loses 0 and 1, and 6 when the academic
// setting adds a seventh item. With 7 items and origin "D", the items left open are 0, 1 and 6.
std::vector<bool> OrigensBloqueadasEdicaoReceber(bool UtilizaAcademico, bool DetalheVisivel, const std::string& Origem,
                                                 int Itens) {
    std::vector<bool> b(static_cast<size_t>(Itens), false);
    const auto bloqueia = [&b](int i) {
        // An index past the end is dropped, so a list shorter than the fixed indices below does
        // not cause a write outside the vector.
        if (i < static_cast<int>(b.size())) b[static_cast<size_t>(i)] = true;
    };
    for (int i : {2, 3, 4, 5}) bloqueia(i);
    if (DetalheVisivel && Origem == "F") {
        bloqueia(0);
        bloqueia(1);
        if (UtilizaAcademico) bloqueia(6);
    }
    return b;
}

// Creates the controls and the fixed SQL but opens no query here; the controls built here get
// their data source later, in LigaLista. The pages must be in abas_ before FormShow, which indexes
// them.
TF_Titulo_Receber_Novo_Detalhe::TF_Titulo_Receber_Novo_Detalhe(QWidget* Owner) : TF_DetailGrid2(Owner) {
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"));
    setCaption(u("Detalhes do Título a Receber"));
    resize(900, 600);

    b_parcela = ToolBar1->addButton(QStringLiteral("b_parcela"), u("G&erar Parcelas"), u("Gera as parcelas do título"));
    B_EnviarAprovacao = ToolBar1->addButton(QStringLiteral("B_EnviarAprovacao"), u("Enviar Aprovação"), u("Envia o título para aprovação"));

    pnlTop = new ui::Panel(this, QStringLiteral("pnlTop"));
    auto* grade = new QGridLayout(pnlTop);
    // Rows close together: the form with all its header rows fits a 1000-pixel-high screen.
    grade->setVerticalSpacing(2);
    grade->setContentsMargins(6, 4, 6, 4);
    // Each field takes three grid columns, for label, edit and optional button, and three fields
    // fill a row, so the columns run from 0 to 8.
    int linha = 0, coluna = 0;
    // Creates one labelled edit at the next free cell, advances the cell and returns the edit.
    // Without a button the third column stays empty, which keeps the fields aligned. The label's
    // name is "Label_" plus the edit's name, and the lookups for Label4 and Label_Conta depend on
    // that.
    auto campo = [&](const char* nome, const char* rotulo, ui::SpeedButton** botao = nullptr, const char* nomeBotao = nullptr) {
        auto* l = new ui::Label(pnlTop, QStringLiteral("Label_") + u(nome), u(rotulo));
        auto* e = new ui::DBEdit(pnlTop, u(nome));
        l->setBuddy(e);
        grade->addWidget(l, linha, coluna);
        grade->addWidget(e, linha, coluna + 1);
        if (botao) {
            *botao = new ui::SpeedButton(pnlTop, u(nomeBotao), QStringLiteral("..."));
            grade->addWidget(*botao, linha, coluna + 2);
        }
        coluna += 3;
        if (coluna >= 9) {
            coluna = 0;
            ++linha;
        }
        return e;
    };
    DBEdit_EmpresaLocal = campo("DBEdit_EmpresaLocal", "Empresa Local", &b_empresa_local, "b_empresa_local");
    DBEdit_Empresa = campo("DBEdit_Empresa", "Empresa", &b_empresa, "b_empresa");
    DBEdit_Especie = campo("DBEdit_Especie", "Espécie", &b_especie, "b_especie");
    DBEdit_Numero = campo("DBEdit_Numero", "Número");
    DBEdit_Cliente = campo("DBEdit_Cliente", "Cliente", &b_cliente, "b_cliente");
    DBEdit_Emitente = campo("DBEdit_Emitente", "Emitente", &b_emitente, "b_emitente");
    DBEdit_Agente = campo("DBEdit_Agente", "Agente", &b_agente, "b_agente");
    DBEdit_Empenho = campo("DBEdit_Empenho", "Empenho", &b_empenho, "b_empenho");
    // campo returns only the edit, so the label is found again by its generated name. FormShow
    // changes its caption between "Conta Contábil" and "Empenho"; if the edit's name changes, this
    // string must follow, or the cast yields null and the caption stays as built.
    Label4 = qobject_cast<ui::Label*>(pnlTop->findChild<QWidget*>(QStringLiteral("Label_DBEdit_Empenho")));
    DBEdit_ObjetoCusto = campo("DBEdit_ObjetoCusto", "Objeto de Custo", &b_objeto_custo, "b_objeto_custo");
    DBEdit_EspecieCobranca = campo("DBEdit_EspecieCobranca", "Espécie Cobrança", &b_especie_cobranca, "b_especie_cobranca");
    DBEdit_Banco = campo("DBEdit_Banco", "Banco", &b_banco, "b_banco");
    DBEdit_NumeroConta = campo("DBEdit_NumeroConta", "Conta Corrente", &b_conta, "b_conta");
    // Found by name for the same reason as Label4, because FormShow hides the label together with
    // the account fields.
    Label_Conta = qobject_cast<ui::Label*>(pnlTop->findChild<QWidget*>(QStringLiteral("Label_DBEdit_NumeroConta")));
    DBEdit_NomeConta = campo("DBEdit_NomeConta", "Nome da Conta");
    DBEdit_Indice = campo("DBEdit_Indice", "Moeda", &b_indice, "b_indice");
    DBEdit_Valor = campo("DBEdit_Valor", "Valor");
    DBEdit_Multa = campo("DBEdit_Multa", "Multa");
    DBEdit_Mora = campo("DBEdit_Mora", "Mora Diária");
    DBEdit_Desconto = campo("DBEdit_Desconto", "Desconto");
    DBEdit_Despesas = campo("DBEdit_Despesas", "Despesas");
    // The dates are DBDateEdit controls, which campo does not create, so they are placed by hand
    // on a row of their own.
    Label5 = new ui::Label(pnlTop, QStringLiteral("Label5"), u("Emissão"));
    RedivaDBDateTimeEdit1 = new ui::DBDateEdit(pnlTop, QStringLiteral("RedivaDBDateTimeEdit1"));
    auto* lVo = new ui::Label(pnlTop, QStringLiteral("Label_VencimentoOriginal"), u("Vencimento Original"));
    RedivaDBDateTimeEdit2 = new ui::DBDateEdit(pnlTop, QStringLiteral("RedivaDBDateTimeEdit2"));
    auto* lV = new ui::Label(pnlTop, QStringLiteral("Label_Vencimento"), u("Vencimento"));
    DBDateEdit_Vencimento = new ui::DBDateEdit(pnlTop, QStringLiteral("DBDateEdit_Vencimento"));
    // Moves off the last, partly filled row. The 19 fields above fill rows 0 to 5 and put
    // "Despesas" alone on row 6, so the dates go to row 7, Label32 to row 8 and the origin group
    // to row 9. If the number of fields became a multiple of three, campo would already have moved
    // on and this step would leave an empty row.
    ++linha;
    grade->addWidget(Label5, linha, 0);
    grade->addWidget(RedivaDBDateTimeEdit1, linha, 1);
    grade->addWidget(lVo, linha, 3);
    grade->addWidget(RedivaDBDateTimeEdit2, linha, 4);
    grade->addWidget(lV, linha, 6);
    grade->addWidget(DBDateEdit_Vencimento, linha, 7);
    // Starts empty; FormShow puts the client's formatted CPF or CNPJ here, and B_NovoClick blanks
    // it.
    Label32 = new ui::Label(pnlTop, QStringLiteral("Label32"), QString());
    grade->addWidget(Label32, linha + 1, 0, 1, 3);
    RedivaDBRadioGroup1 = new ui::DBRadioGroup(pnlTop, QStringLiteral("RedivaDBRadioGroup1"), u("Origem"));
    grade->addWidget(RedivaDBRadioGroup1, linha + 2, 0, 1, 9);
    formLayout()->addWidget(pnlTop);

    pnlSituacaoAprovacao = new ui::Panel(this, QStringLiteral("pnlSituacaoAprovacao"));
    auto* sit = new QHBoxLayout(pnlSituacaoAprovacao);
    DBText_SituacaoAprovacao = new ui::DBText(pnlSituacaoAprovacao, QStringLiteral("DBText_SituacaoAprovacao"));
    sit->addWidget(DBText_SituacaoAprovacao);
    formLayout()->addWidget(pnlSituacaoAprovacao);

    Panel8 = new ui::Panel(this, QStringLiteral("Panel8"));
    auto* corr = new QHBoxLayout(Panel8);
    corr->addWidget(new ui::Label(Panel8, QStringLiteral("Label_Correspondente"), u("Correspondente")));
    DBEdit_BancoCorrespondente = new ui::DBEdit(Panel8, QStringLiteral("DBEdit_BancoCorrespondente"));
    DBEdit_NomeBancoCorrespondente = new ui::DBEdit(Panel8, QStringLiteral("DBEdit_NomeBancoCorrespondente"));
    DBEdit_ContaCorrespondente = new ui::DBEdit(Panel8, QStringLiteral("DBEdit_ContaCorrespondente"));
    DBEdit_NomeContaCorrespondente = new ui::DBEdit(Panel8, QStringLiteral("DBEdit_NomeContaCorrespondente"));
    // The correspondent fields are display only: ValidaContaCorrente fills them when it swaps
    // accounts. The panel stays hidden until a title has a correspondent account.
    for (ui::DBEdit* e : {DBEdit_BancoCorrespondente, DBEdit_NomeBancoCorrespondente, DBEdit_ContaCorrespondente,
                          DBEdit_NomeContaCorrespondente}) {
        e->setReadOnly(true);
        corr->addWidget(e);
    }
    Panel8->setVisible(false);
    formLayout()->addWidget(Panel8);

    PageControl1 = new ui::PageControl(this, QStringLiteral("PageControl1"));
    for (const char* aba : kAbasDetalheReceber) abas_.push_back(PageControl1->addPage(QStringLiteral("ts_") + u(aba), u(aba)));
    formLayout()->addWidget(PageControl1, 1);

    // Parameters of one company. It is closed and reopened with the title's CODIGO_EMPRESA in both
    // FormShow and AplicaPerfil, so neither relies on a result left over from another title.
    Q_Parametros.setName("Q_Parametros");
    Q_Parametros.SQL().Add("/*PRG #4050*/");
    Q_Parametros.SQL().Add("select codigo_especie_cobranca, juros_mora, obrig_aprov_receber_manuais");
    Q_Parametros.SQL().Add("  from orbek_fin.parametros where codigo_empresa = :codigo_empresa::double precision");
    Q_Parametro.setName("Q_Parametro");
    Q_Parametro.SQL().Add("select * from orbek_fin.parametros where codigo_empresa = :codigo_empresa::double precision");
    Q_Documento.setName("Q_Documento");
    Q_Documento.SQL().Add("select numero_documento from orbek_fin.v_relacionamento_titulo_receb");
    Q_Documento.SQL().Add(" where sequencial_titulo_receber = :sequencial::double precision");
    // Tells whether an account needs a cost centre and how many cost objects are linked to it. The
    // object's code is returned only when the count is exactly 1, where min() can only be that
    // one; with two linked objects the count is 2 and the code is null. The company test also
    // accepts accounts of a company that has the title's company as a branch.
    Q_ContaContabil.setName("Q_ContaContabil");
    Q_ContaContabil.SQL().Add("/*PRG #4050*/");
    Q_ContaContabil.SQL().Add("select e.codigo_empenho, cc.possui_centro_custo, co.qtde as possui_objeto_custo,");
    Q_ContaContabil.SQL().Add("       case when co.qtde = 1 then co.objeto end as codigo_objeto_custo,");
    Q_ContaContabil.SQL().Add("       cc.codigo_conta_contabil, cc.conta, oc.descricao");
    Q_ContaContabil.SQL().Add("  from orbek_ger.empenho e");
    Q_ContaContabil.SQL().Add("  join orbek_fis.conta_contabil cc on cc.conta = e.codigo_empenho");
    Q_ContaContabil.SQL().Add("  cross join lateral (select count(*) as qtde, min(x.codigo_objeto_custo) as objeto");
    Q_ContaContabil.SQL().Add("                        from orbek_fis.conta_contabil_objeto_custo x");
    Q_ContaContabil.SQL().Add("                       where x.codigo_conta_contabil = cc.codigo_conta_contabil) co");
    Q_ContaContabil.SQL().Add("  left join orbek_ger.objeto_custo oc on oc.codigo_objeto_custo = case when co.qtde = 1 then co.objeto end");
    Q_ContaContabil.SQL().Add(" where e.codigo_empenho = :codigo_empenho::double precision");
    Q_ContaContabil.SQL().Add("   and (cc.codigo_empresa = :codigo_empresa::double precision");
    Q_ContaContabil.SQL().Add("        or cc.codigo_empresa in (select f.codigo_empresa from orbek_fis.filial f");
    Q_ContaContabil.SQL().Add("                                  where f.codigo_empresa_filial = :codigo_empresa::double precision))");

    // Runs once PageControl1 and abas_ are complete. LigaLista later binds further controls such
    // as edtCedente and DBLookupComboBox3, which must exist by then.
    criaAbas();
    criaCampos();
    criaAprovacao();
    criaBoleto();
    criaInstrucoes();

    b_parcela->OnClick = ui::handler(this, &TF_Titulo_Receber_Novo_Detalhe::b_parcelaClick);
}

// Points the form at the list's query and data source. Raw addresses of the list's members are
// stored, so the list has to outlive its use by this form. Every control in the table must already
// have been created, because the loop dereferences it without a test.
void TF_Titulo_Receber_Novo_Detalhe::LigaLista(TF_Titulo_Receber_Novo& Lista) {
    MainTable = &Lista.Q_Titulo_Receber;
    const std::pair<ui::DataAware*, const char*> ligacoes[] = {
        {DBEdit_EmpresaLocal, "CODIGO_EMPRESA_LOCAL"}, {DBEdit_Empresa, "CODIGO_EMPRESA"},
        {DBEdit_Especie, "CODIGO_ESPECIE"}, {DBEdit_Numero, "NUMERO_TITULO"}, {DBEdit_Cliente, "CODIGO_CLIENTE"},
        {DBEdit_Emitente, "CODIGO_CLIENTE_EMITENTE"}, {DBEdit_Agente, "CODIGO_REPRESENTANTE"},
        {DBEdit_Empenho, "CODIGO_EMPENHO"}, {DBEdit_ObjetoCusto, "CODIGO_OBJETO_CUSTO"},
        {DBEdit_EspecieCobranca, "ID_ESPECIE_COBRANCA"}, {DBEdit_Banco, "CODIGO_BANCO"}, {DBEdit_NumeroConta, "NUMERO_CONTA"},
        {DBEdit_NomeConta, "NOME_CONTA_CORRENTE"}, {DBEdit_Indice, "CODIGO_INDICE"}, {DBEdit_Valor, "VALOR"},
        {DBEdit_Multa, "MULTA"}, {DBEdit_Mora, "MORA_DIARIA"}, {DBEdit_Desconto, "DESCONTO"}, {DBEdit_Despesas, "DESPESAS"},
        {RedivaDBDateTimeEdit1, "DATA_EMISSAO"}, {RedivaDBDateTimeEdit2, "DATA_VENCIMENTO_ORIGINAL"},
        {DBDateEdit_Vencimento, "DATA_VENCIMENTO"}, {RedivaDBRadioGroup1, "ORIGEM"},
        {DBText_SituacaoAprovacao, "DESCRICAO_SITUACAO_APROVACAO"},
        {DBEdit_BancoCorrespondente, "BANCO_CORRESPONDENTE"}, {DBEdit_NomeBancoCorrespondente, "NOME_BANCO_CORRESPONDENTE"},
        {DBEdit_ContaCorrespondente, "NUMERO_CONTA_CORRES"}, {DBEdit_NomeContaCorrespondente, "NOME_CONTA_CORRES"},
        {edtCedente, "CODIGO_CEDENTE"}, {DBDateEdit_Desconto, "DATA_DESCONTO"}, {DBText_CotacaoDia, "COTACAO_DIA"},
        {DBLookupComboBox3, "CODIGO_INDICE_LUCRO_PERDA"}};
    // The edits, dates, radio group and texts are handled alike through their common DataAware
    // base; a new bound field needs only another pair in the table.
    for (const auto& [controle, campo] : ligacoes) {
        controle->setDataSource(&Lista.DS_Titulo_Receber);
        controle->setDataField(u(campo));
    }
    // The receipt footer's values of the title row.
    for (const char* nome : {"DBText_ValorOriginal", "DBText_ValorAberto", "DBText_ValorAtualizado", "DBText_TotalConvertido",
                             "DBText_AtualizadoDolar", "DBText_AbertoDolar", "DBText_CotacaoHoje", "DBText_ValorCambio"})
        if (auto* t = findChild<ui::DBText*>(u(nome))) t->setDataSource(&Lista.DS_Titulo_Receber);
}

// Single way to the title row. It throws a Refusal when the list form is gone, so callers need no
// null test of their own. The reference is to the list's live query: closing or moving it, as
// b_parcelaClick does, changes the row that the whole form sees.
db::Query& TF_Titulo_Receber_Novo_Detalhe::titulos() {
    if (!F_Titulo_Receber_Novo) throw Refusal("A lista de títulos a receber não está aberta.");
    return F_Titulo_Receber_Novo->Q_Titulo_Receber;
}

// True while the return-title assistant is in charge. Saving, leaving and closing then skip the
// base form's handling, because the assistant controls the transaction.
bool TF_Titulo_Receber_Novo_Detalhe::ModoAssistente() const { return TelasVizinhas().TituloDevolucao(); }

void TF_Titulo_Receber_Novo_Detalhe::FormCreate(QObject* Sender) {
    TF_DetailGrid2::FormCreate(Sender);
    QStringList itens, valores;
    // Captions and values are appended in step, so index n in one list matches index n in the
    // other; the radio group relies on that to turn a choice into an ORIGEM value.
    for (const auto& [caption, valor] : ItensOrigemTituloReceber(LeConfiguracao("UTILIZA_ACADEMICO").toDouble() == 1)) {
        itens << u(caption.c_str());
        valores << u(valor.c_str());
    }
    RedivaDBRadioGroup1->setItems(itens);
    RedivaDBRadioGroup1->setValues(valores);
    ImpressaoBoletoPelaTelaTituloReceber = false;
    vErroHomologacao = false;
    // Both settings are reduced to exactly 1 or 0, so any value other than 1 counts as off.
    // FormShow reads them again, so a change takes effect at the next showing.
    plano_contas_unificado = LeConfiguracao("PLANO_CONTAS_UNIFICADO").toDouble() == 1 ? 1 : 0;
    nUtilizaEmpresaLocal = LeConfiguracao("UTILIZA_EMPRESA_LOCAL").toDouble() == 1 ? 1 : 0;
    // A note link left by the post is written after the title row, inside the save's transaction.
    // The observation rows are written with the title.
    OnCommit = [this](bool Exclusao) {
        // Deleting a title skips both steps. In assistant mode the base save is not called, so
        // B_GravaClick performs the same two steps in the same order itself.
        if (!Exclusao && F_Titulo_Receber_Novo) F_Titulo_Receber_Novo->GravaVinculoPendente();
        if (!Exclusao) GravaObservacoes();
    };
}

// One switch for two kinds of lock. A DBEdit becomes read-only and takes the button colour but
// stays enabled, while any other widget is disabled. Code that asks whether a field takes input
// must therefore test isReadOnly() as well as isEnabled(). A null widget is ignored.
void TF_Titulo_Receber_Novo_Detalhe::editavel(QWidget* w, bool Editavel) {
    if (!w) return;
    if (auto* e = qobject_cast<ui::DBEdit*>(w)) {
        e->setReadOnly(!Editavel);
        e->setColor(Editavel ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
    } else {
        w->setEnabled(Editavel);
    }
}

// Sets the starting locks for the chosen profile. Only the widgets named in a case are touched;
// the others keep the state they had, including the state left by a title shown earlier. FormShow
// refines the result afterwards, so a rule that must win belongs after this call.
void TF_Titulo_Receber_Novo_Detalhe::AplicaPerfil(PerfilTituloReceber Perfil) {
    // With data replication in use, the company is locked in every profile except Aberto, which
    // opens it regardless.
    const bool empresaLivre = LeConfiguracao("UTILIZA_REPLICACAO_DADOS").toDouble() != 1;
    const std::vector<QWidget*> datas = {RedivaDBDateTimeEdit1, RedivaDBDateTimeEdit2, DBDateEdit_Vencimento};
    const auto todos = [&](std::initializer_list<QWidget*> ws, bool e) {
        for (QWidget* w : ws) editavel(w, e);
    };
    switch (Perfil) {
    case PerfilTituloReceber::Aberto:
        todos({DBEdit_Banco, DBEdit_EspecieCobranca, DBEdit_Multa, DBEdit_Mora, DBEdit_Desconto, DBEdit_Despesas,
               DBEdit_Empresa, DBEdit_Especie, DBEdit_Numero, DBEdit_Agente, DBEdit_Empenho, DBEdit_ObjetoCusto, DBEdit_Valor,
               DBEdit_Indice, DBEdit_Cliente, b_banco, b_especie_cobranca, b_empresa, b_especie, b_agente, b_empenho,
               b_objeto_custo, b_indice, b_cliente, b_conta, b_emitente},
              true);
        for (QWidget* w : datas) editavel(w, true);
        return;
    case PerfilTituloReceber::Faturado: {
        editavel(DBEdit_Banco, true);
        todos({DBEdit_Empresa, b_empresa}, empresaLivre);
        // The value of a billed title can be changed only while the outgoing invoice screen
        // reports itself open.
        editavel(DBEdit_Valor, TelasVizinhas().FaturamentoNotaSaidaAberta());
        todos({DBEdit_Numero, DBEdit_Agente, DBEdit_Cliente, DBEdit_Empenho, DBEdit_ObjetoCusto, DBEdit_Indice, b_agente,
               b_cliente, b_empenho, b_indice, b_objeto_custo},
              false);
        for (QWidget* w : datas) editavel(w, false);
        db::Query& t = titulos();
        Q_Parametros.Close();
        Q_Parametros.ParamByName("codigo_empresa").setValue(t["CODIGO_EMPRESA"].value());
        Q_Parametros.Open();
        // Applies only when the company has a parameter row whose charge type is 0. Otherwise the
        // daily interest and charge type fields are left as they were.
        if (!Q_Parametros.IsEmpty() && Q_Parametros["CODIGO_ESPECIE_COBRANCA"].asFloat() == 0) {
            // An integrated title has all three marks: origin "F", an integration date and a
            // record number from the older system. An "M" title shares this profile but can never
            // meet the test.
            const bool integrado = t["ORIGEM"].asString() == "F" && !t["DATA_INTEGRACAO"].isNull() &&
                                   !t["NUMERO_RECNO_DATAFLEX"].asString().empty();
            todos({DBEdit_Mora, DBEdit_EspecieCobranca, b_especie_cobranca}, integrado);
            // Reopens the client and agent that were locked a few lines above, so this has to stay
            // after that block.
            if (integrado) todos({DBEdit_Cliente, b_cliente, DBEdit_Agente, b_agente}, true);
        }
        return;
    }
    // The two profiles differ only in the client, which a "P" title keeps locked.
    case PerfilTituloReceber::Previsao:
    case PerfilTituloReceber::OutraOrigemAltera:
        todos({DBEdit_Especie, DBEdit_Numero, DBEdit_Agente, DBEdit_Empenho, DBEdit_ObjetoCusto, DBEdit_Indice, DBEdit_Valor,
               DBEdit_Mora, DBEdit_EspecieCobranca, b_especie, b_especie_cobranca, b_agente, b_empenho, b_indice,
               b_objeto_custo},
              true);
        for (QWidget* w : datas) editavel(w, true);
        todos({DBEdit_Empresa, b_empresa}, empresaLivre);
        todos({DBEdit_Cliente, b_cliente}, Perfil == PerfilTituloReceber::OutraOrigemAltera);
        return;
    case PerfilTituloReceber::OutraOrigemSemAlterar:
        todos({DBEdit_Numero, DBEdit_Agente, DBEdit_Cliente, DBEdit_Empenho, DBEdit_ObjetoCusto, DBEdit_Indice, DBEdit_Valor,
               DBEdit_Mora, DBEdit_EspecieCobranca, b_especie_cobranca, b_agente, b_cliente, b_empenho, b_indice,
               b_objeto_custo},
              false);
        for (QWidget* w : datas) editavel(w, false);
        todos({DBEdit_Empresa, b_empresa}, empresaLivre);
        return;
    }
}

// Prepares the form for the current row. AplicaPerfil lays down the general locks and the steps
// after it narrow or reopen single fields, so moving a step can change the outcome. The step
// numbers in the comments are labels, not the running order: 24 runs after 26, and 23 runs last.
void TF_Titulo_Receber_Novo_Detalhe::FormShow(QObject* Sender) {
    db::Query& t = titulos();
    const bool inserindo = t.State() == db::DataSetState::Insert;
    // 1-2
    PesquisarConta = false;
    mora = multa = 0;
    plano_contas_unificado = LeConfiguracao("PLANO_CONTAS_UNIFICADO").toDouble() == 1 ? 1 : 0;
    nUtilizaEmpresaLocal = LeConfiguracao("UTILIZA_EMPRESA_LOCAL").toDouble() == 1 ? 1 : 0;
    if (Label4) Label4->setText(plano_contas_unificado == 1 ? u("Conta Contábil") : u("Empenho"));
    // 3
    Q_Documento.Close();
    Q_Documento.ParamByName("sequencial").setValue(t["CHAVE"].value());
    Q_Documento.Open();
    Q_Parametros.Close();
    Q_Parametros.ParamByName("codigo_empresa").setValue(t["CODIGO_EMPRESA"].value());
    Q_Parametros.Open();
    // Needs a parameter row that holds 0; a company without a row keeps the caption "Emissão".
    const bool semEspecie = !Q_Parametros.IsEmpty() && Q_Parametros["CODIGO_ESPECIE_COBRANCA"].asFloat() == 0;
    Label5->setText(semEspecie ? u("Movimento") : u("Emissão"));
    // 4
    FirstTabField = DBEdit_EmpresaLocal;
    // With the boleto printing flag set, the base showing is skipped, and so is the focus step at
    // the end. MainTable is assigned afterwards so that both paths end with the same table.
    if (!ImpressaoBoletoPelaTelaTituloReceber) TF_DetailGrid2::FormShow(Sender);
    MainTable = &t;
    // 5-6
    if (!inserindo && plano_contas_unificado == 1) verifica_conta_contabil(t["CODIGO_EMPENHO"].asFloat());
    // Set on every showing, in both directions, so the panel does not stay open from a previous
    // title.
    Panel8->setVisible(!t["SEQ_CONTA_CORRESPONDENTE"].isNull());
    // 7: instructions, observations, the follow-up dialog; receipt history, negotiation; tabs by the settings.
    auto aba = [this](int i) { return abas_[static_cast<size_t>(i)]; };
    AbreInstrucoes();
    AbreObservacoes();
    // The old dialog is freed and a new one created at each showing, so there is one instance at a
    // time, tied to the current Ds_Comentario.
    if (F_Acompanhamento_Titulo_Receber) F_Acompanhamento_Titulo_Receber->Free();
    F_Acompanhamento_Titulo_Receber = ui::create<TF_Acompanhamento_Titulo_Receber>(this);
    F_Acompanhamento_Titulo_Receber->Liga(Ds_Comentario);
    AbreHistoricoRecebimento();
    // AbreBordero both opens the negotiation data and tells whether the tab has a reason to be
    // seen.
    PageControl1->setPageVisible(aba(3), AbreBordero());
    Q_IndiceLucroPerda.Close();
    Q_IndiceLucroPerda.Open();
    PageControl1->setPageVisible(aba(8), LeConfiguracao("CODIGO_COOPERATIVA").toDouble() > 0);
    PageControl1->setPageVisible(aba(7), LeConfiguracao("CONTROLA_LUCRO_PERDA").toDouble() == 1);
    // 8
    const db::Value cgc = BuscaCampo("orbek_fin.cliente", "cgc", "codigo_cliente", "", t["CODIGO_CLIENTE"].value());
    // A client without a number, or a title without a client, leaves the label blank.
    Label32->setText(cgc.isNullOrEmpty() ? QString() : QString::fromStdString(FormataCPFCNPJ(cgc.toString())));
    PageControl1->setActivePage(aba(0));
    // 9
    if (!t["CODIGO_EMPENHO"].isNull()) DBEdit3Exit(DBEdit_Empenho);
    // The enter and exit handlers are called by hand because opening a title does not take the
    // user through these fields. Enter comes before exit, as it would with real focus.
    DBEdit27Enter(DBEdit_Banco);
    DBEdit27Exit(DBEdit_Banco);
    DBEdit30Exit(DBEdit_Empresa);
    // 10: the discount-date rule, then the locks the title's instructions put on it.
    AjustaDataDesconto();
    AplicaBloqueiosInstrucao();
    // 11
    bool altera = false;
    if (!inserindo) {
        // Looked up only for an existing title, since the Aberto profile ignores it. Only the text
        // "1" grants the change; no employee row for the database user means no permission.
        const db::Value v = BuscaCampo("orbek_rh.funcionario", "alterar_titulo", "username", "", db::Value(UsuarioBanco()));
        altera = !v.isNullOrEmpty() && v.toString() == "1";
    }
    AplicaPerfil(EscolhePerfilTituloReceber(inserindo, t["ORIGEM"].asString(), altera));
    // 12
    if (t["ORIGEM"].asString() == "D" && !t["ID_ESPECIE_COBRANCA"].isNull()) {
        const db::Value tipo = BuscaCampo("orbek_fin.especie_cobranca", "tipo", "id_especie_cobranca", "",
                                          t["ID_ESPECIE_COBRANCA"].value());
        // A charge type "CO" without a correspondent bank locks the bank. In the other cases the
        // bank is opened again, even if the profile had left its button locked.
        const bool bloqueia = tipo.toString() == "CO" && t["BANCO_CORRESPONDENTE"].isNull();
        editavel(DBEdit_Banco, !bloqueia);
        editavel(b_banco, !bloqueia);
    }
    // 13
    gerou_parcela = false;
    gerou_abatimento_integral = false;
    // 14: titles integrated from the older system keep an editable number under METODO_C.
    if (F_Titulo_Receber_Novo && F_Titulo_Receber_Novo->CALCULO_FATURAMENTO == "METODO_C" && !inserindo) {
        // Read straight from the table with a local query rather than from the list's row. A
        // record number alone is enough; an integration date counts only with origin "F".
        db::Query q;
        q.SQL().Add("select numero_recno_dataflex, data_integracao, origem from orbek_fin.titulo_receber");
        q.SQL().Add(" where sequencial_titulo_receber = :sequencial::double precision");
        q.ParamByName("sequencial").setValue(t["CHAVE"].value());
        q.Open();
        if (!q.IsEmpty() && (!q["NUMERO_RECNO_DATAFLEX"].asString().empty() ||
                             (!q["DATA_INTEGRACAO"].isNull() && q["ORIGEM"].asString() == "F")))
            editavel(DBEdit_Numero, true);
    }
    // 15
    if (RedivaDBRadioGroup1->ItemIndex() == 0) {
        // Index 0 is "Diversos". For other origins the issuer field is left as the earlier steps
        // set it.
        const bool emitente = LeConfiguracao("UTILIZA_EMITENTE_TITULO").toDouble() != 0;
        editavel(DBEdit_Emitente, emitente);
        editavel(b_emitente, emitente);
    }
    // 16
    const bool conta = LeConfiguracao("CONTA_CORRENTE_TITULO_RECEBER").toDouble() == 1;
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit_NumeroConta, b_conta, DBEdit_NomeConta, Label_Conta})
        if (w) w->setVisible(conta);
    // 17
    const bool indiceEstrangeiro = !t["CODIGO_INDICE"].isNull() && !(t["CODIGO_INDICE"].value() == LeConfiguracao("MOEDA_NACIONAL"));
    // The day's rate is shown only for a currency other than MOEDA_NACIONAL; a title without a
    // currency counts as national here.
    Label_CotacaoDia->setVisible(indiceEstrangeiro);
    DBText_CotacaoDia->setVisible(indiceEstrangeiro);
    // This step can only tighten: if the currency button is already locked, that lock stands.
    // Otherwise the currency is locked as soon as the title has a receipt row.
    if (b_indice->isEnabled()) {
        const bool recebido = Q_Baixa.Active() && !Q_Baixa.IsEmpty();
        editavel(DBEdit_Indice, !recebido);
        editavel(b_indice, !recebido);
    }
    // 18
    LegendasRodape();
    DBEdit30Exit(DBEdit_Empresa);
    // 19
    if (t.State() == db::DataSetState::Edit) {
        const db::Value adiantamento = BuscaCampo("orbek_fin.adiantamento_resarcimento", "id_adiantamento_fornecedor",
                                                  "sequencial_titulo_receber", "", t["CHAVE"].value());
        // A title tied to an advance reimbursement keeps its client, whatever the profile allowed.
        if (!adiantamento.isNullOrEmpty()) {
            editavel(DBEdit_Cliente, false);
            editavel(b_cliente, false);
        }
    }
    // 20
    old_banco = t["CODIGO_BANCO"].asFloat();
    // Together with old_banco this is the reference ValidaContaCorrente compares against. It is
    // taken after the handlers above have run, so values they set do not count as a change made by
    // the user.
    old_conta = t["SEQUENCIAL_CONTA_CORRENTE"].asFloat();
    // 21
    const std::vector<bool> origens =
        OrigensHabilitadasTituloReceber(inserindo, t["ORIGEM"].asString(), RedivaDBRadioGroup1->items().size());
    // The vector has as many entries as the radio group has items, because the group's own size
    // was passed in.
    for (size_t i = 0; i < origens.size(); ++i) RedivaDBRadioGroup1->setItemEnabled(static_cast<int>(i), origens[i]);
    // 25
    if (t["SEQUENCIAL_ROMANEIO"].asFloat() != 0)
        for (QWidget* w : std::initializer_list<QWidget*>{RedivaDBRadioGroup1, DBEdit_Cliente, b_cliente, DBEdit_EmpresaLocal,
                                                          b_empresa_local, DBEdit_Empresa, b_empresa})
            editavel(w, false);
    // 26
    editavel(RedivaDBDateTimeEdit1, F_Titulo_Receber_Novo && F_Titulo_Receber_Novo->habilitarDataEmissao(t));
    // 24: the boleto list and the sales parameters.
    AbreBoletos();
    // 27-28: approval; a manual title out of "P" is locked, else the card-payment rule applies.
    ConfiguraAprovacao();
    // Only a filled situation other than "P" locks the title; a blank one goes on to the card
    // rule, just as "P" does. It comes after the other locks so that they cannot reopen what it
    // closes.
    if (t["MANUAL"].asFloat() == 1 && t["ORIGEM"].asString() == "D" && !t["SITUACAO_APROVACAO"].asString().empty() &&
        t["SITUACAO_APROVACAO"].asString() != "P")
        LiberaCamposTitulo(false);
    else
        AplicaRegraCartao();
    // 29
    pnlComissaoTransferida->setVisible(false);
    // 23: the first field that takes input.
    if (!ImpressaoBoletoPelaTelaTituloReceber)
        for (ui::DBEdit* e : {DBEdit_EmpresaLocal, DBEdit_Empresa, DBEdit_Especie, DBEdit_Numero, DBEdit_Cliente, DBEdit_Emitente,
                              DBEdit_Agente, DBEdit_Empenho, DBEdit_ObjetoCusto, DBEdit_EspecieCobranca, DBEdit_Banco,
                              DBEdit_NumeroConta, DBEdit_Indice, DBEdit_Valor, DBEdit_Multa, DBEdit_Mora})
            if (e->isVisible() && e->isEnabled() && !e->isReadOnly()) {
                // Runs after all the locks because it looks for the first field that is visible,
                // enabled and not read-only. For an insertion with local company in view this is
                // normally the first entry; otherwise the search moves down the list and stops at
                // the first match.
                e->setFocus();
                break;
            }
}

// The footer captions are restored even when the list is gone; everything after the null test
// needs the list.
void TF_Titulo_Receber_Novo_Detalhe::FormClose(QObject* Sender, ui::CloseAction& Action) {
    if (!ModoAssistente()) TF_DetailGrid2::FormClose(Sender, Action);
    RestauraLegendasRodape();
    TF_Titulo_Receber_Novo* l = F_Titulo_Receber_Novo;
    if (!l) return;
    if (gerou_abatimento_integral) l->Pesquisa();
    // b_parcelaClick left the list query filtered on a single title. Here the key goes back to 0
    // and the filters on screen are reset before searching, so the new instalments are not hidden
    // by an old filter.
    if (gerou_parcela) {
        l->Q_Titulo_Receber.Close();
        l->Q_Titulo_Receber.ParamByName("CHAVE").setAsFloat(0);
        l->DBLookupComboBox1->setItemIndex(l->DBLookupComboBox1->findText(QStringLiteral("<Todas>")));
        l->CheckBox1->setChecked(true);
        l->CheckBox2->setChecked(false);
        l->CheckBox3->setChecked(false);
        l->ComboBox1->setItemIndex(0);
        // The change handler is called explicitly so that whatever depends on the combo box
        // follows the index just set, before the search runs.
        l->ComboBox1Change(l->ComboBox1);
        l->Word_Search->setText(QString());
        l->Pesquisa();
    }
    // Cleared at every close so that the next title does not inherit the advance of this one.
    l->id_adiantamento_fornecedor = 0;
}

// After the base form starts the new record, the leftovers of the previous title are removed: its
// tax number, its interest and fine values and its advance. The company is reopened because the
// earlier title's profile may have locked it.
void TF_Titulo_Receber_Novo_Detalhe::B_NovoClick(QObject* Sender) {
    TF_DetailGrid2::B_NovoClick(Sender);
    Label32->setText(QString());
    b_parcela->setEnabled(true);
    mora = multa = 0;
    editavel(DBEdit_Empresa, true);
    editavel(b_empresa, true);
    if (F_Titulo_Receber_Novo) F_Titulo_Receber_Novo->id_adiantamento_fornecedor = 0;
}

// ExecutaOnExit comes first on both paths, before any data is posted. The normal path then leaves
// the transaction to the base form, which reaches the extra rows through OnCommit.
void TF_Titulo_Receber_Novo_Detalhe::B_GravaClick(QObject* Sender) {
    ExecutaOnExit();
    if (ModoAssistente()) {
        // The wizard owns the transaction and commits later; the post runs the record checks.
        db::Query& t = titulos();
        if (t.State() == db::DataSetState::Edit || t.State() == db::DataSetState::Insert) t.Post();
        // Runs even when nothing needed posting, so changes already posted to the cache are still
        // sent. The link and the observations follow because they belong to the title row and need
        // it written first.
        t.ApplyUpdates();
        if (F_Titulo_Receber_Novo) F_Titulo_Receber_Novo->GravaVinculoPendente();
        GravaObservacoes();
        Close();
        return;
    }
    TF_DetailGrid2::B_GravaClick(Sender);
}

// In assistant mode the form just closes, without the base form's exit handling.
void TF_Titulo_Receber_Novo_Detalhe::B_SairClick(QObject* Sender) {
    if (ModoAssistente()) {
        Close();
        return;
    }
    TF_DetailGrid2::B_SairClick(Sender);
}

// Saves the title, lets the instalment dialog work on it, then moves the form to the resulting
// title. The list query is left filtered on that one key, and gerou_parcela tells FormClose to
// undo this.
void TF_Titulo_Receber_Novo_Detalhe::b_parcelaClick(QObject*) {
    // Both the field and the text on screen are tested: a user who has just emptied the edit may
    // still have the old value in the field.
    if (titulos()["VALOR"].isNull() || DBEdit_Valor->text().trimmed().isEmpty()) {
        ui::error(u("Valor deve ser digitado !"));
        DBEdit_Valor->setFocus();
        return;
    }
    db::Query& t = titulos();
    // Pending changes are saved before the dialog opens, so the instalments start from the stored
    // title.
    if (t.State() == db::DataSetState::Edit || t.State() == db::DataSetState::Insert) Grava();
    // The dialog is created once and reused, which is why its labels, count and choices are all
    // reset below before each use.
    TF_GerarParcelasContasReceber* dlg = F_GerarParcelasContasReceber;
    if (!dlg) F_GerarParcelasContasReceber = dlg = ui::create<TF_GerarParcelasContasReceber>(this);
    const db::DateTime original = t["DATA_VENCIMENTO_ORIGINAL"].asDateTime();
    // Day and month are padded to two digits and the year to four, so day 5 of month 3 starts with
    // "05/03/". A title without an original due date gives an empty label.
    dlg->Label3->setText(t["DATA_VENCIMENTO_ORIGINAL"].isNull()
                             ? QString()
                             : QStringLiteral("%1/%2/%3")
                                   .arg(original.day(), 2, 10, QLatin1Char('0'))
                                   .arg(original.month(), 2, 10, QLatin1Char('0'))
                                   .arg(original.year(), 4, 10, QLatin1Char('0')));
    dlg->Label7->setText(report::formatFloat(t["VALOR"].asFloat(), QStringLiteral("##,###,##0.00")));
    dlg->Edit1->setText(QStringLiteral("1"));
    for (QWidget* w : std::initializer_list<QWidget*>{dlg->Label5, dlg->Label8, dlg->Label6, dlg->DBText1}) w->setVisible(false);
    dlg->RedivaRadioGroup1->setItemIndex(1);
    dlg->RedivaRadioGroup1Click(dlg->RedivaRadioGroup1);
    dlg->ShowModal();
    // Must be read before the query is closed, since the fallback is the key of the current row. A
    // nonzero v_new_sequencial means that the dialog supplied another title to show.
    const double chave = dlg->v_new_sequencial != 0 ? dlg->v_new_sequencial : t["CHAVE"].asFloat();
    t.Close();
    t.ParamByName("EMPRESA").setAsInteger(0);
    t.ParamByName("CHAVE").setAsFloat(chave);
    for (const char* s : {"ABERTO", "LIQUIDADO", "VENCIDO"}) t.ParamByName(s).setAsString("S");
    t.Open();
    // Puts the title back into edit state so that the user can go on working; if no row came back,
    // the query stays as opened.
    if (!t.IsEmpty()) t.Edit();
    PageControl1->setActivePage(abas_.front());
    if (RedivaDBDateTimeEdit2->isVisible()) RedivaDBDateTimeEdit2->setFocus();
    gerou_parcela = true;
}

// Checks the bank and account chosen for the title and fills in the dependent fields, swapping to
// the correspondent account where one applies. A refusal leaves through Abort, so the lines after
// a recusa call rely on it not returning. A title with DATA_BAIXA set skips the checks and only
// renews the reference values.
void TF_Titulo_Receber_Novo_Detalhe::ValidaContaCorrente() {
    db::Query& t = titulos();
    new_banco = t["CODIGO_BANCO"].asFloat();
    new_conta = t["SEQUENCIAL_CONTA_CORRENTE"].asFloat();
    // Field values can be set only in edit or insert state; an insertion in progress is left as it
    // is.
    const auto emEdicao = [&t] {
        if (t.State() != db::DataSetState::Edit && t.State() != db::DataSetState::Insert) t.Edit();
    };
    // Shows the message, removes the rejected account key and returns focus to the field. With
    // aviso true it is a warning and the account name is kept; with false it is an error and the
    // name goes too. Since Abort skips the end of the method, old_banco and old_conta still hold
    // the last accepted pair.
    const auto recusa = [&](const char* mensagem, bool aviso) {
        PesquisarConta = true;
        if (aviso) ui::warning(u(mensagem));
        else ui::error(u(mensagem));
        emEdicao();
        t["SEQUENCIAL_CONTA_CORRENTE"].clear();
        if (!aviso) t["NOME_CONTA_CORRENTE"].clear();
        if (DBEdit_NumeroConta->isVisible() && DBEdit_NumeroConta->isEnabled()) DBEdit_NumeroConta->setFocus();
        Abort();
    };
    if (t["DATA_BAIXA"].isNull()) {
        // Either part counts as a change: the same account key under another bank has to be
        // checked again.
        const bool mudou = new_conta != old_conta || new_banco != old_banco;
        if (!t["NUMERO_CONTA"].isNull() && mudou) {
            db::Query q;
            q.SQL().Add("/*PRG #4049*/");
            q.SQL().Add("select cc.sequencial_conta_corrente, cc.nome, cc.codigo_empresa,");
            q.SQL().Add("       coalesce(cc.seq_conta_correspondente, 0) as seq_conta_correspondente,");
            q.SQL().Add("       cr.numero_conta as numero_conta_corres, cr.codigo_banco as banco_corres,");
            q.SQL().Add("       coalesce(b.banco_correspondente, 0) as banco_correspondente");
            q.SQL().Add("  from orbek_fin.conta_corrente cc");
            q.SQL().Add("  join orbek_fin.banco b on b.codigo_banco = cc.codigo_banco");
            q.SQL().Add("  left join orbek_fin.agencia ag on ag.sequencial_agencia = cc.sequencial_agencia");
            q.SQL().Add("  left join orbek_fin.conta_corrente cr on cr.sequencial_conta_corrente = cc.seq_conta_correspondente");
            // Account and bank are matched together, so an account that exists under another bank
            // returns no row and is refused below.
            q.SQL().Add(" where cc.sequencial_conta_corrente = :CONTA::double precision");
            q.SQL().Add("   and cc.codigo_banco = :BANCO::double precision");
            q.ParamByName("CONTA").setAsFloat(new_conta);
            q.ParamByName("BANCO").setAsFloat(new_banco);
            q.Open();
            if (q.IsEmpty()) recusa("Conta corrente inválida ou não pertence ao banco informado!", false);
            // The account's company matters only when local companies are in use; otherwise an
            // account of another company is accepted.
            if (nUtilizaEmpresaLocal == 1 && q["CODIGO_EMPRESA"].asFloat() != t["CODIGO_EMPRESA_LOCAL"].asFloat())
                recusa("A Conta Corrente informada pertence a outra empresa. Por favor verifique!", false);
            emEdicao();
            t["NOME_CONTA_CORRENTE"].setValue(q["NOME"].value());
            const double correspondente = q["SEQ_CONTA_CORRESPONDENTE"].asFloat();
            // Without a flagged bank or without a linked account the chosen account is used
            // directly and the correspondent key and bank are cleared. Example of the other
            // branch: account 10 of bank 5, linked to account 20 of bank 7, leaves the title on
            // account 20 and bank 7, with 10 and 5 stored as correspondent.
            if (q["BANCO_CORRESPONDENTE"].asFloat() != 1 || correspondente == 0) {
                t["SEQUENCIAL_CONTA_CORRENTE"].setValue(q["SEQUENCIAL_CONTA_CORRENTE"].value());
                t["SEQ_CONTA_CORRESPONDENTE"].clear();
                t["BANCO_CORRESPONDENTE"].clear();
            } else {
                // The title moves to the correspondent account; the chosen one is kept as correspondent.
                const db::Value escolhida = q["SEQUENCIAL_CONTA_CORRENTE"].value();
                // Bank and number are copied before the next lines overwrite them; read later,
                // they would already be those of the correspondent account.
                const db::Value bancoEscolhido = t["CODIGO_BANCO"].value();
                const db::Value numeroEscolhido = t["NUMERO_CONTA"].value();
                t["SEQUENCIAL_CONTA_CORRENTE"].setAsFloat(correspondente);
                t["CODIGO_BANCO"].setValue(q["BANCO_CORRES"].value());
                t["NUMERO_CONTA"].setValue(q["NUMERO_CONTA_CORRES"].value());
                t["NOME_CONTA_CORRENTE"].setValue(
                    BuscaCampo("orbek_fin.conta_corrente", "nome", "numero_conta", "", q["NUMERO_CONTA_CORRES"].value()));
                t["SEQ_CONTA_CORRESPONDENTE"].setValue(escolhida);
                t["BANCO_CORRESPONDENTE"].setValue(bancoEscolhido);
                t["NUMERO_CONTA_CORRES"].setValue(numeroEscolhido);
                t["NOME_BANCO_CORRESPONDENTE"].setValue(
                    BuscaCampo("orbek_fin.banco", "nome_banco", "codigo_banco", "", bancoEscolhido));
                t["NOME_CONTA_CORRES"].setValue(BuscaCampo("orbek_fin.conta_corrente", "nome", "numero_conta", "", numeroEscolhido));
                Panel8->setVisible(true);
            }
        } else if (new_conta != old_conta && !t["BANCO_CORRESPONDENTE"].isNull()) {
            // An account that is not active ('S') is refused: 'S' marks an account in use.
            const db::Value ativa = BuscaCampo("orbek_fin.conta_corrente", "ativa", "sequencial_conta_corrente", "",
                                               t["SEQUENCIAL_CONTA_CORRENTE"].value());
            // A changed account also makes mudou true, so this branch is reached only when
            // NUMERO_CONTA is null. The key may still be filled at that point, and that is the
            // case tested.
            if (!t["SEQUENCIAL_CONTA_CORRENTE"].isNull() && ativa.toString() != "S")
                recusa("Número da conta inválido! Verifique!", true);
        }
        // A blank account number means no account at all, so the key, the names and the
        // correspondent data go with it. Only filled fields are cleared.
        if (t["NUMERO_CONTA"].isNull()) {
            emEdicao();
            for (const char* c : {"SEQUENCIAL_CONTA_CORRENTE", "NOME_CONTA_CORRENTE", "NOME_BANCO_CORRESPONDENTE",
                                  "NOME_CONTA_CORRES", "SEQ_CONTA_CORRESPONDENTE", "BANCO_CORRESPONDENTE", "NUMERO_CONTA_CORRES"})
                if (!t[c].isNull()) t[c].clear();
        }
    }
    // Taken from the row rather than from new_banco and new_conta, because the swap may have
    // replaced both. In the example with accounts 10 and 20, the reference becomes 20 and 7, and
    // the next check sees no change.
    old_banco = t["CODIGO_BANCO"].asFloat();
    old_conta = t["SEQUENCIAL_CONTA_CORRENTE"].asFloat();
}

// Derives the cost object from the accounting account. A cost centre flag of 1 with one linked
// object fills that object and locks the field; any other nonzero flag, such as 1 with three
// objects, lets the user choose; a flag of 0 clears the object and locks the field. The title is
// put into edit state in all three cases.
void TF_Titulo_Receber_Novo_Detalhe::verifica_conta_contabil(double codigo_empenho) {
    db::Query& t = titulos();
    Q_ContaContabil.Close();
    Q_ContaContabil.ParamByName("codigo_empenho").setAsFloat(codigo_empenho);
    Q_ContaContabil.ParamByName("codigo_empresa").setValue(t["CODIGO_EMPRESA"].value());
    Q_ContaContabil.Open();
    if (t.State() != db::DataSetState::Edit && t.State() != db::DataSetState::Insert) t.Edit();
    const double centro = Q_ContaContabil["POSSUI_CENTRO_CUSTO"].asFloat();
    const double objetos = Q_ContaContabil["POSSUI_OBJETO_CUSTO"].asFloat();
    if (centro == 1 && objetos == 1) {
        t["CODIGO_OBJETO_CUSTO"].setValue(Q_ContaContabil["CODIGO_OBJETO_CUSTO"].value());
        t["DESCRICAO_OBJETO_CUSTO"].setValue(Q_ContaContabil["DESCRICAO"].value());
        editavel(b_objeto_custo, false);
        editavel(DBEdit_ObjetoCusto, false);
    } else if (centro != 0) {
        editavel(b_objeto_custo, true);
        editavel(DBEdit_ObjetoCusto, true);
    } else {
        t["CODIGO_OBJETO_CUSTO"].clear();
        t["DESCRICAO_OBJETO_CUSTO"].clear();
        editavel(b_objeto_custo, false);
        editavel(DBEdit_ObjetoCusto, false);
    }
}

// Reads the current title again, with its bank, account and charge type names and its updated
// value, and copies the result into the list's row without writing the title. It ends with the row
// in edit state, and does nothing if the title is no longer in the table.
void TF_Titulo_Receber_Novo_Detalhe::AtualizaTituloReceber() {
    db::Query& t = titulos();
    db::Query q;
    q.SQL().Add("/*PRG #4050*/");
    q.SQL().Add("select t.*, b.nome_banco, cc.numero_conta, cc.nome as nome_conta_corrente,");
    q.SQL().Add("       bc.nome_banco as nome_banco_correspondente, ccr.numero_conta as numero_conta_corres,");
    q.SQL().Add("       ccr.nome as nome_conta_corres, ec.descricao as descricao_especie_cobranca,");
    q.SQL().Add("       pkg_titulo_receber.valor_atualizado(t.sequencial_titulo_receber) as valor_atualizado");
    q.SQL().Add("  from orbek_fin.titulo_receber t");
    q.SQL().Add("  left join orbek_fin.banco b on b.codigo_banco = t.codigo_banco");
    q.SQL().Add("  left join orbek_fin.conta_corrente cc on cc.sequencial_conta_corrente = t.sequencial_conta_corrente");
    q.SQL().Add("  left join orbek_fin.banco bc on bc.codigo_banco = t.banco_correspondente");
    q.SQL().Add("  left join orbek_fin.conta_corrente ccr on ccr.sequencial_conta_corrente = t.seq_conta_correspondente");
    q.SQL().Add("  left join orbek_fin.especie_cobranca ec on ec.id_especie_cobranca = t.id_especie_cobranca");
    q.SQL().Add(" where t.sequencial_titulo_receber = :sequencial::double precision");
    q.ParamByName("sequencial").setValue(t["CHAVE"].value());
    q.Open();
    if (q.IsEmpty()) return;
    db::UpdateSQL* upd = F_Titulo_Receber_Novo ? &F_Titulo_Receber_Novo->Upd_Titulo_Receber : nullptr;
    if (!upd) return;
    // Applying the refreshed row must write nothing: the modify statement is, meanwhile, a
    // comment-only statement, and the designed one is put back in every case.
    // The record checks are left out while the refreshed row is posted: nothing is written.
    const std::string anterior = upd->ModifySQL().Text();
    // Puts the modify statement and both post handlers back when the method ends, by return or by
    // exception. It holds references to the query and to the saved text, so those must be declared
    // before it, and it must be initialised before the handlers are set to null, because that is
    // when their copies are taken.
    struct Devolve {
        db::UpdateSQL& u;
        const std::string& s;
        db::Query& q;
        std::function<void(db::DataSet&)> antesGravar, depoisGravar;
        ~Devolve() {
            u.ModifySQL().setText(s);
            q.BeforePost = antesGravar;
            q.AfterPost = depoisGravar;
        }
    } devolve{*upd, anterior, t, t.BeforePost, t.AfterPost};
    t.BeforePost = nullptr;
    t.AfterPost = nullptr;
    upd->ModifySQL().setText("/* refresh of the title row: nothing to write */");
    // An edit in progress is reused. Values typed but not saved are replaced wherever the
    // refreshed query returns a column of the same name.
    if (t.State() != db::DataSetState::Edit) t.Edit();
    for (int i = 0; i < q.FieldCount(); ++i) {
        const db::Field& f = q.Fields(i);
        // Fields are matched by name; a column the list row does not have is skipped, and list
        // fields the query does not return keep their value.
        if (db::Field* destino = t.FindField(f.name())) {
            // The key identifies the row, so it is left alone. Both spellings are tested because
            // the comparison is case sensitive.
            if (destino->name() == "chave" || destino->name() == "CHAVE") continue;
            destino->setValue(f.value());
        }
    }
    db::Database& base = *t.database();
    // Joins a transaction that is already open and leaves its commit or rollback to whoever
    // started it. Only a transaction started here is ended here.
    const bool propria = !base.InTransaction();
    if (propria) base.StartTransaction();
    try {
        t.Post();
        t.ApplyUpdates();
        if (propria) base.Commit();
    } catch (...) {
        // The exception goes on to the caller after the rollback; the Devolve destructor still
        // restores the statement and the handlers on the way out.
        if (propria && base.InTransaction()) base.Rollback();
        throw;
    }
    // Reached only if the post and apply succeeded; it drops the refreshed row from the pending
    // changes so that it is not sent again with the next save.
    t.CommitUpdates();
    // The next save finds the row as this refresh read it, not as the list first did.
    t.TakeServerRow(q);
    // The row goes back to edit state for the user. The designed statement and the record checks
    // return when the method ends, so they are in force for the next real save.
    t.Edit();
}

} // namespace orbek
