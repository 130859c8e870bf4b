#pragma once
// TF_NotaEntradaDetalhe ("Detalhes da Nota Fiscal de Entrada"): the record screen of one incoming
// note. It owns no note query: its header controls are bound to the incoming-note list's
// DS_MainTable and it edits the list's current row, whose before-post rules run on every save.
// "Serviço" notes carry free-text material items, "Automática" notes cattle-species items and
// their settlements. The screen opens by the configuration and the company's parameters, keeps
// its own numbering, checks duplicates, commitments and natures of operation, locks settled,
// internal and cancelled notes, recalculates the totals and runs the tax generation; the note,
// its number and its generated taxes are saved in one transaction.
//
// The rules live in nota_entrada_regras.h; the payables, settlements and promissory notes of the
// note in nota_entrada_vencimentos.h and nota_entrada_promissoria.h, their commands in
// u_nota_entrada_detalhe_vencimentos.cpp; the item dialogs in u_nota_entrada_itens.h and the tax
// dialogs in u_nota_entrada_tributacao.h.
#include "forms/c_detail_grid5.h"
#include "payables/nota_entrada_regras.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"

#include <QPointer>

#include <string>

namespace orbek {

class TF_NotaEntradaDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_NotaEntradaDetalhe(QWidget* Owner = nullptr);
    ~TF_NotaEntradaDetalhe() override;

    // ---- Screen state ----
    std::string serie_inicial, especie_inicial;
    double nota_inicial = 0;
    int utiliza_nfe = 0;
    int tipo_ambiente = 0;
    bool servico_impressa = false;
    std::string compra_ref;
    bool novo_acerto = false;
    double encerrado = 0;           // the note's settlement is closed (1)
    double controla_numeracao = 0;  // CONTROLA_NUMERACAO_NOTA of the company
    double codigo_pais = 0;         // the company's country code
    int integracao_zuva = 0;
    // The number in the note was given by the system: it is drawn again inside the save.
    bool numero_automatico = false;

    // ---- Header ----
    ui::Label* Label_Empresa;
    ui::Panel* Panel_AcertoPJ;
    ui::DBCheckBox* CB_AcertoPessoaJuridica;
    ui::DBEdit* DBEdit_Especie;
    ui::DBEdit* DBEdit_Serie;
    ui::DBEdit* DBEdit_Nota;
    ui::DBEdit* DBEdit_Documento;
    ui::Label* Label_a;
    ui::DBEdit* DBEdit_Complemento;
    ui::DBEdit* DBEdit_Fornecedor;
    ui::SpeedButton* B_Fornecedor;
    ui::DBText* DBText_Fornecedor;
    ui::DBEdit* DBEdit_Propriedade;
    ui::SpeedButton* B_Propriedade;
    ui::DBText* DBText_Propriedade;

    ui::PageControl* PageControl1;
    ui::TabSheet* TS_Corpo;
    ui::TabSheet* TS_Itens;
    ui::TabSheet* TS_ItensEspecie;
    ui::TabSheet* TS_Tributacao;
    ui::TabSheet* TS_OutrasTributacoes;
    ui::TabSheet* TS_Acerto;

    // ---- Body ----
    ui::DBEdit* DBEdit_Categoria;
    ui::SpeedButton* B_Categoria;
    ui::DBText* DBText_Categoria;
    ui::DBDateEdit* DBDateEdit_Emissao;
    ui::DBDateEdit* DBDateEdit_Entrada;
    ui::DBNumberEdit* DBEdit_TotalProdutos;
    ui::DBNumberEdit* DBEdit_Descontos;
    ui::DBNumberEdit* DBEdit_Frete;
    ui::DBNumberEdit* DBEdit_Despesas;
    ui::DBNumberEdit* DBEdit_ValorIpi;
    ui::DBNumberEdit* DBEdit_ValorTotal;
    ui::Label* Label_Empenho;
    ui::DBEdit* DBEdit_Empenho;
    ui::SpeedButton* B_Empenho;
    ui::DBText* DBText_Empenho;
    ui::Label* Label_ObjetoCusto;
    ui::DBEdit* DBEdit_ObjetoCusto;
    ui::SpeedButton* B_ObjetoCusto;
    ui::DBText* DBText_ObjetoCusto;
    ui::DBEdit* DBEdit_Transportadora;
    ui::SpeedButton* B_Transportadora;
    ui::DBText* DBText_Transportadora;
    ui::DBEdit* DBEdit_EspecieVolumes;
    ui::DBNumberEdit* DBEdit_PesoBruto;
    ui::DBNumberEdit* DBEdit_PesoLiquido;
    ui::DBEdit* DBEdit_Placa;
    ui::DBEdit* DBEdit_UFPlaca;
    ui::DBEdit* DBEdit_OrdemCompra;
    ui::SpeedButton* B_OrdemCompra;
    ui::DBText* DBText_OrdemCompra;
    ui::DBEdit* DBEdit_Moeda;
    ui::SpeedButton* B_Moeda;
    ui::DBText* DBText_Moeda;
    ui::DBRadioGroup* RG_TipoFrete;
    ui::DBCheckBox* CB_ImprimeBaseIcms;
    ui::DBCheckBox* CB_Complementar;
    ui::CheckBox* CB_Devolucao;
    ui::CheckBox* CB_Condenacao;
    ui::GroupBox* GB_Zuva;
    ui::DBEdit* DBEdit_Lote;
    ui::DBEdit* DBEdit_CondicaoPagamento;
    ui::SpeedButton* B_CondicaoPagamento;
    ui::DBText* DBText_CondicaoPagamento;
    ui::GroupBox* GB_Vencimentos;
    ui::DBGrid* DBGrid_Titulos;
    ui::SpeedButton* B_Promissoria;
    ui::SpeedButton* B_PromissoriaImprime;
    ui::Label* Label_ObsCorpo;
    ui::Memo* Memo_Observacoes;
    ui::Label* Label_ObsAdicionais;
    ui::DBMemo* DBMemo_ObservacoesAdicionais;

