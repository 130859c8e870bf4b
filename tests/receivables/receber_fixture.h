/*
 * Gives the receivables tests one connection, opened on first use, and puts the shared database
 * back to a known state around each test. restauraReceber deletes the rows tests insert, mostly by
 * key range, and sets back by update the lasting rows and settings they change. ReceivablesTest
 * runs it on both sides of a test, so a test that changes another table or setting needs its undo
 * added there. TelaReceber owns a list form for one scope, and abreChave reopens that form's query
 * on a single title.
 */
#pragma once
// The receivables tests' fixture: the shared connection, a one-value reader, the clean-up of the
// rows the tests write, and the list opened as a screen or as a title factory.
#include "frame/u_orbek.h"
#include "platform/db/db.h"
#include "receivables/u_titulo_receber_novo.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <QPointer>

namespace orbek::test {

// The static belongs to an inline function, so the test files that include this header share one
// connection. It is opened on the first call and never deleted, so it lasts until the process
// ends.
inline db::Database& baseReceber() {
    static db::Database* database = [] {
        auto* d = new db::Database(db::kDataBaseAlias);
        d->connect(connectionString());
        return d;
    }();
    return *database;
}

inline std::string textoReceber(const std::string& sql) {
    db::Result r = baseReceber().execute(sql, {});
    // No row and a null each get their own marker, so a failed comparison shows which it was and
    // neither is mistaken for an empty string.
    if (PQntuples(r.get()) == 0) return "<nada>";
    if (PQgetisnull(r.get(), 0, 0)) return "<nulo>";
    return PQgetvalue(r.get(), 0, 0);
}

inline void restauraReceber() {
    db::Database& d = baseReceber();
    // A test that stopped half-way may leave a transaction open, and PostgreSQL refuses further
    // statements in one that has failed.
    if (d.InTransaction()) d.Rollback();
    d.execute("delete from orbek_fin.relacionamento_titulo_receber where sequencial_titulo_receber >= 9000");
    d.execute("delete from orbek_fin.titulo_receber where sequencial_titulo_receber >= 9000");
    d.execute("delete from orbek_fin.adiantamento_resarcimento where id_adiantamento_fornecedor >= 9000");
    d.execute("delete from orbek_fin.adiantamento_fornecedor where id_adiantamento_fornecedor >= 9000");
    d.execute("delete from orbek_fis.parametro_contabil where nome = 'p$dias_emissao_titulo_avulso'");
    d.execute("delete from orbek_fin.conta_corrente where sequencial_conta_corrente >= 9000");
    d.execute("delete from orbek_ger.empenho where codigo_empenho >= 9000");
    d.execute("update orbek_ven.entidade set ativa = 1 where id_entidade in (6101, 6102, 6103)");
    d.execute("update orbek.config_orbek set calculo_mora = null, calculo_multa = null, conta_corrente_titulo_receber = 0");
    d.execute("drop trigger if exists recusa_vinculo_teste on orbek_fin.relacionamento_titulo_receber");
    d.execute("delete from orbek_fin.recebimento_titulo where id_recebimento_titulo >= 9000");
    d.execute("delete from orbek_fin.indice where codigo_indice >= 9000");
    d.execute("update orbek.config_orbek set conta_moeda_internacional = 0");
    // Deleting and inserting again gives the same row whether a test changed it, removed it or
    // left it alone.
    d.execute("delete from orbek_rh.funcionario where codigo_funcionario = 991");
    d.execute("insert into orbek_rh.funcionario (codigo_funcionario, nome, username, visualizar_titulo_receber) "
              "values (991, 'Administrador do Banco', 'ORBEK_DBA', 1)");
    d.execute("update orbek_fin.banco set banco_correspondente = 0");
    d.execute("update orbek_fin.conta_corrente set seq_conta_correspondente = null, ativa = 'S'");
    d.execute("update orbek.config_orbek set utiliza_empresa_local = 0");
    d.execute("update orbek_fin.titulo_receber set valor = 1500, banco_correspondente = null, "
              "seq_conta_correspondente = null where sequencial_titulo_receber = 6001");
    d.execute("delete from orbek.clausula_in");
}

struct ReceivablesTest : ::testing::Test {
    void SetUp() override { restauraReceber(); }
    void TearDown() override { restauraReceber(); }
};


// The list shown (the screen) or created only (a title factory); freed at the end.
struct TelaReceber {
    explicit TelaReceber(bool mostra = true) {
        auto* t = ui::create<TF_Titulo_Receber_Novo>(nullptr);
        F_Titulo_Receber_Novo = t;
        lista = t;
        if (mostra) t->Show();
    }
    // The QPointer turns null if the form was destroyed during the test, so it is not freed twice.
    ~TelaReceber() {
        if (lista) lista->Free();
    }
    TF_Titulo_Receber_Novo* operator->() const { return lista; }
    QPointer<TF_Titulo_Receber_Novo> lista;
};

// A factory's opening of one title (the settlement screen's "details").
inline void abreChave(TF_Titulo_Receber_Novo& l, double chave) {
    db::Query& q = l.Q_Titulo_Receber;
    q.Close();
    q.ParamByName("EMPRESA").setAsInteger(0);
    q.ParamByName("CHAVE").setAsFloat(chave);
    for (const char* s : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q.ParamByName(s).setAsString("S");
    q.Open();
}

} // namespace orbek::test
