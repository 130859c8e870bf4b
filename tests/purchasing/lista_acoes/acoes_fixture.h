#pragma once
// Fixture of the list's own dialogs (document e-mail, forecast close, reprogramming): the order
// list on the test line with one order current, and the test company's mail account.
#include "tests/purchasing/purchasing_fixture.h"

#include "purchasing/u_ordem_compra.h"
#include "tests/platform/ui/ui_fixture.h"

#include <QPointer>

namespace orbek::test {

// The list shown on the test line with a base date, the order current.
struct ListaAcoes {
    ListaAcoes(double ordem, const QDate& base) {
        TF_OrdemCompra* t = ui::create<TF_OrdemCompra>(nullptr);
        F_OrdemCompra = t;
        l = t;
        t->Show();
        t->cxDatePeriodo->setDate(base);
        for (int r = 0; r < t->Q_Empresa.RecordCount(); ++r)
            if (t->Q_Empresa.valueAt(r, t->Q_Empresa.FieldByName("ID_LINHA_PRODUCAO").index()).toDouble() == kLinha) {
                t->DBLookupComboBox1->setCurrentIndex(r);
                t->DBLookupComboBox1CloseUp(t->DBLookupComboBox1);
            }
        EXPECT_TRUE(t->MainTable.Locate("Número Ordem Compra", db::Value(ordem)));
    }
    ~ListaAcoes() {
        if (l) l->Free();
    }
    TF_OrdemCompra* operator->() const { return l; }
    QPointer<TF_OrdemCompra> l;
};

// A day as the database and the list take it.
inline db::DateTime dia(const QDate& d) { return db::DateTime::fromDate(d.year(), d.month(), d.day()); }

} // namespace orbek::test
