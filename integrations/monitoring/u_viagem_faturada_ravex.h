#pragma once
// The Ravex platform's invoiced trip (layout "X" of the trip-monitoring console): the trip of a
// loading list, one delivery per order, one invoice per authorised electronic note of those orders
// and one record per invoice item, the trip's cancellation, and the registration of the vehicle
// type, the carrier and the vehicle. Each operation is a table of the provider exchange's one
// routine; the Ravex ids kept on the rows mark what went out, so a run stopped half-way is resumed
// by the next one, which skips every row that has an id.
#include "integrations/monitoring/u_troca_provedor.h"
#include "platform/db/query.h"

#include <functional>
#include <string>

// Dates go out to Ravex as the real instant in UTC: the stored local time read in the server's zone.
#define ORBEK_UTC_ISO(expr) \
    "to_char(cast(" expr " as timestamptz) at time zone 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"')"

namespace orbek::monitoramento {

namespace viagem_ravex {
// The write of a success: the answer's id (under `campo`) into `coluna` of the row whose `chave`
// is `valor` (fixed names of the Ravex files only).
std::function<void(const std::string&)> gravaIdRavex(const char* tabela, const char* coluna, const char* chave,
                                                     double valor, const char* campo = "data");
}  // namespace viagem_ravex

class ViagemFaturadaRavex {
public:
    ViagemFaturadaRavex(TrocaProvedor& troca, EstadoConsole& estado);

    // The trip's queries (all for the console's loading list and company; company 0 matches any).
    db::Query Q_ViagemFaturada, Q_Entregas, Q_NotasFiscais, Q_ItensNotasFiscais, Q_TipoVeiculo, Q_Veiculo;
    void abreViagemFaturada();
    // "MonitoramentoRavex": the trip, its deliveries and its invoices, each on its first row.
    void openQuerys();
    void abreItensNota(double idNotaFiscal);
    void abreVeiculo(double codigoVeiculo);

    // The current order, invoice and invoice item of the loops.
    double vSequencialPedido = 0, vSequencialNota = 0, vSequencialItemNota = 0;

    // The operations: the API id and the resource name the console passes; false, or the silent
    // abort (EAbortado) for the abort-style ones, on failure.
    bool localizarViagemFaturadaIdentificador(double AIdAPI, const std::string& ARecurso);
    bool enviarViagemFaturada(double AIdAPI, const std::string& ARecurso);
    bool localizarEntrega(double AIdAPI, const std::string& ARecurso);
    bool enviarEntrega(double AIdAPI, const std::string& ARecurso);
    // The current Q_NotasFiscais row, then its items not yet at Ravex.
    bool enviarNotasFiscais(double AIdAPI, const std::string& ARecurso);
    bool enviarItensNotasFiscais(double AIdAPI, const std::string& ARecurso);
    bool cancelarViagemFaturada(double AIdAPI, const std::string& ARecurso);
    bool enviarTipoVeiculo(double AIdAPI, const std::string& ARecurso);
    bool localizarTransportadora(double AIdAPI, const std::string& ARecurso);
    bool enviarVeiculoRavex(double AIdAPI, const std::string& ARecurso);
    // Not dispatched by any button (kept as the platform defines it).
    bool alterarVeiculoRavex(double AIdAPI, const std::string& ARecurso);

    // The runs of the console's buttons after validation and authentication.
    void EnviaViagemFaturada(double AIdAPI);            // "Envia", steps 1 to 5
    void CancelaViagemFaturada(double AIdAPI);          // "Cancela"
    void EnviaCarga(double AIdAPI, double codigoVeiculo);  // "Envia Carga"

    // A Ravex operation's table: success is status 200 with "success" true, an appended value goes
    // without "/", and the styles that raise nothing log their refusals.
    static Operacao operacao(const char* nome, const char* identificacao, const char* metodo, EstiloFalha estilo);
    // An answer is a success when its status is 200 and its "success" is true.
    static bool SucessoRavex(int status, const std::string& resposta);
    // The answer's top-level value of a key as text (empty when absent or null).
    static std::string ValorResposta(const std::string& resposta, const std::string& chave);

private:
    void gravaVeiculo(Operacao& op) const;
    TrocaProvedor& troca_;
    EstadoConsole& estado_;
};

}  // namespace orbek::monitoramento
