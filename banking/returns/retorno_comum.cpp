/*
 * Turns the lines of a bank's return file into rows of the host screen's Q_Retorno, with the parts
 * that differ by bank passed in as data. ConfereArquivoRetorno checks lengths, record kinds and
 * their order against a FormaArquivoRetorno; the field functions then cut and convert positions of
 * a line. CasaChavesRetorno looks up the keys gathered from the file in one query, and
 * PoeLinhasRetorno drops repeated items, names unknown codes and appends the rows. Bad input goes
 * through RecusaLinhaRetorno, which throws with the line number, so a failure while appending
 * leaves no partial file behind.
 */
#include "banking/returns/retorno_comum.h"

#include "frame/rotinas.h"
#include "platform/db/array_literal.h"
#include "platform/db/db.h"
#include "platform/db/errors.h"
#include "platform/db/row_fill.h"
#include "platform/records/encoding.h"
#include "platform/ui/messages.h"

#include <algorithm>
#include <cmath>

namespace orbek::retorno {

// Positions are 1-based and inclusive, as bank layouts print them: {3, 5} of "ABCDEFG" gives
// "CDE". An end past the line is clipped by substr, while a start past it, or a start of 0, gives
// an empty view. The result points into the line and must not outlive it.
std::string_view trechoRetorno(std::string_view linha, PosRetorno p) {
    // Positions given backwards name no bytes (not the rest of the line).
    if (p.inicio <= 0 || p.fim < p.inicio || static_cast<std::size_t>(p.inicio) > linha.size()) return {};
    return linha.substr(static_cast<std::size_t>(p.inicio - 1), static_cast<std::size_t>(p.fim - p.inicio + 1));
}

// Strips blanks on both sides and nothing else, so zeros used as padding stay. A field made only
// of blanks comes back empty.
std::string_view trechoAparadoRetorno(std::string_view linha, PosRetorno p) {
    const std::string_view bytes = trechoRetorno(linha, p);
    const std::size_t ini = bytes.find_first_not_of(' ');
    if (ini == std::string_view::npos) return {};
    return bytes.substr(ini, bytes.find_last_not_of(' ') - ini + 1);
}

std::string campoRetorno(std::string_view linha, PosRetorno p) {
    const std::string_view bytes = trechoAparadoRetorno(linha, p);
    if (bytes.empty()) return {};
    // ASCII bytes are the same in Windows-1252 and UTF-8, so the usual field is copied without
    // decoding.
    if (utf8::somenteAscii(bytes)) return std::string(bytes);
    return AparaTexto(records::deWindows1252(bytes));
}

// Same result as the returning overload, but written into a string the caller can reuse from line
// to line, which spares an allocation per field.
void campoRetorno(std::string_view linha, PosRetorno p, std::string& destino) {
    const std::string_view bytes = trechoAparadoRetorno(linha, p);
    if (utf8::somenteAscii(bytes))
        destino.assign(bytes);
    else
        destino = AparaTexto(records::deWindows1252(bytes));
}

// Accepts only the characters 0 to 9. An empty text, a sign, a blank or a decimal point gives
// false, so callers may do digit arithmetic on whatever passes.
bool soDigitosRetorno(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Expects digits only and does not check it; ChaveNumerica is the entry that does. Leading zeros
// are dropped first, so "0000000123" gives 123, and an empty or all-zero text gives 0.
std::optional<std::int64_t> chaveDosDigitos(std::string_view digitos) {
    std::size_t i = digitos.find_first_not_of('0');
    if (i == std::string_view::npos) return 0;
    digitos.remove_prefix(i);
    // With at most 16 significant digits the sum below cannot overflow 64 bits.
    if (digitos.size() > 16) return std::nullopt;
    std::int64_t v = 0;
    for (char c : digitos) v = v * 10 + (c - '0');
    // Keys travel to the query as double precision, which holds every whole number only up to 2^53
    // (9007199254740992). A larger key could round onto a neighbour and match another payment, so
    // it counts as no key.
    if (v > (std::int64_t{1} << 53)) return std::nullopt;
    return v;
}

std::optional<std::int64_t> ChaveNumerica(std::string_view texto) {
    if (!soDigitosRetorno(texto)) return std::nullopt;
    return chaveDosDigitos(texto);
}

// Always throws, and callers rely on that: they use the checked value right after the call with no
// return of their own. The motive goes in without a final period, since the text appended here
// brings it.
void RecusaLinhaRetorno(std::size_t linha, const std::string& motivo) {
    throw Refusal("Linha " + std::to_string(linha) + " do arquivo retorno: " + motivo +
                      ". Nenhum pagamento do arquivo foi carregado.",
                  Refusal::Kind::Error);
}

db::Value NumeroColunaRetorno(std::size_t linha, const std::string& texto, const char* coluna) {
    // A blank field becomes a null column, not zero.
    if (texto.empty()) return {};
    // Up to 15 digits are summed directly, as a double holds them exactly; longer texts and those
    // with a sign or decimals go through parseFloat.
    if (texto.size() <= 15 && soDigitosRetorno(texto)) {
        std::int64_t v = 0;
        for (char c : texto) v = v * 10 + (c - '0');
        return static_cast<double>(v);
    }
    // "inf" and "nan" read as numbers but are none a column holds.
    if (const auto v = db::parseFloat(texto); v && std::isfinite(*v)) return *v;
    RecusaLinhaRetorno(linha, "\"" + texto + "\" não é um número (" + coluna + ")");
}

// Reads an amount as whole cents, with no decimal point: "0000012345" is 12345 cents, that is
// 123.45. The sum stays in integers so that no cent is lost to rounding.
std::int64_t CentavosRetorno(std::size_t linha, const std::string& texto, const char* campo) {
    // This also refuses a blank amount, because soDigitosRetorno is false for an empty text.
    if (!soDigitosRetorno(texto)) RecusaLinhaRetorno(linha, std::string(campo) + " \"" + texto + "\" não é um número");
    // Up to 18 digits after the leading zeros fit; more would have to be cut to another amount.
    const std::string_view digitos = std::string_view(texto).substr(std::min(texto.find_first_not_of('0'), texto.size()));
    // Eighteen nines are below the 64-bit limit of about 9.22e18, while nineteen digits may pass
    // it.
    if (digitos.size() > 18)
        RecusaLinhaRetorno(linha, std::string(campo) + " \"" + texto + "\" tem mais dígitos do que um valor pode ter");
    std::int64_t centavos = 0;
    for (char c : digitos) centavos = centavos * 10 + (c - '0');
    return centavos;
}

std::string textoNumeroRetorno(double v) {
    // Whole numbers (codes, accounts, keys) written directly; the same text formatFloat gives.
    // The range first: a cast of a number past the whole numbers of 64 bits is undefined.
    if (v > -1e15 && v < 1e15 && v == std::trunc(v)) return std::to_string(static_cast<std::int64_t>(v));
    return db::formatFloat(v);
}
// A null becomes an empty text, so that it is not mistaken for the number 0.
std::string textoNumeroRetorno(const db::Value& v) { return v.isNull() ? std::string() : textoNumeroRetorno(v.toDouble()); }

// Counts characters, not bytes: cutting UTF-8 at a byte could split an accented letter in two.
// Pure ASCII, where both counts agree, is cut directly.
std::string primeirosRetorno(const std::string& texto, std::size_t n) {
    if (utf8::somenteAscii(texto)) return texto.substr(0, n);
    const std::u32string t = utf8::decodifica(texto);
    return t.size() <= n ? texto : utf8::codifica(std::u32string_view(t).substr(0, n));
}

// Inverse of reading a null as empty text: an empty text is stored as null.
db::Value TextoRetorno(const std::string& texto) { return texto.empty() ? db::Value() : db::Value(texto); }

std::optional<db::DateTime> DataValidaRetorno(int ano, int mes, int dia) {
    static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (ano < 1 || mes < 1 || mes > 12 || dia < 1) return std::nullopt;
    // Gregorian rule: 2024 and 2000 are leap years, 1900 is not, so 29 February 1900 is refused.
    const bool bissexto = (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
    if (dia > dias[mes - 1] + (mes == 2 && bissexto ? 1 : 0)) return std::nullopt;
    return db::DateTime::fromDate(ano, mes, dia);
}

// The format gives the meaning of each digit by its place: D for day, M for month, and other
// letters for year. The parts may come in any order, but text and format must have the same
// length. "050324" with "DDMMAA" gives day 5, month 3 and year 24, then 2024.
std::optional<db::DateTime> DataRetorno(std::string_view t, std::string_view formato) {
    if (t.size() != formato.size() || !soDigitosRetorno(t)) return std::nullopt;
    int dia = 0, mes = 0, ano = 0;
    for (std::size_t k = 0; k < t.size(); ++k) {
        const int d = t[k] - '0';
        switch (formato[k]) {
            case 'D': dia = dia * 10 + d; break;
            case 'M': mes = mes * 10 + d; break;
            default: ano = ano * 10 + d; break;
        }
    }
    // Exactly two year digits mean a year of this century, so "99" is read as 2099, not 1999. A
    // four-digit year is left as it is.
    if (std::count(formato.begin(), formato.end(), 'A') == 2) ano += 2000;
    return DataValidaRetorno(ano, mes, dia);
}

// For dates a row cannot do without: where DataRetorno answers with no value, this refuses the
// file, naming the line. Blanks and zero-filled dates are refused too.
db::DateTime DataPagamentoRetorno(std::size_t linha, const std::string& texto, std::string_view formato) {
    const auto data = DataRetorno(texto, formato);
    if (!data) RecusaLinhaRetorno(linha, "a data de pagamento \"" + texto + "\" não é uma data válida");
    return *data;
}

// ---- The form of the file ----

namespace {

// A byte of a record kind or code as a message shows it.
std::string mostraByteRetorno(char c) {
    // Taken as unsigned, since a plain char may be negative for accented letters; the comparison
    // with 0x20 would then be true for them and the hex index wrong.
    const auto b = static_cast<unsigned char>(c);
    if (b == ' ') return "\"\" (em branco)";
    if (b < 0x20 || b == 0x7F) {
        static const char* const hex = "0123456789ABCDEF";
        // The high and low halves of the byte each give one hex digit: a line feed, value 10,
        // shows as 0x0A.
        return std::string("o byte 0x") + hex[b >> 4] + hex[b & 15];
    }
    return "\"" + records::deWindows1252(std::string_view(&c, 1)) + "\"";
}

// A single control byte is enough to replace the whole excerpt by a fixed phrase, so that the
// message on screen stays readable.
std::string mostraTrechoRetorno(std::string_view bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return "bytes que não são texto";
    return "\"" + records::deWindows1252(bytes) + "\"";
}

std::string posicoesRetorno(PosRetorno p) {
    return p.inicio == p.fim ? "posição " + std::to_string(p.inicio)
                             : "posições " + std::to_string(p.inicio) + "-" + std::to_string(p.fim);
}

// The header and trailer kinds are compared first because they come from the layout; the fixed lot
// kinds have a meaning only where the layout has lots.
const char* nomeTipoRetorno(const FormaArquivoRetorno& f, char tipo) {
    if (tipo == f.Header) return "o header do arquivo";
    if (tipo == f.Trailer) return "o trailer do arquivo";
    if (f.Lotes && tipo == '1') return "o header de lote";
    if (f.Lotes && tipo == '5') return "o trailer de lote";
    if (f.Lotes && tipo == '2') return "um registro inicial do lote";
    if (f.Lotes && tipo == '4') return "um registro final do lote";
    return "um detalhe";
}

// Joins the kinds as a sentence would: for "135" in a layout with lots, the first two are parted
// by a comma and the last follows " ou ".
std::string tiposEsperados(const FormaArquivoRetorno& f, std::string_view tipos) {
    std::string s;
    for (std::size_t k = 0; k < tipos.size(); ++k) {
        if (k) s += k + 1 == tipos.size() ? " ou " : ", ";
        s += "\"" + std::string(1, tipos[k]) + "\" (" + nomeTipoRetorno(f, tipos[k]) + ")";
    }
    return s;
}

[[noreturn]] void recusaTipoRetorno(const FormaArquivoRetorno& f, std::size_t linha, char tipo, std::string_view esperados) {
    RecusaLinhaRetorno(linha, "o tipo de registro (posição " + std::to_string(f.PosicaoTipo) + ") é " +
                                  mostraByteRetorno(tipo) + ", esperado " + tiposEsperados(f, esperados));
}

} // namespace

// Returns true only when the trailer is found on the last line. It returns false for a remittance
// that the layout merely warns about, and the caller must then stop reading; other deviations
// throw. The order of checks matters: the remittance first, then the width of all lines, then the
// contents, because later steps index the header without testing its length.
bool ConfereArquivoRetorno(const records::ArquivoLido& arquivo, const FormaArquivoRetorno& f) {
    const std::size_t n = arquivo.quantidade();
    const std::string esperadoHeader = "esperado o header do arquivo (tipo \"" + std::string(1, f.Header) + "\")";
    if (n == 0) RecusaLinhaRetorno(1, "o arquivo está vazio, " + esperadoHeader);
    const std::string_view header = arquivo.bytes(1);
    // A line too short to have a kind counts as blank. This is needed for the header, whose kind
    // is read before the widths are checked.
    const auto tipoDe = [&](std::string_view linha) {
        return linha.size() >= static_cast<std::size_t>(f.PosicaoTipo) ? linha[static_cast<std::size_t>(f.PosicaoTipo - 1)] : ' ';
    };
    // A remittance is told by its header before its length: another layout's remittance is one too.
    if (f.PosicaoRemessa && tipoDe(header) == f.Header && header.size() >= static_cast<std::size_t>(f.PosicaoRemessa) &&
        header[static_cast<std::size_t>(f.PosicaoRemessa - 1)] == f.Remessa) {
        if (!f.AbortaRemessa) {
            ui::warning(QString::fromUtf8(kAvisoArquivoRemessa));
            return false;
        }
        // Must not come back: the code after it would go on checking a remittance as if it were a
        // return.
        RecusaArquivoRemessa();
    }
    for (std::size_t l = 1; l <= n; ++l) {
        const std::string_view linha = arquivo.bytes(l);
        if (linha.size() == f.Largura) continue;
        std::string motivo = "a linha tem " + std::to_string(linha.size()) + " caracteres, esperados " +
                             std::to_string(f.Largura);
        // In UTF-8 an accented letter takes two bytes. With a width of 240, a line with two such
        // letters has 242 bytes but still 240 characters, which tells a re-encoded file from one
        // that is truly too long.
        if (linha.size() > f.Largura && utf8::comprimento(linha) == f.Largura)
            motivo += " (o arquivo foi gravado em UTF-8; o banco grava um byte por caractere)";
        RecusaLinhaRetorno(l, motivo);
    }
    if (tipoDe(header) != f.Header) recusaTipoRetorno(f, 1, tipoDe(header), std::string_view(&f.Header, 1));
    // A Retorno of zero turns this check off for layouts whose header has no such code to compare.
    if (f.PosicaoRemessa && f.Retorno) {
        const char codigo = header[static_cast<std::size_t>(f.PosicaoRemessa - 1)];
        if (codigo != f.Retorno)
            RecusaLinhaRetorno(1, "o código de remessa ou retorno (posição " + std::to_string(f.PosicaoRemessa) + ") é " +
                                      mostraByteRetorno(codigo) + ", esperado \"" + std::string(1, f.Retorno) +
                                      "\" (arquivo retorno)");
    }
    // A start of 0 means the layout has no bank position; the view is then empty and the
    // comparison with the expected bank is skipped.
    const std::string_view banco = f.PosicaoBanco.inicio ? trechoRetorno(header, f.PosicaoBanco) : std::string_view();
    if (f.PosicaoBanco.inicio && !f.Banco.empty() && banco != f.Banco)
        RecusaLinhaRetorno(1, "o banco (" + posicoesRetorno(f.PosicaoBanco) + ") é " + mostraTrechoRetorno(banco) +
                                  ", esperado \"" + std::string(f.Banco) + "\": este é o arquivo de outro banco");

    // Between the header and the trailer: the detail kinds, in their lots where the layout has them.
    bool loteAberto = false;
    std::string meio(f.Detalhes);
    for (std::size_t l = 2; l <= n; ++l) {
        const std::string_view linha = arquivo.bytes(l);
        const char tipo = tipoDe(linha);
        // Compared with the header's bank, not with f.Banco, so the lines must agree among
        // themselves even where the layout fixes no bank.
        if (f.BancoEmTodaLinha && trechoRetorno(linha, f.PosicaoBanco) != banco)
            RecusaLinhaRetorno(l, "o banco (" + posicoesRetorno(f.PosicaoBanco) + ") é " +
                                      mostraTrechoRetorno(trechoRetorno(linha, f.PosicaoBanco)) + ", esperado " +
                                      mostraTrechoRetorno(banco) + " como no header do arquivo");
        if (tipo == f.Trailer) {
            // The trailer may not come while a lot is open; its lot trailer "5" has to close it
            // first.
            if (loteAberto) recusaTipoRetorno(f, l, tipo, "5");
            if (l != n) RecusaLinhaRetorno(l, "o trailer do arquivo não é a última linha: o arquivo segue até a linha " +
                                                  std::to_string(n));
            return true;
        }
        if (f.Lotes) {
            // A lot header is wrong inside an open lot, and any other kind is wrong outside one.
            // So 0 1 3 5 1 3 5 9 passes, with 3 as a detail kind and 0 and 9 as the file's ends,
            // while 0 3 is refused with "1" or the trailer as the expected kinds.
            if (tipo == '1' ? loteAberto : !loteAberto && tipo != '1')
                recusaTipoRetorno(f, l, tipo, loteAberto ? meio + "5" : std::string("1") + f.Trailer);
            // A "5" reaches this line only with a lot open, so it always closes one; "1" opens the
            // next.
            if (tipo == '1' || tipo == '5') loteAberto = tipo == '1';
            else if (meio.find(tipo) == std::string::npos) recusaTipoRetorno(f, l, tipo, meio + "5");
        } else if (meio.find(tipo) == std::string::npos) {
            recusaTipoRetorno(f, l, tipo, meio + f.Trailer);
        }
    }
    // The file ends without its trailer: cut short.
    RecusaLinhaRetorno(n, "o arquivo termina sem o trailer do arquivo (tipo \"" + std::string(1, f.Trailer) +
                              "\"): está incompleto");
}

// ---- The lookup ----

namespace {

// Builds one statement whose rows carry their kind: D for electronic payment items, T for
// transfers, R for tracking codes. The branches fill the same six columns, with null or 0 where
// one has nothing to give. Items whose retorno is 'O' are left out of D and T; the null test is
// spelled out because null <> 'O' is not true in SQL.
std::string sqlCasaChavesRetorno(const std::string& etiqueta, bool comRastreamento) {
    std::string s = "select " + etiqueta +
                    " 'D' tipo, i.sequencial_item_pagamento chave, cast(null as text) rastreamento,\n"
                    "       i.sequencial_titulo_pagar, i.id_titulo_pagar_modalidade, cast(null as double precision) item\n"
                    "  from unnest(:ITENS::double precision[]) k(chave)\n"
                    "  join orbek_fin.item_pagamento_eletronico i on i.sequencial_item_pagamento = k.chave\n"
                    " where i.retorno is null or i.retorno <> 'O'\n"
                    "union all\n"
                    "select 'T', t.id_item_pagamento_transf, null, t.id_item_pagamento_transf, 0, null\n"
                    "  from unnest(:TRANSFERENCIAS::double precision[]) k(chave)\n"
                    "  join orbek_fin.item_pagamento_transferencia t on t.id_item_pagamento_transf = k.chave\n"
                    " where t.retorno is null or t.retorno <> 'O'";
    // For a tracking code the payment item is optional, so it comes from a subquery that yields
    // null when there is none. Items not marked 'O' go first, then the highest number: with 50
    // marked 'O' and 40 and 30 unmarked, 40 is taken; if all are marked, the highest wins.
    if (comRastreamento)
        s += "\nunion all\n"
             "select 'R', null, m.codigo_rastreamento, null, m.id_titulo_pagar_modalidade,\n"
             "       (select i.sequencial_item_pagamento from orbek_fin.item_pagamento_eletronico i\n"
             "         where i.id_titulo_pagar_modalidade = m.id_titulo_pagar_modalidade\n"
             "         order by case when i.retorno is null or i.retorno <> 'O' then 0 else 1 end,\n"
             "                  i.sequencial_item_pagamento desc\n"
             "         limit 1)\n"
             "  from unnest(:RASTREAMENTOS::text[]) k(chave)\n"
             "  join orbek_fin.titulo_pagar_modalidade m on m.codigo_rastreamento = k.chave";
    return s;
}

// Gives a pointer into the map, or null when the key is absent. The pointer is good only while the
// CasamentoRetorno it came from lives.
template <class Mapa, class Chave>
auto achaRetorno(const Mapa& mapa, const Chave& chave) -> decltype(&mapa.begin()->second) {
    const auto it = mapa.find(chave);
    return it == mapa.end() ? nullptr : &it->second;
}

} // namespace

// A key that ChaveNumerica could not read arrives here without a value and is answered like one
// not found, so callers have a single case to test.
const ItemCasado* CasamentoRetorno::item(std::optional<std::int64_t> chave) const {
    return chave ? achaRetorno(Itens, *chave) : nullptr;
}
const ItemCasado* CasamentoRetorno::transferencia(std::optional<std::int64_t> chave) const {
    return chave ? achaRetorno(Transferencias, *chave) : nullptr;
}
const ModalidadeRastreada* CasamentoRetorno::rastreamento(const std::string& codigo) const {
    return achaRetorno(Rastreamentos, codigo);
}

// Takes all keys of the file at once, so the database is asked once and not per line. With no keys
// at all it returns empty without a query. Keys that match nothing are simply missing from the
// maps.
CasamentoRetorno CasaChavesRetorno(const std::string& etiqueta, const ChavesRetorno& chaves) {
    CasamentoRetorno c;
    if (chaves.Itens.empty() && chaves.Transferencias.empty() && chaves.Rastreamentos.empty()) return c;
    const bool comRastreamento = !chaves.Rastreamentos.empty();
    db::Query q;
    q.SQL().setText(sqlCasaChavesRetorno(etiqueta, comRastreamento));
    q.ParamByName("ITENS").setAsString(db::LiteralArray(chaves.Itens));
    q.ParamByName("TRANSFERENCIAS").setAsString(db::LiteralArray(chaves.Transferencias));
    // Bound only when the tracking branch is in the statement, since the parameter does not exist
    // otherwise.
    if (comRastreamento) q.ParamByName("RASTREAMENTOS").setAsString(db::LiteralArray(chaves.Rastreamentos));
    q.Open();
    c.Itens.reserve(chaves.Itens.size());
    db::Field& tipo = q.FieldByName("TIPO");
    db::Field& chave = q.FieldByName("CHAVE");
    db::Field& rastreamento = q.FieldByName("RASTREAMENTO");
    db::Field& titulo = q.FieldByName("SEQUENCIAL_TITULO_PAGAR");
    db::Field& modalidade = q.FieldByName("ID_TITULO_PAGAR_MODALIDADE");
    db::Field& item = q.FieldByName("ITEM");
    // Holds the text when the field cannot lend a view. It is declared outside the if because t
    // points into it for the rest of the pass.
    std::string reserva;
    for (q.First(); !q.Eof(); q.Next()) {
        // The kind read in place: no text built per row.
        std::string_view t;
        if (!tipo.textView(t)) t = reserva = tipo.asString();
        if (t == "R") {
            ModalidadeRastreada m{modalidade.asFloat(), item.isNull() ? std::nullopt : std::optional<double>(item.asFloat())};
            // Several instructions with one code: the first by id.
            auto [it, novo] = c.Rastreamentos.emplace(rastreamento.asString(), m);
            // The query sets no order, so the smallest id is picked by comparison: ids 12, 7 and 9
            // with one code leave 7, whatever order they come in.
            if (!novo && m.IdTituloPagarModalidade < it->second.IdTituloPagarModalidade) it->second = m;
            continue;
        }
        auto& destino = t == "T" ? c.Transferencias : c.Itens;
        // For a transfer the title column repeats the transfer's own key and the instruction is 0,
        // as the T branch selects them.
        destino[static_cast<std::int64_t>(chave.asFloat())] = ItemCasado{titulo.asFloat(), modalidade.asFloat()};
    }
    q.Close();
    return c;
}

// Returns those of the given codes that the occurrence table has for this bank; the caller finds
// the unknown ones by their absence. An empty list is answered without a query.
std::vector<std::string> CodigosListadosRetorno(const std::string& etiqueta, int codigoBanco,
                                                const std::vector<std::string>& codigos) {
    std::vector<std::string> listados;
    if (codigos.empty()) return listados;
    db::Query q;
    q.SQL().setText("select " + etiqueta + " digito_bancario from orbek_fin.ocorrencia_retorno\n"
                    " where codigo_banco = :CODIGO_BANCO and digito_bancario = any(:CODIGOS::text[])");
    q.ParamByName("CODIGO_BANCO").setAsInteger(codigoBanco);
    q.ParamByName("CODIGOS").setAsString(db::LiteralArray(codigos));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) listados.push_back(q.Fields(0).asString());
    q.Close();
    return listados;
}

// ---- The rows ----

const db::Value& LinhaQRetorno::valor(Coluna c) const {
    // Static because the method returns a reference: a local null would be gone by the time the
    // caller read it.
    static const db::Value nulo;
    return Valores[c] ? *Valores[c] : nulo;
}

// Leaves Q_Retorno open, which the filling needs in order to find its fields. Only the current row
// is deleted after reopening, so the set ends empty as long as its own query opens with one row at
// most.
void EsvaziaRetorno(TF_Processar_Retorno& Tela) {
    db::Query& Q = Tela.Q_Retorno();
    Q.Close();
    Q.Open();
    if (!Q.IsEmpty()) Q.Delete();
    Tela.setB_ProcessaEnabled(false);
}

void FonteLinhasRetorno::Preenche(std::size_t K, db::RowFill& Fill,
                                  const std::array<int, LinhaQRetorno::QUANTIDADE>& Campos, LinhaQRetorno& Buffer) const {
    // Monta may build into Buffer or hand back a row stored elsewhere, and the address tells
    // which. A stored row belongs to the source and is copied, not moved from. Columns without a
    // value are not passed to Fill.
    const LinhaQRetorno& l = Monta(K, Buffer);
    // A row built into the buffer gives its values over: the next row is built anew.
    if (&l == &Buffer) {
        for (std::size_t c = 0; c < Campos.size(); ++c)
            if (Buffer.Valores[c]) Fill.set(Campos[c], std::move(*Buffer.Valores[c]));
    } else {
        for (std::size_t c = 0; c < Campos.size(); ++c)
            if (l.Valores[c]) Fill.set(Campos[c], *l.Valores[c]);
    }
}

// Works in passes over the source: choose the rows to post, check their occurrence codes, append,
// then show the warnings. The warnings wait for the end, so a file that fails shows only its
// error. b_processa is not touched here on either path.
void PoeLinhasRetorno(TF_Processar_Retorno& Tela, const FonteLinhasRetorno& Linhas, const OcorrenciasRetorno& Ocorrencias) {
    // Must follow the order of LinhaQRetorno::Coluna, because the position in this list is the
    // index into Valores.
    static const char* const nomes[LinhaQRetorno::QUANTIDADE] = {
        "ID", "BANCO", "CONTA_CORRENTE", "VALOR_DOCUMENTO", "VALOR_PAGAMENTO", "TIPO_DOCUMENTO", "FORMA_PAGAMENTO",
        "CODIGO_BANCO", "ID_TITULO_PAGAR_MODALIDADE", "PROCESSAR", "AGENDAMENTO", "DATA_VENCIMENTO", "DATA_PAGAMENTO",
        "SITUACAO", "CGC", "FORNECEDOR", "AGENCIA", "DIGITO_AGENCIA", "DIGITO_CONTA_CORRENTE", "NUMERO_PAGAMENTO",
        "IR1", "IR2", "IR3", "IR4", "IR5", "NUMERO_TITULO", "CAMPO_TOTAL", "TIPO"};
    const std::size_t n = Linhas.Quantas();
    std::vector<std::string> avisos;

    // An item named twice is posted once, by its first line.
    std::vector<std::size_t> postas;
    postas.reserve(n);
    {
        std::unordered_map<std::string_view, std::size_t> primeira;
        primeira.reserve(n);
        for (std::size_t k = 0; k < n; ++k) {
            const std::string_view item = Linhas.Item(k);
            if (!item.empty()) {
                const auto [it, nova] = primeira.emplace(item, Linhas.Linha(k));
                if (!nova) {
                    avisos.push_back("Linha " + std::to_string(Linhas.Linha(k)) + ": o pagamento " + Linhas.Numero(k) +
                                     " repete o da linha " + std::to_string(it->second) + " e foi carregado uma só vez.");
                    continue;
                }
            }
            postas.push_back(k);
        }
    }

    // The codes the reader does not judge, looked up once; those the bank's table does not list
    // either are named with their first line.
    {
        std::vector<std::string> outros;
        std::unordered_map<std::string, std::size_t> linhaDoCodigo;
        const auto proprio = [&](const std::string& c) {
            return std::find(Ocorrencias.Proprias.begin(), Ocorrencias.Proprias.end(), c) != Ocorrencias.Proprias.end();
        };
        for (const std::size_t k : postas)
            for (int i = 0; i < Ocorrencias.Codigos && i < 5; ++i) {
                std::string c = Linhas.Ocorrencia(k, i);
                if (c.empty() || proprio(c)) continue;
                // The map copies the code before it is moved to the list. The list keeps the order
                // of first appearance, which the map alone would lose, so warnings follow the
                // file.
                if (linhaDoCodigo.emplace(c, Linhas.Linha(k)).second) outros.push_back(std::move(c));
            }
        if (!outros.empty()) {
            // When the table is not consulted the list stays empty, and each code the reader does
            // not judge is warned about.
            const std::vector<std::string> listados =
                Ocorrencias.ConsultaTabela ? CodigosListadosRetorno(Ocorrencias.Etiqueta, Ocorrencias.CodigoBanco, outros)
                                           : std::vector<std::string>();
            for (const std::string& c : outros)
                if (std::find(listados.begin(), listados.end(), c) == listados.end())
                    avisos.push_back("Linha " + std::to_string(linhaDoCodigo[c]) + ": código de ocorrência \"" + c +
                                     "\" desconhecido do banco " + std::to_string(Ocorrencias.CodigoBanco) + ".");
        }
    }

    db::Query& Q = Tela.Q_Retorno();
    // Each column's field, found by name once for the file; the rows are appended whole.
    std::array<int, LinhaQRetorno::QUANTIDADE> campos{};
    for (int k = 0; k < LinhaQRetorno::QUANTIDADE; ++k) campos[static_cast<std::size_t>(k)] = Q.FieldByName(nomes[k]).index();
    // Keeps the grid from redrawing per row. Both the normal path and the catch must enable the
    // controls again.
    Q.DisableControls();
    try {
        db::RowFill fill(Q, postas.size());
        LinhaQRetorno buffer;
        for (const std::size_t k : postas) {
            Linhas.Preenche(k, fill, campos, buffer);
            fill.post();
        }
        fill.finish();
        // Called inside the try after the last row, so an error raised here also discards
        // everything appended.
        Linhas.Conclui();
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
    if (!avisos.empty()) {
        constexpr std::size_t kMostrados = 20;
        std::string texto = "O arquivo retorno foi carregado com avisos:";
        for (std::size_t k = 0; k < avisos.size() && k < kMostrados; ++k) texto += "\n" + avisos[k];
        // Keeps the message box to a size that fits the screen: of 23 warnings, 20 are shown and
        // the last line counts the other 3.
        if (avisos.size() > kMostrados) texto += "\n... e mais " + std::to_string(avisos.size() - kMostrados) + " avisos.";
        ui::warning(QString::fromUtf8(texto));
    }
}

void PoeLinhasRetorno(TF_Processar_Retorno& Tela, const std::vector<LinhaQRetorno>& Linhas,
                      const OcorrenciasRetorno& Ocorrencias) {
    // The rows already built: each is posted as it is.
    class Fonte : public FonteLinhasRetorno {
    public:
        // Keeps a reference and no copy, which suffices because the object lives only for the call
        // below.
        explicit Fonte(const std::vector<LinhaQRetorno>& linhas) : linhas_(linhas) {}
        std::size_t Quantas() const override { return linhas_.size(); }
        std::size_t Linha(std::size_t k) const override { return linhas_[k].Linha; }
        std::string_view Item(std::size_t k) const override { return linhas_[k].Item; }
        std::string Numero(std::size_t k) const override { return linhas_[k].valor(LinhaQRetorno::NUMERO_PAGAMENTO).toString(); }
        std::string Ocorrencia(std::size_t k, int n) const override {
            // Relies on IR1 to IR5 being consecutive in the enumeration, with n from 0 to 4.
            return linhas_[k].valor(static_cast<LinhaQRetorno::Coluna>(LinhaQRetorno::IR1 + n)).toString();
        }
        // Ignores the buffer and returns the stored row, which makes Preenche copy the values and
        // leave the caller's vector intact.
        const LinhaQRetorno& Monta(std::size_t k, LinhaQRetorno&) const override { return linhas_[k]; }

    private:
        const std::vector<LinhaQRetorno>& linhas_;
    };
    PoeLinhasRetorno(Tela, Fonte(Linhas), Ocorrencias);
}

// Shows the same warning as the non-aborting case, then ends the operation through Abort, so no
// second message is composed here.
void RecusaArquivoRemessa() {
    ui::warning(QString::fromUtf8(kAvisoArquivoRemessa));
    Abort();
}

} // namespace orbek::retorno
