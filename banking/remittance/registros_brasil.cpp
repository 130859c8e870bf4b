/*
 * Builds the fixed-width CNAB 240 records of a bank payment file from dataset rows: headers,
 * detail segments and trailers. The Tabela functions describe records by position, type, title and
 * format; the writers fill a rec::Linha by those titles and finish with monta, so a title changed
 * in a table must change in its writer too. Segmentos chooses the writers for an item from the
 * lot's modality. Amounts travel as integer centavos, taken from Item.Valores or split by
 * ValoresTributo for segment N. PosicoesValoresBrasil reads the places of the amounts from the
 * same tables, so the layout is written down once.
 */
#include "banking/remittance/registros_brasil.h"

#include "banking/remittance/texto_remessa.h"

#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/records/encoding.h"

#include <cctype>

namespace orbek::brasil {

namespace rec = orbek::records;
using cnab240::Campos;
using cnab240::ColunaAparada;
using cnab240::TextoColuna;
using cnab240::UmDos;

namespace {

// The count in primeiros equals the width of the fields these two formats serve (30 for names and
// addresses, 20 for cities and payment references). A field of another width needs its own format,
// as the 15-character district in segment B has.
const rec::Formato kTextoLimpo30Brasil = rec::primeiros(30) | rec::maiusculas() | rec::semAcentos();
const rec::Formato kTextoLimpo20Brasil = rec::primeiros(20) | rec::maiusculas() | rec::semAcentos();

// Bank, lot and the detail's sequence (1-13); the bank given, not the paying account's.
void poeDetalheBrasil(rec::Linha& l, std::string_view banco, const db::DataSet& lote, const cnab240::Item& item)
{
    l.poe(cnab240::campo::Banco, std::string(banco))
        .poe(cnab240::campo::Lote, cnab240::ValorColuna(lote, "numero_lote"))
        .poe(cnab240::campo::Sequencia, item.Sequencia);
}

// 15-17 of segments A, J, N and O: inclusion, no instruction.
Campos movimentoBrasil()
{
    return {
        {15, 15, '9', "Movimento", rec::constante("0")},
        {16, 17, '9', "Instrução", rec::constante("00")},
    };
}

// 111-132 of every tribute: revenue code, the taxpayer's kind and number.
Campos contribuinteBrasil()
{
    // Punctuation has to go before the cut to 14: 11.222.333/0001-81 has 18 characters and would
    // lose its last digits if it were cut first.
    return {
        {111, 116, '9', "Código da receita", rec::primeiros(6)},
        {117, 118, '9', "Tipo de inscrição do contribuinte", rec::primeiros(2)},
        {119, 132, '9', "Inscrição do contribuinte", rec::soDigitos() | rec::primeiros(14)},
    };
}

// Segment N around its tribute fields: 1-132 and 231-240.
rec::Registro segmentoNBrasil(std::string nome, Campos tributo)
{
    // The tribute fields passed in have to cover 133-230 exactly, because everything around them
    // is laid down here. The payment value stays at 96-110 for all tributes built this way, which
    // PosicoesValoresBrasil relies on.
    return cnab240::CompoeRegistro(std::move(nome), {
        cnab240::CamposDetalhe('N'),
        movimentoBrasil(),
        {
            {18, 37, 'X', std::string(cnab240::campo::NumeroPagamento), kTextoLimpo20Brasil},
            {38, 57, 'X', "Nosso número", rec::brancos()},
            {58, 87, 'X', "Nome do contribuinte", kTextoLimpo30Brasil},
            {88, 95, '9', std::string(cnab240::campo::DataPagamento), rec::data("DDMMYYYY")},
            {96, 110, '9', std::string(cnab240::campo::ValorPagamento), rec::emCentavos()},
        },
        contribuinteBrasil(),
        std::move(tributo),
        {{231, 240, 'X', "Ocorrências", rec::brancos()}},
    });
}

} // namespace

// Gives code outside this file the same segment N frame, which is otherwise local to it. The
// caller supplies only the fields for 133-230; both arguments are taken by value and moved on.
rec::Registro ComposicaoSegmentoN(std::string Nome, Campos Tributo)
{
    return segmentoNBrasil(std::move(Nome), std::move(Tributo));
}

// The agreement code is cut to nine characters, filled with zeros on the left and followed by a
// fixed "0126": 123456 becomes 0001234560126. These 13 characters go into the 20 of positions
// 33-52 in both headers.
std::string ConvenioBrasil(const db::DataSet& Parametro)
{
    // Decoded first so that the cut counts characters, not bytes, and cannot split a multi-byte
    // one.
    const std::u32string convenio = utf8::decodifica(ColunaAparada(Parametro, "codigo_convenio_pagamento"));
    return CompletaZerosEsquerda(utf8::codifica(convenio.substr(0, 9)), 9) + "0126";
}

// The company's own reference for a payment, written to segments A, J, N and O. The T prefix keeps
// an item of type T apart from another item with the same key: key 4711 gives T4711 for type T and
// 4711 otherwise. The segment formats keep 20 characters at most, so the prefix uses up one of
// them.
std::string ReferenciaEmpresaBrasil(const db::DataSet& Arquivo)
{
    const std::string chave = ColunaAparada(Arquivo, "SEQUENCIAL_ITEM_PAGAMENTO");
    return ColunaAparada(Arquivo, "TIPO") == "T" ? "T" + chave : chave;
}

// Chooses the three-character clearing house code of segment A. The order of the tests matters:
// the favoured party's bank and the modality come first, then the code stored on the item, and the
// amounts count only when that code is 018.
std::string CamaraCompensacaoBrasil(const db::DataSet& Arquivo, std::string_view Modalidade)
{
    // With bank 1 or one of these three modalities the result is 000, and CODIGO_COMPENSACAO is
    // not even read.
    if (Arquivo.FieldByName("CODIGO_BANCO_FORNECEDOR").asFloat() == 1 || UmDos(Modalidade, {"02", "04", "05"}))
        return "000";
    const std::string codigo = TextoColuna(Arquivo, "CODIGO_COMPENSACAO");
    if (codigo != "018") {
        std::string c = utf8::codifica(utf8::decodifica(codigo).substr(0, 3));
        // The cast to unsigned char is required: std::toupper has undefined behaviour for a
        // negative char, which a byte of an accented letter can be.
        for (char& ch : c)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        return CompletaZerosEsquerda(c, 3);
    }
    // A TED below the TED floor goes as a DOC.
    const bool abaixo = cnab240::CentavosColuna(Arquivo, "VALOR_DOCUMENTO") < 500'000 && cnab240::CentavosColuna(Arquivo, "VALOR_BRUTO") < 500'000;
    // The floor is 500,000 centavos, that is 5,000.00, and both amounts must lie under it. With a
    // document value of 4,999.99 and a gross value of 5,000.00 the code stays 018; with both at
    // 4,999.99 it becomes 700.
    return abaixo ? "700" : "018";
}

// Hands over the name of the due date column, the same column SegmentoJBrasil writes as the due
// date, so barcode and record work from one date.
std::string CodigoBarrasBrasil(const cnab240::Item& Item)
{
    return cnab240::CodigoBarrasSegmentoJ(Item, "DATA_VENCIMENTO_SEM_FORMATO");
}

// Splits the amount paid into the parts a tribute record shows, working backwards from the total
// so that the parts add up to it. Example in centavos: total 100000, fine 2000, late charge 1000,
// other entities 500. Modality 16 gives interest 1500 and principal 96500; modality 21 gives
// interest 1000 and principal 97000; modality 17 gives principal 99500.
ValoresTributoBrasil ValoresTributo(const cnab240::Item& Item, std::string_view Modalidade)
{
    const db::DataSet& a = Item.Arquivo;
    ValoresTributoBrasil v;
    v.Total = Item.Valores.Valor;
    v.Multa = cnab240::CentavosColuna(a, "MULTA");
    v.OutrasEntidades = cnab240::CentavosColuna(a, "VALOR_OUTRAS_ENTIDADES");
    // Amounts for other entities are counted as interest except in modality 21, where they stay
    // inside the principal.
    v.Juros = cnab240::CentavosColuna(a, "VALOR_MORA") + (Modalidade == "21" ? 0 : v.OutrasEntidades);
    // In modality 17 only the other entities' share is taken off, because the GPS record has no
    // field for a fine or interest; both remain in the INSS value. Nothing here stops the result
    // from going negative if the deductions exceed the total.
    v.Principal = Modalidade == "17" ? v.Total - v.OutrasEntidades : v.Total - v.Multa - v.Juros;
    return v;
}

// These are exactly the codes for which Segmentos returns writers. Keep the two lists in step: a
// code added only here would be accepted and then yield no segments.
bool ModalidadeBrasil(std::string_view Modalidade)
{
    return UmDos(Modalidade, {"01", "02", "03", "04", "05", "10", "11", "16", "17", "18", "21", "22", "23", "24",
                              "30", "31"});
}

// ---- Tables ----

const rec::Registro& TabelaHeaderArquivoBrasil()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference
    // or a pointer to it; the other tables work the same way. The entries written out here leave
    // 1-8, 18-32 and 53-72 to the shared field groups. Fields with a constant or blank format get
    // no value in HeaderArquivoBrasil.
    static const rec::Registro r = cnab240::CompoeRegistro("Header de arquivo", {
        cnab240::CamposControle('0', "0000"),
        {{9, 17, 'X', "Brancos", rec::brancos()}},
        cnab240::CamposInscricaoEmpresa(),
        {{33, 52, 'X', "Convênio"}},
        cnab240::CamposContaEmpresa(),
        {
            {73, 102, 'X', "Nome da empresa", kTextoLimpo30Brasil},
            {103, 132, 'X', "Nome do banco", rec::constante("BANCO DO BRASIL")},
            {133, 142, 'X', "Brancos", rec::brancos()},
            {143, 143, '9', "Remessa", rec::constante("1")},
            {144, 151, '9', "Data de geração", rec::data("DDMMYYYY")},
            {152, 157, '9', "Hora de geração", rec::hora("HHMMSS")},
            {158, 163, '9', "Sequência do arquivo"},
            {164, 166, '9', "Versão do leiaute do arquivo", rec::constante("030")},
            {167, 171, '9', "Densidade de gravação", rec::constante("00000")},
            {172, 191, 'X', "Reservado ao banco", rec::brancos()},
            {192, 211, 'X', "Reservado à empresa", rec::brancos()},
            {212, 225, 'X', "Brancos", rec::brancos()},
            {226, 228, '9', "Zeros", rec::constante("000")},
            {229, 240, 'X', "Brancos", rec::brancos()},
        },
    });
    return r;
}

