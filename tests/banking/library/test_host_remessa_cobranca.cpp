// The host's "Remessa de Cobrança (Boletos)" as the plant drives it: the demo Itaú title's collection
// remittance file, the bank's return of it read and applied (the title settled once), and a title of
// a bank without a collection remittance refused with its reason.
#include "host/host_remessa_cobranca.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "tests/support/bo_simulador_banco.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <QTemporaryDir>

#include <filesystem>

using namespace orbek;

namespace {

std::string valorRemessaCobranca(db::Database& banco, const std::string& sql)
{
    db::Result r = banco.execute(sql, {});
    return PQntuples(r.get()) == 0 || PQgetisnull(r.get(), 0, 0) ? "<nulo>" : PQgetvalue(r.get(), 0, 0);
}

} // namespace

TEST(HostRemessaCobrancaTest, TheScreenWritesTheRemittanceAndTheReadReturnSettlesTheTitleOnce)
{
    db::Database banco;
    banco.connect(test::connectionString());
    QTemporaryDir dir;
    const std::string remessa = (std::filesystem::path(dir.path().toStdString()) / "COB0001.REM").string();
    const std::string retorno = (std::filesystem::path(dir.path().toStdString()) / "COB0001.RET").string();

    ui::FormRef<host::HostRemessaCobranca> tela = ui::create<host::HostRemessaCobranca>(nullptr, banco);
    tela->edtArquivo->setText(QString::fromStdString(remessa));
    {
        // Demo title 12503 (Bradesco): no collection remittance for its bank; nothing is written.
        ui::ScriptedDialogs dialogos;
        ASSERT_TRUE(tela->Q_Titulos.Locate("SEQUENCIAL_TITULO_RECEBER", db::Value(12503.0)));
        EXPECT_EQ(tela->B_RemessaClick(nullptr), 0);
        EXPECT_TRUE(dialogos.texts().join("|").contains(QString::fromUtf8("do banco 237 não está disponível nesta versão")))
            << dialogos.texts().join("|").toStdString();
        EXPECT_FALSE(std::filesystem::exists(remessa));
    }
    {
        ui::ScriptedDialogs dialogos;
        ASSERT_TRUE(tela->Q_Titulos.Locate("SEQUENCIAL_TITULO_RECEBER", db::Value(12504.0)));
        EXPECT_EQ(tela->B_RemessaClick(nullptr), 1);
        EXPECT_EQ(dialogos.texts().join("|"), QString::fromUtf8("Arquivo remessa de cobrança gravado com 1 título(s)."));
    }
    test::SimularRetornoCobranca(remessa, retorno);
    tela->edtRetorno->setText(QString::fromStdString(retorno));
    tela->edtConta->setText(QStringLiteral("12504"));
    tela->edtTipoBaixa->setText(QStringLiteral("5"));
    {
        ui::ScriptedDialogs dialogos;
        EXPECT_EQ(tela->B_RetornoClick(nullptr), 1);
        EXPECT_EQ(tela->B_RetornoClick(nullptr), 0);
        EXPECT_EQ(dialogos.texts().join("|"), QString::fromUtf8("Títulos baixados: 1. Já baixados antes: 0.|"
                                                                "Títulos baixados: 0. Já baixados antes: 1."));
    }
    EXPECT_EQ(valorRemessaCobranca(banco, "select to_char(data_baixa, 'DD/MM/YYYY') || ' ' || valor_recebido"
                                          "  from orbek_fin.titulo_receber where sequencial_titulo_receber = 12504"),
              "20/01/2027 1000");
    EXPECT_EQ(valorRemessaCobranca(banco, "select count(*) from orbek_fin.recebimento_titulo"
                                          " where sequencial_titulo_receber = 12504"),
              "1");
    // The settled title leaves the screen's list.
    EXPECT_FALSE(tela->Q_Titulos.Locate("SEQUENCIAL_TITULO_RECEBER", db::Value(12504.0)));
    tela->Free();
    banco.execute("delete from orbek_fin.recebimento_titulo where sequencial_titulo_receber = 12504");
}
