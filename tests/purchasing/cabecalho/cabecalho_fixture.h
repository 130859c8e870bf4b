#pragma once
// The header tests work on the list's own order query, opened on one order, with the messages
// scripted. Orders of the test company (9000 on) are made for each test; the demo orders, the
// registers and the receipts of the demo data are read as they are.
#include "platform/db/errors.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "purchasing/ordem_compra_cabecalho_regras.h"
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

// Runs a screen's handler and says whether it stopped: the silent abort, or a rule's refusal,
// which is shown as the application's exception route shows it.
template <class F>
bool aborta(F&& f) {
    try {
        f();
    } catch (const SilentAbort&) {
        return true;
    } catch (const Refusal&) {
        ui::handleException(nullptr, std::current_exception());
        return true;
    }
    return false;
}

// What the header rules handed back, read without any box: the refusals they raised and the
// messages of the exits they refused, in order.
struct Recusas {
    std::vector<Refusal> lista;
    // Runs f; true when it raised a refusal (kept).
    template <class F>
    bool aborta(F&& f) {
        try {
            f();
        } catch (const Refusal& r) {
            lista.push_back(r);
            return true;
        }
        return false;
    }
    // An exit's outcome, its refusal kept.
    Saida saida(Saida s) {
        if (s.recusa) lista.push_back(*s.recusa);
        return s;
    }
    // A check's refusal, kept; true when there was none.
    bool passa(const std::optional<Refusal>& r) {
        if (r) lista.push_back(*r);
        return !r;
    }
    void clear() { lista.clear(); }
};

inline std::vector<std::string> textos(const Recusas& r) {
    std::vector<std::string> out;
    for (const Refusal& x : r.lista) out.push_back(x.what());
    return out;
}

inline void confereMensagem(const Recusas& r, const char* esperada) {
    if (esperada) {
        EXPECT_EQ(textos(r), std::vector<std::string>{esperada});
    } else {
        EXPECT_TRUE(r.lista.empty()) << r.lista.front().what();
    }
}

} // namespace orbek::test
