#pragma once
// Customer duplicates of outgoing notes as a text file for a dot-matrix printer (the Trumovelks
// form): every duplicate of the notes selected on the host's outgoing-notes screen (orbek.clausula_in
// key 0) as 36 fixed lines of "Dup.txt" in the current folder, condensed print switched on before
// each and off at the end; the file goes to the printer through the text printer's raw output
// (no shell, no command line holding the path). Once the file reached the print queue the
// duplicates' titles pass from 'G' to 'I' (situacao_duplicata), all in one unit of work; a failed
// write or spool leaves every title as it was. A duplicate built from a note without title (the
// fallback statement) is printed and marks nothing.
#include <array>
#include <string>
#include <vector>

namespace orbek {

class TF_Nota_Faturada;
namespace db {
class Database;
}

// What one duplicate prints.
struct DuplicataTexto {
    std::string DataEmissao;     // dd/mm/yyyy
    double NotaSaida = 0;
    double Valor = 0;
    std::string NumeroTitulo;
    std::string DataVencimento;  // dd/mm/yyyy
    std::string RazaoSocial, Endereco, Cidade, Uf, Cep, Cgc, InscricaoEstadual;
    std::array<std::string, 3> Extenso;  // the three lines of the amount in words, as printed
};

// The 36 lines of one duplicate (UTF-8, no line ends); the first holds the bytes 27 15.
std::vector<std::string> LinhasDuplicataTexto(const DuplicataTexto& Duplicata);
// The closing line: the bytes 27 18.
std::string LinhaFimDuplicatas();

// The text cut in three lines of Tamanho characters: 1..Tamanho, the next Tamanho, the next (each
// shorter or empty when the text ends first; the rest is dropped).
std::array<std::string, 3> PartesExtenso(const std::string& Texto, int Tamanho);

// The screen's amount in words of Valor, kept in its fields: the words (followed by a blank and
// Complemento, the whole trimmed, when Complemento is given) in `extenso`, their three print lines
// of Tamanho characters in texto1..texto3. An amount words cannot give (negative, too large) is
// refused with its value.
void ExtensoDuplicata(TF_Nota_Faturada& Tela, double Valor, const std::string& Complemento, int Tamanho);

// Marks the titles' duplicates printed ('G' -> 'I') in one statement, all or nothing (a savepoint
// inside the caller's transaction, which stays the caller's).
void MarcaDuplicatasImpressas(db::Database& Banco, const std::vector<double>& Titulos);

// ex_impressao_duplicata_trumovelks.
void ImprimeDuplicatasTexto(TF_Nota_Faturada& Tela);

} // namespace orbek
