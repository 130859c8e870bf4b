// The payable-title detail's "Distribuição Financeira" tab (rows, totals, buttons, the row checks,
// the regeneration from the incoming note, the balance check, the distribution rights and the
// distribution table) and the row dialog TF_Titulo_Pagar_Detalhe_Custo.
#include "payables/u_titulo_pagar_detalhe_custo.h"

#include "forms/u_pesquisa_global5.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_tela.h"
#include "payables/titulo_pagar_custo.h"
#include "payables/titulo_pagar_parcelas.h"
#include "payables/u_titulo_pagar.h"
#include "payables/u_titulo_pagar_detalhe.h"
#include "platform/db/errors.h"
#include "platform/report/display_format.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orbek {

// One dialog instance serves the add, modify and delete buttons: the first of them to need it
// creates it, and later calls reuse it. Q_Custo_Titulo_PagarBeforePost reads it too and has to
// cope with it still being null.
ui::FormRef<TF_Titulo_Pagar_Detalhe_Custo> F_Titulo_Pagar_Detalhe_Custo;

namespace {

const char* const kFormatoValorCusto = "##,###,##0.00";

// Trimmed and upper-cased to match upper(trim(fu.username)) in the look-up statements. Without the
// same treatment on both sides, a login in another case or with trailing blanks would find no cost
// objects.
std::string usuarioCusto() { return QString::fromStdString(UsuarioBanco()).trimmed().toUpper().toStdString(); }

// The title's value differs from what was read.
bool valorMudouCusto(const db::DataSet& t) {
    // The comparison is made on the text of both values. The buttons use the answer to decide
    // whether the title must be saved before its rows are touched, because the totals query reads
    // the saved title.
    const db::Field& f = t["VALOR"];
    return f.oldValue().toString() != f.value().toString();
}

// The title's key as a parameter: 0 while a new title has none.
db::Value chaveTituloCusto(const db::DataSet& t) {
    const db::Field& f = t["SEQUENCIAL_TITULO_PAGAR"];
    return f.isNull() ? db::Value(0.0) : f.value();
}

// Tested before Edit, so that a row already being inserted or edited is left in its state, and
// before Cancel, so that Cancel is called just when there is something to drop.
bool emEdicaoCusto(const db::DataSet& q) {
    return q.State() == db::DataSetState::Edit || q.State() == db::DataSetState::Insert;
}

// The active cost objects of the user: unified, linked to the account (when it has many objects)
// whose number is the commitment; not unified, linked to the commitment for the company.
std::string sqlObjetosCusto(bool unificado, bool muitos) {
    // The same text feeds the search window and procuraCusto, which filters and reads by the
    // quoted aliases. Renaming "Descrição" or "Código" here therefore means changing the names
    // DBEdit2Exit passes. The parameters differ by branch: CONTA appears only for a unified plan
    // with many objects, EMPRESA only for a plan that is not unified.
    std::string s =
        "select distinct oc.descricao \"Descrição\", oc.codigo_objeto_custo \"Código\""
        "  from orbek_ger.objeto_custo oc"
        "  join orbek_ger.objeto_custo_funcionario ocf on ocf.codigo_objeto_custo = oc.codigo_objeto_custo"
        "  join orbek_rh.funcionario fu on fu.codigo_funcionario = ocf.codigo_funcionario"
        " where oc.ativo = 1 and upper(trim(fu.username)) = :USUARIO::varchar";
    if (unificado) {
        // When the account does not have many objects no account filter is added, so the list
        // holds every active object linked to the user.
        if (muitos)
            s += " and exists (select 1 from orbek_fis.conta_contabil_objeto_custo l"
                 "              join orbek_fis.conta_contabil cc on cc.codigo_conta_contabil = l.codigo_conta_contabil"
                 "             where l.codigo_objeto_custo = oc.codigo_objeto_custo"
                 "               and l.codigo_conta_contabil = :CONTA::double precision and cc.conta = :EMPENHO::double precision)";
    } else {
        // The link runs from the object to its groups in the title's company, and from those
        // groups to the commitment through empenho_conta.
        s += " and exists (select 1 from orbek_ger.grupo_empenho g"
             "              join orbek_ger.empenho_conta ec on ec.codigo_grupo_empenho = g.codigo_grupo_empenho"
             "             where g.codigo_objeto_custo = oc.codigo_objeto_custo and g.codigo_empresa = :EMPRESA::double precision"
             "               and ec.codigo_empenho = :EMPENHO::double precision)";
    }
    return s;
}

std::string sqlEmpenhosCusto(bool unificado) {
    // In a unified plan the commitment code is itself an account number, hence the join on
    // cc.conta. The account must belong to the title's company or to a company that has it as a
    // branch, and must have no child accounts. The user is not a filter in this branch, so the
    // statement has no USUARIO parameter.
    if (unificado)
        return "select distinct e.descricao \"Descrição\", e.codigo_empenho \"Conta Contábil\""
               "  from orbek_ger.empenho e"
               "  join orbek_ger.grupo_empenho g on g.codigo_grupo_empenho = e.codigo_grupo_empenho and g.tipo in ('D', 'I')"
               "  join orbek_fis.conta_contabil cc on cc.conta = e.codigo_empenho"
               " where e.ativo = 1 and e.tipo_empenho_financeiro = 1"
               "   and (cc.codigo_empresa = :EMPRESA::double precision"
               "        or cc.codigo_empresa in (select f.codigo_empresa from orbek_fis.filial f"
               "                                  where f.codigo_empresa_filial = :EMPRESA::double precision))"
               "   and pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 0";
    // grupo_empenho is joined twice with different roles: ge is the commitment's own group and
    // limits the type to D or I, while g is a group reached through empenho_conta and ties the
    // commitment to the company and to the cost objects of the user. Swapping the two changes
    // which commitments are offered.
    return "select distinct e.descricao \"Descrição\", e.codigo_empenho \"Código Empenho\""
           "  from orbek_ger.empenho e"
           "  join orbek_ger.grupo_empenho ge on ge.codigo_grupo_empenho = e.codigo_grupo_empenho and ge.tipo in ('D', 'I')"
           "  join orbek_ger.empenho_conta ec on ec.codigo_empenho = e.codigo_empenho"
           "  join orbek_ger.grupo_empenho g on g.codigo_grupo_empenho = ec.codigo_grupo_empenho"
           "  join orbek_ger.objeto_custo_funcionario ocf on ocf.codigo_objeto_custo = g.codigo_objeto_custo"
           "  join orbek_rh.funcionario fu on fu.codigo_funcionario = ocf.codigo_funcionario"
           " where e.ativo = 1 and e.tipo_empenho_financeiro = 1 and g.codigo_empresa = :EMPRESA::double precision"
           "   and upper(trim(fu.username)) = :USUARIO::varchar";
}

// The first row of a look-up statement whose given column equals the value (null when none).
db::Value procuraCusto(const std::string& sql, const char* coluna, const db::Value& valor, const ParametrosPesquisa& params,
                       const char* resultado) {
    db::Query q;
    // The statement is wrapped as a subquery so that the filter can use its output alias. The
    // column name goes into the text as it is, so callers pass fixed names; the searched value is
    // bound as a parameter.
    q.SQL().setText("select x.* from (" + sql + ") x where x.\"" + coluna + "\" = :VALOR_PROCURADO::double precision");
    // Callers pass one parameter list for both forms of a statement. Names the chosen form does
    // not contain are skipped, for instance USUARIO with the unified commitments.
    for (const auto& [n, v] : params)
        if (q.FindParam(n)) q.ParamByName(n).setValue(v);
    q.ParamByName("VALOR_PROCURADO").setValue(valor);
    q.Open();
    return q.IsEmpty() ? db::Value() : q[resultado].value();
}

} // namespace

