/*
 * Plays the bank's part for billing files: it reads a remittance and writes the return file that
 * would answer it. SimularRetornoCobranca picks a layout from the header line and hands all lines
 * to one builder, which copies columns from the remittance into blank fixed-width records. Columns
 * are 1-based and inclusive throughout; de reads them, Registro::poe writes them and both throw on
 * a bad width. Each title's command is turned into an occurrence by resposta, which throws for
 * commands missing from the layout's table.
 */
#include "tests/support/bo_simulador_banco.h"

#include "platform/records/encoding.h"
#include "platform/records/record_file.h"

#include <stdexcept>
#include <initializer_list>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

namespace orbek::test {

namespace {

// Positions inicio..fim (1-based, inclusive) of a remittance line.
std::string_view de(std::string_view linha, int inicio, int fim)
{
    // Checked here because substr would quietly shorten the text at the end of a short line.
    // Positions 77 to 79, for example, become substr(76, 3).
    if (fim > static_cast<int>(linha.size()))
        throw std::runtime_error("Registro curto demais para as posições " + std::to_string(inicio) + "-" +
                                 std::to_string(fim));
    return linha.substr(static_cast<std::size_t>(inicio - 1), static_cast<std::size_t>(fim - inicio + 1));
}

// A return record being filled: blanks, with texts laid at positions of exactly their width.
class Registro {
public:
    explicit Registro(int tamanho) : texto_(static_cast<std::size_t>(tamanho), ' ') {}
    Registro& poe(int inicio, int fim, std::string_view valor)
    {
        // The value must fill its columns exactly: positions 395 to 400 take six characters, no
        // more and no fewer. A shorter text would leave stale columns behind it and a longer one
        // would run over the next field.
        if (static_cast<int>(valor.size()) != fim - inicio + 1 || fim > static_cast<int>(texto_.size()))
            throw std::runtime_error("O valor \"" + std::string(valor) + "\" não tem a largura das posições " +
                                     std::to_string(inicio) + "-" + std::to_string(fim));
        texto_.replace(static_cast<std::size_t>(inicio - 1), valor.size(), valor);
        // Returning the record lets the shared part of a line be built first and the columns of
        // one bank be chained on afterwards.
        return *this;
    }
    Registro& zeros(int inicio, int fim) { return poe(inicio, fim, std::string(static_cast<std::size_t>(fim - inicio + 1), '0')); }
    const std::string& texto() const { return texto_; }

private:
    std::string texto_;
};

// Pads with zeros on the left, 12 giving "000012". The number may have at most six digits, since
// the subtraction is unsigned.
std::string seis(std::size_t n)
{
    std::string s = std::to_string(n);
    return std::string(6 - s.size(), '0') + s;
}

// The five-digit counterpart, used for the sequence within a lot: 3 gives "00003".
std::string cinco(std::size_t n)
{
    std::string s = std::to_string(n);
    return std::string(5 - s.size(), '0') + s;
}

// What the CNAB 400 returns of banks 341, 653 and 104 share: the header's literal, agency, name,
// bank name and date, and in each title line the assignor, agency, your number, value, amounts of
// zero, payer name and sequence.
Registro headerRetornoCnab400(std::string_view h)
{
    Registro header(400);
    header.poe(1, 19, "02RETORNO01COBRANCA")
        .poe(27, 30, de(h, 27, 30))
        .poe(47, 76, de(h, 47, 76))
        .poe(77, 79, de(h, 77, 79))
        .poe(80, 94, de(h, 80, 94))
        .poe(95, 100, de(h, 95, 100))
        .poe(395, 400, "000001");
    return header;
}

// Not all columns stay in place: the value moves from 127-139 to 153-165 and the payer's name from
// 235-264 to 325-354. The occurrence is left blank here, because its position and width depend on
// the bank.
Registro tituloRetornoCnab400(std::string_view d, std::size_t sequencia)
{
    Registro t(400);
    t.poe(1, 1, "1")
        .poe(2, 3, de(d, 2, 3))
        .poe(4, 17, de(d, 4, 17))
        .poe(18, 21, de(d, 18, 21))
        .poe(38, 62, de(d, 38, 62))
        .poe(153, 165, de(d, 127, 139))
        .zeros(176, 188)
        .zeros(215, 227)
        .zeros(228, 240)
        .zeros(241, 253)
        .zeros(267, 279)
        .zeros(280, 292)
        .poe(325, 354, de(d, 235, 264))
        .poe(395, 400, seis(sequencia));
    return t;
}

std::string trailerRetornoCnab400(std::size_t linhas)
{
    // texto() refers into the temporary record; the return type is a string by value, so the text
    // is copied before the record goes away.
    return Registro(400).poe(1, 1, "9").poe(395, 400, seis(linhas)).texto();
}

// The bank's answer to a title's command: a registration comes back settled, any other instruction
// with the occurrence that confirms it. A command the bank has no answer for is not a file it reads.
std::string_view resposta(std::string_view comando, std::initializer_list<std::pair<std::string_view, std::string_view>> tabela)
{
    // Inside this loop "de" is the command column of the table and hides the function of that
    // name. The view returned points at a string literal, so it stays valid after the table is
    // gone.
    for (const auto& [de, para] : tabela)
        if (de == comando)
            return para;
    throw std::runtime_error("Comando de remessa sem resposta do banco: " + std::string(comando));
}

std::vector<std::string> retornoCnab400Itau(const std::vector<std::string_view>& remessa)
{
    const std::string_view h = remessa.front();
    std::vector<std::string> r;
    r.push_back(headerRetornoCnab400(h).poe(31, 32, "00").poe(33, 37, de(h, 33, 37)).poe(38, 38, de(h, 38, 38))
                    .poe(109, 113, "00001").texto());
    // Skips the first and last lines, header and trailer. Writing the test as i + 1 < size avoids
    // an unsigned subtraction.
    for (std::size_t i = 1; i + 1 < remessa.size(); ++i) {
        const std::string_view d = remessa[i];
        // The sequence is the 1-based line number: with four lines the titles get 2 and 3, and the
        // trailer gets 4.
        Registro t = tituloRetornoCnab400(d, i + 1);
        t.poe(22, 23, "00")
            .poe(24, 28, de(d, 24, 28))
            .poe(29, 29, de(d, 29, 29))
            .poe(63, 70, de(d, 63, 70))
            .poe(83, 85, de(d, 84, 86))
            .poe(109, 110, resposta(de(d, 109, 110), {{"01", "06"}, {"02", "09"}, {"04", "12"}, {"05", "13"},
                                                      {"06", "14"}, {"09", "19"}, {"18", "20"}}))
            .poe(174, 175, de(d, 148, 149))
            .poe(296, 301, de(d, 121, 126));
        r.push_back(t.texto());
    }
    // The return has one line for each remittance line, so the remittance's line count is also the
    // trailer's own sequence number.
    r.push_back(trailerRetornoCnab400(remessa.size()));
    return r;
}

std::vector<std::string> retornoCnab400Caixa(const std::vector<std::string_view>& remessa)
{
    const std::string_view h = remessa.front();
    std::vector<std::string> r;
    r.push_back(headerRetornoCnab400(h).poe(31, 41, de(h, 31, 41)).poe(390, 394, de(h, 390, 394)).texto());
    for (std::size_t i = 1; i + 1 < remessa.size(); ++i) {
        const std::string_view d = remessa[i];
        Registro t = tituloRetornoCnab400(d, i + 1);
        // This bank's occurrence has three digits at 80-82, not two at 109-110, so its table
        // differs: command "01" is answered with "021" here and with "06" in the other layout.
        t.poe(22, 32, de(d, 22, 32))
            .poe(33, 33, de(d, 33, 33))
            .poe(63, 72, de(d, 63, 72))
            .poe(80, 82, resposta(de(d, 109, 110), {{"01", "021"}, {"02", "002"}, {"04", "004"}, {"05", "005"}}))
            .poe(107, 108, de(d, 107, 108))
            .poe(294, 299, de(d, 121, 126));
        r.push_back(t.texto());
    }
    r.push_back(trailerRetornoCnab400(remessa.size()));
    return r;
}

std::vector<std::string> retornoCnab240Caixa(const std::vector<std::string_view>& remessa)
{
    const std::string_view h = remessa.front();
    // The second line is the lot header; its columns feed the return's own lot header below.
    const std::string_view lote = remessa.at(1);
    std::vector<std::string> r;
    Registro header(240);
    header.poe(1, 3, "104")
        .poe(4, 7, "0000")
        .poe(8, 8, "0")
        .poe(18, 18, de(h, 18, 18))
        .poe(19, 32, de(h, 19, 32))
        .poe(33, 48, de(h, 33, 48))
        .poe(53, 57, de(h, 53, 57))
        .poe(58, 58, de(h, 58, 58))
        .poe(59, 70, de(h, 59, 70))
        .poe(71, 71, de(h, 71, 71))
        .poe(72, 72, de(h, 72, 72))
        .poe(73, 102, de(h, 73, 102))
        .poe(103, 132, de(h, 103, 132))
        .poe(143, 143, "2")
        .poe(144, 151, de(h, 144, 151))
        .poe(152, 157, de(h, 152, 157))
        .poe(158, 163, de(h, 158, 163))
        .poe(164, 166, "030");
    r.push_back(header.texto());
    Registro headerLote(240);
    headerLote.poe(1, 3, "104")
        .poe(4, 7, "0001")
        .poe(8, 8, "1")
        .poe(9, 9, "T")
        .poe(10, 11, "01")
        .poe(14, 16, "020")
        .poe(18, 18, de(lote, 18, 18))
        .poe(19, 33, de(lote, 19, 33))
        .poe(74, 103, de(lote, 74, 103))
        .poe(184, 191, de(lote, 184, 191))
        .poe(192, 199, de(lote, 192, 199));
    r.push_back(headerLote.texto());

    // Runs on over both segments: the first title takes 1 and 2, the second 3 and 4.
    std::size_t sequencia = 0;
    // Segments P and Q come in pairs between the lot header and the two trailers.
    for (std::size_t i = 2; i + 3 < remessa.size(); i += 2) {
        const std::string_view p = remessa[i];
        const std::string_view q = remessa[i + 1];
        // The pairing rests on position alone, so a missing or extra segment would mix two titles;
        // the check stops at the first such pair and reports its 1-based line.
        if (de(p, 14, 14) != "P" || de(q, 14, 14) != "Q")
            throw std::runtime_error("Esperados os segmentos P e Q na linha " + std::to_string(i + 1));
        Registro t(240);
        // Segment T draws on both halves of the pair: the title's own columns come from P and the
        // payer's from Q, most of them shifted to other positions.
        t.poe(1, 3, "104")
            .poe(4, 7, "0001")
            .poe(8, 8, "3")
            .poe(9, 13, cinco(++sequencia))
            .poe(14, 14, "T")
            .poe(16, 17, resposta(de(p, 16, 17), {{"01", "06"}, {"02", "09"}, {"04", "12"}, {"05", "13"},
                                                  {"06", "14"}, {"07", "36"}, {"08", "37"}, {"09", "19"},
                                                  {"10", "20"}, {"31", "27"}}))
            .poe(47, 56, de(p, 48, 57))
            .poe(59, 69, de(p, 63, 73))
            .poe(74, 81, de(p, 78, 85))
            .poe(82, 96, de(p, 86, 100))
            .poe(133, 133, de(q, 18, 18))
            .poe(134, 148, de(q, 19, 33))
            .poe(149, 188, de(q, 34, 73))
            .zeros(199, 213);
        r.push_back(t.texto());
        Registro u(240);
        // Segment U follows its T directly with the next sequence number. It repeats the P columns
        // 78-85, which T holds at 74-81, and its amounts are zero.
        u.poe(1, 3, "104")
            .poe(4, 7, "0001")
            .poe(8, 8, "3")
            .poe(9, 13, cinco(++sequencia))
            .poe(14, 14, "U")
            .poe(16, 17, "06")
            .zeros(18, 32)
            .zeros(33, 47)
            .zeros(48, 62)
            .zeros(63, 77)
            .zeros(108, 122)
            .zeros(123, 137)
            .poe(146, 153, de(p, 78, 85));
        r.push_back(u.texto());
    }
    r.push_back(Registro(240).poe(1, 3, "104").poe(4, 7, "0001").poe(8, 8, "5").poe(18, 23, seis(r.size() + 1)).texto());
    // The count is worked out before the record is added, so the 1 stands for this trailer itself:
    // one title gives five records so far and "000006" here.
    r.push_back(Registro(240)
                    .poe(1, 3, "104")
                    .poe(4, 7, "9999")
                    .poe(8, 8, "9")
                    .poe(18, 23, "000001")
                    .poe(24, 29, seis(r.size() + 1))
                    .texto());
    return r;
}

} // namespace

void SimularRetornoCobranca(const std::filesystem::path& Remessa, const std::filesystem::path& Retorno)
{
    const records::ArquivoLido arquivo(Remessa);
    // These are views, not copies, so arquivo has to stay alive until the return has been built.
    std::vector<std::string_view> linhas;
    for (std::size_t n = 1; n <= arquivo.quantidade(); ++n)
        linhas.push_back(arquivo.bytes(n));
    // The builders take the first line and, for the 240 layout, the second without looking
    // further, so a shorter file is turned away here.
    if (linhas.size() < 2)
        throw std::runtime_error("Remessa sem header e trailer");

    std::vector<std::string> retorno;
    const std::string_view h = linhas.front();
    // The length is tested first, so the column reads are not reached for a line too short to hold
    // them. Banks 341 and 653 share one builder.
    if (h.size() == 400 && de(h, 1, 11) == "01REMESSA01" && (de(h, 77, 79) == "341" || de(h, 77, 79) == "653"))
        retorno = retornoCnab400Itau(linhas);
    else if (h.size() == 400 && de(h, 1, 11) == "01REMESSA01" && de(h, 77, 79) == "104")
        retorno = retornoCnab400Caixa(linhas);
    else if (h.size() == 240 && de(h, 1, 3) == "104" && de(h, 8, 8) == "0" && de(h, 143, 143) == "1")
        retorno = retornoCnab240Caixa(linhas);
    else
        throw std::runtime_error("Remessa de leiaute desconhecido: " + Remessa.string());

    // Opened only once the whole return is in memory, so an unknown layout or command throws
    // before the output is touched.
    records::ArquivoRegistros saida(Retorno);
    // The text is converted only now, after the layout is done. In Windows-1252 a character is one
    // byte and so one column; in UTF-8 an accented letter takes two bytes and would have upset the
    // widths that poe checks.
    for (const std::string& linha : retorno)
        saida.escreve(records::deWindows1252(linha));
    saida.fecha();
}

} // namespace orbek::test
