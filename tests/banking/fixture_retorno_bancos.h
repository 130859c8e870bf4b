#pragma once
// What the return readers' tests share: the return screen's double on a login of the host's
// session, the file written from lines laid at their positions, the columns of the rows read, and
// the payment items that the readers of the banks' own layouts (Bradesco PAGFOR, Safra, Unibanco)
// match.
#include "banking/returns/u_processar_retorno.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "tests/banking/library/duplo_telas_banco.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <QTemporaryDir>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace orbek::test {

inline void adminRetornoBancos(const std::string& sql) {
    PGconn* c = PQconnectdb(connectionString().c_str());
    PGresult* r = PQexec(c, sql.c_str());
    const auto st = PQresultStatus(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) ADD_FAILURE() << sql << ": " << PQresultErrorMessage(r);
    PQclear(r);
    PQfinish(c);
}

// A line of blanks of the layout's width with values laid at 1-based positions.
class LinhaRetornoBanco {
public:
    explicit LinhaRetornoBanco(std::size_t largura) : largura_(largura), texto_(largura + 20, ' ') {}
    LinhaRetornoBanco& poe(int inicio, const std::string& valor) {
        texto_.replace(static_cast<std::size_t>(inicio - 1), valor.size(), valor);
        return *this;
    }
    operator std::string() const { return texto_.substr(0, largura_); }

private:
    std::size_t largura_;
    std::string texto_;
};

// The return screen's double on a login of the host's session ("Data_Base"), the return file
// written from lines, and the columns of the rows read.
class TelaRetornoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        banco = new db::Database(db::kDataBaseAlias);
        banco->connect(connectionString(ambienteOu("ORBEK_BUYER_USER", "COMPRADOR"),
                                        ambienteOu("ORBEK_BUYER_PASSWORD", "comprador")));
    }
    static void TearDownTestSuite() {
        delete banco;
        banco = nullptr;
    }

    void SetUp() override { tela = std::make_unique<DuploProcessarRetorno>(*banco); }

    // Writes the lines, each ended by fim, as the return file named in Edit2.
    void escreve(const std::vector<std::string>& linhas, const char* fim = "\r\n") {
        const std::string caminho = dir.filePath("retorno.ret").toStdString();
        std::ofstream f(caminho, std::ios::binary | std::ios::trunc);
        for (const auto& l : linhas) f << l << fim;
        f.close();
        tela->caminho = caminho;
    }

    // Writes the lines and reads them with the reader into the screen.
    template <class Leitura>
    void le(Leitura leitura, const std::vector<std::string>& linhas) {
        escreve(linhas);
        leitura(*tela);
    }

    // The reading is refused with a message beginning with Mensagem and leaves nothing to process.
    void esperaRecusa(const std::function<void()>& leitura, const std::string& mensagem) {
        tela->processaHabilitado = true;
        try {
            leitura();
            ADD_FAILURE() << "no refusal";
        } catch (const Refusal& e) {
            EXPECT_EQ(std::string(e.what()).rfind(mensagem, 0), 0u) << e.what();
        }
        EXPECT_EQ(tela->Q_Retorno().RecordCount(), 0);
        EXPECT_FALSE(tela->processaHabilitado);
    }
    template <class Leitura>
    void confereRecusa(Leitura leitura, const std::vector<std::string>& linhas, const std::string& mensagem) {
        esperaRecusa([&] { le(leitura, linhas); }, mensagem);
    }

    // With the database object renamed away (desfaz names it back), the lookup's database error
    // stops the reading with its message: not taken for "no match", nothing left to process.
    void esperaErroDaConsulta(const std::string& renomeia, const std::string& desfaz, const std::string& objeto,
                              const std::function<void()>& leitura) {
        adminRetornoBancos(renomeia);
        tela->processaHabilitado = true;
        try {
            leitura();
            ADD_FAILURE() << "no error";
        } catch (const db::DatabaseError& e) {
            EXPECT_NE(std::string(e.what()).find(objeto), std::string::npos) << e.what();
        }
        adminRetornoBancos(desfaz);
        EXPECT_EQ(tela->Q_Retorno().RecordCount(), 0);
        EXPECT_FALSE(tela->processaHabilitado);
    }
    template <class Leitura>
    void confereErroDaConsulta(Leitura leitura, const std::vector<std::string>& linhas, const std::string& renomeia,
                               const std::string& desfaz, const std::string& objeto) {
        esperaErroDaConsulta(renomeia, desfaz, objeto, [&] { le(leitura, linhas); });
    }

    // A column of every row, as text.
    std::vector<std::string> coluna(const char* nome) {
        std::vector<std::string> v;
        db::Query& q = tela->Q_Retorno();
        for (q.First(); !q.Eof(); q.Next()) v.push_back(q.FieldByName(nome).asString());
        q.First();
        return v;
    }

    // Reads the file with the reader twice: with the rows appended whole, as a reading posts them,
    // and with each row posted field by field (Append, setValue, Post: an AfterPost event makes the
    // screen's rows go one by one); every value of every row, with its kind, its update status, the
    // current row and the screen's state come out the same. Gives how many rows were read.
    template <class Leitura>
    int confereLinhaALinha(Leitura leitura, const std::vector<std::string>& linhas) {
        const auto retrato = [&] {
            db::Query& q = tela->Q_Retorno();
            std::vector<std::string> r{"rows " + std::to_string(q.RecordCount()) + " at " + std::to_string(q.RecNo()) +
                                       " " + db::stateName(q.State()) + (tela->processaHabilitado ? " enabled " : " ") +
                                       tela->label8 + " " + std::to_string(tela->ConfirmacaoAgendamento)};
            for (int i = 0; i < q.RecordCount(); ++i) {
                std::string linha;
                for (int f = 0; f < q.FieldCount(); ++f) {
                    const db::Value v = q.valueAt(i, f);
                    linha += std::to_string(static_cast<int>(v.kind())) + ":" + (v.isNull() ? "<null>" : v.toString()) + "|";
                }
                r.push_back(linha);
            }
            const int at = q.RecNo();
            for (q.First(); !q.Eof(); q.Next()) r.push_back("status " + std::to_string(static_cast<int>(q.UpdateStatus())));
            if (at > 0) q.setRecNo(at);
            return r;
        };
        const auto caixasDesde = [&](qsizetype k) { return avisos.texts().mid(k).join("\n").toStdString(); };
        const qsizetype antes = avisos.texts().size();
        tela = std::make_unique<DuploProcessarRetorno>(*banco);  // both readings start from the same screen
        le(leitura, linhas);
        const std::vector<std::string> inteiras = retrato();
        const std::string caixas = caixasDesde(antes);
        const qsizetype depois = avisos.texts().size();
        tela = std::make_unique<DuploProcessarRetorno>(*banco);
        tela->Q_Retorno().AfterPost = [](db::DataSet&) {};
        le(leitura, linhas);
        EXPECT_EQ(inteiras, retrato());
        EXPECT_EQ(caixasDesde(depois), caixas);
        return tela->Q_Retorno().RecordCount();
    }

    // The one row read has these columns ("" = null); no columns expected: no row.
    void confere(const std::map<std::string, std::string>& esperado) {
        db::Query& q = tela->Q_Retorno();
        ASSERT_EQ(q.RecordCount(), esperado.empty() ? 0 : 1);
        if (esperado.empty()) return;
        q.First();
        for (const auto& [nome, valor] : esperado) EXPECT_EQ(q.FieldByName(nome).asString(), valor) << nome;
    }

    static inline db::Database* banco = nullptr;
    QTemporaryDir dir;
    std::unique_ptr<DuploProcessarRetorno> tela;
    // The boxes a reading shows (a test may install its own meanwhile).
    ui::ScriptedDialogs avisos;
};

