#include "boleto/bo_boleto_web.h"

#include "frame/u_orbek.h"
#include "frame/u_orbek_arquivos.h"
#include "platform/db/errors.h"
#include "platform/db/transacao.h"
#include "platform/net/json.h"
#include "platform/ui/messages.h"

#include <QCoreApplication>
#include <QDate>
#include <QThread>

#include <libpq-fe.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace orbek {

namespace {

using Json = net::Json;

std::string ambienteWeb(const char* Nome)
{
    const char* v = std::getenv(Nome);
    return v ? std::string(v) : std::string();
}

std::string semBarraFinal(std::string t)
{
    while (!t.empty() && t.back() == '/')
        t.pop_back();
    return t;
}

// The titles of a consultation (refused when it was not answered 200).
std::vector<TituloConsultaBoletoWeb> dadosConsulta(const RespostaBoletoWeb& r)
{
    if (r.status != 200)
        throw Refusal("O serviço de boletos respondeu com o código " + std::to_string(r.status) + " à consulta.");
    return LeRespostaConsulta(r.corpo);
}

std::string protocoloDe(const RespostaBoletoWeb& r)
{
    if (r.status != 200)
        throw Refusal("O serviço de boletos respondeu com o código " + std::to_string(r.status) +
                      " ao pedido de impressão.");
    return LeProtocolo(r.corpo);
}

// The batch's PDF, asked again until it comes or the settings' time is over (the screen keeps
// answering meanwhile); empty when it did not come.
std::string baixaPdf(ServicoBoletoWeb& Servico, const std::string& Protocolo, const AjustesBoletoWeb& Ajustes)
{
    const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(Ajustes.PrazoDownloadMs);
    for (;;) {
        const RespostaBoletoWeb r = Servico.BaixaLote(Protocolo);
        if (r.status == 200 && r.corpo.rfind("%PDF", 0) == 0)
            return r.corpo;
        if (std::chrono::steady_clock::now() >= limite)
            return {};
        const auto ate = std::chrono::steady_clock::now() + std::chrono::milliseconds(Ajustes.IntervaloDownloadMs);
        while (std::chrono::steady_clock::now() < ate) {
            if (QCoreApplication::instance())
                QCoreApplication::processEvents();
            QThread::msleep(20);
        }
    }
}

bool boletoNaoArmazenado(db::Database& c, double Titulo)
{
    db::Result r = c.execute("select 1 from orbek_fin.titulo_receber_boleto where sequencial_titulo_receber = $1 limit 1",
                             {Titulo});
    return PQntuples(r.get()) == 0;
}

std::string idDaLinha(const LinhaBoleto& l)
{
    const db::Value& v = ValorColuna(l, "ID_INTEGRACAO_PLUGBOLETO");
    if (v.isNullOrEmpty())
        return {};
    if (v.kind() == db::Value::Kind::Float || v.kind() == db::Value::Kind::Int)
        return std::to_string(v.toInt64());
    return v.toString();
}

} // namespace

AjustesBoletoWeb AjustesBoletoWebInstalacao()
{
    AjustesBoletoWeb a;
    a.UrlRegistro = ambienteWeb("ORBEK_BOLETO_WEB_URL");
    a.UrlDownload = ambienteWeb("ORBEK_BOLETO_WEB_URL_DOWNLOAD");
    a.CnpjSoftwareHouse = ambienteWeb("ORBEK_BOLETO_WEB_CNPJ_SH");
    a.TokenSoftwareHouse = ambienteWeb("ORBEK_BOLETO_WEB_TOKEN_SH");
    if (const std::string prazo = ambienteWeb("ORBEK_BOLETO_WEB_PRAZO_DOWNLOAD_S"); !prazo.empty()) {
        char* fim = nullptr;
        const long s = std::strtol(prazo.c_str(), &fim, 10);
        if (fim && *fim == '\0' && s > 0 && s <= 600)
            a.PrazoDownloadMs = s * 1000;
    }
    return a;
}

