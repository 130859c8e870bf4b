// An item's warehouse, fixed assets and export links on this suite's own rows (ids 14501 to 14599,
// items 145010001 on, company 1 and 2): the warehouse bound to the company and the material, the
// assets within the item's quantity, the linked quantity against the item's, the checks of a
// link, the lot balance of remittances and the balance of incoming notes bought for export.
#include "outgoing/item_nota_avulsa_exportacao.h"
#include "platform/db/db.h"
#include "tests/outgoing/outgoing_fixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace orbek::test {
namespace {

// Puts the suite's key ranges back to empty. Rows that refer to others go before the rows they
// name: links and asset rows before items, items before notes, stock before warehouses and
// materials. A statement moved up past its dependents could meet rows that still point at it.
void limpaExportacao() {
    db::Database& d = dataBase();
    // A test that stopped halfway may have left a transaction open, and in PostgreSQL a failed
    // statement blocks everything after it until the rollback.
    if (d.InTransaction()) d.Rollback();
    d.execute("delete from orbek_mat.item_nota_exportacao where sequencial_item_nota_servico between 145010000 and 145019999");
    // Found by the item's key and not by the row's own id, because some of these rows take their
    // id from a sequence and fall outside the suite's range.
    d.execute("delete from orbek_mat.item_nota_servico_bem where sequencial_item_nota_servico between 145010000 and 145019999");
    d.execute("delete from orbek_mat.item_nota_servico where sequencial_item_nota_servico between 145010000 and 145019999");
    d.execute("delete from orbek_mat.nota_saida where sequencial_nota_saida between 14501 and 14599");
    d.execute("delete from orbek_nfe.item_nota where id_nota_fiscal between 14501 and 14599");
    d.execute("delete from orbek_nfe.nota_fiscal where id_nota_fiscal between 14501 and 14599");
    d.execute("delete from orbek_ven.item_pedido_exportacao where id_item_pedido_exportacao between 14501 and 14599");
    d.execute("delete from orbek_ven.pedido where sequencial_pedido between 14501 and 14599");
    d.execute("delete from orbek_mat.item_entrada where sequencial_item_entrada between 14501 and 14599");
    d.execute("delete from orbek_mat.nota_entrada where sequencial_nota_entrada between 14501 and 14599");
    d.execute("delete from orbek_mat.fornecedor where codigo_fornecedor = 14501");
    d.execute("delete from orbek_fin.cliente where codigo_cliente = 14501");
    // This code lies outside the 14501 to 14599 range, so it is deleted by itself. A nature of the
    // same code put there by other tests would go with it.
    d.execute("delete from orbek_mat.natureza_operacao where codigo_natureza_operacao = 5504");
    d.execute("delete from orbek_mat.estoque where codigo_material between 14501 and 14599");
    d.execute("delete from orbek_mat.almoxarifado where codigo_almoxarifado between 14501 and 14599");
    d.execute("delete from orbek_fis.bem where id_bem between 14501 and 14599");
    d.execute("delete from orbek_ven.produto where sequencial_produto between 14501 and 14599");
    d.execute("delete from orbek_mat.material where codigo_material between 14501 and 14599");
}

struct ItemExportacaoTest : ::testing::Test {
    void SetUp() override {
        // Cleaning before the inserts as well as in TearDown keeps rows left by an interrupted run
        // from colliding with the keys below.
        limpaExportacao();
        db::Database& d = dataBase();
        d.execute("insert into orbek_mat.material (codigo_material, descricao, tipo_material) values"
                  " (14501, 'Carne desossada', 'P'), (14502, 'Couro', 'P')");
        // Product code and material number are different keys for the same goods: 'P14501' leads
        // to material 14501. The functions under test take sometimes one and sometimes the other.
        d.execute("insert into orbek_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material,"
                  " codigo_unidade_medida) values (14501, 'P14501', 'Carne desossada', 14501, 'KG'),"
                  " (14502, 'P14502', 'Couro', 14502, 'UN')");
        // Notes 14501 (typed) and 14502 (issued), an item of 100 units on each.
        d.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, origem, codigo_empresa, nota_saida, situacao)"
                  " values (14501, 'M', 1, 14501, null), (14502, 'M', 1, 14502, 'I')");
        // Item 145010002 has only 2 units so that the asset limit is reached quickly. Item
        // 145010003, on the issued note, plays the other item that uses up balances. Weight 0 and
        // unit 'UN' make the quantity the figure that is compared.
        d.execute("insert into orbek_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, tipo,"
                  " codigo_produto, codigo_material, quantidade, peso, codigo_unidade_medida) values"
                  " (145010001, 14501, 'P', 'P14501', 14501, 100, 0, 'UN'),"
                  " (145010002, 14501, 'P', 'P14501', 14501, 2, 0, 'UN'),"
                  " (145010003, 14502, 'P', 'P14501', 14501, 100, 0, 'UN')");
    }
    void TearDown() override { limpaExportacao(); }

    // The current item 145010001 as the item form holds it.
    void abreItem(db::Query& q, double Item = 145010001) {
        // The query stays open on the item because ValidaQuantidadeExportada takes the dataset and
        // not a key, so a test can also hand it values that were edited but not posted.
        q.SQL().setText("select * from orbek_mat.item_nota_servico where sequencial_item_nota_servico = :item::double precision");
        q.ParamByName("item").setAsFloat(Item);
        q.Open();
    }
    // Writes a link straight into the table without passing ChecaLinkExportacao, so a test can set
    // up states that the check would refuse. The two note keys are joined into the SQL as text,
    // which lets the word null stand for no note; the other values are bound. The material is
    // 14501 whatever the item has.
    void link(double Id, double Item, double Quantidade, const char* NotaEntrada = "null", const char* NotaSaida = "null") {
        dataBase().execute("insert into orbek_mat.item_nota_exportacao (id_item_nota_exportacao, sequencial_item_nota_servico,"
                           " sequencial_nota_entrada, sequencial_nota_saida, codigo_material, quantidade_exportada, numero_re)"
                           " values ($1, $2, " + std::string(NotaEntrada) + ", " + NotaSaida + ", 14501, $3, 'RE1')",
                           {db::Value(Id), db::Value(Item), db::Value(Quantidade)});
    }
    // The values of the first column of Sql with its parameters.
    std::set<std::string> coluna(const std::string& Sql, const std::vector<std::pair<const char*, db::Value>>& Params) {
        // Returning a set makes the comparisons independent of the order of the rows, but a row
        // returned twice would also go unnoticed.
        db::Query q(dataBase());
        q.SQL().setText(Sql);
        for (const auto& [n, v] : Params) q.ParamByName(n).setValue(v);
        q.Open();
        std::set<std::string> r;
        for (q.First(); !q.Eof(); q.Next()) r.insert(q.Fields(0).asString());
        return r;
    }
};

