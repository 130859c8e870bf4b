#pragma once
// WS_CEP: the postal-code service's RPC-encoded interface ISDMCep (section-5 encoding), as
// descriptor rows the SOAP engine reads, and GetISDMCep, the client bound to the configured
// address. Only ConsultaCep and ConsultaEndereco are callable; the seven generic "AS_" provider
// operations are registered and refused when called.
#include <memory>
#include <string>

#include "platform/net/soap_contract.h"

namespace orbek {

extern const char kCepInterface[];
extern const char kCepDescriptors[];

// The module of ISDMCep, indexed on first use.
const net::soap::Module& moduloCEP();

// The installation's settings of the service: its address (ORBEK_CEP_ENDERECO) and its
// authentication key pHashAut (ORBEK_CEP_CHAVE). Raises when either is not set.
struct ConfiguracaoCEP {
    std::string Endereco;
    std::string Chave;
};
ConfiguracaoCEP ConfiguracaoServicoCEP();

// The client of ISDMCep posting to Addr (empty: the configured address). A service description
// is never read: UseWSDL raises. Transport is HttpClient's (TLS verified, time limits, the key
// only over https or to a loopback/test host).
std::unique_ptr<net::soap::Client> GetISDMCep(bool UseWSDL = false, const std::string& Addr = {});

// One element of an answer: the six texts of CepStruct, a member the answer lacks read as empty.
struct TCepStruct {
    std::string cod_munic, cep, endereco, uf, nome_munic, bairro;
};
std::vector<TCepStruct> LeCepStructArray(const net::soap::Value& Resposta);

} // namespace orbek
