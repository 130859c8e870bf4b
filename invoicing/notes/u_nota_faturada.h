#pragma once
// The invoiced notes of one loading list ("Notas Faturadas"): the list of the notes invoicing
// generated for the loading list of the opener's context, its totals, the button states of the
// opening and of every move, and the actions that change notes without printing them (release for
// a new print, undo of an order's invoicing, deletion with its cascades, cancellation, volumes and
// body observations). It is the duplicate prints' TF_Nota_Faturada: the prints receive it as they
// receive the host's stand-in. Inside the library it is created hidden and never shown.
#include "forms/nota_faturada.h"
#include "invoicing/notes/contexto_romaneio.h"
#include "platform/db/db.h"

#include <QImage>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace orbek {

namespace report {
class Document;
}

// What the screen's buttons and grid show after the opening and after each move.
struct BotoesNotaFaturada {
    bool DesfazerVisivel = false, DesfazerHabilitado = false;
    bool NotaFiscalHabilitado = false, NotaFiscalMenuHabilitado = false;
    bool DuplicataHabilitado = true;
    bool AlterarVolumesVisivel = false;
    bool FreteVisivel = false, FreteHabilitado = false;
    std::string FreteCaption = "CTRC";
    bool AlterarObsHabilitado = false;
    bool LiberarNotasVisivel = true, LiberarNotasHabilitado = false;
    bool OrdemEntregaVisivel = false;
    bool ReceituarioVisivel = false;
    int ReceituarioTopo = 31;
    bool CancelaHabilitado = false;
    bool AdicionaVisivel = false, AdicionaHabilitado = true;
    bool ModificaVisivel = false, ModificaHabilitado = true;
    bool ExcluiVisivel = false, ExcluiHabilitado = true;
    // Grid: read-only, the seal column's width (0 hidden) and mask, the customer columns' widths.
    bool GradeSomenteLeitura = true;
    int LarguraSeloFiscal = 0;
    std::string MascaraSeloFiscal;
    int LarguraRazaoSocial = 225, LarguraFantasia = 0;
};

// The grid's text colour of a row by its situation description ("Gerada" green, "Impressa"
// black, "Cancelada" gray, "Denegada" 0xA59E1D), white for a selected row; as 0xRRGGBB.
std::uint32_t CorSituacaoNotaFaturada(const std::string& DescricaoSituacao, bool Selecionada);

class TF_Nota_Fiscal_Cancela;
class TF_Nota_Faturada_Detalhe_Impressao;

class TelaNotaFaturada : public TF_Nota_Faturada {
public:
    TelaNotaFaturada(const ContextoRomaneio& Contexto);
    ~TelaNotaFaturada() override;

    const ContextoRomaneio& Contexto() const { return contexto_; }
    db::Database& Banco() const { return banco_; }

    // Queries of the screen (Q_Nota_Fiscal is the base's).
    db::UpdateSQL Upd_Nota_Fiscal;
    db::Query Q_Total, Q_Peso_Romaneio, Q_Parametros, Q_ItemPedidoLote, Q_Romaneio, Q_VerificaFreteCTRC,
        Q_VerificaDistribuicao, Q_Distribuido, Q_Impressao_Duplicata_MetodoC, Q_Duplicata_Marchant,
        Q_Imprime_Nota, Q_Exportacao_Frete_Morvaje, Q_SomaPesoNotas;

    // Public fields read by the dialogs and the print routines.
    int utiliza_nfe = 0, tipo_ambiente = 0, tipo_emissor = 0;
    double controla_formulario = 0;
    std::string forma_faturamento;
    bool Permite_Cancelar = false;
    int novo_registro = 0;
    double numero_nota = 0;
    std::string clausula_in;
    std::string sql_impressao;
    std::string SQL_Exportacao, SQL_Somas;
    double numero_nota_inicial = 0, v_numero_aux = 0;
    std::string v_aux;
    double num = 0, sequencial_romaneio = 0;
    std::string sql_generico;

    std::string Caption;
    BotoesNotaFaturada Botoes;
    // The figures below the grid: Quantidade, Peso Total, Valor Total.
    int Quantidade = 0;
    double PesoTotal = 0, ValorTotal = 0;

    // The grid's multiple selection, by sequencial_nota_saida.
    std::set<double> Selecionadas;

    // Opening: the sixteen steps (parameters, numbering, buttons, list, totals, rights).
    void FormShow();
    // Reopens the list for the loading list, back on the note it stood on (when still there), and
    // the total; then the per-row rules.
    void Ativa_Query(double Sequencial_Romaneio);
    void CalculaPeso();
    // The per-row rules of the current note (no-op on an empty list).
    void Q_Nota_FiscalAfterScroll();
    // Moves the list to a note; false when it is not in the list.
    bool VaiPara(double SequencialNotaSaida);
    // Select all: every row of the list, back on the first.
    void b_SelecionarClick();

