#include "edoc/mdfe/transmissao_mdfe.h"

#include "edoc/cte/transmissao_cte.h"
#include "edoc/manager/tx2.h"
#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/db/db.h"
#include "platform/db/transacao.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace orbek {

namespace {

db::Database& bancoMDFe() { return db::databaseByAlias(db::kDataBaseAlias); }

std::string maiusculasMDFe(std::string_view t) {
    std::string s(t);
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool contemMDFe(std::string_view texto, std::string_view parte) { return texto.find(parte) != std::string_view::npos; }

// "CONTINGÊNCIA" in any case (the byte-wise upper case leaves the accented letter as it came).
bool falaContingencia(std::string_view texto) {
    const std::string m = maiusculasMDFe(texto);
    return contemMDFe(m, "CONTINGÊNCIA") || contemMDFe(m, "CONTINGêNCIA");
}

void conferirChaveMDFe(const std::string& Chave) { conferirChaveManager(Chave, "MDF-e"); }

constexpr const char* kCamposConsultaEnvioMDFe =
    "nprotenvio,chave,cstat,motivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nmdf,serie,nprotcanc,"
    "dtEncerramento,nprotenc,nlote";
constexpr const char* kCamposConsultaMDFe =
    "nprotenvio,chave,cstat,motivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nmdf,serie,nprotcanc,"
    "dtencerramento,nprotenc";

} // namespace

std::vector<MDFeSelecionado> selecionarMDFe(const std::vector<double>& IdsMarcados) {
    LimpaClausulaIn(1);
    std::vector<db::Value> ids(IdsMarcados.begin(), IdsMarcados.end());
    InsereClausulaIn(1, ids);
    db::Query q;
    q.SQL().Add("select m.id_mdfe, m.numero_mdfe, m.situacao_mdfe, trim(m.chave_acesso) as chave_acesso,");
    q.SQL().Add("       coalesce(m.forma_emissao, 1) as forma_emissao, trim(m.numero_protocolo) as numero_protocolo");
    q.SQL().Add("  from orbek_fis.mdfe m");
    q.SQL().Add(" where m.id_mdfe in (select numero from orbek.clausula_in where chave = 1)");
    q.SQL().Add(" order by m.id_mdfe");
    q.Open();
    std::vector<MDFeSelecionado> r;
    for (q.First(); !q.Eof(); q.Next()) {
        MDFeSelecionado m;
        m.id_mdfe = q.FieldByName("ID_MDFE").asFloat();
        m.numero_mdfe = q.FieldByName("NUMERO_MDFE").asFloat();
        m.situacao = AparaTexto(q.FieldByName("SITUACAO_MDFE").asString());
        m.chave_acesso = q.FieldByName("CHAVE_ACESSO").asString();
        m.forma_emissao = q.FieldByName("FORMA_EMISSAO").asFloat();
        m.numero_protocolo = q.FieldByName("NUMERO_PROTOCOLO").asString();
        r.push_back(std::move(m));
    }
    return r;
}

std::optional<std::string> validarSelecaoEnvioMDFe(const std::vector<MDFeSelecionado>& Selecao, char Operacao,
                                                   const TFormaEmissao& Forma, const std::string& Motivo) {
    if (Selecao.empty()) return std::string(kMsgSelecioneMDFe);
    const bool envio = Operacao == 'E';
    for (const MDFeSelecionado& m : Selecao)
        if (m.situacao != (envio ? "D" : "P"))
            return std::string(envio ? kMsgEnviarMDFeDigitacao : kMsgResolverMDFeProcessamento);
    if (envio && Forma.codigo == 2 && AparaTexto(Motivo).empty()) return std::string(kMsgInformeMotivo);
    return std::nullopt;
}

TFormaEmissao formaEmissaoMDFe(int ItemModo) {
    if (ItemModo == 1) return {2, "CONTINGENCIA"};
    return {1, "NORMAL"};
}

StatusMDFe exibirStatusServicoMDFe(std::string_view Texto) {
    StatusMDFe st;
    st.ambiente = trechoStatus(Texto, "AMBIENTE=", 9, "MODOATUAL");
    if (const std::size_t m = Texto.find("MODOATUAL="); m != std::string_view::npos) {
        const std::string_view depois = Texto.substr(m + 10);
        const std::size_t tamanho = contemMDFe(maiusculasMDFe(depois.substr(0, 10)), "NORMAL") ? 6 : 12;
        st.itemModo = AparaTexto(std::string(depois.substr(0, std::min(tamanho, depois.size())))) == "Normal" ? 0 : 1;
    }
    st.sefaz = trechoStatus(Texto, "NORMAL=", 11, "[Estatística]");
    return st;
}

std::optional<std::string> verificarNotasRomaneioMDFe(const MDFeSelecionado& Primeiro) {
    db::Query q;
    q.SQL().Add("select count(*) as pendentes from orbek_fis.mdfe m");
    q.SQL().Add("  join orbek_mat.nota_saida ns on ns.sequencial_romaneio = m.sequencial_romaneio");
    q.SQL().Add("  join orbek_nfe.nota_fiscal nf on nf.id_nota_fiscal = ns.id_nota_fiscal");
    q.SQL().Add(" where m.id_mdfe = :ID::double precision");
    q.SQL().Add("   and coalesce(nf.situacao, '') not in ('A', 'T', 'C')");
    q.SQL().Add("   and not (coalesce(nf.situacao, '') = 'D' and coalesce(nf.forma_emissao, 1) = 2)");
    q.ParamByName("ID").setAsFloat(Primeiro.id_mdfe);
    q.Open();
    if (q.FieldByName("PENDENTES").asFloat() == 0) return std::nullopt;
    return "Atenção! Não foi possível transmitir MDFe: Documento " + db::fixedNumber(Primeiro.numero_mdfe, 0) +
           "\nPossui nota(s) em que a situação não está Autorizada, Cancelada ou Contingência.";
}

LinhaRetorno linhaRetornoMDFe(const TRetornoManager& r) {
    const std::string& s = r.situacao;
    const std::string inicio = "MDFe: " + r.numero_documento + " : Resultado: ";
    if (s == "C" || (s == "P" && r.descricaoFormaEmissao == "CONTINGENCIA")) return {inicio + r.descricaoRetorno, CorLog::Verde};
    const std::string texto = inicio + AparaTexto(r.codigoRetorno) + "  " + r.descricaoRetorno;
    if (s == "P" || s == "D" || s == "G") return {texto, CorLog::Vermelho};
    if (s == "A" || s == "E") return {texto, CorLog::Verde};
    return {texto, CorLog::Preto};
}

// ---- Situation writers ----

void setarSituacaoMDFeProcessamento(double IdMdfe, const char* De) {
    moverSituacaoEDoc("MDFE", IdMdfe, De, "P", "mdfe_processamento", "Problemas ao setar a MDFe em processamento");
}

void setarSituacaoMDFeDigitacao(double IdMdfe) {
    moverSituacaoEDoc("MDFE", IdMdfe, "P", "D", "mdfe_digitacao", "Problemas ao setar a MDFe em digitação");
}

void setarSituacaoMDFeAutorizado(const TRetornoManager& r) {
    static constexpr const char* falha = "Problemas ao setar a MDFe para Autorizada";
    if (r.situacao != "A") return;
    conferirAutorizacaoManager(r, falha);
    autorizarEDoc("MDFE", r.id_documento, AparaTexto(r.protocolo), AparaTexto(r.dataAutorizacao), "mdfe_autorizado", falha);
}

void setarSituacaoMDFeDenegado(double IdMdfe) {
    db::Database& b = bancoMDFe();
    try {
        db::EmTransacao(b, "mdfe_denegado", [&] {
            b.execute("call pkg_rpl.enable_replication_mode()");
            b.execute("select orbek_nfe.mover_situacao_edoc('MDFE', $1, 'P', 'G')", {IdMdfe});
            b.execute("call pkg_rpl.disable_replication_mode()");
        });
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("Problemas ao setar a MDFe para Denegada\n") + e.what());
    }
}

