#pragma once
// What the tests of the writers' runs share: statements as the administrator, the closing of the
// validation log's preview, and a fixture with the frame loaded, a remittance folder of its own and
// the workstation's clock on 05/03/2027 10:00.
#include "banking/remittance/remessa_pagamento.h"
#include "forms/u_preview.h"
#include "platform/ui/clock.h"
#include "tests/banking/library/duplo_telas_banco.h"
#include "tests/forms/library/frame_fixture.h"

#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace orbek::test {

// Several statements as the administrator; a failure fails the test.
inline void sqlComoAdminRemessa(const std::string& sql) {
    PGresult* r = PQexec(conexaoAdmin().handle(), sql.c_str());
    const auto st = PQresultStatus(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) ADD_FAILURE() << sql << ": " << PQresultErrorMessage(r);
    PQclear(r);
}

// Closes the log's preview once it shows.
inline void fechaPreviaRemessa(int tentativas = 3000) {
    QTimer::singleShot(5, qApp, [tentativas] {
        TF_Preview* v = F_Preview;
        if (v && v->isVisible()) v->Close();
        else if (tentativas > 0) fechaPreviaRemessa(tentativas - 1);
    });
}

// The host's screen on one batch, its dialog and the host's variable holding the screen; executa()
// runs the writer Escritor on them.
template <class Escritor>
struct EnvioRemessa {
    explicit EnvioRemessa(double lote) : tela(db::databaseByAlias(db::kDataBaseAlias)) {
        tela.PosicionaLote(lote);
        ref = &tela;
    }
    void executa() {
        Escritor escritor;
        ExecutaRemessa(&ref, &senha, escritor);
    }
    DuploEnviarPagamento tela;
    DuploSenha senha;
    TF_Enviar_Pagamento_Banco* ref = nullptr;
};

// "<situação>/<nome do arquivo>" of a batch.
inline std::string situacaoRemessa(int lote) {
    return conexaoAdmin().valor("select situacao || '/' || coalesce(nome_arquivo, '') from orbek_fin.pagamento_eletronico "
                                "where sequencial_pagamento = " + std::to_string(lote));
}

// The records of a written file, each checked to end with CR LF, without it.
inline std::vector<std::string> linhasRemessa(const std::filesystem::path& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    std::vector<std::string> linhas;
    for (std::string l; std::getline(in, l);) {
        EXPECT_TRUE(!l.empty() && l.back() == '\r') << "every record ends with CR LF";
        if (!l.empty() && l.back() == '\r') l.pop_back();
        linhas.push_back(l);
    }
    return linhas;
}

// Batch `lote` approved again without a file name, and the folder emptied: a writer's run on it
// starts afresh.
inline void reabreLoteRemessa(int lote, const std::filesystem::path& pasta) {
    conexaoAdmin().exec("update orbek_fin.pagamento_eletronico set nome_arquivo = null, situacao = 'A' "
                        "where sequencial_pagamento = $1::double precision",
                        {std::to_string(lote)});
    for (const auto& e : std::filesystem::directory_iterator(pasta)) std::filesystem::remove(e.path());
}

// The files of a folder, in name order.
inline std::vector<std::filesystem::path> arquivosRemessa(const std::filesystem::path& pasta) {
    std::vector<std::filesystem::path> achados;
    for (const auto& e : std::filesystem::directory_iterator(pasta)) achados.push_back(e.path());
    std::sort(achados.begin(), achados.end());
    return achados;
}

// "<account>:<file sequence>,..." of every paying account.
inline std::string contadoresRemessa() {
    return conexaoAdmin().valor(
        "select string_agg(sequencial_conta_corrente::text || ':' || coalesce(sequencial_paga_eletronico, 0)::text, ',' "
        "order by sequencial_conta_corrente) from orbek_fin.parametro_pagamento_eletronico");
}

class PastaRemessaTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        const auto* teste = ::testing::UnitTest::GetInstance()->current_test_info();
        raiz = std::filesystem::temp_directory_path() / ("orbek_remessa_" + std::to_string(::getpid()) + "_" +
                                                         teste->test_suite_name() + "_" + teste->name());
        std::filesystem::remove_all(raiz);
        pasta = raiz / "rem";
        std::filesystem::create_directories(pasta);
        const QDateTime dia(QDate(2027, 3, 5), QTime(10, 0));
        relogio = std::make_unique<ui::ClockShift>(QDateTime::currentDateTime().msecsTo(dia), 0);
    }
    void TearDown() override {
        relogio.reset();
        std::filesystem::remove_all(raiz);
        // The day's sequence counts the names of every account: the names this case wrote for the
        // fixture's day would move the next suite's first file off its number.
        conexaoAdmin().exec("update orbek_fin.pagamento_eletronico set nome_arquivo = null where nome_arquivo like 'PG0503%'");
        FrameTest::TearDown();
    }

    std::filesystem::path raiz, pasta;
    std::unique_ptr<ui::ClockShift> relogio;
};

} // namespace orbek::test
