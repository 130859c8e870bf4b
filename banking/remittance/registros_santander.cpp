/*
 * Turns a supplier payment into the fixed-width records of this bank's CNAB 240 file. The lot's
 * modality steers the work: it selects the lot layout version, the list of segment functions and,
 * inside segment N, the field table. Each record function opens a rec::Linha on a table, fills the
 * control fields under this bank's code, puts values by field title and finishes with monta, so a
 * title has to be spelled alike in the table and in the code that fills it.
 * CalculaValoresSantander works out an item's amounts in cents, and the segments read them back
 * from Item.Valores.
 */
#include "banking/remittance/registros_santander.h"

#include "banking/remittance/texto_remessa.h"
#include "frame/rotinas.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/records/record.h"

#include <cctype>

namespace orbek::santander {

namespace rec = orbek::records;
using cnab240::Campos;
using cnab240::ColunaAparada;
using cnab240::TextoColuna;
using cnab240::UmDos;
using cnab240::ValorColuna;
namespace campo = cnab240::campo;

namespace {

// Shared by the company fields of both headers and the names in segments A and I. The tables of
// segments J, N and O ask only for a cut to 30 characters, so this treatment is not requested for
// the names there.
const rec::Formato kNomeSantander = rec::maiusculas() | rec::semAcentos();

// Positions 1-17 of a detail record: movement "0" and instruction "00", or blanks (segment B).
Campos prefixoSantander(char Segmento, bool Brancos = false)
{
    // The shared fields end at position 14. Both branches below have to cover exactly 15 to 17,
    // because every table that starts with this prefix carries on at 18.
    Campos c = cnab240::CamposDetalhe(Segmento);
    if (Brancos) {
        c.push_back({15, 17, 'X', "Brancos", rec::brancos()});
    } else {
        c.push_back({15, 15, '9', "Movimento", rec::constante("0")});
        c.push_back({16, 17, '9', "Instrução", rec::constante("00")});
    }
    return c;
}

// Segment N around its tax complement (133-230): 1-132 and 231-240. TipoContribuinte: the
// treatment of 117-118 (the GPS keeps only its digits).
rec::Registro segmentoNSantander(std::string Nome, rec::Formato TipoContribuinte, Campos Complemento)
{
    // The blocks must join in position order without a gap: the prefix to 17, the common fields to
    // 132, the complement from 133 to 230, then the blanks. The payment amount is fixed here at
    // 96-110 for every tax, which is what lets PosicoesValoresSantander use one segment N table
    // for all of them.
    return cnab240::CompoeRegistro(std::move(Nome), {
        prefixoSantander('N'),
        {
            cnab240::CampoNumeroPagamento(18),
            {38, 57, '9', "Identificação da empresa"},
            {58, 87, 'X', "Nome do contribuinte", rec::primeiros(30)},
            {88, 95, '9', std::string(campo::DataPagamento), rec::data("DDMMYYYY")},
            {96, 110, '9', std::string(campo::ValorPagamento), rec::emCentavos()},
            {111, 116, 'X', "Código da receita", rec::primeiros(6)},
            {117, 118, '9', "Tipo de inscrição do contribuinte", TipoContribuinte | rec::primeiros(2)},
            {119, 132, '9', "Inscrição do contribuinte", rec::soDigitos() | rec::primeiros(14)},
        },
        std::move(Complemento),
        {{231, 240, 'X', "Brancos", rec::brancos()}},
    });
}

// SegmentoNSantander puts the lot's modality itself in this field, so a DARF lot writes "16" at
// 133-134. The format is left to the caller because only the vehicle table asks for digits alone.
rec::Campo codigoTributoSantander(rec::Formato Formato = {})
{
    return {133, 134, '9', "Código do tributo", std::move(Formato)};
}

// The company fields of both headers: registration, agreement code and account (18-72).
void poeEmpresaSantander(rec::Linha& l, const cnab240::Remessa& R)
{
    const db::DataSet& p = R.Parametro;
    cnab240::PoeInscricaoEmpresa(l, R);
    l.poe("Convênio", ValorColuna(p, "codigo_convenio_santander"))
        .poe("Agência", ValorColuna(p, "codigo_agencia"))
        .poe("Dígito da agência", DigitoSantander(TextoColuna(p, "digito_agencia")))
        .poe("Conta", ValorColuna(p, "numero_conta"))
        .poe("Dígito da conta", DigitoSantander(TextoColuna(p, "digito_conta")))
        .poe("Nome da empresa", ValorColuna(p, "razao_social_empresa"));
}

} // namespace

// These are the lots written as segments A and B under layout version "031".
bool ModalidadeCreditoSantander(std::string_view m) { return UmDos(m, {"01", "03", "05", "10", "20"}); }

// Slip lots get segment J followed by the shared J-52, under layout version "030".
bool ModalidadeBoletoSantander(std::string_view m) { return m == "30" || m == "31"; }

// Each code listed here needs a table in SegmentoNSantander, which throws ErroTabela for a
// modality it has no table for.
bool ModalidadeTributoSantander(std::string_view m)
{
    return UmDos(m, {"16", "17", "18", "22", "23", "24", "25", "26", "27"});
}

// The union of the groups that VersaoLoteSantander and Segmentos know. A new modality has to be
// added in all three places: left out of the version it yields nullopt, left out of Segmentos it
// yields an empty segment list.
bool ModalidadeSantander(std::string_view m)
{
    return ModalidadeCreditoSantander(m) || ModalidadeBoletoSantander(m) || ModalidadeTributoSantander(m) ||
           m == "35" || m == "11";
}

// The groups do not overlap, so the order of the tests does not affect the result. An unknown
// modality gives nullopt instead of a default version, and HeaderLoteSantander passes that on to
// VersaoLoteOuRecusa.
std::optional<std::string> VersaoLoteSantander(std::string_view m)
{
    if (ModalidadeCreditoSantander(m))
        return "031";
    if (m == "35" || ModalidadeBoletoSantander(m))
        return "030";
    if (ModalidadeTributoSantander(m) || m == "11")
        return "010";
    return std::nullopt;
}

std::string DigitoSantander(std::string_view Digito)
{
    // This test has to come first, since front() on an empty view is undefined behaviour.
    if (Digito.empty())
        return "0";
    // Only the first character survives: "x" gives "X" and "12" gives "1". The cast to unsigned
    // char matters because toupper is undefined for negative values, which accented bytes have
    // where char is signed.
    return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(Digito.front()))));
}