void gravarFormaEmissaoMDFe(TMDFe& Registro, const TFormaEmissao& Forma, const std::string& Justificativa) {
    const bool contingencia = Forma.codigo == 2;
    const db::Value quando = contingencia ? db::Value(DataHoraServidor()) : db::Value();
    const db::Value motivo = contingencia ? db::Value(Justificativa) : db::Value();
    escreverUnidadeEDoc("mdfe_forma_emissao", "Problemas ao setar a forma de Emissão do MDFe! ",
                        "update orbek_fis.mdfe set forma_emissao = $2, contingencia_data = $3, contingencia_justificativa = $4"
                        " where id_mdfe = $1",
                        {Registro.id_mdfe, static_cast<double>(Forma.codigo), quando, motivo});
    Registro.descricaoFormaEmissao = Forma.descricao;
}

void setarSituacaoMDFeEncerrado(const TRetornoManager& r) {
    static constexpr const char* falha = "Problemas ao setar a MDFe para Encerrada";
    if (r.situacao != "E") return;
    escreverUnidadeEDoc("mdfe_encerrado", falha,
                        "select orbek_nfe.encerrar_mdfe($1, $2,"
                        " to_timestamp(nullif(trim($3), ''), 'DD/MM/YYYY HH24:MI:SS')::timestamp(0))",
                        {r.id_documento, r.protocoloEncerramento, r.dataEncerramento});
}

