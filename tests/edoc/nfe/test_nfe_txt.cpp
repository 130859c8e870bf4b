// The electronic-note generation run for the text-fed emitter: the batch of the demo company 124
// read back by the strict reader, its numbers, name and stored rows, the not-generated notes, the
// records of the tax codes, the foreign customer, the producer notes, the observation's cut, and
// that a failing run leaves neither rows nor file.
#include "edoc/nfe/nfe_txt.h"
#include "edoc/nfe/nfe_txt_geracao.h"
#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/db/db.h"
#include "platform/records/encoding.h"
#include "tests/support/banco_compartilhado.h"
#include "tests/support/recusa.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace orbek;
using namespace orbek::test;

namespace {

constexpr double kEmpresaNFeTXT = 124;
const std::vector<double> kNotasFaturamentoTXT{124001, 124002, 124003};

std::string lerArquivoNFeTXT(const std::filesystem::path& Caminho) {
    std::ifstream f(Caminho, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// The records of a note's block whose identifier is Id.
std::vector<std::vector<std::string>> registrosNFeTXT(const std::string& Texto, const std::string& Id) {
    std::vector<std::vector<std::string>> r;
    for (auto& reg : registrosLoteNFeTXT(Texto))
        if (!reg.empty() && reg[0] == Id) r.push_back(reg);
    return r;
}

} // namespace

class NFeTXTTest : public ::testing::Test {
protected:
    void SetUp() override {
        banco().StartTransaction();
        pasta_ = std::filesystem::temp_directory_path() / ("orbek-nfe-txt-" + std::to_string(::getpid()));
        std::filesystem::remove_all(pasta_);
        std::filesystem::create_directories(pasta_);
        executa("update orbek_ven.parametros set pasta_destino_nfe = '" + pasta_.string() +
                "', identificacao_ambiente_nfe = 2, tipo_emissor = 2 where codigo_empresa = 124");
    }
    void TearDown() override {
        if (banco().InTransaction()) banco().Rollback();
        std::filesystem::remove_all(pasta_);
    }
    static db::Database& banco() { return bancoCompartilhado(); }
    static void executa(const std::string& Sql) {
        db::Query q(banco());
        q.SQL().setText(Sql);
        q.ExecSQL();
    }
    static std::string valor(const std::string& Sql) {
        db::Query q(banco());
        q.SQL().setText(Sql);
        q.Open();
        return q.IsEmpty() ? std::string() : q.Fields(0).asString();
    }
    ResultadoGeracaoNFe gera(const std::vector<double>& Notas, const std::string& Tpnf = "F", double Nfini = -1) {
        return ExecutaGeracaoNFe(Notas, Tpnf, Nfini, kEmpresaNFeTXT, banco());
    }
    std::vector<std::string> arquivosDaPasta() const {
        std::vector<std::string> nomes;
        for (const auto& e : std::filesystem::directory_iterator(pasta_)) nomes.push_back(e.path().filename().string());
        std::sort(nomes.begin(), nomes.end());
        return nomes;
    }
    // The batch written, as text (Windows-1252 bytes read back).
    std::string lote(const ResultadoGeracaoNFe& R) const { return records::deWindows1252(lerArquivoNFeTXT(R.caminho)); }
    // The observation text (Z) of the first note of a run, after the strict reader passed its batch.
    std::string observacaoLote(const std::vector<double>& Notas, const std::string& Tpnf = "F") {
        const std::string texto = lote(gera(Notas, Tpnf));
        const auto erro = conferirLoteNFeTXT(texto);
        EXPECT_EQ(erro, std::nullopt);
        return erro ? std::string() : registrosNFeTXT(texto, "Z").at(0).at(2);
    }
    // Text appears in Observacao; an empty Text: Marca does not.
    static void confereFrase(const std::string& Observacao, const char* Texto, const char* Marca) {
        if (*Texto)
            EXPECT_NE(Observacao.find(Texto), std::string::npos) << Texto << " in " << Observacao;
        else
            EXPECT_EQ(Observacao.find(Marca), std::string::npos) << Observacao;
    }

    std::filesystem::path pasta_;
};

TEST_F(NFeTXTTest, AHomologationRunNumbersFromTheStartingNumberAndNamesTheFileAfterTheRange) {
    const ResultadoGeracaoNFe r = gera(kNotasFaturamentoTXT, "F", 150);
    ASSERT_EQ(r.notasEscritas, 3);
    EXPECT_EQ(r.arquivo.rfind("NFe_150-152_" + UsuarioBanco(&banco()) + "_", 0), 0u) << r.arquivo;
    EXPECT_NE(r.arquivo.find("(Romaneio_124001).txt"), std::string::npos) << r.arquivo;
    EXPECT_EQ(arquivosDaPasta(), std::vector<std::string>{r.arquivo});  // no partial file left
    const std::string bytes = lerArquivoNFeTXT(r.caminho);
    EXPECT_EQ(bytes.find('\n'), std::string::npos);
    const std::string texto = lote(r);
    EXPECT_EQ(conferirLoteNFeTXT(texto), std::nullopt);
    EXPECT_EQ(texto.rfind("NOTA FISCAL|3|\r", 0), 0u);
    std::vector<std::string> numeros;
    for (const auto& b : registrosNFeTXT(texto, "B")) numeros.push_back(b[7]);
    EXPECT_EQ(numeros, (std::vector<std::string>{"150", "151", "152"}));
    // The invoice of the first note carries the number written, and so does each note's key (its
    // number digits, its check digit and cDV), never with a numeric code equal to it.
    EXPECT_EQ(registrosNFeTXT(texto, "Y02").at(0).at(1), "150");
    const auto as = registrosNFeTXT(texto, "A"), bs = registrosNFeTXT(texto, "B");
    ASSERT_EQ(as.size(), 3u);
    for (std::size_t i = 0; i < as.size(); ++i) {
        const std::string chave = as[i].at(2).substr(3);
        EXPECT_EQ(chave.substr(25, 9), "000000" + numeros[i]) << chave;
        EXPECT_EQ(bs[i].at(14), chave.substr(43)) << chave;
        EXPECT_NE(std::stoll(chave.substr(35, 8)), std::stoll(numeros[i])) << chave;
    }
    EXPECT_EQ(r.mensagem.rfind("Arquivo " + r.arquivo + " gerado com sucesso!\rSalvo em: " + pasta_.string(), 0), 0u);
    // Each note's text stored under its key, with the one-note header.
    EXPECT_EQ(valor("select count(*) from orbek_mat.arquivo_texto_nfe where sequencial_nota_saida in (124001, 124002, 124003)"
                    " and nfe like 'NOTA FISCAL|1|' || chr(13) || 'A|%'"),
              "3");
    EXPECT_EQ(valor("select count(*) from orbek_mat.arquivo_texto_nfe where sequencial_nota_saida = 124001"
                    " and usuario_criacao = upper(session_user) and data_criacao is not null"),
              "1");
}

TEST_F(NFeTXTTest, InProductionTheNotesKeepTheirOwnNumbers) {
    executa("update orbek_ven.parametros set identificacao_ambiente_nfe = 1 where codigo_empresa = 124");
    const ResultadoGeracaoNFe r = gera(kNotasFaturamentoTXT, "F", 150);
    EXPECT_EQ(r.arquivo.rfind("NFe_7001-7003_", 0), 0u) << r.arquivo;
    const std::string texto = lote(r);
    EXPECT_EQ(conferirLoteNFeTXT(texto), std::nullopt);
    std::vector<std::string> numeros;
    for (const auto& b : registrosNFeTXT(texto, "B")) numeros.push_back(b[7]);
    EXPECT_EQ(numeros, (std::vector<std::string>{"7001", "7002", "7003"}));
    // A category without fiscal validity is left out in production only.
    executa("update orbek_ven.categoria_pedido set gera_doc_sem_validade_fiscal = 1 where sequencial_categoria_pedido = 124001");
    EXPECT_EQ(gera(kNotasFaturamentoTXT).notasEscritas, 0);
    executa("update orbek_ven.parametros set identificacao_ambiente_nfe = 2 where codigo_empresa = 124");
    EXPECT_EQ(gera(kNotasFaturamentoTXT).notasEscritas, 3);
}

TEST_F(NFeTXTTest, ANoteTheNoteQueryDoesNotReturnIsListedAndTheHeaderCountsTheOthers) {
    executa("delete from orbek_fis.tributacao_saida where sequencial_nota_saida = 124002");
    const ResultadoGeracaoNFe r = gera(kNotasFaturamentoTXT);
    const std::string texto = lote(r);
    EXPECT_EQ(texto.rfind("NOTA FISCAL|2|\r", 0), 0u);
    EXPECT_EQ(conferirLoteNFeTXT(texto), std::nullopt);
    ASSERT_EQ(r.naoGeradas.size(), 1u);
    EXPECT_EQ(r.naoGeradas[0].chave, "124002");
    EXPECT_EQ(r.naoGeradas[0].numero, "000007002");
    EXPECT_EQ(r.naoGeradas[0].serie, "001");
    EXPECT_EQ(r.naoGeradas[0].destinatario, "124001 - CASA DE CARNES SÃO JOSÉ LTDA");
    // A key its list query does not find is in neither list; no row at all writes no file.
    const ResultadoGeracaoNFe nenhum = gera({124002, 999999124});
    EXPECT_TRUE(nenhum.arquivo.empty());
    ASSERT_EQ(nenhum.naoGeradas.size(), 1u);
    EXPECT_EQ(nenhum.naoGeradas[0].chave, "124002");
    EXPECT_EQ(nenhum.solicitadas.size(), 1u);
}

TEST_F(NFeTXTTest, ASecondRunReplacesTheStoredRow) {
    gera({124001});
    executa("update orbek_mat.nota_saida set observacoes_adicionais = 'SEGUNDA GERACAO' where sequencial_nota_saida = 124001");
    gera({124001});
    EXPECT_EQ(valor("select count(*) from orbek_mat.arquivo_texto_nfe where sequencial_nota_saida = 124001"), "1");
    EXPECT_EQ(valor("select count(*) from orbek_mat.arquivo_texto_nfe where sequencial_nota_saida = 124001 and nfe like '%SEGUNDA GERACAO%'"),
              "1");
    // The stamps are the server's and the session's whatever a statement sends.
    executa("update orbek_mat.arquivo_texto_nfe set usuario_criacao = 'OUTRO', data_criacao = timestamp '2000-01-01'"
            " where sequencial_nota_saida = 124001");
    EXPECT_EQ(valor("select usuario_criacao = upper(session_user) and data_criacao > timestamp '2020-01-01'"
                    " from orbek_mat.arquivo_texto_nfe where sequencial_nota_saida = 124001"),
              valor("select true"));
}

TEST_F(NFeTXTTest, TheTaxCodesGiveTheirRecords) {
    const std::string texto = lote(gera({124001}));
    ASSERT_EQ(conferirLoteNFeTXT(texto), std::nullopt);
    const auto registros = registrosLoteNFeTXT(texto);
    // Item 1: ICMS 00, PIS and COFINS 01; item 2: ICMS 60, PIS and COFINS 07.
    auto item = [&](int n) {
        std::vector<std::vector<std::string>> r;
        bool dentro = false;
        for (const auto& reg : registros) {
            if (reg[0] == "H") dentro = reg[1] == std::to_string(n);
            else if (reg[0] == "W") dentro = false;
            if (dentro) r.push_back(reg);
        }
        return r;
    };
    auto ids = [](const std::vector<std::vector<std::string>>& r) {
        std::vector<std::string> v;
        for (const auto& reg : r) v.push_back(reg[0]);
        return v;
    };
    EXPECT_EQ(ids(item(1)), (std::vector<std::string>{"H", "I", "M", "N", "N02", "Q", "Q02", "R", "R02", "S", "S02"}));
    EXPECT_EQ(ids(item(2)), (std::vector<std::string>{"H", "I", "M", "N", "N08", "Q", "Q04", "S", "S04"}));
    EXPECT_EQ(item(2)[4], (std::vector<std::string>{"N08", "0", "60", "500.00", "60.00"}));
    EXPECT_EQ(item(2)[6], (std::vector<std::string>{"Q04", "07"}));
    EXPECT_EQ(item(1)[6], (std::vector<std::string>{"Q02", "01", "1200.00", "1.65", "19.80"}));
    EXPECT_EQ(item(1)[1].at(4), "02013000");  // NCM without dots
    // The carrier's id line and the loading list's seal.
    EXPECT_EQ(registrosNFeTXT(texto, "X04").at(0), (std::vector<std::string>{"X04", "33444555000163"}));
    EXPECT_EQ(registrosNFeTXT(texto, "X33").at(0), (std::vector<std::string>{"X33", "L124001"}));
}

TEST_F(NFeTXTTest, CodesOutsideTheTablesStillEndTheirRecordAndTheMessageNamesTheNote) {
    executa("update orbek_ven.item_saida_produto set nf_cst_icms = '080', nf_cst_pis = '49'"
            " where id_item_saida_produto = 124003");
    const ResultadoGeracaoNFe r = gera({124002});
    const std::string texto = lote(r);
    EXPECT_EQ(conferirLoteNFeTXT(texto), std::nullopt);
    EXPECT_NE(texto.find("\rN06|0|80|\rQ|\r"), std::string::npos);
    EXPECT_NE(texto.find("\rQ04|49|\r"), std::string::npos);
    ASSERT_EQ(r.avisos.size(), 2u);
    EXPECT_NE(r.mensagem.find("Nota 7002, item 1: código ICMS 80 fora da tabela."), std::string::npos) << r.mensagem;
    EXPECT_NE(r.mensagem.find("Nota 7002, item 1: código PIS 49 fora da tabela."), std::string::npos) << r.mensagem;
}

TEST_F(NFeTXTTest, AForeignCustomerHasNoTaxIdTheForeignCityAndItsCountry) {
    const std::string texto = lote(gera({124003}));
    ASSERT_EQ(conferirLoteNFeTXT(texto), std::nullopt);
    EXPECT_EQ(registrosNFeTXT(texto, "E03").at(0), (std::vector<std::string>{"E03", " "}));
    const auto e05 = registrosNFeTXT(texto, "E05").at(0);
    EXPECT_EQ(e05[5], "9999999");
    EXPECT_EQ(e05[6], "Exterior");
    EXPECT_EQ(e05[7], "EX");
    EXPECT_EQ(e05[9], "1600");
    EXPECT_NE(registrosNFeTXT(texto, "Z").at(0).at(2).find("Pais destino: China. "), std::string::npos);
    // Without carrier the carrier id is X05 with an empty id; without titles Y and an empty Y02.
    EXPECT_EQ(registrosNFeTXT(texto, "X05").at(0), (std::vector<std::string>{"X05", ""}));
    EXPECT_EQ(registrosNFeTXT(texto, "Y").size(), 1u);
    EXPECT_EQ(registrosNFeTXT(texto, "Y02").at(0), (std::vector<std::string>{"Y02", "", "", "", ""}));
    EXPECT_TRUE(registrosNFeTXT(texto, "Y07").empty());
    EXPECT_NE(texto.find("\rY02|||||\r"), std::string::npos);
}

TEST_F(NFeTXTTest, TheDuplicatesOfANoteFollowItsInvoice) {
    const std::string texto = lote(gera({124001}));
    EXPECT_EQ(registrosNFeTXT(texto, "Y02").at(0), (std::vector<std::string>{"Y02", "7001", "2400.00", " ", "2400.00"}));
    const auto y07 = registrosNFeTXT(texto, "Y07");
    ASSERT_EQ(y07.size(), 2u);
    EXPECT_EQ(y07[0], (std::vector<std::string>{"Y07", "7001/1", "2027-01-15", "1200.00"}));
    EXPECT_EQ(y07[1], (std::vector<std::string>{"Y07", "7001/2", "2027-02-15", "1200.00"}));
}

// Per title: its collection species' due-date print setting, whether its representative's
// commission has composition "R", and the due date Y07 must show (empty: the title is left out).
TEST_F(NFeTXTTest, TheDuplicatesLeaveOutCompositionRAndPrintTheDueDateTheSpeciesAsks) {
    executa("insert into orbek_fin.tipo_comissao (id_tipo_comissao, descricao, composicao) values"
            " (124901, 'REVENDA', 'R'), (124902, 'VENDA', 'V')");
    executa("insert into orbek_fin.representante (codigo_representante, razao_social, id_tipo_comissao) values"
            " (124901, 'MARCHANTE', 124901), (124902, 'VENDEDOR', 124902)");
    executa("insert into orbek_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, impressao_vencimento_fat) values"
            " (124901, 'ORIGINAL', 'CO', 'O'), (124902, 'ATUAL', 'CO', 'A'), (124903, 'SEM REGRA', 'CO', null)");
    struct Caso {
        const char* numero;
        const char* especie;
        const char* representante;
        const char* vencimento;
    };
    const Caso casos[] = {
        {"7001/3", "124901", "124902", "2027-03-10"}, // species "O": the first due date
        {"7001/4", "124902", "null", "2027-04-20"},   // another setting: the current one
        {"7001/5", "124903", "null", "2027-05-20"},   // no setting: the current one
        {"7001/6", "124901", "124901", ""},           // composition "R": left out
        {"7001/7", "null", "124901", ""},             // composition "R" without species: left out
    };
    // Original due dates on the 10th, current ones on the 20th of months 3 to 7.
    double seq = 124903;
    int mes = 3;
    for (const auto& c : casos) {
        const std::string s = std::to_string(static_cast<long long>(seq));
        executa("insert into orbek_fin.titulo_receber (sequencial_titulo_receber, sequencial_nota_saida, codigo_empresa,"
                " codigo_cliente, numero_titulo, data_emissao, data_vencimento_original, data_vencimento, valor, desconto,"
                " origem, id_especie_cobranca, codigo_representante) values (" +
                s + ", 124001, 124, 124001, '" + c.numero + "', timestamp '2026-12-18', timestamp '2027-0" +
                std::to_string(mes) + "-10', timestamp '2027-0" + std::to_string(mes) + "-20', 100.00, 0, 'F', " + c.especie +
                ", " + c.representante + ")");
        executa("insert into orbek_fin.relacionamento_titulo_receber (id_relacionamento_titulo_receb,"
                " sequencial_titulo_receber, sequencial_nota_saida) values (" + s + ", " + s + ", 124001)");
        seq += 1;
        mes += 1;
    }
    const ResultadoGeracaoNFe r = gera({124001});
    const std::string texto = lote(r);
    ASSERT_EQ(conferirLoteNFeTXT(texto), std::nullopt);
    std::vector<std::vector<std::string>> esperado{{"Y07", "7001/1", "2027-01-15", "1200.00"},
                                                   {"Y07", "7001/2", "2027-02-15", "1200.00"}};
    for (const auto& c : casos)
        if (*c.vencimento) esperado.push_back({"Y07", c.numero, c.vencimento, "100.00"});
    EXPECT_EQ(registrosNFeTXT(texto, "Y07"), esperado);
    // The invoice sums only the titles written.
    EXPECT_EQ(registrosNFeTXT(texto, "Y02").at(0), (std::vector<std::string>{"Y02", "7001", "2700.00", " ", "2700.00"}));
}

// The invoice's discount is the sum of the titles' discounts, which they keep as values, and the
// net value what remains.
TEST_F(NFeTXTTest, TheInvoiceDiscountIsTheTitlesDiscountValues) {
    executa("update orbek_fin.titulo_receber set desconto = 12.34 where numero_titulo = '7001/1'");
    executa("update orbek_fin.titulo_receber set desconto = 0.66 where numero_titulo = '7001/2'");
    const std::string texto = lote(gera({124001}));
    ASSERT_EQ(conferirLoteNFeTXT(texto), std::nullopt);
    EXPECT_EQ(registrosNFeTXT(texto, "Y02").at(0), (std::vector<std::string>{"Y02", "7001", "2400.00", "13.00", "2387.00"}));
}

// The driver of the note's loading list: the employee's name, else the name typed on the list.
TEST_F(NFeTXTTest, TheObservationsNameTheLoadingListsDriver) {
    executa("insert into orbek_rh.funcionario (codigo_funcionario, nome) values (124901, 'JOÃO MOTORISTA')");
    const struct {
        const char* funcionario;
        const char* digitado;
        const char* texto;  // empty: no driver sentence
    } casos[] = {
        {"124901", "null", "Motorista: JOAO MOTORISTA. "},
        {"124901", "'PEDRO'", "Motorista: JOAO MOTORISTA. "},
        {"null", "'PEDRO TERCEIRO'", "Motorista: PEDRO TERCEIRO. "},
        {"124999", "'PEDRO TERCEIRO'", "Motorista: PEDRO TERCEIRO. "},
        {"null", "'  '", ""},
        {"null", "null", ""},
    };
    for (const auto& c : casos) {
        executa(std::string("update orbek_ven.romaneio set codigo_motorista = ") + c.funcionario +
                ", nome_motorista = " + c.digitado + " where sequencial_romaneio = 124001");
        confereFrase(observacaoLote({124001}), c.texto, "Motorista");
    }
}

// The customer's SUFRAMA registration is stated when the order category asks for it and the
// registration is still valid on the emission date (18/12/2026).
TEST_F(NFeTXTTest, TheObservationsStateAValidSuframaRegistrationWhenTheCategoryAsks) {
    const struct {
        int valida;
        const char* suframa;
        const char* validade;
        const char* texto;  // empty: no SUFRAMA sentence
    } casos[] = {
        {1, "'200123456'", "timestamp '2026-12-31'", "Cadastro SUFRAMA nro: 200123456 Validade: 31/12/2026. "},
        {1, "'200123456'", "timestamp '2026-12-18 10:00'", "Cadastro SUFRAMA nro: 200123456 Validade: 18/12/2026. "},
        {1, "'200123456'", "timestamp '2026-12-17'", ""},
        {1, "'200123456'", "null", ""},
        {1, "null", "timestamp '2026-12-31'", ""},
        {0, "'200123456'", "timestamp '2026-12-31'", ""},
    };
    for (const auto& c : casos) {
        executa("update orbek_ven.categoria_pedido set valida_suframa = " + std::to_string(c.valida) +
                " where sequencial_categoria_pedido = 124001");
        executa(std::string("update orbek_fin.cliente set suframa = ") + c.suframa + ", data_validade_suframa = " +
                c.validade + " where codigo_cliente = 124001");
        confereFrase(observacaoLote({124001}), c.texto, "SUFRAMA");
    }
}

// An item sold below the highest positive price of its product in the configured price list
// carries the "Pauta Fiscal" text; at or above it, or without a price, a blank. Both items of
// note 7001 are sold at 12.00; the first product's list holds 10.00, 15.00 and a negative price.
TEST_F(NFeTXTTest, AnItemSoldBelowThePriceListCarriesThePautaFiscalText) {
    executa("update orbek.config_orbek set tabela_pauta = 'PAUTA124T'");
    executa("insert into orbek_ven.item_preco (id_item_preco, codigo_tabela, sequencial_produto, preco) values"
            " (124901, 'PAUTA124T', 124001, 10.00), (124902, 'PAUTA124T', 124001, 15.00),"
            " (124903, 'PAUTA124T', 124001, -20.00), (124904, 'OUTRA124T', 124002, 99.00)");
    const struct {
        const char* preco;  // the second product's price in the list (null: none)
        const char* texto;
    } casos[] = {
        {"null", " "},
        {"12.00", " "},
        {"11.99", " "},
        {"12.01", "Pauta Fiscal: Prod.: 124002 Valor Pauta: 12,01."},
    };
    for (const auto& c : casos) {
        executa("delete from orbek_ven.item_preco where id_item_preco = 124905");
        executa(std::string("insert into orbek_ven.item_preco (id_item_preco, codigo_tabela, sequencial_produto, preco)"
                            " select 124905, 'PAUTA124T', 124002, ") + c.preco + " where " + c.preco + " is not null");
        const std::string texto = lote(gera({124001}));
        ASSERT_EQ(conferirLoteNFeTXT(texto), std::nullopt) << c.preco;
        const auto h = registrosNFeTXT(texto, "H");
        ASSERT_EQ(h.size(), 2u);
        EXPECT_EQ(h[0], (std::vector<std::string>{"H", "1", "Pauta Fiscal: Prod.: 124001 Valor Pauta: 15,00."}));
        EXPECT_EQ(h[1], (std::vector<std::string>{"H", "2", c.texto})) << c.preco;
    }
}

// A customer abroad (note 7003) reads the product's export description; a customer at home
// (note 7001, whose second item is the same product) and an empty export description read the
// billing description.
TEST_F(NFeTXTTest, ACustomerAbroadReadsTheExportDescription) {
    const struct {
        const char* exportacao;
        const char* exterior;  // xProd of note 7003's item
    } casos[] = {
        {"'FROZEN BEEF PICANHA'", "FROZEN BEEF PICANHA (150)"},
        {"'  '", "PICANHA BOVINA CONGELADA (150)"},
        {"null", "PICANHA BOVINA CONGELADA (150)"},
    };
    for (const auto& c : casos) {
        executa(std::string("update orbek_ven.produto set descricao_exportacao = ") + c.exportacao +
                " where sequencial_produto = 124002");
        const std::string texto = lote(gera({124001, 124003}));
        ASSERT_EQ(conferirLoteNFeTXT(texto), std::nullopt) << c.exterior;
        const auto itens = registrosNFeTXT(texto, "I");
        ASSERT_EQ(itens.size(), 3u);
        EXPECT_EQ(itens[1].at(3), "PICANHA BOVINA CONGELADA (100)");
        EXPECT_EQ(itens[2].at(3), c.exterior);
    }
}

TEST_F(NFeTXTTest, TheObservationsCarryThePublicBodysDiscountedIcmsAndTheTaxLinesOnlyWhenTheCategoryAsks) {
    const std::string antes = registrosNFeTXT(lote(gera({124001})), "Z").at(0).at(2);
    EXPECT_EQ(antes.find("VALOR DO ICMS DESCONTADO"), std::string::npos) << antes;
    EXPECT_NE(antes.find("Nat. Op.: 5101 Base Calc. Prod.: 1.200,00 Valor ICMS Prod.: 144,00 Aliq.: 12,00 ; "), std::string::npos) << antes;
    executa("update orbek_ven.categoria_pedido set venda_orgao_publico = 1, calcula_icms_sobre_frete = 1"
            " where sequencial_categoria_pedido = 124001");
    const std::string depois = registrosNFeTXT(lote(gera({124001})), "Z").at(0).at(2);
    EXPECT_NE(depois.find("VALOR DO ICMS DESCONTADO R$ 144,00 "), std::string::npos) << depois;
    EXPECT_EQ(depois.find("Nat. Op.:"), std::string::npos) << depois;
}

TEST_F(NFeTXTTest, TheProducerNotesAreNamedAsARange) {
    const struct {
        std::vector<int> numeros;
        const char* texto;
    } casos[] = {
        {{101}, "NFP n. 101 de 17/12/2026; "},
        {{101, 102}, "NFP n. 101 e 102 de 17/12/2026; "},
        {{101, 102, 103, 104, 105}, "NFP n. 101 a 105 de 17/12/2026; "},
    };
    for (const auto& c : casos) {
        executa("delete from orbek_pec.nota_fiscal_produtor where id_ordem_compra_gado = 124010");
        int id = 124101;
        for (int n : c.numeros)
            executa("insert into orbek_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, id_entidade,"
                    " id_propriedade_rural, numero_nota_fiscal_produtor, data_emissao, valor_total) values (" +
                    std::to_string(id++) + ", 124010, 124010, 124010, " + std::to_string(n) +
                    ", timestamp '2026-12-" + std::to_string(n == 101 ? 17 : 16) + "', 100)");
        const ResultadoGeracaoNFe r = gera({124101}, "FE");
        const std::string texto = lote(r);
        ASSERT_EQ(conferirLoteNFeTXT(texto), std::nullopt) << c.texto;
        EXPECT_NE(registrosNFeTXT(texto, "Z").at(0).at(2).find(c.texto), std::string::npos)
            << c.texto << " in " << registrosNFeTXT(texto, "Z").at(0).at(2);
        EXPECT_EQ(valor("select count(*) from orbek_mat.arquivo_texto_nfe_entrada where sequencial_nota_entrada = 124101"), "1");
        // The rancher's tax id as a person, the property's producer registration.
        EXPECT_EQ(registrosNFeTXT(texto, "E03").at(0), (std::vector<std::string>{"E03", "12345678909"}));
        EXPECT_EQ(registrosNFeTXT(texto, "E").at(0).at(2), "139998881");
    }
}

// The producer sentence says "ENTRADA PARCIAL" only when the note's settlement has one lot and
// that lot is settled in part.
TEST_F(NFeTXTTest, TheProducerNotesOfASettlementOfOnePartLotSayPartialEntry) {
    const struct {
        std::vector<int> integrais;  // per lot of the settlement: 1 whole, 0 in part
        const char* texto;  // after "NFP n. 101 e 102 de " and the date
    } casos[] = {
        {{0}, " ENTRADA PARCIAL; "},
        {{1}, "; "},
        {{0, 0}, "; "},
        {{}, "; "},
    };
    for (const auto& c : casos) {
        executa("delete from orbek_pec.acerto_lote where id_acerto = 124991");
        executa("delete from orbek_pec.acerto where id_acerto = 124991");
        executa("delete from orbek_pec.lote_abate where id_lote_abate in (124991, 124992)");
        executa("insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado, sequencial_nota_entrada)"
                " values (124991, 124010, 124101)");
        int idLote = 124991;
        for (int integral : c.integrais) {
            const std::string l = std::to_string(idLote++);
            executa("insert into orbek_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, codigo_empresa, integral)"
                    " values (" + l + ", 124010, 124, " + std::to_string(integral) + ")");
            executa("insert into orbek_pec.acerto_lote (id_acerto, id_lote_abate) values (124991, " + l + ")");
        }
        const std::string infCpl = observacaoLote({124101}, "FE");
        const std::string frase = "NFP n. 101 e 102 de ";
        const auto p = infCpl.find(frase);
        ASSERT_NE(p, std::string::npos) << infCpl;
        EXPECT_EQ(infCpl.substr(p + frase.size() + 10, std::string(c.texto).size()), c.texto) << infCpl;
    }
}

TEST_F(NFeTXTTest, TheObservationTextIsCutTo4344Characters) {
    const std::string longo = RepeteTexto("ação ", 1000);  // 5,000 characters, accented
    const std::string cortado = CortaObservacaoNFe(longo);
    EXPECT_EQ(utf8::comprimento(cortado), 4344u);
    EXPECT_EQ(longo.rfind(cortado, 0), 0u);
    EXPECT_EQ(CortaObservacaoNFe("curta"), "curta");
    // Through a run: the note's tax lines give more than 4344 characters of observations.
    for (int i = 0; i < 80; ++i)
        executa("insert into orbek_fis.tributacao_saida (sequencial_tributacao_saida, sequencial_nota_saida, codigo_tipo_imposto,"
                " base_calculo, aliquota, valor_imposto, codigo_tipo_tributacao, imposto_debitado, codigo_natureza_operacao) values (" +
                std::to_string(124100 + i) + ", 124002, 3, " + std::to_string(1000 + i) + ", 1.65, 16.5, 1, 0, 5101)");
    const std::string texto = lote(gera({124002}));
    ASSERT_EQ(conferirLoteNFeTXT(texto), std::nullopt);
    const std::string z = registrosNFeTXT(texto, "Z").at(0).at(2);
    const std::string fimInfCpl = "Nro lacre: L124001. ";
    const std::size_t p = z.find(fimInfCpl);
    ASSERT_NE(p, std::string::npos) << z.substr(0, 200);
    const std::string observacao = z.substr(p + fimInfCpl.size());
    EXPECT_EQ(observacao.rfind("Nat. Op.: 5101 Base Calc. Prod.: ", 0), 0u) << observacao.substr(0, 80);
    EXPECT_EQ(utf8::comprimento(observacao), 4344u);
}

TEST_F(NFeTXTTest, AFailingItemQueryLeavesNoStoredRowAndNoFile) {
    executa("delete from orbek_mat.arquivo_texto_nfe where sequencial_nota_saida in (124001, 124002, 124003)");
    // The second note's item cannot be read (its nature code does not fit the CFOP column).
    executa("update orbek_ven.item_saida_produto set codigo_natureza_operacao = 1e30 where id_item_saida_produto = 124003");
    try {
        gera(kNotasFaturamentoTXT);
        FAIL() << "the run should fail";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()).rfind(std::string(kErroItensNFe) + "\r", 0), 0u) << e.what();
    }
    EXPECT_TRUE(arquivosDaPasta().empty());
    EXPECT_EQ(valor("select count(*) from orbek_mat.arquivo_texto_nfe where sequencial_nota_saida in (124001, 124002, 124003)"), "0");
    // A folder that cannot be written: the message names file and folder, nothing is stored.
    executa("update orbek_ven.item_saida_produto set codigo_natureza_operacao = 5101 where id_item_saida_produto = 124003");
    executa("update orbek_ven.parametros set pasta_destino_nfe = '" + (pasta_ / "nao-existe").string() + "' where codigo_empresa = 124");
    try {
        gera(kNotasFaturamentoTXT);
        FAIL() << "the run should fail";
    } catch (const std::exception& e) {
        const std::string m = e.what();
        EXPECT_EQ(m.rfind(kErroSalvarArquivoNFe, 0), 0u) << m;
        EXPECT_NE(m.find("Verifique se o caminho " + (pasta_ / "nao-existe").string() + " está acessível."), std::string::npos) << m;
    }
    EXPECT_EQ(valor("select count(*) from orbek_mat.arquivo_texto_nfe where sequencial_nota_saida in (124001, 124002, 124003)"), "0");
    EXPECT_TRUE(arquivosDaPasta().empty());
}

