#pragma once
// The proxy modules of the transport-management service, indexed from their descriptor data the
// first time they are asked for (the library asks for all of them when it loads).
#include <string>
#include <string_view>

#include "platform/net/soap_contract.h"

namespace orbek::soap {

// Descriptor texts compiled in from each module's subfolder. The NF-e, CT-e, MDF-e and cargo
// texts name the entries they share with a line "U <kind> <name>" (kind C: a contract with its
// members, A: an array, E: an enumeration), written once in kSharedDescriptors.
extern const char kSharedDescriptors[];
extern const char kNfeDescriptors[];
extern const char kCteDescriptors[];
extern const char kMdfeDescriptors[];
extern const char kCargoDescriptors[];
extern const char kInvoiceCareDescriptors[];
extern const char kMdeInterface[];
extern const char kMdeDescriptors[];

// The module text with each "U" line replaced by the shared entry it names (throws for a name the
// shared set lacks): the text the module is indexed from.
std::string comDescritoresComuns(std::string_view Texto);

const net::soap::Module& moduloNFe();
const net::soap::Module& moduloCTe();
const net::soap::Module& moduloMDFe();
const net::soap::Module& moduloCargas();
// Registration only: the NF-e query service (document style) and the recipient-manifest service (RPC).
const net::soap::Module& moduloInvoiceCare();
const net::soap::Module& moduloMDE();

// Indexes every module; throws when a descriptor refers to a type its module lacks.
void carregaModulos();

}  // namespace orbek::soap
