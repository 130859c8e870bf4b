/*
 * Completes a settlement from the titles held by the open settlement screen. Showing the form
 * loads the defaults of the settlement type. Leaving an edit turns the typed code into labels and,
 * for the account, into the key seq_conta, which the document check and the movement rely on. The
 * grid, the total and the detail dialog work on the screen's own Q_Recebimento_Titulo, so a change
 * made in one shows in the others. OK repeats the account and document checks and then lets
 * gravaMovimento write inside one transaction unit. The settlement screen must stay open
 * throughout, because its queries, branch and type are read from here.
 */
#include "receivables/u_recebimento_titulo_banco.h"

#include "forms/u_pesquisa_global.h"
#include "frame/u_orbek.h"
#include "platform/db/transacao.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "receivables/recebimento_unidade.h"
#include "receivables/u_recebimento_titulo.h"
#include "receivables/u_recebimento_titulo_banco_detalhe.h"

#include <QGridLayout>

namespace orbek {

ui::FormRef<TF_Recebimento_Titulo_Banco> F_Recebimento_Titulo_Banco;

namespace {

using ui::u;

} // namespace

// The accounts a settlement may credit: active, of the branch when the installation works by
// branch, allowed for the type.
const char* const kContasRecebimento =
    " from orbek_fin.conta_corrente c"
    " left join orbek_fin.agencia a on a.sequencial_agencia = c.sequencial_agencia"
    " left join orbek_fin.banco b on b.codigo_banco = c.codigo_banco"
    " where c.ativa = 'S'"
    "   and (cast(:POR_LOCAL as integer) <> 1 or c.codigo_empresa = cast(:EMPRESA as double precision)"
    "        or c.codigo_empresa in (select f.codigo_empresa from orbek_fis.filial f"
    "                                 where f.codigo_empresa_filial = cast(:EMPRESA as double precision)))"
    "   and pkg_tipo_baixa.permissao_conta_corrente(cast(:TIPO as double precision), c.sequencial_conta_corrente) = 1";

// Call this once the text of kContasRecebimento is in the query, as both callers do, because the
// parameters are found by name in that text. With POR_LOCAL at 0 the test "0 <> 1" holds and the
// branch conditions no longer restrict anything; with 1 the account must belong to EMPRESA or to a
// company whose filial row names it.
void ParametrosContasRecebimento(db::Query& q) {
    q.ParamByName("POR_LOCAL").setAsInteger(ConfiguracaoRecebimento("utiliza_empresa_local"));
    q.ParamByName("EMPRESA").setAsFloat(TelaRecebimentoAberta().EmpresaFilial());
    q.ParamByName("TIPO").setAsFloat(TelaRecebimentoAberta().CodigoTipoBaixa());
}

// Replaces whatever text the caller's query held and leaves it open on the row found, so the
// caller reads the columns directly. If several allowed accounts share the number, the lowest
// sequence is taken.
bool LeContaRecebimento(db::Query& Conta, const QString& Numero) {
    Conta.Close();
    Conta.SQL().Clear();
    Conta.SQL().Add("select c.sequencial_conta_corrente, c.nome, c.codigo_banco, a.codigo_agencia, a.nome as nome_agencia,");
    Conta.SQL().Add("       b.nome_banco");
    Conta.SQL().Add(kContasRecebimento);
    // The shared fragment ends inside its where clause, so further conditions are joined with
    // "and". A change to the fragment has to keep that ending.
    Conta.SQL().Add("   and c.numero_conta = :NUMERO");
    Conta.SQL().Add(" order by c.sequencial_conta_corrente limit 1");
    Conta.ParamByName("NUMERO").setAsString(Numero.trimmed().toStdString());
    ParametrosContasRecebimento(Conta);
    Conta.Open();
    return !Conta.IsEmpty();
}

// Uses the one shared lookup form, created on first need. The chosen number is only put in the
// edit: the caller still has to run its own account check to load the key and the labels, as
// b_contaClick does.
bool PesquisaContaRecebimento(ui::Form& Dialogo, ui::Edit* Edit, bool ComBanco) {
    Dialogo.setActiveControl(Edit);
    if (!F_PesquisaGlobal) F_PesquisaGlobal = ui::create<TF_PesquisaGlobal>(nullptr);
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.Query.Close();
    // The bank column is added after the others so that the account number stays in column 1, the
    // one ResultField names.
    p.Query.SQL().setText(std::string("select c.numero_conta as \"Conta\", c.nome as \"Nome\", a.codigo_agencia as \"Agência\"") +
                          (ComBanco ? ", b.nome_banco as \"Banco\"" : "") + kContasRecebimento +
                          " and upper(c.nome) like :WordSearch");
    ParametrosContasRecebimento(p.Query);
    p.ResultField = 1;
    p.WordSearch = true;
    const db::Value v = p.Open();
    if (v.isNull()) return false;
    Edit->setText(u(v.toString()));
    return true;
}

// The left join keeps the type's row even when it has no default account. Without a row for the
// type, the result keeps its defaults: Existe false and both permissions off. Historico stays a
// db::Value so that a null code can be told from code 0.
ContaTipoBaixaRecebimento LeContaTipoBaixaRecebimento() {
    db::Query q;
    q.SQL().Add("select c.numero_conta, coalesce(t.permite_alterar_conta, 0) as permite_alterar_conta,");
    q.SQL().Add("       t.codigo_historico_bancario, coalesce(t.permite_alterar_historico, 0) as permite_alterar_historico");
    q.SQL().Add("  from orbek_fin.tipo_baixa t");
    q.SQL().Add("  left join orbek_fin.conta_corrente c on c.sequencial_conta_corrente = t.sequencial_conta_corrente");
    q.SQL().Add(" where t.codigo_tipo_baixa = cast(:TIPO as double precision)");
    q.ParamByName("TIPO").setAsFloat(TelaRecebimentoAberta().CodigoTipoBaixa());
    q.Open();
    ContaTipoBaixaRecebimento c;
    if (q.IsEmpty()) return c;
    c.Existe = true;
    c.NumeroConta = u(q["NUMERO_CONTA"].asString());
    c.AlteraConta = q["PERMITE_ALTERAR_CONTA"].asFloat() != 0;
    c.Historico = q["CODIGO_HISTORICO_BANCARIO"].value();
    c.AlteraHistorico = q["PERMITE_ALTERAR_HISTORICO"].asFloat() != 0;
    return c;
}

QString TotalTextoRecebimento(double Total) {
    return ui::displayText(db::Value(Total), db::FieldType::Float, QStringLiteral("#,###,###,##0.00"));
}

// Builds and wires the controls; the database is first read when the form is shown. OK and Cancel
// are not wired here, since they come in as overrides of the base form's handlers.
TF_Recebimento_Titulo_Banco::TF_Recebimento_Titulo_Banco(QWidget* Owner) : TFilter(Owner) {
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Banco"));
    setCaption(u("Recebimento Título"));
    setBorderIcons(false, false, false);
    QWidget* corpo = nullptr;
    auto* g = CorpoRecebimento(*this, corpo);
    auto rotulo = [&](const char* nome, const char* texto) { return new ui::Label(corpo, QString::fromLatin1(nome), u(texto)); };
    Edit3 = new ui::Edit(corpo, QStringLiteral("Edit3"));
    b_conta = new ui::SpeedButton(corpo, QStringLiteral("b_conta"), QStringLiteral("..."));
    Label12 = rotulo("Label12", "-");
    Label6 = rotulo("Label6", "-");
    Label22 = rotulo("Label22", "-");
    Label16 = rotulo("Label16", "-");
    Label11 = rotulo("Label11", "-");
    Edit6 = new ui::Edit(corpo, QStringLiteral("Edit6"));
    b_especie = new ui::SpeedButton(corpo, QStringLiteral("b_especie"), QStringLiteral("..."));
    DateEdit1 = new ui::DateEdit(corpo, QStringLiteral("DateEdit1"));
    Label9 = rotulo("Label9", "0,00");
    Label14 = rotulo("Label14", "");
    Edit5 = new ui::Edit(corpo, QStringLiteral("Edit5"));
    b_historico = new ui::SpeedButton(corpo, QStringLiteral("b_historico"), QStringLiteral("..."));
    Label13 = rotulo("Label13", "-");
    Edit7 = new ui::Edit(corpo, QStringLiteral("Edit7"));
    g->addWidget(rotulo("Label_Conta", "Conta"), 0, 0);
    g->addWidget(Edit3, 0, 1);
    g->addWidget(b_conta, 0, 2);
    g->addWidget(Label12, 0, 3, 1, 2);
    g->addWidget(rotulo("Label_Banco", "Banco"), 1, 0);
    g->addWidget(Label6, 1, 1);
    g->addWidget(Label22, 1, 3, 1, 2);
    g->addWidget(rotulo("Label_Agencia", "Agência"), 2, 0);
    g->addWidget(Label16, 2, 1);
    g->addWidget(Label11, 2, 3, 1, 2);
    g->addWidget(rotulo("Label_Especie", "Espécie"), 3, 0);
    g->addWidget(Edit6, 3, 1);
    g->addWidget(b_especie, 3, 2);
    g->addWidget(rotulo("Label_Data", "Data"), 4, 0);
    g->addWidget(DateEdit1, 4, 1);
    g->addWidget(rotulo("Label_Total", "Total"), 4, 3);
    g->addWidget(Label9, 4, 4);
    g->addWidget(Label14, 4, 5);
    g->addWidget(rotulo("Label_Historico", "Histórico"), 5, 0);
    g->addWidget(Edit5, 5, 1);
    g->addWidget(b_historico, 5, 2);
    g->addWidget(Label13, 5, 3, 1, 3);
    g->addWidget(rotulo("Label_Documento", "Documento"), 6, 0);
    g->addWidget(Edit7, 6, 1);
    g->addWidget(rotulo("Label_Titulos", "Títulos Selecionados"), 7, 0, 1, 3);
    // The grid gets its data source only here. The settlement screen therefore has to exist before
    // this form is built, or the grid is created without a source.
    DBGrid1 = GradeRecebimento(corpo, "DBGrid1", F_Recebimento_Titulo ? &F_Recebimento_Titulo->DS_Recebimento_Titulo : nullptr);
    ColunasTitulosRecebimento(DBGrid1);
    g->addWidget(DBGrid1, 8, 0, 1, 6);
    b_modifica = new ui::SpeedButton(corpo, QStringLiteral("b_modifica"), u("Modifica"));
    b_exclui = new ui::SpeedButton(corpo, QStringLiteral("b_exclui"), u("Exclui"));
    g->addWidget(b_modifica, 9, 0);
    g->addWidget(b_exclui, 9, 1);

    OnCreate = ui::handler(this, &TF_Recebimento_Titulo_Banco::FormCreate);
    OnDestroy = ui::handler(this, &TF_Recebimento_Titulo_Banco::FormDestroy);
    OnShow = ui::handler(this, &TF_Recebimento_Titulo_Banco::FormShow);
    OnClose = [this](QObject* s, ui::CloseAction& a) { FormClose(s, a); };
    // Leaving an edit passes true, so the user sees why a value is refused. FormShow runs the
    // history step with false, because a default that is missing is not a typing mistake.
    Edit3->OnExit = [this](QObject*) { ContaSaida(true); };
    Edit5->OnExit = [this](QObject*) { HistoricoSaida(true); };
    Edit7->OnExit = [this](QObject*) { DocumentoSaida(true); };
    b_conta->OnClick = ui::handler(this, &TF_Recebimento_Titulo_Banco::b_contaClick);
    b_historico->OnClick = ui::handler(this, &TF_Recebimento_Titulo_Banco::b_historicoClick);
    b_especie->OnClick = ui::handler(this, &TF_Recebimento_Titulo_Banco::b_especieClick);
    b_modifica->OnClick = ui::handler(this, &TF_Recebimento_Titulo_Banco::b_modificaClick);
    b_exclui->OnClick = ui::handler(this, &TF_Recebimento_Titulo_Banco::b_excluiClick);
    DBGrid1->OnDblClick = ui::handler(this, &TF_Recebimento_Titulo_Banco::b_modificaClick);
    Edit3->OnKeyDown = ui::AtalhoF3(b_conta);
    Edit5->OnKeyDown = ui::AtalhoF3(b_historico);
    Edit6->OnKeyDown = ui::AtalhoF3(b_especie);
    // Return does the same as a double click on the grid. Deleting needs Ctrl together with
    // Delete, so a stray Delete key does not take a title out.
    DBGrid1->OnKeyDown = [this](QObject*, int& k, Qt::KeyboardModifiers m) {
        if (k == Qt::Key_Return) b_modifica->Click();
        if (k == Qt::Key_Delete && (m & Qt::ControlModifier)) b_exclui->Click();
    };
}

// Answers false when the settlement screen is gone. The answer decides how a title is taken out
// and whether closing may roll back.
bool TF_Recebimento_Titulo_Banco::devolucao() const {
    return F_Recebimento_Titulo && F_Recebimento_Titulo->devolucao;
}

// The member and the global reference point to the same detail dialog. The change and delete
// buttons use detalhe_ without testing it, so this must have run before they can be clicked.
void TF_Recebimento_Titulo_Banco::FormCreate(QObject*) {
    detalhe_ = ui::create<TF_Recebimento_Titulo_Banco_Detalhe>(this);
    F_Recebimento_Titulo_Banco_Detalhe = detalhe_;
}

void TF_Recebimento_Titulo_Banco::FormDestroy(QObject*) {
    if (detalhe_) detalhe_->Free();
    detalhe_ = nullptr;
}

// The order matters: the general enabling by operation comes first, then the type's defaults and
// permissions, which have the last word on the controls they cover. Filling Edit3 here does not
// set seq_conta or the account labels; that happens when ContaSaida runs, on leaving the edit or
// on OK.
void TF_Recebimento_Titulo_Banco::FormShow(QObject*) {
    numeraPorSequencia_ = ConfiguracaoRecebimento("gera_doc_sequencial_bancario") == 1;
    if (numeraPorSequencia_) {
        // The number is drawn on each showing, even if the user then cancels, so gaps are normal.
        // It serves twice: as the proposed document number and, in gravaMovimento, as the key of
        // the movement.
        seq_movimento_bancario = ProximaSequencia("orbek_fin.sq_movimento_bancario");
        // Format 'f' with no decimals writes the whole number: 1234567 becomes "1234567", where
        // the default format would give "1.23457e+06".
        Edit7->setText(QString::number(seq_movimento_bancario, 'f', 0));
    }
    const bool novo = operacao == "N";
    for (QWidget* w : std::initializer_list<QWidget*>{Edit3, Edit6, DateEdit1, b_especie, b_exclui}) w->setEnabled(novo);
    const ContaTipoBaixaRecebimento tipo = LeContaTipoBaixaRecebimento();
    const bool alteraConta = tipo.AlteraConta;
    const bool alteraHistorico = tipo.AlteraHistorico;
    Edit3->setText(tipo.NumeroConta);
    PintaEditavelRecebimento(Edit3, alteraConta);
    // A null history leaves the edit blank instead of showing 0. The 17 digits keep a long code
    // from being rounded or turned into exponent form.
    Edit5->setText(tipo.Historico.isNull() ? QString() : QString::number(tipo.Historico.toDouble(), 'g', 17));
    // Has to follow the filling of Edit5, because it reads the code from there to load the
    // description, the species and the species permission.
    HistoricoSaida(false);
    PintaEditavelRecebimento(Edit5, alteraHistorico);
    b_historico->setEnabled(alteraHistorico);
    b_conta->setEnabled(novo && alteraConta);
}

// When the number is refused, seq_conta and the labels keep the values of the last accepted
// account, so a caller must stop on false. Focus goes back to the edit only if it is visible and
// enabled.
bool TF_Recebimento_Titulo_Banco::ContaSaida(bool Mostra) {
    db::Query q;
    if (!LeContaRecebimento(q, Edit3->text())) {
        if (Mostra) ui::error(u("Número de Conta Corrente Inválido !"));
        if (Edit3->isVisible() && Edit3->isEnabled()) setActiveControl(Edit3);
        return false;
    }
    seq_conta = q["SEQUENCIAL_CONTA_CORRENTE"].asFloat();
    Label12->setText(u(q["NOME"].asString()));
    Label6->setText(u(q["CODIGO_BANCO"].asString()));
    Label16->setText(u(q["CODIGO_AGENCIA"].asString()));
    Label22->setText(u(q["NOME_BANCO"].asString()));
    Label11->setText(u(q["NOME_AGENCIA"].asString()));
    return true;
}

// A blank code and an unknown one are treated differently. Blank gives the message, puts "-" as
// the description and leaves the species as it was. An unknown code gives no message, but clears
// the description and the species and locks the species edit.
void TF_Recebimento_Titulo_Banco::HistoricoSaida(bool Mostra) {
    const QString codigo = Edit5->text().trimmed();
    if (codigo.isEmpty()) {
        if (Mostra) ui::error(u("Histórico Inexistente !"));
        Label13->setText(QStringLiteral("-"));
        if (Edit5->isVisible() && Edit5->isEnabled()) setActiveControl(Edit5);
        return;
    }
    bool ok = false;
    const double n = codigo.toDouble(&ok);
    db::Query q;
    q.SQL().Add("select h.descricao, h.codigo_especie_movimento, coalesce(h.permite_alterar_especie, 0) as permite");
    q.SQL().Add("  from orbek_fin.historico_bancario h where h.codigo_historico_bancario = cast(:CODIGO as double precision)");
    q.ParamByName("CODIGO").setAsFloat(ok ? n : -1);
    q.Open();
    const bool achou = !q.IsEmpty();
    Label13->setText(achou ? u(q["DESCRICAO"].asString()) : QString());
    // The history dictates the species: each run for a non-blank code overwrites Edit6, including
    // a species picked by hand earlier.
    Edit6->setText(achou ? u(q["CODIGO_ESPECIE_MOVIMENTO"].asString()) : QString());
    const bool altera = achou && q["PERMITE"].asFloat() != 0;
    PintaEditavelRecebimento(Edit6, altera);
    b_especie->setEnabled(altera);
}

// Duplicates are looked for only when documents are numbered by sequence; otherwise any number
// passes. The same number is accepted again in another account or for another species. The account
// compared is seq_conta, so ContaSaida has to have accepted the current number first.
bool TF_Recebimento_Titulo_Banco::DocumentoSaida(bool Mostra) {
    if (!numeraPorSequencia_) return true;
    db::Query q;
    q.SQL().Add("select 1 from orbek_fin.movimento_bancario m");
    q.SQL().Add(" where m.sequencial_conta_corrente = cast(:CONTA as double precision)");
    q.SQL().Add("   and m.documento = :DOCUMENTO and m.codigo_especie_movimento = :ESPECIE limit 1");
    q.ParamByName("CONTA").setAsFloat(seq_conta);
    q.ParamByName("DOCUMENTO").setAsString(Edit7->text().trimmed().toStdString());
    q.ParamByName("ESPECIE").setAsString(Edit6->text().trimmed().toStdString());
    q.Open();
    if (q.IsEmpty()) return true;
    if (Mostra) ui::error(u("ATENÇÃO: Já existe este nº de documento para esta espécie e conta bancária !"));
    if (Edit7->isVisible() && Edit7->isEnabled()) setActiveControl(Edit7);
    return false;
}

void TF_Recebimento_Titulo_Banco::b_contaClick(QObject*) {
    if (PesquisaContaRecebimento(*this, Edit3, false)) ContaSaida(true);
}

// The result is column 2, the code, since the description is listed first. HistoricoSaida then
// runs at once, so that the species and its permission follow the code just picked.
void TF_Recebimento_Titulo_Banco::b_historicoClick(QObject*) {
    setActiveControl(Edit5);
    if (!F_PesquisaGlobal) F_PesquisaGlobal = ui::create<TF_PesquisaGlobal>(nullptr);
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.Query.Close();
    p.Query.SQL().setText("select h.descricao as \"Descrição\", h.codigo_historico_bancario as \"Código\""
                          " from orbek_fin.historico_bancario h where upper(h.descricao) like :WordSearch");
    p.ResultField = 2;
    p.WordSearch = true;
    const db::Value v = p.Open();
    if (v.isNull()) return;
    Edit5->setText(QString::number(v.toDouble(), 'g', 17));
    HistoricoSaida(true);
}

void TF_Recebimento_Titulo_Banco::b_especieClick(QObject*) {
    setActiveControl(Edit6);
    if (!F_PesquisaGlobal) F_PesquisaGlobal = ui::create<TF_PesquisaGlobal>(nullptr);
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.Query.Close();
    p.Query.SQL().setText("select e.codigo_especie_movimento as \"Espécie\", e.tipo as \"Tipo\""
                          " from orbek_fin.especie_movimento e where e.tipo = 'C'");
    // The code to return is column 1 here. The word search is off because this query has no
    // :WordSearch condition; it lists the species of type 'C' in full.
    p.ResultField = 1;
    p.WordSearch = false;
    const db::Value v = p.Open();
    if (!v.isNull()) Edit6->setText(u(v.toString()));
}

// Walks the same query the grid shows, so the current row is bookmarked and restored; otherwise
// the user's selection would end up at the last title. A closed query counts as 0.
double TF_Recebimento_Titulo_Banco::TotalTitulos() const {
    db::Query& w = TelaRecebimentoAberta().Q_Recebimento_Titulo;
    if (!w.Active()) return 0;
    const db::Bookmark atual = w.GetBookmark();
    double total = 0;
    for (w.First(); !w.Eof(); w.Next()) total += w["VALOR_LIQUIDO"].asFloat();
    if (w.BookmarkValid(atual)) w.GotoBookmark(atual);
    // The adjustment is made once on the sum and not row by row, because binary fractions drift
    // when added: 0.1 + 0.2 gives 0.30000000000000004.
    return CentavosRecebimento(total);
}

void TF_Recebimento_Titulo_Banco::AtualizaTotal() {
    Label9->setText(TotalTextoRecebimento(TotalTitulos()));
}

void TF_Recebimento_Titulo_Banco::b_modificaClick(QObject*) {
    db::Query& w = TelaRecebimentoAberta().Q_Recebimento_Titulo;
    if (w.Active() && !w.IsEmpty()) detalhe_->AlteraRegistro(w);
    AtualizaTotal();
}

// Outside the returns mode the detail dialog's own delete does the work. In the returns mode the
// question is asked here and the row is removed without that dialog. Both paths end in a fresh
// total.
void TF_Recebimento_Titulo_Banco::b_excluiClick(QObject*) {
    db::Query& w = TelaRecebimentoAberta().Q_Recebimento_Titulo;
    if (!w.Active() || w.IsEmpty()) return;
    if (!devolucao()) {
        detalhe_->ExcluiRegistro(w);
    } else if (ui::confirm(u("Deseja excluir registro?"), ui::mbYesNo) == ui::mrYes) {
        // Inside the wizard's transaction: taken out under a savepoint of the apply, not committed.
        ExcluiAplicandoRecebimento(w);
    }
    AtualizaTotal();
}

// Opens no transaction itself and must run inside the unit of B_OKClick. The three steps build on
// each other: the movement supplies the key, the update stamps key and date on the work rows, and
// the receipts copy both from there.
void TF_Recebimento_Titulo_Banco::gravaMovimento() {
    TF_Recebimento_Titulo& tela = TelaRecebimentoAberta();
    db::Query& mov = tela.Q_Movimento;
    const double total = TotalTitulos();
    mov.Append();
    // When numbering by sequence, the number drawn in FormShow is used again, so that the key
    // matches the document number first offered. Otherwise a key is drawn only now.
    const double chave = numeraPorSequencia_ ? seq_movimento_bancario : ProximaSequencia("orbek_fin.sq_movimento_bancario");
    const QDate d = DateEdit1->Date();
    const db::DateTime data = db::DateTime::fromDate(d.year(), d.month(), d.day());
    mov["SEQUENCIAL_MOVIMENTO_BANCARIO"].setAsFloat(chave);
    mov["SEQUENCIAL_CONTA_CORRENTE"].setAsFloat(seq_conta);
    mov["DATA"].setAsDateTime(data);
    mov["CODIGO_HISTORICO"].setAsFloat(Edit5->text().trimmed().toInt());
    mov["CODIGO_ESPECIE_MOVIMENTO"].setAsString(Edit6->text().toStdString());
    mov["DOCUMENTO"].setAsString(Edit7->text().toStdString());
    mov["ORIGEM"].setAsString("R");
    mov["VALOR"].setAsFloat(total);
    mov.Post();
    mov.ApplyUpdates();

    db::Query carimbo;
    // There is no where clause: every row in work_recebimento gets this key and date, and the
    // insert below takes every row too. Both rely on the table holding nothing but the titles of
    // this settlement.
    carimbo.SQL().Add("UPDATE work_recebimento");
    carimbo.SQL().Add("SET sequencial_movimento_bancario = :movimento, ");
    carimbo.SQL().Add("    data = trunc(cast(:data as timestamp))");
    carimbo.ParamByName("MOVIMENTO").setAsFloat(chave);
    carimbo.ParamByName("DATA").setAsDateTime(data);
    carimbo.ExecSQL();

    // One bank receipt per work row, as the work table now holds them (empty accounts as 0).
    db::Query recibos;
    // Reads the table, while the total came from the screen's query. Changes to the rows must
    // already be applied to the table for the receipts to add up to the movement's VALOR.
    recibos.SQL().Add("insert into orbek_fin.recebimento_titulo (sequencial_movimento_bancario, sequencial_titulo_receber,");
    recibos.SQL().Add("  conta_acrescimo1, codigo_tipo_baixa, valor_bruto, valor_liquido, acrescimo1, acrescimo2, desconto1,");
    recibos.SQL().Add("  desconto2, data, conta_acrescimo2, conta_desconto1, conta_desconto2)");
    recibos.SQL().Add("select w.sequencial_movimento_bancario, w.sequencial_titulo_receber, coalesce(w.conta_acrescimo1, 0),");
    recibos.SQL().Add("       coalesce(w.codigo_tipo_baixa, 0), coalesce(w.valor_bruto, 0), coalesce(w.valor_liquido, 0),");
    recibos.SQL().Add("       coalesce(w.acrescimo1, 0), coalesce(w.acrescimo2, 0), coalesce(w.desconto1, 0),");
    recibos.SQL().Add("       coalesce(w.desconto2, 0), w.data, coalesce(w.conta_acrescimo2, 0), coalesce(w.conta_desconto1, 0),");
    recibos.SQL().Add("       coalesce(w.conta_desconto2, 0)");
    recibos.SQL().Add("  from work_recebimento w");
    recibos.SQL().Add(" order by w.sequencial_titulo_receber");
    recibos.ExecSQL();
}

// The account is checked first because the document check needs its key. Nothing is written until
// all checks have passed. The document is not among the required fields, so it may be blank.
void TF_Recebimento_Titulo_Banco::B_OKClick(QObject*) {
    if (!ContaSaida(true)) return;
    if (!DocumentoSaida(true)) return;
    if (Edit3->text().trimmed().isEmpty() || Edit6->text().trimmed().isEmpty() || !DateEdit1->Date().isValid() ||
        Edit5->text().trimmed().isEmpty()) {
        ui::error(u("Falta Dados !"));
        return;
    }
    TF_Recebimento_Titulo& tela = TelaRecebimentoAberta();
    db::Query& mov = tela.Q_Movimento;
    db::Database* banco = mov.database();
    // One unit: the movement, the stamp on the work rows and every receipt, or none of them. In the
    // returns mode a savepoint inside the wizard's transaction, which stays open.
    db::UnidadeTransacao unidade(*banco, "recebimento_titulo_banco");
    try {
        gravaMovimento();
        unidade.Confirma();
    } catch (...) {
        // An error while undoing is swallowed so that the final throw passes on the first error,
        // the one that explains the failure. CancelUpdates then drops the appended movement, so
        // that another OK starts without it. Close is not reached and the dialog stays open.
        try {
            unidade.Desfaz();
        } catch (...) {
        }
        mov.CancelUpdates();
        throw;
    }
    // The cached movement is marked as done only after the unit is confirmed; until then
    // CancelUpdates must still be able to discard it.
    mov.CommitUpdates();
    tela.Reativa_Sql();
    setModalResult(ui::mrOk);
    Close();
}

// Besides closing, drops the changes still cached in the screen's query of titles, provided the
// screen still exists.
void TF_Recebimento_Titulo_Banco::B_CancelaClick(QObject*) {
    Close();
    if (F_Recebimento_Titulo) F_Recebimento_Titulo->Q_Recebimento_Titulo.CancelUpdates();
}

// This also runs after a successful OK. B_OKClick confirms its unit before it calls Close, so the
// finished settlement is not what gets rolled back here.
void TF_Recebimento_Titulo_Banco::FormClose(QObject*, ui::CloseAction&) {
    // Whatever a failed step left open goes back; the wizard's transaction is the wizard's.
    if (devolucao()) return;
    db::Database* banco = F_Recebimento_Titulo ? F_Recebimento_Titulo->Q_Movimento.database() : nullptr;
    if (banco && banco->InTransaction()) banco->Rollback();
}

} // namespace orbek
