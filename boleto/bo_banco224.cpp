// boBanco224: Banco Fibra, of the agency-wallet-agreement group (shared check digit and free field).
#include "boleto/bo_banco224.h"

#include "boleto/bo_regras_bancos.h"

namespace orbek {

using namespace bo;

std::string TboBanco224::GetNomeBanco()
{
    return "BANCO FIBRA";
}

std::string TboBanco224::CalcularDigitoNossoNumero(const TboTitulo& ATitulo)
{
    return DigitoAgenciaCarteiraConvenio(ATitulo);
}

std::string TboBanco224::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo)
{
    return CampoLivreAgenciaCarteiraConvenio(ATitulo);
}

bool TboBanco224::CampoLivreCodigoBarraEm(const TboTitulo& ATitulo, CampoCurto& Campo)
{
    return CampoLivreAgenciaCarteiraConvenioEm(ATitulo, Campo);
}

void TboBanco224::FormatarBoleto(const TboTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco)
{
    const TboCedente& ced = ATitulo.Cedente;
    const TboContaBancaria& conta = ced.ContaBancaria;
    AAgenciaCodigoCedente = Z(conta.CodigoAgencia, 4) + "/" + Z(ced.CodigoCedente, 9) + ced.DigitoCodigoCedente;
    ANossoNumero = Z(conta.CodigoAgencia, 4) + "/" + Z(ATitulo.Carteira, 3) + "/" + NN(ATitulo, 10) + "-" +
                   CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Z(ATitulo.Carteira, 3);
    AEspecieDocumento = "DM";
    AUsoBanco = conta.UsoBanco;
}

bool TboBanco224::GerarRemessa(TboCobranca&, TboLinhas&)
{
    return false;
}

bool TboBanco224::LerRetorno(TboCobranca&, const TboLinhas&)
{
    return false;
}

} // namespace orbek
