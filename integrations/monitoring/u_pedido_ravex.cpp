/*
 * Exports orders to Ravex one at a time, registering first whatever each order depends on: the
 * customer's reference group, state and city, reference point and products, then the order and its
 * items. Each step sends one request through TrocaProvedor and stores the id Ravex returns in the
 * matching table. The queries are then reopened, because the next step reads that id from them. A
 * stored id also marks a step as done, so a repeated export passes over it. The current order,
 * product and item travel in member fields that have to be set before a send method is called.
 */
#include "integrations/monitoring/u_pedido_ravex.h"

#include "integrations/monitoring/u_viagem_faturada_ravex.h"

#include <algorithm>
#include <vector>

namespace orbek::monitoramento {

namespace pedido_ravex {

// Works only for queries whose SQL holds both parameters. Filtering by company as well as order
// means an order of another company comes back as no row.
void vinculaPedidoRavex(db::Query& q, const EstadoConsole& e, double pedido) {
    q.ParamByName("sequencial_pedido").setAsFloat(pedido);
    q.ParamByName("codigo_empresa").setAsInteger(e.vCodigoEmpresa);
}

// A column's text as the bodies carry it (every value a string; empty when null).
std::string textoPedidoRavex(const db::Query& q, const char* coluna) {
    const db::Field& f = q.FieldByName(coluna);
    return f.isNull() ? std::string() : f.asString();
}

// Only commas are replaced: "12,5" becomes "12.5", while "1.234,5" would become "1.234.5", so the
// text must come without thousands separators.
std::string comPonto(std::string t) {
    std::replace(t.begin(), t.end(), ',', '.');
    return t;
}

}  // namespace pedido_ravex

using namespace pedido_ravex;
using viagem_ravex::gravaIdRavex;

// Only names and SQL are set here; nothing is opened until the order is known, in openQuerys,
// abreItens and marcaExportado.
PedidoRavex::PedidoRavex(TrocaProvedor& troca, EstadoConsole& estado) : troca_(troca), estado_(estado) {
    Q_Pedido.setName("Q_Pedido");
    // The shipping customer, when the order has one, replaces the ordering customer. Address,
    // district and postal code come from the delivery location if the order has one, otherwise
    // from the customer. The Ravex state and city ids follow a narrower rule: the location's are
    // used only when its city is known, and identificauf tells which side was chosen so that
    // gravaLocalizacao writes to the same one. Blank ids become null, which is what the tests in
    // exportaPedido look for, and the postal code keeps its digits only, "12.345-678" giving
    // "12345678".
    Q_Pedido.SQL().setText(
        "select p.sequencial_pedido, " ORBEK_UTC_ISO("p.data_entrega") " as data_entrega,\n"
        "       " ORBEK_UTC_ISO("p.data_emissao") " as data_emissao,\n"
        "       cast(p.valor as text) as valor, p.observacao,\n"
        "       c.codigo_cliente, c.cgc, c.inscricao_estadual, c.razao_social,\n"
        "       pkg_entidade.telefone_entidade(c.codigo_cliente) as telefone, c.e_mail, c.contato,\n"
        "       case when le.id_local_entrega is not null then\n"
        "              le.endereco || case when nullif(trim(le.numero), '') is not null then ', ' || le.numero else '' end\n"
        "            else c.endereco || case when nullif(trim(c.numero), '') is not null then ', ' || c.numero else '' end\n"
        "       end as endereco,\n"
        "       coalesce(nullif(case when le.id_local_entrega is not null then le.bairro else c.bairro end, ''), ' ')\n"
        "         as bairro,\n"
        "       left(regexp_replace(coalesce(case when le.id_local_entrega is not null then le.cep else c.cep end, ''),\n"
        "                           '[^0-9]', '', 'g'), 10) as cep,\n"
        "       coalesce(le.longitude, c.longitude, '0') as longitude, coalesce(le.latitude, c.latitude, '0') as latitude,\n"
        "       coalesce(cle.uf, cc.uf, c.uf) as uf, coalesce(cle.nome, cc.nome) as cidade,\n"
        "       case when cle.uf is not null then nullif(trim(le.id_cidade_ravex), '')\n"
        "            else nullif(trim(c.id_cidade_ravex), '') end as id_cidade_ravex,\n"
        "       case when cle.uf is not null then nullif(trim(le.id_uf_ravex), '')\n"
        "            else nullif(trim(c.id_uf_ravex), '') end as id_uf_ravex,\n"
        "       case when cle.uf is not null then 'localEntrega' else 'cliente' end as identificauf,\n"
        "       le.id_local_entrega as sequencial_local_entrega,\n"
        "       tc.descricao as descricao_tipo_cliente,\n"
        "       nullif(trim(tc.id_integracao_ravex), '') as gruporeferenciaid,\n"
        "       nullif(trim(c.id_integracao_ravex), '') as pontoreferenciaid,\n"
        "       nullif(trim(p.id_integracao_ravex), '') as ped_integracao_ravex,\n"
        "       cast(pa.id_empresa_ravex as bigint) as id_empresa_ravex\n"
        "  from orbek_ven.pedido p\n"
        "  join orbek_fin.cliente c on c.codigo_cliente = coalesce(p.codigo_cliente_remessa, p.codigo_cliente)\n"
        "  left join orbek_fin.tipo_cliente tc on tc.sequencial_tipo_cliente = c.sequencial_tipo_cliente\n"
        "  left join orbek_fin.local_entrega le on le.id_local_entrega = p.id_local_entrega\n"
        "  left join orbek_fin.cidade cle on cle.codigo_cidade = le.codigo_cidade\n"
        "  left join orbek_fin.cidade cc on cc.codigo_cidade = c.codigo_cidade\n"
        "  left join orbek_ven.parametros pa on pa.codigo_empresa = p.codigo_empresa\n"
        " where p.sequencial_pedido = :sequencial_pedido and p.codigo_empresa = :codigo_empresa");

    Q_ValidaClienteRavex.setName("Q_ValidaClienteRavex");
    // Picks the customer by the same rule as Q_Pedido, so the codes kept from here belong to the
    // customer whose data is sent.
    Q_ValidaClienteRavex.SQL().setText(
        "select c.codigo_cliente, c.sequencial_tipo_cliente,\n"
        "       nullif(trim(c.id_integracao_ravex), '') as cliente_integracao_ravex,\n"
        "       nullif(trim(tc.id_integracao_ravex), '') as tipo_cliente_integracao_ravex\n"
        "  from orbek_ven.pedido p\n"
        "  join orbek_fin.cliente c on c.codigo_cliente = coalesce(p.codigo_cliente_remessa, p.codigo_cliente)\n"
        "  left join orbek_fin.tipo_cliente tc on tc.sequencial_tipo_cliente = c.sequencial_tipo_cliente\n"
        " where p.sequencial_pedido = :sequencial_pedido and p.codigo_empresa = :codigo_empresa");

    Q_ItemPedido.setName("Q_ItemPedido");
    // total_registro repeats the order's item count on every row, and exportaPedido compares it
    // with the items it got through. The product is a left join, so an item without a product row
    // is still returned and counted.
    Q_ItemPedido.SQL().setText(
        "select cast(i.quantidade as text) as quantidade, cast(i.valor_unitario as text) as valor_unitario,\n"
        "       i.id_item_pedido as sequencial_item_pedido,\n"
        "       nullif(trim(i.id_integracao_ravex), '') as item_integracao_ravex,\n"
        "       nullif(trim(p.id_integracao_ravex), '') as ped_integracao_ravex,\n"
        "       nullif(trim(pr.id_integracao_ravex), '') as prod_integracao_ravex,\n"
        "       pr.codigo_produto, pr.sequencial_produto, pr.descricao, pr.unidade_medida_indea,\n"
        "       cast(pr.peso_bruto as text) as peso_bruto, cast(pr.peso_liquido as text) as peso_liquido,\n"
        "       count(*) over () as total_registro\n"
        "  from orbek_ven.item_pedido i\n"
        "  join orbek_ven.pedido p on p.sequencial_pedido = i.sequencial_pedido\n"
        "  left join orbek_ven.produto pr on pr.sequencial_produto = i.sequencial_produto\n"
        " where p.sequencial_pedido = :sequencial_pedido and p.codigo_empresa = :codigo_empresa\n"
        " order by i.id_item_pedido");

    // The weight of each product of the order, and the order's total over them.
    Q_Peso.setName("Q_Peso");
    // An item already shipped, unless its loading mode is 'b', weighs its shipped weight, or its
    // quantity if that is null. An item not yet shipped and sold by unit weighs quantity times the
    // product's average weight, falling back to the net weight: 10 units of 2.5 give 25.00. In the
    // remaining cases the quantity itself is the weight. peso_total is the same on every row, so
    // reading the first one is enough, and the format always writes a decimal point, so comPonto
    // is not needed for it.
    Q_Peso.SQL().setText(
        "select x.codigo_produto, x.quantidade_caixa, to_char(x.peso, 'FM999999999990.00') as peso_bruto, 0 as volume,\n"
        "       to_char(sum(x.peso) over (), 'FM999999999990.00') as peso_total\n"
        "  from (select pr.codigo_produto, sum(i.quantidade) as quantidade_caixa,\n"
        "               sum(case when coalesce(i.expedido, 0) = 1 and coalesce(i.modo_carregamento, ' ') <> 'b'\n"
        "                          then coalesce(i.peso_expedido, i.quantidade)\n"
        "                        when coalesce(i.expedido, 0) <> 1 and lower(trim(pr.unidade_medida)) = 'u'\n"
        "                          then i.quantidade * coalesce(pr.peso_medio_estoque, pr.peso_liquido, 0)\n"
        "                        else i.quantidade end) as peso\n"
        "          from orbek_ven.item_pedido i\n"
        "          join orbek_ven.pedido p on p.sequencial_pedido = i.sequencial_pedido\n"
        "          left join orbek_ven.produto pr on pr.sequencial_produto = i.sequencial_produto\n"
        "         where p.sequencial_pedido = :sequencial_pedido and p.codigo_empresa = :codigo_empresa\n"
        "         group by pr.codigo_produto) x\n"
        " order by x.codigo_produto");

    Q_PedidoIntegracao.setName("Q_PedidoIntegracao");
    // Keyed by the order alone, without the company parameter, which is why marcaExportado binds
    // it directly and not through vinculaPedidoRavex.
    Q_PedidoIntegracao.SQL().setText(
        "select id_pedido_integracao, situacao_integracao from orbek_ven.pedido_integracao\n"
        " where sequencial_pedido = :sequencial_pedido");
}

// Called again after steps that store an id, since the open rows still show the values from before
// the write. Q_ItemPedido is left out on purpose of this list: reopening it would lose the
// position of a loop over the items.
void PedidoRavex::openQuerys() {
    for (db::Query* q : {&Q_Pedido, &Q_ValidaClienteRavex, &Q_Peso}) {
        q->Close();
        vinculaPedidoRavex(*q, estado_, vSequencialPedido);
        q->Open();
    }
    // These two codes are the keys under which the returned ids are saved, so they have to be
    // refreshed whenever the order changes; 0 stands for no customer row.
    vCodigoCliente = Q_ValidaClienteRavex.IsEmpty() ? 0 : Q_ValidaClienteRavex.FieldByName("codigo_cliente").asFloat();
    vSequencialTipoCliente =
        Q_ValidaClienteRavex.IsEmpty() ? 0 : Q_ValidaClienteRavex.FieldByName("sequencial_tipo_cliente").asFloat();
}

// Reopening puts the cursor back at the start, so this belongs before a loop over the items and
// never inside one.
void PedidoRavex::abreItens() {
    Q_ItemPedido.Close();
    vinculaPedidoRavex(Q_ItemPedido, estado_, vSequencialPedido);
    Q_ItemPedido.Open();
}

namespace {

// Builds on the settings shared with the invoiced trip and adds the text that identifies the step
// while it is pending.
Operacao operacaoPedidoRavex(const char* nome, const char* identificacao, const char* pendente, const char* metodo,
                             EstiloFalha estilo) {
    Operacao op = ViagemFaturadaRavex::operacao(nome, identificacao, metodo, estilo);
    op.identificacaoPendente = pendente;
    return op;
}

}  // namespace

// The group is the customer type, so its id is stored on the type and not on the customer: the
// next order of any customer of that type finds it and skips this step.
bool PedidoRavex::enviarGrupoReferencia(const std::string& ARecurso, double AIdAPI) {
    Operacao op = operacaoPedidoRavex("enviarGrupoReferencia", "Confirmação de Envio do Grupo de Referência",
                                      "Envio de Grupo de Referência Pendente", "POST", EstiloFalha::Aborta);
    op.progresso = "Enviando Tipo de Cliente...";
    const std::string nome = textoPedidoRavex(Q_Pedido, "descricao_tipo_cliente");
    // The name is captured by value, so the body does not depend on the query still being on this
    // row when it is built.
    op.corpo = [nome] { return net::Json{{"nome", nome}}; };
    op.grava = gravaIdRavex("orbek_fin.tipo_cliente", "id_integracao_ravex", "sequencial_tipo_cliente",
                            vSequencialTipoCliente);
    op.linhaSucesso = "Tipo de Cliente enviado com sucesso...";
    op.passo = "no Envio do Grupo de Referência";
    return troca_.Executa(op, AIdAPI, ARecurso);
}

// Chooses the row that receives a state or city id. It has to agree with the choice made in
// Q_Pedido's SQL: an id saved on the customer while the query reads the delivery location would
// still look missing after the reread.
std::function<void(const std::string&)> PedidoRavex::gravaLocalizacao(const char* coluna) const {
    const bool local = textoPedidoRavex(Q_Pedido, "identificauf") == "localEntrega" &&
                       !Q_Pedido.FieldByName("sequencial_local_entrega").isNull();
    return local ? gravaIdRavex("orbek_fin.local_entrega", coluna, "id_local_entrega",
                                Q_Pedido.FieldByName("sequencial_local_entrega").asFloat(), "id")
                 : gravaIdRavex("orbek_fin.cliente", coluna, "codigo_cliente", vCodigoCliente, "id");
}

namespace {

// The look-ups' answer: the first "id" met anywhere in it.
std::function<void(const std::string&)> primeiroId(std::function<void(const std::string&)> grava) {
    // Reduces the answer to an object holding just the id, so the writer always gets the same
    // shape. An answer such as [{"id":35,"nome":"X"}] is passed on as {"id":"35"}.
    return [grava](const std::string& resposta) {
        const std::string id = TrocaProvedor::getCamposJsonString(resposta, "id");
        grava(net::Json{{"id", id}}.dump());
    };
}

}  // namespace

// Common body of the state and city look-ups, which differ in their texts, the placeholders of the
// address and the column that receives the id.
bool PedidoRavex::localiza(const char* nome, const char* objeto, std::map<std::string, std::string> marcadores,
                           const char* coluna, const std::string& ARecurso, double AIdAPI) {
    // Once the run is flagged with an error the look-up is skipped, yet it returns true so that
    // exportaPedido carries on instead of stopping there.
    if (estado_.vErro) return true;
    const std::string n(nome), o(objeto);
    Operacao op = operacaoPedidoRavex(nome, nome, (n + " Pendente").c_str(), "GET", EstiloFalha::Sinaliza);
    op.progresso = "Buscando " + o + "...";
    op.marcadores = std::move(marcadores);
    // An answer that is not a success is reported as not found, with the line set below, rather
    // than as a failed step.
    op.aguarda = [](int, const std::string&) { return true; };
    op.linhaAguarda = o + " não encontrada";
    op.grava = primeiroId(gravaLocalizacao(coluna));
    op.linhaSucesso = o + " encontrado com sucesso...";
    op.chaveLog = NumeroTexto(vSequencialPedido);
    // A GET has no body, so an empty object is logged as what was sent.
    op.envioLog = "{}";
    op.passo = "no " + n;
    return troca_.Executa(op, AIdAPI, ARecurso);
}

// The state abbreviation is that of the delivery location's city, then of the customer's city,
// then of the customer, in the order Q_Pedido resolves it.
bool PedidoRavex::ObterEstado(const std::string& ARecurso, double AIdAPI) {
    return localiza("ObterEstado", "Estado", {{":sigla", textoPedidoRavex(Q_Pedido, "uf")}, {":pais", "Brasil"}},
                    "id_uf_ravex", ARecurso, AIdAPI);
}

// The state id goes into the address, so Q_Pedido must have been reopened after ObterEstado stored
// it; otherwise the placeholder would be filled with an empty text.
bool PedidoRavex::ObterCidade(const std::string& ARecurso, double AIdAPI) {
    return localiza("ObterCidade", "Cidade",
                    {{":estadoId", textoPedidoRavex(Q_Pedido, "id_uf_ravex")}, {":nome", textoPedidoRavex(Q_Pedido, "cidade")}},
                    "id_cidade_ravex", ARecurso, AIdAPI);
}

// The body is read from Q_Pedido when the request is built, so the query has to be open on the
// order, with the group and city ids already reread.
bool PedidoRavex::enviarPontoReferencia(const std::string& ARecurso, double AIdAPI) {
    Operacao op = operacaoPedidoRavex("enviarPontoReferencia", "Envio de Ponto de Referência",
                                      "Envio de Ponto de Referência Pendente", "POST", EstiloFalha::Aborta);
    op.progresso = "Enviando Ponto de Referencia...";
    op.corpo = [this] { return corpoPontoReferencia(); };
    op.grava = gravaIdRavex("orbek_fin.cliente", "id_integracao_ravex", "codigo_cliente", vCodigoCliente);
    op.linhaSucesso = "Ponto de Referência enviado com sucesso...";
    op.chaveLog = NumeroTexto(vCodigoCliente);
    op.passo = "no Envio do Ponto de Referência";
    return troca_.Executa(op, AIdAPI, ARecurso);
}

// Updates a point that already exists at Ravex, where enviarPontoReferencia creates one.
// exportaPedido does not call it: there a customer with a stored id is simply left as it is.
bool PedidoRavex::alterarPontoReferencia(const std::string& ARecurso, double AIdAPI) {
    const std::string ponto = textoPedidoRavex(Q_Pedido, "pontoreferenciaid");
    // Without an id there is nothing to address, so the case is recorded as pending against the
    // loading list and the run ends with the silent abort instead of a false result.
    if (ponto.empty()) {
        estado_.pendencia("AlterarPontoReferencia", NumeroTexto(estado_.vSequencialRomaneio),
                          "Atenção! Cliente " + NumeroTexto(vCodigoCliente) +
                              " sem ponto de referência na Ravex: nada foi alterado");
        throw EAbortado();
    }
    Operacao op = operacaoPedidoRavex("AlterarPontoReferencia", "Update de Ponto de Referência",
                                      NumeroTexto(estado_.vSequencialRomaneio).c_str(), "PUT", EstiloFalha::Aborta);
    op.progresso = "Alterando Ponto de Referência...";
    // The point's id completes the address of the PUT, which is how Ravex knows which point to
    // change.
    op.chaveUrl = ponto;
    op.corpo = [this] { return corpoPontoReferencia(); };
    op.grava = gravaIdRavex("orbek_fin.cliente", "id_integracao_ravex", "codigo_cliente", vCodigoCliente, "id");
    op.linhaSucesso = "Ponto de Referência alterado com sucesso...";
    // The point's id: the one sent, which the answer's "id" repeats.
    op.chaveLog = ponto;
    op.passo = "na Alteração do Ponto de Referência";
    op.sufixoFalha.clear();
    return troca_.Executa(op, AIdAPI, ARecurso);
}

// Shared by the creation and the update, so both send the same fields. Names and documents are the
// customer's, while address, district, postal code and coordinates may be those of the order's
// delivery location. Ids go as text like the other values, and one that is still missing goes as
// an empty string.
net::Json PedidoRavex::corpoPontoReferencia() const {
    const db::Query& q = Q_Pedido;
    net::Json c = net::Json::object();
    c["codigo"] = textoPedidoRavex(q, "codigo_cliente");
    c["tipoPessoa"] = "F";
    c["cnPjCpf"] = textoPedidoRavex(q, "cgc");
    c["numeroIdentificacao"] = textoPedidoRavex(q, "inscricao_estadual");
    c["nome"] = textoPedidoRavex(q, "razao_social");
    c["telefone"] = textoPedidoRavex(q, "telefone");
    c["email"] = textoPedidoRavex(q, "e_mail");
    c["contato"] = textoPedidoRavex(q, "e_mail");
    c["endereco"] = textoPedidoRavex(q, "endereco");
    c["complemento"] = "";
    c["bairro"] = textoPedidoRavex(q, "bairro");
    c["cep"] = textoPedidoRavex(q, "cep");
    c["latitude"] = textoPedidoRavex(q, "latitude");
    c["longitude"] = textoPedidoRavex(q, "longitude");
    c["grupoReferenciaId"] = textoPedidoRavex(q, "gruporeferenciaid");
    c["cidadeId"] = textoPedidoRavex(q, "id_cidade_ravex");
    return c;
}

// Sends the product on the current row of Q_ItemPedido. vSequencialProduto has to be the product
// of that same row, because the body comes from the row and the returned id is saved under the
// field.
bool PedidoRavex::enviarProdutos(const std::string& ARecurso, double AIdAPI) {
    const std::string numero = NumeroTexto(vSequencialProduto);
    Operacao op = operacaoPedidoRavex("enviarProdutos", "Envio de Produto", "Envio de Produto Pendente", "POST",
                                      EstiloFalha::Engole);
    op.progresso = "Enviando Produto: " + numero;
    op.corpo = [this] {
        const db::Query& q = Q_ItemPedido;
        net::Json c = net::Json::object();
        c["codigo"] = textoPedidoRavex(q, "codigo_produto");
        c["descricao"] = textoPedidoRavex(q, "descricao");
        c["unidade"] = textoPedidoRavex(q, "unidade_medida_indea");
        c["pesoLiquido"] = textoPedidoRavex(q, "peso_liquido");
        c["pesoBruto"] = textoPedidoRavex(q, "peso_bruto");
        return c;
    };
    op.grava = gravaIdRavex("orbek_ven.produto", "id_integracao_ravex", "sequencial_produto", vSequencialProduto);
    op.linhaSucesso = "Produto: " + numero + " enviado com sucesso!";
    op.chaveLog = numero;
    op.passo = "no Envio do Produto";
    return troca_.Executa(op, AIdAPI, ARecurso);
}

// Needs the reference point's id in Q_Pedido, so the customer's point must be registered and the
// queries reopened before this runs.
bool PedidoRavex::enviarPedido(const std::string& ARecurso, double AIdAPI) {
    Operacao op = operacaoPedidoRavex("enviarPedido", "Confirmação de Envio do Pedido", "Envio do Pedido Pendente",
                                      "POST", EstiloFalha::Engole);
    op.progresso = "Enviando Pedido";
    op.corpo = [this] {
        const db::Query& q = Q_Pedido;
        // The order's weight is its total over its products.
        const std::string peso = Q_Peso.IsEmpty() ? std::string("0.00") : textoPedidoRavex(Q_Peso, "peso_total");
        net::Json c = net::Json::object();
        c["numero"] = textoPedidoRavex(q, "sequencial_pedido");
        c["estimativaEntrega"] = textoPedidoRavex(q, "data_entrega");
        c["dataPedido"] = textoPedidoRavex(q, "data_emissao");
        // Gross and net weight carry the same total: products weighing 25.00 and 12.50 give 37.50
        // in both.
        c["pesoBruto"] = peso;
        c["pesoLiquido"] = peso;
        c["valorPedido"] = comPonto(textoPedidoRavex(q, "valor"));
        c["observacoes"] = textoPedidoRavex(q, "observacao");
        c["unidadeId"] = textoPedidoRavex(q, "id_empresa_ravex");
        c["pontoReferenciaId"] = textoPedidoRavex(q, "pontoreferenciaid");
        return c;
    };
    op.grava = gravaIdRavex("orbek_ven.pedido", "id_integracao_ravex", "sequencial_pedido", vSequencialPedido);
    op.chaveLog = NumeroTexto(vSequencialPedido);
    op.passo = "no Envio do Pedido";
    op.sufixoFalha = ", verique no console de integração";
    return troca_.Executa(op, AIdAPI, ARecurso);
}

// Sends the item on the current row, saving the id under vSequencialItemPedido, which the caller
// sets from that row.
bool PedidoRavex::enviarItensPedido(const std::string& ARecurso, double AIdAPI) {
    const std::string numero = NumeroTexto(vSequencialItemPedido);
    Operacao op = operacaoPedidoRavex("enviarItensPedido", "Confirmação de Envio de Itens do Pedido",
                                      "Envio de Itens do Pedido Pendente", "POST", EstiloFalha::Engole);
    op.progresso = "Enviando Item: " + numero;
    // The order's Ravex id is part of the address. It is read from the item rows, so they have to
    // be reopened after enviarPedido has stored it.
    op.marcadores = {{":id_pedido", textoPedidoRavex(Q_ItemPedido, "ped_integracao_ravex")}};
    op.corpo = [this] {
        const db::Query& q = Q_ItemPedido;
        net::Json c = net::Json::object();
        c["quantidade"] = textoPedidoRavex(q, "quantidade");
        c["valorUnitario"] = comPonto(textoPedidoRavex(q, "valor_unitario"));
        // The product's id also comes from the reopened rows; those read before the products were
        // sent would still hold null for the new ones.
        c["produtoId"] = textoPedidoRavex(q, "prod_integracao_ravex");
        return c;
    };
    op.grava = gravaIdRavex("orbek_ven.item_pedido", "id_integracao_ravex", "id_item_pedido", vSequencialItemPedido);
    op.linhaSucesso = "Itens do Pedido: " + numero + " enviado com sucesso...";
    op.chaveLog = numero;
    op.passo = "no Envio de Itens do Pedido";
    return troca_.Executa(op, AIdAPI, ARecurso);
}

// Leaves the order with an integration row in situation 'E': inserts one if there is none, updates
// one in another situation, and writes nothing if it is already there. Calling it twice is
// therefore harmless.
void PedidoRavex::marcaExportado() {
    Q_PedidoIntegracao.Close();
    Q_PedidoIntegracao.ParamByName("sequencial_pedido").setAsFloat(vSequencialPedido);
    Q_PedidoIntegracao.Open();
    db::Query q;
    if (Q_PedidoIntegracao.IsEmpty()) {
        q.SQL().setText(
            "insert into orbek_ven.pedido_integracao (id_pedido_integracao, sequencial_pedido, situacao_pedido,"
            " situacao_integracao, nome_arquivo) values (:id, :sequencial_pedido, 'F', 'E', 'API')");
        // The sequence is drawn only when a row is really inserted, so updates use up no numbers.
        q.ParamByName("id").setAsFloat(TrocaProvedor::Sequence("ORBEK_VEN.SQ_PEDIDO_INTEGRACAO"));
    } else if (Q_PedidoIntegracao.FieldByName("situacao_integracao").asString() != "E") {
        q.SQL().setText(
            "update orbek_ven.pedido_integracao set situacao_integracao = 'E' where sequencial_pedido = :sequencial_pedido");
    } else {
        return;
    }
    // Both statements name this parameter alike, so it is bound once after the choice between
    // them.
    q.ParamByName("sequencial_pedido").setAsFloat(vSequencialPedido);
    q.ExecSQL();
}

// Runs the steps in the order their ids depend on one another and returns false at the first one
// that fails. Because each step is guarded by its stored id, a later run resumes: if the second of
// three items fails, the order is not marked, and the next run passes over the first item and
// starts at the second.
bool PedidoRavex::exportaPedido(double AIdAPI) {
    const std::string numero = NumeroTexto(vSequencialPedido);
    estado_.exibirLog("Integrando Pedido " + numero + "...", CorLinha::Preto);
    openQuerys();
    // Checked before any field is read, as the steps below take the order's row for granted.
    if (Q_Pedido.IsEmpty()) {
        estado_.exibirLog("Atenção! Pedido " + numero + " não encontrado na empresa: nada foi enviado à Ravex",
                          CorLinha::Vermelho);
        return false;
    }
    // 1. The reference group.
    if (Q_ValidaClienteRavex.FieldByName("tipo_cliente_integracao_ravex").isNull() &&
        !enviarGrupoReferencia("enviarGrupoReferencia", AIdAPI))
        return false;
    // Brings in the group id just stored, which the reference point's body sends as
    // grupoReferenciaId.
    openQuerys();
    // 2. State and city; without a state id the city look-up could match a same-named city elsewhere.
    if (Q_Pedido.FieldByName("id_cidade_ravex").isNull()) {
        // The state is looked up only when the city has no id, since its id serves here to narrow
        // the city search.
        if (Q_Pedido.FieldByName("id_uf_ravex").isNull()) {
            if (!ObterEstado("obterEstado", AIdAPI)) return false;
            // Makes the new state id visible both to the test below and to ObterCidade.
            openQuerys();
        }
        // Tested again because the look-up can return true without having found an id. The export
        // then goes on, and the city id is sent empty.
        if (Q_Pedido.FieldByName("id_uf_ravex").isNull()) {
            estado_.exibirLog("Estado sem id na Ravex: a busca da cidade foi ignorada", CorLinha::Destaque);
        } else if (!ObterCidade("obterCidade", AIdAPI)) {
            return false;
        }
    } else {
        estado_.exibirLog("Cidade e Estado já parametrizados...", CorLinha::Preto);
    }
    // 3. The reference point.
    if (Q_ValidaClienteRavex.FieldByName("cliente_integracao_ravex").isNull()) {
        // Rereads the city id that step 2 may have stored, which the reference point's body needs.
        openQuerys();
        if (!enviarPontoReferencia("enviarPontoReferencia", AIdAPI)) return false;
    }
    // 4. The products, each once in the pass.
    abreItens();
    for (Q_ItemPedido.First(); !Q_ItemPedido.Eof(); Q_ItemPedido.Next()) {
        vSequencialProduto = Q_ItemPedido.FieldByName("sequencial_produto").asFloat();
        // The rows were read before the loop, so a product sent for item 1 still shows no id when
        // it turns up again in item 3. The set of products already sent stops the second request.
        if (!Q_ItemPedido.FieldByName("prod_integracao_ravex").isNull() || produtosEnviados_.count(vSequencialProduto))
            continue;
        if (!enviarProdutos("enviarProdutos", AIdAPI)) return false;
        // Recorded only after a successful send, so a product that failed is not taken for
        // registered.
        produtosEnviados_.insert(vSequencialProduto);
    }
    // 5. The order.
    openQuerys();
    // The reopening just above supplies the reference point's id. An order that already has its
    // own id is not sent again, but its items are still checked.
    if (Q_Pedido.FieldByName("ped_integracao_ravex").isNull() && !enviarPedido("enviarPedido", AIdAPI)) return false;
    // 6. The items.
    abreItens();
    int contagem = 0, total = 0;
    for (Q_ItemPedido.First(); !Q_ItemPedido.Eof(); Q_ItemPedido.Next()) {
        total = Q_ItemPedido.FieldByName("total_registro").asInteger();
        vSequencialItemPedido = Q_ItemPedido.FieldByName("sequencial_item_pedido").asFloat();
        if (Q_ItemPedido.FieldByName("item_integracao_ravex").isNull() && !enviarItensPedido("enviarItensPedido", AIdAPI))
            return false;
        // Items that already had an id count too, so an order completed over several runs still
        // reaches the total.
        ++contagem;
    }
    // 7. Every item went out: the order is exported.
    if (contagem == total) {
        marcaExportado();
        estado_.exibirLog("Pedido " + numero + " integrado com sucesso...", CorLinha::Verde);
    }
    return true;
}

// Exports the orders whose numbers are stored in orbek.clausula_in under key 1, in ascending order
// without repeats, so that list has to be filled before the call.
void PedidoRavex::EnviaPedidos(double AIdAPI) {
    db::Query pedidos;
    pedidos.SQL().setText("select distinct numero from orbek.clausula_in where chave = 1 order by numero");
    pedidos.Open();
    std::vector<double> lista;
    // The numbers are copied out first, so the export loop does not depend on the list's query or
    // on later changes to that table.
    for (pedidos.First(); !pedidos.Eof(); pedidos.Next()) lista.push_back(pedidos.FieldByName("numero").asFloat());
    // Cleared once per run and not per order, so a product shared by several orders is sent at
    // most once in the whole pass.
    produtosEnviados_.clear();
    for (const double pedido : lista) {
        vSequencialPedido = pedido;
        // The first order that fails ends the run; those after it are not attempted and stay for
        // the next one.
        if (!exportaPedido(AIdAPI)) return;
        estado_.exibirLog(std::string(36, '.'), CorLinha::Preto);
    }
}

}  // namespace orbek::monitoramento
