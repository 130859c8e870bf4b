/*
 * Turns a payment remittance into the return a bank would send for it, one public function per
 * bank format, with each call working only on its arguments. The CNAB 240, PAGFOR and Safra
 * functions pass a per-line callback to respondeRemessa, which checks widths, walks the lines and
 * writes the file. Unibanco has its own loop because its lines grow from 320 to 500 positions, and
 * Citibank builds a new set of records in memory before writing. All field access goes through
 * poeSimulador and posSimulador, with the 1-based inclusive positions of the layout tables. An
 * item's codes come from a lookup by its remitted number, with a default per format when it is not
 * listed.
 */
#include "tests/support/simulador_pagamento_banco.h"

#include "platform/records/record_file.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace orbek::test {

namespace {

// Strips spaces at both ends and keeps inner ones; a field of blanks gives "". Zeros stay, so a
// zero-padded number must be listed with its zeros to be found.
std::string aparaSimulador(std::string_view s) {
    const auto i = s.find_first_not_of(' ');
    if (i == std::string_view::npos) return {};
    return std::string(s.substr(i, s.find_last_not_of(' ') - i + 1));
}

// Puts valor at positions inicio..fim (1-based) of the line; it must fill them exactly.
void poeSimulador(std::string& linha, int inicio, int fim, std::string_view valor) {
    // The exact width keeps the replacement from changing the line's length, which would shift
    // every later field. For 143..143 only one character passes; 231..240 needs ten, so callers
    // pad their codes first.
    if (static_cast<int>(valor.size()) != fim - inicio + 1)
        throw std::runtime_error("O valor \"" + std::string(valor) + "\" não tem a largura das posições " +
                                 std::to_string(inicio) + "-" + std::to_string(fim));
    linha.replace(static_cast<std::size_t>(inicio - 1), valor.size(), valor);
}

std::string_view posSimulador(std::string_view linha, int inicio, int fim) {
    return linha.substr(static_cast<std::size_t>(inicio - 1), static_cast<std::size_t>(fim - inicio + 1));
}

// Writes to Retorno the answer to every line of the remittance, lines of the given width, as
// Responde turns it (the line, its number, the number of lines), in Windows-1252 with CR LF.
template <class Responde>
void respondeRemessa(const std::filesystem::path& Remessa, const std::filesystem::path& Retorno, std::size_t largura,
                     Responde responde) {
    const records::ArquivoLido remessa(Remessa);
    std::ofstream saida(Retorno, std::ios::binary | std::ios::trunc);
    if (!saida) throw std::runtime_error("Não foi possível criar " + Retorno.string());
    const std::size_t n = remessa.quantidade();
    for (std::size_t l = 1; l <= n; ++l) {
        std::string linha(remessa.bytes(l));
        // This must come before responde: the callbacks index fixed positions such as linha[7]
        // without checking the length themselves. Lines already answered have gone to the stream
        // by then, so after an exception Retorno does not hold a whole return.
        if (linha.size() != largura)
            throw std::runtime_error("A linha " + std::to_string(l) + " da remessa não tem " + std::to_string(largura) +
                                     " caracteres");
        // The stream is binary, so these two bytes reach the file as they are on Windows too,
        // where text mode would turn the LF into another CR LF.
        saida << responde(std::move(linha), l, n) << "\r\n";
    }
    // Closing flushes what is still buffered, so testing the stream afterwards also catches a
    // write that fails only at the end.
    saida.close();
    if (!saida) throw std::runtime_error("Falha ao gravar " + Retorno.string());
}

// Where a bank answers a payment detail: the remitted reference, the date it writes, and whether it
// also writes the actual amount (A: 163-177 := 120-134).
struct RespostaSegmento240 {
    // The number's range is inclusive. The date needs just its start, since its width is fixed at
    // 8: a start of 94 means 94-101.
    int numeroInicio = 0, numeroFim = 0, dataInicio = 0;
    bool valorReal = false;
};

// The detail's answer positions in the layout; nothing for a line the bank does not answer.
std::optional<RespostaSegmento240> respostaSegmento240(std::string_view linha, LeiauteRetorno240 leiaute) {
    // Indexes are 0-based here: linha[13] is position 14, the segment letter, and linha[14] below
    // is position 15.
    const char segmento = linha[13];
    const bool marca52 = segmento == 'J' && posSimulador(linha, 18, 19) == "52";
    switch (leiaute) {
        case LeiauteRetorno240::Hsbc:
            // HSBC returns from inside its case for every segment, so it does not reach the common
            // table below. The Itaú and Santander cases break for segments they do not place
            // themselves, and those take the common positions.
            if (segmento == 'A') return RespostaSegmento240{74, 89, 94, false};
            if (segmento == 'J') return RespostaSegmento240{183, 202, 145, false};
            return std::nullopt;
        case LeiauteRetorno240::Itau:
            // In this layout position 15 belongs to the movement, so "52" at 18-19 is enough to
            // mark the complement.
            if (marca52) return std::nullopt;
            if (segmento == 'O') return RespostaSegmento240{175, 194, 137, false};
            if (segmento == 'N') return RespostaSegmento240{196, 215, 100, false};
            break;
        case LeiauteRetorno240::Santander:
            if (segmento == 'I') return RespostaSegmento240{136, 155, 128, false};
            break;
        case LeiauteRetorno240::Febraban: break;
    }
    // Here "52" at 18-19 could also be ordinary data of a J, so the line counts as a complement
    // only if position 15 is blank as well.
    if (marca52 && linha[14] == ' ') return std::nullopt;
    switch (segmento) {
        case 'A': return RespostaSegmento240{74, 93, 155, true};
        case 'J': return RespostaSegmento240{183, 202, 145, false};
        case 'O': return RespostaSegmento240{123, 142, 100, false};
        case 'N': return RespostaSegmento240{18, 37, 88, false};
        default: return std::nullopt;
    }
}

} // namespace

