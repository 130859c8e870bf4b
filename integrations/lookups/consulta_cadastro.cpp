/*
 * Reads registry answers into TXMLCadastro records tag by tag and wraps that reading in a
 * cache-or-request step. ConsultaCadastroManager runs the whole path: settings, stored answer,
 * otherwise the HTTP request and its storing, then LeRespostaCadastro. An answer with several
 * registrations takes a second call, DecideVariosCadastros, which cuts the blocks out of the XML
 * kept in the first result, so that field must still hold the full answer. Both readers fill their
 * record through leBloco and receive the city lookup as a function, so the reading itself is not
 * tied to the database. SalvaguardaTransacao encloses the steps whose failure is turned into a
 * reason text.
 */
#include "integrations/lookups/consulta_cadastro.h"

#include "edoc/manager/parametros_edoc.h"
#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "platform/db/db.h"
#include "platform/net/http_client.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>

namespace orbek {

namespace {

// Names are matched with their case, since "Ccedil" (U+00C7) and "ccedil" (U+00E7) are different
// letters. A name outside the table is no error: DecodificaHtml leaves that entity as written.
const std::map<std::string, char32_t>& entidadesHtml() {
    static const std::map<std::string, char32_t> m = {
        {"amp", U'&'},      {"lt", U'<'},       {"gt", U'>'},       {"quot", U'"'},     {"apos", U'\''},
        {"nbsp", 0xA0},     {"ordf", 0xAA},     {"ordm", 0xBA},     {"deg", 0xB0},      {"Agrave", 0xC0},
        {"Aacute", 0xC1},   {"Acirc", 0xC2},    {"Atilde", 0xC3},   {"Auml", 0xC4},     {"Ccedil", 0xC7},
        {"Egrave", 0xC8},   {"Eacute", 0xC9},   {"Ecirc", 0xCA},    {"Iacute", 0xCD},   {"Oacute", 0xD3},
        {"Ocirc", 0xD4},    {"Otilde", 0xD5},   {"Ouml", 0xD6},     {"Uacute", 0xDA},   {"Uuml", 0xDC},
        {"agrave", 0xE0},   {"aacute", 0xE1},   {"acirc", 0xE2},    {"atilde", 0xE3},   {"auml", 0xE4},
        {"ccedil", 0xE7},   {"egrave", 0xE8},   {"eacute", 0xE9},   {"ecirc", 0xEA},    {"iacute", 0xED},
        {"oacute", 0xF3},   {"ocirc", 0xF4},    {"otilde", 0xF5},   {"ouml", 0xF6},     {"uacute", 0xFA},
        {"uuml", 0xFC},
    };
    return m;
}

// The address of a registration: the street, with ", " and the complement when there is one.
std::string endereco(std::string_view bloco) {
    std::string e = DecodificaHtml(GetValueTag("xLgr", bloco));
    // Both parts are decoded before the test and the joining: "RUA A" with "SALA 2" gives "RUA A,
    // SALA 2", and without a complement the street stands alone.
    const std::string complemento = DecodificaHtml(GetValueTag("xCpl", bloco));
    if (!complemento.empty()) e += ", " + complemento;
    return e;
}

// The city of a registration: its name, or by its IBGE code in its state when the name is missing.
std::string cidade(std::string_view bloco, const std::string& uf, const BuscaCidade& busca) {
    std::string c;
    if (FindString("<xMun>", bloco)) c = DecodificaHtml(GetValueTag("xMun", bloco));
    // A lone "-" counts as a missing name. An empty BuscaCidade is skipped instead of called, as
    // calling an empty std::function would throw; the "-" is then returned as it is.
    if ((c.empty() || c == "-") && FindString("<cMun>", bloco) && busca)
        c = busca(GetValueTag("cMun", bloco), uf);
    return c;
}

// The fields of one registration block (situation, names, documents); the address only when the
// block has one.
void leBloco(std::string_view bloco, TXMLCadastro& r, bool comEndereco, bool cepSoDigitos, const BuscaCidade& busca) {
    r.SituacaoCadastro = GetValueTag("cSit", bloco);
    r.Nome = DecodificaHtml(GetValueTag("xNome", bloco));
    r.Fantasia = DecodificaHtml(GetValueTag("xFant", bloco));
    r.CNPJ = GetValueTag("CNPJ", bloco);
    r.IE = GetValueTag("IE", bloco);
    r.UF = GetValueTag("UF", bloco);
    r.RegimeApuracao = GetValueTag("xRegApur", bloco);
    r.CNAE = GetValueTag("CNAE", bloco);
    // Without an address the remaining fields keep what r already held, which is empty for the
    // fresh records both callers pass.
    if (!comEndereco) return;
    r.Endereco = endereco(bloco);
    r.Numero = GetValueTag("nro", bloco);
    r.Bairro = DecodificaHtml(GetValueTag("xBairro", bloco));
    // Needs r.UF, read above: a city code is looked up within its state.
    r.Cidade = cidade(bloco, r.UF, busca);
    r.CEP = cepSoDigitos ? SomenteNumeros(GetValueTag("CEP", bloco)) : GetValueTag("CEP", bloco);
}

} // namespace

// Makes one pass over code points, and a replaced character goes straight to the output without
// being read again, so "&amp;lt;" becomes "&lt;" and not "<".
std::string DecodificaHtml(std::string_view Texto) {
    std::u32string saida;
    const std::u32string t = utf8::decodifica(Texto);
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == U'&') {
            const std::size_t fim = t.find(U';', i + 1);
            // At most nine characters may stand between "&" and ";", enough for "#x10FFFF". An
            // ampersand whose next semicolon is farther away is ordinary text.
            if (fim != std::u32string::npos && fim - i <= 10) {
                const std::string nome = utf8::codifica(std::u32string_view(t).substr(i + 1, fim - i - 1));
                char32_t c = 0;
                if (nome.size() > 1 && nome[0] == '#') {
                    const bool hex = nome[1] == 'x' || nome[1] == 'X';
                    // Skips "#" or "#x": "#231" leaves "231" read in base 10 and "#xE7" leaves
                    // "E7" read in base 16, both giving 231, the letter ç.
                    const std::string digitos = nome.substr(hex ? 2 : 1);
                    // Digits only (no sign or blank), naming a character: a surrogate or a value past
                    // U+10FFFF has no UTF-8 form, and the entity stays as written.
                    const bool soDigitos = !digitos.empty() && digitos.size() <= 8 &&
                                           std::all_of(digitos.begin(), digitos.end(), [hex](unsigned char d) {
                                               return hex ? std::isxdigit(d) != 0 : std::isdigit(d) != 0;
                                           });
                    // The limit of eight digits keeps the value within 32 bits (FFFFFFFF at most),
                    // so strtoul cannot overflow. Zero marks a text that names no character.
                    const unsigned long v = soDigitos ? std::strtoul(digitos.c_str(), nullptr, hex ? 16 : 10) : 0;
                    if (v > 0 && v <= 0x10FFFF && (v < 0xD800 || v > 0xDFFF)) c = static_cast<char32_t>(v);
                } else if (const auto it = entidadesHtml().find(nome); it != entidadesHtml().end()) {
                    c = it->second;
                }
                // When c is still zero, just the "&" is copied and the scan goes on with the next
                // character, so in "&x&lt;" the inner entity is still decoded.
                if (c != 0) {
                    saida.push_back(c);
                    // Moves to the semicolon; the loop's increment then steps past it.
                    i = fim;
                    continue;
                }
            }
        }
        saida.push_back(t[i]);
    }
    return utf8::codifica(saida);
}

