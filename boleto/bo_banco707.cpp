// boBanco707: Daycoval, of the agency-wallet-agreement group (shared check digit and free field).
#include "boleto/bo_banco707.h"

#include "boleto/bo_regras_bancos.h"

namespace orbek {

using namespace bo;

std::string TboBanco707::GetNomeBanco()
{
    return "DAYCOVAL";
}

std::string TboBanco707::CalcularDigitoNossoNumero(const TboTitulo& ATitulo)
{
    return DigitoAgenciaCarteiraConvenio(ATitulo);
}

std::string TboBanco707::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo)
{
    return CampoLivreAgenciaCarteiraConvenio(ATitulo);
}

bool TboBanco707::CampoLivreCodigoBarraEm(const TboTitulo& ATitulo, CampoCurto& Campo)
{
    return CampoLivreAgenciaCarteiraConvenioEm(ATitulo, Campo);
}

void TboBanco707::FormatarBoleto(const TboTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco)
{
    const TboCedente& ced = ATitulo.Cedente;
    const TboContaBancaria& conta = ced.ContaBancaria;
    AAgenciaCodigoCedente = AgenciaECedente(ced, Z(ced.CodigoCedente, 7));
    ANossoNumero = Z(conta.CodigoAgencia, 4) + conta.DigitoAgencia + "/" + Z(ATitulo.Carteira, 3) + "/" +
                   NN(ATitulo, 10) + "-" + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Z(ATitulo.Carteira, 3);
    AEspecieDocumento = "DM";
    AUsoBanco = conta.UsoBanco;
}

bool TboBanco707::GerarRemessa(TboCobranca&, TboLinhas&)
{
    return false;
}

bool TboBanco707::LerRetorno(TboCobranca&, const TboLinhas&)
{
    return false;
}

} // namespace orbek
