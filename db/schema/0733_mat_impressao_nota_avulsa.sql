-- The stand-alone note's print data and item tax pages: the district of a rural property (printed
-- as the recipient's address when the note names the property) and the formats of a retained ICMS
-- ST that the item's ST page offers.
alter table orbek_pec.propriedade_rural add column if not exists bairro varchar(60);

-- STAND-IN: the formats of a retained ICMS ST (code and description); the administrators keep them.
create table if not exists orbek_fis.formato_icms_st_retido (
  codigo    varchar(5) primary key,
  descricao varchar(100) not null
);
create or replace view orbek_fis.vw_formato_icms_st_retido as
  select codigo, descricao from orbek_fis.formato_icms_st_retido;
