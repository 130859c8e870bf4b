#pragma once
// TF_Titulo_Receber_Novo_Detalhe: the record screen of one receivable title ("Detalhes do Título a
// Receber"). It has no data of its own: its controls are bound to the list's DS_Titulo_Receber
// and its main table is the list's Q_Titulo_Receber, so saving posts that query and the list's
// record rules are the screen's checks. It holds the show steps, the editability profiles, close,
// new, save (also inside the goods-return wizard, which commits later), the instalment set-up,
// the bank-account validation, the accounting-account rule and the refresh of the title row; the
// field lookups and exits (u_titulo_receber_novo_detalhe_campos.cpp) and the read-only tabs
// (u_titulo_receber_novo_detalhe_abas.cpp).
#include "forms/c_detail_grid2.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"

#include <string>
#include <vector>

namespace orbek {

class TF_Titulo_Receber_Novo;

// Which fields of the title may be edited (show step 11).
enum class PerfilTituloReceber { Aberto, Faturado, Previsao, OutraOrigemAltera, OutraOrigemSemAlterar };
// Inserting: open; else "F"/"M" invoiced; "P" forecast; others by the employee's right.
PerfilTituloReceber EscolhePerfilTituloReceber(bool Inserindo, const std::string& Origem, bool FuncionarioAltera);

// The origin items (Diversos, Previsões, Faturamento, Contrato, Adiantamento[, Mensalidades],
// Conversão) and their values; "Mensalidades" only with the academic module.
std::vector<std::pair<std::string, std::string>> ItensOrigemTituloReceber(bool UtilizaAcademico);
// Which origin items are enabled: a title being inserted with an origin other than "F" offers only
// "Diversos" and "Previsões"; otherwise none.
std::vector<bool> OrigensHabilitadasTituloReceber(bool Inserindo, const std::string& Origem, int Itens);
// The origin items an edit disables: "Faturamento", "Contrato", "Adiantamento" and the sixth item;
// on the shown detail of an invoiced title also "Diversos", "Previsões" (and, with the academic
// module, the seventh item).
std::vector<bool> OrigensBloqueadasEdicaoReceber(bool UtilizaAcademico, bool DetalheVisivel, const std::string& Origem,
                                                 int Itens);

class TF_Titulo_Receber_Novo_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Receber_Novo_Detalhe(QWidget* Owner = nullptr);

    // Private state of the screen (real names).
    bool PesquisarConta = false;
    double NewCodBanco = 0, OldCodBanco = 0;
    bool gerou_parcela = false;
    bool gerou_abatimento_integral = false;
    double mora = 0, multa = 0;
    double old_banco = 0, old_conta = 0;
    double new_banco = 0, new_conta = 0;
    int plano_contas_unificado = 0;
    int nUtilizaEmpresaLocal = 0;
    bool ImpressaoBoletoPelaTelaTituloReceber = false;
    bool vErroHomologacao = false;
    bool vMostrouTelaImpressaoBoleto = false;

    db::Query Q_Parametros;
    db::Query Q_Parametro;
    db::Query Q_ContaContabil;
    db::Query Q_Documento;

