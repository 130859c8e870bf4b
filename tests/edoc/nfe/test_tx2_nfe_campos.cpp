// The NF-e's document and item fields from the system's queries, over the demo's outgoing note
// 25001 (company 1 in Mato Grosso, a taxpaying recipient in São Paulo, one item of 1,500.00): the
// item's tax groups by its ICMS tag and the totals they add up to, the product fields, the
// identification, the recipient's address, transport, export and texts, and what may not be sent.
#include "edoc/nfe/tx2_nfe.h"
#include "frame/rotinas.h"
#include "platform/db/db.h"
#include "tests/support/banco_compartilhado.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace orbek;
using namespace orbek::test;

namespace camposnfe {

using Linhas = std::vector<std::string>;

bool tem(const Linhas& l, const std::string& linha) { return std::find(l.begin(), l.end(), linha) != l.end(); }
bool temCampo(const Linhas& l, const std::string& campo) {
    return std::any_of(l.begin(), l.end(), [&](const std::string& x) { return x.rfind(campo + "=", 0) == 0; });
}

struct CamposNFeTest : ::testing::Test {
    db::Database& banco = bancoCompartilhado();
    double id = 0;
    void SetUp() override {
        if (banco.InTransaction()) banco.Rollback();
        banco.StartTransaction();
        const db::Result r = banco.execute(
            "select id_nota_fiscal::text from orbek_nfe.nota_fiscal where origem = 'F' and sequencial_nota = 25001");
        ASSERT_EQ(PQntuples(r.get()), 1);
        id = db::toNumber(PQgetvalue(r.get(), 0, 0));
    }
    void TearDown() override {
        if (banco.InTransaction()) banco.Rollback();
    }
    void sql(const std::string& comando) { banco.execute(comando); }
    void nota(const std::string& sets) { sql("update orbek_nfe.nota_fiscal set " + sets + " where id_nota_fiscal = " + db::formatFloat(id)); }
    void item(const std::string& sets) { sql("update orbek_nfe.item_nota set " + sets + " where id_item_nota = 25001"); }
    Linhas documento(const std::string& ambiente = "P") { return FonteCamposNFeBanco(ambiente, "ORBEK").documento(id).linhas; }
    Linhas primeiroItem(const std::string& instalacao = "ORBEK") {
        const auto itens = FonteCamposNFeBanco("P", instalacao).itens(id);
        return itens.empty() ? Linhas{} : itens.front().linhas;
    }
    // The refusal of the document or of its items; empty when both may be sent.
    std::string recusa() {
        try {
            documento();
            primeiroItem();
        } catch (const ErroTX2& e) {
            return e.what();
        }
        return {};
    }
};

// Each ICMS tag sends its own fields (a group that does not apply sends nothing), the other tax
// groups theirs, and the totals are what the items send.
TEST_F(CamposNFeTest, TheItemsTaxGroupsFollowItsTagsAndTheTotalsAddWhatTheyCarry) {
    struct Caso {
        int regime;
        std::string item;
        double total;
        Linhas noItem;
        Linhas foraDoItem;
        Linhas naNota;
    };
    const Caso casos[] = {
        {3, "cst_icms = '000', base_icms = 1500, aliquota_icms = 12, valor_icms = 180", 1500,
         {"orig_N11=0", "CST_N12=00", "modBC_N13=3", "vBC_N15=1500.00", "pICMS_N16=12.0000", "vICMS_N17=180.00"},
         {"CSOSN_N12a", "vBCST_N21", "pFCP_N17b", "pRedBC_N14", "CST_O09", "vBC_P02", "vBCUFDest_NA03", "pDevol_UA02"},
         {"vBC_W03=1500.00", "vICMS_W04=180.00", "vST_W06=0.00", "vProd_W07=1500.00", "vPIS_W13=24.75", "vCOFINS_W14=114.00",
          "vNF_W16=1500.00", "CRT_C21=3"}},
        {3, "cst_icms = '210', base_icms = 1500, aliquota_icms = 12, valor_icms = 180, base_icms_st = 2000, aliquota_icms_st = 17,"
            " valor_icms_st = 160, mva_st = 33.33",
         1660,
         {"orig_N11=2", "CST_N12=10", "vICMS_N17=180.00", "modBCST_N18=4", "pMVAST_N19=33.3300", "vBCST_N21=2000.00",
          "pICMSST_N22=17.0000", "vICMSST_N23=160.00"},
         {"pRedBCST_N20", "vBCFCPST_N23a"},
         {"vBCST_W05=2000.00", "vST_W06=160.00", "vNF_W16=1660.00"}},
        {3, "cst_icms = '040', valor_icms_desonerado = 180, motivo_desoneracao = 9", 1320,
         {"CST_N12=40", "vICMSDeson_N28a=180.00", "motDesICMS_N28=9"},
         {"modBC_N13", "vBC_N15", "vICMS_N17"},
         {"vBC_W03=0.00", "vICMS_W04=0.00", "vICMSDeson_W04a=180.00", "vNF_W16=1320.00"}},
        // The poverty fund's part is sent apart and taken out of the ICMS.
        {3, "cst_icms = '000', base_icms = 1500, aliquota_icms = 12, valor_icms = 210, base_fcp = 1500, percentual_fcp = 2,"
            " valor_fcp = 30",
         1500,
         {"vICMS_N17=180.00", "pFCP_N17b=2.0000", "vFCP_N17c=30.00"},
         {"vBCFCP_N17a"},
         {"vICMS_W04=180.00", "vFCP_W04h=30.00"}},
        // Single phase: its quantities and values; the ICMS base and value of the note are zero.
        {3, "cst_icms = '002', quantidade_bc_mono = 1000, aliquota_ad_rem = 1.2, valor_icms_mono = 1200", 1500,
         {"CST_N12=02", "qBCMono_N37a=1000.0000", "adRemICMS_N38=1.2000", "vICMSMono_N39=1200.00"},
         {"vBC_N15", "qBCMonoReten_N39a"},
         {"vBC_W03=0.00", "vICMS_W04=0.00", "qBCMono_W06b1=1000.00", "vICMSMono_W06c=1200.00", "vICMSMonoReten_W06d=0.00"}},
        // Simple regime: the CSOSN with origin 0; the note's ICMS totals are zero without a CSOSN 900 item.
        {1, "cst_icms = '101', percentual_credito_sn = 1.25, valor_credito_sn = 18.75", 1500,
         {"orig_N11=0", "CSOSN_N12a=101", "pCredSN_N29=1.2500", "vCredICMSSN_N30=18.75"},
         {"CST_N12", "vBC_N15"},
         {"vBC_W03=0.00", "vICMS_W04=0.00", "CRT_C21=1"}},
        {1, "cst_icms = '900', modalidade_bc_icms = 3, base_icms = 1500, aliquota_icms = 12, valor_icms = 180", 1500,
         {"CSOSN_N12a=900", "vBC_N15=1500.00", "vICMS_N17=180.00"},
         {"CST_N12", "pCredSN_N29"},
         {"vBC_W03=1500.00", "vICMS_W04=180.00"}},
        // IPI, PIS by quantity, COFINS not taxed, the destination's share and the returned IPI.
        {3, "cst_icms = '000', base_icms = 1500, aliquota_icms = 12, valor_icms = 180, cst_ipi = '50', base_ipi = 1500,"
            " aliquota_ipi = 10, valor_ipi = 150, cst_pis = '03', base_pis = 10, aliquota_pis = 0.5, valor_pis = 5,"
            " cst_cofins = '06', base_cofins = null, aliquota_cofins = null, valor_cofins = null",
         1650,
         {"cEnq_O06=999", "CST_O09=50", "vBC_O10=1500.00", "pIPI_O13=10.0000", "vIPI_O14=150.00", "CST_Q06=03",
          "qBCProd_Q10=10.0000", "vAliqProd_Q11=0.5000", "vPIS_Q09=5.00", "CST_S06=06"},
         {"vBC_Q07", "vBC_S07", "vCOFINS_S11"},
         {"vIPI_W12=150.00", "vPIS_W13=5.00", "vCOFINS_W14=0.00", "vNF_W16=1650.00"}},
        {3, "cst_icms = '000', base_icms = 1500, aliquota_icms = 12, valor_icms = 180, cst_ipi = '53', base_icms_uf_dest = 1500,"
            " percentual_fcp_uf_dest = 2, aliquota_icms_uf_dest = 18, aliquota_icms_interestadual = 12, valor_fcp_uf_dest = 30,"
            " valor_icms_uf_dest = 90, valor_icms_uf_remet = 0, percentual_devolucao = 100, valor_ipi_devolvido = 50",
         1550,
         {"CST_O09=53", "vBCUFDest_NA03=1500.00", "pICMSUFDest_NA07=18.0000", "pICMSInter_NA09=12.00",
          "pICMSInterPart_NA11=100.0000", "vICMSUFDest_NA15=90.00", "vICMSUFRemet_NA17=0.00", "pDevol_UA02=100.00",
          "vIPIDevol_UA04=50.00"},
         {"vBC_O10", "vIPI_O14"},
         {"vFCPUFDest_W04c=30.00", "vICMSUFDest_W04e=90.00", "vIPIDevol_W12a=50.00", "indFinal_B25a=1", "vNF_W16=1550.00"}},
    };
    for (const Caso& c : casos) {
        sql("savepoint caso");
        sql("update orbek_fis.empresa set regime_tributario = " + std::to_string(c.regime) + " where codigo_empresa = 1");
        item("modalidade_bc_icms = null, base_icms = null, aliquota_icms = null, valor_icms = null");
        item(c.item);
        nota("valor_total = " + db::fixedNumber(c.total, 2));
        const Linhas i = primeiroItem(), d = documento();
        for (const std::string& l : c.noItem) EXPECT_TRUE(tem(i, l)) << c.item << ": " << l;
        for (const std::string& l : c.foraDoItem) EXPECT_FALSE(temCampo(i, l)) << c.item << ": " << l;
        for (const std::string& l : c.naNota) EXPECT_TRUE(tem(d, l)) << c.item << ": " << l;
        Linhas texto{"INCLUIR"};
        texto.insert(texto.end(), d.begin(), d.end());
        texto.push_back("INCLUIRITEM");
        texto.insert(texto.end(), i.begin(), i.end());
        texto.insert(texto.end(), {"SALVARITEM", "SALVAR"});
        EXPECT_EQ(conferirTX2NFe(texto), std::nullopt) << c.item;
        sql("rollback to savepoint caso");
    }
}

// What a note or an item cannot send as it stands stops the composition with its reason.
TEST_F(CamposNFeTest, WhatCannotBeSentRightIsRefusedWithItsReason) {
    const std::string doItem = "Atenção! O item 1 (produto 1001) ", daNota = "Atenção! A nota 25001 ";
    const std::pair<std::vector<std::string>, std::string> casos[] = {
        {{"update orbek_ven.produto set ean = '4006381333932' where sequencial_produto = 9101"},
         doItem + "tem o GTIN 4006381333932, cujo dígito verificador não confere."},
        {{"update orbek_ven.produto set id_classificacao_fiscal = null where sequencial_produto = 9101"},
         doItem + "não tem o NCM (8 dígitos) na classificação fiscal do seu produto."},
        {{"update orbek_nfe.item_nota set cfop = '5101' where id_item_nota = 25001"},
         doItem + "tem o CFOP 5101, mas uma saída interestadual usa um CFOP iniciado por 6."},
        {{"update orbek_nfe.item_nota set cst_icms = null where id_item_nota = 25001"}, doItem + "não tem a tributação do ICMS."},
        {{"update orbek_nfe.item_nota set valor_icms = 170 where id_item_nota = 25001"},
         doItem + "tem o ICMS de 170.00, que não é a base 1500.00 × alíquota 12.0000% (180.00)."},
        {{"update orbek_nfe.item_nota set cst_pis = null where id_item_nota = 25001"}, doItem + "não tem a tributação do PIS."},
        {{"update orbek_nfe.item_nota set valor_cofins = 100 where id_item_nota = 25001"},
         doItem + "tem o COFINS de 100.00, que não é a base 1500.00 × alíquota 7.6000% (114.00)."},
        {{"update orbek_nfe.item_nota set cst_icms = '001' where id_item_nota = 25001"},
         "Atenção! O campo CST_N12 (\"01\") deve ser um de 00|02|10|15|20|30|40|41|50|51|53|60|61|70|90."},
        {{"update orbek_nfe.nota_fiscal set valor_total = 1400 where sequencial_nota = 25001 and origem = 'F'"},
         daNota + "tem o total (vNF_W16) 1400.00, que não é o total dos produtos, impostos e despesas dos seus itens (1500.00)."},
        {{"update orbek_nfe.parametros set versao_processo = null where codigo_empresa = 1"},
         daNota + "não tem a versão do programa emissor nos parâmetros do eDoc (verProc_B27)."},
        {{"update orbek_fis.empresa set numero = ' ' where codigo_empresa = 1"},
         daNota + "não tem o número do endereço da empresa (nro_C07)."},
        {{"update orbek_nfe.item_nota set unidade = null where id_item_nota = 25001"}, doItem + "não tem a unidade comercial."},
        {{"update orbek_fis.empresa set tipo_pessoa = 'F' where codigo_empresa = 1"},
         daNota + "é de uma empresa pessoa física sem CPF de 11 dígitos."},
        {{"update orbek_nfe.nota_fiscal set data_emissao = timestamp '2027-01-05 08:00:00' where sequencial_nota = 25001 and origem = 'F'"},
         "Atenção! A chave de acesso 51261211222333000181550010000250011250010014 não confere com a nota: o ano e o mês de emissão"
         " diferem."},
        {{"update orbek_fis.empresa set cgc = '11.222.333/0002-62' where codigo_empresa = 1"},
         "Atenção! A chave de acesso 51261211222333000181550010000250011250010014 não confere com a nota: o documento do emitente"
         " difere."},
        {{"update orbek_ven.entidade set cpf_cnpj = '45.723.174/0001-11' where id_entidade = 25001"},
         "Atenção! O CNPJ 45723174000111 do destinatário da nota 25001 não é válido."},
        {{"update orbek_ven.entidade set cpf_cnpj = '123.456.789-00' where id_entidade = 25001"},
         "Atenção! O CPF 12345678900 do destinatário da nota 25001 não é válido."},
        {{"update orbek_ven.entidade set cpf_cnpj = null where id_entidade = 25001"},
         "Atenção! A nota 25001 não tem o CNPJ ou o CPF do destinatário."},
        {{"update orbek_nfe.nota_fiscal set natureza_operacao = null where sequencial_nota = 25001 and origem = 'F'"},
         daNota + "não tem a natureza da operação."},
        {{"update orbek_nfe.nota_fiscal set placa_veiculo = 'QWE-1234' where sequencial_nota = 25001 and origem = 'F'"},
         daNota + "tem o veículo de placa QWE1234 sem o estado da placa."},
        {{"update orbek_nfe.nota_fiscal set valor_icms_retido_transporte = 12 where sequencial_nota = 25001 and origem = 'F'"},
         daNota + "tem ICMS retido do transporte sem o CFOP e o município do serviço."},
        {{"update orbek_ven.entidade set uf = 'EX', cpf_cnpj = 'AR-30712345' where id_entidade = 25001"},
         daNota + "é uma exportação sem o estado e o local de embarque."},
        {{"insert into orbek_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_produto, quantidade, valor_unitario,"
          " total_item, unidade, sequencial_produto, cfop, cst_icms, cst_pis, cst_cofins)"
          " select 123001, id_nota_fiscal, 2, '1002', 0, 0, 0, 'L', 9101, '6101', '002', '04', '04' from orbek_nfe.nota_fiscal"
          " where sequencial_nota = 25001 and origem = 'F'"},
         daNota + "tem itens de ICMS monofásico junto com itens de ICMS próprio: o total da base do ICMS iria zerado."},
    };
    for (const auto& [comandos, mensagem] : casos) {
        sql("savepoint caso");
        for (const std::string& c : comandos) sql(c);
        EXPECT_EQ(recusa(), mensagem);
        sql("rollback to savepoint caso");
    }
    EXPECT_EQ(recusa(), "");
}

// The product's fields: its GTIN, CEST, the customer's code and order, a return by value, the
// boxes of "RODAVAV" and the own barcode once its technical note is in force.
TEST_F(CamposNFeTest, TheProductsFieldsFollowItsCodesTheCustomersOrderAndTheInstallation) {
    struct Caso {
        std::vector<std::string> comandos;
        std::string instalacao;
        Linhas presentes;
        Linhas ausentes;
    };
    const Caso casos[] = {
        {{}, "ORBEK", {"cEAN_I03=SEM GTIN", "cEANTrib_I12=SEM GTIN", "NCM_I05=02013000", "CFOP_I08=6101",
                       "xProd_I04=Carne bovina resfriada"}, {"CEST_I05c", "indEscala_I05d", "xPED_I60", "cBarra_I03a"}},
        {{"update orbek_ven.produto set ean = '4006381333931', codigo_cest = '17.084.00' where sequencial_produto = 9101"},
         "ORBEK", {"cEAN_I03=4006381333931", "cEANTrib_I12=4006381333931", "CEST_I05c=1708400", "indEscala_I05d=S"}, {}},
        {{"update orbek_nfe.item_nota set codigo_produto_cliente = 'C-77', pedido_cliente = 'PO-2026-000123456789'"
          " where id_item_nota = 25001"},
         "ORBEK", {"xProd_I04=C-77 - Carne bovina resfriada", "xPED_I60=PO-2026-0001234", "nItemPed_I61=000001"}, {}},
        {{"update orbek_nfe.item_nota set pedido_cliente = '4500012', numero_item_pedido = 30 where id_item_nota = 25001"},
         "ORBEK", {"xPED_I60=4500012", "nItemPed_I61=000030"}, {}},
        {{"update orbek_nfe.nota_fiscal set tipo_devolucao = 'V' where sequencial_nota = 25001 and origem = 'F'"},
         "ORBEK", {"qCom_I10=0.0000", "qTrib_I14=0.0000", "vProd_I11=1500.00"}, {}},
        // Boxes of five: the commercial unit, quantity, price and GTIN are the box's; the taxable ones stay.
        {{"update orbek_ven.produto set apuracao_quantidade_expedida = 1, quantidade_embalagem = 5,"
          " gtin_embalagem = '14006381333938', ean = '4006381333931' where sequencial_produto = 9101"},
         "RODAVAV", {"uCom_I09=CX", "qCom_I10=2.0000", "vUnCom_I10a=750.0000000000", "cEAN_I03=14006381333938",
                     "uTrib_I13=KG", "qTrib_I14=10.0000", "vUnTrib_I14a=150.0000000000", "cEANTrib_I12=4006381333931"}, {}},
        {{"update orbek_ven.produto set apuracao_quantidade_expedida = 1, quantidade_embalagem = 5,"
          " gtin_embalagem = '14006381333939' where sequencial_produto = 9101"},
         "RODAVAV", {"uCom_I09=CX", "cEAN_I03=SEM GTIN"}, {}},
        {{"update orbek_ven.produto set apuracao_quantidade_expedida = 1, quantidade_embalagem = 5 where sequencial_produto = 9101"},
         "ORBEK", {"uCom_I09=KG", "qCom_I10=10.0000"}, {}},
        {{"update orbek_ven.produto set codigo_barras = 'CB-9101' where sequencial_produto = 9101"}, "ORBEK", {},
         {"cBarra_I03a", "cBarraTrib_I71"}},
        {{"update orbek_ven.produto set codigo_barras = 'CB-9101' where sequencial_produto = 9101",
          "insert into orbek_pdv.nota_tecnica_vigencia (codigo_nota_tecnica, versao, ambiente, data_vigencia)"
          " values ('2020.005', 1, 'P', timestamp '2023-01-01 00:00:00')"},
         "ORBEK", {"cBarra_I03a=CB-9101", "cBarraTrib_I71=CB-9101"}, {}},
    };
    for (const Caso& c : casos) {
        sql("savepoint caso");
        for (const std::string& s : c.comandos) sql(s);
        const Linhas l = primeiroItem(c.instalacao);
        const std::string nome = c.comandos.empty() ? std::string("demo") : c.comandos.front();
        for (const std::string& p : c.presentes) EXPECT_TRUE(tem(l, p)) << nome << ": " << p;
        for (const std::string& a : c.ausentes) EXPECT_FALSE(temCampo(l, a)) << nome << ": " << a;
        sql("rollback to savepoint caso");
    }
}

// Identification, issuer and recipient addresses, texts and export fields.
TEST_F(CamposNFeTest, TheIdentificationAddressesTextsAndExportFields) {
    sql("insert into orbek_nfe.parametros (codigo_empresa, versao_processo) values (1, 'ORBEK 5.0')"
        " on conflict (codigo_empresa) do update set versao_processo = excluded.versao_processo");
    nota("informacoes_complementares = 'Pedido 4500012' || chr(10) || '   Entrega na doca 4  ',"
         " informacoes_fisco = 'Diferimento conforme regulamento'");
    const Linhas d = documento();
    for (const char* l :
         {"natOp_B04=VENDA DE PRODUCAO DO ESTABELECIMENTO", "cMunFG_B12=5103403", "verProc_B27=ORBEK 5.0", "nro_C07=km 12",
          "cMun_C10=5103403", "CRT_C21=3", "xLgr_E06=Rua Santa Rosa", "nro_E07=210", "xBairro_E09=Brás", "cMun_E10=3550308",
          "xMun_E11=São Paulo", "UF_E12=SP", "CEP_E13=03007010", "cPais_E14=1058", "xPais_E15=BRASIL", "fone_E16=1133152200",
          "modFrete_X02=0", "infCpl_Z03=Pedido 4500012 Entrega na doca 4", "infAdFisco_Z02=Diferimento conforme regulamento"})
        EXPECT_TRUE(tem(d, l)) << l;
    for (const char* c : {"dhCont_B28", "xJust_B29", "UFSaidaPais_ZA02", "xCpl_E08"}) EXPECT_FALSE(temCampo(d, c)) << c;

    // A registered taxpayer is a final consumer when its customer record says it buys for its own use.
    EXPECT_TRUE(tem(d, "indFinal_B25a=0"));
    sql("insert into orbek_fin.cliente (codigo_cliente, nome_cliente, uf, id_entidade, consumidor_final)"
        " values (123501, 'Distribuidora de Carnes Paulista Ltda', 'SP', 25001, 1)");
    EXPECT_TRUE(tem(documento(), "indFinal_B25a=1"));

    // Abroad: the foreign town, no postal code or country, the export's shipping state and places.
    sql("update orbek_ven.entidade set uf = 'EX', cpf_cnpj = 'AR-30712345', inscricao_estadual = null where id_entidade = 25001");
    sql("update orbek_nfe.item_nota set cfop = '7101' where id_item_nota = 25001");
    nota("uf_saida_pais = 'sp', local_exportacao = 'Porto de Santos', local_despacho = 'Recinto alfandegado Cuiabá'");
    const Linhas x = documento();
    for (const char* l : {"idDest_B11a=3", "cMun_E10=9999999", "xMun_E11=EXTERIOR", "UFSaidaPais_ZA02=SP",
                          "xLocExporta_ZA03=Porto de Santos", "xLocDespacho_ZA04=Recinto alfandegado Cuiabá"})
        EXPECT_TRUE(tem(x, l)) << l;
    for (const char* c : {"CEP_E13", "cPais_E14", "xPais_E15"}) EXPECT_FALSE(temCampo(x, c)) << c;
    EXPECT_TRUE(tem(primeiroItem(), "CFOP_I08=7101"));
}

// A note in contingency sends its date and reason; the key carries the emission type (EPEC; the
// offline contingency 9 belongs to the NFC-e and is refused on a model 55 note).
TEST_F(CamposNFeTest, AContingencyNoteSendsItsDateAndReason) {
    std::string chave = "51261211222333000181550010000250011250010014";
    chave[34] = '9';
    chave = chave.substr(0, 43) + Modulo11(chave.substr(0, 43), 9, false);
    nota("chave_acesso = '" + chave + "', forma_emissao = 9, data_contingencia = timestamp '2026-12-18 10:30:00',"
         " justificativa_contingencia = 'Falha de comunicação com a SEFAZ autorizadora'");
    EXPECT_EQ(recusa(), "Atenção! A nota 25001 tem a forma de emissão (tpEmis_B22) 9, que o modelo 55 não admite.");
    chave[34] = '4';
    chave = chave.substr(0, 43) + Modulo11(chave.substr(0, 43), 9, false);
    nota("chave_acesso = '" + chave + "', forma_emissao = 4, justificativa_contingencia = null");
    EXPECT_EQ(recusa(), "Atenção! A nota 25001 foi emitida em contingência sem a data e a justificativa (de 15 a 256 caracteres) da"
                        " contingência.");
    nota("justificativa_contingencia = 'Falha de comunicação com a SEFAZ autorizadora'");
    const Linhas d = documento();
    EXPECT_TRUE(tem(d, "tpEmis_B22=4"));
    EXPECT_TRUE(tem(d, "xJust_B29=Falha de comunicação com a SEFAZ autorizadora"));
    const auto dh = std::find_if(d.begin(), d.end(), [](const std::string& l) { return l.rfind("dhCont_B28=", 0) == 0; });
    ASSERT_NE(dh, d.end());
    EXPECT_EQ(*dh, "dhCont_B28=2026-12-18T10:30:00-04:00");  // the issuer's zone, Mato Grosso
}

// Transport: the carrier, the vehicle of the note's loading list and the trailer (the master list's
// for a transshipped cargo), cleaned plates and their states, sent or not by the company's switch;
// the retained ICMS of the freight.
TEST_F(CamposNFeTest, TheCarrierVehicleTrailerAndRetentionFollowTheCompanysSwitch) {
    sql("insert into orbek_fin.cidade (codigo_cidade, nome, uf) values (5107602, 'Rondonópolis', 'MT') on conflict do nothing");
    sql("insert into orbek_ven.entidade (id_entidade, codigo_entidade, nome, ativa, cpf_cnpj, uf, inscricao_estadual, endereco,"
        " numero, codigo_cidade) values (123010, 123010, 'Transportes Cerrado Ltda', 1, '33.444.555/0001-81', 'MT',"
        " '13.111.222-3', 'Avenida Lions Internacional', '1500', 5107602)");
    sql("insert into orbek_fro.equipamento (codigo_equipamento, placa, uf_placa) values (123001, 'ABC-1D23', 'MT'),"
        " (123002, 'xyz 9876', 'pr'), (123003, 'TRL.1A11', 'MT')");
    sql("insert into orbek_ven.romaneio (sequencial_romaneio, codigo_veiculo, codigo_reboque) values (123002, null, 123002)");
    sql("insert into orbek_ven.romaneio (sequencial_romaneio, codigo_veiculo, codigo_reboque, sequencial_romaneio_mestre)"
        " values (123001, 123001, 123003, 123002)");
    sql("update orbek_mat.nota_saida set sequencial_romaneio = 123001 where sequencial_nota_saida = 25001");
    nota("id_entidade_transportadora = 123010, rntc = '12345678', valor_servico_transporte = 100,"
         " base_icms_retido_transporte = 100, aliquota_icms_retido_transp = 12, valor_icms_retido_transporte = 12,"
         " cfop_transporte = '5352', codigo_municipio_transporte = '5103403'");
    const Linhas d = documento();
    for (const char* l : {"CNPJ_X04=33444555000181", "xNome_X06=Transportes Cerrado Ltda", "IE_X07=131112223",
                          "xEnder_X08=Avenida Lions Internacional, 1500", "xMun_X09=Rondonópolis", "UF_X10=MT",
                          "vServ_X12=100.00", "vBCRet_X13=100.00", "pICMSRet_X14=12.0000", "vICMSRet_X15=12.00",
                          "CFOP_X16=5352", "cMunFG_X17=5103403", "placa_X19=ABC1D23", "UF_X20=MT", "RNTC_X21=12345678",
                          "placa_X23=XYZ9876", "UF_X24=PR"})
        EXPECT_TRUE(tem(d, l)) << l;

    // The switch on: an interstate note names neither vehicle nor trailer; one inside the state does.
    sql("insert into orbek_ven.parametros (codigo_empresa, nao_enviar_transp_op_intermun) values (1, 1)"
        " on conflict (codigo_empresa) do update set nao_enviar_transp_op_intermun = 1");
    const Linhas interestadual = documento();
    for (const char* c : {"placa_X19", "UF_X20", "RNTC_X21", "placa_X23", "UF_X24"}) EXPECT_FALSE(temCampo(interestadual, c)) << c;
    EXPECT_TRUE(tem(interestadual, "CNPJ_X04=33444555000181"));
    sql("update orbek_ven.entidade set uf = 'MT' where id_entidade = 25001");
    EXPECT_TRUE(tem(documento(), "placa_X19=ABC1D23"));

    // Without the retained ICMS no retention group.
    nota("valor_icms_retido_transporte = 0");
    for (const char* c : {"vServ_X12", "vICMSRet_X15", "CFOP_X16"}) EXPECT_FALSE(temCampo(documento(), c)) << c;
}

// A key with its check digit, from its first 43 digits.
std::string chaveValida(const std::string& Inicio) { return Inicio + Modulo11(Inicio, 9, false); }

// A return note refers to what it gives back (its own authorised note and outside keys, a CT-e,
// producer and model-01 notes by their data, a fiscal-printer coupon, an NFC-e), cancelled or
// rejected documents left out; an outgoing note's related notes come after its returned documents.
TEST_F(CamposNFeTest, TheReferencesOfAReturnNoteAndOfItsRelatedDocumentsInTheirOrder) {
    const std::string k1 = chaveValida("5126121122233300018155001000012310112310101"),
                      k2 = chaveValida("5026111234567800019557001000000777112345678"),
                      k3 = chaveValida("5126121122233300018165001000000099112300099"),
                      k4 = chaveValida("3526101234567800019555001000004321112345678");
    nota("finalidade = 4");
    sql("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, tipo_documento, chave_acesso) values"
        " (123101, 'A', 'S', '" + k1 + "'), (123102, 'C', 'S', null)");
    const std::string dev = "insert into orbek_nfe.nota_fiscal_devolucao (id_nota_fiscal_devolucao, id_nota_fiscal,"
                            " id_nota_fiscal_devolvida, modelo, chave_acesso, uf, data_emissao, cnpj_cpf, inscricao_estadual,"
                            " serie, numero, numero_ecf, numero_coo, situacao) values ";
    const std::string nf = db::formatFloat(id);
    sql(dev + "(123201, " + nf + ", 123101, null, null, null, null, null, null, null, null, null, null, null),"
              "(123202, " + nf + ", 123102, null, null, null, null, null, null, null, null, null, null, null),"
              "(123203, " + nf + ", null, '57', '" + k2 + "', null, null, null, null, null, null, null, null, null),"
              "(123204, " + nf + ", null, '04', null, 'MS', timestamp '2026-10-05 00:00:00', '123.456.789-09', '28.123.456-7',"
              " '', 77, null, null, null),"
              "(123205, " + nf + ", null, '01', null, 'MS', timestamp '2026-09-01 00:00:00', '12.345.678/0001-95', null,"
              " '2', 88, null, null, null),"
              "(123206, " + nf + ", null, '2D', null, null, null, null, null, null, null, 5, 1234, null),"
              "(123207, " + nf + ", null, '65', '" + k3 + "', null, null, null, null, null, 99, null, null, null),"
              "(123208, " + nf + ", null, '55', '" + k1 + "', null, null, null, null, null, null, null, null, 'R')");
    sql("insert into orbek_nfe.nota_fiscal_documento (id_nota_fiscal, chave_acesso) values (" + nf + ", '" + k4 + "')");
    Linhas l;
    gerarReferenciasNFe(l, id);
    EXPECT_EQ(l, (Linhas{"INCLUIRPARTE=Nref", "refNFe_BA02=" + k1, "SALVARPARTE=Nref",
                         "INCLUIRPARTE=Nref", "refCTe_BA19=" + k2, "SALVARPARTE=Nref",
                         "INCLUIRPARTE=Nref", "cUF_BA11=50", "AAMM_BA12=2610", "CPF_BA13a=12345678909", "IE_BA14=281234567",
                         "mod_BA15=04", "serie_BA16=0", "nNF_BA17=77", "SALVARPARTE=Nref",
                         "INCLUIRPARTE=Nref", "cUF_BA04=50", "AAMM_BA05=2609", "CNPJ_BA06=12345678000195", "mod_BA07=01",
                         "serie_BA08=2", "nNF_BA09=88", "SALVARPARTE=Nref",
                         "INCLUIRPARTE=Nref", "refNFe_BA02=" + k4, "SALVARPARTE=Nref",
                         "INCLUIRPARTE=Nref", "mod_BA21=2D", "nECF_BA22=005", "nCOO_BA23=001234", "SALVARPARTE=Nref",
                         "INCLUIRPARTE=Nref", "refNFe_BA02=" + k3, "SALVARPARTE=Nref"}));

    // What a reference cannot send right is refused and writes nothing.
    const std::pair<std::string, std::string> recusas[] = {
        {"update orbek_nfe.nota_fiscal_devolucao set cnpj_cpf = '123.456.789-09' where id_nota_fiscal_devolucao = 123205",
         "Atenção! O documento referenciado de modelo 01 número 88 é de um emitente sem CNPJ."},
        {"update orbek_nfe.nota_fiscal_devolucao set chave_acesso = '" + k2.substr(0, 43) +
             (k2.back() == '9' ? "0" : "9") + "' where id_nota_fiscal_devolucao = 123203",
         "Atenção! O documento referenciado de modelo 57 número ? tem a chave de acesso " + k2.substr(0, 43) +
             (k2.back() == '9' ? "0" : "9") + ", cujo dígito verificador não confere."},
        {"update orbek_nfe.nota_fiscal_devolucao set numero_coo = null where id_nota_fiscal_devolucao = 123206",
         "Atenção! O documento referenciado cupom ? não tem o número do equipamento e o do cupom."},
    };
    for (const auto& [comando, mensagem] : recusas) {
        sql("savepoint caso");
        sql(comando);
        Linhas r;
        try {
            gerarReferenciasNFe(r, id);
            ADD_FAILURE() << comando;
        } catch (const ErroTX2& e) {
            EXPECT_EQ(std::string(e.what()), mensagem);
        }
        EXPECT_TRUE(r.empty());
        sql("rollback to savepoint caso");
    }

    // An entry note refers to its related outgoing NF-e that it does not give back.
    nota("tipo_documento = 'E', finalidade = 1");
    sql("insert into orbek_nfe.nota_fiscal_documento (id_nota_fiscal, chave_acesso) values (" + nf + ", '" + k1 + "')");
    sql("update orbek_nfe.nota_fiscal set situacao = 'C' where id_nota_fiscal = 123101");
    l.clear();
    gerarReferenciasNFe(l, id);
    EXPECT_EQ(l, (Linhas{"INCLUIRPARTE=Nref", "refNFe_BA02=" + k4, "SALVARPARTE=Nref"}));
}

// An outgoing note of indirect export refers to the entry notes of the goods it exports (once each),
// not to one of ours that is not authorised; an entry key with a wrong check digit is refused in the
// export detail of the item.
TEST_F(CamposNFeTest, AnIndirectExportRefersToTheEntryNotesOfItsGoods) {
    const std::string entrada = "35261212345678000195550010000043211123456786";
    sql("insert into orbek_nfe.item_nota_exportacao (id_item_nota_exportacao, id_item_nota, numero_registro_exportacao,"
        " chave_nfe_entrada, quantidade) values (123301, 25001, '261234567002', '" + entrada + "', 2)");
    Linhas l;
    gerarReferenciasNFe(l, id);
    EXPECT_EQ(l, (Linhas{"INCLUIRPARTE=Nref", "refNFe_BA02=" + entrada, "SALVARPARTE=Nref"}));

    sql("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, tipo_documento, chave_acesso) values"
        " (123302, 'C', 'E', '" + entrada + "')");
    l.clear();
    gerarReferenciasNFe(l, id);
    EXPECT_TRUE(l.empty());

    sql("update orbek_nfe.item_nota_exportacao set chave_nfe_entrada = '35261212345678000195550010000043211123456789'"
        " where id_item_nota = 25001");
    try {
        lerPartesItensNFe(id);
        ADD_FAILURE();
    } catch (const ErroTX2& e) {
        EXPECT_EQ(std::string(e.what()), "Atenção! A chave de acesso 35261212345678000195550010000043211123456789 da nota de"
                                         " entrada do registro de exportação 261234567001 tem o dígito verificador errado.");
    }
}

// An outgoing note of the demo company (number given) with its items taxed, and its key.
double notaTributada(CamposNFeTest& t, int numero, int itens) {
    const auto sql = [&](const std::string& c) { t.sql(c); };
    // The key's numeric code is drawn apart from the note's number (the authority refuses them equal).
    const std::string n = std::to_string(numero), id = std::to_string(123400 + numero), codigo = "700" + n.substr(n.size() - 5);
    const std::string inicio = "5126121122233300018155001" + std::string(9 - n.size(), '0') + n + "1" + codigo;
    sql("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, numero_documento, tipo_documento, codigo_empresa,"
        " valor_total, serie, data_emissao, senha_chave_acesso, id_entidade_dest, natureza_operacao, chave_acesso) values (" +
        id + ", 'D', " + n + ", 'S', 1, " + std::to_string(10 * itens) + ", '1', timestamp '2026-12-18 10:00:00', '" + codigo +
        "', 25001, 'VENDA', '" + inicio + Modulo11(inicio, 9, false) + "')");
    sql("insert into orbek_mat.nota_saida (sequencial_nota_saida, id_nota_fiscal, codigo_empresa, nota_saida) values (" + id +
        ", " + id + ", 1, " + n + ")");
    sql("insert into orbek_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_produto, sequencial_produto,"
        " quantidade, valor_unitario, total_item, unidade, cfop, cst_icms, base_icms, aliquota_icms, valor_icms, cst_pis,"
        " base_pis, aliquota_pis, valor_pis, cst_cofins, base_cofins, aliquota_cofins, valor_cofins)"
        " select " + id + " * 1000 + k, " + id + ", k, 'P' || k, 9101, 1, 10, 10, 'KG', '6101', '000', 10, 12, 1.2, '01', 10,"
        " 1.65, 0.17, '01', 10, 7.6, 0.76 from generate_series(1, " + std::to_string(itens) + ") k");
    return 123400.0 + numero;
}

// Over the system's field queries a note's round trips do not grow with its items either, and the
// whole text of a taxed note is read back by the strict reader.
TEST_F(CamposNFeTest, OverTheSystemsQueriesTheRoundTripsDoNotGrowWithTheItems) {
    const double pequena = notaTributada(*this, 12341, 2), grande = notaTributada(*this, 12342, 60);
    ContextoNFe c;
    c.agora = db::DateTime::fromParts(2026, 12, 19, 12, 0, 0);
    TNFe a, b;
    a.id_nota = pequena;
    b.id_nota = grande;
    banco.resetStatementCount();
    gerarTX2NFe(a, c);
    const auto poucos = banco.statementCount();
    banco.resetStatementCount();
    gerarTX2NFe(b, c);
    EXPECT_EQ(banco.statementCount(), poucos);
    EXPECT_EQ(std::count(b.NFe.begin(), b.NFe.end(), "INCLUIRITEM"), 60);
    EXPECT_TRUE(tem(b.NFe, "vBC_W03=600.00"));
    EXPECT_TRUE(tem(b.NFe, "vICMS_W04=72.00"));
    EXPECT_TRUE(tem(b.NFe, "vPIS_W13=10.20"));
    EXPECT_EQ(conferirTX2NFe(b.NFe), std::nullopt);
}

// A batch composes each note as it is composed alone, with fewer statements; an item refused stops
// its own note only, and only the texts composed are stored.
TEST_F(CamposNFeTest, ABatchComposesEachNoteAsAloneAndStoresWhatItComposed) {
    const std::vector<double> ids{notaTributada(*this, 12351, 3), notaTributada(*this, 12352, 10), notaTributada(*this, 12353, 2)};
    sql("update orbek_nfe.item_nota set cfop = null where id_item_nota = " + db::formatFloat(ids[2] * 1000 + 2));
    ContextoNFe c;
    c.agora = db::DateTime::fromParts(2026, 12, 19, 12, 0, 0);
    std::vector<Linhas> sozinhas;
    std::string recusaSozinha;
    banco.resetStatementCount();
    for (const double id : ids) {
        TNFe n;
        n.id_nota = id;
        try {
            gerarTX2NFe(n, c);
        } catch (const ErroTX2& e) {
            recusaSozinha = e.what();
        }
        sozinhas.push_back(n.NFe);
    }
    const auto sozinhasComandos = banco.statementCount();
    ASSERT_EQ(recusaSozinha.rfind("Atenção! O item 2 (produto P2) não tem o CFOP", 0), 0u) << recusaSozinha;
    sql("update orbek_nfe.nota_fiscal set arquivo_tx2 = null where id_nota_fiscal in (" + db::formatFloat(ids[0]) + ", " +
        db::formatFloat(ids[1]) + ", " + db::formatFloat(ids[2]) + ")");

    FonteCamposNFeBanco fonte("P");
    std::vector<TNFe> lote(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) lote[i].id_nota = ids[i];
    banco.resetStatementCount();
    const std::vector<std::string> recusas = gerarTX2NFeLote(lote, c, fonte);
    EXPECT_LT(banco.statementCount(), sozinhasComandos);
    EXPECT_EQ(recusas, (std::vector<std::string>{"", "", recusaSozinha}));
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(lote[i].NFe, sozinhas[i]) << i;
        const db::Result r = banco.execute("select coalesce(arquivo_tx2, '-') from orbek_nfe.nota_fiscal where id_nota_fiscal = " +
                                           db::formatFloat(ids[i]));
        EXPECT_EQ(std::string(PQgetvalue(r.get(), 0, 0)), i < 2 ? textoTX2(sozinhas[i]) : "-") << i;
    }
    EXPECT_EQ(std::count(lote[1].NFe.begin(), lote[1].NFe.end(), "INCLUIRITEM"), 10);
}