void SimularRetornoPagamento240(const std::filesystem::path& Remessa, const std::filesystem::path& Retorno,
                                const RespostaPagamento240& Resposta) {
    // Checked before respondeRemessa runs, so a date of the wrong width fails without touching
    // Retorno, even when the remittance has no detail to answer. Only the length is tested; the
    // order of day, month and year is up to the caller.
    if (Resposta.Data.size() != 8) throw std::runtime_error("A data do banco deve ter 8 dígitos (DDMMAAAA)");
    respondeRemessa(Remessa, Retorno, 240, [&](std::string linha, std::size_t, std::size_t) {
        const char tipo = linha[7];
        if (tipo == '0') {
            poeSimulador(linha, 143, 143, "2");
            if (Resposta.Leiaute == LeiauteRetorno240::Hsbc) poeSimulador(linha, 181, 181, std::string(1, Resposta.TipoRetornoHsbc));
        }
        // Position 14 is read as a segment only on type 3 records; headers and trailers skip the
        // lookup and keep whatever they hold there.
        const auto r = tipo == '3' ? respostaSegmento240(linha, Resposta.Leiaute) : std::nullopt;
        if (r) {
            // Copied into a string of its own before the line is edited, so the lookup below uses
            // the number as remitted.
            const std::string numero = aparaSimulador(posSimulador(linha, r->numeroInicio, r->numeroFim));
            poeSimulador(linha, r->dataInicio, r->dataInicio + 7, Resposta.Data);
            // The temporary string takes the 15 characters out before the write, since source and
            // target lie in the same line.
            if (r->valorReal) poeSimulador(linha, 163, 177, std::string(posSimulador(linha, 120, 134)));
            const auto c = Resposta.Codigos.find(numero);
            std::string codigos = c == Resposta.Codigos.end() ? Resposta.CodigoPadrao : c->second;
            // Pads or cuts to the ten positions of the field: "AGAM" becomes "AGAM" and six
            // blanks, and an eleventh character would be dropped. An item listed with an empty
            // string gets ten blanks, not the default.
            codigos.resize(10, ' ');
            poeSimulador(linha, 231, 240, codigos);
        }
        return linha;
    });
}

// ---- Bradesco PAGFOR ----

void SimularRetornoPagfor(const std::filesystem::path& Remessa, const std::filesystem::path& Retorno,
                          const RespostaPagfor& Resposta) {
    if (Resposta.Data.size() != 8) throw std::runtime_error("A data do banco deve ter 8 dígitos (AAAAMMDD)");
    respondeRemessa(Remessa, Retorno, 500, [&](std::string linha, std::size_t l, std::size_t n) {
        // Records are told apart by line number, not by content: the first is the header, the last
        // goes back unchanged, and everything between is answered as a detail. A file of one line
        // gets just the header's changes.
        if (l == 1) {
            poeSimulador(linha, 68, 68, Resposta.Agendamento ? "1" : "2");
            poeSimulador(linha, 106, 106, "1");
        } else if (l < n) {
            const std::string numero = aparaSimulador(posSimulador(linha, 120, 135));
            const auto c = Resposta.Codigos.find(numero);
            // A listed item wins over the kind of confirmation; with Agendamento set, an unlisted
            // one gets "BD" and eight blanks after the resize.
            std::string codigos = c != Resposta.Codigos.end() ? c->second : Resposta.Agendamento ? "BD" : "BW";
            codigos.resize(10, ' ');
            poeSimulador(linha, 266, 273, Resposta.Data);
            poeSimulador(linha, 279, 288, codigos);
        }
        return linha;
    });
}

