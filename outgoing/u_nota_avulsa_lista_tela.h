#pragma once
// TF_Nota_Avulsa_Lista ("Nota Fiscal de Saída Manual"): the stand-alone note form shown as its list
// screen: company, period and situation boxes, the grid of the notes coloured by situation, and
// new, change, delete, find and the electronic-document manager. The behaviour is the host's
// (u_nota_avulsa_lista.cpp); this window only shows it.
#include "forms/c_global_form.h"
#include "outgoing/u_nota_avulsa.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_grid.h"

namespace orbek {

class TF_Nota_Avulsa_Lista : public TF_Global_Form {
    Q_OBJECT
public:
    explicit TF_Nota_Avulsa_Lista(QWidget* Owner = nullptr);

    TF_Nota_Avulsa Nota;  // the host: its note query is the grid's
    ui::ComboBox* combo_empresas;
    ui::DateEdit *ADTDataInicial, *ADTDataFinal;
    ui::CheckBox *CkbAbertas, *CkbDivergentes, *CkbEmEmissao, *CkbEmitidas, *CkbCanceladas, *CkbDenegadas;
    ui::DBGrid* DBGrid1;
    ui::SpeedButton *B_Novo, *B_Altera, *B_Exclui, *B_Localiza, *b_eDoc;
    // The window's menu twins of the buttons (each clicks its button; enabled as it is).
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem *Novo1, *Altera1, *Exclui1, *Localiza1, *eDoc1, *Sair1;

    // The host's show, then its captions, colours, company and period in the controls.
    void Mostra();
    // The controls into the host (company, period, boxes, the grid's selection).
    void LeFiltro();

private:
    void habilitaBotoes();
    // The login's rights (true: denied), read when the list is shown.
    bool semInclusao_ = false, semExclusao_ = false;
};

extern ui::FormRef<TF_Nota_Avulsa_Lista> F_Nota_Avulsa_Lista;

} // namespace orbek
