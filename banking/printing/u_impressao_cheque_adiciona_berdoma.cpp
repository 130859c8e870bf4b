/*
 * Lets the user pick cheques from the bank movements of the host screen's account and put them in
 * the work_cheque print list. A radio group chooses between two queries, not printed or printed
 * within a period, and b_executaClick opens the chosen one and shows it in the single grid. OK or
 * a double click adds the current row, then refreshes the host's table and the open lists, and the
 * dialog stays open for more. The host screen has to exist, since it supplies the account and the
 * table to refresh.
 */
#include "banking/printing/u_impressao_cheque_adiciona_berdoma.h"

#include "banking/printing/u_impressao_cheque_berdoma.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace orbek {

ui::FormRef<TF_Impressao_Cheque_Adiciona_Berdoma> F_Impressao_Cheque_Adiciona_Berdoma;

namespace {

// The columns both lists give, from the bank movements of the account :conta that have no row in
// the session's print list.
void listaChequesAdiciona(db::Query& q, const char* condicao) {
    q.SQL().Add("select m.documento, m.nominal, m.valor, m.sequencial_movimento_bancario");
    q.SQL().Add("  from orbek_fin.movimento_bancario m");
    q.SQL().Add(" where m.codigo_especie_movimento = 'CHE'");
    q.SQL().Add(condicao);
    q.SQL().Add("   and m.sequencial_conta_corrente = :conta");
    q.SQL().Add("   and not exists (select 1 from work_cheque w");
    q.SQL().Add("                    where w.sequencial_movimento_bancario = m.sequencial_movimento_bancario");
    q.SQL().Add("                      and w.imprime = 1)");
    q.SQL().Add(" order by m.documento, m.nominal, m.sequencial_movimento_bancario");
    q.addField("VALOR", db::FieldType::Float).setDisplayFormat("###,###,##0.00");
}

} // namespace

TF_Impressao_Cheque_Adiciona_Berdoma::TF_Impressao_Cheque_Adiciona_Berdoma(QWidget* Owner) : TF_Single_Form(Owner) {
    using ui::u;
    setObjectName(QStringLiteral("F_Impressao_Cheque_Adiciona_Berdoma"));
    setCaption(u("Adicionar Cheques"));
    setPosition(ui::FormPosition::ScreenCenter);
    resize(620, 420);
    // The cast gives null when the owner is another kind of widget; tela() then falls back to the
    // global screen reference.
    tela_ = qobject_cast<TF_Impressao_Cheque_Berdoma*>(Owner);

    // The button inherited for leaving is relabelled because its click adds a cheque here. Closing
    // belongs to the separate cancel button.
    B_Sair->setText(u("&OK"));
    b_cancela = ToolBar1->addButton(QStringLiteral("b_cancela"), u("&Cancela"));

    auto* painel = new ui::Panel(this, QStringLiteral("Panel1"));
    auto* h = new QHBoxLayout(painel);
    RedivaRadioGroup1 = new ui::RadioGroup(painel, QStringLiteral("RedivaRadioGroup1"), u("Cheques"));
    RedivaRadioGroup1->setItems({u("Não Impressos"), u("Impressos")});
    RedivaRadioGroup1->setColumns(2);
    h->addWidget(RedivaRadioGroup1);
    RedivaDateTimeEdit1 = new ui::DateEdit(painel, QStringLiteral("RedivaDateTimeEdit1"));
    RedivaDateTimeEdit2 = new ui::DateEdit(painel, QStringLiteral("RedivaDateTimeEdit2"));
    h->addWidget(new ui::Label(painel, {}, u("Período")));
    h->addWidget(RedivaDateTimeEdit1);
    h->addWidget(new ui::Label(painel, {}, u("a")));
    h->addWidget(RedivaDateTimeEdit2);
    b_executa = new ui::SpeedButton(painel, QStringLiteral("b_executa"), u("Executa"), u("Executa a consulta"));
    h->addWidget(b_executa);
    h->addStretch(1);
    formLayout()->addWidget(painel);

    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->setRowSelect(true);
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSource(&DataSource1);
    DBGrid1->addColumn(QStringLiteral("DOCUMENTO"), u("Nº"), 90);
    DBGrid1->addColumn(QStringLiteral("NOMINAL"), u("Nominal"), 330);
    DBGrid1->addColumn(QStringLiteral("VALOR"), u("Valor"), 110)->displayFormat = QStringLiteral("###,###,##0.00");
    formLayout()->addWidget(DBGrid1, 1);

    // A documento of '-' is what tells a cheque not yet printed from a printed one. A null
    // documento satisfies neither condition and appears in neither list.
    Q_Nao_Impresso.setName("Q_Nao_Impresso");
    listaChequesAdiciona(Q_Nao_Impresso, "   and m.documento = '-'");
    // The upper bound is the start of the day after the final date, not included: with 10 May as
    // final date, a movement of 10 May at 17:30 is listed and one of 11 May at 00:00 is not.
    Q_Impresso.setName("Q_Impresso");
    // Whole days: a movement's date may carry a time.
    listaChequesAdiciona(Q_Impresso, "   and m.documento <> '-'\n"
                                     "   and m.data >= :inicial::timestamp\n"
                                     "   and m.data < :final::timestamp + interval '1 day'");
    // The grid is tied to a query that is not open yet, so it stays empty until the user runs the
    // search.
    DataSource1.setDataSet(&Q_Nao_Impresso);

    RedivaRadioGroup1->OnClick = ui::handler(this, &TF_Impressao_Cheque_Adiciona_Berdoma::RedivaRadioGroup1Click);
    b_executa->OnClick = ui::handler(this, &TF_Impressao_Cheque_Adiciona_Berdoma::b_executaClick);
    b_cancela->OnClick = ui::handler(this, &TF_Impressao_Cheque_Adiciona_Berdoma::b_cancelaClick);
    DBGrid1->OnDblClick = ui::handler(this, &TF_Impressao_Cheque_Adiciona_Berdoma::DBGrid1DblClick);
}

