/*
 * Supplies the SQL of an electronic payment run as fixed PostgreSQL texts; nothing here runs a
 * statement, and values enter through named parameters only. The texts link through their keys:
 * the account number leads to the paying company, account and bank, the bank code to that bank's
 * remittance setting, and the batch number to the lots, the item rows and a shorter item list.
 * Item queries join two sources, titles marked 'D' and transfers between accounts marked 'T'. A
 * change to what counts as an item of a batch therefore touches several texts at once.
 */
#include "banking/remittance/sql_pagamento_eletronico.h"

namespace orbek {

// Lists the batches of type 'E' in the one situation bound to :situacao, oldest payment date first
// and then by batch number. The payment date comes twice: as the view holds it, and as eight
// digits in data_pagamento_arquivo, so 5 March 2024 reads 20240305.
const std::string& SqlPagamentoEletronico() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid between calls. It is shared and const: a caller that needs to add a condition works on
    // its own copy.
    static const std::string s =
        "select /*PRG# 3613*/ v.*, to_char(v.data_pagamento, 'YYYYMMDD') data_pagamento_arquivo\n"
        "  from orbek_fin.v_pagamento_eletronico v\n"
        " where v.tipo = 'E'\n"
        "   and v.situacao = :situacao\n"
        " order by v.data_pagamento, v.sequencial_pagamento";
    return s;
}

// Reads the payment parameters of one account with its company, agency and bank. Company and
// account are inner joins, so without them there is no row; agency and bank are left joins, and
// the bank falls back to the account's own codigo_banco when the agency gives none. The _hsbc and
// _brasil columns move all but the last character of a long check digit into the account number:
// account 12345 with digit 67 gives 123456 and 7, while a single digit leaves the number as it is.
// Any tipo_pessoa other than 'J', null included, gives '01'.
const std::string& SqlParametroPagamento() {
    static const std::string s =
        "select /*PRG# 3613*/ p.quantidade_aprovacao, p.tipo_baixa, p.sequencial_conta_corrente,\n"
        "       p.codigo_especie_movimento, p.historico_bancario, p.diretorio_arquivo_remessa,\n"
        "       p.diretorio_arquivo_retorno, p.numero_pagamento, p.sequencial_paga_eletronico,\n"
        "       e.codigo_empresa, e.razao_social razao_social_empresa, e.endereco, e.municipio cidade, e.uf,\n"
        "       substr(replace(e.cep, '-', ''), 1, 5) cep, substr(replace(e.cep, '-', ''), 6, 4) complemento_cep,\n"
        "       case when e.tipo_pessoa = 'J' then '02' else '01' end tipo_inscricao_empresa,\n"
        "       b.codigo_banco, b.nome_banco banco, b.versao_leiaute_arquivo_pagfor, b.densidade_gravacao_pagfor,\n"
        "       a.codigo_agencia, a.digito_agencia, a.nome agencia, a.endereco endereco_agencia,\n"
        "       c.numero_conta, c.digito digito_conta, c.nome nome_conta, c.identificacao_empresa,\n"
        "       c.codigo_convenio_pagfor codigo_convenio_pagamento, c.conta_complementar,\n"
        "       e.cgc cnpj_empresa,\n"
        "       case when length(c.digito) > 1 then c.numero_conta || substr(c.digito, 1, length(c.digito) - 1)\n"
        "            else c.numero_conta end numero_conta_hsbc,\n"
        "       substr(c.digito, greatest(length(c.digito), 1), 1) digito_conta_hsbc,\n"
        "       case when length(c.digito) > 1 then c.numero_conta || substr(c.digito, 1, length(c.digito) - 1)\n"
        "            else c.numero_conta end numero_conta_brasil,\n"
        "       substr(c.digito, greatest(length(c.digito), 1), 1) digito_conta_brasil,\n"
        "       substr(cast(b.codigo_banco as varchar), 1, 3) || substr(a.codigo_agencia, 1, 5)\n"
        "         || lpad(coalesce(c.identificacao_empresa, ''), 12, '0') codigo_convenio_santander\n"
        "  from orbek_fin.parametro_pagamento_eletronico p\n"
        "  join orbek_fin.conta_corrente c on c.sequencial_conta_corrente = p.sequencial_conta_corrente\n"
        "  join orbek_fis.empresa e on e.codigo_empresa = c.codigo_empresa\n"
        "  left join orbek_fin.agencia a on a.sequencial_agencia = c.sequencial_agencia\n"
        "  left join orbek_fin.banco b on b.codigo_banco = coalesce(a.codigo_banco, c.codigo_banco)\n"
        " where p.sequencial_conta_corrente = :SEQUENCIAL_CONTA_CORRENTE";
    // In codigo_convenio_santander the identification is filled with zeros on the left to 12
    // characters: 4321 becomes 000000004321, a null one becomes twelve zeros, and a longer one
    // keeps its first 12. Joining with || gives null as soon as one part is null, so an account
    // without an agency has no value in this column.
    return s;
}

