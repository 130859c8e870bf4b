#pragma once
// The electronic-document manager's settings of a company (orbek_nfe.parametros with the company's
// register and finance parameters) and the requests to its API that other subsystems make. The
// password is read only through orbek_nfe.senha_edoc and kept only to be sent to the manager;
// nothing here logs or shows it.
#include "platform/net/http_client.h"

#include <optional>
#include <string>
#include <string_view>

namespace orbek {

// One text column: empty when the column is NULL; Nulo tells the two apart where it matters.
struct ParametrosEDoc {
    double codigo_empresa = 0;
    std::string cgc;      // the company's CNPJ as registered (orbek_fis.empresa.cgc)
    std::string cnpj;     // the same, digits only
    std::string host;     // edoc_host, with or without a scheme
    std::string porta;    // edoc_porta
    std::string grupo;    // edoc_grupo
    std::string usuario;  // edoc_usuario
    std::string senha;    // edoc_senha
    std::optional<std::string> delimitador;  // edoc_delimitador (NULL: none configured)
    std::string serie_scan;                  // edoc_serie_scan
    std::string motivos_contingencia;        // edoc_motivos_contingencia, separated by ";"
    std::string impressoras_edoc;
    std::string versao_cte_modal;
    std::string svc;                         // "SVC-AN" or "SVC-RS" by the company's state
    double qtd_dias_notificacao = 50;
    std::string cidade;                      // the company's city
    double enviar_email_boleto = 0;          // orbek_fin.parametros
    double identificacao_ambiente_nfe = 2;   // 1 production, 2 homologation
    std::string id_csrt_resp_tecnico;
    double envia_hash_resp_tecnico = 0;
    double ativa_controle_epec = 0;
    double controle_epec_intervalo = 0;      // minutes
};

// The settings of a company; none without a parameter row. The password is read for the session's
// company only (the database refuses another company or a login that may not use it).
std::optional<ParametrosEDoc> LeParametrosEDoc(double CodigoEmpresa);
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
