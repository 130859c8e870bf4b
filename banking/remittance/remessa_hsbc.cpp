/*
 * Checks each item by HSBC's own conditions and then lets the shared CNAB 240 walk write the file
 * with RegistrosHsbc. Several checks depend on whether the payee's bank is "399", and failures are
 * logged without stopping the remaining checks.
 */
#include "banking/remittance/remessa_hsbc.h"

#include "banking/remittance/registros_hsbc.h"
#include "banking/remittance/remessa_cnab240.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"

namespace orbek::hsbc {

namespace mensagens {
const char* const CarteiraHsbc =
    "O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 30 ou 31!";
// Worded for 31 although it applies to DOCs (03) to HSBC accounts: the message users know.
const char* const NossoNumeroHsbc =
    "O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!";
} // namespace mensagens

bool EscritorHsbc::EscreveModalidade(const std::string& Modalidade) const { return ModalidadeHsbc(Modalidade); }

void EscritorHsbc::ValidaItem(ExecucaoRemessa& Execucao) {
    const db::DataSet& q = Execucao.Tela().Q_Arquivo();
    const auto falha = [&](const std::string& m) {
        Execucao.RegistraLogRemessa(m, q.FieldByName("CODIGO_FORNECEDOR").asFloat(),
                                    q.FieldByName("SEQUENCIAL_TITULO_PAGAR").asFloat());
    };
    using cnab240::ColunaAparada;
    using cnab240::UmDos;
    const std::string m = ColunaAparada(q, "MODALIDADE_PAGAMENTO");
    const auto vazio = [&](std::string_view coluna) { return ColunaAparada(q, coluna).empty(); };
    const bool hsbc = ColunaAparada(q, "CODIGO_BANCO_FORNECEDOR") == "399";

    if (ModalidadeHsbc(m) && vazio("CODIGO_BANCO_FORNECEDOR")) falha(cnab240::mensagens::BancoFornecedor);
    // For these modalities the account data is demanded only when the payee banks at "399"; for
    // "03", below, it is demanded whatever the bank. The agency's check digit is not asked for in
    // either case.
    if (UmDos(m, {"01", "30", "31"}) && hsbc &&
        (vazio("CODIGO_AGENCIA_FORNECEDOR") || vazio("CONTA_CORRENTE") || vazio("DIGITO_CONTA_CORRENTE")))
        falha(cnab240::mensagens::AgenciaConta);
    if (m == "02" && vazio("CODIGO_AGENCIA_FORNECEDOR")) falha(cnab240::mensagens::AgenciaDigito);
    if (m == "03" && (vazio("CODIGO_AGENCIA_FORNECEDOR") || vazio("CONTA_CORRENTE") || vazio("DIGITO_CONTA_CORRENTE")))
        falha(cnab240::mensagens::AgenciaConta);
    if (ModalidadeBoletoHsbc(m) && hsbc && vazio("CARTEIRA")) falha(mensagens::CarteiraHsbc);
    // Purpose "50" is exempt: a "03" to bank "399" without NOSSO_NUMERO passes with "50" and is
    // logged with any other purpose, an empty one included.
    if (m == "03" && hsbc && ColunaAparada(q, "FINALIDADE_DOC") != "50" && vazio("NOSSO_NUMERO"))
        falha(mensagens::NossoNumeroHsbc);
}

void EscritorHsbc::EscreveRegistros(ExecucaoRemessa& Execucao) {
    // The walk takes the records by reference, so this object has to outlive the call.
    const RegistrosHsbc registros;
    cnab240::EscreveLotesCnab240(Execucao, registros);
}

PosicoesValoresRemessa EscritorHsbc::PosicoesValores() const { return PosicoesValoresHsbc(); }

} // namespace orbek::hsbc
