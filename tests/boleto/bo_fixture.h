#pragma once
// Titles filled for the boleto tests.
#include "boleto/bo_modelo.h"
#include "frame/rotinas.h"
#include "platform/db/db.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace orbek::test {

// The connection of the alias "Data_Base" the screens use, opened once for the executable by
// whichever suite needs it first.
inline db::Database& conexaoDataBase()
{
    static db::Database* d = [] {
        if (db::Database* b = db::findDatabase(db::kDataBaseAlias))
            return b;
        auto* b = new db::Database(db::kDataBaseAlias);
        b->connect(connectionString());
        return b;
    }();
    return *d;
}

inline QDateTime dia(int a, int m, int d) { return QDateTime(QDate(a, m, d), QTime(0, 0)); }

// A title of the given bank, due 2025-03-10, value 1,234.56, with plain digit-only fields.
inline void preencherTitulo(TboTitulo& t, const std::string& banco)
{
    t.Cedente.ContaBancaria.Banco.SetCodigo(banco);
    t.Cedente.ContaBancaria.CodigoAgencia = "1234";
    t.Cedente.ContaBancaria.DigitoAgencia = "5";
    t.Cedente.ContaBancaria.NumeroConta = "1234567";
    t.Cedente.ContaBancaria.DigitoConta = "8";
    t.Cedente.ContaBancaria.PostoAgencia = "02";
    t.Cedente.ContaBancaria.TipoContrato = "12";
    t.Cedente.ContaBancaria.NumeroContrato = "1234567";
    t.Cedente.ContaBancaria.DigitoContrato = "8";
    t.Cedente.CodigoCedente = "123456";
    t.Cedente.DigitoCodigoCedente = "7";
    t.Cedente.CodigoConvenio = "1234567";
    t.Cedente.CodigoEmpresaBanco = "87654321";
    t.NossoNumero = "1234567890";
    t.Carteira = "109";
    t.Parcela = "001";
    t.DataJuliana = "0705";
    t.DataVencimento = dia(2025, 3, 10);
    t.ValorDocumento = 1234.56;
}

// The message of the exception thrown by f ("" when nothing is thrown).
inline std::string mensagemDe(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

} // namespace orbek::test
