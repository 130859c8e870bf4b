#pragma once
// Fixture of the weighing tests: the batch fixture with the test company's weight classes of oxen
// (9931 0–240 kg, 9932 240–999 kg, 9933 240–999 kg with a higher key, 9934 inactive 0–999 kg), a
// typification with a 5 % discount (9904), the typifications of carcasses dead in transport (9902)
// and in sequestration (9903), and helpers for carcass weighings and their slaughter records.
#include "tests/purchasing/lotes/lotes_fixture.h"

#include <string>

namespace orbek::test::pesagem {

inline void registrosPesagem() {
    static const bool feitos = [] {
        dataBase().execute("insert into orbek_pec.classificacao_pesagem (id_classificacao_pesagem, codigo_empresa, "
                           "id_especie_gado, descricao, peso_inicial, peso_final, ativo) values "
                           "(9931, 9, 1, 'Boi Leve T', 0, 240, 1), (9932, 9, 1, 'Boi Pesado T', 240, 999, 1), "
                           "(9933, 9, 1, 'Boi Pesado T2', 240, 999, 1), (9934, 9, 1, 'Boi Inativo T', 0, 999, 0), "
                           "(9941, 9, 2, 'Vaca T', 0, 999, 1)");
        dataBase().execute("insert into orbek_pec.tipificacao_gado (id_tipificacao_gado, descricao, desconto) values "
                           "(9902, 'Morto Viagem T', 0), (9903, 'Morto Sequestro T', 0), (9904, 'Lesão T', 5)");
        return true;
    }();
    (void)feitos;
}

inline void limpaPesagem() {
    db::Database& d = dataBase();
    if (d.InTransaction()) d.Rollback();
    d.execute("delete from orbek_pec.registro_abate where id_lote_abate >= 9000");
    d.execute("delete from orbek_pec.carcaca_pesagem where id_lote_abate >= 9000");
    d.execute("update orbek_pec.parametros set tipificacao_mortos = null, tipificacao_sequestro = null, "
              "informar_animais_mortos = 0, utiliza_desclassificacao_banda = 0, digita_funrural_ordem_compra = 0 "
              "where codigo_empresa in (1, 9)");
    d.execute("update orbek.config_orbek set aliquota_funrural_padrao = 2.3");
    d.execute("call pkg_rpl.disable_replication_mode()");
}

// A carcass weighing of a batch: species, both halves' weights, class, typification and quality;
// with its slaughter record when the sequence is given (> 0).
inline void carcaca(double id, double lote, double especie, double peso1, double peso2, double classe,
                    double tipificacao, double qualidade = 1, double sequencia = 0) {
    dataBase().execute("insert into orbek_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, "
                       "peso1, peso2, id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, modificado) "
                       "values ($1, $2, $3, $4, $5, nullif($6, 0), nullif($7, 0), $8, 0)",
                       {id, lote, especie, peso1, peso2, classe, tipificacao, qualidade});
    if (sequencia > 0)
        dataBase().execute("insert into orbek_pec.registro_abate (id_registro_abate, id_lote_abate, id_carcaca_pesagem, "
                           "sequencia_abate, id_especie, id_tipificacao, id_qualidade) values ($1, $2, $1, $3, $4, "
                           "nullif($5, 0), $6)",
                           {id, lote, sequencia, especie, tipificacao, qualidade});
}

struct PesagemTest : lotes::LotesTest {
    void SetUp() override {
        lotes::LotesTest::SetUp();
        registrosPesagem();
        limpaPesagem();
    }
    void TearDown() override {
        limpaPesagem();
        lotes::LotesTest::TearDown();
    }
};

}  // namespace orbek::test::pesagem