// A batch costs the same statements whatever its number of notes and items.
TEST_F(CamposNFeTest, ABatchsStatementsDoNotGrowWithItsNotesOrItems) {
    ContextoNFe c;
    c.agora = db::DateTime::fromParts(2026, 12, 19, 12, 0, 0);
    const auto comandos = [&](int numero, int notas, int itens) {
        std::vector<TNFe> lote(static_cast<std::size_t>(notas));
        for (int i = 0; i < notas; ++i) lote[static_cast<std::size_t>(i)].id_nota = notaTributada(*this, numero + i, itens);
        FonteCamposNFeBanco fonte("P", "ORBEK");
        banco.resetStatementCount();
        const std::vector<std::string> recusas = gerarTX2NFeLote(lote, c, fonte);
        EXPECT_EQ(recusas, std::vector<std::string>(static_cast<std::size_t>(notas)));
        EXPECT_EQ(std::count(lote.back().NFe.begin(), lote.back().NFe.end(), "INCLUIRITEM"), itens);
        return banco.statementCount();
    };
    const auto pequeno = comandos(12361, 2, 3);
    EXPECT_EQ(comandos(12371, 5, 10), pequeno);
}

// A valid access key of São Paulo (model 55, series 1) with the number given.
std::string chaveSP(int Numero) {
    std::string n = std::to_string(Numero);
    const std::string inicio = "35261212345678000195550010" + std::string(8 - n.size(), '0') + n + "1" + "12660000";
    return inicio + Modulo11(inicio, 9, false);
}

