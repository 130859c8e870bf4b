#pragma once
// The filter tests' database: the shared connection "Data_Base" on this executable's database and
// a small temporary table of people with text, quoted accented, number and date columns.
#include "tests/platform/db/db_fixture.h"

#include <string>
#include <vector>

namespace orbek::test {

class FilterDb : public DbTest {
public:
    static constexpr const char* kPessoas =
        "select codigo, nome, \"Descrição do Item\", peso, nascimento from pessoa";

protected:
    void SetUp() override {
        DbTest::SetUp();
        exec("drop table if exists pg_temp.pessoa");
        exec("create temp table pessoa (codigo integer primary key, nome varchar(40), \"Descrição do Item\" "
             "varchar(40), peso numeric(10,2), nascimento timestamp(0))");
        exec("insert into pessoa values (1, 'Ana', 'Boi', 350, '2020-03-10'), (2, 'Bento', 'Vaca', 420, '2021-06-15'),"
             " (3, 'Carla', 'Garrote', 380.5, '2022-01-20'), (4, 'Bruno', 'D''Ávila', null, '2019-11-05')");
    }
};

// The NOME column of every row, in order.
inline std::vector<std::string> nomes(db::DataSet& ds) {
    std::vector<std::string> out;
    for (ds.First(); !ds.Eof(); ds.Next()) out.push_back(ds.FieldByName("NOME").asString());
    return out;
}

} // namespace orbek::test
