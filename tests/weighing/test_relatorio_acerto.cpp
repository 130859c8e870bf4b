// The settlement and advance report of a purchase order (reports A and B, their labels and
// figures) and the settlement e-mail queued to the rancher with its attachments.
#include "weighing/relatorio_acerto_dados.h"
#include "weighing/relatorio_romaneio_abate_h.h"
#include "weighing/u_ordem_compra_detalhe_rel_adiantamento.h"

#include "frame/u_orbek.h"
#include "frame/u_orbek_arquivos.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/report/output.h"
#include "platform/ui/messages.h"
#include "tests/platform/report/pdf_probe.h"
#include "tests/weighing/geracao_fixture.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orbek;
using namespace orbek::test::geracao;

namespace {

// Order 97701 of company 1 bought on carcass weight by the arroba: batch 97701 (number 41, sequence
// 1, 20 heads, 5600 kg net) and batch 97702 (number 42, sequence 2, 10 heads, 2700 kg), both priced
// at 310 per arroba; one settlement over both with a 20 000 advance and 150 of expenses; a rancher
// without an e-mail of his own and two personal ones; three carcass weighings.
constexpr double kOrdemAc = 97701, kLote1Ac = 97701, kLote2Ac = 97702;

void fixtureAcerto() {
    static bool feito = false;
    db::Database& b = bancoGer();
    if (!feito) {
        feito = true;
        // Left by an earlier run of the same database.
        for (const char* limpa :
             {"delete from orbek_pec.carcaca_pesagem where id_carcaca_pesagem between 977001 and 977003",
              "delete from orbek_pec.acerto_lote where id_acerto in (97701, 97702)",
              "delete from orbek_pec.acerto where id_acerto in (97701, 97702)",
              "delete from orbek_pec.lote_abate_preco where id_lote_abate_preco in (97701, 97702)",
              "delete from orbek_pec.nota_fiscal_produtor where id_nota_fiscal_produtor = 97701",
              "delete from orbek_pec.lote_abate where id_lote_abate in (97701, 97702)",
              "delete from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = 97701",
              "delete from orbek_ven.entidade_email where id_entidade = 97701",
              "delete from orbek_ven.entidade where id_entidade = 97701"})
            b.execute(limpa);
        // The rancher's own e_mail is null so that the recipients must come from entidade_email.
        // Of the three addresses there, the two of type PE are expected and the CP one must be
        // left out.
        b.execute("insert into orbek_ven.entidade (id_entidade, codigo_entidade, nome, e_mail, ativa) values "
                  "(97701, 97701, 'Rancheiro Teste', null, 1)");
        b.execute("insert into orbek_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) values "
                  "(97701, 97701, 'PE', 'um@rancho.com.br'), (97702, 97701, 'CP', 'compras@rancho.com.br'), "
                  "(97703, 97701, 'PE', 'dois@rancho.com.br')");
        b.execute("insert into orbek_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_entidade_proprietario, "
                  "id_propriedade_rural, funrural_livre, codigo_indice, data_abate, peso_morto, participa_programa_bonus) "
                  "values ($1, 1, 97701, 2001, 0, 1, timestamp '2031-05-20', 1, 0)",
                  {kOrdemAc});
        // Number and sequence differ between the batches, so a page headed "41 / 1" can be told
        // from one headed "42 / 2".
        b.execute("insert into orbek_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, codigo_empresa, numero_lote, "
                  "sequencia, data, observacoes_acerto) values ($1, $3, 1, 41, 1, timestamp '2031-05-20', 'Obs lote 41'), "
                  "($2, $3, 1, 42, 2, timestamp '2031-05-20', null)",
                  {kLote1Ac, kLote2Ac, kOrdemAc});
        // These rows carry the money: (5600 + 2700) kg / 15 × 310 = 171 533.33 for the order, and
        // 2700 / 15 × 310 = 55 800 for batch 42 alone.
        b.execute("insert into orbek_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, tipo_peso, "
                  "id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, quantidade, peso, peso_liquido, "
                  "valor_unitario, especie_pauta) values (97701, $1, 'M', 112, 2, 1, 20, 5600, 5600, 310, 1), "
                  "(97702, $2, 'M', 112, 2, 1, 10, 2700, 2700, 310, 1)",
                  {kLote1Ac, kLote2Ac});
        // The second settlement is cancelled and holds an advance of 999; a report that counted it
        // would show 20 999 instead of 20 000.
        b.execute("insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado, situacao_acerto, encerrado, cancelado, "
                  "valor_despesas, valor_funrural, aliquota_funrural, valor_adiantamento) values "
                  "(97701, $1, 'A', 0, 0, 150, 0, 1.5, 20000), (97702, $1, 'C', 0, 1, 0, 0, 1.5, 999)",
                  {kOrdemAc});
        b.execute("insert into orbek_pec.acerto_lote (id_acerto, id_lote_abate) values (97701, $1), (97701, $2)",
                  {kLote1Ac, kLote2Ac});
        // The carcass numbers start again at 1 in the second batch, which is what the whole-order
        // list has to renumber. The weights are 281, 300 and 261 kg, 842 in all.
        b.execute("insert into orbek_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, peso1, peso2, "
                  "carcaca1, carcaca2) values (977001, $1, 1, 140, 141, 1, 2), (977002, $1, 1, 150, 150, 3, 4), "
                  "(977003, $2, 1, 130, 131, 1, 2)",
                  {kLote1Ac, kLote2Ac});
        // The note's value equals the order's gross value to the cent, so the complement on a
        // receipt for the whole order comes to 0,00.
        b.execute("insert into orbek_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, "
                  "numero_nota_fiscal_produtor, serie, valor_total) values (97701, $1, 777, '1', 171533.33)",
                  {kOrdemAc});
        // The process row may exist already and is then kept; its sender is set by the update
        // further down in either case.
        b.execute("insert into orbek.processo_notificacao (id_processo_notificacao, remetente_default) values (8, null) "
                  "on conflict (id_processo_notificacao) do nothing");
        // Any other template of process 8 is removed so that the e-mail can only be built from the
        // one inserted next.
        b.execute("delete from orbek.auto_texto where id_processo_notificacao = 8");
        // <DATA_ABATE> stands twice in the message, so replacing just the first occurrence would
        // show up in the queued text.
        b.execute("insert into orbek.auto_texto (id_auto_texto, id_processo_notificacao, assunto, nome, mensagem) values "
                  "(97701, 8, 'Acerto <DATA_ABATE> <UF_EMPRESA>', 'Acerto', "
                  "'Sr. <NOME_PECUARISTA>, abate de <DATA_ABATE> em <CIDADE_EMPRESA>; data <DATA_ABATE>.')");
    }
    // Outside the one-time block, because the e-mail cases set the sender to null and count on the
    // next call to bring it back.
    b.execute("update orbek.processo_notificacao set remetente_default = 'compras@frigo.com.br' "
              "where id_processo_notificacao = 8");
    // Layout 'A' is the starting point of each test; those that need another letter change it
    // after this call.
    b.execute("update orbek_pec.parametros set layout_acerto = 'A', imprime_inss = 1, aliquota_funrural = 1.5, "
              "descricao_funrural = 'Funrural', digita_funrural_ordem_compra = 0 where codigo_empresa = 1");
    b.execute("update orbek_pec.parametro_ordem_compra_gado set programa_bonus = 0, unidade_compra = 'A' "
              "where codigo_empresa = 1");
    // List 1 holds the batches chosen for the filter. Entries left by a test that stopped early
    // would otherwise narrow the next one's reports.
    LimpaClausulaIn(1);
}

// A screen that is already open picks the new letter up at its next report, so a test can go
// through several layouts with one screen.
void layoutAcerto(const char* v) {
    bancoGer().execute("update orbek_pec.parametros set layout_acerto = $1 where codigo_empresa = 1", {std::string(v)});
}

// The text is wrapped as a scalar subquery named n, so it must be a select of one column that
// yields at most one row.
double numeroAc(const char* sql) {
    db::Query q;
    q.SQL().setText(std::string("select (") + sql + ") as n");
    q.Open();
    return q.FieldByName("N").asFloat();
}

// A screen over the test order, as the purchase-order screen opens it.
std::unique_ptr<TF_OrdemCompraDetalheRelAdiantamento> telaAcerto(double filtra = 0) {
    // The order, the filter and the rates are set before FormShow, so they are in place when the
    // screen's opening code runs. The filter is off unless the caller asks for it.
    auto f = std::make_unique<TF_OrdemCompraDetalheRelAdiantamento>();
    f->vORDEM_COMPRA = kOrdemAc;
    f->vFILTRA_LOTE_ABATE = filtra;
    f->vAliquotaFunrural = 1.5;
    f->vAliquotaFunruralRotulo = 1.5;
    f->FormShow(nullptr);
    return f;
}

// The report of the screen's current options as PDF pages.
QStringList paginasAcerto(TF_OrdemCompraDetalheRelAdiantamento& f) {
    // The options are read from the screen's fields at each call, so a test changes a field and
    // calls again to get the matching report. The letter returned picks the document that
    // GeraRelatorio builds.
    const char letra = f.PreparaRelatorio(0, f.vIMPRIME_RECIBO_UNICO, f.vINFORMA_ADTO, f.vFILTRA_LOTE_ABATE,
                                          f.vVALOR_ADIANTAMENTO, f.vORDEM_COMPRA);
    // EXPECT and not ASSERT, since a fatal assertion can't be used in a function that returns a
    // value.
    EXPECT_NE(letra, 0);
    // The folder is deleted when d goes out of scope, so the pages have to be read before the
    // function returns.
    QTemporaryDir d;
    const QString pdf = d.filePath(QStringLiteral("acerto.pdf"));
    report::writePdf(*f.GeraRelatorio(letra), pdf);
    return test::pdfPages(pdf);
}

// Notifications stay in the table from test to test, so callers compare the count before and after
// a send and not with a fixed number.
double notificacoesAc() { return numeroAc("select count(*) from orbek.notificacao where id_processo_notificacao = 8"); }

}  // namespace

