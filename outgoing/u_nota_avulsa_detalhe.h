#pragma once
// TF_Nota_Avulsa_Detalhe ("Detalhes da Nota Fiscal de Saída Manual"): the record form of one
// stand-alone outgoing note. It owns no note query: its header and body controls are bound to the
// host's DS_Nota_Saida and it edits the host's current row, which the host numbers when the
// category is left and saves in one transaction (GravaNotaAvulsa). The category decides the
// panels (activity, coupon, referenced note, port) and the tabs; the weighing fills weights and
// plate; every tab change saves the note first.
//
// The child lists (items, titles, tax lines, divergences) are shown here; their commands belong to
// the items, titles, tax-line, closing, reference and container screens (docs/hooks.md).
#include "forms/c_detail_grid2.h"
#include "outgoing/item_nota_avulsa_regras.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"

#include <QPointer>

#include <functional>
#include <string>

namespace orbek {

class TF_Nota_Avulsa;

class TF_Nota_Avulsa_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Nota_Avulsa_Detalhe(QWidget* Owner, TF_Nota_Avulsa* Lista);
    ~TF_Nota_Avulsa_Detalhe() override;

    // ---- State ----
    double OldCategoria = 0;     // category when the category edit was entered
    double NewCategoria = 0;     // category when it was left
    double pesagemAnterior = 0;  // weighing when the weighing edit was entered
    db::Value despesasAoEntrar;  // accessory expenses when their edit was entered
    bool gravou = false;         // an item was posted since the item form was last opened
    std::string serie_inicial, especie_inicial;
    double nota_inicial = 0;
    int utiliza_nfe = 0, tipo_ambiente = 0, valida_cfop = 0;
    double NOTA_SERVICO_ELETRONICA = 0, NFE_PRODUTOR_RURAL = 0, NFE_transferencia_icms = 0;
    int vObrigatorioTituloReceber = 0;  // 2: no receivable titles
    int vCategoria = 0;                 // 1: producer's electronic note
    double controla_numeracao_nota = 0;  // the note company's CONTROLA_NUMERACAO_NOTA
    double codigo_pais = 0;              // the note company's country code

    // ---- Tool bar ----
    ui::SpeedButton* b_conferir_nota;  // "Fec&har" / "&Reabrir"
    ui::SpeedButton* B_Cancela;        // cancels an issued note of a category transmitted elsewhere
    ui::MenuItem* Fechar1;

    // ---- Header (Panel1) ----
    ui::Panel* Panel1;
    ui::DBEdit* DBEdit17;  // SEQUENCIAL_CATEGORIA_PEDIDO
    ui::SpeedButton* b_categoria;
    ui::DBText* DBText1;   // DESCRICAO_CATEGORIA
    ui::DBEdit* DBEdit2;   // NOTA_SAIDA
    ui::DBEdit* DBEdit4;   // ESPECIE
    ui::DBEdit* DBEdit5;   // SERIE
    ui::Label* Label_Complemento;
    ui::DBEdit* DBEdit21;  // NUMERO_COMPLEMENTO
    ui::DBCheckBox* DBCheckBox1;  // NOTA_MANUAL "Nota Impressa Manualmente"
    ui::DBEdit* DBEdit1;   // CODIGO_CLIENTE
    ui::SpeedButton* b_cliente;
    ui::DBText* DBText6;   // RAZAO_SOCIAL_CLIENTE
    ui::Label* Label_Propriedade;
    ui::DBEdit* DBEdit13;  // ID_PROPRIEDADE_RURAL
    ui::SpeedButton* SpeedButton1;
    ui::DBText* DBText2;   // DESCRICAO
    ui::Label* LabelPedido;
    ui::DBEdit* DBEditPedido;  // NUMERO_PEDIDO
    ui::SpeedButton* b_pedido;
    ui::DBText* DBTextPedido;  // EMISSAO_PEDIDO
    ui::DBEdit* DBEdit_ChaveAcessoNFe;
    ui::Panel* pnlAtividadeServico;
    ui::DBEdit* DBCodigoAtividade;  // CODIGO_ATIVIDADE_SERVICO
    ui::SpeedButton* B_pesqCodigoAtividade;
    ui::DBText* DBDescAtividade;    // DESCRICAO_COD_ATIVIDADE

