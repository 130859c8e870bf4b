// The coupon's header, totals and items read on the point-of-sale connection, and the strict reader
// every composed coupon passes.
#include "edoc/pos/nfce_campos.h"
#include "edoc/pos/nfce_leitor.h"
#include "edoc/pos/u_sat.h"
#include "edoc/manager/tx2.h"
#include "platform/db/db.h"
#include "tests/edoc/pos/apoio_nfce.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using namespace orbek;

// The host's session, closed (its work rolled back) however the test ends.
struct HostItens : test::HostPDVTeste {
    // Runs on every exit path: a failed ASSERT_ returns early from the test body, but gtest still
    // destroys the fixture that holds this object.
    ~HostItens() { fecha(); }
};

namespace {

// Key of coupon 135710: state 51, 2012, issuer 11222333000181, model 65, series 1, number 123,
// emission 1, code 00000123, check digit 3.
const std::string kChave = "51201211222333000181650010000001231000001233";

// Company 13571 (normal regime, Cuiabá) with its technical responsible; two products; two
// operation natures; coupon 135710 of a customer with three items (a taxed one of the smaller
// nature, a substituted one and a taxed one of the larger nature, with discounts and surcharges)
// paid in cash with change.
void criaCupomItens(db::Database& b) {
    // Clears the note's validity rows so that the intermediary flag is absent by default. A row
    // already in the database could otherwise add indIntermed_b25c to a header expected to lack
    // it; the test that wants the flag inserts its own rows.
    b.execute("delete from orbek_pdv.nota_tecnica_vigencia where codigo_nota_tecnica = '2020.006'");
    // The second city and its postcode are not used by coupon 135710 itself; they are there for
    // the rural property, so that a changed address can be told from the customer's.
    b.execute("insert into orbek_fin.cidade (codigo_cidade, nome, uf, codigo_municipio_ibge) values"
              " (135711, 'CUIABA', 'MT', '5103403'), (135712, 'VARZEA GRANDE', 'MT', '5108402')");
    b.execute("insert into orbek_fin.cep (cep, codigo_cidade, bairro) values ('78000000', 135711, 'CENTRO'),"
              " ('78110000', 135712, 'ZONA RURAL')");
    // The values are deliberately untidy, because the header must normalise them: the CNPJ, state
    // registration and postcode lose their punctuation, the empty number becomes "SN", and the
    // phone is reduced to digits and left-padded to 12, so (65) 3322-1100 gives 006533221100.
    b.execute("insert into orbek_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cgc, inscricao_estadual,"
              " endereco, numero, bairro, cep, telefone, uf, codigo_cidade, regime_tributario) values"
              " (13571, 'FRIGORIFICO CUPOM LTDA', 'CASA DE CARNES', '11.222.333/0001-81', '13.123.456-7',"
              " 'AV. DAS TORRES', '', 'CPA', '78000-000', '(65) 3322-1100', 'MT', 135711, 3)");
    b.execute("insert into orbek_pdv.parametros (codigo_empresa, resp_tecnico_cnpj, resp_tecnico_contato,"
              " resp_tecnico_email, resp_tecnico_fone) values (13571, '99888777000166', 'SUPORTE PDV',"
              " 'suporte@exemplo.com', '0800 65 1234')");
    // One classification has the full eight digits with dots, the other only two. The dots go
    // (0201.30.00 gives 02013000), while the short code must come out as it is, without padding.
    b.execute("insert into orbek_fis.classificacao_fiscal values (135711, '0201.30.00', 'KG'), (135712, '99', 'UN')");
    // The second product has no barcode on purpose: its item must omit CEAN_I03 in XML 4.00 and
    // carry it blank in 3.10.
    b.execute("insert into orbek_ven.produto (sequencial_produto, codigo_produto, descricao, id_classificacao_fiscal,"
              " codigo_barra) values (135711, '1001', 'PICANHA BOVINA', 135711, '7891234567895'),"
              " (135712, '2002', 'CARVAO 5KG', 135712, null)");
    b.execute("insert into orbek_mat.natureza_operacao (tipo_natureza, codigo_natureza_operacao, descricao) values"
              " ('S', 135711, 'VENDA DE PRODUCAO'), ('S', 135712, 'VENDA DE MERCADORIA')");
    b.execute("insert into orbek_fin.cliente (codigo_cliente, nome_cliente, razao_social, endereco, numero, cep, uf)"
              " values (135711, 'JOAO', 'JOAO DA SILVA', 'RUA UM', '', '78000000', 'MT')");
    // Series 1, number 123 and code 00000123 must agree with the parts of kChave, since the strict
    // reader compares header fields with the key. Change any of them together with the key and its
    // check digit.
    b.execute("insert into orbek_pdv.cupom (id_cupom, codigo_empresa, codigo_modelo_documento, situacao, serie,"
              " numero_cupom, data_emissao, chave_acesso, senha_chave_acesso, tipo_emissao_nfce, cpf, codigo_cliente,"
              " observacoes, valor_troco) values (135710, 13571, '65', 'D', '1', 123, '2026-12-19 10:30:00', $1,"
              " '00000123', 1, '12345678909', 135711, 'VOLTE SEMPRE', 5)",
              {db::Value(kChave)});
    // Many expectations are sums over these three rows, so a changed amount moves several of them.
    // Discounts and surcharges are each split over two columns that are added: 1 + 0.5 = 1.50 off
    // the first item, 0.25 + 0.25 = 0.50 on the second. Both tax columns are filled in the first
    // row (12.3 and 11) to show which one wins, and the approximate one is 0 in the second so that
    // 2.5 is taken.
    b.execute("insert into orbek_pdv.cupom_item (sequencial_ins, id_cupom, sequencial_produto, codigo_cfop,"
              " tipo_natureza, codigo_natureza_operacao, cest, unidade, quantidade, valor_unitario, valor_bruto,"
              " valor_desconto, valor_desconto_venda, valor_acrescimo, valor_acrescimo_venda, icms_cst, base_icms,"
              " aliquota_icms, valor_icms, base_icms_st, valor_icms_st, pis_cst, base_pis, aliquota_pis, valor_pis,"
              " valor_tributos_aproximados, valor_tributos) values"
              " (135711, 135710, 135711, '5102', 'S', 135711, null, 'KG', 1.5, 40, 60, 1, 0.5, 0, 0, '000', 60, 17, 10.2,"
              "  0, 0, '01', 60, 1.65, 0.99, 12.3, 11),"
              " (135712, 135710, 135712, '5405', 'S', 135712, '01.003.00', 'UN', 2, 10, 20, 0, 0, 0.25, 0.25, '060', 0,"
              "  0, 0, 0, 0, '07', 0, 0, 0, 0, 2.5),"
              " (135713, 135710, 135711, '5102', 'S', 135712, null, 'KG', 2.25, 40, 90, 0, 0, 0, 0, '000', 90, 17, 15.3,"
              "  0, 0, '01', 90, 1.65, 1.49, 18.45, 0)");
    b.execute("insert into orbek_pdv.forma_pagamento values (135711, 'DINHEIRO', '01')");
    // The 169 received equals the coupon's net total: 60 + 20 + 90 = 170, less 1.50 of discounts,
    // plus 0.50 of surcharges.
    b.execute("insert into orbek_pdv.cupom_recebimento (sequencial_recebimento, id_cupom, codigo_forma_pagamento, valor,"
              " origem) values (135711, 135710, 135711, 169, 'M')");
}

ContextoTX2NFCe contexto(const std::string& Ambiente, const std::string& Versao) {
    ContextoTX2NFCe c;
    c.ambiente = Ambiente;
    c.versao_xml = Versao;
    c.versao_xml_nfce = Versao;
    // A fixed clock keeps the results independent of the day the tests run. Like the coupon's
    // emission, it falls after 2021-04-05, the date given to the note's validity rows inserted
    // further down.
    c.agora = db::DateTime::fromDate(2026, 12, 19);
    return c;
}

// Only the id and the kind are set. The key, and everything else the lines need, has to come from
// the database.
TNFCe cupom(TTipoEnvioNFCe Tipo = TTipoEnvioNFCe::teNFCE) {
    TNFCe c;
    c.id_NFCe = 135710;
    c.TipoEnvio = Tipo;
    return c;
}

// The fields of the lines by name (the last one of a name wins), and whether a name is present.
std::map<std::string, std::string> campos(const std::vector<std::string>& Linhas) {
    std::map<std::string, std::string> r;
    // Splits at the first '=', so a later one stays in the value. Lines without '=', such as
    // INCLUIR and SALVAR, are skipped, and "CEAN_I03=" is kept as a present field with empty text.
    // Over a whole coupon's text the item fields of earlier items are overwritten, so such a map
    // suits header and total fields only.
    for (const std::string& l : Linhas)
        if (const std::size_t i = l.find('='); i != std::string::npos) r[l.substr(0, i)] = l.substr(i + 1);
    return r;
}

} // namespace

