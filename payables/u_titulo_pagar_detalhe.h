#pragma once
// TF_Titulo_Pagar_Detalhe ("Título Pagar Detalhe"): the record screen of one payable title. It has
// no title query of its own: it edits the current row of the payable list's Q_TituloPagar
// (MainTable), its header and document controls bound to the list's DS_TituloPagar. The list
// creates it once (owned by the list, into F_Titulo_Pagar_Detalhe) and opens it with NovoRegistro,
// AlteraRegistro or ShowModal (view only); other screens open it through a list of their own
// (docs/payables-detalhe.md). Every showing recomputes the enabling from the row, the
// configuration and the opener's flags; closing enables everything again.
//
// The values and field rules live in titulo_pagar_valores.h, the payment instructions' rules in
// titulo_pagar_modalidade_regras.h, the cost split's in titulo_pagar_custo.h (its tab in
// u_titulo_pagar_detalhe_custo.cpp, the occurrences' in u_titulo_pagar_detalhe_ocorrencia.cpp); the
// tabs of attachments, settlement summary, incoming notes, advances and conversions are hooks until
// they are built (docs/hooks.md).
#include "forms/c_detail_grid2.h"
#include "frame/u_orbek_anexos.h"
#include "platform/db/db.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"

#include <memory>
#include <optional>
#include <string>

class QVBoxLayout;

namespace orbek {

namespace report {
class Document;
}

// Where the printed settlement history puts its settled lines (mm from the summary's top): a
// foreign line hidden on screen leaves it out and moves "Em Aberto" up; else a hidden national line
// is left out and the foreign line moves up. The label of the line kept takes the screen's text.
struct PosicoesResumoHistorico {
    bool Nacional = true, Estrangeira = true;
    double TopoNacional = 17.727, TopoEstrangeira = 21.96, TopoAberto = 26.194;
    bool RotuloNacionalDaTela = false, RotuloEstrangeiraDaTela = false;
};
PosicoesResumoHistorico ResumoHistoricoImpresso(bool NacionalVisivel, bool EstrangeiraVisivel);

class TF_Titulo_Pagar;
class TF_Titulo_Pagar_Detalhe_Anexos;

class TF_Titulo_Pagar_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe(QWidget* Owner = nullptr);
    ~TF_Titulo_Pagar_Detalhe() override;

    // ---- Screen state ----
    bool AtivaOuDesativa = true;           // set by the opener: false for a view-only opening
    bool v_nota_entrada_fechado = false;   // the title's incoming note is closed: read-only
    bool altera_distribuicao = false;      // the user may change the cost split of approved titles
    int plano_contas_unificado = 0;
    int gerou_parcela = 0;
    int oldOrigem = -1;                    // origin position when the group got the focus
    std::string sql_baixa;                 // Q_Baixa's unfiltered text
    bool nao_gravou = false;               // the user declined to save at closing
    bool AdiantamentoFornecedorDetalhe = false;
    std::string numero;                    // search word given to the list after instalments

    // ---- Header ----
    ui::Panel* Panel1;
    ui::DBRadioGroup* RG_Origem;  // origin: M, T, A, D, P, (C), O, L
    ui::DBText* DBText_Chave;
    ui::DBEdit* DBEdit13;         // local company
    ui::SpeedButton* B_Local;
    ui::DBText* DBText_Local;
    ui::DBEdit* DBEdit20;         // company
    ui::SpeedButton* b_Empresa;
    ui::DBText* DBText_Empresa;
    ui::DBEdit* DBEdit15;         // species
    ui::SpeedButton* B_Especie;
    ui::DBText* DBText_Especie;
    ui::DBEdit* DBEdit1;          // title number
    ui::DBEdit* DBEdit2;          // supplier
    ui::SpeedButton* b_Fornecedor;
    ui::DBText* DBText_Fornecedor;
    ui::DBText* DBText_CNPJ;
    ui::Label* Label_Contrato;
    ui::DBEdit* DBEdit18;         // contract
    ui::SpeedButton* B_Contrato;
    ui::Label* Label_Documento;
    ui::DBEdit* dbdtDocumento;    // enrolment document
    ui::SpeedButton* b_Matricula;
    ui::Label* Label32;           // "Emissão" / "Movimento"
    ui::DBDateEdit* DBDateEdit1;  // emission date
    ui::DBDateEdit* DBDateEdit2;  // original due date
    ui::DBDateEdit* DBDateEdit3;  // due date
    ui::DBNumberEdit* DBEdit7;    // value
    ui::DBEdit* DBEdit4;          // currency index
    ui::SpeedButton* b_indice;
    ui::DBText* DBText_Indice;
    ui::Label* Label_CotacaoDia;
    ui::DBText* DBText_CotacaoDia;