// The owner takes precedence over the global reference. With neither there is no account to
// search, so the action is refused instead of going on with a null pointer.
TF_Impressao_Cheque_Berdoma* TF_Impressao_Cheque_Adiciona_Berdoma::tela() const {
    TF_Impressao_Cheque_Berdoma* t = tela_ ? tela_.data() : F_Impressao_Cheque_Berdoma.data();
    if (!t) throw Refusal("A tela de impressão dos cheques não está aberta.");
    return t;
}

// The starting state matches what RedivaRadioGroup1Click sets for "not printed", where the period
// has no use.
void TF_Impressao_Cheque_Adiciona_Berdoma::FormCreate(QObject* Sender) {
    TF_Single_Form::FormCreate(Sender);
    RedivaRadioGroup1->setItemIndex(0);
    RedivaDateTimeEdit1->setEnabled(false);
    RedivaDateTimeEdit2->setEnabled(false);
}

// Changes the period fields alone: the grid keeps its former list until the search is run. Going
// back to "not printed" clears the dates, so a later switch to "printed" starts from a blank
// period.
void TF_Impressao_Cheque_Adiciona_Berdoma::RedivaRadioGroup1Click(QObject*) {
    const bool impressos = RedivaRadioGroup1->ItemIndex() == 1;
    if (!impressos) {
        RedivaDateTimeEdit1->clearDate();
        RedivaDateTimeEdit2->clearDate();
    }
    RedivaDateTimeEdit1->setEnabled(impressos);
    RedivaDateTimeEdit2->setEnabled(impressos);
}

