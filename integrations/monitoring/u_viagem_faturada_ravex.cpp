/*
 * Sends a loading list to the Ravex monitoring platform as a trip with deliveries, invoices and
 * invoice items, cancels such a trip, and registers a vehicle with its type and carrier. Each
 * request is described in an Operacao, with URL values, a body built from a query's current row
 * and a step that stores the answer's id, and troca_.Executa carries it out. The ids stored in the
 * database drive the flow: a row that has one is not posted again, so a repeated run picks up what
 * is still pending. Later levels need the ids of earlier ones, so the queries are reopened between
 * stages. The loops and the send methods share query cursors and the vSequencial members, which
 * must be set before a send is called.
 */
#include "integrations/monitoring/u_viagem_faturada_ravex.h"

#include "platform/db/database.h"

#include <algorithm>
#include <stdexcept>

namespace orbek::monitoramento {

namespace viagem_ravex {

// Loading list and company of every trip query; a company of 0 matches any.
constexpr const char* kFiltroRavex =
    " r.sequencial_romaneio = :sequencial_romaneio\n"
    "   and (:codigo_empresa = 0 or r.codigo_empresa = :codigo_empresa)\n";

// A column's text as the bodies carry it: a JSON string with a decimal point, or null.
net::Json colunaRavex(const db::Query& q, const char* coluna) {
    // A null column becomes JSON null, while everything else stays a JSON string, numbers
    // included: a column text of "12,5" goes out as "12.5" in quotes, not as the number 12.5.
    const db::Field& f = q.FieldByName(coluna);
    if (f.isNull()) return nullptr;
    std::string t = f.asString();
    std::replace(t.begin(), t.end(), ',', '.');
    return t;
}

// Binds the two parameters that kFiltroRavex names, so every statement that embeds the filter has
// to pass through here before it is opened or executed. A vCodigoEmpresa of 0 switches the company
// test off and leaves the loading list as the only condition.
void vinculaRomaneioRavex(db::Query& q, const EstadoConsole& e) {
    q.ParamByName("sequencial_romaneio").setAsFloat(e.vSequencialRomaneio);
    q.ParamByName("codigo_empresa").setAsInteger(e.vCodigoEmpresa);
}

// Uses a query of its own, so an update can run in the middle of a loop without closing or moving
// the result sets being read. The text is set before vincula is called because the parameters it
// binds belong to that text.
void executaRavex(const std::string& sql, const std::function<void(db::Query&)>& vincula) {
    db::Query q;
    q.SQL().setText(sql);
    vincula(q);
    q.ExecSQL();
}

// The id a success answer carries; a success without one stores nothing and fails the step.
std::string idRespostaRavex(const std::string& resposta, const char* chave) {
    // ValorResposta gives empty text for a missing key, a null, an empty string and an answer that
    // is not a JSON object, so all of these end in the exception. The whole answer becomes the
    // exception's message, which keeps the platform's own words available to whoever catches it.
    std::string id = ViagemFaturadaRavex::ValorResposta(resposta, chave);
    if (id.empty()) throw std::runtime_error(resposta);
    return id;
}

// Builds the storing step shared by the sends that update one row by a single key. The table,
// column and key names are joined into the SQL as text because identifiers cannot be bound, so
// they must be literals from this code and never data; the id and the key value are bound as
// parameters.
std::function<void(const std::string&)> gravaIdRavex(const char* tabela, const char* coluna, const char* chave,
                                                double valor, const char* campo) {
    // Captures by value because the step runs after this function has returned. The key is
    // therefore fixed when the operation is built, while the three names and campo are copied only
    // as pointers and must point to text that outlives the step, as string literals do.
    return [=](const std::string& resposta) {
        const std::string id = idRespostaRavex(resposta, campo);
        // For a delivery this gives "update orbek_ven.pedido set id_entrega_monitoramento = :id
        // where sequencial_pedido = :chave". The inner lambda may capture by reference since
        // executaRavex calls it before returning.
        executaRavex(std::string("update ") + tabela + " set " + coluna + " = :id where " + chave + " = :chave",
                [&](db::Query& q) {
                    q.ParamByName("id").setAsString(id);
                    q.ParamByName("chave").setAsFloat(valor);
                });
    };
}

}  // namespace viagem_ravex

using namespace viagem_ravex;

// Gives each query its name and SQL once; the opening methods then only close, bind and open.
// Columns that hold platform ids are trimmed and blanks turned into null, or into '0' for the
// trip, so the flow can tell "not sent yet" with a single test.
ViagemFaturadaRavex::ViagemFaturadaRavex(TrocaProvedor& troca, EstadoConsole& estado)
    : troca_(troca), estado_(estado) {
    Q_ViagemFaturada.setName("Q_ViagemFaturada");
    // Returns no row for a list that is transshipped, cancelled or has any return note, and the
    // callers read emptiness as "not an invoiced trip". A null situacao counts as not cancelled.
    // The totals are summed in a lateral subquery so that several orders or notes cannot multiply
    // the trip's row. The double cast through bigint keeps decimals out of keys: 1234.0 is written
    // as "1234". id_monitoramento is '0' for a null or blank id, the value EnviaViagemFaturada
    // compares with.
    Q_ViagemFaturada.SQL().setText(std::string(
        "select cast(cast(r.sequencial_romaneio as bigint) as text) as identificador,\n"
        "       r.data_saida as estimativainicio, r.data_saida + interval '1 day' as estimativafim,\n"
        "       " ORBEK_UTC_ISO("now()") " as agora_utc,\n"
        "       " ORBEK_UTC_ISO("now() + interval '1 day'") " as amanha_utc,\n"
        "       '0' as temperaturaminima, '0' as temperaturamaxima, 'DIS' as tipo,\n"
        "       cast(n.peso_bruto as text) as pesobrutototal, cast(n.peso_liquido as text) as pesoliquidototal,\n"
        "       cast(n.valor as text) as valor, cast(n.volumes as text) as quantidadecaixas,\n"
        "       cast(r.km_final as text) as kmestimado, '0' as possuemordemespecial, '0' as divisaoempresarial,\n"
        "       '0' as origemid, '0' as destinoid, '0' as tabelafreteid, '0' as motoristaid,\n"
        "       cast(cast(pa.id_embarcador_ravex as bigint) as text) as id_embarcador_ravex,\n"
        "       cast(cast(pa.id_empresa_ravex as bigint) as text) as unidadeid,\n"
        "       pr.id_integracao_ravex as cooperativaid, pr.id_integracao_ravex as transportadoraid,\n"
        "       e.id_integracao_ravex as veiculoid, '0' as viagemplanejadaid, '0' as projetoid,\n"
        "       coalesce(nullif(trim(r.id_viagem_monitoramento), ''), '0') as id_monitoramento\n"
        "  from orbek_ven.romaneio r\n"
        "  left join orbek_ven.parametros pa on pa.codigo_empresa = r.codigo_empresa\n"
        "  left join orbek_fro.equipamento e on e.codigo_equipamento = r.codigo_veiculo\n"
        "  left join orbek_fro.proprietario pr on pr.codigo_proprietario = e.codigo_proprietario\n"
        "  cross join lateral (\n"
        "    select sum(ns.peso_bruto) as peso_bruto, sum(ns.peso_liquido) as peso_liquido,\n"
        "           sum(ns.valor_total) as valor, sum(ns.quantidade_volumes) as volumes\n"
        "      from orbek_ven.pedido p join orbek_mat.nota_saida ns on ns.sequencial_pedido = p.sequencial_pedido\n"
        "     where p.sequencial_romaneio = r.sequencial_romaneio) n\n"
        " where") + kFiltroRavex +
        "   and coalesce(r.transbordo_carga, 0) = 0 and coalesce(upper(r.situacao), ' ') <> 'C'\n"
        "   and not exists (select 1 from orbek_ven.pedido p\n"
        "                     join orbek_mat.nota_saida ns on ns.sequencial_pedido = p.sequencial_pedido\n"
        "                     join orbek_mat.nota_devolucao d on d.sequencial_nota_saida = ns.sequencial_nota_saida\n"
        "                    where p.sequencial_romaneio = r.sequencial_romaneio)");

    Q_Entregas.setName("Q_Entregas");
    // The window and the final order by must stay the same, so that sequencia equals the row's
    // position. Orders loaded last come first: loading positions 1, 2 and 3 get the sequences 3, 2
    // and 1, and orders without a position follow at the end. Coordinates, district and city each
    // come from the delivery place when it has a value and otherwise from the customer, column by
    // column. Cancelled orders are left out.
    Q_Entregas.SQL().setText(std::string(
        "select cast(row_number() over (order by p.ordem_carregamento desc nulls last, p.sequencial_pedido) as text)\n"
        "         as sequencia,\n"
        "       '1' as quantidadeestimadanotasfiscais,\n"
        "       coalesce(le.latitude, c.latitude) as latitude,\n"
        "       coalesce(le.longitude, c.longitude) as longitude,\n"
        "       cast(n.peso_bruto as text) as peso_bruto, cast(n.peso_liquido as text) as peso_liquido,\n"
        "       tc.descricao as tipocliente,\n"
        "       ci.nome || '/' || coalesce(ci.uf, '') as cidade,\n"
        "       coalesce(le.bairro, c.bairro) as bairro, c.id_integracao_ravex as pontoreferenciaid,\n"
        "       p.sequencial_pedido, nullif(trim(p.id_entrega_monitoramento), '') as id_entrega_monitoramento\n"
        "  from orbek_ven.romaneio r\n"
        "  join orbek_ven.pedido p on p.sequencial_romaneio = r.sequencial_romaneio\n"
        "  left join orbek_fin.cliente c on c.codigo_cliente = p.codigo_cliente\n"
        "  left join orbek_fin.tipo_cliente tc on tc.sequencial_tipo_cliente = c.sequencial_tipo_cliente\n"
        "  left join orbek_fin.local_entrega le on le.id_local_entrega = p.id_local_entrega\n"
        "  left join orbek_fin.cidade ci on ci.codigo_cidade = coalesce(le.codigo_cidade, c.codigo_cidade)\n"
        "  cross join lateral (\n"
        "    select sum(ns.peso_bruto) as peso_bruto, sum(ns.peso_liquido) as peso_liquido\n"
        "      from orbek_mat.nota_saida ns where ns.sequencial_pedido = p.sequencial_pedido) n\n"
        " where") + kFiltroRavex +
        "   and coalesce(upper(p.situacao), ' ') <> 'C'\n"
        " order by p.ordem_carregamento desc nulls last, p.sequencial_pedido");

    Q_NotasFiscais.setName("Q_NotasFiscais");
    // Groups by invoice and order, so several outgoing notes under one invoice become one row with
    // summed weights, value and volumes. Only invoices with situacao 'A' take part. The lateral
    // join picks the order's active CT-e with the highest id, and "on true" keeps invoices without
    // one, with numerocte null but valorcte '0'. The column numeropedido holds the platform's
    // delivery id, not an order number.
    Q_NotasFiscais.SQL().setText(std::string(
        "select '1' as sequencia, 'E' as tipoocorrencia,\n"
        "       cast(cast(nf.numero_documento as bigint) as text) as numero, nf.serie,\n"
        "       cast(sum(ns.peso_bruto) as text) as pesobruto, cast(sum(ns.peso_liquido) as text) as pesoliquido,\n"
        "       cast(sum(ns.valor_total) as text) as valor, cast(sum(ns.quantidade_volumes) as text) as quantidadecaixas,\n"
        "       cast(cast(ct.numero_cte as bigint) as text) as numerocte,\n"
        "       " ORBEK_UTC_ISO("ct.data_emissao") " as dataemissaocte,\n"
        "       cast(coalesce(ct.valor_total_carga, 0) as text) as valorcte,\n"
        "       cast(cast(pa.id_embarcador_ravex as bigint) as text) as remetendeid,\n"
        "       cast(sum(ns.quantidade_volumes) as text) as quantidadeestimadaitens,\n"
        "       nullif(trim(r.id_viagem_monitoramento), '') as id_viagem_monitoramento,\n"
        "       min(ns.sequencial_nota_saida) as sequencial_nota_saida,\n"
        "       nullif(trim(p.id_entrega_monitoramento), '') as numeropedido,\n"
        "       nullif(trim(nf.id_integracao_monitoramento), '') as id_monitoramento_nota, nf.id_nota_fiscal\n"
        "  from orbek_ven.romaneio r\n"
        "  join orbek_ven.pedido p on p.sequencial_romaneio = r.sequencial_romaneio\n"
        "  join orbek_mat.nota_saida ns on ns.sequencial_pedido = p.sequencial_pedido\n"
        "  join orbek_nfe.nota_fiscal nf on nf.id_nota_fiscal = ns.id_nota_fiscal and nf.situacao = 'A'\n"
        "  left join orbek_ven.parametros pa on pa.codigo_empresa = r.codigo_empresa\n"
        "  left join lateral (\n"
        "    select c.numero_documento as numero_cte, c.data_emissao, c.valor_total_carga\n"
        "      from orbek_fis.cte_viagem_pedido vp\n"
        "      join orbek_fis.cte_viagem v on v.id_cte_viagem = vp.id_cte_viagem\n"
        "      join orbek_fis.cte c on c.id_cte = v.id_cte and c.situacao = 'A'\n"
        "     where vp.sequencial_pedido = p.sequencial_pedido\n"
        "     order by c.id_cte desc limit 1) ct on true\n"
        " where") + kFiltroRavex +
        "   and coalesce(upper(r.situacao), ' ') <> 'C'\n"
        " group by nf.id_nota_fiscal, nf.numero_documento, nf.serie, nf.id_integracao_monitoramento,\n"
        "          ct.numero_cte, ct.data_emissao, ct.valor_total_carga, pa.id_embarcador_ravex,\n"
        "          r.id_viagem_monitoramento, p.id_entrega_monitoramento, p.ordem_carregamento, p.sequencial_pedido\n"
        " order by p.ordem_carregamento desc nulls last, p.sequencial_pedido, nf.id_nota_fiscal");

    Q_ItensNotasFiscais.setName("Q_ItensNotasFiscais");
    // Restricted to one invoice as well as the loading list, so it takes three parameters. When
    // the unit is KG the quantity already is the weight: 30 KG weighs 30, while 10 units of a
    // product of 2.5 each weigh 25. The product is taken through a lateral join with limit 1, so a
    // product code registered twice does not duplicate the item.
    Q_ItensNotasFiscais.SQL().setText(std::string(
        "select cast(row_number() over (order by ns.sequencial_nota_saida, i.id_item_nota) as text) as sequencia,\n"
        "       cast(row_number() over (order by ns.sequencial_nota_saida, i.id_item_nota) as text) as prioridade,\n"
        "       i.codigo_produto as referenciaitem, pr.descricao as descricaoitem, pr.unidade_medida as unidade,\n"
        "       cast(i.valor_unitario as text) as valorunitario, cast(i.quantidade as text) as quantidade,\n"
        "       cast(case when upper(trim(pr.unidade_medida)) = 'KG' then i.quantidade\n"
        "                 else i.quantidade * pr.peso_bruto end as text) as pesobruto,\n"
        "       cast(case when upper(trim(pr.unidade_medida)) = 'KG' then i.quantidade\n"
        "                 else i.quantidade * pr.peso_bruto end as text) as pesoliquido,\n"
        "       i.id_item_nota, nullif(trim(i.id_integracao_monitoramento), '') as id_integracao_monitoramento,\n"
        "       i.id_nota_fiscal, pr.id_integracao_ravex as produtoid\n"
        "  from orbek_nfe.item_nota i\n"
        "  join orbek_mat.nota_saida ns on ns.id_nota_fiscal = i.id_nota_fiscal\n"
        "  join orbek_ven.pedido p on p.sequencial_pedido = ns.sequencial_pedido\n"
        "  join orbek_ven.romaneio r on r.sequencial_romaneio = p.sequencial_romaneio\n"
        "  left join lateral (select x.descricao, x.unidade_medida, x.peso_bruto, x.id_integracao_ravex\n"
        "                       from orbek_ven.produto x where x.codigo_produto = i.codigo_produto\n"
        "                      order by x.sequencial_produto limit 1) pr on true\n"
        " where i.id_nota_fiscal = :id_nota_fiscal and") + kFiltroRavex +
        "   and coalesce(upper(r.situacao), ' ') <> 'C'\n"
        " order by ns.sequencial_nota_saida, i.id_item_nota");

    Q_TipoVeiculo.setName("Q_TipoVeiculo");
    // Starts from the vehicle and joins the rest with left joins, so an empty result means the
    // vehicle itself does not exist; a missing type or owner only leaves nulls. The tare is the
    // highest one found among all vehicles of the type, since it describes the type and not this
    // vehicle.
    Q_TipoVeiculo.SQL().setText(
        "select pr.cnpj_cpf, pr.id_integracao_ravex as transportadorid, tf.id_integracao_ravex as tipoveiculoid,\n"
        "       e.numero_frota as frota, e.placa as numero_placa, cast(tf.capacidade_m3 as text) as peso,\n"
        "       cast(tf.capacidade_kg as text) as cubagem,\n"
        "       cast((select max(x.tara_kg) from orbek_fro.equipamento x where x.codigo_tipo = tf.codigo_tipo) as text)\n"
        "         as tara,\n"
        "       tf.codigo_tipo, pr.descricao as nome, e.codigo_proprietario,\n"
        "       nullif(trim(tf.id_integracao_ravex), '') as id_integracao_ravex\n"
        "  from orbek_fro.equipamento e\n"
        "  left join orbek_fro.tipo_frota tf on tf.codigo_tipo = e.codigo_tipo\n"
        "  left join orbek_fro.proprietario pr on pr.codigo_proprietario = e.codigo_proprietario\n"
        " where e.codigo_equipamento = :codigo_equipamento");

    Q_Veiculo.setName("Q_Veiculo");
    // Here the tare is the vehicle's own. tipo_rodado is reduced to the number sent as "eixos":
    // '02' and '05' give '2', and everything else gives '3', a null included because it falls to
    // the else branch. equipamentoid is null when the vehicle has no platform id or a blank one.
    Q_Veiculo.SQL().setText(
        "select pr.id_integracao_ravex as transportadorid, tf.id_integracao_ravex as tipoveiculoid,\n"
        "       e.numero_frota as frota, e.placa, cast(tf.capacidade_m3 as text) as peso,\n"
        "       cast(tf.capacidade_kg as text) as cubagem, cast(e.tara_kg as text) as tara,\n"
        "       case when e.tipo_rodado in ('02', '05') then '2' else '3' end as tipo_rodado,\n"
        "       pr.id_integracao_ravex, e.codigo_proprietario, pr.cnpj_cpf, e.codigo_equipamento,\n"
        "       nullif(trim(e.id_integracao_ravex), '') as equipamentoid\n"
        "  from orbek_fro.equipamento e\n"
        "  left join orbek_fro.tipo_frota tf on tf.codigo_tipo = e.codigo_tipo\n"
        "  left join orbek_fro.proprietario pr on pr.codigo_proprietario = e.codigo_proprietario\n"
        " where e.codigo_equipamento = :codigo_equipamento");
}

// Needs both the HTTP status and the body's own flag, so a 200 with "success": false is a refusal,
// and so is any other status, 201 included. The flag may be a JSON boolean or text, because
// ValorResposta turns true into "true" and the comparison ignores case.
bool ViagemFaturadaRavex::SucessoRavex(int status, const std::string& resposta) {
    return status == 200 && IgualSemCaixa(ValorResposta(resposta, "success"), "true");
}

// Looks only at the top level of the answer and ignores the key's case. Strings come back without
// quotes and other values as their JSON text: for the key "data", {"Data": 123} gives "123" and
// {"data": "abc"} gives "abc". Text that cannot be parsed yields an empty string instead of an
// exception, so callers treat it like an answer without the key.
std::string ViagemFaturadaRavex::ValorResposta(const std::string& resposta, const std::string& chave) {
    try {
        const net::Json j = net::parseAnswer(resposta);
        if (!j.is_object()) return {};
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (!IgualSemCaixa(it.key(), chave)) continue;
            // Without this test a null would be dumped as the text "null", and idRespostaRavex
            // would accept that as an id and have it stored.
            if (it.value().is_null()) return {};
            return it.value().is_string() ? it.value().get<std::string>() : it.value().dump();
        }
    } catch (const net::Json::exception&) {
    }
    return {};
}

