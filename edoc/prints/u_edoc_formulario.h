#pragma once
// Notes printed on pre-printed paper forms instead of being sent electronically: the selection's
// checks, the print run through the layout of each note's order category (a stored report
// template read with the note's and its items' rows as the pipelines "RBpp_NotaFiscal" and
// "RBpp_ItemNota"), the marking of a printed note ("A") and the cancellation of a printed note.
// Widget-free: the manager screen (TF_eDoc) shows the messages and drives the dialogs.
#include "platform/db/db.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orbek {

inline constexpr const char* kMsgSelecioneNotaImpressao = "Atenção! Selecione uma nota para prosseguir! ";
inline constexpr const char* kMsgMaximoNotasImpressao = "Atenção! Envio não permitido, selecione no máximo 50 Notas";
inline constexpr const char* kMsgSomenteNotasDigitacao = "Atenção! Somente é permitido imprimir Notas em Digitação!";
inline constexpr const char* kMsgProblemaNotaImpressa = "Problemas ao setar a situação da Nota para Impressa! ";
inline constexpr const char* kMsgCancelarSomenteImpressa =
    "Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação \"Impressa\"!";
inline constexpr const char* kMsgErroCancelamentoImpressa =
    "Ocorreu um erro durante o cancelamento da Nota.\nVerifique a mensagem destacada em vermelho no campo \"\"Progresso\"\" !";
inline constexpr int kMaximoNotasImpressao = 50;
// The company country code whose failed cancellations show no error dialog.
inline constexpr double kPaisSemDialogoCancelamento = 5860;
// The paper form the notes print on: "Custom", 18 cm by 18 cm.
inline constexpr const char* kFormularioNota = "Custom";
inline constexpr int kLarguraFormularioNotaCm = 18;
inline constexpr int kAlturaFormularioNotaCm = 18;

// The ids as one statement parameter: "id,id,..." read by
// "= any(string_to_array($n, ',')::double precision[])".
std::string idsComoParametro(const std::vector<double>& Ids);

// The checks of the print selection (the note ids in the selection's order): none selected, more
// than 50, or any note not in typing ("D") refuse the run with the warning returned.
std::optional<std::string> ValidarSelecaoImpressao(db::Database& Banco, const std::vector<double>& Notas);

// The note data of the paper print: every column of orbek_nfe.nota_fiscal and the columns the
// layouts read (sel, tipo, entrada/saida, id_layout_nota_fiscal, desc_categoria, hora_emissao,
// the amounts as texts with two decimals; for an outgoing note its payment condition and term,
// loading list, vehicle, driver, export data and footer line), one row; parameter :id_nota_fiscal.
const std::string& sqlNotaFiscalFormulario();
// The note's items (one row per item, in item order), parameter :id_nota_fiscal.
const std::string& sqlItemNotaFormulario();

// The layout of the note's order category: the id (0 when the category names none) and the
// category's description.
struct LayoutNota {
    double id = 0;
    std::string descricao;   // the layout's DESCRICAO (its template's name)
    std::string categoria;   // desc_categoria
};
LayoutNota layoutDaNota(db::Database& Banco, double IdNotaFiscal);
// "Layout não cadastrado na Categoria <categoria>! Por favor, verifique!"
std::string mensagemLayoutNaoCadastrado(const std::string& Categoria);

// The situation of a printed note: "A" from "D", committed at once. A note no longer in typing or
// a failed statement raises "Problemas ao setar a situação da Nota para Impressa! " + line break +
// the reason.
void MarcarNotaImpressa(db::Database& Banco, double IdNotaFiscal);

// The outcome of a print run: the notes printed and marked, in order, and the message that stopped
// it (a note without layout, a layout that cannot be read, a print the printer refused, a failed
// marking); the notes before the stop stay printed.
struct ResultadoImpressaoFormulario {
    std::vector<double> impressas;
    std::optional<std::string> erro;
};
// Prints each note on Impressora (empty: the default printer) through its category's layout,
// marking it printed only after the printer accepted the job. A note whose category has no layout
// stops the run at that note.
ResultadoImpressaoFormulario imprimirNotasFormulario(db::Database& Banco, const std::vector<double>& Notas,
                                                     const QString& Impressora);

// The cancellation of one printed note (situation "A") with the kept answer of the cancellation
// dialog. A note in another situation is refused with kMsgCancelarSomenteImpressa (AvisoCancelamento).
// When the dialog was not confirmed nothing happens. On a failure of the database cancellation
// everything it wrote is taken back, Erro gets the error text (unless the company's country code
// is 5860) and the failure is raised again.
void cancelarNotaImpressa(double IdNotaFiscal, double CodigoPais, const std::function<void(const std::string&)>& Erro);

} // namespace orbek
