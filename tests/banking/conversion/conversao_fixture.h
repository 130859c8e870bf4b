#pragma once
// The conversion screens' fixture: the list created on the host's session (the demo buyer, a plain
// login) with the library frame loaded, positioned on the demo's conversion period, and helpers to
// open a new conversion of supplier 3971, run its add of origin titles and read what the library's
// error dialog showed. Conversions and titles the tests create have keys from 760000.
#include "banking/conversion/conversao_titulo_regras.h"
#include "banking/conversion/u_conversao_titulo.h"
#include "banking/conversion/u_conversao_titulo_detalhe.h"
#include "forms/u_erro.h"
#include "frame/u_orbek.h"
#include "platform/db/db.h"
#include "platform/db/errors.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "tests/forms/library/frame_fixture.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

namespace orbek::test {
namespace {

const QString kNaoGerada = QString::fromUtf8("Esta Conversão de Título Não Foi Gerada !");

std::string admin(const std::string& sql) { return conexaoAdmin().valor(sql); }

// Runs a button as the user's click does: a refusal is shown in its box.
void clicaGuardado(ui::SpeedButton* b) { ui::guarded(b, [b] { b->Click(); }); }

// Runs the action and gives the text the library's error dialog showed (closing it), "" when
// it did not show.
QString erroMostrado(const std::function<void()>& acao) {
    struct Estado {
        QString texto;
        bool fim = false;
    };
    auto estado = std::make_shared<Estado>();
    auto vigia = std::make_shared<std::function<void()>>();
    *vigia = [estado, vigia] {
        QTimer::singleShot(5, [estado, vigia] {
            if (estado->fim) return;
            TF_Erro* e = F_Erro;
            if (e && e->isVisible()) {
                estado->texto = e->Memo1->Text();
                e->Close();
                return;
            }
            (*vigia)();
        });
    };
    (*vigia)();
    acao();
    estado->fim = true;
    const QString texto = estado->texto;
    *vigia = nullptr;
    return texto;
}

// The messages shown, but the closing question about unsaved changes.
QStringList mensagensSemPergunta(const ui::ScriptedDialogs& script) {
    QStringList out;
    for (const QString& t : script.texts())
        if (!t.startsWith(QStringLiteral("Dados alterados"))) out << t;
    return out;
}

class ConversaoTest : public FrameTest {
protected:
    void SetUp() override {
        limpa();
        FrameTest::SetUp();
        lista = ui::create<TF_Conversao_Titulos>(nullptr);
        F_Conversao_Titulos = lista;
        d = F_Conversao_Titulo_Detalhe;
        // The demo's conversion day, so the period lists the demo conversions.
        const QDate dia = QDate::fromString(QString::fromStdString(admin(
                                                "select to_char(data, 'YYYY-MM-DD') from orbek_fin.conversao_titulo_pagar "
                                                "where sequencial_conversao = 8972")),
                                            Qt::ISODate);
        lista->cxDateEdit1->setDate(dia.addDays(-60));
        lista->cxDateEdit2->setDate(dia.addDays(60));
        lista->b_Localiza->Click();
    }
    void TearDown() override {
        if (lista) lista->Free();
        FrameTest::TearDown();
        limpa();
    }
    static void limpa() {
        Conexao& a = conexaoAdmin();
        a.exec("delete from orbek_fin.titulo_pagar where sequencial_titulo_pagar >= 760000");
        a.exec("delete from orbek_fin.conversao_titulo_pagar where sequencial_conversao >= 760000");
        a.exec("update orbek_fin.conversao_titulo_pagar set usuario = null where sequencial_conversao in (8971, 8972)");
        a.exec("update orbek.config_orbek set aprovacao_pagamento = 1");
        a.exec("update orbek_fis.empresa set ramo_atividade = 'FRIGORIFICO' where codigo_empresa = 1");
        a.exec("select setval('orbek_fin.sq_conversao_titulo_pagar', 760000)");
        a.exec("select setval('orbek_fin.sq_titulo_pagar', 760100)");
        a.exec("update orbek_fin.parametros set prorrogacao_vencimento_pagar = 0, empenho_conversao_pagar = null "
               "where codigo_empresa = 1");
    }
    // The conversion day of the demo, as "YYYY-MM-DD".
    static std::string diaDemo() {
        return admin("select to_char(data, 'YYYY-MM-DD') from orbek_fin.conversao_titulo_pagar where sequencial_conversao = 8972");
    }
    // A new conversion of supplier 3971 on the demo's day; f runs while the record is shown.
    void nova(const std::function<void()>& f) {
        later([this, f] {
            db::DataSet& c = *d->MainTable;
            c["DATA"].setValue(db::Value(*db::DateTime::parse(diaDemo())));
            c["CODIGO_FORNECEDOR"].setAsFloat(3971);
            d->DBEdit3Exit(d->DBEdit3);
            f();
            if (d->isVisible()) d->Close();
        });
        lista->B_Novo->Click();
    }
    // Types the keys and runs the add as the button does (a refusal shown in its box).
    void adiciona(const QString& chaves) {
        d->Edit1->setText(chaves);
        const QString erro = erroMostrado([this] { ui::guarded(d->B_Adiciona_Origem, [this] { d->B_Adiciona_Origem->Click(); }); });
        EXPECT_TRUE(erro.isEmpty()) << chaves.toStdString() << ": " << erro.toStdString();
    }
    std::string itens(double conversao) {
        return admin("select coalesce(string_agg(sequencial_titulo_origem::bigint::text, ',' order by sequencial_titulo_origem), '') "
                     "from orbek_fin.item_conversao_pagar where sequencial_conversao = " +
                     std::to_string(static_cast<long long>(conversao)));
    }

    QPointer<TF_Conversao_Titulos> lista;
    QPointer<TF_Conversao_Titulo_Detalhe> d;
};

} // namespace
} // namespace orbek::test
