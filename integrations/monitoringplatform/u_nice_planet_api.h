#pragma once
// tNicePlanetAPI: client of the socio-environmental monitoring platform (API "SMGEO" of the
// integration console). It authenticates anew for every operation, registers ranchers, rural
// properties, their links, files, GTAs and NF-e, lists ranchers and properties, and files and
// follows a monitoring request for a property of a cattle purchase order. Every exchange goes
// through platform/net (TLS verified, time-limited) and is written to the integration log with the
// password and the token masked. A transport failure or an HTTP error status is a failure of the
// operation, never a success.
#include "platform/db/db.h"
#include "platform/net/http_client.h"

#include <string>

namespace orbek {

// A request and its monitoring as the platform answers them (the data_ fields are date-times).
struct TMonitoramento {
    std::string idSolicitacao;
    db::DateTime data_solicitacao;
    std::string observacoes;
    std::string parecer;
    std::string status_solicitacao;
    std::string status_solicitacao_descricao;
    db::DateTime data_conclusao;
    std::string status_compra;
    std::string status_servico;
    std::string status_monitoramento;
    std::string status_monitoramento_descricao;
    std::string smessage;
    std::string monitoramento;
    std::string bioma;
    std::string latitude;
    std::string longitude;
    std::string coordenadas_alteradas;
    std::string tipo_monitoramento;
    db::DateTime data_monitoramento;
    std::string analista;
    std::string anotacoes;
    std::string status;
    std::string latitudeDecimal;
    std::string longitudeDecimal;
    std::string id_smba;
    std::string nao_teve_comercializacao;
    db::DateTime data_cadastro_partida;
    std::string user_alteracao_partida;
    std::string blockChainHash;
    std::string analise_cartografica_complemento;
    std::string analise_cartografica_parecer;
    std::string pdf;
};

// One integration-log entry.
struct TResultado {
    bool result = false;
    std::string jsonEnvio;
    std::string jsonRetorno;
    std::string mensagemRetorno;
    std::string situacaoIntegracao;
    std::string chave;
    std::string situacao;
};

struct TAutenticacao {
    std::string status;
    std::string smessage;
    std::string token;
    std::string jsonEnviado;
    std::string jsonRetorno;
};

struct TPecuarista {
    std::string idPecuarista;
    std::string status;
};
struct TArquivo {
    std::string idArquivo;
    std::string url;
    std::string status;
};
// In a namespace of its own: the e-document manager's note record has the same name.
namespace nice_planet {
struct TNFe {
    std::string idNFe;
    std::string status;
};
}  // namespace nice_planet
struct TGTA {
    std::string idGTA;
    std::string status;
};
struct TVinculo {
    std::string idVinculo;
    std::string status;
};
struct TPropriedade {
    std::string idPropriedade;
    TPecuarista pecuarista;
    std::string idVinculo;
    std::string status;
    std::string jsonEnvio;
    std::string jsonRetorno;
};

enum class tMetodo { POST, GET, PUT };

// Plain helpers of the client.
// The text up to and including its last "}", empty when it has none.
std::string ateUltimaChave(const std::string& texto);
// 1-based position of the last occurrence of caractere, 0 when none.
int posicaoUltima(const std::string& texto, char caractere);
// "yyyy-mm-dd hh:nn:ss" to "dd/mm/yyyy hh:nn:ss"; an empty or blank text gives "".
std::string dataISOParaBR(const std::string& texto);
// The JSON text {"Erro":"mensagem"}.
std::string jsonErro(const std::string& mensagem);

class tNicePlanetAPI {
public:
    explicit tNicePlanetAPI(db::Database& Database);
    tNicePlanetAPI(db::Database& Database, net::Settings settings);

    // Obtains a token; raises "Autenticação SMGEO - " + text on an error of the lookup or log.
    TAutenticacao autenticacao(const std::string& chave, const std::string& prefixo);

