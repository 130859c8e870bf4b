#pragma once
// TF_FaturamentoDetalhe: the settlement record ("Detalhes do Faturamento de Entrada"), opened
// modally from the settlement list on its current purchase order. It lists the order's record
// settlements and their notes, carries the entry category and SEFAZ payment means of the note, and
// offers the record's public operations to the other settlement screens through the global
// F_FaturamentoDetalhe while it is shown. The rules without the screen are in
// faturamento_detalhe_regras.h.
#include "settlement/c_faturamento_detalhe.h"
#include "settlement/faturamento_detalhe_regras.h"
#include "settlement/nota_devolucao_regras.h"

#include <string>

namespace orbek {

// Number, series and species of the plant's next own entry note.
struct TNotaEntrada {
    std::string serie;
    std::string especie;
    double numero_nota = 0;
};

class TF_FaturamentoDetalhe : public TCF_FaturamentoDetalhe {
    Q_OBJECT
public:
    explicit TF_FaturamentoDetalhe(QWidget* Owner = nullptr);
    ~TF_FaturamentoDetalhe() override;

    // ---- Working fields (read and written by the settlement screens) ----
    std::string situacao_acerto;
    double nota_entrada = 0, nota_entrada_complemento = 0;
    bool gerando_acerto = false;
    double desconto_pf = 0, adiantamento = 0, adiantamento_compra = 0;
    // Always 0: a stored rate never depends on chance (the rate is the configured one).
    double ValorRandomico = 0;
    double ValorCalculado = 0, NumeroLote = 0, conta_lotes = 0, exclusao = 0, id_acerto = 0;
    double acerto_forma_pagamento = 0, titulo_pagar = 0;
    int utiliza_nfe = 0, tipo_ambiente = 0, tipo_emissor = 0;
    std::string vMetodoPisCofins;

    // ---- Queries ----
    db::Query Q_Parametros;          // settlement parameters of the order's company
    db::Query Q_FormaPagamentoOC;    // the order's payment forms
    db::Query Q_NotaEntrada;         // observations of the current settlement's entry note
    db::DataSource DS_NotaEntrada;
    db::UpdateSQL Upd_NotaEntrada;
    db::Query Q_Entidade;            // the owner registered as a supplier
    db::Query Q_Parametro;           // programa_bonus of the company
    db::Query Q_NotaEntradaParametro;  // mascara_numero_documento
    db::Query Q_PgtoSEFAZ;           // SEFAZ payment means
    db::DataSource DS_PgtoSEFAZ;
    db::Query Q_CodSEFAZ;            // one-row holder of the chosen means and its description
    db::DataSource DS_CodSEFAZ;
    db::UpdateSQL Upd_CodSEFAZ;
    db::Query Q_VenParametros;       // sales parameters of the company (numbering)
    db::Query Q_Funcionario;         // rights of the session's login

    // ---- Controls ----
    ui::DateEdit* cxDateEdit1;       // "Data Emissão"
    ui::DateEdit* cxDateEdit2;       // "Data Entrada"
    ui::NumberEdit* edtCategoriaEntrada;  // "Categoria Entrada"
    ui::SpeedButton* spbCategoriaEntrada;
    ui::Label* lblDescricaoCategoria;
    ui::CheckBox* CheckBox1;         // "NF de Terceiros (NFe, NF Modelo 1, NFPe)"
    ui::DBLookupComboBox* DBLKPgtoSEFAZ;  // "Meio Pagamento SEFAZ"
    ui::DBEdit* dbeDescricaoMeioPagamento;  // "Descrição Meio Pagamento"
    ui::SpeedButton* SpeedButton4;   // "Novo Acerto"
    ui::SpeedButton* SpeedButton5;   // "Altera Acerto"
    ui::SpeedButton* SpeedButton6;   // "Exclui Acerto"
    ui::SpeedButton* SpeedButton8;   // "Documentos Financeiros"
    ui::SpeedButton* B_Encerrar;     // "&Encerrar" / "&Liberar"
    ui::SpeedButton* B_ReenviaWebhook;  // "Reen&viar": shown while the settlement's move is not sent
    ui::SpeedButton* SpeedButton15;  // "e&Doc"
    ui::SpeedButton* B_Bonus;        // "&Bônus"
    ui::SpeedButton* btnEnviaEmailPecuarista;
    ui::MenuItem* Atalhos1;          // never visible; the company's FUNCAO key combination

