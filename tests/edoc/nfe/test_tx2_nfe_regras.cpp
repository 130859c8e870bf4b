// The NF-e text as the authority reads it, over the demo's outgoing note 25001 (company 1 in Mato
// Grosso, a taxpaying recipient in São Paulo): totals that are the sums of what the items send,
// the note's total by its formula, the issuer's own time zone, the destination's share for a
// consumer, an import entry, the single-phase CST 53, the field formats and the strict reader's
// rules over whole texts.
#include "edoc/nfe/inutilizacao_edoc.h"
#include "edoc/nfe/nfe_txt.h"
#include "edoc/screens/regras_cancelamento.h"
#include "edoc/nfe/tx2_nfe.h"
#include "frame/rotinas.h"
#include "platform/db/db.h"
#include "tests/support/banco_compartilhado.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using namespace orbek;
using namespace orbek::test;

namespace regrasnfe {

using Linhas = std::vector<std::string>;

// The field lines of the document block (outside items and parts), by name.
std::map<std::string, std::string> camposDocumento(const Linhas& Texto) {
    std::map<std::string, std::string> r;
    int nivel = 0;
    for (const std::string& l : Texto) {
        if (l == "INCLUIR" || l == "SALVAR") continue;
        if (l.rfind("INCLUIR", 0) == 0) ++nivel;
        else if (l.rfind("SALVAR", 0) == 0) --nivel;
        else if (nivel == 0) r.emplace(l.substr(0, l.find('=')), l.substr(l.find('=') + 1));
    }
    return r;
}

// The field lines of each item (outside its parts), in order.
std::vector<Linhas> camposItens(const Linhas& Texto) {
    std::vector<Linhas> r;
    int nivel = 0;
    for (const std::string& l : Texto) {
        if (l == "INCLUIRITEM") {
            r.emplace_back();
            nivel = 1;
        } else if (l == "SALVARITEM") {
            nivel = 0;
        } else if (nivel >= 1 && l.rfind("INCLUIRPARTE=", 0) == 0) {
            ++nivel;
        } else if (nivel >= 2 && l.rfind("SALVARPARTE=", 0) == 0) {
            --nivel;
        } else if (nivel == 1) {
            r.back().push_back(l);
        }
    }
    return r;
}

// The W group of a text, in its order.
Linhas grupoW(const Linhas& Texto) {
    Linhas r;
    for (const std::string& l : Texto) {
        const std::size_t sub = l.find('_');
        const std::size_t igual = l.find('=');
        if (sub != std::string::npos && igual != std::string::npos && sub < igual && l[sub + 1] == 'W') r.push_back(l);
    }
    return r;
}

// A valid key of the issuer's state code, the month, company 1's CNPJ, model 55, series 1, the
// number and the numeric code given.
std::string chave(const std::string& CUF, const std::string& AAMM, int Numero, const std::string& Codigo) {
    const std::string n = std::to_string(Numero);
    const std::string inicio = CUF + AAMM + "11222333000181" + "55" + "001" + std::string(9 - n.size(), '0') + n + "1" + Codigo;
    return inicio + Modulo11(inicio, 9, false);
}

struct RegrasNFeTest : ::testing::Test {
    db::Database& banco = bancoCompartilhado();
    double id = 0;
    std::string ids;
    void SetUp() override {
        if (banco.InTransaction()) banco.Rollback();
        banco.StartTransaction();
        // The database session's own zone must not matter.
        sql("set local timezone = 'Etc/UTC'");
        const db::Result r = banco.execute(
            "select id_nota_fiscal::text from orbek_nfe.nota_fiscal where origem = 'F' and sequencial_nota = 25001");
        ASSERT_EQ(PQntuples(r.get()), 1);
        ids = PQgetvalue(r.get(), 0, 0);
        id = db::toNumber(ids);
        sql("update orbek_nfe.nota_fiscal set data_emissao = timestamp '2026-12-18 21:30:00',"
            " data_saida_entrada = timestamp '2026-12-19 06:15:00' where id_nota_fiscal = " + ids);
    }
    void TearDown() override {
        if (banco.InTransaction()) banco.Rollback();
    }
    void sql(const std::string& comando) { banco.execute(comando); }
    void nota(const std::string& sets) { sql("update orbek_nfe.nota_fiscal set " + sets + " where id_nota_fiscal = " + ids); }
    void item(const std::string& sets) { sql("update orbek_nfe.item_nota set " + sets + " where id_item_nota = 25001"); }
    // Replaces the demo item by N copies of the item given (its columns after the common ones).
    void itens(int N, const std::string& Colunas, const std::string& Valores) {
        sql("delete from orbek_nfe.item_nota_exportacao where id_item_nota = 25001");
        sql("update orbek_nfe.item_nota set numero_drawback = null where id_item_nota = 25001");
        sql("insert into orbek_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_produto, sequencial_produto,"
            " unidade, cfop, " + Colunas + ") select 25001 * 1000 + k, " + ids + ", k + 1, '1001', 9101, 'KG', '6101', " + Valores +
            " from generate_series(1, " + std::to_string(N) + ") k");
        sql("delete from orbek_nfe.item_nota where id_item_nota = 25001");
    }
    Linhas compor() {
        ContextoNFe c;
        c.agora = db::DateTime::fromParts(2026, 12, 19, 12, 0, 0);
        TNFe n;
        n.id_nota = id;
        gerarTX2NFe(n, c);
        return n.NFe;
    }
    std::string recusa() {
        try {
            compor();
        } catch (const ErroTX2& e) {
            return e.what();
        }
        return {};
    }
};

// Items of half cents: each item sends its values rounded half up, the totals add what the items
// send (not the raw values), vNF is their formula, and the whole W group is as expected.
TEST_F(RegrasNFeTest, TheTotalsAreTheSumsOfWhatTheItemsSend) {
    const std::string colunas =
        "quantidade, valor_unitario, total_item, cst_icms, base_icms, aliquota_icms, valor_icms, cst_pis, base_pis, aliquota_pis,"
        " valor_pis, cst_cofins, base_cofins, aliquota_cofins, valor_cofins, valor_frete";
    struct Caso {
        int itens;
        std::string valores;
        std::string total;
        Linhas item;
        Linhas w;
    };
    const Caso casos[] = {
        // Three items of 10.005 (PIS 0.165, ICMS 1.2006): 10.01, 0.17 and 1.20 each.
        {3, "1, 10.005, 10.005, '000', 10.005, 12, 1.2006, '01', 10.005, 1.65, 0.165, '01', 10.005, 7.6, 0.7605, 0", "30.03",
         {"vProd_I11=10.01", "vBC_N15=10.01", "pICMS_N16=12.0000", "vICMS_N17=1.20", "vBC_Q07=10.01", "vPIS_Q09=0.17",
          "vCOFINS_S11=0.76"},
         {"vBC_W03=30.03", "vICMS_W04=3.60", "vICMSDeson_W04a=0.00", "vFCPUFDest_W04c=0.00", "vICMSUFDest_W04e=0.00",
          "vICMSUFRemet_W04g=0.00", "vFCP_W04h=0.00", "vBCST_W05=0.00", "vST_W06=0.00", "vFCPST_W06a=0.00",
          "vFCPSTRet_W06b=0.00", "vProd_W07=30.03", "vFrete_W08=0.00", "vSeg_W09=0.00", "vDesc_W10=0.00", "vII_W11=0.00",
          "vIPI_W12=0.00", "vIPIDevol_W12a=0.00", "vPIS_W13=0.51", "vCOFINS_W14=2.28", "vOutro_W15=0.00", "vNF_W16=30.03"}},
        // Two items of 750.005 under CST 90 (its ICMS 90.005 is not base × rate): 90.01 each.
        {2, "1, 750.005, 750.005, '090', 750.005, 12, 90.005, '01', 750.005, 1.65, 12.375, '01', 750.005, 7.6, 57.0005, 0.005",
         "1500.04",
         {"vProd_I11=750.01", "CST_N12=90", "vBC_N15=750.01", "vICMS_N17=90.01", "vPIS_Q09=12.38", "vFrete_I15=0.01"},
         {"vBC_W03=1500.02", "vICMS_W04=180.02", "vICMSDeson_W04a=0.00", "vFCPUFDest_W04c=0.00", "vICMSUFDest_W04e=0.00",
          "vICMSUFRemet_W04g=0.00", "vFCP_W04h=0.00", "vBCST_W05=0.00", "vST_W06=0.00", "vFCPST_W06a=0.00",
          "vFCPSTRet_W06b=0.00", "vProd_W07=1500.02", "vFrete_W08=0.02", "vSeg_W09=0.00", "vDesc_W10=0.00", "vII_W11=0.00",
          "vIPI_W12=0.00", "vIPIDevol_W12a=0.00", "vPIS_W13=24.76", "vCOFINS_W14=114.00", "vOutro_W15=0.00",
          "vNF_W16=1500.04"}},
        // Sixty items of 0.125: 0.13 each, 7.80 (the raw values add to 7.50).
        {60, "1, 0.125, 0.125, '040', null, null, null, '07', null, null, null, '07', null, null, null, 0", "7.80",
         {"vProd_I11=0.13", "CST_N12=40", "CST_Q06=07"},
         {"vBC_W03=0.00", "vICMS_W04=0.00", "vICMSDeson_W04a=0.00", "vFCPUFDest_W04c=0.00", "vICMSUFDest_W04e=0.00",
          "vICMSUFRemet_W04g=0.00", "vFCP_W04h=0.00", "vBCST_W05=0.00", "vST_W06=0.00", "vFCPST_W06a=0.00",
          "vFCPSTRet_W06b=0.00", "vProd_W07=7.80", "vFrete_W08=0.00", "vSeg_W09=0.00", "vDesc_W10=0.00", "vII_W11=0.00",
          "vIPI_W12=0.00", "vIPIDevol_W12a=0.00", "vPIS_W13=0.00", "vCOFINS_W14=0.00", "vOutro_W15=0.00", "vNF_W16=7.80"}},
    };
    for (const Caso& c : casos) {
        sql("savepoint caso");
        itens(c.itens, colunas, c.valores);
        nota("valor_total = " + c.total);
        const Linhas texto = compor();
        const auto itensEnviados = camposItens(texto);
        ASSERT_EQ(itensEnviados.size(), static_cast<std::size_t>(c.itens)) << c.valores;
        for (const Linhas& i : itensEnviados)
            for (const std::string& l : c.item) EXPECT_NE(std::find(i.begin(), i.end(), l), i.end()) << c.valores << ": " << l;
        EXPECT_EQ(grupoW(texto), c.w) << c.valores;
        EXPECT_EQ(conferirTX2NFe(texto), std::nullopt) << c.valores;
        // The raw sum as total is one cent off the items' formula: refused, naming the note and the field.
        nota("valor_total = " + c.total + " - 0.01");
        const std::string r = recusa();
        EXPECT_EQ(r.rfind("Atenção! A nota 25001 tem o total (vNF_W16) ", 0), 0u) << r;
        sql("rollback to savepoint caso");
    }
}

// vNF is exact: one cent over its formula is refused, never sent.
TEST_F(RegrasNFeTest, TheNotesTotalMustBeItsFormulaToTheCent) {
    nota("valor_total = 1500.01");
    EXPECT_EQ(recusa(), "Atenção! A nota 25001 tem o total (vNF_W16) 1500.01, que não é o total dos produtos, impostos e despesas"
                        " dos seus itens (1500.00).");
    nota("valor_total = 1500");
    EXPECT_EQ(camposDocumento(compor()).at("vNF_W16"), "1500.00");
}

// The emission and exit dates carry the issuer's own offset at that moment (its state's zone, a
// town's exception, the daylight rule of the year), whatever the session's zone.
TEST_F(RegrasNFeTest, TheDatesCarryTheIssuersOwnOffset) {
    sql("insert into orbek_mat.estado (uf, nome) values ('AM', 'Amazonas'), ('AC', 'Acre'), ('PE', 'Pernambuco')"
        " on conflict do nothing");
    sql("update orbek_mat.estado set codigo_orgao_sefaz = case uf when 'AM' then 13 when 'AC' then 12 when 'PE' then 26 end"
        " where uf in ('AM', 'AC', 'PE')");
    const struct {
        const char* uf;
        const char* cuf;
        const char* emissao;
        const char* zonaMunicipio;
        const char* dhEmi;
        const char* dhSaiEnt;
    } casos[] = {
        {"MT", "51", "2026-12-18 21:30:00", nullptr, "2026-12-18T21:30:00-04:00", "2026-12-19T06:15:00-04:00"},
        {"SP", "35", "2026-12-18 21:30:00", nullptr, "2026-12-18T21:30:00-03:00", "2026-12-19T06:15:00-03:00"},
        {"AM", "13", "2026-12-18 21:30:00", nullptr, "2026-12-18T21:30:00-04:00", "2026-12-19T06:15:00-04:00"},
        {"AC", "12", "2026-12-18 21:30:00", nullptr, "2026-12-18T21:30:00-05:00", "2026-12-19T06:15:00-05:00"},
        // Mato Grosso kept daylight time in the summer of 2016.
        {"MT", "51", "2016-12-18 21:30:00", nullptr, "2016-12-18T21:30:00-03:00", "2026-12-19T06:15:00-04:00"},
        // An island town of Pernambuco, by the town register.
        {"PE", "26", "2026-12-18 21:30:00", "America/Noronha", "2026-12-18T21:30:00-02:00", "2026-12-19T06:15:00-02:00"},
    };
    for (const auto& c : casos) {
        sql("savepoint caso");
        sql(std::string("update orbek_fis.empresa set uf = '") + c.uf + "' where codigo_empresa = 1");
        if (c.zonaMunicipio)
            sql(std::string("update orbek_fin.cidade set zona_horaria = '") + c.zonaMunicipio +
                "' where codigo_cidade = (select codigo_cidade from orbek_fis.empresa where codigo_empresa = 1)");
        item(std::string("cfop = '") + (std::string(c.uf) == "SP" ? "5101" : "6101") + "'");
        const std::string aamm = std::string(c.emissao).substr(2, 2) + std::string(c.emissao).substr(5, 2);
        nota(std::string("data_emissao = timestamp '") + c.emissao + "', chave_acesso = '" + chave(c.cuf, aamm, 25001, "25001001") +
             "'");
        const auto d = camposDocumento(compor());
        EXPECT_EQ(d.at("dhEmi_B09"), c.dhEmi) << c.uf;
        EXPECT_EQ(d.at("dhSaiEnt_B10"), c.dhSaiEnt) << c.uf;
        EXPECT_EQ(d.at("UF_C12"), c.uf);
        sql("rollback to savepoint caso");
    }
    // A state the register does not know: the company's setting; none at all is refused.
    sql("insert into orbek_mat.estado (uf, nome, codigo_orgao_sefaz) values ('XX', 'Sem fuso', 51)");
    sql("update orbek_fis.empresa set uf = 'XX' where codigo_empresa = 1");
    const std::string r = recusa();
    EXPECT_EQ(r, "Atenção! A nota 25001 é de uma empresa sem o fuso horário: nem o seu município, nem o seu estado, nem os"
                 " parâmetros da NF-e o informam.");
    const auto emissao = [&] {
        const db::Result z = banco.execute(
            "select orbek_nfe.data_hora_fuso(timestamp '2026-07-01 08:00:00', orbek_nfe.zona_horaria_empresa(1))");
        return PQgetisnull(z.get(), 0, 0) ? std::string("<null>") : std::string(PQgetvalue(z.get(), 0, 0));
    };
    EXPECT_EQ(emissao(), "<null>");
    sql("update orbek_nfe.parametros set zona_horaria = 'America/Porto_Velho' where codigo_empresa = 1");
    EXPECT_EQ(emissao(), "2026-07-01T08:00:00-04:00");
    // The state register names a zone other than the state's usual one.
    sql("update orbek_fis.empresa set uf = 'MT' where codigo_empresa = 1");
    sql("update orbek_mat.estado set zona_horaria = 'America/Rio_Branco' where uf = 'MT'");
    EXPECT_EQ(emissao(), "2026-07-01T08:00:00-05:00");
}

// An interstate sale to a consumer who is not a taxpayer sends the destination's share in every
// item (its totals are their sums); an item without it computed is refused.
TEST_F(RegrasNFeTest, AConsumerInAnotherStateGetsTheDestinationsShare) {
    sql("update orbek_ven.entidade set inscricao_estadual = null where id_entidade = 25001");
    EXPECT_EQ(recusa(), "Atenção! O item 1 (produto 1001) é de uma venda interestadual a consumidor não contribuinte sem o ICMS da"
                        " UF de destino (DIFAL) calculado.");
    item("base_icms_uf_dest = 1500, percentual_fcp_uf_dest = 2, aliquota_icms_uf_dest = 18, aliquota_icms_interestadual = 12,"
         " valor_fcp_uf_dest = 30, valor_icms_uf_dest = 90, valor_icms_uf_remet = 0");
    const Linhas texto = compor();
    const auto d = camposDocumento(texto);
    EXPECT_EQ(d.at("idDest_B11a"), "2");
    EXPECT_EQ(d.at("indFinal_B25a"), "1");
    EXPECT_EQ(d.at("indIEDest_E16a"), "9");
    EXPECT_EQ(d.count("IE_E17"), 0u);
    EXPECT_EQ(d.at("vFCPUFDest_W04c"), "30.00");
    EXPECT_EQ(d.at("vICMSUFDest_W04e"), "90.00");
    EXPECT_EQ(d.at("vICMSUFRemet_W04g"), "0.00");
    const Linhas i = camposItens(texto).at(0);
    for (const char* l : {"vBCUFDest_NA03=1500.00", "vBCFCPUFDest_NA04=1500.00", "pFCPUFDest_NA05=2.0000", "pICMSUFDest_NA07=18.0000",
                          "pICMSInter_NA09=12.00", "pICMSInterPart_NA11=100.0000", "vFCPUFDest_NA13=30.00", "vICMSUFDest_NA15=90.00",
                          "vICMSUFRemet_NA17=0.00"})
        EXPECT_NE(std::find(i.begin(), i.end(), l), i.end()) << l;
    EXPECT_EQ(conferirTX2NFe(texto), std::nullopt);
    // The same text without the group is refused by the reader.
    Linhas sem;
    std::copy_if(texto.begin(), texto.end(), std::back_inserter(sem), [](const std::string& l) { return l.find("_NA") == std::string::npos; });
    const auto r = conferirTX2NFe(sem);
    ASSERT_TRUE(r.has_value());
    EXPECT_NE(r->find("grupo NA"), std::string::npos) << *r;
}

// An entry note of goods bought abroad is composed as an entry: no shipping place of an export.
TEST_F(RegrasNFeTest, AnImportEntryIsComposedAsAnEntry) {
    sql("update orbek_ven.entidade set uf = 'EX', cpf_cnpj = 'US-99-1234567', inscricao_estadual = null where id_entidade = 25001");
    nota("tipo_documento = 'E', uf_saida_pais = 'MT', local_exportacao = 'Porto de Santos'");
    item("cfop = '3101'");
    const Linhas texto = compor();
    const auto d = camposDocumento(texto);
    EXPECT_EQ(d.at("tpNF_B11"), "0");
    EXPECT_EQ(d.at("idDest_B11a"), "3");
    EXPECT_EQ(d.at("idEstrangeiro_E03a"), "US-99-1234567");
    EXPECT_EQ(d.count("UFSaidaPais_ZA02"), 0u);
    EXPECT_EQ(d.count("xLocExporta_ZA03"), 0u);
    EXPECT_EQ(conferirTX2NFe(texto), std::nullopt);
    // Its payment is "other" with its description.
    EXPECT_NE(std::find(texto.begin(), texto.end(), "TPAG_YA02=99"), texto.end());
    EXPECT_NE(std::find_if(texto.begin(), texto.end(), [](const std::string& l) { return l.rfind("xPag_YA02a=", 0) == 0; }),
              texto.end());
    // Were the export fields in it, the reader would refuse it.
    Linhas com = texto;
    com.insert(com.begin() + 2, "UFSaidaPais_ZA02=MT");
    EXPECT_NE(conferirTX2NFe(com), std::nullopt);
}

// An item of CST 53 (single phase, deferred) is sent with its single-phase fields; the note's ICMS
// base and value are zero and its single-phase totals have two decimals.
TEST_F(RegrasNFeTest, ASinglePhaseDeferredItemIsSent) {
    item("cst_icms = '053', base_icms = null, aliquota_icms = null, valor_icms = null, quantidade_bc_mono = 1000.1234,"
         " aliquota_ad_rem = 1.2, valor_icms_mono = 1200.15");
    const Linhas texto = compor();
    const Linhas i = camposItens(texto).at(0);
    for (const char* l : {"orig_N11=0", "CST_N12=53", "qBCMono_N37a=1000.1234", "adRemICMS_N38=1.2000", "vICMSMono_N39=1200.15"})
        EXPECT_NE(std::find(i.begin(), i.end(), l), i.end()) << l;
    const auto d = camposDocumento(texto);
    EXPECT_EQ(d.at("vBC_W03"), "0.00");
    EXPECT_EQ(d.at("vICMS_W04"), "0.00");
    EXPECT_EQ(d.at("qBCMono_W06b1"), "1000.12");
    EXPECT_EQ(d.at("vICMSMono_W06c"), "1200.15");
    EXPECT_EQ(d.at("versao_A02"), "4.00");
    EXPECT_EQ(conferirTX2NFe(texto), std::nullopt);
}

// The formats of the schema, field by field.
TEST(FormatosNFe, EachFieldHasItsSchemasFormat) {
    const struct {
        const char* campo;
        const char* valor;
        bool aceito;
    } casos[] = {
        {"versao_A02", "4.00", true},          {"versao_A02", "3.10", false},
        {"qBCMono_W06b1", "1000.12", true},     {"qBCMono_W06b1", "1000.1234", false},
        {"qBCMonoReten_W06c1", "0.00", true},   {"qBCMonoRet_W06d1", "5.5000", false},
        {"qBCMono_N37a", "1000.1234", true},    {"vProd_W07", "30.03", true},           {"vProd_W07", "30.030", false},
        {"vUnCom_I10a", "29.9027552674", true}, {"vUnTrib_I14a", "29.9027552674", true}, {"qCom_I10", "1.2340", true},
        {"CST_N12", "53", true},                {"CST_N12", "99", false},
        {"dhEmi_B09", "2026-12-18T21:30:00-04:00", true}, {"dhEmi_B09", "2026-12-18T21:30:00+00:00", true},
        {"dhEmi_B09", "2026-12-18T21:30:00", false},      {"dhEmi_B09", "2026-12-18 21:30:00-04:00", false},
        {"dhEmi_B09", "2026-12-18T21:30:00-03:30", false}, {"dhEmi_B09", "2026-02-30T21:30:00-03:00", false},
        {"dhEmi_B09", "2026-12-18T24:30:00-03:00", false}, {"dhSaiEnt_B10", "2026-12-19T06:15:00-05:00", true},
        {"xPag_YA02a", "Outros", true},         {"xPag_YA02a", "X", false},
    };
    for (const auto& c : casos) {
        const CampoLayout* campo = campoLayoutNFe(c.campo);
        ASSERT_NE(campo, nullptr) << c.campo;
        EXPECT_EQ(!recusaCampo(*campo, c.valor).has_value(), c.aceito) << c.campo << "=" << c.valor;
    }
}

// The reader's rules over a whole text: one small note that passes, and each fault alone refused.
TEST(LeitorNFe, TheAuthoritysRulesOverTheWholeText) {
    const Linhas bom{"INCLUIR",
                     "versao_A02=4.00",
                     "ID_A03=NFe51261211222333000181550010000250011250010014",
                     "cNF_B03=25001001",
                     "mod_B06=55",
                     "nNF_B08=25001",
                     "dhEmi_B09=2026-12-18T21:30:00-04:00",
                     "tpNF_B11=1",
                     "idDest_B11a=2",
                     "tpEmis_B22=1",
                     "indFinal_B25a=0",
                     "indIEDest_E16a=1",
                     "vBC_W03=20.02",
                     "vICMS_W04=2.40",
                     "vProd_W07=20.02",
                     "vDesc_W10=0.01",
                     "vPIS_W13=0.34",
                     "vNF_W16=20.01",
                     "INCLUIRITEM",
                     "vProd_I11=10.01",
                     "vDesc_I17=0.01",
                     "CST_N12=00",
                     "vBC_N15=10.01",
                     "pICMS_N16=12.0000",
                     "vICMS_N17=1.20",
                     "vPIS_Q09=0.17",
                     "SALVARITEM",
                     "INCLUIRITEM",
                     "vProd_I11=10.01",
                     "CST_N12=00",
                     "vBC_N15=10.01",
                     "pICMS_N16=12.0000",
                     "vICMS_N17=1.20",
                     "vPIS_Q09=0.17",
                     "SALVARITEM",
                     "INCLUIRPARTE=YA",
                     "TPAG_YA02=99",
                     "xPag_YA02a=Boleto",
                     "VPAG_YA03=20.01",
                     "SALVARPARTE=YA",
                     "SALVAR"};
    EXPECT_EQ(conferirTX2NFe(bom), std::nullopt);
    // The good text with lines replaced (an empty replacement removes the line).
    const auto trocar = [&](std::initializer_list<std::pair<const char*, const char*>> Trocas) {
        Linhas l = bom;
        for (const auto& [de, para] : Trocas) {
            const auto it = std::find(l.begin(), l.end(), de);
            if (std::string(para).empty()) l.erase(it);
            else *it = para;
        }
        return l;
    };
    Linhas entradaExportada = trocar({{"tpNF_B11=1", "tpNF_B11=0"}});
    entradaExportada.insert(entradaExportada.begin() + 2, "UFSaidaPais_ZA02=MT");
    const struct {
        Linhas texto;
        const char* motivo;
    } ruins[] = {
        {trocar({{"versao_A02=4.00", ""}}), "versao_A02"},
        {trocar({{"vBC_W03=20.02", "vBC_W03=20.01"}}), "vBC_W03"},
        {trocar({{"vPIS_W13=0.34", "vPIS_W13=0.33"}}), "vPIS_W13"},
        {trocar({{"vNF_W16=20.01", "vNF_W16=20.02"}}), "vNF_W16"},
        {trocar({{"vDesc_W10=0.01", ""}}), "vNF_W16"},
        {trocar({{"vICMS_N17=1.20", "vICMS_N17=1.21"}}), "vICMS_N17"},
        {trocar({{"tpEmis_B22=1", "tpEmis_B22=9"}}), "tpEmis_B22"},
        {trocar({{"cNF_B03=25001001", "cNF_B03=00025001"}}), "cNF_B03"},
        {trocar({{"xPag_YA02a=Boleto", ""}}), "xPag_YA02a"},
        {trocar({{"dhEmi_B09=2026-12-18T21:30:00-04:00", "dhEmi_B09=2026-12-18T21:30:00+00:00"}}), "dhEmi_B09"},
        {trocar({{"indFinal_B25a=0", "indFinal_B25a=1"}, {"indIEDest_E16a=1", "indIEDest_E16a=9"}}), "grupo NA"},
        {entradaExportada, "UFSaidaPais_ZA02"},
    };
    for (const auto& r : ruins) {
        const auto m = conferirTX2NFe(r.texto);
        ASSERT_TRUE(m.has_value()) << r.motivo;
        EXPECT_NE(m->find(r.motivo), std::string::npos) << *m;
    }
    // An item outside the note's total (indTot 0) does not add to vProd.
    Linhas foraDoTotal = bom;
    foraDoTotal.insert(std::find(foraDoTotal.begin(), foraDoTotal.end(), "INCLUIRPARTE=YA"),
                       {"INCLUIRITEM", "vProd_I11=5.00", "indTot_I17b=0", "SALVARITEM"});
    EXPECT_EQ(conferirTX2NFe(foraDoTotal), std::nullopt);
    // A model 65 coupon may be in offline contingency (9).
    EXPECT_EQ(conferirTX2NFe(trocar({{"mod_B06=55", "mod_B06=65"}, {"tpEmis_B22=1", "tpEmis_B22=9"}})), std::nullopt);
}

// A numbered run's key carries the number the note is written with, and never a code equal to it.
TEST(LoteNFeTXT, TheKeyCarriesTheWrittenNumberAndAnotherCode) {
    const std::string propria = chave("51", "2612", 25001, "00025002");
    const struct {
        long long numero;
        const char* numeroNaChave;
        const char* codigo;
    } casos[] = {{25001, "000025001", "00025002"}, {150, "000000150", "00025002"}, {25002, "000025002", "00025003"}};
    for (const auto& c : casos) {
        const std::string k = chaveComNumeroTXT(propria, c.numero);
        ASSERT_EQ(k.size(), 44u);
        EXPECT_EQ(k.substr(25, 9), c.numeroNaChave) << c.numero;
        EXPECT_EQ(k.substr(35, 8), c.codigo) << c.numero;
        EXPECT_EQ(k.substr(43), Modulo11(k.substr(0, 43), 9, false)) << c.numero;
        EXPECT_EQ(k.substr(0, 25), propria.substr(0, 25));
    }
    EXPECT_EQ(chaveComNumeroTXT("123", 5), "123");
}

// The reasons of a voiding and of a cancellation are 15 to 255 characters.
TEST(MotivosEDoc, AReasonHasFifteenToTwoHundredFiftyFiveCharacters) {
    FaixaInutilizacao f;
    f.inicial = "10";
    f.final = "12";
    f.serie = "1";
    f.emitente = 1;
    f.codigoEmpresa = 1;
    const struct {
        std::size_t tamanho;
        bool aceito;
    } casos[] = {{14, false}, {15, true}, {255, true}, {256, false}};
    for (const auto& c : casos) {
        f.motivo = std::string(c.tamanho, 'a');
        EXPECT_EQ(!verificaFaixaInutilizacao(f, TipoInutilizacao::NFe).has_value(), c.aceito) << c.tamanho;
    }
    f.motivo = std::string(253, 'a') + "ç";  // 254 characters in 255 bytes
    EXPECT_FALSE(verificaFaixaInutilizacao(f, TipoInutilizacao::NFe).has_value());
    EXPECT_EQ(caracteresTexto(std::string(254, 'a') + "çã"), 256u);
    // A cancellation's reason likewise, as the send refuses it.
    for (const auto& c : casos) {
        const std::string motivo(c.tamanho, 'a');
        EXPECT_EQ(!recusaJustificativaCancelamento(motivo).has_value(), c.aceito) << c.tamanho;
        if (c.aceito) EXPECT_NO_THROW(conferirJustificativaCancelamento(motivo));
        else EXPECT_THROW(conferirJustificativaCancelamento(motivo), ErroManager);
    }
}

} // namespace regrasnfe

