// The weighing rules without a screen: net weight and Funrural of a price row, the dead-animal
// checks, and on the database the carcass weight of a class (in weighing order), the
// reclassification (classes by weight, one transaction, the replication mode) and the closing of a
// batch's weighing.
#include "pesagem_fixture.h"

#include "purchasing/pesagem_lote_regras.h"
#include "platform/db/value.h"

using namespace orbek;
using namespace orbek::test;
using namespace orbek::test::pesagem;

namespace {

// Runs the query through texto and takes the number its text begins with, so counts, flags and
// modes are compared as numbers and not as strings.
double numeroPesagem(const std::string& sql) { return orbek::db::leadingNumber(texto(sql)).value(); }

// Builds a carcass in the form ReclassificaPesagens receives. The weight is passed in and need not
// match the stored halves, which lets a test reach a bound without another weighing. The second
// half stays null unless given, and the class is left for the rule to find.
CarcacaReclassificada carcacaRegra(double id, double especie, double peso, double tipA, double qualA,
                                   const db::Value& tipB = {}, const db::Value& qualB = {}) {
    CarcacaReclassificada c;
    c.idCarcacaPesagem = id;
    c.especie = db::Value(especie);
    c.tipificacaoA = db::Value(tipA);
    c.qualidadeA = db::Value(qualA);
    c.tipificacaoB = tipB;
    c.qualidadeB = qualB;
    c.pesoTotal = peso;
    c.codigoEmpresa = 9;
    // std::to_string of a double would write 1.000000, hence the cast: species 1 becomes "1-Boi",
    // the form quoted by the refusal message. The suffix is the same for species 2.
    c.descricaoEspecie = std::to_string(static_cast<int>(especie)) + "-Boi";
    return c;
}

}  // namespace

TEST(PesagemRegras, NetWeightOfLiveAndCarcassRows) {
    struct Caso {
        const char* nome;
        PesoLiquidoLinha linha;
        double esperado;
    };
    // In order a row holds the carcass flag, the gross weight, the applied discount in percent,
    // the typification's discount in percent, the weight of the carcasses and the kilos taken off.
    // The percentage comes off first, then the kilos: 500 less 2 % is 490, less 10 kg is 480; 520
    // less 10 % is 468, less 8 kg is 460. Without weighings 0 - 10 gives -10; the result is not
    // held at zero.
    const Caso casos[] = {
        {"live: the applied discount wins", {false, 500, 2, 5, 0, 0}, 490},
        {"live: without it the typification's", {false, 500, 0, 5, 0, 0}, 475},
        {"live: applied, less 10 kg", {false, 500, 2, 5, 0, 10}, 480},
        {"live: typification, less 10 kg", {false, 500, 0, 5, 0, 10}, 465},
        {"live: no discount at all", {false, 500, 0, 0, 0, 0}, 500},
        {"carcass: no weighings", {true, 500, 0, 5, 0, 10}, -10},
        {"carcass: the typification does not count", {true, 500, 0, 5, 520, 0}, 520},
        {"carcass: the applied discount", {true, 500, 10, 5, 520, 8}, 460},
    };
    for (const Caso& c : casos) EXPECT_DOUBLE_EQ(PesoLiquidoPesagem(c.linha), c.esperado) << c.nome;
}

TEST(PesagemRegras, FunruralOfARowIsRoundedToTheCent) {
    struct Caso {
        const char* nome;
        bool digita, livre;
        double total, aliquotaOrdem, esperado;
    };
    // 2.3 % of 9000.33 is 207.00759, stored as 207.01. In the last two cases either flag by itself
    // is enough to leave the row's own 12.34 in place, although a total and a rate are at hand.
    const Caso casos[] = {
        {"no rate for the rancher: the default 2.3 %", true, false, 9000, 0, 207.00},
        {"the order's rate", true, false, 9000, 1.5, 135.00},
        {"to the cent", true, false, 9000.33, 0, 207.01},
        {"not typed on the order: its own value", false, false, 9000, 0, 12.34},
        {"order free of Funrural: its own value", true, true, 9000, 0, 12.34},
    };
    // The rate is chosen first: 0 on the order means no rate of its own and gives way to the 2.3.
    // FunruralPreco then either calculates with it or returns the 12.34.
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(FunruralPreco(c.digita, c.livre, c.total, AliquotaFunruralLinha(c.aliquotaOrdem, 2.3), 12.34),
                         c.esperado)
            << c.nome;
}