// Keeps the tail of the agreement code. With Quantos 9, "123456789012" becomes "456789012", while
// a code of 9 characters or fewer is returned unchanged. The receiving field of segment I,
// 176-184, is 9 positions wide.
std::string ConvenioSegmentoISantander(std::string_view Convenio, std::size_t Quantos)
{
    // The size comparison guards the subtraction: both operands are unsigned, so a short code
    // would otherwise wrap to a huge offset and make substr throw.
    return std::string(Convenio.size() > Quantos ? Convenio.substr(Convenio.size() - Quantos) : Convenio);
}

// Adds two columns to the shared ones. The calculation only tests whether they are greater than
// zero; the interest amount itself comes from VALOR_MORA, not from days multiplied by the daily
// rate.
ColunasValoresSantander ColunasValoresSantanderDaLinha(const db::DataSet& Arquivo)
{
    ColunasValoresSantander c;
    c.Item = cnab240::ColunasValoresDaLinha(Arquivo);
    c.DiasAtraso = Arquivo.FieldByName("DIAS_ATRASO").asFloat();
    c.MoraDiaria = Arquivo.FieldByName("MORA_DIARIA").asFloat();
    return c;
}

// Starts from the gross value, which is what the bank pays, and works back to the nominal value.
// Additions have two slots (Despesas, Juros) and deductions have two (Abatimento, Desconto), so
// when more than two amounts compete the branches below decide which ones count. An amount left
// out of the slots also stays out of Nominal.
ValoresSantander CalculaValoresSantander(const ColunasValoresSantander& Colunas, db::DateTime DataPagamento)
{
    const cnab240::ColunasValoresItem& i = Colunas.Item;
    ValoresSantander v;
    // Every amount is turned into whole cents before any sum, so the additions and subtractions
    // below are exact integer arithmetic.
    v.Valores.Valor = rec::centavos(i.ValorBruto);
    // An item of type "T" skips the whole block: its additions and deductions stay zero and
    // Nominal equals Valor.
    if (i.Tipo != "T") {
        const std::int64_t multa = rec::centavos(i.Multa), mora = rec::centavos(i.ValorMora);
        v.Despesas = rec::centavos(i.Despesas);
        // Fine and interest count only for a late item; otherwise DESPESAS is the sole addition,
        // whatever the MULTA and VALOR_MORA columns hold.
        if (Colunas.DiasAtraso > 0) {
            // With no expenses both slots are free, so the fine takes the first and the interest
            // the second. With expenses of 10.00, a fine of 2.00 and interest of 0.50, the result
            // is Despesas 1000 and Juros 200, and the 0.50 is not counted. The interest gets the
            // second slot only when there is no fine and the daily rate is above zero.
            if (v.Despesas == 0) {
                v.Despesas = multa;
                v.Juros = mora;
            } else if (i.Multa > 0) {
                v.Juros = multa;
            } else if (Colunas.MoraDiaria > 0) {
                v.Juros = mora;
            }
        }
        // A negative rebate is treated as none, which leaves the first deduction slot open for the
        // fixed discount.
        if (i.Abatimento > 0)
            v.Abatimento = rec::centavos(i.Abatimento);
        // Only the day is compared, so a time of day in either value cannot expire a discount
        // whose limit is the payment day itself.
        const db::DateTime pagamento = DataPagamento.date();
        // Serial 0 stands for an empty date and means there is no fixed discount to honour.
        const bool descontoValido = i.DataDesconto1.serial() != 0 && i.DataDesconto1.date() >= pagamento;
        const std::int64_t descontoFixo = cnab240::DescontoFixoItem(v.Valores.Valor, i.TipoDesconto, i.Desconto);
        // The days are counted against the payment date rather than the current date, so building
        // the file again on another day gives the same discount.
        const std::int64_t descontoDiario = DescontoDiarioItem(i.DescontoDiario, i.DataVencimentoOriginal, pagamento);
        // Without a rebate, a valid fixed discount takes its slot and the daily discount can still
        // fill the other. With a rebate only one slot remains, and a valid fixed discount above
        // zero wins over the daily one. For example, a rebate of 5.00, a valid fixed discount of
        // 3.00 and a daily discount of 1.00 give Abatimento 500 and Desconto 300.
        if (v.Abatimento == 0) {
            if (descontoValido)
                v.Abatimento = descontoFixo;
            v.Desconto = descontoDiario;
        } else if (descontoValido && i.Desconto > 0) {
            v.Desconto = descontoFixo;
        } else {
            v.Desconto = descontoDiario;
        }
    }
    v.Valores.Acrescimos = v.Despesas + v.Juros;
    v.Valores.Deducoes = v.Abatimento + v.Desconto;
    // Undoes the additions and restores the deductions. A late item paid at 100.00 with a fine of
    // 2.00, interest of 0.50 and no deductions has Acrescimos 250 and Nominal 10000 - 250 + 0 =
    // 9750.
    v.Valores.Nominal = v.Valores.Valor - v.Valores.Acrescimos + v.Valores.Deducoes;
    return v;
}

