// The code fields of the receivable title detail: their lookups (F3 or the button beside them),
// the exit of each field (descriptions, inactive refusals, commitment and cost-object rules, the
// bank's default account, collection-species defaults, interest and fine from the value, discount
// date, index and quote, account-number resolution, profit and loss) and the origin change.
#include "frame/check_documento.h"
#include "receivables/u_titulo_receber_novo_detalhe.h"

#include "forms/u_pesquisa_global.h"
#include "forms/u_pesquisa_global5.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_checks.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "receivables/titulo_receber_regras.h"
#include "receivables/u_titulo_receber_novo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPalette>

#include <functional>

namespace orbek {
namespace {

using ui::u;


// A null or empty entity id goes to EntidadeAtiva as 0, and only an answer of exactly 0 counts as
// inactive. The client, assignor, issuer and agent exits share this test.
bool inativaReceber(const db::Value& entidade) {
    return EntidadeAtiva(entidade.isNullOrEmpty() ? 0 : entidade.toDouble()) == 0;
}

// The warning of a refused field: the box, the edit focused again, the exit abandoned.
[[noreturn]] void recusaCampoReceber(QWidget* edit, const std::string& mensagem, bool aviso) {
    // The box is shown before the focus moves, so the user has read the message by the time the
    // cursor returns. With aviso true it is a warning, otherwise an error.
    if (aviso) ui::warning(u(mensagem.c_str()));
    else ui::error(u(mensagem.c_str()));
    // A null edit is allowed: the refusals for inactive entities pass nullptr and leave the focus
    // where it is. A hidden or disabled edit is skipped too.
    if (edit && edit->isVisible() && edit->isEnabled()) edit->setFocus();
    // Control does not come back from here, so whatever a caller does after a refusal is skipped.
    // Values the caller wrote to the record before refusing stay there.
    Abort();
}

// Shared by the client and assignor lookups. Both ask for result column 2, the code, so the order
// of the selected columns is part of the contract.
const char* const kSqlClientesReceber =
    "select c.nome_cliente as \"Razão Social\", c.codigo_cliente as \"Código\", c.cgc as \"CGC\""
    "  from orbek_fin.cliente c where upper(c.nome_cliente) like :WordSearch";

// Accounts of a bank, by company when the local company is used (the title's or a branch's).
const char* const kFiltroEmpresaContaReceber =
    "   and (:LOCAL::integer = 0 or cc.codigo_empresa = :EMPRESA::double precision"
    "        or cc.codigo_empresa in (select f.codigo_empresa from orbek_fis.filial f"
    "                                  where f.codigo_empresa_filial = :EMPRESA::double precision))";

} // namespace

// Guard used by the exits before they write to the title. The main form is tested first, so the
// data set is asked for its state only when that form exists. Any state but Edit and Insert
// answers false, and the exits then leave the record as it is.
bool TF_Titulo_Receber_Novo_Detalhe::emEdicao() {
    if (!F_Titulo_Receber_Novo) return false;
    const db::DataSetState s = titulos().State();
    return s == db::DataSetState::Edit || s == db::DataSetState::Insert;
}

// Builds the controls added at run time, gives two queries their SQL and then ties the lookups and
// exits to the edits. The panel, the tab and the other edits and buttons must exist before it
// runs, since they are used without a null test.
void TF_Titulo_Receber_Novo_Detalhe::criaCampos() {
    using T = TF_Titulo_Receber_Novo_Detalhe;
    // If the panel's layout is not a grid the cast gives null. The controls are still created, so
    // later code can use their pointers, but they are not placed in a layout.
    auto* grade = qobject_cast<QGridLayout*>(pnlTop->layout());
    // rowCount() is one past the last row index, so the new controls go on a row of their own
    // below the existing ones.
    const int linha = grade ? grade->rowCount() : 0;
    auto* lCedente = new ui::Label(pnlTop, QStringLiteral("Label_edtCedente"), u("Cedente"));
    edtCedente = new ui::DBEdit(pnlTop, QStringLiteral("edtCedente"));
    btnCedente = new ui::SpeedButton(pnlTop, QStringLiteral("btnCedente"), QStringLiteral("..."));
    auto* lDesconto = new ui::Label(pnlTop, QStringLiteral("Label_DataDesconto"), u("Data Desconto"));
    DBDateEdit_Desconto = new ui::DBDateEdit(pnlTop, QStringLiteral("DBDateEdit_Desconto"));
    Label_CotacaoDia = new ui::Label(pnlTop, QStringLiteral("Label_CotacaoDia"), u("Cotação Dia"));
    DBText_CotacaoDia = new ui::DBText(pnlTop, QStringLiteral("DBText_CotacaoDia"));
    // Both quote controls start hidden; DBEdit13Exit shows them when the chosen index is not the
    // national currency.
    Label_CotacaoDia->setVisible(false);
    DBText_CotacaoDia->setVisible(false);
    if (grade) {
        grade->addWidget(lCedente, linha, 0);
        grade->addWidget(edtCedente, linha, 1);
        grade->addWidget(btnCedente, linha, 2);
        grade->addWidget(lDesconto, linha, 3);
        grade->addWidget(DBDateEdit_Desconto, linha, 4);
        grade->addWidget(Label_CotacaoDia, linha, 6);
        grade->addWidget(DBText_CotacaoDia, linha, 7);
    }
    DBLookupComboBox3 = new ui::DBLookupComboBox(Aba("Lucros e Perdas"), QStringLiteral("DBLookupComboBox3"));
    // Given the tab as parent, the layout installs itself on it. Qt accepts one layout per widget,
    // so the tab must not have one already.
    auto* lp = new QHBoxLayout(Aba("Lucros e Perdas"));
    lp->addWidget(new ui::Label(Aba("Lucros e Perdas"), QStringLiteral("Label_IndiceLucroPerda"), u("Índice")));
    lp->addWidget(DBLookupComboBox3);
    lp->addStretch(1);
    Q_IndiceLucroPerda.setName("Q_IndiceLucroPerda");
    Q_IndiceLucroPerda.SQL().Add("select codigo_indice, descricao from orbek_fin.indice order by descricao");
    DS_IndiceLucroPerda.setDataSet(&Q_IndiceLucroPerda);
    DBLookupComboBox3->setListSource(&DS_IndiceLucroPerda);
    // The key field is what KeyValue() hands to DBLookupComboBox3Exit, the list field what the
    // user reads. Both names must match the columns selected above.
    DBLookupComboBox3->setKeyField(QStringLiteral("CODIGO_INDICE"));
    DBLookupComboBox3->setListField(QStringLiteral("DESCRICAO"));

    Q_Cotacao.setName("Q_Cotacao");
    // The text is set once here and DBEdit4Exit fills the parameters at each run. The subquery m
    // is an aggregate without grouping, so it yields one row even when the title has no exchange
    // movement; coalesce then turns the null sum into 0.
    Q_Cotacao.SQL().Add("select coalesce(m.soma, 0) as valor_liquidado_conversao,");
    Q_Cotacao.SQL().Add("       :VALOR_TOTAL::double precision - coalesce(m.soma, 0) as valor_aberto_conversao,");
    // Open part times the quote, rounded to cents. With a total of 1000, movements adding up to
    // 400 and a quote of 5.2, valor_aberto_conversao is 600 and this column is 3120.00.
    Q_Cotacao.SQL().Add("       round(((:VALOR_TOTAL::double precision - coalesce(m.soma, 0)) * :COTACAO_HOJE::double precision)::numeric, 2)::double precision");
    Q_Cotacao.SQL().Add("         as valor_liquidado,");
    Q_Cotacao.SQL().Add("       round((:VALOR_LIQUIDO_E1::double precision * :COTACAO_HOJE::double precision)::numeric, 2)::double precision");
    Q_Cotacao.SQL().Add("         as valor_liqe1_conversao,");
    Q_Cotacao.SQL().Add("       round((:VALOR_LIQUIDO_E2::double precision * :COTACAO_HOJE::double precision)::numeric, 2)::double precision");
    Q_Cotacao.SQL().Add("         as valor_liqe2_conversao,");
    // For origin 'F' the typed value wins and the index value on :HOJE is used only when it is
    // null. Other origins take the index value whatever was typed.
    Q_Cotacao.SQL().Add("       case when :ORIGEM::varchar = 'F'");
    Q_Cotacao.SQL().Add("            then coalesce(:VALOR::double precision, orbek_fin.valor_indice(:CODIGO_INDICE::double precision, :HOJE::timestamp))");
    Q_Cotacao.SQL().Add("            else orbek_fin.valor_indice(:CODIGO_INDICE::double precision, :HOJE::timestamp) end as valor_cambio,");
    // A quote of 0 on :HOJE is replaced by the quote of the day before the database's current
    // date. A null quote does not equal 0, so it goes through the else branch and stays null.
    Q_Cotacao.SQL().Add("       case when orbek_fin.valor_indice(:CODIGO_INDICE::double precision, :HOJE::timestamp) = 0");
    Q_Cotacao.SQL().Add("            then orbek_fin.valor_indice(:CODIGO_INDICE::double precision, date_trunc('day', localtimestamp - interval '1 day'))");
    Q_Cotacao.SQL().Add("            else orbek_fin.valor_indice(:CODIGO_INDICE::double precision, :HOJE::timestamp) end as cotacao_hoje,");
    Q_Cotacao.SQL().Add("       :SEQUENCIAL_TITULO_RECEBER::double precision as p_sequencial_titulo_receber");
    Q_Cotacao.SQL().Add("  from (select sum(mc.valor) as soma from orbek_fin.movimento_contrato_cambio mc");
    Q_Cotacao.SQL().Add("          join orbek_fin.recebimento_fatura rf on rf.id_recebimento_fatura = mc.id_recebimento_fatura");
    Q_Cotacao.SQL().Add("         where rf.sequencial_titulo_receber = :SEQUENCIAL_TITULO_RECEBER::double precision) m");

    // Each code edit: its button, the column it fills, the lookup and the exit run after it.
    struct Busca {
        // The edit, button and column belong together: the lookup writes its result to the column,
        // and the exit then reads the title to complete the rest.
        ui::DBEdit* edit;
        ui::SpeedButton* botao;
        const char* coluna;
        // Returns the chosen code, or null when nothing was chosen, which the click handler takes
        // as a cancel.
        std::function<db::Value()> pesquisa;
        // A member pointer lets the button run the very exit that leaving the field runs, so a
        // code picked from the list meets the same rules as a typed one.
        void (T::*saida)(QObject*);
    };
    // The returned lambda outlives this method and keeps sql as a bare pointer. That holds for
    // string literals and the constant above; text from a temporary std::string would dangle,
    // which is why lookups that assemble their SQL use their own lambdas.
    const auto simples = [this](ui::DBEdit* e, const char* sql, int resultado, bool palavra) {
        return [this, e, sql, resultado, palavra] { return pesquisaCampo(e, sql, resultado, palavra); };
    };
    // The result number counts columns from 1 and must point at the code. Most lists select the
    // name first and pass 2, while the collection species selects the code first and passes 1.
    // Lists whose SQL has no :WordSearch pass false as the last argument.
    const std::vector<Busca> buscas = {
        {DBEdit_Cliente, b_cliente, "CODIGO_CLIENTE", simples(DBEdit_Cliente, kSqlClientesReceber, 2, true), &T::DBEdit2Exit},
        {edtCedente, btnCedente, "CODIGO_CEDENTE", simples(edtCedente, kSqlClientesReceber, 2, true), &T::edtCedenteExit},
        {DBEdit_Emitente, b_emitente, "CODIGO_CLIENTE_EMITENTE",
         simples(DBEdit_Emitente,
                 "select c.nome_cliente as \"Razão Social\", c.codigo_cliente as \"Código\" from orbek_fin.cliente c"
                 " where upper(c.nome_cliente) like :WordSearch",
                 2, true),
         &T::DBEdit14Exit},
        {DBEdit_Agente, b_agente, "CODIGO_REPRESENTANTE",
         [this] {
             // Read at each click, not when the form is built, so the list is decided at the
             // moment of the search.
             const bool filtra = LeConfiguracao("FILTRA_AGENTE_TITULO_RECEBER").toDouble() == 1;
             std::string sql = "select r.razao_social as \"Razão Social\", r.codigo_representante as \"Código\""
                               "  from orbek_fin.representante r where upper(r.razao_social) like :WordSearch";
             // This condition brings in the :CLIENTE parameter, which pesquisaCampo fills from the
             // title. With no client on the title the comparison is with null, so the list comes
             // up empty.
             if (filtra)
                 sql += " and r.codigo_representante in (select x.codigo_representante from orbek_fin.cliente_representante x"
                        "                                 where x.codigo_cliente = :CLIENTE::double precision)";
             if (DBEdit_Agente->isVisible() && DBEdit_Agente->isEnabled()) DBEdit_Agente->setFocus();
             return pesquisaCampo(DBEdit_Agente, sql, 2, true);
         },
         &T::DBEdit16Exit},
        {DBEdit_Empenho, b_empenho, "CODIGO_EMPENHO",
         [this] {
             // Offers active commitments enabled for the financial module, in groups of type 'R'
             // or 'I'. DBEdit3Exit tests activity and the financial flag again because a typed
             // code does not pass through this list.
             std::string sql =
                 "select e.descricao as \"Descrição\", e.codigo_empenho as \"Código\" from orbek_ger.empenho e"
                 " where exists (select 1 from orbek_ger.grupo_empenho g where g.codigo_grupo_empenho = e.codigo_grupo_empenho"
                 "                  and g.tipo in ('R', 'I'))"
                 "   and e.ativo = 1 and e.tipo_empenho_financeiro = 1 and upper(e.descricao) like :WordSearch";
             // With the unified chart of accounts, the commitment must also be an account without
             // children in the title's company or in one linked to it by branch. It is the
             // last-level rule that DBEdit3Exit enforces on typed codes.
             if (plano_contas_unificado == 1)
                 sql += " and exists (select 1 from orbek_fis.conta_contabil c where c.conta = e.codigo_empenho"
                        "               and (c.codigo_empresa = :EMPRESA::double precision"
                        "                    or c.codigo_empresa in (select f.codigo_empresa from orbek_fis.filial f"
                        "                                             where f.codigo_empresa_filial = :EMPRESA::double precision))"
                        "               and pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) = 0)";
             // Added last because the optional condition above must come before the ordering.
             // Column 2 is the code.
             sql += " order by 2";
             return pesquisaCampo(DBEdit_Empenho, sql, 2, true);
         },
         &T::DBEdit3Exit},
        {DBEdit_ObjetoCusto, b_objeto_custo, "CODIGO_OBJETO_CUSTO",
         [this]() -> db::Value {
             if (DBEdit_ObjetoCusto->isVisible() && DBEdit_ObjetoCusto->isEnabled()) DBEdit_ObjetoCusto->setFocus();
             db::Query& t = titulos();
             // A null ativo counts as active, the same reading DBEdit15Exit gives to a typed code.
             std::string sql = "select o.descricao as \"Descrição\", o.codigo_objeto_custo as \"Código\""
                               "  from orbek_ger.objeto_custo o where coalesce(o.ativo, 1) = 1";
             ParametrosPesquisa parametros;
             if (plano_contas_unificado == 1) {
                 // Q_ContaContabil is read just after this call for the title's commitment, so the
                 // call has to stay ahead of both reads.
                 verifica_conta_contabil(t["CODIGO_EMPENHO"].asFloat());
                 // The list is narrowed to the cost objects tied to the account only when this
                 // column is above 1. With 0 or 1, every active cost object is offered.
                 if (Q_ContaContabil["POSSUI_OBJETO_CUSTO"].asFloat() > 1) {
                     sql += " and o.codigo_objeto_custo in (select x.codigo_objeto_custo from orbek_fis.conta_contabil_objeto_custo x"
                            "                                where x.codigo_conta_contabil = :CONTA::double precision)";
                     // Added together with the condition that uses it, so the parameter list and
                     // the SQL text always agree.
                     parametros.emplace_back("CONTA", Q_ContaContabil["CODIGO_CONTA_CONTABIL"].value());
                 }
             }
             // The search form is created at the first use and reused afterwards.
             if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
             return F_PesquisaGlobal5->Open(sql, 2, 1, 1, pgWordSearch, {}, parametros);
         },
         &T::DBEdit15Exit},
        {DBEdit_Banco, b_banco, "CODIGO_BANCO",
         simples(DBEdit_Banco,
                 "select b.nome_banco as \"Nome\", b.codigo_banco as \"Código\" from orbek_fin.banco b"
                 " where upper(b.nome_banco) like :WordSearch",
                 2, true),
         &T::DBEdit27Exit},
        {DBEdit_Empresa, b_empresa, "CODIGO_EMPRESA",
         simples(DBEdit_Empresa,
                 "select e.razao_social as \"Empresa\", e.codigo_empresa as \"Código\" from orbek_fis.empresa e"
                 " where orbek.permissao_empresa(e.codigo_empresa) = 1 and upper(e.razao_social) like :WordSearch",
                 2, true),
         &T::DBEdit30Exit},
        {DBEdit_EmpresaLocal, b_empresa_local, "CODIGO_EMPRESA_LOCAL",
         simples(DBEdit_EmpresaLocal,
                 "select e.razao_social as \"Empresa\", e.codigo_empresa as \"Código\" from orbek_fis.empresa e"
                 " where orbek.permissao_empresa(e.codigo_empresa) = 1 and upper(e.razao_social) like :WordSearch",
                 2, true),
         &T::DBEdit11Exit},
        {DBEdit_Especie, b_especie, "CODIGO_ESPECIE",
         simples(DBEdit_Especie,
                 "select e.descricao as \"Descrição\", e.codigo_especie as \"Código\" from orbek_fin.especie_titulo e"
                 " order by e.descricao",
                 2, false),
         &T::DBEdit12Exit},
        {DBEdit_EspecieCobranca, b_especie_cobranca, "ID_ESPECIE_COBRANCA",
         simples(DBEdit_EspecieCobranca,
                 "select e.id_especie_cobranca as \"Código\", e.descricao as \"Descrição\" from orbek_fin.especie_cobranca e"
                 " where upper(e.descricao) like :WordSearch",
                 1, true),
         &T::DBEdit8Exit},
        {DBEdit_Indice, b_indice, "CODIGO_INDICE",
         simples(DBEdit_Indice,
                 "select i.descricao as \"Descricao\", i.codigo_indice as \"Código\" from orbek_fin.indice i", 2, false),
         &T::DBEdit13Exit},
    };
    // The list is local and is gone when this method returns, while the handlers live on. So each
    // handler captures copies of the members and not the loop reference.
    for (const Busca& b : buscas) {
        ui::SpeedButton* botao = b.botao;
        b.edit->OnKeyDown = [botao](QObject*, int& Key, Qt::KeyboardModifiers) {
            // A disabled button also blocks F3, so locking the button is enough to close both ways
            // into the lookup.
            if (Key != Qt::Key_F3 || !botao->isEnabled()) return;
            // Zeroing the key marks it as handled, so F3 does nothing further in the edit.
            Key = 0;
            botao->Click();
        };
        const std::string coluna = b.coluna;
        const auto pesquisa = b.pesquisa;
        const auto saida = b.saida;
        ui::DBEdit* edit = b.edit;
        botao->OnClick = [this, coluna, pesquisa, saida, edit](QObject*) {
            const db::Value v = pesquisa();
            // A cancelled search ends here, before the record is put in edit mode, so merely
            // opening the list changes nothing.
            if (v.isNull()) return;
            db::Query& t = titulos();
            // The user may open a lookup while only browsing. The record must be in edit mode
            // before the column is written, and the exit called next would otherwise return at
            // once.
            if (!emEdicao()) t.Edit();
            // The column is written before the exit runs because the exit reads the code back from
            // the title. Those of client, commitment and cost object also test the edit's text, so
            // they count on the edit showing the new value.
            t[coluna].setValue(v);
            (this->*saida)(edit);
        };
        edit->OnExit = ui::handler(this, b.saida);
    }
    // The account number: its lookup gives the key; F3 opens it.
    DBEdit_NumeroConta->OnKeyDown = [this](QObject*, int& Key, Qt::KeyboardModifiers) {
        if (Key != Qt::Key_F3 || !b_conta->isEnabled()) return;
        Key = 0;
        b_conta->Click();
    };
    b_conta->OnClick = [this](QObject*) {
        if (DBEdit_NumeroConta->isVisible() && DBEdit_NumeroConta->isEnabled()) DBEdit_NumeroConta->setFocus();
        // Column 5 of that search is the account's key, not its number.
        const db::Value chave = pesquisaContaCorrente(5);
        if (chave.isNull()) return;
        db::Query& t = titulos();
        if (!emEdicao()) t.Edit();
        t["SEQUENCIAL_CONTA_CORRENTE"].setValue(chave);
        // Number and name are fetched by key, since the same number can belong to several
        // accounts, as DBEdit17Exit allows for.
        t["NUMERO_CONTA"].setValue(BuscaCampo("orbek_fin.conta_corrente", "numero_conta", "sequencial_conta_corrente", "", chave));
        t["NOME_CONTA_CORRENTE"].setValue(BuscaCampo("orbek_fin.conta_corrente", "nome", "sequencial_conta_corrente", "", chave));
        // Must come last: writing the number can fire DBEdit17Change, which raises this flag. Left
        // raised, it would make DBEdit17Exit search again for an account already chosen.
        PesquisarConta = false;
    };
    DBEdit_NumeroConta->OnChange = ui::handler(this, &T::DBEdit17Change);
    DBEdit_NumeroConta->OnExit = ui::handler(this, &T::DBEdit17Exit);
    DBEdit_Banco->OnEnter = ui::handler(this, &T::DBEdit27Enter);
    DBEdit_Valor->OnExit = ui::handler(this, &T::DBEdit4Exit);
    DBEdit_Desconto->OnEnter = ui::handler(this, &T::DBEdit7Enter);
    DBEdit_Desconto->OnExit = ui::handler(this, &T::DBEdit7Exit);
    RedivaDBDateTimeEdit2->OnExit = ui::handler(this, &T::RedivaDBDateTimeEdit2Exit);
    DBLookupComboBox3->OnExit = ui::handler(this, &T::DBLookupComboBox3Exit);
    RedivaDBRadioGroup1->OnChange = ui::handler(this, &T::RedivaDBRadioGroup1Change);
}

// Runs a lookup in the shared search form and returns the chosen column. The form is reused
// between fields, so its SQL, result column and word-search flag are all set again on each call.
db::Value TF_Titulo_Receber_Novo_Detalhe::pesquisaCampo(ui::DBEdit* Edit, const std::string& Sql, int Resultado, bool Palavra) {
    if (Edit && Edit->isVisible() && Edit->isEnabled()) Edit->setFocus();
    if (!F_PesquisaGlobal) F_PesquisaGlobal = ui::create<TF_PesquisaGlobal>(nullptr);
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    // Closed before its text changes, as the query may still hold the previous field's search.
    p.Query.Close();
    p.Query.SQL().setText(Sql);
    p.ResultField = Resultado;
    p.WordSearch = Palavra;
    if (F_Titulo_Receber_Novo) {
        db::Query& t = titulos();
        // FindParam gives null when the SQL has no such parameter, so one routine serves lists
        // with and without client or company filters.
        if (db::Param* c = p.Query.FindParam("CLIENTE")) c->setValue(t["CODIGO_CLIENTE"].value());
        if (db::Param* e = p.Query.FindParam("EMPRESA")) e->setValue(t["CODIGO_EMPRESA"].value());
    }
    return p.Open();
}

// Searches the accounts of the title's bank and returns the column asked for, which is 5, the key,
// for both callers. With no bank on the title the comparison is with null and no account is
// listed.
db::Value TF_Titulo_Receber_Novo_Detalhe::pesquisaContaCorrente(int colunaRetorno) {
    db::Query& t = titulos();
    // A null name never satisfies LIKE, so coalesce keeps unnamed accounts within reach of the
    // search. The company filter opens with "and" and therefore has to follow the where clause.
    const std::string sql =
        std::string("select /*PRG #6025*/ cc.numero_conta as \"Conta\", cc.nome as \"Nome\", b.nome_banco as \"Banco\",") +
        " ag.codigo_agencia as \"Agência\", cc.sequencial_conta_corrente as \"ID\"" +
        "  from orbek_fin.conta_corrente cc" + "  join orbek_fin.banco b on b.codigo_banco = cc.codigo_banco" +
        "  left join orbek_fin.agencia ag on ag.sequencial_agencia = cc.sequencial_agencia" +
        " where cc.codigo_banco = :BANCO::double precision and upper(coalesce(cc.nome, '')) like :WordSearch" +
        kFiltroEmpresaContaReceber;
    if (!F_PesquisaGlobal) F_PesquisaGlobal = ui::create<TF_PesquisaGlobal>(nullptr);
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.Query.Close();
    p.Query.SQL().setText(sql);
    p.ResultField = colunaRetorno;
    p.WordSearch = true;
    p.Query.ParamByName("BANCO").setValue(t["CODIGO_BANCO"].value());
    // With 0 the company condition holds for every account; with any other value only accounts of
    // the title's local company, or of one linked to it by branch, are listed.
    p.Query.ParamByName("LOCAL").setAsInteger(nUtilizaEmpresaLocal);
    p.Query.ParamByName("EMPRESA").setValue(t["CODIGO_EMPRESA_LOCAL"].value());
    return p.Open();
}

// Gives the index value for the current day, used by DBEdit4Exit to convert the title. A select
// without a from clause yields one row, so there is no test for an empty result.
double TF_Titulo_Receber_Novo_Detalhe::CotacaoIndice(const db::Value& Indice) {
    db::Query q;
    q.SQL().Add("select orbek_fin.valor_indice(:INDICE::double precision, :DATA::timestamp) as valor");
    q.ParamByName("INDICE").setValue(Indice);
    // date() drops the time, so the quote is asked for the day and not for the present moment.
    q.ParamByName("DATA").setValue(db::Value(DataHoraServidor().date()));
    q.Open();
    return q["VALOR"].asFloat();
}

// ---- Exits ----

void TF_Titulo_Receber_Novo_Detalhe::DBEdit2Exit(QObject*) {
    // A blank field is left alone here, without clearing the name. Otherwise the exit fills the
    // name, refuses an inactive client, shows the tax number and offers the client as assignor, in
    // that order.
    if (DBEdit_Cliente->text().trimmed().isEmpty() || !emEdicao()) return;
    db::Query& t = titulos();
    t["RAZAO_SOCIAL_CLIENTE"].setValue(BuscaCampo("orbek_fin.cliente", "nome_cliente", "codigo_cliente", "", t["CODIGO_CLIENTE"].value()));
    // Comes before the tax number and the assignor, so a refused client is not copied into the
    // assignor.
    if (inativaReceber(BuscaCampo("orbek_fin.cliente", "id_entidade", "codigo_cliente", "", t["CODIGO_CLIENTE"].value())))
        recusaCampoReceber(nullptr, "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", false);
    const db::Value cgc = BuscaCampo("orbek_fin.cliente", "cgc", "codigo_cliente", "", t["CODIGO_CLIENTE"].value());
    // The label is emptied when the client has no number, otherwise the previous client's would
    // remain on screen.
    Label32->setText(cgc.isNullOrEmpty() ? QString() : QString::fromStdString(FormataCPFCNPJ(cgc.toString())));
    // Only an assignor of 0 is filled in. With client 120 and assignor 0 the assignor becomes 120;
    // with assignor 85 it remains 85.
    if (t["CODIGO_CEDENTE"].asFloat() == 0) {
        t["CODIGO_CEDENTE"].setValue(t["CODIGO_CLIENTE"].value());
        // Called by hand because a value set by code does not leave the field, and the assignor's
        // name is filled by that exit.
        edtCedenteExit(edtCedente);
    }
}

// Reached in three ways: leaving the field, its lookup, and DBEdit2Exit when the client is copied.
// It reads the title and not the edit, so it works without the field ever having had the focus.
void TF_Titulo_Receber_Novo_Detalhe::edtCedenteExit(QObject*) {
    db::Query& t = titulos();
    if (t["CODIGO_CEDENTE"].isNull() || !emEdicao()) return;
    t["RAZAO_SOCIAL_CEDENTE"].setValue(BuscaCampo("orbek_fin.cliente", "nome_cliente", "codigo_cliente", "", t["CODIGO_CEDENTE"].value()));
    if (inativaReceber(BuscaCampo("orbek_fin.cliente", "id_entidade", "codigo_cliente", "", t["CODIGO_CEDENTE"].value())))
        recusaCampoReceber(nullptr, "Atenção! Esse Cedente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", false);
}

// There is no test for a blank code: the name is written with whatever the search gives. The
// activity check runs only when a name was found, so an empty or unknown code is not refused.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit14Exit(QObject*) {
    if (!emEdicao()) return;
    db::Query& t = titulos();
    const db::Value nome = BuscaCampo("orbek_fin.cliente", "nome_cliente", "codigo_cliente", "", t["CODIGO_CLIENTE_EMITENTE"].value());
    t["EMITENTE"].setValue(nome);
    if (!nome.isNullOrEmpty() &&
        inativaReceber(BuscaCampo("orbek_fin.cliente", "id_entidade", "codigo_cliente", "", t["CODIGO_CLIENTE_EMITENTE"].value())))
        recusaCampoReceber(nullptr, "Atenção! Esse Emitente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", false);
}

