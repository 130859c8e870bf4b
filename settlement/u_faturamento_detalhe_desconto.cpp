/*
 * Lets the user choose which advances of a purchase order go to the settlement's entry note, type
 * an expense, and recalculate the settlement with both. The choices are rows of a work table, and
 * the totals are read back from it after each change. Ok hands the figures to
 * RecalculaAcertoDesconto through a context object: the caller's in mode "R", otherwise one that
 * works on the settlement record. Undoing a removed title's note links waits until Ok. On closing,
 * Confirmado decides whether the choices are discarded or the figures are passed on.
 */
#include "settlement/u_faturamento_detalhe_desconto.h"

#include "frame/u_orbek.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/transacao.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "settlement/consulta_acerto.h"
#include "settlement/item_faturamento_regras.h"
#include "settlement/transacao_acerto.h"
#include "settlement/u_faturamento_detalhe.h"
#include "settlement/u_faturamento_entrada.h"
#include "settlement/u_item_faturamento_detalhe.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

namespace orbek {

namespace {

using ui::u;

const char* const kMoedaDesconto = "##,###,##0.00";

bool linhasDesconto(const db::Query& q) { return q.Active() && !q.IsEmpty(); }
// True only while a row has changes not yet posted, which is what the saving steps below test
// before calling Post.
bool editandoDesconto(const db::DataSet& q) {
    return q.Active() && (q.State() == db::DataSetState::Edit || q.State() == db::DataSetState::Insert);
}
double duasCasasDesconto(double v) { return std::nearbyint(v * 100.0) / 100.0; }

// Gives 0 when the settlement list is not there or has no row. The column itself must exist, since
// it is fetched by name without a test.
double campoLista(const char* nome) {
    TF_FaturamentoEntrada* l = F_FaturamentoEntrada;
    if (!l || !linhasDesconto(l->MainTable)) return 0;
    return l->MainTable.FieldByName(nome).asFloat();
}

// Mode "C": the settlement record (Q_Acerto) and its items screen.
class ContextoAcertoRegistro : public ContextoRecalculoDesconto {
public:
    char Modo() const override { return 'C'; }
    db::DataSet& Acerto() override { return registro().Q_Acerto; }
    double Ordem() const override { return campoLista("Número Ordem Compra"); }
    double Empresa() const override { return campoLista("Empresa"); }
    // A lot number set on the record wins. Otherwise the lot on which the items screen stands is
    // used, and 0 when there is none.
    double NumeroLote() const override {
        TF_FaturamentoDetalhe& r = registro();
        if (r.NumeroLote != 0) return r.NumeroLote;
        TF_ItemFaturamentoDetalhe* i = F_ItemFaturamentoDetalhe;
        return i && linhasDesconto(i->Q_LotesAbatidos) ? i->Q_LotesAbatidos.FieldByName("ID_LOTE_ABATE").asFloat() : 0;
    }
    std::string Estado() override {
        return EstadoPropriedade(registro().Q_Acerto.FieldByName("ID_PROPRIEDADE_RURAL").asFloat());
    }
    double QuantidadeItens() override {
        // The count is made in the database for the pair of lot and settlement, so it reflects
        // stored items and not changes still pending on the screen.
        return NumeroConsultaAcerto("select pkg_acerto.quantidade_itens(:LOTE::double precision, :ACERTO::double precision)",
                                    {{"LOTE", db::Value(NumeroLote())},
                                     {"ACERTO", registro().Q_Acerto.FieldByName("ID_ACERTO").value()}});
    }
    double ImprimeDespesasAcessorias() override {
        return db::NumeroOuZero(registro().Q_Parametros, "IMPRIME_DESPESAS_ACESSORIAS");
    }
    bool PessoaJuridica() override { return registro().Q_Acerto.FieldByName("ACERTO_PESSOA_JURIDICA").asFloat() == 1; }
    double ValorIncentivo() override { return registro().Q_Acerto.FieldByName("VALOR_INCENTIVO").asFloat(); }
    // This and the two getters below read the current row of the items screen's note list. They
    // give 0 when that list is empty or closed.
    double NotaEntradaProdutor() override { return notaProdutor("SEQUENCIAL_NOTA_ENTRADA"); }
    double IdAcertoNotaFiscal() override { return notaProdutor("ID_ACERTO_NOTA_FISCAL"); }
    double ValorNotaProdutor() override { return notaProdutor("VALOR"); }
    // Sets the two fields that ProcessaNotaEntradaAcerto works by: a settlement without an entry
    // note gets one created ("N"), and one that has it gets it rewritten ("A"). They must be set
    // before Grava runs.
    void Preparando() override {
        TF_FaturamentoDetalhe& r = registro();
        r.gerando_acerto = true;
        r.situacao_acerto = r.Q_Acerto.FieldByName("SEQUENCIAL_NOTA_ENTRADA").isNull() ? "N" : "A";
    }
    // Saves in dependency order: a pending occurrence row first, then the header, then the entry
    // note, which is built from the header already saved.
    void Grava() override {
        TF_FaturamentoDetalhe& r = registro();
        if (TF_ItemFaturamentoDetalhe* i = F_ItemFaturamentoDetalhe; i && editandoDesconto(i->Q_OcorrenciaAcerto))
            i->Q_OcorrenciaAcerto.Post();
        r.Q_Acerto.Post();
        // Post alone leaves the header in the update cache. ApplyUpdates sends it to the database
        // and CommitUpdates empties the cache, and both must come before the entry note is
        // processed.
        r.Q_Acerto.ApplyUpdates();
        r.Q_Acerto.CommitUpdates();
        r.ProcessaNotaEntradaAcerto();
    }
    void Terminou(bool Gravou) override {
        TF_FaturamentoDetalhe& r = registro();
        // Cleared after success and after failure, so that a later save is not taken for part of
        // this recalculation.
        r.gerando_acerto = false;
        db::Query& a = r.Q_Acerto;
        if (!Gravou) {
            // The row goes back to what is stored.
            const db::Value chave = a.FieldByName("ID_ACERTO").value();
            if (a.State() != db::DataSetState::Browse) a.Cancel();
            a.CancelUpdates();
            r.AtivaQueryAcerto();
            a.Locate("ID_ACERTO", chave);
        }
        // Either way the header is left in edit state, provided there is a row and no edit is
        // already open.
        if (a.Active() && !a.IsEmpty() && a.State() == db::DataSetState::Browse) a.Edit();
    }
    // Keeps the three figures on the record, where the other settlement screens can read them.
    void DefineCampos(double Despesa, double AdiantamentoIcms, double AdiantamentoCompra) override {
        TF_FaturamentoDetalhe& r = registro();
        r.desconto_pf = Despesa;
        r.adiantamento = AdiantamentoIcms;
        r.adiantamento_compra = AdiantamentoCompra;
    }
    // Shows the advances of the given note in the items screen. The query is closed first so that
    // the new parameter takes effect, and without that screen nothing is done.
    void ReabreAdiantamentosNota(double NotaEntrada) override {
        TF_ItemFaturamentoDetalhe* i = F_ItemFaturamentoDetalhe;
        if (!i) return;
        i->Q_AdiantamentosNotaEntrada.Close();
        i->Q_AdiantamentosNotaEntrada.ParamByName("SEQUENCIAL_NOTA_ENTRADA").setValue(db::Value(NotaEntrada));
        i->Q_AdiantamentosNotaEntrada.Open();
    }

private:
    // Throws instead of giving null, so the methods above can use the record without testing it.
    // The global is looked up on each call because the record can close while this object lives
    // on.
    static TF_FaturamentoDetalhe& registro() {
        TF_FaturamentoDetalhe* r = F_FaturamentoDetalhe;
        if (!r) throw Refusal("Os Parâmetros para o Acerto precisam do registro do Faturamento de Entrada aberto.");
        return *r;
    }
    // Absent screen, empty list, unknown column and null all give 0, which the callers read as "no
    // producer note".
    static double notaProdutor(const char* campo) {
        TF_ItemFaturamentoDetalhe* i = F_ItemFaturamentoDetalhe;
        if (!i || !linhasDesconto(i->Q_AcertoNotaFiscal)) return 0;
        const db::Field* f = i->Q_AcertoNotaFiscal.FindField(campo);
        return f && !f->isNull() ? f->asFloat() : 0;
    }
};

} // namespace

TF_FaturamentoDetalheDesconto::TF_FaturamentoDetalheDesconto(QWidget* Owner) : TF_Single_Form5(Owner) {
    setObjectName(QStringLiteral("F_FaturamentoDetalheDesconto"));
    setCaption(u("Parâmetros para o Acerto"));
    setClientSize(760, 560);
    // Built once for every mode, which is harmless in mode "R" because it keeps no state and
    // touches the record only when one of its methods is called.
    contextoRegistro_ = std::make_unique<ContextoAcertoRegistro>();

    SpeedButton2 = ToolBar1->addButton(QStringLiteral("SpeedButton2"), QStringLiteral("&Adiciona"));
    SpeedButton3 = ToolBar1->addButton(QStringLiteral("SpeedButton3"), QStringLiteral("&Remove"));
    SpeedButton1 = ToolBar1->addButton(QStringLiteral("SpeedButton1"), QStringLiteral("&Ok"),
                                       u("Confirma o lançamento do adiantamento"));
    B_Sair->setVisible(false);
    // The popup's exit item carries Enter and confirms.
    Sair1->setShortCut(QKeySequence(Qt::Key_Return));

    formLayout()->addWidget(new ui::Label(this, {}, u("Adiantamentos - Ordem de Compra")));
    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    DBGrid1->setMultiSelect(true);
    DBGrid1->setDataSource(&DS_Adiantamento);
    DBGrid1->addColumn(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), u("Chave Título Pagar"), 110);
    DBGrid1->addColumn(QStringLiteral("DESCRICAO_EMPENHO"), u("Conta Contábil"), 220);
    for (const char* campo : {"VALOR", "RESSARCIMENTO_ABERTO"}) {
        // Both columns share one loop, and the first letter of the field name picks the title:
        // "VALOR" gets "Valor", the other one the open reimbursement.
        ui::GridColumn* c = DBGrid1->addColumn(QString::fromLatin1(campo),
                                               campo[0] == 'V' ? u("Valor") : u("Ressarcimento em Aberto"), 110);
        c->displayFormat = QString::fromLatin1(kMoedaDesconto);
        c->changed();
    }
    DBGrid1->addColumn(QStringLiteral("DESC_TIPO"), u("Tipo"), 180);
    formLayout()->addWidget(DBGrid1, 1);

