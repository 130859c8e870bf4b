#pragma once
// Registry of the per-bank rules classes. Each bank's rules are one class, named "TboBanco" plus
// the three-digit bank code, whose six operations are plain routines (no instance, no state). The
// boleto model finds a bank's class by that name and calls its operations by name; adding a bank
// means writing its class and registering it here, with no change to the model.
#include <string>
#include <string_view>
#include <vector>

namespace orbek {

class TboTitulo;
class TboCobranca;
class CampoCurto;

// Lines of a remittance or return file.
using TboLinhas = std::vector<std::string>;

// A registered rules class: its name and its published operations. An operation the class does
// not publish is null; the model then answers with that operation's "not available" message.
struct TboClasseBanco {
    std::string NomeClasse;
    std::string (*GetNomeBanco)() = nullptr;
    std::string (*CalcularDigitoNossoNumero)(const TboTitulo& ATitulo) = nullptr;
    std::string (*GetCampoLivreCodigoBarra)(const TboTitulo& ATitulo) = nullptr;
    void (*FormatarBoleto)(const TboTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                           std::string& ANossoNumero, std::string& ACarteira,
                           std::string& AEspecieDocumento, std::string& AUsoBanco) = nullptr;
    bool (*GerarRemessa)(TboCobranca& ACobranca, TboLinhas& Remessa) = nullptr;
    bool (*LerRetorno)(TboCobranca& ACobranca, const TboLinhas& Retorno) = nullptr;
    // Optional: the free field written into an empty short text, without a heap text. False when
    // this title's field is not given that way; the barcode then asks GetCampoLivreCodigoBarra,
    // which gives the same field (or the same refusal) for every title.
    bool (*CampoLivreCodigoBarraEm)(const TboTitulo& ATitulo, CampoCurto& Campo) = nullptr;
};

// The six operations every bank class publishes.
#define TBO_OPERACOES_BANCO                                                                       \
    static std::string GetNomeBanco();                                                            \
    static std::string CalcularDigitoNossoNumero(const TboTitulo& ATitulo);                       \
    static std::string GetCampoLivreCodigoBarra(const TboTitulo& ATitulo);                        \
    static void FormatarBoleto(const TboTitulo& ATitulo, std::string& AAgenciaCodigoCedente,      \
                               std::string& ANossoNumero, std::string& ACarteira,                 \
                               std::string& AEspecieDocumento, std::string& AUsoBanco);           \
    static bool GerarRemessa(TboCobranca& ACobranca, TboLinhas& Remessa);                         \
    static bool LerRetorno(TboCobranca& ACobranca, const TboLinhas& Retorno);

// The optional operation of a bank class that writes its free field into a short text.
#define TBO_CAMPO_LIVRE_EM static bool CampoLivreCodigoBarraEm(const TboTitulo& ATitulo, CampoCurto& Campo);

// The registry entry of a bank class that publishes all six operations (and the optional one when
// it has it).
template <class T>
TboClasseBanco ClasseBanco(std::string NomeClasse)
{
    TboClasseBanco c;
    c.NomeClasse = std::move(NomeClasse);
    c.GetNomeBanco = &T::GetNomeBanco;
    c.CalcularDigitoNossoNumero = &T::CalcularDigitoNossoNumero;
    c.GetCampoLivreCodigoBarra = &T::GetCampoLivreCodigoBarra;
    c.FormatarBoleto = &T::FormatarBoleto;
    c.GerarRemessa = &T::GerarRemessa;
    c.LerRetorno = &T::LerRetorno;
    if constexpr (requires { &T::CampoLivreCodigoBarraEm; })
        c.CampoLivreCodigoBarraEm = &T::CampoLivreCodigoBarraEm;
    return c;
}

// Enters a class under its name. The bank classes of the library are entered before the first
// look-up or registration, in the library's order. A name already taken by a class with other
// operations is refused (std::logic_error); entering the same class again changes nothing.
void RegistrarClasseBanco(const TboClasseBanco& Classe);

// The class registered under exactly that name, or null.
const TboClasseBanco* ProcurarClasseBanco(std::string_view NomeClasse);

// Names of the registered classes, in the order they were entered.
std::vector<std::string> ClassesBancoRegistradas();

} // namespace orbek
