#include "purchasing/u_ordem_compra_webhook.h"

#include "frame/u_conexao.h"
#include "frame/u_json_dataset.h"
#include "frame/u_orbek_integracao.h"

#include <memory>

namespace orbek {

const char* const kApiWebhooks = "MarvolenWebhooks";
const char* const kRecursoOrdemCompra = "OrdemCompraAnimais";

TOrdemCompraAnimais::TOrdemCompraAnimais() : Http(net::defaultSettings()) {
    TDadosOrdemCompraAnimais.setName("TDadosOrdemCompraAnimais");
    // The monitoring number is that of the order's latest monitoring request: an order may have one
    // request per property.
    TDadosOrdemCompraAnimais.SQL().setText(
        "select o.codigo_empresa,\n"
        "       cast(o.id_ordem_compra_gado as varchar) as documento,\n"
        "       e.cpf_cnpj as cnpj,\n"
        "       o.id_propriedade_rural,\n"
        "       o.data_emissao,\n"
        "       o.data_embarque,\n"
        "       o.data_abate,\n"
        "       o.tipo_abate,\n"
        "       coalesce(o.rastreado, 0) as rastreado,\n"
        "       d.id_destino_abate as id_procedencia,\n"
        "       o.peso_morto,\n"
        "       o.pesar_balanca as pesar_balancao,\n"
        "       o.funrural_livre,\n"
        "       (select m.id_monitoramento\n"
        "          from orbek_pec.ordem_compra_monitoramento m\n"
        "         where m.id_ordem_compra_gado = o.id_ordem_compra_gado\n"
        "         order by m.data_solicitacao desc nulls last, m.id_ordem_compra_monitoramento desc\n"
        "         limit 1) as id_monitoramento\n"
        "  from orbek_pec.ordem_compra_gado o\n"
        "  join orbek_ven.entidade e on e.id_entidade = o.id_entidade_proprietario\n"
        "  join orbek_pec.destino_abate d on d.id_destino_abate = o.id_destino_abate\n"
        " where o.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision");

    TFormaPagamentoOrdemCompraAnimais.setName("TFormaPagamentoOrdemCompraAnimais");
    TFormaPagamentoOrdemCompraAnimais.SQL().setText(
        "select f.codigo_forma_pagamento,\n"
        "       f.sequencial_especie_titulo as codigo_especie_titulo,\n"
        "       f.data as data_pagamento,\n"
        "       f.porcentagem\n"
        "  from orbek_pec.forma_pagamento_ordem_compra f\n"
        " where f.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision\n"
        " order by f.data, f.id_forma_pagamen_ordem_compra");

    TItemOrdemCompraAnimal.setName("TItemOrdemCompraAnimal");
    TItemOrdemCompraAnimal.SQL().setText(
        "select i.id_raca,\n"
        "       g.codigo_material_recebimento as codigo_produto,\n"
        "       i.quantidade,\n"
        "       i.peso_medio as media_peso,\n"
        "       i.valor_arroba as valor_unitario,\n"
        "       round((i.peso_medio * i.valor_arroba * i.quantidade)::numeric, 2)::double precision as valor_total\n"
        "  from orbek_pec.item_ordem_compra_gado i\n"
        "  join orbek_pec.especie_gado g on g.id_especie_gado = i.id_especie_gado\n"
        " where i.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision\n"
        " order by i.id_item_ordem_compra_gado");
    TItemOrdemCompraAnimal.AfterOpen = [](db::DataSet& ds) {
        ds.FieldByName("valor_unitario").setDisplayFormat("###,##0.00");
        ds.FieldByName("valor_total").setDisplayFormat("###,##0.00");
    };
}

net::Json TOrdemCompraAnimais::Envelope(const std::string& AId_OrdemCompraAnimais, const std::string& AOperacao) {
    net::Json envelope = TConexao::RetornaHeadJson(kRecursoOrdemCompra, TConexao::RetornaOperacao(AOperacao),
                                                   AId_OrdemCompraAnimais);
    net::Json dados = DataSetParaJSONObject(&TDadosOrdemCompraAnimais).value_or(net::Json::object());
    AdicionaPar(dados, "forma_pagamento", DataSetParaJSONArray(&TFormaPagamentoOrdemCompraAnimais));
    AdicionaPar(dados, "itens", DataSetParaJSONArray(&TItemOrdemCompraAnimal));
    envelope["dados"] = std::move(dados);
    return envelope;
}

std::string TOrdemCompraAnimais::Post_OrdemCompraAnimais(const std::string& AId_OrdemCompraAnimais,
                                                         const std::string& AOperacao,
                                                         const std::string& AJsonRetorno) {
    TConexao conexao;
    conexao.setHttpSettings(Http);
    if (!conexao.RecursoHabilitado(kApiWebhooks, kRecursoOrdemCompra)) return "OK";
    try {
        const double id = TConexao::ChaveNumerica(AId_OrdemCompraAnimais);
        for (db::Query* q : {&TDadosOrdemCompraAnimais, &TFormaPagamentoOrdemCompraAnimais, &TItemOrdemCompraAnimal}) {
            q->Close();
            q->ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(id);
        }
        TDadosOrdemCompraAnimais.Open();
        if (TDadosOrdemCompraAnimais.IsEmpty())
            throw std::runtime_error("Ordem de Compra Animais não foi encontrada, Verifique.");
        TFormaPagamentoOrdemCompraAnimais.Open();
        TItemOrdemCompraAnimal.Open();

        const std::string servico = conexao.RetornaNomeServico(kApiWebhooks, kRecursoOrdemCompra);
        const net::Json envelope = Envelope(AId_OrdemCompraAnimais, AOperacao);
        int status = 0;
        // Always a POST: the operation word inside the envelope tells insert from delete; the log
        // keeps the caller's letter.
        return conexao.RequestJson(kApiWebhooks, "I", servico, AId_OrdemCompraAnimais, envelope, status, AOperacao,
                                   AJsonRetorno);
    } catch (const std::exception& e) {
        return e.what();
    }
}

void EnviaWebhookOrdemCompra(const std::string& id_ordem_compra, const std::string& operacao) {
    if (!RecursoIntegracaoAtivo(kApiWebhooks, kRecursoOrdemCompra)) return;
    try {
        TOrdemCompraAnimais webhook;
        const std::string resultado = webhook.Post_OrdemCompraAnimais(id_ordem_compra, operacao, "N");
        if (resultado != "OK") throw std::runtime_error(resultado);
    } catch (const std::exception& e) {
        throw EWebhookOrdemCompra(std::string("Erro ao comunicar com o WebHooks \r") + e.what());
    }
}

} // namespace orbek