namespace regrasnfe {

// The whole text of the demo note with two weighed items of half a cent (1.234 kg of 10.005), field
// by field: each item rounded as it is sent, the totals their sums, the issuer's offset, the
// layout's version and formats, the payment "other" with its description.
TEST_F(RegrasNFeTest, TheWholeTextOfTwoHalfCentItems) {
    itens(2,
          "quantidade, valor_unitario, total_item, cst_icms, base_icms, aliquota_icms, valor_icms, cst_pis, base_pis,"
          " aliquota_pis, valor_pis, cst_cofins, base_cofins, aliquota_cofins, valor_cofins",
          "1.234, 8.1086, 10.005, '000', 10.005, 12, 1.2006, '01', 10.005, 1.65, 0.165, '01', 10.005, 7.6, 0.7605");
    nota("valor_total = 20.02");
    const Linhas texto = compor();
    const Linhas esperado{
        "INCLUIR", "versao_A02=4.00", "ID_A03=NFe51261211222333000181550010000250011250010014", "cUF_B02=51",
        "cNF_B03=25001001", "natOp_B04=VENDA DE PRODUCAO DO ESTABELECIMENTO", "mod_B06=55", "serie_B07=1",
        "nNF_B08=25001", "dhEmi_B09=2026-12-18T21:30:00-04:00", "dhSaiEnt_B10=2026-12-19T06:15:00-04:00", "tpNF_B11=1",
        "idDest_B11a=2", "cMunFG_B12=5103403", "tpImp_B21=1", "tpEmis_B22=1", "cDV_B23=4", "tpAmb_B24=1",
        "finNFe_B25=1", "indFinal_B25a=0", "indPres_B25b=9", "indIntermed_B25c=0", "procEmi_B26=0",
        "verProc_B27=ORBEK 1.0", "CNPJ_C02=11222333000181", "xNome_C03=Frigorífico Boa Vista Ltda",
        "xFant_C04=Frigorífico Boa Vista", "xLgr_C06=Rodovia MT-010, km 12", "nro_C07=km 12",
        "xBairro_C09=Distrito Industrial", "cMun_C10=5103403", "xMun_C11=Cuiabá", "UF_C12=MT", "CEP_C13=78098000",
        "fone_C16=6533221100", "IE_C17=283456789", "CRT_C21=3", "CNPJ_E02=45723174000110",
        "xNome_E04=Distribuidora de Carnes Paulista Ltda", "xLgr_E06=Rua Santa Rosa", "nro_E07=210",
        "xBairro_E09=Brás", "cMun_E10=3550308", "xMun_E11=São Paulo", "UF_E12=SP", "CEP_E13=03007010",
        "cPais_E14=1058", "xPais_E15=BRASIL", "fone_E16=1133152200", "indIEDest_E16a=1", "IE_E17=110042490114",
        "email_E19=fiscal@carnespaulista.com.br", "vBC_W03=20.02", "vICMS_W04=2.40", "vICMSDeson_W04a=0.00",
        "vFCPUFDest_W04c=0.00", "vICMSUFDest_W04e=0.00", "vICMSUFRemet_W04g=0.00", "vFCP_W04h=0.00", "vBCST_W05=0.00",
        "vST_W06=0.00", "vFCPST_W06a=0.00", "vFCPSTRet_W06b=0.00", "vProd_W07=20.02", "vFrete_W08=0.00",
        "vSeg_W09=0.00", "vDesc_W10=0.00", "vII_W11=0.00", "vIPI_W12=0.00", "vIPIDevol_W12a=0.00", "vPIS_W13=0.34",
        "vCOFINS_W14=1.52", "vOutro_W15=0.00", "vNF_W16=20.02", "modFrete_X02=0", "INCLUIRCOBRANCA", "nFat_Y03=25001",
        "vOrig_Y04=1500.00", "vDesc_Y05=0.00", "vLiq_Y06=1500.00", "SALVARCOBRANCA", "INCLUIRCOBRANCA", "nDup_Y08=001",
        "dVenc_Y09=2027-01-17", "vDup_Y10=750.00", "SALVARCOBRANCA", "INCLUIRCOBRANCA", "nDup_Y08=002",
        "dVenc_Y09=2027-02-16", "vDup_Y10=750.00", "SALVARCOBRANCA", "INCLUIRITEM", "nItem_H02=1", "cProd_I02=1001",
        "cEAN_I03=SEM GTIN", "xProd_I04=Carne bovina resfriada", "NCM_I05=02013000", "CFOP_I08=6101", "uCom_I09=KG",
        "qCom_I10=1.2340", "vUnCom_I10a=8.1086000000", "vProd_I11=10.01", "cEANTrib_I12=SEM GTIN", "uTrib_I13=KG",
        "qTrib_I14=1.2340", "vUnTrib_I14a=8.1086000000", "indTot_I17b=1", "orig_N11=0", "CST_N12=00", "modBC_N13=3",
        "vBC_N15=10.01", "pICMS_N16=12.0000", "vICMS_N17=1.20", "CST_Q06=01", "vBC_Q07=10.01", "pPIS_Q08=1.6500",
        "vPIS_Q09=0.17", "CST_S06=01", "vBC_S07=10.01", "pCOFINS_S08=7.6000", "vCOFINS_S11=0.76", "SALVARITEM",
        "INCLUIRITEM", "nItem_H02=2", "cProd_I02=1001", "cEAN_I03=SEM GTIN", "xProd_I04=Carne bovina resfriada",
        "NCM_I05=02013000", "CFOP_I08=6101", "uCom_I09=KG", "qCom_I10=1.2340", "vUnCom_I10a=8.1086000000",
        "vProd_I11=10.01", "cEANTrib_I12=SEM GTIN", "uTrib_I13=KG", "qTrib_I14=1.2340", "vUnTrib_I14a=8.1086000000",
        "indTot_I17b=1", "orig_N11=0", "CST_N12=00", "modBC_N13=3", "vBC_N15=10.01", "pICMS_N16=12.0000",
        "vICMS_N17=1.20", "CST_Q06=01", "vBC_Q07=10.01", "pPIS_Q08=1.6500", "vPIS_Q09=0.17", "CST_S06=01",
        "vBC_S07=10.01", "pCOFINS_S08=7.6000", "vCOFINS_S11=0.76", "SALVARITEM", "INCLUIRPARTE=YA", "TPAG_YA02=99",
        "xPag_YA02a=BOLETO", "VPAG_YA03=20.02", "SALVARPARTE=YA", "SALVAR"};
    ASSERT_EQ(texto.size(), esperado.size());
    for (std::size_t i = 0; i < texto.size(); ++i) EXPECT_EQ(texto[i], esperado[i]) << "linha " << i + 1;
    EXPECT_EQ(conferirTX2NFe(texto), std::nullopt);
}

} // namespace regrasnfe

