// Fiscal and registry checks: the NF-e access-key check with its exact messages, and the lookups
// on the shared connection with their messages and no-row answers.
#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_checks.h"
#include "platform/db/db.h"
#include "platform/ui/messages.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orbek {
namespace {

// ---------------------------------------------------------------------------------------------
// NF-e access key (no database)
// ---------------------------------------------------------------------------------------------

// State 35, March 2024, CNPJ 12345678000195, model 55, series 1, number 12345.
const std::string chave = "35240312345678000195550010000123451234567890";
// The same note in series 890, whose key carries the tax authority's CNPJ.
const std::string chave890 = "35240398765432000100558900000123451234567899";

// A divergence message is this header, one indented line per differing field and the closing
// sentence in fim. The field lines come in a fixed order: state, month, year, CNPJ, model, series,
// number. The length and check-digit messages stand alone, without this frame.
const std::string inicio = "Divergencia entre Chave de Acesso e Informação Digitada na Nota: \n";
const std::string fim = "Por Favor Corrija a Informação e Tente Novamente!";

// The table passes one typed-in note at a time against a key and compares the whole message, so
// wording, accents, line breaks and field order are all part of the contract.
TEST(ValidaChaveAcesso, MessagesTable)
{
    const auto data = db::DateTime::fromDate(2024, 3, 15);
    struct Caso {
        const char* rotulo;
        std::string chave;
        int uf;
        std::string cnpj;
        db::DateTime data;
        int modelo, serie, numero;
        std::string alternativo;
        std::string esperado;
    };
    // The last of the 44 characters is the check digit. It is 0 in chave, so putting 1 at index 43
    // keeps the length and the digits before it right and breaks nothing but the check.
    std::string dvErrado = chave;
    dvErrado[43] = '1';
    // Length and check digit are tested even when the CNPJ is empty, but an empty CNPJ skips the
    // comparison with the form: in "form only without CNPJ" state, date, model, series and number
    // all differ and the result is still empty. A CPF is compared after padding to 14 digits, so
    // 12345678901 matches 00012345678901 in the key. The alternative CNPJ excuses a difference in
    // the main one, and series 890 excuses the CNPJ altogether.
    const std::vector<Caso> casos = {
        {"matches", chave, 35, "12345678000195", data, 55, 1, 12345, "", ""},
        {"short key", chave.substr(0, 43), 35, "12345678000195", data, 55, 1, 12345, "",
         "Chave de Acesso deve possuir 44 dígitos\n"},
        {"long key", chave + "0", 35, "", data, 55, 1, 12345, "", "Chave de Acesso deve possuir 44 dígitos\n"},
        {"wrong check digit", dvErrado, 35, "12345678000195", data, 55, 1, 12345, "",
         "Chave de Acesso Inválida!\n"},
        {"form only without CNPJ", chave, 11, "", db::DateTime::fromDate(2020, 1, 1), 1, 2, 3, "", ""},
        {"state and number", chave, 41, "12345678000195", data, 55, 1, 999, "",
         inicio + "   Estado inválido\n   Número inválido\n" + fim},
        {"month and year", chave, 35, "12345678000195", db::DateTime::fromDate(2023, 4, 1), 55, 1, 12345, "",
         inicio + "   Mês Inválido\n   Ano Inválido\n" + fim},
        {"every field", chave, 11, "99999999000199", db::DateTime::fromDate(2023, 4, 1), 65, 2, 1, "",
         inicio + "   Estado inválido\n   Mês Inválido\n   Ano Inválido\n   CNPJ/CPF inválido\n"
                  "   Modelo inválido\n   Série inválida\n   Número inválido\n" + fim},
        {"CNPJ trimmed and zero-padded", chave, 35, " 12345678000195 ", data, 55, 1, 12345, "", ""},
        {"CPF padded to 14", "35240300012345678901550010000123451234567898", 35, "12345678901", data, 55, 1,
         12345, "", ""},
        {"alternative CNPJ accepted", chave, 35, "99999999000199", data, 55, 1, 12345, "12345678000195", ""},
        {"alternative CNPJ also differs", chave, 35, "99999999000199", data, 55, 1, 12345, "88888888000188",
         inicio + "   CNPJ/CPF inválido\n" + fim},
        {"series 890 skips CNPJ", chave890, 35, "12345678000195", data, 55, 890, 12345, "", ""},
    };
    for (const auto& c : casos) {
        // The output starts with old text, so the cases that expect an empty result also prove
        // that the function clears it rather than appending to it.
        std::string erros = "anterior";
        ValidaChaveAcesso(c.chave, c.uf, c.cnpj, c.data, c.modelo, c.serie, c.numero, c.alternativo, erros);
        EXPECT_EQ(erros, c.esperado) << c.rotulo;
    }
    // A non-digit among the first 43 characters is the conversion error of the check digit.
    std::string erros;
    // Index 20 is the first digit of the model, after state (2), year and month (4) and CNPJ (14).
    // The CNPJ argument is empty, so the exception can't come from comparing the form's fields.
    std::string comLetra = chave;
    comLetra[20] = 'X';
    EXPECT_THROW(ValidaChaveAcesso(comLetra, 35, "", data, 55, 1, 1, "", erros), ErroConversao);
    comLetra = chave.substr(0, 43) + "X"; // the check digit itself: just invalid
    // The key still has 44 characters, so it gets past the length check. The number 1 differs from
    // the key's 12345, but no divergence is listed because the CNPJ is empty.
    ValidaChaveAcesso(comLetra, 35, "", data, 55, 1, 1, "", erros);
    EXPECT_EQ(erros, "Chave de Acesso Inválida!\n");
}

// ---------------------------------------------------------------------------------------------
// Database checks
// ---------------------------------------------------------------------------------------------

class ChecksBanco : public ::testing::Test {
protected:
    // One connection serves the whole suite. The lookups under test take no connection argument,
    // so it has to be open under the alias kDataBaseAlias before the first of them is called.
    static void SetUpTestSuite()
    {
        banco = new db::Database(db::kDataBaseAlias);
        banco->connect(test::connectionString());
    }
    static void TearDownTestSuite()
    {
        // The suite owns this raw pointer. Clearing it after the delete leaves no dangling
        // address, and SetUpTestSuite makes a new connection if the suite runs again.
        delete banco;
        banco = nullptr;
    }
    // Values go in as bound parameters ($1, $2 and so on, in vector order). Statements that carry
    // their data as literals leave the vector out.
    void exec(const std::string& sql, const std::vector<db::Value>& valores = {})
    {
        banco->execute(sql, valores);
    }