TEST_F(ItemExportacaoTest, TheWarehouseIsTheNoteCompanysAndKeepsTheMaterial) {
    db::Database& d = dataBase();
    // Each warehouse other than 14501 misses exactly one condition: 14502 the stock of the
    // material, 14503 the company, 14504 the active flag. A refusal can therefore be traced to one
    // rule.
    d.execute("insert into orbek_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, nome, ativo) values"
              " (14501, 1, 'Câmara fria', 1), (14502, 1, 'Expedição', 1), (14503, 2, 'Filial', 1), (14504, 1, 'Antigo', 0)");
    // Warehouse 14502 does have stock, but of material 14502, so having stock of something is not
    // enough. 14503 and 14504 hold the right material and fail only on company and on activity.
    d.execute("insert into orbek_mat.estoque (codigo_material, codigo_almoxarifado) values (14501, 14501), (14501, 14503),"
              " (14501, 14504), (14502, 14502)");
    struct Caso {
        db::Value almoxarifado;
        const char* nome;  // "" not found
    };
    const Caso casos[] = {
        {db::Value(14501.0), "Câmara fria"},
        {db::Value(14502.0), ""},            // no stock of the material
        {db::Value(14503.0), ""},            // another company's
        {db::Value(14504.0), ""},            // inactive
        {db::Value(std::string("14501 or 1=1")), ""}};
    for (const Caso& c : casos) {
        // Declared inside the loop and left null when the call throws, so an error and a warehouse
        // not found both compare as the empty name.
        db::Value nome;
        try {
            nome = NomeAlmoxarifado(d, 1, c.almoxarifado, db::Value(14501.0));
        } catch (const db::DatabaseError&) {
            // A key that is not a number is refused by the database, never read as a condition.
            if (d.InTransaction()) d.Rollback();
        }
        EXPECT_EQ(nome.isNull() ? std::string() : nome.toString(), c.nome) << c.almoxarifado.toString();
    }
    // The search list has to agree with the typed lookup: for company 1 and material 14501 both
    // accept warehouse 14501 and none of the other three.
    EXPECT_EQ(coluna(SqlPesquisaAlmoxarifado(), {{"empresa", db::Value(1.0)}, {"material", db::Value(14501.0)}}),
              (std::set<std::string>{"14501"}));
}

