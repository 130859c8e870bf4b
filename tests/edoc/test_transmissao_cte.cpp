// The CT-e send, resolve and situations against the manager played on the loopback server, and
// the pre-send checks: the vehicles' and ICMS values, the state codes, the paralysed service, the
// buttons of the selection, the batch and the one-per-request walk, what each answer leaves on a
// CT-e, the resolve's refusals and failures, and the writers' units of work.
#include "edoc/transmissao_cte.h"
#include "edoc/tx2.h"

#include "frame/rotinas.h"
#include "platform/db/db.h"
#include "tests/edoc/apoio_transmissao.h"
#include "tests/support/banco_compartilhado.h"
#include "tests/support/fake_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace orbek;
using namespace orbek::test;

namespace {

using Log = std::vector<std::pair<std::string, CorLog>>;

// The callback keeps a reference to the log, not a copy, so the log must outlive whatever holds
// the callback.
LogManager registraEm(Log& l) {
    return [&l](const std::string& texto, CorLog cor) { l.emplace_back(texto, cor); };
}

// Text and colour must match on the same line; the right text in another colour does not count.
bool tem(const Log& log, const std::string& parte, CorLog cor) {
    return std::any_of(log.begin(), log.end(), [&](const auto& l) { return l.second == cor && l.first.find(parte) != std::string::npos; });
}

// Splits on CRLF and keeps empty lines. The loop runs while i <= size so that a text ending in
// CRLF yields a last empty item: for "a\r\n" the first pass takes "a" and moves i to 3, equal to
// the size, and the second pass adds "". An empty text gives one empty line.
std::vector<std::string> linhasDoTextoCTe(const std::string& texto) {
    std::vector<std::string> r;
    std::size_t i = 0;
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
    // Neither letter case nor length decides: "sp" passes, and so do an empty code and a lone "S",
    // while a lone "P" is refused. A caller that needs a state to be present must check for that
    // itself.
    const std::pair<const char*, bool> casos[] = {{"SP", true}, {"sp", true}, {"RO", true}, {"", true}, {"S", true},
                                                  {"PM", false}, {"XX", false}, {"P", false}};
    for (const auto& [uf, aceito] : casos) EXPECT_EQ(validaUF(uf), aceito) << uf;
}

TEST(RegrasCTe, TheVehicleAndIcmsChecks) {
    // The capacities sit on both sides of the limit, six digits and seven. The second vehicle's
    // state is in lower case, which is accepted, so its capacity is the one thing that fails.
    VeiculoCTe seis{"ABC1D23", "123456", "SP", ""};
    VeiculoCTe sete{"XYZ9K87", "1234567", "sp", ""};
    Log log;
    EXPECT_TRUE(validarTagsCTe("15", {seis}, {}, registraEm(log)));
    EXPECT_TRUE(log.empty());

    EXPECT_FALSE(validarTagsCTe("15", {seis, sete}, {}, registraEm(log)));
    // A failing check first logs one empty red line and then one line for each failure, hence 2
    // entries for one failure here and 3 for the two wrong states below.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], std::make_pair(std::string(), CorLog::Vermelho));
    EXPECT_EQ(log[1].first, "ERRO TAG CTe 15.O campo Capacidade (KG) do Veículo XYZ9K87 ultrapassou 6 caracteres.");

    // States of the plate and of another owner's vehicle; each failure its own line, one blank line.
    log.clear();
    VeiculoCTe estados{"DEF4G56", "1000", "PM", "XX"};
    EXPECT_FALSE(validarTagsCTe("15", {estados}, {}, registraEm(log)));
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[1].first, "ERRO TAG CTe 15.O campo UF Placa do Veículo DEF4G56 está incorreto.");
    EXPECT_EQ(log[2].first, "ERRO TAG CTe 15.O campo UF do Proprietário do Veículo DEF4G56 está incorreto.");

