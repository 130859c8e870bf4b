/*
 * Runs settlement writes inside one database unit and builds the widgets the settlement dialogs
 * have in common. UnidadeRecebimento holds the unit from Abre to Fecha, and the save and delete
 * helpers apply cached changes without ending the transaction themselves.
 * ConcluiUnidadeRecebimento closes a unit through callbacks, so one handler covers both a failed
 * write and a failed commit.
 */
#include "receivables/recebimento_unidade.h"

#include "forms/c_detail_grid5.h"
#include "frame/u_orbek.h"
#include "platform/db/errors.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form.h"
#include "receivables/u_recebimento_titulo.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPalette>

namespace orbek {

void UnidadeRecebimento::Abre(db::Database& Banco) {
    // A second call keeps the first unit and its database, even when Banco is a different one.
    if (unidade_) return;
    unidade_.emplace(Banco, ponto_);
    banco_ = &Banco;
}

// When Confirma throws, the reset below is not reached and unidade_ stays set, so a later
// Fecha(false) can still roll the unit back.
void UnidadeRecebimento::Fecha(bool Grava) {
    if (!unidade_) return;
    // A transaction of the unit's own that is no longer open has nothing left to commit.
    if (Grava && banco_->InTransaction()) unidade_->Confirma();
    unidade_.reset(); // takes back what was not confirmed
    banco_ = nullptr;
}

void ExcluiAplicandoRecebimento(db::Query& Dados) {
    Dados.Delete();
    try {
        Dados.ApplyUpdates();
    } catch (...) {
        Dados.CancelUpdates();
        throw;
    }
    Dados.CommitUpdates();
}

// The transaction test comes before the post, so a refusal leaves the row unposted, although
// ExecutaOnExit has already run.
void GravaNaUnidadeRecebimento(DetailGridBase& Dialogo, const char* Recusa) {
    Dialogo.ExecutaOnExit();
    db::Query& dados = *Dialogo.MainTable;
    if (!dados.database()->InTransaction()) throw Refusal(Recusa, Refusal::Kind::Error);
    try {
        dados.Post();
        dados.ApplyUpdates();
    } catch (...) {
        // An error from Altera is swallowed here so that the throw below raises the save's own
        // error.
        try {
            Dialogo.Altera();
        } catch (...) {
        }
        throw;
    }
    dados.CommitUpdates();
}

TF_Recebimento_Titulo& TelaRecebimentoAberta() {
    if (!F_Recebimento_Titulo) throw Refusal("A tela de liquidação de títulos não está aberta.", Refusal::Kind::Error);
    return *F_Recebimento_Titulo;
}

int ConfiguracaoRecebimento(const char* Coluna) {
    const db::Value v = LeConfiguracao(Coluna);
    // The cast drops decimals: 2.9 gives 2.
    return v.isNull() ? 0 : static_cast<int>(v.toDouble());
}

void PintaEditavelRecebimento(QWidget* Campo, bool Editavel) {
    if (auto* e = qobject_cast<ui::DBEdit*>(Campo)) e->setReadOnly(!Editavel);
    else if (auto* l = qobject_cast<QLineEdit*>(Campo)) l->setReadOnly(!Editavel);
    QPalette p = Campo->palette();
    // The read-only colour is taken from the widget's own palette, so it follows the theme, while
    // the editable one is fixed white.
    p.setColor(QPalette::Base, Editavel ? QColor(Qt::white) : Campo->palette().color(QPalette::Button));
    Campo->setPalette(p);
}

QGridLayout* CorpoRecebimento(ui::Form& Dialogo, QWidget*& Corpo) {
    Corpo = new QWidget(&Dialogo);
    Dialogo.formLayout()->addWidget(Corpo);
    return new QGridLayout(Corpo);
}

ui::DBGrid* GradeRecebimento(QWidget* Corpo, const char* Nome, db::DataSource* Fonte) {
    auto* g = new ui::DBGrid(Corpo, QString::fromLatin1(Nome));
    g->setReadOnly(true);
    g->setRowSelect(true);
    if (Fonte) g->setDataSource(Fonte);
    return g;
}

void ColunasTitulosRecebimento(ui::DBGrid* Grade) {
    for (const auto& [campo, titulo] : std::initializer_list<std::pair<const char*, const char*>>{
             {"CODIGO_ESPECIE", "Espécie"}, {"NUMERO_TITULO", "Título"}, {"VALOR_BRUTO", "Bruto"},
             {"ACRESCIMOS", "Acréscimos"}, {"DESCONTOS", "Descontos"}, {"VALOR_LIQUIDO", "Líquido"}})
        Grade->addColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo), 90);
}

ui::DBEdit* EdicaoRecebimento(QWidget* Corpo, const char* Nome, db::DataSource* Fonte, const char* Campo) {
    auto* e = new ui::DBEdit(Corpo, QString::fromLatin1(Nome));
    e->setDataSource(Fonte);
    e->setDataField(QString::fromLatin1(Campo));
    return e;
}

ui::DBDateEdit* DataRecebimento(QWidget* Corpo, const char* Nome, db::DataSource* Fonte, const char* Campo) {
    auto* e = new ui::DBDateEdit(Corpo, QString::fromLatin1(Nome));
    e->setDataSource(Fonte);
    e->setDataField(QString::fromLatin1(Campo));
    return e;
}

void ConcluiUnidadeRecebimento(ui::Form& Dialogo, const std::function<void(bool)>& FechaUnidade,
                               const std::function<void()>& Grava, const std::function<void()>& Cancela) {
    try {
        Grava();
        // Closing belongs inside the try: a commit that fails is handled like a failed Grava.
        FechaUnidade(true);
    } catch (...) {
        try {
            // The unit goes back before Cancela runs; if this call throws, Cancela is skipped and
            // the first error is still the one raised.
            FechaUnidade(false);
            Cancela();
        } catch (...) {
        }
        Dialogo.setModalResult(ui::mrCancel);
        throw;
    }
}

} // namespace orbek
