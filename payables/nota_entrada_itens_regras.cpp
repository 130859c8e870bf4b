/*
 * Answers what a tax code means for the incoming note dialogs: which fields open, which values are
 * preset and which description goes beside a code. The rule functions are plain arithmetic and
 * comparisons on tax numbers, while the look-ups read the database through db::Query or
 * BuscaCampo. TipoTributacaoSituacao supplies the tax type that SituacaoTributada and
 * PisCofinsAberto judge. The functions here keep no state between calls, so they can be called in
 * any order.
 */
#include "payables/nota_entrada_itens_regras.h"

#include "frame/u_orbek.h"

namespace orbek {

namespace {

std::string texto(const db::Value& v) { return v.isNullOrEmpty() ? std::string() : v.toString(); }

const char* tabela(TabelaSituacao t) {
    switch (t) {
    case TabelaSituacao::Icms: return "orbek_fis.situacao_tributaria";
    case TabelaSituacao::Ipi: return "orbek_fis.situacao_tributaria_ipi";
    case TabelaSituacao::PisCofinsEntrada: return "orbek_fis.situacao_tributaria_pis_cofins";
    }
    // Reached only by a value outside the three enumerators; a new one needs its own case, or the
    // query built from it has no table name.
    return "";
}

// Only entry situations count for PIS/COFINS.
const char* condicao(TabelaSituacao t) { return t == TabelaSituacao::PisCofinsEntrada ? "operacao = 'E'" : ""; }

} // namespace

// Nothing is rounded here: 33.33 at 1.65 percent gives 0.549945, so a caller that needs cents must
// round.
double ValorPercentual(double Valor, double Percentual) { return Valor * Percentual / 100; }

bool SituacaoTributada(double CodigoTipoTributacao) { return CodigoTipoTributacao == 1; }

// Not the same test as SituacaoTributada: type 3 leaves PIS/COFINS open but counts as not taxed
// for ICMS and IPI.
bool PisCofinsAberto(double CodigoTipoTributacao) { return CodigoTipoTributacao != 2; }

std::optional<double> TipoTributacaoSituacao(TabelaSituacao Tabela, const std::string& Codigo) {
    if (Codigo.empty()) return std::nullopt;
    db::Query q;
    // The table and condition are fixed literals from the helpers above, so only the typed code
    // travels as a parameter. For PisCofinsEntrada the added condition makes a code whose operacao
    // is not E come back as unknown.
    q.SQL().setText(std::string("select /*PRG# 3337*/ codigo_tipo_tributacao from ") + tabela(Tabela) +
                    " where codigo_situacao_tributaria = :codigo::varchar" +
                    (*condicao(Tabela) ? std::string(" and ") + condicao(Tabela) : std::string()));
    q.ParamByName("codigo").setAsString(Codigo);
    q.Open();
    if (q.IsEmpty()) return std::nullopt;
    return q.Fields(0).asFloat();
}

EstadoTributacao AbilitaDesabilita(int TipoImposto, int TipoTributacao) {
    EstadoTributacao e;
    e.Substituicao = TipoImposto == 1;
    // The type is corrected first because the switch works on the corrected value. An IPI line (2)
    // arriving with type 5 becomes type 1, so it opens rate and value and clears the corresponding
    // rate; an ICMS line (1) keeps type 5, with the rate locked and the value open.
    e.TipoTributacao = (TipoImposto != 1 && TipoTributacao == kSubstituicao) ? kTributado : TipoTributacao;
    switch (e.TipoTributacao) {
    case kTributado:
        e.Aliquota = e.Valor = true;
        e.Correspondente = false;
        e.LimpaCorrespondente = true;
        break;
    case kSubstituicao:
        e.Aliquota = false;
        e.Valor = true;
        e.Correspondente = false;
        break;
    // Any number other than 1 and 5 lands here, so an unknown type locks and zeroes the rate and
    // value too.
    default:  // exempt, other, difference
        e.Aliquota = e.Valor = false;
        e.ZeraAliquotaValor = true;
        e.Correspondente = true;
        break;
    }
    return e;
}

bool ImpostoReservadoNfe(double TipoImposto) {
    // SqlPesquisaImpostosPais repeats this list in its SQL; change both together, or the search
    // would offer a tax that this test reports as reserved.
    for (double t : {1.0, 2.0, 3.0, 4.0, 11.0})
        if (TipoImposto == t) return true;
    return false;
}

bool ImpostoValorDigitado(double TipoImposto) { return TipoImposto == 5 || TipoImposto == 6; }

SaidaImpostoOutra RegraImpostoOutra(double TipoImposto, double ValorTotalNota) {
    // An unset optional means the rule imposes nothing. With a total of 1500, type 7 gives Base
    // 1500 and no Aliquota, type 5 gives Aliquota 0 and an open value, and type 8 leaves both
    // optionals unset.
    SaidaImpostoOutra s;
    if (TipoImposto == 7) s.Base = ValorTotalNota;
    if (ImpostoValorDigitado(TipoImposto)) {
        s.Aliquota = 0;
        s.ValorAberto = true;
    }
    return s;
}

const char* const kSqlPesquisaUnidade =
    "select /*PRG# 3337*/ codigo_unidade_medida as \"Código\", descricao as \"Unidade de Medida\""
    "  from orbek_mat.unidade_medida";
const char* const kSqlPesquisaClassificacao =
    "select /*PRG# 3337*/ codigo_classificacao as \"Código\", substr(descricao, 1, 254) as \"Descrição\""
    "  from orbek_fis.classificacao_fiscal";
const char* const kSqlPesquisaSituacaoIcms =
    "select /*PRG# 3337*/ codigo_situacao_tributaria as \"Código\", descricao as \"Descrição\""
    "  from orbek_fis.situacao_tributaria";
const char* const kSqlPesquisaSituacaoIpi =
    "select /*PRG# 3337*/ codigo_situacao_tributaria as \"Código\", descricao as \"Descrição\""
    "  from orbek_fis.situacao_tributaria_ipi";
const char* const kSqlPesquisaBaseCredito =
    "select /*PRG# 3337*/ codigo_credito as \"Código\", descricao as \"Descrição\""
    "  from orbek_fis.base_credito_pis_cofins order by codigo_credito";
const char* const kSqlPesquisaTipoCredito =
    "select /*PRG# 3337*/ codigo_credito as \"Código\", descricao as \"Descrição\""
    "  from orbek_fis.tipo_credito_pis_cofins order by codigo_credito";
// Carries the same operacao filter as TipoTributacaoSituacao and DescricaoSituacao, so a code
// picked here also passes theirs.
const char* const kSqlPesquisaSituacaoPisCofins =
    "select /*PRG# 3337*/ codigo_situacao_tributaria as \"Código\", substr(descricao, 1, 254) as \"Descrição\""
    "  from orbek_fis.situacao_tributaria_pis_cofins where operacao = 'E' order by codigo_situacao_tributaria";
const char* const kSqlPesquisaEspecieGado =
    "select /*PRG# 3337*/ id_especie_gado as \"Código\", descricao as \"Espécie Gado\", sexo as \"Sexo\""
    "  from orbek_pec.especie_gado";

std::string SqlPesquisaImpostosPais(bool SemReservados) {
    return std::string("select /*PRG# 3337*/ t.codigo_tipo_imposto as \"Código\", t.descricao as \"Nome\""
                       "  from orbek_fis.tipo_imposto t"
                       "  join orbek_fis.pais_tipo_imposto pt on pt.codigo_tipo_imposto = t.codigo_tipo_imposto"
                       "  join orbek_fis.pais p on p.id_pais = pt.id_pais"
                       " where p.codigo_pais = :codigo_pais::double precision and t.entrada = 1") +
           (SemReservados ? " and t.codigo_tipo_imposto not in (1, 2, 3, 4, 11)" : "") +
           " order by t.codigo_tipo_imposto";
}

std::string DescricaoUnidade(const std::string& Codigo) {
    return texto(BuscaCampo("orbek_mat.unidade_medida", "descricao", "codigo_unidade_medida", {}, db::Value(Codigo)));
}

std::string DescricaoClassificacao(const std::string& Codigo) {
    if (Codigo.empty()) return {};
    return texto(BuscaCampo("orbek_fis.classificacao_fiscal", "descricao", "codigo_classificacao", {}, db::Value(Codigo)));
}

std::string DescricaoSituacao(TabelaSituacao Tabela, const std::string& Codigo) {
    if (Codigo.empty()) return {};
    if (Tabela == TabelaSituacao::PisCofinsEntrada)
        return texto(BuscaCampo(tabela(Tabela), "descricao", "codigo_situacao_tributaria", "operacao = 'E'", db::Value(Codigo)));
    return texto(BuscaCampo(tabela(Tabela), "descricao", "codigo_situacao_tributaria", {}, db::Value(Codigo)));
}

std::string DescricaoBaseCredito(const std::string& Codigo) {
    if (Codigo.empty()) return {};
    return texto(BuscaCampo("orbek_fis.base_credito_pis_cofins", "descricao", "codigo_credito", {}, db::Value(Codigo)));
}

std::string DescricaoTipoCredito(const std::string& Codigo) {
    if (Codigo.empty()) return {};
    return texto(BuscaCampo("orbek_fis.tipo_credito_pis_cofins", "descricao", "codigo_credito", {}, db::Value(Codigo)));
}

std::string NomeImposto(double TipoImposto) {
    return texto(BuscaCampo("orbek_fis.tipo_imposto", "descricao", "codigo_tipo_imposto", {}, db::Value(TipoImposto)));
}

std::optional<EspecieGadoItem> BuscaEspecieGado(double IdEspecieGado) {
    db::Query q;
    // The left join keeps a species that has no matching unit; an inner join would drop it and the
    // function would report it as unknown.
    q.SQL().setText("select /*PRG# 3337*/ g.descricao, g.codigo_unidade_medida, u.descricao as descricao_unidade"
                    "  from orbek_pec.especie_gado g"
                    "  left join orbek_mat.unidade_medida u on u.codigo_unidade_medida = g.codigo_unidade_medida"
                    " where g.id_especie_gado = :especie::double precision");
    q.ParamByName("especie").setAsFloat(IdEspecieGado);
    q.Open();
    if (q.IsEmpty()) return std::nullopt;
    return EspecieGadoItem{q["DESCRICAO"].asString(), q["CODIGO_UNIDADE_MEDIDA"].asString(),
                           q["DESCRICAO_UNIDADE"].asString()};
}

} // namespace orbek
