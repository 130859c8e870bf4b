/*
 * Applies Bradesco's item checks for the CNAB 240 file and has the shared lot walk write its
 * records. ValidaItem works on the current row of Q_Arquivo and logs a message for each rule the
 * item breaks, going on to the next rule afterwards. Two of its messages are borrowed from the
 * PAGFOR writer, the rest from the shared CNAB 240 set. EscreveRegistros supplies the walk with
 * the bank's record definitions.
 */
#include "banking/remittance/remessa_bradesco_cnab240.h"

#include "banking/remittance/registros_bradesco_cnab240.h"
#include "banking/remittance/remessa_bradesco.h"
#include "banking/remittance/remessa_cnab240.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"

namespace orbek::bradesco240 {

bool EscritorBradesco240::EscreveModalidade(const std::string& Modalidade) const
{
    return ModalidadeBradesco240(Modalidade);
}

void EscritorBradesco240::ValidaItem(ExecucaoRemessa& Execucao)
{
    namespace msg = cnab240::mensagens;
    using cnab240::ColunaAparada;
    using cnab240::UmDos;
    const db::DataSet& q = Execucao.Tela().Q_Arquivo();
    // Supplier and title are read when a check fails, not beforehand, so the data set must stay on
    // the same row throughout the checks.
    const auto falha = [&](const std::string& m) {
        Execucao.RegistraLogRemessa(m, q.FieldByName("CODIGO_FORNECEDOR").asFloat(),
                                    q.FieldByName("SEQUENCIAL_TITULO_PAGAR").asFloat());
    };
    const auto vazio = [&](std::string_view coluna) { return ColunaAparada(q, coluna).empty(); };
    const std::string m = ColunaAparada(q, "MODALIDADE_PAGAMENTO");
    const std::string banco = ColunaAparada(q, "CODIGO_BANCO_FORNECEDOR");
    const bool boleto31 = m == "31";
    // The favoured bank as a number here, as text in the barcode check below.
    const bool bradesco31 = boleto31 && q.FieldByName("CODIGO_BANCO_FORNECEDOR").asFloat() == 237;
    // One missing part out of the four is enough to make this true. It counts only for 01, 05 and
    // boletos 31 of bank 237; the transfers below have a looser rule.
    const bool semAgenciaConta = vazio("CODIGO_AGENCIA_FORNECEDOR") || vazio("DIGITO_AGENCIA_FORNECEDOR") ||
                                 vazio("CONTA_CORRENTE") || vazio("DIGITO_CONTA_CORRENTE");

    if (UmDos(m, {"03", "41", "43", "44", "31"}) && banco.empty())
        falha(msg::BancoFornecedor);
    if (bradesco31 && semAgenciaConta)
        falha(msg::AgenciaConta);
    if (m == "02" && (vazio("CODIGO_AGENCIA_FORNECEDOR") || vazio("DIGITO_AGENCIA_FORNECEDOR")))
        falha(msg::AgenciaDigito);
    if ((m == "01" || m == "05") && semAgenciaConta)
        falha(msg::AgenciaConta);
    // An empty agency digit is accepted for these modalities, which is why semAgenciaConta is not
    // used. With no bank either, the item gets the bank message as well as this one.
    if (UmDos(m, {"03", "41", "43", "44"}) &&
        (vazio("CODIGO_AGENCIA_FORNECEDOR") || vazio("CONTA_CORRENTE") || vazio("DIGITO_CONTA_CORRENTE")))
        falha(pagfor::mensagens::AgenciaContaDigito);
    if (bradesco31 && vazio("CARTEIRA"))
        falha(msg::Carteira31);
    if (bradesco31 && vazio("NOSSO_NUMERO"))
        falha(pagfor::mensagens::NossoNumero31);
    const std::string documento = ColunaAparada(q, "TIPO_DOCUMENTO");
    if (ColunaAparada(q, "TIPO") == "D" && m == "01" && (documento == "01" || documento == "03") &&
        !cnab240::NumeroTituloValido(q.FieldByName("NUMERO_TITULO").asString()))
        falha(msg::NumeroTitulo01);
    if (boleto31) {
        // Bradesco's own boleto: our number stands for the free field.
        const std::string livre = ColunaAparada(q, banco == "237" ? "NOSSO_NUMERO" : "CAMPO_LIVRE");
        // The chosen field needs at least five characters. All three conditions share one message,
        // so an item with a short field and no barcode digit is logged once, while a missing
        // due-date factor is logged separately.
        if (livre.size() <= 4 || vazio("DIGITO_CODIGO_BARRA") || vazio("CODIGO_INDICE"))
            falha(msg::CodigoBarras31);
        if (vazio("FATOR_VENCIMENTO"))
            falha(msg::FatorVencimento31);
    }
    // A DARF Simples without gross revenue has no percentage to write.
    if (m == "18" && q.FieldByName("VALOR_RECEITA_BRUTA_ACUMULADA").asFloat() == 0)
        falha(msg::ReceitaBruta18);
}

void EscritorBradesco240::EscreveRegistros(ExecucaoRemessa& Execucao)
{
    const RegistrosBradesco240 registros;
    // No totals are set here, unlike in the PAGFOR writer: the walk receives the run itself. It
    // holds registros by the caller's lifetime, so the object is a named local that lasts until
    // the call ends.
    cnab240::EscreveLotesCnab240(Execucao, registros);
}

PosicoesValoresRemessa EscritorBradesco240::PosicoesValores() const { return PosicoesValoresBradesco240(); }

} // namespace orbek::bradesco240
