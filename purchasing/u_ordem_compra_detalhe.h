#pragma once
// TF_OrdemCompraDetalhe: the detail screen of a cattle purchase order ("Detalhe das Ordens de
// Compra de Matéria Prima"). It edits the purchase-order list's current row in place (the list's
// MainTable handed over by NovoRegistro / AlteraRegistro), shows the order's tabs, and enables the
// state buttons and the editing of items, payment terms, negotiated prices and discount tables by
// the order's situation. There is one such screen at a time, reached through F_OrdemCompraDetalhe.
//
// The class is written by several areas. Each area's members live inside its own marked section
// below and its bodies in u_ordem_compra_detalhe_<area>.cpp; the constructor calls the area's
// Inicializa<Area>() after the tab pages exist, so each area creates its further controls and
// queries and binds its events there. Everything outside the sections belongs to the screen's own
// rules (u_ordem_compra_detalhe.cpp) and to the parts not built yet (u_ordem_compra_detalhe_ganchos.cpp).
#include "forms/c_detail_grid5.h"
#include "platform/db/db.h"
#include "platform/textprint/text_printer.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"
#include "purchasing/lote_abate_regras.h"
#include "purchasing/u_ordem_compra_detalhe_regras.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace orbek {

class TF_OrdemCompra;
class TF_OrdemCompraDetalhePrioridadeMonitoramento;

