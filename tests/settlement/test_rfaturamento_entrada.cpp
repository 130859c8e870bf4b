// The settlement's financial documents: the texts that need no screen (producer-note ranges, the
// receipt's part of the net value and its description, the ICMS-group warning, the two-decimal cut),
// the amounts in words of the library and of the database side by side, and the print screens over
// the real database, read back from their preview: the receipts' descriptions in printing order
// (also on a second print), the note kind in homologation, the rural-note layouts and the contract
// box, the issuer check and the refusal of a promissory note without one, the calculation's and the
// other settlement's promissory notes, the record's print button and the note-print registry.
#include "faturamento_fixture.h"
#include "tests/forms/texto_previa.h"
#include "tests/platform/ui/ui_fixture.h"

#include "forms/rotinas_impressao_nota.h"
#include "frame/extenso.h"
#include "platform/db/errors.h"
#include "platform/report/output.h"
#include "platform/ui/messages.h"
#include "platform/ui/print_dialog.h"
#include "settlement/impressao_acerto_regras.h"
#include "settlement/impressoes_promissoria.h"
#include "settlement/u_faturamento_detalhe.h"
#include "settlement/u_faturamento_entrada.h"
#include "settlement/u_rfaturamento_entrada.h"

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

using namespace orbek;
using namespace orbek::test::faturamento;