const rec::Registro& TabelaHeaderLoteBrasil()
{
    // The service type and entry form that HeaderLoteBrasil fills are not listed here; they come
    // from the shared groups, which cover 1-32 and 53-72. House number and complement are left
    // blank, so whatever the address column holds has to fit in 30 characters.
    static const rec::Registro r = cnab240::CompoeRegistro("Header de lote", {
        cnab240::CamposControle('1'),
        cnab240::CamposServicoLote("020"),
        cnab240::CamposInscricaoEmpresa(),
        {{33, 52, 'X', "Convênio"}},
        cnab240::CamposContaEmpresa(),
        {
            {73, 102, 'X', "Nome da empresa", kTextoLimpo30Brasil},
            {103, 142, 'X', "Mensagem", rec::brancos()},
            {143, 172, 'X', "Endereço da empresa", kTextoLimpo30Brasil},
            {173, 177, 'X', "Número", rec::brancos()},
            {178, 192, 'X', "Complemento", rec::brancos()},
            {193, 212, 'X', "Cidade da empresa", kTextoLimpo20Brasil},
            {213, 217, '9', "CEP da empresa"},
            {218, 220, '9', "Complemento do CEP da empresa"},
            {221, 222, 'X', "UF da empresa", rec::primeiros(2) | rec::maiusculas() | rec::semAcentos()},
            {223, 240, 'X', "Brancos", rec::brancos()},
        },
    });
    return r;
}