// ---- Safra ----

void SimularRetornoSafra(const std::filesystem::path& Remessa, const std::filesystem::path& Retorno,
                         const RespostaSafra& Resposta) {
    if (Resposta.Data.size() != 6) throw std::runtime_error("A data do banco deve ter 6 dígitos (DDMMAA)");
    // r stays as remitted and is the source of every copy, while linha is rebuilt; many fields
    // move, so reading from linha would pick up blanks or values already written.
    respondeRemessa(Remessa, Retorno, 400, [&](const std::string r, std::size_t l, std::size_t n) {
        std::string linha = r;
        if (l == 1) {
            poeSimulador(linha, 2, 9, "2RETORNO");
        } else if (l < n) {
            const std::string numero = aparaSimulador(posSimulador(r, 38, 62));
            const auto c = Resposta.Itens.find(numero);
            const RespostaSafra::Item item = c == Resposta.Itens.end() ? RespostaSafra::Item{} : c->second;
            // Starting from blanks means a remitted field appears in the answer only if it is
            // copied below.
            linha = std::string(400, ' ');
            poeSimulador(linha, 1, 1, "1");
            poeSimulador(linha, 38, 62, posSimulador(r, 38, 62));
            poeSimulador(linha, 63, 76, posSimulador(r, 63, 76));
            poeSimulador(linha, 80, 89, posSimulador(r, 80, 89));
            poeSimulador(linha, 108, 108, item.Tipo);
            poeSimulador(linha, 109, 110, item.Codigo);
            // A transfer's number again where the bank answers it.
            poeSimulador(linha, 121, 135, posSimulador(r, 48, 62));
            poeSimulador(linha, 147, 152, posSimulador(r, 121, 126));
            poeSimulador(linha, 153, 165, posSimulador(r, 127, 139));
            // 108 is the width of 166-273. This block has to be written before the kind "L"
            // fields, which land inside it from 218 on: for "L" the first 52 characters (166-217)
            // stay intact, while later ones survive only in the gaps. Kinds "C" and "K" write
            // outside it.
            std::string complementos = item.Complementos;
            complementos.resize(108, ' ');
            poeSimulador(linha, 166, 273, complementos);
            poeSimulador(linha, 296, 325, posSimulador(r, 264, 293));
            // The kind decides where the payee's bank fields, the 13 characters of 367-379 and the
            // bank's date go. "C" writes no date, and a kind other than these three keeps just the
            // common fields.
            if (item.Tipo == "L") {
                poeSimulador(linha, 247, 249, posSimulador(r, 143, 145));
                poeSimulador(linha, 250, 256, posSimulador(r, 146, 152));
                poeSimulador(linha, 260, 269, posSimulador(r, 156, 165));
                poeSimulador(linha, 218, 230, posSimulador(r, 367, 379));
                poeSimulador(linha, 385, 390, Resposta.Data);
            } else if (item.Tipo == "C") {
                poeSimulador(linha, 127, 129, posSimulador(r, 143, 145));
                poeSimulador(linha, 346, 352, posSimulador(r, 146, 152));
                poeSimulador(linha, 353, 362, posSimulador(r, 156, 165));
            } else if (item.Tipo == "K") {
                poeSimulador(linha, 358, 370, posSimulador(r, 367, 379));
                poeSimulador(linha, 371, 376, Resposta.Data);
            }
            poeSimulador(linha, 395, 400, posSimulador(r, 395, 400));
        }
        return linha;
    });
}