namespace {

// Decodes a UTF-8 literal, so expected texts with accents can be compared with the QString the
// forms and pages return.
QString q8(const char* s) { return QString::fromUtf8(s); }

// Company 739 (city "Cuiabá"): order 739001 of the rancher 739002 ("Rancheiro Impressão", CPF digits
// 12345678901) on property 739001, of species 739001 (group "BOVINOS TESTE"), with producer notes 5, 6,
// 7 and 9 on that property and 8 on another; settlement 739001 (net 300) with its note 739001 (number
// 4321 of 05/03/2026, products 250, 12 heads) and three payment lines of 100 turned into titles
// (739011 .. 739013, due 31/03/2026) plus one line of 150 not yet a title ("R", due 30/04/2026).
// Entity 739051 (code 739765, "Emitente Funcionário") is of type 7; entity 739052 (code 739766) is not.
void dadosImpressao() {
    // The static's initialiser runs the inserts once per process and later calls return at once,
    // so the tests share these rows. A test that updates one of them needs the old value put back
    // in TearDown. If an insert throws, the static stays uninitialised and the next call starts
    // the whole list again.
    static const bool feito = [] {
        db::Database& a = admin();
        a.execute("insert into orbek_fis.empresa (codigo_empresa, razao_social, uf, municipio, cgc, endereco, numero)"
                  " values (739, 'Frigorífico Impressão', 'MT', 'Cuiabá', '12.345.678/0001-90', 'Rua A', '10')");
        // ICMS group 1 and modelo_npr 0 are the starting state the tests assume: no warning on
        // opening and the contract box hidden.
        a.execute("insert into orbek_pec.parametros (codigo_empresa, funcao, descricao_funrural, sequencial_grupo_icms,"
                  " modelo_npr, observacao_npr) values (739, 'Ctrl+Shift+F9', 'Senar', 1, 0, 'OBS NPR')");
        a.execute("insert into orbek_pec.parametro_ordem_compra_gado (codigo_empresa, unidade_compra) values (739, 'A')");
        a.execute("insert into orbek_mat.parametro_materiais (codigo_empresa, devolucao_mt_prima_default) values (739, 'SD')");
        // Both values at 1 are what make the receipts say "NFe"; the homologation step changes the
        // second to 2 and expects "NFF".
        a.execute("insert into orbek_ven.parametros (codigo_empresa, utiliza_nfe, identificacao_ambiente_nfe) values (739, 1, 1)");
        // The issuer's id and code differ (739051 and 739765), so a lookup that confuses the two
        // does not find him. The CPFs are stored as bare digits, which shows which prints format
        // them and which do not.
        a.execute("insert into orbek_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, cpf_cnpj, endereco,"
                  " numero) values (739002, 739002, 'Rancheiro Impressão', 'F', '12345678901', 'Estrada B', '5'),"
                  " (739051, 739765, 'Emitente Funcionário', 'F', '98765432100', 'Rua do Emitente', '1'),"
                  " (739052, 739766, 'Outro Cadastro', 'F', null, null, null)");
        // Entity 739052 gets no row here, and that is why its code 739766 is turned down as an
        // issuer.
        a.execute("insert into orbek_ven.relacionamento_entidade (id_entidade, id_tipo_entidade) values (739002, 105), (739051, 107)");
        a.execute("insert into orbek_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, cgc) values"
                  " (739001, 739002, 'Rancheiro Impressão', '12345678901')");
        a.execute("insert into orbek_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, rg_inscricao,"
                  " uf, cidade) values (739001, 739002, 'Fazenda Impressão', '13.111.222-3', 'MT', 'Sorriso'),"
                  " (739002, 739002, 'Outra Fazenda', null, 'GO', 'Goiânia')");
        a.execute("insert into orbek_pec.grupo_especie (id_grupo_especie, descricao) values (739001, 'BOVINOS TESTE')");
        a.execute("insert into orbek_pec.especie_gado (id_especie_gado, descricao, id_grupo_especie) values (739001, 'Boi 739001', 739001)");
        a.execute("insert into orbek_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, situacao, data_compra,"
                  " data_abate, usuario, id_entidade_proprietario, id_propriedade_rural, peso_morto) values "
                  "(739001, 739, 'RE', localtimestamp(0)::date, localtimestamp(0)::date, 'COMPRADOR', 739002, 739001, 1)");
        a.execute("insert into orbek_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado,"
                  " id_especie_gado, quantidade) values (739001, 739001, 739001, 12)");
        a.execute("insert into orbek_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, codigo_empresa, data,"
                  " data_liberacao_fat) values (739001, 739001, 739, localtimestamp(0)::date, localtimestamp(0)::date)");
        a.execute("insert into orbek_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, tipo_peso, peso_liquido,"
                  " valor_unitario) values (739010, 739001, 'M', 1500, 300)");
        a.execute("insert into orbek_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado) values"
                  " (739011, 739001, 739001), (739012, 739001, 739001), (739013, 739001, 739001)");
        // The numbers go in as 9, 6, 5, 7, so the expected "5 a 7 e 9" also proves they get
        // sorted. Note 8 belongs to the other property: if it were taken in, the text would become
        // "5 a 9".
        a.execute("insert into orbek_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, id_entidade,"
                  " id_propriedade_rural, numero_nota_fiscal_produtor, quantidade) values"
                  " (739015, 739001, 739002, 739001, 9, 1), (739011, 739001, 739002, 739001, 6, 1), (739012, 739001, 739002, 739001, 5, 1),"
                  " (739013, 739001, 739002, 739001, 7, 1), (739014, 739001, 739002, 739002, 8, 1)");
        // The issue date is fixed, unlike the order's, because the receipts and promissory notes
        // print it. Products (250) and total (300) differ, so a text or comparison using the wrong
        // one shows up.
        a.execute("insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor,"
                  " nota_entrada, data_emissao, total_produtos, valor_total, id_propriedade_rural, situacao) values"
                  " (739001, 739, 739001, 4321, date '2026-03-05', 250, 300, 739001, 'F')");
        a.execute("insert into orbek_pec.item_especie_nota (id_item_especie_nota, sequencial_nota_entrada, id_especie_gado,"
                  " quantidade) values (739001, 739001, 739001, 12)");
        // The net value of 300 equals the three titled lines of 100, so the running sum reaches it
        // exactly on the third receipt and that one becomes the balance.
        a.execute("insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado, situacao_acerto, encerrado, cancelado,"
                  " data, id_propriedade_rural, valor_liquido, valor_bruto, sequencial_nota_entrada) values"
                  " (739001, 739001, 'C', 0, 0, localtimestamp(0)::date, 739001, 300, 320, 739001)");
        a.execute("insert into orbek_pec.acerto_lote (id_acerto, id_lote_abate) values (739001, 739001)");
        a.execute("insert into orbek_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto, sequencial_nota_entrada,"
                  " tipo_nota, valor) values (739001, 739001, 739001, 'P', 300)");
        for (int i = 1; i <= 3; ++i) {
            // One number serves as the key of both the title and its payment line, which is why $1
            // appears twice in the second insert.
            const double id = 739010 + i;
            a.execute("insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor,"
                      " sequencial_nota_entrada, data_emissao, data_vencimento, valor) values"
                      " ($1, 739, 739001, 739001, date '2026-03-05', date '2026-03-31', 100)",
                      {id});
            a.execute("insert into orbek_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, data, valor,"
                      " situacao_pagamento, sequencial_titulo_pagar, sequencial_nota_entrada) values"
                      " ($1, 739001, date '2026-03-31', 100, 'C', $1, 739001)",
                      {id});
        }
        // With this line the payments add up to 450, above the net of 300. The settlement's prints
        // must leave it out and give three pages, while the calculation's promissory note prints
        // this line alone.
        a.execute("insert into orbek_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, data, valor,"
                  " situacao_pagamento, sequencial_nota_entrada) values (739021, 739001, date '2026-04-30', 150, 'R', 739001)");
        return true;
    }();
    (void)feito;
}

} // namespace

