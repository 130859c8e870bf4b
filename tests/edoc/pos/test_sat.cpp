// CF-e SAT coupons against the fake SAT manager, on a second session registered as the host's
// connection: the settings checks, the coupon's text, the answers, and what send, resend, cancel
// and print do to the coupon and the tape.
#include "edoc/pos/sat.h"
#include "edoc/screens/u_edoc.h"
#include "edoc/pos/u_sat.h"
#include "frame/u_orbek_arquivos.h"
#include "platform/db/db.h"
#include "platform/ui/form.h"
#include "tests/edoc/pos/apoio_nfce.h"
#include "tests/support/banco_compartilhado.h"
#include "tests/support/fake_sat.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using namespace orbek;

namespace {

// Bare key, as the query answers give it and as the coupon stores it. The answer to a send carries
// the same key behind "CFe", so the tests also check that this prefix is taken off.
const std::string kChaveCFe = "35240311222333000181590009000040190000123450";
// The coupon already authorised (a key is given once).
const std::string kChaveCFeAutorizado = "35240311222333000181590009000040001240123450";

} // namespace

// Two items as the item rows would give them (the coupon items are not stored yet).
struct ItensSATTeste : FonteTagsSAT {
    // Replaces whatever the query held with two literal rows and ignores the coupon id. The quoted
    // column aliases become the field names of the text, so their spelling and order matter; "FIM"
    // marks where the columns to be written end.
    void abreItens(db::Query& q, double) override {
        q.SQL().Clear();
        q.SQL().Add("select * from (values (1, '10', null::varchar, 'PICANHA BOVINA', '02013000', '2.5000', '59.90', 'A',");
        q.SQL().Add("  '5.20', null::varchar), (2, '20', null, 'ALCATRA', '02013000', '1.0000', '39.90', 'A', '3.10', null))");
        q.SQL().Add("  t(\"nItem_H02\", \"cProd_I02\", \"cEAN_I03\", \"xProd_I04\", \"NCM_I05\", \"qCom_I08\", \"vUnCom_I09\",");
        q.SQL().Add("    \"indRegra_I11\", \"VITEM12741_M02\", \"FIM\") order by 1");
        q.Open();
    }
};

// One line as the code under test sent it to the tape. The bold mark is recorded, but naFita
// compares text and colour alone.
struct LinhaFitaSAT {
    std::string texto;
    CorLog cor;
    bool negrito;
};

namespace {

// Ids travel as double, and std::to_string on a double would give "136604.000000"; the cast to an
// integer first yields the "136604" used as the key of the fake's answers.
std::string textoId(double id) { return std::to_string(static_cast<long long>(id)); }

// Builds a query answer of ten fields split by "|". Counting from 0, the key is field 0, the stat
// 2, the date 4, the time 5, the coupon number 6 and the description 9; the "x" fields are fillers
// that keep these positions.
std::string respostaConsulta(const std::string& stat, const std::string& data = "2024-03-05",
                             const std::string& chave = kChaveCFe, const std::string& numero = "55") {
    return chave + "|x|" + stat + "|x|" + data + "|101530|" + numero + "|x|x|Autorizado o uso";
}

} // namespace

// Each test gets its own host session, fake SAT manager and tape. The fixture's rows are written
// inside the host's open transaction, and the terminal's row points at the fake, so a request
// counted there is one the code under test really sent.
struct SATTest : ::testing::Test {
    test::HostPDVTeste host;
    test::FakeSAT sat;
    ItensSATTeste itens;
    std::vector<LinhaFitaSAT> fita;
    net::Settings http = net::defaultSettings();