// Closing before binding and opening makes this a fresh read, which is how an id stored a moment
// ago becomes visible. It is separate from openQuerys because the first check and the cancellation
// need only the trip.
void ViagemFaturadaRavex::abreViagemFaturada() {
    Q_ViagemFaturada.Close();
    vinculaRomaneioRavex(Q_ViagemFaturada, estado_);
    Q_ViagemFaturada.Open();
}

// Reloads the trip, the deliveries and the invoices, which also throws away their positions, so it
// belongs between the loops and never inside one. The items are not opened here because their
// query also needs an invoice.
void ViagemFaturadaRavex::openQuerys() {
    abreViagemFaturada();
    for (db::Query* q : {&Q_Entregas, &Q_NotasFiscais}) {
        q->Close();
        vinculaRomaneioRavex(*q, estado_);
        q->Open();
    }
}

// Replaces the item rows with those of the given invoice and leaves the invoice query alone, so
// the loop over invoices can call it on each row. An item loop must not call it, since that would
// replace the rows it is walking.
void ViagemFaturadaRavex::abreItensNota(double idNotaFiscal) {
    Q_ItensNotasFiscais.Close();
    Q_ItensNotasFiscais.ParamByName("id_nota_fiscal").setAsFloat(idNotaFiscal);
    vinculaRomaneioRavex(Q_ItensNotasFiscais, estado_);
    Q_ItensNotasFiscais.Open();
}

