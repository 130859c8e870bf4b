/*
 * Lists open receivable titles, lets the user mark them and pick a settlement type, and copies
 * them with proposed amounts into WORK_RECEBIMENTO for a dialog to complete. Q_Titulo_Aberto feeds
 * the pending list, and Q_Recebimento_Titulo edits the work rows through cached updates. Both
 * start from base SQL that FormCreate saves, so FormCreate must run before a search or settlement.
 * b_baixarClick is the hub: it empties the work table, checks type, titles and parameters, then
 * branches to the single-title, cheque, conversion or bank path and reloads the list. The dialogs
 * share this form's datasets, whose insert and post events fill in keys and defaults.
 */
#include "receivables/u_recebimento_titulo.h"

#include "frame/u_orbek.h"
#include "frame/u_orbek_clausula_in.h"
#include "frame/u_orbek_tela.h"
#include "forms/c_entry_grid2.h"
#include "forms/u_pesquisa_global.h"
#include "forms/u_pesquisa_global2.h"
#include "platform/db/errors.h"
#include "platform/ui/clock.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "receivables/telas_vizinhas_receber.h"
#include "receivables/u_recebimento_titulo_banco.h"
#include "receivables/u_recebimento_titulo_banco_detalhe.h"
#include "receivables/u_recebimento_titulo_cheque.h"
#include "receivables/u_recebimento_titulo_conversao.h"
#include "receivables/u_titulo_receber_novo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace orbek {

ui::FormRef<TF_Recebimento_Titulo> F_Recebimento_Titulo;

namespace {

using ui::u;

// The values are the item positions of ComboBox1 and are compared directly with its ItemIndex, so
// this order and the item list in the constructor must change together; "Código Barras", for
// example, is item 4 and kCodigoBarrasLiq is 4.
enum CriterioLiquidacao { kChaveLiq = 0, kNumeroTituloLiq, kClienteLiq, kPeriodoLiq, kCodigoBarrasLiq, kRepresentanteLiq };

// Base text of the pending list. It ends inside the WHERE clause, so a search narrows it by
// appending lines that start with AND. A 0 in EMPRESA or LOCAL switches that filter off, while the
// permission test on the company stays in force. DATA_BASE feeds the fine, interest and updated
// value but does not filter rows.
const char* const kSqlPendentesLiquidacao[] = {
    "/*PRG#4327*/",
    "SELECT V.SEQUENCIAL_TITULO_RECEBER, V.CODIGO_EMPRESA, V.CODIGO_EMPRESA_LOCAL, V.CODIGO_ESPECIE, V.NUMERO_TITULO,",
    "       V.DESCRICAO, V.DATA_VENCIMENTO, V.VALOR, V.VALOR_ABERTO, V.VALOR_RECEBIDO, V.ACRESCIMO1, V.DESCONTO1,",
    "       V.DIAS_ATRASO, V.DATA_DESCONTO, V.DESCONTO, V.ABATIMENTO, V.CODIGO_CLIENTE, V.CODIGO_REPRESENTANTE,",
    "       pkg_titulo_receber.valor_multa(V.SEQUENCIAL_TITULO_RECEBER, cast(:DATA_BASE as timestamp)) AS VALOR_MULTA,",
    "       pkg_titulo_receber.valor_mora(V.SEQUENCIAL_TITULO_RECEBER, cast(:DATA_BASE as timestamp)) AS VALOR_MORA,",
    "       pkg_titulo_receber.valor_atualizado(V.SEQUENCIAL_TITULO_RECEBER, cast(:DATA_BASE as timestamp)) AS VALOR_ATUALIZADO",
    "  FROM orbek_fin.v_titulo_receber_aberto V",
    " WHERE (cast(:EMPRESA as double precision) = 0 OR V.CODIGO_EMPRESA = cast(:EMPRESA as double precision))",
    "   AND (cast(:LOCAL as double precision) = 0 OR V.CODIGO_EMPRESA_LOCAL = cast(:LOCAL as double precision))",
    "   AND orbek.permissao_empresa(V.CODIGO_EMPRESA) = 1",
};

// The title keys of a list as the bound text of an array parameter.
std::string chavesTextoLiquidacao(const std::vector<double>& Chaves) {
    // Keys 12 and 345 become "12,345", which string_to_array splits again on the server, so a
    // single bound parameter carries a list of any length.
    std::string s;
    // Seventeen significant digits bring a double back unchanged; the default of six would turn
    // key 1234567 into 1.23457e+06 and the filter would miss the title.
    for (double k : Chaves) s += (s.empty() ? "" : ",") + QString::number(k, 'g', 17).toStdString();
    return s;
}

const char* const kLinhaChavesPendentes =
    "   AND V.SEQUENCIAL_TITULO_RECEBER = ANY (string_to_array(cast(:CHAVES_TITULOS as text), ',')::double precision[])";
// The table name is spelled out because titulo_receber, joined in the same query, has a column of
// the same name, and a bare name would be ambiguous.
const char* const kLinhaChavesTrabalho =
    "   AND WORK_RECEBIMENTO.SEQUENCIAL_TITULO_RECEBER = ANY (string_to_array(cast(:CHAVES_TITULOS as text), ',')::double precision[])";

// Today's date by the workstation clock rather than the database server's, with the time of day
// dropped.
db::DateTime hojeLiquidacao() {
    const QDate d = ui::workstationNow().date();
    return db::DateTime::fromDate(d.year(), d.month(), d.day());
}

// An empty or invalid date field comes back as a default-constructed DateTime, so callers get a
// value in that case too, not an error.
db::DateTime dataDoCampoLiquidacao(const ui::DateEdit* e) {
    const QDate d = e->Date();
    return d.isValid() ? db::DateTime::fromDate(d.year(), d.month(), d.day()) : db::DateTime();
}

// The search inputs are hidden and shown by criterion, so a wanted control may not be able to take
// the focus; in that case, or with a null pointer, the focus stays where it is.
void focaLiquidacao(ui::Form* f, QWidget* w) {
    if (w && w->isVisible() && w->isEnabled()) f->setActiveControl(w);
}

// The financial parameters of a company with the display numbers of their four accounts.
struct ParametrosLidosLiquidacao {
    // Tells a company without a parameter row apart from one whose flags are all off;
    // b_baixarClick stops in the first case.
    bool existe = false;
    ParametrosRecebimento p;
    std::vector<std::string> contas;  // display numbers of addition 1, 2, discount 1, 2
};

// Reads the flags that spread fine, interest, discount and rebate over two additions and two
// discounts, plus the display numbers of the accounts they post to. The left joins keep the
// parameter row when an account is not configured. Without a parameter row the result has existe
// false and no accounts.
ParametrosLidosLiquidacao leParametrosLiquidacao(double Empresa) {
    db::Query q;
    q.SQL().Add("select p.rec_acrescimo1_multa, p.rec_acrescimo1_mora, p.rec_acrescimo2_multa, p.rec_acrescimo2_mora,");
    q.SQL().Add("       p.rec_desconto1_desconto_ate, p.rec_desconto2_desconto_ate, p.rec_desconto1_abatimento,");
    q.SQL().Add("       p.rec_desconto2_abatimento, a1.conta as conta_ca1, a2.conta as conta_ca2, d1.conta as conta_cd1,");
    q.SQL().Add("       d2.conta as conta_cd2");
    q.SQL().Add("  from orbek_fin.parametros p");
    q.SQL().Add("  left join orbek_fis.conta_contabil a1 on a1.codigo_conta_contabil = p.rec_acrescimo1");
    q.SQL().Add("  left join orbek_fis.conta_contabil a2 on a2.codigo_conta_contabil = p.rec_acrescimo2");
    q.SQL().Add("  left join orbek_fis.conta_contabil d1 on d1.codigo_conta_contabil = p.rec_desconto1");
    q.SQL().Add("  left join orbek_fis.conta_contabil d2 on d2.codigo_conta_contabil = p.rec_desconto2");
    q.SQL().Add(" where p.codigo_empresa = :EMPRESA");
    q.ParamByName("EMPRESA").setAsFloat(Empresa);
    q.Open();
    ParametrosLidosLiquidacao r;
    if (q.IsEmpty()) return r;
    r.existe = true;
    // A flag counts as on at exactly 1; another number reads as off.
    auto liga = [&](const char* c) { return q[c].asFloat() == 1; };
    r.p.Acrescimo1Multa = liga("REC_ACRESCIMO1_MULTA");
    r.p.Acrescimo1Mora = liga("REC_ACRESCIMO1_MORA");
    r.p.Acrescimo2Multa = liga("REC_ACRESCIMO2_MULTA");
    r.p.Acrescimo2Mora = liga("REC_ACRESCIMO2_MORA");
    r.p.Desconto1DescontoAte = liga("REC_DESCONTO1_DESCONTO_ATE");
    r.p.Desconto2DescontoAte = liga("REC_DESCONTO2_DESCONTO_ATE");
    r.p.Desconto1Abatimento = liga("REC_DESCONTO1_ABATIMENTO");
    r.p.Desconto2Abatimento = liga("REC_DESCONTO2_ABATIMENTO");
    // The order is a contract: adicionaTrabalho matches these entries by position with its own
    // list of CONTA_ fields.
    for (const char* c : {"CONTA_CA1", "CONTA_CA2", "CONTA_CD1", "CONTA_CD2"}) r.contas.push_back(q[c].asString());
    return r;
}

} // namespace

// Turns the account number a user sees into the internal key stored with a settlement. Accounts of
// the given company and of the companies it is a branch of are candidates. Null, non-numeric text
// and 0 give a null value without a query, and so does a number that no candidate account has.
db::Value ChaveContaContabilRecebimento(const db::Value& Numero, double EmpresaFilial) {
    if (Numero.isNull()) return {};
    const QString texto = u(Numero.toString()).trimmed();
    bool ok = false;
    const double n = texto.toDouble(&ok);
    if (!ok || n == 0) return {};
    db::Query q;
    q.SQL().Add("select c.codigo_conta_contabil from orbek_fis.conta_contabil c");
    q.SQL().Add(" where c.conta = cast(:CONTA as double precision)");
    q.SQL().Add("   and (c.codigo_empresa = cast(:EMPRESA as double precision)");
    q.SQL().Add("        or c.codigo_empresa in (select f.codigo_empresa from orbek_fis.filial f");
    q.SQL().Add("                                 where f.codigo_empresa_filial = cast(:EMPRESA as double precision)))");
    // True sorts above false in PostgreSQL, so descending order puts the company's own account
    // first. If number 1101 exists in branch 5 and in its parent 1, a call for 5 returns the
    // account of 5; the lowest key settles what is still a tie.
    q.SQL().Add(" order by (c.codigo_empresa = cast(:EMPRESA as double precision)) desc, c.codigo_conta_contabil limit 1");
    q.ParamByName("CONTA").setAsFloat(n);
    q.ParamByName("EMPRESA").setAsFloat(EmpresaFilial);
    q.Open();
    if (q.IsEmpty()) return {};
    return q["CODIGO_CONTA_CONTABIL"].value();
}