TEST_F(NFeTXTTest, KindsNumbersAndSettingsOutsideTheRunRefuseBeforeAnythingIsWritten) {
    EXPECT_EQ(mensagemDaRecusa([&] { gera({124001}, "X"); }), "Tipo de nota inválido para a geração da NF-e: X");
    EXPECT_EQ(mensagemDaRecusa([&] { gera(std::vector<double>(201, 124001.0)); }),
              "A geração da NF-e aceita no máximo 200 notas por vez.");
    executa("update orbek_ven.parametros set pasta_destino_nfe = null where codigo_empresa = 124");
    EXPECT_EQ(mensagemDaRecusa([&] { gera({124001}); }),
              "A pasta de destino do arquivo NF-e não está configurada nos parâmetros da empresa.");
    EXPECT_EQ(valor("select count(*) from orbek_mat.arquivo_texto_nfe where sequencial_nota_saida = 124001"), "0");
}

TEST_F(NFeTXTTest, TheOwnWebEmitterWritesNoTextAndKeepsTheNotesForTheConference) {
    executa("update orbek_ven.parametros set tipo_emissor = 1 where codigo_empresa = 124");
    executa("update orbek_mat.nota_saida set id_nota_fiscal = sequencial_nota_saida + 5000000 where sequencial_nota_saida in (124001, 124002)");
    const ResultadoGeracaoNFe r = gera(kNotasFaturamentoTXT);
    EXPECT_TRUE(r.arquivo.empty());
    EXPECT_TRUE(r.naoGeradas.empty());
    EXPECT_TRUE(arquivosDaPasta().empty());
    EXPECT_EQ(valor("select count(*) from orbek_mat.arquivo_texto_nfe where sequencial_nota_saida in (124001, 124002, 124003)"), "0");
    EXPECT_EQ(valor("select string_agg(trunc(numero)::varchar, ',' order by numero) from orbek.clausula_in where chave = 2"),
              "5124001,5124002");
    EXPECT_EQ(valor("select count(*) from orbek.clausula_in where chave = 1"), "3");
}

