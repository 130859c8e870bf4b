-- The number of a title created for an incoming note: the note's number, followed by " a " and the
-- note's complement number when the company numbers its titles with the complement
-- (parametro_materiais.complemento_titulo = 1) and the note has one. An unknown note gives null.
create or replace procedure orbek_fin.complemento_titulo(
  p_sequencial_nota_entrada       in    double precision,
  p_complemento_titulo            in    double precision,
  p_complemento_titulo_numero     inout varchar,
  p_numero_complemento            in    double precision)
language plpgsql as $$
declare
  v_nota double precision;
begin
  select nota_entrada into v_nota from orbek_mat.nota_entrada where sequencial_nota_entrada = p_sequencial_nota_entrada;
  if v_nota is null then
    p_complemento_titulo_numero := null;
    return;
  end if;
  p_complemento_titulo_numero := trim(to_char(v_nota, 'FM999999999999990'));
  if coalesce(p_complemento_titulo, 0) = 1 and p_numero_complemento is not null then
    p_complemento_titulo_numero := p_complemento_titulo_numero || ' a '
                                   || trim(to_char(p_numero_complemento, 'FM999999999999990'));
  end if;
end $$;
