#pragma once
// U_IntegracaoMonitoramento: the trip of a loading list at the Ravex SOAP trip-monitoring service
// (layout "R" of the company's sales parameters), over SiviraFullWebServiceSoap. The settings check
// and its texts, the trip builder, the XML copies kept on the loading list (GeraXMLEnvelope: a record
// for people, never what travels; the password is never in it), the send and the cancel with their
// row writes.
//
// Numbers are written by the SOAP engine and the copy with a point whatever the locale: no
// process-wide separator is touched.
#include "platform/net/http_client.h"
#include "platform/net/soap_contract.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace orbek::monitoramento::soap_viagem {

enum class TServico { ImportarViagem, CancelarViagem };
const char* NomeServico(TServico Servico);

// The company's settings of the service (Q_Parametros), the password read through its function.
struct ParametrosServico {
    bool ligado = false;  // trip monitoring on and layout "R"
    std::string url, usuario, senha, codigoCancelamento;
};
ParametrosServico LeParametrosServico(double CodigoEmpresa);
// The settings check's text of what is missing, in the order of the check; empty when complete.
std::string FaltaParametro(const ParametrosServico& p);

// The XML copy of a request (Login, an empty Senha, then the object under its class's name) or of an
// answer (operation + "Response" holding the object's members), in Namespace. With Arquivo (a file,
// or a folder that exists: "XMLEnvioViagem.xml" in it) the copy is also saved.
void GeraXMLEnvelope(const net::soap::Contract& Objeto, const std::string& Login, const std::string& Arquivo,
                     TServico Servico, bool Resposta, const std::string& Namespace, std::string& Xml);

// The trip of loading list Documento (its transshipment lists' notes included) as a Viagem with
// its deliveries (one per delivery place, or per customer for orders without one), notes and items.
// A list whose trip row or invoiced notes are missing raises FaltaViagem naming what is missing.
struct FaltaViagem : std::runtime_error {
    using std::runtime_error::runtime_error;
};
std::unique_ptr<net::soap::Contract> MontaViagem(double Documento);

// Sends the trip of loading list Documento of company CodigoEmpresa (ImportarViagem). XmlEnvio and
// XmlRetorno the copies; Codigo the answer's Id (-1 when nothing was sent); Mensagem its Id + " - " +
// its Mensagem, a settings text, why nothing was sent, or "Falha no envio do XML. Erro: " + the
// failure. With Grava the outcome is written to the row. Only a database failure reading the
// settings raises.
void EnviaViagemMonitoramento(std::string& XmlEnvio, std::string& XmlRetorno, int& Codigo, double CodigoEmpresa,
                              double Documento, bool Grava, std::string& Mensagem,
                              const net::Settings& Http = net::defaultSettings());

// Cancels the provider's trip IdViagem (Identificador: the loading-list number as text, also the row
// key with Grava). Codigo -1 when nothing was sent; Mensagem the answer's Id + " - " + its Mensagem,
// a settings text, or "Falha no envio do XML. Erro: " + the failure. Only a database failure
// reading the settings raises.
void CancelaViagemMonitoramento(int IdViagem, const std::string& Identificador, const std::string& Cnpj,
                                double CodigoEmpresa, std::string& XmlRetorno, int& Codigo, bool Grava,
                                std::string& Mensagem, const net::Settings& Http = net::defaultSettings());

// The send's row write: both copies; Codigo > 0 "A" with the protocol, the server's time and the
// login; else "P" with protocol, date and user cleared.
void GravaEnvioMonitoramento(const std::string& XmlEnvio, const std::string& XmlRetorno, int Codigo, double Documento);
// The cancel's row write: "C" with the server's time and the login when Codigo > 0; a refused cancel
// leaves the row as it was.
void GravaCancelamentoMonitoramento(int Codigo, double Documento);

}  // namespace orbek::monitoramento::soap_viagem