TEST_F(ItemExportacaoTest, AnItemOfTwoUnitsTakesTwoAssetsAndRefusesTheThird) {
    db::Database& d = dataBase();
    d.execute("insert into orbek_fis.bem (id_bem, codigo_bem, descricao, data_baixa) values (14501, 'B1', 'Balança', null),"
              " (14502, 'B2', 'Câmara', null), (14503, 'B3', 'Trator', null), (14504, 'B4', 'Baixado', date '2026-01-01')");
    const db::Value item(145010002.0);
    // The quantity is passed in by the caller and not taken from the stored row, which is why the
    // later refusals can be tried with 5 on an item of 2 units.
    IncluiBemItem(d, item, 2, db::Value(14501.0));
    IncluiBemItem(d, item, 2, db::Value(14502.0));
    try {
        IncluiBemItem(d, item, 2, db::Value(14503.0));
        // Reached only when the call did not throw. FAIL returns from the test at once, so the
        // checks further down do not run on a wrong count.
        FAIL() << "a third asset was linked";
    } catch (const RecusaExportacaoItem& r) {
        // Two assets are linked and the quantity is 2, so a third would make 3 > 2. Campo carries
        // the name of the field the refusal is about.
        EXPECT_STREQ(r.what(), "A quantidade de bens não pode ser maior que a quantidade total de itens!");
        EXPECT_EQ(r.Campo, "QUANTIDADE");
    }
    EXPECT_EQ(QuantidadeBensItem(d, item), 2);
    // An asset written off, or one already on the item, is refused and writes nothing.
    for (double bem : {14504.0, 14501.0}) {
        // Quantity 5 leaves room beyond the two linked assets, so the limit cannot be what refuses
        // here: 14504 has a write-off date and 14501 is already on the item.
        EXPECT_THROW(IncluiBemItem(d, item, 5, db::Value(bem)), RecusaExportacaoItem) << bem;
        EXPECT_EQ(QuantidadeBensItem(d, item), 2) << bem;
    }
    // The refused calls must not leave a transaction behind, or the statements that follow would
    // run inside it.
    EXPECT_FALSE(d.InTransaction());
    // Offered: active assets not on this item, also when another item has them.
    d.execute("insert into orbek_mat.item_nota_servico_bem (id_item_nota_servico_bem, sequencial_item_nota_servico, id_bem)"
              " values (nextval('orbek_mat.sq_item_nota_servico_bem'), 145010001, 14503)");
    std::set<std::string> oferecidos;
    // The search is wrapped as a subquery to pick its ID column by name, since coluna reads only
    // the first column. The name is quoted because PostgreSQL would otherwise fold it to lower
    // case. The prefix filter drops assets that belong to other data in the same table.
    for (const std::string& id : coluna("select q.\"ID\" from (" + SqlPesquisaBens() + ") q", {{"item", item}}))
        if (id.rfind("145", 0) == 0) oferecidos.insert(id);
    // 14501 and 14502 are on this item and 14504 is written off. 14503 stays in the offer although
    // item 145010001 has it, so being linked elsewhere does not exclude an asset.
    EXPECT_EQ(oferecidos, (std::set<std::string>{"14503"}));
    // Removing a link frees its place.
    db::Query b(d);
    b.SQL().setText(SqlBensItem());
    // In spite of its name this parameter takes the key of the item. The result column of the same
    // name, used for the removal below, is the key of the link row.
    b.ParamByName("ID_ITEM_NOTA_SERVICO_BEM").setValue(item);
    b.Open();
    // An assertion and not an expectation, because the lines after it read the current row and
    // need one to be there.
    ASSERT_EQ(b.RecordCount(), 2);
    EXPECT_EQ(b.FieldByName("CODIGO_BEM").asString(), "B1");
    // The removal goes by the link's key, not the asset's. One of two links is left, so the item
    // of 2 units has room for another asset.
    ExcluiBemItem(d, b.FieldByName("ID_ITEM_NOTA_SERVICO_BEM").value());
    EXPECT_EQ(QuantidadeBensItem(d, item), 1);
}

