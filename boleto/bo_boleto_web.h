#pragma once
// The boleto web service client: titles registered at the service (an integration id each), their
// PDF requested, downloaded and stored in the boleto history, and a print batch of several titles.
// The service is reached through ServicoBoletoWeb; ServicoBoletoWebHttp is the one implementation,
// on platform/net's HttpClient. The token travels only as a credential (https, or plain http to a
// loopback or test host) and never reaches a log, a message or an error text.
#include "boleto/bo_json_boleto.h"
#include "platform/db/db.h"
#include "platform/net/http_client.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orbek {

// Installation settings of the service (environment variables ORBEK_BOLETO_WEB_URL,
// ORBEK_BOLETO_WEB_URL_DOWNLOAD, ORBEK_BOLETO_WEB_CNPJ_SH, ORBEK_BOLETO_WEB_TOKEN_SH,
// ORBEK_BOLETO_WEB_PRAZO_DOWNLOAD_S).
struct AjustesBoletoWeb {
    std::string UrlRegistro;         // base of "/api/v1/boletos..."
    std::string UrlDownload;         // base of the print-batch download
    std::string CnpjSoftwareHouse;   // header "cnpj-sh"
    std::string TokenSoftwareHouse;  // header "token-sh" (a secret)
    long PrazoDownloadMs = 30'000;   // how long a PDF is waited for
    long IntervaloDownloadMs = 500;  // between two tries of the download
};
AjustesBoletoWeb AjustesBoletoWebInstalacao();

struct RespostaBoletoWeb {
    long status = 0;
    std::string corpo;
};

// The service's requests.
class ServicoBoletoWeb {
public:
    virtual ~ServicoBoletoWeb() = default;
    // POST /api/v1/boletos/lote with a JSON array of one title.
    virtual RespostaBoletoWeb Registra(const std::string& Corpo) = 0;
    // GET /api/v1/boletos?IdIntegracao=<ids> (Falha: "?idIntegracao=", the reason of a failed title).
    virtual RespostaBoletoWeb Consulta(const std::vector<std::string>& Ids, bool Falha) = 0;
    // POST /api/v1/boletos/impressao/lote with the print request.
    virtual RespostaBoletoWeb SolicitaImpressao(const std::string& Corpo) = 0;
    // GET <download base>/api/v1/boletos/impressao/lote/<protocol>.
    virtual RespostaBoletoWeb BaixaLote(const std::string& Protocolo) = 0;
};

// CriaClienteHttpBoleto: every request with "application/json" and the three headers "cnpj-sh",
// "token-sh" and "cnpj-cedente" (the issuing company's tax id). Missing settings are refused.
class ServicoBoletoWebHttp : public ServicoBoletoWeb {
public:
    ServicoBoletoWebHttp(AjustesBoletoWeb Ajustes, std::string CnpjCedente, net::Settings Http = net::defaultSettings());
    RespostaBoletoWeb Registra(const std::string& Corpo) override;
    RespostaBoletoWeb Consulta(const std::vector<std::string>& Ids, bool Falha) override;
    RespostaBoletoWeb SolicitaImpressao(const std::string& Corpo) override;
    RespostaBoletoWeb BaixaLote(const std::string& Protocolo) override;

private:
    RespostaBoletoWeb envia(const std::string& Metodo, const std::string& Url, const std::string* Corpo) const;
    AjustesBoletoWeb ajustes_;
    std::string cnpjCedente_;
    net::HttpClient http_;
};

