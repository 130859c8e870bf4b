/*
 * Copies a data set's current row into a map by column name, from which the other functions read
 * single columns.
 */
#include "boleto/bo_linha_titulo.h"

#include "platform/db/field.h"

namespace orbek {

LinhaBoleto LinhaAtual(const db::DataSet& Linhas)
{
    LinhaBoleto linha;
    if (!Linhas.Active() || Linhas.IsEmpty())
        return linha;
    // When two fields share a name, the later one's value stays.
    for (const auto& f : Linhas.fieldList())
        linha[f->FieldName()] = f->value();
    return linha;
}

const db::Value& ValorColuna(const LinhaBoleto& Linha, std::string_view Coluna)
{
    // Static, so the reference returned for an absent column outlives the call.
    static const db::Value nulo;
    const auto i = Linha.find(Coluna);
    return i == Linha.end() ? nulo : i->second;
}

std::string TextoColuna(const LinhaBoleto& Linha, std::string_view Coluna)
{
    return ValorColuna(Linha, Coluna).toString();
}

double NumeroColuna(const LinhaBoleto& Linha, std::string_view Coluna)
{
    const db::Value& v = ValorColuna(Linha, Coluna);
    // An absent column thus reads the same as a stored zero.
    return v.isNullOrEmpty() ? 0.0 : v.toDouble();
}

} // namespace orbek