    formLayout()->addWidget(new ui::Label(this, {}, u("Adiantamentos - Nota Fiscal de Entrada")));
    DBGrid2 = new ui::DBGrid(this, QStringLiteral("DBGrid2"));
    DBGrid2->setMultiSelect(true);
    DBGrid2->setDataSource(&DS_TempAdiantamentoNotaEntrada);
    // In this grid only VALOR can be typed over; the other columns identify the advance and are
    // read-only.
    DBGrid2->addColumn(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), u("Chave Título Pagar"), 110)->readOnly = true;
    DBGrid2->addColumn(QStringLiteral("EMPENHO"), u("Conta Contábil"), 220)->readOnly = true;
    ui::GridColumn* valor = DBGrid2->addColumn(QStringLiteral("VALOR"), u("Valor"), 110);
    valor->displayFormat = QString::fromLatin1(kMoedaDesconto);
    valor->changed();
    DBGrid2->addColumn(QStringLiteral("DESC_TIPO"), u("Tipo"), 180)->readOnly = true;
    formLayout()->addWidget(DBGrid2, 1);

    GroupBox1 = new ui::GroupBox(this, QStringLiteral("GroupBox1"), u("Parâmetros para o Acerto"));
    auto* g = new QGridLayout(GroupBox1);
    NumEdit1 = new ui::NumberEdit(GroupBox1, QStringLiteral("NumEdit1"));
    NumEdit2 = new ui::NumberEdit(GroupBox1, QStringLiteral("NumEdit2"));
    NumEdit3 = new ui::NumberEdit(GroupBox1, QStringLiteral("NumEdit3"));
    int coluna = 0;
    // Puts each label in row 0 and its edit in row 1 of the same column. The column advances only
    // when the edit is added, giving expense 0, ICMS 1 and purchase 2.
    for (auto [edit, rotulo] : {std::pair{NumEdit1, "Despesa"}, std::pair{NumEdit2, "Adiantamento de ICMS"},
                                std::pair{NumEdit3, "Adiantamento de Compra"}}) {
        edit->setDecimals(2);
        edit->setDisplayFormat(QStringLiteral(",0.00"));
        edit->setValue(0.0);
        g->addWidget(new ui::Label(GroupBox1, {}, u(rotulo)), 0, coluna);
        g->addWidget(edit, 1, coluna++);
    }
    // Both totals are filled by AtualizaTotais from the chosen rows, so the expense is the only
    // figure typed directly.
    NumEdit2->setReadOnly(true);
    NumEdit3->setReadOnly(true);
    formLayout()->addWidget(GroupBox1);

    Q_Adiantamento.setName("Q_Adiantamento");
    Q_Adiantamento.SQL().setText(SqlAdiantamentosDisponiveis());
    DS_Adiantamento.setDataSet(&Q_Adiantamento);

    Q_TempAdiantamentoNotaEntrada.setName("Q_TempAdiantamentoNotaEntrada");
    Q_TempAdiantamentoNotaEntrada.SQL().setText(SqlTempAdiantamentoNotaEntrada());
    // A posted row stays in the cache until the AfterPost handler applies it, using the statements
    // below. Only the value is ever updated; new rows are written by the add button.
    Q_TempAdiantamentoNotaEntrada.setCachedUpdates(true);
    Q_TempAdiantamentoNotaEntrada.setUpdateObject(&Upd_TempAdiantamentoNotaEntrada);
    // A null commitment is compared as 0 on both sides, because null = null is not true in SQL and
    // a row without a commitment would otherwise never be found.
    Upd_TempAdiantamentoNotaEntrada.ModifySQL().setText(
        "update orbek_pec.temp_adiantamento_nota_entrada set valor = :VALOR"
        " where nvl(codigo_empenho, 0) = nvl(:OLD_CODIGO_EMPENHO::double precision, 0)"
        "   and id_adiantamento_compra_gado = :OLD_ID_ADIANTAMENTO_COMPRA_GADO"
        "   and id_ordem_compra_gado = :OLD_ID_ORDEM_COMPRA_GADO");
    Upd_TempAdiantamentoNotaEntrada.DeleteSQL().setText(
        "delete from orbek_pec.temp_adiantamento_nota_entrada"
        " where nvl(codigo_empenho, 0) = nvl(:OLD_CODIGO_EMPENHO::double precision, 0)"
        "   and id_adiantamento_compra_gado = :OLD_ID_ADIANTAMENTO_COMPRA_GADO"
        "   and id_ordem_compra_gado = :OLD_ID_ORDEM_COMPRA_GADO");
    DS_TempAdiantamentoNotaEntrada.setDataSet(&Q_TempAdiantamentoNotaEntrada);
    Q_TempAdiantamentoNotaEntrada.BeforePost = [this](db::DataSet& ds) { Q_TempAdiantamentoNotaEntradaBeforePost(ds); };
    Q_TempAdiantamentoNotaEntrada.AfterPost = [this](db::DataSet& ds) { Q_TempAdiantamentoNotaEntradaAfterPost(ds); };

    using T = TF_FaturamentoDetalheDesconto;
    SpeedButton1->OnClick = ui::handler(this, &T::SpeedButton1Click);
    SpeedButton2->OnClick = ui::handler(this, &T::SpeedButton2Click);
    SpeedButton3->OnClick = ui::handler(this, &T::SpeedButton3Click);
    Sair1->OnClick = ui::handler(this, &T::SpeedButton1Click);
    // A double click goes through the button, so adding or removing a row has one path whichever
    // way it is started.
    DBGrid1->OnDblClick = [this](QObject*) { SpeedButton2->Click(); };
    DBGrid2->OnDblClick = [this](QObject*) { SpeedButton3->Click(); };
    DBGrid2->OnExit = ui::handler(this, &T::DBGrid2Exit);
    // Leaving the value column saves the row just as leaving the grid does, so the totals follow
    // without the user having to change rows.
    DBGrid2->OnColExit = [this](QObject*) {
        if (DBGrid2->SelectedColumn() && DBGrid2->SelectedColumn()->fieldName == QStringLiteral("VALOR")) DBGrid2Exit(DBGrid2);
    };
    OnCloseQuery = [this](QObject* s, bool& pode) { FormCloseQuery(s, pode); };

    // Keeps the query's first text, which the remove button puts back before it lists the
    // available advances again.
    sql_adiantamento = Q_Adiantamento.SQL().Text();
}

