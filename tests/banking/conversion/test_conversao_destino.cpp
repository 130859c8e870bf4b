// The destination titles of a payable-title conversion on the host's session (the demo buyer, a
// plain login): the checks before the generation, the generation of titles, items and cost split
// in one unit (and what a failure inside it leaves), the removal of a generated row, the close
// below the origin total, and the destination grid's keys and lookups. The origin is the test's
// own open title 760060 of supplier 3971 (100,00 split in three equal groups over two commitments).
#include "tests/banking/conversion/conversao_fixture.h"
#include "banking/conversion/conversao_titulo_destino.h"
#include "forms/u_pesquisa_global.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <string>
#include <utility>
#include <vector>

namespace orbek::test {
namespace {

// The expected texts are compared whole with what the dialogs show, accents and punctuation
// included. `kMaior` and `kMenor` serve both the direct calls to `ConfereDestinos` and the tests
// that go through the screen, so a change of wording has to be made here once for both.
const QString kSucesso = QString::fromUtf8("Conversão realizada com sucesso!");
const QString kMaior = QString::fromUtf8(
    "A soma do Valor dos Títulos de Destino não pode ser maior que o Valor Total da Origem! Por favor, verifique!");
const QString kMenor = QString::fromUtf8(
    "A soma do Valor dos Títulos de Destino não pode ser menor que o Valor Total da Origem! Por favor, verifique!");

// The parse result is dereferenced without a test, so `iso` must be a valid date such as
// "2026-03-03". Null dates are built by the caller as an empty `db::Value`, not here.
db::Value dataIso(const std::string& iso) {
    return db::Value(*db::DateTime::parse(iso));
}

// The calendar arithmetic is left to `QDate`, so months and years roll over: "2026-03-31" plus 1
// gives "2026-04-01". Negative days go back, as the origin title's issue date needs.
std::string isoMaisDias(const std::string& iso, int dias) {
    return QDate::fromString(QString::fromStdString(iso), Qt::ISODate).addDays(dias).toString(Qt::ISODate).toStdString();
}

// Calls `ConfereDestinos` directly, without the screen, so each rule and the order between rules
// can be seen on small tables of rows.
TEST(DestinosConversao, TheChecksRunRowByRowInTheirOrder) {
    // Every due date below is judged against March 2026. The rule compares the month alone:
    // 2027-03-15 passes and 2026-04-01 does not.
    const db::Value conversao = dataIso("2026-03-03");
    // A null pointer becomes a null field, which is how a case leaves a value out. The last
    // argument is the key found for the species: 0 turns into null and stands for a species that
    // is not registered, while the default 1 counts as registered.
    auto linha = [](const char* especie, const char* numero, const char* vencimento, double valor, double chave = 1) {
        return LinhaDestino{especie ? db::Value(especie) : db::Value(), numero ? db::Value(numero) : db::Value(),
                            vencimento ? dataIso(vencimento) : db::Value(), chave ? db::Value(chave) : db::Value(), valor};
    };
    // The space at the end belongs to the message and takes part in the comparison.
    const std::string mes = "É necessário que o Vencimento do Título de Destino esteja dentro do mês que foi realizada a conversão! ";
    const struct {
        const char* caso;
        std::vector<LinhaDestino> linhas;
        bool mesmoMes;
        std::string mensagem;  // "" passes
        // Zero-based index of the refused row. Passing cases carry -1, which is not compared,
        // since the index is read only from a caught refusal. A sum that is too high or too low is
        // expected on row 0, even with two rows in the table.
        int linha;
    } casos[] = {
        {"three thirds of 100,00",
         {linha("DP", "1", "2026-03-10", 33.33), linha("DP", "2", "2026-03-10", 33.33), linha("DP", "3", "2026-03-31", 33.34)},
         true, "", -1},
        {"two rows left at the whole total",
         {linha("DP", "1", "2026-03-10", 100), linha("DP", "2", "2026-03-10", 100)}, true, kMaior.toStdString(), 0},
        {"a cent short", {linha("DP", "1", "2026-03-10", 99.99)}, true, kMenor.toStdString(), 0},
        {"half a cent short rounds to the total (ties to even)", {linha("DP", "1", "2026-03-10", 99.995)}, true, "", -1},
        {"next month", {linha("DP", "1", "2026-04-01", 100)}, true, mes, 0},
        {"same month of another year", {linha("DP", "1", "2027-03-15", 100)}, true, "", -1},
        {"next month with extension allowed", {linha("DP", "1", "2026-04-01", 100)}, false, "", -1},
        {"species missing in the second row",
         {linha("DP", "1", "2026-03-10", 50), linha(nullptr, "2", "2026-03-10", 50)}, true,
         "É necessário informar a Espécie no Titulo de Destino!", 1},
        {"number before the sum", {linha("DP", nullptr, "2026-03-10", 10)}, true,
         "É necessário informar o Número do Título de Destino!", 0},
        {"due date", {linha("DP", "1", nullptr, 100)}, true, "É necessário informar a Data de Vencimento do Título de Destino!", 0},
        {"species not registered", {linha("XX", "N-7", "2026-03-10", 100, 0)}, true,
         "A espécie informada no Título de Destino N-7 não está cadastrada no sistema.", 0},
        {"an empty table", {}, true, "", -1},
    };
    // Both outcomes are checked: a case that returns normally must expect "", and one that refuses
    // must match in text, row and kind. A refusal that fails to come is therefore reported with
    // the message that was expected.
    for (const auto& c : casos) {
        try {
            // 100 is the origin total for all cases. In the first one 33.33 + 33.33 + 33.34
            // reaches it exactly.
            ConfereDestinos(c.linhas, conversao, 100, c.mesmoMes);
            EXPECT_EQ(c.mensagem, "") << c.caso;
        } catch (const RecusaDestino& r) {
            EXPECT_EQ(r.what(), c.mensagem) << c.caso;
            EXPECT_EQ(r.Linha, c.linha) << c.caso;
            // The three missing-value checks are information boxes, the rest errors.
            const bool falta = c.mensagem.rfind("É necessário informar", 0) == 0;
            EXPECT_EQ(r.kind(), falta ? Refusal::Kind::Information : Refusal::Kind::Error) << c.caso;
        }
    }
}

// Adds to the conversion fixture one open origin title worth 100 and the helpers that type
// destination rows, save them and read back what was written. It needs no cleaning of its own for
// titles, because the base class deletes those with keys from 760000 before and after each test.
class DestinoTest : public ConversaoTest {
protected:
    // The base set-up has to come first: it starts by deleting the titles from 760000 on, and
    // would take 760060 with it if the insert came earlier.
    void SetUp() override {
        ConversaoTest::SetUp();
        const std::string dia = diaDemo();
        Conexao& a = conexaoAdmin();
        // Key 760060 is inside the range that is cleaned but below 760100, where the base class
        // sets the title sequence. Titles generated by a save thus have keys above 760100, and the
        // tests count them with that condition without counting this origin.
        a.exec("insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, "
               "codigo_fornecedor, numero_titulo, origem, data_emissao, data_vencimento_original, data_vencimento, valor, "
               "situacao_aprovacao, codigo_indice, sequencial_especie_titulo, codigo_empenho) values "
               "(760060, 1, 1, 3971, 'O-100', 'M', '" + isoMaisDias(dia, -10) + "', '" + isoMaisDias(dia, 5) + "', '" +
               isoMaisDias(dia, 5) + "', 100, 'A', 1, 1, 4101)");
        // What matters in these rows is that they are equal: 50 each, 150 together, so each group
        // weighs one third. The expected splits below are thirds of the destination's value and
        // not these amounts.
        a.exec("insert into orbek_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, codigo_empenho, "
               "codigo_objeto_custo, valor) values (760061, 760060, 4101, 4501, 50), (760062, 760060, 4101, 4502, 50), "
               "(760063, 760060, 4102, 4503, 50)");
    }
    // Adds a destination row as the user types it.
    void linha(const char* especie, const char* numero, const std::string& vencimento, double valor) {
        // The click starts a row in insert with its defaults filled in, the value being the whole
        // origin total. The origin must therefore be added before this is called. The index is not
        // typed here and keeps its default.
        d->b_adiciona->Click();
        db::DataSet& t = d->cdsTempTituloDestino;
        t["ESPECIE"].setAsString(especie);
        t["NUMERO_TITULO"].setAsString(numero);
        t["DATA_VENCIMENTO"].setValue(dataIso(vencimento));
        t["VALOR"].setAsFloat(valor);
        t.Post();
    }
    // The guard turns a refusal into a message box, as for a real click, so it does not escape
    // into the test. The outcome of a save is read from the scripted dialogs.
    void grava() { ui::guarded(d->B_Grava, [this] { d->B_Grava->Click(); }); }
    // The destination titles of a conversion: "number:value:species:due day offset;..." by number.
    std::string destinos(double conversao) {
        // In "D-1:33.33:1:OA:true" the parts are the number, the value, the species key, `origem`
        // and `situacao_aprovacao` run together, and whether the issue date equals the
        // conversion's date. The inner join on the destination key leaves out the items that hold
        // only an origin. A conversion with no destinations gives "".
        return admin("select coalesce(string_agg(t.numero_titulo || ':' || t.valor || ':' || t.sequencial_especie_titulo || ':' || "
                     "t.origem || t.situacao_aprovacao || ':' || (t.data_emissao = c.data), ';' order by t.numero_titulo), '') "
                     "from orbek_fin.item_conversao_pagar i "
                     "join orbek_fin.conversao_titulo_pagar c on c.sequencial_conversao = i.sequencial_conversao "
                     "join orbek_fin.titulo_pagar t on t.sequencial_titulo_pagar = i.sequencial_titulo_destino "
                     "where i.sequencial_conversao = " + std::to_string(static_cast<long long>(conversao)));
    }
    // A title's cost split: "commitment/cost object=value" in row order.
    std::string custo(const std::string& numero) {
        // The lower bound on the key keeps demo titles with the same number out. Two test titles
        // sharing a number would have their rows joined in one string, so a number must be unique
        // while this is read. A row without a cost object shows "-".
        return admin("select coalesce(string_agg(c.codigo_empenho || '/' || coalesce(c.codigo_objeto_custo::text, '-') || '=' || "
                     "c.valor, ' ' order by c.id_custo_titulo_pagar), '') from orbek_fin.custo_titulo_pagar c "
                     "join orbek_fin.titulo_pagar t on t.sequencial_titulo_pagar = c.sequencial_titulo_pagar "
                     "where t.numero_titulo = '" + numero + "' and t.sequencial_titulo_pagar >= 760000");
    }
    // Days are counted from the demo's conversion day. With extensions off, a due date must stay
    // in that month, so the offsets 5 to 7 need a demo day with at least a week left in its month.
    // An offset of 35 lands outside the month whatever the day, as no month is that long.
    std::string vence(int dias) { return isoMaisDias(diaDemo(), dias); }
};

TEST_F(DestinoTest, ThreeThirdsOfAHundredAreGeneratedWithTheirItemsAndCostSplitAndLoadBack) {
    ui::ScriptedDialogs script;
    double conversao = 0;
    // The callback runs while the record is shown, and `nova` returns after the screen is done.
    // Values needed later are copied out to locals, and the database is read after the screen has
    // gone.
    nova([&] {
        conversao = d->Conversao();
        adiciona(QStringLiteral("760060"));
        linha("DP", "D-1", vence(5), 33.33);
        linha("DP", "D-2", vence(6), 33.33);
        linha("BOL", "D-3", vence(7), 33.34);
        EXPECT_EQ(d->lblTotal->text(), QStringLiteral("100,00"));
        grava();
    });
    // The list is compared whole, so an extra message fails the test as much as a missing one.
    EXPECT_EQ(mensagensSemPergunta(script), QStringList{kSucesso});
    // "DP" is stored as species key 1 and "BOL" as 2.
    EXPECT_EQ(destinos(conversao), "D-1:33.33:1:OA:true;D-2:33.33:1:OA:true;D-3:33.34:2:OA:true");
    // Four items: one for the origin 760060 and one for each of the three destinations.
    EXPECT_EQ(admin("select count(*) from orbek_fin.item_conversao_pagar where sequencial_conversao = " +
                    std::to_string(static_cast<long long>(conversao))),
              "4");
    // Each split adds up to its title: equal thirds, the last group taking the cent left over.
    EXPECT_EQ(custo("D-1"), "4101/4501=11.11 4101/4502=11.11 4102/4503=11.11");
    // 33.34 / 3 is 11.113, cut to 11.11 for the first two groups; 33.34 - 22.22 leaves 11.12 for
    // the third.
    EXPECT_EQ(custo("D-3"), "4101/4501=11.11 4101/4502=11.11 4102/4503=11.12");

    // Shown again, the table holds the generated titles, none of them new.
    ASSERT_TRUE(lista->Q_Conversao.Locate("SEQUENCIAL_CONVERSAO", {db::Value(conversao)}));
    std::vector<double> itens;
    QString total;
    // The callback is queued before the click on `B_Altera`, because that click opens the record
    // and the rows can only be read while it is shown.
    later([&] {
        db::DataSet& t = d->cdsTempTituloDestino;
        for (t.First(); !t.Eof(); t.Next()) itens.push_back(t["SEQUENCIAL_ITEM_CONVERSAO"].asFloat());
        total = d->lblTotal->text();
        d->Close();
    });
    lista->B_Altera->Click();
    ASSERT_EQ(itens.size(), 3u);
    // A positive item key marks a row that already exists in the database; a row only typed has
    // none.
    for (double i : itens) EXPECT_GT(i, 0);
    EXPECT_EQ(total, QStringLiteral("100,00"));
}

// 100 / 3 gives 33.33 for two groups, and 100 - 66.66 leaves 33.34 for the last. The amounts are
// the same with a fixed commitment: only the first half of each pair changes, and groups that end
// up with the same commitment are not merged.
TEST_F(DestinoTest, OneTitleOverThreeEqualGroupsTakesTheRemainderInTheLastGroup) {
    // empenho_conversao_pagar 0 keeps each group's commitment; another value takes its place.
    const struct {
        // Pasted into the update as SQL text, so "null" becomes a database null and not a string.
        const char* empenho;
        const char* split;
    } casos[] = {{"null", "4101/4501=33.33 4101/4502=33.33 4102/4503=33.34"},
                 {"4190", "4190/4501=33.33 4190/4502=33.33 4190/4503=33.34"}};
    for (const auto& c : casos) {
        // Created anew in each pass, so the messages of one case are not counted in the next.
        ui::ScriptedDialogs script;
        conexaoAdmin().exec(std::string("update orbek_fin.parametros set empenho_conversao_pagar = ") + c.empenho +
                            " where codigo_empresa = 1");
        nova([&] {
            adiciona(QStringLiteral("760060"));
            linha("DP", "U-1", vence(5), 100);
            grava();
        });
        EXPECT_EQ(mensagensSemPergunta(script), QStringList{kSucesso}) << c.empenho;
        EXPECT_EQ(custo("U-1"), c.split) << c.empenho;
        // The next case converts the same origin again.
        conexaoAdmin().exec("delete from orbek_fin.titulo_pagar where numero_titulo = 'U-1' and sequencial_titulo_pagar >= 760000");
        // The title sequence and this one keep running between cases; the conversion sequence is
        // set to 760000, so the first conversion created is 760001. Removing title and conversion
        // also keeps `custo("U-1")` from joining the rows of both cases.
        conexaoAdmin().exec("delete from orbek_fin.conversao_titulo_pagar where sequencial_conversao > 760000");
    }
}

TEST_F(DestinoTest, TheSaveStopsWithTheChecksMessagesAndWritesNothing) {
    ui::ScriptedDialogs script;
    // Deleting is confirmed and the question about unsaved changes is answered with no, so neither
    // stops the test. Other messages get no particular answer.
    script.onMessage = [](const ui::Message& m) {
        if (m.text.startsWith(QStringLiteral("Deseja excluir"))) return ui::mrYes;
        return m.text.startsWith(QStringLiteral("Dados alterados")) ? ui::mrNo : ui::mrNone;
    };
    std::vector<QString> vistos;
    double conversao = 0;
    nova([&] {
        conversao = d->Conversao();
        adiciona(QStringLiteral("760060"));
        // Notes the last message after each of the four saves. The script is not cleared in
        // between, so a save that shows nothing repeats the earlier text, or gives "" the first
        // time, and fails the comparison below.
        auto ultima = [&] { vistos.push_back(script.messages().empty() ? QString() : script.last().text); };
        grava();  // nothing typed
        ultima();
        // Two rows that kept the default value: the whole origin total each.
        d->b_adiciona->Click();
        // The default comes from the origin total, which is why two untouched rows add up to 200
        // against 100 and the second save is refused.
        EXPECT_DOUBLE_EQ(d->cdsTempTituloDestino["VALOR"].asFloat(), 100);
        EXPECT_EQ(d->cdsTempTituloDestino["DESCRICAO_INDICE"].asString(), "Real");
        for (const char* numero : {"M-1", "M-2"}) {
            db::DataSet& t = d->cdsTempTituloDestino;
            // In the first pass the table is still in insert from the click above, so no other row
            // is added. After the post it is back in browse, and the second pass clicks to get its
            // own row.
            if (t.State() == db::DataSetState::Browse) d->b_adiciona->Click();
            t["ESPECIE"].setAsString("DP");
            t["NUMERO_TITULO"].setAsString(numero);
            t["DATA_VENCIMENTO"].setValue(dataIso(vence(5)));
            t.Post();
        }
        grava();
        ultima();
        // One row of 100,00 due next month, with the due date kept in the month (the row added
        // last stands first: a new row goes before the current one).
        d->cdsTempTituloDestino.First();
        // Takes away M-2, which stands first, and leaves M-1 with 100. The sum is now right, so
        // the next save gets as far as the due date.
        d->b_exclui->Click();
        d->cdsTempTituloDestino.Edit();
        d->cdsTempTituloDestino["DATA_VENCIMENTO"].setValue(dataIso(vence(35)));
        d->cdsTempTituloDestino.Post();
        grava();
        ultima();
        // Read after three refused saves: no title may have been generated by any of them.
        EXPECT_EQ(admin("select count(*) from orbek_fin.titulo_pagar where sequencial_titulo_pagar > 760100"), "0");
        // Extensions allowed: the same row passes.
        conexaoAdmin().exec("update orbek_fin.parametros set prorrogacao_vencimento_pagar = 1 where codigo_empresa = 1");
        grava();
        ultima();
    });
    ASSERT_EQ(vistos.size(), 4u);
    EXPECT_EQ(vistos[0], QString::fromUtf8("Não há Títulos de Destino para realizar a conversão!"));
    EXPECT_EQ(vistos[1], kMaior);
    EXPECT_EQ(vistos[2], QString::fromUtf8("É necessário que o Vencimento do Título de Destino esteja dentro do mês que foi "
                                           "realizada a conversão! "));
    EXPECT_EQ(vistos[3], kSucesso);
    // The first ten characters are enough here: number, value and species key, "M-1:100:1:".
    EXPECT_EQ(destinos(conversao).substr(0, 10), "M-1:100:1:");
}

// Makes the database fail halfway through a generation to show that it is one unit: the first
// title, complete by then, must be undone with the second, and the rows on the screen must be fit
// to be saved again.
TEST_F(DestinoTest, AFailureAtTheSecondTitlesCostRowsLeavesNothingAndTheNextRunGeneratesEachTitleOnce) {
    ui::ScriptedDialogs script;
    double conversao = 0;
    std::vector<double> chaves;
    std::string depoisDaFalha, itensNovos;
    QString falha;
    bool abertaAposFalha = false;
    nova([&] {
        conversao = d->Conversao();
        adiciona(QStringLiteral("760060"));
        linha("DP", "F-1", vence(5), 40);
        linha("DP", "F-2", vence(6), 30);
        linha("DP", "F-3", vence(7), 30);
        db::DataSet& t = d->cdsTempTituloDestino;
        // Each row has its title key before anything is saved, which lets the trigger be aimed at
        // one title. New rows go before the current one, so the order is F-3, F-2, F-1 and
        // `chaves[1]` is F-2.
        for (t.First(); !t.Eof(); t.Next()) chaves.push_back(t["SEQUENCIAL_TITULO_PAGAR"].asFloat());
        // The generation walks the table in order: its second row's cost rows fail.
        const std::string segunda = std::to_string(static_cast<long long>(chaves[1]));
        Conexao& a = conexaoAdmin();
        // Cost rows of other titles pass through untouched. The function is created with "or
        // replace" because only the trigger is dropped at the end, and a later run defines it
        // again.
        a.exec("create or replace function public.falha_custo_teste() returns trigger language plpgsql as $$ begin "
               "if new.sequencial_titulo_pagar = " + segunda + " then raise exception 'falha injetada'; end if; "
               "return new; end $$");
        a.exec("create trigger falha_custo_teste before insert on orbek_fin.custo_titulo_pagar "
               "for each row execute function public.falha_custo_teste()");
        // Drops the trigger once, either at the call before the second save or, if the callback is
        // left early, in the destructor. Without this the trigger would stay in the database and
        // reach other tests. The flag stops the destructor from dropping it a second time.
        struct Remove {
            bool feito = false;
            void operator()() {
                if (!std::exchange(feito, true)) conexaoAdmin().exec("drop trigger falha_custo_teste on orbek_fin.custo_titulo_pagar");
            }
            ~Remove() { (*this)(); }
        } remove;
        grava();
        falha = script.messages().empty() ? QString() : script.last().text;
        abertaAposFalha = d->isVisible();
        // Titles, destination items and cost rows in one string, so "0/0/0" shows that nothing of
        // the first run remained. The origin's item is left out by the test on the destination
        // key.
        depoisDaFalha = admin("select (select count(*) from orbek_fin.titulo_pagar where sequencial_titulo_pagar > 760100) || '/' || "
                              "(select count(*) from orbek_fin.item_conversao_pagar where sequencial_titulo_destino is not null "
                              "and sequencial_conversao = " + std::to_string(static_cast<long long>(conversao)) + ") || '/' || "
                              "(select count(*) from orbek_fin.custo_titulo_pagar where sequencial_titulo_pagar > 760100)");
        // The rows in memory must not keep item keys from the undone run, or they would look
        // generated already. Three rows with an empty key give ";;;".
        for (t.First(); !t.Eof(); t.Next()) itensNovos += t["SEQUENCIAL_ITEM_CONVERSAO"].asString() + ";";
        remove();
        // Leaves only the second run's messages for the comparison after the screen closes.
        script.clear();
        grava();
    });
    EXPECT_TRUE(falha.startsWith(QString::fromUtf8("Ocorreu um erro durante a conversão dos títulos.\r"))) << falha.toStdString();
    EXPECT_TRUE(falha.contains(QStringLiteral("falha injetada"))) << falha.toStdString();
    EXPECT_TRUE(abertaAposFalha);
    EXPECT_EQ(depoisDaFalha, "0/0/0");
    EXPECT_EQ(itensNovos, ";;;");
    // The second run: each title once, with its item and a split adding up to it.
    EXPECT_EQ(mensagensSemPergunta(script), QStringList{kSucesso});
    // For each title: one title, one item, and a cost split equal to its value with both sides
    // rounded to cents. For F-1 that is 13.33 + 13.33 + 13.34 = 40.
    for (double chave : chaves) {
        const std::string k = std::to_string(static_cast<long long>(chave));
        EXPECT_EQ(admin("select count(*) || '/' || (select count(*) from orbek_fin.item_conversao_pagar "
                        "where sequencial_titulo_destino = " + k + ") || '/' || "
                        "(select round(sum(valor)::numeric, 2) = round(max(t.valor)::numeric, 2) from orbek_fin.custo_titulo_pagar "
                        "where sequencial_titulo_pagar = " + k + ") from orbek_fin.titulo_pagar t where t.sequencial_titulo_pagar = " + k),
                  "1/1/true")
            << k;
    }
}

TEST_F(DestinoTest, DeletingAGeneratedRowTakesItsTitleAndCostRowsAPaidOneIsRefused) {
    ui::ScriptedDialogs script;
    double conversao = 0;
    nova([&] {
        conversao = d->Conversao();
        adiciona(QStringLiteral("760060"));
        linha("DP", "X-1", vence(5), 60);
        linha("DP", "X-2", vence(6), 40);
        grava();
    });
    ASSERT_EQ(mensagensSemPergunta(script), QStringList{kSucesso});
    const std::string pago = admin("select sequencial_titulo_pagar from orbek_fin.titulo_pagar where numero_titulo = 'X-1' "
                                   "and sequencial_titulo_pagar > 760100");
    const std::string livre = admin("select sequencial_titulo_pagar from orbek_fin.titulo_pagar where numero_titulo = 'X-2' "
                                    "and sequencial_titulo_pagar > 760100");
    // A payment of 10 against a title of 60 is enough: the title need not be paid in full for its
    // removal to be refused.
    conexaoAdmin().exec("insert into orbek_fin.pagamento_titulo (sequencial_pagamento_titulo, sequencial_titulo_pagar, data, "
                        "valor_liquido) values (760090, " + pago + ", localtimestamp(0), 10)");
    // Counts the title, its item and its cost rows, so "1/1/3" is a whole generated title with
    // three cost groups and "0/0/0" one that is entirely gone.
    auto estado = [](const std::string& titulo) {
        return admin("select (select count(*) from orbek_fin.titulo_pagar where sequencial_titulo_pagar = " + titulo + ") || '/' || "
                     "(select count(*) from orbek_fin.item_conversao_pagar where sequencial_titulo_destino = " + titulo + ") || '/' || "
                     "(select count(*) from orbek_fin.custo_titulo_pagar where sequencial_titulo_pagar = " + titulo + ")");
    };
    ASSERT_EQ(estado(pago), "1/1/3");
    script.clear();
    script.onMessage = [](const ui::Message& m) {
        if (m.text.startsWith(QStringLiteral("Deseja excluir"))) return ui::mrYes;
        return m.text.startsWith(QStringLiteral("Dados alterados")) ? ui::mrNo : ui::mrNone;
    };
    ASSERT_TRUE(lista->Q_Conversao.Locate("SEQUENCIAL_CONVERSAO", {db::Value(conversao)}));
    QString recusa;
    int linhasDepois = -1;
    later([&] {
        db::DataSet& t = d->cdsTempTituloDestino;
        ASSERT_TRUE(t.Locate("NUMERO_TITULO", db::Value("X-1")));
        // This refusal comes up in the library's error dialog and not among the scripted messages,
        // so it has to be caught by `erroMostrado`, which also closes the dialog.
        recusa = erroMostrado([this] { ui::guarded(d->b_exclui, [this] { d->b_exclui->Click(); }); });
        ASSERT_TRUE(t.Locate("NUMERO_TITULO", db::Value("X-2")));
        ui::guarded(d->b_exclui, [this] { d->b_exclui->Click(); });
        // Only X-1 is left: the refused deletion kept its row on the screen too, not just in the
        // database.
        linhasDepois = t.RecordCount();
        // The 40,00 taken away is generated again under another title.
        linha("DP", "X-3", vence(6), 40);
        grava();
    });
    lista->B_Altera->Click();
    EXPECT_TRUE(recusa.contains(QString::fromUtf8("já foi pago ou baixado"))) << recusa.toStdString();
    EXPECT_EQ(estado(pago), "1/1/3");
    EXPECT_EQ(estado(livre), "0/0/0");
    EXPECT_EQ(linhasDepois, 1);
    // The confirmations of the two deletions are in the list as well, so only the last text is
    // compared.
    EXPECT_EQ(script.texts().last(), kSucesso);
    EXPECT_EQ(destinos(conversao), "X-1:60:1:OA:true;X-3:40:1:OA:true");
}

// Deleting a generated row takes effect at once, which can leave a conversion with less in
// destinations than in origins. The test shows that the screen cannot be left in that state and
// how the user gets out of it.
TEST_F(DestinoTest, ClosingBelowTheOriginTotalKeepsTheScreenOpenWithTheRowInEdit) {
    ui::ScriptedDialogs script;
    double conversao = 0;
    nova([&] {
        conversao = d->Conversao();
        adiciona(QStringLiteral("760060"));
        linha("DP", "B-1", vence(5), 60);
        linha("DP", "B-2", vence(5), 40);
        grava();
    });
    ASSERT_EQ(mensagensSemPergunta(script), QStringList{kSucesso});
    script.clear();
    script.onMessage = [](const ui::Message& m) {
        return m.text.startsWith(QStringLiteral("Deseja excluir")) ? ui::mrYes : ui::mrNone;
    };
    ASSERT_TRUE(lista->Q_Conversao.Locate("SEQUENCIAL_CONVERSAO", {db::Value(conversao)}));
    bool aberta = false;
    // Starts at a state that is not expected, as `aberta` does, so the checks fail if the inner
    // callback does not run.
    db::DataSetState estadoLinha = db::DataSetState::Inactive;
    QStringList textos;
    later([&] {
        // 40,00 taken away: the destinations (60,00) fall below the origins (100,00).
        ASSERT_TRUE(d->cdsTempTituloDestino.Locate("NUMERO_TITULO", db::Value("B-2")));
        ui::guarded(d->b_exclui, [this] { d->b_exclui->Click(); });
        d->Close();
        // Once the close has run.
        later([&] {
            aberta = d->isVisible();
            estadoLinha = d->cdsTempTituloDestino.State();
            textos = script.texts();
            // Leaving as the screen allows: the missing 40,00 added and generated.
            d->cdsTempTituloDestino.Cancel();
            linha("DP", "B-3", vence(5), 40);
            grava();
        });
    });
    lista->B_Altera->Click();
    EXPECT_TRUE(textos.contains(kMenor)) << textos.join('|').toStdString();
    EXPECT_TRUE(aberta);
    EXPECT_EQ(estadoLinha, db::DataSetState::Edit);
    EXPECT_EQ(script.texts().last(), kSucesso);
    EXPECT_EQ(destinos(conversao), "B-1:60:1:OA:true;B-3:40:1:OA:true");
}

TEST_F(DestinoTest, DuplicateNumbersMatchOnCompanySpeciesIssueDateAndSupplier) {
    const std::string dia = diaDemo();
    // The existing title that the cases are compared with. Its values are also those the screen
    // gives a "DP" row of this conversion: company 1, species 1, supplier 3971 and the conversion
    // day as issue date.
    conexaoAdmin().exec("insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, "
                        "numero_titulo, origem, data_emissao, data_vencimento, valor, sequencial_especie_titulo) values "
                        "(760080, 1, 3971, 'DUP-1', 'O', '" + dia + "', '" + dia + "', 10, 1)");
    const struct {
        const char* caso;
        const char* numero;
        double empresa, especie, fornecedor;
        int dias;
        bool existe;
    } casos[] = {{"all four agree", "DUP-1", 1, 1, 3971, 0, true},       {"another number", "DUP-2", 1, 1, 3971, 0, false},
                 {"another company", "DUP-1", 2, 1, 3971, 0, false},    {"another species", "DUP-1", 1, 2, 3971, 0, false},
                 {"another issue date", "DUP-1", 1, 1, 3971, 1, false}, {"another supplier", "DUP-1", 1, 1, 3972, 0, false}};
    // Each case after the first changes a single value, so a match would point to the value that
    // is being ignored. `dias` moves the issue date by that many days.
    for (const auto& c : casos)
        EXPECT_EQ(ExisteTituloPagarNumero(db::Value(c.numero), db::Value(c.empresa), db::Value(c.especie),
                                          dataIso(isoMaisDias(dia, c.dias)), db::Value(c.fornecedor)),
                  c.existe)
            << c.caso;

    // On the screen, leaving the number column with a duplicate keeps the cell there.
    ui::ScriptedDialogs script;
    script.onMessage = [](const ui::Message& m) { return m.text.startsWith(QStringLiteral("Dados alterados")) ? ui::mrNo : ui::mrNone; };
    int coluna = -1;
    nova([&] {
        adiciona(QStringLiteral("760060"));
        d->b_adiciona->Click();
        db::DataSet& t = d->cdsTempTituloDestino;
        t["ESPECIE"].setAsString("DP");
        t["NUMERO_TITULO"].setAsString("DUP-1");
        d->DBGrid2->setSelectedIndex(5);
        // Column 5 holds the number, and trying to leave it for column 6 is what runs the check.
        // The position is read back afterwards because the move may be undone.
        d->DBGrid2->setSelectedIndex(6);
        coluna = d->DBGrid2->SelectedIndex();
        // Drops the unfinished row, so that it is not left in insert when the screen closes.
        t.Cancel();
    });
    EXPECT_EQ(coluna, 5);
    EXPECT_TRUE(script.texts().contains(QString::fromUtf8("Já existe um Título Pagar com o Número informado!")));
}

TEST_F(DestinoTest, GeneratedRowsTakeNoTypingTabAndEnterMoveOneCellAndF3LooksUpOnlyInAgri) {
    ui::ScriptedDialogs script;
    script.onMessage = [](const ui::Message& m) { return m.text.startsWith(QStringLiteral("Dados alterados")) ? ui::mrNo : ui::mrNone; };
    // The demo's generated conversion 8971: its destination 8978 is a generated row.
    ASSERT_TRUE(lista->Q_Conversao.Locate("SEQUENCIAL_CONVERSAO", {db::Value(8971.0)}));
    std::string numero;
    // Starts as true, the opposite of what is expected, so the check cannot pass without the
    // callback having run.
    bool editavel = true;
    db::DataSetState estado = db::DataSetState::Inactive;
    later([&] {
        QApplication::setActiveWindow(d);
        d->setActiveControl(d->DBGrid2);
        d->DBGrid2->setSelectedIndex(5);
        // The typed characters must neither change the number nor put the row in edit, hence the
        // look at both the value and the state.
        QTest::keyClicks(d->DBGrid2, "99");
        numero = d->cdsTempTituloDestino["NUMERO_TITULO"].asString();
        estado = d->cdsTempTituloDestino.State();
        editavel = d->DBGrid2->canEdit(0, 5);
        d->Close();
    });
    lista->B_Altera->Click();
    EXPECT_EQ(numero, "CV-8978");
    EXPECT_EQ(estado, db::DataSetState::Browse);
    EXPECT_FALSE(editavel);

    // Tab and Enter move one cell; past the last column (or a row not in edit) to the next row.
    for (const char* ramo : {"FRIGORIFICO", "AGRI"}) {
        conexaoAdmin().exec(std::string("update orbek_fis.empresa set ramo_atividade = '") + ramo + "' where codigo_empresa = 1");
        std::vector<std::pair<int, int>> posicoes;
        db::Value indice;
        bool rotulo = false;
        nova([&] {
            adiciona(QStringLiteral("760060"));
            linha("DP", "K-1", vence(5), 50);
            d->b_adiciona->Click();  // a second row, before the first, in insert
            QApplication::setActiveWindow(d);
            d->setActiveControl(d->DBGrid2);
            db::DataSet& t = d->cdsTempTituloDestino;
            // Keys go where the user's would: to the focused control.
            auto tecla = [this](Qt::Key k) {
                QWidget* foco = QApplication::focusWidget();
                ASSERT_NE(foco, nullptr);
                QTest::keyClick(foco, k);
            };
            // From column 4 the three keys lead to 5, 6 and 7, all in row 1. Enter is put between
            // the two tabs to show that it moves the same way.
            d->DBGrid2->setSelectedIndex(4);
            for (Qt::Key k : {Qt::Key_Tab, Qt::Key_Return, Qt::Key_Tab}) {
                tecla(k);
                posicoes.emplace_back(t.RecNo(), d->DBGrid2->SelectedIndex());
            }
            d->DBGrid2->setSelectedIndex(7);
            // Column 7 is the last, so this goes to column 0 of row 2, which is K-1.
            tecla(Qt::Key_Tab);
            posicoes.emplace_back(t.RecNo(), d->DBGrid2->SelectedIndex());
            // F3 in the index column of a row in edit: a lookup only in an "AGRI" company.
            t.First();
            t.Edit();
            d->DBGrid2->setSelectedIndex(3);
            // Queued before F3 is pressed, because it has to act while the lookup is open. In a
            // company where no lookup opens it finds no visible window and returns, which leaves
            // the index alone.
            later([] {
                TF_PesquisaGlobal* p = F_PesquisaGlobal;
                if (!p || !p->isVisible()) return;
                ASSERT_TRUE(p->Query.Locate("Código", db::Value(2.0)));
                p->B_OK->Click();
            });
            tecla(Qt::Key_F3);
            indice = t["CODIGO_INDICE"].value();
            // Asks for visibility relative to the screen, so the answer depends on the label and
            // the parents between them, not on whether the window itself is showing.
            rotulo = d->Label9->isVisibleTo(d);
            t.Cancel();
        });
        const bool agri = std::string(ramo) == "AGRI";
        EXPECT_EQ(posicoes, (std::vector<std::pair<int, int>>{{1, 5}, {1, 6}, {1, 7}, {2, 0}})) << ramo;
        // 1 is the default index of a new row, and 2 is the one picked in the lookup.
        EXPECT_EQ(indice.toDouble(), agri ? 2 : 1) << ramo;
        EXPECT_EQ(rotulo, agri) << ramo;
    }
}

} // namespace
} // namespace orbek::test