ServicoBoletoWebHttp::ServicoBoletoWebHttp(AjustesBoletoWeb Ajustes, std::string CnpjCedente, net::Settings Http)
    : ajustes_(std::move(Ajustes)), cnpjCedente_(std::move(CnpjCedente)), http_(std::move(Http))
{
    ajustes_.UrlRegistro = semBarraFinal(ajustes_.UrlRegistro);
    ajustes_.UrlDownload = semBarraFinal(ajustes_.UrlDownload);
    if (ajustes_.UrlRegistro.empty() || ajustes_.UrlDownload.empty())
        throw Refusal("O endereço do serviço de boletos não está configurado.");
    if (ajustes_.CnpjSoftwareHouse.empty() || ajustes_.TokenSoftwareHouse.empty())
        throw Refusal("O CNPJ e o token da software house do serviço de boletos não estão configurados.");
}

RespostaBoletoWeb ServicoBoletoWebHttp::envia(const std::string& Metodo, const std::string& Url,
                                              const std::string* Corpo) const
{
    net::Request r;
    r.method = Metodo;
    r.url = Url;
    r.headers = {{"Content-Type", "application/json"},
                 {"cnpj-sh", ajustes_.CnpjSoftwareHouse},
                 {"token-sh", ajustes_.TokenSoftwareHouse},
                 {"cnpj-cedente", cnpjCedente_}};
    // The token is a credential: only over https, or plain http to a loopback or test host.
    r.headersCarryCredentials = true;
    if (Corpo)
        r.body = *Corpo;
    const net::Response resposta = http_.send(r);
    return {resposta.status, resposta.body};
}

RespostaBoletoWeb ServicoBoletoWebHttp::Registra(const std::string& Corpo)
{
    return envia("POST", ajustes_.UrlRegistro + "/api/v1/boletos/lote", &Corpo);
}

RespostaBoletoWeb ServicoBoletoWebHttp::Consulta(const std::vector<std::string>& Ids, bool Falha)
{
    std::string ids;
    for (const std::string& id : Ids)
        ids += (ids.empty() ? "" : ",") + net::percentEncode(TFMXUtils::ReplaceCommaText(id));
    return envia("GET", ajustes_.UrlRegistro + "/api/v1/boletos" + (Falha ? "?idIntegracao=" : "?IdIntegracao=") + ids,
                 nullptr);
}

RespostaBoletoWeb ServicoBoletoWebHttp::SolicitaImpressao(const std::string& Corpo)
{
    return envia("POST", ajustes_.UrlRegistro + "/api/v1/boletos/impressao/lote", &Corpo);
}

RespostaBoletoWeb ServicoBoletoWebHttp::BaixaLote(const std::string& Protocolo)
{
    return envia("GET", ajustes_.UrlDownload + "/api/v1/boletos/impressao/lote/" + net::percentEncode(Protocolo),
                 nullptr);
}

void AdicionaLinhaLog(const LogBoletoWeb& Log, const std::vector<std::string>& Linhas, CorLinhaBoletoWeb Cor)
{
    if (!Log)
        return;
    for (const std::string& l : Linhas)
        Log(l, Cor);
}

bool SituacaoImprimivel(const std::string& Situacao)
{
    std::string s = Situacao;
    for (char& ch : s)
        if (ch >= 'a' && ch <= 'z')
            ch = static_cast<char>(ch - 'a' + 'A');
    return s != "FALHA" && s != "REJEITADO";
}