// A refusal comes back as text, acceptance as nullopt. Several cases break later rules as well,
// which pins the order: with counts of 7, 7 and 99 a missing typification is still the answer, and
// with 3, 2 and 99 the sequestration count is reported before the transport count and the excess
// weighed.
TEST(PesagemRegras, DeadCountsAreCheckedInOrder) {
    // The facts the cases are measured against: 2 carcasses weighed as dead in transport, 1 in
    // sequestration, 50 head received.
    ContagemMortos base;
    base.tipificacaoMortos = db::Value(9902.0);
    base.tipificacaoSequestro = db::Value(9903.0);
    base.pesagensViagem = 2;
    base.pesagensSequestro = 1;
    base.recebida = 50;
    struct Caso {
        const char* nome;
        db::Value viagemTip, sequestroTip;
        double viagem, sequestro, pesadas;
        std::optional<std::string> recusa;
    };
    const std::string pesadas51 =
        "\"Operação não permitida! Quantidade de animais Pesadas(51) ultrapassou a quantidade Recebida(50)!";
    // The three numbers are the typed transport count, the typed sequestration count and the head
    // weighed. 50 weighed of 50 received passes and 51 does not, so the limit is inclusive. A
    // typification of 0 is treated like a null one.
    const Caso casos[] = {
        {"accepted", base.tipificacaoMortos, base.tipificacaoSequestro, 2, 1, 50, std::nullopt},
        {"transport typification unset, before the counts", {}, base.tipificacaoSequestro, 7, 7, 99,
         msg_pesagem::SemTipificacaoMortos},
        {"transport typification 0", db::Value(0.0), base.tipificacaoSequestro, 2, 1, 50,
         msg_pesagem::SemTipificacaoMortos},
        {"sequestration typification unset", base.tipificacaoMortos, {}, 7, 7, 99, msg_pesagem::SemTipificacaoSequestro},
        {"sequestration count", base.tipificacaoMortos, base.tipificacaoSequestro, 3, 2, 99,
         msg_pesagem::SequestroNaoConfere},
        {"transport count: 2 only", base.tipificacaoMortos, base.tipificacaoSequestro, 1, 1, 50,
         msg_pesagem::ViagemNaoConfere},
        {"weighed above received", base.tipificacaoMortos, base.tipificacaoSequestro, 2, 1, 51, pesadas51},
    };
    for (const Caso& c : casos) {
        // A fresh copy per case, so typifications replaced for one do not reach the next.
        ContagemMortos m = base;
        m.tipificacaoMortos = c.viagemTip;
        m.tipificacaoSequestro = c.sequestroTip;
        EXPECT_EQ(RecusaMortos(m, c.viagem, c.sequestro, c.pesadas), c.recusa) << c.nome;
    }
    // A backward search from position 0 can match at the start alone, so this checks how the text
    // opens, double quote included.
    EXPECT_EQ(std::string(msg_pesagem::SequestroNaoConfere).rfind("\"Atenção!", 0), 0u);
}

TEST_F(PesagemTest, TheCarcassWeightOfAClassTakesTheFirstWeighingsByKey) {
    insereOrdem(9001, "RE", lotes::hojeLotes(), kLinha, "peso_morto = 1");
    lotes::loteLotes(9001, 9001);
    // Inserted out of key order; one of another quality, one of another batch.
    carcaca(9105, 9001, 1, 100, 100, 9932, 9904);
    carcaca(9101, 9001, 1, 110, 110, 9932, 9904);
    carcaca(9103, 9001, 1, 120, 120, 9932, 9904);
    // Quality 2 keeps this one out although its key comes second; its 1000 kg would show at once
    // in a sum.
    carcaca(9102, 9001, 1, 500, 500, 9932, 9904, 2);
    const ClassePesagem classe{db::Value(9932.0), db::Value(9904.0), db::Value(1.0), db::Value(1.0)};
    // 220 + 240 kg. In order of insertion it would be 9105 and 9101, 420 kg.
    EXPECT_DOUBLE_EQ(PesoCarcacasClasse(9001, classe, 2), 460);   // 9101 and 9103
    // A fraction of a head brings in no further weighing.
    EXPECT_DOUBLE_EQ(PesoCarcacasClasse(9001, classe, 2.5), 460);
    // More head than weighings: the three that match are added, 220 + 240 + 200, and nothing is
    // extrapolated.
    EXPECT_DOUBLE_EQ(PesoCarcacasClasse(9001, classe, 10), 660);
    EXPECT_DOUBLE_EQ(PesoCarcacasClasse(9001, classe, 0), 0);
    EXPECT_DOUBLE_EQ(PesoCarcacasClasse(9001, {db::Value(9931.0), db::Value(9904.0), db::Value(1.0), db::Value(1.0)}, 5),
                     0);
    // A null class matches no weighing and weighs 0.
    EXPECT_DOUBLE_EQ(PesoCarcacasClasse(9001, {{}, db::Value(9904.0), db::Value(1.0), db::Value(1.0)}, 5), 0);
}