class TF_OrdemCompraDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_OrdemCompraDetalhe(QWidget* Owner = nullptr);
    ~TF_OrdemCompraDetalhe() override;

    // ---- Screen state ----
    bool v_modifica = false;              // a modification of an approved order was opened here
    bool v_atualizando_situacao = false;  // the screen itself writes "Situação" (checks skipped)
    double v_id_modifica_oc = 0;          // ID_MODIFICA_OC as it was when the screen was shown
    double quantidade_inicial = 0;
    double quantidade_anterior = 0;
    double v_aliquota_funrural = 0;
    int gera_faturamento_ordem_compra = 0;
    int digita_funrural_ordem_compra = 0;
    bool digita_comissao = false;
    bool forma_pagamento = false;
    double id_lote_abate = 0;  // the batch chosen by a click on the batches grid
    int vAssessorAnterior = 0;  // assessor code before the last change
    bool login_alteracao_LoteAbatePreco = false;
    bool permite_alterar_precos_lote = false;
    std::string GuardaEntradaUF, GuardaSaidaUF;  // the property edit's text on entry and on exit

    // ---- Queries of the screen's own rules ----
    db::Query Q_Parametros;          // orbek_pec.parametros of the order's company
    db::Query Q_Funcionario;         // the session user's rights (orbek_rh.funcionario)
    db::Query Q_Tipo_Entidade;       // entity-type codes of assessor and owner
    db::Query Q_Entidade;            // AtivaEntidade
    db::Query Q_AtualizaItem;        // AtualizaSituacaoItens
    db::Query Q_LoteAbate;           // slaughter batches of the order (area lotes)
    db::DataSource DS_LoteAbate;
    db::Query Q_LoteAbatePreco;      // price rows of the current batch (area lotes)
    db::DataSource DS_LoteAbatePreco;
    db::Query Q_Principal;           // carcass weighings of the current batch
    db::Query Q_Consulta_Acerto;     // closed, uncancelled settlement of the current batch
    db::Query Q_EspecieGado;         // species of the order's producer notes (area lotes)
    db::Query Q_EspecieGadoPauta;    // weighing species of the order's batches (area lotes)
    db::Query Q_ContratoVenda;       // sale contracts of the order (area negociacao)
    db::Query Q_LoteAbateNegociacao; // live weight per batch (area negociacao)
    db::DataSource DS_LoteAbateNegociacao;
    db::Query Q_PropriedadeRural;    // the property's route
    db::DataSource DS_PropriedadeRural;
    db::Query Qr_OrdemComprasGuia;   // ICMS payment guides of the order's entry notes
    db::DataSource DS_OrdemComprasGuia;
    db::Query Q_OrdemCompraMonitoramento;  // monitoring requests (read-only while switched off)
    db::DataSource DS_OrdemCompraMonitoramento;
    db::Query Q_Monitoramento;
    db::DataSource DS_Monitoramento;

    // ---- Header (above the tabs) ----
    ui::Panel* PanelCabecalho;
    ui::DBText* DBTextNumero;          // "Número Ordem Compra"
    ui::DBText* DBTextDataCompra;
    ui::DBText* DBTextDataFechamento;
    ui::DBText* DBTextSituacao;        // "Descrição Situação"
    ui::DBText* DBTextDataAprovacao;
    ui::DBText* DBTextUsuarioAprovacao;
    ui::Panel* Panel5;                 // buyer
    ui::DBEdit* DBEdit7;               // "Código Funcionário"
    ui::SpeedButton* SpeedButton14;
    ui::DBText* DBTextComprador;       // "Comprador Ordem Compra"
    ui::Panel* Panel25;                // parties
    ui::DBEdit* DBEdit1;               // "Código Assessor"
    ui::SpeedButton* SpeedButton12;
    ui::DBText* DBTextAssessor;
    ui::DBEdit* DBEdit2;               // "Código Pecuarista"
    ui::SpeedButton* SpeedButton9;
    ui::DBText* DBTextPecuarista;
    ui::DBEdit* DBEdit3;               // ID_PROPRIEDADE_RURAL
    ui::SpeedButton* SpeedButton10;
    ui::DBText* DBTextPropriedade;
    ui::DBText* DBTextCidade;
    ui::DBText* DBTextUF;
    ui::Label* lblCAR;
    ui::DBText* DBTextCAR;
    ui::Panel* pnlResponsavelAbate;
    ui::DBEdit* DBEDT_ResponsavelAbate;
    ui::SpeedButton* BTN_ResponsavelAbate;
    ui::DBMemo* cxDBRoteiro;           // the property's route
    ui::ToolBar* ToolBar2;             // state buttons
    ui::SpeedButton* SpeedButton25;    // "&Fechar"
    ui::SpeedButton* SpeedButton28;    // "&Cancelar"
    ui::SpeedButton* SpeedButton38;    // "A&provar"
    ui::SpeedButton* btnModificar;     // "&Modificar"
    ui::SpeedButton* btnCalcularAcerto_OLD;  // invisible, bound to nothing
    ui::SpeedButton* bVisualizarCartaoAssinatura;
    ui::SpeedButton* SpeedButton39;    // "Cadastrar Escala de Abate"

    // ---- Tabs ----
    ui::PageControl* PageControl2;
    ui::TabSheet* TabSheet2;           // "Negociação"
    ui::TabSheet* TabSheet5;           // "Adiantamentos"
    ui::TabSheet* TabSheet9;           // "Recebimento"
    ui::TabSheet* TabSheet12;          // "Lotes Abate"
    ui::TabSheet* tabContaBancaria;    // "Contas Bancárias"
    ui::TabSheet* tabApiIntegracao;    // "API Integração"
    ui::TabSheet* TabSheet3;           // "Observação"
    ui::TabSheet* tabMonitoramento;    // "Monitoramento"
    ui::TabSheet* TbS_GuiaRecolhimentoICMS;  // "Guia Recolhimento ICMS"
    ui::PageControl* PageControl1;     // upper half of "Negociação"
    ui::TabSheet* TabGeral;
    ui::TabSheet* TabPesoVivo;         // "Peso Vivo" (order)
    ui::TabSheet* tbPropriedadeRecebimento;
    ui::TabSheet* TabPesoVivoLote;     // "Peso Vivo" (per batch)
    ui::PageControl* pageControlItens; // lower half of "Negociação"
    ui::TabSheet* TabSheetPrecosNegociados;
    ui::TabSheet* tabItens;
    ui::TabSheet* tabFormaPagamento;
    ui::TabSheet* tabTransporte;
    ui::TabSheet* tabTabelaDesconto;

    // "Geral"
    ui::DBDateEdit* DBDateEmbarque;    // "Data Embarque"
    ui::DBDateEdit* DBDateAbate;       // "Data Abate"
    ui::Label* lblValidade;
    ui::DBDateEdit* DBDateValidade;    // data_validade
    ui::DBEdit* DBEdit4;               // "Código Moeda"
    ui::SpeedButton* b_moeda;
    ui::DBText* DBText12;              // "Descrição Moeda"
    ui::DBEdit* DBEdt_Procedencia;
    ui::SpeedButton* b_destino_abate;
    ui::Panel* pnlCartaoAssinatura;
    ui::Panel* pnlNumeroMonitoramentoTac;
    ui::DBEdit* DBEdtNumeroTAC;        // NUMERO_MONITORAMENTO_TAC
    ui::SpeedButton* btnIntegracaoNicePlanet;
    ui::Panel* pnlTipoAbate;
    ui::DBRadioGroup* cxDBRadioGroup1;           // TIPO_ABATE
    ui::DBRadioGroup* cxDBRadioGroupNegociacao;  // "Peso Morto"
    ui::DBCheckBox* DBCheckPesarBalanca;         // "Pesar Balança"
    ui::DBCheckBox* DBCheckBox4;                 // "Funrural"
    ui::DBCheckBox* DBCheckRastreado;
    ui::DBCheckBox* DBCheckDesconsideraDespesaAcessoria;
    ui::DBCheckBox* DBCheckBox1;                 // "Compra/Transferência"
    ui::DBCheckBox* DBCheckParticipaBonus;
    ui::DBCheckBox* DBCheckImprimirEtiquetaCouro;
    ui::GroupBox* grpMercadoFuturo;
    ui::DBCheckBox* DBCheckMercadoFuturo;        // NEGOCIACAO_MERCADO_FUTURO
    ui::DBText* lblSituacaoMercadoFuturo;        // DESCR_SIT_NEGOCIACAO_M_FUTURO
    ui::DBMemo* DBMemoJustificaRecusa;           // JUSTIFICA_RECUSA_NEGOCIACAO
    // "Peso Vivo" of the order
    ui::DBEdit* DBEditPesoOrigem;
    ui::DBEdit* DBEditPesoLiquidoBalancao;
    ui::DBEdit* DBEditRendimentoNegociado;
    ui::DBEdit* DBEditRendimentoReal;
    ui::DBEdit* DBEditQuebraPesoViagem;
    ui::DBEdit* DBEditQuebraSobra;
    ui::DBEdit* DBEditPrejuizoLucro;
    ui::DBEdit* DBEditAumentoDiminuicao;
    // "Propriedade Recebimento"
    ui::DBEdit* edtPecuaristaReceb;
    ui::SpeedButton* btnPecuaristaReceb;
    ui::DBEdit* edtPropriedadeReceb;
    ui::SpeedButton* btnPropriedadeReceb;
    ui::DBEdit* edtMonitTacReceb;      // NUMERO_MONIT_TAC_RECEB
    ui::SpeedButton* btnSolicitacaoReceb;
    // "Peso Vivo" per batch
    ui::CxGrid* cxGrid6;
    ui::SpeedButton* bNegociacaoPesoVivoLote;
    // "Preços Negociados" (the grid's columns come from the items area)
    ui::CxGrid* cxGridNegociado;
    ui::SpeedButton* btnAlterarPrecoNegociado;   // "Altera Preço Negociado"
    ui::Panel* pnlPrazoPagamento;
    // "&Itens" (the grid comes from the items area)
    ui::SpeedButton* SpeedButton6;     // include item
    ui::SpeedButton* SpeedButton11;    // alter item
    ui::SpeedButton* SpeedButton13;    // delete item
    // "Forma de Pagamento" (the grid's columns come from the payment area)
    ui::CxGrid* grd_FormaPagamento;
    ui::SpeedButton* SpeedButton15;    // include payment term
    ui::SpeedButton* SpeedButton16;    // delete payment term
    ui::SpeedButton* btnDisponibilidadeCaixa;
    // "Transporte"
    ui::DBRadioGroup* RedivaDBRadioGroup1;  // "Tipo Frete"
    ui::DBEdit* DBEdit6;               // "Código Transportadora"
    ui::SpeedButton* b_transportadora;
    ui::DBText* DBTextTransportadora;
    // "&Tabela de Descontos" (the grid comes from the items area)
    ui::SpeedButton* btnIncluirTabelaDesconto;
    ui::SpeedButton* btnAlterarTabelaDesconto;
    // "Lotes Abate"
    ui::CxGrid* cxGrid2;               // batches
    ui::PageControl* PageControlPrecosLote;
    ui::TabSheet* TabSheetPesoMorto;   // "Carcaças Abatidas"
    ui::TabSheet* TabSheetPesoVivo;    // "Peso Vivo"
    ui::CxGrid* cxGrid1;               // batch prices
    ui::Panel* pnlBonusQualidade;      // "Bônus Qualidade"
    ui::Label* lblValorTotal;          // "Valor Total" / "Valor Bruto"
    ui::Label* lblValorLiquido;
    ui::Label* lblFunrural;
    ui::Label* lblDescricaoFunrural;
    ui::SpeedButton* b_LiberaFaturamento;
    ui::SpeedButton* SpeedButton1;     // "Altera Preços do Lote "
    ui::SpeedButton* SpeedButton2;     // "Gera Pesagem das Carcaças" (hidden)
    ui::SpeedButton* SpeedButton3;     // "Imprime Romaneio de Abate"
    ui::SpeedButton* SpeedButton5;     // "Imprimir Acerto"
    ui::SpeedButton* btnAcerto;        // "Acerto"
    ui::PopupMenu* PopupMenuLotes;
    ui::MenuItem* Detalhe1;            // "&Detalhe"
    ui::MenuItem* Visualizar1;         // "Visualizar Tudo"
    // "API Integração", "Observação"
    ui::DBEdit* DBEditIntegracao;      // ID_ORDEM_COMPRA_INTEGRACAO
    ui::DBMemo* DBMemoObservacaoRecebimento;
    ui::DBMemo* DBMemoObservacao;
    ui::DBMemo* DBMemoObservacaoTransporte;
    // "Monitoramento"
    ui::SpeedButton* bNovaSolicitacao;
    ui::SpeedButton* btnAtualizaSolicitacao;
    ui::CxGrid* grdSolicitacao;
    ui::CxGrid* grdMonitoramento;
    // "Guia Recolhimento ICMS"
    ui::CxGrid* grdGuiaRecolhimento;

    TF_OrdemCompraDetalhePrioridadeMonitoramento* F_PrioridadeMonitoramento = nullptr;  // owned; created at the first new request

    // ---- The screen's own rules ----
    // The button-state rule on the order row (always the list's order query).
    void AtivaBotoes(db::DataSet& M_Table);
    void AtivaEntidade(const std::string& CodigoEntidade);
    void BloqueiaPrecosLote();
    void HabilitaDespesaAcessoria(double IdOrdemCompra);
    void AtualizaSituacaoItens(const std::string& Situacao);
    // Futures-market box: shows and prepares the situation fields, or hides and clears them.
    void HabilitaNegociacaoMercadoFuturo(bool AHabilitar);
    // Monitoring: controls by the switch, the close-time check and the request buttons' captions.
    void ConfiguraMonitoramento();
    bool ValidaNumeroMonitoramento();
    void AtualizaBotoesMonitoramento();

    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, ui::CloseAction& Action) override;
    void FormKeyPress(QObject* Sender, QChar& Key) override;
    virtual void FormDestroy(QObject* Sender);
    void B_NovoClick(QObject* Sender) override;
    void B_GravaClick(QObject* Sender) override;
    // The base save, then the child lists' caches are cleared (their rows were written in it).
    void Grava() override;
    void B_SairClick(QObject* Sender) override;
    virtual void PageControl1Change(QObject* Sender);
    virtual void PageControl2Change(QObject* Sender);
    virtual void SpeedButton39Click(QObject* Sender);
    virtual void cxDBRadioGroupNegociacaoClick(QObject* Sender);
    virtual void DBEdit4Exit(QObject* Sender);  // currency code: fills "Descrição Moeda"
    virtual void b_moedaClick(QObject* Sender);
    virtual void DBCheckMercadoFuturoClick(QObject* Sender);
    // Monitoring request buttons (one handler for three) and the request query.
    virtual void btnIntegracaoNicePlanetClick(QObject* Sender);
    virtual void btnAtualizaSolicitacaoClick(QObject* Sender);

    // The list whose order query this screen edits (F_OrdemCompra).
    TF_OrdemCompra* Lista() const;
    // Mode of the list: "O" purchase order, "F" settlement.
    std::string Modo() const;

    // ---- Parts built later (u_ordem_compra_detalhe_ganchos.cpp) ----
    void Ativa_Adiantamento();                 // advances
    void HabilitaContasBancarias();            // payee accounts
    void AbreContasBancarias();
    void AtivaAlcadaCompra();                  // cash authority inside the order
    void AtivaBotoesLoteAlcada();
    void CalculaTotais();                      // order totals
    void liberaDadosNegociacao(bool libera);   // billing release of batches
    bool validarLoteEncerradoComNegociacaoOC();
    virtual void b_LiberaFaturamentoClick(QObject* Sender);
    virtual void SpeedButton2Click(QObject* Sender);  // weighing generation
    virtual void SpeedButton3Click(QObject* Sender);  // slaughter slip
    virtual void SpeedButton5Click(QObject* Sender);  // settlement report
    virtual void btnAcertoClick(QObject* Sender);     // settlements of the order
    virtual void Visualizar1Click(QObject* Sender);
    virtual void btnAlterarClassificacaoClick(QObject* Sender);  // weighing reclassification
    virtual void bNegociacaoPesoVivoLoteClick(QObject* Sender);
    virtual void btnDisponibilidadeCaixaClick(QObject* Sender);
    // The slaughter-schedule dialog (refuses until it exists); true when it ran.
    bool AbreEscalaAbate();

    // ==== area: comandos ====
    // The batch commands (u_ordem_compra_detalhe_comandos.cpp): the slip of the focused batch by the
    // configured layout, the settlement report's batches, the weighing generation (shown only after
    // "Visualizar Tudo" proved the settlement login in this showing) and the slaughter schedule.
    textprint::TextPrinter RDprint1;  // the screen's text printer (slips)
    db::Value data_abate;             // the order's "Data Abate" when the slip was asked
    double primeira_cabeca = 0;       // first and last weighing keys of a slip's range
    double ultima_cabeca = 0;
    // The slip of the focused batch; PorBotao false opens the data without previewing (H and M).
    void ImprimeRomaneioLote(bool PorBotao = true);
    // Fills IN-list key 1 with the batches the settlement report covers; answers them.
    std::vector<double> PreparaLotesAcerto();
    // The weighing-generation unlock ends (screen closed).
    void EncerraLiberacaoPesagem();
    // The settlement report of the order over IN-list key 1 (batch filter on, single receipt as
    // chosen); refuses until it exists.
    void AbreRelatorioAcerto(double NumeroOrdem, bool ReciboUnico);
    bool PesagemLiberada() const { return pesagemLiberada_; }

