#pragma once
// Cargo manifests (MDF-e, model 58) to the document manager, without widgets: the selection and
// its checks, the send of a batch and the reading of its answer lines, the consult of one
// manifest, the resolve, the discard, the situation an answer leaves on a manifest and its
// writers, and the result line of the progress log.
//
// Every writer is one unit of work of its own (a transaction when none is open, else a savepoint
// inside the caller's). An answer that cannot be read writes nothing; a request that got no answer
// from the manager (transport failure, time-out, HTTP error) leaves the manifest as it was.
#include "edoc/manager/cliente_manager.h"
#include "edoc/nfe/transmissao_nfe.h"
#include "edoc/mdfe/tx2_mdfe.h"
#include "edoc/screens/u_edoc_regras.h"

#include <functional>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

namespace orbek {

// One manifest of an operation's selection (the screen's Q_MDFeSelecionado row).
struct MDFeSelecionado {
    double id_mdfe = 0;
    double numero_mdfe = 0;
    std::string situacao;
    std::string chave_acesso;
    double forma_emissao = 1;
    std::string numero_protocolo;
};
// The manifests of the ids (the marked rows' ID_MDFE), through IN-list 1, in id order.
std::vector<MDFeSelecionado> selecionarMDFe(const std::vector<double>& IdsMarcados);

inline constexpr const char* kMsgSelecioneMDFe = "Atenção! Selecione um MDFe para prosseguir! ";
inline constexpr const char* kMsgEnviarMDFeDigitacao =
    "Atenção! Somente é permitido enviar MDFe em Digitação!\nUtilize o botão resolver caso tenha MDFe em Processamento.";
inline constexpr const char* kMsgResolverMDFeProcessamento =
    "Atenção! Somente é permitido resolver MDFe em Processamento!\nUtilize o botão enviar caso tenha MDFe em Digitação.";
inline constexpr const char* kMsgNumeracaoAutomaticaMDFe =
    "Atenção! Operação não permitida!\n    O ducumento MDF-e está com numeração\n      automática ativa no ManagerEdoc.";
inline constexpr const char* kMsgMDFeResolvido = "MDFe Resolvido, faça as correções e transmita novamente";

// The warning that stops an operation ('E' send, 'R' resolve) on the selection; none when it may go on.
std::optional<std::string> validarSelecaoEnvioMDFe(const std::vector<MDFeSelecionado>& Selecao, char Operacao,
                                                   const TFormaEmissao& Forma, const std::string& Motivo);
// The MDF-e page's mode box: item 1 contingency (2), anything else normal (1).
TFormaEmissao formaEmissaoMDFe(int ItemModo);

// "MDFe: " + number + " : Resultado: " ...: green and without the code for a cancellation and for
// processing in contingency; otherwise with the code, red for P, D and G, green for A and E,
// black else.
LinhaRetorno linhaRetornoMDFe(const TRetornoManager& Retorno);

// The MDF-e service status as the screen shows it: the environment, the authority's situation and
// the mode box's item (0 "Normal", any other mode 1).
struct StatusMDFe {
    std::string ambiente, sefaz;
    int itemModo = 0;
};
StatusMDFe exibirStatusServicoMDFe(std::string_view Texto);

// The loading-list check of a send: the first manifest's loading list may not have an outgoing
// note that is neither authorised, in contingency (T) nor cancelled, nor in typing in contingency
// (form 2). The warning, none when the send may go on.
std::optional<std::string> verificarNotasRomaneioMDFe(const MDFeSelecionado& Primeiro);

// ---- Situation writers ----

// "P" and the transmitting login (stamped by the database).
// From one of De (the send's claim "D"; a manifest in processing stays so; an event from "A").
void setarSituacaoMDFeProcessamento(double IdMdfe, const char* De = "P,A");
// "D" and the normal form.
void setarSituacaoMDFeDigitacao(double IdMdfe);
// "A" with the 15-digit protocol and the date "dd/mm/yyyy hh:mm:ss" (anything else refused).
void setarSituacaoMDFeAutorizado(const TRetornoManager& Retorno);
// "G" under the replication mode, in one unit.
void setarSituacaoMDFeDenegado(double IdMdfe);
// Only for an answer in E: "E", the closing date and protocol, the login (stamped by the database).
void setarSituacaoMDFeEncerrado(const TRetornoManager& Retorno);
// The emission form; contingency keeps the server's moment and the reason, normal clears both.
void gravarFormaEmissaoMDFe(TMDFe& Registro, const TFormaEmissao& Forma, const std::string& Justificativa);

// ---- The operations ----

class TransmissaoMDFe {
public:
    // The manifest's composition inside the batch (default: the MDF-e text).
    using Compositor = std::function<void(TMDFe& Registro, double IdLote)>;

    TransmissaoMDFe(ClienteManager& Cliente, LogManager Log, Compositor Compor = {});

    TFormaEmissao forma = formaEmissaoMDFe(0);
    std::string motivo;
    std::string ambiente = "P";
    // A status query runs only while this is set, and clears it (the screen sets it again when its
    // status timer runs out).
    bool statusHabilitado = true;
    // Run after the selection check of a send or resolve, before anything goes out (the screen's
    // status refresh); an error stops the operation.
    std::function<void()> atualizarStatus;

    // The send of the selection: its check (the warning in red stops it), the batch, the answer's
    // lines and their consults. The ids, for the screen to mark again.
    std::vector<double> enviarMDFe(const std::vector<MDFeSelecionado>& Selecao);
    void transmitirLoteMDFe(const std::vector<MDFeSelecionado>& Selecao);
    // The resolve of the selection (normal form only); the ids processed.
    std::vector<double> resolverMDFe(const std::vector<MDFeSelecionado>& Selecao);
    TRetornoManager resolverDocumentoMDFe(const MDFeSelecionado& Manifesto);

    TRetornoManager consultarMDFe(const std::string& Chave, double IdMdfe);
    // The service status (only while statusHabilitado); none when the certificate has expired
    // (painelCertificado holds the panel's text). An exception answer raises.
    std::optional<StatusMDFe> consultarStatusServicoMDFe();
    std::optional<std::string> painelCertificado;
    // The manager's mode ("NORMAL" or "CONTINGENCIA"); the answer's text after its first
    // delimiter in the log. An exception answer raises.
    void alterarModoMDFe(const std::string& Modo);
    void descartarMDFe(const std::string& Chave);
    void atualizarSituacaoMDFe(const TRetornoManager& Retorno, bool ViaResolve);
    // The manifest's XML: the answer's, else the manager's. A failed fetch, an exception answer or
    // nothing stores nothing (red line); false then.
    bool gravarXmlMDFe(const TRetornoManager& Retorno);
    void exibirRetornoMDFe(const TRetornoManager& Retorno);
    // A consult that reports the manifest cancelled: its date, the cancellation XML, "C" under the
    // replication mode.
    void setarSituacaoMDFeCancelado(const TRetornoManager& Retorno);
    // The cancellation XML of the manager (empty on any failure).
    std::string obterXmlCancelamentoMDFe(const std::string& Chave);

private:
    ClienteManager& cliente_;
    LogManager log_;
    Compositor compor_;
};

} // namespace orbek
