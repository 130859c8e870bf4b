#pragma once
// Service invoices (NFS-e) to the document manager as RPS texts, without widgets: the batch's
// header by the company's city, the RPS text in its two layouts (the manager's common standard and
// the Birigui layout), the send with the answer's line walk (an RPS already at the manager, a
// handle resolved after the verification key is typed), the reading of an NFS-e answer, the
// situation it leaves on the note, the handle query, the discard and the resolve in two tries.
//
// The note is an orbek_nfe.nota_fiscal row, so its situations are stored by the NF-e writers (each
// one unit of work of its own). An answer that cannot be read, or that names a note outside the
// batch, writes nothing and is a red log line; the next answer line or note goes on.
#include "edoc/manager/cliente_manager.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orbek {

// The NFS-e paths of the manager.
namespace caminho_nfse {
inline constexpr const char* kEnvia = "/ManagerAPIWeb/nfse/envia";        // POST arquivo = batch text
inline constexpr const char* kResolve = "/ManagerAPIWeb/nfse/resolve";    // POST NomeCidade, Handle
inline constexpr const char* kDescarta = "/ManagerAPIWeb/nfse/descarta";  // POST NomeCidade, handle
inline constexpr const char* kConsulta = "/ManagerAPIWeb/nfse/consulta";
inline constexpr const char* kEmail = "/ManagerAPIWeb/nfse/email";        // POST EmailTomador, Handle, CNPJ, NomeCidade...
// The fields of a document's answer line, in the order the reader takes them.
inline constexpr const char* kCampos =
    "nprotocolo,idintegracao,motivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nrps,serie,nprotcanc";
} // namespace caminho_nfse

// Whether the company's city is Birigui (its own layout; trimmed, in any case).
bool cidadeBirigui(std::string_view Cidade);

// The batch's first lines: "formato=tx2", "padrao=TecnoNFSe" unless the city is Birigui,
// "nomecidade=" + the city.
std::vector<std::string> cabecalhoLoteNFSe(const std::string& Cidade);

// The municipal registration the RPS names for the provider: 555555 in the homologation
// environment (2), else the company's own.
std::string inscricaoMunicipalPrestador(int AmbienteNFe, const std::string& InscricaoEmpresa);

// ---- The RPS text ----

using CamposRPS = std::vector<std::pair<std::string, std::string>>;

struct FaturaRPS {
    std::string numero, vencimento, valor;
};

// What one note's RPS is written from (the note's tags, titles and items as the queries give them).
struct DadosRPS {
    bool birigui = false;
    CamposRPS campos;                  // the note's fields ("name", value), in order
    std::vector<FaturaRPS> faturas;    // the note's receivable titles (Birigui: a block each when more than one)
    std::vector<CamposRPS> servicos;   // the service items' fields (Birigui)
    std::optional<std::string> impressora;  // the printer line's printer, when it is written
    std::vector<std::string> email;    // the e-mail lines (linhasEmailNFSe)
};

// The RPS lines from "INCLUIRRPS" on: the common layout (fields, printer, e-mail, "SALVARRPS") or
// the Birigui one (fields, printer, "SALVARRPS", the titles when more than one, the service items,
// e-mail). A value holding a line break is refused (it would forge a line of the text).
std::vector<std::string> montarRPS(const DadosRPS& Dados);

// One note's RPS: its lines (montarRPS), then the text stored with the note (arquivo_tx2; a failed
// store is ignored, the text is still sent). A text that cannot be written raises before anything
// is stored, so the note's last stored text stays as it was.
std::vector<std::string> gerarNFSe(double IdNotaFiscal, const DadosRPS& Dados);

// ---- Answers ----

// One NFS-e answer line read in the consult's field order (kCampos). The integration id lands in
// the key slot and, when present, must be a whole number: it becomes the document id. "REGISTRADA"
// and "PENDENTE" keep the note in processing ("P": the RPS is at the city); an empty return text
// takes the situation's description. Raises ErroRetornoManager as the common reader.
TRetornoManager interpretarRetornoNFSe(std::string_view Resposta, std::string_view Delimitador,
                                       const DescricaoSituacao& Descricao = descricaoSituacao);

// ---- The operations ----

// One note of the NFS-e selection.
struct NotaSelecionadaNFSe {
    double id_nota_fiscal = 0;
    double numero_documento = 0;
    std::string serie;
    std::string situacao;
};

// The e-mail check of the selection: the warning that stops it (empty selection; a note neither
// authorised nor cancelled, listed by number); none when it may go on.
std::optional<std::string> verificaSelecaoReenviarEmailNFSe(const std::vector<NotaSelecionadaNFSe>& Selecao);

class TransmissaoNFSe {
public:
    // The note's RPS lines (stored in its text by the composition).
    using Compositor = std::function<std::vector<std::string>(double IdNotaFiscal)>;
    // The verification-key dialog, shown with the batch's last note number.
    using PedidoChave = std::function<void(const std::string& NumeroNota)>;

    // Cidade and Cnpj: the company's city and tax id (the manager's parameters).
    TransmissaoNFSe(ClienteManager& Cliente, LogManager Log, Compositor Compor, PedidoChave Chave,
                    std::string Cidade, std::string Cnpj);

    // The batch of the selection: each note composed and set in processing, one post, then each
    // answer line in turn. A transport failure leaves the notes in processing (raised).
    void transmitirLoteNFSe(const std::vector<NotaSelecionadaNFSe>& Selecao);
    // Each selected note consulted by its integration id, then by number and series; found: stored;
    // not found by either: back to typing. A note's failure is a red line.
    void resolverNFSe(const std::vector<NotaSelecionadaNFSe>& Selecao);
    void atualizarSituacaoNFSe(const TRetornoManager& Retorno);
    std::string consultarHandleNFSe(double IdNotaFiscal);
    // The note's XML and PDF to each billing ("FA") address of the recipient, one request each. A
    // failure is a red line and skips the note's remaining addresses; false then.
    bool enviarEmailNFSe(double IdNotaFiscal, const std::string& NomeDestinatario, const std::string& Numero,
                         double IdEntidade);
    void descartarNFSe(double IdNotaFiscal);

private:
    std::string consultaPorRps(const std::string& Numero, const std::string& Serie) const;
    void processaResposta(const std::string& Consulta, const std::vector<NotaSelecionadaNFSe>& Lote);

    ClienteManager& cliente_;
    LogManager log_;
    Compositor compor_;
    PedidoChave chave_;
    std::string cidade_;
    std::string cnpj_;
};

} // namespace orbek
