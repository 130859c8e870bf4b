#pragma once
// TF_IntegracaoMonitoramentoViagens ("Integração Monitoramento de Viagens"): sends the trip of one
// loading list of one company to the trip-monitoring provider its sales parameters name (layout
// "P" the route provider, "T" Trafegus, "X" Ravex) and carries it through the provider's life
// cycle: each button is validated against the trip's monitoring state, then authenticated, then
// run through the provider's operations, with its coloured lines and integration-log rows.
//
// The e-document manager runs it without showing it (EnviaViagemMonitoramento below). The URL, the
// user and the password all come from the integration console; the form holds none.
#include "integrations/monitoring/u_liberacao_carga.h"
#include "integrations/monitoring/u_trafegus.h"
#include "integrations/monitoring/u_troca_provedor.h"
#include "integrations/monitoring/u_pedido_ravex.h"
#include "integrations/monitoring/u_rota_ravex.h"
#include "integrations/monitoring/u_viagem_faturada_ravex.h"
#include "platform/db/db.h"
#include "platform/net/http_client.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/form.h"

#include <QTextEdit>

#include <string>

namespace orbek::monitoramento {

class TF_IntegracaoMonitoramentoViagens : public ui::Form {
    Q_OBJECT
public:
    explicit TF_IntegracaoMonitoramentoViagens(QWidget* Owner = nullptr, net::Settings Http = net::defaultSettings());
    ~TF_IntegracaoMonitoramentoViagens() override;

    // The run state (company, loading list, API, pending log fields, vErro, vViagemFaturada ...):
    // the caller sets vCodigoEmpresa and vSequencialRomaneio (and, for "Envia Carga",
    // vCodigoVeiculoCarga) before FormShow.
    EstadoConsole estado;

    void FormShow(QObject* Sender);
    void CarregaDadosRomaneio(double CodigoEmpresa, double SequencialRomaneio);
    bool ValidaParametrizacao(double AIdAPI, const std::string& AIntegracao);
    // Layout "X" only: reopens the Ravex queries of a process ("MonitoramentoRavex": the invoiced
    // trip, its deliveries and invoices; "EnviaPedidoRavex" the order vSequencialPedido of the export).
    void openQuerys(const std::string& vProcesso);
    // A console line: to the e-document manager's log while its form is visible, else to
    // memoRetorno.
    void exibirLog(const std::string& texto, CorLinha cor);

    // Button handlers (Sender ignored). A second press while a run is going on does nothing.
    void btn_EnviaClick(QObject* Sender);
    void btnCorrigeClick(QObject* Sender);
    void btnCancelaClick(QObject* Sender);
    void btnEnviaCargaClick(QObject* Sender);
    void btnEnviaPedidosClick(QObject* Sender);
    void btnProcessaRetornoClick(QObject* Sender);
    void btnCancelaRotaClick(QObject* Sender);

    // Dispatchers: validation, authentication, then the provider's steps; the text is never set.
    std::string OperacaoEnvia(double AIdAPI, const std::string& AIntegracao);
    std::string OperacaoResolve(double AIdAPI, const std::string& AIntegracao);
    std::string OperacaoCancela(double AIdAPI, const std::string& AIntegracao);
    std::string OperacaoEnviaCarga(double AIdAPI, const std::string& AIntegracao);
    std::string OperacaoEnviaPedido(double AIdAPI, const std::string& AIntegracao);
    std::string OperacaoRoteirizadorRetorno(double AIdAPI, const std::string& AIntegracao);
    std::string OperacaoRoteirizadorCancelaRotas(double AIdAPI, const std::string& AIntegracao);
    std::string OperacaoRoteirizadorCancelaPedidos(double AIdAPI, const std::string& AIntegracao);

    // The layout of the sales parameters read by FormShow.
    std::string layoutIntegracao() const;
    bool emExecucao() const { return emExecucao_; }
    TrocaProvedor& troca() { return troca_; }
    ViagemFaturadaRavex& ravex() { return ravex_; }
    PedidoRavex& pedidosRavex() { return pedidosRavex_; }
    RotaRavex& rotasRavex() { return rotasRavex_; }

    // ---- components ----
    ui::Panel* pnlCabecalho;
    ui::DBText *dbRomaneio, *dbCodTransportador, *dbTransportador, *dbPlaca;
    ui::Label *lblRomaneio, *lblTransportador, *lblPlaca;
    ui::GroupBox* gbProgresso;  // "Progresso"
    QTextEdit* memoRetorno;
    ui::Panel* pnlOperacoes;    // "Operações"
    ui::Button *btn_Envia, *btnCorrige, *btnCancela, *btnEnviaCarga, *btnEnviaPedidos, *btnProcessaRetorno,
        *btnCancelaRota;

    db::Query Q_Parametros, Q_Romaneio, Q_ValidaStatusRomaneio, Q_ValidaRotaIdRomaneio;
    db::DataSource DS_Romaneio;
    // Q_ValidaRotaMonitoramentoPOI, as the validation left it (the confirmation's body).
    std::vector<PontoRota> pontosRota;

private:
    enum class Registro { PorRecursoPendente, PorRecursoCorrente };
    // Runs a button: the buttons disabled, the pending fields and vErro cleared, the dispatcher
    // inside the exception guard that shows and logs the failure.
    void executaBotao(const char* botao, std::string (TF_IntegracaoMonitoramentoViagens::*dispatcher)(double,
                                                                                                     const std::string&),
                      bool mapeiaStatus, bool mapeia404, Registro registro, const std::string& recursoFixo = {});
    void habilitaBotoes(bool habilitar);
    bool validaEAutentica(double AIdAPI, const std::string& AIntegracao);
    int statusValidado() const { return statusValidado_; }
    // A provider step that a later issue builds: its refusal in red, nothing sent.
    bool passoIndisponivel(const std::string& texto);
    LiberacaoCarga liberacao();
    // The Trafegus operations on the loading list as it is now (layout "T").
    Trafegus trafegus();

    TrocaProvedor troca_;
    ViagemFaturadaRavex ravex_;
    PedidoRavex pedidosRavex_;
    RotaRavex rotasRavex_;
    bool emExecucao_ = false;
    int statusValidado_ = 0;
};

// Headless use by the e-document manager: a console owned by Owner, never shown, for the company
// and loading list; FormShow and "Envia" run, then the console's own log (empty while the
// manager's form is visible: the lines went there) and vViagemFaturada are read and the console
// freed.
struct ResultadoEnvioViagem {
    std::string log;
    bool vViagemFaturada = false;
};
ResultadoEnvioViagem EnviaViagemMonitoramento(QWidget* Owner, int CodigoEmpresa, double SequencialRomaneio,
                                              const net::Settings& Http = net::defaultSettings());

extern ui::FormRef<TF_IntegracaoMonitoramentoViagens> F_IntegracaoMonitoramentoViagens;

}  // namespace orbek::monitoramento