private:
    bool pesagemLiberada_ = false;

public:
    // ==== end comandos ====

    // ==== area: estados ====
    // Order states: each operation takes the list's order query and toggles by "Situação"; true when
    // the user confirmed and the package procedure ran.
    bool Fechar(db::Query& M_Table);
    bool Cancelar(db::Query& M_Table);
    bool Calcular(db::Query& M_Table);
    bool Aprovar(db::Query& M_Table);
    // The stored situation of an order.
    std::string situacao_ordem_compra(double id_ordem_compra_gado);
    void AtualizaSituacao();
    void HabilitaCabecalho(bool Habilita);
    bool AutorizaAlteracaoNegociacao();
    virtual void SpeedButton25Click(QObject* Sender);
    virtual void SpeedButton28Click(QObject* Sender);
    virtual void SpeedButton38Click(QObject* Sender);
    virtual void btnModificarClick(QObject* Sender);
    // The user who authenticated for the approval and that user's connection, on which Aprovar
    // runs the package's move (the database stamps that user); set around Aprovar only.
    std::string UsuarioAutorizado;
    std::shared_ptr<db::Database> ConexaoAutorizada;
    // Posts the order through the purchase-order webhook ("I" approval, "D" undone approval).
    void EnviaWebhookOrdemCompra(const std::string& id_ordem_compra, const std::string& operacao);
    void InicializaEstados();
    // ==== end estados ====

    // ==== area: itens ====
    db::Query Q_Item_Ordem_Compra_Gado;
    db::DataSource DS_Item_Ordem_Compra_Gado;
    db::Query Q_TabelaDesconto;
    db::DataSource DS_TabelaDesconto;
    db::Query QPrecoOriginacao;
    db::Query QNegociacaoEspecie;
    db::DataSource DS_NegociacaoEspecie;
    // Items may be added to an approved or reopened order only with a justification.
    bool habilitaBotaoInclui();
    // Reopens the items of the order.
    void AtivaQuery();
    bool AgruparPorIdade();
    void DigitaValorComissao();
    void HabilitaValorComissao(bool habilita);
    void atualizaAliquotaFunrural();
    // Opens the order's discount table (tab shown with CONTROLE_DESCONTO = 1).
    void AbreTabelaDesconto();
    // Opens the price table header and the negotiated prices of the order, days panel by the table.
    void AbrePrecosNegociados();
    virtual void pageControlItensChange(QObject* Sender);
    void InicializaItens();
    db::UpdateSQL UPD_Item_Ordem_Compra_Gado;
    db::UpdateSQL UPD_TabelaDesconto;
    db::UpdateSQL UPD_NegociacaoEspecie;
    db::DataSource DS_PrecoOriginacao;
    ui::DBGrid* DBGridItens = nullptr;         // the items ("&Itens")
    ui::DBText* DBTextCabecas = nullptr;       // "Cabeças" (CABECA)
    ui::DBText* DBTextTotalCompra = nullptr;   // "Total Compra" ("Valor Total")
    ui::DBText* DBTextTabelaPreco = nullptr;   // "Preços Negociados": table, description, validity
    ui::DBText* DBTextDescricaoTabela = nullptr;
    ui::DBText* DBTextVigencia = nullptr;
    ui::CxGrid* cxGridTabelaDesconto = nullptr;  // "&Tabela de Descontos" (read-only)
    ui::Label* lblValorComissao = nullptr;       // "Valor Comissão" and its edit of VALOR_COMISSAO
    ui::DBEdit* DBEditValorComissao = nullptr;
    // A billing release of batches is running (its items need no justification).
    bool vLiberandoFaturamento = false;
    // The assessor's commission settings and a species' rate (raises when missing).
    struct TComissaoEspecie ComissaoEspecie(const std::string& CodigoAssessor);
    double aliquotaComissaoEspecie(int idTipoComissao, int idEspecieGado);
    // The order's copy of the company discount rows of a species (Q_TabelaDesconto reopened).
    void InsereTabelaDescontoEspecie(double IdOrdem, double IdEspecie, double Empresa);
    void RemoveTabelaDescontoEspecie(double IdItem, double IdOrdem, double IdEspecie, double Empresa);
    // Item commands: add, alter, remove through the item dialog.
    virtual void SpeedButton6Click(QObject* Sender);
    virtual void SpeedButton11Click(QObject* Sender);
    virtual void SpeedButton13Click(QObject* Sender);
    virtual void btnAlterarPrecoNegociadoClick(QObject* Sender);
    virtual void btnIncluirTabelaDescontoClick(QObject* Sender);
    virtual void btnAlterarTabelaDescontoClick(QObject* Sender);
    virtual void Q_Item_Ordem_Compra_GadoAfterInsert(db::DataSet& DataSet);
    virtual void Q_Item_Ordem_Compra_GadoBeforePost(db::DataSet& DataSet);
    virtual void Q_Item_Ordem_Compra_GadoBeforeDelete(db::DataSet& DataSet);
    virtual void Q_Item_Ordem_Compra_GadoAfterPost(db::DataSet& DataSet);
    virtual void QNegociacaoEspecieBeforePost(db::DataSet& DataSet);
    virtual void QNegociacaoEspecieAfterPost(db::DataSet& DataSet);
    // ==== end itens ====

    // ==== area: pagamento ====
    db::Query Q_Forma_Pagamento;
    db::DataSource DS_Forma_Pagamento;
    // Opens the payment terms of the order.
    void AbreFormaPagamento();
    void AtualizaParcela();
    void AtualizaParcelas(bool LeCaixaDisponivel);
    void InicializaPagamento();
    db::UpdateSQL UpdForma_Pagamento;
    db::Query Q_Porcentagem;       // stored percentages of the order's other instalments
    db::Query Q_CaixaDisponivel;   // the day's available cash of a company
    db::Query Q_DiaUtil;           // the business day for a due date
    double v_percentual_anterior = 0;  // "Percentual" when the grid's focus last moved
    virtual void SpeedButton15Click(QObject* Sender);  // include an instalment
    virtual void SpeedButton16Click(QObject* Sender);  // delete an instalment
    virtual void view_FormaPagamentoCodigoButtonClick(QObject* Sender);
    virtual void view_FormaPagamentoEspecieButtonClick(QObject* Sender);
    virtual void view_FormaPagamentoFocusedItemChanged(QObject* Sender);
    virtual void Q_Forma_PagamentoBeforePost(db::DataSet& DataSet);
    virtual void Q_Forma_PagamentoAfterPost(db::DataSet& DataSet);
    virtual void Q_Forma_PagamentoAfterInsert(db::DataSet& DataSet);
    // Takes a payment form of the register into the current instalment (its due date too).
    void AplicaFormaPagamento(const db::Value& Codigo);
    // Takes a title species (by its code) into the current instalment; aborts without one.
    void AplicaEspecie(const std::string& CodigoEspecie);
    bool v_aplicando_pagamento = false;  // the tab itself is writing the row's fields
    // ==== end pagamento ====

    // ==== area: cabecalho ====
    void AtivaResponsavelAbate(const std::string& TipoAbate);
    void AtualizaComissaoAssessor();
    bool ValidaProcedenciaAssinatura(db::DataSet& DataSet);
    // Freight-type rule (the radio's click).
    virtual void RedivaDBRadioGroup1Click(QObject* Sender);
    void AtivaOrdemRecebimento(bool Avisa);
    // Reopens the receipts of the order and the received cattle (the "Recebimento" tab).
    void AbreRecebimentos();
    void VerificaCartaoAssinatura();
    void VisualizaCartaoAssinatura();
    void InicializaCabecalho();
    // Links or unlinks by the toggle's caption (package procedures); the caption always ends as the
    // stored link is.
    void VinculaOrdemRecebimento(double IdOrdemCompra, const db::Value& IdOrdemRecebimento);
    // Exits of the party codes (typed or chosen in a lookup), their entries and lookups (F3 in a
    // code clicks its lookup button while it is enabled).
    virtual void DBEdit1Enter(QObject* Sender);
    virtual void DBEdit1Exit(QObject* Sender);
    virtual void DBEdit2Exit(QObject* Sender);
    virtual void DBEdit3Enter(QObject* Sender);
    virtual void DBEdit3Exit(QObject* Sender);
    virtual void DBEdit7Exit(QObject* Sender);
    virtual void DBEdit6Exit(QObject* Sender);
    virtual void DBEdt_ProcedenciaExit(QObject* Sender);
    virtual void DBEDT_ResponsavelAbateExit(QObject* Sender);
    virtual void edtPecuaristaRecebExit(QObject* Sender);
    virtual void edtPropriedadeRecebExit(QObject* Sender);
    virtual void DBEditOrdemRecebimentoExit(QObject* Sender);
    virtual void CodigoKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift, ui::SpeedButton* Botao);
    virtual void SpeedButton12Click(QObject* Sender);  // assessor
    virtual void SpeedButton9Click(QObject* Sender);   // rancher
    virtual void SpeedButton10Click(QObject* Sender);  // property
    virtual void SpeedButton14Click(QObject* Sender);  // buyer
    virtual void b_transportadoraClick(QObject* Sender);
    virtual void b_destino_abateClick(QObject* Sender);
    virtual void BTN_ResponsavelAbateClick(QObject* Sender);
    virtual void btnPecuaristaRecebClick(QObject* Sender);
    virtual void btnPropriedadeRecebClick(QObject* Sender);
    virtual void bPesquisaOrdemRecebimentoClick(QObject* Sender);
    virtual void b_vincularOrdemRecebimentoClick(QObject* Sender);
    virtual void cxDBRadioGroup1Click(QObject* Sender);
    virtual void bVisualizarCartaoAssinaturaClick(QObject* Sender);
    ui::Label* lblCartaoAssinatura = nullptr;
    // The rancher's card and the private folder of the cards opened (removed with the screen).
    std::shared_ptr<class TCartaoAssinaturaPecuarista> CartaoAssinaturaPecuarista;
    // "Recebimento": receipts, the current receipt's cattle, the receiving-order link.
    db::Query Q_Recebimento;
    db::DataSource DS_Recebimento;
    db::Query Q_GadoRecebido;
    db::DataSource DS_GadoRecebido;
    ui::DBGrid* grdRecebimento = nullptr;
    ui::DBGrid* grdGadoRecebido = nullptr;
    ui::PopupMenu* PopupMenuRecebimento = nullptr;
    ui::MenuItem* IncluirRecebimento1 = nullptr;
    ui::MenuItem* AlterarRecebimento1 = nullptr;
    ui::MenuItem* ExcluirRecebimento1 = nullptr;
    ui::Panel* pnlOrdemRecebimento = nullptr;  // "Ordem Recebimento"
    ui::DBEdit* DBEditOrdemRecebimento = nullptr;
    ui::DBText* DBTextOrdemRecebimento = nullptr;
    ui::SpeedButton* bPesquisaOrdemRecebimento = nullptr;
    ui::SpeedButton* b_vincularOrdemRecebimento = nullptr;

