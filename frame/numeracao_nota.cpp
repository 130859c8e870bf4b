/*
 * Steps over round millions in note numbers and serialises the numbering of a company's series
 * through a PostgreSQL advisory lock.
 */
#include "frame/numeracao_nota.h"

#include <cmath>

namespace orbek {

double PulaNumeroRedondo(double Numero) {
    const long long n = std::llround(Numero);
    // 2000000 gives 2000001; 1500000 and 0 stay.
    if (n >= 1000000 && n % 1000000 == 0) return Numero + 1;
    return Numero;
}

void TravaSerieNota(db::Database& Banco, double Empresa, const std::string& Serie) {
    if (!Banco.InTransaction()) throw db::DatabaseError(kNumeracaoForaDaGravacao);
    Banco.execute("select pg_advisory_xact_lock(hashtext('orbek_mat.numeracao_nota:' || $1::text || ':' || $2::text))",
                  {db::Value(Empresa), db::Value(Serie)});
}

} // namespace orbek
