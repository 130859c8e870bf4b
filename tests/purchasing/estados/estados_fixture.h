#pragma once
// Fixture of the purchase-order state tests: the library's "Data_Base" logged in as the demo buyer
// (a plain login that may not approve), with the hand-shake parameters the separate connections
// copy; the test rows are written through an administrator connection of their own. Orders of
// the test company 8 (ids 8000..) are removed before each test.
#include "platform/db/db.h"
#include "platform/net/http_client.h"
#include "purchasing/ordem_compra_estados.h"
#include "purchasing/ordem_compra_registro.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

namespace orbek::test::estados {

inline std::string comprador() { return ambienteOu("ORBEK_BUYER_USER", "COMPRADOR"); }
inline std::string senhaComprador() { return ambienteOu("ORBEK_BUYER_PASSWORD", "comprador"); }
inline std::string aprovador() { return ambienteOu("ORBEK_APPROVER_USER", "APROVADOR"); }
inline std::string senhaAprovador() { return ambienteOu("ORBEK_APPROVER_PASSWORD", "aprovador"); }

inline constexpr double kEmpresa = 8;

// The administrator's connection: test rows, committed at once.
inline db::Database& admin() {
    static db::Database* d = [] {
        auto* a = new db::Database();
        a->connect(connectionString());
        a->execute("insert into orbek_fis.empresa (codigo_empresa, razao_social) values (8, 'Frigorífico Estados')");
        a->execute("insert into orbek_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, ativa, "
                   "tipo_processo) values (81, 8, 'Linha Estados', 1, 'M')");
        a->execute("insert into orbek_pec.parametros (codigo_empresa, aprovacao_ordem_compra, dias_limite_abate) "
                   "values (8, 1, 3650)");
        a->execute("insert into orbek_pec.parametro_ordem_compra_gado (codigo_empresa, unidade_compra) values (8, 'A')");
        a->execute("insert into orbek_pec.permissao_aprovacao (codigo_empresa, usuario) values (8, $1)", {aprovador()});
        a->execute("insert into orbek_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, tipo_entidade) "
                   "values (8001, 801, 'Pecuarista Estados', '12.345.678/0001-95', 'J')");
        a->execute("insert into orbek_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao) "
                   "values (8501, 8001, 'Fazenda Estados')");
        return a;
    }();
    return *d;
}

// "Data_Base" as the demo buyer, with SERVER NAME, USER NAME and PASSWORD as the hand-shake gives.
inline db::Database& sessao() {
    static db::Database* d = [] {
        admin();
        auto* s = new db::Database(db::kDataBaseAlias);
        s->connect(connectionString(comprador(), senhaComprador()));
        const auto& cfg = dbSettings();
        s->Params().setValues("SERVER NAME", "host=" + cfg.host + " port=" + cfg.port + " dbname=" + databaseName());
        s->Params().setValues("USER NAME", comprador());
        s->Params().setValues("PASSWORD", senhaComprador());
        return s;
    }();
    return *d;
}

// The approver's own connection, as the authorising login proves the pair: the approval moves run
// there and the database stamps that user.
inline db::Database& conexaoAprovador() {
    static db::Database* d = [] {
        admin();
        auto* a = new db::Database();
        a->connect(connectionString(aprovador(), senhaAprovador()));
        return a;
    }();
    return *d;
}

// The first column of the first row, as text ("<nada>" without rows, "<nulo>" for null).
inline std::string texto(const std::string& sql, const std::vector<db::Value>& valores = {}) {
    db::Result r = admin().execute(sql, valores);
    if (PQntuples(r.get()) == 0) return "<nada>";
    if (PQgetisnull(r.get(), 0, 0)) return "<nulo>";
    return PQgetvalue(r.get(), 0, 0);
}

// An order of the test company in a situation; extras are further assignments ("rastreado = 1").
inline void insereOrdem(double id, const std::string& situacao, const std::string& extras = {}) {
    admin().execute(
        "insert into orbek_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, situacao,"
        " data_compra, data_emissao, data_embarque, data_abate, codigo_indice, id_entidade_proprietario,"
        " id_propriedade_rural, id_destino_abate, peso_morto, pesar_balanca, funrural_livre, tipo_abate, cabeca)"
        " values ($1, 8, 81, $2, timestamp '2031-05-02', timestamp '2031-05-02', timestamp '2031-05-09',"
        " timestamp '2031-05-10', 1, 8001, 8501, 2, 1, 0, 1, 'P', 30)",
        {id, situacao});
    if (!extras.empty())
        admin().execute("update orbek_pec.ordem_compra_gado set " + extras + " where id_ordem_compra_gado = $1", {id});
}

inline void formaPagamento(double id, double ordem, double porcentagem, const std::string& data = "2031-06-10") {
    admin().execute(
        "insert into orbek_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, id_ordem_compra_gado,"
        " codigo_forma_pagamento, porcentagem, sequencial_especie_titulo, data, valor_parcela)"
        " values ($1, $2, 3, $3, 7, cast($4 as timestamp), 1000)",
        {id, ordem, porcentagem, data});
}

inline void limpa() {
    db::Database& a = admin();
    db::Database& s = sessao();
    if (s.InTransaction()) s.Rollback();
    a.execute("delete from orbek_pec.historico_aprovacao_compra where id_ordem_compra_gado >= 8000"
              " and id_ordem_compra_gado < 9000");
    a.execute("delete from orbek_pec.modifica_oc_item where id_modifica_oc in (select id_modifica_oc from"
              " orbek_pec.modifica_oc where id_ordem_compra_gado between 8000 and 8999)");
    a.execute("delete from orbek_pec.modifica_oc_prazo where id_modifica_oc in (select id_modifica_oc from"
              " orbek_pec.modifica_oc where id_ordem_compra_gado between 8000 and 8999)");
    a.execute("delete from orbek_pec.modifica_oc where id_ordem_compra_gado between 8000 and 8999");
    a.execute("delete from orbek_pec.recebimento_gado where id_ordem_compra_gado between 8000 and 8999");
    a.execute("delete from orbek_pec.acerto where id_ordem_compra_gado between 8000 and 8999");
    a.execute("delete from orbek_pec.ordem_compra_monitoramento where id_ordem_compra_gado between 8000 and 8999");
    a.execute("delete from orbek_pec.ordem_compra_gado where codigo_empresa = 8");
    a.execute("delete from orbek_mat.integracao_log");
    a.execute("delete from orbek_mat.integracao_recurso");
    a.execute("delete from orbek_mat.integracao_api");
}

// The list's order query for one order of the test company.
struct Ordem {
    explicit Ordem(double id) {
        ConfiguraOrdemCompra(M, U);
        FiltroOrdemCompra f;
        f.Empresa = kEmpresa;
        f.IdOrdemCompraGado = id;
        for (size_t i = 0; i < f.Situacoes.size(); ++i) f.Situacoes[i] = SituacoesPadrao[i];
        AplicaFiltro(M, f);
        M.Open();
    }
    std::string situacao() { return M.FieldByName("Situação").asString(); }
    db::Query M;
    db::UpdateSQL U;
};

inline std::string situacaoGravada(long long id) {
    return texto("select situacao from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = " + std::to_string(id));
}

// The screen's side of a move: its questions answered from a queue (no answer left: no), each
// question kept, without any box.
struct Perguntas {
    std::deque<bool> respostas;
    std::vector<std::string> feitas;
    explicit Perguntas(std::initializer_list<bool> r = {}) : respostas(r) {}
    AcoesEstadoOrdemCompra acoes() {
        AcoesEstadoOrdemCompra a;
        a.Confirma = [this](const std::string& pergunta) {
            feitas.push_back(pergunta);
            if (respostas.empty()) return false;
            const bool r = respostas.front();
            respostas.pop_front();
            return r;
        };
        return a;
    }
};

struct EstadosTest : ::testing::Test {
    void SetUp() override {
        sessao();
        limpa();
        // The loopback console speaks plain http: its login may go there (a named loopback host).
        net::Settings http = net::defaultSettings();
        http.plainHttpCredentialHosts = {"127.0.0.1"};
        net::setDefaultSettings(http);
    }
    void TearDown() override {
        if (sessao().InTransaction()) sessao().Rollback();
        if (conexaoAprovador().InTransaction()) conexaoAprovador().Rollback();
    }
};

} // namespace orbek::test::estados
