// The collection's remittance file, return file and report, and the CNAB files of banks 341, 653
// (CNAB 400) and 104 (CNAB 240 and CNAB 400): records at their positions, the files on disk, the
// refusals, and round trips through a simulated bank.
#include "bo_fixture.h"

#include "boleto/bo_arquivo_cobranca.h"
#include "boleto/bo_modelo.h"
#include "platform/records/encoding.h"
#include "platform/records/record_file.h"
#include "tests/support/bo_simulador_banco.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

using namespace orbek;
using namespace orbek::test;
namespace rec = orbek::records;

namespace {

// Exercises the collection in both directions through files in temporary directories. Titles are
// filled in, written as a remittance and checked column by column; returns come from the simulated
// bank or are laid out by hand, and are read back into titles. The columns work because the files
// are Windows-1252, one byte per character, while the texts in this code are UTF-8 and must be
// converted before they are written. Refusals are compared by their full message, together with
// what remains in the collection or on disk.
std::string arquivoEm(const QTemporaryDir& dir, const char* nome)
{
    return (std::filesystem::path(dir.path().toStdString()) / nome).string();
}

std::string bytesDe(const std::string& caminho)
{
    // Binary mode keeps CR and LF as they are on disk. A file that cannot be opened reads as empty
    // text.
    std::ifstream f(caminho, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

void gravaBytes(const std::string& caminho, const std::string& bytes)
{
    // Opening truncates what was there. The stream closes on return, so a reader that follows sees
    // the complete file.
    std::ofstream f(caminho, std::ios::binary);
    f << bytes;
}

// Positions inicio..fim (1-based) of a line, as bytes.
std::string pos(std::string_view linha, int inicio, int fim)
{
    // Both ends are included: positions 77 to 79 become offset 76, length 3. A line that ends
    // inside the range gives a shorter text and the comparison fails; one that ends before the
    // range starts makes substr throw.
    return std::string(linha.substr(static_cast<std::size_t>(inicio - 1), static_cast<std::size_t>(fim - inicio + 1)));
}

// A title of a full collection: assignor, payer with address, due 2025-03-10, value 1,234.56.
void preencherCobranca(TboTitulo& t, const std::string& banco, int n)
{
    // The shared fixture fills the title first, then the fields below get values that vary with n,
    // so titles of one file can be told apart.
    preencherTitulo(t, banco);
    t.Cedente.TipoInscricao = TTipoInscricao::tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = "12345678000190";
    t.Cedente.Nome = "Frigorífico Modelo Ltda";
    t.Cedente.CodigoCedente = "654321";
    // Title 1 is 12345671 / NF1001 and title 2 is 12345672 / NF1002, the numbers the refusal
    // messages quote.
    t.NossoNumero = std::to_string(12345670 + n);
    t.SeuNumero = "NF" + std::to_string(1000 + n);
    t.NumeroDocumento = "DOC" + std::to_string(n);
    t.Carteira = banco == "104" ? "14" : "109";
    t.EspecieDocumento = TEspecieDocumento::edDuplicataMercantil;
    t.DataDocumento = dia(2025, 2, 20);
    // The day and the value both move with n: title 1 falls due on 11 March with 1235.56. Up to n
    // = 21 the day stays within March.
    t.DataVencimento = dia(2025, 3, 10 + n);
    t.ValorDocumento = 1234.56 + n;
    t.Sacado.TipoInscricao = TTipoInscricao::tiPessoaFisica;
    // The last digit changes with n while the length stays at the 11 digits of a CPF.
    t.Sacado.NumeroCPFCGC = "1234567890" + std::to_string(n % 10);
    // The accents are there on purpose, so the files show whether letters were reduced to plain
    // capitals.
    t.Sacado.Nome = "João da Conceição " + std::to_string(n);
    t.Sacado.Endereco.Rua = "Rua das Flores";
    t.Sacado.Endereco.Numero = "12";
    t.Sacado.Endereco.Complemento = "sala 3";
    t.Sacado.Endereco.Bairro = "Centro";
    t.Sacado.Endereco.Cidade = "São Paulo";
    t.Sacado.Endereco.Estado = "SP";
    t.Sacado.Endereco.CEP = "01310100";
}

void preencherColecao(TboCobranca& c, const std::string& banco, int titulos, const std::string& arquivo)
{
    c.NomeArquivo = arquivo;
    c.NumeroArquivo = 7;
    // The time matters to CNAB 240, whose header carries 093015; the CNAB 400 headers checked here
    // show just the date.
    c.DataArquivo = QDateTime(QDate(2025, 2, 21), QTime(9, 30, 15));
    // Numbering starts at 1 and the collection at 0, so title n is Items(n - 1).
    for (int i = 1; i <= titulos; ++i) {
        TboTitulo t;
        preencherCobranca(t, banco, i);
        c.Titulos.Add(t);
    }
}

std::vector<std::string> linhasDoArquivo(const std::string& caminho)
{
    const rec::ArquivoLido a{std::filesystem::path(caminho)};
    // Every line of a remittance must end in CR LF. The check sits here so that all tests reading
    // a file through this helper make it.
    EXPECT_TRUE(a.todasCrLf());
    std::vector<std::string> l;
    for (std::size_t n = 1; n <= a.quantidade(); ++n)
        l.emplace_back(a.bytes(n));
    return l;
}

// A record of a return file written by hand: blanks with texts laid at positions.
std::string registro(int tamanho, std::initializer_list<std::pair<int, std::string>> campos)
{
    // One element per character, not per byte, so an accented letter takes a single column. In
    // UTF-8 bytes it would push the fields after it out of place.
    std::u32string s(static_cast<std::size_t>(tamanho), U' ');
    for (const auto& [inicio, texto] : campos) {
        const std::u32string t = utf8::decodifica(texto);
        // A field overwrites the blanks under it, and a later field overwrites an earlier one.
        // {77, "341"} fills offsets 76 to 78. Text running past the end lengthens the string.
        s.replace(static_cast<std::size_t>(inicio - 1), t.size(), t);
    }
    // Cuts off what ran past the record before encoding. The result has the right number of
    // characters but may hold more bytes until it is converted to Windows-1252.
    return utf8::codifica(s.substr(0, static_cast<std::size_t>(tamanho)));
}

// The lines as a Windows-1252 file with the given line end after each.
void gravaRetorno(const std::string& caminho, const std::vector<std::string>& linhas, const char* fim = "\r\n")
{
    // The conversion brings each character back to one byte, so a 400-character record with
    // accents is 400 bytes on disk.
    std::string bytes;
    for (const auto& l : linhas)
        bytes += rec::paraWindows1252(l) + fim;
    gravaBytes(caminho, bytes);
}

// The simulated bank's return (its path) to the remittance of Titulos titles of Banco in Leiaute,
// both files in Dir; Remessa keeps the titles written.
std::string retornoDoBanco(const QTemporaryDir& Dir, TboCobranca& Remessa, const char* Banco, TLayoutArquivo Leiaute,
                           int Titulos)
{
    // Sets the path and the titles; the layout has to be set after this and before writing.
    preencherColecao(Remessa, Banco, Titulos, arquivoEm(Dir, "REMESSA.REM"));
    Remessa.LayoutArquivo = Leiaute;
    // An EXPECT and not an ASSERT, because an ASSERT returns without a value and cannot be used in
    // a function that returns one.
    EXPECT_TRUE(Remessa.GerarRemessa());
    const std::string retorno = arquivoEm(Dir, "RETORNO.RET");
    SimularRetornoCobranca(Remessa.NomeArquivo, retorno);
    return retorno;
}

} // namespace

TEST(CobrancaRemessa, Banco341OneTitleAtItsPositions)
{
    QTemporaryDir dir;
    TboCobranca c;
    preencherColecao(c, "341", 1, arquivoEm(dir, "CB341.REM"));
    c.Titulos.Items(0).ValorMoraJuros = 0.41;
    // A movement type that belongs to returns is set on purpose: writing a remittance must change
    // it to tmRemessa. The CNAB 240 test shows that tmRemessaTeste is kept.
    c.TipoMovimento = TTipoMovimento::tmRetornoTeste;
    ASSERT_TRUE(c.GerarRemessa());
    EXPECT_EQ(c.TipoMovimento, TTipoMovimento::tmRemessa);

    const auto l = linhasDoArquivo(c.NomeArquivo);
    // Header, one title, trailer. The ASSERT protects the indexing below.
    ASSERT_EQ(l.size(), 3u);
    for (const auto& x : l)
        EXPECT_EQ(x.size(), 400u);
    const std::string& h = l[0];
    EXPECT_EQ(pos(h, 1, 26), "01REMESSA01COBRANCA       ");
    // The neighbouring literals are one text, split by field: agency, filler, account, digit. The
    // account 1234567 keeps just its last five digits, 34567.
    EXPECT_EQ(pos(h, 27, 38), "1234" "00" "34567" "8");
    // The name loses its accent, goes to capitals and is filled with blanks to 30 columns.
    EXPECT_EQ(pos(h, 47, 76), "FRIGORIFICO MODELO LTDA       ");
    EXPECT_EQ(pos(h, 77, 79), "341");
    EXPECT_EQ(pos(h, 80, 94), "BANCO ITAU S.A.");
    EXPECT_EQ(pos(h, 95, 100), "210225");
    EXPECT_EQ(pos(h, 395, 400), "000001");

    const std::string& d = l[1];
    // Record type, then 02 for a company, then the CNPJ. The payer at 219 has 01 for a person,
    // with the 11-digit CPF filled to 14.
    EXPECT_EQ(pos(d, 1, 17), "1" "02" "12345678000190");
    EXPECT_EQ(pos(d, 38, 62), "NF1001                   ");
    EXPECT_EQ(pos(d, 63, 70), "12345671");
    EXPECT_EQ(pos(d, 84, 86), "109");
    EXPECT_EQ(pos(d, 108, 110), "I01");
    EXPECT_EQ(pos(d, 111, 120), "DOC1      ");
    // Day, month and two-digit year: 11 March 2025.
    EXPECT_EQ(pos(d, 121, 126), "110325");
    // Amounts go in cents without a separator, zeros on the left: 1235.56 becomes 123556 in 13
    // columns. The interest of 0.41 at 161 follows the same rule.
    EXPECT_EQ(pos(d, 127, 139), "0000000123556");
    EXPECT_EQ(pos(d, 140, 142), "341");
    EXPECT_EQ(pos(d, 148, 156), "01" "N" "200225");
    EXPECT_EQ(pos(d, 161, 173), "0000000000041");
    EXPECT_EQ(pos(d, 174, 179), "000000"); // no discount date
    EXPECT_EQ(pos(d, 219, 234), "01" "00012345678901");
    EXPECT_EQ(pos(d, 235, 264), "JOAO DA CONCEICAO 1           ");
    // Street, number and complement are joined with blanks into one 40-column field.
    EXPECT_EQ(pos(d, 275, 314), "RUA DAS FLORES 12 SALA 3                ");
    EXPECT_EQ(pos(d, 327, 351), "01310100" "SAO PAULO      " "SP");
    EXPECT_EQ(pos(d, 395, 400), "000002");
    // Record type, 393 blanks and the record number make up the 400 columns. The number continues
    // the count of the lines before it.
    EXPECT_EQ(l[2], "9" + std::string(393, ' ') + "000003");

    // Bank 653: the same layout with its own code and the first 15 characters of its name.
    TboCobranca c653;
    preencherColecao(c653, "653", 1, arquivoEm(dir, "CB653.REM"));
    // With a discount date the field at 174 holds 010325; the title of bank 341 above, with none,
    // has zeros there.
    c653.Titulos.Items(0).DataDesconto = dia(2025, 3, 1);
    ASSERT_TRUE(c653.GerarRemessa());
    const auto l653 = linhasDoArquivo(c653.NomeArquivo);
    EXPECT_EQ(pos(l653[0], 77, 94), "653BANCO INDUSVAL ");
    EXPECT_EQ(pos(l653[1], 174, 179), "010325");
}

TEST(CobrancaRemessa, RefusalsLeaveNoFile)
{
    QTemporaryDir dir;
    const std::string arquivo = arquivoEm(dir, "CB.REM");
    TboCobranca vazia;
    vazia.NomeArquivo = arquivo;
    EXPECT_EQ(mensagemDe([&] { vazia.GerarRemessa(); }),
              "Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia");

    // One row per refusal. muda spoils a single title of a collection that is otherwise valid, so
    // the message can be put down to that change alone.
    const struct {
        const char* rotulo;
        const char* banco;
        TLayoutArquivo leiaute;
        std::function<void(TboTitulo&)> muda;
        std::string mensagem;
    } casos[] = {
        {"no class", "999", TLayoutArquivo::laCNAB400, [](TboTitulo&) {},
         "Processamento de arquivos remessa / retorno para o banco 999 não está disponível"},
        {"341, another bank's title", "341", TLayoutArquivo::laCNAB400,
         [](TboTitulo& t) { t.Cedente.ContaBancaria.Banco.SetCodigo("237"); },
         "Titulo não pertence ao banco 341 - Banco Itaú S.A."},
        {"341, occurrence without code", "341", TLayoutArquivo::laCNAB400,
         [](TboTitulo& t) { t.TipoOcorrencia = TTipoOcorrencia::toRemessaConcederDesconto; },
         "Ocorrência inválida em remessa - Nosso número: 12345672 / Seu número: NF1002"},
        {"104/240, another bank's title", "104", TLayoutArquivo::laCNAB240,
         [](TboTitulo& t) { t.Cedente.ContaBancaria.Banco.SetCodigo("001"); },
         "O título (Nosso Número: 12345672) não pertence ao banco 104 (Caixa Econ. Federal)"},
        {"104/240, occurrence without code", "104", TLayoutArquivo::laCNAB240,
         [](TboTitulo& t) { t.TipoOcorrencia = TTipoOcorrencia::toRemessaDebitarEmConta; },
         "Ocorrência inválida em remessa - Nosso número: 12345672 / Seu número: NF1002"},
        // Counts too long for their fields stop the file instead of losing digits.
        {"104/240, 120 days of protest", "104", TLayoutArquivo::laCNAB240,
         [](TboTitulo& t) { t.DataProtesto = t.DataVencimento.addDays(120); },
         "O prazo de protesto de 120 dias não cabe no arquivo remessa (no máximo 99 dias) - Nosso número: 12345672"},
        {"104/240, 1,000 days to write off", "104", TLayoutArquivo::laCNAB240,
         [](TboTitulo& t) { t.DataBaixa = t.DataVencimento.addDays(1000); },
         "O prazo de baixa de 1000 dias não cabe no arquivo remessa (no máximo 999 dias) - Nosso número: 12345672"},
        // The CNAB 400 detail of bank 104 carries registration, write-off, abatement and due date only.
        {"104/400, protest", "104", TLayoutArquivo::laCNAB400,
         [](TboTitulo& t) { t.TipoOcorrencia = TTipoOcorrencia::toRemessaProtestar; },
         "Ocorrência inválida em remessa - Nosso número: 12345672 / Seu número: NF1002"},
        {"104/400, another bank's title", "104", TLayoutArquivo::laCNAB400,
         [](TboTitulo& t) { t.Cedente.ContaBancaria.Banco.SetCodigo("341"); },
         "Titulo não pertence ao banco 104 - Caixa Econ. Federal"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        // A file from an earlier run is already at the destination. After the refusal it must hold
        // the same bytes, so a failed run may not overwrite it.
        gravaBytes(arquivo, "anterior\r\n");
        TboCobranca c;
        preencherColecao(c, caso.banco, 3, arquivo);
        c.LayoutArquivo = caso.leiaute;
        // The second of three titles is spoiled, so the refusal comes after a good title. This is
        // why the messages name 12345672 and NF1002.
        caso.muda(c.Titulos.Items(1));
        EXPECT_EQ(mensagemDe([&] { c.GerarRemessa(); }), caso.mensagem);
        EXPECT_EQ(bytesDe(arquivo), "anterior\r\n");
        // The name ending in .parcial must not be left on disk either.
        EXPECT_FALSE(std::filesystem::exists(arquivo + ".parcial"));
    }

    // Bank 104 with a layout of neither kind, and a bank without files: False and no file.
    for (const auto& [banco, leiaute] : {std::pair{"104", TLayoutArquivo::laOutro}, std::pair{"748", TLayoutArquivo::laCNAB400}}) {
        // The loop above leaves its earlier file at this path, so it is removed; otherwise the
        // existence check would find that one.
        std::filesystem::remove(arquivo);
        TboCobranca c;
        preencherColecao(c, banco, 1, arquivo);
        c.LayoutArquivo = leiaute;
        EXPECT_FALSE(c.GerarRemessa()) << banco;
        EXPECT_FALSE(std::filesystem::exists(arquivo)) << banco;
    }
}

TEST(CobrancaRemessa, Banco104Cnab240AtItsPositions)
{
    QTemporaryDir dir;
    TboCobranca c;
    preencherColecao(c, "104", 1, arquivoEm(dir, "CB104.REM"));
    c.LayoutArquivo = TLayoutArquivo::laCNAB240;
    // A test remittance is marked REMESSA-TESTE in the header at 192. The cases further down do
    // not set it and expect blanks there.
    c.TipoMovimento = TTipoMovimento::tmRemessaTeste;
    TboTitulo& t = c.Titulos.Items(0);
    t.ValorMoraJuros = 0.5; // interest without its date
    t.DataProtesto = t.DataVencimento.addDays(10);
    ASSERT_TRUE(c.GerarRemessa());
    EXPECT_EQ(c.TipoMovimento, TTipoMovimento::tmRemessaTeste);

    const auto l = linhasDoArquivo(c.NomeArquivo);
    // File header, batch header, segments P and Q of the one title, batch trailer, file trailer.
    ASSERT_EQ(l.size(), 6u);
    for (const auto& x : l)
        EXPECT_EQ(x.size(), 240u);
    const std::string& h = l[0];
    EXPECT_EQ(pos(h, 1, 8), "10400000");
    EXPECT_EQ(pos(h, 18, 32), "2" "12345678000190");
    EXPECT_EQ(pos(h, 33, 48), "0000000000654321");
    // Agency in 5 digits, its digit, account in 12, its digit, then one modulo 11 digit over
    // agency and account together. That last digit is computed here from the same 17 digits, not
    // written out.
    EXPECT_EQ(pos(h, 53, 72), "01234" "5" "000001234567" "8" + DigitoModulo11Cobranca("01234000001234567", 9, false));
    EXPECT_EQ(pos(h, 103, 132), "CAIXA ECONOMICA FEDERAL       ");
    // The 1 at 143 marks a remittance; the returns in this suite have a 2 in that place. The date,
    // time and file number follow.
    EXPECT_EQ(pos(h, 143, 171), "1" "21022025" "093015" "000007" "030" "00000");
    EXPECT_EQ(pos(h, 192, 211), "REMESSA-TESTE       ");
    EXPECT_EQ(pos(l[1], 1, 16), "104" "0001" "1R0100020");
    // The batch header repeats the file number, here in 8 digits, and the date.
    EXPECT_EQ(pos(l[1], 184, 199), "00000007" "21022025");

    const std::string& p = l[2];
    EXPECT_EQ(pos(p, 1, 17), "10400013" "00001" "P" " " "01");
    // The our-number is filled with zeros to 11 digits, and the title's own number as well, though
    // it has letters: NF1001 becomes 00000NF1001.
    EXPECT_EQ(pos(p, 47, 73), "00012345671" "111" "22" "00000NF1001");
    EXPECT_EQ(pos(p, 78, 100), "11032025" "000000000123556");
    EXPECT_EQ(pos(p, 107, 117), "02" "N" "20022025");
    // Interest of 0.50 is written as 50 cents although it has no date; the date is left as zeros.
    EXPECT_EQ(pos(p, 118, 141), "1" "00000000" "000000000000050");
    EXPECT_EQ(pos(p, 142, 165), "0" "00000000" "000000000000000");
    // After the number in 25 columns comes the protest, "1" with 10 days, and then the write-off,
    // "2" with 000 because no date was given.
    EXPECT_EQ(pos(p, 196, 229), "NF1001                   " "1" "10" "2" "000" "09");
    const std::string& q = l[3];
    EXPECT_EQ(pos(q, 1, 17), "10400013" "00002" "Q" " " "01");
    // The payer's type, the CPF filled to 15 digits and the name in 40 columns, 56 in all.
    EXPECT_EQ(pos(q, 18, 73), "1" "000012345678901" "JOAO DA CONCEICAO 1                     ");
    EXPECT_EQ(pos(q, 129, 154), "01310100" "SAO PAULO      " "SP" "0");
    // The batch count is 4: its header, P, Q and this trailer.
    EXPECT_EQ(pos(l[4], 1, 23), "10400015" + std::string(9, ' ') + "000004");
    // One batch and six records, the two file records included.
    EXPECT_EQ(pos(l[5], 1, 29), "10499999" + std::string(9, ' ') + "000001" "000006");

    // Without interest: "4" and zeros; a protest date before the due date, or none: "3" and "00".
    struct Caso {
        const char* rotulo;
        std::function<void(TboTitulo&)> muda;
        std::string juros;   // 118-141
        std::string prazos;  // 221-227
    };
    const std::vector<Caso> casos = {
        {"no interest, no protest", [](TboTitulo&) {}, "4" + std::string(23, '0'), "300" "2000"},
        {"interest with its date",
         [](TboTitulo& x) {
             // 1.25 is written as 125 cents, and with a date given the 8 zeros before it become
             // 12032025.
             x.ValorMoraJuros = 1.25;
             x.DataMoraJuros = dia(2025, 3, 12);
         },
         "1" "12032025" "000000000000125", "300" "2000"},
        {"protest before the due date", [](TboTitulo& x) { x.DataProtesto = x.DataVencimento.addDays(-3); },
         "4" + std::string(23, '0'), "300" "2000"},
        {"99 days of protest, 999 to write off",
         [](TboTitulo& x) {
             // 99 and 999 are the largest counts that fit in two and three digits; the refusal
             // test uses 120 and 1000, which do not.
             x.DataProtesto = x.DataVencimento.addDays(99);
             x.DataBaixa = x.DataVencimento.addDays(999);
         },
         "4" + std::string(23, '0'), "199" "1999"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        // A fresh collection for each case, so a date set by one change does not reach the next.
        TboCobranca c2;
        preencherColecao(c2, "104", 1, arquivoEm(dir, "CB104B.REM"));
        c2.LayoutArquivo = TLayoutArquivo::laCNAB240;
        caso.muda(c2.Titulos.Items(0));
        ASSERT_TRUE(c2.GerarRemessa());
        const auto l2 = linhasDoArquivo(c2.NomeArquivo);
        EXPECT_EQ(pos(l2[2], 118, 141), caso.juros);
        EXPECT_EQ(pos(l2[2], 221, 227), caso.prazos);
        EXPECT_EQ(pos(l2[0], 192, 211), std::string(20, ' '));
    }
}

TEST(CobrancaRemessa, Banco104Cnab400AtItsPositions)
{
    QTemporaryDir dir;
    TboCobranca c;
    preencherColecao(c, "104", 2, arquivoEm(dir, "CB104.REM"));
    // The accents go and the first text takes 29 characters, so one blank completes its 30 columns
    // at 77 to 106.
    c.Titulos.Items(0).Instrucoes = {"Não receber após o vencimento", "Multa 2%"};
    ASSERT_TRUE(c.GerarRemessa());
    const auto l = linhasDoArquivo(c.NomeArquivo);
    ASSERT_EQ(l.size(), 4u);
    // The account here takes 11 digits, zeros on the left, where bank 341 keeps five; fields after
    // it therefore sit in other columns.
    EXPECT_EQ(pos(l[0], 1, 46), "01REMESSA01COBRANCA       1234" "00001234567" "8    ");
    EXPECT_EQ(pos(l[0], 77, 100), "104" "C ECON FEDERAL " "210225");
    // The file number stands in five digits just before the record number.
    EXPECT_EQ(pos(l[0], 390, 400), "00007" "000001");
    const std::string& d = l[1];
    EXPECT_EQ(pos(d, 18, 37), "1234" "00001234567" "8" "  " "00");
    // Ten digits followed by the check digit, which is taken from the title's own calculation.
    EXPECT_EQ(pos(d, 63, 73), "0012345671" + c.Titulos.Items(0).CalcularDigitoNossoNumero());
    EXPECT_EQ(pos(d, 77, 110), "NAO RECEBER APOS O VENCIMENTO " "14" "01");
    EXPECT_EQ(pos(d, 111, 156), "NF1001    " "110325" "0000000123556" "104" "00000" "09" "N" "200225");
    // With no interest, discount or abatement the whole stretch is zeros, not blanks.
    EXPECT_EQ(pos(d, 161, 218), std::string(58, '0'));
    EXPECT_EQ(pos(d, 235, 274), "JOAO DA CONCEICAO 1                     ");
    EXPECT_EQ(pos(d, 390, 400), "00001" "000002");
    EXPECT_EQ(pos(l[2], 395, 400), "000003");
    // The trailer takes the next number after the two titles, so the numbering runs through the
    // whole file.
    EXPECT_EQ(pos(l[3], 395, 400), "000004");
}

// A payer's CEP stored with its hyphen reaches every collection remittance as its eight digits.
TEST(CobrancaRemessa, CepWithHyphenWritesItsEightDigits)
{
    struct Caso {
        const char* banco;
        TLayoutArquivo leiaute;
        // In CNAB 400 the payer is on the title's own line, index 1. In CNAB 240 it is on segment
        // Q, index 3, after the two headers and segment P.
        std::size_t linha; // 0-based line of the payer
        int inicio;
    };
    const Caso casos[] = {
        {"341", TLayoutArquivo::laCNAB400, 1, 327},
        {"653", TLayoutArquivo::laCNAB400, 1, 327},
        {"104", TLayoutArquivo::laCNAB400, 1, 327},
        {"104", TLayoutArquivo::laCNAB240, 3, 129},
    };
    QTemporaryDir dir;
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.banco) + (caso.leiaute == TLayoutArquivo::laCNAB240 ? " CNAB 240" : " CNAB 400"));
        TboCobranca c;
        preencherColecao(c, caso.banco, 1, arquivoEm(dir, "CEP.REM"));
        c.LayoutArquivo = caso.leiaute;
        // Nine characters for a field of eight digits: if the hyphen were kept, the last digit
        // would be lost or spill into the city.
        c.Titulos.Items(0).Sacado.Endereco.CEP = "12245-000";
        ASSERT_TRUE(c.GerarRemessa());
        const auto l = linhasDoArquivo(c.NomeArquivo);
        // Guards the index, so a file that is too short fails the test instead of reading past the
        // vector.
        ASSERT_GT(l.size(), caso.linha);
        EXPECT_EQ(pos(l[caso.linha], caso.inicio, caso.inicio + 7), "12245000");
    }
}

// Round trips: the simulated bank answers each written file; the titles come back in order.
TEST(CobrancaRetorno, RoundTripThroughTheBank)
{
    // Both widths describe how the return gives the numbers back, since fields are filled on the
    // way out and are not trimmed on the way in.
    const struct {
        const char* banco;
        TLayoutArquivo leiaute;
        int digitosNossoNumero; // as the return holds it
        int digitosSeuNumero;   // 0: as written, blanks on the right
        TTipoOcorrencia ocorrencia;
    } casos[] = {
        {"341", TLayoutArquivo::laCNAB400, 8, 0, TTipoOcorrencia::toRetornoLiquidado},
        {"653", TLayoutArquivo::laCNAB400, 8, 0, TTipoOcorrencia::toRetornoLiquidado},
        {"104", TLayoutArquivo::laCNAB400, 10, 0, TTipoOcorrencia::toRetornoLiquidado},
        {"104", TLayoutArquivo::laCNAB240, 10, 11, TTipoOcorrencia::toRetornoLiquidado},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.banco) + (caso.leiaute == TLayoutArquivo::laCNAB240 ? " CNAB 240" : " CNAB 400"));
        QTemporaryDir dir;
        TboCobranca remessa;
        const std::string retorno = retornoDoBanco(dir, remessa, caso.banco, caso.leiaute, 3);