TEST_F(NFeTXTTest, AStandAloneComplementRefersToTheNoteItComplements) {
    const ResultadoGeracaoNFe r = gera({124201, 124202}, "A");
    ASSERT_EQ(r.notasEscritas, 2);
    EXPECT_EQ(r.arquivo.rfind("NFe_7201-7202_", 0), 0u) << r.arquivo;
    EXPECT_EQ(r.arquivo.find("Romaneio"), std::string::npos);
    const std::string texto = lote(r);
    ASSERT_EQ(conferirLoteNFeTXT(texto), std::nullopt);
    const auto b = registrosNFeTXT(texto, "B");
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0][16], "1");  // finNFe: a sale
    EXPECT_EQ(b[1][16], "2");  // a complement
    const auto b13 = registrosNFeTXT(texto, "B13");
    ASSERT_EQ(b13.size(), 1u);
    EXPECT_EQ(b13[0][1], valor("select orbek_mat.chave_acesso_nfe(124201, 'S')"));
    const auto z = registrosNFeTXT(texto, "Z");
    EXPECT_EQ(z[0][2], "Venda de couro. Retirado pelo cliente. ");
    EXPECT_NE(z[1][2].find("Nota fiscal Nro. 7201 emitida em: 18/12/2026"), std::string::npos) << z[1][2];
    // The discount lines, the items' codes, units and quantities; Y without titles, no G or X33.
    EXPECT_EQ(registrosNFeTXT(texto, "W02")[0][8], "50.00");
    const auto itens = registrosNFeTXT(texto, "I");
    ASSERT_EQ(itens.size(), 3u);
    EXPECT_EQ(itens[0][1], "COURO");
    EXPECT_EQ(itens[1][1], "CFOP5101");
    EXPECT_EQ(itens[1][8], "KG");
    EXPECT_EQ(itens[1][9], "200.0000");
    EXPECT_EQ(itens[0][3], "COURO BOVINO SALGADO (10)");
    EXPECT_EQ(registrosNFeTXT(texto, "Y").size(), 2u);
    EXPECT_TRUE(registrosNFeTXT(texto, "G").empty());
    EXPECT_TRUE(registrosNFeTXT(texto, "X33").empty());
    EXPECT_EQ(valor("select count(*) from orbek_mat.arquivo_texto_nfe where sequencial_nota_saida in (124201, 124202)"), "2");
}

