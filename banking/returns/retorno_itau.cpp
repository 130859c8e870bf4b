#include "banking/returns/retorno_itau.h"

#include "banking/returns/leitura_retorno_cnab240.h"
#include "banking/returns/retorno_comum.h"

namespace orbek::retorno {

void LeRetornoItau(TF_Processar_Retorno& Tela) {
    EsvaziaRetorno(Tela);
    std::vector<DetalheRetorno> detalhes;
    {
        const records::ArquivoLido arquivo(Tela.Edit2());
        ConfereArquivoRetorno(arquivo, FormaCnab240(VarianteCnab240::Itau));
        detalhes = SelecionaDetalhes(arquivo, VarianteCnab240::Itau);
    }

    // Every selected line, matched or not, is a payment line ("00" in any code) or a scheduling one.
    bool pagamento = false;
    for (const DetalheRetorno& d : detalhes) pagamento = pagamento || TemOcorrencia(d, "00");

    bool rejeitou = false;
    BlocosLinhasRetorno linhas =
        LinhasCasadasEmBlocos(detalhes, VarianteCnab240::Itau, [&](const DetalheRetorno& d, LinhaRetorno& r) {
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
    // What the label needs is taken from the details, which then go before the rows are posted.
    const bool algum = !detalhes.empty();
    const bool ultimoPago = algum && TemOcorrencia(detalhes.back(), "00");
    std::vector<DetalheRetorno>().swap(detalhes);
    PostaLinhas(Tela, linhas, VarianteCnab240::Itau, {"00", "BD"});

    if (algum) Tela.setLabel8(ultimoPago ? "Confirmação de Pagamentos" : "Confirmação de Agendamento");
    Tela.ConfirmacaoAgendamento = pagamento ? 0 : 1;
    Tela.setB_ProcessaEnabled(pagamento || rejeitou);
}

} // namespace orbek::retorno