// ---- Tables ----

const rec::Registro& TabelaHeaderArquivoSantander()
{
    // Like the other tables, built once on the first call and kept until the program ends, so
    // callers may hold the reference. The constants, zeros and blanks are part of the table, and
    // HeaderArquivoSantander puts only the fields that vary.
    static const rec::Registro r = cnab240::CompoeRegistro("Header de arquivo", {
        cnab240::CamposControle('0', "0000"),
        {{9, 17, 'X', "Brancos", rec::brancos()}},
        cnab240::CamposInscricaoEmpresa(),
        {{33, 52, '9', "Convênio"}},
        cnab240::CamposContaEmpresa(),
        {
            {73, 102, 'X', "Nome da empresa", rec::primeiros(30) | kNomeSantander},
            {103, 132, 'X', "Nome do banco", rec::constante("Banco Santander")},
            {133, 142, 'X', "Brancos", rec::brancos()},
            {143, 143, '9', "Remessa", rec::constante("1")},
            {144, 151, '9', "Data de geração", rec::data("DDMMYYYY")},
            {152, 157, '9', "Hora de geração", rec::hora("HHMMSS")},
            {158, 163, '9', "Sequência do arquivo"},
            {164, 166, '9', "Versão do leiaute do arquivo", rec::constante("060")},
            {167, 171, '9', "Densidade de gravação", rec::constante("00000")},
            {172, 240, 'X', "Brancos", rec::brancos()},
        },
    });
    return r;
}

const rec::Registro& TabelaHeaderLoteSantander()
{
    // The service type, launch form and layout version that HeaderLoteSantander fills come from
    // CamposServicoLote, between the control fields and the company registration at 18.
    static const rec::Registro r = cnab240::CompoeRegistro("Header de lote", {
        cnab240::CamposControle('1'),
        cnab240::CamposServicoLote(),
        cnab240::CamposInscricaoEmpresa(),
        {{33, 52, '9', "Convênio"}},
        cnab240::CamposContaEmpresa(),
        {
            {73, 102, 'X', "Nome da empresa", rec::primeiros(30) | kNomeSantander},
            {103, 142, 'X', "Brancos", rec::brancos()},
            {143, 172, 'X', "Endereço da empresa", rec::primeiros(30) | kNomeSantander},
            {173, 177, '9', "Número", rec::constante("00000")},
            {178, 192, 'X', "Brancos", rec::brancos()},
            {193, 212, 'X', "Cidade da empresa", rec::primeiros(20) | kNomeSantander},
            {213, 217, '9', "CEP da empresa"},
            {218, 220, '9', "Complemento do CEP da empresa"},
            {221, 222, 'X', "UF da empresa", rec::primeiros(2) | kNomeSantander},
            {223, 240, 'X', "Brancos", rec::brancos()},
        },
    });
    return r;
}

const rec::Registro& TabelaSegmentoASantander()
{
    // The amount appears twice, at 120-134 as the payment and at 163-177 as "Valor real", and
    // SegmentoASantander gives both the same cents. "Data real" is always zeros.
    static const rec::Registro r = cnab240::CompoeRegistro("Segmento A", {
        prefixoSantander('A'),
        {{18, 20, '9', "Câmara de compensação"}},
        cnab240::CamposContaFavorecidoA(),
        {
            {44, 73, 'X', "Nome do favorecido", rec::primeiros(30) | kNomeSantander},
            cnab240::CampoNumeroPagamento(74),
            {94, 101, '9', std::string(campo::DataPagamento), rec::data("DDMMYYYY")},
            {102, 104, 'X', "Moeda", rec::constante("BRL")},
            {105, 119, '9', "Quantidade de moeda", rec::zeros()},
            {120, 134, '9', std::string(campo::ValorPagamento), rec::emCentavos()},
            {135, 154, '9', "Nosso número"},
            {155, 162, '9', "Data real", rec::zeros()},
            {163, 177, '9', "Valor real", rec::emCentavos()},
            {178, 217, 'X', "Mensagem", rec::primeiros(40)},
            {218, 229, 'X', "Brancos", rec::brancos()},
            {230, 230, '9', "Aviso ao favorecido", rec::constante("0")},
            {231, 240, 'X', "Brancos", rec::brancos()},
        },
    });
    return r;
}

const rec::Registro& TabelaSegmentoBSantander()
{
    const rec::Formato endereco = rec::semAcentos() | rec::maiusculas();
    // One table serves both uses of this segment, after segment A for credits and after segment N
    // for taxes. It is the only detail table here that asks for blanks at 15-17 instead of the
    // movement and instruction zeros.
    static const rec::Registro r = cnab240::CompoeRegistro("Segmento B", {
        prefixoSantander('B', true),
        {
            {18, 18, '9', "Tipo de inscrição do favorecido"},
            {19, 32, '9', "CNPJ do favorecido", rec::soDigitos() | rec::primeiros(14)},
            {33, 62, 'X', "Endereço do favorecido", endereco | rec::primeiros(30)},
            {63, 67, 'X', "Brancos", rec::brancos()},
            {68, 82, 'X', "Brancos", rec::brancos()},
            {83, 97, 'X', "Bairro do favorecido", endereco | rec::primeiros(15)},
            {98, 117, 'X', "Cidade do favorecido", endereco | rec::primeiros(20)},
            {118, 125, '9', "CEP do favorecido", rec::primeiros(8)},
            {126, 127, 'X', "UF do favorecido", rec::maiusculas()},
            {128, 135, '9', "Data de vencimento", rec::data("DDMMYYYY")},
            {136, 150, '9', "Valor nominal", rec::emCentavos()},
            {151, 165, '9', "Abatimento", rec::emCentavos()},
            {166, 180, '9', "Desconto", rec::emCentavos()},
            {181, 195, '9', "Mora", rec::emCentavos()},
            {196, 210, '9', "Multa", rec::emCentavos()},
            {211, 214, '9', "Hora", rec::hora("HHMM")},
            {215, 225, 'X', "Brancos", rec::brancos()},
            {226, 229, '9', "Código do documento", rec::constante("0183")},
            {230, 230, '9', "Aviso", rec::constante("0")},
            {231, 240, 'X', "Brancos", rec::brancos()},
        },
    });
    return r;
}

