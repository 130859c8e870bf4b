#pragma once
// TF_MotivoDevolucao ("Motivo Devolução"): the register of the reasons for which a client returns
// goods (orbek_ven.motivo_devolucao_venda), listed by active or inactive; its detail
// TF_MotivoDevolucaoDetalhe ("Motivo Devolução Detalhe") creates and changes one: description,
// weight loss (a weight-loss reason stays one), confirmation at the physical reception, the sector
// that handles it, active. The reason's other switches are kept by other screens and only read here.
#include "forms/c_detail_grid2.h"
#include "forms/c_entry_grid2.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"

namespace orbek {

class TF_MotivoDevolucaoDetalhe;

class TF_MotivoDevolucao : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_MotivoDevolucao(QWidget* Owner = nullptr);
    ~TF_MotivoDevolucao() override;

    db::Query Q_MotivoDevolucao;
    db::UpdateSQL UpdateSQL1;
    db::DataSource DS_MotivoDevolucao;
    ui::RadioGroup* rdgAtivos;  // "Ativo" (1), "Inativo" (0)
    ui::DBGrid* DBGrid1;

    // The ATIVO value of the chosen view.
    int Ativo() const;
    // Reopens the list with the chosen view and focuses the grid.
    void Reabre();

    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void FormDestroy(QObject* Sender) override;
    void B_NovoClick(QObject* Sender);
    void B_AlteraClick(QObject* Sender) override;
    void B_ExcluiClick(QObject* Sender) override;
    void B_PrintClick(QObject* Sender) override;
};

class TF_MotivoDevolucaoDetalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_MotivoDevolucaoDetalhe(QWidget* Owner = nullptr);

    ui::DBText* DBText1;  // "Código"
    ui::DBEdit* DBEdit1;  // "Descrição"
    ui::DBCheckBox* ckbQuebraPeso;
    ui::DBCheckBox* ckbConfirmar;
    ui::DBLookupComboBox* cmbSetorOcorrenciaDevolucao;
    ui::DBCheckBox* ckbAtivo;
    db::Query qrySetorOcorrenciaDevolucao;
    db::DataSource DS_SetorOcorrenciaDevolucao;

    // Binds the controls to the list's data source.
    void Liga(db::DataSource* Ds);
    // After the base show: the weight-loss switch locked on an existing weight-loss reason; the
    // sectors reopened.
    void PreparaExibicao();
    // After the base close: the sectors closed, the list reopened on its view.
    void Fechamento();

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, ui::CloseAction& Action) override;
};

extern ui::FormRef<TF_MotivoDevolucao> F_MotivoDevolucao;
extern ui::FormRef<TF_MotivoDevolucaoDetalhe> F_MotivoDevolucaoDetalhe;

}  // namespace orbek