TEST_F(PesagemTest, ReclassificationPicksTheClassByWeightAndKeepsHiddenHalves) {
    insereOrdem(9001, "RE", lotes::hojeLotes(), kLinha, "peso_morto = 1");
    lotes::loteLotes(9001, 9001);
    // Sequences 1 to 4 give each carcass a slaughter record. Class 0 is stored as null by the
    // helper, so a class read below was put there by the reclassification.
    for (double id : {9101.0, 9102.0, 9103.0, 9104.0}) carcaca(id, 9001, 1, 100, 100, 0, 9904, 1, id - 9100);
    dataBase().execute("update orbek_pec.carcaca_pesagem set id_tipificacao_gado_b = 9904, id_qualidade_carcaca_b = 3");
    dataBase().execute("update orbek_pec.registro_abate set id_tipificacao_b = 9904, id_qualidade_b = 3");
    // The stored halves add up to 200 kg in all four, so the classes found come from the weights
    // given here. 9102 also shows that inactive classes are passed over: 9934 covers 0–999 and
    // starts lower than 9932, so it would win at 999 kg.
    const std::vector<CarcacaReclassificada> carcacas = {
        carcacaRegra(9101, 1, 240, 9902, 2),    // both 0–240 and 240–999: the lowest start
        carcacaRegra(9102, 1, 999, 9903, 2),    // upper bound; 9932 before 9933 (same start)
        carcacaRegra(9103, 1, 0, 9904, 1),      // lower bound
        carcacaRegra(9104, 2, 300, 9904, 2),    // species changed: the cows' class
    };
    // With false the second halves count as hidden: the null values they have here must not
    // overwrite the stored 9904 and 3.
    ReclassificaPesagens(dataBase(), carcacas, false);
    EXPECT_FALSE(dataBase().InTransaction());
    EXPECT_EQ(texto("select string_agg(id_carcaca_pesagem || ':' || id_classificacao_pesagem || ':' || id_especie_gado "
                    "|| ':' || id_tipificacao_gado || ':' || id_qualidade_carcaca || ':' || modificado || ':' || "
                    "id_tipificacao_gado_b || ':' || id_qualidade_carcaca_b, ' ' order by id_carcaca_pesagem) "
                    "from orbek_pec.carcaca_pesagem where id_lote_abate = 9001"),
              "9101:9931:1:9902:2:1:9904:3 9102:9932:1:9903:2:1:9904:3 9103:9931:1:9904:1:1:9904:3 "
              "9104:9941:2:9904:2:1:9904:3");
    // The slaughter record follows the weighing: 9104 changes to species 2 in both tables.
    EXPECT_EQ(texto("select string_agg(id_carcaca_pesagem || ':' || id_especie || ':' || id_tipificacao || ':' || "
                    "id_qualidade || ':' || id_tipificacao_b || ':' || id_qualidade_b, ' ' order by id_carcaca_pesagem) "
                    "from orbek_pec.registro_abate where id_lote_abate = 9001"),
              "9101:1:9902:2:9904:3 9102:1:9903:2:9904:3 9103:1:9904:1:9904:3 9104:2:9904:2:9904:3");
    EXPECT_EQ(numeroPesagem("select pkg_rpl.replication_mode()"), 0);

    // Shown halves take what the grid holds, empty ones too.
    ReclassificaPesagens(dataBase(), {carcacaRegra(9101, 1, 240, 9902, 2, db::Value(9903.0), {})}, true);
    // In PostgreSQL joining text with null gives null, so the coalesce is what makes an emptied
    // quality readable, as a dash.
    EXPECT_EQ(texto("select id_tipificacao_gado_b || ':' || coalesce(id_qualidade_carcaca_b::text, '-') "
                    "from orbek_pec.carcaca_pesagem where id_carcaca_pesagem = 9101"),
              "9903:-");
    EXPECT_EQ(texto("select id_tipificacao_b || ':' || coalesce(id_qualidade_b::text, '-') "
                    "from orbek_pec.registro_abate where id_carcaca_pesagem = 9101"),
              "9903:-");
}