TF_FaturamentoDetalheDesconto::~TF_FaturamentoDetalheDesconto() {
    // The handlers capture this object and call its members, so they are detached before the
    // members start to be destroyed.
    Q_TempAdiantamentoNotaEntrada.BeforePost = nullptr;
    Q_TempAdiantamentoNotaEntrada.AfterPost = nullptr;
}

// ---- Context ----

double TF_FaturamentoDetalheDesconto::Ordem() const { return campoLista("Número Ordem Compra"); }
double TF_FaturamentoDetalheDesconto::Fornecedor() const { return campoLista("Código Pecuarista"); }
double TF_FaturamentoDetalheDesconto::Empresa() const { return campoLista("Empresa"); }

double TF_FaturamentoDetalheDesconto::NotaAtual() const {
    // Mode "R" has no producer note: the checks look at the chosen rows only.
    if (situacao_lote == "R") return 0;
    // The producer note selected in the items screen comes first, as a legal-entity settlement can
    // list several.
    TF_ItemFaturamentoDetalhe* i = F_ItemFaturamentoDetalhe;
    if (i && linhasDesconto(i->Q_AcertoNotaFiscal) && !i->Q_AcertoNotaFiscal.FieldByName("SEQUENCIAL_NOTA_ENTRADA").isNull())
        return i->Q_AcertoNotaFiscal.FieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat();
    // A natural-person settlement lists no notes: its entry note is the settlement's own.
    TF_FaturamentoDetalhe* r = F_FaturamentoDetalhe;
    // With no settlement open the answer is 0, meaning no note.
    return r && linhasDesconto(r->Q_Acerto) ? r->Q_Acerto.FieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat() : 0;
}

