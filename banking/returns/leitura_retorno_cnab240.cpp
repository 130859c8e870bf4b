#include "banking/returns/leitura_retorno_cnab240.h"

#include "frame/rotinas.h"
#include "platform/db/db.h"
#include "platform/db/errors.h"
#include "platform/records/encoding.h"

#include <algorithm>
#include <unordered_map>

namespace orbek::retorno {

namespace {

// Positions inicio..fim (1-based, inclusive); {0, 0} where the segment has no such field.
struct PosRetorno {
    int inicio = 0, fim = 0;
};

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

// The bytes of positions inicio..fim of a line, shorter where the line ends first.
std::string_view trechoRetorno(std::string_view linha, PosRetorno p) {
    if (p.inicio <= 0 || static_cast<std::size_t>(p.inicio) > linha.size()) return {};
    return linha.substr(static_cast<std::size_t>(p.inicio - 1), static_cast<std::size_t>(p.fim - p.inicio + 1));
}

// A field trimmed of blanks at both ends, as UTF-8 text.
std::string campoRetorno(std::string_view linha, PosRetorno p) {
    std::string_view bytes = trechoRetorno(linha, p);
    const std::size_t ini = bytes.find_first_not_of(' ');
    if (ini == std::string_view::npos) return {};
    bytes = bytes.substr(ini, bytes.find_last_not_of(' ') - ini + 1);
    if (utf8::somenteAscii(bytes)) return std::string(bytes);
    return AparaTexto(records::deWindows1252(bytes));
}

bool soDigitosRetorno(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Digits as a key; nothing when the number is beyond the keys a double precision column holds
// exactly (2^53): such a number can match no item.
std::optional<std::int64_t> chaveDosDigitos(std::string_view digitos) {
    std::size_t i = digitos.find_first_not_of('0');
    if (i == std::string_view::npos) return 0;
    digitos.remove_prefix(i);
    if (digitos.size() > 16) return std::nullopt;
    std::int64_t v = 0;
    for (char c : digitos) v = v * 10 + (c - '0');
    if (v > (std::int64_t{1} << 53)) return std::nullopt;
    return v;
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
        case VarianteCnab240::Itau:
            d.NumeroPagamento = std::string(resto);
            if (soDigitosRetorno(resto)) d.Chave = chaveDosDigitos(resto);
            break;
        case VarianteCnab240::Hsbc:
            // The file carries the key without its kind: the lot tells a transfer (service type
            // "50") from a payment, and the key must be a number.
            d.Transferencia = d.TipoServico == "50";
            d.NumeroPagamento = campo;
            d.Chave.reset();
            if (soDigitosRetorno(campo)) d.Chave = chaveDosDigitos(campo);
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

// The number a number column takes from a text: nothing for an empty text; a text that is not a
// number is refused naming the line and the column.
db::Value numeroRetorno(const DetalheRetorno& d, const std::string& texto, const char* coluna) {
    if (texto.empty()) return {};
    if (texto.size() <= 15 && soDigitosRetorno(texto)) {
        std::int64_t v = 0;
        for (char c : texto) v = v * 10 + (c - '0');
        return static_cast<double>(v);
    }
    if (const auto v = db::parseFloat(texto)) return *v;
    RecusaLinhaRetorno(d.Linha, "\"" + texto + "\" não é um número (" + coluna + ")");
}

std::string textoNumeroRetorno(double v) {
    // Whole numbers (codes, accounts, keys) written directly; the same text formatFloat gives.
    if (v == static_cast<double>(static_cast<std::int64_t>(v)) && v > -1e15 && v < 1e15)
        return std::to_string(static_cast<std::int64_t>(v));
    return db::formatFloat(v);
}
std::string textoNumeroRetorno(const db::Value& v) { return v.isNull() ? std::string() : textoNumeroRetorno(v.toDouble()); }

// The first n characters of a UTF-8 text (the row's column cuts a longer text so).
std::string primeirosRetorno(const std::string& texto, std::size_t n) {
    if (utf8::somenteAscii(texto)) return texto.substr(0, n);
    const std::u32string t = utf8::decodifica(texto);
    return t.size() <= n ? texto : utf8::codifica(std::u32string_view(t).substr(0, n));
}

bool bissextoRetorno(int a) { return (a % 4 == 0 && a % 100 != 0) || a % 400 == 0; }

const std::string& sqlCasaDetalhesRetorno(VarianteCnab240 variante) {
    auto texto = [](const char* etiqueta) {
        return std::string("select ") + etiqueta +
               " 'D' tipo, i.sequencial_item_pagamento chave, i.sequencial_titulo_pagar,\n"
               "       i.id_titulo_pagar_modalidade\n"
               "  from unnest(:ITENS::double precision[]) k(chave)\n"
               "  join orbek_fin.item_pagamento_eletronico i on i.sequencial_item_pagamento = k.chave\n"
               " where i.retorno is null or i.retorno <> 'O'\n"
               "union all\n"
               "select 'T', t.id_item_pagamento_transf, t.id_item_pagamento_transf, 0\n"
               "  from unnest(:TRANSFERENCIAS::double precision[]) k(chave)\n"
               "  join orbek_fin.item_pagamento_transferencia t on t.id_item_pagamento_transf = k.chave\n"
               " where t.retorno is null or t.retorno <> 'O'";
    };
    static const std::string generica = texto("/*PRG #8027*/"), real = texto("/*PRG #7967*/"),
                             hsbc = texto("/*PRG# 7328*/"), itau = texto("/*PRG# 7327*/"), santander = texto("");
    switch (variante) {
        case VarianteCnab240::Real: return real;
        case VarianteCnab240::Hsbc: return hsbc;
        case VarianteCnab240::Itau: return itau;
        case VarianteCnab240::Santander: return santander;
        default: return generica;
    }
}

std::string listaChavesRetorno(const std::vector<std::int64_t>& chaves) {
    std::string s = "{";
    for (std::size_t i = 0; i < chaves.size(); ++i) {
        if (i) s += ',';
        s += std::to_string(chaves[i]);
    }
    return s + "}";
}

} // namespace

std::optional<db::DateTime> DataDDMMAAAA(std::string_view t) {
    if (t.size() != 8 || !soDigitosRetorno(t)) return std::nullopt;
    const int dia = (t[0] - '0') * 10 + (t[1] - '0');
    const int mes = (t[2] - '0') * 10 + (t[3] - '0');
    const int ano = (t[4] - '0') * 1000 + (t[5] - '0') * 100 + (t[6] - '0') * 10 + (t[7] - '0');
    static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (ano < 1 || mes < 1 || mes > 12 || dia < 1) return std::nullopt;
    if (dia > dias[mes - 1] + (mes == 2 && bissextoRetorno(ano) ? 1 : 0)) return std::nullopt;
    return db::DateTime::fromDate(ano, mes, dia);
}

std::vector<DetalheRetorno> SelecionaDetalhes(const records::ArquivoLido& Arquivo, VarianteCnab240 Variante) {
    std::vector<DetalheRetorno> detalhes;
    detalhes.reserve(Arquivo.quantidade());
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
        const std::string tipo = campoRetorno(linha, {8, 8});
        if (tipo == "1") {
            forma = campoRetorno(linha, {12, 13});
            servico = campoRetorno(linha, {10, 11});
            continue;
        }
        if (tipo != "3") continue;
        const std::string segmento = campoRetorno(linha, {14, 14});
        if (segmento.size() != 1 || segmentos.find(segmento[0]) == std::string_view::npos) continue;
        if (segmento[0] == 'J' && ehComplementoJ52Retorno(linha, Variante)) continue;

        DetalheRetorno d;
        d.Linha = l;
        d.Id = static_cast<int>(++i);
        d.Segmento = segmento[0];
        d.FormaPagamento = forma;
        d.TipoServico = servico;
        d.CodigoBanco = campoRetorno(linha, {1, 3});
        const LeiauteSegmentoRetorno& p = leiauteSegmentoRetorno(d.Segmento, Variante);
        if (Variante == VarianteCnab240::Hsbc && servico == "50") {
            // A transfer lot: the key is 74-89 whatever the segment; the row shows the segment's own.
            poeChaveRetorno(d, campoRetorno(linha, {74, 89}), Variante);
            d.NumeroPagamento = campoRetorno(linha, p.chave);
        } else {
            poeChaveRetorno(d, campoRetorno(linha, p.chave), Variante);
        }
        d.Fornecedor = campoRetorno(linha, p.fornecedor);
        d.Banco = campoRetorno(linha, p.banco);
        d.Agencia = campoRetorno(linha, p.agencia);
        d.DigitoAgencia = campoRetorno(linha, p.digitoAgencia);
        d.Conta = campoRetorno(linha, p.conta);
        d.DigitoConta = campoRetorno(linha, p.digitoConta);
        d.Valor = campoRetorno(linha, p.valor);
        d.ValorDocumento = p.valorDocumento.inicio ? campoRetorno(linha, p.valorDocumento) : d.Valor;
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
    std::vector<std::int64_t> itens, transferencias;
    for (const auto& d : Detalhes)
        if (d.Chave) (d.Transferencia ? transferencias : itens).push_back(*d.Chave);
    if (itens.empty() && transferencias.empty()) return casados;

    db::Query q;
    q.SQL().setText(sqlCasaDetalhesRetorno(Variante));
    q.ParamByName("ITENS").setAsString(listaChavesRetorno(itens));
    q.ParamByName("TRANSFERENCIAS").setAsString(listaChavesRetorno(transferencias));
    q.Open();
    std::unordered_map<std::int64_t, ItemCasado> porItem, porTransferencia;
    porItem.reserve(itens.size());
    db::Field& tipo = q.FieldByName("TIPO");
    db::Field& chave = q.FieldByName("CHAVE");
    db::Field& titulo = q.FieldByName("SEQUENCIAL_TITULO_PAGAR");
    db::Field& modalidade = q.FieldByName("ID_TITULO_PAGAR_MODALIDADE");
    for (q.First(); !q.Eof(); q.Next()) {
        auto& destino = tipo.asString() == "T" ? porTransferencia : porItem;
        destino[static_cast<std::int64_t>(chave.asFloat())] = ItemCasado{titulo.asFloat(), modalidade.asFloat()};
    }
    q.Close();
    for (std::size_t k = 0; k < Detalhes.size(); ++k) {
        const DetalheRetorno& d = Detalhes[k];
        if (!d.Chave) continue;
        const auto& origem = d.Transferencia ? porTransferencia : porItem;
        if (const auto it = origem.find(*d.Chave); it != origem.end()) casados[k] = it->second;
    }
    return casados;
}

namespace {

// Whole cents of an amount field, refused naming the line when it is not digits.
double valorRetorno(const DetalheRetorno& d, const std::string& valor) {
    if (!soDigitosRetorno(valor)) RecusaLinhaRetorno(d.Linha, "o valor \"" + valor + "\" não é um número");
    std::int64_t centavos = 0;
    for (char c : std::string_view(valor).substr(valor.size() > 18 ? valor.size() - 18 : 0)) centavos = centavos * 10 + (c - '0');
    // Whole cents, divided once.
    return static_cast<double>(centavos) / 100.0;
}

} // namespace

void RecusaLinhaRetorno(std::size_t Linha, const std::string& Motivo) {
    throw Refusal("Linha " + std::to_string(Linha) + " do arquivo retorno: " + Motivo +
                      ". Nenhum pagamento do arquivo foi carregado.",
                  Refusal::Kind::Error);
}

std::string CampoRetorno(std::string_view Linha, int Inicio, int Fim) { return campoRetorno(Linha, {Inicio, Fim}); }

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
    const auto data = DataDDMMAAAA(d.DataPagamento);
    if (!data) RecusaLinhaRetorno(d.Linha, "a data de pagamento \"" + d.DataPagamento + "\" não é uma data válida");
    r.Situacao = "OK";
    r.DataPagamento = *data;
    r.Agendamento = Agendamento;
}

LinhaRetorno MontaLinha(const DetalheRetorno& d, const ItemCasado& item, VarianteCnab240 Variante) {
    LinhaRetorno r;
    r.Id = d.Id;
    r.Segmento = d.Segmento;
    r.Fornecedor = d.Fornecedor.empty() ? db::Value() : db::Value(d.Fornecedor);
    r.Banco = numeroRetorno(d, d.Banco, "BANCO");
    r.NumeroPagamento = d.NumeroPagamento;
    r.ValorPagamento = valorRetorno(d, d.Valor);
    r.ValorDocumento = d.ValorDocumento == d.Valor ? r.ValorPagamento : db::Value(valorRetorno(d, d.ValorDocumento));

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

std::vector<LinhaRetorno> LinhasCasadas(const std::vector<DetalheRetorno>& Detalhes, VarianteCnab240 Variante,
                                        const std::function<void(const DetalheRetorno&, LinhaRetorno&)>& Julga) {
    const std::vector<std::optional<ItemCasado>> casados = CasaDetalhes(Detalhes, Variante);
    std::vector<LinhaRetorno> linhas;
    for (std::size_t k = 0; k < Detalhes.size(); ++k) {
        if (!casados[k]) continue;
        linhas.push_back(MontaLinha(Detalhes[k], *casados[k], Variante));
        if (!SemDataPagamento(Detalhes[k])) Julga(Detalhes[k], linhas.back());
    }
    return linhas;
}

void EsvaziaRetorno(TF_Processar_Retorno& Tela) {
    db::Query& Q = Tela.Q_Retorno();
    Q.Close();
    Q.Open();
    if (!Q.IsEmpty()) Q.Delete();
    Tela.setB_ProcessaEnabled(false);
}

void PostaLinhas(TF_Processar_Retorno& Tela, const std::vector<LinhaRetorno>& linhas) {
    db::Query& Q = Tela.Q_Retorno();
    struct Campos {
        db::Field *id, *banco, *agencia, *digitoAgencia, *conta, *digitoConta, *fornecedor, *numero, *valorDoc, *valorPag,
            *campoTotal, *tipo, *tipoDoc, *forma, *ir[5], *titulo, *modalidade, *vencimento, *situacao, *pagamento,
            *agendamento, *codigoBanco;
    } f{};
    f.id = &Q.FieldByName("ID");
    f.banco = &Q.FieldByName("BANCO");
    f.agencia = &Q.FieldByName("AGENCIA");
    f.digitoAgencia = &Q.FieldByName("DIGITO_AGENCIA");
    f.conta = &Q.FieldByName("CONTA_CORRENTE");
    f.digitoConta = &Q.FieldByName("DIGITO_CONTA_CORRENTE");
    f.fornecedor = &Q.FieldByName("FORNECEDOR");
    f.numero = &Q.FieldByName("NUMERO_PAGAMENTO");
    f.valorDoc = &Q.FieldByName("VALOR_DOCUMENTO");
    f.valorPag = &Q.FieldByName("VALOR_PAGAMENTO");
    f.campoTotal = &Q.FieldByName("CAMPO_TOTAL");
    f.tipo = &Q.FieldByName("TIPO");
    f.tipoDoc = &Q.FieldByName("TIPO_DOCUMENTO");
    f.forma = &Q.FieldByName("FORMA_PAGAMENTO");
    for (int k = 0; k < 5; ++k) f.ir[k] = &Q.FieldByName("IR" + std::to_string(k + 1));
    f.titulo = &Q.FieldByName("NUMERO_TITULO");
    f.modalidade = &Q.FieldByName("ID_TITULO_PAGAR_MODALIDADE");
    f.vencimento = &Q.FieldByName("DATA_VENCIMENTO");
    f.situacao = &Q.FieldByName("SITUACAO");
    f.pagamento = &Q.FieldByName("DATA_PAGAMENTO");
    f.agendamento = &Q.FieldByName("AGENDAMENTO");
    f.codigoBanco = &Q.FieldByName("CODIGO_BANCO");

    Q.DisableControls();
    try {
        // Every column the reading gives is set, an empty one to null, whatever the host's new row holds.
        auto poe = [](db::Field* campo, const db::Value& v) { campo->setValue(v); };
        for (const LinhaRetorno& r : linhas) {
            Q.Append();
            f.id->setAsInteger(r.Id);
            poe(f.fornecedor, r.Fornecedor);
            poe(f.banco, r.Banco);
            f.numero->setAsString(r.NumeroPagamento);
            poe(f.valorDoc, r.ValorDocumento);
            poe(f.valorPag, r.ValorPagamento);
            poe(f.agencia, r.Agencia);
            poe(f.digitoConta, r.DigitoContaCorrente);
            poe(f.conta, r.ContaCorrente);
            if (r.PoeDigitoAgencia) poe(f.digitoAgencia, r.DigitoAgencia);
            f.campoTotal->setAsString(r.CampoTotal);
            f.tipo->setAsString(r.Tipo);
            poe(f.tipoDoc, r.TipoDocumento);
            poe(f.forma, r.FormaPagamento);
            for (int k = 0; k < r.QtdeOcorrencias && k < 5; ++k)
                f.ir[k]->setAsString(r.Ocorrencias[static_cast<std::size_t>(k)]);
            f.titulo->setAsString(r.NumeroTitulo);
            f.modalidade->setAsFloat(r.IdTituloPagarModalidade);
            poe(f.vencimento, r.DataVencimento);
            if (r.ComSituacao) {
                f.situacao->setAsString(r.Situacao);
                f.agendamento->setAsInteger(r.Agendamento);
                poe(f.pagamento, r.DataPagamento);
            }
            poe(f.codigoBanco, r.CodigoBanco);
            Q.Post();
        }
    } catch (...) {
        // Half a file is never left for processing.
        if (Q.State() != db::DataSetState::Browse) Q.Cancel();
        Q.Close();
        Q.Open();
        if (!Q.IsEmpty()) Q.Delete();
        Q.EnableControls();
        throw;
    }
    Q.EnableControls();
    Q.First();
}

void LeRetornoCnab240(TF_Processar_Retorno& Tela, VarianteCnab240 Variante) {
    EsvaziaRetorno(Tela);

    const records::ArquivoLido arquivo(Tela.Edit2());
    Tela.ConfirmacaoAgendamento = 0;
    Tela.setLabel8("Confirmação de Pagamentos");

    // Everything is read, matched and converted before the first row is posted.
    // The situation of these variants is MontaLinha's.
    PostaLinhas(Tela, LinhasCasadas(SelecionaDetalhes(arquivo, Variante), Variante,
                                    [](const DetalheRetorno&, LinhaRetorno&) {}));
    Tela.setB_ProcessaEnabled(true);
}

} // namespace orbek::retorno