    // Inserts run from the company to the terminal and then to the coupons and receipts, so that a
    // row is present before others refer to it. Several values carry blanks, punctuation or
    // accents on purpose, and the expected text shows them cleaned.
    void SetUp() override {
        ASSERT_TRUE(host.abre());
        db::Database& b = ConexaoPontoVenda();
        test::criaEmpresaPDVTeste(b, 13660, "11.222.333/0001-81", "https://edoc.invalid", "8443", "senha-edoc", "1");
        b.execute("update orbek_fis.empresa set inscricao_estadual = '111.222.333.444' where codigo_empresa = 13660");
        b.execute("update orbek_pdv.parametros set sat_delimitador = '|', cnpj_software_house = '16716114000172',"
                  " sat_grupo = 'SAT', sat_usuario = 'caixa', sat_senha = 'senha-sat' where codigo_empresa = 13660");
        b.execute("insert into orbek_pdv.parametro_empresa (codigo_empresa, sat_versao, sat_id_modelo_documento,"
                  " identificacao_ambiente_nfce) values (13660, ' 0.07 ', '59', 1)");
        b.execute("insert into orbek_fin.cidade (codigo_cidade, codigo, nome, uf) values (136601, 3550308, 'SAO PAULO', 'SP')");
        b.execute("insert into orbek_fin.cep (cep, codigo_cidade, logradouro, bairro) values"
                  " ('13660001', 136601, 'RUA A', 'CENTRO'), ('13660002', 136601, 'RUA B', null)");
        // The first customer has no number and no district: the number becomes "S/N" and the
        // district comes from the postal code row (CENTRO). The second has no district in either
        // place, which is what the settings check refuses.
        b.execute("insert into orbek_fin.cliente (codigo_cliente, nome_cliente, uf, razao_social, endereco, numero, bairro, cep)"
                  " values (136601, 'JOAO', 'SP', 'JOÃO DA SILVA', ' RUA DAS FLORES ', null, null, '13660001'),"
                  "        (136602, 'MARIA', 'SP', 'MARIA SOUZA', 'RUA B', '5', null, '13660002')");
        // The address and port come from the fake at run time. The blanks around the signature
        // must disappear from the text, and the form 'E' sends the print to the named printer.
        b.execute("insert into orbek_pdv.pdv (sequencial_pdv, codigo_empresa, ativo, sat_ip, sat_porta, sat_serie, sat_sign_ac,"
                  " forma_impressao, nfce_impressora) values (136611, 13660, 1, $1, $2, '900004019', ' SGN-AC ', 'E', 'CAIXA 1')",
                  {db::Value(sat.ip()), db::Value(sat.porta())});
        // 136601 identified, 136602 identified without district, 136603 anonymous (customer without
        // district), 136604 authorised.
        b.execute("insert into orbek_pdv.cupom (id_cupom, codigo_empresa, sequencial_pdv, situacao, numero_cupom, data_emissao,"
                  " cpf, codigo_cliente, valor_troco, chave_acesso) values"
                  " (136601, 13660, 136611, 'D', 1, localtimestamp(0), '12345678909', 136601, 10, null),"
                  " (136602, 13660, 136611, 'D', 2, localtimestamp(0), '98765432100', 136602, 0, null),"
                  " (136603, 13660, 136611, 'D', 3, localtimestamp(0), '00000000000', 136602, 0, null),"
                  " (136604, 13660, 136611, 'A', 4, localtimestamp(0), '00000000000', null, 0, $1)",
                  {db::Value(kChaveCFeAutorizado)});
        b.execute("insert into orbek_pdv.forma_pagamento (codigo_forma_pagamento, descricao, codigo_sefaz) values"
                  " (136601, 'DINHEIRO', '01'), (136602, 'CARTAO DE CREDITO', '03'), (136603, 'CHEQUE', '02')");
        // A card receipt approved, one approved then cancelled, a cheque and two cash receipts typed by
        // hand (the change of 10 goes once with the cash).
        b.execute("insert into orbek_pdv.cupom_recebimento (sequencial_recebimento, id_cupom, codigo_forma_pagamento, valor,"
                  " origem) values (136601, 136601, 136602, 50, 'T'), (136602, 136601, 136602, 20, 'T'),"
                  " (136603, 136601, 136603, 30, 'M'), (136604, 136601, 136601, 25, null), (136605, 136601, 136601, 15, 'M')");
        // Receipt 136602 has both a 'CRT' and a 'CNC' operation, so its 20 must not appear among
        // the payments; receipt 136601 has the 'CRT' alone and its 50 stays.
        b.execute("insert into orbek_pdv.operacao_tef (sequencial_operacao, sequencial_recebimento, tipo_operacao) values"
                  " (136601, 136601, 'CRT'), (136602, 136602, 'CRT'), (136603, 136602, 'CNC')");
        // With the list of hosts allowed to receive the login over plain http emptied, the tests
        // do not depend on its defaults. The fake is still reached because it is on loopback.
        http.plainHttpCredentialHosts.clear();
    }
    // The order matters: the screen goes first, then the default item source, which points at a
    // member of this fixture and would dangle in the next test. The connection is closed last,
    // after the objects that may use it.
    void TearDown() override {
        if (tela_) tela_->Free();
        TF_SAT::setFonteTagsPadrao(nullptr);
        LiberaF_SAT();
        host.fecha();
    }
    // The callback captures the fixture, so it may be used only while the test is running. Tests
    // that check one step clear the tape before it.
    FitaNFCe gravaFita() {
        return [this](const std::string& t, CorLog c, bool n) { fita.push_back({t, c, n}); };
    }
    // The column text is pasted into the statement, so an SQL expression over several columns
    // works too. A null comes back as "<null>", which keeps it apart from an empty string.
    std::string campo(double id, const std::string& coluna) {
        db::Result r = ConexaoPontoVenda().execute("select " + coluna + "::text from orbek_pdv.cupom where id_cupom = $1",
                                                   {db::Value(id)});
        return PQgetisnull(r.get(), 0, 0) ? "<null>" : PQgetvalue(r.get(), 0, 0);
    }
    bool naFita(const std::string& t, CorLog c) const {
        return std::any_of(fita.begin(), fita.end(), [&](const LinhaFitaSAT& l) { return l.texto == t && l.cor == c; });
    }
    // F_SAT() is there only while a TSAT lives, so the item source can be set only after the TSAT
    // is constructed. The lines are copied out before both go away.
    std::vector<std::string> texto(double id) {
        TSAT s(id, TTipoConexao::tcDBE, http);
        F_SAT()->setFonteTags(&itens);
        TNFCe cfe;
        s.GerarTX2Sat(0, cfe, std::nullopt, {});
        return cfe.NFCe;
    }
    // The screen with the items' rows of the fixture.
    TF_eDoc& tela() {
        // The screen creates its own TSAT while it works, leaving no moment to call setFonteTags
        // on that instance. The default source has to be in place before the screen is used.
        TF_SAT::setFonteTagsPadrao(&itens);
        // The screen is created on first use and shared by later calls in the same test, so its
        // log accumulates over them.
        if (!tela_) {
            tela_ = ui::create<TF_eDoc>(nullptr, http);
            tela_->setarParametrosEDocNFCe(13660, TTipoConexao::tcDBE, 136611, TOrigemEnvio_Log::oePDV);
        }
        return *tela_;
    }
    TF_eDoc* tela_ = nullptr;
};

// Each case breaks one setting and expects its message from the constructor. The order shows where
// two faults meet: coupon 136602 also lacks a district, yet without the signature it is the
// signature's message that comes.
TEST_F(SATTest, SettingsAreCheckedInOrderBeforeAnyRequest) {
    struct Caso {
        const char* ajuste;  // applied to the fixture's data
        double cupom;
        const char* mensagem;  // empty: constructs
    };
    const Caso casos[] = {
        {"", 136601, ""},
        {"", 136602, kMsgSATClienteBairro},
        {"", 136603, ""},  // anonymous: the customer's address is not asked
        {"update orbek_pdv.pdv set sat_porta = ' ' where sequencial_pdv = 136611", 136603, kMsgSATComunicacao},
        {"update orbek_pdv.parametros set sat_delimitador = null where codigo_empresa = 13660", 136603, kMsgSATDelimitador},
        {"update orbek_pdv.parametros set cnpj_software_house = null where codigo_empresa = 13660", 136603, kMsgSATSoftwareHouse},
        {"update orbek_pdv.parametro_empresa set sat_versao = '' where codigo_empresa = 13660", 136603, kMsgSATVersao},
        {"update orbek_pdv.parametro_empresa set sat_id_modelo_documento = null where codigo_empresa = 13660", 136603, kMsgSATModelo},
        // The signature before the customer's address.
        {"update orbek_pdv.pdv set sat_sign_ac = null where sequencial_pdv = 136611", 136602, kMsgSATAssinatura},
        {"update orbek_fin.cliente set cep = null where codigo_cliente = 136601", 136601, kMsgSATClienteUF},
        {"update orbek_fin.cidade set nome = ' ' where codigo_cidade = 136601", 136601, kMsgSATClienteMunicipio},
        {"update orbek_fin.cliente set endereco = null where codigo_cliente = 136601", 136601, kMsgSATClienteEndereco},
        {"update orbek_pdv.parametros set sat_senha = null where codigo_empresa = 13660", 136603, "Atenção! Senha não configurada!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ajuste);
        db::Database& b = ConexaoPontoVenda();
        // The savepoint confines each case's update. Without it the settings removed by one case
        // would still be missing in the next, and an earlier check would hide the one being
        // tested.
        b.execute("savepoint caso");
        if (*c.ajuste) b.execute(c.ajuste);
        try {
            TSAT s(c.cupom, TTipoConexao::tcDBE, http);
            // Reached only when the constructor did not throw, so the case must be one that
            // expects no message.
            EXPECT_STREQ("", c.mensagem);
            EXPECT_NE(F_SAT(), nullptr);
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), c.mensagem);
        }
        // The TSAT has left its scope here, or never finished its construction, and the global
        // form must be gone in both situations.
        EXPECT_EQ(F_SAT(), nullptr);  // freed with its TSAT, also after a refusal
        b.execute("rollback to savepoint caso");
    }
    // The fake saw nothing through all the cases: constructing a TSAT reads settings from the
    // database and sends no request.
    EXPECT_TRUE(sat.requisicoes().empty());
}