// Mode "R" depends on the object its caller supplied and refuses without it; every other mode uses
// the dialog's own.
ContextoRecalculoDesconto& TF_FaturamentoDetalheDesconto::contexto() {
    if (situacao_lote == "R") {
        if (!Contexto) throw Refusal("O Outro Acerto não informou o acerto a recalcular.");
        return *Contexto;
    }
    return *contextoRegistro_;
}

// ---- Showing ----

void TF_FaturamentoDetalheDesconto::AbreAdiantamentos() {
    // Closed and opened again so that the order, supplier and company of the list's current row
    // are applied. The money format is set after the opening, once the fields can be found.
    Q_Adiantamento.Close();
    Q_Adiantamento.ParamByName("ORDEM").setValue(db::Value(Ordem()));
    Q_Adiantamento.ParamByName("FORNECEDOR").setValue(db::Value(Fornecedor()));
    Q_Adiantamento.ParamByName("EMPRESA").setValue(db::Value(Empresa()));
    Q_Adiantamento.Open();
    for (const char* campo : {"VALOR", "RESSARCIMENTO_ABERTO"})
        if (db::Field* f = Q_Adiantamento.FindField(campo)) f->setDisplayFormat(kMoedaDesconto);
}

void TF_FaturamentoDetalheDesconto::AbreEscolhidos() {
    Q_TempAdiantamentoNotaEntrada.Close();
    Q_TempAdiantamentoNotaEntrada.ParamByName("ID_ORDEM_COMPRA_GADO").setValue(db::Value(Ordem()));
    Q_TempAdiantamentoNotaEntrada.Open();
    if (db::Field* f = Q_TempAdiantamentoNotaEntrada.FindField("VALOR")) f->setDisplayFormat(kMoedaDesconto);
}

