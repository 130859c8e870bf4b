/*
 * Edits one advance of a purchase order: the bound controls write into the current row of the
 * detail screen's advance dataset, and exit handlers and lookups fill the descriptions that belong
 * to the codes. The constructor builds and binds the controls once; each showing then reloads what
 * depends on the login, the row's state and the settings. Changes that code makes to the row go
 * through poe, which opens edit mode when needed. Saving checks the account, stores two screen
 * choices in members and calls Grava, and the OnCommit callback later reads those members to write
 * the account with the advance. Printing builds a report from the row, the order and the texts on
 * screen.
 */
#include "purchasing/u_ordem_compra_adiantamento.h"

#include "forms/u_pesquisa_global5.h"
#include "forms/u_preview.h"
#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "platform/db/errors.h"
#include "platform/db/value.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "purchasing/ordem_compra_adiantamento_regras.h"
#include "purchasing/u_ordem_compra_conta_favorecido.h"
#include "purchasing/u_ordem_compra_detalhe.h"

#include <QDateTime>
#include <QGridLayout>

#include <memory>

namespace orbek {

namespace {

using ui::u;

// Opens the shared search form and returns the picked value; the callers treat an empty value as
// nothing chosen. They pass in resultado the 1-based position of the code column in their select
// and in coluna that of the descriptive column: 2 and 1 for accounting codes, whose select lists
// the description first, 1 and 2 for companies.
db::Value pesquisaDialogoAdiantamento(const std::string& sql, int resultado, int coluna,
                                      const ParametrosPesquisa& parametros = {}) {
    // The search form is one global instance, made on first use and reused by later searches. It
    // is created without an owner, so closing or destroying this dialog does not take it along.
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
    return F_PesquisaGlobal5->Open(sql, resultado, coluna, 3, pgWordSearch, {}, parametros);
}

// The accounting codes a login may choose: ledger accounts of the unified chart (of the company or
// of a company whose branch it is, leaves only), or the codes of the login's cost objects.
const char* const kSqlEmpenhoUnificado =
    "select distinct e.descricao \"Descrição\", e.codigo_empenho \"Código Conta Contábil\""
    "  from orbek_ger.empenho e"
    "  join orbek_fis.conta_contabil cc on cc.conta = e.codigo_empenho"
    "  left join orbek_fis.conta_contabil_objeto_custo cco on cco.codigo_conta_contabil = cc.codigo_conta_contabil"
    " where e.ativo = 1 and e.tipo_empenho_financeiro = 1"
    "   and (cc.codigo_empresa = :EMPRESA::double precision"
    "        or cc.codigo_empresa in (select f.codigo_empresa from orbek_fis.filial f"
    "                                  where f.codigo_empresa_filial = :EMPRESA::double precision))"
    "   and pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 0";
// The login reaches its codes through employee, cost object and group; distinct is needed because
// one code can be reached through several cost objects. The parameter is trimmed and upper-cased
// in the SQL, so the login is passed as it comes, but fu.username is compared as stored. The
// column order matches the unified select, which lets SpeedButton1Click use the same column
// positions for both.
const char* const kSqlEmpenhoFuncionario =
    "select distinct e.descricao \"Descrição\", e.codigo_empenho \"Código Empenho\""
    "  from orbek_ger.empenho e"
    "  join orbek_ger.empenho_conta ec on ec.codigo_empenho = e.codigo_empenho"
    "  join orbek_ger.grupo_empenho g on g.codigo_grupo_empenho = ec.codigo_grupo_empenho"
    "  join orbek_ger.objeto_custo_funcionario ocf on ocf.codigo_objeto_custo = g.codigo_objeto_custo"
    "  join orbek_rh.funcionario fu on fu.codigo_funcionario = ocf.codigo_funcionario"
    " where fu.username = upper(trim(:USUARIO::varchar)) and g.codigo_empresa = :EMPRESA::double precision"
    "   and e.ativo = 1 and e.tipo_empenho_financeiro = 1";

// Puts one 9-point label of height 5 into a band at a given left, top and width; the fixed height
// is what the line step of 7 in PreencheImpressao counts on.
report::Label& rotuloAdiantamento(report::Band& b, const QString& nome, const QString& texto, double l, double t,
                                  double w, bool negrito = false) {
    auto& r = b.add<report::Label>(nome);
    r.caption = texto;
    r.setGeometry(l, t, w, 5);
    r.font.setPointSize(9);
    r.font.setBold(negrito);
    return r;
}

} // namespace

// Order matters in here: the controls are created first, then laid out, then bound and connected,
// since each later stage uses the pointers set by the earlier ones. No query is opened; that waits
// for FormShow or for the handler that needs the result.
TF_OrdemCompraAdiantamento::TF_OrdemCompraAdiantamento(QWidget* Owner) : TF_DetailGrid5(Owner) {
    setObjectName(QStringLiteral("F_OrdemCompraAdiantamento"));
    setCaption(u("Adiantamentos"));
    resize(620, 470);
    // The cast gives null when the owner is missing or is another kind of widget. The controls
    // then stay unbound, and the helpers that read the order fall back to 0 or to empty text.
    Detalhe = qobject_cast<TF_OrdemCompraDetalhe*>(Owner);
    B_Imprimir = ToolBar1->addButton(QStringLiteral("B_Imprimir"), u("&Imprimir"));

    auto* corpo = new ui::Panel(this, QStringLiteral("Panel1"));
    auto* g = new QGridLayout(corpo);
    g->setContentsMargins(10, 10, 10, 10);
    // Builds an edit bound to a field name; a largura of 0 sets no fixed width and leaves the size
    // to the layout, as for the payee's name, which spans several columns.
    auto edit = [](QWidget* pai, const char* nome, const char* campo, int largura) {
        auto* e = new ui::DBEdit(pai, QString::fromLatin1(nome));
        e->setDataField(u(campo));
        if (largura) e->setFixedWidth(largura);
        return e;
    };
    auto texto = [](QWidget* pai, const char* nome, const char* campo) {
        auto* t = new ui::DBText(pai, QString::fromLatin1(nome));
        t->setDataField(u(campo));
        t->setMinimumWidth(200);
        return t;
    };
    auto rotulo = [&](const char* t) { return new ui::Label(corpo, {}, u(t)); };
    RedivaDBDateTimeEdit1 = new ui::DBDateEdit(corpo, QStringLiteral("RedivaDBDateTimeEdit1"));
    RedivaDBDateTimeEdit1->setDataField(u("Data Pagamento"));
    DBComboBox1 = new ui::DBComboBox(corpo, QStringLiteral("DBComboBox1"));
    QStringList tipos;
    // DBComboBox1Exit compares the row's text with "ICMS COMPRA", so that type must appear in this
    // list with the same spelling for the ICMS proposal to run.
    for (const std::string& t : TiposAdiantamento()) tipos << QString::fromStdString(t);
    DBComboBox1->setItems(tipos);
    DBComboBox1->setDataField(QStringLiteral("Tipo"));
    DBEdit1 = edit(corpo, "DBEdit1", "Valor", 120);
    Q_Especie_Titulo.setName("Q_Especie_Titulo");
    // Only species granted to the login are listed. The grant is tested with exists and not with a
    // join, so a species with several grant rows still appears once. FormShow fills USUARIO and
    // opens the query.
    Q_Especie_Titulo.SQL().Add("/*PRG# 3357*/ select e.sequencial_especie_titulo, e.descricao from orbek_fin.especie_titulo e");
    Q_Especie_Titulo.SQL().Add(" where exists (select 1 from orbek_fin.especie_titulo_usuario u");
    Q_Especie_Titulo.SQL().Add("                where u.id_especie_titulo = e.sequencial_especie_titulo");
    Q_Especie_Titulo.SQL().Add("                  and u.usuario = :USUARIO::varchar)");
    Q_Especie_Titulo.SQL().Add(" order by e.descricao");
    DS_Especie_Titulo.setDataSet(&Q_Especie_Titulo);
    // This combo gets a list but no data field, and it is absent from the binding loop below. It
    // therefore does not follow the row by itself, and FormShow has to select the entry.
    DBLookupComboBox1 = new ui::DBLookupComboBox(corpo, QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setListSource(&DS_Especie_Titulo);
    DBLookupComboBox1->setKeyField(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"));
    DBLookupComboBox1->setListField(QStringLiteral("DESCRICAO"));
    DBCheckBox1 = new ui::DBCheckBox(corpo, QStringLiteral("DBCheckBox1"), u("Deduzir do Acerto Final"));
    DBCheckBox1->setDataField(QStringLiteral("DEDUZ_ACERTO_FINAL"));
    // The field holds the numbers 1 and 0, not a boolean, so both values are given explicitly.
    DBCheckBox1->ValueChecked = db::Value(1.0);
    DBCheckBox1->ValueUnchecked = db::Value(0.0);
    Label1 = new ui::Label(corpo, QStringLiteral("Label1"), u("Empenho"));
    DBEdit6 = edit(corpo, "DBEdit6", "CODIGO_EMPENHO", 120);
    SpeedButton1 = new ui::SpeedButton(corpo, QStringLiteral("SpeedButton1"), QStringLiteral("..."));
    DBText1 = texto(corpo, "DBText1", "DESCRICAO_EMPENHO");
    DBEdit7 = edit(corpo, "DBEdit7", "CODIGO_EMPRESA_LOCAL", 60);
    SpeedButton2 = new ui::SpeedButton(corpo, QStringLiteral("SpeedButton2"), QStringLiteral("..."));
    DBText3 = texto(corpo, "DBText3", "RAZAO_SOCIAL_EMPRESA");

    GroupBox1 = new ui::GroupBox(corpo, QStringLiteral("GroupBox1"), u("Favorecido"));
    auto* f = new QGridLayout(GroupBox1);
    DBEdit2 = edit(GroupBox1, "DBEdit2", "Favorecido", 0);
    Label14 = new ui::Label(GroupBox1, QStringLiteral("Label14"), QStringLiteral("CNPJ"));
    edtCnpjCpf = edit(GroupBox1, "edtCnpjCpf", "CNPJ_CPF_FAVORECIDO", 160);
    rdgTipoFavorecido = new ui::DBRadioGroup(GroupBox1, QStringLiteral("rdgTipoFavorecido"), u("Tipo Favorecido"));
    rdgTipoFavorecido->setItems({u("Pessoa Jurídica"), u("Pessoa Física")});
    // Values and captions are matched by position: "Pessoa Jurídica" stores J and "Pessoa Física"
    // stores F. Reordering one list without the other would swap the person types.
    rdgTipoFavorecido->setValues({QStringLiteral("J"), QStringLiteral("F")});
    rdgTipoFavorecido->setColumns(2);
    rdgTipoFavorecido->setDataField(QStringLiteral("TIPO_PESSOA_FAVORECIDO"));
    DBEdit3 = edit(GroupBox1, "DBEdit3", "Banco", 60);
    SpeedButton12 = new ui::SpeedButton(GroupBox1, QStringLiteral("SpeedButton12"), QStringLiteral("..."), u("Pesquisa Bancos"));
    DBText2 = texto(GroupBox1, "DBText2", "Nome Banco");
    SpeedButton3 = new ui::SpeedButton(GroupBox1, QStringLiteral("SpeedButton3"), u("Contas"), u("Contas do Favorecido"));
    DBEdit4 = edit(GroupBox1, "DBEdit4", "Agência", 80);
    DBEdit8 = edit(GroupBox1, "DBEdit8", "DIGITO_AGENCIA", 30);
    DBEdit5 = edit(GroupBox1, "DBEdit5", "Conta Corrente", 120);
    DBEdit9 = edit(GroupBox1, "DBEdit9", "DIGITO_CONTA_CORRENTE", 30);
    DBRadioGroup1 = new ui::DBRadioGroup(GroupBox1, QStringLiteral("DBRadioGroup1"), u("Tipo"));
    DBRadioGroup1->setItems({u("Conta Corrente"), u("Conta Poupança")});
    // These values pair with the captions by position as well. OnCommit relies on 2 meaning a
    // savings account, and the printed form takes its caption from the selected index.
    DBRadioGroup1->setValues({QStringLiteral("1"), QStringLiteral("2")});
    DBRadioGroup1->setColumns(2);
    DBRadioGroup1->setDataField(QStringLiteral("TIPO_CONTA"));
    // A plain check box, not bound to the row, because the choice belongs to one save and not to
    // the advance. B_GravaClick copies it into atualizarFornecedor_ for the commit step, and
    // FormShow clears it.
    ChkBxIncluirContaCorrenteEntidade = new ui::CheckBox(GroupBox1, QStringLiteral("ChkBxIncluirContaCorrenteEntidade"),
                                                         u("Atualizar Conta no Cadastro do Fornecedor"));
    f->addWidget(new ui::Label(GroupBox1, {}, u("Nome")), 0, 0);
    f->addWidget(DBEdit2, 0, 1, 1, 5);
    f->addWidget(Label14, 1, 0);
    f->addWidget(edtCnpjCpf, 1, 1, 1, 2);
    f->addWidget(rdgTipoFavorecido, 1, 3, 1, 3);
    f->addWidget(new ui::Label(GroupBox1, {}, u("Banco")), 2, 0);
    f->addWidget(DBEdit3, 2, 1);
    f->addWidget(SpeedButton12, 2, 2);
    f->addWidget(DBText2, 2, 3, 1, 2);
    f->addWidget(SpeedButton3, 2, 5);
    f->addWidget(new ui::Label(GroupBox1, {}, u("Agencia")), 3, 0);
    f->addWidget(DBEdit4, 3, 1);
    f->addWidget(new ui::Label(GroupBox1, {}, u("Dígito")), 3, 2);
    f->addWidget(DBEdit8, 3, 3);
    f->addWidget(new ui::Label(GroupBox1, {}, u("Conta Corrente")), 4, 0);
    f->addWidget(DBEdit5, 4, 1);
    f->addWidget(new ui::Label(GroupBox1, {}, u("Dígito")), 4, 2);
    f->addWidget(DBEdit9, 4, 3);
    f->addWidget(DBRadioGroup1, 5, 0, 1, 4);
    f->addWidget(ChkBxIncluirContaCorrenteEntidade, 6, 0, 1, 6);
    f->setColumnStretch(4, 1);

    g->addWidget(rotulo("Data Pagamento"), 0, 0);
    g->addWidget(RedivaDBDateTimeEdit1, 0, 1);
    g->addWidget(rotulo("Tipo"), 0, 2);
    g->addWidget(DBComboBox1, 0, 3);
    g->addWidget(rotulo("Valor"), 1, 0);
    g->addWidget(DBEdit1, 1, 1);
    g->addWidget(rotulo("Espécie do Título"), 1, 2);
    g->addWidget(DBLookupComboBox1, 1, 3);
    g->addWidget(DBCheckBox1, 2, 0, 1, 4);
    g->addWidget(Label1, 3, 0);
    g->addWidget(DBEdit6, 3, 1);
    g->addWidget(SpeedButton1, 3, 2);
    g->addWidget(DBText1, 3, 3);
    g->addWidget(rotulo("Empresa / Local"), 4, 0);
    g->addWidget(DBEdit7, 4, 1);
    g->addWidget(SpeedButton2, 4, 2);
    g->addWidget(DBText3, 4, 3);
    g->addWidget(GroupBox1, 5, 0, 1, 4);
    g->setColumnStretch(3, 1);
    formLayout()->addWidget(corpo, 1);
    setActiveControl(RedivaDBDateTimeEdit1);

    // The controls receive their field names above and their source here, in one loop, so a new
    // bound control must also be added to this list or it will stay empty.
    if (Detalhe)
        for (ui::DataAware* c : std::initializer_list<ui::DataAware*>{
                 RedivaDBDateTimeEdit1, DBComboBox1, DBEdit1, DBCheckBox1, DBEdit6, DBText1, DBEdit7, DBText3, DBEdit2,
                 edtCnpjCpf, rdgTipoFavorecido, DBEdit3, DBText2, DBEdit4, DBEdit8, DBEdit5, DBEdit9, DBRadioGroup1})
            c->setDataSource(&Detalhe->DS_Adiantamento);

    using T = TF_OrdemCompraAdiantamento;
    // The exit handlers turn a typed code into its description. The lookup buttons call the same
    // handlers after writing a picked code, so typing and picking leave the row in the same state.
    DBComboBox1->OnExit = ui::handler(this, &T::DBComboBox1Exit);
    DBEdit3->OnExit = ui::handler(this, &T::DBEdit3Exit);
    DBEdit6->OnExit = ui::handler(this, &T::DBEdit6Exit);
    DBEdit7->OnExit = ui::handler(this, &T::DBEdit7Exit);
    SpeedButton1->OnClick = ui::handler(this, &T::SpeedButton1Click);
    SpeedButton2->OnClick = ui::handler(this, &T::SpeedButton2Click);
    SpeedButton3->OnClick = ui::handler(this, &T::SpeedButton3Click);
    SpeedButton12->OnClick = ui::handler(this, &T::SpeedButton12Click);
    rdgTipoFavorecido->OnClick = ui::handler(this, &T::rdgTipoFavorecidoClick);
    B_Imprimir->OnClick = ui::handler(this, &T::B_ImprimirClick);
    // F3 in the bank, accounting-code and company codes opens their lookups.
    DBEdit3->OnKeyDown = ui::AtalhoF3(SpeedButton12);
    DBEdit6->OnKeyDown = ui::AtalhoF3(SpeedButton1);
    DBEdit7->OnKeyDown = ui::AtalhoF3(SpeedButton2);

    // Without a from clause this select returns exactly one row. When the company has no
    // parameters row, the subquery gives a null code and the ICMS value still arrives, which is
    // why DBComboBox1Exit reads the result without testing for an empty set.
    Q_AdiantamentoICMS.setName("Q_AdiantamentoICMS");
    Q_AdiantamentoICMS.SQL().Add("select (select p.empenho_adiantamento_icms from orbek_pec.parametros p");
    Q_AdiantamentoICMS.SQL().Add("         where p.codigo_empresa = :EMPRESA::double precision) as empenho_adiantamento_icms,");
    Q_AdiantamentoICMS.SQL().Add("       pkg_adiantamento_compra_gado.valor_adiantamento_icms(:ORDEM::double precision) as valor_icms");
}

// The row being edited is the current one of MainTable. The pointer is dereferenced without a
// test, so the handlers may run only after the dialog has been given its dataset.
db::DataSet& TF_OrdemCompraAdiantamento::adiantamento() const { return *MainTable; }

// Writes one field of the advance on behalf of a handler, so that callers need not care which
// state the dataset is in.
void TF_OrdemCompraAdiantamento::poe(const char* campo, const db::Value& valor) {
    db::DataSet& a = adiantamento();
    // Only a browsed row is switched to Edit. A row being inserted keeps its state, so filling
    // fields of a new advance does not turn it into an alteration.
    if (a.State() == db::DataSetState::Browse) a.Edit();
    a[campo].setValue(valor);
}

// Gives the rancher's entity number from the order; 0 stands for "no rancher known" when there is
// no detail screen or the order's dataset is missing.
double TF_OrdemCompraAdiantamento::entidadePecuarista() const {
    return Detalhe && Detalhe->MainTable ? (*Detalhe->MainTable)["ID_ENTIDADE_PROPRIETARIO"].asFloat() : 0;
}

void TF_OrdemCompraAdiantamento::FormCreate(QObject* Sender) {
    TF_DetailGrid5::FormCreate(Sender);
    // Inside the save's transaction, after the advance was written: its register account, the
    // supplier record and the account's person type, all or nothing with the advance.
    OnCommit = [this](bool exclusao) {
        // Deleting an advance leaves the account register and the supplier record alone.
        if (exclusao || !Detalhe) return;
        ContaBancaria c;
        db::DataSet& a = adiantamento();
        // The bank is passed on as a raw value, so a null stays a null. The agency, account,
        // digits and tax number are trimmed text, so stray blanks cannot make a known account look
        // like a new one.
        c.Banco = a["Banco"].value();
        c.Agencia = AparaTexto(a["Agência"].asString());
        c.Conta = AparaTexto(a["Conta Corrente"].asString());
        c.DigitoAgencia = AparaTexto(a["DIGITO_AGENCIA"].asString());
        c.DigitoConta = AparaTexto(a["DIGITO_CONTA_CORRENTE"].asString());
        // Anything other than 2 becomes 1: a 2 in the row is passed as 2, while 1 or 0 gives 1. An
        // advance with no savings mark is thus registered as a current account.
        c.TipoConta = a["TIPO_CONTA"].asFloat() == 2 ? 2 : 1;
        c.Nome = a["Favorecido"].asString();
        c.CnpjCpf = AparaTexto(a["CNPJ_CPF_FAVORECIDO"].asString());
        c.TipoPessoa = a["TIPO_PESSOA_FAVORECIDO"].asString();
        c.Tipo = a["Tipo"].asString();
        PosGravacaoAdiantamento p;
        // These two flags are read from the detail screen at commit time. The two below come from
        // members that B_GravaClick must fill before it calls Grava.
        p.ContaEncontrada = Detalhe->contaAdiantamentoEncontrada;
        p.Registrar = Detalhe->registraContaAdiantamento;
        p.AtualizarFornecedor = atualizarFornecedor_;
        p.TipoPessoaDialogo = tipoPessoa_;
        GravaContaAdiantamento(entidadePecuarista(), c, p);
    };
}

// The dialog is created once and shown many times, so everything that depends on the login, the
// row or the settings is set again here, including states that a previous showing may have
// changed.
void TF_OrdemCompraAdiantamento::FormShow(QObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    setActiveControl(RedivaDBDateTimeEdit1);
    // Reopened at each showing so that the list follows the current grants. The login is trimmed
    // and upper-cased on this side because the SQL compares u.usuario with the parameter as given.
    Q_Especie_Titulo.Close();
    Q_Especie_Titulo.ParamByName("USUARIO").setAsString(
        QString::fromStdString(AparaTexto(UsuarioBanco())).toUpper().toStdString());
    Q_Especie_Titulo.Open();
    // The combo must take the reopened rows before an index is set below; otherwise the index
    // would point into the previous list.
    DBLookupComboBox1->reload();
    // The Edit state marks an existing advance; a new one arrives in another state and gets no
    // species selected here.
    const bool alterando = MainTable && MainTable->State() == db::DataSetState::Edit;
    if (alterando) {
        const db::Value especie = (*MainTable)["SEQUENCIAL_ESPECIE_TITULO"].value();
        // -1 means no selection. It remains when the advance has no species, or when its species
        // is not among those the login may use.
        int indice = -1;
        const int chave = Q_Especie_Titulo["SEQUENCIAL_ESPECIE_TITULO"].index();
        // The row number in the query doubles as the index in the combo, since both list the same
        // rows in the same order. With keys 4, 9 and 12 and a stored species of 9, r = 1 matches
        // and the second entry is selected. Keys are compared as numbers, not as text.
        for (int r = 0; r < Q_Especie_Titulo.RecordCount(); ++r)
            if (!especie.isNullOrEmpty() && Q_Especie_Titulo.valueAt(r, chave).toDouble() == especie.toDouble()) indice = r;
        DBLookupComboBox1->setItemIndex(indice);
    }
    // An existing advance keeps its paying company; only an existing advance is printed.
    DBEdit7->setEnabled(!alterando);
    SpeedButton2->setEnabled(!alterando);
    // The empty style sheet restores the normal look when a new advance is entered after an
    // existing one was shown.
    DBEdit7->setStyleSheet(alterando ? QStringLiteral("background-color: palette(button);") : QString());
    B_Imprimir->setEnabled(alterando);
    const db::Value plano = LeConfiguracao("plano_contas_unificado");
    // A missing setting counts as 0. Only the value 1 switches to the unified chart, both for this
    // label and for the search in SpeedButton1Click.
    plano_contas_unificado = plano.isNullOrEmpty() ? 0 : static_cast<int>(plano.toDouble());
    Label1->setText(plano_contas_unificado == 1 ? u("Conta Contábil") : u("Empenho"));
    // The caption and mask of the tax number depend on the person type of the row now shown, so
    // they are applied at each showing and not just when the radio group is clicked.
    AplicaMascaraFavorecido(rdgTipoFavorecido, Label14, edtCnpjCpf);
    // Cleared so that a tick given for one advance does not update the supplier record when the
    // next one is saved.
    ChkBxIncluirContaCorrenteEntidade->setChecked(false);
}

// Leaving the type makes two independent proposals: the payee's account for that type, and, for
// "ICMS COMPRA", the value with its accounting code. Each is skipped when the user has already
// filled the fields it is guarded by.
void TF_OrdemCompraAdiantamento::DBComboBox1Exit(QObject*) {
    db::DataSet& a = adiantamento();
    const auto vazio = [&](const char* c) { return AparaTexto(a[c].asString()).empty(); };
    const std::string tipo = a["Tipo"].asString();
    // All four must be blank, so one typed field is enough to keep the proposal away. Blanks count
    // as empty because the text is trimmed first.
    if (vazio("Favorecido") && vazio("Banco") && vazio("Agência") && vazio("Conta Corrente")) {
        const auto conta = ContaPropostaTipo(entidadePecuarista(), tipo);
        // Without a proposed account these four writes store null, which also turns fields holding
        // only blanks into nulls.
        poe("Favorecido", conta ? db::Value(conta->Nome) : db::Value());
        poe("Banco", conta ? conta->Banco : db::Value());
        poe("Agência", conta ? db::Value(conta->Agencia) : db::Value());
        poe("Conta Corrente", conta ? db::Value(conta->Conta) : db::Value());
        // The name is looked up directly and not through DBEdit3Exit, which would show an error
        // message when the proposal brings no bank.
        if (conta && !conta->Banco.isNullOrEmpty())
            poe("Nome Banco", BuscaCampo("orbek_fin.banco", "NOME_BANCO", "CODIGO_BANCO", {}, conta->Banco));
    }
    // A value that is already there is kept, and so is a typed 0, since only null counts as
    // missing. The order is needed because its company and number are the query's parameters.
    if (tipo == "ICMS COMPRA" && a["Valor"].isNull() && Detalhe && Detalhe->MainTable) {
        Q_AdiantamentoICMS.Close();
        Q_AdiantamentoICMS.ParamByName("EMPRESA").setAsFloat((*Detalhe->MainTable)["Empresa"].asFloat());
        Q_AdiantamentoICMS.ParamByName("ORDEM").setAsFloat((*Detalhe->MainTable)["Número Ordem Compra"].asFloat());
        Q_AdiantamentoICMS.Open();
        poe("Valor", Q_AdiantamentoICMS["VALOR_ICMS"].value());
        const std::string empenho = AparaTexto(Q_AdiantamentoICMS["EMPENHO_ADIANTAMENTO_ICMS"].asString());
        db::Value codigo;
        // The parameter holds text, of which only the leading number is used. If there is none,
        // codigo stays null and the next statement clears the accounting code.
        if (const std::optional<double> n = db::leadingNumber(empenho)) codigo = *n;
        poe("CODIGO_EMPENHO", codigo);
        // Writing the field from code does not make the user leave the edit, so the handler is
        // called by hand to refresh the description.
        DBEdit6Exit(DBEdit6);
    }
}

void TF_OrdemCompraAdiantamento::DBEdit3Exit(QObject*) {
    db::DataSet& a = adiantamento();
    // Null and 0 both count as no bank. The user is told, and the method ends without looking up a
    // name.
    if (a["Banco"].isNull() || a["Banco"].asFloat() == 0) {
        ui::error(u("Este Banco não existe!"));
        return;
    }
    poe("Nome Banco", BuscaCampo("orbek_fin.banco", "NOME_BANCO", "CODIGO_BANCO", {}, a["Banco"].value()));
}

void TF_OrdemCompraAdiantamento::DBEdit6Exit(QObject*) {
    db::DataSet& a = adiantamento();
    if (a["CODIGO_EMPENHO"].isNull()) {
        // The description is cleared only if it holds something. Without this test, passing
        // through an empty field would put a browsed row into edit mode for no change.
        if (!a["DESCRICAO_EMPENHO"].isNull()) poe("DESCRICAO_EMPENHO", db::Value());
        return;
    }
    poe("DESCRICAO_EMPENHO", BuscaCampo("orbek_ger.empenho", "DESCRICAO", "CODIGO_EMPENHO", {}, a["CODIGO_EMPENHO"].value()));
}

// Works as DBEdit6Exit does, for the paying company: an empty code clears the name only when there
// is one to clear.
void TF_OrdemCompraAdiantamento::DBEdit7Exit(QObject*) {
    db::DataSet& a = adiantamento();
    if (a["CODIGO_EMPRESA_LOCAL"].isNull()) {
        if (!a["RAZAO_SOCIAL_EMPRESA"].isNull()) poe("RAZAO_SOCIAL_EMPRESA", db::Value());
        return;
    }
    poe("RAZAO_SOCIAL_EMPRESA",
        BuscaCampo("orbek_fis.empresa", "RAZAO_SOCIAL", "CODIGO_EMPRESA", {}, a["CODIGO_EMPRESA_LOCAL"].value()));
}

void TF_OrdemCompraAdiantamento::SpeedButton1Click(QObject*) {
    // The focus moves to the code field before the search opens, so the user is back on it
    // afterwards whether or not something was picked.
    setActiveControl(DBEdit6);
    const double empresa = Detalhe && Detalhe->MainTable ? (*Detalhe->MainTable)["Empresa"].asFloat() : 0;
    // With the unified chart, the choice depends on the order's company alone; otherwise it also
    // depends on the login. In both selects the code is column 2, hence the same positions 2 and
    // 1.
    const db::Value v =
        plano_contas_unificado == 1
            ? pesquisaDialogoAdiantamento(kSqlEmpenhoUnificado, 2, 1, {{"EMPRESA", empresa}})
            : pesquisaDialogoAdiantamento(kSqlEmpenhoFuncionario, 2, 1, {{"EMPRESA", empresa}, {"USUARIO", UsuarioBanco()}});
    // Cancelling the search leaves the row and its state untouched.
    if (v.isNullOrEmpty()) return;
    poe("CODIGO_EMPENHO", v);
    DBEdit6Exit(DBEdit6);
}

void TF_OrdemCompraAdiantamento::SpeedButton2Click(QObject*) {
    setActiveControl(DBEdit7);
    const db::Value v = pesquisaDialogoAdiantamento(
        "select codigo_empresa \"Código\", razao_social \"Razão Social\" from orbek_fis.empresa", 1, 2);
    if (v.isNullOrEmpty()) return;
    poe("CODIGO_EMPRESA_LOCAL", v);
    DBEdit7Exit(DBEdit7);
}

void TF_OrdemCompraAdiantamento::SpeedButton12Click(QObject*) {
    setActiveControl(DBEdit3);
    const db::Value banco = PesquisaBancoFavorecido();
    if (banco.isNullOrEmpty()) return;
    // The code is written first because DBEdit3Exit takes the bank from the row, not from an
    // argument.
    poe("Banco", banco);
    DBEdit3Exit(DBEdit3);
}

// Copies a chosen account over the payee fields, replacing whatever was there, unlike the proposal
// in DBComboBox1Exit, which fills only blank fields.
void TF_OrdemCompraAdiantamento::SpeedButton3Click(QObject*) {
    const ContaEscolhida c = PesquisaContaFavorecido(entidadePecuarista());
    if (!c.escolhida) return;
    poe("Favorecido", c.Favorecido);
    poe("CNPJ_CPF_FAVORECIDO", c.CnpjCpf);
    poe("Banco", c.Banco);
    // Must come after the bank is written, since it reads that field to find the name. An account
    // stored without a bank brings up the handler's message, and the copying then goes on.
    DBEdit3Exit(DBEdit3);
    poe("Agência", c.Agencia);
    poe("DIGITO_AGENCIA", c.DigitoAgencia);
    poe("Conta Corrente", c.Conta);
    poe("DIGITO_CONTA_CORRENTE", c.DigitoConta);
    poe("TIPO_CONTA", c.TipoConta);
    // When the account names its entity, the mask comes from that entity; otherwise the present
    // mask stays.
    if (!c.IdEntidade.isNullOrEmpty())
        edtCnpjCpf->setEditMask(QString::fromStdString(MascaraEntidade(1, c.IdEntidade.toDouble())));
    poe("TIPO_PESSOA_FAVORECIDO", c.TipoPessoa);
}

void TF_OrdemCompraAdiantamento::rdgTipoFavorecidoClick(QObject*) {
    AplicaMascaraFavorecido(rdgTipoFavorecido, Label14, edtCnpjCpf);
}

// Saves in three steps: the account check, the conditions for updating the supplier, then the
// write itself. Each failed check returns with the dialog still open and the entries kept.
void TF_OrdemCompraAdiantamento::B_GravaClick(QObject*) {
    // Comes before anything is read, so the checks below see the row with the results of pending
    // exit handlers.
    ExecutaOnExit();
    db::DataSet& a = adiantamento();
    // 1. The account may not be one the register marks inactive; an error here is shown.
    bool valida = false;
    try {
        valida = Detalhe->ValidaContaFavorecido(AparaTexto(a["Agência"].asString()),
                                                AparaTexto(a["Conta Corrente"].asString()),
                                                a["Banco"].asFloat(), entidadePecuarista());
    } catch (const std::exception& e) {
        // A check that could not be carried out stops the save just as an inactive account does.
        ui::error(u(e.what()));
        return;
    }
    if (!valida) {
        ui::warning(u("Atenção! Conta Corrente do Favorecido esta Inativa no Cadastro de Fornecedor! Não pode ser "
                      "utilizada, por favor verifique."),
                    u("Atenção"));
        setActiveControl(DBEdit3);
        return;
    }
    // 2. The supplier record's update needs a rancher and the account; it is written with the advance.
    atualizarFornecedor_ = ChkBxIncluirContaCorrenteEntidade->Checked();
    // Taken from the radio group as shown at this moment and kept in a member, because OnCommit
    // runs later, inside Grava.
    tipoPessoa_ = rdgTipoFavorecido->Value().toStdString();
    if (atualizarFornecedor_) {
        // One entry per condition: whether it fails, the message, and the control to go to.
        struct Falta {
            bool vazio;
            const char* mensagem;
            QWidget* foco;
        };
        // Without a detail screen or an order the name is empty, which the first entry below
        // reports as missing.
        const std::string pecuarista =
            Detalhe && Detalhe->MainTable ? AparaTexto((*Detalhe->MainTable)["Pecuarista"].asString()) : "";
        for (const Falta& f : {Falta{pecuarista.empty(), "Atenção! Nome do Favorecido não informado!", DBEdit2},
                               Falta{a["Banco"].isNull(), "Atenção! Banco do Favorecido não informado!", DBEdit3},
                               Falta{a["Agência"].isNull(), "Atenção! Agência do Favorecido não informado!", DBEdit4},
                               Falta{a["Conta Corrente"].isNull(), "Atenção! Conta Corrente do Favorecido não informado!",
                                     DBEdit5}})
            if (f.vazio) {
                // Only the first missing item is reported, in the order of the list; the user
                // corrects it and saves again.
                ui::warning(u(f.mensagem), u("Atenção"));
                setActiveControl(f.foco);
                return;
            }
    }
    // 3. The post (its checks), the advance and the writes that go with it, in one unit.
    Grava();
    // Reached only when Grava returns normally, so an error thrown by it leaves the dialog open
    // with the entries.
    Close();
}

// Builds the form from scratch for each print, replacing the previous report. The body is a single
// column of labels placed by a running y, so adding a line means checking the heights below.
void TF_OrdemCompraAdiantamento::PreencheImpressao() {
    ppReport1 = std::make_unique<report::Report>();
    db::DataSet& a = adiantamento();
    db::DataSet* o = Detalhe ? Detalhe->MainTable : nullptr;
    // Texts from the order are empty when there is no order; the form is still produced with the
    // captions alone.
    auto ordem = [&](const char* c) { return o ? QString::fromStdString(o->FieldByName(c).asString()) : QString(); };
    auto campo = [&](const char* c) { return QString::fromStdString(a[c].asString()); };
    ppReport1->page = report::PageSetup::a4();
    ppReport1->title = u("Adiantamento Ordem Compra Matéria-Prima");
    report::Band& h = ppReport1->titleBand;
    h.height = 40;
    if (!logotipoCarregado_) {
        // Set before the attempt, so a logo that is missing or fails to load is not tried again by
        // this dialog. The error is swallowed because the form is useful without a logo.
        logotipoCarregado_ = true;
        try {
            if (std::unique_ptr<QImage> logo = LogotipoEmpresa()) logotipo_ = *logo;
        } catch (...) {
        }
    }
    if (!logotipo_.isNull()) {
        auto& img = h.add<report::Image>(QStringLiteral("ppImage1"));
        img.image = logotipo_;
        img.keepAspect = true;
        img.setGeometry(0, 0, 35, 20);
    }
    rotuloAdiantamento(h, QStringLiteral("ppLabelTitulo"), u("Adiantamento Ordem Compra Matéria-Prima"), 40, 2, 140, true);
    rotuloAdiantamento(h, QStringLiteral("ppLabelOrdem"),
                       u("Adiantamento da Ordem de Compra: ") + campo("ID_ORDEM_COMPRA_GADO"), 40, 10, 140, true);
    report::Band& d = ppReport1->summary;
    d.height = 130;
    // y is the top of the next line, and each call to linha advances it by 7. The nine order lines
    // take 0 to 63, the gap of 3 makes it 66, and the seven payee lines end at 115, which fits the
    // band height of 130.
    double y = 0;
    auto linha = [&](const char* nome, const QString& texto) {
        rotuloAdiantamento(d, QString::fromLatin1(nome), texto, 0, y, 190);
        y += 7;
    };
    linha("ppLabelAssessor", u("Assessor Pecuário: ") + ordem("Código Assessor") + u(" - ") + ordem("Assessor Pecuário"));
    linha("ppLabelPecuarista", u("Pecuarista: ") + ordem("Código Pecuarista") + u(" - ") + ordem("Pecuarista"));
    linha("ppLabelPropriedade",
          u("Propriedade: ") + ordem("ID_PROPRIEDADE_RURAL") + u(" - ") + ordem("Propriedade Rural"));
    // Date, value and species come from the controls, so they print formatted as the user sees
    // them; most other lines read the row or the order.
    linha("ppLabelData", u("Data Pagamentoto: ") + RedivaDBDateTimeEdit1->Text());
    linha("ppLabelTipo", u("Tipo: ") + campo("Tipo"));
    linha("ppLabelValor", u("Valor: ") + DBEdit1->Text());
    linha("ppLabelEspecie", u("Espécie Título: ") + DBLookupComboBox1->Text());
    linha("ppLabelConta", u("Conta Contábil: ") + campo("CODIGO_EMPENHO") + u(" - ") + campo("DESCRICAO_EMPENHO"));
    linha("ppLabelLocal", u("Local: ") + campo("CODIGO_EMPRESA_LOCAL") + u(" - ") + campo("RAZAO_SOCIAL_EMPRESA"));
    y += 3;
    auto& caixa = d.add<report::Shape>(QStringLiteral("ppShapeFavorecido"));
    // The box starts 1 above the first payee line, at 65, and ends at 117. The last of the seven
    // lines starts at 108 and is 5 high, so another line would need a taller box.
    caixa.setGeometry(0, y - 1, 190, 52);
    linha("ppLabelFavorecido", u("Favorecido"));
    linha("ppLabelNome", u("Nome: ") + campo("Favorecido"));
    linha("ppLabelBanco", u("Banco: ") + campo("Banco") + u(" - ") + campo("Nome Banco"));
    linha("ppLabelAgencia", u("Agência: ") + campo("Agência") + u("   Dígito: ") + campo("DIGITO_AGENCIA"));
    linha("ppLabelContaCorrente", u("Conta: ") + campo("Conta Corrente") + u("   Dígito: ") + campo("DIGITO_CONTA_CORRENTE"));
    // The index is negative when the row has no account type, and the line then prints only its
    // caption.
    const int tipoConta = DBRadioGroup1->ItemIndex();
    linha("ppLabelTipoConta",
          u("Tipo: ") + (tipoConta >= 0 ? DBRadioGroup1->items().value(tipoConta) : QString()));
    linha("ppLabelCnpjCpf", u("CNPJ/CPF: ") + edtCnpjCpf->Text());
    report::Band& r = ppReport1->pageFooter;
    r.height = 8;
    // The three footer labels share the width of 190 used by the body: 0 to 70, 70 to 130 and 130
    // to 190.
    rotuloAdiantamento(r, QStringLiteral("ppLabelSistema"), u("ORBEK - Sistemas Corporativos"), 0, 1, 70);
    rotuloAdiantamento(r, QStringLiteral("ppLabelUsuario"), u("Usuário: ") + u(UsuarioBanco()), 70, 1, 60);
    rotuloAdiantamento(r, QStringLiteral("ppLabelEmissao"),
                       u("Emissão: ") + QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")), 130, 1,
                       60);
}

void TF_OrdemCompraAdiantamento::B_ImprimirClick(QObject*) {
    PreencheImpressao();
    // Puts the row back into edit mode when the preview ends, even if it ends with an exception,
    // so the user can go on altering the advance. Errors are swallowed because an exception
    // leaving a destructor would end the program.
    struct VoltaEdicao {
        db::DataSet& a;
        ~VoltaEdicao() {
            try {
                if (a.State() == db::DataSetState::Browse) a.Edit();
            } catch (...) {
            }
        }
    } volta{adiantamento()};
    MostraPreview(this, ppReport1->generate());
}

} // namespace orbek
