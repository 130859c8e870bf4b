// The notes of a settlement: the model rules, the access key, the species total, the checks before
// a note is saved (in order, with the rancher's taxpayer number in the key), the deletion of a note
// with its payable titles (paid titles refuse, advance titles are only unlinked, all or nothing),
// the FUNDESA condition and the TFSA discount in its own transaction.
#include "faturamento_fixture.h"

#include "platform/db/errors.h"
#include "settlement/notas_acerto_regras.h"

using namespace orbek;
using namespace orbek::test::faturamento;

namespace {

// A valid key of the taxpayer 12345678000195 (state 51, December 2026, model 55, series 1, number 1234).
const std::string kChaveValida = "51261212345678000195550010000012341123456789";
// Same state, month, series and number as the valid key, with the check digit fitting its own
// content (8 here, 9 there). The form checks accept it, so a refusal can come only from the
// taxpayer number.
const std::string kChaveOutroCnpj = "51261200000000000191550010000012341123456788";

// Order 7601 with settlement 7611 (gross 1000) on property 7651 (CNPJ 12345678000195, state 51)
// and the producer note 7601.
void dadosNotas() {
    // Runs once per process; these rows are shared by the tests and are not removed by limpaNotas,
    // which clears only notes, titles and payment lines.
    static const bool feito = [] {
        db::Database& a = admin();
        ordemFat(7601, "RE", 0, true, false);  // not released: kept out of the lists of company 7
        // The state may already exist with another code, so the conflict updates it. Property,
        // postal code, city and state form a chain that leads to 51, the code the access keys
        // begin with.
        a.execute("insert into orbek_mat.estado (uf, nome, codigo_orgao_sefaz) values ('MT', 'Mato Grosso', 51)"
                  " on conflict (uf) do update set codigo_orgao_sefaz = 51");
        a.execute("insert into orbek_fin.cidade (codigo_cidade, nome, uf) values (7601, 'Cuiabá', 'MT')");
        a.execute("insert into orbek_fin.cep (cep, codigo_cidade) values ('78000-760', 7601)");
        // The taxpayer number is stored with punctuation while the key has bare digits; the two
        // can agree only if the comparison drops the punctuation.
        a.execute("insert into orbek_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, cep,"
                  " cnpj_propriedade) values (7651, 7001, 'Fazenda Notas', '78000-760', '12.345.678/0001-95')");
        a.execute("insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado, situacao_acerto, encerrado,"
                  " id_propriedade_rural, valor_bruto, valor_funrural) values (7611, 7601, 'C', 0, 7651, 1000, 0)");
        // 761 is a complement category and 762 is not; both are active, so a refusal of 762 can
        // only be about the complement flag.
        a.execute("insert into orbek_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, visibilidade,"
                  " nota_complemento, ativa) values (761, 'Complemento', 'F', 1, 1), (762, 'Compra', 'F', 0, 1)");
        return true;
    }();
    (void)feito;
}

// A note of settlement 7611 with its entry note (same key) and electronic note in situation Sit.
void notaAcerto(double id, const std::string& tipo, double valor, const std::string& sit) {
    // One id for the electronic note, the entry note and the settlement's note, inserted in the
    // order in which each refers to the one before. The situation sits on the electronic note, so
    // a test that cancels a note changes it there.
    db::Database& a = admin();
    a.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao) values ($1, $2)", {id, sit});
    a.execute("insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, id_nota_fiscal)"
              " values ($1, 7, $1)", {id});
    a.execute("insert into orbek_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto, tipo_nota, valor,"
              " sequencial_nota_entrada) values ($1, 7611, $2, $3, $1)", {id, tipo, valor});
}

void limpaNotas() {
    db::Database& a = admin();
    // Titles are searched by their own number as well as by the note: an advance title that was
    // unlinked has no note any more and would otherwise survive into the next test.
    a.execute("delete from orbek_fin.titulo_pagar where sequencial_nota_entrada between 7600 and 7699"
              " or sequencial_titulo_pagar between 7600 and 7699");
    a.execute("delete from orbek_pec.acerto_forma_pagamento where id_acerto = 7611");
    a.execute("delete from orbek_pec.acerto_nota_fiscal where id_acerto = 7611");
    a.execute("delete from orbek_mat.nota_entrada where sequencial_nota_entrada between 7600 and 7699");
    a.execute("delete from orbek_nfe.nota_fiscal where id_nota_fiscal between 7600 and 7699");
}

