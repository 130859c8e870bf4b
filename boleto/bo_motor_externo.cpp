#include "boleto/bo_motor_externo.h"

#include "boleto/bo_instrucoes.h"
#include "frame/u_orbek_arquivos.h"
#include "platform/db/errors.h"

#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace orbek {

namespace {

MotorBoletoExterno* motorRegistrado = nullptr;

std::string ambienteMotor(const char* Nome)
{
    const char* v = std::getenv(Nome);
    return v ? std::string(v) : std::string();
}

std::string aparadoMotor(const std::string& t)
{
    const auto i = t.find_first_not_of(" \t\r\n");
    if (i == std::string::npos)
        return {};
    return t.substr(i, t.find_last_not_of(" \t\r\n") - i + 1);
}

std::string dataTextoMotor(const db::Value& v)
{
    if (v.isNullOrEmpty())
        return {};
    const db::DateTime d = v.toDateTime();
    char texto[16];
    std::snprintf(texto, sizeof texto, "%02d/%02d/%04d", d.day(), d.month(), d.year());
    return texto;
}

} // namespace

AjustesMotorBoleto AjustesMotorBoletoInstalacao()
{
    return {ambienteMotor("ORBEK_MOTOR_BOLETO_SMTP_USUARIO"), ambienteMotor("ORBEK_MOTOR_BOLETO_SMTP_SENHA"),
            ambienteMotor("ORBEK_MOTOR_BOLETO_URL_IMAGENS"), ambienteMotor("ORBEK_MOTOR_BOLETO_URL_LOGOTIPO")};
}

void RegistraMotorBoletoExterno(MotorBoletoExterno* Motor) { motorRegistrado = Motor; }

MotorBoletoExterno* MotorBoletoExternoRegistrado() { return motorRegistrado; }

std::string HtmlBoletoBanco(db::Database& Conexao, double Banco)
{
    db::Result r = Conexao.execute("select html_boleto_cobrebemx from orbek_fin.banco where codigo_banco = $1", {Banco});
    if (PQntuples(r.get()) == 0 || PQgetisnull(r.get(), 0, 0))
        return {};
    return PQgetvalue(r.get(), 0, 0);
}

ContaMotorBoleto ConfiguraCobreBemX(const ContextoBoleto& c, const std::string& HtmlBanco, const AjustesMotorBoleto& Ajustes)
{
    std::string pasta = TextoColuna(c.ParametrosFinanceiro, "CAMINHO_IMAGENS_COBREBEMX");
    if (aparadoMotor(pasta).empty())
        throw Refusal("É necessário informar o caminho das imagens nos Parâmetros Financeiro!");
    const LinhaBoleto& t = c.Titulo;
    ContaMotorBoleto conta;
    conta.CodigoAgencia = TextoColuna(c.AgenciaBoleto, "CODIGO_AGENCIA_DEFAULT");
    const std::string digito = aparadoMotor(TextoColuna(c.AgenciaBoleto, "DIGITO_AGENCIA_DEFAULT"));
    if (!digito.empty())
        conta.CodigoAgencia += "-" + TextoColuna(c.AgenciaBoleto, "DIGITO_AGENCIA_DEFAULT");
    conta.NumeroContaCorrente =
        TextoColuna(t, "CONTA_CORRENTE_DEFAULT") + "-" + TextoColuna(t, "DIGITO_CONTA_CORRENTE_DEFAULT");
    conta.CodigoCedente = aparadoMotor(TextoColuna(t, "CODIGO_CEDENTE_FORMATADO"));
    auto& email = conta.PadroesBoletoEmail;
    email.Usuario = Ajustes.Usuario;
    email.Senha = Ajustes.Senha;
    email.URLImagensCodigoBarras = Ajustes.URLImagensCodigoBarras;
    email.URLLogotipo = Ajustes.URLLogotipo;
    email.EmailFromEndereco = TextoColuna(t, "EMAIL_FINANCEIRO");
    email.EmailFromNome = TextoColuna(t, "NOME_EMPRESA");
    // The folder ends with its separator: the one it already uses, "\" for a folder without any.
    if (pasta.back() != '\\' && pasta.back() != '/')
        pasta += pasta.find('/') != std::string::npos && pasta.find('\\') == std::string::npos ? "/" : "\\";
    auto& impresso = conta.PadroesBoletoImpresso;
    impresso.CaminhoImagensCodigoBarras = pasta;
    impresso.ArquivoLogotipo = pasta + "BannerCBX.gif";
    if (!HtmlBanco.empty()) {
        impresso.LayoutBoleto = "PadraoReciboPersonalizado";
        impresso.HTMLReciboPersonalizado = HtmlBanco;
    } else {
        impresso.LayoutBoleto = "CarnetReciboTopo";
    }
    return conta;
}

