/*
 * Draws the title dialog and carries values between its widgets and a rules object held by
 * reference, which must outlive the window. The code fields are registered in campos_ with a
 * pointer to their rule; mostra copies from rules to screen and leCampos from screen to rules. An
 * exit of a code field reads everything, runs its rule and shows the result, so the state is kept
 * in the rules and not in the widgets. These exits write into the rules before OK is pressed, so a
 * caller has to go by the dialog's result.
 */
#include "invoicing/freight/u_fretes_ctrc_titulo.h"

#include "forms/u_pesquisa_global2.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"

#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace orbek {

namespace {

QString tituloQs(const std::string& s) { return QString::fromStdString(s); }

// decode also gives milliseconds, which are dropped: 14:30:05.250 becomes 14:30:05.
QDateTime tituloParaQt(const db::DateTime& d) {
    int a, m, di, h, mi, s, ms;
    d.decode(a, m, di, h, mi, s, ms);
    return QDateTime(QDate(a, m, di), QTime(h, mi, s));
}

db::DateTime tituloDoQt(const QDateTime& d) {
    return db::DateTime::fromParts(d.date().year(), d.date().month(), d.date().day(), d.time().hour(),
                                   d.time().minute(), d.time().second());
}

} // namespace

// Adds one row, a narrow code field with a label that takes the remaining width, and registers it
// in campos_. The address of Regra is kept, so it has to be a lasting object such as a member of
// regras_. Tipo is 'P' for the payable side and 'R' for the receivable side.
QLineEdit* TF_Fretes_CTRC_Titulo_Janela::campo(QWidget* Pai, QFormLayout* L, const char* Rotulo, const char* Nome,
                                                CampoTitulo& Regra, TF_Fretes_CTRC_Titulo::CampoPesquisa Pesquisa,
                                                char Tipo) {
    auto* linha = new QHBoxLayout;
    auto* e = new QLineEdit(Pai);
    e->setObjectName(QString::fromUtf8(Nome));
    e->setMaximumWidth(90);
    auto* d = new QLabel(Pai);
    linha->addWidget(e);
    linha->addWidget(d, 1);
    L->addRow(QString::fromUtf8(Rotulo), linha);
    campos_.push_back({e, d, &Regra, Pesquisa, Tipo});
    // Lets eventFilter see the field's key presses, which is how F3 reaches Pesquisa.
    e->installEventFilter(this);
    return e;
}

