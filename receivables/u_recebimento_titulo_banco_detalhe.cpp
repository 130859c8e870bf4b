/*
 * Edits the amounts, ledger accounts and note of one title of the settlement. The user fixes
 * either the gross or the net amount, and Atualiza_Valor works out the other whenever a value edit
 * is left. Saving by button or through the question on closing takes the same path:
 * confereGravacao checks, then gravaLinha writes. Tag tells FormClose the outcome, with 1 meaning
 * already saved. The controls are bound to the settlement screen's data source while the code
 * works on MainTable, so both must stand on the same row.
 */
#include "receivables/u_recebimento_titulo_banco_detalhe.h"

#include "forms/u_pesquisa_global.h"
#include "frame/u_orbek_tela.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "receivables/u_recebimento_titulo.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace orbek {

ui::FormRef<TF_Recebimento_Titulo_Banco_Detalhe> F_Recebimento_Titulo_Banco_Detalhe;

namespace {

using ui::u;

// The position is the Membro used throughout: 0 and 1 are the surcharges, 2 and 3 the discounts.
// The arrays in edicaoConta, rotuloConta and the constructor keep this order. Membro 2, for
// instance, is CONTA_CD1, DBEdit13, Label2 and b_cd1.
const char* const kCamposContaDetalhe[] = {"CONTA_CA1", "CONTA_CA2", "CONTA_CD1", "CONTA_CD2"};

// Changes the background along with the enabled state: a locked control takes the button colour,
// so that it visibly differs from an open one.
void pintaDetalhe(QWidget* w, bool Habilita) {
    w->setEnabled(Habilita);
    QPalette p = w->palette();
    p.setColor(QPalette::Base, Habilita ? QColor(Qt::white) : w->palette().color(QPalette::Button));
    w->setPalette(p);
}

// The accounts of the branch or of a company whose filial row names the branch.
const char* const kContasFilialDetalhe =
    " from orbek_fis.conta_contabil c where (c.codigo_empresa = cast(:EMPRESA as double precision)"
    " or c.codigo_empresa in (select f.codigo_empresa from orbek_fis.filial f"
    " where f.codigo_empresa_filial = cast(:EMPRESA as double precision)))";

} // namespace

