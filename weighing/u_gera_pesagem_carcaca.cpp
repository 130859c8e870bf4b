/*
 * Asks for the heads, species, total carcass weight and slaughter date of one batch, and has its
 * carcass weighings generated or undone from them. The opener must set id_lote_abate and
 * quantidade_prevista before the form is shown, because FormShow fills the head count from the
 * latter. B_SairClick checks the input, settles whether to replace or append, and passes the
 * parameters on; SpeedButton2Click undoes by the same batch, species and head count.
 */
#include "weighing/u_gera_pesagem_carcaca.h"

#include "forms/u_pesquisa_global5.h"
#include "frame/u_orbek.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "weighing/geracao_pesagem.h"

#include <QDateTime>
#include <QGridLayout>

#include <cmath>

namespace orbek {

namespace {

using ui::u;

ui::NumberEdit* numeroGeraPesagem(QWidget* pai, const char* nome, int decimais, const char* formato) {
    auto* e = new ui::NumberEdit(pai, QString::fromLatin1(nome));
    e->setDecimals(decimais);
    e->setDisplayFormat(QString::fromLatin1(formato));
    e->setFixedWidth(110);
    return e;
}

}  // namespace

TF_GeraPesagemCarcaca::TF_GeraPesagemCarcaca(QWidget* Owner) : TF_Single_Form5(Owner) {
    setObjectName(QStringLiteral("F_GeraPesagemCarcaca"));
    setCaption(u(msg_geracao::Caption));
    B_Sair->setText(u("&Executa"));
    B_Sair->setHint({});
    SpeedButton2 = ToolBar1->addButton(QStringLiteral("SpeedButton2"), u("&Desfazer"));
    ToolBar1->addDivider(QStringLiteral("ToolButton1"));
    SpeedButton1 = ToolBar1->addButton(QStringLiteral("SpeedButton1"), u("&Sair"), u("Sair do programa"));

    auto* corpo = new QWidget(this);
    formLayout()->addWidget(corpo, 1);
    auto* g = new QGridLayout(corpo);
    g->addWidget(new ui::Label(corpo, {}, u("Quantidade Cabeças")), 0, 0);
    NumEdit1 = numeroGeraPesagem(corpo, "NumEdit1", 0, "0");
    g->addWidget(NumEdit1, 0, 1);
    g->addWidget(new ui::Label(corpo, {}, u("Espécie")), 1, 0);
    NumEdit3 = numeroGeraPesagem(corpo, "NumEdit3", 0, "0");
    g->addWidget(NumEdit3, 1, 1);
    SpeedButton12 = new ui::SpeedButton(corpo, QStringLiteral("SpeedButton12"), QStringLiteral("..."),
                                        u("Pesquisa Espécie Gado"));
    g->addWidget(SpeedButton12, 1, 2);
    Label9 = new ui::Label(corpo, QStringLiteral("Label9"), QStringLiteral("-"));
    g->addWidget(Label9, 1, 3);
    g->addWidget(new ui::Label(corpo, {}, u("Peso Total (kg)")), 2, 0);
    NumEdit4 = numeroGeraPesagem(corpo, "NumEdit4", 2, ",0.00");
    g->addWidget(NumEdit4, 2, 1);
    g->addWidget(new ui::Label(corpo, {}, u("Média")), 3, 0);
    NumEdit2 = numeroGeraPesagem(corpo, "NumEdit2", 2, ",0.00");
    NumEdit2->setReadOnly(true);
    NumEdit2->setFocusPolicy(Qt::NoFocus);
    g->addWidget(NumEdit2, 3, 1);
    g->addWidget(new ui::Label(corpo, {}, u("Data Abate")), 4, 0);
    RedivaDateTimeEdit1 = new ui::MaskEdit(corpo, QStringLiteral("RedivaDateTimeEdit1"));
    RedivaDateTimeEdit1->setEditMask(QStringLiteral("99/99/9999 99:99;1;_"));
    g->addWidget(RedivaDateTimeEdit1, 4, 1);
    g->setColumnStretch(3, 1);
    g->setRowStretch(5, 1);

    SpeedButton2->OnClick = ui::handler(this, &TF_GeraPesagemCarcaca::SpeedButton2Click);
    SpeedButton1->OnClick = ui::handler(this, &TF_GeraPesagemCarcaca::SpeedButton1Click);
    SpeedButton12->OnClick = ui::handler(this, &TF_GeraPesagemCarcaca::SpeedButton12Click);
    NumEdit1->OnExit = ui::handler(this, &TF_GeraPesagemCarcaca::NumEdit1Exit);
    NumEdit3->OnExit = ui::handler(this, &TF_GeraPesagemCarcaca::NumEdit3Exit);
    // textEdited fires for typing but not for setValue, so code that sets the heads or the weight
    // must call AtualizaMedia itself, as FormShow does.
    QObject::connect(NumEdit4, &QLineEdit::textEdited, this, [this] { AtualizaMedia(); });
    QObject::connect(NumEdit1, &QLineEdit::textEdited, this, [this] { AtualizaMedia(); });
    NumEdit3->OnKeyDown = [this](QObject*, int& Key, Qt::KeyboardModifiers) {
        if (Key == Qt::Key_F3) SpeedButton12->Click();
    };
}

void TF_GeraPesagemCarcaca::FormShow(QObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    NumEdit1->setValue(quantidade_prevista);
    SpeedButton2->setEnabled(true);
    AtualizaMedia();
}

void TF_GeraPesagemCarcaca::AtualizaMedia() {
    // Heads lose their fraction first, and the result is rounded to two decimals: 4321 kg over 9
    // heads is 4321 / 18 = 240.0555..., shown as 240.06.
    NumEdit2->setValue(std::round(MediaMetade(NumEdit4->asFloat(), std::trunc(NumEdit1->asFloat())) * 100) / 100);
}

std::string TF_GeraPesagemCarcaca::DataAbateInformada() const {
    // Positions left open in the mask make the parse fail, which gives the empty text that
    // B_SairClick refuses. Seconds are not asked for and become 00, so 07:30 is passed on as
    // 07:30:00.
    const QDateTime d = QDateTime::fromString(RedivaDateTimeEdit1->text(), QStringLiteral("dd/MM/yyyy HH:mm"));
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd HH:mm:00")).toStdString() : std::string{};
}

void TF_GeraPesagemCarcaca::NumEdit1Exit(QObject*) {
    AtualizaMedia();
    if (NumEdit1->asFloat() > quantidade_prevista) {
        ui::error(u(msg_geracao::Ultrapassa));
        NumEdit1->setFocus();
    }
}

void TF_GeraPesagemCarcaca::NumEdit3Exit(QObject*) {
    // Zero means no species entered: no lookup is made and Label9 stays as it was.
    if (NumEdit3->asFloat() == 0) return;
    const db::Value d = BuscaCampo("orbek_pec.especie_gado", "DESCRICAO", "ID_ESPECIE_GADO", {}, NumEdit3->asFloat());
    Label9->setText(d.isNull() ? QStringLiteral("-") : QString::fromStdString(d.toString()));
}

void TF_GeraPesagemCarcaca::SpeedButton12Click(QObject*) {
    NumEdit3->setFocus();
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
    const db::Value v = F_PesquisaGlobal5->Open(
        "select id_especie_gado \"Código\", Descricao \"Descrição\", Sexo \"Sexo\" from orbek_pec.especie_gado", 1, 2, 3,
        pgSingle, {}, {});
    if (v.isNull()) return;
    NumEdit3->setValue(v.toDouble());
    // Setting the value in code does not leave the field, so the exit handler is called directly
    // to refresh the description.
    NumEdit3Exit(NumEdit3);
}

void TF_GeraPesagemCarcaca::B_SairClick(QObject*) {
    ParametrosGeracao p;
    p.idLoteAbate = id_lote_abate;
    p.cabecas = static_cast<int>(std::trunc(NumEdit1->asFloat()));
    p.especie = NumEdit3->asFloat();
    p.pesoTotal = NumEdit4->asFloat();
    p.dataAbate = DataAbateInformada();
    // Heads were cut to a whole number above, so 0.9 counts as 0 and is refused. Writing the
    // weight test as a negated "greater than" refuses NaN as well as zero and negative weights.
    if (p.cabecas <= 0 || p.especie == 0 || !(p.pesoTotal > 0) || p.dataAbate.empty()) {
        ui::error(u(msg_geracao::Parametros));
        return;
    }
    db::Database& banco = db::databaseByAlias(db::kDataBaseAlias);
    const SituacaoGeracao s = LeSituacaoGeracao(banco, id_lote_abate);
    // Turns the undo button back on however the method ends from here, including a "no" to the
    // question or an exception, since SpeedButton2Click leaves it disabled after an undo.
    struct HabilitaDesfazer {
        ui::SpeedButton* b;
        ~HabilitaDesfazer() { b->setEnabled(true); }
    } habilita{SpeedButton2};
    if (ui::confirm(u(msg_geracao::Gerar)) != ui::mrYes) return;
    p.modo = ModoGeracao::Nova;
    // The second question appears only when the batch already has weighings. Answering no to it
    // does not cancel: it appends to the existing ones.
    if (s.quantidade > 0)
        p.modo = ui::confirm(u(msg_geracao::Substituir)) == ui::mrYes ? ModoGeracao::Substitui : ModoGeracao::Acrescenta;
    try {
        GeraPesagemCarcaca(banco, p);
    } catch (const RecusaGeracao& e) {
        // Only a refusal is shown here, with the focus back on the head count; other exceptions
        // pass on to the caller.
        ui::error(QString::fromUtf8(e.what()));
        NumEdit1->setFocus();
        return;
    }
    ui::information(u(msg_geracao::Concluido));
}

void TF_GeraPesagemCarcaca::SpeedButton2Click(QObject*) {
    const int k = static_cast<int>(std::lround(NumEdit1->asFloat()));
    if (ui::confirm(u(msg_geracao::Desfazer)) != ui::mrYes) return;
    DesfazPesagemCarcaca(db::databaseByAlias(db::kDataBaseAlias), id_lote_abate, NumEdit3->asFloat(), k);
    ui::information(u(msg_geracao::Concluido));
    // Disabled after a completed undo so that it is not repeated by accident; FormShow or the next
    // B_SairClick that passes the input checks enables it again.
    SpeedButton2->setEnabled(false);
}

void TF_GeraPesagemCarcaca::SpeedButton1Click(QObject*) { Close(); }

void TF_GeraPesagemCarcaca::Sair1Click(QObject*) { Close(); }

}  // namespace orbek
