#include "banking/remittance/log_remessa_pagfor.h"

#include "frame/u_orbek.h"

#include <libpq-fe.h>

#include <cmath>
#include <cstdio>

namespace orbek {

namespace {

// A PostgreSQL array literal of texts (every element quoted) or numbers.
std::string literalTextosLog(const std::vector<std::string>& textos) {
    std::string s = "{";
    for (const std::string& t : textos) {
        if (s.size() > 1) s += ',';
        s += '"';
        for (char c : t) {
            if (c == '"' || c == '\\') s += '\\';
            s += c;
        }
        s += '"';
    }
    return s + "}";
}

std::string literalNumerosLog(const std::vector<double>& numeros) {
    std::string s = "{";
    for (double n : numeros) {
        if (s.size() > 1) s += ',';
        if (std::isfinite(n)) {
            char b[40];
            std::snprintf(b, sizeof b, "%.17g", n);
            s += b;
        } else {
            s += "NULL";
        }
    }
    return s + "}";
}

} // namespace

LogRemessaPagfor::LogRemessaPagfor() {
    conexao_ = ConexaoPropria();
    if (!conexao_) conexao_ = &db::databaseByAlias(db::kDataBaseAlias);
    db::Result r = conexao_->execute(
        "with anteriores as (delete from orbek_fin.log_remessa_pagfor where sessao = orbek.id_sessao())\n"
        "select nextval('orbek_fin.sq_execucao_remessa')");
    execucao_ = std::atof(PQgetvalue(r.get(), 0, 0));
}

void LogRemessaPagfor::Registra(const std::string& Mensagem, double CodigoFornecedor, double SequencialTituloPagar) {
    pendentes_.push_back({Mensagem, CodigoFornecedor, SequencialTituloPagar});
    ++quantidade_;
}

void LogRemessaPagfor::Grava() {
    if (pendentes_.empty()) return;
    std::vector<std::string> mensagens;
    std::vector<double> fornecedores, titulos;
    for (const Linha& l : pendentes_) {
        mensagens.push_back(l.mensagem);
        fornecedores.push_back(l.fornecedor);
        titulos.push_back(l.titulo);
    }
    const long long primeira = static_cast<long long>(quantidade_ - pendentes_.size());
    conexao_->execute(
        "insert into orbek_fin.log_remessa_pagfor\n"
        "       (sequencial_titulo_pagar, codigo_fornecedor, observacao, execucao, linha)\n"
        "select x.titulo, x.fornecedor, x.observacao, $4, $5 + x.n\n"
        "  from unnest(cast($1 as double precision[]), cast($2 as double precision[]), cast($3 as text[]))\n"
        "       with ordinality x(titulo, fornecedor, observacao, n)",
        {db::Value(literalNumerosLog(titulos)), db::Value(literalNumerosLog(fornecedores)),
         db::Value(literalTextosLog(mensagens)), db::Value(execucao_), db::Value(primeira)});
    pendentes_.clear();
}

} // namespace orbek
