/*
 * Builds the 240-character lines of one bank's CNAB 240 payment file and works out the amounts of
 * each item. RegistrosReal::Segmentos picks the segment functions from the lot's payment form, and
 * those functions take the paid amount from Item.Valores instead of computing it again. Each
 * record function fills a field table by field name and turns it into a line with monta. Some
 * tables are defined here, others are shared with cnab240 and brasil. Where the bank departs from
 * a shared table, the finished line is patched by position, so a patch has to come after monta.
 */
#include "banking/remittance/registros_real.h"

#include "banking/remittance/texto_remessa.h"
#include "frame/rotinas.h"

#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/records/encoding.h"

#include <cctype>

namespace orbek::real {

namespace rec = orbek::records;
using cnab240::ColunaAparada;
using cnab240::TextoColuna;
using cnab240::UmDos;

namespace {

// Cuts by characters, not bytes: "São" is three characters but four bytes in UTF-8, and a byte cut
// could split the "ã". Text shorter than n comes back whole.
std::string primeirosReal(const std::string& s, std::size_t n)
{
    return utf8::codifica(utf8::decodifica(s).substr(0, n));
}

// Writes Texto over a line's positions Inicio.. (1-based), blank-filled to Largura: the few
// positions in which this bank's records differ from the shared tables they are written with.
// Positions count characters, as in the record engine.
void sobrescreveReal(std::string& Linha, int Inicio, int Largura, const std::string& Texto)
{
    // Both strings are decoded first so that an accented letter earlier in the line does not shift
    // the positions that follow it.
    std::u32string linha = utf8::decodifica(Linha);
    std::u32string texto = utf8::decodifica(Texto);
    // Forces the text to exactly Largura characters, blank-filled or cut, so the replacement never
    // changes the length of the line. An empty text therefore blanks the whole range.
    texto.resize(static_cast<std::size_t>(Largura), U' ');
    // Position 14 with width 3 replaces indexes 13 to 15. A line shorter than Inicio - 1
    // characters makes replace throw std::out_of_range, so pass a complete record.
    linha.replace(static_cast<std::size_t>(Inicio - 1), static_cast<std::size_t>(Largura), texto);
    Linha = utf8::codifica(linha);
}

// The payee of the item, or the supplier when the payment instruction names none.
std::string favorecidoReal(const db::DataSet& a, std::string_view coluna, std::string_view colunaFornecedor)
{
    // The fallback is decided for each column by itself. SegmentoBReal calls this once for the
    // person type and once for the registration number, and each call looks only at its own pair
    // of columns.
    const std::string v = ColunaAparada(a, coluna);
    return v.empty() ? ColunaAparada(a, colunaFornecedor) : v;
}

// Fields common to the detail segments filled in this namespace (A, B, O and N). Segments J and W
// are written by the brasil functions, which receive the bank code as an argument instead.
void poeDetalheReal(rec::Linha& l, const db::DataSet& lote, const cnab240::Item& item)
{
    l.poe(cnab240::campo::Banco, std::string(CodigoBancoReal))
        .poe(cnab240::campo::Lote, cnab240::ValorColuna(lote, "numero_lote"))
        .poe(cnab240::campo::Sequencia, item.Sequencia);
}

// Shared by the file header and the lot header, so both tables must keep fields named "Convênio"
// and "Nome da empresa".
void poeEmpresaReal(rec::Linha& l, const cnab240::Remessa& r)
{
    cnab240::PoeInscricaoEmpresa(l, r);
    cnab240::PoeContaEmpresa(l, r);
    l.poe(cnab240::campo::Banco, std::string(CodigoBancoReal))
        .poe("Convênio", ConvenioReal(r.Parametro))
        .poe("Nome da empresa", cnab240::ValorColuna(r.Parametro, "razao_social_empresa"));
}

} // namespace

// Agency in 4, account in 7 and the letters PG, 13 characters in all: agency "123" and account
// "45678" give "01230045678PG". Each part is cut before it is padded, so a longer one keeps its
// leftmost characters.
std::string ConvenioReal(const db::DataSet& Parametro)
{
    return CompletaZerosEsquerda(primeirosReal(ColunaAparada(Parametro, "codigo_agencia"), 4), 4) +
           CompletaZerosEsquerda(primeirosReal(ColunaAparada(Parametro, "numero_conta"), 7), 7) + "PG";
}

// Gives the lot layout version for positions 14-16 of the lot header: "010" for forms 11, 16 to 20
// and 22 to 27, "030" for the rest, form 21 included. Text that is not a number also gets "030"
// and raises nothing.
std::string VersaoLoteReal(std::string_view Modalidade)
{
    int m = -1;
    try {
        std::size_t fim = 0;
        m = std::stoi(std::string(Modalidade), &fim);
        // std::stoi stops at the first non-digit without complaint: "17A" would give 17 with fim =
        // 2. Comparing fim with the length rejects such a form.
        if (fim != Modalidade.size()) m = -1;
    } catch (const std::exception&) {
        // Empty text and numbers too large for an int arrive here as exceptions; -1 matches none
        // of the ranges below.
        m = -1;
    }
    return (m == 11 || (m >= 16 && m <= 20) || (m >= 22 && m <= 27)) ? "010" : "030";
}

// A form added to this list also needs a look at RegistrosReal::Segmentos, where an unlisted form
// goes out as segments A and B, and at VersaoLoteReal, where it gets version "030".
bool ModalidadeReal(std::string_view Modalidade)
{
    // What the file's segments carry: credits, transfers and payment orders (A and B), bills and
    // taxes (O, N) and boletos (J). A PIX item has no key field here and would go out as a credit
    // to nobody's account.
    return UmDos(std::string(Modalidade), {"01", "02", "03", "04", "05", "07", "08", "10", "11", "16", "17", "18",
                                           "20", "21", "22", "23", "24", "25", "26", "27", "30", "31"});
}

// Adds to the shared amount columns the two that only this bank's rule reads: CalculaValoresReal
// tests the days late and the daily charge to decide which additions count.
ColunasValoresReal ColunasValoresRealDaLinha(const db::DataSet& Arquivo)
{
    ColunasValoresReal c;
    c.Base = cnab240::ColunasValoresDaLinha(Arquivo);
    c.DiasAtraso = Arquivo.FieldByName("DIAS_ATRASO").asFloat();
    c.MoraDiaria = Arquivo.FieldByName("MORA_DIARIA").asFloat();
    return c;
}

// Splits the gross amount, which is what gets paid, into additions, deductions and the nominal
// value behind them. Sums are made in whole cents, so no rounding difference builds up between the
// parts.
cnab240::ValoresItem CalculaValoresReal(const ColunasValoresReal& Item, db::DateTime DataPagamento)
{
    const cnab240::ColunasValoresItem& b = Item.Base;
    cnab240::ValoresItem v;
    v.Valor = rec::centavos(b.ValorBruto);
    // Items of type "T" skip this whole block, so no additions or deductions are worked out for
    // them.
    if (b.Tipo != "T") {
        const std::int64_t despesas = rec::centavos(b.Despesas), multa = rec::centavos(b.Multa),
                           mora = rec::centavos(b.ValorMora);
        // At most two of the three charges are added. Expenses take the first place, and with no
        // days late they are the only one. When late with expenses, the second place goes to the
        // fine, or to the late charge if there is no fine and the daily charge is positive. Late
        // with expenses 10.00, fine 5.00 and late charge 2.00 gives 15.00; without the expenses it
        // gives 7.00.
        std::int64_t primeiro = despesas, segundo = 0;
        if (Item.DiasAtraso > 0) {
            if (primeiro != 0)
                segundo = multa > 0 ? multa : (Item.MoraDiaria > 0 ? mora : 0);
            else {
                primeiro = multa;
                segundo = mora;
            }
        }
        v.Acrescimos = primeiro + segundo;

        // Times are dropped on both sides of the comparison, so a payment made on the last day of
        // the discount still earns it. A serial of zero means there is no discount date.
        const db::DateTime pagamento = DataPagamento.date();
        const bool descontoNoPrazo = b.DataDesconto1.serial() != 0 && b.DataDesconto1.date() >= pagamento;
        const std::int64_t fixo = cnab240::DescontoFixoItem(v.Valor, b.TipoDesconto, b.Desconto);
        const std::int64_t diario = DescontoDiarioItem(b.DescontoDiario, b.DataVencimentoOriginal, pagamento);
        std::int64_t abatimento = b.Abatimento > 0 ? rec::centavos(b.Abatimento) : 0, desconto = 0;
        // With a rebate, only one discount joins it: the fixed one if it is in time and positive,
        // otherwise the daily one. Without a rebate, the fixed and daily discounts add up. In
        // time, with rebate 3.00, fixed 2.00 and daily 1.00, the deductions are 5.00; without the
        // rebate they are 3.00. The test uses the rounded cents, so a rebate that rounds to zero
        // counts as none.
        if (abatimento != 0) {
            desconto = descontoNoPrazo && b.Desconto > 0 ? fixo : diario;
        } else {
            abatimento = descontoNoPrazo ? fixo : 0;
            desconto = diario;
        }
        v.Deducoes = abatimento + desconto;
    }
    // Works back from the amount paid: 105.00 paid with 7.00 of additions and 2.00 of deductions
    // gives a nominal value of 100.00.
    v.Nominal = v.Valor - v.Acrescimos + v.Deducoes;
    return v;
}

// Breaks a tax payment into parts that add up to the total. For form 17, a total of 1000.00 with
// 120.00 for other entities leaves a principal of 880.00; for other forms, a fine of 20.00 and
// interest of 5.00 leave 975.00. Fine and interest come straight from their columns, because the
// item's additions may leave one of them out. For form 17 they are filled in but not subtracted.
ValoresTributoReal ValoresTributoRealItem(const cnab240::Item& Item, std::string_view Modalidade)
{
    ValoresTributoReal v;
    v.Total = Item.Valores.Valor;
    v.Multa = cnab240::CentavosColuna(Item.Arquivo, "MULTA");
    v.Juros = cnab240::CentavosColuna(Item.Arquivo, "VALOR_MORA");
    v.OutrasEntidades = Item.Valores.Acrescimos;
    v.Principal = Modalidade == "17" ? v.Total - v.OutrasEntidades : v.Total - v.Multa - v.Juros;
    return v;
}

// ---- Tables ----

const rec::Registro& TabelaHeaderArquivoReal()
{
    // Built on the first call and kept for the life of the program, so callers may hold the
    // reference. The groups together must cover positions 1 to 240 without gaps or overlaps.
    // Fields with a constant or blank rule get their content here, so HeaderArquivoReal does not
    // set them.
    static const rec::Registro r = cnab240::CompoeRegistro("Header de arquivo", {
        cnab240::CamposControle('0', "0000"),
        {{9, 17, 'X', "Brancos", rec::brancos()}},
        cnab240::CamposInscricaoEmpresa(),
        {{33, 52, 'X', "Convênio"}},
        cnab240::CamposContaEmpresa(),
        {
            {73, 102, 'X', "Nome da empresa", rec::primeiros(30) | rec::maiusculas() | rec::semAcentos()},
            {103, 132, 'X', "Nome do banco", rec::constante("ABN AMRO REAL S.A.")},
            {133, 142, 'X', "Brancos", rec::brancos()},
            {143, 143, '9', "Remessa", rec::constante("1")},
            {144, 151, '9', "Data de geração", rec::data("DDMMYYYY")},
            {152, 157, '9', "Hora de geração", rec::hora("HHMMSS")},
            {158, 163, '9', "Sequência do arquivo"},
            {164, 166, '9', "Versão do leiaute do arquivo", rec::constante("040")},
            {167, 171, '9', "Densidade de gravação", rec::constante("00000")},
            {172, 191, 'X', "Reservado ao banco", rec::brancos()},
            {192, 211, 'X', "Reservado à empresa", rec::brancos()},
            {212, 240, 'X', "Brancos", rec::brancos()},
        },
    });
    return r;
}

const rec::Registro& TabelaSegmentoBReal()
{
    // The shared detail fields take positions 1-14 and this list the rest. House number and
    // complement go out blank, and the due date and document value as zeros, whatever the item
    // holds.
    static const rec::Registro r = cnab240::CompoeRegistro("Segmento B", {
        cnab240::CamposDetalhe('B'),
        {
            {15, 17, 'X', "Brancos", rec::brancos()},
            {18, 18, '9', "Tipo de inscrição do favorecido"},
            {19, 32, '9', "CNPJ do favorecido", rec::soDigitos() | rec::primeiros(14)},
            {33, 62, 'X', "Endereço do favorecido", rec::primeiros(30) | rec::maiusculas() | rec::semAcentos()},
            {63, 67, 'X', "Número", rec::brancos()},
            {68, 82, 'X', "Complemento", rec::brancos()},
            {83, 97, 'X', "Bairro do favorecido", rec::primeiros(15) | rec::maiusculas() | rec::semAcentos()},
            {98, 117, 'X', "Cidade do favorecido", rec::primeiros(20) | rec::maiusculas() | rec::semAcentos()},
            {118, 122, '9', "CEP do favorecido", rec::primeiros(5)},
            {123, 125, 'X', "Complemento do CEP do favorecido"},
            {126, 127, 'X', "UF do favorecido", rec::maiusculas()},
            {128, 135, '9', "Data de vencimento", rec::zeros()},
            {136, 150, '9', "Valor do documento", rec::zeros()},
            {151, 165, '9', "Abatimento", rec::emCentavos()},
            {166, 180, '9', "Descontos", rec::emCentavos()},
            {181, 195, '9', "Mora", rec::emCentavos()},
            {196, 210, '9', "Multa", rec::emCentavos()},
            {211, 225, 'X', "Brancos", rec::brancos()},
            {226, 226, '9', "Aviso", rec::constante("0")},
            {227, 240, 'X', "Brancos", rec::brancos()},
        },
    });
    return r;
}

// Supplies only positions 133-230, the part that depends on the tax; the shared composition adds
// the rest. "Código do tributo" must keep its name, because SegmentoNReal sets that field for
// every form before it branches.
const rec::Registro& TabelaSegmentoNVeiculoReal()
{
    static const rec::Registro r = brasil::ComposicaoSegmentoN("Segmento N (IPVA, licenciamento, DPVAT)", {
        {133, 134, 'X', "Código do tributo", rec::primeiros(2)},
        {135, 138, '9', "Ano base", rec::primeiros(4)},
        {139, 147, '9', "Renavam", rec::soDigitos() | rec::primeiros(9)},
        {148, 149, 'X', "UF", rec::primeiros(2)},
        {150, 154, '9', "Município", rec::soDigitos() | rec::primeiros(5)},
        {155, 161, '9', "Placa", rec::letrasEDigitos() | rec::primeiros(7)},
        {162, 162, 'X', "Opção de pagamento", rec::primeiros(1)},
        {163, 230, 'X', "Licenciamento"},
    });
    return r;
}

// ---- Records ----

std::string HeaderArquivoReal(const cnab240::Remessa& Remessa)
{
    // Date and time are both taken from Remessa.Agora, so they describe the same instant even when
    // a run passes midnight.
    rec::Linha l(TabelaHeaderArquivoReal());
    poeEmpresaReal(l, Remessa);
    l.poe("Data de geração", Remessa.Agora)
        .poe("Hora de geração", Remessa.Agora)
        .poe("Sequência do arquivo", cnab240::ValorColuna(Remessa.Pagamento, "numero_pagamento"));
    return l.monta("Arquivo");
}

std::string HeaderLoteReal(const cnab240::Remessa& Remessa, const db::DataSet& Lote)
{
    const db::DataSet& p = Remessa.Parametro;
    const std::string modalidade = cnab240::ModalidadeLote(Lote);
    rec::Linha l(brasil::TabelaHeaderLoteBrasil());
    poeEmpresaReal(l, Remessa);
    l.poe(cnab240::campo::Lote, cnab240::ValorColuna(Lote, "numero_lote"))
        .poe("Tipo de serviço", ColunaAparada(Lote, "finalidade_doc"))
        .poe("Forma de lançamento", modalidade)
        .poe("Endereço da empresa", cnab240::ValorColuna(p, "endereco"))
        .poe("Cidade da empresa", cnab240::ValorColuna(p, "cidade"))
        .poe("CEP da empresa", cnab240::ValorColuna(p, "cep"))
        .poe("Complemento do CEP da empresa", cnab240::ValorColuna(p, "complemento_cep"))
        .poe("UF da empresa", cnab240::ValorColuna(p, "uf"));
    std::string linha = l.monta("Lote " + TextoColuna(Lote, "numero_lote"));
    // The lot header table is shared, so the version this bank expects for the form is written
    // over positions 14-16 of the finished line.
    sobrescreveReal(linha, 14, 3, VersaoLoteReal(modalidade));
    return linha;
}

std::string SegmentoAReal(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item)
{
    (void)Remessa;
    const db::DataSet& a = Item.Arquivo;
    // The column may hold two check characters, each with its own field in segment A: "12" is
    // written as "1" and then "2".
    const std::string digitoConta = ColunaAparada(a, "DIGITO_CONTA_CORRENTE");
    rec::Linha l(brasil::TabelaSegmentoABrasil());
    poeDetalheReal(l, Lote, Item);
    // The payment date of this segment is the item's due date column, while segments O and N take
    // the payment date from the payment itself.
    l.poe("Câmara de compensação", CompletaZerosEsquerda(primeirosReal(TextoColuna(a, "CODIGO_COMPENSACAO"), 3), 3))
        .poe("Banco do favorecido", cnab240::ValorColuna(a, "CODIGO_BANCO_FORNECEDOR"))
        .poe("Agência do favorecido", cnab240::ValorColuna(a, "CODIGO_AGENCIA_FORNECEDOR"))
        .poe("Dígito da agência do favorecido", cnab240::ValorColuna(a, "DIGITO_AGENCIA_FORNECEDOR"))
        .poe("Conta do favorecido", cnab240::ValorColuna(a, "CONTA_CORRENTE"))
        .poe("Dígito da conta do favorecido", cnab240::CaractereTexto(digitoConta, 0))
        .poe("Segundo dígito da conta do favorecido", cnab240::CaractereTexto(digitoConta, 1))
        .poe("Nome do favorecido", favorecidoReal(a, "RAZAO_SOCIAL_FAVORECIDO", "RAZAO_SOCIAL_FORNECEDOR"))
        .poe(cnab240::campo::NumeroPagamento, brasil::ReferenciaEmpresaBrasil(a))
        .poe(cnab240::campo::DataPagamento, cnab240::DataColuna(a, "DATA_VENCIMENTO_SEM_FORMATO"))
        .poe(cnab240::campo::ValorPagamento, rec::Centavos{Item.Valores.Valor});
    return l.monta(cnab240::ContextoItem(a));
}

std::string SegmentoBReal(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item)
{
    (void)Remessa;
    const db::DataSet& a = Item.Arquivo;
    // The postal code is split into two fields: "01310100" gives "01310" and "100". The second
    // substr throws std::out_of_range if the text has fewer than five characters.
    const std::string cep = Numero8Digitos(TextoColuna(a, "CEP_FORNECEDOR"));
    const std::string pessoa = favorecidoReal(a, "TIPO_PESSOA_FAVORECIDO", "TIPO_PESSOA");
    rec::Linha l(TabelaSegmentoBReal());
    poeDetalheReal(l, Lote, Item);
    // Only "F" gives type 1; any other value, including an empty one, is written as 2.
    l.poe("Tipo de inscrição do favorecido", pessoa == "F" ? "1" : "2")
        .poe("CNPJ do favorecido", favorecidoReal(a, "CNPJ_FAVORECIDO", "CGC_FORNECEDOR"))
        .poe("Endereço do favorecido", cnab240::ValorColuna(a, "ENDERECO_FORNECEDOR"))
        .poe("Bairro do favorecido", cnab240::ValorColuna(a, "BAIRRO_FORNECEDOR"))
        .poe("Cidade do favorecido", cnab240::ValorColuna(a, "CIDADE_FORNECEDOR"))
        .poe("CEP do favorecido", cep.substr(0, 5))
        .poe("Complemento do CEP do favorecido", cep.substr(5, 3))
        .poe("UF do favorecido", cnab240::ValorColuna(a, "UF_FORNECEDOR"))
        .poe("Abatimento", rec::Centavos{cnab240::CentavosColuna(a, "ABATIMENTO")})
        .poe("Descontos", rec::Centavos{Item.Valores.Deducoes})
        .poe("Mora", rec::Centavos{cnab240::CentavosColuna(a, "VALOR_MORA")})
        .poe("Multa", rec::Centavos{cnab240::CentavosColuna(a, "MULTA")});
    return l.monta(cnab240::ContextoItem(a));
}

std::string SegmentoJReal(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item)
{
    std::string linha = brasil::SegmentoJBrasil(CodigoBancoReal, Remessa, Lote, Item);
    sobrescreveReal(linha, 223, 2, ""); // no currency code in this bank's segment J
    if (ColunaAparada(Item.Arquivo, "RAZAO_SOCIAL_FAVORECIDO").empty()) {
        // A patched name bypasses the conversions of the table, so they are repeated here. Accents
        // go first because std::toupper handles one byte at a time and cannot raise a multi-byte
        // letter. The cast to unsigned char matters because a negative char passed to toupper is
        // undefined behaviour.
        std::string nome = RetiraAcentos(ColunaAparada(Item.Arquivo, "RAZAO_SOCIAL_FORNECEDOR"));
        for (char& ch : nome)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        sobrescreveReal(linha, 62, 30, primeirosReal(nome, 30));
    }
    return linha;
}

std::string SegmentoOReal(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item)
{
    const db::DataSet& a = Item.Arquivo;
    rec::Linha l(cnab240::TabelaSegmentoO());
    poeDetalheReal(l, Lote, Item);
    // Two dates go out: the due date belongs to the item, and the payment date to the payment that
    // groups the items.
    l.poe("Código de barras", cnab240::ValorColuna(a, "CODIGO_BARRA_BOLETO"))
        .poe("Nome do favorecido", favorecidoReal(a, "RAZAO_SOCIAL_FAVORECIDO", "RAZAO_SOCIAL_FORNECEDOR"))
        .poe("Data de vencimento", cnab240::DataColuna(a, "DATA_VENCIMENTO_SEM_FORMATO"))
        .poe("Data de pagamento do documento", cnab240::ValorColuna(Remessa.Pagamento, "data_pagamento"))
        .poe(cnab240::campo::ValorPagamento, rec::Centavos{Item.Valores.Valor})
        .poe(cnab240::campo::NumeroPagamento, brasil::ReferenciaEmpresaBrasil(a))
        .poe("Nosso número", cnab240::ValorColuna(a, "NOSSO_NUMERO"));
    return l.monta(cnab240::ContextoItem(a));
}

std::string SegmentoWReal(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item)
{
    return brasil::SegmentoWBrasil(CodigoBancoReal, Remessa, Lote, Item);
}

std::string SegmentoNReal(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item)
{
    const db::DataSet& a = Item.Arquivo;
    const std::string modalidade = cnab240::ModalidadeLote(Lote);
    const bool gare = UmDos(modalidade, {"22", "23", "24"});
    const bool veiculo = UmDos(modalidade, {"25", "26", "27"});
    // The table chosen here and the branches further down must agree on the form, since each
    // branch sets fields by names that exist only in its own tables. The same two flags serve both
    // places.
    const rec::Registro* tabela = modalidade == "16"   ? &brasil::TabelaSegmentoNDarfBrasil()
                                  : modalidade == "17" ? &brasil::TabelaSegmentoNGpsBrasil()
                                  : modalidade == "18" ? &brasil::TabelaSegmentoNDarfSimplesBrasil()
                                  : gare               ? &brasil::TabelaSegmentoNGareBrasil()
                                  : veiculo            ? &TabelaSegmentoNVeiculoReal()
                                                       : nullptr;
    // Each of the nine forms that Segmentos sends here has a table, so this error is raised only
    // when the function is called directly for a lot of another form.
    if (!tabela)
        throw rec::ErroTabela("O segmento N não tem campos para a modalidade de pagamento \"" + modalidade + "\".");
    const std::string contexto = cnab240::ContextoItem(a);
    const ValoresTributoReal v = ValoresTributoRealItem(Item, modalidade);

    rec::Linha l(*tabela);
    poeDetalheReal(l, Lote, Item);
    l.poe(cnab240::campo::NumeroPagamento, brasil::ReferenciaEmpresaBrasil(a))
        .poe("Nome do contribuinte", cnab240::ValorColuna(a, "NOME_CONTRIBUINTE"))
        .poe(cnab240::campo::DataPagamento, cnab240::ValorColuna(Remessa.Pagamento, "data_pagamento"))
        .poe(cnab240::campo::ValorPagamento, rec::Centavos{v.Total})
        .poe("Tipo de inscrição do contribuinte", cnab240::ValorColuna(a, "TIPO_CONTRIBUINTE"))
        .poe("Inscrição do contribuinte", cnab240::ValorColuna(a, "ID_CONTRIBUINTE"))
        .poe("Código do tributo", modalidade);

    if (modalidade == "17") {
        l.poe("Competência", cnab240::ValorColuna(a, "EXERCICIO"))
            .poe("Valor do INSS", rec::Centavos{v.Principal})
            .poe("Valor de outras entidades", rec::Centavos{v.OutrasEntidades});
    } else if (veiculo) {
        // The payment option comes from the instalment column, of which the table keeps the first
        // character. The licensing field is set to "1" for form 26 only and left empty for 25 and
        // 27.
        l.poe("Ano base", cnab240::ValorColuna(a, "EXERCICIO"))
            .poe("Renavam", cnab240::ValorColuna(a, "RENAVAM"))
            .poe("UF", cnab240::ValorColuna(a, "UNIDADE_FEDERATIVA"))
            .poe("Município", cnab240::ValorColuna(a, "CODIGO_MUNICIPIO"))
            .poe("Placa", cnab240::ValorColuna(a, "PLACA"))
            .poe("Opção de pagamento", cnab240::ValorColuna(a, "NUMERO_PARCELA_NOTIFICACAO"))
            .poe("Licenciamento", modalidade == "26" ? "1" : "");
    } else {
        // Forms 16, 18, 22, 23 and 24 arrive here. The shared function receives the parts already
        // separated, so the principal must exclude fine and interest.
        brasil::PoeTributoSegmentoN(l, *tabela, contexto, a, modalidade, v.Principal, v.Multa, v.Juros);
    }
    // The patch below replaces whatever the table wrote at positions 111-116: a code "1234" ends
    // up as "1234" and two blanks, and a longer one is cut to six characters.
    std::string linha = l.monta(contexto);
    // This bank's revenue code is left-aligned, blank-filled.
    sobrescreveReal(linha, 111, 6, primeirosReal(ColunaAparada(a, "CODIGO_RECEITA_TRIBUTO"), 6));
    return linha;
}

std::string TrailerLoteReal(const cnab240::Remessa& Remessa, const db::DataSet& Lote, std::int64_t QtdeRegistros,
                            std::int64_t SomaCentavos)
{
    (void)Remessa;
    // The record count and the sum are written as the caller gives them; nothing is counted or
    // added again here.
    rec::Linha l(brasil::TabelaTrailerLoteBrasil());
    l.poe(cnab240::campo::Banco, std::string(CodigoBancoReal))
        .poe(cnab240::campo::Lote, cnab240::ValorColuna(Lote, "numero_lote"))
        .poe(cnab240::campo::QtdeRegistrosLote, QtdeRegistros)
        .poe(cnab240::campo::SomaValores, rec::Centavos{SomaCentavos})
        .poe("Número do aviso de débito", "000000");
    return l.monta("Lote " + TextoColuna(Lote, "numero_lote"));
}

std::string TrailerArquivoReal(const cnab240::Remessa& Remessa, const db::DataSet& Lote, std::int64_t QtdeRegistros)
{
    (void)Remessa;
    // The number of lots is read from the lot row, not counted, so Lote must still be on a row
    // that carries qtde_lotes.
    rec::Linha l(cnab240::TabelaTrailerArquivo());
    l.poe(cnab240::campo::Banco, std::string(CodigoBancoReal))
        .poe(cnab240::campo::QtdeLotes, cnab240::ValorColuna(Lote, "qtde_lotes"))
        .poe(cnab240::campo::QtdeRegistros, QtdeRegistros);
    return l.monta("Arquivo");
}

// Chooses by the lot's form, and for form 11 by the item too, so two items of the same lot can
// produce different records.
std::vector<cnab240::FuncaoSegmento> RegistrosReal::Segmentos(const db::DataSet& Lote, const db::DataSet& Arquivo) const
{
    const std::string m = cnab240::ModalidadeLote(Lote);
    if (m == "11") {
        // Only a bill marked as an FGTS payment gets segment W, listed after its segment O.
        if (ColunaAparada(Arquivo, "PAGAMENTO_FGTS") == "1")
            return {&SegmentoOReal, &SegmentoWReal};
        return {&SegmentoOReal};
    }
    if (UmDos(m, {"16", "17", "18", "22", "23", "24", "25", "26", "27"}))
        return {&SegmentoNReal};
    if (m == "19")
        return {}; // refused in the validation
    if (m == "30" || m == "31")
        return {&SegmentoJReal};
    // Every form not caught above ends here as a credit. A new form that needs other segments must
    // get its own branch before this line.
    return {&SegmentoAReal, &SegmentoBReal};
}

cnab240::ValoresItem RegistrosReal::Valores(const db::DataSet& Arquivo, db::DateTime DataPagamento) const
{
    return CalculaValoresReal(ColunasValoresRealDaLinha(Arquivo), DataPagamento);
}

// The shared positions hold as long as the amounts stay where the shared tables put them. The
// patches made in this namespace touch only the version, name, currency and revenue code; moving
// an amount field would require positions of its own here.
PosicoesValoresRemessa PosicoesValoresReal()
{
    return brasil::PosicoesValoresBrasil();
}

} // namespace orbek::real
