// The certificate and transit-guide prints of stand-alone notes on companies 1463 and 1464: the
// refusals before printing, the page geometry by routine, the failure message of a missing routine
// with the printer opened and closed, the consignee/destination rule, the edible check by the
// note's key and the generic certificate's totals line read back from the page.
#include "forms/rotinas_impressao_nota.h"
#include "outgoing/u_rel_nota_avulsa_certificado.h"
#include "platform/db/db.h"
#include "platform/db/errors.h"
#include "platform/textprint/text_document.h"
#include "platform/ui/messages.h"
#include "tests/outgoing/outgoing_fixture.h"

#include <gtest/gtest.h>

#include <QString>

#include <memory>
#include <string>

namespace orbek::test {
namespace {

// Runs from both SetUp and TearDown, so rows left by an interrupted run are gone before the next
// insert. An open transaction is rolled back first, so the deletes do not join work that a failed
// test left pending.
void limpaCertificado() {
    db::Database& d = dataBase();
    if (d.InTransaction()) d.Rollback();
    // Items go before their notes and are found by the note's key, so item keys may have any
    // value. A new test must keep its note keys within 1463001 to 1463099 or its rows stay behind.
    d.execute("delete from orbek_mat.item_nota_servico where sequencial_nota_saida between 1463001 and 1463099");
    d.execute("delete from orbek_mat.nota_saida where sequencial_nota_saida between 1463001 and 1463099");
    d.execute("delete from orbek_ven.produto where sequencial_produto between 14631 and 14639");
    d.execute("delete from orbek_fin.cliente where codigo_cliente = 14631");
    d.execute("delete from orbek_ven.parametros where codigo_empresa in (1463, 1464)");
    d.execute("delete from orbek_fis.empresa where codigo_empresa in (1463, 1464)");
    // There is no where clause, so the reset reaches every configuration row. With both routine
    // columns null, a test that needs a print routine has to set its name first.
    d.execute("update orbek.config_orbek set imprime_guia_transito = null, imprime_certificado_inspecao = null,"
              " calculo_faturamento = 'METODO_A'");
}

struct CertificadoTest : ::testing::Test {
    void SetUp() override {
        limpaCertificado();
        db::Database& d = dataBase();
        // Two companies exist so that one note number can occur in both. Only 1463 gets a
        // parameters row.
        d.execute("insert into orbek_fis.empresa (codigo_empresa, razao_social, uf, ramo_atividade, sif)"
                  " values (1463, 'FRIGORIFICO CERTIFICADO', 'MS', 'FRIG', '1234'), (1464, 'OUTRA PLANTA', 'SP', 'FRIG', '99')");
        // The series 7, the 4 copies and the zero SIF flag are read back by later tests; changing
        // them here breaks those expectations.
        d.execute("insert into orbek_ven.parametros (codigo_empresa, serie_certificado, vias_certificado, informar_numero_sif)"
                  " values (1463, '7', 4, 0)");
        d.execute("insert into orbek_fin.cliente (codigo_cliente, nome_cliente, uf) values (14631, 'ACOUGUE DESTINO', 'SP')");
        d.execute("insert into orbek_ven.produto (sequencial_produto, codigo_produto, descricao, comestivel) values"
                  " (14631, 'P14631', 'PICANHA', 1), (14632, 'P14632', 'SEBO', 0)");
    }
    void TearDown() override {
        // The routines registered by the tests capture locals of the test body by reference.
        // Registering null under the same name keeps them from being called once those locals are
        // gone, so a new routine name belongs in this list too.
        for (const char* r : {"ex_impressao_guia_transito_muskerva", "ex_certificado_teste_1463"})
            RegistraRotinaImpressao<TF_Rel_Nota_Avulsa_Certificado_Inspecao**>(r, nullptr);
        limpaCertificado();
    }

