// Rules of the advances and payee accounts without widgets: the record-button rule, the checks before
// posting an advance, the paid-title refusal, the register and supplier writes, the payee-account
// save in one unit, the title link and the receipt's words.
#include "tests/purchasing/adiantamento/adiantamento_fixture.h"

#include "platform/db/errors.h"
#include "purchasing/ordem_compra_adiantamento_regras.h"

using namespace orbek;
using namespace orbek::test;

namespace {

// Lies in the range from 9000 up that limpaAdiantamentos clears, so rows tied to this order are
// removed before and after each test.
constexpr double kOrdem = 9601;

// Opens the real advance query of one order with cached updates, so the rule checks see the fields
// they get in use while nothing is written to the advance table. The base SetUp must come first,
// because it clears old rows before the order is inserted.
struct RegrasAdiantamentoTest : AdiantamentoTest {
    db::Query q;
    db::UpdateSQL upd;
    void SetUp() override {
        AdiantamentoTest::SetUp();
        insereOrdem(kOrdem, "PE", data(2031, 3, 15));
        for (const auto& l : SqlAdiantamento()) q.SQL().Add(l);
        q.setCachedUpdates(true);
        // The update object is prepared and attached before Open(), together with the order
        // parameter that limits the rows to kOrdem.
        PreparaUpdateAdiantamento(upd);
        q.setUpdateObject(&upd);
        q.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(kOrdem);
        q.Open();
    }
    // A complete "COMPRA" advance in insert state.
    void novo(double id = 96011) {
        // The row is never posted here. The rules then read unsaved values, and a test can change
        // one field, check, put it back and go on with the same row.
        q.Append();
        q["ID_ADIANTAMENTO_COMPRA_GADO"].setAsFloat(id);
        q["ID_ORDEM_COMPRA_GADO"].setAsFloat(kOrdem);
        q["Data Pagamento"].setAsDateTime(data(2031, 3, 1));
        q["Valor"].setAsFloat(1000);
        q["Tipo"].setAsString("COMPRA");
        q["Favorecido"].setAsString("Rancheiro Um");
        q["Banco"].setAsFloat(1);
        q["Agência"].setAsString("0001");
        q["Conta Corrente"].setAsString("1111");
        q["DEDUZ_ACERTO_FINAL"].setAsFloat(1);
        q["TIPO_CONTA"].setAsFloat(1);
    }
    // Turns the outcome into text, so acceptance and each refusal compare in one way; "<aceito>"
    // stands for no refusal. Only Refusal is caught, so a database error still fails the test.
    // plano is handed on with the order and company; with 0 a code refused under 1 is accepted.
    std::string recusa(int plano = 0) {
        try {
            VerificaAdiantamento(q, {kOrdem, kEmpresa, plano});
        } catch (const Refusal& r) {
            return r.what();
        }
        return "<aceito>";
    }
};

TEST(RegraBotoesAdiantamento, ApprovedUnderControlReceivedAndCancelledAreLocked) {
    struct Caso {
        double aprovacao;
        const char* situacao;
        bool permitido;
    };
    // Approval matters only for "AP": 1 locks it, 0 leaves it open. "RE" and "CA" are locked with
    // either value, while "PE", "FE" and "AC" stay open even when approval is 1.
    for (const Caso& c : {Caso{1, "AP", false}, Caso{0, "AP", true}, Caso{1, "RE", false}, Caso{0, "RE", false},
                          Caso{1, "CA", false}, Caso{0, "CA", false}, Caso{1, "PE", true}, Caso{1, "FE", true},
                          Caso{1, "AC", true}})
        EXPECT_EQ(RegistroAdiantamentoPermitido(c.aprovacao, c.situacao), c.permitido) << c.aprovacao << c.situacao;
}

TEST(ExtensoRecibo, ValueInCapitalWords) {
    // Exactly one takes the singular "REAL"; 101 also ends in one but takes the plural.
    EXPECT_EQ(ExtensoRecibo(1.00), "UM REAL");
    EXPECT_EQ(ExtensoRecibo(101.00), "CENTO E UM REAIS");
    // The amount is split into 2500 reais and 75 cents, and the cents are joined with "E".
    EXPECT_EQ(ExtensoRecibo(2500.75), "DOIS MIL E QUINHENTOS REAIS E SETENTA E CINCO CENTAVOS");
    // Accented words keep their accents in capitals.
    EXPECT_EQ(ExtensoRecibo(3.00), "TRÊS REAIS");
}

TEST_F(RegrasAdiantamentoTest, ChecksComeInTheirOrder) {
    // Each step below spoils one field of this valid row, checks the message and restores the
    // field. Two faults at once are used only where the order of the checks is the point.
    novo();
    EXPECT_EQ(recusa(), "<aceito>");

    // "ICMS COMPRA" without agency: the ICMS message, before the generic agency one.
    q["Tipo"].setAsString("ICMS COMPRA");
    // With the agency missing, only the type differs between the next two checks: the ICMS type
    // gets its own message, and "COMPRA" gets the general one.
    q["Agência"].clear();
    EXPECT_EQ(recusa(), "Para ICMS de COMPRA, é necessário que os dados do Favorecido estejam preenchidos corretamente! ");
    q["Tipo"].setAsString("COMPRA");
    EXPECT_EQ(recusa(), "ATENÇÃO: Agência do Favorecido não informada! ");
    q["Agência"].setAsString("0001");

    q["Banco"].setAsFloat(999);
    EXPECT_EQ(recusa(), "ATENÇÃO: Banco Inexistente ou não informado! ");
    // A null bank gets the same message as 999, a code with no row in the bank table; 1, 237 and
    // 341 are the codes the fixture provides.
    q["Banco"].clear();
    EXPECT_EQ(recusa(), "ATENÇÃO: Banco Inexistente ou não informado! ");
    q["Banco"].setAsFloat(1);
    // A name of blanks counts as missing.
    q["Favorecido"].setAsString("  ");
    EXPECT_EQ(recusa(), "ATENÇÃO: Nome do Favorecido não informado! ");
    q["Favorecido"].setAsString("Rancheiro Um");
    q["Conta Corrente"].clear();
    EXPECT_EQ(recusa(), "ATENÇÃO: Conta Corrente do Favorecido não informada! ");
    q["Conta Corrente"].setAsString("1111");

    // A settlement holding advances stops every other check; a cancelled one does not.
    dataBase().execute("insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado, cancelado, valor_adiantamento) "
                       "values (96011, $1, 1, 500)", {kOrdem});
    EXPECT_EQ(recusa(), "<aceito>");
    dataBase().execute("insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado, cancelado, valor_adiantamento) "
                       "values (96012, $1, 0, 500)", {kOrdem});
    // The bank is cleared as well, so two rules are broken. The settlement message must come,
    // which shows that this check runs before the bank check.
    q["Banco"].clear();
    EXPECT_EQ(recusa(), "ATENÇÃO: É necessário desfazer os acertos referentes à esta Ordem de Compra para incluir ou "
                        "modificar Adiantamento(s)! ");
    q.Cancel();
}

TEST_F(RegrasAdiantamentoTest, AccountingCodeOfTheUnifiedChart) {
    // The common clean-up does not touch these two tables, so rows left by an earlier run are
    // deleted here before the fixed keys are inserted again.
    db::Database& d = dataBase();
    d.execute("delete from orbek_fis.conta_contabil where codigo_conta_contabil >= 9600");
    d.execute("delete from orbek_ger.empenho where codigo_empenho >= 960000");
    d.execute("insert into orbek_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro) values "
              "(960001, 'Folha', 1, 1), (960002, 'Grupo', 1, 1), (960003, 'Inativo', 0, 1), (960004, 'Outra', 1, 1)");
    // An account is tied to a code through its text column conta, as '960001' for 960001. Account
    // 9602 is the parent of 9601, which makes 960002 a group; 960003 belongs to an inactive code;
    // 960004 is held by company 1 instead of 9.
    d.execute("insert into orbek_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, codigo_conta_contabil_pai) "
              "values (9602, 9, '960002', null), (9601, 9, '960001', 9602), (9603, 9, '960003', null), "
              "(9604, 1, '960004', null)");
    const std::string invalida = "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo "
                                 "Financeiro! É necessário configurá-la no cadastro de Plano de Contas! ";
    novo();
    struct Caso {
        double codigo;
        int plano;
        bool aceito;
    };
    // With plano 1 only 960001 passes, being active, without children and in company 9. The last
    // case repeats the group code 960002 with plano 0, where the chart is not consulted, and it is
    // accepted.
    for (const Caso& c : {Caso{960001, 1, true}, Caso{960002, 1, false}, Caso{960003, 1, false},
                          Caso{960004, 1, false}, Caso{960002, 0, true}}) {
        q["CODIGO_EMPENHO"].setAsFloat(c.codigo);
        EXPECT_EQ(recusa(c.plano), c.aceito ? "<aceito>" : invalida) << c.codigo;
    }
    // A company whose branch is the order's company lends its accounts.
    d.execute("insert into orbek_fis.filial (codigo_empresa, codigo_empresa_filial) values (1, 9) on conflict do nothing");
    // The code refused inside the loop now passes; the only difference is the row that makes
    // company 9 a branch of company 1.
    q["CODIGO_EMPENHO"].setAsFloat(960004);
    EXPECT_EQ(recusa(1), "<aceito>");
    // Removes the link again, since the common clean-up leaves this table alone and the loop above
    // would then accept 960004 in a later run.
    d.execute("delete from orbek_fis.filial where codigo_empresa = 1 and codigo_empresa_filial = 9");
    q.Cancel();
}

TEST_F(RegrasAdiantamentoTest, APaidTitleKeepsItsAdvance) {
    // The two titles differ only in the payment date: 9701 has one and is paid, 9702 has none and
    // is open.
    dataBase().execute("insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, valor, data_baixa) "
                       "values (9701, 9, 100, date '2031-03-02'), (9702, 9, 100, null)");
    try {
        VerificaExclusaoAdiantamento(9701.0);
        // Without this line a call that throws nothing would pass unnoticed.
        FAIL() << "paid title accepted";
    } catch (const Refusal& r) {
        // The text is compared whole, with the carriage return before the key and the key printed
        // without decimals: 9701.0 appears as 9701.
        EXPECT_EQ(std::string(r.what()), "Este adiantamento não pode ser excluído, pois está vinculado a um Título a "
                                         "Pagar Baixado(Liquidado).\rTitulo a Pagar Chave: 9701");
        EXPECT_EQ(r.caption(), "Atenção");
        EXPECT_EQ(r.kind(), Refusal::Kind::Warning);
    }
    EXPECT_NO_THROW(VerificaExclusaoAdiantamento(9702.0));
    // A null title means the advance was never linked to one, so nothing stands in the way of its
    // deletion.
    EXPECT_NO_THROW(VerificaExclusaoAdiantamento(db::Value()));
}

TEST_F(AdiantamentoTest, RegisterLookups) {
    // Inactive is refused; active and unregistered accounts pass.
    EXPECT_FALSE(ValidaContaFavorecido("0002", "2222", 237, 9001));
    EXPECT_TRUE(ValidaContaFavorecido("0001", "1111", 1, 9001));
    EXPECT_TRUE(ValidaContaFavorecido("0009", "9999", 1, 9001));
    // The same bank, agency and account are inactive for 9001, but the look-up is made per
    // rancher, so 9002 is not refused.
    EXPECT_TRUE(ValidaContaFavorecido("0002", "2222", 237, 9002));  // another rancher's register
    // The proposed account of a type is the first in key order, whatever the insertion order.
    auto c = ContaPropostaTipo(9001, "COMPRA");
    // The fixture inserts 9103 before 9101, both active "COMPRA" accounts of 9001; key order has
    // to give 9101, "Conta Um". The ASSERT guards the dereferences that follow.
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Nome, "Conta Um");
    EXPECT_EQ(c->Conta, "1111");
    EXPECT_FALSE(ContaPropostaTipo(9001, "GTA"));
    EXPECT_EQ(FornecedorPecuarista(9002), 9901);
    // Zero stands for a rancher without a supplier record.
    EXPECT_EQ(FornecedorPecuarista(9001), 0);
    // The permission row holds the login in capitals; blanks around the name and lower case must
    // not matter.
    EXPECT_TRUE(EspeciePermitidaUsuario(" " + texto("select lower(session_user)") + " ", 903.0));
    // Species 904 exists but has no row for this login, so existing alone does not permit it.
    EXPECT_FALSE(EspeciePermitidaUsuario(texto("select session_user"), 904.0));
    EXPECT_FALSE(EspeciePermitidaUsuario(texto("select session_user"), db::Value()));
}

