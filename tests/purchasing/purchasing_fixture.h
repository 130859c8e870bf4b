#pragma once
// Fixture of the purchasing tests: the library's "Data_Base" on this executable's own database and
// a test company (9) of its own with two production lines, its purchasing parameters and a few
// entities, so the demo orders of companies 1 and 2 never mix in. Each test starts with no order
// of company 9.
#include "platform/db/db.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <QDate>

#include <string>
#include <vector>

namespace orbek::test {

inline constexpr double kEmpresa = 9;
inline constexpr double kLinha = 91;       // the test company's main line
inline constexpr double kOutraLinha = 92;  // a second line of the same company

inline db::Database& dataBase() {
    static db::Database* database = [] {
        auto* d = new db::Database(db::kDataBaseAlias);
        d->connect(connectionString());
        d->execute("insert into orbek_fis.empresa (codigo_empresa, razao_social) values (9, 'Frigorífico Teste')");
        d->execute("insert into orbek_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, ativa, tipo_processo) "
                   "values (91, 9, 'Linha Teste', 1, 'M'), (92, 9, 'Linha Teste 2', 1, 'M')");
        d->execute("insert into orbek_pec.parametros (codigo_empresa, aprovacao_ordem_compra, dias_limite_abate) "
                   "values (9, 1, 10)");
        d->execute("insert into orbek_pec.parametro_ordem_compra_gado (codigo_empresa, unidade_compra, "
                   "utiliza_fechamento_previsao) values (9, 'A', 1)");
        // Entities: 9001/9002 ranchers, 9101 assessor, 9201 a supplier only; codes 901.. .
        d->execute("insert into orbek_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, tipo_entidade) values "
                   "(9001, 901, 'Rancheiro Um', '1234567890', 'F'), (9002, 902, 'Rancheiro <Dois> & Cia', "
                   "'12345678000195', 'J'), (9101, 951, 'Assessor Teste', null, 'F'), "
                   "(9201, 971, 'Fornecedor Teste', null, 'J')");
        d->execute("insert into orbek_ven.relacionamento_entidade (id_entidade, id_tipo_entidade) values "
                   "(9001, 105), (9002, 105), (9101, 106), (9201, 102)");
        d->execute("insert into orbek_pec.pecuarista (id_entidade, previdencia_contribuicao) values (9001, 'I'), (9002, 'X')");
        d->execute("insert into orbek_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, cep, numero_car) "
                   "values (9501, 9001, 'Fazenda Teste', '78700-000', 'CAR-9501')");
        d->execute("insert into orbek_pec.propriedade_rural_distancia values (9501, 9, 'T', 12.5), (9501, 9, 'A', 100)");
        d->execute("insert into orbek_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social) values "
                   "(9901, 9002, 'Rancheiro Dois'), (9902, 9201, 'Fornecedor Teste')");
        return d;
    }();
    return *database;
}

inline db::DateTime data(int ano, int mes, int dia) { return db::DateTime::fromDate(ano, mes, dia); }
inline QDate qdata(int ano, int mes, int dia) { return QDate(ano, mes, dia); }

// One order of the test company. Optional values go through the extra assignments
// ("id_entidade_acessor = 9101").
inline void insereOrdem(double id, const std::string& situacao, db::DateTime abate, double linha = kLinha,
                        const std::string& extras = {}) {
    dataBase().execute("insert into orbek_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, "
                       "situacao, data_compra, data_emissao, data_abate, codigo_indice, id_entidade_proprietario, "
                       "id_propriedade_rural, cabeca) values ($1, 9, $2, $3, $4, $4, $4, 1, 9001, 9501, 10)",
                       {id, linha, situacao, abate.toIso()});
    if (!extras.empty())
        dataBase().execute("update orbek_pec.ordem_compra_gado set " + extras + " where id_ordem_compra_gado = $1", {id});
}

inline void item(double idItem, double ordem, double especie, double quantidade, double peso, double valor) {
    dataBase().execute("insert into orbek_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, "
                       "id_especie_gado, quantidade, peso_medio, valor_arroba) values ($1, $2, $3, $4, $5, $6)",
                       {idItem, ordem, especie, quantidade, peso, valor});
}

// Removes every order of the test company and what hangs off them.
inline void limpaOrdens() {
    db::Database& d = dataBase();
    if (d.InTransaction()) d.Rollback();
    d.execute("delete from orbek_pec.acerto_nota_fiscal where id_acerto in (select id_acerto from orbek_pec.acerto "
              "where id_ordem_compra_gado >= 9000)");
    d.execute("delete from orbek_pec.acerto where id_ordem_compra_gado >= 9000");
    d.execute("delete from orbek_mat.nota_entrada where sequencial_nota_entrada >= 9000");
    d.execute("delete from orbek_pec.ordem_compra_monitoramento where id_ordem_compra_gado >= 9000");
    d.execute("delete from orbek_pec.pesagem_gado where id_ordem_compra_gado >= 9000");
    d.execute("delete from orbek_pec.previsao_escala_abate where id_linha_producao in (91, 92)");
    d.execute("delete from orbek_pec.ordem_compra_gado where codigo_empresa = 9 or id_ordem_compra_gado >= 9000");
}

// The value of the first column of the first row of a statement, as text ("<nada>" without rows).
inline std::string texto(const std::string& sql, const std::vector<db::Value>& valores = {}) {
    db::Result r = dataBase().execute(sql, valores);
    if (PQntuples(r.get()) == 0) return "<nada>";
    if (PQgetisnull(r.get(), 0, 0)) return "<nulo>";
    return PQgetvalue(r.get(), 0, 0);
}

// The order numbers of a data set, in its order.
inline std::vector<double> numeros(db::DataSet& ds) {
    std::vector<double> out;
    for (ds.First(); !ds.Eof(); ds.Next()) out.push_back(ds.FieldByName("Número Ordem Compra").asFloat());
    ds.First();
    return out;
}

struct PurchasingTest : ::testing::Test {
    void SetUp() override {
        dataBase();
        limpaOrdens();
    }
    void TearDown() override {
        if (dataBase().InTransaction()) dataBase().Rollback();
    }
};

} // namespace orbek::test