const rec::Registro& TabelaSegmentoISantander()
{
    // The agreement field has 9 positions here against 20 in the headers, which is why
    // SegmentoISantander shortens the code first.
    static const rec::Registro r = cnab240::CompoeRegistro("Segmento I", {
        prefixoSantander('I'),
        {
            {18, 32, 'X', "Brancos", rec::brancos()},
            {33, 72, 'X', "Nome da empresa", rec::primeiros(40) | kNomeSantander},
            {73, 112, 'X', "Identificação", rec::constante("OCT identificada")},
            {113, 127, '9', std::string(campo::ValorPagamento), rec::emCentavos()},
            {128, 135, '9', std::string(campo::DataPagamento), rec::data("DDMMYYYY")},
            cnab240::CampoNumeroPagamento(136),
            {156, 175, '9', "Identificação da empresa"},
            {176, 184, '9', "Convênio"},
            {185, 240, 'X', "Brancos", rec::brancos()},
        },
    });
    return r;
}

const rec::Registro& TabelaSegmentoJSantander()
{
    // The discount and addition fields at 115-144 are fixed zeros. Any difference between what is
    // owed and what is paid therefore shows only as nominal value against payment value.
    static const rec::Registro r = cnab240::CompoeRegistro("Segmento J", {
        prefixoSantander('J'),
        {
            {18, 61, '9', "Código de barras", rec::primeiros(44)},
            {62, 91, 'X', "Nome do cedente", rec::primeiros(30)},
            {92, 99, '9', "Data de vencimento", rec::data("DDMMYYYY")},
            {100, 114, '9', "Valor nominal", rec::emCentavos()},
            {115, 129, '9', "Descontos e abatimentos", rec::zeros()},
            {130, 144, '9', "Acréscimos", rec::zeros()},
            {145, 152, '9', std::string(campo::DataPagamento), rec::data("DDMMYYYY")},
            {153, 167, '9', std::string(campo::ValorPagamento), rec::emCentavos()},
            {168, 182, '9', "Valor do título", rec::emCentavos()},
            cnab240::CampoNumeroPagamento(183),
            {203, 222, '9', "Identificação da empresa"},
            {223, 240, 'X', "Brancos", rec::brancos()},
        },
    });
    return r;
}

const rec::Registro& TabelaSegmentoNGpsSantander()
{
    // The GPS is the one tax whose contributor type is reduced to its digits; the other segment N
    // tables pass an empty format for it.
    static const rec::Registro r = segmentoNSantander("Segmento N (GPS)", rec::soDigitos(), cnab240::CamposTributoGps());
    return r;
}

const rec::Registro& TabelaSegmentoNDarfSantander()
{
    // This complement has to end at 230, where the common tail of segment N takes over, and its
    // titles must match those SegmentoNSantander puts for modality 16.
    static const rec::Registro r = segmentoNSantander("Segmento N (DARF)", {}, {
        codigoTributoSantander(),
        {135, 142, '9', "Período de apuração", rec::data("DDMMYYYY")},
        {143, 159, '9', "Número de referência", rec::primeiros(17)},
        {160, 174, '9', "Valor principal", rec::emCentavos()},
        {175, 189, '9', "Multa", rec::emCentavos()},
        {190, 204, '9', "Juros e encargos", rec::emCentavos()},
        {205, 212, '9', "Data de vencimento", rec::data("DDMMYYYY")},
        {213, 230, 'X', "Brancos", rec::brancos()},
    });
    return r;
}

const rec::Registro& TabelaSegmentoNDarfSimplesSantander()
{
    // The percentage is declared as a plain integer without a decimal mark, so 6.00% is written as
    // 600, zero-filled to the 7 positions 158-164.
    static const rec::Registro r = segmentoNSantander("Segmento N (DARF Simples)", {}, {
        codigoTributoSantander(),
        {135, 142, '9', "Período de apuração", rec::data("DDMMYYYY")},
        {143, 157, '9', "Receita bruta acumulada", rec::emCentavos()},
        {158, 164, '9', "Percentual sobre a receita bruta", rec::inteiro()},
        {165, 179, '9', "Valor principal", rec::emCentavos()},
        {180, 194, '9', "Multa", rec::emCentavos()},
        {195, 209, '9', "Juros e encargos", rec::emCentavos()},
        {210, 230, 'X', "Brancos", rec::brancos()},
    });
    return r;
}

const rec::Registro& TabelaSegmentoNGareSantander()
{
    static const rec::Registro r = segmentoNSantander("Segmento N (GARE)", {}, cnab240::CamposTributoGare());
    return r;
}

