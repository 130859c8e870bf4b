#pragma once
// What the transmission suites share: an NF-e access key with its check digit, the first value of
// a result, and the manager's settings of company 1 pointed at the fake manager, in a transaction
// the suite rolls back.
#include "frame/rotinas.h"
#include "platform/db/db.h"
#include "platform/net/http_client.h"
#include "tests/support/fake_manager.h"

#include <libpq-fe.h>

#include <cstdio>
#include <string>
#include <vector>

namespace orbek::test {

// A key of company 1's state and CNPJ: model, series 1, number, emission type, a code drawn apart from
// the number, the check digit.
inline std::string chaveNFeTeste(long long Numero, int TpEmis = 1, const char* Modelo = "55") {
    char b[64];
    // The numeric code is not the number (the authority refuses a key whose code is its number).
    std::snprintf(b, sizeof b, "51261211222333000181%s001%09lld%d%08lld", Modelo, Numero, TpEmis, (Numero + 50000000) % 100000000);
    const std::string base(b);
    return base + Modulo11(base, 9, false);
}

// "<sem linha>" without a row, "<null>" for NULL.
inline std::string valorTeste(const db::Result& r, int Linha = 0) {
    if (PQntuples(r.get()) <= Linha) return "<sem linha>";
    return PQgetisnull(r.get(), Linha, 0) ? std::string("<null>") : std::string(PQgetvalue(r.get(), Linha, 0));
}

// The requests the fake manager got for one path, in order.
inline std::vector<RecordedRequest> pedidosManager(const FakeManager& Manager, const std::string& Caminho) {
    std::vector<RecordedRequest> r;
    for (const RecordedRequest& q : Manager.requisicoes())
        if (q.path == Caminho) r.push_back(q);
    return r;
}

// A column of a manifest, as valorTeste gives it.
inline std::string colunaMDFeTeste(db::Database& Banco, double IdMdfe, const char* Coluna) {
    return valorTeste(Banco.execute(std::string("select ") + Coluna + " from orbek_fis.mdfe where id_mdfe = $1", {db::Value(IdMdfe)}));
}

// A manifest of company 1 in Situacao, as the MDF-e page writes it, and a document it carries
// (modelo_tipo 1 a CT-e, 3 an NF-e; linked by id, or typed with its key when Chave is given).
inline void manifestoTeste(db::Database& Banco, double IdMdfe, const char* Situacao) {
    Banco.execute("insert into orbek_fis.mdfe (id_mdfe, codigo_empresa, situacao_mdfe) values ($1, 1, $2)",
                  {db::Value(IdMdfe), db::Value(std::string(Situacao))});
}
inline void documentoManifestoTeste(db::Database& Banco, double IdDocumento, double IdMdfe, int ModeloTipo, double IdLigado,
                                    const std::string& Chave = {}) {
    Banco.execute("insert into orbek_fis.mdfe_documento (id_mdfe_documento, id_mdfe, modelo_tipo, municipio_descarregamento_id,"
                  " id_cte, id_nota_fiscal, chave_acesso)"
                  " values ($1, $2, $3::smallint, (select min(codigo_cidade) from orbek_fin.cidade),"
                  " case when $3::smallint = 1 then nullif($4::double precision, 0) end,"
                  " case when $3::smallint = 3 then nullif($4::double precision, 0) end, nullif($5, ''))",
                  {db::Value(IdDocumento), db::Value(IdMdfe), db::Value(static_cast<double>(ModeloTipo)), db::Value(IdLigado),
                   db::Value(Chave)});
}

// Opens the suite's transaction and points company 1's manager settings at the fake manager
// (password "segredo-122"); Extra more assignments of the parameters row. The settings allow the
// plain-http login to the loopback host.
inline net::Settings preparaManagerTeste(db::Database& Banco, const FakeManager& Manager, const std::string& Extra = {}) {
    net::Settings http = net::defaultSettings();
    http.plainHttpCredentialHosts = {"127.0.0.1"};
    if (Banco.InTransaction()) Banco.Rollback();
    Banco.StartTransaction();
    Banco.execute("insert into orbek_nfe.parametros (codigo_empresa) values (1) on conflict do nothing");
    Banco.execute("update orbek_nfe.parametros set edoc_host = $1, edoc_porta = $2, edoc_grupo = 'BOAVISTA',"
                  " edoc_usuario = 'orbek', edoc_senha = 'segredo-122', edoc_delimitador = '|'" +
                      Extra + " where codigo_empresa = 1",
                  {Manager.host(), Manager.porta()});
    return http;
}

// preparaManagerTeste, with the manager's mode answer carrying a certificate valid for 200 more
// days (the manager screen reads it when it opens).
inline net::Settings preparaTelaManagerTeste(db::Database& Banco, FakeManager& Manager) {
    net::Settings http = preparaManagerTeste(Banco, Manager);
    Manager.responde("/ManagerAPIWeb/nfe/modo",
                     valorTeste(Banco.execute("select to_char(current_date + 200, 'DD/MM/YYYY') || ' 08:30:00'")));
    return http;
}

} // namespace orbek::test