DocumentoMotorBoleto PreencheDocumentoCobreBemX(const ContextoBoleto& c, const std::string& CalculoMulta,
                                                const std::string& MascaraNossoNumero, db::Database* Conexao)
{
    const LinhaBoleto& t = c.Titulo;
    DocumentoMotorBoleto d;
    d.NumeroDocumento = NomeArquivoValido(TextoColuna(t, "NUMERO_DOCUMENTO"));
    d.NomeSacado = TextoColuna(t, "NOME_CLIENTE");
    if (TextoColuna(t, "TIPO_INSCRICAO") == "F")
        d.CPFSacado = TextoColuna(t, "CNPJ_CLIENTE");
    else
        d.CNPJSacado = TextoColuna(t, "CNPJ_CLIENTE");
    d.EnderecoSacado = TextoColuna(t, "ENDERECO");
    d.BairroSacado = TextoColuna(t, "BAIRRO");
    d.CidadeSacado = TextoColuna(t, "CIDADE");
    d.EstadoSacado = TextoColuna(t, "UF");
    d.CepSacado = TextoColuna(t, "CEP");
    const std::string hoje = c.DataProcessamento.toString("dd/MM/yyyy").toStdString();
    d.DataDocumento = hoje;
    d.DataProcessamento = hoje;
    d.DataVencimento = dataTextoMotor(ValorColuna(t, "DATA_VENCIMENTO"));
    d.ValorDocumento = NumeroColuna(t, "VALOR");
    if (c.CalculoMora == "METODO_C")
        d.PercentualJurosDiaAtraso = NumeroColuna(t, "MORA_DIARIA");
    else
        d.ValorJurosDiaAtraso = NumeroColuna(t, "MORA_DIARIA");
    if (CalculoMulta == "METODO_A")
        d.PercentualMultaAtraso = NumeroColuna(t, "MULTA");
    else
        d.valorMultaAtraso = NumeroColuna(t, "MULTA");
    // The observation first: its abatement value decides the discount.
    ObservacaoBoleto obs;
    if (!c.ObservacaoModelo.empty())
        obs = SubstituiObservacao(c.ObservacaoModelo, t, c.GerarObsPadraoVariaveis, 0, Conexao);
    d.InstrucoesCaixa = obs.Texto;
    d.ValorDesconto = NumeroColuna(c.Parametros, "DESCONTO_ABATIMENTO_BOLETO") == 1 && !obs.ObservacaoValorAbatimento
                          ? NumeroColuna(t, "DESCONTO_ABATIMENTO")
                          : 0;
    d.EnderecosEmailSacado.emplace_back(d.NomeSacado, "");
    d.NossoNumero = c.NossoNumero;
    if (!d.NossoNumero.empty() && d.NossoNumero.size() < MascaraNossoNumero.size() + 1)
        d.CalculaDacNossoNumero = true;
    bool valido = !d.NossoNumero.empty() && d.NossoNumero.find_first_not_of("0123456789") == std::string::npos &&
                  d.NossoNumero.find_first_not_of('0') != std::string::npos;
    if (!valido)
        throw Refusal("Nosso Número em branco ou Inválido (" + d.NossoNumero + ")");
    return d;
}

void ImprimeBoletoCobreBemX(MotorBoletoExterno& Motor, ContextoBoleto Contexto, const std::string& CalculoMulta,
                            const AjustesMotorBoleto& Ajustes, db::Database& Conexao)
{
    const double banco = NumeroColuna(Contexto.Titulo, "CODIGO_BANCO");
    if (banco == 104 && !Contexto.NossoNumero.empty())
        Contexto.NossoNumero.erase(0, 1);
    const ContaMotorBoleto conta = ConfiguraCobreBemX(Contexto, HtmlBoletoBanco(Conexao, banco), Ajustes);
    const DocumentoMotorBoleto documento =
        PreencheDocumentoCobreBemX(Contexto, CalculoMulta, Motor.MascaraNossoNumero(), &Conexao);
    Motor.Configura(conta);
    Motor.LimpaDocumentos();
    Motor.AdicionaDocumento(documento);
    Motor.ImprimeBoletosSemPreview();
}

} // namespace orbek