    // ---- Pages ----
    ui::PageControl* PageControl1;
    ui::TabSheet* TabSheet1;  // "Documento"
    ui::DBNumberEdit* RedivaDBCalcEdit4;  // discount
    ui::DBComboBox* DBComboBox1;          // "%" / "$"
    ui::DBDateEdit* DBDateEdit4;          // discount limit date
    ui::DBNumberEdit* DBEdit16;           // daily discount
    ui::DBNumberEdit* dbMultaPerc;        // fine %
    ui::DBNumberEdit* DBEdit8;            // fine amount
    ui::DBNumberEdit* dbMoraPerc;         // late-interest %
    ui::DBNumberEdit* DBEdit9;            // daily late interest
    ui::DBNumberEdit* DBEdit12;           // fixed interest
    ui::DBNumberEdit* DBEdit14;           // expenses
    ui::DBText* DBText_Abatimento;
    ui::DBNumberEdit* dbEdtTaxaBoleto;
    ui::DBEdit* DBEdit10;                 // bearer bank
    ui::SpeedButton* b_Banco;
    ui::DBText* DBText_Banco;
    ui::DBEdit* DBEdit11;                 // bank's title number
    ui::DBText* DBText_ValorLiquido;
    ui::DBText* DBText_ValorAtualizado;
    ui::GroupBox* Panel_FechamentoCambio;  // "Fechamento Câmbio"
    ui::DBDateEdit* DBDateEdit5;
    ui::DBNumberEdit* DBEdit19;
    ui::GroupBox* GroupBox_Usuarios;       // "Usuários"
    ui::Panel* Panel_Moeda;                // currency panel
    ui::Label* Label_MoedaNacional;
    ui::Label* Label_MoedaEstrangeira;
    ui::Label* Label_Liquidado1;
    ui::Label* Label_Liquidado2;
    ui::Label* Label_ValorAberto;
    ui::TabSheet* TabSheet_Observacao;     // "Observação"
    ui::DBMemo* DBMemo1;
    ui::TabSheet* TabSheet_ObservacaoPagFor;  // "Observação Pagamento Eletrônico"
    ui::DBMemo* DBMemo2;
    ui::TabSheet* TabSheet_Custo;          // "Distribuição Financeira"
    ui::SpeedButton* B_AdicionaCusto;      // "A&diciona"
    ui::SpeedButton* B_ModificaCusto;      // "M&odifica"
    ui::SpeedButton* B_ExcluiCusto;        // "E&xclui"
    ui::Panel* Panel_TabelaDistribuicao;
    ui::TabSheet* TabSheet_Modalidade;     // "Modalidade Pagamento"
    ui::SpeedButton* SpeedButton1;         // instruction: add
    ui::SpeedButton* SpeedButton2;         // instruction: "&Modifica"
    ui::SpeedButton* SpeedButton3;         // instruction: delete
    ui::DBGrid* DBGrid3;                   // the title's instructions
    ui::Label* Label_ValorCarteira;        // "Valor Carteira"
    ui::PopupMenu* PopupMenu_Modalidade;   // add, modify, delete
    ui::TabSheet* TabSheet_Ocorrencia;     // "Ocorrências"
    ui::SpeedButton* B_AdicionaOcorrencia;
    ui::SpeedButton* B_ExcluiOcorrencia;
    ui::TabSheet* TabSheet_Anexos;         // "Anexos"
    ui::DBGrid* Grid_Anexos;
    ui::TabSheet* TabSheet_Favorecido;     // "Favorecido"
    ui::DBEdit* edtFavorecido;             // CODIGO_FAVORECIDO
    ui::SpeedButton* btnFavorecido;
    ui::DBText* txtFavorecido;
    ui::Label* lblCNPJ;                    // "CNPJ" / "CPF"
    ui::DBText* txtCNPJ;
    ui::DBText* txtBanco;
    ui::DBText* txtAgencia;
    ui::DBText* txtConta;
    ui::TabSheet* TabSheet6;               // "Nota Entrada" / "Compensação"
    ui::TabSheet* TabSheet_Baixa;          // "Histórico Pagamento"
    ui::DBGrid* Grid_Baixa;
    ui::SpeedButton* B_Imprime;            // "Im&prime"
    ui::TabSheet* TabSheet_PagFor;         // "Histórico Cancelamento PagFor"
    ui::DBGrid* Grid_PagFor;
    ui::TabSheet* TabSheet_Aprovacao;      // "Histórico Aprovação"
    ui::DBGrid* Grid_Aprovacao;
    ui::TabSheet* TabSheet_Conversao;      // "Conversão"
    ui::TabSheet* TabSheet_Adiantamento;   // "Títulos de Adiantamento"
    ui::SpeedButton* b_parcela;            // "G&erar Parcelas"

