/*
 * Registers a loading list's vehicle, driver, assistant and carrier at Trafegus, posts the list as
 * a trip, and effects or cancels that trip. The request operations fill a PassoTrafegus, which
 * describes one request and what to do with its answer, and hand it to Executa for sending,
 * logging and failure handling. Keys and bodies come from dados_, the list as LeRomaneioTrafegus
 * reads it; returned codes go to the database, and the driver's and the trip's also back into
 * dados_. A search that finds no code starts the matching create. EnviaViagem runs the steps in
 * order, and a failure reaches it as false, as estado_.vErro or as an exception.
 */
#include "integrations/monitoring/u_trafegus.h"

#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "integrations/monitoring/u_liberacao_carga.h"
#include "platform/net/json.h"

#include <QTimeZone>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace orbek::monitoramento {

namespace {

constexpr const char* kCabecalhoApp = "X-App-Trafegus";
// Placeholder expected in the configured address of the effect and cancel resources. Executa
// replaces every occurrence with the trip's code; an address without it is used unchanged.
constexpr const char* kMarcadorViagem = ":id_viagem";
constexpr const char* kSemCodigoApp =
    "Atenção, código da aplicação Trafegus (X-App-Trafegus) não informado na configuração do sistema. "
    "Verifique com o administrador.";

// The trip document's queries (loading list :sequencial_romaneio of company :codigo_empresa, 0 any).
constexpr const char* kFiltroRomaneio =
    " r.sequencial_romaneio = :sequencial_romaneio and (:codigo_empresa = 0 or r.codigo_empresa = :codigo_empresa)";

// A delivery place's columns: the order's place over the customer's own address; names without
// "Ç", "Ã", "Õ" and cut as Trafegus takes them.
const std::string kColunasLocal =
    "substr(translate(coalesce(c.nome_fantasia, c.nome_cliente, ''), 'ÇÃÕ', 'CAO'), 1, 30) as nome_fantasia,\n"
    "       substr(trim(translate(coalesce(le.endereco, c.endereco, ''), 'ÇÃÕ', 'CAO')), 1,\n"
    "              greatest(0, 49 - length(trim(coalesce(le.numero, c.numero, ''))))) || ',' ||\n"
    "         trim(coalesce(le.numero, c.numero, '')) as endereco,\n"
    "       regexp_replace(coalesce(le.cep, c.cep, ''), '[^0-9]', '', 'g') as cep,\n"
    "       trim(coalesce(le.numero, c.numero, '')) as numero,\n"
    "       substr(coalesce(le.bairro, c.bairro, ''), 1, 30) as bairro,\n"
    "       coalesce(ci.codigo_municipio_ibge, '') as codigo_municipio_ibge,\n"
    "       substr(coalesce(ci.nome, ''), 1, 30) as municipio,\n"
    "       coalesce(ci.uf, c.uf, '') as estado,\n"
    "       substr(coalesce(le.latitude, c.latitude, ''), 1, 10) as latitude,\n"
    "       substr(coalesce(le.longitude, c.longitude, ''), 1, 10) as longitude,\n"
    "       lpad(regexp_replace(coalesce(c.cgc, ''), '[^0-9]', '', 'g'), 14, '0') as cnpj";
// Gives one row per order of the list, so a caller must group or limit the rows itself. The
// shipping customer, when the order has one, takes precedence over the buying one. The left joins
// keep orders without a delivery place or a city, and rows whose state is EX are dropped. The text
// ends inside the where clause, so a caller can append a condition, a group by or an order by.
const std::string kOrigemLocal =
    "  from orbek_ven.romaneio r\n"
    "  join orbek_ven.pedido p on p.sequencial_romaneio = r.sequencial_romaneio\n"
    "  join orbek_fin.cliente c on c.codigo_cliente = coalesce(p.codigo_cliente_remessa, p.codigo_cliente)\n"
    "  left join orbek_fin.local_entrega le on le.id_local_entrega = p.id_local_entrega\n"
    "  left join orbek_fin.cidade ci on ci.codigo_cidade = coalesce(le.codigo_cidade, c.codigo_cidade)\n"
    " where" + std::string(kFiltroRomaneio) + "\n"
    "   and coalesce(ci.uf, c.uf, '') <> 'EX'\n";
// The authorised freight bills of the list's outgoing notes.
const std::string kOrigemConhecimentos =
    "  from orbek_fis.cte ct\n"
    "  join orbek_fis.cte_viagem cv on cv.id_cte = ct.id_cte\n"
    "  join orbek_fis.cte_viagem_pedido cvp on cvp.id_cte_viagem = cv.id_cte_viagem\n"
    "  join orbek_mat.nota_saida ns on ns.sequencial_pedido = cvp.sequencial_pedido\n"
    "  join orbek_ven.romaneio r on r.sequencial_romaneio = ns.sequencial_romaneio\n"
    "  join orbek_ven.pedido p on p.sequencial_pedido = ns.sequencial_pedido\n"
    " where ct.situacao = 'A' and" + std::string(kFiltroRomaneio) + "\n";
// The id_cte is not sent to Trafegus. DocumentoViagem binds it to fetch the bill's notes, and
// sorts by it through its position, "order by 3", so it must stay the third column.
constexpr const char* kColunasConhecimento =
    "cast(cast(ct.numero_documento as bigint) as text) as numero_documento,\n"
    "       to_char(ct.valor_prestacao_servico_total, 'FM999999999990.00') as valor_prestacao_servico_total,\n"
    "       ct.id_cte";

// Opens a query on one loading list and hands over its ownership. The SQL must name both
// :codigo_empresa and :sequencial_romaneio, which it does by including kFiltroRomaneio; a
// parameter beyond these two goes in extras and is bound before the opening.
std::unique_ptr<db::Query> abre(const std::string& sql, int empresa, double romaneio,
                                const std::vector<std::pair<const char*, db::Value>>& extras = {}) {
    auto q = std::make_unique<db::Query>();
    q->SQL().setText(sql);
    q->ParamByName("codigo_empresa").setAsInteger(empresa);
    q->ParamByName("sequencial_romaneio").setAsFloat(romaneio);
    for (const auto& [nome, valor] : extras) q->ParamByName(nome).setValue(valor);
    q->Open();
    return q;
}

std::string campo(const db::Query& q, const char* nome) { return q.FieldByName(nome).asString(); }

// A member's text: a string as it is, an array's elements joined, another value in its JSON form.
std::string textoMembro(const std::string& resposta, const std::string& membro) {
    // An answer that is no JSON, no object, or lacks the member gives an empty text and never an
    // exception. Executa calls this from its catch block, where a second exception would hide the
    // first failure.
    net::Json lida;
    try {
        lida = net::parseAnswer(resposta);
    } catch (const net::Json::exception&) {
        return {};
    }
    if (!lida.is_object() || !lida.contains(membro)) return {};
    const net::Json& v = lida[membro];
    // The replace handler puts a substitute character in place of invalid UTF-8, where the default
    // handler of dump would throw.
    auto texto = [](const net::Json& e) {
        return e.is_string() ? e.get<std::string>() : e.dump(-1, ' ', false, net::Json::error_handler_t::replace);
    };
    if (v.is_null()) return {};
    if (!v.is_array()) return texto(v);
    // The elements are joined with "; ", so a member holding ["CPF inválido", "nome vazio"]
    // becomes "CPF inválido; nome vazio". An empty array gives an empty text, which the caller
    // treats as no error message.
    std::string saida;
    for (const net::Json& e : v) saida += (saida.empty() ? "" : "; ") + texto(e);
    return saida;
}

// Writes a Trafegus code into the row chosen by chave. Both values travel as text and are cast
// inside the SQL, so a code or key that is not a number is refused by the database and not stored
// as something else.
void gravaCodigo(const char* sql, const std::string& codigo, const std::string& chave) {
    db::Query q;
    q.SQL().setText(sql);
    q.ParamByName("codigo").setAsString(codigo);
    q.ParamByName("chave").setAsString(chave);
    q.ExecSQL();
}

constexpr const char* kGravaVeiculo =
    "update orbek_fro.equipamento set id_integracao_trafegus = cast(:codigo as double precision)\n"
    " where codigo_equipamento = cast(:chave as double precision)";
// Drivers and assistants are both rows of funcionario and share this column, so the assistant's
// code is stored in id_motorista_trafegus too. The row is found by id_entidade, not by the
// employee code held in the loading list.
constexpr const char* kGravaPessoa =
    "update orbek_rh.funcionario set id_motorista_trafegus = cast(:codigo as double precision)\n"
    " where id_entidade = cast(:chave as double precision)";

}  // namespace

