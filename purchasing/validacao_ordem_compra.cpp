/*
 * Gathers the checks, messages and small writes used to validate a cattle purchase order. The
 * functions share no state: each reads the database through a local query, and three private
 * helpers bind the values by name and run the SQL. Checks answer with a bool or with an optional
 * text in which nullopt means nothing to object to, and leave it to the caller to stop the
 * operation. None of them begins or commits a transaction here, so the writes belong to whatever
 * the caller has open. ConfiguraPrecoOriginacaoVigente differs in that it fills a query owned by
 * the caller and does not open it.
 */
#include "purchasing/validacao_ordem_compra.h"

#include "frame/rotinas.h"

#include <initializer_list>
#include <utility>

namespace orbek {

namespace {

using ValoresValidacao = std::initializer_list<std::pair<const char*, db::Value>>;

// Opens a statement with its values bound by name.
void abre(db::Query& q, const char* sql, ValoresValidacao valores) {
    q.SQL().Clear();
    q.SQL().Add(sql);
    // The parameters are found by name in the statement, so the text has to be set before this
    // loop. A name used several times in the SQL is bound once.
    for (const auto& [nome, valor] : valores) q.ParamByName(nome).setValue(valor);
    q.Open();
}

// One row is enough for true, which is why the statements passed here select a constant and mostly
// stop at limit 1.
bool existeValidacao(const char* sql, ValoresValidacao valores) {
    db::Query q;
    abre(q, sql, valores);
    return !q.Eof();
}

void executaValidacao(const char* sql, ValoresValidacao valores) {
    db::Query q;
    q.SQL().Add(sql);
    for (const auto& [nome, valor] : valores) q.ParamByName(nome).setValue(valor);
    q.ExecSQL();
}

// The first characters of a text (counted as characters, not bytes).
std::string inicio(const std::string& texto, std::size_t n) {
    // Cutting by code point keeps accented letters whole: three characters of "João" give "Joã",
    // whereas three bytes would split the "ã". A text shorter than n comes back entire.
    const std::u32string t = utf8::decodifica(texto);
    return utf8::codifica(t.substr(0, std::min(n, t.size())));
}

} // namespace

std::string MensagemSemParametroOrdemCompra(double CodigoEmpresa) {
    return "Não existe parametros de Ordem de Compra de Gado configurado para a empresa " + db::formatFloat(CodigoEmpresa) +
           ".";
}

std::string MensagemSemParametros(double CodigoEmpresa) {
    return "Não existe parametros de Compra de Gado configurado para a empresa " + db::formatFloat(CodigoEmpresa) + ".";
}

std::string MensagemSemTabelaPreco(const db::DateTime& Data) {
    return "Atenção! Não existe tabela de Preço vigente na data " + Data.date().toString() + ". Por favor verifique!";
}

// Gives the description only for a currency that exists and is one of the three set in
// config_orbek; nullopt covers a missing code, an unknown one and one that is not configured.
std::optional<std::string> DescricaoMoedaConfigurada(const db::Value& CodigoMoeda) {
    // An empty text would make the cast in the SQL fail, so it is turned away before the query.
    if (CodigoMoeda.isNull() || CodigoMoeda.toString().empty()) return std::nullopt;
    db::Query q;
    // A configuration column left null does no harm in the list: comparing with null is never
    // true, so it matches no code.
    abre(q,
         "/*PRG# 3362*/ select i.descricao from orbek_fin.indice i"
         " where i.codigo_indice = cast(:CODIGO as double precision)"
         "   and i.codigo_indice in (select c.moeda_nacional from orbek.config_orbek c"
         "                           union select c.moeda_estrangeira1 from orbek.config_orbek c"
         "                           union select c.moeda_estrangeira2 from orbek.config_orbek c)",
         {{"CODIGO", CodigoMoeda}});
    if (q.Eof()) return std::nullopt;
    return q.FieldByName("DESCRICAO").asString();
}

std::string MensagemMoedaNaoConfigurada(const db::Value& CodigoMoeda) {
    // A text code is shown as it was given, since turning it into a number could lose what the
    // user typed; other kinds are formatted as numbers.
    const std::string codigo =
        CodigoMoeda.kind() == db::Value::Kind::Text ? CodigoMoeda.toString() : db::formatFloat(CodigoMoeda.toDouble());
    return "Atenção! A Moeda " + codigo + " não é uma das moedas configuradas no sistema!";
}

// The time of day is dropped first, so both limits are whole days. With today at 10 March and a
// limit of 5, the window runs from 5 to 15 March; a limit of 0 leaves today alone.
JanelaAbate JanelaDataAbate(const db::DateTime& HojeServidor, double DiasLimite) {
    const db::DateTime hoje = HojeServidor.date();
    return {hoje + (-DiasLimite), hoje + DiasLimite};
}

// Both limits are allowed dates. The time of DataAbate is dropped before comparing, so 18:00 on
// the last day is still inside; with the time kept it would count as later than the limit.
std::optional<std::string> ForaDaJanelaAbate(const db::DateTime& DataAbate, const JanelaAbate& Janela) {
    const db::DateTime dia = DataAbate.date();
    if (dia > Janela.Superior || dia < Janela.Inferior)
        return "A Data do Abate deve estar entre: " + Janela.Inferior.date().toString() + " A " +
               Janela.Superior.date().toString();
    return std::nullopt;
}

// Names are cut to 20 characters to keep each of the four lines short.
std::string TextoOrdemCalendario(double Numero, const std::string& Pecuarista, const std::string& Assessor,
                                 double Cabecas) {
    return "O.C: Nº " + db::formatFloat(Numero) + "\nPec: " + inicio(Pecuarista, 20) + "\nAss: " + inicio(Assessor, 20) +
           "\nCabeças: " + db::formatFloat(Cabecas);
}

// Returns the reason an order may not be changed, or nullopt when it may. A modification id above
// zero lifts every block, so it is tested first. CA and AC block whatever the flags say; AP gives
// way to HabilitaBotaoInclui; RE blocks only with ValidarRecebimento on and HabilitaBotaoInclui
// off. Any other status passes.
std::optional<std::string> MotivoSituacaoBloqueada(const std::string& Situacao, double IdModificaOc,
                                                   bool HabilitaBotaoInclui, bool ValidarRecebimento) {
    if (IdModificaOc > 0) return std::nullopt;
    if (Situacao == "AP" && !HabilitaBotaoInclui)
        return "ATENÇÃO! Operação não permitida! Esta Ordem de Compra está Aprovada!";
    if (Situacao == "CA") return "ATENÇÃO! Operação não permitida! Esta Ordem de Compra está Cancelada!";
    if (Situacao == "AC") return "ATENÇÃO! Operação não permitida! Esta Ordem de Compra está Calculada!";
    if (Situacao == "RE" && ValidarRecebimento && !HabilitaBotaoInclui)
        return "ATENÇÃO! Operação não permitida! Esta Ordem de Compra não pode ser alterada pois já foi recebida!";
    return std::nullopt;
}

// Reads the status as stored now, which may differ from the one on the caller's screen; an order
// that is not found gives an empty text.
std::string SituacaoGravada(double IdOrdemCompra) {
    db::Query q;
    abre(q, "select situacao from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = :OC::double precision",
         {{"OC", IdOrdemCompra}});
    return q.Eof() ? std::string() : q.FieldByName("SITUACAO").asString();
}

// Zero stands both for no such order and for an order without a modification;
// MotivoSituacaoBloqueada treats it as no modification.
double ModificacaoGravada(double IdOrdemCompra) {
    db::Query q;
    abre(q,
         "select coalesce(id_modifica_oc, 0) as id_modifica_oc from orbek_pec.ordem_compra_gado"
         " where id_ordem_compra_gado = :OC::double precision",
         {{"OC", IdOrdemCompra}});
    return q.Eof() ? 0 : q.FieldByName("ID_MODIFICA_OC").asFloat();
}

// A single carcass released for entry, in any batch of the order, is enough.
bool ExisteAbateLiberado(double IdOrdemCompra) {
    return existeValidacao("select 1 from orbek_pec.lote_abate l"
                  "  join orbek_pec.carcaca_pesagem c on c.id_lote_abate = l.id_lote_abate"
                  " where l.id_ordem_compra_gado = :OC::double precision and c.liberado_entrada = 1 limit 1",
                  {{"OC", IdOrdemCompra}});
}

bool ExisteEscalaFechada(double IdOrdemCompra) {
    return existeValidacao("select 1 from orbek_pec.lote_abate l"
                  " where l.id_ordem_compra_gado = :OC::double precision and l.data_fechamento is not null limit 1",
                  {{"OC", IdOrdemCompra}});
}

// The order counts as invoiced only when all its batch rows do. The rows are sorted with 0 first
// and the first one decides: 1, 1, 0 is read as 0 and gives false. The left joins keep a batch
// without a settlement, which counts as 0, as does a cancelled settlement. An order without
// batches gives false.
bool OrdemFaturada(double IdOrdemCompra) {
    db::Query q;
    abre(q,
         "/*PRG# 3362*/"
         " select case when a.id_acerto is null or coalesce(a.cancelado, 0) = 1 then 0"
         "             when l.data_liberacao_fat is not null then 1 else 0 end as faturado"
         "   from orbek_pec.lote_abate l"
         "   left join orbek_pec.acerto_lote al on al.id_lote_abate = l.id_lote_abate"
         "   left join orbek_pec.acerto a on a.id_acerto = al.id_acerto"
         "  where l.id_ordem_compra_gado = :OC::double precision"
         "  order by faturado",
         {{"OC", IdOrdemCompra}});
    return !q.Eof() && q.FieldByName("FATURADO").asFloat() == 1;
}

// Looks at one receipt, the one with the lowest id. The answer is true when it is flagged
// pecuarista_principal = 1 and its owner's codigo_entidade equals CodigoPecuarista.
bool RecebimentoDeOutroFornecedor(double IdOrdemCompra, const db::Value& CodigoPecuarista) {
    db::Query q;
    abre(q,
         "select coalesce(r.pecuarista_principal, 0) as pecuarista_principal, e.codigo_entidade"
         "  from orbek_pec.recebimento_gado r"
         "  join orbek_ven.entidade e on e.id_entidade = r.id_entidade_proprietario"
         " where r.id_ordem_compra_gado = :OC::double precision"
         " order by r.id_recebimento_gado limit 1",
         {{"OC", IdOrdemCompra}});
    if (q.Eof() || q.FieldByName("PECUARISTA_PRINCIPAL").asFloat() != 1) return false;
    // Without a rancher code there is nothing to compare, so the answer is false.
    return !CodigoPecuarista.isNullOrEmpty() && q.FieldByName("CODIGO_ENTIDADE").asFloat() == CodigoPecuarista.toDouble();
}

// The order, property and owner must match on the same receipt. A null property or owner matches
// nothing, because SQL equality with null is never true.
bool ExisteRecebimentoCom(double IdOrdemCompra, const db::Value& IdPropriedade, const db::Value& IdProprietario) {
    return existeValidacao("select 1 from orbek_pec.recebimento_gado r"
                  " where r.id_ordem_compra_gado = :OC::double precision"
                  "   and r.id_propriedade_rural = :PROPRIEDADE::double precision"
                  "   and r.id_entidade_proprietario = :PROPRIETARIO::double precision limit 1",
                  {{"OC", IdOrdemCompra}, {"PROPRIEDADE", IdPropriedade}, {"PROPRIETARIO", IdProprietario}});
}

bool ExisteNotaEntrada(double IdOrdemCompra) {
    return existeValidacao("select 1 from orbek_mat.nota_entrada n where n.id_ordem_compra_gado = :OC::double precision limit 1",
                  {{"OC", IdOrdemCompra}});
}

// Any settlement of the order counts, cancelled ones included, unlike in OrdemFaturada.
bool SemAcerto(double IdOrdemCompra) {
    return !existeValidacao("select 1 from orbek_pec.acerto a where a.id_ordem_compra_gado = :OC::double precision limit 1",
                   {{"OC", IdOrdemCompra}});
}

// Both updates travel in one statement, so they take effect or fail together. PostgreSQL runs the
// update in the WITH clause even though the main one never refers to it, and producer notes are
// updated even when the order has no receipts.
void AtualizaRecebimentosENotas(double IdOrdemCompra, const db::Value& IdPropriedade, const db::Value& IdProprietario) {
    executaValidacao("with recebimentos as (update orbek_pec.recebimento_gado"
            "                         set id_propriedade_rural = :PROPRIEDADE::double precision,"
            "                             id_entidade_proprietario = :PROPRIETARIO::double precision"
            "                       where id_ordem_compra_gado = :OC::double precision)"
            " update orbek_pec.nota_fiscal_produtor"
            "    set id_propriedade_rural = :PROPRIEDADE::double precision,"
            "        id_entidade = :PROPRIETARIO::double precision"
            "  where id_ordem_compra_gado = :OC::double precision",
            {{"OC", IdOrdemCompra}, {"PROPRIEDADE", IdPropriedade}, {"PROPRIETARIO", IdProprietario}});
}

// Removes the items and terms along with the modifications in one statement. Its parts all see the
// tables as they were at the start, so the ids are still found for the child rows although the
// parent rows go in the same statement.
void ExcluiModificacoes(double IdOrdemCompra) {
    executaValidacao("with modificacoes as (select id_modifica_oc from orbek_pec.modifica_oc"
            "                       where id_ordem_compra_gado = :OC::double precision),"
            "     itens as (delete from orbek_pec.modifica_oc_item"
            "                where id_modifica_oc in (select id_modifica_oc from modificacoes)),"
            "     prazos as (delete from orbek_pec.modifica_oc_prazo"
            "                 where id_modifica_oc in (select id_modifica_oc from modificacoes))"
            " delete from orbek_pec.modifica_oc where id_ordem_compra_gado = :OC::double precision",
            {{"OC", IdOrdemCompra}});
}

// The property's own document and state win, with the rancher's as fallback. nullif turns an empty
// text into null so that coalesce moves on: a cnpj_propriedade of '' yields the rancher's
// cpf_cnpj. The left joins keep the row when the postal code or city is unknown. If the property
// or the rancher does not exist, the result is nullopt.
std::optional<DocumentoPecuarista> LeDocumentoPecuarista(const db::Value& IdPropriedade, const db::Value& IdPecuarista) {
    db::Query q;
    abre(q,
         "select coalesce(nullif(p.cnpj_propriedade, ''), e.cpf_cnpj) as documento,"
         "       coalesce(nullif(ci.uf, ''), e.uf) as uf, e.tipo_entidade"
         "  from orbek_pec.propriedade_rural p"
         "  join orbek_ven.entidade e on e.id_entidade = :PECUARISTA::double precision"
         "  left join orbek_fin.cep ce on ce.cep = p.cep"
         "  left join orbek_fin.cidade ci on ci.codigo_cidade = ce.codigo_cidade"
         " where p.id_propriedade_rural = :PROPRIEDADE::double precision",
         {{"PROPRIEDADE", IdPropriedade}, {"PECUARISTA", IdPecuarista}});
    if (q.Eof()) return std::nullopt;
    return DocumentoPecuarista{q.FieldByName("DOCUMENTO").asString(), q.FieldByName("UF").asString(),
                               q.FieldByName("TIPO_ENTIDADE").asString()};
}

// The one-row subquery x, left joined to both parameter tables, returns a row even for a company
// with no parameters. That is why the fields are read below without testing Eof.
ParametrosValidacao LeParametrosValidacao(double CodigoEmpresa) {
    db::Query q;
    abre(q,
         "/*PRG# 3356*/"
         " select pa.codigo_empresa as parametros, pc.codigo_empresa as parametro_compra, pa.dias_limite_abate,"
         "        coalesce(pa.ativa_alcada_compra, 0) as ativa_alcada_compra,"
         "        coalesce(pc.valida_cadast_ambiental_rural, 0) as valida_cadast_ambiental_rural,"
         "        coalesce(pc.informar_comprador_oc, 0) as informar_comprador_oc,"
         "        coalesce(pc.validar_cota_oc, 0) as validar_cota_oc,"
         "        coalesce(pc.cota_abate_data_digitacao, 0) as cota_abate_data_digitacao"
         "   from (select :EMPRESA::double precision as codigo_empresa) x"
         "   left join orbek_pec.parametros pa on pa.codigo_empresa = x.codigo_empresa"
         "   left join orbek_pec.parametro_ordem_compra_gado pc on pc.codigo_empresa = x.codigo_empresa",
         {{"EMPRESA", CodigoEmpresa}});
    ParametrosValidacao p;
    // A null key column means the left join found no row, which tells a missing record apart from
    // one whose settings are zero.
    p.ExisteParametros = !q.FieldByName("PARAMETROS").isNull();
    p.ExisteParametroCompra = !q.FieldByName("PARAMETRO_COMPRA").isNull();
    // A null limit leaves the default of ParametrosValidacao in place, while the settings below
    // come as 0 when null.
    if (!q.FieldByName("DIAS_LIMITE_ABATE").isNull()) p.DiasLimiteAbate = q.FieldByName("DIAS_LIMITE_ABATE").asFloat();
    p.AtivaAlcadaCompra = q.FieldByName("ATIVA_ALCADA_COMPRA").asFloat();
    p.ValidaCadastAmbientalRural = q.FieldByName("VALIDA_CADAST_AMBIENTAL_RURAL").asFloat();
    p.InformarCompradorOc = q.FieldByName("INFORMAR_COMPRADOR_OC").asFloat();
    p.ValidarCotaOc = q.FieldByName("VALIDAR_COTA_OC").asFloat();
    p.CotaAbateDataDigitacao = q.FieldByName("COTA_ABATE_DATA_DIGITACAO").asFloat();
    return p;
}

// The work is done by the stored procedure in the database; this call sends the two keys and reads
// no result back.
void ReprocessaAlcadaCompra(double CodigoEmpresa, double IdOrdemCompra) {
    executaValidacao("call pkg_alcada_compra_diaria.reprocessa_saldo_pela_oc(:P_CODIGO_EMPRESA::double precision,"
            " :P_ID_ORDEM_COMPRA_GADO::double precision)",
            {{"P_CODIGO_EMPRESA", CodigoEmpresa}, {"P_ID_ORDEM_COMPRA_GADO", IdOrdemCompra}});
}

// Sets the text only: the caller still has to bind EMPRESA and DATA and open the query. Clearing
// first lets the same query be set up again.
void ConfiguraPrecoOriginacaoVigente(db::Query& QPrecoOriginacao) {
    QPrecoOriginacao.SQL().Clear();
    QPrecoOriginacao.SQL().Add("select p.id_preco_originacao, p.descricao, p.utiliza_preco_dias_prazo,");
    QPrecoOriginacao.SQL().Add("       p.vigencia_inicial, p.vigencia_final");
    QPrecoOriginacao.SQL().Add("  from orbek_pec.preco_originacao p");
    QPrecoOriginacao.SQL().Add(" where p.codigo_empresa = :EMPRESA::double precision");
    QPrecoOriginacao.SQL().Add("   and p.situacao = 'A' and coalesce(p.encerrada, 0) = 0");
    // Casting to date makes both ends whole days, so a moment in the afternoon of the last day
    // still finds its table. A table with either date null is not returned.
    QPrecoOriginacao.SQL().Add("   and :DATA::date between p.vigencia_inicial::date and p.vigencia_final::date");
    // When periods overlap, the table that started last comes first and the higher id breaks a
    // tie, so the first row is the most recent one.
    QPrecoOriginacao.SQL().Add(" order by p.vigencia_inicial desc, p.id_preco_originacao desc");
}

} // namespace orbek
