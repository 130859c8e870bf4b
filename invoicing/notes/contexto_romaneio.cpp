/*
 * Reads the loading list's data one column per query, so a change in the row shows at the next
 * call.
 */
#include "invoicing/notes/contexto_romaneio.h"

namespace orbek {

bool& PermiteExcluirDistribuido() {
    static bool permite = false;
    return permite;
}

// Coluna becomes part of the SQL text, since a column name cannot be bound; pass literals only. A
// missing row gives a null value.
db::Value ContextoRomaneioBanco::coluna(const char* Coluna) const {
    db::Query q(banco_);
    q.SQL().setText(std::string("select ") + Coluna + " from orbek_ven.romaneio where sequencial_romaneio = :romaneio");
    q.ParamByName("romaneio").setValue(db::Value(romaneio_));
    q.Open();
    return q.IsEmpty() ? db::Value() : q.Fields(0).value();
}

double ContextoRomaneioBanco::EmpresaRomaneio() const { return coluna("codigo_empresa").toDouble(); }
double ContextoRomaneioBanco::Marchant() const { return coluna("marchant").toDouble(); }
std::string ContextoRomaneioBanco::Distribuir() const { return coluna("distribuir").toString(); }
std::string ContextoRomaneioBanco::Frete() const { return coluna("frete").toString(); }

} // namespace orbek