// Follows the issuer's pattern for the agent: the name is written first, and only an agent with a
// name is checked for activity through its entity id.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit16Exit(QObject*) {
    if (!emEdicao()) return;
    db::Query& t = titulos();
    const db::Value nome =
        BuscaCampo("orbek_fin.representante", "razao_social", "codigo_representante", "", t["CODIGO_REPRESENTANTE"].value());
    t["RAZAO_SOCIAL_REPRESENTANTE"].setValue(nome);
    if (!nome.isNullOrEmpty() &&
        inativaReceber(BuscaCampo("orbek_fin.representante", "id_entidade", "codigo_representante", "", t["CODIGO_REPRESENTANTE"].value())))
        recusaCampoReceber(nullptr, "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", false);
}

// Fills the description, then applies the commitment rules in order: last level (unified chart
// only), active, enabled for financial use. The first one broken shows its message, returns the
// focus and ends the exit.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit3Exit(QObject*) {
    if (!emEdicao() || DBEdit_Empenho->text().trimmed().isEmpty()) return;
    db::Query& t = titulos();
    const db::Value codigo = t["CODIGO_EMPENHO"].value();
    t["DESCRICAO_EMPENHO"].setValue(BuscaCampo("orbek_ger.empenho", "descricao", "codigo_empenho", "", codigo));
    if (plano_contas_unificado == 1) verifica_conta_contabil(t["CODIGO_EMPENHO"].asFloat());
    db::Query q;
    q.SQL().Add("select e.ativo, e.tipo_empenho_financeiro,");
    // The maximum over the commitment's accounts in the company means that a single account with
    // children is enough to give 1 and refuse the code.
    q.SQL().Add("       (select max(pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil)) from orbek_fis.conta_contabil c");
    q.SQL().Add("         where c.conta = e.codigo_empenho");
    q.SQL().Add("           and (c.codigo_empresa = :EMPRESA::double precision");
    q.SQL().Add("                or c.codigo_empresa in (select f.codigo_empresa from orbek_fis.filial f");
    q.SQL().Add("                                         where f.codigo_empresa_filial = :EMPRESA::double precision))) as filhos");
    q.SQL().Add("  from orbek_ger.empenho e where e.codigo_empenho = :EMPENHO::double precision");
    q.ParamByName("EMPENHO").setValue(codigo);
    q.ParamByName("EMPRESA").setValue(t["CODIGO_EMPRESA"].value());
    q.Open();
    // A commitment that does not exist reads as inactive.
    const bool ativo = !q.IsEmpty() && q["ATIVO"].asFloat() != 0;
    // Like the active flag, an unknown commitment reads as false. The active test comes first, so
    // the user sees that message and not this one.
    const bool financeiro = !q.IsEmpty() && q["TIPO_EMPENHO_FINANCEIRO"].asFloat() != 0;
    // The same two flags are tested in both branches; the unified chart adds the last-level rule
    // and speaks of accounts where the other speaks of commitments.
    if (plano_contas_unificado != 0) {
        if (!q.IsEmpty() && q["FILHOS"].asFloat() == 1)
            recusaCampoReceber(DBEdit_Empenho,
                               "Não pode haver lançamentos para conta " + DBEdit_Empenho->text().trimmed().toStdString() +
                                   " porque ela não é do Ultimo Nível",
                               true);
        if (!ativo) recusaCampoReceber(DBEdit_Empenho, "Conta Contábil Desativada!!", true);
        if (!financeiro) recusaCampoReceber(DBEdit_Empenho, "Conta Contábil não ativada para Financeiro!!", true);
    } else {
        if (!ativo) recusaCampoReceber(DBEdit_Empenho, "Empenho Desativado!!", true);
        if (!financeiro) recusaCampoReceber(DBEdit_Empenho, "Empenho não ativado para Financeiro!!", true);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit15Exit(QObject*) {
    if (!emEdicao() || DBEdit_ObjetoCusto->text().trimmed().isEmpty()) return;
    db::Query& t = titulos();
    const db::Value codigo = t["CODIGO_OBJETO_CUSTO"].value();
    t["DESCRICAO_OBJETO_CUSTO"].setValue(BuscaCampo("orbek_ger.objeto_custo", "descricao", "codigo_objeto_custo", "", codigo));
    const db::Value ativo = BuscaCampo("orbek_ger.objeto_custo", "ativo", "codigo_objeto_custo", "", codigo);
    // Only an explicit 0 refuses the cost object. A null flag counts as active, in line with the
    // coalesce in the lookup.
    if (!ativo.isNullOrEmpty() && ativo.toDouble() == 0)
        recusaCampoReceber(DBEdit_ObjetoCusto, "Objeto de Custo Desativado!!", true);
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit12Exit(QObject*) {
    if (!emEdicao()) return;
    db::Query& t = titulos();
    t["DESCRICAO_ESPECIE_TITULO"].setValue(
        BuscaCampo("orbek_fin.especie_titulo", "descricao", "codigo_especie", "", t["CODIGO_ESPECIE"].value()));
}

// Fills only the name of the local company. The parameters that may demand a cost object depend on
// the title's company and are read in DBEdit30Exit.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit11Exit(QObject*) {
    if (!emEdicao()) return;
    db::Query& t = titulos();
    t["RAZAO_SOCIAL_EMPRESA_ORIGEM"].setValue(
        BuscaCampo("orbek_fis.empresa", "razao_social", "codigo_empresa", "", t["CODIGO_EMPRESA_LOCAL"].value()));
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit30Exit(QObject*) {
    db::Query& t = titulos();
    // Only the name needs edit mode. The company's parameters below are read in any state, so the
    // exit can also serve a record that is merely being viewed.
    if (emEdicao())
        t["RAZAO_SOCIAL_EMPRESA"].setValue(
            BuscaCampo("orbek_fis.empresa", "razao_social", "codigo_empresa", "", t["CODIGO_EMPRESA"].value()));
    // Closed and opened again so that the new company code takes effect.
    Q_Parametro.Close();
    Q_Parametro.ParamByName("codigo_empresa").setValue(t["CODIGO_EMPRESA"].value());
    Q_Parametro.Open();
    if (!Q_Parametro.IsEmpty() && Q_Parametro["OBRIGATORIO_OBJETO_CUSTO"].asFloat() == 1) {
        // The label is looked up by object name, which must match the one it was created with. If
        // it is not found, the loop skips it and still shows the edit and the button.
        QWidget* rotulo = pnlTop->findChild<QWidget*>(QStringLiteral("Label_DBEdit_ObjetoCusto"));
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit_ObjetoCusto, b_objeto_custo, rotulo})
            if (w) w->setVisible(true);
    }
}

