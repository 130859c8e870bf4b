#pragma once
// Instalments of a payable title and the arithmetic of its cost split, without screens: the
// numbers of new instalments, their due dates, the last instalment's value against its incoming
// note, the balance check of a split, and the generation run over the database (all or nothing).
#include "platform/db/value.h"

#include <optional>
#include <string>
#include <vector>

namespace orbek {

// A title number read as prefix, separator ('-' or '/'), instalment and optional "/" suffix.
struct NumeroTituloParcela {
    std::string Prefixo;
    std::string Parcela;  // empty counts as 1
    std::string Sufixo;
};
NumeroTituloParcela LeNumeroTituloParcela(const std::string& Numero);

// The numbers of Quantidade instalments after the title numbered Numero: prefix + "-" + counter
// (+ "/" + suffix), the counter starting after the title's own instalment, or at 1 when that is not
// a whole number. A number without separator is the prefix of instalment 1 ("123" -> "123-2").
std::vector<std::string> NumerosParcelas(const std::string& Numero, int Quantidade);

enum class RegraVencimentoParcela { DataFixa = 0, DiaFixo = 1, ProjecaoDias = 2 };

// The due dates of Quantidade instalments from the base date: all the base date ("Data Fixa"); the
// base date plus i months on the given day of the month, the month's last day when shorter, or on
// the base date's day when Dia is 0 ("Dia Fixo"); each Dias after the previous ("Projeção Dias").
std::vector<db::DateTime> VencimentosParcelas(RegraVencimentoParcela Regra, db::DateTime Base, int Quantidade, int Dia,
                                              int Dias);

// What is still open on the note (its total less the sum of its titles), rounded to the cent, when
// it is above 0.
std::optional<double> SaldoNotaParcela(double TotalNota, double SomaTitulos);

// The amount text of a split check: "##,###,###,##0.00".
std::string TextoValorRateio(double Valor);
// The split adds up to the value when both amounts print alike (a tolerance of half a cent).
bool RateioConfere(double ValorTitulo, double SomaRateio);
// "O total do rateio custo ( <sum> ) não confere com o " CR LF "valor do título ( <value> ) !"
std::string MensagemRateioNaoConfere(double ValorTitulo, double SomaRateio);

// The generation of instalments of one stored title (the dialog's "&OK"), as one unit: every new
// title and its copy of the split, or nothing (a transaction of its own, or a savepoint inside the
// caller's, which stays open). Each instalment takes the stored title's VALOR (the last one of a
// note's title the note's remainder); a title of 0 or less is refused. Refusals come back as
// Refusal with the dialog's texts; a database error takes the unit back and is raised again.
struct PedidoParcelas {
    double TituloAtual = 0;          // key of the stored title copied
    int Quantidade = 0;
    RegraVencimentoParcela Regra = RegraVencimentoParcela::ProjecaoDias;
    db::DateTime Base;               // the date field
    int Dia = 0;                     // "Dia Fixo": day of the month (0: the base date's)
    int Dias = 30;                   // "Projeção Dias"
    bool Previsao = false;           // origin 'P' with the local company and emission below
    db::Value EmpresaLocal;
    db::Value Emissao;
};
struct ParcelasGeradas {
    std::vector<double> Chaves;
    std::vector<std::string> Numeros;
    double ValorUltima = 0;          // value of the last instalment generated
};
ParcelasGeradas GeraParcelasTituloPagar(const PedidoParcelas& Pedido);

} // namespace orbek
