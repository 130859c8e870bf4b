/*
 * Turns orders held in memory into the XML text sent to the service. The GeraXMLSafeTrace
 * overloads start a document and pass it to the escreve overloads, which descend from order to
 * inputs and boxes and write the fields through texto or numero; texto(doc) then renders the tree.
 * The sequence of those calls is the sequence of the elements, so it must keep matching the member
 * order in the header. FormataPesoSafeTrace and Inteiro64SafeTrace are separate conversions that
 * keep no state.
 */
#include "integrations/traceability/ws_integracao_safetrace.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace orbek::safetrace {

// The provider's namespace is its host, with a trailing "/".
extern const char kLeitorCarnesDescriptors[] = "module\tleitorcarnes\tWSIntegracaoSafeTrace\n"
    "I\tLeitorCarnesWS\tU:http://www.safetrace.com.br/\t\tdocument\n"
    "O\tLeitorCarnesWS\txml\treturn\tstring\tx\n"
    "P\txml\tstring\t0\t-\t-\t-\n"
    "P\tcodigoEmpresa\tstring\t0\t-\t-\t-\n"
    "P\tsenha\tstring\t0\t-\t-\t-\ts\n";

// The rows are loaded on the first call and kept in a function-local static, so later calls return
// the same module.
const net::soap::Module& moduloLeitorCarnes() {
    static const auto m = net::soap::Module::load(kLeitorCarnesDescriptors);
    return *m;
}

namespace {

// An empty value still creates the element, only without text, so a field with no data keeps its
// place in the sequence. Markup characters such as & are escaped by pugixml on saving.
void texto(pugi::xml_node pai, const char* nome, const std::string& valor) {
    pugi::xml_node n = pai.append_child(nome);
    if (!valor.empty()) n.text().set(valor.c_str());
}

// Zero is written as 0, so an unset number does not come out blank as an unset text does.
void numero(pugi::xml_node pai, const char* nome, long long valor) { texto(pai, nome, std::to_string(valor)); }

void escreve(pugi::xml_node pai, const entrada& e) {
    pugi::xml_node n = pai.append_child("entrada");
    numero(n, "codigoArquivo", e.codigoArquivo);
    texto(n, "numeroPedido", e.numeroPedido);
    texto(n, "dataAbate", e.dataAbate);
    texto(n, "loteAbate", e.loteAbate);
    texto(n, "sequencialAbateLote", e.sequencialAbateLote);
    texto(n, "sexo", e.sexo);
    texto(n, "idBanda", e.idBanda);
    numero(n, "qtdeDentes", e.qtdeDentes);
    texto(n, "acabamento", e.acabamento);
    texto(n, "pesoCarcacaQuente", e.pesoCarcacaQuente);
    texto(n, "dataDesossa", e.dataDesossa);
    texto(n, "loteDesossa", e.loteDesossa);
    texto(n, "nomeQuarto", e.nomeQuarto);
    texto(n, "sifFrigorifico", e.sifFrigorifico);
    texto(n, "razaosocialFrigorifico", e.razaosocialFrigorifico);
    numero(n, "cnpjFrigorifico", e.cnpjFrigorifico);
    texto(n, "ufFrigorifico", e.ufFrigorifico);
    texto(n, "municipioFrigorifico", e.municipioFrigorifico);
    texto(n, "nomePropriedade", e.nomePropriedade);
    texto(n, "razaoSocialPropriedade", e.razaoSocialPropriedade);
    numero(n, "cnpjPropriedade", e.cnpjPropriedade);
    texto(n, "ufPropriedade", e.ufPropriedade);
    texto(n, "nirfPropriedade", e.nirfPropriedade);
    texto(n, "municipioPropriedade", e.municipioPropriedade);
    texto(n, "latitudePropriedade", e.latitudePropriedade);
    texto(n, "longitudePropriedade", e.longitudePropriedade);
    texto(n, "CAR", e.CAR);
    texto(n, "codPropriedade", e.codPropriedade);
    texto(n, "nfPropriedade", e.nfPropriedade);
    texto(n, "GTA", e.GTA);
    texto(n, "sifDesossa", e.sifDesossa);
}

void escreve(pugi::xml_node pai, const caixa& c) {
    pugi::xml_node n = pai.append_child("caixa");
    numero(n, "codigoArquivo", c.codigoArquivo);
    texto(n, "numeroPedido", c.numeroPedido);
    numero(n, "codigoProduto", c.codigoProduto);
    texto(n, "nomeProduto", c.nomeProduto);
    texto(n, "pesoLiquidoProduto", c.pesoLiquidoProduto);
    texto(n, "idCaixa", c.idCaixa);
    texto(n, "dataDesossa", c.dataDesossa);
    // Here the element wraps an inter child, whereas an input's loteDesossa is plain text: same
    // name, different shape.
    texto(n.append_child("loteDesossa"), "inter", c.loteDesossa.inter);
    texto(n, "sifFrigorifico", c.sifFrigorifico);
    texto(n, "numeroNota", c.numeroNota);
    texto(n, "palete", c.palete);
    numero(n, "cnpjDestino", c.cnpjDestino);
}

void escreve(pugi::xml_node pai, const pedido& p) {
    pugi::xml_node n = pai.append_child("pedido");
    texto(n, "tipoProteina", p.tipoProteina);
    texto(n, "numeroPedido", p.numeroPedido);
    texto(n, "emailRetorno", p.emailRetorno);
    texto(n, "sifFrigorifico", p.sifFrigorifico);
    texto(n, "siglaWebService", p.siglaWebService);
    // Both list wrappers, entradas and caixas, are written even when their vectors are empty.
    pugi::xml_node entradas = n.append_child("entradas");
    for (const entrada& e : p.entradas) escreve(entradas, e);
    pugi::xml_node caixas = n.append_child("caixas");
    for (const caixa& c : p.caixas) escreve(caixas, c);
}

// The declaration is prefixed by hand, and format_no_declaration keeps pugixml from adding a
// second one; format_raw leaves out indentation.
std::string texto(const pugi::xml_document& doc) {
    std::ostringstream saida;
    // Empty elements are written as a start and an end tag, as the service's reader expects.
    doc.save(saida, "", pugi::format_raw | pugi::format_no_declaration | pugi::format_no_empty_element_tags,
             pugi::encoding_utf8);
    return "<?xml version=\"1.0\"?>\n" + saida.str() + "\n";
}

}  // namespace