TEST_F(NFeTXTTest, AReturnToTheSupplierIsAddressedToItAndRefersToTheNotesItGivesBack) {
    const ResultadoGeracaoNFe r = gera({124301}, "DE");
    ASSERT_EQ(r.notasEscritas, 1);
    EXPECT_EQ(r.arquivo.rfind("NFe_7301-7301_", 0), 0u) << r.arquivo;
    const std::string texto = lote(r);
    ASSERT_EQ(conferirLoteNFeTXT(texto), std::nullopt);
    const auto b = registrosNFeTXT(texto, "B");
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0][10], "1");  // an outgoing note
    // The supplier's note with a key by its key, its paper note by issuer, series and number.
    const auto b13 = registrosNFeTXT(texto, "B13");
    ASSERT_EQ(b13.size(), 1u);
    EXPECT_EQ(b13[0][1], valor("select chave_acesso_nfe from orbek_mat.nota_entrada where sequencial_nota_entrada = 124120"));
    const auto b14 = registrosNFeTXT(texto, "B14");
    ASSERT_EQ(b14.size(), 1u);
    EXPECT_EQ(b14[0], (std::vector<std::string>{"B14", "51", "2611", "44555666000103", "01", "2", "880"}));
    // The recipient is the supplier, a legal entity with its own address.
    EXPECT_EQ(registrosNFeTXT(texto, "E").at(0).at(1), "EMBALAGENS DO CERRADO LTDA");
    EXPECT_EQ(registrosNFeTXT(texto, "E02").at(0).at(1), "44555666000103");
    const auto e05 = registrosNFeTXT(texto, "E05");
    ASSERT_EQ(e05.size(), 1u);
    EXPECT_EQ(e05[0][1], "RUA DAS CAIXAS");
    EXPECT_EQ(e05[0][5], "5103403");
    EXPECT_EQ(e05[0][7], "MT");
    // Body and additional observations; the item as a service item.
    EXPECT_EQ(registrosNFeTXT(texto, "Z").at(0).at(2), "Devolucao de embalagens avariadas. Ref. NF 55020.");
    const auto itens = registrosNFeTXT(texto, "I");
    ASSERT_EQ(itens.size(), 1u);
    EXPECT_EQ(itens[0][1], "CX-40");
    EXPECT_EQ(itens[0][7], "5202");
    EXPECT_TRUE(registrosNFeTXT(texto, "Y02").empty());
    EXPECT_TRUE(r.mensagem.find("fora da tabela") == std::string::npos) << r.mensagem;
    EXPECT_EQ(valor("select count(*) from orbek_mat.arquivo_texto_nfe where sequencial_nota_saida = 124301"), "1");
}