// Formats a moment as ISO 8601 with milliseconds and its own UTC offset. An offset of -10800
// seconds is 180 minutes and gives "-03:00", 19800 seconds gives "+05:30", and zero gives "Z".
std::string DataHoraIsoTrafegus(const QDateTime& t) {
    const int offset = t.offsetFromUtc();
    std::string texto = t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toStdString();
    if (offset == 0) return texto + "Z";
    // The sign is taken off before the division and written separately by the format below.
    // Dividing a negative offset would put a minus sign into both the hour and the minute fields.
    const int minutos = (offset < 0 ? -offset : offset) / 60;
    char sufixo[16];
    std::snprintf(sufixo, sizeof sufixo, "%c%02d:%02d", offset < 0 ? '-' : '+', minutos / 60, minutos % 60);
    return texto + sufixo;
}

// Reads what the Trafegus operations need to know about a list. Company 0 matches a list of any
// company. Fields whose query returns no row keep the defaults of RomaneioTrafegus, so a caller
// learns of missing data from an empty field and not from an exception.
RomaneioTrafegus LeRomaneioTrafegus(int CodigoEmpresa, double SequencialRomaneio) {
    RomaneioTrafegus d;
    // The left joins return the list even without vehicle, driver or assistant. Codes are cast
    // through bigint to get plain digits, since they end up in addresses and log keys. A
    // tipo_rodado outside the listed ones gives an empty type, and a list without a trip gives "0"
    // as its trip code. The flag possui_entregador is 1 when either slot is filled, while the CPF
    // and name come from the first slot only.
    auto r = abre(
        "select replace(coalesce(e.placa, ''), ' ', '') as placa_veiculo,\n"
        "       case e.tipo_rodado when '00' then '1' when '03' then '2' when '01' then '3' when '04' then '5'\n"
        "                          when '05' then '6' when '02' then '7' else '' end as tipo_rodado,\n"
        "       cast(cast(r.codigo_veiculo as bigint) as text) as codigo_veiculo,\n"
        "       coalesce(en.cpf_cnpj, '') as cpf_cnpj_motorista, coalesce(f.nome, '') as nome,\n"
        "       cast(cast(f.id_entidade as bigint) as text) as id_entidade_motorista,\n"
        "       cast(cast(f.id_motorista_trafegus as bigint) as text) as id_motorista_trafegus,\n"
        "       cast(cast(coalesce(r.id_viagem_trafegus, 0) as bigint) as text) as id_viagem_trafegus,\n"
        "       coalesce(r.polyline_roteirizador, '') as polyline_roteirizador,\n"
        "       cast(cast(a1.id_entidade as bigint) as text) as id_entidade_entregador,\n"
        "       coalesce(n1.cpf_cnpj, '') as cpf_cnpj_entregador, coalesce(a1.nome, '') as entregador_nome,\n"
        "       cast(cast(a2.id_entidade as bigint) as text) as id_entidade_entregador2,\n"
        "       case when r.codigo_entregador is null and r.codigo_entregador2 is null then 0 else 1 end\n"
        "         as possui_entregador\n"
        "  from orbek_ven.romaneio r\n"
        "  left join orbek_fro.equipamento e on e.codigo_equipamento = r.codigo_veiculo\n"
        "  left join orbek_rh.funcionario f on f.codigo_funcionario = r.codigo_motorista\n"
        "  left join orbek_ven.entidade en on en.id_entidade = f.id_entidade\n"
        "  left join orbek_rh.funcionario a1 on a1.codigo_funcionario = r.codigo_entregador\n"
        "  left join orbek_ven.entidade n1 on n1.id_entidade = a1.id_entidade\n"
        "  left join orbek_rh.funcionario a2 on a2.codigo_funcionario = r.codigo_entregador2\n"
        " where" + std::string(kFiltroRomaneio),
        CodigoEmpresa, SequencialRomaneio);
    if (!r->IsEmpty()) {
        d.placa = campo(*r, "placa_veiculo");
        d.tipoVeiculo = campo(*r, "tipo_rodado");
        d.codigoVeiculo = campo(*r, "codigo_veiculo");
        d.cpfMotorista = campo(*r, "cpf_cnpj_motorista");
        d.nomeMotorista = campo(*r, "nome");
        d.entidadeMotorista = campo(*r, "id_entidade_motorista");
        d.idMotoristaTrafegus = campo(*r, "id_motorista_trafegus");
        d.idViagemTrafegus = campo(*r, "id_viagem_trafegus");
        d.polyline = campo(*r, "polyline_roteirizador");
        d.entidadeEntregador = campo(*r, "id_entidade_entregador");
        d.cpfEntregador = campo(*r, "cpf_cnpj_entregador");
        d.nomeEntregador = campo(*r, "entregador_nome");
        d.entidadeEntregador2 = campo(*r, "id_entidade_entregador2");
        d.possuiEntregador = r->FieldByName("possui_entregador").asInteger() == 1;
    }
    // The carrier is read only from a list that is not cancelled and has at least one outgoing
    // note, the same conditions the trip document sets. For another list both carrier fields stay
    // empty, and BuscarTransportador then stops at the check for an empty key before anything is
    // sent.
    auto t = abre(
        "select coalesce(t.cgc, '') as documento_transportador, coalesce(t.razao_social, '') as razao_social\n"
        "  from orbek_ven.romaneio r\n"
        "  left join orbek_ven.transportadora t on t.sequencial_transportadora = r.sequencial_transportadora\n"
        " where" + std::string(kFiltroRomaneio) + "\n"
        "   and coalesce(r.situacao, '') <> 'C'\n"
        "   and exists (select 1 from orbek_mat.nota_saida ns where ns.sequencial_romaneio = r.sequencial_romaneio)",
        CodigoEmpresa, SequencialRomaneio);
    if (!t->IsEmpty()) {
        d.documentoTransportador = campo(*t, "documento_transportador");
        d.razaoSocialTransportador = campo(*t, "razao_social");
    }
    return d;
}

// The list number as text, used in the identification and key of log rows and in messages.
std::string Trafegus::romaneio() const { return NumeroTexto(estado_.vSequencialRomaneio); }

// The bare object is the body of the update. The create wraps the same object in a named
// one-element array, as in {"veiculo":[{...}]}, so a field added here reaches both requests.
std::string Trafegus::objetoVeiculo() const {
    net::Json v = {{"placa", dados_.placa}, {"tipo_veiculo", dados_.tipoVeiculo}};
    return v.dump(-1, ' ', false, net::Json::error_handler_t::replace);
}
std::string Trafegus::objetoMotorista() const {
    net::Json v = {{"cpf_motorista", dados_.cpfMotorista}, {"nome", dados_.nomeMotorista}};
    return v.dump(-1, ' ', false, net::Json::error_handler_t::replace);
}
// Describes the assistant of the first slot only; dados_ carries no CPF or name for the second
// one.
std::string Trafegus::objetoAjudante() const {
    net::Json v = {{"cpf_ajudante", dados_.cpfEntregador}, {"nome", dados_.nomeEntregador}};
    return v.dump(-1, ' ', false, net::Json::error_handler_t::replace);
}
std::string Trafegus::objetoTransportador() const {
    // The person type is fixed, and the registered name fills both nome and razao_social, as the
    // list's carrier is read without a separate trade name.
    net::Json v = {{"documento_transportador", dados_.documentoTransportador},
                   {"tipo_pessoa", "pjur"},
                   {"nome", dados_.razaoSocialTransportador},
                   {"razao_social", dados_.razaoSocialTransportador}};
    return v.dump(-1, ' ', false, net::Json::error_handler_t::replace);
}

