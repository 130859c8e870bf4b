// The MDF-e text: a loading list's manifest composed group by group and read back by the strict
// reader, the technical notes that switch fields on, the contractor group left out by a toll or a
// CIOT, the responsible technician's hash, one batch number for a batch, and what a manifest
// without a valid key leaves behind (nothing).
#include "edoc/mdfe/tx2_mdfe.h"
#include "edoc/manager/tx2.h"

#include "platform/db/db.h"
#include "tests/edoc/apoio_transmissao.h"
#include "tests/support/banco_compartilhado.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace orbek;
using namespace orbek::test;

namespace {

// Looks for a line that begins with the given text. A field name alone matches any value, and
// "id_3=MDFe" matches whatever key follows it.
bool temLinha(const std::vector<std::string>& l, const std::string& prefixo) {
    return std::any_of(l.begin(), l.end(), [&](const std::string& x) { return x.rfind(prefixo, 0) == 0; });
}

// Returns the lines strictly between the first abre and the first fecha after it. Without abre the
// result is empty, and without fecha it runs to the end. When a group repeats only the first one
// is returned, so checks on later ones search the whole text.
std::vector<std::string> entre(const std::vector<std::string>& l, const std::string& abre, const std::string& fecha) {
    auto a = std::find(l.begin(), l.end(), abre);
    if (a == l.end()) return {};
    auto f = std::find(a, l.end(), fecha);
    return std::vector<std::string>(a + 1, f);
}

} // namespace

// Works on the database alone, with no manager. SetUp opens a transaction, the tests compose from
// the rows they insert in it, and TearDown drops it.
struct TX2MDFeTest : ::testing::Test {
    db::Database& banco = bancoCompartilhado();

    void SetUp() override {
        // A transaction left open on the shared connection would mix its rows with this test's, so
        // it is closed before a new one starts.
        if (banco.InTransaction()) banco.Rollback();
        banco.StartTransaction();
        banco.execute("insert into orbek_fin.cidade (codigo_cidade, nome, uf) values (133001, 'Cuiabá', 'MT'),"
                      " (133002, 'Várzea Grande', 'MT'), (133003, 'Rondonópolis', 'MT') on conflict do nothing");
        // Set by an update and not in the insert, because a town that was already there is skipped
        // by the conflict clause and might hold another code.
        banco.execute("update orbek_fin.cidade set codigo_municipio_ibge = case codigo_cidade when 133001 then '5103403'"
                      " when 133002 then '5108402' else '5107602' end where codigo_cidade in (133001, 133002, 133003)");
        // The company's town gives the issuer's municipality in the header, 5103403.
        banco.execute("update orbek_fis.empresa set codigo_cidade = 133001, numero = '12', e_mail = 'fiscal@boavista.com.br'"
                      " where codigo_empresa = 1");
        banco.execute("insert into orbek_nfe.parametros (codigo_empresa) values (1) on conflict do nothing");
        // Off for all tests, so the header has no hash unless a test turns it on. The insert
        // before it makes sure that there is a row to update.
        banco.execute("update orbek_nfe.parametros set envia_hash_resp_tecnico = 0 where codigo_empresa = 1");
        // One company and one person, both with punctuation in their documents: the text has to
        // carry bare digits, under a CNPJ or a CPF field according to the type.
        banco.execute("insert into orbek_ven.entidade (id_entidade, nome, cpf_cnpj, tipo_entidade, uf) values"
                      " (133001, 'Transportes Pantanal Ltda', '33.444.555/0001-81', 'J', 'MT'),"
                      " (133002, 'José da Silva', '123.456.789-09', 'F', 'MT')");
    }
    void TearDown() override {
        if (banco.InTransaction()) banco.Rollback();
    }
    // A manifest of company 1 from Cuiabá: one vehicle, one driver, one NF-e to Rondonópolis and
    // a second unloading town (Várzea Grande) with a document of its own.
    std::string novo(double id, long long numero) {
        const std::string chave = chaveNFeTeste(numero, 1, "58");
        banco.execute("insert into orbek_fis.mdfe (id_mdfe, codigo_empresa, numero_mdfe, chave_acesso, chave_acesso_digito,"
                      " tipo_transportador, uf_carregamento_inicial, uf_descarregamento_final, valor_total_carga, peso_bruto_total,"
                      " tipo_carga, produto_predominante, rntrc, tipo_rodado, tipo_carroceria, uf_veiculo, data_emissao)"
                      " values ($1, 1, $2, $3::text, right($3::text, 1), 'ETC', 'MT', 'MT', 15230.5, 18000, 5, 'Carne bovina', '12345',"
                      " '03', '02', 'MT', '2026-12-18 10:00:00')",
                      {db::Value(id), db::Value(static_cast<double>(numero)), db::Value(chave)});
        // The same loading town twice, under ids such as 133010 and 133010.5, so that the text can
        // be checked for writing it once. The cast makes the sum a floating-point one.
        banco.execute("insert into orbek_fis.mdfe_local_carregamento values ($1, $1, 133001), ($1::double precision + 0.5, $1, 133001)", {db::Value(id)});
        banco.execute("insert into orbek_fis.mdfe_uf_percurso values ($1, $1, 'MT')", {db::Value(id)});
        banco.execute("insert into orbek_fis.mdfe_documento (id_mdfe_documento, id_mdfe, modelo_tipo, municipio_descarregamento_id,"
                      " chave_acesso) values ($1, $1, 3, 133003, $2)",
                      {db::Value(id), db::Value(chaveNFeTeste(numero))});
        // The plate is stored in small letters on purpose; the text must have it as ABC1D23.
        banco.execute("insert into orbek_fis.mdfe_veiculo (id_mdfe, ordem, codigo, placa, tara, capacidade_kg, uf)"
                      " values ($1, 1, 'V1', 'abc1d23', 9000, 30000, 'MT')", {db::Value(id)});
        banco.execute("insert into orbek_fis.mdfe_motorista (id_mdfe, nome, cpf) values ($1, 'José da Silva', '12345678909')",
                      {db::Value(id)});
        return chave;
    }
    // Composes from the id alone with batch number 77 and returns the lines. It also writes the
    // text to the manifest's row, and it reads the tables anew each time, so a test may change
    // rows between two calls.
    std::vector<std::string> compor(double id, const std::string& ambiente = "P") {
        TMDFe r;
        r.id_mdfe = id;
        gerarTX2MDFe(r, 77, ambiente);
        return r.MDFe;
    }
    std::string coluna(double id, const char* c) {
        return valorTeste(banco.execute(std::string("select ") + c + " from orbek_fis.mdfe where id_mdfe = $1", {db::Value(id)}));
    }
};


