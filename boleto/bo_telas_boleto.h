#pragma once
// The boleto screens that the receivable screens drive (TelasBoletoReceber), as this subsystem
// builds them. The library registers them when it loads; an operation not built yet keeps the
// refusal of the receivables' stand-in.
#include "receivables/telas_boleto_receber.h"

namespace orbek {

class TelasBoletoCobranca : public TelasBoletoReceber {
public:
    // TF_Rel_DivergenciaHomologacao over the session's latest homologation check.
    void ImprimeDivergenciaHomologacao(QWidget* Owner) const override;
};

// Registers the one instance of TelasBoletoCobranca (RegistraTelasBoleto).
void RegistraTelasBoletoCobranca();

} // namespace orbek
