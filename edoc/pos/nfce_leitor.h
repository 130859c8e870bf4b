#pragma once
// The coupon's field names and a strict reader of a composed coupon text. The coupon writes the
// fields under its own names (the header's in capitals, e.g. DHEMI_B09): a name is looked up in
// the coupon's own rows first, then in the NF-e's field table ignoring case. The reader takes what
// the manager will read: "INCLUIR" .. "SALVAR", nested blocks, only ValorTroco after "SALVAR",
// ID_A03 as the kind ("NFCE" or "NFE") and a valid 44-digit key of that kind's model, the
// identification fields that repeat the key equal to it, and every field valid.
#include "edoc/nfe/tx2_nfe.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orbek {

// The layout of a coupon field name; none for a name outside both tables.
const CampoLayout* campoLayoutNFCe(std::string_view Nome);
// Appends "Nome=Valor" after checking it (ErroTX2: the field, the value and the rule; a name
// outside the tables is refused too).
void incluirCampoNFCe(std::vector<std::string>& Linhas, std::string_view Nome, std::string_view Valor);

// The reason of the first line the reader cannot read; none: readable.
std::optional<std::string> conferirTX2NFCe(const std::vector<std::string>& Linhas);

} // namespace orbek