std::string GeraXMLSafeTrace(const pedido& p) {
    pugi::xml_document doc;
    escreve(doc, p);
    return texto(doc);
}

std::string GeraXMLSafeTrace(const romaneio& r) {
    pugi::xml_document doc;
    pugi::xml_node pedidos = doc.append_child("pedidos");
    for (const pedido& p : r.pedidos) escreve(pedidos, p);
    return texto(doc);
}

std::string FormataPesoSafeTrace(double peso) {
    // Rounding to whole thousandths before splitting lets a carry reach the integer part: 0.9996
    // becomes 1000 thousandths and so "1.000".
    const long long milesimos = std::llround(std::fabs(peso) * 1000.0);
    std::string inteiro = std::to_string(milesimos / 1000);
    std::string agrupado;
    for (std::size_t i = 0; i < inteiro.size(); ++i) {
        // A comma goes in when the digits left are a multiple of three: in 1234, at i = 1, three
        // remain, giving 1,234.
        if (i > 0 && (inteiro.size() - i) % 3 == 0) agrupado += ',';
        agrupado += inteiro[i];
    }
    std::string decimais = std::to_string(milesimos % 1000);
    decimais.insert(0, 3 - decimais.size(), '0');
    // The sign was dropped by fabs and returns only if something is left after rounding, so
    // -0.0004 gives "0.000".
    return (peso < 0 && milesimos != 0 ? "-" : "") + agrupado + "." + decimais;
}

int64_t Inteiro64SafeTrace(const std::string& texto, const std::string& campo) {
    int64_t valor = 0;
    const char* fim = texto.data() + texto.size();
    const auto [ptr, ec] = std::from_chars(texto.data(), fim, valor);
    // from_chars skips no blanks and takes no plus sign, and ptr must reach the end, so "12.0" or
    // a trailing space raises; a value beyond 64 bits raises through ec.
    if (texto.empty() || ec != std::errc() || ptr != fim)
        throw std::runtime_error("'" + texto + "' não é um número inteiro válido (" + campo + ").");
    return valor;
}

}  // namespace orbek::safetrace