    ui::Panel* pnlTop;
    ui::Panel* pnlSituacaoAprovacao;
    ui::DBText* DBText_SituacaoAprovacao;
    ui::SpeedButton* b_parcela;          // "G&erar Parcelas"
    ui::SpeedButton* B_EnviarAprovacao;  // "Enviar Aprovação"
    ui::DBRadioGroup* RedivaDBRadioGroup1;  // origin
    ui::DBDateEdit* RedivaDBDateTimeEdit1;  // emission
    ui::DBDateEdit* RedivaDBDateTimeEdit2;  // original due date
    ui::DBDateEdit* DBDateEdit_Vencimento;
    ui::DBEdit* DBEdit_EmpresaLocal;
    ui::SpeedButton* b_empresa_local;
    ui::DBEdit* DBEdit_Empresa;
    ui::SpeedButton* b_empresa;
    ui::DBEdit* DBEdit_Especie;
    ui::SpeedButton* b_especie;
    ui::DBEdit* DBEdit_Numero;
    ui::DBEdit* DBEdit_Cliente;
    ui::SpeedButton* b_cliente;
    ui::DBEdit* DBEdit_Emitente;
    ui::SpeedButton* b_emitente;
    ui::DBEdit* DBEdit_Agente;
    ui::SpeedButton* b_agente;
    ui::Label* Label4;  // "Empenho" / "Conta Contábil"
    ui::DBEdit* DBEdit_Empenho;
    ui::SpeedButton* b_empenho;
    ui::DBEdit* DBEdit_ObjetoCusto;
    ui::SpeedButton* b_objeto_custo;
    ui::DBEdit* DBEdit_EspecieCobranca;
    ui::SpeedButton* b_especie_cobranca;
    ui::DBEdit* DBEdit_Banco;
    ui::SpeedButton* b_banco;
    ui::Label* Label_Conta;
    ui::DBEdit* DBEdit_NumeroConta;
    ui::SpeedButton* b_conta;
    ui::DBEdit* DBEdit_NomeConta;
    ui::DBEdit* DBEdit_Indice;
    ui::SpeedButton* b_indice;
    ui::DBEdit* DBEdit_Valor;
    ui::DBEdit* DBEdit_Multa;
    ui::DBEdit* DBEdit_Mora;
    ui::DBEdit* DBEdit_Desconto;
    ui::DBEdit* DBEdit_Despesas;
    ui::Label* Label5;   // "Emissão" / "Movimento"
    ui::Label* Label32;  // the client's tax number
    ui::PageControl* PageControl1;
    ui::Panel* Panel8;  // correspondent bank and account (read only)
    ui::DBEdit* DBEdit_BancoCorrespondente;
    ui::DBEdit* DBEdit_NomeBancoCorrespondente;
    ui::DBEdit* DBEdit_ContaCorrespondente;
    ui::DBEdit* DBEdit_NomeContaCorrespondente;

