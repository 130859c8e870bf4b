/*
 * Turns the SAT manager's delimited text answers into structs, and a consult into the result the
 * rest of the program works with. The functions keep no state: text and delimiter come in, and a
 * struct or an exception comes out. A consult passes through InterpretarConsultaSAT, which sorts
 * out empty, not found and exception answers before the fields are read, and RetornoConsultaSAT
 * then maps the stat to a situation. Dates, times and keys go through converters that return an
 * empty text when the value does not read, leaving the refusal to the caller.
 */
#include "edoc/pos/sat_resposta.h"

#include "frame/rotinas.h"

#include <QString>

#include <vector>

namespace orbek {

namespace {

// Goes through QString so that accented letters in UTF-8 are raised too; this makes the phrase
// searches below independent of case.
std::string maiusculasSAT(std::string_view t) {
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())).toUpper().toStdString();
}

// True for an empty text as well, so callers that need digits test the size too.
bool soDigitos(std::string_view s) { return s.find_first_not_of("0123456789") == std::string_view::npos; }

// Expects digits alone and checks nothing: "2024" builds 2, 20, 202, 2024. Callers pass at most
// four digits, far from overflowing an int.
int numero(std::string_view d) {
    int n = 0;
    for (const char c : d) n = n * 10 + (c - '0');
    return n;
}

// The fields of an answer cut at the delimiter (field 1 first); the delimiter is not empty.
std::vector<std::string_view> camposSAT(std::string_view Retorno, std::string_view D) {
    // The pieces are views into Retorno, which must outlive them. "a;b;" cut at ";" gives "a", "b"
    // and an empty third field; an empty delimiter would never advance, hence the check that
    // callers make first.
    std::vector<std::string_view> campos;
    std::size_t i = 0;
    for (;;) {
        const std::size_t f = Retorno.find(D, i);
        campos.push_back(Retorno.substr(i, f == std::string_view::npos ? std::string_view::npos : f - i));
        if (f == std::string_view::npos) return campos;
        i = f + D.size();
    }
}

// Counts fields from 1, and a field the answer does not have reads as empty, so short answers need
// no test of their own.
std::string campoSAT(const std::vector<std::string_view>& c, std::size_t n) {
    return n >= 1 && n <= c.size() ? AparaTexto(c[n - 1]) : std::string();
}

// The answer after its N-th delimiter (empty when it has fewer).
std::string_view depoisDoDelimitador(std::string_view Retorno, std::string_view D, int N) {
    // With ";" and N = 2, "a;b;c;d" leaves "c;d": later delimiters stay in the text.
    std::size_t p = 0;
    for (int i = 0; i < N; ++i) {
        const std::size_t f = Retorno.find(D, p);
        if (f == std::string_view::npos) return {};
        p = f + D.size();
    }
    return Retorno.substr(p);
}

// An answer's first N fields, then the rest after the N-th delimiter, each trimmed (after the
// delimiter check).
std::vector<std::string> camposERestoSAT(std::string_view Retorno, std::string_view D, int N) {
    ValidarDelimitadorSAT(Retorno, D);
    const auto c = camposSAT(Retorno, D);
    std::vector<std::string> r;
    // The list has N + 1 entries however short the answer is, so the readers can index it
    // directly. The last one keeps its delimiters, and a description containing one is not cut
    // short.
    for (int i = 1; i <= N; ++i) r.push_back(campoSAT(c, static_cast<std::size_t>(i)));
    r.push_back(AparaTexto(depoisDoDelimitador(Retorno, D, N)));
    return r;
}

[[noreturn]] void recusaConsulta(const std::string& Motivo) {
    throw ErroManager(std::string(kMsgSATConsultaInvalida) + Motivo);
}

} // namespace

// Both conditions matter: an empty delimiter is found in any text, so the search alone would let
// it through.
void ValidarDelimitadorSAT(std::string_view Retorno, std::string_view Delimitador) {
    if (Delimitador.empty() || Retorno.find(Delimitador) == std::string_view::npos)
        throw ErroManager(kMsgSATDelimitadorDiferente);
}