// The data source is picked up only here, so the settlement screen must exist before this dialog
// is created; otherwise the bound controls have no source.
TF_Recebimento_Titulo_Banco_Detalhe::TF_Recebimento_Titulo_Banco_Detalhe(QWidget* Owner) : TF_DetailGrid2(Owner) {
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe"));
    setCaption(u("Detalhes Recebimento Título"));
    db::DataSource* ds = F_Recebimento_Titulo ? &F_Recebimento_Titulo->DS_Recebimento_Titulo : nullptr;
    auto* corpo = new QWidget(this);
    formLayout()->addWidget(corpo);
    auto* g = new QGridLayout(corpo);
    auto texto = [&](const char* nome, const char* campo) {
        auto* t = new ui::DBText(corpo, QString::fromLatin1(nome));
        t->setDataSource(ds);
        t->setDataField(QString::fromLatin1(campo));
        return t;
    };
    auto edicao = [&](const char* nome, const char* campo) {
        auto* e = new ui::DBEdit(corpo, QString::fromLatin1(nome));
        e->setDataSource(ds);
        e->setDataField(QString::fromLatin1(campo));
        return e;
    };
    auto rotulo = [&](const char* t, int l, int c) { g->addWidget(new ui::Label(corpo, {}, u(t)), l, c); };
    DBText1 = texto("DBText1", "CODIGO_ESPECIE");
    DBText2 = texto("DBText2", "NUMERO_TITULO");
    DBText3 = texto("DBText3", "DATA_VENCIMENTO");
    DBText4 = texto("DBText4", "VALOR");
    DBText5 = texto("DBText5", "VALOR_ABERTO");
    rotulo("Título", 0, 0);
    g->addWidget(DBText1, 0, 1);
    g->addWidget(DBText2, 0, 2);
    rotulo("Vencimento", 0, 3);
    g->addWidget(DBText3, 0, 4);
    rotulo("Valor", 1, 0);
    g->addWidget(DBText4, 1, 1);
    rotulo("Valor em Aberto", 1, 3);
    g->addWidget(DBText5, 1, 4);
    Radio_Bruto = new QRadioButton(u("&Bruto"), corpo);
    Radio_Bruto->setObjectName(QStringLiteral("Radio_Bruto"));
    Radio_Bruto->setChecked(true);
    Radio_Liquido = new QRadioButton(u("&Líquido"), corpo);
    Radio_Liquido->setObjectName(QStringLiteral("Radio_Liquido"));
    g->addWidget(Radio_Bruto, 2, 0);
    g->addWidget(Radio_Liquido, 3, 0);
    DBEdit1 = edicao("DBEdit1", "VALOR_BRUTO");
    DBEdit6 = edicao("DBEdit6", "VALOR_LIQUIDO");
    g->addWidget(DBEdit1, 2, 1);
    g->addWidget(DBEdit6, 3, 1);
    DBEdit7 = edicao("DBEdit7", "ACRESCIMO1");
    DBEdit8 = edicao("DBEdit8", "ACRESCIMO2");
    DBEdit9 = edicao("DBEdit9", "DESCONTO1");
    DBEdit10 = edicao("DBEdit10", "DESCONTO2");
    DBEdit11 = edicao("DBEdit11", "CONTA_CA1");
    DBEdit12 = edicao("DBEdit12", "CONTA_CA2");
    DBEdit13 = edicao("DBEdit13", "CONTA_CD1");
    DBEdit14 = edicao("DBEdit14", "CONTA_CD2");
    b_ca1 = new ui::SpeedButton(corpo, QStringLiteral("b_ca1"), QStringLiteral("..."));
    b_ca2 = new ui::SpeedButton(corpo, QStringLiteral("b_ca2"), QStringLiteral("..."));
    b_cd1 = new ui::SpeedButton(corpo, QStringLiteral("b_cd1"), QStringLiteral("..."));
    b_cd2 = new ui::SpeedButton(corpo, QStringLiteral("b_cd2"), QStringLiteral("..."));
    Label22 = new ui::Label(corpo, QStringLiteral("Label22"));
    Label1 = new ui::Label(corpo, QStringLiteral("Label1"));
    Label2 = new ui::Label(corpo, QStringLiteral("Label2"));
    Label3 = new ui::Label(corpo, QStringLiteral("Label3"));
    const char* const titulos[] = {"Acréscimo", "Acréscimo", "Desconto", "Desconto"};
    ui::DBEdit* valores[] = {DBEdit7, DBEdit8, DBEdit9, DBEdit10};
    ui::SpeedButton* botoes[] = {b_ca1, b_ca2, b_cd1, b_cd2};
    // Lays out and wires one line per Membro, from grid row 4 for 0 to row 7 for 3. The handlers
    // copy i and the button array, because both are locals that are gone by the time a key or
    // click arrives.
    for (int i = 0; i < 4; ++i) {
        rotulo(titulos[i], 4 + i, 0);
        g->addWidget(valores[i], 4 + i, 1);
        g->addWidget(edicaoConta(i), 4 + i, 2);
        g->addWidget(botoes[i], 4 + i, 3);
        g->addWidget(rotuloConta(i), 4 + i, 4);
        edicaoConta(i)->OnExit = [this, i](QObject*) { ContaSaida(i); };
        edicaoConta(i)->OnKeyDown = [i, botoes](QObject*, int& k, Qt::KeyboardModifiers) {
            if (k == Qt::Key_F3) botoes[i]->Click();
        };
        botoes[i]->OnClick = [this, i](QObject*) { ContaPesquisa(i); };
    }
    RedivaDBDateTimeEdit1 = new ui::DBDateEdit(corpo, QStringLiteral("RedivaDBDateTimeEdit1"));
    RedivaDBDateTimeEdit1->setDataSource(ds);
    RedivaDBDateTimeEdit1->setDataField(QStringLiteral("DATA"));
    pintaDetalhe(RedivaDBDateTimeEdit1, false);
    rotulo("Data", 8, 0);
    g->addWidget(RedivaDBDateTimeEdit1, 8, 1);
    DBMemo1 = new ui::DBMemo(corpo, QStringLiteral("DBMemo1"));
    DBMemo1->setDataSource(ds);
    DBMemo1->setDataField(QStringLiteral("OBSERVACAO"));
    rotulo("Observações", 9, 0);
    g->addWidget(DBMemo1, 9, 1, 1, 4);
    // Each of the six amounts affects the calculation, so leaving any of them recalculates.
    // Leaving an account edit only refreshes its description.
    for (ui::DBEdit* e : {DBEdit1, DBEdit6, DBEdit7, DBEdit8, DBEdit9, DBEdit10})
        e->OnExit = [this](QObject*) { Atualiza_Valor(); };
    // The clicked signal comes from the user's action and not from setChecked in code. Switching
    // only changes which amount is open; the values are recalculated on the next exit or on
    // saving.
    QObject::connect(Radio_Bruto, &QRadioButton::clicked, this, [this] { Verifica_Opcao(); });
    QObject::connect(Radio_Liquido, &QRadioButton::clicked, this, [this] { Verifica_Opcao(); });
}