// The one routine of the Trafegus operations.
bool Trafegus::Executa(const PassoTrafegus& passo, const std::string& ARecurso, double AIdAPI) {
    using Q = PassoTrafegus::QuandoLog;
    using T = PassoTrafegus::Tipo;
    // A step may have no progress text, as AtualizarAjudante does, and then no empty line is shown
    // on the console.
    if (!passo.progresso.empty()) estado_.exibirLog(passo.progresso, CorLinha::Preto);
    // Pending rows can carry a text of their own, such as "Cancelamento viagem Pendente" against
    // "Cancelamento viagem". A step that sets none uses its normal identification for both.
    const std::string identificacaoPendente =
        passo.identificacaoPendente.empty() ? passo.identificacao : passo.identificacaoPendente;
    // The resource is checked before the address is built or anything is sent. A refusal ends in
    // the silent abort and not in false, so it also stops the steps that would follow.
    const ParametrosIntegracao p = troca_.parametros(AIdAPI, ARecurso);
    if (!troca_.recursoVerificado(p, passo.nome, ARecurso, AIdAPI)) throw EAbortado();
    // Nothing goes out without the installation's application code, nor with an empty key: a
    // search by an empty plate, CPF or document would store another party's code.
    const std::string codigoApp = AparaTexto(LeConfiguracao("codigo_app_trafegus").toString());
    if (codigoApp.empty()) {
        estado_.pendencia(passo.nome, identificacaoPendente, kSemCodigoApp);
        throw EAbortado();
    }
    if (passo.usaChave && AparaTexto(passo.chaveUrl).empty()) {
        estado_.pendencia(passo.nome, identificacaoPendente,
                          "Atenção, " + passo.falta + " no romaneio " + romaneio() + ": nada foi enviado ao Trafegus.");
        throw EAbortado();
    }

    // The key is appended straight after the configured address, with no separator added. The
    // configuration must therefore end exactly where the key is to start.
    std::string url = p.recurso;
    if (!passo.marcadorViagem.empty()) {
        // The code is encoded once and put in place of every marker. The search resumes after the
        // inserted text, so that text is never scanned again: in "viagem/:id_viagem/status" with
        // trip 981 the marker is at 7, and the search goes on from 7 + 3 = 10.
        const std::string codificado = net::percentEncode(dados_.idViagemTrafegus);
        for (std::size_t at = url.find(passo.marcadorViagem); at != std::string::npos;
             at = url.find(passo.marcadorViagem, at + codificado.size()))
            url.replace(at, passo.marcadorViagem.size(), codificado);
    }
    // Trimmed in the same way as in the emptiness check above, so the key that is sent is the key
    // that was checked. Encoding keeps a blank or a slash inside it from changing the address.
    if (passo.usaChave) url += net::percentEncode(AparaTexto(passo.chaveUrl));

    net::Request request;
    request.method = passo.metodo;
    request.url = url;
    request.headers = {{kCabecalhoApp, codigoApp}};
    // A search has no body and so sends no Content-Type either.
    if (!passo.corpo.empty()) {
        request.headers.push_back({"Content-Type", "application/json"});
        request.body = passo.corpo;
    }
    // The "sent" text of the log row is the step's own one if it has it, the full address for a
    // search, which has no body, and the body for the rest.
    const std::string envio = !passo.envioLog.empty() ? passo.envioLog : passo.tipo == T::Busca ? url : passo.corpo;
    // Reads estado_.vJsonRetorno when it is called, not when it is defined. It must run after the
    // answer is stored there, and before a nested create replaces it with an answer of its own.
    auto registra = [&](int status) {
        troca_.RegistraLogIntegracao(ARecurso, passo.tipoLog, passo.identificacao, estado_.vJsonRetorno, envio,
                                     passo.chaveLog, status, AIdAPI);
    };

    // Declared outside the try because the catch block reports both. Status 0 with an empty answer
    // means that the request failed before any answer arrived.
    int status = 0;
    std::string resposta;
    try {
        const net::Response r = troca_.envia(request);
        status = static_cast<int>(r.status);
        resposta = r.body;
        // Stored before the status check and the parse, as either may leave for the catch block;
        // the answer is then still there to be shown and logged.
        estado_.vJsonRetorno = resposta;
        if (passo.verificaStatus) TrocaProvedor::VerificaStatusHTTP(status);
        {
            // Parsed here only to refuse an answer that is no JSON object, as the code lookup
            // below reads the text again. The effect and the cancel are exempt, because their
            // outcome depends on the status alone and their answer may be empty or plain text.
            net::Json lida;
            try {
                lida = net::parseAnswer(resposta);
            } catch (const net::Json::exception&) {
                if (passo.tipo != T::Situacao) throw std::runtime_error("Resposta do Trafegus não é um JSON: " + resposta);
            }
            if (passo.tipo != T::Situacao && !lida.is_object())
                throw std::runtime_error("Resposta do Trafegus não é um objeto JSON: " + resposta);
        }
        // Written before the outcome is known, so a search that finds nothing has its row before
        // the create starts. With SempreEFalha999 an answer without a code gets two rows: this one
        // with the real status, and a second one with 999 further down.
        if (passo.quandoLog == Q::Sempre || passo.quandoLog == Q::SempreEFalha999) registra(status);

        if (passo.tipo == T::Situacao) {
            // Effect and cancel: 201 is the only success.
            if (status == 201) {
                // The local status is written before the success line and the log row. If that
                // write throws, neither appears and the catch block handles it as a failure. The
                // argument of grava is empty because a status change returns no code, and grava is
                // called untested, so this type of step must set it.
                estado_.vStatusCode = 201;
                passo.grava({});
                if (passo.marcaMsgRetorno) estado_.vMsgRetorno = "Sucesso";
                estado_.exibirLog(passo.linhaSucesso, CorLinha::Verde);
                registra(201);
                return true;
            }
            estado_.vStatusCode = status;
            estado_.exibirLog(resposta, CorLinha::Vermelho);
            if (passo.marcaMsgRetorno) estado_.vMsgRetorno = "Falha";
            if (passo.relanca) {
                registra(status);
                return true;
            }
            // The cancel not done: its pending row (a 2xx other than 201 is written as 999, so the
            // row reads as pending), and false.
            estado_.vRecurso = passo.nome;
            estado_.vJsonEnvio = passo.envioPendente;
            estado_.vIdentificador = identificacaoPendente;
            troca_.RegistraLogIntegracao(ARecurso, passo.tipoLog, identificacaoPendente, resposta, passo.envioPendente,
                                         passo.chaveLog, status >= 200 && status <= 299 ? 999 : status, AIdAPI);
            return false;
        }
        if (passo.tipo == T::Atualiza) {
            // An update counts only when answered with exactly 200. Any other status changes
            // nothing locally, writes no log row here and still returns true, so it does not hold
            // back the caller.
            if (status != 200) return true;
            const std::string codigo = TrocaProvedor::getCamposJsonString(resposta, passo.chaveSucesso);
            // A 200 answer without the code is still logged, but the code already stored is left
            // as it is and not overwritten with an empty one.
            if (!codigo.empty()) passo.grava(codigo);
            registra(status);
            return true;
        }

        // From here on a code in the answer is what tells success from failure. A search without
        // one means "not found"; a create or a trip insert without one means that Trafegus refused
        // it.
        std::string codigo = TrocaProvedor::getCamposJsonString(resposta, passo.chaveSucesso);
        // The trip code counts only in a 2xx answer: another answer inserted nothing.
        if (passo.tipo == T::Insere && (status < 200 || status > 299)) codigo.clear();
        if (!codigo.empty()) {
            // The code is saved before the success message and, for a trip, before vViagemFaturada
            // is set, so that flag is true only once the trip's code is in the database. The
            // carrier's steps set no grava, since no code is kept for it, hence the test.
            estado_.vStatusCode = status;
            if (passo.grava) passo.grava(codigo);
            if (passo.marcaMsgRetorno) estado_.vMsgRetorno = "Sucesso";
            if (passo.tipo == T::Insere) estado_.vViagemFaturada = true;
            if (passo.quandoLog == Q::Sucesso || passo.quandoLog == Q::SucessoOuFalha999) registra(status);
            estado_.exibirLog(passo.linhaSucesso, passo.corSucesso);
            return true;
        }
        // The create runs its own full pass through Executa, with its own resource, log row and
        // messages. It runs inside this try, so an abort raised there also passes through the
        // catch block below. Every search must set cria, which is called without a test.
        if (passo.tipo == T::Busca) {
            estado_.exibirLog(passo.linhaNaoEncontrado, passo.corNaoEncontrado);
            const bool criado = passo.cria();
            // Only a step that asks for it passes on the result of the create, as the vehicle's
            // does; otherwise the search returns true once the create has come back without an
            // exception.
            return passo.resultadoDaCriacao ? criado : true;
        }
        // A create or the insert answered without its code.
        const std::string erro = textoMembro(resposta, passo.membroErro);
        // A refused trip shows the error member, or the whole answer when that member is missing,
        // so the line is never left without a reason. A refused create shows the member after
        // "Falha! ".
        estado_.exibirLog(passo.tipo == T::Insere ? (erro.empty() ? resposta : erro) : "Falha! " + erro,
                          CorLinha::Vermelho);
        // The request was answered, so the method still returns true. It is vErro that carries the
        // refusal, which is why EnviaViagem tests both after each step.
        if (passo.marcaErro) estado_.vErro = true;
        if (passo.marcaMsgRetorno) estado_.vMsgRetorno = "Falha";
        if (passo.quandoLog == Q::SucessoOuFalha999 || passo.quandoLog == Q::SempreEFalha999) registra(999);
        return true;
    } catch (const std::exception& e) {
        // A create or a trip insert shows only the error member of the answer, the other types the
        // whole answer. For a create answered with an HTML page the member is empty, so the line
        // below falls back to the exception's text, which quotes the page.
        const std::string texto = passo.tipo == T::Cria || passo.tipo == T::Insere
                                      ? textoMembro(resposta, passo.membroErro)
                                      : resposta;
        // Leaves a description of the failed request in the shared state: status, operation, what
        // was sent and the pending identification. The log row is written here only for the
        // cancel.
        estado_.vStatusCode = status;
        estado_.vRecurso = passo.nome;
        estado_.vJsonEnvio = passo.envioPendente;
        estado_.vIdentificador = identificacaoPendente;
        if (passo.marcaMsgRetorno) estado_.vMsgRetorno = "Falha";
        // A silent abort has already been explained where it was raised, so its own text is not
        // shown again. Other exceptions supply their text when no answer text is available, for
        // instance when the connection failed and the answer is empty.
        const bool abortado = dynamic_cast<const EAbortado*>(&e) != nullptr;
        estado_.exibirLog(passo.linhaExcecao + (texto.empty() && !abortado ? std::string(e.what()) : texto) +
                              (passo.tipo == T::Situacao && !passo.relanca ? ", verique no console de integração" : ""),
                          CorLinha::Vermelho);
        if (passo.tipo == T::Situacao && !passo.relanca) {
            // The cancel: no raise; its pending row written here, as the button writes none.
            try {
                // Without an answer the exception's text takes its place, so the pending row still
                // says why the cancel failed.
                troca_.RegistraLogIntegracao(ARecurso, passo.tipoLog, identificacaoPendente,
                                             resposta.empty() ? std::string(e.what()) : resposta, passo.envioPendente,
                                             passo.chaveLog, status, AIdAPI);
            } catch (const std::exception&) {
                // The failure shown is the cancel's.
            }
            return false;
        }
        // A search raises the original exception again, with its type and text. Creates, updates,
        // the trip insert when it asks for no re-raise, and the effect end in EAbortado, as their
        // message has already been shown.
        if (passo.relanca && passo.tipo != T::Situacao) throw;
        throw EAbortado();
    }
}

