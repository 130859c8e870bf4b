#pragma once
// The rules of an outgoing note's record form and of its item form that need no window: the item
// value, the check of an item's weighings against its quantity, the discount kinds, the blocked
// client, the item and total queries of the standard and of the meat-plant texts, and the note's
// net weight as weighings come and go.
#include "platform/db/db.h"

#include <optional>
#include <string>

namespace orbek {

// A meat plant's note ("FRIG" or "SOAP" branch): its item and total texts, its checks.
bool FrigorificoOuSaboaria(const std::string& Ramo);

// The item form's value: quantity x unit price less the discount; a "FRIG" company's item values
// by weight unless its unit type is "U" with the radio on "Unidade" (item 1). Rounded to the cent,
// halves to the even cent (0.125 -> 0.12, 0.375 -> 0.38).
double ValorTotalItemNotaSaida(bool Frig, const std::string& TipoUnidade, int ItemTipoUnidade, double Quantidade,
                               double Peso, double ValorUnitario, double Desconto);

// The check of an item's weighings. Unidade: the count of rows against the quantity, both as
// ",0"; otherwise the sum of the weights against the quantity, both as ",0.000". An item without
// weighings passes. Returns the message of a mismatch, none when it agrees.
std::optional<std::string> ConfereQuantidadePesagens(bool Unidade, int Pesagens, double SomaPesos, double Quantidade);

// The discount kind of a chosen description: "Promocional" PR, "Especial" ES, "Concedido" CO,
// anything else TR; and the description of a stored kind (SF "Suframa", IC "ICMS Dispensado").
std::string TipoDescontoNota(const std::string& Descricao);
std::string DescricaoDescontoNota(const std::string& Tipo);

// A client is blocked when its latest blocking row (greatest date, then greatest id) is of type
// "B". The same condition as SQL over an alias of orbek_fin.cliente, for the look-up.
bool ClienteBloqueado(db::Database& Banco, double CodigoCliente);
std::string CondicaoClienteNaoBloqueado(const std::string& AliasCliente);

// The items of a note (parameter :nota) with their read-only product columns, the weighings'
// count and the computed VALOR_TOTAL; the meat-plant text does not tell weighed items apart.
std::string SqlItensNotaSaida(bool Frigorifico);
// The note's totals (parameters :nota, :metodo, :frete and :categoria, the freight and category
// as typed on the form): TOTAL_PRODUTOS, TOTAL_DESCONTOS, TOTAL_NOTA.
// Standard: products less every discount plus freight and IPI (under "METODO_D" the IPI and no
// freight, else the freight and no IPI). Meat plant: discounts but the "ES" ones, IPI and the ICMS
// of substitution, the freight only for a fixed-freight category.
std::string SqlTotaisNotaSaida(bool Frigorifico);

// The change of the note's net weight a weighing's post makes: an insert adds its weight, a change
// the difference, a delete takes it away (PesoAnterior: the stored weight, none on an insert).
double VariacaoPesoLiquido(std::optional<double> PesoAnterior, std::optional<double> PesoNovo);

} // namespace orbek