    // ---- Events ----
    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    // Deletes this session's advance work rows and closes, without the question about changes.
    void FormClose(QObject* Sender, ui::CloseAction& Action) override;
    // "&Detalhes": the purchase order's detail in settlement mode.
    void B_GravaClick(QObject* Sender) override;
    virtual void Q_AcertoAfterOpen(db::DataSet& DataSet);
    virtual void Q_AcertoAfterScroll(db::DataSet& DataSet);
    virtual void Q_AcertoAfterDelete(db::DataSet& DataSet);
    // Refuses (silently, after the list of titles) to delete a settlement with settled titles.
    virtual void Q_AcertoBeforeDelete(db::DataSet& DataSet);
    virtual void Q_AcertoNewRecord(db::DataSet& DataSet);
    // The defaults of a new settlement row.
    virtual void Q_AcertoAfterInsert(db::DataSet& DataSet);
    // The checks and completions of every post of the header (a refusal cancels the post).
    virtual void Q_AcertoBeforePost(db::DataSet& DataSet);
    virtual void cxDateEdit1Exit(QObject* Sender);
    virtual void edtCategoriaEntradaExit(QObject* Sender);
    virtual void edtCategoriaEntradaKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    virtual void spbCategoriaEntradaClick(QObject* Sender);
    virtual void DBLKPgtoSEFAZExit(QObject* Sender);
    virtual void Atalhos1Click(QObject* Sender);
    virtual void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    // "Novo Acerto", "Altera Acerto" and "Exclui Acerto" (Sender: the pressed button; any other
    // sender is "Novo Acerto").
    virtual void SpeedButton4Click(QObject* Sender);
    virtual void SpeedButton5Click(QObject* Sender);
    virtual void SpeedButton6Click(QObject* Sender);
    virtual void SpeedButton8Click(QObject* Sender);
    virtual void B_EncerrarClick(QObject* Sender);
    // Posts the settlement's close or release the console is not known to have, once.
    virtual void B_ReenviaWebhookClick(QObject* Sender);
    virtual void SpeedButton15Click(QObject* Sender);
    // Opens the bonus list for an employee with the bonus right, else the refusal.
    virtual void B_BonusClick(QObject* Sender);
    virtual void btnEnviaEmailPecuaristaClick(QObject* Sender);

    // ---- Public operations ----
    // The action of a settlement button once its checks passed.
    void ExecutaAcaoAcerto(QObject* Sender);
    // Whether the commitment exists and belongs to an expense group ("D"); warns otherwise.
    bool ValidaEmpenhoTransferencia(const std::string& CodigoEmpenho);
    // Deletes the current settlement with its entry note through the guarded delete; false when
    // refused (its message shown) or, with Pergunta, when the user does not confirm.
    bool ExcluiAcertoAtual(bool Pergunta = false);
    void AtivaQueryAcerto();
    // After the header of a settlement is saved by its poster (inside the poster's transaction):
    // the entry note by situacao_acerto ("N" creates it, "A" rewrites it while gerando_acerto), its
    // advances and payment-form lines, the titles' adjustment and the ICMS received at origin. The
    // category and payment-means warnings of a new note are shown; any failure is raised.
    virtual void ProcessaNotaEntradaAcerto();
    // The Funrural display mode of the current settlement and the occurrence balance of one.
    int VerificaDestacaFunrural();
    double ValorOcorrencia(double ID_Acerto);
    double TotalNotasPessoaJuridica(double p_id_acerto);
    double BuscaAliquotaFunrural();
    bool ValidaValorTitulosPagar(double ID_Acerto, bool Alertar);
    // The checks of the current settlement before its documents are printed or sent; a refusal
    // stops the caller.
    void validaDocumentos();
    // The frame's one rounding routine (halves to even), under the name the settlement screens use.
    double Redonda(double VR, unsigned char casas);
    void AtualizaBotaoEncerrar();
    void HabilitaBotoes();
    // The login's rights, read when the screen shows (true = denied): without them the screen
    // only shows.
    bool NO_Insert = false, NO_Update = false, NO_Delete = false;
    bool ApuracaoAbateFechada();
    bool ValidaCategoriaEntrada();
    double CategoriaEntradaContabiliza();
    bool ValidaCodFormaPgtoSefaz(const std::string& vCodPgto, const std::string& vNomePgto);
    double ProximoNumeroNF();
    bool TituloBaixadoAcerto(bool Alertar, double ID_Acerto);
    double ValorOcorrenciaNFComplementoDebito(double ID_Acerto);
    TNotaEntrada proximoNumeroNotaEntradaEspecieSerie();
    void inserirObservacoesNota(db::DataSet& Nota);

