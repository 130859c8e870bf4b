// Items of stand-alone note 13921 (this suite's own, on company 1) with registers 13901 to 13905:
// the checks before an item is stored (deferred ICMS, pauta price, natures by state, fuel, PIS and
// COFINS, assets), the rules that always run, the null rules of the stored columns, the product
// and service codes and the delete with its links.
#include "outgoing/item_nota_avulsa_regras.h"
#include "platform/db/db.h"
#include "tests/outgoing/outgoing_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace orbek::test {
namespace {

// Runs the item checks and storing rules against the test database, on a note and registers
// inserted before each test and deleted around it. A test gets the item query from itens(), fills
// one valid item with novo(), then changes the fields its rule looks at. The outcome is read from
// checa(), which turns a refusal into its step number, or from the table after grava(). The
// members ctx (the states) and ficha (the form's answers) are shared by these helpers, and tests
// change them midway to move the same item from refused to accepted. limpaItens() runs before the
// inserts too, so rows left by an interrupted run do not collide with them.
void limpaItens() {
    db::Database& d = dataBase();
    // The connection is shared by the whole executable, so a transaction left open by a test that
    // stopped halfway is ended here; otherwise the deletes would run inside it.
    if (d.InTransaction()) d.Rollback();
    // Rows that refer to others go first: links before items, items before the note, and further
    // down prices before products and products before materials. Links are found by item key
    // alone, so an item key given to novo() must stay within this range.
    d.execute("delete from orbek_mat.item_nota_exportacao where sequencial_item_nota_servico between 139210000 and 139219999");
    d.execute("delete from orbek_mat.item_nota_servico_bem where sequencial_item_nota_servico between 139210000 and 139219999");
    d.execute("delete from orbek_mat.item_nota_servico where sequencial_nota_saida = 13921");
    d.execute("delete from orbek_mat.nota_saida where sequencial_nota_saida = 13921");
    d.execute("delete from orbek_ven.item_preco where id_item_preco between 13901 and 13909");
    d.execute("delete from orbek_ven.produto where sequencial_produto between 13901 and 13909");
    d.execute("delete from orbek_mat.material where codigo_material between 13901 and 13909");
    d.execute("delete from orbek_mat.natureza_operacao where codigo_natureza_operacao between 13901 and 13909");
    d.execute("delete from orbek_fis.situacao_tributaria where codigo_situacao_tributaria = 'T139'");
    d.execute("delete from orbek_fis.situacao_tributaria_ipi where codigo_situacao_tributaria = 'I139'");
    d.execute("delete from orbek_fis.situacao_tributaria_pis_cofins where codigo_situacao_tributaria in ('P139', 'C139')");
}

// The item form as the checks see it: values already complete, the tax tab and assets as set.
struct FichaDupla : FichaItemNota {
    // Leaves the values as the test typed them. The override is needed for the checks to run
    // through: a plain FichaItemNota makes the same check refuse, as the value engine's test
    // shows.
    void CompletaValores(db::DataSet&) override {}
    bool AbaImpostosVisivel() const override { return abaImpostos; }
    bool ValidaProdutoServico(db::DataSet& Item) override {
        // The real lookup answers with the text of its refusal, empty when the code is registered;
        // only yes or no goes back to the checks, so the text is tested separately on the function
        // itself.
        const std::string r = ValidaCodigoProdutoServico(dataBase(), Item);
        return r.empty();
    }
    int QuantidadeBens() const override { return bens; }
    // With the tax tab on, the PIS situation is copied over the COFINS one, which is why novo()
    // can leave COFINS untyped.
    bool abaImpostos = true;
    int bens = 0;
};

struct ItemNotaAvulsaTest : ::testing::Test {
    void SetUp() override {
        limpaItens();
        db::Database& d = dataBase();
        // The state stored here is not what the nature check compares: tests move the note to
        // another state by changing ctx.UFNota only, while this row stays in MT.
        d.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, origem, codigo_empresa, nota_saida, especie,"
                  " serie, uf) values (13921, 'M', 1, 13921, 'NF', '1', 'MT')");
        d.execute("insert into orbek_fis.situacao_tributaria (codigo_situacao_tributaria, descricao) values ('T139', 'Tributada')");
        d.execute("insert into orbek_fis.situacao_tributaria_ipi (codigo_situacao_tributaria, descricao) values ('I139', 'Saída isenta')");
        d.execute("insert into orbek_fis.situacao_tributaria_pis_cofins (codigo_situacao_tributaria, descricao, operacao)"
                  " values ('P139', 'Operação tributável', 'S'), ('C139', 'Outra operação', 'S')");
        // 13901 and 13905 carry two DIEF operations each, one for items with an ST value and one
        // for items without, with different texts so that a test can tell which was taken. Only
        // 13904 is marked as fuel. 13909 is left out on purpose of this list, as the nature that
        // does not exist.
        d.execute("insert into orbek_mat.natureza_operacao (tipo_natureza, codigo_natureza_operacao, descricao, nome, operacao,"
                  " cfop_combustivel, operacao_st_dief, operacao_st_dief_sem) values"
                  " ('DE', 13901, 'Venda', 'VENDA DENTRO DO ESTADO', 'S', 0, 'ST1', 'SEM1'),"
                  " ('FE', 13902, 'Venda', 'VENDA FORA DO ESTADO', 'S', 0, null, null),"
                  " ('EI', 13903, 'Exportação', 'EXPORTAÇÃO', 'S', 0, null, null),"
                  " ('DE', 13904, 'Combustível', 'VENDA DE COMBUSTÍVEL', 'S', 1, null, null),"
                  " ('DE', 13905, 'Venda ST', 'VENDA COM ST', 'S', 0, 'ST5', 'SEM5')");
        // Only 13902 has an ANP code, so it is the one a fuel nature accepts. 13903 is the only
        // material of type S, the one accepted as a service code.
        d.execute("insert into orbek_mat.material (codigo_material, descricao, tipo_material, codigo_produto_anp,"
                  " descricao_produto_anp) values (13901, 'Carne', 'P', null, null),"
                  " (13902, 'Óleo diesel', 'P', '820101034', 'OLEO DIESEL B S10'), (13903, 'Frete', 'S', null, null)");
        d.execute("insert into orbek_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material) values"
                  " (13901, 'P13901', 'Carne', 13901), (13902, 'P13902', 'Diesel', 13902)");
        d.execute("insert into orbek_ven.item_preco (id_item_preco, codigo_tabela, sequencial_produto, preco) values"
                  " (13901, 'PAUTA139', 13901, 12.5), (13902, 'PAUTA139', 13902, 0)");
        // The pauta table's name is a setting of the whole database, not of this suite's rows, so
        // it is kept here before being replaced and put back in TearDown.
        pautaAntes = valor("select tabela_pauta from orbek.config_orbek");
        d.execute("update orbek.config_orbek set tabela_pauta = 'PAUTA139'");
        ctx.UFNota = "MT";
        ctx.UFEmpresa = "MT";
    }
    void TearDown() override {
        limpaItens();
        // valor() reads a null as the text "(nulo)"; it is turned back into a null value here, or
        // the setting would end up holding that text.
        dataBase().execute("update orbek.config_orbek set tabela_pauta = $1",
                           {pautaAntes == "(nulo)" ? db::Value() : db::Value(pautaAntes)});
    }
    std::string pautaAntes;

