/*
 * Gathers captions under the field name in capitals and answers look-ups from them, with
 * TituloColuna as the fallback. The first caption stored for a name stays, so leGrades has to run
 * before leCampos for a grid title to win over a label.
 */
#include "forms/titulos_campos.h"

#include "frame/titulo_coluna.h"
#include "platform/db/dataset.h"
#include "platform/ui/data_grid.h"

namespace orbek {

void TitulosCampos::leGrades(const QWidget& Tela) {
    for (const ui::DataGrid* grade : Tela.findChildren<ui::DataGrid*>())
        for (const ui::GridColumn* c : grade->columns()) {
            const QString titulo = c->caption.trimmed();
            // Skipping the title "Nome" of field NOME leaves the entry free for a later grid or
            // label.
            if (c->fieldName.isEmpty() || titulo.isEmpty() || titulo.compare(c->fieldName, Qt::CaseInsensitive) == 0)
                continue;
            if (!titulos_.contains(c->fieldName.toUpper())) titulos_.insert(c->fieldName.toUpper(), titulo);
        }
}

void TitulosCampos::leCampos(const db::DataSet& Dados) {
    for (int i = 0; i < Dados.FieldCount(); ++i) {
        const db::Field& f = Dados.Fields(i);
        const QString nome = QString::fromStdString(f.FieldName());
        const QString rotulo = QString::fromStdString(f.displayLabel());
        // This comparison is case-sensitive, so the label "Nome" of field NOME is kept.
        if (rotulo != nome && !titulos_.contains(nome.toUpper())) titulos_.insert(nome.toUpper(), rotulo);
    }
}

QString TitulosCampos::operator()(const QString& Nome) const {
    const auto t = titulos_.constFind(Nome.toUpper());
    return t != titulos_.constEnd() ? *t : TituloColuna(Nome);
}

} // namespace orbek
