// boBanco479: BankBoston. The digit covers 8 positions of the our number, the free field 14.
#include "boleto/bo_banco479.h"

#include "boleto/bo_regras_bancos.h"

namespace orbek {

using namespace bo;

std::string TboBanco479::GetNomeBanco()
{
    return "Bank Boston";
}

std::string TboBanco479::CalcularDigitoNossoNumero(const TboTitulo& ATitulo)
{
    return Mod11(Z(ATitulo.NossoNumero, 8), 9);
}

std::string TboBanco479::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo)
{
    return CampoLivreTexto(&CampoLivreCodigoBarraEm, ATitulo);
}

bool TboBanco479::CampoLivreCodigoBarraEm(const TboTitulo& ATitulo, CampoCurto& f)
{
    CampoCurto nossoNumero;
    PoeNN(nossoNumero, ATitulo, 14);
    // The digit covers the last 8 of these 14 positions.
    const char digito = Mod11c(nossoNumero.view().substr(6), 9);
    PoeZ(f, ATitulo.Cedente.CodigoCedente, 9);
    f += nossoNumero;
    f += digito;
    f += '8';
    return true;
}

void TboBanco479::FormatarBoleto(const TboTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco)
{
    const TboCedente& ced = ATitulo.Cedente;
    AAgenciaCodigoCedente = ced.ContaBancaria.CodigoAgencia + "/" + ced.CodigoCedente;
    ANossoNumero = BrancosEsquerda(ATitulo.NossoNumero, 14) + "-" + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = BrancosDireita(ATitulo.Carteira, 3);
    AEspecieDocumento = "DM";
    AUsoBanco = Aparado(ced.ContaBancaria.UsoBanco);
}

bool TboBanco479::GerarRemessa(TboCobranca&, TboLinhas&)
{
    RecusarRemessa("479", GetNomeBanco());
}

bool TboBanco479::LerRetorno(TboCobranca&, const TboLinhas&)
{
    RecusarRetorno("479", GetNomeBanco());
}

} // namespace orbek