    // The note's items with a new item of product P13901 that passes every check.
    std::unique_ptr<db::Query> itens() {
        // The parameter is filled before Open because the select depends on it. With cached
        // updates a posted row waits in the query until ApplyUpdates writes it through upd. The
        // query only points to upd, a fixture member, so it must not outlive the fixture.
        auto q = std::make_unique<db::Query>(dataBase());
        q->SQL().setText(SqlItemServico());
        q->ParamByName("SEQUENCIAL_NOTA_SAIDA").setAsFloat(13921);
        q->setCachedUpdates(true);
        q->setUpdateObject(&upd);
        q->Open();
        return q;
    }
    void novo(db::Query& q, double Seq = 139210001) {
        q.Append();
        // The defaults come before the assignments below, so the values typed for the test are the
        // ones that remain.
        DefaultsItemServico(q, 13921, q.RecordCount());
        // The key is fixed rather than drawn, so the selects of the tests and the deletes of
        // limpaItens() can name it. A second item in the same test needs another key.
        q.FieldByName("SEQUENCIAL_ITEM_NOTA_SERVICO").setAsFloat(Seq);
        q.FieldByName("DESCRICAO").setAsString("Carne bovina");
        q.FieldByName("CODIGO_PRODUTO").setAsString("P13901");
        q.FieldByName("QUANTIDADE").setAsFloat(2);
        q.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").setAsString("T139");
        q.FieldByName("SITUACAO_TRIBUTARIA_IPI").setAsString("I139");
        q.FieldByName("SITUACAO_TRIBUTARIA_PIS").setAsString("P139");
        q.FieldByName("CODIGO_NATUREZA_OPERACAO").setAsFloat(13901);
    }
    // The step of the refusal (0 when the checks pass), its text in Texto.
    int checa(db::Query& q, std::string* Texto = nullptr, Refusal::Kind* Tipo = nullptr) {
        try {
            // Passing the form runs its checks as well as the rules that always run; grava()
            // passes none.
            ChecaItemAntesGravar(q, dataBase(), ctx, &ficha);
        } catch (const RecusaItemNota& r) {
            // Texto and Tipo are written only on a refusal: after a pass they still hold what an
            // earlier call left. An exception of an unrelated type is not caught and fails the
            // test.
            if (Texto) *Texto = r.what();
            if (Tipo) *Tipo = r.kind();
            return r.Passo;
        }
        return 0;
    }
    // Stores the current item (the checks that always run in the post) and applies it.
    void grava(db::Query& q) {
        // The handler stays on the query after this call and uses the fixture's ctx as it is at
        // the time of each post. With no form given, form answers such as the tax tab and the
        // asset count play no part.
        q.BeforePost = [this](db::DataSet& d) { ChecaItemAntesGravar(d, dataBase(), ctx, nullptr); };
        // Post runs the checks and leaves the row in the cache, ApplyUpdates sends it to the
        // database, and CommitUpdates then settles the cache. The selects that follow in the tests
        // see the item only after ApplyUpdates.
        q.Post();
        q.ApplyUpdates();
        q.CommitUpdates();
    }

