// Leaving the party codes of an order: what each accepts, what it refuses with which message, and
// what it writes into the order row (names, ids and derived values). The demo registers are used:
// ranchers 501..506 (506 inactive), assessors 601/602, supplier 701, carriers 10/11, procedences
// MT, MS (signature conference), UE, GO (inactive) and FRIG (not a procedence).
#include "purchasing/ordem_compra_cabecalho_regras.h"
#include "tests/purchasing/cabecalho/cabecalho_fixture.h"

using namespace orbek;
using namespace orbek::test;

namespace {

// Runs the exit rules of the order header's party codes directly on an order row, instead of
// through a screen's events. A typical test opens an order, puts its dataset in edit, writes a
// code into a field, calls the exit function and reads back the result, the fields filled or
// cleared and the messages collected. A rule can accept, refuse through its return value, or
// abort; an abort yields no return value, so the tests catch it separately. The entity kinds are
// read before each test and handed to the rules that must tell an assessor from a rancher. Where a
// test needs other register values, it writes them with SQL before the rule runs.
struct Partes : PurchasingTest {
    TiposEntidade tipos;
    void SetUp() override {
        // Overriding SetUp replaces the base one, so it has to be called by hand; it comes first
        // so that the kinds are read on a prepared fixture.
        PurchasingTest::SetUp();
        tipos = LeTiposEntidade();
    }
};

// The assessor and rancher rules below receive these two ids, so a wrong value here also explains
// failures there.
TEST_F(Partes, EntityKindsComeFromTheirCodes) {
    EXPECT_EQ(tipos.Assessor, 106);
    EXPECT_EQ(tipos.Proprietario, 105);
}

TEST_F(Partes, AssessorCodes) {
    // One row per typed code. When aborta is true the rule never returned, so saida, nome, id and
    // codigoFica are not compared; the message and the dataset state still are.
    struct Caso {
        db::Value codigo;
        bool aborta;
        Saida saida;
        const char* nome;   // "Assessor Pecuário" afterwards (nullptr: null)
        double id;          // ID_ENTIDADE_ACESSOR afterwards (0: null)
        // Whether the code itself survives the exit. A refused code is cleared, while 0 stays as
        // typed although it names nobody.
        bool codigoFica;
        const char* mensagem;
    };
    // A rancher's code (501) is refused with a return value, but the inactive 506 and the unlisted
    // 88888 both abort with the same text. Null and 0 are accepted silently and leave no name or
    // id.
    const Caso casos[] = {
        {601, false, Saida::Aceita, "Roberto Assessoria Pecuária", 1101, true, nullptr},
        {501, false, Saida::Recusada, nullptr, 0, false, "O Código selecionado não é um assessor valido! "},
        {506, true, Saida::Aceita, nullptr, 0, true,
         "Atenção! Esse Assessor Pecuário encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {88888, true, Saida::Aceita, nullptr, 0, true,
         "Atenção! Esse Assessor Pecuário encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {db::Value(), false, Saida::Aceita, nullptr, 0, false, nullptr},
        {0, false, Saida::Aceita, nullptr, 0, true, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo.toString());
        // Reopened for each case, so no case sees what an earlier one wrote. Since the row starts
        // with an assessor, an empty name or id afterwards is the rule's doing.
        OrdemAberta o(1, 1);  // assessor 601 on the demo order
        Recusas script;
        o.MainTable.Edit();
        o["Código Assessor"].setValue(c.codigo);
        // Starts as true so that the check for false proves the rule writes the flag even when it
        // has nobody to look up.
        bool digita = true;
        Saida s = Saida::Aceita;
        // The result is assigned inside the lambda, so after an abort s still holds its initial
        // Aceita and says nothing about the rule.
        EXPECT_EQ(script.aborta([&] { s = script.saida(SaidaAssessor(o.MainTable, tipos, digita)); }), c.aborta);
        if (!c.aborta) {
            EXPECT_EQ(s, c.saida);
            EXPECT_FALSE(digita);
            confereTexto(o["Assessor Pecuário"], c.nome);
            // A null id reads as 0 through asFloat, which lets the table use a plain number for
            // both situations.
            EXPECT_EQ(o["ID_ENTIDADE_ACESSOR"].asFloat(), c.id);
            EXPECT_EQ(o["Código Assessor"].isNull(), !c.codigoFica);
        }
        confereMensagem(script, c.mensagem);
        // Checked for aborts too: no outcome may post or cancel the row, so the typed changes are
        // still open for correction.
        EXPECT_EQ(o.MainTable.State(), db::DataSetState::Edit);
    }
}

// The counterpart of the flag check above: an assessor whose commission type has calculation
// method 'F' must turn digita from false to true.
TEST_F(Partes, AssessorWithTypedCommission) {
    dataBase().execute("insert into orbek_pec.tipo_comissao (id_tipo_comissao, descricao, metodo_calculo) "
                       "values (9901, 'Valor digitado', 'F') on conflict do nothing");
    // The assessor may already be registered with another commission type, so a conflict has to
    // overwrite it; ignoring the conflict, as for the type itself, would leave the old one in
    // force.
    dataBase().execute("insert into orbek_pec.assessor_pecuario (id_entidade, id_tipo_comissao) values (9101, 9901) "
                       "on conflict (id_entidade) do update set id_tipo_comissao = 9901");
    // The order must be stored before OrdemAberta looks for it.
    insereOrdem(9001, "PE", data(2026, 3, 15));
    OrdemAberta o(kEmpresa, 9001);
    o.MainTable.Edit();
    // Code 951 belongs to the assessor whose commission type was set above; the name checked at
    // the end confirms it.
    o["Código Assessor"].setAsFloat(951);
    bool digita = false;
    Recusas script;
    EXPECT_EQ(script.saida(SaidaAssessor(o.MainTable, tipos, digita)), Saida::Aceita);
    EXPECT_TRUE(digita);
    EXPECT_EQ(o["Assessor Pecuário"].asString(), "Assessor Teste");
}

TEST_F(Partes, RancherCodes) {
    struct Caso {
        double codigo;
        bool aborta;
        Saida saida;
        const char* nome;
        // Expected social security text; nullptr means it is not compared, not that the field must
        // be null.
        const char* previdencia;
        const char* mensagem;
    };
    const Caso casos[] = {
        {502, false, Saida::Aceita, "Maria Aparecida Souza", "Contribuinte Individual", nullptr},
        {504, false, Saida::Aceita, "Antônio Carlos Mendes", "Segurado Especial", nullptr},
        // An assessor is not a rancher: the name goes, the code stays.
        {601, false, Saida::Recusada, nullptr, nullptr, "O Código selecionado não é um pecuarista válido! "},
        {506, true, Saida::Aceita, nullptr, nullptr,
         "Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        OrdemAberta o(1, 1);
        Recusas script;
        o.MainTable.Edit();
        o["Código Pecuarista"].setAsFloat(c.codigo);
        // Empty until the rule decides; a fresh one per case keeps an earlier answer from leaking
        // in.
        std::optional<bool> funrural;
        Saida s = Saida::Aceita;
        EXPECT_EQ(script.aborta([&] { s = script.saida(SaidaPecuarista(o.MainTable, tipos, funrural)); }), c.aborta);
        // Outside the abort guard on purpose: the rancher code stays whatever the outcome, unlike
        // a refused assessor code, which is cleared.
        EXPECT_EQ(o["Código Pecuarista"].asFloat(), c.codigo);
        if (!c.aborta) {
            EXPECT_EQ(s, c.saida);
            confereTexto(o["Pecuarista"], c.nome);
            if (c.previdencia) {
                EXPECT_EQ(o["PREVIDENCIA"].asString(), c.previdencia);
            }
        }
        confereMensagem(script, c.mensagem);
    }
}

TEST_F(Partes, RancherSetsTheEntityIdsAndTheFunrural) {
    // Both ranchers get an explicit flag, so the test does not depend on what the register held:
    // code 902 (entity 9002) has 1 and code 901 (entity 9001) has 0.
    dataBase().execute("update orbek_pec.pecuarista set destaca_funrural = 1, tipo_pessoa = 'J' where id_entidade = 9002");
    dataBase().execute("update orbek_pec.pecuarista set destaca_funrural = 0 where id_entidade = 9001");
    insereOrdem(9001, "PE", data(2026, 3, 15), kLinha, "funrural_livre = 1");
    OrdemAberta o(kEmpresa, 9001);
    Recusas script;
    std::optional<bool> funrural;

    // A legal-entity rancher whose Funrural is shown: the order takes it.
    o.MainTable.Edit();
    // Zeroed first, so the 1 found after the exit can only come from the rule.
    o["Funrural"].setAsFloat(0);
    o["Código Pecuarista"].setAsFloat(902);
    EXPECT_EQ(script.saida(SaidaPecuarista(o.MainTable, tipos, funrural)), Saida::Aceita);
    // The typed code is 902 but the row keeps the entity id 9002, in both the owner and the
    // rancher field.
    EXPECT_EQ(o["ID_ENTIDADE_PROPRIETARIO"].asFloat(), 9002);
    EXPECT_EQ(o["ID_PECUARISTA"].asFloat(), 9002);
    EXPECT_EQ(funrural, std::optional<bool>(true));
    EXPECT_EQ(o["Funrural"].asFloat(), 1);

    // A rancher without it: hidden and 0.
    o["Código Pecuarista"].setAsFloat(901);
    EXPECT_EQ(script.saida(SaidaPecuarista(o.MainTable, tipos, funrural)), Saida::Aceita);
    // Compared as an optional, so an empty value, meaning the rule decided nothing, fails just as
    // true would. The row still carries the 1 taken from rancher 902, which the rule has to undo.
    EXPECT_EQ(funrural, std::optional<bool>(false));
    EXPECT_EQ(o["Funrural"].asFloat(), 0);
    EXPECT_EQ(o["PREVIDENCIA"].asString(), "Contribuinte Individual");
    EXPECT_TRUE(script.lista.empty());
}

TEST_F(Partes, SlaughterByOthersNeedsTheRanchersWarehouse) {
    // Type 'T' is stored before the order is opened, so the exit finds the slaughter by others
    // already on the row.
    insereOrdem(9001, "PE", data(2026, 3, 15), kLinha, "tipo_abate = 'T'");
    OrdemAberta o(kEmpresa, 9001);
    Recusas script;
    std::optional<bool> funrural;
    o.MainTable.Edit();
    o["Código Pecuarista"].setAsFloat(902);
    EXPECT_TRUE(script.aborta([&] { SaidaPecuarista(o.MainTable, tipos, funrural); }));
    // The name's angle brackets and ampersand must reach the message unescaped.
    ASSERT_EQ(textos(script), std::vector<std::string>{"É Necessário Cadastrar um Almoxarifado do tipo \"Estoque de "
                                                        "Terceiro\" para o Pecuarista 902 - Rancheiro <Dois> & Cia"});

    // With a warehouse of others' stock that has an address, the rancher passes.
    dataBase().execute("insert into orbek_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, nome, terceiros, "
                       "id_entidade_relacionada) values (9902, 9, 'Terceiros Rancheiro Dois', 2, 9002) "
                       "on conflict do nothing");
    dataBase().execute("insert into orbek_mat.endereco_almoxarifado (codigo_almoxarifado, cep) values (9902, "
                       "'78700-000') on conflict do nothing");
    // Drops the refusal collected above, which would otherwise fail the check for an empty list at
    // the end.
    script.clear();
    // The code is not typed again: the same row passes now, so the rule has to look at the stored
    // warehouses on each call and not remember its earlier refusal.
    EXPECT_EQ(script.saida(SaidaPecuarista(o.MainTable, tipos, funrural)), Saida::Aceita);
    // The warehouse check called on its own must agree with the exit that has just passed.
    EXPECT_TRUE(ValidaOCTerceiro(o.MainTable));
    EXPECT_TRUE(script.lista.empty());
}

TEST_F(Partes, PropertyCodes) {
    struct Caso {
        // The order supplies the rancher who has to own the property: on order 2, property 2002
        // passes and 2001 is refused.
        double ordem;
        double propriedade;
        Saida saida;
        const char* descricao;
        const char* mensagem;
    };
    const Caso casos[] = {
        {2, 2002, Saida::Aceita, "Fazenda Santa Maria", nullptr},
        // another rancher's property
        {2, 2001, Saida::Recusada, nullptr, "ATENÇÃO! A proriedade rural informada não pertence a este produtor."},
        // blocked, and blocked but approved again
        {11, 2004, Saida::Aceita, "Retiro São José", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.propriedade);
        OrdemAberta o(1, c.ordem);
        Recusas script;
        o.MainTable.Edit();
        o["ID_PROPRIEDADE_RURAL"].setAsFloat(c.propriedade);
        // A text that is no property code, so finding the code in saida afterwards shows that the
        // rule replaced it.
        std::string saida = "x";
        bool itens = false;
        EXPECT_EQ(script.saida(SaidaPropriedade(o.MainTable, "x", saida, itens)), c.saida);
        // The refused case has no description, so for it only the result and the message are
        // compared.
        if (c.descricao) {
            EXPECT_EQ(o["Propriedade Rural"].asString(), c.descricao);
            EXPECT_EQ(saida, o["ID_PROPRIEDADE_RURAL"].asString());
        }
        confereMensagem(script, c.mensagem);
    }
}

TEST_F(Partes, ABlockedPropertyIsRefusedWithItsReason) {
    // Hands the blocked property to the order's rancher; otherwise the exit could refuse it for
    // belonging to another producer and the block would go untested.
    dataBase().execute("update orbek_pec.propriedade_rural set id_entidade = 9001 where id_propriedade_rural = 2007");
    insereOrdem(9001, "PE", data(2026, 3, 15));
    OrdemAberta o(kEmpresa, 9001);
    Recusas script;
    o.MainTable.Edit();
    o["ID_PROPRIEDADE_RURAL"].setAsFloat(2007);
    std::string saida;
    bool itens = false;
    EXPECT_EQ(script.saida(SaidaPropriedade(o.MainTable, "9501", saida, itens)), Saida::Recusada);
    // Stops the test when nothing was collected, since the next lines index the first element.
    ASSERT_EQ(script.lista.size(), 1u);
    EXPECT_EQ(script.lista[0].caption(), "Atenção");
    EXPECT_EQ(script.lista[0].kind(), Refusal::Kind::Warning);
    // A carriage return separates the heading from the reason, and both must arrive in a single
    // message.
    EXPECT_EQ(std::string(script.lista[0].what()),
              "Atenção! Propriedade Rural Bloqueada!\rMotivo: Embargo ambiental (área desmatada).");
    // A refused property must not ask for the items to be repriced.
    EXPECT_FALSE(itens);
    // Gives the property back to entity 1006, whose property lookup is tested further down.
    dataBase().execute("update orbek_pec.propriedade_rural set id_entidade = 1006 where id_propriedade_rural = 2007");
}

TEST_F(Partes, PropertyFillsCityDistancesAndReprisesTheItemsOnlyWhenItChanged) {
    // The state's price list: the first row of a species counts; a species without one gets 0.
    dataBase().execute("insert into orbek_pec.pauta_compra_gado (id_pauta_compra_gado, uf, id_especie_gado, valor) "
                       "values (9901, 'MT', 1, 2450) on conflict do nothing");
    // This species gets no price row, which sets up the case that must end in 0.
    dataBase().execute("insert into orbek_pec.especie_gado (id_especie_gado, descricao, sexo) values "
                       "(9901, 'Búfalo', 'M') on conflict do nothing");
    // The expected price is read with the same first-row rule instead of assuming the 2450
    // inserted above: if MT already has a row for species 1 with a lower id, that one counts.
    const std::string pauta = texto("select valor from orbek_pec.pauta_compra_gado where uf = 'MT' and "
                                    "id_especie_gado = 1 order by id_pauta_compra_gado limit 1");
    insereOrdem(9001, "PE", data(2026, 3, 15));
    // One item of species 1, which has a price in MT, and one of species 9901, which has none.
    item(9001, 9001, 1, 10, 18, 300);
    item(9002, 9001, 9901, 5, 12, 280);
    OrdemAberta o(kEmpresa, 9001);
    Recusas script;
    o.MainTable.Edit();
    o["ID_PROPRIEDADE_RURAL"].setAsFloat(9501);

    // Typing the same code again: nothing is repriced.
    std::string saida = "9501";
    // Starts as true, so false afterwards shows that the rule reset it.
    bool itens = true;
    EXPECT_EQ(script.saida(SaidaPropriedade(o.MainTable, "9501", saida, itens)), Saida::Aceita);
    EXPECT_FALSE(itens);
    // A null price, shown as "<nulo>", proves the item was left alone; a repricing that found no
    // price would have stored 0 instead.
    EXPECT_EQ(texto("select valor_pauta from orbek_pec.item_ordem_compra_gado where id_item_ordem_compra_gado = 9001"),
              "<nulo>");
    EXPECT_EQ(o["Cidade"].asString(), "Rondonópolis");
    EXPECT_EQ(o["UF"].asString(), "MT");
    EXPECT_EQ(o["NUMERO_CAR"].asString(), "CAR-9501");
    EXPECT_EQ(o["Distância Terra"].asFloat(), 12.5);
    EXPECT_EQ(o["Distância Asfalto"].asFloat(), 100);
    // The total is derived from the other two distances: 12.5 of dirt road plus 100 of asphalt
    // gives 112.5.
    EXPECT_EQ(o["Distância Total"].asFloat(), 112.5);

    // Chosen in the lookup (both texts emptied first): the items take the state's price list.
    saida.clear();
    // The property on the row is still 9501, so only the emptied texts make this count as a new
    // choice and trigger the repricing.
    EXPECT_EQ(script.saida(SaidaPropriedade(o.MainTable, "", saida, itens)), Saida::Aceita);
    EXPECT_TRUE(itens);
    EXPECT_EQ(saida, "9501");
    EXPECT_EQ(texto("select valor_pauta from orbek_pec.item_ordem_compra_gado where id_item_ordem_compra_gado = 9001"),
              pauta);
    EXPECT_EQ(texto("select valor_pauta from orbek_pec.item_ordem_compra_gado where id_item_ordem_compra_gado = 9002"),
              "0");

    // Emptied: names and distances go.
    o["ID_PROPRIEDADE_RURAL"].clear();
    // Both texts still hold 9501 while the field is empty; the exit must follow the field and
    // accept without a message.
    EXPECT_EQ(script.saida(SaidaPropriedade(o.MainTable, "9501", saida, itens)), Saida::Aceita);
    EXPECT_TRUE(o["Propriedade Rural"].isNull());
    EXPECT_TRUE(o["Distância Total"].isNull());
    EXPECT_TRUE(script.lista.empty());
}

TEST_F(Partes, BuyerCodes) {
    OrdemAberta o(1, 1);
    Recusas script;
    // Outside edit nothing happens.
    EXPECT_EQ(script.saida(SaidaComprador(o.MainTable)), Saida::Aceita);
    // Still browsing: the exit did not put the dataset in edit by itself.
    EXPECT_EQ(o.MainTable.State(), db::DataSetState::Browse);

    o.MainTable.Edit();
    o["Código Funcionário"].setAsFloat(5);
    EXPECT_EQ(script.saida(SaidaComprador(o.MainTable)), Saida::Aceita);
    EXPECT_EQ(o["Comprador Ordem Compra"].asString(), "Marcos Comprador de Campo");

    o["Código Funcionário"].setAsFloat(777);
    // Here the refused code is cleared along with the name, whereas a refused rancher code stays
    // on the row.
    EXPECT_EQ(script.saida(SaidaComprador(o.MainTable)), Saida::Recusada);
    EXPECT_TRUE(o["Código Funcionário"].isNull());
    EXPECT_TRUE(o["Comprador Ordem Compra"].isNull());
    EXPECT_EQ(textos(script), std::vector<std::string>{"O Código selecionado não é um Funcionário Comprador válido! "});

    // An employee whose entity is inactive.
    dataBase().execute("insert into orbek_rh.funcionario (codigo_funcionario, nome, id_entidade) values "
                       "(9006, 'Comprador Inativo', 1006) on conflict do nothing");
    script.clear();
    o["Código Funcionário"].setAsFloat(9006);
    // Whether the buyer is active is judged by the linked entity, 1006 here, and an inactive one
    // aborts where the unknown code 777 was refused through the return value.
    EXPECT_TRUE(script.aborta([&] { SaidaComprador(o.MainTable); }));
    EXPECT_EQ(textos(script), std::vector<std::string>{
                                  "Atenção! Esse Comprador encontra-se inativado no Sistema. Verificar o Cadastro de "
                                  "Entidades! "});
}

TEST_F(Partes, CarrierAndFreightType) {
    OrdemAberta o(1, 1);
    o.MainTable.Edit();
    // The carrier exit gives back no result to check; its effect shows only in the name and key
    // fields. The key is not the code: carrier 11 has key 2 and carrier 10 has key 1.
    o["Código Transportadora"].setAsFloat(11);
    SaidaTransportadora(o.MainTable);
    EXPECT_EQ(o["Razão Social Transportadora"].asString(), "Rodovia Boiadeira Transportes ME");
    EXPECT_EQ(o["SEQUENCIAL_TRANSPORTADORA"].asFloat(), 2);

    o["Código Transportadora"].setAsFloat(99);
    SaidaTransportadora(o.MainTable);
    EXPECT_TRUE(o["Razão Social Transportadora"].isNull());
    // The key must go with the name, or the order would still point to carrier 11 through the old
    // key 2.
    EXPECT_TRUE(o["SEQUENCIAL_TRANSPORTADORA"].isNull());

    o["Código Transportadora"].setAsFloat(10);
    SaidaTransportadora(o.MainTable);
    o["Tipo Frete"].setAsString("C");
    // The result tells whether the order keeps a carrier: true for 'C', with key 1 untouched, and
    // false for 'P'.
    EXPECT_TRUE(RegraTipoFrete(o.MainTable));
    EXPECT_EQ(o["SEQUENCIAL_TRANSPORTADORA"].asFloat(), 1);
    // The producer's freight erases the carrier, key included.
    o["Tipo Frete"].setAsString("P");
    EXPECT_FALSE(RegraTipoFrete(o.MainTable));
    EXPECT_TRUE(o["Código Transportadora"].isNull());
    EXPECT_TRUE(o["Razão Social Transportadora"].isNull());
    EXPECT_TRUE(o["SEQUENCIAL_TRANSPORTADORA"].isNull());
}

TEST_F(Partes, ProcedenceAcronyms) {
    struct Caso {
        const char* sigla;
        Saida saida;
        // Expected ID_DESTINO_ABATE.
        double id;  // 0: null
        // Expected EXIGE_CONFERENCIA_ASSINATURA; 0 also covers a null field, which reads as 0.
        double exige;
        const char* mensagem;
    };
    // The acronym containing quotes must be looked up as plain text and match nothing; joined into
    // the statement, it would turn the condition true for other rows.
    const Caso casos[] = {
        {"MS", Saida::Aceita, 2, 1, nullptr},
        {"UE", Saida::Aceita, 3, 1, nullptr},
        {"GO", Saida::Recusada, 0, 0, "Sigla não cadastrada ou inativa!!"},    // inactive
        {"FRIG", Saida::Recusada, 0, 0, "Sigla não cadastrada ou inativa!!"},  // not a procedence
        {"MS' or '1'='1", Saida::Recusada, 0, 0, "Sigla não cadastrada ou inativa!!"},
        {"", Saida::Aceita, 0, 0, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sigla);
        OrdemAberta o(1, 1);
        Recusas script;
        o.MainTable.Edit();
        o["SIGLA"].setAsString(c.sigla);
        EXPECT_EQ(script.saida(SaidaProcedencia(o.MainTable)), c.saida);
        EXPECT_EQ(o["ID_DESTINO_ABATE"].asFloat(), c.id);
        EXPECT_EQ(o["EXIGE_CONFERENCIA_ASSINATURA"].asFloat(), c.exige);
        // A refused acronym is cleared, so the row does not show a procedence it has no id for.
        if (c.saida == Saida::Recusada) {
            EXPECT_TRUE(o["SIGLA"].isNull());
        }
        confereMensagem(script, c.mensagem);
    }
    // UE also fills the tracking flag and the description, which the table above does not compare.
    OrdemAberta ue(1, 1);
    ue.MainTable.Edit();
    ue["SIGLA"].setAsString("UE");
    SaidaProcedencia(ue.MainTable);
    EXPECT_EQ(ue["RASTREADO"].asFloat(), 1);
    EXPECT_EQ(ue["DESCRICAO_DESTINO_ABATE"].asString(), "Habilitado União Europeia");
}

TEST_F(Partes, ProcedenceDemandingSignatureNeedsAcceptedReceipts) {
    // Order 9: its receipt's documentation was refused; order 8: accepted; order 1: no receipt.
    struct Caso {
        double ordem;
        const char* sigla;
        bool aceita;
    };
    // Only order 9 with MS fails, as it needs both a demanding procedence and a refused receipt.
    // Order 9 passes with MT, which makes no such demand, and order 1 passes with UE because it
    // has no receipt to object to.
    const Caso casos[] = {{9, "MS", false}, {8, "MS", true}, {1, "UE", true}, {9, "MT", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ordem);
        OrdemAberta o(1, c.ordem);
        Recusas script;
        o.MainTable.Edit();
        o["SIGLA"].setAsString(c.sigla);
        SaidaProcedencia(o.MainTable);
        // The check returns its refusal instead of raising it, and passa turns that into true when
        // there is none.
        EXPECT_EQ(script.passa(RecusaProcedenciaAssinatura(o.MainTable)), c.aceita);
        if (!c.aceita) {
            EXPECT_EQ(textos(script),
                      std::vector<std::string>{"Atenção! Não é permitido informar a Procedência MS pois a Ordem de "
                                               "Compra 9 possui Recebimento sem Conferência de Assinatura ou com a "
                                               "Documentação Recusada."});
        } else {
            EXPECT_TRUE(script.lista.empty());
        }
    }
    // An unchanged procedence is not checked again.
    dataBase().execute("update orbek_pec.ordem_compra_gado set id_destino_abate = 2 where id_ordem_compra_gado = 9");
    // Opened after the update, so the row loads with 2 (MS) already stored: the same order and
    // procedence refused above now pass because nothing changed.
    OrdemAberta o(1, 9);
    o.MainTable.Edit();
    EXPECT_FALSE(RecusaProcedenciaAssinatura(o.MainTable));
    dataBase().execute("update orbek_pec.ordem_compra_gado set id_destino_abate = 3 where id_ordem_compra_gado = 9");
}

TEST_F(Partes, ResponsibleForSlaughter) {
    OrdemAberta o(1, 1);  // rancher 501
    Recusas script;
    o.MainTable.Edit();

    // Slaughter by others with no responsible: the rancher becomes responsible.
    EXPECT_TRUE(AtivaResponsavelAbate(o.MainTable, "T", true));
    // The default is taken from the order's rancher as a whole: entity id 1001, code 501 and name
    // must agree.
    EXPECT_EQ(o["ID_ENTIDADE_RESPONSAVEL_ABATE"].asFloat(), 1001);
    EXPECT_EQ(o["CODIGO_RESPONSAVEL_ABATE"].asFloat(), 501);
    EXPECT_EQ(o["RESPONSAVEL_ABATE"].asString(), "João Batista Ferreira");
    // Own slaughter clears it.
    EXPECT_FALSE(AtivaResponsavelAbate(o.MainTable, "P", true));
    EXPECT_TRUE(o["ID_ENTIDADE_RESPONSAVEL_ABATE"].isNull());
    EXPECT_TRUE(o["CODIGO_RESPONSAVEL_ABATE"].isNull());
    // With its edit disabled nothing is defaulted.
    EXPECT_TRUE(AtivaResponsavelAbate(o.MainTable, "T", false));
    // The call still answers true, so whether a responsible is needed and whether one is filled in
    // are separate matters.
    EXPECT_TRUE(o["ID_ENTIDADE_RESPONSAVEL_ABATE"].isNull());

    o["CODIGO_RESPONSAVEL_ABATE"].setAsFloat(701);
    // The supplier 701 is accepted: this exit receives no entity kinds, unlike the assessor and
    // rancher ones.
    SaidaResponsavelAbate(o.MainTable);
    EXPECT_EQ(o["ID_ENTIDADE_RESPONSAVEL_ABATE"].asFloat(), 1201);
    EXPECT_EQ(o["RESPONSAVEL_ABATE"].asString(), "Casa do Criador Produtos Agropecuários");

    o["CODIGO_RESPONSAVEL_ABATE"].setAsFloat(88888);
    // An unknown code aborts and is also cleared together with the name, whereas the assessor and
    // rancher exits keep the code when they abort.
    EXPECT_TRUE(script.aborta([&] { SaidaResponsavelAbate(o.MainTable); }));
    EXPECT_TRUE(o["CODIGO_RESPONSAVEL_ABATE"].isNull());
    EXPECT_TRUE(o["RESPONSAVEL_ABATE"].isNull());
    EXPECT_EQ(textos(script), std::vector<std::string>{"Responsável não encontrado, ou não cadastrado"});

    o["CODIGO_RESPONSAVEL_ABATE"].clear();
    SaidaResponsavelAbate(o.MainTable);
    EXPECT_TRUE(o["ID_ENTIDADE_RESPONSAVEL_ABATE"].isNull());
}

TEST_F(Partes, ReceivingRancherAndProperty) {
    OrdemAberta o(1, 1);
    Recusas script;
    o.MainTable.Edit();
    // The receiving rancher has fields of its own, so the order's rancher 501 is not involved.
    o["CODIGO_ENTIDADE_RECEB"].setAsFloat(502);
    EXPECT_EQ(script.saida(SaidaPecuaristaReceb(o.MainTable, tipos)), Saida::Aceita);
    EXPECT_EQ(o["ID_ENTIDADE_PROPRIETARIO_RECEB"].asFloat(), 1002);
    EXPECT_EQ(o["NOME_ENTIDADE_RECEB"].asString(), "Maria Aparecida Souza");

    o["ID_PROPRIEDADE_RURAL_RECEB"].setAsFloat(2002);
    // Ownership is checked against the receiving rancher 1002: property 2002 passes, while 2003,
    // which the lookup test lists under entity 1003, is refused next.
    EXPECT_EQ(script.saida(SaidaPropriedadeReceb(o.MainTable)), Saida::Aceita);
    EXPECT_EQ(o["DESC_PROPRIEDADE_RECEBIMENTO"].asString(), "Fazenda Santa Maria");

    o["ID_PROPRIEDADE_RURAL_RECEB"].setAsFloat(2003);
    EXPECT_EQ(script.saida(SaidaPropriedadeReceb(o.MainTable)), Saida::Recusada);
    EXPECT_EQ(textos(script),
              std::vector<std::string>{"ATENÇÃO! A proriedade rural informada não pertence a este produtor."});

    script.clear();
    // Code 602 is an assessor, so it is refused by kind, and the name left by rancher 502 must go.
    o["CODIGO_ENTIDADE_RECEB"].setAsFloat(602);
    EXPECT_EQ(script.saida(SaidaPecuaristaReceb(o.MainTable, tipos)), Saida::Recusada);
    EXPECT_TRUE(o["NOME_ENTIDADE_RECEB"].isNull());
    EXPECT_EQ(textos(script), std::vector<std::string>{"O Código selecionado não é um pecuarista válido! "});

    script.clear();
    o["CODIGO_ENTIDADE_RECEB"].setAsFloat(506);
    EXPECT_TRUE(script.aborta([&] { SaidaPecuaristaReceb(o.MainTable, tipos); }));

    o["CODIGO_ENTIDADE_RECEB"].clear();
    // Emptying the code is accepted even straight after an abort, and it removes both the id and
    // the name.
    EXPECT_EQ(script.saida(SaidaPecuaristaReceb(o.MainTable, tipos)), Saida::Aceita);
    EXPECT_TRUE(o["ID_ENTIDADE_PROPRIETARIO_RECEB"].isNull());
    EXPECT_TRUE(o["NOME_ENTIDADE_RECEB"].isNull());
}

// The lookups' own rows: ranchers only among owners registered as ranchers, properties of the
// rancher without a block, a typed value never part of the statement.
TEST_F(Partes, LookupStatementsBindTheirValues) {
    // Runs a lookup as a subquery and returns its first column as text. Sorting by that column
    // makes the expected lists independent of the lookup's own order, and the SQL has to be valid
    // inside parentheses.
    auto linhas = [](const PesquisaCabecalho& p) {
        db::Query q;
        q.SQL().setText("select * from (" + p.SQL + ") t order by 1");
        // Each lookup carries its values beside the SQL, and they are bound here by name.
        for (const auto& [n, v] : p.Parametros) q.ParamByName(n).setValue(v);
        q.Open();
        std::vector<std::string> out;
        for (q.First(); !q.Eof(); q.Next()) out.push_back(q.Fields(0).asString());
        return out;
    };
    EXPECT_EQ(linhas(PesquisaAssessor(tipos)), (std::vector<std::string>{"601", "602", "951"}));
    const auto pecuaristas = linhas(PesquisaPecuarista(tipos));
    // Only presence and absence are tested, so other ranchers in the register do not matter.
    EXPECT_NE(std::find(pecuaristas.begin(), pecuaristas.end(), "501"), pecuaristas.end());
    EXPECT_EQ(std::find(pecuaristas.begin(), pecuaristas.end(), "601"), pecuaristas.end());
    EXPECT_EQ(linhas(PesquisaPropriedade(1003)), (std::vector<std::string>{"2003"}));  // 2004's last row blocks
    EXPECT_EQ(linhas(PesquisaPropriedade(1006)), (std::vector<std::string>{}));        // 2007 is blocked
    // GO is missing because it is inactive and FRIG because it is not a procedence, so the lookup
    // offers only what the exit would accept.
    EXPECT_EQ(linhas(PesquisaProcedencia()), (std::vector<std::string>{"MS", "MT", "UE"}));
    for (const auto& p : {PesquisaAssessor(tipos), PesquisaPecuarista(tipos), PesquisaPropriedade(1),
                          PesquisaTransportadora(), PesquisaProcedencia(), PesquisaResponsavelAbate()})
        EXPECT_EQ(p.SQL.find("1001"), std::string::npos);
}

} // namespace
