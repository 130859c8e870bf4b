#pragma once
// The client of the outside document manager ("Manager eDoc"), which signs and transmits the
// electronic fiscal documents: its set-up per company, its requests (GET and form POST under
// "/ManagerAPIWeb/"), and the reading of its answers (exception answers, one document's answer
// line, the send post-processing, the status and mode answers). No widget: the steps go to a log
// sink (the manager screen's progress log).
//
// Safety: every request carries the login in its Cookie line, so it is sent only over https, or
// plain http to a loopback or test host (net::HttpClient's rule, the cookie counting as a
// credential), only to the configured manager (the path must begin "/ManagerAPIWeb/", redirects
// are never followed), and the password and the cookie never reach a log line or an error text.
// A login holding ";", "&", "=", CR or LF is refused at set-up (it would forge the cookie), and
// after a failed set-up every request refuses with the set-up's message.
#include "edoc/manager/parametros_edoc.h"
#include "platform/net/http_client.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orbek {

// ---- The manager's error texts (also read by the taxpayer-registry query) ----

// Whether Sub occurs in Texto (case-sensitive).
bool FindString(std::string_view Sub, std::string_view Texto);
// The characters between the first "<tag>" and the first "</tag>"; empty when either is missing.
std::string GetValueTag(std::string_view Tag, std::string_view XML);
// Whether the answer is an error text of the manager ("EXCEPTION" or "EspdManNFeException",
// case-sensitive), and that text without those words, "|" and ";" (the words in any case).
bool RespostaComErro(std::string_view Resposta);
std::string LimpaMensagemErro(std::string_view Resposta);

// ---- Answers ----

// Whether the upper-cased answer contains "EXCEPTION".
bool validaExceptionSemRetornarExcecao(std::string_view Retorno);
// The error text of an exception answer ("text D name D message"): the name, a blank and the
// message. An answer without the two delimiters gives its cleaned text.
std::string mensagemException(std::string_view Retorno, std::string_view Delimitador);
// Raises ErroManager with mensagemException when the answer is an exception answer.
void validaException(std::string_view Retorno, std::string_view Delimitador);

// An error of the manager's answer or of the client (its text is ready to show).
class ErroManager : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The parsed answer of the manager for one document.
struct TRetornoManager {
    double id_documento = 0;
    std::string protocolo;
    std::string chaveAcesso;
    std::string digitoChaveAcesso;
    std::string formaEmissao;
    std::string modeloDocumento;
    std::string codigoRetorno;
    std::string descricaoRetorno;
    std::string situacao;
    std::string descricaoSituacao;
    std::string eMailEnviado;
    std::string destinatariosEmail;
    std::string descricaoFormaEmissao;
    std::string dataCancelamento;
    std::string dataAutorizacao;
    std::string numero_documento;
    std::string serie_documento;
    std::string protocoloCancelamento;
    std::string xmlDestinatario;
    std::string dataEncerramento;
    std::string protocoloEncerramento;
    std::string retorno_completo;
    bool EPEC = false;
};

// A failed reading of an answer. Parcial holds the fields read before the failure, never a
// situation: the caller writes nothing from it.
class ErroRetornoManager : public ErroManager {
public:
    ErroRetornoManager(const std::string& Mensagem, TRetornoManager Parcial)
        : ErroManager(Mensagem), parcial_(std::move(Parcial)) {}
    const TRetornoManager& Parcial() const { return parcial_; }

private:
    TRetornoManager parcial_;
};

// The page of the manager screen an answer belongs to (how its tail and situation are read).
enum class PaginaManager { NFe, NFCe, CTe, MDFe, NFSe };

// The description of a situation code (the database's orbek_nfe.descricao_situacao).
using DescricaoSituacao = std::function<std::string(const std::string& Situacao)>;
std::string descricaoSituacao(const std::string& Situacao);

struct LeituraRetorno {
    std::string delimitador = "|";
    PaginaManager pagina = PaginaManager::NFe;
    DescricaoSituacao descricao;  // empty: no description is looked up
};

// One document's answer line read into the record (Id is the document's own id). Raises
// ErroRetornoManager ("Atenção! O Manager eDoc encontrou problemas com este documento!
// Verifique! " and the reason) on an empty or exception answer or a failed description.
TRetornoManager lerRetornoManager(std::string_view Resposta, double Id, const LeituraRetorno& Leitura);
// The answer line without its line ends; an empty or exception answer raises ErroManager.
std::string linhaRetornoManager(std::string_view Resposta, std::string_view Delimitador);
// A reader's failure: ErroRetornoManager with the reader's prefix and the record read so far,
// without its situation.
[[noreturn]] void falhaRetornoManager(const std::exception& Erro, TRetornoManager Parcial);

// The situation a manager's word becomes, by its status text and the EPEC mark.
std::string mapeiaSituacao(std::string_view Situacao, std::string_view DescricaoRetorno, bool EPEC, PaginaManager Pagina);

// A send or resolve answer read with the contingency rules: FormaEmissao is the screen's mode
// ("FS-DA", "EPEC", "DPEC", "CONTINGENCIA" for an MDF-e, empty after a resolve). With
// ConsultarNovamente the document is asked again by its key through Consulta; otherwise the raw
// answer is read. Errors raise ErroRetornoManager ("... com esta NFe! Verifique! ...").
using ConsultaDocumento = std::function<TRetornoManager(const std::string& ChaveAcesso)>;
TRetornoManager tratarRetornoEnvio(double Id, const std::string& ChaveAcesso, bool ConsultarNovamente,
                                   const std::string& FormaEmissao, std::string_view Retorno,
                                   const LeituraRetorno& Leitura, const ConsultaDocumento& Consulta);

