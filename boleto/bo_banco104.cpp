// boBanco104: Caixa Econômica Federal (17-position our number). Its boleto has a layout of its
// own; its remittance and return files (CNAB 240 or CNAB 400) are in bo_banco104_arquivos.cpp.
#include "boleto/bo_banco104.h"

#include "boleto/bo_regras_bancos.h"

namespace orbek {

using namespace bo;

namespace {

// Writes seven positions in both cases: a seven-digit assignor code alone, or a six-digit code
// followed by its check digit. Code 123456 with digit 7 gives 1234567. The free field counts on
// this fixed width.
CampoCurto& poeCodigoCedente(CampoCurto& f, const TboCedente& ced)
{
    if (ced.Cedente7posicoes)
        return PoeZ(f, ced.CodigoCedente, 7);
    PoeZ(f, ced.CodigoCedente, 6);
    return PoeZ(f, ced.DigitoCodigoCedente, 1);
}

const char* especie104(TEspecieDocumento e)
{
    using E = TEspecieDocumento;
    switch (e) {
    case E::edApoliceSeguro: return "AP";
    case E::edCheque: return "CH";
    case E::edDuplicataMercantil: return "DM";
    case E::edDuplicataMercantialIndicacao: return "DMI";
    case E::edDuplicataRural: return "DR";
    case E::edDuplicataServico: return "DS";
    case E::edDuplicataServicoIndicacao: return "DSI";
    case E::edFatura: return "FAT";
    case E::edLetraCambio: return "LC";
    case E::edMensalidadeEscolar: return "ME";
    case E::edNotaCreditoComercial: return "NCC";
    case E::edNotaCreditoExportacao: return "NCE";
    case E::edNotaCreditoIndustrial: return "NCI";
    case E::edNotaCreditoRural: return "NCR";
    case E::edNotaDebito: return "ND";
    case E::edNotaPromissoria: return "NP";
    case E::edNotaPromissoriaRural: return "NPR";
    case E::edNotaSeguro: return "NS";
    case E::edParcelaConsorcio: return "PC";
    case E::edRecibo: return "RC";
    case E::edTriplicataMercantil: return "TM";
    case E::edTriplicataServico: return "TS";
    // A kind without an abbreviation leaves the field blank on the boleto instead of stopping it.
    default: return "";
    }
}

} // namespace

std::string TboBanco104::GetNomeBanco()
{
    return "Caixa Econ. Federal";
}

std::string TboBanco104::CalcularDigitoNossoNumero(const TboTitulo& ATitulo)
{
    return Mod11(NN(ATitulo, 17), 9);
}

std::string TboBanco104::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo)
{
    // Turns the in-place builder below into text, so the order of the free field is defined once.
    return CampoLivreTexto(&CampoLivreCodigoBarraEm, ATitulo);
}

bool TboBanco104::CampoLivreCodigoBarraEm(const TboTitulo& ATitulo, CampoCurto& f)
{
    CampoCurto nn;
    const std::string_view n = PoeNN(nn, ATitulo, 17);
    poeCodigoCedente(f, ATitulo.Cedente);
    // The our number goes in rearranged, not in sequence. 12345678901234567 is written as 345, 1,
    // 678, 2, 901234567: its first two digits are moved between the blocks that follow them.
    f += n.substr(2, 3);  // positions 3-5
    f += n[0];
    f += n.substr(5, 3);  // positions 6-8
    f += n[1];
    f += n.substr(8, 9);  // positions 9-17
    // The digit covers the 24 positions already in f (7 of the assignor, 17 of the our number) and
    // becomes the 25th, so it must come last and f must arrive empty.
    f += Mod11c(f, 9);
    return true;
}

void TboBanco104::FormatarBoleto(const TboTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco)
{
    const TboCedente& ced = ATitulo.Cedente;
    // Agency 1234, six-digit code 567890 and digit 1 print as 1234/567890-1. With a seven-digit
    // code the check digit is still printed here, although the free field leaves it out.
    AAgenciaCodigoCedente = Z(ced.ContaBancaria.CodigoAgencia, 4) + "/" +
                            Z(ced.CodigoCedente, ced.Cedente7posicoes ? 7 : 6) + "-" + ced.DigitoCodigoCedente;
    ANossoNumero = NN(ATitulo, 17) + "-" + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = BrancosDireita(ATitulo.Carteira, 2);
    AEspecieDocumento = especie104(ATitulo.EspecieDocumento);
    AUsoBanco = Aparado(ced.ContaBancaria.UsoBanco);
}

} // namespace orbek