// Only builds and connects; the call of mostra at the end supplies texts, locks and visible groups
// from the rules.
TF_Fretes_CTRC_Titulo_Janela::TF_Fretes_CTRC_Titulo_Janela(TF_Fretes_CTRC_Titulo& Regras, QWidget* Parent)
    : QDialog(Parent), regras_(Regras) {
    setObjectName(QStringLiteral("F_Fretes_CTRC_Titulo"));
    setWindowTitle(QString::fromUtf8("Informações para o Título"));
    auto* geral = new QVBoxLayout(this);

    GrupoPagar = new QGroupBox(this);
    auto* fp = new QFormLayout(GrupoPagar);
    ObjetoCustoPagar = campo(GrupoPagar, fp, "Objeto de Custo", "ObjetoCustoPagar", regras_.ObjetoCustoPagar,
                             TF_Fretes_CTRC_Titulo::CampoPesquisa::ObjetoCusto, 'P');
    Observacao = new QPlainTextEdit(GrupoPagar);
    Observacao->setObjectName(QStringLiteral("Observacao"));
    fp->addRow(QString::fromUtf8("Observação"), Observacao);
    VencimentoPagar = new QDateTimeEdit(GrupoPagar);
    VencimentoPagar->setObjectName(QStringLiteral("VencimentoPagar"));
    VencimentoPagar->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // Kept as a member because mostra hides it together with the date; hiding the date alone would
    // leave its caption behind.
    vencimentoPagarRotulo_ = new QLabel(QStringLiteral("Vencimento"), GrupoPagar);
    fp->addRow(vencimentoPagarRotulo_, VencimentoPagar);
    ContaPagar = campo(GrupoPagar, fp, "Conta Contábil", "ContaPagar", regras_.ContaPagar, TF_Fretes_CTRC_Titulo::CampoPesquisa::Conta, 'P');
    geral->addWidget(GrupoPagar);

    GrupoReceber = new QGroupBox(QString::fromUtf8("Título a Receber"), this);
    auto* fr = new QFormLayout(GrupoReceber);
    ObjetoCustoReceber = campo(GrupoReceber, fr, "Objeto de Custo", "ObjetoCustoReceber", regras_.ObjetoCustoReceber,
                               TF_Fretes_CTRC_Titulo::CampoPesquisa::ObjetoCusto, 'R');
    EspecieReceber = campo(GrupoReceber, fr, "Espécie Cobrança", "EspecieReceber", regras_.EspecieReceber,
                           TF_Fretes_CTRC_Titulo::CampoPesquisa::Especie, 'R');
    VencimentoReceber = new QDateTimeEdit(GrupoReceber);
    VencimentoReceber->setObjectName(QStringLiteral("VencimentoReceber"));
    VencimentoReceber->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    fr->addRow(QStringLiteral("Vencimento"), VencimentoReceber);
    ObservacaoReceber = new QPlainTextEdit(GrupoReceber);
    ObservacaoReceber->setObjectName(QStringLiteral("ObservacaoReceber"));
    fr->addRow(QString::fromUtf8("Observação"), ObservacaoReceber);
    ContaReceber = campo(GrupoReceber, fr, "Empenho", "ContaReceber", regras_.ContaReceber, TF_Fretes_CTRC_Titulo::CampoPesquisa::Conta, 'R');
    // campo does not return the caption that addRow made, so it is fetched from the last row. This
    // has to follow the ContaReceber row directly, or rowCount() - 1 would mean another row.
    // mostra then replaces "Empenho" with the rules' text.
    LabelContaReceber = qobject_cast<QLabel*>(fr->itemAt(fr->rowCount() - 1, QFormLayout::LabelRole)->widget());
    geral->addWidget(GrupoReceber);

    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    geral->addWidget(botoes);
    connect(botoes, &QDialogButtonBox::accepted, this, [this] { B_OKClick(); });
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The exits run the rules on what was typed and show what they left.
    const auto saida = [this](QLineEdit* e, auto Passo) {
        // Passo is copied into the lambda because the parameters of saida are gone when the signal
        // fires. mostra runs before the warnings, so the screen behind them is current, and the
        // focus goes back to the field last.
        connect(e, &QLineEdit::editingFinished, this, [this, e, Passo] {
            leCampos();
            ui::guarded(this, [&] {
                const std::vector<std::string> avisos = Passo();
                mostra();
                for (const std::string& a : avisos) ui::warning(tituloQs(a));
                if (!avisos.empty()) e->setFocus();
            });
        });
    };
    // These rules give no warnings, so the lambdas return an empty list to fit saida; ContaExit
    // returns its own.
    saida(ObjetoCustoPagar, [this] { regras_.ObjetoCustoExit('P'); return std::vector<std::string>{}; });
    saida(ObjetoCustoReceber, [this] { regras_.ObjetoCustoExit('R'); return std::vector<std::string>{}; });
    saida(EspecieReceber, [this] { regras_.EspecieExit(); return std::vector<std::string>{}; });
    saida(ContaPagar, [this] { return regras_.ContaExit('P'); });
    saida(ContaReceber, [this] { return regras_.ContaExit('R'); });
    for (QDateTimeEdit* d : {VencimentoPagar, VencimentoReceber})
        connect(d, &QDateTimeEdit::editingFinished, this, [this, d] {
            // The date is tested straight from the widget. When it fails, the typed value stays
            // and the focus returns to it.
            if (!regras_.VencimentoValido(tituloDoQt(d->dateTime()))) {
                ui::information(QString::fromUtf8(kDataInvalidaVencimento));
                d->setFocus();
            }
        });
    mostra();
}