const rec::Registro& TabelaSegmentoNVeiculoSantander()
{
    // There are no principal, fine or interest fields in this complement, so SegmentoNSantander
    // must return from its vehicle branch before it reaches the code that puts them.
    static const rec::Registro r = segmentoNSantander("Segmento N (IPVA, licenciamento, DPVAT)", {}, {
        codigoTributoSantander(rec::soDigitos()),
        {135, 138, '9', "Ano base", rec::primeiros(4)},
        {139, 147, '9', "Renavam", rec::soDigitos() | rec::primeiros(9)},
        {148, 149, 'X', "UF do veículo", rec::primeiros(2)},
        {150, 154, '9', "Município", rec::soDigitos() | rec::primeiros(5)},
        {155, 161, '9', "Placa", rec::soDigitos() | rec::primeiros(7)},
        {162, 162, 'X', "Opção de pagamento"},
        {163, 163, 'X', "Opção de retirada"},
        {164, 175, '9', "Novo renavam", rec::soDigitos() | rec::primeiros(12)},
        {176, 230, 'X', "Brancos", rec::brancos()},
    });
    return r;
}

const rec::Registro& TabelaSegmentoOSantander()
{
    // The payment date has a title of its own here, "Data de pagamento do documento", and not the
    // shared campo::DataPagamento used by the other segments. SegmentoOSantander has to put it
    // under that name.
    static const rec::Registro r = cnab240::CompoeRegistro("Segmento O", {
        prefixoSantander('O'),
        {
            {18, 61, '9', "Código de barras", rec::primeiros(44)},
            {62, 91, 'X', "Nome do contribuinte", rec::primeiros(30)},
            {92, 99, '9', "Data de vencimento", rec::data("DDMMYYYY")},
            {100, 107, '9', "Data de pagamento do documento", rec::data("DDMMYYYY")},
            {108, 122, '9', std::string(campo::ValorPagamento), rec::emCentavos()},
            cnab240::CampoNumeroPagamento(123),
            {143, 162, '9', "Identificação da empresa"},
            {163, 240, 'X', "Brancos", rec::brancos()},
        },
    });
    return r;
}

const rec::Registro& TabelaTrailerArquivoSantander()
{
    // The lot number is the fixed "9999", matching the "0000" of the file header. These two
    // records belong to the file and not to a lot.
    static const rec::Registro r = cnab240::CompoeRegistro("Trailer de arquivo", {
        cnab240::CamposControle('9', "9999"),
        {
            {9, 17, 'X', "Brancos", rec::brancos()},
            {18, 23, '9', std::string(campo::QtdeLotes)},
            {24, 29, '9', std::string(campo::QtdeRegistros), rec::inteiro()},
            {30, 240, 'X', "Brancos", rec::brancos()},
        },
    });
    return r;
}

// ---- Records ----

std::string HeaderArquivoSantander(const cnab240::Remessa& Remessa)
{
    // The same step precedes the control fields of every record in this file, so they are filled
    // under this bank's code.
    const cnab240::Remessa r = cnab240::RemessaDoBanco(Remessa, CodigoBancoSantander);
    rec::Linha l(TabelaHeaderArquivoSantander());
    cnab240::PoeControle(l, r, nullptr);
    poeEmpresaSantander(l, r);
    // Date and time come from the same Agora value, so they cannot straddle midnight. The sequence
    // is the payment's own number, so writing the same payment again repeats it.
    l.poe("Data de geração", r.Agora)
        .poe("Hora de geração", r.Agora)
        .poe("Sequência do arquivo", ValorColuna(r.Pagamento, "numero_pagamento"));
    return l.monta("Arquivo");
}

std::string HeaderLoteSantander(const cnab240::Remessa& Remessa, const db::DataSet& Lote)
{
    const rec::Registro& tabela = TabelaHeaderLoteSantander();
    const std::string contexto = "Lote " + TextoColuna(Lote, "numero_lote");
    const std::string modalidade = cnab240::ModalidadeLote(Lote);
    // Settled before any field is put, so a lot whose modality has no layout version is dealt with
    // here, with the table and lot at hand to describe it.
    const std::string versao = cnab240::VersaoLoteOuRecusa(tabela, Lote, modalidade, VersaoLoteSantander(modalidade));
    const cnab240::Remessa r = cnab240::RemessaDoBanco(Remessa, CodigoBancoSantander);
    const db::DataSet& p = r.Parametro;
    rec::Linha l(tabela);
    cnab240::PoeControle(l, r, &Lote);
    poeEmpresaSantander(l, r);
    l.poe("Tipo de serviço", ValorColuna(Lote, "finalidade_doc"))
        .poe("Forma de lançamento", modalidade)
        .poe("Versão do leiaute do lote", versao)
        .poe("Endereço da empresa", ValorColuna(p, "endereco"))
        .poe("Cidade da empresa", ValorColuna(p, "cidade"))
        .poe("CEP da empresa", ValorColuna(p, "cep"))
        .poe("Complemento do CEP da empresa", ValorColuna(p, "complemento_cep"))
        .poe("UF da empresa", ValorColuna(p, "uf"));
    return l.monta(contexto);
}

