// The printed outputs of the cheque screen: fronts, backs, copies, the issued-cheques list and the
// receipt print form. They come with the cheque prints; until then each refuses, touching nothing
// (docs/hooks.md).
#include "banking/printing/u_impressao_cheque_berdoma.h"
#include "platform/db/errors.h"

namespace orbek {

namespace {
[[noreturn]] void impressaoChequeIndisponivel(const char* oQue) {
    throw Refusal(std::string(oQue) + " ainda não está disponível nesta versão.", Refusal::Kind::Information);
}
} // namespace

void TF_Impressao_Cheque_Berdoma::Imprime_Cheque(QObject*) {
    impressaoChequeIndisponivel("A impressão da frente dos cheques");
}

void TF_Impressao_Cheque_Berdoma::Impressao_Verso(QObject*) {
    impressaoChequeIndisponivel("A impressão do verso dos cheques");
}

void TF_Impressao_Cheque_Berdoma::SpeedButton1Click(QObject*) {
    impressaoChequeIndisponivel("A impressão das cópias de cheques");
}

void TF_Impressao_Cheque_Berdoma::RelacaoChequesEmitidos(const QString&) {
    impressaoChequeIndisponivel("O relatório de cheques emitidos");
}

void TF_Impressao_Cheque_Berdoma::ReciboCheques() {
    impressaoChequeIndisponivel("A impressão do recibo dos cheques");
}

} // namespace orbek
