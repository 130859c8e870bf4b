// boBanco643: Banco Pine, of the agency-wallet-agreement group (shared check digit and free field).
#include "boleto/bo_banco643.h"

#include "boleto/bo_regras_bancos.h"

namespace orbek {

using namespace bo;

std::string TboBanco643::GetNomeBanco()
{
    return "Banco Pine S/A";
}

std::string TboBanco643::CalcularDigitoNossoNumero(const TboTitulo& ATitulo)
{
    return DigitoAgenciaCarteiraConvenio(ATitulo);
}

std::string TboBanco643::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo)
{
    return CampoLivreAgenciaCarteiraConvenio(ATitulo);
}

bool TboBanco643::CampoLivreCodigoBarraEm(const TboTitulo& ATitulo, CampoCurto& Campo)
{
    return CampoLivreAgenciaCarteiraConvenioEm(ATitulo, Campo);
}

void TboBanco643::FormatarBoleto(const TboTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco)
{
    const TboCedente& ced = ATitulo.Cedente;
    const TboContaBancaria& conta = ced.ContaBancaria;
    AAgenciaCodigoCedente = Z(conta.CodigoAgencia, 4) + "/" + Z(ced.CodigoCedente, 7);
    ANossoNumero = Z(conta.CodigoAgencia, 4) + "/" + Z(ATitulo.Carteira, 3) + "/" + NN(ATitulo, 10) +
                   CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Z(ATitulo.Carteira, 3);
    AEspecieDocumento = "DM";
    AUsoBanco = conta.UsoBanco;
}

bool TboBanco643::GerarRemessa(TboCobranca&, TboLinhas&)
{
    RecusarRemessa("643", GetNomeBanco());
}

bool TboBanco643::LerRetorno(TboCobranca&, const TboLinhas&)
{
    RecusarRetorno("643", GetNomeBanco());
}

} // namespace orbek