    // No vehicle: the black notice, and the check passes.
    log.clear();
    // A missing vehicle is a notice rather than a failure: there is no empty red line before it,
    // its prefix differs, and the CT-e may still be sent.
    EXPECT_TRUE(validarTagsCTe("15", {}, {}, registraEm(log)));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], std::make_pair(std::string("ERRO CTE: 15. É necessário informar um veículo."), CorLog::Preto));

    // Group 20 with a zero reduction; group 00 and 60 without their values.
    struct Caso {
        ICMSCTe icms;
        std::vector<std::string> mensagens;
    };
    // Each group fills the fields of its own CST and leaves out the values its messages name. In
    // group 20 the reduction is present as "0.00", which counts as not filled; the complete copy
    // differs from it in that one value.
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
        EXPECT_EQ(validarTagsCTe("7", {seis}, c.icms, registraEm(log)), c.mensagens.empty());
        std::vector<std::string> lidas;
        // Starts at 1 to skip the empty red line, then drops the 14 characters of "ERRO TAG CTe 7"
        // to leave the part the table holds. With an empty log the loop does not run, which
        // matches the complete group's empty list.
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
    // Both a code and the word for paralysed are needed: 108 with a service in operation is no
    // stop, nor is the word alone. The case of the word does not matter, and when 108 and 109 both
    // appear, 108 chooses the line.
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
    EXPECT_EQ(extrairEventoCancelamentoCTe("123456789<procEventoCTe><x/></procEventoCTe>|resto"),
              "<procEventoCTe><x/></procEventoCTe>");
    // Without the event's tags the function still returns text: the 15 characters that follow the
    // first nine. A non-empty result is therefore no proof of an event. An answer shorter than
    // nine characters gives an empty text instead of an exception.
    EXPECT_EQ(extrairEventoCancelamentoCTe("123456789EXCEPTION sem evento algum"), "EXCEPTION sem e");
    EXPECT_EQ(extrairEventoCancelamentoCTe("curto"), "");
}

TEST(RegrasCTe, TheLastMarkedRowDecidesTheButtons) {
    // For the species "CT" just printing and preview are enabled; the second argument adds the
    // cancellation, as the last line of this test shows. An empty species, as when no row is
    // marked, enables none of the buttons checked here.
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
    // A default-built form counts as normal emission and needs no reason. Form 5 needs one, and a
    // reason made of blanks is refused like an empty one.
    const TFormaEmissao normal, fsda{5, "FS-DA"};
    struct Caso {
        std::vector<CTeSelecionado> selecao;
        char operacao;
        TFormaEmissao forma;
        const char* motivo;
        std::string notas;
        std::optional<std::string> aviso;
    };
    // Operation E wants every CT-e closed and in D, R wants every one closed and in P, so a single
    // P among the D refuses the send as a whole. Notes that are not authorized block the send too,
    // and their list is appended to the message.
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
    // The situation gives the colour, and P depends on the form as well: green in FS-DA, red in
    // normal emission. The return code is left out of the text in the two rows C and P with FS-DA;
    // the others show it.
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
        // The blanks around the code are there to be trimmed: the line shows "100", two spaces and
        // the description.
        r.codigoRetorno = " 100 ";
        r.descricaoRetorno = "Autorizado o uso do CT-e";
        const LinhaRetorno l = linhaRetornoCTe(r);
        EXPECT_EQ(l.texto, c.texto) << c.situacao << c.forma;
        EXPECT_EQ(l.cor, c.cor) << c.situacao << c.forma;
    }
    // A value ends at a bar, as here, or at a blank, as in the next two texts. The mode is an
    // optional index, so 0 is a real choice and must not be read as nothing selected.
    const StatusCTe s = exibirStatusCTe("AMBIENTE=Homologacao|;MODOATUAL=SVCSP|SCAN=....Ativo|NORMAL=....Ativo ok[Estatística]x");
    EXPECT_EQ(s.ambiente, "Homologacao");
    EXPECT_EQ(s.itemModo, 3);
    EXPECT_EQ(exibirStatusCTe("AMBIENTE=P MODOATUAL=Normal ").itemModo, 0);
    EXPECT_EQ(exibirStatusCTe("AMBIENTE=P MODOATUAL=NORMAL ").itemModo, std::nullopt);  // only "Normal" selects it
    // The count of 43 is made of 23 for the phrase with its blank, 10 for the day, 1 blank, 8 for
    // the time and 1 blank. That is why the expected text ends in a space.
    EXPECT_EQ(verificaCertificadoVencido("erro: certificado vencido em 01/12/2026 23:59:59 (A1) mais texto"),
              std::string("Atenção! certificado vencido em 01/12/2026 23:59:59 "));  // the 43 characters from the phrase on
    EXPECT_EQ(verificaCertificadoVencido("AMBIENTE=P"), std::nullopt);
}

// ---- The operations against the manager ----

