// The SAT manager's answers (send, cancel, consult, exception and not-found answers) with the
// delimiters a company may set. The first byte picks the reader, the second the delimiter; the
// rest is the answer. Each reader returns pieces of the answer that hold what it promises, or
// refuses with its own message; nothing else escapes.
#include "edoc/pos/sat_resposta.h"
#include "fuzz/fuzz_support.h"

#include <QDate>
#include <QString>

using namespace orbek;

namespace {

// The second input byte is reduced modulo 5 to index this table, so an added entry needs that
// modulus raised too. The empty entry makes semDelimitador true for every answer, so with it the
// envio, cancelamento and consulta readers are expected to refuse whatever they get.
const std::string_view kDelimitadores[] = {"|", ";", "||", "", "#|#"};

// True for an empty text as well, so callers that need digits pin the size first.
bool soDigitos(std::string_view s) { return s.find_first_not_of("0123456789") == std::string_view::npos; }

// Trimmed of blanks (the readers trim blanks only).
bool aparado(const std::string& s) { return s.empty() || (s.front() != ' ' && s.back() != ' '); }

// A field read: trimmed, without the delimiter and taken from the answer.
void campo(const std::string& c, std::string_view resposta, std::string_view d) {
    FUZZ_CHECK(aparado(c));
    // The piece may lie anywhere in the answer; the order of the fields is not checked.
    FUZZ_CHECK(c.empty() || resposta.find(c) != std::string_view::npos);
    // Searching for an empty delimiter finds it at position 0 of any text, so without the first
    // test every field would fail.
    FUZZ_CHECK(d.empty() || c.find(d) == std::string::npos);
}

// Mod 11 with weights 2..9 from the right, worked out here apart from the reader's.
bool digitoConfere(std::string_view chave) {
    int soma = 0, peso = 2;
    // The body sees i from 42 down to 0: digit 42 weighs 2, digit 35 weighs 9 and digit 34 weighs
    // 2 again. The key must already be known to hold 44 digits, since nothing is bounds-checked
    // here.
    for (std::size_t i = 43; i-- > 0;) {
        soma += (chave[i] - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    // Remainders 0 and 1 would give 11 and 10, which are not single digits, so both stand for 0. A
    // sum of 25 leaves 3, and the last digit must be 8.
    return chave[43] - '0' == (resto < 2 ? 0 : 11 - resto);
}

void chaveValida(const std::string& chave) {
    // This goes first because substr throws when it starts past the end and digitoConfere indexes
    // up to position 43.
    FUZZ_CHECK(chave.size() == 44 && soDigitos(chave));
    FUZZ_CHECK(chave.substr(20, 2) == "59");
    FUZZ_CHECK(digitoConfere(chave));
}

// toInt gives 0 for what it can't read; callers pass two or four characters already checked as
// digits, so neither that nor overflow arises.
int numero(std::string_view d) { return QString::fromLatin1(d.data(), static_cast<qsizetype>(d.size())).toInt(); }

void dataValida(const std::string& data) {
    // An empty date means none was read, which is allowed here; consultaLida demands one where it
    // is required.
    if (data.empty()) return;
    FUZZ_CHECK(data.size() == 10 && data[2] == '/' && data[5] == '/');
    const std::string_view v(data);
    FUZZ_CHECK(soDigitos(v.substr(0, 2)) && soDigitos(v.substr(3, 2)) && soDigitos(v.substr(6, 4)));
    // The calendar has the last word: 31/02/2024 has the right shape and still fails.
    FUZZ_CHECK(QDate(numero(v.substr(6, 4)), numero(v.substr(3, 2)), numero(v.substr(0, 2))).isValid());
}

void horaValida(const std::string& hora) {
    if (hora.empty()) return;
    FUZZ_CHECK(hora.size() == 8 && hora[2] == ':' && hora[5] == ':');
    const std::string_view v(hora);
    FUZZ_CHECK(soDigitos(v.substr(0, 2)) && soDigitos(v.substr(3, 2)) && soDigitos(v.substr(6, 2)));
    // 23:59:59 is the latest hour that passes; 24:00:00 and 23:59:60 do not.
    FUZZ_CHECK(numero(v.substr(0, 2)) < 24 && numero(v.substr(3, 2)) < 60 && numero(v.substr(6, 2)) < 60);
}

bool semDelimitador(std::string_view resposta, std::string_view d) {
    return d.empty() || resposta.find(d) == std::string_view::npos;
}

// Together with the opposite check after a successful read, this ties the refusal to the
// delimiter's absence in both directions.
void recusaDelimitador(const ErroManager& e, std::string_view resposta, std::string_view d) {
    FUZZ_CHECK(std::string_view(e.what()) == kMsgSATDelimitadorDiferente);
    FUZZ_CHECK(semDelimitador(resposta, d));
}

void envio(std::string_view resposta, std::string_view d) {
    try {
        const RespostaEnvioSAT r = LerRetornoEnvioSAT(resposta, d);
        FUZZ_CHECK(!semDelimitador(resposta, d));
        for (const std::string* c : {&r.protocolo, &r.chave, &r.stat}) campo(*c, resposta, d);
        // Unlike the other fields, the description may contain the delimiter, so it does not go
        // through campo.
        FUZZ_CHECK(aparado(r.descricao) && (r.descricao.empty() || resposta.find(r.descricao) != std::string_view::npos));
    } catch (const ErroManager& e) {
        recusaDelimitador(e, resposta, d);
    }
}

void cancelamento(std::string_view resposta, std::string_view d) {
    try {
        const RespostaCancelamentoSAT r = LerRetornoCancelamentoSAT(resposta, d);
        FUZZ_CHECK(!semDelimitador(resposta, d));
        for (const std::string* c : {&r.protocolo, &r.stat}) campo(*c, resposta, d);
        FUZZ_CHECK(aparado(r.descricao) && (r.descricao.empty() || resposta.find(r.descricao) != std::string_view::npos));
    } catch (const ErroManager& e) {
        recusaDelimitador(e, resposta, d);
    }
}

// A consult read: a stat that writes the coupon comes with everything it is written with.
void consultaLida(const RespostaConsultaSAT& r, std::string_view resposta, std::string_view d) {
    for (const std::string* c : {&r.stat, &r.numeroCupom, &r.descricao}) campo(*c, resposta, d);
    dataValida(r.dataEmissao);
    horaValida(r.horaEmissao);
    const bool autorizado = r.stat == kStatSATAutorizado, cancelado = r.stat == kStatSATCancelado;
    if (autorizado || cancelado) {
        // For these two stats the key has to be well formed, but it need not appear literally in
        // the answer; for other stats it is only a plain field.
        chaveValida(r.chave);
        FUZZ_CHECK(r.numeroCupom.size() <= 9 && soDigitos(r.numeroCupom));
    } else {
        campo(r.chave, resposta, d);
    }
    // A cancelled coupon may come without date or hour.
    if (autorizado) FUZZ_CHECK(!r.dataEmissao.empty() && !r.horaEmissao.empty());
    const TRetornoManager m = RetornoConsultaSAT(r);
    FUZZ_CHECK((m.situacao == "A") == autorizado && (m.situacao == "C") == cancelado);
    FUZZ_CHECK(m.situacao.empty() || autorizado || cancelado);
    if (autorizado) FUZZ_CHECK(m.dataAutorizacao == r.dataEmissao + " " + r.horaEmissao);
    FUZZ_CHECK(m.chaveAcesso == r.chave && m.numero_documento == r.numeroCupom);
}

void consulta(std::string_view resposta, std::string_view d) {
    try {
        consultaLida(LerRetornoConsultaSAT(resposta, d), resposta, d);
        FUZZ_CHECK(!semDelimitador(resposta, d));
    } catch (const ErroManager& e) {
        const std::string_view m = e.what();
        // The invalid-consult text may carry more after its prefix, and it is accepted only once
        // the delimiter was found. Any other message has to be the delimiter refusal.
        if (m.starts_with(kMsgSATConsultaInvalida)) FUZZ_CHECK(!semDelimitador(resposta, d));
        else recusaDelimitador(e, resposta, d);
    }
}

bool contemSemCaixa(std::string_view resposta, const char* texto) {
    return QString::fromUtf8(resposta.data(), static_cast<qsizetype>(resposta.size()))
        .contains(QString::fromUtf8(texto), Qt::CaseInsensitive);
}

// An empty answer counts as blank, but a tab or line break does not.
bool embranco(std::string_view resposta) {
    for (const char c : resposta)
        if (c != ' ') return false;
    return true;
}

bool temExcecao(std::string_view resposta) {
    return QString::fromUtf8(resposta.data(), static_cast<qsizetype>(resposta.size()))
        .toUpper()
        .contains(QLatin1String("EXCEPTION"));
}

void consultaInteira(std::string_view resposta, std::string_view d) {
    try {
        consultaLida(InterpretarConsultaSAT(resposta, d), resposta, d);
        FUZZ_CHECK(!contemSemCaixa(resposta, "nenhum registro foi encontrado"));
    } catch (const TRegistroNaoEncontrado& e) {
        FUZZ_CHECK(std::string_view(e.what()) == kMsgSATNaoEncontrado);
        FUZZ_CHECK(RegistroNaoEncontradoSAT(resposta));
    } catch (const ErroManager& e) {
        const std::string_view m = e.what();
        FUZZ_CHECK(m == kMsgSATConsultaVazia || m == kMsgSATDelimitadorDiferente ||
                   m.starts_with(kMsgSATConsultaInvalida) || m.starts_with(" "));
        // This holds one way only: the empty-consult message requires a blank answer, while a
        // blank answer may be refused with another listed message.
        if (m == kMsgSATConsultaVazia) FUZZ_CHECK(embranco(resposta));
        // A leading blank is what marks an exception refusal here, as in excecao.
        if (m.starts_with(" ")) FUZZ_CHECK(temExcecao(resposta));
    }
}

// Only an exception answer raises, and every one does.
void excecao(std::string_view resposta, std::string_view d) {
    bool recusada = false;
    try {
        ValidarExcecaoSAT(resposta, d);
    } catch (const ErroManager& e) {
        recusada = true;
        FUZZ_CHECK(std::string_view(e.what()).starts_with(" "));
    }
    // Comparing after the try also catches an exception answer that passed silently, which a check
    // inside the handler would miss.
    FUZZ_CHECK(recusada == temExcecao(resposta));
}

void pedacos(std::string_view resposta) {
    // The date comes out as DD/MM/AAAA and is fed back as AAAA-MM-DD: 05/03/2024 goes in again as
    // 2024-03-05.
    const std::string data = DataConsultaSAT(resposta);
    dataValida(data);
    // A date read reads again the same from its own digits.
    if (!data.empty()) FUZZ_CHECK(DataConsultaSAT(data.substr(6, 4) + "-" + data.substr(3, 2) + "-" + data.substr(0, 2)) == data);
    const std::string hora = HoraConsultaSAT(resposta);
    horaValida(hora);
    // Hour and key are fed back unchanged, so each reader must accept its own output.
    if (!hora.empty()) FUZZ_CHECK(HoraConsultaSAT(hora) == hora);
    const std::string chave = ChaveCFeSAT(resposta);
    if (!chave.empty()) {
        chaveValida(chave);
        FUZZ_CHECK(ChaveCFeSAT(chave) == chave);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Entrada in(data, size);
    const int leitor = in.byte() % 6;
    // The delimiter byte is consumed even for pedacos, which ignores it, so the answer starts at
    // the third byte for every reader. Bytes 8 and 9 pick consulta with "#|#".
    const std::string_view d = kDelimitadores[in.byte() % 5];
    const std::string_view resposta = in.resto();
    switch (leitor) {
        case 0: envio(resposta, d); break;
        case 1: cancelamento(resposta, d); break;
        case 2: consulta(resposta, d); break;
        case 3: consultaInteira(resposta, d); break;
        case 4: excecao(resposta, d); break;
        default: pedacos(resposta); break;
    }
    return 0;
}