    // "Liberar Notas": the selected printed notes back to generated, numbered 1000 higher; one
    // transaction, refused naming the note when a new number is already taken.
    void SpeedButton1Click();
    // "&Desfazer": undoes the invoicing of the current note's order in one transaction.
    void B_DesfazerClick();
    // "&Cancela": the cancellation of the current note (emitter check, audit entry, dialog).
    void b_CancelarClick();
    // The payment-condition code typed on the record form ("0": none), read by the checks before a post.
    std::string CodigoCondicaoFicha = "0";
    // Opens the outgoing-note record form on Q_Nota_Fiscal: 0 a new note, 1 the current one. The
    // screen's window fills it; unset, Adiciona only inserts the row and Modifica refuses.
    std::function<void(int)> AbreFicha;
    // Shows the cancellation dialog modally (the screen's window fills it; unset: the action
    // refuses with a message, nothing changed but the audit entry).
    std::function<void(TF_Nota_Fiscal_Cancela&)> MostraCancelamento;
    // "&Exclui": deletes the current note with its cascades in one transaction.
    void b_excluirClick();
    // "Alterar Obs" with the dialog's answers: the memo text and Sobrepor (true) or Acrescentar.
    void AtualizaObservacao(const std::string& Texto, bool Sobrepor);

    // New row defaults (Q_Nota_FiscalAfterInsert), the checks before a post and the save of the
    // current row (the "(Gravação)" entry; a meat plant's new note numbered under the series lock).
    void b_AdicionaClick();
    void Q_Nota_FiscalAfterInsert();
    void Q_Nota_FiscalBeforePost();
    void GravaNota();

    // Actions built by later work: each refuses "<ação> ainda não está disponível nesta versão."
    // (information) and changes nothing (docs/hooks.md).
    void b_modificaClick();          // the outgoing-note record form (refuses without one)
    void b_imprime_notaClick();      // note print
    void b_imprime_duplicataClick(); // duplicate print
    // "&Boleto": the boleto printing screen over the loading list's notes, opened and shown
    // through MostraBoletos (the screen's window fills it; unset: the refusal above).
    void b_imprime_boletoClick();
    std::function<void(TF_Nota_Faturada_Detalhe_Impressao&)> MostraBoletos;
    void b_receituarioClick();       // agronomic prescriptions
    // "&Ordem Entrega": the delivery order of the current note's loading list (its generated and
    // printed notes under work-table key 0) previewed; none: "Não há ordens de entrega a serem
    // impressas !". The report's logo is read once in the screen's life.
    void b_ordem_entregaClick();
    std::function<void(std::shared_ptr<const report::Document>)> MostraOrdemEntrega;
    std::function<std::unique_ptr<QImage>()> LeLogotipo;
    bool LogoOrdemEntregaCarregado = false;
    static std::string SqlOrdemCarregamento();
    // Freight bills: with "Gerar CTRC" the freight generation for the selected notes, with "CTRC"
    // (every live note has a bill) the options dialog; then the caption renewed.
    void b_Exportacao_FreteClick();
    // Show the freight generation and the options modally (tests answer them in place of the windows).
    std::function<void(class TF_GerarFrete&)> MostraGerarFrete;
    std::function<void(class TF_Nota_Faturada_CTRC&)> MostraOpcoesCTRC;

    // The data sets the configured routines read for one note (parameter SEQUENCIAL_NOTA_SAIDA;
    // u_nota_faturada_dados.cpp): titles (Q_Fatura, Q_Fatura_Pravel, Q_TituloNota), the ICMS and
    // IPI summaries (Q_Resumo, Q_Ipi) and the meat plant's body lines (Q_Item_Nota_Frig).
    db::Query Q_Fatura, Q_Fatura_Pravel, Q_TituloNota, Q_Resumo, Q_Ipi, Q_Item_Nota_Frig;
    // Q_PesoNota (one note's net and gross weight), Q_TipoFrete and Q_ManifestoCarga (over the
    // notes under key 1), Q_Empresa (the meat plants) and Q_PesquisaEmpresa (parameters EMPRESA and
    // SEQUENCIAL_NOTA_SAIDA: the company's state with the note's).
    db::Query Q_PesoNota, Q_TipoFrete, Q_ManifestoCarga, Q_Empresa, Q_PesquisaEmpresa;
    void PreparaDadosImpressao();
    // The item layouts' data sets (u_nota_faturada_dados_itens.cpp): Q_Item_Nota, Q_Item_Nota_MetodoC,
    // Q_Item_Pedido (with the ICMS substitution) and its layouts' variants; the ICMS observations
    // Q_Observacao, Q_ObservacaoMarchant, Q_Observacao_MetodoC, Q_Obs_Dravi; Q_Nota_Farinha;
    // Q_VerificaPauta (PRODUTO, TABELA), Q_VerificaReducao (PEDIDO, PRODUTO), Q_Frete (tipo_frete),
    // Q_PesoFrigorifico (PEDIDO, ROMANEIO);
    // the full header of sql_impressao and one layout's duplicates (both end inside their WHERE).
    db::Query Q_Item_Nota, Q_Item_Nota_MetodoC, Q_Item_Pedido, Q_Item_Nota_Pravel, Q_Item_Nota_Trovaldia,
        Q_Item_Nota_TarpLune, Q_Item_Nota_Geral, Q_Observacao, Q_ObservacaoMarchant, Q_Observacao_MetodoC, Q_Obs_Dravi,
        Q_Nota_Farinha, Q_VerificaPauta, Q_VerificaReducao, Q_Frete, Q_Impressao_Duplicata_Dravimontea,
        Q_Impressao_Duplicatas_Notas, Q_PesoFrigorifico;
    void PreparaDadosItensImpressao();
    // The routines' other text printers (set up by ConfiguraImpressoraNota) and the second
    // amount-in-words converter ("real", "reais", "centavo", "centavos", as Extenso1).
    textprint::TextPrinter RDprint, RDprint1, RDprint2, RDprint3, RDprint4;
    TExtenso Extenso2;

