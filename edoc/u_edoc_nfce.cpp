// The manager screen's point-of-sale calls: the state lives in NFCePontoVenda (edoc/nfce.*),
// created with the screen's HTTP settings and writing to its log.
#include "edoc/u_edoc.h"

namespace orbek {

NFCePontoVenda& TF_eDoc::pontoVenda() {
    if (!pontoVenda_)
        pontoVenda_ = std::make_unique<NFCePontoVenda>(http_, [this](const std::string& t, CorLog c) { exibirLog(t, c); });
    return *pontoVenda_;
}

void TF_eDoc::setarParametrosEDocNFCe(double empresa, TTipoConexao tipoConexao, double Sequencial_PDV,
                                      TOrigemEnvio_Log Origem_Envio_log) {
    pontoVenda().setarParametrosEDocNFCe(empresa, tipoConexao, Sequencial_PDV, Origem_Envio_log);
}

double TF_eDoc::GerarNFCeNumeroLote(TTipoEnvioNFCe TipoEnvio) { return pontoVenda().GerarNFCeNumeroLote(TipoEnvio); }

} // namespace orbek