namespace regrasnfe {

// The regeneration of a note's items from its origin rows: a settlement's entry note lists its
// species items and its description items (the latter by their negated ids, so that the two
// tables' ids never meet), a stand-alone note its service items, a customer return its return's
// items; each refreshed, not duplicated, when regenerated again.
TEST_F(RegrasNFeTest, TheItemsOfEveryOriginAreRegenerated) {
    sql("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao) values (188001, 'D'), (188002, 'D'), (188003, 'D')");
    sql("insert into orbek_mat.nota_entrada (sequencial_nota_entrada, id_nota_fiscal) values (188001, 188001), (188003, 188003)");
    sql("insert into orbek_pec.item_especie_nota (id_item_especie_nota, sequencial_nota_entrada, id_especie_gado, quantidade)"
        " values (7, 188001, 3, 12), (8, 188001, 4, 5)");
    sql("insert into orbek_pec.item_descricao_nota (id_item_descricao_nota, sequencial_nota_entrada, id_especie_gado, quantidade)"
        " values (7, 188001, 9, 2)");
    sql("insert into orbek_mat.nota_saida (sequencial_nota_saida, id_nota_fiscal) values (188002, 188002)");
    sql("insert into orbek_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, codigo_produto, quantidade)"
        " values (1880021, 188002, 'SERV-1', 3)");
    sql("insert into orbek_ven.devolucao_cliente (sequencial_devolucao_cliente, codigo_cliente, sequencial_nota_entrada)"
        " values (188003, 1, 188003)");
    sql("insert into orbek_ven.devolucao_cliente_item (id_devolucao_cliente_item, sequencial_devolucao_cliente, codigo_produto,"
        " quantidade) values (1880031, 188003, 'P-DEV', 4)");
    const auto regenera = [&](double Nota, const std::string& Origem) {
        for (int vez = 0; vez < 2; ++vez) {
            const db::Result itens = banco.execute("select i::text from pkg_item_nota.itens_origem($1, $2) i", {Nota, Origem});
            for (int i = 0; i < PQntuples(itens.get()); ++i)
                banco.execute("select pkg_item_nota.gerar_item_nfe($1::double precision, $2, 1)",
                              {db::Value(std::string(PQgetvalue(itens.get(), i, 0))), Origem});
        }
        const db::Result r = banco.execute(
            "select string_agg(origem_item || ':' || sequencial_item || ':' || codigo_produto || 'x' || quantidade, ','"
            " order by origem_item, sequencial_item) from orbek_nfe.item_nota where id_nota_fiscal = $1",
            {Nota});
        return std::string(PQgetvalue(r.get(), 0, 0));
    };
    EXPECT_EQ(regenera(188001, "FE"), "FEA:7:E3x12,FEA:8:E4x5,FEM:7:E9x2");
    EXPECT_EQ(regenera(188002, "A"), "A:1880021:SERV-1x3");
    EXPECT_EQ(regenera(188003, "DS"), "DS:1880031:P-DEVx4");
    // An item whose note has no electronic note is refused with what it is.
    sql("insert into orbek_mat.nota_entrada (sequencial_nota_entrada) values (188004)");
    sql("insert into orbek_pec.item_especie_nota (id_item_especie_nota, sequencial_nota_entrada, id_especie_gado, quantidade)"
        " values (9, 188004, 3, 1)");
    try {
        banco.execute("select pkg_item_nota.gerar_item_nfe(9, 'FEA', 1)");
        ADD_FAILURE() << "generated";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("A nota do item de espécie da nota de entrada 9 não tem nota fiscal eletrônica."),
                  std::string::npos)
            << e.what();
    }
}

} // namespace regrasnfe
