/*
 * Looks up the layout of a coupon field, checks values as they are appended and rereads a whole
 * composed text. Both the append and the reread find the layout through campoLayoutNFCe and test
 * the value with recusaCampo, so a field is held to the same rule when written and when read back.
 * The reread walks the lines once, tracking the open block and collecting the fields outside
 * blocks. Only after that walk does it compare the access key with those collected fields. The
 * append reports a refusal by raising ErroTX2, the reread by returning the reason.
 */
#include "edoc/pos/nfce_leitor.h"

#include "frame/rotinas.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace orbek {

namespace {

// The coupon's fields that the NF-e's table does not hold, or holds in another format: the version,
// the emission date of the old versions, the payment indicator, the complements and countries, the
// item's benefit and manufacturer, the barcodes of XML 3.x (a blank), PIS/COFINS rates with two
// decimals, and the change line after "SALVAR". Unit prices go with ten decimals, as in the NF-e.
const CampoLayout kCamposNFCe[] = {
    {"ID_A03", FormatoCampo::Texto, 47, 48},  // "NFE" or "NFCE" and the key: the reader checks both
    {"VERSAO_A02", FormatoCampo::Lista, 4, 4, "3.00|3.10|4.00"},
    {"DEMI_B09", FormatoCampo::Texto, 19, 19},
    {"INDPAG_B05", FormatoCampo::Lista, 1, 1, "0|1|2"},
    {"XCPL_C08", FormatoCampo::Texto, 1, 60},
    {"CPAIS_C14", FormatoCampo::Lista, 4, 4, "1058"},
    {"XPAIS_C15", FormatoCampo::Lista, 6, 6, "BRASIL"},
    {"ISUF_E18", FormatoCampo::Digitos, 8, 9},
    {"CNPJFab_I05e", FormatoCampo::Digitos, 14, 14},
    {"cBenef_I05f", FormatoCampo::Texto, 8, 10},
    {"EXTIPI_I06", FormatoCampo::Digitos, 2, 3},
    {"CEAN_I03", FormatoCampo::Texto, 0, 14},
    {"cEANTrib_I12", FormatoCampo::Texto, 0, 14},
    {"PPIS_Q08", FormatoCampo::Decimal, 3, 2},
    {"PCOFINS_S08", FormatoCampo::Decimal, 3, 2},
    {"vBCFCPSTRet_N27a", FormatoCampo::Decimal, 13, 2},
    {"pFCPSTRet_N27b", FormatoCampo::Decimal, 3, 4},
    {"vFCPSTRet_N27d", FormatoCampo::Decimal, 13, 2},
    {"ValorTroco", FormatoCampo::Decimal, 13, 2},
};

// The cast to unsigned char matters: std::toupper is undefined for negative values, which accented
// bytes can be where char is signed.
std::string maiusculas(std::string_view Nome) {
    std::string r(Nome);
    for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

// Both tables by the upper-cased name; the coupon's own rows first.
const std::map<std::string, const CampoLayout*>& camposPorNome() {
    // Built once, on first use. The map points into the static table, so the pointers stay valid
    // for the whole run; if two rows had the same upper-cased name, emplace would keep the first.
    static const std::map<std::string, const CampoLayout*> m = [] {
        std::map<std::string, const CampoLayout*> r;
        for (const CampoLayout& c : kCamposNFCe) r.emplace(maiusculas(c.nome), &c);
        return r;
    }();
    return m;
}

// An empty name fails, and so does one with a space or punctuation other than the underscore.
bool nomeValido(std::string_view Nome) {
    return !Nome.empty() &&
           std::all_of(Nome.begin(), Nome.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// The key's parts the header repeats: model, series, number, emission type, code and check digit.
struct ParteChave {
    // inicio counts from zero within the 44 digits, after the NFCE or NFE letters have been
    // removed.
    const char* campo;
    std::size_t inicio, tamanho;
};
// The parts follow each other without gaps from position 20 to 43: the number, for example, takes
// 25 to 33 and the emission type 34. A wrong offset here would refuse good coupons.
constexpr ParteChave kPartesChave[] = {
    {"MOD_B06", 20, 2},  {"SERIE_B07", 22, 3}, {"NNF_B08", 25, 9},
    {"TPEMIS_B22", 34, 1}, {"CNF_B03", 35, 8}, {"CDV_B23", 43, 1},
};

// Lets a header value without padding match the fixed-width part of the key: "001" becomes "1". A
// text of zeros only, or an empty one, becomes "0".
std::string semZerosAEsquerda(const std::string& v) {
    const std::size_t i = v.find_first_not_of('0');
    return i == std::string::npos ? std::string("0") : v.substr(i);
}

} // namespace

// The order of the three lookups decides which rule applies: a name held by more than one table
// takes the coupon's row. The result is null when none of them knows the name, so callers must
// test it.
const CampoLayout* campoLayoutNFCe(std::string_view Nome) {
    const std::string chave = maiusculas(Nome);
    if (const auto i = camposPorNome().find(chave); i != camposPorNome().end()) return i->second;
    if (const CampoLayout* c = campoLayoutNFe(Nome)) return c;
    return campoLayoutNFeSemCaixa(Nome);
}

// Both checks come before the append, so a refused field leaves Linhas as it was.
void incluirCampoNFCe(std::vector<std::string>& Linhas, std::string_view Nome, std::string_view Valor) {
    const CampoLayout* campo = campoLayoutNFCe(Nome);
    if (!campo) throw ErroTX2("Atenção! Campo \"" + std::string(Nome) + "\" não previsto no leiaute da NFC-e.");
    if (const auto recusa = recusaCampo(*campo, Valor))
        throw ErroTX2("Atenção! O campo " + std::string(Nome) + " (\"" + std::string(Valor) + "\") " + *recusa + ".");
    Linhas.push_back(std::string(Nome) + "=" + std::string(Valor));
}

std::optional<std::string> conferirTX2NFCe(const std::vector<std::string>& Linhas) {
    // Holds the block now open. An opening line is refused while another block is open, so there
    // is never more than one entry.
    std::vector<std::string> abertos;
    std::map<std::string, std::string> cabecalho;  // the fields outside every block, by upper-cased name
    int itens = 0, trocos = 0;
    bool fechado = false;
    for (std::size_t i = 0; i < Linhas.size(); ++i) {
        const std::string& l = Linhas[i];
        const std::string onde = "linha " + std::to_string(i + 1) + " (\"" + l + "\"): ";
        if (i == 0) {
            if (l != "INCLUIR") return onde + "o texto deve começar por INCLUIR";
            continue;
        }
        // Splits at the first equals sign, so a value may itself contain others. Without any, name
        // and value stay empty and the line must be one of the control words below.
        const std::size_t igual = l.find('=');
        const std::string nome = igual == std::string::npos ? std::string() : l.substr(0, igual);
        const std::string valor = igual == std::string::npos ? std::string() : l.substr(igual + 1);
        // Tested before the control words, so a second SALVAR or a new block after the end is
        // refused too. An accepted ValorTroco still goes through the field checks further down.
        if (fechado) {
            // After SALVAR only the change of XML 3.10, once.
            if (nome != "ValorTroco") return onde + "texto após SALVAR";
            // Counted separately because fields after SALVAR are not entered in cabecalho, where
            // repeats are otherwise found.
            if (++trocos > 1) return onde + "ValorTroco repetido";
        } else if (l == "SALVAR") {
            if (!abertos.empty()) return onde + "bloco " + abertos.back() + " não foi fechado";
            fechado = true;
            continue;
        } else if (l == "INCLUIRITEM") {
            if (!abertos.empty()) return onde + "bloco dentro de " + abertos.back();
            abertos.push_back("ITEM");
            ++itens;
            continue;
        } else if (l == "SALVARITEM" || l.rfind("SALVARPARTE=", 0) == 0) {
            // The name is rebuilt in the form the opening line stored: "SALVARPARTE=YA" gives
            // "PARTE=YA", which must equal the open entry.
            const std::string bloco = l == "SALVARITEM" ? std::string("ITEM") : "PARTE=" + l.substr(12);
            if (abertos.empty() || abertos.back() != bloco) return onde + "fecha um bloco que não está aberto";
            abertos.pop_back();
            continue;
        } else if (l.rfind("INCLUIRPARTE=", 0) == 0) {
            if (l.size() == 13) return onde + "parte sem nome";
            if (!abertos.empty()) return onde + "bloco dentro de " + abertos.back();
            abertos.push_back("PARTE=" + l.substr(13));
            continue;
        }
        if (igual == std::string::npos || !nomeValido(nome)) return onde + "linha sem campo=valor";
        const CampoLayout* campo = campoLayoutNFCe(nome);
        if (!campo) return onde + "campo fora do leiaute da NFC-e";
        if (const auto recusa = recusaCampo(*campo, valor)) return onde + *recusa;
        // Only fields outside blocks are recorded, since each item brings the same names again.
        // The upper-cased key makes a repeat in other letter case count as a repeat.
        if (abertos.empty() && !fechado) {
            if (!cabecalho.emplace(maiusculas(nome), valor).second) return onde + "campo repetido";
        }
    }
    // An empty text never enters the loop; testing it before fechado gives it its own reason.
    if (Linhas.empty()) return std::string("texto vazio");
    if (!fechado) return std::string("o texto não termina em SALVAR");
    const auto id = cabecalho.find("ID_A03");
    if (id == cabecalho.end()) return std::string("sem ID_A03");
    const std::string& v = id->second;
    const bool nfce = v.rfind("NFCE", 0) == 0, nfe = !nfce && v.rfind("NFE", 0) == 0;
    const std::string chave = nfce ? v.substr(4) : nfe ? v.substr(3) : std::string();
    // The length and digit test must precede the checks below, which cut the key at fixed
    // positions.
    if ((!nfce && !nfe) || chave.size() != 44 || chave.find_first_not_of("0123456789") != std::string::npos)
        return "ID_A03 (\"" + v + "\") deve ser NFCE ou NFE e a chave de 44 dígitos";
    // The last digit is recomputed from the first 43 and compared as text.
    if (Modulo11(chave.substr(0, 43), 9, false) != chave.substr(43))
        return "ID_A03 (\"" + v + "\"): o dígito da chave não confere";
    if (chave.substr(20, 2) != (nfce ? "65" : "55")) return "ID_A03 (\"" + v + "\"): o modelo da chave não é o do documento";
    // A field absent from the header is skipped, not refused. With NNF_B08 "123" and "000000123"
    // in the key, both sides reduce to "123" and agree.
    for (const ParteChave& p : kPartesChave) {
        const auto f = cabecalho.find(p.campo);
        if (f == cabecalho.end()) continue;
        if (semZerosAEsquerda(f->second) != semZerosAEsquerda(chave.substr(p.inicio, p.tamanho)))
            return std::string(p.campo) + " (\"" + f->second + "\") não confere com a chave " + chave;
    }
    // Unlike the parts above, the 14 digits at positions 6 to 19 are compared as they stand, so
    // leading zeros must be present in the field.
    if (const auto c = cabecalho.find("CNPJ_C02"); c != cabecalho.end() && c->second != chave.substr(6, 14))
        return "CNPJ_C02 (\"" + c->second + "\") não confere com a chave " + chave;
    if (itens == 0) return std::string("cupom sem itens");
    return std::nullopt;
}

} // namespace orbek
