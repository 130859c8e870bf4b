/*
 * Both dialogs work on the screen's own note query and hold no copy of the rows: volume edits wait
 * there as pending updates until Grava applies them or Cancela drops them, and the observation
 * text goes back through the screen.
 */
#include "invoicing/notes/u_nota_faturada_dialogos.h"

#include "invoicing/notes/u_nota_faturada.h"
#include "platform/db/transacao.h"

namespace orbek {

bool TF_Nota_Faturada_Volumes::AlteraVolume(double SequencialNotaSaida, double Volumes) {
    db::Query& n = tela_.Q_Nota_Fiscal;
    n.CheckBrowseMode();
    // Locate also moves the list's current row to the note found.
    if (!n.Locate("sequencial_nota_saida", db::Value(SequencialNotaSaida))) return false;
    n.Edit();
    n.FieldByName("quantidade_volumes").setAsFloat(Volumes);
    n.Post();
    return true;
}

void TF_Nota_Faturada_Volumes::Grava() {
    db::Query& n = tela_.Q_Nota_Fiscal;
    n.CheckBrowseMode();
    db::EmTransacao(tela_.Banco(), "volumes_nota_faturada", [&] { n.ApplyUpdates(); });
    // Reached only if the transaction succeeded, so a failed save keeps the edits pending.
    n.CommitUpdates();
}

void TF_Nota_Faturada_Volumes::Cancela() { tela_.Q_Nota_Fiscal.CancelUpdates(); }

void TF_AtualizaObservacaoNota::FormShow() {
    db::Query& n = tela_.Q_Nota_Fiscal;
    Memo = n.Active() && !n.IsEmpty() ? n.FieldByName("observacoes_corpo").asString() : std::string();
    Sobrepor = true;
}

void TF_AtualizaObservacaoNota::B_OKClick() { tela_.AtualizaObservacao(Memo, Sobrepor); }

} // namespace orbek
