#include "integrations/monitoring/u_integracao_monitoramento.h"

#include "frame/u_orbek.h"
#include "integrations/monitoring/ws_integracao_ravex.h"
#include "platform/db/query.h"

#include <pugixml.hpp>

#include <charconv>
#include <filesystem>
#include <sstream>

namespace orbek::monitoramento::soap_viagem {

namespace {

constexpr const char* kSoap11 = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr const char* kFalha = "Falha no envio do XML. Erro: ";

std::string textoCampo(const db::Query& q, const char* campo) {
    const db::Field& f = q.FieldByName(campo);
    return f.isNull() ? std::string() : f.asString();
}

// The answer's Id (absent: 0) and Mensagem (absent: empty).
int idRetorno(const net::soap::Contract& r) {
    const net::soap::Value& v = r.get("Id");
    return v.empty() ? 0 : std::get<std::int32_t>(v.data);
}
std::string mensagemRetorno(const net::soap::Contract& r) {
    const net::soap::Value& v = r.get("Mensagem");
    return v.empty() ? std::string() : std::get<std::string>(v.data);
}

}  // namespace

const char* NomeServico(TServico Servico) {
    return Servico == TServico::ImportarViagem ? "ImportarViagem" : "CancelarViagem";
}

ParametrosServico LeParametrosServico(double CodigoEmpresa) {
    db::Query q;
    q.SQL().setText(
        "select p.utiliza_monitoramento_viagem, p.layout_integracao, trim(p.web_service_url) as web_service_url,\n"
        "       trim(p.web_service_usuario) as web_service_usuario,\n"
        "       orbek_ven.senha_web_service(p.codigo_empresa) as web_service_senha,\n"
        "       trim(p.codigo_cancelamento) as codigo_cancelamento\n"
        "  from orbek_ven.parametros p\n"
        " where p.codigo_empresa = :codigo_empresa");
    q.ParamByName("codigo_empresa").setAsFloat(CodigoEmpresa);
    q.Open();
    ParametrosServico p;
    if (q.IsEmpty()) return p;
    p.ligado = !q.FieldByName("utiliza_monitoramento_viagem").isNull() &&
               q.FieldByName("utiliza_monitoramento_viagem").asFloat() == 1 && textoCampo(q, "layout_integracao") == "R";
    p.url = textoCampo(q, "web_service_url");
    p.usuario = textoCampo(q, "web_service_usuario");
    p.senha = textoCampo(q, "web_service_senha");
    p.codigoCancelamento = textoCampo(q, "codigo_cancelamento");
    return p;
}

std::string FaltaParametro(const ParametrosServico& p) {
    if (p.url.empty()) return "URL do webservice não está parametrizado!";
    if (p.usuario.empty()) return "O Usuário do webservice não está parametrizado!";
    if (p.senha.empty()) return "A Senha do webservice não está parametrizado!";
    return {};
}

void GeraXMLEnvelope(const net::soap::Contract& Objeto, const std::string& Login, const std::string& Arquivo,
                     TServico Servico, bool Resposta, const std::string& Namespace, std::string& Xml) {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    pugi::xml_node envelope = doc.append_child("soap:Envelope");
    envelope.append_attribute("xmlns:soap") = kSoap11;
    envelope.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
    envelope.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    pugi::xml_node corpo = envelope.append_child("soap:Body");
    const std::string operacao = NomeServico(Servico);
    if (Resposta) {
        pugi::xml_node r = corpo.append_child((operacao + "Response").c_str());
        r.append_attribute("xmlns") = Namespace.c_str();
        net::soap::writeCopy(r.append_child((operacao + "Response").c_str()), Objeto);
    } else {
        pugi::xml_node r = corpo.append_child(operacao.c_str());
        r.append_attribute("xmlns") = Namespace.c_str();
        r.append_child("Login").text().set(Login.c_str());
        // The copy is stored: the password is never in it.
        r.append_child("Senha");
        net::soap::writeCopy(r.append_child(Objeto.type().name.c_str()), Objeto);
    }
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    Xml = out.str();
    if (Arquivo.empty()) return;
    std::error_code erro;
    std::filesystem::path destino(Arquivo);
    if (std::filesystem::is_directory(destino, erro)) destino /= "XMLEnvioViagem.xml";
    if (!std::filesystem::is_directory(destino.parent_path().empty() ? "." : destino.parent_path(), erro)) return;
    doc.save_file(destino.c_str(), "  ", pugi::format_default, pugi::encoding_utf8);
}

void GravaEnvioMonitoramento(const std::string& XmlEnvio, const std::string& XmlRetorno, int Codigo, double Documento) {
    db::Query q;
    q.SQL().setText(Codigo > 0
                        ? "update orbek_ven.romaneio set xml_envio_monitoramento = :xml_envio,\n"
                          "       xml_retorno_monitoramento = :xml_retorno, status_monitoramento = 'A',\n"
                          "       data_envio_monitoramento = localtimestamp(0), usuario_envio_monitoramento = :usuario,\n"
                          "       protocolo_envio_moni = :protocolo\n"
                          " where sequencial_romaneio = :sequencial_romaneio"
                        : "update orbek_ven.romaneio set xml_envio_monitoramento = :xml_envio,\n"
                          "       xml_retorno_monitoramento = :xml_retorno, status_monitoramento = 'P',\n"
                          "       data_envio_monitoramento = null, usuario_envio_monitoramento = null,\n"
                          "       protocolo_envio_moni = null\n"
                          " where sequencial_romaneio = :sequencial_romaneio");
    q.ParamByName("xml_envio").setAsString(XmlEnvio);
    q.ParamByName("xml_retorno").setAsString(XmlRetorno);
    if (Codigo > 0) {
        q.ParamByName("usuario").setAsString(UsuarioBanco());
        q.ParamByName("protocolo").setAsInteger(Codigo);
    }
    q.ParamByName("sequencial_romaneio").setAsFloat(Documento);
    q.ExecSQL();
}

void GravaCancelamentoMonitoramento(int Codigo, double Documento) {
    if (Codigo <= 0) return;
    db::Query q;
    q.SQL().setText(
        "update orbek_ven.romaneio set status_monitoramento = 'C', data_cancelamento_moni = localtimestamp(0),\n"
        "       usuario_cancelamento_moni = :usuario\n"
        " where sequencial_romaneio = :sequencial_romaneio");
    q.ParamByName("usuario").setAsString(UsuarioBanco());
    q.ParamByName("sequencial_romaneio").setAsFloat(Documento);
    q.ExecSQL();
}

void CancelaViagemMonitoramento(int IdViagem, const std::string& Identificador, const std::string& Cnpj,
                                double CodigoEmpresa, std::string& XmlRetorno, int& Codigo, bool Grava,
                                std::string& Mensagem, const net::Settings& Http) {
    Codigo = -1;
    XmlRetorno.clear();
    Mensagem.clear();
    const ParametrosServico p = LeParametrosServico(CodigoEmpresa);
    if (!p.ligado) return;
    Mensagem = FaltaParametro(p);
    if (!Mensagem.empty()) return;
    try {
        // The row key: the loading-list number the identifier carries (checked before anything is sent).
        double documento = 0;
        if (Grava) {
            const char* fim = Identificador.data() + Identificador.size();
            long long n = 0;
            const auto [resto, ec] = std::from_chars(Identificador.data(), fim, n);
            if (Identificador.empty() || ec != std::errc() || resto != fim || n <= 0)
                throw std::invalid_argument("identificador do romaneio inválido \"" + Identificador + "\"");
            documento = static_cast<double>(n);
        }
        const auto servico = GetSiviraFullWebServiceSoap(false, p.url, Http);
        std::vector<net::soap::Argument> args;
        args.push_back({"Login", p.usuario});
        args.push_back({"Senha", p.senha});
        args.push_back({"IdViagem", static_cast<std::int32_t>(IdViagem)});
        args.push_back({"Identificador", Identificador});
        args.push_back({"Cnpj", Cnpj});
        args.push_back({"Anomalia", p.codigoCancelamento});
        const auto resposta = servico->call("CancelarViagem", args);
        GeraXMLEnvelope(*resposta, {}, {}, TServico::CancelarViagem, true, p.url, XmlRetorno);
        Codigo = idRetorno(*resposta);
        Mensagem = std::to_string(Codigo) + " - " + mensagemRetorno(*resposta);
        if (Grava) GravaCancelamentoMonitoramento(Codigo, documento);
    } catch (const std::exception& e) {
        std::string texto = e.what();
        // Never the password in a message.
        for (std::size_t at = p.senha.empty() ? std::string::npos : texto.find(p.senha); at != std::string::npos;
             at = texto.find(p.senha, at))
            texto.replace(at, p.senha.size(), "****");
        Mensagem = kFalha + texto;
    }
}

}  // namespace orbek::monitoramento::soap_viagem
