#pragma once
// "Remessa de Cobrança (Boletos)": the host's entry of the collection remittance of receivable
// titles. It lists the open collection titles that have an our number, writes the chosen ones'
// remittance file with the chosen instruction and layout through the boleto routines
// (GeraRemessaCobrancaReceber), and reads a bank's
// collection return and applies it with the main ERP's STAND-IN (pkg_retorno_cobranca,
// db/schema/0724), which settles each title the bank reports settled, once.
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form.h"

#include <string>
#include <vector>

namespace orbek::host {

// The open collection titles with an our number, with their bank and account.
const char* SqlTitulosRemessaCobranca();

class HostRemessaCobranca : public ui::Form {
    Q_OBJECT
public:
    HostRemessaCobranca(QWidget* owner, db::Database& banco);
    ~HostRemessaCobranca() override;

    void AbreTitulos();
    // The selected rows (or the current one) into the remittance file; the number of titles written,
    // 0 when nothing was written (the refusal is shown).
    int B_RemessaClick(QObject* Sender);
    // Reads the return file and applies it to the account's titles; the number of titles settled.
    int B_RetornoClick(QObject* Sender);

    db::Query Q_Titulos;
    db::DataSource DS_Titulos;
    ui::Edit* edtArquivo;
    ui::Edit* edtNumeroArquivo;
    ui::Edit* edtData;
    ui::Edit* edtRetorno;
    ui::Edit* edtConta;
    ui::Edit* edtTipoBaixa;
    // The instruction sent for the chosen titles (registration first) and the layout ("Padrão do
    // banco", "CNAB 240", "CNAB 400": bank 104 writes either).
    ui::ComboBox* cbInstrucao;
    ui::ComboBox* cbLeiaute;
    ui::DBGrid* grdTitulos;
    ui::Button* B_Remessa;
    ui::Button* B_Retorno;

private:
    std::vector<double> titulosEscolhidos();
    db::Database& banco_;
};

} // namespace orbek::host
