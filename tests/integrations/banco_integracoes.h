#pragma once
// The one connection of the integration tests, registered once under the shared alias.
#include "platform/net/http_client.h"
#include "tests/support/banco_compartilhado.h"

#include <QDateTime>

#include <libpq-fe.h>

#include <cstdlib>
#include <string>

namespace orbek::test {

inline db::Database& bancoIntegracoes() { return bancoCompartilhado(); }

// A test's start: plain-http credentials allowed to the loopback host (the settings returned are
// also the process default) and a fresh transaction on the shared connection, which the test
// rolls back.
inline net::Settings iniciaTesteIntegracao() {
    net::Settings http = net::defaultSettings();
    http.plainHttpCredentialHosts = {"127.0.0.1"};
    net::setDefaultSettings(http);
    auto& b = bancoIntegracoes();
    if (b.InTransaction()) b.Rollback();
    b.StartTransaction();
    return http;
}

// A test of a connection of its own (the console's, the checkout's), which writes outside the
// shared transaction: no transaction left open, plain-http credentials allowed to the loopback
// host, and the shared connection's hand-shake parameters as a plant user's session gives them
// (ORBEK_BUYER_USER / ORBEK_BUYER_PASSWORD, else the template's buyer).
inline void iniciaTesteConexaoPropria() {
    auto& b = bancoIntegracoes();
    if (b.InTransaction()) b.Rollback();
    net::Settings http = net::defaultSettings();
    http.plainHttpCredentialHosts = {"127.0.0.1"};
    http.caBundleFile.clear();
    net::setDefaultSettings(http);
    const auto ambiente = [](const char* nome, const char* padrao) {
        const char* v = std::getenv(nome);
        return std::string(v && *v ? v : padrao);
    };
    const auto& s = dbSettings();
    auto& p = b.Params();
    p.setValues("SERVER NAME", "host=" + s.host + " port=" + s.port + " dbname=" + databaseName());
    p.setValues("USER NAME", ambiente("ORBEK_BUYER_USER", "COMPRADOR"));
    p.setValues("PASSWORD", ambiente("ORBEK_BUYER_PASSWORD", "comprador"));
}

// The first value of a query's first row; empty when there is none or it is null.
inline std::string primeiroValor(const std::string& sql) {
    db::Result r = bancoIntegracoes().execute(sql);
    return PQntuples(r.get()) > 0 && !PQgetisnull(r.get(), 0, 0) ? PQgetvalue(r.get(), 0, 0) : "";
}

// The stored tokens of the APIs listed ("9401, 9402") were asked a minute ago: they serve without a
// token request.
inline void tokenFresco(const std::string& apis) {
    const std::string agora =
        QDateTime::currentDateTime().addSecs(-60).toString("dd/MM/yyyy HH:mm:ss").toStdString();
    bancoIntegracoes().execute("update orbek_mat.integracao_recurso set ponteiro_integracao = $1"
                               " where nome_recurso = 'Authenticate' and id_integracao_api in (" + apis + ")",
                               {agora});
}

}  // namespace orbek::test
