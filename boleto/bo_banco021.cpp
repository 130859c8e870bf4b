// boBanco021: Banestes. Two-digit our-number check and the ASBACE key as free field.
#include "boleto/bo_banco021.h"

#include "boleto/bo_regras_bancos.h"

namespace orbek {

using namespace bo;

namespace {

// First digit of the ASBACE key: weights 2, 1 from the right, products above 9 reduced by 9,
// 10 minus the sum modulo 10 (0 for a multiple of 10): the modulus-10 digit of the model.
std::string DigitoModulo10Asbace(std::string_view Chave)
{
    return DigitoModulo10Cobranca(Chave);
}

// Second digit of the ASBACE key. A remainder of 1 has no digit, so the first digit is raised
// (9 becomes 0) until the remainder differs from 1.
std::string SegundoDigitoAsbace(std::string_view Chave, std::string& Digito1)
{
    CampoCurto x(Chave);
    x += Digito1;
    int r = Rest11(x, 7);
    while (r == 1) {
        Digito1 = std::string(1, static_cast<char>('0' + (Digito1[0] - '0' + 1) % 10));
        x = CampoCurto(Chave);
        x += Digito1;
        r = Rest11(x, 7);
    }
    return std::to_string(r == 0 ? 0 : 11 - r);
}

std::string DuploDigitoAsbace(std::string_view Chave)
{
    std::string d1 = DigitoModulo10Asbace(Chave);
    const std::string d2 = SegundoDigitoAsbace(Chave, d1);
    return d1 + d2;
}

} // namespace

std::string TboBanco021::GetNomeBanco()
{
    return "BANESTES";
}

std::string TboBanco021::CalcularDigitoNossoNumero(const TboTitulo& ATitulo)
{
    const std::string nn = NN(ATitulo, 8);
    const std::string d1 = Mod11(nn, 9);
    return d1 + Mod11(nn + d1, 10);
}

std::string TboBanco021::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo)
{
    return CampoLivreTexto(&CampoLivreCodigoBarraEm, ATitulo);
}

bool TboBanco021::CampoLivreCodigoBarraEm(const TboTitulo& ATitulo, CampoCurto& chave)
{
    const TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    // Our number[8] + the first 11 characters of account and digit, fitted to 11 + "4" + "021".
    PoeNN(chave, ATitulo, 8);
    PoeZ(chave, Primeiros(conta.NumeroConta + conta.DigitoConta, 11), 11);
    chave += "4021";
    chave += DuploDigitoAsbace(chave);
    return true;
}

void TboBanco021::FormatarBoleto(const TboTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco)
{
    const TboCedente& ced = ATitulo.Cedente;
    AAgenciaCodigoCedente = Z(ced.ContaBancaria.CodigoAgencia, 4) + "/" + Z(ced.CodigoCedente, 11) + "-" +
                            ced.DigitoCodigoCedente;
    ANossoNumero = NN(ATitulo, 8) + "-" + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Z(ATitulo.Carteira, 2);
    AEspecieDocumento = "DM";
    AUsoBanco = Aparado(ced.ContaBancaria.UsoBanco);
}

bool TboBanco021::GerarRemessa(TboCobranca&, TboLinhas&)
{
    RecusarRemessa("021", GetNomeBanco());
}

bool TboBanco021::LerRetorno(TboCobranca&, const TboLinhas&)
{
    RecusarRetorno("021", GetNomeBanco());
}

} // namespace orbek
