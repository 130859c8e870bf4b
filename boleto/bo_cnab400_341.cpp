// CNAB 400 collection files of banks 341 and 653.
#include "boleto/bo_cnab400_341.h"

#include "boleto/bo_arquivo_cobranca.h"
#include "boleto/bo_regras_bancos.h"

#include <stdexcept>

namespace orbek::bo {

namespace {

namespace rec = records;

// Writes and reads the 400-column collection files. Two tables fix the columns, type and constant
// content of the header and the detail; GerarRemessaCnab400Itau fills them by field name, one
// detail per title, and closes with the shared trailer. Small switches translate occurrences and
// document kinds between the program's enums and the layout's codes. Reading is left to the shared
// LerRetornoCnab400, which receives the column positions and lerTituloRetorno341 as a callback.
// The bank's code and name come in as parameters, so the same code serves each bank of this
// layout.
const rec::Registro& headerRemessa341()
{
    // Built once, on the first call, and then shared, so the returned reference stays valid
    // between calls. Columns are 1-based and inclusive and cover 1 to 400 without gap or overlap:
    // 27 to 30 is a four-digit field. The names are the keys used by poe, so a renamed field must
    // be renamed there too.
    static const rec::Registro r{"Header de remessa", 400, {
        {1, 11, 'X', "Literal remessa", rec::constante("01REMESSA01")},
        {12, 26, 'X', "Literal serviço", rec::constante("COBRANCA")},
        {27, 30, '9', "Agência"},
        {31, 32, '9', "Zeros", rec::zeros()},
        {33, 37, '9', "Conta"},
        {38, 38, 'X', "Dígito da conta"},
        {39, 46, 'X', "Brancos", rec::brancos()},
        {47, 76, 'X', "Nome do cedente"},
        {77, 79, '9', "Código do banco"},
        {80, 94, 'X', "Nome do banco"},
        {95, 100, '9', "Data de gravação", rec::data("DDMMYY")},
        {101, 394, 'X', "Brancos", rec::brancos()},
        {395, 400, '9', "Sequencial", rec::constante("000001")},
    }};
    return r;
}

const rec::Registro& detalheRemessa341()
{
    // The same rule of unbroken columns from 1 to 400 holds here: a field made wider must take its
    // columns from a neighbour. Of the dates, only the discount's carries zerosSemData beside its
    // format.
    static const rec::Registro r{"Detalhe de remessa", 400, {
        {1, 1, '9', "Tipo de registro", rec::constante("1")},
        {2, 3, '9', "Tipo de inscrição do cedente"},
        {4, 17, '9', "Inscrição do cedente"},
        {18, 21, '9', "Agência"},
        {22, 23, '9', "Zeros", rec::zeros()},
        {24, 28, '9', "Conta"},
        {29, 29, 'X', "Dígito da conta"},
        {30, 37, 'X', "Brancos", rec::brancos()},
        {38, 62, 'X', "Seu número"},
        {63, 70, '9', "Nosso número"},
        {71, 83, '9', "Zeros", rec::zeros()},
        {84, 86, '9', "Carteira"},
        {87, 107, 'X', "Brancos", rec::brancos()},
        {108, 108, 'X', "Código da carteira", rec::constante("I")},
        {109, 110, '9', "Ocorrência"},
        {111, 120, 'X', "Número do documento"},
        {121, 126, '9', "Vencimento", rec::data("DDMMYY")},
        {127, 139, '9', "Valor do título", rec::emCentavos()},
        {140, 142, '9', "Código do banco"},
        {143, 147, '9', "Zeros", rec::zeros()},
        {148, 149, '9', "Espécie"},
        {150, 150, 'X', "Aceite"},
        {151, 156, '9', "Data de emissão", rec::data("DDMMYY")},
        {157, 160, 'X', "Brancos", rec::brancos()},
        {161, 173, '9', "Juros", rec::emCentavos()},
        {174, 179, '9', "Data do desconto", rec::data("DDMMYY") | rec::zerosSemData()},
        {180, 192, '9', "Valor do desconto", rec::emCentavos()},
        {193, 205, '9', "Valor do IOF", rec::emCentavos()},
        {206, 218, '9', "Abatimento", rec::emCentavos()},
        {219, 220, '9', "Tipo de inscrição do sacado"},
        {221, 234, '9', "Inscrição do sacado"},
        {235, 264, 'X', "Nome do sacado"},
        {265, 274, 'X', "Brancos", rec::brancos()},
        {275, 314, 'X', "Endereço do sacado"},
        {315, 326, 'X', "Bairro do sacado"},
        {327, 334, '9', "CEP do sacado"},
        {335, 349, 'X', "Cidade do sacado"},
        {350, 351, 'X', "Estado do sacado"},
        {352, 394, 'X', "Brancos", rec::brancos()},
        {395, 400, '9', "Sequencial", rec::inteiro()},
    }};
    return r;
}

const char* ocorrenciaRemessa341(const TboTitulo& t)
{
    using O = TTipoOcorrencia;
    // Codes are text, so the leading zero survives. The default branch returns nothing, so it
    // relies on RecusarOcorrenciaRemessa leaving by an exception; an occurrence must get its case
    // here before it can be sent.
    switch (t.TipoOcorrencia) {
    case O::toRemessaRegistrar: return "01";
    case O::toRemessaBaixar: return "02";
    case O::toRemessaConcederAbatimento: return "04";
    case O::toRemessaCancelarAbatimento: return "05";
    case O::toRemessaAlterarVencimento: return "06";
    case O::toRemessaProtestar: return "09";
    case O::toRemessaCancelarInstrucaoProtesto: return "18";
    case O::toRemessaDispensarJuros: return "47";
    case O::toRemessaAlterarNumeroControle: return "08";
    default: RecusarOcorrenciaRemessa(t);
    }
}

const char* especieRemessa341(TEspecieDocumento e)
{
    using E = TEspecieDocumento;
    // Several kinds share one code: both edDuplicataMercantil and edDuplicataMercantialIndicacao
    // give "01". Unlike an occurrence, a kind without a case does not stop the file; it goes out
    // as "99".
    switch (e) {
    case E::edDuplicataMercantil:
    case E::edDuplicataMercantialIndicacao: return "01";
    case E::edNotaPromissoria:
    case E::edNotaPromissoriaRural: return "02";
    case E::edNotaSeguro: return "03";
    case E::edMensalidadeEscolar: return "04";
    case E::edRecibo: return "05";
    case E::edContrato: return "06";
    case E::edCosseguros: return "07";
    case E::edDuplicataServico:
    case E::edDuplicataServicoIndicacao: return "08";
    case E::edLetraCambio: return "09";
    case E::edNotaDebito: return "13";
    default: return "99";
    }
}

TTipoOcorrencia ocorrenciaRetorno341(int codigo)
{
    using O = TTipoOcorrencia;
    // An unlisted code becomes toRetornoOutrasOcorrencias instead of an error, so one unknown
    // occurrence does not stop the reading of the file. Codes 6 and 8 both count as a payment.
    switch (codigo) {
    case 2: return O::toRetornoRegistroConfirmado;
    case 3: return O::toRetornoRegistroRecusado;
    case 6:
    case 8: return O::toRetornoLiquidado;
    case 9: return O::toRetornoBaixado;
    case 11: return O::toRetornoTituloEmSer;
    case 12: return O::toRetornoAbatimentoConcedido;
    case 13: return O::toRetornoAbatimentoCancelado;
    case 14: return O::toRetornoVencimentoAlterado;
    case 16:
    case 17: return O::toRetornoComandoRecusado;
    case 19: return O::toRetornoRecebimentoInstrucaoProtestar;
    case 20: return O::toRetornoRecebimentoInstrucaoSustarProtesto;
    case 23: return O::toRetornoEncaminhadoACartorio;
    case 32: return O::toRetornoProtestado;
    case 34:
    case 45: return O::toRetornoDespesasProtesto;
    case 35:
    case 46: return O::toRetornoDespesasSustacaoProtesto;
    // The charges are listed one by one because the numbers around them mean other things: 34 and
    // 45 are protest costs, 35 and 46 costs of stopping one, while 31, 47, 49 and 50 fall to the
    // default.
    case 26: case 27: case 28: case 29: case 30: case 33:
    case 36: case 37: case 38: case 39: case 40: case 41: case 42: case 43: case 44:
    case 48:
    case 51: case 52: case 53: case 54: case 55: case 56: return O::toRetornoDebitoTarifas;
    default: return O::toRetornoOutrasOcorrencias;
    }
}

TEspecieDocumento especieRetorno341(const LinhaRetorno& l)
{
    using E = TEspecieDocumento;
    // Blank columns are settled first, so the conversion to a number below never meets an empty
    // field.
    if (EmBranco(l.Trecho(174, 175)))
        return E::edOutros;
    // Not an exact inverse of especieRemessa341: a title sent as edDuplicataServicoIndicacao goes
    // out as "08" and comes back as edDuplicataServico. Code 99 has no case and gives edOutros
    // through the default.
    switch (l.Inteiro(174, 175)) {
    case 1: return E::edDuplicataMercantil;
    case 2: return E::edNotaPromissoria;
    case 3: return E::edNotaSeguro;
    case 4: return E::edMensalidadeEscolar;
    case 5: return E::edRecibo;
    case 6: return E::edContrato;
    case 7: return E::edCosseguros;
    case 8: return E::edDuplicataServico;
    case 9: return E::edLetraCambio;
    case 13: return E::edNotaDebito;
    default: return E::edOutros;
    }
}

// Passed to the shared reader as leiaute.LerTitulo; it takes from the detail line the columns that
// this layout places in its own way.
void lerTituloRetorno341(const LinhaRetorno& l, TboTitulo& t)
{
    // The account also serves as the issuer's code. Number and digit are each read once and then
    // copied, so the account fields must be set before the code fields.
    t.Cedente.ContaBancaria.NumeroConta = l.Trecho(24, 28);
    t.Cedente.CodigoCedente = t.Cedente.ContaBancaria.NumeroConta;
    t.Cedente.ContaBancaria.DigitoConta = l.Trecho(29, 29);
    t.Cedente.DigitoCodigoCedente = t.Cedente.ContaBancaria.DigitoConta;
    t.NossoNumero = l.Trecho(63, 70);
    // The return has the portfolio in columns 83 to 85, one to the left of the remittance's 84 to
    // 86; the two positions must not be made equal.
    t.Carteira = l.Trecho(83, 85);
    t.TipoOcorrencia = ocorrenciaRetorno341(l.Inteiro(109, 110));
    t.EspecieDocumento = especieRetorno341(l);
    t.DataCredito = l.Data(296, 301);
    // The payer's kind of registration is set without reading a column. The report therefore takes
    // its tiOutro branch for these titles and prints the number without a mask.
    t.Sacado.TipoInscricao = TTipoInscricao::tiOutro;
}

} // namespace

// An exception in the middle leaves the lines built so far in Remessa. TboCobranca::GerarRemessa
// opens its file only after this function has returned, so such a partial result is not written.
bool GerarRemessaCnab400Itau(std::string_view Codigo, std::string_view Nome, TboCobranca& ACobranca,
                             TboLinhas& Remessa)
{
    rec::Linha header(headerRemessa341());
    IniciarRemessaCnab400(ACobranca, Remessa, header, 5);
    // Cut or filled to 15, the width of columns 80 to 94. It has to be put before monta turns the
    // record into text.
    header.poe("Nome do banco", BrancosDireita(Nome, 15));
    Remessa.push_back(header.monta("Header"));

    const int n = ACobranca.Titulos.Count();
    rec::Linha detalhe(detalheRemessa341());
    // One buffer for the adjusted texts of each detail and one for its context, kept from title to
    // title; the fields go in the table's order.
    CamposAjustados a(400);
    std::string contexto;
    for (int i = 0; i < n; ++i) {
        const TboTitulo& t = ACobranca.Titulos.Items(i);
        const TboContaBancaria& conta = t.Cedente.ContaBancaria;
        // Must come before the first adjusted text of the title: banco is held in this buffer and
        // is used again further down for "Código do banco", so clearing later would take it away.
        a.Limpa();
        const rec::Vista banco = a.Z(conta.Banco.Codigo(), 3);
        // Checked for each title, because the collection chooses the bank by its first title
        // alone; a mixed collection stops here.
        if (banco.texto != Codigo)
            throw std::runtime_error("Titulo não pertence ao banco " + std::string(Codigo) + " - " + std::string(Nome));
        // Sequencial is i + 2 because the header is record 1: the first title, i = 0, gets 2. Any
        // acceptance other than adSim is written as "N".
        detalhe.poe("Tipo de inscrição do cedente", InscricaoCnab400(t.Cedente.TipoInscricao))
            .poe("Inscrição do cedente", a.Z(t.Cedente.NumeroCPFCGC, 14))
            .poe("Agência", a.Z(conta.CodigoAgencia, 4))
            .poe("Conta", a.Z(conta.NumeroConta, 5))
            .poe("Dígito da conta", a.BrancosDireita(conta.DigitoConta, 1))
            .poe("Seu número", a.BrancosDireita(t.SeuNumero, 25))
            .poe("Nosso número", a.Z(t.NossoNumero, 8))
            .poe("Carteira", a.Z(t.Carteira, 3))
            .poe("Ocorrência", rec::Vista{ocorrenciaRemessa341(t)})
            .poe("Número do documento", a.BrancosDireita(t.NumeroDocumento, 10))
            .poe("Vencimento", DataRegistro(t.DataVencimento))
            .poe("Valor do título", CentavosDe(t.ValorDocumento))
            .poe("Código do banco", banco)
            .poe("Espécie", rec::Vista{especieRemessa341(t.EspecieDocumento)})
            .poe("Aceite", rec::Vista{t.AceiteDocumento == TAceiteDocumento::adSim ? "A" : "N"})
            .poe("Data de emissão", DataRegistro(t.DataDocumento))
            .poe("Juros", CentavosDe(t.ValorMoraJuros))
            .poe("Data do desconto", DataRegistro(t.DataDesconto))
            .poe("Valor do desconto", CentavosDe(t.ValorDesconto))
            .poe("Valor do IOF", CentavosDe(t.ValorIOF))
            .poe("Abatimento", CentavosDe(t.ValorAbatimento))
            .poe("Sequencial", i + 2);
        // Puts the payer's fields, which the chain above leaves out. It shares the buffer a, whose
        // texts must last until monta below.
        PoeSacadoCnab400(detalhe, t.Sacado, 30, a);
        contexto.assign("Nosso número ").append(t.NossoNumero);
        Remessa.push_back(detalhe.monta(contexto));
    }

    rec::Linha trailer(TrailerRemessaCnab400());
    // With three titles the header is 1, the details 2 to 4 and the trailer 3 + 2 = 5, the total
    // number of records.
    trailer.poe("Sequencial", n + 2);
    Remessa.push_back(trailer.monta("Trailer"));
    return true;
}

bool LerRetornoCnab400Itau(std::string_view Codigo, std::string_view Nome, TboCobranca& ACobranca,
                           const TboLinhas& Retorno)
{
    LeiauteRetornoCnab400 leiaute;
    leiaute.Codigo = Codigo;
    leiaute.Nome = Nome;
    leiaute.SufixoNaoRetorno = " não é um arquivo de retorno de cobrança";
    // The file number and the occurrence both start at column 109 without a clash: the first is in
    // the header, the second in the details.
    leiaute.InicioNumeroArquivo = 109;
    leiaute.FimNumeroArquivo = 113;
    leiaute.InicioOcorrencia = 109;
    leiaute.FimOcorrencia = 110;
    leiaute.LerTitulo = &lerTituloRetorno341;
    return LerRetornoCnab400(ACobranca, Retorno, leiaute);
}

} // namespace orbek::bo
