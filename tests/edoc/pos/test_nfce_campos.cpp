// The coupon's payment parts, intermediary, change, e-mail and the technical note's date read on
// the point-of-sale connection.
#include "edoc/pos/nfce_campos.h"
#include "edoc/pos/nfce_cupom.h"
#include "edoc/manager/tx2.h"
#include "platform/db/db.h"
#include "tests/edoc/pos/apoio_nfce.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

using namespace orbek;

namespace {

// The host's session, closed (its work rolled back) however the test ends.
struct HostCampos : test::HostPDVTeste {
    ~HostCampos() { fecha(); }
};

// Company 13561: a cash, a credit card and a "99" payment form; two card operators; a category
// sold through an intermediary; coupon 135610 with change 5.00, paid by a card receipt with an
// approved operation, a cancelled card receipt, a card receipt never approved and cash.
void criaCupomCampos(db::Database& b) {
    // The technical note's dates are each test's own (the host's work is rolled back at its end).
    b.execute("delete from orbek_pdv.nota_tecnica_vigencia where codigo_nota_tecnica = '2020.006'");
    b.execute("insert into orbek_pdv.forma_pagamento values (135611, 'DINHEIRO', '01'), (135612, 'CREDITO', '03'),"
              " (135613, 'VALE OBRA', '99')");
    b.execute("insert into orbek_pdv.operadora_cartao values (135611, 'REDE HIPERCARD', '60419645000195'),"
              " (135612, 'REDE ELO', null)");
    b.execute("insert into orbek_pdv.categoria_pedido values (135611, 'APLICATIVO', 1, '11222333000181', 'LOJA-135')");
    b.execute("insert into orbek_pdv.cupom (id_cupom, codigo_empresa, codigo_modelo_documento, situacao, valor_troco,"
              " email) values (135610, 13561, '65', 'D', 5, ''),"
              " (135620, 13561, '65', 'D', 0, 'cliente@exemplo.com')");
    b.execute("insert into orbek_pdv.cupom_recebimento (sequencial_recebimento, id_cupom, codigo_forma_pagamento, valor,"
              " origem, sequencial_operadora, protocolo_autorizacao) values"
              " (135611, 135610, 135611, 20, null, null, null),"      // cash typed by hand
              " (135612, 135610, 135612, 30, 'T', 135611, 'AUT77'),"  // approved card
              " (135613, 135610, 135612, 40, 'T', 135612, 'AUT78'),"  // approved, then cancelled
              " (135614, 135610, 135612, 50, 'T', 135612, null),"     // never approved
              " (135615, 135620, 135613, 10, 'M', null, null)");
    b.execute("insert into orbek_pdv.operacao_tef (sequencial_operacao, sequencial_recebimento, tipo_operacao) values"
              " (135611, 135612, 'CRT'), (135612, 135613, 'CRT'), (135613, 135613, 'CNC')");
}

void vigencia(db::Database& b, double Versao, const char* Data) {
    b.execute("insert into orbek_pdv.nota_tecnica_vigencia values ('2020.006', $1, 'H', 13561, null, $2::timestamp)",
              {db::Value(Versao), db::Value(std::string(Data))});
}

ContextoTX2NFCe contextoCampos(const std::string& Versao) {
    ContextoTX2NFCe c;
    c.ambiente = "Homologação";
    c.versao_xml = Versao;
    c.versao_xml_nfce = Versao;
    c.agora = db::DateTime::fromDate(2026, 12, 19);
    return c;
}

TNFCe cupom(double Id) {
    TNFCe c;
    c.id_NFCe = Id;
    return c;
}

} // namespace

