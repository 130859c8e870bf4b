// boBanco399: HSBC, with registered collection and collection without registration (the latter
// has a layout of its own).
#include "boleto/bo_banco399.h"

#include "boleto/bo_regras_bancos.h"

namespace orbek {

using namespace bo;

namespace {

bool correspondente637ComDigitoSimples(const TboContaBancaria& conta)
{
    return conta.BancoCorrespondente == "637" && ContarCaracteres(conta.DigitoConta) == 1;
}

// Account part of the registered free field (7 positions).
std::string contaRegistrada(const TboContaBancaria& conta)
{
    if (conta.BancoCorrespondente == "637") {
        if (ContarCaracteres(conta.DigitoConta) == 1)
            return Z(conta.NumeroConta, 6) + conta.DigitoConta;
        return Z(conta.NumeroConta, 5) + conta.DigitoConta;
    }
    return Z(conta.NumeroConta, 5) + Z(conta.DigitoConta, 2);
}

} // namespace

std::string TboBanco399::GetNomeBanco()
{
    return "HSBC";
}

std::string TboBanco399::CalcularDigitoNossoNumero(const TboTitulo& ATitulo)
{
    if (ATitulo.CobrancaRegistrada != 0)
        return Mod11(NN(ATitulo, 10), 7);
    return Mod11(ATitulo.NossoNumero, 9);
}

std::string TboBanco399::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo)
{
    CampoCurto f;
    if (CampoLivreCodigoBarraEm(ATitulo, f))
        return f.str();
    // A registered account part wider than seven: the field is given whole (and refused by its
    // width) rather than outgrow the short text.
    return f.str() + contaRegistrada(ATitulo.Cedente.ContaBancaria) + "001";
}

bool TboBanco399::CampoLivreCodigoBarraEm(const TboTitulo& ATitulo, CampoCurto& f)
{
    const TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    if (ATitulo.CobrancaRegistrada != 0)
    {
        PoeNN(f, ATitulo, 10);
        f += Mod11c(f, 7);
        PoeZ(f, conta.CodigoAgencia, 4);
        // The account part takes the account digit as it is, of any width: a wider one is left
        // to the text form, with the field so far in place.
        const std::string contaParte = contaRegistrada(conta);
        if (contaParte.size() > 7)
            return false;
        f += contaParte;
        f += "001";
        return true;
    }
    const std::size_t n = ContarCaracteres(ATitulo.NossoNumero);
    const std::string semFinal = Primeiros(ATitulo.NossoNumero, n > 3 ? n - 3 : 0);
    PoeZ(f, ATitulo.Cedente.CodigoCedente, 7);
    PoeZ(f, semFinal, 13);
    PoeZ(f, ATitulo.DataJuliana, 4);
    f += '2';
    return true;
}

void TboBanco399::FormatarBoleto(const TboTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string&, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco)
{
    AEspecieDocumento.clear();
    if (ATitulo.CobrancaRegistrada != 1)
        return;
    const TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    if (correspondente637ComDigitoSimples(conta))
        AAgenciaCodigoCedente = Z(conta.CodigoAgencia, 4) + "/" + Z(conta.NumeroConta, 6) + "-" + conta.DigitoConta;
    else
        AAgenciaCodigoCedente = Z(conta.CodigoAgencia, 4) + "/" + Z(conta.NumeroConta, 5) + "-" + Z(conta.DigitoConta, 2);
    ANossoNumero = NN(ATitulo, 10) + "-" + CalcularDigitoNossoNumero(ATitulo);
    AUsoBanco = Aparado(conta.UsoBanco);
}

bool TboBanco399::GerarRemessa(TboCobranca&, TboLinhas&)
{
    RecusarRemessa("399", GetNomeBanco());
}

bool TboBanco399::LerRetorno(TboCobranca&, const TboLinhas&)
{
    RecusarRetorno("399", GetNomeBanco());
}

} // namespace orbek
