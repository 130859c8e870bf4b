#pragma once
// TF_Faturamento_Nota_Saida ("Detalhes Nota Fiscal"): the record form of one outgoing note of a
// loading list. It edits the invoiced-notes screen's current note row (its Q_Nota_Fiscal is the
// main table, saved through that screen's checks and numbering), and on four tabs the note's items,
// transport, discounts, taxes and totals, and receivable titles. Item, discount and note totals are
// computed by SQL on the workstation; taxation, the unit method's weights and title generation are
// the note package's procedures. The invoiced-notes screen's window creates it and opens it for
// Adiciona, Modifica and Exclui.
#include "forms/c_detail_grid2.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"

#include <QPointer>

#include <functional>
#include <string>

namespace orbek {

class TelaNotaFaturada;
class TF_Faturamento_Nota_Saida_Item;

class TF_Faturamento_Nota_Saida : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Faturamento_Nota_Saida(QWidget* Owner, TelaNotaFaturada& Tela);
    ~TF_Faturamento_Nota_Saida() override;

    TelaNotaFaturada& Tela() const { return tela_; }

    // Data of the form.
    db::DataSource DS_Nota_Fiscal;  // over the invoiced-notes screen's Q_Nota_Fiscal
    db::Query Q_Item_Saida;
    db::UpdateSQL Upd_Item_Saida;
    db::DataSource DS_Item_Saida;
    db::Query Q_Desconto_Nota;
    db::UpdateSQL Upd_Desconto_Nota;
    db::DataSource DS_Desconto_Nota;
    db::Query Q_Tributacao_Saida;
    db::DataSource DS_Tributacao_Saida;
    db::Query Q_Titulos;
    db::DataSource DS_Titulos;
    db::Query Q_Total_Desconto;

    // Private state (real names).
    std::string numero_pedido;   // the order number shown when the form opened
    double item_saida = 0;       // the key of the item being deleted
    int plano_contas_unificado = 0;
    std::string calculo_faturamento;
    std::string ultima_auditoria;  // the text of the last audit entry

    // Header.
    ui::Panel* Panel_Cabecalho;
    ui::DBEdit* DBEdit1;   // NOTA_SAIDA
    ui::DBEdit* DBEdit2;   // ESPECIE
    ui::DBEdit* DBEdit3;   // SERIE
    ui::DBDateEdit* DBDateEdit1;  // DATA_EMISSAO
    ui::DBDateEdit* DBDateEdit2;  // DATA_SAIDA
    ui::DBEdit* DBEdit4;   // NUMERO_PEDIDO
    ui::SpeedButton* b_pedido;
    ui::DBEdit* DBEdit5;   // CODIGO_CLIENTE
    ui::SpeedButton* b_cliente;
    ui::DBText* DBText_Cliente;  // RAZAO_SOCIAL
    ui::DBEdit* DBEdit11;  // SEQUENCIAL_CATEGORIA_PEDIDO
    ui::SpeedButton* b_categoria;
    ui::DBText* DBText_Categoria;  // DESCRICAO_CATEGORIA
    ui::Label* Label_Selo;
    ui::Label* Label_SeloSerie;
    ui::DBEdit* DBEdit_SeloNumero;  // SELO_FISCAL_NUMERO
    ui::DBEdit* DBEdit_SeloDigito;  // SELO_FISCAL_DIGITO
    ui::DBEdit* DBEdit_SeloSerie;   // SELO_FISCAL_SERIE (upper case)

    ui::PageControl* PageControl1;
    ui::TabSheet* TabItens;      // "&Itens"
    ui::TabSheet* TabTransporte; // "Trans&porte"
    ui::TabSheet* TabValores;    // "&Valores"
    ui::TabSheet* TabTitulos;    // "Tít&ulos"

    // Items.
    ui::Panel* Panel4;
    ui::SpeedButton* B_Adiciona;
    ui::SpeedButton* B_Modifica;
    ui::SpeedButton* B_Exclui;
    ui::DBGrid* DBGrid1;

    // Transport.
    ui::DBEdit* DBEdit12;  // SEQUENCIAL_TRANSPORTADORA
    ui::SpeedButton* b_transportadora;
    ui::DBText* DBText_Transportadora;
    ui::DBRadioGroup* DBRadioGroup_Frete;  // TIPO_FRETE: "CIF" (C), "FOB" (F)
    ui::DBNumberEdit* DBEdit13;  // FRETE
    ui::DBNumberEdit* DBEdit14;  // ALIQUOTA_FRETE
    ui::DBEdit* DBEdit_EspecieVolumes;
    ui::DBNumberEdit* DBEdit_QuantidadeVolumes;
    ui::DBEdit* DBEdit_Marca;
    ui::DBNumberEdit* DBEdit_PesoLiquido;
    ui::DBNumberEdit* DBEdit_PesoBruto;