TEST(RelatorioAcerto, LayoutLetterGrandTotalFormatAndNoteDifference) {
    // The first letter decides, after leading blanks: "B2" gives B and " C" gives C. Lower case,
    // another letter or an empty value gives 0, meaning no layout.
    const std::pair<const char*, char> letras[] = {{"A", 'A'}, {"B2", 'B'}, {"C", 'C'}, {" C", 'C'},
                                                   {"", 0},    {"D", 0},    {"a", 0}};
    for (const auto& [v, l] : letras) EXPECT_EQ(LetraLayoutAcerto(v), l) << v;
    EXPECT_EQ(FormatoTotalGeralAcerto("DOLAR"), "\"USD \",#0.00##");
    EXPECT_EQ(FormatoTotalGeralAcerto("GUARANI"), "\"GS \",#0");
    EXPECT_EQ(FormatoTotalGeralAcerto("Real"), ",#0.00##");

    // The difference is gross value less notes. Zero or more is a complement, so equal values
    // print 0,00 (Complemento); below zero it is printed without its sign as a return: 900 −
    // 1000.50 gives 100,50 (Devolução).
    const struct { double bruto, notas; const char* texto; } dif[] = {
        {171533.33, 171533.33, "0,00 (Complemento)"},
        {1234567.8, 1000, "1.233.567,80 (Complemento)"},
        {900, 1000.5, "100,50 (Devolução)"},
    };
    for (const auto& c : dif) EXPECT_EQ(ComplementoNotasProdutor(c.bruto, c.notas), c.texto);
}

