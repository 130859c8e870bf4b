#pragma once
// The cargo-insurance endorsement of freight bills (CT-e) with the insurer's SOAP service: the
// service's interface (RPC style, ISO-8859-1), what is sent for one CT-e, the reader of the
// service's answer, the endorsement and its cancellation, the storing of an outcome on the CT-e's
// insurance row, its trip orders and the manifests that carry it (one transaction), the cancelled
// CT-es whose endorsement's cancellation is pending, and the step the manager runs after its
// operations.
//
// The insurer's password is read from its register for the request only: it is never logged,
// shown or stored anywhere else, and goes only over https (plain http only to a loopback or test
// host, HttpClient's rule).
#include "edoc/manager/cliente_manager.h"
#include "edoc/cte/transmissao_cte.h"
#include "platform/net/http_client.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace orbek {

// ---- The insurer's service ----

class ATMWebSvrPortType {
public:
    ATMWebSvrPortType(std::string Endereco, net::Settings Http);
    const std::string& endereco() const { return endereco_; }

    // Each operation's answer is the service's XML text. Only averbaCTe20 is called by the system.
    std::string averbaCTe(const std::string& usuario, const std::string& senha, const std::string& codatm,
                          const std::string& xmlCTe) const;
    std::string averbaCTe20(const std::string& usuario, const std::string& senha, const std::string& codatm,
                            const std::string& xmlCTe) const;
    std::string averbaNFe(const std::string& usuario, const std::string& senha, const std::string& codatm,
                          const std::string& xmlNFe) const;
    std::string averbaNFe20(const std::string& usuario, const std::string& senha, const std::string& codatm,
                            const std::string& xmlNFe) const;
    std::string listaErros(const std::string& usuario, const std::string& senha, const std::string& codatm) const;
    std::string AddBackMail(const std::string& usuario, const std::string& senha, const std::string& codatm,
                            const std::string& aplicacao, const std::string& assunto, const std::string& remetentes,
                            const std::string& destinatarios, const std::string& corpo, const std::string& chave,
                            const std::string& chaveresp) const;
    // The free-form endorsement: its parameters by name, in the service's order (usuario, senha,
    // codatm, Serie, Numero, ...).
    std::string averbaATM(const std::vector<std::pair<std::string, std::string>>& Parametros) const;

    // One call: the operation "urn:ATMWebSvr#" + Operacao with its parameters as strings. A
    // transport failure, a SOAP fault or an answer without the result raises std::runtime_error
    // (the parameters, the password among them, are never part of the message).
    std::string chamar(const std::string& Operacao, const std::vector<std::pair<std::string, std::string>>& Parametros) const;

private:
    std::string endereco_;
    net::HttpClient http_;
};

// The interface bound to the company's service address (orbek_nfe.parametros.url_averbacao_seguro)
// when Endereco is empty; an address missing or not http(s) raises.
ATMWebSvrPortType GetATMWebSvrPortType(double CodigoEmpresa, const std::string& Endereco = {},
                                       const net::Settings& Http = net::defaultSettings());

// ---- One CT-e ----

struct TEnvioAverbacao {
    bool utilizaWebService = false;
    std::string usuario, senha, codAtm, xmlCte, xmlCteCancel;
    int retorno = -1;  // -1: no qualifying insurance row
};
// The CT-e (tipo_cte 0) and its first insurance row of the issuer (responsavel 4) whose
// endorsement is not cancelled, with its insurer.
TEnvioAverbacao CarregaDadosAverbacao(double IdCte);

enum class TTipoRetorno { trAverbado, trErroAverbacao, trTeste, trNaoUtilizaWebService, trNaoPossuiSeguradora };

struct TXMLAverbacao {
    std::string XML, NumDoc, SerieDoc, FilialDoc, CNPJEmissor, DataAverbacao, HoraAverbacao, ProtocoloAverbacao,
        CodigoErro, ValorEnviado, ValorEsperado, Limite, DescCompletaErro;
    TTipoRetorno tipoRetorno = TTipoRetorno::trErroAverbacao;
};
// Reads one answer: "<AVERBADO>" endorsed, else "<TESTE>" test, else an error (code "001" counts
// as endorsed, with the protocol under the error detail). Text that is not well-formed XML or
// lacks the element of its kind raises std::runtime_error.
TXMLAverbacao LeRetornoAverbacao(const std::string& Resposta);

// Operation 0 endorses, 1 cancels (the CT-e's cancellation XML through the same operation).
using PortaAverbacao = std::function<ATMWebSvrPortType()>;
TXMLAverbacao EnviaAverbacaoCTe(int Operacao, double IdCte, const PortaAverbacao& Porta);

// ---- The manager's step ----

class AverbacaoCTe {
public:
    // Status: the manager's CT-e service status refresh (may be empty).
    AverbacaoCTe(LogManager Log, PortaAverbacao Porta, std::function<void()> Status = {});

    // Each CT-e of the list in order: "C" cancels the endorsement, any other endorses; the outcome
    // stored and logged. A transport or SOAP error, or an unreadable answer, raises (the rest of
    // the list is not processed; rows already stored stay).
    void averbarCTes(const std::vector<CTeSelecionado>& Lista);
    // One outcome stored in one transaction: the CT-e's insurance row, its trip orders' rows and
    // the manifest's endorsement row (added only when absent; removed for a cancellation).
    void gravarRetornoAverbacao(const TXMLAverbacao& Retorno, bool Cancelamento, double IdCte);
    // The cancelled CT-es whose endorsement's cancellation failed and is retried (insurer with
    // bo_enviar_averbacao_pendente 1, within numero_dia_envio days of the emission).
    static std::vector<CTeSelecionado> selecionarCTeAverbacaoPendente();
    // The step for a selection: status (when not empty), the selection, the pending ones. Any
    // error is written in red and ends the step. The ids the grid marks again (the pending ones
    // when that pass ran, else the selection's).
    std::vector<double> processarAverbacaoSeguro(const std::vector<CTeSelecionado>& Selecao);

private:
    LogManager log_;
    PortaAverbacao porta_;
    std::function<void()> status_;
};

inline constexpr const char* kMsgAverbacaoSemControle =
    "Atenção! \"Não poder ser efetuada a Averbação do Documento Fiscal\"! Processo sem Controle.";
inline constexpr const char* kMsgIniciandoAverbacao = "Iniciando processo de Averbação Seguro CTe...";

} // namespace orbek
