#pragma once
// F_Fretes_CTRC: the road freight-bill list on screen. The TF_EntryGrid2 list form around the list's
// host TF_Fretes_CTRC: the company box, the period, the situation boxes, the grid DBGrid1 with its
// colours, multiple selection and title sort, and the toolbar whose buttons run the host's actions
// on the grid's selection. The buttons follow the user's rights (insert, update, delete) and the
// bill under the cursor after every move.
#include "forms/c_entry_grid2.h"
#include "invoicing/freight/u_fretes_ctrc.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"

namespace orbek {

// Shows the company Empresa in a company box over Empresas (none chosen when it is not there),
// without running the box's change handlers.
void MostraEmpresaLista(ui::DBLookupComboBox& Caixa, db::Query& Empresas, double Empresa);

class TF_Fretes_CTRC_Lista : public TF_EntryGrid2, public TF_Fretes_CTRC {
    Q_OBJECT
public:
    explicit TF_Fretes_CTRC_Lista(QWidget* Owner = nullptr, db::Database* Banco = nullptr);
    ~TF_Fretes_CTRC_Lista() override;

    db::DataSource DS_Fretes;
    db::DataSource DS_Empresa;

    ui::Panel* Panel1;
    ui::DBLookupComboBox* DBLookupComboBox1;  // company box over Q_Empresa
    ui::DateEdit* RedivaDateTimeEdit1;       // period from
    ui::DateEdit* RedivaDateTimeEdit2;       // period to
    ui::GroupBox* GroupBox1;                 // "Situação"
    ui::CheckBox* cbPendentes;
    ui::CheckBox* cbImpressos;
    ui::CheckBox* cbCancelados;
    ui::DBGrid* DBGrid1;
    ui::SpeedButton* B_Visualiza;
    ui::SpeedButton* B_Cancela;
    ui::SpeedButton* B_Libera;
    ui::SpeedButton* b_liberar_emissao;
    ui::SpeedButton* SpeedButton1;  // "&Manifesto"
    ui::SpeedButton* SpeedButton2;  // "&Imprime Manifesto"

    // Base show (rights), then the host's opening (with editar_frete: the company, period and
    // boxes a caller put into the host's values), the controls showing what the list uses.
    void FormShow(QObject* Sender) override;
    void B_AlteraClick(QObject* Sender) override;
    void B_ExcluiClick(QObject* Sender) override;
    void B_PrintClick(QObject* Sender) override;
    // The base list's filter dialog over Q_Fretes; the buttons follow the new rows.
    void B_FiltroClick(QObject* Sender) override;
    // The title sort of the base list, the situation boxes' refresh kept (their parameters stay).
    void OnCliqueTitulo(ui::GridColumn* Column) override;

    // The record screen on a new bill or on the bill under the cursor; released when it closes.
    void B_NovoClick() override;
    void B_AlteraClick() override;

    // Reads the controls into the host's values (company, period, boxes, the grid's selection).
    void LeControles();
    // Writes the host's values into the controls.
    void MostraControles();
    // The buttons from the host's states and the user's rights.
    void AtualizaBotoes();

private:
    // Runs a host action with the controls read first and the buttons set afterwards; a refusal
    // or an error is shown.
    template <class F>
    void acao(F&& Passo);
};

} // namespace orbek