void TF_FaturamentoDetalheDesconto::AtualizaTotais() {
    // The totals come from the stored rows and not from the grid, so this must run after a change
    // has been written to the work table.
    const TotaisAdiantamentoEscolhido t = TotaisEscolhidos(Ordem());
    NumEdit2->setValue(t.Icms);
    NumEdit3->setValue(t.Compra);
}

void TF_FaturamentoDetalheDesconto::habilitaBotoes() {
    SpeedButton2->setEnabled(linhasDesconto(Q_Adiantamento));
    SpeedButton3->setEnabled(linhasDesconto(Q_TempAdiantamentoNotaEntrada));
}

void TF_FaturamentoDetalheDesconto::FormShow(QObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // Each showing starts unconfirmed and without pending removals, so nothing left from an
    // earlier use is applied by the next Ok.
    Confirmado = 0;
    remocoes_.clear();
    // A caller that needs mode "R" sets it before showing the dialog; an empty mode means the
    // settlement record.
    if (situacao_lote.empty()) situacao_lote = "C";
    NumEdit1->setFocus();
    AbreAdiantamentos();
    AbreEscolhidos();
    AtualizaTotais();
    // A class whose total is 0 has its leftover rows cleared when the dialog opens: true goes with
    // the ICMS total, false with the purchase total. The totals must therefore be read first.
    if (NumEdit2->asFloat() == 0) LimpaEscolhidosPorClasse(Ordem(), true);
    if (NumEdit3->asFloat() == 0) LimpaEscolhidosPorClasse(Ordem(), false);
    habilitaBotoes();
}