namespace {

// What every search shares: GET by its key (which must not be empty), the status check, the key
// "codigo", a consultation row on success, the failure raised again.
PassoTrafegus passoBusca(const char* nome, const char* progresso, std::string chave, const char* falta,
                         const char* encontrado, const char* naoEncontrado, std::string identificacao,
                         std::string chaveLog, const char* linhaExcecao) {
    // The type and the method are not set here, so every search relies on the defaults of
    // PassoTrafegus for them. Changing those defaults changes all searches at once.
    PassoTrafegus b;
    b.nome = nome;
    b.progresso = progresso;
    b.usaChave = true;
    b.chaveUrl = std::move(chave);
    b.falta = falta;
    b.chaveSucesso = "codigo";
    b.verificaStatus = true;
    b.linhaSucesso = encontrado;
    b.linhaNaoEncontrado = naoEncontrado;
    b.tipoLog = 2;
    b.identificacao = std::move(identificacao);
    b.chaveLog = std::move(chaveLog);
    b.linhaExcecao = linhaExcecao;
    b.envioPendente = "{}";
    return b;
}

// What every create shares: POST of its wrapped object, the answer's code key, an inclusion row on
// success, the silent abort after a failure.
PassoTrafegus passoCria(const char* nome, const char* progresso, std::string corpo, const char* chaveSucesso,
                        const char* linhaSucesso, std::string identificacao, std::string chaveLog,
                        const char* linhaExcecao) {
    PassoTrafegus c;
    c.tipo = PassoTrafegus::Tipo::Cria;
    c.nome = nome;
    c.metodo = "POST";
    c.progresso = progresso;
    c.corpo = std::move(corpo);
    // Copied from the member and not from the parameter, which was emptied by the move just above.
    c.envioPendente = c.corpo;
    c.chaveSucesso = chaveSucesso;
    c.linhaSucesso = linhaSucesso;
    c.identificacao = std::move(identificacao);
    c.chaveLog = std::move(chaveLog);
    c.linhaExcecao = linhaExcecao;
    c.relanca = false;
    return c;
}

}  // namespace

// Looks the vehicle up by plate and stores the code found. When there is none it creates the
// vehicle, and the result of that create becomes its own.
bool Trafegus::BuscarVeiculoTrafegus(const std::string& ARecurso, double AIdAPI) {
    PassoTrafegus b = passoBusca("BuscarVeiculo", "Buscando veículo", dados_.placa, "placa do veículo não informada",
                                 "Veículo encontrado, iniciando atualização do veículo",
                                 "Veículo não encontrado, iniciando inclusão do veículo",
                                 "BuscarVeiculo Placa: " + dados_.placa, romaneio(),
                                 "Atenção! Falha na Busca de Veículo - ");
    // Vehicle and driver searches leave the sent text of a failed request empty, where the other
    // searches keep the "{}" set by passoBusca.
    b.envioPendente.clear();
    b.grava = [this](const std::string& c) { gravaCodigo(kGravaVeiculo, c, dados_.codigoVeiculo); };
    b.cria = [this, AIdAPI] { return EnviarVeiculoTrafegus("EnviarVeiculo", AIdAPI); };
    b.resultadoDaCriacao = true;
    return Executa(b, ARecurso, AIdAPI);
}