// ---- The row dialog ----

TF_Titulo_Pagar_Detalhe_Custo::TF_Titulo_Pagar_Detalhe_Custo(QWidget* Owner) : TF_DetailGrid2(Owner) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Custo"));
    setCaption(ui::u("Distribuição Financeira"));
    setClientSize(620, 420);
    auto* g = new QGridLayout;
    formLayout()->addLayout(g);
    g->addWidget(new ui::Label(this, {}, QStringLiteral("Valor")), 0, 0);
    DBEdit1 = new ui::DBNumberEdit(this, QStringLiteral("DBEdit1"));
    DBEdit1->setDataField(QStringLiteral("VALOR"));
    DBEdit1->setDisplayFormat(QString::fromLatin1(kFormatoValorCusto));
    g->addWidget(DBEdit1, 0, 1);
    GroupBox_Destino = new ui::GroupBox(this, QStringLiteral("GroupBox_Destino"), QStringLiteral("Destino"));
    auto* gd = new QGridLayout(GroupBox_Destino);
    // Builds one line of the group: label, code edit, search button and description. The controls
    // are assigned to the members through the reference parameters, and the label is returned so
    // that the caller can keep it; the commitment's label is kept because FormShow renames it.
    auto linha = [&](int l, const QString& rotulo, ui::DBEdit*& e, const char* ne, const char* ce, ui::SpeedButton*& b,
                     const char* nb, ui::DBText*& t, const char* nt, const char* ct) {
        auto* r = new ui::Label(GroupBox_Destino, {}, rotulo);
        gd->addWidget(r, l, 0);
        e = new ui::DBEdit(GroupBox_Destino, QString::fromLatin1(ne));
        e->setDataField(QString::fromLatin1(ce));
        e->setFixedWidth(90);
        gd->addWidget(e, l, 1);
        b = new ui::SpeedButton(GroupBox_Destino, QString::fromLatin1(nb), QStringLiteral("..."));
        gd->addWidget(b, l, 2);
        t = new ui::DBText(GroupBox_Destino, QString::fromLatin1(nt));
        t->setDataField(QString::fromLatin1(ct));
        gd->addWidget(t, l, 3);
        return r;
    };
    linha(0, QStringLiteral("Objeto Custo"), DBEdit2, "DBEdit2", "CODIGO_OBJETO_CUSTO", b_objeto, "b_objeto", DBText_Objeto,
          "DBText_Objeto", "DESCRICAO_OBJETO_CUSTO");
    Label_Empenho = linha(1, QStringLiteral("Empenho"), DBEdit3, "DBEdit3", "CODIGO_EMPENHO", b_empenho, "b_empenho",
                          DBText_Empenho, "DBText_Empenho", "DESCRICAO_EMPENHO");
    L_Conta_Contabil = new ui::Label(GroupBox_Destino, QStringLiteral("L_Conta_Contabil"));
    gd->addWidget(L_Conta_Contabil, 2, 0, 1, 4);
    gd->setColumnStretch(3, 1);
    formLayout()->addWidget(GroupBox_Destino);
    formLayout()->addWidget(new ui::Label(this, {}, ui::u("Observaçâo")));
    DBMemo1 = new ui::DBMemo(this, QStringLiteral("DBMemo1"));
    DBMemo1->setDataField(QStringLiteral("OBSERVACAO"));
    DBMemo1->setMaxLength(500);
    formLayout()->addWidget(DBMemo1, 1);
    Panel_Historico = new ui::Panel(this, QStringLiteral("Panel_Historico"));
    auto* lh = new QHBoxLayout(Panel_Historico);
    lh->addWidget(new ui::Label(Panel_Historico, {}, ui::u("Histórico Contábil")));
    DBEdit4 = new ui::DBEdit(Panel_Historico, QStringLiteral("DBEdit4"));
    DBEdit4->setDataField(QStringLiteral("CODIGO_HISTORICO"));
    DBEdit4->setFixedWidth(80);
    lh->addWidget(DBEdit4);
    btn_historico = new ui::SpeedButton(Panel_Historico, QStringLiteral("btn_historico"), QStringLiteral("..."));
    lh->addWidget(btn_historico);
    DBText_Historico = new ui::DBText(Panel_Historico, QStringLiteral("DBText_Historico"));
    DBText_Historico->setDataField(QStringLiteral("DESCRICAO_HISTORICO"));
    lh->addWidget(DBText_Historico, 1);
    formLayout()->addWidget(Panel_Historico);
    auto* lt = new QHBoxLayout;
    Label_Distribuido = new ui::Label(this, QStringLiteral("Label_Distribuido"));
    Label_ADistribuir = new ui::Label(this, QStringLiteral("Label_ADistribuir"));
    lt->addWidget(Label_Distribuido);
    lt->addWidget(Label_ADistribuir);
    lt->addStretch();
    formLayout()->addLayout(lt);
    // verifica_conta_contabil binds codigo_empenho and codigo_empresa on this query each time it
    // runs, so the query is prepared here, before a handler can reach it.
    ConfiguraContaContabilCusto(Q_ContaContabil);

    using T = TF_Titulo_Pagar_Detalhe_Custo;
    b_objeto->OnClick = ui::handler(this, &T::b_objetoClick);
    b_empenho->OnClick = ui::handler(this, &T::b_empenhoClick);
    btn_historico->OnClick = ui::handler(this, &T::btn_historicoClick);
    DBEdit2->OnExit = ui::handler(this, &T::DBEdit2Exit);
    DBEdit3->OnExit = ui::handler(this, &T::DBEdit3Exit);
    DBEdit4->OnExit = ui::handler(this, &T::DBEdit4Exit);
    // The flag tells whether F3 is passed on without testing the button. For the object and the
    // history, F3 does nothing while the button is disabled; for the commitment the test is
    // skipped.
    const std::tuple<ui::DBEdit*, ui::SpeedButton*, bool> f3[] = {{DBEdit2, b_objeto, false}, {DBEdit3, b_empenho, true},
                                                                  {DBEdit4, btn_historico, false}};
    for (const auto& [e, b, sempre] : f3) {
        ui::SpeedButton* botao = b;
        const bool s = sempre;
        // The button and the flag are captured by copy because the handler outlives the loop.
        // Setting Key to 0 marks the key as used before the click opens the search window.
        e->OnKeyDown = [botao, s](QObject*, int& Key, Qt::KeyboardModifiers) {
            if (Key != Qt::Key_F3 || (!s && !botao->isEnabled())) return;
            Key = 0;
            botao->Click();
        };
    }
}

// The parent is tried first, since the title screen creates the dialog with itself as owner; the
// global screen is the fallback. The result can be null when neither exists, which FormShow turns
// into a refusal before the other methods use the pointer.
TF_Titulo_Pagar_Detalhe* TF_Titulo_Pagar_Detalhe_Custo::detalhe() const {
    if (auto* d = qobject_cast<TF_Titulo_Pagar_Detalhe*>(parentWidget())) return d;
    return F_Titulo_Pagar_Detalhe;
}

// Return mode is a setting of the list screen behind the title, reached in two steps. If either
// screen is missing the answer is false, and the ordinary save path applies.
bool TF_Titulo_Pagar_Detalhe_Custo::modoDevolucao() const {
    TF_Titulo_Pagar_Detalhe* d = detalhe();
    TF_Titulo_Pagar* l = d ? d->Lista() : nullptr;
    return l && l->utiliza_devolucao != 0;
}

