#pragma once
// TF_OrdemCompraItens ("Itens da Compra de Gado"): edits one item of the order on the detail
// screen (the screen's Q_Item_Ordem_Compra_Gado, handed over by NovoRegistro / AlteraRegistro /
// ExcluiRegistro): breed, species, heads, average weight, unit price, payment form, commission
// rate and, for items added to an approved order, the justification. The item's own checks run
// in the item query's before-post of the screen.
#include "forms/c_detail_grid5.h"
#include "platform/ui/data_controls.h"
#include "purchasing/ordem_compra_itens_regras.h"

namespace orbek {

class TF_OrdemCompraDetalhe;

class TF_OrdemCompraItens : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_OrdemCompraItens(QWidget* Owner = nullptr);

    // The screen whose items are edited (the owner when it is one).
    TF_OrdemCompraDetalhe* Detalhe = nullptr;
    // The assessor's commission settings, read at show for the dialog's life.
    TComissaoEspecie Comissao;

    ui::Label* lblRaca;
    ui::DBEdit* DBEdtCodigoRaca;   // CODIGO_RACA
    ui::SpeedButton* btnRaca;
    ui::DBText* DBTextRaca;        // DESCRICAO_RACA
    ui::Label* lblEspecie;
    ui::DBEdit* DBEdtEspecie;      // "Código"
    ui::SpeedButton* btnEspecie;   // "Pesquisa Espécie"
    ui::DBText* DBTextEspecie;     // "Espécie do Gado"
    ui::Label* lblQuantidade;
    ui::DBEdit* DBEdtQuantidade;
    ui::Label* lblPeso;
    ui::DBEdit* DBEdtPeso;         // "Média de Peso"
    ui::Label* lblUnidade;         // the unit of purchase
    ui::Label* lblValor;           // "Valor Unitário"
    ui::DBEdit* DBEdtValor;        // "Valor Arroba"
    ui::DBRadioGroup* rgFormaPagamento;
    ui::Label* lblComissao;        // "Comissáo (%)"
    ui::DBEdit* DBEdtComissao;     // ALIQUOTA_COMISSAO
    ui::Label* lblJustificativa;
    ui::DBMemo* DBMemoJustificativa;

    // The justification memo is shown (items added to an approved order).
    bool JustificativaVisivel() const;

    void FormShow(QObject* Sender) override;
    void B_NovoClick(QObject* Sender) override;
    virtual void DBEdtEspecieExit(QObject* Sender);
    virtual void DBEdtCodigoRacaExit(QObject* Sender);
    virtual void btnEspecieClick(QObject* Sender);
    virtual void btnRacaClick(QObject* Sender);

private:
    ParametrosItens parametros() const;
    db::DataSet* item() const { return MainTable; }
};

extern ui::FormRef<TF_OrdemCompraItens> F_OrdemCompraItens;

} // namespace orbek
