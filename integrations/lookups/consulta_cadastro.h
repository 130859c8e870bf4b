#pragma once
// The state taxpayer registry asked through the electronic-document manager's server: the answer's
// reading (tags, HTML entities, the manager's error texts, one or several registrations), the
// one-day cache in orbek.cache_cadastro and the request itself. No screen: TF_SEFAZ shows the
// progress and keeps the last answer.
#include "edoc/manager/cliente_manager.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orbek {

// One registration as the registry describes it (all texts).
struct TXMLCadastro {
    std::string XML;               // the answer
    std::string SituacaoRetorno;   // cStat of the answer (111 one registration, 112 several)
    std::string MotivoRetorno;     // xMotivo, or the failure's text
    std::string SituacaoCadastro;  // cSit of the registration: "1" enabled
    std::string Nome;
    std::string Fantasia;
    std::string CNPJ;
    std::string IE;
    std::string Endereco;
    std::string Numero;
    std::string Bairro;
    std::string Cidade;
    std::string CEP;
    std::string UF;
    std::string RegimeApuracao;
    std::string CNAE;
};

// The text with its HTML entities (named, decimal and hexadecimal) replaced by their characters.
std::string DecodificaHtml(std::string_view Texto);
// The manager's error texts (RespostaComErro, LimpaMensagemErro) and the tag reading (GetValueTag,
// FindString) are the document-manager client's (edoc/manager/cliente_manager.h).

// The city's name for an IBGE code in a state (empty when unknown).
using BuscaCidade = std::function<std::string(const std::string& CodigoMunicipio, const std::string& UF)>;
// The same lookup in orbek_fin.cidade, code and state bound.
std::string CidadePorCodigoIBGE(const std::string& CodigoMunicipio, const std::string& UF);

// The answer read into a registration (its first infCad block); a manager error text leaves the
// situations empty with the cleaned text as the reason.
TXMLCadastro LeRespostaCadastro(const std::string& Resposta, const BuscaCidade& Cidade);

// The infCad blocks of an answer, in order.
std::vector<std::string> BlocosCadastro(std::string_view Resposta);

// The result of an answer with several registrations (112) and the registration that decides:
// the one whose state registration is the customer's own (digits compared; an empty customer
// registration matches none), else the first enabled one, else the last. 0 enabled, 1 not
// enabled, -1 no registration in the answer. Cadastro keeps the answer's XML and situation fields.
struct DecisaoCadastro {
    int Resultado = -1;
    TXMLCadastro Cadastro;
};
DecisaoCadastro DecideVariosCadastros(const TXMLCadastro& Resposta, const std::string& IECliente,
                                      const BuscaCidade& Cidade);

// "-" before the sixth character of a non-empty postal code.
std::string FormataCEP(const std::string& CEP);

// Asks the registry (cache first) for the CNPJ in the state. A failure of the settings or the
// cache's read raises; a failure of the request or of the answer's reading is returned as the
// reason with empty situations. The CNPJ is sent and cached by its digits.
void ConsultaCadastroManager(const std::string& CNPJ, const std::string& UF, TXMLCadastro& Resultado);

// The state registration (digits) of the first finance customer whose document has the CNPJ's
// digits; empty when there is none.
std::string InscricaoEstadualCliente(const std::string& CNPJ);

namespace db {
class Database;
}

// Inside a transaction of the session a failed statement would spoil it: work that may fail runs
// under a savepoint there (Nome: a fixed identifier), given back unless confirmed. Outside a
// transaction it does nothing.
class SalvaguardaTransacao {
public:
    explicit SalvaguardaTransacao(std::string Nome);
    ~SalvaguardaTransacao();
    SalvaguardaTransacao(const SalvaguardaTransacao&) = delete;
    SalvaguardaTransacao& operator=(const SalvaguardaTransacao&) = delete;
    void confirma();
    void desfaz() noexcept;

private:
    db::Database* banco_;
    std::string nome_;
    bool ativa_ = false;
};

} // namespace orbek