TEST(RelatorioAcerto, AttachmentNamesAndTemplateTags) {
    EXPECT_EQ(ArquivoAcerto(97701), "ACERTO_OC97701.PDF");
    EXPECT_EQ(ArquivoRomaneioAcerto(97701), "ROMANEIO_DE_ABATE_ACERTO_OC97701.PDF");
    // The slip of one batch is a text file and carries the batch's key after the order's; the list
    // of the whole order is a PDF without a batch in its name.
    EXPECT_EQ(ArquivoRomaneioAcertoLote(97701, 123456), "ROMANEIO_DE_ABATE_ACERTO_OC97701LOTE_123456.txt");
    ValoresEmailAcerto v{"20/05/2031", "Frigo", "Cuiabá", "MT", "José"};
    // Each occurrence of a tag is replaced, and the match is case-sensitive: <data_abate> stays as
    // it was typed.
    EXPECT_EQ(MensagemEmailAcerto("<NOME_PECUARISTA>: <DATA_ABATE> e <DATA_ABATE>, <data_abate> <UF_EMPRESA>", v),
              "José: 20/05/2031 e 20/05/2031, <data_abate> MT");
    // The subject has no rancher tag.
    EXPECT_EQ(AssuntoEmailAcerto("<NOME_PECUARISTA> <NOME_FANTASIA_EMPRESA>/<CIDADE_EMPRESA>", v),
              "<NOME_PECUARISTA> Frigo/Cuiabá");
}

