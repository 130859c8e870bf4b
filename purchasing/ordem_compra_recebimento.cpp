/*
 * Builds the SQL for an order's receipts and runs small lookups around its link to a receiving
 * order. The statements go out as text with named parameters for a caller to bind, while the
 * lookups open a query of their own through one shared helper. The state of the link controls is
 * derived from two of those lookups, and link and unlink are left to stored procedures, so nothing
 * is cached here between calls.
 */
#include "purchasing/ordem_compra_recebimento.h"

namespace orbek {

// Left joins keep a receipt that has no receiving order, owner, farm or carrier. The head count is
// a subselect, so several item rows do not repeat the receipt, and one without items shows 0.
std::string SqlRecebimento() {
    return "select r.id_recebimento_gado as \"Número\","
           "       r.data_emissao as \"Data\","
           "       coalesce(o.procedencia, e.nome || ' - ' || coalesce(p.descricao, '')) as \"Procedencia\","
           "       t.codigo_transportadora as \"Código Transportadora\","
           "       t.razao_social as \"Transportadora\","
           "       r.placa_caminhao as \"Placa\","
           "       r.conferente as \"Conferente\","
           "       substr(r.observacao, 1, 100) as \"Observação\","
           "       coalesce((select sum(i.quantidade) from orbek_pec.item_recebimento_gado i"
           "                  where i.id_recebimento_gado = r.id_recebimento_gado), 0) as \"Quantidade\""
           "  from orbek_pec.recebimento_gado r"
           "  left join orbek_pec.ordem_recebimento o on o.id_ordem_recebimento = r.id_ordem_recebimento"
           "  left join orbek_ven.entidade e on e.id_entidade = r.id_entidade_proprietario"
           "  left join orbek_pec.propriedade_rural p on p.id_propriedade_rural = r.id_propriedade_rural"
           "  left join orbek_ven.transportadora t on t.sequencial_transportadora = r.sequencial_transportadora"
           " where r.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision"
           " order by r.id_recebimento_gado";
}

// Grouping by the species id as well as its description keeps two species with the same
// description on separate rows.
std::string SqlGadoRecebido() {
    return "select i.id_recebimento_gado as \"Código\", e.descricao as \"Espécie Gado\", i.id_especie_gado,"
           "       sum(i.quantidade) as \"Quantidade\""
           "  from orbek_pec.item_recebimento_gado i"
           "  join orbek_pec.especie_gado e on e.id_especie_gado = i.id_especie_gado"
           " where i.id_recebimento_gado = :ID_RECEBIMENTO_GADO::double precision"
           " group by i.id_recebimento_gado, e.descricao, i.id_especie_gado"
           " order by e.descricao";
}

// With not exists, purchase orders whose id_ordem_recebimento is null do not disturb the test, as
// they would with not in.
std::string SqlPesquisaOrdemRecebimento() {
    return "select o.id_ordem_recebimento as \"Código\","
           "       case when o.tipo_procedencia = 'C' then e.nome else o.procedencia end as \"Procedência\""
           "  from orbek_pec.ordem_recebimento o"
           "  left join orbek_ven.entidade e on e.id_entidade = o.id_entidade_proprietario"
           " where not exists (select 1 from orbek_pec.ordem_compra_gado c"
           "                    where c.id_ordem_recebimento = o.id_ordem_recebimento)";
}

namespace {
// Returns the first column of the first row. No row and a stored null both come back as null, so
// callers cannot tell them apart.
db::Value valor(const std::string& sql, const char* parametro, const db::Value& v) {
    db::Query q;
    q.SQL().setText(sql);
    q.ParamByName(parametro).setValue(v);
    q.Open();
    return q.IsEmpty() ? db::Value() : q.Fields(0).value();
}
} // namespace

// Null, empty and 0 all mean no receiving order and return before any query is run.
db::Value ProcedenciaOrdemRecebimento(const db::Value& IdOrdemRecebimento) {
    if (IdOrdemRecebimento.isNullOrEmpty() || IdOrdemRecebimento.toDouble() == 0) return {};
    return valor("select procedencia from orbek_pec.ordem_recebimento where id_ordem_recebimento = :ID::double precision",
                 "ID", IdOrdemRecebimento);
}

// The constant 1 is never null, so a non-null result means that at least one matching batch
// exists.
bool OrdemLiberadaFaturamento(double IdOrdemCompra) {
    return !valor("select 1 from orbek_pec.lote_abate where id_ordem_compra_gado = :ID::double precision"
                  " and data_liberacao_fat is not null limit 1",
                  "ID", IdOrdemCompra)
                .isNull();
}

db::Value OrdemRecebimentoVinculada(double IdOrdemCompra) {
    return valor("select id_ordem_recebimento from orbek_pec.ordem_compra_gado"
                 " where id_ordem_compra_gado = :ID::double precision",
                 "ID", IdOrdemCompra);
}

// Caption and permission are independent: a linked order released for billing shows
// kDesfazerVinculo but disabled.
EstadoVinculo EstadoOrdemRecebimento(double IdOrdemCompra) {
    EstadoVinculo e;
    e.Legenda = OrdemRecebimentoVinculada(IdOrdemCompra).isNullOrEmpty() ? kVincularRecebimento : kDesfazerVinculo;
    e.Habilitado = !OrdemLiberadaFaturamento(IdOrdemCompra);
    return e;
}

// Returns no result, so the new state has to be read again with EstadoOrdemRecebimento.
void VinculaOrdemRecebimentoBanco(double IdOrdemCompra, double IdOrdemRecebimento) {
    db::Query q;
    q.SQL().setText("call pkg_ordem_compra_gado.vincular_ordem_recebimento(:p_id_ordem_compra_gado::double precision,"
                    " :p_id_ordem_recebimento::double precision)");
    q.ParamByName("p_id_ordem_compra_gado").setAsFloat(IdOrdemCompra);
    q.ParamByName("p_id_ordem_recebimento").setAsFloat(IdOrdemRecebimento);
    q.ExecSQL();
}

// Needs only the purchase order, which holds at most one receiving order in its
// id_ordem_recebimento column.
void DesvinculaOrdemRecebimentoBanco(double IdOrdemCompra) {
    db::Query q;
    q.SQL().setText("call pkg_ordem_compra_gado.desvincular_ordem_recebimento(:p_id_ordem_compra_gado::double precision)");
    q.ParamByName("p_id_ordem_compra_gado").setAsFloat(IdOrdemCompra);
    q.ExecSQL();
}

} // namespace orbek