// The export links of the demo note's outgoing note 25001: its category (indirect export), its
// order 126601 and a stand-alone item 126601.
struct ExportacaoNFeTest : CamposNFeTest {
    void SetUp() override {
        CamposNFeTest::SetUp();
        sql("insert into orbek_ven.categoria_pedido (sequencial_categoria_pedido, descricao, venda_exportacao_indireta)"
            " values (126601, 'EXPORTACAO INDIRETA', 1), (126602, 'EXPORTACAO LOTE', 0)");
        sql("update orbek_ven.categoria_pedido set sub_operacao = 'EXP', venda_exportacao_lote = 1"
            " where sequencial_categoria_pedido = 126602");
        sql("insert into orbek_ven.pedido (sequencial_pedido) values (126601)");
        sql("update orbek_mat.nota_saida set sequencial_categoria_pedido = 126601, sequencial_pedido = 126601"
            " where sequencial_nota_saida = 25001");
        sql("insert into orbek_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida) values (126601, 25001)");
    }
    // The keys of the Nref parts, in their order.
    Linhas referencias() {
        Linhas l, chaves;
        gerarReferenciasNFe(l, id);
        for (const std::string& x : l)
            if (x.rfind("refNFe_BA02=", 0) == 0) chaves.push_back(x.substr(12));
        return chaves;
    }
    std::string recusaReferencias() {
        try {
            Linhas l;
            gerarReferenciasNFe(l, id);
        } catch (const ErroTX2& e) {
            return e.what();
        }
        return {};
    }
};