void SimularRetornoUnibanco(const std::filesystem::path& Remessa, const std::filesystem::path& Retorno,
                            const RespostaUnibanco& Resposta) {
    if (Resposta.Data.size() != 6) throw std::runtime_error("A data do banco deve ter 6 dígitos (DDMMAA)");
    // Swaps DDMMAA to AAMMDD: "150324" gives "24" + "03" + "15" = "240315". It relies on the
    // length check above, as the substr calls assume six characters.
    const std::string dataInvertida = Resposta.Data.substr(4, 2) + Resposta.Data.substr(2, 2) + Resposta.Data.substr(0, 2);
    const records::ArquivoLido remessa(Remessa);
    std::ofstream saida(Retorno, std::ios::binary | std::ios::trunc);
    if (!saida) throw std::runtime_error("Não foi possível criar " + Retorno.string());
    for (std::size_t l = 1; l <= remessa.quantidade(); ++l) {
        const std::string r(remessa.bytes(l));
        if (r.size() != 320)
            throw std::runtime_error("A linha " + std::to_string(l) + " da remessa não tem 320 caracteres");
        std::string linha(500, ' ');
        const std::string tipo(posSimulador(r, 1, 1));
        // The item's codes, five positions of two characters by the sub-kind's places.
        const auto codigos = [&](const std::string& item, const std::vector<int>& posicoes) {
            // The key drops leading zeros, so "00000780861" is looked up as "780861" and a number
            // of all zeros as "0".
            const auto i = item.find_first_not_of('0');
            const auto c = Resposta.Codigos.find(i == std::string::npos ? "0" : item.substr(i));
            const std::string texto = c == Resposta.Codigos.end() ? std::string() : c->second;
            // Stops at the end of the places or of the text, whichever comes first: "00AG" fills
            // two places and leaves the rest blank. The places are not contiguous, hence a write
            // per code. An odd length leaves a single character at the end, which poeSimulador
            // rejects if a place remains for it.
            for (std::size_t k = 0; k < posicoes.size() && 2 * k < texto.size(); ++k)
                poeSimulador(linha, posicoes[k], posicoes[k] + 1, texto.substr(2 * k, 2));
        };
        if (tipo == "1") {
            const std::string item(posSimulador(r, 44, 68));
            poeSimulador(linha, 1, 1, "1");
            // The item has 25 characters; skipping 15 leaves the last 10, the width of 273-282.
            // This kind answers with its status alone and does not consult Codigos.
            poeSimulador(linha, 273, 282, item.substr(15));
            poeSimulador(linha, 376, 377, Resposta.StatusTipo1);
            poeSimulador(linha, 378, 383, Resposta.Data);
            poeSimulador(linha, 399, 404, Resposta.Data);
            poeSimulador(linha, 405, 417, posSimulador(r, 142, 154));
            poeSimulador(linha, 488, 500, posSimulador(r, 142, 154));
        } else if (tipo == "2") {
            const std::vector<int> codigosConta{384, 386, 388, 400, 402};
            poeSimulador(linha, 1, 1, "2");
            poeSimulador(linha, 66, 78, posSimulador(r, 55, 67));
            // The tax test comes first, so a line with an item here is answered as a tax payment
            // whatever its account field holds. Only eleven zeros count as no item.
            if (posSimulador(r, 248, 258) != "00000000000") {
                poeSimulador(linha, 2, 12, posSimulador(r, 2, 12));
                poeSimulador(linha, 13, 42, posSimulador(r, 95, 124));
                poeSimulador(linha, 65, 65, "6");
                poeSimulador(linha, 334, 334, posSimulador(r, 237, 237));
                poeSimulador(linha, 351, 356, dataInvertida);
                poeSimulador(linha, 357, 367, posSimulador(r, 248, 258));
                codigos(std::string(posSimulador(r, 248, 258)), codigosConta);
            } else {
                const std::string_view conta = posSimulador(r, 41, 50);
                // An account of blanks, of zeros or of both counts as missing: trimming leaves ""
                // or zeros, and the search for another character finds nothing.
                const bool semConta = aparaSimulador(conta).find_first_not_of('0') == std::string::npos;
                poeSimulador(linha, 44, 47, posSimulador(r, 33, 36));
                poeSimulador(linha, 106, 135, posSimulador(r, 95, 124));
                poeSimulador(linha, 253, 258, Resposta.Data);
                if (semConta) {
                    poeSimulador(linha, 65, 65, "9");
                    poeSimulador(linha, 100, 105, Resposta.Data);
                    poeSimulador(linha, 231, 245, posSimulador(r, 68, 82));
                    codigos(std::string(posSimulador(r, 68, 82)), {378, 380, 383, 385, 387});
                } else {
                    poeSimulador(linha, 48, 51, posSimulador(r, 37, 40));
                    poeSimulador(linha, 52, 61, conta);
                    poeSimulador(linha, 65, 65, "0");
                    poeSimulador(linha, 79, 93, posSimulador(r, 68, 82));
                    poeSimulador(linha, 325, 325, posSimulador(r, 314, 314));
                    poeSimulador(linha, 351, 356, Resposta.Data);
                    codigos(std::string(posSimulador(r, 68, 82)), codigosConta);
                }
            }
            // Shared by the three sub-kinds; their code places start at 378 or later, so the
            // status overwrites none of them.
            poeSimulador(linha, 376, 377, Resposta.Status);
        } else {
            // Fills the first 320 positions and leaves the other 180 blank. The header mark has to
            // follow, or this copy would overwrite it.
            poeSimulador(linha, 1, 320, r);
            // The bank's header answers as a return.
            if (tipo == "0") poeSimulador(linha, 2, 9, "2RETORNO");
        }
        saida << linha << "\r\n";
    }
    saida.close();
    if (!saida) throw std::runtime_error("Falha ao gravar " + Retorno.string());
}