    // ---- Items ----
    ui::DBGrid* DBGrid_Itens;
    ui::SpeedButton* B_IncluiItem;
    ui::SpeedButton* B_ModificaItem;
    ui::SpeedButton* B_ExcluiItem;
    ui::DBGrid* DBGrid_ItensEspecie;
    ui::SpeedButton* B_IncluiEspecie;
    ui::SpeedButton* B_ModificaEspecie;
    ui::SpeedButton* B_ExcluiEspecie;

    // ---- Taxes ----
    ui::ComboBox* CB_Natureza;
    ui::SpeedButton* B_Natureza;
    ui::Label* Label_NomeNatureza;
    ui::DBGrid* DBGrid_Tributacao;
    ui::SpeedButton* B_AdicionaTributacao;
    ui::SpeedButton* B_ModificaTributacao;
    ui::SpeedButton* B_ExcluiTributacao;
    ui::SpeedButton* B_Executa;
    ui::DBGrid* DBGrid_OutraTributacao;
    ui::SpeedButton* B_AdicionaOutra;
    ui::SpeedButton* B_ModificaOutra;
    ui::SpeedButton* B_ExcluiOutra;
    ui::SpeedButton* B_ImpostosPais;
    ui::DBGrid* DBGrid_Acerto;
    // The pop-up menus of the six lists: each entry clicks its button beside the list and is
    // enabled exactly while that button is.
    ui::PopupMenu* PopupMenu_Titulos;
    ui::PopupMenu* PopupMenu_Itens;
    ui::PopupMenu* PopupMenu_ItensEspecie;
    ui::PopupMenu* PopupMenu_Tributacao;
    ui::PopupMenu* PopupMenu_OutraTributacao;
    ui::PopupMenu* PopupMenu_Acerto;

    // ---- Lists ----
    db::Query Q_ItemNota;
    db::DataSource DS_ItemNota;
    db::Query Q_ItemEspecieNota;
    db::DataSource DS_ItemEspecieNota;
    db::Query Q_Tributacao;
    db::DataSource DS_Tributacao;
    db::Query Q_Outra_Tributacao;
    db::DataSource DS_Outra_Tributacao;
    db::Query Q_Titulo_Pagar;
    db::DataSource DS_Titulo_Pagar;
    db::Query Q_Acerto;
    db::DataSource DS_Acerto;

    // ---- Payables, settlements and promissory notes ----
    ui::SpeedButton* B_IncluiVencimento;    // "Inclui Vencimento"
    ui::SpeedButton* B_ModificaVencimento;  // "Modifica Vencimento" (also the grid's double click)
    ui::SpeedButton* B_ExcluiVencimento;    // "Exclui Vencimento"
    ui::SpeedButton* B_IncluiAcerto;        // "Inclui Item na Oferta"
    ui::SpeedButton* B_AlteraAcerto;        // "Altera Item da Oferta" (also the grid's double click)
    ui::SpeedButton* B_ExcluiAcerto;        // "Exclui Item da Oferta"
    db::UpdateSQL UpdTitulo_Pagar;
    db::UpdateSQL UpdAcerto;
    db::Value empenho_fornecedor;  // the supplier's commitment, for the defaults of a new title