struct TransmissaoCTeTest : ::testing::Test {
    // The order of these members matters, since they are destroyed in reverse: the simulated CT-e
    // service refers to the manager, the client and the transmission write to the log, and the
    // transmission uses the client. Each must be declared after what it refers to.
    FakeManager manager;
    ManagerNFeSimulado cte{manager, "cte"};
    net::Settings http;
    // The connection is shared between tests, so whatever a test leaves behind reaches the next
    // one; the rollback at the end of each test keeps them apart.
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
            // The key is read from the row and not from the selection, and put in the line id_3.
            // The simulated manager's answers are registered by key, so this line ties a sent text
            // to its planned answer.
            r.chave_acesso = valorTeste(banco.execute("select chave_acesso from orbek_fis.cte where id_cte = $1", {db::Value(r.id_cte)}));
            r.CTe = {"incluirCTe", "id_3=CTe" + r.chave_acesso, "salvarCTe"};
        });
        // A send in FS-DA is refused without a reason; this same text is later expected in the
        // justification column.
        t->motivo = "Sefaz fora do ar";
    }
    void TearDown() override {
        // Undoes the rows of the test so that its ids can be used again. The check is needed
        // because a test may have closed the transaction itself.
        if (banco.InTransaction()) banco.Rollback();
    }
    // A closed CT-e of company 1 with one vehicle and its key (numbers from 129000 on).
    CTeSelecionado novo(double id, long long numero, const char* situacao = "D") {
        // The key is built from the same number that goes into the row, so row, key and returned
        // selection agree. The result is a copy made at this moment: a test that later changes the
        // row must change the copy too where the code under test reads it from the selection.
        const std::string chave = chaveNFeTeste(numero, 1, "57");
        banco.execute("insert into orbek_fis.cte (id_cte, codigo_empresa, situacao, numero_documento, serie, chave_acesso, fechado)"
                      " values ($1, 1, $2, $3, '1', $4, 1)",
                      {db::Value(id), db::Value(std::string(situacao)), db::Value(static_cast<double>(numero)), db::Value(chave)});
        // The vehicle takes the CT-e's id as its own. Tests that need other vehicles delete this
        // one first, or it would be counted with theirs. Its capacity of five digits and its state
        // pass the checks, so a plain CT-e can be sent.
        banco.execute("insert into orbek_fis.cte_veiculo (id_cte_veiculo, id_cte, placa, uf, capacidade_kg) values ($1, $1, 'ABC1D23', 'MT', 30000)",
                      {db::Value(id)});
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
        // The text is placed in the statement as it is, so an expression can be passed as well as
        // a column name. A null reads as "<null>" and a missing row as "<sem linha>". Joining with
        // || gives null as soon as one part is null, so a part that may be null needs coalesce.
        return valorTeste(banco.execute(std::string("select ") + c + " from orbek_fis.cte where id_cte = $1", {db::Value(id)}));
    }
    // The manager records every request, including queries for settings or XML; keeping just the
    // send path lets a test count the posts that carry CT-es.
    std::vector<RecordedRequest> envios() const {
        std::vector<RecordedRequest> r;
        for (const RecordedRequest& q : manager.requisicoes())
            if (q.path == "/ManagerAPIWeb/cte/envia") r.push_back(q);
        return r;
    }
    static ManagerNFeSimulado::Documento autorizado() {
        // Situation, code and protocol stay at the simulator's defaults, which stand for an
        // authorised document: code 100 and a protocol number.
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
        // The default document carries a protocol, which an answer that is not an authorisation
        // must not bring along.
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
    // Guarding the size before indexing stops the test with a clear failure instead of reading
    // past the end when the batch header is shorter.
    const std::vector<std::string> texto = linhasDoTextoCTe(FakeManager::campos(e[0].body)["arquivo"]);
    ASSERT_GE(texto.size(), 5u);
    EXPECT_EQ(texto[0], "incluirenviCTe");
    EXPECT_EQ(texto[1].rfind("idLote=", 0), 0u);
    // The search starts at 7, the length of "idLote=", so it proves that what follows is made of
    // digits alone. The lot number itself changes and is not compared.
    EXPECT_EQ(texto[1].find_first_not_of("0123456789", 7), std::string::npos) << texto[1];
    EXPECT_EQ(texto[2], "versao=3.00");
    EXPECT_EQ(texto[3], "salvarenviCTe");
    EXPECT_EQ(texto[4], "Formato=tx2");
    EXPECT_EQ(cte.chavesDosLotes(), (std::vector<std::vector<std::string>>{{a.chave_acesso, b.chave_acesso}}));
    for (double id : {129001.0, 129002.0}) {
        // Three columns in one text: situation A, the 15 digits of the protocol and a final 1 for
        // the normal form. A null in one of them would turn the whole into "<null>" and fail the
        // comparison.
        EXPECT_EQ(coluna(id, "situacao || numero_protocolo || forma_emissao"), "A1352600000000011");
        EXPECT_EQ(coluna(id, "to_char(data_autorizacao, 'DD/MM/YYYY HH24:MI:SS')"), "19/12/2026 10:15:30");
        EXPECT_EQ(coluna(id, "arquivo_cte"), "<cteProc versao=\"3.00\"><CTe/></cteProc>");
        // The user recorded is the database login of the session, not a name handed over by the
        // caller.
        EXPECT_EQ(coluna(id, "usuario_transmissao"), valorTeste(banco.execute("select trim(session_user)")));
    }
    EXPECT_TRUE(tem(log, "CTe: 9001 : Resultado: 100  Autorizado o uso do CT-e", CorLog::Verde));
}

