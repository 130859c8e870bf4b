/*
 * Supplies the SQL through which the note, its material and species items and its tax lines are
 * read and written back. The Sql functions return select texts whose parameters the caller binds,
 * and the PreparaAtualizacao functions fill an UpdateSQL with the insert, update and delete for
 * the same rows. Most of those statements are generated from constant column lists, where a column
 * and its parameter share one name. Updates and deletes find their row by the key's :OLD_
 * parameter. Nothing here runs a statement or keeps state between calls, so the functions can be
 * called in any order.
 */
#include "payables/nota_entrada_sql.h"

namespace orbek {

// Both forms share one select, so a single note and the company's list carry the same fields.
// Every lookup is a left join: a note without a supplier, commitment or carrier still comes back,
// with those descriptions null. An inner join here would make such notes vanish from the list.
std::string SqlNotaEntrada(bool UmaNota) {
    // Names taken from the joined tables are for display only: none of them is in kColunasNota, so
    // a save through that list never writes them. The cattle owner's name takes two steps, from
    // the purchase order to its owner entity, and is null when the note has no order.
    std::string s =
        "select /*PRG# 3337*/ n.sequencial_nota_entrada, n.codigo_empresa, n.codigo_fornecedor, n.nota_entrada,"
        "       n.serie, n.especie, n.documento, n.numero_complemento, n.origem, n.data_emissao, n.data_entrada,"
        "       n.sequencial_categoria_entrada, n.total_produtos, n.descontos, n.frete, n.despesas_acessorias,"
        "       n.valor_ipi, n.valor_total, n.codigo_empenho, n.codigo_objeto_custo, n.sequencial_transportadora,"
        "       n.especie_volumes, n.peso_bruto, n.peso_liquido, n.placa_veiculo, n.uf_placa,"
        "       n.id_ordem_compra_gado, n.codigo_indice, n.tipo_frete, n.impressao_base_icms, n.complemento,"
        "       n.tipo, n.numero_lote, n.sequencial_condicao_pagamento, n.observacoes, n.observacoes_adicionais,"
        "       n.id_propriedade_rural, n.acerto_pessoa_juridica, n.situacao, n.uso_interno, n.uf,"
        "       f.razao_social as razao_social_fornecedor, f.cgc as cgc_fornecedor, f.id_entidade,"
        "       c.descricao as nome_categoria, e.descricao as descricao_empenho,"
        "       o.descricao as descricao_objeto_custo, t.razao_social as razao_social_transportadora,"
        "       pr.descricao as \"Propriedade Rural\", pe.nome as nome_pecuarista_ordem_compra,"
        "       i.descricao as descricao_indice, cp.codigo_condicao_pagamento,"
        "       cp.descricao as desc_condicao_pagamento"
        "  from orbek_mat.nota_entrada n"
        "  left join orbek_mat.fornecedor f on f.codigo_fornecedor = n.codigo_fornecedor"
        "  left join orbek_mat.categoria_nota_entrada c on c.sequencial_categoria_entrada = n.sequencial_categoria_entrada"
        "  left join orbek_ger.empenho e on e.codigo_empenho = n.codigo_empenho"
        "  left join orbek_ger.objeto_custo o on o.codigo_objeto_custo = n.codigo_objeto_custo"
        "  left join orbek_ven.transportadora t on t.sequencial_transportadora = n.sequencial_transportadora"
        "  left join orbek_pec.propriedade_rural pr on pr.id_propriedade_rural = n.id_propriedade_rural"
        "  left join orbek_pec.ordem_compra_gado oc on oc.id_ordem_compra_gado = n.id_ordem_compra_gado"
        "  left join orbek_ven.entidade pe on pe.id_entidade = oc.id_entidade_proprietario"
        "  left join orbek_fin.indice i on i.codigo_indice = n.codigo_indice"
        "  left join orbek_ven.condicao_pagamento cp on cp.sequencial_condicao_pagamento = n.sequencial_condicao_pagamento";
    // The two filters name different parameters, so the caller must bind the one belonging to the
    // form it asked for. The list runs from the latest entry date back and, within one date, from
    // the highest note number down. Since a descending sort puts nulls first, notes without an
    // entry date lead it.
    if (UmaNota)
        s += " where n.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA::double precision";
    else
        s += " where n.codigo_empresa = :CODIGO_EMPRESA::double precision order by n.data_entrada desc, n.nota_entrada desc";
    return s;
}

namespace {
// The written columns of a note row.
const char* const kColunasNota[] = {
    "codigo_empresa", "codigo_fornecedor", "nota_entrada", "serie", "especie", "documento", "numero_complemento",
    "origem", "data_emissao", "data_entrada", "sequencial_categoria_entrada", "total_produtos", "descontos", "frete",
    "despesas_acessorias", "valor_ipi", "valor_total", "codigo_empenho", "codigo_objeto_custo",
    "sequencial_transportadora", "especie_volumes", "peso_bruto", "peso_liquido", "placa_veiculo", "uf_placa",
    "id_ordem_compra_gado", "codigo_indice", "tipo_frete", "impressao_base_icms", "complemento", "tipo",
    "numero_lote", "sequencial_condicao_pagamento", "observacoes", "observacoes_adicionais", "id_propriedade_rural",
    "acerto_pessoa_juridica", "situacao", "uso_interno", "uf"};

// "insert into T (k, c...) values (:k, :c...)", "update T set c = :c... where k = :OLD_k" and
// "delete from T where k = :OLD_k".
template <std::size_t N>
void neAtualizacao(db::UpdateSQL& u, const std::string& Tabela, const std::string& Chave, const char* const (&Colunas)[N]) {
    // The key opens the names and the values, so each column after it can add its own comma. The
    // set list starts empty and has to test for its first entry. As the key never enters the set
    // list, an update cannot renumber a row.
    std::string nomes = Chave, valores = ":" + Chave, sets;
    for (const char* c : Colunas) {
        nomes += std::string(", ") + c;
        valores += std::string(", :") + c;
        sets += (sets.empty() ? std::string() : std::string(", ")) + c + " = :" + c;
    }
    // The key is inserted from its own parameter, so the row must already hold its sequence number
    // when the insert runs.
    u.InsertSQL().setText("insert into " + Tabela + " (" + nomes + ") values (" + valores + ")");
    // Every listed column is set, changed or not. The row being saved must therefore hold current
    // values even for columns the user did not touch, or older values would overwrite them.
    u.ModifySQL().setText("update " + Tabela + " set " + sets + " where " + Chave + " = :OLD_" + Chave);
    u.DeleteSQL().setText("delete from " + Tabela + " where " + Chave + " = :OLD_" + Chave);
}

// A column added here enters both the insert and the update, and its name must be valid as a
// column and as a parameter. The stored valor_total_item is separate from the "Valor Total" that
// SqlItemNota computes while reading; writing one does not set the other.
const char* const kColunasItemNota[] = {
    "sequencial_nota_entrada", "descricao", "codigo_unidade_medida", "peso", "valor_unitario", "quantidade",
    "aliquota_icms", "valor_total_item", "reducao_icms", "aliquota_ipi", "valor_ipi", "codigo_situacao_tributaria",
    "situacao_tributaria_ipi", "id_classificacao_fiscal", "codigo_base_credito_piscofins",
    "codigo_tipo_credito_piscofins", "situacao_tributaria_pis", "situacao_tributaria_cofins", "base_calculo_pis",
    "base_calculo_cofins", "aliquota_percentual_pis", "aliquota_percentual_cofins", "cred_presumido_piscofins",
    "valor_pis_nfe", "valor_cofins_nfe"};

// The stored valor_total is written from the row as it stands, while SqlItemEspecieNota computes
// "TOTAL DOS PRODUTOS" from quantity and unit value. Whoever changes either factor has to refresh
// valor_total as well, or the two will differ.
const char* const kColunasItemEspecie[] = {
    "sequencial_nota_entrada", "id_especie_gado", "quantidade", "valor_unitario", "valor_total", "aliquota_icms",
    "codigo_situacao_tributaria", "codigo_unidade_medida", "situacao_tributaria_ipi", "base_calculo_ipi",
    "base_calculo_icms", "aliquota_ipi_nfe", "valor_ipi_nfe", "situacao_tributaria_pis", "base_calculo_pis",
    "aliquota_percentual_pis", "valor_pis_nfe", "situacao_tributaria_cofins", "base_calculo_cofins",
    "aliquota_percentual_cofins", "valor_cofins_nfe", "reducao_base_icms", "codigo_tipo_credito_piscofins",
    "codigo_base_credito_piscofins", "cred_presumido_piscofins"};

// imposto_calculado and origem, which SqlOutraTributacao reads from the same table, are absent
// from this list, so an update through it leaves them as they were.
const char* const kColunasTributacao[] = {
    "sequencial_nota_entrada", "codigo_tipo_imposto", "codigo_tipo_tributacao", "codigo_natureza_operacao",
    "base_calculo", "aliquota", "imposto_creditado", "observacoes", "reducao_base_icms", "id_tributacao_base",
    "aliquota_icms_corresp"};
} // namespace

// uso_interno belongs to this column list and is rewritten by each update, unlike in
// PreparaAtualizacaoListaNota, where only the insert sets it.
void PreparaAtualizacaoNota(db::UpdateSQL& u) {
    neAtualizacao(u, "orbek_mat.nota_entrada", "sequencial_nota_entrada", kColunasNota);
}

namespace {
// The list's written columns and the expression each is stored through ("" : the value as it is).
struct ColunaListaNota {
    // Serves as the column name and, with a colon before it, as the parameter name. An expression
    // in the other two fields must spell that same parameter itself.
    const char* Nome;
    // Must not be null, because its first character is read without a test; "" is the way to say
    // that no expression applies.
    const char* Modifica;  // expression on update
    // Null and "" mean different things here: null reuses the update expression, while "" drops it
    // and stores the raw value. An empty frete (null) becomes 0 on insert and on update; an empty
    // descontos ("") stays null on insert and becomes 0 on update.
    const char* Insere;    // expression on insert (null: as on update)
};
// The expressions hold the defaults for empty fields: 0 for amounts, 'N' for conferida and 'F' for
// situacao. The casts give a null parameter a definite type. On insert the two dates lose their
// time of day, so 14:30 is stored as 00:00 of the same day; an update stores them as they come.
// Columns such as nota_saida and conferida are not in SqlNotaEntrada's select, so the query used
// with these statements has to supply them.
const ColunaListaNota kColunasListaNota[] = {
    {"codigo_empresa", "", nullptr}, {"serie", "", nullptr}, {"especie", "", nullptr},
    {"data_emissao", "", "date_trunc('day', :data_emissao::timestamp)"}, {"data_entrada", "", "date_trunc('day', :data_entrada::timestamp)"},
    {"despesas_acessorias", "", nullptr},
    {"valor_total", "nvl(:valor_total::double precision, 0)", ""},
    {"descontos", "nvl(:descontos::double precision, 0)", ""},
    {"total_produtos", "nvl(:total_produtos::double precision, 0)", nullptr},
    {"nota_saida", "", nullptr}, {"origem", "", nullptr},
    {"conferida", "nvl(:conferida::varchar, 'N')", nullptr},
    {"aliquota_icms", "nvl(:aliquota_icms::double precision, 0)", nullptr},
    {"isentos_icms", "nvl(:isentos_icms::double precision, 0)", nullptr},
    {"outras_icms", "nvl(:outras_icms::double precision, 0)", nullptr},
    {"base_ipi", "nvl(:base_ipi::double precision, 0)", nullptr},
    {"aliquota_ipi", "nvl(:aliquota_ipi::double precision, 0)", nullptr},
    {"valor_ipi", "nvl(:valor_ipi::double precision, 0)", nullptr},
    {"isentos_ipi", "nvl(:isentos_ipi::double precision, 0)", nullptr},
    {"outras_ipi", "nvl(:outras_ipi::double precision, 0)", nullptr},
    {"observacoes", "", nullptr},
    {"frete", "nvl(:frete::double precision, 0)", nullptr},
    {"situacao", "nvl(:situacao::varchar, 'F')", nullptr},
    {"codigo_objeto_custo", "", nullptr}, {"codigo_empenho", "", nullptr},
    {"sequencial_categoria_entrada", "", nullptr}, {"documento", "", nullptr},
    {"sequencial_transportadora", "", nullptr}, {"id_propriedade_rural", "", nullptr},
    {"especie_volumes", "", nullptr}, {"peso_bruto", "", nullptr}, {"peso_liquido", "", nullptr},
    {"codigo_fornecedor", "", nullptr}, {"nota_entrada", "", nullptr}, {"complemento", "", nullptr},
    {"tipo", "", nullptr}, {"observacoes_adicionais", "", nullptr}, {"impressao_base_icms", "", nullptr},
    {"placa_veiculo", "", nullptr}, {"uf_placa", "", nullptr}, {"uf", "trim(:uf::varchar)", nullptr},
    {"numero_complemento", "", nullptr}, {"id_ordem_compra_gado", "", nullptr}, {"codigo_indice", "", nullptr},
    {"tipo_frete", "", nullptr}, {"numero_lote", "", nullptr}, {"sequencial_condicao_pagamento", "", nullptr},
    {"acerto_pessoa_juridica", "", nullptr}};
} // namespace

// Writes the same table as PreparaAtualizacaoNota, but passes values through the expressions of
// kColunasListaNota, so the defaults are applied by the database and the row in memory may still
// show a null after the save.
void PreparaAtualizacaoListaNota(db::UpdateSQL& u) {
    // uso_interno and senha are placed in the insert alone. The update leaves both as first
    // stored, so a change to either of them in the row is not saved by these statements.
    std::string nomes = "sequencial_nota_entrada, uso_interno, senha", valores = ":sequencial_nota_entrada, :uso_interno, :senha",
                sets;
    for (const ColunaListaNota& c : kColunasListaNota) {
        const std::string simples = std::string(":") + c.Nome;
        // The update form is settled first because the insert form may fall back on it. An empty
        // expression gives the plain parameter, for example ":serie".
        const std::string modifica = *c.Modifica ? std::string(c.Modifica) : simples;
        // The null test has to come before the pointer is read. Traced: frete has null and takes
        // its nvl from the update; valor_total has "" and takes ":valor_total"; data_emissao has
        // its own text and takes the date_trunc, although its update uses ":data_emissao".
        const std::string insere = c.Insere == nullptr ? modifica : (*c.Insere ? std::string(c.Insere) : simples);
        // Names and values grow in the same pass, which keeps the nth value under the nth column.
        // Adding to one without the other would shift every later value into the wrong column.
        nomes += std::string(", ") + c.Nome;
        valores += ", " + insere;
        sets += (sets.empty() ? std::string() : std::string(", ")) + c.Nome + " = " + modifica;
    }
    u.InsertSQL().setText("insert /*PRG# 3343*/ into orbek_mat.nota_entrada (" + nomes + ") values (" + valores + ")");
    u.ModifySQL().setText("update /*PRG# 3343*/ orbek_mat.nota_entrada set " + sets +
                          " where sequencial_nota_entrada = :OLD_sequencial_nota_entrada");
    // Only the note row is named here. What happens to its items and tax lines depends on the
    // database or on the caller.
    u.DeleteSQL().setText("delete /*PRG# 3343*/ from orbek_mat.nota_entrada"
                          " where sequencial_nota_entrada = :OLD_sequencial_nota_entrada");
}

// Some descriptions come out under two names, such as descricao_unidade and
// descricao_unidade_medida, so a reader of either name finds its field; check for uses before
// dropping one. quantidade_total is a window sum repeated on each row: quantities 10 and 5 give 15
// on both. "Valor Total" follows the rule of ValorTotalItem: at 2.50 with weight 100 and quantity
// 4, a 'KG' item gives 250 and another unit gives 10. The unit is compared in upper case, and a
// null unit falls to the quantity side.
std::string SqlItemNota() {
    return "select /*PRG# 3337*/ i.*, substr(i.descricao, 1, 250)::varchar(250) as descricao_item,"
           "       u.descricao as descricao_unidade, cf.codigo_classificacao as codigo_classificacao_fiscal,"
           "       cf.descricao as descricao_classificacao_fiscal, st.descricao as descricao_situacao_icms,"
           "       sp.descricao as descricao_situacao_pis,"
           "       u.descricao as descricao_unidade_medida, st.descricao as descricao_situacao_tributaria,"
           "       si.descricao as descricao_situacao_ipi, bc.descricao as descricao_base_credito,"
           "       tc.descricao as descricao_tipo_credito, sp.descricao as descricao_situacao_pis_cofins,"
           "       sum(i.quantidade) over () as quantidade_total,"
           "       case when upper(i.codigo_unidade_medida) = 'KG' then i.valor_unitario * i.peso"
           "            else i.valor_unitario * i.quantidade end as \"Valor Total\""
           "  from orbek_pec.item_descricao_nota i"
           "  left join orbek_mat.unidade_medida u on u.codigo_unidade_medida = i.codigo_unidade_medida"
           "  left join orbek_fis.classificacao_fiscal cf on cf.id_classificacao_fiscal = i.id_classificacao_fiscal"
           "  left join orbek_fis.situacao_tributaria st on st.codigo_situacao_tributaria = i.codigo_situacao_tributaria"
           "  left join orbek_fis.situacao_tributaria_pis_cofins sp on sp.codigo_situacao_tributaria = i.situacao_tributaria_pis"
           "  left join orbek_fis.situacao_tributaria_ipi si on si.codigo_situacao_tributaria = i.situacao_tributaria_ipi"
           "  left join orbek_fis.base_credito_pis_cofins bc on bc.codigo_credito = i.codigo_base_credito_piscofins"
           "  left join orbek_fis.tipo_credito_pis_cofins tc on tc.codigo_credito = i.codigo_tipo_credito_piscofins"
           " where i.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA::double precision"
           " order by i.id_item_descricao_nota";
}

// The query returns the whole item row through i.*, but only the columns of kColunasItemNota go
// back. A table column missing from that list can be read and edited without ever being saved.
void PreparaAtualizacaoItemNota(db::UpdateSQL& u) {
    neAtualizacao(u, "orbek_pec.item_descricao_nota", "id_item_descricao_nota", kColunasItemNota);
}

// The total here is quantity times unit value whatever the unit, with no weight case as in
// SqlItemNota: 20 at 1500 gives 30000. If either factor is null, the total is null too.
std::string SqlItemEspecieNota() {
    return "select /*PRG# 3337*/ i.*, g.descricao, i.quantidade * i.valor_unitario as \"TOTAL DOS PRODUTOS\","
           "       st.descricao as descricao_situacao_icms, u.descricao as descricao_unidade,"
           "       sp.descricao as descricao_situacao_pis,"
           "       u.descricao as desc_unidade_medida, st.descricao as descricao_situacao_tributaria,"
           "       si.descricao as descricao_situacao_ipi, bc.descricao as descricao_base_credito,"
           "       tc.descricao as descricao_tipo_credito, sp.descricao as descricao_situacao_pis_cofins"
           "  from orbek_pec.item_especie_nota i"
           "  left join orbek_pec.especie_gado g on g.id_especie_gado = i.id_especie_gado"
           "  left join orbek_mat.unidade_medida u on u.codigo_unidade_medida = i.codigo_unidade_medida"
           "  left join orbek_fis.situacao_tributaria st on st.codigo_situacao_tributaria = i.codigo_situacao_tributaria"
           "  left join orbek_fis.situacao_tributaria_pis_cofins sp on sp.codigo_situacao_tributaria = i.situacao_tributaria_pis"
           "  left join orbek_fis.situacao_tributaria_ipi si on si.codigo_situacao_tributaria = i.situacao_tributaria_ipi"
           "  left join orbek_fis.base_credito_pis_cofins bc on bc.codigo_credito = i.codigo_base_credito_piscofins"
           "  left join orbek_fis.tipo_credito_pis_cofins tc on tc.codigo_credito = i.codigo_tipo_credito_piscofins"
           " where i.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA::double precision"
           " order by i.id_item_especie_nota";
}

void PreparaAtualizacaoItemEspecieNota(db::UpdateSQL& u) {
    neAtualizacao(u, "orbek_pec.item_especie_nota", "id_item_especie_nota", kColunasItemEspecie);
}

// Lines are read from a view, limited to tax types 1 and 2 and taxation kinds 1 to 5. Sorting by
// type and then by key keeps the lines of one tax together and in a stable order.
std::string SqlTributacao() {
    return "select /*PRG# 3337*/ v.* from orbek_mat.v_tributacao_entrada v"
           " where v.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA::double precision"
           "   and v.codigo_tipo_imposto in (1, 2) and v.codigo_tipo_tributacao between 1 and 5"
           " order by v.codigo_tipo_imposto, v.sequencial_tributacao_entrada";
}

// Saves go to the base table, not to the view that SqlTributacao reads. The link between them is
// sequencial_tributacao_entrada, so the view must go on exposing that key unchanged.
void PreparaAtualizacaoTributacao(db::UpdateSQL& u) {
    neAtualizacao(u, "orbek_mat.tributacao_entrada", "sequencial_tributacao_entrada", kColunasTributacao);
}

// For country 55, types 1 and 2 are kept out, as SqlTributacao lists them; for another country
// they are included. With CODIGO_PAIS null the comparison is neither true nor false, so the result
// is the same as for 55. The nature's name comes from a subselect with min because a join on a
// code with several rows would repeat the tax line and inflate total_impostos. That total sits on
// the rows themselves, so a note without lines returns no total at all, not a 0.
std::string SqlOutraTributacao() {
    return "select /*PRG# 3337*/ t.sequencial_tributacao_entrada, t.sequencial_nota_entrada, t.codigo_tipo_imposto,"
           "       t.codigo_tipo_tributacao, t.codigo_natureza_operacao, t.base_calculo, t.aliquota,"
           "       t.imposto_creditado, t.imposto_calculado, t.origem, ti.descricao as nome_imposto,"
           "       (select min(n.nome) from orbek_mat.natureza_operacao n"
           "         where n.codigo_natureza_operacao = t.codigo_natureza_operacao) as descricao_natureza_operacao,"
           "       sum(t.imposto_creditado) over () as total_impostos"
           "  from orbek_mat.tributacao_entrada t"
           "  left join orbek_fis.tipo_imposto ti on ti.codigo_tipo_imposto = t.codigo_tipo_imposto"
           " where t.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA::double precision"
           "   and t.codigo_tipo_tributacao = 1"
           "   and (:CODIGO_PAIS::double precision <> 55 or t.codigo_tipo_imposto not in (1, 2))"
           " order by t.sequencial_tributacao_entrada";
}

// Written out by hand because the insert fixes codigo_tipo_tributacao at 1, the one kind
// SqlOutraTributacao selects; with another value the new line would disappear from the list when
// it is read again. Empty base, rate and tax are inserted as 0, so later sums and products meet no
// null.
void PreparaAtualizacaoOutraTributacao(db::UpdateSQL& u) {
    u.InsertSQL().setText(
        "insert into orbek_mat.tributacao_entrada (sequencial_tributacao_entrada, sequencial_nota_entrada,"
        " codigo_tipo_imposto, codigo_tipo_tributacao, base_calculo, aliquota, imposto_creditado,"
        " codigo_natureza_operacao)"
        " values (:sequencial_tributacao_entrada, :sequencial_nota_entrada, :codigo_tipo_imposto, 1,"
        " nvl(:base_calculo::double precision, 0), nvl(:aliquota::double precision, 0),"
        " nvl(:imposto_creditado::double precision, 0), :codigo_natureza_operacao)");
    // codigo_tipo_tributacao is left out of the set list, so an edited line keeps the kind it was
    // inserted with and stays within the query's filter.
    u.ModifySQL().setText(
        "update orbek_mat.tributacao_entrada set sequencial_nota_entrada = :sequencial_nota_entrada,"
        " codigo_tipo_imposto = :codigo_tipo_imposto, base_calculo = :base_calculo, aliquota = :aliquota,"
        " imposto_creditado = :imposto_creditado"
        " where sequencial_tributacao_entrada = :OLD_sequencial_tributacao_entrada");
    u.DeleteSQL().setText(
        "delete from orbek_mat.tributacao_entrada where sequencial_tributacao_entrada = :OLD_sequencial_tributacao_entrada");
}

} // namespace orbek