// Opens the list and the detail form on order 739001 for each test, and leaves the print form to
// abre(), so a test can change parameters before the print opens.
struct ImpressaoTest : FaturamentoTest {
    void SetUp() override {
        FaturamentoTest::SetUp();
        dadosImpressao();
        // The session's company is set before any form opens, since the forms' queries run in this
        // session.
        sessao().execute("call pkg_orbek.set_empresa(739)");
        l = mostraListaFat(739);
        // The list must stand on the order before the detail form is created and shown; the detail
        // is then expected to find settlement 739001 in its own query.
        EXPECT_TRUE(l->MainTable.Locate("Número Ordem Compra", db::Value(739001.0)));
        d = ui::create<TF_FaturamentoDetalhe>(nullptr);
        d->Show();
        EXPECT_TRUE(d->Q_Acerto.Locate("ID_ACERTO", db::Value(739001.0)));
    }
    void TearDown() override {
        // The forms are freed in the reverse order of their creation. A QPointer turns null when
        // its object is destroyed, so a form that was not opened, or is already gone, is skipped.
        if (f) f->Free();
        if (d) d->Free();
        if (l) l->Free();
        // These updates undo whatever a test changed in the shared rows. They stand here and not
        // at the end of each test because TearDown also runs after a failed assertion.
        admin().execute("update orbek.config_orbek set codigo_pais_empresa = 1058, emitente_default = null,"
                        " imprime_nota_entrada_gado = null");
        admin().execute("update orbek_pec.parametros set sequencial_grupo_icms = 1, modelo_npr = 0 where codigo_empresa = 739");
        admin().execute("update orbek_ven.parametros set utiliza_nfe = 1, identificacao_ambiente_nfe = 1"
                        " where codigo_empresa = 739");
        // The session goes back to company 1, so the next fixture does not start on 739.
        sessao().execute("call pkg_orbek.set_empresa(1)");
        FaturamentoTest::TearDown();
    }
    // The settlement print shown (modeless) over the record.
    TF_RFaturamentoEntrada& abre() {
        // The earlier print is freed first, so a reference returned by a previous abre() must not
        // be used after a new call.
        if (f) f->Free();
        f = ui::create<TF_RFaturamentoEntrada>(nullptr);
        // The global pointer is set before Show, so code that runs while the form is opening can
        // already reach it there.
        F_RFaturamentoEntrada = f;
        f->Show();
        return *f;
    }
    // Every page's texts of the last document, one string a page.
    QStringList paginas() const {
        QStringList r;
        // With no form or no document the result is an empty list, so callers check the size with
        // ASSERT before they index a page.
        if (!f || !f->UltimoDocumento) return r;
        for (int i = 0; i < f->UltimoDocumento->pageCount(); ++i)
            r << f->UltimoDocumento->pageTexts(i).join(QLatin1Char('\n'));
        return r;
    }
    // Clicks the preview button and returns the text read from the preview. The click also leaves
    // the document in UltimoDocumento, so paginas() has to be called after this.
    QString previa() {
        return test::textoDaPrevia([this] { f->B_Visualiza->Click(); });
    }
    QPointer<TF_FaturamentoEntrada> l;
    QPointer<TF_FaturamentoDetalhe> d;
    QPointer<TF_RFaturamentoEntrada> f;
};

TEST(ImpressaoAcertoRegras, ProducerNotesAsRanges) {
    // The numbers are sorted, repeats dropped and consecutive runs joined: 5, 6, 7, 9 gives the
    // run 5 to 7 and a lone 9, hence "5 a 7 e 9". Two neighbours already make a range (4, 5 gives
    // "4 a 5"), and 2, 2, 3 counts as 2, 3. An empty list gives an empty text.
    const std::pair<std::vector<long long>, const char*> casos[] = {
        {{5, 6, 7, 9}, "5 a 7 e 9"}, {{9, 7, 5, 6}, "5 a 7 e 9"}, {{1}, "1"},        {{}, ""},
        {{1, 3, 5}, "1 e 3 e 5"},    {{4, 5}, "4 a 5"},          {{2, 2, 3}, "2 a 3"},
    };
    for (const auto& [n, texto] : casos) EXPECT_EQ(FaixasNumeros(n), texto);
}

