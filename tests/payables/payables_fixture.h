#pragma once
// Fixture of the payables tests: the library's "Data_Base" on this executable's own database (as
// the cluster's administrator, login ORBEK_DBA) over the demo titles 101 to 112. Each test starts
// with the administrator allowed every species and every company, seeing every title, and with
// the demo titles as loaded; titles the tests create have keys from 9000 and are removed.
#include "frame/u_orbek.h"
#include "payables/u_nota_entrada.h"
#include "payables/u_nota_entrada_detalhe.h"
#include "payables/u_titulo_pagar.h"
#include "payables/u_titulo_pagar_detalhe.h"
#include "payables/u_titulo_pagar_detalhe_modalidade.h"
#include "platform/db/db.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace orbek::test {

inline db::Database& dataBase() {
    static db::Database* database = [] {
        auto* d = new db::Database(db::kDataBaseAlias);
        d->connect(connectionString());
        return d;
    }();
    return *database;
}

inline void restauraTitulos() {
    db::Database& d = dataBase();
    if (d.InTransaction()) d.Rollback();
    d.execute("delete from orbek_fin.titulo_pagar where sequencial_titulo_pagar >= 9000");
    d.execute("delete from orbek_fin.especie_titulo_usuario where usuario = 'ORBEK_DBA'");
    d.execute("insert into orbek_fin.especie_titulo_usuario (id_especie_titulo, usuario) "
              "select sequencial_especie_titulo, 'ORBEK_DBA' from orbek_fin.especie_titulo");
    d.execute("delete from orbek_rh.funcionario where codigo_funcionario = 990");
    d.execute("insert into orbek_rh.funcionario (codigo_funcionario, nome, username, visualizar_titulo_pagar) "
              "values (990, 'Administrador do Banco', 'ORBEK_DBA', 1)");
    d.execute("delete from orbek.usuario_empresa where username = 'ORBEK_DBA'");
    d.execute("update orbek_fin.parametros set altera_titulo_pagar = case codigo_empresa when 2 then 1 else 0 end");
    d.execute("update orbek_fin.titulo_pagar set codigo_empresa_local = 1, codigo_favorecido = null, "
              "id_conta_corrente_entidade = null, situacao_aprovacao = 'N' where sequencial_titulo_pagar = 101");
    d.execute("update orbek.config_orbek set imprime_recibo_pagar = 'LAYOUT_A', aprovacao_pagamento = 1, "
              "recibo_titulo_pagar = 1");
    d.execute("update orbek_fis.parametro_contabil set valor_n = 3 where nome = 'p$dias_emissao_titulo_avulso'");
    d.execute("delete from orbek.clausula_in");
}

// The value of the first column of the first row of a statement, as text ("<nada>" without rows).
inline std::string texto(const std::string& sql, const std::vector<db::Value>& valores = {}) {
    db::Result r = dataBase().execute(sql, valores);
    if (PQntuples(r.get()) == 0) return "<nada>";
    if (PQgetisnull(r.get(), 0, 0)) return "<nulo>";
    return PQgetvalue(r.get(), 0, 0);
}

// The demo titles (keys 101 to 112, and the tests' own from 9000) of a data set, in key order.
inline std::vector<int> chaves(db::DataSet& ds) {
    std::vector<int> out;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const int k = static_cast<int>(ds.FieldByName("SEQUENCIAL_TITULO_PAGAR").asFloat());
        if ((k >= 101 && k <= 112) || k >= 9000) out.push_back(k);
    }
    ds.First();
    std::sort(out.begin(), out.end());
    return out;
}

struct PayablesTest : ::testing::Test {
    void SetUp() override { restauraTitulos(); }
    void TearDown() override { restauraTitulos(); }
};