TEST_F(ItemExportacaoTest, TheLinkedQuantityMustEqualTheItemsQuantityOrWeight) {
    // The texts are compared whole, including the double space before "Por Favor". Numbers appear
    // with a decimal comma and without trailing zeros: 40 + 60.001 gives 100,001, while the item's
    // quantity shows as 100.
    const std::string maior = "Atenção! Na aba exportação, a quantidade informada que será exportada está maior que a "
                              "quantidade do item da Nota! Quantidade exportada:100,001, Quantidade do item:100.  Por Favor "
                              "verifique!";
    const std::string menor = "Atenção! Na aba exportação, a quantidade informada que será exportada está menor que a "
                              "quantidade do item da Nota! Quantidade exportada:0, Quantidade do item:100.  Por Favor "
                              "verifique!";
    db::Query q(dataBase());
    abreItem(q);
    // No links at all counts as a sum of 0, so an item without links is refused as too small and
    // not passed over. An empty text means accepted.
    EXPECT_EQ(ValidaQuantidadeExportada(dataBase(), q), menor);
    link(14501, 145010001, 40);
    link(14502, 145010001, 60, "null", "14502");  // both kinds count together
    EXPECT_EQ(ValidaQuantidadeExportada(dataBase(), q), "");
    // The query is not opened again after this update, yet the result changes: the linked sum is
    // read from the table at each call, and only the item's own figures come from the dataset.
    dataBase().execute("update orbek_mat.item_nota_exportacao set quantidade_exportada = 60.001 where id_item_nota_exportacao = 14502");
    EXPECT_EQ(ValidaQuantidadeExportada(dataBase(), q), maior);
    // "KG" compares the weight; any other spelling the quantity.
    struct Caso {
        const char* unidade;
        double quantidade, peso;
        bool aceito;
    };
    dataBase().execute("update orbek_mat.item_nota_exportacao set quantidade_exportada = 50 where id_item_nota_exportacao = 14502");
    // The links now add up to 40 + 50 = 90. With "KG" the weight must be 90, so quantity 3 with
    // weight 90 passes and the reverse fails. With "kg" the quantity must be 90 and the results
    // swap, which shows that the comparison of the unit is case-sensitive.
    const Caso casos[] = {{"KG", 3, 90, true}, {"KG", 90, 3, false}, {"kg", 90, 3, true}, {"kg", 3, 90, false}};
    for (const Caso& c : casos) {
        // The values are set but never posted, so the check has to work on the edited row, as it
        // must before a save. Cancel brings the stored values back for the next case.
        q.Edit();
        q.FieldByName("CODIGO_UNIDADE_MEDIDA").setAsString(c.unidade);
        q.FieldByName("QUANTIDADE").setAsFloat(c.quantidade);
        q.FieldByName("PESO").setAsFloat(c.peso);
        EXPECT_EQ(ValidaQuantidadeExportada(dataBase(), q).empty(), c.aceito) << c.unidade << " " << c.quantidade;
        q.Cancel();
    }
}

