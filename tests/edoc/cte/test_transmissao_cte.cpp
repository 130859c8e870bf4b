// The CT-e send, resolve and situations against the manager played on the loopback server, and
// the pre-send checks: the vehicles' and ICMS values, the state codes, the paralysed service, the
// buttons of the selection, the batch and the one-per-request walk, what each answer leaves on a
// CT-e, the resolve's refusals and failures, and the writers' units of work.
#include "edoc/cte/transmissao_cte.h"
#include "edoc/manager/tx2.h"
#include "edoc/cte/tx2_cte.h"

#include "frame/rotinas.h"
#include "platform/db/db.h"
#include "tests/edoc/apoio_transmissao.h"
#include "tests/support/banco_compartilhado.h"
#include "tests/support/fake_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using namespace orbek;
using namespace orbek::test;

namespace {

using Log = std::vector<std::pair<std::string, CorLog>>;

// The returned function keeps a reference to l, not a copy, so the list must outlive everything
// that holds the function. In the fixture below log is declared before cliente and t and is
// therefore destroyed after them.
LogManager registraEm(Log& l) {
    return [&l](const std::string& texto, CorLog cor) { l.emplace_back(texto, cor); };
}

// The text may sit anywhere in the line, but the colour must match exactly: the right message in
// the wrong colour counts as missing.
bool tem(const Log& log, const std::string& parte, CorLog cor) {
    return std::any_of(log.begin(), log.end(), [&](const auto& l) { return l.second == cor && l.first.find(parte) != std::string::npos; });
}

std::vector<std::string> linhasDoTextoCTe(const std::string& texto) {
    std::vector<std::string> r;
    std::size_t i = 0;
    // The comparison is <= so that a text ending in CRLF yields a last empty line and an empty
    // text yields one empty line. For "a\r\nb", i goes 0, 3, 6: "a" is cut at 1, "b" runs to the
    // end at 4, and 6 ends the loop.
    while (i <= texto.size()) {
        std::size_t f = texto.find("\r\n", i);
        if (f == std::string::npos) f = texto.size();
        r.push_back(texto.substr(i, f - i));
        i = f + 2;
    }
    return r;
}

} // namespace

// ---- The checks without the database ----

TEST(RegrasCTe, TheStateCheckReadsTheCodesInPairs) {
    // The check is not a plain two-letter lookup. Lower case passes, and so do the empty text and
    // the single "S", while the single "P" and the pair "PM" fail. A stricter rewrite would break
    // the accepted rows.
    const std::pair<const char*, bool> casos[] = {{"SP", true}, {"sp", true}, {"RO", true}, {"", true}, {"S", true},
                                                  {"PM", false}, {"XX", false}, {"P", false}};
    for (const auto& [uf, aceito] : casos) EXPECT_EQ(validaUF(uf), aceito) << uf;
}

TEST(RegrasCTe, TheVehicleAndIcmsChecks) {
    // The capacity is judged by its length as text: "123456" has six characters and passes,
    // "1234567" has seven and fails. The second vehicle also carries its state as "sp", which must
    // not add a message.
    VeiculoCTe seis{"ABC1D23", "123456", "SP", ""};
    VeiculoCTe sete{"XYZ9K87", "1234567", "sp", ""};
    Log log;
    EXPECT_TRUE(validarTagsCTe("15", {seis}, {}, registraEm(log)));
    EXPECT_TRUE(log.empty());

    // The valid vehicle adds nothing. The failing one gives two entries, because a blank red line
    // is written ahead of the first error.
    EXPECT_FALSE(validarTagsCTe("15", {seis, sete}, {}, registraEm(log)));
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], std::make_pair(std::string(), CorLog::Vermelho));
    EXPECT_EQ(log[1].first, "ERRO TAG CTe 15.O campo Capacidade (KG) do Veículo XYZ9K87 ultrapassou 6 caracteres.");

    // States of the plate and of another owner's vehicle; each failure its own line, one blank line.
    log.clear();
    // Both states are wrong, yet the blank line comes once: three entries, not four. The first
    // failure does not stop the check, so the user sees both.
    VeiculoCTe estados{"DEF4G56", "1000", "PM", "XX"};
    EXPECT_FALSE(validarTagsCTe("15", {estados}, {}, registraEm(log)));
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[1].first, "ERRO TAG CTe 15.O campo UF Placa do Veículo DEF4G56 está incorreto.");
    EXPECT_EQ(log[2].first, "ERRO TAG CTe 15.O campo UF do Proprietário do Veículo DEF4G56 está incorreto.");

    // No vehicle: the black notice, and the check passes.
    log.clear();
    EXPECT_TRUE(validarTagsCTe("15", {}, {}, registraEm(log)));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], std::make_pair(std::string("ERRO CTE: 15. É necessário informar um veículo."), CorLog::Preto));

    // Group 20 with a zero reduction; group 00 and 60 without their values.
    struct Caso {
        ICMSCTe icms;
        std::vector<std::string> mensagens;
    };
    // The CST field that is filled decides which group is checked. In group 20 a reduction of
    // "0.00" counts as not filled, although the text is not empty; g20Completo differs from it
    // only in that field.
    ICMSCTe g20;
    g20.cst_613 = "20", g20.pRedBC_614 = "0.00", g20.vBC_615 = "100.00", g20.pICMS_616 = "12.00", g20.vICMS_617 = "12.00";
    ICMSCTe g00;
    g00.cst_609 = "00", g00.vBC_610 = "100.00";
    ICMSCTe g60;
    g60.cst_619 = "60", g60.pICMSSTRet_622 = "12.00";
    ICMSCTe g20Completo = g20;
    g20Completo.pRedBC_614 = "10.00";
    const Caso casos[] = {
        {g20, {".O campo Alíquota Redução ICMS deverá ser preenchido."}},
        {g00, {".O campo Alíquota ICMS deverá ser preenchido.", ".O campo Valor Imposto ICMS deverá ser preenchido."}},
        {g60, {".O campo Base de Cálculo ICMS deverá ser preenchido.", ".O campo Valor Imposto ICMS deverá ser preenchido."}},
        {g20Completo, {}},
    };
    for (const Caso& c : casos) {
        log.clear();
        // The result must be true exactly when no message is expected, so a message and a true
        // result can never go together here.
        EXPECT_EQ(validarTagsCTe("7", {seis}, c.icms, registraEm(log)), c.mensagens.empty());
        std::vector<std::string> lidas;
        // Starts at 1 to skip the blank line, and runs no round when the log is empty. The prefix
        // with the CT-e number is cut off so that only the field's own text is compared.
        for (std::size_t i = 1; i < log.size(); ++i) lidas.push_back(log[i].first.substr(std::string("ERRO TAG CTe 7").size()));
        EXPECT_EQ(lidas, c.mensagens);
    }
}

TEST(RegrasCTe, AParalysedServiceIsToldByItsCode) {
    struct Caso {
        const char* resposta;
        bool paralisado;
        const char* linha;
    };
    // Both the code and the word are needed: "108" without "Paralisado" is no stoppage, nor is the
    // word without a code. Case does not matter for the word. When 108 and 109 both appear, 108
    // wins and the momentary message is logged.
    const Caso casos[] = {
        {"EXCEPTION|109|Servico Paralisado sem Previsao", true, "SEFAZ: Serviço paralizado sem Previsão"},
        {"108|109|Servico PARALISADO", true, "SEFAZ: Serviço paralizado Momentaneamente"},
        {"108|Servico em operacao", false, ""},
        {"Paralisado", false, ""},
    };
    for (const Caso& c : casos) {
        Log log;
        EXPECT_EQ(servicoSefazParalisado(c.resposta, registraEm(log)), c.paralisado) << c.resposta;
        if (c.paralisado) {
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(log[0], std::make_pair(std::string(c.linha), CorLog::Vermelho));
        } else {
            EXPECT_TRUE(log.empty());
        }
    }
}

TEST(RegrasCTe, TheCancellationEventIsCutOutOfTheAnswer) {
    // The first nine characters are skipped and the event ends with its closing tag, so "|resto"
    // is dropped. Without an event the result is not empty: fifteen characters after the ninth
    // come back, here "EXCEPTION sem e". A caller cannot take a non-empty result as proof of an
    // event. A text shorter than nine characters gives an empty one.
    EXPECT_EQ(extrairEventoCancelamentoCTe("123456789<procEventoCTe><x/></procEventoCTe>|resto"),
              "<procEventoCTe><x/></procEventoCTe>");
    EXPECT_EQ(extrairEventoCancelamentoCTe("123456789EXCEPTION sem evento algum"), "EXCEPTION sem e");
    EXPECT_EQ(extrairEventoCancelamentoCTe("curto"), "");
}

TEST(RegrasCTe, TheLastMarkedRowDecidesTheButtons) {
    // The species of the row drives the buttons: "CT" may only be printed and previewed, "CTe"
    // opens the electronic operations, and an empty species enables none of the buttons checked.
    // The second argument set to true gives even "CT" its cancel button.
    const BotoesCTe papel = botoesSelecaoCTe("CT", false);
    EXPECT_TRUE(papel.imprime && papel.preview);
    EXPECT_FALSE(papel.envia || papel.resolve || papel.cancela || papel.encerra || papel.reenvia || papel.exporta ||
                 papel.inutiliza || papel.documentos || papel.certificados);
    EXPECT_FALSE(papel.termoCompromissoVisivel);
    const BotoesCTe eletronico = botoesSelecaoCTe("CTe", false);
    EXPECT_TRUE(eletronico.envia && eletronico.resolve && eletronico.cancela && eletronico.imprime && eletronico.certificados);
    const BotoesCTe nenhum = botoesSelecaoCTe("", false);
    EXPECT_FALSE(nenhum.envia || nenhum.imprime || nenhum.preview);
    EXPECT_TRUE(botoesSelecaoCTe("CT", true).cancela);
}

