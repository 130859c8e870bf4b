// The loading-list page's "Desfazer Faturamento": the selected notes' invoicing undone one note at a
// time. Each note is one unit of work (the reclassification webhook, the note package's undo and
// the retained ICMS-ST control rows): it is undone whole or not at all; notes undone before a
// failing one stay undone.
#include "edoc/screens/regras_documentos.h"
#include "edoc/manager/servicos_edoc.h"
#include "edoc/nfe/transmissao_nfe.h"
#include "edoc/screens/u_edoc.h"
#include "frame/rotinas.h"
#include "platform/db/db.h"
#include "platform/db/transacao.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <libpq-fe.h>

namespace orbek {

namespace {

// Whether the outgoing note of the electronic note has an invoiced order (a failed lookup: no).
bool pedidoFaturadoNota(double IdNotaFiscal) {
    try {
        const db::Result r = db::databaseByAlias(db::kDataBaseAlias)
                                 .execute("select coalesce(max(sequencial_pedido_faturado), 0) > 0 from orbek_mat.nota_saida"
                                          " where id_nota_fiscal = $1",
                                          {db::Value(IdNotaFiscal)});
        return PQntuples(r.get()) > 0 && std::string(PQgetvalue(r.get(), 0, 0)) == "t";
    } catch (const std::exception&) {
        return false;
    }
}

bool temControleICMSSTRetido(double SequencialNotaSaida) {
    const db::Result r = db::databaseByAlias(db::kDataBaseAlias)
                             .execute("select exists (select 1 from orbek_ven.controle_icmsst_retido"
                                      " where sequencial_nota_saida = $1)",
                                      {db::Value(SequencialNotaSaida)});
    return PQntuples(r.get()) > 0 && std::string(PQgetvalue(r.get(), 0, 0)) == "t";
}

} // namespace

std::vector<DocumentoSelecionado> TF_eDoc::documentosDesfazer(db::Query& Selecao) {
    // The re-delivery mark is the loading-list row's; the selection query does not carry it.
    std::vector<double> reentregas;
    if (pagina_ == Pagina::Romaneio && Q_Romaneio.Active())
        for (Q_Romaneio.First(); !Q_Romaneio.Eof(); Q_Romaneio.Next())
            if (Q_Romaneio.FieldByName("SEL").asFloat() == 1 && Q_Romaneio.FieldByName("REENTREGA").asString() == "Sim")
                reentregas.push_back(Q_Romaneio.FieldByName("ID_NOTA_FISCAL").asFloat());
    std::vector<DocumentoSelecionado> docs;
    for (const NotaSelecionadaNFe& n : lerSelecaoNFe(Selecao)) {
        DocumentoSelecionado d;
        d.situacao = n.situacao;
        d.forma_emissao = n.forma_emissao;
        d.numero_documento = n.numero_documento;
        d.pedidoFaturado = pedidoFaturadoNota(n.id_nota_fiscal);
        d.reentrega = std::find(reentregas.begin(), reentregas.end(), n.id_nota_fiscal) != reentregas.end();
        docs.push_back(d);
    }
    return docs;
}

void TF_eDoc::btnDesfazerClick(QObject*) {
    db::Query& selecao = selecionarNFe();
    if (const auto aviso = verificaSelecaoFaturamento(documentosDesfazer(selecao), ContextoDocumento::NFe)) {
        ui::warning(QString::fromStdString(*aviso));
        return;
    }
    if (ui::confirm(ui::u("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?")) != ui::mrYes) return;
    double reentregasRomaneio = 0;
    if (Q_Romaneio.Active() && !Q_Romaneio.IsEmpty()) {
        Q_Romaneio.First();
        reentregasRomaneio = Q_Romaneio.FieldByName("QTDE_REENTREGA").asFloat();
    }
    if (reentregasRomaneio > 0 && reentregasRomaneio != V_QtdeReentradaSelecionado &&
        ui::confirm(ui::u("Atenção! Este Romaneio possui pedidos de Reentrega que não foram selecionados. Deseja continuar?")) !=
            ui::mrYes)
        return;

    // The rows to undo, read before any of them changes the list.
    struct Linha {
        double id_nota_fiscal, sequencial_romaneio, sequencial_pedido, sequencial_nota_saida;
        bool reentrega;
    };
    std::vector<Linha> linhas;
    for (Q_Romaneio.First(); !Q_Romaneio.Eof(); Q_Romaneio.Next())
        if (Q_Romaneio.FieldByName("SEL").asFloat() == 1)
            linhas.push_back({Q_Romaneio.FieldByName("ID_NOTA_FISCAL").asFloat(),
                              Q_Romaneio.FieldByName("SEQUENCIAL_ROMANEIO").asFloat(),
                              Q_Romaneio.FieldByName("SEQUENCIAL_PEDIDO").asFloat(),
                              Q_Romaneio.FieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat(),
                              Q_Romaneio.FieldByName("REENTREGA").asString() == "Sim"});
    std::vector<double> ids;
    for (const Linha& l : linhas) ids.push_back(l.id_nota_fiscal);

    habilitarBotoes(false, false);
    db::Database& banco = db::databaseByAlias(db::kDataBaseAlias);
    try {
        for (const Linha& l : linhas) {
            db::EmTransacao(banco, "desfazer_faturamento_edoc", [&] {
                // A webhook refusal fails the note before the package runs.
                enviarWebhookReclassificacao(db::fixedNumber(l.sequencial_romaneio, 0), "D");
                banco.execute("call pkg_nota_saida.desfazer_faturamento($1, $2)",
                              {db::Value(l.sequencial_romaneio), db::Value(l.sequencial_pedido)});
                if (!l.reentrega && temControleICMSSTRetido(l.sequencial_nota_saida)) {
                    AtualizarControleICMSSTRetido(db::fixedNumber(l.sequencial_nota_saida, 0));
                    excluirControleICMSSTRetido(l.sequencial_nota_saida);
                }
            });
        }
    } catch (...) {
        habilitarBotoes(true, true);
        reselecionarDocumentos(ids);
        throw;
    }
    ui::information(ui::u("Processamento Concluído!"));
    reselecionarDocumentos(ids);
    habilitarBotoes(true, false);
}

} // namespace orbek