// ---- The operations ----

TransmissaoMDFe::TransmissaoMDFe(ClienteManager& Cliente, LogManager Log, Compositor Compor)
    : cliente_(Cliente), log_(std::move(Log)), compor_(std::move(Compor)) {
    if (!log_) log_ = [](const std::string&, CorLog) {};
}

void TransmissaoMDFe::exibirRetornoMDFe(const TRetornoManager& r) {
    const LinhaRetorno l = linhaRetornoMDFe(r);
    log_(l.texto, l.cor);
}

std::vector<double> TransmissaoMDFe::enviarMDFe(const std::vector<MDFeSelecionado>& Selecao) {
    std::vector<double> ids;
    for (const MDFeSelecionado& m : Selecao) ids.push_back(m.id_mdfe);
    if (!Selecao.empty())
        if (const auto aviso = verificarNotasRomaneioMDFe(Selecao.front())) {
            log_(*aviso, CorLog::Vermelho);
            return ids;
        }
    if (const auto aviso = validarSelecaoEnvioMDFe(Selecao, 'E', forma, motivo)) {
        log_(*aviso, CorLog::Vermelho);
        return ids;
    }
    try {
        if (atualizarStatus) atualizarStatus();
        // The refresh may have changed the form: a contingency form needs its reason as well.
        if (const auto aviso = validarSelecaoEnvioMDFe(Selecao, 'E', forma, motivo)) {
            log_(*aviso, CorLog::Vermelho);
            return ids;
        }
        transmitirLoteMDFe(Selecao);
        log_("", CorLog::Preto);
    } catch (const std::exception& e) {
        log_(e.what(), CorLog::Vermelho);
    }
    return ids;
}