TEST(RegrasCTe, TheSelectionChecks) {
    const auto cte = [](const char* situacao, bool fechado) {
        CTeSelecionado c;
        c.situacao = situacao;
        c.fechado = fechado;
        return c;
    };
    const TFormaEmissao normal, fsda{5, "FS-DA"};
    struct Caso {
        std::vector<CTeSelecionado> selecao;
        char operacao;
        TFormaEmissao forma;
        const char* motivo;
        std::string notas;
        std::optional<std::string> aviso;
    };
    // Sending asks for situation D and a closed CT-e, resolving for P and a closed one, and one
    // row that does not fit refuses the whole selection. The motive matters only in FS-DA, where
    // two blanks count as none; the normal form passes with an empty motive. A non-empty list of
    // unauthorised invoices refuses too and is appended to the message.
    const Caso casos[] = {
        {{}, 'E', normal, "", "", std::string(kMsgSelecioneCTe)},
        {{cte("D", true), cte("P", true)}, 'E', normal, "", "", std::string(kMsgEnviarCTeDigitacao)},
        {{cte("D", false)}, 'E', normal, "", "", std::string(kMsgEnviarCTeDigitacao)},
        {{cte("P", false)}, 'R', normal, "", "", std::string(kMsgResolverCTeProcessamento)},
        {{cte("D", true)}, 'R', normal, "", "", std::string(kMsgResolverCTeProcessamento)},
        {{cte("D", true)}, 'E', fsda, "  ", "", std::string(kMsgInformeMotivo)},
        {{cte("D", true)}, 'E', normal, "", "CTe 12 - NFe 34",
         std::string(kMsgCTeComNFeNaoAutorizada) + "\nVerifique: \nCTe 12 - NFe 34"},
        {{cte("D", true)}, 'E', fsda, "Sefaz fora do ar", "", std::nullopt},
        {{cte("P", true)}, 'R', normal, "", "", std::nullopt},
    };
    for (const Caso& c : casos) EXPECT_EQ(verificaSelecaoEnvioCTe(c.selecao, c.operacao, c.forma, c.motivo, c.notas), c.aviso);
}

TEST(RegrasCTe, TheResultLineAndTheStatus) {
    struct Caso {
        const char* situacao;
        const char* forma;
        const char* texto;
        CorLog cor;
    };
    // Cancelled CT-es and those sent in FS-DA show no return code; the others show it followed by
    // two spaces. Colour follows situation and form together: P is red in the normal form and
    // green in FS-DA. An empty situation is black, being neither success nor failure.
    const Caso casos[] = {
        {"A", "Normal", "CTe: 12 : Resultado: 100  Autorizado o uso do CT-e", CorLog::Verde},
        {"C", "Normal", "CTe: 12 : Resultado: Autorizado o uso do CT-e", CorLog::Verde},
        {"P", "FS-DA", "CTe: 12 : Resultado: Autorizado o uso do CT-e", CorLog::Verde},
        {"P", "Normal", "CTe: 12 : Resultado: 100  Autorizado o uso do CT-e", CorLog::Vermelho},
        {"D", "Normal", "CTe: 12 : Resultado: 100  Autorizado o uso do CT-e", CorLog::Vermelho},
        {"G", "Normal", "CTe: 12 : Resultado: 100  Autorizado o uso do CT-e", CorLog::Vermelho},
        {"", "Normal", "CTe: 12 : Resultado: 100  Autorizado o uso do CT-e", CorLog::Preto},
    };
    for (const Caso& c : casos) {
        TRetornoManager r;
        r.situacao = c.situacao;
        r.descricaoFormaEmissao = c.forma;
        r.numero_documento = "12";
        // The code arrives with blanks around it and has to be trimmed, or the expected "100
        // Autorizado" would not match.
        r.codigoRetorno = " 100 ";
        r.descricaoRetorno = "Autorizado o uso do CT-e";
        const LinhaRetorno l = linhaRetornoCTe(r);
        EXPECT_EQ(l.texto, c.texto) << c.situacao << c.forma;
        EXPECT_EQ(l.cor, c.cor) << c.situacao << c.forma;
    }
    // Values end at different marks here: the environment at "|", the mode at "|" or, in the next
    // lines, at a blank. SVCSP selects item 3 of the mode list.
    const StatusCTe s = exibirStatusCTe("AMBIENTE=Homologacao|;MODOATUAL=SVCSP|SCAN=....Ativo|NORMAL=....Ativo ok[Estatística]x");
    EXPECT_EQ(s.ambiente, "Homologacao");
    EXPECT_EQ(s.itemModo, 3);
    EXPECT_EQ(exibirStatusCTe("AMBIENTE=P MODOATUAL=Normal ").itemModo, 0);
    EXPECT_EQ(exibirStatusCTe("AMBIENTE=P MODOATUAL=NORMAL ").itemModo, std::nullopt);  // only "Normal" selects it
    EXPECT_EQ(verificaCertificadoVencido("erro: certificado vencido em 01/12/2026 23:59:59 (A1) mais texto"),
              std::string("Atenção! certificado vencido em 01/12/2026 23:59:59 "));  // the 43 characters from the phrase on
    EXPECT_EQ(verificaCertificadoVencido("AMBIENTE=P"), std::nullopt);
}

// ---- The operations against the manager ----

struct TransmissaoCTeTest : ::testing::Test {
    // Declaration order matters: log comes before cliente and t, which write into it through
    // registraEm, so it is still alive while they are destroyed. The composer given to t also uses
    // banco through this fixture.
    FakeManager manager;
    ManagerNFeSimulado cte{manager, "cte"};
    net::Settings http;
    db::Database& banco = bancoCompartilhado();
    Log log;
    std::unique_ptr<ClienteManager> cliente;
    std::unique_ptr<TransmissaoCTe> t;

    void SetUp() override {
        http = preparaManagerTeste(banco, manager);
        cliente = std::make_unique<ClienteManager>(http, registraEm(log));
        cliente->configurarManager(1);
        // The composition under test is the send's: each CT-e's text is its key line.
        t = std::make_unique<TransmissaoCTe>(*cliente, registraEm(log), [this](TCTe& r) {
            r.chave_acesso = valorTeste(banco.execute("select chave_acesso from orbek_fis.cte where id_cte = $1", {db::Value(r.id_cte)}));
            r.CTe = {"incluirCTe", "id_3=CTe" + r.chave_acesso, "salvarCTe"};
        });
        // A send in FS-DA needs a motive and stores it as the contingency's justification. Setting
        // it here lets a test switch forma without anything else.
        t->motivo = "Sefaz fora do ar";
    }
    void TearDown() override {
        if (banco.InTransaction()) banco.Rollback();
    }
    // A closed CT-e of company 1 with one vehicle and its key (numbers from 129000 on).
    CTeSelecionado novo(double id, long long numero, const char* situacao = "D") {
        const std::string chave = chaveNFeTeste(numero, 1, "57");
        banco.execute("insert into orbek_fis.cte (id_cte, codigo_empresa, situacao, numero_documento, serie, chave_acesso, fechado)"
                      " values ($1, 1, $2, $3, '1', $4, 1)",
                      {db::Value(id), db::Value(std::string(situacao)), db::Value(static_cast<double>(numero)), db::Value(chave)});
        // The vehicle takes the CT-e's id as its own key, and its capacity has five digits, so the
        // pre-send check passes unless a test changes the row.
        banco.execute("insert into orbek_fis.cte_veiculo (id_cte_veiculo, id_cte, placa, uf, capacidade_kg) values ($1, $1, 'ABC1D23', 'MT', 30000)",
                      {db::Value(id)});
        // The returned selection is a copy of the row at this moment. A test that updates the
        // number or the closed flag afterwards has to change this object as well, as some below
        // do; otherwise code that trusts the selection sees the old value.
        CTeSelecionado c;
        c.id_cte = id;
        c.numero_documento = static_cast<double>(numero);
        c.serie = "1";
        c.especie = "CTe";
        c.situacao = situacao;
        c.chave_acesso = chave;
        c.fechado = true;
        return c;
    }
    std::string coluna(double id, const char* c) {
        return valorTeste(banco.execute(std::string("select ") + c + " from orbek_fis.cte where id_cte = $1", {db::Value(id)}));
    }
    // The manager records every request, consults included, so the sends are picked out by their
    // path.
    std::vector<RecordedRequest> envios() const {
        std::vector<RecordedRequest> r;
        for (const RecordedRequest& q : manager.requisicoes())
            if (q.path == "/ManagerAPIWeb/cte/envia") r.push_back(q);
        return r;
    }
    static ManagerNFeSimulado::Documento autorizado() {
        ManagerNFeSimulado::Documento d;
        d.motivo = "Autorizado o uso do CT-e";
        d.xml = "<cteProc versao=\"3.00\"><CTe/></cteProc>";
        return d;
    }
    static ManagerNFeSimulado::Documento situacao(const char* palavra, const char* cstat, const char* motivo) {
        ManagerNFeSimulado::Documento d;
        d.situacao = palavra;
        d.cstat = cstat;
        d.motivo = motivo;
        // The protocol is cleared because these answers stand for CT-es that were not authorised;
        // autorizado keeps the default one.
        d.protocolo = "";
        return d;
    }
};

TEST_F(TransmissaoCTeTest, TwoCTesInBatchModeGoInOnePostAndComeBackAuthorised) {
    const auto a = novo(129001, 9001), b = novo(129002, 9002);
    cte.define(a.chave_acesso, {autorizado()});
    cte.define(b.chave_acesso, {autorizado()});
    t->enviarLoteCTe({a, b}, {});
    const auto e = envios();
    ASSERT_EQ(e.size(), 1u);
    // The one posted field holds the whole lot: an envelope of four lines, then the format line,
    // then the CT-es.
    const std::vector<std::string> texto = linhasDoTextoCTe(FakeManager::campos(e[0].body)["arquivo"]);
    ASSERT_GE(texto.size(), 5u);
    EXPECT_EQ(texto[0], "incluirenviCTe");
    EXPECT_EQ(texto[1].rfind("idLote=", 0), 0u);
    // The search starts at 7, just past "idLote=", so the rest of the line must be digits only.
    // The number itself is not fixed by the test.
    EXPECT_EQ(texto[1].find_first_not_of("0123456789", 7), std::string::npos) << texto[1];
    EXPECT_EQ(texto[2], "versao=3.00");
    EXPECT_EQ(texto[3], "salvarenviCTe");
    EXPECT_EQ(texto[4], "Formato=tx2");
    EXPECT_EQ(cte.chavesDosLotes(), (std::vector<std::vector<std::string>>{{a.chave_acesso, b.chave_acesso}}));
    for (double id : {129001.0, 129002.0}) {
        // Three columns are read as one text: "A", the 15-digit protocol 135260000000001 and form
        // 1 give A1352600000000011. A null in one of them would make the whole text null and fail.
        EXPECT_EQ(coluna(id, "situacao || numero_protocolo || forma_emissao"), "A1352600000000011");
        EXPECT_EQ(coluna(id, "to_char(data_autorizacao, 'DD/MM/YYYY HH24:MI:SS')"), "19/12/2026 10:15:30");
        EXPECT_EQ(coluna(id, "arquivo_cte"), "<cteProc versao=\"3.00\"><CTe/></cteProc>");
        EXPECT_EQ(coluna(id, "usuario_transmissao"), valorTeste(banco.execute("select trim(session_user)")));
    }
    EXPECT_TRUE(tem(log, "CTe: 9001 : Resultado: 100  Autorizado o uso do CT-e", CorLog::Verde));
}

