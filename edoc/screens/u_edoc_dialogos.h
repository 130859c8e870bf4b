#pragma once
// The manager screen's three small dialogs: the observation editor (TF_eDocObservacao), the
// confirmation of the next pre-printed form's number (TF_eDocValidaNumeroNota) and the NFS-e key
// typed from the city's site (TF_eDocSetaChaveNFSe). Their rules are in edoc/screens/dialogos_edoc.*.
#include "edoc/screens/dialogos_edoc.h"
#include "forms/c_detail_grid5.h"
#include "forms/c_filter.h"
#include "forms/c_filter5.h"
#include "platform/ui/controls.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orbek {

class TF_eDocObservacao : public TF_DetailGrid5 {
    Q_OBJECT
public:
    // Tipo: "ne", "ns", "ct" or "mdf"; Documentos: the selection the opener hands over; Texto: the
    // observation of the document the opener read; SituacaoPrimeira: the first selected note's.
    TF_eDocObservacao(QWidget* Owner, std::string Tipo, std::vector<double> Documentos, const std::string& Texto,
                      const std::string& SituacaoPrimeira);
    // Writes (after the question for several documents) and closes.
    void B_GravaClick(QObject* Sender) override;
    ui::Memo* MemoObservacoes;

private:
    std::string tipo_;
    std::vector<double> documentos_;
};

class TF_eDocValidaNumeroNota : public TFilter5 {
    Q_OBJECT
public:
    explicit TF_eDocValidaNumeroNota(QWidget* Owner = nullptr);
    double v_numero_nota = 0;
    ui::Edit* edtNumero;
    // OK only for the expected number; otherwise its message and the dialog stays open.
    void SpeedButton2Click(QObject* Sender) override;
};

class TF_eDocSetaChaveNFSe : public TFilter {
    Q_OBJECT
public:
    // Banco: the manager's NFS-e database (none: the ODBC one of the workstation's data source).
    explicit TF_eDocSetaChaveNFSe(QWidget* Owner = nullptr, std::unique_ptr<BancoNFSeManager> Banco = nullptr);
    ui::Edit* edNFSe;
    ui::Edit* edChave;
    void B_OKClick(QObject* Sender) override;

private:
    std::unique_ptr<BancoNFSeManager> banco_;
};

// The NFS-e send's key step: the key dialog shown modally with the batch's last note number filled
// in (Banco: the manager's NFS-e database for each showing; none: the workstation's data source).
std::function<void(const std::string& NumeroNota)>
pedidoChaveNFSe(QWidget* Owner, std::function<std::unique_ptr<BancoNFSeManager>()> Banco = {});

} // namespace orbek
