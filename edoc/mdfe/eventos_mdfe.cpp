/*
 * Runs the events and outputs of an MDF-e against the Manager eDoc web service. Free functions
 * first screen the rows selected by the user and return a message, or nothing when the selection
 * may go on. The cancel, close and driver methods then read the manifest again from the database,
 * require situation 'A', check the key, post the request and write to the database only after the
 * reply has been checked. These three and the e-mail method report service failures in the log,
 * whereas XML export and preview raise them to the caller.
 */
#include "edoc/mdfe/eventos_mdfe.h"

#include "edoc/screens/regras_cancelamento.h"
#include "frame/rotinas.h"
#include "frame/u_orbek_arquivos.h"
#include "frame/u_orbek.h"
#include "platform/db/db.h"
#include "platform/db/transacao.h"

#include <filesystem>

namespace orbek {

namespace {


// Joins with a comma and no space: "12" and "15" give "12,15". An empty list gives an empty text.
std::string juntaNumerosMDFe(const std::vector<std::string>& n) {
    std::string r;
    for (const std::string& s : n) r += (r.empty() ? "" : ",") + s;
    return r;
}

// The manifest as the events read it: situation, key, authorisation protocol, the emitter's
// state and municipality codes, and the closing date (or today).
struct ManifestoEvento {
    bool existe = false;
    std::string situacao, chave, protocolo, ufIbge, municipioIbge, dataEncerramento, numero;
};

ManifestoEvento lerManifestoEvento(double IdMdfe) {
    db::Query q;
    q.SQL().Add("select m.situacao_mdfe, trim(m.chave_acesso) as chave, trim(m.numero_protocolo) as protocolo,");
    // The state code is the first two digits of the IBGE municipality code, so 3550308 gives 35.
    // The municipality itself is padded with zeros to seven digits.
    q.SQL().Add("       substr(m.emitente_municipio_ibge, 1, 2) as uf_ibge, lpad(m.emitente_municipio_ibge, 7, '0') as municipio_ibge,");
    q.SQL().Add("       to_char(coalesce(m.data_encerramento, current_date), 'YYYY-MM-DD') as data_encerramento,");
    q.SQL().Add("       to_char(m.numero_mdfe, 'FM999999999') as numero");
    q.SQL().Add("  from orbek_fis.v_mdfe m where m.id_mdfe = :ID::double precision");
    q.ParamByName("ID").setAsFloat(IdMdfe);
    q.Open();
    ManifestoEvento m;
    // A missing manifest is not an error here: existe stays false and the other fields stay empty,
    // so callers must test existe before they use them.
    if (q.Eof()) return m;
    m.existe = true;
    m.situacao = AparaTexto(q.FieldByName("SITUACAO_MDFE").asString());
    m.chave = q.FieldByName("CHAVE").asString();
    m.protocolo = q.FieldByName("PROTOCOLO").asString();
    m.ufIbge = q.FieldByName("UF_IBGE").asString();
    m.municipioIbge = q.FieldByName("MUNICIPIO_IBGE").asString();
    m.dataEncerramento = q.FieldByName("DATA_ENCERRAMENTO").asString();
    m.numero = q.FieldByName("NUMERO").asString();
    return m;
}

} // namespace

std::optional<std::string> validarSelecaoCancelamentoMDFe(const std::vector<MDFeSelecionado>& Selecao) {
    if (Selecao.empty()) return std::string(kMsgSelecioneUmaMDFe);
    std::vector<std::string> recusadas;
    // Collects every refused number instead of stopping at the first, so the user sees the whole
    // list at once. One refused row blocks the whole selection. This looks only at the rows handed
    // in; cancelarDocumentoMDFe reads the situation again before it acts.
    for (const MDFeSelecionado& m : Selecao)
        if (m.situacao != "A" && m.situacao != "E") recusadas.push_back(db::fixedNumber(m.numero_mdfe, 0));
    if (recusadas.empty()) return std::nullopt;
    return "Não é permitido o cancelamento da(s) MDFe(s) " + juntaNumerosMDFe(recusadas) +
           " pois somente é permitido o cancelamento de MDFe Autorizadas! ";
}

std::optional<std::string> verificaSelecaoReenviarEmailMDFe(const std::vector<MDFeSelecionado>& Selecao) {
    if (Selecao.empty()) return std::string(kMsgSelecioneUmaMDFe);
    std::vector<std::string> recusadas;
    // Accepts 'A' and 'C' only. As in the cancellation check, a single refused row turns down the
    // whole selection, and the message lists all the refused numbers.
    for (const MDFeSelecionado& m : Selecao)
        if (m.situacao != "A" && m.situacao != "C") recusadas.push_back(db::fixedNumber(m.numero_mdfe, 0));
    if (recusadas.empty()) return std::nullopt;
    return "Para a(s) mdfe(s) " + juntaNumerosMDFe(recusadas) +
           " selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de MDFes Autorizadas ou Canceladas! ";
}

std::optional<std::string> verificaSelecaoExportaXMLMDFe(const std::vector<MDFeSelecionado>& Selecao) {
    if (Selecao.empty()) return std::string(kMsgSelecioneUmaMDFe);
    std::vector<std::string> recusadas;
    // The same situations as for the e-mail pass here. The key is not looked at; exportarXmlMDFe
    // checks it for each file.
    for (const MDFeSelecionado& m : Selecao)
        if (m.situacao != "A" && m.situacao != "C") recusadas.push_back(db::fixedNumber(m.numero_mdfe, 0));
    if (recusadas.empty()) return std::nullopt;
    return "O(s) MDFe(s) " + juntaNumerosMDFe(recusadas) +
           " selecionado(s) não podem ser exportados! Somente é permitido exportar XML de MDFes Autorizados ou Cancelados! ";
}

std::optional<std::string> validarSelecaoObservacaoMDFe(const std::vector<MDFeSelecionado>& Selecao) {
    if (Selecao.empty()) return std::string("Selecione um mdfe para prosseguir!");
    // Stops at the first row outside situation 'D', since the message names no numbers. Nothing
    // returned means that every selected row may be edited.
    for (const MDFeSelecionado& m : Selecao)
        if (m.situacao != "D") return std::string("Somente é permitido alterar observações de MDFe em digitaçao!");
    return std::nullopt;
}

SelecaoPreviewMDFe separarPreviewMDFe(const std::vector<MDFeSelecionado>& Selecao) {
    SelecaoPreviewMDFe r;
    for (const MDFeSelecionado& m : Selecao) {
        // Only emission form 1 has to be in 'E', 'A' or 'C' to be printed. Any other form goes to
        // the print list whatever its situation. With number 7 in form 1 and 'D', and number 8 in
        // form 2 and 'D', 7 is skipped and 8 is printed.
        if (m.forma_emissao == 1 && m.situacao != "E" && m.situacao != "A" && m.situacao != "C") {
            r.pulados += (r.pulados.empty() ? "" : ", ") + db::fixedNumber(m.numero_mdfe, 0);
            continue;
        }
        r.imprimir.push_back(m);
    }
    return r;
}

std::optional<std::string> mensagemPreviewMDFe(const SelecaoPreviewMDFe& s) {
    // Three outcomes: no skipped rows give no message, only skipped rows give the refusal alone,
    // and a mix adds the sentence about the documents that were printed.
    if (s.pulados.empty()) return std::nullopt;
    const std::string texto = "Os Documentos " + s.pulados +
                              " não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!";
    if (s.imprimir.empty()) return texto;
    return texto + "\nOS outros Documentos Selecionados foram impressos!";
}

std::string dataHoraEventoMDFe(double IdMdfe) {
    db::Query q;
    // The moment comes from the database server's clock and is converted to the emitter's time
    // zone, so neither the clock nor the zone of the workstation affects the event. The cast to
    // timestamp(0) drops fractions of a second.
    q.SQL().Add("select orbek_nfe.data_hora_fuso((current_timestamp at time zone z.zona)::timestamp(0), z.zona) as agora");
    q.SQL().Add("  from (select orbek_nfe.zona_horaria_empresa(m.codigo_empresa) as zona from orbek_fis.mdfe m");
    q.SQL().Add("         where m.id_mdfe = :ID::double precision) z");
    q.ParamByName("ID").setAsFloat(IdMdfe);
    q.Open();
    const std::string agora = q.IsEmpty() ? std::string() : q.FieldByName("AGORA").asString();
    // An unknown manifest and a zone that could not be found both end here. The callers evaluate
    // this while building the request fields, so the exception keeps the event from being sent.
    if (agora.empty())
        throw ErroManager("Atenção! O fuso horário do emitente do MDF-e " + db::formatFloat(IdMdfe) +
                          " não foi encontrado (nem no seu município, nem no seu estado, nem nos parâmetros da NF-e).");
    return agora;
}

std::optional<CondutorMDFe> lerCondutorMDFe(double CodigoFuncionario) {
    db::Query q;
    q.SQL().Add("select e.id_entidade, regexp_replace(coalesce(e.cpf_cnpj, ''), '[^0-9]', '', 'g') as cpf_cnpj, trim(f.nome) as nome");
    // The join is inner, so an employee without a linked entity is reported as not found, just
    // like an unknown code. The CPF is reduced to its digits, the form in which it is both sent
    // and stored.
    q.SQL().Add("  from orbek_rh.funcionario f join orbek_ven.entidade e on e.id_entidade = f.id_entidade");
    q.SQL().Add(" where f.codigo_funcionario = :CODIGO::double precision");
    q.ParamByName("CODIGO").setAsFloat(CodigoFuncionario);
    q.Open();
    if (q.Eof()) return std::nullopt;
    CondutorMDFe c;
    c.id_entidade = q.FieldByName("ID_ENTIDADE").asFloat();
    c.cpf_cnpj = q.FieldByName("CPF_CNPJ").asString();
    c.nome = q.FieldByName("NOME").asString();
    return c;
}

// An empty Log is replaced by one that does nothing, so the methods can call log_ without testing
// it. transmissao_ is built from log_, and members are initialised in the order of their
// declaration, so log_ has to stay declared before transmissao_.
EventosMDFe::EventosMDFe(ClienteManager& Cliente, LogManager Log)
    : cliente_(Cliente), log_(Log ? std::move(Log) : LogManager([](const std::string&, CorLog) {})),
      transmissao_(Cliente, log_) {}

// ---- Cancellation ----

bool EventosMDFe::cancelarDocumentoMDFe(double IdMdfe) {
    // The situation is read afresh, not taken from the screen, because it may have changed since
    // the list was loaded.
    const ManifestoEvento m = lerManifestoEvento(IdMdfe);
    if (!m.existe || m.situacao != "A") {
        log_(kMsgCancelarMDFeSomenteAutorizada, CorLog::Vermelho);
        return false;
    }
    try {
        // The key and the justification are checked before the situation is changed, so a refusal
        // at this point leaves the manifest as it was.
        conferirChaveManager(m.chave, "MDF-e");
        conferirJustificativaCancelamento(justificativa);
        setarSituacaoMDFeProcessamento(IdMdfe);
        // Cleared so that a request which fails before its reply is parsed does not leave the
        // message of an earlier cancellation behind.
        ultimaMensagem.clear();
        log_("Configurando Cancelamento...", CorLog::Preto);
        const std::string resposta = cliente_.post("/ManagerAPIWeb/mdfe/cancela", {{"ChaveNota", m.chave},
                                                                                   {"Justificativa", justificativa},
                                                                                   {"DHEvento", dataHoraEventoMDFe(IdMdfe)}});
        log_("Carregando dados Cancelamento...", CorLog::Preto);
        log_("Recebendo Retorno...", CorLog::Preto);
        // Error replies are raised here, before the text is split into fields. The catch below
        // turns them into a red log line and a false result.
        cliente_.validaException(resposta);
        validaRetornoCancelamentoMDFe(resposta, IdMdfe);
        return true;
    } catch (const std::exception& e) {
        log_(e.what(), CorLog::Vermelho);
        return false;
    }
}

// Splits the reply at the first two delimiters into protocol, code and message. With "|" as the
// delimiter, "<15 digits>|135|Registrado" gives those three parts. A delimiter inside the message
// is kept, because the search stops after the second. Without any delimiter the whole reply counts
// as protocol and the code is empty, so the reply is refused.
std::string EventosMDFe::validaRetornoCancelamentoMDFe(const std::string& Retorno, double IdMdfe) {
    const std::string& d = cliente_.delimitador();
    const std::size_t a = Retorno.find(d);
    const std::string protocolo = AparaTexto(a == std::string::npos ? Retorno : Retorno.substr(0, a));
    const std::string depois = a == std::string::npos ? std::string() : Retorno.substr(a + d.size());
    const std::size_t b = depois.find(d);
    const std::string codigo = AparaTexto(b == std::string::npos ? depois : depois.substr(0, b));
    const std::string resto = b == std::string::npos ? std::string() : AparaTexto(depois.substr(b + d.size()));
    // Stored before the checks, so the service's message can be read even when the cancellation is
    // refused.
    ultimaMensagem = resto;
    // When the reply has no message part, the raw reply is shown instead, so the user never gets
    // an empty error.
    if (codigo != "135") throw ErroManager(resto.empty() ? Retorno : resto);
    // The protocol is written with the cancellation, so anything but exactly 15 digits stops here,
    // before the database is touched.
    if (protocolo.size() != 15 || protocolo.find_first_not_of("0123456789") != std::string::npos)
        throw ErroManager("Atenção! O protocolo do cancelamento devolvido pelo Manager eDoc não é válido: \"" + protocolo + "\".");
    // Reached only with code 135 and a well-formed protocol. An error in this write is raised, and
    // the green success line below is then not logged.
    escreverUnidadeEDoc("mdfe_cancelado", "Problemas ao setar a MDFe Cancelado",
                        "select orbek_nfe.cancelar_edoc('MDFE', $1, 'P,A', $2, null, null, $3, true)",
                        {IdMdfe, protocolo, justificativa});
    log_("", CorLog::Preto);
    log_(resto, CorLog::Verde);
    return codigo;
}

// ---- Closing ----

bool EventosMDFe::encerrarDocumentoMDFe(double IdMdfe) {
    const ManifestoEvento m = lerManifestoEvento(IdMdfe);
    if (!m.existe || m.situacao != "A") {
        log_(kMsgEncerrarSomenteAutorizada, CorLog::Vermelho);
        return false;
    }
    try {
        conferirChaveManager(m.chave, "MDF-e");
        log_("Configurando Encerramento...", CorLog::Preto);
        // The closing place is the emitter's state and municipality.
        const std::string resposta = cliente_.post("/ManagerAPIWeb/mdfe/encerra",
                                                   {{"ChaveNota", m.chave},
                                                    {"DHEvento", dataHoraEventoMDFe(IdMdfe)},
                                                    {"NumProtocolo", m.protocolo},
                                                    {"SequenciaEvento", "1"},
                                                    {"DataEncerramento", m.dataEncerramento},
                                                    {"CodUfEncerramento", m.ufIbge},
                                                    {"CodMunicipioEncerramento", m.municipioIbge}});
        log_("Carregando dados Encerramento...", CorLog::Preto);
        log_("Recebendo Retorno...", CorLog::Preto);
        cliente_.validaException(resposta);
        log_(resposta, CorLog::Vermelho);
        log_("Processando retorno...", CorLog::Preto);
        // The reply to the closing request does not decide the outcome. The manifest is queried
        // again by its key, and that answer is what gets stored and shown.
        const TRetornoManager r = transmissao_.consultarMDFe(m.chave, IdMdfe);
        setarSituacaoMDFeEncerrado(r);
        transmissao_.exibirRetornoMDFe(r);
        // True only if the query reports 'E'. An accepted request whose manifest still shows
        // another situation returns false without an exception.
        return r.situacao == "E";
    } catch (const std::exception& e) {
        log_(e.what(), CorLog::Vermelho);
        return false;
    }
}

// ---- A further driver ----

std::vector<double> EventosMDFe::inserirCondutorMDFe(const std::vector<MDFeSelecionado>& Selecao,
                                                     const CondutorMDFe& Condutor) {
    // Holds the ids that went all the way through. If the second of three manifests fails, the
    // result has only the first and the third is not tried; the first keeps its driver.
    std::vector<double> incluidos;
    log_("Configurando a Inserção do Condutor...", CorLog::Preto);
    for (const MDFeSelecionado& s : Selecao) {
        const ManifestoEvento m = lerManifestoEvento(s.id_mdfe);
        if (!m.existe || m.situacao != "A") {
            log_(kMsgCondutorSomenteAutorizada, CorLog::Vermelho);
            break;
        }
        try {
            conferirChaveManager(m.chave, "MDF-e");
            // The event carries the server's moment and this manifest's own authorisation protocol.
            const std::string resposta = cliente_.post("/ManagerAPIWeb/mdfe/inccond",
                                                       {{"ChaveNota", m.chave},
                                                        {"DHEvento", dataHoraEventoMDFe(s.id_mdfe)},
                                                        {"NumProtocolo", m.protocolo},
                                                        {"SequenciaEvento", "1"},
                                                        {"Documento", "ICO"},
                                                        {"NomeCondutor", Condutor.nome},
                                                        {"CPFCondutor", Condutor.cpf_cnpj}});
            log_("Carregando dados Condutor...", CorLog::Preto);
            log_("Recebendo Retorno...", CorLog::Preto);
            cliente_.validaException(resposta);
            // The row is written only after the service has accepted the event, so a refused
            // driver is not recorded locally. The id joins the result after this write, so it
            // stands for both steps.
            escreverUnidadeEDoc("mdfe_condutor", "Problemas ao gravar o condutor do MDFe!",
                                "insert into orbek_fis.mdfe_motorista (id_mdfe, id_entidade, nome, cpf, incluido_evento)"
                                " values ($1, $2, $3, $4, 1)",
                                {s.id_mdfe, Condutor.id_entidade, Condutor.nome, Condutor.cpf_cnpj});
            incluidos.push_back(s.id_mdfe);
        } catch (const std::exception& e) {
            log_(e.what(), CorLog::Vermelho);
            break;
        }
    }
    return incluidos;
}

// ---- XML and preview ----

void EventosMDFe::exportarXmlMDFe(const std::string& Chave, const std::string& Pasta) {
    try {
        log_("Recuperando XML", CorLog::Preto);
        // Tested before the request, so a wrong folder costs no call to the service.
        if (!std::filesystem::is_directory(Pasta)) throw std::runtime_error("A pasta \"" + Pasta + "\" não existe.");
        // The key is the file's name: only a valid key reaches the folder.
        conferirChaveManager(Chave, "MDF-e");
        const std::string xml = cliente_.get("/ManagerAPIWeb/mdfe/xml", {{"ChaveNota", Chave}});
        cliente_.validaException(xml);
        // An empty reply would otherwise be saved as an empty file that looks like a successful
        // export.
        if (AparaTexto(xml).empty()) throw std::runtime_error("O Manager eDoc não devolveu o XML do MDFe.");
        GravaArquivoPrivado((std::filesystem::path(Pasta) / (Chave + ".xml")).string(), xml);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("Problemas ao exportar XML!\n") + e.what());
    }
}