TEST_F(TransmissaoCTeTest, Layout400SendsEachCTeAloneInGridOrderFoundByItsId) {
    // Same number and two series: only the id tells them apart.
    auto a = novo(129011, 9011), b = novo(129012, 9012);
    banco.execute("update orbek_fis.cte set numero_documento = 9011, serie = '2' where id_cte = 129012");
    // The selection is given the same number as the row, so a search by number would find the
    // wrong CT-e of the two.
    b.numero_documento = 9011;
    cte.define(a.chave_acesso, {autorizado()});
    cte.define(b.chave_acesso, {situacao("REJEITADA", "539", "Duplicidade de CT-e com diferença na chave")});
    t->versaoModal = "4.00";
    // The third list item order is what counts, not the selection's: b goes first although a is
    // first in the selection. 129099 is not in the selection and is skipped without an error.
    t->enviarLoteCTe({a, b}, {129012, 129099, 129011});
    const auto e = envios();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(cte.chavesDosLotes(), (std::vector<std::vector<std::string>>{{b.chave_acesso}, {a.chave_acesso}}));
    // In this layout the text opens directly with the format line; there is no lot envelope around
    // it.
    for (const RecordedRequest& q : e) EXPECT_EQ(linhasDoTextoCTe(FakeManager::campos(q.body)["arquivo"]).front(), "Formato=tx2");
    EXPECT_EQ(coluna(129011, "situacao"), "A");
    EXPECT_EQ(coluna(129012, "situacao"), "P");  // not authorised: it waits for the resolve
}

TEST_F(TransmissaoCTeTest, ACTeThatFailsItsCheckIsNotSentAndKeepsItsSituation) {
    const auto a = novo(129021, 9021), b = novo(129022, 9022);
    // Seven digits break the six-character limit. The other CT-e of the same call must still go
    // out, so one bad CT-e does not stop the rest.
    banco.execute("update orbek_fis.cte_veiculo set capacidade_kg = 1234567 where id_cte = 129022");
    cte.define(a.chave_acesso, {autorizado()});
    t->enviarLoteCTe({a, b}, {});
    EXPECT_EQ(cte.chavesDosLotes(), (std::vector<std::vector<std::string>>{{a.chave_acesso}}));
    // The coalesce is needed because a null login would turn the whole text null. "D-" reads as
    // still in typing and not stamped by a login.
    EXPECT_EQ(coluna(129022, "situacao || coalesce(usuario_transmissao, '-')"), "D-");
    EXPECT_TRUE(tem(log, "ERRO TAG CTe 9022.O campo Capacidade (KG)", CorLog::Vermelho));
}

TEST_F(TransmissaoCTeTest, AManagerNumberingCTesItselfStopsTheSendBeforeAnyChange) {
    const auto a = novo(129031, 9031);
    // With this setting the manager would assign numbers itself, against the ones already in the
    // keys. The setting has to be read before the CT-e is marked: afterwards it is still in D and
    // nothing was posted.
    cte.configuracao = "NumeroAutomatico=1";
    EXPECT_THROW(t->enviarLoteCTe({a}, {}), ErroManager);
    EXPECT_TRUE(envios().empty());
    EXPECT_EQ(coluna(129031, "situacao"), "D");
}

TEST_F(TransmissaoCTeTest, AnAuthorisedCTeWhoseXmlCannotBeReadKeepsNoXml) {
    // Three ways to fail: an exception text under status 200, an empty body and a status 500. The
    // first shows that the status alone does not tell whether the XML came.
    const std::pair<const char*, int> casos[] = {{"EXCEPTION|EspdManCTeException|XML não encontrado", 200}, {"", 200}, {"erro", 500}};
    double id = 129041;
    for (const auto& [resposta, status] : casos) {
        const auto c = novo(id, static_cast<long long>(id) - 120000);
        ManagerNFeSimulado::Documento d = autorizado();
        d.xml.clear();  // the answer line carries no XML: it is fetched
        cte.define(c.chave_acesso, {d});
        cte.respostaXml = resposta;
        cte.statusXml = status;
        log.clear();
        t->enviarLoteCTe({c}, {});
        // Losing the XML must not lose the authorisation: the situation becomes A, the XML column
        // stays null and the log says so in red.
        EXPECT_EQ(coluna(id, "situacao"), "A") << resposta;
        EXPECT_EQ(coluna(id, "arquivo_cte"), "<null>") << resposta;
        EXPECT_TRUE(tem(log, "O XML do CTe não foi gravado.", CorLog::Vermelho)) << resposta;
        ++id;
    }
}

TEST_F(TransmissaoCTeTest, TheResolveWritesWhatTheManagerAnswered) {
    struct Caso {
        const char* atual;      // the manager's view of the CT-e
        const char* resposta;   // its answer to the resolve
        int status;
        const char* situacao;
        bool resolveu;
        bool descartado;
    };
    // The consult comes first, so a CT-e the manager shows as authorised is written without a
    // resolve being asked. A rejection returns the CT-e to typing and discards the document at the
    // manager; "handle not found" returns it too, with nothing to discard. A server error or a
    // paralysed service proves nothing about the CT-e, so it stays in P.
    const Caso casos[] = {
        {"AUTORIZADA", "", 200, "A", false, false},
        {"ENVIADA", "EXCEPTION|EspdManCTeException|Rejeição: CT-e não consta na base", 200, "D", true, true},
        {"ENVIADA", "EXCEPTION|EspdManCTeHandleNotFoundException|Documento não encontrado", 200, "D", true, false},
        {"ENVIADA", "Erro interno", 500, "P", true, false},  // no answer of the manager: still in processing
        {"ENVIADA", "EXCEPTION|109|Servico Paralisado sem Previsao", 200, "P", true, false},
    };
    double id = 129051;
    for (const Caso& c : casos) {
        const auto x = novo(id, static_cast<long long>(id) - 120000, "P");
        ManagerNFeSimulado::Documento atual = autorizado();
        if (std::string(c.atual) != "AUTORIZADA") atual = situacao(c.atual, "105", "Lote em processamento");
        cte.situacaoAtual(x.chave_acesso, atual);
        cte.respostaResolve = c.resposta;
        cte.statusResolve = c.status;
        // The list of resolves grows through the whole test, so each case compares the difference.
        // Discards are instead counted by this CT-e's key.
        const std::size_t resolvidasAntes = cte.resolvidas().size();
        log.clear();
        t->resolverCTes({x});
        EXPECT_EQ(coluna(id, "situacao"), c.situacao) << c.resposta;
        EXPECT_EQ(cte.resolvidas().size() - resolvidasAntes, c.resolveu ? 1u : 0u) << c.resposta;
        const auto d = cte.descartadas();
        EXPECT_EQ(std::count(d.begin(), d.end(), x.chave_acesso), c.descartado ? 1 : 0) << c.resposta;
        ++id;
    }
}

TEST_F(TransmissaoCTeTest, TheResolveWithTheManagerStoppedLeavesTheCTeInProcessing) {
    const auto x = novo(129061, 9061, "P");
    // Stopped only after SetUp has used the server. The resolve must not throw: it logs in red and
    // leaves the CT-e in P, to be resolved later.
    manager.servidor().stop();
    t->resolverCTes({x});
    EXPECT_EQ(coluna(129061, "situacao"), "P");
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const auto& l) { return l.second == CorLog::Vermelho; }));
}

TEST_F(TransmissaoCTeTest, TheResolveRefusesAContingencyFormAndAWrongSelection) {
    const auto d = novo(129071, 9071, "D");
    t->resolverCTes({d});
    EXPECT_TRUE(tem(log, "Somente é permitido resolver CTe em Processamento", CorLog::Vermelho));
    // The argument 1 is not the form's code: this call gives the FS-DA form, which is stored as 5
    // in the contingency test below. A contingency form refuses the resolve even for a CT-e
    // correctly in P.
    t->forma = formaEmissaoCTe(1);
    const auto p = novo(129072, 9072, "P");
    t->resolverCTes({p});
    EXPECT_TRUE(tem(log, kMsgResolveSomenteNormal, CorLog::Vermelho));
    EXPECT_TRUE(manager.requisicoes().empty());
}

TEST_F(TransmissaoCTeTest, AnAnswerInFsdaAndADenial) {
    const auto a = novo(129081, 9081), b = novo(129082, 9082);
    cte.define(b.chave_acesso, {situacao("DENEGADA", "110", "Uso Denegado")});
    t->forma = formaEmissaoCTe(1);
    t->enviarLoteCTe({a, b}, {});
    // Form 5 and the motive set in SetUp, read as one text. The start of the contingency is
    // stamped as well.
    EXPECT_EQ(coluna(129081, "forma_emissao || contingencia_justificativa"), "5Sefaz fora do ar");
    EXPECT_NE(coluna(129081, "contingencia_data"), "<null>");
    // A denial closes the CT-e for good: situation G, with the cancellation date filled although
    // nobody cancelled it.
    EXPECT_EQ(coluna(129082, "situacao || (data_cancelamento is not null)::text"), "Gtrue");
    // Writing may change the session's replication mode; it has to be back at 0 once the send
    // ends, or later statements of the same session would run under it.
    EXPECT_EQ(valorTeste(banco.execute("select pkg_rpl.replication_mode()")), "0");
}

