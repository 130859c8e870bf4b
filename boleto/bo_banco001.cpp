// boBanco001: Banco do Brasil. The our number takes 17 positions with a 7-character agreement,
// 11 otherwise.
#include "boleto/bo_banco001.h"

#include "boleto/bo_regras_bancos.h"

namespace orbek {

using namespace bo;

namespace {
// Builds the printed fields and the barcode free field of a title, and refuses remittance and
// return files. The width chosen here from the agreement code drives the check digit, the free
// field layout and the printed number, so a change here moves all three together. The text form of
// the free field is obtained through the same routine that fills the buffer.
int larguraNossoNumero001(const TboTitulo& t)
{
    return ContarCaracteres(t.Cedente.CodigoConvenio) == 7 ? 17 : 11;
}
} // namespace

std::string TboBanco001::GetNomeBanco()
{
    return "Banco do Brasil SA";
}

std::string TboBanco001::CalcularDigitoNossoNumero(const TboTitulo& ATitulo)
{
    return Mod11(NN(ATitulo, larguraNossoNumero001(ATitulo)), 9);
}

std::string TboBanco001::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo)
{
    return CampoLivreTexto(&CampoLivreCodigoBarraEm, ATitulo);
}

bool TboBanco001::CampoLivreCodigoBarraEm(const TboTitulo& ATitulo, CampoCurto& f)
{
    const TboCedente& ced = ATitulo.Cedente;
    // Both layouts add up to 25 positions: 6 zeros + 17 + 2 of wallet, or 11 + 4 + 8 + 2. The wide
    // number leaves no room for branch and assignor code.
    if (larguraNossoNumero001(ATitulo) == 17) {
        f.append(6, '0');
        PoeNN(f, ATitulo, 17);
    } else {
        PoeNN(f, ATitulo, 11);
        PoeZ(f, ced.ContaBancaria.CodigoAgencia, 4);
        PoeZ(f, ced.CodigoCedente, 8);
    }
    PoeZ(f, ATitulo.Carteira, 2);
    return true;
}

void TboBanco001::FormatarBoleto(const TboTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco)
{
    const TboCedente& ced = ATitulo.Cedente;
    const TboContaBancaria& conta = ced.ContaBancaria;
    AAgenciaCodigoCedente = AgenciaECedente(ced, Z(ced.CodigoCedente, 8));
    ANossoNumero = NN(ATitulo, larguraNossoNumero001(ATitulo));
    // With any other setting the number is printed without its digit.
    if (conta.ImprimirDigitoBoleto == 1)
        ANossoNumero += "-" + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Z(ATitulo.Carteira, 2);
    AEspecieDocumento = "DM";
    AUsoBanco = Aparado(conta.UsoBanco);
}

bool TboBanco001::GerarRemessa(TboCobranca&, TboLinhas&)
{
    // No return follows in this bool function, so it relies on the call not coming back.
    RecusarRemessa("001", GetNomeBanco());
}

bool TboBanco001::LerRetorno(TboCobranca&, const TboLinhas&)
{
    RecusarRetorno("001", GetNomeBanco());
}

} // namespace orbek
