// The monitoring-platform client of this build: it reaches no platform, and says so in every
// answer, so nothing is recorded as if the platform had answered.
#include "integrations/u_nice_planet_api.h"

#include "platform/ui/messages.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace orbek;

TEST(NicePlanetApi, AnswersNotAvailableWithoutReachingThePlatform) {
    db::Database banco;
    tNicePlanetAPI cliente(banco);
    EXPECT_FALSE(cliente.Configurado());
    ui::ScriptedDialogs dialogos;

    // A new request: request state 3 (insufficient data), no request id, verdict open, no message box.
    const TMonitoramento novo = cliente.obterMonitoramento("MT-123", "U1", 9001, "", false, "0", " ", 2001);
    EXPECT_EQ(novo.status_solicitacao, "3");
    EXPECT_EQ(novo.status_solicitacao_descricao, "Dados Insuficientes");
    EXPECT_TRUE(novo.idSolicitacao.empty());
    EXPECT_EQ(novo.status_monitoramento, "0");
    EXPECT_EQ(novo.smessage, cliente.MotivoIndisponivel());
    EXPECT_TRUE(novo.monitoramento.empty());
    EXPECT_TRUE(dialogos.messages().empty());

    // A query of an existing request keeps its id and shows the failure as a warning.
    const TMonitoramento consulta = cliente.obterMonitoramento("MT-123", "U1", 9001, "777", true, "1", " ", 0);
    EXPECT_EQ(consulta.idSolicitacao, "777");
    EXPECT_TRUE(consulta.status_solicitacao.empty());
    EXPECT_EQ(consulta.status_monitoramento, "0");
    ASSERT_EQ(dialogos.messages().size(), 1u);
    EXPECT_EQ(dialogos.messages().front().type, ui::MsgType::Warning);
    EXPECT_TRUE(dialogos.texts().front().contains(QString::fromUtf8("ainda não está disponível")));
}
