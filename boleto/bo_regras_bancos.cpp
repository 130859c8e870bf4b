// Notation and rules shared by the per-bank rules classes.
#include "boleto/bo_regras_bancos.h"

#include <stdexcept>

namespace orbek::bo {

// Builds the pieces that bank classes combine into a boleto: fixed-width fields, check digits, two
// complete free-field layouts, the printed agency text and the refusals of remittance and return
// files. Our-numbers go through NN or PoeNN, which check the length before formatting. The layouts
// are written by appending to a CampoCurto, so the order of the calls decides each field's
// position, and thin wrappers turn the result into a std::string. No state is kept between calls.
std::string Primeiros(std::string_view Texto, std::size_t n)
{
    return CortarCaracteres(Texto, n);
}

namespace {
// A number with more significant digits than the bank's field is refused, never cut.
void exigeNossoNumeroCabe(const TboTitulo& Titulo, int n)
{
    std::string_view v = Titulo.NossoNumero;
    // No more bytes than the field: no more characters either.
    if (v.size() <= static_cast<std::size_t>(n < 0 ? 0 : n))
        return;
    // Leading zeros do not count against the width: with n = 10, "00012345678" has 11 characters
    // but 8 significant ones, so it is accepted.
    while (!v.empty() && v.front() == '0')
        v.remove_prefix(1);
    const std::size_t digitos = ContarCaracteres(v);
    if (digitos > static_cast<std::size_t>(n))
        throw std::runtime_error("O nosso número " + Titulo.NossoNumero + " tem " + std::to_string(digitos) +
                                 " dígitos, mais que os " + std::to_string(n) + " do campo do banco " +
                                 Titulo.Cedente.ContaBancaria.Banco.Codigo() + ": o boleto não pode ser gerado");
}
} // namespace

std::string NN(const TboTitulo& Titulo, int n)
{
    // The check comes first so that an oversized number throws here instead of reaching the
    // formatting.
    exigeNossoNumeroCabe(Titulo, n);
    return Z(Titulo.NossoNumero, n);
}

// Appends to what Destino already holds and returns it, so the call can be passed straight to a
// check-digit routine. When the number is refused, Destino is left as it was.
CampoCurto& PoeNN(CampoCurto& Destino, const TboTitulo& Titulo, int n)
{
    exigeNossoNumeroCabe(Titulo, n);
    return PoeZ(Destino, Titulo.NossoNumero, n);
}

std::string Aparado(std::string_view Texto)
{
    std::size_t ini = 0, fim = Texto.size();
    // Control characters such as tabs and line breaks go as well as spaces. The unsigned cast
    // keeps bytes above 127, as in accented letters, from comparing as negative and being
    // stripped.
    while (ini < fim && static_cast<unsigned char>(Texto[ini]) <= ' ')
        ++ini;
    while (fim > ini && static_cast<unsigned char>(Texto[fim - 1]) <= ' ')
        --fim;
    return std::string(Texto.substr(ini, fim - ini));
}

// Uses the same test as Aparado, so it is true exactly when Aparado would return an empty text,
// including for empty input.
bool EmBranco(std::string_view Texto)
{
    for (char c : Texto)
        if (static_cast<unsigned char>(c) > ' ')
            return false;
    return true;
}

std::string CodigoSeteOuMais(const TboCedente& Cedente)
{
    const std::size_t caracteres = ContarCaracteres(Cedente.CodigoCedente);
    // Seven is a minimum width, not a limit: a 5-character code is formatted to 7, while a
    // 9-character code keeps width 9.
    return Z(Cedente.CodigoCedente, caracteres < 8 ? 7 : static_cast<int>(caracteres));
}

// Gives, for example, "1234-5/0012345-6". Codigo is printed as received, so the caller chooses its
// width; the hyphens stay even when a digit is empty.
std::string AgenciaECedente(const TboCedente& Cedente, std::string_view Codigo)
{
    std::string s = Z(Cedente.ContaBancaria.CodigoAgencia, 4);
    s += '-';
    s += Cedente.ContaBancaria.DigitoAgencia;
    s += '/';
    s += Codigo;
    s += '-';
    s += Cedente.DigitoCodigoCedente;
    return s;
}

// Gives the bare remainder; turning it into a check digit, with the special cases, is left to the
// caller.
int Rest11(std::string_view x, int PesoMaximo)
{
    return RestoModulo11(x, PesoMaximo);
}

std::string AnoAtualDoisDigitos()
{
    return DataAtualBoleto().toString(QStringLiteral("yy")).toStdString();
}

namespace {
std::string comCodigoENome(std::string_view modelo, std::string_view codigo, std::string_view nome)
{
    // The code is appended directly, so modelo has to end with a space.
    std::string s(modelo);
    s += codigo;
    s += " - ";
    s += nome;
    return s;
}
} // namespace

void RecusarRemessa(std::string_view Codigo, std::string_view Nome)
{
    throw std::runtime_error(comCodigoENome("Geração de arquivo remessa não está disponível para o banco ", Codigo, Nome));
}

void RecusarRetorno(std::string_view Codigo, std::string_view Nome)
{
    throw std::runtime_error(comCodigoENome("Processamento de arquivo retorno não está disponível para o banco ", Codigo, Nome));
}

void RecusarRetornoComoRemessa(std::string_view Codigo, std::string_view Nome)
{
    throw std::runtime_error(comCodigoENome("Processamento de arquivo remessa não está disponível para o banco ", Codigo, Nome));
}

std::string DigitoAgenciaCarteiraConvenio(const TboTitulo& ATitulo)
{
    CampoCurto x;
    PoeZ(x, ATitulo.Cedente.ContaBancaria.CodigoAgencia, 4);
    PoeZ(x, ATitulo.Carteira, 3);
    // The digit covers 4 + 3 + 10 = 17 positions, the same ones the free field below uses for its
    // last digit.
    return Mod10(PoeNN(x, ATitulo, 10));
}

std::string CampoLivreTexto(bool (*Em)(const TboTitulo&, CampoCurto&), const TboTitulo& ATitulo)
{
    CampoCurto f;
    // The result of Em is not looked at, so Em must be a writer that accepts every title.
    Em(ATitulo, f);
    return f.str();
}

std::string CampoLivreAgenciaCarteiraConvenio(const TboTitulo& ATitulo)
{
    return CampoLivreTexto(&CampoLivreAgenciaCarteiraConvenioEm, ATitulo);
}

bool CampoLivreAgenciaCarteiraConvenioEm(const TboTitulo& ATitulo, CampoCurto& f)
{
    // Agency[4] + wallet[3] + agreement[7] + our number[10] + the digit of agency, wallet and number.
    PoeZ(f, ATitulo.Cedente.ContaBancaria.CodigoAgencia, 4);
    PoeZ(f, ATitulo.Carteira, 3);
    PoeZ(f, ATitulo.Cedente.CodigoConvenio, 7);
    PoeNN(f, ATitulo, 10);
    // f must arrive empty, because these offsets count from its start: 0 to 6 hold agency and
    // wallet, 7 to 13 the agreement, which the digit leaves out, and 14 to 23 our number. The
    // digit completes 25 positions.
    CampoCurto x(f.view().substr(0, 7));
    x += f.view().substr(14);
    f += Mod10c(x);
    return true;
}

std::string DigitoCarteiraNossoNumero(std::string_view x)
{
    const int r = Rest11(x, 7);
    // 11 - 1 would give 10, which does not fit one position, so a letter stands in. Remainder 0
    // would give 11 and becomes "0"; the others subtract normally, for example 4 gives "7".
    if (r == 1)
        return "P";
    if (r == 0)
        return "0";
    return std::to_string(11 - r);
}

std::string DigitoCarteiraNossoNumero11(const TboTitulo& ATitulo)
{
    CampoCurto x;
    PoeZ(x, ATitulo.Carteira, 2);
    // The digit is taken over 2 + 11 = 13 positions, wallet first.
    return DigitoCarteiraNossoNumero(PoeNN(x, ATitulo, 11));
}

std::string CampoLivreAgenciaCarteiraNossoNumero(const TboTitulo& ATitulo, std::string_view Codigo)
{
    CampoCurto f;
    CampoLivreAgenciaCarteiraNossoNumeroEm(ATitulo, Codigo, f);
    return f.str();
}

void CampoLivreAgenciaCarteiraNossoNumeroEm(const TboTitulo& ATitulo, std::string_view Codigo, CampoCurto& f)
{
    PoeZ(f, ATitulo.Cedente.ContaBancaria.CodigoAgencia, 4);
    PoeZ(f, ATitulo.Carteira, 2);
    PoeNN(f, ATitulo, 11);
    PoeZ(f, Codigo, 7);
    // The closing zero is a constant, not a check digit, and completes 4 + 2 + 11 + 7 + 1 = 25
    // positions.
    f += '0';
}

std::string CampoLivreAgenciaCarteiraNossoNumeroConta(const TboTitulo& ATitulo)
{
    // The account number fills the 7-position code field, without its check digit.
    return CampoLivreAgenciaCarteiraNossoNumero(ATitulo, ATitulo.Cedente.ContaBancaria.NumeroConta);
}

} // namespace orbek::bo