TEST_F(TransmissaoCTeTest, Layout400SendsEachCTeAloneInGridOrderFoundByItsId) {
    // Same number and two series: only the id tells them apart.
    auto a = novo(129011, 9011), b = novo(129012, 9012);
    // Row and copy both get number 9011, so a lookup by number would find two CT-es and could
    // write one's answer on the other.
    banco.execute("update orbek_fis.cte set numero_documento = 9011, serie = '2' where id_cte = 129012");
    b.numero_documento = 9011;
    cte.define(a.chave_acesso, {autorizado()});
    cte.define(b.chave_acesso, {situacao("REJEITADA", "539", "Duplicidade de CT-e com diferença na chave")});
    t->versaoModal = "4.00";
    // The second list is the order of the grid and may hold ids outside the selection: 129099 is
    // passed over, then 129012 goes before 129011 although the selection lists them the other way
    // round.
    t->enviarLoteCTe({a, b}, {129012, 129099, 129011});
    const auto e = envios();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(cte.chavesDosLotes(), (std::vector<std::vector<std::string>>{{b.chave_acesso}, {a.chave_acesso}}));
    // In layout 4.00 there is no batch header; the text starts directly with the format line that
    // stands fifth in batch mode.
    for (const RecordedRequest& q : e) EXPECT_EQ(linhasDoTextoCTe(FakeManager::campos(q.body)["arquivo"]).front(), "Formato=tx2");
    EXPECT_EQ(coluna(129011, "situacao"), "A");
    EXPECT_EQ(coluna(129012, "situacao"), "P");  // not authorised: it waits for the resolve
}

TEST_F(TransmissaoCTeTest, ACTeThatFailsItsCheckIsNotSentAndKeepsItsSituation) {
    const auto a = novo(129021, 9021), b = novo(129022, 9022);
    // Seven digits exceed the limit of six. The change is made in the table alone, which shows
    // that the check reads the vehicles from the database and not from the selection.
    banco.execute("update orbek_fis.cte_veiculo set capacidade_kg = 1234567 where id_cte = 129022");
    cte.define(a.chave_acesso, {autorizado()});
    t->enviarLoteCTe({a, b}, {});
    EXPECT_EQ(cte.chavesDosLotes(), (std::vector<std::vector<std::string>>{{a.chave_acesso}}));
    // Neither the situation nor the sending user is written for a CT-e that fails its check, while
    // the other one of the same selection still goes. The coalesce makes the missing user visible
    // as "-".
    EXPECT_EQ(coluna(129022, "situacao || coalesce(usuario_transmissao, '-')"), "D-");
    EXPECT_TRUE(tem(log, "ERRO TAG CTe 9022.O campo Capacidade (KG)", CorLog::Vermelho));
}

TEST_F(TransmissaoCTeTest, AManagerNumberingCTesItselfStopsTheSendBeforeAnyChange) {
    const auto a = novo(129031, 9031);
    // The automatic numbering is found in the manager's settings, read before the first row is
    // touched. The exception therefore leaves nothing to undo: no post was made and the CT-e is
    // still in typing.
    cte.configuracao = "NumeroAutomatico=1";
    EXPECT_THROW(t->enviarLoteCTe({a}, {}), ErroManager);
    EXPECT_TRUE(envios().empty());
    EXPECT_EQ(coluna(129031, "situacao"), "D");
}

