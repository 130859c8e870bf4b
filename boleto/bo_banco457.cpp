// boBanco457: UY3, of the wallet-our-number group; no collection files.
#include "boleto/bo_banco457.h"

#include "boleto/bo_regras_bancos.h"

namespace orbek {

using namespace bo;

std::string TboBanco457::GetNomeBanco()
{
    return "UY3";
}

std::string TboBanco457::CalcularDigitoNossoNumero(const TboTitulo& ATitulo)
{
    return DigitoCarteiraNossoNumero11(ATitulo);
}

std::string TboBanco457::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo)
{
    return CampoLivreAgenciaCarteiraNossoNumeroConta(ATitulo);
}

bool TboBanco457::CampoLivreCodigoBarraEm(const TboTitulo& ATitulo, CampoCurto& Campo)
{
    CampoLivreAgenciaCarteiraNossoNumeroEm(ATitulo, ATitulo.Cedente.ContaBancaria.NumeroConta, Campo);
    return true;
}

void TboBanco457::FormatarBoleto(const TboTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco)
{
    const TboCedente& ced = ATitulo.Cedente;
    const TboContaBancaria& conta = ced.ContaBancaria;
    AAgenciaCodigoCedente = AgenciaECedente(ced, CodigoSeteOuMais(ced));
    ANossoNumero =
        Z(ATitulo.Carteira, 2) + "/" + NN(ATitulo, 11) + "-" + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Z(ATitulo.Carteira, 2);
    AEspecieDocumento = "DM";
    AUsoBanco = conta.UsoBanco;
}

bool TboBanco457::GerarRemessa(TboCobranca&, TboLinhas&)
{
    return false;
}

bool TboBanco457::LerRetorno(TboCobranca&, const TboLinhas&)
{
    return false;
}

} // namespace orbek
