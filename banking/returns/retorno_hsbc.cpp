/*
 * Reads the chosen file, checks its form, gives its details a situation and posts them as rows of
 * Q_Retorno. The return kind in the header decides which occurrence code confirms a row. The
 * screen's kind, label and button are set after the posting returns, so an exception on the way
 * skips them.
 */
#include "banking/returns/retorno_hsbc.h"

#include "banking/returns/leitura_retorno_cnab240.h"
#include "banking/returns/retorno_comum.h"

#include <memory>

namespace orbek::retorno {

void LeRetornoHsbc(TF_Processar_Retorno& Tela) {
    EsvaziaRetorno(Tela);
    // The file goes before the rows are posted.
    auto arquivoLido = std::make_unique<const records::ArquivoLido>(Tela.Edit2());
    const records::ArquivoLido& arquivo = *arquivoLido;
    ConfereArquivoRetorno(arquivo, FormaCnab240(VarianteCnab240::Hsbc));

    const std::string tipo = arquivo.quantidade() ? campoRetorno(arquivo.bytes(1), {181, 181}) : std::string();
    // A blank position is trimmed to an empty text and refused here, so the subtraction below
    // gives 0 to 9.
    if (tipo.size() != 1 || tipo[0] < '0' || tipo[0] > '9')
        RecusaLinhaRetorno(1, "o tipo de retorno (posição 181) \"" + tipo + "\" não é um número");
    const int tipoRetorno = tipo[0] - '0';
    const bool consistencia = tipoRetorno == 1;

    // A consistency return confirms scheduling ("BD"); a payment return confirms payments ("00").
    // Only the first occurrence code decides.
    bool rejeitou = false;
    BlocosLinhasRetorno linhas = LinhasCasadasEmBlocos(
        SelecionaDetalhes(arquivo, VarianteCnab240::Hsbc), VarianteCnab240::Hsbc,
        [&](const DetalheRetorno& d, LinhaRetorno& r) {
            const bool confirmado = d.Ocorrencias[0] == (consistencia ? "BD" : "00");
            if (consistencia && !confirmado) rejeitou = true;
            PoeSituacao(d, r, confirmado, consistencia ? 1 : 0);
        });
    // Leaves arquivo dangling: the return kind was already copied out, and nothing below may read
    // the file.
    arquivoLido.reset();
    PostaLinhas(Tela, linhas, VarianteCnab240::Hsbc, {"00", "BD"});

    Tela.ConfirmacaoAgendamento = tipoRetorno;
    Tela.setLabel8(consistencia ? "Consistência de Arquivo" : "Confirmação de Pagamentos");
    Tela.setB_ProcessaEnabled(!consistencia || rejeitou);
}

} // namespace orbek::retorno
