/*
 * Checks that the modality and the service of a Banco do Brasil item agree, then leaves the
 * writing to the shared CNAB 240 lot walk. ValidaItem takes the service from FINALIDADE_DOC and
 * logs conflicts against the current row of Q_Arquivo. EscreveRegistros gives the walk this bank's
 * record definitions.
 */
#include "banking/remittance/remessa_brasil.h"

#include "banking/remittance/registros_brasil.h"
#include "banking/remittance/remessa_cnab240.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/records/record.h"

namespace orbek::brasil {

namespace mensagens {
const char* const CartaoSalario04 =
    "Modalidade (cartão salário) deve ser utilizada apenas com o seviço (pagamento de salários)!";
const char* const Poupanca05 =
    "Modalidade (credito em conta poupança) não deve ser utilizada com o seviço (pagamento de fornecedor)!";
const char* const Servico3031 =
    "Modalidade (pagamento título BB/Outros) deve ser utilizada com o seviço (pagamento diversos)!";
const char* const CampoLivre3031 =
    "Na Modalidade (pagamento título BB/Outros) deve ser informado os dados do Boleto (Campo Livre)!";
} // namespace mensagens

bool EscritorBrasil::EscreveModalidade(const std::string& Modalidade) const { return ModalidadeBrasil(Modalidade); }

void EscritorBrasil::ValidaItem(ExecucaoRemessa& Execucao) {
    const db::DataSet& q = Execucao.Tela().Q_Arquivo();
    const double fornecedor = q.FieldByName("CODIGO_FORNECEDOR").asFloat();
    const double titulo = q.FieldByName("SEQUENCIAL_TITULO_PAGAR").asFloat();
    auto falha = [&](const char* m) { Execucao.RegistraLogRemessa(m, fornecedor, titulo); };
    const std::string modalidade = cnab240::ColunaAparada(q, "MODALIDADE_PAGAMENTO");
    const std::string servico = cnab240::ColunaAparada(q, "FINALIDADE_DOC");

    // The service rules bind only rows of TIPO "D"; the gross revenue check further down applies
    // to any type.
    if (cnab240::ColunaAparada(q, "TIPO") == "D") {
        // Modality 04 demands service 30, whereas 05 merely refuses 20. An empty service thus
        // fails the first and passes the second.
        if (modalidade == "04" && servico != "30") falha(mensagens::CartaoSalario04);
        if (modalidade == "05" && servico == "20") falha(mensagens::Poupanca05);
        if (modalidade == "30" || modalidade == "31") {
            // The free field is looked at only once the service is right, so a boleto with service
            // 20 and no free field gets the service message alone.
            if (servico != "98") falha(mensagens::Servico3031);
            else if (cnab240::ColunaAparada(q, "CAMPO_LIVRE").empty()) falha(mensagens::CampoLivre3031);
        }
    }
    // A DARF Simples without gross revenue has no percentage to write.
    if (modalidade == "18" && records::centavos(q.FieldByName("VALOR_RECEITA_BRUTA_ACUMULADA").asFloat()) <= 0)
        falha(cnab240::mensagens::ReceitaBruta18);
}

void EscritorBrasil::EscreveRegistros(ExecucaoRemessa& Execucao) {
    cnab240::EscreveLotesCnab240(Execucao, RegistrosBrasil{});
}

PosicoesValoresRemessa EscritorBrasil::PosicoesValores() const { return PosicoesValoresBrasil(); }

} // namespace orbek::brasil
