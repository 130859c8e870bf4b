#include "banking/returns/leitura_retorno_cnab240.h"

#include "frame/rotinas.h"
#include "platform/db/db.h"
#include "platform/db/errors.h"
#include "platform/records/encoding.h"

#include <algorithm>

namespace orbek::retorno {

namespace {

// Where a selected segment keeps what the row takes.
struct LeiauteSegmentoRetorno {
    PosRetorno chave, fornecedor, banco, agencia, digitoAgencia, conta, digitoConta, valor, vencimento, pagamento;
};

const LeiauteSegmentoRetorno kRetornoSegmentoA{{74, 93},   {44, 73},   {21, 23},   {24, 28},   {29, 29},
                                        {30, 41},   {42, 42},   {163, 177}, {94, 101},  {155, 162}};
const LeiauteSegmentoRetorno kRetornoSegmentoAReal{{74, 93}, {44, 73}, {21, 23},  {24, 28}, {29, 29},
                                               {30, 41}, {42, 42}, {120, 134}, {94, 101}, {94, 101}};
const LeiauteSegmentoRetorno kRetornoSegmentoJ{{183, 202}, {62, 91}, {18, 20}, {}, {}, {}, {}, {153, 167}, {92, 99}, {145, 152}};
// Segment O: agency and account are barcode digits 21-31, read only for bank 356.
const LeiauteSegmentoRetorno kRetornoSegmentoO{{123, 142}, {62, 91}, {18, 20}, {38, 41}, {}, {42, 48}, {}, {108, 122}, {92, 99}, {100, 107}};
const LeiauteSegmentoRetorno kRetornoSegmentoN{{18, 37}, {58, 87}, {1, 3}, {}, {}, {}, {}, {96, 110}, {88, 95}, {88, 95}};

const LeiauteSegmentoRetorno& leiauteSegmentoRetorno(char segmento, VarianteCnab240 variante) {
    switch (segmento) {
        case 'A': return variante == VarianteCnab240::Real ? kRetornoSegmentoAReal : kRetornoSegmentoA;
        case 'J': return kRetornoSegmentoJ;
        case 'O': return kRetornoSegmentoO;
        default: return kRetornoSegmentoN;
    }
}

// The key and shown payment number of a trimmed payment-number field, by the variant's rule. A
// field beginning with "T" names a transfer: the rest is its key.
void poeChaveRetorno(DetalheRetorno& d, const std::string& campo, VarianteCnab240 variante) {
    d.Transferencia = !campo.empty() && campo[0] == 'T';
    const std::string_view resto = d.Transferencia ? std::string_view(campo).substr(1) : std::string_view(campo);
    switch (variante) {
        case VarianteCnab240::Generica: {
            d.NumeroPagamento = SomenteNumeros(resto);
            if (!d.NumeroPagamento.empty()) d.Chave = chaveDosDigitos(d.NumeroPagamento);
            break;
        }
        case VarianteCnab240::Bradesco: {
            const std::string digitos = SomenteNumeros(resto);
            d.Chave = digitos.empty() ? std::optional<std::int64_t>(0) : chaveDosDigitos(digitos);
            const std::size_t i = digitos.find_first_not_of('0');
            d.NumeroPagamento = i == std::string::npos ? "0" : digitos.substr(i);
            break;
        }
        case VarianteCnab240::Real:
            d.NumeroPagamento = campo;
            if (soDigitosRetorno(resto)) d.Chave = chaveDosDigitos(resto);
            break;
    }
}

bool ehComplementoJ52Retorno(std::string_view linha, VarianteCnab240 variante) {
    if (variante == VarianteCnab240::Real) return false;
    if (campoRetorno(linha, {18, 19}) != "52") return false;
    return variante == VarianteCnab240::Bradesco || campoRetorno(linha, {15, 15}).empty();
}

// The number a number column takes from a detail's text (refused naming its line).
db::Value numeroRetorno(const DetalheRetorno& d, const std::string& texto, const char* coluna) {
    return NumeroColunaRetorno(d.Linha, texto, coluna);
}

} // namespace

std::optional<db::DateTime> DataDDMMAAAA(std::string_view t) { return DataRetorno(t, "DDMMAAAA"); }

std::vector<DetalheRetorno> SelecionaDetalhes(const records::ArquivoLido& Arquivo, VarianteCnab240 Variante) {
    std::vector<DetalheRetorno> detalhes;
    detalhes.reserve(Arquivo.quantidade());
    const long long n = static_cast<long long>(Arquivo.quantidade());
    std::string forma;
    long long i = 0;
    // Banco Real's reader passes over the file header first.
    for (std::size_t l = Variante == VarianteCnab240::Real ? 2 : 1;
         l <= Arquivo.quantidade() && i < n - 2; ++l) {
        const std::string_view linha = Arquivo.bytes(l);
        const std::string tipo = campoRetorno(linha, {8, 8});
        if (tipo == "1") {
            forma = campoRetorno(linha, {12, 13});
            continue;
        }
        if (tipo != "3") continue;
        const std::string segmento = campoRetorno(linha, {14, 14});
        if (segmento.size() != 1 || std::string_view("AJON").find(segmento[0]) == std::string_view::npos) continue;
        if (segmento[0] == 'J' && ehComplementoJ52Retorno(linha, Variante)) continue;
        // Bradesco: in a PIX lot the J (a barcode of zeros) only completes the item's A, which
        // carries the payment; reading it too would give the item twice.
        if (segmento[0] == 'J' && Variante == VarianteCnab240::Bradesco && (forma == "45" || forma == "47")) continue;

        DetalheRetorno d;
        d.Linha = l;
        d.Id = static_cast<int>(++i);
        d.Segmento = segmento[0];
        d.FormaPagamento = forma;
        d.CodigoBanco = campoRetorno(linha, {1, 3});
        const LeiauteSegmentoRetorno& p = leiauteSegmentoRetorno(d.Segmento, Variante);
        poeChaveRetorno(d, campoRetorno(linha, p.chave), Variante);
        d.Fornecedor = campoRetorno(linha, p.fornecedor);
        d.Banco = campoRetorno(linha, p.banco);
        d.Agencia = campoRetorno(linha, p.agencia);
        d.DigitoAgencia = campoRetorno(linha, p.digitoAgencia);
        d.Conta = campoRetorno(linha, p.conta);
        d.DigitoConta = campoRetorno(linha, p.digitoConta);
        d.Valor = campoRetorno(linha, p.valor);
        d.Vencimento = campoRetorno(linha, p.vencimento);
        d.DataPagamento = campoRetorno(linha, p.pagamento);
        for (int k = 0; k < 5; ++k) d.Ocorrencias[static_cast<std::size_t>(k)] = campoRetorno(linha, {231 + 2 * k, 232 + 2 * k});
        detalhes.push_back(std::move(d));
    }
    return detalhes;
}

std::vector<std::optional<ItemCasado>> CasaDetalhes(const std::vector<DetalheRetorno>& Detalhes,
                                                    VarianteCnab240 Variante) {
    std::vector<std::optional<ItemCasado>> casados(Detalhes.size());
    ChavesRetorno chaves;
    for (const auto& d : Detalhes)
        if (d.Chave) (d.Transferencia ? chaves.Transferencias : chaves.Itens).push_back(*d.Chave);
    const CasamentoRetorno casamento =
        CasaChavesRetorno(Variante == VarianteCnab240::Real ? "/*PRG #7967*/" : "/*PRG #8027*/", chaves);
    for (std::size_t k = 0; k < Detalhes.size(); ++k) {
        const DetalheRetorno& d = Detalhes[k];
        if (const ItemCasado* c = d.Transferencia ? casamento.transferencia(d.Chave) : casamento.item(d.Chave)) casados[k] = *c;
    }
    return casados;
}

LinhaRetorno MontaLinha(const DetalheRetorno& d, const ItemCasado& item, VarianteCnab240 Variante) {
    LinhaRetorno r;
    r.Id = d.Id;
    r.Segmento = d.Segmento;
    r.Fornecedor = d.Fornecedor.empty() ? db::Value() : db::Value(d.Fornecedor);
    r.Banco = numeroRetorno(d, d.Banco, "BANCO");
    r.NumeroPagamento = d.NumeroPagamento;

    // Whole cents, divided once.
    r.ValorDocumento = static_cast<double>(CentavosRetorno(d.Linha, d.Valor, "o valor")) / 100.0;

    const std::string banco = textoNumeroRetorno(r.Banco);
    const std::string nome26 = primeirosRetorno(d.Fornecedor, 26);
    auto comConta = [&] {
        r.CampoTotal = banco + "/" + r.Agencia.toString() + "-" + r.DigitoAgencia.toString() + "/" +
                       textoNumeroRetorno(r.ContaCorrente) + "-" + r.DigitoContaCorrente.toString();
    };
    auto texto = [](const std::string& s) { return s.empty() ? db::Value() : db::Value(s); };
    switch (d.Segmento) {
        case 'A':
            r.Agencia = texto(d.Agencia);
            r.DigitoAgencia = texto(d.DigitoAgencia);
            r.ContaCorrente = numeroRetorno(d, d.Conta, "CONTA_CORRENTE");
            r.DigitoContaCorrente = texto(d.DigitoConta);
            comConta();
            break;
        case 'O':
            if (!r.Banco.isNull() && r.Banco.toDouble() == 356) {
                r.Agencia = texto(d.Agencia);
                r.ContaCorrente = numeroRetorno(d, d.Conta, "CONTA_CORRENTE");
                comConta();
            } else {
                r.CampoTotal = banco + "/" + nome26;
            }
            break;
        case 'J': r.CampoTotal = banco + "/" + nome26; break;
        default: comConta(); break;  // N: only the bank and the separators
    }
    r.Tipo = d.Transferencia ? "T" : "D";
    r.FormaPagamento = numeroRetorno(d, d.FormaPagamento, "FORMA_PAGAMENTO");
    r.Ocorrencias = d.Ocorrencias;
    r.NumeroTitulo = textoNumeroRetorno(item.SequencialTituloPagar);
    r.IdTituloPagarModalidade = item.IdTituloPagarModalidade;
    if (d.Vencimento != "00000000")
        if (const auto v = DataDDMMAAAA(d.Vencimento)) r.DataVencimento = *v;

    // The situation, by IR1, when the payment date is given.
    const bool semData = d.DataPagamento == "00000000" || (Variante != VarianteCnab240::Real && d.DataPagamento.empty());
    if (!semData) {
        r.ComSituacao = true;
        const std::string& ir1 = d.Ocorrencias[0];
        if (ir1 == "00" || ir1 == "BD") {
            r.Situacao = "OK";
            r.DataPagamento = DataPagamentoRetorno(d.Linha, d.DataPagamento, "DDMMAAAA");
            // A scheduled payment is confirmed, not yet paid: every variant marks it.
            r.Agendamento = ir1 == "BD" ? 1 : 0;
        } else {
            r.Situacao = "REJEITADO";
        }
    }
    r.CodigoBanco = numeroRetorno(d, d.CodigoBanco, "CODIGO_BANCO");
    return r;
}

namespace {

// A row as Q_Retorno takes it: every column the reading gives is set, an empty one to null,
// whatever the host's new row holds; segment J leaves the agency's check digit as inserted, and a
// detail without a payment date leaves the situation, its date and the scheduling mark.
LinhaQRetorno colunasCnab240(const LinhaRetorno& r) {
    using C = LinhaQRetorno;
    LinhaQRetorno l;
    l.poe(C::ID, r.Id)
        .poe(C::FORNECEDOR, r.Fornecedor)
        .poe(C::BANCO, r.Banco)
        .poe(C::NUMERO_PAGAMENTO, r.NumeroPagamento)
        .poe(C::VALOR_DOCUMENTO, r.ValorDocumento)
        .poe(C::VALOR_PAGAMENTO, r.ValorDocumento)
        .poe(C::AGENCIA, r.Agencia)
        .poe(C::DIGITO_CONTA_CORRENTE, r.DigitoContaCorrente)
        .poe(C::CONTA_CORRENTE, r.ContaCorrente)
        .poe(C::CAMPO_TOTAL, r.CampoTotal)
        .poe(C::TIPO, r.Tipo)
        .poe(C::TIPO_DOCUMENTO, 0.0)
        .poe(C::FORMA_PAGAMENTO, r.FormaPagamento)
        .poe(C::NUMERO_TITULO, r.NumeroTitulo)
        .poe(C::ID_TITULO_PAGAR_MODALIDADE, r.IdTituloPagarModalidade)
        .poe(C::DATA_VENCIMENTO, r.DataVencimento)
        .poe(C::CODIGO_BANCO, r.CodigoBanco);
    if (r.Segmento != 'J') l.poe(C::DIGITO_AGENCIA, r.DigitoAgencia);
    for (int k = 0; k < 5; ++k) l.poe(static_cast<C::Coluna>(C::IR1 + k), r.Ocorrencias[static_cast<std::size_t>(k)]);
    if (r.ComSituacao) l.poe(C::SITUACAO, r.Situacao).poe(C::AGENDAMENTO, r.Agendamento).poe(C::DATA_PAGAMENTO, r.DataPagamento);
    return l;
}

} // namespace

void LeRetornoCnab240(TF_Processar_Retorno& Tela, VarianteCnab240 Variante) {
    EsvaziaRetorno(Tela);
    const records::ArquivoLido arquivo(Tela.Edit2());
    Tela.ConfirmacaoAgendamento = 0;
    Tela.setLabel8("Confirmação de Pagamentos");

    // Everything is read, matched and converted before the first row is posted.
    const std::vector<DetalheRetorno> detalhes = SelecionaDetalhes(arquivo, Variante);
    const std::vector<std::optional<ItemCasado>> casados = CasaDetalhes(detalhes, Variante);
    std::vector<LinhaQRetorno> linhas;
    linhas.reserve(static_cast<std::size_t>(std::count_if(casados.begin(), casados.end(), [](const auto& c) { return c.has_value(); })));
    for (std::size_t k = 0; k < detalhes.size(); ++k)
        if (casados[k]) linhas.push_back(colunasCnab240(MontaLinha(detalhes[k], *casados[k], Variante)));
    PoeLinhasRetorno(Tela, linhas);
    Tela.setB_ProcessaEnabled(true);
}

} // namespace orbek::retorno