// Entry notes the plant issues: for a supplier ("ES") and for a cooperative member ("EC", the
// property's CNPJ first), each stored under its entry note.
TEST_F(NFeTXTTest, EntryNotesThePlantIssuesAreIncomingAndAddressedToTheEntity) {
    const ResultadoGeracaoNFe r = gera({124401}, "ES");
    ASSERT_EQ(r.notasEscritas, 1) << r.mensagem;
    EXPECT_EQ(r.arquivo.rfind("NFe_8401-8401_", 0), 0u) << r.arquivo;
    const std::string texto = lote(r);
    ASSERT_EQ(conferirLoteNFeTXT(texto), std::nullopt);
    const auto b = registrosNFeTXT(texto, "B");
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0][3].rfind("1102", 0), 0u) << b[0][3];  // the entry nature
    EXPECT_EQ(b[0][10], "0");                            // an incoming note
    EXPECT_EQ(b[0][16], "1");
    EXPECT_EQ(registrosNFeTXT(texto, "A").at(0).at(2), "NFe" + valor("select orbek_mat.chave_acesso_nfe(124401, 'E')"));
    EXPECT_EQ(registrosNFeTXT(texto, "E").at(0).at(1), "EMBALAGENS DO CERRADO LTDA");
    EXPECT_EQ(registrosNFeTXT(texto, "E02").at(0).at(1), "44555666000103");
    // Volumes from the entry items' quantities; the entry's observations after the additional ones.
    const auto x26 = registrosNFeTXT(texto, "X26");
    ASSERT_EQ(x26.size(), 1u);
    EXPECT_EQ(x26[0][1], "15");
    EXPECT_EQ(x26[0][2], "FARDO");
    const auto z = registrosNFeTXT(texto, "Z");
    EXPECT_EQ(z.at(0).at(1), "Entrada por nota do emitente");
    EXPECT_EQ(z.at(0).at(2), "Material de embalagem. Entrada por nota do emitente");
    // The items' codes, units, quantities (kilograms by weight) and values, and their tax groups.
    const auto itens = registrosNFeTXT(texto, "I");
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_EQ(itens[0][1], "FILME");
    EXPECT_EQ(itens[0][8], "RL");
    EXPECT_EQ(itens[0][9], "10.0000");
    EXPECT_EQ(itens[1][1], "CFOP1102");
    EXPECT_EQ(itens[1][8], "KG");
    EXPECT_EQ(itens[1][9], "5.0000");
    EXPECT_EQ(itens[1][11], "125.00");
    EXPECT_EQ(registrosNFeTXT(texto, "N10").size(), 1u);
    EXPECT_EQ(registrosNFeTXT(texto, "N06").size(), 1u);
    EXPECT_EQ(registrosNFeTXT(texto, "Q05").size(), 1u);
    EXPECT_EQ(valor("select count(*) from orbek_mat.arquivo_texto_nfe_entrada where sequencial_nota_entrada = 124401"), "1");

    const ResultadoGeracaoNFe c = gera({124501}, "EC");
    ASSERT_EQ(c.notasEscritas, 1) << c.mensagem;
    const std::string textoC = lote(c);
    ASSERT_EQ(conferirLoteNFeTXT(textoC), std::nullopt);
    EXPECT_EQ(registrosNFeTXT(textoC, "E").at(0).at(1), "JOAO PECUARISTA DA SILVA");
    EXPECT_EQ(registrosNFeTXT(textoC, "E02").at(0).at(1), "66777888000191");
    EXPECT_TRUE(registrosNFeTXT(textoC, "E03").empty());
    EXPECT_EQ(registrosNFeTXT(textoC, "I").at(0).at(9), "600.0000");
    EXPECT_EQ(valor("select count(*) from orbek_mat.arquivo_texto_nfe_entrada where sequencial_nota_entrada = 124501"), "1");
    // Without the property's CNPJ the member's own tax id, as an individual.
    executa("update orbek_pec.propriedade_rural set cnpj_propriedade = null where id_propriedade_rural = 124011");
    const std::string semCnpj = lote(gera({124501}, "EC"));
    ASSERT_EQ(conferirLoteNFeTXT(semCnpj), std::nullopt);
    EXPECT_EQ(registrosNFeTXT(semCnpj, "E03").at(0).at(1), "12345678909");
}

