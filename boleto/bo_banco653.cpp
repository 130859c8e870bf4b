// boBanco653: Banco Indusval. Its remittance and return files are CNAB 400.
#include "boleto/bo_banco653.h"

#include "boleto/bo_cnab400_341.h"
#include "boleto/bo_regras_bancos.h"

namespace orbek {

using namespace bo;

std::string TboBanco653::GetNomeBanco()
{
    return "Banco Indusval S. A. - Voiter";
}

std::string TboBanco653::CalcularDigitoNossoNumero(const TboTitulo& ATitulo)
{
    return Mod10(NN(ATitulo, 8));
}

std::string TboBanco653::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo)
{
    return CampoLivreTexto(&CampoLivreCodigoBarraEm, ATitulo);
}

bool TboBanco653::CampoLivreCodigoBarraEm(const TboTitulo& ATitulo, CampoCurto& f)
{
    f += "30000";
    PoeNN(f, ATitulo, 8);
    PoeZ(f, ATitulo.Cedente.CodigoEmpresaBanco, 8);
    f += "0000";
    return true;
}

void TboBanco653::FormatarBoleto(const TboTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco)
{
    const TboCedente& ced = ATitulo.Cedente;
    AAgenciaCodigoCedente =
        Z(ced.ContaBancaria.CodigoAgencia, 4) + "/" + Z(ced.CodigoCedente, 9) + "-" + ced.DigitoCodigoCedente;
    ANossoNumero = NN(ATitulo, 8);
    ACarteira = Z(ATitulo.Carteira, 3);
    AEspecieDocumento = "DM";
    AUsoBanco = Aparado(ced.ContaBancaria.UsoBanco);
}

bool TboBanco653::GerarRemessa(TboCobranca& ACobranca, TboLinhas& Remessa)
{
    return GerarRemessaCnab400Itau("653", GetNomeBanco(), ACobranca, Remessa);
}

bool TboBanco653::LerRetorno(TboCobranca& ACobranca, const TboLinhas& Retorno)
{
    return LerRetornoCnab400Itau("653", GetNomeBanco(), ACobranca, Retorno);
}

} // namespace orbek
