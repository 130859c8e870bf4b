#pragma once
// The statements of the incoming note record: the note row with its joined descriptions (the
// list's MainTable), the material and species items, the ICMS/IPI lines and the other taxes, and
// the update statements of their cached updates. Every value is a bound parameter.
#include "platform/db/db.h"

#include <string>

namespace orbek {

// The note rows of a company (:CODIGO_EMPRESA), or the one note :SEQUENCIAL_NOTA_ENTRADA when
// UmaNota, with the descriptions of the supplier, category, commitment, cost object, carrier,
// property, purchase order, currency and payment condition.
std::string SqlNotaEntrada(bool UmaNota);
// Insert, update and delete of a note row.
void PreparaAtualizacaoNota(db::UpdateSQL& u);
// The incoming-note list's statements of its MainTable: modify writes the list's columns with
// nulls stored as 0 (values, rates, freight), "N" (CONFERIDA) and "F" (SITUACAO) and UF trimmed;
// insert adds the key, USO_INTERNO and SENHA, stores the dates without time and keeps null totals
// and discounts; delete by the key. BASE_ICMS and VALOR_ICMS are never written.
void PreparaAtualizacaoListaNota(db::UpdateSQL& u);

// Q_ItemNota: the material items of :SEQUENCIAL_NOTA_ENTRADA (ordered by the item's id).
std::string SqlItemNota();
void PreparaAtualizacaoItemNota(db::UpdateSQL& u);
// Q_ItemEspecieNota: the species items of :SEQUENCIAL_NOTA_ENTRADA.
std::string SqlItemEspecieNota();
void PreparaAtualizacaoItemEspecieNota(db::UpdateSQL& u);

// Q_Tributacao: the ICMS/IPI lines of :SEQUENCIAL_NOTA_ENTRADA.
std::string SqlTributacao();
void PreparaAtualizacaoTributacao(db::UpdateSQL& u);
// Q_Outra_Tributacao: the other taxes of :SEQUENCIAL_NOTA_ENTRADA for the country :CODIGO_PAIS
// (55 leaves ICMS and IPI out), with the listed lines' total.
std::string SqlOutraTributacao();
void PreparaAtualizacaoOutraTributacao(db::UpdateSQL& u);

} // namespace orbek
