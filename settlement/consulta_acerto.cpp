/*
 * Hands bound reads on to AbreConsulta; the single-number form cannot tell a missing row or a null
 * from a real 0.
 */
#include "settlement/consulta_acerto.h"

namespace orbek {

void AbreConsultaAcerto(db::Query& q, const char* sql, const ParamsConsultaAcerto& params) {
    AbreConsulta(q, sql, params);
}

double NumeroConsultaAcerto(const char* sql, const ParamsConsultaAcerto& params) {
    db::Query q;
    AbreConsultaAcerto(q, sql, params);
    if (q.IsEmpty() || q.Fields(0).isNull()) return 0;
    return q.Fields(0).asFloat();
}

} // namespace orbek