// The create answers with the key codigo_veiculo, while the search and the update answer with
// codigo. All three store the value in the same column of the vehicle.
bool Trafegus::EnviarVeiculoTrafegus(const std::string& ARecurso, double AIdAPI) {
    PassoTrafegus c = passoCria("EnviarVeiculo", "Enviando veículo", "{\"veiculo\":[" + objetoVeiculo() + "]}",
                                "codigo_veiculo", "Veículo enviado com sucesso!", "EnviarVeiculo Placa: " + dados_.placa,
                                romaneio(), "Atenção! Falha no Envio de Veículo - ");
    c.grava = [this](const std::string& v) { gravaCodigo(kGravaVeiculo, v, dados_.codigoVeiculo); };
    return Executa(c, ARecurso, AIdAPI);
}

bool Trafegus::BuscarMotorista(const std::string& ARecurso, double AIdAPI) {
    PassoTrafegus b = passoBusca("BuscarMotorista", "Buscando motorista", dados_.cpfMotorista,
                                 "CPF do motorista não informado",
                                 "Motorista encontrado, iniciando atualização do motorista",
                                 "Motorista não encontrado, iniciando inclusão do motorista",
                                 "BuscarMotorista Romaneio: " + romaneio(), dados_.entidadeMotorista,
                                 "Atenção! Falha na Busca de Motorista - ");
    b.envioPendente.clear();
    // The code is kept in dados_ as well as in the database, because AtualizarMotorista uses it as
    // the key in its address. With only the database written, an update on the same object would
    // use the value read earlier, or none.
    b.grava = [this](const std::string& c) {
        gravaCodigo(kGravaPessoa, c, dados_.entidadeMotorista);
        dados_.idMotoristaTrafegus = c;
    };
    b.cria = [this, AIdAPI] { return EnviarMotorista("EnviarMotorista", AIdAPI); };
    return Executa(b, ARecurso, AIdAPI);
}

bool Trafegus::EnviarMotorista(const std::string& ARecurso, double AIdAPI) {
    PassoTrafegus c = passoCria("EnviarMotorista", "Enviando Motorista", "{\"motorista\":[" + objetoMotorista() + "]}",
                                "codigo_motorista", "Motorista enviado com sucesso!",
                                "EnviarMotorista Romaneio: " + romaneio(), dados_.entidadeMotorista,
                                "Atenção! Falha no Envio do Motorista - ");
    // Same double write as in the search, so the update finds the driver's code whether he was
    // found or has just been created.
    c.grava = [this](const std::string& v) {
        gravaCodigo(kGravaPessoa, v, dados_.entidadeMotorista);
        dados_.idMotoristaTrafegus = v;
    };
    // A refused driver leaves a row with status 999, which reads as pending, besides the error
    // line on the console.
    c.quandoLog = PassoTrafegus::QuandoLog::SucessoOuFalha999;
    return Executa(c, ARecurso, AIdAPI);
}

// Works with the assistant of the first slot only. The search is logged whatever its result, and
// it leaves vMsgRetorno alone, so the message of an earlier step is not replaced by the
// assistant's.
bool Trafegus::BuscarAjudante(const std::string& ARecurso, double AIdAPI) {
    PassoTrafegus b = passoBusca("BuscarAjudante", "Buscando Ajudante", dados_.cpfEntregador,
                                 "CPF do ajudante não informado", "Ajudante encontrado, iniciando atualização do ajudante",
                                 "Ajudante não encontrado, iniciando inclusão do ajudante",
                                 "BuscarAjudante Romaneio:" + romaneio(), dados_.entidadeEntregador,
                                 "Atenção! Falha na Busca do Ajudante - ");
    b.grava = [this](const std::string& c) { gravaCodigo(kGravaPessoa, c, dados_.entidadeEntregador); };
    b.corSucesso = CorLinha::Preto;
    b.corNaoEncontrado = CorLinha::Verde;
    b.cria = [this, AIdAPI] { return EnviarAjudante("EnviarAjudante", AIdAPI); };
    b.marcaMsgRetorno = false;
    b.quandoLog = PassoTrafegus::QuandoLog::Sempre;
    return Executa(b, ARecurso, AIdAPI);
}

bool Trafegus::EnviarAjudante(const std::string& ARecurso, double AIdAPI) {
    PassoTrafegus c = passoCria("EnviarAjudante", "Enviando ajudante", "{\"ajudante\":[" + objetoAjudante() + "]}",
                                "codigo_embarcador", "Ajudante enviado com sucesso!",
                                "EnviarAjudante Romaneio: " + romaneio(), dados_.entidadeEntregador,
                                "Atenção! Falha no Envio do Ajudante - ");
    c.grava = [this](const std::string& v) { gravaCodigo(kGravaPessoa, v, dados_.entidadeEntregador); };
    // A refused assistant sets neither vMsgRetorno nor vErro, so EnviaViagem goes on to the
    // carrier and the trip without one. A failed request is different: it goes through the catch
    // block of Executa and aborts the run.
    c.marcaMsgRetorno = false;
    c.marcaErro = false;
    c.quandoLog = PassoTrafegus::QuandoLog::SempreEFalha999;
    return Executa(c, ARecurso, AIdAPI);
}

bool Trafegus::BuscarTransportador(const std::string& ARecurso, double AIdAPI) {
    // The carrier as the list has it now.
    const RomaneioTrafegus atual = LeRomaneioTrafegus(estado_.vCodigoEmpresa, estado_.vSequencialRomaneio);
    // Only the two carrier fields are taken from the fresh reading. Assigning the whole record
    // would replace values that earlier steps put into dados_.
    dados_.documentoTransportador = atual.documentoTransportador;
    dados_.razaoSocialTransportador = atual.razaoSocialTransportador;
    PassoTrafegus b = passoBusca("BuscarTransportador", "Buscando Transportador", dados_.documentoTransportador,
                                 "documento do transportador não informado", "Transportador encontrado",
                                 "Transportador não encontrado, iniciando inclusão do transportador",
                                 "BuscarTransportador Romaneio: " + romaneio(), dados_.documentoTransportador,
                                 "Atenção! Falha na Busca do Transportador - ");
    b.corNaoEncontrado = CorLinha::Verde;
    // No grava is set for the carrier: its Trafegus code is not stored, and the trip refers to it
    // by document number.
    b.cria = [this, AIdAPI] { return EnviarTransportador("EnviarTransportador", AIdAPI); };
    return Executa(b, ARecurso, AIdAPI);
}

bool Trafegus::EnviarTransportador(const std::string& ARecurso, double AIdAPI) {
    PassoTrafegus c = passoCria("EnviarTransportador", "Enviando Transportador",
                                "{\"transportador\":[" + objetoTransportador() + "]}", "codigo_transportador",
                                "Transportador enviado com sucesso!", "EnviarTransportador Romaneio: " + romaneio(),
                                dados_.documentoTransportador, "Atenção! Falha no Envio do Transportador - ");
    c.quandoLog = PassoTrafegus::QuandoLog::SucessoOuFalha999;
    return Executa(c, ARecurso, AIdAPI);
}

