#pragma once
// F_Nota_Faturada: the host's stand-in for its outgoing-notes screen, as far as the banking
// library's duplicate prints use it. It lists the outgoing notes (Q_Nota_Fiscal, several may be
// selected), keeps the host's statements of the duplicates, writes the selection into the
// session's IN-lists (key 0 the notes, key 2 their open titles) and hands itself to the chosen
// duplicate print ("Duplicata Trumovelks": the text file; "Duplicata Trovaldia": the pre-printed
// form, whose commission clause is asked again on every run).
#include "forms/nota_faturada.h"
#include "host/host_banking.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form.h"

#include <string>
#include <vector>

namespace orbek::host {

class HostNotaFaturada : public ui::Form, public TF_Nota_Faturada {
    Q_OBJECT
public:
    HostNotaFaturada(QWidget* owner, db::Database& banco, BankingExport exportacao);
    ~HostNotaFaturada() override;

    // Reads the notes again.
    void AbreNotas();
    // The selected notes (the current one when none is selected).
    std::vector<double> NotasSelecionadas();
    // Writes the selection into the IN-lists and runs the export; errors are shown.
    void Imprime(const std::string& exportacao);

    db::DataSource DS_Nota_Fiscal;
    ui::DBGrid* grdNotas;

private:
    db::Database& banco_;
    BankingExport exportacao_;
};

} // namespace orbek::host
