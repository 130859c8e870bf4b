// boBanco033: Santander. An our number of more than 7 characters takes 12 positions.
#include "boleto/bo_banco033.h"

#include "boleto/bo_regras_bancos.h"

namespace orbek {

using namespace bo;

namespace {
// Formats titles whose our number has two possible widths, picked by the length of the number as
// stored, leading zeros included: 7 characters stay at 7, 8 characters are fitted to 12. The check
// digit, the free field and the printed number all ask this function, so they agree on the width.
// Remittance and return files are refused.
int larguraNossoNumero033(const TboTitulo& t)
{
    return ContarCaracteres(t.NossoNumero) > 7 ? 12 : 7;
}
} // namespace

std::string TboBanco033::GetNomeBanco()
{
    return "Santander";
}

std::string TboBanco033::CalcularDigitoNossoNumero(const TboTitulo& ATitulo)
{
    return Mod11(NN(ATitulo, larguraNossoNumero033(ATitulo)), 9);
}

std::string TboBanco033::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo)
{
    return CampoLivreTexto(&CampoLivreCodigoBarraEm, ATitulo);
}

bool TboBanco033::CampoLivreCodigoBarraEm(const TboTitulo& ATitulo, CampoCurto& f)
{
    // "9" + assignor[7] + our number[12] (or "00000" + our number[7]) + its digit + "0" + wallet[3].
    f += '9';
    PoeZ(f, ATitulo.Cedente.CodigoCedente, 7);
    const std::string digito = CalcularDigitoNossoNumero(ATitulo);
    // Either branch fills 12 positions, since 5 zeros + 7 equal the wide number, so the digit
    // lands at the same place and the total is 1 + 7 + 12 + 1 + 1 + 3 = 25.
    if (larguraNossoNumero033(ATitulo) == 12) {
        PoeNN(f, ATitulo, 12);
    } else {
        f.append(5, '0');
        PoeNN(f, ATitulo, 7);
    }
    f += digito;
    f += '0';
    PoeZ(f, ATitulo.Carteira, 3);
    return true;
}

void TboBanco033::FormatarBoleto(const TboTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco)
{
    const TboCedente& ced = ATitulo.Cedente;
    // The printed assignor code widens to 9 when it has more than 7 characters, while the free
    // field asks for 7 whatever its length.
    AAgenciaCodigoCedente = Z(ced.ContaBancaria.CodigoAgencia, 4) + "/" +
                            Z(ced.CodigoCedente, ContarCaracteres(ced.CodigoCedente) > 7 ? 9 : 7);
    ANossoNumero = NN(ATitulo, larguraNossoNumero033(ATitulo)) + "-" + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Z(ATitulo.Carteira, 3);
    AEspecieDocumento = "DM";
    AUsoBanco = Aparado(ced.ContaBancaria.UsoBanco);
}

bool TboBanco033::GerarRemessa(TboCobranca&, TboLinhas&)
{
    RecusarRemessa("033", GetNomeBanco());
}

bool TboBanco033::LerRetorno(TboCobranca&, const TboLinhas&)
{
    RecusarRetorno("033", GetNomeBanco());
}

} // namespace orbek