TEST(ImpressaoAcertoRegras, TwoDecimalCutKindOfNoteAndIcmsWarning) {
    // The third decimal is cut, not rounded: rounding 10.129 would give 10.13.
    EXPECT_DOUBLE_EQ(TruncaDuasCasas(10.129), 10.12);
    EXPECT_DOUBLE_EQ(TruncaDuasCasas(0.07), 0.07);  // 0.07 * 100 is 7.000000000000001 or 6.99..: kept by the 0.0001
    EXPECT_DOUBLE_EQ(TruncaDuasCasas(5), 5);
    // "NFe" needs both values at 1; with either one different the text is "NFF".
    const struct {
        double nfe, ambiente;
        const char* tipo;
    } tipos[] = {{0, 1, "NFF"}, {0, 2, "NFF"}, {1, 2, "NFF"}, {1, 1, "NFe"}};
    for (const auto& t : tipos) EXPECT_EQ(TipoNotaRecibo(t.nfe, t.ambiente), t.tipo) << t.nfe << " " << t.ambiente;
    // Group 0 counts as not configured and gives the warning with the company number in it.
    // Another group gives an empty text, which means there is nothing to warn about.
    EXPECT_EQ(AvisoGrupoIcms(739, 0), "Grupo de Icms não configurado nos parâmetros de Compra de Gado (Aba Faturamento)"
                                     " para a Empresa739.\rPara continuar faça a parametrização necessária.");
    EXPECT_EQ(AvisoGrupoIcms(739, 3), "");
}

TEST(ImpressaoAcertoRegras, ReceiptPartsAndDescriptions) {
    // Three lines of 100 against a net of 300, in printing order.
    EXPECT_EQ(ParcelaDoRecibo(3, 300, 250, 100), ParcelaRecibo::Parcial);
    // The last argument is the running sum up to this receipt: 100 and 200 are still short of the
    // net 300, and 300 reaches it, so the third receipt is the balance.
    EXPECT_EQ(ParcelaDoRecibo(3, 300, 250, 200), ParcelaRecibo::Parcial);
    EXPECT_EQ(ParcelaDoRecibo(3, 300, 250, 300), ParcelaRecibo::Saldo);
    // One line: equal to the net value or to the note's products; otherwise no description.
    EXPECT_EQ(ParcelaDoRecibo(1, 300, 250, 300), ParcelaRecibo::Total);
    // The net 280 does not match, but 250 equals the note's products, so this is still the total.
    // In the next case 260 matches neither of them.
    EXPECT_EQ(ParcelaDoRecibo(1, 280, 250, 250), ParcelaRecibo::Total);
    EXPECT_EQ(ParcelaDoRecibo(1, 280, 250, 260), ParcelaRecibo::Nenhuma);
    // In doubles 0.1 + 0.2 is 0.30000000000000004, so a plain == against 0.3 would fail here.
    EXPECT_EQ(ParcelaDoRecibo(1, 0.3, 0, 0.1 + 0.2), ParcelaRecibo::Total);  // compared to the cent
    EXPECT_EQ(DescricaoRecibo(ParcelaRecibo::Total, "NFe", "4321", "05/03/2026", false, 1),
              "total líquido da NFe 4321 de 05/03/2026");
    EXPECT_EQ(DescricaoRecibo(ParcelaRecibo::Saldo, "NFF", "4321", "05/03/2026", false, 2),
              "saldo do total líquido da NFF 4321 de 05/03/2026");
    // The Spanish text ignores the note kind passed in and says "factura" instead.
    EXPECT_EQ(DescricaoRecibo(ParcelaRecibo::Total, "NFe", "4321", "05/03/2026", true, 1),
              "total liquido de la factura  4321 de 05/03/2026");
    // The last argument is the copy on the page. In the Spanish partial text it changes the
    // spacing: three spaces before the number on copy 1, two on copy 2.
    EXPECT_EQ(DescricaoRecibo(ParcelaRecibo::Parcial, "NFe", "4321", "05/03/2026", true, 1),
              "parcial do total líquido de la factura   4321 de 05/03/2026");
    EXPECT_EQ(DescricaoRecibo(ParcelaRecibo::Parcial, "NFe", "4321", "05/03/2026", true, 2),
              "parcial do total líquido de la factura  4321 de 05/03/2026");
    EXPECT_EQ(DescricaoRecibo(ParcelaRecibo::Nenhuma, "NFe", "4321", "05/03/2026", false, 1), "");
}

struct ExtensoAcertoTest : FaturamentoTest {};