    // The order's company and number (the list's current row).
    double EmpresaLista() const;
    double OrdemLista() const;
    // The SEFAZ payment means now chosen and its description.
    std::string CodigoSefaz() const;
    std::string DescricaoSefaz() const;

    // ---- closing, release and sending ----
    // Refuses (its warning, then a silent abort) when a payment-form line exceeds the day's cash.
    int ValidaAlcadaCaixaDisponivel();
    // Posts the settlement to the webhook ("I" closing, "D" release); a failure is raised as
    // "Erro ao comunicar com o WebHooks " + CR + why.
    void EnviaWebhookAcerto(const std::string& AId_Acerto, const std::string& AOperacao);
    // True (after its warning) when the settlement has notes that forbid a release.
    bool VerificarNotasAutorizadas(bool mensagem, double id_acerto);
    void CalculaTFSA(double p_codigo_empresa, double p_sequencial_nota_entrada);
    // False when a legal-entity settlement of the order differs from its notes (each is shown and
    // opened for change).
    bool VerificarAcertoPessoaJuridica();
    double vValorsugeridoNFComplemento(double id_acerto);
    // Leaving the record: the advance guard, then the legal-entity check.
    virtual void FormCloseQuery(QObject* Sender, bool& CanClose);
    bool VerificaAdiantamentoPendente();
    // Deletes every settlement of the list's order (after its checks and question).
    void ExcluiAcerto();
    // ---- Devolution notes (of the settlement on which Q_Acerto stands) ----
    // Regenerates or removes the devolution notes from the settlement's lines (one unit of work).
    void GeraDevolucao();
    bool SomarQuantidadeDevolvidaNotaEntrada();
    // Removes both notes; an issued one refuses with its message and a silent abort.
    void ExcluiNotaDevolucao();
    void ExcluiNotaDevolucaoSaida();
    void ExcluiNotaDevolucaoEntrada();
    void BuscaDadosTributacaoDevolucao(double id_acerto, DadosTributacaoDevolucao& Dados);
    double ValorDevolucaoAcerto(double id_acerto);
    bool GeraNotaEntradaDevolucao();
    void GeraNotaSaidaDevolucao();
    NumeroNotaSaida ProximoNumeroNFSaida(double SequencialNotaSaida);
    // What the generators take from the record, its list and the items screen.
    ContextoDevolucao ContextoNotasDevolucao();

private:
    void abreParametros();
    void mostraMeioPagamento(const std::pair<std::string, std::string>& Meio);
    void preencheLegendaNotas();
    bool temAcertos() const;
};

extern ui::FormRef<TF_FaturamentoDetalhe> F_FaturamentoDetalhe;

// "&Detalhes" of the settlement records: the purchase-order list on the settlement list's current
// order (settlement mode) and its "&Altera" (the order's detail), then the list is released.
void MostraDetalheOrdemLista(QWidget* Owner);

} // namespace orbek