TEST_F(NFeTXTTest, ACustomersReturnIsAddressedToTheCustomerAndRefersToTheNotesItGivesBack) {
    const ResultadoGeracaoNFe r = gera({124601}, "DS");
    ASSERT_EQ(r.notasEscritas, 1) << r.mensagem;
    EXPECT_EQ(r.arquivo.rfind("NFe_8601-8601_", 0), 0u) << r.arquivo;
    const std::string texto = lote(r);
    ASSERT_EQ(conferirLoteNFeTXT(texto), std::nullopt);
    EXPECT_EQ(registrosNFeTXT(texto, "B").at(0).at(10), "0");
    EXPECT_EQ(registrosNFeTXT(texto, "E").at(0).at(1), "CASA DE CARNES SAO JOSE LTDA");
    EXPECT_EQ(registrosNFeTXT(texto, "E02").at(0).at(1), "22333444000172");
    // The invoiced note given back (no key stored): by the customer's tax id, series and number.
    const auto b14 = registrosNFeTXT(texto, "B14");
    ASSERT_EQ(b14.size(), 1u);
    EXPECT_EQ(b14[0], (std::vector<std::string>{"B14", "51", "2612", "22333444000172", "01", "1", "7001"}));
    // The additional observations, then the referenced notes' observations.
    const std::string infCpl = registrosNFeTXT(texto, "Z").at(0).at(2);
    EXPECT_EQ(infCpl.rfind("Devolucao parcial por avaria", 0), 0u) << infCpl;
    EXPECT_NE(infCpl.find("Nota fiscal Nro. 7001 emitida em: 18/12/2026"), std::string::npos) << infCpl;
    const auto itens = registrosNFeTXT(texto, "I");
    ASSERT_EQ(itens.size(), 1u);
    EXPECT_EQ(itens[0][1], "CARNE-CX");
    EXPECT_EQ(itens[0][7], "1202");
    EXPECT_EQ(itens[0][11], "240.00");
    EXPECT_EQ(registrosNFeTXT(texto, "X26").at(0).at(1), "12");
    EXPECT_EQ(valor("select count(*) from orbek_mat.arquivo_texto_nfe_entrada where sequencial_nota_entrada = 124601"), "1");
}

// The observations of the ICMS-group rules: those whose group is one of the note's products',
// whose category is the note's and whose region is that of the recipient's state, each once; a
// customer return ("DS") states those of the outgoing notes it gives back.
TEST_F(NFeTXTTest, TheObservationsStateTheIcmsGroupRulesOfTheNotesProductsCategoryAndRegion) {
    executa("insert into orbek_ven.grupo_icms (sequencial_grupo_icms, codigo_grupo_icms, descricao) values"
            " (124901, 'CARNES', 'CARNES'), (124902, 'MIUDOS', 'MIUDOS'), (124903, 'OUTROS', 'OUTROS')");
    executa("insert into orbek_ven.item_grupo_icms (id_item_grupo_icms, codigo_natureza_operacao, destino, sequencial_grupo_icms,"
            " sequencial_categoria_pedido, observacao_nfe) values"
            " (124901, 5101, 'CO', 124901, 124001, 'ICMS DIFERIDO CONF. RICMS'),"
            " (124902, 6101, 'SE', 124901, 124001, 'REGIAO SUDESTE'),"
            " (124903, 5101, 'CO', 124901, 124002, 'OUTRA CATEGORIA'),"
            " (124904, 5101, 'CO', 124903, 124001, 'OUTRO GRUPO'),"
            " (124905, 5101, 'CO', 124902, 124001, ' ICMS DIFERIDO CONF. RICMS '),"
            " (124906, 5102, 'CO', 124902, 124001, 'ISENTO MIUDOS'),"
            " (124907, 5101, 'SE', 124902, 124001, '  ')");
    executa("update orbek_ven.produto set sequencial_grupo_icms = 124901 where sequencial_produto = 124001");
    executa("update orbek_ven.produto set sequencial_grupo_icms = 124902 where sequencial_produto = 124002");
    // The stand-alone note's and the supplier return's service items name a product.
    executa("update orbek_mat.item_nota_servico set sequencial_produto = 124001 where sequencial_item_nota_servico in (124201, 124301)");
    executa("update orbek_mat.nota_saida set sequencial_categoria_pedido = 124001 where sequencial_nota_saida = 124301");
    const char* const kDiferido = "ICMS DIFERIDO CONF. RICMS";
    const struct {
        const char* tpnf;
        double nota;
        const char* ajuste;  // a statement run before the note is written ("" none)
        std::vector<std::string> presentes;
        std::vector<std::string> ausentes;
    } casos[] = {
        // Both products: the group rules of the region; the same text of two groups once.
        {"F", 124001, "", {kDiferido, "ISENTO MIUDOS"}, {"REGIAO SUDESTE", "OUTRA CATEGORIA", "OUTRO GRUPO"}},
        // One product only: its group alone.
        {"F", 124002, "", {kDiferido}, {"ISENTO MIUDOS", "REGIAO SUDESTE"}},
        {"A", 124201, "", {kDiferido}, {"ISENTO MIUDOS", "OUTRA CATEGORIA"}},
        // A complement of another category: that category's rule.
        {"A", 124202, "update orbek_mat.item_nota_servico set sequencial_produto = 124001 where sequencial_item_nota_servico = 124203",
         {"OUTRA CATEGORIA"}, {"ICMS DIFERIDO"}},
        // The supplier's state gives the region of a return to the supplier.
        {"DE", 124301, "", {kDiferido}, {"REGIAO SUDESTE"}},
        {"DE", 124301, "update orbek_mat.fornecedor set uf = 'SP' where codigo_fornecedor = 124020", {"REGIAO SUDESTE"}, {"ICMS DIFERIDO"}},
        // The customer's state moves the note to another region.
        {"F", 124001, "update orbek_fin.cliente set uf = 'SP' where codigo_cliente = 124001", {"REGIAO SUDESTE"},
         {"ICMS DIFERIDO", "ISENTO MIUDOS"}},
        {"DS", 124601, "update orbek_fin.cliente set uf = 'MT' where codigo_cliente = 124001", {kDiferido, "ISENTO MIUDOS"},
         {"REGIAO SUDESTE", "OUTRO GRUPO"}},
        // A product without a group states nothing.
        {"F", 124002, "update orbek_ven.produto set sequencial_grupo_icms = null where sequencial_produto = 124001", {},
         {"ICMS DIFERIDO", "ISENTO MIUDOS"}},
        // The category of the outgoing note given back, not the return's.
        {"DS", 124601,
         "update orbek_ven.produto set sequencial_grupo_icms = 124901 where sequencial_produto = 124001;"
         " update orbek_mat.nota_saida set sequencial_categoria_pedido = 124002 where sequencial_nota_saida = 124001",
         {"OUTRA CATEGORIA"}, {"ICMS DIFERIDO", "ISENTO MIUDOS"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tpnf) + " " + std::to_string(static_cast<long long>(c.nota)) + " " + c.ajuste);
        for (std::string resto = c.ajuste; !resto.empty();) {
            const auto fim = resto.find(';');
            executa(resto.substr(0, fim));
            resto = fim == std::string::npos ? std::string() : resto.substr(fim + 1);
        }
        const std::string obs = observacaoLote({c.nota}, c.tpnf);
        for (const auto& t : c.presentes) {
            const auto em = obs.find(t);
            EXPECT_NE(em, std::string::npos) << t << " in " << obs;
            if (em != std::string::npos) {
                EXPECT_EQ(obs.find(t, em + 1), std::string::npos) << t << " twice in " << obs;
            }
        }
        for (const auto& t : c.ausentes) EXPECT_EQ(obs.find(t), std::string::npos) << t << " in " << obs;
    }
}