TEST_F(ExtensoAcertoTest, AmountsInWordsOfTheLibraryAndOfTheDatabaseAgree) {
    // The list covers cents alone, singular and plural, round thousands and millions, and the
    // largest amount below 1e12. 2.675 is stored slightly below its written value, so it shows
    // whether both sides round the half cent alike.
    const double valores[] = {0.01, 1, 1.99, 2, 16, 21, 31, 100, 101, 115.15, 1000, 1050, 1234.05, 21000, 1000000,
                              1001001, 2500000, 3000000000.0, 2.675, 999999999999.99, 15, 40, 99.99, 1000000.01,
                              0};
    std::vector<db::Value> parametro(1);
    for (double v : valores) {
        parametro[0] = db::Value(v);
        // For zero the database must give an empty text, and the library is not asked. For the
        // other values the library's own result is the expectation, so a change on one side alone
        // fails here.
        EXPECT_EQ(textoFat("select orbek.extenso($1)", parametro), v == 0 ? "" : TExtenso().Valor(v)) << v;
        EXPECT_EQ(textoFat("select orbek.extenso_espanhol($1, 1)", parametro), v == 0 ? "" : TExtenso::EmEspanhol().Valor(v))
            << v;
        EXPECT_EQ(textoFat("select orbek.extenso_ingles($1, 1)", parametro), v == 0 ? "" : TExtenso::EmIngles().Valor(v))
            << v;
    }
    // Amounts out of range raise an error instead of giving a text: a negative one, and 1e12 in
    // English, just above the 999999999999.99 accepted in the list.
    EXPECT_THROW(admin().execute("select orbek.extenso(-1)"), db::DatabaseError);
    EXPECT_THROW(admin().execute("select orbek.extenso_ingles(1e12)"), db::DatabaseError);
}

TEST_F(ImpressaoTest, ReceiptsReadPartialPartialBalanceInPrintingOrderAlsoOnASecondPrint) {
    // Created before the form opens, so messages shown during opening are collected too.
    ui::ScriptedDialogs dialogos;
    TF_RFaturamentoEntrada& t = abre();
    EXPECT_EQ(t.windowTitle(), QStringLiteral("Imprime Documentos Financeiros"));
    EXPECT_EQ(t.Concatena_NFP(739001), "5 a 7 e 9");
    t.RadioButton3->click();
    // The second round proves that the running sum starts again for each print. If it went on from
    // 300, the first receipt would no longer read as partial.
    for (int vez = 0; vez < 2; ++vez) {
        const QString primeira = previa();
        const QStringList p = paginas();
        ASSERT_EQ(p.size(), 3);
        EXPECT_EQ(primeira, p[0]);
        const char* esperado[] = {"parcial do total líquido da NFe 4321 de 05/03/2026",
                                  "parcial do total líquido da NFe 4321 de 05/03/2026",
                                  "saldo do total líquido da NFe 4321 de 05/03/2026"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(p[i].count(q8(esperado[i])), 2) << vez << " " << i;  // both copies
            EXPECT_TRUE(p[i].contains(QStringLiteral("(CEM REAIS)"))) << i;
            EXPECT_TRUE(p[i].contains(q8("Cuiabá ,05 de Março de 2026"))) << i;
            // The CPF is stored as 12345678901, so finding it with dots and dash shows that the
            // receipt formats it.
            EXPECT_TRUE(p[i].contains(QStringLiteral("123.456.789-01"))) << i;
        }
    }
    // Homologation prints "NFF".
    admin().execute("update orbek_ven.parametros set identificacao_ambiente_nfe = 2 where codigo_empresa = 739");
    // The form is opened again after the update, so the check holds whether the environment is
    // read on opening or on printing.
    abre().RadioButton3->click();
    previa();
    ASSERT_EQ(paginas().size(), 3);
    EXPECT_TRUE(paginas()[2].contains(q8("saldo do total líquido da NFF 4321 de 05/03/2026")));
    EXPECT_TRUE(dialogos.texts().isEmpty()) << dialogos.texts().join('|').toStdString();

    // The same document written as a PDF.
    QTemporaryDir dir;
    // The temporary folder is removed with its contents when dir goes out of scope. The QFile is
    // declared later and so is destroyed first, which closes the file before the removal.
    const QString pdf = dir.filePath(QStringLiteral("recibos.pdf"));
    report::writePdf(*f->UltimoDocumento, pdf);
    QFile arquivo(pdf);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_TRUE(arquivo.read(5).startsWith("%PDF"));
}