// ---- Adding and removing ----

void TF_FaturamentoDetalheDesconto::SpeedButton2Click(QObject*) {
    if (!linhasDesconto(Q_Adiantamento)) return;
    std::vector<db::Bookmark> linhas = DBGrid1->SelectedRows();
    // With nothing marked, the row under the cursor is the one added.
    if (linhas.empty()) linhas.push_back(Q_Adiantamento.GetBookmark());
    const db::DateTime hoje = DataHoraServidor();
    const double nota = NotaAtual();
    // The loop moves the query from row to row, so the grid is disconnected meanwhile. Each way
    // out below connects it again.
    Q_Adiantamento.DisableControls();
    try {
        for (const db::Bookmark& b : linhas) {
            if (!Q_Adiantamento.BookmarkValid(b)) continue;
            Q_Adiantamento.GotoBookmark(b);
            const AdiantamentoDisponivel linha = LeAdiantamentoDisponivel(Q_Adiantamento);
            Adiantamento_compra_gado = linha.Chave;
            // Each row is checked and added by itself. If the second of three marked rows is
            // refused, the third is not tried and the refusal branch reloads both lists to show
            // what was actually stored.
            IncluiAdiantamentoEscolhido(linha, Ordem(), nota, hoje);
        }
    } catch (const Refusal& r) {
        Q_Adiantamento.EnableControls();
        ui::showRefusal(r);
        AbreAdiantamentos();
        AbreEscolhidos();
        AtualizaTotais();
        habilitaBotoes();
        return;
    } catch (...) {
        // Any other failure still reconnects the grid before it goes on to the caller.
        Q_Adiantamento.EnableControls();
        throw;
    }
    Q_Adiantamento.EnableControls();
    // The marks refer to rows of the result about to be closed, so they are dropped before the
    // list is opened again.
    DBGrid1->clearSelectedRows();
    AbreAdiantamentos();
    AbreEscolhidos();
    AtualizaTotais();
    habilitaBotoes();
    // While both lists have rows, the first available advance is marked, ready for the next
    // addition.
    if (linhasDesconto(Q_TempAdiantamentoNotaEntrada) && linhasDesconto(Q_Adiantamento)) DBGrid1->selectRow(0, true);
}

