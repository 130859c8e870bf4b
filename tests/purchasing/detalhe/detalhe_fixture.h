#pragma once
// Fixture of the detail-screen tests: the list created hidden into F_OrdemCompra with its order
// query opened on one order of the test company, the detail screen created on it (as the list's
// new/alter operations do) and the session user's employee row with its rights.
#include "tests/platform/ui/ui_fixture.h"
#include "tests/purchasing/lista_detalhe.h"
#include "tests/purchasing/purchasing_fixture.h"

#include "frame/u_orbek.h"
#include "platform/ui/messages.h"
#include "purchasing/ordem_compra_registro.h"
#include "purchasing/u_ordem_compra.h"
#include "purchasing/u_ordem_compra_detalhe.h"

#include <QPointer>

namespace orbek::test {

// Rights of the session user's employee row (created on first use).
inline void direitos(double cancelar, double tabelaDesconto, double lotes = 1) {
    dataBase().execute("insert into orbek_rh.funcionario (codigo_funcionario, nome, username, codigo_empresa) "
                       "select 9990, 'Comprador Teste', upper(user), 9 where not exists "
                       "(select 1 from orbek_rh.funcionario where username = upper(user))");
    dataBase().execute("update orbek_rh.funcionario set cancelar_ordem_compra_gado = $1, altera_tab_desconto_gado = $2, "
                       "permissao_ordem_compra_gado = $3 where username = upper(user)",
                       {cancelar, tabelaDesconto, lotes});
}

// Company switches of the test company.
inline void parametros(const std::string& atribuicoes) {
    dataBase().execute("update orbek_pec.parametros set " + atribuicoes + " where codigo_empresa = 9");
}
inline void parametrosCompra(const std::string& atribuicoes) {
    dataBase().execute("update orbek_pec.parametro_ordem_compra_gado set " + atribuicoes + " where codigo_empresa = 9");
}

// Everything of the detail tests' own (batches, settlements, guides) and the switches back to the
// fixture's.
inline void limpaDetalhe() {
    limpaOrdens();
    db::Database& d = dataBase();
    d.execute("delete from orbek_pec.acerto_lote where id_lote_abate >= 9000");
    d.execute("delete from orbek_pec.carcaca_pesagem where id_lote_abate >= 9000");
    d.execute("delete from orbek_pec.lote_abate where id_lote_abate >= 9000");
    d.execute("update orbek_pec.parametros set aprovacao_ordem_compra = 1, bloq_negociacao_oc_aprovada = 0, "
              "imprime_inss = 0, utiliza_validade_oc = 0 where codigo_empresa = 9");
    d.execute("update orbek_pec.parametro_ordem_compra_gado set utiliza_integracao_niceplanet = 0, "
              "obrigat_numero_monitoramento = 0, controle_desconto = 0, programa_bonus = 0, "
              "aceite_negociacao_futura = 0, informar_guia_recolhimento = 0 where codigo_empresa = 9");
    d.execute("update orbek.config_orbek set gera_faturamento_ordem_compra = 0, moeda_estrangeira1 = null, "
              "moeda_estrangeira2 = null");
    direitos(0, 0, 1);
}

// A batch of an order; with a closed, uncancelled settlement when asked.
inline void lote(double id, double ordem, bool acertoEncerrado = false, double sequencia = 1) {
    dataBase().execute("insert into orbek_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, codigo_empresa, sequencia, "
                       "data, quantidade_prevista) values ($1, $2, 9, $3, date '2031-03-10', 10)",
                       {id, ordem, sequencia});
    if (acertoEncerrado) {
        dataBase().execute("insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado, cancelado) "
                           "values ($1, $2, 1, 0)", {id, ordem});
        dataBase().execute("insert into orbek_pec.acerto_lote (id_acerto, id_lote_abate) values ($1, $1)", {id});
    }
}

// The list (hidden) with its order query on one order of the test company, and the detail screen
// on that query; a transaction left open by a test is rolled back afterwards.
struct Detalhe : ListaComDetalhe {
    explicit Detalhe(double ordem, const std::string& modo = "O") : ListaComDetalhe(ordem, kEmpresa, modo) {}
    ~Detalhe() {
        libera();
        if (dataBase().InTransaction()) dataBase().Rollback();
    }
    // The show sequence on the row in edit, as AlteraRegistro shows it.
    void mostraEmEdicao() {
        lista->MainTable.Edit();
        tela->OnShow(tela);
    }
    void mostra() { tela->OnShow(tela); }
};

struct DetalheTest : PurchasingTest {
    void SetUp() override {
        PurchasingTest::SetUp();
        limpaDetalhe();
    }
    void TearDown() override {
        PurchasingTest::TearDown();
        limpaDetalhe();
    }
};

} // namespace orbek::test
