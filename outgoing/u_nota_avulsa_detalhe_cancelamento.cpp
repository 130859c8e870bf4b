// The stand-alone note record form's cancelling: an issued note of a category whose electronic
// notes are transmitted outside the system has its electronic note cancelled in the database. A
// note reopened during the same visit is closed first; the closing and the cancellation commit
// together or not at all.
#include "edoc/nfe/cancelamento_nfe.h"
#include "frame/u_orbek.h"
#include "outgoing/u_nota_avulsa_detalhe.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

namespace orbek {

namespace {
using ui::u;
} // namespace

void TF_Nota_Avulsa_Detalhe::B_CancelaClick(QObject*) {
    if (ui::messageDlg(u("Deseja Cancelar a Nota Fiscal?"), ui::MsgType::Confirmation, ui::mbYesNo) != ui::mrYes) return;
    db::Query& n = nota();
    db::Database& banco = *n.database();
    const bool fecha = b_conferir_nota->text() == u("Fec&har");
    // The note as typed is saved on its own first, as the closing does: a refusal leaves it in edit.
    if (fecha && editando()) Grava();
    const db::Value seq = n["SEQUENCIAL_NOTA_SAIDA"].value();
    bool cancelou = false;
    emUnidadeNota("cancelamento_nota_avulsa", [&] {
        if (fecha) passosFechamento();
        db::Query q(banco);
        AbreConsulta(q, "select id_nota_fiscal from orbek_mat.nota_saida where sequencial_nota_saida = :nota::double precision",
                     {{"nota", seq}});
        if (q.IsEmpty()) return;
        // Without its electronic note there is nothing to cancel: the closing is taken back too.
        if (q.Fields(0).isNull())
            throw Refusal("A Nota Fiscal não possui Nota Fiscal Eletrônica para cancelar.", Refusal::Kind::Warning);
        ArgumentosCancelamentoNFe argumentos;  // no reprint, the typing-error justification, no reason
        cancelarNFeSistema(q.Fields(0).asFloat(), DataHoraServidor(&banco), argumentos);
        cancelou = true;
    });
    if (cancelou) Close();
}

} // namespace orbek
