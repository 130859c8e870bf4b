#pragma once
// Fixture of the generation tests: a batch (97001) of an order with 10 planned heads of a species of
// its own (971), its weight classes (97101 "Media" 200–340 kg, 97102 "Pesada" 300–9999 kg, 97103
// inactive) and qualities 24, 97201..97203; on the library's database, made once per executable.
#include "platform/db/db.h"
#include "tests/support/test_database.h"

namespace orbek::test::geracao {

constexpr double kOrdemGer = 97001, kLoteGer = 97001, kEspecieGer = 971;

inline db::Database& bancoGer() {
    static db::Database* d = [] {
        auto* b = new db::Database(db::kDataBaseAlias);
        b->connect(test::connectionString());
        b->execute("insert into orbek_pec.especie_gado (id_especie_gado, descricao, sexo) values ($1, 'Boi G', 'M') "
                   "on conflict do nothing",
                   {kEspecieGer});
        b->execute("insert into orbek_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) values "
                   "(24, 'Padrão'), (97201, 'Q1'), (97202, 'Q2'), (97203, 'Q3') on conflict do nothing");
        // Two classes hold 300–340 kg: the lower start wins; an inactive one would fit everything.
        b->execute("insert into orbek_pec.classificacao_pesagem (id_classificacao_pesagem, codigo_empresa, "
                   "id_especie_gado, descricao, peso_inicial, peso_final, ativo) values "
                   "(97103, 9, $1, 'Inativa', 0, 9999, 0), (97102, 9, $1, 'Pesada', 300, 9999, 1), "
                   "(97101, 9, $1, 'Media', 200, 340, 1)",
                   {kEspecieGer});
        b->execute("insert into orbek_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa) values ($1, 9)",
                   {kOrdemGer});
        b->execute("insert into orbek_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, "
                   "id_especie_gado, quantidade) values ($1, $1, $2, 10)",
                   {kOrdemGer, kEspecieGer});
        b->execute("insert into orbek_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, codigo_empresa) "
                   "values ($1, $2, 9)",
                   {kLoteGer, kOrdemGer});
        return b;
    }();
    return *d;
}


}  // namespace orbek::test::geracao