    ui::PageControl* PageControl1;
    ui::TabSheet* TabSheet1;       // "Corpo da Nota"
    ui::TabSheet* TabSheetTrans;   // "Transportador/Volumes"
    ui::TabSheet* TabSheet2;       // "Itens"
    ui::TabSheet* TabTitulos;      // "Títulos"
    ui::TabSheet* TabSheet4;       // "Tributação"
    ui::TabSheet* TabSheet5;       // "Divergências"
    ui::TabSheet* TabDocumentos;   // "Documentos Referenciados"
    ui::TabSheet* TabContainer;    // "Container"

    // ---- "Corpo da Nota" ----
    ui::DBEdit* DBEdit22;  // CODIGO_INDICE
    ui::SpeedButton* b_moeda;
    ui::DBText* DBText_Indice;
    ui::DBDateEdit* DBDateEdit1;  // DATA_SAIDA
    ui::DBDateEdit* DBDateEdit2;  // DATA_EMISSAO
    ui::DBNumberEdit* txtValorProdutos;
    ui::DBNumberEdit* DBEdit8;   // VALOR_TOTAL
    ui::DBNumberEdit* DBEdit14;  // FRETE
    ui::DBNumberEdit* DBEdit15;  // VALOR_IPI
    ui::DBEdit* DBEdit20;        // ID_ESPECIE_COBRANCA
    ui::SpeedButton* b_especie;
    ui::DBText* DBText_Especie;
    ui::DBEdit* DBEdit16;        // CODIGO_CONDICAO_PAGAMENTO
    ui::SpeedButton* b_condicao;
    ui::DBText* DBText_Condicao;
    ui::DBMemo* DBMemo1;         // OBSERVACOES_CORPO
    ui::DBMemo* DBMemo2;         // OBSERVACOES_ADICIONAIS
    ui::Label* Label_Selo;
    ui::DBEdit* DBEdit19;        // SELO_FISCAL
    ui::DBNumberEdit* DBEdit18;  // ALIQUOTA_FRETE
    ui::DBNumberEdit* DBEdit24;  // DESPESAS_ACESSORIAS
    ui::DBNumberEdit* txtICMSST;
    ui::Label* Label_Desconto;
    ui::DBNumberEdit* edtDESCONTO_VALOR;
    ui::Panel* PainelCupomFiscal;
    ui::DBEdit* DBEdit_CodigoEcf;  // CODIGO_PDV
    ui::SpeedButton* b_ecf;
    ui::DBText* DBText_NomeEcf;    // NOME_PDV
    ui::DBEdit* DBEdit_NumeroCupom;  // NUMERO_CUPOM_FISCAL
    ui::SpeedButton* btnPesquisaCupom;  // the coupon search
    ui::DBDateEdit* DBDateEdit_Cupom;  // DATA_EMISSAO_CUPOM_FISCAL
    ui::Panel* PainelNotaReferencia;
    ui::DBEdit* DBEdit_NumeroReferencia;  // NUMERO_NOTA_REFERENCIADA
    ui::SpeedButton* b_nota_referencia;
    ui::DBText* DBText_EspecieReferencia;
    ui::DBText* DBText_SerieReferencia;
    ui::DBText* DBText_DataReferencia;