// Overwrites what is on screen, so input not yet taken by leCampos would be lost; the exits and
// Pesquisa call that first.
void TF_Fretes_CTRC_Titulo_Janela::mostra() {
    for (const Campo& c : campos_) {
        // setText does not emit editingFinished, so filling the fields does not run the exit rules
        // again.
        c.edit->setText(tituloQs(c.regra->Codigo));
        c.descricao->setText(tituloQs(c.regra->Descricao));
        c.edit->setEnabled(!c.regra->Travado);
    }
    GrupoPagar->setTitle(tituloQs(regras_.CaptionGrupoPagar));
    GrupoPagar->setVisible(regras_.GrupoPagarVisivel);
    GrupoReceber->setVisible(regras_.GrupoReceberVisivel);
    VencimentoPagar->setVisible(regras_.VencimentoPagarVisivel);
    vencimentoPagarRotulo_->setVisible(regras_.VencimentoPagarVisivel);
    if (LabelContaReceber) LabelContaReceber->setText(tituloQs(regras_.LabelContaReceber));
    VencimentoPagar->setDateTime(tituloParaQt(regras_.VencimentoPagar));
    VencimentoReceber->setDateTime(tituloParaQt(regras_.VencimentoReceber));
    Observacao->setPlainText(tituloQs(regras_.Observacao));
    ObservacaoReceber->setPlainText(tituloQs(regras_.ObservacaoReceber));
    adjustSize();  // the height follows the groups shown
}

// Codes lose surrounding blanks, so " 12 " is stored as "12". Descricao is not read back, since
// the label only shows what the rules hold.
void TF_Fretes_CTRC_Titulo_Janela::leCampos() {
    for (const Campo& c : campos_)
        c.regra->Codigo = c.edit->text().trimmed().toStdString();
    // The limit counts QString characters, before the conversion: a plain text of 1030 letters
    // loses its last 6. Accented letters take two bytes in UTF-8, so the stored string can be
    // longer than 1024 bytes.
    regras_.Observacao = Observacao->toPlainText().left(1024).toStdString();
    regras_.ObservacaoReceber = ObservacaoReceber->toPlainText().left(1024).toStdString();
    regras_.VencimentoPagar = tituloDoQt(VencimentoPagar->dateTime());
    regras_.VencimentoReceber = tituloDoQt(VencimentoReceber->dateTime());
}

// Returning true ends the key press here; other keys go on to QDialog.
bool TF_Fretes_CTRC_Titulo_Janela::eventFilter(QObject* Objeto, QEvent* Evento) {
    if (Evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Evento)->key() == Qt::Key_F3)
        if (auto* e = qobject_cast<QLineEdit*>(Objeto); e && e->isEnabled()) {
            Pesquisa(e);
            return true;
        }
    return QDialog::eventFilter(Objeto, Evento);
}

void TF_Fretes_CTRC_Titulo_Janela::Pesquisa(QLineEdit* Edit) {
    for (const Campo& c : campos_) {
        if (c.edit != Edit) continue;
        ui::guarded(this, [&] {
            // PesquisaCampo has to see what is typed now, and mostra then shows what it left in
            // the rules.
            leCampos();
            const TF_Fretes_CTRC_Titulo::Pesquisa p = regras_.PesquisaCampo(c.pesquisa, c.tipo);
            mostra();
            // The search window is a shared global, made on first use and without a parent, so it
            // does not go away with this dialog.
            if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::create<TF_PesquisaGlobal2>(nullptr);
            ParametrosPesquisa parametros(p.Parametros.begin(), p.Parametros.end());
            const db::Value v = F_PesquisaGlobal2->Open(p.Sql, p.Coluna, 1, 1, pgSingle, parametros);
            // Without a chosen value the field keeps its text.
            if (v.isNullOrEmpty()) return;
            Edit->setText(QString::fromStdString(v.toString()));
            // Emitted by hand, since setText does not do it; the exit rule then treats the chosen
            // code as if it had been typed.
            emit Edit->editingFinished();
        });
        return;
    }
}

// The fields go into the rules before accept, because the caller reads them from there once the
// dialog has closed.
void TF_Fretes_CTRC_Titulo_Janela::B_OKClick() {
    leCampos();
    accept();
}

} // namespace orbek
