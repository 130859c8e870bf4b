#pragma once
// What the settlement dialogs share: the unit a settlement is written in (a transaction of its own,
// or a savepoint inside a transaction someone else owns, such as the goods-return wizard's), the
// delete of a cached row applied at once, the settlement screen they work on, a configuration switch
// and the look of an edit that may or may not be typed in.
#include "platform/db/db.h"
#include "platform/db/transacao.h"

#include <QWidget>

class QGridLayout;

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace orbek {

class TF_Recebimento_Titulo;
class DetailGridBase;

namespace ui {
class DBDateEdit;
class DBEdit;
class DBGrid;
class Form;
}

class UnidadeRecebimento {
public:
    explicit UnidadeRecebimento(std::string Ponto) : ponto_(std::move(Ponto)) {}
    // Starts a transaction when none is open, else a savepoint; nothing when already open.
    void Abre(db::Database& Banco);
    // Commits (or releases the savepoint) when Grava, else rolls back (to the savepoint).
    void Fecha(bool Grava);
    bool Aberta() const { return unidade_.has_value(); }

private:
    std::string ponto_;
    db::Database* banco_ = nullptr;
    std::optional<db::UnidadeTransacao> unidade_;
};

// Deletes the data set's current row and applies it at once (under the apply's own savepoint when a
// transaction is open); a failed apply drops the pending delete and raises the error again.
void ExcluiAplicandoRecebimento(db::Query& Dados);

// The save of a settlement's record dialog inside the unit its list opened: post and apply (under
// the apply's own savepoint), nothing committed; a failed save puts the row back into edit with
// what was typed and raises the error again. Outside a transaction it refuses with Recusa.
void GravaNaUnidadeRecebimento(DetailGridBase& Dialogo, const char* Recusa);

// The open settlement screen; a refusal when there is none.
TF_Recebimento_Titulo& TelaRecebimentoAberta();

// A whole-number configuration value (0 when empty).
int ConfiguracaoRecebimento(const char* Coluna);

// An edit that can be typed in (window colour) or not (read-only, button-face colour).
void PintaEditavelRecebimento(QWidget* Campo, bool Editavel);

// The body of a settlement dialog: a widget under the form's tool bar, laid out on the grid returned.
QGridLayout* CorpoRecebimento(ui::Form& Dialogo, QWidget*& Corpo);
// A read-only grid that selects whole rows, over Fonte (none when null).
ui::DBGrid* GradeRecebimento(QWidget* Corpo, const char* Nome, db::DataSource* Fonte);
// The columns of the settlement's titles: species, number, gross, additions, discounts, net.
void ColunasTitulosRecebimento(ui::DBGrid* Grade);
// An edit and a date edit over Campo of Fonte.
ui::DBEdit* EdicaoRecebimento(QWidget* Corpo, const char* Nome, db::DataSource* Fonte, const char* Campo);
ui::DBDateEdit* DataRecebimento(QWidget* Corpo, const char* Nome, db::DataSource* Fonte, const char* Campo);

// The OK of a settlement dialog whose unit is open: Grava writes, then the unit is committed. On any
// error nothing stays: the unit goes back, Cancela undoes the screen's pending work, the dialog's
// result is Cancel and the error is raised again.
void ConcluiUnidadeRecebimento(ui::Form& Dialogo, const std::function<void(bool)>& FechaUnidade,
                               const std::function<void()>& Grava, const std::function<void()>& Cancela);

} // namespace orbek