TEST_F(ImpressaoTest, PromissoryNoteNeedsACheckedIssuer) {
    ui::ScriptedDialogs dialogos;
    TF_RFaturamentoEntrada& t = abre();
    EXPECT_TRUE(t.RadioButton1->isChecked());
    EXPECT_TRUE(t.gbEmitente->isVisible());
    // Without an issuer: refused before anything is printed.
    try {
        // A try block is used instead of EXPECT_THROW because the text of the refusal is checked
        // too: it must mention the issuer.
        t.B_Visualiza->Click();
        ADD_FAILURE() << "printed without an issuer";
    } catch (const Refusal& r) {
        EXPECT_NE(std::string(r.what()).find("Emitente"), std::string::npos);
    }
    EXPECT_FALSE(t.UltimoDocumento);
    // A code that is not of an issuer: told, cleared.
    t.NumEdit1->setValue(739766);
    // Setting the value from code does not leave the field, so the exit handler, which checks the
    // code, is called by hand.
    t.NumEdit1Exit(t.NumEdit1);
    EXPECT_EQ(dialogos.texts(), QStringList{q8("O Código selecionado não é um funcionário válido! ")});
    // The field is empty again after the message, so the next print is refused just as if no code
    // had been typed.
    EXPECT_FALSE(t.NumEdit1->Value());
    EXPECT_THROW(t.B_Visualiza->Click(), Refusal);
    // The configured default issuer is taken when the document is chosen.
    admin().execute("update orbek.config_orbek set emitente_default = 739765");
    // This button is already checked; choosing it again is what brings in the issuer configured
    // after the form was opened.
    t.RadioButton1->click();
    EXPECT_EQ(t.Label2->text(), q8("Emitente Funcionário"));
    const QString texto = previa();
    EXPECT_EQ(paginas().size(), 3);
    // The day in words comes from the due date, 31/03/2026, and the date after the city from the
    // note's issue, 05/03/2026. The issuer's CPF is expected as bare digits, the payee's with its
    // punctuation.
    for (const char* parte : {"Não Negociável", "Emitente Funcionário", "98765432100", "Rua do Emitente 1",
                              "Trinta e Um dia(s) do mes de Março de 2026", "(CEM REAIS)", "Cuiabá, 05 de Março de 2026",
                              "Rancheiro Impressão", "123.456.789-01"})
        EXPECT_TRUE(texto.contains(q8(parte))) << parte << "\n" << texto.toStdString();
    // The printer path asks first; a cancelled dialog prints nothing.
    f->UltimoDocumento.reset();
    // A chooser that returns false stands for a cancelled dialog. The document left by the preview
    // was dropped just before, so one found afterwards could only come from this click.
    ui::PrintDialog::setChooser([](QPrinter&) { return false; });
    t.B_Imprime->Click();
    // The chooser is set on the class and outlives this test, so it is emptied again for the tests
    // that follow.
    ui::PrintDialog::setChooser({});
    EXPECT_FALSE(t.UltimoDocumento);
}

TEST_F(ImpressaoTest, SpanishCountryWritesDaysAndReceiptsInSpanish) {
    ui::ScriptedDialogs dialogos;
    admin().execute("update orbek.config_orbek set codigo_pais_empresa = 5860");
    TF_RFaturamentoEntrada& t = abre();
    EXPECT_EQ(t.DiaExtenso(31), "Treinta y uno");
    t.RadioButton3->click();
    previa();
    const QStringList p = paginas();
    ASSERT_EQ(p.size(), 3);
    // The two expected texts differ only in the spaces before the number, one for each copy on the
    // page.
    EXPECT_TRUE(p[0].contains(q8("parcial do total líquido de la factura   4321 de 05/03/2026")));
    EXPECT_TRUE(p[0].contains(q8("parcial do total líquido de la factura  4321 de 05/03/2026")));
    // With Arial's widths (Liberation Sans) the amount in words goes on past the line's end.
    EXPECT_TRUE(p[0].contains(q8("importância líquida de 100,00 (CIEN\nGUARANÍES)"))) << p[0].toStdString();
    // Either date satisfies this check: the due date (31) or the note's issue date (05).
    EXPECT_TRUE(p[0].contains(q8("31 de Marzo de 2026")) || p[0].contains(q8("05 de Marzo de 2026")));
}

TEST_F(ImpressaoTest, IcmsGroupWarningOnOpeningAndRefusalOnPrinting) {
    ui::ScriptedDialogs dialogos;
    // A null group must be treated like group 0 and give the same warning.
    admin().execute("update orbek_pec.parametros set sequencial_grupo_icms = null where codigo_empresa = 739");
    TF_RFaturamentoEntrada& t = abre();
    const QString aviso = q8("Grupo de Icms não configurado nos parâmetros de Compra de Gado (Aba Faturamento) para a "
                             "Empresa739.\rPara continuar faça a parametrização necessária.");
    EXPECT_EQ(dialogos.texts(), QStringList{aviso});
    t.RadioButton3->click();
    // Printing repeats the warning and then stops with SilentAbort, so the list of messages holds
    // the same text twice, once for opening and once for printing.
    EXPECT_THROW(t.B_Visualiza->Click(), SilentAbort);
    EXPECT_EQ(dialogos.texts(), (QStringList{aviso, aviso}));
    EXPECT_FALSE(t.UltimoDocumento);
}