TEST(RelatorioAcerto, ReportAFiguresFollowTheBatchFilterAndTheTypedAdvance) {
    fixtureAcerto();
    // One query is prepared once and opened twice with different options, so the second opening
    // also shows that nothing of the first is carried over.
    db::Query q;
    PreparaQueryRelatorioA(q);
    OpcoesAcerto o;
    o.ordem = kOrdemAc;
    o.aliquotaFunrural = 1.5;
    AbreRelatorioAcertoA(q, o);
    ASSERT_EQ(q.RecordCount(), 1);
    // Reads from whatever the query holds at the moment of the call; after the second opening the
    // same lambda returns the filtered figures.
    auto n = [&](const char* c) { return q.FieldByName(c).asFloat(); };
    // 8300 kg at 310 per arroba; computed Funrural 1.5 %; the cancelled settlement's advance ignored.
    EXPECT_DOUBLE_EQ(n("TOTAL_GERAL"), 171533.3333);
    EXPECT_DOUBLE_EQ(n("QUANTIDADE_TOTAL"), 30);
    // 1.5 % of 171 533.3333 is 2572.99999..., rounded to cents.
    EXPECT_DOUBLE_EQ(n("VALOR_FUNRURAL"), 2573);
    EXPECT_DOUBLE_EQ(n("VALOR_ADIANTAMENTO"), 20000);
    EXPECT_DOUBLE_EQ(n("DESPESAS"), 150);
    // The net value: 171 533.33 less 2573 of Funrural, 20 000 of advance and 150 of expenses.
    EXPECT_DOUBLE_EQ(n("VALOR_TOTAL_GERAL"), 148810.33);
    EXPECT_DOUBLE_EQ(n("VALOR_UNITARIO_MEDIO"), 310);
    EXPECT_EQ(q.FieldByName("NUMERO_LOTE").asString(), "41, 42");
    // Both PE addresses joined by a semicolon, in the form the e-mail later uses as its recipient.
    EXPECT_EQ(q.FieldByName("E_MAIL_PECUARISTA").asString(), "um@rancho.com.br;dois@rancho.com.br");

    // Only batch 42, with a typed advance.
    InsereClausulaIn(1, db::Value(kLote2Ac));
    // The filter flag and list 1 work together: the flag switches the filter on and the list says
    // which batches pass.
    o.filtraLote = 1;
    // With this flag the typed 500 takes the place of the settlement's 20 000.
    o.informaAdiantamento = 1;
    o.adiantamento = 500;
    AbreRelatorioAcertoA(q, o);
    // 2700 kg / 15 × 310, batch 42 alone.
    EXPECT_DOUBLE_EQ(n("TOTAL_GERAL"), 55800);
    EXPECT_DOUBLE_EQ(n("VALOR_ADIANTAMENTO"), 500);
    EXPECT_EQ(q.FieldByName("NUMERO_LOTE").asString(), "42");
    LimpaClausulaIn(1);
}

// Sets each bonus to a value that names its source: 2 can only be the order's loyalty bonus, and 1
// only the batch rows, because the order's own columns hold 9.
TEST(RelatorioAcerto, BonusPercentagesFromTheirSourcesAndTheStatesName) {
    fixtureAcerto();
    db::Database& b = bancoGer();
    // Loyalty on the order's bonus; U.E. and quality on the lot's row, the order's own columns of
    // those set apart to show they are not read.
    b.execute("insert into orbek_pec.bonus_pecuarista (id_bonus_pecuarista, id_ordem_compra_gado, bonus_fidelidade,"
              " bonus_ue, bonus_peso, bonus_acabamento, bonus_idade) values (97701, $1, 2, 9, 9, 9, 9)",
              {kOrdemAc});
    // Quality is the sum of weight, finish and age: 0.5 + 0.25 + 0.25 = 1. The order's columns
    // would give 27.
    b.execute("insert into orbek_pec.bonus_pecuarista_lote (id_bonus_pecuarista_lote, id_bonus_pecuarista, id_lote_abate,"
              " bonus_ue, bonus_peso, bonus_acabamento, bonus_idade) values (97701, 97701, $1, 1, 0.5, 0.25, 0.25),"
              " (97702, 97701, $2, 1, 0.5, 0.25, 0.25)",
              {kLote1Ac, kLote2Ac});
    // The batches, the order and the company each have a switch of their own. All three are turned
    // on here, as the fixture leaves the order and the company out of the programme.
    b.execute("update orbek_pec.lote_abate set habilitado_ue = 1 where id_lote_abate in ($1, $2)", {kLote1Ac, kLote2Ac});
    b.execute("update orbek_pec.ordem_compra_gado set participa_programa_bonus = 1 where id_ordem_compra_gado = $1", {kOrdemAc});
    b.execute("update orbek_pec.parametro_ordem_compra_gado set programa_bonus = 1 where codigo_empresa = 1");
    // The property's state gets a name to show.
    db::Query uf;
    // The state is reached from the property through its postcode and city. If the database has no
    // such chain the result is empty, and the checks on the state's name are skipped.
    uf.SQL().setText("select ci.uf from orbek_pec.propriedade_rural pr join orbek_fin.cep ce on ce.cep = pr.cep"
                     " join orbek_fin.cidade ci on ci.codigo_cidade = ce.codigo_cidade where pr.id_propriedade_rural = 2001");
    uf.Open();
    const std::string sigla = uf.IsEmpty() ? std::string() : uf.Fields(0).asString();
    // An existing name is kept, so the name expected below is read back from the table instead of
    // being assumed to be 'Estado' plus the code.
    if (!sigla.empty())
        b.execute("insert into orbek_mat.estado (uf, nome) values ($1::varchar, 'Estado ' || $1::varchar) on conflict (uf) do nothing", {sigla});

    db::Query q;
    PreparaQueryRelatorioA(q);
    OpcoesAcerto o;
    o.ordem = kOrdemAc;
    o.aliquotaFunrural = 1.5;
    AbreRelatorioAcertoA(q, o);
    // Also shows that joining the two bonus rows of the batches doesn't multiply the report's
    // single row.
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(q.FieldByName("PERC_BONUS_FIDELIDADE").asFloat(), 2);
    EXPECT_DOUBLE_EQ(q.FieldByName("PERC_BONUS_UE").asFloat(), 1);
    EXPECT_DOUBLE_EQ(q.FieldByName("PERC_BONUS_QUALIDADE").asFloat(), 1);
    if (!sigla.empty()) {
        db::Query nome;
        nome.SQL().setText("select nome from orbek_mat.estado where uf = :UF");
        nome.ParamByName("UF").setAsString(sigla);
        nome.Open();
        EXPECT_EQ(q.FieldByName("NOMEUF").asString(), nome.Fields(0).asString());
    }

    // The order and batch rows are inserted only once per process, so the fixture won't reset
    // these flags; the company's switch is reset by its next call.
    b.execute("update orbek_pec.ordem_compra_gado set participa_programa_bonus = 0 where id_ordem_compra_gado = $1", {kOrdemAc});
    b.execute("update orbek_pec.lote_abate set habilitado_ue = 0 where id_lote_abate in ($1, $2)", {kLote1Ac, kLote2Ac});
    b.execute("delete from orbek_pec.bonus_pecuarista where id_bonus_pecuarista = 97701");
}