TEST_F(TransmissaoCTeTest, AnAuthorisedCTeWhoseXmlCannotBeReadKeepsNoXml) {
    // Three ways for the fetch to fail: an exception text under status 200, an empty body under
    // 200 and an HTTP error. A status of 200 alone does not prove that XML arrived.
    const std::pair<const char*, int> casos[] = {{"EXCEPTION|EspdManCTeException|XML não encontrado", 200}, {"", 200}, {"erro", 500}};
    double id = 129041;
    for (const auto& [resposta, status] : casos) {
        // The number is derived from the id, 129041 giving 9041, so each round has its own key and
        // answer.
        const auto c = novo(id, static_cast<long long>(id) - 120000);
        ManagerNFeSimulado::Documento d = autorizado();
        d.xml.clear();  // the answer line carries no XML: it is fetched
        cte.define(c.chave_acesso, {d});
        cte.respostaXml = resposta;
        cte.statusXml = status;
        log.clear();
        t->enviarLoteCTe({c}, {});
        // The authorisation is a fact of its own and is kept even when the XML is not; the error
        // text must not end up in the XML column.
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
    // An already authorised CT-e is written as A with no resolve sent. A rejection returns it to D
    // and discards it at the manager; a document the manager does not know also returns to D, with
    // nothing to discard. An HTTP error or a paralysed service says nothing about the CT-e, so it
    // stays in P.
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
        // The list of resolved CT-es grows over the whole loop, so the difference counts just this
        // case. The discarded ones are counted by key, which is new in each round.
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
    // With the server stopped there is no answer at all. The call must neither throw nor return
    // the CT-e to typing: in P it can be resolved again later, and the red line tells the user.
    manager.servidor().stop();
    t->resolverCTes({x});
    EXPECT_EQ(coluna(129061, "situacao"), "P");
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const auto& l) { return l.second == CorLog::Vermelho; }));
}

TEST_F(TransmissaoCTeTest, TheResolveRefusesAContingencyFormAndAWrongSelection) {
    const auto d = novo(129071, 9071, "D");
    t->resolverCTes({d});
    EXPECT_TRUE(tem(log, "Somente é permitido resolver CTe em Processamento", CorLog::Vermelho));
    // Index 1 is FS-DA, the form written as 5 in the contingency test below. The CT-e used next is
    // in P and closed, so the form is the sole ground for refusal.
    t->forma = formaEmissaoCTe(1);
    const auto p = novo(129072, 9072, "P");
    t->resolverCTes({p});
    EXPECT_TRUE(tem(log, kMsgResolveSomenteNormal, CorLog::Vermelho));
    // Both refusals come before the manager is contacted, even for its settings.
    EXPECT_TRUE(manager.requisicoes().empty());
}

TEST_F(TransmissaoCTeTest, AnAnswerInFsdaAndADenial) {
    const auto a = novo(129081, 9081), b = novo(129082, 9082);
    // The first CT-e has no planned answer and is examined for its contingency fields alone; the
    // second is denied. A denial writes G and also fills the cancellation date.
    cte.define(b.chave_acesso, {situacao("DENEGADA", "110", "Uso Denegado")});
    t->forma = formaEmissaoCTe(1);
    t->enviarLoteCTe({a, b}, {});
    EXPECT_EQ(coluna(129081, "forma_emissao || contingencia_justificativa"), "5Sefaz fora do ar");
    EXPECT_NE(coluna(129081, "contingencia_data"), "<null>");
    EXPECT_EQ(coluna(129082, "situacao || (data_cancelamento is not null)::text"), "Gtrue");
    // The replication mode must read 0 once the send is over, for other work uses this same
    // connection.
    EXPECT_EQ(valorTeste(banco.execute("select pkg_rpl.replication_mode()")), "0");
}

TEST_F(TransmissaoCTeTest, WritersCommitOnlyTheirOwnWork) {
    novo(129091, 9091);
    // This change belongs to the caller and is still uncommitted when the writers run. It has to
    // survive both their success and the failure below.
    banco.execute("update orbek_fis.cte set valor_total_carga = 77 where id_cte = 129091");
    setarSituacaoCTeProcessamento(129091);
    setarSituacaoCTeDenegado(129091);
    EXPECT_THROW(setarSituacaoCTeDenegado(-1), std::runtime_error);  // no such CT-e: its unit alone is taken back
    // An error inside a PostgreSQL transaction normally blocks it until it is rolled back. Here it
    // stays open and usable, so the failed writer undid its own part and the caller can carry on.
    EXPECT_TRUE(banco.InTransaction());
    EXPECT_FALSE(banco.InFailedTransaction());
    EXPECT_EQ(coluna(129091, "valor_total_carga || situacao"), "77G");
    EXPECT_EQ(valorTeste(banco.execute("select pkg_rpl.replication_mode()")), "0");
    // If a writer had committed the surrounding transaction, the row would outlive this rollback.
    // The query after it finds no row, which proves that the decision stayed with the caller.
    banco.Rollback();
    banco.StartTransaction();
    EXPECT_EQ(coluna(129091, "situacao"), "<sem linha>");
}

