#pragma once
// WSIntegracaoRavex: the Ravex trip-monitoring service SiviraFullWebService as descriptor rows the
// SOAP engine reads (ws_integracao_ravex_descriptors.cpp, generated): the interface
// SiviraFullWebServiceSoap (27 operations, document style, action = service namespace + "/" +
// operation), its two HTTP bindings and the VisiLog route service as registrations only, the data
// classes with their optional, nillable and item-name marks, and the array types. Only ImportarViagem
// and CancelarViagem are callable: nothing in the system calls the others, which are refused.
#include "platform/net/http_client.h"
#include "platform/net/soap_contract.h"

#include <memory>
#include <string>

namespace orbek::monitoramento {

extern const char kRavexDescriptors[];

// The module, indexed on first use.
const net::soap::Module& moduloRavex();

// The service namespace of an address: "http://" + its host + "/sivirafull/Service.asmx".
std::string NamespaceSiviraFull(const std::string& Addr);

// The client of SiviraFullWebServiceSoap posting to Addr, with Http's time limits, trust and test
// hosts (the password goes only over https or to a loopback or test host). An empty address or a
// service description (UseWSDL) refuses: the installation configures the address.
std::unique_ptr<net::soap::Client> GetSiviraFullWebServiceSoap(bool UseWSDL, const std::string& Addr,
                                                               const net::Settings& Http = net::defaultSettings());

}  // namespace orbek::monitoramento
