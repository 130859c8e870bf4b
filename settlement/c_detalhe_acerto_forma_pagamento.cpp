/*
 * Builds and drives the dialog that edits one payment line of a settlement: payment form, due
 * date, title species, percentage, value and commitment. The line is not held here: linha() finds
 * the dataset, FormShow ties it to DS_Linha, and the bound controls then read and write it
 * directly. Leaving the payment form field fills in its description, the due date and, when
 * configured, a default commitment; leaving the commitment field fills its description and checks
 * it. The lookup buttons write the chosen code and then run the same exit handlers, so typed and
 * picked codes follow one path. The species list works in two modes, unbound by default or tied to
 * the line after LigaEspecieLinha.
 */
#include "settlement/c_detalhe_acerto_forma_pagamento.h"

#include "forms/u_pesquisa_global5.h"
#include "frame/u_orbek.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "settlement/forma_pagamento_acerto_regras.h"

#include <QGridLayout>

namespace orbek {

namespace {

using ui::u;

// Puts a label in column 0 and an edit in column 1 of the given grid row. Only the field name is
// set here; the constructor gives the edits their data source later, in one loop. Pass label when
// the caption must change afterwards, as the commitment row does.
ui::DBEdit* campoLinhaFp(QWidget* pai, QGridLayout* g, int linha, const char* rotulo, const char* nome,
                         const char* campo, ui::Label** label = nullptr) {
    auto* l = new ui::Label(pai, {}, u(rotulo));
    if (label) *label = l;
    g->addWidget(l, linha, 0);
    auto* e = new ui::DBEdit(pai, QString::fromLatin1(nome));
    e->setDataField(QString::fromLatin1(campo));
    g->addWidget(e, linha, 1);
    return e;
}

} // namespace

// Abertura may be null: linha() then depends on MainTable, and the default commitment and the
// company filter go without an opener. No query is opened here; the species list and the line's
// dataset wait for FormShow.
TCF_DetalheAcertoFormaPagamento::TCF_DetalheAcertoFormaPagamento(QWidget* Owner, AberturaFormaPagamento* Abertura)
    : TF_DetailGrid5(Owner), abertura_(Abertura) {
    setObjectName(QStringLiteral("CF_DetalheAcertoFormaPagamento"));
    setCaption(u("Detalhes da Forma de Pagamento"));
    resize(520, 260);
    auto* corpo = new QWidget(this);
    auto* g = new QGridLayout(corpo);
    g->setContentsMargins(6, 6, 6, 6);
    formLayout()->addWidget(corpo);

    DBEdit1 = campoLinhaFp(corpo, g, 0, "Forma Pagamento", "DBEdit1", "CODIGO_FORMA_PAGAMENTO");
    SpeedButton12 = new ui::SpeedButton(corpo, QStringLiteral("SpeedButton12"), QStringLiteral("..."),
                                        u("Pesquisa Forma Pagamento"));
    g->addWidget(SpeedButton12, 0, 2);
    DBText1 = new ui::DBText(corpo, QStringLiteral("DBText1"));
    DBText1->setDataField(u("Forma Pagamento"));
    g->addWidget(DBText1, 0, 3);

    g->addWidget(new ui::Label(corpo, {}, u("Vencimento")), 1, 0);
    RedivaDBDateTimeEdit1 = new ui::DBDateEdit(corpo, QStringLiteral("RedivaDBDateTimeEdit1"));
    RedivaDBDateTimeEdit1->setDataField(QStringLiteral("DATA"));
    g->addWidget(RedivaDBDateTimeEdit1, 1, 1);

    g->addWidget(new ui::Label(corpo, {}, u("Espécie Título")), 2, 0);
    DBLookupComboBox1 = new ui::DBLookupComboBox(corpo, QStringLiteral("DBLookupComboBox1"));
    g->addWidget(DBLookupComboBox1, 2, 1, 1, 3);

    DBEdit3 = campoLinhaFp(corpo, g, 3, "Porcentagem", "DBEdit3", "PERCENTAGEM");
    g->addWidget(new ui::Label(corpo, {}, QStringLiteral("%")), 3, 2);
    DBEdit4 = campoLinhaFp(corpo, g, 4, "Valor", "DBEdit4", "VALOR");
    DBEdit2 = campoLinhaFp(corpo, g, 5, "Empenho", "DBEdit2", "CODIGO_EMPENHO", &Label7);
    Label7->setObjectName(QStringLiteral("Label7"));
    SpeedButton1 = new ui::SpeedButton(corpo, QStringLiteral("SpeedButton1"), QStringLiteral("..."),
                                       u("Pesquisa Forma Pagamento"));
    g->addWidget(SpeedButton1, 5, 2);
    DBText2 = new ui::DBText(corpo, QStringLiteral("DBText2"));
    DBText2->setDataField(u("Empenho"));
    g->addWidget(DBText2, 5, 3);
    g->setColumnStretch(3, 1);
    g->setRowStretch(6, 1);
    FirstTabField = DBEdit1;

    Q_EspecieTitulo.setName("Q_EspecieTitulo");
    Q_EspecieTitulo.SQL().setText(
        "select sequencial_especie_titulo, codigo_especie, descricao, contabilizar, codigo_fornecedor,"
        " obrigatorio_rateio_custo_pagar from orbek_fin.especie_titulo");
    DS_EspecieTitulo.setDataSet(&Q_EspecieTitulo);
    DBLookupComboBox1->setListSource(&DS_EspecieTitulo);
    DBLookupComboBox1->setKeyField(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"));
    DBLookupComboBox1->setListField(QStringLiteral("CODIGO_ESPECIE"));
    // Unbound: choosing a species moves the list to it; the opener copies its current row.
    DBLookupComboBox1->OnChange = [this](QObject*) {
        // Once the list is tied to the line, the choice belongs to the line's field and the query
        // must not be moved from here. Unbound, the zero-based index maps to a one-based record
        // number: index 2 goes to record 3. The bounds check covers no selection (-1) and a closed
        // query.
        if (DBLookupComboBox1->dataSource()) return;
        const int i = DBLookupComboBox1->currentIndex();
        if (i >= 0 && Q_EspecieTitulo.Active() && i < Q_EspecieTitulo.RecordCount()) Q_EspecieTitulo.setRecNo(i + 1);
    };

    // DBLookupComboBox1 is left out on purpose of this loop: its having no data source is what
    // marks the unbound mode. DS_Linha has no dataset yet; FormShow supplies it.
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit1, DBText1, RedivaDBDateTimeEdit1, DBEdit3, DBEdit4, DBEdit2,
                                                      DBText2})
        if (auto* d = dynamic_cast<ui::DataAware*>(w)) d->setDataSource(&DS_Linha);