TEST_F(TransmissaoCTeTest, TheVehiclesSentAndThePayersEmailLine) {
    novo(129101, 9101);
    banco.execute("delete from orbek_fis.cte_veiculo where id_cte = 129101");
    banco.execute("insert into orbek_fis.cte_veiculo (id_cte_veiculo, id_cte, placa, uf, capacidade_kg, tipo_veiculo, tipo_rodado)"
                  " values (129111, 129101, 'REB0001', 'MT', 10, 0, '03'), (129112, 129101, 'REB0002', 'MT', 10, 0, '03'),"
                  "        (129113, 129101, 'CAV0003', 'MT', 10, 1, '00'), (129114, 129101, 'REB0004', 'MT', 10, 0, '03'),"
                  "        (129115, 129101, 'CAV0005', 'MT', 10, 1, '00')");
    std::vector<std::string> placas;
    for (const VeiculoCTe& v : lerVeiculosCTe(129101)) placas.push_back(v.placa);
    // Of five vehicles four are returned: the traction vehicle CAV0003 moves ahead of the
    // trailers, which keep their order, and the second traction vehicle CAV0005 is left out.
    EXPECT_EQ(placas, (std::vector<std::string>{"CAV0003", "REB0001", "REB0002", "REB0004"}));
    // Without a payer the line is still written, with nothing after the equals sign.
    EXPECT_EQ(linhaEmailCTe(129101), "emaildestinatario=");
}

TEST_F(TransmissaoCTeTest, TheSelectionReadsTheMarkedCTes) {
    novo(129122, 9122, "P");
    novo(129121, 9121);
    // The ids are passed with the higher one first and come back with the lower one first, so a
    // caller must not match results to its own list by position.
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
    // The first CT-e is closed but in P, the second is in D but open: either fault is enough for
    // the refusal. The log is cleared in each round so that one message cannot satisfy both.
    for (const CTeSelecionado& c : {p, aberto}) {
        log.clear();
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
        // The real composer runs here, in place of the one-line text of the base fixture. Its
        // result passes through the reader before a test looks at it, so every composition in
        // these tests is also checked for structure.
        gerarCTe(r, registraEm(log));
        const auto erro = conferirTX2CTe(r.CTe);
        // The message is streamed just when the expectation fails, which is when there is an error
        // to dereference.
        EXPECT_FALSE(erro) << *erro;
        return r.CTe;
    }
    static std::vector<std::string> grupos(const std::vector<std::string>& texto) {
        std::vector<std::string> r;
        for (const std::string& l : texto)
            if (l.rfind("incluir", 0) == 0 && l != "incluirCTe") r.push_back(l);
        return r;
    }
};

TEST_F(ComposicaoCTeTest, AComplementCTeGetsOnlyItsComplementGroups) {
    novo(129201, 9201);
    // With the vehicle that came with the CT-e, this driver gives the composer data it must leave
    // out: for type 1 the two complement groups are all that is expected.
    banco.execute("insert into orbek_fis.cte_motorista (id_cte_motorista, id_cte, nome, cpf) values (129201, 129201, 'JOSE', '12345678909')");
    banco.execute("update orbek_fis.cte set tipo_cte = 1 where id_cte = 129201");
    banco.execute("insert into orbek_fis.cte_complemento (id_cte_complemento, id_cte, chave_complementada) values"
                  " (129201, 129201, $1), (129202, 129201, $2)",
                  {chaveNFeTeste(9001, 1, "57"), chaveNFeTeste(9002, 1, "57")});
    const auto texto = compoe(129201);
    EXPECT_EQ(grupos(texto), (std::vector<std::string>{"incluirinfCTeComp", "incluirinfCTeComp"}));
    EXPECT_NE(std::find(texto.begin(), texto.end(), "chave_467=" + chaveNFeTeste(9002, 1, "57")), texto.end());
    EXPECT_NE(std::find(texto.begin(), texto.end(), "chCTE_1414=" + chaveNFeTeste(9001, 1, "57")), texto.end());  // 3.00 header
    EXPECT_EQ(texto.back(), "emaildestinatario=");
    // Composing also stores the text in the CT-e's row, line for line what was returned.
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
    // Despite its name it collects the value of any field. The field is passed with its equals
    // sign, so that a longer field name with the same start does not match.
    const auto placas = [](const std::vector<std::string>& texto, const std::string& campo) {
        std::vector<std::string> r;
        for (const std::string& l : texto)
            if (l.rfind(campo, 0) == 0) r.push_back(l.substr(campo.size()));
        return r;
    };
    const std::vector<std::string> ordem{"CAV0003", "REB0001", "REB0002", "REB0004"};
    const auto v300 = compoe(129211);
    EXPECT_EQ(placas(v300, "xTexto_90="), ordem);
    // The same four vehicles take two forms: in 3.00 they are observations with the plate as text,
    // in 2.00 they are vehicle groups. The version comes from the CT-e's row, not from the
    // transmission object.
    EXPECT_EQ(grupos(v300), std::vector<std::string>(4, "incluirObsCont"));
    banco.execute("update orbek_fis.cte set versao_modal = '2.00' where id_cte = 129211");
    const auto v200 = compoe(129211);
    EXPECT_EQ(placas(v200, "placa_334="), ordem);
    EXPECT_EQ(grupos(v200), std::vector<std::string>(4, "incluirveic"));
    // Two of the vehicles sent have an owner's state, GO, but just REB0001 is of owner type T. The
    // type decides, not the presence of a state.
    EXPECT_EQ(placas(v200, "UF_349="), std::vector<std::string>{"GO"});  // only another owner's vehicle
}