TEST_F(SATTest, PlainHttpToAnotherHostIsRefusedNamingTheTerminal) {
    struct Caso {
        const char* ip;
        bool aceito;
    };
    const Caso casos[] = {{"192.0.2.10", false}, {"http://sat.plant.example", false}, {"https://sat.plant.example", true},
                          {"127.0.0.1", true},   {"http://localhost", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ip);
        ConexaoPontoVenda().execute("update orbek_pdv.pdv set sat_ip = $1 where sequencial_pdv = 136611", {db::Value(std::string(c.ip))});
        // Both ways to construct are tried, by coupon and by terminal number, since either one
        // could otherwise let the login leave over plain http.
        for (int construtor = 0; construtor < 2; ++construtor) {
            try {
                if (construtor == 0) {
                    TSAT s(136603, TTipoConexao::tcDBE, http);
                } else {
                    TSAT s(136611.0, http);
                }
                EXPECT_TRUE(c.aceito);
            } catch (const ErroManager& e) {
                EXPECT_FALSE(c.aceito);
                // The message has to say which terminal to correct, and it must not carry the
                // manager's password.
                EXPECT_NE(std::string(e.what()).find("SAT do PDV 136611"), std::string::npos) << e.what();
                EXPECT_EQ(std::string(e.what()).find("senha-sat"), std::string::npos);
            }
        }
    }
    EXPECT_TRUE(sat.requisicoes().empty());
}

// The change goes with the cash in one part: 25 + 15 received plus 10 of change gives 50.00. The
// tax total of the header is the sum over the items, 5.20 + 3.10 = 8.30.
TEST_F(SATTest, TheTextHasItsGroupsInOrderAndCashCarriesTheChange) {
    const std::vector<std::string> t = texto(136601);
    // Two kinds of missing value differ here: the null cEAN_I03 of the items gives no line, while
    // header fields such as IM_C13 are written with nothing after the sign. Accents and
    // punctuation are removed, and the city is written as "Sao Paulo".
    const std::vector<std::string> esperado = {
        "Formato=tx2", "IdIntegracao=136601", "INCLUIR",
        "versaoDadosEnt_A03=0.07", "CNPJ_B11=16716114000172", "signAC_B12=SGN-AC", "numeroCaixa_B14=136611",
        "CNPJ_C02=11222333000181", "IE_C12=111222333444", "IM_C13=", "cRegTribISSQN_C15=", "indRatISSQN_C16=N",
        "CNPJ_E02=", "CPF_E03=12345678909", "XNOME_E04=JOAO DA SILVA", "xLgr_G02=RUA DAS FLORES", "nro_G03=S/N",
        "xBairro_G05=CENTRO", "xMun_G06=Sao Paulo", "UF_G07=SP", "vCFeLei12741_W22=8.30",
        "INCLUIRITEM", "nItem_H02=1", "cProd_I02=10", "xProd_I04=PICANHA BOVINA", "NCM_I05=02013000", "qCom_I08=2.5000",
        "vUnCom_I09=59.90", "indRegra_I11=A", "VITEM12741_M02=5.20", "SALVARITEM",
        "INCLUIRITEM", "nItem_H02=2", "cProd_I02=20", "xProd_I04=ALCATRA", "NCM_I05=02013000", "qCom_I08=1.0000",
        "vUnCom_I09=39.90", "indRegra_I11=A", "VITEM12741_M02=3.10", "SALVARITEM",
        "INCLUIRPARTE=PAGAMENTO", "cMP_WA03=03", "vMP_WA04=50.00", "SALVARPARTE=PAGAMENTO",
        "INCLUIRPARTE=PAGAMENTO", "cMP_WA03=02", "vMP_WA04=30.00", "SALVARPARTE=PAGAMENTO",
        "INCLUIRPARTE=PAGAMENTO", "cMP_WA03=01", "vMP_WA04=50.00", "SALVARPARTE=PAGAMENTO",
        "Impressora=CAIXA 1", "SALVAR"};
    EXPECT_EQ(t, esperado);
}

// With environment 2 the company's own tax ids must be replaced by the fixed test ones, whatever
// the settings of the fixture hold.
TEST_F(SATTest, EnvironmentTwoWritesTheTestIssuerAndSoftwareHouse) {
    ConexaoPontoVenda().execute("update orbek_pdv.parametro_empresa set identificacao_ambiente_nfce = 2 where codigo_empresa = 13660");
    const std::vector<std::string> t = texto(136603);
    for (const char* linha : {"CNPJ_B11=22222222222222", "CNPJ_C02=11111111111111", "IE_C12=111111111111"})
        EXPECT_NE(std::find(t.begin(), t.end(), linha), t.end()) << linha;
    // The anonymous consumer: no recipient document, no address.
    EXPECT_NE(std::find(t.begin(), t.end(), "CNPJ_E02="), t.end());
    // rfind with position 0 tests whether the line begins with the name, so a line with any value
    // after the sign, or with none, counts as present.
    for (const char* prefixo : {"CPF_E03=", "xLgr_G02=", "nro_G03=", "xBairro_G05=", "UF_G07="})
        EXPECT_TRUE(std::none_of(t.begin(), t.end(), [&](const std::string& l) { return l.rfind(prefixo, 0) == 0; })) << prefixo;
}

// Shows how a value is cleaned: accents go, "nº" becomes "n.", and a run of blanks and line breaks
// shrinks to one space with the ends trimmed. A line break left inside a value would split the
// field over two lines of the text.
TEST_F(SATTest, TagLinesStopAtFimAndSkipNulls) {
    db::Query q(ConexaoPontoVenda());
    // The end column is in lower case here and in capitals in the item rows; both stop the loop,
    // so Depois_C never reaches the text.
    q.SQL().Add("select 'ação  ' || chr(10) || '  nº 1 ' as \"Campo_A\", null::varchar as \"Nulo_B\", 'x' as \"fim\",");
    q.SQL().Add("       'depois' as \"Depois_C\"");
    q.Open();
    TF_SAT f;
    std::vector<std::string> linhas;
    f.GerarTags(linhas, q);
    EXPECT_EQ(linhas, (std::vector<std::string>{"Campo_A=acao n. 1"}));
}

