/*
 * Pads, cuts and splits text for fixed-width printing, and sets up a text printer from a table of
 * names. Lengths are measured in code points, so an accented letter stored in two bytes still
 * fills one column.
 */
#include "invoicing/notes/impressao_nota_texto.h"

#include "platform/db/errors.h"

namespace orbek {

namespace {

std::u32string pontos(std::string_view Texto) { return textprint::toCodePoints(Texto); }

// Shared by the three padding functions. RetZero("7", 3) gives "007" and RetZero("1234", 3) stays
// "1234"; only RetSpace asks for the cut, so RetSpace("1234", 3) gives "123". A negative quant
// counts as 0.
std::string preenche(std::string_view Texto, int quant, char32_t Caractere, bool Antes, bool Corta) {
    std::u32string t = pontos(Texto);
    const auto n = static_cast<std::size_t>(quant < 0 ? 0 : quant);
    if (t.size() < n) {
        const std::u32string falta(n - t.size(), Caractere);
        t = Antes ? falta + t : t + falta;
    } else if (Corta) {
        t.resize(n);
    }
    return textprint::toUtf8(t);
}

} // namespace

std::string RetZero(std::string_view zeros, int quant) { return preenche(zeros, quant, U'0', true, false); }
std::string RetRec(std::string_view Rec, int quant) { return preenche(Rec, quant, U' ', true, false); }
std::string RetSpace(std::string_view Space, int quant) { return preenche(Space, quant, U' ', false, true); }

void pula_linha(std::ostream& F, int num) {
    for (int i = 0; i < num; ++i) F << "\r\n";
}

// Ten characters with Tamanho 4 and Pecas 5 give pieces of 4, 4 and 2; the fourth would start at
// 12, past the end. Eight characters give two pieces and no empty third. Text beyond the last
// allowed piece is dropped.
std::vector<std::string> PecasTexto(std::string_view Texto, int Tamanho, int Pecas) {
    std::vector<std::string> pecas;
    const std::u32string t = pontos(Texto);
    if (Tamanho <= 0) return pecas;
    for (int i = 0; i < Pecas; ++i) {
        const std::size_t inicio = static_cast<std::size_t>(i) * static_cast<std::size_t>(Tamanho);
        if (inicio >= t.size()) break;
        pecas.push_back(textprint::toUtf8(t.substr(inicio, static_cast<std::size_t>(Tamanho))));
    }
    return pecas;
}

void ConfiguraImpressoraNota(textprint::TextPrinter& Impressora, const std::string& Nome) {
    using textprint::LinesPerInch;
    using textprint::Pitch;
    struct Ajuste {
        const char* nome;
        int linhas, colunas;
        Pitch pitch;
        LinesPerInch lpp;
    };
    // RDprint's default of 20 characters per inch is not a page pitch of the text printer: its
    // page takes 17 and its routines write the narrowest texts with the 20-cpi attribute.
    static const Ajuste ajustes[] = {
        {"RDprint", 72, 170, Pitch::S17cpp, LinesPerInch::Seis},
        {"RDprint1", 64, 80, Pitch::S17cpp, LinesPerInch::Oito},
        {"RDPrintDup", 36, 80, Pitch::S10cpp, LinesPerInch::Seis},
        {"RDprint2", 66, 80, Pitch::S12cpp, LinesPerInch::Seis},
        {"RDprint3", 66, 80, Pitch::S12cpp, LinesPerInch::Seis},
        {"RDprint4", 66, 80, Pitch::S10cpp, LinesPerInch::Seis},
        {"RDReceituario", 66, 80, Pitch::S12cpp, LinesPerInch::Seis},
    };
    for (const Ajuste& a : ajustes) {
        // The comparison is exact and case-sensitive: "RDPrintDup" has a capital P, "RDprint" does
        // not.
        if (Nome != a.nome) continue;
        Impressora.setTamanhoQteLinhas(a.linhas);
        Impressora.setTamanhoQteColunas(a.colunas);
        Impressora.setFonteTamanhoPadrao(a.pitch);
        Impressora.setTamanhoQteLPP(a.lpp);
        Impressora.setPreview(false);
        return;
    }
    // Reached only when no row matched, with the printer's settings still untouched.
    throw Refusal("A impressora de texto " + Nome + " não existe nesta tela.");
}

} // namespace orbek
