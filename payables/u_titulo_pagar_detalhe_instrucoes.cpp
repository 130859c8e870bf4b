// The payable-title detail's "Modalidade Pagamento" tab (the title's payment instructions: grid,
// wallet value, buttons, the defaults and checks of a row) and its "Favorecido" tab (the favored
// party and its registered account).
#include "forms/u_pesquisa_global5.h"
#include "frame/u_orbek.h"
#include "payables/titulo_pagar_modalidade_regras.h"
#include "payables/titulo_pagar_modalidade_sql.h"
#include "payables/u_titulo_pagar.h"
#include "payables/u_titulo_pagar_detalhe.h"
#include "payables/u_titulo_pagar_detalhe_modalidade.h"
#include "platform/db/errors.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPalette>
#include <QVBoxLayout>

namespace orbek {

namespace {

// Used for the amount columns of the instructions and for the wallet value, so both are shown
// alike.
const char* const kFormatoValorInstrucoes = "##,###,##0.00";

// True while a row is being changed or added and is not yet posted or cancelled.
// mostraDialogoModalidade uses it to find a row that the dialog left open.
bool emEdicaoInstrucoes(const db::DataSet& q) {
    return q.State() == db::DataSetState::Edit || q.State() == db::DataSetState::Insert;
}

// The favored party's display columns of the title row.
const char* const kExibicaoFavorecidoInstrucoes[] = {"RAZAO_FAVORECIDO", "CGC_FAVORECIDO", "BANCO_FAV",
                                                     "CODIGO_AGENCIA_FAV", "CONTA_CORRENTE_FAV"};

} // namespace

// ---- Building ----

void TF_Titulo_Pagar_Detalhe::criaAbaModalidade() {
    // The cast is not checked at run time, so the tab page must already have a QVBoxLayout when
    // this is called.
    auto* l = static_cast<QVBoxLayout*>(TabSheet_Modalidade->layout());
    Label_ValorCarteira = new ui::Label(TabSheet_Modalidade, QStringLiteral("Label_ValorCarteira"));
    l->addWidget(Label_ValorCarteira);
    DBGrid3 = new ui::DBGrid(TabSheet_Modalidade, QStringLiteral("DBGrid3"));
    // The two columns captioned "Dígito" are different fields: the first is the check digit of the
    // agency, the second that of the account.
    const char* const colunas[][2] = {{"CODIGO_BANCO_MODALIDADE", "Banco"},
                                      {"MODALIDADE_PAGAMENTO", "Modalidade"},
                                      {"DESCRICAO_MODALIDADE", "Descrição"},
                                      {"VALOR", "Valor"},
                                      {"CODIGO_BANCO_FORNECEDOR", "Banco Fornecedor"},
                                      {"CODIGO_AGENCIA_FORNECEDOR", "Agencia Fornecedor"},
                                      {"DIGITO_AGENCIA_FORNECEDOR", "Dígito"},
                                      {"CONTA_CORRENTE_FORNECEDOR", "CC Fornecedor"},
                                      {"DIGITO_CONTA_FORNECEDOR", "Dígito"}};
    for (const auto& c : colunas) DBGrid3->addColumn(QString::fromLatin1(c[0]), ui::u(c[1]), 90);
    // Rows are not typed into the grid; they are added and changed through the dialog, opened by
    // the buttons, the menu or a double click.
    DBGrid3->setReadOnly(true);
    DBGrid3->setDataSource(&DS_Titulo_Modalidade);
    l->addWidget(DBGrid3, 1);
    // Still empty here. ligaAbaModalidade adds its items, together with the buttons they press.
    PopupMenu_Modalidade = new ui::PopupMenu(this, QStringLiteral("PopupMenu_Modalidade"));
    DBGrid3->setPopupMenu(PopupMenu_Modalidade);
}

// Lays out the favored party's code, its search button and the display texts. The controls get
// only their field names here, not a data source. The code is the one value the user enters; the
// texts show columns that edtFavorecidoExit fills.
void TF_Titulo_Pagar_Detalhe::criaAbaFavorecido() {
    auto* g = new QGridLayout(TabSheet_Favorecido);
    QPalette marinho;
    marinho.setColor(QPalette::WindowText, QColor(0, 0, 128));
    // Makes one navy display text bound to a column of the title row. The minimum width keeps the
    // row from collapsing while the column is empty.
    auto texto = [&](const char* nome, const char* campo) {
        auto* t = new ui::DBText(TabSheet_Favorecido, QString::fromLatin1(nome));
        t->setDataField(QString::fromLatin1(campo));
        t->setPalette(marinho);
        t->setMinimumWidth(200);
        return t;
    };
    g->addWidget(new ui::Label(TabSheet_Favorecido, {}, QStringLiteral("Favorecido")), 0, 0);
    edtFavorecido = new ui::DBEdit(TabSheet_Favorecido, QStringLiteral("edtFavorecido"));
    edtFavorecido->setDataField(QStringLiteral("CODIGO_FAVORECIDO"));
    edtFavorecido->setFixedWidth(80);
    g->addWidget(edtFavorecido, 0, 1);
    btnFavorecido = new ui::SpeedButton(TabSheet_Favorecido, QStringLiteral("btnFavorecido"), QStringLiteral("..."));
    g->addWidget(btnFavorecido, 0, 2);
    txtFavorecido = texto("txtFavorecido", "RAZAO_FAVORECIDO");
    g->addWidget(new ui::Label(TabSheet_Favorecido, {}, ui::u("Razão Social")), 1, 0);
    g->addWidget(txtFavorecido, 1, 1, 1, 3);
    lblCNPJ = new ui::Label(TabSheet_Favorecido, QStringLiteral("lblCNPJ"), QStringLiteral("CNPJ"));
    txtCNPJ = texto("txtCNPJ", "CGC_FAVORECIDO");
    g->addWidget(lblCNPJ, 2, 0);
    g->addWidget(txtCNPJ, 2, 1, 1, 3);
    txtBanco = texto("txtBanco", "BANCO_FAV");
    txtAgencia = texto("txtAgencia", "CODIGO_AGENCIA_FAV");
    txtConta = texto("txtConta", "CONTA_CORRENTE_FAV");
    const std::pair<const char*, ui::DBText*> linhas[] = {{"Banco", txtBanco}, {"Agência", txtAgencia}, {"Conta", txtConta}};
    // Rows 0 to 2 are taken by the code, the name and the CNPJ. The loop uses rows 3 to 5 and
    // leaves linha at 6, the empty row that then takes up the spare height.
    int linha = 3;
    for (const auto& [rotulo, t] : linhas) {
        g->addWidget(new ui::Label(TabSheet_Favorecido, {}, ui::u(rotulo)), linha, 0);
        g->addWidget(t, linha++, 1, 1, 3);
    }
    g->setRowStretch(linha, 1);
    g->setColumnStretch(3, 1);
}

// Needs the controls made by criaAbaModalidade and criaAbaFavorecido, as well as the three
// buttons. It opens no query; AbreModalidades does that once the title is known.
void TF_Titulo_Pagar_Detalhe::ligaAbaModalidade() {
    using T = TF_Titulo_Pagar_Detalhe;
    Q_Titulo_Modalidade.setName("Q_Titulo_Modalidade");
    Q_Titulo_Modalidade.SQL().setText(SqlTituloModalidade());
    // A posted row stays in the local cache until ApplyUpdates, which writes it with the insert,
    // modify or delete statement of Upd_Titulo_Modalidade.
    Q_Titulo_Modalidade.setCachedUpdates(true);
    Upd_Titulo_Modalidade.InsertSQL().setText(SqlInsereModalidade());
    Upd_Titulo_Modalidade.ModifySQL().setText(SqlAlteraModalidade());
    Upd_Titulo_Modalidade.DeleteSQL().setText(SqlExcluiModalidade());
    Q_Titulo_Modalidade.setUpdateObject(&Upd_Titulo_Modalidade);
    DS_Titulo_Modalidade.setDataSet(&Q_Titulo_Modalidade);
    // Defaults are filled when a row is begun and checks run when it is posted, so both apply
    // whichever way the dialog was opened.
    Q_Titulo_Modalidade.AfterOpen = [this](db::DataSet& ds) { Q_Titulo_ModalidadeAfterOpen(ds); };
    Q_Titulo_Modalidade.AfterInsert = [this](db::DataSet& ds) { Q_Titulo_ModalidadeAfterInsert(ds); };
    Q_Titulo_Modalidade.BeforePost = [this](db::DataSet& ds) { Q_Titulo_ModalidadeBeforePost(ds); };
    Q_Total_Modalidade.setName("Q_Total_Modalidade");
    Q_Total_Modalidade.SQL().setText(SqlTotalModalidade());
    Q_Aux.setName("Q_Aux");
    // Returns the configured mask for a company ('J') or a person ('F'). The case has no else, so
    // any other type yields null.
    Q_Aux.SQL().Add("select /*PRG #4044*/ case :TIPO_ENTIDADE::varchar when 'J' then c.mascara_cnpj");
    Q_Aux.SQL().Add("       when 'F' then c.mascara_cpf end as mascara from orbek.config_orbek c limit 1");

    SpeedButton1->OnClick = ui::handler(this, &T::SpeedButton1Click);
    SpeedButton2->OnClick = ui::handler(this, &T::SpeedButton2Click);
    SpeedButton3->OnClick = ui::handler(this, &T::SpeedButton3Click);
    // The items stand in the same order as botoes below, because the loop pairs them by index.
    // Changing one list alone would make a menu item press the wrong button.
    const std::pair<const char*, std::pair<const char*, QKeySequence>> itens[] = {
        {"Adiciona_Modalidade", {"Ad&iciona", QKeySequence(Qt::Key_Insert)}},
        {"Modifica_Modalidade", {"&Modifica", QKeySequence(Qt::Key_Return)}},
        {"Exclui_Modalidade", {"Excl&ui", QKeySequence(Qt::CTRL | Qt::Key_Delete)}}};
    ui::SpeedButton* botoes[] = {SpeedButton1, SpeedButton2, SpeedButton3};
    for (int i = 0; i < 3; ++i) {
        ui::MenuItem* m = PopupMenu_Modalidade->addItem(QString::fromLatin1(itens[i].first), ui::u(itens[i].second.first),
                                                        itens[i].second.second);
        // Copied into a local so that each handler keeps its own button after the loop ends. Going
        // through Click gives menu and button the same path.
        ui::SpeedButton* b = botoes[i];
        m->OnClick = [b](QObject*) { b->Click(); };
    }
    DBGrid3->OnDblClick = ui::handler(this, &T::DBGrid3DblClick);
    edtFavorecido->OnExit = ui::handler(this, &T::edtFavorecidoExit);
    btnFavorecido->OnClick = ui::handler(this, &T::btnFavorecidoClick);
    // F3 in the code field opens the search, unless the button is disabled because the title
    // already has instructions. Key is a reference, set to 0 to mark the key as used.
    edtFavorecido->OnKeyDown = [this](QObject*, int& Key, Qt::KeyboardModifiers) {
        if (Key != Qt::Key_F3 || !btnFavorecido->isEnabled()) return;
        Key = 0;
        btnFavorecido->Click();
    };
}

// ---- The instructions ----

double TF_Titulo_Pagar_Detalhe::ArredondaValor(double Valor) const { return orbek::ArredondaValor(Valor); }

// The orbek:: prefix is needed: without it the name would be looked up in the class first and find
// this method, not the free function that holds the rule.
void TF_Titulo_Pagar_Detalhe::ValidaFavorecido() {
    orbek::ValidaFavorecido(Q_Titulo_Modalidade, LeConfiguracao("VALIDAR_CNPJ_CPF").toDouble() == 1);
}

// Refreshes the whole tab for the current title. Opening Q_Titulo_Modalidade fires
// Q_Titulo_ModalidadeAfterOpen, which reopens Q_Baixa and sets the add button, the wallet value
// and the favored party's controls.
void TF_Titulo_Pagar_Detalhe::AbreModalidades() {
    const db::Value chave = titulo()["SEQUENCIAL_TITULO_PAGAR"].value();
    Q_Total_Modalidade.Close();
    Q_Total_Modalidade.ParamByName("SEQUENCIAL_TITULO_PAGAR").setValue(chave);
    Q_Total_Modalidade.Open();
    Q_Titulo_Modalidade.Close();
    Q_Titulo_Modalidade.ParamByName("SEQUENCIAL_TITULO_PAGAR").setValue(chave);
    Q_Titulo_Modalidade.Open();
}

void TF_Titulo_Pagar_Detalhe::Q_Titulo_ModalidadeAfterOpen(db::DataSet& ds) {
    for (const char* c : {"VALOR", "VALOR_DOCUMENTO", "VALOR_RECEITA_BRUTA_ACUMULADA", "VALOR_HONORARIO", "VALOR_OUTRAS_ENTIDADES"})
        ds[c].setDisplayFormat(kFormatoValorInstrucoes);
    db::Query& t = titulo();
    // What instructions may still cover: the net value less what was paid without one. With a net
    // value of 1000 and 200 paid that way, 800 remains.
    const double aberto = CalculaValorLiquidoTitulo() - ValorPagoSemModalidade();
    Q_Baixa.Close();
    // When sql_baixa is empty the query keeps its present text; otherwise that stored text
    // replaces it.
    Q_Baixa.SQL().setText(sql_baixa.empty() ? Q_Baixa.SQL().Text() : sql_baixa);
    Q_Baixa.ParamByName("sequencial").setValue(t["SEQUENCIAL_TITULO_PAGAR"].value());
    // The server's date is used, not the workstation's, and without the time of day.
    Q_Baixa.ParamByName("HOJE").setAsDateTime(DataHoraServidor().date());
    Q_Baixa.Open();
    // The totals are columns of the instruction rows themselves, so with no row there is nothing
    // to read and 0 is used. Rejected instructions do not use up the title: 900 entered with 100
    // rejected counts as 800.
    const double lancado = ds.IsEmpty() ? 0 : ds["VALOR_TOTAL_LANCADO"].asFloat() - ds["VALOR_TOTAL_REJEITADO"].asFloat();
    // Adding is blocked once nothing is left, as with 800 open and 800 entered. While
    // v_nota_entrada_fechado is set the button is never switched on here, even if an amount
    // remains.
    if (aberto - lancado <= 0) SpeedButton1->setEnabled(false);
    else if (!v_nota_entrada_fechado) SpeedButton1->setEnabled(true);
    // The wallet value is shown as computed. Showing it changes nothing in the title row (a title
    // only opened is not "changed"): it goes into the row with the title's own save.
    ValorCarteira = t["VALOR_CARTEIRA"].asFloat();
    // Drops a wallet value still waiting from an earlier opening, so that the title's save cannot
    // write an outdated one.
    carteiraAGravar_.reset();
    // A title with a settlement date keeps its stored wallet value. For the others the stored
    // value also stays when ValorCarteiraModalidade returns no value.
    if (t["DATA_BAIXA"].isNull()) {
        if (const std::optional<double> v = ValorCarteiraModalidade(aberto, lancado, !ds.IsEmpty())) {
            ValorCarteira = *v;
            // Both sides are rounded before they are compared, so a tiny floating-point difference
            // does not mark a value for saving.
            if (!v_nota_entrada_fechado && orbek::ArredondaValor(t["VALOR_CARTEIRA"].asFloat()) != orbek::ArredondaValor(*v))
                carteiraAGravar_ = *v;
        }
    }
    Label_ValorCarteira->setText(QStringLiteral("Valor Carteira: ") +
                                 ui::displayText(db::Value(ValorCarteira), db::FieldType::Float, ui::qs(kFormatoValorInstrucoes)));
    // The favored party is chosen only while the title has no instruction.
    edtFavorecido->setEnabled(ds.IsEmpty());
    btnFavorecido->setEnabled(ds.IsEmpty());
}

// Fills a new instruction from the title row, so the title must be positioned on the right record
// before Insert.
void TF_Titulo_Pagar_Detalhe::Q_Titulo_ModalidadeAfterInsert(db::DataSet& ds) {
    db::Query& t = titulo();
    ds["ID_TITULO_PAGAR_MODALIDADE"].setAsFloat(ProximaSequencia("ORBEK_FIN.SQ_TITULO_PAGAR_MODALIDADE"));
    ds["SEQUENCIAL_TITULO_PAGAR"].setValue(t["SEQUENCIAL_TITULO_PAGAR"].value());
    // Code and description are set as a pair; a change to the default code needs the matching
    // description.
    ds["MODALIDADE_PAGAMENTO"].setAsString("01");
    ds["DESCRICAO_MODALIDADE"].setAsString(ui::u("Crédito Conta Corrente").toStdString());
    for (const char* c : {"VALOR_RECEITA_BRUTA_ACUMULADA", "PAGAMENTO_FGTS", "VALOR_OUTRAS_ENTIDADES"}) ds[c].setAsFloat(0);
    ds["CODIGO_INDICE"].setAsFloat(1);
    // Read again here because the suggested value below depends on the current totals.
    Q_Total_Modalidade.Close();
    Q_Total_Modalidade.ParamByName("SEQUENCIAL_TITULO_PAGAR").setValue(t["SEQUENCIAL_TITULO_PAGAR"].value());
    Q_Total_Modalidade.Open();
    // Suggests what is not yet covered by unsettled instructions. With an updated value of 1000,
    // instructions of 700 and 200 of those already settled, it is 1000 - (700 - 200) = 500.
    ds["VALOR"].setAsFloat(t["VALOR_ATUALIZADO"].asFloat() -
                           (Q_Total_Modalidade["VALOR_TOTAL"].asFloat() - Q_Total_Modalidade["VALOR_MODALIDADE_BAIXADA"].asFloat()));
    // The account type starts from the one registered for the supplier, converted by
    // TipoContaNovaModalidade to the value used in an instruction.
    ds["TIPO_CONTA"].setAsString(TipoContaNovaModalidade(
        BuscaCampo("orbek_mat.fornecedor", "tipo_conta", "codigo_fornecedor", "", t["CODIGO_FORNECEDOR"].value())));
}

// Gathers the title's amounts and fresh totals into a context and leaves the rules to
// ChecaModalidadeAntesGravar. An exception from it leaves this handler, so the row is not posted.
void TF_Titulo_Pagar_Detalhe::Q_Titulo_ModalidadeBeforePost(db::DataSet& ds) {
    db::Query& t = titulo();
    TF_Titulo_Pagar_Detalhe_Modalidade* dlg = F_Titulo_Pagar_Detalhe_Modalidade;
    ContextoModalidade c;
    c.ValidarCnpjCpf = LeConfiguracao("VALIDAR_CNPJ_CPF").toDouble() == 1;
    // The dialog may not exist when a row is posted. The context then keeps its default layout and
    // has no callback for the boleto fields.
    if (dlg) {
        c.LeiautePagfor = dlg->leiaute_pagfor;
        c.CopiaCamposBoleto = [dlg] { dlg->SetaValorCampoBoleto(true); };
    }
    c.ValorLiquido = t["VALOR_LIQUIDO"].asFloat();
    c.Valor = t["VALOR"].asFloat();
    c.ValorAberto = t["VALOR_ABERTO"].asFloat();
    c.ValorAtualizado = t["VALOR_ATUALIZADO"].asFloat();
    Q_Total_Modalidade.Close();
    Q_Total_Modalidade.ParamByName("SEQUENCIAL_TITULO_PAGAR").setValue(t["SEQUENCIAL_TITULO_PAGAR"].value());
    Q_Total_Modalidade.Open();
    c.ValorTotal = Q_Total_Modalidade["VALOR_TOTAL"].asFloat();
    c.ValorModalidadeBaixada = Q_Total_Modalidade["VALOR_MODALIDADE_BAIXADA"].asFloat();
    try {
        ChecaModalidadeAntesGravar(ds, c);
    } catch (const RecusaModalidade& r) {
        // The refusal says which value is at fault, and this turns it into the dialog's control.
        // Any other focus value, or no dialog, gives null and the focus stays where it is.
        QWidget* foco = !dlg                                    ? nullptr
                        : r.Foco == FocoModalidade::Valor      ? static_cast<QWidget*>(dlg->DBEdit1)
                        : r.Foco == FocoModalidade::Modalidade ? static_cast<QWidget*>(dlg->DBComboBox1)
                                                               : nullptr;
        if (foco && foco->isVisible() && foco->isEnabled()) foco->setFocus();
        // Rethrows the same exception after moving the focus, so the caller still gets the refusal
        // and its message.
        throw;
    }
}

// Runs the dialog on a new or the current instruction. In return mode the row is put into insert
// or edit here and the dialog is shown directly; otherwise the dialog's own NovoRegistro or
// AlteraRegistro does it. F_Titulo_Pagar_Detalhe_Modalidade must exist, as it is not tested here.
void TF_Titulo_Pagar_Detalhe::mostraDialogoModalidade(bool Novo) {
    TF_Titulo_Pagar_Detalhe_Modalidade* dlg = F_Titulo_Pagar_Detalhe_Modalidade;
    try {
        if (modoDevolucao()) {
            if (Novo) Q_Titulo_Modalidade.Insert();
            else Q_Titulo_Modalidade.Edit();
            dlg->MainTable = &Q_Titulo_Modalidade;
            dlg->ShowModal();
        } else if (Novo) {
            dlg->NovoRegistro(Q_Titulo_Modalidade);
        } else {
            dlg->AlteraRegistro(Q_Titulo_Modalidade);
        }
    } catch (...) {
        // On an error, a row still being edited is cancelled before the exception goes on, so that
        // no unfinished row stays behind in the query.
        if (emEdicaoInstrucoes(Q_Titulo_Modalidade)) Q_Titulo_Modalidade.Cancel();
        throw;
    }
    // The same clean-up after a normal close: a row that the dialog left unposted is dropped.
    if (emEdicaoInstrucoes(Q_Titulo_Modalidade)) Q_Titulo_Modalidade.Cancel();
}

void TF_Titulo_Pagar_Detalhe::SpeedButton1Click(QObject*) {
    // An instruction can be added only while the title is being edited. The title is then saved
    // before the dialog opens, because the new row takes its key and amounts from it.
    if (!SpeedButton1->isEnabled() || !emEdicao()) return;
    db::Query& t = titulo();
    if (modoDevolucao()) {
        Gravar(t);
    } else {
        // Grava is followed by Edit, so that the title is open for changes again while the
        // instruction is entered.
        Grava();
        t.Edit();
    }
    mostraDialogoModalidade(true);
    // Puts the title back into edit if the dialog's work ended that state, except while
    // v_nota_entrada_fechado is set.
    if (!v_nota_entrada_fechado && !emEdicao()) t.Edit();
    AbreModalidades();
}

void TF_Titulo_Pagar_Detalhe::SpeedButton2Click(QObject*) {
    if (!SpeedButton2->isEnabled() || Q_Titulo_Modalidade.IsEmpty()) return;
    db::Query& t = titulo();
    // Only a title not yet stored has to be saved first. An existing one keeps its state, and its
    // pending changes are not saved here.
    if (t.State() == db::DataSetState::Insert) {
        if (modoDevolucao()) {
            Gravar(t);
        } else {
            Grava();
            t.Edit();
        }
    }
    mostraDialogoModalidade(false);
    AbreModalidades();
}

// Deletes the current instruction. Outside return mode ExcluiRegistro does the work and the whole
// tab is read again afterwards.
void TF_Titulo_Pagar_Detalhe::SpeedButton3Click(QObject*) {
    if (!SpeedButton3->isEnabled() || Q_Titulo_Modalidade.IsEmpty()) return;
    if (modoDevolucao()) {
        // Inside the goods return's transaction: stored with it, or dropped with its rollback.
        Q_Titulo_Modalidade.Delete();
        // Delete only marks the row in the cache. ApplyUpdates sends the deletion to the database,
        // and CommitUpdates then clears the cache so that it is not sent twice.
        Q_Titulo_Modalidade.ApplyUpdates();
        Q_Titulo_Modalidade.CommitUpdates();
    } else {
        // MainTable is remembered and put back on both ways out, after success and after an
        // exception, so the form goes on working with the title and not with the instructions.
        db::Query* principal = MainTable;
        try {
            ExcluiRegistro(Q_Titulo_Modalidade);
        } catch (...) {
            MainTable = principal;
            throw;
        }
        MainTable = principal;
        AbreModalidades();
        return;
    }
    // Reached in return mode only. The parameter keeps its value from the last opening, so
    // reopening is enough to bring the totals up to date.
    Q_Total_Modalidade.Close();
    Q_Total_Modalidade.Open();
}

void TF_Titulo_Pagar_Detalhe::DBGrid3DblClick(QObject*) {
    // A double click does nothing while the change button is disabled.
    if (SpeedButton2->isEnabled()) SpeedButton2Click(SpeedButton2);
}

// ---- The favored party ----

void TF_Titulo_Pagar_Detalhe::mascaraFavorecido(const std::string& TipoPessoa) {
    // Any type other than "J", an empty one included, is captioned CPF.
    lblCNPJ->setText(TipoPessoa == "J" ? QStringLiteral("CNPJ") : QStringLiteral("CPF"));
    Q_Aux.Close();
    Q_Aux.ParamByName("TIPO_ENTIDADE").setAsString(TipoPessoa);
    Q_Aux.Open();
    // The mask is set on the title's field, so it applies wherever that column is shown. With no
    // configuration row the mask is emptied.
    titulo()["CGC_FAVORECIDO"].setEditMask(Q_Aux.IsEmpty() ? std::string() : Q_Aux["MASCARA"].asString());
}

void TF_Titulo_Pagar_Detalhe::edtFavorecidoExit(QObject*) {
    db::Query& t = titulo();
    // An empty or zero code means no favored party was entered. The method returns without a
    // message and leaves the display columns as they are.
    if (t["CODIGO_FAVORECIDO"].isNull() || t["CODIGO_FAVORECIDO"].asFloat() == 0) return;
    db::Query q;
    // Here f is the favored party and s the title's supplier. The join through
    // conta_corrente_entidade accepts only a party with an account registered under that supplier;
    // any other code finds nothing. The coalesce calls prefer the agencia and conta columns and
    // fall back to codigo_agencia and conta_corrente.
    q.SQL().Add("select /*PRG #4044*/ f.id_entidade, f.razao_social, f.cgc, f.tipo_pessoa, cce.codigo_banco,");
    q.SQL().Add("       coalesce(cce.agencia, cce.codigo_agencia) as agencia, cce.digito_agencia,");
    q.SQL().Add("       coalesce(cce.conta, cce.conta_corrente) as conta, cce.digito_conta, cce.tipo_pessoa_favorecido,");
    q.SQL().Add("       b.nome_banco");
    q.SQL().Add("  from orbek_mat.fornecedor f");
    q.SQL().Add("  join orbek_fin.conta_corrente_entidade cce on cce.id_entidade_favorecido = f.id_entidade");
    q.SQL().Add("  join orbek_mat.fornecedor s on s.id_entidade = cce.id_entidade");
    q.SQL().Add("  left join orbek_fin.banco b on b.codigo_banco = cce.codigo_banco");
    q.SQL().Add(" where f.codigo_fornecedor = :CODIGO::double precision and s.codigo_fornecedor = :FORNECEDOR::double precision");
    q.SQL().Add(" limit 1");
    q.ParamByName("CODIGO").setValue(t["CODIGO_FAVORECIDO"].value());
    q.ParamByName("FORNECEDOR").setValue(t["CODIGO_FORNECEDOR"].value());
    q.Open();
    // When nothing is found, the old name and account are cleared first, so that they do not stand
    // beside a code they do not belong to. The code itself stays for the user to correct.
    if (q.IsEmpty()) {
        if (emEdicao())
            for (const char* c : kExibicaoFavorecidoInstrucoes) t[c].clear();
        throw Refusal(ui::u("Favorecido inválido, ou não ativo no Sistema!").toStdString(), Refusal::Kind::Warning);
    }
    // Outside edit the row cannot be written, so only the caption and the mask below are
    // refreshed.
    if (emEdicao()) {
        // Joins two columns for display: agency 1234 with digit 5 becomes 1234-5. The separate
        // parts are also kept, in the CCE columns below.
        auto par = [&](const char* a, const char* b) { return q[a].asString() + "-" + q[b].asString(); };
        t["RAZAO_FAVORECIDO"].setValue(q["RAZAO_SOCIAL"].value());
        t["CGC_FAVORECIDO"].setValue(q["CGC"].value());
        t["BANCO_FAV"].setAsString(par("CODIGO_BANCO", "NOME_BANCO"));
        t["CODIGO_AGENCIA_FAV"].setAsString(par("AGENCIA", "DIGITO_AGENCIA"));
        t["CONTA_CORRENTE_FAV"].setAsString(par("CONTA", "DIGITO_CONTA"));
        t["CODIGO_BANCO_FAVORECIDO_CCE"].setValue(q["CODIGO_BANCO"].value());
        t["TIPO_PESSOA_FAVORECIDO_CCE"].setValue(q["TIPO_PESSOA_FAVORECIDO"].value());
        t["CONTA_FAVORECIDO_CCE"].setValue(q["CONTA"].value());
        t["DIGITO_CONTA_FAVORECIDO_CCE"].setValue(q["DIGITO_CONTA"].value());
        t["AGENCIA_FAVORECIDO_CCE"].setValue(q["AGENCIA"].value());
        t["DIGITO_AGENCIA_CCE"].setValue(q["DIGITO_AGENCIA"].value());
    }
    mascaraFavorecido(q["TIPO_PESSOA_FAVORECIDO"].asString());
}

void TF_Titulo_Pagar_Detalhe::btnFavorecidoClick(QObject*) {
    db::Query& t = titulo();
    // The search lists only accounts registered under the title's supplier, so the supplier has to
    // be known first.
    if (t["CODIGO_FORNECEDOR"].isNull() || t["CODIGO_FORNECEDOR"].asString().empty())
        throw Refusal("Informe o Fornecedor!", Refusal::Kind::Error);
    if (edtFavorecido->isVisible() && edtFavorecido->isEnabled()) edtFavorecido->setFocus();
    // Created on first use, without an owner, and then reused through F_PesquisaGlobal5.
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
    const db::Value v = F_PesquisaGlobal5->Open(
        "select f.codigo_fornecedor as \"Código\", f.razao_social as \"Razão Social\","
        "       coalesce(cce.conta, cce.conta_corrente) || '-' || cce.digito_conta as \"Conta\","
        "       coalesce(cce.agencia, cce.codigo_agencia) || '-' || cce.digito_agencia as \"Agência\", f.cgc as \"CNPJ\""
        "  from orbek_fin.conta_corrente_entidade cce"
        "  join orbek_mat.fornecedor f on f.id_entidade = cce.id_entidade_favorecido"
        "  join orbek_mat.fornecedor s on s.id_entidade = cce.id_entidade"
        " where s.codigo_fornecedor = :FORNECEDOR::double precision",
        1, 2, 1, pgWordSearch, {}, {{"FORNECEDOR", t["CODIGO_FORNECEDOR"].value()}});
    // Closing the search without a choice changes nothing, and the title is not put into edit.
    if (v.isNullOrEmpty()) return;
    if (!emEdicao()) t.Edit();
    t["CODIGO_FAVORECIDO"].setValue(v);
    // Setting the field from code does not fire the control's exit event, so the handler is called
    // directly to check the code and fill in the name and account.
    edtFavorecidoExit(edtFavorecido);
}

} // namespace orbek