    // Registration family: never raise; failures come back in status with an empty id.
    TPecuarista inserirPecuarista(const std::string& idPecuarista, const std::string& jsonEnvio, std::string& jsonRetorno);
    TPropriedade inserirPropriedade(const std::string& idPropriedade, const std::string& jsonEnvio, std::string& jsonRetorno);
    TVinculo inserirVinculo(const std::string& idVinculo, const std::string& jsonEnvio, std::string& jsonRetorno);
    nice_planet::TNFe inserirNFe(const std::string& idNFe, const std::string& jsonEnvio, std::string& jsonRetorno);
    TGTA inserirGTA(const std::string& idGTA, const std::string& jsonEnvio, std::string& jsonRetorno);
    TArquivo inserirArquivoPecuarista(const std::string& idArquivo, const std::string& jsonEnvio, std::string& jsonRetorno);
    TArquivo inserirArquivoPropriedade(const std::string& idArquivo, const std::string& jsonEnvio, std::string& jsonRetorno);
    TPecuarista alterarPecuarista(const std::string& idPecuarista, const std::string& jsonEnvio, std::string& jsonRetorno);
    TPropriedade alterarPropriedade(const std::string& idPropriedade, const std::string& jsonEnvio, std::string& jsonRetorno);
    TVinculo alterarVinculo(const std::string& idVinculo, const std::string& jsonEnvio, std::string& jsonRetorno);
    nice_planet::TNFe alterarNFe(const std::string& idNFE, const std::string& jsonEnvio, std::string& jsonRetorno);
    TArquivo alterarArquivoPecuarista(const std::string& idArquivo, const std::string& jsonEnvio, std::string& jsonRetorno);
    TArquivo alterarArquivoPropriedade(const std::string& idArquivo, const std::string& jsonEnvio, std::string& jsonRetorno);

    TPecuarista listarPecuarista(const std::string& cpf, double id_ordem_compra_gado);
    // Raises when the platform does not know the CAR, and on any error of its steps.
    TPropriedade listarPropriedade(const std::string& car, double id_ordem_compra_gado,
                                   const std::string& tokenMonitoramento);
    TPecuarista listarPecuaristaOffline(double id_ordem_compra_gado, double id_propriedade_rural);
    TPropriedade listarPropriedadeOffline(double id_ordem_compra_gado, double id_propriedade_rural);

    // Files a new request (empty idSolicitacao) or reads a stored one with its monitoring. Never
    // raises: a failure comes back in smessage / status_servico (state "3" for a new request) and,
    // with exibirMensagem, as a warning.
    TMonitoramento obterMonitoramento(const std::string& car, const std::string& unidade_origem,
                                      double id_ordem_compra_gado, const std::string& idSolicitacao,
                                      bool exibirMensagem, const std::string& prioridade,
                                      const std::string& observacao, double id_propriedade_rural);

    // One row of the registration family (the table of the operations).
    struct OperacaoCadastro;
    struct ResultadoCadastro {
        std::string id;
        std::string url;
        std::string status;
    };

private:
    // An answer of the platform; erro holds the transport or HTTP failure, if any.
    struct Resposta {
        std::string texto;
        std::string erro;
    };

    bool buscarRecurso(const std::string& nome);
    void carregarConfiguracao(double idApi);
    // The token goes in X-Token and the authentication body holds the password: both are credentials,
    // sent only over https (or plain http to a loopback host the settings name).
    Resposta requisicaoJson(const std::string& url, const std::string& corpo, tMetodo metodo, const std::string& token,
                            bool corpoComSenha = false);
    Resposta requisicaoMultipart(const std::string& url, const std::string& corpo, tMetodo metodo,
                                 const std::string& token);
    Resposta enviar(net::Request pedido);
    void gravarLog(const std::string& chave, const std::string& identificador, double idRecurso,
                   const TResultado& entrada);
    ResultadoCadastro cadastrar(const OperacaoCadastro& op, const std::string& id, const std::string& jsonEnvio,
                                std::string& jsonRetorno);

    db::Database& FDataBase;
    net::Settings FSettings;
    std::string FHost;
    std::string FUsuario;
    std::string FSenha;
    std::string FDominio;
    std::string FServico;
    std::string FServicoHost;
    double FServicoIdRecurso = 0;
};

} // namespace orbek