    // ---- Cost split tab (u_titulo_pagar_detalhe_custo.cpp) ----
    ui::Label* Label_ValorTitulo;          // "Valor Título"
    ui::Label* Label_Distribuido;          // "Distribuído"
    ui::Label* Label_ADistribuir;          // "A Distribuir"
    ui::DBGrid* DBGrid_Custo;
    ui::PopupMenu* PopupMenu_Custo;        // "&Adiciona", "&Modifica", "&Exclui"
    ui::Edit* Edit2;                       // distribution table id
    ui::SpeedButton* SpeedButton4;         // its look-up
    ui::SpeedButton* SpeedButton5;         // apply the table
    ui::Label* Label44;                    // the table's description
    // ---- Occurrences tab (u_titulo_pagar_detalhe_ocorrencia.cpp) ----
    ui::DBGrid* DBGrid4;
    ui::PopupMenu* PopupMenu_Ocorrencia;
    ui::MenuItem* Adiciona2;
    ui::MenuItem* Exclui2;

    // ---- Attachments tab (u_titulo_pagar_detalhe_anexos.cpp) ----
    ui::SpeedButton* B_AdicionaAnexos;     // "&Adiciona"
    ui::SpeedButton* B_ModificaAnexos;     // "&Modifica"
    ui::SpeedButton* B_ExcluiAnexos;       // "E&xclui"
    ui::PopupMenu* PopupMenu_Anexos;
    ui::SpeedButton* B_AnexosNotaEntrada;  // " &Anexos" of the tab "Nota Entrada"
    db::Query Q_TituloPagarAnexos;         // cached updates; parameter SEQUENCIAL_TITULO_PAGAR
    db::UpdateSQL Upd_TituloPagarAnexos;
    db::DataSource DS_TituloPagarAnexos;
    // Copies of the attachments opened from this screen; removed when the screen closes.
    TPastaAnexos PastaAnexos{"anexos-titulo-pagar-"};
    void AbreAnexos();
    virtual void tabAnexosShow(QObject* Sender);
    virtual void B_AdicionaAnexosClick(QObject* Sender);
    virtual void B_ModificaAnexosClick(QObject* Sender);
    virtual void B_ExcluiAnexosClick(QObject* Sender);
    virtual void cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(QObject* Sender);
    virtual void B_AnexosNotaEntradaClick(QObject* Sender);
    virtual void Q_TituloPagarAnexosBeforePost(db::DataSet& DataSet);
    void Q_TituloPagarAnexosAfterOpen();

    // ---- Settlement tab: summary, currency panels, print (u_titulo_pagar_detalhe_historico.cpp) ----
    ui::Panel* pLegenda;
    ui::Panel* pMoedaNacional;
    ui::Panel* pCotacao;
    ui::Panel* pMoedaEstrangeira;
    ui::Label* LbNacional;
    ui::Label* LbEstrangeira1;
    ui::Label* LbEstrangeira2;
    ui::Label* VALOR_TITULO_N;
    ui::Label* VALOR_ATUALIZADO_N;
    ui::Label* VALOR_LIQUIDADO_N;
    ui::Label* VALOR_LIQUIDADO1_E;
    ui::Label* VALOR_LIQUIDADO2_E;
    ui::Label* VALOR_ABERTO_N;
    ui::Label* VALOR_CAMBIO_C;
    ui::Label* COTACAO_HOJE_C;
    ui::Label* CIFRA_E;
    ui::Label* VALOR_TOTAL_E;
    ui::Label* VALOR_ATUALIZADO_DOLAR_E;
    ui::Label* VALOR_LIQUIDO_DOLAR_E;
    ui::TabSheet* TabSheet_HistoricoCancelamento;  // "Hist. Cancelamento Baixa"
    ui::DBGrid* Grid_HistoricoCancelamento;
    db::Query Q_Resumo;                 // sequencial, moeda_internacional1, moeda_internacional2
    db::Query Q_HistoricoCancelamento;  // sequencial
    db::DataSource DS_HistoricoCancelamento;
    void AbreResumo();
    void MostraValoresPaineis();
    // The settlement history as printed ("Im&prime").
    std::shared_ptr<report::Document> GeraHistoricoPagamento();
    virtual void b_imprimirClick(QObject* Sender);

