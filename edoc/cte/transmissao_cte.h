#pragma once
// Freight bills (CT-e, model 57) to the document manager, without widgets: the pre-send check of a
// CT-e's vehicles and ICMS values, the state-code check, the paralysed-service answer, the cut of
// the cancellation event, the buttons the selection leaves usable, the batch text's header, the
// selection checks, the send (one batch, or one request per CT-e for layout "4.00"), the query of
// one CT-e, the resolve, the discard, the service status, the situation an answer leaves on a CT-e
// and its writers, and the result line of the progress log.
//
// Every writer is one unit of work of its own (a transaction when none is open, else a savepoint
// inside the caller's, whose commit stays the caller's). An answer that cannot be read writes
// nothing: the CT-e stays as it was, and the log says why in red.
#include "edoc/manager/cliente_manager.h"
#include "edoc/nfe/transmissao_nfe.h"
#include "edoc/cte/tx2_cte.h"
#include "edoc/screens/u_edoc_regras.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orbek {

// ---- Pre-send checks ----

// The ICMS fields of the CT-e's header (groups 00, 20 and 60), as the header query writes them:
// none when the group is not the CT-e's.
struct ICMSCTe {
    std::optional<std::string> cst_609, vBC_610, pICMS_611, vICMS_612;
    std::optional<std::string> cst_613, pRedBC_614, vBC_615, pICMS_616, vICMS_617;
    std::optional<std::string> cst_619, vBCSTRet_620, vICMSSTRet_621, pICMSSTRet_622;
};
ICMSCTe lerICMSCTe(double IdCte);

// A state code of the two-letter list (in any case); an empty value is accepted.
bool validaUF(std::string_view Valor);

// The pre-send check: the capacity of every vehicle (at most 6 characters), the plate's and the
// owner's states, and the values of the CT-e's ICMS group. Every failure writes a red line
// "ERRO TAG CTe " + Identificacao + its message (the first after one empty red line); a CT-e
// without vehicles gets the black notice and passes. True when nothing failed.
bool validarTagsCTe(const std::string& Identificacao, const std::vector<VeiculoCTe>& Veiculos, const ICMSCTe& ICMS,
                    const LogManager& Log);
bool validarTagsCTe(const std::string& Identificacao, double IdCte, const LogManager& Log);

// Whether the answer tells that the authority's service is paralysed ("108" or "109" with
// "PARALISADO" in any case); the red line says which.
bool servicoSefazParalisado(std::string_view Resposta, const LogManager& Log);

// The cancellation event of a consult answer: after its first 9 characters, the text up to and
// including the first "</procEventoCTe>"; without that tag, the first 15 characters of the rest.
std::string extrairEventoCancelamentoCTe(std::string_view Resposta);

// The manager's action buttons the last marked row leaves usable: every one for an electronic
// CT-e ("CTe"), only print and preview for a paper CT ("CT"), none otherwise; the cancel button
// also for a document issued outside the system.
struct BotoesCTe {
    bool envia = false, resolve = false, cancela = false, encerra = false, reenvia = false, exporta = false,
         inutiliza = false, documentos = false, certificados = false, imprime = false, preview = false;
    bool termoCompromissoVisivel = true;
};
BotoesCTe botoesSelecaoCTe(std::string_view Especie, bool EmitidoForaSistema);

// ---- Selection ----

// One CT-e of an operation's selection (the screen's Q_CTeSelecionado row).
struct CTeSelecionado {
    double id_cte = 0;
    double numero_documento = 0;
    std::string serie;
    std::string especie;
    std::string situacao;
    std::string chave_acesso;
    bool fechado = false;
    double forma_emissao = 1;
    bool emitidoForaSistema = false;
};
// The CT-es of the ids (the marked rows' ID_CTE), through IN-list 1, in id order.
std::vector<CTeSelecionado> selecionarCTe(const std::vector<double>& IdsMarcados);

inline constexpr const char* kMsgSelecioneCTe = "Atenção! Selecione um CTe para prosseguir! ";
inline constexpr const char* kMsgEnviarCTeDigitacao =
    "Atenção! Somente é permitido enviar CTe fechado e em Digitação!\nUtilize o botão resolver caso tenha CTe em Processamento.";
inline constexpr const char* kMsgResolverCTeProcessamento =
    "Atenção! Somente é permitido resolver CTe em Processamento!\nUtilize o botão enviar caso tenha CTe em Digitação.";
inline constexpr const char* kMsgCTeComNFeNaoAutorizada = "Atenção! O(s) CTe(s) possuem NFe(s) que ainda não foram Autorizadas!";
inline constexpr const char* kMsgNumeracaoAutomaticaCTe =
    "Atenção! Operação não permitida!\n    O ducumento CT-e está com numeração\n      automática ativa no ManagerEdoc.";
inline constexpr const char* kMsgCTeResolvido = "CTe Resolvido, faça as correções e transmita novamente";

// The warning that stops an operation ('E' send, 'R' resolve) on the selection; none when it may go
// on. NotasNaoAutorizadas: the "CTe n - NFe m" text of the loading list's trip CT-e whose note is not
// authorised (empty when none).
std::optional<std::string> verificaSelecaoEnvioCTe(const std::vector<CTeSelecionado>& Selecao, char Operacao,
                                                   const TFormaEmissao& Forma, const std::string& Motivo,
                                                   const std::string& NotasNaoAutorizadas = {});

// The emission form of the CT-e page's mode box: item 1 FS-DA (5), 2 SVC-RS (7), 3 SVC-SP (8),
// else Normal (1).
TFormaEmissao formaEmissaoCTe(int ItemModo);

// ---- Result line and status ----

