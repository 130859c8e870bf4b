#pragma once
// Fixture of the daily purchase authority tests: orders, instalments, settlements, payable titles,
// payments and conversions of the test company (9), all with keys from 9000 up, removed before
// every test together with the company's authority rows.
#include "../purchasing_fixture.h"

namespace orbek::test {

inline std::string iso(int ano, int mes, int dia, int hora = 0, int minuto = 0) {
    return db::DateTime::fromParts(ano, mes, dia, hora, minuto, 0).toIso();
}

// An instalment of an order due on a day.
inline void parcela(double id, double ordem, const std::string& vencimento, double valor) {
    dataBase().execute("insert into orbek_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, "
                       "id_ordem_compra_gado, porcentagem, data, valor_parcela) values ($1, $2, 100, $3, $4)",
                       {id, ordem, vencimento, valor});
}

// A settlement of an order (encerrado 1 = closed).
inline void acerto(double id, double ordem, int encerrado) {
    dataBase().execute("insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado, cancelado) "
                       "values ($1, $2, $3, 0)",
                       {id, ordem, encerrado});
}

// A payable title of the test company.
inline void titulo(double seq, const std::string& vencimento, double valor, const char* situacao = nullptr) {
    dataBase().execute("insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, data_vencimento, "
                       "valor, situacao) values ($1, 9, $2, $3, $4)",
                       {seq, vencimento, valor, situacao ? db::Value(situacao) : db::Value()});
}

// A payment-form line of a settlement with its title.
inline void formaAcerto(double id, double idAcerto, double seqTitulo, const char* situacao = "C") {
    dataBase().execute("insert into orbek_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, "
                       "situacao_pagamento, sequencial_titulo_pagar) values ($1, $2, $3, $4)",
                       {id, idAcerto, situacao, seqTitulo});
}

// A payment of a title: cash paid and the part of the title it settles.
inline void pagamento(double seq, double seqTitulo, const std::string& dia, double liquido, double baixado) {
    dataBase().execute("insert into orbek_fin.pagamento_titulo (sequencial_pagamento_titulo, sequencial_titulo_pagar, "
                       "data, valor_liquido, valor_baixado) values ($1, $2, $3, $4, $5)",
                       {seq, seqTitulo, dia, liquido, baixado});
}

// A title conversion (idAcerto null = manual) of the test company and its origin and
// destination titles.
inline void conversao(double seq, const db::Value& idAcerto, const std::vector<double>& origens,
                      const std::vector<double>& destinos) {
    dataBase().execute("insert into orbek_fin.conversao_titulo_pagar (sequencial_conversao, codigo_empresa, id_acerto) "
                       "values ($1, 9, $2)",
                       {seq, idAcerto});
    for (double o : origens)
        dataBase().execute("insert into orbek_fin.item_conversao_pagar (sequencial_conversao, sequencial_titulo_origem) "
                           "values ($1, $2)",
                           {seq, o});
    for (double d : destinos)
        dataBase().execute("insert into orbek_fin.item_conversao_pagar (sequencial_conversao, sequencial_titulo_destino) "
                           "values ($1, $2)",
                           {seq, d});
}

// An incoming note with an instalment title, optionally linked to a settlement.
inline void notaComTitulo(double nota, double seqTitulo, const db::Value& idAcerto) {
    dataBase().execute("insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa) values ($1, 9)",
                       {nota});
    dataBase().execute("insert into orbek_mat.vencimentos_nota (sequencial_nota_entrada, sequencial_titulo_pagar) "
                       "values ($1, $2)",
                       {nota, seqTitulo});
    if (!idAcerto.isNull())
        dataBase().execute("insert into orbek_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto, "
                           "sequencial_nota_entrada) values ($1, $2, $1)",
                           {nota, idAcerto});
}

// The authority row of the test company on a day with its planned cash.
inline void diaAlcada(const std::string& dia, double previsto) {
    dataBase().execute("insert into orbek_pec.alcada_compra_diaria (codigo_empresa, data, caixa_previsto) "
                       "values (9, $1, $2)",
                       {dia, previsto});
}

// A stored column of the test company's row of a day ("<nada>" without a row).
inline std::string coluna(const std::string& nome, const std::string& dia) {
    return texto("select " + nome + " from orbek_pec.alcada_compra_diaria where codigo_empresa = 9 and data = $1",
                 {dia});
}

// The figures of the day of the example: 30.000,00 committed, a 25.000,00 title of which
// 5.000,00 was paid that day.
inline void diaDoExemplo(const std::string& dia) {
    insereOrdem(9001, "AP", data(2031, 3, 10));
    parcela(9001, 9001, dia, 30000);
    insereOrdem(9002, "AC", data(2031, 3, 3));
    acerto(9002, 9002, 1);
    titulo(9002, dia, 25000);
    formaAcerto(9002, 9002, 9002);
    pagamento(9002, 9002, dia, 5000, 5000);
}

inline void limpaAlcada() {
    db::Database& d = dataBase();
    if (d.InTransaction()) d.Rollback();
    d.execute("delete from orbek_pec.alcada_compra_diaria where codigo_empresa = 9");
    d.execute("delete from orbek_fin.conversao_titulo_pagar where sequencial_conversao >= 9000");
    d.execute("delete from orbek_mat.vencimentos_nota where sequencial_nota_entrada >= 9000");
    d.execute("delete from orbek_fin.titulo_pagar where sequencial_titulo_pagar >= 9000");
    limpaOrdens();
}

struct AlcadaTest : ::testing::Test {
    void SetUp() override {
        dataBase();
        limpaAlcada();
    }
    void TearDown() override {
        if (dataBase().InTransaction()) dataBase().Rollback();
    }
};

} // namespace orbek::test