void TransmissaoMDFe::transmitirLoteMDFe(const std::vector<MDFeSelecionado>& Selecao) {
    if (numeracaoAutomaticaManager(cliente_, "MDFE") == "1") throw ErroManager(kMsgNumeracaoAutomaticaMDFe);
    log_("Montando lote de envio MDFe...", CorLog::Preto);
    std::vector<TMDFe> registros(Selecao.size());
    for (std::size_t i = 0; i < Selecao.size(); ++i) registros[i].id_mdfe = Selecao[i].id_mdfe;
    // One unit: each manifest claimed ("D" to "P", its row locked), composed, the batch read back by
    // the strict reader and posted. A refusal or a failed post leaves every manifest as it was.
    LoteMDFe lote;
    std::string resposta;
    try {
        db::EmTransacao(bancoMDFe(), "mdfe_lote", [&] {
            lote = gerarLoteMDFe(registros, ambiente, log_, [&](TMDFe& r) {
                setarSituacaoMDFeProcessamento(r.id_mdfe, "D");
                gravarFormaEmissaoMDFe(r, forma, motivo);
            });
            if (const auto recusa = conferirLoteMDFe(lote.linhas))
                throw ErroTX2("Atenção! O texto do lote de MDFe não pôde ser lido: " + *recusa);
            log_("Enviando Lote...aguardando retorno da SEFAZ", CorLog::Preto);
            resposta = cliente_.post("/ManagerAPIWeb/mdfe/envia", {{"arquivo", textoTX2(lote.linhas)}});
            cliente_.validaException(resposta);
        });
    } catch (const std::exception&) {
        log_("O lote não foi enviado; os MDFe continuam como estavam.", CorLog::Vermelho);
        throw;
    }

    // Each answer line names its manifest's key after the first delimiter; a contingency or "999"
    // line carries the key first. The "999" is the answer's code, a field of its own: a key or a
    // number that merely holds those digits is a normal line.
    const std::string& d = cliente_.delimitador();
    const auto codigo999 = [&d](const std::string& linha) {
        for (std::size_t i = 0;;) {
            const std::size_t f = linha.find(d, i);
            if (AparaTexto(linha.substr(i, f == std::string::npos ? std::string::npos : f - i)) == "999") return true;
            if (f == std::string::npos || d.empty()) return false;
            i = f + d.size();
        }
    };
    std::vector<std::string> consultas;
    for (std::string linha : linhasRespostaManager(resposta)) {
        if (!codigo999(linha) && !falaContingencia(linha)) {
            const std::size_t a = linha.find(d);
            linha = a == std::string::npos ? std::string() : linha.substr(a + d.size());
        }
        const std::size_t b = linha.find(d);
        const std::string chave = AparaTexto(b == std::string::npos ? linha : linha.substr(0, b));
        if (chave.empty()) continue;
        try {
            conferirChaveMDFe(chave);
            consultas.push_back(cliente_.get(std::string("/ManagerAPIWeb/mdfe/consulta?Campos=") + kCamposConsultaEnvioMDFe +
                                             "&Filtro=chave=" + chave));
        } catch (const std::exception& e) {
            log_(e.what(), CorLog::Vermelho);
        }
    }
    for (const std::string& c : consultas) {
        const std::size_t a = c.find(d);
        const std::string resto = a == std::string::npos ? std::string() : c.substr(a + d.size());
        const std::size_t b = resto.find(d);
        const std::string chave = AparaTexto(b == std::string::npos ? resto : resto.substr(0, b));
        const auto m = std::find_if(Selecao.begin(), Selecao.end(),
                                    [&](const MDFeSelecionado& s) { return !chave.empty() && AparaTexto(s.chave_acesso) == chave; });
        if (m == Selecao.end()) continue;
        try {
            TRetornoManager r = tratarRetornoEnvio(m->id_mdfe, chave, false, forma.codigo == 2 ? "CONTINGENCIA" : "", c,
                                                   cliente_.leitura(PaginaManager::MDFe), {});
            r.descricaoFormaEmissao = forma.descricao;
            atualizarSituacaoMDFe(r, false);
            exibirRetornoMDFe(r);
        } catch (const std::exception& e) {
            try {
                TMDFe registro;
                registro.id_mdfe = m->id_mdfe;
                gravarFormaEmissaoMDFe(registro, forma, motivo);
            } catch (...) {
            }
            log_(e.what(), CorLog::Vermelho);
        }
    }
}

TRetornoManager TransmissaoMDFe::consultarMDFe(const std::string& Chave, double IdMdfe) {
    conferirChaveMDFe(Chave);
    const std::string resposta = cliente_.get(std::string("/ManagerAPIWeb/mdfe/consulta?limite=1&Campos=") +
                                              kCamposConsultaMDFe + "&Filtro=chave=" + Chave);
    if (AparaTexto(resposta).empty() || contemMDFe(resposta, "HandleNotFoundException")) {
        // The manager does not know the key: no situation of its own (the resolve asks it, and its
        // "not found" returns the manifest to typing).
        TRetornoManager desconhecido;
        desconhecido.id_documento = IdMdfe;
        desconhecido.chaveAcesso = Chave;
        return desconhecido;
    }
    TRetornoManager r = cliente_.lerRetornoManager(resposta, IdMdfe, PaginaManager::MDFe);
    if (r.chaveAcesso != Chave)
        throw ErroRetornoManager("Atenção! A consulta ao Manager eDoc devolveu a chave \"" + r.chaveAcesso +
                                     "\", e não a chave pedida " + Chave + ".",
                                 TRetornoManager{});
    return r;
}

