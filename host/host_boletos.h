#pragma once
// "Boletos em formulário": the host's stand-in for its outgoing-notes boleto print. It lists the
// open receivable titles with the columns the banking library's pre-printed boleto routines read
// (its own statement), takes the first boleto number and hands the list and its text printer to
// the chosen routine (Banco do Brasil, Bradesco, Credinosp, Banco Real or the Morvaje form).
#include "host/host_banking.h"
#include "platform/db/db.h"
#include "platform/textprint/text_printer.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form.h"

#include <string>

namespace orbek::host {

// The host's statement of the titles (parameter :primeiro, the first boleto number).
const char* SqlTitulosBoleto();

class HostBoletosFormulario : public ui::Form {
    Q_OBJECT
public:
    HostBoletosFormulario(QWidget* owner, db::Database& banco, BankingExport exportacao);
    ~HostBoletosFormulario() override;

    // Reads the titles again with the number in edtPrimeiroBoleto; false (with a message) when
    // the number is not a whole number from 1.
    bool AbreTitulos();
    // Runs the export on the list and the host's text printer; errors are shown.
    void Imprime(const std::string& exportacao);

    db::Query Q_Titulos;
    db::DataSource DS_Titulos;
    textprint::TextPrinter RDprint;
    ui::Edit* edtPrimeiroBoleto;
    ui::DBGrid* grdTitulos;

private:
    BankingExport exportacao_;
};

} // namespace orbek::host