// Gives one row per item of the batch, with everything the record writers read. Days late are
// worked out in the inner select and multiplied one level further out, because a select cannot use
// its own aliases. A title due on Saturday the 8th and paid on Monday the 10th has 0 days; paid on
// Tuesday the 11th it counts from the 8th and has 3, so valor_mora is 3 × mora_diaria. An early
// payment gives a negative count and no interest. Without an original due date or a payment date
// the count is 0.
const std::string& SqlBaseArquivo() {
    // The payment date travels as one parameter; the title rows work out the days late from the
    // original due date, a weekend due date counting as the next Monday for a Monday payment.
    // Wrapped as "v" so that a writer can add a lot's condition (and its order) after the text.
    static const std::string s =
        "select v.* from (\n"
        "select /*PRG# 3613*/ a.*,\n"
        "       case when a.dias_atraso > 0 then a.dias_atraso * coalesce(a.mora_diaria, 0) else 0 end valor_mora,\n"
        "       count(*) over () qtd_pagamentos,\n"
        "       sum(a.valor_bruto) over () valor_total\n"
        "  from (\n"
        "select 'D' tipo, i.sequencial_item_pagamento, t.sequencial_titulo_pagar, t.codigo_fornecedor,\n"
        "       t.numero_titulo, t.numero_titulo_banco,\n"
        "       to_char(t.data_emissao, 'YYYYMMDD') data_emissao, to_char(t.data_desconto, 'YYYYMMDD') data_desconto,\n"
        "       case when m.codigo_banco_fornecedor = 399 then to_char(t.data_vencimento, 'DDMMYYYY')\n"
        "            else to_char(t.data_vencimento, 'YYYYMMDD') end data_vencimento,\n"
        "       t.data_vencimento_original, t.data_desconto data_desconto1,\n"
        "       t.tipo_desconto, coalesce(t.desconto, 0) desconto, coalesce(t.desconto_diario, 0) desconto_diario,\n"
        "       coalesce(t.despesas, 0) despesas, coalesce(t.abatimento, 0) abatimento, coalesce(t.multa, 0) multa,\n"
        "       coalesce(t.mora_diaria, 0) mora_diaria,\n"
        "       case when t.data_vencimento_original is null or d.pagamento is null then 0\n"
        "            else d.pagamento - case when extract(isodow from d.pagamento) = 1\n"
        "                                     and extract(isodow from t.data_vencimento_original) in (6, 7)\n"
        "                                    then cast(t.data_vencimento_original as date)\n"
        "                                         + cast(8 - extract(isodow from t.data_vencimento_original) as integer)\n"
        "                                    else cast(t.data_vencimento_original as date) end end dias_atraso,\n"
        "       m.tipo_documento, m.digito_codigo_barra, m.carteira, m.nosso_numero, m.fator_vencimento,\n"
        "       m.campo_livre, m.instrucao, m.finalidade_doc, m.tipo_conta tipo_conta_titulo_pagar,\n"
        "       case when m.codigo_indice = 1 then 9 else m.codigo_indice end codigo_indice, m.codigo_indice codigo_moeda,\n"
        "       m.valor_documento, m.modalidade_pagamento,\n"
        "       f.tipo_pessoa, f.razao_social razao_social_fornecedor, f.endereco endereco_fornecedor,\n"
        "       f.bairro bairro_fornecedor, f.cidade cidade_fornecedor, f.cep cep_fornecedor, f.cgc cgc_fornecedor,\n"
        "       f.uf uf_fornecedor,\n"
        "       orbek_fin.cpf_15(f.cgc) cpf_fornecedor, orbek_fin.cpf_15(coalesce(m.cnpj_cpf_favorecido, f.cgc)) cpf_favorecido,\n"
        "       case when m.codigo_banco_fornecedor = 33 then m.tipo_conta when m.tipo_conta = 'CC' then '1'\n"
        "            when m.tipo_conta = 'PP' then '2' else m.tipo_conta end tipo_conta,\n"
        "       m.codigo_banco_fornecedor, m.codigo_agencia_fornecedor::bigint::text codigo_agencia_fornecedor,\n"
        "       m.digito_agencia_fornecedor, m.conta_corrente_fornecedor::bigint::text conta_corrente,\n"
        "       m.digito_conta_fornecedor digito_conta_corrente,\n"
        "       case when length(m.digito_conta_fornecedor) > 1\n"
        "            then m.conta_corrente_fornecedor::bigint::text\n"
        "                 || substr(m.digito_conta_fornecedor, 1, length(m.digito_conta_fornecedor) - 1)\n"
        "            else m.conta_corrente_fornecedor::bigint::text end conta_corrente_hsbc,\n"
        "       substr(m.digito_conta_fornecedor, greatest(length(m.digito_conta_fornecedor), 1), 1) digito_conta_corrente_hsbc,\n"
        "       case when m.codigo_banco_fornecedor in (399, 341, 1) and coalesce(m.razao_social_favorecido, '') = ''\n"
        "            then f.razao_social else m.razao_social_favorecido end razao_social_favorecido,\n"
        "       case when m.codigo_banco_fornecedor in (399, 341, 1) and coalesce(m.tipo_pessoa_favorecido, '') = ''\n"
        "            then f.tipo_pessoa else m.tipo_pessoa_favorecido end tipo_pessoa_favorecido,\n"
        "       case when m.codigo_banco_fornecedor in (399, 341, 1) and coalesce(m.cnpj_cpf_favorecido, '') = ''\n"
        "            then f.cgc else m.cnpj_cpf_favorecido end cnpj_favorecido,\n"
        "       to_char(m.hora_consulta_saldo, 'HH24MI') hora_consulta_saldo,\n"
        "       m.valor valor_bruto, t.origem,\n"
        "       m.codigo_rastreamento, m.codigo_motivo_alegacao, m.reconhecimento_divida, m.moeda,\n"
        "       m.linha_digitavel_boleto, m.codigo_barra_boleto,\n"
        "       m.tipo_chave, m.chave_pix, m.pix_qrcode, m.codigo_ispb,\n"
        "       case when m.modalidade_pagamento in ('45', '47') then 1 else 0 end remessa_pix,\n"
        // The PIX transfer's identification when the instruction keeps none: the favoured party's
        // CNPJ or CPF in 14 digits (never cut), its bank's ISPB and the account type.
        "       coalesce(nullif(m.informacao_pix, ''),\n"
        "                case when m.modalidade_pagamento in ('45', '47') then\n"
        "                     (select lpad(d.digitos, greatest(length(d.digitos), 14), '0')\n"
        "                        from (select regexp_replace(coalesce(case when m.codigo_banco_fornecedor in (399, 341, 1)\n"
        "                                                                   and coalesce(m.cnpj_cpf_favorecido, '') = ''\n"
        "                                                              then f.cgc else m.cnpj_cpf_favorecido end, ''),\n"
        "                                                     '[^0-9]', '', 'g') digitos) d)\n"
        "                     || coalesce(bf.codigo_ispb, '') || coalesce(m.tipo_conta, '') end) informacao_pix,\n"
        "       t.observacao_pagfor, m.indicativo_forma_pagamento,\n"
        "       coalesce(t.taxa_boleto, 0) taxa_boleto, m.codigo_compensacao,\n"
        "       m.comp_tipo_servico,\n"
        "       t.data_vencimento data_vencimento_sem_formato,\n"
        "       coalesce(m.valor_outras_entidades, 0) valor_outras_entidades,\n"
        "       e.tipo_pessoa tipo_pessoa_pagador, e.cgc cnpj_cpf_pagador, e.razao_social razao_social_pagador,\n"
        "       m.tipo_pessoa_sacador, m.cnpj_cpf_sacador, m.razao_social_sacador,\n"
        "       m.nome_contribuinte, m.codigo_receita_tributo, m.tipo_contribuinte, m.id_contribuinte, m.exercicio,\n"
        "       m.numero_referencia_tributo, coalesce(m.valor_receita_bruta_acumulada, 0) valor_receita_bruta_acumulada,\n"
        "       t.data_vencimento data_vencimento_boleto, cast(d.pagamento as timestamp(0)) data_pagamento_boleto,\n"
        "       m.numero_lacre_conect_social, m.digito_lacre_conect_social, coalesce(m.pagamento_fgts, 0) pagamento_fgts,\n"
        "       m.id_fgts, m.inscricao_estadual inscricao_estadual_tributo, m.codigo_divida_ativa,\n"
        "       m.numero_parcela_notificacao,\n"
        "       m.renavam, m.unidade_federativa, m.codigo_municipio, m.placa,\n"
        "       coalesce(m.valor_honorario, 0) valor_honorario, pi.codigo codigo_parametro_pag_inss,\n"
        "       fe.e_mail email_fornecedor, f.fone fone_fornecedor, m.codigo_filial,\n"
        "       bf.nome_banco nome_banco_fornecedor, m.novo_renavam\n"
        "  from orbek_fin.item_pagamento_eletronico i\n"
        "  left join orbek_fin.titulo_pagar_modalidade m on m.id_titulo_pagar_modalidade = i.id_titulo_pagar_modalidade\n"
        "  left join orbek_rh.parametro_pagamento_inss pi on pi.id_parametro_pagamento_inss = m.id_parametro_pagamento_inss\n"
        "  left join orbek_fin.banco bf on bf.codigo_banco = m.codigo_banco_fornecedor\n"
        "  join orbek_fin.titulo_pagar t on t.sequencial_titulo_pagar = i.sequencial_titulo_pagar\n"
        "  join orbek_mat.fornecedor f on f.codigo_fornecedor = t.codigo_fornecedor\n"
        "  left join orbek_ven.entidade fe on fe.id_entidade = f.id_entidade\n"
        "  join orbek_fis.empresa e on e.codigo_empresa = t.codigo_empresa\n"
        "  cross join (select cast(cast(:data_pagamento as timestamp) as date) pagamento) d\n"
        " where i.sequencial_pagamento = :sequencial_pagamento\n"
        "union all\n"
        "select 'T', x.id_item_pagamento_transf, 0, ed.codigo_empresa,\n"
        "       substr(x.documento || '/' || coalesce(x.complemento, ''), 1, 35), x.documento,\n"
        "       '00000000', '00000000', to_char(d.pagamento, 'YYYYMMDD'),\n"
        "       cast(d.pagamento as timestamp(0)), null,\n"
        "       'P', 0, 0, 0, 0, 0, 0, 0,\n"
        "       '01', 0, 0, null, 0, x.tipo_documento, null, x.finalidade_doc, x.tipo_conta,\n"
        "       9, 9, x.valor, x.modalidade_pagamento,\n"
        "       ed.tipo_pessoa, ed.razao_social, ed.endereco, ed.bairro, ed.municipio, ed.cep, ed.cgc, ed.uf,\n"
        "       orbek_fin.cpf_15(ed.cgc), ed.cgc, '1',\n"
        "       ag.codigo_banco, ag.codigo_agencia, ag.digito_agencia, cd.numero_conta, cd.digito,\n"
        "       cd.numero_conta, cd.digito,\n"
        "       ed.razao_social, ed.tipo_pessoa, ed.cgc,\n"
        "       null, x.valor, 'X', null, null, null, null, null, null, null, null, null, null,\n"
        "       p.remessa_pix, null, '', '1',\n"
        "       0, '0', null, cast(d.pagamento as timestamp(0)), 0,\n"
        "       ed.tipo_pessoa, ed.cgc, ed.razao_social, null, null, null,\n"
        "       null, null, null, null, null, null, 0,\n"
        "       null, null, null, null, 0,\n"
        "       null, null, null, null,\n"
        "       null, null, null, null,\n"
        "       0, null, null, null, null, null, null\n"
        "  from orbek_fin.item_pagamento_transferencia x\n"
        "  join orbek_fin.pagamento_eletronico p on p.sequencial_pagamento = x.sequencial_pagamento\n"
        "  join orbek_fin.conta_corrente cd on cd.sequencial_conta_corrente = x.sequencial_conta_destino\n"
        "  join orbek_fis.empresa ed on ed.codigo_empresa = cd.codigo_empresa\n"
        "  left join orbek_fin.agencia ag on ag.sequencial_agencia = cd.sequencial_agencia\n"
        "  cross join (select cast(cast(:data_pagamento as timestamp) as date) pagamento) d\n"
        " where x.sequencial_pagamento = :sequencial_pagamento\n"
        ") a\n"
        " order by a.tipo, a.sequencial_item_pagamento\n"
        ") v\n";
    // The union matches columns by position and takes their names from the title half, so a new
    // column must go into both halves at the same place. Transfers fill charges, discounts and
    // days late with 0. qtd_pagamentos and valor_total are computed inside "v", so a condition
    // added after the text narrows the rows but not these two, which still cover the whole batch.
    // A title item without a modality row stays, with a null valor_bruto: it is counted but adds
    // nothing to the sum. The fallback to the supplier's CNPJ for banks 399, 341 and 1 also stands
    // inside informacao_pix; keep both alike.
    return s;
}