// An indirect export also refers to the entry notes its stand-alone items link and those loaded into
// its order's containers (the latter only for a category of indirect export): a closed entry by the
// supplier's key, one of ours once authorised, each key once; an open one not yet; a closed one
// without its key is refused.
TEST_F(ExportacaoNFeTest, AnIndirectExportRefersToTheEntriesOfItsLinksAndContainers) {
    const std::string demo = "35261212345678000195550010000043211123456786";  // the demo item's export record
    const std::string fechada = chaveSP(126611), aberta = chaveSP(126612), nossa = chaveSP(126613);
    sql("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, tipo_documento, chave_acesso) values"
        " (126613, 'A', 'E', '" + nossa + "')");
    sql("insert into orbek_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, situacao, chave_acesso_nfe, id_nota_fiscal) values"
        " (126611, 611, 'F', '" + fechada + "', null), (126612, 612, null, '" + aberta + "', null),"
        " (126613, 613, null, null, 126613)");
    sql("insert into orbek_mat.item_nota_exportacao (id_item_nota_exportacao, sequencial_item_nota_servico, sequencial_nota_entrada,"
        " quantidade_exportada) values (126621, 126601, 126611, 5), (126622, 126601, 126612, 5)");
    sql("insert into orbek_ven.container (id_container, sequencial_pedido) values (126631, 126601)");
    sql("insert into orbek_mat.nota_entrada_container (sequencial_nota_entrada, id_container) values (126611, 126631), (126613, 126631)");
    Linhas esperado{demo, fechada, nossa};
    std::sort(esperado.begin(), esperado.end());
    EXPECT_EQ(referencias(), esperado);

    // Containers count only for a category of indirect export.
    sql("update orbek_ven.categoria_pedido set venda_exportacao_indireta = 0 where sequencial_categoria_pedido = 126601");
    esperado = {demo, fechada};
    std::sort(esperado.begin(), esperado.end());
    EXPECT_EQ(referencias(), esperado);

    // Only an outgoing note of normal purpose refers to them.
    sql("savepoint caso");
    nota("finalidade = 2");
    EXPECT_TRUE(referencias().empty());
    sql("rollback to savepoint caso");

    sql("update orbek_mat.nota_entrada set chave_acesso_nfe = null where sequencial_nota_entrada = 126611");
    EXPECT_EQ(recusaReferencias(), "Atenção! O documento referenciado nota de entrada 611 da exportação indireta não tem a"
                                   " chave de acesso de 44 dígitos.");
}

