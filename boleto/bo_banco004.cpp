// boBanco004: Banco do Nordeste.
#include "boleto/bo_banco004.h"

#include "boleto/bo_regras_bancos.h"

namespace orbek {

using namespace bo;

std::string TboBanco004::GetNomeBanco()
{
    return "BANCO DO NORDESTE";
}

std::string TboBanco004::CalcularDigitoNossoNumero(const TboTitulo& ATitulo)
{
    return Mod11(NN(ATitulo, 7), 9);
}

std::string TboBanco004::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo)
{
    const TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    const std::string nossoNumero = NN(ATitulo, 7);
    return Z(conta.CodigoAgencia, 4) + Z(conta.NumeroConta, 7) + Z(conta.DigitoConta, 1) + nossoNumero +
           Mod11(nossoNumero, 9) + Z(ATitulo.Carteira, 2) + "000";
}

void TboBanco004::FormatarBoleto(const TboTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco)
{
    const TboCedente& ced = ATitulo.Cedente;
    const TboContaBancaria& conta = ced.ContaBancaria;
    AAgenciaCodigoCedente = AgenciaECedente(ced, Z(ced.CodigoCedente, 7));
    ANossoNumero = NN(ATitulo, 7) + "-" + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Z(ATitulo.Carteira, 2);
    AEspecieDocumento = "DM";
    AUsoBanco = Aparado(conta.UsoBanco);
}

bool TboBanco004::GerarRemessa(TboCobranca&, TboLinhas&)
{
    RecusarRemessa("004", GetNomeBanco());
}

bool TboBanco004::LerRetorno(TboCobranca&, const TboLinhas&)
{
    RecusarRetorno("004", GetNomeBanco());
}

} // namespace orbek
