#include "banking/printing/u_impressao_cheque_berdoma.h"

#include "banking/printing/u_impressao_cheque_adiciona_berdoma.h"
#include "banking/printing/u_impressao_cheque_modifica_berdoma.h"
#include "forms/u_pesquisa_global.h"
#include "frame/u_orbek.h"
#include "platform/db/errors.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QMetaObject>
#include <QVBoxLayout>

#include <cmath>

namespace orbek {

ui::FormRef<TF_Impressao_Cheque_Berdoma> F_Impressao_Cheque_Berdoma;

namespace {

// An integer field of the screen ("Reviva" spin edits): digits only, 0 when empty.
ui::NumberEdit* campoInteiroCheque(QWidget* pai, const char* nome, int valor) {
    auto* e = new ui::NumberEdit(pai, QString::fromLatin1(nome));
    e->setDecimals(0);
    e->setDisplayFormat(QStringLiteral("0"));
    e->setValidator(new QIntValidator(0, 2147483647, e));
    e->setValue(valor);
    e->setFixedWidth(90);
    return e;
}

ui::Edit* campoTextoCheque(QWidget* pai, const char* nome, bool somenteLeitura, int largura) {
    auto* e = new ui::Edit(pai, QString::fromLatin1(nome));
    e->setReadOnly(somenteLeitura);
    if (somenteLeitura) e->setFocusPolicy(Qt::NoFocus);
    if (largura > 0) e->setFixedWidth(largura);
    return e;
}

// A look-up button beside a field (hint "Pesquisa Número das Contas").
ui::SpeedButton* botaoPesquisaCheque(QWidget* pai, const char* nome) {
    auto* b = new ui::SpeedButton(pai, QString::fromLatin1(nome), QStringLiteral("..."),
                                  ui::u("Pesquisa Número das Contas"));
    b->setFixedWidth(26);
    return b;
}

// The shared look-up dialog on a statement with :WordSearch; the first column is the result.
db::Value pesquisaCheque(const std::string& sql, const ParametrosPesquisa& parametros) {
    if (!F_PesquisaGlobal) F_PesquisaGlobal = ui::create<TF_PesquisaGlobal>(nullptr);
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.Query.Close();
    p.Query.SQL().setText(sql);
    for (const auto& [nome, valor] : parametros) p.Query.ParamByName(nome).setValue(valor);
    p.ResultField = 1;
    p.WordSearch = true;
    return p.Open();
}

// Appends the current row's movement to a list of movements separated by ",".
void juntaMovimentoCheque(QString& lista, const db::DataSet& q) {
    if (!lista.isEmpty()) lista += QLatin1Char(',');
    lista += QString::fromStdString(q["SEQUENCIAL_MOVIMENTO_BANCARIO"].asString());
}

} // namespace

TF_Impressao_Cheque_Berdoma::TF_Impressao_Cheque_Berdoma(QWidget* Owner) : TF_Single_Form(Owner) {
    using ui::u;
    setObjectName("F_Impressao_Cheque_Berdoma");
    setCaption(u("Impressão dos Cheques"));
    setPosition(ui::FormPosition::ScreenCenter);
    setClientSize(800, 500);
    siLang_F_Impressao_Cheque_Berdoma =
        new ui::Translation(this, QStringLiteral("siLang_F_Impressao_Cheque_Berdoma"));
    siLang_F_Impressao_Cheque_Berdoma->addCaption(this, u("Impressão dos Cheques"), u("Impresión de los Cheques"),
                                                  QStringLiteral("Cheque Printing"));

    // Tool bar: the prints and the selection, before the exit button.
    B_Print = ToolBar1->addButton(QStringLiteral("B_Print"), u("&Cheque"));
    b_verso = ToolBar1->addButton(QStringLiteral("b_verso"), u("&Verso"));
    SpeedButton1 = ToolBar1->addButton(QStringLiteral("SpeedButton1"), u("Cóp&ia "));
    b_relacao = ToolBar1->addButton(QStringLiteral("b_relacao"), u("&Relação"));
    SpeedButton2 = ToolBar1->addButton(QStringLiteral("SpeedButton2"), u("Reci&bo"));
    B_selecionar = ToolBar1->addButton(QStringLiteral("B_selecionar"), u("Selecio&nar Todos"));
    // The exit button last.
    ToolBar1->row()->removeWidget(B_Sair);
    ToolBar1->add(B_Sair);

    // The account and the numbering range.
    auto* painel = new ui::Panel(this, QStringLiteral("Panel1"));
    auto* g = new QGridLayout(painel);
    RedivaSpinEdit1 = campoInteiroCheque(painel, "RedivaSpinEdit1", 0);
    b_conta = botaoPesquisaCheque(painel, "b_conta");
    Edit2 = campoTextoCheque(painel, "Edit2", true, 0);
    Edit1 = campoTextoCheque(painel, "Edit1", false, 90);
    Edit1->setMaxLength(10);
    SpeedButton3 = botaoPesquisaCheque(painel, "SpeedButton3");
    Edit3 = campoTextoCheque(painel, "Edit3", true, 0);
    RedivaSpinEdit2 = campoInteiroCheque(painel, "RedivaSpinEdit2", 0);
    SpeedButton4 = botaoPesquisaCheque(painel, "SpeedButton4");
    Edit4 = campoTextoCheque(painel, "Edit4", true, 0);
    const struct {
        const char* rotulo;
        QWidget* campo;
        ui::SpeedButton* botao;
        ui::Edit* nome;
    } linhas[] = {{"Banco", RedivaSpinEdit1, b_conta, Edit2},
                  {"Agência", Edit1, SpeedButton3, Edit3},
                  {"Conta", RedivaSpinEdit2, SpeedButton4, Edit4}};
    int linha = 0;
    for (const auto& l : linhas) {
        auto* rotulo = new ui::Label(painel, {}, u(l.rotulo));
        rotulo->setBuddy(l.campo);
        g->addWidget(rotulo, linha, 0);
        g->addWidget(l.campo, linha, 1);
        g->addWidget(l.botao, linha, 2);
        g->addWidget(l.nome, linha, 3);
        ++linha;
    }
    GroupBox1 = new ui::GroupBox(painel, QStringLiteral("GroupBox1"), u("Numeração de Cheques"));
    auto* gn = new QGridLayout(GroupBox1);
    RedivaSpinEdit3 = campoInteiroCheque(GroupBox1, "RedivaSpinEdit3", 0);
    RedivaSpinEdit4 = campoInteiroCheque(GroupBox1, "RedivaSpinEdit4", 999999);
    gn->addWidget(new ui::Label(GroupBox1, {}, u("Inicial")), 0, 0);
    gn->addWidget(RedivaSpinEdit3, 0, 1);
    gn->addWidget(new ui::Label(GroupBox1, {}, u("Final")), 1, 0);
    gn->addWidget(RedivaSpinEdit4, 1, 1);
    g->addWidget(GroupBox1, 0, 4, 3, 1);
    b_executa = new ui::SpeedButton(painel, QStringLiteral("b_executa"), u("Executa"), u("Executa a consulta"));
    g->addWidget(b_executa, 0, 5);
    g->setColumnStretch(3, 1);
    formLayout()->addWidget(painel);

    // The print list with its buttons, and the total.
    auto* corpo = new ui::Panel(this, QStringLiteral("Panel2"));
    auto* h = new QHBoxLayout(corpo);
    DBGrid1 = new ui::DBGrid(corpo, QStringLiteral("DBGrid1"));
    DBGrid1->setRowSelect(true);
    DBGrid1->setMultiSelect(true);
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSource(&DS_Work_Cheque);
    DBGrid1->addColumn(QStringLiteral("DOCUMENTO"), u("Documento"), 90);
    DBGrid1->addColumn(QStringLiteral("NOMINAL"), u("Nominal"), 360);
    DBGrid1->addColumn(QStringLiteral("VALOR"), u("Valor"), 110)->displayFormat = QStringLiteral("###,###,##0.00");
    h->addWidget(DBGrid1, 1);
    auto* lado = new QVBoxLayout;
    b_adiciona = new ui::SpeedButton(corpo, QStringLiteral("b_adiciona"), u("&Adiciona"));
    b_modifica = new ui::SpeedButton(corpo, QStringLiteral("b_modifica"), u("&Modifica"));
    b_exclui = new ui::SpeedButton(corpo, QStringLiteral("b_exclui"), u("&Exclui"));
    for (ui::SpeedButton* b : {b_adiciona, b_modifica, b_exclui}) {
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setFixedWidth(90);
        lado->addWidget(b);
    }
    lado->addStretch(1);
    h->addLayout(lado);
    formLayout()->addWidget(corpo, 1);
    auto* rodape = new ui::Panel(this, QStringLiteral("Panel3"));
    auto* hr = new QHBoxLayout(rodape);
    hr->addStretch(1);
    hr->addWidget(new ui::Label(rodape, {}, u("Valor Total")));
    DBEdit1 = new ui::DBEdit(rodape, QStringLiteral("DBEdit1"));
    DBEdit1->setDataSource(&DS_Total);
    DBEdit1->setDataField(QStringLiteral("VALOR"));
    DBEdit1->setEnabled(false);
    DBEdit1->setFixedWidth(130);
    DBEdit1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    hr->addWidget(DBEdit1);
    formLayout()->addWidget(rodape);

    // The session's print list, in the order the print run takes the cheques.
    TB_Work_Cheque.setName("TB_Work_Cheque");
    TB_Work_Cheque.SQL().Add("select documento, nominal, valor, imprime, recibo, sequencial_movimento_bancario,");
    TB_Work_Cheque.SQL().Add("       sequencial_conta_corrente, data");
    TB_Work_Cheque.SQL().Add("  from work_cheque");
    TB_Work_Cheque.SQL().Add(" order by documento, nominal, sequencial_movimento_bancario");
    TB_Work_Cheque.addField("VALOR", db::FieldType::Float).setDisplayFormat("###,###,##0.00");
    UPD_Work_Cheque.ModifySQL().Add("update work_cheque set documento = :DOCUMENTO, nominal = :NOMINAL, imprime = :IMPRIME");
    UPD_Work_Cheque.ModifySQL().Add(" where sequencial_movimento_bancario = :OLD_SEQUENCIAL_MOVIMENTO_BANCARIO");
    UPD_Work_Cheque.DeleteSQL().Add("delete from work_cheque where sequencial_movimento_bancario = :OLD_SEQUENCIAL_MOVIMENTO_BANCARIO");
    UPD_Work_Cheque.InsertSQL().Add("insert into work_cheque (documento, nominal, valor, imprime, recibo,");
    UPD_Work_Cheque.InsertSQL().Add("       sequencial_movimento_bancario, sequencial_conta_corrente, data)");
    UPD_Work_Cheque.InsertSQL().Add("values (:DOCUMENTO, :NOMINAL, :VALOR, :IMPRIME, :RECIBO,");
    UPD_Work_Cheque.InsertSQL().Add("        :SEQUENCIAL_MOVIMENTO_BANCARIO, :SEQUENCIAL_CONTA_CORRENTE, :DATA)");
    TB_Work_Cheque.setUpdateObject(&UPD_Work_Cheque);
    TB_Work_Cheque.OnFilterRecord = [this](db::DataSet& ds) {
        return ds["IMPRIME"].asFloat() == 1 && ds["SEQUENCIAL_CONTA_CORRENTE"].asFloat() == seq_conta;
    };
    DS_Work_Cheque.setDataSet(&TB_Work_Cheque);
    DS_Work_Cheque.setAutoEdit(false);

    TB_Banco.setName("TB_Banco");
    TB_Banco.SQL().Add("select * from orbek_fin.banco order by codigo_banco");

    Q_Total.setName("Q_Total");
    Q_Total.SQL().Add("select sum(valor) valor from work_cheque");
    Q_Total.SQL().Add(" where imprime = 1 and sequencial_conta_corrente = :conta");
    Q_Total.addField("VALOR", db::FieldType::Float).setDisplayFormat("###,###,##0.00");
    DS_Total.setDataSet(&Q_Total);

    // The limit applies after the ordering: the run takes the first cheques of the list as shown.
    Q_Cheque.setName("Q_Cheque");
    Q_Cheque.SQL().Add("select documento, nominal, data, valor, sequencial_movimento_bancario");
    Q_Cheque.SQL().Add("  from work_cheque");
    Q_Cheque.SQL().Add(" where imprime = 1 and sequencial_conta_corrente = :conta");
    Q_Cheque.SQL().Add(" order by documento, nominal, sequencial_movimento_bancario");
    Q_Cheque.SQL().Add(" limit :qtde");

    RedivaSpinEdit1->OnExit = ui::handler(this, &TF_Impressao_Cheque_Berdoma::RedivaSpinEdit1Exit);
    Edit1->OnExit = ui::handler(this, &TF_Impressao_Cheque_Berdoma::Edit1Exit);
    RedivaSpinEdit2->OnExit = ui::handler(this, &TF_Impressao_Cheque_Berdoma::RedivaSpinEdit2Exit);
    b_conta->OnClick = ui::handler(this, &TF_Impressao_Cheque_Berdoma::b_contaClick);
    SpeedButton3->OnClick = ui::handler(this, &TF_Impressao_Cheque_Berdoma::SpeedButton3Click);
    SpeedButton4->OnClick = ui::handler(this, &TF_Impressao_Cheque_Berdoma::SpeedButton4Click);
    b_executa->OnClick = ui::handler(this, &TF_Impressao_Cheque_Berdoma::b_executaClick);
    b_adiciona->OnClick = ui::handler(this, &TF_Impressao_Cheque_Berdoma::b_adicionaClick);
    b_modifica->OnClick = ui::handler(this, &TF_Impressao_Cheque_Berdoma::b_modificaClick);
    b_exclui->OnClick = ui::handler(this, &TF_Impressao_Cheque_Berdoma::b_excluiClick);
    B_selecionar->OnClick = ui::handler(this, &TF_Impressao_Cheque_Berdoma::B_selecionarClick);
    B_Print->OnClick = ui::handler(this, &TF_Impressao_Cheque_Berdoma::B_PrintClick);
    b_verso->OnClick = ui::handler(this, &TF_Impressao_Cheque_Berdoma::b_versoClick);
    SpeedButton1->OnClick = ui::handler(this, &TF_Impressao_Cheque_Berdoma::SpeedButton1Click);
    b_relacao->OnClick = ui::handler(this, &TF_Impressao_Cheque_Berdoma::b_relacaoClick);
    SpeedButton2->OnClick = ui::handler(this, &TF_Impressao_Cheque_Berdoma::SpeedButton2Click);
    DBGrid1->OnDblClick = ui::handler(this, &TF_Impressao_Cheque_Berdoma::DBGrid1DblClick);
    OnClose = [this](QObject* s, ui::CloseAction& a) { FormClose(s, a); };
}

int TF_Impressao_Cheque_Berdoma::inteiro(const ui::NumberEdit* campo) const {
    return static_cast<int>(std::llround(campo->asFloat()));
}

void TF_Impressao_Cheque_Berdoma::FormCreate(QObject* Sender) {
    TF_Single_Form::FormCreate(Sender);
    for (ui::SpeedButton* b : {B_Print, SpeedButton1, b_modifica, b_exclui, SpeedButton2, b_verso, b_relacao, B_selecionar})
        b->setEnabled(false);
    TB_Banco.Open();
    // The session's list starts again from every waiting cheque of every account.
    db::Query q;
    q.SQL().Add("delete from work_cheque");
    q.ExecSQL();
    q.SQL().Clear();
    q.SQL().Add("insert into work_cheque (sequencial_movimento_bancario, sequencial_conta_corrente, documento, nominal,");
    q.SQL().Add("                         valor, imprime, recibo, data)");
    q.SQL().Add("select sequencial_movimento_bancario, sequencial_conta_corrente, documento, nominal, valor, 1,");
    q.SQL().Add("       imprime_recibo, data");
    q.SQL().Add("  from orbek_fin.movimento_bancario");
    q.SQL().Add(" where codigo_especie_movimento = 'CHE'");
    q.SQL().Add("   and documento = '-'");
    q.SQL().Add(" order by documento, nominal, sequencial_movimento_bancario");
    q.ExecSQL();
    TB_Work_Cheque.setFiltered(false);
    F_Modifica = ui::create<TF_Impressao_Cheque_Modifica_Berdoma>(this);
}

void TF_Impressao_Cheque_Berdoma::FormClose(QObject*, ui::CloseAction& Action) {
    Action = ui::CloseAction::Free;
}

void TF_Impressao_Cheque_Berdoma::FormDestroy(QObject* Sender) {
    TF_Single_Form::FormDestroy(Sender);
    TB_Work_Cheque.Close();
    Q_Total.Close();
    Q_Cheque.Close();
    if (F_Modifica) F_Modifica->Free();
    db::Query q;
    q.SQL().Add("delete from work_cheque");
    q.ExecSQL();
}

// ---- The account ----

void TF_Impressao_Cheque_Berdoma::recusaCampo(QWidget* campo, const QString& texto, bool pelaTela) {
    if (pelaTela) throw Refusal(texto.toStdString(), Refusal::Kind::Error);
    ui::error(texto);
    // The field takes the focus once the step that ran this exit is over.
    QPointer<QWidget> alvo(campo);
    QMetaObject::invokeMethod(
        this,
        [this, alvo] {
            if (alvo && alvo->isVisible() && alvo->isEnabled()) ui::guarded(this, [&] { setActiveControl(alvo); });
        },
        Qt::QueuedConnection);
}

bool TF_Impressao_Cheque_Berdoma::saidaBanco(bool pelaTela) {
    RedivaSpinEdit3->setValue(0);
    RedivaSpinEdit4->setValue(999999);
    const int banco = inteiro(RedivaSpinEdit1);
    if (banco == 0) return true;
    db::Query q;
    q.SQL().Add("select nome_banco nome, codigo_banco, sequencial_conta_corrente");
    q.SQL().Add("  from orbek_fin.banco");
    q.SQL().Add(" where codigo_banco = :codigo");
    q.ParamByName("codigo").setValue(banco);
    q.Open();
    if (q.IsEmpty()) {
        recusaCampo(RedivaSpinEdit1, ui::u("Banco Inexistente !"), pelaTela);
        return false;
    }
    Edit2->setText(ui::qs(q["NOME"].asString()));
    Edit1->setText(QString());
    RedivaSpinEdit2->setValue(std::nullopt);
    if (q["SEQUENCIAL_CONTA_CORRENTE"].isNull()) return true;
    // The bank's default account: its agency and number, then both exits as if the user left them.
    db::Query c;
    c.SQL().Add("select nvl(a.codigo_agencia, c.codigo_agencia) codigo_agencia, c.numero_conta");
    c.SQL().Add("  from orbek_fin.conta_corrente c");
    c.SQL().Add("  left join orbek_fin.agencia a on a.sequencial_agencia = c.sequencial_agencia");
    c.SQL().Add(" where c.sequencial_conta_corrente = :conta");
    c.ParamByName("conta").setValue(q["SEQUENCIAL_CONTA_CORRENTE"].asFloat());
    c.Open();
    if (c.IsEmpty()) return true;
    Edit1->setText(ui::qs(c["CODIGO_AGENCIA"].asString()));
    bool ok = false;
    const qlonglong numero = ui::qs(c["NUMERO_CONTA"].asString()).trimmed().toLongLong(&ok);
    if (ok && numero >= 0 && numero <= 2147483647) RedivaSpinEdit2->setValue(static_cast<double>(numero));
    if (!saidaAgencia(false)) return false;
    return saidaConta(false);
}

bool TF_Impressao_Cheque_Berdoma::saidaAgencia(bool pelaTela) {
    seq_agencia = 0;
    const QString codigo = Edit1->Text().trimmed();
    if (codigo.isEmpty()) return true;
    db::Query q;
    q.SQL().Add("select sequencial_agencia, nome");
    q.SQL().Add("  from orbek_fin.agencia");
    q.SQL().Add(" where codigo_banco = :banco");
    q.SQL().Add("   and codigo_agencia = :codigo");
    q.ParamByName("banco").setValue(inteiro(RedivaSpinEdit1));
    q.ParamByName("codigo").setAsString(codigo.toStdString());
    q.Open();
    if (q.IsEmpty()) {
        recusaCampo(Edit1, ui::u("Agência Inexistente !"), pelaTela);
        return false;
    }
    seq_agencia = q["SEQUENCIAL_AGENCIA"].asInteger();
    Edit3->setText(ui::qs(q["NOME"].asString()));
    return true;
}

bool TF_Impressao_Cheque_Berdoma::saidaConta(bool pelaTela) {
    seq_conta = 0;
    const int numero = inteiro(RedivaSpinEdit2);
    if (numero == 0) return true;
    // The account number is text in the register: compared as a number, as the field holds it.
    db::Query q;
    q.SQL().Add("select sequencial_conta_corrente, nome");
    q.SQL().Add("  from orbek_fin.conta_corrente");
    q.SQL().Add(" where sequencial_agencia = :agencia");
    q.SQL().Add("   and (case when trim(numero_conta) ~ '^[0-9]{1,18}$' then trim(numero_conta)::numeric end) = :numero::numeric");
    q.ParamByName("agencia").setValue(seq_agencia);
    q.ParamByName("numero").setValue(numero);
    q.Open();
    if (q.IsEmpty()) {
        recusaCampo(RedivaSpinEdit2, ui::u("Conta Inexistente !"), pelaTela);
        return false;
    }
    Edit4->setText(ui::qs(q["NOME"].asString()));
    seq_conta = q["SEQUENCIAL_CONTA_CORRENTE"].asInteger();
    if (inteiro(RedivaSpinEdit3) == 0) {
        // One more than the greatest cheque number of the account, compared as a number; documents
        // that are not a number cannot clash with one and are passed over.
        db::Query n;
        n.SQL().Add("select nvl(max(case when trim(documento) ~ '^[0-9]{1,18}$' then trim(documento)::numeric end), 0) + 1 proximo");
        n.SQL().Add("  from orbek_fin.movimento_bancario");
        n.SQL().Add(" where sequencial_conta_corrente = :conta");
        n.SQL().Add("   and codigo_especie_movimento = 'CHE'");
        n.SQL().Add("   and documento <> '-'");
        n.ParamByName("conta").setValue(seq_conta);
        n.Open();
        const double proximo = n["PROXIMO"].asFloat();
        if (proximo > 2147483647) throw Refusal("O próximo número de cheque da conta passa do maior número aceito pelo campo Inicial.");
        RedivaSpinEdit3->setValue(proximo);
    }
    return true;
}

void TF_Impressao_Cheque_Berdoma::RedivaSpinEdit1Exit(QObject*) {
    saidaBanco(true);
}

void TF_Impressao_Cheque_Berdoma::Edit1Exit(QObject*) {
    saidaAgencia(true);
}

void TF_Impressao_Cheque_Berdoma::RedivaSpinEdit2Exit(QObject*) {
    saidaConta(true);
}

void TF_Impressao_Cheque_Berdoma::b_contaClick(QObject*) {
    const db::Value v = pesquisaCheque("select codigo_banco \"Código\", nome_banco \"Nome do Banco\"\n"
                                       "  from orbek_fin.banco\n"
                                       " where upper(nome_banco) like :WordSearch\n"
                                       " order by codigo_banco",
                                       {});
    if (v.isNull()) return;
    RedivaSpinEdit1->setValue(v.toDouble());
    saidaBanco(false);
}

void TF_Impressao_Cheque_Berdoma::SpeedButton3Click(QObject*) {
    const db::Value v = pesquisaCheque("select codigo_agencia \"Código\", nome \"Nome\"\n"
                                       "  from orbek_fin.agencia\n"
                                       " where codigo_banco = :banco\n"
                                       "   and upper(nome) like :WordSearch\n"
                                       " order by codigo_agencia",
                                       {{"banco", db::Value(inteiro(RedivaSpinEdit1))}});
    if (v.isNull()) return;
    Edit1->setText(QString::fromStdString(v.toString()));
    saidaAgencia(false);
}

void TF_Impressao_Cheque_Berdoma::SpeedButton4Click(QObject*) {
    const db::Value v = pesquisaCheque("select numero_conta \"Nro. da Conta\", nome \"Nome\"\n"
                                       "  from orbek_fin.conta_corrente\n"
                                       " where sequencial_agencia = :agencia\n"
                                       "   and codigo_empresa = :empresa\n"
                                       "   and upper(nome) like :WordSearch\n"
                                       " order by numero_conta",
                                       {{"agencia", db::Value(seq_agencia)}, {"empresa", EmpresaAtual()}});
    if (v.isNull()) return;
    bool ok = false;
    const qlonglong numero = QString::fromStdString(v.toString()).trimmed().toLongLong(&ok);
    if (!ok || numero <= 0 || numero > 2147483647)
        throw Refusal("A conta " + v.toString() + " não tem um número que o campo Conta aceite.");
    RedivaSpinEdit2->setValue(static_cast<double>(numero));
    saidaConta(false);
}

// ---- The print list ----

bool TF_Impressao_Cheque_Berdoma::ListaTemLinhas() const {
    return TB_Work_Cheque.Active() && !TB_Work_Cheque.IsEmpty();
}

void TF_Impressao_Cheque_Berdoma::filtraConta() {
    if (!TB_Work_Cheque.Active()) TB_Work_Cheque.Open();
    // The filter reads seq_conta: switching it off and on applies the current account.
    TB_Work_Cheque.setFiltered(false);
    TB_Work_Cheque.setFiltered(true);
}

void TF_Impressao_Cheque_Berdoma::regraBotoes() {
    const bool tem = ListaTemLinhas();
    for (ui::SpeedButton* b : {B_Print, SpeedButton1, b_modifica, b_exclui, SpeedButton2, b_verso, b_relacao, B_selecionar})
        b->setEnabled(tem);
}

void TF_Impressao_Cheque_Berdoma::atualizaTotal() {
    Q_Total.Close();
    Q_Total.ParamByName("conta").setValue(seq_conta);
    Q_Total.Open();
}

void TF_Impressao_Cheque_Berdoma::b_executaClick(QObject*) {
    saidaConta(false);
    filtraConta();
    regraBotoes();
    atualizaTotal();
}

void TF_Impressao_Cheque_Berdoma::b_adicionaClick(QObject*) {
    setActiveControl(DBGrid1);
    if (!TB_Work_Cheque.Active()) TB_Work_Cheque.Open();
    F_Impressao_Cheque_Adiciona_Berdoma = ui::create<TF_Impressao_Cheque_Adiciona_Berdoma>(this);
    QPointer<TF_Impressao_Cheque_Adiciona_Berdoma> dialogo(F_Impressao_Cheque_Adiciona_Berdoma);
    struct Libera {
        QPointer<TF_Impressao_Cheque_Adiciona_Berdoma>& d;
        ~Libera() {
            if (d) d->Free();
        }
    } libera{dialogo};
    dialogo->ShowModal();
    filtraConta();
    atualizaTotal();
    regraBotoes();
}

void TF_Impressao_Cheque_Berdoma::b_modificaClick(QObject*) {
    if (!ListaTemLinhas() || !F_Modifica) return;
    F_Modifica->AlteraRegistro(TB_Work_Cheque);
    atualizaTotal();
}

void TF_Impressao_Cheque_Berdoma::DBGrid1DblClick(QObject* Sender) {
    if (b_modifica->isEnabled()) b_modificaClick(Sender);
}

void TF_Impressao_Cheque_Berdoma::b_excluiClick(QObject*) {
    setActiveControl(DBGrid1);
    if (ui::confirm(ui::u("Deseja excluir o registro ?"), ui::mbYesNo) == ui::mrYes && ListaTemLinhas())
        TB_Work_Cheque.Delete();
    regraBotoes();
    atualizaTotal();
}

void TF_Impressao_Cheque_Berdoma::B_selecionarClick(QObject*) {
    for (int i = 0; i < DBGrid1->rowCount(); ++i) DBGrid1->selectRow(i, true);
}

// ---- The print run ----

void TF_Impressao_Cheque_Berdoma::AbreQ_Cheque() {
    Q_Cheque.Close();
    Q_Cheque.ParamByName("conta").setValue(seq_conta);
    Q_Cheque.ParamByName("qtde").setValue(static_cast<long long>(inteiro(RedivaSpinEdit4)) - inteiro(RedivaSpinEdit3) + 1);
    Q_Cheque.Open();
}

void TF_Impressao_Cheque_Berdoma::B_PrintClick(QObject* Sender) {
    const int inicial = inteiro(RedivaSpinEdit3);
    const int final = inteiro(RedivaSpinEdit4);
    inicial_copia = 0;
    inicial_cheque = inicial;
    contador = final - inicial + 1;
    numero_cheque = inicial;
    if (inicial == 0 || final == 0) {
        ui::error(ui::u("Número inicial e/ou final não pode ser ZERO !"));
        setActiveControl(RedivaSpinEdit3);
        return;
    }
    if (final < inicial) {
        ui::error(ui::u("Número inicial não pode ser maior que o final !"));
        setActiveControl(RedivaSpinEdit3);
        return;
    }
    if (ui::confirm(ui::u("Deseja imprimir o(s) cheque(s) ?"), ui::mbYesNo) == ui::mrYes) Imprime_Cheque(Sender);

    // The run's cheques numbered from Inicial in the list's order.
    numero_cheque = inicial;
    clausula_in_movimento.clear();
    AbreQ_Cheque();
    for (Q_Cheque.First(); !Q_Cheque.Eof(); Q_Cheque.Next()) {
        const double movimento = Q_Cheque["SEQUENCIAL_MOVIMENTO_BANCARIO"].asFloat();
        if (TB_Work_Cheque.Locate("SEQUENCIAL_MOVIMENTO_BANCARIO", db::Value(movimento))) {
            TB_Work_Cheque.Edit();
            TB_Work_Cheque["DOCUMENTO"].setAsString(std::to_string(std::llround(numero_cheque)));
            TB_Work_Cheque.Post();
        }
        numero_cheque += 1;
        juntaMovimentoCheque(clausula_in_movimento, Q_Cheque);
    }
    TB_Work_Cheque.Refresh();
    const QString movimentosDaExecucao = clausula_in_movimento;

    // The other prints of the run; one that cannot run or fails says so and the run goes on, so
    // the numbered cheques always leave the list.
    auto imprime = [this](const std::function<void()>& f) { ui::guarded(this, f); };
    if (ui::confirm(ui::u("Deseja imprimir o(s) verso(s) do(s) cheque(s) ?"), ui::mbYesNo) == ui::mrYes && ListaTemLinhas())
        imprime([&] { Impressao_Verso(Sender); });
    if (ui::confirm(ui::u("Deseja imprimir a(s) cópia(s) de cheque(s) ?"), ui::mbYesNo) == ui::mrYes && ListaTemLinhas())
        imprime([&] { SpeedButton1Click(Sender); });
    if (ui::confirm(ui::u("Deseja imprimir a relação de cheques emitidos ?"), ui::mbYesNo) == ui::mrYes) {
        clausula_in_movimento = movimentosDaExecucao;
        imprime([&] { RelacaoChequesEmitidos(movimentosDaExecucao); });
    }

    // The run's cheques leave the list.
    db::Query q;
    q.SQL().Add("update work_cheque set imprime = 0");
    q.SQL().Add(" where sequencial_movimento_bancario = any (string_to_array(:movimentos, ',')::double precision[])");
    q.ParamByName("movimentos").setAsString(movimentosDaExecucao.toStdString());
    q.ExecSQL();
    TB_Work_Cheque.Close();
    filtraConta();
    regraBotoes();
    atualizaTotal();
}

void TF_Impressao_Cheque_Berdoma::b_versoClick(QObject* Sender) {
    if (ListaTemLinhas()) Impressao_Verso(Sender);
}

void TF_Impressao_Cheque_Berdoma::b_relacaoClick(QObject*) {
    AbreQ_Cheque();
    clausula_in_movimento.clear();
    for (Q_Cheque.First(); !Q_Cheque.Eof(); Q_Cheque.Next()) {
        juntaMovimentoCheque(clausula_in_movimento, Q_Cheque);
    }
    RelacaoChequesEmitidos(clausula_in_movimento);
}

void TF_Impressao_Cheque_Berdoma::SpeedButton2Click(QObject*) {
    if (DBGrid1->SelectedRows().empty()) {
        ui::information(ui::u("ATENÇÃO: É necessário selecionar os cheques pra emitir o recibo !"));
        Abort();
    }
    ReciboCheques();
}

} // namespace orbek