namespace {

// Segment A with the favoured party's bank data (21-43) given.
rec::Registro segmentoABrasil(std::string nome, Campos favorecido)
{
    // Both variants of segment A share everything outside 21-43. The payment value therefore
    // stands at 120-134 in either of them, and PosicoesValoresBrasil needs to look at only one.
    // The real date and real value go out as zeros.
    return cnab240::CompoeRegistro(std::move(nome), {
        cnab240::CamposDetalhe('A'),
        movimentoBrasil(),
        {{18, 20, 'X', "Câmara de compensação"}},
        std::move(favorecido),
        {
            {44, 73, 'X', "Nome do favorecido", kTextoLimpo30Brasil},
            cnab240::CampoNumeroPagamento(74),
            {94, 101, '9', std::string(cnab240::campo::DataPagamento), rec::data("DDMMYYYY")},
            {102, 104, 'X', "Moeda", rec::constante("BRL")},
            {105, 119, '9', "Quantidade de moeda", rec::zeros()},
            {120, 134, '9', std::string(cnab240::campo::ValorPagamento), rec::emCentavos()},
            {135, 154, 'X', "Nosso número", rec::brancos()},
            {155, 162, '9', "Data real", rec::zeros()},
            {163, 177, '9', "Valor real", rec::zeros()},
            {178, 217, 'X', "Informação 2", rec::brancos()},
            {218, 229, 'X', "Brancos", rec::brancos()},
            {230, 230, '9', "Aviso ao favorecido", rec::constante("0")},
            {231, 240, 'X', "Ocorrências", rec::brancos()},
        },
    });
}

} // namespace

const rec::Registro& TabelaSegmentoABrasil()
{
    static const rec::Registro r = segmentoABrasil("Segmento A", cnab240::CamposContaFavorecidoA());
    return r;
}

const rec::Registro& TabelaSegmentoAOrdemBrasil()
{
    // One blank field takes the place of the separate bank, branch and account fields. Their
    // titles do not exist in this table, which is why SegmentoABrasil skips those values for
    // modality 10.
    static const rec::Registro r = segmentoABrasil("Segmento A (ordem de pagamento)", {
        {21, 43, 'X', "Conta do favorecido", rec::brancos()},
    });
    return r;
}

const rec::Registro& TabelaSegmentoBBrasil()
{
    // The fine is fixed at zeros and SegmentoBBrasil passes no value for it, while the late charge
    // at 181-195 is filled. The postal code is split over 118-122 and 123-125.
    static const rec::Registro r = cnab240::CompoeRegistro("Segmento B", {
        cnab240::CamposDetalhe('B'),
        {
            {15, 17, 'X', "Brancos", rec::brancos()},
            {18, 18, '9', "Tipo de inscrição do favorecido"},
            {19, 32, '9', "CNPJ do favorecido", rec::soDigitos() | rec::primeiros(14)},
            {33, 62, 'X', "Endereço do favorecido", kTextoLimpo30Brasil},
            {63, 67, 'X', "Número", rec::brancos()},
            {68, 82, 'X', "Complemento", rec::brancos()},
            {83, 97, 'X', "Bairro do favorecido", rec::primeiros(15) | rec::maiusculas() | rec::semAcentos()},
            {98, 117, 'X', "Cidade do favorecido", kTextoLimpo20Brasil},
            {118, 122, '9', "CEP do favorecido", rec::primeiros(5)},
            {123, 125, 'X', "Complemento do CEP do favorecido"},
            {126, 127, 'X', "UF do favorecido", rec::maiusculas()},
            {128, 135, '9', "Data de vencimento", rec::data("DDMMYYYY")},
            {136, 150, '9', "Valor do documento", rec::emCentavos()},
            {151, 165, '9', "Abatimento", rec::emCentavos()},
            {166, 180, '9', "Descontos e abatimentos", rec::emCentavos()},
            {181, 195, '9', "Mora", rec::emCentavos()},
            {196, 210, '9', "Multa", rec::zeros()},
            {211, 240, 'X', "Brancos", rec::brancos()},
        },
    });
    return r;
}