void TF_FaturamentoDetalheDesconto::SpeedButton3Click(QObject*) {
    db::Query& t = Q_TempAdiantamentoNotaEntrada;
    if (!linhasDesconto(t)) return;
    // A row still being inserted has nothing stored to delete, so it is cancelled before the
    // bookmarks are taken.
    if (t.State() == db::DataSetState::Insert) t.Cancel();
    std::vector<db::Bookmark> linhas = DBGrid2->SelectedRows();
    if (linhas.empty()) linhas.push_back(t.GetBookmark());
    db::Database& banco = db::databaseByAlias(db::kDataBaseAlias);
    // Read once before the loop, so that all removals of this click are tied to the same note.
    const double nota = NotaAtual();
    for (const db::Bookmark& b : linhas) {
        if (!t.BookmarkValid(b)) continue;
        t.GotoBookmark(b);
        const db::Field& empenho = t.FieldByName("CODIGO_EMPENHO");
        // With a null commitment the first condition is skipped, and the row is found by value,
        // type, order and advance key alone. The delete goes straight to the table, so the lists
        // must be reopened afterwards.
        banco.execute("delete from orbek_pec.temp_adiantamento_nota_entrada"
                      " where ($1::double precision is null or codigo_empenho = $1) and valor = $2 and tipo = $3"
                      "   and id_ordem_compra_gado = $4 and id_adiantamento_compra_gado = $5",
                      {empenho.isNull() ? db::Value() : empenho.value(), t.FieldByName("VALOR").value(),
                       t.FieldByName("TIPO").value(), db::Value(Ordem()), t.FieldByName("ID_ADIANTAMENTO_COMPRA_GADO").value()});
        // A title's note instalments and note link are undone only when the dialog is confirmed.
        if (t.FieldByName("TITULO_PAGAR").asFloat() == 1 && situacao_lote != "R")
            remocoes_.push_back({t.FieldByName("ID_ADIANTAMENTO_COMPRA_GADO").asFloat(), nota});
    }
    DBGrid2->clearSelectedRows();
    Q_Adiantamento.SQL().setText(sql_adiantamento);
    AbreAdiantamentos();
    AbreEscolhidos();
    AtualizaTotais();
    habilitaBotoes();
}

// ---- Editing a chosen value ----

void TF_FaturamentoDetalheDesconto::Q_TempAdiantamentoNotaEntradaBeforePost(db::DataSet& ds) {
    // A value above the row's maximum is refused with its reason. Abort then cancels the post
    // silently, and the row stays open for correction.
    if (const auto recusa = RecusaValorMaximo(ds.FieldByName("VALOR").asFloat(), ds.FieldByName("VALOR_MAXIMO").asFloat())) {
        ui::warning(QString::fromStdString(*recusa), u("Atenção"));
        Abort();
    }
}

void TF_FaturamentoDetalheDesconto::Q_TempAdiantamentoNotaEntradaAfterPost(db::DataSet&) {
    // Applying the cached change must not start this handler again, so a nested call returns at
    // once.
    if (gravandoLinha_) return;
    gravandoLinha_ = true;
    try {
        Q_TempAdiantamentoNotaEntrada.ApplyUpdates();
        Q_TempAdiantamentoNotaEntrada.CommitUpdates();
    } catch (...) {
        // The mark is cleared on failure too; otherwise later posts would return at the top and
        // never reach the database.
        gravandoLinha_ = false;
        throw;
    }
    gravandoLinha_ = false;
    // The reopening comes after the change is applied, because the lists and the totals are all
    // read from stored rows.
    AbreEscolhidos();
    AtualizaTotais();
    AbreAdiantamentos();
    habilitaBotoes();
}

void TF_FaturamentoDetalheDesconto::gravaLinhaEscolhida() {
    db::Query& t = Q_TempAdiantamentoNotaEntrada;
    // Does nothing without a pending edit. A row whose value is null is not posted and simply
    // stays in edit.
    if (editandoDesconto(t) && !t.FieldByName("VALOR").isNull()) t.Post();
}

void TF_FaturamentoDetalheDesconto::DBGrid2Exit(QObject*) { gravaLinhaEscolhida(); }

// ---- Confirming and closing ----

