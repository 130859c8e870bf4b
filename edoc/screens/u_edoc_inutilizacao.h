#pragma once
// TF_Inutilizacao_eDoc ("Inutilização", NF-e and NFS-e) and TF_Inutilizacao_CTe ("Inutilização
// CTe"): the entry of a range of numbers to void through the document manager and the history of
// the voided ranges. The rules, the request and the store are InutilizacaoEDoc's.
#include "edoc/nfe/inutilizacao_edoc.h"
#include "forms/c_detail_grid5.h"
#include "platform/ui/controls.h"

#include <QTableWidget>

namespace orbek {

class TF_Inutilizacao_eDoc : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_Inutilizacao_eDoc(QWidget* Owner, net::Settings Http = net::defaultSettings(), bool CTe = false);

    // Non-zero: NFS-e (called by the manager before showing).
    void setarTipoInutilizacao(int NFSe);
    // "&Inutilizar": asks, checks, voids; the result shown.
    void B_GravaClick(QObject* Sender) override;
    void inutiliza();
    void atualizaGrid();
    const std::string& protocolo() const { return protocolo_; }
    const std::string& retorno() const { return retorno_; }

    ui::Edit *edtSerie, *edtFaixaInicial, *edtFaixaFinal, *edtMotivo, *edtEmitente;
    ui::ComboBox *cbOperacao, *cbEmpresa;
    ui::Label* lblEmitente;
    ui::Button* btnPesquisaEmitente;  // CT-e
    QTableWidget* gridHistorico;
    // The server's date (its two-digit year is sent).
    std::function<db::DateTime()> dataServidor;

protected:
    TipoInutilizacao tipo_;
    net::Settings http_;
    std::vector<double> empresas_;
    double emitente_ = 0;
    std::string protocolo_, retorno_;
    double empresaAtual() const;
    void limpaEntrada();
};

class TF_Inutilizacao_CTe : public TF_Inutilizacao_eDoc {
    Q_OBJECT
public:
    explicit TF_Inutilizacao_CTe(QWidget* Owner, net::Settings Http = net::defaultSettings());
    // The chosen company's own CT-e emitter.
    void setarEmitenteDefault();
    // The typed emitter code looked up among the carriers issuing CT-e.
    void edtEmitenteExit(QObject* Sender);
    // The lookup of the carriers issuing CT-e (F3 in the emitter field, or its button).
    void btnPesquisaEmitenteClick(QObject* Sender);
};

} // namespace orbek
