-- Stand-ins of the order and note packages that the invoiced-notes screen calls.

-- Stand-in of the order package's note cancellation: cancels a printed or generated note of the
-- order (stamping the user and the date); refuses a note that is not the order's or already
-- cancelled. Titles, stock and the re-print note stay with the plant's own package.
create or replace procedure pkg_pedido.cancelar_nota_saida(p_sequencial_pedido double precision,
    p_sequencial_nota_saida double precision, p_reimprimir_nota double precision)
language plpgsql as $$
begin
  update orbek_mat.nota_saida
     set situacao = 'C', data_cancelamento = localtimestamp(0), usuario_cancelamento = session_user
   where sequencial_nota_saida = p_sequencial_nota_saida
     and coalesce(sequencial_pedido, 0) = coalesce(p_sequencial_pedido, 0)
     and coalesce(situacao, ' ') not in ('C', 'R');
  if not found then
    raise exception 'A nota % não pode ser cancelada.', p_sequencial_nota_saida;
  end if;
end $$;

-- Stand-in of the note package's undo of an order's invoicing: removes the order's notes of the
-- loading list that were not printed (with their loading-list links) and returns the order to
-- approved ("A"); refuses when a note of the order was printed.
create or replace procedure pkg_nota_saida.desfazer_faturamento(p_seq_romaneio double precision,
    p_sequencial_pedido double precision)
language plpgsql as $$
begin
  if exists (select 1 from orbek_mat.nota_saida
              where sequencial_romaneio = p_seq_romaneio and sequencial_pedido = p_sequencial_pedido
                and situacao = 'I') then
    raise exception 'O pedido possui nota impressa: o faturamento não pode ser desfeito.';
  end if;
  update orbek_ven.item_romaneio set sequencial_nota_saida = null
   where sequencial_romaneio = p_seq_romaneio and sequencial_pedido = p_sequencial_pedido;
  delete from orbek_mat.nota_saida
   where sequencial_romaneio = p_seq_romaneio and sequencial_pedido = p_sequencial_pedido
     and coalesce(situacao, 'G') = 'G';
  update orbek_ven.pedido set situacao = 'A' where sequencial_pedido = p_sequencial_pedido;
end $$;