TEST_F(AdiantamentoTest, AdvanceAccountWritesGoToTheUsedAccountAndOwnSupplierOnly) {
    // Bank, agency and account match register row 9201, and the document is that of rancher 9002.
    // This is therefore the one payee whose data may also go to supplier 9901.
    ContaBancaria propria;
    propria.Banco = 1.0;
    propria.Agencia = "0100";
    propria.Conta = "1000";
    propria.DigitoAgencia = "7";
    propria.DigitoConta = "8";
    propria.TipoConta = 2;
    propria.Nome = "Rancheiro Dois";
    propria.CnpjCpf = "12345678000195";
    propria.Tipo = "COMPRA";
    PosGravacaoAdiantamento p;
    // The caller looks the account up first and passes its key on; the save then updates that row
    // and returns the same key.
    p.ContaEncontrada = ContaRegistrada(9002, 1, "0100", "1000");
    ASSERT_EQ(p.ContaEncontrada, 9201);
    p.AtualizarFornecedor = true;
    p.TipoPessoaDialogo = "F";
    EXPECT_EQ(GravaContaAdiantamento(9002, propria, p), 9201);
    // The punctuated document stored by the fixture is replaced by the typed digits, and the
    // person type changes from "J" to the "F" chosen in the dialog.
    EXPECT_EQ(texto("select tipo_pessoa_favorecido || cnpj_cpf_favorecido from orbek_fin.conta_corrente_entidade "
                    "where id_conta_corrente_entidade = 9201"),
              "F12345678000195");
    EXPECT_EQ(texto("select codigo_banco || '/' || codigo_agencia || '-' || digito_agencia || '/' || "
                    "conta_corrente_fornecedor || '-' || digito_conta_corrente || '/' || tipo_conta "
                    "from orbek_mat.fornecedor where codigo_fornecedor = 9901"),
              "1/0100-7/1000-8/2");

    // A third party's account is registered on request but never written over the supplier record,
    // and only that account takes the person type.
    ContaBancaria terceiro = propria;
    // Bank 341, agency 0300 and account 3000 are in no register row, and ContaEncontrada stays
    // unset, so the save has to create one.
    terceiro.Banco = 341.0;
    terceiro.Agencia = "0300";
    terceiro.Conta = "3000";
    terceiro.CnpjCpf = "111.222.333-44";
    terceiro.Nome = "Outro Favorecido";
    terceiro.TipoPessoa = "F";
    PosGravacaoAdiantamento t;
    t.Registrar = true;
    t.AtualizarFornecedor = true;
    // Differs on purpose from the "F" in terceiro.TipoPessoa: the new row must show "J", the
    // choice made in the dialog.
    t.TipoPessoaDialogo = "J";
    const auto nova = GravaContaAdiantamento(9002, terceiro, t);
    ASSERT_TRUE(nova);
    EXPECT_EQ(texto("select nome || '/' || ativa || '/' || tipo || '/' || tipo_pessoa_favorecido "
                    "from orbek_fin.conta_corrente_entidade where id_conta_corrente_entidade = $1", {*nova}),
              "Outro Favorecido/1/COMPRA/J");
    // Both older accounts still read "F"; a person type written to the rancher's other accounts
    // would show up here as "J".
    EXPECT_EQ(texto("select string_agg(tipo_pessoa_favorecido, '' order by id_conta_corrente_entidade) "
                    "from orbek_fin.conta_corrente_entidade where id_conta_corrente_entidade in (9201, 9202)"),
              "FF");
    // The supplier still has bank 1 from the first save, not the 341 of the third party, although
    // AtualizarFornecedor was set.
    EXPECT_EQ(texto("select codigo_banco from orbek_mat.fornecedor where codigo_fornecedor = 9901"), "1");

    // Not asked to register: nothing is added; no supplier record for 9001 is invented.
    PosGravacaoAdiantamento n;
    const int antes = conta("select count(*) from orbek_fin.conta_corrente_entidade");
    ContaBancaria semRegistro = propria;
    semRegistro.CnpjCpf = "1234567890";
    n.AtualizarFornecedor = true;
    // Registrar was not set, so no key comes back. Updating the supplier was requested, but 9001
    // has none, and that request is passed over without an error.
    EXPECT_FALSE(GravaContaAdiantamento(9001, semRegistro, n));
    EXPECT_EQ(conta("select count(*) from orbek_fin.conta_corrente_entidade"), antes);
    EXPECT_EQ(conta("select count(*) from orbek_mat.fornecedor where id_entidade = 9001"), 0);
}