// The three kinds of answer place their fields differently, so each has its own reader. They are
// fed directly here, without a request, and one TSAT keeps the values of the last answer read.
TEST_F(SATTest, AnswersAreReadByFieldAndRefusedWithoutTheDelimiter) {
    TSAT s(136603, TTipoConexao::tcDBE, http);
    s.LerRetornoEnvio("135|CFe" + kChaveCFe + "|06000|Emitido|com sucesso");
    EXPECT_EQ(s.protocolo(), "135");
    EXPECT_EQ(s.Stat(), "06000");
    // Everything after the stat belongs to the description, including further delimiters. Cutting
    // at the next "|" would lose the second half of the message.
    EXPECT_EQ(s.descricao(), "Emitido|com sucesso");
    // A cancellation answer has no key field: the stat follows the protocol directly, one place
    // earlier than in a send answer.
    s.LerRetornoCancelamento("136|07000|Cupom cancelado");
    EXPECT_EQ(s.Stat(), "07000");
    EXPECT_EQ(s.descricao(), "Cupom cancelado");
    // The date 2024-03-05 comes out as 05/03/2024 and the six digits 101530 as 10:15:30.
    s.LerRetornoConsulta(respostaConsulta("06000"));
    EXPECT_EQ(s.chave(), kChaveCFe);
    EXPECT_EQ(s.dataEmissao(), "05/03/2024");
    EXPECT_EQ(s.horaEmissao(), "10:15:30");
    EXPECT_EQ(s.numeroCupom(), "55");
    EXPECT_EQ(s.descricao(), "Autorizado o uso");
    // Another delimiter, none at all and an empty answer get the same refusal, since none of them
    // can be split into fields.
    for (const std::string& resposta : {std::string("135;CFe;06000"), std::string("sem delimitador"), std::string()}) {
        try {
            s.LerRetornoEnvio(resposta);
            ADD_FAILURE() << resposta;
        } catch (const ErroManager& e) {
            EXPECT_STREQ(e.what(), kMsgSATDelimitadorDiferente);
        }
    }
    try {
        // The marker in the second field makes this an exception reported by the manager. The rest
        // becomes the error text, with the leading blank kept in what().
        s.ValidarExcecao("1|EspdManSATException|SAT nao responde");
        ADD_FAILURE();
    } catch (const ErroManager& e) {
        EXPECT_STREQ(e.what(), " SAT nao responde");
    }
    struct Data {
        const char* entrada;
        const char* saida;
    };
    // Dates are read with dashes or as eight digits. A month or day without its zero, as in
    // "2024-3-5", gives an empty text instead of a guess.
    for (const Data& d : {Data{"2024-03-05", "05/03/2024"}, Data{"20241231", "31/12/2024"}, Data{"2024-3-5", ""}, Data{"", ""}})
        EXPECT_EQ(DataConsultaSAT(d.entrada), d.saida) << d.entrada;
}

// Follows a send to its end: the text is generated and stored, the send is answered, a query
// supplies the key, number and time, and the coupon is printed. Both answers must be set in the
// fake beforehand.
TEST_F(SATTest, AnAuthorisedSendStoresTheTextAuthorisesAndPrintsOnThePrinter) {
    sat.envio("136601", "135|CFe" + kChaveCFe + "|06000|Emitido com sucesso");
    sat.consulta("136601", respostaConsulta("06000"));
    TSAT s(136601, TTipoConexao::tcDBE, http);
    F_SAT()->setFonteTags(&itens);
    TNFCe cfe;
    const TRetornoManager r = s.enviarCFESat(0, cfe, std::nullopt, gravaFita());
    EXPECT_EQ(r.situacao, "A");
    // The code returned to the caller is "100", although the SAT's own stat for an issued coupon
    // is "06000".
    EXPECT_EQ(r.codigoRetorno, "100");
    EXPECT_EQ(r.descricaoRetorno, "Autorizado o uso da CFe pelo SAT.");
    EXPECT_EQ(campo(136601, "situacao"), "A");
    EXPECT_EQ(campo(136601, "chave_acesso"), kChaveCFe);
    // The number comes from the query's answer and the series from the terminal's settings. The
    // time of authorisation joins two fields of the query, 2024-03-05 and 101530.
    EXPECT_EQ(campo(136601, "numero_documento"), "55");
    EXPECT_EQ(campo(136601, "serie_nfe"), "900004019");
    EXPECT_EQ(campo(136601, "data_autorizacao"), "2024-03-05 10:15:30");
    const auto envios = sat.requisicoes("/ManagerAPIWeb/nfce/envia");
    ASSERT_EQ(envios.size(), 1u);
    const std::string enviado = test::FakeSAT::textoEnvio(envios[0].body);
    // The text stored on the coupon must be the very text that was sent, taken here from the body
    // the fake received.
    EXPECT_EQ(campo(136601, "txt2"), enviado);
    EXPECT_EQ(enviado.rfind("Formato=tx2\r\nIdIntegracao=136601\r\nINCLUIR\r\n", 0), 0u);
    EXPECT_NE(enviado.find("\r\nImpressora=CAIXA 1\r\nSALVAR"), std::string::npos);
    // The SAT manager's login goes in the cookie, over loopback only.
    EXPECT_NE(envios[0].header("Cookie").find("usuario=caixa&senha=senha-sat"), std::string::npos);
    const auto impressoes = sat.requisicoes("/ManagerAPIWeb/nfce/imprime");
    ASSERT_EQ(impressoes.size(), 1u);
    // The key goes without "CFe" and the blank in the printer's name is encoded as %20. Url=0 with
    // the mode "impressora" belongs to form 'E'; the PDF form is tested further on.
    EXPECT_EQ(impressoes[0].target, "/ManagerAPIWeb/nfce/imprime?ChaveNota=" + kChaveCFe +
                                        "&Url=0&ModoImpressao=impressora&Impressora=CAIXA%201&quantidade=1");
    // The host's transaction is still open: nothing was committed for it.
    EXPECT_TRUE(ConexaoPontoVenda().InTransaction());
}