    SpeedButton12->OnClick = ui::handler(this, &TCF_DetalheAcertoFormaPagamento::SpeedButton12Click);
    DBEdit1->OnExit = ui::handler(this, &TCF_DetalheAcertoFormaPagamento::DBEdit1Exit);
    DBEdit3->OnEnter = ui::handler(this, &TCF_DetalheAcertoFormaPagamento::DBEdit3Enter);
    DBEdit3->OnExit = ui::handler(this, &TCF_DetalheAcertoFormaPagamento::DBEdit3Exit);
    DBEdit4->OnEnter = ui::handler(this, &TCF_DetalheAcertoFormaPagamento::DBEdit4Enter);
    DBEdit4->OnExit = ui::handler(this, &TCF_DetalheAcertoFormaPagamento::DBEdit4Exit);
    SpeedButton1->OnClick = ui::handler(this, &TCF_DetalheAcertoFormaPagamento::SpeedButton1Click);
    DBEdit2->OnExit = ui::handler(this, &TCF_DetalheAcertoFormaPagamento::DBEdit2Exit);
    // F3 in a code field runs the lookup beside it.
    const auto f3 = [](ui::SpeedButton* b) {
        // The button pointer is captured by value because the handler outlives this constructor.
        // Zeroing the key marks F3 as handled before the lookup opens.
        return [b](QObject*, int& k, Qt::KeyboardModifiers) {
            if (k != Qt::Key_F3) return;
            k = 0;
            b->Click();
        };
    };
    DBEdit1->OnKeyDown = f3(SpeedButton12);
    DBEdit2->OnKeyDown = f3(SpeedButton1);
}

// The grid's own table wins over the opener's payment lines. With neither there is nothing to
// edit, so it raises a Refusal instead of returning an invalid reference.
db::Query& TCF_DetalheAcertoFormaPagamento::linha() const {
    if (MainTable) return *MainTable;
    if (abertura_) return abertura_->LinhasPagamento();
    throw Refusal("A forma de pagamento precisa da tela que a abriu.");
}