    // Note, duplicate and prescription prints (u_nota_faturada_impressao.cpp, u_receituario.cpp).
    // The last note print's electronic-note list, its no-fiscal-validity flag and the company's lock
    // of a divergent value; the generator (unset: the electronic-document run's form), the value
    // warning and the number dialog (unset: message boxes) and the report's preview (unset: the
    // preview form; returns whether it was printed or saved) as the tests or the window answer them.
    std::vector<double> nronf;
    bool doc_sem_validade_fiscal = false;
    int travar_fat_valor_divergente = 0;
    std::function<void(const std::vector<double>& Notas, const std::string& Tpnf, double Nfini, int FuncaoEmissor)> GeraNFe;
    std::function<void(class TF_Faturamento_Mensagem&)> MostraMensagemFaturamento;
    std::function<void(class TF_Numero_Nota&)> MostraNumeroNota;
    std::function<bool(std::shared_ptr<const report::Document>)> MostraDocSemValidade;
    // The no-fiscal-validity report of the notes under key 0: previewed, and its notes printed
    // ('I') only once it was printed or saved.
    void ImprimeDocSemValidade();
    bool LogoDocCarregado = false;
    QImage LogoDoc;
    // The marking statements of a printed note (each in one transaction, the electronic note of the
    // note created or refreshed with it).
    void Q_Atualiza_Nota(double Nota, double SequencialNotaSaida, double SequencialPedido, double Empresa);
    void Q_Atualiza_NotaC(double Nota, double SequencialNotaSaida, double SequencialPedido, double Empresa,
                          const std::string& Serie, const std::string& Especie);
    void Q_Atualiza_Titulo(double Nota, double SequencialNotaSaida, double SequencialPedido);
    // Prescriptions: the chosen agronomist's lookup (unset: refused) and the dialog (unset: refused).
    std::function<bool(double& IdAgronomo)> PesquisaAgronomo;
    std::function<void(class TF_Receituarios&)> MostraReceituarios;
    textprint::TextPrinter RDReceituario;
    // Prints every prescription under key 0 on RDReceituario; false when the set-up was cancelled.
    // Imprime (unset: the printer's set-up dialog) prints the composed pages.
    std::function<bool(textprint::TextPrinter&)> ImprimeTexto;
    bool Imprime_Receituario();

    // The current note's company branch, situation and order.
    std::string RamoNotaAtual() const;
    bool FrigorificoAtual() const;
    std::string SituacaoAtual() const;
    double PedidoAtual() const;
    double NotaAtual() const;
    bool CancelamentoPeloEmissor() const { return utiliza_nfe == 1 && tipo_ambiente == 1 && tipo_emissor == 1; }

    // The audit remark of an action: "(<acao>) - Nota Saída: <n> - Usuário: <u> - Data: <d>".
    std::string ObservacaoAuditoria(const std::string& Acao, bool ComValor) const;

private:
    std::string dataServidor() const;
    // The meat plant's next number of the company and series (highest + 1).
    double proximoNumero(double Empresa, const std::string& Serie) const;
    db::Value valor(const std::string& Sql, const std::vector<db::Value>& Params = {}) const;
    void abreParametros();
    void regraFrete();
    void abreGerarFrete();
    void excluiCascatas(double Nota, double Pedido, const std::string& Ramo);

    const ContextoRomaneio& contexto_;
    db::Database& banco_;
    bool freteAberto_ = false;
    QImage logoOrdemEntrega_;
    bool distribuidoAberto_ = false;
    double distribuido_ = 0;
    int utilizaSelo_ = 0;
    std::string serie_;
};

// Frees the lot items a distribution tied to the items of a note (distribuido 0, no outgoing item).
void LiberaLotesDistribuidos(db::Database& Banco, double SequencialNotaSaida);

// The screen that exists (null when none): what the receivables and the dialogs read.
TelaNotaFaturada* F_Nota_Faturada();

} // namespace orbek