TEST(RelatorioAcerto, ZeroNetWeightGivesZeroAveragesInBothReports) {
    fixtureAcerto();
    db::Database& b = bancoGer();
    // Only peso_liquido is cleared. The column peso keeps 5600 and 2700, and the restore further
    // down copies them back.
    b.execute("update orbek_pec.lote_abate_preco set peso_liquido = 0 where id_lote_abate in ($1, $2)",
              {kLote1Ac, kLote2Ac});
    OpcoesAcerto o;
    o.ordem = kOrdemAc;
    // Both reports are opened while the weight is zero and checked after it is restored: the
    // fields keep what was read at opening.
    db::Query a, r;
    PreparaQueryRelatorioA(a);
    PreparaQueryRelatorioB(r);
    AbreRelatorioAcertoA(a, o);
    AbreRelatorioAcertoB(r, o);
    b.execute("update orbek_pec.lote_abate_preco set peso_liquido = peso where id_lote_abate in ($1, $2)",
              {kLote1Ac, kLote2Ac});
    // With no net weight there is nothing to divide by; the average must come out as 0 and not as
    // a division error when the query opens.
    EXPECT_DOUBLE_EQ(a.FieldByName("VALOR_UNITARIO_MEDIO").asFloat(), 0);
    EXPECT_DOUBLE_EQ(r.FieldByName("TOTAL_ARROBA").asFloat(), 0);
    EXPECT_DOUBLE_EQ(r.FieldByName("MEDIA_VALOR_UNITARIO").asFloat(), 0);
}

TEST(RelatorioAcerto, ReportLabelsByCompanyCountryAndLayout) {
    fixtureAcerto();
    db::Database& b = bancoGer();
    // Kept so that the installation's country can be put back at the end; the fixture doesn't
    // touch orbek.config_orbek.
    const double pais = numeroAc("select coalesce(codigo_pais_empresa, 0) from orbek.config_orbek");
    // One screen serves the whole test. The country and the layout are changed while it is open,
    // and each report is expected to follow them.
    auto f = telaAcerto();
    // Report A without the bonus programme: the grand total's value without its label; Brazil
    // hides the currency.
    b.execute("update orbek.config_orbek set codigo_pais_empresa = 55");
    // Joining the pages lets the checks look for a text wherever it is printed. 148.810,33 is the
    // net value worked out in the figures test, here as the reader sees it.
    QString a = paginasAcerto(*f).join(QLatin1Char('\n'));
    EXPECT_TRUE(a.contains(QStringLiteral("148.810,33"))) << a.toStdString();
    EXPECT_FALSE(a.contains(QStringLiteral("Total Geral")));
    EXPECT_FALSE(a.contains(QStringLiteral("Moneda:")));
    EXPECT_TRUE(a.contains(QStringLiteral("Funrural")));
    // With a code other than 55 the currency line must appear, and nothing else has changed since
    // the report before.
    b.execute("update orbek.config_orbek set codigo_pais_empresa = 595");
    a = paginasAcerto(*f).join(QLatin1Char('\n'));
    EXPECT_TRUE(a.contains(QStringLiteral("Moneda:")));

    // Layout "C": report B over every batch although the opener limited them, with the notes.
    layoutAcerto("C");
    // The list names batch 41 alone and the filter is on, so a second page for batch 42 can appear
    // only if report B leaves the filter out.
    InsereClausulaIn(1, db::Value(kLote1Ac));
    f->vFILTRA_LOTE_ABATE = 1;
    QStringList paginas = paginasAcerto(*f);
    // Fatal on purpose: the lines below index both pages.
    ASSERT_EQ(paginas.size(), 2);
    // Each batch has its own page, headed by its number and sequence.
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("41 / 1")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("42 / 2")));
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Notas Recebidas:")));
    // One receipt for every batch: its gross value equals the notes, so the complement is 0,00.
    f->vIMPRIME_RECIBO_UNICO = 1;
    // A single receipt merges the two pages into one: 171 533.33 of gross value less 171 533.33 of
    // notes.
    paginas = paginasAcerto(*f);
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("0,00 (Complemento)"))) << paginas[0].toStdString();
    // Layout "B" hides the notes.
    layoutAcerto("B");
    // The filter and the single receipt are still set from the steps above, so the layout letter
    // is the only thing that differs from the report that did print the notes.
    EXPECT_FALSE(paginasAcerto(*f).join(QString()).contains(QStringLiteral("Notas Recebidas:")));
    LimpaClausulaIn(1);
    b.execute("update orbek.config_orbek set codigo_pais_empresa = $1", {pais});
    layoutAcerto("A");
}

