// Registry of the per-bank rules classes, with the bank classes of the library entered in the
// library's order before any look-up.
#include "boleto/bo_registro_bancos.h"

#include "boleto/bo_banco001.h"
#include "boleto/bo_banco004.h"
#include "boleto/bo_banco021.h"
#include "boleto/bo_banco033.h"
#include "boleto/bo_banco094.h"
#include "boleto/bo_banco104.h"
#include "boleto/bo_banco212.h"
#include "boleto/bo_banco224.h"
#include "boleto/bo_banco237.h"
#include "boleto/bo_banco246.h"
#include "boleto/bo_banco275.h"
#include "boleto/bo_banco329.h"
#include "boleto/bo_banco341.h"
#include "boleto/bo_banco347.h"
#include "boleto/bo_banco356.h"
#include "boleto/bo_banco399.h"
#include "boleto/bo_banco409.h"
#include "boleto/bo_banco422.h"
#include "boleto/bo_banco453.h"
#include "boleto/bo_banco457.h"
#include "boleto/bo_banco479.h"
#include "boleto/bo_banco604.h"
#include "boleto/bo_banco643.h"
#include "boleto/bo_banco653.h"
#include "boleto/bo_banco707.h"
#include "boleto/bo_banco745.h"
#include "boleto/bo_banco748.h"
#include "boleto/bo_banco756.h"

#include <stdexcept>
#include <unordered_map>

namespace orbek {

namespace {

// Keeps one entry of routine pointers per bank class, keyed by name, so a caller can reach a
// bank's rules knowing only a string. The first call to any of the three public functions builds
// the one shared table, whose constructor enters the bank classes, and later calls work on that
// same table. A map answers the look-ups while a list beside it remembers the order of entry.
// Nothing is removed from either, so an entry once found stays available.
struct HashTexto {
    using is_transparent = void;
    // A std::string key and a string_view hash alike, so find takes a view without building a
    // string; this also needs the transparent std::equal_to<> in the map.
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

// Compares routine addresses, not names. Two nulls count as equal, so a class without the optional
// routine matches only another without it.
bool mesmasOperacoes(const TboClasseBanco& a, const TboClasseBanco& b)
{
    return a.GetNomeBanco == b.GetNomeBanco && a.CalcularDigitoNossoNumero == b.CalcularDigitoNossoNumero &&
           a.GetCampoLivreCodigoBarra == b.GetCampoLivreCodigoBarra && a.FormatarBoleto == b.FormatarBoleto &&
           a.GerarRemessa == b.GerarRemessa && a.LerRetorno == b.LerRetorno &&
           a.CampoLivreCodigoBarraEm == b.CampoLivreCodigoBarraEm;
}

class Registro {
public:
    Registro()
    {
        // The bank units of the library, in the order the library loads them.
        Registrar(ClasseBanco<TboBanco707>("TboBanco707"));
        // The template takes the address of all six routines, so a bank class lacking one does not
        // compile. The text must match what look-ups ask for, character by character.
        Registrar(ClasseBanco<TboBanco237>("TboBanco237"));
        Registrar(ClasseBanco<TboBanco001>("TboBanco001"));
        Registrar(ClasseBanco<TboBanco004>("TboBanco004"));
        Registrar(ClasseBanco<TboBanco275>("TboBanco275"));
        Registrar(ClasseBanco<TboBanco356>("TboBanco356"));
        Registrar(ClasseBanco<TboBanco033>("TboBanco033"));
        Registrar(ClasseBanco<TboBanco341>("TboBanco341"));
        Registrar(ClasseBanco<TboBanco453>("TboBanco453"));
        Registrar(ClasseBanco<TboBanco422>("TboBanco422"));
        Registrar(ClasseBanco<TboBanco399>("TboBanco399"));
        Registrar(ClasseBanco<TboBanco479>("TboBanco479"));
        Registrar(ClasseBanco<TboBanco409>("TboBanco409"));
        Registrar(ClasseBanco<TboBanco347>("TboBanco347"));
        Registrar(ClasseBanco<TboBanco653>("TboBanco653"));
        Registrar(ClasseBanco<TboBanco745>("TboBanco745"));
        Registrar(ClasseBanco<TboBanco748>("TboBanco748"));
        Registrar(ClasseBanco<TboBanco756>("TboBanco756"));
        Registrar(ClasseBanco<TboBanco104>("TboBanco104"));
        Registrar(ClasseBanco<TboBanco246>("TboBanco246"));
        Registrar(ClasseBanco<TboBanco212>("TboBanco212"));
        Registrar(ClasseBanco<TboBanco643>("TboBanco643"));
        Registrar(ClasseBanco<TboBanco224>("TboBanco224"));
        Registrar(ClasseBanco<TboBanco021>("TboBanco021"));
        Registrar(ClasseBanco<TboBanco604>("TboBanco604"));
        Registrar(ClasseBanco<TboBanco329>("TboBanco329"));
        Registrar(ClasseBanco<TboBanco457>("TboBanco457"));
        Registrar(ClasseBanco<TboBanco094>("TboBanco094"));
    }

    void Registrar(const TboClasseBanco& c)
    {
        const auto it = FClasses.find(c.NomeClasse);
        if (it != FClasses.end()) {
            // The same name with the same routines falls through to a quiet return, leaving the
            // first entry and its place in the order untouched.
            if (!mesmasOperacoes(it->second, c))
                throw std::logic_error("Uma classe chamada " + c.NomeClasse + " já existe");
            return;
        }
        FClasses.emplace(c.NomeClasse, c);
        // Reached only for a new name, which keeps the list free of duplicates and in step with
        // the map.
        FOrdem.push_back(c.NomeClasse);
    }

    const TboClasseBanco* Procurar(std::string_view nome) const
    {
        const auto it = FClasses.find(nome);
        // The pointer leads into the map's own entry. It stays valid when later registrations make
        // the map grow, because unordered_map does not move its elements.
        return it == FClasses.end() ? nullptr : &it->second;
    }

    const std::vector<std::string>& Ordem() const { return FOrdem; }

private:
    std::unordered_map<std::string, TboClasseBanco, HashTexto, std::equal_to<>> FClasses;
    std::vector<std::string> FOrdem;
};

Registro& registro()
{
    // Built on first use rather than at program start, so even a registration made from another
    // file's static initializer finds the bank classes already entered.
    static Registro r;
    return r;
}

} // namespace

void RegistrarClasseBanco(const TboClasseBanco& Classe)
{
    registro().Registrar(Classe);
}

const TboClasseBanco* ProcurarClasseBanco(std::string_view NomeClasse)
{
    return registro().Procurar(NomeClasse);
}

std::vector<std::string> ClassesBancoRegistradas()
{
    // Returns a copy, so a list already handed out does not show later registrations.
    return registro().Ordem();
}

} // namespace orbek
