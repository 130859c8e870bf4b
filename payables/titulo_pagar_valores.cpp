/*
 * Works out what a payable title is worth on a given day, keeps its dependent amounts consistent
 * while it is edited, and reads its payments, rates and note links. LeValoresTitulo copies the row
 * into a plain structure and CalculaValorLiquido computes from that copy, taking the delay from
 * DiasAtrasoTitulo, without touching the dataset or the database. The Regra functions write to the
 * current row and do so in edit or insert state only; they keep daily and fixed interest, and
 * dated and daily discount, from standing together. The functions that take a key or run a query
 * see the stored data, not the changes still pending in the row.
 */
#include "payables/titulo_pagar_valores.h"

#include "platform/db/errors.h"

#include <QDate>

#include <cmath>

namespace orbek {
namespace {

// The value rules may be called while the row is just being browsed; this test lets them return
// before they write to fields that are not open for change.
bool emEdicaoValores(const db::DataSet& t) {
    return t.State() == db::DataSetState::Edit || t.State() == db::DataSetState::Insert;
}

// Cutting the hour lets dates be compared as days: a limit of today at 00:00 still counts as
// today. A null stays distinct from any date, so each caller decides what a missing one means.
std::optional<db::DateTime> diaValores(const db::Field& f) {
    if (f.isNull()) return std::nullopt;
    return f.asDateTime().date();
}

// 1 = Monday .. 7 = Sunday.
int diaSemanaValores(db::DateTime d) {
    return QDate(d.year(), d.month(), d.day()).dayOfWeek();
}

// Joins four sources: payments, invoice offsets, offsets awaiting approval and reversed payments.
// A reversed payment appears twice, as the original (estorno 0) and as the reversal (estorno 1),
// so 100 paid and reversed adds 100 - 100 = 0 to valor_liquidado. Rows awaiting approval are shown
// but count 0 in that sum. It is a window total, so every row carries it. The inner join to x
// means that a title without any of these movements returns no row, not even its open value.
const char* const kSqlBaixaTitulo[] = {
    "select /*PRG #4044*/ x.*,",
    "       case when t.codigo_indice is distinct from (select c.moeda_nacional from orbek.config_orbek c limit 1)",
    "            then round((coalesce(t.valor, 0) - pkg_titulo_pagar.valor_liquidado(t.sequencial_titulo_pagar, :HOJE::timestamp))::numeric, 2)::double precision",
    "                 * orbek_fin.valor_indice(t.codigo_indice, :HOJE::timestamp)",
    "            else pkg_titulo_pagar.valor_aberto(t.sequencial_titulo_pagar, :HOJE::timestamp) end as valor_aberto,",
    "       sum(case when x.situacao = 'Aprovado' then case when x.estorno = 1 then -x.valor_liquido else x.valor_liquido end",
    "                else 0 end) over () as valor_liquidado",
    "  from orbek_fin.titulo_pagar t",
    "  join (",
    "    select 0 as estorno, 'Aprovado'::varchar as situacao, pagamento_titulo.data, pagamento_titulo.codigo_tipo_baixa,",
    "           pagamento_titulo.usuario, pagamento_titulo.data_criacao, coalesce(cc.codigo_banco, 0) as codigo_banco,",
    "           coalesce(cc.codigo_agencia, '0') as codigo_agencia, coalesce(cc.numero_conta, '0') as numero_conta,",
    "           '(' || mb.especie || ') ' || mb.documento as documento,",
    "           coalesce(pagamento_titulo.valor_juros, 0) + coalesce(pagamento_titulo.valor_multa, 0) as acrescimos,",
    "           coalesce(pagamento_titulo.valor_desconto, 0) + coalesce(pagamento_titulo.valor_abatimento, 0) as descontos,",
    "           pagamento_titulo.valor_liquido, pagamento_titulo.valor_baixado as valor_bruto, tp.desconto_diario,",
    "           case when mb.situacao = 'C' then '*' end as conciliado, coalesce(ip.cifra, it.cifra) as cifra,",
    "           coalesce(pagamento_titulo.valor_cotacao, 1) as valor_cotacao, pagamento_titulo.observacao",
    "      from orbek_fin.pagamento_titulo pagamento_titulo",
    "      join orbek_fin.titulo_pagar tp on tp.sequencial_titulo_pagar = pagamento_titulo.sequencial_titulo_pagar",
    "      left join orbek_fin.movimento_bancario mb on mb.id_movimento_bancario = pagamento_titulo.id_movimento_bancario",
    "      left join orbek_fin.conta_corrente cc on cc.sequencial_conta_corrente = mb.sequencial_conta_corrente",
    "      left join orbek_fin.indice ip on ip.codigo_indice = pagamento_titulo.codigo_indice",
    "      left join orbek_fin.indice it on it.codigo_indice = tp.codigo_indice",
    "     where pagamento_titulo.sequencial_titulo_pagar = :sequencial::double precision /*FILTRO*/",
    "    union all",
    "    select 0, 'Aprovado', f.data, f.codigo_tipo_baixa, f.usuario, f.data_criacao, 0, '0', '0',",
    "           case when nd.numero_nota_saida is not null then '(DEV-NF: ' || nd.numero_nota_saida::bigint || ')'",
    "                else '(' || es.codigo_especie || ') ' || tp.numero_titulo end,",
    "           coalesce(f.valor_juros, 0) + coalesce(f.valor_multa, 0), coalesce(f.valor_desconto, 0) + coalesce(f.valor_abatimento, 0),",
    "           coalesce(f.valor_liquido, f.valor), f.valor, tp.desconto_diario, null,",
    "           (select i.cifra from orbek_fin.indice i, orbek.config_orbek c",
    "             where i.codigo_indice = case when tp.codigo_indice = c.moeda_estrangeira1 then c.moeda_estrangeira1",
    "                                          else c.moeda_nacional end limit 1), 1, f.observacao",
    "      from orbek_fin.pagamento_fatura f",
    "      join orbek_fin.titulo_pagar tp on tp.sequencial_titulo_pagar = f.sequencial_titulo_pagar",
    "      left join orbek_fin.especie_titulo es on es.sequencial_especie_titulo = tp.sequencial_especie_titulo",
    "      left join orbek_mat.nota_devolucao_abatimento nd on nd.id_pagamento_fatura = f.id_pagamento_fatura",
    "     where f.sequencial_titulo_pagar = :sequencial::double precision",
    "    union all",
    "    select 0, 'Aguardando Aprovação', w.data, w.codigo_tipo_baixa, w.usuario, w.data_criacao, 0, '0', '0',",
    "           '(' || es.codigo_especie || ') ' || tp.numero_titulo,",
    "           coalesce(w.valor_juros, 0) + coalesce(w.valor_multa, 0), coalesce(w.valor_desconto, 0) + coalesce(w.valor_abatimento, 0),",
    "           coalesce(w.valor_liquido, w.valor), w.valor, tp.desconto_diario, null, it.cifra, 1, w.observacao",
    "      from orbek_ger.pagamento_fatura_wf w",
    "      join orbek_fin.titulo_pagar tp on tp.sequencial_titulo_pagar = w.sequencial_titulo_pagar",
    "      left join orbek_fin.especie_titulo es on es.sequencial_especie_titulo = tp.sequencial_especie_titulo",
    "      left join orbek_fin.indice it on it.codigo_indice = tp.codigo_indice",
    "     where w.sequencial_titulo_pagar = :sequencial::double precision and w.situacao = 'P'",
    "    union all",
    "    select r.estorno, 'Aprovado', case r.estorno when 0 then e.data else e.data_estorno end, e.codigo_tipo_baixa,",
    "           case r.estorno when 0 then e.usuario else e.usuario_estorno end, e.data_criacao,",
    "           coalesce(cc.codigo_banco, 0), coalesce(cc.codigo_agencia, '0'), coalesce(cc.numero_conta, '0'),",
    "           '(' || mb.especie || ') ' || mb.documento,",
    "           coalesce(e.valor_juros, 0) + coalesce(e.valor_multa, 0), coalesce(e.valor_desconto, 0) + coalesce(e.valor_abatimento, 0),",
    "           e.valor_liquido, e.valor_baixado, tp.desconto_diario, case when mb.situacao = 'C' then '*' end, it.cifra, 1,",
    "           e.observacao",
    "      from orbek_fin.estorno_pagamento_titulo e",
    "      cross join (values (0), (1)) r(estorno)",
    "      join orbek_fin.titulo_pagar tp on tp.sequencial_titulo_pagar = e.sequencial_titulo_pagar",
    "      left join orbek_fin.movimento_bancario mb",
    "             on mb.id_movimento_bancario = case r.estorno when 0 then e.id_movimento_bancario else e.id_movimento_estorno end",
    "      left join orbek_fin.conta_corrente cc on cc.sequencial_conta_corrente = mb.sequencial_conta_corrente",
    "      left join orbek_fin.indice it on it.codigo_indice = tp.codigo_indice",
    "     where e.sequencial_titulo_pagar = :sequencial::double precision",
    "  ) x on true",
    " where t.sequencial_titulo_pagar = :sequencial::double precision",
    " order by x.data, x.data_criacao, x.estorno",
};

} // namespace

const char* const kMensagemDescontoVencimento =
    "ATENÇÃO: A Data Limite para o Desconto não pode ser maior que a Data de Vencimento do Título!";
// Names the alias pagamento_titulo, which exists in the first branch of the statement above, next
// to its FILTRO mark. It would not be valid in the other branches, and renaming that alias would
// break it.
const char* const kFiltroBaixaSemModalidade = "AND pagamento_titulo.id_titulo_pagar_modalidade is null";

ValoresTitulo LeValoresTitulo(const db::DataSet& t) {
    ValoresTitulo v;
    // A payment date is what marks the title as settled here; the paid amount is not looked at.
    v.Baixado = !t["DATA_BAIXA"].isNull();
    v.Valor = t["VALOR"].asFloat();
    v.Abatimento = t["ABATIMENTO"].asFloat();
    v.Multa = t["MULTA"].asFloat();
    v.MoraDiaria = t["MORA_DIARIA"].asFloat();
    v.ValorJuros = t["VALOR_JUROS"].asFloat();
    v.Desconto = t["DESCONTO"].asFloat();
    v.DescontoDiario = t["DESCONTO_DIARIO"].asFloat();
    v.TaxaBoleto = t["TAXA_BOLETO"].asFloat();
    // Reads the calculated column, where the list's select gives '$' for kind 'V' and '%' for
    // anything else, null included. In a row being edited this text has to be kept in step with
    // the kind, or the discount is computed the wrong way.
    v.DescontoPercentual = t["DESC_TIPO_DESCONTO"].asString() == "%";
    // The delay counts from the original due date, so moving DATA_VENCIMENTO does not reduce the
    // penalty or the interest.
    v.VencimentoOriginal = diaValores(t["DATA_VENCIMENTO_ORIGINAL"]);
    v.DataDesconto = diaValores(t["DATA_DESCONTO"]);
    return v;
}

// Positive when late, negative when the due date is still ahead, and 0 without a due date.
int DiasAtrasoTitulo(const std::optional<db::DateTime>& Vencimento, db::DateTime Hoje) {
    if (!Vencimento) return 0;
    const db::DateTime hoje = Hoje.date();
    db::DateTime vence = Vencimento->date();
    // On a Monday, a due date on the weekend is moved to that Monday's weekday: due Saturday, the
    // title counts 0 days late instead of 2. On Tuesday nothing is moved and the same title counts
    // the full 3 days.
    if (diaSemanaValores(hoje) == 1) {
        if (diaSemanaValores(vence) == 6) vence = vence + 2;
        else if (diaSemanaValores(vence) == 7) vence = vence + 1;
    }
    return static_cast<int>(std::lround(hoje - vence));
}

// For 1000 with a penalty of 20, daily interest of 1.50, 4 days late and a slip fee of 3: 1000 +
// 20 + 6 = 1026, plus 3 gives 1029. A settled title returns 0 before anything is added, the fee
// included.
double CalculaValorLiquido(const ValoresTitulo& t, db::DateTime Hoje) {
    if (t.Baixado) return 0;
    const db::DateTime hoje = Hoje.date();
    const double base = t.Abatimento > 0 ? t.Valor - t.Abatimento : t.Valor;
    const int atraso = DiasAtrasoTitulo(t.VencimentoOriginal, hoje);
    const double multa = atraso > 0 && t.Multa > 0 ? t.Multa : 0;
    // Simple interest: an amount per day times the days late. The fixed interest on the next line
    // is added whether the title is late or not.
    const double juros = atraso > 0 && t.MoraDiaria > 0 ? atraso * t.MoraDiaria : 0;
    const double fixo = t.ValorJuros > 0 ? t.ValorJuros : 0;
    const double bruto = base + multa + juros + fixo;
    double pontual = 0;
    // The limit day itself still earns the discount. A percentage is taken on the full value, not
    // on the value after the abatement: 2% of 1000 is 20 even when 100 is abated.
    if (t.DataDesconto && *t.DataDesconto >= hoje && t.Desconto > 0)
        pontual = t.DescontoPercentual ? t.Desconto / 100 * t.Valor : t.Desconto;
    double diario = 0;
    // Paid ahead of the original due date, the title earns one daily discount per day left: 0.50
    // with 10 days to go gives 5. On the due day it is already 0.
    if (t.VencimentoOriginal && *t.VencimentoOriginal > hoje && t.DescontoDiario > 0)
        diario = t.DescontoDiario * std::lround(*t.VencimentoOriginal - hoje);
    double liquido;
    // Without an abatement both discounts are taken. With one, a single discount applies and the
    // dated one goes first: a base of 900 with 20 dated and 5 daily gives 880.
    if (t.Abatimento <= 0) liquido = bruto - pontual - diario;
    else if (pontual <= 0) liquido = bruto - diario;
    else liquido = bruto - pontual;
    return t.TaxaBoleto + liquido;
}

// Replaces one character by one, so the length is kept: "Nº 12/É" becomes "N. 12/E". Characters
// outside the table, such as "ç", pass unchanged. The literals are read as UTF-8, so the source
// has to stay in that encoding.
QString NormalizaNumeroTitulo(const QString& Numero) {
    static const struct {
        const char* de;
        char para;
    } tabela[] = {{"$@^~ª´º`", '.'}, {"ÀÁÂÃÄ", 'A'}, {"ÈÉÊË", 'E'}, {"ÌÍÎÏ", 'I'}, {"ÒÓÔÕÖ", 'O'}, {"ÙÚÛÜ", 'U'},
                  {"àáâãä", 'a'}, {"èéêë", 'e'},  {"ìíîï", 'i'},  {"òóôõö", 'o'}, {"ùúûü", 'u'}};
    QString r = Numero;
    for (QChar& c : r)
        for (const auto& linha : tabela)
            if (QString::fromUtf8(linha.de).contains(c)) {
                // Writes through the reference into the copy; the break then stops the table
                // search, so a replaced character is not looked up again.
                c = QLatin1Char(linha.para);
                break;
            }
    return r;
}

std::vector<ItemOrigemTitulo> ItensOrigemDetalhe(bool UtilizaAcademico) {
    std::vector<ItemOrigemTitulo> r = {{"M", "Notas de Entradas"}, {"T", "Contratos"},   {"A", "Adiantamento"},
                                       {"D", "Outras Despesas"},   {"P", "Previsões"}};
    // Goes before "O" and "L", so the positions of those two depend on this flag: "O" is at index
    // 6 with it and 5 without. ItensOrigemTitulo has eight fixed places, so match the items by
    // letter and not by index.
    if (UtilizaAcademico) r.push_back({"C", "Acadêmico"});
    r.push_back({"O", "Conversão"});
    r.push_back({"L", "Folha Pagamento"});
    return r;
}

void RegraMultaPercentual(db::DataSet& t) {
    if (!emEdicaoValores(t)) return;
    // 2% on 1500 gives a penalty of 30. With a percentage of 0 the typed amount is left as it is.
    // The result follows VALOR only when the rule runs again, so a change of value needs another
    // call.
    if (t["JUROS_MULTA"].asFloat() > 0) t["MULTA"].setAsFloat(t["JUROS_MULTA"].asFloat() * t["VALOR"].asFloat() / 100);
}

void RegraMoraPercentual(db::DataSet& t) {
    if (!emEdicaoValores(t)) return;
    if (t["JUROS_MORA"].asFloat() > 0) {
        t["MORA_DIARIA"].setAsFloat(t["JUROS_MORA"].asFloat() * t["VALOR"].asFloat() / 100);
        // Daily interest replaces the fixed interest. RegraValorJuros does the reverse, so the
        // rule that runs last decides; call the one for the field just changed.
        if (t["MORA_DIARIA"].asFloat() != 0 && t["VALOR_JUROS"].asFloat() != 0) t["VALOR_JUROS"].setAsFloat(0);
    }
}

void RegraValorJuros(db::DataSet& t) {
    if (!emEdicaoValores(t)) return;
    if (t["VALOR_JUROS"].asFloat() != 0 && t["MORA_DIARIA"].asFloat() != 0) {
        t["MORA_DIARIA"].setAsFloat(0);
        // The percentage has to go as well. Left in place, the next RegraMoraPercentual would
        // rebuild the daily interest from it and clear the fixed interest just typed.
        t["JUROS_MORA"].setAsFloat(0);
    }
}

void RegraDescontoDiario(db::DataSet& t) {
    if (!emEdicaoValores(t)) return;
    if (t["DESCONTO_DIARIO"].asFloat() > 0 && t["DESCONTO"].asFloat() > 0) {
        t["DESCONTO"].setAsFloat(0);
        // The limit date belongs to the discount removed here and has no meaning without it.
        t["DATA_DESCONTO"].clear();
    }
}

// Tells whether the title has a dated discount, also outside an edit, when nothing is written. The
// answer stays true to the row because DESCONTO itself is not changed here.
bool RegraDesconto(db::DataSet& t) {
    const bool tem = t["DESCONTO"].asFloat() != 0;
    if (!emEdicaoValores(t)) return tem;
    if (tem) {
        if (t["DESCONTO_DIARIO"].asFloat() != 0) t["DESCONTO_DIARIO"].setAsFloat(0);
    } else {
        t["DATA_DESCONTO"].clear();
    }
    return tem;
}

// False when either date is missing, and equal days are accepted. It compares with the current due
// date, not the original one used for the delay.
bool DescontoAlemVencimento(const db::DataSet& t) {
    const std::optional<db::DateTime> vence = diaValores(t["DATA_VENCIMENTO"]);
    const std::optional<db::DateTime> desconto = diaValores(t["DATA_DESCONTO"]);
    return vence && desconto && *vence < *desconto;
}

// With a value of 100 and q = 5, index 1 gives VALOR_TOTAL 500 and VALOR_TITULO 100; any other
// index gives 100 and 500. The fields filled here are not among the columns the list writes, so
// they serve the row in memory. There is no state test: the row must already be open for change.
void ValoresNovoTituloMoeda(db::DataSet& t, double q, const db::Value& ValorCambio, const db::Value& CotacaoHoje) {
    const double valor = t["VALOR"].asFloat();
    if (t["CODIGO_INDICE"].asFloat() != 1) {
        t["VALOR_TOTAL"].setAsFloat(valor);
        t["VALOR_TITULO"].setAsFloat(valor * q);
    } else {
        t["VALOR_TOTAL"].setAsFloat(valor * q);
        t["VALOR_TITULO"].setAsFloat(valor);
    }
    t["VALOR_ATUALIZADO"].setAsFloat(valor * q);
    t["VALOR_ABERTO"].setAsFloat(valor);
    t["VALOR_CAMBIO"].setValue(ValorCambio);
    t["COTACAO_HOJE"].setValue(CotacaoHoje);
}

void ChecaPrazoMinimoVencimento(const db::DataSet& t) {
    // The select has no outer table and so returns exactly one row, which is why the fields are
    // read without an emptiness test.
    db::Query q;
    q.SQL().Add("select /*PRG #4044*/ coalesce((select p.dias_minimo_vencimento from orbek_fin.parametros p");
    q.SQL().Add("                              where p.codigo_empresa = :LOCAL::double precision), 0) as minimo,");
    q.SQL().Add("       exists (select 1 from orbek_fin.item_conversao_pagar i");
    q.SQL().Add("                where i.sequencial_titulo_destino = :CHAVE::double precision) as destino,");
    // The smallest minimum of the commitments of the title's stored cost rows (-1: none).
    q.SQL().Add("       (select coalesce(min(pe.dias_minimo_vencimento), -1)");
    q.SQL().Add("          from orbek_fin.custo_titulo_pagar c join orbek_fin.parametros_empenho pe");
    q.SQL().Add("            on pe.codigo_empenho = (c.codigo_empenho::bigint)::text");
    q.SQL().Add("         where c.sequencial_titulo_pagar = :CHAVE::double precision");
    q.SQL().Add("           and pe.codigo_empresa = :EMPRESA::double precision) as minimo_empenho");
    q.ParamByName("LOCAL").setValue(t["CODIGO_EMPRESA_LOCAL"].value());
    q.ParamByName("CHAVE").setValue(t["SEQUENCIAL_TITULO_PAGAR"].value());
    q.ParamByName("EMPRESA").setValue(t["CODIGO_EMPRESA"].value());
    q.Open();
    const double minimoEmpenho = q["MINIMO_EMPENHO"].asFloat();
    // The -1 separates "no commitment found" from a minimum of 0. A commitment minimum of 0
    // therefore overrides a company minimum of 5 and turns the check off.
    const double minimo = minimoEmpenho >= 0 ? minimoEmpenho : q["MINIMO"].asFloat();
    const std::optional<db::DateTime> vence = diaValores(t["DATA_VENCIMENTO"]);
    const std::optional<db::DateTime> emissao = diaValores(t["DATA_EMISSAO"]);
    // A missing date counts as a term of 0 days, which is refused whenever a minimum applies.
    const double dias = vence && emissao ? std::lround(*vence - *emissao) : 0;
    // A term equal to the minimum passes: with 5, a title due 5 days after its emission is
    // accepted and 4 days is refused. Titles produced by a conversion are exempt.
    if (minimo > 0 && dias < minimo && !q["DESTINO"].asBoolean())
        throw Refusal("O prazo de vencimento deve ser maior que " + db::Value(minimo).toString() + " dias!",
                      Refusal::Kind::Information);
}

std::string CifraMoeda(const db::Value& Indice) {
    db::Query q;
    q.SQL().Add("select /*PRG #4044*/ cifra from orbek_fin.indice where codigo_indice = :INDICE::double precision");
    q.ParamByName("INDICE").setValue(Indice);
    q.Open();
    return q.IsEmpty() ? std::string() : q.Fields(0).asString();
}

// Falls back to 1 when there is no rate, so an amount multiplied by the result stays unchanged
// instead of becoming 0.
double CotacaoIndice(const db::Value& Indice, db::DateTime Dia) {
    db::Query q;
    q.SQL().Add("select /*PRG #4044*/ orbek_fin.valor_indice(:INDICE::double precision, :HOJE::timestamp) as valor");
    q.ParamByName("INDICE").setValue(Indice);
    q.ParamByName("HOJE").setAsDateTime(Dia.date());
    q.Open();
    return q.IsEmpty() || q["VALOR"].isNull() ? 1 : q["VALOR"].asFloat();
}

// Loads the text and leaves the query closed; the caller has to bind sequencial and HOJE before
// opening it.
void ConfiguraBaixaTitulo(db::Query& Q_Baixa) {
    Q_Baixa.setName("Q_Baixa");
    Q_Baixa.SQL().BeginUpdate();
    Q_Baixa.SQL().Clear();
    for (const char* l : kSqlBaixaTitulo) Q_Baixa.SQL().Add(l);
    Q_Baixa.SQL().EndUpdate();
}

// Reversal rows are subtracted, so 100 paid and then reversed gives 0. Rows awaiting approval are
// included, unlike in valor_liquidado. The walk leaves the dataset at its end, so a caller that
// needs its position must restore it.
double SomaValorBrutoBaixas(db::DataSet& b) {
    double total = 0;
    for (b.First(); !b.Eof(); b.Next())
        total += b["ESTORNO"].asFloat() != 0 ? -b["VALOR_BRUTO"].asFloat() : b["VALOR_BRUTO"].asFloat();
    return total;
}

// A title can be tied to notes in two ways, by its own column or by rows of vencimentos_nota;
// either is enough.
bool TituloTemNotas(const db::Value& Chave) {
    db::Query q;
    q.SQL().Add("select /*PRG #4044*/ 1 from orbek_fin.titulo_pagar t");
    q.SQL().Add(" where t.sequencial_titulo_pagar = :CHAVE::double precision");
    q.SQL().Add("   and (t.sequencial_nota_entrada is not null or exists (select 1 from orbek_mat.vencimentos_nota v");
    q.SQL().Add("                 where v.sequencial_titulo_pagar = t.sequencial_titulo_pagar))");
    q.ParamByName("CHAVE").setValue(Chave);
    q.Open();
    return !q.IsEmpty();
}

// Removes both links that TituloTemNotas looks for, so both statements must run for it to answer
// false afterwards. No transaction is opened here; a caller that needs them to succeed or fail
// together has to provide one.
void DesvinculaNotasTitulo(const db::Value& Chave) {
    db::Query q;
    q.SQL().Add("update orbek_fin.titulo_pagar set sequencial_nota_entrada = null");
    q.SQL().Add(" where sequencial_titulo_pagar = :CHAVE::double precision");
    q.ParamByName("CHAVE").setValue(Chave);
    q.ExecSQL();
    db::Query v;
    v.SQL().Add("delete from orbek_mat.vencimentos_nota where sequencial_titulo_pagar = :CHAVE::double precision");
    v.ParamByName("CHAVE").setValue(Chave);
    v.ExecSQL();
}

} // namespace orbek