TEST_F(TransmissaoCTeTest, WritersCommitOnlyTheirOwnWork) {
    novo(129091, 9091);
    // A change of the caller's own, still uncommitted, made before the writers run. It must
    // neither be committed by them nor be lost with the failing one.
    banco.execute("update orbek_fis.cte set valor_total_carga = 77 where id_cte = 129091");
    setarSituacaoCTeProcessamento(129091, "D");
    setarSituacaoCTeDenegado(129091);
    EXPECT_THROW(setarSituacaoCTeDenegado(-1), std::runtime_error);  // no such CT-e: its unit alone is taken back
    // After the failure the caller's transaction is still open and usable: 77 is the caller's
    // change, G the second writer's.
    EXPECT_TRUE(banco.InTransaction());
    EXPECT_FALSE(banco.InFailedTransaction());
    EXPECT_EQ(coluna(129091, "valor_total_carga || situacao"), "77G");
    EXPECT_EQ(valorTeste(banco.execute("select pkg_rpl.replication_mode()")), "0");
    // If a writer had committed the outer transaction, the CT-e would survive this rollback. "<sem
    // linha>" shows that the row itself is gone.
    banco.Rollback();
    banco.StartTransaction();
    EXPECT_EQ(coluna(129091, "situacao"), "<sem linha>");
}

TEST_F(TransmissaoCTeTest, TheVehiclesSentAndThePayersEmailLine) {
    novo(129101, 9101);
    // novo already added a vehicle; it goes first so that only the five below count.
    banco.execute("delete from orbek_fis.cte_veiculo where id_cte = 129101");
    banco.execute("insert into orbek_fis.cte_veiculo (id_cte_veiculo, id_cte, placa, uf, capacidade_kg, tipo_veiculo, tipo_rodado)"
                  " values (129111, 129101, 'REB0001', 'MT', 10, 0, '03'), (129112, 129101, 'REB0002', 'MT', 10, 0, '03'),"
                  "        (129113, 129101, 'CAV0003', 'MT', 10, 1, '00'), (129114, 129101, 'REB0004', 'MT', 10, 0, '03'),"
                  "        (129115, 129101, 'CAV0005', 'MT', 10, 1, '00')");
    std::vector<std::string> placas;
    for (const VeiculoCTe& v : lerVeiculosCTe(129101)) placas.push_back(v.placa);
    // The traction vehicle leads although it was inserted third, and the trailers keep their
    // order. The one left out is CAV0005, the second traction vehicle, not the last trailer;
    // sorting by type and cutting at four would have kept it and dropped REB0004.
    EXPECT_EQ(placas, (std::vector<std::string>{"CAV0003", "REB0001", "REB0002", "REB0004"}));
    // No payer is set, and the line is still written with an empty value: it closes the composed
    // text.
    EXPECT_EQ(linhaEmailCTe(129101), "emaildestinatario=");
}

TEST_F(TransmissaoCTeTest, TheSelectionReadsTheMarkedCTes) {
    novo(129122, 9122, "P");
    novo(129121, 9121);
    // Asked for and inserted with 129122 first, the two come back with 129121 first, so a caller
    // must not match results to its ids by position.
    const auto s = selecionarCTe({129122, 129121});
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].id_cte, 129121);
    EXPECT_EQ(s[1].situacao, "P");
    EXPECT_TRUE(s[0].fechado);
    EXPECT_EQ(s[0].especie, "CTe");
    EXPECT_EQ(s[0].chave_acesso, chaveNFeTeste(9121, 1, "57"));
}

TEST_F(TransmissaoCTeTest, TheSendRefusesACTeInProcessingAndAnOpenOneBeforeAskingTheManager) {
    const auto p = novo(129131, 9131, "P");
    auto aberto = novo(129132, 9132);
    banco.execute("update orbek_fis.cte set fechado = 0 where id_cte = 129132");
    aberto.fechado = false;
    for (const CTeSelecionado& c : {p, aberto}) {
        log.clear();
        // enviarCTe checks the selection before doing anything else, so the refusal costs no
        // request, as the empty list at the end confirms.
        t->enviarCTe({c}, {});
        EXPECT_TRUE(tem(log, "Somente é permitido enviar CTe fechado e em Digitação", CorLog::Vermelho));
    }
    log.clear();
    t->resolverCTes({aberto});
    EXPECT_TRUE(tem(log, "Somente é permitido resolver CTe em Processamento", CorLog::Vermelho));
    EXPECT_TRUE(manager.requisicoes().empty());
    EXPECT_EQ(coluna(129132, "situacao"), "D");
}

// ---- The composition ----

struct ComposicaoCTeTest : TransmissaoCTeTest {
    std::vector<std::string> compoe(double id) {
        TCTe r;
        r.id_cte = id;
        gerarCTe(r, registraEm(log));
        const auto erro = conferirTX2CTe(r.CTe);
        // The message operand is evaluated only when the expectation fails, that is, when erro
        // holds a text; an empty optional is not read here.
        EXPECT_FALSE(erro) << *erro;
        return r.CTe;
    }
    // Returns the opening line of each group in the order composed, leaving out the header's own,
    // so a test can compare the whole structure of a text at once.
    static std::vector<std::string> grupos(const std::vector<std::string>& texto) {
        std::vector<std::string> r;
        for (const std::string& l : texto)
            if (l.rfind("incluir", 0) == 0 && l != "incluirCTe") r.push_back(l);
        return r;
    }
};

TEST_F(ComposicaoCTeTest, AComplementCTeGetsOnlyItsComplementGroups) {
    novo(129201, 9201);
    // The driver here and the vehicle from novo are data a normal CT-e could use. Type 1 must
    // leave them out, so the comparison of groups below would fail if either were composed.
    banco.execute("insert into orbek_fis.cte_motorista (id_cte_motorista, id_cte, nome, cpf) values (129201, 129201, 'JOSE', '12345678909')");
    banco.execute("update orbek_fis.cte set tipo_cte = 1 where id_cte = 129201");
    banco.execute("insert into orbek_fis.cte_complemento (id_cte_complemento, id_cte, chave_complementada) values"
                  " (129201, 129201, $1), (129202, 129201, $2)",
                  {chaveNFeTeste(9001, 1, "57"), chaveNFeTeste(9002, 1, "57")});
    const auto texto = compoe(129201);
    EXPECT_EQ(grupos(texto), (std::vector<std::string>{"incluirinfCTeComp", "incluirinfCTeComp"}));
    // Both keys get a group, and the header of layout 3.00 repeats the first of them. Composing
    // also stores the text, which is compared with arquivo_tx2 at the end.
    EXPECT_NE(std::find(texto.begin(), texto.end(), "chave_467=" + chaveNFeTeste(9002, 1, "57")), texto.end());
    EXPECT_NE(std::find(texto.begin(), texto.end(), "chCTE_1414=" + chaveNFeTeste(9001, 1, "57")), texto.end());  // 3.00 header
    EXPECT_EQ(texto.back(), "emaildestinatario=");
    EXPECT_EQ(coluna(129201, "arquivo_tx2"), textoTX2(texto));
}

TEST_F(ComposicaoCTeTest, FiveVehiclesSendFourTractionFirstInTheFormOfTheLayout) {
    novo(129211, 9211);
    banco.execute("delete from orbek_fis.cte_veiculo where id_cte = 129211");
    banco.execute("insert into orbek_fis.cte_veiculo (id_cte_veiculo, id_cte, placa, uf, capacidade_kg, tipo_veiculo, tipo_rodado,"
                  " tipo_proprietario, uf_proprietario) values"
                  " (129211, 129211, 'REB0001', 'MT', 10, 0, '03', 'T', 'GO'), (129212, 129211, 'REB0002', 'MT', 10, 0, '03', 'P', 'GO'),"
                  " (129213, 129211, 'CAV0003', 'MT', 10, 1, '00', 'P', null), (129214, 129211, 'REB0004', 'MT', 10, 0, '03', 'P', null),"
                  " (129215, 129211, 'CAV0005', 'MT', 10, 1, '00', 'P', null)");
    // Collects the values of one field in the order they appear, so the same helper reads the
    // plates in both layouts, where they sit in different fields.
    const auto placas = [](const std::vector<std::string>& texto, const std::string& campo) {
        std::vector<std::string> r;
        for (const std::string& l : texto)
            if (l.rfind(campo, 0) == 0) r.push_back(l.substr(campo.size()));
        return r;
    };
    const std::vector<std::string> ordem{"CAV0003", "REB0001", "REB0002", "REB0004"};
    const auto v300 = compoe(129211);
    EXPECT_EQ(placas(v300, "xTexto_90="), ordem);
    // Layout 3.00 carries the vehicles as remarks, one ObsCont for each; 2.00 has a veic group for
    // them. The plates and their order are the same in both.
    EXPECT_EQ(grupos(v300), std::vector<std::string>(4, "incluirObsCont"));
    banco.execute("update orbek_fis.cte set versao_modal = '2.00' where id_cte = 129211");
    const auto v200 = compoe(129211);
    EXPECT_EQ(placas(v200, "placa_334="), ordem);
    EXPECT_EQ(grupos(v200), std::vector<std::string>(4, "incluirveic"));
    // Two rows have GO as the owner's state, but REB0002 is of owner type P and sends none. Only
    // REB0001, of type T, yields the field.
    EXPECT_EQ(placas(v200, "UF_349="), std::vector<std::string>{"GO"});  // only another owner's vehicle
}

TEST_F(ComposicaoCTeTest, ThePayersBillingAddressesAndTheTechniciansHash) {
    novo(129221, 9221);
    banco.execute("insert into orbek_ven.entidade (id_entidade, nome) values (129221, 'TOMADOR 129') on conflict do nothing");
    banco.execute("update orbek_fis.cte set id_entidade_tomador = 129221 where id_cte = 129221");
    EXPECT_EQ(compoe(129221).back(), "emaildestinatario=");
    // Only the addresses of type FA go into the line, joined by a comma without a space. The third
    // is stored with blanks around it, which must be trimmed; the CO address is left out.
    banco.execute("insert into orbek_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) values"
                  " (129221, 129221, 'FA', 'fatura@tomador.com.br'), (129222, 129221, 'CO', 'compras@tomador.com.br'),"
                  " (129223, 129221, 'FA', ' financeiro@tomador.com.br ')");
    banco.execute("update orbek_nfe.parametros set envia_hash_resp_tecnico = 1, id_csrt_resp_tecnico = '01',"
                  " csrt_resp_tecnico = 'G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO' where codigo_empresa = 1");
    const auto texto = compoe(129221);
    EXPECT_EQ(texto.back(), "emaildestinatario=fatura@tomador.com.br,financeiro@tomador.com.br");
    // The expected hash is built from the token and this CT-e's key, so it differs from one CT-e
    // to the next. Its 28 characters are the Base64 length of a 20-byte digest.
    const std::string hash = hashCSRT("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO", chaveNFeTeste(9221, 1, "57"));
    EXPECT_EQ(hash.size(), 28u);
    EXPECT_NE(std::find(texto.begin(), texto.end(), "hashCSRT_476=" + hash), texto.end());
    EXPECT_NE(std::find(texto.begin(), texto.end(), "idCSRT_475=01"), texto.end());
}

