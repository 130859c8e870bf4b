#pragma once
// F_ManifestoCarga ("Emissão de Manifesto Carga "): the cargo-manifest list on screen. The
// TF_EntryGrid2 list form over the manifests' rules: the company box, the boxes "Geradas",
// "Impressos" and "Cancelados" (each refreshes the list), the grid with its colours, and the
// toolbar: new, alter and delete through the manifest detail, cancel, back to generated and the
// print. The buttons follow the manifest under the cursor and the user's rights.
#include "forms/c_entry_grid2.h"
#include "invoicing/freight/manifesto_carga_regras.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"

#include <functional>

namespace orbek {

class TF_ManifestoCargaDetalhe;

class TF_ManifestoCarga : public TF_EntryGrid2, public ManifestoCarga {
    Q_OBJECT
public:
    explicit TF_ManifestoCarga(QWidget* Owner = nullptr, db::Database* Banco = nullptr);
    ~TF_ManifestoCarga() override;

    db::Query Q_Empresa;
    db::DataSource DS_ManifestoCarga;
    db::DataSource DS_Empresa;

    ui::Panel* Panel1;
    ui::DBLookupComboBox* DBLookupComboBox1;  // "Empresa"
    ui::CheckBox* cbGeradas;
    ui::CheckBox* cbImpressos;
    ui::CheckBox* cbCancelados;
    ui::DBGrid* DBGrid1;
    ui::SpeedButton* B_Cancela;
    ui::SpeedButton* B_Libera;

    // 1 when the freight-bill list opened the list for a new manifest of the bill NumeroCtrc.
    int frete = 0;
    double NumeroCtrc = 0;
    // How the detail is shown (tests answer it in place of the modal dialog).
    std::function<void(TF_ManifestoCargaDetalhe&)> DialogoDetalhe;

    // Base show (rights), the companies, the connection's company, the list; frete 0.
    void FormShow(QObject* Sender) override;
    void B_AlteraClick(QObject* Sender) override;
    void B_ExcluiClick(QObject* Sender) override;
    void B_PrintClick(QObject* Sender) override;

    // The detail on a new manifest (of the bill NumeroCtrc when frete is 1) or on the manifest
    // under the cursor; the list refreshed when it closes.
    void B_NovoClick();
    void B_AlteraClick();
    // Deletes the generated manifest under the cursor with its lines, after the confirmation.
    void B_ExcluiClick();
    void B_CancelaClick();
    void B_LiberaClick();
    void B_PrintClick();

    // Reads the controls (company, boxes) and refreshes; the buttons follow.
    void AtualizarTela();
    // The buttons from the manifest under the cursor and the user's rights.
    void AtualizaBotoes();
    double ManifestoAtual();

private:
    template <class F>
    void acao(F&& Passo);
    void mostraDetalhe(TF_ManifestoCargaDetalhe& Detalhe);
    void leControles();
};

// The list shown on its own (the library's screen export).
extern ui::FormRef<TF_ManifestoCarga> F_ManifestoCarga;

} // namespace orbek
