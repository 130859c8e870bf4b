// The HSBC and Itaú demo batches (db/demo/0994) written by their writers, answered by the bank
// simulator in the bank's own return layout and read back by the bank's return reader: every item
// once, with its amount, as a payment or a transfer, in a payment answer and a scheduling answer.
#include "banking/remittance/remessa_hsbc.h"
#include "banking/remittance/remessa_itau.h"
#include "banking/returns/retorno_hsbc.h"
#include "banking/returns/retorno_itau.h"
#include "platform/ui/messages.h"
#include "tests/banking/library/duplo_telas_banco.h"
#include "tests/banking/remittance/fixture_remessa.h"
#include "tests/support/simulador_pagamento_banco.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orbek::test {
namespace {

namespace fs = std::filesystem;

class RetornoDemoTest : public PastaRemessaTest {
protected:
    void SetUp() override {
        PastaRemessaTest::SetUp();
        // The run names its file after the day's files and raises the accounts' file sequence:
        // both are put back afterwards, so the file names the other writers' tests expect stay
        // theirs.
        contadores = conexaoAdmin().valor("select string_agg(coalesce(sequencial_paga_eletronico, 0)::text, ',' "
                                          "order by sequencial_conta_corrente) from orbek_fin.parametro_pagamento_eletronico "
                                          "where sequencial_conta_corrente in (8102, 8104)");
        desmarcaLotes();
        conexaoAdmin().exec("update orbek_fin.parametro_pagamento_eletronico set diretorio_arquivo_remessa = $1 "
                            "where sequencial_conta_corrente in (8102, 8104)",
                            {pasta.string()});
    }

    void TearDown() override {
        desmarcaLotes();
        const auto virgula = contadores.find(',');
        conexaoAdmin().exec("update orbek_fin.parametro_pagamento_eletronico set sequencial_paga_eletronico = "
                            "case sequencial_conta_corrente when 8102 then $1::double precision else $2::double precision end "
                            "where sequencial_conta_corrente in (8102, 8104)",
                            {contadores.substr(0, virgula), contadores.substr(virgula + 1)});
        PastaRemessaTest::TearDown();
    }

    static void desmarcaLotes() {
        conexaoAdmin().exec("update orbek_fin.pagamento_eletronico set nome_arquivo = null, situacao = 'A' "
                            "where sequencial_pagamento in (9961, 9962)");
    }

    // The one file the writer left in the folder.
    fs::path remessa() {
        std::vector<fs::path> achados;
        for (const auto& e : fs::directory_iterator(pasta)) achados.push_back(e.path());
        EXPECT_EQ(achados.size(), 1u);
        return achados.empty() ? fs::path() : achados.front();
    }

    // The bank's answer read back: "<TIPO><NUMERO_PAGAMENTO>:<VALOR_PAGAMENTO>:<SITUACAO>:<AGENDAMENTO>"
    // of every row, sorted.
    std::vector<std::string> le(const RespostaPagamento240& resposta, const std::function<void(TF_Processar_Retorno&)>& leitor) {
        const fs::path retorno = raiz / "RETORNO.RET";
        SimularRetornoPagamento240(remessa(), retorno, resposta);
        tela = std::make_unique<DuploProcessarRetorno>(db::databaseByAlias(db::kDataBaseAlias));
        tela->caminho = retorno.string();
        leitor(*tela);
        std::vector<std::string> itens;
        db::Query& q = tela->Q_Retorno();
        for (q.First(); !q.Eof(); q.Next())
            itens.push_back(q.FieldByName("TIPO").asString() + q.FieldByName("NUMERO_PAGAMENTO").asString() + ":" +
                            q.FieldByName("VALOR_PAGAMENTO").asString() + ":" + q.FieldByName("SITUACAO").asString() +
                            ":" + q.FieldByName("AGENDAMENTO").asString());
        std::sort(itens.begin(), itens.end());
        return itens;
    }

