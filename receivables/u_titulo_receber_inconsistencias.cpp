/*
 * Lists the inconsistency messages recorded for one title in a read-only grid. The constructor
 * builds the query and the grid; the opener sets SequencialTituloReceber before showing the form,
 * and FormShow then loads the messages for that key.
 */
#include "receivables/u_titulo_receber_inconsistencias.h"

#include "platform/ui/text.h"

namespace orbek {

ui::FormRef<TF_Titulo_Receber_Inconsistencias> F_Titulo_Receber_Inconsistencias;

TF_Titulo_Receber_Inconsistencias::TF_Titulo_Receber_Inconsistencias(QWidget* Owner) : TCF_DetailGrid7(Owner) {
    setObjectName(QStringLiteral("F_Titulo_Receber_Inconsistencias"));
    setCaption(ui::u("Detalhes Inconsistência"));
    resize(600, 350);
    // Nothing is entered on this form, so the buttons for a new record and for saving are hidden.
    B_Novo->setVisible(false);
    B_Grava->setVisible(false);
    qryInconsistencia.setName("qryInconsistencia");
    qryInconsistencia.SQL().Add("select id_titulo_receb_inconsistencia, sequencial_titulo_receber, mensagem");
    qryInconsistencia.SQL().Add("  from orbek_fin.titulo_receb_inconsistencia");
    qryInconsistencia.SQL().Add(" where sequencial_titulo_receber = :sequencial::double precision");
    qryInconsistencia.SQL().Add(" order by id_titulo_receb_inconsistencia");
    dsInconsistencia.setDataSet(&qryInconsistencia);
    grdInconsistencia = new ui::DBGrid(this, QStringLiteral("grdInconsistencia"));
    grdInconsistencia->setDataSource(&dsInconsistencia);
    grdInconsistencia->addColumn(QStringLiteral("MENSAGEM"), ui::u("Inconsistência"), 550)->readOnly = true;
    grdInconsistencia->setReadOnly(true);
    formLayout()->addWidget(grdInconsistencia, 1);
    OnShow = [this](QObject* s) { FormShow(s); };
}

// The grid is a child widget, deleted after the form's members; detaching it first keeps it from
// reaching a data source already gone.
TF_Titulo_Receber_Inconsistencias::~TF_Titulo_Receber_Inconsistencias() { grdInconsistencia->setDataSource(nullptr); }

void TF_Titulo_Receber_Inconsistencias::FormShow(QObject*) {
    // Closed first so that every showing reads the current key's rows again.
    qryInconsistencia.Close();
    qryInconsistencia.ParamByName("sequencial").setAsFloat(SequencialTituloReceber);
    qryInconsistencia.Open();
}

} // namespace orbek
