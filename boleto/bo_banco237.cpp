// boBanco237: Bradesco, of the wallet-our-number group. The account's correspondent bank changes
// the check digit, the free field and the printed texts; no collection files.
#include "boleto/bo_banco237.h"

#include "boleto/bo_regras_bancos.h"

namespace orbek {

using namespace bo;

namespace {

// S: the Safra check digit of the our number's 8 positions (correspondent 422).
std::string digitoSafra(const TboTitulo& t)
{
    return DigitoModulo11Zero1(NN(t, 8), 9, false);
}

} // namespace

std::string TboBanco237::GetNomeBanco()
{
    return "BRADESCO S.A.";
}

std::string TboBanco237::CalcularDigitoNossoNumero(const TboTitulo& ATitulo)
{
    const TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    if (conta.BancoCorrespondente == "320")
        return DigitoCarteiraNossoNumero(Z(ATitulo.Carteira, 2) + Z(conta.CodigoAgenciaCorrespondente, 2) +
                                         Z(ATitulo.NossoNumero, 9));
    if (conta.BancoCorrespondente == "422")
        return DigitoCarteiraNossoNumero(Z(ATitulo.Carteira, 2) + AnoAtualDoisDigitos() + NN(ATitulo, 8) +
                                         digitoSafra(ATitulo));
    return DigitoCarteiraNossoNumero11(ATitulo);
}

std::string TboBanco237::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo)
{
    return CampoLivreTexto(&CampoLivreCodigoBarraEm, ATitulo);
}

bool TboBanco237::CampoLivreCodigoBarraEm(const TboTitulo& ATitulo, CampoCurto& f)
{
    const TboCedente& ced = ATitulo.Cedente;
    const TboContaBancaria& conta = ced.ContaBancaria;
    if (conta.BancoCorrespondente == "422") {
        // The digit's own our number fails as the field's would, so either may be taken first.
        const std::string digito = digitoSafra(ATitulo);
        PoeZ(f, conta.CodigoAgencia, 4);
        PoeZ(f, ATitulo.Carteira, 2);
        f += AnoAtualDoisDigitos();
        PoeNN(f, ATitulo, 8);
        f += digito;
        PoeZ(f, conta.NumeroConta, 7);
        f += '0';
        return true;
    }
    const bool codigoCedente = conta.BancoCorrespondente == "229" || conta.BancoCorrespondente == "707";
    CampoLivreAgenciaCarteiraNossoNumeroEm(ATitulo, codigoCedente ? ced.CodigoCedente : conta.NumeroConta, f);
    return true;
}

void TboBanco237::FormatarBoleto(const TboTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco)
{
    const TboCedente& ced = ATitulo.Cedente;
    const TboContaBancaria& conta = ced.ContaBancaria;
    AAgenciaCodigoCedente = AgenciaECedente(ced, CodigoSeteOuMais(ced));
    AEspecieDocumento = "DM";
    const std::string digito = CalcularDigitoNossoNumero(ATitulo);
    if (EmBranco(conta.BancoCorrespondente) && conta.NossoNumeroRegraPadrao == 1) {
        ANossoNumero = Z(ATitulo.Carteira, 3) + "/" + Z(Primeiros(ATitulo.NossoNumero, 4), 4) + "/" +
                       Z(ATitulo.NossoNumero, 7) + "-" + digito;
        ACarteira = Z(ATitulo.Carteira, 3);
        if (!EmBranco(conta.UsoBanco))
            AUsoBanco = Z(conta.UsoBanco, 7);
    } else if (conta.BancoCorrespondente == "422") {
        ANossoNumero = Z(ATitulo.Carteira, 2) + "/" + AnoAtualDoisDigitos() + NN(ATitulo, 8) +
                       DigitoModulo11Zero1(ATitulo.NossoNumero, 9, false) + "-" + digito;
        ACarteira = Z(ATitulo.Carteira, 2);
        AUsoBanco = EmBranco(conta.UsoBanco) ? std::string("CIP130") : Aparado(conta.UsoBanco);
    } else {
        ANossoNumero = Z(ATitulo.Carteira, 2) + "/" + NN(ATitulo, 11) + "-" + digito;
        ACarteira = Z(ATitulo.Carteira, 2);
        AUsoBanco = conta.UsoBanco;
    }
}

bool TboBanco237::GerarRemessa(TboCobranca&, TboLinhas&)
{
    return false;
}

bool TboBanco237::LerRetorno(TboCobranca&, const TboLinhas&)
{
    return false;
}

} // namespace orbek
