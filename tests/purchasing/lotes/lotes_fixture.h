#pragma once
// Fixture of the batch tests: the detail screen's fixture (the hidden list and the detail screen on
// one order of the test company 9) with the test company's weighing classes and typification, and
// helpers for batches, pens and price rows. Each test starts without rows of its own and with the
// switches of the batches tab off.
#include "tests/purchasing/detalhe/detalhe_fixture.h"

#include <string>

namespace orbek::test::lotes {

// Weighing classes of oxen (9911) and cows (9921) and a typification with 2 % discount (9901).
inline void registrosLotes() {
    static const bool feitos = [] {
        dataBase().execute("insert into orbek_pec.classificacao_pesagem (id_classificacao_pesagem, codigo_empresa, "
                           "id_especie_gado, descricao, tipo_desconto, percentual_desconto) values "
                           "(9911, 9, 1, 'Boi Teste', 'P', 0), (9921, 9, 2, 'Vaca Teste', 'P', 0)");
        dataBase().execute("insert into orbek_pec.tipificacao_gado (id_tipificacao_gado, descricao, desconto, graxaria) "
                           "values (9901, 'Fêmea Teste', 2, 0)");
        return true;
    }();
    (void)feitos;
}

inline void limpaLotes() {
    db::Database& d = dataBase();
    if (d.InTransaction()) d.Rollback();
    d.execute("delete from orbek_pec.recebimento_gado where id_ordem_compra_gado >= 9000");
    d.execute("delete from orbek_pec.nota_fiscal_produtor where id_ordem_compra_gado >= 9000");
    d.execute("delete from orbek_pec.bonus_pecuarista where id_bonus_pecuarista >= 9000");
    d.execute("delete from orbek_pec.alcada_compra_diaria where codigo_empresa = 9");
    limpaDetalhe();
    d.execute("update orbek_pec.parametros set ativa_alcada_compra = 0, utiliza_motivo_reclassificacao = 0 "
              "where codigo_empresa = 9");
    d.execute("update orbek_pec.parametro_ordem_compra_gado set validar_cota_oc = 0, utiliza_liberacao_preco = 0, "
              "validar_cota_metodo = null, segmentar_acerto_vivo_destino = 0, unidade_compra = 'A' "
              "where codigo_empresa = 9");
    d.execute("update orbek_rh.funcionario set permite_alterar_precos_lote = 0 where username = upper(user)");
    d.execute("update orbek_pec.propriedade_rural set habilitado_ue = 0 where id_propriedade_rural = 9501");
}

// A batch of an order with further assignments ("data_inicio = now()").
inline void loteLotes(double id, double ordem, const std::string& extras = {}, double sequencia = 1) {
    lote(id, ordem, false, sequencia);
    if (!extras.empty())
        dataBase().execute("update orbek_pec.lote_abate set " + extras + " where id_lote_abate = $1", {id});
}

// A pen of the order's receipt with its heads, in a batch (0: none).
inline void curral(double id, double ordem, double loteAbate, double cabecas, const std::string& numero = "01") {
    dataBase().execute("insert into orbek_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, codigo_empresa, "
                       "id_entidade_proprietario, id_propriedade_rural) values ($1, $2, 9, 9001, 9501) "
                       "on conflict do nothing",
                       {ordem, ordem});
    dataBase().execute("insert into orbek_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, "
                       "id_especie_gado, numero_curral, quantidade) values ($1, $2, 1, $3, $4)",
                       {id, ordem, numero, cabecas});
    dataBase().execute("insert into orbek_pec.lote_abate_curral (id_lote_abate_curral, id_lote_abate, "
                       "id_item_recebimento_gado, quantidade) values ($1, nullif($2, 0), $1, $3)",
                       {id, loteAbate, cabecas});
}

// A price row of a batch: type, class, heads (heads to settle too), gross and net weight, unit
// value; extras further assignments.
inline void preco(double id, double loteAbate, const std::string& tipo, double classe, double cabecas, double peso,
                  double liquido, double valor, const std::string& extras = {}) {
    dataBase().execute("insert into orbek_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, tipo_peso, "
                       "id_classificacao_pesagem, quantidade, quantidade_acerto, peso, peso_liquido, desconto, "
                       "valor_unitario, valor_unitario_original, id_especie_gado_nota, especie_pauta) "
                       "values ($1, $2, $3, $4, $5, $5, $6, $7, 0, $8, $8, 1, 1)",
                       {id, loteAbate, tipo, classe, cabecas, peso, liquido, valor});
    if (!extras.empty())
        dataBase().execute("update orbek_pec.lote_abate_preco set " + extras + " where id_lote_abate_preco = $1", {id});
}

// Today: the list's checks keep the slaughter date within days of the server's date.
inline db::DateTime hojeLotes() {
    const QDate d = QDate::currentDate();
    return data(d.year(), d.month(), d.day());
}

struct LotesTest : DetalheTest {
    void SetUp() override {
        DetalheTest::SetUp();
        registrosLotes();
        limpaLotes();
    }
    void TearDown() override {
        limpaLotes();
        DetalheTest::TearDown();
    }
};

}  // namespace orbek::test::lotes
