#pragma once
// TF_ManifestoCargaDetalhe ("Manifesto Carga Detalhe"): a new cargo manifest for a freight bill,
// opened by the freight-bill list's "&Manifesto". The number shown is the proposal; the manifest
// is saved (its number taken under the lock) when the bill's notes are first added (F8 or the
// button); the items list shows its notes and "&Exclui" removes the chosen line.
#include "invoicing/freight/manifesto_carga_regras.h"

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace orbek {

class TF_ManifestoCargaDetalhe : public QDialog {
public:
    // A new manifest for the bill NumeroCtrc, or (IdManifesto) the manifest of that key with its
    // number, date, observation, bill and lines.
    TF_ManifestoCargaDetalhe(ManifestoCarga& Manifestos, double NumeroCtrc, QWidget* Parent = nullptr,
                             double IdManifesto = 0);

    QLabel* DBEdit1 = nullptr;           // "Número Manifesto"
    QLabel* RedivaDBDateTimeEdit1 = nullptr;  // "Data Emissão"
    QPlainTextEdit* DBMemo1 = nullptr;   // "Observação"
    QLineEdit* DBNumEdit2 = nullptr;     // "Frete CTRC" (its number)
    QPushButton* SpeedButton2 = nullptr; // add the bill's notes (F8)
    QPushButton* b_Exclui = nullptr;
    QTableWidget* DBGrid1 = nullptr;

    double IdManifesto() const { return id_; }
    // F8: saves the manifest when new, then adds the bill's notes.
    void SpeedButton2Click();
    void b_ExcluiClick();
    // F3 in the bill's field: the company's bills, newest first; the chosen number goes into it.
    void PesquisaFrete();
    static std::string SqlPesquisaFrete();

    // Closing with an observation changed (or typed on a new manifest) asks "Dados alterados. Deseja
    // gravar o registro?": Yes saves it (a new manifest with its bill), No leaves it, Cancel keeps
    // the detail open.
    void reject() override;

protected:
    void keyPressEvent(class QKeyEvent* Evento) override;

private:
    double freteDigitado();
    void atualizaItens();
    ManifestoCarga& manifestos_;
    db::Database& banco_;
    double id_ = 0;
    QString observacaoGravada_;
};

} // namespace orbek