    db::UpdateSQL upd;
    ContextoItemNota ctx;
    FichaDupla ficha;
    // Prepared once per test, before SetUp and before itens() hands upd to a query.
    ItemNotaAvulsaTest() { PreparaUpdItemServico(upd); }
};

TEST_F(ItemNotaAvulsaTest, DeferredIcmsFromZeroToOneHundredPasses) {
    struct Caso {
        double diferido;
        int passo;
        const char* texto;
    };
    // Both limits belong to the accepted range: 0 and 100 pass, while one hundredth beyond either
    // side stops at step 3 with its own text.
    const Caso casos[] = {
        {100, 0, ""},
        {0, 0, ""},
        {100.01, 3, "Atenção! Porcentagem de ICMS Diferido não pode ser maior 100%. Por favor verifique!"},
        {-0.01, 3, "Atenção! Porcentagem de ICMS Diferido não pode ser Menor que 0(zero)%. Por favor verifique!"}};
    auto q = itens();
    novo(*q);
    for (const Caso& c : casos) {
        q->FieldByName("ICMS_DIFERIDO").setAsFloat(c.diferido);
        std::string texto;
        EXPECT_EQ(checa(*q, &texto), c.passo) << c.diferido;
        if (c.passo) {
            EXPECT_EQ(texto, c.texto);
        }
    }
}

TEST_F(ItemNotaAvulsaTest, PautaPriceOnlyFromAPositivePriceAndATypedValueStays) {
    auto q = itens();
    novo(*q);
    // The check itself writes to the item: the empty pauta becomes 12.5, the price of P13901 in
    // PAUTA139. The second check finds the typed 9 and keeps it, so repeated checks do not undo
    // typing.
    ASSERT_EQ(checa(*q), 0);
    EXPECT_DOUBLE_EQ(q->FieldByName("VALOR_UNITARIO_PAUTA").asFloat(), 12.5);
    q->FieldByName("VALOR_UNITARIO_PAUTA").setAsFloat(9);
    ASSERT_EQ(checa(*q), 0);
    EXPECT_DOUBLE_EQ(q->FieldByName("VALOR_UNITARIO_PAUTA").asFloat(), 9);
    // P13902 has only a zero price in the table: no pauta, even over a typed value.
    q->FieldByName("CODIGO_PRODUTO").setAsString("P13902");
    q->FieldByName("CODIGO_NATUREZA_OPERACAO").setAsFloat(13901);
    ASSERT_EQ(checa(*q), 0);
    EXPECT_DOUBLE_EQ(q->FieldByName("VALOR_UNITARIO_PAUTA").asFloat(), 0);
}

