#pragma once
// TF_NFe (" Nota Fiscal Eletrônica"): the progress form of the electronic-note generation run, and
// TF_NFe_Msg ("Atenção"): the notes that produced no NF-e text. The run itself is
// edoc/nfe/nfe_txt_geracao.*; the form shows its phases and its messages.
#include "edoc/nfe/nfe_txt_geracao.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QProgressBar;
class QTableWidget;

namespace orbek {

namespace report {
class Document;
}

// The keys of a run's source notes; the first `count` are used.
using TNronf = std::array<double, kMaximoNotasNFe>;

class TF_NFe : public ui::Form {
    Q_OBJECT
public:
    explicit TF_NFe(QWidget* Owner = nullptr);
    // The run (see ExecutaGeracaoNFe) with its progress, the batch file's message, the dialog of
    // the notes not generated, the conference DANFE (funcaoEmissor 1 and the company's
    // IMPRIME_DANFE_CONFERENCIA 1) and, for the own web emitter, the offer to transmit.
    void gerarNFe(const TNronf& nronf, int count, const std::string& tpnf, double nfini, int funcaoEmissor);

    ui::Label* lblBuscandoNFs;
    ui::Label* lblMontandoNFe;
    ui::Label* lblGravandoNFe;
    QProgressBar* GaugeProgressao;

    // Where the conference DANFE goes; unset: the preview window (TF_Preview).
    std::function<void(std::shared_ptr<const report::Document>)> previewRelatorio;
};
extern ui::FormRef<TF_NFe> F_NFe;

// The caller's order: creates TF_NFe owned by Owner into F_NFe, shows it, runs gerarNFe once and
// releases the form (also when the run fails). Registered for the payables at library load.
void GeraNFeFormulario(QWidget* Owner, const std::vector<double>& Notas, const std::string& Tpnf, double Nfini,
                       int FuncaoEmissor);

class TF_NFe_Msg : public ui::Form {
    Q_OBJECT
public:
    explicit TF_NFe_Msg(QWidget* Owner = nullptr);
    // Rows of four strings: key, "Nota: " + number, "Série: " + series, "Destinatário: " +
    // recipient; the grid shows strings 2 to 4 of the first mtx_linha rows.
    void preencher_grid(const std::vector<std::array<std::string, 4>>& mtx_nota, int mtx_linha);
    void FormShow(QObject* Sender);
    void BitBtn_DicaClick(QObject* Sender);
    void BitBtn_OkClick(QObject* Sender);

    ui::Label* Label1;
    QTableWidget* StringGrid1;
    ui::Button* BitBtn_Ok;
    ui::Button* BitBtn_Dica;
    ui::GroupBox* Panel_Dica;
    ui::Memo* Memo1;
};

// The web emitter's page for its host and port ("http://<ip>:<port>/orbek-nfe/"); empty when the
// host or port is not one an address may carry.
std::string EnderecoEmissorNFe(const std::string& Ip, const std::string& Porta);

} // namespace orbek
