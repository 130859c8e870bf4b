/*
 * Keeps a group of writes whole whether or not the connection already has a transaction open: the
 * InTransaction test at the start decides who commits and who rolls back. UnidadeTransacao falls
 * back to a savepoint inside a caller's transaction, while GravaRegistro leaves an outer
 * transaction for its caller to undo and only puts the typed row back through LinhaDigitada.
 */
#include "platform/db/transacao.h"

namespace orbek::db {

UnidadeTransacao::UnidadeTransacao(Database& Banco, std::string Ponto)
    : banco_(&Banco), ponto_(std::move(Ponto)), propria_(!Banco.InTransaction()) {
    if (propria_) Banco.StartTransaction();
    else Banco.execute("savepoint " + ponto_);
}

UnidadeTransacao::~UnidadeTransacao() {
    try {
        Desfaz();
    } catch (...) {
        // The error that ended the unit is the one to report; a lost connection kept nothing either.
    }
}

void UnidadeTransacao::Confirma() {
    // The flag drops before the database call, so a later Desfaz, the destructor's included, does
    // nothing.
    if (!std::exchange(aberta_, false)) return;
    if (propria_) banco_->Commit();
    else banco_->execute("release savepoint " + ponto_);
}

void UnidadeTransacao::Desfaz() {
    if (!std::exchange(aberta_, false)) return;
    if (propria_) {
        if (banco_->InTransaction()) banco_->Rollback();
        return;
    }
    if (!banco_->InTransaction()) return;
    banco_->execute("rollback to savepoint " + ponto_);
    // Rolling back to a savepoint undoes the work but leaves the savepoint defined; the release
    // removes it.
    banco_->execute("release savepoint " + ponto_);
}

LinhaDigitada::LinhaDigitada(DataSet& Dados) : dados_(&Dados) {
    if (Dados.State() == DataSetState::Edit || Dados.State() == DataSetState::Insert)
        for (int i = 0; i < Dados.FieldCount(); ++i) valores_.emplace_back(Dados.Fields(i).FieldName(), Dados.Fields(i).value());
}

void LinhaDigitada::Devolve() {
    DataSet& d = *dados_;
    if (d.State() == DataSetState::Browse && !d.IsEmpty()) d.Edit();
    if (d.State() != DataSetState::Edit && d.State() != DataSetState::Insert) return;
    for (const auto& [c, v] : valores_) {
        Field& f = d.FieldByName(c);
        // Only Data fields whose text differs are set, so untouched fields get no needless
        // assignment.
        if (f.kind() == FieldKind::Data && f.value().toString() != v.toString()) f.setValue(v);
    }
}

void GravaRegistro(Query& Dados, const std::function<void()>& AntesDoPost, const std::function<void()>& DepoisDoApply) {
    Database& banco = *Dados.database();
    if (Dados.State() == DataSetState::Browse && !Dados.UpdatesPending()) return;
    // Taken before AntesDoPost, which may change the fields; outside edit and insert it holds no
    // values.
    LinhaDigitada digitado(Dados);
    const bool editando = Dados.State() == DataSetState::Edit || Dados.State() == DataSetState::Insert;
    const bool propria = !banco.InTransaction();
    if (propria) banco.StartTransaction();
    try {
        if (editando) {
            if (AntesDoPost) AntesDoPost();
            Dados.Post();
        }
        Dados.ApplyUpdates();
        if (DepoisDoApply) DepoisDoApply();
        if (propria) banco.Commit();
    } catch (...) {
        if (propria && banco.InTransaction()) banco.Rollback();
        // A failed apply keeps the posted row in the cache: it goes back to edit, with what was
        // typed (the corrections made during the failed save are not kept).
        digitado.Devolve();
        throw;
    }
    Dados.CommitUpdates();
}

} // namespace orbek::db