TEST(RelatorioAcerto, EmailQueuesTheReportAndTheSlipsInOneGo) {
    fixtureAcerto();
    db::Database& b = bancoGer();
    // The configured slip layout is saved before it is changed; the last lines of the test write
    // it back.
    const db::Value romaneio = LeConfiguracao("LAYOUT_ROMANEIO_ORDEM_COMPRA");
    // Batch 42 is listed before 41 so that the ascending order of the attachments can't come from
    // the order of insertion.
    InsereClausulaIn(1, db::Value(kLote2Ac));
    InsereClausulaIn(1, db::Value(kLote1Ac));
    auto f = telaAcerto();
    // Without this box the e-mail isn't asked to carry the slaughter slips; the checks on the
    // attachments depend on it.
    f->chkRomaneioDoAbate->setChecked(true);
    // The folder where the attachments are built before they are stored; it is looked at after
    // each send for leftover acerto_* folders.
    const QDir privada(QString::fromStdString(PastaTemporariaPrivada()));

    // A text-slip layout: the settlement PDF and one slip per listed batch, ascending.
    b.execute("update orbek.config_orbek set layout_romaneio_ordem_compra = 'LAYOUT_PADRAO'");
    const double antes = notificacoesAc();
    {
        // Each send has its own script inside its own block, so the texts of one don't mix with
        // those of the next.
        ui::ScriptedDialogs dialogos;
        dialogos.answer(ui::mrYes);
        f->B_Envia->Click();
        // The question is the only text: a send that works shows no further message.
        EXPECT_EQ(dialogos.texts(), QStringList{QStringLiteral("Deseja enviar o acerto para o email do Pecuarista?")});
    }
    // Fatal, because the query below takes the newest notification to be the one just queued.
    ASSERT_EQ(notificacoesAc(), antes + 1);
    db::Query n;
    // Newest notification first, so the current row after opening is the last one sent. The
    // attachment names are joined in key order, which is the order they were stored in, and MENOR
    // is the size of the smallest one.
    n.SQL().setText("select n.id_notificacao, n.remetente, n.destinatario, n.assunto, n.mensagem, n.tabela, n.chave, "
                    "n.codigo_empresa, n.enviado, (select string_agg(a.nome_arquivo, '|' order by a.id_notificacao_anexo) "
                    "from orbek.notificacao_anexo a where a.id_notificacao = n.id_notificacao) as anexos, "
                    "(select min(length(a.anexo)) from orbek.notificacao_anexo a where a.id_notificacao = n.id_notificacao) "
                    "as menor from orbek.notificacao n where n.id_processo_notificacao = 8 order by n.id_notificacao desc");
    n.Open();
    // Reads the row the query stands on, so the same lambda serves the second e-mail once the
    // query is reopened.
    auto t = [&](const char* c) { return n.FieldByName(c).asString(); };
    EXPECT_EQ(t("REMETENTE"), "compras@frigo.com.br");
    EXPECT_EQ(t("DESTINATARIO"), "um@rancho.com.br;dois@rancho.com.br");
    // The template's subject was 'Acerto <DATA_ABATE> <UF_EMPRESA>'; the date is the slaughter
    // date, as day/month/year.
    EXPECT_EQ(t("ASSUNTO"), "Acerto 20/05/2031 MT");
    EXPECT_EQ(t("MENSAGEM"), "Sr. Rancheiro Teste, abate de 20/05/2031 em Cuiabá; data 20/05/2031.");
    EXPECT_EQ(t("TABELA"), "ORBEK_PEC.LOTE_ABATE");
    // The settlement comes first, then one slip per batch by ascending key.
    EXPECT_EQ(t("ANEXOS"), "ACERTO_OC97701.PDF|ROMANEIO_DE_ABATE_ACERTO_OC97701LOTE_97701.txt|"
                           "ROMANEIO_DE_ABATE_ACERTO_OC97701LOTE_97702.txt");
    // The smallest attachment has content, so none of the three was stored empty.
    EXPECT_GT(n.FieldByName("MENOR").asFloat(), 0);
    EXPECT_DOUBLE_EQ(n.FieldByName("CODIGO_EMPRESA").asFloat(), 1);
    // Nothing is left on disk.
    EXPECT_TRUE(privada.entryList({QStringLiteral("acerto_*")}, QDir::Dirs).isEmpty());

    // Layout H: one PDF of the whole order.
    b.execute("update orbek.config_orbek set layout_romaneio_ordem_compra = 'layout_h'");
    {
        ui::ScriptedDialogs dialogos;
        dialogos.answer(ui::mrYes);
        f->B_Envia->Click();
    }
    // Closing and opening runs the same text again, which now finds the second e-mail at the top.
    n.Close();
    n.Open();
    // The whole-order list replaces both slips, so two files go out instead of three. The layout
    // was configured in lower case and is still recognised.
    EXPECT_EQ(t("ANEXOS"), "ACERTO_OC97701.PDF|ROMANEIO_DE_ABATE_ACERTO_OC97701.PDF");
    EXPECT_EQ(f->nomeArquivoRomaneio, QStringLiteral("ROMANEIO_DE_ABATE_ACERTO_OC97701.PDF"));
    EXPECT_TRUE(privada.entryList({QStringLiteral("acerto_*")}, QDir::Dirs).isEmpty());
    // The fixture doesn't reset this setting, so the saved value is written back here.
    b.execute("update orbek.config_orbek set layout_romaneio_ordem_compra = $1", {romaneio});
    LimpaClausulaIn(1);
}