std::string SegmentoASantander(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item)
{
    const db::DataSet& a = Item.Arquivo;
    // One column holds up to two check characters for the payee's account. Index 0 fills the first
    // digit field and index 1 the second, so "12" is split into "1" and "2".
    const std::string digitoConta = ColunaAparada(a, "DIGITO_CONTA_CORRENTE");
    rec::Linha l(TabelaSegmentoASantander());
    cnab240::PoeDetalhe(l, cnab240::RemessaDoBanco(Remessa, CodigoBancoSantander), Lote, Item);
    l.poe("Câmara de compensação", ValorColuna(a, "CODIGO_COMPENSACAO"))
        .poe("Banco do favorecido", ValorColuna(a, "CODIGO_BANCO_FORNECEDOR"))
        .poe("Agência do favorecido", ValorColuna(a, "CODIGO_AGENCIA_FORNECEDOR"))
        .poe("Conta do favorecido", ValorColuna(a, "CONTA_CORRENTE"))
        .poe("Dígito da conta do favorecido", cnab240::CaractereTexto(digitoConta, 0))
        .poe("Segundo dígito da conta do favorecido", cnab240::CaractereTexto(digitoConta, 1))
        .poe("Nome do favorecido", ValorColuna(a, "RAZAO_SOCIAL_FAVORECIDO"))
        .poe(campo::NumeroPagamento, cnab240::NumeroPagamento(a))
        .poe(campo::DataPagamento, ValorColuna(Remessa.Pagamento, "data_pagamento"))
        .poe(campo::ValorPagamento, rec::Centavos{Item.Valores.Valor})
        .poe("Nosso número", ValorColuna(a, "NOSSO_NUMERO"))
        .poe("Valor real", rec::Centavos{Item.Valores.Valor})
        .poe("Mensagem", ValorColuna(a, "OBSERVACAO_PAGFOR"));
    return l.monta(cnab240::ContextoItem(a));
}

std::string SegmentoBSantander(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item)
{
    const db::DataSet& a = Item.Arquivo;
    rec::Linha l(TabelaSegmentoBSantander());
    cnab240::PoeDetalhe(l, cnab240::RemessaDoBanco(Remessa, CodigoBancoSantander), Lote, Item);
    // Only the nominal value comes from the computed amounts. Rebate, discount, interest and fine
    // are the row's own columns, so they can differ from the slots chosen in
    // CalculaValoresSantander; an item paid on time still shows its MULTA here.
    l.poe("Tipo de inscrição do favorecido", cnab240::TipoInscricaoColuna(a, "TIPO_PESSOA_FAVORECIDO"))
        .poe("CNPJ do favorecido", ValorColuna(a, "CNPJ_FAVORECIDO"))
        .poe("Endereço do favorecido", ValorColuna(a, "ENDERECO_FORNECEDOR"))
        .poe("Bairro do favorecido", ValorColuna(a, "BAIRRO_FORNECEDOR"))
        .poe("Cidade do favorecido", ValorColuna(a, "CIDADE_FORNECEDOR"))
        .poe("CEP do favorecido", Numero8Digitos(TextoColuna(a, "CEP_FORNECEDOR")))
        .poe("UF do favorecido", ValorColuna(a, "UF_FORNECEDOR"))
        .poe("Data de vencimento", cnab240::DataColuna(a, "DATA_VENCIMENTO_SEM_FORMATO"))
        .poe("Valor nominal", rec::Centavos{Item.Valores.Nominal})
        .poe("Abatimento", rec::Centavos{cnab240::CentavosColuna(a, "ABATIMENTO")})
        .poe("Desconto", rec::Centavos{cnab240::CentavosColuna(a, "DESCONTO")})
        .poe("Mora", rec::Centavos{cnab240::CentavosColuna(a, "VALOR_MORA")})
        .poe("Multa", rec::Centavos{cnab240::CentavosColuna(a, "MULTA")})
        .poe("Hora", Remessa.Agora);
    return l.monta(cnab240::ContextoItem(a));
}

// Takes one argument more than the other segment functions: how many trailing characters of the
// agreement code to write. Segmentos binds it in a lambda so that the result fits FuncaoSegmento.
std::string SegmentoISantander(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item,
                               std::size_t ConvenioSegmentoI)
{
    const db::DataSet& a = Item.Arquivo;
    const db::DataSet& p = Remessa.Parametro;
    rec::Linha l(TabelaSegmentoISantander());
    cnab240::PoeDetalhe(l, cnab240::RemessaDoBanco(Remessa, CodigoBancoSantander), Lote, Item);
    l.poe("Nome da empresa", ValorColuna(p, "razao_social_empresa"))
        .poe(campo::ValorPagamento, rec::Centavos{Item.Valores.Valor})
        .poe(campo::DataPagamento, ValorColuna(Remessa.Pagamento, "data_pagamento"))
        .poe(campo::NumeroPagamento, cnab240::NumeroPagamento(a))
        .poe("Identificação da empresa", ValorColuna(p, "identificacao_empresa"))
        .poe("Convênio",
             ConvenioSegmentoISantander(ColunaAparada(p, "codigo_convenio_santander"), ConvenioSegmentoI));
    return l.monta(cnab240::ContextoItem(a));
}

std::string SegmentoJSantander(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item)
{
    const db::DataSet& a = Item.Arquivo;
    rec::Linha l(TabelaSegmentoJSantander());
    cnab240::PoeDetalhe(l, cnab240::RemessaDoBanco(Remessa, CodigoBancoSantander), Lote, Item);
    // "Valor nominal" and "Valor do título" both receive the nominal value, and only
    // campo::ValorPagamento carries what the bank pays.
    l.poe("Código de barras", ValorColuna(a, "CODIGO_BARRA_BOLETO"))
        .poe("Nome do cedente", ValorColuna(a, "RAZAO_SOCIAL_FAVORECIDO"))
        .poe("Data de vencimento", cnab240::DataColuna(a, "DATA_VENCIMENTO_SEM_FORMATO"))
        .poe("Valor nominal", rec::Centavos{Item.Valores.Nominal})
        .poe(campo::DataPagamento, ValorColuna(Remessa.Pagamento, "data_pagamento"))
        .poe(campo::ValorPagamento, rec::Centavos{Item.Valores.Valor})
        .poe("Valor do título", rec::Centavos{Item.Valores.Nominal})
        .poe(campo::NumeroPagamento, cnab240::NumeroPagamento(a))
        .poe("Identificação da empresa", ValorColuna(Remessa.Parametro, "identificacao_empresa"));
    return l.monta(cnab240::ContextoItem(a));
}