    // Reopens the note's titles (the company parameter keeps its value).
    void AbreTitulosNota();
    // "Inclui Vencimento": advance titles first, then the title of the remainder through the
    // payables list.
    void IncluiVencimento();
    // "Modifica Vencimento": the selected title through the payables list's edit gate.
    void ModificaVencimento();
    // "Exclui Vencimento": advance and contract titles are unlinked; others deleted after the
    // payables list shows the user may see them.
    void ExcluiVencimento();
    // The settlement commands: 0 add, 1 change, 2 delete (with the question).
    void ComandoAcerto(int Comando);
    // The item commands (0 add, 1 change, 2 delete with the question) of the material items or the
    // species items: the item dialog on the list, then the category lock, the totals and the
    // ICMS/IPI generation.
    void ComandoItem(bool Especie, int Comando);
    // The ICMS/IPI line commands through the dialog the screen keeps (nothing while the command's
    // button is disabled).
    void ComandoTributacao(int Comando);
    // The other-tax commands: the dialog while adding is allowed, then the list reread.
    void ComandoOutraTributacao(int Comando);
    // "Impressão Nota Promissória" (plain) and "Impressão Nota Promissória Rural".
    void ImprimePromissoria(bool Rural);

    // ---- Operations ----
    void CalculaValores();
    void Valor_Total();
    void GerarTributacao(int NotaAutomatica);
    void calcula_outras_tributacoes(double sequencial_nota_entrada);
    void Lista_Natureza();
    void HabilitarCategoria();
    bool ValidaNaturezaOperacao();
    void Atualiza_Tributacao(db::DataSet*) {}
    // Saves the note when it is in edit or insert and puts it back into edit.
    void GravaEditando();
    // The note's number after its species or series changed.
    void AtualizaNumeroNota();
    // The list's account check enables or locks the cost-object button and edit.
    void HabilitaObjetoCusto(bool Habilita);
    // The entry date is fixed once the note has payables.
    void verifica_qryTituloPagar();
    // The country's taxes of the note, then the totals.
    void GeraImpostosPais();
    bool Automatica() const;

    // ---- Handlers ----
    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, ui::CloseAction& Action) override;
    void B_GravaClick(QObject* Sender) override;
    void B_NovoClick(QObject* Sender) override;
    // The row saved with its number (drawn again when the system gave it), without the taxes:
    // the save before a child list changes and the save of "&Novo".
    void Grava() override;
    void DBEdit_FornecedorExit(QObject* Sender);
    void DBEdit_CategoriaExit(QObject* Sender);
    void DBEdit_NotaExit(QObject* Sender);
    void DBEdit_EspecieSerieExit(QObject* Sender);
    void DBEdit_EmpenhoExit(QObject* Sender);
    void DBEdit_ObjetoCustoExit(QObject* Sender);
    void DBEdit_TransportadoraExit(QObject* Sender);
    void DBEdit_PropriedadeExit(QObject* Sender);
    void DBEdit_OrdemCompraExit(QObject* Sender);
    void DBEdit_MoedaExit(QObject* Sender);
    void DBEdit_CondicaoPagamentoExit(QObject* Sender);
    void CB_AcertoPessoaJuridicaClick(QObject* Sender);
    void CB_DevolucaoClick(QObject* Sender);
    void CB_CondenacaoClick(QObject* Sender);
    void CB_NaturezaExit(QObject* Sender);
    void B_ExecutaClick(QObject* Sender);
    void B_ImpostosPaisClick(QObject* Sender);
    void PageControl1Change(QObject* Sender);

private:
    void criaVencimentos();
    void criaCabecalho(QWidget* pai);
    void criaCorpo(QWidget* pai);
    void criaListas();
    // The six lists' pop-up menus and their title sort.
    void ligaMenusListas();
    void regrasListas();
    // The default ICMS situation of a new item of the note.
    void situacaoPadrao(db::DataSet& Item);
    void abreListas();
    // Locks a settled, internal or cancelled note: every control off but "&Sair" and, with
    // payables, the promissory buttons.
    void bloqueia();
    // The lookup of a header field: the chosen value written to the row, then the edit's exit.
    void pesquisa(ui::DBEdit* Edit, const char* Campo, const std::string& Sql, int Coluna, bool Palavra,
                  const std::vector<std::pair<std::string, db::Value>>& Parametros = {});
    // How the number is drawn inside the save (none: the number stays).
    NumeradorNota numeradorGravacao();
    db::Query& nota() const { return *MainTable; }
    bool editando() const;
};

extern QPointer<TF_NotaEntradaDetalhe> F_NotaEntradaDetalhe;
// A record command of a note screen's dialog on a list (0 new, 1 change, 2 delete with the
// question; change and delete only with a current row), the dialog freed afterwards, also on error.
void ComandoRegistro(TF_DetailGrid5* Dialogo, db::Query& Lista, int Comando);
// The note screen a dialog works for: its owner when that is a note screen, else the screen of
// F_NotaEntradaDetalhe.
TF_NotaEntradaDetalhe* NotaDoDialogo(QObject* Owner);

} // namespace orbek
