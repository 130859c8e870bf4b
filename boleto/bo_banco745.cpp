// boBanco745: Citibank.
#include "boleto/bo_banco745.h"

#include "boleto/bo_regras_bancos.h"

namespace orbek {

using namespace bo;

std::string TboBanco745::GetNomeBanco()
{
    return "CITIBANK";
}

std::string TboBanco745::CalcularDigitoNossoNumero(const TboTitulo& ATitulo)
{
    return DigitoModulo11Peso9(NN(ATitulo, 11));
}

std::string TboBanco745::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo)
{
    return CampoLivreTexto(&CampoLivreCodigoBarraEm, ATitulo);
}

bool TboBanco745::CampoLivreCodigoBarraEm(const TboTitulo& ATitulo, CampoCurto& f)
{
    CampoCurto nossoNumero;
    PoeNN(nossoNumero, ATitulo, 11);
    f += '3';
    PoeZ(f, ATitulo.Carteira, 3);
    PoeZ(f, ATitulo.Cedente.CodigoConvenio, 9);
    f += nossoNumero;
    f += Mod11c(nossoNumero, 9);
    return true;
}

void TboBanco745::FormatarBoleto(const TboTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string&, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco)
{
    const TboCedente& ced = ATitulo.Cedente;
    AAgenciaCodigoCedente = Z(ced.ContaBancaria.CodigoAgencia, 4) + "/" + Z(Aparado(ced.CodigoConvenio), 9);
    // The digit printed is the one computed over 11 positions of the our number.
    ANossoNumero = Z(ATitulo.NossoNumero, 10) + "-" + CalcularDigitoNossoNumero(ATitulo);
    if (ATitulo.EspecieDocumento == TEspecieDocumento::edDuplicataMercantil)
        AEspecieDocumento = "DM";
    else if (ATitulo.EspecieDocumento == TEspecieDocumento::edDuplicataMercantialIndicacao)
        AEspecieDocumento = "DMI";
    AUsoBanco = Aparado(ced.ContaBancaria.UsoBanco);
}

bool TboBanco745::GerarRemessa(TboCobranca&, TboLinhas&)
{
    RecusarRemessa("745", GetNomeBanco());
}

bool TboBanco745::LerRetorno(TboCobranca&, const TboLinhas&)
{
    RecusarRetorno("745", GetNomeBanco());
}

} // namespace orbek
