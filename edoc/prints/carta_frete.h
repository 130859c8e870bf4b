#pragma once
// The freight letter (carta frete) of an authorised, subcontracted CT-e: the payment order handed
// to the subcontracted carrier with the agreed value, the deductions and the balance to receive;
// with a CIOT registration it is the transport contract. A letter is printed once; later prints
// are reprints, asked for and registered only for logins with the second-copy permission, and
// copies without value ("Sem Valor") otherwise. Each emission is kept in
// orbek_fis.cte_carta_frete_emissao. Widget-free: the screen gives the question and the preview.
#include "platform/db/db.h"
#include "platform/report/report.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orbek {

inline constexpr const char* kMsgNenhumaCartaFrete = "Nenhum Documento Selecionado para ser Impresso!";
inline constexpr const char* kTituloReimpressaoCartaFrete = "Reimpressão de Carta frete";
inline constexpr const char* kModoRascunhoCartaFrete = "Modo Rascunho.";

// "O CT-e <number> Não esta com situação Autorizada! Por favor Verifique."
std::string mensagemCTeNaoAutorizado(double Numero);

// The selected CT-es split: the ids whose letter was never printed, those printed before, and the
// warning of each CT-e left out (not authorised in the normal emission form; a CT-e in typing in
// FS-DA contingency is not left out).
struct SelecaoCartaFrete {
    std::vector<double> novas;
    std::vector<double> impressas;
    std::vector<std::string> avisos;
};
SelecaoCartaFrete separarCartasFrete(db::Database& Banco, const std::vector<double>& IdsCTe);

// The letters of the CT-es (one row per CT-e with a letter whose subcontracted carrier is not the
// company's own fleet: a carrier with the company's CNPJ gets no letter), in CT-e order, with the
// driver's documents, the CT-e's first four vehicles and the delivered quantity and tolerance.
const std::string& sqlCartaFrete();
// The rows of sqlCartaFrete for the ids (through the session's IN-list of Chave), opened.
inline constexpr int kChaveCartasImpressas = 5;
inline constexpr int kChaveCartasNovas = 6;
void abrirCartasFrete(db::Query& Cartas, int Chave, const std::vector<double>& IdsCTe);

// Whether the login may print second copies with value (orbek_fis.parametros_usuario_2via).
bool permiteSegundaViaCartaFrete(db::Database& Banco);
// The reprint question's text for the letters' numbers.
std::string textoReimpressaoCartaFrete(const std::vector<std::string>& Numeros);

// The freight letter's layout over the letters' rows (three copies per letter on one page). The
// notice boxes, the title and the header follow each letter's CIOT; SemValor shows the three
// "Sem Valor" labels.
std::unique_ptr<report::Report> relatorioCartaFrete(report::RowSource& Cartas, bool SemValor);

// How a run prints and asks.
struct OpcoesCartaFrete {
    bool imprimir = true;            // on the printer without dialog; false: preview
    QString impressora;              // empty: the default printer
    // The preview of a generated letter (when imprimir is false).
    std::function<void(std::shared_ptr<const report::Document>)> visualizar;
    // The reprint question (Yes/No with the "Modo Rascunho." box): nullopt for No, else whether the
    // box was ticked.
    std::function<std::optional<bool>(const std::string& Texto)> perguntarReimpressao;
    std::function<void(const std::string&)> aviso;
};
// A letter a run printed or previewed, with its CT-e.
struct CartaFreteImpressa {
    double idCte = 0;
    double sequencialCartaFrete = 0;
};
struct ResultadoCartaFrete {
    int impressas = 0;        // letters printed for the first time
    int reimpressas = 0;      // letters reprinted with value (registered)
    int semValor = 0;         // copies printed without value
    // The letters themselves: those printed for the first time, and those printed again (with or
    // without value); a reprint the user declined is in neither.
    std::vector<CartaFreteImpressa> primeiraImpressao, reimpressao;
};

// The freight letters of the CT-es: new letters are printed and each gets its emission row only
// after the print or preview succeeded; letters printed before go to the reprint run. Failures of
// the print raise (nothing registered for that print).
ResultadoCartaFrete imprimirCartasFrete(db::Database& Banco, const std::vector<double>& IdsCTe,
                                        const OpcoesCartaFrete& Opcoes);

// One emission row per letter (sequencial_carta_frete), in one unit; the database stamps the login
// and its time.
void RegistrarImpressaoCartaFrete(db::Database& Banco, const std::vector<double>& Cartas);

} // namespace orbek
