/*
 * Collects messages in memory and writes the pending ones to the log table with a single insert
 * per Grava call. Each object draws its execution number from a sequence when built. Its lines
 * share that number and are counted in the order of the Registra calls, across repeated Grava
 * calls.
 */
#include "banking/remittance/log_remessa_pagfor.h"

#include "platform/db/array_literal.h"
#include "platform/db/value.h"

#include "frame/u_orbek.h"

#include <libpq-fe.h>

#include <cmath>
#include <cstdio>

namespace orbek {

namespace {

} // namespace

LogRemessaPagfor::LogRemessaPagfor() {
    conexao_ = ConexaoPropria();
    if (!conexao_) conexao_ = &db::databaseByAlias(db::kDataBaseAlias);
    db::Result r = conexao_->execute("select nextval('orbek_fin.sq_execucao_remessa')");
    execucao_ = db::leadingNumber(PQgetvalue(r.get(), 0, 0)).value_or(0);
}

void LogRemessaPagfor::Registra(const std::string& Mensagem, double CodigoFornecedor, double SequencialTituloPagar) {
    pendentes_.push_back({Mensagem, CodigoFornecedor, SequencialTituloPagar});
    ++quantidade_;
}

void LogRemessaPagfor::Grava() {
    if (pendentes_.empty()) return;
    std::vector<std::string> mensagens;
    std::vector<double> fornecedores, titulos;
    // The three arrays must stay parallel, since unnest pairs their elements by position.
    for (const Linha& l : pendentes_) {
        mensagens.push_back(l.mensagem);
        fornecedores.push_back(l.fornecedor);
        titulos.push_back(l.titulo);
    }
    // The difference is the count of lines already written. Ordinality starts at 1, so with 5
    // registered and 2 pending the new rows get 4 and 5.
    const long long primeira = static_cast<long long>(quantidade_ - pendentes_.size());
    conexao_->execute(
        "insert into orbek_fin.log_remessa_pagfor\n"
        "       (sequencial_titulo_pagar, codigo_fornecedor, observacao, execucao, linha)\n"
        "select x.titulo, x.fornecedor, x.observacao, $4, $5 + x.n\n"
        "  from unnest(cast($1 as double precision[]), cast($2 as double precision[]), cast($3 as text[]))\n"
        "       with ordinality x(titulo, fornecedor, observacao, n)",
        {db::Value(db::LiteralArray(titulos)), db::Value(db::LiteralArray(fornecedores)),
         db::Value(db::LiteralArray(mensagens)), db::Value(execucao_), db::Value(primeira)});
    // Cleared only after the insert: if execute throws, the lines stay pending and keep their
    // numbers.
    pendentes_.clear();
}

} // namespace orbek