std::string CidadePorCodigoIBGE(const std::string& CodigoMunicipio, const std::string& UF) {
    auto linha = BuscaCampos("orbek_fin.cidade", "nome", "codigo_municipio_ibge", "uf = :UF", db::Value(CodigoMunicipio),
                             {{"UF", db::Value(UF)}});
    // An unknown code yields an empty name, which leaves the city empty in the record and is not
    // treated as a failure.
    if (!linha || linha->Count() == 0) return {};
    return linha->Items(0).asString();
}

TXMLCadastro LeRespostaCadastro(const std::string& Resposta, const BuscaCidade& Cidade) {
    TXMLCadastro r;
    // Kept before the error test, so the caller has the text even when the manager answered with
    // an error.
    r.XML = Resposta;
    if (RespostaComErro(Resposta)) {
        r.MotivoRetorno = LimpaMensagemErro(Resposta);
        return r;
    }
    r.SituacaoRetorno = GetValueTag("cStat", Resposta);
    r.MotivoRetorno = GetValueTag("xMotivo", Resposta);
    const std::string bloco = GetValueTag("infCad", Resposta);
    leBloco(bloco, r, true, true, Cidade);
    // The city of the first registration is looked for in the whole answer, as it names it.
    if (r.Cidade.empty()) r.Cidade = cidade(Resposta, r.UF, Cidade);
    return r;
}

// Matches the bare tags exactly and copies each block's inside, so the result does not depend on
// the lifetime of Resposta. "<infCad>A</infCad><infCad>B" gives just "A": an opening tag without
// its closing one ends the scan, and the blocks found before it are kept.
std::vector<std::string> BlocosCadastro(std::string_view Resposta) {
    std::vector<std::string> blocos;
    static constexpr std::string_view abre = "<infCad>", fecha = "</infCad>";
    std::size_t pos = 0;
    for (;;) {
        const std::size_t i = Resposta.find(abre, pos);
        if (i == std::string_view::npos) break;
        const std::size_t f = Resposta.find(fecha, i + abre.size());
        if (f == std::string_view::npos) break;
        blocos.emplace_back(Resposta.substr(i + abre.size(), f - i - abre.size()));
        pos = f + fecha.size();
    }
    return blocos;
}

