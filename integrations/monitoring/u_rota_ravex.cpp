#include "integrations/monitoring/u_rota_ravex.h"

#include "frame/u_orbek.h"
#include "integrations/monitoring/u_viagem_faturada_ravex.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transacao.h"

#include <cmath>

namespace orbek::monitoramento {

namespace rota_ravex {

constexpr const char* kPendenteRotas = "Atualização de Rotas Pendente";
constexpr const char* kConcluidoItens = "Atualização de Ítens Rotas Concluído";
constexpr const char* kPendenteItens = "Atualização de Ítens Rotas Pendente";

// A failure of the import that the import itself found (an answer it cannot read, a database
// error): its text is shown before the import's own failure line.
struct FalhaRotaRavex : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string textoJson(const net::Json& j) { return j.dump(-1, ' ', false, net::Json::error_handler_t::replace); }

// A whole positive number of the answer, as a JSON number or a text of digits, into n.
bool numeroRotaRavex(const net::Json& v, double& n) {
    if (v.is_number()) {
        n = v.get<double>();
        return std::isfinite(n) && n >= 0 && std::floor(n) == n;
    }
    if (!v.is_string()) return false;
    const std::string t = v.get<std::string>();
    if (t.empty() || t.size() > 15 || t.find_first_not_of("0123456789") != std::string::npos) return false;
    n = db::toNumber(t);
    return true;
}

const net::Json* membro(const net::Json& objeto, const char* chave) {
    if (!objeto.is_object()) return nullptr;
    const auto it = objeto.find(chave);
    return it == objeto.end() ? nullptr : &*it;
}

db::Database& bancoRotaRavex() { return db::databaseByAlias(db::kDataBaseAlias); }

// The pending fields of a failed step of the import (its request text is always "{}").
void pendenteRotaRavex(EstadoConsole& e, const char* recurso, const char* identificacao) {
    e.vStatusCode = e.statusResposta;
    e.vRecurso = recurso;
    e.vJsonEnvio = "{}";
    e.vIdentificador = identificacao;
}

}  // namespace rota_ravex

using namespace rota_ravex;

RotaRavex::RotaRavex(TrocaProvedor& troca, EstadoConsole& estado) : troca_(troca), estado_(estado) {}

int RotaRavex::BuscarEquipamentoPlaca(const std::string& APlaca, int CodigoEmpresa, double SequencialRomaneio) {
    db::Query q;
    q.SQL().setText(
        "select e.codigo_equipamento from orbek_fro.equipamento e\n"
        " where e.ativo_inativo = 'A'\n"
        "   and replace(replace(coalesce(e.placa, ''), '-', ''), ' ', '') = replace(replace(:placa, '-', ''), ' ', '')\n"
        "   and replace(replace(:placa, '-', ''), ' ', '') <> ''\n"
        " order by e.codigo_equipamento\n"
        " limit 1");
    q.ParamByName("placa").setAsString(APlaca);
    q.Open();
    if (!q.IsEmpty()) return static_cast<int>(q.FieldByName("codigo_equipamento").asFloat());

    // The inconsistency is for a person to solve: it stays whatever becomes of the route.
    db::EmTransacao(bancoRotaRavex(), "inconsistencia_rota_ravex", [&] {
        db::Query i;
        i.SQL().setText(
            "insert into orbek_ven.retorno_roteirizador_inconsis (id_inconsistencia, sequencial_romaneio,\n"
            "  descricao_inconsistencia, codigo_empresa, data_importacao, sequencial_pedido, placa)\n"
            "values (:id, :sequencial_romaneio, 'Veículo não cadastrado.', :codigo_empresa, localtimestamp(0), 0, :placa)");
        i.ParamByName("id").setAsFloat(TrocaProvedor::Sequence("ORBEK_VEN.SQ_RETORNO_ROTEIRIZADOR_INCON"));
        i.ParamByName("sequencial_romaneio").setAsFloat(SequencialRomaneio);
        i.ParamByName("codigo_empresa").setAsInteger(CodigoEmpresa);
        i.ParamByName("placa").setAsString(APlaca);
        i.ExecSQL();
    });
    estado_.exibirLog("Atenção! Veículo não cadastrado, verifique no console de integração", CorLinha::Vermelho);
    throw EAbortado();
}

bool RotaRavex::obterItensRota(const std::string& ARecurso, const std::string& APlaca, double idRetornoRoterizador,
                               double AIdAPI) {
    std::string resposta;
    Operacao op = ViagemFaturadaRavex::operacao("obterItensRota", "Atualização de Ítens Rotas", "GET",
                                                EstiloFalha::Aborta);
    op.identificacaoPendente = kPendenteItens;
    op.progresso = "Localizando Ítens Rotas...";
    op.marcadores = {{":id_rota", vIdRota}};
    op.envioLog = "{}";
    op.registraSucesso = false;
    op.grava = [&](const std::string& r) { resposta = r; };
    op.passo = "na Atualização de Ítens Rotas";
    troca_.Executa(op, AIdAPI, ARecurso);

    const net::Json lida = net::parseAnswer(resposta);
    const net::Json* dados = membro(lida, "data");
    if (!dados || !dados->is_array()) {
        pendenteRotaRavex(estado_, "obterItensRota", kPendenteItens);
        estado_.vJsonRetorno = resposta;
        estado_.exibirLog("Atenção! Falha na Atualização de Ítens Rotas - " + resposta +
                              ", verifique no console de integração",
                          CorLinha::Vermelho);
        throw EAbortado();
    }

    const int empresa = estado_.vCodigoEmpresa;
    bool resultado = true;
    double ordem = 0;
    for (const net::Json& elemento : *dados) {
        const net::Json* pedido = membro(elemento, "pedido");
        const net::Json* numeroLido = pedido ? membro(*pedido, "numero") : nullptr;
        double numero = 0;
        const bool numeroLegivel = numeroLido && numeroRotaRavex(*numeroLido, numero);
        const net::Json* ordemLida = pedido ? membro(*pedido, "ordemCarregamento") : nullptr;
        // A load order left out (null) is the one of the element before.
        double ordemDoPedido = ordem;
        const bool ordemLegivel = !ordemLida || ordemLida->is_null() || numeroRotaRavex(*ordemLida, ordemDoPedido);
        if (ordemLegivel) ordem = ordemDoPedido;

        bool aceito = false;
        if (!numeroLegivel || !ordemLegivel) {
            estado_.exibirLog("Atenção! Pedido da rota " + vIdRota + " ilegível na resposta da Ravex: " +
                                  textoJson(elemento),
                              CorLinha::Vermelho);
        } else if (!troca_.PedidoForaDaEmpresa(empresa, numero) && !troca_.PedidoVinculadoRomaneio(empresa, numero) &&
                   !troca_.PedidoCancelado(empresa, numero)) {
            // The order is taken only while it is on no loading list (another run may have taken it).
            db::Query vincula;
            vincula.SQL().setText(
                "update orbek_ven.pedido set sequencial_romaneio = :sequencial_romaneio,\n"
                "       usuario_inclusao_romaneio = :usuario, data_inclusao_romaneio = localtimestamp(0)\n"
                " where sequencial_pedido = :sequencial_pedido and codigo_empresa = :codigo_empresa\n"
                "   and sequencial_romaneio is null");
            vincula.ParamByName("sequencial_romaneio").setAsFloat(vSequencialRomaneio);
            vincula.ParamByName("usuario").setAsString(UsuarioBanco());
            vincula.ParamByName("sequencial_pedido").setAsFloat(numero);
            vincula.ParamByName("codigo_empresa").setAsInteger(empresa);
            vincula.ExecSQL();
            if (vincula.RowsAffected() == 0) {
                estado_.exibirLog("Pedido já está vinculado a um romaneio", CorLinha::Vermelho);
            } else {
                db::Query registro;
                registro.SQL().setText(
                    "insert into orbek_ven.retorno_roteirizador_pedido (id_retorno_roteirizador_pedido,\n"
                    "  id_retorno_roteirizador, codigo_empresa, placa, ordem_carregamento, sequencial_pedido)\n"
                    "values (:id, :id_retorno, :codigo_empresa, :placa, :ordem, :sequencial_pedido)");
                registro.ParamByName("id").setAsFloat(TrocaProvedor::Sequence("ORBEK_VEN.SQ_RETORNO_ROTEIRIZADOR_PEDIDO"));
                registro.ParamByName("id_retorno").setAsFloat(idRetornoRoterizador);
                registro.ParamByName("codigo_empresa").setAsInteger(empresa);
                registro.ParamByName("placa").setAsString(APlaca);
                registro.ParamByName("ordem").setAsFloat(ordem);
                registro.ParamByName("sequencial_pedido").setAsFloat(numero);
                registro.ExecSQL();
                aceito = true;
            }
        }
        if (!aceito) resultado = false;
        // Keyed by the order, so a pending row names the order a person has to look at.
        troca_.RegistraLogIntegracao(ARecurso, 0, aceito ? kConcluidoItens : kPendenteItens, resposta, "{}",
                                     numeroLegivel ? NumeroTexto(numero) : std::string(), 200, AIdAPI);
    }
    return resultado;
}

bool RotaRavex::importaRota(const net::Json& rota, double AIdAPI) {
    estado_.exibirLog("Iniciando Roteirização", CorLinha::Preto);
    if (!rota.is_object()) throw FalhaRotaRavex("Atenção! Rota fora do padrão esperado: " + textoJson(rota));
    const std::string id = TrocaProvedor::getCamposJsonString(textoJson(rota), "id");
    if (id.empty()) throw FalhaRotaRavex("Atenção! Rota sem id na resposta da Ravex: " + textoJson(rota));
    vIdRota = id;
    const int empresa = estado_.vCodigoEmpresa;

    // A route already on a loading list of the company (a window fetched again) is not imported twice.
    {
        db::Query existente;
        existente.SQL().setText(
            "select sequencial_romaneio from orbek_ven.romaneio\n"
            " where codigo_empresa = :codigo_empresa and id_integracao_ravex = :id_rota\n"
            " order by sequencial_romaneio limit 1");
        existente.ParamByName("codigo_empresa").setAsInteger(empresa);
        existente.ParamByName("id_rota").setAsString(id);
        existente.Open();
        if (!existente.IsEmpty()) {
            estado_.exibirLog("Rota " + id + " já importada no romaneio " +
                                  NumeroTexto(existente.FieldByName("sequencial_romaneio").asFloat()) +
                                  ": nada foi gravado",
                              CorLinha::Destaque);
            return true;
        }
    }

    std::string modalidade = "0";
    {
        db::Query frete;
        frete.SQL().setText(
            "select coalesce(nullif(trim(frete_padrao), ''), '0') as frete_padrao from orbek_ven.parametros\n"
            " where codigo_empresa = :codigo_empresa");
        frete.ParamByName("codigo_empresa").setAsInteger(empresa);
        frete.Open();
        if (!frete.IsEmpty()) modalidade = frete.FieldByName("frete_padrao").asString();
    }

    const net::Json* veiculo = membro(rota, "veiculo");
    const net::Json* placaLida = veiculo ? membro(*veiculo, "Placa") : nullptr;
    const std::string placa = placaLida && placaLida->is_string() ? placaLida->get<std::string>() : std::string();
    const net::Json* distancia = membro(rota, "distanciaAjustadaemMetros");
    if (!distancia || !distancia->is_number() || !std::isfinite(distancia->get<double>()))
        throw FalhaRotaRavex("Atenção! Distância da rota " + id + " não é um número: " +
                             (distancia ? textoJson(*distancia) : std::string("ausente")));
    const double km = distancia->get<double>() / 1000.0;

    vSequencialRomaneio = TrocaProvedor::Sequence("ORBEK_VEN.SQ_ROMANEIO");
    const int codigoVeiculo = BuscarEquipamentoPlaca(placa, empresa, vSequencialRomaneio);

    db::UnidadeTransacao unidade(bancoRotaRavex(), "rota_ravex");
    const double idRetorno = TrocaProvedor::Sequence("ORBEK_VEN.SQ_RETORNO_ROTEIRIZADOR");
    db::Query retorno;
    retorno.SQL().setText(
        "insert into orbek_ven.retorno_roteirizador (id_retorno_roteirizador, codigo_empresa, data_importacao,\n"
        "  nome_arquivo, situacao)\n"
        "values (:id, :codigo_empresa, localtimestamp(0), 'Retorno Integração RAVEX', 'F')");
    retorno.ParamByName("id").setAsFloat(idRetorno);
    retorno.ParamByName("codigo_empresa").setAsInteger(empresa);
    retorno.ExecSQL();

    db::Query romaneio;
    romaneio.SQL().setText(
        "insert into orbek_ven.romaneio (id_integracao_ravex, id_retorno_roteirizador, sequencial_romaneio,\n"
        "  codigo_empresa, exportacao, tipo_transporte, expedido, liberado, valor_frete, local_expedicao,\n"
        "  possui_romaneio_transbordo, codigo_modalidade_frete, frete, data, data_saida, km_final, km_inicial,\n"
        "  vale, sobra, em_expedicao, impresso_faturamento, impresso_estoque, nao_possui_bo, nao_possui_cheque,\n"
        "  pagar_descarga, pagar_entrega, despesa_adicional_frete, expedicao_palm, usuario_visto, codigo_veiculo,\n"
        "  valor_pedagio)\n"
        "values (:id_rota, :id_retorno, :sequencial_romaneio, :codigo_empresa, 0, 'PR', 0, 1, 0, 'L', 0,\n"
        "  :modalidade, 'E', localtimestamp(0), localtimestamp(0), :km_final, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,\n"
        "  :usuario, :codigo_veiculo, 0)");
    romaneio.ParamByName("id_rota").setAsString(id);
    romaneio.ParamByName("id_retorno").setAsFloat(idRetorno);
    romaneio.ParamByName("sequencial_romaneio").setAsFloat(vSequencialRomaneio);
    romaneio.ParamByName("codigo_empresa").setAsInteger(empresa);
    romaneio.ParamByName("modalidade").setAsString(modalidade);
    romaneio.ParamByName("km_final").setAsFloat(km);
    romaneio.ParamByName("usuario").setAsString(UsuarioBanco());
    romaneio.ParamByName("codigo_veiculo").setAsInteger(codigoVeiculo);
    romaneio.ExecSQL();

    const bool todos = obterItensRota("obterItensRota", placa, idRetorno, AIdAPI);
    // The route stays with the orders it took; a rejected order is logged pending and skipped.
    unidade.Confirma();
    if (todos) estado_.exibirLog("Roteirização id: " + vIdRota + " concluída...", CorLinha::Verde);
    return todos;
}

bool RotaRavex::obterRotas(const std::string& ARecurso, double AIdAPI) {
    estado_.exibirLog("Localizando Rotas", CorLinha::Preto);
    const ParametrosIntegracao p = troca_.parametros(AIdAPI, ARecurso);
    if (!troca_.recursoVerificado(p, "obterRotas", ARecurso, AIdAPI)) throw EAbortado();

    // The window: a day from the pointer, as the real instants in UTC; the next pointer is the
    // window's end, or the time of the run when that comes first.
    std::string inicio, fim, proximo;
    {
        db::Query janela;
        janela.SQL().setText(
            "select to_char(i at time zone 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"') as inicio,\n"
            "       to_char((i + interval '1 day') at time zone 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"') as fim,\n"
            "       to_char(least(cast(i + interval '1 day' as timestamp),\n"
            "                     date_trunc('second', cast(clock_timestamp() as timestamp))),\n"
            "               'DD/MM/YYYY HH24:MI:SS') as proximo\n"
            "  from (select case when trim(r.ponteiro_integracao) ~ '^\\d{1,2}/\\d{1,2}/\\d{4} \\d{1,2}:\\d{2}:\\d{2}$'\n"
            "                    then to_timestamp(trim(r.ponteiro_integracao), 'DD/MM/YYYY HH24:MI:SS') end as i\n"
            "          from orbek_mat.integracao_recurso r\n"
            "         where r.id_integracao_recurso = :id_integracao_recurso) x\n"
            " where i is not null");
        janela.ParamByName("id_integracao_recurso").setAsFloat(p.idIntegracaoRecurso);
        try {
            // A date out of range raises: the caller's open transaction must survive it.
            db::EmTransacao(bancoRotaRavex(), "janela_rota_ravex", [&] { janela.Open(); });
        } catch (const std::exception&) {
            janela.Close();
        }
        if (!janela.Active() || janela.IsEmpty()) {
            estado_.pendencia("obterRotas", kPendenteRotas,
                              "Atenção! Data inicial do recurso " + ARecurso +
                                  " ausente ou inválida no Console de Integração (dd/mm/aaaa hh:mm:ss): nada foi "
                                  "pedido à Ravex");
            return false;
        }
        inicio = janela.FieldByName("inicio").asString();
        fim = janela.FieldByName("fim").asString();
        proximo = janela.FieldByName("proximo").asString();
    }

    std::string resposta;
    Operacao op = ViagemFaturadaRavex::operacao("obterRotas", "Rotas", "GET", EstiloFalha::Aborta);
    op.identificacaoPendente = kPendenteRotas;
    op.consultaUrl = "pDataInicial=" + inicio + "&pDataFinal=" + fim;
    op.envioLog = "{}";
    op.registraSucesso = false;
    op.grava = [&](const std::string& r) { resposta = r; };
    op.passo = "na Atualização de Rotas";
    troca_.Executa(op, AIdAPI, ARecurso);

    try {
        const net::Json lida = net::parseAnswer(resposta);
        const net::Json* rotas = membro(lida, "data");
        if (!rotas || !rotas->is_array())
            throw FalhaRotaRavex("Atenção! Resposta sem a lista de rotas: " + resposta);
        estado_.vStatusCode = 200;
        std::string fechamento;
        if (rotas->empty()) {
            estado_.exibirLog("Nenhuma Roteirização Disponível...", CorLinha::Destaque);
            fechamento = "Roteirização id: " + vIdRota + " concluída...";
        } else {
            estado_.exibirLog("Rotas Localizadas", CorLinha::Preto);
            for (const net::Json& rota : *rotas) {
                // A rejected order ends the import after its route; the window is asked again next time.
                if (!importaRota(rota, AIdAPI)) return true;
                fechamento = "Roteirização id: " + vIdRota + " concluída...";
            }
        }
        db::EmTransacao(bancoRotaRavex(), "fecha_rotas_ravex", [&] {
            troca_.RegistraLogIntegracao(ARecurso, 0, fechamento, resposta, "{}",
                                         TrocaProvedor::getCamposJsonString(resposta, "id"), 200, AIdAPI);
            db::Query ponteiro;
            ponteiro.SQL().setText(
                "update orbek_mat.integracao_recurso set ponteiro_integracao = :ponteiro\n"
                " where id_integracao_recurso = :id_integracao_recurso");
            ponteiro.ParamByName("ponteiro").setAsString(proximo);
            ponteiro.ParamByName("id_integracao_recurso").setAsFloat(p.idIntegracaoRecurso);
            ponteiro.ExecSQL();
        });
        return true;
    } catch (const std::exception& e) {
        // The step that failed may have shown its own line (EAbortado); the import shows its own.
        const bool silencioso = dynamic_cast<const EAbortado*>(&e) != nullptr;
        if (!silencioso) estado_.exibirLog(e.what(), CorLinha::Vermelho);
        pendenteRotaRavex(estado_, "obterRotas", kPendenteRotas);
        if (!silencioso) estado_.vJsonRetorno = e.what();
        estado_.exibirLog("Atenção! Falha na Atualização de Rotas", CorLinha::Vermelho);
        throw EAbortado();
    }
}

Operacao RotaRavex::cancelamento(const char* nome, const char* progresso) const {
    Operacao op = ViagemFaturadaRavex::operacao(nome, "Cancelamento da Roteirização", "PUT", EstiloFalha::Aborta);
    op.progresso = progresso;
    op.marcadores = {{":roteiro_integracao_ravex", vidRetornoRoteirizador}};
    op.envioLog = "{}";
    op.chaveLog = vidRetornoRoteirizador;
    return op;
}

bool RotaRavex::cancelarPedido(const std::string& ARecurso, double AIdAPI) {
    Operacao op = cancelamento("cancelarPedido", "Cancelando Pedidos...");
    op.linhaSucesso = "Roteirização Cancelada com sucesso...";
    op.passo = "no Cancelamento dos Pedidos da Roteirização";
    return troca_.Executa(op, AIdAPI, ARecurso);
}

bool RotaRavex::cancelarRota(const std::string& ARecurso, double AIdAPI) {
    Operacao op = cancelamento("cancelarRota", "Cancelando Rota...");
    op.passo = "no Cancelamento da Roteirização";
    if (!troca_.Executa(op, AIdAPI, ARecurso)) return false;
    try {
        return cancelarPedido("cancelarPedido", AIdAPI);
    } catch (const EAbortado&) {
        // The orders' failure is the route cancel's failure too.
        estado_.exibirLog("Atenção! Falha no Cancelamento da Roteirização - " + estado_.vJsonRetorno +
                              ", verifique no console de integração",
                          CorLinha::Vermelho);
        throw;
    }
}

void RotaRavex::CancelaRotas(double AIdAPI) {
    // Without a chosen route nothing is cancelled (route "0" was sent).
    if (vidRetornoRoteirizador.empty()) {
        estado_.pendencia("cancelarRota", "Cancelamento da Roteirização Pendente",
                          "Atenção! Nenhuma rota escolhida para o cancelamento: nada foi enviado à Ravex");
        return;
    }
    cancelarRota("cancelarRota", AIdAPI);
}

}  // namespace orbek::monitoramento
