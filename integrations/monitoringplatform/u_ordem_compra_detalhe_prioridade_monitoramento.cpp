/*
 * Builds and runs a dialog that collects the property, priority and remark for a monitoring
 * request and records whether the user confirmed it. The constructor lays out the controls and
 * prepares the property query, which FormShow runs afresh on each showing. The query's current row
 * stands for the chosen property: FormShow puts it on the first row and cmbPropriedadeChange moves
 * it with the combo. Nothing is sent from here; the outcome lies in vConfirmaSolicitacao,
 * Prioridade(), the memo and that row.
 */
#include "integrations/monitoringplatform/u_ordem_compra_detalhe_prioridade_monitoramento.h"

#include "frame/u_orbek_tela.h"
#include "platform/ui/text.h"

#include <QFont>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orbek {

ui::FormRef<TF_OrdemCompraDetalhePrioridadeMonitoramento> F_OrdemCompraDetalhePrioridadeMonitoramento;

TF_OrdemCompraDetalhePrioridadeMonitoramento::TF_OrdemCompraDetalhePrioridadeMonitoramento(QWidget* Owner)
    : TF_Single_Form5(Owner) {
    using ui::u;
    setObjectName(QStringLiteral("F_OrdemCompraDetalhePrioridadeMonitoramento"));
    setCaption(u("Prioridade Solicitação Monitoramento"));
    setClientSize(593, 318);

    btnSolicitar = ToolBar1->addButton(QStringLiteral("btnSolicitar"), u("&Solicitar"), u("Solicitar"));
    btnSolicitar->Tag = 1;
    QFont negrito = btnSolicitar->font();
    negrito.setBold(true);
    btnSolicitar->setFont(negrito);
    btnSolicitar->setStyleSheet(QStringLiteral("color: navy"));
    B_Sair->setText(u("&Cancelar"));
    B_Sair->Tag = 2;

    Q_Propriedade.setName("Q_Propriedade");
    Q_Propriedade.setCachedUpdates(true);
    Q_Propriedade.SQL().Add("select p.id_propriedade_rural, p.descricao as \"Descrição\", p.cep as \"Cep\",");
    // In SQL, joining text with null gives null, so without coalesce a missing number would blank
    // the whole address.
    Q_Propriedade.SQL().Add("       coalesce(p.endereco, '') || ' ' || coalesce(p.numero::text, '') as \"Endereço\",");
    Q_Propriedade.SQL().Add("       p.telefone as \"Telefone\"");
    Q_Propriedade.SQL().Add("  from orbek_pec.propriedade_rural p");
    // The rows of orbek.clausula_in with chave 26 decide which properties are offered, so they
    // must be in place before FormShow opens the query.
    Q_Propriedade.SQL().Add(" where p.id_propriedade_rural in (select numero from orbek.clausula_in where chave = 26)");
    Q_Propriedade.SQL().Add(" order by p.id_propriedade_rural");
    dsPropriedade.setDataSet(&Q_Propriedade);

    Panel1 = new ui::Panel(this, QStringLiteral("Panel1"));
    Panel1->setFixedHeight(40);
    pnlPropriedade = new ui::Panel(this, QStringLiteral("pnlPropriedade"));
    Label15 = new ui::Label(pnlPropriedade, QStringLiteral("Label15"), u("Propriedade Rural"));
    cmbPropriedade = new ui::DBLookupComboBox(pnlPropriedade, QStringLiteral("cmbPropriedade"));
    cmbPropriedade->setKeyField(QStringLiteral("ID_PROPRIEDADE_RURAL"));
    // Must stay equal to the alias given to p.descricao in the query above.
    cmbPropriedade->setListField(u("Descrição"));
    cmbPropriedade->setListSource(&dsPropriedade);
    {
        auto* l = new QHBoxLayout(pnlPropriedade);
        l->setContentsMargins(8, 0, 8, 0);
        l->addWidget(Label15);
        l->addWidget(cmbPropriedade, 1);
    }
    Panel2 = new ui::Panel(this, QStringLiteral("Panel2"));
    rdgPrioridade = new ui::RadioGroup(Panel2, QStringLiteral("rdgPrioridade"), u("Prioridade da Consulta"));
    rdgPrioridade->setItems({u("Normal"), u("Urgente")});
    rdgPrioridade->setItemIndex(0);
    GroupBox1 = new ui::GroupBox(Panel2, QStringLiteral("GroupBox1"), u("Observação"));
    edtObservacao = new ui::Memo(GroupBox1, QStringLiteral("edtObservacao"));
    {
        auto* g = new QVBoxLayout(GroupBox1);
        g->addWidget(edtObservacao);
        auto* l = new QHBoxLayout(Panel2);
        l->setContentsMargins(8, 0, 8, 8);
        l->addWidget(rdgPrioridade);
        l->addWidget(GroupBox1, 1);
    }
    formLayout()->addWidget(Panel1);
    formLayout()->addWidget(pnlPropriedade);
    formLayout()->addWidget(Panel2, 1);

    btnSolicitar->OnClick = ui::handler(this, &TF_OrdemCompraDetalhePrioridadeMonitoramento::btnSolicitarClick);
    cmbPropriedade->OnChange = ui::handler(this, &TF_OrdemCompraDetalhePrioridadeMonitoramento::cmbPropriedadeChange);
}

// Gives "1" only for the second item, Urgente; Normal and an empty selection (-1) both give "0".
QString TF_OrdemCompraDetalhePrioridadeMonitoramento::Prioridade() const {
    return rdgPrioridade->ItemIndex() == 1 ? QStringLiteral("1") : QStringLiteral("0");
}

// Values other than 1 select Normal, so 2 or -1 ends up as "0" in Prioridade().
void TF_OrdemCompraDetalhePrioridadeMonitoramento::setPrioridade(int prioridade) {
    rdgPrioridade->setItemIndex(prioridade == 1 ? 1 : 0);
}

void TF_OrdemCompraDetalhePrioridadeMonitoramento::FormShow(QObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // Clears a confirmation left from an earlier showing; otherwise a later cancel would still
    // read as confirmed.
    vConfirmaSolicitacao = false;
    OrganizaBotoesBarra(ToolBar1);
    // The remark starts empty each time, while the priority is not reset here.
    edtObservacao->setText({});
    Q_Propriedade.Close();
    Q_Propriedade.Open();
    // The first listed property is chosen; the query's current row is that property.
    Q_Propriedade.First();
    cmbPropriedade->setItemIndex(Q_Propriedade.IsEmpty() ? -1 : 0);
    // With a single property the combo is hidden, yet that property is already the current row.
    pnlPropriedade->setVisible(Q_Propriedade.RecordCount() > 1);
}

void TF_OrdemCompraDetalhePrioridadeMonitoramento::cmbPropriedadeChange(QObject*) {
    if (!Q_Propriedade.Active()) return;
    const int i = cmbPropriedade->ItemIndex();
    // The combo counts from 0 and records from 1, so item 2 moves the query to record 3. This
    // relies on the combo listing rows in query order.
    if (i >= 0 && i < Q_Propriedade.RecordCount()) Q_Propriedade.setRecNo(i + 1);
}

void TF_OrdemCompraDetalhePrioridadeMonitoramento::btnSolicitarClick(QObject*) {
    // Set before Close so that whatever runs on closing already sees the confirmation.
    vConfirmaSolicitacao = true;
    Close();
}

} // namespace orbek
