-- Other settlements (situation "R"): the title species their generated payment lines take, per
-- company.
alter table orbek_pec.parametros add column if not exists especie_nao_contabilizar double precision;
