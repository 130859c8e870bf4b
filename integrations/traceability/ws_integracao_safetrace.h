#pragma once
// The data sent to the SafeTrace traceability service, one order at a time: plain data classes
// whose members, in declaration order, are the XML elements sent, and the XML writer. The texts
// are UTF-8 here; they become Windows-1252 only at the provider's library (safetrace_biblioteca.h).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/soap_contract.h"

namespace orbek::safetrace {

// The meat-reader service's SOAP interface LeitorCarnesWS (document style, no SOAP action; one
// operation xml(xml, codigoEmpresa, senha) answering a text), as descriptor rows the SOAP engine
// reads. Registration only: the provider's library does the talking, so the operation is
// refused if called.
extern const char kLeitorCarnesDescriptors[];
const net::soap::Module& moduloLeitorCarnes();

// The slaughter date behind a box.
struct loteDesossa {
    std::string inter;
};

// One slaughtered animal's quarter behind the boxes of an order.
struct entrada {
    int32_t codigoArquivo = 1;
    std::string numeroPedido;
    std::string dataAbate;
    std::string loteAbate;
    std::string sequencialAbateLote;
    std::string sexo;
    std::string idBanda;
    int32_t qtdeDentes = 0;
    std::string acabamento;
    std::string pesoCarcacaQuente;
    std::string dataDesossa;
    std::string loteDesossa;
    std::string nomeQuarto;
    std::string sifFrigorifico;
    std::string razaosocialFrigorifico;
    int64_t cnpjFrigorifico = 0;
    std::string ufFrigorifico;
    std::string municipioFrigorifico;
    std::string nomePropriedade;
    std::string razaoSocialPropriedade;
    int64_t cnpjPropriedade = 0;
    std::string ufPropriedade;
    std::string nirfPropriedade;
    std::string municipioPropriedade;
    std::string latitudePropriedade;
    std::string longitudePropriedade;
    std::string CAR;
    std::string codPropriedade;
    std::string nfPropriedade;
    std::string GTA;
    std::string sifDesossa;
};

// One box shipped in an order.
struct caixa {
    int32_t codigoArquivo = 2;
    std::string numeroPedido;
    int64_t codigoProduto = 0;
    std::string nomeProduto;
    std::string pesoLiquidoProduto;
    std::string idCaixa;
    std::string dataDesossa;
    safetrace::loteDesossa loteDesossa;
    std::string sifFrigorifico;
    std::string numeroNota;
    std::string palete;
    int64_t cnpjDestino = 0;
};

struct pedido {
    std::string tipoProteina;
    std::string numeroPedido;
    std::string emailRetorno;
    std::string sifFrigorifico;
    std::string siglaWebService = "SAFETRACE";
    std::vector<entrada> entradas;
    std::vector<caixa> caixas;
};

// The orders of one build (the export builds one order per romaneio).
struct romaneio {
    std::vector<pedido> pedidos;
};

// The XML text of an order: the declaration, a line break, the one `pedido` element, a line break.
// No envelope: the service reads the order element alone.
std::string GeraXMLSafeTrace(const pedido& p);
// The XML text of a romaneio: the declaration and its `pedidos` element holding one `pedido` each.
std::string GeraXMLSafeTrace(const romaneio& r);

// A weight as the service reads it: three decimals, "." as decimal and "," as group separator,
// whatever the locale (12.5 -> "12.500", 1234.5 -> "1,234.500").
std::string FormataPesoSafeTrace(double peso);

// A column's text as a 64-bit whole number (a CNPJ, a product code); a text that is not one
// (empty included) raises with the field's name: the order is not built.
int64_t Inteiro64SafeTrace(const std::string& texto, const std::string& campo);

}  // namespace orbek::safetrace
