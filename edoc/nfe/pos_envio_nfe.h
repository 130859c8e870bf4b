#pragma once
// The card steps around the NF-e send of a loading list: before the batch, the pre-authorization
// of each card-paid note's sales order is checked at the card checkout (a note that fails is
// taken out of the batch and stays in typing); after the batch and after a resolve, the authorized
// amount of each authorized card-paid note is captured (a note whose capture fails is set to
// processing, so that a later resolve captures it again).
//
// The checkout itself belongs to the outside-service integrations, which register it when the
// library loads; without one every card step refuses with kMsgCheckoutIndisponivel, per note.
#include "boleto/bo_producao.h"
#include "edoc/manager/cliente_manager.h"
#include "edoc/nfe/transmissao_nfe.h"

#include <functional>
#include <string>
#include <vector>

namespace orbek {

// One call of the card checkout: the sales order's number as text in, "OK" or the failure's
// text out; the service's JSON answer in JsonRetorno.
using OperacaoCheckoutCartao = std::function<std::string(const std::string& Pedido, std::string& JsonRetorno)>;
struct CheckoutCartao {
    OperacaoCheckoutCartao consultarPagamento;  // the payment by the service's order number
    OperacaoCheckoutCartao capturarTransacao;   // capture of the pre-authorized transaction
};
inline constexpr const char* kMsgCheckoutIndisponivel =
    "A integração de vendas em cartão ainda não está disponível nesta versão.";
// Installs the checkout (an empty one removes it).
void RegistraCheckoutCartao(CheckoutCartao Checkout);

// A card-paid note of the selection: sales order's collection species of type "CT" paid through
// the checkout (tipo_integracao_api 1), client on file.
struct VendaCartao {
    double id_nota_fiscal = 0;
    std::string documento;  // the note's species + " " + its number
    double sequencial_pedido = 0;
    double valor_total = 0;
};
// The card-paid notes among Notas, in their order; SomenteAutorizadas keeps those in "A".
std::vector<VendaCartao> vendasCartao(const std::vector<double>& Notas, bool SomenteAutorizadas);

// The card status as the history gives it (1 "Pendente" ... 7 "Autorizado", other "Chargeback").
std::string descricaoStatusCartao(double Status);

// The pre-authorization check of the notes about to be sent. Each card-paid note is asked about
// at the checkout and tested against the order's newest settled payment row ("F"): expired when
// the server's time is past its validity (or there is no such row), refused unless its status is 2
// or 7, refused when the note's total exceeds the pre-authorized amount (to the cent). Each
// refusal is a red line. The notes refused, to be taken out of the batch; nothing is written.
std::vector<double> verificarPagamentosCartao(const std::vector<double>& Notas, const LogManager& Log);

// The batch without the notes whose pre-authorization does not hold (they stay in typing).
void retirarRecusadasCartao(std::vector<NotaSelecionadaNFe>& Lote, const LogManager& Log);

// The capture of the authorized card-paid notes among Notas. A failure is a red line and sets the
// note to processing ("P") so that a resolve tries again; the other notes go on. A failure of the
// processing writer itself raises. The notes whose capture failed.
std::vector<double> capturarVendasCartao(const std::vector<double>& Notas, const LogManager& Log);

// ---- Boletos of the sent notes ----

// One outgoing note of the authorized notes of a boleto run: its company, its loading list, and
// whether the note is paid by duplicata (collection species of the order, else of the note, of
// type "CA").
struct DocumentoFinanceiro {
    double codigo_empresa = 0;
    double sequencial_romaneio = 0;
    bool duplicata = false;
    double sequencial_nota_saida = 0;
};
// The outgoing notes of the electronic notes, newest outgoing note first.
std::vector<DocumentoFinanceiro> documentosFinanceiros(const std::vector<double>& Notas);

// Whether the bank accounts of the receivable titles of the notes that are printed as boletos
// (collection species of type "CO") may issue boletos: grouped by
// collection species, effective account (correspondent account, else the title's, else the bank's
// default) and supplier authorization; a group with a supplier authorization passes, any other
// passes when BoletoHomologado does (which warns). The first group that fails ends with false;
// notes without titles give true (there is nothing to produce).
bool boletosHomologados(const std::vector<double>& Notas);

// A sent note as the boleto step reads it.
struct NotaBoleto {
    double id_nota_fiscal = 0;
    std::string situacao;
    std::string linha_digitavel;  // of the note's boleto, empty when none
};
// The notes in that order with their situation and their first title's digitable line.
std::vector<NotaBoleto> lerNotasBoleto(const std::vector<double>& Notas);

// The production run of the boletos of the outgoing notes under IN-list key 9 (the boleto form
// with its company, leaving out titles that already have a boleto); its result.
using ProducaoBoletos = std::function<bool(TOperacaoBoleto Operacao, double Empresa)>;
// The production form's run; its own red lines go to Log.
ProducaoBoletos producaoBoletosPadrao(const LogManager& Log);

// The boletos of the authorized notes among Notas, produced and e-mailed when the remittance type
// is "SM" and some note is not paid by duplicata: IN-list keys 7 and 9 filled for the run and
// emptied after it (also after an error); the homologation check first. Errors are red lines,
// never raised.
void enviarBoletos(const std::vector<NotaBoleto>& Notas, TOperacaoBoleto Operacao, const std::string& TipoRemessa,
                   const LogManager& Log, const ProducaoBoletos& Producao);

// The boleto step after sending: "SM" produces them (re-send when the first note already has a
// digitable line); "PM" and "PA" are the web service's (the caller registers them there); any
// other type does nothing. True when the caller must register them at the web service.
bool gerenciarBoletos(const std::vector<NotaBoleto>& Notas, const std::string& TipoRemessa, const LogManager& Log,
                      const ProducaoBoletos& Producao);

} // namespace orbek
