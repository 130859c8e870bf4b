#pragma once
// The header tests work on the list's own order query, opened on one order, with the messages
// scripted. Orders of the test company (9000 on) are made for each test; the demo orders, the
// registers and the receipts of the demo data are read as they are.
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "purchasing/ordem_compra_registro.h"
#include "tests/purchasing/purchasing_fixture.h"

#include <memory>

namespace orbek::test {

// The list's MainTable opened on one order of the company.
struct OrdemAberta {
    db::Query MainTable;
    db::UpdateSQL UPD_MainTable;
    OrdemAberta(double empresa, double id) {
        ConfiguraOrdemCompra(MainTable, UPD_MainTable);
        FiltroOrdemCompra f;
        f.Empresa = empresa;
        f.IdOrdemCompraGado = id;
        for (std::size_t i = 0; i < f.Situacoes.size(); ++i) f.Situacoes[i] = SituacoesPadrao[i];
        AplicaFiltro(MainTable, f);
        MainTable.Open();
    }
    db::Field& operator[](const char* nome) { return MainTable.FieldByName(nome); }
};

// The texts of the boxes shown, as UTF-8.
inline std::vector<std::string> textos(const ui::ScriptedDialogs& s) {
    std::vector<std::string> out;
    for (const auto& m : s.messages()) out.push_back(m.text.toStdString());
    return out;
}

// The one box expected (its text), or none.
inline void confereMensagem(const ui::ScriptedDialogs& s, const char* esperada) {
    if (esperada) {
        EXPECT_EQ(textos(s), std::vector<std::string>{esperada});
    } else {
        EXPECT_TRUE(s.messages().empty()) << s.messages().front().text.toStdString();
    }
}

// A field's text, or null when none is expected.
inline void confereTexto(const db::Field& f, const char* esperado) {
    if (esperado) {
        EXPECT_EQ(f.asString(), esperado) << f.FieldName();
    } else {
        EXPECT_TRUE(f.isNull()) << f.FieldName() << ": " << f.asString();
    }
}

// Runs f and says whether it raised the silent abort.
template <class F>
bool aborta(F&& f) {
    try {
        f();
    } catch (const SilentAbort&) {
        return true;
    }
    return false;
}

} // namespace orbek::test
