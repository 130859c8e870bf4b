// boBanco453: Banco Rural. The check digit weighs agency, contract and our number by 0-1-9-7-3.
#include "boleto/bo_banco453.h"

#include "boleto/bo_regras_bancos.h"

namespace orbek {

using namespace bo;

std::string TboBanco453::GetNomeBanco()
{
    return "BANCO RURAL";
}

std::string TboBanco453::CalcularDigitoNossoNumero(const TboTitulo& ATitulo)
{
    const TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    const int s = std::stoi(RestoModulo10Pesos1973(Z(conta.CodigoAgencia, 4) + Z(conta.TipoContrato, 2) +
                                                   Z(conta.NumeroContrato, 7) + Z(conta.DigitoContrato, 1) +
                                                   NN(ATitulo, 7)));
    return std::to_string(s == 0 ? 0 : 10 - s);
}

std::string TboBanco453::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo)
{
    return CampoLivreTexto(&CampoLivreCodigoBarraEm, ATitulo);
}

bool TboBanco453::CampoLivreCodigoBarraEm(const TboTitulo& ATitulo, CampoCurto& f)
{
    const TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    // The digit's own our number fails as the field's would, so either may be taken first.
    const std::string digito = CalcularDigitoNossoNumero(ATitulo);
    f += '0';
    PoeZ(f, conta.CodigoAgencia, 3);
    PoeZ(f, conta.TipoContrato, 2);
    PoeZ(f, conta.NumeroContrato, 7);
    PoeZ(f, conta.DigitoContrato, 1);
    PoeNN(f, ATitulo, 7);
    PoeZ(f, digito, 1);
    f += "000";
    return true;
}

void TboBanco453::FormatarBoleto(const TboTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco)
{
    const TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    AAgenciaCodigoCedente = Z(conta.CodigoAgencia, 4) + " " + Z(conta.TipoConta, 2) + "." + Z(conta.NumeroConta, 7) +
                            "-" + conta.DigitoConta;
    ANossoNumero = NN(ATitulo, 7) + "-" + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = "CV";
    AEspecieDocumento = "DM";
    AUsoBanco = Z(conta.UsoBanco, 10);
}

bool TboBanco453::GerarRemessa(TboCobranca&, TboLinhas&)
{
    RecusarRemessa("453", GetNomeBanco());
}

bool TboBanco453::LerRetorno(TboCobranca&, const TboLinhas&)
{
    RecusarRetorno("453", GetNomeBanco());
}

} // namespace orbek
