#include "banking/returns/retorno_santander.h"

#include "banking/returns/leitura_retorno_cnab240.h"
#include "banking/returns/retorno_comum.h"
#include "platform/ui/messages.h"

namespace orbek::retorno {

void LeRetornoSantander(TF_Processar_Retorno& Tela) {
    EsvaziaRetorno(Tela);
    const records::ArquivoLido arquivo(Tela.Edit2());
    // The remittance/return code, untrimmed.
    if (arquivo.quantidade() && arquivo.bytes(1).size() >= 143 && arquivo.bytes(1)[142] == '1') {
        // The warning alone: the reading ends with the result empty, the screen otherwise untouched.
        ui::warning(QString::fromUtf8(kAvisoArquivoRemessa));
        return;
    }

    const std::vector<DetalheRetorno> detalhes = SelecionaDetalhes(arquivo, VarianteCnab240::Santander);
    bool pagamento = false;
    for (const DetalheRetorno& d : detalhes) pagamento = pagamento || TemOcorrencia(d, "00");

    PostaLinhas(Tela, LinhasCasadas(detalhes, VarianteCnab240::Santander, [](const DetalheRetorno& d, LinhaRetorno& r) {
                    PoeSituacao(d, r, TemOcorrencia(d, "00"), 0);
                }));

    if (pagamento) Tela.setLabel8("Confirmação de Pagamentos");
    Tela.ConfirmacaoAgendamento = pagamento ? 0 : 1;
    Tela.setB_ProcessaEnabled(pagamento);
}

} // namespace orbek::retorno