// The host's session with coupon 135710 and the database's source of its groups.
struct NFCeItensTest : ::testing::Test {
    // Declared before the source of the groups, so it is destroyed after it: members go in reverse
    // order, and the session outlives f.
    HostItens host;
    FonteCamposNFCeBanco f;
    void SetUp() override {
        // The rows need an open session. A fatal failure here also keeps gtest from running the
        // test body.
        ASSERT_TRUE(host.abre());
        criaCupomItens(ConexaoPontoVenda());
    }
};

TEST_F(NFCeItensTest, TheWholeCouponIsComposedFromTheDatabaseAndReadBackByTheStrictReader) {
    TNFCe c = cupom();
    // The object starts without a key; the check that follows shows that composing fills
    // chave_acesso from the coupon's row.
    ASSERT_TRUE(GerarTX2NFCe(c, f, contexto("Produção", "4.00")));
    EXPECT_EQ(c.chave_acesso, kChave);
    // The reader answers with the reason for refusal, so nullopt means the text was accepted.
    EXPECT_EQ(conferirTX2NFCe(c.NFCe), std::nullopt);

    // The groups are asked for one at a time instead of being picked out of the composed text, so
    // that an item's field can never be mistaken for one of the header.
    const std::map<std::string, std::string> cab = campos(f.cabecalho(c, contexto("Produção", "4.00")));
    // Several values are cut from the key: 51 from its start, 00000123 from the code and 3 from
    // its end. The support phone 0800 65 1234 has ten digits and so gets two zeros in front, while
    // the street number, empty for both issuer and customer, becomes "SN" twice.
    const std::vector<std::pair<std::string, std::string>> esperados{
        {"ID_A03", "NFCE" + kChave}, {"VERSAO_A02", "4.00"}, {"CUF_B02", "51"}, {"CNF_B03", "00000123"},
        // The nature of the largest item total (90 + 20 against 60).
        {"NATOP_B04", "135712 VENDA DE MERCADORIA"}, {"MOD_B06", "65"}, {"SERIE_B07", "1"}, {"NNF_B08", "123"},
        {"TPNF_B11", "1"}, {"IDDEST_B11A", "1"}, {"CMUNFG_B12", "5103403"}, {"TPIMP_B21", "4"}, {"TPEMIS_B22", "1"},
        {"CDV_B23", "3"}, {"TPAMB_B24", "1"}, {"INDFINAL_B25A", "1"}, {"INDPRES_B25B", "1"}, {"PROCEMI_B26", "0"},
        {"VERPROC_B27", "000"}, {"CNPJ_C02", "11222333000181"}, {"XFANT_C04", "CASA DE CARNES"}, {"NRO_C07", "SN"},
        {"CEP_C13", "78000000"}, {"FONE_C16", "006533221100"}, {"IE_C17", "131234567"}, {"CRT_C21", "3"},
        {"CPF_E03", "12345678909"}, {"XNOME_E04", "JOAO DA SILVA"}, {"XLGR_E06", "RUA UM"}, {"NRO_E07", "SN"},
        {"XBAIRRO_E09", "CENTRO"}, {"CMUN_E10", "5103403"}, {"XMUN_E11", "CUIABA"}, {"INDIEDEST_E16A", "9"},
        {"INFCPL_Z03", "VOLTE SEMPRE"}, {"CNPJ_ZD02", "99888777000166"}, {"FONE_ZD06", "000800651234"}};
    for (const auto& [nome, valor] : esperados) {
        SCOPED_TRACE(nome);
        // Stops at a missing field with its name in the trace; without this, at() would throw and
        // hide which one was absent.
        ASSERT_TRUE(cab.count(nome));
        EXPECT_EQ(cab.at(nome), valor);
    }
    ASSERT_TRUE(cab.count("DHEMI_B09"));
    EXPECT_EQ(cab.at("DHEMI_B09"), "2026-12-19T10:30:00-04:00");  // the issuer's zone (Mato Grosso), not the session's
    // Not before the note's version 1.10: no intermediary flag; no old-version date, no payment indicator.
    for (const char* ausente : {"indIntermed_b25c", "DEMI_B09", "INDPAG_B05", "CNPJ_E02", "IE_E17", "_id_cupom"})
        EXPECT_FALSE(cab.count(ausente)) << ausente;

    const std::map<std::string, std::string> tot = campos(f.totais(c, contexto("Produção", "4.00")));
    // Traced from the rows: ICMS 10.20 + 15.30 = 25.50, PIS 0.99 + 1.49 = 2.48, taxes 12.30 + 2.50
    // + 18.45 = 33.25, and net 170.00 - 1.50 + 0.50 = 169.00. The ICMS base is 60 + 90, as the
    // substituted item has none.
    const std::vector<std::pair<std::string, std::string>> totais{
        {"VBC_W03", "150.00"}, {"VICMS_W04", "25.50"}, {"VBCST_W05", "0.00"}, {"VPROD_W07", "170.00"},
        {"VPIS_W13", "2.48"}, {"VOUTRO_W15", "0.50"}, {"VDESC_W10", "1.50"}, {"VNF_W16", "169.00"},
        {"vTotTrib_W16a", "33.25"}, {"VFCP_W04H", "0.00"}, {"MODFRETE_X02", "9"}};
    for (const auto& [nome, valor] : totais) {
        SCOPED_TRACE(nome);
        EXPECT_EQ(tot.at(nome), valor);
    }

    const std::vector<std::vector<std::string>> itens = f.itens(c, contexto("Produção", "4.00"));
    // Fatal, because the lines below index the vector directly.
    ASSERT_EQ(itens.size(), 3u);
    const std::map<std::string, std::string> i1 = campos(itens[0]), i2 = campos(itens[1]);
    EXPECT_EQ(i1.at("NITEM_H02"), "1");
    EXPECT_EQ(i1.at("CEAN_I03"), "7891234567895");
    EXPECT_EQ(i1.at("XPROD_I04"), "PICANHA BOVINA");
    EXPECT_EQ(i1.at("NCM_I05"), "02013000");
    // The number of decimals belongs to the field, not to the value: four for the quantity, ten
    // for the unit price, four for the ICMS rate and two for the PIS rate.
    EXPECT_EQ(i1.at("QCOM_I10"), "1.5000");
    EXPECT_EQ(i1.at("VUNCOM_I10A"), "40.0000000000");
    // The stored code has three digits, origin first; only the last two go out here, so 000 gives
    // 00 and 060 gives 60.
    EXPECT_EQ(i1.at("CST_N12"), "00");
    EXPECT_EQ(i1.at("VBC_N15"), "60.00");
    EXPECT_EQ(i1.at("PICMS_N16"), "17.0000");
    EXPECT_EQ(i1.at("VICMS_N17"), "10.20");
    EXPECT_EQ(i1.at("VBC_Q07"), "60.00");
    EXPECT_EQ(i1.at("PPIS_Q08"), "1.65");
    EXPECT_EQ(i1.at("VDESC_I17"), "1.50");
    EXPECT_EQ(i1.at("vTotTrib_M02"), "12.30");  // the approximate taxes when positive
    // The substituted item: NCM "99" kept, CEST in 7 digits, no ICMS nor ST fields, PIS 07 without base.
    EXPECT_EQ(i2.at("NCM_I05"), "99");
    EXPECT_EQ(i2.at("CEST_I05c"), "0100300");
    EXPECT_EQ(i2.at("CST_N12"), "60");
    // These fields must be missing altogether. The row stores zeros for its bases and discounts,
    // and a line such as VBC_N15=0.00 would still fail the check.
    for (const char* ausente : {"CEAN_I03", "VBC_N15", "PICMS_N16", "VBCST_N21", "VBC_Q07", "VDESC_I17", "vIPI_O14"})
        EXPECT_FALSE(i2.count(ausente)) << ausente;
    EXPECT_EQ(i2.at("VOUTRO_I17A"), "0.50");
    EXPECT_EQ(i2.at("vTotTrib_M02"), "2.50");  // the total taxes otherwise
}