// Opens both vehicle queries on the same code, which lets the steps mix them: the carrier lookup
// takes the document from one and the owner's code from the other.
void ViagemFaturadaRavex::abreVeiculo(double codigoVeiculo) {
    for (db::Query* q : {&Q_TipoVeiculo, &Q_Veiculo}) {
        q->Close();
        q->ParamByName("codigo_equipamento").setAsFloat(codigoVeiculo);
        q->Open();
    }
}

// Sets what the steps have in common; each step then adds its URL values, body, storing step and
// messages before calling Executa. Every step is judged by SucessoRavex, and registraRecusa is on
// for all styles except Aborta.
Operacao ViagemFaturadaRavex::operacao(const char* nome, const char* identificacao, const char* metodo,
                                       EstiloFalha estilo) {
    Operacao op;
    op.nome = nome;
    op.identificacao = identificacao;
    op.metodo = metodo;
    op.estilo = estilo;
    op.sucesso = SucessoRavex;
    op.separadorChave.clear();
    op.registraRecusa = estilo != EstiloFalha::Aborta;
    return op;
}

// Asks for the trip by its loading list number. No storing step is set, so finding the trip on the
// platform does not change id_viagem_monitoramento; whether it gets posted is decided by the
// stored id alone.
bool ViagemFaturadaRavex::localizarViagemFaturadaIdentificador(double AIdAPI, const std::string& ARecurso) {
    Operacao op = operacao("localizarViagemFaturadaIdentificador", "Localiza Viagem Faturada", "GET",
                           EstiloFalha::Sinaliza);
    op.progresso = "Localizando Viagem Faturada";
    op.chaveUrl = Q_ViagemFaturada.FieldByName("identificador").asString();
    // Accepts any status and body, as a trip that has not been sent yet is an ordinary outcome
    // here, reported with linhaAguarda.
    op.aguarda = [](int, const std::string&) { return true; };
    op.linhaAguarda = "Viagem Faturada não encontrada";
    op.linhaSucesso = "Viagem Faturada encontrada";
    op.chaveLog = op.chaveUrl;
    op.passo = "no Localiza Viagem Faturada";
    return troca_.Executa(op, AIdAPI, ARecurso);
}

