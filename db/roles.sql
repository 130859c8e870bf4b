-- Cluster-wide roles of the installation. Idempotent: applied on every set-up run.
-- ORBEK_USER is the database role whose grants every login of the plant holds.
select 'create role orbek_user nologin'
 where not exists (select 1 from pg_roles where rolname = 'orbek_user') \gexec

select format('create role %I login in role orbek_user', u)
  from (values (:'buyer_user'), (:'approver_user'), (:'readonly_user'), (:'finance_user')) v(u)
 where not exists (select 1 from pg_roles where rolname = u) \gexec

select format('alter role %I password %L', u, p)
  from (values (:'buyer_user', :'buyer_password'), (:'approver_user', :'approver_password'),
               (:'readonly_user', :'readonly_password'), (:'finance_user', :'finance_password')) v(u, p) \gexec