// Copies the finished texts of the tab's labels and computes nothing, so the figures are as fresh
// as the last AbreTotalCusto.
void TF_Titulo_Pagar_Detalhe_Custo::mostraTotais() {
    TF_Titulo_Pagar_Detalhe* d = detalhe();
    if (!d) return;
    Label_Distribuido->setText(d->Label_Distribuido->text());
    Label_ADistribuir->setText(d->Label_ADistribuir->text());
}

// Reopens the account query for the commitment and the title's company, then fits the row's cost
// object to the answer: filled in and locked, open to choice, or emptied and locked. It puts the
// row into edit as a side effect, and callers must read Conta() after it, not before.
void TF_Titulo_Pagar_Detalhe_Custo::verifica_conta_contabil(double codigo_empenho) {
    TF_Titulo_Pagar_Detalhe* d = detalhe();
    db::Query& c = d->Q_Custo_Titulo_Pagar;
    Q_ContaContabil.Close();
    Q_ContaContabil.ParamByName("codigo_empenho").setAsFloat(codigo_empenho);
    Q_ContaContabil.ParamByName("codigo_empresa").setValue(d->MainTable ? (*d->MainTable)["CODIGO_EMPRESA"].value() : db::Value());
    Q_ContaContabil.Open();
    if (!emEdicaoCusto(c)) c.Edit();
    const ContaContabilCusto k = Conta();
    // Rows whose origin is "A" keep their object and commitment fixed; FormShow applies the same
    // test to the edits and buttons.
    const bool fixo = c["ORIGEM"].asString() == "A";
    // With exactly one possible object there is nothing to choose, so it is written into the row
    // and the field is locked. With PossuiCentroCusto = 1 and PossuiObjetoCusto = 3, for example,
    // the next branch runs and the user picks one.
    if (k.PossuiCentroCusto == 1 && k.PossuiObjetoCusto == 1) {
        c["CODIGO_OBJETO_CUSTO"].setValue(k.CodigoObjetoCusto);
        c["DESCRICAO_OBJETO_CUSTO"].setAsString(k.Descricao);
        b_objeto->setEnabled(false);
        DBEdit2->setReadOnly(true);
    } else if (k.PossuiCentroCusto != 0) {
        b_objeto->setEnabled(!fixo);
        DBEdit2->setReadOnly(fixo);
    } else {
        // An account without a cost centre takes no cost object, so one left from an earlier
        // commitment is removed. Callers that go on to use CODIGO_OBJETO_CUSTO must test it for
        // null again.
        c["CODIGO_OBJETO_CUSTO"].clear();
        c["DESCRICAO_OBJETO_CUSTO"].clear();
        b_objeto->setEnabled(false);
        DBEdit2->setReadOnly(true);
    }
}

void TF_Titulo_Pagar_Detalhe_Custo::mostraContaContabil() {
    TF_Titulo_Pagar_Detalhe* d = detalhe();
    db::Query& c = d->Q_Custo_Titulo_Pagar;
    db::Query q;
    // The database function works out the account number from commitment, company and object.
    // Several accounts can carry that number, so the one with the lowest code is taken; when none
    // is found the label is emptied.
    q.SQL().setText("select /*PRG #4046*/ cc.conta || ' - ' || cc.descricao as texto from orbek_fis.conta_contabil cc"
                    " where cc.conta = orbek_fin.procura_conta_empenho(:EMPENHO::double precision, :EMPRESA::double precision,"
                    "                                                  :OBJETO::double precision)"
                    " order by cc.codigo_conta_contabil limit 1");
    q.ParamByName("EMPENHO").setValue(c["CODIGO_EMPENHO"].value());
    q.ParamByName("EMPRESA").setValue((*d->MainTable)["CODIGO_EMPRESA"].value());
    q.ParamByName("OBJETO").setValue(c["CODIGO_OBJETO_CUSTO"].value());
    q.Open();
    L_Conta_Contabil->setText(q.IsEmpty() ? QString() : ui::qs(q["TEXTO"].asString()));
}

void TF_Titulo_Pagar_Detalhe_Custo::FormShow(QObject* Sender) {
    TF_Titulo_Pagar_Detalhe* d = detalhe();
    if (!d) throw Refusal("A distribuição financeira precisa da tela do título a pagar.");
    // The dialog edits the tab's own dataset, not a copy, so the grid behind it shows the same row
    // and the dataset's events on the title screen run for posts made here.
    MainTable = &d->Q_Custo_Titulo_Pagar;
    // Controls without a field name are passed over. The source is set on each show, so the
    // controls follow the title screen that detalhe() returns at that moment.
    for (QWidget* w : findChildren<QWidget*>())
        if (auto* a = dynamic_cast<ui::DataAware*>(w); a && !a->dataField().isEmpty()) a->setDataSource(&d->DS_Custo_Titulo_Pagar);
    db::Query& c = *MainTable;
    FirstTabField = DBEdit1;
    // The dialog is reused, so everything is enabled first and then narrowed by return mode, row
    // origin and closed note. Moving a restriction above this block would undo it.
    HabilitaControles(GroupBox_Destino, true);
    DBEdit2->setReadOnly(false);
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit1, B_Grava, B_Novo}) w->setEnabled(true);
    Grava1->setEnabled(true);
    B_Novo->setEnabled(!modoDevolucao());
    // Has to be read before the exit handlers are called below, because they choose their
    // statements by it. Q_Custo_Titulo_PagarBeforePost also reads this member from the dialog.
    plano_contas_unificado = static_cast<int>(LeConfiguracao("PLANO_CONTAS_UNIFICADO").toDouble());
    const bool fixo = c["ORIGEM"].asString() == "A";
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit2, b_objeto, DBEdit3, b_empenho}) w->setEnabled(!fixo);
    // Must follow the enabling above, because DBEdit2Exit branches on whether DBEdit2 is enabled:
    // a row of origin "A" just gets its account text, while any other row with an object has that
    // object checked again on opening.
    if (c.State() == db::DataSetState::Insert) L_Conta_Contabil->clear();
    else DBEdit2Exit(DBEdit2);
    const bool unificado = plano_contas_unificado == 1;
    // DBEdit2Exit returns before the account check when the row has no object or its field is
    // disabled, so an existing row is checked here as well to set the state of the object field.
    if (c.State() == db::DataSetState::Edit && unificado) verifica_conta_contabil(c["CODIGO_EMPENHO"].asFloat());
    Label_Empenho->setText(unificado ? ui::u("Conta Contábil") : QStringLiteral("Empenho"));
    L_Conta_Contabil->setVisible(!unificado);
    Panel_Historico->setVisible(
        BuscaCampo("orbek_fis.parametro_contabil", "valor_n", "nome", "", db::Value("p$_visualiza_historico_titulo_pagar")).toDouble() == 1);
    // A closed incoming note overrides everything decided above, which is why it comes last: the
    // row can be seen, but its amount and destination cannot be changed, and saving and adding are
    // disabled.
    if (d->v_nota_entrada_fechado) {
        HabilitaControles(GroupBox_Destino, false);
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit1, B_Novo, B_Grava}) w->setEnabled(false);
    }
    mostraTotais();
    TF_DetailGrid2::FormShow(Sender);
}