const rec::Registro& TabelaSegmentoJBrasil()
{
    // The payment value at 153-167 is separate from the nominal value at 100-114; deductions and
    // additions between them explain the difference. The position of the former is picked up by
    // PosicoesValoresBrasil through its title.
    static const rec::Registro r = cnab240::CompoeRegistro("Segmento J", {
        cnab240::CamposDetalhe('J'),
        movimentoBrasil(),
        {
            {18, 61, '9', "Código de barras", rec::semAcentos() | rec::maiusculas()},
            {62, 91, 'X', "Nome do cedente", kTextoLimpo30Brasil},
            {92, 99, '9', "Data de vencimento", rec::data("DDMMYYYY")},
            {100, 114, '9', "Valor nominal", rec::emCentavos()},
            {115, 129, '9', "Descontos e abatimentos", rec::emCentavos()},
            {130, 144, '9', "Acréscimos", rec::emCentavos()},
            {145, 152, '9', std::string(cnab240::campo::DataPagamento), rec::data("DDMMYYYY")},
            {153, 167, '9', std::string(cnab240::campo::ValorPagamento), rec::emCentavos()},
            {168, 182, '9', "Quantidade de moeda", rec::zeros()},
            {183, 202, 'X', std::string(cnab240::campo::NumeroPagamento), kTextoLimpo20Brasil},
            {203, 222, 'X', "Nosso número", rec::primeiros(20)},
            {223, 224, '9', "Código da moeda"},
            {225, 230, 'X', "Brancos", rec::brancos()},
            {231, 240, 'X', "Ocorrências", rec::brancos()},
        },
    });
    return r;
}

const rec::Registro& TabelaSegmentoWBrasil()
{
    // Made up entirely of shared field groups, so the titles SegmentoWBrasil uses have to match
    // those groups.
    static const rec::Registro r =
        cnab240::CompoeRegistro("Segmento W", {cnab240::CamposDetalhe('W'), cnab240::CamposFgtsSegmentoW()});
    return r;
}

const rec::Registro& TabelaSegmentoNDarfBrasil()
{
    // The three amounts here are the principal, fine and interest from ValoresTributo and together
    // make up the payment value at 96-110.
    static const rec::Registro r = segmentoNBrasil("Segmento N (DARF)", {
        {133, 134, 'X', "Código do tributo", rec::primeiros(2)},
        {135, 142, '9', "Período de apuração", rec::primeiros(8)},
        {143, 159, '9', "Número de referência", rec::primeiros(17)},
        {160, 174, '9', "Valor principal", rec::emCentavos()},
        {175, 189, '9', "Multa", rec::emCentavos()},
        {190, 204, '9', "Juros e encargos", rec::emCentavos()},
        {205, 212, '9', "Data de vencimento", rec::data("DDMMYYYY")},
        {213, 230, 'X', "Brancos", rec::brancos()},
    });
    return r;
}

const rec::Registro& TabelaSegmentoNGpsBrasil()
{
    // Has only two amounts, INSS and other entities; there is no principal, fine or interest
    // title. SegmentoNBrasil therefore fills this record itself and does not call
    // PoeTributoSegmentoN for it.
    static const rec::Registro r = segmentoNBrasil("Segmento N (GPS)", {
        {133, 134, 'X', "Código do tributo", rec::primeiros(2)},
        {135, 140, '9', "Competência", rec::primeiros(6)},
        {141, 155, '9', "Valor do INSS", rec::emCentavos()},
        {156, 170, '9', "Valor de outras entidades", rec::emCentavos()},
        {171, 185, '9', "Atualização monetária", rec::zeros()},
        {186, 230, 'X', "Brancos", rec::brancos()},
    });
    return r;
}

const rec::Registro& TabelaSegmentoNDarfSimplesBrasil()
{
    // Carries the accumulated gross revenue and the percentage derived from it in place of the
    // reference number and due date of the DARF. PoeTributoSegmentoN refuses the record when that
    // revenue is not above zero.
    static const rec::Registro r = segmentoNBrasil("Segmento N (DARF Simples)", {
        {133, 134, 'X', "Código do tributo", rec::primeiros(2)},
        {135, 142, '9', "Período de apuração", rec::primeiros(8)},
        {143, 157, '9', "Receita bruta acumulada", rec::emCentavos()},
        {158, 164, '9', "Percentual sobre a receita bruta", rec::inteiro()},
        {165, 179, '9', "Valor principal", rec::emCentavos()},
        {180, 194, '9', "Multa", rec::emCentavos()},
        {195, 209, '9', "Juros e encargos", rec::emCentavos()},
        {210, 230, 'X', "Brancos", rec::brancos()},
    });
    return r;
}

const rec::Registro& TabelaSegmentoNDarjBrasil()
{
    static const rec::Registro r = segmentoNBrasil("Segmento N (DARJ)", cnab240::CamposTributoDarj());
    return r;
}

const rec::Registro& TabelaSegmentoNGareBrasil()
{
    static const rec::Registro r = segmentoNBrasil("Segmento N (GARE-SP)", cnab240::CamposTributoGare());
    return r;
}

const rec::Registro& TabelaTrailerLoteBrasil()
{
    // The sum takes 18 digits (24-41), wider than the 15 of a single payment value, as it adds up
    // a whole lot.
    static const rec::Registro r = cnab240::CompoeRegistro("Trailer de lote", {
        cnab240::CamposControle('5'),
        {
            {9, 17, 'X', "Brancos", rec::brancos()},
            {18, 23, '9', std::string(cnab240::campo::QtdeRegistrosLote), rec::inteiro()},
            {24, 41, '9', std::string(cnab240::campo::SomaValores), rec::emCentavos()},
            {42, 59, '9', "Soma das quantidades de moeda", rec::zeros()},
            {60, 65, 'X', "Número do aviso de débito"},
            {66, 230, 'X', "Brancos", rec::brancos()},
            {231, 240, 'X', "Ocorrências", rec::brancos()},
        },
    });
    return r;
}

// ---- Records ----