private:
    struct TiposEntidade tiposEntidade();
    double idTipoAssessor_ = -1, idTipoProprietario_ = -1;  // read once (-1: not yet)
    bool escolheCodigo(ui::DBEdit* Edit, const char* Campo, const std::string& SQL,
                       const std::vector<std::pair<std::string, db::Value>>& Parametros,
                       void (TF_OrdemCompraDetalhe::*Saida)(QObject*));
    void abreGadoRecebido();
    bool AtivaOrdemRecebimentoAvisando(bool Avisa);

public:
    // ==== end cabecalho ====

    // ==== area: lotes ====
    // Batches (Q_LoteAbate) and batch prices (Q_LoteAbatePreco) keep their posted rows in their
    // caches until a save point writes them in one unit: the order's save (inside its transaction),
    // a batch command, a batch focus or price-page change (before the rows are read again), the
    // exit of an order without changes of its own.
    db::UpdateSQL Upd_LoteAbate_obsAcerto;
    db::UpdateSQL Upd_LoteAbatePreco;
    db::Query Q_PesagemCarcaca;        // weighing header of the focused batch
    db::DataSource DS_PesagemCarcaca;
    db::Query Q_AdiantamentoAcerto;    // ADIANTAMENTO of the focused batch's settlements
    db::Query Q_TotalLoteAbatePreco;   // heads and weight of the batch's rows of the order's type
    db::Query Q_TotalLAPreco;          // the totals panel
    db::DataSource DS_TotalLAPreco;
    db::Query Q_VerificaAcerto;        // an uncancelled settlement holds the batch
    db::Query Q_ValorNegociado;        // the negotiated value of a species
    db::Query Q_LoteAbatePrecoLiberado;
    db::DataSource DS_EspecieGado;
    db::DataSource DS_EspecieGadoPauta;
    double total_lote_abate_preco = 0;  // running sum of posted row totals
    double peso_inicial = 0;            // the batch's summed gross weight
    bool liberado_faturamento = false;  // the release button releases (true) or undoes (false)
    ui::DBMemo* DBMemoObservacaoAcerto = nullptr;   // "Observação para o Acerto"
    ui::CheckBox* chkImprimirReciboUnico = nullptr; // "Imprimir recibo único"
    ui::SpeedButton* btnAlterarClassificacao = nullptr;  // "Alterar Classificação"
    ui::Panel* pnlTotaisLote = nullptr;
    // May a new batch be launched for the order (refusals shown as warnings).
    bool LancarLoteAbatePreco(double v_idOrdemCompraGado);
    // Price alteration under the authorising login.
    virtual void SpeedButton1Click(QObject* Sender);
    virtual void PageControlPrecosLoteChange(QObject* Sender);
    // The focused batch: weighing header, advances, price rows, totals and the batch commands.
    void cxGrid2DBTableView1FocusedRecordChanged();
    // Opens the species lists of the price rows.
    void AbreEspeciesLote();
    // Opens the price rows of the focused batch for the active price page.
    void AbrePrecosLote();
    // Save point: posts and writes the pending batch and price rows in one unit (own transaction,
    // or inside the one open) with the authority reprocessing and the items' price situation.
    void GravaLotesPendentes();
    // The same inside the order's save transaction (no commit; the save's confirm clears the caches).
    void GravaLotesNaTransacao();
    void ConfirmaLotesGravados();
    // At exit: the pending rows of an order without changes of its own are written (otherwise the
    // save question covers them); false when that failed (the screen stays open).
    bool GravaLotesAoSair();
    virtual void Q_LoteAbatePrecoBeforePost(db::DataSet& DataSet);
    virtual void Q_LoteAbatePrecoAfterPost(db::DataSet& DataSet);
    virtual void Q_LoteAbatePrecoAfterScroll(db::DataSet& DataSet);
    virtual void Q_LoteAbateAfterPost(db::DataSet& DataSet);
    void InicializaLotes();