    // Values: discounts, taxes, totals, observations.
    ui::Panel* Panel5;
    ui::SpeedButton* b_adiciona_desconto;
    ui::SpeedButton* b_modifica_desconto;
    ui::SpeedButton* b_exclui_desconto;
    ui::DBGrid* DBGrid3;  // discounts
    ui::DBGrid* DBGrid2;  // taxes
    ui::SpeedButton* b_gerar;  // "Gerar"
    ui::DBText* DBText_TotalProdutos;
    ui::DBText* DBText_ValorTotal;
    ui::Label* Label_TotalDesconto;
    ui::DBText* DBText_Natureza;
    ui::DBMemo* DBMemo_Corpo;  // OBSERVACOES_CORPO
    ui::DBMemo* DBMemo_Obs;    // OBSERVACOES

    // Titles.
    ui::Edit* Edit1;  // collection species id
    ui::SpeedButton* b_especie_cobranca;
    ui::Label* Label_Especie;
    ui::Edit* Edit2;  // sales agent
    ui::SpeedButton* b_agente;
    ui::Label* Label_Agente;
    ui::Edit* Edit3;  // payment-condition code ("0": none)
    ui::SpeedButton* b_condicao;
    ui::Label* Label_Condicao;
    ui::SpeedButton* b_GerarTitulo;     // "G&erar Títulos "
    ui::SpeedButton* b_adicionartitulo; // "Adiciona&r Títulos"
    ui::SpeedButton* b_modificartitulo; // "&Modificar Títu&los"
    ui::DBGrid* DBGrid_Titulos;

    // The item form, created with this one.
    TF_Faturamento_Nota_Saida_Item* Item() const { return item_; }

    // The company of the note's branch: "FRIG" and "SOAP" together, and "FRIG" alone.
    std::string Ramo() const;
    bool FrigOuSoap() const;
    bool Frig() const;

    // ---- Handlers ----
    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, ui::CloseAction& Action) override;
    // Saves the note through the invoiced-notes screen's checks and numbering, in one transaction;
    // a refused save keeps the row in edit with what was typed.
    void Grava() override;

    void b_pedidoClick();
    void DBEdit4Exit();
    void b_clienteClick();
    void DBEdit5Exit();
    void b_categoriaClick();
    void DBEdit11Exit();
    void b_transportadoraClick();
    void DBEdit12Exit();
    // The totals by the invoicing method (after every item or discount change and the freight).
    void Atualiza_Totais();

    void B_AdicionaClick();
    void B_ModificaClick();
    void B_ExcluiClick();

    void b_adiciona_descontoClick();
    void b_modifica_descontoClick();
    void b_exclui_descontoClick();

    void b_gerarClick();

    void b_especie_cobrancaClick();
    void b_agenteClick();
    void b_condicaoClick();
    void Edit1Exit();
    void Edit2Exit();
    void Edit3Exit();
    void b_GerarTituloClick();
    void b_adicionartituloClick();
    void b_modificartituloClick();
    void PageControl1Change();

    // Item rules (the item query's events).
    void Q_Item_SaidaAfterInsert();
    void Q_Item_SaidaBeforePost();
    void Q_Item_SaidaAfterPost();

    // Reopens the items (keeping the current one), taxes, discounts and titles of the note.
    void AbreItens();
    void AbreTitulos();

private:
    db::Query& nota() const;
    bool editando() const;
    // Saves the note when it is being edited or inserted and puts it back in edit.
    void gravaEVoltaEdicao();
    void auditoria(const std::string& Texto, const char* Acao);
    std::string textoItemAuditoria(const char* Acao) const;
    void calculaPesoB();
    void liberaCaixasItem(double IdItem);
    void abre(db::Query& Q);
    void pesquisa(QWidget* Campo, const std::string& Sql, int Coluna, bool Palavra,
                  const std::function<void(const db::Value&)>& Escolhido);
    void parametrosTitulos(bool Habilita);
    void mostraTitulo(bool Novo);

    TelaNotaFaturada& tela_;
    TF_Faturamento_Nota_Saida_Item* item_ = nullptr;
    bool travaCategoria_ = false;
};

extern QPointer<TF_Faturamento_Nota_Saida> F_Faturamento_Nota_Saida;

} // namespace orbek
