#pragma once
// A remittance file whose batch was marked sent inside a transaction the host keeps open: the file
// stays under its partial name until that transaction ends. Once the host commits, the file takes
// its name; once the host rolls back (the batch is approved again), the partial file goes, so a
// resend never finds a file of the batch already in the folder.
//
// The transaction is known by its id (pg_current_xact_id of the session that marked the batch);
// its end is read with pg_xact_status on the library's own connection (or the shared one). The
// pending files are settled by a timer on the user-interface thread while any is waiting, before
// every remittance run, and on demand (PublicaRemessasPendentes).
#include "platform/records/record_file.h"

#include <filesystem>
#include <memory>
#include <string>

namespace orbek {

// Keeps Arquivo (closed under its partial name) until transaction Transacao ends.
void AguardaConfirmacaoRemessa(std::unique_ptr<records::ArquivoRegistros> Arquivo, std::string Transacao);

// Settles every waiting file whose transaction has ended: committed, the file takes its name (never
// over another file);
// rolled back, the partial file is removed. Returns how many files still wait. A file that
// cannot take its name is named in an error box and stays under its partial name.
std::size_t PublicaRemessasPendentes();

// Whether a file of this final path is waiting for its transaction.
bool RemessaPendente(const std::filesystem::path& Caminho);

} // namespace orbek