private:
    // A posted price row not written yet: what it adds to the heads totals as stored and as it will
    // be saved; whether its post asked for the items' price release.
    struct PrecoPendenteLote {
        double cabecasGravadas = 0;
        double cabecasNovas = 0;
        bool aguardaLiberacao = false;
    };
    std::map<double, PrecoPendenteLote> precosPendentes_;
    // The focused price row when its edit started.
    db::Value notaAntes_, pautaAntes_, unitarioAntes_;
    std::optional<bool> liberacaoDoPost_;  // the post being accepted asks for the price release
    bool lotesEscritosNaGravacao_ = false; // the order's save wrote batch or price rows
    void capturaAntesEdicaoLote();
    void aplicaColunasPrecoLote(const EstadoColunasPreco& Estado);
    ContextoColunasPreco contextoColunasLote() const;
    void aplicaComandosLote();
    void aplicaPaginaPrecosLote();
    bool gravaPrecosNaUnidade(bool lotes);
    void escreveLotes(bool lotes, bool precos);
    void confirmaPrecosLote();
    void abrePainelLote();
    bool porArrobaLote() const;
    std::string metodoCotaLote() const;

public:
    // ==== end lotes ====

    // ==== area: negociacao ====
    // Order totals, the daily cash authority inside the order, the live-weight negotiation of the
    // order and of its batches, the negotiated payment days and the sale contracts. AtivaAlcadaCompra,
    // AtivaBotoesLoteAlcada, CalculaTotais, bNegociacaoPesoVivoLoteClick and
    // btnDisponibilidadeCaixaClick, declared above, have their bodies with this section.
    db::Query Q_Totais;
    db::Query Q_TotaisNegociacaoPesoVivo;
    db::UpdateSQL UPDSQL_LoteAbateNefociacao;
    db::UpdateSQL UpdContratoVenda;
    // The order's live-weight figures again from its weighings (exit of its four editable fields).
    void AtualizaNegociacaoPesoVivo();
    virtual void Q_LoteAbateNegociacaoBeforePost(db::DataSet& DataSet);
    // Writes the batch row and regenerates the batch's price rows in one unit.
    virtual void Q_LoteAbateNegociacaoAfterPost(db::DataSet& DataSet);
    virtual void DBEditDiasPrazoEnter(QObject* Sender);
    virtual void DBEditDiasPrazoExit(QObject* Sender);
    void AbreContratoVenda();
    // Deletes the current sale contract (situation check, confirmation) in a unit of its own.
    void ExcluiContratoVenda();
    void InicializaNegociacao();