void TransmissaoMDFe::descartarMDFe(const std::string& Chave) {
    try {
        conferirChaveMDFe(Chave);
        cliente_.validaException(cliente_.post("/ManagerAPIWeb/mdfe/descarta", {{"chaveNota", Chave}}));
    } catch (const std::exception& e) {
        throw ErroManager(std::string("Problemas ao descartar MDFe do Manager e-Doc!") + e.what());
    }
}

bool TransmissaoMDFe::gravarXmlMDFe(const TRetornoManager& r) {
    std::string xml = r.xmlDestinatario;
    try {
        if (AparaTexto(xml).empty()) {
            conferirChaveMDFe(r.chaveAcesso);
            xml = cliente_.get("/ManagerAPIWeb/mdfe/consulta?limite=1&Campos=xml&Visao=TspdMDFe&Filtro=chave=" + r.chaveAcesso);
        }
    } catch (const std::exception& e) {
        log_(std::string("Falha ao obter o XML do MDFe!\n") + e.what() + "\nO XML do MDFe não foi gravado.", CorLog::Vermelho);
        return false;
    }
    if (validaExceptionSemRetornarExcecao(xml) || RespostaComErro(xml) || AparaTexto(xml).empty()) {
        if (!AparaTexto(xml).empty())
            log_("Falha ao obter o XML do MDFe! O Manager eDoc não devolveu o XML: " +
                     mensagemException(xml, cliente_.delimitador()) + "\nO XML do MDFe não foi gravado.",
                 CorLog::Vermelho);
        return false;
    }
    escreverUnidadeEDoc("mdfe_xml", "Problemas ao setar o XML no MDFe!",
                        "update orbek_fis.mdfe set arquivo_mdfe = $2 where id_mdfe = $1", {r.id_documento, xml});
    return true;
}

std::string TransmissaoMDFe::obterXmlCancelamentoMDFe(const std::string& Chave) {
    try {
        conferirChaveManager(Chave, "MDF-e");
        const std::string r = cliente_.get(
            "/ManagerAPIWeb/mdfe/consulta?limite=1&Campos=xmlcancdestinatario&Visao=TspdMDFe&Filtro=chave=" + Chave);
        cliente_.validaException(r);
        static constexpr std::string_view fim = "</procCancMDFe>";
        const std::string resto = r.size() > 9 ? r.substr(9) : std::string();
        const std::size_t p = resto.find(fim);
        return p == std::string::npos ? resto : resto.substr(0, p + fim.size());
    } catch (const std::exception&) {
        return {};
    }
}

void TransmissaoMDFe::setarSituacaoMDFeCancelado(const TRetornoManager& Retorno) {
    const TRetornoManager r = consultarMDFe(Retorno.chaveAcesso, Retorno.id_documento);
    const std::string xml = obterXmlCancelamentoMDFe(Retorno.chaveAcesso);
    db::Database& b = bancoMDFe();
    try {
        db::EmTransacao(b, "mdfe_cancelado_consulta", [&] {
            b.execute("call pkg_rpl.enable_replication_mode()");
            b.execute("select orbek_nfe.cancelar_edoc('MDFE', $1, 'A,P,C', null,"
                      " to_timestamp(nullif(trim($3), ''), 'DD/MM/YYYY HH24:MI:SS')::timestamp(0), $2, null, true)",
                      {Retorno.id_documento, xml, r.dataCancelamento});
            b.execute("call pkg_rpl.disable_replication_mode()");
        });
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("Problemas ao setar a MDFe Cancelado\n") + e.what());
    }
}