// "CTe: " + number + " : Resultado: " ...: green and without the code for a cancellation and for
// processing in FS-DA; otherwise with the code, red for P, D and G, green for A, black else.
LinhaRetorno linhaRetornoCTe(const TRetornoManager& Retorno);

struct StatusCTe {
    std::string ambiente, scan, sefaz;
    std::optional<int> itemModo;  // 0 Normal, 1 FS-DA, 2 SVC-RS, 3 SVC-SP; none: unchanged
};
StatusCTe exibirStatusCTe(std::string_view Texto);
// The text of a status answer between the start of Inicio plus Salto characters and Fim (the end
// when Fim is missing), bars and semicolons as blanks, trimmed; empty without Inicio.
std::string trechoStatus(std::string_view Texto, std::string_view Inicio, std::size_t Salto, std::string_view Fim);
// The failure panel's text when the answer says the certificate has expired ("Atenção! " and the
// 43 characters from "CERTIFICADO VENCIDO EM" on); none otherwise.
std::optional<std::string> verificaCertificadoVencido(std::string_view Texto);

// ---- Situation writers ----

// From one of De (the send's claim "D"; a CT-e in processing stays so; a cancellation from "A").
void setarSituacaoCTeProcessamento(double IdCte, const char* De = "P,A");
void setarSituacaoCTeDigitacao(double IdCte);
// "A" with the 15-digit protocol and the date "dd/mm/yyyy hh:mm:ss" (anything else refused
// before a write); only for an answer in "A".
void setarSituacaoCTeAutorizado(const TRetornoManager& Retorno);
// "G" under the replication mode, then the denial's record (pkg_cte.cancelar_cte 'G').
void setarSituacaoCTeDenegado(double IdCte);
// The emission form; a FS-DA form (5) keeps the server's moment and the reason, any other clears
// both. The record takes the form's description.
void setarFormaEmissaoCTe(TCTe& Registro, const TFormaEmissao& Forma, const std::string& Justificativa);

// ---- The operations ----

class TransmissaoCTe {
public:
    // The CT-e's composition: fills Registro.CTe and Registro.chave_acesso.
    using Compositor = std::function<void(TCTe& Registro)>;

    TransmissaoCTe(ClienteManager& Cliente, LogManager Log, Compositor Compor);

    TFormaEmissao forma;
    std::string motivo;
    // The company's CT-e layout version ("4.00": one request per CT-e; else one batch).
    std::string versaoModal = "3.00";
    // A status query runs only while this is set, and clears it (the screen sets it again when its
    // status timer runs out).
    bool statusHabilitado = true;
    // Run after the selection check of a send or resolve, before anything goes out (the screen's
    // status refresh; this unit's own query when none is set); an error stops the operation.
    std::function<void()> atualizarStatus;

    // The send operation: the selection check ('E'; the warning in red stops it), the service
    // status, the batch, an empty line and the follow-up (posOperacaoCTe). Any error ends in red.
    // The ids of the selection, for the screen to mark again (reselecionarCTe).
    std::vector<double> enviarCTe(const std::vector<CTeSelecionado>& Selecao, const std::vector<double>& OrdemGrade,
                                  const std::string& NotasNaoAutorizadas = {});
    // The follow-up of a send, resolve or cancellation: the cargo-insurance endorsement of the
    // CT-es processed and of the cancelled ones whose endorsement's cancellation is pending
    // (averbacaoSeguro; nothing when none is set).
    void posOperacaoCTe(const std::vector<double>& IdsProcessados);
    std::function<void(const std::vector<double>& Ids)> averbacaoSeguro;

    // The cancelled CT-e: the authority's cancellation moment (a consult) and the cancellation
    // XML, under the replication mode, in one unit. Tipo "N" after this system's cancellation,
    // "R" when a consult found it cancelled (its database cancellation record is made too).
    // Failures raise "Problemas ao setar a CTe Cancelado" and the reason; nothing is written.
    void setarSituacaoCTeCancelado(double IdCte, const std::string& Chave, const std::string& Tipo);
    // The cancellation event XML of the manager; empty on any failure.
    std::string consultarXmlCancelamentoCTe(const std::string& Chave);

    // The selection sent; OrdemGrade the ID_CTE of the active grid's rows in display order (the
    // "4.00" walk follows it). The last result.
    TRetornoManager enviarLoteCTe(const std::vector<CTeSelecionado>& Selecao, const std::vector<double>& OrdemGrade);
    TRetornoManager consultarCTe(const std::string& Chave, double IdCte);
    TRetornoManager resolverCTe(double IdCte, const std::string& Chave);
    // The resolve of the selection (normal form only); the ids processed.
    std::vector<double> resolverCTes(const std::vector<CTeSelecionado>& Selecao);
    void descartarCTe(const std::string& Chave);
    void atualizarSituacaoCTe(const TRetornoManager& Retorno, bool Resolvendo);
    // The authorised XML: the record's, else the manager's. A failed fetch, an exception answer or
    // nothing stores nothing and writes a red line; false then.
    bool gravarXmlCTe(const TRetornoManager& Retorno);
    void exibirRetornoCTe(const TRetornoManager& Retorno);
    // The service status (only while statusHabilitado); none when the certificate has expired
    // (Painel holds the panel's text).
    std::optional<StatusCTe> consultarStatusCTe();
    std::optional<std::string> painelCertificado;

private:
    bool compoe(TCTe& Registro, const CTeSelecionado& c);
    void postaCTe(const std::vector<double>& Ids, const std::string& Arquivo);
    TRetornoManager leLinha(const std::string& Linha, double Id, const std::string& Chave);

    ClienteManager& cliente_;
    LogManager log_;
    Compositor compor_;
};

} // namespace orbek