    static db::Database* banco;
    // GoogleTest builds a new fixture object for each test, so the recorded boxes start empty
    // there. Within one test they pile up until clear() is called.
    ui::ScriptedDialogs dialogos;
};
db::Database* ChecksBanco::banco = nullptr;

TEST_F(ChecksBanco, CategoriaPedidoAtiva)
{
    // Rows stay in the database after the test, so the range is emptied first to make it
    // repeatable. The range includes 9009, which is not inserted again and serves as the
    // unregistered category.
    exec("delete from orbek_ven.categoria_pedido where sequencial_categoria_pedido between 9001 and 9009");
    exec("insert into orbek_ven.categoria_pedido (sequencial_categoria_pedido, descricao, ativa) values "
         "(9001, 'Ativa', 1), (9002, 'Desativada', 0), (9003, 'Sem marca', null), (9004, 'Outro valor', 2)");
    struct Caso {
        double categoria;
        bool esperado;
        const char* mensagem; // "" when no box
        ui::MsgType tipo;
    };
    // Category 0 is accepted without a box. For a stored row, a flag of 0 or null means
    // deactivated, while 1 and also 2 mean active. A deactivated category gives an Error box and a
    // missing one a Warning, though both return false.
    const std::vector<Caso> casos = {
        {0, true, "", ui::MsgType::Information},
        {9001, true, "", ui::MsgType::Information},
        {9004, true, "", ui::MsgType::Information},
        {9002, false, "Atenção! Esta categoria está desativada!", ui::MsgType::Error},
        {9003, false, "Atenção! Esta categoria está desativada!", ui::MsgType::Error},
        {9009, false, "Categoria não cadastrada!", ui::MsgType::Warning},
    };
    for (const auto& c : casos) {
        dialogos.clear();
        EXPECT_EQ(CategoriaPedidoAtiva(c.categoria), c.esperado) << c.categoria;
        if (std::string(c.mensagem).empty()) {
            EXPECT_TRUE(dialogos.messages().empty()) << c.categoria;
        } else {
            // This must be an ASSERT, because last() below needs a recorded message. When it
            // fails, the remaining categories are not run.
            ASSERT_EQ(dialogos.messages().size(), 1u) << c.categoria;
            EXPECT_EQ(dialogos.last().text.toStdString(), c.mensagem);
            EXPECT_EQ(dialogos.last().caption, QStringLiteral("Atenção"));
            EXPECT_EQ(dialogos.last().type, c.tipo);
        }
    }
}

TEST_F(ChecksBanco, EntidadeAtiva)
{
    // 9003 is deleted and not inserted. Its expected answer is 0, the same as for the inactive
    // 9002, so a caller can't tell a missing entity from an inactive one.
    exec("delete from orbek_ven.entidade where id_entidade between 9001 and 9003");
    exec("insert into orbek_ven.entidade (id_entidade, nome, ativa) values (9001, 'Ativa', 1), (9002, 'Inativa', 0)");
    EXPECT_EQ(EntidadeAtiva(9001), 1);
    EXPECT_EQ(EntidadeAtiva(9002), 0);
    EXPECT_EQ(EntidadeAtiva(9003), 0);
}

TEST_F(ChecksBanco, VerificaPermissaoCTe)
{
    // The check takes no argument and finds the employee by the login of the connection, so the
    // row inserted below must carry this very user name.
    const std::string usuario = UsuarioBanco();
    const std::string aviso =
        "O seu Usuário não tem Permissão para Manifestar um CTe (Cadastro de Funcionário aba "
        "\"Permissões\" sub-aba \"CTe\". Por Favor Verifique!";
    // The first case needs a login that belongs to no employee. This removes just row 9001, so it
    // relies on no other employee row having the same username.
    exec("delete from orbek_rh.funcionario where codigo_funcionario = 9001");

    // Not an employee: stopped.
    EXPECT_THROW(VerificaPermissaoCTe(), SilentAbort);
    ASSERT_EQ(dialogos.messages().size(), 1u);
    EXPECT_EQ(dialogos.last().text.toStdString(), aviso);
    EXPECT_EQ(dialogos.last().type, ui::MsgType::Warning);

    struct Caso {
        db::Value permite;
        bool para;
    };
    // Only an explicit 0 stops the user. A null permission passes just like 1, whereas having no
    // employee row at all is refused, as shown above.
    const std::vector<Caso> casos = {{db::Value(), false}, {1.0, false}, {0.0, true}};
    for (const auto& c : casos) {
        dialogos.clear();
        exec("delete from orbek_rh.funcionario where codigo_funcionario = 9001");
        exec("insert into orbek_rh.funcionario (codigo_funcionario, nome, username, cte_permitir_faturar) "
             "values (9001, 'Teste', $1, $2)",
             {usuario, c.permite});
        if (c.para)
            EXPECT_THROW(VerificaPermissaoCTe(), SilentAbort);
        else
            EXPECT_NO_THROW(VerificaPermissaoCTe());
        EXPECT_EQ(dialogos.messages().size(), c.para ? 1u : 0u);
    }
    // The last case leaves the login without permission. Removing the row keeps that refusal from
    // reaching later tests that run under the same user.
    exec("delete from orbek_rh.funcionario where codigo_funcionario = 9001");
}

TEST_F(ChecksBanco, RetornaOperacaoSTDief)
{
    exec("delete from orbek_mat.natureza_operacao where codigo_natureza_operacao in (5101, 6101)");
    // The doubled quote is SQL escaping, so the stored type is D'S, with one quote in it. It is a
    // different code from DS, which has no row here.
    exec("insert into orbek_mat.natureza_operacao (tipo_natureza, codigo_natureza_operacao, operacao_st_dief, "
         "operacao_st_dief_sem) values ('DE', 5101, 'ST-COM', 'ST-SEM'), ('D''S', 6101, 'ST-DS', 'SEM-DS')");
    struct Caso {
        std::string tipos;
        double natureza, imposto;
        db::Value esperado;
    };
    // The tax picks the column: 0 reads operacao_st_dief_sem, while 1 and 12.5 read
    // operacao_st_dief. The list holds quoted codes separated by commas, and a bare DE counts as
    // one code. When no row fits both a listed type and the operation number, the answer is a null
    // value, not an error.
    const std::vector<Caso> casos = {
        {"'DE'", 5101, 0, "ST-SEM"},
        {"'DE'", 5101, 12.5, "ST-COM"},
        {"'DS', 'DE'", 5101, 1, "ST-COM"},
        {"'DS'", 5101, 1, db::Value()},
        {"'DE'", 9999, 0, db::Value()},
        {"'D''S'", 6101, 0, "SEM-DS"}, // an embedded quote is part of the bound code
        {"DE", 5101, 0, "ST-SEM"},
    };
    // The tax comes before the operation number in the call, though Caso holds them the other way
    // round. Both are doubles, so the compiler would not notice a swap.
    for (const auto& c : casos)
        EXPECT_EQ(RetornaOperacaoSTDief(c.tipos, c.imposto, c.natureza), c.esperado) << c.tipos << " " << c.imposto;
    // The list is never pasted into the statement.
    for (const char* ruim : {"'DE') or (1=1", "'DE'; delete from orbek_mat.natureza_operacao", "", "'DE',", "'DE"})
        EXPECT_THROW(RetornaOperacaoSTDief(ruim, 0, 5101), std::invalid_argument) << ruim;
}

TEST_F(ChecksBanco, CSTMonofasica)
{
    // This empties the whole table, not a range of test ids, so the rows below are the full
    // content and 999 is sure to be missing.
    exec("delete from orbek_fis.situacao_tributaria");
    exec("insert into orbek_fis.situacao_tributaria (codigo_situacao_tributaria, tributacao_monofasica) values "
         "('053', 1), ('153', 0), ('253', null), ('002', 1), ('115', 1), ('061', 1), ('100', 1), ('0X2', 1), ('02', 1)");
    // The flag alone is not enough: 100, 0X2 and 02 are stored with flag 1 and still answer false.
    // A flag of 0, a null flag and a missing row answer false too.
    const std::vector<std::pair<std::string, bool>> casos = {
        {"053", true},  {"153", false}, {"253", false}, {"002", true},  {"115", true},
        {"061", true},  {"100", false}, {"0X2", false}, {"02", false},  {"999", false},
    };
    for (const auto& [codigo, esperado] : casos)
        EXPECT_EQ(CSTMonofasica(codigo), esperado) << codigo;
}

TEST_F(ChecksBanco, ProductLookups)
{
    exec("delete from orbek_ven.produto where sequencial_produto between 9001 and 9003");
    exec("delete from orbek_fis.classificacao_fiscal where id_classificacao_fiscal = 9001");
    exec("delete from pkg_produto_origem_combustivel.produto_monofasico where sequencial_produto = 9001");
    exec("delete from pkg_item_nota_servico.ipi_base_icms where sequencial_categoria_pedido = 77");
    // The classification goes in before the product that names it. Product 9002 gets no
    // classification, and 9003 is deleted above and not inserted.
    exec("insert into orbek_fis.classificacao_fiscal (id_classificacao_fiscal, unidade_tributavel) values (9001, 'KG')");
    exec("insert into orbek_ven.produto (sequencial_produto, codigo_produto, id_classificacao_fiscal) values "
         "(9001, 'P-9001', 9001), (9002, 'P-9002', null)");
    exec("insert into pkg_produto_origem_combustivel.produto_monofasico (sequencial_produto, tipo) values (9001, 'S')");
    exec("insert into pkg_item_nota_servico.ipi_base_icms (sequencial_categoria_pedido, codigo_cliente, "
         "sequencial_produto) values (77, 500, 9001)");

    // Type and product must both match the row: the same product under type E answers 0.
    EXPECT_EQ(ProdutoMonofasico("S", 9001), 1);
    EXPECT_EQ(ProdutoMonofasico("E", 9001), 0);
    EXPECT_EQ(ProdutoMonofasico("S", 9002), 0);

    // The unit is reached through the product's classification. A product without one and a
    // product that doesn't exist both give an empty text.
    EXPECT_EQ(UnidadeTributavelProduto(9001), "KG");
    EXPECT_EQ(UnidadeTributavelProduto(9002), "");
    EXPECT_EQ(UnidadeTributavelProduto(9003), "");

    // The function receives the product code, but the table holds the product's number, so P-9001
    // has to be resolved to 9001 through the product table. Another customer, a product without a
    // row and an unknown code all answer 0.
    EXPECT_EQ(SomaIPIBaseICMS("P-9001", 77, 500), 1);
    EXPECT_EQ(SomaIPIBaseICMS("P-9001", 77, 501), 0);
    EXPECT_EQ(SomaIPIBaseICMS("P-9002", 77, 500), 0);
    EXPECT_EQ(SomaIPIBaseICMS("NAO-EXISTE", 77, 500), 0);
    EXPECT_EQ(SomaIPIBaseICMS("P-9001' or '1'='1", 77, 500), 0);
}

TEST_F(ChecksBanco, RegiaoUFCliente)
{
    exec("delete from orbek_fin.cliente where codigo_cliente between 9001 and 9004");
    // SP is deleted and not inserted again, so customer 9003 points to a state without a row.
    // That, a blank state and a missing customer all give an empty region.
    exec("delete from orbek_mat.estado where uf in ('MT', 'SP')");
    exec("insert into orbek_mat.estado (uf, nome, codigo_regiao_uf) values ('MT', 'Mato Grosso', 'CO')");
    exec("insert into orbek_fin.cliente (codigo_cliente, nome_cliente, uf) values "
         "(9001, 'Com estado', 'MT'), (9002, 'Sem estado', '  '), (9003, 'Estado ausente', 'SP')");
    EXPECT_EQ(RegiaoUFCliente(9001), "CO");
    EXPECT_EQ(RegiaoUFCliente(9002), "");
    EXPECT_EQ(RegiaoUFCliente(9003), "");
    EXPECT_EQ(RegiaoUFCliente(9004), "");
}

TEST_F(ChecksBanco, PayableAndReceivableFunctions)
{
    exec("delete from pkg_titulo_pagar.liberacao_vencimento where codigo_fornecedor = 9001");
    exec("insert into pkg_titulo_pagar.liberacao_vencimento (codigo_empresa, codigo_fornecedor, numero_titulo, "
         "usuario, data_vencimento) values (1, 9001, 'NF-10', 'COMPRADOR', date '2024-05-10')");
    const auto vencimento = db::DateTime::fromDate(2024, 5, 10);
    // The release is tied to the user and the exact due date: changing either one alone turns the
    // answer to 0.
    EXPECT_EQ(VerificaLiberacaoVencimento("NF-10", "COMPRADOR", 1, 9001, vencimento), 1);
    EXPECT_EQ(VerificaLiberacaoVencimento("NF-10", "OUTRO", 1, 9001, vencimento), 0);
    EXPECT_EQ(VerificaLiberacaoVencimento("NF-10", "COMPRADOR", 1, 9001, vencimento + 1), 0);

    // The mask 000 pads instalment 2 to 002. With separator and mask empty, both come from the
    // stored configuration of company 1, so the second check depends on that row holding a dash
    // and a two-digit mask.
    EXPECT_EQ(FormataNumeroTituloReceber("123", "/", "000", 1, 2), "123/002");
    EXPECT_EQ(FormataNumeroTituloReceber("123", "", "", 1, 7), "123-07"); // the company's defaults

    // No configuration row: an empty text.
    banco->StartTransaction();
    // The lookup sees this uncommitted delete because it runs on the same connection, and the
    // rollback brings the configuration back for other tests. The answer is empty even though
    // separator and mask are given, so the row is needed in either case.
    exec("delete from orbek.config_orbek");
    EXPECT_EQ(FormataNumeroTituloReceber("123", "/", "000", 1, 2), "");
    banco->Rollback();
}

} // namespace
} // namespace orbek
