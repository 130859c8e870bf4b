/*
 * Builds the SQL that selects the titles to print as boletos, runs it, and gathers for each row
 * the other data that filling a boleto needs. One builder writes both variants of the selection,
 * so their shared columns and joins stay in one place, and each finished text is kept for the life
 * of the program. A run switches on one filter section, binds the value option and base date, and
 * copies the rows out before the query closes. Each row then drives the smaller lookups by
 * company, account and bank, which return one row each and are joined with the run's settings into
 * a filling context.
 */
#include "boleto/bo_selecao_boleto.h"

#include "frame/u_orbek_clausula_in.h"

namespace orbek {

namespace {

// The selection in its two variants. The main one reads every open collection title; the avulsa
// one only titles related to an outgoing note and with a bank, with its own rules for a few columns.
std::string textoSelecao(bool avulsa)
{
    // Both wordings stand side by side, main first and avulsa second, so a change to one shows
    // whether the other needs it too. An empty string as the second argument leaves that fragment
    // out of the avulsa text.
    const auto v = [avulsa](const char* principal, const char* variante) { return std::string(avulsa ? variante : principal); };
    std::string s;
    // The outer select exists because its columns are computed from aliases of the inner one, such
    // as valor and data_vencimento. A valor of 200 with desconto 5 gives valor_desconto 10.00, and
    // a due date of 1 February 2024 gives vencimento_juliano 0324: day 032 of the year, then the
    // year's last digit. Option 0 takes the stored value, 1 the open value and any other the
    // updated value, while only 2 also replaces the due date with :DATA_BASE. The distinct drops
    // just the rows that are equal in every column.
    s += "select s.*,\n"
         "       round((s.valor * coalesce(s.desconto, 0) / 100)::numeric, 2)::double precision as valor_desconto,\n"
         "       case when s.data_vencimento is not null\n"
         "            then lpad(extract(doy from s.data_vencimento)::integer::text, 3, '0')\n"
         "                 || right(extract(year from s.data_vencimento)::integer::text, 1) end as vencimento_juliano,\n"
         "       pkg_remessa.formata_codigo_cedente(s.codigo_banco,\n"
         "                                          coalesce(s.codigo_cedente, '') || coalesce(s.digito_cedente, ''))\n"
         "         as codigo_cedente_formatado,\n"
         "       case when s.dias_protesto > 0\n"
         "            then to_char(s.data_vencimento + make_interval(days => s.dias_protesto::integer), 'DD/MM/YYYY') end\n"
         "         as data_protesto\n"
         "  from (\n"
         "select distinct\n"
         "       t.sequencial_titulo_receber, t.data_emissao, t.numero_titulo_banco, t.desconto, t.data_desconto,\n"
         "       t.mora_diaria, t.codigo_empresa_local as empresa_local, t.seq_conta_correspondente,\n"
         "       t.banco_correspondente, t.supplier_codigo_autorizacao,\n"
         "       coalesce(case b.numero_documento_boleto when 'P' then p.numero_pedido\n"
         "                                               when 'N' then trunc(n.nota_saida)::bigint::text end,\n"
         "                t.numero_titulo) as numero_titulo,\n"
         "       coalesce(case b.numero_documento_boleto when 'P' then p.numero_pedido\n"
         "                                               when 'N' then trunc(n.nota_saida)::bigint::text end,\n"
         "                t.numero_titulo) as numero_documento,\n"
         "       case when :OPCAO_VALOR::integer = 2 then :DATA_BASE::timestamp else vc.vencimento end as data_vencimento,\n"
         "       to_char(vc.vencimento, 'DDMMYY') as data_vencimento_hsbc,\n"
         "       coalesce(case :OPCAO_VALOR::integer\n"
         "                  when 0 then t.valor\n"
         "                  when 1 then pkg_titulo_receber.valor_aberto(t.sequencial_titulo_receber,\n"
         "                                case when coalesce(t.codigo_indice, 1) = 1 then date_trunc('day', localtimestamp(0))\n"
         "                                     else :DATA_BASE::timestamp end)\n"
         "                  else pkg_titulo_receber.valor_atualizado(t.sequencial_titulo_receber, :DATA_BASE::timestamp)\n"
         "                end, 0) as valor,\n"
         "       cl.nome_cliente as razao_social, cl.nome_cliente, cl.tipo_pessoa as tipo_inscricao, cl.codigo_cliente,\n";
    // The main variant strips dots, slashes and hyphens, so 12.345.678/0001-90 becomes
    // 12345678000190. The avulsa one hands the column on as stored.
    s += v("       translate(cl.cgc, './-', '') as cnpj_cliente,\n", "       cl.cgc as cnpj_cliente,\n");
    // The payer's address comes from the lateral ed near the end of the text, and the city found
    // by CEP wins over the one typed in the client record. In endereco_bairro_cliente, blank parts
    // become null so that concat_ws skips them with their separators: a street without number or
    // district gives just the street.
    s += "       ed.endereco, ed.bairro, ed.cep, coalesce(cid.nome, ed.cidade) as cidade, coalesce(cid.uf, ed.uf) as uf,\n"
         "       concat_ws(' - ', nullif(concat_ws(', ', nullif(btrim(cl.endereco), ''), nullif(btrim(cl.numero), '')), ''),\n"
         "                 nullif(btrim(cl.bairro), '')) as endereco_bairro_cliente,\n"
         "       'CEP: ' || coalesce(cl.cep_cobranca, '') || ' - ' || coalesce(cl.cidade_cobranca, '') as cep_cidade_cliente,\n";
    // The representative comes from the order in the main variant and from the title itself in the
    // avulsa one. Going through trunc and bigint keeps decimals out of the text: client 12 with
    // representative 7 gives 12/7, and without a representative it gives 12/ with nothing after
    // the slash.
    s += v("       trunc(cl.codigo_cliente)::bigint::text || '/' || coalesce(trunc(p.codigo_representante)::bigint::text, '')\n"
           "         as codigo_cliente_representante,\n"
           "       p.codigo_representante,\n",
           "       trunc(cl.codigo_cliente)::bigint::text || '/' || coalesce(trunc(t.codigo_representante)::bigint::text, '')\n"
           "         as codigo_cliente_representante,\n"
           "       t.codigo_representante,\n");
    // Company data prefers ae, the company that owns the account, and falls back to emp, the
    // title's company, when ae has no CEP. The client's own daily interest percentage replaces the
    // charge type's only when utiliza_mora_diaria is 1, and mora is that percentage divided by
    // 100. The case for endereco_cedente is left open here and is finished by the next two
    // fragments, so the three must stay together and in this order.
    s += "       emp.codigo_empresa, emp.cgc as cnpj, emp.razao_social as nome_empresa, emp.email_financeiro,\n"
         "       case when nullif(btrim(ae.cep), '') is not null then concat_ws(' ', ae.cep, ae.municipio, ae.uf)\n"
         "            else concat_ws(' ', emp.cep, emp.municipio, emp.uf) end as complemento_cedente,\n"
         "       e.valor_minimo_boleto, coalesce(e.nao_emite_boleto_faturamento, 0) as nao_emite_boleto_faturamento,\n"
         "       e.taxa_adicional, e.multa, e.percentual_mora_diaria, e.impressao_vencimento_fat, e.id_especie_cobranca,\n"
         "       coalesce(e.tipo_identificador_boleto, 4) as tipo_identificador_boleto,\n"
         "       coalesce(e.cobranca_registrada, 1) as cobranca_registrada, e.codigo_carteira as carteira,\n"
         "       case when cl.utiliza_mora_diaria = 1 then cl.percentual_mora_diaria else e.percentual_mora_diaria end / 100\n"
         "         as mora,\n"
         "       t.codigo_banco, b.numero_documento_boleto,\n"
         "       case when t.seq_conta_correspondente is not null then bc.local_pagamento else b.local_pagamento end\n"
         "         as local_pagamento,\n"
         "       w.codigo_impressao as carteira_impressao, w.especie_boleto,\n"
         "       coalesce(w.tipo_cobranca, 0) as tipo_cobranca_carteira, w.dias_protesto,\n"
         "       a.nome as nome_cedente, a.imprime_endereco_cedente, a.uso_banco_cobranca, a.imprime_digito_verificador,\n"
         "       a.nosso_numero_regra_padrao, a.aceite_cobranca, a.codigo_empresa_banco, a.identificacao_empresa_cobranca,\n"
         "       a.sequencial_conta_corrente as seq_conta_corrente_default, a.numero_conta as conta_corrente_default,\n"
         "       a.digito as digito_conta_corrente_default, a.id_tipo_conta as tipo_conta, a.utiliza_cobrebemx,\n"
         "       coalesce(a.cip, '000') as cip, a.linha_digitavel_recib_pagador, a.nome_beneficiario, a.nosso_numero_ini,\n"
         "       a.nosso_numero_fim, a.prefixo_boleto, a.quantidade_resta_msg, a.flag_mensagem,\n"
         "       case when a.imprime_endereco_cedente = 1\n"
         "            then coalesce(a.endereco, '') || ',' || coalesce(a.numero, '') || ' - ' || coalesce(a.bairro, '')\n"
         "                 || ' - ' || coalesce(a.cidade, '') || ' - ' || coalesce(a.uf, '') || ' - CEP: ' || coalesce(a.cep, '')\n";
    // This second branch of the open case is tried only when the account does not print its own
    // address. The avulsa variant has no such branch and goes straight to the address of the
    // title's company.
    s += v("            when nullif(btrim(ae.endereco), '') is not null\n"
           "            then ae.endereco || ', ' || coalesce(ae.numero, '') || ' ' || coalesce(ae.bairro, '')\n",
           "");
    // Closes the address case with its fallback. The assignor code and digit come from the bank
    // when it numbers boletos with type B, otherwise from the account, and both columns test the
    // same condition so that code and digit never come from different records. With a
    // correspondent account, boleto_responsabilidade is taken from it even when null; the default
    // B applies only without one.
    s += "            else coalesce(emp.endereco, '') || ', ' || coalesce(emp.numero, '') || ' ' || coalesce(emp.bairro, '')\n"
         "       end as endereco_cedente,\n"
         "       case when b.tipo_numeracao_boleto = 'B' then b.codigo_empresa_banco else a.codigo_cedente end as codigo_cedente,\n"
         "       case when b.tipo_numeracao_boleto = 'B' then b.digito_empresa_banco else a.digito_cedente end as digito_cedente,\n"
         "       sa.imprime_sacador_avalista, sa.sacador_avalista,\n"
         "       coalesce(nullif(btrim(sa.sacador_avalista_cnpj), ''), emp.cgc) as sacador_avalista_cnpj,\n"
         "       case when ctc.sequencial_conta_corrente is not null then ctc.boleto_responsabilidade\n"
         "            else coalesce(a.boleto_responsabilidade, 'B') end as boleto_responsabilidade,\n";
    // Only the main variant has this column, so code that reads avulsa rows cannot count on it.
    s += v("       coalesce(cc.tipo_impressao_plugboleto, 0) as tipo_impressao_plugboleto,\n", "");
    // Read from ct, the title's own account, with no fallback to the bank's account: it is null
    // when the title has none.
    s += "       ct.codigo_convenio_pagamento,\n";
    // The test is whether the title's account exists, not whether its code is filled, so an
    // existing account with a null code gives null instead of the bank account's code. The avulsa
    // variant reads these columns from the collection parameters of the account in use.
    s += v("       ct.operacao_daycoval,\n"
           "       case when ct.sequencial_conta_corrente is not null then ct.codigo_cedente else cc.codigo_cedente end\n"
           "         as codigo_cedente_daycoval,\n"
           "       case when ct.sequencial_conta_corrente is not null then ct.digito_cedente else cc.digito_cedente end\n"
           "         as digito_cedente_daycoval,\n",
           "       pc.operacao as operacao_daycoval, pc.codigo_cedente as codigo_cedente_daycoval,\n"
           "       pc.digito_cedente as digito_cedente_daycoval,\n");
    // Adds up the numeric complements of the title's instructions that modify field A, with type S
    // counted as negative: 10 from an ordinary instruction and 4 from an S one give 6. The
    // subselect stays open so that the next fragment can add a condition to its where clause.
    s += "       n.nota_saida, n.sequencial_nota_saida, cl.complemento_instrucao_cobranca as complemento,\n"
         "       coalesce((select sum(case when ic.tipo_modificacao = 'S' then -1 else 1 end\n"
         "                            * orbek_fin.complemento_numerico(it.complemento, it.sequencial_titulo_receber))\n"
         "                   from orbek_fin.instrucao_titulo it\n"
         "                   join orbek_fin.instrucao_cobranca ic on ic.codigo_instrucao_cobranca = it.codigo_instrucao_cobranca\n"
         "                  where it.sequencial_titulo_receber = t.sequencial_titulo_receber\n"
         "                    and ic.campo_modificacao = 'A' and ic.tipo_complemento = 'N'\n";
    // Leaves out of the sum the instructions that the title's bank marks as not to be sent. The
    // avulsa variant counts them all.
    s += v("                    and not exists (select 1 from orbek_fin.instrucao_banco ib\n"
           "                                     where ib.codigo_banco = t.codigo_banco\n"
           "                                       and ib.codigo_instrucao_cobranca = it.codigo_instrucao_cobranca\n"
           "                                       and ib.nao_enviar = 1)\n",
           "");
    // A title without matching instructions has a null sum, which becomes 0 here.
    s += "                ), 0) as desconto_abatimento,\n";
    // For bank 756 the main variant fixes the instalment at 001; for other banks, and throughout
    // the avulsa variant, it comes from the database function.
    s += v("       case when t.codigo_banco = 756 then '001' else orbek_fin.parcela(t.sequencial_titulo_receber) end as parcela,\n",
           "       orbek_fin.parcela(t.sequencial_titulo_receber) as parcela,\n");
    // The fine is a percentage of the stored title value, whatever the value option: 150 with
    // multa 2 gives 3.00. A blank approval status counts as A. The inner joins drop titles whose
    // charge type is not CO or whose client is not found, while a missing company or portfolio
    // only leaves null columns.
    s += "       round((coalesce(t.valor, 0) * coalesce(t.multa, 0) / 100)::numeric, 2)::double precision as valor_multa,\n"
         "       coalesce(nullif(btrim(t.situacao_aprovacao), ''), 'A') as situacao_aprovacao\n"
         "  from orbek_fin.titulo_receber t\n"
         "  join orbek_fin.especie_cobranca e on e.id_especie_cobranca = t.id_especie_cobranca and e.tipo = 'CO'\n"
         "  join orbek_fin.cliente cl on cl.codigo_cliente = t.codigo_cliente\n"
         "  left join orbek_fis.empresa emp on emp.codigo_empresa = t.codigo_empresa\n"
         "  left join orbek_fin.carteira w on w.carteira = e.codigo_carteira\n";
    // This join is what limits the avulsa variant to titles with a bank. In the main one a title
    // without a bank stays, with null bank columns.
    s += v("  left join orbek_fin.banco b on b.codigo_banco = t.codigo_banco\n",
           "  join orbek_fin.banco b on b.codigo_banco = t.codigo_banco\n");
    // Settles which account is in use, and each join needs the aliases before it. Here ct is the
    // title's account, cc the bank's default, and a the first of the two that exists; ctc is the
    // correspondent account, and sa is ctc when present, otherwise a. A title with no account
    // whose bank points to account 5 therefore gets a = 5, and also sa = 5 when it has no
    // correspondent.
    s += "  left join orbek_fin.conta_corrente ct on ct.sequencial_conta_corrente = t.sequencial_conta_corrente\n"
         "  left join orbek_fin.conta_corrente cc on cc.sequencial_conta_corrente = b.sequencial_conta_corrente\n"
         "  left join orbek_fin.conta_corrente a\n"
         "    on a.sequencial_conta_corrente = coalesce(ct.sequencial_conta_corrente, cc.sequencial_conta_corrente)\n"
         "  left join orbek_fin.conta_corrente ctc on ctc.sequencial_conta_corrente = t.seq_conta_correspondente\n"
         "  left join orbek_fin.banco bc on bc.codigo_banco = ctc.codigo_banco\n"
         "  left join orbek_fin.conta_corrente sa\n"
         "    on sa.sequencial_conta_corrente = coalesce(ctc.sequencial_conta_corrente, a.sequencial_conta_corrente)\n"
         "  left join orbek_fis.empresa ae on ae.codigo_empresa = a.codigo_empresa\n";
    // In the main variant a title reaches its note directly or, when the relation names no note,
    // through the order, and titles with no relation are kept. The avulsa variant uses inner joins
    // and the direct link only, so a title without a note disappears. It also joins pc, which its
    // columns for operation and assignor code read.
    s += v("  left join orbek_fin.relacionamento_titulo_receber r on r.sequencial_titulo_receber = t.sequencial_titulo_receber\n"
           "  left join orbek_mat.nota_saida n\n"
           "    on n.sequencial_nota_saida = r.sequencial_nota_saida\n"
           "    or (r.sequencial_nota_saida is null and n.sequencial_pedido = r.sequencial_pedido)\n"
           "  left join orbek_ven.pedido p on p.sequencial_pedido = coalesce(r.sequencial_pedido, n.sequencial_pedido)\n",
           "  join orbek_fin.relacionamento_titulo_receber r on r.sequencial_titulo_receber = t.sequencial_titulo_receber\n"
           "  join orbek_mat.nota_saida n on n.sequencial_nota_saida = r.sequencial_nota_saida\n"
           "  left join orbek_ven.pedido p on p.sequencial_pedido = n.sequencial_pedido\n"
           "  left join orbek_fin.parametros_cobranca pc on pc.sequencial_conta_corrente = a.sequencial_conta_corrente\n");
    // Computes the due date once for the two columns that use it. Charge types marked O, in either
    // case, print the original due date and fall back to the current one when no original is
    // stored.
    s += "  cross join lateral (\n"
         "    select case when upper(e.impressao_vencimento_fat) = 'O' then coalesce(t.data_vencimento_original, t.data_vencimento)\n"
         "                else t.data_vencimento end as vencimento) vc\n"
         "  cross join lateral (\n";
    // Decides whether the collection address is used. The main variant wants a street or number
    // that is not blank; the avulsa one accepts any street that is not null, even a blank one.
    s += v("    select nullif(btrim(coalesce(cl.endereco_cobranca, '') || coalesce(cl.numero_cobranca, '')), '') is not null\n"
           "             as cobranca) ec\n",
           "    select cl.endereco_cobranca is not null as cobranca) ec\n");
    // The one flag picks every address part, so a collection street is never mixed with the main
    // city. The CEP is reduced to digits and looked up both as 01310100 and as 01310-100, and the
    // test for an empty CEP keeps clients without one from matching. Both criteria are written
    // inside SQL comments, so an untouched text reads every title not yet settled. CRITERIO-01
    // appears twice because it switches on both the note filter and the ordering by note.
    s += "  cross join lateral (\n"
         "    select case when ec.cobranca\n"
         "                then concat_ws(', ', nullif(btrim(cl.endereco_cobranca), ''), nullif(btrim(cl.numero_cobranca), ''))\n"
         "                else concat_ws(', ', nullif(btrim(cl.endereco), ''), nullif(btrim(cl.numero), '')) end as endereco,\n"
         "           case when ec.cobranca then cl.bairro_cobranca else cl.bairro end as bairro,\n"
         "           regexp_replace(coalesce(case when ec.cobranca then cl.cep_cobranca else cl.cep end, ''), '[^0-9]', '', 'g')\n"
         "             as cep,\n"
         "           case when ec.cobranca then cl.cidade_cobranca else cl.cidade end as cidade,\n"
         "           case when ec.cobranca then cl.uf_cobranca else cl.uf end as uf) ed\n"
         "  left join orbek_fin.cep zc\n"
         "    on zc.cep in (ed.cep, substr(ed.cep, 1, 5) || '-' || substr(ed.cep, 6)) and ed.cep <> ''\n"
         "  left join orbek_fin.cidade cid on cid.codigo_cidade = zc.codigo_cidade\n"
         " where t.data_baixa is null\n"
         "/*CRITERIO-00(R) and t.sequencial_titulo_receber in (select numero from orbek.clausula_in where chave = 10) CRITERIO-00(R)*/\n"
         "/*CRITERIO-01(R) and n.sequencial_nota_saida in (select numero from orbek.clausula_in where chave = 9) CRITERIO-01(R)*/\n"
         ") s\n"
         " order by /*CRITERIO-01(R) s.nota_saida, CRITERIO-01(R)*/ s.sequencial_titulo_receber\n";
    return s;
}

// Swaps null or empty input for a default Value before it is bound. The statements cast these
// parameters to double precision, and PostgreSQL refuses that cast for an empty text.
db::Value valorOuNulo(const db::Value& v)
{
    return v.isNullOrEmpty() ? db::Value() : v;
}

// Runs a query whose text and parameters are already set and gives back its first row; further
// rows are ignored.
LinhaBoleto primeiraLinha(db::Query& q)
{
    q.Open();
    // The row has to be read while the query is open. There is no test for an empty result here,
    // so that case is left to LinhaAtual.
    LinhaBoleto r = LinhaAtual(q);
    q.Close();
    return r;
}

} // namespace

const char* SqlImpressaoBoletoLaser()
{
    // The static string is built on the first call and reused afterwards. It also keeps the
    // returned pointer valid, which a local string would not.
    static const std::string s = textoSelecao(false);
    return s.c_str();
}

const char* SqlImpressaoBoletoAvulsaLaser()
{
    // Kept apart from the main text's static, so both variants can be in use in the same run.
    static const std::string s = textoSelecao(true);
    return s.c_str();
}

const char* SqlParametros()
{
    // The cast gives the parameter a definite type, in line with the double that LinhaParametros
    // binds.
    return "select valor_minimo_boleto, taxa_adicional, desconto_abatimento_boleto\n"
           "  from orbek_ven.parametros\n"
           " where codigo_empresa = :CODIGO_EMPRESA::double precision\n";
}

const char* SqlParametrosFinanceiro()
{
    // Takes the same company parameter as SqlParametros but reads the financial schema, so the two
    // rows can exist independently of each other.
    return "select imprime_comprovante_entrega, caminho_imagens_cobrebemx\n"
           "  from orbek_fin.parametros\n"
           " where codigo_empresa = :CODIGO_EMPRESA::double precision\n";
}

// The max makes the configuration lookup return a single value however many rows the table has.
// When it is null the comparison fails and the company asked for is used. With the special method
// on, company 2 reads company 4, while company 5 still reads itself.
const char* SqlDadosCedente()
{
    // Under "METODO_E" the boletos of companies 1 and 2 carry the assignor of companies 3 and 4.
    return "select e.razao_social as cedente, e.cgc,\n"
           "       concat_ws(', ', nullif(btrim(e.endereco), ''), nullif(btrim(e.numero), '')) as endereco,\n"
           "       e.cep, e.bairro, e.municipio as cidade, e.uf as estado\n"
           "  from orbek_fis.empresa e\n"
           " where e.codigo_empresa =\n"
           "       case when (select max(c.calculo_faturamento) from orbek.config_orbek c) = 'METODO_E'\n"
           "            then case :EMPRESA::double precision when 1 then 3 when 2 then 4\n"
           "                 else :EMPRESA::double precision end\n"
           "            else :EMPRESA::double precision end\n";
}

// Starting from a one-row select and left joining the rest gives a row even when both parameters
// are null or match nothing. When the account's flag is 1 its text is used even if null, with no
// return to the bank's text, and only then can gerar_obs_padrao_variaveis be other than 0.
const char* SqlObservacaoBanco()
{
    return "select case when coalesce(c.utiliza_observacao_boleto, 0) = 1 then c.observacao_boleto\n"
           "            else b.observacao_boleto end as observacao_boleto,\n"
           "       case when coalesce(c.utiliza_observacao_boleto, 0) = 1 then coalesce(c.gerar_obs_padrao_variaveis, 0)\n"
           "            else 0 end as gerar_obs_padrao_variaveis\n"
           "  from (select 1) um\n"
           "  left join orbek_fin.banco b on b.codigo_banco = :BANCO::double precision\n"
           "  left join orbek_fin.conta_corrente c\n"
           "    on c.sequencial_conta_corrente = :SEQUENCIAL_CONTA_CORRENTE::double precision\n";
}

// Uses the same one-row start, so a title without a correspondent account still gets its default
// account data. The agency record's code wins over the code stored on the account, while the
// agency digit comes from the agency record alone. The posto_agencia works the other way round:
// the correspondent's is used unless blank, then the default account's.
const char* SqlAgenciaBoleto()
{
    return "select coalesce(ad.codigo_agencia, d.codigo_agencia) as codigo_agencia_default,\n"
           "       ad.digito_agencia as digito_agencia_default, d.numero_conta as numero_conta_default,\n"
           "       d.digito as digito_conta_default, d.prefixo_boleto as prefixo_boleto_default,\n"
           "       coalesce(ac.codigo_agencia, c.codigo_agencia) as codigo_agencia_correspondente,\n"
           "       ac.digito_agencia as digito_agencia_correspondente, c.numero_conta as numero_conta_correspondente,\n"
           "       c.digito as digito_conta_correspondente, c.prefixo_boleto as prefixo_boleto_correspondente,\n"
           "       coalesce(nullif(btrim(c.posto_agencia), ''), d.posto_agencia) as posto_agencia\n"
           "  from (select 1) um\n"
           "  left join orbek_fin.conta_corrente d\n"
           "    on d.sequencial_conta_corrente = :SEQUENCIAL_CONTA_CORRENTE::double precision\n"
           "  left join orbek_fin.agencia ad on ad.sequencial_agencia = d.sequencial_agencia\n"
           "  left join orbek_fin.conta_corrente c\n"
           "    on c.sequencial_conta_corrente = :SEQ_CONTA_CORRESPONDENTE::double precision\n"
           "  left join orbek_fin.agencia ac on ac.sequencial_agencia = c.sequencial_agencia\n";
}

std::vector<LinhaBoleto> SelecionaTitulosBoleto(db::Database& Conexao, OrigemSelecao Origem, int OpcaoValor,
                                                QDate DataBase, bool Avulsa)
{
    db::Query q(Conexao);
    q.SQL().setText(Avulsa ? SqlImpressaoBoletoAvulsaLaser() : SqlImpressaoBoletoLaser());
    // Both sections are switched off before one is switched on, so the result does not depend on
    // the state in which the text was written. If both stayed on, a title would have to satisfy
    // the two lists at once.
    AlteraSecoesSQL(q, {"CRITERIO-00", "CRITERIO-01"}, false);
    // Exactly one section is on from here. Without it the run would read every open title instead
    // of the caller's list.
    AlteraSecoesSQL(q, {Origem == OrigemSelecao::Notas ? "CRITERIO-01" : "CRITERIO-00"}, true);
    return AbreSelecaoBoleto(q, OpcaoValor, DataBase);
}

// Expects the criteria already chosen, because it only binds the two common parameters and reads.
// All rows are copied into memory, so the caller can run other statements for each row after this
// query has closed.
std::vector<LinhaBoleto> AbreSelecaoBoleto(db::Query& q, int OpcaoValor, QDate DataBase)
{
    q.ParamByName("OPCAO_VALOR").setAsInteger(OpcaoValor);
    // With an invalid date and option 2 the due date becomes null, and so do vencimento_juliano
    // and data_protesto, which are derived from it.
    if (DataBase.isValid())
        q.ParamByName("DATA_BASE").setAsDateTime(db::DateTime::fromDate(DataBase.year(), DataBase.month(), DataBase.day()));
    else
        q.ParamByName("DATA_BASE").clear();
    std::vector<LinhaBoleto> linhas;
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        linhas.push_back(LinhaAtual(q));
    q.Close();
    return linhas;
}

// ContextoDaLinha calls this with the title's company, not its local company.
LinhaBoleto LinhaParametros(db::Database& Conexao, double CodigoEmpresa)
{
    db::Query q(Conexao);
    q.SQL().setText(SqlParametros());
    q.ParamByName("CODIGO_EMPRESA").setAsFloat(CodigoEmpresa);
    return primeiraLinha(q);
}

LinhaBoleto LinhaParametrosFinanceiro(db::Database& Conexao, double CodigoEmpresa)
{
    db::Query q(Conexao);
    q.SQL().setText(SqlParametrosFinanceiro());
    q.ParamByName("CODIGO_EMPRESA").setAsFloat(CodigoEmpresa);
    return primeiraLinha(q);
}

// The company passed in is not always the one read, because the statement itself may redirect
// companies 1 and 2.
LinhaBoleto LinhaDadosCedente(db::Database& Conexao, double Empresa)
{
    db::Query q(Conexao);
    q.SQL().setText(SqlDadosCedente());
    q.ParamByName("EMPRESA").setAsFloat(Empresa);
    return primeiraLinha(q);
}

// Bank and account arrive as Values instead of numbers so that a missing one stays missing and
// does not turn into code 0.
LinhaBoleto LinhaObservacaoBanco(db::Database& Conexao, const db::Value& Banco, const db::Value& Conta)
{
    db::Query q(Conexao);
    q.SQL().setText(SqlObservacaoBanco());
    q.ParamByName("BANCO").setValue(valorOuNulo(Banco));
    q.ParamByName("SEQUENCIAL_CONTA_CORRENTE").setValue(valorOuNulo(Conta));
    return primeiraLinha(q);
}

// The two accounts are looked up independently: a missing correspondent empties its own columns
// and leaves the default account's filled.
LinhaBoleto LinhaAgenciaBoleto(db::Database& Conexao, const db::Value& Conta, const db::Value& ContaCorrespondente)
{
    db::Query q(Conexao);
    q.SQL().setText(SqlAgenciaBoleto());
    q.ParamByName("SEQUENCIAL_CONTA_CORRENTE").setValue(valorOuNulo(Conta));
    q.ParamByName("SEQ_CONTA_CORRESPONDENTE").setValue(valorOuNulo(ContaCorrespondente));
    return primeiraLinha(q);
}

// Meant to be read once and passed to ContextoDaLinha for each title. The max over the whole table
// always gives one row, with nulls when the table is empty; with several rows each column takes
// its own highest value, possibly from different rows.
ConfiguracaoBoleto LeConfiguracaoBoleto(db::Database& Conexao)
{
    db::Query q(Conexao);
    q.SQL().setText("select max(calculo_faturamento) as calculo_faturamento, max(calculo_mora) as calculo_mora,\n"
                    "       max(calculo_multa) as calculo_multa\n"
                    "  from orbek.config_orbek\n");
    const LinhaBoleto l = primeiraLinha(q);
    // The values fill the struct by position. All three are strings, so a changed order would
    // still compile and would silently swap the methods.
    return {TextoColuna(l, "CALCULO_FATURAMENTO"), TextoColuna(l, "CALCULO_MORA"), TextoColuna(l, "CALCULO_MULTA")};
}

// Runs five statements for each call, so 10 titles cost 50. The configuration is passed in to keep
// it out of that count.
ContextoBoleto ContextoDaLinha(db::Database& Conexao, const LinhaBoleto& Titulo, const ConfiguracaoBoleto& Config,
                               int OpcaoValor)
{
    ContextoBoleto c;
    c.Titulo = Titulo;
    const double empresa = NumeroColuna(Titulo, "CODIGO_EMPRESA");
    c.Parametros = LinhaParametros(Conexao, empresa);
    c.ParametrosFinanceiro = LinhaParametrosFinanceiro(Conexao, empresa);
    // The assignor follows the title's local company, while the two parameter rows above follow
    // CODIGO_EMPRESA; the two codes may differ.
    c.DadosCedente = LinhaDadosCedente(Conexao, NumeroColuna(Titulo, "EMPRESA_LOCAL"));
    // SEQ_CONTA_CORRENTE_DEFAULT is the account the selection settled on, the title's own or else
    // the bank's, so the agency data matches the account columns of the row.
    c.AgenciaBoleto = LinhaAgenciaBoleto(Conexao, ValorColuna(Titulo, "SEQ_CONTA_CORRENTE_DEFAULT"),
                                         ValorColuna(Titulo, "SEQ_CONTA_CORRESPONDENTE"));
    // Uses that same account, which lets an account with its own observation override the bank's.
    const LinhaBoleto obs =
        LinhaObservacaoBanco(Conexao, ValorColuna(Titulo, "CODIGO_BANCO"), ValorColuna(Titulo, "SEQ_CONTA_CORRENTE_DEFAULT"));
    c.ObservacaoModelo = TextoColuna(obs, "OBSERVACAO_BOLETO");
    c.GerarObsPadraoVariaveis = static_cast<int>(NumeroColuna(obs, "GERAR_OBS_PADRAO_VARIAVEIS"));
    c.NossoNumero = TextoColuna(Titulo, "NUMERO_TITULO_BANCO");
    c.MetodoFaturamento = Config.MetodoFaturamento;
    c.CalculoMora = Config.CalculoMora;
    c.OpcaoValor = OpcaoValor;
    // Taken at each call, so titles of one run can carry slightly different times.
    c.DataProcessamento = QDateTime::currentDateTime();
    return c;
}

} // namespace orbek
