#pragma once
// The e-mail of a purchase order's document to the rancher: its subject and body, and the buyer
// account's remembered password, which lives with the company (where the send reads it) in the
// mail library's encrypted form and is read only here, never into the document's queries.
#include <string>

namespace orbek {

std::string AssuntoEmailOrdemCompra(double IdOrdemCompraGado);
std::string CorpoEmailOrdemCompra(double IdOrdemCompraGado);

// The decrypted remembered password of the order's company; empty when none is stored or the
// stored value does not decrypt.
std::string SenhaEmailComprador(double IdOrdemCompraGado);

// After a send through an authenticating server: remembers the password (encrypted) for the
// order's company, or forgets it. The company register is the administrators': for a login that
// may not write the password, nothing is written and the answer is false. Raises
// ErroCriptografia, with nothing written, when the installation cannot encrypt (no key).
bool GravaSenhaEmailComprador(double IdOrdemCompraGado, bool Lembrar, const std::string& Senha);

} // namespace orbek