TEST_F(ComposicaoCTeTest, ACTeWithoutItsKeyIsNotComposed) {
    novo(129231, 9231);
    banco.execute("update orbek_fis.cte set chave_acesso = null where id_cte = 129231");
    TCTe r;
    r.id_cte = 129231;
    // The exact text is compared because the user sees it in the log, as the second half of the
    // test shows.
    try {
        gerarCTe(r);
        ADD_FAILURE() << "composed without a key";
    } catch (const ErroTX2& e) {
        EXPECT_STREQ(e.what(), "Atenção! A Chave de acesso não foi gerada corretamente!");
    }
    // The send returns it to typing instead of leaving it in processing, and sends nothing.
    t = std::make_unique<TransmissaoCTe>(*cliente, registraEm(log), [](TCTe& x) { gerarCTe(x); });
    const CTeSelecionado semChave = novo(129232, 9232);
    banco.execute("update orbek_fis.cte set chave_acesso = null where id_cte = 129232");
    log.clear();
    t->enviarLoteCTe({semChave}, {});
    EXPECT_TRUE(tem(log, "Atenção! A Chave de acesso não foi gerada corretamente!", CorLog::Vermelho));
    EXPECT_TRUE(envios().empty());
    EXPECT_EQ(coluna(129232, "situacao"), "D");
}

TEST(RegrasCTe, TheReaderOfAComposedText) {
    // The readable text is a header, then groups, then the e-mail line. The refused ones each
    // break one rule: a field before the header opens, a group closed by another's name, a field
    // outside a group, a line without "=", a group after the e-mail line, and a group left open.
    const std::pair<std::vector<std::string>, bool> casos[] = {
        {{"incluirCTe", "versao_2=3.00", "salvarCTe", "incluirObsCont", "xCampo_89=PLACA", "salvarObsCont", "emaildestinatario="}, true},
        {{"versao_2=3.00", "incluirCTe", "salvarCTe"}, false},
        {{"incluirCTe", "salvarCTe", "incluirveic", "placa_334=X", "salvarmoto"}, false},
        {{"incluirCTe", "salvarCTe", "placa_334=X"}, false},
        {{"incluirCTe", "versao 3", "salvarCTe"}, false},
        {{"incluirCTe", "salvarCTe", "emaildestinatario=", "incluirveic", "salvarveic"}, false},
        {{"incluirCTe", "salvarCTe", "incluirveic"}, false},
    };
    // The reader returns its error, so an empty result means the text is readable; hence the
    // negation.
    for (const auto& [texto, legivel] : casos) EXPECT_EQ(!conferirTX2CTe(texto), legivel) << textoTX2(texto);
}

TEST_F(ComposicaoCTeTest, TheDemoCTesComposeAndAreAuthorised) {
    // CT-es 60001 to 60003 are not inserted here: they are demo rows the database must already
    // hold. 60001 is composed in layout 3.00, 60002 in 4.00, and 60003 is a complement.
    const auto v300 = compoe(60001);
    EXPECT_NE(std::find(v300.begin(), v300.end(), "cst_609=00"), v300.end());
    EXPECT_NE(std::find(v300.begin(), v300.end(), "vICMS_612=222.00"), v300.end());
    // The identification fields in the layout's order.
    std::vector<std::string> ident;
    // The outer loop runs over the composed lines, so ident keeps the text's order and not that of
    // the list of fields. Comparing it checks values and order together.
    for (const std::string& l : v300)
        for (const char* c : {"CFOP_7=", "natOp_8=", "mod_10=", "nCT_12=", "tpAmb_17=", "procEmi_19=", "cMunIni_27=", "UFFim_32="})
            if (l.rfind(c, 0) == 0) ident.push_back(l);
    EXPECT_EQ(ident, (std::vector<std::string>{"CFOP_7=6352", "natOp_8=PRESTACAO DE SERVICO DE TRANSPORTE", "mod_10=57", "nCT_12=60001",
                                               "tpAmb_17=2", "procEmi_19=0", "cMunIni_27=5103403", "UFFim_32=SP"}));
    // The emission carries the offset of the issuer's zone (Mato Grosso), not the session's.
    const auto dh = std::find_if(v300.begin(), v300.end(), [](const std::string& l) { return l.rfind("dhEmi_13=", 0) == 0; });
    ASSERT_NE(dh, v300.end());
    // Nine characters of "dhEmi_13=" and twenty-five of date, time and offset, as in
    // 2026-12-19T10:15:30-04:00, make 34. A moment without its offset would have 28.
    EXPECT_EQ(dh->size(), 34u) << *dh;
    EXPECT_EQ(dh->substr(dh->size() - 6), "-04:00") << *dh;
    EXPECT_EQ(grupos(v300), (std::vector<std::string>{"incluirObsCont", "incluirObsCont", "incluirObsCont"}));
    EXPECT_EQ(v300.back(), "emaildestinatario=faturamento@tomador-demo.com.br");
    const auto comp = compoe(60003);
    EXPECT_EQ(grupos(comp), std::vector<std::string>{"incluirinfCTeComp"});
    const auto v400 = compoe(60002);
    EXPECT_NE(std::find(v400.begin(), v400.end(), "pRedBC_614=20.00"), v400.end());
    EXPECT_NE(std::find(v400.begin(), v400.end(), "versao_2=4.00"), v400.end());
    // The demo's parties in homologation: the authority's text in 3.00, the sender's name in 4.00.
    for (const char* l : {"cnpj_112=11222333000181", "xNome_115=CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL",
                          "cnpj_199=11444777000161", "cMun_210=3550308", "uf_213=SP"})
        EXPECT_NE(std::find(v300.begin(), v300.end(), l), v300.end()) << l;
    EXPECT_NE(std::find(v400.begin(), v400.end(), "xNome_202=FRIGORIFICO DEMO REMETENTE LTDA"), v400.end());

    // A normal CT-e is composed without its cargo quantities (infQ): it is refused before anything
    // is marked or sent, and the manager in miniature would reject it too; the complement goes.
    t = std::make_unique<TransmissaoCTe>(*cliente, registraEm(log), [](TCTe& x) { gerarCTe(x); });
    // Both go in one call: the refusal of 60001 must not hold back the complement 60003, whose key
    // is the only one in the lots.
    const auto selecao = selecionarCTe({60001, 60003});
    log.clear();
    t->enviarCTe(selecao, {});
    EXPECT_EQ(coluna(60001, "situacao || coalesce(usuario_transmissao, '-')"), "D-");
    EXPECT_TRUE(tem(log, "CTe 60001: " + std::string(kMsgCTeSemQuantidadesCarga), CorLog::Vermelho));
    EXPECT_EQ(coluna(60003, "situacao"), "A");
    EXPECT_EQ(cte.chavesDosLotes(), (std::vector<std::vector<std::string>>{{"51261211222333000181570010000600031000600039"}}));
    t->versaoModal = "4.00";
    t->enviarLoteCTe(selecionarCTe({60002}), {60002});
    EXPECT_EQ(coluna(60002, "situacao"), "D");
    // Still the single post made for the complement; 60002 added none.
    EXPECT_EQ(envios().size(), 1u);
    EXPECT_EQ(conferirEnvioCTe(v400), std::optional<std::string>(kMsgCTeSemQuantidadesCarga));

    // Posts the text directly, past the check made before a send, to show that the simulated
    // manager refuses it for the same reason. The format line has to be put in front by hand
    // because the send normally adds it.
    std::vector<std::string> lote{"Formato=tx2"};
    lote.insert(lote.end(), v300.begin(), v300.end());
    cliente->post("/ManagerAPIWeb/cte/envia", {{"arquivo", textoTX2(lote)}});
    ASSERT_EQ(cte.recusados(), std::vector<std::string>{kMsgCTeSemQuantidadesCarga});
    // The refused CT-e was not kept as authorised: a consult by its key reads as D.
    EXPECT_EQ(cliente->lerRetornoManager(cliente->get("/ManagerAPIWeb/cte/consulta?Filtro=chave=51261211222333000181570010000600011000600018"),
                                         60001, PaginaManager::CTe)
                  .situacao,
              "D");
}

// A CT-e in processing the manager never received: the consult finds nothing, the resolve is
// answered "not found", and the CT-e goes back to typing with nothing discarded.
TEST_F(TransmissaoCTeTest, ACTeTheManagerNeverReceivedIsResolvedBackToTyping) {
    // The manager was told nothing about this key, unlike in the tests that call define or
    // situacaoAtual, so the consult finds no document and the resolve is asked.
    const auto c = novo(129261, 9261, "P");
    t->resolverCTe(c.id_cte, c.chave_acesso);
    EXPECT_EQ(coluna(129261, "situacao"), "D");
    EXPECT_EQ(cte.resolvidas(), std::vector<std::string>{c.chave_acesso});
    EXPECT_TRUE(cte.descartadas().empty());
}

