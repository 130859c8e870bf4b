#include "purchasing/u_ordem_compra_detalhe_prioridade_monitoramento.h"
#include "platform/ui/text.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orbek {

ui::FormRef<TF_OrdemCompraDetalhePrioridadeMonitoramento> F_OrdemCompraDetalhePrioridadeMonitoramento;

namespace {

using ui::u;
} // namespace

TF_OrdemCompraDetalhePrioridadeMonitoramento::TF_OrdemCompraDetalhePrioridadeMonitoramento(QWidget* Owner)
    : ui::Form(Owner) {
    setObjectName(QStringLiteral("F_OrdemCompraDetalhePrioridadeMonitoramento"));
    setCaption(u("Prioridade Solicitação Monitoramento"));
    setPosition(ui::FormPosition::ScreenCenter);
    resize(460, 300);

    Q_Propriedade.setName("Q_Propriedade");
    Q_Propriedade.SQL().Add("select p.id_propriedade_rural, p.descricao as \"Descrição\", p.cep as \"Cep\",");
    Q_Propriedade.SQL().Add("       trim(coalesce(p.endereco, '') || ' ' || coalesce(p.numero::text, '')) as \"Endereço\",");
    Q_Propriedade.SQL().Add("       p.telefone as \"Telefone\"");
    Q_Propriedade.SQL().Add("  from orbek_pec.propriedade_rural p");
    Q_Propriedade.SQL().Add(" where p.id_propriedade_rural in (select numero from orbek.clausula_in where chave = 26)");
    Q_Propriedade.SQL().Add(" order by p.id_propriedade_rural");

    pnlPropriedade = new ui::Panel(this, QStringLiteral("pnlPropriedade"));
    cmbPropriedade = new ui::ComboBox(pnlPropriedade, QStringLiteral("cmbPropriedade"));
    {
        auto* l = new QHBoxLayout(pnlPropriedade);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new ui::Label(pnlPropriedade, {}, u("Propriedade")));
        l->addWidget(cmbPropriedade, 1);
    }
    rdgPrioridade = new ui::RadioGroup(this, QStringLiteral("rdgPrioridade"), u("Prioridade da Consulta"));
    rdgPrioridade->setItems({u("Normal"), u("Urgente")});
    rdgPrioridade->setColumns(2);
    rdgPrioridade->setItemIndex(0);
    edtObservacao = new ui::Memo(this, QStringLiteral("edtObservacao"));
    btnSolicitar = new ui::Button(this, QStringLiteral("btnSolicitar"), u("&Solicitar"));
    btnCancelar = new ui::Button(this, QStringLiteral("btnCancelar"), u("&Cancelar"));
    formLayout()->addWidget(pnlPropriedade);
    formLayout()->addWidget(rdgPrioridade);
    formLayout()->addWidget(new ui::Label(this, {}, u("Observação")));
    formLayout()->addWidget(edtObservacao, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnSolicitar);
    botoes->addWidget(btnCancelar);
    formLayout()->addLayout(botoes);

    OnShow = ui::handler(this, &TF_OrdemCompraDetalhePrioridadeMonitoramento::FormShow);
    btnSolicitar->OnClick = ui::handler(this, &TF_OrdemCompraDetalhePrioridadeMonitoramento::btnSolicitarClick);
    btnCancelar->OnClick = ui::handler(this, &TF_OrdemCompraDetalhePrioridadeMonitoramento::btnCancelarClick);
    cmbPropriedade->OnChange = ui::handler(this, &TF_OrdemCompraDetalhePrioridadeMonitoramento::cmbPropriedadeChange);
}

QString TF_OrdemCompraDetalhePrioridadeMonitoramento::Prioridade() const {
    return rdgPrioridade->ItemIndex() == 1 ? QStringLiteral("1") : QStringLiteral("0");
}

void TF_OrdemCompraDetalhePrioridadeMonitoramento::setPrioridade(int prioridade) {
    rdgPrioridade->setItemIndex(prioridade == 1 ? 1 : 0);
}

void TF_OrdemCompraDetalhePrioridadeMonitoramento::FormShow(QObject*) {
    vConfirmaSolicitacao = false;
    edtObservacao->setText({});
    Q_Propriedade.Close();
    Q_Propriedade.Open();
    QStringList itens;
    for (Q_Propriedade.First(); !Q_Propriedade.Eof(); Q_Propriedade.Next())
        itens << QString::fromStdString(Q_Propriedade.FieldByName("Descrição").asString());
    cmbPropriedade->setItems(itens);
    Q_Propriedade.First();
    cmbPropriedade->setItemIndex(itens.isEmpty() ? -1 : 0);
    pnlPropriedade->setVisible(Q_Propriedade.RecordCount() > 1);
}

void TF_OrdemCompraDetalhePrioridadeMonitoramento::cmbPropriedadeChange(QObject*) {
    // The query's current row follows the combo.
    if (!Q_Propriedade.Active()) return;
    const int i = cmbPropriedade->ItemIndex();
    if (i >= 0 && i < Q_Propriedade.RecordCount()) Q_Propriedade.setRecNo(i + 1);
}

void TF_OrdemCompraDetalhePrioridadeMonitoramento::btnSolicitarClick(QObject*) {
    vConfirmaSolicitacao = true;
    Close();
}

void TF_OrdemCompraDetalhePrioridadeMonitoramento::btnCancelarClick(QObject*) {
    Close();
}

} // namespace orbek
