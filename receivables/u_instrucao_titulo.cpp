/*
 * Lets the user pick open receivable titles, gather billing instructions for them in an in-memory
 * work list and write them all to the database in one unit. The upper list (Q_Titulo) is rebuilt
 * from SQL text kept in members, leaving out titles already in the work list (Q_Instrucao), and
 * nothing is stored until the confirm button runs. An instruction code is looked up in the
 * catalogue, which decides whether a complement is typed in the small detail form or a new charge
 * species, and possibly a bank account, is entered on the main form. With devolucao set, the
 * screen serves a goods return: the title list is not rebuilt by searches, complements come from
 * the return, and the keys written are remembered so that closing can take them back.
 */
#include "receivables/u_instrucao_titulo.h"

#include "forms/u_pesquisa_global2.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/db/array_literal.h"
#include "platform/db/errors.h"
#include "platform/report/display_format.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "receivables/telas_vizinhas_receber.h"
#include "receivables/u_titulo_receber_novo_detalhe_instrucao.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPalette>

#include <algorithm>
#include <cmath>
#include <functional>

namespace orbek {

ui::FormRef<TF_Instrucao_Titulo> F_Instrucao_Titulo;
ui::FormRef<TF_Instrucao_Titulo_Detalhe> F_Instrucao_Titulo_Detalhe;

namespace {

using ui::u;

const char* const kNenhum = "< Nenhum >";
const char* const kMarcaWhere = "/* Clausula WHERE T */";
const char* const kMarcaOrderBy = "/* Clausula ORDER BY T */";
const char* const kAtencao = ".:: Atenção ::.";

// The columns every title list of the screen carries (the wizard's query too).
const char* const kColunasTitulo =
    "SELECT T.SEQUENCIAL_TITULO_RECEBER AS \"Chave\", T.NUMERO_TITULO AS \"Numero\", T.CODIGO_EMPRESA AS \"Codigo Empresa\",\n";
const char* const kColunasTituloFim =
    "       T.DATA_VENCIMENTO AS \"Vencimento\", T.VALOR AS \"Valor\", T.CODIGO_CLIENTE AS \"Codigo Cliente\",\n"
    "       T.DATA_EMISSAO AS \"Data Emissão\", T.ORIGEM AS \"Origem\", T.CODIGO_BANCO AS \"Codigo Banco\",\n"
    "       T.ABATIMENTO AS \"abatimento\", T.NUMERO_TITULO_BANCO AS \"numero_titulo_banco\", T.SEQUENCIAL_BORDERO AS \"Borderô\",\n"
    "       pkg_titulo_receber.valor_aberto(T.SEQUENCIAL_TITULO_RECEBER) AS \"VALOR_ABERTO\"\n";
// A parameter of 0 switches its condition off: with :empresa = 0 titles of all companies pass,
// with 3 those of company 3. Both conditions are shared by every title query, so a query built on
// them needs both parameters set.
const char* const kFiltroEmpresa =
    "   AND (T.CODIGO_EMPRESA = :empresa::double precision OR :empresa::double precision = 0)\n"
    "   AND (T.CODIGO_EMPRESA_LOCAL = :codigo_empresa_local::double precision OR :codigo_empresa_local::double precision = 0)";

std::string sqlTituloBase() {
    return std::string(kColunasTitulo) + "       T.CODIGO_ESPECIE AS \"Especie\", T.DESCRICAO AS \"Favorecido\",\n" +
           kColunasTituloFim + "  FROM orbek_fin.v_titulo_receber T\n WHERE T.DATA_BAIXA IS NULL\n" + kFiltroEmpresa;
}

// The column name goes into the text as it stands, since a column cannot be a bound parameter; the
// caller picks it from two fixed names. Both ends of the range are included.
std::string sqlTituloPeriodo(const char* coluna) {
    return sqlTituloBase() + "\n   AND T." + coluna +
           " BETWEEN CAST(:data_inicial AS TIMESTAMP) AND CAST(:data_final AS TIMESTAMP)";
}

// Lists open titles whose species goes to the bank (REMESSA_BANCARIA = 1) under a charge species
// of type 'CO', whose order is in a romaneio that has a DATA_BAIXA, and which have no instruction
// with GERA_REMESSA = 1 yet. EXISTS is used instead of a join because an order may appear in
// several romaneio items, and a join would then repeat the title.
std::string sqlTituloPastasFechadas(bool especie) {
    std::string s = std::string(kColunasTitulo) +
                    "       E.CODIGO_ESPECIE AS \"Especie\", SUBSTR(orbek_fin.descricao_titulo_receber(T.SEQUENCIAL_TITULO_RECEBER), 1, 40) AS \"Favorecido\",\n" +
                    kColunasTituloFim +
                    "  FROM orbek_fin.v_titulo_receber T\n"
                    "  JOIN orbek_fin.especie_titulo E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
                    "  JOIN orbek_fin.especie_cobranca EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
                    " WHERE T.DATA_BAIXA IS NULL\n" +
                    kFiltroEmpresa +
                    "\n   AND E.REMESSA_BANCARIA = 1 AND EC.TIPO = 'CO'\n"
                    "   AND EXISTS (SELECT 1 FROM orbek_fin.relacionamento_titulo_receber R\n"
                    "                 JOIN orbek_ven.item_romaneio IR ON IR.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO\n"
                    "                 JOIN orbek_ven.romaneio RO ON RO.SEQUENCIAL_ROMANEIO = IR.SEQUENCIAL_ROMANEIO\n"
                    "                WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND RO.DATA_BAIXA IS NOT NULL)\n"
                    "   AND NOT EXISTS (SELECT 1 FROM orbek_fin.instrucao_titulo I\n"
                    "                     JOIN orbek_fin.instrucao_cobranca C ON C.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA\n"
                    "                    WHERE I.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND C.GERA_REMESSA = 1)";
    // This adds a parameter that the other variants lack, which is why Montar_SQL_Titulo looks
    // each parameter up before setting it.
    if (especie) s += "\n   AND E.CODIGO_ESPECIE = :CODIGO_ESPECIE";
    return s;
}

// The work list's keys as one bound array value ("{6001,6002}").
std::string arrayChaves(db::DataSet& Lista) {
    std::vector<double> chaves;
    // The loop moves the cursor of the list that the grid shows, so the current row is remembered
    // and restored afterwards; b_removeClick, for one, acts on the current row.
    const db::Bookmark marca = Lista.GetBookmark();
    for (Lista.First(); !Lista.Eof(); Lista.Next()) chaves.push_back(Lista["SEQUENCIAL_TITULO_RECEBER"].asFloat());
    if (marca && Lista.BookmarkValid(marca)) Lista.GotoBookmark(marca);
    return db::LiteralArray(chaves);
}

std::optional<double> numeroTexto(const QString& t) {
    bool ok = false;
    const double v = t.trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
    return v;
}

// Runs Escreve as one unit: inside a caller's transaction under a savepoint of its own (rolled
// back to on failure, the caller's transaction left open and untouched), else in a transaction of
// its own.
void emUnidade(db::Database& Base, const char* Ponto, const std::function<void()>& Escreve) {
    if (Base.InTransaction()) {
        Base.execute(std::string("SAVEPOINT ") + Ponto);
        try {
            Escreve();
            Base.execute(std::string("RELEASE SAVEPOINT ") + Ponto);
        } catch (...) {
            // After a failed statement PostgreSQL refuses further commands until a rollback, so
            // this comes first. Rolling back to a savepoint keeps the savepoint itself, hence the
            // release that follows; without it a savepoint would stay behind in the caller's
            // transaction.
            Base.execute(std::string("ROLLBACK TO SAVEPOINT ") + Ponto);
            Base.execute(std::string("RELEASE SAVEPOINT ") + Ponto);
            throw;
        }
        return;
    }
    Base.StartTransaction();
    try {
        Escreve();
        Base.Commit();
    } catch (...) {
        // The exception may come from Commit itself, after which there may be no transaction left
        // to roll back; the check keeps the original error as the one that is rethrown.
        if (Base.InTransaction()) Base.Rollback();
        throw;
    }
}

// One row of the instruction catalogue plus the permission of the current login. The defaults
// stand for "not found", so existe must be tested before the other members mean anything.
struct Catalogo {
    bool existe = false;
    double gera_remessa = 0, complemento = 0, permissao = 0;
    std::string descricao, tipo_complemento, campo_modificacao;
};

Catalogo leCatalogo(const QString& Codigo) {
    Catalogo c;
    const auto codigo = numeroTexto(Codigo);
    // Unreadable text and an unknown code end the same way, with existe left false, so callers
    // need one test for both. The query is not run for text that is not a number.
    if (!codigo) return c;
    db::Query q;
    q.SQL().Add("select gera_remessa, descricao, tipo_complemento, complemento, campo_modificacao,");
    q.SQL().Add("       pkg_instrucao_cobranca.permissao_usuario(codigo_instrucao_cobranca) as permissao");
    q.SQL().Add("  from orbek_fin.instrucao_cobranca where codigo_instrucao_cobranca = :codigo::double precision");
    q.ParamByName("codigo").setAsFloat(*codigo);
    q.Open();
    if (q.IsEmpty()) return c;
    c.existe = true;
    c.gera_remessa = q["GERA_REMESSA"].asFloat();
    c.descricao = q["DESCRICAO"].asString();
    c.tipo_complemento = q["TIPO_COMPLEMENTO"].asString();
    c.complemento = q["COMPLEMENTO"].asFloat();
    c.campo_modificacao = q["CAMPO_MODIFICACAO"].asString();
    c.permissao = q["PERMISSAO"].asFloat();
    return c;
}

// Refuses an instruction that does not exist or that the login may not give.
void exigePermitida(const Catalogo& c, QWidget* Edit) {
    if (!c.existe) {
        ui::error(u("Instrução cobrança inválida !"));
        Edit->setFocus();
        Abort();
    }
    // Tested after existe, because a code that was not found also carries permissao 0 and would
    // get the wrong message. Callers go on using the catalogue row without a check of their own
    // and so rely on Abort not returning.
    if (c.permissao == 0) {
        ui::information(QString::fromStdString(MensagemPermissaoInstrucao(UsuarioBanco(), c.descricao)));
        Abort();
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TContaCorrente

void TContaCorrente::carregaDados(double Conta) {
    db::Query q;
    q.SQL().Add("select cc.sequencial_conta_corrente, cc.numero_conta, cc.nome, cc.codigo_banco, b.nome_banco,");
    q.SQL().Add("       ag.codigo_agencia, ag.nome as nome_agencia");
    q.SQL().Add("  from orbek_fin.conta_corrente cc");
    q.SQL().Add("  left join orbek_fin.agencia ag on ag.sequencial_agencia = cc.sequencial_agencia");
    q.SQL().Add("  left join orbek_fin.banco b on b.codigo_banco = cc.codigo_banco");
    q.SQL().Add(" where cc.sequencial_conta_corrente = :conta::double precision");
    q.ParamByName("conta").setAsFloat(Conta);
    q.Open();
    if (q.IsEmpty()) {
        limpaDados();
        return;
    }
    sequencialContaCorrente = q["SEQUENCIAL_CONTA_CORRENTE"].asFloat();
    numeroConta = q["NUMERO_CONTA"].asString();
    descricaoConta = q["NOME"].asString();
    codigoBanco = q["CODIGO_BANCO"].asFloat();
    nomeBanco = q["NOME_BANCO"].asString();
    codigoAgencia = q["CODIGO_AGENCIA"].asString();
    nomeAgencia = q["NOME_AGENCIA"].asString();
}

void TContaCorrente::limpaDados() {
    sequencialContaCorrente = 0;
    codigoBanco = 0;
    numeroConta.clear();
    descricaoConta.clear();
    nomeBanco.clear();
    codigoAgencia.clear();
    nomeAgencia.clear();
}

// ---------------------------------------------------------------------------------------------
// TF_Instrucao_Titulo_Detalhe

TF_Instrucao_Titulo_Detalhe::TF_Instrucao_Titulo_Detalhe(QWidget* Owner) : TFilter(Owner) {
    setObjectName(QStringLiteral("F_Instrucao_Titulo_Detalhe"));
    setCaption(u("Detalhes Instrução"));
    auto* g = new QGridLayout();
    RedivaDBDateTimeEdit1 = new ui::DBDateEdit(this, QStringLiteral("RedivaDBDateTimeEdit1"));
    DBEdit1 = new ui::DBEdit(this, QStringLiteral("DBEdit1"));
    DBMemo1 = new ui::DBMemo(this, QStringLiteral("DBMemo1"));
    g->addWidget(new ui::Label(this, QStringLiteral("Label1"), u("Data")), 0, 0);
    g->addWidget(RedivaDBDateTimeEdit1, 0, 1);
    g->addWidget(new ui::Label(this, QStringLiteral("Label2"), u("Complemento")), 1, 0);
    g->addWidget(DBEdit1, 1, 1);
    g->addWidget(new ui::Label(this, QStringLiteral("Label3"), u("Observação")), 2, 0);
    g->addWidget(DBMemo1, 2, 1);
    formLayout()->addLayout(g);
    PopupMenu1 = new ui::PopupMenu(this, QStringLiteral("PopupMenu1"));
    // The menu entries press the form's buttons instead of calling the handlers, so a disabled
    // button also blocks its shortcut.
    PopupMenu1->addItem(QStringLiteral("OK1"), u("&OK"), QKeySequence(Qt::Key_Insert))->OnClick = [this](QObject*) {
        if (B_OK->isEnabled()) B_OK->Click();
    };
    PopupMenu1->addItem(QStringLiteral("Cancela1"), u("&Cancela"), QKeySequence(Qt::Key_Escape))->OnClick = [this](QObject*) {
        if (B_Cancela->isEnabled()) B_Cancela->Click();
    };
    setPopupMenu(PopupMenu1);
    OnShow = ui::handler(this, &TF_Instrucao_Titulo_Detalhe::FormShow);
}

// Ties the editors to the row being added to the work list, so what is typed here lands directly
// in that row. It is called from the main form's FormCreate, once the data source exists.
void TF_Instrucao_Titulo_Detalhe::LigaLista(db::DataSource& Fonte) {
    RedivaDBDateTimeEdit1->setDataSource(&Fonte);
    RedivaDBDateTimeEdit1->setDataField(QStringLiteral("DATA"));
    DBEdit1->setDataSource(&Fonte);
    DBEdit1->setDataField(QStringLiteral("COMPLEMENTO"));
    // Matches the size of the COMPLEMENTO field of the work list, which is 30 characters.
    DBEdit1->setMaxLength(30);
    DBMemo1->setDataSource(&Fonte);
    DBMemo1->setDataField(QStringLiteral("OBSERVACAO"));
}

void TF_Instrucao_Titulo_Detalhe::FormShow(QObject*) {
    if (DBEdit1->isEnabled()) DBEdit1->setFocus();
    if (F_Instrucao_Titulo) {
        db::DataSet& ds = F_Instrucao_Titulo->Q_Instrucao;
        // The date is written just while the row is being inserted or edited, because a field of a
        // row in browse state is not open for writing. It comes from the server and replaces what
        // the row held; the date editor is then disabled, so the user can see the date but not
        // change it.
        if (ds.State() == db::DataSetState::Edit || ds.State() == db::DataSetState::Insert)
            ds["DATA"].setAsDateTime(DataHoraServidor().date());
    }
    RedivaDBDateTimeEdit1->setEnabled(false);
}

void TF_Instrucao_Titulo_Detalhe::B_OKClick(QObject*) {
    TF_Instrucao_Titulo* tela = F_Instrucao_Titulo;
    // Text still sitting in the editors is pushed to the row first, so the row and the checks
    // below work on the same input.
    DBEdit1->commitData();
    DBMemo1->commitData();
    const std::string texto = DBEdit1->Text().trimmed().toStdString();
    // Without the main form an empty Catalogo is used; its blank tipo_complemento matches neither
    // "N" nor "D", so no format check takes place.
    const Catalogo c = tela ? leCatalogo(tela->Edit_Instrucao->text()) : Catalogo{};
    // Reports the problem and aborts, which leaves the dialog open since no modal result has been
    // set. The lines after each call read *v or *d at once, so this lambda must not return
    // normally.
    const auto volta = [this](const std::string& m) {
        ui::error(u(m.c_str()));
        if (DBEdit1->isEnabled()) DBEdit1->setFocus();
        Abort();
    };
    if (c.tipo_complemento == "N") {
        const auto v = NumeroComplemento(texto);
        if (!v) volta("'" + texto + "' não é um valor numérico válido.");
        if (*v < 0) volta("Não são permitidos valores negativos!");
    } else if (c.tipo_complemento == "D") {
        const auto d = LeDataComplemento(texto);
        if (!d) volta("Data inválida. Por favor, verifique!");
        try {
            // The database judges whether the three numbers form a real date: day 31 of month 2
            // makes make_date fail, and the error is turned into the same message as unreadable
            // text.
            db::Query q;
            q.SQL().Add("select make_date(:ano::int, :mes::int, :dia::int) as data from dual");
            q.ParamByName("ano").setAsInteger(d->Ano);
            q.ParamByName("mes").setAsInteger(d->Mes);
            q.ParamByName("dia").setAsInteger(d->Dia);
            q.Open();
        } catch (const db::DatabaseError&) {
            volta("Data inválida. Por favor, verifique!");
        }
    }
    // With two or more titles marked, the row in the work list is a pattern whose complement
    // b_adicionaClick copies to each title. The trimmed text is stored there explicitly, and the
    // row is put into edit first if it is in browse state.
    if (tela && tela->DBGrid1->SelectedRows().size() >= 2 && DBEdit1->isEnabled()) {
        db::DataSet& l = tela->Q_Instrucao;
        if (l.State() == db::DataSetState::Browse) l.Edit();
        l["COMPLEMENTO"].setAsString(texto);
    }
    setModalResult(ui::mrOk);
}

void TF_Instrucao_Titulo_Detalhe::B_CancelaClick(QObject*) { setModalResult(ui::mrCancel); }

// ---------------------------------------------------------------------------------------------
// TF_Instrucao_Titulo

TF_Instrucao_Titulo::TF_Instrucao_Titulo(QWidget* Owner) : TF_Single_Form(Owner) {
    setObjectName(QStringLiteral("F_Instrucao_Titulo"));
    setCaption(u("Instruções"));
    resize(980, 640);
    // The widgets have to exist before the rest of the constructor, which binds both grids to
    // their data sources.
    criaTela();

    Q_Titulo.setName("Q_Titulo");
    Q_Titulo.SQL().setText(sqlTituloBase());
    DS_Titulo.setDataSet(&Q_Titulo);
    // Runs at each opening of the title list, so the add button follows the result of every
    // search, removal or sort without the callers caring. The column is looked up first because
    // the SQL text of this query changes.
    Q_Titulo.AfterOpen = [this](db::DataSet& ds) {
        if (db::Field* f = ds.FindField("Valor")) f->setDisplayFormat(",0.00");
        b_adiciona->setEnabled(!ds.IsEmpty());
    };
    // Fills the local company just before each opening, whoever triggers it. With the account
    // panel visible and "3" typed the list is limited to local company 3; with the panel hidden or
    // the text unreadable the value is 0, which turns the condition off.
    Q_Titulo.BeforeOpen = [this](db::DataSet&) {
        if (db::Param* p = Q_Titulo.FindParam("codigo_empresa_local")) {
            const auto local = numeroTexto(Edit_EmpresaLocal->text());
            p->setAsFloat(Panel_Conta->isVisible() && local ? *local : 0);
        }
    };

    Q_Empresa.setName("Q_Empresa");
    Q_Empresa.SQL().Add("select x.codigo_empresa, x.descricao from (");
    Q_Empresa.SQL().Add("  select e.codigo_empresa, ('(' || to_char(e.codigo_empresa, '09') || ') ' || e.razao_social)::varchar as descricao");
    Q_Empresa.SQL().Add("    from orbek_fis.empresa e where orbek.permissao_empresa(e.codigo_empresa) = 1");
    // The extra row with code 0 is the choice for all companies and fits the title filter, where 0
    // disables the company condition.
    Q_Empresa.SQL().Add("  union all select 0, '<Todas>') x");
    Q_Empresa.SQL().Add(" order by x.descricao");

    Q_Parametros.setName("Q_Parametros");
    Q_Parametros.SQL().Add("select codigo_instrucao_cobranca, codigo_instrucao_parcial, codigo_instrucao_integral,");
    Q_Parametros.SQL().Add("       instrucao_parcial_deposito, instrucao_integral_deposito, classificacao_sem_envio,");
    Q_Parametros.SQL().Add("       classificacao_com_envio, devolucao_outra_venda_c_envio, devolucao_outra_venda_s_envio");
    Q_Parametros.SQL().Add("  from orbek_fin.parametros where codigo_empresa = :codigo_empresa::double precision");

    // A data set with its own fields and no SQL. It holds the instructions until b_confirmarClick
    // writes them, so rows can be added and removed without touching the database.
    Q_Instrucao.setName("Q_Instrucao");
    Q_Instrucao.addField("SEQUENCIAL_TITULO_RECEBER", db::FieldType::Float);
    Q_Instrucao.addField("NUMERO_TITULO", db::FieldType::String, 30);
    Q_Instrucao.addField("NUMERO_TITULO_BANCO", db::FieldType::String, 30);
    Q_Instrucao.addField("DATA_VENCIMENTO", db::FieldType::DateTime);
    Q_Instrucao.addField("VALOR", db::FieldType::Float).setDisplayFormat(",0.00");
    Q_Instrucao.addField("FAVORECIDO", db::FieldType::String, 40);
    Q_Instrucao.addField("CODIGO_INSTRUCAO_COBRANCA", db::FieldType::Float);
    Q_Instrucao.addField("DATA", db::FieldType::DateTime);
    Q_Instrucao.addField("USUARIO", db::FieldType::Float);
    Q_Instrucao.addField("COMPLEMENTO", db::FieldType::String, 30);
    Q_Instrucao.addField("DESCRICAO_INSTRUCAO", db::FieldType::String, 40);
    Q_Instrucao.addField("ID_ESPECIE_COBRANCA", db::FieldType::Float);
    Q_Instrucao.addField("OBSERVACAO", db::FieldType::String, 1024);
    Q_Instrucao.addField("SEQUENCIAL_CONTA_CORRENTE", db::FieldType::Float);
    DS_Instrucao.setDataSet(&Q_Instrucao);
    DBGrid1->setDataSource(&DS_Titulo);
    DBGrid2->setDataSource(&DS_Instrucao);

    OnCloseQuery = [this](QObject* s, bool& c) { FormCloseQuery(s, c); };
}

TF_Instrucao_Titulo::~TF_Instrucao_Titulo() = default;

void TF_Instrucao_Titulo::criaTela() {
    using T = TF_Instrucao_Titulo;
    auto* topo = new ui::Panel(this, QStringLiteral("Panel1"));
    auto* g = new QGridLayout(topo);
    const auto rotulo = [&](const char* nome, const char* texto, int l, int c) {
        g->addWidget(new ui::Label(topo, u(nome), u(texto)), l, c);
    };
    rotulo("Label_Empresa", "Empresa", 0, 0);
    DBLookupComboBox1 = new ui::ComboBox(topo, QStringLiteral("DBLookupComboBox1"));
    g->addWidget(DBLookupComboBox1, 0, 1, 1, 3);
    CheckBox1 = new ui::CheckBox(topo, QStringLiteral("CheckBox1"), u("Período"));
    ComboBox3 = new ui::ComboBox(topo, QStringLiteral("ComboBox3"));
    ComboBox3->setItems({u("Vencimento"), u("Emissão")});
    ComboBox3->setItemIndex(0);
    DateEdit1 = new ui::DateEdit(topo, QStringLiteral("DateEdit1"));
    DateEdit2 = new ui::DateEdit(topo, QStringLiteral("DateEdit2"));
    g->addWidget(CheckBox1, 1, 0);
    g->addWidget(ComboBox3, 1, 1);
    g->addWidget(DateEdit1, 1, 2);
    g->addWidget(DateEdit2, 1, 3);
    CheckBox2 = new ui::CheckBox(topo, QStringLiteral("CheckBox2"), u("Todos os Títulos de Pastas Fechadas"));
    CheckBox3 = new ui::CheckBox(topo, QStringLiteral("CheckBox3"), u("Espécie"));
    Edit_EspecieTitulo = new ui::Edit(topo, QStringLiteral("Edit_EspecieTitulo"));
    b_especie_titulo = new ui::SpeedButton(topo, QStringLiteral("b_especie_titulo"), QStringLiteral("..."));
    Lb_EspecieTitulo = new ui::Label(topo, QStringLiteral("Lb_EspecieTitulo"), QString());
    g->addWidget(CheckBox2, 2, 0, 1, 2);
    g->addWidget(CheckBox3, 2, 2);
    g->addWidget(Edit_EspecieTitulo, 2, 3);
    g->addWidget(b_especie_titulo, 2, 4);
    g->addWidget(Lb_EspecieTitulo, 2, 5);
    // These belong to the closed-folders search and stay hidden until CheckBox2 is ticked.
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBox3, Edit_EspecieTitulo, b_especie_titulo, Lb_EspecieTitulo})
        w->setVisible(false);
    rotulo("Label_Pesquisa", "Pesquisa", 3, 0);
    ComboBox1 = new ui::ComboBox(topo, QStringLiteral("ComboBox1"));
    ComboBox2 = new ui::ComboBox(topo, QStringLiteral("ComboBox2"));
    ComboBox2->setItems({u("Contendo"), u("Iniciado"), u("Finalizado"), u("="), u("<"), u("<="), u(">"), u(">="), u("<>")});
    Edit_Pesquisa = new ui::Edit(topo, QStringLiteral("Edit_Pesquisa"));
    RadioGroup1 = new ui::RadioGroup(topo, QStringLiteral("RadioGroup1"), QString());
    RadioGroup1->setItems({u("&Maiúsculas"), u("Mi&núsculas"), u("&Idêntico")});
    RadioGroup1->setItemIndex(0);
    g->addWidget(ComboBox1, 3, 1);
    g->addWidget(ComboBox2, 3, 2);
    g->addWidget(Edit_Pesquisa, 3, 3);
    g->addWidget(RadioGroup1, 3, 4, 1, 2);
    B_Pesquisa = ToolBar1->addButton(QStringLiteral("B_Pesquisa"), u("&Pesquisar"), u("Pesquisa os títulos"));
    B_PesquisaIncluir = ToolBar1->addButton(QStringLiteral("B_PesquisaIncluir"), u("Pesquisar e &Incluir"),
                                            u("Pesquisa e inclui os títulos"));
    b_seleciona = ToolBar1->addButton(QStringLiteral("b_seleciona"), u("Selecionar &Todos"), u("Marca todos os títulos"));
    formLayout()->addWidget(topo);

    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->setMultiSelect(true);
    DBGrid1->setReadOnly(true);
    DBGrid1->OnTitleClick = [this](ui::GridColumn* c) {
        if (c) OrdenaTitulos(c->fieldName.toStdString());
    };
    formLayout()->addWidget(DBGrid1, 1);

    auto* meio = new ui::Panel(this, QStringLiteral("Panel2"));
    auto* gm = new QGridLayout(meio);
    gm->addWidget(new ui::Label(meio, QStringLiteral("Label_Instrucao"), u("Instrução")), 0, 0);
    Edit_Instrucao = new ui::Edit(meio, QStringLiteral("Edit_Instrucao"));
    b_instrucao = new ui::SpeedButton(meio, QStringLiteral("b_instrucao"), QStringLiteral("..."));
    Lb_Instrucao = new ui::Label(meio, QStringLiteral("Lb_Instrucao"), u(kNenhum));
    gm->addWidget(Edit_Instrucao, 0, 1);
    gm->addWidget(b_instrucao, 0, 2);
    gm->addWidget(Lb_Instrucao, 0, 3);
    gm->addWidget(new ui::Label(meio, QStringLiteral("Label_Especie"), u("Espécie Cobrança")), 1, 0);
    Edit_Especie = new ui::Edit(meio, QStringLiteral("Edit_Especie"));
    b_especie = new ui::SpeedButton(meio, QStringLiteral("b_especie"), QStringLiteral("..."));
    Lb_Especie = new ui::Label(meio, QStringLiteral("Lb_Especie"), u(kNenhum));
    gm->addWidget(Edit_Especie, 1, 1);
    gm->addWidget(b_especie, 1, 2);
    gm->addWidget(Lb_Especie, 1, 3);
    // The enabled state of this editor doubles as a flag: Edit_InstrucaoExit turns it on for
    // instructions that change the charge species, and preencheLinha, b_adicionaClick and
    // Edit_EspecieExit branch on it. Enabling or disabling it for another reason would change what
    // gets written.
    Edit_Especie->setEnabled(false);
    b_especie->setEnabled(false);
    Panel_Conta = new ui::Panel(meio, QStringLiteral("Panel_Conta"));
    auto* gc = new QGridLayout(Panel_Conta);
    gc->addWidget(new ui::Label(Panel_Conta, QStringLiteral("Label_EmpresaLocal"), u("Empresa Local")), 0, 0);
    Edit_EmpresaLocal = new ui::Edit(Panel_Conta, QStringLiteral("Edit_EmpresaLocal"));
    b_empresa_local = new ui::SpeedButton(Panel_Conta, QStringLiteral("b_empresa_local"), QStringLiteral("..."));
    Lb_EmpresaLocal = new ui::Label(Panel_Conta, QStringLiteral("Lb_EmpresaLocal"), QString());
    gc->addWidget(Edit_EmpresaLocal, 0, 1);
    gc->addWidget(b_empresa_local, 0, 2);
    gc->addWidget(Lb_EmpresaLocal, 0, 3);
    gc->addWidget(new ui::Label(Panel_Conta, QStringLiteral("Label_Conta"), u("Conta Corrente")), 1, 0);
    Edit_Conta = new ui::Edit(Panel_Conta, QStringLiteral("Edit_Conta"));
    b_conta = new ui::SpeedButton(Panel_Conta, QStringLiteral("b_conta"), QStringLiteral("..."));
    Lb_Conta = new ui::Label(Panel_Conta, QStringLiteral("Lb_Conta"), QString());
    Lb_Banco = new ui::Label(Panel_Conta, QStringLiteral("Lb_Banco"), QString());
    Lb_Agencia = new ui::Label(Panel_Conta, QStringLiteral("Lb_Agencia"), QString());
    gc->addWidget(Edit_Conta, 1, 1);
    gc->addWidget(b_conta, 1, 2);
    gc->addWidget(Lb_Conta, 1, 3);
    gc->addWidget(Lb_Banco, 2, 1, 1, 2);
    gc->addWidget(Lb_Agencia, 2, 3);
    // Visibility is read as state too: while the panel shows, b_adicionaClick demands a valid
    // account, preencheLinha stores its key and the title list is filtered by local company.
    Panel_Conta->setVisible(false);
    gm->addWidget(Panel_Conta, 2, 0, 1, 4);
    b_adiciona = new ui::SpeedButton(meio, QStringLiteral("b_adiciona"), u("&Adiciona"));
    b_remove = new ui::SpeedButton(meio, QStringLiteral("b_remove"), u("&Remove"));
    b_confirmar = new ui::SpeedButton(meio, QStringLiteral("b_confirmar"), u("&Confirmar"));
    gm->addWidget(b_adiciona, 0, 4);
    gm->addWidget(b_remove, 1, 4);
    gm->addWidget(b_confirmar, 2, 4);
    formLayout()->addWidget(meio);

    DBGrid2 = new ui::DBGrid(this, QStringLiteral("DBGrid2"));
    DBGrid2->setReadOnly(true);
    const std::pair<const char*, const char*> colunas[] = {
        {"SEQUENCIAL_TITULO_RECEBER", "Chave"}, {"NUMERO_TITULO", "Número"}, {"NUMERO_TITULO_BANCO", "No Título Banco"},
        {"DATA_VENCIMENTO", "Vencimento"}, {"VALOR", "Valor"}, {"DESCRICAO_INSTRUCAO", "Instrução"},
        {"COMPLEMENTO", "Complemento"}, {"OBSERVACAO", "Observação"}};
    for (const auto& [campo, titulo] : colunas) DBGrid2->addColumn(u(campo), u(titulo), 100);
    formLayout()->addWidget(DBGrid2, 1);
    Lb_Total = new ui::Label(this, QStringLiteral("Lb_Total"), QStringLiteral("0,00"));
    formLayout()->addWidget(Lb_Total);

    PopupMenu1 = new ui::PopupMenu(this, QStringLiteral("PopupMenu1"));
    PopupMenu1->addItem(QStringLiteral("Adiciona1"), u("&Adiciona"), QKeySequence(Qt::Key_Insert))->OnClick = [this](QObject*) {
        if (b_adiciona->isEnabled()) b_adiciona->Click();
    };
    PopupMenu1->addItem(QStringLiteral("Remove1"), u("&Remove"), QKeySequence(Qt::CTRL | Qt::Key_Delete))->OnClick =
        [this](QObject*) {
            if (b_remove->isEnabled()) b_remove->Click();
        };
    DBGrid2->setPopupMenu(PopupMenu1);
    DBGrid1->setPopupMenu(PopupMenu1);

    B_Pesquisa->OnClick = ui::handler(this, &T::B_PesquisaClick);
    B_PesquisaIncluir->OnClick = ui::handler(this, &T::B_PesquisaIncluirClick);
    b_seleciona->OnClick = ui::handler(this, &T::b_selecionaClick);
    b_adiciona->OnClick = ui::handler(this, &T::b_adicionaClick);
    b_remove->OnClick = ui::handler(this, &T::b_removeClick);
    b_confirmar->OnClick = ui::handler(this, &T::b_confirmarClick);
    b_instrucao->OnClick = ui::handler(this, &T::b_instrucaoClick);
    Edit_Instrucao->OnExit = ui::handler(this, &T::Edit_InstrucaoExit);
    b_especie->OnClick = ui::handler(this, &T::b_especieClick);
    Edit_Especie->OnExit = ui::handler(this, &T::Edit_EspecieExit);
    // The argument tells the check where the value comes from: false validates what was typed,
    // true opens the search first and then validates its result.
    Edit_EmpresaLocal->OnExit = [this](QObject*) { ConfereEmpresaLocal(false); };
    b_empresa_local->OnClick = [this](QObject*) { ConfereEmpresaLocal(true); };
    Edit_Conta->OnExit = [this](QObject*) { ConfereContaCorrente(false); };
    b_conta->OnClick = [this](QObject*) { ConfereContaCorrente(true); };
    Edit_Instrucao->OnKeyDown = ui::AtalhoF3(b_instrucao);
    Edit_Especie->OnKeyDown = ui::AtalhoF3(b_especie);
    Edit_EmpresaLocal->OnKeyDown = ui::AtalhoF3(b_empresa_local);
    Edit_Conta->OnKeyDown = ui::AtalhoF3(b_conta);
    // Period and closed folders exclude each other, because textoFiltrado uses one base query at a
    // time. Ticking the period also sets both dates to today, so a range typed earlier has to be
    // entered again; unticking changes nothing else.
    CheckBox1->OnClick = [this](QObject*) {
        if (!CheckBox1->Checked()) return;
        CheckBox2->setChecked(false);
        for (QWidget* w : std::initializer_list<QWidget*>{CheckBox3, Edit_EspecieTitulo, b_especie_titulo, Lb_EspecieTitulo})
            w->setVisible(false);
        DateEdit1->setDate(QDate::currentDate());
        DateEdit2->setDate(QDate::currentDate());
    };
    CheckBox2->OnClick = [this](QObject*) {
        if (CheckBox2->Checked()) CheckBox1->setChecked(false);
        for (QWidget* w : std::initializer_list<QWidget*>{CheckBox3, Edit_EspecieTitulo, b_especie_titulo, Lb_EspecieTitulo})
            w->setVisible(CheckBox2->Checked());
    };
    b_especie_titulo->OnClick = [this](QObject*) {
        if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::create<TF_PesquisaGlobal2>(nullptr);
        const db::Value v = F_PesquisaGlobal2->Open(
            "select e.descricao as \"Descrição\", e.codigo_especie as \"Código\" from orbek_fin.especie_titulo e", 2, 1, 1,
            pgSingle);
        if (v.isNullOrEmpty()) return;
        Edit_EspecieTitulo->setText(QString::fromStdString(v.toString()));
        Lb_EspecieTitulo->setText(QString::fromStdString(
            BuscaCampo("orbek_fin.especie_titulo", "descricao", "codigo_especie", "", v).toString()));
    };
}

void TF_Instrucao_Titulo::FormCreate(QObject* Sender) {
    TF_Single_Form::FormCreate(Sender);
    // Keeps the unfiltered query. Later searches wrap this copy and not the current text, so
    // filters do not pile up from one search to the next.
    sql_anterior_titulo = Q_Titulo.SQL().Text();
    sql_apos_pesquisa = sql_anterior_titulo;
    // The detail form may already exist with another parent. FormDestroy compares the parent for
    // that reason and frees it just when it belongs to this form.
    if (!F_Instrucao_Titulo_Detalhe) F_Instrucao_Titulo_Detalhe = ui::create<TF_Instrucao_Titulo_Detalhe>(this);
    F_Instrucao_Titulo_Detalhe->LigaLista(DS_Instrucao);
    Q_Empresa.Close();
    Q_Empresa.Open();
    QStringList itens;
    codigosEmpresa_.clear();
    int todas = 0;
    for (Q_Empresa.First(); !Q_Empresa.Eof(); Q_Empresa.Next()) {
        // codigosEmpresa_ runs parallel to the combo box items, so an item index leads to its
        // company code. The list is sorted by description, so the position of the row with code 0
        // is noted while filling: if it comes first, todas is 0 and that item is preselected.
        if (Q_Empresa["CODIGO_EMPRESA"].asFloat() == 0) todas = static_cast<int>(codigosEmpresa_.size());
        codigosEmpresa_.push_back(Q_Empresa["CODIGO_EMPRESA"].asFloat());
        itens << QString::fromStdString(Q_Empresa["DESCRICAO"].asString());
    }
    DBLookupComboBox1->setItems(itens);
    DBLookupComboBox1->setItemIndex(todas);
    contaCorrenteSelecionada = std::make_unique<TContaCorrente>();
}

void TF_Instrucao_Titulo::FormDestroy(QObject* Sender) {
    TF_Single_Form::FormDestroy(Sender);
    if (F_Instrucao_Titulo_Detalhe && F_Instrucao_Titulo_Detalhe->parent() == this) F_Instrucao_Titulo_Detalhe->Free();
    contaCorrenteSelecionada.reset();
}

void TF_Instrucao_Titulo::FormShow(QObject* Sender) {
    TF_Single_Form::FormShow(Sender);
    Panel_Conta->setVisible(false);
    // List 0 holds the keys found by the search-and-include button and list 5 the titles that got
    // an instruction during a return. Both live in a database table, so leftovers of an earlier
    // showing are removed before they can affect this one.
    LimpaClausulaIn(0);
    LimpaClausulaIn(5);
    gravadas_.clear();
    if (!devolucao) Lb_Instrucao->setText(u(kNenhum));
    Lb_Especie->setText(u(kNenhum));
    // In a return the list is left as it was prepared before showing, and so is the instruction
    // label above.
    if (!devolucao) abreTitulos();
    // The column names come from the fields of Q_Titulo, so this has to follow the opening of the
    // query. colunas_ is later passed to CondicaoPesquisa together with the chosen name.
    colunas_.clear();
    QStringList campos;
    for (int i = 0; i < Q_Titulo.FieldCount(); ++i) {
        colunas_.push_back(Q_Titulo.Fields(i).name());
        campos << QString::fromStdString(Q_Titulo.Fields(i).name());
    }
    ComboBox1->setItems(campos);
    // Index 4 is the fifth column. In the base query the order is Chave, Numero, Codigo Empresa,
    // Especie, Favorecido, so the search starts on Favorecido. Adding or moving a column ahead of
    // it changes this default.
    ComboBox1->setItemIndex(campos.size() > 4 ? 4 : 0);
    ComboBox2->setItemIndex(0);
    if (DBGrid1->columns().empty())
        for (const QString& c : campos) DBGrid1->addColumn(c, c, 90);
    // The structure is created once and afterwards merely emptied, so the form can be shown
    // repeatedly. The total has to be reset along with the rows, since it is kept by hand.
    if (!Q_Instrucao.Active()) Q_Instrucao.CreateDataSet();
    Q_Instrucao.EmptyDataSet();
    valor_total = 0;
    habilitaBotoes();
    Q_Parametros.Close();
    Q_Parametros.ParamByName("codigo_empresa").setValue(EmpresaAtual());
    Q_Parametros.Open();
}

void TF_Instrucao_Titulo::abreTitulos() {
    Montar_SQL_Titulo();
}

// Brings the buttons and the displayed total in line with the work list. It reads valor_total and
// does not add up the rows, so every change to the list must update that member before calling
// this.
void TF_Instrucao_Titulo::habilitaBotoes() {
    const bool linhas = Q_Instrucao.Active() && !Q_Instrucao.IsEmpty();
    b_remove->setEnabled(linhas);
    b_confirmar->setEnabled(linhas);
    Lb_Total->setText(report::formatFloat(valor_total, QStringLiteral("0.00")));
}

void TF_Instrucao_Titulo::Atualiza_Dados() {
    if (Q_Instrucao.Active()) Q_Instrucao.EmptyDataSet();
    valor_total = 0;
    // During a return the instruction code stays in place, because there it is derived from the
    // return by Edit_EspecieExit and would otherwise have to be worked out again.
    if (!devolucao) {
        Edit_Instrucao->setText(QString());
        Lb_Instrucao->setText(u(kNenhum));
    }
    limpaEspecie();
    habilitaBotoes();
}

// Clears the species, the local company and the account together, since the account depends on the
// other two. Hiding the panel also lifts the account requirement and the local company filter. The
// enabled state of Edit_Especie is left to the caller.
void TF_Instrucao_Titulo::limpaEspecie() {
    for (ui::Edit* e : {Edit_Especie, Edit_EmpresaLocal, Edit_Conta}) e->setText(QString());
    Lb_Especie->setText(u(kNenhum));
    for (ui::Label* l : {Lb_EmpresaLocal, Lb_Conta, Lb_Banco, Lb_Agencia}) l->setText(QString());
    if (contaCorrenteSelecionada) contaCorrenteSelecionada->limpaDados();
    Panel_Conta->setVisible(false);
}

PredicadoPesquisa TF_Instrucao_Titulo::PredicadoBusca() const {
    QString v = Edit_Pesquisa->text();
    // The text is folded to the case chosen in the radio group before it is compared: "Silva"
    // becomes "SILVA" at index 0 and "silva" at index 1, and stays as typed at index 2.
    if (RadioGroup1->ItemIndex() == 0) v = v.toUpper();
    else if (RadioGroup1->ItemIndex() == 1) v = v.toLower();
    return Predicado(ComboBox2->Text().toStdString(), v.toStdString());
}

// Builds the text of a search without running it. The period box wins over the closed-folders box,
// and with neither ticked the plain query is used. The typed search value is not put into the
// text; Montar_SQL_Titulo binds it as VALOR_PESQUISA when it opens the query.
std::string TF_Instrucao_Titulo::textoFiltrado() {
    std::string base;
    if (CheckBox1->Checked()) base = sqlTituloPeriodo(ComboBox3->ItemIndex() == 1 ? "DATA_EMISSAO" : "DATA_VENCIMENTO");
    else if (CheckBox2->Checked()) base = sqlTituloPastasFechadas(CheckBox3->Checked());
    else base = sql_anterior_titulo;
    return "SELECT * FROM (" + base + ") X\n" + kMarcaWhere + "\n" +
           CondicaoPesquisa(ComboBox1->Text().toStdString(), colunas_, PredicadoBusca()) + "\n" + kMarcaOrderBy;
}

void TF_Instrucao_Titulo::Montar_SQL_Titulo() {
    // A return keeps its list as it is. The cursor is just moved to the title of the current work
    // row, so the two grids point at the same title.
    if (devolucao) {
        if (Q_Instrucao.Active() && !Q_Instrucao.IsEmpty() && Q_Titulo.Active())
            Q_Titulo.Locate("Chave", Q_Instrucao["SEQUENCIAL_TITULO_RECEBER"].value());
        return;
    }
    std::string sql = "SELECT * FROM ( " + sql_apos_pesquisa + " ) Y";
    const bool lista = Q_Instrucao.Active() && !Q_Instrucao.IsEmpty();
    // Leaves out titles that are already in the work list, so a title added to it disappears above
    // and comes back once b_removeClick takes it out. The outer select is needed because "Chave"
    // is an alias of the inner query and can be used in a WHERE from outside it.
    if (lista) sql += "\nWHERE \"Chave\" <> ALL (CAST(:CHAVES_LISTA AS DOUBLE PRECISION[]))";
    Q_Titulo.Close();
    Q_Titulo.SQL().setText(sql);
    // Which parameters exist depends on the search text: dates for a period, a species code for
    // closed folders, a key array when the work list has rows. Each one is therefore set just if
    // the query has it.
    const auto param = [this](const char* nome) { return Q_Titulo.FindParam(nome); };
    if (db::Param* p = param("empresa")) {
        const int i = DBLookupComboBox1->ItemIndex();
        // An index outside the list, as with no selection, falls back to 0, meaning all companies.
        p->setAsFloat(i >= 0 && i < static_cast<int>(codigosEmpresa_.size()) ? codigosEmpresa_[static_cast<size_t>(i)] : 0);
    }
    const auto dia = [](const QDate& d) { return d.isValid() ? db::DateTime::fromDate(d.year(), d.month(), d.day()) : db::DateTime(); };
    if (db::Param* p = param("data_inicial")) p->setAsDateTime(dia(DateEdit1->Date()));
    if (db::Param* p = param("data_final")) p->setAsDateTime(dia(DateEdit2->Date()));
    if (db::Param* p = param("CODIGO_ESPECIE")) p->setAsString(Edit_EspecieTitulo->text().trimmed().toStdString());
    if (db::Param* p = param("VALOR_PESQUISA")) p->setAsString(PredicadoBusca().Valor);
    if (db::Param* p = param("CHAVES_LISTA")) p->setAsString(arrayChaves(Q_Instrucao));
    Q_Titulo.Open();
}

void TF_Instrucao_Titulo::OrdenaTitulos(const std::string& Campo) {
    // The name is placed between double quotes in the ORDER BY, so a name that contains one would
    // end the identifier early. Such names, and those that are not a field of the list, are
    // ignored.
    if (!Q_Titulo.FindField(Campo) || Campo.find('"') != std::string::npos) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the mouse cursor when the scope is left, including when reopening the query throws.
    struct Cursor {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    std::string texto = Q_Titulo.SQL().Text();
    const auto marca = texto.find(kMarcaOrderBy);
    if (marca != std::string::npos) texto = texto.substr(0, marca);
    else texto = "SELECT * FROM (" + texto + ") X\n";
    texto += std::string(kMarcaOrderBy) + "\nORDER BY \"" + Campo + "\"";
    // The values are copied by name before the text is replaced, because the new text brings its
    // own set of parameters. The local company is then set once more by BeforeOpen.
    std::vector<std::pair<std::string, db::Value>> valores;
    for (int i = 0; i < Q_Titulo.ParamCount(); ++i) valores.emplace_back(Q_Titulo.Params(i).name(), Q_Titulo.Params(i).value());
    Q_Titulo.Close();
    Q_Titulo.SQL().setText(texto);
    for (const auto& [nome, valor] : valores)
        if (db::Param* p = Q_Titulo.FindParam(nome)) p->setValue(valor);
    Q_Titulo.Open();
}

// Offers the instructions this login may give. A null teto removes the ceiling; with 50 just the
// codes up to 50 are listed. The casts give the parameter a type even when it is null.
std::string TF_Instrucao_Titulo::SqlPesquisaInstrucao() const {
    return "select upper(c.descricao) as \"Descrição\", c.codigo_instrucao_cobranca as \"Código\"\n"
           "  from orbek_fin.instrucao_cobranca c\n"
           " where pkg_instrucao_cobranca.permissao_usuario(c.codigo_instrucao_cobranca) = 1\n"
           "   and (CAST(:teto AS DOUBLE PRECISION) is null or c.codigo_instrucao_cobranca <= CAST(:teto AS DOUBLE PRECISION))\n"
           " order by 1";
}

void TF_Instrucao_Titulo::b_instrucaoClick(QObject*) {
    if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::create<TF_PesquisaGlobal2>(nullptr);
    db::Value teto;
    if (Q_Parametros.Active() && !Q_Parametros.IsEmpty()) teto = Q_Parametros["CODIGO_INSTRUCAO_COBRANCA"].value();
    const db::Value v = F_PesquisaGlobal2->Open(SqlPesquisaInstrucao(), 2, 1, 1, pgSingle, {{"teto", teto}});
    if (v.isNullOrEmpty()) return;
    Edit_Instrucao->setText(QString::fromStdString(v.toString()));
    // Setting the text from code does not leave the field, so the check is called by hand. It
    // fills the label and switches the species fields as if the code had been typed.
    Edit_InstrucaoExit(Edit_Instrucao);
}

void TF_Instrucao_Titulo::Edit_InstrucaoExit(QObject*) {
    // The label is reset before the check, so a refused code does not leave the description of the
    // previous one beside it.
    Lb_Instrucao->setText(u(kNenhum));
    if (Edit_Instrucao->text().trimmed().isEmpty()) return;
    const Catalogo c = leCatalogo(Edit_Instrucao->text());
    exigePermitida(c, Edit_Instrucao);
    Lb_Instrucao->setText(QString::fromStdString(c.descricao));
    // "I" marks an instruction that changes the charge species, which is then asked for on this
    // form. Other instructions clear whatever species and account had been entered, so these
    // cannot slip into the next row.
    const bool especie = c.campo_modificacao == "I";
    Edit_Especie->setEnabled(especie);
    b_especie->setEnabled(especie);
    if (especie) {
        // Follows the enabling above, since a disabled widget does not take the focus.
        Edit_Especie->setFocus();
    } else {
        limpaEspecie();
        if (ComboBox1->isEnabled()) ComboBox1->setFocus();
    }
}

void TF_Instrucao_Titulo::b_especieClick(QObject*) {
    if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::create<TF_PesquisaGlobal2>(nullptr);
    const db::Value v = F_PesquisaGlobal2->Open(
        "select e.id_especie_cobranca as \"Código\", e.descricao as \"Descrição\" from orbek_fin.especie_cobranca e", 1, 2, 1,
        pgSingle);
    if (v.isNullOrEmpty()) return;
    Edit_Especie->setText(QString::fromStdString(v.toString()));
    Edit_EspecieExit(Edit_Especie);
}

void TF_Instrucao_Titulo::Edit_EspecieExit(QObject*) {
    // Leaving the field while it is disabled has no meaning, and without this line an instruction
    // that needs no species would be stopped by the demand below.
    if (!Edit_Especie->isEnabled()) return;
    if (Edit_Especie->text().trimmed().isEmpty()) {
        ui::warning(u("É necessário selecionar uma Espécie Cobrança!"));
        Abort();
    }
    const auto chave = numeroTexto(Edit_Especie->text());
    db::Query q;
    q.SQL().Add("select descricao, tipo, cobranca_eletronica from orbek_fin.especie_cobranca");
    q.SQL().Add(" where id_especie_cobranca = :especie::double precision");
    // Unreadable text is sent as -1, so it takes the same path as a code that is not registered.
    q.ParamByName("especie").setAsFloat(chave ? *chave : -1);
    q.Open();
    // The panel and the label are reset before the result is looked at, so an unknown species does
    // not leave the data of the previous one on screen.
    Panel_Conta->setVisible(false);
    Lb_Especie->setText(u(kNenhum));
    if (q.IsEmpty()) return;
    Lb_Especie->setText(QString::fromStdString(q["DESCRICAO"].asString()));
    // Type 'CO' is the one that needs a bank account. Showing the panel is what makes
    // ConfereContaCorrente compulsory when a title is added.
    Panel_Conta->setVisible(q["TIPO"].asString() == "CO");
    if (devolucao) {
        const EstadoDevolucao d = Devolucao();
        ParametrosDevolucao p;
        if (Q_Parametros.Active() && !Q_Parametros.IsEmpty()) {
            // A null parameter is passed on as "no value" and not as 0, so InstrucaoDevolucao can
            // tell a code that was not set. The list below fills ParametrosDevolucao by position,
            // so its order has to follow the members of that type.
            const auto v = [this](const char* c) -> std::optional<double> {
                if (Q_Parametros[c].isNull()) return std::nullopt;
                return Q_Parametros[c].asFloat();
            };
            p = {v("CODIGO_INSTRUCAO_PARCIAL"), v("CODIGO_INSTRUCAO_INTEGRAL"), v("INSTRUCAO_PARCIAL_DEPOSITO"),
                 v("INSTRUCAO_INTEGRAL_DEPOSITO"), v("CLASSIFICACAO_SEM_ENVIO"), v("CLASSIFICACAO_COM_ENVIO"),
                 v("DEVOLUCAO_OUTRA_VENDA_C_ENVIO"), v("DEVOLUCAO_OUTRA_VENDA_S_ENVIO")};
        }
        // The instruction for the return is chosen from its state, the parameters and whether the
        // species is electronic. With no result, the code already in the field remains.
        if (const auto codigo = InstrucaoDevolucao(d, p, q["COBRANCA_ELETRONICA"].asFloat() == 1)) {
            Edit_Instrucao->setText(report::formatFloat(*codigo, QStringLiteral("0")));
            Lb_Instrucao->setText(QString::fromStdString(
                BuscaCampo("orbek_fin.instrucao_cobranca", "descricao", "codigo_instrucao_cobranca", "", db::Value(*codigo))
                    .toString()));
        }
    }
}

// Checks the local company and returns whether it is registered. Cancelling the search leaves the
// typed code in place, and that code is then checked like any other. An empty field clears the
// label and returns false without a message.
bool TF_Instrucao_Titulo::ConfereEmpresaLocal(bool Pesquisa) {
    const std::string sql = "select e.codigo_empresa as \"Código\", e.razao_social as \"Razão Social\" from orbek_fis.empresa e"
                            " order by e.codigo_empresa";
    if (Pesquisa) {
        if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::create<TF_PesquisaGlobal2>(nullptr);
        const db::Value v = F_PesquisaGlobal2->Open(sql, 1, 2, 1, pgSingle);
        if (!v.isNullOrEmpty()) Edit_EmpresaLocal->setText(QString::fromStdString(v.toString()));
    }
    if (Edit_EmpresaLocal->text().trimmed().isEmpty()) {
        Lb_EmpresaLocal->setText(QString());
        return false;
    }
    const auto codigo = numeroTexto(Edit_EmpresaLocal->text());
    db::Query q;
    q.SQL().Add("select razao_social from orbek_fis.empresa where codigo_empresa = :codigo::double precision");
    q.ParamByName("codigo").setAsFloat(codigo ? *codigo : -1);
    q.Open();
    if (q.IsEmpty()) {
        ui::warning(u("Empresa Local não cadastrada!"), u(kAtencao));
        Lb_EmpresaLocal->setText(QString());
        Edit_EmpresaLocal->setFocus();
        return false;
    }
    Lb_EmpresaLocal->setText(QString::fromStdString(q["RAZAO_SOCIAL"].asString()));
    // Reruns the search so the title list takes up the new local company, which BeforeOpen reads
    // from this field. During a return the click has no effect.
    B_Pesquisa->Click();
    return true;
}

// Validates the account in steps that build on each other: the species gives the bank, the local
// company gives the owner, and both narrow down the accounts. True means contaCorrenteSelecionada
// holds a loaded account; b_adicionaClick adds nothing on false.
bool TF_Instrucao_Titulo::ConfereContaCorrente(bool Pesquisa) {
    const QString atencao = u(kAtencao);
    if (Edit_Especie->text().trimmed().isEmpty()) {
        ui::warning(u("Informe a Epécie de Cobrança!"), atencao);
        Edit_Especie->setFocus();
        return false;
    }
    const auto especie = numeroTexto(Edit_Especie->text());
    db::Query e;
    e.SQL().Add("select codigo_banco from orbek_fin.especie_cobranca where id_especie_cobranca = :especie::double precision");
    e.ParamByName("especie").setAsFloat(especie ? *especie : -1);
    e.Open();
    if (e.IsEmpty()) {
        ui::warning(u("Espécie de Cobrança não cadastrada!"), atencao);
        return false;
    }
    if (e["CODIGO_BANCO"].isNull()) {
        ui::warning(u("Banco não informado na Epécie de Cobrança!"), atencao);
        return false;
    }
    const auto local = numeroTexto(Edit_EmpresaLocal->text());
    if (!local) {
        ui::information(u("Informe a Empresa Local!"), atencao);
        return false;
    }
    // Accounts of the species' bank that belong to the local company or to a company that has it
    // as a branch. If filial has a row with codigo_empresa 1 and codigo_empresa_filial 3, then
    // local company 3 is offered its own accounts and those of company 1.
    const std::string candidatas =
        "select cc.numero_conta as \"Número\", cc.nome as \"Descrição\", cc.codigo_banco as \"Banco\", b.nome_banco as \"Nome Banco\","
        " ag.codigo_agencia as \"Agência\", ag.nome as \"Nome Agência\", cc.sequencial_conta_corrente as \"Chave\""
        "  from orbek_fin.conta_corrente cc"
        "  left join orbek_fin.agencia ag on ag.sequencial_agencia = cc.sequencial_agencia"
        "  left join orbek_fin.banco b on b.codigo_banco = cc.codigo_banco"
        " where cc.codigo_banco = CAST(:banco AS DOUBLE PRECISION)"
        "   and (cc.codigo_empresa = CAST(:empresa AS DOUBLE PRECISION)"
        "        or cc.codigo_empresa in (select f.codigo_empresa from orbek_fis.filial f"
        "                                  where f.codigo_empresa_filial = CAST(:empresa AS DOUBLE PRECISION)))";
    const ParametrosPesquisa parametros = {{"banco", e["CODIGO_BANCO"].value()}, {"empresa", db::Value(*local)}};
    db::Value escolhida;
    if (Pesquisa) {
        if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::create<TF_PesquisaGlobal2>(nullptr);
        escolhida = F_PesquisaGlobal2->Open(candidatas + " order by cc.codigo_banco, cc.numero_conta", 7, 1, 1, pgSingle, parametros);
    }
    const auto limpa = [this] {
        for (ui::Label* l : {Lb_Conta, Lb_Banco, Lb_Agencia}) l->setText(QString());
        contaCorrenteSelecionada->limpaDados();
    };
    // Applies to the typed route alone, since a search does not need a number in the field. The
    // account loaded earlier is dropped as well, so it cannot be stored for a row whose field is
    // empty.
    if (!Pesquisa && Edit_Conta->text().trimmed().isEmpty()) {
        ui::warning(u("Conta Corrente não Informada!\nPreenchimento obrigatório para Instruções de alteração de Espécie de Cobrança."),
                    atencao);
        limpa();
        return false;
    }
    db::Query q;
    // A null parameter turns its condition off. The typed route sets the number and leaves the key
    // null; the search route leaves the number null and sets the key that was picked.
    q.SQL().setText(candidatas + "\n   and (CAST(:numero AS VARCHAR) is null or cc.numero_conta = CAST(:numero AS VARCHAR))"
                                 "\n   and (CAST(:chave AS DOUBLE PRECISION) is null or cc.sequencial_conta_corrente = CAST(:chave AS DOUBLE PRECISION))"
                                 "\n order by cc.codigo_banco, cc.numero_conta");
    q.ParamByName("banco").setValue(e["CODIGO_BANCO"].value());
    q.ParamByName("empresa").setAsFloat(*local);
    if (Pesquisa) q.ParamByName("numero").clear();
    else q.ParamByName("numero").setAsString(Edit_Conta->text().trimmed().toStdString());
    if (escolhida.isNullOrEmpty()) q.ParamByName("chave").clear();
    else q.ParamByName("chave").setValue(escolhida);
    // The search was cancelled. Returning before the query opens keeps the previously loaded
    // account and its labels; going on with both parameters null would list every candidate.
    if (Pesquisa && escolhida.isNullOrEmpty()) return false;
    q.Open();
    db::Value chave;
    if (q.IsEmpty()) {
        ui::warning(u("Conta Corrente não cadastrada ou não pertence ao banco da Espécie de Cobrança!"), atencao);
        limpa();
        Edit_Conta->setFocus();
        return false;
    }
    // A number can match more than one account, for example in two companies, so just a single hit
    // is taken directly. Otherwise the user picks from the full list of candidates, not merely
    // those with the typed number.
    if (q.RecordCount() == 1) {
        chave = q["Chave"].value();
    } else {
        if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::create<TF_PesquisaGlobal2>(nullptr);
        chave = F_PesquisaGlobal2->Open(candidatas + " order by cc.codigo_banco, cc.numero_conta", 7, 1, 1, pgSingle, parametros);
    }
    // Cancelling that choice gives key 0, which finds no account and clears the object, so the
    // test below returns false.
    contaCorrenteSelecionada->carregaDados(chave.isNullOrEmpty() ? 0 : chave.toDouble());
    if (contaCorrenteSelecionada->getSequencialContaCorrente() <= 0) return false;
    const TContaCorrente& c = *contaCorrenteSelecionada;
    Lb_Conta->setText(QString::fromStdString(c.descricaoConta));
    Lb_Banco->setText(report::formatFloat(c.codigoBanco, QStringLiteral("0")) + QStringLiteral(" - ") +
                      QString::fromStdString(c.nomeBanco));
    Lb_Agencia->setText(QString::fromStdString(c.codigoAgencia + " - " + c.nomeAgencia));
    // The number is written back because a search yields just the key. The later check by
    // b_adicionaClick takes the typed route and needs the number in this field.
    Edit_Conta->setText(QString::fromStdString(c.numeroConta));
    return true;
}

void TF_Instrucao_Titulo::B_PesquisaClick(QObject*) {
    if (devolucao) return;
    // The search is stored and not just run, because adding and removing work rows rebuild the
    // list from this member. That keeps the last search in force until the next one.
    sql_apos_pesquisa = textoFiltrado();
    Montar_SQL_Titulo();
}

void TF_Instrucao_Titulo::B_PesquisaIncluirClick(QObject*) {
    if (devolucao) return;
    sql_apos_pesquisa2 = textoFiltrado();
    const std::string anterior = sql_apos_pesquisa;
    sql_apos_pesquisa = sql_apos_pesquisa2;
    Montar_SQL_Titulo();
    std::vector<db::Value> chaves;
    // The keys are gathered in full before the list is replaced. Titles already in the work list
    // are absent from them, because Montar_SQL_Titulo has filtered them out.
    for (Q_Titulo.First(); !Q_Titulo.Eof(); Q_Titulo.Next()) chaves.push_back(Q_Titulo["Chave"].value());
    InsereClausulaIn(0, chaves);
    // From here on the list is the plain query limited to the keys stored in list 0, so later
    // rebuilds work on the titles that were found and not on the search condition.
    sql_apos_pesquisa = "SELECT * FROM (" + sql_anterior_titulo +
                        ") X\nWHERE \"Chave\" IN (SELECT NUMERO FROM ORBEK.CLAUSULA_IN WHERE CHAVE = 0)";
    (void)anterior;
    Montar_SQL_Titulo();
    if (!chaves.empty() && !Q_Titulo.IsEmpty()) b_adiciona->Click();
}

void TF_Instrucao_Titulo::b_selecionaClick(QObject*) {
    if (!Q_Titulo.Active()) return;
    // Grid rows are marked by index, which leaves the data cursor alone; b_adicionaClick later
    // turns the same indexes into bookmarks.
    for (int i = 0; i < Q_Titulo.RecordCount(); ++i) DBGrid1->selectRow(i, true);
    Q_Titulo.First();
}

// The state of the return is fetched from its screen at each call and not cached, so the latest
// figures are used. If that screen is closed, the operation stops with a message.
EstadoDevolucao TF_Instrucao_Titulo::Devolucao() const {
    const auto d = TelasVizinhas().DevolucaoMercadoria();
    if (!d) throw Refusal("A tela de devolução de mercadorias não está aberta.");
    return *d;
}

std::string TF_Instrucao_Titulo::complementoDevolucao() {
    return ComplementoDevolucao(Devolucao(), Q_Titulo["VALOR_ABERTO"].asFloat(), Q_Titulo["abatimento"].asFloat(),
                                Q_Titulo["Valor"].asFloat());
}

void TF_Instrucao_Titulo::preparaComplemento(const std::string& TipoComplemento, bool Complemento) {
    PreparaEditComplemento(F_Instrucao_Titulo_Detalhe->DBEdit1, Q_Instrucao, TipoComplemento, Complemento);
}

// Copies the current title and the entered instruction into the work row. The row must already be
// in insert state and Q_Titulo must stand on the right title. Posting and the running total are
// left to the caller.
void TF_Instrucao_Titulo::preencheLinha(const db::Value& Data, const std::string& Complemento, const std::string& Observacao) {
    db::DataSet& l = Q_Instrucao;
    l["SEQUENCIAL_TITULO_RECEBER"].setValue(Q_Titulo["Chave"].value());
    l["CODIGO_INSTRUCAO_COBRANCA"].setAsFloat(numeroTexto(Edit_Instrucao->text()).value_or(0));
    l["DATA"].setValue(Data);
    // Cut to the 40 characters of the field. The cut is made on the QString, before conversion to
    // UTF-8, so an accented letter is not split in the middle of its bytes.
    l["DESCRICAO_INSTRUCAO"].setAsString(Lb_Instrucao->text().left(40).toStdString());
    if (Edit_Especie->isEnabled()) l["ID_ESPECIE_COBRANCA"].setAsFloat(numeroTexto(Edit_Especie->text()).value_or(0));
    else l["ID_ESPECIE_COBRANCA"].clear();
    l["NUMERO_TITULO"].setValue(Q_Titulo["Numero"].value());
    l["NUMERO_TITULO_BANCO"].setValue(Q_Titulo["numero_titulo_banco"].value());
    l["DATA_VENCIMENTO"].setValue(Q_Titulo["Vencimento"].value());
    l["VALOR"].setValue(Q_Titulo["Valor"].value());
    l["FAVORECIDO"].setAsString(QString::fromStdString(Q_Titulo["Favorecido"].asString()).left(40).toStdString());
    if (Panel_Conta->isVisible()) l["SEQUENCIAL_CONTA_CORRENTE"].setAsFloat(contaCorrenteSelecionada->getSequencialContaCorrente());
    else l["SEQUENCIAL_CONTA_CORRENTE"].clear();
    l["COMPLEMENTO"].setAsString(Complemento);
    l["OBSERVACAO"].setAsString(Observacao);
}

// Adds the current title, or all marked ones, to the work list. The account and the permission are
// checked before a row is appended, so a refusal leaves the list untouched.
void TF_Instrucao_Titulo::b_adicionaClick(QObject*) {
    if (Panel_Conta->isVisible() && !ConfereContaCorrente(false)) return;
    const Catalogo c = leCatalogo(Edit_Instrucao->text());
    exigePermitida(c, Edit_Instrucao);
    if (Q_Titulo.IsEmpty()) return;
    const bool especie = Edit_Especie->isEnabled();
    // The day is taken from the server, so the clock of the workstation does not affect the
    // instruction date.
    const db::Value hoje(DataHoraServidor().date());
    const bool complemento = c.complemento == 1;
    // The row is opened before the detail form appears, because its editors write straight into
    // it. Every way out from here must therefore post or cancel it.
    Q_Instrucao.Append();
    preparaComplemento(c.tipo_complemento, complemento);
    if (devolucao) Q_Instrucao["COMPLEMENTO"].setAsString(complementoDevolucao());

    // The marked titles in list order.
    std::vector<db::Bookmark> marcados;
    // A single mark does not count as a multiple choice: with no mark or one, the title on the
    // current row is used. The bookmarks are collected beforehand, since the loop below moves the
    // cursor.
    if (DBGrid1->SelectedRows().size() >= 2)
        for (int i = 0; i < Q_Titulo.RecordCount(); ++i)
            if (DBGrid1->isRowSelected(i)) marcados.push_back(Q_Titulo.bookmarkAt(i));

    if (marcados.size() < 2) {
        const std::string comp = Q_Instrucao["COMPLEMENTO"].asString();
        // For a species change the complement holds the code of the new species and the
        // observation a dot, so nothing is left to ask and the detail form is skipped.
        preencheLinha(hoje, especie ? Edit_Especie->text().trimmed().toStdString() : comp, especie ? "." : "");
        if (!especie) {
            if (F_Instrucao_Titulo_Detalhe->ShowModal() != ui::mrOk) {
                Q_Instrucao.Cancel();
                habilitaBotoes();
                return;
            }
        }
        Q_Instrucao.Post();
        valor_total += Q_Instrucao["VALOR"].asFloat();
        // Rebuilding the list makes the title just added disappear from it, so it cannot be added
        // a second time.
        if (!devolucao) Montar_SQL_Titulo();
    } else {
        Q_Instrucao["DATA"].setValue(hoje);
        if (!especie && F_Instrucao_Titulo_Detalhe->ShowModal() != ui::mrOk) {
            Q_Instrucao.Cancel();
            habilitaBotoes();
            return;
        }
        // The appended row serves as the pattern. Its values are copied to locals because the row
        // is posted in the first pass and later titles start from fresh rows.
        const db::Value data = especie ? hoje : Q_Instrucao["DATA"].value();
        const std::string comp = especie ? Edit_Especie->text().trimmed().toStdString() : Q_Instrucao["COMPLEMENTO"].asString();
        const std::string obs = especie ? std::string(".") : Q_Instrucao["OBSERVACAO"].asString();
        for (const db::Bookmark& b : marcados) {
            Q_Titulo.GotoBookmark(b);
            preencheLinha(data, comp, obs);
            Q_Instrucao.Post();
            valor_total += Q_Instrucao["VALOR"].asFloat();
            // Each pass fills the open row, posts it and opens another. Three marked titles give
            // three posted rows and a fourth that stays empty; the Cancel after the loop discards
            // that one.
            Q_Instrucao.Append();
            preparaComplemento(c.tipo_complemento, complemento);
        }
        Q_Instrucao.Cancel();
        // The marks refer to row positions of the old list and would point at other titles once it
        // is rebuilt.
        DBGrid1->clearSelectedRows();
        if (!devolucao) Montar_SQL_Titulo();
    }
    habilitaBotoes();
}

void TF_Instrucao_Titulo::b_removeClick(QObject*) {
    if (!Q_Instrucao.Active() || Q_Instrucao.IsEmpty()) return;
    // The value is subtracted before the deletion, while the row can still be read.
    valor_total -= Q_Instrucao["VALOR"].asFloat();
    Q_Instrucao.Delete();
    Montar_SQL_Titulo();
    habilitaBotoes();
}

void TF_Instrucao_Titulo::gravaLinha(db::Database& Base) {
    db::DataSet& l = Q_Instrucao;
    // The charges of a species change follow the title as it was before this instruction.
    if (!devolucao && !l["ID_ESPECIE_COBRANCA"].isNull()) atualizaEspecie(Base);
    // The key is drawn before the insert, because the link to the return and the undo list in
    // gravadas_ need the same number.
    const double chave = ProximaSequencia("orbek_fin.sq_instrucao_titulo");
    // An account of 0 is stored as null, so the row does not refer to an account that was not
    // chosen.
    const db::Value conta = l["SEQUENCIAL_CONTA_CORRENTE"].asFloat() != 0 ? l["SEQUENCIAL_CONTA_CORRENTE"].value() : db::Value();
    Base.execute("insert into orbek_fin.instrucao_titulo (sequencial_instrucao_receber, codigo_instrucao_cobranca,"
                 " sequencial_titulo_receber, data, usuario, complemento, observacao, seq_conta_corrente)"
                 " values ($1::double precision, $2::double precision, $3::double precision, date_trunc('day', $4::timestamp),"
                 " uid(), $5::varchar, $6::varchar, $7::double precision)",
                 {db::Value(chave), l["CODIGO_INSTRUCAO_COBRANCA"].value(), l["SEQUENCIAL_TITULO_RECEBER"].value(),
                  l["DATA"].value(), l["COMPLEMENTO"].value(), l["OBSERVACAO"].value(), conta});
    if (devolucao) {
        // In a return the new instruction is linked to it, the title goes into list 5 so the
        // reopened title list can leave it out, and the key is remembered for FormCloseQuery.
        Base.execute("call pkg_devolucao_pedido.relaciona_instrucao($1::double precision, $2::double precision)",
                     {db::Value(Devolucao().IdDevolucaoPedido), db::Value(chave)});
        InsereClausulaIn(5, l["SEQUENCIAL_TITULO_RECEBER"].value());
        gravadas_.push_back(chave);
    }
}

// Recalculates the fine and the daily late charge of a title that moves to another bank. It reads
// the title as stored, not the copy in the work list, and does nothing when the species is unknown
// or the title has been settled meanwhile.
void TF_Instrucao_Titulo::atualizaEspecie(db::Database& Base) {
    db::DataSet& l = Q_Instrucao;
    db::Query e;
    e.SQL().Add("select tipo, codigo_banco, percentual_mora_diaria, multa from orbek_fin.especie_cobranca");
    e.SQL().Add(" where id_especie_cobranca = :especie::double precision");
    e.ParamByName("especie").setValue(l["ID_ESPECIE_COBRANCA"].value());
    e.Open();
    if (e.IsEmpty()) return;
    db::Query t;
    t.SQL().Add("select origem, codigo_banco, valor from orbek_fin.titulo_receber");
    t.SQL().Add(" where sequencial_titulo_receber = :titulo::double precision and data_baixa is null");
    t.ParamByName("titulo").setValue(l["SEQUENCIAL_TITULO_RECEBER"].value());
    t.Open();
    if (t.IsEmpty()) return;
    // All three conditions are needed: the title's origin is "D", the new species is of type "CO",
    // and its bank differs from the title's present one. With the same bank the charges stay as
    // they are.
    if (t["ORIGEM"].asString() != "D" || e["TIPO"].asString() != "CO" ||
        t["CODIGO_BANCO"].asFloat() == e["CODIGO_BANCO"].asFloat())
        return;
    // A setting that cannot be read counts as the other method, so a missing configuration does
    // not stop the confirmation.
    const auto metodoC = [](const char* c) {
        try {
            return QString::fromStdString(LeConfiguracao(c).toString()).toUpper() == QStringLiteral("METODO_C");
        } catch (const std::exception&) {
            return false;
        }
    };
    const double valor = t["VALOR"].asFloat();
    const double pmd = e["PERCENTUAL_MORA_DIARIA"].asFloat();
    // For a title of 1000 and a daily rate of 0.2, METODO_C stores the rate 0.2 itself, while the
    // other method stores the amount 1000 * 0.2 / 100 = 2.
    const double mora = metodoC("CALCULO_MORA") ? pmd : valor * pmd / 100;
    // Here the setting works the other way round: for a title of 1000 and MULTA 2, METODO_C stores
    // 1000 * 2 / 100 = 20, while the other method stores the 2 unchanged.
    const double multa = metodoC("CALCULO_MULTA") ? valor * e["MULTA"].asFloat() / 100 : e["MULTA"].asFloat();
    Base.execute("update orbek_fin.titulo_receber set multa = $1::double precision, mora_diaria = $2::double precision"
                 " where sequencial_titulo_receber = $3::double precision",
                 {db::Value(multa), db::Value(mora), l["SEQUENCIAL_TITULO_RECEBER"].value()});
}

void TF_Instrucao_Titulo::b_confirmarClick(QObject*) {
    if (!Q_Instrucao.Active() || Q_Instrucao.IsEmpty()) return;
    db::Database& base = *Q_Titulo.database();
    // The database undoes its own part on failure, but gravadas_ lives in memory and has already
    // grown by the rows written so far. The copy brings it back in step, so closing does not try
    // to delete keys that were rolled back.
    const std::vector<double> antes = gravadas_;
    try {
        emUnidade(base, "instrucao_titulo_confirmar", [&] {
            // All rows are written or none. The work list is emptied after this succeeds, so on an
            // error the user still has every row and can confirm again.
            for (Q_Instrucao.First(); !Q_Instrucao.Eof(); Q_Instrucao.Next()) gravaLinha(base);
        });
    } catch (...) {
        gravadas_ = antes;
        throw;
    }
    Atualiza_Dados();
    if (devolucao) {
        Q_Titulo.Close();
        // List 5 holds the titles gravaLinha has just written, so they drop out of the reopened
        // list. The condition is appended as text and relies on the SQL ending inside a WHERE
        // clause that knows the alias T.
        Q_Titulo.SQL().Add("AND T.SEQUENCIAL_TITULO_RECEBER NOT IN(SELECT NUMERO FROM ORBEK.CLAUSULA_IN WHERE CHAVE = 5)");
        Q_Titulo.Open();
    } else if (Edit_Instrucao->isEnabled() && Edit_Instrucao->isVisible()) {
        Edit_Instrucao->setFocus();
    }
    ui::information(u("Operação confirmada !"));
}

// Outside a return the form closes freely. In a return the discounts entered so far are compared
// with the total of the return; if the user does not accept the difference, the instructions of
// this showing are deleted and the form stays open.
void TF_Instrucao_Titulo::FormCloseQuery(QObject*, bool& CanClose) {
    CanClose = true;
    if (!devolucao) return;
    const EstadoDevolucao d = Devolucao();
    if (!ConfereFechamentoDevolucao(d)) return;
    db::Query q;
    // Adds up the complements of the full-return instruction over every title of the order,
    // including instructions written before this showing. The coalesce turns the null sum of an
    // empty result into 0.
    q.SQL().Add("select coalesce(sum(pkg_instrucao_cobranca.numero_complemento(it.complemento)), 0) as soma");
    q.SQL().Add("  from orbek_fin.instrucao_titulo it");
    q.SQL().Add(" where it.codigo_instrucao_cobranca = :codigo::double precision");
    q.SQL().Add("   and it.sequencial_titulo_receber in (select r.sequencial_titulo_receber");
    q.SQL().Add("                                          from orbek_fin.relacionamento_titulo_receber r");
    q.SQL().Add("                                         where r.sequencial_pedido = :pedido::double precision)");
    q.ParamByName("codigo").setAsFloat(d.CodigoInstrucaoIntegral);
    q.ParamByName("pedido").setAsFloat(d.SequencialPedido);
    q.Open();
    const std::string pergunta = PerguntaFechamentoDevolucao(q["SOMA"].asFloat(), d.TotalDesconto);
    // An empty question means there is nothing to ask, so the form may close.
    if (pergunta.empty()) return;
    if (ui::confirm(QString::fromStdString(pergunta)) == ui::mrYes) return;
    // Only what this screen wrote in this opening goes, newest first (title-updating instructions
    // leave in the reverse order of their creation).
    db::Database& base = *Q_Titulo.database();
    emUnidade(base, "instrucao_titulo_fechar", [&] {
        for (auto it = gravadas_.rbegin(); it != gravadas_.rend(); ++it)
            base.execute("delete from orbek_fin.instrucao_titulo where sequencial_instrucao_receber = $1::double precision",
                         {db::Value(*it)});
    });
    // Cleared once the deletion has gone through, so a second attempt to close does not delete the
    // same keys again; if the deletion throws, the keys are kept.
    gravadas_.clear();
    CanClose = false;
}

} // namespace orbek
