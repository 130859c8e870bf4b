#include "banking/remittance/remessa_itau.h"

#include "banking/remittance/registros_itau.h"
#include "banking/remittance/remessa_cnab240.h"
#include "banking/remittance/texto_remessa.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/records/record.h"

namespace orbek::itau {

namespace mensagens {
const char* const ModalidadeItau = "Modalidade/Lançamento de pagamento inválida ou não preenchida!";
const char* const LinhaDigitavelItau = "\"Pagamento\" obriga que seja informado a linha digitável do boleto!";
} // namespace mensagens

bool EscritorItau::EscreveModalidade(const std::string& Modalidade) const { return ModalidadeItau(Modalidade); }

std::string EscritorItau::MensagemModalidade() const { return mensagens::ModalidadeItau; }

void EscritorItau::ValidaItem(ExecucaoRemessa& Execucao) {
    const db::DataSet& q = Execucao.Tela().Q_Arquivo();
    const auto falha = [&](const std::string& m) {
        Execucao.RegistraLogRemessa(m, q.FieldByName("CODIGO_FORNECEDOR").asFloat(),
                                    q.FieldByName("SEQUENCIAL_TITULO_PAGAR").asFloat());
    };
    const std::string modalidade = cnab240::ColunaAparada(q, "MODALIDADE_PAGAMENTO");
    // A bill paid by its typed line needs the line, and a line the bank reads: its 48 digits, each
    // block's check digit and the general digit of the barcode its blocks make.
    if (ModalidadeContaItau(modalidade)) {
        const std::string linha = cnab240::ColunaAparada(q, "LINHA_DIGITAVEL_BOLETO");
        if (linha.empty())
            falha(mensagens::LinhaDigitavelItau);
        else if (const std::string motivo = FalhaLinhaDigitavelArrecadacao(linha); !motivo.empty())
            falha(MensagemLinhaDigitavelInvalida(linha, motivo));
    }
    // A DARF Simples without gross revenue has no percentage to write.
    if (modalidade == "18" && records::centavos(q.FieldByName("VALOR_RECEITA_BRUTA_ACUMULADA").asFloat()) <= 0)
        falha(cnab240::mensagens::ReceitaBruta18);
    // Every row without a payment form, transfers included, gets this line as well.
    if (modalidade.empty()) falha(mensagens_remessa::ModalidadeInvalida);
}

void EscritorItau::EscreveRegistros(ExecucaoRemessa& Execucao) {
    const RegistrosItau registros;
    cnab240::EscreveLotesCnab240(Execucao, registros);
}

PosicoesValoresRemessa EscritorItau::PosicoesValores() const { return PosicoesValoresItau(); }

} // namespace orbek::itau