bool Trafegus::InserirViagem(const std::string& ARecurso, double AIdAPI) {
    PassoTrafegus c;
    c.tipo = PassoTrafegus::Tipo::Insere;
    c.nome = "InserirViagem";
    c.metodo = "POST";
    c.progresso = "Enviando Viagem";
    // The document is built before Executa is entered, so a database error while building it goes
    // straight to the caller, without the console line and state that Executa leaves for a failed
    // request. The trip's forecast times count from this moment.
    c.corpo = DocumentoViagem(QDateTime::currentDateTime());
    c.chaveSucesso = "cod_viagem";
    // Marks the list as monitored with status 1 and stores the trip's code in one statement, so
    // neither is ever saved without the other. The copy in dados_ follows only after the statement
    // has succeeded.
    c.grava = [this](const std::string& codigo) {
        db::Query q;
        q.SQL().setText(
            "update orbek_ven.romaneio set status_monitoramento = 1,\n"
            "       id_viagem_trafegus = cast(:codigo as double precision)\n"
            " where codigo_empresa = :codigo_empresa and sequencial_romaneio = :sequencial_romaneio");
        q.ParamByName("codigo").setAsString(codigo);
        q.ParamByName("codigo_empresa").setAsInteger(estado_.vCodigoEmpresa);
        q.ParamByName("sequencial_romaneio").setAsFloat(estado_.vSequencialRomaneio);
        q.ExecSQL();
        dados_.idViagemTrafegus = codigo;
    };
    c.linhaSucesso = "Viagem enviado com sucesso!";
    c.identificacao = "InserirViagem Romaneio: " + romaneio();
    c.chaveLog = romaneio();
    c.quandoLog = PassoTrafegus::QuandoLog::SucessoOuFalha999;
    c.membroErro = "mensagem";
    c.verificaStatus = true;
    c.linhaExcecao = "Atenção! Falha no Envio de Viagem - ";
    c.envioPendente = c.corpo;
    return Executa(c, ARecurso, AIdAPI);
}

namespace {

// Builds both status changes, which differ in the number sent, the local status, the texts and the
// handling of failures. Effecting sends 1 and stores 2; cancelling sends 2 and stores 3. The
// number sent and the number stored are separate scales and must not be mixed up.
PassoTrafegus passoSituacao(bool efetiva, int CodigoEmpresa, double SequencialRomaneio) {
    PassoTrafegus s;
    s.tipo = PassoTrafegus::Tipo::Situacao;
    s.nome = efetiva ? "AtualizarViagem" : "CancelarViagem";
    s.metodo = "PUT";
    if (efetiva) s.progresso = "Efetivando Viagem";
    s.marcadorViagem = kMarcadorViagem;
    s.corpo = efetiva ? " {\"status_viagem\": {\"id_novo_status\": 1}}" : " {\"status_viagem\": {\"id_novo_status\": 2}}";
    // Captured by value because the step is returned and the function runs later, when the
    // parameters of passoSituacao no longer exist.
    s.grava = [efetiva, CodigoEmpresa, SequencialRomaneio](const std::string&) {
        GravaStatusMonitoramento(CodigoEmpresa, SequencialRomaneio, efetiva ? 2 : 3);
    };
    s.linhaSucesso = efetiva ? "Viagem Efetivada com sucesso!" : "Viagem Cancelada com sucesso!";
    s.marcaMsgRetorno = efetiva;
    s.identificacao = efetiva ? "Efetivando viagem" : "Cancelamento viagem";
    s.identificacaoPendente = s.identificacao + " Pendente";
    // Log rows of a status change show "{}" as the sent text and not the body that was really
    // sent.
    s.envioLog = "{}";
    s.envioPendente = "{}";
    s.chaveLog = NumeroTexto(SequencialRomaneio);
    s.linhaExcecao = efetiva ? "Atenção! Falha na efetivação da viagem - " : "Atenção! Falha no cancelamento da viagem - ";
    // The effect's failure aborts; the cancel's returns false.
    s.relanca = efetiva;
    return s;
}

}  // namespace

bool Trafegus::AtualizarViagem(const std::string& ARecurso, double AIdAPI) {
    // The trip code is read again from the list, so the effect does not depend on InserirViagem
    // having run on this same object.
    dados_.idViagemTrafegus = LeRomaneioTrafegus(estado_.vCodigoEmpresa, estado_.vSequencialRomaneio).idViagemTrafegus;
    return Executa(passoSituacao(true, estado_.vCodigoEmpresa, estado_.vSequencialRomaneio), ARecurso, AIdAPI);
}

bool Trafegus::CancelarViagem(const std::string& ARecurso, double AIdAPI) {
    // Read again for the same reason as in AtualizarViagem: the trip may have been inserted in an
    // earlier run, after which dados_ would hold an old code.
    dados_.idViagemTrafegus = LeRomaneioTrafegus(estado_.vCodigoEmpresa, estado_.vSequencialRomaneio).idViagemTrafegus;
    return Executa(passoSituacao(false, estado_.vCodigoEmpresa, estado_.vSequencialRomaneio), ARecurso, AIdAPI);
}

namespace {

PassoTrafegus passoAtualiza(const char* nome, const char* progresso, const std::string& chave, const char* falta,
                            std::string corpo, const char* chaveSucesso, const char* linhaExcecao) {
    // Fills in what the updates share. The caller must still set grava, the identification and the
    // log key; Executa calls grava without testing it whenever a 200 answer brings a code. The
    // body is a bare object, not wrapped as in the creates.
    PassoTrafegus a;
    a.tipo = PassoTrafegus::Tipo::Atualiza;
    a.nome = nome;
    a.metodo = "PUT";
    a.progresso = progresso;
    a.usaChave = true;
    a.chaveUrl = chave;
    a.falta = falta;
    a.corpo = std::move(corpo);
    a.envioPendente = a.corpo;
    a.chaveSucesso = chaveSucesso;
    a.tipoLog = 1;
    a.linhaExcecao = linhaExcecao;
    a.relanca = false;
    return a;
}

}  // namespace

bool Trafegus::AtualizarVeiculo(const std::string& ARecurso, double AIdAPI) {
    // Found by plate, like the search. A successful update is identified in the log by the plate,
    // a failed one by the list number.
    PassoTrafegus a = passoAtualiza("AtualizarVeiculo", "Atualizando veículo", dados_.placa, "placa do veículo não informada",
                                    objetoVeiculo(), "codigo", "Atenção! Falha na Atualização do Veículo - ");
    a.grava = [this](const std::string& c) { gravaCodigo(kGravaVeiculo, c, dados_.codigoVeiculo); };
    a.identificacao = dados_.placa;
    a.identificacaoPendente = romaneio();
    a.chaveLog = romaneio();
    return Executa(a, ARecurso, AIdAPI);
}

bool Trafegus::AtualizarMotorista(const std::string& ARecurso, double AIdAPI) {
    // Unlike the search, which goes by CPF, this address takes the driver's Trafegus code. It is
    // filled from the database or by BuscarMotorista and EnviarMotorista; while it is empty,
    // Executa stops before sending.
    PassoTrafegus a = passoAtualiza("AtualizarMotorista", "Atualizando motorista", dados_.idMotoristaTrafegus,
                                    "código Trafegus do motorista não informado", objetoMotorista(), "codigo",
                                    "Atenção! Falha na Atualização do Motorista - ");
    a.grava = [this](const std::string& c) { gravaCodigo(kGravaPessoa, c, dados_.entidadeMotorista); };
    a.identificacao = romaneio();
    a.chaveLog = dados_.entidadeMotorista;
    return Executa(a, ARecurso, AIdAPI);
}

bool Trafegus::AtualizarAjudante(const std::string& ARecurso, double AIdAPI) {
    // Goes by the CPF of the first slot's assistant and shows no progress line. Its answer carries
    // the code under codigo_embarcador, as the create's does, and not under codigo.
    PassoTrafegus a = passoAtualiza("AtualizarAjudante", "", dados_.cpfEntregador, "CPF do ajudante não informado",
                                    objetoAjudante(), "codigo_embarcador",
                                    "Atenção! Falha na Atualização do Ajudante - ");
    a.grava = [this](const std::string& c) { gravaCodigo(kGravaPessoa, c, dados_.entidadeEntregador); };
    a.identificacao = romaneio();
    a.chaveLog = dados_.entidadeEntregador;
    return Executa(a, ARecurso, AIdAPI);
}

