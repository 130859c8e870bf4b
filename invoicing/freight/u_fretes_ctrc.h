#pragma once
// TF_Fretes_CTRC ("Conhecimento de Transportes Rodoviário de Cargas") as the host of the road
// freight-bill list: the list query Q_Fretes with its write statements, the company box Q_Empresa,
// the company's parameters Q_Parametros, period and situation boxes, FiltrarTipo, the button
// states after every move, and the actions on the selected bills (delete, cancel, return to
// pending, release for emission or for alteration), the prints with the note and title generation,
// a new cargo manifest and the manifest conference print.
#include "invoicing/freight/frete_ctrc_regras.h"
#include "invoicing/freight/frete_ctrc_titulo_regras.h"
#include "platform/db/db.h"
#include "platform/textprint/text_printer.h"

#include <QColor>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace orbek {

inline constexpr const char* kCaptionFretesCTRC = "Conhecimento de Transportes Rodoviário de Cargas";
inline constexpr const char* kSelecioneFretes = "ATENÇÃO: É necessário selecionar o(s) frete(s) !";

// The companies the login may use, "(" + two-digit code + ") " + name, with state and city.
std::string SqlEmpresasFrete();

class TF_Fretes_CTRC {
public:
    explicit TF_Fretes_CTRC(db::Database* Banco = nullptr);
    virtual ~TF_Fretes_CTRC();
    TF_Fretes_CTRC(const TF_Fretes_CTRC&) = delete;
    TF_Fretes_CTRC& operator=(const TF_Fretes_CTRC&) = delete;

    db::Query Q_Fretes;  // MainTable
    db::UpdateSQL upd_Fretes;
    db::Query Q_Empresa;
    ParametrosFrete Parametros;  // Q_Parametros of the chosen company

    // The list's controls: the company box's key, the period (both inclusive), the situation boxes
    // and the grid's multiple selection (keys of the selected bills, in selection order).
    double Empresa = 0;
    db::DateTime DataInicial, DataFinal;
    SituacoesFrete Situacoes;
    std::vector<double> Selecionados;

    // Public fields the other freight screens read and write.
    bool editar_frete = false;
    bool Imprimir = false;
    std::string objeto_custo, observacao, empenho_pagar, objeto_custo_receber, especie_cobranca_receber,
        observacao_receber, empenho_receber;
    db::DateTime vencimento_pagar, vencimento_receber;
    TitulosFrete Titulos() const;
    void GuardaTitulos(const TitulosFrete& T);

    // The freight-bill printer (48 x 100) and the manifest printer (51 x 170).
    textprint::TextPrinter RDprint1, RDprint;
    // The window over the list, parent of the dialogs and previews (none without a window).
    QWidget* Janela = nullptr;
    // The title dialog on its rules: true on OK. Empty: the window TF_Fretes_CTRC_Titulo.
    std::function<bool(TF_Fretes_CTRC_Titulo&)> DialogoTitulo;
    // The new manifest's window instead of showing it modally (tests).
    std::function<void(class TF_ManifestoCargaDetalhe&)> DialogoManifesto;

    // Button states after the last move.
    BotoesFrete Botoes;
    const char* CaptionLiberarEmissao() const {
        return Botoes.ParaAlteracao ? kCaptionLiberarAlteracao : kCaptionLiberarEmissao;
    }

    // Opening: the company box reopened; unless editar_frete, the current company and the server's
    // date on both sides of the period; the parameters; FiltrarTipo.
    void FormShow();
    // Leaving the company box: the parameters of the chosen company (the list is not refreshed).
    void AbreParametros();
    // Refresh with the boxes, the company and the period (a condition a caller appended stays).
    void FiltrarTipo();
    // The "Editar CTRC" path of the invoiced notes: appends the loading-list condition to Q_Fretes
    // once and binds the loading list, for the life of the form.
    void RestringeRomaneio(double SequencialRomaneio);

    // The text colour of a row of the grid: white when selected, else blue for pending, black for
    // printed, red for anything else.
    static QColor CorFrete(const std::string& Situacao, bool Selecionada);

    // What the record screen does on the list's row: a new bill with the step-two defaults, and
    // the save (checks, number under the scope's lock, one transaction).
    void NovoRegistro();
    // The step-two defaults of the row the record screen's new-record operation appended.
    void DefaultsNovoRegistro();
    void Grava(const PerguntaFrete& Pergunta = {});

    // ---- Toolbar actions ----
    // Hook: the record screen TF_Fretes_CTRC_Detalhe (new bill, and the bill under the cursor).
    virtual void B_NovoClick();
    virtual void B_AlteraClick();
    // Deletes the selected bills (the cursor's bill when none is selected), pending bills only.
    void ExcluirFretes();
    // The print (Imprime true: classification, title dialog, generation of every selected bill and
    // the pages, committed once the job reached the printer) and the preview of the selected bills.
    virtual void B_PrintClick(bool Imprime);
    // Cancels the selected bills through pkg_frete_ctrc.cancela_frete, each in its own commit.
    void B_CancelaClick();
    // Returns the selected bills to pending (desfazer_nota, then Q_LiberaCTRC), each in its own commit.
    void B_LiberaClick();
    // Release for emission or for alteration, as the button's caption says.
    void b_liberar_emissaoClick();
    // A new cargo manifest for the bill under the cursor (at least one bill selected).
    virtual void SpeedButton1Click();
    // The manifest conference print of the current bill; its manifests become printed once the
    // job reached the printer.
    virtual void SpeedButton2Click();

protected:
    // Classification of every selected bill (a mix refuses), the title dialog and its checks; a
    // cancel or a failed check raises Refusal with its message. Runs before anything is generated.
    virtual bool PreparaTitulosFrete();
    // GeraNotaTitulo for one bill (its note and titles; printed 'I' unless Liberacao) with the
    // classification and answers PreparaTitulosFrete took. Runs inside the caller's transaction,
    // which the caller commits together with the bill's mark.
    virtual void GeraNotaTitulo(double IdFreteCtrc, bool Liberacao);
    // The title dialog's window (TF_Fretes_CTRC_Titulo).
    virtual bool MostraDialogoTitulo(TF_Fretes_CTRC_Titulo& Dialogo);

private:
    void liberaEmissao();
    void liberaAlteracao();
    std::vector<double> selecaoOuCursor();
    db::Database& banco();
    std::optional<NumeracaoFrete> numeracao_;
    bool romaneio_ = false;
    ClasseFrete classe_;
    double gerarTitulo_ = 0;
};

} // namespace orbek