namespace {

// What both headers carry of the paying company and its account.
void poeEmpresaBrasil(rec::Linha& l, const cnab240::Remessa& r)
{
    // The bank code is the fixed CodigoBancoBrasil and not a value read from the parameters.
    cnab240::PoeInscricaoEmpresa(l, r);
    cnab240::PoeContaEmpresa(l, r);
    l.poe(cnab240::campo::Banco, std::string(CodigoBancoBrasil))
        .poe("Convênio", ConvenioBrasil(r.Parametro))
        .poe("Nome da empresa", cnab240::ValorColuna(r.Parametro, "razao_social_empresa"));
}

} // namespace

std::string HeaderArquivoBrasil(const cnab240::Remessa& Remessa)
{
    rec::Linha l(TabelaHeaderArquivoBrasil());
    poeEmpresaBrasil(l, Remessa);
    // Date and time are taken from the same instant, so a run around midnight cannot pair one
    // day's date with another day's time; the two field formats pick their own part.
    l.poe("Data de geração", Remessa.Agora)
        .poe("Hora de geração", Remessa.Agora)
        .poe("Sequência do arquivo", cnab240::ValorColuna(Remessa.Pagamento, "numero_pagamento"));
    return l.monta("Arquivo");
}

std::string HeaderLoteBrasil(const cnab240::Remessa& Remessa, const db::DataSet& Lote)
{
    const db::DataSet& p = Remessa.Parametro;
    rec::Linha l(TabelaHeaderLoteBrasil());
    poeEmpresaBrasil(l, Remessa);
    // Company data comes from the parameter row, while lot number, service type and entry form
    // come from the lot row.
    l.poe(cnab240::campo::Lote, cnab240::ValorColuna(Lote, "numero_lote"))
        .poe("Tipo de serviço", ColunaAparada(Lote, "finalidade_doc"))
        .poe("Forma de lançamento", cnab240::ModalidadeLote(Lote))
        .poe("Endereço da empresa", cnab240::ValorColuna(p, "endereco"))
        .poe("Cidade da empresa", cnab240::ValorColuna(p, "cidade"))
        .poe("CEP da empresa", cnab240::ValorColuna(p, "cep"))
        .poe("Complemento do CEP da empresa", cnab240::ValorColuna(p, "complemento_cep"))
        .poe("UF da empresa", cnab240::ValorColuna(p, "uf"));
    return l.monta("Lote " + TextoColuna(Lote, "numero_lote"));
}

// Modality 10 is a payment order without an account at a bank, so it uses the table with 21-43
// blank. The table must be chosen before any value is placed, since a Linha is bound to one table.
std::string SegmentoABrasil(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item)
{
    const db::DataSet& a = Item.Arquivo;
    const std::string modalidade = cnab240::ModalidadeLote(Lote);
    const bool ordem = modalidade == "10";
    rec::Linha l(ordem ? TabelaSegmentoAOrdemBrasil() : TabelaSegmentoABrasil());
    poeDetalheBrasil(l, CodigoBancoBrasil, Lote, Item);
    if (!ordem) {
        // The column may hold two characters, which go to two separate fields: "12" puts 1 in the
        // account digit and 2 in the second digit.
        const std::string digitoConta = ColunaAparada(a, "DIGITO_CONTA_CORRENTE");
        // Modality 03 passes an empty value for the branch digit even when the column has one; the
        // remaining account data is written as stored.
        l.poe("Banco do favorecido", cnab240::ValorColuna(a, "CODIGO_BANCO_FORNECEDOR"))
            .poe("Agência do favorecido", cnab240::ValorColuna(a, "CODIGO_AGENCIA_FORNECEDOR"))
            .poe("Dígito da agência do favorecido",
                 modalidade == "03" ? rec::ValorCampo() : cnab240::ValorColuna(a, "DIGITO_AGENCIA_FORNECEDOR"))
            .poe("Conta do favorecido", cnab240::ValorColuna(a, "CONTA_CORRENTE"))
            .poe("Dígito da conta do favorecido", cnab240::CaractereTexto(digitoConta, 0))
            .poe("Segundo dígito da conta do favorecido", cnab240::CaractereTexto(digitoConta, 1));
    }
    // These values have fields in both variants of the table, so they are placed whatever the
    // modality.
    l.poe("Câmara de compensação", CamaraCompensacaoBrasil(a, modalidade))
        .poe("Nome do favorecido", cnab240::ValorColuna(a, "RAZAO_SOCIAL_FAVORECIDO"))
        .poe(cnab240::campo::NumeroPagamento, ReferenciaEmpresaBrasil(a))
        .poe(cnab240::campo::DataPagamento, cnab240::ValorColuna(Remessa.Pagamento, "data_pagamento"))
        .poe(cnab240::campo::ValorPagamento, rec::Centavos{Item.Valores.Valor});
    return l.monta(cnab240::ContextoItem(a));
}