// The parties go first because the trip document refers to the vehicle by plate, the driver by CPF
// and the carrier by document number. Each step must end without an error before the next one
// starts, and the trip is effected only after its insert. An exception from any step leaves this
// method at once.
void Trafegus::EnviaViagem(double AIdAPI) {
    // Both tests are needed: a refused create returns true but sets vErro. For the same reason
    // vErro must be false on entry, or the run ends right after the vehicle.
    auto segue = [this](bool r) { return r && !estado_.vErro; };
    if (!segue(BuscarVeiculoTrafegus("BuscarVeiculo", AIdAPI))) return;
    if (!segue(BuscarMotorista("BuscarMotorista", AIdAPI))) return;
    // The flag is true when either slot is filled, but the entity comes from the first slot. With
    // only the second slot filled the run shows a notice and goes on without an assistant.
    if (dados_.possuiEntregador) {
        if (dados_.entidadeEntregador.empty()) {
            // Only the second slot holds an assistant: Trafegus takes the first one only.
            estado_.exibirLog("Ajudante informado apenas como segundo entregador do romaneio " + romaneio() +
                                  "; o ajudante não é enviado ao Trafegus",
                              CorLinha::Destaque);
        } else if (!segue(BuscarAjudante("BuscarAjudante", AIdAPI))) {
            return;
        }
    }
    if (!segue(BuscarTransportador("BuscarTransportador", AIdAPI))) return;
    if (!segue(InserirViagem("InserirViagem", AIdAPI))) return;
    AtualizarViagem("AtualizarViagem", AIdAPI);
}

