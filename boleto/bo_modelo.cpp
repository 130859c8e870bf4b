// boModelo: boleto object model, bank dispatch, barcode, digitable line and check digits.
#include "boleto/bo_modelo.h"

#include "frame/rotinas.h"
#include "platform/db/value.h"

#include <QChar>
#include <QDateTime>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>
#include <stdexcept>

namespace orbek {

namespace {

const QDate kBaseFator(1997, 10, 7);

// The general check digit's weights at each of a barcode's 44 positions: 2..9 from the right,
// none at the fifth (the digit itself).
constexpr auto kPesosCodigoBarras = [] {
    std::array<unsigned, 44> pesos{};
    unsigned peso = 2;
    for (std::size_t i = pesos.size(); i-- > 0;) {
        if (i == 4)
            continue;
        pesos[i] = peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    return pesos;
}();
constexpr unsigned kSomaPesosCodigoBarras = [] {
    unsigned soma = 0;
    for (unsigned peso : kPesosCodigoBarras)
        soma += peso;
    return soma;
}();

// Whether every one of the n characters is an ASCII digit, eight at a time: each byte's high
// half must be 3 and its low half at most 9 (adding 6 to a low half above 9 carries into the high
// half).
bool soDigitosAscii(const char* p, std::size_t n)
{
    constexpr std::uint64_t kAlto = 0xF0F0F0F0F0F0F0F0ULL, kBaixo = 0x0F0F0F0F0F0F0F0FULL;
    constexpr std::uint64_t kTres = 0x3030303030303030ULL, kSeis = 0x0606060606060606ULL;
    std::uint64_t fora = 0;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t x;
        std::memcpy(&x, p + i, 8);
        fora |= ((x & kAlto) ^ kTres) | (((x & kBaixo) + kSeis) & kAlto);
    }
    for (; i < n; ++i)
        fora |= static_cast<unsigned char>(p[i]) - unsigned('0') > 9 ? 1u : 0u;
    return fora == 0;
}
// Day 0 of the date-time values of the original system: an unset date reads as this day.
const QDate kDataZero(1899, 12, 30);

bool ehDigito(char c) { return c >= '0' && c <= '9'; }
bool ehLetraAscii(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char maiusculaAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

[[noreturn]] void erroInteiro(char c)
{
    throw ErroConversao("'" + std::string(1, c) + "' não é um valor inteiro válido");
}

void exigeDigitos(std::string_view texto)
{
    for (char c : texto)
        if (!ehDigito(c))
            erroInteiro(c);
}

// Delphi-style Copy: Quantidade characters from the 1-based position Inicio, as far as there are.
std::string_view copia(std::string_view texto, std::size_t inicio, std::size_t quantidade)
{
    if (inicio < 1 || inicio > texto.size())
        return {};
    return texto.substr(inicio - 1, quantidade);
}

// A printable-ASCII stand-in for one ASCII character of a fitted field: itself upper-cased, a
// blank for "?" and the control characters.
char substitutoAscii(char c)
{
    return c >= 32 && c <= 126 && c != '?' ? maiusculaAscii(c) : ' ';
}

// Characters a fitted field takes as they are: printable ASCII but "?" and small letters.
constexpr auto kCopiaDireta = [] {
    std::array<bool, 256> t{};
    for (int c = ' '; c <= '~'; ++c)
        t[static_cast<std::size_t>(c)] = c != '?' && !(c >= 'a' && c <= 'z');
    return t;
}();

std::string comModelo(std::string_view modelo, std::string_view a, std::string_view b = {})
{
    std::string s(modelo);
    for (std::string_view arg : {a, b}) {
        const auto p = s.find("%s");
        if (p == std::string::npos)
            break;
        s.replace(p, 2, arg);
    }
    return s;
}

std::string formataData(const QDateTime& d)
{
    return d.date().toString(QStringLiteral("dd/MM/yyyy")).toStdString();
}

// Whole units with "." between thousands.
std::string comMilhares(std::uint64_t v)
{
    std::string s = std::to_string(v);
    for (int i = static_cast<int>(s.size()) - 3; i > 0; i -= 3)
        s.insert(static_cast<std::size_t>(i), ".");
    return s;
}

// Money as "#,##0.00" with the Brazilian separators.
std::string formataValor(Currency v)
{
    std::int64_t centavos = v.Raw() / 100 + ((v.Raw() % 100) >= 50 ? 1 : 0);
    const bool negativo = centavos < 0;
    if (negativo)
        centavos = -centavos;
    const std::string inteiro = comMilhares(static_cast<std::uint64_t>(centavos / 100));
    char dec[4];
    std::snprintf(dec, sizeof dec, "%02d", static_cast<int>(centavos % 100));
    return (negativo ? "-" : "") + inteiro + "," + dec;
}

// Money with its fraction of a cent when it has one ("-0,0001"), for messages about the value itself.
std::string formataValorExato(Currency v)
{
    if (v.Raw() % 100 == 0)
        return formataValor(v);
    const bool negativo = v.Raw() < 0;
    const std::uint64_t bruto = negativo ? 0 - static_cast<std::uint64_t>(v.Raw()) : static_cast<std::uint64_t>(v.Raw());
    const std::string inteiro = comMilhares(bruto / 10000);
    char dec[8];
    std::snprintf(dec, sizeof dec, "%04d", static_cast<int>(bruto % 10000));
    return (negativo ? "-" : "") + inteiro + "," + dec;
}

// ---- Bank dispatch ----

struct MensagensOperacao {
    const char* semClasse;
    const char* semOperacao;
};

constexpr MensagensOperacao kNome{"O banco %s não está disponível",
                                  "O nome do banco %s não está disponível"};
constexpr MensagensOperacao kDigito{"Os boletos para o banco %s não estão disponíveis",
                                    "O cálculo do dígito do nosso número para o banco %s não está disponível"};
constexpr MensagensOperacao kCampoLivre{"Os boletos para o banco %s não estão disponíveis",
                                        "A geração de código de barras para títulos do banco %s não está disponível"};
constexpr MensagensOperacao kRemessa{"Processamento de arquivos remessa / retorno para o banco %s não está disponível",
                                     "A geração de arquivo remessa para o banco %s não está disponível"};
constexpr MensagensOperacao kRetorno{"Processamento de arquivos remessa / retorno para o banco %s não está disponível",
                                     "O processamento de arquivo retorno do banco %s não está disponível"};

// The code under which an account's bank rules are found: three digits, with bank 229 served by
// bank 237's rules (the barcode of such an account already carries 237).
std::string_view codigoRegras(const TboBanco& banco)
{
    // A bank's code is already fitted: empty or three characters.
    const std::string_view c = banco.Codigo();
    if (c.empty())
        return "000";
    if (c == "229")
        return "237";
    return c;
}

// The class registered as "TboBanco" + code, or null. A class found under a three-digit code is
// kept by that number: a registered class is never removed or replaced, so the look-up by name
// runs once per bank (a class registered later is found then, since a miss is not kept).
const TboClasseBanco* procuraClasse(std::string_view codigo)
{
    static std::array<std::atomic<const TboClasseBanco*>, 1000> achadas{};
    int numero = -1;
    if (codigo.size() == 3 && ehDigito(codigo[0]) && ehDigito(codigo[1]) && ehDigito(codigo[2]))
        numero = (codigo[0] - '0') * 100 + (codigo[1] - '0') * 10 + (codigo[2] - '0');
    if (numero >= 0)
        if (const TboClasseBanco* c = achadas[static_cast<std::size_t>(numero)].load(std::memory_order_acquire))
            return c;
    // "TboBanco" + code, built without allocating (codes have three characters).
    char nome[32] = "TboBanco";
    const std::size_t n = std::min(codigo.size(), sizeof nome - 8);
    codigo.copy(nome + 8, n);
    const TboClasseBanco* c = ProcurarClasseBanco(std::string_view(nome, 8 + n));
    if (c && numero >= 0)
        achadas[static_cast<std::size_t>(numero)].store(c, std::memory_order_release);
    return c;
}

const TboClasseBanco& classeDoBanco(std::string_view codigo, const MensagensOperacao& m)
{
    const TboClasseBanco* c = procuraClasse(codigo);
    if (!c)
        throw std::runtime_error(comModelo(m.semClasse, codigo));
    return *c;
}

template <class Op>
Op operacao(Op op, std::string_view codigo, const MensagensOperacao& m)
{
    if (!op)
        throw std::runtime_error(comModelo(m.semOperacao, codigo));
    return op;
}

QDate (*gRelogio)() = nullptr;

// The banks read a factor as the one date with that factor from 3,000 days before the day of
// reading to 5,500 days after it (the factor repeats every 9,000 days). A due date outside that
// window would be read as another date: it is refused, naming the date the bank would read.
void exigeVencimentoLegivel(const QDate& vencimento)
{
    constexpr qint64 kAntes = 3000, kDepois = 5500, kCiclo = 9000;
    const QDate hoje = DataAtualBoleto();
    const qint64 dias = hoje.daysTo(vencimento);
    if (dias >= -kAntes && dias <= kDepois)
        return;
    // The date of the window with the same factor: the factor is the day count modulo the cycle
    // (above 999), so moving by whole cycles keeps it.
    qint64 passos = dias > kDepois ? -((dias - kDepois + kCiclo - 1) / kCiclo) : (-kAntes - dias + kCiclo - 1) / kCiclo;
    const QDate lida = vencimento.addDays(passos * kCiclo);
    const QString texto = lida.isValid() && lida.daysTo(hoje) <= kAntes && hoje.daysTo(lida) <= kDepois
                              ? QStringLiteral(" e seria lida como ") + lida.toString(QStringLiteral("dd/MM/yyyy"))
                              : QString();
    throw std::runtime_error("A data de vencimento " + vencimento.toString(QStringLiteral("dd/MM/yyyy")).toStdString() +
                             " está fora da janela em que o banco lê o fator de vencimento (de 3.000 dias antes a "
                             "5.500 dias depois de " + hoje.toString(QStringLiteral("dd/MM/yyyy")).toStdString() +
                             ")" + texto.toStdString() + ": o código de barras não pode ser gerado");
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Currency and fixed texts
// ---------------------------------------------------------------------------------------------

Currency::Currency(double Valor)
{
    const double escalado = std::nearbyint(Valor * 10000.0);
    if (!std::isfinite(escalado) || escalado >= 9.2233720368547758e18 || escalado < -9.2233720368547758e18)
        throw std::overflow_error("Valor fora da faixa de moeda");
    FRaw = static_cast<std::int64_t>(escalado);
}

std::string CortarCaracteres(std::string_view Texto, std::size_t N)
{
    std::size_t caracteres = 0;
    for (std::size_t i = 0; i < Texto.size(); ++i) {
        // A character starts at every byte that is not a UTF-8 continuation byte.
        if ((static_cast<unsigned char>(Texto[i]) & 0xC0) != 0x80) {
            if (caracteres == N)
                return std::string(Texto.substr(0, i));
            ++caracteres;
        }
    }
    return std::string(Texto);
}

std::size_t ContarCaracteres(std::string_view Texto) noexcept
{
    std::size_t n = 0;
    for (char c : Texto)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n;
}

// ---------------------------------------------------------------------------------------------
// Routines
// ---------------------------------------------------------------------------------------------

std::string FatorVencimentoTexto(const QDateTime& Data)
{
    const QDate dia = Data.isValid() ? Data.date() : kDataZero;
    qint64 dias = kBaseFator.daysTo(dia);
    // Whole days with the fraction dropped: a time of day moves a negative count towards zero.
    if (dias < 0 && Data.isValid() && Data.time() > QTime(0, 0))
        ++dias;
    while (dias >= 10000)
        dias -= 9000;
    return std::to_string(dias);
}

namespace {

char digitoModulo10(std::string_view Valor)
{
    // Unlike the utilities' DigitoModulo, a character that is not a digit is an error here (the
    // first one from the right is named).
    const auto* v = reinterpret_cast<const unsigned char*>(Valor.data());
    const std::size_t n = Valor.size();
    unsigned soma = 0;
    bool acima = false;
    // From the right in pairs: the last one doubled (the digit sum of 2d is 2d, less 9 from 5 on),
    // the one before it taken as it is.
    auto dobrado = [](unsigned d) { return 2 * d - (d >= 5 ? 9u : 0u); };
    std::size_t i = 0;
    for (; i + 1 < n; i += 2) {
        const unsigned a = v[n - 1 - i] - unsigned('0'), b = v[n - 2 - i] - unsigned('0');
        acima |= (a > 9) | (b > 9);
        soma += dobrado(a) + b;
    }
    if (i < n) {
        const unsigned a = v[0] - unsigned('0');
        acima |= a > 9;
        soma += dobrado(a);
    }
    if (acima)
        for (std::size_t k = n; k-- > 0;)
            if (!ehDigito(Valor[k]))
                erroInteiro(Valor[k]);
    const unsigned r = soma % 10;
    return static_cast<char>('0' + (r == 0 ? 0 : 10 - r));
}

// digitoModulo10 of N characters known at compile time, unrolled; a non-digit goes to the
// general routine, which names it.
template <std::size_t N>
char digitoModulo10Fixo(const char* v)
{
    unsigned soma = 0;
    bool acima = false;
#pragma GCC unroll 16
    for (std::size_t i = 0; i < N; ++i) {
        const unsigned d = static_cast<unsigned char>(v[N - 1 - i]) - unsigned('0');
        acima |= d > 9;
        soma += i % 2 == 0 ? 2 * d - (d >= 5 ? 9u : 0u) : d;
    }
    if (acima)
        return digitoModulo10(std::string_view(v, N));
    const unsigned r = soma % 10;
    return static_cast<char>('0' + (r == 0 ? 0 : 10 - r));
}

} // namespace

std::string DigitoModulo10Cobranca(std::string_view Valor)
{
    return std::string(1, digitoModulo10(Valor));
}

char CaractereModulo10Cobranca(std::string_view Valor)
{
    return digitoModulo10(Valor);
}

std::string DigitoModulo11Cobranca(std::string_view Valor, int PesoMaximo, bool SomenteResto)
{
    return Modulo11(Valor, PesoMaximo, SomenteResto);
}

char CaractereModulo11Cobranca(std::string_view Valor, int PesoMaximo)
{
    const int r = RestoModulo11(Valor, PesoMaximo);
    return static_cast<char>('0' + (r > 1 ? 11 - r : 0));
}

std::string DigitoModulo11Peso9(std::string_view Valor)
{
    return std::string(1, CaractereModulo11Cobranca(Valor, 9));
}

char CaractereModulo11Zero1(std::string_view Valor, int PesoMaximo)
{
    // "1" for remainder 0, "0" for remainder 1, 11 minus the remainder otherwise.
    const int r = RestoModulo11(Valor, PesoMaximo);
    return static_cast<char>('0' + (r == 0 ? 1 : r == 1 ? 0 : 11 - r));
}

std::string DigitoModulo11Zero1(std::string_view Valor, int PesoMaximo, bool SomenteResto)
{
    if (SomenteResto)
        return Modulo11(Valor, PesoMaximo, true);
    return std::string(1, CaractereModulo11Zero1(Valor, PesoMaximo));
}

std::string RestoModulo10Pesos1973(std::string_view Valor)
{
    static constexpr std::string_view kPesos = "019731973197319731973";
    if (Valor.size() > kPesos.size())
        throw std::out_of_range("RestoModulo10Pesos1973: o texto '" + std::string(Valor) +
                                "' tem mais de 21 dígitos");
    exigeDigitos(Valor);
    int soma = 0;
    for (std::size_t i = 0; i < Valor.size(); ++i)
        soma += (Valor[i] - '0') * (kPesos[i] - '0');
    return std::to_string(soma % 10);
}

namespace {

template <class Destino>
void ajustaEm(Destino& Saida, std::string_view Texto, int Tamanho, bool AlinharEsquerda, char Preenchimento)
{
    const char pad = (ehDigito(Preenchimento) || ehLetraAscii(Preenchimento)) ? maiusculaAscii(Preenchimento) : ' ';

    // Trim blanks and control characters at both ends.
    std::size_t ini = 0, fim = Texto.size();
    while (ini < fim && static_cast<unsigned char>(Texto[ini]) <= ' ')
        ++ini;
    while (fim > ini && static_cast<unsigned char>(Texto[fim - 1]) <= ' ')
        --fim;
    std::string_view t = Texto.substr(ini, fim - ini);

    // Most fields are digits or plain capitals: those characters are copied as they are.
    bool outros = false;
    for (char c : t)
        outros |= !kCopiaDireta[static_cast<unsigned char>(c)];
    const bool simples = !outros;

    // Otherwise every character becomes exactly one printable ASCII character: ASCII bytes through
    // a table, each run of other bytes decoded as UTF-8 (a run never splits a character: every
    // byte of a multi-byte character is 128 or more). Never more characters than bytes.
    char pilha[128];
    std::string longo;
    if (!simples) {
        static const auto kAscii = [] {
            std::array<char, 128> a{};
            for (int c = 0; c < 128; ++c)
                a[static_cast<std::size_t>(c)] = substitutoAscii(static_cast<char>(c));
            return a;
        }();
        char* saida = pilha;
        if (t.size() > sizeof pilha) {
            longo.resize(t.size());
            saida = longo.data();
        }
        std::size_t n = 0;
        for (std::size_t i = 0; i < t.size();) {
            const auto b = static_cast<unsigned char>(t[i]);
            if (b < 0x80) {
                saida[n++] = kAscii[b];
                ++i;
                continue;
            }
            std::size_t fimTrecho = i + 1;
            while (fimTrecho < t.size() && static_cast<unsigned char>(t[fimTrecho]) >= 0x80)
                ++fimTrecho;
            for (char32_t c : utf8::decodifica(t.substr(i, fimTrecho - i)))
                for (const char x : records::formaBanco(c))
                    saida[n++] = x;
            i = fimTrecho;
        }
        t = std::string_view(saida, n);
    }

    if (Tamanho <= 0)
        return;
    const std::size_t tam = static_cast<std::size_t>(Tamanho);
    const std::size_t n = t.size();
    const std::size_t usados = n < tam ? n : tam;
    const std::size_t faltam = tam - usados;
    if (AlinharEsquerda) {
        Saida.append(t.substr(0, usados));
        Saida.append(faltam, pad);
    } else {
        Saida.append(faltam, pad);
        Saida.append(t.substr(n - usados));
    }
}

} // namespace

void AjustarCampoEm(std::string& Destino, std::string_view Texto, int Tamanho, bool AlinharEsquerda,
                    char Preenchimento)
{
    ajustaEm(Destino, Texto, Tamanho, AlinharEsquerda, Preenchimento);
}

void AjustarCampoEm(CampoCurto& Destino, std::string_view Texto, int Tamanho, bool AlinharEsquerda,
                    char Preenchimento)
{
    // Digits padded with a digit, most fields of a barcode: nothing to trim or replace, so the
    // digits are cut or padded as they are.
    if (Tamanho > 0 && ehDigito(Preenchimento) &&
        Destino.appendDigitos(Texto, static_cast<std::size_t>(Tamanho), AlinharEsquerda, Preenchimento))
        return;
    ajustaEm(Destino, Texto, Tamanho, AlinharEsquerda, Preenchimento);
}

void CampoCurto::estouro()
{
    throw std::logic_error("Campo curto além de " + std::to_string(Capacidade) + " caracteres");
}

std::string AjustarCampo(std::string_view Texto, int Tamanho, bool AlinharEsquerda, char Preenchimento)
{
    std::string s;
    s.reserve(Tamanho > 0 ? static_cast<std::size_t>(Tamanho) : 0);
    AjustarCampoEm(s, Texto, Tamanho, AlinharEsquerda, Preenchimento);
    return s;
}

std::string MascararTexto(std::string_view Mascara, std::string_view Texto)
{
    const std::u32string m = utf8::decodifica(Mascara);
    const std::u32string t = utf8::decodifica(Texto);

    // Split "mask;save-literals;blank" at unescaped semicolons.
    std::vector<std::u32string> campos(1);
    for (std::size_t i = 0; i < m.size(); ++i) {
        if (m[i] == U'\\' && i + 1 < m.size() && campos.size() == 1) {
            campos.back() += m[i];
            campos.back() += m[++i];
        } else if (m[i] == U';' && campos.size() < 3) {
            campos.emplace_back();
        } else {
            campos.back() += m[i];
        }
    }
    const bool textoComLiterais = campos.size() < 2 || campos[1] != U"0";
    const char32_t branco = campos.size() >= 3 && !campos[2].empty() ? campos[2][0] : U'_';

    // Elements: a digit position (0) or a literal character.
    std::u32string corpo = campos[0];
    bool brancosNoInicio = false;
    if (!corpo.empty() && corpo[0] == U'!') {
        brancosNoInicio = true;
        corpo.erase(0, 1);
    }
    struct Elemento {
        bool posicao;
        char32_t literal;
    };
    std::vector<Elemento> elementos;
    for (std::size_t i = 0; i < corpo.size(); ++i) {
        if (corpo[i] == U'\\' && i + 1 < corpo.size())
            elementos.push_back({false, corpo[++i]});
        else if (corpo[i] == U'0' || corpo[i] == U'#')
            elementos.push_back({true, 0});
        else
            elementos.push_back({false, corpo[i]});
    }

    std::u32string saida;
    if (textoComLiterais) {
        // The text carries the literals at their places: one text character per element.
        std::size_t j = 0;
        for (const Elemento& e : elementos) {
            if (e.posicao)
                saida += j < t.size() ? t[j++] : branco;
            else {
                saida += e.literal;
                if (j < t.size() && t[j] == e.literal)
                    ++j;
            }
        }
        return utf8::codifica(saida);
    }

    std::size_t posicoes = 0;
    for (const Elemento& e : elementos)
        posicoes += e.posicao ? 1 : 0;
    std::size_t vazias = 0;
    if (brancosNoInicio && t.size() < posicoes)
        vazias = posicoes - t.size();
    std::size_t k = 0, j = 0;
    for (const Elemento& e : elementos) {
        if (!e.posicao) {
            saida += e.literal;
            continue;
        }
        if (k++ < vazias)
            saida += branco;
        else
            saida += j < t.size() ? t[j++] : branco;
    }
    return utf8::codifica(saida);
}

std::string CortarZerosEsquerda(std::string_view Texto)
{
    for (std::size_t i = 0; i < Texto.size(); ++i)
        if (Texto[i] == '-' || (Texto[i] >= '1' && Texto[i] <= '9'))
            return std::string(Texto.substr(i));
    return {};
}

// ---------------------------------------------------------------------------------------------
// Copies
// ---------------------------------------------------------------------------------------------

void TboEndereco::Assign(const TboEndereco& Source)
{
    Rua = Source.Rua;
    Numero = Source.Numero;
    Complemento = Source.Complemento;
    Bairro = Source.Bairro;
    Cidade = Source.Cidade;
    Estado = Source.Estado;
    CEP = Source.CEP;
    EMail = Source.EMail;
}

void TboBanco::Assign(const TboBanco& Source)
{
    SetCodigo(Source.FCodigo);
}

void TboContaBancaria::Assign(const TboContaBancaria& Source)
{
    Banco.Assign(Source.Banco);
    CodigoAgencia = Source.CodigoAgencia;
    DigitoAgencia = Source.DigitoAgencia;
    PostoAgencia = Source.PostoAgencia;
    NumeroConta = Source.NumeroConta;
    DigitoConta = Source.DigitoConta;
    NomeCliente = Source.NomeCliente;
    TipoConta = Source.TipoConta;
    UsoBanco = Source.UsoBanco;
    TipoContrato = Source.TipoContrato;
    NumeroContrato = Source.NumeroContrato;
    DigitoContrato = Source.DigitoContrato;
    // Read by the check digit and free field of banks 237 and 399.
    BancoCorrespondente = Source.BancoCorrespondente;
    CodigoAgenciaCorrespondente = Source.CodigoAgenciaCorrespondente;
}

void TboPessoa::Assign(const TboPessoa& Source)
{
    TipoInscricao = Source.TipoInscricao;
    NumeroCPFCGC = Source.NumeroCPFCGC;
    Nome = Source.Nome;
    EnderecoCedente = Source.EnderecoCedente;
    RazaoSocial = Source.RazaoSocial;
    Endereco.Assign(Source.Endereco);
    ContaBancaria.Assign(Source.ContaBancaria);
}

void TboCedente::Assign(const TboCedente& Source)
{
    TboPessoa::Assign(Source);
    CodigoConvenio = Source.CodigoConvenio;
    CodigoCedente = Source.CodigoCedente;
    DigitoCodigoCedente = Source.DigitoCodigoCedente;
    LinhaDigitavelRecibPagador = Source.LinhaDigitavelRecibPagador;
    Cedente7posicoes = Source.Cedente7posicoes;
    // Read by the free field of bank 653.
    CodigoEmpresaBanco = Source.CodigoEmpresaBanco;
}

TboTitulo::TboTitulo() : LocalPagamento("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO") {}

void TboTitulo::Assign(const TboTitulo& Source)
{
    if (&Source == this)
        return;
    TipoOcorrencia = Source.TipoOcorrencia;
    OcorrenciaOriginal = Source.OcorrenciaOriginal;
    MotivoRejeicaoComando = Source.MotivoRejeicaoComando;
    LocalPagamento = Source.LocalPagamento;
    Cedente.Assign(Source.Cedente);
    Sacado.Assign(Source.Sacado);
    SacadoAvalista.Assign(Source.SacadoAvalista);
    SeuNumero = Source.SeuNumero;
    NossoNumero = Source.NossoNumero;
    NumeroDocumento = Source.NumeroDocumento;
    Carteira = Source.Carteira;
    AceiteDocumento = Source.AceiteDocumento;
    ImprimeComprovanteEntrega = Source.ImprimeComprovanteEntrega;
    ImprimeFichaRegistro = Source.ImprimeFichaRegistro;
    EspecieDocumento = Source.EspecieDocumento;
    DataProcessamento = Source.DataProcessamento;
    DataDocumento = Source.DataDocumento;
    DataVencimento = Source.DataVencimento;
    DataOcorrencia = Source.DataOcorrencia;
    DataCredito = Source.DataCredito;
    DataAbatimento = Source.DataAbatimento;
    DataDesconto = Source.DataDesconto;
    DataMoraJuros = Source.DataMoraJuros;
    DataProtesto = Source.DataProtesto;
    DataBaixa = Source.DataBaixa;
    ValorDocumento = Source.ValorDocumento;
    ValorDespesaCobranca = Source.ValorDespesaCobranca;
    ValorAbatimento = Source.ValorAbatimento;
    ValorDesconto = Source.ValorDesconto;
    ValorMoraJuros = Source.ValorMoraJuros;
    ValorIOF = Source.ValorIOF;
    ValorOutrasDespesas = Source.ValorOutrasDespesas;
    ValorOutrosCreditos = Source.ValorOutrosCreditos;
    Instrucoes = Source.Instrucoes;
    EmissaoBoleto = Source.EmissaoBoleto;
    DescontoAbatimento = Source.DescontoAbatimento;
    ValorCobrado = Source.ValorCobrado;
    Parcela = Source.Parcela;
    TipoIdentificadorBoleto = Source.TipoIdentificadorBoleto;
    CobrancaRegistrada = Source.CobrancaRegistrada;
    GeraObsevacaoPadraoVariaveis = Source.GeraObsevacaoPadraoVariaveis;
    // Read by the free field of bank 399 without registration.
    DataJuliana = Source.DataJuliana;
}

// ---------------------------------------------------------------------------------------------
// Bank and dispatch
// ---------------------------------------------------------------------------------------------

void TboBanco::SetCodigo(std::string_view Value)
{
    // A code of more than three digits (zeros on the left aside) is another bank's: refused, not cut.
    std::string_view v = Value;
    while (!v.empty() && (v.front() == ' ' || v.front() == '0'))
        v.remove_prefix(1);
    while (!v.empty() && v.back() == ' ')
        v.remove_suffix(1);
    if (ContarCaracteres(v) > 3)
        throw std::runtime_error("O código do banco \"" + std::string(v) + "\" tem mais de 3 dígitos");
    std::string c = AjustarCampo(Value, 3, false, '0');
    FCodigo = c == "000" ? std::string() : std::move(c);
}

std::string TboBanco::Digito() const
{
    // Banks 094 and 748 publish a digit of their own, not the modulus-11 digit of the code.
    if (FCodigo == "094")
        return "1";
    if (FCodigo == "748")
        return "X";
    return FCodigo.empty() ? std::string() : DigitoModulo11Cobranca(FCodigo, 9, false);
}

std::string TboBanco::Nome() const
{
    const std::string_view codigo = codigoRegras(*this);
    return operacao(classeDoBanco(codigo, kNome).GetNomeBanco, codigo, kNome)();
}

std::string TboTitulo::CalcularDigitoNossoNumero() const
{
    const std::string_view codigo = codigoRegras(Cedente.ContaBancaria.Banco);
    return operacao(classeDoBanco(codigo, kDigito).CalcularDigitoNossoNumero, codigo, kDigito)(*this);
}

std::string TboTitulo::DigitoNossoNumero() const
{
    return CalcularDigitoNossoNumero();
}

void TboTitulo::FormatarBoleto(std::string& AAgenciaCodigoCedente, std::string& ANossoNumero,
                               std::string& ACarteira, std::string& AEspecieDocumento,
                               std::string& AUsoBanco) const
{
    const TboClasseBanco* c = procuraClasse(codigoRegras(Cedente.ContaBancaria.Banco));
    if (c && c->FormatarBoleto)
        c->FormatarBoleto(*this, AAgenciaCodigoCedente, ANossoNumero, ACarteira, AEspecieDocumento, AUsoBanco);
}

bool BancoGerarRemessa(std::string_view CodigoBanco, TboCobranca& ACobranca, TboLinhas& Remessa)
{
    TboBanco banco;
    banco.SetCodigo(CodigoBanco);
    const std::string_view codigo = codigoRegras(banco);
    return operacao(classeDoBanco(codigo, kRemessa).GerarRemessa, codigo, kRemessa)(ACobranca, Remessa);
}

bool BancoLerRetorno(std::string_view CodigoBanco, TboCobranca& ACobranca, const TboLinhas& Retorno)
{
    return operacao(classeDoBanco(CodigoBanco, kRetorno).LerRetorno, CodigoBanco, kRetorno)(ACobranca, Retorno);
}

std::string TextoValorBoleto(Currency Valor)
{
    return formataValor(Valor);
}

std::string TextoDataBoleto(const QDateTime& Data)
{
    return formataData(Data);
}

QDate DataAtualBoleto()
{
    if (gRelogio)
        return gRelogio();
    // Today's local date, read again once the clock leaves the local day last read: reading it
    // through the time zone each time (a file check per call) was most of a barcode's cost.
    struct Dia {
        QDate data;
        std::int64_t inicio = 0, fim = 0; // the day's first second and the next day's, since the epoch
    };
    thread_local Dia dia;
    // The coarse clock (no clock read, at most one tick behind) settles it away from the day's
    // ends: a second or more inside the day, the exact clock is inside it too.
    timespec grosso{};
    if (dia.data.isValid() && clock_gettime(CLOCK_REALTIME_COARSE, &grosso) == 0 && grosso.tv_sec >= dia.inicio &&
        grosso.tv_sec + 2 <= dia.fim)
        return dia.data;
    const std::int64_t agora = QDateTime::currentSecsSinceEpoch();
    if (!dia.data.isValid() || agora < dia.inicio || agora >= dia.fim) {
        const QDateTime instante = QDateTime::fromSecsSinceEpoch(agora);
        dia.data = instante.date();
        dia.inicio = dia.data.startOfDay().toSecsSinceEpoch();
        dia.fim = dia.data.addDays(1).startOfDay().toSecsSinceEpoch();
    }
    return dia.data;
}

void DefinirRelogioBoleto(QDate (*Relogio)())
{
    gRelogio = Relogio;
}

// ---------------------------------------------------------------------------------------------
// Barcode and digitable line
// ---------------------------------------------------------------------------------------------

TboCodigoBarras TboTitulo::CodigoBarra()
{
    const std::string_view banco = codigoRegras(Cedente.ContaBancaria.Banco);

    // The barcode carries a due-date factor counted from 1997-10-07 and at most ten digits of
    // cents: anything else would give a malformed barcode.
    if (!DataVencimento.isValid())
        throw std::runtime_error("O título não tem data de vencimento: o código de barras não pode ser gerado");
    const QDate vencimento = DataVencimento.date();
    if (vencimento < kBaseFator)
        throw std::runtime_error("A data de vencimento " + formataData(DataVencimento) +
                                 " é anterior a 07/10/1997, base do fator de vencimento: o código de "
                                 "barras não pode ser gerado");
    if (vencimento == kBaseFator)
        throw std::runtime_error("A data de vencimento 07/10/1997 daria o fator 0000, que o banco lê como "
                                 "título sem vencimento: o código de barras não pode ser gerado");
    exigeVencimentoLegivel(vencimento);
    if (ValorDocumento.Raw() < 0)
        throw std::runtime_error("O valor do documento " + formataValorExato(ValorDocumento) +
                                 " é negativo: o código de barras não pode ser gerado");
    const std::int64_t centavos = ValorDocumento.Raw() / 100 + (ValorDocumento.Raw() % 100 >= 50 ? 1 : 0);
    if (centavos > 9999999999LL)
        throw std::runtime_error("O valor do documento " + formataValor(ValorDocumento) +
                                 " não cabe no código de barras: o valor deve estar entre 0,00 e "
                                 "99.999.999,99");

    // The free field in a short text when the bank writes it so, else as the bank's text.
    const TboClasseBanco& classe = classeDoBanco(banco, kCampoLivre);
    CampoCurto campo;
    std::string livreTexto;
    std::string_view livre;
    if (classe.CampoLivreCodigoBarraEm && classe.CampoLivreCodigoBarraEm(*this, campo)) {
        livre = campo.view();
    } else {
        livreTexto = operacao(classe.GetCampoLivreCodigoBarra, banco, kCampoLivre)(*this);
        livre = livreTexto;
    }
    // A free field of another width would shift every position the bank reads after the value.
    if (livre.size() != 25) {
        ChaveASBACE.clear();
        throw std::runtime_error("O campo livre do código de barras do banco " + std::string(banco) + " tem " +
                                 std::to_string(livre.size()) +
                                 " posições em vez de 25: o código de barras não pode ser gerado");
    }
    if (banco == "021")
        ChaveASBACE = livre;
    else
        ChaveASBACE.clear();

    // Bank, currency, general check digit (position 5), factor, value and free field, written in
    // place. The factor is the due date's day count (one or more here), below 10000 by steps of 9000.
    char p[kPesosCodigoBarras.size()] = {};
    banco.copy(p, 3);
    p[3] = '9';
    std::int64_t fator = kBaseFator.daysTo(vencimento);
    while (fator >= 10000)
        fator -= 9000;
    for (int i = 8; i >= 5; --i, fator /= 10)
        p[i] = static_cast<char>('0' + fator % 10);
    // The ten digits of the value as two halves of five (two short chains of divisions).
    std::uint32_t alto = static_cast<std::uint32_t>(centavos / 100000), baixo = static_cast<std::uint32_t>(centavos % 100000);
    for (int i = 4; i >= 0; --i, alto /= 10, baixo /= 10) {
        p[9 + i] = static_cast<char>('0' + alto % 10);
        p[14 + i] = static_cast<char>('0' + baixo % 10);
    }
    livre.copy(p + 19, livre.size());

    // Modulus 11 over every position but the fifth, weights 2..9 from the right; 1 for the
    // remainders 0, 1 and 10. A character that is not a digit is refused as the digit routine does.
    p[4] = '0';
    // Only the bank's code and the free field can hold another character (read where they came
    // from, not from the bytes just written).
    const bool soDigitos = soDigitosAscii(banco.data(), banco.size()) && soDigitosAscii(livre.data(), livre.size());
    // The characters weighted as they are, less '0' times the sum of the weights.
    unsigned soma = 0;
#pragma GCC unroll 44
    for (std::size_t i = 0; i < kPesosCodigoBarras.size(); ++i)
        soma += static_cast<unsigned char>(p[i]) * kPesosCodigoBarras[i];
    soma -= unsigned('0') * kSomaPesosCodigoBarras;
    if (!soDigitos) {
        std::string semDigito(p, sizeof p);
        semDigito.erase(4, 1);
        DigitoModulo11Cobranca(semDigito, 9, false);
    }
    const unsigned r = soma % 11;
    p[4] = static_cast<char>('0' + (r <= 1 || r == 10 ? 1 : 11 - r));
    return TboCodigoBarras{std::string(p, sizeof p)};
}

std::string TboCodigoBarras::LinhaDigitavel() const
{
    const std::string_view c = Codigo;
    if (c.size() == 44) {
        // The fields at their fixed places: 1-4 and 20-24, 25-34, 35-44 (each five characters, ".",
        // the rest and its digit), then position 5 and positions 6-19.
        char l[54];
        char campo1[9];
        c.copy(campo1, 4, 0);
        c.copy(campo1 + 4, 5, 19);
        const char dv1 = digitoModulo10Fixo<9>(campo1);
        const char dv2 = digitoModulo10Fixo<10>(c.data() + 24);
        const char dv3 = digitoModulo10Fixo<10>(c.data() + 34);
        std::memcpy(l, campo1, 5);
        l[5] = '.';
        std::memcpy(l + 6, campo1 + 5, 4);
        l[10] = dv1;
        l[11] = ' ';
        c.copy(l + 12, 5, 24);
        l[17] = '.';
        c.copy(l + 18, 5, 29);
        l[23] = dv2;
        l[24] = ' ';
        c.copy(l + 25, 5, 34);
        l[30] = '.';
        c.copy(l + 31, 5, 39);
        l[36] = dv3;
        l[37] = ' ';
        l[38] = c[4];
        l[39] = ' ';
        c.copy(l + 40, 14, 5);
        return std::string(l, sizeof l);
    }
    // Fields 1-3 with their modulus-10 digits, each printed as five digits, ".", and the rest;
    // then the general check digit and the factor with the value.
    char linha[64];
    std::size_t n = 0;
    auto poe = [&](std::string_view parte) {
        for (char ch : parte)
            linha[n++] = ch;
    };
    auto grupo = [&](std::string_view a, std::string_view b) {
        char campo[11];
        std::size_t tamanho = 0;
        for (char ch : a)
            campo[tamanho++] = ch;
        for (char ch : b)
            campo[tamanho++] = ch;
        campo[tamanho] = digitoModulo10(std::string_view(campo, tamanho));
        const std::string_view f(campo, tamanho + 1);
        poe(f.substr(0, 5));
        linha[n++] = '.';
        poe(f.substr(f.size() < 5 ? f.size() : 5));
        linha[n++] = ' ';
    };
    grupo(copia(c, 1, 4), copia(c, 20, 5));
    grupo(copia(c, 25, 10), {});
    grupo(copia(c, 35, 10), {});
    poe(copia(c, 5, 1));
    linha[n++] = ' ';
    poe(copia(c, 6, 14));
    return std::string(linha, n);
}

std::vector<int> TboCodigoBarras::Larguras() const
{
    static constexpr const char* kPadroes[10] = {"00110", "10001", "01001", "11000", "00101",
                                                 "10100", "01100", "00011", "10010", "01010"};
    for (char ch : Codigo)
        if (!ehDigito(ch))
            return {};
    const bool impar = Codigo.size() % 2 != 0;
    auto digito = [&](std::size_t i) { return impar ? (i == 0 ? 0 : Codigo[i - 1] - '0') : Codigo[i] - '0'; };
    const std::size_t n = Codigo.size() + (impar ? 1 : 0);
    // Start, each pair interleaved (the first digit's elements are bars, the second's spaces), stop.
    std::vector<int> w;
    w.reserve(4 + 5 * n + 3);
    w.insert(w.end(), {1, 1, 1, 1});
    for (std::size_t i = 0; i < n; i += 2) {
        const char* barras = kPadroes[digito(i)];
        const char* espacos = kPadroes[digito(i + 1)];
        for (int k = 0; k < 5; ++k) {
            w.push_back(barras[k] == '0' ? 1 : 3);
            w.push_back(espacos[k] == '0' ? 1 : 3);
        }
    }
    w.insert(w.end(), {3, 1, 1});
    return w;
}

QImage TboCodigoBarras::Imagem() const
{
    constexpr int kAltura = 50;
    const std::vector<int> larguras = Larguras();
    if (larguras.empty()) {
        const QString texto = QStringLiteral("Erro");
        const QFont fonte;
        const QFontMetrics metricas(fonte);
        QImage img(qMax(1, metricas.horizontalAdvance(texto)), kAltura, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setFont(fonte);
        p.setPen(Qt::black);
        p.drawText(0, metricas.ascent(), texto);
        return img;
    }
    int largura = 0;
    for (int e : larguras)
        largura += e;
    QImage img(largura, kAltura, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    int x = 0;
    for (std::size_t i = 0; i < larguras.size(); ++i) {
        if (i % 2 == 0)
            p.fillRect(x, 0, larguras[i], kAltura, Qt::black);
        x += larguras[i];
    }
    return img;
}

// ---------------------------------------------------------------------------------------------
// Other title operations
// ---------------------------------------------------------------------------------------------

namespace {

// A decimal number written with the decimal comma; ErroConversao when the text is not one.
double lerDecimal(std::string_view texto)
{
    std::size_t ini = 0, fim = texto.size();
    while (ini < fim && texto[ini] == ' ')
        ++ini;
    while (fim > ini && texto[fim - 1] == ' ')
        --fim;
    std::string t(texto.substr(ini, fim - ini));
    bool valido = !t.empty();
    for (char& c : t) {
        if (c == '.')
            valido = false;
        else if (c == ',')
            c = '.';
        else if (!(ehDigito(c) || c == '+' || c == '-' || c == 'e' || c == 'E'))
            valido = false;
    }
    const char* inicio = t.data();
    if (valido && *inicio == '+')
        ++inicio;
    double v = 0;
    const char* final = t.data() + t.size();
    const auto r = valido ? std::from_chars(inicio, final, v) : std::from_chars_result{inicio, std::errc::invalid_argument};
    if (!valido || r.ec != std::errc() || r.ptr != final)
        throw ErroConversao("'" + std::string(texto) + "' não é um valor de ponto flutuante válido");
    return v;
}

// A number as text with up to 15 significant digits and the decimal comma.
std::string escreverDecimal(double v)
{
    std::string s = db::generalNumber(v, 15, true);
    for (char& c : s)
        if (c == '.')
            c = ',';
    // Exponent written without "+" and leading zeros: 1E20, 1E-5.
    const auto e = s.find('E');
    if (e != std::string::npos) {
        std::string exp = s.substr(e + 1);
        const bool negativo = !exp.empty() && exp[0] == '-';
        if (!exp.empty() && (exp[0] == '+' || exp[0] == '-'))
            exp.erase(0, 1);
        exp.erase(0, std::min(exp.find_first_not_of('0'), exp.size() - 1));
        s = s.substr(0, e) + "E" + (negativo ? "-" : "") + exp;
    }
    return s;
}

} // namespace

std::string TboTitulo::ModuloHsbc(std::string_view Valor1, std::string_view Valor2, std::string_view Valor3) const
{
    return escreverDecimal(lerDecimal(Valor1) + lerDecimal(Valor2) + lerDecimal(Valor3));
}

// ---------------------------------------------------------------------------------------------
// List of titles
// ---------------------------------------------------------------------------------------------

namespace {
[[noreturn]] void foraDosLimites(int i)
{
    throw std::out_of_range("Índice da lista fora dos limites (" + std::to_string(i) + ")");
}
std::unique_ptr<TboTitulo> exigeTitulo(std::unique_ptr<TboTitulo> t)
{
    if (!t)
        throw std::invalid_argument("A lista de títulos não aceita um título vazio");
    return t;
}
} // namespace

int TboTituloList::Add(const TboTitulo& ATitulo)
{
    auto copia = std::make_unique<TboTitulo>();
    copia->Assign(ATitulo);
    FItems.push_back(std::move(copia));
    return Count() - 1;
}

void TboTituloList::Insert(int Index, std::unique_ptr<TboTitulo> ATitulo)
{
    if (Index < 0 || Index > Count())
        foraDosLimites(Index);
    FItems.insert(FItems.begin() + Index, exigeTitulo(std::move(ATitulo)));
}

TboTitulo& TboTituloList::Items(int Index) const
{
    if (Index < 0 || Index >= Count())
        foraDosLimites(Index);
    return *FItems[static_cast<std::size_t>(Index)];
}

void TboTituloList::SetItems(int Index, std::unique_ptr<TboTitulo> ATitulo)
{
    if (Index < 0 || Index >= Count())
        foraDosLimites(Index);
    FItems[static_cast<std::size_t>(Index)] = exigeTitulo(std::move(ATitulo));
}

int TboTituloList::IndexOf(const TboTitulo* ATitulo) const noexcept
{
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == ATitulo)
            return static_cast<int>(i);
    return -1;
}

int TboTituloList::Remove(const TboTitulo* ATitulo)
{
    const int i = IndexOf(ATitulo);
    if (i >= 0)
        FItems.erase(FItems.begin() + i);
    return i;
}

} // namespace orbek
