#pragma once
// TF_Nota_Avulsa_Detalhe_Documentos_Referenciados ("Detalhes da Nota Fiscal de Saída Manual -
// Documentos Referenciados"): adds referenced documents to a stand-alone note, either electronic
// notes of the recipient ticked in a filtered list or a third party's document by its access key.
// Each becomes a row of orbek_mat.nota_saida_documentos; "&Confirmar" writes them in one transaction.
#include "forms/c_consult_form5.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_grid.h"

#include <string>

namespace orbek {

class TF_Nota_Avulsa_Detalhe_Documentos_Referenciados : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_Nota_Avulsa_Detalhe_Documentos_Referenciados(QWidget* Owner = nullptr);

    double vSeqeuncialNotaSaida = 0;  // the note, set by the opener before showing

    ui::RadioGroup* rgTipo;  // "Entrada", "Saída" (0, 1 as searched), "Terceiro"
    ui::Panel* PnlFiltros;
    ui::Edit* EdtCategora;  // "0" for every category
    ui::SpeedButton* BCategoria;
    ui::Label* LblCategoria;
    ui::Edit* EdtEntidade;
    ui::SpeedButton* BEntidade;
    ui::Label* LblEntidade;
    ui::DateEdit* EdtDataEmissaoInicial;
    ui::DateEdit* EdtDataEmissaoFinal;
    ui::Panel* pnlChave;
    ui::Edit* edtChaveAcesso;
    ui::DBGrid* cxGrid2;  // a click on "Sel." ticks or unticks the row
    ui::SpeedButton* bConfirmar;
    ui::SpeedButton* bCancelar;
    db::Query Q_Documentos;  // cached; MARCADO 1 ticked, never written back
    db::DataSource DS_Documentos;

    void FormShow(QObject* Sender) override;
    void RBNotaEntradaClick(QObject* Sender);
    void RBNotaSaidaClick(QObject* Sender);
    void rdbTerceiroClick(QObject* Sender);
    void BCategoriaClick(QObject* Sender);
    void EdtCategoraExit(QObject* Sender);
    void BEntidadeClick(QObject* Sender);
    void EdtEntidadeExit(QObject* Sender);
    void blocalizaClick(QObject* Sender);
    // Writes the ticked rows (or the third party's key) in one transaction and closes; nothing
    // written when a check or an insert fails.
    void bConfirmarClick(QObject* Sender);
    // Ticks or unticks the current row.
    void MarcaLinha(bool Marcado);

private:
    int tipoDocumento() const;  // 0 incoming, 1 outgoing, 2 third party
    void mostraFiltros(bool Filtros);
};

} // namespace orbek
