// Every approved demo batch, as it stands, is written by its bank's writer: validation passes, the
// re-check passes, the batch is marked sent and its one file is in the folder.
#include "banking/remittance/remessa_bradesco.h"
#include "banking/remittance/remessa_bradesco_cnab240.h"
#include "banking/remittance/remessa_brasil.h"
#include "banking/remittance/remessa_citibank.h"
#include "banking/remittance/remessa_cnab240.h"
#include "banking/remittance/remessa_hsbc.h"
#include "banking/remittance/remessa_itau.h"
#include "banking/remittance/remessa_real.h"
#include "banking/remittance/remessa_safra.h"
#include "banking/remittance/remessa_santander.h"
#include "banking/remittance/remessa_unibanco.h"
#include "platform/ui/messages.h"
#include "tests/banking/remittance/fixture_remessa.h"

#include <functional>

namespace orbek::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLotesDemo = "7001, 7002, 7003, 7004, 8001, 8002, 8003, 8004, 8005, 8006, 9901, 9931, 9961, 9962";
constexpr const char* kContasDemo = "7101, 7102, 7103, 7104, 8101, 8102, 8103, 8104, 8105, 8106";

class RemessaDemoTest : public PastaRemessaTest {
protected:
    // The demo rows as they were: the other suites expect the demo batches approved, their folders
    // and the accounts' file sequence as the demo data left them.
    void SetUp() override {
        PastaRemessaTest::SetUp();
        parametros = conexaoAdmin().valor(
            "select string_agg(sequencial_conta_corrente || ':' || coalesce(sequencial_paga_eletronico, 0) || ':' || "
            "coalesce(diretorio_arquivo_remessa, ''), '|' order by sequencial_conta_corrente) "
            "from orbek_fin.parametro_pagamento_eletronico where sequencial_conta_corrente in (" + std::string(kContasDemo) + ")");
        conexaoAdmin().exec("update orbek_fin.parametro_pagamento_eletronico set diretorio_arquivo_remessa = $1 "
                            "where sequencial_conta_corrente in (" + std::string(kContasDemo) + ")",
                            {pasta.string()});
        conexaoAdmin().exec("delete from orbek_fin.log_remessa_pagfor");
    }
    void TearDown() override {
        conexaoAdmin().exec("update orbek_fin.pagamento_eletronico set nome_arquivo = null, situacao = 'A' "
                            "where sequencial_pagamento in (" + std::string(kLotesDemo) + ")");
        for (std::size_t i = 0; i < parametros.size();) {
            const auto fim = std::min(parametros.find('|', i), parametros.size());
            const std::string linha = parametros.substr(i, fim - i);
            const auto a = linha.find(':'), b = linha.find(':', a + 1);
            conexaoAdmin().exec("update orbek_fin.parametro_pagamento_eletronico set sequencial_paga_eletronico = $1::double precision, "
                                "diretorio_arquivo_remessa = nullif($2, '') where sequencial_conta_corrente = $3::double precision",
                                {linha.substr(a + 1, b - a - 1), linha.substr(b + 1), linha.substr(0, a)});
            i = fim + 1;
        }
        PastaRemessaTest::TearDown();
    }
    std::string parametros;
};

template <class Escritor>
std::function<void(int)> escritor() {
    return [](int lote) { EnvioRemessa<Escritor>(lote).executa(); };
}

TEST_F(RemessaDemoTest, EveryDemoBatchWritesItsFile) {
    struct Caso {
        const char* rotulo;
        int lote;
        std::function<void(int)> executa;
    };
    const Caso casos[] = {
        {"Bradesco CNAB 240", 7001, escritor<bradesco240::EscritorBradesco240>()},
        {"Bradesco PAGFOR, the same batch", 7001, escritor<pagfor::EscritorBradesco>()},
        {"Santander", 7002, escritor<santander::EscritorSantander>()},
        {"Unibanco", 7003, escritor<unibanco::EscritorUnibanco>()},
        {"generic CNAB 240 (Sicoob)", 7004, escritor<cnab240::EscritorCnab240>()},
        {"Banco do Brasil", 8001, escritor<brasil::EscritorBrasil>()},
        {"Itaú", 8002, escritor<itau::EscritorItau>()},
        {"Banco Real", 8003, escritor<real::EscritorReal>()},
        {"HSBC", 8004, escritor<hsbc::EscritorHsbc>()},
        {"Safra", 8005, escritor<safra::EscritorSafra>()},
        {"Citibank", 8006, escritor<citibank::EscritorCitibank>()},
        {"Santander, every lot", 9901, escritor<santander::EscritorSantander>()},
        {"Bradesco CNAB 240, every lot", 9931, escritor<bradesco240::EscritorBradesco240>()},
        {"HSBC, transfer lot", 9961, escritor<hsbc::EscritorHsbc>()},
        {"Itaú, PIX QR code", 9962, escritor<itau::EscritorItau>()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.rotulo);
        reabreLoteRemessa(c.lote, pasta);
        ui::ScriptedDialogs caixas;
        fechaPreviaRemessa();
        try {
            c.executa(c.lote);
        } catch (...) {
            ADD_FAILURE() << caixas.texts().join(" / ").toStdString() << " / log: "
                          << conexaoAdmin().valor("select string_agg(sequencial_titulo_pagar::text || ':' || observacao, ' | ' "
                                                  "order by linha) from orbek_fin.log_remessa_pagfor");
            conexaoAdmin().exec("delete from orbek_fin.log_remessa_pagfor");
            continue;
        }
        const auto arquivos = arquivosRemessa(pasta);
        ASSERT_EQ(arquivos.size(), 1u) << caixas.texts().join(" / ").toStdString();
        EXPECT_EQ(situacaoRemessa(c.lote), "E/" + arquivos.front().stem().string());
        ASSERT_EQ(caixas.texts().size(), 1) << caixas.texts().join(" / ").toStdString();
        EXPECT_TRUE(caixas.texts().front().startsWith(QStringLiteral("Arquivo "))) << caixas.texts().front().toStdString();
    }
}

} // namespace
} // namespace orbek::test