// Posts the trip from the current row of Q_ViagemFaturada, which the caller must have opened and
// found not empty.
bool ViagemFaturadaRavex::enviarViagemFaturada(double AIdAPI, const std::string& ARecurso) {
    Operacao op = operacao("enviarViagemFaturada", "Confirmação de Envio de Viagem Faturada", "POST",
                           EstiloFalha::Sinaliza);
    op.identificacaoPendente = "Envio de Viagem Faturada Pendente";
    op.progresso = "Enviando Viagem Faturada";
    // The lambda reads the query when it is called, not when it is defined, so the trip's row has
    // to stay current until Executa returns.
    op.corpo = [this] {
        const db::Query& q = Q_ViagemFaturada;
        net::Json c = net::Json::object();
        c["identificador"] = colunaRavex(q, "identificador");
        // The estimates run from the moment the query was opened to one day later; the columns
        // based on data_saida are not what goes into the body.
        c["estimativaInicio"] = colunaRavex(q, "agora_utc");
        c["estimativaFim"] = colunaRavex(q, "amanha_utc");
        c["temperaturaMinima"] = colunaRavex(q, "temperaturaminima");
        c["temperaturaMaxima"] = colunaRavex(q, "temperaturamaxima");
        c["produto"] = "";
        c["observacoes"] = "";
        c["tipo"] = colunaRavex(q, "tipo");
        c["pesoBrutoTotal"] = colunaRavex(q, "pesobrutototal");
        c["pesoLiquidoTotal"] = colunaRavex(q, "pesoliquidototal");
        c["valor"] = colunaRavex(q, "valor");
        c["numeroOrdemCarregamento"] = "";
        c["kmEstimado"] = colunaRavex(q, "kmestimado");
        c["quantidadeCaixas"] = colunaRavex(q, "quantidadecaixas");
        c["possuiOrdemEspecial"] = false;
        c["divisaoEmpresarial"] = colunaRavex(q, "divisaoempresarial");
        c["computarIndicador"] = true;
        // The names double as body keys and column names. The select's aliases are lower case, so
        // FieldByName has to ignore case for these four to be found.
        for (const char* k : {"origemId", "destinoId", "tabelaFreteId", "motoristaId"}) c[k] = colunaRavex(q, k);
        c["embarcadorId"] = colunaRavex(q, "id_embarcador_ravex");
        c["unidadeId"] = colunaRavex(q, "unidadeid");
        c["cooperativaId"] = colunaRavex(q, "cooperativaid");
        c["transportadoraId"] = colunaRavex(q, "transportadoraid");
        c["veiculoId"] = colunaRavex(q, "veiculoid");
        c["viagemPlanejadaId"] = colunaRavex(q, "viagemplanejadaid");
        c["projetoId"] = colunaRavex(q, "projetoid");
        return c;
    };
    // Does not use gravaIdRavex because the row is chosen by loading list and company, not by one
    // key. The update needs the alias r since kFiltroRavex refers to it. The loaded trip row keeps
    // its old '0' until the query is opened again.
    op.grava = [this](const std::string& resposta) {
        const std::string id = idRespostaRavex(resposta, "data");
        executaRavex("update orbek_ven.romaneio r set id_viagem_monitoramento = :id where" + std::string(kFiltroRavex),
                [&](db::Query& q) {
                    q.ParamByName("id").setAsString(id);
                    vinculaRomaneioRavex(q, estado_);
                });
    };
    op.linhaSucesso = "Viagem Faturada enviada com sucesso";
    op.passo = "no Envio de Viagem Faturada";
    op.sufixoFalha = ", verique no console de integração";
    return troca_.Executa(op, AIdAPI, ARecurso);
}

