#include "banking/remittance/remessa_real.h"

#include "banking/remittance/registros_real.h"
#include "banking/remittance/remessa_cnab240.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/records/record.h"

namespace orbek::real {

namespace mensagens {
const char* const ModalidadeReal = "Modalidade/Lançamento de pagamento inválida ou não preenchida!";
} // namespace mensagens

bool EscritorReal::EscreveModalidade(const std::string& Modalidade) const { return ModalidadeReal(Modalidade); }

std::string EscritorReal::MensagemModalidade() const { return mensagens::ModalidadeReal; }

void EscritorReal::ValidaItem(ExecucaoRemessa& Execucao) {
    const db::DataSet& q = Execucao.Tela().Q_Arquivo();
    // A DARF Simples without gross revenue has no percentage to write.
    if (cnab240::ColunaAparada(q, "MODALIDADE_PAGAMENTO") == "18" &&
        records::centavos(q.FieldByName("VALOR_RECEITA_BRUTA_ACUMULADA").asFloat()) <= 0)
        Execucao.RegistraLogRemessa(cnab240::mensagens::ReceitaBruta18, q.FieldByName("CODIGO_FORNECEDOR").asFloat(),
                                    q.FieldByName("SEQUENCIAL_TITULO_PAGAR").asFloat());
}

void EscritorReal::EscreveRegistros(ExecucaoRemessa& Execucao) {
    cnab240::EscreveLotesCnab240(Execucao, RegistrosReal{});
}

PosicoesValoresRemessa EscritorReal::PosicoesValores() const { return PosicoesValoresReal(); }

} // namespace orbek::real
