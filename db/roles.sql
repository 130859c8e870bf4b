-- Cluster-wide roles of the installation. Idempotent: applied on every set-up run.
-- The layout (docs/rights.md):
--   orbek_leitura  reads every table, writes only its own session's work rows (consultation logins);
--   orbek_user     orbek_leitura + writes the business tables the screens write (plant logins);
--   orbek_admin    orbek_user + writes the rights, approval-permission, company-parameter and
--                  integration-setting tables (administrators);
--   orbek_pacote   owner of the package procedures that run as their owner (SECURITY DEFINER):
--                  no login, nobody is a member of it;
--   orbek_sessoes  owner of the one function that names the screen's session to an authorising
--                  connection (orbek.login_sessao_tela): reads the server's list of sessions
--                  whole (client addresses of other logins' sessions); no login, no member.
select format('create role %I nologin', r)
  from (values ('orbek_leitura'), ('orbek_user'), ('orbek_admin'), ('orbek_pacote'), ('orbek_sessoes')) v(r)
 where not exists (select 1 from pg_roles where rolname = r) \gexec

grant orbek_leitura to orbek_user;
grant orbek_user to orbek_admin;
grant orbek_leitura to orbek_pacote;
grant pg_read_all_stats to orbek_sessoes;

-- Demo logins (user names in capitals, as the database reports them) and the role each one fits:
-- the buyer, the approver and the finance clerk are plant logins, the consultation login only
-- reads, the administrator keeps the rights and settings.
select format('create role %I login', u)
  from (values (:'buyer_user'), (:'approver_user'), (:'readonly_user'), (:'finance_user'), (:'admin_user')) v(u)
 where not exists (select 1 from pg_roles where rolname = u) \gexec

select format('alter role %I password %L', u, p)
  from (values (:'buyer_user', :'buyer_password'), (:'approver_user', :'approver_password'),
               (:'readonly_user', :'readonly_password'), (:'finance_user', :'finance_password'),
               (:'admin_user', :'admin_password')) v(u, p) \gexec

-- Each demo login holds exactly its group: memberships of a former layout are dropped.
select format('revoke %I from %I', g.rolname, u.rolname)
  from pg_auth_members m
  join pg_roles g on g.oid = m.roleid
  join pg_roles u on u.oid = m.member
  join (values (:'buyer_user', 'orbek_user'), (:'approver_user', 'orbek_user'),
               (:'readonly_user', 'orbek_leitura'), (:'finance_user', 'orbek_user'),
               (:'admin_user', 'orbek_admin')) v(login, grupo) on v.login = u.rolname
 where g.rolname in ('orbek_leitura', 'orbek_user', 'orbek_admin', 'orbek_pacote')
   and g.rolname <> v.grupo \gexec

select format('grant %I to %I', grupo, login)
  from (values (:'buyer_user', 'orbek_user'), (:'approver_user', 'orbek_user'),
               (:'readonly_user', 'orbek_leitura'), (:'finance_user', 'orbek_user'),
               (:'admin_user', 'orbek_admin')) v(login, grupo) \gexec
