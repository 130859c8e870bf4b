#include "boleto/bo_telas_boleto.h"

#include "boleto/bo_homologacao.h"

namespace orbek {

void TelasBoletoCobranca::ImprimeDivergenciaHomologacao(QWidget*) const
{
    TF_Rel_DivergenciaHomologacao relatorio;
    relatorio.Pr_ImprimeDivergenciaHomologacao();
}

void RegistraTelasBoletoCobranca()
{
    static const TelasBoletoCobranca telas;
    RegistraTelasBoleto(&telas);
}

} // namespace orbek