TEST_F(ItemNotaAvulsaTest, NaturesMustMatchTheStateOfTheNote) {
    struct Caso {
        const char *tipo, *ufNota, *ufEmpresa, *texto;
    };
    // Three situations, each with its accepted and its refused type: note and company in the same
    // state ask for DE, a note in EX asks for EI, and two different states ask for FE.
    const Caso casos[] = {
        {"FE", "MT", "MT", "Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!"},
        {"DE", "MT", "MT", ""},
        {"DE", "EX", "MT", "Não pode utilizar esta Natureza de Operação, pois não é Exportação/Importação !"},
        {"EI", "EX", "MT", ""},
        {"DE", "SP", "MT", "Não pode utilizar esta Natureza de Operação, pois não é Fora do Estado!"},
        {"FE", "SP", "MT", ""}};
    for (const Caso& c : casos) EXPECT_EQ(RecusaNaturezaUF(c.tipo, c.ufNota, c.ufEmpresa), c.texto) << c.tipo << c.ufNota;
    // Through the item check: the nature's own type, its name copied; a missing nature stops.
    auto q = itens();
    novo(*q);
    q->FieldByName("CODIGO_NATUREZA_OPERACAO").setAsFloat(13902);
    std::string texto;
    EXPECT_EQ(checa(*q, &texto), 6);
    EXPECT_EQ(texto, casos[0].texto);
    // The same item with nature 13902, refused at step 6 for MT to MT, passes once the note is in
    // SP.
    ctx.UFNota = "SP";
    EXPECT_EQ(checa(*q), 0);
    EXPECT_EQ(q->FieldByName("DESCRICAO_NATUREZA_OPERACAO").asString(), "VENDA FORA DO ESTADO");
    q->FieldByName("CODIGO_NATUREZA_OPERACAO").setAsFloat(13909);
    EXPECT_EQ(checa(*q, &texto), 6);
    EXPECT_EQ(texto, "Natureza de Operação inexistente !");
}

TEST_F(ItemNotaAvulsaTest, AFuelNatureNeedsTheProductsAnpCode) {
    auto q = itens();
    novo(*q);
    q->FieldByName("CODIGO_NATUREZA_OPERACAO").setAsFloat(13904);
    std::string texto;
    EXPECT_EQ(checa(*q, &texto), 11);
    EXPECT_EQ(texto, "A natureza de operação informada é de notas fiscais de combustível e o produto informado não "
                     "possui um código ANP cadastrado. Por favor verifique!");
    // P13902 leads to material 13902, whose ANP code and description the check copies to the item;
    // the nature stays the fuel one, so the product alone lifts the refusal.
    q->FieldByName("CODIGO_PRODUTO").setAsString("P13902");
    EXPECT_EQ(checa(*q), 0);
    EXPECT_EQ(q->FieldByName("CODIGO_PRODUTO_ANP").asString(), "820101034");
    EXPECT_EQ(q->FieldByName("DESCRICAO_PRODUTO_ANP").asString(), "OLEO DIESEL B S10");
    EXPECT_EQ(q->FieldByName("UF_CONSUMO").asString(), "MT");
}

TEST_F(ItemNotaAvulsaTest, CofinsFollowsPisOnTheTaxTabAndMustEqualItElsewhere) {
    auto q = itens();
    novo(*q);
    q->FieldByName("SITUACAO_TRIBUTARIA_COFINS").setAsString("C139");
    ASSERT_EQ(checa(*q), 0);
    EXPECT_EQ(q->FieldByName("SITUACAO_TRIBUTARIA_COFINS").asString(), "P139");
    ficha.abaImpostos = false;
    // Typed again because the check above overwrote it with P139. With the tab off nothing is
    // copied, so C139 is compared with P139 and refused.
    q->FieldByName("SITUACAO_TRIBUTARIA_COFINS").setAsString("C139");
    std::string texto;
    // Starts as Error so that the Warning expected below can only have come from the refusal.
    Refusal::Kind tipo = Refusal::Kind::Error;
    EXPECT_EQ(checa(*q, &texto, &tipo), 10);
    EXPECT_EQ(texto, "Situação Tributário da COFINS deve ser igual a Situação Tributária do PIS!");
    EXPECT_EQ(tipo, Refusal::Kind::Warning);
    // A missing PIS stops at the same step 10 as the mismatch; only the text tells the two apart.
    q->FieldByName("SITUACAO_TRIBUTARIA_PIS").clear();
    EXPECT_EQ(checa(*q, &texto), 10);
    EXPECT_EQ(texto, "É necessário informar a situação tributária de PIS/COFINS!");
}

