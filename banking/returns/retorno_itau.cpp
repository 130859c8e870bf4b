#include "banking/returns/retorno_itau.h"

#include "banking/returns/leitura_retorno_cnab240.h"
#include "banking/returns/retorno_comum.h"

namespace orbek::retorno {

void LeRetornoItau(TF_Processar_Retorno& Tela) {
    EsvaziaRetorno(Tela);
    const records::ArquivoLido arquivo(Tela.Edit2());
    ConfereArquivoRetorno(arquivo, FormaCnab240(VarianteCnab240::Itau));
    const std::vector<DetalheRetorno> detalhes = SelecionaDetalhes(arquivo, VarianteCnab240::Itau);

    // Every selected line, matched or not, is a payment line ("00" in any code) or a scheduling one.
    bool pagamento = false;
    for (const DetalheRetorno& d : detalhes) pagamento = pagamento || TemOcorrencia(d, "00");

    bool rejeitou = false;
    const std::vector<LinhaRetorno> linhas =
        LinhasCasadas(detalhes, VarianteCnab240::Itau, [&](const DetalheRetorno& d, LinhaRetorno& r) {
            if (TemOcorrencia(d, "00")) {
                PoeSituacao(d, r, true, 0);
            } else if (TemOcorrencia(d, "BD")) {
                // Accepted for scheduling: confirmed, not yet paid.
                PoeSituacao(d, r, true, 1);
            } else {
                PoeSituacao(d, r, false, 0);
                rejeitou = true;
            }
        });
    PostaLinhas(Tela, linhas, VarianteCnab240::Itau, {"00", "BD"});

    if (!detalhes.empty())
        Tela.setLabel8(TemOcorrencia(detalhes.back(), "00") ? "Confirmação de Pagamentos" : "Confirmação de Agendamento");
    Tela.ConfirmacaoAgendamento = pagamento ? 0 : 1;
    Tela.setB_ProcessaEnabled(pagamento || rejeitou);
}

} // namespace orbek::retorno