std::string FormataCEP(const std::string& CEP) {
    if (CEP.empty()) return CEP;
    // Counted in characters, not bytes. Five or fewer have nothing to put after the hyphen and
    // return unchanged; "01310100" becomes "01310-100".
    if (utf8::comprimento(CEP) < 6) return CEP;
    const std::u32string c = utf8::decodifica(CEP);
    return utf8::codifica(c.substr(0, 5)) + "-" + utf8::codifica(c.substr(5));
}

DecisaoCadastro DecideVariosCadastros(const TXMLCadastro& Resposta, const std::string& IECliente,
                                      const BuscaCidade& Cidade) {
    DecisaoCadastro d;
    // The answer's own fields are copied before the blocks are looked at, so they are also present
    // in the result -1. leBloco does not touch them later.
    d.Cadastro.XML = Resposta.XML;
    d.Cadastro.SituacaoRetorno = Resposta.SituacaoRetorno;
    d.Cadastro.MotivoRetorno = Resposta.MotivoRetorno;
    const std::vector<std::string> blocos = BlocosCadastro(Resposta.XML);
    if (blocos.empty()) return d;
    const std::string ie = SomenteNumeros(IECliente);
    // The last block is the fallback that the two searches below may replace. With situations "0",
    // "1", "1" and no matching state registration, index 1 is chosen; with "0", "0", "0" it stays
    // at 2 and the result is 1.
    std::size_t escolhido = blocos.size() - 1;
    bool achouIE = false;
    // Without this test an empty customer registration would equal a block whose IE has no digits,
    // and that block would be chosen as the customer's own.
    if (!ie.empty())
        for (std::size_t i = 0; i < blocos.size() && !achouIE; ++i)
            if (SomenteNumeros(GetValueTag("IE", blocos[i])) == ie) {
                escolhido = i;
                achouIE = true;
            }
    // The customer's own registration wins even when it is not enabled; the result is then 1,
    // although another block may be enabled.
    if (!achouIE)
        for (std::size_t i = 0; i < blocos.size(); ++i)
            if (GetValueTag("cSit", blocos[i]) == "1") {
                escolhido = i;
                break;
            }
    const std::string& bloco = blocos[escolhido];
    leBloco(bloco, d.Cadastro, FindString("<ender>", bloco), false, Cidade);
    d.Cadastro.CEP = FormataCEP(d.Cadastro.CEP);
    d.Resultado = d.Cadastro.SituacaoCadastro == "1" ? 0 : 1;
    return d;
}

SalvaguardaTransacao::SalvaguardaTransacao(std::string Nome)
    : banco_(db::findDatabase(db::kDataBaseAlias)), nome_(std::move(Nome)) {
    // The savepoint is created just when a transaction is open. ativa_ is set after the statement
    // has succeeded, so it stands for a savepoint that exists.
    if (banco_ && banco_->InTransaction()) {
        banco_->execute("savepoint " + nome_);
        ativa_ = true;
    }
}

void SalvaguardaTransacao::confirma() {
    // If the release raises, ativa_ is still true and desfaz, called later or by the destructor,
    // rolls the work back.
    if (ativa_) banco_->execute("release savepoint " + nome_);
    ativa_ = false;
}

void SalvaguardaTransacao::desfaz() noexcept {
    if (!ativa_) return;
    // Cleared first, so the destructor does nothing after an explicit desfaz.
    ativa_ = false;
    try {
        banco_->execute("rollback to savepoint " + nome_);
        // Rolling back to a savepoint leaves it defined, hence the separate release. Errors of
        // both statements are swallowed, because this also runs in the destructor, possibly while
        // another exception is passing.
        banco_->execute("release savepoint " + nome_);
    } catch (...) {
    }
}

SalvaguardaTransacao::~SalvaguardaTransacao() { desfaz(); }

std::string InscricaoEstadualCliente(const std::string& CNPJ) {
    db::Query q;
    q.SQL().Add("select orbek.so_numero(c.inscricao_estadual) as ie from orbek_fin.cliente c");
    // Both sides are reduced to digits, so a document stored with punctuation matches a plain one.
    // Among several customers with the same document the lowest codigo_cliente decides.
    q.SQL().Add(" where orbek.so_numero(c.cgc) = orbek.so_numero(:CNPJ::varchar)");
    q.SQL().Add(" order by c.codigo_cliente limit 1");
    q.ParamByName("CNPJ").setAsString(CNPJ);
    q.Open();
    return q.Eof() ? std::string() : q.FieldByName("IE").asString();
}