    // ---- "Transportador/Volumes" ----
    ui::DBEdit* DBEdit11;  // SEQUENCIAL_TRANSPORTADORA
    ui::SpeedButton* b_transportadora;
    ui::DBText* DBText_Transportadora;
    ui::DBEdit* DBEdit3;   // ESPECIE_VOLUMES
    ui::DBEdit* edtPesagem;  // ID_PESAGEM
    ui::SpeedButton* btnPesagem;
    ui::DBEdit* DBEdit12;  // PLACA_VEICULO
    ui::DBEdit* DBEdit23;  // UF_PLACA
    ui::DBNumberEdit* DBEdit7;   // QUANTIDADE_VOLUMES
    ui::DBNumberEdit* DBEdit9;   // PESO_LIQUIDO
    ui::DBNumberEdit* DBEdit10;  // PESO_BRUTO
    ui::Panel* pnlEmbarque;
    ui::DBEdit* DBEditporto;  // SEQUENCIAL_PORTO
    ui::SpeedButton* btnportoEmbarque;
    ui::DBText* DBTextEmbarque;  // DESC_PORTO
    ui::DBLookupComboBox* DBLookupComboBox2;  // TIPO_FRETE

    // ---- Child lists ----
    ui::DBGrid* DBGrid_Itens;
    ui::SpeedButton* b_add_item;
    ui::SpeedButton* b_modifica_item;
    ui::SpeedButton* b_exclui_item;
    ui::DBGrid* DBGrid_Titulos;
    ui::SpeedButton* B_Adiciona_Titulo;
    ui::SpeedButton* B_Modifica_Titulo;
    ui::SpeedButton* B_Exclui_Titulo;
    ui::DBGrid* DBGrid_Tributacao;
    ui::SpeedButton* B_Adiciona_Trib;
    ui::SpeedButton* B_Modifica_Trib;
    ui::SpeedButton* B_Exclui_Trib;
    ui::SpeedButton* b_ReprocessaTributacao;
    ui::DBGrid* DBGrid_Divergencias;
    ui::DBGrid* DBGrid_Documentos;
    ui::SpeedButton* B_Adiciona_Documento;
    ui::SpeedButton* B_Exclui_Documento;
    ui::DBGrid* DBGrid_Container;
    ui::SpeedButton* B_Adiciona_Container;
    ui::SpeedButton* B_Modifica_Container;
    ui::SpeedButton* B_Exclui_Container;
    ui::PopupMenu* PopupMenu3;  // titles
    ui::MenuItem* Adiciona2 = nullptr;
    ui::MenuItem* Modifica2 = nullptr;
    ui::MenuItem* Exclui2 = nullptr;
    ui::PopupMenu* PopupMenu4;  // tax lines
    ui::MenuItem* Adiciona3 = nullptr;
    ui::MenuItem* Modifica3 = nullptr;
    ui::MenuItem* Exclui3 = nullptr;
    ui::MenuItem* Reprocessar1 = nullptr;
    ui::PopupMenu* PopupMenu5;  // referenced documents
    ui::MenuItem* Adiciona4 = nullptr;
    ui::MenuItem* Exclui4 = nullptr;

    db::Query Q_Item_Servico;  // AutoEdit off
    db::DataSource DS_Item_Servico;
    db::UpdateSQL Upd_Item_Servico;
    db::Query Q_Titulo_Receber;
    db::DataSource DS_Titulo_Receber;
    db::Query Q_Tributacao;  // cached updates
    db::UpdateSQL UPD_Tributacao;
    db::DataSource DS_Tributacao;
    db::Query Q_Divergencia;
    db::DataSource DS_Divergencia;
    db::Query Q_Parametros;
    db::Query Q_ModalidadeFrete;
    db::DataSource DS_ModalidadeFrete;