TEST(NFCeCampos, PaymentsCardsFirstApprovedOnlyWithChangeByVersionBrandAndTaxId) {
    HostCampos host;
    ASSERT_TRUE(host.abre());
    db::Database& b = ConexaoPontoVenda();
    criaCupomCampos(b);
    FonteCamposNFCeBanco f;
    struct Caso {
        const char* versao;
        bool nota110;  // the note's version 1.10 in force: the tax ids of YA05
        std::string enviou;
        std::vector<std::vector<std::string>> esperado;
    };
    const std::vector<Caso> casos{
        {"4.00", false, "0",
         {{"tPag_YA02=03", "vPag_YA03=30.00", "tpIntegra_YA04a=1", "tBand_YA06=07", "cAut_YA07=AUT77"},
          {"tPag_YA02=01", "vPag_YA03=25.00", "vTroco_YA09=5.00"}}},
        {"3.10", false, "0",
         {{"tPag_YA02=03", "vPag_YA03=30.00", "tpIntegra_YA04a=1", "tBand_YA06=07", "cAut_YA07=AUT77"},
          {"tPag_YA02=01", "vPag_YA03=20.00"}}},
        {"4.00", true, "0",
         {{"tPag_YA02=03", "vPag_YA03=30.00", "tpIntegra_YA04a=1", "CNPJ_YA05=60419645000195", "tBand_YA06=07",
           "cAut_YA07=AUT77"},
          {"tPag_YA02=01", "vPag_YA03=25.00", "vTroco_YA09=5.00"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.versao) + (c.nota110 ? " note 1.10" : ""));
        b.execute("delete from orbek_pdv.nota_tecnica_vigencia where codigo_empresa = 13561");
        if (c.nota110) vigencia(b, 1.10, "2021-04-05");
        const std::vector<PagamentoNFCe> p = f.pagamentos(cupom(135610), contextoCampos(c.versao), c.enviou);
        ASSERT_EQ(p.size(), c.esperado.size());
        for (size_t i = 0; i < p.size(); ++i) EXPECT_EQ(p[i].linhas, c.esperado[i]);
        EXPECT_EQ(p.front().tPag, "03");
    }
    // Through an intermediary (flag 1) its tax id goes in YA05 of every payment, and YB follows.
    b.execute("update orbek_pdv.cupom set sequencial_categoria_pedido = 135611 where id_cupom = 135610");
    const std::vector<PagamentoNFCe> p = f.pagamentos(cupom(135610), contextoCampos("4.00"), "1");
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[1].linhas, (std::vector<std::string>{"tPag_YA02=01", "vPag_YA03=25.00", "CNPJ_YA05=11222333000181",
                                                     "vTroco_YA09=5.00"}));
    EXPECT_EQ(f.intermediador(cupom(135610), "1"),
              (std::vector<std::string>{"CNPJ_YB02=11222333000181", "idCadIntTran_YB03=LOJA-135"}));
    EXPECT_TRUE(f.intermediador(cupom(135610), "0").empty());
    EXPECT_TRUE(f.intermediador(cupom(135620), "1").empty());  // no category: no YB
    EXPECT_EQ(f.troco(cupom(135610)), std::vector<std::string>{"ValorTroco=5.00"});
}