TEST_F(SATTest, SendFailuresRaiseWithTheAnswer) {
    struct Caso {
        const char* resposta;
        std::string contem;
    };
    // Four ways to fail: a stat other than "06000", a wrong delimiter, an empty answer, and an
    // exception reported by the manager. The first repeats the whole answer in the message, so the
    // operator can see what the SAT said.
    const Caso casos[] = {
        {"135|CFe|06001|Codigo de ativacao invalido", std::string(kMsgSATEnvioStat) + "135|CFe|06001|Codigo de ativacao invalido"},
        {"135;CFe;06000", kMsgSATDelimitadorDiferente},
        {"", kMsgSATEnvioVazio},
        {"1|EspdManSATException|Dispositivo SAT bloqueado", "Dispositivo SAT bloqueado"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resposta);
        sat.envio("136601", c.resposta);
        TSAT s(136601, TTipoConexao::tcDBE, http);
        F_SAT()->setFonteTags(&itens);
        TNFCe cfe;
        try {
            s.enviarCFESat(0, cfe, std::nullopt, {});
            ADD_FAILURE();
        } catch (const ErroManager& e) {
            const std::string m = e.what();
            // The common heading and a line break come first, with the particular cause after
            // them, so callers can rely on how the message starts.
            EXPECT_EQ(m.rfind(std::string(kMsgSATErroEnvio) + "\n", 0), 0u) << m;
            EXPECT_NE(m.find(c.contem), std::string::npos) << m;
        }
        EXPECT_EQ(campo(136601, "situacao"), "D");
        // A failed send stops there: no query follows that could mark the coupon authorised.
        EXPECT_TRUE(sat.requisicoes("/ManagerAPIWeb/nfce/consultaoffline").empty());
    }
}

TEST_F(SATTest, AConsultTheSATDoesNotKnowRaisesNotFound) {
    TSAT s(136603, TTipoConexao::tcDBE, http);
    // No query answer is set for this coupon yet, and that already counts as not found. The text
    // set below gives the same result.
    EXPECT_THROW(s.ConsultarCFeSAT(), TRegistroNaoEncontrado);
    sat.consulta("136603", "NENHUM REGISTRO FOI ENCONTRADO para o filtro");
    try {
        s.ConsultarCFeSAT();
        ADD_FAILURE();
    } catch (const TRegistroNaoEncontrado& e) {
        EXPECT_STREQ(e.what(), kMsgSATNaoEncontrado);
    }
    // Another stat updates nothing.
    sat.consulta("136603", respostaConsulta("08000"));
    // Stat "08000" is neither an authorisation nor a cancellation. The call returns normally with
    // an empty situation, and the coupon keeps its 'D'.
    EXPECT_EQ(s.ConsultarCFeSAT().situacao, "");
    EXPECT_EQ(campo(136603, "situacao"), "D");
    const auto c = sat.requisicoes("/ManagerAPIWeb/nfce/consultaoffline");
    ASSERT_FALSE(c.empty());
    EXPECT_EQ(c[0].target, "/ManagerAPIWeb/nfce/consultaoffline?consulta=sat&filtro=idintegracao=136603");
}