NotaAcerto notaBase(const std::string& tipo) {
    // Passes the checks as it stands once the settlement has a producer note. Number and series
    // match the valid key, so a test that turns it into an electronic note only has to set species
    // and key.
    NotaAcerto n;
    n.IdAcertoNotaFiscal = 7699;
    n.IdAcerto = 7611;
    n.TipoNota = tipo;
    n.IdNotaFiscalProdutor = db::Value(7601.0);
    n.NumeroNota = 1234;
    n.Serie = "1";
    n.Especie = "NFP";
    n.Valor = 100;
    n.CategoriaComplemento = db::Value(761.0);
    return n;
}

// Takes the note by value, so what the check normalises doesn't reach the caller. An accepted note
// gives an empty text; an exception other than Refusal passes through and fails the test.
std::string recusa(NotaAcerto n) {
    try {
        // The gross value is 1000, and the December 2026 date agrees with the month in the keys.
        VerificaNotaAntesGravar(n, 1000, kEmpresaFat, db::DateTime::fromDate(2026, 12, 10));
    } catch (const Refusal& r) {
        return r.what();
    }
    return {};
}

} // namespace

struct NotasTest : FaturamentoTest {
    void SetUp() override {
        // The shared rows are made before the cleaning. Cleaning at the start rather than at the
        // end means a test that broke off can't disturb the next one.
        FaturamentoTest::SetUp();
        dadosNotas();
        limpaNotas();
    }
};

TEST(NotasAcertoRegras, TheModelSetsSpeciesAndKey) {
    struct Caso {
        int Modelo;
        bool Terceiro;
        const char* Especie;
        bool Visivel;
        std::optional<std::string> Chave;
    };
    // A missing key and an empty one mean different things here: nullopt leaves the typed key
    // alone, an empty string clears it. For model 5 the third-party flag chooses between taking
    // over the producer note's key and leaving the field.
    const Caso casos[] = {
        {5, true, "NFe", true, kChaveValida},  // the producer note's key
        {5, false, "NFe", true, std::nullopt},  // a complement keeps what was typed
        {4, true, "NFP", false, std::string()},
        {6, true, "NF", false, std::string()},
        {1, false, "NFP", false, std::string()},
    };
    for (const Caso& c : casos) {
        const RegraModeloNota r = RegraModeloDocumento(c.Modelo, c.Terceiro, kChaveValida);
        EXPECT_EQ(r.Especie, c.Especie) << c.Modelo;
        EXPECT_EQ(r.ChaveVisivel, c.Visivel) << c.Modelo;
        EXPECT_EQ(r.Chave, c.Chave) << c.Modelo;
    }
    // A null model counts as 4, the producer's paper note, so no access key is asked for by
    // default.
    EXPECT_EQ(ModeloOuPadrao(db::Value()), 4);
    EXPECT_EQ(ModeloOuPadrao(db::Value(6.0)), 6);
}

TEST(NotasAcertoRegras, AKeyIsCheckedForLengthAndDigitAndGivesSeriesAndNumber) {
    const db::DateTime emissao = db::DateTime::fromDate(2026, 12, 10);
    EXPECT_EQ(ErrosFormaChave(kChaveValida, emissao), "");
    // 43 digits, one short of the required 44.
    EXPECT_NE(ErrosFormaChave(kChaveValida.substr(0, 43), emissao), "");
    std::string digitoErrado = kChaveValida;
    // Only the check digit changes, from 9 to 0, so the length is still right and the refusal
    // comes from the digit.
    digitoErrado.back() = '0';
    EXPECT_NE(ErrosFormaChave(digitoErrado, emissao), "");
    const DadosChaveAcesso d = LeChaveAcesso(kChaveValida);
    // Series "001" and number "000001234" lose their leading zeros. The key further down has
    // letters in the series; "0AB" is no number and is kept as it stands.
    EXPECT_EQ(d.Serie, "1");
    EXPECT_EQ(d.Numero, 1234);
    EXPECT_EQ(LeChaveAcesso("51261212345678000195550AB0000012341123456789").Serie, "0AB");
}