    // ---- Notes, advances and conversion tabs (u_titulo_pagar_detalhe_notas.cpp) ----
    ui::SpeedButton* SpeedButton6;          // "&Vencimentos"
    ui::DBGrid* DBGrid_NotaEntrada;
    ui::Label* Label_ValorAdiantamento;     // "Valor Título"
    ui::Label* Label_Compensado;
    ui::Label* Label_Ressarcido;
    ui::Label* Label_Saldo;
    ui::GroupBox* GroupBox_TipoBaixa;       // "Tipo Baixa"
    ui::DBGrid* DBGrid_TipoBaixa;
    ui::DBGrid* DBGrid_TitulosAdiantamento;
    ui::Label* Label_TotalPago;
    ui::Label* Label_Conversao;             // conversion, date and value of the current row
    ui::DBGrid* dbg_Origem;
    ui::DBGrid* dbg_Destino;
    db::DataSource DS_NotaEntrada;
    db::Query Q_TipoBaixa;                  // CHAVE: settlements made with this advance
    db::DataSource DS_TipoBaixa;
    db::Query Q_TitulosAdiantamento;        // sequencial_titulo_pagar: advances that paid this title
    db::DataSource DS_TitulosAdiantamento;
    db::Query Q_Conversao;                  // sequencial: conversions that made this title
    db::Query Q_ConversaoOrigem;            // SEQUENCIAL_CONVERSAO
    db::Query Q_ConversaoDestino;           // SEQUENCIAL_CONVERSAO
    db::DataSource DS_ConversaoOrigem;
    db::DataSource DS_ConversaoDestino;
    void AbreNotasAdiantamentos();
    void AbreConversaoDetalhes();
    virtual void Q_TotalAfterOpen(db::DataSet& DataSet);
    virtual void SpeedButton6Click(QObject* Sender);

    // ---- Datasets ----
    db::Query Q_Baixa;               // settlement history (parameters sequencial, HOJE)
    db::DataSource DS_Baixa;
    db::Query Q_HistoricoPagFor;     // cancelled electronic payments
    db::DataSource DS_HistoricoPagFor;
    db::Query Q_Parametros;          // approval levels of the company
    db::Query Q_HistoricoAprovacao;  // creation and approval rows
    db::DataSource DS_HistoricoAprovacao;
    db::Query Q_ConfigOrbek;         // currency symbols and foreign payment currencies
    db::Query Q_Cotacao;             // VALOR_CAMBIO, COTACAO_HOJE
    db::Query Q_ValorAtualizado;
    db::Query Q_NotaEntrada;         // the title's incoming notes (parameter SEQUENCIAL_TITULO_PAGAR)
    db::Query Q_Total;               // the advance's balance (parameter Chave)
    db::Query Q_Custo_Titulo_Pagar;  // cost split (cached updates; parameter SEQUENCIAL_TITULO_PAGAR)
    db::UpdateSQL Upd_Custo_Titulo_Pagar;
    db::DataSource DS_Custo_Titulo_Pagar;
    db::Query Q_Total_Custo;         // VALOR_DISTRIBUIDO, A_DISTRIBUIR of the stored rows
    db::DataSource DS_Total_Custo;
    db::Query Q_HistoricoOcorrencia; // occurrences (cached updates; parameter sequencial_titulo_pagar)
    db::UpdateSQL Upd_HistoricoOcorrencia;
    db::DataSource DS_HistoricoOcorrencia;
    db::Query Q_Titulo_Modalidade;   // payment instructions (cached updates)
    db::UpdateSQL Upd_Titulo_Modalidade;
    db::DataSource DS_Titulo_Modalidade;
    db::Query Q_Total_Modalidade;    // VALOR_TOTAL, VALOR_MODALIDADE_BAIXADA
    db::Query Q_Aux;                 // the configuration's document mask (parameter TIPO_ENTIDADE)
    double ValorCarteira = 0;        // wallet value as last computed (shown above the grid)
    // The computed wallet value when it differs from the row's: written into the row by the
    // title's save, not by showing it.
    std::optional<double> carteiraAGravar_;
    void levaValorCarteira();

