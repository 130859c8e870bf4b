/*
 * Holds the rules and statements behind saving an incoming note: numbering, acceptance checks,
 * totals and tax generation. Functions named Recusa and ValidaNaturezaOperacao answer with the
 * refusal text, empty meaning accepted, and leave showing it to the caller. For totals,
 * LeEntradaTotais gathers the figures from the database and CalculaTotais works on them without
 * any access of its own. GravaNotaEntrada ties the save together in one transaction: number, note,
 * taxes, the caller's last step, commit. No state is kept between calls; what they share is the
 * database connection, which has to be handed on for a step to belong to the caller's transaction.
 */
#include "payables/nota_entrada_regras.h"

#include "frame/numeracao_nota.h"
#include "frame/rotinas.h"
#include "frame/u_orbek.h"

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace orbek {

namespace {

// One statement with its values bound by name, opened on Banco (null: "Data_Base").
using NeParametro = ParametrosConsulta::value_type;
// The connection has to be set before AbreConsulta opens the query. Handing over the one that
// holds the open transaction lets the statement see rows not yet committed there.
void neAbre(db::Query& q, db::Database* Banco, const std::string& Sql, const ParametrosConsulta& Params) {
    if (Banco) q.setDatabase(Banco);
    AbreConsulta(q, Sql, Params);
}

} // namespace

// Joins a transaction that is already open, in which case commit and rollback stay with whoever
// opened it and an exception simply passes through. Otherwise it opens its own, commits after
// Passo, and rolls back on failure. This lets the same procedure call run alone or as one step of
// GravaNotaEntrada.
void ExecutaNaTransacao(db::Database* Banco, const std::function<void(db::Database&)>& Passo) {
    // This query runs no statement; it serves to find the default database when Banco is null.
    db::Query q;
    if (Banco) q.setDatabase(Banco);
    db::Database& banco = *q.database();
    if (banco.InTransaction()) {
        Passo(banco);
        return;
    }
    banco.StartTransaction();
    try {
        Passo(banco);
        banco.Commit();
    } catch (...) {
        // A failing Commit may already have ended the transaction, so the state is tested before
        // rolling back. The original exception then goes on to the caller.
        if (banco.InTransaction()) banco.Rollback();
        throw;
    }
}

// ---- Numbering ----

ParametrosVendaNota LeParametrosVendaNota(double Empresa) {
    db::Query q;
    neAbre(q, nullptr,
           "select /*PRG# 3337*/ p.* from orbek_ven.parametros p where p.codigo_empresa = :empresa::double precision",
           {{"empresa", Empresa}});
    ParametrosVendaNota v;
    // A company without a parameter row gets the structure's default values, not an error.
    if (q.IsEmpty()) return v;
    v.UtilizaNfe = q["UTILIZA_NFE"].asFloat();
    v.TipoAmbiente = q["IDENTIFICACAO_AMBIENTE_NFE"].asFloat();
    v.ControlaNumeracaoNota = q["CONTROLA_NUMERACAO_NOTA"].asFloat();
    v.SerieMateriaPrima = q["SERIE_MATERIA_PRIMA"].asString();
    v.EspecieMateriaPrima = q["ESPECIE_MATERIA_PRIMA"].asString();
    v.SerieDevMateriaPrima = q["SERIE_DEV_MATERIA_PRIMA"].asString();
    v.EspecieDevMateriaPrima = q["ESPECIE_DEV_MATERIA_PRIMA"].asString();
    return v;
}

// Outgoing and incoming notes of the same company, species and series draw on one sequence, so the
// higher maximum of the two counts: 120 outgoing and 125 incoming give 126, which then passes
// through PulaNumeroRedondo. Incoming notes count with origin D or F, or with any origin in series
// 6. A series without notes starts from 1. Gaps are not refilled. It takes no lock, so outside
// NumeroNotaNaGravacao the number is a proposal that another save may use first.
double ProximoNumeroSerie(double Empresa, const std::string& Especie, const std::string& Serie, db::Database* Banco) {
    db::Query q;
    neAbre(q, Banco,
           "select /*PRG# 3337*/ nvl(max(n), 0) + 1 as numero from ("
           " select max(s.nota_saida) as n from orbek_mat.nota_saida s"
           "  where s.codigo_empresa = :empresa::double precision and s.especie = :especie::varchar"
           "    and s.serie = :serie::varchar"
           " union all"
           " select max(e.nota_entrada) from orbek_mat.nota_entrada e"
           "  where e.codigo_empresa = :empresa::double precision and e.especie = :especie::varchar"
           "    and e.serie = :serie::varchar and (e.origem in ('D', 'F') or e.serie = '6')) x",
           {{"empresa", Empresa}, {"especie", Especie}, {"serie", Serie}});
    return PulaNumeroRedondo(q.FieldByName("NUMERO").asFloat());
}

// Decides which number to show after species or series was changed. With numbering control on (1),
// a note opened as number 50 in series 1 shows 0 once the series becomes 2, and 50 again when the
// user returns to series 1 and the initial species. With control off, the current number stays
// untouched.
double NumeroNotaAtualizado(double ControlaNumeracaoNota, const std::string& Especie, const std::string& Serie,
                            const std::string& EspecieInicial, const std::string& SerieInicial, double NotaInicial,
                            double Atual) {
    if (ControlaNumeracaoNota != 1) return Atual;
    if (Serie == SerieInicial && Especie == EspecieInicial) return NotaInicial;
    return 0;
}

// The lock must come before the maximum is read, and on the same connection; the other way round,
// two saves could read the same maximum and take the same number. The lock covers company and
// series, without the species, so saves of different species in one series also wait for each
// other.
double NumeroNotaNaGravacao(double Empresa, const std::string& Especie, const std::string& Serie, db::Database& Banco) {
    TravaSerieNota(Banco, Empresa, Serie);
    return ProximoNumeroSerie(Empresa, Especie, Serie, &Banco);
}

// Number and supplier alone decide; company, species and series play no part. A note that is
// already stored finds itself, so a true result means a duplicate only while the note is new.
bool NotaJaCadastrada(double Nota, double Fornecedor) {
    db::Query q;
    neAbre(q, nullptr,
           "select /*PRG# 3337*/ count(*) as qtde from orbek_mat.nota_entrada"
           " where nota_entrada = :nota::double precision and codigo_fornecedor = :fornecedor::double precision",
           {{"nota", Nota}, {"fornecedor", Fornecedor}});
    return q.FieldByName("QTDE").asFloat() > 0;
}

// ---- Commitment ----

std::string RecusaEmpenho(double CodigoEmpenho, double Empresa, bool PlanoContasUnificado) {
    db::Query q;
    // With a unified chart of accounts, the commitment code is also an account number. It is
    // looked up among the childless accounts of the company, or of a company that lists it as a
    // branch, and the single ground for refusal is being inactive.
    if (PlanoContasUnificado) {
        neAbre(q, nullptr,
               "select /*PRG# 3337*/ e.ativo from orbek_ger.empenho e"
               " where e.codigo_empenho = :empenho::double precision"
               "   and exists (select 1 from orbek_fis.conta_contabil c"
               "                where c.conta = e.codigo_empenho"
               "                  and (c.codigo_empresa = :empresa::double precision"
               "                       or c.codigo_empresa in (select f.codigo_empresa from orbek_fis.filial f"
               "                                                where f.codigo_empresa_filial = :empresa::double precision))"
               "                  and pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) = 0)",
               {{"empenho", CodigoEmpenho}, {"empresa", Empresa}});
        // No matching row counts as accepted, here as in the other branch: an unknown code is not
        // reported by this function.
        if (!q.IsEmpty() && q.FieldByName("ATIVO").asFloat() == 0) return kMsgContaDesativada;
        return {};
    }
    neAbre(q, nullptr,
           "select /*PRG# 3337*/ ativo, tipo_empenho_financeiro from orbek_ger.empenho"
           " where codigo_empenho = :empenho::double precision",
           {{"empenho", CodigoEmpenho}});
    if (q.IsEmpty()) return {};
    // Inactive is tested first, so a commitment that is both inactive and non-financial gets the
    // inactive message.
    if (q.FieldByName("ATIVO").asFloat() == 0) return kMsgEmpenhoDesativado;
    if (q.FieldByName("TIPO_EMPENHO_FINANCEIRO").asFloat() == 0) return kMsgEmpenhoNaoFinanceiro;
    return {};
}

// ---- Nature of operation ----

std::string RecusaTipoNatureza(const std::string& UfEmpresa, const std::string& UfFornecedor,
                               const std::string& TipoNatureza) {
    // A supplier in "EX" requires nature "EI" whatever the company's state. Otherwise the states
    // are compared: SP with SP requires "DE", SP with MG requires "FE". Two empty states compare
    // as equal and therefore require "DE".
    if (UfFornecedor == "EX") return TipoNatureza == "EI" ? std::string() : kMsgNaturezaExportacao;
    if (UfEmpresa == UfFornecedor) return TipoNatureza == "DE" ? std::string() : kMsgNaturezaDentroEstado;
    return TipoNatureza == "FE" ? std::string() : kMsgNaturezaForaEstado;
}

std::string BuscaUFEmpresa(double Empresa) {
    db::Query q;
    neAbre(q, nullptr, "select /*PRG# 3337*/ uf from orbek_fis.empresa where codigo_empresa = :empresa::double precision",
           {{"empresa", Empresa}});
    return q.IsEmpty() ? std::string() : q.FieldByName("UF").asString();
}

// The state of the rural property, found through its CEP and city, takes precedence over the
// entity's own. Property 0 admits all of the entity's properties. The left joins keep the entity's
// row when property, CEP or city is missing, and the entity's state then answers.
std::string BuscaUFEntidade(double IdEntidade, double IdPropriedade) {
    db::Query q;
    // False sorts before true, so "ci.uf is null" puts properties with a known state first; among
    // those the lowest id wins, which keeps the answer stable from call to call.
    neAbre(q, nullptr,
           "select /*PRG# 3337*/ coalesce(ci.uf, e.uf) as uf from orbek_ven.entidade e"
           "  left join orbek_pec.propriedade_rural pr on pr.id_entidade = e.id_entidade"
           "        and (:propriedade::double precision = 0 or pr.id_propriedade_rural = :propriedade::double precision)"
           "  left join orbek_fin.cep c on c.cep = pr.cep"
           "  left join orbek_fin.cidade ci on ci.codigo_cidade = c.codigo_cidade"
           " where e.id_entidade = :entidade::double precision"
           " order by (ci.uf is null), pr.id_propriedade_rural limit 1",
           {{"entidade", IdEntidade}, {"propriedade", IdPropriedade}});
    return q.IsEmpty() ? std::string() : q.FieldByName("UF").asString();
}

// Looks up both states, then judges the first row of the nature code by tipo_natureza; the query
// admits incoming natures (operacao 'E') alone, so an outgoing code is reported as nonexistent.
// Nome may be null and is written only on acceptance, leaving the caller's previous text in place
// after a refusal.
std::string ValidaNaturezaOperacao(double Empresa, double IdEntidade, double IdPropriedade,
                                   const std::string& TextoNatureza, std::string* Nome) {
    const std::string ufEmpresa = BuscaUFEmpresa(Empresa);
    const std::string ufFornecedor = BuscaUFEntidade(IdEntidade, IdPropriedade);
    db::Query q;
    neAbre(q, nullptr,
           "select /*PRG# 3337*/ tipo_natureza, nome from orbek_mat.natureza_operacao"
           " where codigo_natureza_operacao = :natureza::double precision and operacao = 'E'"
           " order by tipo_natureza",
           {{"natureza", TextoParaNumero(TextoNatureza, 0)}});
    if (q.IsEmpty()) return kMsgNaturezaInexistente;
    const std::string recusa = RecusaTipoNatureza(ufEmpresa, ufFornecedor, q.FieldByName("TIPO_NATUREZA").asString());
    if (recusa.empty() && Nome) *Nome = q.FieldByName("NOME").asString();
    return recusa;
}

// ---- Other taxes ----

double ImpostoOutraTributacao(double TipoImposto, double Aliquota, double Base, double ValorDigitado) {
    // Types 5 and 6 keep the amount the user typed. For other types the rate is a percentage: 12
    // on a base of 1000 gives 120. The result is not rounded here.
    if (TipoImposto == 5 || TipoImposto == 6) return ValorDigitado;
    return Aliquota / 100 * Base;
}

// Both conditions must hold: the tax type is linked to the country and is marked for incoming
// notes. The country is given by its codigo_pais, not by the id_pais that joins the tables.
bool TipoImpostoEntradaPais(double CodigoPais, double TipoImposto) {
    db::Query q;
    neAbre(q, nullptr,
           "select /*PRG# 3337*/ count(*) as qtde from orbek_fis.pais p, orbek_fis.pais_tipo_imposto pt,"
           "       orbek_fis.tipo_imposto t"
           " where pt.id_pais = p.id_pais and t.codigo_tipo_imposto = pt.codigo_tipo_imposto and t.entrada = 1"
           "   and p.codigo_pais = :codigo_pais::double precision and t.codigo_tipo_imposto = :tipo::double precision",
           {{"codigo_pais", CodigoPais}, {"tipo", TipoImposto}});
    return q.FieldByName("QTDE").asFloat() > 0;
}

// ---- Items ----

double ValorTotalItem(const std::string& Unidade, double ValorUnitario, double Quantidade, double Peso) {
    // The unit decides what the price multiplies. At 10 per unit with quantity 2 and weight 350,
    // "KG" gives 3500 and another unit gives 20. LeEntradaTotais repeats this rule in SQL, so a
    // change has to be made in both places.
    return ValorUnitario * (Unidade == "KG" ? Peso : Quantidade);
}

// Works in two steps: the first query compares the note's state with the company's and yields the
// nature configured for that case, the second takes the first ICMS group item for that nature and
// the destination region. The inner joins make a note without company or purchase parameters come
// back empty, which gives nullopt, as does a nature without a group item.
std::optional<SituacaoTributariaPadrao> SituacaoIcmsPadrao(double SequencialNotaEntrada) {
    db::Query q;
    neAbre(q, nullptr,
           "select /*PRG# 3337*/ em.uf as uf_empresa, coalesce(ci.uf, n.uf) as uf_nota, es.codigo_regiao_uf,"
           "       p.natureza_dentro_estado, p.natureza_fora_estado"
           "  from orbek_mat.nota_entrada n"
           "  join orbek_fis.empresa em on em.codigo_empresa = n.codigo_empresa"
           "  join orbek_pec.parametros p on p.codigo_empresa = n.codigo_empresa"
           "  left join orbek_pec.propriedade_rural pr on pr.id_propriedade_rural = n.id_propriedade_rural"
           "  left join orbek_fin.cep c on c.cep = pr.cep"
           "  left join orbek_fin.cidade ci on ci.codigo_cidade = c.codigo_cidade"
           "  left join orbek_mat.estado es on es.uf = coalesce(ci.uf, n.uf)"
           " where n.sequencial_nota_entrada = :nota::double precision",
           {{"nota", SequencialNotaEntrada}});
    if (q.IsEmpty()) return std::nullopt;
    const bool fora = q.FieldByName("UF_NOTA").asString() != q.FieldByName("UF_EMPRESA").asString();
    const db::Value natureza = q.FieldByName(fora ? "NATUREZA_FORA_ESTADO" : "NATUREZA_DENTRO_ESTADO").value();
    db::Query g;
    // Nature and region are bound as raw values, so a null stays null, matches nothing and leads
    // to nullopt. The description is joined loosely: a code without one is still returned.
    neAbre(g, nullptr,
           "select /*PRG# 3337*/ g.codigo_situacao_tributaria, s.descricao from orbek_ven.item_grupo_icms g"
           "  left join orbek_fis.situacao_tributaria s on s.codigo_situacao_tributaria = g.codigo_situacao_tributaria"
           " where g.codigo_natureza_operacao = :natureza::double precision and g.destino = :destino::varchar"
           " order by g.id_item_grupo_icms limit 1",
           {{"natureza", natureza}, {"destino", q.FieldByName("CODIGO_REGIAO_UF").value()}});
    if (g.IsEmpty()) return std::nullopt;
    return SituacaoTributariaPadrao{g.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString(),
                                    g.FieldByName("DESCRICAO").asString()};
}

// Checks one item and returns the first refusal, in the order ICMS situation, ICMS rate, PIS
// situation, rates, values. It also writes to the item, so the dataset must accept changes when
// this is called.
std::string RecusaItemMaterial(db::DataSet& Item) {
    db::Query c;
    neAbre(c, nullptr,
           "select /*PRG# 3337*/ id_classificacao_fiscal from orbek_fis.classificacao_fiscal"
           " where codigo_classificacao = :codigo::varchar order by id_classificacao_fiscal limit 1",
           {{"codigo", Item.FieldByName("CODIGO_CLASSIFICACAO_FISCAL").asString()}});
    // Written before the checks, so the id is updated even when the item is then refused. An
    // unknown classification code clears the id and is not a refusal in itself.
    Item.FieldByName("ID_CLASSIFICACAO_FISCAL").setValue(c.IsEmpty() ? db::Value() : c.FieldByName("ID_CLASSIFICACAO_FISCAL").value());

    db::Query s;
    neAbre(s, nullptr,
           "select /*PRG# 3337*/ codigo_tipo_tributacao from orbek_fis.situacao_tributaria"
           " where codigo_situacao_tributaria = :situacao::varchar",
           {{"situacao", Item.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString()}});
    if (s.IsEmpty()) return kMsgSituacaoIcmsInexistente;
    // A rate is demanded for taxation type 1; with other types a zero ICMS rate passes.
    if (s.FieldByName("CODIGO_TIPO_TRIBUTACAO").asFloat() == 1 && Item.FieldByName("ALIQUOTA_ICMS").asFloat() <= 0)
        return kMsgAliquotaIcmsZero;

    db::Query p;
    neAbre(p, nullptr,
           "select /*PRG# 3337*/ operacao, codigo_tipo_tributacao, tributado_aliquota_zero"
           "  from orbek_fis.situacao_tributaria_pis_cofins where codigo_situacao_tributaria = :situacao::varchar",
           {{"situacao", Item.FieldByName("SITUACAO_TRIBUTARIA_PIS").asString()}});
    if (p.IsEmpty()) return kMsgSituacaoPisInexistente;
    if (p.FieldByName("OPERACAO").asString() != "E") return kMsgSituacaoPisNaoEntrada;
    // Rates and amounts are demanded for type 1 unless the situation is marked as taxed at zero
    // rate. Rates are tested before amounts, and PIS and Cofins share their messages, so one
    // missing rate of the two is enough to refuse.
    if (p.FieldByName("CODIGO_TIPO_TRIBUTACAO").asFloat() == 1 && p.FieldByName("TRIBUTADO_ALIQUOTA_ZERO").asFloat() == 0) {
        if (Item.FieldByName("ALIQUOTA_PERCENTUAL_PIS").asFloat() <= 0 ||
            Item.FieldByName("ALIQUOTA_PERCENTUAL_COFINS").asFloat() <= 0)
            return kMsgAliquotaPisZero;
        if (Item.FieldByName("VALOR_PIS_NFE").asFloat() <= 0 || Item.FieldByName("VALOR_COFINS_NFE").asFloat() <= 0)
            return kMsgValorPisZero;
    }
    return {};
}

// The whole check is skipped when the configuration names METODO_A; without a configuration row it
// runs. It looks for missing values, whereas the sign of rates and amounts is tested in
// RecusaItemMaterial.
std::string RecusaPisCofins(db::DataSet& Item) {
    db::Query q;
    neAbre(q, nullptr, "select /*PRG# 3338*/ metodo_pis_cofins from orbek.config_orbek", {});
    if (!q.IsEmpty() && q.FieldByName("METODO_PIS_COFINS").asString() == "METODO_A") return {};
    // The order of the pairs is the order in which the user is asked, as the first missing column
    // ends the check. The texts carry their article because they are set into the sentence: "É
    // necessário informar a Base de Crédito no Detalhes...".
    static const std::pair<const char*, const char*> kColunas[] = {
        {"CODIGO_BASE_CREDITO_PISCOFINS", "a Base de Crédito"},
        {"CODIGO_TIPO_CREDITO_PISCOFINS", "o Tipo de Crédito"},
        {"SITUACAO_TRIBUTARIA_PIS", "a Situação Tributária"},
        {"BASE_CALCULO_PIS", "a Base de Cálculo"},
        {"ALIQUOTA_PERCENTUAL_PIS", "a Alíquota Pis"},
        {"VALOR_PIS_NFE", "o Valor do PIS"},
        {"ALIQUOTA_PERCENTUAL_COFINS", "a Alíquota Cofins"},
        {"VALOR_COFINS_NFE", "o Valor do Cofins"},
        {"CRED_PRESUMIDO_PISCOFINS", "o Crédito Presumido Pis/Cofins"},
    };
    for (const auto& [coluna, texto] : kColunas) {
        if (Item.FieldByName(coluna).value().isNullOrEmpty())
            return std::string("É necessário informar ") + texto +
                   " no Detalhes do Item da Nota de Entrada na Aba Pis/Cofins ! ";
    }
    return {};
}

// Unidade is an output and is overwritten in every case: the species' unit on acceptance, empty on
// refusal. A species that is not found is refused with the same message, its description left
// blank.
std::string RecusaUnidadeEspecie(double IdEspecieGado, std::string& Unidade) {
    db::Query q;
    neAbre(q, nullptr,
           "select /*PRG# 3337*/ descricao, codigo_unidade_medida from orbek_pec.especie_gado"
           " where id_especie_gado = :especie::double precision",
           {{"especie", IdEspecieGado}});
    Unidade = q.IsEmpty() ? std::string() : q.FieldByName("CODIGO_UNIDADE_MEDIDA").asString();
    if (!Unidade.empty()) return {};
    const std::string descricao = q.IsEmpty() ? std::string() : q.FieldByName("DESCRICAO").asString();
    return "É necessário cadastrar a unidade de Medida para a espécie " + descricao +
           " no Cadastro de Espécie de Gado! ";
}

// ---- Totals ----

TotaisNota CalculaTotais(const EntradaTotais& e) {
    TotaisNota t;
    double produtos = e.Produtos;
    double bruto = e.Produtos;
    double despesas = 0;
    double peso = e.Automatica ? 0 : e.Peso;
    // For an automatic note with settlements, the gross value comes from the settlements and the
    // expenses from their ICMS of origin, while the product total still comes from the species
    // items. An automatic note without settlements keeps its product sum as gross value.
    if (e.Automatica && e.TemAcertos) {
        bruto = e.BrutoAcertos;
        despesas = e.IcmsOrigem;
    }
    // In this mode discounts, freight and IPI do not enter the total. Products of 1000 with other
    // taxes of 15 give TotalProdutos 985 and, on a manual note, ValorTotal 1000; with the Zuva
    // integration on and country taxes of 20, ValorTotal becomes 980.
    if (!e.ValorLiquidoTotalNota) {
        t.DespesasAcessorias = despesas;
        t.TotalProdutos = produtos - e.OutrosImpostos;
        t.ValorTotal = e.IntegracaoZuva ? bruto - e.ImpostosPais : bruto;
    } else if (produtos > 0) {
        // Here products are not reduced by other taxes; ValorTotalCabecalho subtracts those from
        // the total instead. Settlement figures have no part, and DespesasAcessorias keeps its
        // default. Without positive products this branch is skipped and the weight alone is set.
        t.TotalProdutos = produtos;
        t.ValorTotal = ValorTotalCabecalho(produtos, e.Descontos, e.Frete, e.DespesasAcessorias, e.ValorIpi,
                                           e.OutrosImpostos, e.ImpostosPais, e.IntegracaoZuva);
    }
    t.Peso = peso;
    return t;
}

// Example: products 1000, discounts 50, freight 30, expenses 20, IPI 10 and other taxes 15 give
// 995; with the integration on and country taxes of 20, 975. Products of 0 give 0, so freight or
// expenses alone never make up a total.
double ValorTotalCabecalho(double TotalProdutos, double Descontos, double Frete, double Despesas, double ValorIpi,
                           double OutrosImpostos, double ImpostosPais, bool IntegracaoZuva) {
    if (TotalProdutos == 0) return 0;
    double v = TotalProdutos - Descontos + Frete + Despesas + ValorIpi - OutrosImpostos;
    if (IntegracaoZuva) v -= ImpostosPais;
    return v;
}

// Reads the settlement with the lowest id when the note has several. No settlement gives 0, which
// TotaisAbertos treats as open.
double EncerradoAcertoNota(double SequencialNotaEntrada) {
    db::Query q;
    neAbre(q, nullptr,
           "select /*PRG# 3337*/ encerrado from orbek_pec.acerto where sequencial_nota_entrada = :nota::double precision"
           " order by id_acerto limit 1",
           {{"nota", SequencialNotaEntrada}});
    return q.IsEmpty() ? 0 : q.FieldByName("ENCERRADO").asFloat();
}

// A manual note is open without a query, since the left side already decides. An automatic one
// closes when its settlement's flag is exactly 1.
bool TotaisAbertos(bool Automatica, double SequencialNotaEntrada) {
    return !Automatica || EncerradoAcertoNota(SequencialNotaEntrada) != 1;
}

// Sums the credited tax of rows marked as calculated, for types 11 and 5 alone. The aggregate
// returns one row even without matches, and nvl makes it 0, so no empty test is needed.
double OutrosImpostosNota(double SequencialNotaEntrada) {
    db::Query q;
    neAbre(q, nullptr,
           "select /*PRG# 3337*/ nvl(sum(imposto_creditado), 0) as total from orbek_mat.tributacao_entrada"
           " where sequencial_nota_entrada = :nota::double precision and imposto_calculado = 1"
           "   and codigo_tipo_imposto in (11, 5)",
           {{"nota", SequencialNotaEntrada}});
    return q.FieldByName("TOTAL").asFloat();
}

EntradaTotais LeEntradaTotais(double SequencialNotaEntrada, bool Automatica) {
    EntradaTotais e;
    e.Automatica = Automatica;
    db::Query q;
    // Separate subselects keep the sums independent. Joined together, 2 items and 3 settlements
    // would form 6 rows, counting an item three times and a settlement twice. In the country
    // taxes, types 1 and 2 are left out for country 55, and also when the country is unknown,
    // because a comparison with null is not true.
    neAbre(q, nullptr,
           "select /*PRG# 3337*/"
           "  (select nvl(sum(case when upper(i.codigo_unidade_medida) = 'KG' then i.valor_unitario * i.peso"
           "                       else i.valor_unitario * i.quantidade end), 0)"
           "     from orbek_pec.item_descricao_nota i where i.sequencial_nota_entrada = n.sequencial_nota_entrada) as material,"
           "  (select nvl(sum(i.peso), 0) from orbek_pec.item_descricao_nota i"
           "    where i.sequencial_nota_entrada = n.sequencial_nota_entrada) as peso,"
           "  (select nvl(sum(i.valor_total), 0) from orbek_pec.item_especie_nota i"
           "    where i.sequencial_nota_entrada = n.sequencial_nota_entrada) as especie,"
           "  (select count(*) from orbek_pec.acerto a where a.sequencial_nota_entrada = n.sequencial_nota_entrada) as acertos,"
           "  (select nvl(sum(a.valor_bruto), 0) from orbek_pec.acerto a"
           "    where a.sequencial_nota_entrada = n.sequencial_nota_entrada) as bruto_acertos,"
           "  (select nvl(sum(a.icms_origem), 0) from orbek_pec.acerto a"
           "    where a.sequencial_nota_entrada = n.sequencial_nota_entrada) as icms_origem,"
           "  (select nvl(sum(t.imposto_creditado), 0) from orbek_mat.tributacao_entrada t"
           "    where t.sequencial_nota_entrada = n.sequencial_nota_entrada and t.codigo_tipo_tributacao = 1"
           "      and (p.codigo_pais <> 55 or t.codigo_tipo_imposto not in (1, 2))) as impostos_pais,"
           "  nvl(n.descontos, 0) as descontos, nvl(n.frete, 0) as frete,"
           "  nvl(n.despesas_acessorias, 0) as despesas, nvl(n.valor_ipi, 0) as valor_ipi"
           "  from orbek_mat.nota_entrada n"
           "  left join orbek_fis.empresa e on e.codigo_empresa = n.codigo_empresa"
           "  left join orbek_fis.pais p on p.id_pais = e.id_pais"
           " where n.sequencial_nota_entrada = :nota::double precision",
           {{"nota", SequencialNotaEntrada}});
    // A note that is not found yields zero-state inputs with just Automatica set, and the settings
    // below are not read.
    if (q.IsEmpty()) return e;
    // Automatic notes are valued by their species items, manual ones by their material items. The
    // weight comes from the material items in both cases; CalculaTotais discards it for an
    // automatic note.
    e.Produtos = q.FieldByName(Automatica ? "ESPECIE" : "MATERIAL").asFloat();
    e.Peso = q.FieldByName("PESO").asFloat();
    e.TemAcertos = q.FieldByName("ACERTOS").asFloat() > 0;
    e.BrutoAcertos = q.FieldByName("BRUTO_ACERTOS").asFloat();
    e.IcmsOrigem = q.FieldByName("ICMS_ORIGEM").asFloat();
    e.ImpostosPais = q.FieldByName("IMPOSTOS_PAIS").asFloat();
    e.Descontos = q.FieldByName("DESCONTOS").asFloat();
    e.Frete = q.FieldByName("FRETE").asFloat();
    e.DespesasAcessorias = q.FieldByName("DESPESAS").asFloat();
    e.ValorIpi = q.FieldByName("VALOR_IPI").asFloat();
    e.OutrosImpostos = OutrosImpostosNota(SequencialNotaEntrada);
    e.ValorLiquidoTotalNota = LeConfiguracao("VALOR_LIQUIDO_TOTAL_NOTA").toDouble() == 1;
    e.IntegracaoZuva = LeConfiguracao("INTEGRACAO_ZUVA").toDouble() != 0;
    return e;
}

// ---- Generation procedures ----

void GerarTributacaoNota(double SequencialNotaEntrada, double Empresa, bool Automatica, db::Database* Banco) {
    // The kind of note selects the procedure. Inside GravaNotaEntrada the transaction is already
    // open on Banco, so the procedure sees the note just written and nothing is committed early.
    ExecutaNaTransacao(Banco, [&](db::Database& b) {
        if (Automatica)
            b.execute("call pkg_tributacao_entrada.gera_tributacao_faturamento($1::double precision, $2::double precision, 1)",
                      {db::Value(SequencialNotaEntrada), db::Value(Empresa)});
        else
            b.execute("call pkg_tributacao_entrada.gera_trib_gado_avulsa($1::double precision, $2::double precision)",
                      {db::Value(SequencialNotaEntrada), db::Value(Empresa)});
    });
}

// Called alone, this commits at once. To make it part of a larger change, pass the connection
// whose transaction is open.
void CalculaOutrosImpostosNota(double SequencialNotaEntrada, db::Database* Banco) {
    ExecutaNaTransacao(Banco, [&](db::Database& b) {
        b.execute("call pkg_tributacao_entrada.calcula_outros_impostos($1::double precision)",
                  {db::Value(SequencialNotaEntrada)});
    });
}

// The note's country is not tested here; whether the procedure applies is for the caller to
// decide.
void GeraTributacaoPaisNota(double SequencialNotaEntrada, db::Database* Banco) {
    ExecutaNaTransacao(Banco, [&](db::Database& b) {
        b.execute("call pkg_tributacao_entrada.gera_tributacao_uruguai($1::double precision)",
                  {db::Value(SequencialNotaEntrada)});
    });
}

// The number comes from a database function, asked on the connection of the save. A NumeradorNota
// is called with the connection alone, so a caller using this as one has to capture the company.
double NumeroEletronicoNota(double Empresa, db::Database& Banco) {
    db::Query q;
    neAbre(q, &Banco, "select /*PRG# 3337*/ orbek_mat.gerar_numero_nfe(:empresa::double precision, 'NE') as numero",
           {{"empresa", Empresa}});
    return q.FieldByName("NUMERO").asFloat();
}

// The series comes from the purchase parameters and is locked before the maximum is read, for the
// same reason as in NumeroNotaNaGravacao. Only notes of the series' latest issue date count:
// number 900 issued on 1 May and 12 on 2 May give 13. PulaNumeroRedondo is not applied.
double ProximoNumeroParametrosNota(double Empresa, db::Database& Banco) {
    db::Query p;
    neAbre(p, &Banco, "select /*PRG# 3337*/ serie from orbek_pec.parametros where codigo_empresa = :empresa::double precision",
           {{"empresa", Empresa}});
    const std::string serie = p.IsEmpty() ? std::string() : p.FieldByName("SERIE").asString();
    TravaSerieNota(Banco, Empresa, serie);
    db::Query q;
    neAbre(q, &Banco,
           "select /*PRG# 3337*/ nvl(max(n.nota_entrada), 0) + 1 as numero from orbek_mat.nota_entrada n"
           " where n.codigo_empresa = :empresa::double precision and n.serie = :serie::varchar"
           "   and n.origem in ('F', 'D')"
           "   and n.data_emissao = (select max(x.data_emissao) from orbek_mat.nota_entrada x"
           "                          where x.codigo_empresa = :empresa::double precision and x.serie = :serie::varchar"
           "                            and x.origem in ('F', 'E', 'D'))",
           {{"empresa", Empresa}, {"serie", serie}});
    return q.FieldByName("NUMERO").asFloat();
}

// Nota must hold the pending record. Unlike ExecutaNaTransacao, this takes over a transaction that
// is already open: it is committed or rolled back here, along with whatever the caller did in it
// before.
void GravaNotaEntrada(db::Query& Nota, bool Automatica, const NumeradorNota& Numerador,
                      const std::function<void()>& AntesCommit, bool GeraTributacao) {
    db::Database& banco = *Nota.database();
    if (!banco.InTransaction()) banco.StartTransaction();
    try {
        const double empresa = Nota.FieldByName("CODIGO_EMPRESA").asFloat();
        // Numbering happens inside the transaction and right before the write, so a lock taken by
        // Numerador covers the number until the note is stored. An empty Numerador keeps the
        // number already in the field.
        if (Numerador) Nota.FieldByName("NOTA_ENTRADA").setAsFloat(Numerador(banco));
        Nota.Post();
        // Post completes the record in the dataset and ApplyUpdates sends it to the database. Both
        // must precede the tax generation, which works on the stored note by its key.
        Nota.ApplyUpdates();
        if (GeraTributacao)
            GerarTributacaoNota(Nota.FieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat(), empresa, Automatica, &banco);
        // Runs with note and taxes written but nothing final: an exception thrown here undoes the
        // whole save.
        if (AntesCommit) AntesCommit();
        banco.Commit();
        // The pending changes are dropped only after the commit has succeeded; done earlier, a
        // failed commit would leave nothing to save again.
        Nota.CommitUpdates();
    } catch (...) {
        if (banco.InTransaction()) banco.Rollback();
        // After a failure past Post the dataset is back in Browse, so it is reopened for editing
        // and the user can correct and save again. A failure before Post leaves it in its editing
        // state, and Edit is not called.
        if (Nota.State() == db::DataSetState::Browse) Nota.Edit();
        throw;
    }
}

} // namespace orbek
