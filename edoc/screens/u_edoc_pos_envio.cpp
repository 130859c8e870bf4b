// The manager screen's boleto step after an NF-e send: the remittance type of the titles' default
// account decides between the production run and the boleto web service.
#include "boleto/bo_dialogo_boleto_receber.h"
#include "boleto/bo_linha_titulo.h"
#include "edoc/nfe/pos_envio_nfe.h"
#include "edoc/screens/u_edoc.h"
#include "frame/rotinas.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/db/db.h"

#include <libpq-fe.h>

namespace orbek {

std::string TF_eDoc::tipoRemessaContaPadrao() {
    reabrirNotasPlugBoleto();
    reabrirParametrosPlugBoleto();
    std::string tipo;
    if (!Q_ParametrosPlugBoleto.IsEmpty()) {
        Q_ParametrosPlugBoleto.First();
        const db::Value conta = Q_ParametrosPlugBoleto.FieldByName("SEQ_CONTA_CORRENTE_DEFAULT").value();
        if (!conta.isNull()) {
            const db::Result r = db::databaseByAlias(db::kDataBaseAlias)
                                     .execute("select tipo_remessa from orbek_fin.conta_corrente where sequencial_conta_corrente = $1",
                                              {conta});
            if (PQntuples(r.get()) > 0 && !PQgetisnull(r.get(), 0, 0)) tipo = AparaTexto(PQgetvalue(r.get(), 0, 0));
        }
    }
    return tipo.empty() ? "SM" : tipo;
}

void TF_eDoc::incluirBoletosPlugBoleto() {
    db::Database& banco = db::databaseByAlias(db::kDataBaseAlias);
    try {
        reabrirNotasPlugBoleto();
        reabrirParametrosPlugBoleto();
        std::vector<LinhaBoleto> titulos;
        for (Q_ParametrosPlugBoleto.First(); !Q_ParametrosPlugBoleto.Eof(); Q_ParametrosPlugBoleto.Next())
            titulos.push_back(LinhaAtual(Q_ParametrosPlugBoleto));
        if (!titulos.empty()) {
            exibirLog("Incluindo Boletos no PlugBoleto. Por Favor, Aguarde...", CorLog::Preto);
            // Every title without our-number gets one, titles that have one keep it; then the
            // registration, the PDFs of the sale and the batch print.
            ProcessaBoletosWeb(banco, std::move(titulos), "Print", "", true, "GESTAO_VENDAS", "E-DOC");
        }
    } catch (const SilentAbort&) {
        // The service's warning was shown already.
    } catch (const std::exception& e) {
        exibirLog(e.what(), CorLog::Vermelho);
    }
    try {
        for (int chave : {9, 10, 12, 13}) LimpaClausulaIn(chave);
        fecharConsultasPlugBoleto();
    } catch (const std::exception& e) {
        exibirLog(e.what(), CorLog::Vermelho);
    }
}

void TF_eDoc::boletosPosEnvio(const std::vector<double>& Notas) {
    try {
        const LogManager log = logTela();
        if (gerenciarBoletos(lerNotasBoleto(Notas), tipoRemessaContaPadrao(), log, producaoBoletosPadrao(log)))
            incluirBoletosPlugBoleto();
    } catch (const std::exception& e) {
        exibirLog(e.what(), CorLog::Vermelho);
    }
}

} // namespace orbek