TEST_F(SATTest, AConsultAnswerThatCannotBeReadWritesNothing) {
    struct Caso {
        double cupom;
        std::string resposta;
        const char* situacao;
        std::string chave;
    };
    // Each row breaks one field and leaves the others in place: an empty key in field 0, the hour
    // 25 in field 5, a letter in the number of field 6. The expected situation and key are those
    // the coupon had before the query.
    const Caso casos[] = {
        // A cancellation without its key would have cleared the authorised coupon's key.
        {136604, "|x|07000|x||||x|x|Cancelado", "A", kChaveCFeAutorizado},
        // An authorisation whose time is not a time would have been stored at midnight.
        {136603, kChaveCFe + "|x|06000|x|2024-03-05|25:15:30|55|x|x|Autorizado", "D", "<null>"},
        // A number with a letter would have been stored without it.
        {136603, kChaveCFe + "|x|06000|x|2024-03-05|101530|5a5|x|x|Autorizado", "D", "<null>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resposta);
        sat.consulta(textoId(c.cupom), c.resposta);
        TSAT s(c.cupom, TTipoConexao::tcDBE, http);
        try {
            s.ConsultarCFeSAT();
            ADD_FAILURE();
        } catch (const ErroManager& e) {
            EXPECT_EQ(std::string(e.what()).rfind(kMsgSATConsultaInvalida, 0), 0u) << e.what();
        }
        EXPECT_EQ(campo(c.cupom, "situacao"), c.situacao);
        EXPECT_EQ(campo(c.cupom, "chave_acesso"), c.chave);
        EXPECT_EQ(campo(c.cupom, "data_autorizacao"), "<null>");
        // The object's own key stays empty too, so a caller that catches the error cannot go on
        // with half of an answer.
        EXPECT_EQ(s.chave(), "");
    }
}

// A query answering with the key another coupon holds writes nothing: a key is given once.
TEST_F(SATTest, AQueryAnsweringAnotherCouponsKeyWritesNothing) {
    ConexaoPontoVenda().execute("update orbek_pdv.cupom set situacao = 'P' where id_cupom = 136603");
    // A well-formed authorisation, but with the key that coupon 136604 already holds, so it is the
    // check against other coupons that has to refuse it.
    sat.consulta("136603", respostaConsulta("06000", "2024-03-05", kChaveCFeAutorizado, "56"));
    TSAT s(136603, TTipoConexao::tcDBE, http);
    try {
        s.ConsultarCFeSAT();
        ADD_FAILURE();
    } catch (const ErroManager& e) {
        EXPECT_NE(std::string(e.what()).find("devolvidos pelo SAT já pertencem a outro cupom: nada foi alterado."),
                  std::string::npos)
            << e.what();
    }
    // Reads three columns at once. Joining a null with || gives null, so coalesce turns it into
    // "-"; "P--" means the situation is unchanged and neither key nor number was written.
    EXPECT_EQ(campo(136603, "situacao || coalesce(chave_acesso, '-') || coalesce(numero_documento::text, '-')"), "P--");
}

// Goes through the screen instead of a bare TSAT. In contrast to the direct send, a refusal does
// not raise here: it comes back in the result, on the tape, and as a coupon in processing.
TEST_F(SATTest, TheScreenSendTakesTheCouponThroughProcessingToAuthorised) {
    sat.envio("136601", "135|CFe" + kChaveCFe + "|06000|Emitido com sucesso");
    sat.consulta("136601", respostaConsulta("06000"));
    TRetornoManager r = tela().EnviarCFeSAT(136601, gravaFita(), FormaEmissaoNFCe{}, TTipoEnvioNFCe::TeCFE);
    EXPECT_EQ(r.situacao, "A");
    EXPECT_EQ(campo(136601, "situacao"), "A");
    const std::vector<std::string> esperado = {"", "----------------------------------------", "Início do Envio da CFe ao SAT",
                                               " ", "   Enviando arquivo...", "   Aguardando retorno do SAT...",
                                               "   Processando retorno do SAT...", "   Autorizado o uso da CFe", " ",
                                               "Término do Envio da CFe ao SAT", "----------------------------------------"};
    std::vector<std::string> linhas;
    // Only the texts are compared as a sequence, so a step reported twice or out of order fails.
    // The colour is checked separately for the line that matters.
    for (const auto& l : fita) linhas.push_back(l.texto);
    EXPECT_EQ(linhas, esperado);
    EXPECT_TRUE(naFita("   Autorizado o uso da CFe", CorLog::Verde));
    EXPECT_EQ(F_SAT(), nullptr);
    // Nothing of the customer, the login or the signature reaches the screen's log.
    const std::string log = tela().RichProgresso->toPlainText().toStdString();
    for (const char* segredo : {"senha-sat", "SGN-AC", "12345678909", "SILVA", "FLORES"})
        EXPECT_EQ(log.find(segredo), std::string::npos) << segredo;

    // A refused send is red on the tape, returned in the description, and leaves the coupon "P".
    sat.envio("136602", "135|CFe|06001|Codigo de ativacao invalido");
    // Without a district this customer would be refused while the settings are checked, and the
    // send would never reach the SAT's answer under test.
    ConexaoPontoVenda().execute("update orbek_fin.cliente set bairro = 'VILA' where codigo_cliente = 136602");
    fita.clear();
    r = tela().EnviarCFeSAT(136602, gravaFita(), FormaEmissaoNFCe{}, TTipoEnvioNFCe::TeCFE);
    EXPECT_NE(r.descricaoRetorno.find("Problema ao Enviar CFe ao SAT: 135|CFe|06001|Codigo de ativacao invalido"),
              std::string::npos);
    EXPECT_TRUE(naFita("   " + r.descricaoRetorno, CorLog::Vermelho));
    EXPECT_EQ(campo(136602, "situacao"), "P");

    // A coupon not in typing is never sent again.
    fita.clear();
    // Counts the sends so far and compares after the call, because the two earlier sends of this
    // test stay in the fake's list.
    const std::size_t envios = sat.requisicoes("/ManagerAPIWeb/nfce/envia").size();
    r = tela().EnviarCFeSAT(136604, gravaFita(), FormaEmissaoNFCe{}, TTipoEnvioNFCe::TeCFE);
    EXPECT_TRUE(naFita("   Atenção! Somente é permitido enviar CFe em Digitação!", CorLog::Vermelho));
    EXPECT_EQ(campo(136604, "situacao"), "A");
    EXPECT_EQ(sat.requisicoes("/ManagerAPIWeb/nfce/envia").size(), envios);
}

// Tries the same coupon twice, first refused and then accepted. A stat other than "07000" must
// leave situation and reason untouched, so that a later attempt is still possible.
TEST_F(SATTest, CancelKeepsTheCancellationOnlyWithStat07000) {
    // A refused cancel: the coupon stays authorised, the description on the tape in red.
    sat.cancelamento(kChaveCFeAutorizado, "137|07001|Prazo de cancelamento expirado");
    tela().CancelarCFe(136604, kChaveCFeAutorizado, "Cliente desistiu", gravaFita(), "CAIXA", TTipoEnvioNFCe::TeCFE);
    EXPECT_TRUE(naFita("   \n Problema ao Cancelar CFe pelo SAT. \n07001: Prazo de cancelamento expirado", CorLog::Vermelho));
    EXPECT_EQ(campo(136604, "situacao"), "A");
    EXPECT_EQ(campo(136604, "cancelamento_motivo"), "<null>");
    // Replaces the refusal set for the same key, so the second attempt gets the accepting answer.
    sat.cancelamento(kChaveCFeAutorizado, "137|07000|Cupom cancelado");
    fita.clear();
    tela().CancelarCFe(136604, kChaveCFeAutorizado, "Cliente desistiu", gravaFita(), "CAIXA", TTipoEnvioNFCe::TeCFE);
    EXPECT_TRUE(naFita("   Evento Registrado e Vinculado a CFe!", CorLog::Verde));
    EXPECT_EQ(campo(136604, "situacao"), "C");
    EXPECT_EQ(campo(136604, "cancelamento_protocolo"), "137");
    // The key alone goes: no justification reaches the SAT.
    for (const auto& q : sat.requisicoes("/ManagerAPIWeb/nfce/cancela")) EXPECT_EQ(q.body, "chavenota=" + kChaveCFeAutorizado);
    // A coupon not authorised is refused before anything is asked.
    fita.clear();
    // Compares the number of all requests, not just cancellations, so a query made before the
    // refusal would be noticed as well.
    const std::size_t antes = sat.requisicoes().size();
    tela().CancelarCFe(136603, "", "x", gravaFita(), "CAIXA", TTipoEnvioNFCe::TeCFE);
    EXPECT_TRUE(naFita("Atenção! Somente é permitido cancelar um CFe-SAT na situação \"Autorizada\"!", CorLog::Vermelho));
    EXPECT_EQ(sat.requisicoes().size(), antes);
}

// Covers both outcomes of a resend. It asks the SAT first: a coupon found there is brought up to
// date without a send, and an unknown one returns to typing and goes through the normal send.
TEST_F(SATTest, ResendOnlyRefreshesACouponTheSATAuthorised) {
    ConexaoPontoVenda().execute("update orbek_pdv.cupom set situacao = 'P' where id_cupom = 136603");
    // (a key and number of its own: the SAT gives each once)
    sat.consulta("136603", respostaConsulta("06000", "2024-03-05", "35240311222333000181590009000040001250123453", "56"));
    EXPECT_TRUE(tela().ReenviarCFe(136603, gravaFita(), FormaEmissaoNFCe{}, "CAIXA", TTipoEnvioNFCe::TeCFE));
    EXPECT_TRUE(naFita("Atualização realizada!", CorLog::Preto));
    EXPECT_EQ(campo(136603, "situacao"), "A");
    EXPECT_TRUE(sat.requisicoes("/ManagerAPIWeb/nfce/envia").empty());
    // Unknown to the SAT: back to typing and sent again.
    ConexaoPontoVenda().execute("update orbek_pdv.cupom set situacao = 'P' where id_cupom = 136601");
    sat.envio("136601", "135|CFe" + kChaveCFe + "|06000|Emitido com sucesso");
    fita.clear();
    // The consult before the send finds nothing; the one after it finds the coupon.
    bool enviado = false;
    sat.consulta("136601", "Nenhum registro foi encontrado");
    // Switches the fake's answer at the moment the tape announces the send, which falls between
    // the two queries. The flag makes the switch happen once.
    auto fitaComEnvio = [&](const std::string& t, CorLog c, bool n) {
        fita.push_back({t, c, n});
        if (t == "   Enviando arquivo..." && !enviado) {
            enviado = true;
            sat.consulta("136601", respostaConsulta("06000"));
        }
    };
    EXPECT_TRUE(tela().ReenviarCFe(136601, fitaComEnvio, FormaEmissaoNFCe{}, "CAIXA", TTipoEnvioNFCe::TeCFE));
    // One send in the whole test: it belongs to coupon 136601, since the first coupon was settled
    // by the query alone.
    EXPECT_EQ(sat.requisicoes("/ManagerAPIWeb/nfce/envia").size(), 1u);
    EXPECT_EQ(campo(136601, "situacao"), "A");
}

// The SAT issues the coupon ("06000") but its query does not find it yet: the key and protocol
// stay on the coupon, in processing, and no resend issues the sale a second time; once the query
// finds it, the resend only writes it authorised.
TEST_F(SATTest, ACouponTheSATIssuedIsNeverSentAgainWhileItsQueryLags) {
    // Only the send gets an answer; with none set for the query, the fake behaves like a SAT that
    // has issued the coupon but cannot find it yet.
    sat.envio("136601", "135|CFe" + kChaveCFe + "|06000|Emitido com sucesso");
    TRetornoManager r = tela().EnviarCFeSAT(136601, gravaFita(), FormaEmissaoNFCe{}, TTipoEnvioNFCe::TeCFE);
    EXPECT_EQ(r.situacao, "P");
    // The situation, key and protocol are read in one expression. A null in any of them would make
    // the whole result "<null>", so this proves that all three were kept.
    EXPECT_EQ(campo(136601, "situacao || ' ' || chave_acesso || ' ' || numero_protocolo"), "P " + kChaveCFe + " 135");
    // Both routes are tried, and twice, because a first refusal that cleared the key or changed
    // the situation would let the second round through.
    for (int i = 0; i < 2; ++i) {
        fita.clear();
        EXPECT_FALSE(tela().ReenviarCFe(136601, gravaFita(), FormaEmissaoNFCe{}, "CAIXA", TTipoEnvioNFCe::TeCFE));
        EXPECT_TRUE(naFita(kMsgSATJaEmitido, CorLog::Preto));
        r = tela().EnviarCFeSAT(136601, gravaFita(), FormaEmissaoNFCe{}, TTipoEnvioNFCe::TeCFE);
    }
    EXPECT_EQ(sat.requisicoes("/ManagerAPIWeb/nfce/envia").size(), 1u);
    EXPECT_EQ(campo(136601, "situacao"), "P");
    // A coupon typed again by hand with its key kept is not sent either.
    ConexaoPontoVenda().execute("update orbek_pdv.cupom set situacao = 'D' where id_cupom = 136601");
    fita.clear();
    tela().EnviarCFeSAT(136601, gravaFita(), FormaEmissaoNFCe{}, TTipoEnvioNFCe::TeCFE);
    // Situation 'D' would normally allow a send, so here the stored key alone holds it back. The
    // direct send reports this in red and indented, while the resend wrote the same message in
    // black.
    EXPECT_TRUE(naFita("   " + std::string(kMsgSATJaEmitido), CorLog::Vermelho));
    EXPECT_EQ(sat.requisicoes("/ManagerAPIWeb/nfce/envia").size(), 1u);
    ConexaoPontoVenda().execute("update orbek_pdv.cupom set situacao = 'P' where id_cupom = 136601");
    sat.consulta("136601", respostaConsulta("06000"));
    EXPECT_TRUE(tela().ReenviarCFe(136601, gravaFita(), FormaEmissaoNFCe{}, "CAIXA", TTipoEnvioNFCe::TeCFE));
    EXPECT_EQ(campo(136601, "situacao"), "A");
    // Still one send after two rounds of resend and send, one attempt from typing and the final
    // update.
    EXPECT_EQ(sat.requisicoes("/ManagerAPIWeb/nfce/envia").size(), 1u);
}

// Any printing is caught by the callback, so no printer is needed. The form 'L' stands here for
// those that fetch a PDF instead of naming a printer to the manager.
TEST_F(SATTest, PrintFormsOtherThanEDownloadThePdfPrintItAndRemoveIt) {
    ConexaoPontoVenda().execute("update orbek_pdv.pdv set forma_impressao = 'L' where sequencial_pdv = 136611");
    TSAT s(136603, TTipoConexao::tcDBE, http);
    std::string impresso;
    bool existia = false;
    // The file is removed once printing is over, so its existence has to be noted inside the
    // callback; looked up afterwards it would be gone.
    s.imprimirArquivo = [&](const std::string& c) {
        impresso = c;
        existia = std::filesystem::exists(c);
        return true;
    };
    // Called with the "CFe" prefix on purpose: the file name and the request must both use the
    // bare key.
    s.ImprimirCFE("CFe" + kChaveCFe);
    EXPECT_TRUE(existia);
    EXPECT_EQ(impresso, (std::filesystem::path(PastaTemporariaPrivada()) / (kChaveCFe + ".pdf")).string());
    EXPECT_FALSE(std::filesystem::exists(impresso));
    const auto q = sat.requisicoes("/ManagerAPIWeb/nfce/imprime");
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].target, "/ManagerAPIWeb/nfce/imprime?ChaveNota=" + kChaveCFe + "&Url=1&ModoImpressao=PDF");
    // Not a PDF: refused, nothing printed.
    sat.pdf("<html>erro</html>");
    // Cleared so that a path left by the first print cannot pass for a second one; it must stay
    // empty when the content is refused.
    impresso.clear();
    EXPECT_THROW(s.ImprimirCFE(kChaveCFe), ErroManager);
    EXPECT_TRUE(impresso.empty());
}

