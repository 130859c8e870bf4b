// Header parties, receipts tab and signature card of the detail screen. Hooks until they are
// built: the parties are typed without lookups or checks, the receipts stay closed.
#include "purchasing/u_ordem_compra_detalhe.h"

namespace orbek {

void TF_OrdemCompraDetalhe::InicializaCabecalho() {}
void TF_OrdemCompraDetalhe::AtivaResponsavelAbate(const std::string&) {}
void TF_OrdemCompraDetalhe::AtualizaComissaoAssessor() {}
bool TF_OrdemCompraDetalhe::ValidaProcedenciaAssinatura(db::DataSet&) { return true; }
void TF_OrdemCompraDetalhe::RedivaDBRadioGroup1Click(QObject*) {}
void TF_OrdemCompraDetalhe::AtivaOrdemRecebimento(bool) {}
void TF_OrdemCompraDetalhe::AbreRecebimentos() {}
void TF_OrdemCompraDetalhe::VerificaCartaoAssinatura() {}
void TF_OrdemCompraDetalhe::VisualizaCartaoAssinatura() {}

} // namespace orbek