    // ---- Operations ----
    // The category's rules: its panels, its tabs and, while typing, its operation in the row.
    void AplicaRegrasCategoria();
    // False: a closed note ("&Reabrir"), only reopening and exit act; True: an open note.
    void AtivaDesativaTela(bool Status);
    // The carrier, volume, weight and plate edits editable and the carrier button enabled.
    void habilita_campos_transportadora();
    // The category's notes are transmitted outside this system.
    bool NFeTrasmitidaForaSistema();
    // The category asks for the third party's service order (the "Container" tab).
    bool CategoriaInformaOSTerceiro(double Categoria);
    // The pop-up items of the child lists (items, titles, tax lines, documents) on or off.
    void HabilitaMenus(bool Habilita);
    // HabilitaControles on the form's tool bar, header and tabs.
    void HabilitaTela(bool Habilita);
    // A note born from one transfer: only its number, remarks and carrier fields take typing.
    bool SomenteTransferencia = false;
    void LiberaTransferencia();
    // What the item checks read of the note.
    ContextoItemNota ContextoItem();
    // What the host's numbering and checks read of this form.
    void AtualizaContexto();
    // The item commands (0 new, 1 change, 2 delete with the question) through the item form.
    void ComandoItem(int Comando);
    // After an item is stored or deleted, inside its transaction: the note's discount spread over
    // the items, the totals computed from the stored items and saved with the note (a refusal
    // takes the item's save back too), the tax lines (GerarTributacaoNota with Reprocesso), then
    // the items read again.
    void AposGravarItem(int Reprocesso = 1);
    // The database spreads the note's own discount lines over its items.
    void RateiaDesconto();
    // The note's totals from its stored items into the note row (not saved).
    void Calcula_Valores();
    // Leaving the accessory expenses: the discount spread and the totals follow.
    void DBEdit24Exit(QObject* Sender);
    // ---- Tax lines and closing (u_nota_avulsa_detalhe_fechamento.cpp) ----
    // The note's generated tax lines made again: always with electronic notes; otherwise when the
    // note has lines, or (Reprocesso 1) when it has none and the user agrees. The list is reread.
    void GerarTributacaoNota(int Reprocesso);
    // "Re&processar": the note saved, put back in edit, its tax lines generated again.
    void b_ReprocessaTributacaoClick(QObject* Sender);
    // "Fec&har" closes (validation, situation, electronic mark and freight spread in one
    // transaction), "&Reabrir" reopens.
    void b_conferir_notaClick(QObject* Sender);
    // Validates the note inside the caller's transaction: without divergences it takes 'G' (or
    // 'I') and is saved; with them it is saved open. True when it was closed.
    bool Verifica_Divergencias();
    // "Cance&la": after its question, closes the note first while the close button reads
    // "Fec&har", then cancels its electronic note in the database (stamped with the connected
    // user) and closes the form; all of it in one transaction (u_nota_avulsa_detalhe_cancelamento.cpp).
    void B_CancelaClick(QObject* Sender);
    // Saves the note and puts it back in edit.
    void Grava() override;
    // The save before a tab change or a child list's command: only a note with something to store
    // (NotaAvulsaAlterada) is saved, so that looking through a note writes nothing.
    void GravaAlterada();
    bool editando() const;

    // ---- Titles (u_nota_avulsa_detalhe_titulos.cpp) ----
    db::Query Q_Gera_Titulo;  // the database's generation of the note's titles
    // The category allows receivable titles (vObrigatorioTituloReceber other than 2).
    bool TitulosPermitidos() const;
    // Reopens the titles; their AfterOpen applies the client rule (a note with titles keeps its client).
    void AtualizaTitulosCliente();
    // Warns when the titles' sum and the note's total differ as formatted texts (2 decimals).
    void Total_Titulo();
    // Generates the note's titles through the database and reopens them.
    void GeraTitulos();
    // On closing: offers to generate the titles of a note with condition and species and none yet.
    void PerguntaGerarTitulo();
    void b_add_tituloClick(QObject* Sender);
    void b_modifica_tituloClick(QObject* Sender);
    // Deletes the selected title with its links in one transaction; a settled title is refused.
    void b_exclui_tituloClick(QObject* Sender);