    // Binds the controls to the list's data source (the list calls it when it creates the screen).
    void LigaLista(TF_Titulo_Receber_Novo& Lista);

    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, ui::CloseAction& Action) override;
    void B_NovoClick(QObject* Sender) override;
    void B_GravaClick(QObject* Sender) override;
    void B_SairClick(QObject* Sender) override;
    virtual void b_parcelaClick(QObject* Sender);

    // Validates and normalises the bank and account of the list's current title; raises a silent
    // abort after its error box.
    void ValidaContaCorrente();
    // Opens Q_ContaContabil for the commitment and the title's company and applies the
    // cost-object rule.
    void verifica_conta_contabil(double codigo_empenho);
    // Re-reads the current title into the list's row without writing it.
    void AtualizaTituloReceber();
    // The editability profile of show step 11.
    void AplicaPerfil(PerfilTituloReceber Perfil);

    // True while the goods-return wizard creates the title.
    bool ModoAssistente() const;

    // ---- Field lookups and exits ----
    ui::DBEdit* edtCedente;  // assignor
    ui::SpeedButton* btnCedente;
    ui::DBDateEdit* DBDateEdit_Desconto;
    ui::Label* Label_CotacaoDia;  // "Cotação Dia"
    ui::DBText* DBText_CotacaoDia;
    ui::DBLookupComboBox* DBLookupComboBox3;  // profit-and-loss index
    db::Query Q_Cotacao;  // converted values of the title (one row)
    db::Query Q_IndiceLucroPerda;
    db::DataSource DS_IndiceLucroPerda;

    // The index's value today (server date); 0 without one.
    double CotacaoIndice(const db::Value& Indice);
    // The account lookup of the title's bank: the chosen row's column colunaRetorno (1-based), or
    // null when cancelled.
    db::Value pesquisaContaCorrente(int colunaRetorno);
    // Exit handlers of the code edits (client, assignor, emitter, agent, commitment, cost object,
    // species, local company, company, bank, collection species, value, discount, original due
    // date, index, account number, profit-and-loss index).
    void DBEdit2Exit(QObject* Sender);
    void edtCedenteExit(QObject* Sender);
    void DBEdit14Exit(QObject* Sender);
    void DBEdit16Exit(QObject* Sender);
    void DBEdit3Exit(QObject* Sender);
    void DBEdit15Exit(QObject* Sender);
    void DBEdit12Exit(QObject* Sender);
    void DBEdit11Exit(QObject* Sender);
    void DBEdit30Exit(QObject* Sender);
    void DBEdit27Enter(QObject* Sender);
    void DBEdit27Exit(QObject* Sender);
    void DBEdit8Exit(QObject* Sender);
    void DBEdit4Exit(QObject* Sender);
    void DBEdit7Enter(QObject* Sender);
    void DBEdit7Exit(QObject* Sender);
    void RedivaDBDateTimeEdit2Exit(QObject* Sender);
    void DBEdit13Exit(QObject* Sender);
    void DBEdit17Change(QObject* Sender);
    void DBEdit17Exit(QObject* Sender);
    void DBLookupComboBox3Exit(QObject* Sender);
    void RedivaDBRadioGroup1Change(QObject* Sender);
    // The discount date editable only with a discount.
    void AjustaDataDesconto();

    // ---- Read-only tabs ----
    db::Query Q_Baixa, Q_ConfigOrbek, Q_Resumo, Q_Bordero, Q_Conversao, Q_Origem, Q_Destino, Q_OrigemSerasa, Q_Comissao,
        Q_Comissao_Transferida, Q_HistCancelamentoBaixa;
    db::DataSource DS_Baixa, DS_Resumo, DS_Bordero, DS_Origem, DS_Destino, DS_OrigemSerasa, DS_Comissao,
        DS_HistCancelamentoBaixa;
    ui::DBGrid* DBGrid1;  // receipt history
    ui::Panel* pnlMoedaNacional;
    ui::Label* lblMoedaNacional;  // "Moeda Nacional (R$) "
    ui::Label* lblLiquidadoE1;    // received in the first foreign or international currency
    ui::Label* lblLiquidadoE2;
    ui::DBText* DBText_LiquidadoN;
    ui::DBText* DBText_LiquidadoE1;
    ui::DBText* DBText_LiquidadoE2;
    ui::Panel* pnlMoedaEstrangeira;
    ui::Label* lblMoedaEstrangeira;  // the index's symbol
    ui::Panel* pnlCotacao;
    ui::CheckBox* chkRetornadoCarteira;  // "Título retornado para a Carteira de Cobrança"
    ui::CheckBox* rbBanco;               // "Banco"
    ui::CheckBox* rbFactoring;           // "Factoring"
    ui::DBGrid* grdBordero;
    ui::DBGrid* grdOrigem;
    ui::DBGrid* grdDestino;
    ui::DBGrid* grdOrigemSerasa;
    ui::DBGrid* grdComissao;
    ui::Panel* pnlComissaoTransferida;
    ui::Label* lblComissaoTransferida;
    ui::Memo* memComissaoTransferida;  // one line per destination title
    ui::DBGrid* grdHistCancelamentoBaixa;

    // Opens the receipt history and its summary for the current title and shows the footer.
    void AbreHistoricoRecebimento();
    // Foreign and rate panels only for a title not in the national currency.
    void MostraPaineisMoeda();
    // The captions of the footer from the currencies read (national, foreign 1 and 2, receipt).
    void LegendasRodape();
    // Captions back to "Liquidado" and "Moeda Nacional" (on close).
    void RestauraLegendasRodape();
    // Opens the negotiation batch; true when the title has one.
    bool AbreBordero();
    void PageControl1Change(QObject* Sender);
    ui::TabSheet* Aba(const char* Titulo) const;

    // ---- Approval of manual titles (u_titulo_receber_novo_detalhe_aprovacao.cpp) ----
    ui::Label* Label36;  // "Aprovação" / "Reprovação" on the users' panel
    // Button and bar shown only for a manual "Diversos" title of a company that requires approval.
    void ConfiguraAprovacao();
    void PintaSituacaoAprovacao();
    // On: the fields open as for a new title; off: locked as for an invoiced one.
    void LiberaCamposTitulo(bool Libera);
    virtual void B_EnviarAprovacaoClick(QObject* Sender);

    // ---- Boletos (u_titulo_receber_novo_detalhe_boleto.cpp) ----
    db::Query qryTituloReceberBoleto, Q_InstrucaoValor, Q_VerficaConversao, Q_RetiradaBanco, Q_BoletoSerasa,
        Q_ParametrosVenda, Q_AutoTexto;
    db::DataSource dsTituloReceberBoleto, DS_BoletoSerasa;
    ui::Panel* pnlBoletoBotao;
    ui::DBGrid* grdBoleto;
    ui::SpeedButton* btnVisualizaBoleto;  // "Visualiza"
    ui::SpeedButton* btnEnvia;            // "Envia"
    ui::SpeedButton* btnNovoBoleto;       // "Atualizar"
    ui::SpeedButton* btnComplementar;     // "Complementar"
    ui::SpeedButton* btnSubstituirBoleto; // "Substituir"
    ui::SpeedButton* btnVisualizaBoletoSerasa;
    // Raises (batch mode) or aborts after its box when the title's electronic note is not authorised.
    void VerificaSituacaoNota(double SequencialTitulo);
    // Reopens the boleto list, the PEFIN items and the sales parameters of the current title.
    void AbreBoletos();
    // The boleto buttons' availability (tab "Boleto" and the card-payment rule).
    void HabilitaBotoesBoleto();
    void AplicaRegraCartao();
    void desabilitaSemTelasBoleto();  // the boleto buttons off while no boleto screens are registered
    virtual void btnVisualizaBoletoClick(QObject* Sender);
    virtual void btnEnviaClick(QObject* Sender);
    virtual void btnNovoBoletoClick(QObject* Sender);
    virtual void btnComplementarClick(QObject* Sender);
    virtual void btnSubstituirBoletoClick(QObject* Sender);
    virtual void btnVisualizaBoletoSerasaClick(QObject* Sender);

    // ---- Instructions, comments and observations (u_titulo_receber_novo_detalhe_instrucoes.cpp) ----
    db::Query Q_Instrucao;  // the title's instructions (cached; saved by the instruction dialog)
    db::UpdateSQL Upd_Instrucao;
    db::DataSource DSQ_Instrucao_Titulo;
    db::Query Q_Comentario;  // follow-up comments (cached; saved by the follow-up dialog)
    db::UpdateSQL Upd_Comentario;
    db::DataSource Ds_Comentario;
    db::Query QParametroVenda;  // comment deletion switches and the login's collection-user row
    db::Query Q_Observacao;     // cooperative delivery lines (cached; saved with the title)
    db::UpdateSQL Upd_Observacao;
    db::DataSource DS_Observacao;
    ui::DBGrid* DBGrid2;  // instructions
    ui::DBGrid* DBGrid3;  // observations (editable)
    ui::DBGrid* DBGrid4;  // comments
    ui::SpeedButton* B_AdicionaInstrucao;
    ui::SpeedButton* B_ModificaInstrucao;
    ui::SpeedButton* B_ExcluiInstrucao;
    ui::MenuItem* Adiciona2;
    ui::MenuItem* Exclui2;
    ui::SpeedButton* B_AdicionaComentario;
    ui::SpeedButton* B_ModificaComentario;
    ui::SpeedButton* B_ExcluiComentario;
    ui::SpeedButton* B_AdicionaObservacao;
    ui::SpeedButton* B_ModificaObservacao;
    ui::SpeedButton* B_ExcluiObservacao;

    // True when the title has an instruction whose catalogue field of change is Letra.
    bool PossuiInstrucao(const std::string& Letra);
    // Discount fields locked by a "T" instruction, local company by an "L" one.
    void AplicaBloqueiosInstrucao();
    void HabilitaBotoesInstrucao();
    void AbreInstrucoes();
    void AbreComentarios();
    void AbreObservacoes();
    // Writes the observation rows' cached changes (inside the title's save).
    void GravaObservacoes();
    virtual void B_AdicionaInstrucaoClick(QObject* Sender);
    virtual void B_ModificaInstrucaoClick(QObject* Sender);
    virtual void B_ExcluiInstrucaoClick(QObject* Sender);
    virtual void DBGrid2DblClick(QObject* Sender);
    virtual void B_AdicionaComentarioClick(QObject* Sender);
    virtual void B_ModificaComentarioClick(QObject* Sender);
    virtual void B_ExcluiComentarioClick(QObject* Sender);
    virtual void B_AdicionaObservacaoClick(QObject* Sender);
    virtual void B_ModificaObservacaoClick(QObject* Sender);
    virtual void B_ExcluiObservacaoClick(QObject* Sender);

private:
    void criaAprovacao();
    void criaInstrucoes();
    void preparaDialogoInstrucao();
    void criaBoleto();
    void boletoLote();
    void complementaOuSubstitui(bool Substitui);
    bool possuiHistoricoRecebimento(const db::Value& Chave);
    void criaCampos();
    void criaAbas();
    db::Value pesquisaCampo(ui::DBEdit* Edit, const std::string& Sql, int Resultado, bool Palavra);
    bool emEdicao();
    std::vector<ui::TabSheet*> abas_;  // the pages of PageControl1 in order
    db::Query& titulos();
    void editavel(QWidget* w, bool Editavel);
};

extern ui::FormRef<TF_Titulo_Receber_Novo_Detalhe> F_Titulo_Receber_Novo_Detalhe;

} // namespace orbek
