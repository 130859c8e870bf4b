-- Stand-ins of the order and note packages that the invoiced-notes screen calls, and the order's
-- cancellation. Each is a move of the package owner (SECURITY DEFINER, fixed search_path, only
-- plant logins call it): it checks the session login's right, locks what it changes and changes
-- a situation only from the one it leaves.

-- Refuses unless the session's login is a plant login (orbek_user) that may use the company.
create or replace function pkg_nota_saida.exige_login_empresa(p_codigo_empresa double precision) returns void
language plpgsql stable set search_path = pg_catalog, pg_temp as $$
begin
  if not pg_has_role(session_user, 'orbek_user', 'member') then
    raise exception 'Usuário % sem permissão para alterar notas de saída!', upper(session_user) using errcode = '42501';
  end if;
  if p_codigo_empresa is not null and orbek.permissao_empresa(p_codigo_empresa) <> 1 then
    raise exception 'Usuário % sem permissão para a empresa %!', upper(session_user), p_codigo_empresa
      using errcode = '42501';
  end if;
end $$;

-- Refuses unless the session login's employee row may cancel orders and invoiced notes
-- (cancelar_pedido 1), the right the screen shows as its "&Cancela" button.
create or replace function pkg_pedido.exige_cancelar_pedido() returns void
language plpgsql stable set search_path = pg_catalog, pg_temp as $$
begin
  if not pg_has_role(session_user, 'orbek_user', 'member')
     or not exists (select 1 from orbek_rh.funcionario f
                     where f.username = upper(session_user) and coalesce(f.cancelar_pedido, 0) = 1) then
    raise exception 'Usuário % sem permissão para cancelar pedidos e notas!', upper(session_user) using errcode = '42501';
  end if;
end $$;

-- Stand-in of the order package's note cancellation: cancels a printed or generated note of the
-- order (stamping the user and the date); refuses a note that is not the order's or is already
-- cancelled or denied. Titles, stock and the re-print note stay with the plant's own package.
create or replace procedure pkg_pedido.cancelar_nota_saida(p_sequencial_pedido double precision,
    p_sequencial_nota_saida double precision, p_reimprimir_nota double precision)
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  v_empresa double precision;
begin
  perform pkg_pedido.exige_cancelar_pedido();
  select codigo_empresa into v_empresa from orbek_mat.nota_saida
   where sequencial_nota_saida = p_sequencial_nota_saida for update;
  perform pkg_nota_saida.exige_login_empresa(v_empresa);
  update orbek_mat.nota_saida
     set situacao = 'C', data_cancelamento = localtimestamp(0), usuario_cancelamento = session_user
   where sequencial_nota_saida = p_sequencial_nota_saida
     and coalesce(sequencial_pedido, 0) = coalesce(p_sequencial_pedido, 0)
     and coalesce(situacao, 'G') in ('G', 'I');
  if not found then
    raise exception 'A nota % não pode ser cancelada.', p_sequencial_nota_saida;
  end if;
end $$;

-- The order's cancellation with its last live note: situation "C" and whether its note is to be
-- printed again, from approved or invoiced (no situation: as invoiced). An order already cancelled
-- ("C" or "R") stays as it is.
create or replace procedure pkg_pedido.cancelar_pedido(p_sequencial_pedido double precision,
    p_reimprimir_nota double precision)
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  v_empresa double precision;
begin
  perform pkg_pedido.exige_cancelar_pedido();
  select codigo_empresa into v_empresa from orbek_ven.pedido where sequencial_pedido = p_sequencial_pedido for update;
  if not found then
    raise exception 'Pedido % não encontrado.', p_sequencial_pedido;
  end if;
  perform pkg_nota_saida.exige_login_empresa(v_empresa);
  update orbek_ven.pedido set situacao = 'C', reimprimir_nota = coalesce(p_reimprimir_nota, 0)
   where sequencial_pedido = p_sequencial_pedido and coalesce(situacao, 'F') in ('A', 'F');
end $$;

-- Stand-in of the note package's undo of an order's invoicing: removes the order's generated notes
-- of the loading list (with their loading-list links) and returns the order to approved ("A").
-- Refused when a note of the order on the list was printed or denied, when one has an authorised
-- electronic invoice, and for a cancelled order ("C" or "R").
create or replace procedure pkg_nota_saida.desfazer_faturamento(p_seq_romaneio double precision,
    p_sequencial_pedido double precision)
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  v_empresa  double precision;
  v_situacao varchar;
  v_nota     double precision;
