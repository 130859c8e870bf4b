#pragma once
// Fixture of the list and record base-form tests: the library's "Data_Base" on this executable's
// own database, a small cattle table made here, the login's rights, and a cached query over it.
#include "platform/db/db.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orbek::test {

inline db::Database& dataBase() {
    static db::Database* database = [] {
        auto* d = new db::Database(db::kDataBaseAlias);
        d->connect(connectionString());
        d->execute("create table tst_gado (codigo integer primary key, nome varchar(30), "
                   "peso double precision check (peso >= 0), foto bytea)");
        d->execute("create table tst_gado_log (codigo integer, texto varchar(30))");
        d->execute("create table tst_gado_filho (codigo integer references tst_gado (codigo))");
        return d;
    }();
    return *database;
}

// The rights of this session's login (true = denied).
inline void direitos(bool noInsert, bool noUpdate, bool noDelete) {
    dataBase().execute("insert into orbek.direito_usuario (username, no_insert, no_update, no_delete) "
                       "values (upper(session_user), $1, $2, $3) on conflict (username) do update set "
                       "no_insert = excluded.no_insert, no_update = excluded.no_update, no_delete = excluded.no_delete",
                       {noInsert ? 1 : 0, noUpdate ? 1 : 0, noDelete ? 1 : 0});
}

// Three animals, every right granted, nothing else.
inline void reiniciaGado() {
    db::Database& d = dataBase();
    if (d.InTransaction()) d.Rollback();
    d.execute("delete from tst_gado_filho");
    d.execute("delete from tst_gado_log");
    d.execute("delete from tst_gado");
    d.execute("insert into tst_gado (codigo, nome, peso) values (1, 'Vaca', 380), (2, 'Boi', 450), (3, 'Novilho', 300)");
    direitos(false, false, false);
}

inline std::string texto(const std::string& sql) {
    db::Query q;
    q.SQL().Add(sql);
    q.Open();
    return q.Eof() ? std::string("<nada>") : q.Fields(0).asString();
}

inline std::vector<std::string> nomes(db::DataSet& ds) {
    std::vector<std::string> out;
    const db::Bookmark b = ds.GetBookmark();
    for (ds.First(); !ds.Eof(); ds.Next()) out.push_back(ds.FieldByName("NOME").asString());
    if (b) ds.GotoBookmark(b);
    return out;
}

// Statements of the list's update object over tst_gado.
inline void comandosGado(db::UpdateSQL& u) {
    u.InsertSQL().Add("insert into tst_gado (codigo, nome, peso) values (:CODIGO, :NOME, :PESO)");
    u.ModifySQL().Add("update tst_gado set nome = :NOME, peso = :PESO where codigo = :OLD_CODIGO");
    u.DeleteSQL().Add("delete from tst_gado where codigo = :OLD_CODIGO");
}

// A cached query over the animals, as a list's MainTable is.
struct GadoEmCache {
    GadoEmCache() {
        comandosGado(upd);
        q.setName("MainTable");
        q.SQL().Add("select codigo, nome, peso from tst_gado order by codigo");
        q.setCachedUpdates(true);
        q.setUpdateObject(&upd);
        fonte.setDataSet(&q);
        q.Open();
    }
    db::UpdateSQL upd;
    db::Query q;
    db::DataSource fonte;
};

struct BasesTest : ::testing::Test {
    void SetUp() override { reiniciaGado(); }
    void TearDown() override {
        if (dataBase().InTransaction()) dataBase().Rollback();
    }
};

} // namespace orbek::test