TEST_F(ItemNotaAvulsaTest, MoreAssetsThanTheQuantityStop) {
    auto q = itens();
    novo(*q);
    // novo() types a quantity of 2, so 3 assets are refused and 2, the limit itself, pass.
    ficha.bens = 3;
    std::string texto;
    EXPECT_EQ(checa(*q, &texto), 13);
    EXPECT_EQ(texto, "A quantidade de bens não pode ser maior que a quantidade total de itens!");
    ficha.bens = 2;
    EXPECT_EQ(checa(*q), 0);
    ficha.bens = 0;  // the item is stored before its first asset is linked
    EXPECT_EQ(checa(*q), 0);
}

TEST_F(ItemNotaAvulsaTest, StoredItemsKeepTheNullRulesAndNoNegativeDifal) {
    auto q = itens();
    novo(*q);
    // Cleared after the defaults, so that the values stored for these two columns come from the
    // rules run in the post: null becomes 0 here and 9 in the next one.
    q->FieldByName("BASE_ICMS_MANUAL").clear();
    q->FieldByName("MOTREDADREM").clear();
    q->FieldByName("ICMS").setAsFloat(17);
    // The negative shares, -3.2 and -1, are stored as 0, while the positive 4 typed below stays 4.
    q->FieldByName("VALOR_ICMS_INTER_UF_REM").setAsFloat(-3.2);
    q->FieldByName("VALOR_ICMS_INTER_UF_DESTINO").setAsFloat(-1);
    q->FieldByName("VALOR_COMBATE_POBREZA").setAsFloat(4);
    const std::string descricao(600, 'x');  // longer than the grid's cut
    q->FieldByName("DESCRICAO").setAsString(descricao);
    grava(*q);
    // In SQL a null operand makes the whole concatenation null, so a single column stored as null
    // would turn this reading into "(nulo)" and fail. The 17 is the typed ICMS rate, carried to
    // the rate of the NF-e.
    EXPECT_EQ(valor("select base_icms_manual || ' ' || possui_resolucao_icms_sefaz || ' ' || motredadrem || ' ' ||"
                   " valor_icms_inter_uf_rem || ' ' || valor_icms_inter_uf_destino || ' ' || valor_combate_pobreza || ' ' ||"
                   " aliquota_icms_nfe || ' ' || tipo || ' ' || modalidade_icms from orbek_mat.item_nota_servico"
                   " where sequencial_item_nota_servico = 139210001"),
              "0 0 9 0 0 4 17 P 3");
    // Read back, the flags read 0 and 9 and the description stays whole.
    auto r = itens();
    ASSERT_EQ(r->RecordCount(), 1);
    EXPECT_EQ(r->FieldByName("DESCRICAO").asString(), descricao);
    // Of the 600 characters typed, the grid's column shows 200; the cut must not reach DESCRICAO,
    // which is the stored text.
    EXPECT_EQ(r->FieldByName("DESCRICAO_ITEM").asString().size(), 200u);
    EXPECT_DOUBLE_EQ(r->FieldByName("CONTADOR").asFloat(), 1);
}

TEST_F(ItemNotaAvulsaTest, ANatureChangeRecomputesTheDiefOperationUnlessItWasChangedToo) {
    auto q = itens();
    novo(*q);
    grava(*q);
    EXPECT_EQ(valor("select operacao_st_dief from orbek_mat.item_nota_servico where sequencial_item_nota_servico = 139210001"),
              "SEM1");  // new item: nature from none to 13901, no ST value
    q->Edit();
    q->FieldByName("CODIGO_NATUREZA_OPERACAO").setAsFloat(13905);
    // An ST value of 10 makes the new nature give ST5; without one it would give SEM5, as 13901
    // gave SEM1 above.
    q->FieldByName("VALOR_ICMS_ST").setAsFloat(10);
    grava(*q);
    EXPECT_EQ(q->FieldByName("OPERACAO_ST_DIEF").asString(), "ST5");
    q->Edit();
    q->FieldByName("CODIGO_NATUREZA_OPERACAO").setAsFloat(13901);
    // The nature changes back in the same edit and would give ST1, since the ST value is still 10,
    // but an operation changed by hand together with it wins.
    q->FieldByName("OPERACAO_ST_DIEF").setAsString("MANUAL");
    grava(*q);
    EXPECT_EQ(valor("select operacao_st_dief from orbek_mat.item_nota_servico where sequencial_item_nota_servico = 139210001"),
              "MANUAL");
}