begin
  select codigo_empresa, situacao into v_empresa, v_situacao from orbek_ven.pedido
   where sequencial_pedido = p_sequencial_pedido for update;
  if not found then
    raise exception 'Pedido % não encontrado.', p_sequencial_pedido;
  end if;
  perform pkg_nota_saida.exige_login_empresa(v_empresa);
  if v_situacao in ('C', 'R') then
    raise exception 'O pedido % está cancelado: o faturamento não pode ser desfeito.', p_sequencial_pedido;
  end if;
  perform 1 from orbek_mat.nota_saida
    where sequencial_romaneio = p_seq_romaneio and sequencial_pedido = p_sequencial_pedido
    order by sequencial_nota_saida for update;
  if exists (select 1 from orbek_mat.nota_saida
              where sequencial_romaneio = p_seq_romaneio and sequencial_pedido = p_sequencial_pedido
                and situacao in ('I', 'R')) then
    raise exception 'O pedido possui nota impressa: o faturamento não pode ser desfeito.';
  end if;
  select n.nota_saida into v_nota from orbek_mat.nota_saida n
    join orbek_nfe.nota_fiscal nf on nf.id_nota_fiscal = n.id_nota_fiscal
   where n.sequencial_romaneio = p_seq_romaneio and n.sequencial_pedido = p_sequencial_pedido and nf.situacao = 'A'
   order by n.nota_saida limit 1;
  if found then
    raise exception 'A nota % do pedido já foi autorizada: o faturamento não pode ser desfeito.', v_nota;
  end if;
  update orbek_ven.item_romaneio set sequencial_nota_saida = null
   where sequencial_romaneio = p_seq_romaneio and sequencial_pedido = p_sequencial_pedido;
  delete from orbek_mat.nota_saida
   where sequencial_romaneio = p_seq_romaneio and sequencial_pedido = p_sequencial_pedido
     and coalesce(situacao, 'G') = 'G';
  update orbek_ven.pedido set situacao = 'A'
   where sequencial_pedido = p_sequencial_pedido and coalesce(situacao, 'F') in ('A', 'F');
end $$;

-- Release of printed notes for a new print, in the order of their keys: a note still printed
-- ("I") takes its number + 1000 and situation "G" under its row lock and the lock of its company's
-- series (the one the note numbering takes); a note in any other situation is left as it is and
-- answered with released false. When a new number is already taken in the company, species and
-- series, nothing is released and the one row answered carries the refusal. Answers every note
-- asked for that exists.
create or replace function pkg_nota_saida.liberar_notas(p_notas double precision[])
returns table (sequencial_nota_saida double precision, nota_saida double precision, situacao varchar,
               liberada boolean, recusa varchar)
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
  n record;
begin
  perform pkg_nota_saida.exige_login_empresa(null);
  for n in select distinct s.codigo_empresa, coalesce(s.serie, '') as serie from orbek_mat.nota_saida s
            where s.sequencial_nota_saida = any(p_notas) order by 1, 2 loop
    perform pkg_nota_saida.exige_login_empresa(n.codigo_empresa);
    perform pg_advisory_xact_lock(hashtext('orbek_mat.numeracao_nota:' || n.codigo_empresa::text || ':' || n.serie));
  end loop;
  perform 1 from orbek_mat.nota_saida s where s.sequencial_nota_saida = any(p_notas)
    order by s.sequencial_nota_saida for update;
  select s.sequencial_nota_saida, s.nota_saida, s.situacao into n
    from orbek_mat.nota_saida s
   where s.sequencial_nota_saida = any(p_notas) and s.situacao = 'I'
     and exists (select 1 from orbek_mat.nota_saida o
                  where o.codigo_empresa = s.codigo_empresa and o.serie is not distinct from s.serie
                    and o.especie is not distinct from s.especie and o.nota_saida = s.nota_saida + 1000)
   order by s.nota_saida limit 1;
  if found then
    sequencial_nota_saida := n.sequencial_nota_saida;
    nota_saida := n.nota_saida;
    situacao := n.situacao;
    liberada := false;
    recusa := format('A nota %s não pode ser liberada: o número %s já existe na empresa, espécie e série. Nenhuma nota foi liberada.',
                     n.nota_saida, n.nota_saida + 1000);
    return next;
    return;
  end if;
  for n in select s.sequencial_nota_saida, s.nota_saida, s.situacao from orbek_mat.nota_saida s
            where s.sequencial_nota_saida = any(p_notas) order by s.sequencial_nota_saida loop
    sequencial_nota_saida := n.sequencial_nota_saida;
    nota_saida := n.nota_saida;
    situacao := n.situacao;
    recusa := null;
    update orbek_mat.nota_saida s set nota_saida = s.nota_saida + 1000, situacao = 'G'
     where s.sequencial_nota_saida = n.sequencial_nota_saida and s.situacao = 'I';
    liberada := found;
    return next;
  end loop;
end $$;

-- What the moves write as the package owner; only plant logins call them.
grant update, delete on orbek_mat.nota_saida to orbek_pacote;
grant update on orbek_ven.item_romaneio to orbek_pacote;
grant update (situacao, reimprimir_nota) on orbek_ven.pedido to orbek_pacote;
do $$
declare p text;
begin
  foreach p in array array['procedure pkg_pedido.cancelar_nota_saida(double precision, double precision, double precision)',
                           'procedure pkg_pedido.cancelar_pedido(double precision, double precision)',
                           'procedure pkg_nota_saida.desfazer_faturamento(double precision, double precision)',
                           'function pkg_nota_saida.liberar_notas(double precision[])'] loop
    execute 'alter ' || p || ' owner to orbek_pacote';
    execute 'revoke execute on ' || p || ' from public';
    execute 'grant execute on ' || p || ' to orbek_user';
  end loop;
end $$;