std::optional<std::string> EventosMDFe::previewMDFe(const SelecaoPreviewMDFe& Separacao) {
    std::vector<std::string> arquivos;
    // All the PDFs are fetched before any merging. An error on one of them leaves the method as an
    // exception, so no partial document is returned.
    for (const MDFeSelecionado& m : Separacao.imprimir) {
        const std::string chave = AparaTexto(m.chave_acesso);
        conferirChaveManager(chave, "MDF-e");
        // With Url set to 1 the reply is used as a link, not as the PDF itself. It is therefore
        // checked for an error text before it is passed to baixar.
        const std::string link = AparaTexto(cliente_.get("/ManagerAPIWeb/mdfe/imprime", {{"ChaveNota", chave}, {"Url", "1"}}));
        cliente_.validaException(link);
        const std::string pdf = cliente_.baixar(link);
        const std::string arquivo = (std::filesystem::path(PastaTemporariaPrivada()) / (chave + ".pdf")).string();
        GravaArquivoPrivado(arquivo, pdf);
        arquivos.push_back(arquivo);
    }
    // Nothing to print gives no path, which the caller must tell apart from a file name.
    if (arquivos.empty()) return std::nullopt;
    db::Query q;
    // The merged file is named after the database server's time down to the second, so previews
    // made in different seconds get different names. UnePDFs hands the resulting path back through
    // destino.
    q.SQL().Add("select to_char(localtimestamp(0), 'DDMMYYYYHH24MISS') as agora");
    q.Open();
    std::string destino;
    UnePDFs(arquivos, "MDFe" + q.FieldByName("AGORA").asString() + ".pdf", destino);
    return destino;
}

