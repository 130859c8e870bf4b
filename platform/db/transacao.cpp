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
    banco_->execute("release savepoint " + ponto_);
}

} // namespace orbek::db
