// Shared pieces of the banks' collection remittance writers and return readers.
#include "boleto/bo_arquivo_cobranca.h"

#include "boleto/bo_regras_bancos.h"
#include "frame/rotinas.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <stdexcept>

namespace orbek::bo {

namespace {

// Holds the common steps for writing and reading the banks' fixed-width collection files. For a
// remittance, IniciarRemessaCnab400 refuses an empty batch and fills the header, and
// PoeSacadoCnab400 adds the payer's fields, padded in the buffer of CamposAjustados. For a return,
// LerRetornoCnab400 checks the header, then the line widths and the trailer, reads each detail
// line through LinhaRetorno and drops repeats found by TitulosLidosRetorno. Malformed input
// throws, while repeats and unknown occurrence codes only add a warning to Avisos.
bool somenteDigitosRetorno(std::string_view s)
{
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return !s.empty();
}

} // namespace

// An invalid date gives an empty value rather than an error.
records::ValorCampo DataRegistro(const QDateTime& Data)
{
    if (!Data.isValid())
        return {};
    int ano = 0, mes = 0, dia = 0;
    Data.date().getDate(&ano, &mes, &dia);
    const QTime h = Data.time();
    return db::DateTime::fromParts(ano, mes, dia, h.hour(), h.minute(), h.second());
}

// Currency keeps four decimals, so 100 raw units are one cent. Halves round away from zero: raw
// 12350 (1.2350) gives 124 cents, 12349 gives 123 and -12350 gives -124. The remainder has the
// sign of the amount, which is why both ends are tested.
records::Centavos CentavosDe(Currency Valor)
{
    const std::int64_t raw = Valor.Raw();
    const std::int64_t inteiros = raw / 100;
    const std::int64_t resto = raw % 100;
    return {inteiros + (resto >= 50 ? 1 : 0) - (resto <= -50 ? 1 : 0)};
}

const char* InscricaoCnab400(TTipoInscricao Tipo)
{
    switch (Tipo) {
    case TTipoInscricao::tiPessoaFisica: return "01";
    case TTipoInscricao::tiPessoaJuridica: return "02";
    case TTipoInscricao::tiOutro: break;
    }
    return "03";
}

void RecusarOcorrenciaRemessa(const TboTitulo& ATitulo)
{
    throw std::runtime_error("Ocorrência inválida em remessa - Nosso número: " + ATitulo.NossoNumero +
                             " / Seu número: " + ATitulo.SeuNumero);
}

// Both separators are written even when a part is empty, so a missing number leaves two blanks in
// a row and a missing complement leaves one at the end.
std::string EnderecoRemessa(const TboEndereco& Endereco)
{
    return Endereco.Rua + " " + Endereco.Numero + " " + Endereco.Complemento;
}

// Builds each distinct day once and keeps it under a key such as 20310315 for 15/03/2031. A day
// that does not exist gives an invalid QDateTime and is not stored.
QDateTime DatasRetorno::Dia(int Ano, int Mes, int Dia)
{
    const int chave = (Ano * 100 + Mes) * 100 + Dia;
    const auto it = FDias.find(chave);
    if (it != FDias.end())
        return it->second;
    const QDate d(Ano, Mes, Dia);
    if (!d.isValid())
        return {};
    return FDias.emplace(chave, QDateTime(d, QTime(0, 0))).first->second;
}

// Capacidade has to cover the summed widths of all fields adjusted through this object, since the
// text of earlier fields stays in the buffer.
CamposAjustados::CamposAjustados(std::size_t Capacidade) : FCapacidade(Capacidade)
{
    FTexto.reserve(Capacidade);
}

records::Vista CamposAjustados::Ajusta(std::string_view Texto, int Tamanho, bool AlinharEsquerda, char Preenchimento)
{
    // AjustarCampoEm writes exactly Tamanho characters; within the capacity the buffer never
    // moves, so the views handed out before stay valid.
    const std::size_t inicio = FTexto.size();
    // Checked before anything is written, so a refused field leaves the earlier views intact.
    // Filling the buffer exactly to its capacity is allowed.
    if (Tamanho > 0 && inicio + static_cast<std::size_t>(Tamanho) > FCapacidade)
        throw std::logic_error("Campos ajustados além da capacidade do registro");
    AjustarCampoEm(FTexto, Texto, Tamanho, AlinharEsquerda, Preenchimento);
    return {std::string_view(FTexto).substr(inicio)};
}

// For numbers: aligned right and filled with zeros, where BrancosDireita aligns left and fills
// with blanks.
records::Vista CamposAjustados::Z(std::string_view Texto, int Tamanho) { return Ajusta(Texto, Tamanho, false, '0'); }

records::Vista CamposAjustados::BrancosDireita(std::string_view Texto, int Tamanho)
{
    return Ajusta(Texto, Tamanho, true, ' ');
}

// Takes 14 + 40 + 12 + 15 = 81 characters plus LarguraNome from the buffer of Ajustados, so a name
// width of 40 needs 121 free.
void PoeSacadoCnab400(records::Linha& Linha, const TboPessoa& Sacado, int LarguraNome, CamposAjustados& Ajustados)
{
    const TboEndereco& end = Sacado.Endereco;
    // The address as EnderecoRemessa puts it together, in the buffer's own room.
    std::string& endereco = Ajustados.Rascunho();
    // The scratch string is overwritten on each call. That is fine because Ajusta writes the
    // adjusted address into its own text and returns a view of that.
    endereco.assign(end.Rua).append(1, ' ').append(end.Numero).append(1, ' ').append(end.Complemento);
    Linha.poe("Tipo de inscrição do sacado", InscricaoCnab400(Sacado.TipoInscricao))
        .poe("Inscrição do sacado", Ajustados.Z(Sacado.NumeroCPFCGC, 14))
        .poe("Nome do sacado", Ajustados.BrancosDireita(Sacado.Nome, LarguraNome))
        .poe("Endereço do sacado", Ajustados.BrancosDireita(endereco, 40))
        .poe("Bairro do sacado", Ajustados.BrancosDireita(end.Bairro, 12))
        .poe("CEP do sacado", ZerosDireita(end.CEP.str(), 8))
        .poe("Cidade do sacado", Ajustados.BrancosDireita(end.Cidade, 15))
        .poe("Estado do sacado", BrancosEsquerda(end.Estado.str(), 2));
}

// Clears the output before the check, so a batch without titles throws and leaves no old lines
// behind. The header takes its account, bank and name from the first title alone; the other titles
// are not compared with it.
void IniciarRemessaCnab400(TboCobranca& ACobranca, TboLinhas& Remessa, records::Linha& Header, int LarguraConta)
{
    Remessa.clear();
    const int n = ACobranca.Titulos.Count();
    if (n == 0)
        throw std::runtime_error("Não há títulos para gerar remessa");
    // Room for one line per title plus header and trailer.
    Remessa.reserve(static_cast<std::size_t>(n) + 2);
    const TboTitulo& primeiro = ACobranca.Titulos.Items(0);
    const TboContaBancaria& conta = primeiro.Cedente.ContaBancaria;
    Header.poe("Agência", Z(conta.CodigoAgencia, 4))
        .poe("Conta", Z(conta.NumeroConta, LarguraConta))
        .poe("Dígito da conta", BrancosDireita(conta.DigitoConta, 1))
        .poe("Nome do cedente", BrancosDireita(primeiro.Cedente.Nome, 30))
        .poe("Código do banco", Z(conta.Banco.Codigo(), 3))
        .poe("Data de gravação", DataRegistro(ACobranca.DataArquivo));
}

// Built once and returned by reference, valid for the rest of the program. The three fields cover
// positions 1 to 400 without a gap: 1 + 393 + 6.
const records::Registro& TrailerRemessaCnab400()
{
    static const records::Registro r{"Trailer de remessa", 400, {
        {1, 1, '9', "Tipo de registro", records::constante("9")},
        {2, 394, 'X', "Brancos", records::brancos()},
        {395, 400, '9', "Sequencial", records::inteiro()},
    }};
    return r;
}

// Positions in a return line count characters. In plain ASCII a byte is a character and the text
// is used directly; otherwise it is decoded first, so that an accented name does not shift the
// fields after it. Datas may be null, and Data then builds its dates without the cache.
LinhaRetorno::LinhaRetorno(std::string_view Linha, DatasRetorno* Datas)
    : FLinha(Linha), FAscii(utf8::somenteAscii(Linha)), FDatas(Datas)
{
    if (!FAscii)
        FCodigos = utf8::decodifica(Linha);
    FTamanho = static_cast<int>(FAscii ? FLinha.size() : FCodigos.size());
}

// Positions start at 1 and include both ends: 4 to 17 becomes offset 3, length 14. A range that
// starts past the end gives an empty text, and one that only ends past it is cut short, so a short
// line raises no error here.
std::string LinhaRetorno::Trecho(int Inicio, int Fim) const
{
    if (Inicio < 1 || Fim < Inicio || Inicio > FTamanho)
        return {};
    const auto ini = static_cast<std::size_t>(Inicio - 1);
    const auto n = static_cast<std::size_t>(Fim - Inicio + 1);
    if (FAscii)
        return std::string(FLinha.substr(ini, n));
    return utf8::codifica(std::u32string_view(FCodigos).substr(ini, n));
}

// Compares the characters from Inicio on with Texto; the 19 characters of "02RETORNO01COBRANCA" at
// 1 are matched against positions 1 to 19. The end is computed in 64 bits and capped, so a large
// start cannot overflow int.
bool LinhaRetorno::Tem(int Inicio, std::string_view Texto) const
{
    // The text's characters, not its bytes: the line is read by characters.
    const long long fim = static_cast<long long>(Inicio) + static_cast<long long>(utf8::comprimento(Texto)) - 1;
    return Trecho(Inicio, static_cast<int>(std::min<long long>(fim, std::numeric_limits<int>::max()))) == Texto;
}

QDateTime LinhaRetorno::Data(int Inicio, int Fim) const
{
    const std::string texto = Trecho(Inicio, Fim);
    const std::string aparado = Aparado(texto);
    // A field of zeros or blanks carries no date.
    if (aparado.empty() || aparado.find_first_not_of('0') == std::string_view::npos)
        return {};
    // The field's width decides its form: eight positions hold day, month and a four-digit year,
    // otherwise the year has two digits.
    const bool anoLongo = Fim - Inicio + 1 == 8;
    // Tests the untrimmed text, so a date partly filled with blanks is refused and the conversions
    // below see digits only.
    if (!somenteDigitosRetorno(texto) || texto.size() != (anoLongo ? 8u : 6u))
        throw ErroConversao("'" + texto + "' não é uma data válida");
    const int dia = std::stoi(texto.substr(0, 2));
    const int mes = std::stoi(texto.substr(2, 2));
    int ano = std::stoi(texto.substr(4));
    // Two-digit years split at 70: 69 becomes 2069 and 70 becomes 1970.
    if (!anoLongo)
        ano += ano > 69 ? 1900 : 2000;
    QDateTime data;
    if (FDatas) {
        data = FDatas->Dia(ano, mes, dia);
    } else if (const QDate d(ano, mes, dia); d.isValid()) {
        data = QDateTime(d, QTime(0, 0));
    }
    if (!data.isValid())
        throw ErroConversao("'" + texto + "' não é uma data válida");
    return data;
}

// The field holds cents without a separator: "0000000012345" is 12345 cents, raw 1234500, or
// 123.45. A blank field throws, and so does a sign, which from_chars alone would accept as a
// minus. The upper limit is tested before the multiplication by 100, so the raw amount stays
// within 9,000,000,000,000,000.
Currency LinhaRetorno::Valor(int Inicio, int Fim) const
{
    const std::string texto = Trecho(Inicio, Fim);
    const std::string digitos = Aparado(texto);
    std::int64_t centavos = 0;
    const auto [p, ec] = std::from_chars(digitos.data(), digitos.data() + digitos.size(), centavos);
    if (!somenteDigitosRetorno(digitos) || ec != std::errc() || p != digitos.data() + digitos.size() ||
        centavos > 9'000'000'000'000'000 / 100)
        throw ErroConversao("'" + texto + "' não é um valor numérico válido");
    return Currency::FromRaw(centavos * 100);
}

// Unlike Valor it accepts a leading minus. Blank fields, trailing characters and numbers beyond
// the range of int throw.
int LinhaRetorno::Inteiro(int Inicio, int Fim) const
{
    const std::string texto = Trecho(Inicio, Fim);
    const std::string digitos = Aparado(texto);
    int n = 0;
    const auto [p, ec] = std::from_chars(digitos.data(), digitos.data() + digitos.size(), n);
    if (digitos.empty() || ec != std::errc() || p != digitos.data() + digitos.size())
        throw ErroConversao("'" + texto + "' não é um valor inteiro válido");
    return n;
}

// Checks every line's width in characters before any detail is read, then asks for a '9' at
// PosicaoTipo in the last line, which a file cut off midway would lack. An empty line at the end
// fails the width check.
void ConferirLinhasRetorno(const TboLinhas& Retorno, int Largura, int PosicaoTipo)
{
    for (std::size_t i = 0; i < Retorno.size(); ++i) {
        const int tamanho = LinhaRetorno(Retorno[i]).Tamanho();
        if (tamanho != Largura)
            throw std::runtime_error("Linha " + std::to_string(i + 1) + " do retorno: tamanho de registro diferente de " +
                                     std::to_string(Largura) + " bytes. Tamanho = " + std::to_string(tamanho) + " bytes");
    }
    // The size test comes first, so back() is not called on an empty list.
    if (Retorno.size() < 2 || !LinhaRetorno(Retorno.back()).Tem(PosicaoTipo, "9"))
        throw std::runtime_error("Linha " + std::to_string(Retorno.size()) +
                                 " do retorno: esperado o trailer do arquivo (registro 9): o retorno está incompleto");
}

// A hash table with open addressing: FPosicoes holds entry number plus one, with 0 for a free
// slot, and FLidos holds the entries. The key texts sit one after another in FChaves and are found
// by offset, so that string may grow beyond the 12 characters per line reserved here.
TitulosLidosRetorno::TitulosLidosRetorno(std::size_t Linhas)
{
    FLidos.reserve(Linhas);
    FChaves.reserve(Linhas * 12);
    Dimensiona(Linhas);
}

void TitulosLidosRetorno::Dimensiona(std::size_t Chaves)
{
    // At most half the slots taken: a lookup probes one or two of them.
    std::size_t n = 16;
    // The size stays a power of two so that hash & mascara picks a slot. For 100 keys it goes 16,
    // 32, 64, 128, 256.
    while (n < 2 * Chaves)
        n *= 2;
    if (n <= FPosicoes.size())
        return;
    // All slots are emptied and each entry is placed again from its stored hash, because a new
    // mask changes where it belongs.
    FPosicoes.assign(n, 0);
    const std::size_t mascara = n - 1;
    for (std::size_t k = 0; k < FLidos.size(); ++k) {
        std::size_t i = FLidos[k].Hash & mascara;
        while (FPosicoes[i] != 0)
            i = (i + 1) & mascara;
        FPosicoes[i] = static_cast<std::uint32_t>(k + 1);
    }
}

// Returns true when the same number and occurrence were already read, after adding a warning; a
// first sighting is stored and returns false.
bool TitulosLidosRetorno::Repetido(TboCobranca& ACobranca, std::size_t Linha, const std::string& NossoNumero,
                                   const std::string& Ocorrencia)
{
    FChave.assign(NossoNumero).append(1, '/').append(Ocorrencia);
    const std::size_t hash = std::hash<std::string_view>{}(FChave);
    // Growing has to come before the search, since it moves the entries and would make the slot
    // found below useless.
    if (2 * (FLidos.size() + 1) > FPosicoes.size())
        Dimensiona(FLidos.size() + 1);
    const std::size_t mascara = FPosicoes.size() - 1;
    std::size_t i = hash & mascara;
    const Lido* anterior = nullptr;
    // Stops at the matching entry or at the first free slot, which is where a new key goes. Half
    // the slots stay free, so the loop ends.
    for (; FPosicoes[i] != 0; i = (i + 1) & mascara) {
        const Lido& l = FLidos[FPosicoes[i] - 1];
        if (l.Hash == hash && std::string_view(FChaves).substr(l.Inicio, l.Tamanho) == FChave) {
            anterior = &l;
            break;
        }
    }
    if (!anterior) {
        // The offset is the length of FChaves before the key is appended, so this line must
        // precede the append.
        FLidos.push_back({FChaves.size(), FChave.size(), Linha, hash});
        FChaves += FChave;
        FPosicoes[i] = static_cast<std::uint32_t>(FLidos.size());
        return false;
    }
    // A repeat is not stored, so a third copy also names the line of the first.
    ACobranca.Avisos.push_back("Linha " + std::to_string(Linha) + ": o título de nosso número " + NossoNumero +
                               " e ocorrência " + Ocorrencia + " repete o da linha " + std::to_string(anterior->Linha) +
                               " e foi lido uma só vez");
    return true;
}

void AvisarOcorrenciaDesconhecida(TboCobranca& ACobranca, std::size_t Linha, const std::string& Codigo,
                                  std::string_view Banco)
{
    ACobranca.Avisos.push_back("Linha " + std::to_string(Linha) + ": código de ocorrência \"" + Codigo +
                               "\" desconhecido do banco " + std::string(Banco));
}

TTipoInscricao InscricaoRetorno(std::string_view Codigo, std::string_view Fisica, std::string_view Juridica)
{
    if (Codigo == Fisica)
        return TTipoInscricao::tiPessoaFisica;
    if (Codigo == Juridica)
        return TTipoInscricao::tiPessoaJuridica;
    return TTipoInscricao::tiOutro;
}

} // namespace orbek::bo

namespace orbek::bo {

// Reads a whole return into ACobranca, discarding the titles and warnings of an earlier read
// first. The header is tested before the widths, so a file of another kind or bank is reported as
// such and not as a width error.
bool LerRetornoCnab400(TboCobranca& ACobranca, const TboLinhas& Retorno, const LeiauteRetornoCnab400& Leiaute)
{
    ACobranca.Titulos.Clear();
    ACobranca.Avisos.clear();
    if (Retorno.empty())
        throw std::runtime_error("O retorno está vazio. Não há dados para processar");

    const LinhaRetorno cabecalho(Retorno.front());
    if (!cabecalho.Tem(1, "02RETORNO01COBRANCA"))
        throw std::runtime_error(ACobranca.NomeArquivo + std::string(Leiaute.SufixoNaoRetorno));
    if (cabecalho.Trecho(77, 79) != Leiaute.Codigo)
        throw std::runtime_error("Este não é um retorno de cobrança do banco " + std::string(Leiaute.Codigo) + " - " +
                                 std::string(Leiaute.Nome));
    // From here on each line has 400 characters and the last one is a trailer, so the fixed
    // positions below exist.
    ConferirLinhasRetorno(Retorno, 400, 1);

    DatasRetorno datas;
    TitulosLidosRetorno lidos(Retorno.size());
    // One title is reused for all lines. A field that neither the loop nor Leiaute.LerTitulo sets
    // keeps the value of the line before.
    TboTitulo titulo;
    titulo.Cedente.Nome = Aparado(cabecalho.Trecho(47, 76));
    titulo.Cedente.ContaBancaria.Banco.SetCodigo(Leiaute.Codigo);
    ACobranca.DataArquivo = cabecalho.Data(95, 100);
    ACobranca.NumeroArquivo = cabecalho.Inteiro(Leiaute.InicioNumeroArquivo, Leiaute.FimNumeroArquivo);

    // Skips the header and the trailer; for a file of two lines the loop does not run.
    for (std::size_t i = 1; i + 1 < Retorno.size(); ++i) {
        const std::string& texto = Retorno[i];
        if (texto.empty() || texto.front() != '1')
            continue;
        const LinhaRetorno linha(texto, &datas);
        titulo.Cedente.TipoInscricao = InscricaoRetorno(linha.Trecho(2, 3), "01", "02");
        titulo.Cedente.NumeroCPFCGC = linha.Trecho(4, 17);
        titulo.Cedente.ContaBancaria.CodigoAgencia = linha.Trecho(18, 21);
        titulo.SeuNumero = linha.Trecho(38, 62);
        titulo.ValorDocumento = linha.Valor(153, 165);
        titulo.ValorDespesaCobranca = linha.Valor(176, 188);
        titulo.ValorIOF = linha.Valor(215, 227);
        titulo.ValorAbatimento = linha.Valor(228, 240);
        titulo.ValorDesconto = linha.Valor(241, 253);
        titulo.ValorMoraJuros = linha.Valor(267, 279);
        titulo.ValorOutrosCreditos = linha.Valor(280, 292);
        titulo.Sacado.Nome = linha.Trecho(325, 354);
        // Has to run before the repeat check, which uses the NossoNumero that this loop does not
        // set itself. A repeated line is therefore read in full, and a bad value in it still
        // throws.
        Leiaute.LerTitulo(linha, titulo);
        const std::string ocorrencia = linha.Trecho(Leiaute.InicioOcorrencia, Leiaute.FimOcorrencia);
        if (lidos.Repetido(ACobranca, i + 1, titulo.NossoNumero, ocorrencia))
            continue;
        // An unknown code only adds a warning; the title is still handed over.
        if (titulo.TipoOcorrencia == TTipoOcorrencia::toRetornoOutrasOcorrencias)
            AvisarOcorrenciaDesconhecida(ACobranca, i + 1, ocorrencia, Leiaute.Codigo);
        ACobranca.TituloLido(titulo);
    }
    return true;
}

} // namespace orbek::bo