// A key whose check digit fails, or one digit short, is refused before anything is marked or sent.
TEST_F(TransmissaoCTeTest, ACTeWithABadKeyIsRefusedBeforeAnythingIsMarked) {
    const auto a = novo(129251, 9251), b = novo(129252, 9252), c = novo(129253, 9253);
    // The last digit is the check digit. Replacing 0 by 1 and any other digit by 0 always gives a
    // different one, so the key has the right length and a wrong check.
    const std::string digitoErrado = b.chave_acesso.substr(0, 43) + (b.chave_acesso.back() == '0' ? "1" : "0");
    banco.execute("update orbek_fis.cte set chave_acesso = $2 where id_cte = $1", {db::Value(129252.0), db::Value(digitoErrado)});
    banco.execute("update orbek_fis.cte set chave_acesso = $2 where id_cte = $1", {db::Value(129253.0), db::Value(c.chave_acesso.substr(0, 43))});
    // Runs once with the stub composer and once with the real one: the refusal must not depend on
    // which of them builds the text. The selections still carry the good keys, so the bad ones are
    // found in the database.
    for (const bool composicaoDoSistema : {false, true}) {
        if (composicaoDoSistema) t = std::make_unique<TransmissaoCTe>(*cliente, registraEm(log), [](TCTe& x) { gerarCTe(x); });
        log.clear();
        t->enviarLoteCTe({b, c}, {});
        EXPECT_TRUE(envios().empty()) << composicaoDoSistema;
        for (double id : {129252.0, 129253.0}) EXPECT_EQ(coluna(id, "situacao || coalesce(usuario_transmissao, '-')"), "D-") << id;
        EXPECT_TRUE(tem(log, "não é uma chave de CT-e válida", CorLog::Vermelho)) << composicaoDoSistema;
    }
    EXPECT_EQ(coluna(a.id_cte, "situacao"), "D");
}

TEST_F(TransmissaoCTeTest, TheLoginThatSentACTeIsTheSessionsOwn) {
    // Leaves the fixture's transaction so that the insert below is committed and visible to the
    // second connection. The row must then be deleted by hand, and a new transaction opened for
    // the rest of the fixture.
    banco.Rollback();
    banco.execute("insert into orbek_fis.cte (id_cte, codigo_empresa, situacao) values (129141, 1, 'D')");
    {
        db::Database login;
        login.connect(connectionString("FINANCEIRO", "financeiro"));
        login.execute("update orbek_fis.cte set situacao = 'P', usuario_transmissao = 'OUTRO' where id_cte = 129141");
    }
    // Copied before the delete, since the check comes last, when the row is already gone.
    const std::string quem = coluna(129141, "usuario_transmissao");
    banco.execute("delete from orbek_fis.cte where id_cte = 129141");
    banco.StartTransaction();
    EXPECT_EQ(quem, "FINANCEIRO");
}

// ---- The header's parties, taxes and kinds, and the document groups ----

namespace {

// The value of the field id in a composed text (none when the text does not carry it).
std::optional<std::string> campoCTe(const std::vector<std::string>& texto, const std::string& id) {
    for (const std::string& l : texto)
        if (l.rfind(id + "=", 0) == 0) return l.substr(id.size() + 1);
    return std::nullopt;
}

} // namespace

TEST(RegrasCTe, TheHeaderCarriesTheLayoutsFieldsInItsOrder) {
    // The order is the layout's and cannot be rebuilt by sorting the numbers: chCTE_1414 stands
    // between 18 and 19, and cMunEnv_672 follows 21. The reader refuses a header whose fields come
    // in another order.
    const std::vector<std::string> leiaute{
        "versao_2", "id_3", "cUF_5", "cCT_6", "CFOP_7", "natOp_8", "forpag_9", "mod_10", "serie_11", "nCT_12", "dhEmi_13", "tpImp_14",
        "tpEmis_15", "cDV_16", "tpAmb_17", "tpCTE_18", "chCTE_1414", "procEmi_19", "verProc_20", "RefCTE_21", "cMunEnv_672",
        "xMunEnv_673", "UFEnv_674", "modal_25", "tpServ_26", "cMunIni_27", "xMunIni_28", "UFini_29", "cMunFim_30", "xMunFim_31",
        "UFFim_32", "retira_33", "indIEToma_1406", "toma_36", "toma_38", "cnpj_39", "cpf_40", "IE_41", "xNome_42", "xFant_43",
        "fone_44", "xlgr_46", "nro_47", "xcpl_48", "xBairro_49", "cMun_50", "xMun_51", "cep_52", "uf_53", "cPais_54", "xPais_55",
        "Email_601", "dhCont_602", "xJust_603", "xObs_87", "cnpj_95", "ie_96", "xNome_97", "xFant_98", "xLgr_100", "nro_101",
        "xCpl_102", "xBairro_103", "cMun_104", "xMun_105", "cep_106", "uf_107", "fone_110", "CRT_1573", "cnpj_112", "cpf_113",
        "ie_114", "xNome_115", "xFant_116", "fone_117", "xLgr_119", "nro_120", "xCpl_121", "xBairro_122", "cMun_123", "xMun_124",
        "cep_125", "uf_126", "cPais_127", "xPais_128", "email_604", "cnpj_165", "cpf_166", "ie_167", "xNome_168", "fone_169",
        "xLgr_171", "nro_172", "xCpl_173", "xBairro_174", "cMun_175", "xMun_176", "CEP_177", "UF_178", "cpais_179", "xPais_180",
        "cnpj_182", "cpf_183", "ie_184", "xNome_185", "fone_186", "xLgr_188", "nro_189", "xCpl_190", "xBairro_191", "cMun_192",
        "xMun_193", "CEP_194", "UF_195", "cpais_196", "xPais_197", "cnpj_199", "cpf_200", "ie_201", "xNome_202", "fone_203",
        "isuf_204", "xLgr_206", "nro_207", "xCpl_208", "xBairro_209", "cMun_210", "xMun_211", "cep_212", "uf_213", "cPais_214",
        "xPais_215", "email_608", "cnpj_217", "xNome_219", "xLgr_220", "nro_221", "xBairro_223", "cMun_224", "xMun_225", "uf_226",
        "vTPrest_228", "vRec_229", "cst_609", "vBC_610", "pICMS_611", "vICMS_612", "cst_613", "pRedBC_614", "vBC_615", "pICMS_616",
        "vICMS_617", "vICMSDeson_522", "cBenef_523", "cst_618", "vICMSDeson_524", "cBenef_525", "cst_619", "vBCSTRet_620",
        "vICMSSTRet_621", "pICMSSTRet_622", "vICMSDeson_526", "cBenef_527", "cst_624", "pRedBC_625", "vBC_626", "pICMS_627",
        "vICMS_628", "vICMSDeson_528", "cBenef_529", "cst_630", "pRedBCOutraUF_631", "vBCOutraUF_632", "pICMSOutraUF_633",
        "vICMSOutraUF_634", "vICMSDeson_530", "cBenef_531", "indSN_635", "infAdFisco_267", "vCarga_671", "proPred_271",
        "versaoModal_636", "nfat_637", "vOrig_638", "vDesc_639", "vLiq_640", "chcte_452", "indAlteraToma_1412", "refNFe_454",
        "refCTe_463", "cnpj_456", "mod_457", "serie_458", "nro_460", "valor_461", "dEmi_462", "refCTeAnu_465", "chCTe_509",
        "dEmi_510", "rntrc_305", "dPrev_306", "lota_307", "CIOT_1001", "xNome_354", "cpf_355", "chave_467", "vBCUFFim_676",
        "pICMSUFFim_677", "pICMSInter_678", "pICMSInterPart_679", "vICMSUFFim_680", "vICMSUFIni_681", "pFCPUFFim_682",
        "vFCPUFFim_683", "CNPJ_471", "xContato_472", "email_473", "fone_474", "idCSRT_475", "hashCSRT_476"};
    // Guards the list above against a line lost in editing, before the comparison of the two
    // lists.
    EXPECT_EQ(leiaute.size(), 220u);
    EXPECT_EQ(camposCabecalhoCTe(), leiaute);
}

TEST(RegrasCTe, TheReaderKnowsEachGroupsFieldsAndOrder) {
    // Wraps a body in a valid header and e-mail line, so that a refusal can only come from the
    // body.
    const auto texto = [](std::vector<std::string> corpo) {
        std::vector<std::string> r{"incluirCTe", "versao_2=3.00", "id_3=CTe1", "salvarCTe"};
        r.insert(r.end(), corpo.begin(), corpo.end());
        r.push_back("emaildestinatario=");
        return r;
    };
    // Groups must follow the layout's order: InfNFe, Comp, infCTeMultimodal, ObsCont. Besides the
    // cases marked below, a group opened inside another is refused, and so are a header field
    // given twice and a vehicle's field inside the header.
    const std::pair<std::vector<std::string>, bool> casos[] = {
        {texto({"incluirInfNFe", "chave_156=1", "salvarInfNFe", "incluirComp", "xNome_231=FRETE", "vComp_232=1.00", "salvarComp",
                "incluirinfCTeMultimodal", "ChCTeMultimodal_1415=1", "salvarinfCTeMultimodal", "incluirObsCont", "xCampo_89=PLACA",
                "xTexto_90=X", "salvarObsCont"}),
         true},
        {texto({"incluirComp", "xNome_231=FRETE", "salvarComp", "incluirInfNFe", "chave_156=1", "salvarInfNFe"}), false},  // order
        {texto({"incluirComp", "vComp_232=1.00", "xNome_231=FRETE", "salvarComp"}), false},  // fields out of order
        {texto({"incluirComp", "chave_156=1", "salvarComp"}), false},                       // another group's field
        {texto({"incluirInfNF", "mod_605=01", "salvarInfNF"}), false},                      // a group not composed
        {texto({"incluirComp", "salvarComp"}), false},                                       // empty
        {texto({"incluirinfCTeComp", "incluirComp", "xNome_231=X", "salvarComp", "chave_467=1", "salvarinfCTeComp"}), false},
        {{"incluirCTe", "id_3=CTe1", "versao_2=3.00", "salvarCTe"}, false},  // header out of order
        {{"incluirCTe", "versao_2=3.00", "versao_2=3.00", "salvarCTe"}, false},
        {{"incluirCTe", "placa_334=X", "salvarCTe"}, false},
    };
    for (const auto& [t, legivel] : casos) EXPECT_EQ(!conferirTX2CTe(t), legivel) << textoTX2(t);
}

