#pragma once
// The point-of-sale host of the tests: a session of its own on the test's database, registered as
// the point-of-sale connection, with an open transaction that goes when the test ends; and a
// company with its manager settings for the terminals.
#include "edoc/pos/nfce.h"
#include "platform/db/db.h"
#include "tests/support/test_database.h"

#include <libpq-fe.h>

#include <string>

namespace orbek::test {

struct HostPDVTeste {
    PGconn* handle = nullptr;
    // False when the session could not be opened.
    bool abre() {
        handle = PQconnectdb(connectionString().c_str());
        if (PQstatus(handle) != CONNECTION_OK) return false;
        RegistrarConexaoPontoVenda(handle);
        ConexaoPontoVenda().StartTransaction();
        return true;
    }
    void fecha() {
        if (ConexaoPontoVendaRegistrada() && ConexaoPontoVenda().InTransaction()) ConexaoPontoVenda().Rollback();
        RetirarConexaoPontoVenda();
        if (handle) PQfinish(handle);
        handle = nullptr;
    }
};

// The company with its manager settings (user "caixa", group "PDV", delimiter "|", XML 4.00) and
// the series of its NF-e.
inline void criaEmpresaPDVTeste(db::Database& B, double Empresa, const std::string& Cgc, const std::string& Host,
                                const std::string& Porta, const std::string& Senha, const std::string& SerieNFe) {
    B.execute("insert into orbek_fis.empresa (codigo_empresa, razao_social, cgc) values ($1, 'FRIGORIFICO PDV', $2)",
              {db::Value(Empresa), db::Value(Cgc)});
    B.execute("insert into orbek_pdv.parametros (codigo_empresa, edoc_usuario, edoc_host, edoc_porta, edoc_grupo,"
              " edoc_senha, edoc_delimitador, versao_xml_nfce, versao_xml) values"
              " ($1, 'caixa', $2, $3, 'PDV', $4, '|', '4.00', '4.00')",
              {db::Value(Empresa), db::Value(Host), db::Value(Porta), db::Value(Senha)});
    B.execute("insert into orbek_pdv.parametros_venda (codigo_empresa, serie) values ($1, $2)",
              {db::Value(Empresa), db::Value(SerieNFe)});
}

} // namespace orbek::test