// Needs the trip's platform id and the customer's reference point of the current delivery, so both
// queries must be on their rows and the trip reloaded after it was sent. It stores nothing;
// enviarEntrega is what fills id_entrega_monitoramento.
bool ViagemFaturadaRavex::localizarEntrega(double AIdAPI, const std::string& ARecurso) {
    Operacao op = operacao("localizarEntrega", "Localiza Entrega", "GET", EstiloFalha::Sinaliza);
    op.marcadores = {{":id_viagem_monitoramento", Q_ViagemFaturada.FieldByName("id_monitoramento").asString()},
                     {":id_integracao_ravex_pedido", Q_Entregas.FieldByName("pontoreferenciaid").asString()}};
    op.aguarda = [](int, const std::string&) { return true; };
    op.linhaAguarda = "Entrega não encontrada";
    op.linhaSucesso = "Entrega encontrada";
    // The log key is the loading list here, while enviarEntrega logs under the order.
    op.chaveLog = NumeroTexto(estado_.vSequencialRomaneio);
    op.passo = "no Localiza Entrega";
    return troca_.Executa(op, AIdAPI, ARecurso);
}

// Posts the current row of Q_Entregas under the trip's id. The caller must set vSequencialPedido
// to that same row's order first, because the body comes from the cursor and the stored id goes to
// the order in the member.
bool ViagemFaturadaRavex::enviarEntrega(double AIdAPI, const std::string& ARecurso) {
    Operacao op = operacao("enviarEntrega", "Confirmação de Envio de Entrega", "POST", EstiloFalha::Sinaliza);
    op.identificacaoPendente = "Envio de Entrega Pendente";
    op.marcadores = {{":id_viagem_monitoramento", Q_ViagemFaturada.FieldByName("id_monitoramento").asString()}};
    op.corpo = [this] {
        const db::Query& q = Q_Entregas;
        net::Json c = net::Json::object();
        c["sequencia"] = colunaRavex(q, "sequencia");
        c["quantidadeEstimadaNotasFiscais"] = colunaRavex(q, "quantidadeestimadanotasfiscais");
        c["latitude"] = colunaRavex(q, "latitude");
        c["longitude"] = colunaRavex(q, "longitude");
        c["dataEstimadaInicioEntrega"] = nullptr;
        c["dataEstimadaFimEntrega"] = nullptr;
        c["pesoBruto"] = colunaRavex(q, "peso_bruto");
        c["pesoLiquido"] = colunaRavex(q, "peso_liquido");
        c["cubagem"] = 0;
        c["tipoCliente"] = colunaRavex(q, "tipocliente");
        c["cidade"] = colunaRavex(q, "cidade");
        c["bairro"] = colunaRavex(q, "bairro");
        c["pontoReferenciaId"] = colunaRavex(q, "pontoreferenciaid");
        c["agendamentoDataHora"] = nullptr;
        return c;
    };
    // The value is copied once so that the update and the log entry are certain to use the same
    // order.
    const double pedido = vSequencialPedido;
    op.grava = gravaIdRavex("orbek_ven.pedido", "id_entrega_monitoramento", "sequencial_pedido", pedido);
    op.linhaSucesso = "Entrega enviada com sucesso";
    op.chaveLog = NumeroTexto(pedido);
    op.passo = "no Envio de Entrega";
    op.sufixoFalha = ", verique no console de integração";
    return troca_.Executa(op, AIdAPI, ARecurso);
}

// Posts the invoice on the current row of Q_NotasFiscais and then, if Executa returned true, its
// items. vSequencialNota must already hold that row's id_nota_fiscal: it is the key of the update,
// the log key and the invoice whose items are opened.
bool ViagemFaturadaRavex::enviarNotasFiscais(double AIdAPI, const std::string& ARecurso) {
    Operacao op =
        operacao("enviarNotasFiscais", "Confirmação de Envio de Nota Fiscal", "POST", EstiloFalha::Engole);
    op.identificacaoPendente = "Envio de Notas Fiscais Pendente";
    // The invoice goes under its own trip and delivery (the order's), whatever row the deliveries
    // are on.
    const std::string viagem = Q_NotasFiscais.FieldByName("id_viagem_monitoramento").asString();
    const std::string entrega = Q_NotasFiscais.FieldByName("numeropedido").asString();
    op.marcadores = {{":id_viagem_monitoramento", viagem}, {":id_entrega_monitoramento", entrega}};
    op.corpo = [this] {
        const db::Query& q = Q_NotasFiscais;
        net::Json c = net::Json::object();
        c["sequencia"] = colunaRavex(q, "sequencia");
        c["numero"] = colunaRavex(q, "numero");
        c["serie"] = colunaRavex(q, "serie");
        c["tipoOperacao"] = colunaRavex(q, "tipoocorrencia");
        c["estimativaInicio"] = nullptr;
        c["estimativaFim"] = nullptr;
        c["pesoBruto"] = colunaRavex(q, "pesobruto");
        c["pesoLiquido"] = colunaRavex(q, "pesoliquido");
        c["valor"] = colunaRavex(q, "valor");
        c["quantidadeCaixas"] = colunaRavex(q, "quantidadecaixas");
        c["cubagem"] = 0;
        c["observacoes"] = nullptr;
        c["numeroOrdem"] = nullptr;
        c["ordemEspecial"] = false;
        // The three CT-e keys are left out altogether when there is no CT-e. The test is on the
        // number because valorcte is never null: the query turns a missing value into '0'.
        if (!q.FieldByName("numerocte").isNull()) {
            c["numeroCte"] = colunaRavex(q, "numerocte");
            c["dataEmissaoCte"] = colunaRavex(q, "dataemissaocte");
            c["valorCte"] = colunaRavex(q, "valorcte");
        }
        c["remetenteId"] = colunaRavex(q, "remetendeid");
        c["quantidadeEstimadaItens"] = colunaRavex(q, "quantidadeestimadaitens");
        c["gerenteId"] = 0;
        c["supervisorId"] = 0;
        c["vendedorId"] = 0;
        // Carries the platform's delivery id, the same value that fills :id_entrega_monitoramento
        // in the URL.
        c["numeroPedido"] = colunaRavex(q, "numeropedido");
        return c;
    };
    const double nota = vSequencialNota;
    op.grava = gravaIdRavex("orbek_nfe.nota_fiscal", "id_integracao_monitoramento", "id_nota_fiscal", nota);
    op.linhaSucesso = "Nota Fiscal enviada com sucesso";
    op.chaveLog = NumeroTexto(nota);
    op.passo = "no Envio de Notas Fiscais";
    op.sufixoFalha = ", verique no console de integração";
    if (!troca_.Executa(op, AIdAPI, ARecurso)) return false;

    // The invoice's items at once; the invoice loop stays on its row.
    abreItensNota(nota);
    // abreItensNota has just loaded the items with the ids stored so far, so the loop below posts
    // the ones that have none and only reports the rest.
    estado_.exibirLog("Enviando Itens da Nota Fiscal", CorLinha::Preto);
    for (Q_ItensNotasFiscais.First(); !Q_ItensNotasFiscais.Eof(); Q_ItensNotasFiscais.Next()) {
        const std::string item = NumeroTexto(Q_ItensNotasFiscais.FieldByName("id_item_nota").asFloat());
        if (Q_ItensNotasFiscais.FieldByName("id_integracao_monitoramento").isNull()) {
            // Must be set before the send, which uses it as the key of the row that receives the
            // item's id.
            vSequencialItemNota = Q_ItensNotasFiscais.FieldByName("id_item_nota").asFloat();
            estado_.exibirLog("Item Nota Fiscal: " + item, CorLinha::Preto);
            // Drops the invoice's remaining items, yet the method still returns true, so the
            // caller goes on to the next invoice. The items left without an id are picked up by a
            // later run, in the branch for invoices already integrated.
            if (!enviarItensNotasFiscais(AIdAPI, "enviarItensNotasFiscais")) break;
        } else {
            estado_.exibirLog("Item Nota Fiscal: " + item + " já está integrado com Ravex", CorLinha::Destaque);
        }
    }
    return true;
}