        TboCobranca lida;
        lida.NomeArquivo = retorno;
        ASSERT_TRUE(lida.LerRetorno());
        // The layout was not set on this collection beyond its default, so for the CNAB 240 case
        // it must have been recognized from the file.
        EXPECT_EQ(lida.LayoutArquivo, caso.leiaute);
        EXPECT_EQ(lida.TipoMovimento, TTipoMovimento::tmRetorno);
        // Bank 104 returns the 7 given to the remittance. The returns of 341 and 653 come back as
        // 1.
        EXPECT_EQ(lida.NumeroArquivo, caso.banco == std::string("341") || caso.banco == std::string("653") ? 1 : 7);
        EXPECT_EQ(lida.DataArquivo.date(), QDate(2025, 2, 21));
        ASSERT_EQ(lida.Titulos.Count(), 3);
        for (int i = 0; i < 3; ++i) {
            const TboTitulo& w = remessa.Titulos.Items(i);
            const TboTitulo& r = lida.Titulos.Items(i);
            EXPECT_EQ(r.TipoOcorrencia, caso.ocorrencia);
            // Filled with zeros on the left: in 10 digits 12345671 is read back as 0012345671.
            EXPECT_EQ(r.NossoNumero, AjustarCampo(w.NossoNumero, caso.digitosNossoNumero, false, '0'));
            // CNAB 240 gives 00000NF1001, while CNAB 400 gives NF1001 followed by 19 blanks.
            EXPECT_EQ(r.SeuNumero, caso.digitosSeuNumero ? AjustarCampo(w.SeuNumero, caso.digitosSeuNumero, false, '0')
                                                         : AjustarCampo(w.SeuNumero, 25, true, ' '));
            EXPECT_EQ(SomenteNumeros(r.Cedente.NumeroCPFCGC), "12345678000190");
            EXPECT_EQ(r.Cedente.TipoInscricao, TTipoInscricao::tiPessoaJuridica);
            // The accent was lost when the remittance was written, so the name returns in plain
            // capitals.
            EXPECT_EQ(r.Cedente.Nome, "FRIGORIFICO MODELO LTDA");
            EXPECT_EQ(r.Cedente.ContaBancaria.Banco.Codigo(), caso.banco);
            // Compared as numbers because the layouts differ in leading zeros: 1234 and 01234 are
            // the same agency.
            EXPECT_EQ(std::stoi(r.Cedente.ContaBancaria.CodigoAgencia), 1234);
            EXPECT_EQ(std::stoll(r.Cedente.ContaBancaria.NumeroConta),
                      caso.banco == std::string("104") ? 1234567 : 34567); // CNAB 400 of 341 keeps five digits
            EXPECT_EQ(r.Cedente.ContaBancaria.DigitoConta, "8");
            // The simulated bank pays each title in full on its due date, so value and credit date
            // must equal what was written and interest is zero.
            EXPECT_EQ(r.ValorDocumento, w.ValorDocumento);
            EXPECT_EQ(r.DataCredito, w.DataVencimento);
            EXPECT_EQ(r.ValorMoraJuros, Currency());
        }