TEST_F(TX2MDFeTest, AManifestIsComposedInItsGroupsAndStored) {
    const std::string chave = novo(133010, 133010);
    // A second unloading town whose only document is a paper CT: the town group is there with
    // its fields, and only its CT group.
    banco.execute("insert into orbek_fis.mdfe_documento (id_mdfe_documento, id_mdfe, modelo_tipo, municipio_descarregamento_id,"
                  " numero, serie, data_emissao, valor) values (133011, 133010, 2, 133002, 55, '1', '2026-12-17', 1000)");
    banco.execute("insert into orbek_fis.mdfe_seguro values (133010, 133010, 4, '11222333000181', 'Seguradora Rio', '44555666000199', 'AP-9')");
    // The second endorsement holds just blanks, which must count as none.
    banco.execute("insert into orbek_fis.mdfe_seguro_averbacao values (133010, 133010, 'AV-1'), (133011, 133010, '  ')");
    TMDFe r;
    r.id_mdfe = 133010;
    gerarTX2MDFe(r, 77, "P");
    const auto& l = r.MDFe;
    EXPECT_EQ(conferirTX2MDFe(l), std::nullopt) << textoTX2(l);
    EXPECT_EQ(r.chave_acesso, chave);
    // Keeps the indexed checks below from reading past the end of a short text.
    ASSERT_GE(l.size(), 4u);
    EXPECT_EQ(l[0], "incluirenviMDFe");
    EXPECT_EQ(l[1], "idLote=77");
    EXPECT_EQ(l[2], "versao=3.00");

    // The slice is the header alone, so a field found here is not one of the same name in a later
    // group.
    const auto cab = entre(l, "versao=3.00", "salvarenviMDFe");
    // Several of these show how a stored value is written: number 133010 padded to eight digits as
    // 00133010, 15230.5 with two decimals as 15230.50, load type 5 as 05, and the issue time with
    // the offset of the issuer's zone, which the table does not hold.
    for (const char* esperado : {"id_3=MDFe", "mod_8=58", "cMDF_11=00133010", "tpTransp_20=1", "cUF_5=51", "cMun_35=5103403",
                                 "CNPJ_26=11222333000181", "CEP_37=78098000", "qNFe_71=1", "qCT_70=1", "vCarga_73=15230.50",
                                 "qCarga_75=18000.0001", "tpCarga_200=05", "dhEmi_14=2026-12-18T10:00:00-04:00"})
        EXPECT_TRUE(temLinha(cab, esperado)) << esperado << "\n" << textoTX2(cab);
    // The header's digit is position 43 of the key, counting from 0, which is the last of its 44
    // digits.
    EXPECT_TRUE(temLinha(cab, "cDV_12=" + chave.substr(43)));
    // Counts of 0 write nothing; no hash when the company does not send it.
    for (const char* ausente : {"qCTe_69", "qNF_72", "idCSRT_183", "hashCSRT_184"}) EXPECT_FALSE(temLinha(cab, ausente)) << ausente;

    // The distinct loading town once; the unloading towns ascending, each with its own documents.
    EXPECT_EQ(std::count(l.begin(), l.end(), "incluirinfMunCarrega"), 1);
    // A block searched for as one unbroken run, so an extra field or an empty group between these
    // lines would fail it. The towns' ids run the other way, 133003 before 133002, so the order is
    // not that of the ids.
    const std::vector<std::string> descargas = {
        "incluirinfMunDescarga", "cMunDescarga_46=5107602", "xMunDescarga_47=Rondonópolis",
        "incluirinfNFe", "chNFe_58=" + chaveNFeTeste(133010), "salvarinfNFe", "salvarinfMunDescarga",
        "incluirinfMunDescarga", "cMunDescarga_46=5108402", "xMunDescarga_47=Várzea Grande",
        "incluirinfCT", "nCT_52=55", "serie_53=1", "dEmi_55=2026-12-17", "vCarga_56=1000.00", "salvarinfCT",
        "salvarinfMunDescarga"};
    auto d = std::search(l.begin(), l.end(), descargas.begin(), descargas.end());
    EXPECT_NE(d, l.end()) << textoTX2(l);
    // Insurance: responsible 4 is sent as 1, the blank endorsement is not sent.
    EXPECT_EQ(entre(l, "incluirseg", "salvarseg"),
              (std::vector<std::string>{"respSeg_153=1", "CNPJ_154=11222333000181", "xSeg_156=Seguradora Rio",
                                        "CNPJ_157=44555666000199", "nApol_158=AP-9", "INCLUIRNAVER", "nAver_159=AV-1",
                                        "SALVARNAVER"}));
    EXPECT_EQ(entre(l, "incluircondutor", "salvarcondutor"),
              (std::vector<std::string>{"xNome_rodo_13=José da Silva", "CPF_rodo_14=12345678909"}));
    // The own vehicle: no owner fields.
    EXPECT_FALSE(temLinha(l, "tpProp_33"));
    EXPECT_TRUE(temLinha(l, "placa_rodo_6=ABC1D23"));

    // The text is stored with the manifest.
    EXPECT_EQ(coluna(133010, "arquivo_tx2"), textoTX2(l));
}

