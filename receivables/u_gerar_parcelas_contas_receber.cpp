/*
 * Collects an instalment count and a due-date mode, then has GeraParcelasTituloReceber create the
 * instalments for the title on the current row of the title list. Everything happens in the OK
 * handler: the inputs are parsed, the user confirms, a pending edit of the title is saved through
 * its detail form, and the key and due date are read from that row. The two neighbouring forms are
 * reached through their global references, so both must exist by then. The result is left in
 * v_new_sequencial for the caller.
 */
#include "receivables/u_gerar_parcelas_contas_receber.h"

#include "platform/db/errors.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "receivables/titulo_receber_parcelas.h"
#include "receivables/u_titulo_receber_novo.h"
#include "receivables/u_titulo_receber_novo_detalhe.h"

#include <QGridLayout>

namespace orbek {

ui::FormRef<TF_GerarParcelasContasReceber> F_GerarParcelasContasReceber;

TF_GerarParcelasContasReceber::TF_GerarParcelasContasReceber(QWidget* Owner) : TF_Single_Form(Owner) {
    using ui::u;
    setObjectName(QStringLiteral("F_GerarParcelasContasReceber"));
    setCaption(u("Gerar Parcelas Contas Receber"));
    auto* painel = new ui::Panel(this, QStringLiteral("Panel1"));
    auto* g = new QGridLayout(painel);
    Label1 = new ui::Label(painel, QStringLiteral("Label1"), u("Parcelas"));
    Edit1 = new ui::Edit(painel, QStringLiteral("Edit1"));
    RedivaRadioGroup1 = new ui::RadioGroup(painel, QStringLiteral("RedivaRadioGroup1"), u("Prazo"));
    RedivaRadioGroup1->setItems({u("Fixo"), u("Projeção Dias")});
    Label3 = new ui::Label(painel, QStringLiteral("Label3"), QString());
    Edit2 = new ui::Edit(painel, QStringLiteral("Edit2"));
    Edit2->setText(QStringLiteral("30"));
    Label4 = new ui::Label(painel, QStringLiteral("Label4"), u("Valor Parcela"));
    Label7 = new ui::Label(painel, QStringLiteral("Label7"), QString());
    Label5 = new ui::Label(painel, QStringLiteral("Label5"), u("Valor Total Parcela"));
    Label8 = new ui::Label(painel, QStringLiteral("Label8"), QString());
    Label6 = new ui::Label(painel, QStringLiteral("Label6"), u("Valor Contrato"));
    DBText1 = new ui::DBText(painel, QStringLiteral("DBText1"));
    Label1->setBuddy(Edit1);
    g->addWidget(Label1, 0, 0);
    g->addWidget(Edit1, 0, 1);
    g->addWidget(RedivaRadioGroup1, 1, 0, 1, 2);
    g->addWidget(Label3, 2, 1);
    // Shares grid cell (2, 1) with Label3, so RedivaRadioGroup1Click shows one of the two and
    // hides the other.
    g->addWidget(Edit2, 2, 1);
    g->addWidget(Label4, 3, 0);
    g->addWidget(Label7, 3, 1);
    g->addWidget(Label5, 4, 0);
    g->addWidget(Label8, 4, 1);
    g->addWidget(Label6, 5, 0);
    g->addWidget(DBText1, 5, 1);
    formLayout()->addWidget(painel);
    B_OK = ToolBar1->addButton(QStringLiteral("B_OK"), u("&OK"), u("Grava e fecha a tela"));
    B_OK->OnClick = ui::handler(this, &TF_GerarParcelasContasReceber::B_OKClick);
    RedivaRadioGroup1->OnClick = ui::handler(this, &TF_GerarParcelasContasReceber::RedivaRadioGroup1Click);
    Edit1->OnExit = ui::handler(this, &TF_GerarParcelasContasReceber::Edit1Exit);
}

void TF_GerarParcelasContasReceber::FormShow(QObject* Sender) {
    TF_Single_Form::FormShow(Sender);
    // Cleared at each showing, so leaving the form without OK does not hand the caller the key of
    // an earlier run.
    v_new_sequencial = 0;
}

void TF_GerarParcelasContasReceber::RedivaRadioGroup1Click(QObject*) {
    const bool fixo = RedivaRadioGroup1->ItemIndex() == 0;
    Label3->setVisible(fixo);
    Edit2->setVisible(!fixo);
}

void TF_GerarParcelasContasReceber::Edit1Exit(QObject*) {
    if (!Edit1->Text().trimmed().isEmpty()) return;
    ui::error(ui::u("Digite a quantidade de parcelas !"));
    Edit1->setFocus();
}

namespace {
int inteiroParcelas(const QString& Texto) {
    bool ok = false;
    const int n = Texto.trimmed().toInt(&ok);
    // Text that is not a whole number stops the operation instead of counting as 0: " 12 " gives
    // 12, while "2,5" or "3x" is refused. The sign is not checked here.
    if (!ok) throw Refusal("'" + Texto.toStdString() + "' não é um número inteiro válido.");
    return n;
}
} // namespace

void TF_GerarParcelasContasReceber::B_OKClick(QObject*) {
    // Edit1Exit merely reports an empty count, so the case is stopped again here, before
    // inteiroParcelas would refuse the empty text with a less helpful message.
    if (Edit1->Text().trimmed().isEmpty()) {
        ui::error(ui::u("Digite a quantidade de parcelas !"));
        Edit1->setFocus();
        return;
    }
    ParcelasTituloReceber p;
    p.Quantidade = inteiroParcelas(Edit1->Text());
    if (RedivaRadioGroup1->ItemIndex() == 1) p.Dias = inteiroParcelas(Edit2->Text());
    if (ui::messageDlg(ui::u("Confirma a criação das parcelas?"), ui::MsgType::Information, ui::mbYesNo) != ui::mrYes) return;
    TF_Titulo_Receber_Novo* lista = F_Titulo_Receber_Novo;
    TF_Titulo_Receber_Novo_Detalhe* detalhe = F_Titulo_Receber_Novo_Detalhe;
    if (!lista || !detalhe) throw Refusal("A lista de títulos a receber não está aberta.");
    db::Query& t = lista->Q_Titulo_Receber;
    // The generator receives the key and due date, not the other values on screen, so a pending
    // edit is written first.
    if (t.State() == db::DataSetState::Edit || t.State() == db::DataSetState::Insert) detalhe->Grava();
    p.Chave = t["CHAVE"].asFloat();
    p.Vencimento = t["DATA_VENCIMENTO_ORIGINAL"].asDateTime();
    // Reset before the call, so an exception from it leaves 0 and not the key of a previous OK on
    // the same showing.
    v_new_sequencial = 0;
    const std::vector<double> chaves = GeraParcelasTituloReceber(p);
    if (!chaves.empty()) v_new_sequencial = chaves.back();
    ui::warning(ui::u("Parcelas geradas com sucesso !"));
    Edit1->setFocus();
}

} // namespace orbek
