// The manager screen's point-of-sale calls: the state lives in NFCePontoVenda (edoc/pos/nfce.*),
// created with the screen's HTTP settings and writing to its log.
#include "edoc/pos/nfce_campos.h"
#include "edoc/pos/nfce_cupom.h"
#include "edoc/pos/nfce_envio.h"
#include "edoc/manager/servicos_edoc.h"
#include "edoc/screens/u_edoc.h"
#include "frame/rotinas.h"

#include <QTextEdit>

namespace orbek {

NFCePontoVenda& TF_eDoc::pontoVenda() {
    if (!pontoVenda_) {
        pontoVenda_ = std::make_unique<NFCePontoVenda>(http_, [this](const std::string& t, CorLog c) { exibirLog(t, c); });
        pontoVenda_->limparProgresso = [this] {
            if (RichProgresso) RichProgresso->clear();
        };
    }
    return *pontoVenda_;
}

void TF_eDoc::setarParametrosEDocNFCe(double empresa, TTipoConexao tipoConexao, double Sequencial_PDV,
                                      TOrigemEnvio_Log Origem_Envio_log) {
    pontoVenda().setarParametrosEDocNFCe(empresa, tipoConexao, Sequencial_PDV, Origem_Envio_log);
}

double TF_eDoc::GerarNFCeNumeroLote(TTipoEnvioNFCe TipoEnvio) { return pontoVenda().GerarNFCeNumeroLote(TipoEnvio); }

namespace {

// What a coupon's composition takes from the terminal's settings, the screen and the server.
ContextoTX2NFCe contextoTelaNFCe(const NFCePontoVenda& PDV, const std::string& Ambiente) {
    ContextoTX2NFCe c;
    c.ambiente = AparaTexto(Ambiente);
    if (const auto& p = PDV.parametros()) {
        c.versao_xml = p->versao_xml;
        c.versao_xml_nfce = p->versao_xml_nfce;
        c.forma_impressao = p->forma_impressao;
        c.nfce_impressora = p->nfce_impressora;
    }
    c.agora = fDataServidor(ConexaoPontoVenda());
    return c;
}

} // namespace

bool TF_eDoc::EnviarNFCe(double idCupom, const FitaNFCe& mmFita, const FormaEmissaoNFCe& FormaEmissaoSelecionada,
                         TTipoEnvioNFCe TipoEnvio) {
    FonteCamposNFCeBanco fonte;
    return orbek::EnviarNFCe(pontoVenda(), idCupom, mmFita, FormaEmissaoSelecionada, TipoEnvio, fonte,
                             contextoTelaNFCe(pontoVenda(), lblAmbiente->text().toStdString()));
}

bool TF_eDoc::ReenviarNFCe(double idCupom, const FitaNFCe& mmFita, const FormaEmissaoNFCe& FormaEmissaoSelecionada,
                           const std::string& UserName, TTipoEnvioNFCe TipoEnvio, int docPendente) {
    FonteCamposNFCeBanco fonte;
    return orbek::ReenviarNFCe(pontoVenda(), idCupom, mmFita, FormaEmissaoSelecionada, UserName, TipoEnvio, docPendente,
                               fonte, contextoTelaNFCe(pontoVenda(), lblAmbiente->text().toStdString()));
}

std::string TF_eDoc::ResolverNFCe(double id_cupom, const std::string& chave_Acesso, const FitaNFCe& mmFita,
                                  TTipoEnvioNFCe TipoEnvio) {
    return orbek::ResolverNFCe(pontoVenda(), id_cupom, chave_Acesso, mmFita, TipoEnvio);
}

TRetornoManager TF_eDoc::ConsultarNFCe(double id_Cupom, const std::string& chave_Acesso, const FitaNFCe& mmFita,
                                       TTipoEnvioNFCe TipoEnvio) {
    return orbek::ConsultarNFCe(pontoVenda(), id_Cupom, chave_Acesso, mmFita, TipoEnvio);
}

void TF_eDoc::CancelarNFCe(double id_Cupom, const std::string& chave_Acesso, const std::string& Justificativa,
                           const FitaNFCe& mmFita, const std::string& UserName, TTipoEnvioNFCe TipoEnvio) {
    orbek::CancelarNFCe(pontoVenda(), id_Cupom, chave_Acesso, Justificativa, mmFita, UserName, TipoEnvio);
}

void TF_eDoc::DescartarNFCe(double id_cupom, const std::string& chave_Acesso, const FitaNFCe& mmFita,
                            TTipoEnvioNFCe TipoEnvio) {
    orbek::DescartarNFCe(pontoVenda(), id_cupom, chave_Acesso, mmFita, TipoEnvio);
}

TRetornoManager TF_eDoc::InutilizarNFCe(const std::string& Serie, const std::string& NotaIni, const std::string& NotaFin,
                                        const std::string& motivo, bool MostrarExcecao, TTipoEnvioNFCe TipoEnvio) {
    return orbek::InutilizarNFCe(pontoVenda(), Serie, NotaIni, NotaFin, motivo, MostrarExcecao, TipoEnvio);
}

void TF_eDoc::ImprimirNFCe(const std::string& chave_acesso, const FitaNFCe& mmFita) {
    orbek::ImprimirNFCe(pontoVenda(), chave_acesso, mmFita);
}

void TF_eDoc::PreviewNFCe(const std::string& chave_acesso, const FitaNFCe& mmFita) {
    orbek::PreviewNFCe(pontoVenda(), chave_acesso, mmFita);
}

std::string TF_eDoc::ImprimirNFe_NFCeManagerEdoc(double ID_CUPOM, const std::string& chave_acesso, TTipoEnvioNFCe TipoEnvio,
                                                 const std::string& TipoImpressao) {
    return orbek::ImprimirNFe_NFCeManagerEdoc(pontoVenda(), ID_CUPOM, chave_acesso, TipoEnvio, TipoImpressao);
}

void TF_eDoc::EnviarEmailNFCe(double idCupom, const std::string& Emails, const std::string& Chave_Acesso,
                              const FitaNFCe& mmFita, TTipoEnvioNFCe TipoEnvio) {
    orbek::EnviarEmailNFCe(pontoVenda(), idCupom, Emails, Chave_Acesso, mmFita, TipoEnvio);
}

std::string TF_eDoc::RecuperarXMLNFCe(const std::string& chave_acesso, const FitaNFCe& mmFita, double id_Cupom,
                                      TTipoEnvioNFCe TipoEnvio, const std::function<bool(const std::string&)>& Abrir) {
    return orbek::RecuperarXMLNFCe(pontoVenda(), chave_acesso, mmFita, id_Cupom, TipoEnvio, Abrir);
}

void TF_eDoc::RegistrarLogNFCe(const std::string& Ocorrencia, const FitaNFCe& mmFita,
                               const std::optional<std::string>& TextoFita, double idCupom) {
    orbek::RegistrarLogNFCe(pontoVenda(), Ocorrencia, mmFita, TextoFita, idCupom);
}

void TF_eDoc::GravarXMLRetornoSefaz(const std::string& XMLEnvio_RetornadoSEFAZ, const std::string& RetornoSEFAZ,
                                    double id_cupom) {
    orbek::GravarXMLRetornoSefaz(XMLEnvio_RetornadoSEFAZ, RetornoSEFAZ, id_cupom);
}

void TF_eDoc::TratarRejeicaoManagerNFCe(const std::string& retorno, double idCupom) {
    orbek::TratarRejeicaoManagerNFCe(retorno, idCupom);
}

} // namespace orbek