// Adds five parties with different gaps in their data, so that one CT-e shows how each gap is
// composed. partes links them to a CT-e and ambiente switches between production (1) and
// homologation (2).
struct PartesCTeTest : ComposicaoCTeTest {
    void SetUp() override {
        // The base must run first: it prepares the database and the objects that the inserts below
        // and compoe rely on.
        ComposicaoCTeTest::SetUp();
        banco.execute("insert into orbek_fin.cidade (codigo_cidade, nome, uf) values (3550308, 'São Paulo', 'SP') on conflict do nothing");
        // Sender (a company), dispatcher without a document, receiver (a person), addressee exempt, other payer.
        banco.execute(
            "insert into orbek_ven.entidade (id_entidade, nome, cpf_cnpj, tipo_entidade, inscricao_estadual, endereco, numero, bairro,"
            " cep, codigo_cidade, uf, telefone, e_mail, nao_contribuinte_icms, fantasia, inscricao_suframa) values"
            " (129301, 'REMETENTE LTDA', '11.222.333/0001-81', 'J', '13.111.222-3', 'RUA A', '10', 'CENTRO', '01001-000', 3550308, 'sp',"
            "  '(11) 3333-4444', 'rem@x.com.br', 0, 'REM', null),"
            " (129302, 'EXPEDIDOR SEM DOC', null, 'J', null, 'RUA B', null, null, null, 3550308, 'SP', null, null, 0, null, null),"
            " (129303, 'RECEBEDOR PESSOA', '529.982.247-25', 'F', null, null, null, null, null, null, 'SP', null, null, 1, null, null),"
            " (129304, 'DESTINATARIO ISENTO', '11222333000181', 'J', 'isento', 'RUA D', '', null, null, 3550308, 'SP', null,"
            "  'dest@x.com.br', 0, null, '123456789'),"
            " (129305, 'OUTRO TOMADOR', '11222333000181', 'J', '999', 'RUA E', '5', null, null, 3550308, 'SP', null, 'o@x.com.br', 0,"
            "  'OUTRO', null)");
    }
    CTeSelecionado partes(double id, long long numero) {
        CTeSelecionado c = novo(id, numero);
        // The role 0 makes the sender the payer. The fifth party is linked as the other payer and
        // is composed only when a test sets the role to 4.
        banco.execute("update orbek_fis.cte set id_entidade_remetente = 129301, id_entidade_expedidor = 129302, id_entidade_recebedor = 129303,"
                      " id_entidade_destinatario = 129304, id_entidade_tomador = 129305, tomador_papel = 0, versao_modal = '3.00'"
                      " where id_cte = $1",
                      {db::Value(id)});
        return c;
    }
    void ambiente(int tipo) {
        banco.execute("update orbek_ven.parametros set identificacao_ambiente_cte = $1 where codigo_empresa = 1", {db::Value(tipo)});
    }
};

TEST_F(PartesCTeTest, ThePartiesByRoleInProductionAndHomologation) {
    partes(129301, 9301);
    ambiente(1);
    auto texto = compoe(129301);
    using O = std::optional<std::string>;
    // Punctuation is dropped from documents, phone and postcode: 13.111.222-3 becomes 131112223. A
    // street with a null or empty number gets "SN", while a party with no street gets no number
    // field at all. The stored "isento" and "sp" go out in capitals. The dispatcher without a
    // document keeps its address and loses its name.
    const std::pair<const char*, O> producao[] = {
        {"cnpj_112", "11222333000181"}, {"cpf_113", std::nullopt}, {"ie_114", "131112223"}, {"xNome_115", "REMETENTE LTDA"},
        {"xFant_116", "REM"}, {"fone_117", "1133334444"}, {"xLgr_119", "RUA A"}, {"nro_120", "10"}, {"cMun_123", "3550308"},
        {"xMun_124", "São Paulo"}, {"cep_125", "01001000"}, {"uf_126", "SP"}, {"cPais_127", "1058"}, {"email_604", "rem@x.com.br"},
        {"cnpj_165", std::nullopt}, {"xNome_168", std::nullopt}, {"xLgr_171", "RUA B"}, {"nro_172", "SN"},  // no document, no name
        {"cpf_183", "52998224725"}, {"xNome_185", "RECEBEDOR PESSOA"}, {"xLgr_188", std::nullopt}, {"nro_189", std::nullopt},
        {"ie_201", "ISENTO"}, {"isuf_204", "123456789"}, {"nro_207", "SN"}, {"email_608", "dest@x.com.br"},
        {"toma_36", "0"}, {"toma_38", std::nullopt}, {"cnpj_39", std::nullopt}, {"indIEToma_1406", "1"},
        {"tpImp_14", "1"}, {"retira_33", "1"}, {"CRT_1573", std::nullopt}, {"cnpj_217", std::nullopt},
    };
    for (const auto& [id, valor] : producao) EXPECT_EQ(campoCTe(texto, id), valor) << id;
    // The payer's indicator follows the party of the role.
    const std::pair<int, O> indicador[] = {{0, "1"}, {1, "1"}, {2, "9"}, {3, "2"}, {4, "1"}};
    for (const auto& [papel, valor] : indicador) {
        banco.execute("update orbek_fis.cte set tomador_papel = $1 where id_cte = 129301", {db::Value(papel)});
        texto = compoe(129301);
        EXPECT_EQ(campoCTe(texto, "indIEToma_1406"), valor) << papel;
        EXPECT_EQ(campoCTe(texto, "xNome_42"), papel == 4 ? O("OUTRO TOMADOR") : std::nullopt) << papel;
        EXPECT_EQ(campoCTe(texto, "toma_38"), papel == 4 ? O("4") : std::nullopt) << papel;
    }
    // The indicator does not exist in layout 2.00, whatever the payer is.
    banco.execute("update orbek_fis.cte set versao_modal = '2.00' where id_cte = 129301");
    EXPECT_EQ(campoCTe(compoe(129301), "indIEToma_1406"), std::nullopt);
    // Homologation: the authority's text before 4.00, the sender's name in 4.00.
    ambiente(2);
    for (const char* versao : {"3.00", "4.00"}) {
        banco.execute("update orbek_fis.cte set versao_modal = $1, tomador_papel = 0 where id_cte = 129301", {db::Value(std::string(versao))});
        texto = compoe(129301);
        const std::string nome = std::string(versao) == "4.00" ? "REMETENTE LTDA" : "CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";
        // The four named parties all get the same name in homologation, their own being replaced.
        // The dispatcher, which has no document, stays without a name even then.
        for (const char* id : {"xNome_97", "xNome_115", "xNome_185", "xNome_202"}) EXPECT_EQ(campoCTe(texto, id), nome) << versao << id;
        EXPECT_EQ(campoCTe(texto, "xNome_168"), std::nullopt) << versao;
        EXPECT_EQ(campoCTe(texto, "CRT_1573").has_value(), std::string(versao) == "4.00") << versao;
    }
}

TEST_F(PartesCTeTest, TheIcmsGroupsExemptionAndTheInterstateDifference) {
    partes(129311, 9311);
    // The values stay the same through all the cases, so a line that appears or not depends on the
    // CST, the layout and the starting state alone. The reduction is 0, which CST 20 sends as 0.00
    // and CST 90 leaves out.
    banco.execute("update orbek_fis.cte set icms_base = 1000, icms_aliquota = 12, icms_valor = 120, icms_reducao = 0,"
                  " icms_desonerado = 30, icms_codigo_beneficio = 'MT123456', uf_inicio = (select uf from orbek_fis.empresa"
                  " where codigo_empresa = 1) where id_cte = 129311");
    struct Caso {
        const char* cst;
        const char* versao;
        bool mesmaUF;
        std::vector<std::string> linhas;
    };
    // CST 90 uses the fields from 624 on when the service starts in the issuer's own state and
    // those from 630 on otherwise. The exempted value and the benefit code go out in 3.00 and 4.00
    // but not in 2.00. CSTs 41 and 45 share the field cst_618.
    const Caso casos[] = {
        {"90", "3.00", true, {"cst_624=90", "vBC_626=1000.00", "pICMS_627=12.00", "vICMS_628=120.00", "vICMSDeson_528=30.00", "cBenef_529=MT123456"}},
        {"90", "3.00", false, {"cst_630=90", "vBCOutraUF_632=1000.00", "pICMSOutraUF_633=12.00", "vICMSOutraUF_634=120.00",
                               "vICMSDeson_530=30.00", "cBenef_531=MT123456"}},
        {"45", "4.00", true, {"cst_618=45", "vICMSDeson_524=30.00", "cBenef_525=MT123456"}},
        {"41", "2.00", true, {"cst_618=41"}},
        {"20", "2.00", true, {"cst_613=20", "pRedBC_614=0.00", "vBC_615=1000.00", "pICMS_616=12.00", "vICMS_617=120.00"}},
    };
    // The lines of the ICMS fields (cst_609 .. cBenef_531 of the header).
    const auto icms = [](const std::vector<std::string>& linhas) {
        const auto& ids = camposCabecalhoCTe();
        // The + 1 takes cBenef_531 into the range, whose end is exclusive. Taking the limits from
        // the header's own list keeps the filter in step with the layout. A line without "=" is
        // compared whole and matches no field.
        const auto de = std::find(ids.begin(), ids.end(), "cst_609"), ate = std::find(ids.begin(), ids.end(), "cBenef_531") + 1;
        std::vector<std::string> r;
        for (const std::string& l : linhas)
            if (std::find(de, ate, l.substr(0, l.find('='))) != ate) r.push_back(l);
        return r;
    };
    for (const Caso& c : casos) {
        // "XX" stands for a state other than the issuer's. The comparison is of the full list of
        // ICMS lines, so leftovers of another group would fail the case.
        banco.execute("update orbek_fis.cte set icms_cst = $1, versao_modal = $2, uf_inicio = case when $3 then"
                      " (select uf from orbek_fis.empresa where codigo_empresa = 1) else 'XX' end where id_cte = 129311",
                      {db::Value(std::string(c.cst)), db::Value(std::string(c.versao)), db::Value(c.mesmaUF)});
        EXPECT_EQ(icms(compoe(129311)), c.linhas) << c.cst << " " << c.versao << " " << c.mesmaUF;
    }
    // The interstate difference goes only with a readable destination rate above zero.
    banco.execute("update orbek_fis.cte set difal_base = 1000, difal_aliquota_interestadual = 12, difal_percentual_partilha = 100,"
                  " difal_valor_uf_fim = 60, difal_valor_uf_inicio = 0, difal_percentual_fcp = 2, difal_valor_fcp = 20 where id_cte = 129311");
    // The rate is a text column. "0" and an empty text both drop the whole group, the poverty
    // fund's value included, even though base and values are filled.
    const std::pair<const char*, std::optional<std::string>> taxas[] = {{"0", std::nullopt}, {"18.00", "18.00"}, {"", std::nullopt}};
    for (const auto& [taxa, valor] : taxas) {
        banco.execute("update orbek_fis.cte set difal_aliquota_uf_fim = $1 where id_cte = 129311", {db::Value(std::string(taxa))});
        const auto texto = compoe(129311);
        EXPECT_EQ(campoCTe(texto, "pICMSUFFim_677"), valor) << taxa;
        EXPECT_EQ(campoCTe(texto, "vFCPUFFim_683").has_value(), valor.has_value()) << taxa;
    }
    // A comma is refused with an error and not read as 18 or as no rate, which would silently
    // change or drop the tax.
    banco.execute("update orbek_fis.cte set difal_aliquota_uf_fim = '18,00' where id_cte = 129311");
    TCTe r;
    r.id_cte = 129311;
    try {
        gerarCTe(r);
        ADD_FAILURE() << "a rate with a comma was read";
    } catch (const ErroTX2& e) {
        EXPECT_NE(std::string(e.what()).find("use o ponto como separador decimal"), std::string::npos) << e.what();
    }
}