TEST_F(ItemNotaAvulsaTest, ProductAndServiceCodesMustBeRegistered) {
    auto q = itens();
    novo(*q);
    struct Caso {
        const char *tipo, *produto, *material, *texto;
    };
    // Material 13901 exists but is of type P, so it is refused as a service. FRETE is not a number
    // and must get the same refusal rather than a conversion error. A service without a code
    // answers "-", neither empty nor a message.
    const Caso casos[] = {{"P", "P13901", "", ""},
                          {"P", "XX", "", "Código de produto inexistente. Por favor informe um produto válido!"},
                          {"S", "", "13903", ""},
                          {"S", "", "13901", "Código de serviço inexistente. Por favor informe um serviço válido!"},
                          {"S", "", "FRETE", "Código de serviço inexistente. Por favor informe um serviço válido!"},
                          {"S", "", "", "-"}};
    for (const Caso& c : casos) {
        q->FieldByName("TIPO").setAsString(c.tipo);
        q->FieldByName("CODIGO_PRODUTO").setAsString(c.produto);
        // The service code as typed in its edit, which may not be a number.
        EXPECT_EQ(ValidaCodigoProdutoServico(dataBase(), *q, std::string(c.material)), c.texto)
            << c.tipo << c.produto << c.material;
        if (std::string(c.texto).empty()) {
            // An accepted product leaves its key on the item, and an accepted service leaves none:
            // the key set by the first case must be gone by the third, on the same row.
            EXPECT_EQ(q->FieldByName("SEQUENCIAL_PRODUTO").isNull(), std::string(c.tipo) == "S") << c.material;
        }
    }
}

TEST_F(ItemNotaAvulsaTest, WithoutTheValueEngineTheItemFormsPostRefuses) {
    auto q = itens();
    novo(*q);
    FichaItemNota semMotor;
    try {
        // Called directly because checa() catches only RecusaItemNota, while this refusal is
        // expected just as a Refusal.
        ChecaItemAntesGravar(*q, dataBase(), ctx, &semMotor);
        // Without this line a check that passed would end the test as a success.
        FAIL() << "no refusal";
    } catch (const Refusal& r) {
        EXPECT_STREQ(r.what(), "O cálculo dos valores do item ainda não está disponível nesta versão.");
    }
}

TEST_F(ItemNotaAvulsaTest, DeletingAnItemRemovesItsLinksInOneGo) {
    auto q = itens();
    novo(*q);
    grava(*q);
    dataBase().execute("insert into orbek_mat.item_nota_exportacao (id_item_nota_exportacao, sequencial_item_nota_servico,"
                         " quantidade_exportada) values (139210001, 139210001, 1)");
    dataBase().execute("insert into orbek_mat.item_nota_servico_bem (id_item_nota_servico_bem, sequencial_item_nota_servico,"
                         " id_bem) values (139210001, 139210001, 1)");
    // Inside a transaction the caller takes back, nothing goes.
    dataBase().StartTransaction();
    // The delete has to join the transaction already open: if it committed on its own, the
    // Rollback below would bring nothing back and the count would be 0.
    ExcluiItemServico(*q);
    dataBase().Rollback();
    EXPECT_EQ(valor("select count(*) from orbek_mat.item_nota_exportacao where sequencial_item_nota_servico = 139210001"), "1");
    // Rollback restores the database, not the rows held by q, so the item is read again with a new
    // query before the delete that stays.
    auto r = itens();
    ASSERT_EQ(r->RecordCount(), 1);
    ExcluiItemServico(*r);
    EXPECT_EQ(r->RecordCount(), 0);
    // The item and both kinds of link are counted, so a delete that left a link behind is named by
    // its table in the failure.
    for (const char* t : {"item_nota_exportacao", "item_nota_servico_bem", "item_nota_servico"})
        EXPECT_EQ(valor(std::string("select count(*) from orbek_mat.") + t + " where sequencial_item_nota_servico = 139210001"),
                  "0")
            << t;
}

} // namespace
} // namespace orbek::test
