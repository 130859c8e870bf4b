// The manager's "Certificados": the certificate and guide dialog of the stand-alone notes for each
// selected document, through the entry that library registers at load.
#include "edoc/screens/u_edoc.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <utility>
#include <vector>

namespace orbek {

namespace {
AbreCertificadoEDoc& abreCertificado() {
    static AbreCertificadoEDoc abre;
    return abre;
}
} // namespace

void RegistraCertificadosEDoc(AbreCertificadoEDoc Abre) { abreCertificado() = std::move(Abre); }

void CertificadosEDoc(TF_eDoc& Gerenciador) {
    if (!abreCertificado()) {
        ui::information(ui::u("A impressão de certificados ainda não está disponível nesta versão."));
        return;
    }
    db::Query& selecao = Gerenciador.selecionarNFe();
    if (selecao.IsEmpty()) {
        ui::information(ui::u("Nenhum Documento Selecionado!"));
        return;
    }
    // The documents first: the dialogs may reopen the manager's queries.
    std::vector<std::pair<double, double>> documentos;
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        documentos.emplace_back(selecao.FieldByName("ID_NOTA_FISCAL").asFloat(), selecao.FieldByName("CODIGO_EMPRESA").asFloat());
    for (const auto& [id, empresa] : documentos) abreCertificado()(id, empresa);
}

} // namespace orbek