// Follows segment A for the same item and adds the favoured party's address and the amounts behind
// the payment. Remessa is not needed but stays in the parameter list, because Segmentos returns
// this function as a FuncaoSegmento next to SegmentoABrasil.
std::string SegmentoBBrasil(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item)
{
    (void)Remessa;
    const db::DataSet& a = Item.Arquivo;
    // The split below counts on eight digits: 01310100 gives 01310 and 100. With fewer than five,
    // substr(5, 3) would throw std::out_of_range.
    const std::string cep = Numero8Digitos(TextoColuna(a, "CEP_FORNECEDOR"));
    rec::Linha l(TabelaSegmentoBBrasil());
    poeDetalheBrasil(l, CodigoBancoBrasil, Lote, Item);
    l.poe("Tipo de inscrição do favorecido", cnab240::TipoInscricaoColuna(a, "TIPO_PESSOA_FAVORECIDO"))
        .poe("CNPJ do favorecido", cnab240::ValorColuna(a, "CNPJ_FAVORECIDO"))
        .poe("Endereço do favorecido", cnab240::ValorColuna(a, "ENDERECO_FORNECEDOR"))
        .poe("Bairro do favorecido", cnab240::ValorColuna(a, "BAIRRO_FORNECEDOR"))
        .poe("Cidade do favorecido", cnab240::ValorColuna(a, "CIDADE_FORNECEDOR"))
        .poe("CEP do favorecido", cep.substr(0, 5))
        .poe("Complemento do CEP do favorecido", cep.substr(5, 3))
        .poe("UF do favorecido", cnab240::ValorColuna(a, "UF_FORNECEDOR"))
        .poe("Data de vencimento", cnab240::DataColuna(a, "DATA_VENCIMENTO_SEM_FORMATO"))
        .poe("Valor do documento", rec::Centavos{Item.Valores.Valor})
        .poe("Abatimento", rec::Centavos{cnab240::CentavosColuna(a, "ABATIMENTO")})
        .poe("Descontos e abatimentos", rec::Centavos{Item.Valores.Deducoes})
        .poe("Mora", rec::Centavos{cnab240::CentavosColuna(a, "VALOR_MORA")});
    return l.monta(cnab240::ContextoItem(a));
}

// The bank code is a parameter here, unlike in segments A, B, N and O, so Segmentos wraps the
// function in a lambda to get the three-argument form.
std::string SegmentoJBrasil(std::string_view CodigoBanco, const cnab240::Remessa& Remessa, const db::DataSet& Lote,
                            const cnab240::Item& Item)
{
    const db::DataSet& a = Item.Arquivo;
    rec::Linha l(TabelaSegmentoJBrasil());
    poeDetalheBrasil(l, CodigoBanco, Lote, Item);
    l.poe("Código de barras", CodigoBarrasBrasil(Item))
        .poe("Nome do cedente", cnab240::ValorColuna(a, "RAZAO_SOCIAL_FAVORECIDO"))
        .poe("Data de vencimento", cnab240::DataColuna(a, "DATA_VENCIMENTO_SEM_FORMATO"))
        .poe("Valor nominal", rec::Centavos{Item.Valores.Nominal})
        .poe("Descontos e abatimentos", rec::Centavos{Item.Valores.Deducoes})
        .poe("Acréscimos", rec::Centavos{Item.Valores.Acrescimos})
        .poe(cnab240::campo::DataPagamento, cnab240::ValorColuna(Remessa.Pagamento, "data_pagamento"))
        .poe(cnab240::campo::ValorPagamento, rec::Centavos{Item.Valores.Valor})
        .poe(cnab240::campo::NumeroPagamento, ReferenciaEmpresaBrasil(a))
        .poe("Nosso número", cnab240::ValorColuna(a, "NOSSO_NUMERO"))
        .poe("Código da moeda", cnab240::ValorColuna(a, "CODIGO_INDICE"));
    return l.monta(cnab240::ContextoItem(a));
}

// Uses the shared segment O table instead of one from this file, so the titles must follow that
// table; the payment date, for instance, has a title of its own here. The barcode is taken from
// its column as stored, without the composition done for segment J.
std::string SegmentoOBrasil(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item)
{
    const db::DataSet& a = Item.Arquivo;
    rec::Linha l(cnab240::TabelaSegmentoO());
    poeDetalheBrasil(l, CodigoBancoBrasil, Lote, Item);
    l.poe("Código de barras", cnab240::ValorColuna(a, "CODIGO_BARRA_BOLETO"))
        .poe("Nome do favorecido", cnab240::ValorColuna(a, "RAZAO_SOCIAL_FAVORECIDO"))
        .poe("Data de vencimento", cnab240::DataColuna(a, "DATA_VENCIMENTO_SEM_FORMATO"))
        .poe("Data de pagamento do documento", cnab240::ValorColuna(Remessa.Pagamento, "data_pagamento"))
        .poe(cnab240::campo::ValorPagamento, rec::Centavos{Item.Valores.Valor})
        .poe(cnab240::campo::NumeroPagamento, ReferenciaEmpresaBrasil(a))
        .poe("Nosso número", cnab240::ValorColuna(a, "NOSSO_NUMERO"));
    return l.monta(cnab240::ContextoItem(a));
}

// Accompanies segment O when the item is an FGTS payment. It writes identifiers only and no
// amount, so the value of the item is found in segment O alone.
std::string SegmentoWBrasil(std::string_view CodigoBanco, const cnab240::Remessa& Remessa, const db::DataSet& Lote,
                            const cnab240::Item& Item)
{
    (void)Remessa;
    const db::DataSet& a = Item.Arquivo;
    rec::Linha l(TabelaSegmentoWBrasil());
    poeDetalheBrasil(l, CodigoBanco, Lote, Item);
    l.poe("Código da receita", cnab240::ValorColuna(a, "CODIGO_RECEITA_TRIBUTO"))
        .poe("Tipo de inscrição do contribuinte", cnab240::ValorColuna(a, "TIPO_CONTRIBUINTE"))
        .poe("Inscrição do contribuinte", cnab240::ValorColuna(a, "ID_CONTRIBUINTE"))
        .poe("Identificador do FGTS", cnab240::ValorColuna(a, "ID_FGTS"))
        .poe("Lacre do FGTS", cnab240::ValorColuna(a, "NUMERO_LACRE_CONECT_SOCIAL"))
        .poe("Dígito do lacre do FGTS", cnab240::ValorColuna(a, "DIGITO_LACRE_CONECT_SOCIAL"));
    return l.monta(cnab240::ContextoItem(a));
}