TEST_F(PartesCTeTest, TheSubstituteTheAnnulmentAndTheOldLayoutsOwnFields) {
    partes(129321, 9321);
    partes(129322, 9322);  // the CT-e substituted, its payer another party
    const std::string chave = chaveNFeTeste(9322, 1, "57"), nfe = chaveNFeTeste(9323, 1, "55");
    // The substituted CT-e has its payer in role 4 and the new one in role 0. That difference is
    // what makes indAlteraToma_1412 come out as "1" in layout 4.00.
    banco.execute("update orbek_fis.cte set tomador_papel = 4 where id_cte = 129322");
    // The row is filled with the data of every case at once. A field missing from a text is then
    // missing because of the type, the layout or the kind of document, and not for want of data.
    banco.execute("update orbek_fis.cte set tipo_cte = 3, chave_cte_substituido = $1, substituto_chave_nfe = $2, substituto_chave_cte = $1,"
                  " substituto_doc_cnpj = '11.222.333/0001-81', substituto_doc_modelo = '01', substituto_doc_serie = '1',"
                  " substituto_doc_numero = '123', substituto_doc_valor = 50, substituto_doc_data = date '2026-12-01',"
                  " chave_cte_anulacao = $1, chave_cte_anulado = $1, data_emissao_anulado = date '2026-12-02',"
                  " forma_pagamento = 1, chave_cte_referenciado = $1, data_prevista_entrega = date '2026-12-20', lotacao = 1,"
                  " ciot = '123456789012', retirada_diferente = 1, id_entidade_retirada = 129301 where id_cte = 129321",
                  {db::Value(chave), db::Value(nfe)});
    using O = std::optional<std::string>;
    struct Caso {
        const char* versao;
        int tipo, contribuinte, documento;
        std::vector<std::pair<const char*, O>> campos;
    };
    // For a payer that is a taxpayer, the kind of document picks the reference: 1 the NF-e key, 2
    // the CT-e key, 3 the paper document's fields. For one that is not, the annulment's key goes
    // instead. Layout 4.00 drops these references, and the annulment's key and date too. Payment
    // form, expected delivery, full load, CIOT and pickup place belong to 2.00.
    const Caso casos[] = {
        {"3.00", 3, 1, 1, {{"chcte_452", chave}, {"refNFe_454", nfe}, {"refCTe_463", std::nullopt}, {"indAlteraToma_1412", std::nullopt}}},
        {"4.00", 3, 1, 2, {{"refCTe_463", std::nullopt}, {"indAlteraToma_1412", "1"}, {"refNFe_454", std::nullopt}}},
        {"3.00", 3, 1, 2, {{"refCTe_463", chave}}},
        {"3.00", 3, 1, 3, {{"cnpj_456", "11222333000181"}, {"mod_457", "01"}, {"nro_460", "123"}, {"valor_461", "50.00"},
                           {"dEmi_462", "2026-12-01"}, {"refCTeAnu_465", std::nullopt}}},
        {"2.00", 3, 0, 1, {{"refCTeAnu_465", chave}, {"refNFe_454", std::nullopt}, {"forpag_9", "1"}, {"RefCTE_21", chave},
                           {"dPrev_306", "2026-12-20"}, {"lota_307", "1"}, {"CIOT_1001", "123456789012"}, {"cnpj_217", "11222333000181"},
                           {"xNome_219", "REMETENTE LTDA"}, {"uf_226", "SP"}}},
        {"3.00", 2, 1, 1, {{"chCTe_509", chave}, {"dEmi_510", "2026-12-02"}, {"chcte_452", std::nullopt}, {"forpag_9", std::nullopt},
                           {"CIOT_1001", std::nullopt}, {"cnpj_217", std::nullopt}, {"vCarga_671", std::nullopt}}},
        {"4.00", 2, 1, 1, {{"chCTe_509", std::nullopt}}},
    };
    ambiente(1);
    for (const Caso& c : casos) {
        banco.execute("update orbek_fis.cte set versao_modal = $1, tipo_cte = $2, substituto_toma_contribuinte = $3,"
                      " substituto_tipo_documento = $4 where id_cte = 129321",
                      {db::Value(std::string(c.versao)), db::Value(c.tipo), db::Value(c.contribuinte), db::Value(c.documento)});
        const auto texto = compoe(129321);
        for (const auto& [id, valor] : c.campos) EXPECT_EQ(campoCTe(texto, id), valor) << c.versao << " " << c.tipo << " " << id;
    }
}

TEST_F(PartesCTeTest, TheDocumentComponentAndMultimodalGroupsAndWhatIsRefused) {
    partes(129331, 9331);
    const std::string nfe = chaveNFeTeste(9331, 1, "55"), perna = chaveNFeTeste(9332, 1, "57");
    banco.execute("insert into orbek_mat.material (codigo_material, descricao) values (129331, 'FRETE PESO ATE 30 TONELADAS')"
                  " on conflict do nothing");
    banco.execute("insert into orbek_fis.cte_documento (id_cte_documento, id_cte, modelo, chave, pin) values (129331, 129331, 55, $1, null)",
                  {db::Value(nfe)});
    banco.execute("insert into orbek_fis.cte_servico_componente (id_cte_servico_componente, id_cte, codigo_material, valor)"
                  " values (129331, 129331, 129331, 1850)");
    banco.execute("insert into orbek_fis.cte_docanterior (id_cte_docanterior, id_cte, chave) values (129331, 129331, $1)", {db::Value(perna)});
    // Service 4 (multimodal): no notes, the legs; service 0 refuses the previous documents' issuer group.
    banco.execute("update orbek_fis.cte set tipo_servico = 4 where id_cte = 129331");
    auto texto = compoe(129331);
    EXPECT_EQ(grupos(texto), (std::vector<std::string>{"incluirComp", "incluirinfCTeMultimodal", "incluirObsCont"}));
    // The first fifteen characters are "FRETE PESO ATE " with a blank at the end, so trimming
    // leaves fourteen.
    EXPECT_EQ(campoCTe(texto, "xNome_231"), "FRETE PESO ATE");  // fifteen characters, trimmed
    EXPECT_EQ(campoCTe(texto, "vComp_232"), "1850.00");
    EXPECT_EQ(campoCTe(texto, "ChCTeMultimodal_1415"), perna);
    // The previous document has to go before the service changes: with service 0 it would make the
    // composition fail, as the third refusal below shows.
    banco.execute("delete from orbek_fis.cte_docanterior where id_cte = 129331");
    banco.execute("update orbek_fis.cte set tipo_servico = 0 where id_cte = 129331");
    texto = compoe(129331);
    EXPECT_EQ(grupos(texto), (std::vector<std::string>{"incluirInfNFe", "incluirComp", "incluirObsCont"}));
    EXPECT_EQ(campoCTe(texto, "chave_156"), nfe);
    // What the text does not carry yet, and a wrong key, are refused before anything is composed.
    const std::pair<const char*, const char*> recusas[] = {
        {"insert into orbek_fis.cte_documento (id_cte_documento, id_cte, modelo, serie, numero) values (129332, 129331, 1, '1', '10')",
         "notas fiscais em papel ou outros documentos (modelo 01)"},
        {"insert into orbek_fis.cte_carga (id_cte_carga, id_cte, codigo_unidade, tipo_medida, quantidade) values (129331, 129331, '01', 'PESO BRUTO', 1)",
         "quantidades da carga"},
        {"insert into orbek_fis.cte_docanterior (id_cte_docanterior, id_cte, chave) values (129332, 129331, '1')",
         "documentos anteriores de outro emissor"},
        {"update orbek_fis.cte_documento set chave = '11111111111111111111111111111111111111111111' where id_cte_documento = 129331",
         "não é uma chave de acesso válida"},
    };
    for (const auto& [sql, parte] : recusas) {
        // Each bad row is undone before the next, so a refusal is caused by its own statement
        // alone. The savepoint keeps the CT-e and its valid rows, which a full rollback would
        // remove.
        banco.execute("savepoint recusa");
        banco.execute(sql);
        TCTe r;
        r.id_cte = 129331;
        try {
            gerarCTe(r);
            ADD_FAILURE() << "composed: " << sql;
        } catch (const ErroTX2& e) {
            EXPECT_NE(std::string(e.what()).find(parte), std::string::npos) << e.what();
            // The reason is followed by the plain statement that the CT-e was not sent, whatever
            // the cause.
            EXPECT_NE(std::string(e.what()).find("O CTe não foi enviado."), std::string::npos) << e.what();
        }
        banco.execute("rollback to savepoint recusa");
    }
    // The send logs the refusal in red and returns the CT-e to typing, sending nothing.
    banco.execute("insert into orbek_fis.cte_carga (id_cte_carga, id_cte, quantidade) values (129332, 129331, 1)");
    // A separate object with the real composer, since the fixture's stub would not look at the
    // cargo row. Both write to the same log.
    auto envio = std::make_unique<TransmissaoCTe>(*cliente, registraEm(log), [](TCTe& x) { gerarCTe(x); });
    log.clear();
    envio->enviarLoteCTe(selecionarCTe({129331}), {});
    EXPECT_TRUE(tem(log, "quantidades da carga", CorLog::Vermelho));
    EXPECT_TRUE(envios().empty());
    EXPECT_EQ(coluna(129331, "situacao"), "D");
}