        // Read title by title, the return hands on the same titles in the same order and keeps none.
        const auto resumo = [](const TboTitulo& t) {
            // Folds the compared fields into one text, so a single comparison shows a difference
            // in any of them. The amount goes in by its raw stored value, without formatting or
            // rounding.
            return t.NossoNumero + "|" + t.SeuNumero + "|" + TextoTipoOcorrencia(t.TipoOcorrencia) + "|" +
                   std::to_string(t.ValorDocumento.Raw()) + "|" + t.DataCredito.toString(Qt::ISODate).toStdString() +
                   "|" + t.Cedente.ContaBancaria.NumeroConta + "|" + t.Cedente.Nome + "|" + t.Sacado.Nome;
        };
        TboCobranca passo;
        passo.NomeArquivo = retorno;
        std::vector<std::string> vistos;
        // With a receiver, each title is handed over as it is read and the collection stays empty.
        // This mode must give the same result as the one that keeps the titles.
        ASSERT_TRUE(passo.LerRetorno([&](const TboTitulo& t) { vistos.push_back(resumo(t)); }));
        EXPECT_EQ(passo.Titulos.Count(), 0);
        ASSERT_EQ(vistos.size(), 3u);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(vistos[static_cast<std::size_t>(i)], resumo(lida.Titulos.Items(i)));
        // The header data and notices are still set on the collection, even though the titles are
        // not kept.
        EXPECT_EQ(passo.LayoutArquivo, lida.LayoutArquivo);
        EXPECT_EQ(passo.NumeroArquivo, lida.NumeroArquivo);
        EXPECT_EQ(passo.DataArquivo, lida.DataArquivo);
        EXPECT_EQ(passo.Avisos, lida.Avisos);
    }
}