TEST(NotasAcertoRegras, SpeciesLinesMustAddUpToTheNotesValueInCents) {
    struct Caso {
        const char* Tipo;
        double Valor;
        bool Linhas;
        double Soma;
        bool Confere;
    };
    const Caso casos[] = {
        {"C", 500.00, true, 500.004, true},  // both 500.00 in cents
        {"C", 500.00, false, 0, false},      // no species line
        {"P", 500.00, true, 499.99, false},
        {"C", 0, false, 0, true},            // no value, nothing to agree with
        {"J", 500.00, false, 0, true},       // a producer note has no species lines
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TotalEspeciesConfere(c.Tipo, c.Valor, c.Linhas, c.Soma), c.Confere) << c.Tipo << " " << c.Valor;
    // The quantity is rounded to whole heads but never below one: 2.4 counts as 2 and gives 20,
    // while 0.2 would round to 0 and still gives 10.
    EXPECT_EQ(ValorTotalEspecie(2.4, 10), 20);
    EXPECT_EQ(ValorTotalEspecie(0.2, 10), 10);
}

TEST_F(NotasTest, AComplementOrOwnNoteNeedsAProducerNoteFirst) {
    EXPECT_EQ(recusa(notaBase("C")), kMsgNotaSemTerceiro);
    EXPECT_EQ(recusa(notaBase("P")), kMsgNotaSemTerceiro);
    // With the producer note in place the order of the checks moves on to the values: the live
    // notes plus the new one may reach the gross value but not pass it.
    notaAcerto(7601, "J", 900, "D");
    EXPECT_EQ(recusa(notaBase("C")), "");  // 900 + 100 reaches the gross value of 1000
    NotaAcerto n = notaBase("C");
    // 900 + 100.01 is one cent over the gross 1000, enough for the refusal.
    n.Valor = 100.01;
    EXPECT_EQ(recusa(n), kMsgNotaSemValor);
    // A cancelled producer note leaves no live note: the sum is not checked.
    admin().execute("update orbek_nfe.nota_fiscal set situacao = 'C' where id_nota_fiscal = 7601");
    EXPECT_EQ(recusa(n), "");
}

TEST_F(NotasTest, TheChecksRunInOrderAndNormaliseWhatTheyPass) {
    struct Caso {
        const char* Tipo;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*Muda)(NotaAcerto&);
        const char* Mensagem;
    };
    // Each row breaks the base note in one way, except the second, which clears number and series
    // together: the message about the number shows that it is checked before the series.
    const Caso casos[] = {
        {"J", [](NotaAcerto& n) { n.IdNotaFiscalProdutor = db::Value(); }, "Nota Fiscal do Produtor não informada!"},
        {"J", [](NotaAcerto& n) { n.NumeroNota = 0; n.Serie.clear(); }, "Informar o número da Nota Fiscal!"},
        {"J", [](NotaAcerto& n) { n.Especie.clear(); }, "Informar a Espécie da Nota Fiscal!"},
        {"J", [](NotaAcerto& n) { n.Serie.clear(); }, "Informar a Série da Nota Fiscal!"},
        {"J", [](NotaAcerto& n) { n.Valor = 0; }, "Informar o valor total da Nota Fiscal!"},
        {"J", [](NotaAcerto& n) { n.Especie = "NFe"; },
         "A chave de acesso deve ser informada quando nota for complementar ou terceiro e espécie for NFe! "},
        {"C", [](NotaAcerto& n) { n.CategoriaComplemento = db::Value(); },
         "Operação não permitida! Para o Tipo de Nota \"Terceiro Complemento\" é obrigatório informar a Categoria "
         "Entrada. Por favor verifique."},
        {"C", [](NotaAcerto& n) { n.CategoriaComplemento = db::Value(762.0); },
         "Atenção! Categoria não localizada. Verifique se a categoria está ativa e se é uma categoria de complemento!"},
    };
    // Without this note the "C" rows would stop at the missing producer note and never reach the
    // category checks. Its value of 100 stays far below the gross 1000, so the sum doesn't
    // interfere.
    notaAcerto(7601, "J", 100, "D");
    for (const Caso& c : casos) {
        NotaAcerto n = notaBase(c.Tipo);
        c.Muda(n);
        EXPECT_EQ(recusa(n), c.Mensagem) << c.Mensagem;
    }
    NotaAcerto p = notaBase("P");
    // Called directly, not through recusa, because the changes made to the note are what is
    // checked: an own note loses the category 761 it came with, and its ICMS rate comes out as 0.
    VerificaNotaAntesGravar(p, 1000, kEmpresaFat, db::DateTime::fromDate(2026, 12, 10));
    EXPECT_EQ(p.AliquotaIcms.toDouble(), 0);
    EXPECT_TRUE(p.CategoriaComplemento.isNull());
}