// Membro must be 0 to 3; there is no range check here or in rotuloConta.
ui::DBEdit* TF_Recebimento_Titulo_Banco_Detalhe::edicaoConta(int Membro) const {
    ui::DBEdit* const e[] = {DBEdit11, DBEdit12, DBEdit13, DBEdit14};
    return e[Membro];
}

ui::Label* TF_Recebimento_Titulo_Banco_Detalhe::rotuloConta(int Membro) const {
    ui::Label* const l[] = {Label22, Label1, Label2, Label3};
    return l[Membro];
}

bool TF_Recebimento_Titulo_Banco_Detalhe::devolucao() const {
    return F_Recebimento_Titulo && F_Recebimento_Titulo->devolucao;
}

// Without the settlement screen the branch is 0, and the account and parameter queries then filter
// on company 0.
double TF_Recebimento_Titulo_Banco_Detalhe::EmpresaFilial() const {
    return F_Recebimento_Titulo ? F_Recebimento_Titulo->EmpresaFilial() : 0;
}

// Call this before the dialog is shown, since FormShow looks at the date edit's state to choose
// the first field. The constructor leaves the date locked.
void TF_Recebimento_Titulo_Banco_Detalhe::HabilitaData(bool Habilita) {
    pintaDetalhe(RedivaDBDateTimeEdit1, Habilita);
}

// Tag is reset because the dialog is reused: a 1 left from an earlier save would make FormClose
// skip its question. The base FormShow comes last, when the first field and the permissions are
// settled.
void TF_Recebimento_Titulo_Banco_Detalhe::FormShow(QObject* Sender) {
    Tag = 0;
    DBEdit6->setEnabled(true);
    // Focus starts on the date if it is open, otherwise on the amount that the selected radio
    // leaves editable.
    FirstTabField = RedivaDBDateTimeEdit1->isEnabled() ? static_cast<QWidget*>(RedivaDBDateTimeEdit1)
                    : Radio_Bruto->isChecked()          ? static_cast<QWidget*>(DBEdit1)
                                                        : static_cast<QWidget*>(DBEdit6);
    B_Novo->setEnabled(false);
    Novo1->setEnabled(false);
    Verifica_Opcao();
    db::Query q;
    q.SQL().Add("select p.rec_acrescimo1_permite_conta, p.rec_acrescimo2_permite_conta, p.rec_acrescimo1_permite_valor,");
    q.SQL().Add("       p.rec_acrescimo2_permite_valor, p.rec_desconto1_permite_conta, p.rec_desconto2_permite_conta,");
    q.SQL().Add("       p.rec_desconto1_permite_valor, p.rec_desconto2_permite_valor");
    q.SQL().Add("  from orbek_fin.parametros p where p.codigo_empresa = cast(:EMPRESA as double precision)");
    q.ParamByName("EMPRESA").setAsFloat(EmpresaFilial());
    q.Open();
    // A permission counts only when its value is exactly 1. If the company has no parameters row,
    // all these controls are locked.
    auto liga = [&](const char* c) { return !q.IsEmpty() && q[c].asFloat() == 1; };
    const std::pair<const char*, std::vector<QWidget*>> flags[] = {
        {"REC_ACRESCIMO1_PERMITE_CONTA", {DBEdit11, b_ca1}}, {"REC_ACRESCIMO2_PERMITE_CONTA", {DBEdit12, b_ca2}},
        {"REC_ACRESCIMO1_PERMITE_VALOR", {DBEdit7}},         {"REC_ACRESCIMO2_PERMITE_VALOR", {DBEdit8}},
        {"REC_DESCONTO1_PERMITE_CONTA", {DBEdit13, b_cd1}},  {"REC_DESCONTO2_PERMITE_CONTA", {DBEdit14, b_cd2}},
        {"REC_DESCONTO1_PERMITE_VALOR", {DBEdit9}},          {"REC_DESCONTO2_PERMITE_VALOR", {DBEdit10}}};
    // Value and account have separate permissions. With REC_DESCONTO1_PERMITE_VALOR at 1 and
    // REC_DESCONTO1_PERMITE_CONTA at 0, DBEdit9 is open while DBEdit13 and b_cd1 are locked.
    for (const auto& [flag, controles] : flags)
        for (QWidget* w : controles) pintaDetalhe(w, liga(flag));
    // The descriptions are plain labels with no binding to the row, so they have to be looked up
    // again for the title now shown.
    for (int i = 0; i < 4; ++i) ContaSaida(i);
    TF_DetailGrid2::FormShow(Sender);
}