private:
    db::Value pesoFazendaAntes_;  // the batch row's farm weight when its edit started
    void refazParcelasNaOrdem();

public:
    // ==== end negociacao ====

    // ==== area: faturamento ====
    // Billing release of the focused batch (b_LiberaFaturamentoClick, liberaDadosNegociacao,
    // validarLoteEncerradoComNegociacaoOC are declared with the parts built later above), cancel and
    // return of a batch, the quota and price-release check of the batch prices.
    ui::SpeedButton* btnCancelaLote = nullptr;  // hidden; the cash authority shows it
    ui::SpeedButton* btnRetornaLote = nullptr;
    QLabel* ImageAvanca = nullptr;              // glyph of the release mode
    QLabel* ImageRetorna = nullptr;             // glyph of the undo mode
    // The release button's mode: true releases the focused batch, false undoes its release.
    void ModoLiberacaoFaturamento(bool libera);
    // Quota and price releases of the batch-price rows: a stop writes "A" into the items (not for
    // missing payment forms), shows its warning and aborts; otherwise the items' situation to write
    // with the release ("L"), or none when the check does not run.
    std::optional<std::string> ValidaLiberacaoPrecoLote();
    virtual void btnCancelaLoteClick(QObject* Sender);
    virtual void btnRetornaLoteClick(QObject* Sender);
    void InicializaFaturamento();

