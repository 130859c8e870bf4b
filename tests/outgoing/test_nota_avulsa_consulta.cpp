// A stand-alone note's record opened and closed by someone who only looks: every page shown, the
// focus walked through the fields, the item, title and tax records opened and left with Cancel.
// Nothing was typed, so the note and its child rows stay as stored (before, the page change saved
// the note and wrote its null IPI as 0, and leaving the accessory expenses rewrote its tax lines).
#include "outgoing/u_nota_avulsa_detalhe.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/messages.h"
#include "tests/outgoing/ficha_fixture.h"
#include "tests/outgoing/outgoing_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <string>

namespace orbek::test {
namespace {

// The rows of the note and of its children, as text.
std::string retratoNota(const std::string& Seq) {
    std::string r;
    for (const char* t : {"orbek_mat.nota_saida", "orbek_mat.item_nota_servico", "orbek_fis.tributacao_saida",
                          "orbek_fin.titulo_receber", "orbek_mat.nota_saida_divergencia"})
        r += std::string(t) + ": " +
             valor(std::string("select string_agg(t::text, ' | ' order by t::text) from ") + t +
                   " t where sequencial_nota_saida = " + Seq) +
             "\n";
    return r;
}

// The focus through every shown and enabled field of a page, as tabbing through it: each field's
// enter and exit run.
void passaPelosCampos(QWidget* Pagina) {
    for (QWidget* w : Pagina->findChildren<QWidget*>())
        if (dynamic_cast<ui::DataAware*>(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus();
            QApplication::processEvents();
        }
}

TEST(NotaAvulsaConsultaTest, LookingThroughTheRecordWithoutTypingLeavesTheNoteAsStored) {
    ui::ScriptedDialogs script;
    // Whoever only looks answers No to every question (save what was shown, generate titles, ...).
    script.onMessage = [](const ui::Message&) { return ui::mrNo; };
    // The demo's typed note (its IPI null) and the same note with its IPI stored as 0.
    for (const char* ipi : {"null", "0"}) {
        SCOPED_TRACE(std::string("valor_ipi ") + ipi);
        dataBase().execute(std::string("update orbek_mat.nota_saida set valor_ipi = ") + ipi +
                           " where sequencial_nota_saida = 19001");
        const std::string antes = retratoNota("19001");
        bool olhou = false;
        abreFichaNota(1, 19001, [&](TF_Nota_Avulsa_Detalhe* d) {
            QApplication::setActiveWindow(d);
            QApplication::processEvents();
            // The records the list commands open are left as they came (Cancel).
            QTimer fecha;
            QObject::connect(&fecha, &QTimer::timeout, [d] {
                QWidget* w = QApplication::activeModalWidget();
                if (!w || w == d) return;
                if (auto* dialogo = qobject_cast<QDialog*>(w)) dialogo->reject();
                else w->close();
            });
            fecha.start(20);
            for (int i = 0; i < d->PageControl1->count(); ++i) {
                if (!d->PageControl1->isTabVisible(i)) continue;
                d->PageControl1->setCurrentIndex(i);
                QApplication::processEvents();
                passaPelosCampos(d->PageControl1->widget(i));
            }
            for (ui::SpeedButton* b : {d->b_modifica_item, d->B_Modifica_Titulo, d->B_Modifica_Trib})
                if (b->isEnabled()) {
                    b->Click();
                    QApplication::processEvents();
                }
            passaPelosCampos(d->Panel1);
            d->PageControl1->setCurrentIndex(0);
            QApplication::processEvents();
            olhou = true;
        });
        EXPECT_TRUE(olhou);
        EXPECT_EQ(retratoNota("19001"), antes);
    }
    dataBase().execute("update orbek_mat.nota_saida set valor_ipi = null where sequencial_nota_saida = 19001");
}

} // namespace
} // namespace orbek::test