TEST_F(TX2MDFeTest, AnUnloadingTownWithoutDocumentsKeepsItsTwoFields) {
    // The manifest's own NF-e unloads in Rondonópolis, so the text should have one town with a
    // document and one without.
    novo(133020, 133020);
    // A row that names Várzea Grande as an unloading town and carries no document.
    banco.execute("insert into orbek_fis.mdfe_documento (id_mdfe_documento, id_mdfe, municipio_descarregamento_id)"
                  " values (133021, 133020, 133002)");
    const auto l = compor(133020);
    EXPECT_EQ(conferirTX2MDFe(l), std::nullopt) << textoTX2(l);
    // Starting at the town's name line limits the slice to the first town's documents, which must
    // not gain anything from the empty row.
    EXPECT_EQ(entre(l, "xMunDescarga_47=Rondonópolis", "salvarinfMunDescarga"),
              (std::vector<std::string>{"incluirinfNFe", "chNFe_58=" + chaveNFeTeste(133020), "salvarinfNFe"}));
    // Opening, code, name and closing with nothing between them: the town is declared although it
    // has no document.
    const std::vector<std::string> soOsCampos = {"incluirinfMunDescarga", "cMunDescarga_46=5108402", "xMunDescarga_47=Várzea Grande",
                                                 "salvarinfMunDescarga"};
    EXPECT_NE(std::search(l.begin(), l.end(), soOsCampos.begin(), soOsCampos.end()), l.end()) << textoTX2(l);
    // A registered town without its own IBGE column: its code is the IBGE code.
    banco.execute("insert into orbek_fin.cidade (codigo_cidade, nome, uf) values (5199133, 'Vila Teste', 'MT') on conflict do nothing");
    // Needed when the row already existed and the insert was skipped; the case depends on this
    // column being null.
    banco.execute("update orbek_fin.cidade set codigo_municipio_ibge = null where codigo_cidade = 5199133");
    banco.execute("update orbek_fis.mdfe_documento set municipio_descarregamento_id = 5199133 where id_mdfe_documento = 133021");
    // Composed again because the document now points to another town; l still holds the earlier
    // text.
    EXPECT_TRUE(temLinha(compor(133020), "cMunDescarga_46=5199133"));
    // No empty group of the types the manifest does not carry.
    for (const char* g : {"incluirinfCTe", "incluirinfCT", "incluirinfNF"})
        EXPECT_EQ(std::count(l.begin(), l.end(), std::string(g)), 0) << g;
}

