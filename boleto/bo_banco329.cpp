// boBanco329: QI SCD, of the wallet-our-number group; no collection files.
#include "boleto/bo_banco329.h"

#include "boleto/bo_regras_bancos.h"

namespace orbek {

using namespace bo;

std::string TboBanco329::GetNomeBanco()
{
    return "QI SCD";
}

std::string TboBanco329::CalcularDigitoNossoNumero(const TboTitulo& ATitulo)
{
    return DigitoCarteiraNossoNumero11(ATitulo);
}

std::string TboBanco329::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo)
{
    return CampoLivreAgenciaCarteiraNossoNumeroConta(ATitulo);
}

bool TboBanco329::CampoLivreCodigoBarraEm(const TboTitulo& ATitulo, CampoCurto& Campo)
{
    CampoLivreAgenciaCarteiraNossoNumeroEm(ATitulo, ATitulo.Cedente.ContaBancaria.NumeroConta, Campo);
    return true;
}

void TboBanco329::FormatarBoleto(const TboTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco)
{
    const TboCedente& ced = ATitulo.Cedente;
    const TboContaBancaria& conta = ced.ContaBancaria;
    AAgenciaCodigoCedente = Z(conta.CodigoAgencia, 4) + "/" + CodigoSeteOuMais(ced) + "-" + ced.DigitoCodigoCedente;
    ANossoNumero = Z(Primeiros(ATitulo.NossoNumero, 11), 11) + "-" + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Z(ATitulo.Carteira, 3);
    AEspecieDocumento = "DM";
    if (!EmBranco(conta.UsoBanco))
        AUsoBanco = Z(conta.UsoBanco, 7);
}

bool TboBanco329::GerarRemessa(TboCobranca&, TboLinhas&)
{
    return false;
}

bool TboBanco329::LerRetorno(TboCobranca&, const TboLinhas&)
{
    return false;
}

} // namespace orbek