// The documents a stand-alone note refers to: a third party's NF-e or CT-e by its key, one of our
// notes once authorised, a key the note's related notes already send once; one not authorised is
// refused.
TEST_F(ExportacaoNFeTest, TheDocumentsOfTheStandAloneNoteAreReferredToByKey) {
    sql("delete from orbek_nfe.item_nota_exportacao where id_item_nota = 25001");
    const std::string terceiro = chaveSP(126691), nossa = chaveSP(126692);
    std::string cte = chaveSP(126693).substr(0, 43);
    cte.replace(20, 2, "57");
    cte += Modulo11(cte, 9, false);
    sql("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, tipo_documento, chave_acesso, numero_documento) values"
        " (126692, 'A', 'S', '" + nossa + "', 692)");
    sql("insert into orbek_mat.nota_saida_documentos (id_nota_saida_documentos, sequencial_nota_saida, id_nota_fiscal_referenciada,"
        " chave_acesso) values (126691, 25001, null, '" + terceiro.substr(0, 4) + " " + terceiro.substr(4) + "'),"
        " (126692, 25001, 126692, null), (126693, 25001, null, '" + cte + "')");
    sql("insert into orbek_nfe.nota_fiscal_documento (id_nota_fiscal, chave_acesso) values (" + db::formatFloat(id) + ", '" +
        terceiro + "')");
    Linhas l;
    gerarReferenciasNFe(l, id);
    EXPECT_EQ(std::count(l.begin(), l.end(), "refNFe_BA02=" + terceiro), 1);
    EXPECT_EQ(std::count(l.begin(), l.end(), "refNFe_BA02=" + nossa), 1);
    EXPECT_EQ(std::count(l.begin(), l.end(), "refCTe_BA19=" + cte), 1);
    EXPECT_EQ(std::count(l.begin(), l.end(), "INCLUIRPARTE=Nref"), 3);
    sql("update orbek_nfe.nota_fiscal set situacao = 'C' where id_nota_fiscal = 126692");
    EXPECT_EQ(recusaReferencias(), "Atenção! O documento referenciado nota 692 não tem a chave de acesso de 44 dígitos.");
}