TEST_F(NFCeItensTest, EnvironmentVersionAndKindChangeTheLinesAsTheCouponsRulesSay) {
    // The blocks of this test share one session and nothing is undone between them, so their order
    // matters: the validity rows stay for what follows, and the block that changes the coupon's
    // key and model has to come last.
    db::Database& b = ConexaoPontoVenda();
    // Homologation: the recipient's name and the first item's description say so.
    {
        TNFCe c = cupom();
        ASSERT_TRUE(GerarTX2NFCe(c, f, contexto("Homologação", "4.00")));
        const std::map<std::string, std::string> cab = campos(f.cabecalho(c, contexto("Homologação", "4.00")));
        EXPECT_EQ(cab.at("TPAMB_B24"), "2");
        EXPECT_EQ(cab.at("XNOME_E04"), "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
        const auto itens = f.itens(c, contexto("Homologação", "4.00"));
        EXPECT_EQ(campos(itens.at(0)).at("XPROD_I04"), "NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
        // The third item is the same product as the first and keeps its own description, which
        // shows that the replacement goes by position and not by product.
        EXPECT_EQ(campos(itens.at(2)).at("XPROD_I04"), "PICANHA BOVINA");
    }
    // No environment, or one of neither kind: nothing is composed.
    for (const char* ambiente : {"", "Teste"}) {
        SCOPED_TRACE(ambiente);
        TNFCe c = cupom();
        try {
            GerarTX2NFCe(c, f, contexto(ambiente, "4.00"));
            // Reached only when nothing was thrown. The try block is used because the message
            // itself is compared, not just the exception's type.
            ADD_FAILURE() << "composed without its environment";
        } catch (const ErroTX2& e) {
            EXPECT_EQ(std::string(e.what()), kMsgAmbienteNFCe);
        }
        // One line may be left behind after the refusal, but not a composed coupon.
        EXPECT_TRUE(c.NFCe.size() <= 1u);
    }
    // XML 3.10: a blank barcode, no FCP totals, the change after "SALVAR"; still readable.
    {
        TNFCe c = cupom();
        ASSERT_TRUE(GerarTX2NFCe(c, f, contexto("Produção", "3.10")));
        EXPECT_EQ(conferirTX2NFCe(c.NFCe), std::nullopt);
        EXPECT_EQ(c.NFCe.back(), "ValorTroco=5.00");
        // The order is part of the format: the change is the one line the strict reader accepts
        // after SALVAR.
        EXPECT_EQ(c.NFCe[c.NFCe.size() - 2], "SALVAR");
        // Searched in the raw lines because a map would keep only the last item's barcode, which
        // is filled, and so hide the blank one of the second item.
        EXPECT_NE(std::find(c.NFCe.begin(), c.NFCe.end(), "CEAN_I03="), c.NFCe.end());
        EXPECT_EQ(campos(c.NFCe).count("VFCP_W04H"), 0u);
    }
    // The intermediary flag once note 1.10 is in force (the category's flag, 0 without one).
    {
        // Both versions start on the same date, so the date alone does not tell 1.10 from 1.
        b.execute("insert into orbek_pdv.nota_tecnica_vigencia values ('2020.006', 1.10, 'P', 13571, null,"
                  " '2021-04-05'), ('2020.006', 1, 'P', 13571, null, '2021-04-05')");
        TNFCe c = cupom();
        ASSERT_TRUE(GerarTX2NFCe(c, f, contexto("Produção", "4.00")));
        EXPECT_EQ(campos(c.NFCe).at("indIntermed_b25c"), "0");
    }
    // An NF-e of the coupon needs a key of model 55: the coupon's NFC-e key is refused, nothing composed.
    {
        TNFCe c = cupom(TTipoEnvioNFCe::TeNFE);
        try {
            GerarTX2NFCe(c, f, contexto("Produção", "4.00"));
            ADD_FAILURE() << "an NF-e composed with an NFC-e key";
        } catch (const ErroTX2& e) {
            // Only part of the message is compared, leaving the words around it free to change.
            EXPECT_NE(std::string(e.what()).find("o modelo da chave não é o do documento"), std::string::npos) << e.what();
        }
        // With its own key, series and number the NF-e is composed: "NFE" + key, printed on paper.
        const std::string chaveNFe = "51201211222333000181550010000001231000001230";
        // The model, series and number must change along with the key. The check digit changes
        // too, as it is a modulo 11 of the other 43 digits: with model 65 the weighted sum is 305,
        // remainder 8, digit 11 - 8 = 3; with 55 it is 297, remainder 0, digit 0.
        b.execute("update orbek_pdv.cupom set chave_acesso = $1, codigo_modelo_documento = '55', serie_nfe = '1',"
                  " numero_documento = 123 where id_cupom = 135710",
                  {db::Value(chaveNFe)});
        // Reuses the object of the refused attempt, so composing must not depend on a fresh one
        // and must pick up the updated row's key.
        ASSERT_TRUE(GerarTX2NFCe(c, f, contexto("Produção", "4.00")));
        EXPECT_EQ(c.chave_acesso, chaveNFe);
        const std::map<std::string, std::string> nfe = campos(c.NFCe);
        EXPECT_EQ(nfe.at("ID_A03"), "NFE" + chaveNFe);
        EXPECT_EQ(nfe.at("TPIMP_B21"), "1");
        EXPECT_EQ(nfe.at("INDIEDEST_E16A"), "9");  // a person
    }
}

TEST_F(NFCeItensTest, TheAnonymousConsumerHasNoRecipientAndARuralPropertyReplacesTheCustomer) {
    db::Database& b = ConexaoPontoVenda();
    // Eleven zeros stand for a consumer who gave no CPF, even though the coupon still points to a
    // registered customer. The e-mail of a single space must count as none.
    b.execute("update orbek_pdv.cupom set cpf = '00000000000', email = ' ' where id_cupom = 135710");
    TNFCe c = cupom();
    ASSERT_TRUE(GerarTX2NFCe(c, f, contexto("Produção", "4.00")));
    for (const std::string& l : c.NFCe) {
        // Looks for "_E" anywhere in the line, since the recipient's fields end in E02 to E16A.
        // Test data with "_E" inside a value would fail here as well.
        EXPECT_EQ(l.find("_E"), std::string::npos) << l;  // no recipient line
        // rfind with position 0 can match only at the start of the line, so this is a "does not
        // start with" check.
        EXPECT_NE(l.rfind("EmailDestinatario", 0), 0u) << l;
    }

    b.execute("insert into orbek_ven.entidade (id_entidade, nome) values (135711, 'JOAO DA SILVA')");
    b.execute("insert into orbek_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, cep, endereco,"
              " numero, telefone, cnpj_propriedade, complemento) values (135711, 135711, 'FAZENDA BOA VISTA',"
              " '78110000', 'ESTRADA DO GUARITA', 'KM 12', '65 99876-5432', '45.723.174/0001-10', 'SEDE')");
    // A real CPF is put back so that the property's CNPJ has something to displace; with the zeros
    // left in place, the missing CPF_E03 would prove nothing.
    b.execute("update orbek_pdv.cupom set cpf = '12345678909', id_propriedade_rural = 135711 where id_cupom = 135710");
    const std::map<std::string, std::string> cab = campos(f.cabecalho(c, contexto("Produção", "4.00")));
    EXPECT_EQ(cab.at("CNPJ_E02"), "45723174000110");
    EXPECT_FALSE(cab.count("CPF_E03"));
    EXPECT_EQ(cab.at("XLGR_E06"), "ESTRADA DO GUARITA");
    EXPECT_EQ(cab.at("NRO_E07"), "KM 12");
    EXPECT_EQ(cab.at("XCPL_E08"), "SEDE");
    // The property's row gives no district or city. Both follow from its postcode, 78110000.
    EXPECT_EQ(cab.at("XBAIRRO_E09"), "ZONA RURAL");
    EXPECT_EQ(cab.at("XMUN_E11"), "VARZEA GRANDE");
    // Eleven digits need a single zero to reach 12, against two for the issuer's ten-digit phone.
    EXPECT_EQ(cab.at("FONE_E16"), "065998765432");
}

TEST_F(NFCeItensTest, TheSimpleRegimesIcmsBaseTotalWaitsForACst900AndTheSubstitutionTotalCounts090) {
    db::Database& b = ConexaoPontoVenda();
    b.execute("update orbek_fis.empresa set regime_tributario = 1 where codigo_empresa = 13571");
    // Turns the two 000 rows into 102 and the 060 row into 500. The amounts are untouched, so the
    // bases of 60 and 90 are still stored when the total is expected to be 0.00.
    b.execute("update orbek_pdv.cupom_item set icms_cst = case icms_cst when '000' then '102' else '500' end"
              " where id_cupom = 135710");
    EXPECT_EQ(campos(f.totais(cupom(), contexto("Produção", "4.00"))).at("VBC_W03"), "0.00");
    const auto itens = f.itens(cupom(), contexto("Produção", "4.00"));
    EXPECT_EQ(campos(itens.at(0)).at("CSOSN_N12A"), "102");
    EXPECT_FALSE(campos(itens.at(0)).count("CST_N12"));
    b.execute("update orbek_pdv.cupom_item set icms_cst = '900' where sequencial_ins = 135713");
    // Only the row with code 900 counts: 90.00, and not the 150.00 of both bases.
    EXPECT_EQ(campos(f.totais(cupom(), contexto("Produção", "4.00"))).at("VBC_W03"), "90.00");

    b.execute("update orbek_fis.empresa set regime_tributario = 3 where codigo_empresa = 13571");
    // Back in the normal regime, code 090 splits the two groups: its substitution base of 30 and
    // tax of 2 enter the totals, yet the item's own lines must not show VBCST_N21.
    b.execute("update orbek_pdv.cupom_item set icms_cst = '090', base_icms_st = 30, valor_icms_st = 2"
              " where sequencial_ins = 135712");
    const std::map<std::string, std::string> tot = campos(f.totais(cupom(), contexto("Produção", "4.00")));
    EXPECT_EQ(tot.at("VBCST_W05"), "30.00");
    EXPECT_EQ(tot.at("VST_W06"), "2.00");
    EXPECT_FALSE(campos(f.itens(cupom(), contexto("Produção", "4.00")).at(1)).count("VBCST_N21"));
}

TEST(NFCeItens, TheStrictReaderRefusesWhatTheManagerCouldNotRead) {
    // The smallest text used here that the reader accepts, and it needs no database. Most cases
    // below alter it in one place, so a refusal can be traced to that change; the check right
    // after it shows that the starting point is good.
    const std::vector<std::string> base{"INCLUIR", "ID_A03=NFCE" + kChave, "MOD_B06=65", "NNF_B08=123", "CDV_B23=3",
                                        "INCLUIRITEM", "NITEM_H02=1", "SALVARITEM", "INCLUIRPARTE=YA", "tPag_YA02=01",
                                        "SALVARPARTE=YA", "SALVAR"};
    EXPECT_EQ(conferirTX2NFCe(base), std::nullopt);
    std::vector<std::string> comTroco = base;
    comTroco.push_back("ValorTroco=5.00");
    EXPECT_EQ(conferirTX2NFCe(comTroco), std::nullopt);

    const auto troca = [&](const std::string& De, const std::string& Para) {
        std::vector<std::string> l = base;
        // Replaces whole lines equal to De. If none matches, the text stays valid and its case
        // fails for lack of a refusal, so a mistyped line does not pass unnoticed.
        std::replace(l.begin(), l.end(), De, Para);
        return l;
    };
    const auto mais = [&](std::vector<std::string> Fim) {
        std::vector<std::string> l = base;
        // Adds lines after SALVAR, the part of the text where only a single, well-formed change is
        // allowed.
        l.insert(l.end(), Fim.begin(), Fim.end());
        return l;
    };
    const std::string outraChave = "51201211222333000181650010000001231000001234";  // wrong check digit
    // The check digit is right for model 55, so this key can be refused only for its model.
    const std::string chaveNFe = "51201211222333000181550010000001231000001230";
    struct Caso {
        const char* porque;
        std::vector<std::string> texto;
        const char* motivo;
    };
    // Each case must fail for its own reason. The repeated MOD_B06 has the same value both times
    // and is still refused. Without SALVARITEM, the payment block opens inside the item; without
    // SALVARPARTE=YA, SALVAR arrives with the block open. The last text lacks items too, but the
    // missing SALVAR is what must be reported.
    const std::vector<Caso> casos{
        {"the NF-e's 47 characters", troca("ID_A03=NFCE" + kChave, "ID_A03=NFe" + kChave), "deve ser NFCE ou NFE"},
        {"a wrong check digit", troca("ID_A03=NFCE" + kChave, "ID_A03=NFCE" + outraChave), "o dígito da chave"},
        {"an NF-e key in an NFC-e", troca("ID_A03=NFCE" + kChave, "ID_A03=NFCE" + chaveNFe), "o modelo da chave"},
        {"a number that is not the key's", troca("NNF_B08=123", "NNF_B08=124"), "NNF_B08"},
        {"a check digit that is not the key's", troca("CDV_B23=3", "CDV_B23=4"), "CDV_B23"},
        {"a line after SALVAR", mais({"ignorarmodo=true"}), "texto após SALVAR"},
        {"the change twice", mais({"ValorTroco=5.00", "ValorTroco=5.00"}), "ValorTroco repetido"},
        {"a badly formed change", mais({"ValorTroco=5"}), "decimais"},
        {"a header field twice", troca("CDV_B23=3", "MOD_B06=65"), "campo repetido"},
        {"an item left open", troca("SALVARITEM", "VPROD_I11=10.00"), "bloco dentro de ITEM"},
        {"a block left open at the end", troca("SALVARPARTE=YA", "VPAG_YA03=10.00"), "não foi fechado"},
        {"a field outside the layout", troca("NITEM_H02=1", "XYZ_Q99=1"), "fora do leiaute"},
        {"an invalid value", troca("tPag_YA02=01", "tPag_YA02=1"), "deve ser um de"},
        {"no item", {"INCLUIR", "ID_A03=NFCE" + kChave, "SALVAR"}, "sem itens"},
        {"no key", {"INCLUIR", "INCLUIRITEM", "NITEM_H02=1", "SALVARITEM", "SALVAR"}, "sem ID_A03"},
        {"not ended", {"INCLUIR", "ID_A03=NFCE" + kChave}, "não termina em SALVAR"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porque);
        const auto r = conferirTX2NFCe(c.texto);
        // Fatal, because the next line dereferences the result.
        ASSERT_TRUE(r.has_value());
        EXPECT_NE(r->find(c.motivo), std::string::npos) << *r;
    }
}

TEST_F(NFCeItensTest, TheSatItemRowsReadTheSameItems) {
    db::Database& b = ConexaoPontoVenda();
    // Only the second item changes; the company stays in the normal regime, yet the three-digit
    // code 500 is expected in the CSOSN column and not split into origin and CST.
    b.execute("update orbek_pdv.cupom_item set icms_cst = '500', origem_mercadoria = '9', pis_cst = '03',"
              " quantidade_base_pis = 2.5, valor_pis = 0.3 where sequencial_ins = 135712");
    db::Query q;
    q.setDatabase(&b);
    FonteTagsSAT fonte;
    fonte.abreItens(q, 135710);
    const auto campo = [&](const char* Nome) {
        const db::Field& f = q.FieldByName(Nome);
        // Makes a null column visible as text, so that it cannot be confused with an empty string.
        return f.isNull() ? std::string("<null>") : f.asString();
    };
    ASSERT_FALSE(q.Eof());
    // The same item is formatted differently from the coupon's lines: the unit price has two
    // decimals and not ten, and the PIS rate is a fraction, 1.65 / 100 = 0.0165. The barcode is
    // expected null although the product has one.
    const std::vector<std::pair<const char*, std::string>> primeiro{
        {"nItem_H02", "1"},       {"cProd_I02", "1001"},      {"cEAN_I03", "<null>"},      {"xProd_I04", "PICANHA BOVINA"},
        {"NCM_I05", "02013000"},  {"CFOP_I06", "5102"},       {"uCom_I07", "KG"},          {"qCom_I08", "1.5000"},
        {"vUnCom_I09", "40.00"},  {"indRegra_I11", "A"},      {"vDesc_I12", "1.50"},       {"vOutro_I13", "<null>"},
        {"VITEM12741_M02", "12.30"}, {"Orig_N06", "0"},       {"CST_N07", "00"},           {"pICMS_N08", "17.00"},
        {"CSOSN_N10", "<null>"},  {"CST_Q07", "01"},          {"vBC_Q08", "60.00"},        {"pPIS_Q09", "0.0165"},
        {"qBCProd_Q11", "<null>"}, {"FIM", "<null>"}};
    for (const auto& [nome, valor] : primeiro) EXPECT_EQ(campo(nome), valor) << nome;
    q.Next();
    ASSERT_FALSE(q.Eof());
    // The simple regime's code: the origin (9 as 0) and the CSOSN; PIS by quantity.
    const std::vector<std::pair<const char*, std::string>> segundo{
        {"nItem_H02", "2"},  {"NCM_I05", "99"},       {"CEST_I05C", "0100300"}, {"Orig_N06", "0"},
        {"CST_N07", "<null>"}, {"pICMS_N08", "<null>"}, {"CSOSN_N10", "500"},   {"vOutro_I13", "0.50"},
        {"vBC_Q08", "<null>"}, {"qBCProd_Q11", "2.5"},  {"vAliqProd_Q12", "0.30"}};
    for (const auto& [nome, valor] : segundo) EXPECT_EQ(campo(nome), valor) << nome;
    // One step reaches the third item and the next goes past it, so the query must hold exactly
    // three rows.
    q.Next();
    q.Next();
    EXPECT_TRUE(q.Eof());
}