TEST_F(PesagemTest, ACarcassWithoutClassStopsTheConfirmationAndNothingIsWritten) {
    insereOrdem(9001, "RE", lotes::hojeLotes(), kLinha, "peso_morto = 1");
    lotes::loteLotes(9001, 9001);
    for (double id : {9101.0, 9102.0, 9103.0}) carcaca(id, 9001, 1, 100, 100, 9931, 9904, 1, id - 9100);
    // The carcass without a class stands in the middle: 1500 kg is above the highest bound, 999.
    // 9101 before it does find a class, so it shows whether earlier work survives the refusal.
    const std::vector<CarcacaReclassificada> carcacas = {
        carcacaRegra(9101, 1, 200, 9902, 2), carcacaRegra(9102, 1, 1500, 9902, 2), carcacaRegra(9103, 1, 200, 9902, 2)};
    try {
        ReclassificaPesagens(dataBase(), carcacas, false);
        FAIL() << "no refusal";
    } catch (const RecusaPesagem& e) {
        EXPECT_EQ(std::string(e.what()), "Atenção! Classificação Pesagem não localizada! Espécie: 1-Boi Peso: 1500 Empresa: 9");
    }
    EXPECT_FALSE(dataBase().InTransaction());
    // The carcasses were stored with modificado 0 and typification 9904, so a row counted here
    // would be one the refused call had changed.
    EXPECT_EQ(numeroPesagem("select count(*) from orbek_pec.carcaca_pesagem where id_lote_abate = 9001 "
                            "and (modificado = 1 or id_tipificacao_gado <> 9904)"),
              0);
    // An inactive class does not count either.
    dataBase().execute("update orbek_pec.classificacao_pesagem set ativo = 0 where id_classificacao_pesagem = 9931");
    // 100 kg fits 9931 and 9934, both inactive by now, while 9932 and 9933 start at 240.
    EXPECT_THROW(ReclassificaPesagens(dataBase(), {carcacaRegra(9101, 1, 100, 9902, 2)}, false), RecusaPesagem);
    // The classes are inserted once per process and limpaPesagem does not touch them, so the test
    // has to put this one back itself.
    dataBase().execute("update orbek_pec.classificacao_pesagem set ativo = 1 where id_classificacao_pesagem = 9931");
}

TEST_F(PesagemTest, TheReplicationModeBracketsTheUpdatesAndIsOffAfterAFailure) {
    insereOrdem(9001, "RE", lotes::hojeLotes(), kLinha, "peso_morto = 1");
    lotes::loteLotes(9001, 9001);
    // Sequence 1 creates the slaughter record; without it the row trigger below would have nothing
    // to fire on.
    carcaca(9101, 9001, 1, 100, 100, 9931, 9904, 1, 1);
    // The slaughter record's update fails, telling the mode it ran in.
    dataBase().execute("create or replace function public.falha_registro_teste() returns trigger language plpgsql as $$ "
                       "begin raise exception 'modo %', pkg_rpl.replication_mode(); end $$");
    dataBase().execute("create trigger registro_abate_falha before update on orbek_pec.registro_abate "
                       "for each row execute function public.falha_registro_teste()");
    std::string erro;
    try {
        ReclassificaPesagens(dataBase(), {carcacaRegra(9101, 1, 200, 9902, 2)}, false);
    } catch (const std::exception& e) {
        erro = e.what();
    }
    // PostgreSQL refuses to drop a function a trigger still uses, so the trigger goes first. Left
    // in place, the pair would break updates of slaughter records in later tests.
    dataBase().execute("drop trigger registro_abate_falha on orbek_pec.registro_abate");
    dataBase().execute("drop function public.falha_registro_teste()");
    // The mode was 1 while the slaughter record was being updated. The text is searched, not
    // compared, since the error may carry more than the trigger's words.
    EXPECT_NE(erro.find("modo 1"), std::string::npos) << erro;
    EXPECT_FALSE(dataBase().InTransaction());
    EXPECT_EQ(numeroPesagem("select pkg_rpl.replication_mode()"), 0);
    // The weighing's update of the same confirmation was rolled back with it.
    EXPECT_EQ(numeroPesagem("select modificado from orbek_pec.carcaca_pesagem where id_carcaca_pesagem = 9101"), 0);
}

TEST_F(PesagemTest, ClosingTheWeighingStampsTheBatchOnce) {
    insereOrdem(9001, "RE", lotes::hojeLotes(), kLinha, "peso_morto = 1");
    lotes::loteLotes(9001, 9001);
    EXPECT_FALSE(LeSituacaoEncerramento(9001).encerrado);
    EXPECT_EQ(LeSituacaoEncerramento(9001).codigoEmpresa, 9);
    EncerraPesagemLote(dataBase(), 9001, 9);
    EXPECT_TRUE(LeSituacaoEncerramento(9001).encerrado);
    // The stamp is the session's database user in capitals; the comparison is a boolean, which
    // PostgreSQL gives as t.
    EXPECT_EQ(texto("select usuario_encerramento = upper(session_user) from orbek_pec.lote_abate where id_lote_abate = 9001"),
              "t");
    // Closing a closed batch is an error, not a repeat without effect.
    EXPECT_THROW(EncerraPesagemLote(dataBase(), 9001, 9), db::DatabaseError);
    EXPECT_THROW(EncerraPesagemLote(dataBase(), 9001, 1), db::DatabaseError);  // not a batch of company 1
    EXPECT_FALSE(dataBase().InTransaction());
}
