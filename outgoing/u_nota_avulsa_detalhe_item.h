#pragma once
// TF_Nota_Avulsa_Detalhe_Item ("Detalhes Serviços"): the record form of one item of a stand-alone
// note. It edits the current row of the record form's Q_Item_Servico, whose post runs the item
// checks (item_nota_avulsa_regras.h) with this form as what they read of the item being typed. The
// category and the company's country decide its tax tabs; the type radio switches between product
// and service; the code is checked against the products or the service materials.
//
// Its values are computed by the item value engine (valores_item_nota.h): the form reads the row
// and the note into the engine's record, calls it and writes the record back, on the exits of the
// value edits and before every post. The product, CFOP and ICMS CST exits take the item's taxation
// from its ICMS group item and its situations (tributacao_item_nota.h). The warehouse, the fixed
// assets and the export links are kept by u_nota_avulsa_detalhe_item_estoque.cpp over
// item_nota_avulsa_exportacao.h.
#include "forms/c_detail_grid2.h"
#include "forms/pesquisa_dialogo.h"
#include "outgoing/item_nota_avulsa_regras.h"
#include "outgoing/u_nota_avulsa_detalhe_item_exportacao.h"
#include "outgoing/valores_item_nota.h"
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
    // The note row the item belongs to (the record form's): its products total, expenses,
    // coupon, currency, company, client and situation are read at every computation.
    db::DataSet* Nota = nullptr;
    bool TransferenciaIcms = false;  // the record form's NFE_transferencia_icms = 1

    // Which discount was typed last: "VALOR", "PERC" or "" (none). Each opening takes it from the
    // stored item (a percentage first, then a value), so a stored discount is kept.
    std::string campoDesconto;
    double old_quantidade = 0, new_quantidade = 0, old_peso = 0, new_peso = 0, old_unitario = 0, new_unitario = 0;
    int V_SomaIpiBaseCalculoIcms = 0;
    // PIS/COFINS deductions as the tax screens resolve them (the group's exception or the company's).
    bool DeduzIcmsPis = false, DeduzPobrezaPis = false, DeduzIcmsCofins = false, DeduzPobrezaCofins = false;
    // Exempted ICMS.
    int V_exige_beneficio_fiscal_icms = 0, V_PossuiResolucaoSefaz_33 = 0;
    int V_CodigoTipoTributacao = 0, V_CodigoTipoReducao = 0, V_Diferimento = 0;
    double V_ReducaoBeneficioFiscal = 0, V_AliquotaBeneficioFiscal = 0;
    std::string V_CodigoAjusteIcmsDesonerado, V_CodigoSituacaoTributaria;
    double old_aliquota_desoneracao = 0, old_reducao_base_icms = 0;
    // Single phase.
    double old_adRemICMSReten = 0, old_adRemICMSRet = 0;
    double V_AliquotaAdRemICMSRetencao = 0, V_AliquotaAdRemICMSRetidoAnteriormente = 0;
    bool V_CSTTributacaoMonofasica = false;
    // Tax determination.
    ContextoItemNota Contexto;           // the note's UF and the company's (the record form's)
    int ValidaCfop = 0;                  // the record form's valida_cfop
    std::string situacaoTributariaICMSAnterior, old_cfop;
    int V_TributacaoMonofasica = 0;
    // The PIS/COFINS deductions of the company and of the group item (with its exception flag).
    int v_empresa_deduz_icms_pis = 0, v_empresa_deduz_icms_cofins = 0, v_empresa_deduz_fecp_base_pis = 0,
        v_empresa_deduz_fecp_base_cofins = 0;
    int v_grupo_icms_possui_excecao_base_pis_cofins = 0, v_grupo_icms_deduz_icms_base_pis = 0,
        v_grupo_icms_deduz_icms_base_cofins = 0, v_grupo_icms_deduz_fecp_base_pis = 0, v_grupo_icms_deduz_fecp_base_cofins = 0;
    // The client profile (Q_Entidade).
    int Indicador = 9;
    bool NaoContribuinte = false, ConsumidorFinal = false;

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

    // ICMS page.
    ui::DBNumberEdit* DBEdit_Icms;            // ICMS (rate, or the ad rem amount of a single-phase CST)
    ui::DBNumberEdit* DBEdit_Reducao;         // REDUCAO_BASE_ICMS
    ui::DBCheckBox* base_icms_manual;
    ui::DBNumberEdit* DBEdit_BaseIcms;        // BASE_CALCULO_ICMS
    ui::DBNumberEdit* DBEdit_ValorIcms;       // VALOR_ICMS_NFE
    ui::DBNumberEdit* DBEdit_Diferido;        // ICMS_DIFERIDO
    ui::DBNumberEdit* DBEdit_AliquotaDesoneracao;
    ui::DBNumberEdit* DBEdit_ValorDesoneracao;
    ui::Panel* PanelMonofasico;               // "Tributação Monofásica"
    ui::DBNumberEdit* DBEdit_QbcMonoReten;
    ui::DBNumberEdit* DBEdit_AdRemIcmsReten;
    ui::DBNumberEdit* DBEdit_VIcmsMonoReten;
    ui::DBNumberEdit* DBEdit_QbcMonoRet;
    ui::DBNumberEdit* DBEdit_AdRemIcmsRet;
    ui::DBNumberEdit* DBEdit_VIcmsMonoRet;
    // IPI, PIS/COFINS and other taxes.
    ui::DBNumberEdit* DBEdit_Ipi;
    ui::DBNumberEdit* DBEdit_IpiValor;
    ui::DBCheckBox* base_pis_manual;
    ui::DBCheckBox* base_cofins_manual;
    ui::DBNumberEdit* DBEdit_BasePis;
    ui::DBNumberEdit* DBEdit_AliquotaPis;
    ui::DBNumberEdit* DBEdit_ValorPis;
    ui::DBNumberEdit* DBEdit_BaseCofins;
    ui::DBNumberEdit* DBEdit_AliquotaCofins;
    ui::DBNumberEdit* DBEdit_ValorCofins;
    ui::DBNumberEdit* DBEdit_Inss;
    ui::DBNumberEdit* DBEdit_Irrf;
    ui::DBNumberEdit* DBEdit_Iss;
    // DIFAL page.
    ui::TabSheet* tsDIFAL;
    ui::DBNumberEdit* DBEdit_BaseDifal;       // BASE_CALCULO_ICMS_UF_DESTINO
    ui::DBNumberEdit* DBEdit_AliqInternaDifal;
    ui::DBNumberEdit* DBEdit_ValorDifalDestino;
    ui::DBNumberEdit* DBEdit_ValorDifalRemetente;
    ui::DBNumberEdit* DBEdit_ValorPobreza;
    ui::Button* btnCalcularDifal;             // "Calcular"
    // Complement pages.
    ui::DBNumberEdit* DBEdit_ReducaoComplemento;
    ui::DBCheckBox* base_icms_manual_complemento;
    ui::DBNumberEdit* DBEdit_BaseIcmsComplemento;
    ui::DBNumberEdit* DBEdit_AliquotaDesoneracaoComplemento;
    ui::DBNumberEdit* DBEdit_ValorDesoneracaoComplemento;
    ui::DBCheckBox* base_pis_manual_complemento;
    ui::DBNumberEdit* DBEdit_BasePisComplemento;
    ui::DBNumberEdit* DBEdit_AliquotaPisComplemento;
    ui::DBCheckBox* base_cofins_manual_complemento;
    ui::DBNumberEdit* DBEdit_BaseCofinsComplemento;
    ui::DBNumberEdit* DBEdit_AliquotaCofinsComplemento;
    ui::TabSheet* tsDIFALComplemento;
    ui::Button* btnCalcularDifalComplemento;  // "Calcular"
    // ICMS ST (standard page, complement page) and the IVA page.
    ui::DBNumberEdit* DBEdit_BaseSt;
    ui::DBNumberEdit* DBEdit_AliquotaSt;
    ui::DBNumberEdit* DBEdit_ReducaoStPadrao;
    ui::DBNumberEdit* DBEdit_ValorSt;
    ui::DBNumberEdit* DBEdit_BaseStComplemento;
    ui::DBNumberEdit* DBEdit_AliquotaStComplemento;
    ui::DBNumberEdit* DBEdit_ValorStComplemento;
    ui::DBNumberEdit* DBEdit_IcmsComplemento;  // the complement page's ICMS rate
    // The ST page's groups: "Aproveitamento de Crédito" (the modality radio on MODALIDADE_ICMS_ST
    // with base, reduction, rate and value) and "Sem Aproveitamento de Crédito" (the retained
    // ST's format from Q_ICMSST, base, reduction, rate and value); the complement page's radio.
    ui::GroupBox* GB_AproveitamentoCredito;
    ui::GroupBox* GB_SemAproveitamentoCredito;
    ui::DBRadioGroup* RG_ModalidadeSt;
    ui::DBRadioGroup* RG_ModalidadeStComplemento;
    ui::DBLookupComboBox* CB_FormatoStRetido;  // FORMATO_ICMS_ST_RETIDO
    ui::DBNumberEdit* DBEdit_BaseStRetido;
    ui::DBNumberEdit* DBEdit_ReducaoStRetido;
    ui::DBNumberEdit* DBEdit_AliquotaStRetido;
    ui::DBNumberEdit* DBEdit_ValorStRetido;
    db::Query Q_ICMSST;  // a null row with an empty description, then the retained-ST formats
    db::DataSource DS_ICMSST;
    // The complement "PIS" page's own CST (the "COFINS" page holds DBEdit_Cofins).
    ui::DBEdit* DBEdit_PisComplemento;
    ui::DBNumberEdit* DBEdit_AliquotaIva;
    ui::DBNumberEdit* DBEdit_BaseIva;
    ui::DBNumberEdit* DBEdit_ValorIva;
    // Service-tax page.
    ui::DBNumberEdit* DBEdit_IssNfse;

    // Stands in for the value engine when set (tests); empty: the engine.
    std::function<void(db::DataSet&)> MotorValores;
    // The recomputation before the post: Valor_Unitario when the category types totals, else
    // Valor_Total.
    void CompletaValores(db::DataSet& Item) override;

    // ---- Values ----
    // The engine's record of the item row, the note and the form's state.
    ValoresItemNota LeValores(db::DataSet& Item);
    // The engine's results back into the item row.
    static void GravaValores(db::DataSet& Item, const ValoresItemNota& V);
    // To recompute: the category's choice of Valor_Unitario or Valor_Total on the row.
    void Recalcula(db::DataSet& Item);
    void Valor_Total();
    void Valor_Unitario();
    void CalculaISS();
    void HabilitaBaseManual();
    void HabilitaDesconto();
    // Exempted ICMS.
    void ConfiguraDesoneracao();
    void CarregaBeneficioDesoneracao();
    void CalculaValorDesoneracao();
    void CalculaICMSDesonerado();
    double ValorBaseDesoneracao();
    bool EmpresaPossuiBeneficioICMS(const std::string& Cst, double Empresa);
    // DIFAL.
    char FormaDifalConsumidorFinal();
    void CalculaDifal();
    void CalcularDifalClick(QObject* Sender);
    void CarregaEntidade();
    // Single phase.
    void ExibeTributacaoMonofasica(bool Visivel);
    void HabilitaCamposMonofasica(const std::string& Codigo);
    void CarregaTributacaoMonofasica(db::DataSet& Item);
    void CalculaTributacaoMonofasica();
    // Tax determination: the code exit (product or service), the CFOP exit, the ICMS CST exit, the
    // four situations' controls, the PIS/COFINS deductions, the DIFAL pages.
    void DBEdit_CodigoExit(QObject* Sender);
    void DBEdit_NaturezaExit(QObject* Sender);
    void DBEdit25Exit(QObject* Sender);
    void verifica_situacao(const std::string& Icms, const std::string& Ipi, const std::string& Cofins,
                           const std::string& Pis);
    void CarregaDeducoesPisCofins();
    void HabilitaAbaDifal();
    // The PIS/COFINS parameters of method B by client, classification and CFOP (the item checks
    // call it too).
    void parametros_pis_cofins_metodo_b();
    void ParametrosPisCofinsMetodoB(db::DataSet&) override { parametros_pis_cofins_metodo_b(); }
    void DBEdit18Exit(QObject* Sender);     // IPI CST (both pages)
    void DBEdit_PisExit(QObject* Sender);   // the PIS/COFINS page's one CST
    void DBEdit_CofinsExit(QObject* Sender);
    void DBEdit_PisComplementoExit(QObject* Sender);  // the complement "PIS" page's CST
    // The note's destination state read again from the stored note (before the CFOP lookup and exit).
    void atualizaUFNota();
    void edtRubroExit(QObject* Sender);     // the IVA code
    // Lookups: the CFOP (standard and complement tab), the ICMS CST (both tabs and the IVA code),
    // the IPI CST (both tabs), the PIS/COFINS and COFINS CSTs.
    ui::SpeedButton* b_NaturezaOperacao;
    ui::SpeedButton* b_situacao;
    ui::SpeedButton* SpeedButton8;
    ui::SpeedButton* btnRubro;
    ui::SpeedButton* SpeedButton4;
    ui::SpeedButton* SpeedButton9;
    ui::SpeedButton* b_situacao_pis;
    ui::SpeedButton* b_situacao_cofins;
    ui::SpeedButton* SpeedButton7;  // the standard page's PIS/COFINS CST
    void b_NaturezaOperacaoClick(QObject* Sender);
    // A complementary note: the taxation of the referenced electronic note's items
    // (Q_ImpostosNotaComplemento, read at every opening) copied into a new item.
    db::Query Q_ImpostosNotaComplemento;
    void CopiaImpostosNotaReferenciada(const std::string& Produto);
    // The CFOP of the note's group items (Limitado: of the product's group); 0 when none.
    double NaturezaOperacaoGrupoICMS(bool Limitado, double SequencialNota);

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

    // ---- Warehouse, fixed assets and export links (u_nota_avulsa_detalhe_item_estoque.cpp) ----
    ui::DBEdit* DBEdit_Almoxarifado;  // CODIGO_ALMOXARIFADO
    ui::SpeedButton* btnAlmoxarifadoEstoque;
    ui::DBText* DBText_Almoxarifado;  // DESCRICAO_ALMOXARIFADO
    db::Query Q_Bens;                 // the item's asset links
    db::UpdateSQL Upd_Bens;
    db::DataSource DS_Bens;
    ui::DBGrid* DBGrid_Bens;          // "Bens"
    ui::SpeedButton* btnIncluiBem;    // "Inclui Adiantamento"
    ui::SpeedButton* btnExcluiBem;    // "Exclui Adiantamento"
    ui::DBEdit* DBEdit_TipoBaixa;     // ID_TIPO_BAIXA_BEM
    ui::SpeedButton* SpeedButton1;
    ui::DBEdit* DBEdit_ObjetoCusto;   // CODIGO_OBJETO_CUSTO_BEM
    ui::SpeedButton* SpeedButton5;
    ui::DBEdit* DBEdit_Local;         // ID_LOCAL_BEM
    ui::SpeedButton* SpeedButton3;
    ui::DBEdit* DBEdit_Responsavel;   // RESPONSAVEL_BEM
    ui::SpeedButton* SpeedButton6;
    ui::DBEdit* DBEdit_Drawnback;     // NUMERO_DRAWNBACK
    ui::PageControl* PageControlExportacao;
    ui::TabSheet* tsNotaEntradaExportacao;  // "Nota Entrada Referênciada(Exportação Indireta)"
    ui::TabSheet* tsNotaSaidaExportacao;    // "Nota Saída Referênciada (Remessa Formação Lote)"
    db::Query Q_ItemExportacao;
    db::Query Q_ItemExportacaoSaida;
    db::UpdateSQL Upd_ItemExportacao, Upd_ItemExportacaoSaida;
    db::DataSource DS_ItemExportacao, ds_ItemExportacaoSaida;
    ui::DBGrid* DBGrid_Exportacao;
    ui::DBGrid* DBGrid_ExportacaoSaida;
    ui::SpeedButton* btnIncluiExportacao;
    ui::SpeedButton* btnAlteraExportacao;
    ui::SpeedButton* btnExcluiExportacao;
    ui::SpeedButton* btnIncluiExportacaoSaida;
    ui::SpeedButton* btnAlteraExportacaoSaida;
    ui::SpeedButton* btnExcluiExportacaoSaida;
    TF_Nota_Avulsa_Detalhe_item_exportacao* DialogoExportacao = nullptr;
    TF_NotaAvulsaDetalheItemExportacaoRemessa* DialogoExportacaoRemessa = nullptr;

    void btnAlmoxarifadoEstoqueClick(QObject* Sender);
    void DBEdit_AlmoxarifadoExit(QObject* Sender);
    void btnIncluiBemClick(QObject* Sender);
    void btnExcluiBemClick(QObject* Sender);
    void DBEdit_TipoBaixaExit(QObject* Sender);
    void DBEdit_ObjetoCustoExit(QObject* Sender);
    void DBEdit_LocalExit(QObject* Sender);
    // The item's asset links read again.
    void AbreBens();
    int QuantidadeBens() const override;
    // The export tab by the configuration and the category; the link lists of its pages opened.
    void ConfiguraAbaExportacao();
    // While the export tab and its pages show: the linked quantity must equal the item's (its box
    // shown, false when not).
    bool ValidaQuantidadeExportada();
    // Comando 0 new, 1 change, 2 delete on the incoming-note (Saida false) or remittance links.
    void ComandoExportacao(bool Saida, int Comando);
    void B_NovoClick(QObject* Sender) override;
    void FormClose(QObject* Sender, ui::CloseAction& Action) override;

