// boBanco212: Banco Original, of the agency-wallet-agreement group (shared check digit and free field).
#include "boleto/bo_banco212.h"

#include "boleto/bo_banco246.h"
#include "boleto/bo_regras_bancos.h"

namespace orbek {

using namespace bo;

std::string TboBanco212::GetNomeBanco()
{
    return " Banco Original S/A";
}

std::string TboBanco212::CalcularDigitoNossoNumero(const TboTitulo& ATitulo)
{
    return DigitoAgenciaCarteiraConvenio(ATitulo);
}

std::string TboBanco212::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo)
{
    return CampoLivreAgenciaCarteiraConvenio(ATitulo);
}

bool TboBanco212::CampoLivreCodigoBarraEm(const TboTitulo& ATitulo, CampoCurto& Campo)
{
    return CampoLivreAgenciaCarteiraConvenioEm(ATitulo, Campo);
}

void TboBanco212::FormatarBoleto(const TboTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco)
{
    // Printed as bank 246 prints its boletos.
    TboBanco246::FormatarBoleto(ATitulo, AAgenciaCodigoCedente, ANossoNumero, ACarteira, AEspecieDocumento, AUsoBanco);
}

bool TboBanco212::GerarRemessa(TboCobranca&, TboLinhas&)
{
    RecusarRemessa("212", GetNomeBanco());
}

bool TboBanco212::LerRetorno(TboCobranca&, const TboLinhas&)
{
    RecusarRetorno("212", GetNomeBanco());
}

} // namespace orbek
