#pragma once
// U_ORBEK: integration-console switches (is an outside API and resource configured?) and the
// runner of the database procedure that an outside-ERP (Protheus) resource names.
#include <string>

namespace orbek {

// Resources of the outside ERP; the resource name is the value's name without "ri".
enum TRecursoIntegracaoProtheus {
    riGRUPO,
    riFAMILIA,
    riPRODUTO,
    riRECEBIMENTOANIMAIS,
    riACERTOPECUARISTA,
    riABATE,
    riQUARTEIO,
    riDESOSSA,
    riRECLASSIFICACAO,
    riREPROCESSO,
    riINVENTARIO,
    riROMANEIOEXPEDICAO,
    riDEVOLUCAOFISICA,
    riRECEPCAOPRODUTO,
};

// The resource name of a value ("GRUPO" for riGRUPO).
std::string NomeRecursoProtheus(TRecursoIntegracaoProtheus Recurso);

// True when a resource named NomeRecurso (any case) belongs to an API whose name contains NomeApi
// (any case) and whose URL is set.
bool RecursoIntegracaoAtivo(const std::string& NomeApi, const std::string& NomeRecurso);

// True when an API whose name contains "PROTHEUS" (any case) has its URL set.
bool IntegracaoProtheusAtiva();

// Runs the database procedure registered for the resource with the key and the operation letter
// (0 "I", 1 "U", 2 "D"; riRECLASSIFICACAO also passes Complemento). The registered name must be a
// schema-qualified procedure that exists; it is quoted, and the arguments are bound. Every failure
// is shown to the user and gives false.
bool ExecutaRecursoProtheus(TRecursoIntegracaoProtheus Recurso, const std::string& Chave, int Operacao,
                            const std::string& Complemento);

} // namespace orbek
