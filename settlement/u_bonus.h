#pragma once
// TF_Bonus ("Bônus"): the loyalty bonus of a rancher per cattle purchase order, with the bonuses of
// the order's slaughter lots, opened by the settlement record's "&Bônus" for the settlement list's
// order. A bonus is edited in TF_BonusDetalhe ("Detalhes Bônus"), which the list creates once and
// owns; its lot rows are written as soon as each is posted or deleted.
#include "forms/c_detail_grid5.h"
#include "forms/c_entry_grid5.h"
#include "platform/ui/data_controls.h"

namespace orbek {

class TF_BonusDetalhe;

class TF_Bonus : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_Bonus(QWidget* Owner = nullptr);
    ~TF_Bonus() override;

    // The order of the settlement list (0: every order of the company).
    double IdOrdemCompraGado = 0;

    db::Query Q_Empresa;  // the companies the user may see
    ui::Label* lblEmpresa;
    ui::ComboBox* cmbEmpresa;  // "Empresa": the names of Q_Empresa; the choice moves Q_Empresa
    ui::CxGrid* cxGrid1;

    TF_BonusDetalhe* F_BonusDetalhe = nullptr;  // owned

    void FormCreate(QObject* Sender) override;
    void FormDestroy(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void B_LocalizaClick(QObject* Sender) override;
    void B_AlteraClick(QObject* Sender) override;
    void B_ExcluiClick(QObject* Sender) override;
    virtual void B_NovoClick(QObject* Sender);
    virtual void MainTableAfterInsert(db::DataSet& DataSet);
    // An empty justification is refused.
    virtual void MainTableBeforePost(db::DataSet& DataSet);

    virtual void cmbEmpresaCloseUp(QObject* Sender);
    double EmpresaEscolhida() const;
};

class TF_BonusDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_BonusDetalhe(QWidget* Owner = nullptr);
    ~TF_BonusDetalhe() override;

    TF_Bonus* Lista = nullptr;

    ui::DBEdit* edtOrdemCompra;        // "Ordem de Compra" (read only)
    ui::DBNumberEdit* edtBonusFidelidade;  // "Bônus Fidelidade"
    ui::DBMemo* memJustificativa;      // "Justificativa"
    ui::SpeedButton* btnIncluiLote;    // "Inclui Item na Oferta"
    ui::SpeedButton* btnExcluiLote;    // "Exclui Item da Oferta"
    ui::DBGrid* grdBonusLote;          // "Bônus Lote"

    // The lot rows of the bonus (cached; each post or delete is written at once).
    db::Query Q_BonusLote;
    db::DataSource DS_BonusLote;
    db::UpdateSQL Upd_BonusLote;

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, ui::CloseAction& Action) override;
    virtual void grdBonusLoteEnter(QObject* Sender);
    virtual void btnIncluiLoteClick(QObject* Sender);
    virtual void btnExcluiLoteClick(QObject* Sender);
    virtual void LotePesquisa(QObject* Sender);  // "Lote" search (button or F3)
    virtual void Q_BonusLoteNewRecord(db::DataSet& DataSet);
    // A changed lot row needs its justification (a new one may go without).
    virtual void Q_BonusLoteBeforePost(db::DataSet& DataSet);

private:
    void gravaBonusEmEdicao();
    void gravaLotes();
};

extern ui::FormRef<TF_Bonus> F_Bonus;

} // namespace orbek