// The service's answers as read. Every reader refuses an answer it cannot read with "A resposta
// do serviço de boletos não pôde ser lida.".
struct RespostaRegistroBoletoWeb {
    enum class Situacao { Aceito, Recusado, SemResultado };
    Situacao situacao = Situacao::SemResultado;
    std::string idIntegracao;  // accepted: never empty
    std::string erros;         // refused: the service's error list as text, without braces
};
// A registration answered 200: accepted (_dados._sucesso not empty), refused (empty), or neither.
RespostaRegistroBoletoWeb LeRespostaRegistro(const std::string& Corpo);
struct TituloConsultaBoletoWeb {
    std::string idIntegracao;
    std::string situacao;
    std::string motivo;
};
// The titles of a consultation's _dados.
std::vector<TituloConsultaBoletoWeb> LeRespostaConsulta(const std::string& Corpo);
// The protocol of a print request's answer (_dados.protocolo), never empty.
std::string LeProtocolo(const std::string& Corpo);

enum class CorLinhaBoletoWeb { Preto, Verde, Vermelho };
// The operation's log (a line and its colour); none: messages go to boxes.
using LogBoletoWeb = std::function<void(const std::string& Texto, CorLinhaBoletoWeb Cor)>;
// Adds the lines to the log in that colour.
void AdicionaLinhaLog(const LogBoletoWeb& Log, const std::vector<std::string>& Linhas, CorLinhaBoletoWeb Cor);

// Whether a print of a title in that situation is asked for: not "FALHA" nor "REJEITADO".
bool SituacaoImprimivel(const std::string& Situacao);

// Registers every title (rows with the mapped columns, SEQUENCIAL_TITULO_RECEBER,
// NUMERO_TITULO_BANCO, SEQ_CONTA_CORRENTE_DEFAULT, DESCONTO_ABATIMENTO, VALOR_MULTA and
// DIAS_PROTESTO). An accepted title gets its id and its account's TIPO_REMESSA; a refused one,
// any other status or an answer with neither success nor failure is reported (the log's error
// lines, else a warning box) and the next title follows. A failed connection or an answer that is
// not JSON ends the operation.
void IncluirBoletosWeb(ServicoBoletoWeb& Servico, const std::vector<LinhaBoleto>& Titulos,
                       const ObservacaoTituloJSON& Observacao, const LogBoletoWeb& Log, db::Database& Conexao);

// One received PDF for the boleto history.
struct TDadosBoleto {
    double sequencialTitulo = 0;
    double valorBoleto = 0;
    std::string nomeArquivo;
    std::string origem;
    std::string justificativa;
    std::string arquivoBoleto;  // the PDF's bytes
};
// Stores the PDF from memory: ORIGEM "M" for "FINANCEIRO", "A" for "GESTAO_VENDAS" (null for any
// other, the justification too). Raises the database error.
void GravaBoletoTitulo(const TDadosBoleto& Dados, const std::string& Origem, const std::string& Justificativa,
                       db::Database& Conexao);

// The PDF of each registered title (rows with SEQUENCIAL_TITULO_RECEBER, VALOR and
// ID_INTEGRACAO_PLUGBOLETO; a title without id is skipped): consulted, its print requested, the
// download polled within the settings' limit, stored ("E-DOC" only for a title without stored
// boleto, "TITULOS_RECEBER" always). A title in failure stops the operation with the warning and
// the reason, then a silent abort.
void GerarPdfBoletoWeb(ServicoBoletoWeb& Servico, const std::vector<LinhaBoleto>& Titulos, const std::string& Origem,
                       const std::string& Chamador, const std::string& Justificativa, db::Database& Conexao,
                       const AjustesBoletoWeb& Ajustes = AjustesBoletoWebInstalacao());

// One PDF of every registered title in a printable situation, written to frame's private folder
// as "MARVOLENPlugBoleto.pdf" and printed (Acao "Print") or opened ("Open") by Saida (default:
// the workstation's printer or viewer). Returns its path; empty when there was nothing to print.
std::string ImprimirLoteBoletosWeb(ServicoBoletoWeb& Servico, const std::vector<LinhaBoleto>& Titulos,
                                   const std::string& Acao, const LogBoletoWeb& Log,
                                   const AjustesBoletoWeb& Ajustes = AjustesBoletoWebInstalacao(),
                                   const std::function<bool(const std::string& Caminho, bool Visualizar)>& Saida = {});

} // namespace orbek