// The text has to be on the coupon before anything is sent, because a send without a stored text
// could not be traced afterwards. A trigger provokes the failure inside the database itself.
TEST_F(SATTest, AFailedStoreOfTheTextStopsTheSendBeforeAnythingGoes) {
    db::Database& b = ConexaoPontoVenda();
    // Dropped with the host's transaction at the end of the test.
    b.execute("create function orbek_pdv.recusa_txt2_teste() returns trigger language plpgsql as"
              " $$ begin if new.txt2 is distinct from old.txt2 then raise exception 'texto recusado'; end if;"
              " return new; end $$");
    // The trigger fires on any update of a coupon, but its function raises only when txt2 changes.
    // "is distinct from" also sees the change from null to a text, where a plain comparison would
    // give null and let it pass.
    b.execute("create trigger recusa_txt2_teste before update on orbek_pdv.cupom for each row"
              " execute function orbek_pdv.recusa_txt2_teste()");
    sat.envio("136601", "135|CFe" + kChaveCFe + "|06000|Emitido com sucesso");
    TSAT s(136601, TTipoConexao::tcDBE, http);
    F_SAT()->setFonteTags(&itens);
    TNFCe cfe;
    try {
        s.enviarCFESat(0, cfe, std::nullopt, {});
        ADD_FAILURE();
    } catch (const ErroManager& e) {
        const std::string m = e.what();
        // Three layers in order: the heading of the send, the heading of the text's store, and the
        // database's own message further on.
        EXPECT_EQ(m.rfind(std::string(kMsgSATErroEnvio) + "\n" + kMsgSATErroTX2 + "\n", 0), 0u) << m;
        EXPECT_NE(m.find("texto recusado"), std::string::npos) << m;
    }
    EXPECT_TRUE(sat.requisicoes().empty());
    // Only the store was undone: the host's transaction goes on.
    EXPECT_TRUE(b.InTransaction());
    // These reads prove more than the values: in PostgreSQL a transaction left in the failed state
    // would reject them.
    EXPECT_EQ(campo(136601, "situacao"), "D");
    EXPECT_EQ(campo(136601, "txt2"), "<null>");
}

