// boBanco356: Banco Real ABN AMRO. The our-number check digit is Banco Real's (bank 275).
#include "boleto/bo_banco356.h"

#include "boleto/bo_banco275.h"
#include "boleto/bo_regras_bancos.h"

namespace orbek {

using namespace bo;

namespace {
// Modulus-10 digit of the our number at the given width followed by agency and account.
std::string digitoAgenciaConta(const TboTitulo& t, int larguraNossoNumero)
{
    const TboContaBancaria& conta = t.Cedente.ContaBancaria;
    return Mod10(NN(t, larguraNossoNumero) + Z(conta.CodigoAgencia, 4) + Z(conta.NumeroConta, 7));
}
} // namespace

std::string TboBanco356::GetNomeBanco()
{
    return "Banco Real ABN AMRO";
}

std::string TboBanco356::CalcularDigitoNossoNumero(const TboTitulo& ATitulo)
{
    return TboBanco275::CalcularDigitoNossoNumero(ATitulo);
}

std::string TboBanco356::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo)
{
    return CampoLivreTexto(&CampoLivreCodigoBarraEm, ATitulo);
}

bool TboBanco356::CampoLivreCodigoBarraEm(const TboTitulo& ATitulo, CampoCurto& f)
{
    const TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    // The digit's own our number fails as the field's would, so either may be taken first.
    const std::string digito = digitoAgenciaConta(ATitulo, 13);
    PoeZ(f, conta.CodigoAgencia, 4);
    PoeZ(f, conta.NumeroConta, 7);
    f += digito;
    PoeNN(f, ATitulo, 13);
    return true;
}

void TboBanco356::FormatarBoleto(const TboTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco)
{
    const TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    AAgenciaCodigoCedente =
        Z(conta.CodigoAgencia, 4) + "/" + Z(conta.NumeroConta, 7) + "-" + digitoAgenciaConta(ATitulo, 7);
    ANossoNumero = Z(ATitulo.NossoNumero, 7);
    ACarteira = Z(ATitulo.Carteira, 2);
    AEspecieDocumento = "DM";
    AUsoBanco = Aparado(conta.UsoBanco);
}

bool TboBanco356::GerarRemessa(TboCobranca&, TboLinhas&)
{
    RecusarRemessa("356", GetNomeBanco());
}

bool TboBanco356::LerRetorno(TboCobranca&, const TboLinhas&)
{
    RecusarRetorno("356", GetNomeBanco());
}

} // namespace orbek