    // ---- Referenced documents and containers (u_nota_avulsa_detalhe_referencias.cpp) ----
    db::Query Q_NotaSaidaDocumentos;
    db::DataSource DS_NotaSaidaDocumentos;
    db::Query Q_Container;  // cached updates through UPD_Container
    db::UpdateSQL UPD_Container;
    db::DataSource DS_Container;
    void AbreDocumentos();
    void AbreContainers();
    void bAdicionaDocumentosReferenciadosClick(QObject* Sender);
    void bExcluiDocumentosReferenciadosClick(QObject* Sender);
    void b_AddContainerClick(QObject* Sender);
    void b_ModificaContainerClick(QObject* Sender);
    void b_ExcluiContainerClick(QObject* Sender);
    // Leaving the referenced number: empty clears the reference's id and date (species and series
    // stay); otherwise the note of that number, species and series of the note's company is read.
    void DBEdtNotaRefExit(QObject* Sender);
    // Leaving the ECF code: the point of sale of the note's company, or a warning and the focus.
    void DBEdit_CodigoEcfExit(QObject* Sender);
    // The referenced-note lookup: electronic notes of the current company to the note client's CNPJ.
    void b_nota_referenciaClick(QObject* Sender);
    // The coupons and coupon notes of the point of sale from the coupon date on; Numero and IdNota 0
    // for any. Rows: "Espécie", "Num. Cupom", "Série", "Data Emissão", "Valor", "Id Nota".
    std::string SqlPesquisaCupom() const;
    // The coupon search from the button: the chosen note fills the reference and the coupon number.
    void btnPesquisaCupomClick(QObject* Sender);
    // Leaving the coupon number: one coupon of that number fills the reference, none or several
    // clear the number (several open the search).
    void DBEdit_NumeroCupomExit(QObject* Sender);

    // ---- Handlers ----
    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, ui::CloseAction& Action) override;
    void B_GravaClick(QObject* Sender) override;
    void B_NovoClick(QObject* Sender) override;
    void DBEdit17Exit(QObject* Sender);
    void DBEdit4Exit(QObject* Sender);  // species and series
    void DBEdit1Exit(QObject* Sender);
    void DBEdit13Exit(QObject* Sender);
    void DBEditPedidoExit(QObject* Sender);
    void DBEdit22Exit(QObject* Sender);
    void DBEdit16Exit(QObject* Sender);
    void DBEdit20Exit(QObject* Sender);
    void DBEdit11Exit(QObject* Sender);
    void DBEditportoExit(QObject* Sender);
    void DBCodigoAtividadeExit(QObject* Sender);
    void edtPesagemExit(QObject* Sender);
    void PageControl1Change(QObject* Sender);

private:
    // The titles', references' and containers' queries, grids and commands.
    void ligaTitulos();
    void ligaReferencias();
    void criaCabecalho();
    void criaCorpo();
    void criaTransporte();
    void criaListas();
    void abreListas();
    // The category edit and button only while the note has no items; item changes only with items.
    void regraCategoriaItens();
    // The lookup of a field: the edit focused, the dialog opened, the choice written and the
    // edit's exit run. Palavra: the dialog's word search.
    void pesquisa(ui::DBEdit* Edit, const char* Campo, const std::string& Sql, int Coluna, bool Palavra,
                  bool Pesquisa2 = false, const std::vector<std::pair<std::string, db::Value>>& Parametros = {});
    // Number, species, series and key edits locked while the system numbers the note.
    void travaNumeracao(bool Trava);
    void mostraCancela();
    // Saves the note through the host (numbering under the lock, checks, one transaction); a
    // refusal focuses its field first.
    void gravaNota();
    // Focuses the control of a refused save's field, on its tab.
    void focaCampo(const std::string& Campo, const std::string& Aba);
    // Shows a tab without running the change of tab.
    void mostraAba(ui::TabSheet* Aba);
    db::Query& nota() const;
    std::string numeroReferenciaAoEntrar_;  // the referenced number when its edit was entered
    void fechaNota();
    void reabreNota();
    // The closing's steps inside the caller's unit: validation, situation, mark and freight spread.
    // True when the note was closed without divergences.
    bool passosFechamento();
    // Runs Passo as one transaction; when it fails the note's row in memory is put back as stored
    // and the error raised again. The divergences are reread either way.
    void emUnidadeNota(const char* Ponto, const std::function<void()>& Passo);
    void reabreLista(db::Query& Lista);
    // The tax-line list's events, its update statements and its commands through the tax dialog.
    void criaTributacao();
    TF_Nota_Avulsa* lista_;
    bool trocandoAba_ = false;
};

extern QPointer<TF_Nota_Avulsa_Detalhe> F_Nota_Avulsa_Detalhe;

} // namespace orbek