// Posts one item and depends on two cursors: Q_NotasFiscais for the trip and delivery,
// Q_ItensNotasFiscais for the item itself. Both item loops keep them in step by opening the items
// of the invoice row they are on, and both set vSequencialItemNota beforehand.
bool ViagemFaturadaRavex::enviarItensNotasFiscais(double AIdAPI, const std::string& ARecurso) {
    Operacao op =
        operacao("enviarItensNotasFiscais", "Envio Itens da Nota Fiscal", "POST", EstiloFalha::Engole);
    op.swallowFalhaTeste = false;
    const std::string viagem = Q_NotasFiscais.FieldByName("id_viagem_monitoramento").asString();
    const std::string entrega = Q_NotasFiscais.FieldByName("numeropedido").asString();
    // The item's own invoice: the one whose id the invoice step has just stored, or the row's.
    std::string idNota;
    {
        // The id is read from the table because the invoice row was loaded before the invoice was
        // posted and still shows none. The block ends this query's life before the request is
        // made.
        db::Query q;
        q.SQL().setText("select id_integracao_monitoramento from orbek_nfe.nota_fiscal where id_nota_fiscal = :nota");
        q.ParamByName("nota").setAsFloat(Q_ItensNotasFiscais.FieldByName("id_nota_fiscal").asFloat());
        q.Open();
        idNota = q.IsEmpty() ? std::string() : q.FieldByName("id_integracao_monitoramento").asString();
    }
    op.marcadores = {{":id_viagem_monitoramento", viagem},
                     {":id_entrega_monitoramento", entrega},
                     {":id_integracao_monitoramento_nota", idNota}};
    op.corpo = [this] {
        const db::Query& q = Q_ItensNotasFiscais;
        net::Json c = net::Json::object();
        c["sequencia"] = colunaRavex(q, "sequencia");
        c["referenciaItem"] = colunaRavex(q, "referenciaitem");
        c["descricaoItem"] = colunaRavex(q, "descricaoitem");
        c["unidade"] = colunaRavex(q, "unidade");
        c["valorUnitario"] = colunaRavex(q, "valorunitario");
        c["quantidade"] = colunaRavex(q, "quantidade");
        c["pesoBruto"] = colunaRavex(q, "pesobruto");
        c["pesoLiquido"] = colunaRavex(q, "pesoliquido");
        c["prioridade"] = colunaRavex(q, "prioridade");
        c["validoAte"] = nullptr;
        c["dataFabricacao"] = nullptr;
        c["produtoId"] = colunaRavex(q, "produtoid");
        return c;
    };
    // Copied for the same reason as in the other sends: one value serves as both update key and
    // log key.
    const double item = vSequencialItemNota;
    op.grava = gravaIdRavex("orbek_nfe.item_nota", "id_integracao_monitoramento", "id_item_nota", item);
    op.linhaSucesso = "Itens da Nota Fiscal enviado com sucesso...";
    op.chaveLog = NumeroTexto(item);
    op.passo = "no Envio de Itens da Nota Fiscal";
    op.sufixoFalha = ", verique no console de integração";
    return troca_.Executa(op, AIdAPI, ARecurso);
}

// Opens the trip itself, so it can be called without any earlier step. If the list gives no trip
// row the marker is empty text, as there is no field to read, and a list without a stored id gives
// "0".
bool ViagemFaturadaRavex::cancelarViagemFaturada(double AIdAPI, const std::string& ARecurso) {
    abreViagemFaturada();
    Operacao op = operacao("cancelarViagemFaturada", "Cancelamento Viagem Faturada", "PUT", EstiloFalha::Engole);
    op.identificacaoPendente = "Cancelamento Viagem Faturada Pendente";
    op.progresso = "Cancelando Viagem Faturada";
    const std::string viagem = Q_ViagemFaturada.IsEmpty()
                                   ? std::string()
                                   : Q_ViagemFaturada.FieldByName("id_monitoramento").asString();
    op.marcadores = {{":id_viagem_monitoramento", viagem}};
    op.corpo = [] {
        net::Json c = net::Json::object();
        c["motivoId"] = 20020;
        return c;
    };
    // Every id of the trip goes in one statement: the trip, its deliveries, invoices and items.
    op.grava = [this](const std::string&) {
        // Each part returns the keys the next one needs: list, orders, invoices, items. PostgreSQL
        // runs every updating part even if it returns no rows, so a list without orders still
        // loses its trip id. As a single statement it clears all levels or none, which matters
        // because a leftover delivery or invoice id would make the next send skip that row. After
        // it, EnviaViagemFaturada reads '0' and nulls and posts the whole trip again.
        executaRavex(
            "with r as (update orbek_ven.romaneio r set id_viagem_monitoramento = null where" +
                std::string(kFiltroRavex) +
                "            returning r.sequencial_romaneio),\n"
                "     p as (update orbek_ven.pedido p set id_entrega_monitoramento = null from r\n"
                "            where p.sequencial_romaneio = r.sequencial_romaneio returning p.sequencial_pedido),\n"
                "     n as (update orbek_nfe.nota_fiscal nf set id_integracao_monitoramento = null\n"
                "             from orbek_mat.nota_saida ns, p\n"
                "            where ns.sequencial_pedido = p.sequencial_pedido and nf.id_nota_fiscal = ns.id_nota_fiscal\n"
                "           returning nf.id_nota_fiscal)\n"
                "update orbek_nfe.item_nota i set id_integracao_monitoramento = null\n"
                " where i.id_nota_fiscal in (select id_nota_fiscal from n)",
            [&](db::Query& q) { vinculaRomaneioRavex(q, estado_); });
    };
    op.linhaSucesso = "Viagem Faturada cancelada com sucesso";
    op.passo = "no Cancelamento da Viagem Faturada";
    op.sufixoFalha = ", verique no console de integração";
    return troca_.Executa(op, AIdAPI, ARecurso);
}

