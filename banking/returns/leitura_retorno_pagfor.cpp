/*
 * Turns a payment file into screen rows in two passes over its details: the first gathers lookup
 * keys, the second converts the details that matched. One CasaChavesRetorno call between them
 * answers for the whole file, and each detail keeps its line number so the second pass can read
 * the line again. Rows wait in a vector until the last one has converted, so an exception half-way
 * posts none of them. The kind of return read from the header decides which codes count as
 * accepted and whether processing is enabled at the end.
 */
#include "banking/returns/leitura_retorno_pagfor.h"

#include "banking/returns/retorno_comum.h"
#include "platform/records/record_file.h"

#include <algorithm>
#include <array>

namespace orbek::retorno {

namespace {

const char* const kEtiquetaPagfor = "/*PRG# 7327*/";

// A detail as the lookup needs it.
struct DetalhePagfor {
    std::size_t Linha = 0;
    int Id = 0;
    char Tipo = ' ';  // position 120, not trimmed: "T" transfer, "D" payable title, other
    bool Rastreado = false;  // modality 30: found by its tracking code
    std::string Numero;  // the payment number: 121-135 after "T" or "D", else 120-135
    // Filled for transfers and payment items when the number converts; a tracked detail leaves it
    // empty and is matched by Numero.
    std::optional<std::int64_t> Chave;
};

// Position 120 is index 119, so a line of 119 bytes or fewer yields a blank, which is handled as
// neither "T" nor "D".
char tipoPagfor(std::string_view linha) { return linha.size() >= 120 ? linha[119] : ' '; }

// True when at least one of the five codes equals one of those sought; which of the five places
// holds it makes no difference.
bool algumCodigoPagfor(const std::array<std::string, 5>& codigos, std::initializer_list<const char*> procurados) {
    return std::any_of(codigos.begin(), codigos.end(), [&](const std::string& c) {
        return std::any_of(procurados.begin(), procurados.end(), [&](const char* p) { return c == p; });
    });
}

// Units and cents of an amount, as whole cents.
std::int64_t valorPagfor(std::size_t linha, std::string_view l, PosRetorno unidades, PosRetorno centavos, const char* nome) {
    // 150 units and 75 cents give 150 * 100 + 75 = 15075, which the caller divides by 100.0 to
    // post 150.75.
    return CentavosRetorno(linha, campoRetorno(l, unidades), nome) * 100 + CentavosRetorno(linha, campoRetorno(l, centavos), nome);
}

} // namespace

void LeRetornoPagforBradesco(TF_Processar_Retorno& Tela) {
    EsvaziaRetorno(Tela);
    const records::ArquivoLido arquivo(Tela.Edit2());
    // Lines of 500: header "0" (106 "0": a remittance), details "1", trailer "9". The layout is
    // Bradesco's own: its header carries no bank code.
    ConfereArquivoRetorno(arquivo, {.Largura = 500, .Detalhes = "1", .PosicaoRemessa = 106, .Remessa = '0',
                                    .PosicaoBanco = {}, .Banco = {}});
    const std::size_t n = arquivo.quantidade();
    const std::string_view header = arquivo.bytes(1);
    const std::string tipoRetorno = campoRetorno(header, {68, 68});
    // The size test also catches an empty field and keeps the subtraction below within 0 to 9.
    if (tipoRetorno.size() != 1 || !soDigitosRetorno(tipoRetorno))
        RecusaLinhaRetorno(1, "o tipo de retorno \"" + tipoRetorno + "\" (posição 68) não é um dígito");
    Tela.ConfirmacaoAgendamento = tipoRetorno[0] - '0';
    const bool agendamento = Tela.ConfirmacaoAgendamento == 1;
    Tela.setLabel8(agendamento ? "Confirmação de Agendamento" : "Confirmação de Pagamentos");

    // Every line between the header and the last one is a detail; its ID is its place after the header.
    std::vector<DetalhePagfor> detalhes;
    ChavesRetorno chaves;
    for (std::size_t l = 2; l < n; ++l) {
        const std::string_view linha = arquivo.bytes(l);
        DetalhePagfor d;
        d.Linha = l;
        d.Id = static_cast<int>(l - 1);
        d.Tipo = tipoPagfor(linha);
        const bool comTipo = d.Tipo == 'T' || d.Tipo == 'D';
        // After "T" or "D" the number starts one place later, so the letter stays out of the key.
        d.Numero = campoRetorno(linha, {comTipo ? 121 : 120, 135});
        // "T" is tested before modality 30, so a transfer is never looked up by tracking code,
        // while a "D" with modality 30 is. The second pass branches in the same order.
        if (d.Tipo == 'T') {
            d.Chave = ChaveNumerica(d.Numero);
            if (d.Chave) chaves.Transferencias.push_back(*d.Chave);
        } else if (campoRetorno(linha, {264, 265}) == "30") {
            d.Rastreado = true;
            chaves.Rastreamentos.push_back(d.Numero);
        } else {
            d.Chave = ChaveNumerica(d.Numero);
            // A number that gives no key adds nothing to the lookup, but the detail is still kept.
            if (d.Chave) chaves.Itens.push_back(*d.Chave);
        }
        detalhes.push_back(std::move(d));
    }
    const CasamentoRetorno casamento = CasaChavesRetorno(kEtiquetaPagfor, chaves);

    // Every row converted before the first is posted.
    using C = LinhaQRetorno;
    std::vector<LinhaQRetorno> linhas;
    bool rejeitadoNoAgendamento = false;
    // An unmatched detail is skipped but its ID is not reused: if the second of three fails to
    // match, the rows carry IDs 1 and 3.
    for (const DetalhePagfor& d : detalhes) {
        double modalidade = 0;
        std::string numeroPagamento = d.Numero;
        std::string item;
        if (d.Tipo == 'T') {
            if (!casamento.transferencia(d.Chave)) continue;
            // Reading the key here relies on a match being reported only for a detail that has
            // one. The prefix keeps the kinds apart: key 123 is "T123" as a transfer and "D123" as
            // a payment item.
            item = "T" + std::to_string(*d.Chave);
        } else if (d.Rastreado) {
            const ModalidadeRastreada* m = casamento.rastreamento(d.Numero);
            if (!m) continue;
            modalidade = m->IdTituloPagarModalidade;
            // A tracked row shows the matched item's own sequence number instead of the tracking
            // code, or "0" when it has none.
            numeroPagamento = m->SequencialItemPagamento ? textoNumeroRetorno(*m->SequencialItemPagamento) : "0";
            item = "R" + d.Numero;
        } else {
            const ItemCasado* casado = casamento.item(d.Chave);
            if (!casado) continue;
            modalidade = casado->IdTituloPagarModalidade;
            item = "D" + std::to_string(*d.Chave);
        }

        const std::string_view l = arquivo.bytes(d.Linha);
        const std::size_t nl = d.Linha;
        LinhaQRetorno r;
        r.Linha = nl;
        r.Item = std::move(item);
        const db::Value banco = NumeroColunaRetorno(nl, campoRetorno(l, {96, 98}), "BANCO");
        const std::string agencia = campoRetorno(l, {99, 103}), digitoAgencia = campoRetorno(l, {104, 104});
        const db::Value conta = NumeroColunaRetorno(nl, campoRetorno(l, {105, 117}), "CONTA_CORRENTE");
        const std::string digitoConta = campoRetorno(l, {118, 119});
        r.poe(C::ID, d.Id)
            .poe(C::CGC, TextoRetorno(campoRetorno(l, {3, 17})))
            .poe(C::FORNECEDOR, TextoRetorno(campoRetorno(l, {18, 47})))
            .poe(C::BANCO, banco)
            .poe(C::AGENCIA, TextoRetorno(agencia))
            .poe(C::DIGITO_AGENCIA, TextoRetorno(digitoAgencia))
            .poe(C::CONTA_CORRENTE, conta)
            .poe(C::DIGITO_CONTA_CORRENTE, TextoRetorno(digitoConta))
            .poe(C::CAMPO_TOTAL, textoNumeroRetorno(banco) + "/" + agencia + "-" + digitoAgencia + "/" +
                                     textoNumeroRetorno(conta) + "-" + digitoConta)
            .poe(C::NUMERO_PAGAMENTO, TextoRetorno(numeroPagamento))
            .poe(C::TIPO, d.Tipo == 'T' || d.Tipo == 'D' ? std::string(1, d.Tipo) : std::string("X"))
            .poe(C::VALOR_DOCUMENTO, static_cast<double>(valorPagfor(nl, l, {195, 202}, {203, 204}, "o valor do documento")) / 100.0)
            .poe(C::VALOR_PAGAMENTO, static_cast<double>(valorPagfor(nl, l, {205, 217}, {218, 219}, "o valor do pagamento")) / 100.0)
            .poe(C::TIPO_DOCUMENTO, NumeroColunaRetorno(nl, campoRetorno(l, {250, 251}), "TIPO_DOCUMENTO"))
            .poe(C::FORMA_PAGAMENTO, NumeroColunaRetorno(nl, campoRetorno(l, {264, 265}), "FORMA_PAGAMENTO"))
            .poe(C::NUMERO_TITULO, TextoRetorno(campoRetorno(l, {416, 450})))
            .poe(C::ID_TITULO_PAGAR_MODALIDADE, modalidade);
        std::array<std::string, 5> codigos;
        for (int k = 0; k < 5; ++k) {
            // Five adjacent codes of two characters: k = 0 reads 279-280 and k = 4 reads 287-288.
            codigos[static_cast<std::size_t>(k)] = campoRetorno(l, {279 + 2 * k, 280 + 2 * k});
            // Needs IR1 to IR5 to stay consecutive in the Coluna enumeration.
            r.poe(static_cast<C::Coluna>(C::IR1 + k), TextoRetorno(codigos[static_cast<std::size_t>(k)]));
        }
        const std::string vencimento = campoRetorno(l, {166, 173});
        // A date of zeros, or one DataRetorno gives no value for, leaves the column null and the
        // row is still posted.
        const auto dataVencimento = vencimento == "00000000" ? std::nullopt : DataRetorno(vencimento, "AAAAMMDD");
        r.poe(C::DATA_VENCIMENTO, dataVencimento ? db::Value(*dataVencimento) : db::Value());

        // The situation, from all five codes, when the payment date is given.
        const std::string pagamento = campoRetorno(l, {266, 273});
        // With a date of zeros the row gets no situation here and cannot count as a rejected
        // scheduling.
        if (pagamento != "00000000") {
            bool ok;
            // "HF" settles a row as OK even in a scheduling file; without it such a file needs
            // "BD" or "HA". So "BD" alone is OK when scheduling and REJEITADO in a payment
            // confirmation.
            if (!agendamento || algumCodigoPagfor(codigos, {"HF"})) {
                ok = algumCodigoPagfor(codigos, {"BW", "HF"});
            } else {
                ok = algumCodigoPagfor(codigos, {"BD", "HA"});
                if (!ok) rejeitadoNoAgendamento = true;
            }
            r.poe(C::SITUACAO, ok ? "OK" : "REJEITADO")
                .poe(C::DATA_PAGAMENTO, ok ? db::Value(DataPagamentoRetorno(nl, pagamento, "AAAAMMDD")) : db::Value());
        }
        linhas.push_back(std::move(r));
    }
    // The codes listed are the four tested in the loop above, so both places must change together.
    PoeLinhasRetorno(Tela, linhas, {kEtiquetaPagfor, 237, {"BW", "HF", "BD", "HA"}, 5});
    // Reached only when every row was converted and posted. A scheduling file with no rejected row
    // leaves the button disabled.
    Tela.setB_ProcessaEnabled(!agendamento || rejeitadoNoAgendamento);
}

} // namespace orbek::retorno
