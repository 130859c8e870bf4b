#pragma once
// TF_AlcadaCompraDiaria: the daily purchase authority ("Alçada Compra Diária"). Finance plans the
// cash of each company and day; the list shows, per day, what is committed in purchase-order
// instalments, billed in settlement payables and already paid, and the cash still available. Rows
// are created and changed through the detail dialog TF_AlcadaCompraDiariaDetalhe, which the list
// owns for its whole life. Opened by the export Ex_F_AlcadaCompraDiaria into F_AlcadaCompraDiaria.
#include "forms/c_entry_grid5.h"

namespace orbek {

class TF_AlcadaCompraDiariaDetalhe;

class TF_AlcadaCompraDiaria : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_AlcadaCompraDiaria(QWidget* Owner = nullptr);
    ~TF_AlcadaCompraDiaria() override;

    // Companies the user may see ("01-NAME"), with the code 0 named "<Todas>".
    db::Query qryEmpresa;
    // The three sums of a company and day (CalculaValores).
    db::Query qryValores;
    // Another row of the same company and day (the check before posting).
    db::Query qryDiaExistente;

    ui::Panel* Panel1;
    ui::Label* lblEmpresa;
    ui::ComboBox* cbEmpresa;  // lists qryEmpresa; the choice moves qryEmpresa
    ui::CxGrid* view_CompraDiaria;

    TF_AlcadaCompraDiariaDetalhe* F_AlcadaCompraDiariaDetalhe = nullptr;  // owned

    void FormCreate(QObject* Sender) override;
    void FormDestroy(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void B_LocalizaClick(QObject* Sender) override;
    void B_AlteraClick(QObject* Sender) override;
    void B_ExcluiClick(QObject* Sender) override;
    virtual void B_NovoClick(QObject* Sender);
    virtual void cbEmpresaCloseUp(QObject* Sender);
    virtual void view_CompraDiariaDblClick(QObject* Sender);
    virtual void MainTableNewRecord(db::DataSet& DataSet);
    virtual void MainTableBeforePost(db::DataSet& DataSet);

    // Recomputes the sums, the amount to pay and the available cash of the current row, only
    // while it is being edited or inserted.
    void CalculaValores();
    // The company chosen in the combo (0 for "<Todas>" or none).
    double EmpresaSelecionada() const;
    // The text the combo shows for the chosen company.
    QString DescricaoEmpresaSelecionada() const;

private:
    void carregaEmpresas();
};

extern ui::FormRef<TF_AlcadaCompraDiaria> F_AlcadaCompraDiaria;

} // namespace orbek
