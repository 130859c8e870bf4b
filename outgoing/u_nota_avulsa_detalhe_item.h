#pragma once
// TF_Nota_Avulsa_Detalhe_Item ("Detalhes Serviços"): the record form of one item of a stand-alone
// note. It edits the current row of the record form's Q_Item_Servico, whose post runs the item
// checks (item_nota_avulsa_regras.h) with this form as what they read of the item being typed. The
// category and the company's country decide its tax tabs; the type radio switches between product
// and service; the code is checked against the products or the service materials.
//
// The value engine, the taxes of the line, the warehouse, asset and export handlers belong to the
// items' later screens (docs/hooks.md): until then the post refuses at its value step.
#include "forms/c_detail_grid2.h"
#include "outgoing/item_nota_avulsa_regras.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"

#include <QPointer>

#include <functional>
#include <string>

namespace orbek {

class TF_Nota_Avulsa_Detalhe_Item : public TF_DetailGrid2, public FichaItemNota {
    Q_OBJECT
public:
    explicit TF_Nota_Avulsa_Detalhe_Item(QWidget* Owner = nullptr);
    ~TF_Nota_Avulsa_Detalhe_Item() override;

    // ---- State ----
    std::string metodo_pis_cofins;
    int v_lancar_item_valor_total = 0;  // 1: the total is typed, the unit price derived
    int v_nota_complementar = 0;
    double nota_servico_eletronica = 0;
    int v_controle_patrimonial = 0;
    std::string operacao_controle_patrimonial;
    std::string v_operacao;
    std::string old_produto;
    double valorTotalProdutosNota = 0;
    double v_base_cheia = 0, vicmsDiferidoGrupoICMS = 0, V_aliquota_ICMS = 0;
    // The note's category (SEQUENCIAL_CATEGORIA_PEDIDO of the note row) read at the opening.
    double Categoria = 0;

    // ---- Header ----
    ui::DBRadioGroup* RG_Tipo;  // "Produto" / "Serviço" on TIPO
    ui::Label* Label_Codigo;
    ui::DBEdit* DBEdit_Codigo;  // CODIGO_PRODUTO or CODIGO_MATERIAL
    ui::SpeedButton* b_produto;
    ui::DBMemo* DBMemo_Descricao;
    ui::DBNumberEdit* DBEdit2;  // QUANTIDADE
    ui::DBNumberEdit* DBEdit_Unitario;
    ui::DBNumberEdit* DBEdit_Total;
    ui::DBNumberEdit* DBEdit_Peso;
    ui::DBEdit* DBEdit_Unidade;
    ui::DBText* DBText_Unidade;
    ui::DBNumberEdit* DBEdit_DescontoPercentual;
    ui::DBNumberEdit* DBEdit_DescontoValor;
    ui::DBNumberEdit* DBEdit_Pauta;
    ui::DBNumberEdit* DBEdit_Despesas;

    // ---- Tabs ----
    ui::PageControl* PageControl1;
    ui::TabSheet* tsImpostos;
    ui::TabSheet* TabSheetExport;
    ui::TabSheet* tsPatrimonio;
    ui::TabSheet* TabSheetComplemento;
    ui::TabSheet* TabSheetNFSE;
    ui::PageControl* PageControlImpostos;  // ICMS, ICMS ST, IPI, PIS/COFINS, Outros Impostos, DIFAL
    ui::TabSheet* tsICMS;
    ui::TabSheet* tsIPI;
    ui::TabSheet* tsPIS;
    ui::PageControl* PageControlPatrimonio;  // Bens, Baixa, Localização
    ui::TabSheet* tsBens;
    ui::TabSheet* tsBaixa;
    ui::TabSheet* tsLocalizacao;
    ui::PageControl* PageControlComplemento;  // ICMS, ICMS ST, IPI, PIS, COFINS, OUTROS, IVA, DIFAL
    ui::TabSheet* tsICMSComplemento;
    ui::TabSheet* tsICMSSTComplemento;
    ui::TabSheet* tsIPIComplemento;
    ui::TabSheet* tsPISComplemento;
    ui::TabSheet* tsCOFINS;
    ui::TabSheet* tsIVA;
    ui::DBEdit* DBEdit_Natureza;  // CODIGO_NATUREZA_OPERACAO
    ui::DBEdit* DBEdit25;  // ICMS CST
    ui::DBEdit* DBEdit18;  // IPI CST
    ui::DBEdit* DBEdit_Pis;
    ui::DBEdit* DBEdit_Cofins;
    ui::DBEdit* DBEdit47;  // ICMS CST of the complement tab
    ui::DBEdit* DBEdit48;  // IPI CST of the complement tab
    ui::DBNumberEdit* DBEdit_ReducaoST;  // REDUCAO_BASE_ICMS_ST of the complement tab
    ui::DBEdit* edtRubro;  // the IVA page's CST

    // The value engine of the item (unit price from the total, or total from quantity or weight
    // and unit price); until it is part of this build the post refuses at that step.
    std::function<void(db::DataSet&)> MotorValores;
    void CompletaValores(db::DataSet& Item) override;

    // ---- Operations ----
    // True: only the complement tab with its one "IVA" page; False: every tab but that page.
    void ConfiguraAbasPais(bool SomenteIVA);
    // The product or service code names a registered one; else its box, the code edit focused.
    bool ValidaProdutoServico(db::DataSet& Item) override;
    bool AbaIvaVisivel() const override;
    bool AbaImpostosVisivel() const override;
    std::string MetodoPisCofins() const override { return metodo_pis_cofins; }
    bool ControlePatrimonial() const override { return v_controle_patrimonial == 1; }
    std::string OperacaoControlePatrimonial() const override { return operacao_controle_patrimonial; }

    // ---- Handlers ----
    void FormShow(QObject* Sender) override;
    // A refused item check shows its control on its tab before its message.
    void Grava() override;
    void B_GravaClick(QObject* Sender) override;
    void RG_TipoClick(QObject* Sender);
    void DBEdit_UnidadeExit(QObject* Sender);

private:
    // The code edit and its caption follow the item's type.
    void ligaCodigo();
    db::Query& item() const { return *MainTable; }
    bool editando() const;
};

extern QPointer<TF_Nota_Avulsa_Detalhe_Item> F_Nota_Avulsa_Detalhe_Item;

} // namespace orbek