TEST_F(TX2MDFeTest, TheTechnicalNotesSwitchTheirFieldsOn) {
    novo(133030, 133030);
    banco.execute("insert into orbek_fis.mdfe_vale_pedagio values (133030, 133030, '12345678000195', null, 'C-1', 150, '02', 5)");
    // The row carries both a PIX key and bank details, so the choice between them depends on the
    // technical note and not on which data exist. The payer, 133002, is a person, so a CPF is
    // expected.
    banco.execute("insert into orbek_fis.mdfe_pagamento_frete (id_mdfe_pagamento_frete, id_mdfe, id_entidade, valor_contrato,"
                  " alto_desempenho, indicador_pagamento, chave_pix, codigo_banco, codigo_agencia, digito_agencia, cnpj_ipef,"
                  " valor_adiantamento, antecipa_adiantamento, tipo_antecipacao)"
                  " values (133030, 133030, 133002, 2500, 1, 1, 'pix@pantanal.com.br', '1', '1234', '5', null, 500, 1, null)");
    // The later instalment is inserted first, so that number 001 has to come from the due date and
    // not from the order of insertion.
    banco.execute("insert into orbek_fis.mdfe_pagamento_prazo values (133031, 133030, '2027-02-10', 1000), (133030, 133030, '2027-01-10', 1500)");
    // The component has a type and no description; the text must still name it, and type 1 becomes
    // 01 with "Vale Pedágio".
    banco.execute("insert into orbek_fis.mdfe_componentes_pag_frete values (133030, 133030, 1, 150, null)");

    struct Caso {
        const char* nome;
        const char* vigencia; // null: no date for the company
        bool emVigor;
    };
    // The second row has a date long past and still counts as not in force, because 2021-01-01 is
    // also the date given when a company has none.
    const Caso casos[] = {{"sem data", nullptr, false},
                          {"data de 2021-01-01", "2021-01-01 00:00:00", false},
                          {"em vigor", "2022-06-01 00:00:00", true},
                          {"futura", "2099-01-01 00:00:00", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Clears the previous case's dates, so that each round sees its own or, in the first,
        // none.
        banco.execute("delete from orbek_pdv.nota_tecnica_vigencia where codigo_nota_tecnica in ('2021.001', '2021.002', '2022.001')");
        if (c.vigencia)
            for (const char* nt : {"2021.001|1.01", "2021.002|1.02", "2022.001|1"}) {
                // Code and version in one text: the first 8 characters are the code, position 8 is
                // the bar and the rest is the version, so "2021.001|1.01" gives 2021.001 and 1.01.
                const std::string s(nt);
                banco.execute("insert into orbek_pdv.nota_tecnica_vigencia values ($1, $2::double precision, 'P', 1, '58', $3::timestamp)",
                              {db::Value(s.substr(0, 8)), db::Value(s.substr(9)), db::Value(std::string(c.vigencia))});
            }
        const auto l = compor(133030);
        EXPECT_EQ(conferirTX2MDFe(l), std::nullopt) << textoTX2(l);
        // The last field shows a null stored as 0: the row has no advance type, yet once the note
        // is in force tpAntecip_218=0 is written.
        for (const char* campo : {"CATEGCOMBVEIC_RODO_213=05", "tpValePed_rodo_212=02", "PIX_215=pix@pantanal.com.br",
                                  "indAltoDesemp_214=1", "vAdiant_216=500.00", "indAntecipaAdiant_217=1", "tpAntecip_218=0"})
            EXPECT_EQ(temLinha(l, campo), c.emVigor) << campo;
        // The bank fields go unless the PIX key goes instead.
        EXPECT_EQ(temLinha(l, "codBanco_191=001"), !c.emVigor);
        EXPECT_EQ(temLinha(l, "codAgencia_192=12345"), !c.emVigor);
        // The payer is a person; the instalments by due date.
        EXPECT_TRUE(temLinha(l, "CPF_186=12345678909"));
        // This is the first instalment group, and it must hold the January date in every case,
        // whether the notes are in force or not.
        EXPECT_EQ(entre(l, "incluirinfPrazo", "salvarinfPrazo"),
                  (std::vector<std::string>{"nParcela_197=001", "dVenc_198=2027-01-10", "vParcela_199=1500.00"}));
        EXPECT_EQ(entre(l, "incluirComp", "salvarComp"),
                  (std::vector<std::string>{"tpComp_194=01", "vComp_195=150.00", "xComp_196=Vale Pedágio"}));
    }
    // The switches read the environment's own dates: homologation has none.
    EXPECT_FALSE(temLinha(compor(133030, "H"), "PIX_215"));
    // An id with no stored date gets 2021-01-01 back, not a null. A caller has to take that value
    // as "no date", as the second case of the table shows.
    EXPECT_EQ(dataVigenciaNotaTecnica("2021.001", 1.01, 999999133, "P"), db::DateTime::fromDate(2021, 1, 1));
}

TEST_F(TX2MDFeTest, TheContractorGroupIsLeftOutByATollOrACiot) {
    novo(133040, 133040);
    banco.execute("insert into orbek_fis.mdfe_contratante (id_mdfe_contratante, id_mdfe, cnpj, nome)"
                  " values (133040, 133040, '33444555000181', 'Transportes Pantanal Ltda')");
    struct Caso {
        const char* nome;
        // Run before composing, on top of what the earlier cases left in the tables.
        std::vector<const char*> sql;
        bool contratante;
        bool ciot;
    };
    // The order of the rows matters: the third completes the CIOT that the second inserted, and
    // the fourth deletes it before adding the toll, so that the toll alone is seen to remove the
    // contractor group.
    const Caso casos[] = {
        {"nada", {}, true, false},
        {"CIOT sem responsável", {"insert into orbek_fis.mdfe_ciot values (133040, 133040, '123', null)"}, true, false},
        {"CIOT completo", {"update orbek_fis.mdfe_ciot set cnpj_responsavel = '33444555000181' where id_mdfe_ciot = 133040"}, false, true},
        {"vale-pedágio", {"delete from orbek_fis.mdfe_ciot where id_mdfe = 133040",
                          "insert into orbek_fis.mdfe_vale_pedagio (id_mdfe_vale_pedagio, id_mdfe, cnpj_fornecedor, valor)"
                          " values (133040, 133040, '12345678000195', 10)"}, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* sql : c.sql) banco.execute(sql);
        const auto l = compor(133040);
        EXPECT_EQ(conferirTX2MDFe(l), std::nullopt) << textoTX2(l);
        // The group's name is in capitals in the text, and the count compares whole lines exactly.
        EXPECT_EQ(std::count(l.begin(), l.end(), "INCLUIRINFCONTRATANTE"), c.contratante ? 1 : 0);
        // The stored 123 is padded with zeros to 12 digits.
        EXPECT_EQ(temLinha(l, "CIOT_rodo_3=000000000123"), c.ciot);
    }
}

TEST_F(TX2MDFeTest, AnotherOwnersTrailerAndTheTechniciansHash) {
    const std::string chave = novo(133050, 133050);
    // Two trailers, the one without a code earlier in the order, so the first trailer group in the
    // text also shows whether that one was left out.
    banco.execute("insert into orbek_fis.mdfe_veiculo (id_mdfe, ordem, codigo, placa, tara, capacidade_kg, tipo_carroceria, uf,"
                  " id_entidade_proprietario, rntrc_proprietario) values (133050, 3, 'R3', 'XYZ9K87', 7000, 25000, '02', 'MT', 133001, '987'),"
                  " (133050, 2, null, 'SEM1C00', 1, 1, '02', 'MT', null, null)");
    banco.execute("update orbek_nfe.parametros set envia_hash_resp_tecnico = 1, id_csrt_resp_tecnico = '01',"
                  " cnpj_resp_tecnico = '11.222.333/0001-81', csrt_resp_tecnico = 'G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO'"
                  " where codigo_empresa = 1");
    const auto l = compor(133050);
    EXPECT_EQ(conferirTX2MDFe(l), std::nullopt) << textoTX2(l);
    // Only the trailer with a code, with its owner (a company) and the owner's RNTRC.
    EXPECT_EQ(entre(l, "incluirveicReboque", "salvarveicReboque"),
              (std::vector<std::string>{"cInt_rodo_16=R3", "placa_rodo_17=XYZ9K87", "tara_rodo_18=7000", "capKG_rodo_19=25000",
                                        "CNPJ_rodo_38=33444555000181", "RNTRC_rodo_22=00000987",
                                        "xNome_rodo_39=Transportes Pantanal Ltda", "UF_rodo_41=MT", "tpProp_42=2",
                                        "tpCar_rodo_43=02", "UF_rodo_44=MT"}));
    EXPECT_TRUE(temLinha(l, "idCSRT_183=01"));
    // The hash takes in the manifest's access key, so it differs from one manifest to the next and
    // has to be computed from the key novo returned.
    EXPECT_TRUE(temLinha(l, "hashCSRT_184=" + hashCSRT("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO", chave)));
    EXPECT_TRUE(temLinha(l, "CNPJ_179=11222333000181"));
}

TEST_F(TX2MDFeTest, TwoManifestsShareOneBatchNumber) {
    novo(133060, 133060);
    novo(133061, 133061);
    // Only the ids are filled in; the composition reads the rest from the database and leaves the
    // lines and the key in each element.
    std::vector<TMDFe> r(2);
    r[0].id_mdfe = 133060;
    r[1].id_mdfe = 133061;
    std::vector<std::string> log, antes;
    // The first callback receives the messages and the second is called once for each manifest, in
    // the order of the list, which is what antes records.
    const LoteMDFe lote = gerarLoteMDFe(r, "P", [&](const std::string& t, CorLog) { log.push_back(t); },
                                        [&](TMDFe& m) { antes.push_back(std::to_string(static_cast<long long>(m.id_mdfe))); });
    EXPECT_EQ(conferirLoteMDFe(lote.linhas), std::nullopt) << textoTX2(lote.linhas);
    EXPECT_EQ(lote.linhas[0], "Formato=tx2");
    const std::string linhaLote = "idLote=" + std::to_string(static_cast<long long>(lote.idLote));
    // One number for the batch but one line for each manifest, because each has a complete header
    // of its own.
    EXPECT_EQ(std::count(lote.linhas.begin(), lote.linhas.end(), linhaLote), 2);
    EXPECT_EQ(antes, (std::vector<std::string>{"133060", "133061"}));
    EXPECT_EQ(log, (std::vector<std::string>{"MDFe 133060 adicionado ao lote.", "MDFe 133061 adicionado ao lote."}));
    // The next batch takes a new number.
    EXPECT_GT(proximoLoteMDFe(), lote.idLote);
}

TEST_F(TX2MDFeTest, AManifestWithoutAValidKeyIsNotComposedNorStored) {
    const std::string chave = novo(133070, 133070);
    std::string errada = chave;
    // Changes the check digit to one that is certain to differ: 0 becomes 1 and anything else
    // becomes 0.
    errada[43] = errada[43] == '0' ? '1' : '0';
    const std::string nfe = chaveNFeTeste(133070); // model 55
    // Four ways for a key to be unusable: absent (the empty text is stored as null), wrong check
    // digit, right digit but model 55, and one digit short.
    for (const std::string& c : {std::string(), errada, nfe, chave.substr(0, 43)}) {
        SCOPED_TRACE(c);
        // The stored text is cleared as well, so that finding it null afterwards proves that this
        // attempt wrote nothing.
        banco.execute("update orbek_fis.mdfe set chave_acesso = nullif($1, ''), arquivo_tx2 = null where id_mdfe = 133070", {db::Value(c)});
        TMDFe r;
        r.id_mdfe = 133070;
        try {
            gerarTX2MDFe(r, 1, "P");
            ADD_FAILURE() << "composed";
        } catch (const ErroTX2& e) {
            EXPECT_STREQ(e.what(), kMsgChaveMDFe);
        }
        // The failure must leave no half-built text in the result either, or a caller could add it
        // to a batch.
        EXPECT_TRUE(r.MDFe.empty());
        EXPECT_EQ(coluna(133070, "arquivo_tx2"), "<null>");
    }
}

// Checks the reader on texts written by hand, with no database, so that the tests which rely on it
// know that it can refuse.
TEST(LeitorTX2MDFe, RefusesWhatTheLayoutDoesNotHold) {
    const std::string chave = chaveNFeTeste(133080, 1, "58");
    // A small text that follows the layout: header, one unloading town with one document, then the
    // insurance with its endorsement inside. The positions used by the cases below count into this
    // list, so a line added here shifts them.
    const std::vector<std::string> base = {"incluirenviMDFe", "idLote=5", "versao=3.00", "id_3=MDFe" + chave, "mod_8=58",
                                           "cDV_12=" + chave.substr(43), "qNFe_71=1", "salvarenviMDFe", "incluirinfMunDescarga",
                                           "cMunDescarga_46=5107602", "incluirinfNFe", "chNFe_58=1", "salvarinfNFe",
                                           "salvarinfMunDescarga", "incluirseg", "respSeg_153=1", "INCLUIRNAVER",
                                           "nAver_159=1", "SALVARNAVER", "salvarseg"};
    // If the base itself were refused, each refusal below would pass for the wrong reason, so the
    // test stops here.
    ASSERT_EQ(conferirTX2MDFe(base), std::nullopt);
    struct Caso {
        const char* nome;
        std::function<void(std::vector<std::string>&)> muda;
    };
    // Each case breaks the text in one place. Position 4 is inside the header, right after the id
    // line; position 7 is just before the header's closing line, so the document put there has no
    // town around it; position 10 is the line that opens the document group.
    const Caso casos[] = {
        {"sem abertura", [](auto& l) { l.erase(l.begin()); }},
        {"idLote vazio", [](auto& l) { l[1] = "idLote="; }},
        {"dígito errado", [&](auto& l) { l[5] = std::string("cDV_12=") + (chave[43] == '0' ? "1" : "0"); }},
        {"modelo 55", [](auto& l) { l[4] = "mod_8=55"; }},
        {"campo do cabeçalho desconhecido", [](auto& l) { l.insert(l.begin() + 4, "xPto_999=1"); }},
        {"documento fora do município", [](auto& l) { l.insert(l.begin() + 7, {"incluirinfNFe", "chNFe_58=1", "salvarinfNFe"}); }},
        {"grupos fora de ordem", [](auto& l) { l.insert(l.end(), {"incluirlacres", "nLacre_77=1", "salvarlacres"}); }},
        {"campo de outro grupo", [](auto& l) { l[10] = "nLacre_77=1"; }},
        {"averbação fora do seguro", [](auto& l) { l.insert(l.end(), {"INCLUIRNAVER", "nAver_159=2", "SALVARNAVER"}); }},
        {"grupo não fechado", [](auto& l) { l.pop_back(); }},
        {"hash sem id", [](auto& l) { l.insert(l.begin() + 4, "hashCSRT_184=abc"); }},
    };
    for (const Caso& c : casos) {
        // A fresh copy for each case, so that the changes do not add up.
        auto l = base;
        c.muda(l);
        EXPECT_NE(conferirTX2MDFe(l), std::nullopt) << c.nome;
    }
    // A batch: its format line, and one batch number for all.
    std::vector<std::string> lote = {"Formato=tx2"};
    lote.insert(lote.end(), base.begin(), base.end());
    lote.insert(lote.end(), base.begin(), base.end());
    EXPECT_EQ(conferirLoteMDFe(lote), std::nullopt);
    // The format line is at 0 and the first manifest takes 1 to 20, so the second begins at 21 and
    // its idLote is at 22, base.size() + 2. Both manifests are still valid alone; only the two
    // different numbers make the batch wrong.
    lote[base.size() + 2] = "idLote=6";
    EXPECT_NE(conferirLoteMDFe(lote), std::nullopt);
    // A single manifest's text without the format line is not a batch.
    EXPECT_NE(conferirLoteMDFe(base), std::nullopt);
}

// The check digit comes from the key itself, whatever the stored digit column holds; a CT-e or
// NF-e row without a key is left out of the text and of its count, and the strict reader refuses a
// text whose counts or keys do not match its groups.
TEST_F(TX2MDFeTest, TheDigitComesFromTheKeyAndAKeylessDocumentIsLeftOutAndNotCounted) {
    const std::string chave = novo(133090, 133090);
    banco.execute("update orbek_fis.mdfe set chave_acesso_digito = '9' where id_mdfe = 133090");
    // A CT-e row naming a CT-e without a key, and an NF-e row with neither link nor key.
    banco.execute("insert into orbek_fis.cte (id_cte, codigo_empresa, situacao) values (133091, 1, 'A')");
    // Two rows that give no key: one points to a CT-e that has none and the other has neither link
    // nor key. Both unload in the same town as the manifest's good NF-e, so that town's group
    // remains.
    banco.execute("insert into orbek_fis.mdfe_documento (id_mdfe_documento, id_mdfe, modelo_tipo, municipio_descarregamento_id,"
                  " id_cte) values (133091, 133090, 1, 133003, 133091), (133092, 133090, 3, 133003, null)");
    const std::vector<std::string> l = compor(133090);
    EXPECT_EQ(conferirTX2MDFe(l), std::nullopt) << textoTX2(l);
    const auto cab = entre(l, "versao=3.00", "salvarenviMDFe");
    EXPECT_TRUE(temLinha(cab, "cDV_12=" + chave.substr(43)));
    // With its only CT-e left out the count is zero, and a zero count is not written at all.
    EXPECT_FALSE(temLinha(cab, "qCTe_69="));
    EXPECT_TRUE(temLinha(cab, "qNFe_71=1"));
    EXPECT_EQ(std::count(l.begin(), l.end(), "incluirinfCTe"), 0);
    EXPECT_EQ(std::count(l.begin(), l.end(), "incluirinfNFe"), 1);

    // What the reader refuses: a count that is not the groups', a document without its key, a
    // digit that is not the key's.
    const auto troca = [&](const std::string& de, const std::string& para) {
        std::vector<std::string> t = l;
        for (std::string& x : t)
            if (x.rfind(de, 0) == 0) x = para;
        return t;
    };
    std::vector<std::string> semChave = l;
    // Takes out the document's key line and leaves its group open and closed around nothing. The
    // line is there to be found, because novo gave the manifest one NF-e with a key.
    semChave.erase(std::find_if(semChave.begin(), semChave.end(), [](const std::string& x) { return x.rfind("chNFe_58=", 0) == 0; }));
    // One group against a count of 2, a group without its key, and a digit that is not the key's,
    // chosen as 8 when the real one is 9 and as 9 otherwise.
    const std::vector<std::vector<std::string>> ruins = {troca("qNFe_71=", "qNFe_71=2"), semChave,
                                                         troca("cDV_12=", std::string("cDV_12=") + (chave.back() == '9' ? '8' : '9'))};
    for (const auto& r : ruins) EXPECT_NE(conferirTX2MDFe(r), std::nullopt) << textoTX2(r);
}