TEST_F(ItemExportacaoTest, ALinkNeedsItsRegistrationAPositiveQuantityAndTheLotsBalance) {
    db::Database& d = dataBase();
    // Remittance 14503: 100 units of the material on its electronic note; note 14502's item took 30.
    d.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, numero_documento) values (14503, 'A', 903)");
    d.execute("insert into orbek_nfe.item_nota (id_item_nota, id_nota_fiscal, sequencial_produto, quantidade, cfop)"
              " values (14503, 14503, 14501, 100, '5504')");
    // The link names this outgoing note, and its id_nota_fiscal leads to the electronic note whose
    // item holds the 100 units of the lot.
    d.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, origem, codigo_empresa, nota_saida, id_nota_fiscal)"
              " values (14503, 'M', 1, 903, 14503)");
    // Hangs on item 145010003 of note 14502, so for item 145010001 the lot has 100 - 30 = 70 left.
    link(14509, 145010003, 30, "null", "14503");
    db::Query q(d);
    q.SQL().setText(SqlItemExportacaoSaida());
    q.ParamByName("item").setAsFloat(145010001);
    // With cached updates the appended rows stay in memory; this test never applies them to the
    // table.
    q.setCachedUpdates(true);
    q.Open();
    struct Caso {
        const char* re;
        double quantidade;
        const char* texto;  // "" accepted
    };
    // Each case breaks at most one rule. A registration of blanks counts as missing, and the
    // balance is inclusive: 70 is accepted and 70.001 refused.
    const Caso casos[] = {
        {"", 10, "Atenção! É obrigatório informar o Número Registro de Exportação (R.E.)! Por favor verifique!"},
        {"  ", 10, "Atenção! É obrigatório informar o Número Registro de Exportação (R.E.)! Por favor verifique!"},
        {"RE-1", 0, "Atenção! A quantidade exportada deve ser maior que zero! Por favor verifique!"},
        {"RE-1", 70.001,
         "Atenção! A quantidade exportada não poderá ser maior que a quantidade disponível no lote! Por favor verifique!"},
        {"RE-1", 70, ""}};
    for (const Caso& c : casos) {
        q.Append();
        // The product code is given with blanks around it and still has to resolve to material
        // 14501.
        DefaultsItemExportacao(q, d, db::Value(145010001.0), " P14501 ");
        EXPECT_EQ(q.FieldByName("CODIGO_MATERIAL").asString(), "14501");
        q.FieldByName("SEQUENCIAL_NOTA_SAIDA").setAsFloat(14503);
        q.FieldByName("NUMERO_RE").setAsString(c.re);
        q.FieldByName("QUANTIDADE_EXPORTADA").setAsFloat(c.quantidade);
        // The row's copy of the balance is not what decides.
        q.FieldByName("QUANTIDADE_LOTE").setAsFloat(1000);
        std::string texto;
        try {
            ChecaLinkExportacao(q, d, true);
        } catch (const RecusaExportacaoItem& r) {
            texto = r.what();
        }
        EXPECT_EQ(texto, c.texto) << c.re << " " << c.quantidade;
        q.Cancel();
    }
    // The same quantity above the lot is refused even when it is what the item needs in total.
    link(14508, 145010001, 100, "null", "14503");
    // The link was written past the query, so the rows have to be read again before the check can
    // see it.
    q.Close();
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    // Still 70 although this item now has 100 on the lot: the balance leaves out the item's own
    // link, 100 - 30, so an existing link can be edited without competing with itself.
    EXPECT_DOUBLE_EQ(q.FieldByName("QUANTIDADE_LOTE").asFloat(), 70);
    db::Query item(d);
    abreItem(item);
    // The two checks are independent. The total agrees, 100 linked for an item of 100, but the lot
    // check refuses the same link because 100 > 70.
    EXPECT_EQ(ValidaQuantidadeExportada(d, item), "");
    EXPECT_THROW(ChecaLinkExportacao(q, d, true), RecusaExportacaoItem);
    // A cancelled note's link gives its quantity back.
    d.execute("update orbek_mat.nota_saida set situacao = 'C' where sequencial_nota_saida = 14502");
    q.Close();
    q.Open();
    // Note 14502 carried the link of 30. With that note cancelled nothing of another item counts,
    // and the whole 100 is available.
    EXPECT_DOUBLE_EQ(q.FieldByName("QUANTIDADE_LOTE").asFloat(), 100);
}

