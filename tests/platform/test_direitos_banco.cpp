// The rights the database holds by itself, tried as each demo login through libpq (as psql would):
// what a login may write, what the server refuses, and the purchase-order moves that stamp a user.
// Every statement runs in a transaction that is rolled back.
#include "tests/platform/logins_demo.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <string>
#include <vector>

namespace {

using namespace orbek::test::logins;

// One statement tried as one login. The cases do not build on each other: each starts from the
// demo data as it was set up, so they can be added, removed or reordered freely. That is also why
// the same key, such as 99001, and the same order, such as 4, can appear in many of them.
struct Caso {
    // A pointer to one of the shared demo logins. Building the table at start-up needs only the
    // login's address; its user name is read later, when the test runs.
    const Login* login;
    // A single statement, sent as it stands. An allowed update often sets a column to itself, as
    // in razao_social = razao_social, which needs the write right without depending on the value
    // stored there.
    std::string sql;
    // True when the statement must go through, false when the server must refuse it. The answer
    // can differ between columns of one table: the buyer may write the token of integracao_api but
    // not its url, and the emission type of a terminal but not its sat_ip.
    bool permitido;
};

// Demo orders of company 1: 1 pending, 4 closed, 6 approved.
const std::vector<Caso> casos = {
    // The consultation login reads and keeps its own session rows, nothing else.
    {&consulta, "select count(*) from orbek_pec.ordem_compra_gado", true},
    {&consulta, "select count(*) from orbek.direito_usuario", true},
    {&consulta, "insert into orbek.clausula_in (chave, numero) values (1, 5)", true},
    {&consulta, "insert into orbek.orbek_session (name, c_value) values ('*BDE*X', 'y')", true},
    {&consulta, "insert into orbek.log_orbek (usuario, data) values (user, localtimestamp)", true},
    {&consulta, "update orbek_pec.ordem_compra_gado set observacao = 'x' where id_ordem_compra_gado = 1", false},
    {&consulta, "insert into orbek_ven.entidade (id_entidade, nome) values (99001, 'x')", false},
    {&consulta, "delete from orbek_pec.item_ordem_compra_gado", false},
    {&consulta, "call pkg_ordem_compra_gado.desfazer_fechar(4)", false},
    {&consulta, "update orbek.direito_usuario set no_update = 0", false},
    // A plant login writes the business tables its screens write...
    {&comprador, "update orbek_pec.ordem_compra_gado set observacao = 'x' where id_ordem_compra_gado = 1", true},
    {&comprador, "insert into orbek_ven.entidade (id_entidade, nome) values (99001, 'x')", true},
    {&comprador, "select nextval('orbek_pec.sq_ordem_compra_gado')", true},
    {&comprador, "call pkg_ordem_compra_gado.desfazer_fechar(4)", true},
    {&comprador, "update orbek_mat.integracao_recurso set ponteiro_integracao = 'x', ultima_mensagem = 'y'", true},
    {&comprador, "update orbek_mat.integracao_api set token = 'x', validade_token = 'y'", true},
    {&comprador, "insert into orbek.clausula_in (chave, numero) values (1, 5)", true},
    // ... but not its rights, the approvers, the company's parameters or the integration settings.
    {&comprador, "update orbek.direito_usuario set no_update = 0, no_insert = 0", false},
    {&comprador, "insert into orbek.direito_usuario (username) values ('CONSULTA2')", false},
    {&comprador, "insert into orbek_pec.permissao_aprovacao (codigo_empresa, usuario) values (1, 'COMPRADOR')", false},
    {&comprador, "delete from orbek.usuario_empresa", false},
    {&comprador, "update orbek_pec.parametros set aprovacao_ordem_compra = 0", false},
    {&comprador, "update orbek_pec.parametro_ordem_compra_gado set validar_cota_oc = 2", false},
    {&comprador, "update orbek.config_orbek set ativa_log_auditoria = 1", false},
    {&comprador, "update orbek_mat.integracao_api set url = 'http://outro', senha = 'x'", false},
    {&comprador, "update orbek_mat.integracao_api set dominio = 'outro'", false},
    {&comprador, "update orbek_mat.integracao_recurso set stored_procedure = 'outro'", false},
    {&comprador, "update orbek_nfe.parametros set edoc_host = 'outro'", false},
    // The point of sale's manager settings and terminals, the sites' links, the insurers' and the
    // trip monitoring's web-service settings are the administrators'; the contingency switch moves
    // the terminals' emission type.
    {&comprador, "update orbek_pdv.parametros set edoc_host = 'outro', edoc_porta = '1'", false},
    {&aprovador, "update orbek_pdv.parametros set edoc_senha = 'x', sat_senha = 'y'", false},
    {&financeiro, "insert into orbek_pdv.parametros (codigo_empresa, edoc_host) values (99001, 'outro')", false},
    {&comprador, "delete from orbek_pdv.parametros", false},
    {&comprador, "update orbek_pdv.pdv set sat_ip = 'outro', sat_porta = '1'", false},
    {&comprador, "insert into orbek_pdv.pdv (sequencial_pdv, codigo_empresa) values (99001, 1)", false},
    {&comprador, "update orbek_pdv.pdv set tipo_emissao = tipo_emissao, contingencia_data = null,"
                 " contingencia_motivo = 'x' where codigo_empresa = 1", true},
    {&comprador, "update orbek.unidade set dblink = 'outro'", false},
    {&comprador, "update orbek_fis.seguradora set usuario_web_service = 'x', senha_web_service = 'y'", false},
    {&comprador, "update orbek_ven.parametros_web_service set web_service_senha = 'x'", false},
    {&comprador, "update orbek_ven.parametros set web_service_url = 'http://outro', url_safe_trace = 'http://outro'", false},
    {&comprador, "update orbek_mat.integracao_api set usuario = 'outro'", false},
    {&administrador, "update orbek_pdv.parametros set edoc_host = edoc_host, edoc_senha = edoc_senha", true},
    {&administrador, "update orbek_pdv.pdv set sat_ip = sat_ip", true},
    {&administrador, "update orbek_fis.seguradora set senha_web_service = senha_web_service", true},
    {&comprador, "update orbek_rh.funcionario set alterar_valor_negociado = 1 where username = 'COMPRADOR'", false},
    {&comprador, "update orbek_rh.funcionario set liberar_acerto = 1 where username = 'COMPRADOR'", false},
    {&comprador, "update orbek_mat.parametro_materiais set gerar_titulo_receber = 1", false},
    {&comprador, "update orbek_fis.empresa set razao_social = razao_social", false},
    {&comprador, "update orbek_fis.empresa set senha_autenticacao = null, gravar_senha_autenticacao = 0", false},
    {&comprador, "insert into orbek_fin.cliente_representante (codigo_cliente, codigo_representante) values (5102, 1)", false},
    {&comprador, "update orbek_fin.carteira set descricao = 'x'", false},
    {&comprador, "insert into pkg_erro.mensagem (trecho, mensagem) values ('x', 'y')", false},
    {&comprador, "select count(*) from orbek.clausula_in_sessao", false},
    {&comprador, "create table public.t_plantada (x int)", false},
    // Approval and the stamps only through the package's moves, for the user who may approve.
    {&comprador, "update orbek_pec.ordem_compra_gado set situacao = 'AP' where id_ordem_compra_gado = 4", false},
    {&comprador, "update orbek_pec.ordem_compra_gado set situacao = 'FE' where id_ordem_compra_gado = 6", false},
    {&comprador, "update orbek_pec.ordem_compra_gado set usuario_aprovacao = 'OUTRO' where id_ordem_compra_gado = 6",
     false},
    {&comprador, "update orbek_pec.ordem_compra_gado set usuario_fechamento = 'OUTRO' where id_ordem_compra_gado = 4",
     false},
    {&comprador,
     "insert into orbek_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, situacao) values (99001, 1, 'AP')",
     false},
    {&comprador, "insert into orbek_pec.modifica_oc (id_modifica_oc, id_ordem_compra_gado) values (99001, 6)", false},
    {&comprador, "delete from orbek_pec.historico_aprovacao_compra", false},
    {&comprador, "call pkg_ordem_compra_gado.aprovar(4)", false},
    {&comprador, "call pkg_ordem_compra_gado.aprovar(4, 'APROVADOR')", false},
    {&comprador, "call pkg_ordem_compra_gado.desfazer_aprovar(6)", false},
    {&financeiro, "update orbek.direito_usuario set no_update = 0", false},
    // Payable titles: the species per login and the accounting parameters are the administrators';
    // the titles' approval history only grows.
    {&comprador, "insert into orbek_fin.especie_titulo_usuario (id_especie_titulo, usuario) values (1, 'COMPRADOR')",
     false},
    {&financeiro, "update orbek_fis.parametro_contabil set valor_n = 99", false},
    {&financeiro, "delete from orbek_fin.titulo_pagar_aprovacao", false},
    {&financeiro, "update orbek_fin.titulo_pagar_aprovacao set tipo = 'A'", false},
    {&financeiro, "update orbek_fin.titulo_pagar set numero_titulo = 'X' where sequencial_titulo_pagar = 101", true},
    // A manual receivable title: sent and taken back by the login, approved only in its own name.
    {&financeiro, "update orbek_fin.titulo_receber set situacao_aprovacao = 'N' where sequencial_titulo_receber = 6004", true},
    {&financeiro, "update orbek_fin.titulo_receber set situacao_aprovacao = 'A' where sequencial_titulo_receber = 6004", false},
    {&financeiro, "update orbek_fin.titulo_receber set situacao_aprovacao = 'A', usuario_aprovacao = 'OUTRO' "
                  "where sequencial_titulo_receber = 6005", false},
    {&financeiro, "update orbek_fin.titulo_receber set situacao_aprovacao = 'A', usuario_aprovacao = upper(session_user) "
                  "where sequencial_titulo_receber = 6005", true},
    {&financeiro, "update orbek_fin.titulo_receber set situacao_aprovacao = 'P' where sequencial_titulo_receber = 6006", true},
    {&financeiro, "insert into orbek_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, origem, manual, "
                  "situacao_aprovacao) values (9901, 1, 'D', 1, 'A')", false},
    {&administrador, "update orbek_fis.parametro_contabil set valor_n = 5", true},
    {&financeiro, "call pkg_ordem_compra_gado.aprovar(4)", false},
    {&aprovador, "call pkg_ordem_compra_gado.aprovar(4)", true},
    {&aprovador, "call pkg_ordem_compra_gado.aprovar(4, 'APROVADOR')", true},
    {&aprovador, "call pkg_ordem_compra_gado.aprovar(4, 'COMPRADOR')", false},
    {&aprovador, "call pkg_ordem_compra_gado.desfazer_aprovar(6)", true},
    {&aprovador, "update orbek_pec.ordem_compra_gado set situacao = 'AP' where id_ordem_compra_gado = 4", false},
    // The administrator keeps the rights and settings, and stamps nothing by hand either.
    {&administrador, "insert into orbek.direito_usuario (username, no_update) values ('NOVO', 1)", true},
    {&administrador, "insert into orbek_pec.permissao_aprovacao (codigo_empresa, usuario) values (1, 'COMPRADOR')", true},
    {&administrador, "update orbek_mat.integracao_api set url = 'https://outro'", true},
    {&administrador, "update orbek_pec.parametros set aprovacao_ordem_compra = 1", true},
    {&administrador, "update orbek_mat.parametro_materiais set gerar_titulo_receber = 1", true},
    {&administrador, "update orbek_fis.empresa set razao_social = razao_social", true},
    {&administrador, "update orbek_pec.ordem_compra_gado set usuario_aprovacao = 'X' where id_ordem_compra_gado = 6",
     false},
    // Stand-alone note items: the ICMS groups, their benefits, the company's exemption benefits and
    // the PIS/COFINS parameters are the administrators'; the discount spread is the screens' own.
    {&comprador, "insert into orbek_ven.grupo_icms (sequencial_grupo_icms, codigo_grupo_icms) values (99001, 'X')", false},
    {&comprador, "update orbek_ven.grupo_icms_beneficio_fiscal set possui_resolucao_sefaz_33 = 1", false},
    {&comprador, "insert into orbek_fis.empresa_beneficio_icms (codigo_empresa, codigo_situacao_tributaria) values (1, '040')",
     false},
    {&comprador, "delete from orbek_fis.classificacao_fiscal_cliente", false},
    {&comprador, "update orbek_ven.aliquota_fundo_pobreza set percentual_fundo_pobreza = 0", false},
    {&comprador, "select pkg_item_nota_servico.rateio_valor_desconto(12001)", true},
    {&comprador, "insert into orbek_mat.nota_saida_desconto (id_nota_saida_desconto, sequencial_nota_saida, valor)"
                 " values (99001, 12001, 1)", true},
    // Stand-alone note tax lines and closing: the generation, the checks (with the electronic note
    // they create), the freight spread and a typed line are the screens' own; the tax types are the
    // administrators'.
    {&comprador, "select pkg_tributacao_saida.gera_tributacao_nota_avulsa(12001)", true},
    {&comprador, "select pkg_nota_saida.validar_nota_avulsa(12001)", true},
    {&comprador, "select pkg_item_nota_servico.rateio_valor_frete(12001)", true},
    {&comprador, "insert into orbek_fis.tributacao_saida (sequencial_tributacao_saida, sequencial_nota_saida,"
                 " codigo_tipo_imposto) values (99001, 12001, 5)", true},
    {&comprador, "update orbek_fis.tipo_imposto set saida = 1", false},
    // Cancelling a stand-alone note's electronic note: the package acts in the login's own name
    // only. The retained-ST formats of the item's ST page are the administrators'.
    {&comprador, "call pkg_orbek.set_usuario(session_user::varchar)", true},
    {&comprador, "call pkg_orbek.set_usuario('FINANCEIRO')", false},
    {&comprador, "insert into orbek_fis.formato_icms_st_retido (codigo, descricao) values ('X', 'x')", false},
    {&administrador, "insert into orbek_fis.formato_icms_st_retido (codigo, descricao) values ('X', 'x')", true},
    {&administrador, "update orbek_fis.tipo_imposto set saida = saida", true},
    {&administrador, "insert into orbek_ven.grupo_icms (sequencial_grupo_icms, codigo_grupo_icms) values (99001, 'X')", true},
    {&administrador, "insert into orbek_fis.empresa_beneficio_icms (codigo_empresa, codigo_situacao_tributaria)"
                     " values (1, '040')", true},
};

// Some answers depend on the values and not only on the table. The finance login may approve
// receivable title 6005 when it writes its own name in usuario_aprovacao, is refused with another
// name there, and cannot insert a title already approved. PostgreSQL refuses a missing table or
// column right even when no row matches, but a refusal that depends on a row's state needs that
// row, so such cases name demo records like orders 4 and 6.
TEST(DireitosBanco, EachDemoLoginWritesOnlyWhatItsScreensWrite) {
    for (const Caso& c : casos) {
        // A new connection for each case, so that nothing kept in a session, such as the user
        // given to pkg_orbek.set_usuario, reaches the next one.
        Conn conn = entra(*c.login);
        // The result is the error text, empty when the statement succeeded. An allowed case
        // therefore compares with the empty string, which prints the server's reason on failure. A
        // refused case accepts whatever text comes; the wording is compared only in the test that
        // follows. A rollback does not take back nextval, so the sequence case leaves the sequence
        // one step further on.
        const std::string erro = tenta(conn.get(), {c.sql});
        if (c.permitido)
            EXPECT_EQ(erro, "") << c.login->user << ": " << c.sql;
        else
            EXPECT_NE(erro, "") << c.login->user << " could: " << c.sql;
    }
}

// Messages are compared whole, so a change of wording in the database has to be made here too.
// They are what the user gets to read, which is why they carry the login and the order or company
// concerned.
TEST(DireitosBanco, RefusalsComeInPortugueseWithThePermissionState) {
    Conn conn = entra(comprador);
    // The buyer has no right to approve at all, yet this message is about the name. It shows the
    // order of the checks: approving on behalf of another user is refused before the permission is
    // looked up.
    EXPECT_EQ(tenta(conn.get(), {"call pkg_ordem_compra_gado.aprovar(4, 'APROVADOR')"}),
              "A aprovação é registrada em nome do usuário conectado (" + comprador.user + "), não de APROVADOR.");
    // Without a name the call stands for the connected user, so the first check passes and the
    // missing permission decides. The company in the message is that of order 4, which the call
    // does not mention.
    EXPECT_EQ(tenta(conn.get(), {"call pkg_ordem_compra_gado.aprovar(4)"}),
              "Usuário " + comprador.user + " sem permissão para aprovar Ordens de Compra da empresa 1!");
    // The same approval written straight into the table. This refusal does not come from the
    // procedure but from the update itself, and it names the order, so it is decided for the row
    // being changed.
    EXPECT_EQ(tenta(conn.get(), {"update orbek_pec.ordem_compra_gado set situacao = 'AP' where id_ordem_compra_gado = 4"}),
              "Usuário " + comprador.user +
                  " sem permissão para gravar diretamente a aprovação ou o fechamento da Ordem de Compra 4.");
}

// Each read-back query runs after the statements and inside their transaction, since it sees
// changes that are later rolled back. The text it finds goes to lido, which every call overwrites,
// so each value has to be checked before the next attempt.
TEST(DireitosBanco, MovesStampTheSessionsOwnLogin) {
    std::string lido;
    Conn a = entra(aprovador);
    // The name is passed in lower case with blanks around it and is still taken as the connected
    // login. The stamp read back is the login itself, not the text that was passed.
    EXPECT_EQ(tenta(a.get(), {"call pkg_ordem_compra_gado.aprovar(4, ' aprovador ')"},
                    "select situacao || ' ' || usuario_aprovacao from orbek_pec.ordem_compra_gado"
                    " where id_ordem_compra_gado = 4",
                    &lido),
              "");
    EXPECT_EQ(lido, "AP " + aprovador.user);
    // Undoing an approval takes order 6 back to closed: the login that undoes it becomes the one
    // that closed it, and the approver is cleared. The coalesce is needed because joining a null
    // would make the whole text null; with it, an empty approver reads as "-".
    EXPECT_EQ(tenta(a.get(), {"call pkg_ordem_compra_gado.desfazer_aprovar(6)"},
                    "select situacao || ' ' || usuario_fechamento || ' ' || coalesce(usuario_aprovacao, '-')"
                    " from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = 6",
                    &lido),
              "");
    EXPECT_EQ(lido, "FE " + aprovador.user + " -");

    // A history row names the login that wrote it, whatever the row says.
    Conn c = entra(comprador);
    // The row claims another user and a date in 2001. The buyer may insert it, but what is stored
    // is the buyer's own login and a later date. The comparison with the date sent gives "true"
    // only if that date was replaced.
    EXPECT_EQ(tenta(c.get(),
                    {"insert into orbek_pec.historico_aprovacao_compra (id_historico_aprovacao_compra,"
                     " id_ordem_compra_gado, tipo, usuario, data) values (99001, 6, 'AP', 'APROVADOR',"
                     " timestamp '2001-01-01')"},
                    "select usuario || ' ' || (data > timestamp '2001-01-01') from orbek_pec.historico_aprovacao_compra"
                    " where id_historico_aprovacao_compra = 99001",
                    &lido),
              "");
    EXPECT_EQ(lido, comprador.user + " true");
    // The same rule for the approval history of payable titles, tried on title 101. The finance
    // login's attempts to delete or update this history are among the refused cases above, so a
    // row is fixed once it is written.
    EXPECT_EQ(tenta(c.get(),
                    {"insert into orbek_fin.titulo_pagar_aprovacao (sequencial_titulo_pagar, tipo, usuario, data)"
                     " values (101, 'A', 'APROVADOR', timestamp '2001-01-01')"},
                    "select usuario || ' ' || (data > timestamp '2001-01-01') from orbek_fin.titulo_pagar_aprovacao"
                    " where sequencial_titulo_pagar = 101",
                    &lido),
              "");
    EXPECT_EQ(lido, comprador.user + " true");

    // A plant login without the update right cannot move an order either.
    Conn adm = entra(administrador);
    // Sent directly and not through tenta, because outside a transaction block the insert is
    // committed at once. It has to be: the buyer works in another session and would not see an
    // uncommitted row. The price is that the row must be taken out by hand further down.
    Res(PQexec(adm.get(), ("insert into orbek.direito_usuario (username, no_update) values ('" + comprador.user +
                           "', 1)")
                              .c_str()),
        &PQclear);
    // An expectation and not an assertion, so that a failure here does not skip the delete that
    // follows.
    EXPECT_EQ(tenta(c.get(), {"call pkg_ordem_compra_gado.desfazer_fechar(4)"}),
              "Usuário " + comprador.user + " sem permissão para alterar Ordens de Compra!");
    // Removes the committed row, so that later tests find the buyer's rights as before. It deletes
    // by user name and so takes every row of that login, not just the one inserted here.
    Res(PQexec(adm.get(), ("delete from orbek.direito_usuario where username = '" + comprador.user + "'").c_str()),
        &PQclear);
    // The same call on the same connection now succeeds. That shows the row alone caused the
    // refusal, and that the right is read at each call and not once at login.
    EXPECT_EQ(tenta(c.get(), {"call pkg_ordem_compra_gado.desfazer_fechar(4)"}), "");
}

// A procedure that runs with its owner's rights must not look names up through the caller's search
// path, or the caller could decide which table or function it meets. A fixed path prevents that,
// and pg_temp is listed last because PostgreSQL otherwise searches temporary objects first.
TEST(DireitosBanco, TheMovesRunAsTheirOwnerWithAFixedSearchPath) {
    Conn c = entra(administrador);
    std::string lido;
    // Nothing is executed first; the empty list leaves only the catalogue query. It builds one
    // entry per procedure from name, owner, the run-as-owner flag and settings, for example
    // "fechar:orbek_pacote:true:search_path=pg_catalog, pg_temp". A procedure that runs as its
    // caller is filtered out, so its entry is missing and the search fails. The coalesce keeps a
    // procedure without settings in the list, where a null would drop it silently.
    EXPECT_EQ(tenta(c.get(), {},
                    "select string_agg(p.proname || ':' || r.rolname || ':' || p.prosecdef || ':' ||"
                    " coalesce(array_to_string(p.proconfig, ','), '-'), ' ' order by p.proname)"
                    "  from pg_proc p join pg_namespace n on n.oid = p.pronamespace"
                    "  join pg_roles r on r.oid = p.proowner"
                    " where n.nspname = 'pkg_ordem_compra_gado' and p.prokind = 'p' and p.prosecdef",
                    &lido),
              "");
    // The list names the moves that must be set up this way. Others in the package may appear in
    // the text without being checked, so a new move has to be added here.
    for (const char* movimento : {"aprovar:", "desfazer_aprovar:", "fechar:", "cancelar:", "calcular:",
                                  "gera_log_modificao_oc:", "aprovar_dentro_tolerancia:"})
        EXPECT_NE(lido.find(std::string(movimento) + "orbek_pacote:true:search_path=pg_catalog, pg_temp"),
                  std::string::npos)
            << movimento << " in " << lido;
}

// The receivable list shows a login's open titles, and every user's only to a login whose employee
// row says so (visualizar_titulo_receber 1); the rest see the titles they created. The demo's
// working logins see the company's open titles; the query login sees only its own.
TEST(DireitosBanco, DemoLoginsSeeTheOpenReceivablesOnTheirList) {
    // Counts the open titles by the same rule for every login: unpaid, in a company the login may
    // see, and either visible through the employee flag or created by the login. A login without
    // an employee row, or with a null flag, counts as 0 and is left with its own titles.
    const std::string lista =
        "select count(*) from orbek_fin.titulo_receber t"
        " where t.data_baixa is null and t.codigo_empresa in (select ep.codigo_empresa from orbek.empresas_permitidas ep)"
        "   and (coalesce((select f.visualizar_titulo_receber from orbek_rh.funcionario f"
        "                   where f.username = trim(session_user) limit 1), 0) = 1"
        "        or t.usuario_criacao = trim(session_user))";
    // Checks only that there is something to see, not how many, so the demo data can grow without
    // changing this test. The "select 1" is a harmless statement to go before the query. A count
    // returns a row even when nothing matches, so the text converts to a number.
    for (const Login* l : {&comprador, &aprovador, &financeiro}) {
        Conn c = entra(*l);
        std::string lido;
        EXPECT_EQ(tenta(c.get(), {"select 1"}, lista, &lido), "") << l->user;
        EXPECT_GT(std::stoi(lido), 0) << l->user << " sees no open title on its receivable list";
    }
    // For the query login the flag itself is read instead of the list. max() over no rows is null,
    // so a missing employee row, a null and a 0 all give "0", and each of them limits the login to
    // its own titles.
    Conn c = entra(consulta);
    std::string lido;
    EXPECT_EQ(tenta(c.get(), {"select 1"},
                    "select coalesce(max(visualizar_titulo_receber), 0) from orbek_rh.funcionario where username = trim(session_user)",
                    &lido),
              "");
    EXPECT_EQ(lido, "0");
}

} // namespace
