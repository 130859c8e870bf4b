/*
 * Reads a remittance file back from disk and compares it with the run's counters, collecting one
 * message for each disagreement. VerificaArquivoRemessa drives the steps in a fixed order: record
 * lengths, headers, trailer and line counts, detail count, then value. Only a failed header stops
 * the run early; the other checks add their message and go on. The helpers work on views into the
 * mapped file, use 1-based inclusive positions, and turn short lines or unreadable numbers into a
 * failed comparison rather than an exception.
 */
#include "banking/remittance/verifica_arquivo_remessa.h"

#include "platform/records/encoding.h"
#include "platform/records/record_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace orbek {

namespace mensagens_remessa {
std::string TamanhoInvalido(std::size_t Linha)
{
    return "Arquivo com erro na linha " + std::to_string(Linha) + " (Tamanho inválido).\rTente gerá-lo novamente!";
}
// The header included above declares these pointers extern, and that gives them external linkage
// here; a namespace-scope const without that earlier declaration would be private to this file.
const char* const HeaderArquivo = "Problemas com o Header do arquivo, tente gerá-lo novamente!";
const char* const HeaderArquivoLinha1 = "Problemas com o Header do arquivo(linha 1). Tente gerá-lo novamente!";
const char* const HeaderLote = "Problemas com o Header do Lote, tente gerá-lo novamente!";
const char* const FaltaTrailler =
    "Problemas com o final do arquivo, faltando o registro Trailler! Tente gerá-lo novamente!";
std::string RegistroTrailler(long long Linha)
{
    return "Problemas com o registro Trailler(linha " + std::to_string(Linha) + ")! Tente gerá-lo novamente!";
}
const char* const FaltandoLinhas = "Faltando linhas no arquivo, tente gerá-lo novamente!";
const char* const QuantidadeLancamentos = "A quantidade de títulos/lançamentos que deveriam ser enviados ao banco,"
                                          "\rnão confere com a quantidade gerada!";
const char* const QuantidadeTitulos = "A quantidade de títulos que deveriam ser enviados ao banco,"
                                      "\rnão confere com a quantidade gerada!";
const char* const ValorTotal = "O Valor Total a Pagar não confere com a soma \rdos valores de pagamento de cada título!";
} // namespace mensagens_remessa