TEST_F(NotasTest, AnElectronicProducerNoteMustCarryThePropertysTaxpayerNumber) {
    NotaAcerto n = notaBase("J");
    n.Especie = "NFe";
    n.ChaveAcesso = kChaveOutroCnpj;
    // The message shows both numbers as bare digits, although the property's is stored with
    // punctuation.
    EXPECT_EQ(recusa(n), "O CNPJ: 00000000000191 informado na chave de acesso diverge do CNPJ/CPF cadastrado na "
                         "Propriedade rural ou Entidade: 12345678000195 !");
    n.ChaveAcesso = kChaveValida;
    EXPECT_EQ(recusa(n), "");
    // The taxpayer agrees now, so the refusal comes from the number: the key must belong to this
    // very note, not just to this producer.
    n.NumeroNota = 1235;  // the key names note 1234
    EXPECT_NE(recusa(n), "");
}

TEST_F(NotasTest, DeletingANoteTakesItsTitlesButNeverAPaidOneAndOnlyUnlinksAdvances) {
    db::Database& a = admin();
    notaAcerto(7601, "J", 100, "D");
    // Two titles on the same note: 7601 was made for it (origin 'F') and goes with it; 7602 is an
    // advance (origin 'A') that existed on its own account and must outlive it.
    a.execute("insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, sequencial_nota_entrada,"
              " valor, origem) values (7601, 7, 7601, 60, 'F'), (7602, 7, 7601, 40, 'A')");
    a.execute("insert into orbek_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, valor,"
              " situacao_pagamento, sequencial_titulo_pagar) values (7601, 7611, 60, 'C', 7601)");

    // A paid title refuses the whole deletion.
    a.execute("update orbek_fin.titulo_pagar set data_baixa = localtimestamp(0) where sequencial_titulo_pagar = 7601");
    try {
        ExcluiNotaAcerto(7601);
        // Not fatal, so the counts below still show what a wrong deletion removed.
        ADD_FAILURE() << "a note with a paid title was deleted";
    } catch (const Refusal& r) {
        EXPECT_NE(std::string(r.what()).find("7601"), std::string::npos);
    }
    // Note, titles and payment line are counted separately: a refusal that came after part of the
    // work was done would show in one of them.
    EXPECT_EQ(textoFat("select count(*) from orbek_pec.acerto_nota_fiscal where id_acerto_nota_fiscal = 7601"), "1");
    EXPECT_EQ(textoFat("select count(*) from orbek_fin.titulo_pagar where sequencial_nota_entrada = 7601"), "2");
    EXPECT_EQ(textoFat("select count(*) from orbek_pec.acerto_forma_pagamento where id_acerto = 7611"), "1");

    // With the date gone the same call passes, so the paid title was the only obstacle.
    a.execute("update orbek_fin.titulo_pagar set data_baixa = null");
    ExcluiNotaAcerto(7601);
    EXPECT_EQ(textoFat("select count(*) from orbek_pec.acerto_nota_fiscal where id_acerto_nota_fiscal = 7601"), "0");
    EXPECT_EQ(textoFat("select count(*) from orbek_pec.acerto_forma_pagamento where id_acerto = 7611"), "0");
    EXPECT_EQ(textoFat("select count(*) from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 7601"), "0");
    // The advance's title stays, only unlinked from the note.
    EXPECT_EQ(textoFat("select coalesce(sequencial_nota_entrada::text, 'null') from orbek_fin.titulo_pagar"
                       " where sequencial_titulo_pagar = 7602"),
              "null");
}

TEST_F(NotasTest, AProducerNoteStaysWhileALiveComplementOrOwnNoteExists) {
    notaAcerto(7601, "J", 900, "D");
    // The live complement depends on the producer note, without which it couldn't have been saved;
    // deleting the producer note first would leave it without its basis.
    notaAcerto(7602, "C", 100, "A");
    EXPECT_THROW(ExcluiNotaAcerto(7601), Refusal);
    EXPECT_EQ(textoFat("select count(*) from orbek_pec.acerto_nota_fiscal where id_acerto = 7611"), "2");
    // In situation 'G' the complement no longer counts as live, so the producer note may go. The
    // complement's own row stays, which is the 1 counted at the end.
    admin().execute("update orbek_nfe.nota_fiscal set situacao = 'G' where id_nota_fiscal = 7602");
    ExcluiNotaAcerto(7601);
    EXPECT_EQ(textoFat("select count(*) from orbek_pec.acerto_nota_fiscal where id_acerto = 7611"), "1");
}