// Builds the SQL texts, update objects, event links and controls in code. The texts set here
// become the baseline that FormCreate saves, so a permanent filter belongs here and a temporary
// one in the search methods.
TF_Recebimento_Titulo::TF_Recebimento_Titulo(QWidget* Owner) : TF_Single_Form(Owner) {
    setObjectName(QStringLiteral("F_Recebimento_Titulo"));
    setCaption(u("Liquidação de Títulos"));
    resize(1000, 620);

    Q_Local.setName("Q_Local");
    Q_Local.SQL().Add("select x.codigo_empresa, x.razao_social, x.descricao from (");
    Q_Local.SQL().Add("  select e.codigo_empresa, e.razao_social,");
    // The zero-padded code at the start of the description makes the text order follow the code:
    // (02) sorts before (10).
    Q_Local.SQL().Add("         ('(' || to_char(e.codigo_empresa, 'FM00') || ') ' || e.razao_social)::varchar as descricao");
    Q_Local.SQL().Add("    from orbek_fis.empresa e where orbek.permissao_empresa(e.codigo_empresa) = 1) x");
    Q_Local.SQL().Add(" order by x.descricao collate \"C\"");
    Q_Empresa.setName("Q_Empresa");
    Q_Empresa.SQL().Add("select x.codigo_empresa, x.razao_social, x.descricao from (");
    // An artificial row with code 0, the value that the pending query takes as "no company
    // filter".
    Q_Empresa.SQL().Add("  select 0::double precision as codigo_empresa, '<Todas> '::varchar as razao_social,");
    Q_Empresa.SQL().Add("         '(0) <Todas> '::varchar as descricao");
    Q_Empresa.SQL().Add("  union all");
    Q_Empresa.SQL().Add("  select e.codigo_empresa, e.razao_social,");
    Q_Empresa.SQL().Add("         ('(' || to_char(e.codigo_empresa, 'FM00') || ') ' || e.razao_social)::varchar");
    Q_Empresa.SQL().Add("    from orbek_fis.empresa e where orbek.permissao_empresa(e.codigo_empresa) = 1) x");
    // False sorts before true, which keeps the code 0 row at the top whatever the other
    // descriptions are.
    Q_Empresa.SQL().Add(" order by x.codigo_empresa <> 0, x.descricao collate \"C\"");

    Q_Titulo_Aberto.setName("Q_Titulo_Aberto");
    for (const char* l : kSqlPendentesLiquidacao) Q_Titulo_Aberto.SQL().Add(l);
    Q_Titulo_Aberto.AfterOpen = [this](db::DataSet& d) { Q_Titulo_AbertoAfterOpen(d); };
    DS_Titulo_Aberto.setDataSet(&Q_Titulo_Aberto);

    // The work rows with their titles; only rows whose three keys are above 0.
    Q_Recebimento_Titulo.setName("Q_Recebimento_Titulo");
    // The left joins keep work rows that have no accounts and supply the account display numbers,
    // which Q_Recebimento_TituloBeforePost turns back into keys. ACRESCIMOS and DESCONTOS are
    // display sums that give 0 when either part is null. The text ends in its WHERE clause so that
    // abreTrabalho can append AND lines.
    for (const char* l : {
             "SELECT WORK_RECEBIMENTO.SEQUENCIAL_MOVIMENTO_BANCARIO, WORK_RECEBIMENTO.SEQUENCIAL_CHEQUE_PRE,",
             "       WORK_RECEBIMENTO.SEQUENCIAL_TITULO_RECEBER, WORK_RECEBIMENTO.CONTA_ACRESCIMO1,",
             "       WORK_RECEBIMENTO.CODIGO_TIPO_BAIXA, WORK_RECEBIMENTO.VALOR_BRUTO, WORK_RECEBIMENTO.VALOR_LIQUIDO,",
             "       WORK_RECEBIMENTO.ACRESCIMO1, WORK_RECEBIMENTO.ACRESCIMO2, WORK_RECEBIMENTO.DESCONTO1,",
             "       WORK_RECEBIMENTO.DESCONTO2, WORK_RECEBIMENTO.DATA, WORK_RECEBIMENTO.CONTA_ACRESCIMO2,",
             "       WORK_RECEBIMENTO.CONTA_DESCONTO1, WORK_RECEBIMENTO.CONTA_DESCONTO2, WORK_RECEBIMENTO.OBSERVACAO,",
             "       T.CODIGO_CLIENTE, T.CODIGO_EMPENHO, T.CODIGO_EMPRESA, T.CODIGO_INDICE, T.NUMERO_TITULO,",
             "       T.DATA_VENCIMENTO, T.DATA_DESCONTO, T.DESCONTO, T.VALOR, T.CODIGO_REPRESENTANTE,",
             "       T.ID_ESPECIE_COBRANCA, E.CODIGO_ESPECIE,",
             "       CA1.CONTA AS CONTA_CA1, CA2.CONTA AS CONTA_CA2, CD1.CONTA AS CONTA_CD1, CD2.CONTA AS CONTA_CD2,",
             "       pkg_titulo_receber.valor_aberto(WORK_RECEBIMENTO.SEQUENCIAL_TITULO_RECEBER) AS VALOR_ABERTO,",
             "       CASE WHEN WORK_RECEBIMENTO.ACRESCIMO1 IS NULL OR WORK_RECEBIMENTO.ACRESCIMO2 IS NULL THEN 0",
             "            ELSE WORK_RECEBIMENTO.ACRESCIMO1 + WORK_RECEBIMENTO.ACRESCIMO2 END AS ACRESCIMOS,",
             "       CASE WHEN WORK_RECEBIMENTO.DESCONTO1 IS NULL OR WORK_RECEBIMENTO.DESCONTO2 IS NULL THEN 0",
             "            ELSE WORK_RECEBIMENTO.DESCONTO1 + WORK_RECEBIMENTO.DESCONTO2 END AS DESCONTOS",
             "  FROM WORK_RECEBIMENTO",
             "  JOIN orbek_fin.titulo_receber T ON T.SEQUENCIAL_TITULO_RECEBER = WORK_RECEBIMENTO.SEQUENCIAL_TITULO_RECEBER",
             "  LEFT JOIN orbek_fin.especie_titulo E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO",
             "  LEFT JOIN orbek_fis.conta_contabil CA1 ON CA1.CODIGO_CONTA_CONTABIL = WORK_RECEBIMENTO.CONTA_ACRESCIMO1",
             "  LEFT JOIN orbek_fis.conta_contabil CA2 ON CA2.CODIGO_CONTA_CONTABIL = WORK_RECEBIMENTO.CONTA_ACRESCIMO2",
             "  LEFT JOIN orbek_fis.conta_contabil CD1 ON CD1.CODIGO_CONTA_CONTABIL = WORK_RECEBIMENTO.CONTA_DESCONTO1",
             "  LEFT JOIN orbek_fis.conta_contabil CD2 ON CD2.CODIGO_CONTA_CONTABIL = WORK_RECEBIMENTO.CONTA_DESCONTO2",
             " WHERE WORK_RECEBIMENTO.SEQUENCIAL_MOVIMENTO_BANCARIO > 0 AND WORK_RECEBIMENTO.SEQUENCIAL_CHEQUE_PRE > 0",
             "   AND WORK_RECEBIMENTO.SEQUENCIAL_TITULO_RECEBER > 0"})
        Q_Recebimento_Titulo.SQL().Add(l);
    // The query is a join, so the writes are spelled out in an update object. This list holds the
    // work table's own columns; title and account columns from the joins are for reading and never
    // go into it.
    const std::string colunas =
        "SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CHEQUE_PRE, SEQUENCIAL_TITULO_RECEBER, CONTA_ACRESCIMO1, "
        "CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA, "
        "CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2, OBSERVACAO";
    Upd_Recebimento_Titulo.InsertSQL().Add("INSERT INTO WORK_RECEBIMENTO (" + colunas + ")");
    Upd_Recebimento_Titulo.InsertSQL().Add(
        "VALUES (:SEQUENCIAL_MOVIMENTO_BANCARIO, :SEQUENCIAL_CHEQUE_PRE, :SEQUENCIAL_TITULO_RECEBER, :CONTA_ACRESCIMO1,"
        " :CODIGO_TIPO_BAIXA, :VALOR_BRUTO, :VALOR_LIQUIDO, :ACRESCIMO1, :ACRESCIMO2, :DESCONTO1, :DESCONTO2,"
        " trunc(cast(:DATA as timestamp)), :CONTA_ACRESCIMO2, :CONTA_DESCONTO1, :CONTA_DESCONTO2, :OBSERVACAO)");
    // The OLD_ parameters carry the key values from before the edit. The update below may change
    // the three key columns themselves, so searching by the new values would not find the row.
    const char* const chaveTrabalho =
        " WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :OLD_SEQUENCIAL_MOVIMENTO_BANCARIO"
        " AND SEQUENCIAL_CHEQUE_PRE = :OLD_SEQUENCIAL_CHEQUE_PRE AND SEQUENCIAL_TITULO_RECEBER = :OLD_SEQUENCIAL_TITULO_RECEBER";
    Upd_Recebimento_Titulo.ModifySQL().Add(
        "UPDATE WORK_RECEBIMENTO SET SEQUENCIAL_MOVIMENTO_BANCARIO = :SEQUENCIAL_MOVIMENTO_BANCARIO,"
        " SEQUENCIAL_CHEQUE_PRE = :SEQUENCIAL_CHEQUE_PRE, SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER,"
        " CONTA_ACRESCIMO1 = :CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA = :CODIGO_TIPO_BAIXA, VALOR_BRUTO = :VALOR_BRUTO,"
        " VALOR_LIQUIDO = :VALOR_LIQUIDO, ACRESCIMO1 = :ACRESCIMO1, ACRESCIMO2 = :ACRESCIMO2, DESCONTO1 = :DESCONTO1,"
        " DESCONTO2 = :DESCONTO2, DATA = trunc(cast(:DATA as timestamp)), CONTA_ACRESCIMO2 = :CONTA_ACRESCIMO2,"
        " CONTA_DESCONTO1 = :CONTA_DESCONTO1, CONTA_DESCONTO2 = :CONTA_DESCONTO2, OBSERVACAO = :OBSERVACAO");
    Upd_Recebimento_Titulo.ModifySQL().Add(chaveTrabalho);
    Upd_Recebimento_Titulo.DeleteSQL().Add("DELETE FROM WORK_RECEBIMENTO");
    Upd_Recebimento_Titulo.DeleteSQL().Add(chaveTrabalho);
    // With cached updates a Post stays in memory until ApplyUpdates sends it through the update
    // object, as adicionaTrabalho does for each row it appends.
    Q_Recebimento_Titulo.setCachedUpdates(true);
    Q_Recebimento_Titulo.setUpdateObject(&Upd_Recebimento_Titulo);
    Q_Recebimento_Titulo.BeforePost = [this](db::DataSet& d) { Q_Recebimento_TituloBeforePost(d); };
    Q_Recebimento_Titulo.AfterOpen = [](db::DataSet& d) {
        for (const char* c : {"VALOR_BRUTO", "VALOR_LIQUIDO", "ACRESCIMO1", "ACRESCIMO2", "DESCONTO1", "DESCONTO2",
                              "ACRESCIMOS", "DESCONTOS", "VALOR", "VALOR_ABERTO"})
            d[c].setDisplayFormat("##,###,##0.00");
    };
    DS_Recebimento_Titulo.setDataSet(&Q_Recebimento_Titulo);

    Q_Cheque_Pre.setName("Q_Cheque_Pre");
    Q_Cheque_Pre.SQL().Add("select v.* from orbek_fin.v_cheque_pre v");
    // Two limits define the cheque list: the base date, and a key above a number that
    // baixaPorCheque draws just before opening. Cheques stored earlier therefore stay out of the
    // dialog.
    Q_Cheque_Pre.SQL().Add(" where trunc(v.data) = trunc(cast(:DATA as timestamp))");
    Q_Cheque_Pre.SQL().Add("   and v.sequencial_cheque_pre > cast(:ULTIMA_SEQUENCE as double precision)");
    const std::string colunasCheque =
        "sequencial_cheque_pre, sequencial_cobranca, codigo_cliente, codigo_empenho, codigo_tipo_baixa, codigo_banco, "
        "codigo_agencia, numero_conta, numero_cheque, tipo_pessoa, cpf, valor, data, vencimento_original, vencimento, "
        "data_devolucao, numero_cobranca, acrescimo, desconto, codigo_empresa, sequencial_agencia, portador, "
        "codigo_representante, codigo_empresa_local, sequencial_conta_corrente, sequencial_especie_titulo, codigo_barra";
    // Reading goes through the view v_cheque_pre and writing to the table cheque_pre. Display
    // columns of the view, such as DESCRICAO_ESPECIE, are missing from this list on purpose and
    // are not stored.
    Upd_Cheque_Pre.InsertSQL().Add("insert into orbek_fin.cheque_pre (" + colunasCheque + ")");
    Upd_Cheque_Pre.InsertSQL().Add(
        "values (:sequencial_cheque_pre, :sequencial_cobranca, :codigo_cliente, :codigo_empenho, :codigo_tipo_baixa,"
        " :codigo_banco, :codigo_agencia, :numero_conta, :numero_cheque, :tipo_pessoa, :cpf, :valor,"
        " trunc(cast(:data as timestamp)), trunc(cast(:vencimento_original as timestamp)), trunc(cast(:vencimento as timestamp)),"
        " trunc(cast(:data_devolucao as timestamp)), coalesce(:numero_cobranca, 0), :acrescimo, :desconto, :codigo_empresa,"
        " :sequencial_agencia, :portador, :codigo_representante, :codigo_empresa_local, :sequencial_conta_corrente,"
        " :sequencial_especie_titulo, :codigo_barra)");
    // An edit rewrites the cheque's own data but leaves client, company, checking account, entry
    // date and original due date as they were inserted.
    Upd_Cheque_Pre.ModifySQL().Add(
        "update orbek_fin.cheque_pre set codigo_banco = :codigo_banco, codigo_agencia = :codigo_agencia,"
        " numero_conta = :numero_conta, numero_cheque = :numero_cheque, tipo_pessoa = :tipo_pessoa, cpf = :cpf,"
        " valor = :valor, vencimento = trunc(cast(:vencimento as timestamp)), acrescimo = :acrescimo, desconto = :desconto,"
        " sequencial_agencia = :sequencial_agencia, portador = :portador, sequencial_especie_titulo = :sequencial_especie_titulo,"
        " codigo_barra = :codigo_barra where sequencial_cheque_pre = :old_sequencial_cheque_pre");
    Upd_Cheque_Pre.DeleteSQL().Add("delete from orbek_fin.cheque_pre where sequencial_cheque_pre = :old_sequencial_cheque_pre");
    Q_Cheque_Pre.setCachedUpdates(true);
    Q_Cheque_Pre.setUpdateObject(&Upd_Cheque_Pre);
    Q_Cheque_Pre.AfterOpen = [](db::DataSet& d) {
        for (const char* c : {"VALOR", "VALOR_BAIXADO", "ACRESCIMO", "DESCONTO"}) d[c].setDisplayFormat("##,###,##0.00");
    };
    // The three hooks follow the life of a new cheque: count the rows before it, fill its defaults
    // after it is created, and resolve its foreign keys before it is posted.
    Q_Cheque_Pre.BeforeInsert = [this](db::DataSet& d) { Q_Cheque_PreBeforeInsert(d); };
    Q_Cheque_Pre.AfterInsert = [this](db::DataSet& d) { Q_Cheque_PreAfterInsert(d); };
    Q_Cheque_Pre.BeforePost = [this](db::DataSet& d) { Q_Cheque_PreBeforePost(d); };
    DS_Cheque_Pre.setDataSet(&Q_Cheque_Pre);

    Q_Movimento.setName("Q_Movimento");
    Q_Movimento.SQL().Add("select m.sequencial_movimento_bancario, m.sequencial_cobranca, m.codigo_objeto_custo,");
    Q_Movimento.SQL().Add("       m.sequencial_conta_corrente, m.data, m.codigo_empenho, m.codigo_historico,");
    Q_Movimento.SQL().Add("       m.codigo_especie_movimento, m.documento, m.complemento, m.nominal, m.valor,");
    Q_Movimento.SQL().Add("       m.data_conciliacao, m.origem, m.usuario_estorno, m.justificativa_estorno, m.data_estorno,");
    Q_Movimento.SQL().Add("       m.codigo_empresa");
    Q_Movimento.SQL().Add("  from orbek_fin.movimento_bancario m");
    // The query loads at most the one movement asked for. baixaVariosTitulos opens it with key 0
    // because its dialog starts from a new movement, not a stored one.
    Q_Movimento.SQL().Add(" where m.sequencial_movimento_bancario = cast(:SEQUENCIAL_MOVIMENTO_BANCARIO as double precision)");
    const std::string colunasMovimento =
        "sequencial_movimento_bancario, sequencial_cobranca, codigo_objeto_custo, sequencial_conta_corrente, data, "
        "codigo_empenho, codigo_historico, codigo_especie_movimento, documento, complemento, nominal, valor, "
        "data_conciliacao, origem, usuario_estorno, justificativa_estorno, data_estorno, codigo_empresa";
    Upd_Movimento.InsertSQL().Add("insert into orbek_fin.movimento_bancario (" + colunasMovimento + ")");
    Upd_Movimento.InsertSQL().Add(
        "values (:sequencial_movimento_bancario, :sequencial_cobranca, :codigo_objeto_custo, :sequencial_conta_corrente,"
        " trunc(cast(:data as timestamp)), :codigo_empenho, :codigo_historico, :codigo_especie_movimento, :documento,"
        " :complemento, :nominal, :valor, trunc(cast(:data_conciliacao as timestamp)), :origem, :usuario_estorno,"
        " :justificativa_estorno, trunc(cast(:data_estorno as timestamp)), :codigo_empresa)");
    // An edit may change account, date, history, kind, document and value. The link to the
    // collection, the origin, the reconciliation date and the reversal data stay as inserted.
    Upd_Movimento.ModifySQL().Add(
        "update orbek_fin.movimento_bancario set sequencial_conta_corrente = :sequencial_conta_corrente,"
        " data = trunc(cast(:data as timestamp)), codigo_historico = :codigo_historico,"
        " codigo_especie_movimento = :codigo_especie_movimento, documento = :documento, valor = :valor"
        " where sequencial_movimento_bancario = :old_sequencial_movimento_bancario");
    Upd_Movimento.DeleteSQL().Add(
        "delete from orbek_fin.movimento_bancario where sequencial_movimento_bancario = :old_sequencial_movimento_bancario");
    Q_Movimento.setCachedUpdates(true);
    Q_Movimento.setUpdateObject(&Upd_Movimento);
    // Gives a new movement its company from the titles being settled.
    Q_Movimento.AfterInsert = [this](db::DataSet& d) { Q_MovimentoAfterInsert(d); };

    // ---- Controls ----
    B_Imprime = ToolBar1->addButton(QStringLiteral("B_Imprime"), u("Im&prime"));
    b_detalhes = ToolBar1->addButton(QStringLiteral("b_detalhes"), u("&Detalhes"));
    PageControl1 = new ui::PageControl(this, QStringLiteral("PageControl1"));
    formLayout()->addWidget(PageControl1);
    TabSheet1 = PageControl1->addPage(QStringLiteral("TabSheet1"), u("Títulos Pendentes"));
    TabSheet2 = PageControl1->addPage(QStringLiteral("TabSheet2"), u("Títulos Liquidados"));
    auto* coluna = new QVBoxLayout(TabSheet1);
    auto* grade = new QGridLayout;
    coluna->addLayout(grade);
    // Creates a label in row l, column c of the grid and ties it to its input, so that the Alt
    // shortcut in the label text moves the focus to that input.
    auto rotulo = [&](const char* nome, const char* texto, QWidget* par, int l, int c) {
        auto* r = new ui::Label(TabSheet1, QString::fromLatin1(nome), u(texto));
        r->setBuddy(par);
        grade->addWidget(r, l, c);
        return r;
    };
    DBLookupComboBox1 = new ui::ComboBox(TabSheet1, QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox3 = new ui::ComboBox(TabSheet1, QStringLiteral("DBLookupComboBox3"));
    DataBase = new ui::DateEdit(TabSheet1, QStringLiteral("DataBase"));
    ComboBox1 = new ui::ComboBox(TabSheet1, QStringLiteral("ComboBox1"));
    // The positions must match CriterioLiquidacao, since the code tests ItemIndex and never the
    // visible text.
    ComboBox1->setItems({u("Chave"), u("Número Título"), u("Cliente"), u("Período"), u("Código Barras"), u("Representante")});
    rotulo("Label_Local", "&Local", DBLookupComboBox1, 0, 0);
    grade->addWidget(DBLookupComboBox1, 0, 1);
    rotulo("Label_Empresa", "&Empresa", DBLookupComboBox3, 0, 2);
    grade->addWidget(DBLookupComboBox3, 0, 3);
    rotulo("Label_DataBase", "Da&ta Base", DataBase, 0, 4);
    grade->addWidget(DataBase, 0, 5);
    rotulo("Label_Criterio", "&Critério", ComboBox1, 1, 0);
    grade->addWidget(ComboBox1, 1, 1);
    auto* entradas = new QHBoxLayout;
    // The inputs of the different criteria share this one row; ComboBox1Change shows the ones that
    // belong to the current choice and hides the rest.
    grade->addLayout(entradas, 1, 2, 1, 4);
    Edit1 = new ui::Edit(TabSheet1, QStringLiteral("Edit1"));
    Edit4 = new ui::Edit(TabSheet1, QStringLiteral("Edit4"));
    Edit2 = new ui::Edit(TabSheet1, QStringLiteral("Edit2"));
    b_cliente = new ui::SpeedButton(TabSheet1, QStringLiteral("b_cliente"), QStringLiteral("..."));
    Label2 = new ui::Label(TabSheet1, QStringLiteral("Label2"));
    Label6 = new ui::Label(TabSheet1, QStringLiteral("Label6"), u("Mês &Vencimento"));
    Edit_Mes = new ui::Edit(TabSheet1, QStringLiteral("Edit_Mes"));
    Label6->setBuddy(Edit_Mes);
    DateEdit1 = new ui::DateEdit(TabSheet1, QStringLiteral("DateEdit1"));
    DateEdit2 = new ui::DateEdit(TabSheet1, QStringLiteral("DateEdit2"));
    b_executa = new ui::SpeedButton(TabSheet1, QStringLiteral("b_executa"), u("Executa"));
    for (QWidget* w : std::initializer_list<QWidget*>{Edit1, Edit4, Edit2, b_cliente, Label2, Label6, Edit_Mes, DateEdit1,
                                                      DateEdit2, b_executa})
        entradas->addWidget(w);
    auto* tipo = new QHBoxLayout;
    coluna->addLayout(tipo);
    Edit3 = new ui::Edit(TabSheet1, QStringLiteral("Edit3"));
    auto* rotuloTipo = new ui::Label(TabSheet1, QStringLiteral("Label_Tipo"), u("T&ipo Baixa"));
    rotuloTipo->setBuddy(Edit3);
    b_tipobaixa = new ui::SpeedButton(TabSheet1, QStringLiteral("b_tipobaixa"), QStringLiteral("..."));
    Label4 = new ui::Label(TabSheet1, QStringLiteral("Label4"));
    b_baixar = new ui::SpeedButton(TabSheet1, QStringLiteral("b_baixar"), u("&Baixar"));
    for (QWidget* w : std::initializer_list<QWidget*>{rotuloTipo, Edit3, b_tipobaixa, Label4, b_baixar}) tipo->addWidget(w);
    tipo->addStretch();
    DBGrid3 = new ui::DBGrid(TabSheet1, QStringLiteral("DBGrid3"));
    DBGrid3->setDataSource(&DS_Titulo_Aberto);
    // The list is for choosing, not for editing. Whether several rows can be marked is decided
    // later by Edit3Exit, from the settlement type.
    DBGrid3->setReadOnly(true);
    DBGrid3->setRowSelect(true);
    for (const auto& [campo, titulo, largura] : std::initializer_list<std::tuple<const char*, const char*, int>>{
             {"CODIGO_EMPRESA", "Empresa", 50}, {"SEQUENCIAL_TITULO_RECEBER", "Chave", 60}, {"CODIGO_ESPECIE", "Espécie", 50},
             {"NUMERO_TITULO", "Título", 90}, {"DESCRICAO", "Favorecido", 220}, {"DATA_VENCIMENTO", "Vencimento", 80},
             {"VALOR", "Valor", 90}, {"VALOR_ABERTO", "Valor Aberto", 90}, {"VALOR_ATUALIZADO", "Valor Atualizado", 100}})
        DBGrid3->addColumn(QString::fromLatin1(campo), u(titulo), largura);
    coluna->addWidget(DBGrid3, 1);
    criaLiquidados();

    PageControl1->OnChange = ui::handler(this, &TF_Recebimento_Titulo::PageControl1Change);
    DBLookupComboBox1->OnChange = ui::handler(this, &TF_Recebimento_Titulo::DBLookupComboBox1CloseUp);
    DataBase->OnEnter = ui::handler(this, &TF_Recebimento_Titulo::DataBaseEnter);
    DataBase->OnExit = ui::handler(this, &TF_Recebimento_Titulo::DataBaseExit);
    ComboBox1->OnChange = ui::handler(this, &TF_Recebimento_Titulo::ComboBox1Change);
    Edit1->OnExit = ui::handler(this, &TF_Recebimento_Titulo::Edit1Exit);
    Edit4->OnExit = ui::handler(this, &TF_Recebimento_Titulo::Edit4Exit);
    Edit2->OnExit = ui::handler(this, &TF_Recebimento_Titulo::Edit2Exit);
    b_cliente->OnClick = ui::handler(this, &TF_Recebimento_Titulo::b_clienteClick);
    Edit_Mes->OnExit = ui::handler(this, &TF_Recebimento_Titulo::Edit_MesExit);
    b_executa->OnClick = ui::handler(this, &TF_Recebimento_Titulo::b_executaClick);
    Edit3->OnExit = ui::handler(this, &TF_Recebimento_Titulo::Edit3Exit);
    b_tipobaixa->OnClick = ui::handler(this, &TF_Recebimento_Titulo::b_tipobaixaClick);
    b_baixar->OnClick = ui::handler(this, &TF_Recebimento_Titulo::b_baixarClick);
    b_detalhes->OnClick = ui::handler(this, &TF_Recebimento_Titulo::b_detalhesClick);
    DBGrid3->OnDblClick = ui::handler(this, &TF_Recebimento_Titulo::DBGrid3DblClick);
    DBGrid3->OnTitleClick = [this](ui::GridColumn* c) { OrdenaGridColuna(DBGrid3, c); };
    // F3 does the same as the "..." button beside the field.
    Edit2->OnKeyDown = [this](QObject*, int& k, Qt::KeyboardModifiers) {
        if (k == Qt::Key_F3) b_cliente->Click();
    };
    Edit3->OnKeyDown = [this](QObject*, int& k, Qt::KeyboardModifiers) {
        if (k == Qt::Key_F3) b_tipobaixa->Click();
        // Insert takes the user from the settlement type back to collecting titles: a key still
        // waiting in Edit1 is added first, then Edit1 gets the focus if it is visible.
        if (k == Qt::Key_Insert) {
            Edit1Exit(Edit1);
            focaLiquidacao(this, Edit1);
        }
    };
    // Insert adds the typed key without leaving the field. After a successful search buscaTitulo
    // clears the field, so several keys can be entered in a row.
    Edit1->OnKeyDown = [this](QObject*, int& k, Qt::KeyboardModifiers) {
        if (k == Qt::Key_Insert) {
            Edit1Exit(Edit1);
            focaLiquidacao(this, Edit1);
        }
    };
    Edit4->OnKeyDown = [this](QObject*, int& k, Qt::KeyboardModifiers) {
        if (k == Qt::Key_Insert) Edit4Exit(Edit4);
    };
    OnKeyDown = [this](QObject*, int& k, Qt::KeyboardModifiers) {
        // b_executa is visible just for the criteria that need an explicit run, and a widget on a
        // hidden page is not visible either, so F9 cannot start the pending search from the other
        // page.
        if (k == Qt::Key_F9 && b_executa->isVisible()) b_executa->Click();
        if (k == Qt::Key_F9 && SpeedButton1->isVisible()) SpeedButton1->Click();
    };
}

TF_Recebimento_Titulo::~TF_Recebimento_Titulo() = default;

// Saves the unfiltered texts before a search appends to them. Later methods go back to these
// copies first; without them the filters of successive searches would pile up in the same SQL.
void TF_Recebimento_Titulo::FormCreate(QObject* Sender) {
    TF_Single_Form::FormCreate(Sender);
    sql_anterior_titulo = Q_Titulo_Aberto.SQL().Text();
    sql_anterior_cheque = Q_Cheque_Pre.SQL().Text();
    sql_anterior = Q_Recebimento_Titulo.SQL().Text();
    sql_anterior_modifica = Upd_Recebimento_Titulo.ModifySQL().Text();
}

// Fills a combo box and, in the same loop, the list of company codes, so that item i in the box
// always belongs to Codigos[i]. Reading a position back relies on the two staying in step. A
// dataset that is already open is walked again without a new query.
void TF_Recebimento_Titulo::preencheLocais(db::Query& Origem, ui::ComboBox* Caixa, std::vector<double>& Codigos) {
    if (!Origem.Active()) Origem.Open();
    QStringList itens;
    Codigos.clear();
    for (Origem.First(); !Origem.Eof(); Origem.Next()) {
        Codigos.push_back(Origem["CODIGO_EMPRESA"].asFloat());
        itens << u(Origem["DESCRICAO"].asString());
    }
    Origem.First();
    Caixa->setItems(itens);
}

// Translates the chosen position into a company code. With nothing chosen the index is -1 and the
// result is 0, which the title queries take as "any local company".
double TF_Recebimento_Titulo::LocalEscolhido() const {
    const int i = DBLookupComboBox1->ItemIndex();
    return i >= 0 && i < static_cast<int>(codigosLocal_.size()) ? codigosLocal_[static_cast<size_t>(i)] : 0;
}

// Works like LocalEscolhido on the other list. Here 0 can also come from the "<Todas>" item, and
// the two cases mean the same to the queries.
double TF_Recebimento_Titulo::EmpresaEscolhida() const {
    const int i = DBLookupComboBox3->ItemIndex();
    return i >= 0 && i < static_cast<int>(codigosEmpresa_.size()) ? codigosEmpresa_[static_cast<size_t>(i)] : 0;
}

// Refills the list before selecting, so the position found belongs to the current items. A code
// that is not in the list, for instance a company the user may not access, clears the choice, and
// LocalEscolhido then returns 0.
void TF_Recebimento_Titulo::EscolheLocal(double Codigo) {
    preencheLocais(Q_Local, DBLookupComboBox1, codigosLocal_);
    const auto it = std::find(codigosLocal_.begin(), codigosLocal_.end(), Codigo);
    DBLookupComboBox1->setItemIndex(it == codigosLocal_.end() ? -1 : static_cast<int>(it - codigosLocal_.begin()));
}

void TF_Recebimento_Titulo::EscolheEmpresa(double Codigo) {
    preencheLocais(Q_Empresa, DBLookupComboBox3, codigosEmpresa_);
    const auto it = std::find(codigosEmpresa_.begin(), codigosEmpresa_.end(), Codigo);
    DBLookupComboBox3->setItemIndex(it == codigosEmpresa_.end() ? -1 : static_cast<int>(it - codigosEmpresa_.begin()));
}

// Company used for parameters, account lookups and cheque defaults. In return mode the user does
// not pick a local company, so it comes from the row under the cursor of the pending list; the
// answer then depends on the cursor position and is 0 with no rows.
double TF_Recebimento_Titulo::EmpresaFilial() const {
    if (!devolucao) return LocalEscolhido();
    if (!Q_Titulo_Aberto.Active() || Q_Titulo_Aberto.IsEmpty()) return 0;
    return Q_Titulo_Aberto["CODIGO_EMPRESA_LOCAL"].asFloat();
}

// Blank or non-numeric text gives 0, and the callers treat 0 as "no settlement type".
double TF_Recebimento_Titulo::CodigoTipoBaixa() const {
    bool ok = false;
    const double v = Edit3->text().trimmed().toDouble(&ok);
    return ok ? v : 0;
}

void TF_Recebimento_Titulo::MarcaTitulo(int Linha, bool Marcado) {
    DBGrid3->selectRow(Linha, Marcado);
}

// Prepares the form for one of two uses. In return mode it runs the search at once and leaves
// criterion and dates alone; otherwise it resets local company, company filter, base date and
// criterion to their starting values, with settlement disabled until a type is entered.
void TF_Recebimento_Titulo::FormShow(QObject* Sender) {
    TF_Single_Form::FormShow(Sender);
    PageControl1->setActivePage(TabSheet1);
    if (codigosEmpresa_.empty()) preencheLocais(Q_Empresa, DBLookupComboBox3, codigosEmpresa_);
    if (devolucao) {
        b_executaClick(b_executa);
    } else {
        // Without a current company the code passed is 0, which Q_Local does not add as an item of
        // its own, unlike Q_Empresa.
        EscolheLocal(EmpresaAtual().isNull() ? 0 : EmpresaAtual().toDouble());
        EscolheEmpresa(0);
        const db::DateTime hoje = hojeLiquidacao();
        DataBase->setDate(QDate(hoje.year(), hoje.month(), hoje.day()));
        ComboBox1->setItemIndex(kChaveLiq);
        // Calling the handler directly puts the inputs in line with the key criterion and closes a
        // list left from an earlier showing.
        ComboBox1Change(ComboBox1);
        b_detalhes->setEnabled(false);
        b_baixar->setEnabled(false);
    }
    db::Query q;
    // The subquery sits inside coalesce without a FROM outside it, so exactly one row comes back.
    // A database user with no matching employee row gets 0, and the read below needs no check for
    // an empty result.
    q.SQL().Add("select coalesce((select f.cancelar_liquidacao from orbek_rh.funcionario f");
    q.SQL().Add("                  where upper(f.username) = upper(session_user) limit 1), 0) as cancelar");
    q.Open();
    permite_cancelar = static_cast<int>(q["CANCELAR"].asFloat());
    if (!devolucao) focaLiquidacao(this, DataBase);
    B_Imprime->setVisible(false);
}

// Details work on the current row of the pending list, so the button is on just while that page is
// in front and has rows. Moving to the other page hands over to entraLiquidados.
void TF_Recebimento_Titulo::PageControl1Change(QObject*) {
    const bool pendentes = PageControl1->activePage() == TabSheet1;
    b_detalhes->setEnabled(pendentes && Q_Titulo_Aberto.Active() && !Q_Titulo_Aberto.IsEmpty());
    if (!pendentes) entraLiquidados();
}

// Choosing a local company moves the company filter to the same code, and the user can still set
// the filter back to "<Todas>" afterwards. In return mode the filter is left as it is.
void TF_Recebimento_Titulo::DBLookupComboBox1CloseUp(QObject*) {
    if (!devolucao) EscolheEmpresa(LocalEscolhido());
}

// Keeps the date found on entry so that DataBaseExit can tell a real change from merely passing
// through the field.
void TF_Recebimento_Titulo::DataBaseEnter(QObject*) {
    v_data_base = dataDoCampoLiquidacao(DataBase);
}

void TF_Recebimento_Titulo::DataBaseExit(QObject*) {
    const db::DateTime d = dataDoCampoLiquidacao(DataBase);
    // The list is not queried again when the date is unchanged, so tabbing through the field costs
    // nothing.
    if (d == v_data_base) return;
    v_data_base = d;
    // The parameter is set here because Reativa_Sql, except for the period criterion, reopens the
    // query with the values already bound; without this line fines and interest would still be
    // computed for the old date. The null test covers a query text that has no DATA_BASE
    // parameter.
    if (db::Param* p = Q_Titulo_Aberto.FindParam("DATA_BASE")) p->setAsDateTime(d);
    Reativa_Sql();
}

// A new criterion starts a new search: the collected title keys are dropped, the list is closed,
// and just the inputs of that criterion stay visible.
void TF_Recebimento_Titulo::ComboBox1Change(QObject*) {
    clausula_in_titulo.clear();
    Q_Titulo_Aberto.Close();
    b_detalhes->setEnabled(false);
    const int c = ComboBox1->ItemIndex();
    // Six criteria fall into four kinds of input. Title number and bar code share Edit4, and
    // client and representative share Edit2 with its lookup and month filter.
    const bool chave = c == kChaveLiq, texto = c == kNumeroTituloLiq || c == kCodigoBarrasLiq, periodo = c == kPeriodoLiq,
               codigo = c == kClienteLiq || c == kRepresentanteLiq;
    Edit1->setVisible(chave);
    Edit4->setVisible(texto);
    for (QWidget* w : std::initializer_list<QWidget*>{DateEdit1, DateEdit2}) w->setVisible(periodo);
    for (QWidget* w : std::initializer_list<QWidget*>{Edit2, b_cliente, Label2, Edit_Mes, Label6}) w->setVisible(codigo);
    // Period, client and representative are searched on request. Key, title number and bar code
    // are searched when their field is left, so they need no button.
    b_executa->setVisible(periodo || codigo);
    if (chave) Edit1->clear();
    if (texto) Edit4->clear();
    if (periodo) {
        DateEdit1->clearDate();
        DateEdit2->clearDate();
    }
    if (codigo) {
        Edit2->clear();
        Label2->clear();
    }
}

// Binds the three parameters of the base text and must run before Open. Local is an argument
// because the key list passes 0 in return mode, which turns that filter off.
void TF_Recebimento_Titulo::defineParametrosPendentes(double Local) {
    Q_Titulo_Aberto.ParamByName("EMPRESA").setAsFloat(EmpresaEscolhida());
    Q_Titulo_Aberto.ParamByName("LOCAL").setAsFloat(Local);
    Q_Titulo_Aberto.ParamByName("DATA_BASE").setAsDateTime(dataDoCampoLiquidacao(DataBase));
}

// Rebuilds the list from the saved text and the keys collected so far, so each title found by key,
// number or bar code joins the ones before it. After titles 10 and 25 the parameter holds "10,25"
// and both rows can appear, subject to the company filters in force now.
void TF_Recebimento_Titulo::abrePendentesComChaves() {
    Q_Titulo_Aberto.Close();
    Q_Titulo_Aberto.SQL().setText(sql_anterior_titulo);
    Q_Titulo_Aberto.SQL().Add(kLinhaChavesPendentes);
    defineParametrosPendentes(devolucao ? 0 : LocalEscolhido());
    Q_Titulo_Aberto.ParamByName("CHAVES_TITULOS").setAsString(chavesTextoLiquidacao(clausula_in_titulo));
    Q_Titulo_Aberto.Open();
}

// Resolves the typed text to one title key, adds it to the collected keys and reloads the list. It
// runs each time the field is left, so blank text, or a key that is 0 or not a number, returns
// quietly; otherwise passing through the field would raise an error message.
void TF_Recebimento_Titulo::buscaTitulo(int Criterio, ui::Edit* Campo) {
    const QString texto = Campo->text().trimmed();
    db::Query q;
    q.SQL().Add("select t.sequencial_titulo_receber from orbek_fin.titulo_receber t");
    if (Criterio == kChaveLiq) {
        bool ok = false;
        const double chave = texto.toDouble(&ok);
        if (!ok || chave == 0) return;
        q.SQL().Add(" where t.sequencial_titulo_receber = cast(:VALOR as double precision)");
        q.ParamByName("VALOR").setAsFloat(chave);
    } else {
        if (texto.isEmpty()) return;
        q.SQL().Add(Criterio == kNumeroTituloLiq ? " where t.numero_titulo = :VALOR" : " where t.numero_titulo_banco = :VALOR");
        q.ParamByName("VALOR").setAsString(texto.toStdString());
    }
    q.SQL().Add("   and (cast(:EMPRESA as double precision) = 0 or t.codigo_empresa = cast(:EMPRESA as double precision))");
    q.SQL().Add("   and (cast(:LOCAL as double precision) = 0 or t.codigo_empresa_local = cast(:LOCAL as double precision))");
    // Key and number searches demand a title with no settlement date. The bar code search omits
    // that test, which is why its message does not mention a title already settled.
    if (Criterio != kCodigoBarrasLiq) q.SQL().Add("   and t.data_baixa is null");
    // A title number need not be unique; the title with the lowest key is taken.
    q.SQL().Add(" order by t.sequencial_titulo_receber limit 1");
    q.ParamByName("EMPRESA").setAsFloat(EmpresaEscolhida());
    // EmpresaFilial rather than LocalEscolhido, so in return mode the search stays within the
    // local company of the current row.
    q.ParamByName("LOCAL").setAsFloat(EmpresaFilial());
    q.Open();
    if (q.IsEmpty()) {
        ui::error(u(Criterio == kChaveLiq         ? "Título receber inexistente nesta empresa ou já liquidado !"
                    : Criterio == kNumeroTituloLiq ? "Título receber inexistente nesta empresa ou já liquidado!"
                                                : "Título receber inexistente nesta empresa!"));
        // On failure the text stays in the field, with the focus on it, so the user can correct
        // it; the collected keys and the list are untouched.
        focaLiquidacao(this, Campo);
        return;
    }
    const double chave = q["SEQUENCIAL_TITULO_RECEBER"].asFloat();
    // Entering the same title twice leaves one key in the list. The reload below runs anyway.
    if (std::find(clausula_in_titulo.begin(), clausula_in_titulo.end(), chave) == clausula_in_titulo.end())
        clausula_in_titulo.push_back(chave);
    abrePendentesComChaves();
    // An empty field makes the next exit do nothing, and keeping the focus here lets the user
    // enter the next title at once.
    Campo->clear();
    focaLiquidacao(this, Campo);
}

void TF_Recebimento_Titulo::Edit1Exit(QObject*) {
    buscaTitulo(kChaveLiq, Edit1);
}

// Edit4 serves two criteria, and any choice other than bar code is searched as a title number.
void TF_Recebimento_Titulo::Edit4Exit(QObject*) {
    buscaTitulo(ComboBox1->ItemIndex() == kCodigoBarrasLiq ? kCodigoBarrasLiq : kNumeroTituloLiq, Edit4);
}

// Shows the name that belongs to the typed code, from the client or the representative table
// depending on the criterion. An unknown code empties the label. The title search itself waits for
// b_executa or the month field.
void TF_Recebimento_Titulo::Edit2Exit(QObject*) {
    const bool cliente = ComboBox1->ItemIndex() == kClienteLiq;
    const db::Value nome = cliente ? BuscaCampo("orbek_fin.cliente", "nome_cliente", "codigo_cliente", "", Edit2->text().trimmed().toStdString())
                                   : BuscaCampo("orbek_fin.representante", "razao_social", "codigo_representante", "",
                                                Edit2->text().trimmed().toStdString());
    Label2->setText(nome.isNull() ? QString() : u(nome.toString()));
}

// Opens the shared search window on clients or representatives and puts the chosen code into
// Edit2. The two queries return the same three headings, so one result column serves both.
void TF_Recebimento_Titulo::b_clienteClick(QObject*) {
    focaLiquidacao(this, Edit2);
    // The window is created once and kept for later searches, so a caller has to set query,
    // ResultField and WordSearch again before each use.
    if (!F_PesquisaGlobal) F_PesquisaGlobal = ui::create<TF_PesquisaGlobal>(nullptr);
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.Query.Close();
    if (ComboBox1->ItemIndex() == kClienteLiq)
        p.Query.SQL().setText("select c.nome_cliente as \"Razão Social\", c.codigo_cliente as \"Código\", "
                              "c.nome_fantasia as \"Fantasia\" from orbek_fin.cliente c where upper(c.nome_cliente) like :WordSearch");
    else
        p.Query.SQL().setText("select r.razao_social as \"Razão Social\", r.codigo_representante as \"Código\", "
                              "null::varchar as \"Fantasia\" from orbek_fin.representante r where upper(r.razao_social) like :WordSearch");
    // Columns count from 1 here: the second one is "Código", the value that goes into Edit2.
    p.ResultField = 2;
    p.WordSearch = true;
    const db::Value v = p.Open();
    // A null result means nothing was chosen, and the code already in the field is kept.
    if (v.isNull()) return;
    Edit2->setText(u(v.toString()));
    Edit2Exit(Edit2);
}

void TF_Recebimento_Titulo::Edit_MesExit(QObject*) {
    b_executaClick(b_executa);
}

// Runs the search for client, representative or period. The list is closed first and the text
// rebuilt, so a refused search leaves an empty list and not the previous result.
void TF_Recebimento_Titulo::b_executaClick(QObject*) {
    Q_Titulo_Aberto.Close();
    const std::string devolvidos = devolucao ? TelasVizinhas().SqlTituloAbertoDevolucao() : std::string();
    // In return mode the neighbouring screens may supply their own query; if that text comes back
    // empty, the normal base text is used.
    Q_Titulo_Aberto.SQL().setText(devolvidos.empty() ? sql_anterior_titulo : devolvidos);
    const int c = ComboBox1->ItemIndex();
    if (c == kClienteLiq || c == kRepresentanteLiq) {
        bool ok = false;
        const double codigo = Edit2->text().trimmed().toDouble(&ok);
        // Without a usable code the list stays closed and no message appears. The SQL is then
        // still the plain base text, a state Reativa_Sql recognises.
        if (ok && codigo != 0) {
            Q_Titulo_Aberto.SQL().Add(c == kClienteLiq ? "AND CODIGO_CLIENTE = cast(:CODIGO as double precision) "
                                                    : "AND CODIGO_REPRESENTANTE = cast(:CODIGO as double precision) ");
            // For month '00' the DECODE yields the row's own month, so the comparison holds for
            // any month; otherwise the row must fall in the chosen one, whatever the year.
            Q_Titulo_Aberto.SQL().Add("AND TO_CHAR(Data_Vencimento, 'MM') = DECODE(cast(:MES as text), '00', TO_CHAR(Data_Vencimento, 'MM'), cast(:MES as text)) ");
            const int mes = Edit_Mes->text().trimmed().toInt();
            Q_Titulo_Aberto.ParamByName("CODIGO").setAsFloat(codigo);
            // Padding to two digits matches TO_CHAR with 'MM': 3 becomes "03". A blank month field
            // converts to 0 and so to "00", meaning all months.
            Q_Titulo_Aberto.ParamByName("MES").setAsString(QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')).toStdString());
            defineParametrosPendentes(LocalEscolhido());
            Q_Titulo_Aberto.Open();
        }
    } else {
        Q_Titulo_Aberto.SQL().Add(" AND (DATA_VENCIMENTO BETWEEN cast(:INICIAL as timestamp) AND cast(:FINAL as timestamp)) ");
        // Equal dates are accepted, which allows a search for a single day. BETWEEN includes both
        // limits.
        if (dataDoCampoLiquidacao(DateEdit2) >= dataDoCampoLiquidacao(DateEdit1)) {
            Q_Titulo_Aberto.ParamByName("INICIAL").setAsDateTime(dataDoCampoLiquidacao(DateEdit1));
            Q_Titulo_Aberto.ParamByName("FINAL").setAsDateTime(dataDoCampoLiquidacao(DateEdit2));
            defineParametrosPendentes(LocalEscolhido());
            Q_Titulo_Aberto.Open();
        } else {
            ui::error(u("Data Inicial não pode ser maior que Data Final !"));
            DateEdit1->clearDate();
            focaLiquidacao(this, DateEdit1);
        }
    }
    PageControl1->setActivePage(TabSheet1);
}

// Shows the list again after a settlement or a new base date. For the period criterion it rebuilds
// the query from the date fields as they stand now; for the others it reopens the same text with
// the parameters already bound.
void TF_Recebimento_Titulo::Reativa_Sql() {
    if (ComboBox1->ItemIndex() != kPeriodoLiq) {
        // A closed query that still holds the plain base text means that no search has been made.
        // Opening it now would run it without any of the search filters, so it stays closed.
        if (Q_Titulo_Aberto.SQL().Text() == sql_anterior_titulo && !Q_Titulo_Aberto.Active()) return;
        Q_Titulo_Aberto.Close();
        Q_Titulo_Aberto.Open();
        return;
    }
    Q_Titulo_Aberto.Close();
    Q_Titulo_Aberto.SQL().setText(sql_anterior_titulo);
    Q_Titulo_Aberto.SQL().Add(" AND (DATA_VENCIMENTO BETWEEN cast(:INICIAL as timestamp) AND cast(:FINAL as timestamp)) ");
    Q_Titulo_Aberto.ParamByName("INICIAL").setAsDateTime(dataDoCampoLiquidacao(DateEdit1));
    Q_Titulo_Aberto.ParamByName("FINAL").setAsDateTime(dataDoCampoLiquidacao(DateEdit2));
    defineParametrosPendentes(LocalEscolhido());
    Q_Titulo_Aberto.Open();
    // The AfterOpen handler looks at the rows alone; this line also takes the visible page into
    // account, since a refresh can happen while the other page is in front.
    b_detalhes->setEnabled(PageControl1->activePage() == TabSheet1 && !Q_Titulo_Aberto.IsEmpty());
}

// Runs after each opening, whichever search caused it, so the formats and the details button need
// no care in the search methods.
void TF_Recebimento_Titulo::Q_Titulo_AbertoAfterOpen(db::DataSet& d) {
    for (const char* c : {"VALOR", "VALOR_ABERTO", "VALOR_ATUALIZADO"}) d[c].setDisplayFormat("##,###,##0.00");
    b_detalhes->setEnabled(!d.IsEmpty());
}

// Loads the typed settlement type and prepares the form for it: description, v_tipo_baixa, single
// or multiple marking, and the settle button. The button is enabled just on the last line, once
// the type has led to a usable path.
void TF_Recebimento_Titulo::Edit3Exit(QObject*) {
    const double codigo = CodigoTipoBaixa();
    // This exit leaves v_tipo_baixa with its former value, so a caller must test CodigoTipoBaixa
    // before relying on it, as b_baixarClick does.
    if (codigo == 0) {
        b_baixar->setEnabled(false);
        return;
    }
    db::Query q;
    q.SQL().Add("select t.descricao, t.tipo from orbek_fin.tipo_baixa t");
    q.SQL().Add(" where t.codigo_tipo_baixa = cast(:CODIGO as double precision)");
    // A type that is not for receivables, or that the user may not use, gives the same empty
    // result as a code that does not exist.
    q.SQL().Add("   and t.receber = 1 and pkg_tipo_baixa.permissao_usuario(t.codigo_tipo_baixa) = 1");
    q.ParamByName("CODIGO").setAsFloat(codigo);
    q.Open();
    Label4->setText(q.IsEmpty() ? QString() : u(q["DESCRICAO"].asString()));
    v_tipo_baixa = q.IsEmpty() ? std::string() : q["TIPO"].asString();
    const CaminhoBaixa caminho = CaminhoTipoBaixa(v_tipo_baixa);
    // No path disables the button in silence, while an invalid path also shows a message and
    // returns the focus to the code.
    if (caminho == CaminhoBaixa::Nenhum) {
        b_baixar->setEnabled(false);
        return;
    }
    if (caminho == CaminhoBaixa::Invalido) {
        ui::information(u(MensagemTipoBaixaNaoPermitido()));
        b_baixar->setEnabled(false);
        focaLiquidacao(this, Edit3);
        return;
    }
    // Marking several rows is allowed just for the paths that settle several titles together.
    DBGrid3->setMultiSelect(VariosTitulosBaixa(caminho));
    b_baixar->setEnabled(true);
}

void TF_Recebimento_Titulo::b_tipobaixaClick(QObject*) {
    focaLiquidacao(this, Edit3);
    if (!F_PesquisaGlobal) F_PesquisaGlobal = ui::create<TF_PesquisaGlobal>(nullptr);
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.Query.Close();
    // Offers types under the same receivable and permission conditions as Edit3Exit, so a type
    // picked here is also accepted there. The DECODE shows a readable name for the type letter.
    p.Query.SQL().setText(
        "select t.descricao as \"Descrição\", t.codigo_tipo_baixa as \"Código\","
        " decode(t.tipo, 'C', 'Cheque Pré-Datado', 'B', 'Banco', 'N', 'Cancelamento', 'F', 'Desconto Folha',"
        " 'D', 'A Vista', 'V', 'Conversão')::varchar as \"Tipo\""
        " from orbek_fin.tipo_baixa t where t.tipo in ('C', 'B', 'N', 'D', 'F', 'V') and t.receber = 1"
        " and pkg_tipo_baixa.permissao_usuario(t.codigo_tipo_baixa) = 1 and upper(t.descricao) like :WordSearch");
    p.ResultField = 2;
    p.WordSearch = true;
    const db::Value v = p.Open();
    if (v.isNull()) return;
    Edit3->setText(QString::number(v.toDouble(), 'g', 17));
    // Setting the text does not load the type; this call does, and it enables the settle button
    // when the type allows it.
    Edit3Exit(Edit3);
}

// Starts a settlement: checks the type, empties the work table, checks the marked titles against
// the type, reads the company parameters and then hands over to one of two paths. The stops along
// the way come before a work row is written.
void TF_Recebimento_Titulo::b_baixarClick(QObject*) {
    if (CodigoTipoBaixa() == 0) {
        ui::information(u("Tipo de baixa inválida !"));
        b_baixar->setEnabled(false);
        focaLiquidacao(this, Edit3);
        return;
    }
    // Reads the type again, because the code may have changed without the field being left, for
    // example when Alt+B is pressed. v_tipo_baixa then matches the text on screen.
    Edit3Exit(Edit3);
    const CaminhoBaixa caminho = CaminhoTipoBaixa(v_tipo_baixa);
    if (caminho == CaminhoBaixa::Nenhum || caminho == CaminhoBaixa::Invalido) return;
    if (!Q_Titulo_Aberto.Active() || Q_Titulo_Aberto.IsEmpty()) return;
    // Must come before the new rows are added, or titles from an abandoned attempt would be
    // settled along with these.
    limpaTrabalho();
    // Collecting the keys moves the cursor. The bookmark brings it back, because the single-title
    // path, and the other path when no row is marked, settle the row under the cursor.
    const db::Bookmark atual = Q_Titulo_Aberto.GetBookmark();
    std::vector<db::Value> marcados;
    for (const db::Bookmark& b : DBGrid3->SelectedRows()) {
        Q_Titulo_Aberto.GotoBookmark(b);
        marcados.emplace_back(Q_Titulo_Aberto["SEQUENCIAL_TITULO_RECEBER"].asFloat());
    }
    Q_Titulo_Aberto.GotoBookmark(atual);
    // The marked keys go into the helper table orbek.clausula_in under list number 1, emptied
    // first, so that the check below can read them with a plain subquery.
    LimpaClausulaIn(1);
    InsereClausulaIn(1, marcados);

    db::Query especies;
    // A row in tipo_baixa_especie_cobranca forbids the pair of settlement type and collection
    // kind. string_agg over no rows gives null, which lets the settlement go on; if marked titles
    // 101 and 102 are of a forbidden kind, the message names "101, 102" and nothing is settled.
    especies.SQL().Add("select string_agg(x.numero_titulo, ', ' order by x.numero_titulo) as numeros from (");
    especies.SQL().Add("  select distinct t.sequencial_titulo_receber, t.numero_titulo");
    especies.SQL().Add("    from orbek_fin.titulo_receber t");
    especies.SQL().Add("    join orbek_fin.tipo_baixa_especie_cobranca p on p.id_especie_cobranca = t.id_especie_cobranca");
    especies.SQL().Add("   where p.codigo_tipo_baixa = cast(:TIPO as double precision)");
    especies.SQL().Add("     and t.sequencial_titulo_receber in (select c.numero from orbek.clausula_in c where c.chave = 1)) x");
    especies.ParamByName("TIPO").setAsFloat(CodigoTipoBaixa());
    especies.Open();
    if (!especies["NUMEROS"].isNull()) {
        ui::information(u("O tipo de baixa selecionado não é permitido para a espécie de cobrança do(s) título(s): " +
                          especies["NUMEROS"].asString() + "!"));
        return;
    }

    // The parameters belong to the local company, or in return mode to that of the current row, so
    // the cursor must already be back in its place.
    const ParametrosLidosLiquidacao p = leParametrosLiquidacao(EmpresaFilial());
    if (!p.existe) {
        ui::warning(u("Atenção! É preciso configurar a tabela de parâmetros financeiros!"));
        return;
    }
    // When titles were collected one by one, the row under the cursor is marked too, in addition
    // to the rows the user marked.
    const int c = ComboBox1->ItemIndex();
    if ((c == kChaveLiq || c == kNumeroTituloLiq || c == kCodigoBarrasLiq) && VariosTitulosBaixa(caminho)) {
        // RecNo counts from 1 and grid rows from 0: record 3 is row 2. The value -1 stands for an
        // empty grid.
        const int linha = DBGrid3->rowCount() > 0 ? Q_Titulo_Aberto.RecNo() - 1 : -1;
        if (linha >= 0) DBGrid3->selectRow(linha, true);
    }
    if (caminho == CaminhoBaixa::UmTitulo) baixaUmTitulo(p.p, p.contas);
    else baixaVariosTitulos(p.p, p.contas, caminho);
    // Reloads the list whether or not the dialog was confirmed, so open amounts show the state
    // after the attempt.
    Reativa_Sql();
}

// Deletes without a condition, so leftovers from an earlier attempt cannot join the next
// settlement.
void TF_Recebimento_Titulo::limpaTrabalho() {
    db::Query q;
    q.SQL().Add("delete from work_recebimento");
    q.ExecSQL();
}

// Reopens the work query from its saved text, and restores the update statement as well, so that a
// text set during another step does not carry over. An empty key list means no key filter, not an
// empty result.
void TF_Recebimento_Titulo::abreTrabalho(const std::vector<double>& Chaves, bool SoNaoCarimbados) {
    Q_Recebimento_Titulo.Close();
    Q_Recebimento_Titulo.SQL().setText(sql_anterior);
    Upd_Recebimento_Titulo.ModifySQL().setText(sql_anterior_modifica);
    // The value 1 is what adicionaTrabalho writes as a provisional movement key, so this keeps the
    // rows not yet tied to a real bank movement.
    if (SoNaoCarimbados) Q_Recebimento_Titulo.SQL().Add("   AND (WORK_RECEBIMENTO.SEQUENCIAL_MOVIMENTO_BANCARIO = 1)");
    if (!Chaves.empty()) {
        Q_Recebimento_Titulo.SQL().Add(kLinhaChavesTrabalho);
        Q_Recebimento_Titulo.ParamByName("CHAVES_TITULOS").setAsString(chavesTextoLiquidacao(Chaves));
    }
    Q_Recebimento_Titulo.Open();
}

// Copies the current pending title into the work table with its proposed amounts.
// Q_Recebimento_Titulo must be open and the pending cursor on the wanted title. Zerado writes zero
// amounts and no accounts, leaving the figures to the user.
void TF_Recebimento_Titulo::adicionaTrabalho(const ParametrosRecebimento& P, const std::vector<std::string>& Contas,
                                             bool Zerado) {
    db::DataSet& t = Q_Titulo_Aberto;
    TituloPendenteRecebimento titulo;
    titulo.ValorAberto = t["VALOR_ABERTO"].asFloat();
    titulo.ValorAtualizado = t["VALOR_ATUALIZADO"].asFloat();
    titulo.ValorMulta = t["VALOR_MULTA"].asFloat();
    titulo.ValorMora = t["VALOR_MORA"].asFloat();
    titulo.DiasAtraso = t["DIAS_ATRASO"].asFloat();
    // DataDesconto stays unset when the title has no discount date, which keeps "none" apart from
    // a real date.
    if (!t["DATA_DESCONTO"].isNull()) titulo.DataDesconto = t["DATA_DESCONTO"].asDateTime();
    titulo.DescontoPercentual = t["DESCONTO"].asFloat();
    titulo.Abatimento = t["ABATIMENTO"].asFloat();
    const db::DateTime dataBase = dataDoCampoLiquidacao(DataBase);
    const ValoresRecebimento v = Zerado ? ValoresRecebimento{} : ValoresPadraoRecebimento(titulo, P, dataBase);

    db::Query& w = Q_Recebimento_Titulo;
    w.Append();
    w["SEQUENCIAL_TITULO_RECEBER"].setAsFloat(t["SEQUENCIAL_TITULO_RECEBER"].asFloat());
    // Provisional keys. The work query shows rows whose three keys are above 0, so 0 or null would
    // make the new row vanish on the next opening.
    w["SEQUENCIAL_MOVIMENTO_BANCARIO"].setAsFloat(1);
    w["SEQUENCIAL_CHEQUE_PRE"].setAsFloat(1);
    w["VALOR_LIQUIDO"].setAsFloat(v.Liquido);
    w["VALOR_BRUTO"].setAsFloat(v.Bruto);
    w["ACRESCIMO1"].setAsFloat(v.Acrescimo1);
    w["ACRESCIMO2"].setAsFloat(v.Acrescimo2);
    w["DESCONTO1"].setAsFloat(v.Desconto1);
    w["DESCONTO2"].setAsFloat(v.Desconto2);
    // Same order as the accounts read by leParametrosLiquidacao; swapping entries in one place
    // would post additions to the wrong account.
    const char* const contas[] = {"CONTA_CA1", "CONTA_CA2", "CONTA_CD1", "CONTA_CD2"};
    for (size_t i = 0; i < 4; ++i) {
        // These are display numbers. On Post, Q_Recebimento_TituloBeforePost looks up their keys
        // and drops the account of an amount that is 0.
        if (Zerado || i >= Contas.size() || Contas[i].empty()) w[contas[i]].clear();
        else w[contas[i]].setAsString(Contas[i]);
    }
    w["CODIGO_TIPO_BAIXA"].setAsFloat(CodigoTipoBaixa());
    w["DATA"].setAsDateTime(dataBase);
    w.Post();
    // ApplyUpdates writes the row to the table now, since later steps read it back with SQL, and
    // CommitUpdates empties the cache so that the same insert is not sent again with the next
    // title.
    w.ApplyUpdates();
    w.CommitUpdates();
}

// Settles the current title through the detail dialog. If the user confirms, the edited work row
// is copied to recebimento_fatura; otherwise nothing is written there.
void TF_Recebimento_Titulo::baixaUmTitulo(const ParametrosRecebimento& P, const std::vector<std::string>& Contas) {
    const double chave = Q_Titulo_Aberto["SEQUENCIAL_TITULO_RECEBER"].asFloat();
    abreTrabalho({}, false);
    adicionaTrabalho(P, Contas, devolucao && devolucao_integral);
    // The appended row has no joined columns such as title number and open amount. Reading it
    // again by its key fills them in before the dialog shows it.
    abreTrabalho({chave}, false);
    {
        auto* detalhe = ui::create<TF_Recebimento_Titulo_Banco_Detalhe>(this);
        F_Recebimento_Titulo_Banco_Detalhe = detalhe;
        // Frees the dialog when the block ends, also when an exception leaves it. The block closes
        // before the work query does, so the dialog never outlives the open dataset it uses.
        struct Libera {
            TF_Recebimento_Titulo_Banco_Detalhe* d;
            ~Libera() { d->Free(); }
        } libera{detalhe};
        detalhe->HabilitaData(true);
        detalhe->AlteraRegistro(Q_Recebimento_Titulo);
        // The dialog reports through Tag, and 1 is the confirmed case.
        if (detalhe->Tag == 1) {
            db::Query& w = Q_Recebimento_Titulo;
            db::Query r;
            r.SQL().Add("insert into orbek_fin.recebimento_fatura (sequencial_titulo_receber, conta_acrescimo1,");
            r.SQL().Add("  codigo_tipo_baixa, valor_bruto, valor_liquido, acrescimo1, acrescimo2, desconto1, desconto2,");
            r.SQL().Add("  data, conta_acrescimo2, conta_desconto1, conta_desconto2, observacao)");
            r.SQL().Add("values (:TITULO, :CA1, :TIPO, :BRUTO, :LIQUIDO, :A1, :A2, :D1, :D2, cast(:DATA as timestamp),");
            r.SQL().Add("  :CA2, :CD1, :CD2, :OBS)");
            r.ParamByName("TITULO").setAsFloat(w["SEQUENCIAL_TITULO_RECEBER"].asFloat());
            r.ParamByName("TIPO").setAsFloat(w["CODIGO_TIPO_BAIXA"].asFloat());
            // Pairs of statement parameter and work field. The account fields are the internal
            // keys, not the display numbers that the user edits.
            const std::pair<const char*, const char*> numeros[] = {
                {"CA1", "CONTA_ACRESCIMO1"}, {"CA2", "CONTA_ACRESCIMO2"}, {"CD1", "CONTA_DESCONTO1"}, {"CD2", "CONTA_DESCONTO2"},
                {"BRUTO", "VALOR_BRUTO"},     {"LIQUIDO", "VALOR_LIQUIDO"},  {"A1", "ACRESCIMO1"},      {"A2", "ACRESCIMO2"},
                {"D1", "DESCONTO1"},          {"D2", "DESCONTO2"}};
            for (const auto& [param, campo] : numeros) r.ParamByName(param).setAsFloat(w[campo].asFloat());
            r.ParamByName("DATA").setAsDateTime(w["DATA"].asDateTime());
            r.ParamByName("OBS").setAsString(w["OBSERVACAO"].asString());
            r.ExecSQL();
        }
    }
    Q_Recebimento_Titulo.Close();
    Q_Recebimento_Titulo.SQL().setText(sql_anterior);
}

// Puts the marked titles, or the current one if none is marked, into the work table, adds up their
// net amounts and opens the cheque, conversion or bank dialog on them.
void TF_Recebimento_Titulo::baixaVariosTitulos(const ParametrosRecebimento& P, const std::vector<std::string>& Contas,
                                               CaminhoBaixa Caminho) {
    double total = 0;
    Q_Cheque_Pre.Close();
    Q_Cheque_Pre.SQL().setText(sql_anterior_cheque);
    abreTrabalho({}, false);
    std::vector<double> chaves;
    // After the Post the work cursor still stands on the new row, so its VALOR_LIQUIDO is the
    // amount just proposed; titles of 100 and 250 bring the total to 350.
    auto adiciona = [&] {
        adicionaTrabalho(P, Contas, false);
        chaves.push_back(Q_Titulo_Aberto["SEQUENCIAL_TITULO_RECEBER"].asFloat());
        total += Q_Recebimento_Titulo["VALOR_LIQUIDO"].asFloat();
    };
    if (DBGrid3->SelectedRows().empty()) {
        adiciona();
    } else {
        Q_Titulo_Aberto.DisableControls();
        // Turns the screen updates back on when the loop ends or fails; otherwise the grid would
        // stay frozen on an error.
        struct Reativa {
            db::DataSet& d;
            ~Reativa() { d.EnableControls(); }
        } reativa{Q_Titulo_Aberto};
        for (int i = 0; i < DBGrid3->rowCount(); ++i) {
            if (!DBGrid3->isRowSelected(i)) continue;
            // adicionaTrabalho reads the current record, so the cursor has to move to the marked
            // row first.
            Q_Titulo_Aberto.GotoBookmark(Q_Titulo_Aberto.bookmarkAt(i));
            adiciona();
        }
        Q_Titulo_Aberto.First();
    }
    DBGrid3->clearSelectedRows();
    // Reads the new rows again with their joined columns, limited to these titles and to rows
    // still without a real movement.
    abreTrabalho(chaves, true);
    // Closes the work query and restores its text on leaving the cheque or conversion branch,
    // including a refusal or an exception. The dialogs are freed inside the methods called, thus
    // before this runs.
    struct Restaura {
        TF_Recebimento_Titulo* t;
        ~Restaura() {
            t->Q_Recebimento_Titulo.Close();
            t->Q_Recebimento_Titulo.SQL().setText(t->sql_anterior);
        }
    };
    if (Caminho == CaminhoBaixa::Cheque) {
        Restaura restaura{this};
        baixaPorCheque();
        return;
    }
    if (Caminho == CaminhoBaixa::Conversao) {
        Restaura restaura{this};
        baixaPorConversao();
        return;
    }

    auto* banco = ui::create<TF_Recebimento_Titulo_Banco>(this);
    F_Recebimento_Titulo_Banco = banco;
    struct Libera {
        TF_Recebimento_Titulo_Banco* d;
        ~Libera() { d->Free(); }
    } libera{banco};
    const db::DateTime dataBase = dataDoCampoLiquidacao(DataBase);
    banco->DateEdit1->setDate(QDate(dataBase.year(), dataBase.month(), dataBase.day()));
    banco->Label9->setText(TotalTextoRecebimento(total));
    // The document field takes the title number when there is one title, and a general word when
    // several share the movement.
    banco->Edit7->setText(Q_Recebimento_Titulo.RecordCount() == 1 ? u(Q_Recebimento_Titulo["NUMERO_TITULO"].asString())
                                                                   : QStringLiteral("DIVERSOS"));
    db::Query e;
    // Proposes the company's history code for receipts. The left join on the index keeps that code
    // available when the company has no index.
    e.SQL().Add("select e.codigo_historico_recebimento, i.descricao from orbek_fis.empresa e");
    e.SQL().Add("  left join orbek_fin.indice i on i.codigo_indice = e.codigo_indice");
    e.SQL().Add(" where e.codigo_empresa = cast(:EMPRESA as double precision)");
    e.ParamByName("EMPRESA").setAsFloat(EmpresaFilial());
    e.Open();
    banco->Edit5->setText(e.IsEmpty() || e["CODIGO_HISTORICO_RECEBIMENTO"].isNull()
                              ? QString()
                              : QString::number(e["CODIGO_HISTORICO_RECEBIMENTO"].asFloat(), 'g', 17));
    banco->HistoricoSaida(false);
    banco->Label14->setText(e.IsEmpty() ? QString() : u(e["DESCRICAO"].asString()));
    Q_Movimento.Close();
    // The dialog creates a new movement, so the query is opened without asking for a stored one.
    Q_Movimento.ParamByName("SEQUENCIAL_MOVIMENTO_BANCARIO").setAsFloat(0);
    Q_Movimento.Open();
    banco->operacao = "N";
    banco->ShowModal();
    Q_Recebimento_Titulo.Close();
    Q_Recebimento_Titulo.SQL().setText(sql_anterior);
}

// Draws a number from the cheque sequence as a lower limit, then opens the cheque list above it.
// If 500 is drawn, cheques entered in the dialog get higher numbers from the same sequence and
// appear, while older ones do not. The drawn number itself is not given to a cheque.
void TF_Recebimento_Titulo::baixaPorCheque() {
    const double ultima = ProximaSequencia("orbek_fin.sq_cheque_pre");
    Q_Cheque_Pre.Close();
    Q_Cheque_Pre.SQL().setText(sql_anterior_cheque);
    Q_Cheque_Pre.ParamByName("ULTIMA_SEQUENCE").setAsFloat(ultima);
    Q_Cheque_Pre.ParamByName("DATA").setAsDateTime(dataDoCampoLiquidacao(DataBase));
    Q_Cheque_Pre.Open();
    auto* cheque = ui::create<TF_Recebimento_Titulo_Cheque>(this);
    F_Recebimento_Titulo_Cheque = cheque;
    struct Libera {
        TF_Recebimento_Titulo_Cheque* d;
        ~Libera() { d->Free(); }
    } libera{cheque};
    cheque->operacao_cheque = "N";
    cheque->ShowModal();
}

// A conversion accepts titles of one client. The count is made in the database over the work
// table, which works because adicionaTrabalho has already applied the rows.
void TF_Recebimento_Titulo::baixaPorConversao() {
    db::Query q;
    q.SQL().Add("select count(distinct t.codigo_cliente) as clientes from work_recebimento w");
    q.SQL().Add("  join orbek_fin.titulo_receber t on t.sequencial_titulo_receber = w.sequencial_titulo_receber");
    q.Open();
    // The refused rows remain in the work table until the next settlement, where limpaTrabalho
    // removes them.
    if (q["CLIENTES"].asFloat() > 1) {
        ui::error(u("ATENÇÃO: Os titulos devem ser do mesmo cliente !"));
        return;
    }
    auto* conversao = ui::create<TF_Recebimento_Titulo_Conversao>(this);
    F_Recebimento_Titulo_Conversao = conversao;
    struct Libera {
        TF_Recebimento_Titulo_Conversao* d;
        ~Libera() { d->Free(); }
    } libera{conversao};
    conversao->Q_Titulo_Destino.Close();
    conversao->Q_Titulo_Destino.Open();
    conversao->ShowModal();
}

// Runs before each Post on a work row, both for proposed rows and for edits in the dialogs. It
// makes the stored account keys follow the display numbers and amounts, so callers set CONTA_CA1
// and its siblings and need not touch the keys.
void TF_Recebimento_Titulo::Q_Recebimento_TituloBeforePost(db::DataSet& d) {
    const double filial = EmpresaFilial();
    const std::tuple<const char*, const char*, const char*> contas[] = {
        {"CONTA_CA1", "CONTA_ACRESCIMO1", "ACRESCIMO1"},
        {"CONTA_CA2", "CONTA_ACRESCIMO2", "ACRESCIMO2"},
        {"CONTA_CD1", "CONTA_DESCONTO1", "DESCONTO1"},
        {"CONTA_CD2", "CONTA_DESCONTO2", "DESCONTO2"}};
    // An account is kept only beside an amount other than 0.
    for (const auto& [numero, chave, valor] : contas) {
        // With ACRESCIMO1 at 0 an account in CONTA_CA1 is ignored and CONTA_ACRESCIMO1 becomes
        // null; with 5.00 its number is looked up. An unknown number also ends as null, without a
        // message.
        const db::Value k = d[valor].asFloat() != 0 ? ChaveContaContabilRecebimento(d[numero].value(), filial) : db::Value();
        if (k.isNull()) d[chave].clear();
        else d[chave].setValue(k);
    }
}

// Records how many cheques existed before the new one; a closed dataset counts as 0.
void TF_Recebimento_Titulo::Q_Cheque_PreBeforeInsert(db::DataSet& d) {
    v_total_cheques_inserido = d.Active() ? d.RecordCount() : 0;
}

// Gives a new cheque its defaults: company, base date, a key from the sequence, the representative
// of the current work title, the checking account of the dialog and the configured cheque kind. An
// unknown checking account undoes the insert.
void TF_Recebimento_Titulo::Q_Cheque_PreAfterInsert(db::DataSet& d) {
    const double filial = EmpresaFilial();
    d["TIPO_PESSOA"].setAsString("F");
    d["CODIGO_EMPRESA"].setAsFloat(filial);
    d["CODIGO_EMPRESA_LOCAL"].setAsFloat(filial);
    d["NUMERO_COBRANCA"].setAsFloat(0);
    d["DATA"].setAsDateTime(dataDoCampoLiquidacao(DataBase));
    d["SEQUENCIAL_CHEQUE_PRE"].setAsFloat(ProximaSequencia("orbek_fin.sq_cheque_pre"));
    if (Q_Recebimento_Titulo.Active() && !Q_Recebimento_Titulo.IsEmpty())
        d["CODIGO_REPRESENTANTE"].setValue(Q_Recebimento_Titulo["CODIGO_REPRESENTANTE"].value());
    if (F_Recebimento_Titulo_Cheque) {
        db::Query c;
        c.SQL().Add("select c.sequencial_conta_corrente from orbek_fin.conta_corrente c where c.numero_conta = :NUMERO");
        c.SQL().Add(" order by c.sequencial_conta_corrente limit 1");
        c.ParamByName("NUMERO").setAsString(F_Recebimento_Titulo_Cheque->Edit1->text().trimmed().toStdString());
        c.Open();
        if (c.IsEmpty()) {
            // The insert is undone before the exception is thrown, so the dataset is not left in
            // insert state with a half-filled cheque.
            d.Cancel();
            d.CancelUpdates();
            if (F_Recebimento_Titulo_Cheque->Edit1->isVisible() && F_Recebimento_Titulo_Cheque->Edit1->isEnabled())
                F_Recebimento_Titulo_Cheque->setActiveControl(F_Recebimento_Titulo_Cheque->Edit1);
            // The exception also stops the caller that asked for the insert, which a mere message
            // would not do.
            throw Refusal("Número de Conta Corrente Inválido !", Refusal::Kind::Error);
        }
        d["SEQUENCIAL_CONTA_CORRENTE"].setAsFloat(c["SEQUENCIAL_CONTA_CORRENTE"].asFloat());
    }
    // The default kind is set as code and description for display; the key that is actually stored
    // is found in Q_Cheque_PreBeforePost. Without a configured kind both fields stay blank.
    db::Query q;
    q.SQL().Add("select e.codigo_especie, e.descricao from orbek_fin.parametros p");
    q.SQL().Add("  join orbek_fin.especie_titulo e on e.sequencial_especie_titulo = p.sequencial_especie_cheque");
    q.SQL().Add(" where p.codigo_empresa = cast(:EMPRESA as double precision)");
    q.ParamByName("EMPRESA").setAsFloat(filial);
    q.Open();
    if (!q.IsEmpty()) {
        d["CODIGO_ESPECIE"].setValue(q["CODIGO_ESPECIE"].value());
        d["DESCRICAO_ESPECIE"].setValue(q["DESCRICAO"].value());
    }
}

// Replaces what the user typed with the keys that the table stores. Bank and agency code together
// identify the agency, because an agency code alone may repeat between banks; with no match the
// agency key becomes null.
void TF_Recebimento_Titulo::Q_Cheque_PreBeforePost(db::DataSet& d) {
    std::unique_ptr<ListaParametros> agencia =
        BuscaCampos("orbek_fin.agencia", "sequencial_agencia", "codigo_banco", "codigo_agencia = :agencia",
                    d["CODIGO_BANCO"].value(), {{"agencia", d["CODIGO_AGENCIA"].value()}});
    d["SEQUENCIAL_AGENCIA"].setValue(agencia && agencia->Count() > 0 ? agencia->Items(0).value() : db::Value());
    // Resolved on each Post, so a kind changed by the user after the default was filled in is
    // stored correctly.
    d["SEQUENCIAL_ESPECIE_TITULO"].setValue(
        BuscaCampo("orbek_fin.especie_titulo", "sequencial_especie_titulo", "codigo_especie", "", d["CODIGO_ESPECIE"].value()));
}

// The company comes from the current work title and not from the combo box; with no work rows the
// field is left for others to fill.
void TF_Recebimento_Titulo::Q_MovimentoAfterInsert(db::DataSet& d) {
    if (Q_Recebimento_Titulo.Active() && !Q_Recebimento_Titulo.IsEmpty())
        d["CODIGO_EMPRESA"].setValue(Q_Recebimento_Titulo["CODIGO_EMPRESA"].value());
}

// Shows the current pending title in the full title form, for viewing only.
void TF_Recebimento_Titulo::b_detalhesClick(QObject*) {
    if (!Q_Titulo_Aberto.Active() || Q_Titulo_Aberto.IsEmpty()) return;
    auto* lista = ui::create<TF_Titulo_Receber_Novo>(this);
    F_Titulo_Receber_Novo = lista;
    struct Libera {
        TF_Titulo_Receber_Novo* l;
        ~Libera() { l->Free(); }
    } libera{lista};
    db::Query& q = lista->Q_Titulo_Receber;
    q.Close();
    q.ParamByName("EMPRESA").setAsFloat(Q_Titulo_Aberto["CODIGO_EMPRESA"].asFloat());
    q.ParamByName("CHAVE").setAsFloat(Q_Titulo_Aberto["SEQUENCIAL_TITULO_RECEBER"].asFloat());
    // Switching on all three states makes sure that the title is found whether it is open, settled
    // or overdue.
    for (const char* s : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q.ParamByName(s).setAsString("S");
    q.Open();
    // The order matters: everything is disabled first and the exit button enabled again
    // afterwards, otherwise the user could not leave through it.
    HabilitaControles(lista, false);
    lista->B_Sair->setEnabled(true);
    lista->ShowModal();
}

void TF_Recebimento_Titulo::DBGrid3DblClick(QObject*) {
    // A double click follows the state of the button, so it does nothing when details are not
    // available.
    if (b_detalhes->isEnabled()) b_detalhes->Click();
}

} // namespace orbek
