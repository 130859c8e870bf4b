#include "banking/returns/retorno_santander.h"

#include "banking/returns/leitura_retorno_cnab240.h"
#include "banking/returns/retorno_comum.h"

namespace orbek::retorno {

void LeRetornoSantander(TF_Processar_Retorno& Tela) {
    EsvaziaRetorno(Tela);
    // The file and its details go before the rows are posted.
    BlocosLinhasRetorno linhas;
    bool pagamento = false;
    {
        const records::ArquivoLido arquivo(Tela.Edit2());
        // A remittance: the warning alone, the reading ends with the result empty, the screen
        // otherwise untouched.
        if (!ConfereArquivoRetorno(arquivo, FormaCnab240(VarianteCnab240::Santander))) return;

        const std::vector<DetalheRetorno> detalhes = SelecionaDetalhes(arquivo, VarianteCnab240::Santander);
        for (const DetalheRetorno& d : detalhes) pagamento = pagamento || TemOcorrencia(d, "00");
        linhas = LinhasCasadasEmBlocos(detalhes, VarianteCnab240::Santander, [](const DetalheRetorno& d, LinhaRetorno& r) {
            PoeSituacao(d, r, TemOcorrencia(d, "00"), 0);
        });
    }
    PostaLinhas(Tela, linhas, VarianteCnab240::Santander, {"00"});

    if (pagamento) Tela.setLabel8("Confirmação de Pagamentos");
    Tela.ConfirmacaoAgendamento = pagamento ? 0 : 1;
    Tela.setB_ProcessaEnabled(pagamento);
}

} // namespace orbek::retorno