TEST(NFCeCampos, ACardReceiptWithoutItsOperatorTakesTheTaxIdOfItsNetworksOperatorNamingTheCard) {
    HostCampos host;
    ASSERT_TRUE(host.abre());
    db::Database& b = ConexaoPontoVenda();
    criaCupomCampos(b);
    vigencia(b, 1.10, "2021-04-05");
    // Network REDE has two VISA operators (the higher id wins) and a MASTERCARD one without a tax
    // id; network CIELO has its own VISA operator.
    b.execute("insert into orbek_pdv.operadora_cartao (sequencial_operadora, descricao, cnpj, rede) values"
              " (135613, 'VISA CREDITO', '13561300000191', 'REDE'),"
              " (135614, 'Visa Debito', '13561400000118', 'REDE'),"
              " (135615, 'VISA', '13561500000144', 'CIELO'),"
              " (135616, 'MASTERCARD', null, 'REDE')");
    b.execute("insert into orbek_pdv.cupom (id_cupom, codigo_empresa, codigo_modelo_documento, situacao, valor_troco)"
              " values (135630, 13561, '65', 'D', 0)");
    b.execute("insert into orbek_pdv.cupom_recebimento (sequencial_recebimento, id_cupom, codigo_forma_pagamento, valor,"
              " origem, protocolo_autorizacao) values (135631, 135630, 135612, 12, 'T', 'AUT90')");
    b.execute("insert into orbek_pdv.operacao_tef (sequencial_operacao, sequencial_recebimento, tipo_operacao)"
              " values (135631, 135631, 'CRT')");
    struct Caso {
        const char* rede;        // null: none
        const char* nomeCartao;  // null: none
        const char* cnpj;        // null: no CNPJ_YA05 line
        const char* bandeira;
    } casos[] = {
        {"rede ", "visa", "13561400000118", "01"},
        {"CIELO", "VISA", "13561500000144", "01"},
        {"REDE", "MASTERCARD", nullptr, "02"},  // the network's operator has no tax id
        {"REDE", "ELO", nullptr, "06"},         // no operator of the network names it
        {"REDE", "  ", nullptr, "99"},          // a blank name names no operator
        {"REDE", nullptr, nullptr, "99"},
        {nullptr, "VISA", nullptr, "01"},       // no network: no operator is taken
        {"GETNET", "VISA", nullptr, "01"},
    };
    FonteCamposNFCeBanco f;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.rede ? c.rede : "(null)") + " / " + (c.nomeCartao ? c.nomeCartao : "(null)"));
        b.execute("update orbek_pdv.cupom_recebimento set rede = $1, nome_cartao = $2 where sequencial_recebimento = 135631",
                  {c.rede ? db::Value(std::string(c.rede)) : db::Value(), c.nomeCartao ? db::Value(std::string(c.nomeCartao)) : db::Value()});
        const std::vector<PagamentoNFCe> p = f.pagamentos(cupom(135630), contextoCampos("4.00"), "0");
        ASSERT_EQ(p.size(), 1u);
        std::vector<std::string> esperado{"tPag_YA02=03", "vPag_YA03=12.00", "tpIntegra_YA04a=1"};
        if (c.cnpj) esperado.push_back(std::string("CNPJ_YA05=") + c.cnpj);
        esperado.push_back(std::string("tBand_YA06=") + c.bandeira);
        esperado.push_back("cAut_YA07=AUT90");
        EXPECT_EQ(p[0].linhas, esperado);
    }
    // The receipt's own operator decides, even without a tax id of its own.
    b.execute("update orbek_pdv.cupom_recebimento set rede = 'REDE', nome_cartao = 'VISA', sequencial_operadora = 135612"
              " where sequencial_recebimento = 135631");
    EXPECT_EQ(f.pagamentos(cupom(135630), contextoCampos("4.00"), "0").at(0).linhas,
              (std::vector<std::string>{"tPag_YA02=03", "vPag_YA03=12.00", "tpIntegra_YA04a=1", "tBand_YA06=06",
                                        "cAut_YA07=AUT90"}));
}

TEST(NFCeCampos, OtherMeansDescribedOnceTheNoteSaysSoAndTheEmailAndNoteDate) {
    HostCampos host;
    ASSERT_TRUE(host.abre());
    db::Database& b = ConexaoPontoVenda();
    criaCupomCampos(b);
    FonteCamposNFCeBanco f;
    EXPECT_EQ(f.pagamentos(cupom(135620), contextoCampos("4.00"), "0").at(0).linhas,
              (std::vector<std::string>{"tPag_YA02=99", "vPag_YA03=10.00"}));
    vigencia(b, 1.20, "2021-06-01");
    EXPECT_EQ(f.pagamentos(cupom(135620), contextoCampos("4.00"), "0").at(0).linhas,
              (std::vector<std::string>{"tPag_YA02=99", "xPag_YA02a=VALE OBRA", "vPag_YA03=10.00"}));
    b.execute("update orbek_pdv.cupom set desc_meio_pagamento_sefaz = 'VALE CONVENIO' where id_cupom = 135620");
    EXPECT_EQ(f.pagamentos(cupom(135620), contextoCampos("4.00"), "0").at(0).linhas.at(1), "xPag_YA02a=VALE CONVENIO");

    EXPECT_EQ(f.email(cupom(135620)), "cliente@exemplo.com");
    EXPECT_EQ(f.email(cupom(135610)), "");  // the anonymous consumer leaves no address
    EXPECT_FALSE(f.vigenciaIntermediador(cupom(135610), "H").has_value());
    vigencia(b, 1, "2021-04-05");
    ASSERT_TRUE(f.vigenciaIntermediador(cupom(135610), "H").has_value());
    EXPECT_EQ(*f.vigenciaIntermediador(cupom(135610), "H"), db::DateTime::fromDate(2021, 4, 5));
    EXPECT_FALSE(f.vigenciaIntermediador(cupom(135610), "P").has_value());
}

