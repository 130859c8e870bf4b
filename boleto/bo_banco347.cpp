// boBanco347: Sudameris. The free field and texts carry their own modulus-10 digit V.
#include "boleto/bo_banco347.h"

#include "boleto/bo_regras_bancos.h"

namespace orbek {

using namespace bo;

namespace {

std::string digitoV(const TboTitulo& t)
{
    return Mod10(NN(t, 13) + Z(t.Cedente.ContaBancaria.CodigoAgencia, 4) + Z(t.Cedente.CodigoCedente, 7));
}

const char* especie347(TEspecieDocumento e)
{
    using E = TEspecieDocumento;
    switch (e) {
    case E::edDuplicataMercantil:
    case E::edDuplicataMercantialIndicacao: return "01";
    case E::edDuplicataServico:
    case E::edDuplicataServicoIndicacao: return "08";
    case E::edNotaSeguro: return "03";
    case E::edRecibo: return "05";
    default: return "";
    }
}

} // namespace

std::string TboBanco347::GetNomeBanco()
{
    return "SUDAMERIS";
}

std::string TboBanco347::CalcularDigitoNossoNumero(const TboTitulo& ATitulo)
{
    return Mod11(Z(ATitulo.Carteira, 2) + Z(ATitulo.NossoNumero, 6), 9);
}

std::string TboBanco347::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo)
{
    return CampoLivreTexto(&CampoLivreCodigoBarraEm, ATitulo);
}

bool TboBanco347::CampoLivreCodigoBarraEm(const TboTitulo& ATitulo, CampoCurto& f)
{
    // The digit's own our number fails as the field's would, so either may be taken first.
    const std::string digito = digitoV(ATitulo);
    PoeZ(f, ATitulo.Cedente.ContaBancaria.CodigoAgencia, 4);
    PoeZ(f, ATitulo.Cedente.CodigoCedente, 7);
    f += digito;
    PoeNN(f, ATitulo, 13);
    return true;
}

void TboBanco347::FormatarBoleto(const TboTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco)
{
    const TboCedente& ced = ATitulo.Cedente;
    AAgenciaCodigoCedente =
        Z(ced.ContaBancaria.CodigoAgencia, 4) + "." + Z(ced.CodigoCedente, 7) + "." + digitoV(ATitulo);
    ANossoNumero = NN(ATitulo, 13);
    ACarteira = BrancosDireita(ATitulo.Carteira, 2);
    AEspecieDocumento = especie347(ATitulo.EspecieDocumento);
    AUsoBanco = Aparado(ced.ContaBancaria.UsoBanco);
}

bool TboBanco347::GerarRemessa(TboCobranca&, TboLinhas&)
{
    RecusarRemessa("347", GetNomeBanco());
}

bool TboBanco347::LerRetorno(TboCobranca&, const TboLinhas&)
{
    RecusarRetornoComoRemessa("347", GetNomeBanco());
}

} // namespace orbek
