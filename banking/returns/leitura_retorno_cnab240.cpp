#include "banking/returns/leitura_retorno_cnab240.h"

#include "banking/chave_citibank.h"
#include "frame/rotinas.h"
#include "platform/db/db.h"
#include "platform/db/errors.h"
#include "platform/db/row_fill.h"
#include "platform/records/encoding.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <variant>

namespace orbek::retorno {

namespace {

// Where a selected segment keeps what the row takes; valorDocumento {0, 0}: the amount paid.
struct LeiauteSegmentoRetorno {
    PosRetorno chave, fornecedor, banco, agencia, digitoAgencia, conta, digitoConta, valor, vencimento, pagamento,
        valorDocumento;
};

const LeiauteSegmentoRetorno kRetornoSegmentoA{{74, 93},   {44, 73},   {21, 23},   {24, 28},   {29, 29},
                                        {30, 41},   {42, 42},   {163, 177}, {94, 101},  {155, 162}, {}};
const LeiauteSegmentoRetorno kRetornoSegmentoAReal{{74, 93}, {44, 73}, {21, 23},  {24, 28}, {29, 29},
                                               {30, 41}, {42, 42}, {120, 134}, {94, 101}, {94, 101}, {}};
const LeiauteSegmentoRetorno kRetornoSegmentoJ{{183, 202}, {62, 91}, {18, 20}, {}, {}, {}, {}, {153, 167}, {92, 99}, {145, 152}, {}};
// Segment O: agency and account are barcode digits 21-31, read only for bank 356.
const LeiauteSegmentoRetorno kRetornoSegmentoO{{123, 142}, {62, 91}, {18, 20}, {38, 41}, {}, {42, 48}, {}, {108, 122}, {92, 99}, {100, 107}, {}};
const LeiauteSegmentoRetorno kRetornoSegmentoN{{18, 37}, {58, 87}, {1, 3}, {}, {}, {}, {}, {96, 110}, {88, 95}, {88, 95}, {}};

// HSBC: the amount is 11 digits of units and 2 of hundredths, read as one field of cents; A has no
// agency digit and one date (94-101) for both. A transfer lot's key is 74-89 in every segment.
const LeiauteSegmentoRetorno kRetornoSegmentoAHsbc{{74, 89}, {44, 73}, {21, 23}, {24, 28}, {}, {30, 41}, {42, 42},
                                                 {122, 134}, {94, 101}, {94, 101}, {}};
const LeiauteSegmentoRetorno kRetornoSegmentoJHsbc{{183, 202}, {62, 91}, {18, 20}, {}, {}, {}, {}, {155, 167}, {92, 99}, {145, 152}, {}};

// Itaú: the document value apart from the amount paid; O's agency and account for bank 341. N's
// amounts are Itaú's fields of 14 digits (44-57, 86-99): a 15th position would take the first
// digit of the next field (86-100 runs into the payment date at 100-107).
const LeiauteSegmentoRetorno kRetornoSegmentoAItau{{74, 93},  {44, 73},   {21, 23},  {24, 28},   {29, 29}, {30, 41},
                                                 {42, 42},  {163, 177}, {94, 101}, {155, 162}, {120, 134}};
const LeiauteSegmentoRetorno kRetornoSegmentoJItau{{183, 202}, {62, 91}, {18, 20}, {}, {}, {}, {},
                                                 {153, 167}, {92, 99}, {145, 152}, {100, 114}};
const LeiauteSegmentoRetorno kRetornoSegmentoOItau{{175, 194}, {66, 95}, {18, 20}, {38, 41}, {}, {42, 48}, {},
                                                 {122, 136}, {96, 103}, {137, 144}, {122, 136}};
const LeiauteSegmentoRetorno kRetornoSegmentoNItau{{196, 215}, {166, 195}, {1, 3}, {}, {}, {}, {},
                                                 {86, 99}, {100, 107}, {100, 107}, {44, 57}};

// Santander: the bank of every segment but A is the detail's own (1-3).
const LeiauteSegmentoRetorno kRetornoSegmentoASantander{{74, 93},  {44, 73},   {21, 23},  {24, 28},   {29, 29}, {30, 41},
                                                      {42, 42},  {163, 177}, {94, 101}, {155, 162}, {120, 134}};
const LeiauteSegmentoRetorno kRetornoSegmentoISantander{{136, 155}, {33, 72}, {1, 3}, {}, {}, {}, {},
                                                      {113, 127}, {128, 135}, {128, 135}, {}};
const LeiauteSegmentoRetorno kRetornoSegmentoJSantander{{183, 202}, {62, 91}, {1, 3}, {}, {}, {}, {},
                                                      {153, 167}, {92, 99}, {145, 152}, {100, 114}};
const LeiauteSegmentoRetorno kRetornoSegmentoOSantander{{123, 142}, {62, 91}, {1, 3}, {}, {}, {}, {},
                                                      {108, 122}, {92, 99}, {100, 107}, {}};

const LeiauteSegmentoRetorno& leiauteSegmentoRetorno(char segmento, VarianteCnab240 variante) {
    switch (variante) {
        case VarianteCnab240::Hsbc: return segmento == 'A' ? kRetornoSegmentoAHsbc : kRetornoSegmentoJHsbc;
        case VarianteCnab240::Itau:
            switch (segmento) {
                case 'A': return kRetornoSegmentoAItau;
                case 'J': return kRetornoSegmentoJItau;
                case 'O': return kRetornoSegmentoOItau;
                default: return kRetornoSegmentoNItau;
            }
        case VarianteCnab240::Santander:
            switch (segmento) {
                case 'A': return kRetornoSegmentoASantander;
                case 'I': return kRetornoSegmentoISantander;
                case 'J': return kRetornoSegmentoJSantander;
                case 'O': return kRetornoSegmentoOSantander;
                default: return kRetornoSegmentoN;
            }
        default: break;
    }
    switch (segmento) {
        case 'A': return variante == VarianteCnab240::Real ? kRetornoSegmentoAReal : kRetornoSegmentoA;
        case 'J': return kRetornoSegmentoJ;
        case 'O': return kRetornoSegmentoO;
        default: return kRetornoSegmentoN;
    }
}

// The segments a variant reads.
std::string_view segmentosRetorno(VarianteCnab240 variante) {
    switch (variante) {
        case VarianteCnab240::Hsbc: return "AJ";
        case VarianteCnab240::Santander: return "AIJON";
        default: return "AJON";
    }
}

// The bank whose segment O carries the payee's agency and account in its barcode; 0: none.
int bancoContaSegmentoO(VarianteCnab240 variante) {
    switch (variante) {
        case VarianteCnab240::Itau: return 341;
        case VarianteCnab240::Santander:
        case VarianteCnab240::Hsbc: return 0;
        default: return 356;
    }
}

// The key and shown payment number of a trimmed payment-number field, by the variant's rule. A
// field beginning with "T" names a transfer: the rest is its key.
void poeChaveRetorno(DetalheRetorno& d, const std::string& campo, VarianteCnab240 variante) {
    d.Transferencia = !campo.empty() && campo[0] == 'T';
    const std::string_view resto = d.Transferencia ? std::string_view(campo).substr(1) : std::string_view(campo);
    switch (variante) {
        case VarianteCnab240::Generica:
        case VarianteCnab240::Santander: {
            d.NumeroPagamento = SomenteNumeros(resto);
            // Citibank's file marks a transfer in the digits of its key (banking/chave_citibank.h).
            if (!d.Transferencia && d.CodigoBanco == "745") {
                if (auto t = citibank::TransferenciaDoDocumentoCitibank(d.NumeroPagamento)) {
                    d.Transferencia = true;
                    d.NumeroPagamento = *t;
                }
            }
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
            d.Chave = ChaveNumerica(resto);
            break;
        case VarianteCnab240::Itau:
            d.NumeroPagamento = std::string(resto);
            d.Chave = ChaveNumerica(resto);
            break;
        case VarianteCnab240::Hsbc:
            // A transfer is told by its lot (service type "50") or, in a lot of another purpose,
            // by the "T" the writer puts before its key; the key must be a number.
            d.Transferencia = d.Transferencia || d.TipoServico == "50";
            d.NumeroPagamento = std::string(resto);
            d.Chave = ChaveNumerica(resto);
            break;
    }
}

// A J line the variant passes over (not read, not counted).
bool ehComplementoJ52Retorno(std::string_view linha, VarianteCnab240 variante) {
    if (variante == VarianteCnab240::Real || variante == VarianteCnab240::Hsbc) return false;
    // Itaú: the J that follows a PIX QR code's A repeats it, with a barcode of zeros.
    if (variante == VarianteCnab240::Itau && trechoRetorno(linha, {18, 61}) == std::string(44, '0')) return true;
    if (campoRetorno(linha, {18, 19}) != "52") return false;
    return variante == VarianteCnab240::Bradesco || variante == VarianteCnab240::Itau ||
           campoRetorno(linha, {15, 15}).empty();
}

// The number a number column takes from a detail's text (refused naming its line).
db::Value numeroRetorno(const DetalheRetorno& d, const std::string& texto, const char* coluna) {
    return NumeroColunaRetorno(d.Linha, texto, coluna);
}

// The lookup's tag on "Data_Base", by reader.
const char* etiquetaCasamentoRetorno(VarianteCnab240 variante) {
    switch (variante) {
        case VarianteCnab240::Real: return "/*PRG #7967*/";
        case VarianteCnab240::Hsbc: return "/*PRG# 7328*/";
        case VarianteCnab240::Itau: return "/*PRG# 7327*/";
        case VarianteCnab240::Santander: return "";
        default: return "/*PRG #8027*/";
    }
}

} // namespace

std::optional<db::DateTime> DataDDMMAAAA(std::string_view t) { return DataRetorno(t, "DDMMAAAA"); }

FormaArquivoRetorno FormaCnab240(VarianteCnab240 Variante, std::string_view Banco) {
    FormaArquivoRetorno f;
    f.Largura = 240;
    f.PosicaoTipo = 8;
    f.Detalhes = "234";
    f.Lotes = true;
    f.PosicaoRemessa = 143;
    f.Remessa = '1';
    f.Retorno = '2';
    f.AbortaRemessa = Variante != VarianteCnab240::Santander;
    f.PosicaoBanco = {1, 3};
    f.BancoEmTodaLinha = true;
    if (Banco.empty()) switch (Variante) {
            case VarianteCnab240::Bradesco: Banco = "237"; break;
            case VarianteCnab240::Real: Banco = "356"; break;
            case VarianteCnab240::Hsbc: Banco = "399"; break;
            case VarianteCnab240::Itau: Banco = "341"; break;
            case VarianteCnab240::Santander: Banco = "033"; break;
            case VarianteCnab240::Generica: break;
        }
    f.Banco = Banco;
    return f;
}

namespace {

// Every selected detail line of the file, in order: Visita(line, its bytes, its 1-based place
// among the selected, the last lot header's form and service type).
template <class Visita>
void percorreDetalhes(const records::ArquivoLido& Arquivo, VarianteCnab240 Variante, Visita&& visita) {
    const long long n = static_cast<long long>(Arquivo.quantidade());
    std::string forma;
    std::string servico;
    long long i = 0;
    // Every reader but the generic and Bradesco's passes over (or has already read) the file
    // header first.
    const std::size_t primeira = Variante == VarianteCnab240::Generica || Variante == VarianteCnab240::Bradesco ? 1 : 2;
    const std::string_view segmentos = segmentosRetorno(Variante);
    for (std::size_t l = primeira; l <= Arquivo.quantidade() && i < n - 2; ++l) {
        const std::string_view linha = Arquivo.bytes(l);
        // The record type and the segment are single ASCII characters: compared in place.
        const std::string_view tipo = trechoAparadoRetorno(linha, {8, 8});
        if (tipo == "1") {
            campoRetorno(linha, {12, 13}, forma);
            campoRetorno(linha, {10, 11}, servico);
            continue;
        }
        if (tipo != "3") continue;
        const std::string_view segmento = trechoAparadoRetorno(linha, {14, 14});
        if (segmento.size() != 1 || segmentos.find(segmento[0]) == std::string_view::npos) continue;
        if (segmento[0] == 'J' && ehComplementoJ52Retorno(linha, Variante)) continue;
        // Bradesco: in a PIX lot the J (a barcode of zeros) only completes the item's A, which
        // carries the payment; reading it too would give the item twice.
        if (segmento[0] == 'J' && Variante == VarianteCnab240::Bradesco && (forma == "45" || forma == "47")) continue;
        visita(l, linha, static_cast<int>(++i), std::as_const(forma), std::as_const(servico));
    }
}

// The detail of a selected line into d (its texts reusing their room). Without Completo only
// what its key needs is read: the line, place, segment, lot, bank code, key and payment number.
void leDetalhe(std::string_view linha, std::size_t l, int id, const std::string& forma, const std::string& servico,
               VarianteCnab240 Variante, DetalheRetorno& d, bool Completo = true) {
    d.Linha = l;
    d.Id = id;
    d.Segmento = linha[13];
    d.FormaPagamento = forma;
    d.TipoServico = servico;
    d.Chave.reset();
    d.Transferencia = false;
    campoRetorno(linha, {1, 3}, d.CodigoBanco);
    const LeiauteSegmentoRetorno& p = leiauteSegmentoRetorno(d.Segmento, Variante);
    if (Variante == VarianteCnab240::Hsbc && servico == "50") {
        // A transfer lot: the key is 74-89 whatever the segment; the row shows the segment's own.
        poeChaveRetorno(d, campoRetorno(linha, {74, 89}), Variante);
        campoRetorno(linha, p.chave, d.NumeroPagamento);
        if (d.NumeroPagamento.starts_with('T')) d.NumeroPagamento.erase(0, 1);
    } else {
        poeChaveRetorno(d, campoRetorno(linha, p.chave), Variante);
    }
    if (!Completo) return;
    campoRetorno(linha, p.fornecedor, d.Fornecedor);
    campoRetorno(linha, p.banco, d.Banco);
    campoRetorno(linha, p.agencia, d.Agencia);
    campoRetorno(linha, p.digitoAgencia, d.DigitoAgencia);
    campoRetorno(linha, p.conta, d.Conta);
    campoRetorno(linha, p.digitoConta, d.DigitoConta);
    campoRetorno(linha, p.valor, d.Valor);
    if (p.valorDocumento.inicio)
        campoRetorno(linha, p.valorDocumento, d.ValorDocumento);
    else
        d.ValorDocumento = d.Valor;
    campoRetorno(linha, p.vencimento, d.Vencimento);
    campoRetorno(linha, p.pagamento, d.DataPagamento);
    for (int k = 0; k < 5; ++k)
        campoRetorno(linha, {231 + 2 * k, 232 + 2 * k}, d.Ocorrencias[static_cast<std::size_t>(k)]);
}

// The selected details in a container of DetalheRetorno with reserve and push_back.
template <class Detalhes>
Detalhes seleciona(const records::ArquivoLido& Arquivo, VarianteCnab240 Variante) {
    Detalhes detalhes;
    detalhes.reserve(Arquivo.quantidade());
    percorreDetalhes(Arquivo, Variante,
                     [&](std::size_t l, std::string_view linha, int id, const std::string& forma, const std::string& servico) {
                         DetalheRetorno d;
                         leDetalhe(linha, l, id, forma, servico, Variante, d);
                         detalhes.push_back(std::move(d));
                     });
    return detalhes;
}

// Matches the details (CasaDetalhes) of a container with size and operator[].
template <class D>
std::vector<std::optional<ItemCasado>> casa(const D& Detalhes_, VarianteCnab240 Variante) {
    std::vector<std::optional<ItemCasado>> casados(Detalhes_.size());
    ChavesRetorno chaves;
    const auto chaveDe = [&](std::size_t k) -> std::pair<std::optional<std::int64_t>, bool> {
        if constexpr (std::is_same_v<D, BlocosDetalhesRetorno>)
            return Detalhes_.chave(k);
        else
            return {Detalhes_[k].Chave, Detalhes_[k].Transferencia};
    };
    for (std::size_t k = 0; k < Detalhes_.size(); ++k)
        if (const auto [chave, transferencia] = chaveDe(k); chave) (transferencia ? chaves.Transferencias : chaves.Itens).push_back(*chave);
    const CasamentoRetorno casamento = CasaChavesRetorno(etiquetaCasamentoRetorno(Variante), chaves);
    for (std::size_t k = 0; k < Detalhes_.size(); ++k) {
        const auto [chave, transferencia] = chaveDe(k);
        if (const ItemCasado* c = transferencia ? casamento.transferencia(chave) : casamento.item(chave)) casados[k] = *c;
    }
    return casados;
}

} // namespace

std::vector<DetalheRetorno> SelecionaDetalhes(const records::ArquivoLido& Arquivo, VarianteCnab240 Variante) {
    return seleciona<std::vector<DetalheRetorno>>(Arquivo, Variante);
}

BlocosDetalhesRetorno SelecionaDetalhesEmBlocos(const records::ArquivoLido& Arquivo, VarianteCnab240 Variante) {
    return seleciona<BlocosDetalhesRetorno>(Arquivo, Variante);
}

std::vector<std::optional<ItemCasado>> CasaDetalhes(const std::vector<DetalheRetorno>& Detalhes,
                                                    VarianteCnab240 Variante) {
    return casa(Detalhes, Variante);
}

bool TemOcorrencia(const DetalheRetorno& Detalhe, std::string_view Codigo) {
    return std::find(Detalhe.Ocorrencias.begin(), Detalhe.Ocorrencias.end(), Codigo) != Detalhe.Ocorrencias.end();
}

void PoeSituacao(const DetalheRetorno& d, LinhaRetorno& r, bool Confirmado, int Agendamento) {
    r.ComSituacao = true;
    if (!Confirmado) {
        r.Situacao = "REJEITADO";
        r.DataPagamento = {};
        r.Agendamento = 0;
        return;
    }
    r.Situacao = "OK";
    r.DataPagamento = DataPagamentoRetorno(d.Linha, d.DataPagamento, "DDMMAAAA");
    r.Agendamento = Agendamento;
}

LinhaRetorno MontaLinha(const DetalheRetorno& d, const ItemCasado& item, VarianteCnab240 Variante) {
    LinhaRetorno r;
    r.Linha = d.Linha;
    if (d.Chave) r.Item = (d.Transferencia ? "T" : "D") + std::to_string(*d.Chave);
    r.Id = d.Id;
    r.Segmento = d.Segmento;
    r.Fornecedor = d.Fornecedor.empty() ? db::Value() : db::Value(d.Fornecedor);
    r.Banco = numeroRetorno(d, d.Banco, "BANCO");
    r.NumeroPagamento = d.NumeroPagamento;
    // Whole cents, divided once.
    r.ValorPagamento = static_cast<double>(CentavosRetorno(d.Linha, d.Valor, "o valor")) / 100.0;
    r.ValorDocumento = d.ValorDocumento == d.Valor
                           ? r.ValorPagamento
                           : db::Value(static_cast<double>(CentavosRetorno(d.Linha, d.ValorDocumento, "o valor")) / 100.0);

    const std::string banco = textoNumeroRetorno(r.Banco);
    const std::string nome26 = primeirosRetorno(d.Fornecedor, 26);
    auto comConta = [&] {
        // Built in one text: the agency and digits are texts or null ("").
        const auto poe = [](std::string& t, const db::Value& v) {
            if (const auto* s = std::get_if<std::string>(&v.variant()))
                t += *s;
            else if (!v.isNull())
                t += v.toString();
        };
        std::string& t = r.CampoTotal;
        t.clear();
        t.reserve(banco.size() + 48);
        t += banco;
        t += '/';
        poe(t, r.Agencia);
        t += '-';
        poe(t, r.DigitoAgencia);
        t += '/';
        t += textoNumeroRetorno(r.ContaCorrente);
        t += '-';
        poe(t, r.DigitoContaCorrente);
    };
    auto texto = [](const std::string& s) { return s.empty() ? db::Value() : db::Value(s); };
    switch (d.Segmento) {
        case 'A':
            r.Agencia = texto(d.Agencia);
            // HSBC's A has no agency digit: the row keeps what it was inserted with.
            r.PoeDigitoAgencia = Variante != VarianteCnab240::Hsbc;
            r.DigitoAgencia = texto(d.DigitoAgencia);
            r.ContaCorrente = numeroRetorno(d, d.Conta, "CONTA_CORRENTE");
            r.DigitoContaCorrente = texto(d.DigitoConta);
            comConta();
            break;
        case 'O':
            if (const int b = bancoContaSegmentoO(Variante); b && !r.Banco.isNull() && r.Banco.toDouble() == b) {
                r.Agencia = texto(d.Agencia);
                r.ContaCorrente = numeroRetorno(d, d.Conta, "CONTA_CORRENTE");
                comConta();
            } else {
                r.CampoTotal = banco + "/" + nome26;
            }
            break;
        case 'J':
        case 'I':
            // The agency's check digit is left as inserted.
            r.PoeDigitoAgencia = false;
            r.CampoTotal = banco + "/" + nome26;
            break;
        default: comConta(); break;  // N: only the bank and the separators
    }
    r.Tipo = d.Transferencia ? "T" : "D";
    if (Variante == VarianteCnab240::Hsbc) {
        // HSBC shows the lot's service type; only the first occurrence code is read.
        r.TipoDocumento = numeroRetorno(d, d.TipoServico, "TIPO_DOCUMENTO");
        r.QtdeOcorrencias = 1;
    }
    r.FormaPagamento = numeroRetorno(d, d.FormaPagamento, "FORMA_PAGAMENTO");
    r.Ocorrencias = d.Ocorrencias;
    r.NumeroTitulo = textoNumeroRetorno(item.SequencialTituloPagar);
    r.IdTituloPagarModalidade = item.IdTituloPagarModalidade;
    if (d.Vencimento != "00000000")
        if (const auto v = DataDDMMAAAA(d.Vencimento)) r.DataVencimento = *v;

    // The situation, by IR1, when the payment date is given. HSBC, Itaú and Santander judge their
    // rows in their own readers.
    const bool propria = Variante == VarianteCnab240::Generica || Variante == VarianteCnab240::Bradesco ||
                         Variante == VarianteCnab240::Real;
    const bool semData = SemDataPagamento(d) || (Variante != VarianteCnab240::Real && d.DataPagamento.empty());
    if (propria && !semData) {
        const std::string& ir1 = d.Ocorrencias[0];
        // A scheduled payment is confirmed, not yet paid: every variant marks it.
        PoeSituacao(d, r, ir1 == "00" || ir1 == "BD", ir1 == "BD" ? 1 : 0);
    }
    r.CodigoBanco = numeroRetorno(d, d.CodigoBanco, "CODIGO_BANCO");
    return r;
}

namespace {

// The rows of the matched details in file order, in a container of LinhaRetorno with reserve,
// push_back and back (Julga on each row whose payment date is given).
// Details in blocks go behind the building.
template <class Linhas, class D>
Linhas casadas(D& Detalhes_, VarianteCnab240 Variante,
               const std::function<void(const DetalheRetorno&, LinhaRetorno&)>& Julga) {
    const auto& Detalhes = Detalhes_;
    const std::vector<std::optional<ItemCasado>> casados = casa(Detalhes, Variante);
    Linhas linhas;
    linhas.reserve(static_cast<std::size_t>(std::count_if(casados.begin(), casados.end(), [](const auto& c) { return c.has_value(); })));
    for (std::size_t k = 0; k < Detalhes.size(); ++k) {
        if constexpr (std::is_same_v<D, BlocosDetalhesRetorno>) Detalhes_.soltaAntes(k);
        if (!casados[k]) continue;
        linhas.push_back(MontaLinha(Detalhes[k], *casados[k], Variante));
        if (!SemDataPagamento(Detalhes[k])) Julga(Detalhes[k], linhas.back());
    }
    return linhas;
}

} // namespace

// --- rows held packed ---

namespace {

// A member added to a detail or a row is packed and unpacked below too.
static_assert(sizeof(DetalheRetorno) == 648, "DetalheRetorno changed: pack its new members");
static_assert(sizeof(LinhaRetorno) == 912, "LinhaRetorno changed: pack its new members");

// Writes each member it is given after the bytes before; Desempacotador reads them back in the
// same order.
struct Empacotador {
    std::string& b;
    template <class T>
        requires std::is_arithmetic_v<T>
    void operator()(T v) {
        b.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    void operator()(std::string_view t) {
        (*this)(static_cast<std::uint32_t>(t.size()));
        b.append(t);
    }
    void operator()(const std::string& t) { (*this)(std::string_view(t)); }
    void operator()(const std::optional<std::int64_t>& c) {
        (*this)(c.has_value());
        (*this)(c.value_or(0));
    }
    void operator()(const std::array<std::string, 5>& a) {
        for (const std::string& t : a) (*this)(t);
    }
    void operator()(const db::Value& v) {
        b.push_back(static_cast<char>(v.kind()));
        std::visit(
            [&](const auto& x) {
                using X = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<X, db::Bytes>)
                    (*this)(std::string_view(reinterpret_cast<const char*>(x.data()), x.size()));
                else if constexpr (std::is_same_v<X, db::DateTime>)
                    (*this)(x.serial());
                else if constexpr (!std::is_same_v<X, std::monostate>)
                    (*this)(x);
            },
            v.variant());
    }
};

struct Desempacotador {
    const char* p;
    template <class T>
        requires std::is_arithmetic_v<T>
    void operator()(T& v) {
        std::memcpy(&v, p, sizeof v);
        p += sizeof v;
    }
    template <class T>
    T bruto() {
        T v;
        (*this)(v);
        return v;
    }
    std::string_view texto() {
        const auto n = bruto<std::uint32_t>();
        const std::string_view t(p, n);
        p += n;
        return t;
    }
    void pulaTexto() { p += bruto<std::uint32_t>(); }
    void operator()(std::string& t) { t = texto(); }
    void operator()(std::optional<std::int64_t>& c) {
        const bool tem = bruto<bool>();
        const auto v = bruto<std::int64_t>();
        c = tem ? std::optional<std::int64_t>(v) : std::nullopt;
    }
    void operator()(std::array<std::string, 5>& a) {
        for (std::string& t : a) (*this)(t);
    }
    void operator()(db::Value& v) {
        switch (static_cast<db::Value::Kind>(*p++)) {
        case db::Value::Kind::Null: v = {}; return;
        case db::Value::Kind::Bool: v = bruto<bool>(); return;
        case db::Value::Kind::Int: v = static_cast<long long>(bruto<std::int64_t>()); return;
        case db::Value::Kind::Float: v = bruto<double>(); return;
        case db::Value::Kind::DateTime: v = db::DateTime(bruto<double>()); return;
        case db::Value::Kind::Text: v = texto(); return;
        case db::Value::Kind::Bytes: {
            const std::string_view t = texto();
            v = db::Bytes(t.begin(), t.end());
            return;
        }
        }
    }
};

// Every member of a detail, the key first (read in place by BlocosDetalhesRetorno::chave).
template <class D, class F>
    requires std::is_same_v<std::remove_const_t<D>, DetalheRetorno>
void membros(D& d, F& f) {
    f(d.Chave);
    f(d.Transferencia);
    f(d.Linha);
    f(d.Id);
    f(d.Segmento);
    for (auto* t : {&d.FormaPagamento, &d.TipoServico, &d.CodigoBanco, &d.Banco, &d.Agencia, &d.DigitoAgencia, &d.Conta, &d.DigitoConta,
                    &d.Fornecedor, &d.NumeroPagamento, &d.Valor, &d.ValorDocumento, &d.Vencimento, &d.DataPagamento})
        f(*t);
    f(d.Ocorrencias);
}

// Every member of a row; the line, the item, the count of codes and the codes first (read in
// place by BlocosLinhasRetorno).
template <class L, class F>
    requires std::is_same_v<std::remove_const_t<L>, LinhaRetorno>
void membros(L& r, F& f) {
    f(r.Linha);
    f(r.Item);
    f(r.QtdeOcorrencias);
    f(r.Ocorrencias);
    f(r.Id);
    f(r.Segmento);
    for (auto* v : {&r.Banco, &r.Agencia, &r.DigitoAgencia, &r.ContaCorrente, &r.DigitoContaCorrente, &r.Fornecedor}) f(*v);
    for (auto* t : {&r.NumeroPagamento, &r.CampoTotal, &r.Tipo, &r.NumeroTitulo}) f(*t);
    for (auto* v : {&r.TipoDocumento, &r.ValorDocumento, &r.ValorPagamento, &r.FormaPagamento, &r.CodigoBanco, &r.DataVencimento}) f(*v);
    f(r.IdTituloPagarModalidade);
    f(r.PoeDigitoAgencia);
    f(r.ComSituacao);
    f(r.Situacao);
    f(r.DataPagamento);
    f(r.Agendamento);
}

template <class T>
void empacota(const T& v, std::string& b) {
    Empacotador e{b};
    membros(v, e);
}

template <class T>
void desempacota(const char* p, T& v) {
    Desempacotador l{p};
    membros(v, l);
}

} // namespace

void EmpacotaRetorno(const DetalheRetorno& d, std::string& b) { empacota(d, b); }
void DesempacotaRetorno(const char* p, DetalheRetorno& d) { desempacota(p, d); }
void EmpacotaRetorno(const LinhaRetorno& r, std::string& b) { empacota(r, b); }
void DesempacotaRetorno(const char* p, LinhaRetorno& r) { desempacota(p, r); }

std::pair<std::optional<std::int64_t>, bool> BlocosDetalhesRetorno::chave(std::size_t k) const {
    const char* p = empacotada(k);
    if (!p) return {ultima().Chave, ultima().Transferencia};
    Desempacotador l{p};
    std::pair<std::optional<std::int64_t>, bool> c;
    l(c.first);
    l(c.second);
    return c;
}

std::size_t BlocosDetalhesRetorno::linha(std::size_t k) const {
    const char* p = empacotada(k);
    if (!p) return ultima().Linha;
    Desempacotador l{p};
    std::optional<std::int64_t> chave;
    l(chave);
    l.bruto<bool>();
    return l.bruto<std::size_t>();
}

std::string BlocosDetalhesRetorno::ocorrencia(std::size_t k, int n) const {
    if (n < 0 || n >= 5) return {};
    const char* p = empacotada(k);
    if (!p) return ultima().Ocorrencias[static_cast<std::size_t>(n)];
    Desempacotador l{p};
    std::optional<std::int64_t> chave;
    l(chave);
    l.bruto<bool>();
    l.bruto<std::size_t>();
    l.bruto<int>();
    l.bruto<char>();
    // The fourteen texts before the codes, then the codes before IR<n + 1>.
    for (int i = 0; i < 14 + n; ++i) l.pulaTexto();
    return std::string(l.texto());
}

std::size_t BlocosLinhasRetorno::linha(std::size_t k) const {
    const char* p = empacotada(k);
    return p ? Desempacotador{p}.bruto<std::size_t>() : ultima().Linha;
}

std::string_view BlocosLinhasRetorno::item(std::size_t k) const {
    const char* p = empacotada(k);
    if (!p) return ultima().Item;
    Desempacotador l{p};
    l.bruto<std::size_t>();
    return l.texto();
}

std::string BlocosLinhasRetorno::ocorrencia(std::size_t k, int n) const {
    const char* p = empacotada(k);
    if (!p) {
        const LinhaRetorno& r = ultima();
        return n >= 0 && n < r.QtdeOcorrencias && n < 5 ? r.Ocorrencias[static_cast<std::size_t>(n)] : std::string();
    }
    Desempacotador l{p};
    l.bruto<std::size_t>();
    l.pulaTexto();
    const int qtde = l.bruto<int>();
    if (n < 0 || n >= qtde || n >= 5) return {};
    for (int i = 0; i < n; ++i) l.pulaTexto();
    return std::string(l.texto());
}

std::vector<LinhaRetorno> LinhasCasadas(const std::vector<DetalheRetorno>& Detalhes, VarianteCnab240 Variante,
                                        const std::function<void(const DetalheRetorno&, LinhaRetorno&)>& Julga) {
    return casadas<std::vector<LinhaRetorno>>(Detalhes, Variante, Julga);
}

BlocosLinhasRetorno LinhasCasadasEmBlocos(const std::vector<DetalheRetorno>& Detalhes, VarianteCnab240 Variante,
                                          const std::function<void(const DetalheRetorno&, LinhaRetorno&)>& Julga) {
    return casadas<BlocosLinhasRetorno>(Detalhes, Variante, Julga);
}

BlocosLinhasRetorno LinhasCasadasEmBlocos(BlocosDetalhesRetorno& Detalhes, VarianteCnab240 Variante,
                                          const std::function<void(const DetalheRetorno&, LinhaRetorno&)>& Julga) {
    return casadas<BlocosLinhasRetorno>(Detalhes, Variante, Julga);
}

namespace {

// A row as Q_Retorno takes it: every column the reading gives is set, an empty one to null,
// whatever the host's new row holds; an agency check digit the variant does not read and the
// occurrence codes past the variant's count are left as inserted, and a row without a situation
// leaves the situation, its date and the scheduling mark. A row given as not const gives its values
// over.
// Destino: a row (LinhaQRetorno) or the fill itself (ColunasNoFill), with poe(column, value).
template <class R, class Destino>
    requires std::is_same_v<std::remove_const_t<R>, LinhaRetorno>
void poeColunasCnab240(R& r, Destino& l) {
    using C = LinhaQRetorno;
    l.poe(C::ID, r.Id)
        .poe(C::FORNECEDOR, std::move(r.Fornecedor))
        .poe(C::BANCO, std::move(r.Banco))
        .poe(C::NUMERO_PAGAMENTO, std::move(r.NumeroPagamento))
        .poe(C::VALOR_DOCUMENTO, std::move(r.ValorDocumento))
        .poe(C::VALOR_PAGAMENTO, std::move(r.ValorPagamento))
        .poe(C::AGENCIA, std::move(r.Agencia))
        .poe(C::DIGITO_CONTA_CORRENTE, std::move(r.DigitoContaCorrente))
        .poe(C::CONTA_CORRENTE, std::move(r.ContaCorrente))
        .poe(C::CAMPO_TOTAL, std::move(r.CampoTotal))
        .poe(C::TIPO, std::move(r.Tipo))
        .poe(C::TIPO_DOCUMENTO, std::move(r.TipoDocumento))
        .poe(C::FORMA_PAGAMENTO, std::move(r.FormaPagamento))
        .poe(C::NUMERO_TITULO, std::move(r.NumeroTitulo))
        .poe(C::ID_TITULO_PAGAR_MODALIDADE, r.IdTituloPagarModalidade)
        .poe(C::DATA_VENCIMENTO, std::move(r.DataVencimento))
        .poe(C::CODIGO_BANCO, std::move(r.CodigoBanco));
    if (r.PoeDigitoAgencia) l.poe(C::DIGITO_AGENCIA, std::move(r.DigitoAgencia));
    for (int k = 0; k < r.QtdeOcorrencias && k < 5; ++k)
        l.poe(static_cast<C::Coluna>(C::IR1 + k), std::move(r.Ocorrencias[static_cast<std::size_t>(k)]));
    if (r.ComSituacao)
        l.poe(C::SITUACAO, std::move(r.Situacao)).poe(C::AGENDAMENTO, r.Agendamento).poe(C::DATA_PAGAMENTO, std::move(r.DataPagamento));
}

template <class R>
    requires std::is_same_v<std::remove_const_t<R>, LinhaRetorno>
void colunasCnab240(R& r, LinhaQRetorno& l) {
    l.Valores.fill(std::nullopt);
    l.Linha = r.Linha;
    l.Item = std::move(r.Item);
    poeColunasCnab240(r, l);
}

// The columns of a row set straight on the fill, each on its field.
struct ColunasNoFill {
    db::RowFill& fill;
    const std::array<int, LinhaQRetorno::QUANTIDADE>& campos;
    ColunasNoFill& poe(LinhaQRetorno::Coluna c, db::Value v) {
        fill.set(campos[static_cast<std::size_t>(c)], std::move(v));
        return *this;
    }
};

// The matched rows as PoeLinhasRetorno takes them: each row's columns laid when it is posted. Rows
// held in blocks are let go behind the posting (PoeLinhasRetorno builds the rows last, in order).
template <class Linhas>
class FonteCnab240 : public FonteLinhasRetorno {
public:
    explicit FonteCnab240(Linhas& linhas) : linhas_(linhas) {}
    static constexpr bool kEmpacotadas = std::is_same_v<Linhas, BlocosLinhasRetorno>;
    std::size_t Quantas() const override { return linhas_.size(); }
    std::size_t Linha(std::size_t k) const override {
        if constexpr (kEmpacotadas) return linhas_.linha(k);
        return linhas_[k].Linha;
    }
    std::string_view Item(std::size_t k) const override {
        if constexpr (kEmpacotadas) return linhas_.item(k);
        return linhas_[k].Item;
    }
    std::string Numero(std::size_t k) const override { return linhas_[k].NumeroPagamento; }
    std::string Ocorrencia(std::size_t k, int n) const override {
        if constexpr (kEmpacotadas) return linhas_.ocorrencia(k, n);
        return n < linhas_[k].QtdeOcorrencias && n < 5 ? linhas_[k].Ocorrencias[static_cast<std::size_t>(n)] : std::string();
    }
    const LinhaQRetorno& Monta(std::size_t k, LinhaQRetorno& buffer) const override {
        if constexpr (std::is_same_v<Linhas, BlocosLinhasRetorno>) linhas_.soltaAntes(k);
        colunasCnab240(linhas_[k], buffer);
        return buffer;
    }

private:
    Linhas& linhas_;
};

OcorrenciasRetorno ocorrenciasCnab240(VarianteCnab240 Variante, const db::Value& CodigoBanco,
                                      std::vector<std::string_view> Proprias) {
    OcorrenciasRetorno ocorrencias;
    ocorrencias.Etiqueta = etiquetaCasamentoRetorno(Variante);
    ocorrencias.CodigoBanco = CodigoBanco.isNull() ? 0 : static_cast<int>(CodigoBanco.toDouble());
    ocorrencias.Proprias = std::move(Proprias);
    ocorrencias.Codigos = Variante == VarianteCnab240::Hsbc ? 1 : 5;
    return ocorrencias;
}

template <class Linhas>
void posta(TF_Processar_Retorno& Tela, Linhas& L, VarianteCnab240 Variante, std::vector<std::string_view> Proprias) {
    PoeLinhasRetorno(Tela, FonteCnab240<Linhas>(L),
                     ocorrenciasCnab240(Variante, L.empty() ? db::Value() : L.front().CodigoBanco, std::move(Proprias)));
}

// The matched details of a file, each row built from its line as it is posted (no detail and no
// row is kept): the selection keeps of each detail its line, place and lot, the lookup its match;
// the codes are read from the line. Every matched row is built, those left out as repeated too
// (their refusals hold as when every row is built first), in file order. The file must outlive
// the source.
class FonteArquivoCnab240 : public FonteLinhasRetorno {
public:
    FonteArquivoCnab240(const records::ArquivoLido& arquivo, VarianteCnab240 variante)
        : arquivo_(arquivo), variante_(variante) {
        ChavesRetorno chaves;
        std::vector<Selecionado> selecionados;
        selecionados.reserve(arquivo.quantidade());
        percorreDetalhes(arquivo, variante,
                         [&](std::size_t l, std::string_view linha, int id, const std::string& forma, const std::string& servico) {
                             if (lotes_.empty() || lotes_.back().first != forma || lotes_.back().second != servico)
                                 lotes_.emplace_back(forma, servico);
                             leDetalhe(linha, l, id, forma, servico, variante, lido_, false);
                             selecionados.push_back({l, id, static_cast<std::uint32_t>(lotes_.size() - 1), lido_.Chave,
                                                     lido_.Transferencia});
                             if (lido_.Chave) (lido_.Transferencia ? chaves.Transferencias : chaves.Itens).push_back(*lido_.Chave);
                         });
        const CasamentoRetorno casamento = CasaChavesRetorno(etiquetaCasamentoRetorno(variante), chaves);
        for (const Selecionado& s : selecionados) {
            const ItemCasado* c = s.transferencia ? casamento.transferencia(s.chave) : casamento.item(s.chave);
            if (!c) continue;
            casados_.push_back({s, *c});
            inicioItem_.push_back(static_cast<std::uint32_t>(itens_.size()));
            itens_ += s.transferencia ? 'T' : 'D';
            itens_ += std::to_string(*s.chave);
        }
        inicioItem_.push_back(static_cast<std::uint32_t>(itens_.size()));
        // The first row tells the file's bank for the codes.
        if (!casados_.empty()) CodigoBanco = MontaLinha(detalhe(0), casados_[0].item, variante_).CodigoBanco;
    }
    db::Value CodigoBanco;
    std::size_t Quantas() const override { return casados_.size(); }
    std::size_t Linha(std::size_t k) const override { return casados_[k].detalhe.linha; }
    std::string_view Item(std::size_t k) const override {
        return std::string_view(itens_).substr(inicioItem_[k], inicioItem_[k + 1] - inicioItem_[k]);
    }
    std::string Numero(std::size_t k) const override { return detalhe(k).NumeroPagamento; }
    std::string Ocorrencia(std::size_t k, int n) const override {
        if (n < 0 || n >= (variante_ == VarianteCnab240::Hsbc ? 1 : 5)) return {};
        return campoRetorno(arquivo_.bytes(casados_[k].detalhe.linha), {231 + 2 * n, 232 + 2 * n});
    }
    const LinhaQRetorno& Monta(std::size_t k, LinhaQRetorno& buffer) const override {
        for (; proxima_ < k; ++proxima_) monta(proxima_);  // left out: built for their refusals only
        LinhaRetorno r = monta(k);
        colunasCnab240(r, buffer);
        proxima_ = k + 1;
        return buffer;
    }
    void Preenche(std::size_t k, db::RowFill& fill, const std::array<int, LinhaQRetorno::QUANTIDADE>& campos,
                  LinhaQRetorno&) const override {
        for (; proxima_ < k; ++proxima_) monta(proxima_);  // left out: built for their refusals only
        LinhaRetorno r = monta(k);
        ColunasNoFill destino{fill, campos};
        poeColunasCnab240(r, destino);
        proxima_ = k + 1;
    }
    void Conclui() const override {
        for (; proxima_ < casados_.size(); ++proxima_) monta(proxima_);
    }

private:
    struct Selecionado {
        std::size_t linha;
        int id;
        std::uint32_t lote;  // in lotes_
        std::optional<std::int64_t> chave;
        bool transferencia;
    };
    struct Casado {
        Selecionado detalhe;
        ItemCasado item;
    };
    // The detail of matched row k, read whole from its line into lido_ (valid until the next).
    const DetalheRetorno& detalhe(std::size_t k) const {
        const Selecionado& s = casados_[k].detalhe;
        const auto& [forma, servico] = lotes_[s.lote];
        leDetalhe(arquivo_.bytes(s.linha), s.linha, s.id, forma, servico, variante_, lido_);
        return lido_;
    }
    LinhaRetorno monta(std::size_t k) const { return MontaLinha(detalhe(k), casados_[k].item, variante_); }