// An export-batch sale refers to the notes that shipped its batch (once authorised); a return of an
// indirect-export sale refers to the note it returns, once, and not for another category.
TEST_F(ExportacaoNFeTest, AnExportBatchRefersToItsShippingNotesAndAReturnToTheIndirectExportItReturns) {
    sql("delete from orbek_nfe.item_nota_exportacao where id_item_nota = 25001");
    const std::string remessa = chaveSP(126641), devolvida = chaveSP(126651);
    sql("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, tipo_documento, chave_acesso, numero_documento) values"
        " (126641, 'A', 'S', '" + remessa + "', 641), (126651, 'A', 'S', '" + devolvida + "', 651)");
    sql("insert into orbek_mat.nota_saida (sequencial_nota_saida, id_nota_fiscal, nota_saida, sequencial_categoria_pedido) values"
        " (126641, 126641, 641, null), (126651, 126651, 651, 126601)");
    sql("insert into orbek_mat.item_nota_exportacao (id_item_nota_exportacao, sequencial_item_nota_servico, sequencial_nota_saida,"
        " quantidade_exportada) values (126642, 126601, 126641, 5)");
    EXPECT_TRUE(referencias().empty());  // not a batch category
    sql("update orbek_mat.nota_saida set sequencial_categoria_pedido = 126602 where sequencial_nota_saida = 25001");
    EXPECT_EQ(referencias(), (Linhas{remessa}));
    sql("update orbek_nfe.nota_fiscal set situacao = 'D' where id_nota_fiscal = 126641");
    EXPECT_EQ(recusaReferencias(), "Atenção! O documento referenciado nota de remessa 641 do lote de exportação não tem a"
                                   " chave de acesso de 44 dígitos.");
    sql("delete from orbek_mat.item_nota_exportacao where id_item_nota_exportacao = 126642");

    nota("finalidade = 4");
    sql("update orbek_mat.nota_saida set id_nota_fiscal_referencia = 126651 where sequencial_nota_saida = 25001");
    EXPECT_EQ(referencias(), (Linhas{devolvida}));
    // Also among the returned documents: once.
    sql("insert into orbek_nfe.nota_fiscal_devolucao (id_nota_fiscal_devolucao, id_nota_fiscal, id_nota_fiscal_devolvida, modelo)"
        " values (126652, " + db::formatFloat(id) + ", 126651, '55')");
    EXPECT_EQ(referencias(), (Linhas{devolvida}));
    sql("delete from orbek_nfe.nota_fiscal_devolucao where id_nota_fiscal_devolucao = 126652");
    sql("update orbek_mat.nota_saida set sequencial_categoria_pedido = 126602 where sequencial_nota_saida = 126651");
    EXPECT_TRUE(referencias().empty());
}