// Finds the next file number for the day in :data, one above the highest already stored. With
// PG05129 and PG051210 stored for 5 December, the part from the seventh character on gives 9 and
// 10, and the result is 11; the cast to numeric matters, since as text 9 would sort above 10. When
// no name matches, max is null and coalesce makes the first number 0. The name holds no year, so
// names from the same day of other years count too.
const std::string& SqlRemessaPagamento() {
    // The names stored for the day :data: "PG" + its day and month + digits only.
    static const std::string s =
        "select /*PRG# 3613*/ coalesce(max(cast(substr(nome_arquivo, 7) as numeric)) + 1, 0) remessa\n"
        "  from orbek_fin.pagamento_eletronico\n"
        " where nome_arquivo like 'PG' || to_char(cast(:data as timestamp), 'DDMM') || '%'\n"
        "   and nome_arquivo ~ '^PG[0-9]{4}[0-9]+$'";
    // The regular expression also protects the cast: a name with letters or an extension after the
    // day and month is left out before max reads it, where it would otherwise make the whole query
    // fail.
    return s;
}

// Numbers the lots of a batch, one for each distinct pair of finalidade_doc and
// modalidade_pagamento. The plain union, unlike the "union all" of the item queries, drops
// repeated pairs within and across titles and transfers. Two titles and one transfer with the pair
// 01/03 plus one title with 01/41 give two rows, numbered 1 and 2, both with qtde_lotes 2. As
// pairs are unique, the numbering has no ties and comes out the same on each run over the same
// items.
const std::string& SqlLotePagamento() {
    static const std::string s =
        "select /*PRG# 3613*/ l.finalidade_doc, l.modalidade_pagamento,\n"
        "       row_number() over (order by l.finalidade_doc, l.modalidade_pagamento) numero_lote,\n"
        "       count(*) over () qtde_lotes\n"
        "  from (select m.finalidade_doc, m.modalidade_pagamento\n"
        "          from orbek_fin.item_pagamento_eletronico i\n"
        "          join orbek_fin.titulo_pagar_modalidade m on m.id_titulo_pagar_modalidade = i.id_titulo_pagar_modalidade\n"
        "         where i.sequencial_pagamento = :sequencial_pagamento and m.finalidade_doc is not null\n"
        "        union\n"
        "        select x.finalidade_doc, x.modalidade_pagamento\n"
        "          from orbek_fin.item_pagamento_transferencia x\n"
        "         where x.sequencial_pagamento = :sequencial_pagamento and x.finalidade_doc is not null) l\n"
        " order by numero_lote";
    // Items with a null finalidade_doc belong to no lot, so a batch made up only of these returns
    // no rows. SqlBaseArquivo exposes both columns of the pair under the same names, which lets a
    // lot's condition select its items there.
    return s;
}

