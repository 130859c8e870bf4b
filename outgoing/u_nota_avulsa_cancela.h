#pragma once
// TF_Nota_Avulsa_Cancela ("Cancelamento de Nota Fiscal de Saída Avulsa"): cancels a stand-alone note
// printed on paper. It refuses when the note's transfer was already received at the destination
// company's site; otherwise, in one transaction, it cancels the note, records the reason, returns
// the note's fixed assets to where they were and cancels the note's titles that carry a collection
// instruction. No control of the list opens it (docs/outgoing.md); CancelaNotaPapel is its opener.
//
// TF_Nota_Avulsa_Detalhe_Desconto ("Detalhes Desconto"): one discount line of a note, its value the
// percentage of the note's products total.
#include "platform/db/db.h"

#include <string>

namespace orbek {

class TF_Nota_Avulsa;

// The note a cancellation acts on: its key, its category and the company of the list's box.
struct NotaCancelamentoPapel {
    double SequencialNotaSaida = 0;
    double Categoria = 0;
    double Empresa = 0;
};

// The whole cancellation of a paper note with this reason (at most 40 characters, empty allowed),
// all or nothing: in its own transaction, or in the caller's (a savepoint; the caller commits).
// A transfer received at the destination: "Não é possível cancelar a Nota de Saída porque já existe
// uma Nota de Entrada de mesmo número ligada à ela! ", raised before anything is written; a
// destination company whose site is not configured is refused by the site registry.
void CancelaNotaAvulsaPapel(db::Database& Banco, const NotaCancelamentoPapel& Nota, const std::string& Motivo);

class TF_Nota_Avulsa_Cancela {
public:
    explicit TF_Nota_Avulsa_Cancela(TF_Nota_Avulsa* Lista);
    static constexpr const char* Caption = "Cancelamento de Nota Fiscal de Saída Avulsa";

    std::string Edit1;  // "Motivo do Cancelamento"
    std::string sql_Destino;
    db::Query Q_Transferencia, Q_Destino;

    // Asks the reason; OK cancels after the confirmation. False when cancelled or refused.
    bool ShowModal();
    // After the confirmation "Confirma o cancelamento da Nota de Saida!" (Yes only): the
    // cancellation; its errors are raised.
    bool B_OkClick();

private:
    TF_Nota_Avulsa* lista_;
};

// The dialog while one is open.
extern TF_Nota_Avulsa_Cancela* F_Nota_Avulsa_Cancela;

// The products total's share: PERCENTUAL x TOTAL_PRODUTOS / 100, to the cent.
double ValorDescontoPercentual(double Percentual, double TotalProdutos);

class TF_Nota_Avulsa_Detalhe_Desconto {
public:
    static constexpr const char* Caption = "Detalhes Desconto";
    // The four kinds of the radio group: "Promocional", "Especial", "Concedido", "Troca".
    static constexpr const char* Tipos[4][2] = {{"Promocional", "PR"}, {"Especial", "ES"}, {"Concedido", "CO"}, {"Troca", "TR"}};

    // The discount row its opener gives (fields TIPO, PERCENTUAL, VALOR) and the note whose
    // TOTAL_PRODUTOS counts.
    TF_Nota_Avulsa_Detalhe_Desconto(db::DataSet* Desconto, db::DataSet* Nota) : desconto_(Desconto), nota_(Nota) {}
    static constexpr const char* PrimeiroCampo = "TIPO";
    // Leaving "Percentual": VALOR := PERCENTUAL x the note's products total / 100 (row in edit).
    void PERCENTUALExit();

private:
    db::DataSet* desconto_;
    db::DataSet* nota_;
};

} // namespace orbek
