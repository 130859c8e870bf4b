#pragma once
// The collection remittance of receivable titles: the titles are selected by the boleto selection
// (IN-list key 10), each is filled as its boleto is (PreencheBoleto) and handed to the collection
// (TboCobranca), which writes the bank's file in the bank's layout. What the bank's layout cannot carry as the title has
// it (another account, no our number, a field longer than its position, a bank without a checked
// remittance) is refused, naming the title, before any file is written. And the stand-in that
// applies a read collection return to the titles it settles.
#include "boleto/bo_modelo.h"
#include "platform/db/db.h"

#include <QDate>

#include <optional>
#include <string>
#include <vector>

namespace orbek {

// Banks whose collection remittance from receivable titles is built and checked here: 341 and 653
// (CNAB 400) and 104 (CNAB 240 or CNAB 400).
bool BancoRemessaCobrancaReceber(int CodigoBanco);
// The default layout of a bank's collection remittance (CNAB 240 for bank 104, else CNAB 400).
TLayoutArquivo LeiauteRemessaCobrancaReceber(int CodigoBanco);
// The instructions a remittance may send for its titles, in the order a screen offers them (each
// bank's layout writes those it has a code for and refuses the others, naming the title).
const std::vector<TTipoOcorrencia>& InstrucoesRemessaCobrancaReceber();

struct PedidoRemessaCobranca {
    std::vector<double> Titulos;  // sequencial_titulo_receber of the titles
    std::string NomeArquivo;      // the file to write
    int NumeroArquivo = 0;        // the remittance's sequence number at the bank
    QDate DataArquivo;            // the recording date of the file
    // The instruction sent for every title: registration, or one to a title the bank has already
    // registered (write-off, abatement, due date, discount, protest, interest, payer's address).
    TTipoOcorrencia Instrucao = TTipoOcorrencia::toRemessaRegistrar;
    // laOutro: the bank's default layout; bank 104 writes CNAB 240 or CNAB 400, the others CNAB 400.
    TLayoutArquivo Leiaute = TLayoutArquivo::laOutro;
};

// Fills Cobranca with one title per requested title, carrying the request's instruction (in title order), checked for the
// bank's layout. Refuses (Refusal, Portuguese message naming the title) what cannot be mapped.
// The IN-list key 10 of the session is emptied before and after.
void MontaCobrancaReceber(db::Database& Conexao, const PedidoRemessaCobranca& Pedido, TboCobranca& Cobranca);

// MontaCobrancaReceber, then the file (written whole or not at all). Returns the number of titles.
int GeraRemessaCobrancaReceber(db::Database& Conexao, const PedidoRemessaCobranca& Pedido);

struct ResultadoRetornoCobranca {
    int Baixados = 0;             // titles settled by this return
    int JaBaixados = 0;           // titles the return reports settled that were settled already
    std::vector<std::string> Outros;  // "<our number>: <occurrence>" of the titles not settled
};

// Applies a read collection return (TboCobranca::LerRetorno) of the account Conta to its titles
// through the stand-in pkg_retorno_cobranca.baixa_cobranca, with the settlement type TipoBaixa, in
// one transaction: a title reported settled gets its receipt once; any failure leaves every title
// as it was.
ResultadoRetornoCobranca AplicaRetornoCobrancaReceber(db::Database& Conexao, const TboCobranca& Retorno, double Conta,
                                                      double TipoBaixa);
// The same from the return file NomeArquivo, read title by title without holding its titles: a
// first reading checks the file and the account of every title, then a second one applies them as
// they are read. Empty (and nothing applied) when the file's bank reads no titles.
std::optional<ResultadoRetornoCobranca> AplicaArquivoRetornoCobrancaReceber(db::Database& Conexao,
                                                                           const std::string& NomeArquivo,
                                                                           double Conta, double TipoBaixa);

} // namespace orbek