void ValidarExcecaoSAT(std::string_view Retorno, std::string_view Delimitador) {
    if (maiusculasSAT(Retorno).find("EXCEPTION") == std::string::npos) return;
    // Takes the text after the second delimiter: "Exception;X;reason" raises " reason". With fewer
    // delimiters, or none configured, the whole answer is shown.
    const std::string_view texto = Delimitador.empty() ? std::string_view() : depoisDoDelimitador(Retorno, Delimitador, 2);
    throw ErroManager(" " + AparaTexto(texto.empty() ? Retorno : texto));
}

bool RegistroNaoEncontradoSAT(std::string_view Retorno) {
    return maiusculasSAT(Retorno).find("NENHUM REGISTRO FOI ENCONTRADO") != std::string::npos;
}

RespostaEnvioSAT LerRetornoEnvioSAT(std::string_view Retorno, std::string_view Delimitador) {
    const auto c = camposERestoSAT(Retorno, Delimitador, 3);
    // The values fill the struct in the order its members are declared, so reordering those
    // members would silently swap them. The cancel reader depends on the same rule.
    return {c[0], c[1], c[2], c[3]};
}

RespostaCancelamentoSAT LerRetornoCancelamentoSAT(std::string_view Retorno, std::string_view Delimitador) {
    const auto c = camposERestoSAT(Retorno, Delimitador, 2);
    return {c[0], c[1], c[2]};
}

RespostaConsultaSAT LerRetornoConsultaSAT(std::string_view Retorno, std::string_view Delimitador) {
    ValidarDelimitadorSAT(Retorno, Delimitador);
    const auto c = camposSAT(Retorno, Delimitador);
    RespostaConsultaSAT r;
    const std::string chave = campoSAT(c, 1);
    r.stat = campoSAT(c, 3);
    const std::string data = campoSAT(c, 5), hora = campoSAT(c, 6);
    // Date and time become empty when they do not read; the texts as received are kept aside for
    // the refusal messages below.
    r.dataEmissao = DataConsultaSAT(data);
    r.horaEmissao = HoraConsultaSAT(hora);
    r.numeroCupom = campoSAT(c, 7);
    r.descricao = campoSAT(c, 10);
    const bool autorizado = r.stat == kStatSATAutorizado;
    // Any other stat returns at once with the key as received and no validation, because nothing
    // from it is written to the coupon.
    if (!autorizado && r.stat != kStatSATCancelado) {
        r.chave = chave;
        return r;
    }
    // What the coupon is written with: every piece must read.
    r.chave = ChaveCFeSAT(chave);
    if (r.chave.empty()) recusaConsulta("a chave \"" + chave + "\" não é uma chave de CF-e válida.");
    // A blank number passes, having no digits to object to; AtualizarCupom then sends it to the
    // database as null.
    if (r.numeroCupom.size() > 9 || !soDigitos(r.numeroCupom))
        recusaConsulta("o número do cupom \"" + r.numeroCupom + "\" não é um número de até 9 dígitos.");
    // Date and time are demanded of an authorised coupon only; a cancelled one is accepted without
    // them.
    if (autorizado && r.dataEmissao.empty())
        recusaConsulta("a data de emissão \"" + data + "\" não é uma data válida.");
    if (autorizado && r.horaEmissao.empty())
        recusaConsulta("a hora de emissão \"" + hora + "\" não é uma hora válida.");
    return r;
}

RespostaConsultaSAT InterpretarConsultaSAT(std::string_view Retorno, std::string_view Delimitador) {
    if (AparaTexto(Retorno).empty()) throw ErroManager(kMsgSATConsultaVazia);
    // Has to come before the exception test: enviarCFESat recognises an issued coupon that cannot
    // be found yet by this type, and a general error would make it report a failed send.
    if (RegistroNaoEncontradoSAT(Retorno)) throw TRegistroNaoEncontrado(kMsgSATNaoEncontrado);
    ValidarExcecaoSAT(Retorno, Delimitador);
    return LerRetornoConsultaSAT(Retorno, Delimitador);
}