void TF_FaturamentoDetalheDesconto::SpeedButton1Click(QObject*) {
    db::Query& t = Q_TempAdiantamentoNotaEntrada;
    try {
        if (situacao_lote != "R") {
            // An inserted row left at 0 is dropped instead of saved; any other pending edit is
            // posted, so the recalculation sees the last typed value.
            if (t.Active() && t.State() == db::DataSetState::Insert && t.FieldByName("VALOR").asFloat() == 0) t.Cancel();
            gravaLinhaEscolhida();
        }
        // Works on a copy, so the list handed to the recalculation cannot change if the dialog's
        // own list is cleared meanwhile.
        const std::vector<RemocaoAdiantamento> remocoes = remocoes_;
        // The removals go in as a callback, so that undoing a title's links belongs to the
        // recalculation instead of being a separate step before it.
        const bool gravou = RecalculaAcertoDesconto(contexto(), NumEdit1->asFloat(), NumEdit2->asFloat(),
                                                    NumEdit3->asFloat(), [&] { AplicaRemocoesAdiantamento(remocoes); });
        // When the recalculation reports that it saved nothing, the pending removals are still
        // applied, in a transaction of their own.
        if (!gravou && !remocoes.empty())
            db::EmTransacao(db::databaseByAlias(db::kDataBaseAlias), "remocao_adiantamento",
                            [&] { AplicaRemocoesAdiantamento(remocoes); });
        remocoes_.clear();
        // Must be set before Close, because FormCloseQuery reads it and would otherwise discard
        // the chosen rows.
        Confirmado = 1;
        if (gravou) Close();
    } catch (...) {
        // After a failure the dialog counts as unconfirmed again. The pending removals are kept,
        // since they are cleared only after success, so another Ok applies them.
        Confirmado = 0;
        throw;
    }
}

void TF_FaturamentoDetalheDesconto::FormCloseQuery(QObject*, bool& CanClose) {
    if (Confirmado != 1) {
        // Not confirmed: this session's chosen rows of the order go; kept removals are dropped.
        remocoes_.clear();
        // The work rows are deleted and the close goes on without a question or any change to the
        // record's figures.
        LimpaEscolhidos(Ordem());
        return;
    }
    // A value still being edited is saved first, which also refreshes the totals used below.
    gravaLinhaEscolhida();
    double notaAcerto = 0;
    if (situacao_lote == "R") {
        // In mode "R" the note comes from the caller's settlement; in the other modes it comes
        // from the record. It stays 0 when neither is available.
        if (Contexto) notaAcerto = Contexto->Acerto().FieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat();
    } else if (TF_FaturamentoDetalhe* r = F_FaturamentoDetalhe; r && linhasDesconto(r->Q_Acerto)) {
        notaAcerto = r->Q_Acerto.FieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat();
    }
    const double naNota = AdiantamentoNaNotaEntrada(Ordem(), notaAcerto);
    if (situacao_lote == "R") {
        // The figures are handed over before the question below, so they are already set even if
        // the user then chooses to stay in the dialog.
        if (Contexto) Contexto->DefineCampos(NumEdit1->asFloat(), NumEdit2->asFloat(), NumEdit3->asFloat());
    } else if (TF_FaturamentoDetalhe* r = F_FaturamentoDetalhe) {
        r->desconto_pf = NumEdit1->asFloat();
        r->adiantamento = NumEdit2->asFloat();
        r->adiantamento_compra = NumEdit3->asFloat();
    }
    // The question is asked only when advances are available and none was chosen, that is, when
    // the ICMS and purchase totals add up to 0.
    if (linhasDesconto(Q_Adiantamento) && NumEdit2->asFloat() + NumEdit3->asFloat() == 0) {
        const double total = Q_Adiantamento.FieldByName("VALOR_TOTAL").asFloat();
        // Compares in whole cents, so a difference below a cent does not raise the question. With
        // 500.00 available and 300.00 on the note the user is asked; with 500.00 on the note the
        // dialog closes at once. Any answer but yes keeps it open.
        if (!(duasCasasDesconto(naNota) >= duasCasasDesconto(total)) &&
            ui::confirm(u("Não foi selecionado adiantamentos para a Nota Fiscal. Deseja continuar?")) != ui::mrYes)
            CanClose = false;
    }
}

} // namespace orbek