// Builds the body of the trip insert as {"viagem":[{...}]} from the list's current rows; only the
// route line comes from dados_. The clock is passed in, so that both forecast times derive from
// the same instant.
std::string Trafegus::DocumentoViagem(const QDateTime& agora) const {
    const int empresa = estado_.vCodigoEmpresa;
    const double lista = estado_.vSequencialRomaneio;
    using J = net::Json;
    // Wraps a column as a JSON string, so numbers such as invoice numbers and amounts travel as
    // text.
    auto texto = [](const db::Query& q, const char* nome) { return J(q.FieldByName(nome).asString()); };

    J viagem = J::object();
    // The notes are collapsed into one row per list. A single note whose uf_dest differs from its
    // uf makes the trip type '2': notes SP to SP and SP to RJ give '2', while two notes within SP
    // give '1'. The load value is the sum of the notes, so 1000.50 and 250.25 become "1250.75".
    auto Q_InserirViagemTrafegus = abre(
        "select cast(cast(r.sequencial_romaneio as bigint) as text) as viag_codigo_externo,\n"
        "       case when bool_or(coalesce(ns.uf_dest, '') <> coalesce(ns.uf, '')) then '2' else '1' end\n"
        "         as viag_ttra_codigo,\n"
        "       cast(cast(pa.codigo_pgr_padrao as bigint) as text) as viag_pgpg_codigo,\n"
        "       coalesce(t.cgc, '') as documento_transportador, t.razao_social, t.id_entidade,\n"
        "       to_char(coalesce(sum(ns.valor_total), 0), 'FM999999999990.00') as viag_valor_carga\n"
        "  from orbek_ven.romaneio r\n"
        "  join orbek_mat.nota_saida ns on ns.sequencial_romaneio = r.sequencial_romaneio\n"
        "  left join orbek_ven.parametros pa on pa.codigo_empresa = r.codigo_empresa\n"
        "  left join orbek_ven.transportadora t on t.sequencial_transportadora = r.sequencial_transportadora\n"
        " where" + std::string(kFiltroRomaneio) + " and coalesce(r.situacao, '') <> 'C'\n"
        " group by r.sequencial_romaneio, pa.codigo_pgr_padrao, t.cgc, t.razao_social, t.id_entidade",
        empresa, lista);
    for (Q_InserirViagemTrafegus->First(); !Q_InserirViagemTrafegus->Eof(); Q_InserirViagemTrafegus->Next()) {
        viagem["viag_codigo_externo"] = texto(*Q_InserirViagemTrafegus, "viag_codigo_externo");
        viagem["viag_ttra_codigo"] = texto(*Q_InserirViagemTrafegus, "viag_ttra_codigo");
        viagem["viag_pgpg_codigo"] = texto(*Q_InserirViagemTrafegus, "viag_pgpg_codigo");
        viagem["documento_transportador"] = texto(*Q_InserirViagemTrafegus, "documento_transportador");
        std::string valor = Q_InserirViagemTrafegus->FieldByName("viag_valor_carga").asString();
        for (char& ch : valor)
            if (ch == ',') ch = '.';
        viagem["viag_valor_carga"] = valor;

        J veiculos = J::array();
        auto Q_VeiculoTrafegus = abre("select replace(coalesce(e.placa, ''), ' ', '') as placa, e.uf_placa\n"
                                      "  from orbek_ven.romaneio r\n"
                                      "  join orbek_fro.equipamento e on e.codigo_equipamento = r.codigo_veiculo\n"
                                      " where" + std::string(kFiltroRomaneio),
                                      empresa, lista);
        for (Q_VeiculoTrafegus->First(); !Q_VeiculoTrafegus->Eof(); Q_VeiculoTrafegus->Next())
            veiculos.push_back({{"placa", texto(*Q_VeiculoTrafegus, "placa")}});
        viagem["veiculos"] = veiculos;

        J motoristas = J::array();
        auto Q_MotoristaTrafegus = abre("select f.nome as motorista_nome, coalesce(en.cpf_cnpj, '') as cpf_moto\n"
                                        "  from orbek_ven.romaneio r\n"
                                        "  join orbek_rh.funcionario f on f.codigo_funcionario = r.codigo_motorista\n"
                                        "  left join orbek_ven.entidade en on en.id_entidade = f.id_entidade\n"
                                        " where" + std::string(kFiltroRomaneio),
                                        empresa, lista);
        for (Q_MotoristaTrafegus->First(); !Q_MotoristaTrafegus->Eof(); Q_MotoristaTrafegus->Next())
            motoristas.push_back({{"cpf_moto", texto(*Q_MotoristaTrafegus, "cpf_moto")}});
        viagem["motoristas"] = motoristas;

        // The start is forecast 600 seconds, or ten minutes, after the given time and the end 24
        // hours after it. Called at 14:00, the document says 14:10 today and 14:00 tomorrow, both
        // with the UTC offset of that time.
        viagem["viag_previsao_inicio"] = DataHoraIsoTrafegus(agora.addSecs(600));
        viagem["viag_previsao_fim"] = DataHoraIsoTrafegus(agora.addSecs(24 * 3600));
        viagem["coordenadas"] = dados_.polyline;

        // The origin is the list's company. Its coordinates come from the customer record with the
        // same cgc; the lateral query takes only the lowest codigo_cliente, so several such
        // records do not multiply the row. Without a match the company is still returned, with
        // empty coordinates.
        auto Q_OrigemEmpresaTrafegus = abre(
            "select coalesce(emp.nome_fantasia, '') as nome_fantasia, coalesce(emp.endereco, '') as endereco,\n"
            "       regexp_replace(coalesce(emp.cep, ''), '[^0-9]', '', 'g') as cep,\n"
            "       coalesce(emp.numero, '') as numero, coalesce(emp.bairro, '') as bairro,\n"
            "       coalesce(ci.nome, emp.municipio, '') as cidade, coalesce(emp.uf, '') as uf,\n"
            "       coalesce(c.latitude, '') as refe_latitude, coalesce(c.longitude, '') as refe_longitude,\n"
            "       c.codigo_cliente\n"
            "  from orbek_ven.romaneio r\n"
            "  join orbek_fis.empresa emp on emp.codigo_empresa = r.codigo_empresa\n"
            "  left join orbek_fin.cidade ci on ci.codigo_cidade = emp.codigo_cidade\n"
            "  left join lateral (select cl.latitude, cl.longitude, cl.codigo_cliente from orbek_fin.cliente cl\n"
            "                      where cl.cgc = emp.cgc order by cl.codigo_cliente limit 1) c on true\n"
            " where" + std::string(kFiltroRomaneio),
            empresa, lista);
        // Stays an empty object when the query finds no company, so the key origem is present
        // either way.
        J origem = J::object();
        if (!Q_OrigemEmpresaTrafegus->IsEmpty()) {
            origem["vloc_descricao"] = texto(*Q_OrigemEmpresaTrafegus, "nome_fantasia");
            origem["logradouro"] = texto(*Q_OrigemEmpresaTrafegus, "endereco");
            origem["complemento"] = "";
            origem["cep"] = texto(*Q_OrigemEmpresaTrafegus, "cep");
            origem["numero"] = texto(*Q_OrigemEmpresaTrafegus, "numero");
            origem["bairro"] = texto(*Q_OrigemEmpresaTrafegus, "bairro");
            origem["cida_descricao_ibge"] = texto(*Q_OrigemEmpresaTrafegus, "cidade");
            origem["sigla_estado"] = texto(*Q_OrigemEmpresaTrafegus, "uf");
            origem["pais"] = "";
            origem["refe_latitude"] = texto(*Q_OrigemEmpresaTrafegus, "refe_latitude");
            origem["refe_longitude"] = texto(*Q_OrigemEmpresaTrafegus, "refe_longitude");
        }
        viagem["origem"] = origem;

        // One freight bill with its notes.
        auto conhecimento = [&](const db::Query& cte) {
            J bill = {{"vlco_numero", texto(cte, "numero_documento")},
                      {"vlco_valor", texto(cte, "valor_prestacao_servico_total")}};
            J notas = J::array();
            // Takes the list's notes whose order belongs to this bill. The test is an exists and
            // not a join because an order may appear in several trip rows of the same bill, and a
            // join would then repeat its note.
            auto Q_NFeConhecimentosTrafegus = abre(
                "select cast(cast(nf.numero_documento as bigint) as text) as vnfi_numero,\n"
                "       cast(cast(ns.sequencial_pedido as bigint) as text) as vnfi_pedido,\n"
                "       to_char(nf.valor_total, 'FM999999999990.00') as vnfi_valor\n"
                "  from orbek_mat.nota_saida ns\n"
                "  join orbek_nfe.nota_fiscal nf on nf.id_nota_fiscal = ns.id_nota_fiscal\n"
                "  join orbek_ven.romaneio r on r.sequencial_romaneio = ns.sequencial_romaneio\n"
                " where" + std::string(kFiltroRomaneio) + "\n"
                "   and exists (select 1 from orbek_fis.cte_viagem cv\n"
                "                 join orbek_fis.cte_viagem_pedido cvp on cvp.id_cte_viagem = cv.id_cte_viagem\n"
                "                where cv.id_cte = :id_cte and cvp.sequencial_pedido = ns.sequencial_pedido)\n"
                " order by ns.sequencial_nota_saida",
                empresa, lista, {{"id_cte", db::Value(cte.FieldByName("id_cte").asFloat())}});
            for (Q_NFeConhecimentosTrafegus->First(); !Q_NFeConhecimentosTrafegus->Eof();
                 Q_NFeConhecimentosTrafegus->Next())
                notas.push_back({{"vnfi_numero", texto(*Q_NFeConhecimentosTrafegus, "vnfi_numero")},
                                 {"vnfi_pedido", texto(*Q_NFeConhecimentosTrafegus, "vnfi_pedido")},
                                 {"vnfi_valor", texto(*Q_NFeConhecimentosTrafegus, "vnfi_valor")}});
            bill["notas_fiscais"] = notas;
            return bill;
        };
        // Turns a row of kColunasLocal into a place, for both the deliveries and the destination.
        // The street is cut to leave room for a comma and the number within 50 characters: with
        // number "1234" it keeps 49 - 4 = 45, and 45 + 1 + 4 = 50.
        auto local = [&](const db::Query& q) {
            return J{{"vloc_descricao", texto(q, "nome_fantasia")},
                     {"logradouro", texto(q, "endereco")},
                     {"complemento", ""},
                     {"cep", texto(q, "cep")},
                     {"numero", texto(q, "numero")},
                     {"bairro", texto(q, "bairro")},
                     {"cida_descricao_ibge", texto(q, "codigo_municipio_ibge")},
                     {"sigla_estado", texto(q, "estado")},
                     {"pais", ""},
                     {"refe_latitude", texto(q, "latitude")},
                     {"refe_longitude", texto(q, "longitude")}};
        };

        J locais = J::array();
        // The numbers in the group by are positions: 1 is the customer code, and 2 to 12 are the
        // eleven columns of kColunasLocal. Adding or removing a column there means correcting this
        // list. Orders of one customer with the same address and loading order become one place; a
        // different loading order makes a second place. Places without a loading order come last.
        auto Q_LocalEntregaTrafegus = abre(
            "select c.codigo_cliente, " + kColunasLocal + ", min(p.ordem_carregamento) as ordem\n" + kOrigemLocal +
                " group by c.codigo_cliente, p.ordem_carregamento, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12\n"
                " order by ordem nulls last, c.codigo_cliente",
            empresa, lista);
        for (Q_LocalEntregaTrafegus->First(); !Q_LocalEntregaTrafegus->Eof(); Q_LocalEntregaTrafegus->Next()) {
            J item = local(*Q_LocalEntregaTrafegus);
            // Distinct is needed because the joins return a bill once per order and note. It also
            // requires the sort column to be among the selected ones, which is why id_cte is
            // sorted by position.
            auto Q_ConhecimentosTrafegus = abre(
                "select distinct " + std::string(kColunasConhecimento) + "\n" + kOrigemConhecimentos +
                    "   and ns.codigo_cliente = :codigo_cliente\n"
                    " order by 3",
                empresa, lista,
                {{"codigo_cliente", db::Value(Q_LocalEntregaTrafegus->FieldByName("codigo_cliente").asFloat())}});
            // A place without freight bills gets no conhecimentos key at all, not an empty array.
            if (!Q_ConhecimentosTrafegus->IsEmpty()) {
                J bills = J::array();
                for (Q_ConhecimentosTrafegus->First(); !Q_ConhecimentosTrafegus->Eof(); Q_ConhecimentosTrafegus->Next())
                    bills.push_back(conhecimento(*Q_ConhecimentosTrafegus));
                item["conhecimentos"] = bills;
            }
            locais.push_back(item);
        }
        viagem["locais"] = locais;

        J destino = J::object();
        // The destination is the place of the order with the lowest loading order. Orders without
        // one come last, and the lower sequencial_pedido decides between equals, so repeated runs
        // on the same data give the same destination.
        auto Q_ClienteUltimaEntregaTrafegus = abre(
            "select " + kColunasLocal + "\n" + kOrigemLocal +
                " order by p.ordem_carregamento nulls last, p.sequencial_pedido limit 1",
            empresa, lista);
        if (!Q_ClienteUltimaEntregaTrafegus->IsEmpty()) {
            destino = local(*Q_ClienteUltimaEntregaTrafegus);
            // The limit of one row makes distinct unnecessary here, and distinct would not allow
            // sorting by a column that is not selected. Between bills with the same loading order
            // the lowest id_cte is taken.
            auto Q_ConhecimentoUltimaEntregaTrafegus = abre(
                "select " + std::string(kColunasConhecimento) + "\n" + kOrigemConhecimentos +
                    " order by p.ordem_carregamento nulls last, ct.id_cte limit 1",
                empresa, lista);
            if (!Q_ConhecimentoUltimaEntregaTrafegus->IsEmpty())
                destino["conhecimentos"] = J::array({conhecimento(*Q_ConhecimentoUltimaEntregaTrafegus)});
        }
        viagem["destino"] = destino;
    }
    J raiz = J::object();
    // The trip is wrapped in an array of one element; J::array says so explicitly, as braces
    // around a single value can be read as the value itself.
    raiz["viagem"] = J::array({viagem});
    return raiz.dump(2, ' ', false, net::Json::error_handler_t::replace);
}

}  // namespace orbek::monitoramento
