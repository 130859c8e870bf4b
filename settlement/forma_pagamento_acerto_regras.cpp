/*
 * Computes and checks the payment lines of a settlement and its occurrences (debits and credits),
 * and builds the queries that list them. The database is read through select statements only;
 * results go back as return values, in the LinhaPagamento passed by reference, or in the fields of
 * the data set's current row, and posting is left to the caller. Percentages, values and stored
 * sums are plain doubles, so the limits are tested after rounding to two decimals. A line is
 * completed from sums its caller has already put in LinhaPagamento, while an occurrence is
 * completed by looking its code up in the catalogue. Some rules stop the operation by throwing
 * Refusal, others hand back a text, an enum or a bool for the caller to act on.
 */
#include "settlement/forma_pagamento_acerto_regras.h"

#include "frame/rotinas.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "settlement/consulta_acerto.h"

#include <algorithm>
#include <cctype>

namespace orbek {

namespace {

double centavosFp(double v) { return Arredonda(v, 2); }

// An empty string counts as blank too, since all_of is true on an empty range. The unsigned char
// parameter matters: isspace is undefined for the negative values that accented bytes have where
// char is signed.
bool vazioFp(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

} // namespace

// ---- The line dialog ----

double ValorPelaPorcentagem(double Porcentagem, double Base, double Ocorrencia) {
    // The percentage applies to the base with the occurrences added: 50% of a base of 1000 with
    // occurrences of 100 gives 550.00.
    return centavosFp(Porcentagem * (Base + Ocorrencia) / 100);
}

// Transfer wins over the term, whatever the days are. Beyond that only a term above 10 days takes
// EmpenhoAPrazo: 11 does, while 10, null or empty days take EmpenhoAVista.
db::Value EmpenhoPadraoLinha(bool Transferencia, const db::Value& Dias, const db::Value& EmpenhoTransferencia,
                             const db::Value& EmpenhoAVista, const db::Value& EmpenhoAPrazo) {
    if (Transferencia) return EmpenhoTransferencia;
    if (!Dias.isNullOrEmpty() && Dias.toDouble() > 10) return EmpenhoAPrazo;
    return EmpenhoAVista;
}

db::DateTime DiaUtilOuData(double Empresa, const db::DateTime& Data) {
    db::Query q;
    AbreConsultaAcerto(q,
                       "select pkg_financeiro.dia_util(:EMPRESA::double precision, :DATA::timestamp) as data",
                       {{"EMPRESA", db::Value(Empresa)}, {"DATA", db::Value(Data)}});
    // With no answer from the database the date given is kept, so callers get back a date in every
    // case.
    if (q.IsEmpty() || q.FieldByName("DATA").isNull()) return Data;
    return q.FieldByName("DATA").asDateTime();
}

// The result is not rounded, and a Liquido of 0 gives no value instead of a division by zero. 250
// of 1000 gives 25.
std::optional<double> PorcentagemPeloValor(double Valor, double Liquido) {
    if (Liquido == 0) return std::nullopt;
    return Valor * 100 / Liquido;
}

// Sums every line of the settlement, whatever its situation or note; SomaPorcentagemLinhas is the
// narrower sum.
double SomaPorcentagemAcerto(double IdAcerto) {
    return NumeroConsultaAcerto("select nvl(sum(percentagem), 0) from orbek_pec.acerto_forma_pagamento"
                                " where id_acerto = :ID::double precision",
                                {{"ID", db::Value(IdAcerto)}});
}

// The stored sum already holds the old percentage of an existing line, so that is taken out before
// the typed one goes in: 100 stored, 40 before and 30 typed give 90. A new line has nothing to
// take out.
double TotalPorcentagemOutroAcerto(double SomaGravada, bool NovaLinha, double Anterior, double Digitada) {
    return NovaLinha ? SomaGravada + Digitada : SomaGravada - Anterior + Digitada;
}

// ---- Commitments and accounts ----

SituacaoEmpenho LeSituacaoEmpenho(const std::string& CodigoTexto) {
    SituacaoEmpenho s;
    db::Query q;
    // The code arrives as typed text. The case casts it only when it is 1 to 15 digits after
    // trimming; other text becomes null, which matches no row, where a bare cast would raise a
    // database error. Up to 15 digits also stay exact in a double. A null ativo or
    // tipo_empenho_financeiro reads as 1, so only an explicit 0 disqualifies.
    AbreConsultaAcerto(q,
                       "select nvl(ativo, 1) as ativo, nvl(tipo_empenho_financeiro, 1) as tipo_empenho_financeiro"
                       "  from orbek_ger.empenho where codigo_empenho ="
                       "   case when trim(cast(:CODIGO as text)) ~ '^[0-9]{1,15}$' then trim(cast(:CODIGO as text))::double precision end",
                       {{"CODIGO", db::Value(CodigoTexto)}});
    if (q.IsEmpty()) return s;
    s.Existe = true;
    s.Ativo = q.FieldByName("ATIVO").asFloat();
    s.Financeiro = q.FieldByName("TIPO_EMPENHO_FINANCEIRO").asFloat();
    return s;
}

// An empty text means no refusal, and a commitment that was not found gets it too, so callers who
// care must look at Existe. When both flags are 0 the inactive message is the one given.
std::string RecusaEmpenho(const SituacaoEmpenho& s) {
    if (!s.Existe) return {};
    if (s.Ativo == 0) return kMsgEmpenhoDesativado;
    if (s.Financeiro == 0) return kMsgEmpenhoNaoFinanceiro;
    return {};
}

std::string SqlPesquisaEmpenho(bool Unificado) {
    std::string sql =
        "select /*PRG# 3312*/ e.codigo_empenho as \"Código\", e.descricao as \"Descrição\""
        "  from orbek_ger.empenho e";
    // The unified form adds the :EMPRESA parameter and restricts the list to commitments whose
    // account belongs to the company, or to one that has it as a branch, and for which
    // possui_filhos gives 0. ParametrosPesquisaEmpenho must be called with the same flag so that
    // the parameters match the text.
    if (Unificado)
        sql += " join orbek_fis.conta_contabil cc on cc.conta = e.codigo_empenho"
               "  and (cc.codigo_empresa = :EMPRESA::double precision"
               "       or cc.codigo_empresa in (select f.codigo_empresa from orbek_fis.filial f"
               "                                 where f.codigo_empresa_filial = :EMPRESA::double precision))"
               "  and pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 0";
    sql += " where e.codigo_grupo_empenho = cast(:GRUPO as double precision)"
           "   and nvl(e.ativo, 1) = 1 and nvl(e.tipo_empenho_financeiro, 1) = 1";
    return sql;
}

ParametrosPesquisa ParametrosPesquisaEmpenho(bool Unificado, const db::Value& Grupo, double Empresa) {
    // An empty group is bound as null; the equality in the query is then never true and the search
    // lists nothing, where casting an empty text to a number would fail.
    ParametrosPesquisa p{{"GRUPO", Grupo.isNullOrEmpty() ? db::Value() : db::Value(Grupo.toString())}};
    if (Unificado) p.emplace_back("EMPRESA", db::Value(Empresa));
    return p;
}

// Applies the conditions of the unified search to one code, without the group. Keep the two in
// step, or the search could offer a commitment that this check rejects.
bool ContaContabilValida(double CodigoEmpenho, double Empresa) {
    return NumeroConsultaAcerto(
               "select count(*) from orbek_ger.empenho e"
               "  join orbek_fis.conta_contabil cc on cc.conta = e.codigo_empenho"
               " where e.codigo_empenho = :CODIGO::double precision"
               "   and nvl(e.ativo, 1) = 1 and nvl(e.tipo_empenho_financeiro, 1) = 1"
               "   and (cc.codigo_empresa = :EMPRESA::double precision"
               "        or cc.codigo_empresa in (select f.codigo_empresa from orbek_fis.filial f"
               "                                  where f.codigo_empresa_filial = :EMPRESA::double precision))"
               "   and pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 0",
               {{"CODIGO", db::Value(CodigoEmpenho)}, {"EMPRESA", db::Value(Empresa)}}) > 0;
}

// ---- The lines of a settlement's note ----

std::string SqlLinhasPagamentoAcerto() {
    // The cash of a due date: the day's available cash of the company, plus the order's own
    // instalments of the same form and date, less the settlement's later lines of that date.
    return "select /*PRG# 3312*/ x.*,"
           " (case when nvl(x.valor, 0) <= x.caixa_disponivel then 'OK' else 'Excedido' end)::varchar(15) as status_cx"
           " from (select f.id_acerto_forma_pagamento, f.id_acerto, f.codigo_forma_pagamento,"
           " fp.descricao as \"Forma Pagamento\", f.sequencial_especie_titulo, et.codigo_especie as \"Especie Titulo\","
           " et.descricao as \"Descrição Espécie Titulo\", trunc(f.data) as data, f.percentagem,"
           " f.sequencial_titulo_pagar, f.codigo_empenho, em.descricao as \"Empenho\", f.situacao_pagamento, fp.dias,"
           " nvl(f.valor, 0) + nvl(f.valor_adiantamento, 0) - nvl(f.valor_ocorrencia, 0) as valor_bruto,"
           " nvl(f.valor_adiantamento, 0) as valor_adiantamento, nvl(f.valor_ocorrencia, 0) as valor_ocorrencia, f.valor,"
           " case when nvl(p.soma_devolucao_nota_entrada, 0) = 1 then nvl(f.valor_abatimento_dev, 0) else 0 end"
           "   as valor_abatimento_dev,"
           " nvl(f.valor, 0) - case when nvl(p.soma_devolucao_nota_entrada, 0) = 1 then nvl(f.valor_abatimento_dev, 0)"
           "   else 0 end as valor_liquido,"
           " f.sequencial_nota_entrada, fp.tipo,"
           " nvl((select max(ac.caixa_disponivel) from orbek_pec.alcada_compra_diaria ac"
           "       where ac.codigo_empresa = c.codigo_empresa and trunc(ac.data) = trunc(f.data)), 0)"
           " + nvl((select sum(case when nvl(o.valor_parcela, 0) = 0 then nvl(c.valor_total, 0) * nvl(o.porcentagem, 0) / 100"
           "                     else o.valor_parcela end)"
           "         from orbek_pec.forma_pagamento_ordem_compra o"
           "        where o.id_ordem_compra_gado = c.id_ordem_compra_gado"
           "          and o.codigo_forma_pagamento = f.codigo_forma_pagamento and trunc(o.data) = trunc(f.data)), 0)"
           " - nvl((select sum(nvl(g.valor, 0)) from orbek_pec.acerto_forma_pagamento g"
           "        where g.id_acerto = f.id_acerto and trunc(g.data) = trunc(f.data)"
           "          and g.id_acerto_forma_pagamento > f.id_acerto_forma_pagamento), 0) as caixa_disponivel"
           "  from orbek_pec.acerto_forma_pagamento f"
           "  join orbek_pec.acerto a on a.id_acerto = f.id_acerto"
           "  join orbek_pec.ordem_compra_gado c on c.id_ordem_compra_gado = a.id_ordem_compra_gado"
           "  left join orbek_pec.parametros p on p.codigo_empresa = c.codigo_empresa"
           "  left join orbek_mat.forma_pagamento fp on fp.codigo_forma_pagamento = f.codigo_forma_pagamento"
           "  left join orbek_fin.especie_titulo et on et.sequencial_especie_titulo = f.sequencial_especie_titulo"
           "  left join orbek_ger.empenho em on em.codigo_empenho = f.codigo_empenho"
           " where f.id_acerto = :ID_ACERTO::double precision and f.situacao_pagamento = 'C'"
           "   and (:ID_ACERTO_NOTA_FISCAL::double precision = 0 or f.sequencial_nota_entrada is null"
           "        or f.sequencial_nota_entrada = (select n.sequencial_nota_entrada from orbek_pec.acerto_nota_fiscal n"
           "                                         where n.id_acerto_nota_fiscal = :ID_ACERTO_NOTA_FISCAL::double precision))"
           ") x order by x.data, x.id_acerto_forma_pagamento";
}

namespace {

// The column name is spliced into the statement, so pass constants only, as the two callers below
// do. A null Nota selects the lines without a note: the equality alone would never match null,
// hence the second condition. Only lines in situation 'C' count.
double somaLinhasFp(const char* coluna, double IdAcerto, const db::Value& Nota) {
    const std::string sql = std::string("select nvl(sum(") + coluna +
                            "), 0) from orbek_pec.acerto_forma_pagamento"
                            " where id_acerto = :ID::double precision and situacao_pagamento = 'C'"
                            "   and (sequencial_nota_entrada = :NOTA::double precision"
                            "        or (:NOTA::double precision is null and sequencial_nota_entrada is null))";
    return NumeroConsultaAcerto(sql.c_str(), {{"ID", db::Value(IdAcerto)}, {"NOTA", Nota}});
}

} // namespace

double SomaPorcentagemLinhas(double IdAcerto, const db::Value& Nota) { return somaLinhasFp("percentagem", IdAcerto, Nota); }
double SomaValorLinhas(double IdAcerto, const db::Value& Nota) { return somaLinhasFp("valor", IdAcerto, Nota); }

// For an existing line SomaPorcentagem must include its stored percentage, which is subtracted
// here; for a new one it must not include the line.
void VerificaTetoPorcentagem(const LinhaPagamento& l) {
    const double total = l.Nova ? l.SomaPorcentagem + l.Porcentagem
                                : l.SomaPorcentagem - l.PorcentagemAnterior + l.Porcentagem;
    // Rounding first keeps floating-point residue from refusing lines that add up to exactly 100,
    // such as 33.33, 33.33 and 33.34. A total of 100.01 is refused.
    if (centavosFp(total) > 100) throw Refusal(kMsgPorcentagem100, Refusal::Kind::Information);
}

// A changed percentage drives the value; otherwise the value is checked against the base and, if
// it changed, drives the percentage. With neither changed the line passes through both checks and
// keeps its figures, and PartesCalculadas is not set here.
void CompletaLinhaPagamento(LinhaPagamento& l) {
    VerificaTetoPorcentagem(l);

    // The line takes its share of the settlement's advance and occurrences by percentage: 25% of
    // an advance of 400 is 100. It reads l.Porcentagem when called, so the percentage must be
    // final by then.
    const auto partes = [&l] {
        l.ValorAdiantamento = l.Porcentagem * l.AdiantamentoAcerto / 100;
        l.ValorOcorrencia = l.Porcentagem * l.OcorrenciaAcerto / 100;
        l.PartesCalculadas = true;
    };
    if (l.NewPorcentagem != l.OldPorcentagem) {
        partes();
        l.Valor = ValorPelaPorcentagem(l.Porcentagem, l.Base, l.OcorrenciaAcerto);
        // Returning here means the base check below is not applied to a value that was derived
        // from the percentage.
        return;
    }
    // A line with an occurrence is tested by its share of the base alone, because its value also
    // carries the occurrence. With base 1000, occurrences of 100 and 50%, Valor is 550 but 500 is
    // tested.
    const double testado = l.ValorOcorrenciaLinha != 0 ? centavosFp(l.Porcentagem * l.Base / 100) : l.Valor;
    // The line's previous value leaves the sum before the tested one enters. With base 1000, a sum
    // of 900, 300 before and 400 now, the total is exactly 1000 and passes; 400.01 is refused.
    if (l.Base < centavosFp(l.SomaValor - l.ValorAnterior + testado)) throw Refusal(kMsgValorUltrapassou);
    if (l.Valor != l.ValorAnterior) {
        // A typed value gives the percentage (none can be derived from a base of 0).
        if (l.Base != 0) l.Porcentagem = centavosFp(testado * 100 / l.Base);
        // Must follow the new percentage, since the parts are computed from it. With a base of 0
        // they use the percentage the line already had.
        partes();
    }
}

// ---- Occurrences ----

FaltaOcorrencia VerificaCamposOcorrencia(const std::string& Data, const std::string& Codigo,
                                         const std::string& Observacao) {
    // This test has to come first, or a wholly blank row would be reported as lacking its date.
    // After it the first gap found is returned, in the order date, code, observation.
    if (vazioFp(Data) && vazioFp(Codigo) && vazioFp(Observacao)) return FaltaOcorrencia::Descartar;
    if (vazioFp(Data)) return FaltaOcorrencia::Data;
    if (vazioFp(Codigo)) return FaltaOcorrencia::Codigo;
    if (vazioFp(Observacao)) return FaltaOcorrencia::Observacao;
    return FaltaOcorrencia::Nada;
}

const char* MensagemFaltaOcorrencia(FaltaOcorrencia f) {
    switch (f) {
    case FaltaOcorrencia::Data: return kMsgOcorrenciaSemData;
    case FaltaOcorrencia::Codigo: return kMsgOcorrenciaSemCodigo;
    case FaltaOcorrencia::Observacao: return kMsgOcorrenciaSemObservacao;
    // Covers Nada and Descartar, which have no message; CompletaOcorrencia deals with both before
    // asking for a text.
    default: return "";
    }
}

std::string DescricaoTipoOcorrencia(const std::string& Tipo) {
    if (Tipo == "D") return "Débito";
    if (Tipo == "C") return "Crédito";
    if (Tipo == "M") return "Demonstrativo";
    // An unknown type is shown as it is stored.
    return Tipo;
}

OcorrenciaCatalogo LeOcorrenciaCatalogo(const std::string& Codigo) {
    OcorrenciaCatalogo o;
    db::Query q;
    // As for commitments, text that is not 1 to 15 digits becomes null and finds nothing, so a
    // mistyped code ends as not found instead of a database error.
    AbreConsultaAcerto(q,
                       "select descricao, tipo from orbek_pec.ocorrencia"
                       " where codigo_ocorrencia = case when trim(cast(:CODIGO as text)) ~ '^[0-9]{1,15}$'"
                       "                                then trim(cast(:CODIGO as text))::double precision end",
                       {{"CODIGO", db::Value(Codigo)}});
    if (q.IsEmpty()) return o;
    o.Existe = true;
    o.Descricao = q.FieldByName("DESCRICAO").asString();
    o.Tipo = q.FieldByName("TIPO").asString();
    o.DescricaoTipo = DescricaoTipoOcorrencia(o.Tipo);
    return o;
}

// Checks the current row and fills its description and type from the catalogue, overwriting what
// was there. The fields are written only after every check has passed, so a refusal leaves the row
// as typed.
OcorrenciaCatalogo CompletaOcorrencia(db::DataSet& ds) {
    const FaltaOcorrencia falta = VerificaCamposOcorrencia(
        ds.FieldByName("DATA").isNull() ? std::string() : ds.FieldByName("DATA").asString(),
        ds.FieldByName("CODIGO_OCORRENCIA").asString(), ds.FieldByName("OBSERVACAO").asString());
    if (falta == FaltaOcorrencia::Descartar) {
        // Nothing typed: the row is dropped without a word.
        ds.Cancel();
        // Abort has to leave the function: if it returned, the next test would throw a Refusal
        // with an empty message.
        Abort();
    }
    if (falta != FaltaOcorrencia::Nada) throw Refusal(MensagemFaltaOcorrencia(falta), Refusal::Kind::Warning, "Atenção");
    const OcorrenciaCatalogo o = LeOcorrenciaCatalogo(ds.FieldByName("CODIGO_OCORRENCIA").asString());
    if (!o.Existe) throw Refusal(kMsgOcorrenciaNaoCadastrada, Refusal::Kind::Warning, "Atenção");
    ds.FieldByName("DESCRICAO").setAsString(o.Descricao);
    ds.FieldByName("TIPO").setAsString(o.Tipo);
    ds.FieldByName("DESCRICAO_TIPO").setAsString(o.DescricaoTipo);
    return o;
}

// The lenient counterpart of CompletaOcorrencia: it throws no Refusal of its own. A blank code
// returns true and an unknown one false, both leaving the fields untouched.
bool PreencheOcorrenciaPeloCodigo(db::DataSet& ds) {
    const std::string codigo = ds.FieldByName("CODIGO_OCORRENCIA").asString();
    if (codigo.find_first_not_of(' ') == std::string::npos) return true;
    const OcorrenciaCatalogo o = LeOcorrenciaCatalogo(codigo);
    if (!o.Existe) return false;
    ds.FieldByName("DESCRICAO").setAsString(o.Descricao);
    ds.FieldByName("TIPO").setAsString(o.Tipo);
    ds.FieldByName("DESCRICAO_TIPO").setAsString(o.DescricaoTipo);
    return true;
}

double SaldoOutrasOcorrencias(const db::Value& IdAcertoNotaFiscal, const db::Value& IdOcorrenciaAcerto) {
    // Credits add, debits subtract and other types count as 0. The occurrence being edited is left
    // out so that its new value can be weighed against the rest. A null id, as for a row not yet
    // saved, becomes -1; comparing with null would exclude every row and give 0.
    return NumeroConsultaAcerto(
        "select nvl(sum(case o.tipo when 'C' then nvl(oa.valor, 0) when 'D' then -nvl(oa.valor, 0) else 0 end), 0)"
        "  from orbek_pec.ocorrencia_acerto oa join orbek_pec.ocorrencia o on o.codigo_ocorrencia = oa.codigo_ocorrencia"
        " where oa.id_acerto_nota_fiscal = :NOTA::double precision"
        "   and oa.id_ocorrencia_acerto <> nvl(:ID::double precision, -1)",
        {{"NOTA", IdAcertoNotaFiscal}, {"ID", IdOcorrenciaAcerto}});
}

bool SaldoOcorrenciaNegativo(double SaldoOutras, const std::string& Tipo, double Valor, double ValorNota) {
    const double saldo = Tipo == "D" ? SaldoOutras - Valor : SaldoOutras + Valor;
    // A negative balance is accepted as long as the note's value covers it. With others at 50 and
    // a debit of 200 the balance is -150: a note of 150 gives 0 and passes, one of 100 gives -50
    // and returns true. The first condition matters when ValorNota is itself negative, as a
    // balance of 0 or more then still returns false.
    return saldo < 0 && ValorNota + saldo < 0;
}

} // namespace orbek