void TransmissaoMDFe::atualizarSituacaoMDFe(const TRetornoManager& r, bool ViaResolve) {
    gravarXmlMDFe(r);
    const std::string& s = r.situacao;
    if (s == "E") {
        setarSituacaoMDFeEncerrado(r);
    } else if (s == "C") {
        setarSituacaoMDFeCancelado(r);
    } else if (s == "A") {
        setarSituacaoMDFeAutorizado(r);
    } else if (s == "G") {
        setarSituacaoMDFeDenegado(r.id_documento);
    } else if (s == "P") {
        setarSituacaoMDFeProcessamento(r.id_documento, "P");
    } else if (s == "D" && ViaResolve) {
        setarSituacaoMDFeDigitacao(r.id_documento);
        descartarMDFe(r.chaveAcesso);
    }
}

TRetornoManager TransmissaoMDFe::resolverDocumentoMDFe(const MDFeSelecionado& m) {
    const std::string chave = AparaTexto(m.chave_acesso);
    log_("Consultando MDFe ...", CorLog::Preto);
    TRetornoManager r = consultarMDFe(chave, m.id_mdfe);
    const std::string s = maiusculasMDFe(r.situacao);
    if (s == "P" || s.empty() || s == "REGISTRADA" || s == "ENVIADA" || s == "REJEITADA") {
        log_("Setando parâmetros ...", CorLog::Preto);
        log_("Resolvendo MDFe...", CorLog::Preto);
        // Only the manager's own answer (an exception answer) returns the manifest to typing; a
        // request that got no answer raises here and leaves it in processing.
        const std::string resposta = cliente_.post("/ManagerAPIWeb/mdfe/resolve", {{"chaveNota", chave}});
        if (validaExceptionSemRetornarExcecao(resposta) || RespostaComErro(resposta)) {
            const std::string erro = mensagemException(resposta, cliente_.delimitador());
            setarSituacaoMDFeDigitacao(m.id_mdfe);
            if (!contemMDFe(resposta, "HandleNotFoundException")) descartarMDFe(chave);
            throw ErroManager(erro);
        }
        r = consultarMDFe(chave, m.id_mdfe);
    } else if (AparaTexto(r.descricaoRetorno).empty()) {
        r.descricaoRetorno = kMsgMDFeResolvido;
    }
    log_("Processando retorno...", CorLog::Preto);
    atualizarSituacaoMDFe(r, true);
    exibirRetornoMDFe(r);
    return r;
}

std::vector<double> TransmissaoMDFe::resolverMDFe(const std::vector<MDFeSelecionado>& Selecao) {
    std::vector<double> processados;
    if (forma.codigo != 1) {
        log_(kMsgResolveSomenteNormal, CorLog::Vermelho);
        return processados;
    }
    if (const auto aviso = validarSelecaoEnvioMDFe(Selecao, 'R', forma, motivo)) {
        log_(*aviso, CorLog::Vermelho);
        return processados;
    }
    try {
        if (atualizarStatus) atualizarStatus();
        for (const MDFeSelecionado& m : Selecao) {
            resolverDocumentoMDFe(m);
            log_("", CorLog::Preto);
            processados.push_back(m.id_mdfe);
        }
    } catch (const std::exception& e) {
        log_(e.what(), CorLog::Vermelho);
    }
    return processados;
}

std::optional<StatusMDFe> TransmissaoMDFe::consultarStatusServicoMDFe() {
    if (!statusHabilitado) return std::nullopt;
    statusHabilitado = false;
    log_("Consultando Status do Serviço...", CorLog::Preto);
    const std::string resposta = cliente_.get("/ManagerAPIWeb/mdfe/status");
    painelCertificado = verificaCertificadoVencido(resposta);
    if (painelCertificado) return std::nullopt;
    cliente_.validaException(resposta);
    return exibirStatusServicoMDFe(resposta);
}

void TransmissaoMDFe::alterarModoMDFe(const std::string& Modo) {
    log_("Solicitando alteração de modo ...", CorLog::Preto);
    const std::string resposta = cliente_.get("/ManagerAPIWeb/mdfe/modo", {{"Modo", Modo}});
    log_("recuperando retorno ...", CorLog::Preto);
    cliente_.validaException(resposta);
    cliente_.validarModo(resposta);
}

} // namespace orbek
