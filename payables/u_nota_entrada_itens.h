#pragma once
// The item dialogs of the incoming note screen, each editing the screen's current item row
// (F_NotaEntradaDetalhe->DS_ItemNota or DS_ItemEspecieNota) and saved by the record base:
// - TCF_NotaEntradaDetalheItem: the layout both share (product, unit, quantity, weight, prices,
//   fiscal classification, tabs "ICMS", "IPI" and "PIS/COFINS") with their look-ups and the
//   description, ICMS, PIS/COFINS and rate rules;
// - TF_NotaEntradaDetalheItem ("Detalhe dos Itens  da Nota de Entrada"): a free-text material item;
// - TF_NotaEntradaDetalheItemEspecie ("Detalhes dos Itens da Nota de Entrada"): a cattle-species
//   item, locked in species, quantity and price once stored on an electronic-invoice note.
// The rules without widgets are in nota_entrada_itens_regras.h.
#include "forms/c_detail_grid5.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"

#include <string>

namespace orbek {

class TCF_NotaEntradaDetalheItem : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TCF_NotaEntradaDetalheItem(QWidget* Owner, bool Especie);

    db::DataSource* DS_Item = nullptr;

    ui::DBMemo* DBMemo_Produto = nullptr;       // description items
    ui::DBEdit* DBEdit_Especie = nullptr;       // species items
    ui::SpeedButton* B_Especie = nullptr;
    ui::DBText* DBText_Especie = nullptr;
    ui::DBEdit* DBEdit_Unidade;
    ui::SpeedButton* B_Unidade;
    ui::DBText* DBText_Unidade;
    ui::DBNumberEdit* DBEdit_Quantidade;
    ui::DBNumberEdit* DBEdit_Peso;
    ui::DBNumberEdit* DBEdit_ValorUnitario;
    ui::DBNumberEdit* DBEdit_ValorTotal;
    ui::DBEdit* DBEdit_Classificacao;
    ui::SpeedButton* B_Classificacao;
    ui::DBText* DBText_Classificacao;

    ui::PageControl* PageControl1;
    ui::TabSheet* TS_Icms;
    ui::TabSheet* TS_Ipi;
    ui::TabSheet* TS_PisCofins;
    ui::DBEdit* DBEdit_SituacaoIcms;
    ui::SpeedButton* B_SituacaoIcms;
    ui::DBText* DBText_SituacaoIcms;
    ui::DBNumberEdit* DBEdit_ReducaoIcms;
    ui::DBNumberEdit* DBEdit_AliquotaIcms;
    ui::DBEdit* DBEdit_SituacaoIpi;
    ui::SpeedButton* B_SituacaoIpi;
    ui::DBText* DBText_SituacaoIpi;
    ui::DBNumberEdit* DBEdit_AliquotaIpi;
    ui::DBNumberEdit* DBEdit_ValorIpi = nullptr;  // description items
    ui::DBEdit* DBEdit_BaseCredito;
    ui::SpeedButton* B_BaseCredito;
    ui::DBText* DBText_BaseCredito;
    ui::DBEdit* DBEdit_TipoCredito;
    ui::SpeedButton* B_TipoCredito;
    ui::DBText* DBText_TipoCredito;
    ui::DBEdit* DBEdit_SituacaoPis;
    ui::SpeedButton* B_SituacaoPis;
    ui::DBText* DBText_SituacaoPis;
    ui::DBNumberEdit* DBEdit_BaseCalculoPis;
    ui::DBNumberEdit* DBEdit_AliquotaPis;
    ui::DBNumberEdit* DBEdit_AliquotaCofins;
    ui::DBNumberEdit* DBEdit_CredPresumido;
    ui::DBNumberEdit* DBEdit_ValorPis;
    ui::DBNumberEdit* DBEdit_ValorCofins;

    // Exit rules shared by both items.
    void DBEdit_UnidadeExit(QObject* Sender);
    void DBEdit_ClassificacaoExit(QObject* Sender);
    virtual void DBEdit_SituacaoIcmsExit(QObject* Sender);
    virtual void DBEdit_SituacaoIpiExit(QObject* Sender) = 0;
    void DBEdit_BaseCreditoExit(QObject* Sender);
    void DBEdit_TipoCreditoExit(QObject* Sender);
    void DBEdit_SituacaoPisExit(QObject* Sender);
    // The PIS/COFINS situation's tax type opens or zeroes and locks the rates and values.
    void HabilitaPisCofins();
    void DBEdit_AliquotaPisExit(QObject* Sender);
    void DBEdit_AliquotaCofinsExit(QObject* Sender);

    // The search of a code edit: the choice written to its field (and, for the PIS/COFINS
    // situation, the COFINS situation too), then the edit's exit rule.
    void Pesquisa(ui::DBEdit* Edit, const std::string& Sql, bool Palavra = true);

protected:
    db::Query& item() const;
    bool editando() const;
    // The value of the row's total ("Valor Total" or VALOR_TOTAL).
    double total() const;
    // The IPI situation's tax type opens the IPI rate (taxed) or zeroes and locks it.
    void aplicaTipoIpi(const std::string& Codigo);
    // The lookup dialog of the item kind; null when cancelled.
    virtual db::Value abrePesquisa(const std::string& Sql, bool Palavra) = 0;

    bool especie_;
    const char* campoTotal_;
    const char* campoAliquotaIpi_;
    const char* campoDescricaoUnidade_;
};

class TF_NotaEntradaDetalheItem : public TCF_NotaEntradaDetalheItem {
    Q_OBJECT
public:
    explicit TF_NotaEntradaDetalheItem(QWidget* Owner = nullptr);

    // Defaults of a new item; tab "ICMS" to the front.
    void FormShow(QObject* Sender) override;
    // The IPI situation must exist; it opens or zeroes and locks the IPI rate.
    void DBEdit_SituacaoIpiExit(QObject* Sender) override;
    // The ICMS situation opens or zeroes and locks the ICMS rate.
    void DBEdit_SituacaoIcmsExit(QObject* Sender) override;
    // "Valor Total" by unit (weight for "KG"), on leaving price, ICMS reduction or ICMS rate.
    void CalculaTotal(QObject* Sender);
    // Price: the total, then the PIS base.
    void DBEdit_ValorUnitarioExit(QObject* Sender);
    void DBEdit_AliquotaIpiExit(QObject* Sender);
    // The IPI situation is checked again before the item is stored.
    void Grava() override;

protected:
    db::Value abrePesquisa(const std::string& Sql, bool Palavra) override;
};

class TF_NotaEntradaDetalheItemEspecie : public TCF_NotaEntradaDetalheItem {
    Q_OBJECT
public:
    explicit TF_NotaEntradaDetalheItemEspecie(QWidget* Owner = nullptr);

    // Locks species, quantity and price of a stored item of an electronic-invoice note; tab
    // "ICMS" to the front; the IPI rule.
    void FormShow(QObject* Sender) override;
    // Species: description and unit (with its description).
    void DBEdit_EspecieExit(QObject* Sender);
    // VALOR_TOTAL = quantity x price.
    void CalculaTotal(QObject* Sender);
    // Read-only IPI: its description, and the rate opened or zeroed and locked by its tax type.
    void DBEdit_SituacaoIpiExit(QObject* Sender) override;

protected:
    db::Value abrePesquisa(const std::string& Sql, bool Palavra) override;
};

} // namespace orbek