// Switches the species list to the bound mode. From then on OnChange does nothing and FormShow no
// longer positions the list, since both test for a data source.
void TCF_DetalheAcertoFormaPagamento::LigaEspecieLinha() {
    DBLookupComboBox1->setDataField(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"));
    DBLookupComboBox1->setDataSource(&DS_Linha);
}

// Reads the query's current row, not the list's index, so it relies on OnChange or FormShow having
// moved the query. A closed or empty query gives a null value.
db::Value TCF_DetalheAcertoFormaPagamento::EspecieEscolhida() const {
    if (!Q_EspecieTitulo.Active() || Q_EspecieTitulo.IsEmpty()) return {};
    return Q_EspecieTitulo.FieldByName("SEQUENCIAL_ESPECIE_TITULO").value();
}

void TCF_DetalheAcertoFormaPagamento::travaVencimento(bool Trava) {
    ui::setDataReadOnly(RedivaDBDateTimeEdit1, Trava);
    RedivaDBDateTimeEdit1->setEnabled(!Trava);
}

// The dataset is attached before the inherited FormShow runs, and the species query is reopened so
// that each showing reads current rows.
void TCF_DetalheAcertoFormaPagamento::FormShow(QObject* Sender) {
    db::Query& l = linha();
    DS_Linha.setDataSet(&l);
    TF_DetailGrid5::FormShow(Sender);
    Q_EspecieTitulo.Close();
    Q_EspecieTitulo.Open();
    if (!DBLookupComboBox1->dataSource()) {
        // A new line has no species: the list stays on its first row.
        const db::Value especie = l.FieldByName("SEQUENCIAL_ESPECIE_TITULO").value();
        // Locate moves the query as well as finding the row, which keeps EspecieEscolhida in step
        // with the list. RecNo counts from 1 and the index from 0, so record 4 selects index 3.
        if (!especie.isNullOrEmpty() && Q_EspecieTitulo.Locate("SEQUENCIAL_ESPECIE_TITULO", db::Value(especie.toDouble())))
            DBLookupComboBox1->setCurrentIndex(Q_EspecieTitulo.RecNo() - 1);
        else
            DBLookupComboBox1->setCurrentIndex(-1);
    }
    // Only a line already being edited sets the lock here: code 99 leaves the due date free, other
    // codes lock it. For a new line DBEdit1Exit decides once a code is entered.
    if (l.State() == db::DataSetState::Edit) travaVencimento(l.FieldByName("CODIGO_FORMA_PAGAMENTO").asFloat() != 99);
    valor_anterior = l.FieldByName("VALOR").asFloat();
    porcentagem_anterior = l.FieldByName("PERCENTAGEM").asFloat();
    Old_Porcentagem = l.FieldByName("PERCENTAGEM").asString();
    New_Porcentagem = Old_Porcentagem;
    // A missing setting counts as 0. Only the value 1 changes the caption and, in
    // SpeedButton1Click, the search statement and its parameters.
    const db::Value unificado = LeConfiguracao("plano_contas_unificado");
    plano_contas_unificado = unificado.isNullOrEmpty() ? 0 : static_cast<int>(unificado.toDouble());
    Label7->setText(plano_contas_unificado == 1 ? u("Conta Contábil") : u("Empenho"));
}

void TCF_DetalheAcertoFormaPagamento::SpeedButton12Click(QObject*) {
    DBEdit1->setFocus();
    if (!F_PesquisaGlobal5) return;
    const db::Value escolhido = F_PesquisaGlobal5->Open(
        "select codigo_forma_pagamento as \"Código\", descricao as \"Descrição\" from orbek_mat.forma_pagamento", 1, 2, 1,
        pgSingle);
    if (escolhido.isNull()) return;
    linha().FieldByName("CODIGO_FORMA_PAGAMENTO").setValue(escolhido);
    // Setting the field from code does not leave the edit, so the exit handler is called directly
    // to fill what depends on the code.
    DBEdit1Exit(DBEdit1);
}

// The time of day is dropped before adding the days: 30 days counted from 10 March at 15:00 give 9
// April with no time.
db::DateTime TCF_DetalheAcertoFormaPagamento::Vencimento(double Dias) {
    return db::DateTime::now().date() + Dias;
}

// Fills the line from the payment form code; a null or zero code changes nothing. The line is put
// in edit first when it is only being browsed, because the writes below need it.
void TCF_DetalheAcertoFormaPagamento::DBEdit1Exit(QObject*) {
    db::Query& l = linha();
    const db::Field& codigo = l.FieldByName("CODIGO_FORMA_PAGAMENTO");
    if (codigo.isNull() || codigo.asFloat() == 0) return;
    const db::Value chave(codigo.asFloat());
    if (l.State() == db::DataSetState::Browse) l.Edit();
    l.FieldByName("Forma Pagamento")
        .setValue(BuscaCampo("orbek_mat.forma_pagamento", "DESCRICAO", "CODIGO_FORMA_PAGAMENTO", TextoSql(), chave));
    const db::Value dias = BuscaCampo("orbek_mat.forma_pagamento", "DIAS", "CODIGO_FORMA_PAGAMENTO", TextoSql(), chave);
    // The code itself is looked up because a null DIAS cannot tell an unknown code from a form
    // registered without days.
    const bool existe =
        !BuscaCampo("orbek_mat.forma_pagamento", "CODIGO_FORMA_PAGAMENTO", "CODIGO_FORMA_PAGAMENTO", TextoSql(), chave)
             .isNull();
    // Any existing code but 99 fixes the due date at today plus its days (null days count as 0, so
    // today) and locks it. Code 99 unlocks the date and keeps its value. An unknown code leaves
    // date and lock as they were.
    if (chave.toDouble() != 99) {
        if (existe) {
            l.FieldByName("DATA").setValue(Vencimento(dias.isNullOrEmpty() ? 0 : dias.toDouble()));
            travaVencimento(true);
            DBLookupComboBox1->setFocus();
        }
    } else {
        travaVencimento(false);
    }
    // The default commitment needs both the setting and an opener, which says whether this is a
    // transfer and with which commitment. The days go in unconverted, so null is not turned into 0
    // here.
    if (!EmpenhoPadrao() || !abertura_) return;
    const db::Value empenho =
        EmpenhoPadraoLinha(abertura_->Transferencia(), dias, abertura_->EmpenhoTransferencia(),
                           LeConfiguracao("EMPENHO_A_VISTA"), LeConfiguracao("EMPENHO_A_PRAZO"));
    // When the rule yields no commitment, code and description are both cleared, so no description
    // remains from an earlier code.
    l.FieldByName("CODIGO_EMPENHO").setValue(empenho.isNullOrEmpty() ? db::Value() : db::Value(empenho.toDouble()));
    l.FieldByName("Empenho").setValue(empenho.isNullOrEmpty() ? db::Value()
                                                              : BuscaCampo("orbek_ger.empenho", "DESCRICAO", "CODIGO_EMPENHO",
                                                                           TextoSql(), db::Value(empenho.toDouble())));
}

void TCF_DetalheAcertoFormaPagamento::DBEdit3Enter(QObject*) {}
void TCF_DetalheAcertoFormaPagamento::DBEdit3Exit(QObject*) {}
void TCF_DetalheAcertoFormaPagamento::DBEdit4Enter(QObject*) {}
void TCF_DetalheAcertoFormaPagamento::DBEdit4Exit(QObject*) {}

// Statement and parameters are chosen by the same flag and must stay paired. Without an opener the
// company is passed as 0.
void TCF_DetalheAcertoFormaPagamento::SpeedButton1Click(QObject*) {
    DBEdit2->setFocus();
    if (!F_PesquisaGlobal5) return;
    const bool unificado = plano_contas_unificado == 1;
    const double empresa = abertura_ ? abertura_->Empresa() : 0;
    const db::Value escolhido =
        F_PesquisaGlobal5->Open(SqlPesquisaEmpenho(unificado), 1, 2, 1, pgSingle, {},
                                ParametrosPesquisaEmpenho(unificado, LeConfiguracao("GRUPO_EMPENHO"), empresa));
    if (escolhido.isNull()) return;
    db::Query& l = linha();
    if (l.State() == db::DataSetState::Browse) l.Edit();
    l.FieldByName("CODIGO_EMPENHO").setValue(escolhido);
    DBEdit2Exit(DBEdit2);
}

// Works in two steps: the description comes from the field's value, while the check uses the
// trimmed text of the edit. Empty text skips the check, so the commitment can be left blank.
void TCF_DetalheAcertoFormaPagamento::DBEdit2Exit(QObject*) {
    db::Query& l = linha();
    const db::Field& codigo = l.FieldByName("CODIGO_EMPENHO");
    if (!codigo.isNull() && codigo.asFloat() != 0) {
        if (l.State() == db::DataSetState::Browse) l.Edit();
        l.FieldByName("Empenho").setValue(BuscaCampo("orbek_ger.empenho", "DESCRICAO", "CODIGO_EMPENHO", TextoSql(),
                                                     db::Value(codigo.asFloat())));
    }
    const std::string texto = DBEdit2->text().trimmed().toStdString();
    if (texto.empty()) return;
    const std::string recusa = RecusaEmpenho(LeSituacaoEmpenho(texto));
    if (recusa.empty()) return;
    // The warning and the return of focus come before Abort(), which ends the handler. A refused
    // code picked through SpeedButton1Click takes this path too.
    ui::warning(u(recusa.c_str()));
    DBEdit2->setFocus();
    Abort();
}

} // namespace orbek