TEST_F(ItemExportacaoTest, RemittancesAreOfferedOnlyForLotFormationNatures) {
    db::Database& d = dataBase();
    d.execute("insert into orbek_fin.cliente (codigo_cliente, nome_cliente, razao_social) values (14501, 'Trading', 'TRADING SA')");
    d.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, numero_documento) values (14504, 'A', 904),"
              " (14505, 'C', 905), (14506, 'A', 906)");
    // 14505 differs from 14504 by its electronic note's status 'C', and 14506 by its nature 5101,
    // so each exclusion has a cause of its own. The missing issue date of 14506 is not what is
    // tested.
    d.execute("insert into orbek_nfe.item_nota (id_item_nota, id_nota_fiscal, sequencial_produto, quantidade, cfop) values"
              " (14504, 14504, 14501, 50, '5504'), (14505, 14505, 14501, 50, '5504'), (14506, 14506, 14501, 50, '5101')");
    d.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, origem, codigo_empresa, nota_saida, id_nota_fiscal,"
              " codigo_cliente, serie, data_emissao) values (14504, 'M', 1, 904, 14504, 14501, '1', date '2026-12-01'),"
              " (14505, 'M', 1, 905, 14505, 14501, '1', date '2026-12-01'), (14506, 'M', 1, 906, 14506, 14501, '1', null)");
    // Inserted without the lot-formation mark, so that the first checks run with the nature
    // present but not qualified.
    d.execute("insert into orbek_mat.natureza_operacao (tipo_natureza, codigo_natureza_operacao, descricao, nome, operacao)"
              " values ('DE', 5504, 'Remessa', 'REMESSA FORMACAO LOTE', 'S')");
    // Keeps only keys starting with 145, since the search has no parameters here and may also
    // return notes of other data.
    auto oferecidas = [&] {
        std::set<std::string> r;
        for (const std::string& k : coluna("select q.\"Chave\" from (" + SqlPesquisaNotaRemessa() + ") q", {}))
            if (k.rfind("145", 0) == 0) r.insert(k);
        return r;
    };
    // Their nature not marked: nothing qualifies, chosen or typed.
    EXPECT_TRUE(oferecidas().empty());
    db::Query n(d);
    EXPECT_THROW(LeNotaRemessaExportacao(d, db::Value(14504.0), n), RecusaExportacaoItem);
    d.execute("update orbek_mat.natureza_operacao set remessa_formacao_lote = 1 where codigo_natureza_operacao = 5504");
    // Authorised and of the nature: 14504 only.
    EXPECT_EQ(oferecidas(), (std::set<std::string>{"14504"}));
    // The search and the reading by key must follow the same rule: this same call threw before the
    // nature was marked. On success it leaves n open on the note found.
    LeNotaRemessaExportacao(d, db::Value(14504.0), n);
    EXPECT_EQ(n.FieldByName("NUMERO_DOCUMENTO").asString(), "904");
    EXPECT_EQ(n.FieldByName("NOME_DEST").asString(), "TRADING SA");
    // No link takes from this lot yet, so its balance is the full 50.
    EXPECT_DOUBLE_EQ(n.FieldByName("QUANTIDADE_LOTE").asFloat(), 50);
    // A note whose own electronic note carries export links is no lot remittance.
    d.execute("insert into orbek_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, tipo, quantidade)"
              " values (145010004, 14504, 'P', 1)");
    // The link sits on an item of note 14504 and names a different remittance, so it takes nothing
    // from the lot of 14504. The note drops out because it is itself an exporting note.
    link(14507, 145010004, 1, "null", "14503");
    EXPECT_TRUE(oferecidas().empty());
}

