/*
 * Reads details of four layouts through one table of positions per layout, so that a single loop
 * can build every row. The first pass chooses the layout, takes the key from the place that layout
 * gives and drops details without one; a single lookup then matches all the keys. The second pass
 * converts the matched lines, with a switch for the bank details, which differ most between
 * layouts. Rows are posted together after the last conversion, so an exception on the way leaves
 * none posted.
 */
#include "banking/returns/leitura_retorno_unibanco.h"

#include "banking/returns/retorno_comum.h"
#include "platform/records/record_file.h"

#include <array>

namespace orbek::retorno {

namespace {

const char* const kEtiquetaUnibanco = "/*PRG #7973*/";
// Stands in for the bank of tax payments, fills CODIGO_BANCO and goes with the occurrence codes.
// The header check spells the same number as text, so the two must agree.
constexpr int kBancoUnibanco = 409;

// The layout fixes the positions, the bank details shown and the status that confirms a row.
// SemChave marks a line with no known place for a key, which is dropped before the lookup.
enum class LeiauteUnibanco { Tipo1, ComConta, SemConta, Tributo, SemChave };

// Where a kind of line keeps what the row takes; {0, 0} where it has no such field.
struct PosicoesUnibanco {
    // Positions are first and last, counted from 1 and both included: {405, 417} is a field of 13
    // characters.
    PosRetorno chave, fornecedor, banco, agencia, digitoAgencia, conta, digitoConta, valorDocumento, valorPagamento,
        vencimento, pagamento;
    std::array<PosRetorno, 5> ocorrencias;
    // Tax lines write the date year first and the others day first: 31 January 2025 is "250131" in
    // the former and "310125" in the latter.
    const char* formatoVencimento;
};

// The only layout with separate places for the document and paid amounts; the other three read
// 66-78 for both. It has no occurrence positions.
const PosicoesUnibanco kUnibancoTipo1{{273, 282}, {165, 194}, {215, 217}, {195, 198}, {}, {199, 204}, {205, 205},
                                      {405, 417}, {488, 500}, {399, 404}, {378, 383}, {}, "DDMMAA"};
// The occurrence codes are not contiguous: three lie at 384-389 and two at 400-403, hence a list
// of positions instead of a computed step.
const PosicoesUnibanco kUnibancoComConta{{79, 93}, {106, 135}, {44, 47}, {48, 51}, {324, 324}, {52, 61}, {325, 325},
                                         {66, 78}, {66, 78}, {253, 258}, {351, 356},
                                         {{{384, 385}, {386, 387}, {388, 389}, {400, 401}, {402, 403}}}, "DDMMAA"};
// Position 382 belongs to no code, so the third one starts at 383. There are no places for branch
// or account.
const PosicoesUnibanco kUnibancoSemConta{{231, 245}, {106, 135}, {44, 47}, {}, {}, {}, {}, {66, 78}, {66, 78},
                                         {253, 258}, {100, 105},
                                         {{{378, 379}, {380, 381}, {383, 384}, {385, 386}, {387, 388}}}, "DDMMAA"};
// Without a bank or payment date position; the reading below handles both cases by testing for
// this layout.
const PosicoesUnibanco kUnibancoTributo{{357, 367}, {13, 42}, {}, {2, 5}, {}, {6, 11}, {12, 12}, {66, 78}, {66, 78},
                                        {351, 356}, {},
                                        {{{384, 385}, {386, 387}, {388, 389}, {400, 401}, {402, 403}}}, "AAMMDD"};

LeiauteUnibanco leiauteUnibanco(std::string_view linha) {
    // Kind "1" is decided first, because position 65 selects a layout only for the other details.
    if (campoRetorno(linha, {1, 1}) == "1") return LeiauteUnibanco::Tipo1;
    const std::string subtipo = campoRetorno(linha, {65, 65});
    // The size test comes first so that subtipo[0] is not read from an empty field.
    if (subtipo.size() == 1 && std::string_view("0123478").find(subtipo[0]) != std::string_view::npos)
        return LeiauteUnibanco::ComConta;
    if (subtipo == "9") return LeiauteUnibanco::SemConta;
    if (subtipo == "6") return LeiauteUnibanco::Tributo;
    // A subtype of "5", a letter or a blank ends here.
    return LeiauteUnibanco::SemChave;
}

// The default also covers SemChave, so callers must discard that layout first, as the first pass
// does. The reference is to a constant that lives as long as the program.
const PosicoesUnibanco& posicoesUnibanco(LeiauteUnibanco l) {
    switch (l) {
        case LeiauteUnibanco::Tipo1: return kUnibancoTipo1;
        case LeiauteUnibanco::ComConta: return kUnibancoComConta;
        case LeiauteUnibanco::SemConta: return kUnibancoSemConta;
        default: return kUnibancoTributo;
    }
}

struct DetalheUnibanco {
    std::size_t Linha = 0;
    int Id = 0;
    LeiauteUnibanco Leiaute = LeiauteUnibanco::SemChave;
    // The key as text, shown as the payment number; Chave is the same field as a number, used for
    // matching.
    std::string Numero;
    std::optional<std::int64_t> Chave;
};

} // namespace

void LeRetornoUnibanco(TF_Processar_Retorno& Tela) {
    EsvaziaRetorno(Tela);
    const records::ArquivoLido arquivo(Tela.Edit2());
    // Lines of 500: header "0" (2 "1": a remittance, whose lines are of 320; "2" a return; 67-69
    // the bank), details "1" and "2", trailer "9".
    ConfereArquivoRetorno(arquivo, {.Largura = 500, .Detalhes = "12", .PosicaoRemessa = 2, .Remessa = '1', .Retorno = '2',
                                    .PosicaoBanco = {67, 69}, .Banco = "409"});

    // After the header, the lines of kind "1" or "2" are the details, counted whether they match or not.
    std::vector<DetalheUnibanco> detalhes;
    ChavesRetorno chaves;
    int contador = 0;
    // Runs through the last line as well; the test of the kind is what leaves the trailer out.
    for (std::size_t l = 2; l <= arquivo.quantidade(); ++l) {
        const std::string_view linha = arquivo.bytes(l);
        const std::string tipo = campoRetorno(linha, {1, 1});
        if (tipo != "1" && tipo != "2") continue;
        DetalheUnibanco d;
        d.Linha = l;
        // Counted before the tests that drop a detail, so IDs may have gaps: if the second of
        // three details has no key, the others keep 1 and 3.
        d.Id = ++contador;
        d.Leiaute = leiauteUnibanco(linha);
        if (d.Leiaute == LeiauteUnibanco::SemChave) continue;
        d.Numero = campoRetorno(linha, posicoesUnibanco(d.Leiaute).chave);
        d.Chave = ChaveNumerica(d.Numero);
        if (!d.Chave) continue;
        // The key is copied to the lookup list before the detail is moved away on the next line.
        chaves.Itens.push_back(*d.Chave);
        detalhes.push_back(std::move(d));
    }
    const CasamentoRetorno casamento = CasaChavesRetorno(kEtiquetaUnibanco, chaves);

    using C = LinhaQRetorno;
    std::vector<LinhaQRetorno> linhas;
    for (const DetalheUnibanco& d : detalhes) {
        const ItemCasado* item = casamento.item(d.Chave);
        if (!item) continue;
        const std::string_view l = arquivo.bytes(d.Linha);
        const std::size_t nl = d.Linha;
        const PosicoesUnibanco& p = posicoesUnibanco(d.Leiaute);
        const std::string fornecedor = campoRetorno(l, p.fornecedor);
        const std::string nome26 = primeirosRetorno(fornecedor, 26);
        // Tax lines hold no bank position, so the bank's own number is used in its place.
        const db::Value banco = d.Leiaute == LeiauteUnibanco::Tributo
                                    ? db::Value(static_cast<double>(kBancoUnibanco))
                                    : NumeroColunaRetorno(nl, campoRetorno(l, p.banco), "BANCO");
        const std::string textoBanco = textoNumeroRetorno(banco);
        const std::string agencia = campoRetorno(l, p.agencia);
        const std::string digitoAgencia = campoRetorno(l, p.digitoAgencia);
        const db::Value conta = NumeroColunaRetorno(nl, campoRetorno(l, p.conta), "CONTA_CORRENTE");
        const std::string digitoConta = campoRetorno(l, p.digitoConta);

        LinhaQRetorno r;
        r.Linha = nl;
        r.Item = "D" + std::to_string(*d.Chave);
        r.poe(C::ID, d.Id).poe(C::FORNECEDOR, TextoRetorno(fornecedor)).poe(C::BANCO, banco);
        switch (d.Leiaute) {
            case LeiauteUnibanco::Tipo1:
                r.poe(C::AGENCIA, TextoRetorno(agencia))
                    .poe(C::CONTA_CORRENTE, conta)
                    .poe(C::DIGITO_CONTA_CORRENTE, TextoRetorno(digitoConta))
                    .poe(C::CAMPO_TOTAL, textoBanco + "/" + agencia + "/" + textoNumeroRetorno(conta) + "-" + digitoConta + "/" + nome26);
                break;
            case LeiauteUnibanco::ComConta:
                r.poe(C::AGENCIA, TextoRetorno(agencia))
                    .poe(C::DIGITO_AGENCIA, TextoRetorno(digitoAgencia))
                    .poe(C::CONTA_CORRENTE, conta)
                    .poe(C::DIGITO_CONTA_CORRENTE, TextoRetorno(digitoConta))
                    .poe(C::CAMPO_TOTAL, textoBanco + "/" + agencia + "-" + digitoAgencia + "/" + textoNumeroRetorno(conta) + "-" + digitoConta);
                break;
            case LeiauteUnibanco::SemConta:
                // Empties the bank details this layout lacks; the supplier's name takes the
                // account's place in CAMPO_TOTAL.
                r.poe(C::AGENCIA, {}).poe(C::CONTA_CORRENTE, {}).poe(C::DIGITO_CONTA_CORRENTE, {})
                    .poe(C::CAMPO_TOTAL, textoBanco + "/" + nome26);
                break;
            // In practice the tax layout, since SemChave details were never stored.
            default: {
                r.poe(C::AGENCIA, TextoRetorno(agencia))
                    .poe(C::CONTA_CORRENTE, conta)
                    .poe(C::DIGITO_CONTA_CORRENTE, TextoRetorno(digitoConta));
                // Tells the tax form: "1" is DARF and "2" is GPS. Another value sets no
                // CAMPO_TOTAL here.
                const std::string tributo = campoRetorno(l, {334, 334});
                if (tributo == "1") r.poe(C::CAMPO_TOTAL, textoBanco + "/DARF/" + nome26);
                if (tributo == "2") r.poe(C::CAMPO_TOTAL, textoBanco + "/GPS/" + nome26);
                break;
            }
        }

        const std::string status = campoRetorno(l, {376, 377});
        // Kind "1" is confirmed by status 17 or 22 and the other layouts only by 52, so a 52 on a
        // kind "1" line does not set PROCESSAR.
        const bool processar = d.Leiaute == LeiauteUnibanco::Tipo1 ? status == "17" || status == "22" : status == "52";
        std::array<std::string, 5> ir;
        for (std::size_t k = 0; k < 5; ++k) ir[k] = campoRetorno(l, p.ocorrencias[k]);
        // NUMERO_TITULO and the modality come from the matched item, not from the line; the
        // payment number is the line's own text.
        r.poe(C::NUMERO_PAGAMENTO, TextoRetorno(d.Numero))
            .poe(C::TIPO, "D")
            .poe(C::VALOR_DOCUMENTO, static_cast<double>(CentavosRetorno(nl, campoRetorno(l, p.valorDocumento), "o valor")) / 100.0)
            .poe(C::VALOR_PAGAMENTO, static_cast<double>(CentavosRetorno(nl, campoRetorno(l, p.valorPagamento), "o valor")) / 100.0)
            .poe(C::PROCESSAR, processar ? 1 : 0)
            .poe(C::TIPO_DOCUMENTO, 0.0)
            .poe(C::FORMA_PAGAMENTO, {})
            .poe(C::NUMERO_TITULO, textoNumeroRetorno(item->SequencialTituloPagar))
            .poe(C::ID_TITULO_PAGAR_MODALIDADE, item->IdTituloPagarModalidade)
            .poe(C::CODIGO_BANCO, static_cast<double>(kBancoUnibanco));
        // Relies on IR1 to IR5 being consecutive in the Coluna enumeration.
        for (int k = 0; k < 5; ++k) r.poe(static_cast<C::Coluna>(C::IR1 + k), TextoRetorno(ir[static_cast<std::size_t>(k)]));

        const std::string vencimento = campoRetorno(l, p.vencimento);
        const auto dataVencimento = vencimento == "000000" ? std::nullopt : DataRetorno(vencimento, p.formatoVencimento);
        r.poe(C::DATA_VENCIMENTO, dataVencimento ? db::Value(*dataVencimento) : db::Value());

        // The status: a tax payment has no payment date of its own and counts as having one. A
        // confirmed row is paid on its due date.
        const std::string pagamento = d.Leiaute == LeiauteUnibanco::Tributo ? std::string() : campoRetorno(l, p.pagamento);
        // The empty text given to tax payments differs from "000000", which is how they pass this
        // test.
        if (pagamento != "000000") {
            // An occurrence code outweighs the status: status 52 with a first code filled is
            // REJEITADO. With neither a first code nor a confirming status, the row gets no
            // situation here.
            if (!ir[0].empty())
                r.poe(C::SITUACAO, "REJEITADO").poe(C::DATA_PAGAMENTO, {});
            else if (processar)
                r.poe(C::SITUACAO, "OK").poe(C::DATA_PAGAMENTO, DataPagamentoRetorno(nl, vencimento, p.formatoVencimento));
        }
        linhas.push_back(std::move(r));
    }
    // Any code rejects the row: none is the reader's own.
    PoeLinhasRetorno(Tela, linhas, {kEtiquetaUnibanco, kBancoUnibanco, {}, 5});
    // Comes last, so an exception in reading, matching or posting leaves without enabling the
    // button.
    Tela.setB_ProcessaEnabled(true);
}

} // namespace orbek::retorno