// ---- Citibank ----

void SimularRetornoCitibank(const std::filesystem::path& Remessa, const std::filesystem::path& Retorno,
                            const RespostaCitibank& Resposta) {
    if (Resposta.Data.size() != 8) throw std::runtime_error("A data do banco deve ter 8 dígitos (DDMMAAAA)");
    const records::ArquivoLido remessa(Remessa);
    // Gives the fields every record of this return shares, the bank, lot and record type, on 240
    // blanks; callers add the rest.
    const auto registro = [](char tipo, std::string_view lote) {
        std::string linha(240, ' ');
        poeSimulador(linha, 1, 3, "745");
        poeSimulador(linha, 4, 7, lote);
        poeSimulador(linha, 8, 8, std::string(1, tipo));
        return linha;
    };
    // The records are gathered here and Retorno is opened only after the loop, so a "PAY" line of
    // the wrong width leaves an existing file as it was.
    std::vector<std::string> linhas;
    std::string cabecalho = registro('0', "0000");
    poeSimulador(cabecalho, 143, 143, "2");
    linhas.push_back(cabecalho);
    std::string lote = registro('1', "0001");
    poeSimulador(lote, 9, 13, "C2001");
    linhas.push_back(lote);
    int sequencia = 0;
    for (std::size_t l = 1; l <= remessa.quantidade(); ++l) {
        const std::string_view r = remessa.bytes(l);
        // Other records, such as the trailer, are passed over before the width check, so their
        // length does not matter.
        if (r.substr(0, 3) != "PAY") continue;
        if (r.size() != 600) throw std::runtime_error("A linha " + std::to_string(l) + " da remessa não tem 600 caracteres");
        std::string a = registro('3', "0001");
        char seq[16];
        // Numbers the payments, not the lines: the first gives "00001", which with the "A" fills
        // 9-14. Past 99999 the text would be seven characters and poeSimulador would throw.
        std::snprintf(seq, sizeof seq, "%05d", ++sequencia);
        poeSimulador(a, 9, 14, std::string(seq) + "A");
        poeSimulador(a, 15, 20, "000000");
        poeSimulador(a, 21, 23, posSimulador(r, 313, 315));
        poeSimulador(a, 24, 28, "0" + std::string(posSimulador(r, 316, 319)));
        poeSimulador(a, 30, 41, std::string(posSimulador(r, 327, 338)));
        poeSimulador(a, 44, 73, posSimulador(r, 167, 196));
        poeSimulador(a, 74, 88, posSimulador(r, 26, 40));
        const std::string_view data = posSimulador(r, 17, 22);
        // Reorders YYMMDD to DDMMYYYY with the century fixed at 20: "240315" becomes "15032024".
        poeSimulador(a, 94, 101, std::string(data.substr(4, 2)) + std::string(data.substr(2, 2)) + "20" +
                                     std::string(data.substr(0, 2)));
        poeSimulador(a, 102, 104, "BRL");
        poeSimulador(a, 120, 134, posSimulador(r, 76, 90));
        poeSimulador(a, 155, 162, Resposta.Data);
        // The same 15 characters as at 120-134, so each simulated payment is for the full remitted
        // amount.
        poeSimulador(a, 163, 177, posSimulador(r, 76, 90));
        // The key is the field as it stands, neither trimmed nor stripped of zeros, so Codigos
        // must list all 15 characters.
        const auto c = Resposta.Codigos.find(std::string(posSimulador(r, 26, 40)));
        std::string codigos = c == Resposta.Codigos.end() ? Resposta.CodigoPadrao : c->second;
        codigos.resize(10, ' ');
        poeSimulador(a, 231, 240, codigos);
        linhas.push_back(a);
    }
    // The trailers carry no counts or totals, just the common fields; they are added even when the
    // remittance has no "PAY" line.
    linhas.push_back(registro('5', "0001"));
    linhas.push_back(registro('9', "9999"));
    std::ofstream saida(Retorno, std::ios::binary | std::ios::trunc);
    if (!saida) throw std::runtime_error("Não foi possível criar " + Retorno.string());
    for (const std::string& linha : linhas) saida << linha << "\r\n";
    saida.close();
    if (!saida) throw std::runtime_error("Falha ao gravar " + Retorno.string());
}

} // namespace orbek::test
