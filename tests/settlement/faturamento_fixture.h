#pragma once
// Fixture of the settlement-list tests: "Data_Base" logged in as the demo buyer (with the hand-shake
// parameters the authorising login copies), the test rows written through an administrator
// connection of their own. Company 7 holds the orders 7001.. of the tests, slaughtered today unless
// a test says otherwise:
//   7001 notes, released lot with three priced rows for its one item of oxen, no settlement (black)
//   7002 notes, a record settlement whose note is printed (green)
//   7003 notes, a record settlement whose note is cancelled (brown)
//   7004 notes, a record settlement with a note still to print (blue), beside an other settlement
//        ("R") with a lot, a cancelled settlement and a record settlement without lots
//   7005 no producer notes (listed only with "Visualizar Todos")
//   7006 notes, its lot not released for billing (never listed)
//   7007 like 7001 but slaughtered yesterday
//   7008 like 7001 but approved, not received
#include "platform/db/db.h"
#include "platform/net/http_client.h"
#include "settlement/u_faturamento_detalhe.h"
#include "settlement/u_faturamento_entrada.h"
#include "settlement/u_item_faturamento_detalhe.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/test_database.h"

#include <QPointer>

#include <functional>

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace orbek::test::faturamento {

inline std::string comprador() { return ambienteOu("ORBEK_BUYER_USER", "COMPRADOR"); }
inline std::string senhaComprador() { return ambienteOu("ORBEK_BUYER_PASSWORD", "comprador"); }
inline std::string aprovador() { return ambienteOu("ORBEK_APPROVER_USER", "APROVADOR"); }
inline std::string senhaAprovador() { return ambienteOu("ORBEK_APPROVER_PASSWORD", "aprovador"); }

inline constexpr double kEmpresaFat = 7;

inline db::Database& admin() {
    static db::Database* d = [] {
        auto* a = new db::Database();
        a->connect(connectionString());
        a->execute("insert into orbek_fis.empresa (codigo_empresa, razao_social, uf) values (7, 'Frigorífico Acerto', 'MT')");
        a->execute("insert into orbek_pec.parametros (codigo_empresa, funcao, descricao_funrural, "
                   "utiliza_aliquota_desconto) values (7, 'Ctrl+Shift+F10', 'Senar', 1)");
        a->execute("insert into orbek_pec.parametro_ordem_compra_gado (codigo_empresa, unidade_compra) values (7, 'A')");
        a->execute("insert into orbek_mat.parametro_materiais (codigo_empresa, devolucao_mt_prima_default) values (7, 'SD')");
        a->execute("insert into orbek_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade) values "
                   "(7001, 701, 'Pecuarista Acerto', 'F'), (7101, 751, 'Assessor Acerto', 'F')");
        a->execute("insert into orbek_ven.relacionamento_entidade (id_entidade, id_tipo_entidade) values "
                   "(7001, 105), (7101, 106)");
        // The commitments every settlement post requires.
        a->execute("update orbek.config_orbek set empenho_a_vista = 1, empenho_a_prazo = 2");
        a->execute("update orbek_rh.funcionario set liberar_acerto = case when username = $1 then 1 else 0 end",
                   {aprovador()});
        return a;
    }();
    return *d;
}

inline db::Database& sessao() {
    static db::Database* d = [] {
        admin();
        auto* s = new db::Database(db::kDataBaseAlias);
        s->connect(connectionString(comprador(), senhaComprador()));
        const auto& cfg = dbSettings();
        s->Params().setValues("SERVER NAME", "host=" + cfg.host + " port=" + cfg.port + " dbname=" + databaseName());
        s->Params().setValues("USER NAME", comprador());
        s->Params().setValues("PASSWORD", senhaComprador());
        return s;
    }();
    return *d;
}

inline std::string textoFat(const std::string& sql, const std::vector<db::Value>& valores = {}) {
    db::Result r = admin().execute(sql, valores);
    if (PQntuples(r.get()) == 0) return "<nada>";
    if (PQgetisnull(r.get(), 0, 0)) return "<nulo>";
    return PQgetvalue(r.get(), 0, 0);
}

// One order of company 7 with one item, a lot (released unless told) with priced rows, carcass
// weighings and, when asked, a producer note. diaAbate: days from today.
inline void ordemFat(double id, const std::string& situacao, int diaAbate, bool notas, bool liberado = true,
                     int linhasPreco = 1) {
    db::Database& a = admin();
    a.execute("insert into orbek_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, situacao, data_compra, "
              "data_abate, data_emissao, usuario, id_entidade_proprietario, id_entidade_acessor, funrural_livre) "
              "values ($1, 7, $2, localtimestamp(0)::date - 5, localtimestamp(0)::date + $3::int, "
              "localtimestamp(0)::date - 5, 'COMPRADOR', 7001, 7101, 0)",
              {id, situacao, static_cast<double>(diaAbate)});
    a.execute("insert into orbek_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, "
              "id_especie_gado, quantidade, peso_medio, valor_arroba) values ($1, $1, 1, 10, 18, 300)",
              {id});
    a.execute("insert into orbek_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, codigo_empresa, data, "
              "data_liberacao_fat) values ($1, $1, 7, localtimestamp(0)::date, "
              "case when $2::int = 1 then localtimestamp(0)::date end)",
              {id, liberado ? 1.0 : 0.0});
    for (int i = 0; i < linhasPreco; ++i)
        a.execute("insert into orbek_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, tipo_peso, "
                  "id_especie_gado_nota, quantidade, peso_liquido, desconto, valor_unitario) "
                  "values ($1 * 10 + $2::int, $1, 'M', 1, 10, 2700, 0, 300)",
                  {id, static_cast<double>(i)});
    a.execute("insert into orbek_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, peso1, "
              "peso2, carcaca1, carcaca2, id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, "
              "modificado) values ($1 * 10, $1, 1, 135.5, 134.5, 1, 2, 112, 2, 1, 1), "
              "($1 * 10 + 1, $1, 1, 130, 131, 3, 4, 112, 2, 1, 0)",
              {id});
    if (notas)
        a.execute("insert into orbek_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, "
                  "id_entidade, numero_nota_fiscal_produtor, quantidade) values ($1, $1, 7001, 1, 10)",
                  {id});
}

// A settlement of an order (with its lot unless told) and, when a situation is given, its entry note.
inline void acertoFat(double id, double ordem, const std::string& situacaoAcerto, double valorBruto,
                      const std::string& situacaoNota, const std::string& usoInterno, bool comLote = true,
                      double cancelado = 0) {
    db::Database& a = admin();
    if (!situacaoNota.empty())
        a.execute("insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, situacao, uso_interno) "
                  "values ($1, 7, $2, $3)",
                  {id, situacaoNota, usoInterno});
    a.execute("insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado, situacao_acerto, cancelado, valor_bruto, "
              "valor_funrural, valor_fundepec, valor_fundeinfra, valor_liquido, sequencial_nota_entrada) "
              "values ($1, $2, $3, $4, $5, 10, 1, 2, $5, $6)",
              {id, ordem, situacaoAcerto, cancelado, valorBruto,
               situacaoNota.empty() ? db::Value() : db::Value(id)});
    if (comLote) a.execute("insert into orbek_pec.acerto_lote (id_acerto, id_lote_abate) values ($1, $2)", {id, ordem});
}

// Company 742, like company 7, for tests whose orders must stay out of company 7's lists.
inline constexpr double kEmpresaLotes = 742;
inline void empresaLotes() {
    static const bool feito = [] {
        db::Database& a = admin();
        a.execute("insert into orbek_fis.empresa (codigo_empresa, razao_social, uf) values (742, 'Frigorífico Lotes', 'MT')");
        a.execute("insert into orbek_pec.parametros (codigo_empresa, funcao, descricao_funrural, utiliza_aliquota_desconto)"
                  " values (742, 'Ctrl+Shift+F10', 'Senar', 1)");
        a.execute("insert into orbek_pec.parametro_ordem_compra_gado (codigo_empresa, unidade_compra) values (742, 'A')");
        a.execute("insert into orbek_mat.parametro_materiais (codigo_empresa, devolucao_mt_prima_default) values (742, 'SD')");
        return true;
    }();
    (void)feito;
}

// An order of ordemFat moved to company 742.
inline void ordemLotesFat(double id) {
    empresaLotes();
    ordemFat(id, "RE", 0, true);
    admin().execute("update orbek_pec.ordem_compra_gado set codigo_empresa = 742 where id_ordem_compra_gado = $1", {id});
    admin().execute("update orbek_pec.lote_abate set codigo_empresa = 742 where id_lote_abate = $1", {id});
}

inline void dadosFat() {
    static const bool feito = [] {
        ordemFat(7001, "RE", 0, true, true, 3);
        ordemFat(7002, "RE", 0, true);
        acertoFat(7002, 7002, "C", 1000, "F", "I");
        ordemFat(7003, "RE", 0, true);
        acertoFat(7003, 7003, "C", 2000, "C", "");
        ordemFat(7004, "RE", 0, true);
        acertoFat(7004, 7004, "C", 3000, "F", "");
        acertoFat(7014, 7004, "R", 500, "", "");
        acertoFat(7024, 7004, "C", 700, "", "", true, 1);
        acertoFat(7034, 7004, "C", 900, "", "", false);
        ordemFat(7005, "RE", 0, false);
        ordemFat(7006, "RE", 0, true, false);
        ordemFat(7007, "RE", -1, true);
        ordemFat(7008, "AP", 0, true);
        return true;
    }();
    (void)feito;
}

// The settlement list created, shown and set on a company (the global F_FaturamentoEntrada).
inline TF_FaturamentoEntrada* mostraListaFat(double empresa) {
    TF_FaturamentoEntrada* l = ui::create<TF_FaturamentoEntrada>(nullptr);
    F_FaturamentoEntrada = l;
    l->Show();
    for (int r = 0; r < l->Q_Empresa.RecordCount(); ++r)
        if (l->Q_Empresa.valueAt(r, l->Q_Empresa.FieldByName("CODIGO_EMPRESA").index()).toDouble() == empresa) {
            l->DBLookupComboBox1->setCurrentIndex(r);
            l->DBLookupComboBox1CloseUp(l->DBLookupComboBox1);
        }
    return l;
}

struct FaturamentoTest : ::testing::Test {
    void SetUp() override {
        sessao();
        dadosFat();
    }
    void TearDown() override {
        if (sessao().InTransaction()) sessao().Rollback();
    }
    // Every suite leaves company 7's list as the list tests know it, whatever order the suites
    // run in: the lots of orders other than the list's own (7001 to 7008) are no longer released
    // for settlement.
    static void TearDownTestSuite() {
        admin().execute("update orbek_pec.lote_abate set data_liberacao_fat = null where codigo_empresa = 7"
                        " and id_ordem_compra_gado not between 7001 and 7008 and data_liberacao_fat is not null");
    }
};

// A test that posts settlement webhooks to a loopback console: plain http allowed to 127.0.0.1 and
// the console's API "MarvolenWebhooks" with the resource "AcertoPecuarista" under the test's own
// keys (Api, Api * 100 + 1), removed before and after each test.
struct WebhookFatTest : FaturamentoTest {
    explicit WebhookFatTest(double Api) : api_(Api) {}
    void SetUp() override {
        FaturamentoTest::SetUp();
        limpa();
        // The loopback console speaks plain http: its login may go there (a named loopback host).
        http_ = net::defaultSettings();
        net::Settings http = http_;
        http.plainHttpCredentialHosts = {"127.0.0.1"};
        net::setDefaultSettings(http);
    }
    void TearDown() override {
        net::setDefaultSettings(http_);
        limpa();
        FaturamentoTest::TearDown();
    }
    // The console's webhook API pointing at the loopback server (without URL: not configured).
    void console(const std::string& url) const {
        admin().execute("insert into orbek_mat.integracao_api (id_integracao_api, nome, url, usuario, senha)"
                        " values ($1, 'MarvolenWebhooks', nullif($2, ''), 'integrador', 'segredo')",
                        {api_, url});
        admin().execute("insert into orbek_mat.integracao_recurso (id_integracao_recurso, id_integracao_api,"
                        " nome_recurso, stored_procedure) values ($1 * 100 + 1, $1, 'AcertoPecuarista', 'webhook/acerto')",
                        {api_});
    }

private:
    void limpa() const {
        db::Database& a = admin();
        a.execute("delete from orbek_mat.integracao_log where id_integracao_recurso = $1 * 100 + 1", {api_});
        a.execute("delete from orbek_mat.integracao_recurso where id_integracao_recurso = $1 * 100 + 1", {api_});
        a.execute("delete from orbek_mat.integracao_api where id_integracao_api = $1", {api_});
    }
    double api_;
    net::Settings http_;
};

// The list on a company at an order, the record over it on one of its settlements, and the items
// screen that the record's "Altera Acerto" shows.
struct TelaItensFat {
    // With a category, the record takes it before the settlement is located.
    TelaItensFat(double ordem, double acerto, double empresa = kEmpresaFat, double categoria = 0) {
        l = mostraListaFat(empresa);
        EXPECT_TRUE(l->MainTable.Locate("Número Ordem Compra", db::Value(ordem)));
        d = ui::create<TF_FaturamentoDetalhe>(nullptr);
        d->Show();
        if (categoria != 0) {
            d->edtCategoriaEntrada->setValue(categoria);
            d->edtCategoriaEntradaExit(d->edtCategoriaEntrada);
        }
        EXPECT_TRUE(d->Q_Acerto.Locate("ID_ACERTO", db::Value(acerto)));
    }
    ~TelaItensFat() {
        if (d) d->Free();
        if (l) l->Free();
    }
    // Runs f on the items screen once it shows, then leaves it.
    void naTela(std::function<void(TF_ItemFaturamentoDetalhe&)> f) {
        bool visto = false;
        whenShown(QStringLiteral("F_ItemFaturamentoDetalhe"), [&](QWidget* w) {
            visto = true;
            auto* itens = static_cast<TF_ItemFaturamentoDetalhe*>(w);
            f(*itens);
            itens->B_Sair->Click();
        });
        d->SpeedButton5->Click();
        EXPECT_TRUE(visto);
    }
    QPointer<TF_FaturamentoEntrada> l;
    QPointer<TF_FaturamentoDetalhe> d;
};

} // namespace orbek::test::faturamento
