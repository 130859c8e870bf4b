#include "banking/returns/leitura_retorno_safra.h"

#include "banking/returns/retorno_comum.h"
#include "platform/records/record_file.h"

#include <algorithm>
#include <array>

namespace orbek::retorno {

namespace {

const char* const kEtiquetaSafra = "/*PRG# 7327*/";

// A detail as the lookup needs it.
struct DetalheSafra {
    std::size_t Linha = 0;
    int Id = 0;
    bool Transferencia = false;  // "T" at 38
    std::optional<std::int64_t> ChaveTransferencia;  // 121-135
    std::int64_t V = 0;  // 39-62 as a number, 0 when it is not one
    bool Consultado = false;  // looked up as a payment item
};

// Where a kind of detail (108) keeps its bank details, amounts and payment date.
struct LeiauteTipoSafra {
    PosRetorno banco, agencia, conta, valorDocumento, valorPagamento, pagamento;
};
const LeiauteTipoSafra kSafraC{{127, 129}, {346, 352}, {353, 362}, {153, 165}, {153, 165}, {}};
const LeiauteTipoSafra kSafraL{{247, 249}, {250, 256}, {260, 269}, {153, 165}, {218, 230}, {385, 390}};
const LeiauteTipoSafra kSafraK{{}, {}, {}, {358, 370}, {358, 370}, {371, 376}};

char byteSafra(std::string_view linha, std::size_t posicao) { return linha.size() >= posicao ? linha[posicao - 1] : ' '; }

// An amount: an empty field is 0; anything but digits is refused naming the line.
double valorSafra(std::size_t linha, std::string_view l, PosRetorno p) {
    if (p.inicio == 0) return 0;
    const std::string texto = campoRetorno(l, p);
    return texto.empty() ? 0.0 : static_cast<double>(CentavosRetorno(linha, texto, "o valor")) / 100.0;
}

} // namespace

bool CodigoComComplementoSafra(std::string_view c) {
    static const std::array<std::string_view, 9> codigos{"11", "12", "13", "14", "15", "16", "19", "20", "21"};
    return std::find(codigos.begin(), codigos.end(), c) != codigos.end();
}

void LeRetornoSafra(TF_Processar_Retorno& Tela) {
    EsvaziaRetorno(Tela);
    const records::ArquivoLido arquivo(Tela.Edit2());
    // Lines of 400: header "0" (2 "1": a remittance, "2" a return; 77-79 the bank), details "1",
    // trailer "9".
    ConfereArquivoRetorno(arquivo, {.Largura = 400, .Detalhes = "1", .PosicaoRemessa = 2, .Remessa = '1', .Retorno = '2',
                                    .PosicaoBanco = {77, 79}, .Banco = "422"});
    const std::size_t n = arquivo.quantidade();

    // Every line between the header and the last one is a detail; its ID is its place after the header.
    std::vector<DetalheSafra> detalhes;
    ChavesRetorno chaves;
    for (std::size_t l = 2; l < n; ++l) {
        const std::string_view linha = arquivo.bytes(l);
        DetalheSafra d;
        d.Linha = l;
        d.Id = static_cast<int>(l - 1);
        d.Transferencia = campoRetorno(linha, {38, 38}) == "T";
        d.V = ChaveNumerica(campoRetorno(linha, {39, 62})).value_or(0);
        const char tipo = byteSafra(linha, 108);
        const std::string_view codigo = trechoRetorno(linha, {109, 110});
        if (d.Transferencia) {
            d.ChaveTransferencia = ChaveNumerica(campoRetorno(linha, {121, 135}));
            if (d.ChaveTransferencia) chaves.Transferencias.push_back(*d.ChaveTransferencia);
        } else if (d.V > 0 && tipo != 'A' && !(tipo == 'K' && codigo == "11")) {
            d.Consultado = true;
            chaves.Itens.push_back(d.V);
        }
        detalhes.push_back(d);
    }
    const CasamentoRetorno casamento = CasaChavesRetorno(kEtiquetaSafra, chaves);

    // The matched details and, for the codes without complements, which ones the bank's table lists.
    std::vector<std::pair<const DetalheSafra*, double>> casados;  // detail, modality
    std::vector<std::string> semComplemento;
    for (const DetalheSafra& d : detalhes) {
        double modalidade = 0;
        if (d.Transferencia) {
            if (!casamento.transferencia(d.ChaveTransferencia)) continue;
        } else {
            const ItemCasado* item = d.Consultado ? casamento.item(d.V) : nullptr;
            if (!item) continue;
            modalidade = item->IdTituloPagarModalidade;
        }
        casados.emplace_back(&d, modalidade);
        const std::string codigo(trechoRetorno(arquivo.bytes(d.Linha), {109, 110}));
        if (!CodigoComComplementoSafra(codigo) &&
            std::find(semComplemento.begin(), semComplemento.end(), codigo) == semComplemento.end())
            semComplemento.push_back(codigo);
    }
    const std::vector<std::string> pagos = CodigosListadosRetorno(kEtiquetaSafra, kBancoSafra, semComplemento);

    using C = LinhaQRetorno;
    std::vector<LinhaQRetorno> linhas;
    for (const auto& [d, modalidade] : casados) {
        const std::string_view l = arquivo.bytes(d->Linha);
        const std::size_t nl = d->Linha;
        const char tipo = byteSafra(l, 108);
        const std::string codigo(trechoRetorno(l, {109, 110}));
        const std::string fornecedor = campoRetorno(l, {296, 325});
        LinhaQRetorno r;
        r.Linha = nl;
        r.Item = d->Transferencia ? "T" + std::to_string(*d->ChaveTransferencia) : "D" + std::to_string(d->V);
        r.poe(C::ID, d->Id).poe(C::CGC, TextoRetorno(campoRetorno(l, {63, 76}))).poe(C::FORNECEDOR, TextoRetorno(fornecedor));

        const LeiauteTipoSafra* p = tipo == 'C' ? &kSafraC : tipo == 'L' ? &kSafraL : tipo == 'K' ? &kSafraK : nullptr;
        std::string pagamento = "000000";
        if (p) {
            r.poe(C::VALOR_DOCUMENTO, valorSafra(nl, l, p->valorDocumento)).poe(C::VALOR_PAGAMENTO, valorSafra(nl, l, p->valorPagamento));
            if (p->pagamento.inicio) pagamento = campoRetorno(l, p->pagamento);
        } else {
            r.poe(C::VALOR_DOCUMENTO, 0.0).poe(C::VALOR_PAGAMENTO, 0.0);
        }
        if (tipo == 'C' || tipo == 'L') {
            const db::Value banco = NumeroColunaRetorno(nl, campoRetorno(l, p->banco), "BANCO");
            const std::string agencia = campoRetorno(l, p->agencia);
            const db::Value conta = NumeroColunaRetorno(nl, campoRetorno(l, p->conta), "CONTA_CORRENTE");
            r.poe(C::BANCO, banco)
                .poe(C::AGENCIA, TextoRetorno(agencia))
                .poe(C::CONTA_CORRENTE, conta)
                .poe(C::CAMPO_TOTAL, textoNumeroRetorno(banco) + "/" + agencia + "/" + textoNumeroRetorno(conta));
        } else if (tipo == 'K') {
            // No bank of its own: an empty bank, "/" and the name.
            r.poe(C::AGENCIA, {}).poe(C::CONTA_CORRENTE, {}).poe(C::DIGITO_AGENCIA, {}).poe(C::DIGITO_CONTA_CORRENTE, {})
                .poe(C::CAMPO_TOTAL, "/" + primeirosRetorno(fornecedor, 26));
        }
        r.poe(C::NUMERO_PAGAMENTO, std::to_string(d->V))
            .poe(C::TIPO, modalidade <= 0 ? std::string("X") : campoRetorno(l, {38, 38}))
            .poe(C::TIPO_DOCUMENTO, 0.0)
            .poe(C::FORMA_PAGAMENTO, 0.0)
            .poe(C::NUMERO_TITULO, TextoRetorno(campoRetorno(l, {80, 89})))
            .poe(C::ID_TITULO_PAGAR_MODALIDADE, modalidade);

        // The bank's code always shows in IR1. The codes of the list bring their complements in
        // IR2 to IR5 (only what the bank filled); any other code none.
        std::array<std::string, 5> ir{codigo, "", "", "", ""};
        const bool comComplemento = CodigoComComplementoSafra(codigo);
        if (comComplemento) {
            ir[1] = campoRetorno(l, {166, 168});
            const std::string s = campoRetorno(l, {169, 273});
            if (!s.empty()) ir[2] = campoRetorno(s, {1, 3});
            if (s.size() >= 6) ir[3] = campoRetorno(s, {4, 6});
            if (s.size() >= 9) ir[4] = campoRetorno(s, {7, 9});
        }
        for (int k = 0; k < 5; ++k) r.poe(static_cast<C::Coluna>(C::IR1 + k), TextoRetorno(ir[static_cast<std::size_t>(k)]));

        const std::string vencimento = campoRetorno(l, {147, 152});
        const auto dataVencimento = vencimento == "000000" ? std::nullopt : DataRetorno(vencimento, "DDMMAA");
        r.poe(C::DATA_VENCIMENTO, dataVencimento ? db::Value(*dataVencimento) : db::Value());

        // The situation, when the payment date is given. A code of the list is paid when one of its
        // complements is "00", else rejected; any other code is paid only when the bank's table
        // lists it, and a code nobody knows leaves the row without a situation.
        if (pagamento != "000000") {
            std::optional<bool> pago;
            if (comComplemento)
                pago = std::find(ir.begin() + 1, ir.end(), "00") != ir.end();
            else if (std::find(pagos.begin(), pagos.end(), codigo) != pagos.end())
                pago = true;
            if (pago)
                r.poe(C::SITUACAO, *pago ? "OK" : "REJEITADO")
                    .poe(C::DATA_PAGAMENTO, *pago ? db::Value(DataPagamentoRetorno(nl, pagamento, "DDMMAA")) : db::Value());
        }
        linhas.push_back(std::move(r));
    }
    // The nine codes with complements are judged by the reader, the others by the bank's table
    // already read; IR2-IR5 are complements.
    OcorrenciasRetorno ocorrencias{kEtiquetaSafra, kBancoSafra, {"11", "12", "13", "14", "15", "16", "19", "20", "21"}, 1, false};
    ocorrencias.Proprias.insert(ocorrencias.Proprias.end(), pagos.begin(), pagos.end());
    PoeLinhasRetorno(Tela, linhas, ocorrencias);
    Tela.setB_ProcessaEnabled(true);
}

} // namespace orbek::retorno
