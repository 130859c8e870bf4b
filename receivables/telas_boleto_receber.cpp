/*
 * Keeps one pointer to the registered boleto screens and supplies the base class whose operations
 * throw an informational Refusal. TelasBoleto returns the registered object or a static base
 * instance, so callers get a reference without testing for null. An implementation that overrides
 * only some methods still refuses in the others.
 */
#include "receivables/telas_boleto_receber.h"

#include "platform/db/errors.h"

namespace orbek {

namespace {
const TelasBoletoReceber* registradasBoleto = nullptr;

// Being noreturn, it lets the methods below that return a value end in this call without a return
// statement.
[[noreturn]] void recusaTelaBoleto(const char* oQue) {
    throw Refusal(std::string(oQue) + " ainda não está disponível nesta versão.", Refusal::Kind::Information);
}
} // namespace

std::unique_ptr<DialogoBoletoReceber> TelasBoletoReceber::CriaDialogoBoleto(QWidget*) const {
    recusaTelaBoleto("A impressão de boletos");
}

bool TelasBoletoReceber::ImprimeBoletoGerado(QWidget*, bool, double, double, bool) const {
    recusaTelaBoleto("A visualização e impressão do boleto gerado");
}

bool TelasBoletoReceber::GeraBoletoPefin(QWidget*, const BoletoPefinReceber&) const {
    recusaTelaBoleto("A geração do boleto PEFIN");
}

void TelasBoletoReceber::BoletoComplementar(QWidget*, const std::string& OrigemProcesso) const {
    recusaTelaBoleto(OrigemProcesso == "S" ? "O boleto substituto" : "O boleto complementar");
}

void TelasBoletoReceber::ImprimeDivergenciaHomologacao(QWidget*) const {
    recusaTelaBoleto("O relatório de divergências de homologação de boletos");
}

const TelasBoletoReceber& TelasBoleto() {
    static const TelasBoletoReceber indisponiveis;
    return registradasBoleto ? *registradasBoleto : indisponiveis;
}

void RegistraTelasBoleto(const TelasBoletoReceber* Telas) { registradasBoleto = Telas; }

bool TelasBoletoDisponiveis() { return registradasBoleto != nullptr; }

} // namespace orbek
