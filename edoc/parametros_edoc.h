#pragma once
// The electronic-document manager's server of a company (orbek_nfe.parametros with the company's
// CNPJ) and the requests to its API that other subsystems make. The password is kept only to be
// sent as the request's basic authentication; nothing here logs or shows it.
#include "platform/net/http_client.h"

#include <optional>
#include <string>
#include <string_view>

namespace orbek {

struct ParametrosEDoc {
    std::string cgc;      // the company's CNPJ (orbek_fis.empresa.cgc)
    std::string host;     // edoc_host, with or without a scheme
    std::string porta;    // edoc_porta
    std::string grupo;    // edoc_grupo
    std::string usuario;  // edoc_usuario
    std::string senha;    // edoc_senha
};

// The settings of the session's current company (pkg_orbek.get_empresa()); none without a row.
std::optional<ParametrosEDoc> LeParametrosEDocEmpresaAtual();

// The server's base address: the host without surrounding blanks; a host that does not begin with
// "http" gets "https://" in front (the manager's login goes only over a secure connection); either
// way ":" and the port are appended.
std::string EnderecoBaseEDoc(const ParametrosEDoc& Parametros);

// The read time limit of the taxpayer-registry query, in milliseconds.
inline constexpr long kTempoLimiteConsultaCadastroMs = 12'000;

// The taxpayer-registry request (endpoint "conscad"): GET base + "/ManagerAPIWeb/nfe/conscad" with
// the query keys grupo, cnpj (the asking company), CNPJConsCad (the CNPJ asked) and UF, every value
// URL-encoded; headers "encode", "cnpj" and "grupo"; basic authentication with the manager's login,
// sent only to the configured address (redirects are never followed).
net::Request RequisicaoConsultaCadastro(const ParametrosEDoc& Parametros, std::string_view CNPJConsultado,
                                        std::string_view UF);

} // namespace orbek
