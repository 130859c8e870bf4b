#pragma once
// The manager's hand-offs of its loading lists to trip monitoring (the carrier's SOAP service),
// the trip console (Trafegus) and the traceability export. Those services live in the integration
// library, which links this one: it registers them at load (RegistraMonitoramentoEDoc). A service
// not registered answers code -1 with "... ainda não está disponível nesta versão.", which the
// walks log in red like any refusal; nothing is sent or written.
//
// Every walk goes list by list: a failure is logged in red and the next list is tried.
#include "edoc/manager/cliente_manager.h"

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace orbek {

// One loading list as the walks read it (a transshipment list stands for its master list).
struct RomaneioMonitoramento {
    double sequencialRomaneio = 0;
    double codigoEmpresa = 0;
    int utilizaMonitoramento = 0;  // the carrier's flag (trip monitoring) or the company's (Trafegus)
    int notasPendentes = 0;        // outgoing notes in situation "G" or without one
    int notasAprovadas = 0;        // outgoing notes in situation "I"
    std::string status = "P";      // monitoring status ("P" when none)
    double protocolo = 0;          // the trip protocol of the monitoring service
};

// A service's answer: Codigo <= 0 is a refusal or failure, Mensagem its text.
struct RespostaMonitoramento {
    int codigo = -1;
    std::string mensagem;
};

struct ServicosMonitoramentoEDoc {
    // The trip of loading list Romaneio of company Empresa to the monitoring service (outcome stored).
    std::function<RespostaMonitoramento(double Empresa, double Romaneio)> enviaViagem;
    // Cancels the monitoring trip Protocolo of the list Identificador (its number as text).
    std::function<RespostaMonitoramento(double Protocolo, const std::string& Identificador, double Empresa)> cancelaViagem;
    // The trip console's send run without showing it; code > 0 when the trip was integrated.
    std::function<RespostaMonitoramento(QWidget* Owner, double Empresa, double Romaneio)> integraViagem;
    // The traceability export of the list (the stored XML re-sent).
    std::function<RespostaMonitoramento(double Empresa, double Romaneio)> enviaSafeTrace;
};
// Sets the services (an empty member answers its refusal).
void RegistraMonitoramentoEDoc(ServicosMonitoramentoEDoc Servicos);
const ServicosMonitoramentoEDoc& servicosMonitoramentoEDoc();

// The loading lists of the notes, for the trip-monitoring send and cancel.
std::vector<RomaneioMonitoramento> romaneiosEnvioXMLMonitoramento(const std::vector<double>& Notas);
// The loading lists of the notes whose company integrates trips with the console (layout "T").
std::vector<RomaneioMonitoramento> romaneiosMonitoramentoViagem(const std::vector<double>& Notas);
// The distinct loading lists (with their company) of the notes printed ("I") whose client takes
// part in the traceability export.
std::vector<RomaneioMonitoramento> romaneiosXMLSafeTrace(const std::vector<double>& Notas);
// The company switches of the manager: trip monitoring with layout "R", the traceability export.
bool utilizaSistemaMonitoramento(double Empresa);
bool utilizaIntegracaoSafeTrace(double Empresa);

// The walks over rows already read.
void enviarXMLViagemMonitoramento(const std::vector<RomaneioMonitoramento>& Romaneios, const LogManager& Log);
void cancelarIntegracaoViagem(const std::vector<RomaneioMonitoramento>& Romaneios, const LogManager& Log);
// Raises on a status that is neither "P" nor a number (the send reports it).
void integrarViagemMonitoramento(const std::vector<RomaneioMonitoramento>& Romaneios, QWidget* Owner,
                                 const LogManager& Log);
void enviarXMLSafeTrace(const std::vector<RomaneioMonitoramento>& Romaneios, const LogManager& Log);

} // namespace orbek