// A rancher's entry note states the observation of the rule of its devolution nature (inside or
// outside the company's state) in the ICMS group of the company's cattle notes.
TEST_F(NFeTXTTest, ARanchersEntryNoteStatesTheRuleOfItsDevolutionNature) {
    executa("insert into orbek_ven.grupo_icms (sequencial_grupo_icms, codigo_grupo_icms, descricao) values"
            " (124911, 'GADO', 'GADO'), (124912, 'OUTRO', 'OUTRO')");
    executa("insert into orbek_ven.item_grupo_icms (id_item_grupo_icms, codigo_natureza_operacao, destino, sequencial_grupo_icms,"
            " sequencial_categoria_pedido, observacao_nfe) values"
            " (124911, 5201, 'CO', 124911, null, 'DEVOLUCAO DENTRO DO ESTADO'),"
            " (124912, 5201, 'SE', 124911, 124001, 'DEVOLUCAO DENTRO DO ESTADO'),"
            " (124913, 6201, 'CO', 124911, null, 'DEVOLUCAO FORA DO ESTADO'),"
            " (124914, 5201, 'CO', 124912, null, 'OUTRO GRUPO')");
    executa("insert into orbek_pec.parametros (codigo_empresa, sequencial_grupo_icms, natureza_dev_dentro_estado, natureza_dev_fora_estado)"
            " values (124, 124911, 5201, 6201) on conflict (codigo_empresa) do update set sequencial_grupo_icms = 124911,"
            " natureza_dev_dentro_estado = 5201, natureza_dev_fora_estado = 6201");
    executa("update orbek_pec.parametros set natureza_dentro_estado = 5101, natureza_fora_estado = 6101 where codigo_empresa = 124");
    const struct {
        const char* ajuste;
        const char* natureza;  // of orbek_mat.natureza_devolucao
        const char* presente;  // "" none
        std::vector<std::string> ausentes;
    } casos[] = {
        {"", "5201", "DEVOLUCAO DENTRO DO ESTADO; ", {"FORA DO ESTADO", "OUTRO GRUPO"}},
        // The property's city is in the state, whatever the note's own state says.
        {"update orbek_mat.nota_entrada set uf = 'SP' where sequencial_nota_entrada = 124101", "5201", "DEVOLUCAO DENTRO DO ESTADO; ",
         {"FORA DO ESTADO"}},
        // Without the property's city, the note's state.
        {"update orbek_pec.propriedade_rural set cep = null where id_propriedade_rural = 124010", "6201", "DEVOLUCAO FORA DO ESTADO; ",
         {"DENTRO DO ESTADO", "OUTRO GRUPO"}},
        {"update orbek_pec.parametros set sequencial_grupo_icms = null where codigo_empresa = 124", "6201", "",
         {"DEVOLUCAO", "OUTRO GRUPO"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ajuste);
        if (*c.ajuste) executa(c.ajuste);
        EXPECT_EQ(valor("select orbek_mat.natureza_devolucao(124101)"), c.natureza);
        // The entry note's own nature reads the property's city the same way (its postal code
        // written with or without "-").
        EXPECT_EQ(valor("select pkg_tributacao_entrada.natureza_da_nota(124101)"),
                  std::string(c.natureza) == "5201" ? "5101" : "6101");
        const std::string obs = observacaoLote({124101}, "FE");
        if (*c.presente) {
            const auto em = obs.find(c.presente);
            EXPECT_NE(em, std::string::npos) << obs;
            if (em != std::string::npos) {
                EXPECT_EQ(obs.find(c.presente, em + 1), std::string::npos) << obs;
            }
        }
        for (const auto& t : c.ausentes) EXPECT_EQ(obs.find(t), std::string::npos) << t << " in " << obs;
    }
}

// The referenced notes' observations follow a heading, once, after the note's own text; a note
// without references, or whose references carry no observation, has none.
TEST_F(NFeTXTTest, TheReferencedNotesFollowTheirHeading) {
    const std::string cabecalho = kCabecalhoReferenciasNFe;
    const struct {
        const char* tpnf;
        double nota;
        const char* esperado;  // the observation text ends with it ("" no heading)
    } casos[] = {
        {"A", 124202, "Nota(s) fiscal(is) referenciada(s): Nota fiscal Nro. 7201 emitida em: 18/12/2026"},
        {"A", 124201, ""},
        {"DS", 124601, "Nota(s) fiscal(is) referenciada(s): Nota fiscal Nro. 7001 emitida em: 18/12/2026"},
        {"DE", 124301, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tpnf) + " " + std::to_string(static_cast<long long>(c.nota)));
        const std::string obs = observacaoLote({c.nota}, c.tpnf);
        if (!*c.esperado) {
            EXPECT_EQ(obs.find(cabecalho), std::string::npos) << obs;
            continue;
        }
        const std::string fim = c.esperado;
        ASSERT_GE(obs.size(), fim.size()) << obs;
        EXPECT_EQ(obs.substr(obs.size() - fim.size()), fim) << obs;
        EXPECT_EQ(obs.find(cabecalho), obs.rfind(cabecalho)) << obs;
    }
    // A stand-alone note that only complements: its heading starts the text.
    EXPECT_EQ(observacaoLote({124202}, "A").rfind(cabecalho, 0), 0u);
}