    const records::ArquivoLido& arquivo_;
    VarianteCnab240 variante_;
    std::vector<std::pair<std::string, std::string>> lotes_;  // form and service type of each lot
    // Of each matched detail: where it is and its match; where its item starts in itens_ (the
    // items one after the other; the views given last as long as the source).
    std::vector<Casado> casados_;
    std::vector<std::uint32_t> inicioItem_;
    std::string itens_;
    mutable DetalheRetorno lido_;
    mutable std::size_t proxima_ = 0;
};

} // namespace

void PostaLinhas(TF_Processar_Retorno& Tela, const std::vector<LinhaRetorno>& Linhas, VarianteCnab240 Variante,
                 std::vector<std::string_view> Proprias) {
    posta(Tela, Linhas, Variante, std::move(Proprias));
}

void PostaLinhas(TF_Processar_Retorno& Tela, BlocosLinhasRetorno& Linhas, VarianteCnab240 Variante,
                 std::vector<std::string_view> Proprias) {
    posta(Tela, Linhas, Variante, std::move(Proprias));
}

void LeRetornoCnab240(TF_Processar_Retorno& Tela, VarianteCnab240 Variante, std::string_view Banco) {
    EsvaziaRetorno(Tela);

    // The file is read and matched before the first row is posted; each row is built from its
    // line as it is posted (the situation of these variants is MontaLinha's). A row refused
    // half-way leaves Q_Retorno empty (PoeLinhasRetorno).
    const records::ArquivoLido arquivo(Tela.Edit2());
    ConfereArquivoRetorno(arquivo, FormaCnab240(Variante, Banco));
    Tela.ConfirmacaoAgendamento = 0;
    Tela.setLabel8("Confirmação de Pagamentos");
    const FonteArquivoCnab240 fonte(arquivo, Variante);
    PoeLinhasRetorno(Tela, fonte, ocorrenciasCnab240(Variante, fonte.CodigoBanco, {"00", "BD"}));
    Tela.setB_ProcessaEnabled(true);
}

} // namespace orbek::retorno
