/*
 * Builds the SQL text that reads, inserts, changes, deletes and totals a title's payment
 * instructions; it runs nothing itself. One column list feeds the read, insert and update
 * statements, so a column added there reaches all three and has to exist in the table under that
 * exact name. The read query hands out the payee account and PIX columns under their stored names
 * after filling nulls from the supplier. The write statements bind parameters named as the
 * upper-cased columns, while update and delete find their row through the key parameter with the
 * OLD_ prefix.
 */
#include "payables/titulo_pagar_modalidade_sql.h"

#include <algorithm>
#include <cctype>

namespace orbek {

namespace {

// The payee account columns the read query computes ahead of the stored ones.
const char* const kContaFornecedorModalidadeSql[] = {"codigo_banco_fornecedor", "codigo_agencia_fornecedor",
                                                     "digito_agencia_fornecedor", "conta_corrente_fornecedor",
                                                     "digito_conta_fornecedor", "tipo_pessoa_favorecido", "tipo_chave",
                                                     "chave_pix"};

// Turns a column name into its parameter name, as in valor to VALOR. The lambda takes an unsigned
// char because std::toupper is undefined for negative char values.
std::string maiusculasModalidadeSql(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

} // namespace

// The list is built on first use and handed out by reference, so callers share one object for the
// life of the program. Its order sets the order of columns and parameters in the statements built
// from it.
const std::vector<std::string>& ColunasModalidade() {
    static const std::vector<std::string> c = {
        "id_titulo_pagar_modalidade", "sequencial_titulo_pagar", "valor", "modalidade_pagamento",
        "razao_social_favorecido", "tipo_pessoa_favorecido", "cnpj_cpf_favorecido", "codigo_banco_fornecedor",
        "codigo_agencia_fornecedor", "digito_agencia_fornecedor", "conta_corrente_fornecedor", "digito_conta_fornecedor",
        "tipo_documento", "campo_livre", "finalidade_doc", "tipo_conta", "instrucao", "carteira", "valor_documento",
        "fator_vencimento", "codigo_banco", "codigo_empresa_local", "digito_codigo_barra", "nosso_numero",
        "hora_consulta_saldo", "codigo_banco_modalidade", "codigo_compensacao", "id_parametro_pagamento_inss",
        "descricao_modalidade", "tipo_contribuinte", "id_contribuinte", "nome_contribuinte", "codigo_receita_tributo",
        "numero_referencia_tributo", "codigo_divida_ativa", "inscricao_estadual", "numero_parcela_notificacao", "exercicio",
        "renavam", "unidade_federativa", "codigo_municipio", "placa", "valor_receita_bruta_acumulada", "pagamento_fgts",
        "id_fgts", "numero_lacre_conect_social", "digito_lacre_conect_social", "codigo_filial", "linha_digitavel_boleto",
        "valor_honorario", "codigo_indice", "codigo_barra_boleto", "valor_outras_entidades", "id_tipo_codbar",
        "novo_renavam", "codigo_rastreamento", "reconhecimento_divida", "codigo_motivo_alegacao", "moeda",
        "data_vencimento_boleto", "data_pagamento_boleto", "razao_social_pagador", "tipo_pessoa_pagador",
        "cnpj_cpf_pagador", "razao_social_sacador", "tipo_pessoa_sacador", "cnpj_cpf_sacador", "tipo_chave", "chave_pix",
        "pix_qrcode", "indicativo_forma_pagamento", "comp_tipo_servico", "finalidade_ted"};
    return c;
}

// Each payee column falls back on its own and on null alone: the row's value, then the supplier's,
// then, for the bank account columns, the entity's account. A stored empty text is not null and
// stops the fallback. The bigint step drops decimals before the cast to text, so a stored agency
// 1234 reads as '1234' and has the same type as the text values behind it.
std::string SqlTituloModalidade() {
    std::string s =
        "select /*PRG #4044*/\n"
        "       coalesce(m.codigo_banco_fornecedor, f.codigo_banco, cce.codigo_banco) as codigo_banco_fornecedor,\n"
        "       coalesce(m.codigo_agencia_fornecedor::bigint::text, f.codigo_agencia, cce.agencia, cce.codigo_agencia)"
        " as codigo_agencia_fornecedor,\n"
        "       coalesce(m.digito_agencia_fornecedor, f.digito_agencia, cce.digito_agencia) as digito_agencia_fornecedor,\n"
        "       coalesce(m.conta_corrente_fornecedor::bigint::text, f.conta_corrente_fornecedor, cce.conta, cce.conta_corrente)"
        " as conta_corrente_fornecedor,\n"
        "       coalesce(m.digito_conta_fornecedor, f.digito_conta_corrente, cce.digito_conta) as digito_conta_fornecedor,\n"
        "       coalesce(m.tipo_pessoa_favorecido, f.tipo_pessoa) as tipo_pessoa_favorecido,\n"
        "       coalesce(m.tipo_chave, f.tipo_chave) as tipo_chave,\n"
        "       coalesce(m.chave_pix, f.chave_pix) as chave_pix";
    // The columns already computed above are skipped here. Otherwise the result would hold two
    // columns of the same name, one with the fallback and one with the raw stored value.
    for (const std::string& c : ColunasModalidade()) {
        if (std::find(std::begin(kContaFornecedorModalidadeSql), std::end(kContaFornecedorModalidadeSql), c) !=
            std::end(kContaFornecedorModalidadeSql))
            continue;
        s += ",\n       m." + c;
    }
    // The lateral subquery stops at one active account, the lowest key, so a supplier with several
    // accounts does not multiply the instruction rows. The left joins keep a row whose supplier,
    // bank or INSS parameter is not found. The totals come from an aggregate without grouping,
    // which yields exactly one row, so the cross join repeats the same title totals on each
    // instruction. The digitable line is cut into four blocks of 12 characters, starting at 1, 13,
    // 25 and 37.
    s += ",\n"
         "       bf.nome_banco as banco_credito, bm.nome_banco as banco_modalidade, bm.leiaute_pagfor,\n"
         "       pi.codigo as codigo_parametro_pag_inss, substr(pi.descricao, 1, 250) as descricao_parametro_pag_inss,\n"
         "       tot.valor_total_liquidado, tot.valor_total_rejeitado, tot.valor_total_lancado,\n"
         "       substr(m.linha_digitavel_boleto, 1, 12) as linha_digitavel_bloco1,\n"
         "       substr(m.linha_digitavel_boleto, 13, 12) as linha_digitavel_bloco2,\n"
         "       substr(m.linha_digitavel_boleto, 25, 12) as linha_digitavel_bloco3,\n"
         "       substr(m.linha_digitavel_boleto, 37, 12) as linha_digitavel_bloco4\n"
         "  from orbek_fin.titulo_pagar_modalidade m\n"
         "  join orbek_fin.titulo_pagar t on t.sequencial_titulo_pagar = m.sequencial_titulo_pagar\n"
         "  left join orbek_mat.fornecedor f on f.codigo_fornecedor = t.codigo_fornecedor\n"
         "  left join lateral (select c.* from orbek_fin.conta_corrente_entidade c\n"
         "                      where c.id_entidade = f.id_entidade and c.ativa = 1\n"
         "                      order by c.id_conta_corrente_entidade limit 1) cce on true\n"
         "  left join orbek_fin.banco bf on bf.codigo_banco = coalesce(m.codigo_banco_fornecedor, f.codigo_banco, cce.codigo_banco)\n"
         "  left join orbek_fin.banco bm on bm.codigo_banco = m.codigo_banco_modalidade\n"
         "  left join orbek_rh.parametro_pagamento_inss pi on pi.id_parametro_pagamento_inss = m.id_parametro_pagamento_inss\n"
         "  cross join (select coalesce(sum(x.valor) filter (where exists (select 1 from orbek_fin.item_pagamento_eletronico i\n"
         "                                   where i.id_titulo_pagar_modalidade = x.id_titulo_pagar_modalidade and i.retorno = 'O')), 0)\n"
         "                     as valor_total_liquidado,\n"
         "                     coalesce(sum(x.valor) filter (where exists (select 1 from orbek_fin.item_pagamento_eletronico i\n"
         "                                   where i.id_titulo_pagar_modalidade = x.id_titulo_pagar_modalidade and i.retorno = 'R')), 0)\n"
         "                     as valor_total_rejeitado,\n"
         "                     coalesce(sum(x.valor), 0) as valor_total_lancado\n"
         "                from orbek_fin.titulo_pagar_modalidade x\n"
         "               where x.sequencial_titulo_pagar = :SEQUENCIAL_TITULO_PAGAR::double precision) tot\n"
         " where m.sequencial_titulo_pagar = :SEQUENCIAL_TITULO_PAGAR::double precision\n"
         " order by m.id_titulo_pagar_modalidade";
    return s;
}

std::string SqlInsereModalidade() {
    std::string colunas, valores;
    // Both lists grow in the same pass, so the nth column and the nth parameter belong together:
    // valor is third on one side and :VALOR third on the other.
    for (const std::string& c : ColunasModalidade()) {
        colunas += (colunas.empty() ? "" : ", ") + c;
        valores += (valores.empty() ? ":" : ", :") + maiusculasModalidadeSql(c);
    }
    return "insert /*PRG #4044*/ into orbek_fin.titulo_pagar_modalidade (" + colunas + ")\nvalues (" + valores + ")";
}

// Sets every stored column except the key, whether it changed or not, so the caller has to bind a
// value for each of them.
std::string SqlAlteraModalidade() {
    std::string s = "update /*PRG #4044*/ orbek_fin.titulo_pagar_modalidade set ";
    bool primeira = true;
    for (const std::string& c : ColunasModalidade()) {
        // The key is what the where clause searches by, so it stays out of the set list. It is
        // also the first column, which is why a flag and not the loop position decides where the
        // commas go.
        if (c == "id_titulo_pagar_modalidade") continue;
        s += (primeira ? "" : ", ") + c + " = :" + maiusculasModalidadeSql(c);
        primeira = false;
    }
    return s + "\n where id_titulo_pagar_modalidade = :OLD_ID_TITULO_PAGAR_MODALIDADE";
}

// Removes one row by its key; a key that is no longer there deletes nothing and raises no database
// error.
std::string SqlExcluiModalidade() {
    return "delete /*PRG #4044*/ from orbek_fin.titulo_pagar_modalidade where id_titulo_pagar_modalidade = "
           ":OLD_ID_TITULO_PAGAR_MODALIDADE";
}

// The aggregate has no grouping, so a title without instructions still gives one row, and coalesce
// turns its null sums into 0; without it a title with no rejected row would get a null total.
// Testing with exists instead of joining counts an instruction once even when several items or
// settlements point to it. With instructions of 100 and 50, the 50 returned as 'R', valor_total is
// 150 - 50 = 100.
std::string SqlTotalModalidade() {
    return "select /*PRG #4044*/\n"
           "       coalesce(sum(m.valor), 0)\n"
           "       - coalesce(sum(m.valor) filter (where exists (select 1 from orbek_fin.item_pagamento_eletronico i\n"
           "                  where i.id_titulo_pagar_modalidade = m.id_titulo_pagar_modalidade and i.retorno = 'R')), 0)\n"
           "         as valor_total,\n"
           "       coalesce(sum(m.valor) filter (where exists (select 1 from orbek_fin.pagamento_titulo p\n"
           "                  where p.id_titulo_pagar_modalidade = m.id_titulo_pagar_modalidade)), 0) as valor_modalidade_baixada\n"
           "  from orbek_fin.titulo_pagar_modalidade m\n"
           " where m.sequencial_titulo_pagar = :SEQUENCIAL_TITULO_PAGAR::double precision";
}

} // namespace orbek
