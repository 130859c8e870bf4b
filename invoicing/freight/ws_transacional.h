#pragma once
// WSTransacional: the freight-payment service (PamCard) as descriptor rows the SOAP engine reads.
// One operation, execute, document style with an empty SOAP action: the request requestTO
// (context and a list of fieldTO key/value pairs) goes as the element "arg0"; the answer is read
// from "return", a list whose items are named "fields". Every member is written only when it was
// set. The module is registered once when the main library loads; nothing in the system calls the
// service, whose namespace and address are the installation's settings.
#include "platform/net/http_client.h"
#include "platform/net/soap_contract.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace orbek {

extern const char kWSTransacionalDescriptors[];

// The module, indexed on first use.
const net::soap::Module& moduloWSTransacional();
// The load step's registration: indexes the module the first time (a counter guards a second
// run); returns how many times it was asked.
int RegistraWSTransacional();

// A request of a context and its key/value pairs, as the engine writes it.
std::unique_ptr<net::soap::Contract> RequestTO(const std::string& Context,
                                               const std::vector<std::pair<std::string, std::string>>& Fields);
// The key/value pairs of an answer (a member the service left out reads as empty).
std::vector<std::pair<std::string, std::string>> CamposResponseTO(const net::soap::Value& Resposta);

// The client posting to Addr with the service namespace Namespace and Http's time limits, trust and
// test hosts. An empty address refuses.
std::unique_ptr<net::soap::Client> GetWSTransacional(const std::string& Addr, const std::string& Namespace,
                                                     const net::Settings& Http = net::defaultSettings());

} // namespace orbek
