// boBanco748: Sicredi. The free field ends with its own modulus-11 digit; no collection files.
#include "boleto/bo_banco748.h"

#include "boleto/bo_regras_bancos.h"

namespace orbek {

using namespace bo;

namespace {
// The assignor code C: CodigoCedente[5], or the account number when that is all zeros.
std::string codigoC(const TboCedente& ced)
{
    std::string c = Z(ced.CodigoCedente, 5);
    return c == "00000" ? Z(ced.ContaBancaria.NumeroConta, 5) : c;
}

// Agency[4] + outpost[2] + C: the account part of the digit and of the free field.
CampoCurto agenciaPostoCodigo(const TboTitulo& t)
{
    const TboContaBancaria& conta = t.Cedente.ContaBancaria;
    CampoCurto c;
    PoeZ(c, conta.CodigoAgencia, 4);
    PoeZ(c, conta.PostoAgencia, 2);
    c += codigoC(t.Cedente);
    return c;
}

std::string digito748(const TboTitulo& t, std::string_view agenciaPosto)
{
    CampoCurto x(agenciaPosto);
    return Mod11(PoeNN(x, t, 8), 9);
}
} // namespace

std::string TboBanco748::GetNomeBanco()
{
    return "SICREDI";
}

std::string TboBanco748::CalcularDigitoNossoNumero(const TboTitulo& ATitulo)
{
    return digito748(ATitulo, agenciaPostoCodigo(ATitulo));
}

std::string TboBanco748::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo)
{
    return CampoLivreTexto(&CampoLivreCodigoBarraEm, ATitulo);
}

bool TboBanco748::CampoLivreCodigoBarraEm(const TboTitulo& ATitulo, CampoCurto& f)
{
    const CampoCurto agenciaPosto = agenciaPostoCodigo(ATitulo);
    f += ATitulo.CobrancaRegistrada == 1 ? '1' : '3';
    PoeZ(f, ATitulo.Carteira, 1);
    PoeZ(f, ATitulo.NossoNumero + digito748(ATitulo, agenciaPosto), 9);
    f += agenciaPosto;
    f += "10";
    f += Mod11c(f, 9);
    return true;
}

void TboBanco748::FormatarBoleto(const TboTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco)
{
    const TboCedente& ced = ATitulo.Cedente;
    const TboContaBancaria& conta = ced.ContaBancaria;
    AAgenciaCodigoCedente = Z(conta.CodigoAgencia, 4) + "." + conta.PostoAgencia + "." + Z(ced.CodigoCedente, 5);
    const std::u32string nn = utf8::decodifica(ATitulo.NossoNumero);
    const std::string ano = utf8::codifica(nn.substr(0, 2));
    const std::string sequencia = nn.size() > 2 ? utf8::codifica(nn.substr(2, 6)) : std::string();
    ANossoNumero = Z(ano, 2) + "/" + Z(sequencia, 6) + "-" + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Z(ATitulo.Carteira, 3);
    AEspecieDocumento = "DM";
    if (!EmBranco(conta.UsoBanco))
        AUsoBanco = Z(conta.UsoBanco, 7);
}

bool TboBanco748::GerarRemessa(TboCobranca&, TboLinhas&)
{
    return false;
}

bool TboBanco748::LerRetorno(TboCobranca&, const TboLinhas&)
{
    return false;
}

} // namespace orbek
