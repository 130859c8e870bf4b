#include "receivables/recebimento_unidade.h"

#include "forms/c_detail_grid5.h"
#include "frame/u_orbek.h"
#include "platform/db/errors.h"
#include "platform/ui/data_controls.h"
#include "receivables/u_recebimento_titulo.h"

#include <QLineEdit>
#include <QPalette>

namespace orbek {

void UnidadeRecebimento::Abre(db::Database& Banco) {
    if (banco_) return;
    propria_ = !Banco.InTransaction();
    if (propria_) Banco.StartTransaction();
    else Banco.execute("savepoint " + ponto_);
    banco_ = &Banco;
}

void UnidadeRecebimento::Fecha(bool Grava) {
    db::Database* banco = std::exchange(banco_, nullptr);
    if (!banco) return;
    if (propria_) {
        if (!banco->InTransaction()) return;
        if (Grava) banco->Commit();
        else banco->Rollback();
        return;
    }
    if (!Grava) banco->execute("rollback to savepoint " + ponto_);
    banco->execute("release savepoint " + ponto_);
}

void EmUnidadeRecebimento(db::Database& Banco, const std::string& Ponto, const std::function<void()>& Passo) {
    UnidadeRecebimento u(Ponto);
    u.Abre(Banco);
    try {
        Passo();
        u.Fecha(true);
    } catch (...) {
        try {
            u.Fecha(false);
        } catch (...) {
        }
        throw;
    }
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

void GravaNaUnidadeRecebimento(DetailGridBase& Dialogo, const char* Recusa) {
    Dialogo.ExecutaOnExit();
    db::Query& dados = *Dialogo.MainTable;
    if (!dados.database()->InTransaction()) throw Refusal(Recusa, Refusal::Kind::Error);
    try {
        dados.Post();
        dados.ApplyUpdates();
    } catch (...) {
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
    return v.isNull() ? 0 : static_cast<int>(v.toDouble());
}

void PintaEditavelRecebimento(QWidget* Campo, bool Editavel) {
    if (auto* e = qobject_cast<ui::DBEdit*>(Campo)) e->setReadOnly(!Editavel);
    else if (auto* l = qobject_cast<QLineEdit*>(Campo)) l->setReadOnly(!Editavel);
    QPalette p = Campo->palette();
    p.setColor(QPalette::Base, Editavel ? QColor(Qt::white) : Campo->palette().color(QPalette::Button));
    Campo->setPalette(p);
}

} // namespace orbek
