#pragma once
// What every text-mode weighing slip shares: the page cursor of a slip (line, column offset of a
// two-per-line body, the single-weighing counter), the page break at line 64 of 66, rule lines,
// picture masks (always pt-BR: "1.234,50"), the arroba, and the printer closed in every case.
#include "platform/textprint/text_printer.h"

#include <functional>
#include <string>
#include <string_view>

class QWidget;

namespace orbek {

// The line at which a slip's page is full: the page breaks before anything is printed there.
inline constexpr int kLinhaQuebraRomaneio = 64;
// Kilograms per arroba.
inline constexpr double kKgArroba = 15.0;

// The page cursor of one slip, reset at the start of each slip.
struct EstadoRomaneio {
    int linha = 1;            // current line (from 1)
    int coluna = 0;           // offset of the two-per-line body (0 or 39)
    bool meiaLinha = false;   // the current body line holds one weighing so far
    int contadorUnica = 0;    // single-weighing counter
};

// A slip's page: the printer and the cursor. Texts go to a line and a column (both from 1).
class PaginaRomaneio {
public:
    explicit PaginaRomaneio(textprint::TextPrinter& Impressora) : impressora(Impressora) {}

    textprint::TextPrinter& impressora;
    EstadoRomaneio estado;

    void imp(int Linha, int Coluna, std::string_view Texto) { impressora.Imp(Linha, Coluna, Texto); }
    // On the current line.
    void escreve(int Coluna, std::string_view Texto) { impressora.Imp(estado.linha, Coluna, Texto); }
    // A rule of '-' at column 1 of the current line.
    void regua(int Tamanho);
    // When the current line has reached 64: new page, an empty text at line 1, on at line 2.
    void quebra();
    // Moves Linhas down and checks the page break.
    void desce(int Linhas);
};

// A number through a picture mask ('0' digit, '#' optional digit, '.' decimal separator, ','
// thousands grouping): pt-BR separators whatever the workstation; a wider number prints whole.
std::string MascaraRomaneio(double Valor, std::string_view Mascara);
// Kilograms to arrobas.
inline double EmArrobas(double Kg) { return Kg / kKgArroba; }
// The first n characters of a text (code points).
std::string InicioTexto(std::string_view Texto, int Caracteres);
// The characters from position Inicio (from 1) on, at most Caracteres of them.
std::string TrechoTexto(std::string_view Texto, int Inicio, int Caracteres);
int TamanhoTexto(std::string_view Texto);
// A configured layout name as compared: ASCII letters in upper case.
std::string MaiusculasRomaneio(std::string_view Valor);

// Closes the printer when the slip ends, however it ends.
class FechaImpressoraRomaneio {
public:
    explicit FechaImpressoraRomaneio(textprint::TextPrinter& Impressora) : impressora_(Impressora) {}
    ~FechaImpressoraRomaneio() { impressora_.Fechar(); }
    FechaImpressoraRomaneio(const FechaImpressoraRomaneio&) = delete;
    FechaImpressoraRomaneio& operator=(const FechaImpressoraRomaneio&) = delete;

private:
    textprint::TextPrinter& impressora_;
};

// The run of a slip on its printer: the settings (66 lines of Colunas at Passo), Abrir, the
// content, then the print set-up when Imprime (true when printed, false when cancelled) or the text
// file Arquivo otherwise (true), and Fechar in every case, also when the content or the output fails.
bool ExecutaRomaneio(textprint::TextPrinter& Impressora, int Colunas, textprint::Pitch Passo, bool Imprime,
                     const std::string& Arquivo, const std::function<void()>& Conteudo, QWidget* Parent = nullptr);

// The run-time settings of a slip's printer: 66 lines of Colunas, spooled, six lines per inch, at
// the given pitch.
void PreparaImpressoraRomaneio(textprint::TextPrinter& Impressora, int Colunas,
                               textprint::Pitch Passo = textprint::Pitch::S10cpp);

} // namespace orbek
