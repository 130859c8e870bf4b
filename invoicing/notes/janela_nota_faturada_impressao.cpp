/*
 * Puts two small forms over dialog objects that hold the texts, the flags and the answer. A form
 * copies the dialog's state into its controls when it is built, and each button calls the matching
 * dialog method before closing, so the caller reads the outcome from the dialog and not from the
 * form. The Cria functions hand over an unshown form, and the Mostra functions build on them to
 * show it modally.
 */
#include "invoicing/notes/janela_nota_faturada_impressao.h"

#include "invoicing/notes/u_nota_faturada_impressao.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/text.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace orbek {

namespace {

// Enter closes the warning without confirming when "&Sim" is hidden.
class JanelaMensagem : public ui::Form {
public:
    // Texts, visibility and colours are read once here, so the dialog must be filled in before the
    // form is created. Only a reference is kept, so the dialog must also outlive the form.
    JanelaMensagem(QWidget* Owner, TF_Faturamento_Mensagem& m) : ui::Form(Owner), m_(m) {
        setObjectName("F_Faturamento_Mensagem");
        setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
        setPosition(ui::FormPosition::ScreenCenter);
        setClientSize(640, 130);
        QVBoxLayout* l = formLayout();
        for (const std::string* texto : {&m.Label1, &m.Label2}) {
            // The loop goes over pointers so that the address tells which object name the label
            // gets.
            auto* r = new ui::Label(this, texto == &m.Label1 ? "Label1" : "Label2", QString::fromStdString(*texto));
            r->setAlignment(Qt::AlignCenter);
            r->setStyleSheet("color: red; font-weight: bold; font-size: 19px;");
            l->addWidget(r);
        }
        auto* linha = new QHBoxLayout;
        sim_ = new ui::Button(this, "b_sim", ui::u("&Sim"));
        sim_->setStyleSheet("color: green;");
        sim_->setVisible(m.SimVisivel);
        // The dialog takes the answer before the form closes; closing the window by other means
        // calls neither SimClick nor NaoClick.
        sim_->OnClick = [this](QObject*) {
            m_.SimClick();
            Close();
        };
        auto* nao = new ui::Button(this, "b_nao", QString::fromStdString(m.NaoCaption));
        nao->setStyleSheet(m.NaoVermelho ? "color: red;" : "color: black;");
        nao->OnClick = [this](QObject*) {
            m_.NaoClick();
            Close();
        };
        linha->addStretch();
        linha->addWidget(sim_);
        linha->addWidget(nao);
        linha->addStretch();
        l->addLayout(linha);
    }

protected:
    // Key_Return is the main key and Key_Enter the one on the keypad. SimVisivel is looked up at
    // each key press; while it is true, or for other keys, the base form handles the event.
    void keyPressEvent(QKeyEvent* e) override {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !m_.SimVisivel) {
            m_.EnterKey();
            Close();
            return;
        }
        ui::Form::keyPressEvent(e);
    }

private:
    TF_Faturamento_Mensagem& m_;
    ui::Button* sim_;
};

class JanelaNumero : public ui::Form {
public:
    // The number travels both ways: the dialog's value fills the editor here, and the buttons
    // write it back. Until one of them is clicked, the dialog keeps its old number.
    JanelaNumero(QWidget* Owner, TF_Numero_Nota& d) : ui::Form(Owner), d_(d) {
        setObjectName("F_Numero_Nota");
        setCaption(QString::fromStdString(d.Caption));
        setPosition(ui::FormPosition::OwnerCenter);
        setClientSize(320, 110);
        QVBoxLayout* l = formLayout();
        l->addWidget(new ui::Label(this, "Label1", QString::fromStdString(d.Rotulo)));
        numero_ = new ui::NumberEdit(this, "NumEdit1");
        numero_->setDecimals(0);
        numero_->setDisplayFormat("0");
        numero_->setValue(d.Numero);
        l->addWidget(numero_);
        auto* ok = new ui::Button(this, "BitBtn_Ok", ui::u("&OK"));
        ok->OnClick = [this](QObject*) {
            d_.Numero = numero_->asFloat();
            d_.BitBtnOkClick();
            Close();
        };
        auto* cancela = new ui::Button(this, "BitBtn_Cancela", ui::u("&Cancelar"));
        // Cancelling also stores the typed number, so a caller cannot tell a cancel by an
        // unchanged Numero.
        cancela->OnClick = [this](QObject*) {
            d_.Numero = numero_->asFloat();
            d_.BitBtnCancelClick();
            Close();
        };
        auto* linha = new QHBoxLayout;
        linha->addStretch();
        linha->addWidget(ok);
        linha->addWidget(cancela);
        l->addLayout(linha);
    }

private:
    TF_Numero_Nota& d_;
    ui::NumberEdit* numero_;
};

} // namespace

// The caller owns the form and may drive its controls by object name without showing it.
std::unique_ptr<ui::Form> CriaJanelaMensagemFaturamento(QWidget* Owner, TF_Faturamento_Mensagem& Mensagem) {
    return std::make_unique<JanelaMensagem>(Owner, Mensagem);
}

std::unique_ptr<ui::Form> CriaJanelaNumeroNota(QWidget* Owner, TF_Numero_Nota& Dialogo) {
    return std::make_unique<JanelaNumero>(Owner, Dialogo);
}

void MostraJanelaMensagemFaturamento(QWidget* Owner, TF_Faturamento_Mensagem& Mensagem) {
    // The temporary form lives until the end of this statement, which is after ShowModal returns.
    CriaJanelaMensagemFaturamento(Owner, Mensagem)->ShowModal();
}

void MostraJanelaNumeroNota(QWidget* Owner, TF_Numero_Nota& Dialogo) { CriaJanelaNumeroNota(Owner, Dialogo)->ShowModal(); }

} // namespace orbek
