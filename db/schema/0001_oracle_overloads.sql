-- Overloads that orafce lacks, so the Oracle-style SQL of the screens runs without casts.
-- Money and quantities are double precision here; Oracle's NVL(number, 0) takes any number as the
-- default. orafce has nvl(anyelement, anyelement), (integer, integer), (bigint, integer) and
-- (numeric, integer): a double precision value with an integer or numeric default found none.
-- Only one overload per first type, so a default sent as an untyped parameter stays unambiguous.
create or replace function oracle.nvl(double precision, numeric) returns double precision
  language sql immutable parallel safe
  as 'select coalesce($1, $2::double precision)';