// Keeps the bank found on entering, for DBEdit27Exit to tell a real change from a mere pass
// through the field.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit27Enter(QObject*) { OldCodBanco = titulos()["CODIGO_BANCO"].asFloat(); }

void TF_Titulo_Receber_Novo_Detalhe::DBEdit27Exit(QObject*) {
    db::Query& t = titulos();
    // Recorded ahead of the guard, so it reflects the current bank even when the rest of the exit
    // does not run.
    NewCodBanco = t["CODIGO_BANCO"].asFloat();
    if (!emEdicao() || t["CODIGO_BANCO"].isNull()) return;
    t["NOME_BANCO"].setValue(BuscaCampo("orbek_fin.banco", "nome_banco", "codigo_banco", "", t["CODIGO_BANCO"].value()));
    // The default account is brought in only if the setting is 1 and the bank changed. Entering
    // with bank 10 and leaving with 10 keeps an account chosen by hand; leaving with 20 looks for
    // the default account of bank 20.
    if (LeConfiguracao("CONTA_CORRENTE_TITULO_RECEBER").toDouble() != 1 || NewCodBanco == OldCodBanco) return;
    db::Query q;
    q.SQL().Add("select cc.sequencial_conta_corrente, cc.numero_conta, cc.nome from orbek_fin.banco b");
    // The join follows the account recorded on the bank itself, so at most that one account is
    // considered, and the company filter can still rule it out.
    q.SQL().Add("  join orbek_fin.conta_corrente cc on cc.sequencial_conta_corrente = b.sequencial_conta_corrente");
    q.SQL().Add(" where b.codigo_banco = :BANCO::double precision");
    q.SQL().Add(kFiltroEmpresaContaReceber);
    q.ParamByName("BANCO").setValue(t["CODIGO_BANCO"].value());
    q.ParamByName("LOCAL").setAsInteger(nUtilizaEmpresaLocal);
    q.ParamByName("EMPRESA").setValue(t["CODIGO_EMPRESA"].value());
    q.Open();
    if (q.IsEmpty() || q["NUMERO_CONTA"].isNull()) return;
    t["SEQUENCIAL_CONTA_CORRENTE"].setValue(q["SEQUENCIAL_CONTA_CORRENTE"].value());
    t["NUMERO_CONTA"].setValue(q["NUMERO_CONTA"].value());
    t["NOME_CONTA_CORRENTE"].setValue(q["NOME"].value());
}

