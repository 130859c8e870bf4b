/*
 * Builds each 240-character line from three pieces: a static table of field positions, the shared
 * cnab240 filling code, and the few fields set here by title. The lot's modality drives the
 * choices: the lot header takes its layout version from it, and RegistrosBradesco240::Segmentos
 * answers with pointers to the segment functions an item needs, in file order. Each segment
 * function works out the modality again from the lot, so the lists of modalities must stay in
 * agreement with each other. The positions the re-check reads come from the same tables, so a
 * field moved in a table moves there too.
 */
#include "banking/remittance/registros_bradesco_cnab240.h"

#include "banking/remittance/texto_remessa.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/records/record.h"

#include <charconv>

namespace orbek::bradesco240 {

namespace rec = orbek::records;
using cnab240::Campos;
using cnab240::ColunaAparada;
using cnab240::TextoColuna;
using cnab240::UmDos;
using cnab240::ValorColuna;
namespace campo = cnab240::campo;

namespace {

// A code read as a whole number, blanks around ignored; 0 when empty or not a number.
long long numeroBradesco(std::string_view texto)
{
    // Only spaces are trimmed; a tab or other blank stays in the text and makes the result 0.
    const auto ini = texto.find_first_not_of(' ');
    if (ini == std::string_view::npos)
        return 0;
    // The last non-space is sure to exist once a first one was found. For " 237 " the first is at
    // 1 and the last at 3, so 3 characters are kept.
    texto = texto.substr(ini, texto.find_last_not_of(' ') - ini + 1);
    long long n = 0;
    const auto [p, ec] = std::from_chars(texto.data(), texto.data() + texto.size(), n);
    // The whole text must be consumed: "0237" gives 237, while "237X" stops at the X and gives 0.
    // A number too large for long long also gives 0, through ec.
    return ec == std::errc() && p == texto.data() + texto.size() ? n : 0;
}

// Segment A with the favoured party's account (21-43) and the message (178-217) as given; the
// purposes are type 9 in the layout but blank outside a DOC or a TED, so they are text here, zero-
// filled when written.
rec::Registro segmentoABradesco(std::string nome, Campos conta, rec::Campo mensagem)
{
    // The account area and the message are the only parts that differ between the plain and the
    // PIX segment A, so both tables keep the amount at the same place, which
    // PosicoesValoresBradesco240 relies on. The purposes are 2 and 5 characters wide, the widths
    // SegmentoABradesco240 pads them to.
    return cnab240::CompoeSegmentoA(std::move(nome), std::move(conta), std::move(mensagem),
                                    {
                                        {218, 219, 'X', "Finalidade do DOC"},
                                        {220, 224, 'X', "Finalidade da TED"},
                                    });
}

// Segment B of a PIX item: the key type at 15-17, the field at 33-62 (the street or the QR code),
// the transfer's identification and the key.
rec::Registro segmentoBPixBradesco(std::string nome, rec::Campo campo33)
{
    // From 15 to 240 the fields follow one another without a gap, so campo33 must cover exactly 33
    // to 62: the field before it ends at 32 and the next starts at 63.
    return cnab240::CompoeRegistro(std::move(nome), {
        cnab240::CamposDetalhe('B'),
        {
            {15, 17, 'X', "Tipo de chave PIX"},
            {18, 18, '9', "Tipo de inscrição do favorecido"},
            {19, 32, '9', "CNPJ do favorecido", rec::soDigitos() | rec::primeiros(14)},
            std::move(campo33),
            {63, 127, 'X', "Informação PIX"},
            {128, 226, 'X', "Chave PIX"},
            {227, 240, 'X', "Brancos", rec::brancos()},
        },
    });
}

// Everything but "02" and "12" gives "CC", an empty column included. The comparison is on text, so
// "2" without its zero is "CC" too.
const char* tipoContaBradesco(const db::DataSet& a)
{
    const std::string t = ColunaAparada(a, "TIPO_CONTA_TITULO_PAGAR");
    return t == "02" || t == "12" ? "PP" : "CC";
}

} // namespace

// The modality lists must not overlap: VersaoLoteBradesco240 and Segmentos test them one after
// another and the first match decides.
bool ModalidadeCreditoBradesco240(std::string_view m)
{
    return UmDos(m, {"01", "02", "03", "05", "41", "43", "44"});
}

bool ModalidadePixBradesco240(std::string_view m) { return m == "45" || m == "47"; }

bool ModalidadeBoletoBradesco240(std::string_view m) { return m == "30" || m == "31"; }

bool ModalidadeTributoBradesco240(std::string_view m)
{
    return UmDos(m, {"16", "17", "18", "21", "22", "23", "24"});
}

// "11" belongs to none of the lists, so it is tested by itself here, in VersaoLoteBradesco240 and
// in Segmentos. A new modality added to one of the three needs the other two as well.
bool ModalidadeBradesco240(std::string_view m)
{
    return ModalidadeCreditoBradesco240(m) || ModalidadePixBradesco240(m) || ModalidadeBoletoBradesco240(m) ||
           m == "11" || ModalidadeTributoBradesco240(m);
}

// Accepts the same modalities as ModalidadeBradesco240. For any other the result is empty rather
// than a default version, and HeaderLoteBradesco240 hands that on to VersaoLoteOuRecusa.
std::optional<std::string> VersaoLoteBradesco240(std::string_view Modalidade)
{
    if (ModalidadeCreditoBradesco240(Modalidade) || ModalidadePixBradesco240(Modalidade))
        return "045";
    if (ModalidadeBoletoBradesco240(Modalidade))
        return "040";
    if (Modalidade == "11" || ModalidadeTributoBradesco240(Modalidade))
        return "012";
    return std::nullopt;
}

// The order of the tests matters. PIX comes first, so modality "45" to bank 237 gives "009" and
// not "000"; the bank comes before DOC and TED, so "03" to bank 237 gives "000" while "03" to bank
// 999 gives "700".
std::string CamaraCompensacaoBradesco240(std::string_view BancoFavorecido, std::string_view Modalidade)
{
    if (ModalidadePixBradesco240(Modalidade))
        return "009";
    // Compared as a number so that a code stored as "0237" or with blanks around still counts as
    // the same bank. An empty code reads as 0 and is treated as another bank.
    if (numeroBradesco(BancoFavorecido) == 237)
        return "000";
    if (Modalidade == "03")
        return "700";
    if (UmDos(Modalidade, {"41", "43", "44"}))
        return "018";
    return "000";
}

// ---- Tables ----

const rec::Registro& TabelaHeaderLoteBradesco240()
{
    // The static is built on the first call and lives until the program ends, so the returned
    // reference stays good for any line made from it; the other tables work the same way. The
    // agreement field is 20 characters wide (33-52) but takes only the first 9 of its value.
    static const rec::Registro r = cnab240::CompoeHeaderLote(
        "Header de lote", {{33, 52, 'X', "Convênio", rec::primeiros(9)}},
        {223, 224, '9', "Forma de pagamento do serviço", rec::constante("01")});
    return r;
}

const rec::Registro& TabelaSegmentoABradesco240()
{
    static const rec::Registro r = segmentoABradesco("Segmento A", cnab240::CamposContaFavorecidoA(),
                                                     {178, 217, 'X', "Mensagem", rec::brancos()});
    return r;
}

// Positions 21-43 are one blank field here, so this table lacks the bank, branch and account
// titles of the plain one. SegmentoABradesco240 sets those titles only when it has picked the
// plain table.
const rec::Registro& TabelaSegmentoAPixBradesco240()
{
    static const rec::Registro r = segmentoABradesco("Segmento A (PIX)", {{21, 43, 'X', "Brancos", rec::brancos()}},
                                                     {178, 217, 'X', "Informação PIX"});
    return r;
}

const rec::Registro& TabelaSegmentoBBradesco240()
{
    static const rec::Registro r = cnab240::CompoeSegmentoB("Segmento B", {{227, 240, 'X', "Brancos", rec::brancos()}});
    return r;
}

// The street is stripped of accents, cut to 30 characters to fill 33-62, and written in capitals.
const rec::Registro& TabelaSegmentoBPixBradesco240()
{
    static const rec::Registro r = segmentoBPixBradesco(
        "Segmento B (PIX)",
        {33, 62, 'X', "Endereço do favorecido", rec::semAcentos() | rec::primeiros(30) | rec::maiusculas()});
    return r;
}

// Same positions as the transfer's table, but 33-62 goes by another title and the code is written
// as given, without the cut and the capitals of the street.
const rec::Registro& TabelaSegmentoBQrCodeBradesco240()
{
    static const rec::Registro r = segmentoBPixBradesco("Segmento B (PIX QR code)", {33, 62, 'X', "QR code PIX"});
    return r;
}

const rec::Registro& TabelaSegmentoJ52PixBradesco240()
{
    static const rec::Registro r =
        cnab240::CompoeSegmentoJ52("Segmento J-52 (PIX)", "01", {{132, 240, 'X', "Brancos", rec::brancos()}});
    return r;
}

// The two fields split what the transfer's table leaves blank: 79 characters for the QR code
// (132-210) and 30 for the key (211-240).
const rec::Registro& TabelaSegmentoJ52QrCodeBradesco240()
{
    static const rec::Registro r = cnab240::CompoeSegmentoJ52("Segmento J-52 (PIX QR code)", "01", {
        {132, 210, 'X', "QR code PIX"},
        {211, 240, 'X', "Chave PIX"},
    });
    return r;
}

const rec::Registro& TabelaSegmentoWBradesco240()
{
    static const rec::Registro r =
        cnab240::CompoeRegistro("Segmento W", {cnab240::CamposDetalhe('W'), cnab240::CamposFgtsSegmentoW()});
    return r;
}

// ---- Records ----

std::string HeaderArquivoBradesco240(const cnab240::Remessa& Remessa)
{
    return cnab240::HeaderArquivo(cnab240::RemessaDoBanco(Remessa, CodigoBancoBradesco), "BANCO BRADESCO", "089", "01600");
}

// The context, such as "Lote 3", is what a refused value is reported under, since a lot header
// belongs to no item.
std::string HeaderLoteBradesco240(const cnab240::Remessa& Remessa, const db::DataSet& Lote)
{
    const rec::Registro& tabela = TabelaHeaderLoteBradesco240();
    const std::string contexto = "Lote " + TextoColuna(Lote, "numero_lote");
    const std::string modalidade = cnab240::ModalidadeLote(Lote);
    // Settled before the line is filled, so a modality without a version is dealt with before any
    // field is set.
    const std::string versao = cnab240::VersaoLoteOuRecusa(tabela, Lote, modalidade, VersaoLoteBradesco240(modalidade));
    rec::Linha l(tabela);
    cnab240::PoeHeaderLote(l, cnab240::RemessaDoBanco(Remessa, CodigoBancoBradesco), Lote);
    l.poe("Versão do leiaute do lote", versao);
    return l.monta(contexto);
}

// The fields common to both forms come first, then those of the chosen table. The payment date is
// read from the batch and not from the item, so every A record of a file carries the same one.
std::string SegmentoABradesco240(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item)
{
    const db::DataSet& a = Item.Arquivo;
    const std::string m = cnab240::ModalidadeLote(Lote);
    const bool pix = ModalidadePixBradesco240(m);
    // The same flag picks the table here and the fields below; they must agree, because each table
    // holds titles the other lacks.
    rec::Linha l(pix ? TabelaSegmentoAPixBradesco240() : TabelaSegmentoABradesco240());
    cnab240::PoeDetalhe(l, cnab240::RemessaDoBanco(Remessa, CodigoBancoBradesco), Lote, Item);
    l.poe("Câmara de compensação", CamaraCompensacaoBradesco240(TextoColuna(a, "CODIGO_BANCO_FORNECEDOR"), m))
        .poe("Nome do favorecido", ValorColuna(a, "RAZAO_SOCIAL_FAVORECIDO"))
        .poe(campo::NumeroPagamento, cnab240::NumeroPagamento(a))
        .poe(campo::DataPagamento, ValorColuna(Remessa.Pagamento, "data_pagamento"))
        .poe(campo::ValorPagamento, rec::Centavos{Item.Valores.Valor});
    if (pix) {
        l.poe("Informação PIX", ValorColuna(a, "INFORMACAO_PIX"));
    } else {
        // One column feeds two single-character fields: "12" is written as "1" and then "2".
        const std::string digitoConta = ColunaAparada(a, "DIGITO_CONTA_CORRENTE");
        l.poe("Banco do favorecido", ValorColuna(a, "CODIGO_BANCO_FORNECEDOR"))
            .poe("Agência do favorecido", ValorColuna(a, "CODIGO_AGENCIA_FORNECEDOR"))
            .poe("Dígito da agência do favorecido", ValorColuna(a, "DIGITO_AGENCIA_FORNECEDOR"))
            .poe("Conta do favorecido", ValorColuna(a, "CONTA_CORRENTE"))
            .poe("Dígito da conta do favorecido", cnab240::CaractereTexto(digitoConta, 0))
            .poe("Segundo dígito da conta do favorecido", cnab240::CaractereTexto(digitoConta, 1));
    }
    // One column serves both purposes, padded to the width of the field it goes to: "1" becomes
    // "01" for a DOC and "00001" for a TED. With any other modality neither field is set and both
    // stay blank.
    const std::string finalidade = ColunaAparada(a, "FINALIDADE_DOC");
    if (m == "03")
        l.poe("Finalidade do DOC", CompletaZerosEsquerda(finalidade, 2));
    if (UmDos(m, {"41", "43", "44"}))
        l.poe("Finalidade da TED", CompletaZerosEsquerda(finalidade, 5));
    // Only DOC and TED state the account type; for the other modalities, PIX included, the field
    // is left unset.
    if (UmDos(m, {"03", "41", "43", "44"}))
        l.poe("Tipo de conta do favorecido", tipoContaBradesco(a));
    return l.monta(cnab240::ContextoItem(a));
}

// Credits take the shared filling and return early; what follows is for PIX alone, where the two
// forms differ only in the field at 33-62.
std::string SegmentoBBradesco240(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item)
{
    const db::DataSet& a = Item.Arquivo;
    const std::string m = cnab240::ModalidadeLote(Lote);
    if (!ModalidadePixBradesco240(m)) {
        rec::Linha l(TabelaSegmentoBBradesco240());
        cnab240::PoeSegmentoB(l, cnab240::RemessaDoBanco(Remessa, CodigoBancoBradesco), Lote, Item);
        return l.monta(cnab240::ContextoItem(a));
    }
    const bool qrCode = m == "47";
    rec::Linha l(qrCode ? TabelaSegmentoBQrCodeBradesco240() : TabelaSegmentoBPixBradesco240());
    cnab240::PoeDetalhe(l, cnab240::RemessaDoBanco(Remessa, CodigoBancoBradesco), Lote, Item);
    l.poe("Tipo de inscrição do favorecido", cnab240::TipoInscricaoColuna(a, "TIPO_PESSOA_FAVORECIDO"))
        .poe("CNPJ do favorecido", ValorColuna(a, "CNPJ_FAVORECIDO"))
        .poe("Tipo de chave PIX", ValorColuna(a, "TIPO_CHAVE"))
        .poe("Informação PIX", ValorColuna(a, "INFORMACAO_PIX"))
        .poe("Chave PIX", ValorColuna(a, "CHAVE_PIX"));
    // Must follow the flag that picked the table, as each table has only one of these two titles.
    if (qrCode)
        l.poe("QR code PIX", ValorColuna(a, "PIX_QRCODE"));
    else
        l.poe("Endereço do favorecido", ValorColuna(a, "ENDERECO_FORNECEDOR"));
    return l.monta(cnab240::ContextoItem(a));
}

std::string SegmentoJBradesco240(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item)
{
    // The 44 zeros also act as a mark: PosicoesValoresBradesco240 tells a PIX J from a boleto's by
    // finding them at 18. Change one and the other must change with it.
    if (ModalidadePixBradesco240(cnab240::ModalidadeLote(Lote)))
        return cnab240::SegmentoJComCodigo(cnab240::RemessaDoBanco(Remessa, CodigoBancoBradesco), Lote, Item, std::string(44, '0'));
    return cnab240::SegmentoJ(cnab240::RemessaDoBanco(Remessa, CodigoBancoBradesco), Lote, Item);
}

std::string SegmentoJ52Bradesco240(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item)
{
    const std::string m = cnab240::ModalidadeLote(Lote);
    if (!ModalidadePixBradesco240(m))
        return cnab240::SegmentoJ52(cnab240::RemessaDoBanco(Remessa, CodigoBancoBradesco), Lote, Item);
    const db::DataSet& a = Item.Arquivo;
    // Only "45" and "47" get this far. The transfer needs nothing more after the shared fields,
    // since its table blanks 132-240 by itself.
    rec::Linha l(m == "47" ? TabelaSegmentoJ52QrCodeBradesco240() : TabelaSegmentoJ52PixBradesco240());
    cnab240::PoeSegmentoJ52(l, cnab240::RemessaDoBanco(Remessa, CodigoBancoBradesco), Lote, Item);
    if (m == "47")
        l.poe("QR code PIX", ValorColuna(a, "PIX_QRCODE")).poe("Chave PIX", ValorColuna(a, "CHAVE_PIX"));
    return l.monta(cnab240::ContextoItem(a));
}

std::string SegmentoOBradesco240(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item)
{
    return cnab240::SegmentoO(cnab240::RemessaDoBanco(Remessa, CodigoBancoBradesco), Lote, Item);
}

std::string SegmentoWBradesco240(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item)
{
    const db::DataSet& a = Item.Arquivo;
    rec::Linha l(TabelaSegmentoWBradesco240());
    cnab240::PoeDetalhe(l, cnab240::RemessaDoBanco(Remessa, CodigoBancoBradesco), Lote, Item);
    l.poe("Código da receita", ValorColuna(a, "CODIGO_RECEITA_TRIBUTO"))
        .poe("Tipo de inscrição do contribuinte", ValorColuna(a, "TIPO_CONTRIBUINTE"))
        .poe("Inscrição do contribuinte", ValorColuna(a, "ID_CONTRIBUINTE"))
        .poe("Identificador do FGTS", ValorColuna(a, "ID_FGTS"))
        .poe("Lacre do FGTS", ValorColuna(a, "NUMERO_LACRE_CONECT_SOCIAL"))
        .poe("Dígito do lacre do FGTS", ValorColuna(a, "DIGITO_LACRE_CONECT_SOCIAL"));
    return l.monta(cnab240::ContextoItem(a));
}

std::string SegmentoNBradesco240(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item)
{
    return cnab240::SegmentoN(cnab240::RemessaDoBanco(Remessa, CodigoBancoBradesco), Lote, Item);
}

// The order of each list is the order of the item's records. Arquivo matters only for modality
// "11", where the item's own row decides whether W follows O; all other choices depend on the lot
// alone.
std::vector<cnab240::FuncaoSegmento> RegistrosBradesco240::Segmentos(const db::DataSet& Lote,
                                                                      const db::DataSet& Arquivo) const
{
    const std::string m = cnab240::ModalidadeLote(Lote);
    if (ModalidadeCreditoBradesco240(m))
        return {&SegmentoABradesco240, &SegmentoBBradesco240};
    if (ModalidadePixBradesco240(m))
        return {&SegmentoABradesco240, &SegmentoBBradesco240, &SegmentoJBradesco240, &SegmentoJ52Bradesco240};
    if (ModalidadeBoletoBradesco240(m))
        return {&SegmentoJBradesco240, &SegmentoJ52Bradesco240};
    if (m == "11") {
        if (ColunaAparada(Arquivo, "PAGAMENTO_FGTS") == "1")
            return {&SegmentoOBradesco240, &SegmentoWBradesco240};
        return {&SegmentoOBradesco240};
    }
    if (ModalidadeTributoBradesco240(m))
        return {&SegmentoNBradesco240};
    // No records for a modality outside the lists, the same ones for which VersaoLoteBradesco240
    // gives no version.
    return {};
}

std::string RegistrosBradesco240::TrailerLote(const cnab240::Remessa& R, const db::DataSet& Lote,
                                              std::int64_t QtdeRegistros, std::int64_t SomaCentavos) const
{
    return cnab240::TrailerLote(cnab240::RemessaDoBanco(R, CodigoBancoBradesco), Lote, QtdeRegistros, SomaCentavos);
}

std::string RegistrosBradesco240::TrailerArquivo(const cnab240::Remessa& R, const db::DataSet& Lote,
                                                 std::int64_t QtdeRegistros) const
{
    return cnab240::TrailerArquivo(cnab240::RemessaDoBanco(R, CodigoBancoBradesco), Lote, QtdeRegistros);
}

PosicoesValoresRemessa PosicoesValoresBradesco240()
{
    PosicoesValoresRemessa p;
    // The J of a PIX item (44 zeros for a barcode) repeats its A's amount: read where it carries
    // zeros (the currency quantity), so it adds nothing. It must come before the J of a boleto.
    ValorNoRegistro jPix = ValorNoRegistro::DoRegistro(cnab240::TabelaSegmentoJ(), campo::ValorPagamento);
    // One more condition for the entry to match: 44 zeros from 18 to 61. Without it a PIX item of
    // 150.00 would count 15000 cents in its A and 15000 again in its J, doubling the item in the
    // sum.
    jPix.Tipo.push_back({18, std::string(44, '0')});
    // The positions are taken from the table instead of being written as numbers, so they follow
    // the field if the layout of J changes.
    const rec::Campo& quantidade = cnab240::TabelaSegmentoJ().campo("Quantidade de moeda");
    jPix.Inicio = quantidade.inicio;
    jPix.Fim = quantidade.fim;
    p.Pagamentos.push_back(jPix);
    // The plain A table also stands for the PIX one, as both have the payment value at the same
    // positions. J comes in again here without the zeros condition, for the boletos.
    for (const rec::Registro* r : {&TabelaSegmentoABradesco240(), &cnab240::TabelaSegmentoJ(),
                                   &cnab240::TabelaSegmentoO(), &cnab240::TabelaSegmentoNDarf()})
        p.Pagamentos.push_back(ValorNoRegistro::DoRegistro(*r, campo::ValorPagamento));
    p.TotaisLote.push_back(ValorNoRegistro::DoRegistro(cnab240::TabelaTrailerLote(), campo::SomaValores));
    return p;
}

} // namespace orbek::bradesco240
