#pragma once
// The outside boleto engine of accounts flagged UTILIZA_COBREBEMX: the account set-up, one
// collection document per title and the print without preview, behind a small interface. No such
// engine is on this platform: the production run prints these accounts through our own set when
// their bank has a rule class (docs/boleto-producao.md) and uses a registered engine only for a
// bank without one. What an engine receives is composed here from the run's rows.
#include "boleto/bo_preenchimento.h"
#include "platform/db/db.h"

#include <string>
#include <utility>
#include <vector>

namespace orbek {

// Installation settings of the engine's e-mail defaults (no built-in values): the environment
// variables ORBEK_MOTOR_BOLETO_SMTP_USUARIO, ORBEK_MOTOR_BOLETO_SMTP_SENHA,
// ORBEK_MOTOR_BOLETO_URL_IMAGENS and ORBEK_MOTOR_BOLETO_URL_LOGOTIPO.
struct AjustesMotorBoleto {
    std::string Usuario;
    std::string Senha;
    std::string URLImagensCodigoBarras;
    std::string URLLogotipo;
};
AjustesMotorBoleto AjustesMotorBoletoInstalacao();

// The account object (ConfiguraCobreBemX).
struct ContaMotorBoleto {
    std::string CodigoAgencia;
    std::string NumeroContaCorrente;
    std::string CodigoCedente;
    std::string InicioNossoNumero = "1";
    std::string FimNossoNumero = "4";
    std::string ProximoNossoNumero = "2";
    struct {
        std::string Servidor = "localhost";
        int Porta = 25;
        std::string Usuario;
        std::string Senha;
        std::string URLImagensCodigoBarras;
        std::string URLLogotipo;
        std::string Assunto = "Boleto de Cobrança";
        std::string EmailFromEndereco;
        std::string EmailFromNome;
        int FormaEnvio = 0;
    } PadroesBoletoEmail;
    struct {
        std::string CaminhoImagensCodigoBarras;
        std::string ArquivoLogotipo;
        int MargemSuperior = 3;
        std::string LayoutBoleto;             // "PadraoReciboPersonalizado" or "CarnetReciboTopo"
        std::string HTMLReciboPersonalizado;  // the bank's template, with the personalised layout
    } PadroesBoletoImpresso;
};

// One collection document (PreencheDocumentoCobreBemX).
struct DocumentoMotorBoleto {
    std::string NumeroDocumento;
    std::string NomeSacado;
    std::string CPFSacado;
    std::string CNPJSacado;
    std::string EnderecoSacado;
    std::string BairroSacado;
    std::string CidadeSacado;
    std::string EstadoSacado;
    std::string CepSacado;
    std::string DataDocumento;      // "dd/mm/yyyy"
    std::string DataVencimento;     // "dd/mm/yyyy", empty without due date
    std::string DataProcessamento;  // "dd/mm/yyyy"
    double ValorDocumento = 0;
    double ValorJurosDiaAtraso = 0;
    double PercentualJurosDiaAtraso = 0;
    double valorMultaAtraso = 0;
    double PercentualMultaAtraso = 0;
    double ValorDesconto = 0;
    double ValorOutrosAcrescimos = 0;
    std::string Demonstrativo;
    std::string InstrucoesCaixa;
    std::vector<std::pair<std::string, std::string>> EnderecosEmailSacado;  // (Nome, Endereco)
    bool Imprime = false;
    bool EnviaEmail = false;
    bool GravaRemessa = false;
    std::string NossoNumero;
    bool CalculaDacNossoNumero = false;
};

// The engine: an account set-up, its documents, the print.
class MotorBoletoExterno {
public:
    virtual ~MotorBoletoExterno() = default;
    // The engine's our-number mask (MascaraNossoNumero).
    virtual std::string MascaraNossoNumero() const = 0;
    virtual void Configura(const ContaMotorBoleto& Conta) = 0;
    virtual void LimpaDocumentos() = 0;
    virtual void AdicionaDocumento(const DocumentoMotorBoleto& Documento) = 0;
    virtual void ImprimeBoletosSemPreview() = 0;
};

// The engine the run hands flagged accounts of banks without rule class to (none: the run
// refuses them). The caller keeps it alive while registered.
void RegistraMotorBoletoExterno(MotorBoletoExterno* Motor);
MotorBoletoExterno* MotorBoletoExternoRegistrado();

// HTML_BOLETO_COBREBEMX of the bank, empty when null.
std::string HtmlBoletoBanco(db::Database& Conexao, double Banco);

// The account for the row. Refuses "É necessário informar o caminho das imagens nos Parâmetros
// Financeiro!" without image folder.
ContaMotorBoleto ConfiguraCobreBemX(const ContextoBoleto& Contexto, const std::string& HtmlBanco,
                                    const AjustesMotorBoleto& Ajustes);
// The document of the row: the observation's placeholders filled first (value option 0), then the
// discount (none when the observation placed the abatement value). Refuses "Nosso Número em branco
// ou Inválido (<número>)" for an empty, zero or non-numeric our-number.
DocumentoMotorBoleto PreencheDocumentoCobreBemX(const ContextoBoleto& Contexto, const std::string& CalculoMulta,
                                                const std::string& MascaraNossoNumero, db::Database* Conexao = nullptr);
// ImprimeBoletoCobreBemX: configures the engine, adds the title's document and prints it. Bank 104
// hands the our-number without its first character.
void ImprimeBoletoCobreBemX(MotorBoletoExterno& Motor, ContextoBoleto Contexto, const std::string& CalculoMulta,
                            const AjustesMotorBoleto& Ajustes, db::Database& Conexao);

} // namespace orbek