// The order item's export registration is sent in the item, before its export detail, whose
// drawback (the item's own, else the order item's) is sent once, there; the whole text is read back.
TEST_F(ExportacaoNFeTest, TheOrderItemsExportFieldsGoInTheItemAndItsDrawbackOnce) {
    sql("insert into orbek_ven.item_pedido (id_item_pedido, sequencial_pedido, numero_registro_exportacao, numero_drawback)"
        " values (126661, 126601, '26/1234567-003', '20269099999')");
    item("id_item_pedido = 126661");
    Linhas l;
    GerarItemExportacao(l, 25001);
    EXPECT_EQ(l, (Linhas{"nDraw_I51=20269099999", "nRE_I53=261234567003"}));

    ContextoNFe c;
    c.agora = db::DateTime::fromParts(2026, 12, 19, 12, 0, 0);
    TNFe nfe;
    nfe.id_nota = id;
    gerarTX2NFe(nfe, c);
    EXPECT_EQ(conferirTX2NFe(nfe.NFe), std::nullopt);
    const auto re = std::find(nfe.NFe.begin(), nfe.NFe.end(), "nRE_I53=261234567003");
    ASSERT_NE(re, nfe.NFe.end());
    EXPECT_EQ(*(re + 1), "INCLUIRPARTE=detExport");
    EXPECT_EQ(*(re + 2), "nDraw_I51=20269012345");  // the item's own drawback
    EXPECT_EQ(std::count_if(nfe.NFe.begin(), nfe.NFe.end(), [](const std::string& x) { return x.rfind("nDraw_I51=", 0) == 0; }), 1);

    // Without its own drawback and export records the item's detail carries the order item's.
    sql("delete from orbek_nfe.item_nota_exportacao where id_item_nota = 25001");
    item("numero_drawback = null");
    const PartesItensNFe partes = lerPartesItensNFe(id);
    ASSERT_NE(partes.camposExportacaoDeItem(25001), nullptr);
    EXPECT_EQ(*partes.camposExportacaoDeItem(25001), (Linhas{"nRE_I53=261234567003"}));
    ASSERT_NE(partes.exportacaoDeItem(25001), nullptr);
    EXPECT_EQ(*partes.exportacaoDeItem(25001),
              (Linhas{"INCLUIRPARTE=detExport", "nDraw_I51=20269099999", "SALVARPARTE=detExport"}));

    // A registration that is not of 12 digits is refused.
    sql("update orbek_ven.item_pedido set numero_registro_exportacao = '26/123' where id_item_pedido = 126661");
    l.clear();
    EXPECT_THROW(GerarItemExportacao(l, 25001), ErroTX2);
    EXPECT_TRUE(l.empty());
}

