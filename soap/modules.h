#pragma once
// The proxy modules of the transport-management service, indexed from their descriptor data the
// first time they are asked for (the library asks for all of them when it loads).
#include "platform/net/soap_contract.h"

namespace orbek::soap {

// Descriptor texts compiled in from each module's subfolder.
extern const char kNfeDescriptors[];
extern const char kCteDescriptors[];
extern const char kMdfeDescriptors[];
extern const char kCargoDescriptors[];
extern const char kInvoiceCareDescriptors[];
extern const char kMdeInterface[];
extern const char kMdeDescriptors[];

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
