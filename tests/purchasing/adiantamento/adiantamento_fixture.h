#pragma once
// Fixture of the advance and payee-account tests: banks, a species the session login may use, the
// two test ranchers' registered accounts (9001 a person "1234567890" without supplier record, 9002
// a company "12345678000195" with supplier 9901) and a clean slate of advances, entries, titles and
// settlements of the test orders.
#include "tests/purchasing/purchasing_fixture.h"

namespace orbek::test {

inline void limpaAdiantamentos() {
    db::Database& d = dataBase();
    if (d.InTransaction()) d.Rollback();
    d.execute("delete from orbek_pec.adiantamento_compra_gado where id_ordem_compra_gado >= 9000");
    d.execute("delete from orbek_pec.acerto_conta_bancaria where id_ordem_compra_gado >= 9000");
    d.execute("delete from orbek_fin.conta_corrente_entidade where id_entidade in (9001, 9002)");
    d.execute("delete from orbek_fin.adiantamento_fornecedor where id_adiantamento_fornecedor >= 9000");
    d.execute("delete from orbek_fin.titulo_pagar where sequencial_titulo_pagar >= 9000");
    d.execute("delete from orbek_pec.acerto where id_ordem_compra_gado >= 9000");
    d.execute("update orbek_mat.fornecedor set codigo_banco = null, codigo_agencia = null, digito_agencia = null, "
              "conta_corrente_fornecedor = null, digito_conta_corrente = null, tipo_conta = null "
              "where codigo_fornecedor = 9901");
    d.execute("insert into orbek_fin.banco (codigo_banco, nome_banco) values (1, 'Banco do Brasil'), "
              "(237, 'Bradesco'), (341, 'Itaú') on conflict do nothing");
    d.execute("insert into orbek_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) "
              "values (903, 'TED9', 'Transferência Teste'), (904, 'DP9', 'Duplicata Teste') on conflict do nothing");
    d.execute("insert into orbek_fin.especie_titulo_usuario (id_especie_titulo, usuario) "
              "values (903, upper(session_user)) on conflict do nothing");
    // 9001: 9101 active (COMPRA), 9102 inactive (FRETE), 9103 active (COMPRA, later key).
    // 9002: 9201 active (COMPRA, the rancher's own document), 9202 active (a third party's).
    d.execute("insert into orbek_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade, codigo_banco, "
              "agencia, digito_agencia, conta, digito_conta, nome, ativa, tipo, tipo_conta, tipo_pessoa_favorecido, "
              "cnpj_cpf_favorecido) values "
              "(9103, 9001, 341, '0003', '3', '3333', '3', 'Conta Três', 1, 'COMPRA', 1, 'F', '1234567890'), "
              "(9101, 9001, 1, '0001', '1', '1111', '1', 'Conta Um', 1, 'COMPRA', 1, 'F', '1234567890'), "
              "(9102, 9001, 237, '0002', '2', '2222', '2', 'Conta Dois', 0, 'FRETE', 1, 'F', '1234567890'), "
              "(9201, 9002, 1, '0100', '0', '1000', '0', 'Rancheiro Dois', 1, 'COMPRA', 1, 'J', '12.345.678/0001-95'), "
              "(9202, 9002, 237, '0200', '0', '2000', '0', 'Terceiro', 1, 'FRETE', 1, 'F', '98765432100')");
}

// The number of rows a statement counts.
inline int conta(const std::string& sql, const std::vector<db::Value>& valores = {}) {
    return std::stoi(texto(sql, valores));
}

struct AdiantamentoTest : PurchasingTest {
    void SetUp() override {
        PurchasingTest::SetUp();
        limpaAdiantamentos();
    }
    void TearDown() override {
        PurchasingTest::TearDown();
        limpaAdiantamentos();
    }
};

} // namespace orbek::test
