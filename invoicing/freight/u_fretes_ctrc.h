#pragma once
// TF_Fretes_CTRC ("Conhecimento de Transportes Rodoviário de Cargas") as the host of the road
// freight-bill list: the list query Q_Fretes with its write statements, the company box Q_Empresa,
// the company's parameters Q_Parametros, period and situation boxes, FiltrarTipo, the button
// states after every move, and the actions on the selected bills (delete, cancel, return to
// pending, release for emission or for alteration). The record screen, the prints, the title
// classification and generation and the manifests are later screens: their calls are named hooks
// (docs/hooks.md) that refuse with a message.
#include "invoicing/freight/frete_ctrc_regras.h"
#include "platform/db/db.h"

#include <QColor>

#include <optional>
#include <string>
#include <vector>

namespace orbek {

inline constexpr const char* kCaptionFretesCTRC = "Conhecimento de Transportes Rodoviário de Cargas";
inline constexpr const char* kSelecioneFretes = "ATENÇÃO: É necessário selecionar o(s) frete(s) !";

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
    // Hook: the print (Imprimir true) and the preview of the selected bills.
    virtual void B_PrintClick(bool Imprime);
    // Cancels the selected bills through pkg_frete_ctrc.cancela_frete, each in its own commit.
    void B_CancelaClick();
    // Returns the selected bills to pending (desfazer_nota, then Q_LiberaCTRC), each in its own commit.
    void B_LiberaClick();
    // Release for emission or for alteration, as the button's caption says.
    void b_liberar_emissaoClick();
    // Hook: the cargo-manifest list on a new manifest (at least one bill selected).
    virtual void SpeedButton1Click();
    // Hook: the manifest conference print of the current bill.
    virtual void SpeedButton2Click();

protected:
    // Hook: classification of the bill under the cursor and the title dialog with its checks
    // (false: the user cancelled, the message was shown). Runs before anything is generated.
    virtual bool PreparaTitulosFrete();
    // Hook: GeraNotaTitulo for one bill (its note and titles). Runs inside the bill's own
    // transaction, which the caller commits together with the bill's release mark.
    virtual void GeraNotaTitulo(double IdFreteCtrc, bool Liberacao);

private:
    void liberaEmissao();
    void liberaAlteracao();
    std::vector<double> selecaoOuCursor();
    db::Database& banco();
    std::optional<NumeracaoFrete> numeracao_;
    bool romaneio_ = false;
};

} // namespace orbek