// Fills the part of segment N that differs between tributes, except GPS. Linha must have been
// built on Tabela, and that table must have the three amount titles placed first. The last branch
// takes whatever is not 16, 18 or 21, so the caller has to sort out unsupported modalities
// beforehand, as SegmentoNBrasil does.
void PoeTributoSegmentoN(rec::Linha& Linha, const rec::Registro& Tabela, const std::string& Contexto,
                         const db::DataSet& Item, std::string_view Modalidade, std::int64_t Principal,
                         std::int64_t Multa, std::int64_t Juros)
{
    Linha.poe("Valor principal", rec::Centavos{Principal})
        .poe("Multa", rec::Centavos{Multa})
        .poe("Juros e encargos", rec::Centavos{Juros});
    if (Modalidade == "16") {
        // The EXERCICIO column feeds a differently titled period field in each branch, so the
        // title has to match the tribute's own table.
        Linha.poe("Período de apuração", cnab240::ValorColuna(Item, "EXERCICIO"))
            .poe("Número de referência", cnab240::ValorColuna(Item, "NUMERO_REFERENCIA_TRIBUTO"))
            .poe("Data de vencimento", cnab240::DataColuna(Item, "DATA_VENCIMENTO_SEM_FORMATO"));
    } else if (Modalidade == "18") {
        const std::int64_t receita = cnab240::CentavosColuna(Item, "VALOR_RECEITA_BRUTA_ACUMULADA");
        // The percentage is worked out from principal and revenue, so a revenue of zero or less
        // has no usable result. The error takes title and positions from the table (158-164 in the
        // DARF Simples layout), so it stays right if the field moves.
        if (receita <= 0) {
            const rec::Campo& c = Tabela.campo("Percentual sobre a receita bruta");
            throw rec::ErroCampo(Contexto, Tabela.nome(), c.inicio, c.fim, c.titulo,
                                 "a receita bruta acumulada não é maior que zero");
        }
        Linha.poe("Período de apuração", cnab240::ValorColuna(Item, "EXERCICIO"))
            .poe("Receita bruta acumulada", rec::Centavos{receita})
            .poe("Percentual sobre a receita bruta", cnab240::PercentualReceitaBruta(Principal, receita));
    } else if (Modalidade == "21") {
        Linha.poe("Inscrição estadual", cnab240::ValorColuna(Item, "INSCRICAO_ESTADUAL_TRIBUTO"))
            .poe("Documento de origem", cnab240::ValorColuna(Item, "NUMERO_TITULO"))
            .poe("Data de vencimento", cnab240::DataColuna(Item, "DATA_VENCIMENTO_SEM_FORMATO"))
            .poe("Período ou parcela", cnab240::ValorColuna(Item, "EXERCICIO"));
    } else {
        Linha.poe("Data de vencimento", cnab240::DataColuna(Item, "DATA_VENCIMENTO_SEM_FORMATO"))
            .poe("Inscrição estadual", cnab240::ValorColuna(Item, "INSCRICAO_ESTADUAL_TRIBUTO"))
            .poe("Dívida ativa", cnab240::ValorColuna(Item, "CODIGO_DIVIDA_ATIVA"))
            .poe("Período de referência", cnab240::ValorColuna(Item, "EXERCICIO"))
            .poe("Parcela ou notificação", cnab240::ValorColuna(Item, "NUMERO_PARCELA_NOTIFICACAO"));
    }
}

// Writes the one segment a tribute item has. The modality selects the table, ValoresTributo splits
// the amount, the common fields are placed, and then either the GPS fields or PoeTributoSegmentoN
// complete the record.
std::string SegmentoNBrasil(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item)
{
    const db::DataSet& a = Item.Arquivo;
    const std::string modalidade = cnab240::ModalidadeLote(Lote);
    const bool gare = UmDos(modalidade, {"22", "23", "24"});
    const rec::Registro* tabela = modalidade == "16"   ? &TabelaSegmentoNDarfBrasil()
                                  : modalidade == "17" ? &TabelaSegmentoNGpsBrasil()
                                  : modalidade == "18" ? &TabelaSegmentoNDarfSimplesBrasil()
                                  : modalidade == "21" ? &TabelaSegmentoNDarjBrasil()
                                  : gare               ? &TabelaSegmentoNGareBrasil()
                                                       : nullptr;
    // Must come before the table is dereferenced below: a modality outside 16, 17, 18 and 21 to 24
    // leaves the pointer null.
    if (!tabela)
        throw rec::ErroTabela("O segmento N não tem campos para a modalidade de pagamento \"" + modalidade + "\".");
    const std::string contexto = cnab240::ContextoItem(a);
    const ValoresTributoBrasil v = ValoresTributo(Item, modalidade);

    rec::Linha l(*tabela);
    poeDetalheBrasil(l, CodigoBancoBrasil, Lote, Item);
    l.poe(cnab240::campo::NumeroPagamento, ReferenciaEmpresaBrasil(a))
        .poe("Nome do contribuinte", cnab240::ValorColuna(a, "NOME_CONTRIBUINTE"))
        .poe(cnab240::campo::DataPagamento, cnab240::ValorColuna(Remessa.Pagamento, "data_pagamento"))
        .poe(cnab240::campo::ValorPagamento, rec::Centavos{v.Total})
        .poe("Código da receita", cnab240::ValorColuna(a, "CODIGO_RECEITA_TRIBUTO"))
        .poe("Tipo de inscrição do contribuinte", cnab240::ValorColuna(a, "TIPO_CONTRIBUINTE"))
        .poe("Inscrição do contribuinte", cnab240::ValorColuna(a, "ID_CONTRIBUINTE"));
    // The tribute code is the modality itself: a lot of modality 17 writes 17 at 133-134. Modality
    // 21 is left out and gets no such value.
    if (modalidade != "21")
        l.poe("Código do tributo", modalidade);

    // GPS has to return here. In PoeTributoSegmentoN it would ask for amount titles its table
    // lacks and then fall into the last branch, whose fields belong to another tribute.
    if (modalidade == "17") {
        l.poe("Competência", cnab240::ValorColuna(a, "EXERCICIO"))
            .poe("Valor do INSS", rec::Centavos{v.Principal})
            .poe("Valor de outras entidades", rec::Centavos{v.OutrasEntidades});
        return l.monta(contexto);
    }
    PoeTributoSegmentoN(l, *tabela, contexto, a, modalidade, v.Principal, v.Multa, v.Juros);
    return l.monta(contexto);
}