void IncluirBoletosWeb(ServicoBoletoWeb& Servico, const std::vector<LinhaBoleto>& Titulos,
                       const ObservacaoTituloJSON& Observacao, const LogBoletoWeb& Log, db::Database& Conexao)
{
    const Json titulos = Json::parse(MontaJsonBoletos(Titulos, ListaBoletoJSON(), Observacao, &Conexao));
    std::vector<std::string> erros;
    std::vector<std::string> sucessos;
    for (std::size_t i = 0; i < Titulos.size() && i < titulos.size(); ++i) {
        const LinhaBoleto& l = Titulos[i];
        const std::string nosso = TextoColuna(l, "NUMERO_TITULO_BANCO");
        const RespostaBoletoWeb r = Servico.Registra(Json::array({titulos[i]}).dump());
        // What a refused title reports: the log's error lines, else one warning box.
        const auto recusa = [&](std::vector<std::string> linhas, const std::string& aviso) {
            if (Log)
                erros.insert(erros.end(), linhas.begin(), linhas.end());
            else
                ui::warning(QString::fromStdString(aviso));
        };
        if (r.status == 200) {
            const RespostaRegistroBoletoWeb resposta = LeRespostaRegistro(r.corpo);
            if (resposta.situacao == RespostaRegistroBoletoWeb::Situacao::Aceito) {
                db::EmTransacao(Conexao, "boleto_web_integracao", [&] {
                    Conexao.execute("update orbek_fin.titulo_receber set id_integracao_plugboleto = $1,"
                                    " tipo_remessa = (select c.tipo_remessa from orbek_fin.conta_corrente c"
                                    "                  where c.sequencial_conta_corrente = $2)"
                                    " where sequencial_titulo_receber = $3",
                                    {resposta.idIntegracao, ValorColuna(l, "SEQ_CONTA_CORRENTE_DEFAULT"),
                                     static_cast<double>(ValorColuna(l, "SEQUENCIAL_TITULO_RECEBER").toInt64())});
                });
                sucessos.push_back("Boleto com título nosso número " + nosso + " foi incluído.");
            } else if (resposta.situacao == RespostaRegistroBoletoWeb::Situacao::Recusado) {
                recusa({"Ocorreu um erro:" + resposta.erros},
                       "Boleto " + nosso + " não Gerado. Ocorreu um erro:" + resposta.erros);
            } else {
                recusa({"Boleto com título nosso número " + nosso +
                        " não foi incluído: o serviço não informou sucesso nem falha. "},
                       " Boleto " + nosso + " não Gerado: o serviço não informou sucesso nem falha.");
            }
        } else if (r.status == 400) {
            if (Log) {
                erros.push_back("Boleto com o título nosso número " + nosso + " não foi incluído. ");
                erros.push_back("Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou Cedente Convenio "
                                "Número. Campos Obrigatórios. ");
            } else {
                ui::error(QString::fromStdString(r.corpo));
            }
            ui::warning(QString::fromStdString(" Boleto " + nosso +
                                               " não Gerado, Verifique os campos Cedente Conta Número, "
                                               "Cedente Código Banco e/ou Cedente Convenio Número. Campos Obrigatórios."));
        } else if (r.status == 403) {
            recusa({"Boleto com título nosso número " + nosso + " não foi incluído. ",
                    "Número do Banco, Conta e/ou Dígito Verificador Inválidos. "},
                   " Boleto " + nosso + " não Gerado, Número do Banco, Conta e/ou Dígito Verificador Inválidos. ");
        } else {
            const std::string codigo = std::to_string(r.status);
            recusa({"Boleto com título nosso número " + nosso + " não foi incluído. ",
                    "O serviço de boletos respondeu com o código " + codigo + ". "},
                   " Boleto " + nosso + " não Gerado, o serviço de boletos respondeu com o código " + codigo + ".");
        }
    }
    AdicionaLinhaLog(Log, erros, CorLinhaBoletoWeb::Vermelho);
    AdicionaLinhaLog(Log, sucessos, CorLinhaBoletoWeb::Verde);
}

void GravaBoletoTitulo(const TDadosBoleto& Dados, const std::string& Origem, const std::string& Justificativa,
                       db::Database& Conexao)
{
    db::Value origem;
    db::Value justificativa;
    if (Origem == "FINANCEIRO" || Origem == "GESTAO_VENDAS") {
        origem = db::Value(std::string(Origem == "FINANCEIRO" ? "M" : "A"));
        justificativa = db::Value(Justificativa);
    }
    const db::Bytes pdf(Dados.arquivoBoleto.begin(), Dados.arquivoBoleto.end());
    db::EmTransacao(Conexao, "boleto_web_pdf", [&] {
        Conexao.execute("insert into orbek_fin.titulo_receber_boleto (sequencial_titulo_receber, nome_arquivo,"
                        " boleto_impresso, usuario_criacao, data_criacao, origem, valor_boleto, justificativa)"
                        " values ($1, $2, $3, upper(session_user), localtimestamp(0), $4, $5, $6)",
                        {Dados.sequencialTitulo, Dados.nomeArquivo, pdf, origem, Dados.valorBoleto, justificativa});
    });
}