    // ---- Entry points (the record base form's) ----
    using TF_DetailGrid2::AlteraRegistro;
    using TF_DetailGrid2::NovoRegistro;

    // ---- Methods other screens call ----
    void Calcula_Valor_Liquido();
    double CalculaValorLiquidoTitulo();
    double ValorPagoSemModalidade();
    std::string CifraMoeda(const db::Value& Indice);
    double CotacaoIndice(const db::Value& Indice);
    void VerificaEmpresaPermitida(double Empresa, QWidget* Controle);
    void SugereLocalCobranca();
    void VerificaFechamentoCambio();
    void AtivaDesativaControle();
    // The save in place: the title's row and the unlinking of its notes in one unit (a savepoint
    // inside the goods return's transaction, else a transaction of its own).
    void Gravar(db::Query& Titulo);
    // The base form's save (one transaction), the notes' unlinking included.
    void Grava() override;
    // Saves the title before instalments are generated from it: in place in return mode (the goods
    // return keeps its transaction open), else by the base form's save.
    void GravaAntesDeParcelas();
    void desabilita_origem_avulso();
    void habilita_origem_previsao();
    void HabilitaDataEmissao();
    void MostraPaineisMoeda(bool Estrangeira);
    void Verifica_Rateio();
    void GeraCustoTituloPagar();
    // Cost split: rows and totals reopened for the title; the totals alone.
    void AbreCusto();
    void AbreTotalCusto();
    // The distribution rights (0 add, 1 modify, 2 delete): 1, or the message and a silent abort.
    int VerificaPermissaoDistribuicao(int Tipo);
    // The title as the database now has it, without writing it back; the header locked.
    void RecarregaTituloOcorrencia();
    void AbreOcorrencias();
    // Payment instructions: (re)opens Q_Titulo_Modalidade and Q_Total_Modalidade.
    void AbreModalidades();
    double ArredondaValor(double Valor) const;
    // The payee check of the current instruction row.
    void ValidaFavorecido();

    // ---- Handlers ----
    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, ui::CloseAction& Action) override;
    virtual void FormDestroy(QObject* Sender);
    virtual void PageControl1Change(QObject* Sender);
    virtual void RG_OrigemClick(QObject* Sender);
    virtual void RG_OrigemChange(QObject* Sender);
    virtual void RG_OrigemEnter(QObject* Sender);
    virtual void RG_OrigemExit(QObject* Sender);
    virtual void b_EmpresaClick(QObject* Sender);
    virtual void B_LocalClick(QObject* Sender);
    virtual void B_EspecieClick(QObject* Sender);
    virtual void b_FornecedorClick(QObject* Sender);
    virtual void b_BancoClick(QObject* Sender);
    virtual void b_indiceClick(QObject* Sender);
    virtual void B_ContratoClick(QObject* Sender);
    virtual void b_MatriculaClick(QObject* Sender);
    virtual void DBEdit20Exit(QObject* Sender);
    virtual void DBEdit13Exit(QObject* Sender);
    virtual void DBEdit15Exit(QObject* Sender);
    virtual void DBEdit2Exit(QObject* Sender);
    virtual void DBEdit10Exit(QObject* Sender);
    virtual void DBEdit4Exit(QObject* Sender);
    virtual void DBEdit1Exit(QObject* Sender);
    virtual void DBEdit18Exit(QObject* Sender);
    virtual void DBDateEdit2Exit(QObject* Sender);
    virtual void DBDateEdit3Exit(QObject* Sender);
    virtual void dbMultaPercExit(QObject* Sender);
    virtual void dbMoraPercExit(QObject* Sender);
    virtual void DBEdit12Exit(QObject* Sender);
    virtual void DBEdit9Exit(QObject* Sender);
    virtual void DBEdit16Exit(QObject* Sender);
    virtual void RedivaDBCalcEdit4Exit(QObject* Sender);
    virtual void DBEdit8Exit(QObject* Sender);
    virtual void DBEdit7Exit(QObject* Sender);
    virtual void dbEdtTaxaBoletoExit(QObject* Sender);
    virtual void DBComboBox1Exit(QObject* Sender);
    virtual void Q_BaixaAfterOpen(db::DataSet& DataSet);
    virtual void b_parcelaClick(QObject* Sender);
    virtual void Q_Titulo_ModalidadeAfterOpen(db::DataSet& DataSet);
    virtual void Q_Titulo_ModalidadeAfterInsert(db::DataSet& DataSet);
    virtual void Q_Titulo_ModalidadeBeforePost(db::DataSet& DataSet);
    virtual void SpeedButton1Click(QObject* Sender);
    virtual void SpeedButton2Click(QObject* Sender);
    virtual void SpeedButton3Click(QObject* Sender);
    virtual void DBGrid3DblClick(QObject* Sender);
    virtual void edtFavorecidoExit(QObject* Sender);
    virtual void btnFavorecidoClick(QObject* Sender);
    virtual void b_adicionaClick(QObject* Sender);
    virtual void b_modificaClick(QObject* Sender);
    virtual void b_excluiClick(QObject* Sender);
    virtual void Q_Custo_Titulo_PagarAfterInsert(db::DataSet& DataSet);
    virtual void Q_Custo_Titulo_PagarBeforePost(db::DataSet& DataSet);
    virtual void Q_Custo_Titulo_PagarAfterPost(db::DataSet& DataSet);
    virtual void Q_Custo_Titulo_PagarBeforeDelete(db::DataSet& DataSet);
    virtual void Q_Total_CustoAfterOpen(db::DataSet& DataSet);
    virtual void SpeedButton4Click(QObject* Sender);
    virtual void Edit2Exit(QObject* Sender);
    virtual void SpeedButton5Click(QObject* Sender);
    virtual void b_add_ocorrenciaClick(QObject* Sender);
    virtual void b_del_ocorrenciaClick(QObject* Sender);
    virtual void Q_HistoricoOcorrenciaAfterInsert(db::DataSet& DataSet);
    virtual void Q_HistoricoOcorrenciaBeforePost(db::DataSet& DataSet);
    virtual void Q_HistoricoOcorrenciaBeforeDelete(db::DataSet& DataSet);
    virtual void DBGrid4CellClick(QObject* Sender);
    void B_NovoClick(QObject* Sender) override;
    void B_GravaClick(QObject* Sender) override;

    // The list that owns the screen (null when created without one).
    TF_Titulo_Pagar* Lista() const;
    // The notes of the title are to be unlinked by the next save (the user confirmed).
    bool DesvinculaNotasPendente() const { return desvinculaNotas_; }

