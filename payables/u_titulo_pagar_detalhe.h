#pragma once
// TF_Titulo_Pagar_Detalhe: the record screen of one payable title, as far as the payables list and
// its record rules need it. The screen itself (its fields, tabs, totals, cost split and instalments)
// is built later: until then showing it for a new or changed title refuses with a clear message and
// nothing changes; deleting through it works (the list's delete rules apply). The members the list
// and the rules read and set are here with their meaning.
#include "forms/c_detail_grid2.h"
#include "platform/ui/data_controls.h"

namespace orbek {

class TF_Titulo_Pagar_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe(QWidget* Owner = nullptr);

    // True: editable; False: view only.
    bool AtivaOuDesativa = true;
    // True when the incoming note of the title is closed (situation C, F or R).
    bool v_nota_entrada_fechado = false;
    // The title was created for a supplier advance: offers the origin "Adiantamento".
    bool AdiantamentoFornecedorDetalhe = false;

    ui::SpeedButton* b_parcela;  // instalments
    ui::DBDateEdit* DBDateEdit1;  // emission date
    ui::DBDateEdit* DBDateEdit4;  // discount limit date
    ui::DBEdit* DBEdit15;         // species
    ui::DBEdit* DBEdit20;         // company
    ui::SpeedButton* b_Empresa;   // company look-up
    ui::DBRadioGroup* RG_Origem;  // origin: M, T, A, D, P, C, O, L

    // Totals of the title (parameter Chave) and its cost split.
    db::Query Q_Total;
    db::Query Q_Custo_Titulo_Pagar;

    // Shown for a new title or a change: not available yet (refusal); a view-only opening likewise.
    void NovoRegistro(db::Query& MTable);
    void AlteraRegistro(db::Query& MTable);
    int ShowModal();

    // The note-cost step after a save (not available yet: nothing to do while the cost split is
    // not built).
    void GeraCustoTituloPagar();
    // With the list showing and origin 'D' or 'P': only "Outras Despesas" of the other origins.
    void desabilita_origem_avulso();
};

extern ui::FormRef<TF_Titulo_Pagar_Detalhe> F_Titulo_Pagar_Detalhe;

// The message of the hook.
extern const char* const kDetalheTituloPagarIndisponivel;

} // namespace orbek