void TF_Impressao_Cheque_Adiciona_Berdoma::b_executaClick(QObject*) {
    setActiveControl(DBGrid1);
    // The account is read at each search, so a change on the host screen takes effect the next
    // time. It is read before a query is closed, so a refusal leaves the current list in place.
    const int conta = tela()->seq_conta;
    // Anything but the second option, including no selection, counts as "not printed".
    if (RedivaRadioGroup1->ItemIndex() != 1) {
        Q_Nao_Impresso.Close();
        Q_Nao_Impresso.ParamByName("conta").setValue(conta);
        Q_Nao_Impresso.Open();
        DataSource1.setDataSet(&Q_Nao_Impresso);
        return;
    }
    if (RedivaDateTimeEdit1->isEmpty() || RedivaDateTimeEdit2->isEmpty()) {
        ui::error(ui::u("Período inicial e/ou final não pode ficar em branco !"));
        setActiveControl(RedivaDateTimeEdit1);
        return;
    }
    const QDate inicial = RedivaDateTimeEdit1->Date();
    const QDate final = RedivaDateTimeEdit2->Date();
    // Equal dates pass and give a period of one whole day.
    if (final < inicial) {
        ui::error(ui::u("Período inicial não pode ser maior que o final !"));
        setActiveControl(RedivaDateTimeEdit1);
        return;
    }
    // Parameters are bound between Close and Open so that the new period takes effect. The grid is
    // pointed at this query after it has opened.
    Q_Impresso.Close();
    Q_Impresso.ParamByName("inicial").setValue(db::DateTime::fromDate(inicial.year(), inicial.month(), inicial.day()));
    Q_Impresso.ParamByName("final").setValue(db::DateTime::fromDate(final.year(), final.month(), final.day()));
    Q_Impresso.ParamByName("conta").setValue(conta);
    Q_Impresso.Open();
    DataSource1.setDataSet(&Q_Impresso);
}

// Three cases follow from the movement's row in work_cheque: marked for printing, it is reported
// as a duplicate; present but not marked, it is marked again; absent, it is inserted from the bank
// movement.
void TF_Impressao_Cheque_Adiciona_Berdoma::B_SairClick(QObject*) {
    TF_Impressao_Cheque_Berdoma* t = tela();
    db::DataSet* lista = DataSource1.DataSet();
    // A search never run and a search without result are both stopped here, before the current row
    // is read.
    if (!lista || !lista->Active() || lista->IsEmpty()) throw Refusal("Não há cheque na lista para adicionar.", Refusal::Kind::Information);
    const double movimento = (*lista)["SEQUENCIAL_MOVIMENTO_BANCARIO"].asFloat();
    db::Query busca;
    busca.SQL().Add("select imprime from work_cheque where sequencial_movimento_bancario = :movimento");
    busca.ParamByName("movimento").setValue(movimento);
    busca.Open();
    db::Query grava;
    // The list hides such cheques, but it shows the state of its last opening or refresh, so the
    // table is asked again before writing.
    if (!busca.IsEmpty() && busca["IMPRIME"].asFloat() == 1) {
        ui::error(ui::u("Este registro já existe !"));
        setActiveControl(DBGrid1);
        return;
    }
    if (!busca.IsEmpty()) {
        // Printed since the screen opened: back in the list.
        grava.SQL().Add("update work_cheque set imprime = 1 where sequencial_movimento_bancario = :movimento");
    } else {
        // The values come from the bank movement itself, not from the grid, and imprime is fixed
        // at 1. The movement is left unchanged.
        grava.SQL().Add("insert into work_cheque (sequencial_movimento_bancario, sequencial_conta_corrente, documento,");
        grava.SQL().Add("                         nominal, valor, imprime, recibo, data)");
        grava.SQL().Add("select sequencial_movimento_bancario, sequencial_conta_corrente, documento, nominal, valor, 1,");
        grava.SQL().Add("       imprime_recibo, data");
        grava.SQL().Add("  from orbek_fin.movimento_bancario");
        grava.SQL().Add(" where sequencial_movimento_bancario = :movimento");
    }
    // Update and insert use the same parameter name, so one binding serves both.
    grava.ParamByName("movimento").setValue(movimento);
    grava.ExecSQL();
    // The host's table is refreshed to show the new cheque, and the lists here so that it drops
    // out of them. Queries not yet opened are left alone.
    if (t->TB_Work_Cheque.Active()) t->TB_Work_Cheque.Refresh();
    for (db::Query* q : {&Q_Nao_Impresso, &Q_Impresso})
        if (q->Active()) q->Refresh();
}

// This exit closes without adding, unlike B_SairClick, which adds in spite of its name.
void TF_Impressao_Cheque_Adiciona_Berdoma::Sair1Click(QObject* Sender) {
    b_cancelaClick(Sender);
}

void TF_Impressao_Cheque_Adiciona_Berdoma::b_cancelaClick(QObject*) {
    Close();
}

// A double click does the same as OK, with the same refusal on an empty list.
void TF_Impressao_Cheque_Adiciona_Berdoma::DBGrid1DblClick(QObject* Sender) {
    if (DBGrid1->isEnabled()) B_SairClick(Sender);
}

} // namespace orbek
