#include "frame/numeracao_nota.h"

namespace orbek {

void TravaSerieNota(db::Database& Banco, double Empresa, const std::string& Serie) {
    if (!Banco.InTransaction()) throw db::DatabaseError(kNumeracaoForaDaGravacao);
    Banco.execute("select pg_advisory_xact_lock(hashtext('orbek_mat.numeracao_nota:' || $1::text || ':' || $2::text))",
                  {db::Value(Empresa), db::Value(Serie)});
}

} // namespace orbek