void TF_Titulo_Pagar_Detalhe_Custo::FormClose(QObject* Sender, ui::CloseAction& Action) {
    TF_Titulo_Pagar_Detalhe* d = detalhe();
    // In return mode the base class's closing is bypassed and the pending row is handled here.
    // Answering No leaves the row in edit, and the button handler that opened the dialog cancels
    // it after ShowModal returns.
    if (modoDevolucao() && MainTable && MainTable->Active()) {
        db::Query& c = *MainTable;
        if (((c.CachedUpdates() && c.UpdatesPending()) || HouveAlteracao(&c)) &&
            ui::confirm(ui::u("Dados alterados. Deseja gravar o registro?"), ui::mbYesNo) == ui::mrYes) {
            if (emEdicaoCusto(c)) c.Post();
            c.ApplyUpdates();
            c.CommitUpdates();
        }
    } else {
        TF_DetailGrid2::FormClose(Sender, Action);
    }
    // Runs for both modes, so the tab shows the totals that hold after the row was saved or
    // dropped.
    if (d) d->AbreTotalCusto();
}

void TF_Titulo_Pagar_Detalhe_Custo::B_GravaClick(QObject* Sender) {
    // Tested on the text of the control before any saving starts, in both modes. Abort ends the
    // click with the dialog still open, and focus goes to the field only when it can take it.
    if (DBEdit3->Text().trimmed().isEmpty()) {
        ui::information(QStringLiteral("Cadastre um empenho válido!"));
        if (DBEdit3->isVisible() && DBEdit3->isEnabled()) DBEdit3->setFocus();
        Abort();
    }
    if (!modoDevolucao()) {
        TF_DetailGrid2::B_GravaClick(Sender);
        return;
    }
    // Return mode: the goods return holds the transaction and commits it.
    db::Query& c = *MainTable;
    // Post fires the row checks and the possible regeneration on the title screen, ApplyUpdates
    // sends the cached row to the database, and CommitUpdates clears the cache. The order matters:
    // only a posted row is in the cache to be applied.
    try {
        ExecutaOnExit();
        c.Post();
        c.ApplyUpdates();
        c.CommitUpdates();
    } catch (...) {
        try {
            // If Post worked but ApplyUpdates failed, the row is back in browse; it is reopened so
            // that the user can correct it. An error from Edit is swallowed so that the first
            // failure is the one rethrown.
            if (c.State() == db::DataSetState::Browse) c.Edit();
        } catch (...) {
        }
        throw;
    }
    Close();
}

void TF_Titulo_Pagar_Detalhe_Custo::b_objetoClick(QObject*) {
    TF_Titulo_Pagar_Detalhe* d = detalhe();
    db::Query& c = d->Q_Custo_Titulo_Pagar;
    if (DBEdit2->isVisible() && DBEdit2->isEnabled()) DBEdit2->setFocus();
    const bool unificado = plano_contas_unificado == 1;
    // Refreshes Conta() for the commitment now in the row. The statement built below depends on
    // muitosObjetos(), so an account left from another row would give the wrong list.
    if (unificado) verifica_conta_contabil(c["CODIGO_EMPENHO"].asFloat());
    const ContaContabilCusto k = Conta();
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
    const db::Value v = F_PesquisaGlobal5->Open(sqlObjetosCusto(unificado, k.muitosObjetos()), 2, 1, 1, pgWordSearch, {},
                                                {{"USUARIO", db::Value(usuarioCusto())},
                                                 {"CONTA", db::Value(k.CodigoContaContabil)},
                                                 {"EMPENHO", c["CODIGO_EMPENHO"].value()},
                                                 {"EMPRESA", (*d->MainTable)["CODIGO_EMPRESA"].value()}});
    if (v.isNullOrEmpty()) return;
    if (!emEdicaoCusto(c)) c.Edit();
    c["CODIGO_OBJETO_CUSTO"].setValue(v);
    // The chosen code takes the same path as a typed one: it is checked, its description is filled
    // in and the account text is refreshed.
    DBEdit2Exit(DBEdit2);
}

void TF_Titulo_Pagar_Detalhe_Custo::b_empenhoClick(QObject*) {
    TF_Titulo_Pagar_Detalhe* d = detalhe();
    db::Query& c = d->Q_Custo_Titulo_Pagar;
    if (DBEdit3->isVisible() && DBEdit3->isEnabled()) DBEdit3->setFocus();
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
    const db::Value v = F_PesquisaGlobal5->Open(sqlEmpenhosCusto(plano_contas_unificado == 1), 2, 1, 1, pgWordSearch, {},
                                                {{"USUARIO", db::Value(usuarioCusto())},
                                                 {"EMPRESA", (*d->MainTable)["CODIGO_EMPRESA"].value()}});
    if (v.isNullOrEmpty()) return;
    if (!emEdicaoCusto(c)) c.Edit();
    c["CODIGO_EMPENHO"].setValue(v);
    // Calls the exit handler for the description and, in a unified plan, for the account check
    // that may fill, free or clear the cost object.
    DBEdit3Exit(DBEdit3);
}

void TF_Titulo_Pagar_Detalhe_Custo::btn_historicoClick(QObject*) {
    TF_Titulo_Pagar_Detalhe* d = detalhe();
    db::Query& c = d->Q_Custo_Titulo_Pagar;
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
    const db::Value v = F_PesquisaGlobal5->Open(
        "select codigo_historico \"Código\", descricao \"Descrição\" from orbek_fis.historico", 1, 2, 1, pgWordSearch, "\"Descrição\"");
    if (v.isNullOrEmpty()) return;
    if (!emEdicaoCusto(c)) c.Edit();
    c["CODIGO_HISTORICO"].setValue(v);
    // The row is saved by ID_HISTORICO; the code and the description come from a join and are
    // there for display. The id is therefore looked up from the chosen code.
    c["ID_HISTORICO"].setValue(BuscaCampo("orbek_fis.historico", "id_historico", "codigo_historico", "", v));
    DBEdit4Exit(DBEdit4);
}

void TF_Titulo_Pagar_Detalhe_Custo::DBEdit2Exit(QObject*) {
    TF_Titulo_Pagar_Detalhe* d = detalhe();
    db::Query& c = d->Q_Custo_Titulo_Pagar;
    // A disabled field means the user cannot change the object, so a refusal here could not be
    // answered. Just the account text is refreshed.
    if (!DBEdit2->isEnabled()) {
        mostraContaContabil();
        return;
    }
    if (c["CODIGO_OBJETO_CUSTO"].isNull()) return;
    const bool unificado = plano_contas_unificado == 1;
    if (unificado) verifica_conta_contabil(c["CODIGO_EMPENHO"].asFloat());
    // The second test is needed because verifica_conta_contabil empties the object when the
    // account has no cost centre. Without it the look-up would search for a null code and warn
    // about an object the user no longer has.
    if (c["CODIGO_OBJETO_CUSTO"].isNull()) return;
    const ContaContabilCusto k = Conta();
    // Searches the very statement the search button lists, so a typed code is accepted only if the
    // user could also have picked it.
    const db::Value descricao = procuraCusto(sqlObjetosCusto(unificado, k.muitosObjetos()), "Código", c["CODIGO_OBJETO_CUSTO"].value(),
                                             {{"USUARIO", db::Value(usuarioCusto())},
                                              {"CONTA", db::Value(k.CodigoContaContabil)},
                                              {"EMPENHO", c["CODIGO_EMPENHO"].value()},
                                              {"EMPRESA", (*d->MainTable)["CODIGO_EMPRESA"].value()}},
                                             "Descrição");
    if (descricao.isNull()) {
        ui::warning(unificado ? ui::u("Este objeto de custo pode não estar cadastrado ou então não permitido para o usuário, pode não "
                                      "estar ativo ou não pertencer a esta conta contábil! Verifique no cadastro de Conta Contábil!")
                              : ui::u("Este objeto de custo pode não estar cadastrado ou então não permitido para o usuário, pode não "
                                      "estar ativo ou não pertencer a este empenho! Verifique no cadastro de empenho!"));
        // Focus returns to the field and Abort stops whatever was under way, so a save that ran
        // this handler does not go on with a rejected object.
        if (DBEdit2->isVisible()) DBEdit2->setFocus();
        Abort();
    }
    if (!emEdicaoCusto(c)) c.Edit();
    c["DESCRICAO_OBJETO_CUSTO"].setValue(descricao);
    mostraContaContabil();
}