// A source whose header, totals and items are fixed, with the rest read from the database.
struct FonteCabecalhoFixo : FonteCamposNFCeBanco {
    std::vector<std::string> cabecalho(const TNFCe&, const ContextoTX2NFCe&) override {
        return {"ID_A03=NFCE51201211222333000181650010000001231000001233", "MOD_B06=65", "indIntermed_b25c=1"};
    }
    std::vector<std::string> totais(const TNFCe&, const ContextoTX2NFCe&) override { return {"VNF_W16=50.00"}; }
    std::vector<std::vector<std::string>> itens(const TNFCe&, const ContextoTX2NFCe&) override {
        return {{"NITEM_H02=1", "XPROD_I04=PICANHA"}};
    }
};

TEST(NFCeCampos, ACouponComposedWithTheDatabasesPartsAndWithoutKeyNothingIsComposed) {
    HostCampos host;
    ASSERT_TRUE(host.abre());
    db::Database& b = ConexaoPontoVenda();
    criaCupomCampos(b);
    vigencia(b, 1, "2021-04-05");
    b.execute("update orbek_pdv.cupom set sequencial_categoria_pedido = 135611 where id_cupom = 135610");
    for (const char* versao : {"4.00", "3.10"}) {
        SCOPED_TRACE(versao);
        FonteCabecalhoFixo f;
        TNFCe c = cupom(135610);
        ASSERT_TRUE(GerarTX2NFCe(c, f, contextoCampos(versao)));
        const bool temTroco = std::find(c.NFCe.begin(), c.NFCe.end(), "vTroco_YA09=5.00") != c.NFCe.end();
        const bool temValorTroco = std::find(c.NFCe.begin(), c.NFCe.end(), "ValorTroco=5.00") != c.NFCe.end();
        EXPECT_EQ(temTroco, std::string(versao) == "4.00");
        EXPECT_EQ(temValorTroco, std::string(versao) == "3.10");
        EXPECT_NE(std::find(c.NFCe.begin(), c.NFCe.end(), "CNPJ_YB02=11222333000181"), c.NFCe.end());
    }
    // The database's own header: the coupon has no key, so nothing is composed.
    FonteCamposNFCeBanco doBanco;
    TNFCe c = cupom(135610);
    try {
        GerarTX2NFCe(c, doBanco, contextoCampos("4.00"));
        ADD_FAILURE() << "composed without a key";
    } catch (const ErroTX2& e) {
        EXPECT_NE(std::string(e.what()).find("A chave de acesso do cupom não foi gerada"), std::string::npos) << e.what();
    }
}

TEST(NFCeCampos, ACancelledCouponsReceiptsAreToBeSentAgainOnlyWithAnActiveStoreCreditForm) {
    HostCampos host;
    ASSERT_TRUE(host.abre());
    db::Database& b = ConexaoPontoVenda();
    criaCupomCampos(b);
    b.execute("update orbek_pdv.cupom_recebimento set recebimento_enviado = 1");
    auto enviados = [&] {
        db::Result r = b.execute("select count(*) from orbek_pdv.cupom_recebimento where id_cupom = 135610"
                                 " and recebimento_enviado = 1");
        return std::string(PQgetvalue(r.get(), 0, 0));
    };
    b.execute("insert into orbek_pdv.forma_pagamento values (135614, 'CREDIARIO', '05', 0)");
    MarcarCupomCancelado(135610, "", "DESISTENCIA", "caixa");
    EXPECT_EQ(enviados(), "4");  // the code 05 form is inactive: the receipts stay sent
    b.execute("update orbek_pdv.forma_pagamento set ativo = 1 where codigo_forma_pagamento = 135614");
    MarcarCupomCancelado(135610, "", "DESISTENCIA", "caixa");
    EXPECT_EQ(enviados(), "0");
    db::Result r = b.execute("select situacao from orbek_pdv.cupom where id_cupom = 135610");
    EXPECT_EQ(std::string(PQgetvalue(r.get(), 0, 0)), "C");
    r = b.execute("select count(*) from orbek_pdv.cupom_recebimento where id_cupom = 135620 and recebimento_enviado = 1");
    EXPECT_EQ(std::string(PQgetvalue(r.get(), 0, 0)), "1");  // another coupon's receipt is left alone
}
