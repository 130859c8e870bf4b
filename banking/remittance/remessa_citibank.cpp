/*
 * Writes a payment batch as fixed-width text and tells the later amount check where to look. Two
 * layout tables describe the columns; EscreveArquivoCitibank fills them by field name, one line
 * per item, and sums the same cents it writes, so the closing total agrees with the lines.
 * PosicoesValoresCitibank takes its positions from those tables, so a moved amount field is
 * followed without a second edit. The document key is tested twice through
 * DocumentoEmpresaCitibank: ValidaItem logs a bad key, while the writing loop throws.
 */
#include "banking/remittance/remessa_citibank.h"

#include "banking/chave_citibank.h"
#include "banking/remittance/cnab240_registros.h"
#include "banking/remittance/texto_remessa.h"
#include "frame/rotinas.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/records/record_file.h"

namespace orbek::citibank {

namespace rec = records;

namespace mensagens {
const char* const FilialDestino =
    "Na Modalidade (Cheque Administrativo) deve ser informado a \"Filial de Destino\"!";
// The limit quoted here is repeated in the ErroCampo text of EscreveArquivoCitibank; change both
// together. The field itself has 15 columns (26-40), one more than the longest key.
std::string ChaveCitibank(const std::string& Chave) {
    return "A chave " + Chave + " não cabe no número do documento do arquivo do Citibank (até 14 dígitos)!";
}
} // namespace mensagens

namespace {
// Fields are found by these texts, so the table and the code that fills or locates a field must
// share one spelling. The two counts need different names for the same reason, while "Brancos" and
// "Zeros" may repeat because no code addresses them by name.
constexpr const char* ValorPagamento = "Valor do pagamento";
constexpr const char* TotalPago = "Total pago";
constexpr const char* QtdePagamentos = "Quantidade de pagamentos";
constexpr const char* QtdePagamentosRepetida = "Quantidade de pagamentos (repetida)";
} // namespace

// Positions count from 1 and include both ends; the fields follow each other without gap or
// overlap from 1 to 600, so widening one means moving all after it. Fields with a constant, blanks
// or zeros are not set by the writer. The amount has 15 columns and is in cents: 1234.56 goes in
// as 123456.
const rec::Registro& TabelaPagamentoCitibank() {
    // Built on the first call and kept for the life of the program, so the Linha objects and the
    // references to its fields can rely on it.
    static const rec::Registro t{"PAY", 600, {
        {1, 3, 'X', "Tipo de registro", rec::constante("PAY")},
        {4, 6, '9', "Código da transação", rec::constante("076")},
        {7, 16, '9', "Conta da empresa", rec::primeiros(10)},
        {17, 22, '9', "Data do pagamento", rec::data("YYMMDD")},
        {23, 25, '9', "Código de compensação", rec::primeiros(3)},
        {26, 40, '9', "Número do documento da empresa"},
        {41, 48, '9', "Sequência", rec::inteiro()},
        {49, 62, '9', "Inscrição do favorecido", rec::soDigitos() | rec::primeiros(14)},
        {63, 65, 'X', "Moeda", rec::constante("BRL")},
        {66, 75, 'X', "Brancos", rec::brancos()},
        {76, 90, '9', ValorPagamento, rec::emCentavos()},
        {91, 96, '9', "Zeros", rec::zeros()},
        {97, 156, 'X', "Brancos", rec::brancos()},
        {157, 162, '9', "Zeros", rec::zeros()},
        {163, 164, '9', "Tipo de documento"},
        {165, 166, '9', "Constante 01", rec::constante("01")},
        {167, 246, 'X', "Nome do favorecido", rec::primeiros(80) | rec::maiusculas() | rec::semAcentos()},
        {247, 276, 'X', "Endereço do favorecido", rec::primeiros(30) | rec::maiusculas() | rec::semAcentos()},
        {277, 291, 'X', "Cidade do favorecido", rec::primeiros(15) | rec::maiusculas() | rec::semAcentos()},
        {292, 293, 'X', "UF do favorecido", rec::primeiros(2) | rec::maiusculas() | rec::semAcentos()},
        {294, 301, '9', "CEP do favorecido"},
        {302, 312, '9', "Zeros", rec::zeros()},
        {313, 315, '9', "Banco do favorecido", rec::primeiros(3)},
        {316, 319, '9', "Agência do favorecido", rec::primeiros(4)},
        {320, 323, 'X', "Brancos", rec::brancos()},
        {324, 338, '9', "Conta do favorecido", rec::primeiros(15)},
        {339, 339, 'X', "Brancos", rec::brancos()},
        {340, 341, '9', "Constante 01 (conta)", rec::constante("01")},
        {342, 388, 'X', "Brancos", rec::brancos()},
        {389, 433, '9', "Zeros", rec::zeros()},
        {434, 443, '9', "Conta Citibank do favorecido", rec::primeiros(10)},
        {444, 445, '9', "Indicador de conta Citibank"},
        {446, 448, '9', "Filial de destino", rec::primeiros(3)},
        {449, 498, '9', "Linha digitável", rec::primeiros(50)},
        {499, 600, 'X', "Brancos", rec::brancos()},
    }};
    return t;
}

// Its fields cover 1 to 100 without gaps. The payment count appears twice, at 4-18 and 49-63, and
// both are filled from one value.
const rec::Registro& TabelaTrailerCitibank() {
    static const rec::Registro t{"TRL", 100, {
        {1, 3, 'X', "Tipo de registro", rec::constante("TRL")},
        {4, 18, '9', QtdePagamentos, rec::primeiros(15)},
        {19, 33, '9', TotalPago, rec::emCentavos()},
        {34, 48, '9', "Zeros", rec::zeros()},
        {49, 63, '9', QtdePagamentosRepetida, rec::primeiros(15)},
        {64, 100, 'X', "Brancos", rec::brancos()},
    }};
    return t;
}

// Reads the row Q_Arquivo stands on and does not move it. The two checks are independent, so one
// item can log both messages.
void EscritorCitibank::ValidaItem(ExecucaoRemessa& Execucao) {
    const db::DataSet& q = Execucao.Tela().Q_Arquivo();
    const auto falha = [&](const std::string& m) {
        Execucao.RegistraLogRemessa(m, q.FieldByName("CODIGO_FORNECEDOR").asFloat(),
                                    q.FieldByName("SEQUENCIAL_TITULO_PAGAR").asFloat());
    };
    if (cnab240::ColunaAparada(q, "TIPO") == "D" && cnab240::ColunaAparada(q, "MODALIDADE_PAGAMENTO") == "073" &&
        cnab240::ColunaAparada(q, "CODIGO_FILIAL").empty())
        falha(mensagens::FilialDestino);
    // Uses the same key and the same transfer flag (TIPO "T") as the writing loop, so what passes
    // here does not raise the key error there.
    const std::string chave = cnab240::ColunaAparada(q, "SEQUENCIAL_ITEM_PAGAMENTO");
    if (!DocumentoEmpresaCitibank(chave, cnab240::ColunaAparada(q, "TIPO") == "T")) falha(mensagens::ChaveCitibank(chave));
}

// Walks Itens from its first row and leaves it at the end; Pagamento and Parametro are read once,
// on their current row. An item that cannot be written stops the walk with an exception, after the
// earlier rows have already been passed to Arquivo.
TotaisCitibank EscreveArquivoCitibank(rec::ArquivoRegistros& Arquivo, const db::DataSet& Pagamento,
                                      const db::DataSet& Parametro, db::DataSet& Itens) {
    const std::string conta = cnab240::TextoColuna(Parametro, "NUMERO_CONTA");
    const db::DateTime dataPagamento = Pagamento.FieldByName("DATA_PAGAMENTO").asDateTime();
    TotaisCitibank t;
    std::string quantidade;
    std::int64_t sequencia = 1;
    for (Itens.First(); !Itens.Eof(); Itens.Next()) {
        // The trailer's count comes from the rows' QTD_PAGAMENTOS, not from t.Detalhes. The first
        // value that is not empty is kept, and later rows are no longer asked.
        if (quantidade.empty()) quantidade = cnab240::TextoColuna(Itens, "QTD_PAGAMENTOS");
        // Raised before use from a start of 1, so the first item carries 2 and the third carries
        // 4.
        ++sequencia;
        // Whole cents keep the sum exact. This one value goes into both the record and the total:
        // items of 10.50 and 3.25 are written as 1050 and 325 and add up to 1375.
        const std::int64_t bruto = cnab240::CentavosColuna(Itens, "VALOR_BRUTO");
        // The modality's favoured party when it names one, else the supplier: never a blank name.
        const bool favorecido = !cnab240::ColunaAparada(Itens, "RAZAO_SOCIAL_FAVORECIDO").empty();
        // Name and registration are chosen separately: a favoured party with a name but no CNPJ
        // keeps its name and gets the supplier's CGC.
        std::string inscricao = favorecido ? cnab240::ColunaAparada(Itens, "CNPJ_FAVORECIDO") : std::string();
        if (inscricao.empty()) inscricao = cnab240::ColunaAparada(Itens, "CGC_FORNECEDOR");
        // A payee banking at Citibank is paid into its Citibank account, not by interbank transfer.
        const bool citibank = cnab240::ColunaAparada(Itens, "CODIGO_BANCO_FORNECEDOR") == "745";
        const std::string contaFavorecido = cnab240::TextoColuna(Itens, "CONTA_CORRENTE");
        // The key the return comes back with; a transfer's marked apart from the item of its number.
        const std::string chave = cnab240::ColunaAparada(Itens, "SEQUENCIAL_ITEM_PAGAMENTO");
        const auto documento = DocumentoEmpresaCitibank(chave, cnab240::ColunaAparada(Itens, "TIPO") == "T");
        // Without a document number the payment could not be matched to its return, so the file is
        // not continued. The name and the columns 26-40 repeat the table's entry and must move
        // with it.
        if (!documento)
            throw rec::ErroCampo(cnab240::ContextoItem(Itens), TabelaPagamentoCitibank().nome(), 26, 40,
                                 "Número do documento da empresa", "a chave " + chave + " não tem de 1 a 14 dígitos");

        // A new line for each row, so a field left unset for this payee cannot keep the previous
        // payee's value.
        rec::Linha l(TabelaPagamentoCitibank());
        l.poe("Conta da empresa", conta)
            .poe("Data do pagamento", dataPagamento)
            .poe("Código de compensação", cnab240::TextoColuna(Itens, "CODIGO_COMPENSACAO"))
            .poe("Número do documento da empresa", *documento)
            .poe("Sequência", sequencia)
            .poe("Inscrição do favorecido", inscricao)
            .poe(ValorPagamento, rec::Centavos{bruto})
            .poe("Tipo de documento", cnab240::ColunaAparada(Itens, "TIPO_DOCUMENTO"))
            .poe("Nome do favorecido",
                 cnab240::TextoColuna(Itens, favorecido ? "RAZAO_SOCIAL_FAVORECIDO" : "RAZAO_SOCIAL_FORNECEDOR"))
            .poe("Endereço do favorecido", cnab240::TextoColuna(Itens, "ENDERECO_FORNECEDOR"))
            .poe("Cidade do favorecido", cnab240::TextoColuna(Itens, "CIDADE_FORNECEDOR"))
            .poe("UF do favorecido", cnab240::TextoColuna(Itens, "UF_FORNECEDOR"))
            .poe("CEP do favorecido", Numero8Digitos(cnab240::TextoColuna(Itens, "CEP_FORNECEDOR")))
            .poe("Indicador de conta Citibank", citibank ? "01" : "00")
            .poe("Filial de destino", cnab240::TextoColuna(Itens, "CODIGO_FILIAL"))
            .poe("Linha digitável", cnab240::TextoColuna(Itens, "LINHA_DIGITAVEL_BOLETO"));
        // Only one set of account fields is filled, in step with the indicator above: "01" with
        // the ten-digit Citibank account, "00" with bank, branch and account. Both sets take the
        // account from CONTA_CORRENTE.
        if (citibank) {
            l.poe("Conta Citibank do favorecido", contaFavorecido);
        } else {
            l.poe("Banco do favorecido", cnab240::TextoColuna(Itens, "CODIGO_BANCO_FORNECEDOR"))
                .poe("Agência do favorecido", cnab240::TextoColuna(Itens, "CODIGO_AGENCIA_FORNECEDOR"))
                .poe("Conta do favorecido", contaFavorecido);
        }
        Arquivo.escreve(l.monta(cnab240::ContextoItem(Itens)));
        // Counted and summed only once the record has been handed over, so the totals cover
        // written items alone.
        ++t.Detalhes;
        t.Centavos += bruto;
    }

    // Written after the loop because it needs the finished sum. It is also written when Itens has
    // no rows, with a total of 0.
    rec::Linha trl(TabelaTrailerCitibank());
    trl.poe(QtdePagamentos, quantidade)
        .poe(TotalPago, rec::Centavos{t.Centavos})
        .poe(QtdePagamentosRepetida, quantidade);
    Arquivo.escreve(trl.monta("Arquivo"));
    return t;
}

// A record is recognised by the text at column 1, "PAY" or "TRL", and the amount is then read
// between the start and end of its table field.
PosicoesValoresRemessa PosicoesValoresCitibank() {
    PosicoesValoresRemessa p;
    const rec::Campo& valor = TabelaPagamentoCitibank().campo(ValorPagamento);
    p.Pagamentos.push_back(ValorNoRegistro{{{1, "PAY"}}, valor.inicio, valor.fim});
    const rec::Campo& total = TabelaTrailerCitibank().campo(TotalPago);
    p.TotaisArquivo.push_back(ValorNoRegistro{{{1, "TRL"}}, total.inicio, total.fim});
    return p;
}

void EscritorCitibank::EscreveRegistros(ExecucaoRemessa& Execucao) {
    TF_Enviar_Pagamento_Banco& tela = Execucao.Tela();
    const TotaisCitibank t =
        EscreveArquivoCitibank(Execucao.ArquivoRemessa(), tela.Q_Pagamento(), tela.Q_Parametro(), tela.Q_Arquivo());
    // Hands the run what was really written, the cents turned back into money: 137550 becomes
    // 1375.50.
    Execucao.QtdeDetalhes = static_cast<double>(t.Detalhes);
    Execucao.Senha().TotalGerado = static_cast<double>(t.Centavos) / 100.0;
}

} // namespace orbek::citibank
