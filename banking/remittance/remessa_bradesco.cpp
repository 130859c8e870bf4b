/*
 * Checks the items of a Bradesco payment batch by modality and hands the batch to the PAGFOR
 * routine that writes the file. ValidaItem reads the current row of the form's Q_Arquivo and logs
 * one message per failed check, so a single item can collect several. EscreveRegistros passes the
 * form's data sets on and copies the resulting totals back into the run and its password object.
 * The accepted modalities and the value positions come from the PAGFOR functions, which keeps them
 * defined in one place.
 */
#include "banking/remittance/remessa_bradesco.h"

#include "banking/remittance/cnab240_registros.h"
#include "banking/remittance/pagfor_bradesco.h"
#include "banking/remittance/remessa_cnab240.h"
#include "platform/db/query.h"


namespace orbek::pagfor {

namespace mensagens {
// The extern declarations in the header give these constants external linkage. Without that
// include a const pointer at namespace scope would stay local to this unit, and the CNAB 240
// writer, which logs both messages, would not link.
const char* const AgenciaContaDigito = "Verifique a Agencia, Conta corrente e dígito da Conta_Corrente!";
const char* const NossoNumero31 =
    "O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!";
} // namespace mensagens

bool EscritorBradesco::EscreveModalidade(const std::string& Modalidade) const { return ModalidadePagfor(Modalidade); }

void EscritorBradesco::ValidaItem(ExecucaoRemessa& Execucao) {
    const db::DataSet& q = Execucao.Tela().Q_Arquivo();
    const double fornecedor = q.FieldByName("CODIGO_FORNECEDOR").asFloat();
    const double titulo = q.FieldByName("SEQUENCIAL_TITULO_PAGAR").asFloat();
    auto falha = [&](const char* m) { Execucao.RegistraLogRemessa(m, fornecedor, titulo); };
    const auto vazio = [&](std::string_view coluna) { return cnab240::ColunaAparada(q, coluna).empty(); };
    const std::string modalidade = cnab240::ColunaAparada(q, "MODALIDADE_PAGAMENTO");
    // The payee bank as a number in checks 2 and 6, as text in check 8.
    const bool banco237 = q.FieldByName("CODIGO_BANCO_FORNECEDOR").asFloat() == 237;
    const bool contaCompleta = !vazio("CODIGO_AGENCIA_FORNECEDOR") && !vazio("DIGITO_AGENCIA_FORNECEDOR") &&
                               !vazio("CONTA_CORRENTE") && !vazio("DIGITO_CONTA_CORRENTE");

    if (cnab240::UmDos(modalidade, {"03", "07", "08", "31"}) && vazio("CODIGO_BANCO_FORNECEDOR"))
        falha(cnab240::mensagens::BancoFornecedor);
    if (modalidade == "31" && banco237 && !contaCompleta) falha(cnab240::mensagens::AgenciaConta);
    if (modalidade == "02" && (vazio("CODIGO_AGENCIA_FORNECEDOR") || vazio("DIGITO_AGENCIA_FORNECEDOR")))
        falha(cnab240::mensagens::AgenciaDigito);
    if (cnab240::UmDos(modalidade, {"01", "05"}) && !contaCompleta) falha(cnab240::mensagens::AgenciaConta);
    // The agency digit is not required here, so contaCompleta cannot be reused: an item lacking
    // just that digit passes as 03 but fails as 01.
    if (cnab240::UmDos(modalidade, {"03", "07", "08"}) &&
        (vazio("CODIGO_AGENCIA_FORNECEDOR") || vazio("CONTA_CORRENTE") || vazio("DIGITO_CONTA_CORRENTE")))
        falha(mensagens::AgenciaContaDigito);
    if (modalidade == "31" && banco237) {
        if (vazio("CARTEIRA")) falha(cnab240::mensagens::Carteira31);
        if (vazio("NOSSO_NUMERO")) falha(mensagens::NossoNumero31);
    }
    const std::string documento = cnab240::ColunaAparada(q, "TIPO_DOCUMENTO");
    if (cnab240::ColunaAparada(q, "TIPO") == "D" && modalidade == "01" && (documento == "01" || documento == "03") &&
        !cnab240::NumeroTituloValido(q.FieldByName("NUMERO_TITULO").asString()))
        falha(cnab240::mensagens::NumeroTitulo01);
    if (modalidade == "31") {
        const bool bancoTexto237 = cnab240::ColunaAparada(q, "CODIGO_BANCO_FORNECEDOR") == "237";
        // Five characters are the minimum: "1234" fails and "12345" passes. An empty NOSSO_NUMERO
        // of bank 237 is therefore logged twice, here and in the check above.
        if (cnab240::ColunaAparada(q, bancoTexto237 ? "NOSSO_NUMERO" : "CAMPO_LIVRE").size() <= 4 ||
            vazio("DIGITO_CODIGO_BARRA") || vazio("CODIGO_INDICE"))
            falha(cnab240::mensagens::CodigoBarras31);
        if (vazio("FATOR_VENCIMENTO")) falha(cnab240::mensagens::FatorVencimento31);
    }
}

void EscritorBradesco::EscreveRegistros(ExecucaoRemessa& Execucao) {
    TF_Enviar_Pagamento_Banco& tela = Execucao.Tela();
    const TotaisPagfor t = EscreveArquivoPagfor(Execucao.ArquivoRemessa(), tela.Q_Pagamento(), tela.Q_Parametro(),
                                                tela.Q_Arquivo(), ExecucaoRemessa::Agora());
    Execucao.QtdeDetalhes = static_cast<double>(t.Detalhes);
    // The total is kept in cents until this point; dividing by 100.0 keeps the fraction, so 123456
    // becomes 1234.56.
    Execucao.Senha().TotalGerado = static_cast<double>(t.Centavos) / 100.0;
}

PosicoesValoresRemessa EscritorBradesco::PosicoesValores() const { return PosicoesValoresPagfor(); }

} // namespace orbek::pagfor