// Keeps exactly one of the two amounts open, so the user never types into the one that is
// calculated.
void TF_Recebimento_Titulo_Banco_Detalhe::Verifica_Opcao() {
    const bool bruto = Radio_Bruto->isChecked();
    pintaDetalhe(DBEdit1, bruto);
    pintaDetalhe(DBEdit6, !bruto);
}

// Works from the fields of the row, not from the text in the edits, so a typed value must have
// reached its field first. Only the amount that was not chosen is written back; the one the user
// fixed stays as typed. Without an open table or a row it does nothing.
void TF_Recebimento_Titulo_Banco_Detalhe::Atualiza_Valor() {
    if (!MainTable || !MainTable->Active() || MainTable->IsEmpty()) return;
    db::DataSet& d = *MainTable;
    ValoresRecebimento v;
    v.Bruto = d["VALOR_BRUTO"].asFloat();
    v.Liquido = d["VALOR_LIQUIDO"].asFloat();
    v.Acrescimo1 = d["ACRESCIMO1"].asFloat();
    v.Acrescimo2 = d["ACRESCIMO2"].asFloat();
    v.Desconto1 = d["DESCONTO1"].asFloat();
    v.Desconto2 = d["DESCONTO2"].asFloat();
    const bool bruto = Radio_Bruto->isChecked();
    AtualizaValorRecebimento(v, bruto);
    // A field can be written only while the row is being edited. A row already in edit or insert
    // state is left as it is.
    if (d.State() == db::DataSetState::Browse) d.Edit();
    if (bruto) d["VALOR_LIQUIDO"].setAsFloat(v.Liquido);
    else d["VALOR_BRUTO"].setAsFloat(v.Bruto);
}

// Only fills the description and refuses nothing. A blank or non-numeric account clears the label,
// and an unknown number leaves it empty. Whether an account is missing is decided in
// confereGravacao.
void TF_Recebimento_Titulo_Banco_Detalhe::ContaSaida(int Membro) {
    ui::Label* l = rotuloConta(Membro);
    const QString numero = edicaoConta(Membro)->text().trimmed();
    bool ok = false;
    const double n = numero.toDouble(&ok);
    if (!ok) {
        l->clear();
        return;
    }
    db::Query q;
    q.SQL().Add(std::string("select c.descricao") + kContasFilialDetalhe);
    // The filter can span several companies, so the same account number may match more than once;
    // the lowest codigo_conta_contabil supplies the description.
    q.SQL().Add(" and c.conta = cast(:CONTA as double precision) order by c.codigo_conta_contabil limit 1");
    q.ParamByName("EMPRESA").setAsFloat(EmpresaFilial());
    q.ParamByName("CONTA").setAsFloat(n);
    q.Open();
    l->setText(q.IsEmpty() ? QString() : u(q["DESCRICAO"].asString()));
}

// The chosen account, column 2 of the lookup, goes into the field and not into the edit.
// ContaSaida then reads the edit, so it depends on the binding having shown the new value.
void TF_Recebimento_Titulo_Banco_Detalhe::ContaPesquisa(int Membro) {
    setActiveControl(edicaoConta(Membro));
    if (!F_PesquisaGlobal) F_PesquisaGlobal = ui::create<TF_PesquisaGlobal>(nullptr);
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.Query.Close();
    std::string sqlPesquisa = "select c.descricao as \"Descrição\", c.conta as \"Conta Contábil\"";
    sqlPesquisa += kContasFilialDetalhe;
    sqlPesquisa += " and upper(c.descricao) like :WordSearch";
    p.Query.SQL().setText(sqlPesquisa);
    p.Query.ParamByName("EMPRESA").setAsFloat(EmpresaFilial());
    p.ResultField = 2;
    p.WordSearch = true;
    const db::Value v = p.Open();
    if (v.isNull() || !MainTable) return;
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    (*MainTable)[kCamposContaDetalhe[Membro]].setValue(v);
    ContaSaida(Membro);
}