TEST_F(ComposicaoCTeTest, ThePayersBillingAddressesAndTheTechniciansHash) {
    novo(129221, 9221);
    banco.execute("insert into orbek_ven.entidade (id_entidade, nome) values (129221, 'TOMADOR 129') on conflict do nothing");
    banco.execute("update orbek_fis.cte set id_entidade_tomador = 129221 where id_cte = 129221");
    EXPECT_EQ(compoe(129221).back(), "emaildestinatario=");
    // Addresses of type FA are used and the one of type CO is not. The blanks around the third are
    // trimmed, and the result is joined by commas without spaces.
    banco.execute("insert into orbek_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) values"
                  " (129221, 129221, 'FA', 'fatura@tomador.com.br'), (129222, 129221, 'CO', 'compras@tomador.com.br'),"
                  " (129223, 129221, 'FA', ' financeiro@tomador.com.br ')");
    banco.execute("update orbek_nfe.parametros set envia_hash_resp_tecnico = 1, id_csrt_resp_tecnico = '01',"
                  " csrt_resp_tecnico = 'G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO' where codigo_empresa = 1");
    const auto texto = compoe(129221);
    EXPECT_EQ(texto.back(), "emaildestinatario=fatura@tomador.com.br,financeiro@tomador.com.br");
    const std::string hash = hashCSRT("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO", chaveNFeTeste(9221, 1, "57"));
    // Base64 turns the 20 bytes of a SHA-1 digest into 28 characters. The hash depends on the
    // access key, so it differs for each CT-e even with the same token.
    EXPECT_EQ(hash.size(), 28u);
    EXPECT_NE(std::find(texto.begin(), texto.end(), "hashCSRT_476=" + hash), texto.end());
    EXPECT_NE(std::find(texto.begin(), texto.end(), "idCSRT_475=01"), texto.end());
}

TEST_F(ComposicaoCTeTest, ACTeWithoutItsKeyIsNotComposed) {
    novo(129231, 9231);
    banco.execute("update orbek_fis.cte set chave_acesso = null where id_cte = 129231");
    TCTe r;
    r.id_cte = 129231;
    // The message matters as much as the type, so the exception is caught and read. The failure
    // after the call covers the case in which nothing is thrown.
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
    // The selection still carries a key while the row has none, so the refusal comes from the
    // composer reading the row. The send logs the message and does not let the exception out.
    t->enviarLoteCTe({semChave}, {});
    EXPECT_TRUE(tem(log, "Atenção! A Chave de acesso não foi gerada corretamente!", CorLog::Vermelho));
    EXPECT_TRUE(envios().empty());
    EXPECT_EQ(coluna(129232, "situacao"), "D");
}

TEST(RegrasCTe, TheReaderOfAComposedText) {
    // A text is refused for a field before the main block or outside a group, a group closed under
    // another name or not at all, a line without an equals sign, and a group after the e-mail
    // line. That line is the one field allowed outside a group, at the end.
    const std::pair<std::vector<std::string>, bool> casos[] = {
        {{"incluirCTe", "versao_2=3.00", "salvarCTe", "incluirObsCont", "xCampo_89=PLACA", "salvarObsCont", "emaildestinatario="}, true},
        {{"versao_2=3.00", "incluirCTe", "salvarCTe"}, false},
        {{"incluirCTe", "salvarCTe", "incluirveic", "placa_334=X", "salvarmoto"}, false},
        {{"incluirCTe", "salvarCTe", "placa_334=X"}, false},
        {{"incluirCTe", "versao 3", "salvarCTe"}, false},
        {{"incluirCTe", "salvarCTe", "emaildestinatario=", "incluirveic", "salvarveic"}, false},
        {{"incluirCTe", "salvarCTe", "incluirveic"}, false},
    };
    // The reader returns an error or nothing, hence the negation: no error means the text is
    // readable.
    for (const auto& [texto, legivel] : casos) EXPECT_EQ(!conferirTX2CTe(texto), legivel) << textoTX2(texto);
}