TEST_F(NotasTest, SavingANoteGivesItItsEntryAndElectronicNote) {
    // Inserted without an entry note, so the link found afterwards was made by the call.
    admin().execute("insert into orbek_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto, tipo_nota, numero_nota,"
                    " serie, especie, valor) values (7605, 7611, 'J', 55, '2', 'NFP', 321)");
    GeraAcertoNotaFiscal(7611, 7605);
    // The inner joins follow the links from the settlement's note to the entry note and on to the
    // electronic one; if either link were missing, no row would come back and the comparison would
    // fail.
    EXPECT_EQ(textoFat("select ne.nota_entrada || '/' || ne.serie || '/' || ne.valor_total || '/' || nf.situacao"
                       "  from orbek_pec.acerto_nota_fiscal anf"
                       "  join orbek_mat.nota_entrada ne on ne.sequencial_nota_entrada = anf.sequencial_nota_entrada"
                       "  join orbek_nfe.nota_fiscal nf on nf.id_nota_fiscal = ne.id_nota_fiscal"
                       " where anf.id_acerto_nota_fiscal = 7605"),
              "55/2/321/D");
    admin().execute("delete from orbek_pec.acerto_nota_fiscal where id_acerto_nota_fiscal = 7605");
}

TEST(NotasAcertoRegras, FundesaIsComputedOnlyWhenAskedWithoutThirdPartyNotesAndWithLots) {
    EXPECT_TRUE(CalculaFundesaPermitido(1, false, true));
    // Each refused case changes a single argument of the permitted one, so each condition is shown
    // to block on its own.
    EXPECT_FALSE(CalculaFundesaPermitido(0, false, true));
    EXPECT_FALSE(CalculaFundesaPermitido(1, true, true));
    EXPECT_FALSE(CalculaFundesaPermitido(1, false, false));
}

TEST_F(NotasTest, TheTfsaDiscountIsAnAdvanceOccurrenceAndNeverCommitsTheCallersTransaction) {
    db::Database& a = admin();
    notaAcerto(7601, "J", 1000, "D");
    // The base for the discount: 1.5 % of 1000 is the 15 expected below.
    a.execute("update orbek_mat.nota_entrada set valor_total = 1000 where sequencial_nota_entrada = 7601");
    a.execute("insert into orbek_pec.ocorrencia (codigo_ocorrencia, descricao, tipo) values (761, 'TFSA', 'D')"
              " on conflict do nothing");
    a.execute("update orbek_pec.parametros set aliquota_tfsa = 1.5, codigo_ocorrencia_tfsa = 761 where codigo_empresa = 7");

    // Inside a transaction of the caller: nothing is committed by the discount.
    sessao().StartTransaction();
    // false records the discount, true removes it again, as the last call of this test shows.
    ExecutaTFSA(false, 7601, kEmpresaFat);
    // A commit inside the call would end the caller's transaction and make its earlier changes
    // permanent; the rollback below could then no longer take the occurrence back.
    EXPECT_TRUE(sessao().InTransaction());
    sessao().Rollback();
    EXPECT_EQ(textoFat("select count(*) from orbek_pec.ocorrencia_acerto where id_acerto = 7611"), "0");

    // With no transaction open the call has to commit its own work, so this time the occurrence
    // stays.
    ExecutaTFSA(false, 7601, kEmpresaFat);
    EXPECT_EQ(textoFat("select origem || '/' || valor from orbek_pec.ocorrencia_acerto where id_acerto = 7611"), "A/15");
    // Recording the discount must not leave the settlement closed.
    EXPECT_EQ(textoFat("select nvl(encerrado, 0) from orbek_pec.acerto where id_acerto = 7611"), "0");
    ExecutaTFSA(true, 7601, kEmpresaFat);
    EXPECT_EQ(textoFat("select count(*) from orbek_pec.ocorrencia_acerto where id_acerto = 7611"), "0");
}
