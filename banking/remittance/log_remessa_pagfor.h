#pragma once
// The validation log of a remittance run (orbek_fin.log_remessa_pagfor): one line per failed check,
// kept under the session that wrote it and the run's key, so a run reads and shows only its own
// lines and never stops on another workstation's.
//
// The lines go through the library's own connection (ConexaoPropria), where they commit by
// themselves without committing the host's pending work; when that connection cannot be opened
// they go through the shared one (committed at once in the host's autocommit session, or with the
// host's transaction when one is open). A run writes its lines in one statement, however many.
#include "platform/db/database.h"

#include <string>
#include <vector>

namespace orbek {

class LogRemessaPagfor {
public:
    // Picks the log's connection and draws the run's key. Lines of earlier runs stay: the log only
    // grows (no login deletes it).
    LogRemessaPagfor();

    db::Database& Conexao() const { return *conexao_; }
    double Execucao() const { return execucao_; }

    // One failed check (RegistraLogRemessa of the writers): kept until Grava().
    void Registra(const std::string& Mensagem, double CodigoFornecedor, double SequencialTituloPagar);
    // Lines registered so far in the run.
    std::size_t Quantidade() const { return quantidade_; }
    // Writes the lines not written yet, in one statement; nothing when there are none.
    void Grava();

private:
    struct Linha {
        std::string mensagem;
        double fornecedor, titulo;
    };
    db::Database* conexao_;
    double execucao_ = 0;
    std::vector<Linha> pendentes_;
    std::size_t quantidade_ = 0;
};

} // namespace orbek
