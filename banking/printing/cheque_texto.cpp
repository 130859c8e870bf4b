/*
 * Builds the cheque texts as plain strings, with no printer or database involved. Widths are
 * counted in characters by decoding the UTF-8 first, so accented names and words keep their
 * columns. The amount in words is laid out by one scanning helper that runs once per line and
 * hands its position on to the next. The copy is built as a list of lines padded to a fixed page
 * length, and conversion to bytes is a separate last step.
 */
#include "banking/printing/cheque_texto.h"

#include "platform/records/encoding.h"
#include "platform/report/display_format.h"

#include <QString>

namespace orbek {

namespace {

// Characters [inicio, inicio + tamanho) of a UTF-8 text, counted in characters from 0.
std::string trecho(const std::string& texto, std::size_t inicio, std::size_t tamanho = std::u32string::npos) {
    // Cutting the decoded text keeps a multi-byte character from being split. The check below is
    // needed because substr throws when the start lies beyond the end; a length that is too long
    // is simply clipped.
    const std::u32string c = utf8::decodifica(texto);
    if (inicio >= c.size()) return {};
    return utf8::codifica(c.substr(inicio, tamanho));
}

// Right-aligned in a width (never cut).
std::string direita(const std::string& texto, std::size_t largura) {
    const std::size_t n = utf8::comprimento(texto);
    return n >= largura ? texto : std::string(largura - n, ' ') + texto;
}

// A negative count gives an empty string; converted directly to size_t it would become a huge
// length.
std::string brancos(int n) { return std::string(static_cast<std::size_t>(n > 0 ? n : 0), ' '); }

std::string valorCopia(double v) { return report::formatFloat(v, QStringLiteral("#,###,##0.00")).toStdString(); }

// One scan of the words from position p (from 1) while p <= limite and fewer than two positions
// past the words were seen; where the words end the line is filled with "*" up to the fill limit
// and closed. True when the words ended in this scan.
bool varreExtenso(const std::u32string& w, int& p, int limite, int limitePreenche, std::u32string& linha) {
    // Counts positions seen past the words. The first only sets it to 1 and the second closes the
    // line, so words must end at least two positions before limite for true to be returned. With
    // limite 55, words of 53 characters close the line and words of 54 do not.
    int vazias = 0;
    bool terminou = false;
    while (p <= limite && vazias <= 1) {
        if (p <= static_cast<int>(w.size())) {
            linha += w[static_cast<std::size_t>(p - 1)];
            vazias = 0;
        } else if (vazias == 0) {
            vazias = 1;
        } else {
            // For 20 characters and a fill limit of 55, the second empty position is p = 22: 33
            // asterisks follow, then ")". Moving p past the limit lets the caller see how much of
            // the count is used up. With no room left, only the ")" is added.
            if (p + 1 <= limitePreenche) {
                linha.append(static_cast<std::size_t>(limitePreenche - p), U'*');
                p = limitePreenche + 1;
            }
            linha += U')';
            terminou = true;
            vazias = 2;
        }
        ++p;
    }
    return terminou;
}

} // namespace

std::string ValorCheque(double Valor) {
    return report::formatFloat(Valor, QStringLiteral("###,###,##0.00")).toStdString();
}

std::pair<std::string, std::string> LinhasExtensoCheque(const std::string& Palavras, const std::string& ValorFormatado,
                                                         bool ComValor) {
    const std::u32string w = utf8::decodifica(Palavras);
    const int v = static_cast<int>(utf8::comprimento(ValorFormatado));
    // Line 1 ends (and line 2 is filled up to) these positions; the value takes room from both.
    const int fim1 = ComValor ? 52 - v : 55;
    const int fim2 = ComValor ? 110 - v : 110;
    const int preenche2 = ComValor ? 107 - v : 110;
    std::u32string linha1 = utf8::decodifica(ComValor ? "(" + ValorFormatado + ")(" : std::string("("));
    std::u32string linha2;
    int p = 1;
    if (varreExtenso(w, p, fim1, fim1, linha1)) {
        linha2.push_back(U'(');
        if (p <= fim2) linha2.append(static_cast<std::size_t>(fim2 - p + 1), U'*');
        linha2 += U')';
    } else {
        p = fim1 + 1;
        varreExtenso(w, p, 110, preenche2, linha2);
    }
    return {utf8::codifica(linha1), utf8::codifica(linha2)};
}

std::string NominalCheque(const std::string& Nominal) {
    const std::size_t n = utf8::comprimento(Nominal);
    // The length test comes first because 55 - n is unsigned and would wrap around for a longer
    // name.
    return n >= 55 ? Nominal : Nominal + std::string(55 - n, '*');
}

std::string ListaVersoCheque(const std::vector<TituloVersoCheque>& Titulos) {
    std::string lista;
    for (const TituloVersoCheque& t : Titulos) {
        if (!lista.empty()) lista += ", ";
        // The parentheses are required, since + binds tighter than the conditional. A title DM
        // with bank number "." and own number 77 gives "DM-77".
        lista += t.Especie + "-" + (t.NumeroBanco == "." || t.NumeroBanco == "-" ? t.Numero : t.NumeroBanco);
    }
    return lista;
}

std::vector<std::string> LinhasCopiaCheque(const CopiaCheque& Copia) {
    std::vector<std::string> l;
    const std::string banco = brancos(12) + trecho(Copia.NomeBanco, 0, 40);
    const std::string agencia = brancos(12) + Copia.Agencia + brancos(44) + Copia.Data;
    const std::string nominal = brancos(29) + trecho(Copia.Nominal, 0, 45);
    const std::string traco = brancos(5) + std::string(69, '=');
    const auto vazias = [&l](int n) {
        for (int i = 0; i < n; ++i) l.emplace_back();
    };
    int pagina = 1;
    // Captures pagina by reference, so each call shows the current page: "Copia: 12/1", then
    // "Copia: 12/2" once pagina is raised.
    const auto copia = [&] { return "Copia: " + std::to_string(Copia.Numero) + "/" + std::to_string(pagina); };

    l.push_back(brancos(46) + copia());
    l.push_back(banco);
    l.push_back(agencia);
    vazias(2);
    l.push_back(brancos(8) + direita(Copia.Documento, 10) + brancos(30) + valorCopia(Copia.Valor));
    vazias(1);
    l.push_back(brancos(7) + trecho(Copia.Extenso, 0, 65));
    // Takes characters 66 to 165 of the words. For a shorter amount the line holds only blanks but
    // is still added, because the page length counts on it.
    l.push_back(brancos(7) + trecho(Copia.Extenso, 65, 100));
    vazias(1);
    l.push_back(nominal);
    l.push_back(traco);

    const int m = static_cast<int>(Copia.Titulos.size());
    int naPagina = 0;
    for (int i = 0; i < m; ++i) {
        // Tested before a title is written, not after, so exactly 14 titles stay on one page and
        // the continuation block appears only when a fifteenth exists.
        if (naPagina == kTitulosPorPaginaCopia) {
            vazias(4);
            l.push_back(brancos(7) + "CONTINUA NA PROXIMA COPIA");
            vazias(3);
            ++pagina;
            l.push_back(brancos(7) + "CONTINUACAO DA COPIA ANTERIOR" + brancos(9) + copia());
            l.push_back(banco);
            l.push_back(agencia);
            vazias(8);
            l.push_back(nominal);
            l.push_back(traco);
            naPagina = 0;
        }
        const TituloCopiaCheque& t = Copia.Titulos[static_cast<std::size_t>(i)];
        l.push_back(brancos(3) + direita(t.Especie, 5) + " " + direita(t.Numero, 8) + " " + t.RazaoSocial + " " +
                    direita(valorCopia(t.ValorLiquido), 12));
        ++naPagina;
    }
    // A single page closes its titles to 34 lines; a continued copy's last page to 34 as well
    // (its header is one line longer).
    vazias((pagina == 1 ? 22 : 21) - naPagina);
    return l;
}

std::string ArquivoCopiasCheque(const std::vector<std::string>& Linhas) {
    std::string bytes;
    // Windows-1252 uses one byte per character, so columns aligned by character count above stay
    // aligned in the file.
    for (const std::string& linha : Linhas) bytes += records::paraWindows1252(linha) + "\r\n";
    return bytes;
}

} // namespace orbek