// Fills the fields common to all taxes first, then branches by modality, each branch returning its
// own finished record. The GPS and vehicle branches leave early because their tables have no
// principal, fine and interest; GARE, DARF and DARF Simples share that part and split after it.
std::string SegmentoNSantander(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item)
{
    const db::DataSet& a = Item.Arquivo;
    const std::string m = cnab240::ModalidadeLote(Lote);
    const bool gare = UmDos(m, {"22", "23", "24"});
    const bool veiculo = UmDos(m, {"25", "26", "27"});
    const rec::Registro* tabela = m == "16"   ? &TabelaSegmentoNDarfSantander()
                                  : m == "17" ? &TabelaSegmentoNGpsSantander()
                                  : m == "18" ? &TabelaSegmentoNDarfSimplesSantander()
                                  : gare      ? &TabelaSegmentoNGareSantander()
                                  : veiculo   ? &TabelaSegmentoNVeiculoSantander()
                                              : nullptr;
    // Stops a lot that was routed here by mistake before the null table is dereferenced.
    if (!tabela)
        throw rec::ErroTabela("O segmento N não tem campos para a modalidade de pagamento \"" + m + "\".");
    const std::string contexto = cnab240::ContextoItem(a);
    const std::int64_t total = Item.Valores.Valor;

    rec::Linha l(*tabela);
    cnab240::PoeDetalhe(l, cnab240::RemessaDoBanco(Remessa, CodigoBancoSantander), Lote, Item);
    // These titles are put whatever the modality, so each segment N table has to contain them,
    // including "Código do tributo" in the shared GPS and GARE complements.
    l.poe(campo::NumeroPagamento, cnab240::NumeroPagamento(a))
        .poe("Identificação da empresa", ValorColuna(Remessa.Parametro, "identificacao_empresa"))
        .poe("Nome do contribuinte", ValorColuna(a, "NOME_CONTRIBUINTE"))
        .poe(campo::DataPagamento, ValorColuna(Remessa.Pagamento, "data_pagamento"))
        .poe(campo::ValorPagamento, rec::Centavos{total})
        .poe("Código da receita", ValorColuna(a, "CODIGO_RECEITA_TRIBUTO"))
        .poe("Tipo de inscrição do contribuinte", TextoColuna(a, "TIPO_CONTRIBUINTE"))
        .poe("Inscrição do contribuinte", ValorColuna(a, "ID_CONTRIBUINTE"))
        .poe("Código do tributo", m);

    if (m == "17") {
        // The INSS value and the other entities' value add up to what the bank debits.
        const std::int64_t outras = cnab240::CentavosColuna(a, "VALOR_OUTRAS_ENTIDADES");
        l.poe("Competência", ValorColuna(a, "EXERCICIO"))
            .poe("Valor do INSS", rec::Centavos{total - outras})
            .poe("Valor de outras entidades", rec::Centavos{outras});
        return l.monta(contexto);
    }
    if (veiculo) {
        // The null character is a marker for "no fixed option": modality 25 then takes the first
        // character of NUMERO_PARCELA_NOTIFICACAO, while 26 and 27 write "5". The withdrawal
        // option is "1" for 26 and empty for the other two.
        const char opcao = m == "25" ? '\0' : '5';
        l.poe("Ano base", ValorColuna(a, "EXERCICIO"))
            .poe("Renavam", ValorColuna(a, "RENAVAM"))
            .poe("UF do veículo", ValorColuna(a, "UNIDADE_FEDERATIVA"))
            .poe("Município", ValorColuna(a, "CODIGO_MUNICIPIO"))
            .poe("Placa", ValorColuna(a, "PLACA"))
            .poe("Opção de pagamento", opcao ? std::string(1, opcao)
                                             : cnab240::CaractereTexto(TextoColuna(a, "NUMERO_PARCELA_NOTIFICACAO"), 0))
            .poe("Opção de retirada", m == "26" ? "1" : "")
            .poe("Novo renavam", ValorColuna(a, "NOVO_RENAVAM"));
        return l.monta(contexto);
    }
    // Principal, fine and interest add up to what the bank debits.
    const cnab240::PartesTributo partes = cnab240::PartesTributoItem(Item, true);
    l.poe("Valor principal", rec::Centavos{partes.Principal})
        .poe("Multa", rec::Centavos{partes.Multa})
        .poe("Juros e encargos", rec::Centavos{partes.Juros});
    // The due date is put inside the branches because the DARF Simples table has no such field.
    if (gare) {
        l.poe("Data de vencimento", cnab240::DataColuna(a, "DATA_VENCIMENTO_SEM_FORMATO"))
            .poe("Inscrição estadual", ValorColuna(a, "INSCRICAO_ESTADUAL_TRIBUTO"))
            .poe("Dívida ativa", ValorColuna(a, "CODIGO_DIVIDA_ATIVA"))
            .poe("Período de referência", ValorColuna(a, "EXERCICIO"))
            .poe("Parcela ou notificação", ValorColuna(a, "NUMERO_PARCELA_NOTIFICACAO"));
        return l.monta(contexto);
    }
    l.poe("Período de apuração", ValorColuna(Remessa.Pagamento, "data_pagamento"));
    if (m == "16") {
        l.poe("Número de referência", ValorColuna(a, "NUMERO_REFERENCIA_TRIBUTO"))
            .poe("Data de vencimento", cnab240::DataColuna(a, "DATA_VENCIMENTO_SEM_FORMATO"));
        return l.monta(contexto);
    }
    // DARF Simples: the principal's share of the gross revenue in hundredths of a percent.
    const std::int64_t receita = cnab240::CentavosColuna(a, "VALOR_RECEITA_BRUTA_ACUMULADA");
    // The revenue is the divisor of the percentage, so zero or a negative value cannot go further.
    // The error names the percentage field and takes its positions from the table, so it stays
    // right if the layout moves.
    if (receita <= 0) {
        const rec::Campo& c = tabela->campo("Percentual sobre a receita bruta");
        throw rec::ErroCampo(contexto, tabela->nome(), c.inicio, c.fim, c.titulo,
                             "a receita bruta acumulada não é maior que zero");
    }
    // A principal of 600.00 on revenue of 10,000.00 is 6.00%, which this field expects as 600. The
    // principal excludes fine and interest.
    l.poe("Receita bruta acumulada", rec::Centavos{receita})
        .poe("Percentual sobre a receita bruta", cnab240::PercentualReceitaBruta(partes.Principal, receita));
    return l.monta(contexto);
}

