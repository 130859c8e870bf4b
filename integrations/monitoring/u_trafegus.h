#pragma once
// The Trafegus trip operations (layout "T" of the trip-monitoring console): the vehicle, driver,
// assistant and carrier are searched by plate, CPF or document and created when Trafegus does not
// know them, the trip document is inserted, then effected; the console's "Cancela" cancels it.
// Each operation is one row of the table that the one routine `Executa` below runs through the
// provider exchange (resource look-up, basic authentication, request, answer, writes, console
// line, integration-log row, pending fields). Every request carries the installation's Trafegus
// application code in the header X-App-Trafegus.
//
// The codes Trafegus gives back are stored at once: the vehicle's on
// orbek_fro.equipamento.id_integracao_trafegus, the driver's and the assistant's on
// orbek_rh.funcionario.id_motorista_trafegus, the trip's on orbek_ven.romaneio.id_viagem_trafegus
// (with status_monitoramento 1; 2 once effected, 3 once cancelled).
#include "integrations/monitoring/u_troca_provedor.h"
#include "platform/db/query.h"

#include <QDateTime>

#include <functional>
#include <string>

namespace orbek::monitoramento {

// What the operations read of the loading list (Q_Romaneio, Q_BuscaAjudanteRomaneio and
// Q_InserirViagemTrafegus of the console), as texts.
struct RomaneioTrafegus {
    std::string placa, tipoVeiculo, codigoVeiculo;
    std::string cpfMotorista, nomeMotorista, entidadeMotorista, idMotoristaTrafegus;
    std::string idViagemTrafegus;
    std::string polyline;
    // First and second assistant; possuiEntregador: either slot filled.
    std::string cpfEntregador, nomeEntregador, entidadeEntregador;
    std::string entidadeEntregador2;
    bool possuiEntregador = false;
    // The carrier (Q_InserirViagemTrafegus; empty when the list has no outgoing note or no carrier).
    std::string documentoTransportador, razaoSocialTransportador;
};

// Reads the loading list's data (company 0: any company).
RomaneioTrafegus LeRomaneioTrafegus(int CodigoEmpresa, double SequencialRomaneio);

// One Trafegus operation, as its row of the table gives it.
struct PassoTrafegus {
    enum class Tipo { Busca, Cria, Insere, Situacao, Atualiza };
    Tipo tipo = Tipo::Busca;
    std::string nome;           // vRecurso of a failure
    std::string metodo = "GET";
    std::string progresso;      // black line before the step (empty: none)
    // Appended to the resource's address as one encoded path segment (searches and updates); an
    // empty one is not sent: the step fails naming `falta` ("placa do veículo não informada").
    std::string chaveUrl;
    bool usaChave = false;
    std::string falta;
    std::string marcadorViagem;  // ":id_viagem" replaced by the trip code (effect, cancel)
    std::string corpo;          // request body (none for a search)
    std::string chaveSucesso;   // the answer's key holding the code
    bool verificaStatus = false;  // 400 to 499 raise the exchange's messages
    // Writes the code found (searches, creates, updates) or the trip's state.
    std::function<void(const std::string& codigo)> grava;
    std::string linhaSucesso;
    CorLinha corSucesso = CorLinha::Verde;
    std::string linhaNaoEncontrado;  // searches: the line before the create
    CorLinha corNaoEncontrado = CorLinha::Preto;
    std::function<bool()> cria;      // searches: the create operation
    bool resultadoDaCriacao = false; // the vehicle search returns the create's result
    bool marcaMsgRetorno = true;     // vMsgRetorno "Sucesso"/"Falha" (the assistant's leave it)
    bool marcaErro = true;           // a create without its code sets vErro (not the assistant's)
    // Log rows: kind, identification, request text (empty: the URL for a search, else the body),
    // key; when they are written.
    int tipoLog = 0;
    std::string identificacao, envioLog, chaveLog;
    enum class QuandoLog { Sucesso, Sempre, SucessoOuFalha999, SempreEFalha999, Nunca };
    QuandoLog quandoLog = QuandoLog::Sucesso;
    std::string membroErro = "error";  // answer member of the failure text
    std::string linhaExcecao;          // "Atenção! Falha ... - " + text
    std::string envioPendente;         // vJsonEnvio of a failure
    std::string identificacaoPendente; // vIdentificador of a failure (empty: identificacao)
    bool relanca = true;               // searches and the insert raise again; creates abort
};

class Trafegus {
public:
    Trafegus(TrocaProvedor& troca, EstadoConsole& estado, RomaneioTrafegus dados)
        : troca_(troca), estado_(estado), dados_(std::move(dados)) {}

    // Each takes the resource name and the API id the console passes (the send passes the names of
    // its table: "BuscarVeiculo", "EnviarVeiculo", ...).
    bool BuscarVeiculoTrafegus(const std::string& ARecurso, double AIdAPI);
    bool EnviarVeiculoTrafegus(const std::string& ARecurso, double AIdAPI);
    bool BuscarMotorista(const std::string& ARecurso, double AIdAPI);
    bool EnviarMotorista(const std::string& ARecurso, double AIdAPI);
    bool BuscarAjudante(const std::string& ARecurso, double AIdAPI);
    bool EnviarAjudante(const std::string& ARecurso, double AIdAPI);
    bool BuscarTransportador(const std::string& ARecurso, double AIdAPI);
    bool EnviarTransportador(const std::string& ARecurso, double AIdAPI);
    bool InserirViagem(const std::string& ARecurso, double AIdAPI);
    bool AtualizarViagem(const std::string& ARecurso, double AIdAPI);
    bool CancelarViagem(const std::string& ARecurso, double AIdAPI);
    bool AtualizarVeiculo(const std::string& ARecurso, double AIdAPI);
    bool AtualizarMotorista(const std::string& ARecurso, double AIdAPI);
    bool AtualizarAjudante(const std::string& ARecurso, double AIdAPI);

    // Steps 1 to 6 of "Envia", each only while the one before returned true and vErro is false.
    void EnviaViagem(double AIdAPI);

    // The trip document of the loading list, written at `agora` (the forecasts are 600 s and 24 h
    // later, in the local UTC offset).
    std::string DocumentoViagem(const QDateTime& agora) const;

    // The compact objects V, D, H, C of the creates and updates.
    std::string objetoVeiculo() const;
    std::string objetoMotorista() const;
    std::string objetoAjudante() const;
    std::string objetoTransportador() const;

    const RomaneioTrafegus& dados() const { return dados_; }

private:
    bool Executa(const PassoTrafegus& passo, const std::string& ARecurso, double AIdAPI);
    std::string romaneio() const;
    TrocaProvedor& troca_;
    EstadoConsole& estado_;
    RomaneioTrafegus dados_;
};

// An ISO 8601 time with milliseconds and the UTC offset of `t` ("Z" when zero).
std::string DataHoraIsoTrafegus(const QDateTime& t);

}  // namespace orbek::monitoramento