// Posts the type from the row of Q_TipoVeiculo, so abreVeiculo must have run and found the
// vehicle.
bool ViagemFaturadaRavex::enviarTipoVeiculo(double AIdAPI, const std::string& ARecurso) {
    Operacao op = operacao("enviarTipoVeiculo", "Envio de Tipo Veículo", "POST", EstiloFalha::Aborta);
    op.progresso = "Enviando Tipo Veículo...";
    op.corpo = [this] {
        const db::Query& q = Q_TipoVeiculo;
        net::Json c = net::Json::object();
        c["nome"] = colunaRavex(q, "nome");
        c["peso"] = colunaRavex(q, "peso");
        c["cubagem"] = colunaRavex(q, "cubagem");
        c["tara"] = colunaRavex(q, "tara");
        c["descricao"] = "";
        c["ehCavalo"] = false;
        return c;
    };
    const double tipo = Q_TipoVeiculo.FieldByName("codigo_tipo").asFloat();
    // The id is stored on the type and not on the vehicle, so the next vehicle of the same type
    // finds it and EnviaCarga skips this request.
    op.grava = gravaIdRavex("orbek_fro.tipo_frota", "id_integracao_ravex", "codigo_tipo", tipo);
    op.linhaSucesso = "Tipo Veículo enviado com sucesso...";
    op.chaveLog = NumeroTexto(tipo);
    op.passo = "no Envio do Tipo Veículo";
    return troca_.Executa(op, AIdAPI, ARecurso);
}

// Looks the carrier up by the owner's document and, when found, stores its id on the owner. The
// result has two parts: the return value says whether the flow may go on, and
// vExisteTransportadora says whether the carrier was found.
bool ViagemFaturadaRavex::localizarTransportadora(double AIdAPI, const std::string& ARecurso) {
    Operacao op = operacao("localizarTransportadora", "Consulta de Transportadora", "GET", EstiloFalha::Consulta);
    op.progresso = "Localizando Transportadora...";
    op.chaveUrl = Q_TipoVeiculo.FieldByName("cnpj_cpf").asString();
    estado_.vExisteTransportadora = false;
    const double proprietario = Q_Veiculo.FieldByName("codigo_proprietario").asFloat();
    // Wraps the common storing step so that the flag is raised only after the id has been saved;
    // if grava throws, the flag stays false. This answer carries the id under "id", whereas the
    // trip's storing step reads "data".
    op.grava = [this, grava = gravaIdRavex("orbek_fro.proprietario", "id_integracao_ravex", "codigo_proprietario",
                                      proprietario, "id")](const std::string& resposta) {
        grava(resposta);
        estado_.vExisteTransportadora = true;
    };
    op.linhaSucesso = "Atualização Transportadora enviado com sucesso...";
    op.chaveLog = NumeroTexto(proprietario);
    op.passo = "na Consulta da Transportadora";
    return troca_.Executa(op, AIdAPI, ARecurso);
}

// The vehicle's send and update store the same id and show the same line.
void ViagemFaturadaRavex::gravaVeiculo(Operacao& op) const {
    // Reads the vehicle's code at once, so Q_Veiculo must be open when this is called. It fills
    // only the parts the two requests share; each caller still sets its own passo.
    const double veiculo = Q_Veiculo.FieldByName("codigo_equipamento").asFloat();
    op.grava = gravaIdRavex("orbek_fro.equipamento", "id_integracao_ravex", "codigo_equipamento", veiculo);
    op.linhaSucesso = "Veículo enviado com sucesso...";
    op.chaveLog = NumeroTexto(veiculo);
}

// Posts the vehicle from the row of Q_Veiculo. The type's id in the body is the one stored when
// the query was opened, which is why EnviaCarga opens the queries again after sending a type.
bool ViagemFaturadaRavex::enviarVeiculoRavex(double AIdAPI, const std::string& ARecurso) {
    Operacao op = operacao("enviarVeiculo", "Envio de Veículo", "POST", EstiloFalha::Aborta);
    op.progresso = "Enviando Veículo";
    op.corpo = [this] {
        const db::Query& q = Q_Veiculo;
        net::Json c = net::Json::object();
        c["transportadoraId"] = colunaRavex(q, "transportadorid");
        c["tipoVeiculoId"] = colunaRavex(q, "tipoveiculoid");
        c["frota"] = colunaRavex(q, "frota");
        c["placa"] = colunaRavex(q, "placa");
        c["peso"] = colunaRavex(q, "peso");
        c["cubagem"] = colunaRavex(q, "cubagem");
        c["tara"] = colunaRavex(q, "tara");
        c["eixos"] = colunaRavex(q, "tipo_rodado");
        c["spot"] = false;
        c["estrangeiro"] = false;
        return c;
    };
    gravaVeiculo(op);
    op.passo = "no Envio do Veículo";
    return troca_.Executa(op, AIdAPI, ARecurso);
}

// Sends a smaller body than enviarVeiculoRavex: the plate, the axles and "estrangeiro" are left
// out, and "spot" is true instead of false.
bool ViagemFaturadaRavex::alterarVeiculoRavex(double AIdAPI, const std::string& ARecurso) {
    Operacao op = operacao("alterarVeiculo", "Atualização de Veículo", "PUT", EstiloFalha::Aborta);
    op.progresso = "Enviando Atualização Veículo...";
    op.chaveUrl = Q_Veiculo.FieldByName("id_integracao_ravex").asString();
    op.corpo = [this] {
        const db::Query& q = Q_Veiculo;
        net::Json c = net::Json::object();
        // As the platform's update is defined: the owner's id under "tipoVeiculoId".
        c["tipoVeiculoId"] = colunaRavex(q, "transportadorid");
        c["frota"] = colunaRavex(q, "frota");
        c["peso"] = colunaRavex(q, "peso");
        c["cubagem"] = colunaRavex(q, "cubagem");
        c["tara"] = colunaRavex(q, "tara");
        c["spot"] = true;
        return c;
    };
    gravaVeiculo(op);
    op.passo = "na Atualização do Veículo";
    return troca_.Executa(op, AIdAPI, ARecurso);
}

