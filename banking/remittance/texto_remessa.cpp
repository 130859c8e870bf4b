/*
 * Builds and checks the text of a supplier-payment remittance: padded fields, check digits, the
 * daily discount, the file's name and path. A typed bill line is checked block by block, then its
 * four blocks are joined and go through the barcode check, which picks the rule of a bill or of a
 * boleto by the first digit. The Falha functions return an empty string on success, otherwise a
 * reason that the Mensagem functions can wrap into a log line. No state is kept between calls.
 */
#include "banking/remittance/texto_remessa.h"

#include "boleto/bo_modelo.h"
#include "frame/rotinas.h"
#include "platform/records/encoding.h"
#include "platform/records/record.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace orbek {

std::string CompletaZerosEsquerda(std::string_view Texto, int Tamanho) {
    // The length is counted in characters, so an accented letter takes one place although UTF-8
    // stores it in two bytes. A text of Tamanho characters or more gives a count of 0 or less,
    // hence no zeros.
    return RepeteCaractere(U'0', Tamanho - static_cast<int>(utf8::comprimento(Texto))) + std::string(Texto);
}

std::string CompletaEspacosDireita(std::string_view Texto, int Tamanho) {
    return std::string(Texto) + Espacos(Tamanho - static_cast<int>(utf8::comprimento(Texto)));
}

std::string Espacos(int Quantidade) { return RepeteCaractere(U' ', Quantidade); }

std::string Numero8Digitos(std::string_view Texto) {
    std::string d = Numero15Digitos(Texto);
    const std::size_t zeros = std::min(d.find_first_not_of('0'), d.size() - 1);
    // Leading zeros go only while more than eight digits remain: 000000000000123 loses 7 of its 12
    // zeros and gives 00000123, while 000012345678901 loses all 4 and keeps 11 digits.
    d.erase(0, std::min(zeros, d.size() > 8 ? d.size() - 8 : std::size_t{0}));
    return d;
}

std::string TrocaCaractere(std::string_view Texto, char Procura, char Substituto) {
    std::string s(Texto);
    // Works byte by byte. An ASCII Procura cannot hit part of an accented letter, since the bytes
    // of a multi-byte UTF-8 character are all 0x80 or above.
    std::replace(s.begin(), s.end(), Procura, Substituto);
    return s;
}

std::string NumeroTituloSemSeparadores(std::string_view Numero) {
    if (utf8::somenteAscii(Numero)) {
        // Plain ASCII: its bytes are its characters.
        std::string t(Numero.substr(0, 10));
        // The cut to ten comes before the removal, so later characters never move up into the gap:
        // "12345-678/9" is cut to "12345-678/" and gives "12345678".
        if (const auto p = t.find('-'); p != std::string::npos) t.erase(p, 1);
        if (const auto p = t.find('/'); p != std::string::npos) t.erase(p, 1);
        return t;
    }
    // Cut by characters, so an accented letter is never split.
    std::u32string t = utf8::decodifica(Numero).substr(0, 10);
    if (const auto p = t.find(U'-'); p != std::u32string::npos) t.erase(p, 1);
    if (const auto p = t.find(U'/'); p != std::u32string::npos) t.erase(p, 1);
    return utf8::codifica(t);
}

int DigitoCodigoBarras(std::string_view Codigo) {
    std::string c = AparaTexto(Codigo).substr(0, 44);
    c.resize(44, '0');
    for (char& ch : c)
        if (ch < '0' || ch > '9') ch = '0';
    c.erase(4, 1);  // the check digit's own place
    const int resto = std::stoi(DigitoModulo11Cobranca(c, 9, true));
    // For remainders 0 and 1 the subtraction would give 11 and 10, which do not fit the single
    // position, hence the fixed 1. A remainder of 3 gives 8.
    return resto == 0 || resto == 1 || resto == 10 ? 1 : 11 - resto;
}

namespace {

// The check digit of a bill's barcode (its 43 other digits) by modulus 10, weights 2 and 1 from the
// right; by modulus 11, weights 2..9 from the right, 0 for remainders 0 and 1, 1 for 10.
int digitoArrecadacao(std::string_view digitos, bool modulo10) {
    int soma = 0, peso = 2;
    for (auto it = digitos.rbegin(); it != digitos.rend(); ++it) {
        const int d = *it - '0';
        if (modulo10) {
            const int p = d * peso;
            // A two-digit product counts as the sum of its digits: 7 x 2 = 14 adds 1 + 4 = 5.
            soma += p / 10 + p % 10;
            peso = peso == 2 ? 1 : 2;
        } else {
            soma += d * peso;
            peso = peso == 9 ? 2 : peso + 1;
        }
    }
    // The outer % 10 turns the 10 of an exact multiple into 0: a sum of 30 gives 0, a sum of 23
    // gives 7.
    if (modulo10) return (10 - soma % 10) % 10;
    const int resto = soma % 11;
    return resto == 0 || resto == 1 ? 0 : resto == 10 ? 1 : 11 - resto;
}

} // namespace