void TF_Titulo_Pagar_Detalhe_Custo::DBEdit3Exit(QObject*) {
    TF_Titulo_Pagar_Detalhe* d = detalhe();
    db::Query& c = d->Q_Custo_Titulo_Pagar;
    if (!DBEdit3->isEnabled() || c["CODIGO_EMPENHO"].isNull()) return;
    const bool unificado = plano_contas_unificado == 1;
    // Runs before the commitment itself is checked, so the object field already reflects the new
    // account when the description is looked up.
    if (unificado) verifica_conta_contabil(c["CODIGO_EMPENHO"].asFloat());
    const db::Value descricao = procuraCusto(sqlEmpenhosCusto(unificado), unificado ? "Conta Contábil" : "Código Empenho",
                                             c["CODIGO_EMPENHO"].value(),
                                             {{"USUARIO", db::Value(usuarioCusto())},
                                              {"EMPRESA", (*d->MainTable)["CODIGO_EMPRESA"].value()}},
                                             "Descrição");
    if (descricao.isNull()) {
        ui::warning(unificado ? ui::u("Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar marcada como "
                                      "visível para o módulo financeiro! Verifique o cadastro de Conta Contábil!")
                              : ui::u("Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não estar "
                                      "ativo ou não ser um empenho financeiro! Verifique no cadastro de empenho!"));
        if (DBEdit3->isVisible()) DBEdit3->setFocus();
        Abort();
    }
    if (!emEdicaoCusto(c)) c.Edit();
    // Written in the form the tab's query gives, so the grid reads the same before and after the
    // rows are reopened. Commitment 120 described as "Frete" becomes "(120) Frete".
    c["DESCRICAO_EMPENHO"].setAsString("(" + QString::fromStdString(c["CODIGO_EMPENHO"].asString()).trimmed().toStdString() + ") " +
                                       QString::fromStdString(descricao.toString()).trimmed().toStdString());
}

void TF_Titulo_Pagar_Detalhe_Custo::DBEdit4Exit(QObject*) {
    db::Query& c = detalhe()->Q_Custo_Titulo_Pagar;
    const db::Value v = c["CODIGO_HISTORICO"].isNull()
                            ? db::Value()
                            : BuscaCampo("orbek_fis.historico", "descricao", "codigo_historico", "", c["CODIGO_HISTORICO"].value());
    // Leaving the field without a change returns here, so merely passing through it does not put
    // the row into edit and cause a question about altered data on closing.
    if (c["DESCRICAO_HISTORICO"].value().toString() == v.toString()) return;
    if (!emEdicaoCusto(c)) c.Edit();
    c["DESCRICAO_HISTORICO"].setValue(v);
}

// ---- The tab of the title screen ----

void TF_Titulo_Pagar_Detalhe::criaAbaCusto() {
    // The tab sheet must already carry a vertical layout, since the cast is not checked.
    // Panel_TabelaDistribuicao must exist as well, because its layout is created on it below.
    auto* l = static_cast<QVBoxLayout*>(TabSheet_Custo->layout());
    auto* lt = new QHBoxLayout;
    Label_ValorTitulo = new ui::Label(TabSheet_Custo, QStringLiteral("Label_ValorTitulo"));
    Label_Distribuido = new ui::Label(TabSheet_Custo, QStringLiteral("Label_Distribuido"));
    Label_ADistribuir = new ui::Label(TabSheet_Custo, QStringLiteral("Label_ADistribuir"));
    for (ui::Label* r : {Label_ValorTitulo, Label_Distribuido, Label_ADistribuir}) lt->addWidget(r);
    lt->addStretch();
    l->addLayout(lt);
    auto* lp = new QHBoxLayout(Panel_TabelaDistribuicao);
    lp->addWidget(new ui::Label(Panel_TabelaDistribuicao, {}, QStringLiteral("Tabela")));
    Edit2 = new ui::Edit(Panel_TabelaDistribuicao, QStringLiteral("Edit2"));
    Edit2->setFixedWidth(80);
    lp->addWidget(Edit2);
    SpeedButton4 = new ui::SpeedButton(Panel_TabelaDistribuicao, QStringLiteral("SpeedButton4"), QStringLiteral("..."));
    SpeedButton5 = new ui::SpeedButton(Panel_TabelaDistribuicao, QStringLiteral("SpeedButton5"), QStringLiteral("Aplicar"));
    lp->addWidget(SpeedButton4);
    lp->addWidget(SpeedButton5);
    Label44 = new ui::Label(Panel_TabelaDistribuicao, QStringLiteral("Label44"));
    lp->addWidget(Label44, 1);
    DBGrid_Custo = new ui::DBGrid(TabSheet_Custo, QStringLiteral("DBGrid_Custo"));
    DBGrid_Custo->addColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 100);
    DBGrid_Custo->addColumn(QStringLiteral("DESCRICAO_OBJETO_CUSTO"), QStringLiteral("Objeto Custo"), 220);
    // AbreCusto renames this column by its position, index 2, so a column added or moved before it
    // needs the index there changed too.
    DBGrid_Custo->addColumn(QStringLiteral("DESCRICAO_EMPENHO"), QStringLiteral("Empenho"), 260);
    DBGrid_Custo->setReadOnly(true);
    DBGrid_Custo->setDataSource(&DS_Custo_Titulo_Pagar);
    l->addWidget(DBGrid_Custo, 1);
    PopupMenu_Custo = new ui::PopupMenu(this, QStringLiteral("PopupMenu_Custo"));
    DBGrid_Custo->setPopupMenu(PopupMenu_Custo);
}

