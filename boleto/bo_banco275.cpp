// boBanco275: Banco Real. Its file refusals name the bank as 356.
#include "boleto/bo_banco275.h"

#include "boleto/bo_regras_bancos.h"

namespace orbek {

using namespace bo;

std::string TboBanco275::GetNomeBanco()
{
    return "Banco Real S.A.";
}

std::string TboBanco275::CalcularDigitoNossoNumero(const TboTitulo& ATitulo)
{
    const TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    return Mod10(NN(ATitulo, 15) + Z(conta.CodigoAgencia, 4) + Z(conta.NumeroConta, 7));
}

std::string TboBanco275::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo)
{
    return CampoLivreTexto(&CampoLivreCodigoBarraEm, ATitulo);
}

bool TboBanco275::CampoLivreCodigoBarraEm(const TboTitulo& ATitulo, CampoCurto& f)
{
    const TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    PoeZ(f, conta.CodigoAgencia, 4);
    PoeZ(f, conta.NumeroConta, 7);
    PoeZ(f, conta.DigitoConta, 1);
    PoeNN(f, ATitulo, 13);
    return true;
}

void TboBanco275::FormatarBoleto(const TboTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco)
{
    const TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    AAgenciaCodigoCedente = Z(conta.CodigoAgencia, 4) + "/" + Z(conta.NumeroConta, 7) + "-" + conta.DigitoConta;
    ANossoNumero = NN(ATitulo, 15) + "-" + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Z(ATitulo.Carteira, 1);
    AEspecieDocumento.clear();
    AUsoBanco = Aparado(conta.UsoBanco);
}

bool TboBanco275::GerarRemessa(TboCobranca&, TboLinhas&)
{
    RecusarRemessa("356", GetNomeBanco());
}

bool TboBanco275::LerRetorno(TboCobranca&, const TboLinhas&)
{
    RecusarRetorno("356", GetNomeBanco());
}

} // namespace orbek