    std::unique_ptr<DuploProcessarRetorno> tela;
    std::string contadores;
};

TEST_F(RetornoDemoTest, TheHsbcBatchReadsBackEveryItemOnce) {
    ui::ScriptedDialogs caixas;
    EnvioRemessa<hsbc::EscritorHsbc>(9961).executa();
    ASSERT_EQ(situacaoRemessa(9961).substr(0, 2), "E/") << caixas.texts().join('|').toStdString();

    RespostaPagamento240 pago{"12032027", {}};
    pago.Leiaute = LeiauteRetorno240::Hsbc;
    pago.TipoRetornoHsbc = '2';
    EXPECT_EQ(le(pago, retorno::LeRetornoHsbc),
              (std::vector<std::string>{"D9961:1540:OK:0", "D9962:820,35:OK:0", "T9961:2000:OK:0"}));
    EXPECT_EQ(tela->ConfirmacaoAgendamento, 2);
    EXPECT_TRUE(tela->processaHabilitado);

    RespostaPagamento240 agendado = pago;
    agendado.TipoRetornoHsbc = '1';
    agendado.CodigoPadrao = "BD";
    EXPECT_EQ(le(agendado, retorno::LeRetornoHsbc),
              (std::vector<std::string>{"D9961:1540:OK:1", "D9962:820,35:OK:1", "T9961:2000:OK:1"}));
    EXPECT_EQ(tela->label8, "Consistência de Arquivo");
    EXPECT_FALSE(tela->processaHabilitado);

    // The transfer in a lot of another purpose (20, beside payments) comes back to its transfer
    // row, never as a second payment of title 9961.
    desmarcaLotes();
    fs::remove_all(pasta);
    fs::create_directories(pasta);
    conexaoAdmin().exec("update orbek_fin.item_pagamento_transferencia set finalidade_doc = '20' "
                        "where id_item_pagamento_transf = 9961");
    EnvioRemessa<hsbc::EscritorHsbc>(9961).executa();
    conexaoAdmin().exec("update orbek_fin.item_pagamento_transferencia set finalidade_doc = '50' "
                        "where id_item_pagamento_transf = 9961");
    ASSERT_EQ(situacaoRemessa(9961).substr(0, 2), "E/") << caixas.texts().join('|').toStdString();
    EXPECT_EQ(le(pago, retorno::LeRetornoHsbc),
              (std::vector<std::string>{"D9961:1540:OK:0", "D9962:820,35:OK:0", "T9961:2000:OK:0"}));
}

TEST_F(RetornoDemoTest, TheItauBatchReadsBackEveryItemOnce) {
    ui::ScriptedDialogs caixas;
    EnvioRemessa<itau::EscritorItau>(9962).executa();
    ASSERT_EQ(situacaoRemessa(9962).substr(0, 2), "E/") << caixas.texts().join('|').toStdString();

    RespostaPagamento240 pago{"12032027", {}};
    pago.Leiaute = LeiauteRetorno240::Itau;
    // The PIX QR code's J and the J-52 lines are not payments: one row per item.
    EXPECT_EQ(le(pago, retorno::LeRetornoItau),
              (std::vector<std::string>{"D9963:3100:OK:0", "D9964:640,1:OK:0", "D9965:95:OK:0", "T9962:750:OK:0"}));
    EXPECT_EQ(tela->ConfirmacaoAgendamento, 0);
    EXPECT_EQ(tela->label8, "Confirmação de Pagamentos");

    RespostaPagamento240 agendado = pago;
    agendado.CodigoPadrao = "BD";
    EXPECT_EQ(le(agendado, retorno::LeRetornoItau),
              (std::vector<std::string>{"D9963:3100:OK:1", "D9964:640,1:OK:1", "D9965:95:OK:1", "T9962:750:OK:1"}));
    EXPECT_EQ(tela->ConfirmacaoAgendamento, 1);
    EXPECT_EQ(tela->label8, "Confirmação de Agendamento");
    EXPECT_FALSE(tela->processaHabilitado);
}

} // namespace
} // namespace orbek::test