// Titles 785001 to 785006 with modalities and items of the same numbers in batch 785001, item
// 785005 already returned ("O"); transfer 785001; modality 785004 (with item) and 785006 (without
// one) carry the tracking codes "R785004" and "R785006".
class RetornoBancosTest : public TelaRetornoTest {
protected:
    static void SetUpTestSuite() {
        std::call_once(preparado, [] {
            adminRetornoBancos(R"(
insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, origem,
                                    data_vencimento_original, data_vencimento, valor)
select 785000 + g, 1, 3001, 'RB' || g, 'M', date '2026-03-20', date '2026-03-20', 100 from generate_series(1, 6) g;
insert into orbek_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
                                               codigo_banco_fornecedor, valor, codigo_rastreamento)
select 785000 + g, 785000 + g, case when g in (4, 6) then '30' else '01' end, 237, 100,
       case when g in (4, 6) then 'R78500' || g end
  from generate_series(1, 6) g;
insert into orbek_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa,
                                            sequencial_conta_corrente, data_pagamento, situacao)
values (785001, 78, 1, 7101, date '2026-03-16', 'E');
insert into orbek_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, sequencial_titulo_pagar,
                                                 id_titulo_pagar_modalidade, retorno)
select 785000 + g, 785001, 785000 + g, 785000 + g, case when g = 5 then 'O' end from generate_series(1, 5) g;
insert into orbek_fin.item_pagamento_transferencia (id_item_pagamento_transf, sequencial_pagamento,
                                                    sequencial_conta_destino, valor, documento)
values (785001, 785001, 7201, 500, 'TRF RB');
)");
        });
        TelaRetornoTest::SetUpTestSuite();
    }

    static inline std::once_flag preparado;
};

} // namespace orbek::test
