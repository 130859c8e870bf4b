#pragma once
// The texts of the printed cheques, apart from the screen so they can be checked on their own: the
// two lines of the amount in words on the front, the payee filled with "*", the titles list of the
// back and the lines of a cheque copy (Cheque.txt).
#include <string>
#include <utility>
#include <vector>

namespace orbek {

// The amount as the cheque and the copy show it: "###,###,##0.00" ("12.500,00").
std::string ValorCheque(double Valor);

// The two lines of the amount in words on the front. Palavras: the words, upper-cased. ValorFormatado:
// the amount as ValorCheque writes it, put in front of the words when ComValor (the company's
// IMPRIMIR_VALOR_EXTENSO). The words run over line 1 and on into line 2; where they end the rest
// of the line is filled with "*" and closed with ")", and a line 2 left without words is "(" +
// "*" + ")".
std::pair<std::string, std::string> LinhasExtensoCheque(const std::string& Palavras, const std::string& ValorFormatado,
                                                         bool ComValor);

// The payee followed by "*" up to 55 characters (nothing added from 55 on).
std::string NominalCheque(const std::string& Nominal);

// A title paid by a cheque, as the back lists it.
struct TituloVersoCheque {
    std::string Especie, NumeroBanco, Numero;
};
// "ESP-number, ESP-number": the bank's number of the title, or its own number when the bank's is
// "." or "-".
std::string ListaVersoCheque(const std::vector<TituloVersoCheque>& Titulos);

// A title line of a copy.
struct TituloCopiaCheque {
    std::string Especie;      // CODIGO_ESPECIE
    std::string Numero;       // NUMERO_TITULO (already padded)
    std::string RazaoSocial;  // already padded
    double ValorLiquido = 0;
};

// One cheque's copy.
struct CopiaCheque {
    int Numero = 0;          // copy number
    std::string NomeBanco;
    std::string Agencia;     // agency code of the screen
    std::string Data;        // movement date, "dd/mm/yyyy"
    std::string Documento;   // cheque number
    double Valor = 0;        // amount of the list row
    std::string Extenso;     // amount in words, upper-cased
    std::string Nominal;
    std::vector<TituloCopiaCheque> Titulos;
};

// Titles on one page of a copy.
constexpr int kTitulosPorPaginaCopia = 14;

// The lines of a copy (UTF-8, no line ends): a header of 12 lines and 34 lines a page; after
// every 14 titles, when more follow, the "CONTINUA NA PROXIMA COPIA" block and the continuation
// header of the next page.
std::vector<std::string> LinhasCopiaCheque(const CopiaCheque& Copia);

// The file bytes of the copies: Windows-1252, CR LF after every line.
std::string ArquivoCopiasCheque(const std::vector<std::string>& Linhas);

} // namespace orbek