// ---- E-mail ----

void EventosMDFe::enviarEmailMDFe(const std::string& Chave, double IdMdfe, const std::string& Numero) {
    log_("Configurando envio de email...", CorLog::Preto);
    log_("Carregando parâmetros...", CorLog::Preto);
    db::Query q;
    // Recipients come from three places: the takers of the manifest's CT-e, the recipients of its
    // NF-e, both limited to addresses of type 'FA', and the issuing company itself. The distinct
    // over the trimmed text sends one message to an address found in several of them, but it is
    // case-sensitive.
    q.SQL().Add("select distinct trim(x.email) as email from (");
    q.SQL().Add("  select e.email from orbek_fis.mdfe_documento d join orbek_fis.cte c on c.id_cte = d.id_cte");
    q.SQL().Add("    join orbek_ven.entidade_email e on e.id_entidade = c.id_entidade_tomador and e.tipo_mail = 'FA'");
    q.SQL().Add("   where d.id_mdfe = :ID::double precision");
    q.SQL().Add("  union all");
    q.SQL().Add("  select e.email from orbek_fis.mdfe_documento d join orbek_nfe.nota_fiscal n on n.id_nota_fiscal = d.id_nota_fiscal");
    q.SQL().Add("    join orbek_ven.entidade_email e on e.id_entidade = n.id_entidade_dest and e.tipo_mail = 'FA'");
    q.SQL().Add("   where d.id_mdfe = :ID::double precision");
    q.SQL().Add("  union all");
    q.SQL().Add("  select p.e_mail from orbek_fis.mdfe m join orbek_fis.empresa p on p.codigo_empresa = m.codigo_empresa");
    q.SQL().Add("   where m.id_mdfe = :ID::double precision) x");
    q.SQL().Add(" where trim(coalesce(x.email, '')) <> '' order by 1");
    q.ParamByName("ID").setAsFloat(IdMdfe);
    q.Open();
    // One request per address, in alphabetical order. Without addresses the loop does not run and
    // nothing is sent. The first failure ends it: earlier recipients already have their message,
    // later ones are not tried.
    for (q.First(); !q.Eof(); q.Next()) {
        const std::string endereco = q.FieldByName("EMAIL").asString();
        try {
            conferirChaveManager(Chave, "MDF-e");
            log_("Enviando email...", CorLog::Preto);
            std::string resposta = cliente_.post("/ManagerAPIWeb/mdfe/email",
                                                 {{"EmailDestinatario", endereco},
                                                  {"ChaveNota", Chave},
                                                  {"EmailCCo", ""},
                                                  {"EmailCC", ""},
                                                  {"Assunto", "Envio de Manifesto Eletrônico de Documentos Fiscais"},
                                                  {"Texto", "Segue em anexo o XML e o PDF do Manifesto Eletrônico de Documentos Fiscais"},
                                                  {"AnexaPDF", "1"}});
            log_("Recuperando retorno...", CorLog::Preto);
            cliente_.validaException(resposta);
            // Removes every "OK," marker so that only the readable text is logged: "OK,Enviado"
            // becomes "Enviado". Each round erases three characters, so the loop ends.
            for (std::size_t p; (p = resposta.find("OK,")) != std::string::npos;) resposta.erase(p, 3);
            log_(resposta + "! MDFe: " + Numero + " ! Destinatário :" + endereco, CorLog::Verde);
        } catch (const std::exception& e) {
            log_(e.what(), CorLog::Vermelho);
            break;
        }
    }
}

} // namespace orbek
