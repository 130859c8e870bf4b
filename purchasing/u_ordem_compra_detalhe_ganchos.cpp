// Parts of the detail screen not built yet: advances, payee accounts, the settlement report and
// list, the text slips. Routines the screen calls on its own are harmless no-ops; commands the user
// starts refuse with a message and change nothing.
#include "purchasing/u_ordem_compra_detalhe.h"
#include "purchasing/romaneio_texto.h"
#include "platform/db/errors.h"
#include "platform/ui/text.h"

#include "platform/ui/messages.h"

namespace orbek {

namespace {

using ui::u;

void indisponivel(const char* oque) {
    ui::information(u(oque) + u(" ainda não está disponível nesta versão."));
}
} // namespace

void TF_OrdemCompraDetalhe::Ativa_Adiantamento() {}
void TF_OrdemCompraDetalhe::HabilitaContasBancarias() {}
void TF_OrdemCompraDetalhe::AbreContasBancarias() {}

void TF_OrdemCompraDetalhe::AbreRelatorioAcerto(double, bool) { indisponivel("A impressão do acerto"); }
void TF_OrdemCompraDetalhe::btnAcertoClick(QObject*) { indisponivel("A tela de acertos da Ordem de Compra"); }

// Text slips: nothing is written; the caller closes the printer.
void ImprimeRomaneioTexto(const std::string& Layout, textprint::TextPrinter&, double, QWidget*) {
    const std::string nome = Layout.empty() ? std::string("padrão") : Layout;
    throw Refusal("A impressão do romaneio " + nome + " ainda não está disponível nesta versão.",
                  Refusal::Kind::Information);
}

} // namespace orbek
