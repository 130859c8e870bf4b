// boBanco756: Sicoob. The check digit weighs agency, assignor and our number by 3-1-9-7.
#include "boleto/bo_banco756.h"

#include "boleto/bo_regras_bancos.h"

#include <stdexcept>

namespace orbek {

using namespace bo;

namespace {

// Modulus 11 of 21 digits weighted 3, 1, 9, 7, ... from the left; 0 for remainders 0 and 1.
std::string DigitoNossoNumeroPesos3197(std::string_view Valor)
{
    static constexpr int kPesos[4] = {3, 1, 9, 7};
    int soma = 0;
    for (std::size_t i = 0; i < Valor.size(); ++i) {
        if (Valor[i] < '0' || Valor[i] > '9')
            throw ErroConversao("'" + std::string(1, Valor[i]) + "' não é um valor inteiro válido");
        soma += (Valor[i] - '0') * kPesos[i % 4];
    }
    const int r = soma % 11;
    return std::to_string(r <= 1 ? 0 : 11 - r);
}

std::string codigoCedenteSemZeros(const TboCedente& ced)
{
    return Z(CortarZerosEsquerda(ced.CodigoCedente), 6);
}

std::string digito756(const TboTitulo& t, std::string_view agencia, std::string_view nossoNumero)
{
    const TboCedente& ced = t.Cedente;
    // Agency + (assignor[9] + its digit[1])[10] + our number.
    CampoCurto cedente;
    PoeZ(cedente, ced.CodigoCedente, 9);
    PoeZ(cedente, ced.DigitoCodigoCedente, 1);
    CampoCurto x(agencia);
    PoeZ(x, cedente, 10);
    x += nossoNumero;
    return DigitoNossoNumeroPesos3197(x);
}

} // namespace

std::string TboBanco756::GetNomeBanco()
{
    return "SICOOB";
}

std::string TboBanco756::CalcularDigitoNossoNumero(const TboTitulo& ATitulo)
{
    return digito756(ATitulo, Z(ATitulo.Cedente.ContaBancaria.CodigoAgencia, 4), NN(ATitulo, 7));
}

std::string TboBanco756::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo)
{
    return CampoLivreTexto(&CampoLivreCodigoBarraEm, ATitulo);
}

bool TboBanco756::CampoLivreCodigoBarraEm(const TboTitulo& ATitulo, CampoCurto& f)
{
    const TboCedente& ced = ATitulo.Cedente;
    CampoCurto agencia, nossoNumero;
    PoeZ(agencia, ced.ContaBancaria.CodigoAgencia, 4);
    PoeNN(nossoNumero, ATitulo, 7);
    PoeZ(f, ATitulo.Carteira, 1);
    f += agencia;
    PoeZ(f, ATitulo.Carteira, 2);
    PoeZ(f, CortarZerosEsquerda(ced.CodigoCedente), 6);
    PoeZ(f, ced.DigitoCodigoCedente, 1);
    f += nossoNumero;
    f += digito756(ATitulo, agencia, nossoNumero);
    PoeZerosDireita(f, ATitulo.Parcela, 3);
    return true;
}

void TboBanco756::FormatarBoleto(const TboTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco)
{
    const TboCedente& ced = ATitulo.Cedente;
    AAgenciaCodigoCedente =
        Z(ced.ContaBancaria.CodigoAgencia, 4) + "/" + codigoCedenteSemZeros(ced) + ced.DigitoCodigoCedente;
    ANossoNumero = NN(ATitulo, 7);
    if (ced.ContaBancaria.ImprimirDigitoBoleto == 1)
        ANossoNumero += "-" + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Z(ATitulo.Carteira, 1);
    AEspecieDocumento = "DM";
    AUsoBanco = Aparado(ced.ContaBancaria.UsoBanco);
}

bool TboBanco756::GerarRemessa(TboCobranca&, TboLinhas&)
{
    return false;
}

bool TboBanco756::LerRetorno(TboCobranca&, const TboLinhas&)
{
    return false;
}

} // namespace orbek