// Opens the payee accounts of one order with cached updates, so an entry stays in the query until
// GravaContaBancariaOrdem saves it.
struct ContasOrdemTest : AdiantamentoTest {
    db::Query q;
    db::UpdateSQL upd;
    void SetUp() override {
        AdiantamentoTest::SetUp();
        // The order belongs to rancher 9002, the one with supplier 9901, so the tests can see
        // whether a save reaches the supplier record.
        insereOrdem(kOrdem, "PE", data(2031, 3, 15), kLinha, "id_entidade_proprietario = 9002");
        for (const auto& l : SqlAcertoContasBancarias()) q.SQL().Add(l);
        q.setCachedUpdates(true);
        PreparaUpdateAcertoContasBancarias(upd);
        q.setUpdateObject(&upd);
        q.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(kOrdem);
        q.Open();
    }
    // Leaves the entry in insert state without posting. The name is always "Rancheiro Dois", so
    // the document, not the name, tells the rancher's own account from a third party's.
    void entrada(double id, double banco, const char* agencia, const char* conta, const char* doc) {
        q.Append();
        q["ID_ACERTO_CONTA_BANCARIA"].setAsFloat(id);
        q["ID_ORDEM_COMPRA_GADO"].setAsFloat(kOrdem);
        q["FAVORECIDO"].setAsString("Rancheiro Dois");
        q["CODIGO_BANCO"].setAsFloat(banco);
        q["AGENCIA"].setAsString(agencia);
        q["CONTA"].setAsString(conta);
        q["DIGITO_AGENCIA"].setAsString("4");
        q["DIGITO_CONTA"].setAsString("5");
        q["TIPO_CONTA"].setAsString("1");
        q["CNPJ_CPF_FAVORECIDO"].setAsString(doc);
    }
};

