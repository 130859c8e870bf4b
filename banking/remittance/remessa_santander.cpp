/*
 * Checks the items of a Santander payment batch and hands the records to the CNAB 240 lot walk.
 * ValidaItem reads the current row of Q_Arquivo and logs what it finds on the shared run, while
 * EscreveRegistros builds the record set with the agreement length given at construction and
 * passes it to EscreveLotesCnab240.
 */
#include "banking/remittance/remessa_santander.h"

#include "banking/remittance/registros_santander.h"
#include "banking/remittance/remessa_cnab240.h"
#include "banking/remittance/remessa_itau.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/records/record.h"

namespace orbek::santander {

std::string EscritorSantander::MensagemArquivoGerado(const std::string& Caminho) const {
    return "Arquivo " + Caminho + " gerado!";
}

bool EscritorSantander::EscreveModalidade(const std::string& Modalidade) const { return ModalidadeSantander(Modalidade); }

void EscritorSantander::ValidaItem(ExecucaoRemessa& Execucao) {
    using cnab240::ColunaAparada;
    const db::DataSet& q = Execucao.Tela().Q_Arquivo();
    // Logs and returns, so one item can get several messages, all keyed by its supplier and title.
    const auto falha = [&](const std::string& m) {
        Execucao.RegistraLogRemessa(m, q.FieldByName("CODIGO_FORNECEDOR").asFloat(),
                                    q.FieldByName("SEQUENCIAL_TITULO_PAGAR").asFloat());
    };
    const std::string modalidade = ColunaAparada(q, "MODALIDADE_PAGAMENTO");
    // Only TIPO "D" must have a modality and, for 13, 19 and 28, a typed line; the service type
    // and gross revenue checks run for whatever type the row has.
    const bool titulo = ColunaAparada(q, "TIPO") == "D";
    // Itaú's file words these two checks the same way.
    namespace msg = itau::mensagens;
    if (titulo && modalidade.empty()) falha(msg::ModalidadeItau);
    // An item without service type is in no lot: it would go unpaid. Transfers too.
    if (ColunaAparada(q, "FINALIDADE_DOC").empty()) falha(mensagens_remessa::TipoServicoInvalido);
    if (titulo && cnab240::UmDos(modalidade, {"13", "19", "28"}) && ColunaAparada(q, "LINHA_DIGITAVEL_BOLETO").empty())
        falha(msg::LinhaDigitavelItau);
    // A DARF Simples without gross revenue has no percentage to write.
    if (modalidade == "18" && records::centavos(q.FieldByName("VALOR_RECEITA_BRUTA_ACUMULADA").asFloat()) <= 0)
        falha(cnab240::mensagens::ReceitaBruta18);
}

void EscritorSantander::EscreveRegistros(ExecucaoRemessa& Execucao) {
    const RegistrosSantander registros(convenioSegmentoI_);
    cnab240::EscreveLotesCnab240(Execucao, registros);
}

PosicoesValoresRemessa EscritorSantander::PosicoesValores() const { return PosicoesValoresSantander(); }

} // namespace orbek::santander