// Runs the stages in the order the ids require: the trip, then its deliveries, then the invoices
// with their items. A stage can stop the run by returning false or by leaving vErro set, so both
// are checked. Stopping early loses nothing already stored, and calling the method again goes on
// from the rows that have no id.
void ViagemFaturadaRavex::EnviaViagemFaturada(double AIdAPI) {
    // 1. The trip; a loading list that is no invoiced trip (return note, transshipment, cancelled)
    // sends nothing.
    abreViagemFaturada();
    if (Q_ViagemFaturada.IsEmpty()) {
        estado_.pendencia("enviarViagemFaturada", NumeroTexto(estado_.vSequencialRomaneio),
                          "Atenção, romaneio " + NumeroTexto(estado_.vSequencialRomaneio) +
                              " não é uma viagem faturada (cancelado, transbordo ou com nota de devolução): nada "
                              "foi enviado à Ravex");
        return;
    }
    if (!localizarViagemFaturadaIdentificador(AIdAPI, "localizarViagemFaturadaIdentificador")) return;
    // 2.
    if (Q_ViagemFaturada.FieldByName("id_monitoramento").asString() == "0") {
        // Reached when the list has no trip id, since the query writes '0' for both null and
        // blank.
        if (!enviarViagemFaturada(AIdAPI, "enviarViagemFaturada")) return;
    } else {
        estado_.exibirLog("Viagem já está integrado com Ravex", CorLinha::Destaque);
    }
    // 3. The deliveries.
    if (estado_.vErro) return;
    // The trip row in memory dates from before the post, so everything is read again to bring in
    // the id just stored; the delivery URLs are built from it.
    openQuerys();
    // A trip that still reads '0' after the reload has no id to put into the delivery and invoice
    // URLs, so the run ends here.
    if (Q_ViagemFaturada.IsEmpty() || Q_ViagemFaturada.FieldByName("id_monitoramento").asString() == "0") return;
    for (Q_Entregas.First(); !Q_Entregas.Eof(); Q_Entregas.Next()) {
        // Keeps the member on the same order as the cursor, as enviarEntrega relies on both.
        vSequencialPedido = Q_Entregas.FieldByName("sequencial_pedido").asFloat();
        const std::string pedido = NumeroTexto(vSequencialPedido);
        estado_.exibirLog("Localizando Entrega: " + pedido, CorLinha::Preto);
        // The lookup is made for every delivery, including those that already have an id; only the
        // post below depends on the stored id.
        if (!localizarEntrega(AIdAPI, "localizarEntrega")) return;
        estado_.exibirLog("Enviando Entrega", CorLinha::Preto);
        // Blank ids were turned into null by the query, so this one test covers both ways of
        // having no id.
        if (Q_Entregas.FieldByName("id_entrega_monitoramento").isNull()) {
            estado_.exibirLog("Entrega do pedido: " + pedido, CorLinha::Preto);
            if (!enviarEntrega(AIdAPI, "enviarEntregas")) return;
            // A refused delivery ends the deliveries: the later ones were not sent either.
            if (estado_.vErro) return;
        } else {
            // An order number of 0 would say nothing in the log, so the line is then shown without
            // it.
            estado_.exibirLog(vSequencialPedido == 0 ? std::string("Entrega já está integrado com Ravex")
                                                     : "Entrega do pedido: " + pedido + " já está integrado com Ravex",
                              CorLinha::Destaque);
        }
    }
    // 4. The invoices, each once, with their items.
    if (estado_.vErro) return;
    // Read again so that the invoice rows carry the delivery ids stored by the loop above; rows
    // loaded earlier would still have numeropedido null for those deliveries.
    openQuerys();
    estado_.exibirLog("Enviando Notas Fiscais", CorLinha::Preto);
    for (Q_NotasFiscais.First(); !Q_NotasFiscais.Eof(); Q_NotasFiscais.Next()) {
        const std::string titulo = "Nota Fiscal Documento: " + Q_NotasFiscais.FieldByName("numero").asString() +
                                   " Série: " + Q_NotasFiscais.FieldByName("serie").asString();
        // Set before the branch because both paths use it: enviarNotasFiscais as the key to update
        // and the other path to open the items.
        vSequencialNota = Q_NotasFiscais.FieldByName("id_nota_fiscal").asFloat();
        if (Q_NotasFiscais.FieldByName("id_monitoramento_nota").isNull()) {
            estado_.exibirLog(titulo, CorLinha::Preto);
            if (!enviarNotasFiscais(AIdAPI, "enviarNotasFiscais")) return;
            // enviarNotasFiscais has already dealt with this invoice's items, so the pending check
            // below is only for invoices sent in an earlier run.
            continue;
        }
        estado_.exibirLog(titulo + " já está integrado com Ravex", CorLinha::Destaque);
        abreItensNota(vSequencialNota);
        estado_.exibirLog("Verificando Itens Pendentes de Nota Fiscal Integrada", CorLinha::Preto);
        // Finishes invoices whose items were cut short before: with three items and ids on the
        // first two, only the third is posted.
        for (Q_ItensNotasFiscais.First(); !Q_ItensNotasFiscais.Eof(); Q_ItensNotasFiscais.Next()) {
            const std::string item = NumeroTexto(Q_ItensNotasFiscais.FieldByName("id_item_nota").asFloat());
            if (Q_ItensNotasFiscais.FieldByName("id_integracao_monitoramento").isNull()) {
                vSequencialItemNota = Q_ItensNotasFiscais.FieldByName("id_item_nota").asFloat();
                estado_.exibirLog("Item Nota Fiscal: " + item, CorLinha::Preto);
                // Ends the whole run, unlike the item loop in enviarNotasFiscais, which only
                // leaves its own invoice.
                if (!enviarItensNotasFiscais(AIdAPI, "enviarItensNotasFiscais")) return;
            } else {
                estado_.exibirLog("Item Nota Fiscal: " + item + " já está integrado com Ravex", CorLinha::Destaque);
            }
        }
    }
    // 5.
    estado_.exibirLog("Notas Fiscal Concluída", CorLinha::Verde);
}

// The result is dropped; the outcome reaches the user only through what the exchange reports.
void ViagemFaturadaRavex::CancelaViagemFaturada(double AIdAPI) { cancelarViagemFaturada(AIdAPI, "cancelarViagemFaturada"); }

// Prepares a vehicle on the platform in order of dependency: the type first, then the carrier, and
// the vehicle last, as its body refers to the ids of the other two.
void ViagemFaturadaRavex::EnviaCarga(double AIdAPI, double codigoVeiculo) {
    abreVeiculo(codigoVeiculo);
    // Only a vehicle code that does not exist gives an empty result; a vehicle without type or
    // owner still has a row.
    if (Q_TipoVeiculo.IsEmpty()) {
        estado_.pendencia("enviarVeiculo", NumeroTexto(codigoVeiculo),
                          "Atenção, veículo " + NumeroTexto(codigoVeiculo) + " não encontrado");
        return;
    }
    // The short circuit posts the type only when it has no id, and a false result ends the run
    // before the carrier is looked up.
    if (Q_TipoVeiculo.FieldByName("id_integracao_ravex").isNull() &&
        !enviarTipoVeiculo(AIdAPI, "enviarTipoVeiculo"))
        return;
    // Reopened so that both queries show the type id that may just have been stored.
    abreVeiculo(codigoVeiculo);
    // The flag lives in the shared state and could still be true from an earlier vehicle.
    // localizarTransportadora clears it too, but it is not called when the owner has no document.
    estado_.vExisteTransportadora = false;
    if (!Q_TipoVeiculo.FieldByName("cnpj_cpf").isNull()) {
        if (!localizarTransportadora(AIdAPI, "localizarTransportadora")) return;
        if (!estado_.vExisteTransportadora) estado_.exibirLog("Transportadora não localizada", CorLinha::Destaque);
    }
    if (!estado_.vExisteTransportadora && Q_Veiculo.FieldByName("equipamentoid").isNull())
        enviarVeiculoRavex(AIdAPI, "enviarVeiculo");
}

#undef ORBEK_UTC_ISO

}  // namespace orbek::monitoramento