// Fills the description and decides who controls bank, interest and fine. For origin item 0 a
// species of type 'CO' imposes its bank and rates; in the other cases the user types them.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit8Exit(QObject*) {
    if (!emEdicao()) return;
    db::Query& t = titulos();
    const db::Value especie = t["ID_ESPECIE_COBRANCA"].value();
    if (especie.isNullOrEmpty()) t["DESCRICAO_ESPECIE_COBRANCA"].setAsString("< Todos >");
    else
        t["DESCRICAO_ESPECIE_COBRANCA"].setValue(
            BuscaCampo("orbek_fin.especie_cobranca", "descricao", "id_especie_cobranca", "", especie));
    const auto bancoLivre = [this](bool livre) {
        editavel(DBEdit_Banco, livre);
        editavel(b_banco, livre);
    };
    // The mora and multa members are not touched on this path; DBEdit4Exit uses them only for
    // origin item 0.
    if (RedivaDBRadioGroup1->ItemIndex() != 0) {
        bancoLivre(true);
        editavel(DBEdit_Mora, true);
        editavel(DBEdit_Multa, true);
    } else {
        db::Query q;
        q.SQL().Add("select tipo, codigo_banco, percentual_mora_diaria, multa from orbek_fin.especie_cobranca");
        q.SQL().Add(" where id_especie_cobranca = :ESPECIE::double precision");
        q.ParamByName("ESPECIE").setValue(especie);
        q.Open();
        // The account is cleared before the bank exit below, which may fill in the default account
        // of the species' bank. Clearing afterwards would wipe it out.
        for (const char* c : {"SEQUENCIAL_CONTA_CORRENTE", "NUMERO_CONTA", "NOME_CONTA_CORRENTE"}) t[c].clear();
        if (q.IsEmpty() || q["TIPO"].asString() != "CO") {
            bancoLivre(true);
            // Zero rates tell DBEdit4Exit to compute nothing and to leave interest and fine open
            // for typing.
            mora = multa = 0;
            editavel(DBEdit_Mora, true);
            editavel(DBEdit_Multa, true);
        } else {
            t["CODIGO_BANCO"].setValue(q["CODIGO_BANCO"].value());
            // The order matters: the exit compares the new bank with the one remembered, and the
            // enter then remembers the new one. Swapped, the exit would see no change and skip the
            // default account.
            DBEdit27Exit(DBEdit_Banco);
            DBEdit27Enter(DBEdit_Banco);
            bancoLivre(false);
            // Kept in members, not written to the title: DBEdit4Exit applies both rates to the
            // value when that field is left.
            mora = q["PERCENTUAL_MORA_DIARIA"].asFloat();
            multa = q["MULTA"].asFloat();
        }
    }
    PageControl1Change(PageControl1);
}