// Needs criaAbaCusto to have run, because handlers are attached to the grid, the menu and the
// table's controls built there. The dataset is only configured here; AbreCusto opens it for a
// title.
void TF_Titulo_Pagar_Detalhe::ligaAbaCusto() {
    using T = TF_Titulo_Pagar_Detalhe;
    db::Query& q = Q_Custo_Titulo_Pagar;
    q.setName("Q_Custo_Titulo_Pagar");
    // The left joins keep rows that have no cost object or no history, while a row needs an
    // existing commitment to appear. The cast to bigint makes codes read "12" inside the
    // parentheses, without decimals.
    q.SQL().setText(
        "select /*PRG #4044*/ c.id_custo_titulo_pagar, c.sequencial_titulo_pagar, c.codigo_empenho, c.codigo_objeto_custo,"
        "       c.valor, c.origem, c.observacao, c.id_historico,"
        "       case when o.codigo_objeto_custo is null then null"
        "            else '(' || trim(o.codigo_objeto_custo::bigint::text) || ') ' || trim(o.descricao) end as descricao_objeto_custo,"
        "       '(' || trim(e.codigo_empenho::bigint::text) || ') ' || trim(e.descricao) as descricao_empenho,"
        "       h.codigo_historico, h.descricao as descricao_historico"
        "  from orbek_fin.custo_titulo_pagar c"
        "  join orbek_ger.empenho e on e.codigo_empenho = c.codigo_empenho"
        "  left join orbek_ger.objeto_custo o on o.codigo_objeto_custo = c.codigo_objeto_custo"
        "  left join orbek_fis.historico h on h.id_historico = c.id_historico"
        " where c.sequencial_titulo_pagar = :SEQUENCIAL_TITULO_PAGAR::double precision"
        " order by c.codigo_objeto_custo, c.id_custo_titulo_pagar");
    q.ParamByName("SEQUENCIAL_TITULO_PAGAR").setAsFloat(0);
    // A posted row stays in the cache until ApplyUpdates runs the statements below. Code that
    // posts or deletes directly, as the return mode does, has to apply and commit the updates
    // itself.
    q.setCachedUpdates(true);
    // ORIGEM is left out of both the insert and the update, so this tab never writes a row's
    // origin. A null amount is stored as 0, which keeps it from being lost in the sums.
    Upd_Custo_Titulo_Pagar.InsertSQL().setText(
        "insert into orbek_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, codigo_objeto_custo,"
        " codigo_empenho, valor, observacao, id_historico) values (:ID_CUSTO_TITULO_PAGAR, :SEQUENCIAL_TITULO_PAGAR,"
        " :CODIGO_OBJETO_CUSTO, :CODIGO_EMPENHO, coalesce(:VALOR::double precision, 0), :OBSERVACAO, :ID_HISTORICO)");
    Upd_Custo_Titulo_Pagar.ModifySQL().setText(
        "update orbek_fin.custo_titulo_pagar set sequencial_titulo_pagar = :SEQUENCIAL_TITULO_PAGAR,"
        " codigo_objeto_custo = :CODIGO_OBJETO_CUSTO, codigo_empenho = :CODIGO_EMPENHO,"
        " valor = coalesce(:VALOR::double precision, 0), observacao = :OBSERVACAO, id_historico = :ID_HISTORICO"
        " where id_custo_titulo_pagar = :OLD_ID_CUSTO_TITULO_PAGAR");
    Upd_Custo_Titulo_Pagar.DeleteSQL().setText(
        "delete from orbek_fin.custo_titulo_pagar where id_custo_titulo_pagar = :OLD_ID_CUSTO_TITULO_PAGAR");
    q.setUpdateObject(&Upd_Custo_Titulo_Pagar);
    DS_Custo_Titulo_Pagar.setDataSet(&q);
    q.AfterOpen = [](db::DataSet& ds) { ds["VALOR"].setDisplayFormat(kFormatoValorCusto); };
    q.AfterScroll = [this](db::DataSet&) { AbreTotalCusto(); };
    q.AfterInsert = [this](db::DataSet& ds) { Q_Custo_Titulo_PagarAfterInsert(ds); };
    q.BeforePost = [this](db::DataSet& ds) { Q_Custo_Titulo_PagarBeforePost(ds); };
    q.AfterPost = [this](db::DataSet& ds) { Q_Custo_Titulo_PagarAfterPost(ds); };
    q.BeforeDelete = [this](db::DataSet& ds) { Q_Custo_Titulo_PagarBeforeDelete(ds); };
    Q_Total_Custo.setName("Q_Total_Custo");
    // Reads the saved rows and the saved title, so neither cached rows nor an unsaved title value
    // count. A title of 1000 with rows of 300 and 200 gives 500 distributed and 500 left. Because
    // of the group by, a title without rows returns no record at all, which is why each reader
    // tests IsEmpty and falls back on the title's value.
    Q_Total_Custo.SQL().setText(
        "select /*PRG #4044*/ sum(c.valor) as valor_distribuido, max(t.valor) - sum(c.valor) as a_distribuir"
        "  from orbek_fin.custo_titulo_pagar c join orbek_fin.titulo_pagar t on t.sequencial_titulo_pagar = c.sequencial_titulo_pagar"
        " where c.sequencial_titulo_pagar = :SEQUENCIAL_TITULO_PAGAR::double precision"
        " group by c.sequencial_titulo_pagar");
    Q_Total_Custo.ParamByName("SEQUENCIAL_TITULO_PAGAR").setAsFloat(0);
    DS_Total_Custo.setDataSet(&Q_Total_Custo);
    Q_Total_Custo.AfterOpen = [this](db::DataSet& ds) { Q_Total_CustoAfterOpen(ds); };

    B_AdicionaCusto->OnClick = ui::handler(this, &T::b_adicionaClick);
    B_ModificaCusto->OnClick = ui::handler(this, &T::b_modificaClick);
    B_ExcluiCusto->OnClick = ui::handler(this, &T::b_excluiClick);
    DBGrid_Custo->OnDblClick = ui::handler(this, &T::b_modificaClick);
    // The menu entries click the buttons instead of calling the handlers, so menu, shortcut and
    // button share one path.
    const std::tuple<const char*, const char*, QKeySequence, ui::SpeedButton*> itens[] = {
        {"Adiciona_Custo", "&Adiciona", QKeySequence(Qt::Key_Insert), B_AdicionaCusto},
        {"Modifica_Custo", "&Modifica", QKeySequence(Qt::ALT | Qt::Key_Return), B_ModificaCusto},
        {"Exclui_Custo", "&Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete), B_ExcluiCusto}};
    for (const auto& [nome, titulo, atalho, botao] : itens) {
        ui::SpeedButton* b = botao;
        PopupMenu_Custo->addItem(QString::fromLatin1(nome), ui::u(titulo), atalho, [b](QObject*) { b->Click(); });
    }
    SpeedButton4->OnClick = ui::handler(this, &T::SpeedButton4Click);
    SpeedButton5->OnClick = ui::handler(this, &T::SpeedButton5Click);
    Edit2->OnExit = ui::handler(this, &T::Edit2Exit);
    Edit2->OnKeyDown = [this](QObject*, int& Key, Qt::KeyboardModifiers) {
        if (Key != Qt::Key_F3) return;
        Key = 0;
        SpeedButton4->Click();
    };
}

void TF_Titulo_Pagar_Detalhe::AbreTotalCusto() {
    // The query is closed first so that it runs again with the current key. The labels are not set
    // here: opening it fires Q_Total_CustoAfterOpen, which writes them.
    Q_Total_Custo.Close();
    Q_Total_Custo.ParamByName("SEQUENCIAL_TITULO_PAGAR").setValue(chaveTituloCusto(titulo()));
    Q_Total_Custo.Open();
}

void TF_Titulo_Pagar_Detalhe::AbreCusto() {
    Q_Custo_Titulo_Pagar.Close();
    Q_Custo_Titulo_Pagar.ParamByName("SEQUENCIAL_TITULO_PAGAR").setValue(chaveTituloCusto(titulo()));
    Q_Custo_Titulo_Pagar.Open();
    DBGrid_Custo->column(2)->caption = plano_contas_unificado == 1 ? ui::u("Conta Contábil") : QStringLiteral("Empenho");
    AbreTotalCusto();
}

void TF_Titulo_Pagar_Detalhe::Q_Total_CustoAfterOpen(db::DataSet& ds) {
    db::Query& t = titulo();
    // A title without a mask of its own is shown with thousands separators and two decimals.
    const std::string mascara = t["MASCARA"].asString().empty() ? ",0.00" : t["MASCARA"].asString();
    const double valor = t["VALOR"].asFloat();
    const auto fmt = [&mascara](double v) { return report::formatFloat(v, ui::qs(mascara)); };
    // With no rows nothing is distributed and the whole title value is still open. With rows, the
    // open amount comes from the saved title while the first label shows the value on screen, so
    // the two can disagree until the title is saved.
    const double distribuido = ds.IsEmpty() ? 0 : ds["VALOR_DISTRIBUIDO"].asFloat();
    const double falta = ds.IsEmpty() ? valor : ds["A_DISTRIBUIR"].asFloat();
    Label_ValorTitulo->setText(ui::u("Valor Título: ") + fmt(valor));
    Label_Distribuido->setText(ui::u("Distribuído: ") + fmt(distribuido));
    Label_ADistribuir->setText(QStringLiteral("A Distribuir: ") + fmt(falta));
}

// The caller passes 0 to add, 1 to modify and 2 to delete. The result is 1 whenever the check
// returns, so a refusal can reach the caller only as an exception; handlers call this first,
// before they change anything.
int TF_Titulo_Pagar_Detalhe::VerificaPermissaoDistribuicao(int Tipo) {
    VerificaPermissaoDistribuicaoTitulo(Tipo, titulo(), usuarioCusto());
    return 1;
}

// Saves the title while the screen stays open. The title is put into edit when it is not already,
// so Gravar starts from an edited row even if nothing was changed.
void TF_Titulo_Pagar_Detalhe::gravaNoLugar() {
    db::Query& t = titulo();
    if (!emEdicao()) t.Edit();
    Gravar(t);
}

void TF_Titulo_Pagar_Detalhe::b_adicionaClick(QObject*) {
    VerificaPermissaoDistribuicao(0);
    db::Query& t = titulo();
    const bool valorIgual = !valorMudouCusto(t);
    // On a title that is only being viewed, with its value unchanged, the first click just opens
    // the title for editing. The second click finds it in edit and goes on to the row dialog.
    if (!emEdicao() && valorIgual) {
        t.Edit();
        desabilita_origem_avulso();
        return;
    }
    // The title is saved before the row is inserted: a new title then has a record for the row to
    // point at, and the suggested amount is computed from the value on screen.
    gravaNoLugar();
    TF_Titulo_Pagar_Detalhe_Custo* dlg = F_Titulo_Pagar_Detalhe_Custo;
    // Created with this screen as owner, which is how the dialog's detalhe() finds its way back.
    if (!dlg) F_Titulo_Pagar_Detalhe_Custo = dlg = ui::create<TF_Titulo_Pagar_Detalhe_Custo>(this);
    try {
        if (modoDevolucao()) {
            // Return mode opens the dialog directly instead of through NovoRegistro. The row must
            // be in insert before ShowModal, since FormShow looks at the dataset's state.
            Q_Custo_Titulo_Pagar.Insert();
            dlg->MainTable = &Q_Custo_Titulo_Pagar;
            dlg->ShowModal();
        } else {
            dlg->NovoRegistro(Q_Custo_Titulo_Pagar);
        }
    } catch (...) {
        if (emEdicaoCusto(Q_Custo_Titulo_Pagar)) Q_Custo_Titulo_Pagar.Cancel();
        throw;
    }
    // A row still in edit after the dialog closed was not saved, so it is dropped; otherwise the
    // empty insert would stay in the grid. The handler above does the same when opening or saving
    // failed.
    if (emEdicaoCusto(Q_Custo_Titulo_Pagar)) Q_Custo_Titulo_Pagar.Cancel();
    // Saving the title may have taken it out of edit, so it is reopened and the user can continue
    // on the main screen.
    if (!emEdicao()) t.Edit();
    desabilita_origem_avulso();
    AbreTotalCusto();
}

void TF_Titulo_Pagar_Detalhe::b_modificaClick(QObject*) {
    // The enabled test matters because a double click on the grid comes straight here without
    // passing through the button.
    if (!B_ModificaCusto->isEnabled() || Q_Custo_Titulo_Pagar.IsEmpty()) return;
    VerificaPermissaoDistribuicao(1);
    db::Query& t = titulo();
    // A new title or a changed value is saved first, so that the totals and checks for the row
    // work from the same amount the user sees. Otherwise the title is left as it is.
    if (t.State() == db::DataSetState::Insert || valorMudouCusto(t)) gravaNoLugar();
    TF_Titulo_Pagar_Detalhe_Custo* dlg = F_Titulo_Pagar_Detalhe_Custo;
    if (!dlg) F_Titulo_Pagar_Detalhe_Custo = dlg = ui::create<TF_Titulo_Pagar_Detalhe_Custo>(this);
    try {
        if (modoDevolucao()) {
            Q_Custo_Titulo_Pagar.Edit();
            dlg->MainTable = &Q_Custo_Titulo_Pagar;
            dlg->ShowModal();
        } else {
            dlg->AlteraRegistro(Q_Custo_Titulo_Pagar);
        }
    } catch (...) {
        if (emEdicaoCusto(Q_Custo_Titulo_Pagar)) Q_Custo_Titulo_Pagar.Cancel();
        throw;
    }
    if (emEdicaoCusto(Q_Custo_Titulo_Pagar)) Q_Custo_Titulo_Pagar.Cancel();
    AbreTotalCusto();
}

void TF_Titulo_Pagar_Detalhe::b_excluiClick(QObject*) {
    if (Q_Custo_Titulo_Pagar.IsEmpty()) return;
    VerificaPermissaoDistribuicao(2);
    if (modoDevolucao()) {
        Q_Custo_Titulo_Pagar.Delete();
        Q_Custo_Titulo_Pagar.ApplyUpdates();
        Q_Custo_Titulo_Pagar.CommitUpdates();
    } else {
        // Through the row dialog, so that the screen keeps the title as its own row.
        TF_Titulo_Pagar_Detalhe_Custo* dlg = F_Titulo_Pagar_Detalhe_Custo;
        if (!dlg) F_Titulo_Pagar_Detalhe_Custo = dlg = ui::create<TF_Titulo_Pagar_Detalhe_Custo>(this);
        dlg->ExcluiRegistro(Q_Custo_Titulo_Pagar);
    }
    AbreTotalCusto();
    // AbreTotalCusto has to run before this so that the deleted row no longer counts. With a title
    // of 1000 and rows of 600 and 400, deleting the second warns that 400 is missing. If the rest
    // still adds up to more than the title, the amount is negative and there is no warning.
    const double falta = Q_Total_Custo.IsEmpty() ? titulo()["VALOR"].asFloat() : Q_Total_Custo["A_DISTRIBUIR"].asFloat();
    if (Q_Total_Custo.IsEmpty() || falta > 0)
        ui::warning(QStringLiteral("Atenção! Faltam ") + report::floatToText(falta) +
                    QStringLiteral(" a serem distribuídos na apuração dos custos!!!"));
}

void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarAfterInsert(db::DataSet& ds) {
    db::Query& t = titulo();
    ds["ID_CUSTO_TITULO_PAGAR"].setAsFloat(ProximaSequencia("ORBEK_FIN.SQ_CUSTO_TITULO_PAGAR"));
    ds["SEQUENCIAL_TITULO_PAGAR"].setValue(t["SEQUENCIAL_TITULO_PAGAR"].value());
    // The totals are reopened before the amount is suggested, so it is what is still open now. A
    // title of 1000 with 300 saved suggests 700; a title with no rows suggests its full value.
    AbreTotalCusto();
    ds["VALOR"].setAsFloat(Q_Total_Custo.IsEmpty() ? t["VALOR"].asFloat() : Q_Total_Custo["A_DISTRIBUIR"].asFloat());
}

void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarBeforePost(db::DataSet& ds) {
    OpcoesCusto o;
    o.Unificado = plano_contas_unificado == 1;
    TF_Titulo_Pagar_Detalhe_Custo* dlg = F_Titulo_Pagar_Detalhe_Custo;
    // The dialog's setting is kept apart from the screen's because rows can be posted when no
    // dialog exists; it then counts as not unified and an empty account is passed to the check.
    o.UnificadoDialogo = dlg && dlg->plano_contas_unificado == 1;
    o.MetodoC = LeConfiguracao("CALCULO_FATURAMENTO").toString() == "METODO_C";
    o.Usuario = usuarioCusto();
    // Comes before the check because it may fill in or clear the row's cost object, and because it
    // refreshes the account that Conta() hands over. The row is already in edit at this point, so
    // no new edit is started.
    if (o.UnificadoDialogo) dlg->verifica_conta_contabil(ds["CODIGO_EMPENHO"].asFloat());
    ChecaLinhaCustoTitulo(ds, titulo(), dlg ? dlg->Conta() : ContaContabilCusto{}, o);
}

// Runs after each posted row, but GeraCustoTituloPagar leaves by itself when the title has no
// incoming note or its split still matches.
void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarAfterPost(db::DataSet&) { GeraCustoTituloPagar(); }

void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarBeforeDelete(db::DataSet&) {
    // The exception leaves the event before the row is removed, so a split that belongs to the
    // incoming note cannot be deleted row by row, in either mode.
    if (RateioPertenceNota(titulo())) throw Refusal(kMensagemRateioNota, Refusal::Kind::Error);
}

void TF_Titulo_Pagar_Detalhe::GeraCustoTituloPagar() {
    // Focus is moved out of DBEdit7 before the title is read, so that leaving the field is dealt
    // with first. The target is used only when it can take the focus.
    if (DBEdit7->hasFocus() && dbMultaPerc->isVisible() && dbMultaPerc->isEnabled()) dbMultaPerc->setFocus();
    db::Query& t = titulo();
    if (!t.Active() || t["SEQUENCIAL_NOTA_ENTRADA"].isNull()) return;
    const db::Value gravado =
        BuscaCampo("orbek_fin.titulo_pagar", "valor", "sequencial_titulo_pagar", "", t["SEQUENCIAL_TITULO_PAGAR"].value());
    const bool semLinhas = !Q_Custo_Titulo_Pagar.Active() || Q_Custo_Titulo_Pagar.IsEmpty();
    // Existing rows are kept when the value on screen agrees with the stored one. With no rows, or
    // no stored value to compare with, the split is rebuilt.
    if (!semLinhas && RateioConfere(t["VALOR"].asFloat(), gravado.toDouble()) && !gravado.isNull()) return;
    const db::Value desde = LeConfiguracao("DATA_SISTEMA_CUSTO_NE");
    // Notes issued before the configured start day are left alone, as is everything when no day is
    // configured. Only the day is compared, not the time, so a title issued on the start day
    // itself is rebuilt.
    if (desde.isNullOrEmpty() || t["DATA_EMISSAO"].isNull() ||
        desde.toDateTime().date() > t["DATA_EMISSAO"].asDateTime().date())
        return;
    // The title's save and the rebuilt split go together: in the caller's transaction in return
    // mode, else in one of their own.
    db::Database& b = *t.database();
    // A transaction is opened only when nobody else holds one. The same flag guards Commit and
    // Rollback, so a transaction started by a caller is never ended here and the caller decides
    // what happens to it after the rethrow.
    const bool proprio = !modoDevolucao() && !b.InTransaction();
    if (proprio) b.StartTransaction();
    try {
        if (emEdicao()) Gravar(t);
        RegeneraCustoNota(t["SEQUENCIAL_NOTA_ENTRADA"].value(), t["SEQUENCIAL_TITULO_PAGAR"].value(), t["DATA_VENCIMENTO"].value());
        if (proprio) b.Commit();
    } catch (...) {
        if (proprio && b.InTransaction()) b.Rollback();
        throw;
    }
    // The rows were rewritten in the database behind the open dataset, so it is reopened to show
    // them along with new totals.
    AbreCusto();
}

void TF_Titulo_Pagar_Detalhe::Verifica_Rateio() {
    // With the switch off the balance is not checked at all, and the title can pass with an
    // incomplete split.
    if (!AtivaOuDesativa) return;
    db::Query& t = titulo();
    try {
        VerificaRateioTitulo(t["SEQUENCIAL_TITULO_PAGAR"].value(), t["VALOR"].asFloat());
    } catch (const Refusal&) {
        // After a refusal the title goes back into edit so that the user can correct it, and the
        // refusal still reaches the caller to stop what it was doing. Other exceptions pass
        // through without touching the title.
        if (!emEdicao()) t.Edit();
        throw;
    }
}

void TF_Titulo_Pagar_Detalhe::SpeedButton4Click(QObject*) {
    if (Edit2->isVisible() && Edit2->isEnabled()) Edit2->setFocus();
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
    const db::Value v = F_PesquisaGlobal5->Open(
        "SELECT /*PRG #4044*/ t.id_tabela_rateio \"Tabela\", t.descricao \"Descrição\" FROM orbek_ger.tabela_rateio t", 1, 2, 1,
        pgWordSearch);
    if (v.isNullOrEmpty()) return;
    // Converted to an integer first because a plain double is written with six significant digits:
    // 1234567 would appear as 1.23457e+06.
    Edit2->setText(QString::number(static_cast<qlonglong>(v.toDouble())));
    Edit2Exit(Edit2);
}

void TF_Titulo_Pagar_Detalhe::Edit2Exit(QObject*) {
    const QString texto = Edit2->Text().trimmed();
    bool ok = false;
    const double id = texto.toDouble(&ok);
    // Empty or non-numeric text clears the description without a query. The label is also what
    // SpeedButton5Click quotes in its question, so it should match the number in the edit.
    Label44->setText(ok ? ui::qs(BuscaCampo("orbek_ger.tabela_rateio", "descricao", "id_tabela_rateio", "", db::Value(id)).toString())
                        : QString());
}

void TF_Titulo_Pagar_Detalhe::SpeedButton5Click(QObject*) {
    db::Query& t = titulo();
    const QString texto = Edit2->Text().trimmed();
    bool ok = texto.isEmpty();
    const double tabela = texto.toDouble(&ok);
    if (!texto.isEmpty() && !ok) throw Refusal("'" + texto.toStdString() + "' não é um número válido.", Refusal::Kind::Error);
    // The title is saved when it is new, when its value changed, or when it is being edited and
    // has no settlement date yet. This holds even if no table was given or the user answers No, so
    // the button then works as a plain save.
    const bool salvar = t.State() == db::DataSetState::Insert ||
                        valorMudouCusto(t) || (t.State() == db::DataSetState::Edit && t["DATA_BAIXA"].isNull());
    if (texto.isEmpty()) {
        if (salvar) gravaNoLugar();
        return;
    }
    if (ui::confirm(ui::u("Deseja incluir a Distribuição Financeira com base na Tabela ") + Label44->text() + QStringLiteral("?"),
                    ui::mbYesNo) != ui::mrYes) {
        if (salvar) gravaNoLugar();
        return;
    }
    // The title's save and the table's rows go together (in the caller's transaction in return mode).
    db::Database& b = *t.database();
    // As in GeraCustoTituloPagar, only a transaction begun here is committed or rolled back here.
    const bool proprio = !modoDevolucao() && !b.InTransaction();
    if (proprio) b.StartTransaction();
    try {
        if (salvar) Gravar(t);
        // The title's key is read after Gravar, not before, so that the value passed on is the one
        // the saved title has.
        AplicaTabelaRateio(tabela, t["SEQUENCIAL_TITULO_PAGAR"].value());
        if (proprio) b.Commit();
    } catch (...) {
        if (proprio && b.InTransaction()) b.Rollback();
        throw;
    }
    // Reached only when everything succeeded; it loads the rows the table produced, which the open
    // dataset does not know about.
    AbreCusto();
}

} // namespace orbek