void GerarPdfBoletoWeb(ServicoBoletoWeb& Servico, const std::vector<LinhaBoleto>& Titulos, const std::string& Origem,
                       const std::string& Chamador, const std::string& Justificativa, db::Database& Conexao,
                       const AjustesBoletoWeb& Ajustes)
{
    for (const LinhaBoleto& l : Titulos) {
        const std::string id = idDaLinha(l);
        if (id.empty())
            continue;
        const std::vector<TituloConsultaBoletoWeb> dados = dadosConsulta(Servico.Consulta({id}, false));
        if (dados.empty())
            continue;
        if (!SituacaoImprimivel(dados[0].situacao))
            continue;
        const RespostaBoletoWeb pedido = Servico.SolicitaImpressao(MontaJsonImpressao(l, ListaImpressaoJSON(), {id}));
        if (pedido.corpo.find("FALHA") != std::string::npos) {
            const std::vector<TituloConsultaBoletoWeb> falha = dadosConsulta(Servico.Consulta({id}, true));
            const std::string motivo = falha.empty() ? std::string() : falha[0].motivo;
            ui::warning(QStringLiteral("Atenção! Boleto em situação de Falha, por favor, verifique os dados do título."));
            ui::error(QString::fromStdString(motivo));
            Abort();
        }
        const std::string pdf = baixaPdf(Servico, protocoloDe(pedido), Ajustes);
        if (pdf.empty()) {
            ui::warning(QString::fromStdString("O boleto " + id + " não ficou disponível no serviço de boletos a tempo."
                                               " Tente novamente mais tarde."));
            continue;
        }
        const double titulo = NumeroColuna(l, "SEQUENCIAL_TITULO_RECEBER");
        if (Chamador == "E-DOC" ? !boletoNaoArmazenado(Conexao, titulo) : Chamador != "TITULOS_RECEBER")
            continue;
        TDadosBoleto d;
        d.sequencialTitulo = titulo;
        d.valorBoleto = NumeroColuna(l, "VALOR");
        d.arquivoBoleto = pdf;
        d.nomeArquivo = NomeArquivoValido("pb_" + QDate::currentDate().toString("dd-MM-yyyy").toStdString() + "_" + id +
                                          ".pdf");
        try {
            GravaBoletoTitulo(d, Origem, Justificativa, Conexao);
        } catch (const std::exception& e) {
            ui::error(QString::fromStdString(e.what()));
        }
    }
}

std::string ImprimirLoteBoletosWeb(ServicoBoletoWeb& Servico, const std::vector<LinhaBoleto>& Titulos,
                                   const std::string& Acao, const LogBoletoWeb& Log, const AjustesBoletoWeb& Ajustes,
                                   const std::function<bool(const std::string&, bool)>& Saida)
{
    std::vector<std::string> ids;
    for (const LinhaBoleto& l : Titulos)
        if (const std::string id = idDaLinha(l); !id.empty())
            ids.push_back(id);
    const std::vector<TituloConsultaBoletoWeb> dados = dadosConsulta(Servico.Consulta(ids, false));
    if (dados.empty())
        AdicionaLinhaLog(Log, {"Não foi possível solicitar os Boletos"}, CorLinhaBoletoWeb::Vermelho);
    std::vector<std::string> aceitos;
    for (const TituloConsultaBoletoWeb& t : dados)
        if (SituacaoImprimivel(t.situacao) && !t.idIntegracao.empty())
            aceitos.push_back(t.idIntegracao);
    // Nothing printable: no print request is made.
    if (aceitos.empty())
        return {};
    const RespostaBoletoWeb pedido =
        Servico.SolicitaImpressao(MontaJsonImpressao(Titulos.empty() ? LinhaBoleto() : Titulos.front(),
                                                     ListaImpressaoJSON(), aceitos));
    const std::string pdf = baixaPdf(Servico, protocoloDe(pedido), Ajustes);
    if (pdf.empty())
        throw Refusal("Os boletos não ficaram disponíveis no serviço de boletos a tempo. Tente novamente mais tarde.");
    const std::string caminho = (std::filesystem::path(PastaTemporariaPrivada()) / "MARVOLENPlugBoleto.pdf").string();
    GravaArquivoPrivado(caminho, pdf);
    const auto saida = Saida ? Saida : [](const std::string& c, bool v) { return v ? AbreArquivo(c) : ImprimeArquivo(c); };
    if (Acao == "Print")
        saida(caminho, false);
    else if (Acao == "Open")
        saida(caminho, true);
    return caminho;
}

} // namespace orbek