private:
    // The value edits of the tax pages, and their triggers.
    void criaValores();
    void ligaGatilhos();
    void ligaTributacao();
    // The warehouse, asset and export controls and their handlers.
    void criaEstoqueExportacao();
    // The item saved through the base and put back into edit on the same row (false: refused).
    bool gravaItemAntesLista();
    // verifica_situacao with the row's four situations.
    void verificaSituacaoItem();
    // The lookup of an item field: its edit focused, the dialog opened, the choice written and the
    // edit's exit run. Global5: TF_PesquisaGlobal5 (word search, first column, "Iniciado").
    void pesquisaItem(ui::DBEdit* Edit, const char* Campo, const std::string& Sql, int Coluna, bool Palavra,
                      bool Global5, const ParametrosPesquisa& Parametros = {});
    // At every opening: what the stored item was computed with (discount typed, IPI in the ICMS
    // base, product, quantities).
    void leCalculoGravado();
    // The resolved deductions (the group's flags when it has an exception, else the company's).
    void resolveDeducoes();
    // The product's code exit from its group item on (steps 3 to 9); false: stopped.
    bool carregaProduto(db::Query& It);
    // The item's monophasic CST (its last two digits 02, 15, 53 or 61) on a product with a
    // product key and the panel shown.
    bool passoMonofasico(db::DataSet& Item);
    double notaNumero(const char* Campo) const;
    // The item's group item (its product's ICMS group, the client's destination region, the note's
    // category; the row of the item's CST first) with Colunas, Juncao joined to it as "ig".
    void abreItemGrupo(db::Query& q, const std::string& Colunas, const std::string& Juncao);
    std::string notaTexto(const char* Campo) const;
    // The code edit and its caption follow the item's type.
    void ligaCodigo();
    db::Query& item() const { return *MainTable; }
    bool editando() const;
};

extern QPointer<TF_Nota_Avulsa_Detalhe_Item> F_Nota_Avulsa_Detalhe_Item;

} // namespace orbek
