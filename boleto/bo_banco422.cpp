// boBanco422: Banco Safra.
#include "boleto/bo_banco422.h"

#include "boleto/bo_regras_bancos.h"

namespace orbek {

using namespace bo;

std::string TboBanco422::GetNomeBanco()
{
    return "Banco Safra";
}

std::string TboBanco422::CalcularDigitoNossoNumero(const TboTitulo& ATitulo)
{
    return DigitoModulo11Zero1(NN(ATitulo, 8), 9, false);
}

std::string TboBanco422::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo)
{
    return CampoLivreTexto(&CampoLivreCodigoBarraEm, ATitulo);
}

bool TboBanco422::CampoLivreCodigoBarraEm(const TboTitulo& ATitulo, CampoCurto& f)
{
    const TboCedente& ced = ATitulo.Cedente;
    CampoCurto nossoNumero;
    PoeNN(nossoNumero, ATitulo, 8);
    f += '7';
    PoeZ(f, ced.ContaBancaria.CodigoAgencia, 5);
    PoeZ(f, ced.ContaBancaria.NumeroConta, 8);
    PoeZ(f, ced.DigitoCodigoCedente, 1);
    f += nossoNumero;
    f += CaractereModulo11Zero1(nossoNumero, 9);
    f += '2';
    return true;
}

void TboBanco422::FormatarBoleto(const TboTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco)
{
    const TboCedente& ced = ATitulo.Cedente;
    AAgenciaCodigoCedente = Z(ced.ContaBancaria.CodigoAgencia, 5) + "/" + Z(ced.CodigoCedente, 8) + "-" +
                            Z(ced.DigitoCodigoCedente, 1);
    ANossoNumero = NN(ATitulo, 8) + "-" + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Z(ATitulo.Carteira, 2);
    AEspecieDocumento = "DM";
    AUsoBanco = Aparado(ced.ContaBancaria.UsoBanco);
}

bool TboBanco422::GerarRemessa(TboCobranca&, TboLinhas&)
{
    RecusarRemessa("422", GetNomeBanco());
}

bool TboBanco422::LerRetorno(TboCobranca&, const TboLinhas&)
{
    RecusarRetorno("422", GetNomeBanco());
}

} // namespace orbek