// The payable list as a title factory (not shown), with its detail; freed at the end.
struct ListaDetalhe {
    ListaDetalhe() {
        lista = ui::create<TF_Titulo_Pagar>(nullptr);
        F_Titulo_Pagar = lista;
        d = F_Titulo_Pagar_Detalhe;
        lista->Q_Empresa.Open();
        db::Query& q = lista->Q_TituloPagar;
        q.ParamByName("chave").setAsFloat(0);
        q.ParamByName("empresa").setAsFloat(0);
        q.ParamByName("Usuario").setAsString(UsuarioBanco());
        for (const char* p : {"aberto", "liquidado", "vencido"}) q.ParamByName(p).setAsString("S");
        q.Open();
    }
    ~ListaDetalhe() {
        if (lista) lista->Free();
    }
    db::Query& q() const { return lista->Q_TituloPagar; }
    void vaiPara(double chave) const { ASSERT_TRUE(q().Locate("SEQUENCIAL_TITULO_PAGAR", db::Value(chave))) << chave; }
    // Opens the current title for a change; f runs while the screen is shown, then it closes.
    void altera(const std::function<void()>& f) const {
        later([this, f] {
            f();
            if (d->isVisible()) d->Close();
        });
        d->AtivaOuDesativa = true;
        d->AlteraRegistro(q());
    }
    void novo(const std::function<void()>& f) const {
        later([this, f] {
            f();
            if (d->isVisible()) d->Close();
        });
        d->AtivaOuDesativa = true;
        d->NovoRegistro(q());
    }
    QPointer<TF_Titulo_Pagar> lista;
    QPointer<TF_Titulo_Pagar_Detalhe> d;
};

// Runs f on the instruction dialog of that title opened for a change (the dialog not shown); a
// row left in edit is cancelled.
template <class F>
void naModalidadeDoTitulo(double Titulo, F f) {
    ListaDetalhe t;
    t.vaiPara(Titulo);
    t.altera([&] {
        TF_Titulo_Pagar_Detalhe_Modalidade* dlg = F_Titulo_Pagar_Detalhe_Modalidade;
        ASSERT_TRUE(dlg);
        db::Query& m = t.d->Q_Titulo_Modalidade;
        dlg->MainTable = &m;
        f(*dlg, m);
        if (m.State() != db::DataSetState::Browse) m.Cancel();
    });
}

// Runs f on the top-level window of that object name once it shows, while this watcher lives (a
// window that never shows leaves nothing behind for later tests).
struct VigiaJanela {
    VigiaJanela(const QString& nome, std::function<void(QWidget*)> f) {
        QObject::connect(&timer, &QTimer::timeout, [this, nome, f] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->objectName() == nome) {
                    timer.stop();
                    f(w);
                    return;
                }
        });
        timer.start(20);
    }
    QTimer timer;
};

// The incoming-note list of a company, in the automatic or the service mode, with its note screen
// on note Seq (0: a new note); f runs while the screen is shown, then it closes. The list stays in
// Lista for the caller to free.
inline void abreNotaEntrada(QPointer<TF_NotaEntrada>& Lista, double Empresa, double Seq, bool Automatica,
                            const std::function<void(TF_NotaEntradaDetalhe*)>& f) {
    Lista = ui::create<TF_NotaEntrada>(nullptr);
    F_NotaEntrada = Lista;
    (Automatica ? Lista->RadioButton2 : Lista->RadioButton1)->setChecked(true);
    Lista->Abre(Empresa);
    TF_NotaEntradaDetalhe* d = ui::create<TF_NotaEntradaDetalhe>(Lista);
    F_NotaEntradaDetalhe = d;
    later([d, f] {
        f(d);
        if (d->isVisible()) d->Close();
    });
    if (Seq == 0) {
        d->NovoRegistro(Lista->MainTable);
    } else {
        ASSERT_TRUE(Lista->MainTable.Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(Seq))) << Seq;
        d->AlteraRegistro(Lista->MainTable);
    }
    d->Free();
}

// Runs a button as the user's click does: a refusal is shown in its box.
inline void clica(ui::SpeedButton* b) { ui::guarded(b, [b] { b->Click(); }); }

// Declines the closing question "Dados alterados…" so a test never stores a demo title it only
// opened; every other question is answered yes.
inline void naoGravaTitulo(ui::ScriptedDialogs& script) {
    script.onMessage = [](const ui::Message& m) {
        return m.text.startsWith(QStringLiteral("Dados alterados")) ? ui::mrNo : ui::mrYes;
    };
}

// The messages shown, but the closing question.
inline QStringList mensagens(const ui::ScriptedDialogs& script) {
    QStringList out;
    for (const QString& t : script.texts())
        if (!t.startsWith(QStringLiteral("Dados alterados"))) out << t;
    return out;
}

} // namespace orbek::test