TEST_F(ContasOrdemTest, AnExistingAccountIsLinkedWithoutANewRegisterRow) {
    const int antes = conta("select count(*) from orbek_fin.conta_corrente_entidade");
    // Matches register row 9201 in bank, agency and account, so the save must find it and store
    // its key in the entry.
    entrada(96021, 1, "0100", "1000", "12345678000195");
    GravaContaBancariaOrdem(q, 9002, "J");
    EXPECT_EQ(conta("select count(*) from orbek_fin.conta_corrente_entidade"), antes);
    EXPECT_EQ(texto("select id_conta_corrente_entidade from orbek_pec.acerto_conta_bancaria where id_acerto_conta_bancaria = 96021"),
              "9201");
    // The typed document overwrites the stored one; the person type goes to that account only.
    EXPECT_EQ(texto("select cnpj_cpf_favorecido || tipo_pessoa_favorecido from orbek_fin.conta_corrente_entidade "
                    "where id_conta_corrente_entidade = 9201"),
              "12345678000195J");
    EXPECT_EQ(texto("select tipo_pessoa_favorecido from orbek_fin.conta_corrente_entidade where id_conta_corrente_entidade = 9202"),
              "F");
    // The rancher's own account reaches the supplier record.
    EXPECT_EQ(texto("select codigo_banco || '/' || codigo_agencia || '/' || conta_corrente_fornecedor "
                    "from orbek_mat.fornecedor where codigo_fornecedor = 9901"),
              "1/0100/1000");
}

