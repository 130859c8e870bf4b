/*
 * Holds the statements and rules by which advances are applied to a cattle purchase order's
 * settlement. An available advance is read from a dataset row, checked, and kept in
 * temp_adiantamento_nota_entrada under its order; the totals are taken from there, and the rows
 * later move to adiantamento_nota_entrada. An advance is identified either by its payable title or
 * by its own key, and a flag beside the key tells which, so the two must travel together. Broken
 * rules surface as Refusal or as a returned message. Values are compared in whole cents.
 */
#include "settlement/adiantamento_acerto_regras.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transacao.h"
#include "platform/report/display_format.h"
#include "settlement/consulta_acerto.h"

#include <QString>

#include <cmath>

namespace orbek {

namespace {

db::Database& bancoAdiantamento() { return db::databaseByAlias(db::kDataBaseAlias); }

std::string moedaAdiantamento(double v) {
    return report::formatFloat(v, QStringLiteral("#,###,##0.00")).toStdString();
}

double centavos(double v) { return std::nearbyint(v * 100.0); }

const char* const kMsgJaAdicionado =
    "Este adiantamento já foi adicionado parcialmente neste Acerto! Exclua e efetue um único lançamento com o valor total.";
const char* const kMsgNaoLiquidado =
    "O adiantamento não está liquidado! Efetue a liquidação deste título para poder inclui-lo no acerto!";

} // namespace

// ---- Statements ----

const char* SqlAdiantamentosDisponiveis() {
    // Lists the advances that may be chosen, as of the current second. Its columns include
    // TITULO_PAGAR, which LeAdiantamentoDisponivel needs; the pending list below does not return
    // it, so its rows cannot be read that way.
    return "select chave, valor, ressarcimento_aberto, tipo, desc_tipo, descricao_empenho, codigo_empenho, descricao,"
           " titulo_pagar, codigo_empresa, sequencial_titulo_pagar, valor_total"
           "  from pkg_acerto.adiantamentos_abertos(:ORDEM::double precision, :FORNECEDOR::double precision,"
           "       :EMPRESA::double precision, localtimestamp(0), 0)";
}

const char* SqlAdiantamentosPendentes() {
    // Calls the same database function with 1 as its last argument, and as of the note's entry
    // date. A null date falls back to the current second.
    return "select chave, valor, ressarcimento_aberto, tipo, desc_tipo, descricao_empenho, codigo_empenho,"
           " data_emissao, valor_total"
           "  from pkg_acerto.adiantamentos_abertos(:ORDEM::double precision, :FORNECEDOR::double precision,"
           "       :EMPRESA::double precision, coalesce(:DATA_ENTRADA_NOTA::timestamp, localtimestamp(0)), 1)";
}

const char* SqlTempAdiantamentoNotaEntrada() {
    // Shows the advances chosen for one order. The account is padded to eight digits, so 1234
    // reads "00001234 - " plus its description, and a missing account stays null. The title is
    // searched in steps: the stored key as an advance's title, then as an advance's own key, and
    // last the key itself for a FINANCEIRO row. The max() makes each search give one value or
    // null. The window sum repeats the grand total on each row, which spares a second query.
    return "select t.codigo_empenho, t.id_adiantamento_compra_gado, t.valor, t.valor_maximo, t.tipo,"
           " t.id_ordem_compra_gado,"
           " case when t.codigo_empenho is null then null"
           "      else lpad(t.codigo_empenho::bigint::text, 8, '0') || ' - ' || coalesce(e.descricao, '') end::varchar(250)"
           "   as empenho,"
           " (case when t.tipo = 'FINANCEIRO' then t.tipo else 'ORDEM COMPRA - ' || coalesce(t.tipo, '') end)::varchar(60)"
           "   as desc_tipo,"
           " case when t.tipo in ('ICMS COMPRA', 'FINANCEIRO') then 1 else 0 end::double precision as titulo_pagar,"
           " coalesce((select max(a.sequencial_titulo_pagar) from orbek_pec.adiantamento_compra_gado a"
           "            where a.sequencial_titulo_pagar = t.id_adiantamento_compra_gado),"
           "          (select max(a.sequencial_titulo_pagar) from orbek_pec.adiantamento_compra_gado a"
           "            where a.id_adiantamento_compra_gado = t.id_adiantamento_compra_gado),"
           "          case when t.tipo = 'FINANCEIRO' then t.id_adiantamento_compra_gado end) as sequencial_titulo_pagar,"
           " sum(t.valor) over () as valor_total"
           "  from orbek_pec.temp_adiantamento_nota_entrada t"
           "  left join orbek_ger.empenho e on e.codigo_empenho = t.codigo_empenho"
           " where t.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision"
           " order by t.tipo, t.id_adiantamento_compra_gado";
}

// Gives the chosen rows in the shape GravaAdiantamentoEscolhido reads: VALOR, CHAVE and
// TITULO_PAGAR. The three parts exclude one another by type and flag, so union all repeats no row
// between them. In the last part an advance with key 50 whose title is now 900 comes out as 900
// with flag 1; without a title it comes out as 50 with flag 0. The column names come from the
// first select, so the others must keep its order.
const char* SqlAdiantamentosEscolhidosGravar() {
    return "select t.codigo_empenho, t.valor, t.id_adiantamento_compra_gado as chave, 1 as titulo_pagar"
           "  from orbek_pec.temp_adiantamento_nota_entrada t"
           " where t.id_ordem_compra_gado = :ORDEM::double precision and t.tipo = 'FINANCEIRO' and t.titulo_pagar = 1"
           " union all"
           " select t.codigo_empenho, t.valor, t.id_adiantamento_compra_gado, 1"
           "  from orbek_pec.temp_adiantamento_nota_entrada t"
           " where t.id_ordem_compra_gado = :ORDEM::double precision and nvl(t.tipo, ' ') <> 'FINANCEIRO'"
           "   and t.titulo_pagar = 1 and exists (select 1 from orbek_pec.adiantamento_compra_gado a"
           "        where a.sequencial_titulo_pagar = t.id_adiantamento_compra_gado)"
           " union all"
           // An order advance listed by its own key: tied by its title when it has one meanwhile.
           " select t.codigo_empenho, t.valor, nvl(a.sequencial_titulo_pagar, t.id_adiantamento_compra_gado),"
           "        case when a.sequencial_titulo_pagar is not null then 1 else 0 end"
           "  from orbek_pec.temp_adiantamento_nota_entrada t"
           "  join orbek_pec.adiantamento_compra_gado a on a.id_adiantamento_compra_gado = t.id_adiantamento_compra_gado"
           " where t.id_ordem_compra_gado = :ORDEM::double precision and nvl(t.tipo, ' ') <> 'FINANCEIRO'"
           "   and nvl(t.titulo_pagar, 0) = 0";
}

// Writes one chosen advance, using the connection the caller hands over. The key fills exactly one
// of two columns: with TITULO_PAGAR 1 and CHAVE 900, sequencial_titulo_pagar gets 900 and
// id_adiantamento_compra_gado stays null; with 0 it is the reverse.
void GravaAdiantamentoEscolhido(db::Database& Banco, const db::DataSet& Linha, const db::Value& Empenho,
                                const db::Value& Nota, const db::Value& IdAcerto) {
    const db::Field& titulo = Linha.FieldByName("TITULO_PAGAR");
    // A null flag counts as no title, so the key is then stored as the advance's own.
    const bool peloTitulo = !titulo.isNull() && titulo.asFloat() == 1;
    const db::Value chave = Linha.FieldByName("CHAVE").value();
    Banco.execute("insert into orbek_pec.adiantamento_nota_entrada (id_adiantamento_nota_entrada,"
                  " sequencial_nota_entrada, codigo_empenho, valor, sequencial_titulo_pagar,"
                  " id_adiantamento_compra_gado, id_acerto)"
                  " values (nextval('orbek_pec.sq_adiantamento_nota_entrada'), $1, $2, $3, $4, $5, $6)",
                  {Nota, Empenho, Linha.FieldByName("VALOR").value(), peloTitulo ? chave : db::Value(),
                   peloTitulo ? db::Value() : chave, IdAcerto});
}

// ---- Chosen advances ----

TotaisAdiantamentoEscolhido TotaisEscolhidos(double Ordem) {
    // Splits the order's chosen value in two: COMPRA and FINANCEIRO rows add to Compra, the others
    // to Icms. The nvl matters for rows without a type, which a plain "not in" would leave out of
    // both sums. With no rows chosen, both totals are 0.
    db::Query q;
    AbreConsultaAcerto(q,
                       "select coalesce(sum(case when nvl(tipo, ' ') not in ('COMPRA', 'FINANCEIRO') then valor end), 0)"
                       "   as icms,"
                       " coalesce(sum(case when tipo in ('COMPRA', 'FINANCEIRO') then valor end), 0) as compra"
                       "  from orbek_pec.temp_adiantamento_nota_entrada"
                       " where id_ordem_compra_gado = :ORDEM::double precision",
                       {{"ORDEM", db::Value(Ordem)}});
    TotaisAdiantamentoEscolhido t;
    if (!q.IsEmpty()) {
        t.Icms = q.FieldByName("ICMS").asFloat();
        t.Compra = q.FieldByName("COMPRA").asFloat();
    }
    return t;
}

// The nvl makes a row without a type pass the "<>" test, which null would otherwise fail, so such
// rows are removed with SoIcms true.
void LimpaEscolhidosPorClasse(double Ordem, bool SoIcms) {
    bancoAdiantamento().execute(SoIcms ? "delete from orbek_pec.temp_adiantamento_nota_entrada"
                                         " where id_ordem_compra_gado = $1 and nvl(tipo, ' ') <> 'COMPRA'"
                                       : "delete from orbek_pec.temp_adiantamento_nota_entrada"
                                         " where id_ordem_compra_gado = $1 and tipo = 'COMPRA'",
                                {db::Value(Ordem)});
}

// Empties the order's selection whatever the type of the rows.
// AplicaAdiantamentosNotaPessoaJuridica calls it as its last step.
void LimpaEscolhidos(double Ordem) {
    bancoAdiantamento().execute("delete from orbek_pec.temp_adiantamento_nota_entrada where id_ordem_compra_gado = $1",
                                {db::Value(Ordem)});
}

// Reads the dataset's current row without moving it, so the caller must be positioned on the
// advance.
AdiantamentoDisponivel LeAdiantamentoDisponivel(const db::DataSet& l) {
    AdiantamentoDisponivel a;
    a.Chave = l.FieldByName("CHAVE").asFloat();
    // The account stays unset when null, so that it can be written back as null and not as account
    // 0.
    if (!l.FieldByName("CODIGO_EMPENHO").isNull()) a.CodigoEmpenho = l.FieldByName("CODIGO_EMPENHO").asFloat();
    a.Valor = l.FieldByName("VALOR").asFloat();
    a.RessarcimentoAberto = l.FieldByName("RESSARCIMENTO_ABERTO").asFloat();
    a.TituloPagar = l.FieldByName("TITULO_PAGAR").asFloat();
    a.Tipo = l.FieldByName("TIPO").asString();
    return a;
}

void IncluiAdiantamentoEscolhido(const AdiantamentoDisponivel& l, double Ordem, double NotaAtual,
                                 const db::DateTime& Hoje) {
    // Puts one advance into the order's selection, or throws a Refusal. The checks come before the
    // write, so a refused advance leaves the selection as it was. Hoje serves only for the due
    // date test of ICMS advances.
    const db::Value chave(l.Chave), ordem(Ordem);
    // A missing account travels as null; the statements below compare through nvl(..., 0), so that
    // null matches null.
    const db::Value empenho = l.CodigoEmpenho ? db::Value(*l.CodigoEmpenho) : db::Value();
    // Already on the settlement's note, or already chosen.
    if (NumeroConsultaAcerto("select case when exists (select 1 from orbek_pec.adiantamento_nota_entrada"
                             "   where sequencial_nota_entrada = :NOTA::double precision"
                             "     and sequencial_titulo_pagar = :CHAVE::double precision)"
                             " or exists (select 1 from orbek_pec.temp_adiantamento_nota_entrada"
                             "   where id_adiantamento_compra_gado = :CHAVE::double precision) then 1 else 0 end",
                             {{"NOTA", db::Value(NotaAtual)}, {"CHAVE", chave}}) == 1)
        throw Refusal(kMsgJaAdicionado, Refusal::Kind::Warning, "Atenção");

    // The advance's rows on notes of this order's settlements (and on its other settlements).
    db::Query aplicados;
    AbreConsultaAcerto(aplicados,
                       "select ad.valor from orbek_pec.adiantamento_nota_entrada ad"
                       " where nvl(ad.codigo_empenho, 0) = nvl(:EMPENHO::double precision, 0)"
                       "   and (exists (select 1 from orbek_pec.acerto_nota_fiscal n"
                       "                  join orbek_pec.acerto ac on ac.id_acerto = n.id_acerto"
                       "                 where n.sequencial_nota_entrada = ad.sequencial_nota_entrada"
                       "                   and ac.id_ordem_compra_gado = :ORDEM::double precision)"
                       "     or exists (select 1 from orbek_pec.acerto ac where ac.id_acerto = ad.id_acerto"
                       "                   and ac.situacao_acerto = 'R' and ac.id_ordem_compra_gado = :ORDEM::double precision))"
                       " order by ad.id_adiantamento_nota_entrada",
                       {{"EMPENHO", empenho}, {"ORDEM", ordem}});

    db::Query titulo;
    AbreConsultaAcerto(titulo,
                       "select data_baixa, data_vencimento from orbek_fin.titulo_pagar"
                       " where sequencial_titulo_pagar = :CHAVE::double precision",
                       {{"CHAVE", chave}});
    // A key with no title row counts as not settled, just like a title without a settlement date.
    const bool liquidado = !titulo.IsEmpty() && !titulo.FieldByName("DATA_BAIXA").isNull();
    const std::string numero = db::formatFloat(l.Chave);

    const double escolhidos = NumeroConsultaAcerto(
        "select count(*) from orbek_pec.temp_adiantamento_nota_entrada where id_ordem_compra_gado = :ORDEM::double precision",
        {{"ORDEM", ordem}});
    db::Database& b = bancoAdiantamento();
    // Only the part not held by an open reimbursement can be used: 5000 with 1200 open gives 3800.
    const double valor = l.Valor - l.RessarcimentoAberto;
    // When the order already has applied rows for this account and something chosen, the value
    // goes into an existing selection row and no row is added. Settlement is required here for
    // every type, ICMS included.
    if (!aplicados.IsEmpty() && escolhidos > 0) {
        if (!liquidado) throw Refusal(kMsgNaoLiquidado, Refusal::Kind::Error);
        b.execute("update orbek_pec.temp_adiantamento_nota_entrada set valor = $1"
                  " where id_ordem_compra_gado = $2 and nvl(codigo_empenho, 0) = nvl($3::double precision, 0)",
                  {db::Value(l.Valor + aplicados.FieldByName("VALOR").asFloat()), ordem, empenho});
        return;
    }
    // The text is searched anywhere in the type, so "ICMS COMPRA" also falls under the milder ICMS
    // rule. Other types need a settled title.
    if (l.Tipo.find("ICMS") == std::string::npos) {
        if (!liquidado) throw Refusal(kMsgNaoLiquidado, Refusal::Kind::Error);
    } else if (!liquidado) {
        // An ICMS advance may go in unpaid while it is not overdue; without a title it cannot.
        const bool vencido = titulo.IsEmpty() || titulo.FieldByName("DATA_VENCIMENTO").isNull() ||
                             titulo.FieldByName("DATA_VENCIMENTO").asDateTime().date() < Hoje.date();
        // Only the dates are compared: a title due today is still accepted, and from tomorrow on
        // it is refused.
        if (vencido)
            throw Refusal("O adiantamento está vencido! Efetue a liquidação do título " + numero +
                              " para poder inclui-lo no acerto!",
                          Refusal::Kind::Error);
    }
    // The second parameter is used twice, so the value starts equal to its maximum; the 3800 above
    // becomes both.
    b.execute("insert into orbek_pec.temp_adiantamento_nota_entrada (codigo_empenho, valor, valor_maximo, tipo,"
              " id_ordem_compra_gado, id_adiantamento_compra_gado, titulo_pagar) values ($1, $2, $2, $3, $4, $5, $6)",
              {empenho, db::Value(valor), db::Value(l.Tipo), ordem, chave, db::Value(l.TituloPagar)});
}

// Returns the message to show, or nothing when the value fits; it does not throw. An equal value
// is accepted. With a maximum of 3800, a value of 3800.004 also gives 380000 cents and passes,
// while 3800.01 gives 380001 and is refused.
std::optional<std::string> RecusaValorMaximo(double Valor, double Maximo) {
    if (!(centavos(Maximo) < centavos(Valor))) return std::nullopt;
    return "Operação não permitida! O Valor informado " + moedaAdiantamento(Valor) + " é maior que o valor máximo " +
           moedaAdiantamento(Maximo) + " (Valor - Ressarcimento em Aberto).";
}

// Undoes the tie between each title and the note: the title's due date rows on that note go first,
// then the title's reference to a note is cleared. An empty list does nothing.
void AplicaRemocoesAdiantamento(const std::vector<RemocaoAdiantamento>& Remocoes) {
    db::Database& b = bancoAdiantamento();
    for (const RemocaoAdiantamento& r : Remocoes) {
        b.execute("delete from orbek_mat.vencimentos_nota where sequencial_titulo_pagar = $1 and sequencial_nota_entrada = $2",
                  {db::Value(r.Titulo), db::Value(r.NotaAtual)});
        b.execute("update orbek_fin.titulo_pagar set sequencial_nota_entrada = null"
                  " where sequencial_titulo_pagar = $1 and sequencial_nota_entrada is not null",
                  {db::Value(r.Titulo)});
    }
}

// Sums what the order's advances have on one note. Each note row is matched by the key it carries:
// by the advance's own key when that is filled, otherwise by the title. The account must match
// too, with null taken as 0. The result is 0 when nothing matches.
double AdiantamentoNaNotaEntrada(double Ordem, double NotaEntrada) {
    return NumeroConsultaAcerto(
        "select coalesce(sum(ad.valor), 0) from orbek_pec.adiantamento_compra_gado a"
        "  join orbek_pec.adiantamento_nota_entrada ad on nvl(ad.codigo_empenho, 0) = nvl(a.codigo_empenho, 0)"
        "   and nvl(ad.id_adiantamento_compra_gado, ad.sequencial_titulo_pagar)"
        "       = case when ad.id_adiantamento_compra_gado is null then a.sequencial_titulo_pagar"
        "              else a.id_adiantamento_compra_gado end"
        " where a.id_ordem_compra_gado = :ORDEM::double precision"
        "   and ad.sequencial_nota_entrada = :NOTA::double precision",
        {{"ORDEM", db::Value(Ordem)}, {"NOTA", db::Value(NotaEntrada)}});
}

void AplicaAdiantamentosNotaPessoaJuridica(double Ordem, double NotaEntrada) {
    db::Database& b = bancoAdiantamento();
    try {
        // The inserts, the title updates and the clearing form one transaction, so a failure
        // halfway leaves the selection intact and the note without part of its advances.
        db::EmTransacao(b, "adiantamento_nota_pj", [&] {
            db::Query t;
            AbreConsultaAcerto(t,
                               "select codigo_empenho, valor, id_adiantamento_compra_gado, nvl(titulo_pagar, 0) as titulo_pagar"
                               "  from orbek_pec.temp_adiantamento_nota_entrada"
                               " where id_ordem_compra_gado = :ORDEM::double precision",
                               {{"ORDEM", db::Value(Ordem)}});
            for (t.First(); !t.Eof(); t.Next()) {
                const db::Value chave = t.FieldByName("ID_ADIANTAMENTO_COMPRA_GADO").value();
                const bool titulo = t.FieldByName("TITULO_PAGAR").asFloat() == 1;
                // Both statements take the same four parameters; they differ only in the column
                // that receives the key.
                b.execute(titulo ? "insert into orbek_pec.adiantamento_nota_entrada (id_adiantamento_nota_entrada,"
                                   " sequencial_nota_entrada, codigo_empenho, valor, sequencial_titulo_pagar)"
                                   " values (nextval('orbek_pec.sq_adiantamento_nota_entrada'), $1, $2, $3, $4)"
                                 : "insert into orbek_pec.adiantamento_nota_entrada (id_adiantamento_nota_entrada,"
                                   " sequencial_nota_entrada, codigo_empenho, valor, id_adiantamento_compra_gado)"
                                   " values (nextval('orbek_pec.sq_adiantamento_nota_entrada'), $1, $2, $3, $4)",
                          {db::Value(NotaEntrada), t.FieldByName("CODIGO_EMPENHO").value(), t.FieldByName("VALOR").value(),
                           chave});
                // Only a key that is a title has a payable to tie to the note; an advance stored
                // by its own key has none.
                if (titulo)
                    b.execute("update orbek_fin.titulo_pagar set sequencial_nota_entrada = $1 where sequencial_titulo_pagar = $2",
                              {db::Value(NotaEntrada), chave});
            }
            // Emptied inside the transaction, so the selection disappears only together with the
            // inserts that replace it.
            LimpaEscolhidos(Ordem);
        });
    } catch (const Refusal&) {
        // Passed on unchanged, so that its own text and kind reach the user without the prefix
        // given to other errors.
        throw;
    } catch (const std::exception& e) {
        throw Refusal(std::string("Problemas ao Incluir Adiantamento Nota de Entrada (Acerto): \r") + e.what());
    }
}

// Counts only the note's advances stored by title; those stored by their own key are left out.
// Returns 0 when there are none.
double AdiantamentoTituladoNota(double NotaEntrada) {
    return NumeroConsultaAcerto("select coalesce(sum(valor), 0) from orbek_pec.adiantamento_nota_entrada"
                                " where sequencial_nota_entrada = :NOTA::double precision"
                                "   and sequencial_titulo_pagar is not null",
                                {{"NOTA", db::Value(NotaEntrada)}});
}

// Counts UTF-16 units and not bytes, so an accent does not inflate the length: "Não" is 3 here,
// although it takes 4 bytes in UTF-8. Blanks are counted too.
std::size_t CaracteresJustificativa(const std::string& Texto) {
    return static_cast<std::size_t>(QString::fromStdString(Texto).size());
}

void GravaJustificativaAdiantamento(double IdAcerto, const std::string& Justificativa) {
    // Checked before the transaction opens and outside the try, so this warning keeps its own
    // title and text. Two characters are refused and three pass.
    if (CaracteresJustificativa(Justificativa) <= 2)
        throw Refusal("É necessário informar uma justificativa contendo ao menos 3 caracteres.", Refusal::Kind::Warning,
                      "Atenção!");
    try {
        db::EmTransacao(bancoAdiantamento(), "justificativa_adiantamento", [&] {
            bancoAdiantamento().execute("insert into orbek_pec.log_adiantamento (id_log_adiantamento, id_acerto, justificativa)"
                                        " values (nextval('orbek_pec.sq_log_adiantamento'), $1, $2)",
                                        {db::Value(IdAcerto), db::Value(Justificativa)});
        });
    } catch (const std::exception& e) {
        throw Refusal(std::string("Erro ao gravar justificativa no banco de dados: \r") + e.what());
    }
}

// Checks that the corporate note less the return equals the settlement's gross plus the Funrural.
// With T 1000, gross 900 and Funrural 20, a return of 80 gives 920 on both sides and no message; a
// return of 50 gives 950 against 920 and reports a divergence of 30.
std::optional<std::string> DivergenciaDevolucaoPessoaJuridica(double T, double ValorBruto, double FunruralDestacado,
                                                              double Devolucao) {
    // The check applies only when the gross is positive and below the note's value; otherwise
    // there is nothing to compare.
    if (!(ValorBruto < T && ValorBruto > 0)) return std::nullopt;
    // Each side is summed first and rounded once, so separate roundings cannot create a difference
    // of a cent.
    const double esperado = centavos(T - Devolucao), atual = centavos(ValorBruto + FunruralDestacado);
    if (esperado == atual) return std::nullopt;
    return "Atenção!\rValor da Devolução Divergente!\r\rValor NF Pessoa Jurídica(+): " + moedaAdiantamento(T) +
           "\rValor Bruto do Acerto(-):" + moedaAdiantamento(ValorBruto + FunruralDestacado) +
           "\rValor Devolvido(-): " + moedaAdiantamento(Devolucao) +
           "\rValor Divergente:" + moedaAdiantamento(T - Devolucao - ValorBruto - FunruralDestacado) +
           "\r\rPor favor ajuste o valor da Devolução.";
}

// The amount is worked out by the database function; nothing is added or rounded here.
double ValorDevolucaoAcerto(double IdAcerto) {
    return NumeroConsultaAcerto("select pkg_acerto.valor_devolucao_acerto(:ID_ACERTO::double precision) from dual",
                                {{"ID_ACERTO", db::Value(IdAcerto)}});
}

} // namespace orbek