// The status answer of a document type's status path.
struct StatusManager {
    std::string ambiente;            // environment caption ("P..." production, "H..." homologation)
    std::string modo;                // the manager's current mode text
    std::string scan;                // SCAN situation
    std::string sefaz;               // tax authority's situation
    std::optional<int> itemModo;     // mode-box item (0 Normal, 1 FS-DA, 2 SVC, 3 EPEC); none: unchanged
};
StatusManager lerStatusManager(std::string_view Retorno);

// ---- The client ----

enum class CorLog { Preto, Azul, Verde, Vermelho };
// The progress log: every step of a request is announced here.
using LogManager = std::function<void(const std::string& Texto, CorLog Cor)>;

// A form field: its name and its value as typed (the form builder encodes it).
using CamposFormulario = std::vector<std::pair<std::string, std::string>>;
// The form body: each value percent-encoded (UTF-8, blank as "+"), "name=value" lines joined by "&".
std::string montaFormulario(const CamposFormulario& Campos);

// The NF-e paths of the manager (the other document types add theirs where they are built).
namespace caminho_nfe {
inline constexpr const char* kEnvia = "/ManagerAPIWeb/nfe/envia";        // POST arquivo = batch text
inline constexpr const char* kResolve = "/ManagerAPIWeb/nfe/resolve";    // POST chaveNota
inline constexpr const char* kDescarta = "/ManagerAPIWeb/nfe/descarta";  // POST chaveNota
inline constexpr const char* kCancela = "/ManagerAPIWeb/nfe/cancela";    // POST ChaveNota, Justificativa, CNPJ, Grupo
inline constexpr const char* kEmail = "/ManagerAPIWeb/nfe/email";
inline constexpr const char* kStatus = "/ManagerAPIWeb/nfe/status";
// A batch's documents, one answer line each.
inline std::string consultaLote(long long NumeroLote) {
    return "/ManagerAPIWeb/nfe/consulta?Campos=nprotenvio,chave,cstat,xmotivo,situacao,envemail,email,dtCancelamento,"
           "dtAutorizacao,nnf,serie,nprotcanc,xmldestinatario&Visao=TspdNFe&Filtro=lote=" +
           std::to_string(NumeroLote);
}
// One document by its access key (digits only: anything else is dropped).
std::string consultaChave(std::string_view ChaveAcesso);
// The cancellation XML of a document.
std::string consultaXmlCancelamento(std::string_view ChaveAcesso);
// The authorized XML of a document.
std::string xml(std::string_view ChaveAcesso);
// The mode change (the mode's word, encoded).
std::string modo(std::string_view Modo);
} // namespace caminho_nfe

// The total time limit of one request to the manager, in milliseconds.
inline constexpr long kTempoLimiteManagerMs = 60'000;

inline constexpr const char* kMsgErroConfiguracaoManager =
    "Ocorreu um erro ao configurar os Parâmetros do eDoc. Segue abaixo o erro retornado.";

class ClienteManager {
public:
    explicit ClienteManager(LogManager Log = {});
    ClienteManager(net::Settings Configuracao, LogManager Log);

    // Reads the company's settings and prepares the client; Cnpj none: the company's own tax id.
    // A failure raises ErroManager with kMsgErroConfiguracaoManager, a line break and the reason
    // (the screen shows it in its box) and leaves the client refusing every request with it.
    void configurarManager(double CodigoEmpresa, const std::optional<std::string>& Cnpj = std::nullopt);
    // The same with settings already read (none: the company has no parameter row).
    void configurarManager(const std::optional<ParametrosEDoc>& Parametros, const std::optional<std::string>& Cnpj);

    bool configurado() const { return configurado_; }
    const std::string& ServerURL() const { return serverURL_; }
    const std::string& delimitador() const { return delimitador_; }
    const std::optional<ParametrosEDoc>& parametros() const { return parametros_; }
    LeituraRetorno leitura(PaginaManager Pagina = PaginaManager::NFe) const;

    // GET ServerURL + Caminho (with its query); the answer body. Transport failures and HTTP error
    // statuses raise ErroManager.
    std::string get(const std::string& Caminho) const;
    // GET with query fields, each value percent-encoded.
    std::string get(const std::string& Caminho, const CamposFormulario& Consulta) const;
    // POST of form fields (montaFormulario); the answer body.
    std::string post(const std::string& Caminho, const CamposFormulario& Campos) const;
    // POST of a body already encoded by the caller (one form line of the SAT manager).
    std::string postCorpo(const std::string& Caminho, const std::string& Corpo) const;

    // validaException with the configured delimiter.
    // A file the manager's answer points to (the PDF of a print): fetched without the login cookie,
    // only from an http or https address, with the client's time limits. A failure or an HTTP
    // error status raises ErroManager (also written in red).
    std::string baixar(const std::string& Endereco) const;
    void validaException(std::string_view Retorno) const;
    TRetornoManager lerRetornoManager(std::string_view Resposta, double Id,
                                      PaginaManager Pagina = PaginaManager::NFe) const;
    // The status answer shown in the log; returns the mode text.
    std::string validarStatus(std::string_view Retorno) const;
    // The text of a mode-change answer after the first delimiter, trimmed, in black.
    void validarModo(std::string_view Retorno) const;

    void exibirLog(const std::string& Texto, CorLog Cor = CorLog::Preto) const;

private:
    std::string envia(net::Request Requisicao, const std::string& Caminho) const;
    // The text with the password and the cookie masked (for errors and log lines).
    std::string semSegredos(std::string Texto) const;

    net::Settings configuracao_;
    LogManager log_;
    std::optional<ParametrosEDoc> parametros_;
    bool configurado_ = false;
    std::string erroConfiguracao_;
    std::string serverURL_;
    std::string delimitador_;
    std::string cookie_;
};

} // namespace orbek