// Taking the focus away first makes the edit still being typed in hand over its value before
// anything is calculated. MainTable must be set. On false the message has been shown and the row
// is still in edit, ready to be corrected.
bool TF_Recebimento_Titulo_Banco_Detalhe::confereGravacao() {
    setActiveControl(nullptr);
    Atualiza_Valor();
    db::DataSet& d = *MainTable;
    if (d.State() == db::DataSetState::Browse) d.Edit();
    // The row also stores the sums of each pair, so surcharges of 5.00 and 2.50 give ACRESCIMOS
    // 7.50. They are renewed here, just before each save.
    d["ACRESCIMOS"].setAsFloat(d["ACRESCIMO1"].asFloat() + d["ACRESCIMO2"].asFloat());
    d["DESCONTOS"].setAsFloat(d["DESCONTO1"].asFloat() + d["DESCONTO2"].asFloat());
    ValoresRecebimento v;
    v.Acrescimo1 = d["ACRESCIMO1"].asFloat();
    v.Acrescimo2 = d["ACRESCIMO2"].asFloat();
    v.Desconto1 = d["DESCONTO1"].asFloat();
    v.Desconto2 = d["DESCONTO2"].asFloat();
    const std::string falta = FaltaContaRecebimento(
        v, {edicaoConta(0)->text().toStdString(), edicaoConta(1)->text().toStdString(), edicaoConta(2)->text().toStdString(),
            edicaoConta(3)->text().toStdString()});
    if (!falta.empty()) {
        ui::error(u(falta));
        return false;
    }
    return true;
}

// Normally the inherited Grava does the saving. In the returns mode or with DentroDeUnidade set,
// the row is posted, applied and then cleared from the cache, in that order, since applying works
// on posted rows.
void TF_Recebimento_Titulo_Banco_Detalhe::gravaLinha() {
    if (!devolucao() && !DentroDeUnidade) {
        Grava();
        return;
    }
    // Inside the wizard's transaction: the apply takes a savepoint of its own and nothing commits.
    MainTable->Post();
    MainTable->ApplyUpdates();
    MainTable->CommitUpdates();
}

void TF_Recebimento_Titulo_Banco_Detalhe::B_GravaClick(QObject*) {
    if (!confereGravacao()) return;
    gravaLinha();
    // Set only after the save has returned, so a failed save leaves Tag at 0 and the question on
    // closing still applies. It has to come before Close, because FormClose reads it.
    Tag = 1;
    Close();
}

// Recalculates before closing so that the last typed value is part of what FormClose compares and,
// if the user agrees, saves. Tag 0 lets the question appear.
void TF_Recebimento_Titulo_Banco_Detalhe::B_SairClick(QObject*) {
    setActiveControl(nullptr);
    Atualiza_Valor();
    Tag = 0;
    Close();
}

void TF_Recebimento_Titulo_Banco_Detalhe::FormClose(QObject*, ui::CloseAction& Action) {
    if (!MainTable || NO_Update || Tag == 1) return;
    const bool alterado = MainTable->UpdatesPending() || HouveAlteracao(MainTable);
    if (!alterado) return;
    if (devolucao()) return;  // closed without a question; the pending edit is dropped
    switch (ui::confirm(u("Dados alterados. Deseja gravar o registro?"), ui::mbYesNoCancel)) {
    case ui::mrYes:
        // The same checks and save as "&Grava": a saved row ends the dialog confirmed.
        try {
            // A failed check cancels the closing, so the user can correct the row instead of
            // losing it.
            if (!confereGravacao()) {
                Action = ui::CloseAction::None;
                return;
            }
            gravaLinha();
            Tag = 1;
        } catch (...) {
            // An error while saving also keeps the dialog open. It is reported here and not passed
            // on to whoever closed the dialog.
            Action = ui::CloseAction::None;
            ui::handleException(this, std::current_exception());
        }
        break;
    case ui::mrNo: Cancela(); break;
    default: Action = ui::CloseAction::None; break;
    }
}

} // namespace orbek