// The record count and the sum are written as the caller gives them, with no check against the
// segments; the sum must already be in centavos.
std::string TrailerLoteBrasil(const cnab240::Remessa& Remessa, const db::DataSet& Lote, std::int64_t QtdeRegistros,
                              std::int64_t SomaCentavos)
{
    (void)Remessa;
    const std::string modalidade = cnab240::ModalidadeLote(Lote);
    rec::Linha l(TabelaTrailerLoteBrasil());
    // For modalities 30 and 31 the debit notice number is six zeros, which fill 60-65 completely.
    l.poe(cnab240::campo::Banco, std::string(CodigoBancoBrasil))
        .poe(cnab240::campo::Lote, cnab240::ValorColuna(Lote, "numero_lote"))
        .poe(cnab240::campo::QtdeRegistrosLote, QtdeRegistros)
        .poe(cnab240::campo::SomaValores, rec::Centavos{SomaCentavos})
        .poe("Número do aviso de débito", modalidade == "30" || modalidade == "31" ? "000000" : "");
    return l.monta("Lote " + TextoColuna(Lote, "numero_lote"));
}

// Closes the file. The number of lots is read from the qtde_lotes column of the lot row, whereas
// the record count comes from the caller.
std::string TrailerArquivoBrasil(const cnab240::Remessa& Remessa, const db::DataSet& Lote, std::int64_t QtdeRegistros)
{
    (void)Remessa;
    rec::Linha l(cnab240::TabelaTrailerArquivo());
    l.poe(cnab240::campo::Banco, std::string(CodigoBancoBrasil))
        .poe(cnab240::campo::QtdeLotes, cnab240::ValorColuna(Lote, "qtde_lotes"))
        .poe(cnab240::campo::QtdeRegistros, QtdeRegistros);
    return l.monta("Arquivo");
}

// Returns the writers for one item in the order of their records, the main segment first and its
// complement after it. The modality decides alone except for 11, where the item's own row is
// consulted too. An unknown modality gives an empty list and not an error.
std::vector<cnab240::FuncaoSegmento> RegistrosBrasil::Segmentos(const db::DataSet& Lote,
                                                                const db::DataSet& Arquivo) const
{
    const std::string m = cnab240::ModalidadeLote(Lote);
    if (UmDos(m, {"01", "02", "03", "04", "05", "10"}))
        return {&SegmentoABrasil, &SegmentoBBrasil};
    if (m == "30" || m == "31") {
        // Fixes the bank code so that the five remaining details of the call shrink to the
        // FuncaoSegmento form; nothing is captured, so the function can outlive this call.
        const auto j = [](const cnab240::Remessa& r, const db::DataSet& l, const cnab240::Item& i) {
            return SegmentoJBrasil(CodigoBancoBrasil, r, l, i);
        };
        return {j, &cnab240::SegmentoJ52};
    }
    if (m == "11") {
        // An ordinary item of modality 11 needs segment O only; segment W is added when the FGTS
        // flag is exactly 1 after trimming.
        if (ColunaAparada(Arquivo, "PAGAMENTO_FGTS") != "1")
            return {&SegmentoOBrasil};
        const auto w = [](const cnab240::Remessa& r, const db::DataSet& l, const cnab240::Item& i) {
            return SegmentoWBrasil(CodigoBancoBrasil, r, l, i);
        };
        return {&SegmentoOBrasil, w};
    }
    if (UmDos(m, {"16", "17", "18", "21", "22", "23", "24"}))
        return {&SegmentoNBrasil};
    return {};
}

PosicoesValoresRemessa PosicoesValoresBrasil()
{
    PosicoesValoresRemessa p;
    // One table stands for each family: both A variants share 120-134 and the N tables share
    // 96-110. Moving the payment value in a single variant would make these positions wrong for
    // it. Segment B repeats the amount under another title and is not listed.
    for (const records::Registro* r : {&TabelaSegmentoABrasil(), &TabelaSegmentoJBrasil(), &TabelaSegmentoNDarfBrasil(),
                                       &cnab240::TabelaSegmentoO()})
        p.Pagamentos.push_back(ValorNoRegistro::DoRegistro(*r, cnab240::campo::ValorPagamento));
    p.TotaisLote.push_back(ValorNoRegistro::DoRegistro(TabelaTrailerLoteBrasil(), cnab240::campo::SomaValores));
    return p;
}

} // namespace orbek::brasil