// Where the goods leave the country: the port of the note's foreign-trade view; the note's own state
// and place for an export category and a stand-alone complementary export; nothing for an "FE" order.
TEST_F(ExportacaoNFeTest, TheShippingStateAndPlaceComeFromTheForeignTradeViewOrTheNote) {
    nota("uf_saida_pais = 'PR', local_exportacao = 'Paranaguá', local_despacho = 'Cuiabá'");
    sql("insert into orbek_ven.porto (sequencial_porto, descricao, uf, local_embarque) values (126671, 'PORTO DE SANTOS', 'SP', 'Santos')");
    struct Caso {
        std::vector<std::string> comandos;
        std::string uf, local;
    };
    const std::string nf = db::formatFloat(id);
    const Caso casos[] = {
        {{}, "PR", "Paranaguá"},  // no port: the note's own
        {{"update orbek_mat.nota_saida set sequencial_porto = 126671 where sequencial_nota_saida = 25001"}, "SP", "Santos"},
        {{"update orbek_mat.nota_saida set sequencial_porto = 126671 where sequencial_nota_saida = 25001",
          "update orbek_nfe.nota_fiscal set categoria = 126602 where id_nota_fiscal = " + nf},
         "PR", "Paranaguá"},
        {{"update orbek_mat.nota_saida set sequencial_porto = 126671 where sequencial_nota_saida = 25001",
          "update orbek_nfe.nota_fiscal set finalidade = 2, origem = 'A' where id_nota_fiscal = " + nf,
          "update orbek_nfe.item_nota set cfop = '7101' where id_item_nota = 25001"},
         "PR", "Paranaguá"},
        // A complementary note that is not of an operation abroad takes the port.
        {{"update orbek_mat.nota_saida set sequencial_porto = 126671 where sequencial_nota_saida = 25001",
          "update orbek_nfe.nota_fiscal set finalidade = 2, origem = 'A' where id_nota_fiscal = " + nf},
         "SP", "Santos"},
        {{"update orbek_mat.nota_saida set sequencial_porto = 126671 where sequencial_nota_saida = 25001",
          "update orbek_ven.pedido set tipo_pedido = 'FE' where sequencial_pedido = 126601"},
         "", ""},
    };
    for (const auto& [comandos, uf, local] : casos) {
        sql("savepoint caso");
        for (const auto& c : comandos) sql(c);
        const Linhas l = documento();
        SCOPED_TRACE(comandos.empty() ? "sem porto" : comandos.back());
        if (uf.empty()) {
            EXPECT_FALSE(temCampo(l, "UFSaidaPais_ZA02"));
            EXPECT_FALSE(temCampo(l, "xLocExporta_ZA03"));
            EXPECT_FALSE(temCampo(l, "xLocDespacho_ZA04"));
        } else {
            EXPECT_TRUE(tem(l, "UFSaidaPais_ZA02=" + uf));
            EXPECT_TRUE(tem(l, "xLocExporta_ZA03=" + local));
            EXPECT_TRUE(tem(l, "xLocDespacho_ZA04=Cuiabá"));
        }
        sql("rollback to savepoint caso");
    }
}

// The containers' coverage value goes to the authority when the sales parameters ask for it, after
// the order's own observation (only the first row is sent).
TEST_F(ExportacaoNFeTest, TheContainersCoverageValueIsAnObservationWhenTheParametersAskForIt) {
    sql("insert into orbek_ven.container (id_container, sequencial_pedido, valor_cobertura) values"
        " (126681, 126601, 1000), (126682, 126601, 250.5)");
    const auto obs = [&] {
        Linhas l;
        gerarObsContNFe(l, id);
        return l;
    };
    EXPECT_TRUE(obs().empty());
    sql("update orbek_ven.parametros set informa_valor_container = 1 where codigo_empresa = 1");
    EXPECT_EQ(obs(), (Linhas{"xCampo_Z05=ValorContainer", "xTexto_Z06=1250.50"}));
    sql("update orbek_ven.pedido set obs_cont = 'Filial Cuiabá' where sequencial_pedido = 126601");
    EXPECT_EQ(obs(), (Linhas{"xCampo_Z05=Filial", "xTexto_Z06=Filial Cuiabá"}));
}

// A company still on layout 3.10, which the authority no longer receives, composes nothing.
TEST_F(CamposNFeTest, ACompanyOnTheRetiredLayoutComposesNothing) {
    sql("update orbek_nfe.parametros set versao_xml = '3.10' where codigo_empresa = 1");
    EXPECT_EQ(recusa(), "Atenção! A nota 25001 é de uma empresa com o leiaute 3.10 nos parâmetros da NF-e, que a SEFAZ não"
                        " recebe mais; ajuste a versão do XML para 4.00.");
    const auto texto = [&] {
        const db::Result r = banco.execute("select coalesce(arquivo_tx2, '-') from orbek_nfe.nota_fiscal where id_nota_fiscal = " +
                                           db::formatFloat(id));
        return std::string(PQgetvalue(r.get(), 0, 0));
    };
    const std::string antes = texto();
    ContextoNFe c;
    c.agora = db::DateTime::fromParts(2026, 12, 19, 12, 0, 0);
    TNFe nfe;
    nfe.id_nota = id;
    EXPECT_THROW(gerarTX2NFe(nfe, c), ErroTX2);
    EXPECT_TRUE(nfe.NFe.empty());
    EXPECT_EQ(texto(), antes);
}

} // namespace camposnfe
