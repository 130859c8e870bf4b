#pragma once
// TF_OrdemCompraAlteraEscalaAbate ("Altera Escala de Abate"): the slaughter schedule of one day and
// production line: the day's batches of every order of the line in sequence, with pens, rancher,
// species and heads. The user launches a new batch for the current order, deletes a batch without
// pens allocated, and moves a batch earlier or later in the day. Each change is written at once.
// The day and the line are given by the opener and never change while the dialog is open.
#include "forms/c_entry_grid5.h"

#include <functional>

namespace orbek {

// The list base of the schedule: "Novo", "Localiza" and "Exclui" ("Altera" and print hidden).
class TCF_AlteraEscalaAbate : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TCF_AlteraEscalaAbate(QWidget* Owner = nullptr);
};

class TF_OrdemCompraAlteraEscalaAbate : public TCF_AlteraEscalaAbate {
    Q_OBJECT
public:
    explicit TF_OrdemCompraAlteraEscalaAbate(QWidget* Owner = nullptr);
    ~TF_OrdemCompraAlteraEscalaAbate() override;

    db::Query Q_Empresa;         // production lines the user may use
    db::Query Q_Total;           // oxen, cows and all heads of the day's pens
    db::Query Q_Parametros;      // FECHAMENTO_ESCALA_ABATE of the line's company
    db::Query Q_CarcacaPesagem;  // carcasses of the day's batches already weighed
    db::Query Q_Usuario;         // whether the export history's owner ('ZUVA') exists
    db::Query Q_ZUVA;            // the day's schedule exported to the meat institute

    ui::Panel* Panel1;
    ui::Label* Label1;           // "Linha Produção"
    ui::ComboBox* cbLinha;
    ui::Label* Label2;           // "Data Abate"
    ui::DateEdit* edtData;
    ui::SpeedButton* SpeedButtonAdianta;  // moves the focused batch earlier
    ui::SpeedButton* SpeedButtonRetarda;  // moves the focused batch later
    ui::Label* lblTotal;         // the day's totals
    ui::Label* lblAvisoExportacao;  // why the schedule cannot change (export history unreadable)
    ui::CxGrid* cxGrid1;

    // Set by the opener: the order of the list screen, its line and the date to show.
    double IdOrdemCompra = 0;
    double IdLinhaProducao = 0;
    QDate DataAbate;
    // The order screen's batch-launch check (LancarLoteAbatePreco); without one nothing is launched.
    std::function<bool(double)> PodeLancarLote;
    // Runs after a batch was deleted (the order screen reopens its batches).
    std::function<void()> AposExcluir;

    void FormShow(QObject* Sender) override;
    void B_LocalizaClick(QObject* Sender) override;
    void B_ExcluiClick(QObject* Sender) override;
    virtual void B_NovoClick(QObject* Sender);
    virtual void SpeedButtonAdiantaClick(QObject* Sender);
    virtual void SpeedButtonRetardaClick(QObject* Sender);

    // The selected line's company and id (0 when none).
    double EmpresaLinha() const;
    double LinhaSelecionada() const;
    // The schedule may change: not exported (or its history unreadable: false, with the reason shown).
    bool EscalaLiberada() const { return escalaLiberada_; }

private:
    void carregaLinhas();
    void parametrosEscala();
    void aplicaBotoes();
    void moveLote(const char* Funcao);
    bool escalaLiberada_ = true;
};

}  // namespace orbek