TEST_F(ImpressaoTest, RuralNoteLayoutsAndTheContractBox) {
    ui::ScriptedDialogs dialogos;
    {
        // The inner block keeps this reference from outliving its form, which the next abre()
        // frees.
        TF_RFaturamentoEntrada& t = abre();
        t.RadioButton2->click();
        EXPECT_FALSE(t.cbContrato->isVisible());  // MODELO_NPR 0
        EXPECT_FALSE(t.gbEmitente->isVisible());
        const QString texto = previa();
        // Layout 0 prints one page for each title, so three; layout 1, further down, puts the
        // settlement on a single page.
        EXPECT_EQ(paginas().size(), 3);
        EXPECT_TRUE(texto.contains(q8("BOVINOS TESTE para abate conforme Nota(s) Fiscal(is)"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(q8("NOTA PROMISSÓRIA RURAL")));
        EXPECT_TRUE(texto.contains(QStringLiteral("739013")));  // the first line's title key
    }
    admin().execute("update orbek_pec.parametros set modelo_npr = 1 where codigo_empresa = 739");
    TF_RFaturamentoEntrada& t = abre();
    t.RadioButton2->click();
    EXPECT_TRUE(t.cbContrato->isVisible());
    EXPECT_FALSE(t.cbContrato->isChecked());
    previa();
    ASSERT_EQ(paginas().size(), 1);
    // The 12 heads come from the note's species item, and the group's description, not the
    // species' own name, follows them.
    EXPECT_TRUE(paginas()[0].contains(q8("12 (doze) BOVINOS TESTE para abate"))) << paginas()[0].toStdString();
    EXPECT_TRUE(paginas()[0].contains(q8("a quantia de CEM REAIS")));
    t.cbContrato->setChecked(true);
    previa();
    // Ticking the box adds the contract as a second page after the rural note.
    ASSERT_EQ(paginas().size(), 2);
    EXPECT_TRUE(paginas()[1].contains(q8("INSTRUMENTO PARTICULAR DE COMPRA E ")));
    // The contract lists the due date and value of each title in one line, joined by " / ". The
    // line of 150 is not among them, and the total stays 300.
    EXPECT_TRUE(paginas()[1].contains(q8("31/MAR/2026 - 100,00 / 31/MAR/2026 - 100,00 / 31/MAR/2026 - 100,00")))
        << paginas()[1].toStdString();
    EXPECT_TRUE(paginas()[1].contains(q8("R$ 300,00 (trezentos reais)")));
    // The receipt hides the contract box again.
    t.RadioButton3->click();
    EXPECT_FALSE(t.cbContrato->isVisible());
}

TEST_F(ImpressaoTest, CalculationAndOtherSettlementPromissoryNotes) {
    ui::ScriptedDialogs dialogos;
    // Both prints in this test are dated with the current day, not the note's issue date, so the
    // expected text is built at run time.
    const std::string hoje = DataPorExtensoDocumento(db::DateTime::now(), false);
    // Without an issuer the calculation's note is refused.
    bool recusou = false;
    // The callback is registered before the window opens and closes it itself; the checks after
    // the opening call rely on it having run by then.
    test::whenShown(QStringLiteral("F_RCalculoFaturamentoEntrada"), [&](QWidget* w) {
        auto* c = static_cast<TF_RCalculoFaturamentoEntrada*>(w);
        EXPECT_FALSE(c->RadioButton2->isEnabled());
        EXPECT_FALSE(c->RadioButton3->isEnabled());
        try {
            // The refusal is caught inside the callback, so it does not travel out through the
            // form's event handling, and the flag carries the result to the test.
            c->B_Visualiza->Click();
        } catch (const Refusal&) {
            recusou = true;
        }
        // An invalid code stays for correction.
        c->NumEdit1->setValue(739766);
        c->NumEdit1Exit(c->NumEdit1);
        // This differs from the settlement's print, where the same invalid code is cleared from
        // the field.
        EXPECT_EQ(c->NumEdit1->asFloat(), 739766);
        c->Close();
    });
    AbreRCalculoFaturamentoEntrada(nullptr);
    EXPECT_TRUE(recusou);

    // The default issuer is set before the second opening, because this form is expected to show
    // his name as soon as it appears.
    admin().execute("update orbek.config_orbek set emitente_default = 739765");
    QString texto;
    test::whenShown(QStringLiteral("F_RCalculoFaturamentoEntrada"), [&](QWidget* w) {
        auto* c = static_cast<TF_RCalculoFaturamentoEntrada*>(w);
        EXPECT_EQ(c->Label2->text(), q8("Emitente Funcionário"));
        texto = test::textoDaPrevia([c] { c->B_Visualiza->Click(); });
        ASSERT_TRUE(c->UltimoDocumento);
        EXPECT_EQ(c->UltimoDocumento->pageCount(), 1);  // the one "R" line
        c->Close();
    });
    AbreRCalculoFaturamentoEntrada(nullptr);
    for (const std::string& parte : {std::string("Cuiabá, ") + hoje, std::string("150,00"), std::string("(CENTO E CINQUENTA REAIS)"),
                                     std::string("Trinta dia(s) do mes de Abril de 2026"), std::string("12345678901")})
        EXPECT_TRUE(texto.contains(QString::fromStdString(parte))) << parte << "\n" << texto.toStdString();

    // The other settlement's print: its company's city, the default issuer, no payee document.
    texto.clear();
    test::whenShown(QStringLiteral("F_RFaturamentoEntradaSituacao"), [&](QWidget* w) {
        auto* s = static_cast<TF_RFaturamentoEntradaSituacao*>(w);
        // The only document offered here is fixed: the button is checked but disabled, and the
        // issuer box is therefore visible from the start.
        EXPECT_FALSE(s->RadioButton1->isEnabled());
        EXPECT_TRUE(s->RadioButton1->isChecked());
        EXPECT_TRUE(s->gbEmitente->isVisible());
        texto = test::textoDaPrevia([s] { s->B_Visualiza->Click(); });
        s->Close();
    });
    AbreRFaturamentoEntradaSituacao(nullptr, 739001);
    EXPECT_TRUE(texto.contains(QString::fromStdString("Cuiabá, " + hoje))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Quirandela")));
    EXPECT_TRUE(texto.contains(q8("Emitente Funcionário")));
    // These are the same digits the calculation's note was expected to show, so their absence
    // proves that this print leaves the payee's document out.
    EXPECT_FALSE(texto.contains(QStringLiteral("12345678901")));
}

TEST_F(ImpressaoTest, RecordButtonChecksTheDocumentsFirstAndNotesPrintOnlyThroughRegisteredRoutines) {
    ui::ScriptedDialogs dialogos;
    bool abriu = false;
    test::whenShown(QStringLiteral("F_RFaturamentoEntrada"), [&](QWidget* w) {
        abriu = true;
        static_cast<TF_RFaturamentoEntrada*>(w)->Close();
    });
    // The documents are checked first: while that check refuses, no print opens; once it passes,
    // the print shows.
    bool recusou = false;
    try {
        // The click may end in a refusal or in the print being shown, depending on the document
        // check, so both outcomes are recorded.
        d->SpeedButton8->Click();
    } catch (const Refusal&) {
        recusou = true;
    }
    // Exactly one of the two must have happened: a refusal that still opened the print fails, and
    // so does a click that did neither.
    EXPECT_NE(recusou, abriu);

    TF_RFaturamentoEntrada& t = abre();
    // Drops the messages collected so far, so the comparison below sees only what ImprimeNota
    // shows.
    dialogos.clear();
    // The name is stored with spaces around it but registered without them below, so the lookup
    // has to trim it. Nothing is registered under it yet, so the first call can only give the
    // message.
    admin().execute("update orbek.config_orbek set imprime_nota_entrada_gado = '  rotina_inexistente '");
    t.ImprimeNota(739001);
    EXPECT_EQ(dialogos.texts(), QStringList{q8("Não foi possível executar a impressão da(s) nota(s)!")});
    double impressa = 0;
    // The routine receives the note's key as a double; storing it shows that the registered
    // function ran and for which note.
    RegistraRotinaImpressaoNota("rotina_inexistente", [&](QWidget*, double nf) { impressa = nf; });
    dialogos.clear();
    t.ImprimeNota(739001);
    // Registering an empty function takes the routine out again. The lambda refers to a local
    // variable of this test, so it must not stay in the registry after the test ends.
    RegistraRotinaImpressaoNota("rotina_inexistente", {});
    EXPECT_DOUBLE_EQ(impressa, 739001);
    EXPECT_TRUE(dialogos.texts().isEmpty());
}