// A short list of the batch's items, in the order SqlBaseArquivo uses: titles before transfers,
// then by item number. A transfer has no supplier or due date, so it shows the company that owns
// the destination account and the batch's payment date instead. Item numbers of the two halves
// come from different tables and can coincide; only together with tipo do they identify an item.
const std::string& SqlTituloPagamento() {
    static const std::string s =
        "select /*PRG# 3613*/ 'D' tipo, i.sequencial_item_pagamento, t.numero_titulo, f.razao_social,\n"
        "       m.modalidade_pagamento, t.data_vencimento, m.valor\n"
        "  from orbek_fin.item_pagamento_eletronico i\n"
        "  join orbek_fin.titulo_pagar t on t.sequencial_titulo_pagar = i.sequencial_titulo_pagar\n"
        "  join orbek_mat.fornecedor f on f.codigo_fornecedor = t.codigo_fornecedor\n"
        "  left join orbek_fin.titulo_pagar_modalidade m on m.id_titulo_pagar_modalidade = i.id_titulo_pagar_modalidade\n"
        " where i.sequencial_pagamento = :sequencial_pagamento\n"
        "union all\n"
        "select 'T', x.id_item_pagamento_transf, x.documento, e.razao_social, x.modalidade_pagamento,\n"
        "       p.data_pagamento, x.valor\n"
        "  from orbek_fin.item_pagamento_transferencia x\n"
        "  join orbek_fin.pagamento_eletronico p on p.sequencial_pagamento = x.sequencial_pagamento\n"
        "  join orbek_fin.conta_corrente c on c.sequencial_conta_corrente = x.sequencial_conta_destino\n"
        "  join orbek_fis.empresa e on e.codigo_empresa = c.codigo_empresa\n"
        " where x.sequencial_pagamento = :sequencial_pagamento\n"
        " order by 1, 2";
    return s;
}

// Reads one bank's remittance setting with the blanks at both ends removed. A caller has three
// cases to tell apart: no row for an unknown bank, a null where the column is null, and a text,
// which is empty if the column held only blanks.
const std::string& SqlBancoRemessa() {
    static const std::string s =
        "select /*PRG# 3613*/ trim(remessa_pagamento_eletronico) remessa_pagamento_eletronico\n"
        "  from orbek_fin.banco\n"
        " where codigo_banco = :codigo_banco";
    return s;
}

} // namespace orbek
