// boBanco104: the collection remittance and return files of Caixa Econômica Federal, CNAB 240
// (file header, lot header, segments P and Q per title, lot trailer, file trailer) and CNAB 400
// (header, one detail per title, trailer).
#include "boleto/bo_arquivo_cobranca.h"
#include "boleto/bo_banco104.h"
#include "boleto/bo_regras_bancos.h"

#include <stdexcept>

namespace orbek {

using namespace bo;

namespace {

namespace rec = records;

// Compared with bank codes of titles and with positions 1-3 of return lines. The layout tables
// below repeat the same three digits as constants of their own.
constexpr std::string_view kCodigo104 = "104";

std::string nome104() { return TboBanco104::GetNomeBanco(); }

// ---- CNAB 240 ----

const rec::Registro& c104HeaderArquivo()
{
    // As a function-local static the table is built once, on the first call, and later calls
    // return the same object. Rows give first and last position, counted from 1 and both included,
    // and follow one another without gaps up to 240, so widening one field means moving those
    // after it. Rows with a constant, blanks or zeros bring their own content; the others are
    // filled by name through poe, so renaming a row requires the same change where it is filled.
    static const rec::Registro r{"Header de arquivo", 240, {
        {1, 3, '9', "Banco", rec::constante("104")},
        {4, 7, '9', "Lote", rec::constante("0000")},
        {8, 8, '9', "Tipo de registro", rec::constante("0")},
        {9, 17, 'X', "Brancos", rec::brancos()},
        {18, 18, '9', "Tipo de inscrição"},
        {19, 32, '9', "Inscrição"},
        {33, 48, '9', "Código do cedente"},
        {49, 52, 'X', "Brancos", rec::brancos()},
        {53, 57, '9', "Agência"},
        {58, 58, '9', "Dígito da agência"},
        {59, 70, '9', "Conta"},
        {71, 71, '9', "Dígito da conta"},
        {72, 72, '9', "Dígito agência/conta"},
        {73, 102, 'X', "Nome do cedente"},
        {103, 132, 'X', "Nome do banco", rec::constante("CAIXA ECONOMICA FEDERAL")},
        {133, 142, 'X', "Brancos", rec::brancos()},
        {143, 143, '9', "Remessa", rec::constante("1")},
        {144, 151, '9', "Data de geração", rec::data("DDMMYYYY")},
        {152, 157, '9', "Hora de geração", rec::hora("HHMMSS")},
        {158, 163, '9', "Número do arquivo", rec::inteiro()},
        {164, 166, '9', "Versão do leiaute", rec::constante("030")},
        {167, 171, '9', "Densidade", rec::constante("00000")},
        {172, 191, 'X', "Brancos", rec::brancos()},
        {192, 211, 'X', "Situação do arquivo"},
        {212, 240, 'X', "Brancos", rec::brancos()},
    }};
    return r;
}

// Uses the same field names as the file header for the assignor, which lets c104PoeCedente240 fill
// both. The inscription is one position wider here (19-33 against 19-32), so the assignor fields
// after it sit one position further right.
const rec::Registro& c104HeaderLote()
{
    // The literal at 8-16 covers four fields at once. Its R01 at positions 9-11 is the counterpart
    // of the T01 that LerRetornoCNAB240 requires in the same place. The file number has eight
    // positions here but six in the file header, so the narrower field sets the limit.
    static const rec::Registro r{"Header de lote", 240, {
        {1, 3, '9', "Banco", rec::constante("104")},
        {4, 7, '9', "Lote", rec::constante("0001")},
        {8, 16, 'X', "Registro, operação, serviço e versão", rec::constante("1R0100020")},
        {17, 17, 'X', "Brancos", rec::brancos()},
        {18, 18, '9', "Tipo de inscrição"},
        {19, 33, '9', "Inscrição"},
        {34, 49, '9', "Código do cedente"},
        {50, 53, 'X', "Brancos", rec::brancos()},
        {54, 58, '9', "Agência"},
        {59, 59, '9', "Dígito da agência"},
        {60, 71, '9', "Conta"},
        {72, 72, '9', "Dígito da conta"},
        {73, 73, '9', "Dígito agência/conta"},
        {74, 103, 'X', "Nome do cedente"},
        {104, 183, 'X', "Brancos", rec::brancos()},
        {184, 191, '9', "Número do arquivo", rec::inteiro()},
        {192, 199, '9', "Data de gravação", rec::data("DDMMYYYY")},
        {200, 240, 'X', "Brancos", rec::brancos()},
    }};
    return r;
}

const rec::Registro& c104SegmentoP()
{
    // Only the interest and discount dates accept an absent value, written as zeros through
    // zerosSemData; the due date and the issue date have no such rule. Positions 58-60 are a
    // constant, so the title's own Carteira does not reach this layout.
    static const rec::Registro r{"Segmento P", 240, {
        {1, 3, '9', "Banco", rec::constante("104")},
        {4, 7, '9', "Lote", rec::constante("0001")},
        {8, 8, '9', "Tipo de registro", rec::constante("3")},
        {9, 13, '9', "Sequencial", rec::inteiro()},
        {14, 14, 'X', "Segmento", rec::constante("P")},
        {15, 15, 'X', "Brancos", rec::brancos()},
        {16, 17, '9', "Movimento"},
        {18, 22, '9', "Agência"},
        {23, 23, '9', "Dígito da agência"},
        {24, 35, '9', "Conta"},
        {36, 36, '9', "Dígito da conta"},
        {37, 37, '9', "Dígito agência/conta"},
        {38, 46, 'X', "Brancos", rec::brancos()},
        {47, 57, '9', "Nosso número"},
        {58, 60, '9', "Carteira, cadastramento e documento", rec::constante("111")},
        {61, 62, '9', "Emissão do boleto"},
        {63, 73, '9', "Seu número"},
        {74, 77, 'X', "Brancos", rec::brancos()},
        {78, 85, '9', "Vencimento", rec::data("DDMMYYYY")},
        {86, 100, '9', "Valor do título", rec::emCentavos()},
        {101, 105, '9', "Agência cobradora", rec::constante("00000")},
        {106, 106, 'X', "Brancos", rec::brancos()},
        {107, 108, '9', "Espécie"},
        {109, 109, 'X', "Aceite"},
        {110, 117, '9', "Data de emissão", rec::data("DDMMYYYY")},
        {118, 118, '9', "Código dos juros"},
        {119, 126, '9', "Data dos juros", rec::data("DDMMYYYY") | rec::zerosSemData()},
        {127, 141, '9', "Juros", rec::emCentavos()},
        {142, 142, '9', "Código do desconto"},
        {143, 150, '9', "Data do desconto", rec::data("DDMMYYYY") | rec::zerosSemData()},
        {151, 165, '9', "Desconto", rec::emCentavos()},
        {166, 180, '9', "Valor do IOF", rec::emCentavos()},
        {181, 195, '9', "Abatimento", rec::emCentavos()},
        {196, 220, 'X', "Identificação do título"},
        {221, 221, '9', "Código de protesto"},
        {222, 223, '9', "Prazo de protesto", rec::inteiro()},
        {224, 224, '9', "Código de baixa"},
        {225, 227, '9', "Prazo de baixa", rec::inteiro()},
        {228, 229, '9', "Moeda", rec::constante("09")},
        {230, 240, 'X', "Brancos", rec::brancos()},
    }};
    return r;
}

const rec::Registro& c104SegmentoQ()
{
    // No guarantor is ever sent: its type is the constant 0, its inscription is zeros and the rest
    // of the line is blank. The lot number is fixed at 0001, as in segment P, because the file
    // holds a single lot.
    static const rec::Registro r{"Segmento Q", 240, {
        {1, 3, '9', "Banco", rec::constante("104")},
        {4, 7, '9', "Lote", rec::constante("0001")},
        {8, 8, '9', "Tipo de registro", rec::constante("3")},
        {9, 13, '9', "Sequencial", rec::inteiro()},
        {14, 14, 'X', "Segmento", rec::constante("Q")},
        {15, 15, 'X', "Brancos", rec::brancos()},
        {16, 17, '9', "Movimento"},
        {18, 18, '9', "Tipo de inscrição do sacado"},
        {19, 33, '9', "Inscrição do sacado"},
        {34, 73, 'X', "Nome do sacado"},
        {74, 113, 'X', "Endereço do sacado"},
        {114, 128, 'X', "Bairro do sacado"},
        {129, 136, '9', "CEP do sacado"},
        {137, 151, 'X', "Cidade do sacado"},
        {152, 153, 'X', "Estado do sacado"},
        {154, 154, '9', "Tipo de inscrição do avalista", rec::constante("0")},
        {155, 169, '9', "Zeros", rec::zeros()},
        {170, 240, 'X', "Brancos", rec::brancos()},
    }};
    return r;
}

const rec::Registro& c104TrailerLote()
{
    // The only variable field is the record count, which GerarRemessaCNAB240 takes from the lines
    // already produced. The two rows called Zeros and the several called Brancos can share a name
    // because they are filled by rule and never through poe.
    static const rec::Registro r{"Trailer de lote", 240, {
        {1, 3, '9', "Banco", rec::constante("104")},
        {4, 7, '9', "Lote", rec::constante("0001")},
        {8, 8, '9', "Tipo de registro", rec::constante("5")},
        {9, 17, 'X', "Brancos", rec::brancos()},
        {18, 23, '9', "Registros do lote", rec::inteiro()},
        {24, 46, '9', "Zeros", rec::zeros()},
        {47, 69, 'X', "Brancos", rec::brancos()},
        {70, 92, '9', "Zeros", rec::zeros()},
        {93, 240, 'X', "Brancos", rec::brancos()},
    }};
    return r;
}

const rec::Registro& c104TrailerArquivo()
{
    // The lot count is the constant 1, so writing a second lot would require changing this row as
    // well as the fixed lot numbers in the other tables.
    static const rec::Registro r{"Trailer de arquivo", 240, {
        {1, 3, '9', "Banco", rec::constante("104")},
        {4, 7, '9', "Lote", rec::constante("9999")},
        {8, 8, '9', "Tipo de registro", rec::constante("9")},
        {9, 17, 'X', "Brancos", rec::brancos()},
        {18, 23, '9', "Lotes", rec::constante("000001")},
        {24, 29, '9', "Registros do arquivo", rec::inteiro()},
        {30, 240, 'X', "Brancos", rec::brancos()},
    }};
    return r;
}

// The caller chooses the code for an inscription that is neither a person nor a company: the
// assignor uses 3 and the payer uses 9. Without a default label, a value outside the enumeration
// ends in the same fallback.
const char* c104InscricaoCnab240(TTipoInscricao tipo, const char* outro)
{
    switch (tipo) {
    case TTipoInscricao::tiPessoaFisica: return "1";
    case TTipoInscricao::tiPessoaJuridica: return "2";
    case TTipoInscricao::tiOutro: break;
    }
    return outro;
}

// Gives the movement code that segments P and Q of one title share. The numbering is not that of
// c104ComandoCnab400: cancelling an abatement is 05 here and 04 there, changing the due date is 06
// here and 05 there.
const char* c104Movimento(const TboTitulo& t)
{
    using O = TTipoOcorrencia;
    switch (t.TipoOcorrencia) {
    case O::toRemessaRegistrar: return "01";
    case O::toRemessaBaixar: return "02";
    case O::toRemessaConcederAbatimento: return "04";
    case O::toRemessaCancelarAbatimento: return "05";
    case O::toRemessaAlterarVencimento: return "06";
    case O::toRemessaConcederDesconto: return "07";
    case O::toRemessaCancelarDesconto: return "08";
    case O::toRemessaProtestar: return "09";
    case O::toRemessaCancelarInstrucaoProtesto: return "10";
    case O::toRemessaDispensarJuros:
    case O::toRemessaAlterarNomeEnderecoSacado: return "31";
    // An instruction without a code must stop the file here. No return follows, so this function
    // relies on RecusarOcorrenciaRemessa not coming back.
    default: RecusarOcorrenciaRemessa(t);
    }
}

// The CNAB 400 command of a title: registration and the instructions whose answers the bank's
// CNAB 400 return reports (1 registered, 2 written off, 4 abatement cancelled, 5 due date changed)
// and that the detail can carry (it has no abatement amount, so granting one is not among them).
// Any other is refused, so no instruction goes out as a registration.
const char* c104ComandoCnab400(const TboTitulo& t)
{
    using O = TTipoOcorrencia;
    switch (t.TipoOcorrencia) {
    case O::toRemessaRegistrar: return "01";
    case O::toRemessaBaixar: return "02";
    // In the CNAB 240 map the same 04 grants an abatement, so codes cannot be copied from one
    // function to the other.
    case O::toRemessaCancelarAbatimento: return "04";
    case O::toRemessaAlterarVencimento: return "05";
    default: RecusarOcorrenciaRemessa(t);
    }
}

const char* c104EmissaoBoleto(const TboTitulo& t)
{
    // There is no default label, so a compiler that checks switches over enumerations can point
    // out a new enumerator that still lacks a code.
    switch (t.EmissaoBoleto) {
    case TEmissaoBoleto::ebBancoEmite: return "11";
    case TEmissaoBoleto::ebClienteEmite: return "22";
    case TEmissaoBoleto::ebBancoReemite: return "41";
    case TEmissaoBoleto::ebBancoNaoReemite: return "52";
    }
    // Reached only when the field holds a value outside the four cases, which a cast from an
    // integer can produce. The message carries both numbers of the title so that it can be found
    // in the collection.
    throw std::runtime_error("Identificação inválida de emissão de boleto em remessa - Nosso número: " +
                             t.NossoNumero + " / Seu número: " + t.SeuNumero);
}

// Used by segment P; the CNAB 400 detail has a constant in its place. An unmapped kind goes out as
// 99 instead of stopping the file, unlike an unmapped instruction, which is refused.
const char* c104EspecieCnab240(TEspecieDocumento e)
{
    using E = TEspecieDocumento;
    switch (e) {
    case E::edCheque: return "01";
    case E::edDuplicataMercantil: return "02";
    case E::edDuplicataMercantialIndicacao: return "03";
    case E::edDuplicataServico: return "04";
    case E::edDuplicataServicoIndicacao: return "05";
    case E::edDuplicataRural: return "06";
    case E::edLetraCambio: return "07";
    case E::edNotaCreditoComercial: return "08";
    case E::edNotaCreditoExportacao: return "09";
    case E::edNotaCreditoIndustrial: return "10";
    case E::edNotaCreditoRural: return "11";
    case E::edNotaPromissoria: return "12";
    case E::edNotaPromissoriaRural: return "13";
    case E::edTriplicataMercantil: return "14";
    case E::edTriplicataServico: return "15";
    case E::edNotaSeguro: return "16";
    case E::edRecibo: return "17";
    case E::edFatura: return "18";
    case E::edNotaDebito: return "19";
    case E::edApoliceSeguro: return "20";
    case E::edMensalidadeEscolar: return "21";
    case E::edParcelaConsorcio: return "22";
    default: return "99";
    }
}

// Whole days from the due date to a protest or write-off date; 0 when that date is unset or not
// after the due date. A count wider than its field stops the file instead of losing digits.
int c104PrazoDias(const TboTitulo& t, const QDateTime& data, int maximo, const char* oQue)
{
    // This compares date and time, while the count below uses dates alone. Due on 10 March at
    // 08:00 with protest on 10 March at 18:00 passes this test and still gives 0 days; protest on
    // 15 March gives 5.
    if (!data.isValid() || !t.DataVencimento.isValid() || t.DataVencimento >= data)
        return 0;
    const qint64 dias = t.DataVencimento.date().daysTo(data.date());
    // The caller passes the largest number its field can hold: 99 for the two positions of the
    // protest term, 999 for the three of the write-off term. A term of exactly maximo days is
    // accepted. Since maximo is an int, the conversion below cannot lose digits.
    if (dias > maximo)
        throw std::runtime_error("O prazo de " + std::string(oQue) + " de " + std::to_string(dias) +
                                 " dias não cabe no arquivo remessa (no máximo " + std::to_string(maximo) +
                                 " dias) - Nosso número: " + t.NossoNumero);
    return static_cast<int>(dias);
}

// Guards the CNAB 240 remittance against a collection that mixes banks. It runs on the first title
// before the headers use its assignor, and again on each title in the loop.
void c104ExigeTituloDoBanco(const TboTitulo& t)
{
    if (Z(t.Cedente.ContaBancaria.Banco.Codigo(), 3) != kCodigo104)
        throw std::runtime_error("O título (Nosso Número: " + t.NossoNumero + ") não pertence ao banco 104 (" +
                                 nome104() + ")");
}

// The agency/account check digit of the CNAB 240 records.
std::string c104DigitoAgenciaConta(const TboContaBancaria& conta)
{
    // The sum runs over 17 digits, five of the agency and twelve of the account, without their own
    // check digits. Agency 1234 and account 56789 are joined as 01234000000056789. Both headers
    // and segment P take the digit from here, so they agree for the same account.
    return Mod11(Z(conta.CodigoAgencia, 5) + Z(conta.NumeroConta, 12), 9);
}

// The assignor in the file and lot headers: inscription (at its width), code, agency, account,
// their digits and name.
void c104PoeCedente240(rec::Linha& linha, const TboCedente& cedente, int larguraInscricao)
{
    const TboContaBancaria& conta = cedente.ContaBancaria;
    // larguraInscricao must match the row of the layout behind linha: 14 for the file header and
    // 15 for the lot header. The remaining widths are the same in both, so only this one is a
    // parameter.
    linha.poe("Tipo de inscrição", c104InscricaoCnab240(cedente.TipoInscricao, "3"))
        .poe("Inscrição", Z(cedente.NumeroCPFCGC, larguraInscricao))
        .poe("Código do cedente", Z(cedente.CodigoCedente, 16))
        .poe("Agência", Z(conta.CodigoAgencia, 5))
        .poe("Dígito da agência", Z(conta.DigitoAgencia, 1))
        .poe("Conta", Z(conta.NumeroConta, 12))
        .poe("Dígito da conta", Z(conta.DigitoConta, 1))
        .poe("Dígito agência/conta", c104DigitoAgenciaConta(conta))
        .poe("Nome do cedente", BrancosDireita(cedente.Nome, 30));
}

// ---- CNAB 400 ----

const rec::Registro& c104HeaderCnab400()
{
    // GerarRemessaCNAB400 puts only the file number itself; the other variable rows, such as
    // agency, account, name and date, depend on IniciarRemessaCnab400, which receives the line
    // first. The sequence number is the constant 1, so this must be the first line of the file.
    static const rec::Registro r{"Header de remessa", 400, {
        {1, 11, 'X', "Literal remessa", rec::constante("01REMESSA01")},
        {12, 26, 'X', "Literal serviço", rec::constante("COBRANCA")},
        {27, 30, '9', "Agência"},
        {31, 41, '9', "Conta"},
        {42, 42, 'X', "Dígito da conta"},
        {43, 46, 'X', "Brancos", rec::brancos()},
        {47, 76, 'X', "Nome do cedente"},
        {77, 79, '9', "Código do banco"},
        {80, 94, 'X', "Nome do banco", rec::constante("C ECON FEDERAL")},
        {95, 100, '9', "Data de gravação", rec::data("DDMMYY")},
        {101, 389, 'X', "Brancos", rec::brancos()},
        {390, 394, '9', "Número do arquivo", rec::inteiro()},
        {395, 400, '9', "Sequencial", rec::constante("000001")},
    }};
    return r;
}

const rec::Registro& c104DetalheCnab400()
{
    // Kind and acceptance are constants here, so the title's EspecieDocumento and AceiteDocumento
    // affect only the CNAB 240 file. Rows run without gaps from 1 to 400, as in the other tables.
    // The payer rows, 219 to 351, are left to PoeSacadoCnab400, and the others without fixed
    // content are put in GerarRemessaCNAB400.
    static const rec::Registro r{"Detalhe de remessa", 400, {
        {1, 1, '9', "Tipo de registro", rec::constante("1")},
        {2, 3, '9', "Tipo de inscrição do cedente"},
        {4, 17, '9', "Inscrição do cedente"},
        {18, 21, '9', "Agência"},
        {22, 32, '9', "Conta"},
        {33, 33, 'X', "Dígito da conta"},
        {34, 35, 'X', "Brancos", rec::brancos()},
        {36, 37, '9', "Taxa de permanência", rec::constante("00")},
        {38, 62, 'X', "Seu número"},
        {63, 72, '9', "Nosso número"},
        {73, 73, '9', "Dígito do nosso número"},
        {74, 76, 'X', "Brancos", rec::brancos()},
        {77, 106, 'X', "Mensagem"},
        {107, 108, '9', "Carteira"},
        {109, 110, '9', "Ocorrência"},
        {111, 120, 'X', "Número do documento"},
        {121, 126, '9', "Vencimento", rec::data("DDMMYY")},
        {127, 139, '9', "Valor do título", rec::emCentavos()},
        {140, 142, '9', "Código do banco"},
        {143, 147, '9', "Zeros", rec::zeros()},
        {148, 149, '9', "Espécie", rec::constante("09")},
        {150, 150, 'X', "Aceite", rec::constante("N")},
        {151, 156, '9', "Data de emissão", rec::data("DDMMYY")},
        {157, 160, 'X', "Brancos", rec::brancos()},
        {161, 218, '9', "Zeros", rec::zeros()},
        {219, 220, '9', "Tipo de inscrição do sacado"},
        {221, 234, '9', "Inscrição do sacado"},
        {235, 274, 'X', "Nome do sacado"},
        {275, 314, 'X', "Endereço do sacado"},
        {315, 326, 'X', "Bairro do sacado"},
        {327, 334, '9', "CEP do sacado"},
        {335, 349, 'X', "Cidade do sacado"},
        {350, 351, 'X', "Estado do sacado"},
        {352, 367, '9', "Zeros", rec::zeros()},
        {368, 389, 'X', "Brancos", rec::brancos()},
        {390, 394, '9', "Prazo e moeda", rec::constante("00001")},
        {395, 400, '9', "Sequencial", rec::inteiro()},
    }};
    return r;
}

// ---- Returns ----

TTipoOcorrencia c104OcorrenciaCnab240(int codigo)
{
    using O = TTipoOcorrencia;
    // Several codes can end in one occurrence: 6 and 17 both mean paid, 3 and 30 both mean
    // registration refused. The code itself cannot be recovered from the result, so the reader
    // keeps its text separately for the duplicate check and the warning.
    switch (codigo) {
    case 2: return O::toRetornoRegistroConfirmado;
    case 3:
    case 30: return O::toRetornoRegistroRecusado;
    case 6:
    case 17: return O::toRetornoLiquidado;
    case 9: return O::toRetornoBaixado;
    case 12: return O::toRetornoRecebimentoInstrucaoConcederAbatimento;
    case 13: return O::toRetornoRecebimentoInstrucaoCancelarAbatimento;
    case 14: return O::toRetornoRecebimentoInstrucaoAlterarVencimento;
    case 19: return O::toRetornoRecebimentoInstrucaoProtestar;
    case 20: return O::toRetornoRecebimentoInstrucaoSustarProtesto;
    case 23: return O::toRetornoEncaminhadoACartorio;
    case 24: return O::toRetornoRetiradoDeCartorio;
    case 25: return O::toRetornoProtestado;
    case 26: return O::toRetornoComandoRecusado;
    case 27: return O::toRetornoRecebimentoInstrucaoAlterarDados;
    case 28: return O::toRetornoDebitoTarifas;
    case 36: return O::toRetornoRecebimentoInstrucaoConcederDesconto;
    case 37: return O::toRetornoRecebimentoInstrucaoCancelarDesconto;
    case 43: return O::toRetornoProtestoOuSustacaoEstornado;
    case 44: return O::toRetornoBaixaOuLiquidacaoEstornada;
    case 45: return O::toRetornoDadosAlterados;
    // An unlisted code does not stop the reading. LerRetornoCNAB240 recognises this value, adds a
    // warning and keeps the title.
    default: return O::toRetornoOutrasOcorrencias;
    }
}

// This numbering is separate from the CNAB 240 one: code 2 is a write-off here and a confirmed
// registration there. Calling the wrong function would therefore give a plausible but false
// occurrence, not an error.
TTipoOcorrencia c104OcorrenciaCnab400(int codigo)
{
    using O = TTipoOcorrencia;
    switch (codigo) {
    case 1: return O::toRetornoRegistroConfirmado;
    case 2: return O::toRetornoBaixado;
    case 3: return O::toRetornoAbatimentoConcedido;
    case 4: return O::toRetornoAbatimentoCancelado;
    case 5: return O::toRetornoVencimentoAlterado;
    case 6: case 7: case 8: case 9: case 10: case 11: case 12: return O::toRetornoDadosAlterados;
    case 20: return O::toRetornoTituloEmSer;
    case 21:
    case 22: return O::toRetornoLiquidado;
    case 23:
    case 24: return O::toRetornoBaixado;
    case 25: return O::toRetornoProtestado;
    case 26: return O::toRetornoEncaminhadoACartorio;
    case 27: return O::toRetornoProtestoSustado;
    case 28:
    case 29: return O::toRetornoProtestoOuSustacaoEstornado;
    case 30: return O::toRetornoDadosAlterados;
    case 31:
    case 32: return O::toRetornoDebitoTarifas;
    case 33: return O::toRetornoBaixaOuLiquidacaoEstornada;
    case 99: return O::toRetornoRegistroRecusado;
    default: return O::toRetornoOutrasOcorrencias;
    }
}

// Called through the pointer that LerRetornoCNAB400 stores in the layout description. The account,
// the our number and the Carteira are read from the positions where the remittance detail writes
// them, so those ranges correspond to the table above.
void c104LerTituloCnab400(const LinhaRetorno& l, TboTitulo& t)
{
    t.Cedente.ContaBancaria.NumeroConta = l.Trecho(22, 32);
    t.Cedente.ContaBancaria.DigitoConta = l.Trecho(33, 33);
    t.NossoNumero = l.Trecho(63, 72);
    // The same three positions are read twice, as text for the reason and as a number for the
    // occurrence. With 002 the reason becomes 002 and the occurrence toRetornoBaixado.
    t.MotivoRejeicaoComando = l.Trecho(80, 82);
    t.TipoOcorrencia = c104OcorrenciaCnab400(l.Inteiro(80, 82));
    t.Carteira = l.Trecho(107, 108);
    t.DataCredito = l.Data(294, 299);
}

} // namespace

bool TboBanco104::GerarRemessa(TboCobranca& ACobranca, TboLinhas& Remessa)
{
    switch (ACobranca.LayoutArquivo) {
    case TLayoutArquivo::laCNAB240: return GerarRemessaCNAB240(ACobranca, Remessa);
    case TLayoutArquivo::laCNAB400: return GerarRemessaCNAB400(ACobranca, Remessa);
    case TLayoutArquivo::laOutro: break;
    }
    // A layout other than the two is reported by the result alone, with Remessa left as it came.
    // Titles that cannot be sent raise an exception instead, so a caller has to handle both.
    return false;
}

bool TboBanco104::GerarRemessaCNAB240(TboCobranca& ACobranca, TboLinhas& Remessa)
{
    // Cleared before the first check, so an empty collection does not leave lines of an earlier
    // file behind. If a later title is refused, the lines already added remain; Remessa is
    // complete only when the method returns true.
    Remessa.clear();
    const int n = ACobranca.Titulos.Count();
    if (n == 0)
        throw std::runtime_error("Não há títulos para gerar remessa");
    const TboTitulo& primeiro = ACobranca.Titulos.Items(0);
    c104ExigeTituloDoBanco(primeiro);
    // Two segments per title plus two headers and two trailers: 3 titles reserve 10 lines. The
    // cast comes before the product, so the multiplication is done in size_t.
    Remessa.reserve(2 * static_cast<std::size_t>(n) + 4);

    // Both headers describe the assignor of the first title. Segment P takes agency and account
    // from its own title, so titles of another account of this bank keep theirs there while the
    // headers show the first one.
    const TboCedente& cedente = primeiro.Cedente;

    rec::Linha headerArquivo(c104HeaderArquivo());
    c104PoeCedente240(headerArquivo, cedente, 14);
    // The same moment goes into both fields; the date and time formats in the layout choose which
    // part each one shows.
    headerArquivo.poe("Data de geração", DataRegistro(ACobranca.DataArquivo))
        .poe("Hora de geração", DataRegistro(ACobranca.DataArquivo))
        .poe("Número do arquivo", ACobranca.NumeroArquivo)
        .poe("Situação do arquivo",
             BrancosDireita(ACobranca.TipoMovimento == TTipoMovimento::tmRemessaTeste ? "REMESSA-TESTE" : "", 20));
    Remessa.push_back(headerArquivo.monta("Header de arquivo"));

    rec::Linha headerLote(c104HeaderLote());
    c104PoeCedente240(headerLote, cedente, 15);
    headerLote.poe("Número do arquivo", ACobranca.NumeroArquivo)
        .poe("Data de gravação", DataRegistro(ACobranca.DataArquivo));
    Remessa.push_back(headerLote.monta("Header de lote"));

    // The two lines are reused for the whole loop. Each pass puts every field that has no fixed
    // content, including blanks and zeros for what a title lacks, so a value of the previous title
    // cannot remain. A variable row added to the layout must be put here too.
    rec::Linha p(c104SegmentoP());
    rec::Linha q(c104SegmentoQ());
    for (int i = 0; i < n; ++i) {
        const TboTitulo& t = ACobranca.Titulos.Items(i);
        c104ExigeTituloDoBanco(t);
        const TboContaBancaria& conta = t.Cedente.ContaBancaria;
        // Obtained before any field is put, so a refused instruction stops the title before its
        // first segment, and P and Q are certain to carry the same code.
        const char* movimento = c104Movimento(t);
        // Decides code, date and amount together. Without a positive amount the interest goes out
        // as code 4 with an empty date and zero cents, even if the title has an interest date. The
        // discount follows the same pattern with code 0.
        const bool comJuros = t.ValorMoraJuros > Currency();
        const bool comDesconto = t.ValorDesconto > Currency();
        // The limits follow the layout, two positions for protest and three for write-off. The
        // count also selects the code: due on 10 March with protest on 15 March gives code 1 and
        // term 5, while 0 days gives code 3. For the write-off the codes are 1 and 2.
        const int diasProtesto = c104PrazoDias(t, t.DataProtesto, 99, "protesto");
        const int diasBaixa = c104PrazoDias(t, t.DataBaixa, 999, "baixa");
        const std::string contexto = "Nosso número " + t.NossoNumero;
        // Segments are numbered within the lot from 1, two per title: the first title takes 1 and
        // 2, the third 5 and 6. The field has five positions, which limits the lot to 99999
        // segments.
        p.poe("Sequencial", 2 * i + 1)
            .poe("Movimento", movimento)
            .poe("Agência", Z(conta.CodigoAgencia, 5))
            .poe("Dígito da agência", Z(conta.DigitoAgencia, 1))
            .poe("Conta", Z(conta.NumeroConta, 12))
            .poe("Dígito da conta", Z(conta.DigitoConta, 1))
            .poe("Dígito agência/conta", c104DigitoAgenciaConta(conta))
            .poe("Nosso número", Z(t.NossoNumero, 11))
            .poe("Emissão do boleto", c104EmissaoBoleto(t))
            .poe("Seu número", Z(t.SeuNumero, 11))
            .poe("Vencimento", DataRegistro(t.DataVencimento))
            .poe("Valor do título", CentavosDe(t.ValorDocumento))
            .poe("Espécie", c104EspecieCnab240(t.EspecieDocumento))
            .poe("Aceite", t.AceiteDocumento == TAceiteDocumento::adSim ? "A" : "N")
            .poe("Data de emissão", DataRegistro(t.DataDocumento))
            .poe("Código dos juros", comJuros ? "1" : "4")
            .poe("Data dos juros", comJuros ? DataRegistro(t.DataMoraJuros) : rec::ValorCampo())
            .poe("Juros", comJuros ? CentavosDe(t.ValorMoraJuros) : rec::Centavos{0})
            .poe("Código do desconto", comDesconto ? "1" : "0")
            .poe("Data do desconto", comDesconto ? DataRegistro(t.DataDesconto) : rec::ValorCampo())
            .poe("Desconto", comDesconto ? CentavosDe(t.ValorDesconto) : rec::Centavos{0})
            .poe("Valor do IOF", CentavosDe(t.ValorIOF))
            .poe("Abatimento", CentavosDe(t.ValorAbatimento))
            .poe("Identificação do título", BrancosDireita(t.SeuNumero, 25))
            .poe("Código de protesto", diasProtesto > 0 ? "1" : "3")
            .poe("Prazo de protesto", diasProtesto)
            .poe("Código de baixa", diasBaixa > 0 ? "1" : "2")
            .poe("Prazo de baixa", diasBaixa);
        Remessa.push_back(p.monta(contexto));

        const TboEndereco& end = t.Sacado.Endereco;
        // Q must directly follow its P and takes the next number. The postal code is filled with
        // zeros on the right, unlike the inscription, so 12345 becomes 12345000 and keeps its
        // leading part in place.
        q.poe("Sequencial", 2 * i + 2)
            .poe("Movimento", movimento)
            .poe("Tipo de inscrição do sacado", c104InscricaoCnab240(t.Sacado.TipoInscricao, "9"))
            .poe("Inscrição do sacado", Z(t.Sacado.NumeroCPFCGC, 15))
            .poe("Nome do sacado", BrancosDireita(t.Sacado.Nome, 40))
            .poe("Endereço do sacado", BrancosDireita(EnderecoRemessa(end), 40))
            .poe("Bairro do sacado", BrancosDireita(end.Bairro, 15))
            .poe("CEP do sacado", ZerosDireita(end.CEP.str(), 8))
            .poe("Cidade do sacado", BrancosDireita(end.Cidade, 15))
            .poe("Estado do sacado", BrancosEsquerda(end.Estado.str(), 2));
        Remessa.push_back(q.monta(contexto));
    }

    rec::Linha trailerLote(c104TrailerLote());
    // The count must be taken before the lot trailer is added. At this point Remessa holds both
    // headers and the segments; counting the file header makes up for the trailer still to come.
    // With 3 titles the size is 8, which equals the lot header, 6 segments and the lot trailer.
    trailerLote.poe("Registros do lote", static_cast<std::int64_t>(Remessa.size()));
    Remessa.push_back(trailerLote.monta("Trailer de lote"));
    rec::Linha trailerArquivo(c104TrailerArquivo());
    // The lot trailer is now in Remessa, and the added 1 is this trailer itself: 3 titles give 9 +
    // 1 = 10 records.
    trailerArquivo.poe("Registros do arquivo", static_cast<std::int64_t>(Remessa.size()) + 1);
    Remessa.push_back(trailerArquivo.monta("Trailer de arquivo"));
    return true;
}

bool TboBanco104::GerarRemessaCNAB400(TboCobranca& ACobranca, TboLinhas& Remessa)
{
    rec::Linha header(c104HeaderCnab400());
    // Has to come before the header is built and added, because it receives the line whose fields
    // this method does not fill.
    IniciarRemessaCnab400(ACobranca, Remessa, header, 11);
    header.poe("Número do arquivo", ACobranca.NumeroArquivo);
    Remessa.push_back(header.monta("Header"));

    const int n = ACobranca.Titulos.Count();
    rec::Linha detalhe(c104DetalheCnab400());
    CamposAjustados ajustados(400);
    for (int i = 0; i < n; ++i) {
        const TboTitulo& t = ACobranca.Titulos.Items(i);
        // One object serves the whole loop, so the fields adjusted for the previous title are
        // dropped before this one begins.
        ajustados.Limpa();
        const TboContaBancaria& conta = t.Cedente.ContaBancaria;
        if (Z(conta.Banco.Codigo(), 3) != kCodigo104)
            throw std::runtime_error("Titulo não pertence ao banco 104 - " + nome104());
        // Resolved before the detail is touched, so a refused instruction adds no line for its
        // title.
        const char* comando = c104ComandoCnab400(t);
        std::string mensagem;
        // Instructions are joined with two blanks between them and none in front: A and B give "A
        // B". The result shares one field of 30 positions, and a title without instructions gives
        // a blank field.
        for (std::size_t k = 0; k < t.Instrucoes.size(); ++k)
            mensagem += (k ? "  " : "") + t.Instrucoes[k];
        // The header is record 1, so the first title, with i = 0, is record 2. SeuNumero goes out
        // twice, in 25 positions and again in 10 as the document number.
        detalhe.poe("Tipo de inscrição do cedente", InscricaoCnab400(t.Cedente.TipoInscricao))
            .poe("Inscrição do cedente", Z(t.Cedente.NumeroCPFCGC, 14))
            .poe("Agência", Z(conta.CodigoAgencia, 4))
            .poe("Conta", Z(conta.NumeroConta, 11))
            .poe("Dígito da conta", BrancosDireita(conta.DigitoConta, 1))
            .poe("Seu número", BrancosDireita(t.SeuNumero, 25))
            .poe("Nosso número", Z(t.NossoNumero, 10))
            .poe("Dígito do nosso número", Z(CalcularDigitoNossoNumero(t), 1))
            .poe("Mensagem", BrancosDireita(mensagem, 30))
            .poe("Carteira", Z(t.Carteira, 2))
            .poe("Ocorrência", comando)
            .poe("Número do documento", BrancosDireita(t.SeuNumero, 10))
            .poe("Vencimento", DataRegistro(t.DataVencimento))
            .poe("Valor do título", CentavosDe(t.ValorDocumento))
            .poe("Código do banco", Z(conta.Banco.Codigo(), 3))
            .poe("Data de emissão", DataRegistro(t.DataDocumento))
            .poe("Sequencial", i + 2);
        // Must run before monta: the payer rows of the layout are not put anywhere else in this
        // method.
        PoeSacadoCnab400(detalhe, t.Sacado, 40, ajustados);
        Remessa.push_back(detalhe.monta("Nosso número " + t.NossoNumero));
    }

    rec::Linha trailer(TrailerRemessaCnab400());
    // Follows the last detail: with 3 titles the details are 2, 3 and 4 and the trailer is 5.
    trailer.poe("Sequencial", n + 2);
    Remessa.push_back(trailer.monta("Trailer"));
    return true;
}

bool TboBanco104::LerRetorno(TboCobranca& ACobranca, const TboLinhas& Retorno)
{
    // Done before the checks, so a return that is refused does not leave titles of an earlier
    // reading in the collection.
    ACobranca.Titulos.Clear();
    // The emptiness test must precede front(), which has no valid result on an empty list.
    if (Retorno.empty())
        throw std::runtime_error("O retorno está vazio. Não há dados para processar");
    // The first line alone chooses the layout, whatever LayoutArquivo held before; the field is
    // then overwritten to show what was found.
    const int tamanho = LinhaRetorno(Retorno.front()).Tamanho();
    if (tamanho == 240) {
        ACobranca.LayoutArquivo = TLayoutArquivo::laCNAB240;
        LerRetornoCNAB240(ACobranca, Retorno);
    } else if (tamanho == 400) {
        ACobranca.LayoutArquivo = TLayoutArquivo::laCNAB400;
        LerRetornoCNAB400(ACobranca, Retorno);
    } else {
        // Set before the exception, so a caller that catches it does not see the layout of a
        // previous file.
        ACobranca.LayoutArquivo = TLayoutArquivo::laOutro;
        throw std::runtime_error("Tamanho de registro inválido: " + std::to_string(tamanho));
    }
    return true;
}

bool TboBanco104::LerRetornoCNAB240(TboCobranca& ACobranca, const TboLinhas& Retorno)
{
    ACobranca.Titulos.Clear();
    // Warnings of an earlier reading are dropped, so the list speaks only of this file.
    ACobranca.Avisos.clear();
    if (Retorno.empty())
        throw std::runtime_error("O retorno está vazio. Não há dados para processar");
    const LinhaRetorno header(Retorno.front());
    if (header.Tamanho() != 240) {
        ACobranca.LayoutArquivo = TLayoutArquivo::laOutro;
        throw std::runtime_error("Tamanho de registro diferente de 240 bytes. Tamanho = " +
                                 std::to_string(header.Tamanho()) + " bytes");
    }
    ACobranca.LayoutArquivo = TLayoutArquivo::laCNAB240;
    // A remittance carries 1 in this position, as c104HeaderArquivo shows, so a file sent to the
    // bank and loaded here by mistake is refused.
    if (!header.Tem(143, "2"))
        throw std::runtime_error(ACobranca.NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB240");
    if (!header.Tem(1, kCodigo104))
        throw std::runtime_error("Este não é um retorno de cobrança do banco 104 - " + nome104());
    if (!header.Tem(8, "0"))
        throw std::runtime_error(
            "Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240");

    // What every title of the file shares, from the file header.
    TboTitulo base;
    // The ranges are those of c104HeaderArquivo, from the inscription type at 18 to the name at
    // 73-102. The bank code is already known to be 104 at this point.
    base.Cedente.ContaBancaria.Banco.SetCodigo(header.Trecho(1, 3));
    base.Cedente.TipoInscricao = InscricaoRetorno(header.Trecho(18, 18), "1", "2");
    base.Cedente.NumeroCPFCGC = header.Trecho(19, 32);
    base.Cedente.CodigoCedente = header.Trecho(33, 48);
    base.Cedente.ContaBancaria.CodigoAgencia = header.Trecho(53, 57);
    base.Cedente.ContaBancaria.DigitoAgencia = header.Trecho(58, 58);
    base.Cedente.ContaBancaria.NumeroConta = header.Trecho(59, 70);
    base.Cedente.ContaBancaria.DigitoConta = header.Trecho(71, 71);
    base.Cedente.Nome = Aparado(header.Trecho(73, 102));
    // Every line of 240 and of the bank, the file trailer last.
    ConferirLinhasRetorno(Retorno, 240, 8);
    // Starts at 1 because the header was checked above. The message adds 1 to the index, so the
    // reported line number counts from 1.
    for (std::size_t i = 1; i < Retorno.size(); ++i)
        if (!LinhaRetorno(Retorno[i]).Tem(1, kCodigo104))
            throw std::runtime_error("Linha " + std::to_string(i + 1) + " do retorno: o banco (posições 1-3) é \"" +
                                     LinhaRetorno(Retorno[i]).Trecho(1, 3) + "\", esperado \"" + std::string(kCodigo104) + "\"");

    // The size test comes first and protects the access to the second line.
    if (Retorno.size() < 2 || !LinhaRetorno(Retorno[1]).Tem(9, "T01"))
        throw std::runtime_error("Este não é um lote de retorno de cobrança");
    const LinhaRetorno lote(Retorno[1]);
    // Number and date of the file come from the lot header, at the same positions where
    // c104HeaderLote writes them, and not from the file header.
    ACobranca.NumeroArquivo = lote.Inteiro(184, 191);
    ACobranca.DataArquivo = lote.Data(192, 199);

    // Each T segment starts a fresh title and takes the U segment that follows it; any other line
    // (another segment, a second lot's header or trailer, a U without its T) adds no title.
    const std::size_t fim = Retorno.size() >= 2 ? Retorno.size() - 2 : 0;
    DatasRetorno datas;
    TitulosLidosRetorno lidos(Retorno.size());
    TboTitulo titulo;
    // No increment appears here because a pass consumes one or two lines. Index 2 is the first
    // line after the two headers, and fim leaves out the last two lines. In a file of 8 lines the
    // loop covers indexes 2 to 5, enough for two T and U pairs; with 3 lines fim is 1 and no title
    // is read.
    for (std::size_t i = 2; i < fim;) {
        const LinhaRetorno t(Retorno[i], &datas);
        // Position 14 holds the segment letter, as in the P and Q layouts. Lines with another
        // letter are passed over one at a time.
        if (!t.Tem(14, "T")) {
            ++i;
            continue;
        }
        const std::size_t linhaT = i + 1;
        // Resets the reused object to the header data. Without it, a T with no U would keep the
        // interest, discount and credit date of the title before it.
        titulo.Assign(base);
        titulo.TipoOcorrencia = c104OcorrenciaCnab240(t.Inteiro(16, 17));
        titulo.NossoNumero = t.Trecho(47, 56);
        titulo.SeuNumero = t.Trecho(59, 69);
        titulo.DataVencimento = t.Data(74, 81);
        titulo.ValorDocumento = t.Valor(82, 96);
        titulo.Sacado.TipoInscricao = InscricaoRetorno(t.Trecho(133, 133), "1", "2");
        titulo.Sacado.NumeroCPFCGC = t.Trecho(134, 148);
        titulo.Sacado.Nome = Aparado(t.Trecho(149, 188));
        titulo.ValorDespesaCobranca = t.Valor(199, 213);
        titulo.MotivoRejeicaoComando = t.Trecho(214, 223);
        ++i;
        // The limit is tested again because i has just advanced; a T in the last place before the
        // trailers simply has no U.
        if (i < fim) {
            const LinhaRetorno u(Retorno[i], &datas);
            // When the next line is not a U, i stays on it and the next pass examines it, so two T
            // lines in a row give two titles. The amounts of the first one stay as base left them.
            if (u.Tem(14, "U")) {
                titulo.ValorMoraJuros = u.Valor(18, 32);
                titulo.ValorDesconto = u.Valor(33, 47);
                titulo.ValorAbatimento = u.Valor(48, 62);
                titulo.ValorIOF = u.Valor(63, 77);
                titulo.ValorOutrasDespesas = u.Valor(108, 122);
                titulo.ValorOutrosCreditos = u.Valor(123, 137);
                titulo.DataCredito = u.Data(146, 153);
                ++i;
            }
        }
        // Kept as text because different codes can share one occurrence: 06 and 17 both become
        // toRetornoLiquidado but remain distinct in the duplicate check.
        const std::string ocorrencia = t.Trecho(16, 17);
        // Tested after the U has been consumed, so a skipped title takes its pair with it. A
        // skipped title gets no warning about an unknown code either.
        if (lidos.Repetido(ACobranca, linhaT, titulo.NossoNumero, ocorrencia))
            continue;
        // The title is still added after the warning, so an unknown code never makes one disappear
        // from the result.
        if (titulo.TipoOcorrencia == TTipoOcorrencia::toRetornoOutrasOcorrencias)
            AvisarOcorrenciaDesconhecida(ACobranca, linhaT, ocorrencia, kCodigo104);
        // Handed over only now, when the values of both segments are in place.
        ACobranca.TituloLido(titulo);
    }
    return true;
}

bool TboBanco104::LerRetornoCNAB400(TboCobranca& ACobranca, const TboLinhas& Retorno)
{
    // The test for an empty list protects front(); an empty return goes on to the shared reader.
    // The layout is marked as laOutro before the exception, as in the CNAB 240 reader.
    if (!Retorno.empty() && LinhaRetorno(Retorno.front()).Tamanho() != 400) {
        ACobranca.Titulos.Clear();
        ACobranca.LayoutArquivo = TLayoutArquivo::laOutro;
        throw std::runtime_error("Tamanho de registro diferente de 400 bytes. Tamanho = " +
                                 std::to_string(LinhaRetorno(Retorno.front()).Tamanho()) + " bytes");
    }
    // Describes to the shared reader what is particular to this bank: code, name, message ending,
    // positions and the function that reads one title.
    LeiauteRetornoCnab400 leiaute;
    leiaute.Codigo = kCodigo104;
    const std::string nome = nome104();
    leiaute.Nome = nome;
    leiaute.SufixoNaoRetorno = " não é um arquivo de retorno de cobrança com layout CNAB400";
    // The file number is expected at 390-394, the same place where the remittance header writes
    // it.
    leiaute.InicioNumeroArquivo = 390;
    leiaute.FimNumeroArquivo = 394;
    // These are the positions c104LerTituloCnab400 reads for the occurrence; the two places must
    // change together.
    leiaute.InicioOcorrencia = 80;
    leiaute.FimOcorrencia = 82;
    // The shared reader receives this function to fill a title from its line, so a further field
    // of the detail is added there and not here.
    leiaute.LerTitulo = &c104LerTituloCnab400;
    return LerRetornoCnab400(ACobranca, Retorno, leiaute);
}

} // namespace orbek
