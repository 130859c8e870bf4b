/*
 * Adds origin titles to a payable conversion, removes them, and takes or frees the conversion's
 * record lock, leaving most of the rules to SQL that the database evaluates. An add passes through
 * three steps in order: ChavesDaLista turns the typed text into keys, ConfereAdicaoOrigem checks
 * them and returns the titles, and InsereItensOrigem writes the items and then adjusts the daily
 * balance through AjustaSaldoNaData. The checks only read, and the first refusal leaves as an
 * exception. Functions share no changing state and meet only through the conversion key and the
 * tables. Adds and removals take several statements, so the caller's transaction is what makes
 * them all-or-nothing.
 */
#include "banking/conversion/conversao_titulo_regras.h"

#include "platform/db/array_literal.h"

#include <cfenv>
#include <cmath>
#include <map>
#include <set>
#include <string_view>
#include <utility>

namespace orbek {
namespace {

// Titles of the chosen supplier's group: the supplier itself and every supplier sharing its CNPJ
// or head-office CNPJ, either way (blank numbers never match).
const char* const kGrupoFornecedor =
    "t.codigo_fornecedor in (select g.codigo_fornecedor"
    "                          from orbek_mat.fornecedor g, orbek_mat.fornecedor s"
    "                         where s.codigo_fornecedor = :fornecedor::double precision"
    "                           and (g.codigo_fornecedor = s.codigo_fornecedor"
    "                                or nullif(btrim(g.cgc), '') = nullif(btrim(s.cgc), '')"
    "                                or nullif(btrim(g.cgc_matriz), '') = nullif(btrim(s.cgc_matriz), '')"
    "                                or nullif(btrim(g.cgc), '') = nullif(btrim(s.cgc_matriz), '')"
    "                                or nullif(btrim(g.cgc_matriz), '') = nullif(btrim(s.cgc), '')))";

// The list's company (any when 0), among the companies the session may see.
const char* const kEmpresaPermitida =
    "(:empresa::double precision = 0 or t.codigo_empresa = :empresa::double precision)"
    " and t.codigo_empresa in (select ep.codigo_empresa from orbek.empresas_permitidas ep)";

// The whole key list travels as one array parameter, so the statement text is the same for one key
// or fifty. An empty array matches no title.
const char* const kChaves = "t.sequencial_titulo_pagar = any(:chaves::double precision[])";

// Keys are held as doubles; rounding to a whole number first makes 1234.0 print as "1234" and not
// "1234.000000".
std::string textoChave(double chave) {
    return std::to_string(static_cast<long long>(std::llround(chave)));
}

void consulta(db::Query& q, std::initializer_list<std::string> linhas) {
    for (const std::string& l : linhas) q.SQL().Add(l);
}

// Binds by walking the parameters the statement really has, so one context serves every query of
// the add although each uses a different subset. A parameter with a name outside this list is left
// unbound, so a new one needs its own branch here.
void liga(db::Query& q, const ContextoAdicaoOrigem& c, const std::vector<long long>& chaves) {
    for (int i = 0; i < q.ParamCount(); ++i) {
        db::Param& p = q.Params(i);
        const std::string& n = p.name();
        if (db::sameName(n, "chaves")) p.setAsString(ArrayChaves(chaves));
        else if (db::sameName(n, "fornecedor")) p.setAsFloat(c.Fornecedor);
        else if (db::sameName(n, "empresa")) p.setAsFloat(c.EmpresaLista);
        else if (db::sameName(n, "conversao")) p.setAsFloat(c.Conversao);
        else if (db::sameName(n, "data")) p.setValue(c.Data);
    }
}

// Reads the result from its first row to the end and leaves the cursor there; rows 12 and 15 give
// "12, 15".
std::string juntaChaves(db::Query& q, const char* campo) {
    std::string out;
    for (q.First(); !q.Eof(); q.Next()) out += (out.empty() ? "" : ", ") + textoChave(q[campo].asFloat());
    return out;
}

} // namespace

std::string SqlGrupoFornecedor() {
    return kGrupoFornecedor;
}

std::string DescricaoOrigemTitulo(const std::string& Origem) {
    static const std::map<std::string, std::string> descricoes = {
        {"M", "Notas de Entradas"}, {"T", "Contratos"},  {"A", "Adiantamento"},   {"D", "Outras Despesas"},
        {"P", "Previsões"},         {"O", "Conversão"},  {"L", "Folha Pagamento"}};
    // A code outside the table is returned unchanged, so a refusal message still shows something
    // for it.
    const auto it = descricoes.find(Origem);
    return it == descricoes.end() ? Origem : it->second;
}

// Repeats in SQL the pairs of DescricaoOrigemTitulo. Change both together: the different-origin
// refusal quotes one text from each, and they would otherwise disagree for the same code. Coluna
// is concatenated into the statement, not bound, so it must not come from user input.
std::string SqlDescricaoOrigem(const std::string& Coluna) {
    return "case " + Coluna +
           " when 'M' then 'Notas de Entradas' when 'T' then 'Contratos' when 'A' then 'Adiantamento'"
           " when 'D' then 'Outras Despesas' when 'P' then 'Previsões' when 'O' then 'Conversão'"
           " when 'L' then 'Folha Pagamento' else " + Coluna + " end";
}

// Splits at each comma and trims blanks and tabs around each part. "12, 7" gives {12, 7}, in the
// typed order and with repeats kept; "12,,7" and "12," are refused because a part is empty.
std::vector<long long> ChavesDaLista(const std::string& Texto) {
    std::vector<long long> chaves;
    if (Texto.find_first_not_of(" \t") == std::string::npos) return chaves;
    const std::string recusa = "A lista de chaves \"" + Texto +
                               "\" é inválida! Informe as chaves dos títulos como números inteiros separados por vírgula.";
    std::size_t inicio = 0;
    while (true) {
        const std::size_t fim = Texto.find(',', inicio);
        std::string_view parte(Texto.data() + inicio, (fim == std::string::npos ? Texto.size() : fim) - inicio);
        while (!parte.empty() && (parte.front() == ' ' || parte.front() == '\t')) parte.remove_prefix(1);
        while (!parte.empty() && (parte.back() == ' ' || parte.back() == '\t')) parte.remove_suffix(1);
        // Fifteen digits at most keeps n far from overflowing a long long, and the largest key,
        // 999999999999999, is still exact as a double, the type the queries compare with. Leading
        // zeros count towards the limit.
        if (parte.empty() || parte.size() > 15) throw Refusal(recusa, Refusal::Kind::Error);
        long long n = 0;
        for (char ch : parte) {
            // Only plain digits pass, so a sign, a decimal point or a blank inside a number
            // refuses the whole list.
            if (ch < '0' || ch > '9') throw Refusal(recusa, Refusal::Kind::Error);
            n = n * 10 + (ch - '0');
        }
        chaves.push_back(n);
        if (fim == std::string::npos) break;
        // After a trailing comma the start equals the text's length; the next part is then empty
        // and is refused above.
        inicio = fim + 1;
    }
    return chaves;
}

std::string ArrayChaves(const std::vector<long long>& Chaves) {
    return db::LiteralArray(std::vector<std::int64_t>(Chaves.begin(), Chaves.end()));
}

// Testing and taking the lock happen in the same update, so two logins cannot both find it free
// between a read and a write. The stored name is compared trimmed and without regard to case, so a
// login that already holds the lock takes it again.
std::optional<std::string> TomaBloqueioConversao(double Conversao, const std::string& Usuario) {
    db::Query toma;
    consulta(toma, {"update orbek_fin.conversao_titulo_pagar set usuario = :usuario",
                               " where sequencial_conversao = :conversao",
                               "   and (coalesce(btrim(usuario), '') = '' or upper(btrim(usuario)) = upper(:usuario))"});
    toma.ParamByName("usuario").setAsString(Usuario);
    toma.ParamByName("conversao").setAsFloat(Conversao);
    toma.ExecSQL();
    // One affected row means the lock is now held. Only a failed attempt pays for the second
    // query, which finds out who holds it.
    if (toma.RowsAffected() > 0) return std::nullopt;
    db::Query dono;
    consulta(dono, {"select usuario from orbek_fin.conversao_titulo_pagar where sequencial_conversao = :conversao"});
    dono.ParamByName("conversao").setAsFloat(Conversao);
    dono.Open();
    // Callers must test whether the optional has a value, not whether its text is empty: an empty
    // text here still means the lock was not taken.
    return dono.IsEmpty() ? std::string() : dono["USUARIO"].asString();
}

// Matching no row is not an error, so calling this without holding the lock changes nothing.
void LiberaBloqueioConversao(double Conversao, const std::string& Usuario) {
    db::Query q;
    consulta(q, {"update orbek_fin.conversao_titulo_pagar set usuario = null",
                            " where sequencial_conversao = :conversao and upper(btrim(usuario)) = upper(:usuario)"});
    q.ParamByName("usuario").setAsString(Usuario);
    q.ParamByName("conversao").setAsFloat(Conversao);
    q.ExecSQL();
}

// The order of the checks decides which message the user sees when several apply, and later steps
// rely on earlier ones: the origin and index checks need a list of titles that is not empty.
// Nothing is written here, so a refusal leaves the conversion as it was.
std::vector<TituloOrigem> ConfereAdicaoOrigem(const ContextoAdicaoOrigem& c, const std::vector<long long>& chaves) {
    using K = Refusal::Kind;
    // The date comes first because the open value and the later-payment check below are both
    // computed against it.
    if (c.Data.isNullOrEmpty()) throw RecusaAdicao("Informe a Data da conversão antes de adicionar os títulos!", K::Error, false);

    // Already among the origins.
    db::Query repetido;
    // One key already among the origins refuses the whole add, even if the others are new.
    consulta(repetido, {"select i.sequencial_titulo_origem from orbek_fin.item_conversao_pagar i",
                                   " where i.sequencial_conversao = :conversao",
                                   "   and i.sequencial_titulo_origem = any(:chaves::double precision[])"});
    liga(repetido, c, chaves);
    repetido.Open();
    if (!repetido.IsEmpty()) throw RecusaAdicao("Este Título já foi adicionado anteriormente !", K::Error, true);

    // Open titles of another supplier.
    db::Query fora;
    // Catches only titles that are open, have an open value and belong to a permitted company, yet
    // fall outside the supplier's group. Keys that are settled, not permitted or nonexistent give
    // no row here and are dealt with by the next query.
    consulta(fora, {"select t.sequencial_titulo_pagar from orbek_fin.titulo_pagar t",
                               " where " + std::string(kChaves), "   and t.data_baixa is null",
                               "   and pkg_titulo_pagar.valor_aberto(t.sequencial_titulo_pagar) > 0",
                               "   and " + std::string(kEmpresaPermitida),
                               "   and not " + std::string(kGrupoFornecedor), " order by t.sequencial_titulo_pagar"});
    liga(fora, c, chaves);
    fora.Open();
    if (!fora.IsEmpty())
        throw RecusaAdicao("Os títulos com chave " + juntaChaves(fora, "SEQUENCIAL_TITULO_PAGAR") +
                               "  não pertencem ao fornecedor informado! Por Favor Verifique!",
                           K::Error, false);

    // The titles that qualify.
    db::Query validos;
    // Uses the same conditions as the previous query with the group test turned positive. A key
    // listed twice still gives one row, so it cannot become two origin items.
    consulta(validos, 
        {"select t.numero_titulo, t.valor, t.codigo_indice, t.sequencial_titulo_pagar, t.origem,",
         "       " + SqlDescricaoOrigem("t.origem") + " as descricao_origem,",
         "       t.situacao_aprovacao,",
         "       pkg_titulo_pagar.valor_aberto(t.sequencial_titulo_pagar, :data::timestamp) as valor_aberto",
         "  from orbek_fin.titulo_pagar t", " where " + std::string(kChaves), "   and t.data_baixa is null",
         "   and " + std::string(kEmpresaPermitida),
         "   and pkg_titulo_pagar.valor_aberto(t.sequencial_titulo_pagar) > 0", "   and " + std::string(kGrupoFornecedor),
         " order by t.sequencial_titulo_pagar"});
    liga(validos, c, chaves);
    validos.Open();
    // Reached when no key qualifies, which includes an empty key list. Past this point the list
    // has at least one title, which the index check needs for its front().
    if (validos.IsEmpty())
        throw RecusaAdicao("Título pagar inexistente ou não pertence ao fornecedor mencionado !", K::Error, true);
    std::vector<TituloOrigem> titulos;
    std::set<long long> achadas;
    std::set<std::string> origens;
    bool todosAprovados = true;
    for (validos.First(); !validos.Eof(); validos.Next()) {
        TituloOrigem t;
        t.Chave = validos["SEQUENCIAL_TITULO_PAGAR"].asFloat();
        t.Origem = validos["ORIGEM"].asString();
        t.DescricaoOrigem = validos["DESCRICAO_ORIGEM"].asString();
        t.Indice = validos["CODIGO_INDICE"].value();
        // One title with a status other than "A" makes this false for the whole add; it is acted
        // on later, and only if the approval parameter is 1.
        todosAprovados = todosAprovados && validos["SITUACAO_APROVACAO"].asString() == "A";
        achadas.insert(std::llround(t.Chave));
        origens.insert(t.Origem);
        titulos.push_back(std::move(t));
    }
    // Every listed key must qualify: one that does not is named, and nothing is added.
    std::string faltando;
    // Remembers the missing keys already named, so each appears once. With keys 5, 9, 9 and only 5
    // found, the message lists "9".
    std::set<long long> vistas;
    for (long long k : chaves)
        if (!achadas.count(k) && vistas.insert(k).second) faltando += (faltando.empty() ? "" : ", ") + std::to_string(k);
    if (!faltando.empty())
        throw RecusaAdicao("Os títulos com chave " + faltando +
                               " não estão em aberto, não têm valor em aberto ou não pertencem ao fornecedor e às "
                               "empresas permitidas! Por Favor Verifique!",
                           K::Error, true);

    // One origin per conversion.
    db::Query atuais;
    consulta(atuais, {"select t.origem, t.codigo_indice from orbek_fin.item_conversao_pagar i",
                                 "  join orbek_fin.titulo_pagar t on t.sequencial_titulo_pagar = i.sequencial_titulo_origem",
                                 " where i.sequencial_conversao = :conversao", " order by i.sequencial_item_conversao"});
    liga(atuais, c, chaves);
    atuais.Open();
    const bool temOrigens = !atuais.IsEmpty();
    if (temOrigens) {
        // The first item's origin stands for all of them, because this same check keeps a
        // conversion to a single origin.
        const std::string origem = atuais["ORIGEM"].asString();
        for (const TituloOrigem& t : titulos)
            if (t.Origem != origem)
                throw RecusaAdicao("Operação Não Permitida: o titulo de chave \"" + textoChave(t.Chave) +
                                       "\" não poderá ser inserido nesta transação de conversão pois a origem dele -> \"" +
                                       t.DescricaoOrigem + "\" é diferente da origem do(s) titulo(s) já inserido(s) -> \"" +
                                       DescricaoOrigemTitulo(origem) + "\".",
                                   K::Error, true);
    } else if (origens.size() > 1) {
        // Without items there is no origin to compare with, so the new titles must agree among
        // themselves.
        throw RecusaAdicao("Operação Não Permitida: não é possível converter titulos de origens distintas na mesma "
                           "transação de conversão !",
                           K::Error, true);
    }

    if (c.AprovacaoPagamento == 1 && !todosAprovados)
        throw RecusaAdicao(" Operação não permitida! Título não Aprovado! ", K::Warning, true);

    // One currency index per conversion in an "AGRI" company: every title's index among the
    // included origins' (or, for the first titles, the same for all of them).
    if (c.Agri) {
        std::vector<db::Value> indices;
        // Goes back to the first row, since the origin check has already opened and read this
        // query.
        for (atuais.First(); !atuais.Eof(); atuais.Next()) indices.push_back(atuais["CODIGO_INDICE"].value());
        // For a first add, the first title's index becomes the reference that the others must
        // equal.
        if (indices.empty()) indices.push_back(titulos.front().Indice);
        for (const TituloOrigem& t : titulos) {
            bool igual = false;
            // A null index matches only another null. With included indexes {1, 2}, a title with
            // index 2 passes, while one with index 3 or null is refused.
            for (const db::Value& i : indices) igual = igual || (i.isNull() ? t.Indice.isNull() : !t.Indice.isNull() && i == t.Indice);
            if (!igual) throw RecusaAdicao("Indice do título diferente dos já incluídos!", K::Error, true);
        }
    }

    db::Query posterior;
    // Both sides are cut to the day, so a payment made at 15:00 on the conversion date passes and
    // one made the next day refuses the add.
    consulta(posterior, {"select 1 from orbek_fin.pagamento_titulo p",
                                    " where p.sequencial_titulo_pagar = any(:chaves::double precision[])",
                                    "   and trunc(p.data) > trunc(:data::timestamp)", " limit 1"});
    liga(posterior, c, chaves);
    posterior.Open();
    if (!posterior.IsEmpty())
        throw RecusaAdicao("Atenção - Existe pagamento parcial efetuado com data posterior a data de conversão!", K::Error, true);
    return titulos;
}

// Expects titles that ConfereAdicaoOrigem returned, as the insert repeats none of its checks. The
// database computes each item's value during the insert. An empty list inserts nothing and adjusts
// nothing.
void InsereItensOrigem(double Conversao, const db::Value& Data, const std::vector<TituloOrigem>& Titulos) {
    std::vector<long long> chaves;
    for (const TituloOrigem& t : Titulos) chaves.push_back(std::llround(t.Chave));
    db::Query itens;
    consulta(itens, {"insert into orbek_fin.item_conversao_pagar (sequencial_conversao, sequencial_titulo_origem, valor)",
                                "select :conversao, t.sequencial_titulo_pagar,",
                                "       pkg_titulo_pagar.valor_atualizado(t.sequencial_titulo_pagar, :data::timestamp)",
                                "  from orbek_fin.titulo_pagar t", " where t.sequencial_titulo_pagar = any(:chaves::double precision[])",
                                " order by t.sequencial_titulo_pagar"});
    itens.ParamByName("conversao").setAsFloat(Conversao);
    itens.ParamByName("data").setValue(Data);
    itens.ParamByName("chaves").setAsString(ArrayChaves(chaves));
    itens.ExecSQL();
    db::Query dias;
    // One adjustment per company and due date, however many titles share them.
    consulta(dias, {"select distinct t.codigo_empresa, t.data_vencimento from orbek_fin.titulo_pagar t",
                               " where t.sequencial_titulo_pagar = any(:chaves::double precision[])",
                               " order by t.codigo_empresa, t.data_vencimento"});
    dias.ParamByName("chaves").setAsString(ArrayChaves(chaves));
    dias.Open();
    // Runs after the insert so the adjustment sees the new items. A title without a due date is
    // passed over by AjustaSaldoNaData.
    for (dias.First(); !dias.Eof(); dias.Next()) AjustaSaldoNaData(dias["CODIGO_EMPRESA"].value(), dias["DATA_VENCIMENTO"].value());
}

// The destination procedure runs before the delete, so an error raised there leaves the origin
// item in place.
void ExcluiItemOrigem(double Conversao, double ItemConversao) {
    db::Query destino;
    consulta(destino, {"call pkg_item_conversao_pagar.verifica_destino(:conversao::double precision)"});
    destino.ParamByName("conversao").setAsFloat(Conversao);
    destino.ExecSQL();
    db::Query item;
    // The deleted row itself supplies the title's company and due date, which could not be reached
    // through the item afterwards. Because it returns rows, the statement is opened, not executed.
    consulta(item, {"delete from orbek_fin.item_conversao_pagar i",
                               " where i.sequencial_item_conversao = :item and i.sequencial_conversao = :conversao",
                               "returning (select t.codigo_empresa from orbek_fin.titulo_pagar t",
                               "            where t.sequencial_titulo_pagar = i.sequencial_titulo_origem) as codigo_empresa,",
                               "          (select t.data_vencimento from orbek_fin.titulo_pagar t",
                               "            where t.sequencial_titulo_pagar = i.sequencial_titulo_origem) as data_vencimento"});
    item.ParamByName("item").setAsFloat(ItemConversao);
    item.ParamByName("conversao").setAsFloat(Conversao);
    item.Open();
    // No row means the item is not part of this conversion; a null company means the item had no
    // origin title. Either way there is no balance to adjust.
    if (item.IsEmpty() || item["CODIGO_EMPRESA"].isNull()) return;
    AjustaSaldoNaData(item["CODIGO_EMPRESA"].value(), item["DATA_VENCIMENTO"].value());
}

void AjustaSaldoNaData(const db::Value& Empresa, const db::Value& Data) {
    if (Empresa.isNullOrEmpty() || Data.isNullOrEmpty()) return;
    db::Query ajusta;
    consulta(ajusta, {"call pkg_alcada_compra_diaria.ajusta_saldo_na_data(:empresa::double precision, :data::timestamp)"});
    ajusta.ParamByName("empresa").setValue(Empresa);
    ajusta.ParamByName("data").setValue(Data);
    ajusta.ExecSQL();
}

void ExcluiConversao(double Conversao) {
    db::Query q;
    consulta(q, {"call pkg_item_conversao_pagar.exclui_conversao(:conversao::double precision)"});
    q.ParamByName("conversao").setAsFloat(Conversao);
    q.ExecSQL();
}

// Counting a column skips its nulls, so each item counts only on the side whose title key it
// carries. Two origins and no destination give {true, false}. An aggregate without grouping
// returns one row even for an unknown conversion, so the result needs no empty test.
ItensConversao ItensDaConversao(double Conversao) {
    db::Query q;
    consulta(q, {"select count(i.sequencial_titulo_origem) as origens, count(i.sequencial_titulo_destino) as destinos",
                            "  from orbek_fin.item_conversao_pagar i where i.sequencial_conversao = :conversao"});
    q.ParamByName("conversao").setAsFloat(Conversao);
    q.Open();
    return {q["ORIGENS"].asFloat() > 0, q["DESTINOS"].asFloat() > 0};
}

// The sum over no items is null, which coalesce turns into 0. Rounding comes after the sum, so
// fractions of a cent in single items add up before they are cut.
TotaisConversao TotaisDaConversao(double Conversao) {
    db::Query q;
    consulta(q, {"select coalesce(sum(i.valor) filter (where i.sequencial_titulo_origem is not null), 0) as origem,",
                            "       coalesce(sum(i.valor) filter (where i.sequencial_titulo_destino is not null), 0) as destino",
                            "  from orbek_fin.item_conversao_pagar i where i.sequencial_conversao = :conversao"});
    q.ParamByName("conversao").setAsFloat(Conversao);
    q.Open();
    return {ArredondaCentavos(q["ORIGEM"].asFloat()), ArredondaCentavos(q["DESTINO"].asFloat())};
}

// Relies on the current floating-point rounding mode, which by default sends ties to the even
// neighbour: 0.125 becomes 12.5 and then 0.12, while 0.375 becomes 37.5 and then 0.38. A decimal
// tie that binary cannot hold is no tie here: 1.005 times 100 falls just below 100.5 and gives
// 1.00.
double ArredondaCentavos(double Valor) {
    return std::nearbyint(Valor * 100) / 100;
}

} // namespace orbek
