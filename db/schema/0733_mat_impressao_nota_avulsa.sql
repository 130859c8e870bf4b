-- The stand-alone note's print data: the district of a rural property, printed as the recipient's
-- address when the note names the property.
alter table orbek_pec.propriedade_rural add column if not exists bairro varchar(60);