// Runs one send per obstacle. In each case the user says yes, the screen must answer with the
// reason, and the counts of notifications and attachments must be the same as before the click.
TEST(RelatorioAcerto, EmailThatCannotBeSentWritesNothing) {
    fixtureAcerto();
    db::Database& b = bancoGer();
    // The same screen is used for all the cases, so a refused send must also leave it able to try
    // again.
    auto f = telaAcerto();
    // Compared as a whole, including the two spaces after the second arrow and, in the next text,
    // the line breaks; a change of wording on the screen has to be made here too.
    const std::string mensagemRemetente =
        "É necessário configurar o e-mail do Setor de Compras. (Cadastro Empresa -> Parâmetros Internet ->  "
        "E-Mail Setor Compras)";
    const std::string mensagemPecuarista =
        "Não existe e-mail cadastrado no cadastro do pecuarista! Verifique o e-mail configurado\n"
        "nos Dados Gerais da Entidade ou então e-mail do tipo \"Pessoal\" na relação de e-mails\ncadastrados.";
    // Each case is a name, the SQL that sets the obstacle, the SQL that removes it and the
    // expected text. "select 1" means that the next fixtureAcerto() does the removal. An empty
    // text means only the fixed start of the message is compared, as the rest comes from the
    // database. The constraint is added as not valid because attachments stored by earlier sends
    // would break it, while new rows are still checked.
    const struct {
        const char* caso;
        const char* prepara;
        const char* desfaz;
        std::string mensagem;
    } casos[] = {
        {"sem remetente",
         "update orbek.processo_notificacao set remetente_default = null where id_processo_notificacao = 8",
         "select 1", mensagemRemetente},
        {"sem destinatario", "update orbek_ven.entidade_email set tipo_mail = 'XX' where id_entidade = 97701 and tipo_mail = 'PE'",
         "update orbek_ven.entidade_email set tipo_mail = 'PE' where id_entidade_email in (97701, 97703)", mensagemPecuarista},
        {"layout sem relatorio", "update orbek_pec.parametros set layout_acerto = 'X' where codigo_empresa = 1", "select 1",
         "O layout de acerto da empresa não está configurado (Parâmetros Pecuária -> Layout Acerto deve começar por A, "
         "B ou C). Nenhum e-mail foi enviado."},
        // A file that cannot be stored takes its notification with it.
        {"anexo recusado",
         "alter table orbek.notificacao_anexo add constraint anexo_teste_ac check (nome_arquivo not like 'ACERTO%') not valid",
         "alter table orbek.notificacao_anexo drop constraint anexo_teste_ac", ""},
    };
    // The buyer's address of the company is cleared as well, so that the first case has no sender
    // from either place.
    b.execute("update orbek_fis.empresa set e_mail_comprador = null where codigo_empresa = 1");
    for (const auto& c : casos) {
        // Called inside the loop, before the obstacle is set, so that a sender or layout changed
        // by the previous case is back to normal.
        fixtureAcerto();
        b.execute(c.prepara);
        // Counted after the preparation and just before the click, so any difference comes from
        // the send itself.
        const double antes = notificacoesAc();
        const double anexos = numeroAc("select count(*) from orbek.notificacao_anexo");
        ui::ScriptedDialogs dialogos;
        dialogos.answer(ui::mrYes);
        f->B_Envia->Click();
        // Undone before the checks: the fatal one below leaves the test at once, and a constraint
        // or address type left behind would disturb later tests.
        b.execute(c.desfaz);
        EXPECT_EQ(notificacoesAc(), antes) << c.caso;
        EXPECT_EQ(numeroAc("select count(*) from orbek.notificacao_anexo"), anexos) << c.caso;
        // The question first, then the reason; the size is checked before the second text is read.
        ASSERT_EQ(dialogos.texts().size(), 2) << c.caso;
        if (c.mensagem.empty())
            EXPECT_TRUE(dialogos.texts()[1].startsWith(QString::fromUtf8("Erro ao gerar Notificação. Erro: ")))
                << dialogos.texts()[1].toStdString();
        else
            EXPECT_EQ(dialogos.texts()[1], QString::fromStdString(c.mensagem)) << c.caso;
    }
}

