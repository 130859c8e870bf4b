#pragma once
// TF_DevolucaoDigitacaoPedido ("Digitação Pedido"): the order entry that re-invoices a goods
// return. It edits the wizard's order record (PedidoRefaturamento), validates each header field
// when it is left, fills the items from the returned items, checks each item's price against the
// price table, replaces an item by its product's components, links the order to the return and,
// after "&Grava", opens one loading list for the orders of the return on closing. Everything runs
// inside the transaction the returns screen holds: nothing here commits or rolls back.
//
// Opened from the return details (VisualizaPedido) it is a read-only view of the order: the
// parameters are read for the order's own company and closing writes nothing.
#include "forms/c_detail_grid2.h"
#include "forms/pesquisa_dialogo.h"
#include "invoicing/returns/pedido_refaturamento.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"

#include <optional>
#include <string>

namespace orbek {

class ContextoDevolucao;

inline constexpr const char* kRepresentanteForaEquipe =
    "Este representante não existe ou não está relacionado\rcom a Equipe de Venda informada !";
inline constexpr const char* kCategoriaNaoPertence = "Essa Categoria não pertence a este Cliente ou Representante!";
inline constexpr const char* kProdutoForaTabela = "Este produto não pertence à esta tabela! ";
inline constexpr const char* kSemComposicao = "Este produto não possui composição!";
inline constexpr const char* kLimiteItens = "Quantidade de itens maior que a quantidade permitida.";
inline constexpr const char* kValorZerado =
    "Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será excluído. Deseja continuar?";

// The product-missing warning of the base table.
std::string MensagemProdutoTabelaBase(const std::string& CodigoProduto, const std::string& NumeroTabelaBase);

class TF_DevolucaoDigitacaoPedido : public TF_DetailGrid2, public FormularioPedidoRefaturamento {
    Q_OBJECT
public:
    TF_DevolucaoDigitacaoPedido(QWidget* Owner, PedidoRefaturamento& Registro);
    ~TF_DevolucaoDigitacaoPedido() override;

    PedidoRefaturamento& Registro;  // the wizard's order record
    db::DataSource DS_Pedido;

    // ---- Form state ----
    bool vRepresentanteDigitando = false;
    double vCodigoRepresentanteConectado = 0;
    std::string vTipoRepresentante;
    int vFiltroCategoriaVenda = 0;
    std::string vFiltro_digitacao_pedido_;
    int especie_pagamento_cliente_ = 0;
    int tabela_preco_descentralizada = 0;
    std::optional<int> LimiteItensPedido;
    int sequencial_linha = 0;
    bool efetivado = false;
    bool SomenteLeitura = false;  // opened from the return details

    // ---- Header ----
    ui::DBEdit* DBEdit2;  // CODIGO_EMPRESA
    ui::SpeedButton* B_Empresa;
    ui::DBText* DBText_Empresa;  // RAZAO_SOCIAL
    ui::DBEdit* DBEdit4;  // CODIGO_ENTIDADE_CLIENTE
    ui::SpeedButton* B_Cliente;
    ui::DBText* DBText_Cliente;  // NOME_FANTASIA_CLIENTE
    ui::DBEdit* DBEdit1;  // CODIGO_ENTIDADE_REPRESENTANTE
    ui::SpeedButton* B_Representante;
    ui::DBText* DBText_Representante;
    ui::Panel* PanelEquipe;
    ui::DBEdit* dbEquipeVenda;  // CODIGO_EQUIPE_VENDA
    ui::SpeedButton* B_EquipeVenda;
    ui::DBText* DBText_Equipe;
    ui::Panel* PanelRegiao;
    ui::DBEdit* DBEdit7;  // SEQUENCIAL_REGIAO_VENDA
    ui::SpeedButton* B_Regiao;
    ui::DBText* DBText_Regiao;
    ui::Panel* PanelSecao;
    ui::DBEdit* DBEdit9;  // ID_SECAO_COMERCIAL
    ui::SpeedButton* B_Secao;
    ui::DBText* DBText_Secao;
    ui::DBEdit* DBEdit3;  // SEQUENCIAL_CATEGORIA_PEDIDO
    ui::SpeedButton* B_Categoria;
    ui::DBText* DBText_Categoria;
    ui::DBEdit* DBEdit5;  // NUMERO_TABELA
    ui::SpeedButton* B_TabelaPreco;
    ui::DBText* DBText_Tabela;
    ui::DBEdit* DBEdit6;  // CODIGO_CONDICAO_PAGAMENTO
    ui::SpeedButton* B_Condicao;
    ui::DBText* DBText_Condicao;
    ui::DBEdit* DBEdit11;  // ID_ESPECIE_COBRANCA
    ui::SpeedButton* B_Especie;
    ui::DBText* DBText_Especie;
    ui::DBDateEdit* DBDateEdit1;  // DATA_EMISSAO
    ui::CheckBox* CheckBox1;      // "Data Entrega"
    ui::DBDateEdit* DBDateEdit2;  // DATA_ENTREGA
    ui::PageControl* PageControl1;
    ui::TabSheet* TabProdutos;   // "&Produtos"
    ui::TabSheet* TabDescontos;  // "Descontos"
    ui::TabSheet* TabObservacoes;
    ui::Label* Label_Promocional;
    ui::DBNumberEdit* DBEdit_Promocional;  // DESCONTO_PROMOCIONAL
    ui::Label* Label_Financeiro;
    ui::DBNumberEdit* DBEdit_Financeiro;  // DESCONTO_DUPLICATA ("Desconto Financeiro")
    ui::Label* Label_Especial;
    ui::DBNumberEdit* DBEdit_Especial;  // DESCONTO_ESPECIAL
    ui::DBMemo* DBMemo1;  // OBSERVACAO ("Obs. Expedição")
    ui::DBMemo* DBMemo2;  // OBSERVACAO_NOTA ("Obs. Faturamento")
    ui::Memo* Memo_Romaneio;  // "Obs. Romaneio"
    ui::Label* Label_Situacao;  // "Situação do Cliente"
    ui::Label* Label_Peso;      // "Peso Total Pedido"
    ui::Label* Label_Valor;     // "Valor Total Pedido"

