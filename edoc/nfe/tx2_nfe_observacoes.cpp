// The observations to the authority (ObsCont, the Z group of the NF-e text).
#include "edoc/nfe/tx2_nfe.h"

namespace orbek {

namespace {

// Gathers a note's observations from three sources with union all. Each branch gives the field
// name, its text, the note and a fixed place in the order, so a new source needs these same four
// columns.
void montaObsContNFe(db::Lines& SQL) {
    const std::string notas = kSqlNotasDoLote;
    SQL.Add("select o.campo as \"xCampo_Z05\", o.texto as \"xTexto_Z06\", o.nota as \"_nota\", o.ordem from (");
    SQL.Add("  select 'Filial'::varchar as campo, trim(p.obs_cont)::varchar as texto, ns.id_nota_fiscal as nota, 1 as ordem");
    SQL.Add("    from orbek_mat.nota_saida ns join orbek_ven.pedido p on p.sequencial_pedido = ns.sequencial_pedido");
    // A null obs_cont falls out here too, since the comparison is then not true.
    SQL.Add("   where ns.id_nota_fiscal = " + notas + " and trim(p.obs_cont) <> ''");
    SQL.Add("  union all");
    SQL.Add("  select 'Precoce_MS', pkg_acerto.numero_mapa_incentivo_precoce(anf.id_acerto), ne.id_nota_fiscal, 2");
    SQL.Add("    from orbek_mat.nota_entrada ne");
    SQL.Add("    join orbek_pec.acerto_nota_fiscal anf on anf.sequencial_nota_entrada = ne.sequencial_nota_entrada");
    SQL.Add("   where ne.id_nota_fiscal = " + notas);
    SQL.Add("     and pkg_acerto.numero_mapa_incentivo_precoce(anf.id_acerto) is not null");
    // The coverage value of the order's containers, when the company's sales parameters send it.
    SQL.Add("  union all");
    SQL.Add("  select 'ValorContainer', to_char(round(sum(c.valor_cobertura)::numeric, 2), 'FM9999999999990.00'), ns.id_nota_fiscal, 3");
    SQL.Add("    from orbek_mat.nota_saida ns");
    SQL.Add("    join orbek_nfe.nota_fiscal nf on nf.id_nota_fiscal = ns.id_nota_fiscal");
    // This inner join works as a filter: a company without the parameter set to 1 gives no row.
    SQL.Add("    join orbek_ven.parametros pv on pv.codigo_empresa = nf.codigo_empresa and pv.informa_valor_container = 1");
    SQL.Add("    join orbek_ven.container c on c.sequencial_pedido = ns.sequencial_pedido");
    SQL.Add("   where ns.id_nota_fiscal = " + notas);
    // One row per note whatever the number of containers; the having below drops notes whose sum
    // is null or zero.
    SQL.Add("   group by ns.id_nota_fiscal");
    SQL.Add("  having sum(c.valor_cobertura) > 0) o");
    // The note comes first so its rows stand together, as LinhasNotaNFe needs; ordem then puts
    // Filial before Precoce_MS and ValorContainer.
    SQL.Add(" order by o.nota, o.ordem");
}

} // namespace

// The batch keeps its readings by this object's address, so a copy would count as another group.
const ConsultaGrupoNFe kConsultaObsContNFe{"Q_ObsCont", &montaObsContNFe};

// Reads one note through a batch of its own, with no ids set, so the statement runs for that note
// alone.
void gerarObsContNFe(std::vector<std::string>& Linhas, double IdNotaFiscal) {
    LoteGruposNFe lote;
    gerarObsContNFe(Linhas, IdNotaFiscal, lote);
}

void gerarObsContNFe(std::vector<std::string>& Linhas, double IdNotaFiscal, LoteGruposNFe& Lote) {
    // A note without observations leaves Linhas as it was.
    const LinhasNotaNFe obs = Lote.linhas(kConsultaObsContNFe, IdNotaFiscal);
    if (obs.dentro()) incluirCamposConferidos(Linhas, obs.consulta());
}

} // namespace orbek