// Does two separate jobs. While inserting, it converts the value by the index; then, for origin
// item 0 in any edit state, it works out daily interest and fine from the species' rates.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit4Exit(QObject*) {
    db::Query& t = titulos();
    if (t.State() == db::DataSetState::Insert) {
        Q_Cotacao.Close();
        // The parameter called HOJE receives the issue date, so the exchange value is that of the
        // issue day.
        Q_Cotacao.ParamByName("HOJE").setValue(t["DATA_EMISSAO"].value());
        Q_Cotacao.ParamByName("ORIGEM").setAsString(RedivaDBRadioGroup1->Value().toStdString());
        Q_Cotacao.ParamByName("VALOR").setValue(t["VALOR"].value());
        Q_Cotacao.ParamByName("CODIGO_INDICE").setValue(t["CODIGO_INDICE"].value());
        Q_Cotacao.ParamByName("COTACAO_HOJE").setValue(t["COTACAO_HOJE"].value());
        Q_Cotacao.ParamByName("SEQUENCIAL_TITULO_RECEBER").setValue(t["CHAVE"].value());
        // With no summary open, or an empty one, the net values go in as 0 and not as null, which
        // keeps the products in the query numeric.
        const bool resumo = Q_Resumo.Active() && !Q_Resumo.IsEmpty();
        Q_Cotacao.ParamByName("VALOR_LIQUIDO_E1").setValue(resumo ? Q_Resumo["VALOR_LIQUIDO_E1"].value() : db::Value(0.0));
        Q_Cotacao.ParamByName("VALOR_LIQUIDO_E2").setValue(resumo ? Q_Resumo["VALOR_LIQUIDO_E2"].value() : db::Value(0.0));
        Q_Cotacao.ParamByName("VALOR_TOTAL").setValue(t["VALOR_TOTAL_CONVERTIDO"].value());
        // Opened before the title's fields are overwritten below, so the query works with the
        // total and quote the record held when the exit began.
        Q_Cotacao.Open();
        const double valor = t["VALOR"].asFloat();
        const double taxa = CotacaoIndice(t["CODIGO_INDICE"].value());
        // An index other than 1 also sets the open value and keeps the untranslated value as the
        // total. With 1000 at a rate of 5.2, VALOR_ABERTO becomes 5200 and VALOR_TOTAL_CONVERTIDO
        // 1000; with index 1 neither is written here.
        if (t["CODIGO_INDICE"].asFloat() != 1) {
            t["VALOR_ABERTO"].setAsFloat(valor * taxa);
            t["VALOR_TOTAL_CONVERTIDO"].setAsFloat(valor);
        }
        t["VALOR_CONVERTIDO"].setAsFloat(valor * taxa);
        t["VALOR_ATUALIZADO"].setAsFloat(valor * taxa);
        t["VALOR_CAMBIO"].setValue(Q_Cotacao["VALOR_CAMBIO"].value());
        t["COTACAO_HOJE"].setValue(Q_Cotacao["COTACAO_HOJE"].value());
    }
    MostraPaineisMoeda();
    // The currency panels are refreshed for every origin and state, but interest and fine are
    // computed only for origin item 0 while editing.
    if (RedivaDBRadioGroup1->ItemIndex() != 0 || !emEdicao()) return;
    const double valor = t["VALOR"].asFloat();
    if (mora != 0) {
        // The setting is put in upper case first, so the way it was typed does not affect which
        // method is chosen.
        const std::string metodo = QString::fromStdString(LeConfiguracao("CALCULO_MORA").toString()).toUpper().toStdString();
        t["MORA_DIARIA"].setAsFloat(MoraDiariaEspecie(valor, mora, metodo));
        // A computed figure is locked against typing. With a rate of 0 the field is opened instead
        // and its present content is kept.
        editavel(DBEdit_Mora, false);
    } else {
        editavel(DBEdit_Mora, true);
    }
    if (multa != 0) {
        const std::string metodo = QString::fromStdString(LeConfiguracao("CALCULO_MULTA").toString()).toUpper().toStdString();
        t["MULTA"].setAsFloat(MultaEspecie(valor, multa, metodo));
        editavel(DBEdit_Multa, false);
    } else {
        editavel(DBEdit_Multa, true);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit7Enter(QObject*) { editavel(DBDateEdit_Desconto, true); }

void TF_Titulo_Receber_Novo_Detalhe::DBEdit7Exit(QObject*) {
    db::Query& t = titulos();
    // A blank discount becomes 0 while editing, so leaving the field does not store a null.
    if (emEdicao() && t["DESCONTO"].isNull()) t["DESCONTO"].setAsFloat(0);
    AjustaDataDesconto();
}

// Drops the discount date when there is no discount, null and 0 being treated alike, and locks the
// date field that DBEdit7Enter opened.
void TF_Titulo_Receber_Novo_Detalhe::AjustaDataDesconto() {
    // When the discount itself cannot be edited, the date is neither cleared nor relocked.
    if (!DBEdit_Desconto->isEnabled() || DBEdit_Desconto->isReadOnly()) return;
    db::Query& t = titulos();
    const bool comDesconto = !t["DESCONTO"].isNull() && t["DESCONTO"].asFloat() != 0;
    if (!comDesconto && emEdicao()) t["DATA_DESCONTO"].clear();
    editavel(DBDateEdit_Desconto, false);
}

void TF_Titulo_Receber_Novo_Detalhe::RedivaDBDateTimeEdit2Exit(QObject*) {
    db::Query& t = titulos();
    // The due date follows the first one only for a title being inserted or after instalments were
    // generated. In other cases a due date that differs is preserved.
    if (t.State() != db::DataSetState::Insert && !gerou_parcela) return;
    if (!emEdicao()) t.Edit();
    t["DATA_VENCIMENTO"].setValue(t["DATA_VENCIMENTO_ORIGINAL"].value());
    // Disabled after the copy, so the two dates cannot drift apart through typing; the focus is
    // then sent to the index if it can take it.
    DBDateEdit_Vencimento->setEnabled(false);
    if (DBEdit_Indice->isVisible() && DBEdit_Indice->isEnabled()) DBEdit_Indice->setFocus();
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit13Exit(QObject*) {
    db::Query& t = titulos();
    const db::Value nacional = LeConfiguracao("MOEDA_NACIONAL");
    const bool estrangeira = !(t["CODIGO_INDICE"].value() == nacional);
    if (!emEdicao()) return;
    t["DESCRICAO_INDICE"].setValue(BuscaCampo("orbek_fin.indice", "descricao", "codigo_indice", "", t["CODIGO_INDICE"].value()));
    // A null index differs from the national currency too, so it needs its own test, or an empty
    // field would show a quote.
    const bool mostra = estrangeira && !t["CODIGO_INDICE"].isNull();
    if (mostra) {
        db::Query q;
        // In SQL, joining text with null gives null, so a null quote leaves the whole text empty
        // and not just its number. A quote of 5.2 is written with five decimal places.
        q.SQL().Add("select /*PRG #4050*/ to_char(localtimestamp(0)::date, 'DD/MM/YYYY') || ' - R$ ' ||");
        q.SQL().Add("       to_char(orbek_fin.valor_indice(:codigo_indice::double precision, date_trunc('day', localtimestamp)),");
        q.SQL().Add("               'FM9999D00000') as cotacao_dia");
        q.ParamByName("codigo_indice").setValue(t["CODIGO_INDICE"].value());
        q.Open();
        t["COTACAO_DIA"].setValue(q["COTACAO_DIA"].value());
    }
    Label_CotacaoDia->setVisible(mostra);
    DBText_CotacaoDia->setVisible(mostra);
    // The other money fields take the display format of the value field. Fields that the data set
    // does not have are skipped.
    const std::string formato = t["VALOR"].displayFormat();
    for (const char* c : {"MULTA", "VALOR_ATUALIZADO", "VALOR_CONVERTIDO", "VALOR_ABERTO", "DESPESAS", "ABATIMENTO"})
        if (db::Field* f = t.FindField(c)) f->setDisplayFormat(formato);
    if (Q_Baixa.Active())
        if (db::Field* f = Q_Baixa.FindField("VALOR_LIQUIDO")) f->setDisplayFormat(formato);
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit17Change(QObject*) {
    // The flag is raised only while editing, because moving between records also changes the text
    // and must not trigger an account search.
    if (emEdicao()) PesquisarConta = true;
}

// Resolves a typed account number into its key and name. An empty number clears both, a number
// with at most one match is settled directly, and a repeated number is left to the user's choice.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit17Exit(QObject*) {
    if (!PesquisarConta) return;
    // Cleared once the account fields are set: their own changes do not ask for another search.
    struct Pesquisada {
        bool& p;
        // Declared before the try block, so it runs on every return and also after the catch has
        // cleared the account fields.
        ~Pesquisada() { p = false; }
    } pesquisada{PesquisarConta};
    db::Query& t = titulos();
    const auto limpa = [&t] {
        for (const char* c : {"SEQUENCIAL_CONTA_CORRENTE", "NUMERO_CONTA", "NOME_CONTA_CORRENTE"})
            if (!t[c].isNull()) t[c].clear();
    };
    try {
        if (!emEdicao()) t.Edit();
        if (t["NUMERO_CONTA"].isNull()) {
            t["SEQUENCIAL_CONTA_CORRENTE"].clear();
            t["NOME_CONTA_CORRENTE"].clear();
            return;
        }
        db::Query q;
        // Without grouping there is always one row, even with no match. The minimum key is
        // meaningful only because it is used when fewer than two accounts are counted.
        q.SQL().Add("select count(*) as qtde, min(cc.sequencial_conta_corrente) as chave, min(cc.nome) as nome");
        q.SQL().Add("  from orbek_fin.conta_corrente cc");
        q.SQL().Add(" where cc.numero_conta = :CONTA::varchar and cc.codigo_banco = :BANCO::double precision");
        q.SQL().Add(kFiltroEmpresaContaReceber);
        q.ParamByName("CONTA").setAsString(t["NUMERO_CONTA"].asString());
        q.ParamByName("BANCO").setValue(t["CODIGO_BANCO"].value());
        q.ParamByName("LOCAL").setAsInteger(nUtilizaEmpresaLocal);
        q.ParamByName("EMPRESA").setValue(t["CODIGO_EMPRESA_LOCAL"].value());
        q.Open();
        // A count of 1 gives that account's key and name. A count of 0 gives nulls, which clear
        // the key and name but keep the number as typed.
        if (q["QTDE"].asFloat() < 2) {
            t["SEQUENCIAL_CONTA_CORRENTE"].setValue(q["CHAVE"].value());
            t["NOME_CONTA_CORRENTE"].setValue(q["NOME"].value());
            return;
        }
        ui::warning(u("Existem várias contas correntes com o número informado..\n Informe a conta corrente desejada na pesquisa a seguir!"));
        const db::Value chave = pesquisaContaCorrente(5);
        // Cancelling clears the number as well, since by itself it does not say which account is
        // meant.
        if (chave.isNull()) {
            t["SEQUENCIAL_CONTA_CORRENTE"].clear();
            t["NUMERO_CONTA"].clear();
            t["NOME_CONTA_CORRENTE"].clear();
            return;
        }
        t["SEQUENCIAL_CONTA_CORRENTE"].setValue(chave);
        t["NOME_CONTA_CORRENTE"].setValue(BuscaCampo("orbek_fin.conta_corrente", "nome", "sequencial_conta_corrente", "", chave));
    } catch (const db::DatabaseError&) {
        // The account is left empty and the error is shown (not swallowed).
        limpa();
        throw;
    }
}

void TF_Titulo_Receber_Novo_Detalhe::DBLookupComboBox3Exit(QObject*) {
    if (!emEdicao()) return;
    db::Query& t = titulos();
    // Read from the combo box and written to the title by hand, then used in the query below, so
    // the stored index and the computed value agree.
    const db::Value indice = DBLookupComboBox3->KeyValue();
    t["CODIGO_INDICE_LUCRO_PERDA"].setValue(indice);
    db::Query q;
    // Open value times the index value on the due date: 1000 open at 0.2 gives 200.
    q.SQL().Add("select pkg_titulo_receber.valor_aberto(t.sequencial_titulo_receber)");
    q.SQL().Add("       * orbek_fin.valor_indice(:INDICE::double precision, t.data_vencimento) as valor");
    q.SQL().Add("  from orbek_fin.titulo_receber t where t.sequencial_titulo_receber = :CHAVE::double precision");
    q.ParamByName("INDICE").setValue(indice);
    q.ParamByName("CHAVE").setValue(t["CHAVE"].value());
    q.Open();
    // The query reads the stored title, so one not yet in the table returns no row and the amount
    // is left as it was.
    if (!q.IsEmpty()) t["VALOR_LUCRO_PERDA"].setValue(q["VALOR"].value());
}

void TF_Titulo_Receber_Novo_Detalhe::RedivaDBRadioGroup1Change(QObject*) {
    const int item = RedivaDBRadioGroup1->ItemIndex();
    // Everything is opened first, so locks left by the previous origin, such as the bank fixed by
    // a collection species, do not carry over to the new one.
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit_Cliente, b_cliente, DBEdit_Empenho, b_empenho, DBEdit_Banco, b_banco})
        editavel(w, true);
    QWidget* documento = findChild<QWidget*>(QStringLiteral("DBText_DocumentoOrigem"));
    if (item == 2) {
        editavel(DBEdit_Emitente, true);
        editavel(b_emitente, true);
    } else if (item == 1) {
        // Choosing item 1 also empties the client, but only while editing; when a record is merely
        // shown, the change of item must not alter it.
        if (emEdicao()) titulos()["CODIGO_CLIENTE"].clear();
        editavel(DBEdit_Emitente, true);
        editavel(b_emitente, true);
    } else {
        // The setting decides about the issuer only for the remaining origins; items 1 and 2 open
        // it regardless.
        const bool emitente = LeConfiguracao("UTILIZA_EMITENTE_TITULO").toDouble() != 0;
        editavel(DBEdit_Emitente, emitente);
        editavel(b_emitente, emitente);
    }
    if (documento) documento->setVisible(item == 2);
    // The account copies the bank's read-only state and colour, so this has to come after the bank
    // has been opened above. Its button then follows the account edit.
    DBEdit_NumeroConta->setReadOnly(DBEdit_Banco->isReadOnly());
    DBEdit_NumeroConta->setColor(DBEdit_Banco->palette().color(QPalette::Base));
    b_conta->setEnabled(!DBEdit_NumeroConta->isReadOnly() && DBEdit_NumeroConta->isEnabled());
    ConfiguraAprovacao();
}

} // namespace orbek