    // Seq is the key and Numero the printed number; the tests depend on keeping them apart. An
    // empty Situacao is stored as null through nullif.
    static void nota(int Seq, int Empresa, double Numero, const char* Situacao) {
        dataBase().execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, origem, codigo_empresa, nota_saida,"
                           " especie, serie, codigo_cliente, data_emissao, situacao) values ($1, 'M', $2, $3, 'NF', '1', 14631,"
                           " current_date, nullif($4, ''))",
                           {db::Value(Seq), db::Value(Empresa), db::Value(Numero), db::Value(std::string(Situacao))});
    }
    // Produto is the product's text code, such as P14631, not its numeric key.
    static void item(int Seq, int Nota, const char* Produto, double Peso) {
        dataBase().execute("insert into orbek_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida,"
                           " codigo_produto, descricao, quantidade, peso, codigo_unidade_medida) values ($1, $2, $3, 'ITEM', 1, $4, 'KG')",
                           {db::Value(Seq), db::Value(Nota), db::Value(std::string(Produto)), db::Value(Peso)});
    }
    // The company is 1463 even when the note belongs to 1464; the edible check uses that. FormShow
    // has already run when the caller gets the dialog, so configuration updates are made before
    // this call.
    static std::unique_ptr<TF_Rel_Nota_Avulsa_Certificado_Inspecao> dialogo(int Nota) {
        auto f = std::make_unique<TF_Rel_Nota_Avulsa_Certificado_Inspecao>(Nota, 1463, &dataBase());
        f->FormShow();
        return f;
    }
};

TEST_F(CertificadoTest, RefusalsBeforeThePrinterIsOpened) {
    nota(1463001, 1463, 901, "G");  // not issued: no goods to print
    item(14630011, 1463001, "P14631", 10);
    nota(1463002, 1463, 902, "I");
    item(14630021, 1463002, "P14631", 10);
    ui::ScriptedDialogs dialogos;
    // The note is issued and has goods, but no document type is chosen, so the type refusal is the
    // one that must appear.
    auto f = dialogo(1463002);
    f->B_VisualizaClick(true);
    EXPECT_EQ(dialogos.last().text.toStdString(), "Informe o tipo de Documento para imprimir!");
    EXPECT_EQ(f->ImpressoesAbertas, 0);

    auto g = dialogo(1463001);
    // The type is set here so that the refusal can only come from the goods check.
    g->rgTipoDocumento = 1;
    g->B_VisualizaClick(false);
    EXPECT_EQ(dialogos.last().text.toStdString(), "Não há produtos para imprimir!");
    EXPECT_EQ(g->ImpressoesAbertas, 0);

    // No routine configured: the printer opened and closed, the document's own message.
    struct Caso {
        int tipo;
        const char* texto;
    };
    const Caso casos[] = {{0, "Não foi possível executar a impressão da(s) guia(s) de transito!"},
                          {1, "Não foi possível executar a impressão do(s) certificado(s) sanitário!"}};
    for (const Caso& c : casos) {
        // Without the clear, last() could still return the message of the previous case.
        dialogos.clear();
        f->rgTipoDocumento = c.tipo;
        // The same dialog serves both cases and its counter keeps growing, from 0 to 1 and then
        // from 1 to 2, so the check is relative.
        const int antes = f->ImpressoesAbertas;
        f->B_VisualizaClick(c.tipo == 0);
        EXPECT_EQ(dialogos.last().text.toStdString(), c.texto);
        EXPECT_EQ(f->ImpressoesAbertas, antes + 1);
        EXPECT_FALSE(f->RDprint1.isOpen());
    }
}

TEST_F(CertificadoTest, PageGeometryByRoutine) {
    struct Caso {
        bool guia;
        const char* rotina;
        // The values are lines, columns, lines per inch and pitch: {64, 160, 8, 17} is checked
        // again below on the real printer. An empty {} leaves that member unset.
        GeometriaCertificado g;
    };
    // An unknown or empty guide name falls back to 44 lines and 136 columns, while an unknown
    // certificate name fixes only the 44 lines. The name with blanks around it still gets its own
    // 6 and 20, so the blanks do not prevent the match.
    const Caso casos[] = {
        {true, "ex_impressao_guia_transito_muskerva", {64, 160, 8, 17}},
        {true, "ex_impressao_guia_transito_desconhecida", {44, 136, {}, {}}},
        {true, "", {44, 136, {}, {}}},
        {true, "ex_impressao_guia_transito_pelmar_para", {51, 136, {}, {}}},
        {true, " ex_impressao_guia_transito_trabu ", {44, 136, 6, 20}},
        {true, "ex_ImpressaoGuiaTransitoQueviraTrabu", {57, 155, 8, 20}},
        {false, "ex_impressao_certificado_sanitario_desconhecido", {44, {}, {}, {}}},
        {false, "ex_impressao_certificado_sanitario_dervonia", {51, {}, {}, {}}},
        {false, "ex_impressao_certificado_sanitario_vqz_alimentos", {48, 136, 6, 17}},
        {false, "ex_ImpressaoCertificadoSanitarioDelquin", {48, 133, 6, 17}},
    };
    for (const Caso& c : casos) {
        const GeometriaCertificado g = c.guia ? GeometriaGuiaTransito(c.rotina) : GeometriaCertificadoSanitario(c.rotina);
        EXPECT_EQ(g, c.g) << c.rotina;
    }
    // For this routine the second argument chooses the page: true gives 63 by 140 at 8 lines per
    // inch, false gives 44 by 136 at 6. The pitch and the last flag stay the same.
    EXPECT_EQ(GeometriaGuiaTransito("ex_impressao_guia_transito_kdw_beef", true), (GeometriaCertificado{63, 140, 8, 17, true}));
    EXPECT_EQ(GeometriaGuiaTransito("ex_impressao_guia_transito_kdw_beef", false), (GeometriaCertificado{44, 136, 6, 17, true}));

    // The printer takes the geometry before the routine runs; the routine gets the dialog.
    nota(1463002, 1463, 902, "I");
    item(14630021, 1463002, "P14631", 10);
    dataBase().execute("update orbek.config_orbek set imprime_guia_transito = 'ex_impressao_guia_transito_muskerva'");
    // The null pointer and the zeros match none of the expected values, so a routine that never
    // ran fails the checks.
    TF_Rel_Nota_Avulsa_Certificado_Inspecao* recebido = nullptr;
    int linhas = 0, colunas = 0;
    textprint::LinesPerInch lpp{};
    textprint::Pitch cpi{};
    RegistraRotinaImpressao<TF_Rel_Nota_Avulsa_Certificado_Inspecao**>(
        "ex_impressao_guia_transito_muskerva", [&](TF_Rel_Nota_Avulsa_Certificado_Inspecao** f) {
            // The values are copied while the routine runs, because the printer is already closed
            // when B_VisualizaClick returns.
            recebido = *f;
            linhas = (*f)->RDprint1.document().geometry().lines;
            colunas = (*f)->RDprint1.document().geometry().columns;
            lpp = (*f)->RDprint1.TamanhoQteLPP();
            cpi = (*f)->RDprint1.FonteTamanhoPadrao();
        });
    auto f = dialogo(1463002);
    // Starting from pitch 10 proves that the 17 seen by the routine came from the geometry.
    f->RDprint1.setFonteTamanhoPadrao(textprint::Pitch::S10cpp);
    f->rgTipoDocumento = 0;
    f->B_VisualizaClick(false);
    EXPECT_EQ(recebido, f.get());
    EXPECT_EQ(linhas, 64);
    EXPECT_EQ(colunas, 160);
    EXPECT_EQ(lpp, textprint::LinesPerInch::Oito);
    EXPECT_EQ(cpi, textprint::Pitch::S17cpp);
    EXPECT_FALSE(f->RDprint1.isOpen());
    // The dialog is still alive here, so the null global pointer is not the work of its
    // destructor.
    EXPECT_EQ(F_Rel_Nota_Avulsa_Certificado_Inspecao, nullptr);
}

TEST_F(CertificadoTest, DiversosOnlyWhenConsigneeAndDestinationBothDiffer) {
    nota(1463002, 1463, 902, "I");
    item(14630021, 1463002, "P14631", 10);
    auto f = dialogo(1463002);
    // Despite its name, the parameter takes the note's key 1463002, not its number 902.
    f->Q_Relatorio.ParamByName("NOTA_SAIDA").setAsFloat(1463002);
    f->Q_Relatorio.Open();
    ASSERT_FALSE(f->Q_Relatorio.IsEmpty());
    // The destination is read from the query instead of being written out, so the cases compare
    // with exactly what the dialog sees.
    const std::string destino = f->Q_Relatorio.FieldByName("DESTINO").asString();
    const std::string consignatario = f->Q_Relatorio.FieldByName("CONSIGNATARIO").asString();
    EXPECT_EQ(consignatario, "ACOUGUE DESTINO");
    struct Caso {
        std::string consignatarioIni, destinoIni;
        bool diversos;
    };
    // Rows one and two change only one of the two values and must stay false; only the third
    // changes both.
    const Caso casos[] = {{"OUTRO ACOUGUE", destino, false},
                          {consignatario, "OUTRA CIDADE - XX", false},
                          {"OUTRO ACOUGUE", "OUTRA CIDADE - XX", true},
                          {consignatario, destino, false}};
    for (const Caso& c : casos) {
        // VerificaDiversos keeps its earlier decision while this flag is true, so each case has to
        // clear it.
        f->ChecouDiversos = false;
        f->Consignatario_Ini = c.consignatarioIni;
        f->Destino_Ini = c.destinoIni;
        f->VerificaDiversos();
        EXPECT_EQ(f->ImprimeDiversos, c.diversos) << c.consignatarioIni << " / " << c.destinoIni;
        EXPECT_TRUE(f->ChecouDiversos);
        EXPECT_EQ(f->Consignatario_Fim, consignatario);
    }
    // Decided once: a later row does not change it.
    f->ChecouDiversos = false;
    f->Consignatario_Ini = "OUTRO ACOUGUE";
    f->Destino_Ini = "OUTRA CIDADE - XX";
    f->VerificaDiversos();
    ASSERT_TRUE(f->ImprimeDiversos);
    // Both values now match the row, which would give false if decided again. The flag was not
    // cleared, so the earlier true must survive.
    f->Consignatario_Ini = consignatario;
    f->Destino_Ini = destino;
    f->VerificaDiversos();
    EXPECT_TRUE(f->ImprimeDiversos);
}

TEST_F(CertificadoTest, EdibleCheckReadsTheNoteByItsKey) {
    // Same number in two companies: only the note's own items count.
    nota(1463002, 1463, 905, "I");
    // A lookup by number 905 would mix this non-edible item with the edible one of company 1464.
    // By key, the first note gives 0 and the second gives 1.
    item(14630021, 1463002, "P14632", 10);
    nota(1463003, 1464, 905, "I");
    item(14630031, 1463003, "P14631", 10);
    nota(1463004, 1463, 906, "I");
    ui::ScriptedDialogs dialogos;
    EXPECT_EQ(dialogo(1463002)->VerificaProdutoComestivelNaoComestivel(), 0);
    EXPECT_EQ(dialogo(1463003)->VerificaProdutoComestivelNaoComestivel(), 1);
    // The note has no items, so the method shows its message and then leaves by exception instead
    // of returning a value.
    EXPECT_THROW(dialogo(1463004)->VerificaProdutoComestivelNaoComestivel(), SilentAbort);
    EXPECT_EQ(dialogos.last().text.toStdString(), "Não há produtos para imprimir!");
}

TEST_F(CertificadoTest, GenericCertificateTotalsLineByBillingMethod) {
    nota(1463002, 1463, 4321, "I");
    item(14630021, 1463002, "P14631", 10);
    dataBase().execute("update orbek.config_orbek set imprime_certificado_inspecao = 'ex_certificado_teste_1463'");
    // One element per character keeps string positions equal to print columns, even with accented
    // text.
    std::u32string linha23;
    RegistraRotinaImpressao<TF_Rel_Nota_Avulsa_Certificado_Inspecao**>(
        "ex_certificado_teste_1463", [&](TF_Rel_Nota_Avulsa_Certificado_Inspecao** f) {
            (*f)->Total_Peso = 1234.5;
            (*f)->ImprimeTotaisCertificadoSanitario();
            linha23 = (*f)->RDprint1.document().plainLine(1, 23);
        });
    struct Caso {
        const char* metodo;
        std::size_t coluna, colunaSerie;
    };
    // The columns count from 1. METODO_C puts the number at 24 and the series at 44; the other two
    // methods share 32 and 60.
    const Caso casos[] = {{"METODO_C", 24, 44}, {"METODO_A", 32, 60}, {"METODO_F", 32, 60}};
    for (const Caso& c : casos) {
        dataBase().execute("update orbek.config_orbek set calculo_faturamento = $1", {db::Value(std::string(c.metodo))});
        auto f = dialogo(1463002);
        f->rgTipoDocumento = 1;
        // If the routine did not run, the line of the previous method would otherwise be compared
        // again.
        linha23.clear();
        f->B_VisualizaClick(false);
        const QString texto = QString::fromStdU32String(linha23);
        // indexOf counts from 0, so index 23 becomes column 24, and a missing number gives -1 + 1
        // = 0, which matches no case.
        EXPECT_EQ(texto.indexOf("4321") + 1, static_cast<int>(c.coluna)) << c.metodo << ": " << texto.toStdString();
        // Neither the note number nor the weight contains a 7, so they cannot be taken for the
        // series.
        EXPECT_EQ(texto.indexOf("7 ") + 1, static_cast<int>(c.colunaSerie)) << c.metodo;  // the company's series
        EXPECT_TRUE(texto.contains("1.234,500")) << texto.toStdString();
    }
}

TEST_F(CertificadoTest, OpenedFromTheManagerByTheDocumentsNoteAndCompany) {
    nota(1463002, 1463, 902, "I");
    // The document id 146302 differs from the note's key 1463002, so the check on NotaSaida proves
    // that a lookup took place.
    dataBase().execute("update orbek_mat.nota_saida set id_nota_fiscal = 146302 where sequencial_nota_saida = 1463002");
    auto f = TF_Rel_Nota_Avulsa_Certificado_Inspecao::ParaDocumento(146302, 1463, &dataBase());
    EXPECT_EQ(f->NotaSaida(), 1463002);
    EXPECT_EQ(f->Empresa(), 1463);
    struct Caso {
        double id, empresa;
        const char* texto;
    };
    // The second case has a valid id with the wrong company and the third an unknown id; both get
    // the same text, while a zero id and company get their own.
    const Caso casos[] = {{0, 0, "Nenhum documento selecionado para imprimir o certificado!"},
                          {146302, 1464, "Documento selecionado não possui Nota Fiscal de Saída Avulsa para imprimir o certificado!"},
                          {146399, 1463, "Documento selecionado não possui Nota Fiscal de Saída Avulsa para imprimir o certificado!"}};
    for (const Caso& c : casos) {
        try {
            TF_Rel_Nota_Avulsa_Certificado_Inspecao::ParaDocumento(c.id, c.empresa, &dataBase());
            // Reached only when no refusal is thrown; it records the failure and lets the
            // remaining cases run.
            ADD_FAILURE() << c.id;
        } catch (const Refusal& r) {
            EXPECT_STREQ(r.what(), c.texto);
        }
    }
    // The company's parameters: series and copies; SIF hidden and empty when not asked for.
    f->EdtSif = "DIGITADO";
    f->FormShow();
    EXPECT_EQ(f->edSerie, "7");
    EXPECT_EQ(f->edGrau1, "0");
    EXPECT_EQ(f->edVias, 4);
    EXPECT_FALSE(f->EdtSifVisivel);
    EXPECT_EQ(f->EdtSif, "");
}

TEST(CertificadoTexto, RemoveCharBlanksLineBreaks) {
    struct Caso {
        const char* entrada;
        const char* saida;
    };
    // Each carriage return or line feed becomes one blank, so the length is kept: "A\r\nB" gives
    // two blanks. The last case expects a line break at the very end of the text to stay.
    const Caso casos[] = {{"A\r\nB", "A  B"}, {"SEM QUEBRA", "SEM QUEBRA"}, {"", ""}, {"X\nY\n", "X Y\n"}};
    for (const Caso& c : casos) EXPECT_EQ(RemoveChar(c.entrada), c.saida) << c.entrada;
}

} // namespace
} // namespace orbek::test
