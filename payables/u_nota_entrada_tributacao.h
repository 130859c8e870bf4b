#pragma once
// The tax dialogs of the incoming note screen, each editing the screen's current line and saved
// by the record base into the screen's lists:
// - TF_NotaEntradaDetalheTributacao ("Nota  Entrada Detalhe  Tributação"): an ICMS or IPI line
//   (Q_Tributacao), its rate, tax and corresponding rate opened by tax and taxation type;
// - TCF_NotaEntradaDetalheOutraTributacao / TF_NotaEntradaDetalheOutraTributacao ("Detalhes do
//   Imposto"): a line of the note's other taxes (Q_Outra_Tributacao), chosen among the entry taxes
//   of the note's country; an electronic-invoice note refuses the taxes its generation writes.
#include "forms/c_detail_grid2.h"
#include "forms/c_detail_grid5.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"

namespace orbek {

class TF_NotaEntradaDetalheTributacao : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_NotaEntradaDetalheTributacao(QWidget* Owner = nullptr);
    ~TF_NotaEntradaDetalheTributacao() override;

    db::DataSource* DS_Tributacao = nullptr;
    ui::DBNumberEdit* DBEdit_BaseCalculo;
    ui::DBRadioGroup* RG_TipoImposto;   // "ICMS" 1, "IPI" 2
    ui::DBRadioGroup* RG_Tipo;          // taxation types 1 to 5
    ui::DBNumberEdit* DBEdit_Aliquota;
    ui::DBNumberEdit* DBEdit_ValorImposto;
    ui::DBNumberEdit* DBEdit_AliquotaCorresp;
    ui::DBMemo* DBMemo_Observacoes;

    // A line of another tax type opens as ICMS, taxed; then the enabling rule.
    void FormShow(QObject* Sender) override;
    // What the tax and taxation types open, close, zero or clear.
    void AbilitaDesabilita();
    // IMPOSTO_CREDITADO = base x rate / 100.
    void DBEdit_AliquotaExit(QObject* Sender);

private:
    db::Query& linha() const;
};

class TCF_NotaEntradaDetalheOutraTributacao : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TCF_NotaEntradaDetalheOutraTributacao(QWidget* Owner = nullptr);

    db::DataSource* DS_Outra_Tributacao = nullptr;
    ui::DBEdit* DBEdit_Imposto;
    ui::SpeedButton* B_Imposto;
    ui::DBText* DBText_Imposto;
    ui::DBNumberEdit* DBEdit_BaseCalculo;
    ui::DBNumberEdit* DBEdit_Aliquota;
    ui::DBNumberEdit* DBEdit_Valor;

protected:
    db::Query& linha() const;
    bool editando() const;
};

class TF_NotaEntradaDetalheOutraTributacao : public TCF_NotaEntradaDetalheOutraTributacao {
    Q_OBJECT
public:
    explicit TF_NotaEntradaDetalheOutraTributacao(QWidget* Owner = nullptr);

    // "Valor" starts disabled.
    void FormShow(QObject* Sender) override;
    // The entry taxes of the note's country (without the reserved ones on an electronic-invoice note).
    void B_ImpostoClick(QObject* Sender);
    // Reserved code on an electronic-invoice note refused; the tax name; type 7 takes the note's
    // total as base; types 5 and 6 a rate of 0 and a typed value.
    void DBEdit_ImpostoExit(QObject* Sender);
    // The tax of base and rate (not for types 5 and 6).
    void CalculaImposto(QObject* Sender);
};

// The dialog the note screen creates with itself and keeps.
extern ui::FormRef<TF_NotaEntradaDetalheTributacao> F_NotaEntradaDetalheTributacao;

} // namespace orbek
