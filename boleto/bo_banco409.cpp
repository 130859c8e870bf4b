// boBanco409: Unibanco. The free field carries the due date and a second check digit.
#include "boleto/bo_banco409.h"

#include "boleto/bo_regras_bancos.h"

namespace orbek {

using namespace bo;

namespace {
// The second digit E over "1", the our number and its check digit.
std::string segundoDigito(const TboTitulo& t, const std::string& digito)
{
    return Mod11("1" + NN(t, 10) + digito, 9);
}
} // namespace

std::string TboBanco409::GetNomeBanco()
{
    return "UNIBANCO";
}

std::string TboBanco409::CalcularDigitoNossoNumero(const TboTitulo& ATitulo)
{
    return Mod11(NN(ATitulo, 10), 9);
}

std::string TboBanco409::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo)
{
    return CampoLivreTexto(&CampoLivreCodigoBarraEm, ATitulo);
}

bool TboBanco409::CampoLivreCodigoBarraEm(const TboTitulo& ATitulo, CampoCurto& f)
{
    const TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    const QDate vencimento = ATitulo.DataVencimento.isValid() ? ATitulo.DataVencimento.date() : QDate(1899, 12, 30);
    const std::string digito = CalcularDigitoNossoNumero(ATitulo);
    // The second digit's own our number fails as the field's would, so either may be taken first.
    const std::string segundo = segundoDigito(ATitulo, digito);
    f += "04";
    f += vencimento.toString(QStringLiteral("yyMMdd")).toStdString();
    PoeZ(f, conta.CodigoAgencia, 4);
    PoeZ(f, conta.DigitoAgencia, 1);
    PoeNN(f, ATitulo, 10);
    f += digito;
    f += segundo;
    return true;
}

void TboBanco409::FormatarBoleto(const TboTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco)
{
    const TboCedente& ced = ATitulo.Cedente;
    const TboContaBancaria& conta = ced.ContaBancaria;
    AAgenciaCodigoCedente = BrancosEsquerda(conta.CodigoAgencia, 4) + "-" + Z(conta.DigitoAgencia, 1) + "/" +
                            Z(ced.CodigoCedente, 6) + "-" + Z(ced.DigitoCodigoCedente, 1);
    const std::string digito = CalcularDigitoNossoNumero(ATitulo);
    ANossoNumero = "1/" + NN(ATitulo, 10) + digito + "/" + segundoDigito(ATitulo, digito);
    ACarteira = BrancosDireita(ATitulo.Carteira, 3);
    AEspecieDocumento = "DM";
    AUsoBanco = Aparado(conta.UsoBanco);
}

bool TboBanco409::GerarRemessa(TboCobranca&, TboLinhas&)
{
    RecusarRemessa("409", GetNomeBanco());
}

bool TboBanco409::LerRetorno(TboCobranca&, const TboLinhas&)
{
    RecusarRetorno("409", GetNomeBanco());
}

} // namespace orbek
