// Items, discount tables, negotiated prices, commission and Funrural rates of the detail screen.
// Hooks until they are built: the queries stay closed and the commands do nothing.
#include "purchasing/u_ordem_compra_detalhe.h"

#include "purchasing/u_ordem_compra.h"

namespace orbek {

void TF_OrdemCompraDetalhe::InicializaItens() {}

bool TF_OrdemCompraDetalhe::habilitaBotaoInclui() {
    // Items added to an approved or received order need a justification.
    if (!MainTable || !MainTable->Active()) return false;
    const std::string s = MainTable->FieldByName("Situação").asString();
    if (s != "AP" && s != "RE") return false;
    auto um = [](db::Query& q, const char* c) {
        if (!q.Active() || q.IsEmpty()) return false;
        db::Field* f = q.FindField(c);
        return f && !f->isNull() && f->asFloat() == 1;
    };
    TF_OrdemCompra* lista = Lista();
    return (lista && um(lista->Q_Parametro_Compra, "VALIDAR_COTA_OC")) || um(Q_Parametros, "VALIDAR_ESPECIE_NEGOCIADA_OC");
}

void TF_OrdemCompraDetalhe::AtivaQuery() {}
bool TF_OrdemCompraDetalhe::AgruparPorIdade() { return false; }
void TF_OrdemCompraDetalhe::DigitaValorComissao() {}
void TF_OrdemCompraDetalhe::HabilitaValorComissao(bool) {}
void TF_OrdemCompraDetalhe::atualizaAliquotaFunrural() {}
void TF_OrdemCompraDetalhe::AbreTabelaDesconto() {}
void TF_OrdemCompraDetalhe::AbrePrecosNegociados() {}
void TF_OrdemCompraDetalhe::pageControlItensChange(QObject*) {}

} // namespace orbek
