// The manager screen's CF-e SAT calls for the point-of-sale host: send, resend and cancel of a
// coupon through its terminal's SAT manager, with the caller's tape.
#include "edoc/pos/nfce_cupom.h"
#include "edoc/pos/sat.h"
#include "edoc/screens/u_edoc.h"
#include "frame/rotinas.h"
#include "platform/db/transacao.h"

#include <memory>

namespace orbek {

namespace {

const char* const kSeparadorCFe = "----------------------------------------";

} // namespace

TRetornoManager TF_eDoc::EnviarCFeSAT(double id_Cupom, const FitaNFCe& mmFita,
                                      const FormaEmissaoNFCe& FormaEmissaoSelecionada, TTipoEnvioNFCe) {
    auto fita = [&](const std::string& t, CorLog c = CorLog::Preto, bool negrito = false) {
        if (mmFita) mmFita(t, c, negrito);
    };
    TRetornoManager r;
    r.id_documento = id_Cupom;
    fita("");
    fita(kSeparadorCFe);
    fita("Início do Envio da CFe ao SAT");
    fita(" ");
    try {
        std::unique_ptr<TSAT> sat = std::make_unique<TSAT>(id_Cupom, pontoVenda().tipoConexao(), http_);
        // Only a coupon in typing goes to the SAT: one it issued already would be issued twice.
        const std::optional<CupomNFCe> cupom = LerCupomNFCe(id_Cupom);
        if (!cupom || cupom->situacao != "D") throw ErroManager("Atenção! Somente é permitido enviar CFe em Digitação!");
        if (!AparaTexto(cupom->chave_acesso).empty()) throw ErroManager(kMsgSATJaEmitido);
        MarcarCupomProcessamento(id_Cupom);
        fita("   Enviando arquivo...");
        TNFCe cfe;
        cfe.id_NFCe = id_Cupom;
        cfe.TipoEnvio = TTipoEnvioNFCe::TeCFE;
        // The CST 900 mark does not change a CF-e's text.
        r = sat->enviarCFESat(0, cfe, pontoVenda().parametros(), mmFita);
        fita("   Aguardando retorno do SAT...");
        fita("   Processando retorno do SAT...");
        if (r.situacao == "A") fita("   Autorizado o uso da CFe", CorLog::Verde, true);
        else if (FormaEmissaoSelecionada.codigo == 1 || (r.situacao != "R" && r.situacao != "C"))
            fita("   " + r.descricaoRetorno, CorLog::Vermelho, true);
        else fita("   " + r.descricaoRetorno, CorLog::Verde, true);
    } catch (const std::exception& e) {
        fita("   " + std::string(e.what()), CorLog::Vermelho, true);
        r.descricaoRetorno = e.what();
    }
    fita(" ");
    fita("Término do Envio da CFe ao SAT");
    fita(kSeparadorCFe);
    return r;
}

bool TF_eDoc::ReenviarCFe(double idCupom, const FitaNFCe& mmFita, const FormaEmissaoNFCe& FormaEmissaoSelecionada,
                          const std::string&, TTipoEnvioNFCe) {
    auto fita = [&](const std::string& t) {
        if (mmFita) mmFita(t, CorLog::Preto, false);
    };
    const std::optional<CupomNFCe> cupom = LerCupomNFCe(idCupom);
    if (!cupom) return false;
    TRetornoManager r;
    {
        TSAT sat(idCupom, pontoVenda().tipoConexao(), http_);
        try {
            r = sat.ConsultarCFeSAT();  // writes a changed situation to the coupon
        } catch (const TRegistroNaoEncontrado&) {
            r.situacao.clear();
        }
    }
    if (r.situacao == "A" || r.situacao == "C") {
        fita("Atualização realizada!");
        fita(r.descricaoRetorno);
        return true;
    }
    // A coupon the SAT issued (its key kept) is never sent again: the query finds it later.
    if (!AparaTexto(cupom->chave_acesso).empty()) {
        fita(kMsgSATJaEmitido);
        return false;
    }
    // The SAT does not know the coupon (or holds it neither issued nor cancelled): sent again.
    if (cupom->situacao == "P") MarcarCupomDigitacao(idCupom);
    EnviarCFeSAT(idCupom, mmFita, FormaEmissaoSelecionada, TTipoEnvioNFCe::TeCFE);
    const std::optional<CupomNFCe> depois = LerCupomNFCe(idCupom);
    return depois && depois->situacao == "A";
}

void TF_eDoc::CancelarCFe(double id_Cupom, const std::string&, const std::string& Justificativa,
                          const FitaNFCe& mmFita, const std::string& UserName, TTipoEnvioNFCe) {
    auto fita = [&](const std::string& t, CorLog c = CorLog::Preto, bool negrito = false) {
        if (mmFita) mmFita(t, c, negrito);
    };
    fita(kSeparadorCFe);
    fita("Cancelando CFe...");
    const std::optional<CupomNFCe> cupom = LerCupomNFCe(id_Cupom);
    if (!cupom || cupom->situacao != "A") {
        fita("Atenção! Somente é permitido cancelar um CFe-SAT na situação \"Autorizada\"!", CorLog::Vermelho, true);
        fita(kSeparadorCFe);
        return;
    }
    db::Database& banco = ConexaoPontoVenda();
    try {
        // The settings first: a gap refuses before anything is written or asked.
        std::unique_ptr<TSAT> sat = std::make_unique<TSAT>(id_Cupom, pontoVenda().tipoConexao(), http_);
        db::UnidadeTransacao unidade(banco, "orbek_cancela_cfe");
        if (CaixaFechado(id_Cupom)) throw std::runtime_error(kMsgCaixaFechado);
        MarcarCupomCancelado(id_Cupom, fDataServidor(banco).toString(), Justificativa, UserName);
        // The SAT takes no justification.
        const TRetornoManager r = sat->CancelarCFESAT(cupom->chave_acesso, "Cancelamento da CFe.");
        if (r.situacao == "C") {
            GravarProtocoloCancelamento(id_Cupom, r.protocoloCancelamento);
            fita("   Evento Registrado e Vinculado a CFe!", CorLog::Verde, true);
            unidade.Confirma();
        } else {
            fita("   " + r.descricaoRetorno, CorLog::Vermelho, true);
            unidade.Desfaz();
        }
    } catch (const std::exception& e) {
        fita("Ocorreu um erro durante o cancelamento do Cupom! " + std::string(e.what()), CorLog::Vermelho, true);
        fita("   " + std::string(e.what()), CorLog::Vermelho);
    }
    fita(kSeparadorCFe);
}

} // namespace orbek
