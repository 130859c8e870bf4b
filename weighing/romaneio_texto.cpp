/*
 * Moves a text slip's cursor down its page, cuts and formats texts, and runs the slip on its
 * printer. ExecutaRomaneio prepares and opens the printer, calls the content function, then prints
 * or writes the file.
 */
#include "weighing/romaneio_texto.h"

#include "frame/rotinas.h"
#include "platform/records/encoding.h"
#include "platform/report/display_format.h"

namespace orbek {

void PaginaRomaneio::regua(int Tamanho) {
    escreve(1, RepeteCaractere(U'-', Tamanho));
}

void PaginaRomaneio::quebra() {
    if (estado.linha < kLinhaQuebraRomaneio)
        return;
    impressora.Novapagina();
    estado.linha = 1;
    impressora.Imp(1, 1, "");
    estado.linha = 2;
}

void PaginaRomaneio::desce(int Linhas) {
    estado.linha += Linhas;
    quebra();
}

std::string MascaraRomaneio(double Valor, std::string_view Mascara) {
    return report::formatFloat(Valor, QString::fromUtf8(Mascara.data(), static_cast<qsizetype>(Mascara.size())))
        .toStdString();
}

std::string InicioTexto(std::string_view Texto, int Caracteres) {
    return TrechoTexto(Texto, 1, Caracteres);
}

// Counts code points, so accented letters count as one: "CÓDIGO" from 2, length 3, gives "ÓDI". A
// start below 1 counts as 1; a start past the end gives an empty text.
std::string TrechoTexto(std::string_view Texto, int Inicio, int Caracteres) {
    const std::u32string t = utf8::decodifica(Texto);
    const auto de = static_cast<std::size_t>(Inicio > 1 ? Inicio - 1 : 0);
    if (de >= t.size() || Caracteres <= 0)
        return {};
    return utf8::codifica(std::u32string_view(t).substr(de, static_cast<std::size_t>(Caracteres)));
}

int TamanhoTexto(std::string_view Texto) {
    return static_cast<int>(utf8::comprimento(Texto));
}

std::string MaiusculasRomaneio(std::string_view Valor) {
    std::string s(Valor);
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

void PreparaImpressoraRomaneio(textprint::TextPrinter& Impressora, int Colunas, textprint::Pitch Passo) {
    Impressora.setTamanhoQteLinhas(66);
    Impressora.setTamanhoQteColunas(Colunas);
    Impressora.setUsaGerenciadorImpr(true);
    Impressora.setTamanhoQteLPP(textprint::LinesPerInch::Seis);
    Impressora.setFonteTamanhoPadrao(Passo);
}

bool ExecutaRomaneio(textprint::TextPrinter& Impressora, int Colunas, textprint::Pitch Passo, bool Imprime,
                     const std::string& Arquivo, const std::function<void()>& Conteudo, QWidget* Parent) {
    PreparaImpressoraRomaneio(Impressora, Colunas, Passo);
    // Created before Abrir, so Fechar also runs when opening throws.
    FechaImpressoraRomaneio fecha(Impressora);
    Impressora.Abrir();
    Conteudo();
    if (Imprime)
        return Impressora.Setup(Parent);
    Impressora.gerarTXT(Arquivo);
    return true;
}

} // namespace orbek
