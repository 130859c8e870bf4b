// boBanco604: Banco Industrial do Brasil, of the agency-wallet-agreement group (shared check digit and free field).
#include "boleto/bo_banco604.h"

#include "boleto/bo_regras_bancos.h"

namespace orbek {

using namespace bo;

std::string TboBanco604::GetNomeBanco()
{
    return "BANCO INDUSTRIAL DO BRASIL";
}

std::string TboBanco604::CalcularDigitoNossoNumero(const TboTitulo& ATitulo)
{
    return DigitoAgenciaCarteiraConvenio(ATitulo);
}

std::string TboBanco604::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo)
{
    return CampoLivreAgenciaCarteiraConvenio(ATitulo);
}

bool TboBanco604::CampoLivreCodigoBarraEm(const TboTitulo& ATitulo, CampoCurto& Campo)
{
    return CampoLivreAgenciaCarteiraConvenioEm(ATitulo, Campo);
}

void TboBanco604::FormatarBoleto(const TboTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco)
{
    const TboCedente& ced = ATitulo.Cedente;
    const TboContaBancaria& conta = ced.ContaBancaria;
    AAgenciaCodigoCedente = Z(conta.CodigoAgencia, 4) + Z(conta.DigitoAgencia, 1) + "/" + Z(ced.CodigoCedente, 8) +
                            Z(ced.DigitoCodigoCedente, 1);
    ANossoNumero = Z(conta.CodigoAgencia, 4) + Z(conta.DigitoAgencia, 1) + "/" + Z(ATitulo.Carteira, 3) + "/" +
                   NN(ATitulo, 10) + "-" + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Z(ATitulo.Carteira, 3);
    AEspecieDocumento = "DM";
    AUsoBanco = Aparado(conta.UsoBanco);
}

bool TboBanco604::GerarRemessa(TboCobranca&, TboLinhas&)
{
    RecusarRemessa("604", GetNomeBanco());
}

bool TboBanco604::LerRetorno(TboCobranca&, const TboLinhas&)
{
    RecusarRetornoComoRemessa("604", GetNomeBanco());
}

} // namespace orbek