namespace {

// The cached answer of the last day, if any.
std::string respostaGuardada(const std::string& cnpj, const std::string& uf) {
    db::Query q;
    q.SQL().Add("select xml from orbek.cache_cadastro");
    // cnpj must be in the digits-only form that guardaResposta stores, or the row is not found;
    // the state is compared as the caller wrote it.
    q.SQL().Add(" where cnpj = :CNPJ::varchar and uf = :UF::varchar and data >= localtimestamp(0) - interval '1 day'");
    q.SQL().Add(" order by data desc limit 1");
    q.ParamByName("CNPJ").setAsString(cnpj);
    q.ParamByName("UF").setAsString(uf);
    q.Open();
    return q.Eof() ? std::string() : q.FieldByName("XML").asString();
}

// Replaces the cached answer of the CNPJ and state and drops answers older than two days, in one
// statement.
void guardaResposta(const std::string& cnpj, const std::string& uf, const std::string& xml) {
    db::Query q;
    q.SQL().Add("with antigas as (delete from orbek.cache_cadastro");
    // The cut falls at midnight: on the 10th at 15:00, rows dated up to the 8th at 00:00 go, while
    // one from the 8th at 09:00 stays until the next day.
    q.SQL().Add("                  where data <= date_trunc('day', localtimestamp(0) - interval '2 day')),");
    q.SQL().Add("     desta as (delete from orbek.cache_cadastro where cnpj = :CNPJ::varchar and uf = :UF::varchar)");
    // The insert does not give data, so the table has to fill it; respostaGuardada depends on that
    // time.
    q.SQL().Add("insert into orbek.cache_cadastro (cnpj, uf, xml) values (:CNPJ::varchar, :UF::varchar, :XML::varchar)");
    q.ParamByName("CNPJ").setAsString(cnpj);
    q.ParamByName("UF").setAsString(uf);
    q.ParamByName("XML").setAsString(xml);
    q.ExecSQL();
}

// The settings of the HTTP layer with the registry query's time limit.
net::Settings configuracaoHttp() {
    net::Settings s = net::defaultSettings();
    s.totalTimeoutMs = kTempoLimiteConsultaCadastroMs;
    // Connecting may not take longer than the whole request is allowed; a shorter default is kept.
    s.connectTimeoutMs = std::min(s.connectTimeoutMs, kTempoLimiteConsultaCadastroMs);
    return s;
}

} // namespace

void ConsultaCadastroManager(const std::string& CNPJ, const std::string& UF, TXMLCadastro& Resultado) {
    Resultado = TXMLCadastro{};
    const std::optional<ParametrosEDoc> parametros = LeParametrosEDocEmpresaAtual();
    if (!parametros) {
        Resultado.MotivoRetorno = "Parametros NFE não configurado para a empresa";
        return;
    }
    const std::string cnpj = SomenteNumeros(CNPJ);
    // This read and the settings stand outside the try, so their exceptions reach the caller.
    std::string resposta = respostaGuardada(cnpj, UF);
    // A stored text without cStat is treated as absent and the registry is asked again.
    const bool guardada = !resposta.empty() && !GetValueTag("cStat", resposta).empty();
    SalvaguardaTransacao salvaguarda("orbek_consulta_cadastro");
    try {
        if (!guardada) {
            const net::HttpClient cliente(configuracaoHttp());
            const net::Response r = cliente.send(RequisicaoConsultaCadastro(*parametros, cnpj, UF));
            if (!r.ok()) {
                // Nothing has been written at this point, so the savepoint is just released.
                salvaguarda.confirma();
                Resultado.MotivoRetorno = "Erro HTTP " + std::to_string(r.status);
                return;
            }
            // Any byte that is not UTF-8 is read as Latin-1, so the answer can be stored as text.
            resposta = utf8::codifica(utf8::decodifica(r.body));
            // The limit counts characters, not bytes. A longer answer is still read and returned,
            // but not stored. Error answers are not stored either, so the next query asks again
            // instead of repeating the error for a day.
            if (utf8::comprimento(resposta) <= 4000 && !GetValueTag("cStat", resposta).empty() &&
                !RespostaComErro(resposta))
                guardaResposta(cnpj, UF, resposta);
        }
        // Stays under the savepoint because the city lookup runs a query that may fail.
        Resultado = LeRespostaCadastro(resposta, CidadePorCodigoIBGE);
        salvaguarda.confirma();
    } catch (const std::exception& e) {
        // Inside a transaction this also removes the answer stored above, if reading it failed.
        // The record is then emptied, so no situation remains beside the failure's text, and XML
        // keeps whatever answer was at hand.
        salvaguarda.desfaz();
        Resultado = TXMLCadastro{};
        Resultado.XML = resposta;
        Resultado.MotivoRetorno = e.what();
    }
}

} // namespace orbek
