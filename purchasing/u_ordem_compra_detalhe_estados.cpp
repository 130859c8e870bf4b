// Purchase-order states on the detail screen: close, cancel, calculate, approve and modify.
// Hooks until the states are built: each operation refuses with a message and changes nothing.
#include "purchasing/u_ordem_compra_detalhe.h"

#include "platform/ui/messages.h"

namespace orbek {

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }

bool recusaEstado() {
    ui::information(u("As mudanças de situação da Ordem de Compra ainda não estão disponíveis nesta versão."));
    return false;
}
} // namespace

void TF_OrdemCompraDetalhe::InicializaEstados() {}

bool TF_OrdemCompraDetalhe::Fechar(db::Query&) { return recusaEstado(); }
bool TF_OrdemCompraDetalhe::Cancelar(db::Query&) { return recusaEstado(); }
bool TF_OrdemCompraDetalhe::Calcular(db::Query&) { return recusaEstado(); }
bool TF_OrdemCompraDetalhe::Aprovar(db::Query&) { return recusaEstado(); }

std::string TF_OrdemCompraDetalhe::situacao_ordem_compra(double id_ordem_compra_gado) {
    db::Query q;
    q.SQL().Add("select situacao from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = :ID::double precision");
    q.ParamByName("ID").setValue(id_ordem_compra_gado);
    q.Open();
    return q.IsEmpty() ? std::string() : q.FieldByName("SITUACAO").asString();
}

void TF_OrdemCompraDetalhe::AtualizaSituacao() {}
void TF_OrdemCompraDetalhe::HabilitaCabecalho(bool) {}
bool TF_OrdemCompraDetalhe::AutorizaAlteracaoNegociacao() { return false; }
void TF_OrdemCompraDetalhe::SpeedButton25Click(QObject*) { recusaEstado(); }
void TF_OrdemCompraDetalhe::SpeedButton28Click(QObject*) { recusaEstado(); }
void TF_OrdemCompraDetalhe::SpeedButton38Click(QObject*) { recusaEstado(); }
void TF_OrdemCompraDetalhe::btnModificarClick(QObject*) { recusaEstado(); }

} // namespace orbek
