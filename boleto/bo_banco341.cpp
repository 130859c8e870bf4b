// boBanco341: Banco Itaú. Its remittance and return files are CNAB 400.
#include "boleto/bo_banco341.h"

#include "boleto/bo_cnab400_341.h"
#include "boleto/bo_regras_bancos.h"

namespace orbek {

using namespace bo;

std::string TboBanco341::GetNomeBanco()
{
    return "Banco Itaú S.A.";
}

namespace {
// Agency[4] + account[5], and wallet[3] + our number[8]: the parts of the digit and free field.
struct Partes {
    CampoCurto agenciaConta, carteiraNossoNumero;
    explicit Partes(const TboTitulo& t)
    {
        PoeZ(agenciaConta, t.Cedente.ContaBancaria.CodigoAgencia, 4);
        PoeZ(agenciaConta, t.Cedente.ContaBancaria.NumeroConta, 5);
        PoeZ(carteiraNossoNumero, t.Carteira, 3);
        PoeNN(carteiraNossoNumero, t, 8);
    }
    char digito() const { return Mod10c(CampoCurto(agenciaConta).append(carteiraNossoNumero)); }
};
} // namespace

std::string TboBanco341::CalcularDigitoNossoNumero(const TboTitulo& ATitulo)
{
    return std::string(1, Partes(ATitulo).digito());
}

std::string TboBanco341::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo)
{
    return CampoLivreTexto(&CampoLivreCodigoBarraEm, ATitulo);
}

bool TboBanco341::CampoLivreCodigoBarraEm(const TboTitulo& ATitulo, CampoCurto& f)
{
    const Partes p(ATitulo);
    // The account's digit first: of two refused characters, the one it names is the one shown.
    const char digitoConta = Mod10c(p.agenciaConta);
    f += p.carteiraNossoNumero;
    f += p.digito();
    f += p.agenciaConta;
    f += digitoConta;
    f += "000";
    return true;
}

void TboBanco341::FormatarBoleto(const TboTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco)
{
    const TboCedente& ced = ATitulo.Cedente;
    AAgenciaCodigoCedente =
        Z(ced.ContaBancaria.CodigoAgencia, 4) + "/" + Z(ced.CodigoCedente, 5) + "-" + ced.DigitoCodigoCedente;
    ANossoNumero = Z(ATitulo.Carteira, 3) + "/" + NN(ATitulo, 8) + "-" + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Z(ATitulo.Carteira, 3);
    AEspecieDocumento = "DM";
    AUsoBanco = Aparado(ced.ContaBancaria.UsoBanco);
}

bool TboBanco341::GerarRemessa(TboCobranca& ACobranca, TboLinhas& Remessa)
{
    return GerarRemessaCnab400Itau("341", GetNomeBanco(), ACobranca, Remessa);
}

bool TboBanco341::LerRetorno(TboCobranca& ACobranca, const TboLinhas& Retorno)
{
    return LerRetornoCnab400Itau("341", GetNomeBanco(), ACobranca, Retorno);
}

} // namespace orbek