namespace {

// Removes only the space character, not tabs or line ends, and returns a view into the caller's
// text, so that text must outlive the result.
std::string_view aparaRemessa(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

// The bank code as a number ("001" and "1" are bank 1); -1 when it is not one.
int numeroBancoRemessa(std::string_view codigo)
{
    codigo = aparaRemessa(codigo);
    int n = 0;
    const auto [p, ec] = std::from_chars(codigo.data(), codigo.data() + codigo.size(), n);
    // The whole trimmed text must be consumed: "237 " gives 237, while "23A" stops at the A and
    // gives -1. An empty, negative or overflowing code gives -1 too, which matches none of the
    // bank rows.
    return (ec == std::errc() && p == codigo.data() + codigo.size() && n >= 0) ? n : -1;
}

// Positions inicio..fim of a line (shorter where the line ends first).
std::string_view trechoRemessa(std::string_view linha, int inicio, int fim)
{
    // substr throws when it starts past the end, so a start outside the line returns an empty view
    // first. Past this guard substr shortens the count by itself: 495..500 asks for 6 bytes from
    // offset 494, and a 497-byte line yields 3.
    if (inicio < 1 || static_cast<std::size_t>(inicio) > linha.size())
        return {};
    return linha.substr(static_cast<std::size_t>(inicio - 1), static_cast<std::size_t>(fim - inicio + 1));
}

// A position outside the line gives '\0', which equals none of the record types compared below, so
// a short or empty line fails its check without being read out of bounds.
char caractereRemessa(std::string_view linha, int posicao)
{
    return posicao >= 1 && static_cast<std::size_t>(posicao) <= linha.size() ? linha[posicao - 1] : '\0';
}

// Positions read as a whole number (blanks in front allowed); nothing when they are not one, so a
// check over them fails instead of ending the re-check.
std::optional<long long> numeroRemessa(std::string_view linha, int inicio, int fim)
{
    std::string_view t = trechoRemessa(linha, inicio, fim);
    while (!t.empty() && t.front() == ' ')
        t.remove_prefix(1);
    if (t.empty())
        return std::nullopt;
    // Digits are checked one by one because from_chars would accept a minus sign. "  12" reads as
    // 12 and "000123" as 123, but "12 " and "-5" give nothing, and so does a number too large for
    // long long.
    for (char c : t)
        if (c < '0' || c > '9')
            return std::nullopt;
    long long n = 0;
    const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
    if (ec != std::errc() || p != t.data() + t.size())
        return std::nullopt;
    return n;
}

long long inteiroVerificacao(double v)
{
    // The counters arrive as doubles, so they are rounded to the nearest whole number before being
    // compared exactly: 7.9999999 counts as 8. NaN and infinity are replaced first because llround
    // has no defined result for them.
    return std::isfinite(v) ? std::llround(v) : std::numeric_limits<long long>::min();
}

std::optional<std::int64_t> centavosRemessa(double v)
{
    // Turns the range_error of an amount that cannot be converted into an empty result, which the
    // caller reports as a value mismatch. Other exceptions still pass through.
    try {
        return records::centavos(v);
    } catch (const std::range_error&) {
        return std::nullopt;
    }
}

// Marks whose texts are already the file's bytes (marcasEmBytesRemessa).
bool casaTipoRemessa(std::string_view linha, const TipoRegistroRemessa& tipo)
{
    // Every mark must hold, so an empty list matches any line. The length of the mark's text sets
    // how many bytes are compared, which is why the text must already be in the file's encoding:
    // an accented letter takes two bytes in UTF-8 but one in Windows-1252. Comparing sizes first
    // also means front() is never called on an empty mark text.
    for (const MarcaRegistro& m : tipo) {
        const std::string_view trecho = trechoRemessa(linha, m.Posicao, m.Posicao + static_cast<int>(m.Texto.size()) - 1);
        // Most marks are a character or two: the first one settles most lines without a call.
        if (trecho.size() != m.Texto.size() || (!trecho.empty() && trecho.front() != m.Texto.front()) ||
            trecho != m.Texto)
            return false;
    }
    return true;
}

// The positions with every mark's text turned into Windows-1252 bytes once, not once per line.
PosicoesValoresRemessa marcasEmBytesRemessa(PosicoesValoresRemessa p)
{
    // Works on the by-value copy, so the caller's positions keep their original text. A new list
    // added to the struct has to be named here too, or its marks would be compared unconverted.
    for (auto* lista : {&p.Pagamentos, &p.TotaisLote, &p.TotaisArquivo, &p.QuantidadesLinhas})
        for (ValorNoRegistro& v : *lista)
            for (MarcaRegistro& m : v.Tipo)
                m.Texto = records::paraWindows1252(m.Texto);
    return p;
}

const ValorNoRegistro* valorDoTipoRemessa(std::string_view linha, const std::vector<ValorNoRegistro>& lista)
{
    // The first matching entry wins, so a specific kind must come before a broader one in its
    // list. The pointer returned points into lista and lasts only as long as it does.
    for (const ValorNoRegistro& v : lista)
        if (casaTipoRemessa(linha, v.Tipo))
            return &v;
    return nullptr;
}

// What was written against itself: payment values against the batch total, closing totals
// against the payment values they close. True when everything agrees.
bool valoresLidosConferem(const records::ArquivoLido& arquivo, const PosicoesValoresRemessa& p,
                          std::optional<std::int64_t> totalEsperado)
{
    // Two running sums: one for the open lot, one for the whole file. Payments of 1000 and 2500
    // need a lot total of 3500; a second lot with 500 needs 500, and the file total after it needs
    // 4000.
    std::int64_t somaArquivo = 0, somaLote = 0;
    bool confere = true;
    for (std::size_t i = 1; i <= arquivo.quantidade(); ++i) {
        const std::string_view linha = arquivo.bytes(i);
        if (const auto* v = valorDoTipoRemessa(linha, p.Pagamentos)) {
            const auto n = numeroRemessa(linha, v->Inicio, v->Fim);
            // An unreadable payment fails the result but adds nothing to the sums; the scan still
            // goes on.
            if (!n)
                confere = false;
            else {
                somaArquivo += *n;
                somaLote += *n;
            }
            // A line taken as a payment is not tried as a total, so when marks overlap the payment
            // list has priority, then lot totals, then file totals.
            continue;
        }
        if (const auto* v = valorDoTipoRemessa(linha, p.TotaisLote)) {
            const auto n = numeroRemessa(linha, v->Inicio, v->Fim);
            if (!n || *n != somaLote)
                confere = false;
            // Reset even when the total disagreed, so that one wrong lot does not carry its
            // payments into the next.
            somaLote = 0;
            continue;
        }
        if (const auto* v = valorDoTipoRemessa(linha, p.TotaisArquivo)) {
            const auto n = numeroRemessa(linha, v->Inicio, v->Fim);
            if (!n || *n != somaArquivo)
                confere = false;
        }
    }
    // Without payment positions there is nothing to add up, so the batch total is compared only
    // when they are given. With the default empty positions the function returns true.
    if (!p.Pagamentos.empty() && (!totalEsperado || somaArquivo != *totalEsperado))
        confere = false;
    return confere;
}

} // namespace

// The rows are tried from top to bottom and the first match wins, so their order is part of the
// rule. Bank 1 gets 240 whatever its layout says, while bank 237 depends on the layout and, with
// "CNAB 400", falls through to the generic rows.
TamanhoRegistroRemessa TamanhoRegistrosRemessa(std::string_view CodigoBanco, std::string_view LeiautePagfor)
{
    const int banco = numeroBancoRemessa(CodigoBanco);
    const std::string_view leiaute = aparaRemessa(LeiautePagfor);
    if (banco == 1)
        return {240, 0};
    if (banco == 237 && leiaute == "CNAB 500")
        return {500, 0};
    if (banco == 237 && leiaute == "CNAB 240")
        return {240, 0};
    if (banco == 341 || banco == 356 || banco == 399)
        return {240, 0};
    if (banco == 409)
        return {320, 0};
    if (banco == 33 || banco == 756)
        return {240, 0};
    // Stands before the row of bank 745, so that bank gets 240 with this layout and 600/100 with
    // the others.
    if (leiaute == "CNAB 240")
        return {240, 0};
    if (banco == 745)
        return {600, 100};
    if (leiaute == "CNAB 320")
        return {320, 0};
    if (leiaute == "CNAB 400")
        return {400, 0};
    if (leiaute == "CNAB 500")
        return {500, 0};
    if (leiaute == "CNAB 600")
        return {600, 0};
    // Length 0 makes the re-check report the first line that has any bytes.
    return {0, 0};
}

ValorNoRegistro ValorNoRegistro::DoRegistro(const records::Registro& Registro, std::string_view Titulo)
{
    ValorNoRegistro v;
    for (std::size_t i = 0; i < Registro.campos().size(); ++i) {
        const records::Campo& c = Registro.campos()[i];
        // Fields that receive a value differ from record to record and blank constants identify
        // nothing, so neither becomes a mark. The index i must stay that of campos(), since
        // constantePreenchida takes the same one. A table left with no marks would match every
        // line.
        if (c.recebeValor() || c.formato.padrao.empty())
            continue;
        v.Tipo.push_back({c.inicio, Registro.constantePreenchida(i)});
    }
    const records::Campo& campo = Registro.campo(Titulo);
    v.Inicio = campo.inicio;
    v.Fim = campo.fim;
    return v;
}

ResultadoVerificacaoRemessa VerificaArquivoRemessa(std::string_view CodigoBanco, std::string_view LeiautePagfor,
                                                   const std::filesystem::path& Arquivo,
                                                   const ContadoresRemessa& Contadores,
                                                   const PosicoesValoresRemessa& PosicoesOriginais)
{
    namespace msg = mensagens_remessa;
    const PosicoesValoresRemessa Posicoes = marcasEmBytesRemessa(PosicoesOriginais);
    ResultadoVerificacaoRemessa r;
    // The file the writer has just closed under its partial name: read in place.
    const records::ArquivoLido arquivo(Arquivo, records::ArquivoLido::Leitura::Mapeada);
    const std::size_t linhas = arquivo.quantidade();
    // A line number outside the file gives an empty view, so an empty or one-line file fails its
    // header and trailer checks instead of being read past its end. linha(0), the last line of an
    // empty file, relies on this.
    auto linha = [&](std::size_t n) { return n >= 1 && n <= linhas ? arquivo.bytes(n) : std::string_view(); };

    const int banco = numeroBancoRemessa(CodigoBanco);
    const std::string_view leiaute = aparaRemessa(LeiautePagfor);
    const bool bradesco500 = banco == 237 && leiaute == "CNAB 500";
    const bool bradesco240 = banco == 237 && leiaute == "CNAB 240";
    // Banks whose file and lot headers carry the bank code and the record type.
    const bool cabecalhoCnab240 = banco == 1 || bradesco240 || banco == 341 || banco == 356 || banco == 399;

    // 1-2. Record lengths, up to the first line that fails.
    const TamanhoRegistroRemessa tamanho = TamanhoRegistrosRemessa(CodigoBanco, LeiautePagfor);
    for (std::size_t n = 1; n <= linhas; ++n) {
        const std::string_view l = arquivo.bytes(n);
        bool errado = false;
        if (banco == 745) {
            // For bank 745 only lines starting with "PAY" or "TRL" are measured; the rest may have
            // any length.
            if (l.starts_with("PAY"))
                errado = l.size() != static_cast<std::size_t>(tamanho.Registro);
            else if (l.starts_with("TRL"))
                errado = l.size() != static_cast<std::size_t>(tamanho.Trailer);
        } else {
            errado = l.size() != static_cast<std::size_t>(tamanho.Registro);
        }
        if (errado) {
            r.Mensagens.push_back(msg::TamanhoInvalido(n));
            // One wrong length often repeats on every following line, so only the first is
            // reported. The later checks still run.
            break;
        }
    }

    // 3. Headers; a failed header ends the re-check.
    long long contador = 0;     // lines counted as the layout counts them
    // contador starts at 0 or 1 by layout and then gains the lines not read as headers. For a
    // 10-line file it ends at 9 in the group with two headers (1 + 8), at 10 for bank 237 with
    // "CNAB 500", 409 and 745 (1 + 9), and at 9 for the others (0 + 9). The addition is guarded
    // because these are unsigned sizes and an empty file would wrap around.
    std::size_t lidasCabecalho = 1; // lines read for the headers
    if (cabecalhoCnab240) {
        auto confere = [&](std::string_view l, char tipo) {
            // An empty optional never equals the bank number, so an unreadable code fails like a
            // wrong one.
            return numeroRemessa(l, 1, 3) == banco && caractereRemessa(l, 8) == tipo;
        };
        if (!confere(linha(1), '0')) {
            r.Mensagens.push_back(msg::HeaderArquivo);
            // A length message already collected is returned along with this one.
            return r;
        }
        if (!confere(linha(2), '1')) {
            r.Mensagens.push_back(msg::HeaderLote);
            return r;
        }
        lidasCabecalho = 2;
        contador = 1;
    } else if (bradesco500) {
        if (caractereRemessa(linha(1), 1) != '0' || numeroRemessa(linha(1), 495, 500) != 1) {
            r.Mensagens.push_back(msg::HeaderArquivo);
            return r;
        }
        contador = 1;
    } else if (banco == 409) {
        if (caractereRemessa(linha(1), 1) != '0' || numeroRemessa(linha(1), 315, 320) != 1) {
            r.Mensagens.push_back(msg::HeaderArquivoLinha1);
            return r;
        }
        contador = 1;
    } else if (banco == 745) {
        contador = 1;
    }

    // 4. Trailer and line count, on the file's last line.
    if (linhas > lidasCabecalho)
        contador += static_cast<long long>(linhas - lidasCabecalho);
    const std::string_view ultima = linha(linhas);
    if (banco == 1 || banco == 399) {
        if (caractereRemessa(ultima, 8) != '9')
            r.Mensagens.push_back(msg::FaltaTrailler);
    } else if (bradesco500) {
        // The count in the trailer is read only once the line is known to be a trailer, so a
        // missing trailer gives one message, not two. Here contador equals the number of lines,
        // header and trailer included.
        if (caractereRemessa(ultima, 1) != '9')
            r.Mensagens.push_back(msg::FaltaTrailler);
        else if (numeroRemessa(ultima, 495, 500) != contador)
            r.Mensagens.push_back(msg::FaltandoLinhas);
    } else if (bradesco240 || banco == 341 || banco == 356) {
        if (caractereRemessa(ultima, 8) != '9')
            r.Mensagens.push_back(msg::RegistroTrailler(contador));
    } else if (banco == 409) {
        if (caractereRemessa(ultima, 1) != '9')
            r.Mensagens.push_back(msg::RegistroTrailler(contador));
        else if (numeroRemessa(ultima, 315, 320) != contador)
            r.Mensagens.push_back(msg::FaltandoLinhas);
    } else if (banco == 745) {
        if (!ultima.starts_with("TRL"))
            r.Mensagens.push_back(msg::RegistroTrailler(contador));
        else if (const auto n = numeroRemessa(ultima, 4, 18); !n || *n + 1 != contador)
            r.Mensagens.push_back(msg::FaltandoLinhas);
    } else if (tamanho.Registro == 240) {
        // Every other CNAB 240 file ends with its file trailer, record type 9 at position 8: a file
        // cut after its details is never sent.
        if (caractereRemessa(ultima, 8) != '9')
            r.Mensagens.push_back(msg::RegistroTrailler(contador));
    } else if (tamanho.Registro > 0) {
        // The other layouts' trailers start with 9.
        if (caractereRemessa(ultima, 1) != '9')
            r.Mensagens.push_back(msg::RegistroTrailler(contador));
    }

    // Line counts the records carry, against the lines read back.
    bool linhasConferem = true;
    // Stops at the first record that disagrees. The number compared is the physical line count,
    // not contador, which is one lower in some layouts.
    for (std::size_t i = 1; i <= linhas && linhasConferem; ++i)
        if (const auto* v = valorDoTipoRemessa(arquivo.bytes(i), Posicoes.QuantidadesLinhas))
            linhasConferem = numeroRemessa(arquivo.bytes(i), v->Inicio, v->Fim) == static_cast<long long>(linhas);
    // The trailer check may have added this same message already; the search, which compares text,
    // keeps it from being shown twice.
    if (!linhasConferem && std::find(r.Mensagens.begin(), r.Mensagens.end(), msg::FaltandoLinhas) == r.Mensagens.end())
        r.Mensagens.push_back(msg::FaltandoLinhas);

    // 5. Detail records against the writer's counter, as whole numbers.
    const long long detalhes = inteiroVerificacao(Contadores.QtdeDetalhes);
    const long long gerados = inteiroVerificacao(Contadores.RegistrosGerados);
    const long long controle = inteiroVerificacao(Contadores.RegistrosControle);
    // Each layout relates the counters in its own way. With 8 details, 12 generated and 4 control
    // records satisfy the subtraction, while bank 409 adds them, as in 6 + 2. Banks outside these
    // branches have no detail check.
    if (banco == 1) {
        if (detalhes != gerados - controle)
            r.Mensagens.push_back(msg::QuantidadeLancamentos);
    } else if (bradesco500) {
        // Leaves out the file header and the trailer: 10 lines must hold 8 details.
        if (detalhes != contador - 2)
            r.Mensagens.push_back(msg::QuantidadeTitulos);
    } else if (bradesco240 || banco == 341 || banco == 356 || banco == 399) {
        if (detalhes != gerados - controle)
            r.Mensagens.push_back(msg::QuantidadeTitulos);
    } else if (banco == 409) {
        if (detalhes != gerados + controle)
            r.Mensagens.push_back(msg::QuantidadeTitulos);
    }

    // 6. Value, in whole cents: the totals of the run, then what the file itself carries.
    const auto gerado = centavosRemessa(Contadores.TotalGerado);
    const auto esperado = centavosRemessa(Contadores.TotalEsperado);
    // The file is scanned only when both totals converted and agree, and all these failures share
    // one message. Whole cents allow exact comparison, which sums of doubles would not.
    if (!gerado || !esperado || *gerado != *esperado || !valoresLidosConferem(arquivo, Posicoes, esperado))
        r.Mensagens.push_back(msg::ValorTotal);
    return r;
}

} // namespace orbek