// Opens the list over both batches at once and checks the numbering, the totals, the printed page
// and then the establishment's name.
TEST(RelatorioAcerto, WholeOrderSlaughterListNumbersHalvesAcrossBatches) {
    fixtureAcerto();
    TRelatorioRomaneioAbateH h;
    // The stored numbers are 1/2 and 3/4 in batch 41 and 1/2 again in batch 42; in the list the
    // last pair has to become 5/6.
    ASSERT_TRUE(h.Abre({kLote1Ac, kLote2Ac}, true));
    ASSERT_EQ(h.Q_RomaneioAbate.RecordCount(), 3);
    std::vector<std::pair<double, double>> bandas;
    for (h.Q_RomaneioAbate.First(); !h.Q_RomaneioAbate.Eof(); h.Q_RomaneioAbate.Next())
        bandas.emplace_back(h.Q_RomaneioAbate["SEQBANDA1"].asFloat(), h.Q_RomaneioAbate["SEQBANDA2"].asFloat());
    EXPECT_EQ(bandas, (std::vector<std::pair<double, double>>{{1, 2}, {3, 4}, {5, 6}}));
    // The count and the weight are totals of the whole list repeated on its rows: 3 weighings and
    // 281 + 300 + 261 = 842 kg.
    EXPECT_DOUBLE_EQ(h.Q_RomaneioAbate["QUANTIDADE_CABECA"].asFloat(), 3);
    EXPECT_DOUBLE_EQ(h.Q_RomaneioAbate["TOTAL_GERAL"].asFloat(), 842);
    // The summaries cover both batches at once.
    double cabecas = 0;
    // The summary may split the heads over several rows, so they are added up instead of reading
    // one row.
    for (h.Q_ResumoRomaneioAbate2.First(); !h.Q_ResumoRomaneioAbate2.Eof(); h.Q_ResumoRomaneioAbate2.Next())
        cabecas += h.Q_ResumoRomaneioAbate2["QUANTIDADE"].asFloat();
    EXPECT_DOUBLE_EQ(cabecas, 3);
    EXPECT_EQ(h.Q_ResumoRomaneioAbate2["NUMERO_LOTE"].asString(), "41, 42");
    QTemporaryDir d;
    const QString pdf = d.filePath(QStringLiteral("h.pdf"));
    report::writePdf(*h.GeraDocumento(), pdf);
    const QString texto = test::pdfPages(pdf).join(QLatin1Char('\n'));
    // On paper the halves are padded to four digits. 0005 and 0006 are the second batch's halves,
    // so they appear only if the numbering runs on.
    EXPECT_TRUE(texto.contains(QStringLiteral("0005"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("0006")));

    // The establishment by company.
    const std::pair<double, const char*> estabelecimentos[] = {
        {50, "CENTRAL"}, {54, "PLANTA 4"}, {55, "PLANTA 5"}, {56, "PLANTA 35"}, {1, ""}};
    db::Database& b = bancoGer();
    for (const auto& [empresa, nome] : estabelecimentos) {
        // Only the order's company changes and the batches keep theirs, so the name must be taken
        // from the order. The list is opened again each time to read it.
        b.execute("update orbek_pec.ordem_compra_gado set codigo_empresa = $1 where id_ordem_compra_gado = $2",
                  {empresa, kOrdemAc});
        h.Abre({kLote1Ac}, true);
        EXPECT_EQ(h.Q_RomaneioAbate["ESTABELECIMENTO"].asString(), nome) << empresa;
    }
    // The order is inserted once per process, so its company has to be put back by hand for
    // whatever test runs next.
    b.execute("update orbek_pec.ordem_compra_gado set codigo_empresa = 1 where id_ordem_compra_gado = $1", {kOrdemAc});
}
