#pragma once
// Answers of the postal-code service as it encodes them (section 5, items by reference), for the
// fake SOAP service of the postal-code and registry tests.
#include <string>
#include <vector>

namespace orbek::test {

struct Cep {
    std::string cod_munic, cep, endereco, uf, nome_munic, bairro;
};

// A ConsultaCep (or ConsultaEndereco) response as the service encodes it (section 5, items by reference).
inline std::string respostaCep(const std::vector<Cep>& lista, const std::string& operacao = "ConsultaCep") {
    std::string itens, refs;
    int id = 1;
    for (const Cep& c : lista) {
        itens += "<item href=\"#" + std::to_string(id) + "\"/>";
        refs += "<NS2:CepStruct id=\"" + std::to_string(id) + "\" xsi:type=\"NS2:CepStruct\">"
                "<cod_munic xsi:type=\"xsd:string\">" + c.cod_munic + "</cod_munic>"
                "<cep xsi:type=\"xsd:string\">" + c.cep + "</cep>"
                "<endereco xsi:type=\"xsd:string\">" + c.endereco + "</endereco>"
                "<uf xsi:type=\"xsd:string\">" + c.uf + "</uf>"
                "<nome_munic xsi:type=\"xsd:string\">" + c.nome_munic + "</nome_munic>"
                "<bairro xsi:type=\"xsd:string\">" + c.bairro + "</bairro></NS2:CepStruct>";
        ++id;
    }
    const std::string ns = " xmlns:NS1=\"urn:U_SDM-ISDMCep\" xmlns:NS2=\"urn:ActionWebService\""
                           " xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\""
                           " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                           " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"";
    // The referenced structs are siblings of the response in the body; each declares its prefixes.
    std::string corpo = "<NS1:" + operacao + "Response" + ns + "><return xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"NS2:CepStruct[" +
                        std::to_string(lista.size()) + "]\">" + itens + "</return></NS1:" + operacao + "Response>";
    std::string::size_type at = 0;
    while ((at = refs.find("<NS2:CepStruct id=", at)) != std::string::npos) {
        refs.insert(at + 14, ns);
        at += 14 + ns.size();
    }
    return corpo + refs;
}

} // namespace orbek::test