private:
    void criaCabecalho();
    void criaPaginas();
    void ligaEventos();
    void ligaTitulo();
    bool emEdicao() const;
    bool modoDevolucao() const;
    db::Query& titulo() const;
    void replicacaoEmpresa();
    void pintaEstado();
    void habilitaTudo();
    void abreConsultasAbas();
    void escolhaPainelMoeda();
    void aplicaItensOrigem();
    void lookupEmpresa(ui::DBEdit* Edit);
    void executaDesvinculo();
    void criaAbaModalidade();
    void criaAbaFavorecido();
    void ligaAbaModalidade();
    void mascaraFavorecido(const std::string& TipoPessoa);
    // The instruction dialog shown on the current row; a row left in insert or edit is cancelled.
    void mostraDialogoModalidade(bool Novo);
    // "G&erar Parcelas" after its value check (u_gerar_parcelas_contas_pagar.cpp).
    void geraParcelas();
    void criaAbaCusto();
    void ligaAbaCusto();
    void criaPaineisBaixa(QVBoxLayout* Layout);
    void ligaAbaHistorico();
    void criaAbasNotas();
    void ligaAbasNotas();
    void criaAbaAnexos();
    void ligaAbaAnexos();
    TF_Titulo_Pagar_Detalhe_Anexos* dialogoAnexos();
    // The attachment dialog on a new or the current row (a title being inserted is saved first).
    void mostraDialogoAnexo(bool Novo);
    void criaAbaOcorrencia();
    void ligaAbaOcorrencia();
    // The title saved in place (return mode: inside the caller's transaction) and put back in edit.
    void gravaNoLugar();
    bool desvinculaNotas_ = false;
    bool gravou_ = false;  // the closing's question saved the title
    bool utilizaAcademico_ = false;
    double alteraTituloPagar_ = 0;
};

extern ui::FormRef<TF_Titulo_Pagar_Detalhe> F_Titulo_Pagar_Detalhe;

// The refusal of the tabs and buttons that later work builds: "<what> ainda não está disponível
// nesta versão.".
[[noreturn]] void RecusaIndisponivelDetalhe(const std::string& Funcao);

} // namespace orbek
