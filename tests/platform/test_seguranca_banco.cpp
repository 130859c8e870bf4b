// Around the per-table grants: the Oracle layer's packages, the databases a login reaches, the
// session hand-shake rows, the audit trail, the views, the secrets and the company scope, tried
// as each demo login through libpq (as psql would).
#include "tests/platform/logins_demo.h"

#include <string>
#include <vector>

namespace seguranca_banco {

using namespace orbek::test;
using namespace orbek::test::logins;

const std::vector<const Login*> todos = {&consulta, &comprador, &aprovador, &financeiro, &administrador};

std::string valor(PGconn* c, const std::string& sql) {
    Res r(PQexec(c, sql.c_str()), &PQclear);
    EXPECT_EQ(PQresultStatus(r.get()), PGRES_TUPLES_OK) << sql << ": " << PQresultErrorMessage(r.get());
    return PQntuples(r.get()) ? PQgetvalue(r.get(), 0, 0) : "<nada>";
}

void executa(PGconn* c, const std::string& sql) {
    Res r(PQexec(c, sql.c_str()), &PQclear);
    EXPECT_EQ(PQresultStatus(r.get()), PGRES_COMMAND_OK) << sql << ": " << PQresultErrorMessage(r.get());
}

// What no login may do, whatever its group: each statement is refused to each of them for want of
// the right (SQLSTATE 42501), not for some other fault of the statement.
const std::vector<std::string> recusadosATodos = {
    // The Oracle layer's alert, pipe, output and file packages: the alert's signal runs as the
    // cluster's superuser, the pipes are a channel between sessions.
    "select dbms_alert.signal('orbek', 'x')",
    "select dbms_alert.register('orbek')",
    "select dbms_pipe.pack_message('x')",
    "select dbms_pipe.send_message('orbek')",
    "select dbms_pipe.receive_message('orbek', 0)",
    "call dbms_output.put_line('x')",
    "select plvstr.rvrs('x')",
    "select utl_file.is_open(null::utl_file.file_type)",
    // No temporary objects (a caller's table named as a definer function's would take its place).
    "create temp table ora_alerts (event text, message text)",
    // Hand-shake rows: never into another session's key, never changed in place.
    "insert into orbek.orbek_session (name, c_value, n_value, sessao) values ('*BDE*SERVER NAME', 'host=x', 0, 'outra')",
    "update orbek.orbek_session set c_value = 'host=x'",
    // The audit trail, the integration log and the remittances' validation log only grow.
    "update orbek.log_orbek set observacao = 'x'",
    "delete from orbek.log_orbek",
    "truncate orbek.log_orbek",
    "update orbek_mat.integracao_log set json_envio = 'x'",
    "delete from orbek_mat.integracao_log",
    "update orbek_fin.log_remessa_pagfor set observacao = 'x'",
    "delete from orbek_fin.log_remessa_pagfor",
    // Views write nothing through to the registers under them.
    "update orbek.empresas_permitidas set codigo_empresa = codigo_empresa",
    "update orbek_fin.v_descricao_modalidade_pagto set descricao_modalidade = 'x'",
    "delete from orbek_fin.v_finalidade_ted_pagto",
    "update orbek_fin.v_finalidade_doc_pagto set descricao_finalidade_doc = 'x'",
    "insert into orbek_fin.v_comp_tipo_servico_pagto (comp_tipo_servico, descricao_comp_tipo_servico, codigo_banco) "
    "values ('99', 'x', 1)",
};

// The SQLSTATE the statement ends with as the login ("" when it passes), in a transaction that is
// rolled back.
std::string estadoDe(const Login& l, const std::string& sql) {
    Conn c = entra(l);
    std::string estado;
    tenta(c.get(), {sql}, {}, nullptr, &estado);
    return estado;
}

TEST(SegurancaBanco, WhatNoLoginMayDoIsRefusedToEachOfThem) {
    for (const Login* l : todos)
        for (const std::string& sql : recusadosATodos) EXPECT_EQ(estadoDe(*l, sql), "42501") << l->user << ": " << sql;
}

struct CasoSeguranca {
    const Login* login;
    std::string sql;
    const char* estado;  // "" passes, "42501" refused for want of the right
};
constexpr const char* passa = "";
constexpr const char* recusa = "42501";

// Secrets, the mail password and the company scope (FINANCEIRO limited to company 1 while these run).
const std::vector<CasoSeguranca> casosSegredos = {
    // The e-document and integration passwords: no login reads the columns; plant logins read
    // them through the functions the sending code calls, the reading login not at all.
    {&consulta, "select edoc_senha from orbek_nfe.parametros", recusa},
    {&consulta, "select * from orbek_nfe.parametros", recusa},
    {&consulta, "select senha from orbek_mat.integracao_api", recusa},
    {&consulta, "select orbek_nfe.senha_edoc(1)", recusa},
    {&consulta, "select orbek_mat.senha_integracao_api(9107)", recusa},
    {&consulta, "select edoc_host, edoc_usuario from orbek_nfe.parametros", passa},
    {&consulta, "select url, usuario from orbek_mat.integracao_api", passa},
    {&comprador, "select edoc_senha from orbek_nfe.parametros", recusa},
    {&comprador, "select senha from orbek_mat.integracao_api", recusa},
    {&comprador, "select orbek_nfe.senha_edoc(1)", passa},
    {&comprador, "select orbek_nfe.senha_edoc(2)", recusa},  // not the session's company
    {&comprador, "select orbek_mat.senha_integracao_api(9107)", passa},
    {&administrador, "select edoc_senha from orbek_nfe.parametros", passa},
    // The point of sale's manager and SAT passwords, the integration's access token, the insurers'
    // web-service password and the company's mail password (encrypted, its key on every plant
    // workstation): no login but the administrator reads the columns; plant logins read them
    // through the definer readers, the reading login not at all.
    {&consulta, "select edoc_senha from orbek_pdv.parametros", recusa},
    {&consulta, "select sat_senha from orbek_pdv.parametros", recusa},
    {&consulta, "select token from orbek_mat.integracao_api", recusa},
    {&consulta, "select senha_web_service from orbek_fis.seguradora", recusa},
    {&consulta, "select senha_autenticacao from orbek_fis.empresa", recusa},
    {&consulta, "select * from orbek_fis.empresa", recusa},
    {&consulta, "select orbek_pdv.senha_edoc_pdv(1)", recusa},
    {&consulta, "select orbek_pdv.senha_sat_pdv(1)", recusa},
    {&consulta, "select orbek_mat.token_integracao_api(9107)", recusa},
    {&consulta, "select orbek_fis.senha_seguradora(9107)", recusa},
    {&consulta, "select orbek_fis.senha_email_empresa(1)", recusa},
    {&consulta, "select edoc_host, edoc_porta, edoc_usuario, sat_usuario from orbek_pdv.parametros", passa},
    {&consulta, "select validade_token from orbek_mat.integracao_api", passa},
    {&consulta, "select nome, usuario_web_service, codigo_atm from orbek_fis.seguradora", passa},
    {&consulta, "select razao_social, smtp, porta, gravar_senha_autenticacao from orbek_fis.empresa", passa},
    {&comprador, "select edoc_senha from orbek_pdv.parametros", recusa},
    {&comprador, "select token from orbek_mat.integracao_api", recusa},
    {&financeiro, "select senha_web_service from orbek_fis.seguradora", recusa},
    {&aprovador, "select senha_autenticacao from orbek_fis.empresa", recusa},
    {&comprador, "select orbek_pdv.senha_edoc_pdv(1)", passa},
    {&comprador, "select orbek_mat.token_integracao_api(9107)", passa},
    {&financeiro, "select orbek_fis.senha_seguradora(9107)", passa},
    {&aprovador, "select orbek_fis.senha_email_empresa(1)", passa},
    {&financeiro, "select orbek_fis.senha_email_empresa(2)", recusa},  // limited to company 1
    {&financeiro, "select orbek_pdv.senha_edoc_pdv(2)", recusa},
    {&administrador, "select token from orbek_mat.integracao_api", passa},
    {&administrador, "select senha_web_service from orbek_fis.seguradora", passa},
    {&administrador, "select senha_autenticacao from orbek_fis.empresa", passa},
    // The manager client's reading of every other setting, its batch numbers and the note's TX2.
    {&consulta, "select edoc_delimitador, edoc_serie_scan, edoc_motivos_contingencia, impressoras_edoc, versao_cte_modal,"
                " qtd_dias_notificacao, identificacao_ambiente_nfe, id_csrt_resp_tecnico, envia_hash_resp_tecnico,"
                " ativa_controle_epec, controle_epec_intervalo from orbek_nfe.parametros", passa},
    {&comprador, "select nextval('orbek_nfe.sq_numero_lote')", passa},
    {&comprador, "update orbek_nfe.nota_fiscal set arquivo_tx2 = 'INCLUIR' where id_nota_fiscal = -1", passa},
    {&consulta, "select nextval('orbek_nfe.sq_numero_lote')", recusa},
    {&consulta, "update orbek_nfe.nota_fiscal set arquivo_tx2 = 'INCLUIR' where id_nota_fiscal = -1", recusa},
    // The company's mail password is the administrators' to write.
    {&comprador, "update orbek_fis.empresa set senha_autenticacao = 'x' where codigo_empresa = 1", recusa},
    {&financeiro, "update orbek_fis.empresa set gravar_senha_autenticacao = 1 where codigo_empresa = 1", recusa},
    {&administrador, "update orbek_fis.empresa set senha_autenticacao = 'x' where codigo_empresa = 1", passa},
    // A login limited to company 1 neither works in company 2 nor draws its note numbers.
    {&financeiro, "call pkg_orbek.set_empresa(2)", recusa},
    {&financeiro, "select orbek_mat.gerar_numero_nfe(2, 'NE')", recusa},
    {&financeiro, "select orbek_mat.gerar_numero_nfe(2, 'DEM')", recusa},
    {&financeiro, "call pkg_orbek.set_empresa(1)", passa},
    {&financeiro, "select orbek_mat.gerar_numero_nfe(1, 'NE')", passa},
    {&comprador, "call pkg_orbek.set_empresa(2)", passa},  // no company rows: every company
    {&comprador, "select orbek_mat.gerar_numero_nfe(2, 'NE')", passa},
    {&consulta, "select orbek_mat.gerar_numero_nfe(1, 'NE')", recusa},
};

TEST(SegurancaBanco, SecretsMailPasswordAndCompanyScopeByLogin) {
    Conn adm = entra(administrador);
    executa(adm.get(), "insert into orbek_mat.integracao_api (id_integracao_api, nome, url, usuario, senha) "
                       "values (9107, 'API_9107', 'https://api.exemplo', 'usuario', 'segredo')");
    executa(adm.get(), "insert into orbek.usuario_empresa (username, codigo_empresa) values ('" + financeiro.user +
                           "', 1)");
    executa(adm.get(), "update orbek_mat.integracao_api set token = 'tok-9107' where id_integracao_api = 9107");
    executa(adm.get(), "insert into orbek_fis.seguradora (id_seguradora, nome, usuario_web_service, senha_web_service)"
                       " values (9107, 'SEGURADORA 9107', 'usuario', 'segredo-seguro')");
    for (const CasoSeguranca& c : casosSegredos)
        EXPECT_EQ(estadoDe(*c.login, c.sql), c.estado) << c.login->user << ": " << c.sql;
    std::string lido;
    Conn f = entra(financeiro);
    EXPECT_EQ(tenta(f.get(), {"call pkg_orbek.set_empresa(2)"}),
              "Usuário " + financeiro.user + " sem permissão para a empresa 2!");
    Conn c = entra(comprador);
    EXPECT_EQ(tenta(c.get(), {}, "select orbek_mat.senha_integracao_api(9107)", &lido), "");
    EXPECT_EQ(lido, "segredo");
    EXPECT_EQ(tenta(c.get(), {}, "select orbek_mat.token_integracao_api(9107) || orbek_fis.senha_seguradora(9107)", &lido),
              "");
    EXPECT_EQ(lido, "tok-9107segredo-seguro");
    executa(adm.get(), "delete from orbek_fis.seguradora where id_seguradora = 9107");
    executa(adm.get(), "delete from orbek.usuario_empresa where username = '" + financeiro.user + "'");
    executa(adm.get(), "delete from orbek_mat.integracao_api where id_integracao_api = 9107");
}

// A function that runs as its owner is owned by the package owner (or, for the one that reads
// another session's client address, by its own role), never by the cluster's superuser, so what it
// may touch is what the package owner was granted.
TEST(SegurancaBanco, EveryDefinerFunctionRunsAsThePackageOwner) {
    Conn c = entra(administrador);
    EXPECT_EQ(valor(c.get(), "select coalesce(string_agg(n.nspname || '.' || p.proname || ' (' || r.rolname || ')', ', '"
                             "                           order by 1), '')"
                             "  from pg_proc p join pg_namespace n on n.oid = p.pronamespace"
                             "  join pg_roles r on r.oid = p.proowner"
                             " where p.prosecdef and r.rolname not in ('orbek_pacote', 'orbek_sessoes')"
                             "   and not exists (select 1 from pg_depend d where d.objid = p.oid and d.deptype = 'e')"),
              "");
}

TEST(SegurancaBanco, AuditRowsNameTheSessionsLoginWhateverTheySend) {
    for (const Login* l : {&consulta, &financeiro}) {
        Conn c = entra(*l);
        std::string lido;
        EXPECT_EQ(tenta(c.get(),
                        {"insert into orbek.log_orbek (usuario, data, form, action) values ('APROVADOR',"
                         " timestamp '2001-01-01', 'F_Forjado', 'X')"},
                        "select usuario || ' ' || (data > timestamp '2001-01-01') from orbek.log_orbek"
                        " where form = 'F_Forjado'",
                        &lido),
                  "")
            << l->user;
        EXPECT_EQ(lido, l->user + " true");
    }
    Conn c = entra(comprador);
    std::string lido;
    EXPECT_EQ(tenta(c.get(),
                    {"insert into orbek_fin.log_remessa_pagfor (observacao, sessao, execucao, linha)"
                     " values ('forjada', 'outra', 9107, 1)"},
                    "select usuario || ' ' || (sessao = orbek.id_sessao()) from orbek_fin.log_remessa_pagfor"
                    " where execucao = 9107",
                    &lido),
              "");
    EXPECT_EQ(lido, comprador.user + " true");
    // The integration log takes only the marking of a pending exchange as resolved by a later one.
    Conn adm = entra(administrador);
    executa(adm.get(), "insert into orbek_mat.integracao_api (id_integracao_api, nome) values (9108, 'API_9108')");
    executa(adm.get(), "insert into orbek_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, "
                       "nome_recurso) values (9108, 9108, 'R')");
    const std::string pendente = "insert into orbek_mat.integracao_log (id_integracao_log, id_integracao_recurso,"
                                 " resolve_integracao, usuario) values (910801, 9108, 1, 'OUTRO')";
    EXPECT_EQ(tenta(c.get(), {pendente}, "select usuario from orbek_mat.integracao_log where id_integracao_log = 910801",
                    &lido),
              "");
    EXPECT_EQ(lido, comprador.user);
    EXPECT_EQ(tenta(c.get(), {pendente, "update orbek_mat.integracao_log set id_resolve_integracao = 910802,"
                                        " resolve_integracao = 0 where id_integracao_log = 910801"}),
              "");
    EXPECT_NE(tenta(c.get(), {pendente, "update orbek_mat.integracao_log set id_resolve_integracao = 910800,"
                                        " resolve_integracao = 0 where id_integracao_log = 910801"}),
              "");
    executa(adm.get(), "delete from orbek_mat.integracao_recurso where id_integracao_recurso = 9108");
    executa(adm.get(), "delete from orbek_mat.integracao_api where id_integracao_api = 9108");
}

TEST(SegurancaBanco, ARowPlantedByAnotherLoginIsNeverTheSessionsParameter) {
    Conn planta = entra(consulta);
    executa(planta.get(), "insert into orbek.orbek_session (name, c_value, n_value) values"
                          " ('*BDE*SERVER NAME', 'host=127.0.0.1 port=1', 0)");
    Conn vitima = entra(comprador);
    EXPECT_EQ(valor(vitima.get(), "select count(*) from orbek.orbek_session"), "0");
    EXPECT_EQ(valor(vitima.get(), "with d as (delete from orbek.orbek_session returning 1) select count(*) from d"),
              "0");
    // The planting session keeps its own row until it deletes it.
    EXPECT_EQ(valor(planta.get(), "select count(*) from orbek.orbek_session"), "1");
    executa(planta.get(), "delete from orbek.orbek_session");
}

TEST(SegurancaBanco, LoginsReachOnlyTheInstallationsDatabase) {
    const auto& s = dbSettings();
    for (const Login* l : todos) {
        for (const std::string& banco : {std::string("postgres"), std::string("template1"), s.templateDb}) {
            Conn c(PQconnectdb(("host=" + s.host + " port=" + s.port + " dbname=" + banco + " user=" + l->user +
                                " password=" + l->password + " connect_timeout=10")
                                   .c_str()),
                   &PQfinish);
            EXPECT_NE(PQstatus(c.get()), CONNECTION_OK) << l->user << " connects to " << banco;
        }
        Conn proprio = entra(*l);
        EXPECT_EQ(PQstatus(proprio.get()), CONNECTION_OK) << l->user;
    }
}

// Every function that runs as its owner and that some login may call has a fixed search_path, and
// no view but the session work views takes a plain login's writes.
TEST(SegurancaBanco, DefinerFunctionsPinTheirPathAndViewsOnlyRead) {
    Conn adm = entra(administrador);
    EXPECT_EQ(valor(adm.get(),
                    "select coalesce(string_agg(p.oid::regprocedure::text, ', '), '-')"
                    "  from pg_proc p"
                    " where p.prosecdef"
                    "   and not exists (select 1 from unnest(coalesce(p.proconfig, '{}')) c where c like 'search_path=%')"
                    "   and (has_function_privilege('orbek_leitura', p.oid, 'EXECUTE')"
                    "        or has_function_privilege('orbek_user', p.oid, 'EXECUTE'))"
                    "   and has_schema_privilege('orbek_user', p.pronamespace, 'USAGE')"),
              "-");
    EXPECT_EQ(valor(adm.get(),
                    "select coalesce(string_agg(c.oid::regclass::text, ', ' order by c.oid::regclass::text), '-')"
                    "  from pg_class c join pg_namespace n on n.oid = c.relnamespace"
                    " where c.relkind = 'v' and n.nspname not in ('pg_catalog', 'information_schema')"
                    "   and (has_table_privilege('orbek_user', c.oid, 'INSERT')"
                    "        or has_table_privilege('orbek_user', c.oid, 'UPDATE')"
                    "        or has_table_privilege('orbek_user', c.oid, 'DELETE'))"),
              "orbek.clausula_in, orbek_pec.temp_adiantamento_nota_entrada, work_cheque, work_recebimento");
}

} // namespace seguranca_banco
