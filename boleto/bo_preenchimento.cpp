#include "boleto/bo_preenchimento.h"

#include "boleto/bo_modelo.h"
#include "frame/rotinas.h"
#include "frame/u_orbek_arquivos.h"
#include "platform/db/errors.h"

#include <charconv>

namespace orbek {

namespace {

QDateTime dataHoraBoleto(const db::Value& v)
{
    if (v.isNullOrEmpty())
        return {};
    int a, m, d, h, n, s, ms;
    v.toDateTime().decode(a, m, d, h, n, s, ms);
    return QDateTime(QDate(a, m, d), QTime(h, n, s, ms));
}

// The assignor code read as a whole number and written with Digitos leading zeros.
std::string codigoCedente(const LinhaBoleto& t, const char* coluna, std::size_t Digitos)
{
    const std::string texto = AparaTexto(TextoColuna(t, coluna));
    unsigned long long n = 0;
    const auto r = std::from_chars(texto.data(), texto.data() + texto.size(), n);
    if (texto.empty() || r.ec != std::errc() || r.ptr != texto.data() + texto.size())
        throw Refusal("O código cedente '" + texto + "' da conta corrente " + TextoColuna(t, "CONTA_CORRENTE_DEFAULT") +
                          "-" + TextoColuna(t, "DIGITO_CONTA_CORRENTE_DEFAULT") +
                          " não é numérico. Corrija o cadastro da conta antes de emitir o boleto.",
                      Refusal::Kind::Warning);
    return PreencheZeros(std::to_string(n), static_cast<int>(Digitos));
}

} // namespace

std::string CarteiraBoleto(const LinhaBoleto& t, const std::string& MetodoFaturamento)
{
    const int banco = static_cast<int>(NumeroColuna(t, "CODIGO_BANCO"));
    const std::string impressao = TextoColuna(t, "CARTEIRA_IMPRESSAO");
    const bool registrada = NumeroColuna(t, "COBRANCA_REGISTRADA") == 1;
    if (banco == 741)
        return "19";
    if (!impressao.empty()) {
        if (banco == 399 && NumeroColuna(t, "TIPO_COBRANCA_CARTEIRA") == 0)
            return registrada ? "CSB" : "CNR";
        return impressao;
    }
    if (banco == 453)
        return "CS-46";
    if (banco == 422 && MetodoFaturamento == "METODO_H")
        return "02";
    if (banco == 399)
        return registrada ? "CSB" : "CNR";
    return TextoColuna(t, "CARTEIRA");
}

std::string DadosAgenciaBoleto(const LinhaBoleto& ag)
{
    std::string r = TextoColuna(ag, "CODIGO_AGENCIA_DEFAULT");
    for (const char* c : {"DIGITO_AGENCIA_DEFAULT", "CODIGO_AGENCIA_CORRESPONDENTE", "DIGITO_AGENCIA_CORRESPONDENTE",
                          "NUMERO_CONTA_CORRESPONDENTE", "DIGITO_CONTA_CORRESPONDENTE"})
        r += "|" + TextoColuna(ag, c);
    return r;
}

ResultadoPreenchimento PreencheBoleto(TboTitulo& Boleto, const ContextoBoleto& c, db::Database* Conexao)
{
    const LinhaBoleto& t = c.Titulo;
    ResultadoPreenchimento r;
    // Every value starts from the blank boleto: a title that does not assign one leaves it empty.
    Boleto.Assign(TboTitulo());

    const int banco = static_cast<int>(NumeroColuna(t, "CODIGO_BANCO"));
    const bool opcao2 = c.OpcaoValor == 2;
    TboCedente& ced = Boleto.Cedente;
    TboContaBancaria& conta = ced.ContaBancaria;

    // 1-2
    const std::string local = TextoColuna(t, "LOCAL_PAGAMENTO");
    Boleto.LocalPagamento = !local.empty() ? local
                            : banco == 341 ? "APÓS O VENCIMENTO PAGUE SOMENTE NO ITAÚ"
                                           : TextoColuna(t, "CIDADE");
    ced.LinhaDigitavelRecibPagador = TextoColuna(t, "LINHA_DIGITAVEL_RECIB_PAGADOR");
    Boleto.DataVencimento = dataHoraBoleto(ValorColuna(t, "DATA_VENCIMENTO"));
    Boleto.DataJuliana = TextoColuna(t, "VENCIMENTO_JULIANO");
    Boleto.Parcela = TextoColuna(t, "PARCELA");
    Boleto.TipoIdentificadorBoleto = static_cast<int>(NumeroColuna(t, "TIPO_IDENTIFICADOR_BOLETO"));
    Boleto.CobrancaRegistrada = static_cast<int>(NumeroColuna(t, "COBRANCA_REGISTRADA"));
    // 3
    conta.Banco.SetCodigo(banco == 107 || banco == 741 ? std::string("237") : std::to_string(banco));
    // 4
    const std::string nomeCedente = TextoColuna(t, "NOME_CEDENTE");
    ced.Nome = !nomeCedente.empty() ? nomeCedente : TextoColuna(c.DadosCedente, "CEDENTE");
    if (banco == 604 && !c.ImpressaoDireta)
        ced.Nome = TextoColuna(t, "NOME_BENEFICIARIO");
    if (NumeroColuna(t, "IMPRIME_ENDERECO_CEDENTE") == 1)
        ced.EnderecoCedente = TextoColuna(t, "ENDERECO_CEDENTE");
    // 5
    ced.IdentificacaoEmpresa = TextoColuna(t, "IDENTIFICACAO_EMPRESA_COBRANCA");
    ced.CodigoEmpresaBanco = TextoColuna(t, "CODIGO_EMPRESA_BANCO");
    // 6: bank 1 keeps CODIGO_EMPRESA_BANCO as its agreement, like every bank but 707 and 224.
    const std::string codigo = AparaTexto(TextoColuna(t, "CODIGO_CEDENTE"));
    if (c.ImpressaoDireta || (banco != 707 && banco != 224)) {
        const bool sete = !c.ImpressaoDireta && banco == 33 && ContarCaracteres(codigo) <= 7;
        ced.CodigoCedente = codigoCedente(t, "CODIGO_CEDENTE", sete ? 7 : 9);
        ced.DigitoCodigoCedente = TextoColuna(t, "DIGITO_CEDENTE");
        ced.CodigoConvenio = TextoColuna(t, "CODIGO_EMPRESA_BANCO");
    } else if (banco == 707) {
        ced.CodigoCedente = codigoCedente(t, "CODIGO_CEDENTE_DAYCOVAL", 9);
        ced.DigitoCodigoCedente = TextoColuna(t, "DIGITO_CEDENTE_DAYCOVAL");
        ced.CodigoConvenio = TextoColuna(t, "OPERACAO_DAYCOVAL");
    } else {
        ced.CodigoCedente = codigoCedente(t, "CODIGO_CEDENTE", 9);
        ced.DigitoCodigoCedente = TextoColuna(t, "DIGITO_CEDENTE");
        ced.CodigoConvenio = TextoColuna(t, "OPERACAO_DAYCOVAL");
    }
    // 7
    ced.Cedente7posicoes = !c.ImpressaoDireta && banco == 104 && ContarCaracteres(codigo) == 7;
    // 8
    conta.NumeroConta = TextoColuna(t, "CONTA_CORRENTE_DEFAULT");
    conta.DigitoConta = TextoColuna(t, "DIGITO_CONTA_CORRENTE_DEFAULT");
    conta.TipoConta = TextoColuna(t, "TIPO_CONTA");
    const db::Value& correspondente = ValorColuna(t, "BANCO_CORRESPONDENTE");
    conta.BancoCorrespondente = correspondente.isNullOrEmpty() ? std::string() : correspondente.toString();
    conta.UsoBanco = TextoColuna(t, "USO_BANCO_COBRANCA");
    conta.ImprimirDigitoBoleto = static_cast<int>(NumeroColuna(t, "IMPRIME_DIGITO_VERIFICADOR"));
    conta.CIP = TextoColuna(t, "CIP");
    conta.NossoNumeroRegraPadrao = static_cast<int>(NumeroColuna(t, "NOSSO_NUMERO_REGRA_PADRAO"));
    const std::string responsabilidade = TextoColuna(t, "BOLETO_RESPONSABILIDADE");
    conta.BoletoResponsabilidade = responsabilidade.empty() ? "B" : responsabilidade;
    // 9
    Boleto.AceiteDocumento =
        TextoColuna(t, "ACEITE_COBRANCA") == "S" ? TAceiteDocumento::adSim : TAceiteDocumento::adNao;
    // 10-13
    if (banco == 246 || banco == 643)
        ced.CodigoConvenio = TextoColuna(t, "CODIGO_CONVENIO_PAGAMENTO");
    if (banco == 453) {
        const std::string id = TextoColuna(t, "IDENTIFICACAO_EMPRESA_COBRANCA");
        const auto trecho = [&](std::size_t de, std::size_t n) { return de < id.size() ? id.substr(de, n) : std::string(); };
        conta.TipoContrato = trecho(4, 2);
        conta.NumeroContrato = trecho(6, 7);
        conta.DigitoContrato = trecho(13, 1);
    }
    if (conta.BancoCorrespondente == "320") {
        ced.RazaoSocial = TextoColuna(c.DadosCedente, "CEDENTE");
        ced.NumeroCPFCGC = Numero15Digitos(TextoColuna(c.DadosCedente, "CGC"));
        ced.Endereco.Rua = TextoColuna(c.DadosCedente, "ENDERECO");
        ced.Endereco.CEP = TextoColuna(c.DadosCedente, "CEP");
        ced.Endereco.Bairro = TextoColuna(c.DadosCedente, "BAIRRO");
        ced.Endereco.Cidade = TextoColuna(c.DadosCedente, "CIDADE");
        ced.Endereco.Estado = TextoColuna(c.DadosCedente, "ESTADO");
    }
    if (conta.Banco.Codigo() == "399" && NumeroColuna(t, "COBRANCA_REGISTRADA") == 0) {
        ced.Endereco.Rua = TextoColuna(t, "ENDERECO_CEDENTE");
        ced.Endereco.Complemento = TextoColuna(t, "COMPLEMENTO_CEDENTE");
    }
    // 14
    const LinhaBoleto& ag = c.AgenciaBoleto;
    conta.CodigoAgencia = TextoColuna(ag, "CODIGO_AGENCIA_DEFAULT");
    conta.DigitoAgencia = TextoColuna(ag, "DIGITO_AGENCIA_DEFAULT");
    conta.CodigoAgenciaCorrespondente = TextoColuna(ag, "CODIGO_AGENCIA_CORRESPONDENTE");
    conta.DigitoAgenciaCorrespondente = TextoColuna(ag, "DIGITO_AGENCIA_CORRESPONDENTE");
    conta.NumeroContaCorrespondente = TextoColuna(ag, "NUMERO_CONTA_CORRESPONDENTE");
    conta.DigitoContaCorrespondente = TextoColuna(ag, "DIGITO_CONTA_CORRESPONDENTE");
    conta.PostoAgencia = TextoColuna(ag, "POSTO_AGENCIA");
    r.PostoAgencia = conta.PostoAgencia;
    r.DadosAgenciaBoleto = DadosAgenciaBoleto(ag);
    // 15
    Boleto.DataDocumento = dataHoraBoleto(ValorColuna(t, "DATA_EMISSAO"));
    Boleto.NumeroDocumento = NomeArquivoValido(TextoColuna(t, "NUMERO_TITULO"));
    Boleto.DataProcessamento = c.DataProcessamento;
    Boleto.NossoNumero = c.NossoNumero;
    // 16-19
    Boleto.Carteira = CarteiraBoleto(t, c.MetodoFaturamento);
    const double valor = NumeroColuna(t, "VALOR");
    Boleto.ValorDocumento = valor;
    if (!opcao2) {
        const std::string& m = c.MetodoFaturamento;
        if (m == "METODO_C" || m == "METODO_H" || m == "METODO_E") {
            Boleto.ValorAbatimento = NumeroColuna(t, "VALOR_DESCONTO");
            if (m == "METODO_E")
                Boleto.DataAbatimento = dataHoraBoleto(ValorColuna(t, "DATA_DESCONTO"));
        } else {
            Boleto.DataDesconto = dataHoraBoleto(ValorColuna(t, "DATA_DESCONTO"));
            Boleto.ValorDesconto = NumeroColuna(t, "VALOR_DESCONTO");
        }
        const double mora = NumeroColuna(t, "MORA_DIARIA");
        Boleto.ValorMoraJuros = c.CalculoMora == "METODO_C" ? mora / 100 * valor : mora;
    }
    // 20
    r.Observacao = c.ObservacaoModelo.empty()
                       ? ObservacaoBoleto()
                       : SubstituiObservacao(c.ObservacaoModelo, t, c.GerarObsPadraoVariaveis, c.OpcaoValor, Conexao);
    const bool observacaoAdicionada = !c.ObservacaoModelo.empty();
    InstrucoesObservacao(Boleto, t, r.Observacao, c.GerarObsPadraoVariaveis, observacaoAdicionada);
    const std::string especie = AparaTexto(TextoColuna(t, "ESPECIE_BOLETO"));
    if (especie == "DM")
        Boleto.EspecieDocumento = TEspecieDocumento::edDuplicataMercantil;
    else if (especie == "DMI")
        Boleto.EspecieDocumento = TEspecieDocumento::edDuplicataMercantialIndicacao;
    RegraInstrucoes regra;
    regra.MetodoFaturamento = c.MetodoFaturamento;
    regra.OpcaoValor = c.OpcaoValor;
    regra.CgcCedente = TextoColuna(c.DadosCedente, "CGC");
    regra.ImpressaoDireta = c.ImpressaoDireta && !c.ProtestoMetodoB;
    InstrucoesMetodo(Boleto, t, regra, r.Observacao, observacaoAdicionada);
    // 21
    TboPessoa& sac = Boleto.Sacado;
    sac.Nome = TextoColuna(t, "NOME_CLIENTE");
    if (TextoColuna(t, "TIPO_INSCRICAO") == "F") {
        sac.TipoInscricao = TTipoInscricao::tiPessoaFisica;
        sac.NumeroCPFCGC = TextoColuna(t, "CNPJ_CLIENTE");
    } else {
        sac.TipoInscricao = TTipoInscricao::tiPessoaJuridica;
        sac.NumeroCPFCGC = Numero15Digitos(TextoColuna(t, "CNPJ_CLIENTE"));
    }
    sac.Endereco.Rua = TextoColuna(t, "ENDERECO");
    sac.Endereco.CEP = TextoColuna(t, "CEP");
    sac.Endereco.Bairro = TextoColuna(t, "BAIRRO");
    sac.Endereco.Cidade = TextoColuna(t, "CIDADE");
    sac.Endereco.Estado = TextoColuna(t, "UF");
    // 22
    Boleto.DescontoAbatimento =
        NumeroColuna(c.Parametros, "DESCONTO_ABATIMENTO_BOLETO") == 1 && !r.Observacao.ObservacaoValorAbatimento
            ? NumeroColuna(t, "DESCONTO_ABATIMENTO")
            : 0.0;
    // 23
    if ((!conta.BancoCorrespondente.empty() && conta.BancoCorrespondente != "0") ||
        NumeroColuna(t, "IMPRIME_SACADOR_AVALISTA") == 1) {
        Boleto.SacadoAvalista.Nome = TextoColuna(t, "SACADOR_AVALISTA");
        Boleto.SacadoAvalista.NumeroCPFCGC = Numero15Digitos(TextoColuna(t, "SACADOR_AVALISTA_CNPJ"));
    }
    // 24
    if (!c.ParametrosFinanceiro.empty())
        Boleto.ImprimeComprovanteEntrega = NumeroColuna(c.ParametrosFinanceiro, "IMPRIME_COMPROVANTE_ENTREGA") == 1
                                               ? TImprimeComprovanteEntrega::aSim
                                               : TImprimeComprovanteEntrega::aNao;
    return r;
}

} // namespace orbek
