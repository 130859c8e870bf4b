#pragma once
// What comes after an NF-e's authorisation, without widgets: the cancellation (the selection's
// checks, the database cancellation, the manager's request and the re-query that decides it, the
// cancelled note's writer with its cancellation XML), the NFS-e cancellation request, the e-mail
// re-send of a note's XML and PDF and the export of the authorised XML into a folder.
//
// A cancellation is asked only for a note the authority authorised: situation "A", a 44-digit key
// with its check digit and a 15-digit authorisation protocol. The manager's answer decides nothing
// by itself: the note is asked again by its key, and only the manager's own "cancelled" ends the
// cancellation; an answer that cannot be read is refused and the database work is taken back.
#include "edoc/manager/cliente_manager.h"
#include "edoc/nfe/transmissao_nfe.h"

#include <optional>
#include <string>
#include <vector>

namespace orbek {

// ---- The cancellation dialog's answer (kept while the library is loaded) ----

struct DadosCancelamentoEDoc {
    std::string justificativa;
    std::string motivo;               // "D" the sale dropped, "N" billed again
    int reimprime = 0;
    int id_recepcao_produto = 0;
    int sequencial_pedido_destino = 0;
    bool cancelamento_nota = false;   // the dialog was confirmed
    // The several-documents grid was in use: each note's own reception and destination count.
    bool variosDocumentosComLeitor = false;
    std::string ultimoRetornoNFe;
    std::string ultimoRetornoCTe;
};
DadosCancelamentoEDoc& dadosCancelamentoEDoc();
// The dialog's answer, in its order.
void dadosCancelamento(const std::string& justificativa, const std::string& motivo, int reimprime,
                       int id_recepcao_produto, int sequencial_pedido_destino, bool cancelamento_nota);

// ---- Selection checks ----

// A note of the cancellation's selection, with what the dialog reads of it.
struct NotaCancelamento : NotaSelecionadaNFe {
    double id_recepcao_produto = 0;
    double sequencial_pedido_destino = 0;
};

struct VerificacaoCancelamento {
    std::vector<std::string> informacoes;      // one per note left out for a returns occurrence
    std::optional<std::string> aviso;          // the warning that stops the cancellation
    std::vector<NotaCancelamento> notas;       // the notes the cancellation walks
    std::string reimpressao = "0";             // "1" when an outgoing note is among them
};
// Whether the order of the note's outgoing note has an item in a returns occurrence report.
bool VerificaBO(double IdNFe);
using TemOcorrenciaDevolucao = std::function<bool(double IdNFe)>;
// The checks of the "Cancela" button. ModoManager is the manager's current NF-e mode code from
// its status (3 SCAN); the two flags are the purchase-order page's.
VerificacaoCancelamento verificaSelecaoCancelamento(const std::vector<NotaCancelamento>& Selecao, int ModoManager,
                                                    bool ApuracaoFechada, bool GuiaRecolhimento,
                                                    const TemOcorrenciaDevolucao& Ocorrencia = VerificaBO);
// The manager's mode code of a status answer: 3 for SCAN, else 1.
int codigoModoManager(const StatusManager& Status);

inline constexpr const char* kMsgCancelarSomenteAutorizada =
    "Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação \"Autorizada\"!";
inline constexpr const char* kMsgErroCancelamento =
    "Ocorreu um erro durante o cancelamento da NFe.\nVerifique a mensagem destacada em vermelho no campo \"Progresso\" !";
inline constexpr const char* kJustificativaPadraoCancelamento = "Erro na Digitação da Nota Fiscal";

// ---- E-mail and export checks ----

// Notes whose situation begins neither with "A" nor with "C" stop the e-mail / the export.
std::optional<std::string> verificaSelecaoReenviarEmail(const std::vector<NotaSelecionadaNFe>& Selecao);
std::optional<std::string> verificaSelecaoExportaXml(const std::vector<NotaSelecionadaNFe>& Selecao);

// ---- The operations ----

class CancelamentoNFe {
public:
    CancelamentoNFe(ClienteManager& Cliente, TransmissaoNFe& Transmissao, LogManager Log);

    // The NFS-e page is showing (the NFS-e paths are used).
    bool paginaNFSe = false;

    // Cancels one note; true when it ended cancelled. A refusal of the note (not authorised, on a
    // live manifest) is a warning raised as AvisoCancelamento with nothing changed; any other
    // failure rolls the database cancellation back, leaves the note in processing and raises
    // ErroManager with the reason (already written in red).
    // RecepcaoNota, PedidoDestinoNota: the note's own row of the several-documents grid.
    bool cancelarNFe(const std::string& Chave, double IdNotaFiscal, double RecepcaoNota = 0, double PedidoDestinoNota = 0);
    // The manager's answer "protocol|code|message": the message is kept as the last answer, then
    // the note is asked again by its key; that record decides. An answer without its three parts
    // is refused.
    TRetornoManager validaRetornoCancelamento(const std::string& Resposta, double IdNotaFiscal, const std::string& Chave);
    // The cancelled note: its cancellation XML (a failed fetch keeps none and says so in red), the
    // cancellation protocol (15 digits) and date ("dd/mm/yyyy hh:mm:ss") and situation "C". The
    // database cancellation runs here only for a note it never ran for.
    void setarSituacaoNFeCancelada(double IdNotaFiscal, const std::string& Chave, const std::string& Protocolo,
                                   const std::string& Data);
    // The cancellation XML from the manager; empty when it holds none. Failures raise.
    std::string buscarXmlCancelamento(const std::string& Chave);

    // The e-mail of a note to each billing address of the recipient.
    void enviarEmailNFe(const std::string& Chave, const std::string& NomeDestinatario, const std::string& Numero,
                        double IdEntidadeDestinatario);
    // The authorised XML into Pasta: "<key>.xml" for an NF-e, "<number>.xml" for an NFS-e. A
    // failure raises "Problemas ao exportar XML!" and the reason.
    std::string exportarXmlNFe(const std::string& Chave, const std::string& Pasta, double IdNotaFiscal);

private:
    void log(const std::string& Texto, CorLog Cor = CorLog::Preto) const;
    ClienteManager& cliente_;
    TransmissaoNFe& transmissao_;
    LogManager log_;
};

// A note refused by the cancellation before anything changed (the screen shows it as a warning).
class AvisoCancelamento : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The supplier-finance step after a note's cancellation (cancelarFaturamentoSupplierPay: asked only
// for a note whose order has a service transaction not yet cancelled there; a refusal raises).
void etapaFinanceiraCancelamentoNFe(double IdNotaFiscal, const LogManager& Log);

// The database cancellation of a note with the kept answer of the dialog and the cancellation date
// (pkg_orbek.set_usuario and pkg_nota_fiscal.cancelar_nfe, one unit; no commit inside a caller's
// transaction). The note's own reception and destination order count in several-documents mode.
void cancelarNFeSistema(double IdNotaFiscal, const db::DateTime& DataCancelamento,
                        double RecepcaoNota = 0, double PedidoDestinoNota = 0);

// The arguments of a database cancellation given by the caller instead of the kept dialog answer
// (a screen that cancels without the dialog); empty texts go as null.
struct ArgumentosCancelamentoNFe {
    int reimprime = 0;
    std::string justificativa = kJustificativaPadraoCancelamento;
    std::string motivo;
    std::string id_recepcao_fisica;
    std::string sequencia_pedido_destino;
};
void cancelarNFeSistema(double IdNotaFiscal, const db::DateTime& DataCancelamento, const ArgumentosCancelamentoNFe& Argumentos);

} // namespace orbek