TEST_F(ContasOrdemTest, ANewThirdPartyAccountIsRegisteredButNotGivenToTheSupplier) {
    // No register row has this bank, agency and account, and the document is not the rancher's.
    entrada(96022, 341, "0777", "7777", "98765432100");
    GravaContaBancariaOrdem(q, 9002, "F");
    // The join goes through the key stored in the entry, so it proves the link as well as the
    // values of the new register row.
    EXPECT_EQ(texto("select c.ativa || '/' || c.nome || '/' || c.tipo_pessoa_favorecido || '/' || c.digito_conta "
                    "from orbek_pec.acerto_conta_bancaria a join orbek_fin.conta_corrente_entidade c "
                    "on c.id_conta_corrente_entidade = a.id_conta_corrente_entidade where a.id_acerto_conta_bancaria = 96022"),
              "1/Rancheiro Dois/F/5");
    // The fixture sets the supplier's bank data to null before each test, so "<nulo>" means the
    // save never touched it.
    EXPECT_EQ(texto("select coalesce(codigo_banco::text, '<nulo>') from orbek_mat.fornecedor where codigo_fornecedor = 9901"),
              "<nulo>");
}

TEST_F(ContasOrdemTest, ARefusedOrFailedSaveWritesNothing) {
    const int antes = conta("select count(*) from orbek_fin.conta_corrente_entidade");
    // The empty agency is refused by the checks, before anything is written.
    entrada(96023, 341, "", "7777", "12345678000195");
    try {
        GravaContaBancariaOrdem(q, 9002, "F");
        FAIL() << "no agency accepted";
    } catch (const Refusal& r) {
        EXPECT_EQ(std::string(r.what()), "ATENÇÃO: Agência do Favorecido não informada! ");
    }
    // After a refusal the row is still being inserted, so the user can correct it and save again,
    // as the next lines do.
    EXPECT_EQ(q.State(), db::DataSetState::Insert);
    q["AGENCIA"].setAsString("0777");
    // An entry key already taken makes the entry's write fail after the register row was added: all
    // of it is undone, the supplier record too, and the row stays in edit with what was typed.
    dataBase().execute("insert into orbek_pec.acerto_conta_bancaria values (96023, 9999, 9101)");
    // The failure comes from the database this time, so it arrives as DatabaseError and not as
    // Refusal.
    EXPECT_THROW(GravaContaBancariaOrdem(q, 9002, "F"), db::DatabaseError);
    EXPECT_EQ(conta("select count(*) from orbek_fin.conta_corrente_entidade"), antes);
    EXPECT_EQ(texto("select coalesce(codigo_banco::text, '<nulo>') from orbek_mat.fornecedor where codigo_fornecedor = 9901"),
              "<nulo>");
    // A row back in browse state would have lost its pending entry; the agency still reads "0777".
    EXPECT_NE(q.State(), db::DataSetState::Browse);
    EXPECT_EQ(q["AGENCIA"].asString(), "0777");
    dataBase().execute("delete from orbek_pec.acerto_conta_bancaria where id_acerto_conta_bancaria = 96023");
    // Cancel drops the row being edited and CancelUpdates the changes still held in the cache.
    q.Cancel();
    q.CancelUpdates();
}

