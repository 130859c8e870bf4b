#include "integrations/monitoring/u_integracao_monitoramento_viagens.h"

#include "edoc/screens/u_edoc.h"
#include "integrations/monitoring/u_exibe_log_monitoramento.h"
#include "integrations/monitoring/u_trafegus.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>


namespace orbek::monitoramento {

ui::FormRef<TF_IntegracaoMonitoramentoViagens> F_IntegracaoMonitoramentoViagens;

namespace {

using ui::u;

constexpr const char* kMensagemApi =
    "Atenção, API para comunicação com sistema de monitoramento não parametrizada. Verifique nos Parâmetros "
    "Comerciais, aba Sistema Monitoramento";

}  // namespace

TF_IntegracaoMonitoramentoViagens::TF_IntegracaoMonitoramentoViagens(QWidget* Owner, net::Settings Http)
    : ui::Form(Owner), troca_(estado), ravex_(troca_, estado), pedidosRavex_(troca_, estado), rotasRavex_(troca_, estado) {
    setObjectName(QStringLiteral("F_IntegracaoMonitoramentoViagens"));
    setCaption(u("Integração Monitoramento de Viagens"));
    setClientSize(640, 420);
    troca_.setHttpSettings(Http);
    F_IntegracaoMonitoramentoViagens = this;

    Q_Parametros.setName("Q_Parametros");
    Q_Parametros.SQL().setText(
        "select p.layout_integracao, p.id_api_carga_pathfind, p.id_api_carga_trafegus, p.codigo_pgr_padrao,\n"
        "       p.id_api_ravex, p.id_empresa_ravex, p.id_embarcador_ravex\n"
        "  from orbek_ven.parametros p\n"
        " where p.codigo_empresa = :codigo_empresa");

    Q_Romaneio.setName("Q_Romaneio");
    Q_Romaneio.SQL().setText(
        "select coalesce(r.id_viagem_trafegus, 0) as id_viagem_trafegus,\n"
        "       coalesce(p.rota_monitoramento_id, '0') as rota_monitoramento_id,\n"
        "       lpad(cast(cast(p.sequencial_pedido as bigint) as text), 15, '0') as sequencial_pedido,\n"
        "       case when r.status_monitoramento ~ '^[0-9]+$' then cast(r.status_monitoramento as integer) else 0 end\n"
        "         as status_monitoramento, r.sequencial_romaneio,\n"
        "       case when p.rota_monitoramento_id is null then 1 else 0 end as rota_monitoramento_pendente,\n"
        "       r.codigo_veiculo, r.codigo_motorista, replace(e.placa, ' ', '') as placa_veiculo,\n"
        "       case e.tipo_rodado when '00' then 1 when '03' then 2 when '01' then 3 when '04' then 5\n"
        "                          when '05' then 6 when '02' then 7 end as tipo_rodado,\n"
        "       en.cpf_cnpj as cpf_cnpj_motorista, f.nome, f.id_entidade as id_entidade_motorista,\n"
        "       f.id_motorista_trafegus, r.polyline_roteirizador\n"
        "  from orbek_ven.romaneio r\n"
        "  join orbek_ven.pedido p on p.sequencial_romaneio = r.sequencial_romaneio\n"
        "  join orbek_fro.equipamento e on e.codigo_equipamento = r.codigo_veiculo\n"
        "  left join orbek_rh.funcionario f on f.codigo_funcionario = r.codigo_motorista\n"
        "  left join orbek_ven.entidade en on en.id_entidade = f.id_entidade\n"
        " where r.codigo_empresa = :codigo_empresa and r.sequencial_romaneio = :sequencial_romaneio\n"
        " order by p.sequencial_pedido");
    DS_Romaneio.setDataSet(&Q_Romaneio);

    Q_ValidaStatusRomaneio.setName("Q_ValidaStatusRomaneio");
    Q_ValidaStatusRomaneio.SQL().setText(
        "select case when r.status_monitoramento ~ '^[0-9]+$' then cast(r.status_monitoramento as integer) else 0 end\n"
        "         as status_monitoramento\n"
        "  from orbek_ven.romaneio r\n"
        " where r.codigo_empresa = :codigo_empresa and r.sequencial_romaneio = :sequencial_romaneio");

    Q_ValidaRotaIdRomaneio.setName("Q_ValidaRotaIdRomaneio");
    Q_ValidaRotaIdRomaneio.SQL().setText(
        "select p.rota_monitoramento_id, p.sequencial_pedido\n"
        "  from orbek_ven.romaneio r\n"
        "  join orbek_ven.pedido p on p.sequencial_romaneio = r.sequencial_romaneio\n"
        " where r.codigo_empresa = :codigo_empresa and r.sequencial_romaneio = :sequencial_romaneio\n"
        "   and p.rota_monitoramento_id is null\n"
        " order by p.sequencial_pedido");

    // Header: the loading list, its driver and the vehicle's plate.
    pnlCabecalho = new ui::Panel(this, QStringLiteral("pnlCabecalho"));
    lblRomaneio = new ui::Label(pnlCabecalho, QStringLiteral("lblRomaneio"), u("Romaneio:"));
    dbRomaneio = new ui::DBText(pnlCabecalho, QStringLiteral("dbRomaneio"));
    lblTransportador = new ui::Label(pnlCabecalho, QStringLiteral("lblTransportador"), u("Transportador:"));
    dbCodTransportador = new ui::DBText(pnlCabecalho, QStringLiteral("dbCodTransportador"));
    dbTransportador = new ui::DBText(pnlCabecalho, QStringLiteral("dbTransportador"));
    lblPlaca = new ui::Label(pnlCabecalho, QStringLiteral("lblPlaca"), u("Placa:"));
    dbPlaca = new ui::DBText(pnlCabecalho, QStringLiteral("dbPlaca"));
    const std::pair<ui::DBText*, const char*> campos[] = {{dbRomaneio, "sequencial_romaneio"},
                                                          {dbCodTransportador, "id_entidade_motorista"},
                                                          {dbTransportador, "nome"},
                                                          {dbPlaca, "placa_veiculo"}};
    for (const auto& [controle, campo] : campos) {
        controle->setDataSource(&DS_Romaneio);
        controle->setDataField(QString::fromLatin1(campo));
    }
    {
        auto* g = new QGridLayout(pnlCabecalho);
        g->addWidget(lblRomaneio, 0, 0);
        g->addWidget(dbRomaneio, 0, 1);
        g->addWidget(lblPlaca, 0, 2);
        g->addWidget(dbPlaca, 0, 3);
        g->addWidget(lblTransportador, 1, 0);
        g->addWidget(dbCodTransportador, 1, 1);
        g->addWidget(dbTransportador, 1, 2, 1, 2);
    }

    gbProgresso = new ui::GroupBox(this, QStringLiteral("gbProgresso"), u("Progresso"));
    memoRetorno = new QTextEdit(gbProgresso);
    memoRetorno->setObjectName(QStringLiteral("memoRetorno"));
    memoRetorno->setReadOnly(true);
    memoRetorno->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    (new QVBoxLayout(gbProgresso))->addWidget(memoRetorno);

    pnlOperacoes = new ui::Panel(this, QStringLiteral("pnlOperacoes"));
    auto* linha = new QHBoxLayout(pnlOperacoes);
    linha->addWidget(new ui::Label(pnlOperacoes, QStringLiteral("lblOperacoes"), u("Operações")));
    auto botao = [&](const char* nome, const char* titulo, bool visivel) {
        auto* b = new ui::Button(pnlOperacoes, QString::fromLatin1(nome), u(titulo));
        b->setVisible(visivel);
        linha->addWidget(b);
        return b;
    };
    btn_Envia = botao("btn_Envia", "Envia", true);
    btnCorrige = botao("btnCorrige", "Resolve", true);
    btnCancela = botao("btnCancela", "Cancela", true);
    // Hidden in the form and never shown; their runs stay reachable for the callers that press them.
    btnEnviaCarga = botao("btnEnviaCarga", "Envia Carga", false);
    btnEnviaPedidos = botao("btnEnviaPedidos", "Envia Pedidos", false);
    btnProcessaRetorno = botao("btnProcessaRetorno", "Processa Retorno", false);
    btnCancelaRota = botao("btnCancelaRota", "Cancelar Rotas", false);
    linha->addStretch(1);

    formLayout()->addWidget(pnlCabecalho);
    formLayout()->addWidget(gbProgresso, 1);
    formLayout()->addWidget(pnlOperacoes);

    btn_Envia->OnClick = ui::handler(this, &TF_IntegracaoMonitoramentoViagens::btn_EnviaClick);
    btnCorrige->OnClick = ui::handler(this, &TF_IntegracaoMonitoramentoViagens::btnCorrigeClick);
    btnCancela->OnClick = ui::handler(this, &TF_IntegracaoMonitoramentoViagens::btnCancelaClick);
    btnEnviaCarga->OnClick = ui::handler(this, &TF_IntegracaoMonitoramentoViagens::btnEnviaCargaClick);
    btnEnviaPedidos->OnClick = ui::handler(this, &TF_IntegracaoMonitoramentoViagens::btnEnviaPedidosClick);
    btnProcessaRetorno->OnClick = ui::handler(this, &TF_IntegracaoMonitoramentoViagens::btnProcessaRetornoClick);
    btnCancelaRota->OnClick = ui::handler(this, &TF_IntegracaoMonitoramentoViagens::btnCancelaRotaClick);
    OnShow = ui::handler(this, &TF_IntegracaoMonitoramentoViagens::FormShow);

    estado.saida = [this](const std::string& texto, CorLinha cor) {
        if (F_eDoc && F_eDoc->isVisible()) {
            F_eDoc->exibirLog(texto, CorDaLinha(cor));
            return;
        }
        ExibeLogMonitoramento(memoRetorno, texto, CorDaLinha(cor));
    };
}

TF_IntegracaoMonitoramentoViagens::~TF_IntegracaoMonitoramentoViagens() { estado.saida = nullptr; }

std::string TF_IntegracaoMonitoramentoViagens::layoutIntegracao() const {
    return Q_Parametros.Active() && !Q_Parametros.IsEmpty() ? Q_Parametros.FieldByName("layout_integracao").asString()
                                                             : std::string();
}

void TF_IntegracaoMonitoramentoViagens::FormShow(QObject*) {
    Q_Parametros.Close();
    Q_Parametros.ParamByName("codigo_empresa").setAsInteger(estado.vCodigoEmpresa);
    Q_Parametros.Open();
    const std::string layout = layoutIntegracao();
    estado.layout = layout;
    const char* coluna = layout == "P" ? "id_api_carga_pathfind"
                         : layout == "T" ? "id_api_carga_trafegus"
                         : layout == "X" ? "id_api_ravex"
                                         : nullptr;
    if (coluna) estado.vIdApi = static_cast<int>(Q_Parametros.FieldByName(coluna).asFloat());
    if (layout != "X" || estado.vForm == "Faturamento")
        CarregaDadosRomaneio(estado.vCodigoEmpresa, estado.vSequencialRomaneio);
}

void TF_IntegracaoMonitoramentoViagens::CarregaDadosRomaneio(double, double) {
    Q_Romaneio.Close();
    Q_Romaneio.ParamByName("codigo_empresa").setAsInteger(estado.vCodigoEmpresa);
    Q_Romaneio.ParamByName("sequencial_romaneio").setAsFloat(estado.vSequencialRomaneio);
    Q_Romaneio.Open();
    if (estado.layout == "P") {
        dbCodTransportador->setDataField(QStringLiteral("codigo_motorista"));
        dbTransportador->setDataField(QStringLiteral("nome"));
    }
    // Layout "T" reads the assistant, the carrier and the trip document when a button runs
    // (LeRomaneioTrafegus, Trafegus::DocumentoViagem): each run sends what the list holds then.
}

void TF_IntegracaoMonitoramentoViagens::openQuerys(const std::string& vProcesso) {
    if (estado.layout != "X") return;
    if (vProcesso == "MonitoramentoRavex") ravex_.openQuerys();
    else if (vProcesso == "EnviaPedidoRavex") pedidosRavex_.openQuerys();
}

void TF_IntegracaoMonitoramentoViagens::exibirLog(const std::string& texto, CorLinha cor) {
    estado.exibirLog(texto, cor);
}

bool TF_IntegracaoMonitoramentoViagens::ValidaParametrizacao(double, const std::string& AIntegracao) {
    Q_ValidaStatusRomaneio.Close();
    Q_ValidaStatusRomaneio.ParamByName("codigo_empresa").setAsInteger(estado.vCodigoEmpresa);
    Q_ValidaStatusRomaneio.ParamByName("sequencial_romaneio").setAsFloat(estado.vSequencialRomaneio);
    Q_ValidaStatusRomaneio.Open();
    const int s = static_cast<int>(Q_ValidaStatusRomaneio.FieldByName("status_monitoramento").asFloat());
    statusValidado_ = s;
    const std::string& b = estado.actionButton;
    const std::string romaneio = NumeroTexto(estado.vSequencialRomaneio);
    const bool temParametros = Q_Parametros.Active() && !Q_Parametros.IsEmpty();
    auto nulo = [&](const char* coluna) { return !temParametros || Q_Parametros.FieldByName(coluna).isNull(); };
    bool ok = true;
    auto regra = [&](const std::string& titulo, const std::string& identificacao, const std::string& mensagem) {
        estado.pendencia(titulo, identificacao, mensagem);
        ok = false;
    };

    if (AIntegracao == "P") {
        if (nulo("id_api_carga_pathfind")) regra("Parametrização", "API não encontrada", kMensagemApi);
        else if (s != 3 && b == "Cancela")
            regra("Validação Romaneio ", "Viagem não liberada", "Atenção viagem não liberada!");
    }
    if (AIntegracao == "T") {
        if (nulo("id_api_carga_trafegus")) {
            regra("Parametrização", "API não encontrada", kMensagemApi);
        } else if (nulo("codigo_pgr_padrao")) {
            regra("Parametrização", "Código PGR Padrão não encontrada",
                  "Atenção, Código PGR Padrão para comunicação com sistema de monitoramento não parametrizada. "
                  "Verifique nos Parâmetros Comerciais, aba Sistema Monitoramento");
        }
        if (s == 1 && b == "Envia")
            regra("Validação Romaneio Trafegus", romaneio, "Atenção Viagem Agendada, utilize a opção resolve!");
        if (s == 3 && b == "Cancela") regra("Validação Romaneio Trafegus", romaneio, "Atenção, Viagem Cancelada");
    }
    if (AIntegracao == "X" && nulo("id_api_ravex")) regra("Parametrização", "API não encontrada", kMensagemApi);
    if (AIntegracao != "X") {
        // Another layout keeps the title the pending record had.
        auto titulo = [&] {
            return AIntegracao == "P" ? std::string("Validação Romaneio Pathfind")
                   : AIntegracao == "T" ? std::string("Validação Romaneio Trafegus")
                                        : estado.vRecurso;
        };
        if (s == 0 && b == "Resolve") regra(titulo(), romaneio, "Atenção, viagem não enviada, utilize o botão Envia");
        if (s == 3 && (b == "Envia" || b == "Resolve"))
            regra(titulo(), romaneio, AIntegracao == "P" ? "Viagem Liberada" : "Atenção Viagem Cancelada");
        if (s == 2 && b == "Envia")
            regra(titulo(), romaneio,
                  AIntegracao == "P" ? "Viagem em Liberação, utilize a opção Resolve" : "Atenção Viagem Enviada!");
    }
    if (AIntegracao == "P") {
        Q_ValidaRotaIdRomaneio.Close();
        Q_ValidaRotaIdRomaneio.ParamByName("codigo_empresa").setAsInteger(estado.vCodigoEmpresa);
        Q_ValidaRotaIdRomaneio.ParamByName("sequencial_romaneio").setAsFloat(estado.vSequencialRomaneio);
        Q_ValidaRotaIdRomaneio.Open();
        if (!Q_ValidaRotaIdRomaneio.IsEmpty()) {
            Q_ValidaRotaIdRomaneio.First();
            regra("Validação Romaneio", "Pedido sem id de monitoramento",
                  "Atenção, pedido " + NumeroTexto(Q_ValidaRotaIdRomaneio.FieldByName("sequencial_pedido").asFloat()) +
                      " não possui id de monitoramento informado ");
        }
        pontosRota = PontosRotaRomaneio(estado.vCodigoEmpresa, estado.vSequencialRomaneio);
        // No order has a point at all: the line names none (there is no order to name).
        if (ok && pontosRota.empty())
            regra("Validação Romaneio", "Pedido sem poi de monitoramento",
                  "Atenção, pedido não possui poi de monitoramento informado ");
    }
    return ok;
}

bool TF_IntegracaoMonitoramentoViagens::validaEAutentica(double AIdAPI, const std::string& AIntegracao) {
    if (!ValidaParametrizacao(AIdAPI, AIntegracao)) return false;
    return troca_.Autenticacao(AIdAPI, "Authenticate");
}

bool TF_IntegracaoMonitoramentoViagens::passoIndisponivel(const std::string& texto) {
    estado.exibirLog(texto + " ainda não está disponível nesta versão.", CorLinha::Vermelho);
    return false;
}

LiberacaoCarga TF_IntegracaoMonitoramentoViagens::liberacao() {
    LiberacaoCarga l(troca_, estado);
    if (Q_Romaneio.Active() && !Q_Romaneio.IsEmpty()) {
        Q_Romaneio.First();
        l.idRota = Q_Romaneio.FieldByName("rota_monitoramento_id").asString();
    }
    l.pontos = pontosRota;
    return l;
}

Trafegus TF_IntegracaoMonitoramentoViagens::trafegus() {
    return Trafegus(troca_, estado, LeRomaneioTrafegus(estado.vCodigoEmpresa, estado.vSequencialRomaneio));
}

std::string TF_IntegracaoMonitoramentoViagens::OperacaoEnvia(double AIdAPI, const std::string& AIntegracao) {
    estado.vViagemFaturada = false;
    estado.vErro = false;
    if (!validaEAutentica(AIdAPI, AIntegracao)) return {};
    if (AIntegracao == "P") {
        exibirLog("Integração Monitoramento de Viagens..", CorLinha::Preto);
        LiberacaoCarga l = liberacao();
        if (!l.ConfirmarCarregamento(AIdAPI, "confirmarCarregamento") || estado.vErro) return {};
        l.LiberarViagem(AIdAPI, "consultarliberacaoViagem");
    } else if (AIntegracao == "T") {
        trafegus().EnviaViagem(AIdAPI);
    } else if (AIntegracao == "X") {
        ravex_.EnviaViagemFaturada(AIdAPI);
    }
    return {};
}

std::string TF_IntegracaoMonitoramentoViagens::OperacaoResolve(double AIdAPI, const std::string& AIntegracao) {
    if (!validaEAutentica(AIdAPI, AIntegracao)) return {};
    const int s = statusValidado();
    if (AIntegracao == "P") {
        LiberacaoCarga l = liberacao();
        if (s == 1) l.LiberarViagem(AIdAPI, "liberarViagem");
        else if (s == 2) l.ConsultarLiberacaoViagem(AIdAPI, "consultaliberacaoViagem");
    } else if (AIntegracao == "T" && s == 1) {
        trafegus().AtualizarViagem("AtualizarViagem", AIdAPI);
    }
    return {};
}

std::string TF_IntegracaoMonitoramentoViagens::OperacaoCancela(double AIdAPI, const std::string& AIntegracao) {
    if (!validaEAutentica(AIdAPI, AIntegracao)) return {};
    const int s = statusValidado();
    if (AIntegracao == "P") {
        liberacao().ReverterLiberacaoViagem(AIdAPI, "reverterliberacaoViagem");
    } else if (AIntegracao == "T" && (s == 1 || s == 2)) {
        trafegus().CancelarViagem("CancelarViagem", AIdAPI);
    } else if (AIntegracao == "X") {
        ravex_.CancelaViagemFaturada(AIdAPI);
    }
    return {};
}

std::string TF_IntegracaoMonitoramentoViagens::OperacaoEnviaCarga(double AIdAPI, const std::string& AIntegracao) {
    if (!validaEAutentica(AIdAPI, AIntegracao)) return {};
    if (AIntegracao == "X") ravex_.EnviaCarga(AIdAPI, estado.vCodigoVeiculoCarga);
    else passoIndisponivel("O cadastro de veículos na Ravex");
    return {};
}

std::string TF_IntegracaoMonitoramentoViagens::OperacaoEnviaPedido(double AIdAPI, const std::string& AIntegracao) {
    if (!validaEAutentica(AIdAPI, AIntegracao)) return {};
    if (AIntegracao == "X") pedidosRavex_.EnviaPedidos(AIdAPI);
    else passoIndisponivel("O envio de pedidos à Ravex para roteirização");
    return {};
}

std::string TF_IntegracaoMonitoramentoViagens::OperacaoRoteirizadorRetorno(double AIdAPI,
                                                                           const std::string& AIntegracao) {
    if (!validaEAutentica(AIdAPI, AIntegracao)) return {};
    if (AIntegracao == "X") rotasRavex_.obterRotas("obterRotas", AIdAPI);
    else passoIndisponivel("A importação de rotas da Ravex");
    return {};
}

std::string TF_IntegracaoMonitoramentoViagens::OperacaoRoteirizadorCancelaRotas(double AIdAPI,
                                                                                const std::string& AIntegracao) {
    if (!validaEAutentica(AIdAPI, AIntegracao)) return {};
    if (AIntegracao == "X") rotasRavex_.CancelaRotas(AIdAPI);
    else passoIndisponivel("O cancelamento de rotas da Ravex");
    return {};
}

std::string TF_IntegracaoMonitoramentoViagens::OperacaoRoteirizadorCancelaPedidos(double, const std::string&) {
    return {};
}

void TF_IntegracaoMonitoramentoViagens::habilitaBotoes(bool habilitar) {
    for (ui::Button* b : {btn_Envia, btnCorrige, btnCancela, btnEnviaCarga, btnEnviaPedidos, btnProcessaRetorno,
                          btnCancelaRota})
        b->setEnabled(habilitar);
}

void TF_IntegracaoMonitoramentoViagens::executaBotao(
    const char* botao, std::string (TF_IntegracaoMonitoramentoViagens::*dispatcher)(double, const std::string&),
    bool mapeiaStatus, bool mapeia404, Registro registro, const std::string& recursoFixo) {
    // The lines process pending events: a second press meanwhile must not start a second run.
    if (emExecucao_) return;
    emExecucao_ = true;
    habilitaBotoes(false);
    estado.actionButton = botao;
    estado.vRecurso.clear();
    estado.vJsonEnvio.clear();
    estado.vJsonRetorno.clear();
    estado.vIdentificador.clear();
    // A run never inherits the failure of the one before.
    estado.vErro = false;
    const std::string layout = layoutIntegracao();
    try {
        (this->*dispatcher)(estado.vIdApi, layout);
    } catch (const std::exception& e) {
        estado.vJsonRetorno = e.what();
        const int status = estado.statusResposta;
        CorLinha cor = CorLinha::Preto;
        if (mapeiaStatus) {
            cor = CorLinha::Vermelho;
            if (status == 400 || (mapeia404 && status == 404))
                estado.vJsonRetorno = "Falha de Comunicação, verifique a URL no Cadastro de API";
            else if (status == 403)
                estado.vJsonRetorno = "Falha de Comunicação, verifique as regras de Acesso a Internet";
            else if (status == 401)
                estado.vJsonRetorno = "Acesso não Autorizado, verifique as Credenciais no Cadastro de API";
            else if (IgualSemCaixa(estado.vJsonRetorno, EAbortado().what()))
                estado.vJsonRetorno.clear();
        }
        exibirLog(estado.vJsonRetorno, cor);
        const std::string recurso = registro == Registro::PorRecursoPendente
                                        ? (recursoFixo.empty() ? estado.vRecurso : recursoFixo)
                                        : troca_.recursoCorrente();
        try {
            troca_.RegistraLogIntegracao(recurso, 0, estado.vIdentificador, estado.vJsonRetorno, estado.vJsonEnvio,
                                         NumeroTexto(estado.vSequencialRomaneio), estado.vStatusCode, estado.vIdApi);
        } catch (const std::exception& falhaLog) {
            exibirLog(falhaLog.what(), CorLinha::Vermelho);
        }
    }
    emExecucao_ = false;
    habilitaBotoes(true);
}

void TF_IntegracaoMonitoramentoViagens::btn_EnviaClick(QObject*) {
    executaBotao("Envia", &TF_IntegracaoMonitoramentoViagens::OperacaoEnvia, true, true, Registro::PorRecursoPendente);
}

void TF_IntegracaoMonitoramentoViagens::btnCorrigeClick(QObject*) {
    executaBotao("Resolve", &TF_IntegracaoMonitoramentoViagens::OperacaoResolve, false, false,
                 Registro::PorRecursoCorrente);
}

void TF_IntegracaoMonitoramentoViagens::btnCancelaClick(QObject*) {
    if (emExecucao_) return;
    if (ui::confirm(u("Atenção! Confirma o cancelamento?!")) != ui::mrYes) return;
    executaBotao("Cancela", &TF_IntegracaoMonitoramentoViagens::OperacaoCancela, false, false,
                 Registro::PorRecursoCorrente);
}

void TF_IntegracaoMonitoramentoViagens::btnEnviaCargaClick(QObject*) {
    executaBotao("Envia Carga", &TF_IntegracaoMonitoramentoViagens::OperacaoEnviaCarga, true, false,
                 Registro::PorRecursoCorrente);
}

void TF_IntegracaoMonitoramentoViagens::btnEnviaPedidosClick(QObject*) {
    executaBotao("Envia Pedido", &TF_IntegracaoMonitoramentoViagens::OperacaoEnviaPedido, false, false,
                 Registro::PorRecursoCorrente);
}

void TF_IntegracaoMonitoramentoViagens::btnProcessaRetornoClick(QObject*) {
    executaBotao("Processa Retorno", &TF_IntegracaoMonitoramentoViagens::OperacaoRoteirizadorRetorno, false, false,
                 Registro::PorRecursoCorrente);
}

void TF_IntegracaoMonitoramentoViagens::btnCancelaRotaClick(QObject*) {
    executaBotao("Cancela Rota", &TF_IntegracaoMonitoramentoViagens::OperacaoRoteirizadorCancelaRotas, false, false,
                 Registro::PorRecursoCorrente);
}

ResultadoEnvioViagem EnviaViagemMonitoramento(QWidget* Owner, int CodigoEmpresa, double SequencialRomaneio,
                                              const net::Settings& Http) {
    auto* console = new TF_IntegracaoMonitoramentoViagens(Owner, Http);
    console->AfterConstruction();
    console->estado.vCodigoEmpresa = CodigoEmpresa;
    console->estado.vSequencialRomaneio = SequencialRomaneio;
    ResultadoEnvioViagem r;
    try {
        console->FormShow(nullptr);
        console->btn_EnviaClick(nullptr);
    } catch (...) {
        console->Free();
        throw;
    }
    r.log = console->memoRetorno->toPlainText().toStdString();
    r.vViagemFaturada = console->estado.vViagemFaturada;
    console->Free();
    return r;
}

}  // namespace orbek::monitoramento
