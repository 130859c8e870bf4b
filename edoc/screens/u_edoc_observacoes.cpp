// The manager screen's observation buttons of the loading-list and purchase-order pages: the
// observation editor of the selected notes, once the selection passes its check.
#include "edoc/screens/regras_documentos.h"
#include "edoc/nfe/transmissao_nfe.h"
#include "edoc/screens/u_edoc.h"
#include "edoc/screens/u_edoc_dialogos.h"
#include "platform/db/db.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"

namespace orbek {

void TF_eDoc::observacoes() {
    const std::vector<NotaSelecionadaNFe> notas = lerSelecaoNFe(selecionarNFe());
    std::vector<DocumentoSelecionado> docs;
    for (const NotaSelecionadaNFe& n : notas) {
        DocumentoSelecionado d;
        d.situacao = n.situacao;
        d.numero_documento = n.numero_documento;
        docs.push_back(d);
    }
    if (const auto aviso = verificaSelecaoObservacoes(docs)) {
        ui::warning(QString::fromStdString(*aviso));
        return;
    }
    // Entry notes keep their additional observations, outgoing notes the body's.
    const bool entrada = notas.front().tipo_documento == "E";
    db::Query obs;
    obs.SQL().Add(entrada ? "select coalesce(max(observacoes_adicionais), '') as observacoes from orbek_mat.nota_entrada"
                          : "select coalesce(max(observacoes_corpo), '') as observacoes from orbek_mat.nota_saida");
    obs.SQL().Add(" where id_nota_fiscal = :ID::double precision");
    obs.ParamByName("ID").setAsFloat(notas.front().id_nota_fiscal);
    obs.Open();
    std::vector<double> ids;
    for (const NotaSelecionadaNFe& n : notas) ids.push_back(n.id_nota_fiscal);
    ui::showModalAndFree(ui::create<TF_eDocObservacao>(this, std::string(entrada ? "ne" : "ns"), ids,
                                                      obs.FieldByName("OBSERVACOES").asString(), notas.front().situacao));
}

} // namespace orbek