TRetornoManager RetornoConsultaSAT(const RespostaConsultaSAT& c) {
    TRetornoManager r;
    r.numero_documento = c.numeroCupom;
    r.chaveAcesso = c.chave;
    // With a blank time, trimming leaves the ten characters of the day, which AtualizarCupom
    // completes with midnight.
    if (!c.dataEmissao.empty()) r.dataAutorizacao = AparaTexto(c.dataEmissao + " " + c.horaEmissao);
    if (c.stat == kStatSATAutorizado) {
        r.situacao = "A";
        r.codigoRetorno = "100";
        r.descricaoRetorno = "Autorizado o uso da CFe pelo SAT.";
    } else if (c.stat == kStatSATCancelado) {
        r.situacao = "C";
        r.codigoRetorno = "101";
        r.descricaoRetorno = "Cancelamento Homologado pelo SAT.";
    } else {
        // The situation is left unset, which AtualizarCupom takes as nothing to write; the SAT's
        // own stat and description go to the caller.
        r.codigoRetorno = c.stat;
        r.descricaoRetorno = c.descricao;
    }
    return r;
}

// Accepts yyyymmdd with or without hyphens and returns dd/mm/yyyy, or empty when it is not a real
// day.
std::string DataConsultaSAT(std::string_view Data) {
    std::string d;
    for (const char c : Data)
        if (c != '-') d += c;
    d = AparaTexto(d);
    if (d.size() != 8 || !soDigitos(d)) return {};
    const int ano = numero(std::string_view(d).substr(0, 4)), mes = numero(std::string_view(d).substr(4, 2)),
              dia = numero(std::string_view(d).substr(6, 2));
    static constexpr int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bissexto = (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
    // The month is tested before it indexes kDias. 29 February passes in 2000, divisible by 400,
    // but not in 1900, divisible by 100 only.
    if (ano < 1 || mes < 1 || mes > 12 || dia < 1 || dia > kDias[mes - 1] + (mes == 2 && bissexto ? 1 : 0)) return {};
    return d.substr(6, 2) + "/" + d.substr(4, 2) + "/" + d.substr(0, 4);
}

std::string HoraConsultaSAT(std::string_view Hora) {
    std::string d(Hora);
    // "14:30:05" is reduced to "143005", so both forms share the checks below and come out with
    // colons.
    if (d.size() == 8 && d[2] == ':' && d[5] == ':') d = d.substr(0, 2) + d.substr(3, 2) + d.substr(6, 2);
    if (d.size() != 6 || !soDigitos(d)) return {};
    const std::string_view v(d);
    if (numero(v.substr(0, 2)) > 23 || numero(v.substr(2, 2)) > 59 || numero(v.substr(4, 2)) > 59) return {};
    return d.substr(0, 2) + ":" + d.substr(2, 2) + ":" + d.substr(4, 2);
}

std::string ChaveCFeSAT(std::string_view Campo) {
    std::string chave = AparaTexto(Campo);
    // 47 characters are the 44 of the key plus the three of the prefix, accepted in either case
    // and removed.
    if (chave.size() == 47 && maiusculasSAT(std::string_view(chave).substr(0, 3)) == "CFE") chave.erase(0, 3);
    if (chave.size() != 44 || !soDigitos(chave) || chave.compare(20, 2, "59") != 0) return {};
    // The last digit must equal the one Modulo11 computes from the 43 before it, so a mistyped or
    // cut key comes back empty.
    if (Modulo11(std::string_view(chave).substr(0, 43), 9, false) != chave.substr(43)) return {};
    return chave;
}

} // namespace orbek