// The rural property a note names addresses its recipient: an invoiced note of a company of the
// agricultural branch to its farm, a stand-alone note to the cattle property; the name and tax id
// stay the customer's.
TEST_F(NFeTXTTest, ANoteNamingARuralPropertyIsAddressedToIt) {
    executa("insert into orbek_fis.pais (id_pais, codigo_pais, nome) values (124951, 1058, 'Brasil')");
    executa("insert into orbek_agr.propriedade_rural (id_propriedade_rural, descricao, inscricao_estadual, endereco, cep, codigo_cidade,"
            " uf, id_pais, telefone) values"
            " (124951, 'FAZENDA SOJA', '13.555.666-7', 'RODOVIA MT-251 KM 5', '78098-124', null, 'MT', 124951, '(65) 3000-1234'),"
            " (124952, 'SITIO SEM CEP', null, 'ESTRADA VICINAL', null, 124002, 'MT', null, null)");
    using Linha = std::vector<std::string>;
    const Linha cliente{"E05", "RUA DO GADO", "55", " ", "CENTRO", "5108402", "Varzea Grande", "MT", "78125124", "1058", "BRASIL",
                        "6533445566"};
    const struct {
        const char* tpnf;
        double nota;
        const char* ramo;
        const char* propriedade;
        const char* ie;
        Linha e05;
    } casos[] = {
        {"F", 124001, "AGRI", "124951", "135556667",
         {"E05", "RODOVIA MT-251 KM 5", "SN", " ", "Sem bairro", "5103403", "Cuiaba", "MT", "78098124", "1058", "BRASIL", "6530001234"}},
        // The city by its code, Brazil for a farm without a country, the customer's telephone; a
        // farm without a registration is a legal entity's "ISENTO".
        {"F", 124001, "AGRI", "124952", "ISENTO",
         {"E05", "ESTRADA VICINAL", "SN", " ", "Sem bairro", "5108402", "Varzea Grande", "MT", " ", "1058", "BRASIL", "6533445566"}},
        // Another branch, no property, or a cattle property's key: the customer's address.
        {"F", 124001, "FRIG", "124951", "131234567", cliente},
        {"F", 124001, "AGRI", "null", "131234567", cliente},
        {"F", 124001, "AGRI", "124010", "131234567", cliente},
        // A stand-alone note: the cattle property's producer registration and place, in Brazil.
        {"A", 124201, "FRIG", "124010", "139998881",
         {"E05", "ESTRADA DA FAZENDA KM 12", "SN", " ", "Sem bairro", "5108402", "Varzea Grande", "MT", "78125124", "1058", "BRASIL",
          "6533445566"}},
        {"A", 124201, "AGRI", "124951", "131234567", cliente},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tpnf) + " " + c.ramo + " " + c.propriedade);
        executa(std::string("update orbek_fis.empresa set ramo_atividade = '") + c.ramo + "' where codigo_empresa = 124");
        executa(std::string("update orbek_mat.nota_saida set id_propriedade_rural = ") + c.propriedade +
                " where sequencial_nota_saida = " + std::to_string(static_cast<long long>(c.nota)));
        const ResultadoGeracaoNFe r = gera({c.nota}, c.tpnf);
        ASSERT_EQ(r.notasEscritas, 1) << r.mensagem;
        const std::string texto = lote(r);
        ASSERT_EQ(conferirLoteNFeTXT(texto), std::nullopt);
        const auto e = registrosNFeTXT(texto, "E");
        ASSERT_EQ(e.size(), 1u);
        EXPECT_EQ(e[0][1], "CASA DE CARNES SAO JOSE LTDA");
        EXPECT_EQ(e[0][2], c.ie);
        EXPECT_EQ(registrosNFeTXT(texto, "E02").at(0).at(1), "22333444000172");
        EXPECT_EQ(registrosNFeTXT(texto, "E05").at(0), c.e05);
    }
}

TEST(NFeTXTNome, TheFileNameLeavesOutWhatAPathWouldRead) {
    EXPECT_EQ(NomeArquivoLoteNFe(150, 152, "ORBEK", "18122026093000", "(Romaneio_7)"),
              "NFe_150-152_ORBEK_18122026093000(Romaneio_7).txt");
    EXPECT_EQ(NomeArquivoLoteNFe(1, 2, "A/B:C\\D*E?F\"G<H>I|J", "18122026093000", "(Romaneio_1/../2)"),
              "NFe_1-2_ABCDEFGHIJ_18122026093000(Romaneio_1..2).txt");
    const std::string n = NomeArquivoLoteNFe(1, 2, "../../etc", "x", "");
    EXPECT_EQ(n.find('/'), std::string::npos);
}

TEST(NFeTXTLeitor, TheReaderRefusesWhatTheEmitterCouldNotRead) {
    // A minimal batch of one note: key and record sizes valid.
    const std::string chave43 = "5126121122233300018155001000007001100124001";
    const std::string chave = chave43 + Modulo11(chave43, 9, false);
    const std::string nota =
        "A|4.00|NFe" + chave + "|\rB|51|000124001|VENDA|1|55|1|7001|2026-12-18|2026-12-18|1|5103403|1|1|" + chave.substr(43) +
        "|2|1|3|X|\rC|EMPRESA|X| | | | |\rC02|11222333000181|\rC05|RUA|1| |BAIRRO|5103403|Cuiaba|MT|78098124|1058|BRASIL| |\r"
        "E|CLIENTE| | |\rE02|22333444000172|\rE05|RUA|1| | |5108402|Varzea Grande|MT| |1058|BRASIL| |\r"
        "W|\rW02|0.00|0.00|0.00|0.00|0.00| | |0.00| |0.00|0.00|0.00|0.00|0.00|\rX|0|\rX03| | | | | |\rX05||\rX18| | | |\r"
        "X26| | | | | | |\rZ| | |\r";
    EXPECT_EQ(conferirLoteNFeTXT(cabecalhoLoteTXT(1) + nota), std::nullopt);
    std::string chaveErrada = nota;
    chaveErrada[chaveErrada.find(chave) + 43] = chave[43] == '9' ? '0' : static_cast<char>(chave[43] + 1);
    const struct {
        std::string lote;
        const char* motivo;
    } ruins[] = {
        {cabecalhoLoteTXT(2) + nota, "o cabeçalho conta 2"},
        {"NOTA FISCAL|99999999999999999999|\r" + nota, "cabeçalho"},
        {"", "CR"},
        {cabecalhoLoteTXT(1) + "\r" + nota, "vazio"},
        {"NOTA FISCAL|1|\r\n" + nota, "LF"},
        {cabecalhoLoteTXT(1) + chaveErrada, "chave de acesso inválida"},
        {cabecalhoLoteTXT(1) + SubstituiTexto(nota, "C02|11222333000181|", "C02|1122233300018|"), "C02"},
        {cabecalhoLoteTXT(1) + SubstituiTexto(nota, "X|0|", "X|0|1|"), "2 campos, esperados 1"},
        {cabecalhoLoteTXT(1) + SubstituiTexto(nota, "W|\r", "WW|\r"), "identificador desconhecido"},
        {cabecalhoLoteTXT(1) + SubstituiTexto(nota, "Z| | |\r", ""), "não termina com o registro Z"},
        {cabecalhoLoteTXT(1) + SubstituiTexto(nota, "2026-12-18|2026-12-18", "18/12/2026|2026-12-18"), "data"},
        {cabecalhoLoteTXT(1) + SubstituiTexto(nota, "W02|0.00|0.00", "W02|0,00|0.00"), "ponto decimal"},
        {cabecalhoLoteTXT(1) + SubstituiTexto(nota, "Z| | |\r", "Z| | |"), "CR"},
        {cabecalhoLoteTXT(1) + SubstituiTexto(nota, "|1|3|X|\r", "|1|3|X|\rW|\r"), "fora de ordem"},
    };
    for (const auto& c : ruins) {
        const auto motivo = conferirLoteNFeTXT(c.lote);
        ASSERT_TRUE(motivo.has_value()) << c.motivo;
        EXPECT_NE(motivo->find(c.motivo), std::string::npos) << *motivo;
    }
}

TEST(NFeTXTLogin, APlainLoginsRunStoresTheTextsUnderItsOwnLogin) {
    db::Database& dba = bancoCompartilhado();
    const std::filesystem::path pasta = std::filesystem::temp_directory_path() / ("orbek-nfe-txt-login-" + std::to_string(::getpid()));
    std::filesystem::create_directories(pasta);
    dba.execute("update orbek_ven.parametros set pasta_destino_nfe = $1, tipo_emissor = 2 where codigo_empresa = 124",
                {db::Value(pasta.string())});
    db::Database login;
    login.connect(connectionString("FINANCEIRO", "financeiro"));
    const ResultadoGeracaoNFe r = ExecutaGeracaoNFe({124001}, "F", -1, 124, login);
    EXPECT_EQ(r.notasEscritas, 1);
    EXPECT_EQ(r.arquivo.rfind("NFe_7001-7001_FINANCEIRO_", 0), 0u) << r.arquivo;
    const db::Result q = dba.execute("select usuario_criacao from orbek_mat.arquivo_texto_nfe where sequencial_nota_saida = 124001");
    ASSERT_EQ(PQntuples(q.get()), 1);
    EXPECT_STREQ(PQgetvalue(q.get(), 0, 0), "FINANCEIRO");
    // The login's IN-list rows are its own: the administrator's session sees none of them.
    const db::Result k = dba.execute("select count(*) from orbek.clausula_in where chave = 1 and numero = 124001");
    EXPECT_STREQ(PQgetvalue(k.get(), 0, 0), "0");
    dba.execute("delete from orbek_mat.arquivo_texto_nfe where sequencial_nota_saida = 124001");
    dba.execute("update orbek_ven.parametros set pasta_destino_nfe = '/tmp' where codigo_empresa = 124");
    std::filesystem::remove_all(pasta);
}
