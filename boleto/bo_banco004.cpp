// boBanco004: Banco do Nordeste.
#include "boleto/bo_banco004.h"

#include "boleto/bo_regras_bancos.h"

namespace orbek {

using namespace bo;

// Prints and encodes titles whose our number is fitted to 7 positions, with a check digit taken
// over that number alone. The digit is worked out in two places, as text for the printed slip and
// as a character for the free field, so the width 7 and the argument 9 must change in both
// together. Collection files are refused in both directions.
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
    return CampoLivreTexto(&CampoLivreCodigoBarraEm, ATitulo);
}

bool TboBanco004::CampoLivreCodigoBarraEm(const TboTitulo& ATitulo, CampoCurto& f)
{
    const TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    // The number gets a buffer of its own because the digit covers these 7 positions, not the
    // branch and account placed before them.
    CampoCurto nossoNumero;
    PoeNN(nossoNumero, ATitulo, 7);
    const char digito = Mod11c(nossoNumero, 9);
    PoeZ(f, conta.CodigoAgencia, 4);
    PoeZ(f, conta.NumeroConta, 7);
    PoeZ(f, conta.DigitoConta, 1);
    f += nossoNumero;
    f += digito;
    PoeZ(f, ATitulo.Carteira, 2);
    // The fixed zeros close the field at 4 + 7 + 1 + 7 + 1 + 2 + 3 = 25 positions.
    f += "000";
    return true;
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
