// The loading-list page's mail after a send or an e-mail re-send: the carrier's e-mail of the
// selected notes' loading lists, then each client's dispatch file of its authorised notes. Both
// only queue notifications; their failures are lines of the progress log.
#include "edoc/nfe/arquivo_expedicao.h"
#include "edoc/nfe/email_expedicao.h"
#include "edoc/screens/u_edoc.h"

#include "frame/rotinas.h"
#include "platform/db/db.h"

namespace orbek {

void TF_eDoc::expedicaoRomaneio(const std::vector<double>& Notas) {
    if (pagina_ != Pagina::Romaneio || Notas.empty()) return;
    try {
        std::vector<NotaSelecionadaTransportadora> transportadora;
        std::vector<NotaArquivoExpedicao> expedicao;
        for (const double id : Notas) {
            db::Query q;
            q.SQL().Add("select nf.id_nota_fiscal, coalesce(nf.situacao, '') as situacao, nf.codigo_empresa, nf.id_entidade_dest,");
            q.SQL().Add("       coalesce(e.nome, '') as nome, trim(to_char(nf.numero_documento, 'FM999999999999999')) as numero,");
            q.SQL().Add("       coalesce(trim(to_char(ns.sequencial_pedido, 'FM999999999999999')), '') as pedido");
            q.SQL().Add("  from orbek_nfe.nota_fiscal nf");
            q.SQL().Add("  left join orbek_ven.entidade e on e.id_entidade = nf.id_entidade_dest");
            q.SQL().Add("  left join lateral (select s.sequencial_pedido from orbek_mat.nota_saida s where s.id_nota_fiscal = nf.id_nota_fiscal");
            q.SQL().Add("                      order by s.sequencial_nota_saida limit 1) ns on true");
            q.SQL().Add(" where nf.id_nota_fiscal = :ID::double precision");
            q.ParamByName("ID").setAsFloat(id);
            q.Open();
            if (q.Eof()) continue;
            const std::string situacao = q.FieldByName("SITUACAO").asString();
            transportadora.push_back({id, situacao, q.FieldByName("CODIGO_EMPRESA").asFloat()});
            // A file goes only with an authorised note.
            if (situacao == "A")
                expedicao.push_back({q.FieldByName("ID_ENTIDADE_DEST").asFloat(), id, q.FieldByName("NOME").asString(),
                                     q.FieldByName("CODIGO_EMPRESA").asFloat(), q.FieldByName("NUMERO").asString(),
                                     q.FieldByName("PEDIDO").asString()});
        }
        std::string chave;
        if (Q_Romaneio.Active() && !Q_Romaneio.IsEmpty()) chave = numeroDocumentoTexto(Q_Romaneio.FieldByName("ID_NOTA_FISCAL").asFloat());
        EnviarEmailTransportadora(transportadora, chave, logTela());
        enviarArquivoExpedicao(expedicao, logTela());
    } catch (const std::exception& e) {
        exibirLog(e.what(), CorLog::Vermelho);
    }
}

} // namespace orbek