    // ---- Items ----
    db::Query Q_Item_Pedido;
    db::UpdateSQL UPD_Item_Pedido;
    db::DataSource DS_Item_Pedido;
    ui::DBGrid* DBGrid1;
    ui::SpeedButton* b_adiciona;    // "&Adiciona Itens"
    ui::SpeedButton* b_Composicao;  // "&Composição"
    ui::SpeedButton* SpeedButton4;  // deletes the current item
    ui::SpeedButton* B_Devolucao;   // "&Devolução", hidden and disabled

    db::Query Q_Cliente;
    db::Query Q_VerificaPermissao;
    db::Query Q_Situacao;
    db::Query Q_Peso;

    // FormularioPedidoRefaturamento
    std::string vFiltro_digitacao_pedido() const override { return vFiltro_digitacao_pedido_; }
    int especie_pagamento_cliente() const override { return especie_pagamento_cliente_; }
    bool TabelaPrecoHabilitada() const override;
    int VisualizarPedidos() const override;
    void FocaEquipeVenda() override;

    // The read-only view of an order (the return details).
    void VisualizaPedido(double SequencialPedido);

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, ui::CloseAction& Action) override;
    void Grava() override;
    void B_NovoClick(QObject* Sender) override;
    void B_GravaClick(QObject* Sender) override;

    // Field exits (each validates and completes the record; a refusal keeps the focus).
    void DBEdit2Exit(QObject* Sender);
    void DBEdit4Exit(QObject* Sender);
    void DBEdit1Exit(QObject* Sender);
    void dbEquipeVendaExit(QObject* Sender);
    void DBEdit7Exit(QObject* Sender);
    void DBEdit9Exit(QObject* Sender);
    void DBEdit3Exit(QObject* Sender);
    void DBEdit5Exit(QObject* Sender);
    void DBEdit6Exit(QObject* Sender);
    void DBEdit11Exit(QObject* Sender);
    void CheckBox1Click(QObject* Sender);
    void Visualiza_Descontos();
    bool ValidaTabelaPreco();

    void b_adicionaClick(QObject* Sender);
    void b_ComposicaoClick(QObject* Sender);
    void SpeedButton4Click(QObject* Sender);
    void Q_Item_PedidoBeforePost();
    void Q_Item_PedidoAfterPost();
    // Leaving the quantity or unit-price column: the item's total on the screen, truncated to
    // cents ("UN": quantity x gross weight x price; else price x quantity).
    void RecalculaTotalItem();
    // The unit column typed: G, K or P "KG", N or U "UN" (either case); others change nothing.
    void TeclaUnidade(QChar Tecla);

private:
    db::Database& banco() const;
    ContextoDevolucao* devolucao() const;
    double empresaParametros() const;
    bool emEdicao() const;
    void abreCliente();
    void abreSituacao();
    void abreItens();
    void abrePeso();
    void pesquisa(ui::DBEdit* Campo, const std::string& Sql, int Resultado, void (TF_DevolucaoDigitacaoPedido::*Saida)(QObject*),
                  const ParametrosPesquisa& Parametros = {});
    void campoAtivo(ui::DBEdit* Campo, ui::SpeedButton* Botao, bool Ativo);
    void layDataEntrega();
    double codigoClienteEntidade() const;
    double codigoRepresentanteEntidade() const;
    void excluiPedido(bool ComItens);
    bool aplicandoItem_ = false;
};

extern ui::FormRef<TF_DevolucaoDigitacaoPedido> F_DevolucaoDigitacaoPedido;

} // namespace orbek
