// boBanco094: Banco Finaxis, of the wallet-our-number group (our number of 10 positions); no
// collection files.
#include "boleto/bo_banco094.h"

#include "boleto/bo_regras_bancos.h"

namespace orbek {

using namespace bo;

// Formats titles whose check digit covers the wallet as well as the our number, so changing the
// wallet can change the digit. The free field carries both values but not that digit. Remittance
// and return requests answer false without touching the collection or the lines, so callers must
// look at the result.
std::string TboBanco094::GetNomeBanco()
{
    return "Banco FINAXIS";
}

std::string TboBanco094::CalcularDigitoNossoNumero(const TboTitulo& ATitulo)
{
    return DigitoCarteiraNossoNumero(Z(ATitulo.Carteira, 2) + NN(ATitulo, 10));
}

std::string TboBanco094::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo)
{
    return CampoLivreTexto(&CampoLivreCodigoBarraEm, ATitulo);
}

bool TboBanco094::CampoLivreCodigoBarraEm(const TboTitulo& ATitulo, CampoCurto& f)
{
    PoeZ(f, ATitulo.Cedente.CodigoCedente, 12);
    PoeNN(f, ATitulo, 10);
    PoeZ(f, ATitulo.Carteira, 2);
    // The constant closes the field at 12 + 10 + 2 + 1 = 25 positions.
    f += '3';
    return true;
}

void TboBanco094::FormatarBoleto(const TboTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco)
{
    const TboCedente& ced = ATitulo.Cedente;
    const TboContaBancaria& conta = ced.ContaBancaria;
    AAgenciaCodigoCedente = AgenciaECedente(ced, CodigoSeteOuMais(ced));
    ANossoNumero = Z(Primeiros(ATitulo.NossoNumero, 10), 10) + "-" + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Z(ATitulo.Carteira, 2);
    AEspecieDocumento = "DM";
    // When the bank-use text is blank the output argument is left as the caller passed it, so a
    // reused string keeps its earlier content.
    if (!EmBranco(conta.UsoBanco))
        AUsoBanco = Z(conta.UsoBanco, 7);
}

bool TboBanco094::GerarRemessa(TboCobranca&, TboLinhas&)
{
    return false;
}

bool TboBanco094::LerRetorno(TboCobranca&, const TboLinhas&)
{
    return false;
}

} // namespace orbek
