/*
 * Fills the defaults of a new receivable title and holds the checks and calculations around it.
 * The checks read the title's current record, ask the database and either return or throw a
 * Refusal with the text for the user; they do not change the record. NovoTituloReceber and
 * DescricaoTituloReceber write into the record but leave posting it to the caller.
 * GravaVinculoNotaReceber is the one function here that writes a table directly. Most queries go
 * through abreRegraReceber.
 */
#include "receivables/titulo_receber_regras.h"

#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_checks.h"
#include "platform/report/display_format.h"

#include <initializer_list>
#include <utility>

namespace orbek {
namespace {

// Opens a statement of the rules with its bound values.
void abreRegraReceber(db::Query& q, std::initializer_list<const char*> linhas,
                      std::initializer_list<std::pair<const char*, db::Value>> valores = {}) {
    // The text has to be complete before values are bound by name, and all must be bound before
    // the opening. A name used several times in the text is bound once.
    for (const char* l : linhas) q.SQL().Add(l);
    for (const auto& [n, v] : valores) q.ParamByName(n).setValue(v);
    q.Open();
}

// The tests run from left to right, so the numeric reading happens only for a field that has text.
bool vazioOuZeroReceber(const db::Field& f) { return f.isNull() || f.asString().empty() || f.asFloat() == 0; }

std::string moedaAdiantamento(double v) { return report::formatFloat(v, "####0.00").toStdString(); }

} // namespace

// Needs a record that already accepts edits. The key is drawn from the sequence at once, so a
// title that is then abandoned leaves a gap in the keys.
void NovoTituloReceber(db::DataSet& t, double EmpresaEscolhida, db::DateTime Hoje) {
    t["CHAVE"].setAsFloat(ProximaSequencia("orbek_fin.SQ_TITULO_RECEBER"));
    // Zero means that no company was chosen; the current one is then used for both company fields
    // and for the index lookup below.
    const db::Value empresa = EmpresaEscolhida != 0 ? db::Value(EmpresaEscolhida) : EmpresaAtual();
    t["CODIGO_EMPRESA"].setValue(empresa);
    t["CODIGO_EMPRESA_LOCAL"].setValue(empresa);
    t["ORIGEM"].setAsString("D");
    t["MANUAL"].setAsFloat(1);
    t["SITUACAO_APROVACAO"].setAsString("P");
    t["DESCRICAO_SITUACAO_APROVACAO"].setAsString("Pendente");
    t["CODIGO_INDICE"].setValue(BuscaCampo("orbek_fis.empresa", "codigo_indice", "codigo_empresa", "", empresa));
    // Only the date part is stored, without the time of day.
    t["DATA_EMISSAO"].setValue(db::Value(Hoje.date()));
    db::Query especie;
    // Takes the species with the highest code in byte order, which does not depend on the
    // database's language settings. Codes compare as text, so "9" comes before "10" here. With no
    // species registered, both fields stay as they were.
    abreRegraReceber(especie, {"select codigo_especie, descricao from orbek_fin.especie_titulo",
                               " order by codigo_especie collate \"C\" desc limit 1"});
    if (!especie.IsEmpty()) {
        t["CODIGO_ESPECIE"].setValue(especie["CODIGO_ESPECIE"].value());
        t["DESCRICAO_ESPECIE_TITULO"].setValue(especie["DESCRICAO"].value());
    }
    t["VALOR_FECHAMENTO_CAMBIO"].setAsFloat(0);
    db::Query moeda;
    abreRegraReceber(moeda, {"select i.cifra from orbek.config_orbek c join orbek_fin.indice i on i.codigo_indice = c.moeda_nacional",
                             " limit 1"});
    // Without a configured national currency the symbol is left unset and the new title goes on.
    if (!moeda.IsEmpty()) t["CIFRA_MOEDA_NACIONAL"].setValue(moeda["CIFRA"].value());
    t["NUMERO_TITULO_BANCO"].setAsString(".");
}

// True when the mark differs from its value before the edit, whether it was set or cleared. A data
// set without the "check" column, or a mark that is now NULL, counts as unchanged.
bool MarcaAlteradaTituloReceber(const db::DataSet& t) {
    const db::Field* marca = t.FindField("check");
    if (!marca || marca->isNull()) return false;
    return !(marca->value() == marca->oldValue());
}

// The client wins when both codes are filled; the empenho is looked up when the client's code is
// NULL, empty or zero. The description is overwritten in either case.
void DescricaoTituloReceber(db::DataSet& t) {
    db::Value d;
    if (!vazioOuZeroReceber(t["CODIGO_CLIENTE"]))
        d = BuscaCampo("orbek_fin.cliente", "nome_cliente", "codigo_cliente", "", t["CODIGO_CLIENTE"].value());
    else
        d = BuscaCampo("orbek_ger.empenho", "descricao", "codigo_empenho", "", t["CODIGO_EMPENHO"].value());
    t["DESCRICAO_TITULO"].setValue(d);
}

// PlanoUnificado changes the wording only, not the rule. A title without an empenho matches no row
// and is refused as well, unlike in ChecaContaContabilReceber.
void ChecaGrupoEmpenhoReceber(const db::DataSet& t, bool PlanoUnificado) {
    db::Query q;
    abreRegraReceber(q,
                     {"select count(*) as qtde from orbek_ger.empenho e",
                      "  join orbek_ger.grupo_empenho g on g.codigo_grupo_empenho = e.codigo_grupo_empenho",
                      " where e.codigo_empenho = :EMPENHO::double precision and g.tipo in ('R', 'I')"},
                     {{"EMPENHO", t["CODIGO_EMPENHO"].value()}});
    // An aggregate without grouping gives one row in every case, so the count can be read without
    // testing for an empty result.
    if (q["QTDE"].asFloat() > 0) return;
    throw Refusal(PlanoUnificado
                      ? "A Conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou 'Não Operacionais' !"
                      : "O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !",
                  Refusal::Kind::Error);
}

// The pair must be registered and the cost object active, where a NULL "ativo" counts as active. A
// title without a cost object matches nothing and is refused, so call this only when one is
// expected.
void ChecaObjetoCustoContaReceber(const db::DataSet& t, double CodigoContaContabil) {
    db::Query q;
    abreRegraReceber(q,
                     {"select count(*) as qtde from orbek_fis.conta_contabil_objeto_custo x",
                      "  join orbek_ger.objeto_custo o on o.codigo_objeto_custo = x.codigo_objeto_custo",
                      " where x.codigo_conta_contabil = :CONTA::double precision",
                      "   and x.codigo_objeto_custo = :OBJETO::double precision and coalesce(o.ativo, 1) = 1"},
                     {{"CONTA", db::Value(CodigoContaContabil)}, {"OBJETO", t["CODIGO_OBJETO_CUSTO"].value()}});
    if (q["QTDE"].asFloat() == 0)
        throw Refusal("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ",
                      Refusal::Kind::Error);
}

void ChecaContaContabilReceber(const db::DataSet& t) {
    // The empenho is optional at this point; its absence is no error.
    if (t["CODIGO_EMPENHO"].isNull()) return;
    db::Query q;
    // The account passes if it belongs to the title's company or to a company that has the title's
    // company as a branch. It must also have no child accounts, so a grouping account is refused
    // even when active.
    abreRegraReceber(q,
                     {"select count(*) as qtde from orbek_ger.empenho e",
                      "  join orbek_fis.conta_contabil c on c.conta = e.codigo_empenho",
                      " where e.codigo_empenho = :EMPENHO::double precision",
                      "   and e.ativo = 1 and e.tipo_empenho_financeiro = 1",
                      "   and (c.codigo_empresa = :EMPRESA::double precision",
                      "        or c.codigo_empresa in (select f.codigo_empresa from orbek_fis.filial f",
                      "                                 where f.codigo_empresa_filial = :EMPRESA::double precision))",
                      "   and pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) = 0"},
                     {{"EMPENHO", t["CODIGO_EMPENHO"].value()}, {"EMPRESA", t["CODIGO_EMPRESA"].value()}});
    if (q["QTDE"].asFloat() == 0)
        throw Refusal("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! "
                      "É necessário configurá-la no cadastro de Plano de Contas! ",
                      Refusal::Kind::Error);
}

// Stops at the first inactive party, in the order of the table below, so the user sees one message
// at a time.
void ChecaPartesAtivasReceber(const db::DataSet& t) {
    struct Parte {
        const char* codigo;
        const char* nome;
        const char* tabela;
        const char* chave;
        const char* papel;
    };
    // Each line gives the record's code and name fields, the table with its key column and the
    // word for the message. That sentence uses "Esse", so a new entry needs a masculine word.
    static const Parte partes[] = {
        {"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "orbek_fin.cliente", "codigo_cliente", "Cliente"},
        {"CODIGO_CLIENTE_EMITENTE", "EMITENTE", "orbek_fin.cliente", "codigo_cliente", "Emitente"},
        {"CODIGO_REPRESENTANTE", "RAZAO_SOCIAL_REPRESENTANTE", "orbek_fin.representante", "codigo_representante", "Agente"}};
    for (const Parte& p : partes) {
        const db::Field& codigo = t[p.codigo];
        // A party is checked only when it has both a code and a name in the record.
        if (vazioOuZeroReceber(codigo) || t[p.nome].asString().empty()) continue;
        const db::Value entidade = BuscaCampo(p.tabela, "id_entidade", p.chave, "", codigo.value());
        // A party without a linked entity is asked about as entity 0, and that answer decides.
        if (EntidadeAtiva(entidade.isNullOrEmpty() ? 0 : entidade.toDouble()) == 0)
            throw Refusal(std::string("Atenção! Esse ") + p.papel +
                              " encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
                          Refusal::Kind::Error);
    }
}

// P is what was paid, R the other reimbursements, V this title's value and A the advance. Reaching
// the advance exactly is allowed: 100 + 600 + 300 against 1000 passes, 300.01 in place of 300 does
// not. Both sides are rounded because sums such as 0.1 + 0.2 come out slightly above 0.3 in binary
// and would be refused.
bool RessarcimentoExcedeAdiantamento(double P, double R, double V, double A) {
    return Arredonda(P + R + V, 2) > Arredonda(A, 2);
}

// Returns the id of the supplier advance the title reimburses, or 0 when it is linked to none;
// exceeding the advance throws instead.
double ChecaAdiantamentoRessarcimento(const db::DataSet& t) {
    db::Query q;
    // The title itself is left out of the reimbursed sum, because its value is taken from the
    // record, where it may have been edited; counting the stored one too would add it twice. The
    // coalesce turns a missing payment or reimbursement into 0.
    abreRegraReceber(q,
                     {"select a.id_adiantamento_fornecedor, a.valor_adiantamento, a.data_criacao,",
                      "       round(coalesce((select sum(v.valor_pago) from orbek_mat.vencimentos_nota v",
                      "                        where v.sequencial_titulo_pagar = a.sequencial_titulo_pagar), 0)::numeric, 2)::double precision as pago,",
                      "       round(coalesce((select sum(o.valor) from orbek_fin.adiantamento_resarcimento x",
                      "                         join orbek_fin.titulo_receber o on o.sequencial_titulo_receber = x.sequencial_titulo_receber",
                      "                        where x.id_adiantamento_fornecedor = a.id_adiantamento_fornecedor",
                      "                          and x.sequencial_titulo_receber <> :TITULO::double precision), 0)::numeric, 2)::double precision",
                      "         as ressarcido",
                      "  from orbek_fin.adiantamento_resarcimento r",
                      "  join orbek_fin.adiantamento_fornecedor a on a.id_adiantamento_fornecedor = r.id_adiantamento_fornecedor",
                      " where r.sequencial_titulo_receber = :TITULO::double precision limit 1"},
                     {{"TITULO", t["CHAVE"].value()}});
    if (q.IsEmpty()) return 0;
    const double P = q["PAGO"].asFloat(), R = q["RESSARCIDO"].asFloat(), V = t["VALOR"].asFloat();
    const double A = q["VALOR_ADIANTAMENTO"].asFloat();
    // The message shows R + V, the reimbursements with this title included, next to the paid
    // amount and the advance.
    if (RessarcimentoExcedeAdiantamento(P, R, V, A))
        throw Refusal("Este título pertence a um Adiantamento de Fornecedores do dia " + q["DATA_CRIACAO"].asString() +
                          ".A somatória dos ressarcimentos: " + moedaAdiantamento(R + V) + " com valor compensado :" +
                          moedaAdiantamento(P) + ", ultrapassa o valor do adiantamento:" + moedaAdiantamento(A) +
                          ". Por Favor, verifique!",
                      Refusal::Kind::Information);
    return q["ID_ADIANTAMENTO_FORNECEDOR"].asFloat();
}

// An empty due date comes back as an empty value without a query; otherwise the database function
// works out the date for the given company.
db::Value VencimentoProrrogadoReceber(const db::Value& EmpresaLocal, const db::Value& Vencimento) {
    if (Vencimento.isNullOrEmpty()) return {};
    db::Query q;
    abreRegraReceber(q,
                     {"select pkg_financeiro.vencimento_prorrogado(:EMPRESA::double precision, :VENCIMENTO::timestamp) as data"},
                     {{"EMPRESA", EmpresaLocal}, {"VENCIMENTO", Vencimento}});
    return q["DATA"].value();
}

// With "METODO_C" the figure is already the daily amount; otherwise it is a percentage of the
// value: 1000 at 2 gives 20, but 2 under "METODO_C".
double MoraDiariaEspecie(double Valor, double Percentual, const std::string& CalculoMora) {
    return CalculoMora == "METODO_C" ? Percentual : Valor * Percentual / 100;
}

// The same code selects the opposite branch from MoraDiariaEspecie: here "METODO_C" means a
// percentage, so 1000 at 2 gives 20, and other codes take the figure as the amount, 2.
double MultaEspecie(double Valor, double Percentual, const std::string& CalculoMulta) {
    return CalculoMulta == "METODO_C" ? Valor * Percentual / 100 : Percentual;
}

// Links a title to an outgoing invoice and, if given, an order. A repeated call for the same
// invoice and title updates the order of the existing link instead of adding a second one.
void GravaVinculoNotaReceber(const db::Value& Titulo, const VinculoNotaReceber& Vinculo) {
    db::Query q;
    q.SQL().Add("/*PRG #4049*/");
    // The update reports the rows it touched through "ligado", and the insert runs only when there
    // were none. Both are one statement, so no separate lookup is needed.
    q.SQL().Add("with ligado as (update orbek_fin.relacionamento_titulo_receber r set sequencial_pedido = :PEDIDO::double precision");
    q.SQL().Add("                 where r.sequencial_nota_saida = :NOTA::double precision");
    q.SQL().Add("                   and r.sequencial_titulo_receber = :TITULO::double precision returning 1)");
    q.SQL().Add("insert into orbek_fin.relacionamento_titulo_receber (id_relacionamento_titulo_receb,");
    q.SQL().Add("       sequencial_titulo_receber, sequencial_pedido, sequencial_nota_saida)");
    q.SQL().Add("select nextval('orbek_fin.sq_relacionamento_titulo_receb'), :TITULO::double precision,");
    q.SQL().Add("       :PEDIDO::double precision, :NOTA::double precision");
    q.SQL().Add(" where not exists (select 1 from ligado)");
    q.ParamByName("TITULO").setValue(Titulo);
    q.ParamByName("NOTA").setAsFloat(Vinculo.Nota);
    // Without an order NULL is bound, which also clears the order on a link that already had one.
    q.ParamByName("PEDIDO").setValue(Vinculo.Pedido ? db::Value(*Vinculo.Pedido) : db::Value());
    q.ExecSQL();
}

} // namespace orbek