TEST_F(ComposicaoCTeTest, TheDemoCTesComposeAndAreAuthorised) {
    // The CT-es 60001 to 60003 are not created here: they come with the shared database, and the
    // values below depend on that data.
    const auto v300 = compoe(60001);
    EXPECT_NE(std::find(v300.begin(), v300.end(), "cst_609=00"), v300.end());
    EXPECT_NE(std::find(v300.begin(), v300.end(), "vICMS_612=222.00"), v300.end());
    // The identification fields in the layout's order.
    std::vector<std::string> ident;
    // Walks the text line by line, so the fields are gathered in the order they were written. A
    // field out of place or repeated makes the comparison fail, which a search for each one would
    // not notice.
    for (const std::string& l : v300)
        for (const char* c : {"CFOP_7=", "natOp_8=", "mod_10=", "nCT_12=", "tpAmb_17=", "procEmi_19=", "cMunIni_27=", "UFFim_32="})
            if (l.rfind(c, 0) == 0) ident.push_back(l);
    EXPECT_EQ(ident, (std::vector<std::string>{"CFOP_7=6352", "natOp_8=PRESTACAO DE SERVICO DE TRANSPORTE", "mod_10=57", "nCT_12=60001",
                                               "tpAmb_17=2", "procEmi_19=0", "cMunIni_27=5103403", "UFFim_32=SP"}));
    EXPECT_EQ(grupos(v300), (std::vector<std::string>{"incluirObsCont", "incluirObsCont", "incluirObsCont"}));
    EXPECT_EQ(v300.back(), "emaildestinatario=faturamento@tomador-demo.com.br");
    const auto comp = compoe(60003);
    EXPECT_EQ(grupos(comp), std::vector<std::string>{"incluirinfCTeComp"});
    const auto v400 = compoe(60002);
    EXPECT_NE(std::find(v400.begin(), v400.end(), "pRedBC_614=20.00"), v400.end());
    EXPECT_NE(std::find(v400.begin(), v400.end(), "versao_2=4.00"), v400.end());

    t = std::make_unique<TransmissaoCTe>(*cliente, registraEm(log), [](TCTe& x) { gerarCTe(x); });
    const auto selecao = selecionarCTe({60001, 60003});
    t->enviarCTe(selecao, {});
    EXPECT_EQ(coluna(60001, "situacao"), "A");
    EXPECT_EQ(coluna(60003, "situacao"), "A");
    // The row of 60002 is in 4.00, but the way of sending follows the transmission object, so its
    // version must be set as well before this CT-e goes out by itself.
    t->versaoModal = "4.00";
    t->enviarLoteCTe(selecionarCTe({60002}), {60002});
    EXPECT_EQ(coluna(60002, "situacao"), "A");
    EXPECT_EQ(linhasDoTextoCTe(FakeManager::campos(envios().back().body)["arquivo"]).front(), "Formato=tx2");
}

TEST_F(TransmissaoCTeTest, TheLoginThatSentACTeIsTheSessionsOwn) {
    // Leaves the test's transaction so that the insert is committed at once; another connection
    // could not see the row otherwise.
    banco.Rollback();
    banco.execute("insert into orbek_fis.cte (id_cte, codigo_empresa, situacao) values (129141, 1, 'D')");
    {
        db::Database login;
        login.connect(connectionString("FINANCEIRO", "financeiro"));
        // The update names another user on purpose. The column ends up with the login of this
        // second connection, so the database sets it and ignores what the statement supplies.
        login.execute("update orbek_fis.cte set situacao = 'P', usuario_transmissao = 'OUTRO' where id_cte = 129141");
    }
    const std::string quem = coluna(129141, "usuario_transmissao");
    // The row was committed, so the rollback at the end of the test would not remove it. The value
    // is read first and compared last, after the row is gone and a transaction is open again, so a
    // failed comparison leaves nothing behind.
    banco.execute("delete from orbek_fis.cte where id_cte = 129141");
    banco.StartTransaction();
    EXPECT_EQ(quem, "FINANCEIRO");
}