private:
    void liberaFaturamentoLote();
    void desfazLiberacaoFaturamentoLote();
    void mudaSituacaoLote(const char* Situacao, const char* Pergunta);
    void reabreLotesEm(double IdLoteAbate);

public:
    // ==== end faturamento ====

    // ==== area: pesagem ====
    // The weighing columns of the batch-price grid: the class, typification and quality lookups
    // (F3 presses them), the checks of an accepted cell value, the row's net weight, total and
    // Funrural, the red rows, and the weighing reclassification ("Alterar Classificação").
    void InicializaPesagem();
    // The focused row's net weight (only while it is edited).
    void AtualizaPesoLiquido();
    // The focused row's Funrural value (to the cent), or its own value when none is typed here.
    double CalculaFunruralPreco();
    // A value accepted in a cell of the grid's column `Campo`: stored, then the column's steps.
    void ValidaCelulaPesagem(const std::string& Campo, const db::Value& Valor);
    virtual void ClassificacaoButtonClick(QObject* Sender);
    virtual void TipificacaoButtonClick(QObject* Sender);
    virtual void QualidadeButtonClick(QObject* Sender);
    virtual void cxGrid1DBBandedTableView1CellClick(QObject* Sender);

private:
    void valoresLinhaPesagem();
    double cabecasLotePesagem();

