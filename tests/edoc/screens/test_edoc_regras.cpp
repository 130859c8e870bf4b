// The manager screen's rules without widgets: the certificate banner, the emission form of the
// mode box, the mode configuration and status answers, the terminal emission types, the CT-e
// mode and the selection walk of the note grids.
#include "edoc/manager/cliente_manager.h"
#include "edoc/screens/u_edoc_regras.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using namespace orbek;

// The threshold is strict: 50 days left with a notice of 50 gives no banner, 49 does, and 9
// against a notice of 10 does too. Zero has its own text, and the two negative rows share the
// expired one without a day count.
TEST(CertificadoEDoc, TheBannerByTheDaysLeftAndTheNotice) {
    struct Caso {
        long long dias;
        double notificacao;
        const char* banner;
    };
    const Caso casos[] = {
        {50, 50, ""},
        {51, 50, ""},
        {49, 50, "Faltam 49 Dia(s) para vencer o Certificado Digital!"},
        {1, 50, "Faltam 1 Dia(s) para vencer o Certificado Digital!"},
        {0, 50, "O Certificado Digital Vence Hoje!"},
        {-1, 50, "O Certificado Digital expirou!"},
        {-400, 50, "O Certificado Digital expirou!"},
        {10, 10, ""},
        {9, 10, "Faltam 9 Dia(s) para vencer o Certificado Digital!"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(textoVencimentoCertificado(c.dias, c.notificacao), c.banner) << c.dias << "/" << c.notificacao;
        // The expected flag is derived from the expected text, so a row fails if the warning flag
        // and the banner disagree.
        EXPECT_EQ(certificadoEmAviso(c.dias, c.notificacao), *c.banner != '\0') << c.dias;
    }
}

// Both calls pass the city, but the "nfe" path leaves it out. The CNPJ is cut down to its digits,
// and a blank in the group becomes a plus sign.
TEST(CertificadoEDoc, TheRequestNamesTheCityOnlyForServiceNotesAndEncodesEveryValue) {
    EXPECT_EQ(caminhoVencimentoCertificado("nfe", "BOA VISTA", "12.345.678/0001-95", "Cuiabá"),
              "/ManagerAPIWeb/nfe/modo?GETVENCIMENTOCERTIFICADO&Grupo=BOA+VISTA&CNPJ=12345678000195");
    // Unencoded, the "&" and "=" of this group would split the query into extra parameters. The
    // "á" of the city goes out as its two UTF-8 bytes.
    const std::string nfse = caminhoVencimentoCertificado("nfse", "G&x=1", "12345678000195", "Cuiabá");
    // rfind with position 0 is a starts-with test, so the digits after "CNPJ=" are left unchecked
    // here.
    EXPECT_EQ(nfse.rfind("/ManagerAPIWeb/nfse/modo?GETVENCIMENTOCERTIFICADO&nomecidade=Cuiab%C3%A1&Grupo=G%26x%3D1&CNPJ=", 0), 0u)
        << nfse;
}

TEST(ModosEDoc, TheEmissionFormOfTheModeBox) {
    struct Caso {
        int item;
        const char* texto;
        int codigo;
    };
    // Item 1 gives 5 whatever its text says. Item 2 needs the text to tell 6 from 7, and a text it
    // does not know, such as "SCAN", falls back to 1, as does -1, a box with nothing selected.
    const Caso casos[] = {{1, "FS-DA", 5}, {1, "qualquer", 5}, {2, "SVC-AN", 6}, {2, "SVC-RS", 7},
                          {3, "EPEC", 4},  {0, "Normal", 1},   {2, "SCAN", 1},   {-1, "", 1}};
    for (const Caso& c : casos) EXPECT_EQ(formaEmissaoSelecionada(c.item, c.texto).codigo, c.codigo) << c.texto;
}

// The mode is found after a section header or another line, with or without a line end, and in
// lower case. An unknown or absent mode gives nullopt and not 0, because 0 is the item of NORMAL.
TEST(ModosEDoc, TheModeConfigurationGivesTheBoxItem) {
    EXPECT_EQ(itemModoConfiguracao("[Config]\r\nModoOperacao=NORMAL\r\n"), 0);
    EXPECT_EQ(itemModoConfiguracao("ModoOperacao=FS\n"), 1);
    EXPECT_EQ(itemModoConfiguracao("ModoOperacao=fsda"), 1);
    EXPECT_EQ(itemModoConfiguracao("x=1\nModoOperacao=SVCRS\n"), 2);
    EXPECT_EQ(itemModoConfiguracao("ModoOperacao=EPEC"), 3);
    EXPECT_EQ(itemModoConfiguracao("ModoOperacao=DPEC"), std::nullopt);
    EXPECT_EQ(itemModoConfiguracao(""), std::nullopt);
}

// The text is cut at each semicolon, and pieces that are blank after trimming are dropped, so ";
// ;" and the closing semicolon add no empty reason.
TEST(ModosEDoc, ContingencyReasonsAreTheTrimmedPieces) {
    EXPECT_EQ(motivosContingencia(" Sefaz fora do ar ; ;Sem internet;"),
              (std::vector<std::string>{"Sefaz fora do ar", "Sem internet"}));
    EXPECT_TRUE(motivosContingencia("").empty());
}

// The second argument picks the table: true for NFe, false for NFCe. They agree from Normal to
// SCAN and part after it: SVCAN is 4 for NFe but unknown for NFCe.
TEST(ModosEDoc, StatusModeCodesOfBothTables) {
    struct Caso {
        const char* modo;
        std::optional<int> nfce, nfe;
    };
    const Caso casos[] = {{"Normal", 0, 0},           {"FSDA", 1, 1}, {"FS", 1, 1},
                          {"DPEC", 2, 2},             {"SCAN", 3, 3}, {"SVCAN", std::nullopt, 4},
                          {"EPEC", std::nullopt, 4}, {"SVCRS", std::nullopt, 5}, {"OUTRO", std::nullopt, std::nullopt}};
    for (const Caso& c : casos) {
        EXPECT_EQ(codigoModoStatus(c.modo, false), c.nfce) << c.modo;
        EXPECT_EQ(codigoModoStatus(c.modo, true), c.nfe) << c.modo;
    }
}

TEST(ModosEDoc, StatusAnswersSkipFourOrThirteenCharactersAfterTheirMarks) {
    // Four characters are skipped here: after "SCAN=" the "1234" goes and the text runs to the
    // semicolon. The "NORMAL=x" before SCAN must not be taken for the service status, which comes
    // from the later "NORMAL=", where "5678" is skipped.
    const TStatusNFCe nfce =
        ValidarStatusNFCe("AMBIENTE=Homologacao|MODOATUAL=FS NORMAL=x SCAN=1234Em operacao; NORMAL=5678Ativo|[Estatística]");
    EXPECT_EQ(nfce.Ambiente, "Homologacao");
    EXPECT_EQ(nfce.Modo, 1);
    EXPECT_EQ(nfce.SitScan, "Em operacao");
    EXPECT_EQ(nfce.SitSefaz, "Ativo");

    // This reader skips thirteen characters, the length of both "1234567890123" and
    // "abcdefghijklm". EPEC gives 4, so the mode goes through the NFe table.
    const TStatusNFCe nfe = ValidarStatusNFeParametros(
        "AMBIENTE=Producao\r\nMODOATUAL=EPEC\r\nSCAN=1234567890123Fora;\r\nNORMAL=abcdefghijklmOperando\r\n[Estatística]");
    EXPECT_EQ(nfe.Ambiente, "Producao");
    EXPECT_EQ(nfe.Modo, 4);
    EXPECT_EQ(nfe.SitScan, "Fora");
    EXPECT_EQ(nfe.SitSefaz, "Operando");

    // A mode the table does not know leaves the code as it was; missing marks give empty pieces.
    const TStatusNFCe vazio = ValidarStatusNFeParametros("AMBIENTE=Producao MODOATUAL=XYZ SCAN=");
    // Normal also has the code 0, so the code by itself does not tell an unknown mode from normal
    // operation.
    EXPECT_EQ(vazio.Modo, 0);
    EXPECT_EQ(vazio.SitSefaz, "");
}

TEST(ModosEDoc, AnExpiredCertificateInTheStatusGivesThePanelText) {
    // The panel text starts at "Certificado vencido", drops the "erro: " before it and stops at
    // the hyphen, which is why the expected text ends in a blank.
    const auto t = certificadoVencidoStatus("erro: Certificado vencido em 01/12/2026 00:00:00 - renove o certificado digital");
    ASSERT_TRUE(t);
    EXPECT_EQ(*t, "Atenção! Certificado vencido em 01/12/2026 00:00:00 ");
    EXPECT_FALSE(certificadoVencidoStatus("AMBIENTE=Producao"));
}

TEST(ModosEDoc, TerminalEmissionTypesAndNFeWords) {
    EXPECT_EQ(modoManagerNFCe("1"), "1");
    EXPECT_EQ(modoManagerNFCe("5"), "FSDA");
    EXPECT_EQ(modoManagerNFCe("9"), "10");
    // Words that are already translated, such as "10" and "FSDA", are refused like any unknown
    // type, so a result must not be passed through the function a second time.
    for (const char* t : {"", "2", "10", "FSDA"}) EXPECT_EQ(modoManagerNFCe(t), std::nullopt) << t;
    EXPECT_EQ(modoManagerNFe("FS-DA"), "FSDA");
    EXPECT_EQ(modoManagerNFe("SVCAN"), "SVCAN");
    EXPECT_EQ(mensagemModoAlterado("Normal"), "Modo de Emissão alterado com sucesso para Normal");
    EXPECT_EQ(mensagemModoAlterado("EPEC"), "Modo de Emissão alterado com sucesso para Contingência EPEC\n");
}

// Keys and values are read without regard to case, and either a line break or a bar may separate
// them. FSDA is reported as CONTINGENCIA, while environment 1 becomes "Produção" and 2
// "Homologação".
TEST(ModosEDoc, CTeModeAndItsEnvironment) {
    EXPECT_EQ(lerModoCTe("ModoOperacao=Normal").modo, "NORMAL");
    const ModoCTe h = lerModoCTe("Ambiente=2\nModoOperacao=fsda");
    EXPECT_EQ(h.modo, "CONTINGENCIA");
    EXPECT_EQ(h.ambiente, "Homologação");
    EXPECT_EQ(lerModoCTe("AMBIENTE=1|MODOOPERACAO=FSDA").ambiente, "Produção");
}

namespace {

// Row i gets the id 1000 + i and the number 500 + i, so ids and numbers cannot be mixed up
// unnoticed.
std::vector<LinhaSelecao> linhas(int n, int sel = 0) {
    std::vector<LinhaSelecao> r;
    for (int i = 0; i < n; ++i) r.push_back({1000.0 + i, 500.0 + i, sel});
    return r;
}

// aplicarSelecao takes the grid's order as a list of ids, not as positions. This gives the ids in
// list order, which a test may then rearrange.
std::vector<double> ordem(const std::vector<LinhaSelecao>& l) {
    std::vector<double> r;
    for (const auto& x : l) r.push_back(x.id_nota_fiscal);
    return r;
}

} // namespace

TEST(SelecaoEDoc, SelectingAllOfFiftyOneWithTheLimitMarksExactlyTheFirstFiftyGridRows) {
    auto l = linhas(51, 1);
    // The grid shows the rows in reverse order: the first 50 grid rows are the last 50 list rows.
    std::vector<double> grade = ordem(l);
    std::reverse(grade.begin(), grade.end());
    // After the reversal, grid row 1 is l[50], grid row 50 is l[1] and l[0] is left over. A walk
    // in list order would mark l[0] and leave out l[50].
    aplicarSelecao(l, grade, AcaoSelecao::SelecionarTodos, kLimiteSelecaoRomaneio);
    EXPECT_EQ(l[0].sel, 0);  // the 51st grid row, marked before, is cleared
    for (int i = 1; i < 51; ++i) EXPECT_EQ(l[i].sel, 1) << i;
    EXPECT_EQ(idsSelecionados(l).size(), 50u);
}

// Two rows share the number 777. Located by number, the second could be missed or the first
// changed twice; the ids 10 and 11 keep them apart.
TEST(SelecaoEDoc, NotesOfOneNumberAreLocatedByTheirIds) {
    std::vector<LinhaSelecao> l{{10, 777, 0}, {11, 777, 0}, {12, 778, 1}};
    aplicarSelecao(l, ordem(l), AcaoSelecao::SelecionarTodos);
    EXPECT_EQ(idsSelecionados(l), (std::vector<double>{10, 11, 12}));
    aplicarSelecao(l, ordem(l), AcaoSelecao::DesmarcarTodos);
    EXPECT_TRUE(idsSelecionados(l).empty());
    l[1].sel = 1;
    l[2].sel = 7;  // anything but 1 inverts to 1
    // The marks before this step are 0, 1 and 7, and inverting turns them into 1, 0 and 1.
    aplicarSelecao(l, ordem(l), AcaoSelecao::Inverter);
    EXPECT_EQ(idsSelecionados(l), (std::vector<double>{10, 12}));
}

TEST(DataFaturamentoEDoc, OnlyAnOpenBillingDateOfTheNotesOwnDatePasses) {
    const std::string aberta = "Operação não permitida! A Data de Faturamento escolhida não foi aberta! ";
    struct Caso {
        std::optional<std::string> situacao;
        int comparacao;
        std::optional<std::string> recusa;
    };
    // A missing row, an empty situation and "P" share one refusal, and a nullopt result means the
    // date passes. The comparison counts just for "A". The two date texts are the same in each
    // row, so the sign of the comparison picks the message, not the dates.
    const Caso casos[] = {
        {std::nullopt, 0, aberta},
        {std::string(""), 0, aberta},
        {std::string("P"), 0, aberta},
        {std::string("F"), 0, std::string("Operação não permitida! A Data de Faturamento escolhida está Fechada! ")},
        {std::string("A"), 0, std::nullopt},
        {std::string("A"), -1,
         std::string("Operação não permitida! A nota selecionada não pertence a mesma data de faturamento escolhida na "
                     "tela principal! (Data Saída Nota: 18/12/2026 Data de Faturamento: 19/12/2026)")},
        {std::string("A"), 1, std::string("A Data Movimento 18/12/2026 maior que a Data do Faturamento 19/12/2026")},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(recusaDataFaturamento(c.situacao, c.comparacao, "18/12/2026", "19/12/2026"), c.recusa)
            << c.situacao.value_or("<sem linha>") << " " << c.comparacao;
}

TEST(ContingenciaNFCe, AnAnswerAcceptedInContingencyTakesTheFormsCodeOrSituation) {
    const struct {
        const char* forma;
        const char* resposta;
        bool nota;
        bool aplica;
        const char* codigo;
        const char* situacao;
        const char* texto;
    } casos[] = {
        {"FS-DA", "Nota registrada cStat 999", false, true, "999", "X", "NFCe emitida em Contingência FS-DA"},
        {"FS-DA", "Nota registrada", false, false, "100", "X", "Autorizado"},
        {"DPEC", "dpec 124 recebido", true, true, "124", "X", "NFe emitida em Contingência DPEC"},
        {"OFFLINE", "REGISTRADA", false, true, "100", "R", "NFCe emitida em Contingência OFFLINE"},
        {"OFFLINE", "nada", false, false, "100", "X", "Autorizado"},
        {"FSDA", "qualquer", false, true, "100", "P", "NFCe emitida em Contingência FSDA"},
        {"Contingencia Offline", "qualquer", true, true, "100", "P", "NFe emitida em Contingência Contingencia Offline"},
        {"Normal", "REGISTRADA 999", false, false, "100", "X", "Autorizado"},
    };
    for (const auto& c : casos) {
        TRetornoManager r;
        r.codigoRetorno = "100";
        r.situacao = "X";
        r.descricaoRetorno = "Autorizado";
        EXPECT_EQ(aplicarContingenciaNFCe(r, c.resposta, c.forma, c.nota), c.aplica) << c.forma << " " << c.resposta;
        EXPECT_EQ(r.codigoRetorno, c.codigo) << c.forma;
        EXPECT_EQ(r.situacao, c.situacao) << c.forma;
        EXPECT_EQ(r.descricaoRetorno, c.texto) << c.forma;
        if (c.aplica) {
            EXPECT_EQ(r.descricaoFormaEmissao, c.forma);
        }
    }
    TRetornoManager registrada;
    registrada.situacao = "Registrada";
    // "FSDA" accepts any answer, so without the exception for a registered document this call
    // would write "P".
    aplicarContingenciaNFCe(registrada, "x", "FSDA", false);
    EXPECT_EQ(registrada.situacao, "Registrada");  // a registered coupon keeps its situation
}
