#pragma once
// The data of a service note's RPS read from the database: the print data text, the note's fields
// in the layout of its company's city (the manager's common standard or the Birigui layout), its
// receivable titles and its service items, the printer line and the e-mail lines. montarRPS and
// gerarNFSe (transmissao_nfse.h) write them.
//
// Every field is read as the text the RPS carries: amounts with a decimal point and two places,
// quantities and rates with a decimal point, dates "dd/mm/aaaa". A note that cannot be read (no
// such service note, no number) raises ErroManager and nothing is composed.
#include "edoc/nfse/transmissao_nfse.h"

#include <optional>
#include <string>

namespace orbek {

struct ContextoRPS {
    std::string cidade;                     // the company's city (the layout)
    int ambienteNFe = 2;                    // the NF-e environment of the company's parameters
    std::optional<std::string> impressora;  // the printer line's printer, when it is written
};

// The print data of the note (Q_DadosImpressaoNFSe): "NumeroFatura=" the largest title number,
// "|ValorTotalLiquido=" the titles' sum, "|DataVencimentoFatura=" the due date of a single title
// (else "Parcelado"), "|PrestacaoServ=xxxxx", "|ValorExtenso=" the sum in words, "|EndCobranca="
// the client's billing address (else its address). None when the note has no receivable title.
std::optional<std::string> dadosImpressaoNFSe(double IdNotaFiscal);

// The select of a note's receivable titles (numero_titulo, data_vencimento, valor; the note's id as
// :ID): those of its outgoing note and those related to it.
const char* sqlTitulosNotaNFSe();

// Everything one note's RPS is written from, by the context's city.
DadosRPS lerDadosRPS(double IdNotaFiscal, const ContextoRPS& Contexto);

} // namespace orbek
