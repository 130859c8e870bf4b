#pragma once
// "Lote de Pagamento (substituto)": the host's STAND-IN for the main ERP's payment batch. It lists
// the open, approved payable titles that have a payment instruction and puts the chosen ones into a
// new electronic payment batch of a paying account (pkg_lote_pagamento, db/schema/0722), which the
// screen "Enviar Pagamento Eletrônico para o Banco" then sends.
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form.h"

#include <vector>

namespace orbek::host {

// The titles a batch may take (open, approved, with a payment instruction, in no open batch).
const char* SqlTitulosLotePagamento();
// The new batch of the account for the date with the titles; refused (nothing written) as the
// stand-in's package refuses. Returns the batch's key.
double CriaLotePagamento(db::Database& Banco, double Conta, const db::DateTime& Data, const std::vector<double>& Titulos);

class HostLotePagamento : public ui::Form {
    Q_OBJECT
public:
    HostLotePagamento(QWidget* owner, db::Database& banco);
    ~HostLotePagamento() override;

    void AbreTitulos();
    // The selected rows (or the current one) into a new batch; the batch's key, 0 when nothing.
    double B_GeraClick(QObject* Sender);

    db::Query Q_Titulos;
    db::DataSource DS_Titulos;
    ui::Edit* edtConta;
    ui::Edit* edtData;
    ui::DBGrid* grdTitulos;
    ui::Button* B_Gera;

private:
    db::Database& banco_;
};

} // namespace orbek::host