TEST_F(SATTest, EachConnectionKindReadsTheCouponOnItsOwnConnection) {
    // A coupon only "Data_Base" sees (its transaction is rolled back at the end).
    db::Database& d = test::bancoCompartilhado();
    // The rows below are not committed, so no other session can see them. That makes the
    // connection used by each kind visible in the result.
    d.StartTransaction();
    test::criaEmpresaPDVTeste(d, 13661, "11.222.333/0001-81", "https://edoc.invalid", "8443", "senha-edoc", "1");
    d.execute("update orbek_pdv.parametros set sat_delimitador = '|', cnpj_software_house = '16716114000172',"
              " sat_grupo = 'SAT', sat_usuario = 'caixa', sat_senha = 'senha-sat' where codigo_empresa = 13661");
    d.execute("insert into orbek_pdv.parametro_empresa (codigo_empresa, sat_versao, sat_id_modelo_documento) values"
              " (13661, '0.07', '59')");
    d.execute("insert into orbek_pdv.pdv (sequencial_pdv, codigo_empresa, ativo, sat_ip, sat_porta, sat_serie, sat_sign_ac)"
              " values (136612, 13661, 1, $1, $2, '900004020', 'SGN')",
              {db::Value(sat.ip()), db::Value(sat.porta())});
    d.execute("insert into orbek_pdv.cupom (id_cupom, codigo_empresa, sequencial_pdv, situacao, cpf) values"
              " (136611, 13661, 136612, 'D', '00000000000')");
    // The shared connection outlives this test, so the transaction has to be rolled back on an
    // exception too; otherwise its rows would remain open for whoever uses it next.
    try {
        {
            // The inner block ends this TSAT, and with it the global form, before the next one is
            // constructed for the other connection kind.
            TSAT s(136611, TTipoConexao::tcBDE, http);
            EXPECT_EQ(s.cupom().sequencial_pdv, 136612);
            EXPECT_EQ(s.Serie(), "900004020");
            F_SAT()->setFonteTags(&itens);
            TNFCe cfe;
            s.GerarTX2Sat(0, cfe, std::nullopt, {});
            EXPECT_NE(std::find(cfe.NFCe.begin(), cfe.NFCe.end(), "numeroCaixa_B14=136612"), cfe.NFCe.end());
        }
        try {
            // The same coupon id through the host's connection: the row is invisible there, so the
            // constructor must report it as not found.
            TSAT s(136611, TTipoConexao::tcDBE, http);
            ADD_FAILURE();
        } catch (const ErroManager& e) {
            EXPECT_STREQ(e.what(), kMsgSATCupomNaoEncontrado);
        }
    } catch (...) {
        d.Rollback();
        throw;
    }
    d.Rollback();
}

// Checks which document and address win. A rural property's address replaces the customer's, and
// its tax id, if it has one, replaces the coupon's CPF.
TEST_F(SATTest, TheRecipientByItsDocumentAndTheAddressByTheRuralProperty) {
    db::Database& b = ConexaoPontoVenda();
    b.execute("insert into orbek_ven.entidade (id_entidade, codigo_entidade, nome) values (136601, 136601, 'PRODUTOR SAT')");
    b.execute("insert into orbek_fin.cidade (codigo_cidade, codigo, nome, uf) values (136602, 5103403, 'CUIABÁ', 'MT')");
    b.execute("insert into orbek_fin.cep (cep, codigo_cidade, logradouro, bairro) values ('13660003', 136602, 'MT-010', 'ZONA RURAL')");
    // The first property has a tax id with punctuation and a number with blanks around it; the
    // second has neither, which calls for the fallbacks to the coupon's CPF and to "S/N".
    b.execute("insert into orbek_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, cep, endereco, numero,"
              " cnpj_propriedade) values (136601, 136601, 'FAZENDA SAT', '13660003', 'ESTRADA DA SERRA', ' 12 ', $1),"
              " (136602, 136601, 'SITIO SAT', '13660003', 'ESTRADA VELHA', null, null)",
              {db::Value(std::string("12.345.678/0001-95"))});
    struct Caso {
        const char* cpf;
        const char* uf;           // the customer's state
        double propriedade;       // 0: none
        std::vector<std::string> presentes;
        std::vector<std::string> ausentes;  // field names that must not be written
    };
    // Fourteen digits in the coupon's cpf column go to CNPJ_E02 and eleven to CPF_E03. When the
    // CPF is the one used, CNPJ_E02 is still written, but empty; when it is not, no CPF line may
    // appear at all.
    const Caso casos[] = {
        {"11222333000181", "SP", 0, {"CNPJ_E02=11222333000181", "xLgr_G02=RUA DAS FLORES"}, {"CPF_E03="}},
        {"12345678909", "EX", 0, {"CNPJ_E02="}, {"CPF_E03="}},  // foreign customer: no document
        {"12345678909", "SP", 136601,
         {"CNPJ_E02=12345678000195", "xLgr_G02=ESTRADA DA SERRA", "nro_G03=12", "xBairro_G05=ZONA RURAL", "xMun_G06=Cuiaba",
          "UF_G07=MT"},
         {"CPF_E03="}},
        // A property without its own tax id: the coupon's CPF and the property's address.
        {"12345678909", "SP", 136602, {"CNPJ_E02=", "CPF_E03=12345678909", "xLgr_G02=ESTRADA VELHA", "nro_G03=S/N"}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.cpf) + " " + c.uf + " " + std::to_string(c.propriedade));
        b.execute("update orbek_fin.cliente set uf = $1 where codigo_cliente = 136601", {db::Value(std::string(c.uf))});
        // nullif turns the 0 of the table into null, so the cases without a property store no
        // reference instead of a row id that does not exist.
        b.execute("update orbek_pdv.cupom set cpf = $1, id_propriedade_rural = nullif($2, 0) where id_cupom = 136601",
                  {db::Value(std::string(c.cpf)), db::Value(c.propriedade)});
        const std::vector<std::string> t = texto(136601);
        for (const std::string& l : c.presentes) EXPECT_NE(std::find(t.begin(), t.end(), l), t.end()) << l;
        for (const std::string& nome : c.ausentes)
            EXPECT_TRUE(std::none_of(t.begin(), t.end(), [&](const std::string& l) { return l.rfind(nome, 0) == 0; })) << nome;
    }
}