std::string SegmentoOSantander(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item)
{
    const db::DataSet& a = Item.Arquivo;
    rec::Linha l(TabelaSegmentoOSantander());
    cnab240::PoeDetalhe(l, cnab240::RemessaDoBanco(Remessa, CodigoBancoSantander), Lote, Item);
    // The value written is the full amount paid; this record has no fields for additions,
    // deductions or a nominal value.
    l.poe("Código de barras", ValorColuna(a, "CODIGO_BARRA_BOLETO"))
        .poe("Nome do contribuinte", ValorColuna(a, "NOME_CONTRIBUINTE"))
        .poe("Data de vencimento", cnab240::DataColuna(a, "DATA_VENCIMENTO_SEM_FORMATO"))
        .poe("Data de pagamento do documento", ValorColuna(Remessa.Pagamento, "data_pagamento"))
        .poe(campo::ValorPagamento, rec::Centavos{Item.Valores.Valor})
        .poe(campo::NumeroPagamento, cnab240::NumeroPagamento(a))
        .poe("Identificação da empresa", ValorColuna(Remessa.Parametro, "identificacao_empresa"));
    return l.monta(cnab240::ContextoItem(a));
}

std::string TrailerArquivoSantander(const cnab240::Remessa& Remessa, const db::DataSet& Lote, std::int64_t QtdeRegistros)
{
    rec::Linha l(TabelaTrailerArquivoSantander());
    cnab240::PoeControle(l, cnab240::RemessaDoBanco(Remessa, CodigoBancoSantander), nullptr);
    // The lot count is read from a column of the lot row, so a lot is needed even for this
    // file-level record. The record count is supplied by the caller.
    l.poe(campo::QtdeLotes, ValorColuna(Lote, "qtde_lotes")).poe(campo::QtdeRegistros, QtdeRegistros);
    return l.monta("Arquivo");
}

std::string RegistrosSantander::TrailerLote(const cnab240::Remessa& R, const db::DataSet& Lote,
                                            std::int64_t QtdeRegistros, std::int64_t SomaCentavos) const
{
    // The layout of the lot trailer is the shared one; only the bank code is this bank's.
    // PosicoesValoresSantander reads the position of the lot total from that same shared table.
    return cnab240::TrailerLote(cnab240::RemessaDoBanco(R, CodigoBancoSantander), Lote, QtdeRegistros, SomaCentavos);
}

std::vector<cnab240::FuncaoSegmento> RegistrosSantander::Segmentos(const db::DataSet& Lote,
                                                                   const db::DataSet& Arquivo) const
{
    (void)Arquivo;
    // The order of the returned functions is the order of the item's segments: A before B, J
    // before J-52, N before B.
    const std::string m = cnab240::ModalidadeLote(Lote);
    if (ModalidadeCreditoSantander(m))
        return {&SegmentoASantander, &SegmentoBSantander};
    if (m == "35") {
        // Copied to a local so that the lambda holds the number itself. Using the member directly
        // would capture this, and the function would then be valid only while the
        // RegistrosSantander object exists.
        const std::size_t convenio = convenioSegmentoI_;
        return {[convenio](const cnab240::Remessa& R, const db::DataSet& L, const cnab240::Item& I) {
            return SegmentoISantander(R, L, I, convenio);
        }};
    }
    // The J-52 is the shared one: its bank code is the paying account's.
    if (ModalidadeBoletoSantander(m))
        return {&SegmentoJSantander, &cnab240::SegmentoJ52};
    if (ModalidadeTributoSantander(m))
        return {&SegmentoNSantander, &SegmentoBSantander};
    if (m == "11")
        return {&SegmentoOSantander};
    // An empty list means that no segment is known for the modality, the same set for which
    // ModalidadeSantander answers false.
    return {};
}

PosicoesValoresRemessa PosicoesValoresSantander()
{
    PosicoesValoresRemessa p;
    // Segment B is absent because it has no payment amount field. The DARF table stands for every
    // segment N, since segmentoNSantander places the amount at 96-110 in all of them. A new
    // segment that carries a payment amount has to be added to this list.
    for (const rec::Registro* r : {&TabelaSegmentoASantander(), &TabelaSegmentoISantander(), &TabelaSegmentoJSantander(),
                                   &TabelaSegmentoNDarfSantander(), &TabelaSegmentoOSantander()})
        p.Pagamentos.push_back(ValorNoRegistro::DoRegistro(*r, campo::ValorPagamento));
    // The position is looked up by title in the shared trailer table that TrailerLote uses, so a
    // change of layout there is followed here without an edit.
    p.TotaisLote.push_back(ValorNoRegistro::DoRegistro(cnab240::TabelaTrailerLote(), campo::SomaValores));
    return p;
}

} // namespace orbek::santander