// A return read title by title: a receiver that fails stops the reading, and the collection then
// reads as before; a date that is not one stops the reading after the title before it was handed
// on.
TEST(CobrancaRetorno, AReadingTitleByTitleThatStops)
{
    QTemporaryDir dir;
    TboCobranca remessa;
    const std::string retorno = retornoDoBanco(dir, remessa, "341", TLayoutArquivo::laCNAB400, 3);
    TboCobranca lida;
    lida.NomeArquivo = retorno;
    int recebidos = 0;
    EXPECT_EQ(mensagemDe([&] {
                  lida.LerRetorno([&](const TboTitulo&) {
                      // The counter goes up before the throw, so the final count of 2 means the
                      // third title was not handed over.
                      if (++recebidos == 2)
                          throw std::runtime_error("recusado pelo destino");
                  });
              }),
              "recusado pelo destino");
    EXPECT_EQ(recebidos, 2);
    // Reading again with the same object and no receiver must give all three titles: the failed
    // reading may leave neither its receiver nor a half-read state behind.
    ASSERT_TRUE(lida.LerRetorno());
    EXPECT_EQ(lida.Titulos.Count(), 3);

    std::vector<std::string> linhas = linhasDoArquivo(retorno);
    ASSERT_EQ(linhas.size(), 5u);
    // Offset 295 is position 296, the credit date, and index 2 is the second title. Day 32 does
    // not exist.
    linhas[2].replace(295, 6, "320125");
    std::string bytes;
    for (const auto& l : linhas)
        bytes += l + "\r\n";
    // These lines are already the file's raw bytes, so they are written as they are. gravaRetorno
    // would take them for UTF-8 and convert them again.
    gravaBytes(retorno, bytes);
    std::vector<std::string> vistos;
    EXPECT_EQ(mensagemDe([&] { lida.LerRetorno([&](const TboTitulo& t) { vistos.push_back(t.NossoNumero); }); }),
              "'320125' não é uma data válida");
    // The first title had been handed over before the bad date was reached, so a receiver must
    // expect a reading to fail after it has already received titles.
    ASSERT_EQ(vistos.size(), 1u);
    EXPECT_EQ(vistos[0], AjustarCampo(remessa.Titulos.Items(0).NossoNumero, 8, false, '0'));
    EXPECT_EQ(lida.Titulos.Count(), 0);
}

