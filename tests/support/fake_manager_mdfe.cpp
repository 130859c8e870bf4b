/*
 * Answers the MDF-e requests reaching a FakeManager's server out of a map of manifests held by
 * access key. The constructor hooks atende into the server; atende strips the path prefix, and a
 * branch per action reads the form, the query or the raw target and builds a plain-text reply. A
 * manifest enters at "envia" as AUTORIZADA or REGISTRADA, passes from the second to the first at
 * "resolve", and can then become ENCERRADA or CANCELADA. The mutex m_ guards the map, the refusals
 * and the counters, so novoProtocolo and autoriza run with it already held and must not lock it.
 */
#include "tests/support/fake_manager.h"

#include "edoc/mdfe/tx2_mdfe.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <regex>

namespace orbek::test {

namespace {

ScriptedReply textoMDFeSimulado(std::string Corpo) { return ScriptedReply(200, std::move(Corpo), "text/plain; charset=utf-8"); }

// The error travels in the body under HTTP status 200, so a client has to read the text, not the
// status, to notice it.
ScriptedReply excecaoMDFeSimulado(const std::string& Nome, const std::string& Mensagem) {
    return textoMDFeSimulado("EXCEPTION|" + Nome + "|" + Mensagem);
}

// Splits at line feeds, drops one trailing carriage return and skips empty lines: "a\r\n\r\nb"
// gives "a" and "b". The last line needs no line feed, because a failed search takes the end of
// the text as the break.
std::vector<std::string> linhasMDFeSimulado(const std::string& Texto) {
    std::vector<std::string> r;
    std::size_t i = 0;
    while (i <= Texto.size()) {
        std::size_t f = Texto.find('\n', i);
        if (f == std::string::npos) f = Texto.size();
        std::string l = Texto.substr(i, f - i);
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (!l.empty()) r.push_back(l);
        i = f + 1;
    }
    return r;
}

std::string minusculasMDFeSimulado(std::string s) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes of accented letters can be where char is signed.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The manager's clock as its answers write it: "dd/mm/yyyy hh:mm:ss".
std::string agoraMDFeSimulado() {
    const std::time_t agora = std::time(nullptr);
    std::tm t{};
    // Fills a tm of its own, where localtime would share one static buffer between threads.
    localtime_r(&agora, &t);
    char texto[32];
    std::strftime(texto, sizeof texto, "%d/%m/%Y %H:%M:%S", &t);
    return texto;
}

// "yyyy-mm-ddThh:mm:ss+hh:mm" (the event's moment) as "dd/mm/yyyy hh:mm:ss"; the date alone
// ("yyyy-mm-dd") with the time given.
std::string dataManagerMDFeSimulado(const std::string& Iso, const std::string& Hora) {
    // Cuts by fixed positions, so Iso must already have its full shape; the callers match it
    // against a pattern first. "2026-12-19" with "11:20:00" gives "19/12/2026 11:20:00".
    return Iso.substr(8, 2) + "/" + Iso.substr(5, 2) + "/" + Iso.substr(0, 4) + " " + Hora;
}

// What the authority finds wrong in one manifest's header (none: it may be authorised): the key
// must be the one its own fields compose, and its emitter the login's tax id.
std::optional<std::string> recusaAutoridadeMDFe(const std::map<std::string, std::string>& Cab, const std::string& CnpjLogin) {
    // A missing field reads as empty, so it fails the checks below instead of throwing.
    const auto campo = [&](const char* n) {
        const auto c = Cab.find(n);
        return c == Cab.end() ? std::string() : c->second;
    };
    const std::string id = campo("id_3");
    // Drops the four letters "MDFe" before the key. A shorter id leaves the key empty, which can
    // never equal the composed one.
    const std::string chave = id.size() > 4 ? id.substr(4) : std::string();
    const std::string dh = campo("dhEmi_14");
    const std::string numero = campo("nMDF_10"), serie = campo("serie_9"), codigo = campo("cMDF_11");
    const auto digitos = [](const std::string& s, std::size_t max) {
        return !s.empty() && s.size() <= max && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // Comes before the key is composed, since the year and month are cut from dh by position.
    if (!std::regex_match(dh, std::regex(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}[+-]\d{2}:\d{2})")))
        return "Rejeição: Data de emissão (dhEmi_14) inválida: \"" + dh + "\"";
    // The length limits also protect zeros below: with a longer text its unsigned subtraction
    // would wrap round to a huge count.
    if (!digitos(numero, 9) || !digitos(serie, 3) || !digitos(codigo, 8) || campo("cUF_5").size() != 2 ||
        campo("tpEmis_15").size() != 1)
        return std::string("Rejeição: Campos da chave de acesso ausentes ou inválidos (cUF, série, número, tpEmis, cMDF)");
    const auto zeros = [](const std::string& s, std::size_t n) { return std::string(n - s.size(), '0') + s; };
    // The parts add up to 43 characters with a 14-digit emitter and a 2-digit model: 2 + 2 + 2 +
    // 14 + 2 + 3 + 9 + 1 + 8. An emission of "2026-12-19T..." contributes "2612", and number "12"
    // becomes "000000012".
    const std::string composta = campo("cUF_5") + dh.substr(2, 2) + dh.substr(5, 2) + campo("CNPJ_26") + campo("mod_8") +
                                 zeros(serie, 3) + zeros(numero, 9) + campo("tpEmis_15") + zeros(codigo, 8);
    // Compares the first 43 characters; the key's last digit is not part of composta.
    if (chave.substr(0, 43) != composta)
        return "Rejeição: Chave de Acesso difere da composta pelos campos do MDF-e (" + chave + ", campos " + composta + ")";
    // The texts must be identical. A request without the login's Cookie line brings an empty
    // CnpjLogin, so it is refused here.
    if (campo("CNPJ_26") != CnpjLogin)
        return "Rejeição: CNPJ do emitente " + campo("CNPJ_26") + " difere do CNPJ do login " + CnpjLogin;
    return std::nullopt;
}

} // namespace

// The responder captures this, and nothing here takes it off the server, so the simulator has to
// stay alive and in place while the manager serves requests.
ManagerMDFeSimulado::ManagerMDFeSimulado(FakeManager& Manager) : manager_(Manager) {
    Manager.servidor().addResponder([this](const RecordedRequest& r) { return atende(r); });
}

std::string ManagerMDFeSimulado::novoProtocolo(const std::string& Chave) {
    // The authorising environment's digit, the manifest's state and year, a sequence of ten digits.
    const std::string seq = std::to_string(++sequencia_);
    // Fifteen digits: a key starting "3526" with sequence 7 gives "935260000000007".
    // Authorisations and events draw on the same sequence, so their numbers don't repeat within
    // one simulator.
    return "9" + Chave.substr(0, 2) + Chave.substr(2, 2) + std::string(10 - seq.size(), '0') + seq;
}

// Leaves number, series and batch as they are, so the caller sets those. The protocol is taken
// before the XML is built because the XML quotes it.
void ManagerMDFeSimulado::autoriza(const std::string& Chave, Manifesto& m) {
    m.situacao = "AUTORIZADA";
    m.cstat = "100";
    m.motivo = "Autorizado o uso do MDF-e";
    m.protocolo = novoProtocolo(Chave);
    m.dtAutorizacao = agoraMDFeSimulado();
    m.xml = "<mdfeProc versao=\"3.00\"><MDFe><infMDFe Id=\"MDFe" + Chave + "\"/></MDFe><protMDFe><infProt><nProt>" +
            m.protocolo + "</nProt></infProt></protMDFe></mdfeProc>";
}

std::optional<ScriptedReply> ManagerMDFeSimulado::atende(const RecordedRequest& r) {
    static const std::string raiz = "/ManagerAPIWeb/mdfe/";
    if (r.path.rfind(raiz, 0) != 0) return std::nullopt;
    const std::string acao = r.path.substr(raiz.size());
    // Held until the reply is built, so requests arriving on several threads change the manifests
    // one at a time.
    std::lock_guard<std::mutex> trava(m_);
    // Records the reason as well as answering it; naoEncontrado records nothing, so unknown keys
    // answered by it don't show up in recusados().
    const auto recusa = [&](std::string motivo) {
        recusados_.push_back(motivo);
        return excecaoMDFeSimulado("EspdManMDFeException", motivo);
    };
    const auto naoEncontrado = [] {
        return excecaoMDFeSimulado("EspdManMDFeHandleNotFoundException", "Documento não encontrado no Manager eDoc");
    };

    if (acao == "envia") {
        // The strict reader of the text (the same the FakeManager's own refusal runs).
        const std::vector<std::string> linhas = linhasMDFeSimulado(FakeManager::campos(r.body)["arquivo"]);
        if (const auto erro = conferirLoteMDFe(linhas)) return recusa("Falha no Schema XML do MDFe: " + *erro);
        // Each manifest's header, by the reader's layout.
        std::vector<std::map<std::string, std::string>> cabecalhos;
        std::string lote;
        // True only between the opening and closing lines of a manifest's header, so a field of
        // the same name in a later section cannot overwrite the header's.
        bool cabecalho = false;
        for (const std::string& l : linhas) {
            if (l == "incluirenviMDFe") {
                cabecalhos.emplace_back();
                cabecalho = true;
            } else if (l == "salvarenviMDFe") {
                cabecalho = false;
            } else if (l.rfind("idLote=", 0) == 0) {
                lote = l.substr(7);
            } else if (cabecalho && l.find('=') != std::string::npos) {
                // Splits at the first "=", so the value may hold more of them; a repeated name
                // keeps its last value.
                cabecalhos.back()[l.substr(0, l.find('='))] = l.substr(l.find('=') + 1);
            }
        }
        const std::string cnpj = FakeManager::cookie(r).count("cnpj") ? FakeManager::cookie(r).at("cnpj") : std::string();
        // Every header is checked before any is stored, so one bad manifest leaves the map and the
        // batch count untouched.
        for (const auto& cab : cabecalhos)
            if (const auto erro = recusaAutoridadeMDFe(cab, cnpj)) return recusa(*erro);
        ++lotes_;
        std::string resposta;
        for (const auto& cab : cabecalhos) {
            // The at() calls in this loop rely on the authority check above, which refuses a
            // header lacking any of these fields or with an id of four characters or fewer.
            const std::string chave = cab.at("id_3").substr(4);
            // Creates an empty entry for a new key; its blank situation passes the test below and
            // gets filled. A key still REGISTRADA is also rebuilt when sent again, under the new
            // batch number.
            Manifesto& m = manifestos_[chave];
            if (m.situacao != "AUTORIZADA" && m.situacao != "ENCERRADA" && m.situacao != "CANCELADA") {
                m = Manifesto{};
                m.numero = cab.at("nMDF_10");
                m.serie = cab.at("serie_9");
                m.lote = lote;
                // Contingency leaves protocol, date and XML empty until "resolve" calls autoriza.
                if (cab.at("tpEmis_15") == "2") {
                    m.situacao = "REGISTRADA";
                    m.cstat = "999";
                    m.motivo = "MDF-e registrado em contingência";
                } else {
                    autoriza(chave, m);
                }
            }
            // A contingency line carries the key first; a normal one after the batch's number.
            resposta += (m.situacao == "REGISTRADA" ? chave + "|999|" + m.motivo : lote + "|" + chave + "|103|Lote recebido com sucesso") +
                        "\r\n";
        }
        return textoMDFeSimulado(resposta);
    }

    if (acao == "consulta") {
        // Read from the target as sent: a filter's value holds "=" of its own.
        const auto parametro = [&](const std::string& Nome) {
            const std::size_t f = r.target.find(Nome + "=");
            if (f == std::string::npos) return std::string();
            const std::size_t inicio = f + Nome.size() + 1;
            // Without a following "&" the count comes out huge, and substr stops at the end of the
            // target.
            return FakeManager::decodifica(r.target.substr(inicio, r.target.find('&', inicio) - inicio));
        };
        const std::string filtro = parametro("Filtro"), campos = parametro("Campos");
        std::vector<std::string> chaves;
        // An unknown key or batch is no error: it answers an empty body. Any other kind of filter
        // is refused.
        if (filtro.rfind("chave=", 0) == 0) {
            if (manifestos_.count(filtro.substr(6))) chaves.push_back(filtro.substr(6));
        } else if (filtro.rfind("lote=", 0) == 0) {
            for (const auto& [c, m] : manifestos_)
                if (m.lote == filtro.substr(5)) chaves.push_back(c);
        } else {
            return recusa("Filtro inválido: " + filtro);
        }
        std::string corpo;
        for (const std::string& c : chaves) {
            const Manifesto& m = manifestos_.at(c);
            // Document requests return at the first manifest found and must match exactly, while
            // field names below are compared in lower case.
            if (campos == "xml") return textoMDFeSimulado(m.xml);
            if (campos == "xmlcancdestinatario")
                return textoMDFeSimulado(m.xmlCancelamento.empty() ? std::string() : "<![CDATA[" + m.xmlCancelamento + "]]>");
            std::string linha;
            std::size_t i = 0;
            // Writes the values in the order asked: "Chave,Situacao" gives "<key>|AUTORIZADA". An
            // empty Campos still makes one pass, with an empty name that is refused as unknown.
            for (bool primeiro = true; i <= campos.size(); primeiro = false) {
                std::size_t f = campos.find(',', i);
                if (f == std::string::npos) f = campos.size();
                const std::string nome = minusculasMDFeSimulado(campos.substr(i, f - i));
                i = f + 1;
                const std::map<std::string, std::string> valores = {
                    {"nprotenvio", m.protocolo}, {"chave", c}, {"cstat", m.cstat}, {"motivo", m.motivo},
                    {"xmotivo", m.motivo}, {"situacao", m.situacao}, {"envemail", "0"}, {"email", ""},
                    {"dtcancelamento", m.dtCancelamento}, {"dtautorizacao", m.dtAutorizacao}, {"nmdf", m.numero},
                    {"numero", m.numero}, {"serie", m.serie}, {"nprotcanc", m.protocoloCancelamento},
                    {"dtencerramento", m.dtEncerramento}, {"nprotenc", m.protocoloEncerramento}, {"nlote", m.lote}};
                const auto v = valores.find(nome);
                // Drops the lines already built. It is reached only when the filter matched a
                // manifest.
                if (v == valores.end()) return recusa("Campo desconhecido na consulta: " + nome);
                linha += (primeiro ? "" : "|") + v->second;
            }
            corpo += linha + "\r\n";
        }
        return textoMDFeSimulado(corpo);
    }

    const auto form = FakeManager::campos(r.body);
    const auto valor = [&](const char* n) { return form.count(n) ? form.at(n) : std::string(); };

    if (acao == "resolve" || acao == "descarta") {
        // Form names are case-sensitive: "chaveNota" here, "ChaveNota" for the events below.
        const auto m = manifestos_.find(valor("chaveNota"));
        if (m == manifestos_.end()) return naoEncontrado();
        // Answers OK in any situation, but only a registered manifest changes.
        if (acao == "resolve") {
            // A registered manifest is transmitted now the authority answers.
            if (m->second.situacao == "REGISTRADA") autoriza(m->first, m->second);
            return textoMDFeSimulado("OK");
        }
        // Leaves only REGISTRADA to be erased, after which the key counts as unknown.
        if (m->second.situacao == "AUTORIZADA" || m->second.situacao == "ENCERRADA" || m->second.situacao == "CANCELADA")
            return recusa("Documento " + m->second.situacao + " não pode ser descartado");
        manifestos_.erase(m);
        return textoMDFeSimulado("OK");
    }

    if (acao == "encerra" || acao == "cancela") {
        // The protocol's place stays empty, so the reply starts with "|", as in "|609|...".
        const auto rejeita = [&](const std::string& codigo, const std::string& motivo) {
            recusados_.push_back(motivo);
            return textoMDFeSimulado("|" + codigo + "|" + motivo);
        };
        const auto m = manifestos_.find(valor("ChaveNota"));
        if (m == manifestos_.end()) return rejeita("217", "Rejeição: MDF-e inexistente na base de dados da SEFAZ");
        Manifesto& d = m->second;
        const std::string dh = valor("DHEvento");
        if (!std::regex_match(dh, std::regex(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}[+-]\d{2}:\d{2})")))
            return rejeita("215", "Rejeição: Falha no schema XML (dhEvento \"" + dh + "\")");
        // Bars a second event on a closed or cancelled manifest, and any event on one still in
        // contingency.
        if (d.situacao != "AUTORIZADA") return rejeita("609", "Rejeição: MDF-e não está autorizado (" + d.situacao + ")");
        std::string protocolo;  // the event's, taken only when it is registered
        if (acao == "encerra") {
            const std::string data = valor("DataEncerramento"), uf = valor("CodUfEncerramento"),
                              municipio = valor("CodMunicipioEncerramento");
            if (valor("NumProtocolo") != d.protocolo)
                return rejeita("218", "Rejeição: Protocolo de autorização difere do MDF-e (" + valor("NumProtocolo") + ")");
            if (valor("SequenciaEvento") != "1" || !std::regex_match(data, std::regex(R"(\d{4}-\d{2}-\d{2})")) ||
                !std::regex_match(uf, std::regex(R"(\d{2})")) || !std::regex_match(municipio, std::regex(R"(\d{7})")))
                return rejeita("215", "Rejeição: Falha no schema XML do evento de encerramento");
            // The municipality code must start with the state's: "3550308" fits "35" and not "33".
            if (municipio.substr(0, 2) != uf) return rejeita("631", "Rejeição: Município de encerramento fora da UF informada");
            // Taken after the last check, so a refused event uses up no number.
            protocolo = novoProtocolo(m->first);
            d.situacao = "ENCERRADA";
            d.cstat = "132";
            d.motivo = "Encerramento de MDF-e homologado";
            d.protocoloEncerramento = protocolo;
            // The day comes from the closing date and the time from the event's moment, whose
            // offset is dropped.
            d.dtEncerramento = dataManagerMDFeSimulado(data, dh.substr(11, 8));
        } else {
            const std::string justificativa = valor("Justificativa");
            if (justificativa.size() < 15 || justificativa.size() > 255)
                return rejeita("215", "Rejeição: Falha no schema XML (xJust de 15 a 255 caracteres)");
            protocolo = novoProtocolo(m->first);
            d.situacao = "CANCELADA";
            d.cstat = "101";
            d.motivo = "Cancelamento de MDF-e homologado";
            d.protocoloCancelamento = protocolo;
            d.dtCancelamento = dataManagerMDFeSimulado(dh.substr(0, 10), dh.substr(11, 8));
            d.xmlCancelamento = "<procCancMDFe versao=\"3.00\"><retEventoMDFe><infEvento><nProt>" + protocolo +
                                "</nProt></infEvento></retEventoMDFe></procCancMDFe>";
        }
        return textoMDFeSimulado(protocolo + "|135|Evento registrado e vinculado a MDF-e");
    }

    if (acao == "xml") {
        const auto c = r.query.find("ChaveNota");
        const auto m = c == r.query.end() ? manifestos_.end() : manifestos_.find(c->second);
        // A registered manifest has no XML yet, so it too answers as not found.
        if (m == manifestos_.end() || m->second.xml.empty()) return naoEncontrado();
        return textoMDFeSimulado(m->second.xml);
    }
    // A "modo" request with neither parameter falls through to the answer scripted for the path.
    if (acao == "modo" && r.query.count("GetConfig")) return textoMDFeSimulado(configuracao);
    if (acao == "modo" && r.query.count("Modo")) return textoMDFeSimulado("OK|Modo alterado");
    if (acao == "status" && !status.empty()) return textoMDFeSimulado(status);
    return std::nullopt;
}

std::optional<ManagerMDFeSimulado::Manifesto> ManagerMDFeSimulado::manifesto(const std::string& Chave) const {
    std::lock_guard<std::mutex> trava(m_);
    const auto m = manifestos_.find(Chave);
    if (m == manifestos_.end()) return std::nullopt;
    // Returns a copy, which the caller can read after the lock is released.
    return m->second;
}

std::vector<std::string> ManagerMDFeSimulado::recusados() const {
    // The batches the strict reader refused are answered by the FakeManager itself.
    std::vector<std::string> r;
    // Runs the reader again over the recorded requests, before m_ is taken, so the server is not
    // queried with the lock held.
    for (const RecordedRequest& q : manager_.requisicoes("/ManagerAPIWeb/mdfe/envia"))
        if (const auto recusa = recusaLoteMDFe(q)) r.push_back(recusa->body);
    std::lock_guard<std::mutex> trava(m_);
    r.insert(r.end(), recusados_.begin(), recusados_.end());
    return r;
}

int ManagerMDFeSimulado::lotes() const {
    std::lock_guard<std::mutex> trava(m_);
    return lotes_;
}

} // namespace orbek::test