std::string FalhaCodigoBarras(std::string_view Codigo) {
    const std::string c(Codigo);
    // The fixed positions and the "- '0'" arithmetic below rely on this test having passed.
    if (c.size() != 44 || c.find_first_not_of("0123456789") != std::string::npos)
        return "tem " + std::to_string(utf8::comprimento(c)) + " caracteres e deve ter 44 dígitos";
    if (c[0] == '8') {
        // A bill: the value identifier (third digit) chooses the modulus.
        if (c[2] < '6' || c[2] > '9') return "o identificador de valor " + c.substr(2, 1) + " não existe";
        std::string outros = c;
        // The check digit is not part of its own calculation, so it is taken out and the digits on
        // both sides close up to 43.
        outros.erase(3, 1);
        const int calculado = digitoArrecadacao(outros, c[2] == '6' || c[2] == '7');
        if (c[3] - '0' != calculado)
            return "o dígito geral " + c.substr(3, 1) + " não confere com o calculado " + std::to_string(calculado);
        return {};
    }
    const int calculado = DigitoCodigoBarras(c);
    if (c[4] - '0' != calculado)
        return "o dígito geral " + c.substr(4, 1) + " não confere com o calculado " + std::to_string(calculado);
    return {};
}

std::string FalhaLinhaDigitavelArrecadacao(std::string_view Linha) {
    const std::string l(Linha);
    if (l.size() != 48 || l.find_first_not_of("0123456789") != std::string::npos)
        return "tem " + std::to_string(utf8::comprimento(l)) + " caracteres e deve ter 48 dígitos";
    if (l[0] != '8') return "não é de uma conta ou tributo (começa com " + l.substr(0, 1) + ")";
    if (l[2] < '6' || l[2] > '9') return "o identificador de valor " + l.substr(2, 1) + " não existe";
    std::string codigo;
    for (std::size_t b = 0; b < 4; ++b) {
        const std::string bloco = l.substr(b * 12, 11);
        const int calculado = digitoArrecadacao(bloco, l[2] == '6' || l[2] == '7');
        // Counted from 0, block b starts at 12 x b and its digit stands 11 places on: the second
        // block is 12 to 22, its digit 23.
        if (l[b * 12 + 11] - '0' != calculado)
            return "o dígito " + l.substr(b * 12 + 11, 1) + " do bloco " + std::to_string(b + 1) +
                   " não confere com o calculado " + std::to_string(calculado);
        codigo += bloco;
    }
    return FalhaCodigoBarras(codigo);
}

std::string MensagemLinhaDigitavelInvalida(std::string_view Linha, std::string_view Motivo) {
    return "Linha digitável " + std::string(Linha) + " inválida: " + std::string(Motivo) + "!";
}

std::string MensagemCodigoBarrasInvalido(std::string_view Codigo, std::string_view Motivo) {
    return "Código de barras " + (Codigo.empty() ? std::string() : std::string(Codigo) + " ") + "inválido: " +
           std::string(Motivo) + "!";
}

std::int64_t DescontoDiarioItem(double DescontoDiario, db::DateTime DataVencimentoOriginal, db::DateTime DataPagamento) {
    // Written as !(x > 0) so that a NaN discount also ends in 0; a date whose serial is 0 counts
    // as absent.
    if (!(DescontoDiario > 0) || DataVencimentoOriginal.serial() == 0 || DataPagamento.serial() == 0) return 0;
    const long long dias = std::llround(DataVencimentoOriginal.date() - DataPagamento.date());
    if (dias < 0) return 0;
    // The rate in millionths of a real times the days, rounded once to the cent.
    const __int128 produto = static_cast<__int128>(records::decimalEscalado(DescontoDiario, 6)) * dias;
    // Adding half of 10,000 before the division rounds half a cent up: 0.125 a day for 3 days is
    // 375,000 millionths, and 380,000 / 10,000 gives 38 cents. The 128-bit product keeps the
    // multiplication from overflowing.
    return static_cast<std::int64_t>((produto + 5'000) / 10'000);
}

std::string NomeArquivoRemessa(db::DateTime DiaGravacao, long long Sequencia) {
    char diaMes[8];
    std::snprintf(diaMes, sizeof diaMes, "%02d%02d", DiaGravacao.day() % 100, DiaGravacao.month() % 100);
    // Sequence 7 written on 5 March gives PG050307; sequence 123 gives PG0503123.
    return "PG" + std::string(diaMes) + CompletaZerosEsquerda(std::to_string(Sequencia), 2);
}

std::filesystem::path NomeMaiusculo(const std::filesystem::path& Caminho) {
    std::u32string nome = utf8::decodifica(Caminho.filename().string());
    records::maiusculasTodas(nome);
    return Caminho.parent_path() / utf8::codifica(nome);
}

std::filesystem::path CaminhoArquivoRemessa(std::string_view Pasta, std::string_view NomeArquivo) {
    // The path operator adds a separator only where the folder does not already end in one. An
    // absolute NomeArquivo would replace the folder, so a plain name is expected.
    return NomeMaiusculo(std::filesystem::path(AparaTexto(Pasta)) / std::string(NomeArquivo));
}

} // namespace orbek