TEST_F(ItemExportacaoTest, IncomingNotesBoughtForExportKeepTheirBalance) {
    db::Database& d = dataBase();
    d.execute("insert into orbek_mat.fornecedor (codigo_fornecedor, razao_social) values (14501, 'FRIGORIFICO A')");
    d.execute("insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada,"
              " serie, especie, data_entrada) values (14501, 1, 14501, 801, '1', 'NF', date '2026-11-01'),"
              " (14502, 1, 14501, 802, '1', 'NF', date '2026-11-02'), (14503, 1, 14501, 803, '1', 'NF', date '2026-11-03'),"
              " (14504, 1, 14501, 804, '1', 'NF', date '2026-11-04')");
    // 14501 fully exported (an issued note 60, an order 40; a cancelled order does not count), 14502
    // with 10 left, 14503 bought for the home market, 14504 of another material.
    d.execute("insert into orbek_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material,"
              " quantidade, codigo_natureza_operacao) values (14501, 14501, 14501, 100, 1501), (14502, 14502, 14501, 100, 2501),"
              " (14503, 14503, 14501, 100, 1101), (14504, 14504, 14502, 100, 1501)");
    link(14501, 145010003, 60, "14501");
    link(14502, 145010003, 90, "14502");
    d.execute("insert into orbek_ven.pedido (sequencial_pedido, situacao) values (14501, 'A'), (14502, 'C')");
    // Balances after these rows: note 14501 has 100 - 60 - 40 = 0, and note 14502 has 100 - 90 =
    // 10. Were the cancelled order counted, 14502 would stand at -30 and vanish from the offer.
    d.execute("insert into orbek_ven.item_pedido_exportacao (id_item_pedido_exportacao, sequencial_pedido,"
              " sequencial_nota_entrada, codigo_material, quantidade_exportada) values (14501, 14501, 14501, 14501, 40),"
              " (14502, 14502, 14502, 14501, 40)");
    auto oferecidas = [&](const char* Produto, double Item) {
        return coluna(SqlPesquisaNotaEntrada(), {{"produto", db::Value(std::string(Produto))}, {"item", db::Value(Item)}});
    };
    // 14501 has no balance, 14503 has a nature that is not a purchase for export, and 14504 holds
    // another material, which leaves 14502.
    EXPECT_EQ(oferecidas("P14501", 145010001), (std::set<std::string>{"14502"}));
    EXPECT_TRUE(oferecidas("", 145010001).empty());
    // Not offered again to an item already linked to it.
    link(14503, 145010001, 5, "14502");
    // The new link takes 5 of the remaining 10, so the note still has balance. It disappears only
    // because this item already has a link to it.
    EXPECT_TRUE(oferecidas("P14501", 145010001).empty());
    // Typed or chosen, a note with nothing left is refused.
    db::Query n(d);
    try {
        LeNotaEntradaExportacao(d, db::Value(14501.0), n);
        FAIL() << "a fully exported note was accepted";
    } catch (const RecusaExportacaoItem& r) {
        EXPECT_STREQ(r.what(), kNotaExportacaoNaoEncontrada);
    }
    // This reading gets no item, so the link that item 145010001 already has does not matter here;
    // the 5 units left are enough.
    LeNotaEntradaExportacao(d, db::Value(14502.0), n);
    EXPECT_EQ(n.FieldByName("NOTA_ENTRADA").asString(), "802");
    EXPECT_EQ(n.FieldByName("FORNECEDOR").asString(), "14501-FRIGORIFICO A");
}

} // namespace
} // namespace orbek::test