public:
    // ==== end pesagem ====

    // ==== area: adiantamento ====
    // Advances of the order (tab "Adiantamentos"; the dialog TF_OrdemCompraAdiantamento is created
    // with the screen), their payable title and receipt, and the payee bank accounts (tab "Contas
    // Bancárias", dialog TF_OrdemCompraContaFavorecido). Ativa_Adiantamento, HabilitaContasBancarias
    // and AbreContasBancarias, declared above, have their bodies with this section.
    db::Query Q_Adiantamento;
    db::UpdateSQL UpdAdiantamento;
    db::DataSource DS_Adiantamento;
    db::Query Q_Total_Adiantamento;
    db::DataSource DS_Total_Adiantamento;
    db::Query Q_AcertoContasBancarias;
    db::UpdateSQL UpdAcertoContasBancarias;
    db::DataSource DS_AcertoContasBancarias;
    db::Query Q_Empresa;                 // the receipt's company
    ui::DBGrid* DBGrid15 = nullptr;      // the advances
    ui::PopupMenu* PopupMenu3 = nullptr;
    ui::MenuItem* Adiciona2 = nullptr;
    ui::MenuItem* Modifica2 = nullptr;
    ui::MenuItem* Exclui2 = nullptr;
    ui::SpeedButton* SpeedButton18 = nullptr;  // include advance
    ui::SpeedButton* SpeedButton19 = nullptr;  // alter advance
    ui::SpeedButton* SpeedButton20 = nullptr;  // delete advance
    ui::SpeedButton* SpeedButton7 = nullptr;   // "Gera Título" / "Modifica Título"
    ui::SpeedButton* SpeedButton8 = nullptr;   // "Imprimir Recibo"
    ui::DBText* DBTextTotalAdiantado = nullptr;  // "Valor Total"
    ui::DBText* DBTextTotalDeduzir = nullptr;    // "TOTAL SIM"
    class TF_OrdemCompraAdiantamento* F_OrdemCompraAdiantamento = nullptr;  // owned
    ui::CxGrid* cxGrid3 = nullptr;               // the payee accounts
    ui::SpeedButton* btn_NovoContaBancaria = nullptr;
    ui::SpeedButton* btn_ExcluiContaBancaria = nullptr;
    // The record controls share one handler: add (SpeedButton18, Adiciona2), alter (SpeedButton19,
    // the grid's double click, Modifica2) or delete (SpeedButton20, Exclui2).
    virtual void SpeedButton18Click(QObject* Sender);
    virtual void SpeedButton7Click(QObject* Sender);
    virtual void SpeedButton8Click(QObject* Sender);
    virtual void Q_AdiantamentoAfterInsert(db::DataSet& DataSet);
    virtual void Q_AdiantamentoBeforePost(db::DataSet& DataSet);
    virtual void Q_AdiantamentoAfterPost(db::DataSet& DataSet);
    virtual void Q_AdiantamentoBeforeDelete(db::DataSet& DataSet);
    // False when the entity's register marks the account inactive.
    bool ValidaContaFavorecido(const std::string& Agencia, const std::string& Conta, double Banco, double Entidade);
    virtual void btn_NovoContaBancariaClick(QObject* Sender);
    virtual void btn_ExcluiContaBancariaClick(QObject* Sender);
    void InicializaAdiantamento();
    // The register account of the advance just posted, as its after-post found or the user chose;
    // the dialog's save writes it in its unit.
    std::optional<double> contaAdiantamentoEncontrada;
    bool registraContaAdiantamento = false;

private:
    void atualizaDicaTitulo();
    void geraTituloAdiantamento();
    void modificaTituloAdiantamento();

public:
    // ==== end adiantamento ====

    // ==== area: monitoramento ====
    // Monitoring requests (u_ordem_compra_detalhe_monitoramento.cpp): the request list with its
    // update object and events, the shared request handler of the three request buttons, the
    // query of the current request; ConfiguraMonitoramento, ValidaNumeroMonitoramento and
    // AtualizaBotoesMonitoramento above have their bodies there too.
    db::UpdateSQL UPD_OrdemCompraMonitoramento;
    void InicializaMonitoramento();
    void Q_OrdemCompraMonitoramentoAfterInsert(db::DataSet& DataSet);
    void Q_OrdemCompraMonitoramentoAfterPost(db::DataSet& DataSet);
    void Q_OrdemCompraMonitoramentoAfterScroll(db::DataSet& DataSet);

private:
    // IN-list key 25 := the main property and, when not 0, the receiving property.
    void preencheClausulaMonitoramento();
    // Reopens the request list for the order's key and its two properties.
    void reabreSolicitacoes();

public:
    // ==== end monitoramento ====

    // The approval lock on the order row: at show, by the button rule, or by the approve operation.
    void TravaAprovacao(db::DataSet& M_Table, VarianteTravaAprovacao Variante);

private:
    void criaTela();
    void configuraConsultas();
    void ligaEventos();
    bool mostrando_ = false;  // FormShow arranging the tabs (their change handlers wait)
    bool somenteLeitura_ = false;  // locked by a closed settlement at this showing
    void aplicaRegra(ui::SpeedButton* botao, const RegraBotao& regra);
    // Posts and applies the child lists' pending rows inside the save's transaction; after the
    // commit their caches are cleared.
    void gravaFilhos();
    void confirmaFilhos();
    std::vector<db::Query*> filhos();
    void abreParametros(double empresa);
    void bloqueiaSomenteLeitura();
    void habilitaItens(bool inclui, bool alteraExclui);
    void habilitaPagamento(bool habilita);
    void habilitaEdicaoPagamento(bool habilita);
    void habilitaTabelaDesconto(bool habilita);
    void habilitaValorNegociado(bool habilita);
    void habilitaPartes(bool habilita);
    void destravaNegociacao();
    void reabreLotes();
    void reabrePrecosLote();
    void regraAcerto();
    void atualizaPesosDivergentes();
    void visibilidadeAbaLotes();
    bool verificaExisteAbate();
    bool verificaExisteEscalaAbate();
    db::Field* campo(const char* nome) const;
    double valor(const char* nome) const;
    std::string textoCampo(const char* nome) const;
    double parametro(const char* coluna) const;
    double parametroCompra(const char* coluna) const;
    double funcionario(const char* coluna) const;
    bool emEdicao() const;
    db::DataSource* fonte();
};

extern ui::FormRef<TF_OrdemCompraDetalhe> F_OrdemCompraDetalhe;

} // namespace orbek
