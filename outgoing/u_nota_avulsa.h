#pragma once
// TF_Nota_Avulsa as the record host of one stand-alone note ("Nota Fiscal de Saída Manual"): the
// note query with its update statements and events, the numbering of the current note and its
// save. The settlement screens create it, never show it, narrow its query to one note and open or
// print that note. While one exists it is the stand-alone note form the receivables screens see.
#include "outgoing/nota_avulsa_regras.h"
#include "platform/db/db.h"

#include <QPointer>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace orbek {

namespace textprint {
class TextPrinter;
}
class TF_Nota_Avulsa_Detalhe;

class TF_Nota_Avulsa {
public:
    explicit TF_Nota_Avulsa(db::Database* Banco = nullptr);
    ~TF_Nota_Avulsa();
    TF_Nota_Avulsa(const TF_Nota_Avulsa&) = delete;
    TF_Nota_Avulsa& operator=(const TF_Nota_Avulsa&) = delete;

    db::Query Q_Nota_Saida;  // MainTable
    db::DataSource DS_Nota_Saida;  // AutoEdit off
    db::UpdateSQL Upd_Nota_Saida;

    // The list's controls the host reads: the company of Q_Empresa, the situation boxes and the
    // period edits (empty: no bound on that side).
    double Empresa = 0;
    SituacoesNotaAvulsa Situacoes;
    std::optional<db::DateTime> ADTDataInicial, ADTDataFinal;

    // Button states after the last move, and the current row's INCIDE_ISS.
    BotoesNotaAvulsa Botoes;
    double Incide_ISS = 0;
    bool B_AlteraEnabled = true;  // the user's update right

    // What the record form knows of the note being typed.
    ContextoNotaAvulsa Contexto;

    // The settlement's drive: the note's company, situations open and divergent (and in emission
    // when the note is to be opened), the query narrowed to the note's key, opened.
    void AbreNota(double CodigoEmpresa, double SequencialNotaSaida, bool ParaAbrir);

    // How the current note is opened by B_AlteraClick.
    enum class Abertura { SomenteLeitura, Edicao, Consulta, EdicaoTransferencia, ConsultaTransferencia };
    Abertura ModoAbertura();
    // Opens the current note in the record form: an issued note only to be seen, a transfer's note
    // with its number, remarks and carrier editable, any other as the user's right allows.
    void B_AlteraClick();
    // The record form, created at its first use and freed with this host.
    TF_Nota_Avulsa_Detalhe* Detalhe();

    // Numbers the current row for its category (leaving the category edit).
    void NumeraCategoria();
    // Leaving species or series with numbering controlled: the number as it was when both are back
    // to their initial values, else max + 1 of the new ones, which the save of a new note reads
    // again under the series lock.
    void RenumeraEspecieSerie(const std::string& EspecieInicial, const std::string& SerieInicial, double NotaInicial);
    // Saves the current row and its pending changes in one transaction.
    void Grava();
    // Prints the current note through the routine the configuration names under
    // imprime_nota_saida_avulsa, handed this host and the caller's text printer; the note's tax
    // lines are generated first when a company of country 55 has none. No routine of that name:
    // "Não foi possível executar a impressão da nota!", nothing changes.
    void ImprimeNota(textprint::TextPrinter* Impressora);

    // The print data the routine reads, opened by ImprimeNota for the current note: the notes of
    // the IN-list 3 with their recipient (the rural property's address when the note has one, the
    // client's otherwise; no UF, CEP, CNPJ or state registration abroad), the note's items, and its
    // distinct ISS lines.
    db::Query Q_NotaSaida;
    db::Query Q_Itens;       // :SEQUENCIAL_NOTA_SAIDA
    db::Query Q_Tributacao;  // :SEQUENCIAL_NOTA_SAIDA
    // Puts the current note in the IN-list 3, binds the note's key and opens the three.
    void AbreDadosImpressao();

    // Opens the record form's tax lines for the current note; a company of country 55 whose note
    // has none gets them generated first.
    void AbreTributacaoNota();

    // ---- The list screen (u_nota_avulsa_lista.cpp) ----
    // The company's electronic-note switches, read when the list is shown (0 otherwise).
    int utiliza_nfe = 0, tipo_ambiente = 0, tipo_emissor = 0;
    // A situation box: its caption and font colour (a colour name) as the database gives them.
    struct CaixaSituacao {
        std::string Caption, Cor;
    };
    CaixaSituacao CkbAbertas, CkbDivergentes, CkbEmEmissao, CkbEmitidas, CkbCanceladas, CkbDenegadas;
    db::Query Q_Empresa;  // the companies the user may see
    // The ID_NOTA_FISCAL of the grid's selected rows (the grid fills it; empty: the current row).
    std::vector<db::Value> Selecionados;
    // The manager as b_eDocClick opens it: an NF-e by its id, or the NFS-e of CLAUSULA_IN key 10.
    // Empty: the manager screen itself (tests put their own).
    std::function<void(bool NFe, double IdNotaFiscal, int Chave)> AbreGerenciador;
    void FormShow();
    std::string CorLinha(const std::string& SituacaoNota, bool Selecionada) const;
    void B_NovoClick();
    bool B_ExcluiClick();
    void B_LocalizaClick();
    void b_eDocClick();
    // Closing the list: the current note's tax lines are made sure of (AbreTributacaoNota) when the
    // note was saved while the list was open; a list only looked at writes nothing.
    void FormClose();
    // The list's cancel action for a paper note (u_nota_avulsa_cancela.cpp).
    void CancelaNotaPapel();

private:
    NumeradorNotaAvulsa numerador_;
    std::set<double> gravadas_;  // the notes saved while the list is open
    QPointer<TF_Nota_Avulsa_Detalhe> detalhe_;
};

// The stand-alone note form that exists (null when none).
TF_Nota_Avulsa* F_Nota_Avulsa();

} // namespace orbek
