#pragma once
// tNicePlanetAPI: client of the socio-environmental monitoring platform (rancher and rural-property
// monitoring). This build has no platform connection yet: the client reads nothing, asks nothing
// and answers every request with the failure "not available", so callers record and show nothing
// as if the platform had answered.
#include "platform/db/db.h"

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

class tNicePlanetAPI {
public:
    explicit tNicePlanetAPI(db::Database& Database);

    // False while the platform cannot be reached from this build.
    bool Configurado() const { return false; }
    // The text shown when the platform cannot be used.
    std::string MotivoIndisponivel() const;

    // Never reaches the platform: the answer carries the failure text in smessage, verdict "0" and,
    // for a new request (no idSolicitacao), request state "3" with an empty request id. Shows the
    // failure as a warning when exibirMensagem.
    TMonitoramento obterMonitoramento(const std::string& car, const std::string& unidade_origem,
                                      double id_ordem_compra_gado, const std::string& idSolicitacao,
                                      bool exibirMensagem, const std::string& prioridade,
                                      const std::string& observacao, double id_propriedade_rural);

private:
    db::Database& database_;
};

} // namespace orbek