// A return file written by hand from the CNAB 400 layout of bank 341: LF line ends, a final line
// break, a payer name with accents, occurrences and dates at their positions.
TEST(CobrancaRetorno, Banco341HandWrittenReturn)
{
    QTemporaryDir dir;
    const std::string caminho = arquivoEm(dir, "CB341.RET");
    auto titulo = [](const std::string& ocorrencia, const std::string& especie, const std::string& credito,
                     const std::string& nome) {
        // Four fields vary between the titles and the rest are fixed. The amount at 280 has blanks
        // where zeros would stand and must still be read as 7 cents.
        return registro(400, {{1, "1"}, {2, "02"}, {4, "12345678000190"}, {18, "1234"}, {24, "34567"}, {29, "8"},
                              {38, "NF1001"}, {63, "12345671"}, {83, "109"}, {109, ocorrencia},
                              {153, "0000000123456"}, {174, especie}, {176, "0000000000250"}, {215, "0000000000000"},
                              {228, "0000000000100"}, {241, "0000000000050"}, {267, "0000000000012"},
                              {280, "      0000007"}, {296, credito}, {325, nome}, {395, "000002"}});
    };
    // Six lines with three titles among them. The dates are a real one, zeros and blanks, and the
    // occurrence 99 has no meaning for the bank.
    const std::vector<std::string> linhas = {
        registro(400, {{1, "02RETORNO01COBRANCA"}, {47, "FRIGORIFICO MODELO LTDA"}, {77, "341"},
                       {80, "BANCO ITAU S.A."}, {95, "150170"}, {109, "  42 "}, {395, "000001"}}),
        titulo("08", "01", "120325", "José Conceição"),
        registro(400, {{1, "4"}}), // a line that is not a title
        titulo("99", "  ", "000000", "Maria"),
        titulo("02", "13", "      ", "Ana"),
        registro(400, {{1, "9"}, {395, "000004"}}),
    };
    // LF alone, to show that the reader does not depend on CR LF.
    gravaRetorno(caminho, linhas, "\n");

    TboCobranca c;
    c.NomeArquivo = caminho;
    ASSERT_TRUE(c.LerRetorno());
    // The two-digit year turns at 70: 70 is read as 1970, and 69, further down, as 2069.
    EXPECT_EQ(c.DataArquivo.date(), QDate(1970, 1, 15));
    // The field holds "  42 ", so blanks on both sides are accepted.
    EXPECT_EQ(c.NumeroArquivo, 42);
    ASSERT_EQ(c.Titulos.Count(), 3);
    const TboTitulo& t = c.Titulos.Items(0);
    EXPECT_EQ(t.TipoOcorrencia, TTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(t.EspecieDocumento, TEspecieDocumento::edDuplicataMercantil);
    EXPECT_EQ(t.Cedente.Nome, "FRIGORIFICO MODELO LTDA");
    // This layout has no separate assignor code, so the account 34567 and its digit 8 are given as
    // the code.
    EXPECT_EQ(t.Cedente.CodigoCedente, "34567");
    EXPECT_EQ(t.Cedente.DigitoCodigoCedente, "8");
    EXPECT_EQ(t.Carteira, "109");
    // 123456 cents are 1234.56. The other amounts are divided by 100 in the same way.
    EXPECT_EQ(t.ValorDocumento, Currency(1234.56));
    EXPECT_EQ(t.ValorDespesaCobranca, Currency(2.5));
    EXPECT_EQ(t.ValorAbatimento, Currency(1));
    EXPECT_EQ(t.ValorDesconto, Currency(0.5));
    EXPECT_EQ(t.ValorMoraJuros, Currency(0.12));
    EXPECT_EQ(t.ValorOutrosCreditos, Currency(0.07));
    EXPECT_EQ(t.DataCredito.date(), QDate(2025, 3, 12));
    // The payer's name keeps the full 30 columns, 14 letters and 16 blanks, while the assignor's
    // name above comes back trimmed. Code that compares payer names has to allow for the blanks.
    EXPECT_EQ(t.Sacado.Nome, "José Conceição" + std::string(16, ' '));
    EXPECT_EQ(t.Sacado.TipoInscricao, TTipoInscricao::tiOutro);
    // An unknown occurrence does not drop the title; it is kept under the general kind, and a
    // blank document kind becomes edOutros.
    EXPECT_EQ(c.Titulos.Items(1).TipoOcorrencia, TTipoOcorrencia::toRetornoOutrasOcorrencias);
    EXPECT_EQ(c.Titulos.Items(1).EspecieDocumento, TEspecieDocumento::edOutros);
    // Zeros and blanks in a date field are no date.
    EXPECT_FALSE(c.Titulos.Items(1).DataCredito.isValid());
    EXPECT_FALSE(c.Titulos.Items(2).DataCredito.isValid());
    EXPECT_EQ(c.Titulos.Items(2).TipoOcorrencia, TTipoOcorrencia::toRetornoRegistroConfirmado);
    EXPECT_EQ(c.Titulos.Items(2).EspecieDocumento, TEspecieDocumento::edNotaDebito);

    // Year 69 is 2069; a date that is not one stops the reading, keeping the titles read before.
    std::vector<std::string> outras = linhas;
    // Offset 94 is position 95. The header is plain ASCII, so byte offsets and columns agree.
    outras[0].replace(94, 6, "150169");
    gravaRetorno(caminho, outras);
    ASSERT_TRUE(c.LerRetorno());
    EXPECT_EQ(c.DataArquivo.date(), QDate(2069, 1, 15));
    outras[3].replace(295, 6, "320125");
    gravaRetorno(caminho, outras);
    EXPECT_EQ(mensagemDe([&] { c.LerRetorno(); }), "'320125' não é uma data válida");
    // The first title was kept before the reading failed. The line of type 4 between them is not a
    // title and adds nothing to the count.
    EXPECT_EQ(c.Titulos.Count(), 1);

    // A bank that reads no titles answers False; a bank without a class is named.
    outras = linhas;
    // Offset 76 is position 77, the bank's code, which decides the reader to be used. 237 is a
    // known bank that reads no returns; 999 is not known at all.
    outras[0].replace(76, 3, "237");
    gravaRetorno(caminho, outras);
    EXPECT_FALSE(c.LerRetorno());
    // The title left by the failed reading before must be gone, even though this one answers
    // False.
    EXPECT_EQ(c.Titulos.Count(), 0);
    outras[0].replace(76, 3, "999");
    gravaRetorno(caminho, outras);
    EXPECT_EQ(mensagemDe([&] { c.LerRetorno(); }),
              "Processamento de arquivos remessa / retorno para o banco 999 não está disponível");
    // The bank's reader refuses another bank's file and an empty one.
    TboLinhas alheias = {outras[0], outras[5]};
    alheias[0].replace(76, 3, "653");
    EXPECT_EQ(mensagemDe([&] { BancoLerRetorno("341", c, alheias); }),
              "Este não é um retorno de cobrança do banco 341 - Banco Itaú S.A.");
    EXPECT_EQ(mensagemDe([&] { BancoLerRetorno("653", c, {}); }), "O retorno está vazio. Não há dados para processar");
    // Header and trailer only: no title, True.
    TboLinhas soHeader = {linhas[0], linhas[5]};
    // A return without titles is a valid one: True with an empty collection, unlike the False of a
    // bank that reads none.
    EXPECT_TRUE(BancoLerRetorno("341", c, soHeader));
    EXPECT_EQ(c.Titulos.Count(), 0);
}

TEST(CobrancaRetorno, FilesTheCollectionDoesNotHandToABank)
{
    QTemporaryDir dir;
    const std::string caminho = arquivoEm(dir, "X.RET");
    TboCobranca c;
    c.NomeArquivo = caminho;
    // Nothing has been written at this path yet, so the missing file is what gets reported.
    EXPECT_EQ(mensagemDe([&] { c.LerRetorno(); }), "O arquivo " + caminho + " não foi localizado");

    const std::string h400 = registro(400, {{1, "02RETORNO01COBRANCA"}, {77, "341"}});
    // The 1 at position 143 makes this a remittance header.
    const std::string h240 = registro(240, {{1, "104"}, {8, "0"}, {143, "1"}});
    struct Caso {
        const char* rotulo;
        std::vector<std::string> linhas;
        std::string mensagem; // "" = answers False
        TLayoutArquivo leiaute;
    };
    // The layout is recognized by the line length before the content is judged: 240 and 400 are
    // recognized although the file is refused, and 399 is neither.
    const std::vector<Caso> casos = {
        {"CNAB 240 remittance", {h240, h240, h240}, caminho + " não é um arquivo de retorno de cobrança com layout CNAB240",
         TLayoutArquivo::laCNAB240},
        {"CNAB 400 remittance", {registro(400, {{1, "01REMESSA01COBRANCA"}}), h400, h400},
         caminho + " não é um arquivo de retorno de cobrança com layout CNAB400", TLayoutArquivo::laCNAB400},
        {"399 characters", {registro(399, {}), h400, h400},
         caminho + " não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400", TLayoutArquivo::laOutro},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        // Set to a known value before each reading, so the layout checked afterwards must come
        // from this file.
        c.LayoutArquivo = TLayoutArquivo::laCNAB240;
        gravaRetorno(caminho, caso.linhas);
        bool resultado = true;
        EXPECT_EQ(mensagemDe([&] { resultado = c.LerRetorno(); }), caso.mensagem);
        if (caso.mensagem.empty()) {
            EXPECT_FALSE(resultado);
        }
        EXPECT_EQ(c.LayoutArquivo, caso.leiaute);
        EXPECT_EQ(c.Titulos.Count(), 0);
    }
}

// A CNAB 240 return of bank 104 written by hand: each T starts a fresh title and takes the U after
// it; a line of another segment adds nothing.
TEST(CobrancaRetorno, Banco104Cnab240HandWrittenReturn)
{
    QTemporaryDir dir;
    const std::string caminho = arquivoEm(dir, "CB104.RET");
    // Segment T carries the title and the payer. The our-number varies from call to call, so the
    // reader sees different titles.
    auto t = [](const std::string& ocorrencia, const std::string& nossoNumero) {
        return registro(240, {{1, "10400013"}, {9, "00001"}, {14, "T"}, {16, ocorrencia}, {47, nossoNumero},
                              {59, "00000NF1001"}, {74, "10032025"}, {82, "000000000123456"}, {133, "1"},
                              {134, "000012345678901"}, {149, "JOAO DA SILVA"}, {199, "000000000000250"},
                              {214, "A1B2"}});
    };
    // Segment U carries amounts and the credit date. The six amounts are all different, 1.00 to
    // 6.00, so two swapped fields would show up.
    const std::string u = registro(240, {{1, "10400013"}, {9, "00002"}, {14, "U"}, {18, "000000000000100"},
                                         {33, "000000000000200"}, {48, "000000000000300"}, {63, "000000000000400"},
                                         {108, "  000000000500"}, {123, "000000000000600"}, {146, "12032025"}});
    // T with U, a foreign segment, a stray U, a T alone, then T with U again. The order matters:
    // the T alone comes right after a U, where amounts held over from it would show.
    const std::vector<std::string> linhas = {
        registro(240, {{1, "104"}, {8, "0"}, {18, "2"}, {19, "12345678000190"}, {33, "0000000000654321"},
                       {53, "01234"}, {58, "5"}, {59, "000001234567"}, {71, "8"}, {73, "FRIGORIFICO MODELO LTDA"},
                       {143, "2"}}),
        registro(240, {{1, "1040001"}, {8, "1T01"}, {184, "00000042"}, {192, "21022025"}}),
        t("06", "0012345671"),
        u,
        registro(240, {{1, "10400013"}, {9, "00003"}, {14, "Y"}}), // another segment
        u,                                                       // a U without its T
        t("02", "0012345672"),                                   // a T without its U
        t("30", "0012345673"),
        u,
        registro(240, {{1, "10400015"}}),
        registro(240, {{1, "10499999"}}),
    };
    gravaRetorno(caminho, linhas);

    TboCobranca c;
    c.NomeArquivo = caminho;
    ASSERT_TRUE(c.LerRetorno());
    // The number and the date are taken from the batch header, since the file header of this
    // sample has neither.
    EXPECT_EQ(c.NumeroArquivo, 42);
    EXPECT_EQ(c.DataArquivo.date(), QDate(2025, 2, 21));
    // The count follows the T segments; the stray U does not make a title.
    ASSERT_EQ(c.Titulos.Count(), 3);
    const TboTitulo& a = c.Titulos.Items(0);
    EXPECT_EQ(a.TipoOcorrencia, TTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(a.NossoNumero, "0012345671");
    EXPECT_EQ(a.SeuNumero, "00000NF1001");
    EXPECT_EQ(a.DataVencimento.date(), QDate(2025, 3, 10));
    EXPECT_EQ(a.ValorDocumento, Currency(1234.56));
    EXPECT_EQ(a.Sacado.TipoInscricao, TTipoInscricao::tiPessoaFisica);
    EXPECT_EQ(a.Sacado.Nome, "JOAO DA SILVA");
    EXPECT_EQ(a.ValorDespesaCobranca, Currency(2.5));
    // The reason code keeps its 10 columns, four characters and six blanks.
    EXPECT_EQ(a.MotivoRejeicaoComando, "A1B2      ");
    EXPECT_EQ(a.ValorMoraJuros, Currency(1));
    EXPECT_EQ(a.ValorDesconto, Currency(2));
    EXPECT_EQ(a.ValorAbatimento, Currency(3));
    EXPECT_EQ(a.ValorIOF, Currency(4));
    // The field starts with blanks and still reads as 5.00.
    EXPECT_EQ(a.ValorOutrasDespesas, Currency(5));
    EXPECT_EQ(a.ValorOutrosCreditos, Currency(6));
    EXPECT_EQ(a.DataCredito.date(), QDate(2025, 3, 12));
    EXPECT_EQ(a.Cedente.Nome, "FRIGORIFICO MODELO LTDA");
    // The code keeps its leading zeros here, 16 digits as in the file.
    EXPECT_EQ(a.Cedente.CodigoCedente, "0000000000654321");
    EXPECT_EQ(a.Cedente.ContaBancaria.DigitoAgencia, "5");

    const TboTitulo& b = c.Titulos.Items(1);
    EXPECT_EQ(b.TipoOcorrencia, TTipoOcorrencia::toRetornoRegistroConfirmado);
    EXPECT_EQ(b.NossoNumero, "0012345672");
    // A T without its U carries none of the amounts of the title before it.
    EXPECT_EQ(b.ValorMoraJuros, Currency());
    EXPECT_EQ(b.ValorOutrosCreditos, Currency());
    EXPECT_FALSE(b.DataCredito.isValid());
    const TboTitulo& d = c.Titulos.Items(2);
    EXPECT_EQ(d.TipoOcorrencia, TTipoOcorrencia::toRetornoRegistroRecusado);
    // The U after the last T belongs to it, so its amounts are present again.
    EXPECT_EQ(d.ValorMoraJuros, Currency(1));

    // Header checks, in their order.
    auto comHeader = [&](std::initializer_list<std::pair<int, std::string>> mudancas) {
        // Works on a copy, so each check starts from the good file. The sign selects the line: {8,
        // "1"} changes offset 7 of the file header, {-9, "R01"} offset 8 of the batch header.
        std::vector<std::string> l = linhas;
        for (const auto& [inicio, texto] : mudancas)
            l[inicio < 0 ? 1 : 0].replace(static_cast<std::size_t>(std::abs(inicio) - 1), texto.size(), texto);
        return TboLinhas(l.begin(), l.end());
    };
    // The order of the checks is bank, then record type, then batch. Each call changes one thing,
    // so it passes the checks before its own.
    EXPECT_EQ(mensagemDe([&] { BancoLerRetorno("104", c, comHeader({{1, "341"}})); }),
              "Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal");
    EXPECT_EQ(mensagemDe([&] { BancoLerRetorno("104", c, comHeader({{8, "1"}})); }),
              "Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240");
    EXPECT_EQ(mensagemDe([&] { BancoLerRetorno("104", c, comHeader({{-9, "R01"}})); }),
              "Este não é um lote de retorno de cobrança");
    // A single line of 300 characters is refused by its length, before any of its fields is read.
    // The layout is then laOutro.
    EXPECT_EQ(mensagemDe([&] { BancoLerRetorno("104", c, {std::string(300, '0')}); }), "Tamanho de registro inválido: 300");
    EXPECT_EQ(c.LayoutArquivo, TLayoutArquivo::laOutro);
}

TEST(CobrancaRelatorio, LinesOfTheCollectionAndItsTitles)
{
    TboCobranca c;
    c.NomeArquivo = "CB0101.RET";
    c.NumeroArquivo = 12;
    c.DataArquivo = QDateTime(QDate(2025, 2, 21), QTime(9, 30, 15));
    c.LayoutArquivo = TLayoutArquivo::laCNAB400;
    c.TipoMovimento = TTipoMovimento::tmRemessaTeste;
    // Taken before any title is added, so the nine header lines stand alone. Their number is the
    // offset used below to find the first title.
    const TboLinhas vazio = c.Relatorio();
    const TboLinhas cabecalho = {std::string(80, '='),
                                 "",
                                 "Nome do arquivo  : CB0101.RET",
                                 "Número do arquivo: 12",
                                 "Data do arquivo  : 21/02/2025 09:30:15",
                                 "Layout do arquivo: CNAB400",
                                 "Tipo de movimento: Remessa - Teste",
                                 "",
                                 std::string(80, '=')};
    EXPECT_EQ(vazio, cabecalho);

    TboTitulo t;
    preencherCobranca(t, "341", 1);
    t.TipoOcorrencia = TTipoOcorrencia::toRetornoLiquidado;
    // With the charge below and the title's 1235.56 this gives the credit shown in the report:
    // 1235.56 - 10.00 - 2.50 = 1223.06.
    t.ValorDesconto = 10.0;
    t.ValorDespesaCobranca = 2.5;
    t.DataCredito = dia(2025, 3, 12);
    t.Instrucoes = {"Não receber após o vencimento", "Multa de 2%"};
    c.Titulos.Add(t);
    // The account's copy leaves this setting behind: it is set on the collection's title.
    c.Titulos.Items(0).Cedente.ContaBancaria.ImprimirDigitoBoleto = 1;
    // The same variable is changed and added a second time; the first title is already in the
    // collection and keeps its values. This occurrence is printed by the report as one it does not
    // identify.
    t.TipoOcorrencia = TTipoOcorrencia::toRetornoLiquidadoEmCartorio;
    // A discount date changes how the discount is printed: "Desconto até" and "Vr. desconto/dia"
    // take the place of "Valor desconto".
    t.DataDesconto = dia(2025, 3, 1);
    t.Instrucoes.clear();
    c.Titulos.Add(t);

    const TboLinhas r = c.Relatorio();
    // Skips the nine header lines and takes 27: the 24 of the first title and the first three of
    // the second, which shows where one ends and the next begins.
    const TboLinhas primeiro(r.begin() + 9, r.begin() + 9 + 27);
    const TboLinhas esperado = {
        "",
        "Tipo ocorrência  : O título foi liquidado",
        "Seu número       : NF1001",
        "Nosso número     : 12345671-" + c.Titulos.Items(0).CalcularDigitoNossoNumero(),
        "Carteira         : 109",
        "Número documento : DOC1",
        "Data documento   : 20/02/2025",
        "Data vencimento  : 11/03/2025",
        "Data crédito     : 12/03/2025",
        "Valor documento  : 1.235,56",
        "Despesa cobrança : 2,50",
        "Valor desconto   : 10,00",
        "Valor do crédito : 1.223,06",
        "CEDENTE",
        " Nome / CNPJ     : Frigorífico Modelo Ltda / 12.345.678/0001-90",
        " Banco/Ag./Conta : 341-7 - Banco Itaú S.A. / 1234 / 1234567-8",
        " Código cedente  : 654321-7",
        "SACADO",
        " Nome / CPF      : João da Conceição 1 / 123.456.789-01",
        " Endereço        : Rua das Flores 12 sala 3 - Centro - São Paulo - SP - 01310-100",
        "<INSTRUÇÕES>     :",
        "Não receber após o vencimento\nMulta de 2%",
        "",
        std::string(80, '-'),
        "",
        "Tipo ocorrência  : Outra ocorrência não identificada",
        "Seu número       : NF1001",
    };
    EXPECT_EQ(primeiro, esperado);
    EXPECT_NE(std::find(r.begin(), r.end(), "Desconto até     : 01/03/2025"), r.end());
    EXPECT_NE(std::find(r.begin(), r.end(), "Vr. desconto/dia : 10,00"), r.end());
    // Found once, for the first title. The second has the same amount but prints it as a discount
    // per day.
    EXPECT_EQ(std::count(r.begin(), r.end(), "Valor desconto   : 10,00"), 1);
}

// The collection return readers of banks 341, 653 and 104 (CNAB 400 and CNAB 240) given files
// they cannot read: each is refused by its line and what was expected, no title read; a repeated
// title and an unknown occurrence are read with a note in Avisos.
TEST(CobrancaRetorno, HostileReturnsAreRefusedOrReported)
{
    QTemporaryDir dir;
    const std::string caminho = arquivoEm(dir, "HOSTIL.RET");
    const std::string nomeUtf8 = "JOSÉ DA CONCEIÇÃO"; // 17 characters, 20 bytes
    // Describes one reader for the common loop below: how to build a good file, where its title
    // and payer name stand, how to spoil it and which message must follow. Adding a reader means
    // filling in one more of these.
    struct Leitor {
        const char* banco;
        int largura;
        std::function<std::vector<std::string>(const std::string& ocorrencia)> arquivo; // one title
        std::size_t linhaTitulo;                                                    // 1-based
        int inicioNome;
        // How many lines to remove from the end to leave the file without its trailer: one in CNAB
        // 400, batch and file trailer in CNAB 240.
        std::size_t trailers;
        std::string conhecida, desconhecida;
        std::function<void(std::vector<std::string>&)> comoRemessa, deOutroBanco;
        std::string remessa, outroBanco, ruido;
    };
    auto cnab400 = [&](const char* banco, const std::string& nome) {
        // Bank 104 shares most of the columns but has its occurrence and credit date elsewhere.
        const bool caixa = std::string(banco) == "104";
        Leitor l;
        l.banco = banco;
        l.largura = 400;
        // Captured by value, because the function is called long after the parameters and locals
        // of cnab400 are gone.
        l.arquivo = [banco, caixa](const std::string& ocorrencia) {
            std::string titulo =
                registro(400, {{1, "1"}, {2, "02"}, {4, "12345678000190"}, {18, "1234"}, {24, "34567"}, {29, "8"},
                               {38, "NF1001"}, {63, "12345671"}, {83, "109"}, {153, "0000000123456"},
                               {176, "0000000000250"}, {215, "0000000000000"}, {228, "0000000000100"},
                               {241, "0000000000050"}, {267, "0000000000012"}, {280, "0000000000007"},
                               {325, "MARIA"}, {395, "000002"}});
            // The occurrence is three digits at position 80 for bank 104 and two at position 109
            // for the others. It is laid over the finished record because its place depends on the
            // bank.
            titulo.replace(caixa ? 79 : 108, ocorrencia.size(), ocorrencia);
            titulo.replace(caixa ? 293 : 295, 6, "120325");
            // The header has the file number both at 109 and at 390, so the same text serves all
            // three CNAB 400 readers.
            return std::vector<std::string>{
                registro(400, {{1, "02RETORNO01COBRANCA"}, {47, "FRIGORIFICO MODELO LTDA"}, {77, banco},
                               {95, "150125"}, {109, "00042"}, {390, "00042"}, {395, "000001"}}),
                titulo, registro(400, {{1, "9"}, {395, "000003"}})};
        };
        l.linhaTitulo = 2;
        l.inicioNome = 325;
        l.trailers = 1;
        l.conhecida = caixa ? "021" : "06";
        l.desconhecida = caixa ? "077" : "77";
        // Replaces the first 19 characters with an opening of the same length, so the columns
        // after it do not move.
        l.comoRemessa = [](std::vector<std::string>& a) { a[0].replace(0, 19, "01REMESSA01COBRANCA"); };
        l.deOutroBanco = [](std::vector<std::string>& a) { a[0].replace(76, 3, "237"); };
        l.remessa = caminho + (caixa ? " não é um arquivo de retorno de cobrança com layout CNAB400"
                                     : " não é um arquivo de retorno de cobrança");
        l.outroBanco = "Este não é um retorno de cobrança do banco " + std::string(banco) + " - " + nome;
        l.ruido = caixa ? "Tamanho de registro inválido: 97" : caminho + " não é um arquivo de retorno de cobrança";
        return l;
    };
    Leitor c240;
    c240.banco = "104";
    c240.largura = 240;
    c240.arquivo = [](const std::string& ocorrencia) {
        return std::vector<std::string>{
            registro(240, {{1, "104"}, {8, "0"}, {18, "2"}, {19, "12345678000190"}, {33, "0000000000654321"},
                           {53, "01234"}, {58, "5"}, {59, "000001234567"}, {71, "8"},
                           {73, "FRIGORIFICO MODELO LTDA"}, {143, "2"}}),
            registro(240, {{1, "1040001"}, {8, "1T01"}, {184, "00000042"}, {192, "21022025"}}),
            registro(240, {{1, "10400013"}, {9, "00001"}, {14, "T"}, {16, ocorrencia}, {47, "0012345671"},
                           {59, "00000NF1001"}, {74, "10032025"}, {82, "000000000123456"}, {133, "1"},
                           {134, "000012345678901"}, {149, "JOAO DA SILVA"}, {199, "000000000000250"}}),
            registro(240, {{1, "10400015"}}), registro(240, {{1, "10499999"}})};
    };
    c240.linhaTitulo = 3;
    c240.inicioNome = 149;
    c240.trailers = 2;
    c240.conhecida = "06";
    c240.desconhecida = "77";
    // Offset 142 is position 143, where 1 stands for a remittance and 2 for a return.
    c240.comoRemessa = [](std::vector<std::string>& a) { a[0][142] = '1'; };
    c240.deOutroBanco = [](std::vector<std::string>& a) { a[2].replace(0, 3, "341"); };
    c240.remessa = caminho + " não é um arquivo de retorno de cobrança com layout CNAB240";
    c240.outroBanco = "Linha 3 do retorno: o banco (posições 1-3) é \"341\", esperado \"104\"";
    c240.ruido = "Tamanho de registro inválido: 97";
    const std::vector<Leitor> leitores = {cnab400("341", "Banco Itaú S.A."), cnab400("653", "Banco Indusval S. A. - Voiter"),
                                          cnab400("104", "Caixa Econ. Federal"), c240};

    // Noise: bytes of every value but line ends, in lines of 97.
    std::string ruido;
    // 970 bytes make ten lines of 97. As 37 shares no factor with 256, the values run through all
    // 256 before repeating. They come from a formula, so the file is the same on each run.
    for (int k = 0; k < 970; ++k) {
        const char ch = static_cast<char>((k * 37 + 11) % 256);
        // A CR or LF inside the noise would break the line early and change the length named in
        // the message, so it is replaced by x.
        ruido += ch == '\n' || ch == '\r' ? 'x' : ch;
        if (k % 97 == 96)
            ruido += "\r\n";
    }
    TboCobranca c;
    c.NomeArquivo = caminho;
    // The file's bytes read as the collection reads them, then given to the bank's reader.
    auto le = [&](const Leitor& r, const std::string& bytes) {
        gravaBytes(caminho, bytes);
        const rec::ArquivoLido a{std::filesystem::path(caminho)};
        TboLinhas linhas;
        for (std::size_t n = 1; n <= a.quantidade(); ++n)
            linhas.push_back(a.linha(n));
        return BancoLerRetorno(r.banco, c, linhas);
    };
    auto bytesDasLinhas = [](const std::vector<std::string>& linhas) {
        std::string b;
        for (const auto& l : linhas)
            b += rec::paraWindows1252(l) + "\r\n";
        return b;
    };

    for (const Leitor& r : leitores) {
        SCOPED_TRACE(std::string(r.banco) + " CNAB " + std::to_string(r.largura));
        const std::vector<std::string> bom = r.arquivo(r.conhecida);
        // The unspoiled file has to be read without a notice first; otherwise a refusal below
        // could come from the sample itself.
        ASSERT_TRUE(le(r, bytesDasLinhas(bom)));
        ASSERT_EQ(c.Titulos.Count(), 1);
        EXPECT_TRUE(c.Avisos.empty());

        // The title line in UTF-8: the payer's name 3 characters longer once read as the bank writes.
        std::string utf8;
        for (std::size_t k = 0; k < bom.size(); ++k) {
            if (k + 1 != r.linhaTitulo) {
                utf8 += rec::paraWindows1252(bom[k]) + "\r\n";
                continue;
            }
            // The line is converted first and the name put in afterwards as UTF-8 bytes. The 17
            // columns removed receive 20 bytes, so a 400-byte record becomes 403, the size quoted
            // in the message.
            std::string l = rec::paraWindows1252(bom[k]);
            l.replace(static_cast<std::size_t>(r.inicioNome - 1), 17, "");
            l.insert(static_cast<std::size_t>(r.inicioNome - 1), nomeUtf8);
            utf8 += l + "\r\n";
        }
        std::vector<std::string> remessa = bom, outro = bom;
        r.comoRemessa(remessa);
        r.deOutroBanco(outro);
        // Without its trailers the file ends at the title, so the message names that line: 2 in
        // CNAB 400 and 3 in CNAB 240.
        const std::vector<std::string> truncado(bom.begin(), bom.end() - static_cast<std::ptrdiff_t>(r.trailers));
        const std::string linha = std::to_string(r.linhaTitulo);
        const std::vector<std::pair<std::string, std::string>> casos = {
            {utf8, "Linha " + linha + " do retorno: tamanho de registro diferente de " + std::to_string(r.largura) +
                       " bytes. Tamanho = " + std::to_string(r.largura + 3) + " bytes"},
            {bytesDasLinhas(remessa), r.remessa},
            {"", "O retorno está vazio. Não há dados para processar"},
            {ruido, r.ruido},
            {bytesDasLinhas(truncado), "Linha " + std::to_string(truncado.size()) +
                                           " do retorno: esperado o trailer do arquivo (registro 9): o retorno está incompleto"},
            {bytesDasLinhas(outro), r.outroBanco},
        };
        for (const auto& [bytes, mensagem] : casos) {
            SCOPED_TRACE(mensagem);
            // A good file is read before each bad one, so the collection holds a title. The zero
            // count afterwards then proves that a refusal clears it.
            ASSERT_TRUE(le(r, bytesDasLinhas(bom)));
            EXPECT_EQ(mensagemDe([&] { le(r, bytes); }), mensagem);
            EXPECT_EQ(c.Titulos.Count(), 0);
        }

        // The title twice: read once, the repetition noted with both lines.
        std::vector<std::string> repetido = bom;
        repetido.insert(repetido.begin() + static_cast<std::ptrdiff_t>(r.linhaTitulo), bom[r.linhaTitulo - 1]);
        ASSERT_TRUE(le(r, bytesDasLinhas(repetido)));
        EXPECT_EQ(c.Titulos.Count(), 1);
        const std::string nosso = c.Titulos.Items(0).NossoNumero;
        EXPECT_EQ(c.Avisos, (TboLinhas{"Linha " + std::to_string(r.linhaTitulo + 1) + ": o título de nosso número " + nosso +
                                       " e ocorrência " + r.conhecida + " repete o da linha " + linha +
                                       " e foi lido uma só vez"}));
        // An occurrence the bank does not know: the title kept as another occurrence, the code named.
        ASSERT_TRUE(le(r, bytesDasLinhas(r.arquivo(r.desconhecida))));
        // The unknown code is reported but the title is not lost; the notice keeps the code, which
        // the general occurrence no longer shows.
        ASSERT_EQ(c.Titulos.Count(), 1);
        EXPECT_EQ(c.Titulos.Items(0).TipoOcorrencia, TTipoOcorrencia::toRetornoOutrasOcorrencias);
        EXPECT_EQ(c.Avisos, (TboLinhas{"Linha " + linha + ": código de ocorrência \"" + r.desconhecida +
                                       "\" desconhecido do banco " + r.banco}));
    }

    // The collection refuses an empty file itself; a header and a trailer are a return without titles.
    gravaBytes(caminho, "");
    EXPECT_EQ(mensagemDe([&] { c.LerRetorno(); }), "O retorno está vazio. Não há dados para processar");
    const std::vector<std::string> bom341 = leitores[0].arquivo("06");
    // Two lines, header and trailer. The trailer still has its old record number, 000003, and the
    // file is accepted all the same.
    gravaRetorno(caminho, {bom341.front(), bom341.back()});
    EXPECT_TRUE(c.LerRetorno());
    EXPECT_EQ(c.Titulos.Count(), 0);
    // A header alone is different from a return without titles: with no trailer it is taken as cut
    // short.
    gravaRetorno(caminho, {bom341.front()});
    EXPECT_EQ(mensagemDe([&] { c.LerRetorno(); }),
              "Linha 1 do retorno: esperado o trailer do arquivo (registro 9): o retorno está incompleto");
}

TEST(CobrancaRetorno, ALineIsComparedByItsCharactersAsItIsRead)
{
    // A text of accented letters, or a byte that is not UTF-8 (read as its Latin-1 letter), is
    // found where its characters stand, not where its bytes would end.
    const bo::LinhaRetorno acentos("Sã 0123 José");
    // Counted in characters, ã is position 2 and the text covers 2 to 5. In bytes the ã takes two,
    // and everything after it would be one off.
    EXPECT_TRUE(acentos.Tem(2, "ã 01"));
    EXPECT_TRUE(acentos.Tem(9, "José"));
    // José ends at position 12, the last of the line, so the exclamation mark would need a 13th.
    EXPECT_FALSE(acentos.Tem(9, "José!"));
    EXPECT_EQ(acentos.Trecho(2, 5), "ã 01");
    // The length is given because the text contains a zero byte, where a plain literal would end.
    // The literal is split after \xAE so that the digits that follow are not taken as part of the
    // hex escape.
    const bo::LinhaRetorno latin1(std::string("\r\0\xAE" "032026", 9));
    EXPECT_EQ(latin1.Tamanho(), 9);
    EXPECT_TRUE(latin1.Tem(3, latin1.Trecho(3, 5)));
    // The lone byte AE is read as the character U+00AE, so it matches that character written in
    // UTF-8.
    EXPECT_TRUE(latin1.Tem(3, "\xC2\xAE" "03"));
    // Past the end, or any text at a position far past it, is no match; nothing overflows.
    EXPECT_FALSE(acentos.Tem(12, "é!"));
    // Adding a text length to the largest int would overflow, so the bound has to be tested
    // without that sum.
    EXPECT_FALSE(acentos.Tem(std::numeric_limits<int>::max(), "99"));
    // An empty text matches at a position inside the line.
    EXPECT_TRUE(acentos.Tem(3, ""));
}

// The set of titles read, unsized and sized, past the growth of its table: every repetition is
// found with the line that read it first.
TEST(CobrancaRetorno, TheTitlesReadAreKeptApartPastTheGrowthOfTheirSet)
{
    // A size of 0 makes the set grow while it fills; 5000 has room for everything from the start.
    // Both must give the same answers.
    for (const std::size_t linhas : {std::size_t{0}, std::size_t{5000}}) {
        SCOPED_TRACE(linhas);
        TboCobranca c;
        bo::TitulosLidosRetorno lidos(linhas);
        for (std::size_t n = 1; n <= 3000; ++n)
            ASSERT_FALSE(lidos.Repetido(c, n + 1, std::to_string(n), "06"));
        // The key is the number together with the occurrence, so one title may appear once for
        // each occurrence.
        EXPECT_FALSE(lidos.Repetido(c, 3002, "1", "02"));  // another occurrence of a title read
        // "10" with "6" and "1" with "06" both join to 106, so the two parts must be kept apart
        // when they are compared.
        EXPECT_FALSE(lidos.Repetido(c, 3003, "10", "6"));  // the same characters, another split
        EXPECT_TRUE(c.Avisos.empty());
        EXPECT_TRUE(lidos.Repetido(c, 3004, "1", "06"));
        EXPECT_TRUE(lidos.Repetido(c, 3005, "2999", "06"));
        EXPECT_TRUE(lidos.Repetido(c, 3006, "1", "02"));
        // One notice per repetition, in the order found; the calls that answered False left none.
        EXPECT_EQ(c.Avisos, (TboLinhas{
                                "Linha 3004: o título de nosso número 1 e ocorrência 06 repete o da linha 2 e foi lido uma só vez",
                                "Linha 3005: o título de nosso número 2999 e ocorrência 06 repete o da linha 3000 e foi lido uma só vez",
                                "Linha 3006: o título de nosso número 1 e ocorrência 02 repete o da linha 3002 e foi lido uma só vez"}));
    }
}
