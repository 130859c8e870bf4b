#pragma once
// TF_FaturamentoEntradaAtalhos: the shortcuts panel of the settlement ("Atalhos para o Faturamento
// de Entrada"), on top and modeless, reached only through the authorising login. Each button has a
// menu twin with a shortcut key; a twin follows its button's enabled state, so a key acts only when
// its action can run. The recalculation and the rate need an open settlement record and items
// screen; the other settlements' record is still to come (both refuse with a message).
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace orbek {

class TF_FaturamentoEntradaAtalhos : public ui::Form {
    Q_OBJECT
public:
    explicit TF_FaturamentoEntradaAtalhos(QWidget* Owner = nullptr);

    db::Query Q_Parametros;  // orbek_pec.parametros of the current row's company

    ui::SpeedButton* SpeedButton3;  // "&Visualiza Todos os Registros"
    ui::SpeedButton* SpeedButton5;  // "&Insere Acerto Real"
    ui::SpeedButton* SpeedButton2;  // "&Recalcular Acerto sobre a Pauta"
    ui::SpeedButton* SpeedButton4;  // "Visualiza &Alíquota " + DESCRICAO_FUNRURAL
    ui::CheckBox* CheckBox1;        // "&Utilizar 2.3 para a Alíquota " + DESCRICAO_FUNRURAL
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* VisualizaTodos1;     // Ctrl+T
    ui::MenuItem* InsereAcertoReal1;   // Ctrl+R
    ui::MenuItem* Recalcular1;         // Ctrl+F
    ui::MenuItem* VisualizaAliquota1;  // Ctrl+A
    ui::MenuItem* Utilizar1;           // Ctrl+U, no action

    // The buttons of an opener: the list and the search dialog enable "Visualiza Todos" and
    // "Insere Acerto Real" only; the twins follow.
    void HabilitaBotoes(bool VisualizaTodos, bool InsereAcertoReal, bool Recalcular, bool Aliquota);
    void HabilitaInsereAcertoReal(bool Habilitado);

    virtual void FormShow(QObject* Sender);
    virtual void SpeedButton3Click(QObject* Sender);
    virtual void SpeedButton5Click(QObject* Sender);
    virtual void SpeedButton2Click(QObject* Sender);
    virtual void SpeedButton4Click(QObject* Sender);
};

extern ui::FormRef<TF_FaturamentoEntradaAtalhos> F_FaturamentoEntradaAtalhos;

} // namespace orbek
