// boBanco246: Banco ABC do Brasil, of the agency-wallet-agreement group (shared check digit and free field).
#include "boleto/bo_banco246.h"

#include "boleto/bo_regras_bancos.h"

namespace orbek {

using namespace bo;

std::string TboBanco246::GetNomeBanco()
{
    return "ABC do Brasil";
}

std::string TboBanco246::CalcularDigitoNossoNumero(const TboTitulo& ATitulo)
{
    return DigitoAgenciaCarteiraConvenio(ATitulo);
}

std::string TboBanco246::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo)
{
    return CampoLivreAgenciaCarteiraConvenio(ATitulo);
}

bool TboBanco246::CampoLivreCodigoBarraEm(const TboTitulo& ATitulo, CampoCurto& Campo)
{
    return CampoLivreAgenciaCarteiraConvenioEm(ATitulo, Campo);
}

void TboBanco246::FormatarBoleto(const TboTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco)
{
    const TboCedente& ced = ATitulo.Cedente;
    const TboContaBancaria& conta = ced.ContaBancaria;
    AAgenciaCodigoCedente = Z(conta.CodigoAgencia, 5) + "/" + Z(ced.CodigoCedente, 8) + ced.DigitoCodigoCedente;
    ANossoNumero = Z(conta.CodigoAgencia, 4) + Z(conta.DigitoAgencia, 1) + "/" + Z(ATitulo.Carteira, 3) + "/" +
                   NN(ATitulo, 10) + "-" + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Z(ATitulo.Carteira, 3);
    AEspecieDocumento = "DM";
    AUsoBanco = Aparado(conta.UsoBanco);
}

bool TboBanco246::GerarRemessa(TboCobranca&, TboLinhas&)
{
    RecusarRemessa("246", GetNomeBanco());
}

bool TboBanco246::LerRetorno(TboCobranca&, const TboLinhas&)
{
    RecusarRetorno("246", GetNomeBanco());
}

} // namespace orbek