TEST_F(AdiantamentoTest, TitleLinkAndSupplierAdvanceInOneUnit) {
    insereOrdem(kOrdem, "PE", data(2031, 3, 15));
    db::Database& d = dataBase();
    // The advance starts without a title; that null is what the check after the refused link must
    // still find.
    d.execute("insert into orbek_pec.adiantamento_compra_gado (id_adiantamento_compra_gado, id_ordem_compra_gado, valor, "
              "codigo_banco) values (96031, $1, 500, 1)", {kOrdem});
    // A title that is not stored is refused; nothing is written.
    EXPECT_THROW(VinculaTituloAdiantamento(96031, 9801), Refusal);
    EXPECT_EQ(texto("select sequencial_titulo_pagar from orbek_pec.adiantamento_compra_gado where id_adiantamento_compra_gado = 96031"),
              "<nulo>");
    // Stored title with a supplier advance: both links.
    d.execute("insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, valor, origem) "
              "values (9801, 9, 500, 'A'), (9802, 9, 500, 'A')");
    // Only title 9801 gets a supplier advance. Title 9802 is left without one for the second case.
    d.execute("insert into orbek_fin.adiantamento_fornecedor (id_adiantamento_fornecedor, sequencial_titulo_pagar) "
              "values (9901, 9801)");
    // Two rows change together: the advance receives the title's key, and the title receives the
    // key of its supplier advance, 9901.
    VinculaTituloAdiantamento(96031, 9801);
    EXPECT_EQ(texto("select sequencial_titulo_pagar from orbek_pec.adiantamento_compra_gado where id_adiantamento_compra_gado = 96031"),
              "9801");
    EXPECT_EQ(texto("select id_adiantamento_fornecedor from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 9801"), "9901");
    // Without a supplier advance the title keeps no link; an advance that vanished undoes the unit.
    VinculaTituloAdiantamento(96031, 9802);
    EXPECT_EQ(texto("select id_adiantamento_fornecedor from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 9802"), "<nulo>");
    // Now 9802 has a supplier advance too, so the next call has a title link to write before it
    // can fail.
    d.execute("insert into orbek_fin.adiantamento_fornecedor (id_adiantamento_fornecedor, sequencial_titulo_pagar) "
              "values (9902, 9802)");
    EXPECT_THROW(VinculaTituloAdiantamento(96099, 9802), Refusal);
    // Advance 96099 does not exist, so the call is refused. The title must not keep 9902, which
    // shows that both writes stand or fall together.
    EXPECT_EQ(texto("select id_adiantamento_fornecedor from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 9802"), "<nulo>");
}

} // namespace
