/*
 * Runs the items screen of an other settlement: its lots, owner and property, payment lines,
 * advances and occurrences are edited around one settlement row that belongs to the record screen.
 * That record screen has to be open first, and the row, the discounts and the current lot are
 * shared with it. FormShow loads the details and fills in what has a single candidate; from then
 * on button handlers and dataset events change the row. Steps that write to the settlement and its
 * tables run through emTransacaoOutro, which brings row, totals and grids back in line with the
 * database when a step throws. Two adapter classes let the discounts dialog and the payment line
 * dialog work on this screen.
 */
#include "settlement/u_item_faturamento_detalhe_situacao.h"

#include "forms/u_pesquisa_global5.h"
#include "frame/u_orbek.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/transacao.h"
#include "platform/report/display_format.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "settlement/consulta_acerto.h"
#include "settlement/forma_pagamento_acerto_regras.h"
#include "settlement/item_faturamento_regras.h"
#include "settlement/outro_acerto_regras.h"
#include "settlement/u_detalhe_acerto_forma_pagamento.h"
#include "settlement/u_faturamento_detalhe_desconto.h"
#include "settlement/u_faturamento_detalhe_situacao.h"
#include "settlement/u_faturamento_entrada.h"

#include <cmath>
#include <map>
#include <vector>

namespace orbek {

// Can be null while the discounts dialog is running, which is why ContextoOutroAcerto tests it
// before each use.
ui::FormRef<TF_ItemFaturamentoDetalheSituacao> F_ItemFaturamentoDetalheSituacao;

namespace {

using ui::u;

// Positions from 0 in the occurrences grid; they have to follow its column order.
constexpr int kColunaCodigoOcorrenciaOutro = 1;
constexpr int kColunaObservacaoOcorrenciaOutro = 4;

bool linhasOutro(const db::DataSet& q) { return q.Active() && !q.IsEmpty(); }
// A closed query counts as not being edited, so callers may ask at any time.
bool editandoOutro(const db::DataSet& q) {
    return q.Active() && (q.State() == db::DataSetState::Edit || q.State() == db::DataSetState::Insert);
}

// Throws instead of returning null, so the code behind it can use the record without checking.
// Registro() is the variant that may give null.
TF_FaturamentoDetalheSituacao& registroOutro() {
    TF_FaturamentoDetalheSituacao* r = F_FaturamentoDetalheSituacao;
    if (!r) throw Refusal("O Outro Acerto precisa do seu registro aberto.");
    return *r;
}

// The discounts dialog's mode "R": the record's other settlement, the items screen when open.
class ContextoOutroAcerto : public ContextoRecalculoDesconto {
public:
    // Borrows the record; the context must be gone before the record screen is.
    explicit ContextoOutroAcerto(TF_FaturamentoDetalheSituacao& r) : r_(r) {}
    char Modo() const override { return 'R'; }
    db::DataSet& Acerto() override { return r_.Q_OutroAcerto; }
    double Ordem() const override { return r_.OrdemLista(); }
    double Empresa() const override { return r_.EmpresaLista(); }
    // Tries three sources in turn: the lot last calculated in the record, the current row of the
    // lots grid, then the lowest lot stored for the settlement. With NumeroLote at 0, the items
    // screen closed and lots 12 and 15 stored, the answer is 12.
    double NumeroLote() const override {
        if (r_.NumeroLote != 0) return r_.NumeroLote;
        TF_ItemFaturamentoDetalheSituacao* i = F_ItemFaturamentoDetalheSituacao;
        if (i && linhasOutro(i->Q_LotesAbatidos)) return i->Q_LotesAbatidos.FieldByName("ID_LOTE_ABATE").asFloat();
        return NumeroConsultaAcerto("select min(id_lote_abate) from orbek_pec.acerto_lote where id_acerto = :A::double precision",
                                    {{"A", r_.Q_OutroAcerto.FieldByName("ID_ACERTO").value()}});
    }
    std::string Estado() override { return EstadoPropriedade(r_.Q_OutroAcerto.FieldByName("ID_PROPRIEDADE_RURAL").asFloat()); }
    double QuantidadeItens() override {
        // Goes through NumeroLote(), so the same fallbacks decide which lot is counted.
        return NumeroConsultaAcerto("select pkg_acerto.quantidade_itens(:LOTE::double precision, :ACERTO::double precision)",
                                    {{"LOTE", db::Value(NumeroLote())}, {"ACERTO", r_.Q_OutroAcerto.FieldByName("ID_ACERTO").value()}});
    }
    double ImprimeDespesasAcessorias() override {
        return NumeroConsultaAcerto("select pkg_acerto.imprime_despesas_acessorias(:ORDEM::double precision)",
                                    {{"ORDEM", db::Value(Ordem())}});
    }
    bool PessoaJuridica() override { return false; }  // no producer notes in an other settlement
    double ValorIncentivo() override { return 0; }
    double NotaEntradaProdutor() override { return 0; }
    double IdAcertoNotaFiscal() override { return 0; }
    double ValorNotaProdutor() override { return 0; }
    // Remembers the record's situation before setting it to "A"; Terminou puts it back if the save
    // fails, so this has to run first.
    void Preparando() override {
        situacao_ = r_.situacao_outroacerto;
        r_.situacao_outroacerto = "A";
    }
    void Grava() override {
        db::Query& a = r_.Q_OutroAcerto;
        // An occurrence still being typed is posted first. Its AfterPost saves settlement and
        // occurrence in a transaction of its own and returns the row to editing before the post
        // below.
        if (TF_ItemFaturamentoDetalheSituacao* i = F_ItemFaturamentoDetalheSituacao; i && editandoOutro(i->Q_OcorrenciaAcerto))
            i->Q_OcorrenciaAcerto.Post();
        a.Post();
        // Post fills the cache, ApplyUpdates writes it to the table and CommitUpdates clears what
        // was written, so the order cannot change.
        a.ApplyUpdates();
        a.CommitUpdates();
    }
    void Terminou(bool Gravou) override {
        db::Query& a = r_.Q_OutroAcerto;
        if (!Gravou) {
            r_.situacao_outroacerto = situacao_;
            // The key is read before Cancel and the reload, since afterwards the cursor may stand
            // on another row.
            const db::Value chave = a.FieldByName("ID_ACERTO").value();
            if (a.State() != db::DataSetState::Browse) a.Cancel();
            a.CancelUpdates();
            r_.AtivaQueryAcerto();
            a.Locate("ID_ACERTO", chave);
        }
        // Without the items screen nobody goes on editing, so the row is left in Browse.
        if (F_ItemFaturamentoDetalheSituacao) r_.EditaAcerto();
    }
    // calculaLote later reads desconto_pf and adiantamento from the record, so the dialog's
    // figures also enter the next lot calculation.
    void DefineCampos(double Despesa, double AdiantamentoIcms, double AdiantamentoCompra) override {
        r_.desconto_pf = Despesa;
        r_.adiantamento = AdiantamentoIcms;
        r_.adiantamento_compra = AdiantamentoCompra;
    }
    // The note passed in is ignored: the items screen reopens its advances by the keys of its own
    // settlement row.
    void ReabreAdiantamentosNota(double) override {
        if (TF_ItemFaturamentoDetalheSituacao* i = F_ItemFaturamentoDetalheSituacao) i->ReabreAdiantamentos();
    }

private:
    TF_FaturamentoDetalheSituacao& r_;
    std::string situacao_;
};

// The items screen as the line dialog's opener.
class AberturaPagamentoOutro : public AberturaFormaPagamento {
public:
    explicit AberturaPagamentoOutro(TF_ItemFaturamentoDetalheSituacao& t) : t_(t) {}
    db::Query& LinhasPagamento() override { return t_.Q_FormaPagamento; }
    std::string SituacaoLinha() const override { return t_.situacao_pagamento; }
    // The base is the settlement's net in every case; there is no choice by note as on the
    // Pagamento tab.
    double ValorLiquido() const override { return registroOutro().Q_OutroAcerto.FieldByName("VALOR_LIQUIDO").asFloat(); }
    double Empresa() const override { return registroOutro().EmpresaLista(); }
    // Lines of an other settlement are not handled as transfers, so there is no transfer account
    // to offer either.
    bool Transferencia() const override { return false; }
    db::Value EmpenhoTransferencia() const override { return {}; }

private:
    TF_ItemFaturamentoDetalheSituacao& t_;
};

// The row's typed values, given back after a failed first save.
std::map<std::string, db::Value> fotoAcerto(const db::DataSet& a) {
    // Keyed by field name so that emTransacaoOutro can write the values back in a loop. Amounts
    // are left out because they are calculated again; a new header field that the user types has
    // to be added here to survive a failed first save.
    std::map<std::string, db::Value> f;
    for (const char* c : {"CODIGO_ENTIDADE", "PROPRIETARIO", "ID_PROPRIEDADE_RURAL", "DESCRICAO", "DATA_ICMS",
                          "CIDADE_ICMS", "ESPECIE_ICMS", "SERIE_ICMS", "DOCUMENTO_ICMS"})
        f[c] = a.FieldByName(c).value();
    return f;
}

} // namespace

// The caller owns the context, and Registro must stay alive as long as it does.
std::unique_ptr<ContextoRecalculoDesconto> CriaContextoOutroAcerto(TF_FaturamentoDetalheSituacao& Registro) {
    return std::make_unique<ContextoOutroAcerto>(Registro);
}

void MostraParametrosOutroAcerto(QWidget* Owner, TF_FaturamentoDetalheSituacao& Registro) {
    // The dialog gets a bare pointer, so the context is declared first and outlives the dialog,
    // which is freed on both ways out.
    std::unique_ptr<ContextoRecalculoDesconto> contexto = CriaContextoOutroAcerto(Registro);
    auto* dialogo = ui::create<TF_FaturamentoDetalheDesconto>(Owner);
    // The same letter that the context's Modo() returns; the two have to agree.
    dialogo->situacao_lote = "R";
    dialogo->Contexto = contexto.get();
    try {
        dialogo->ShowModal();
    } catch (...) {
        dialogo->Free();
        throw;
    }
    dialogo->Free();
}

// The base class builds the shared form; this constructor binds it to the other settlement, hides
// what does not apply and wires the queries. The detail queries stay closed until FormShow, when
// the settlement's key can be bound.
TF_ItemFaturamentoDetalheSituacao::TF_ItemFaturamentoDetalheSituacao(QWidget* Owner) : TCF_ItemFaturamentoDetalhe(Owner) {
    setObjectName(QStringLiteral("F_ItemFaturamentoDetalheSituacao"));
    setCaption(u("Detalhes do Acerto"));
    if (TF_FaturamentoDetalheSituacao* r = F_FaturamentoDetalheSituacao) {
        // The header and the ICMS statement only: the totals panel and the devolution default are
        // not an other settlement's.
        for (ui::DataAware* c : std::initializer_list<ui::DataAware*>{
                 RedivaDBDateTimeEdit1, DBEdit1, DBTextProprietario, DBEdit2, DBTextPropriedade, DBDateICMS,
                 DBEditCidadeICMS, DBEditEspecieICMS, DBEditSerieICMS, DBMemoDocumentoICMS})
            c->setDataSource(&r->DS_OutroAcerto);
        // The lots of the settlement current in the record before a new row is inserted.
        if (linhasOutro(r->Q_OutroAcerto)) ContaLotesAbatidos = ContaLotesOutroAcerto(r->Q_OutroAcerto.FieldByName("ID_ACERTO").asFloat());
    }
    // What the other settlement does not have.
    Panel5->setVisible(false);
    PageControl1->setPageVisible(TabSheet4, false);
    PageControl2->setPageVisible(TabSheet6, false);
    B_Novo->setVisible(false);
    Novo1->setVisible(false);
    B_Grava->setVisible(false);
    Grava1->setVisible(false);
    B_CalcularTFSA->setVisible(false);
    btnDisponibilidadeCaixa->setVisible(false);
    PanelTotais->setVisible(false);

    // Lots.
    Q_LotesAbatidos.setName("Q_LotesAbatidos");
    Q_LotesAbatidos.SQL().setText(SqlLotesOutroAcerto());
    Q_LotesAbatidos.AfterOpen = [](db::DataSet& ds) {
        if (db::Field* f = ds.FindField("QUANTIDADE")) f->setDisplayFormat("##,###");
    };
    DS_LotesAbatidos.setDataSet(&Q_LotesAbatidos);
    // The columns that came with the shared form go first, otherwise the new ones would be
    // appended to them.
    DBGrid1->clearColumns();
    DBGrid1->addColumn(QStringLiteral("ID_LOTE_ABATE"), u("Lote"), 70);
    DBGrid1->addColumn(QStringLiteral("DATA_ABATE"), u("Data Abate"), 90);
    DBGrid1->addColumn(QStringLiteral("ESPECIE"), u("Espécie(s)"), 260);
    DBGrid1->addColumn(QStringLiteral("QUANTIDADE"), u("Quantidade"), 80);
    DBGrid1->setDataSource(&DS_LotesAbatidos);
    SpeedButton4->OnClick = ui::handler(this, &TF_ItemFaturamentoDetalheSituacao::SpeedButton4Click);
    SpeedButton6->OnClick = ui::handler(this, &TF_ItemFaturamentoDetalheSituacao::SpeedButton6Click);
    // The menu entries use the buttons' handlers, so each handler repeats the enabled check of its
    // button.
    AdicionaLote1->OnClick = ui::handler(this, &TF_ItemFaturamentoDetalheSituacao::SpeedButton4Click);
    ExcluiLote1->OnClick = ui::handler(this, &TF_ItemFaturamentoDetalheSituacao::SpeedButton6Click);

    // Rancher and property.
    SpeedButton12->OnClick = ui::handler(this, &TF_ItemFaturamentoDetalheSituacao::SpeedButton12Click);
    SpeedButton9->OnClick = ui::handler(this, &TF_ItemFaturamentoDetalheSituacao::SpeedButton9Click);
    DBEdit1->OnExit = ui::handler(this, &TF_ItemFaturamentoDetalheSituacao::DBEdit1Exit);
    DBEdit2->OnExit = ui::handler(this, &TF_ItemFaturamentoDetalheSituacao::DBEdit2Exit);
    // Both codes are chosen in the search window, by button or F3, which limits them to owners and
    // properties that fit the order.
    DBEdit1->setReadOnly(true);
    DBEdit2->setReadOnly(true);
    DBEdit1->OnKeyDown = [this](QObject*, int& k, Qt::KeyboardModifiers) {
        if (k == Qt::Key_F3) SpeedButton12Click(SpeedButton12);
    };
    DBEdit2->OnKeyDown = [this](QObject*, int& k, Qt::KeyboardModifiers) {
        if (k == Qt::Key_F3) SpeedButton9Click(SpeedButton9);
    };

    // Payment lines.
    Q_FormaPagamento.setName("Q_FormaPagamento");
    Q_FormaPagamento.SQL().setText(SqlLinhasOutroAcerto());
    // Lines stay in the cache until the updates are applied through the statements below.
    Q_FormaPagamento.setCachedUpdates(true);
    Q_FormaPagamento.setUpdateObject(&Upd_FormaPagamento);
    // Writes fewer columns than the Pagamento tab: no note and no advance or occurrence amounts
    // per line.
    Upd_FormaPagamento.InsertSQL().setText(
        "insert into orbek_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, codigo_forma_pagamento,"
        " sequencial_especie_titulo, data, percentagem, valor, codigo_empenho, situacao_pagamento)"
        " values (:ID_ACERTO_FORMA_PAGAMENTO, :ID_ACERTO, :CODIGO_FORMA_PAGAMENTO, :SEQUENCIAL_ESPECIE_TITULO,"
        " :DATA, :PERCENTAGEM, :VALOR, :CODIGO_EMPENHO, :SITUACAO_PAGAMENTO)");
    // Settlement key and SITUACAO_PAGAMENTO are left out, so an altered line keeps the ones it was
    // inserted with.
    Upd_FormaPagamento.ModifySQL().setText(
        "update orbek_pec.acerto_forma_pagamento set codigo_forma_pagamento = :CODIGO_FORMA_PAGAMENTO,"
        " sequencial_especie_titulo = :SEQUENCIAL_ESPECIE_TITULO, data = :DATA,"
        " percentagem = :PERCENTAGEM, valor = :VALOR, codigo_empenho = :CODIGO_EMPENHO"
        " where id_acerto_forma_pagamento = :OLD_ID_ACERTO_FORMA_PAGAMENTO");
    Upd_FormaPagamento.DeleteSQL().setText(
        "delete from orbek_pec.acerto_forma_pagamento where id_acerto_forma_pagamento = :OLD_ID_ACERTO_FORMA_PAGAMENTO");
    Q_FormaPagamento.AfterOpen = [](db::DataSet& ds) {
        // Fields are looked up with FindField, so a column missing from the result is skipped and
        // the open goes on.
        for (const char* c : {"PERCENTAGEM", "VALOR", "VALOR_BRUTO", "VALOR_ADIANTAMENTO", "VALOR_OCORRENCIA"})
            if (db::Field* f = ds.FindField(c)) f->setDisplayFormat("##,###,##0.00");
        if (db::Field* f = ds.FindField("DATA")) f->setDisplayFormat("dd/mm/yyyy");
    };
    Q_FormaPagamento.AfterInsert = [this](db::DataSet& ds) { Q_FormaPagamentoAfterInsert(ds); };
    Q_FormaPagamento.BeforePost = [this](db::DataSet& ds) { Q_FormaPagamentoBeforePost(ds); };
    Q_FormaPagamento.AfterScroll = [this](db::DataSet&) { AjustaColunasPagamento(); };
    DS_FormaPagamento.setDataSet(&Q_FormaPagamento);
    DBGrid2->clearColumns();
    // AjustaColunasPagamento finds these by position: 4 to 6 are the parts it hides and shows, 7
    // is the net value. Keep the order and all eight.
    const std::pair<const char*, const char*> colunasPgto[] = {
        {"Forma Pagamento", "Forma"}, {"Descrição Espécie Titulo", "Espécie"}, {"PERCENTAGEM", "Porcentagem"},
        {"DATA", "Vencimento"}, {"VALOR_BRUTO", "Valor Total"}, {"VALOR_ADIANTAMENTO", "Adiantamento"},
        {"VALOR_OCORRENCIA", "Ocorrências"}, {"VALOR", "Valor Líquido"}};
    // The width of 80 is temporary; ReabrePagamentos has the real widths set once the lines are
    // open.
    for (const auto& [campo, titulo] : colunasPgto) DBGrid2->addColumn(u(campo), u(titulo), 80);
    DBGrid2->setDataSource(&DS_FormaPagamento);
    for (ui::SpeedButton* b : {SpeedButton1, SpeedButton2, SpeedButton5})
        b->OnClick = ui::handler(this, &TF_ItemFaturamentoDetalheSituacao::SpeedButton1Click);

    // Advances.
    Q_AdiantamentosNotaEntrada.setName("Q_AdiantamentosNotaEntrada");
    // No cached updates and no write statements here: advances are removed by SpeedButton8Click
    // with a direct delete.
    Q_AdiantamentosNotaEntrada.SQL().setText(SqlAdiantamentosOutroAcerto());
    Q_AdiantamentosNotaEntrada.AfterOpen = [](db::DataSet& ds) {
        if (db::Field* f = ds.FindField("VALOR")) f->setDisplayFormat("##,###,##0.00");
    };
    DS_AdiantamentosNotaEntrada.setDataSet(&Q_AdiantamentosNotaEntrada);
    DBGrid3->clearColumns();
    DBGrid3->addColumn(QStringLiteral("TIPO"), u("Tipo"), 140);
    DBGrid3->addColumn(QStringLiteral("EMPENHO"), u("Conta Contábil"), 260);
    DBGrid3->addColumn(QStringLiteral("VALOR"), u("Valor"), 100);
    DBGrid3->setDataSource(&DS_AdiantamentosNotaEntrada);
    SpeedButton3->OnClick = ui::handler(this, &TF_ItemFaturamentoDetalheSituacao::SpeedButton3Click);
    SpeedButton8->OnClick = ui::handler(this, &TF_ItemFaturamentoDetalheSituacao::SpeedButton8Click);

    // Occurrences.
    Q_OcorrenciaAcerto.setName("Q_OcorrenciaAcerto");
    Q_OcorrenciaAcerto.SQL().setText(SqlOcorrenciasOutroAcerto());
    // Cached so that an occurrence and the settlement can be written in one transaction by the
    // AfterPost and AfterDelete handlers.
    Q_OcorrenciaAcerto.setCachedUpdates(true);
    Q_OcorrenciaAcerto.setUpdateObject(&UPD_OcorrenciaAcerto);
    UPD_OcorrenciaAcerto.InsertSQL().setText(
        "insert into orbek_pec.ocorrencia_acerto (id_ocorrencia_acerto, id_acerto, data, codigo_ocorrencia, observacao,"
        " valor) values (:ID_OCORRENCIA_ACERTO, :ID_ACERTO, :DATA, :CODIGO_OCORRENCIA, :OBSERVACAO, :VALOR)");
    UPD_OcorrenciaAcerto.ModifySQL().setText(
        "update orbek_pec.ocorrencia_acerto set id_ocorrencia_acerto = :ID_OCORRENCIA_ACERTO, id_acerto = :ID_ACERTO,"
        " data = :DATA, codigo_ocorrencia = :CODIGO_OCORRENCIA, observacao = :OBSERVACAO, valor = :VALOR"
        " where id_ocorrencia_acerto = :OLD_ID_OCORRENCIA_ACERTO");
    UPD_OcorrenciaAcerto.DeleteSQL().setText(
        "delete from orbek_pec.ocorrencia_acerto where id_ocorrencia_acerto = :OLD_ID_OCORRENCIA_ACERTO");
    Q_OcorrenciaAcerto.AfterOpen = [](db::DataSet& ds) {
        if (db::Field* f = ds.FindField("VALOR")) f->setDisplayFormat("##,###,##0.00");
        if (db::Field* f = ds.FindField("DATA")) f->setEditMask("!99/99/9999;1;_");
    };
    Q_OcorrenciaAcerto.AfterInsert = [this](db::DataSet& ds) { Q_OcorrenciaAcertoAfterInsert(ds); };
    // Posting a row runs the balance check first and then the write, so leaving an edited row
    // already saves it; there is no separate save step.
    Q_OcorrenciaAcerto.BeforePost = [this](db::DataSet& ds) { Q_OcorrenciaAcertoBeforePost(ds); };
    Q_OcorrenciaAcerto.AfterPost = [this](db::DataSet& ds) { Q_OcorrenciaAcertoAfterPost(ds); };
    Q_OcorrenciaAcerto.AfterDelete = [this](db::DataSet& ds) { Q_OcorrenciaAcertoAfterDelete(ds); };
    DS_OcorrenciaAcerto.setDataSet(&Q_OcorrenciaAcerto);
    // Typing alone does not start an edit; the row becomes editable through the include and alter
    // buttons.
    DS_OcorrenciaAcerto.setAutoEdit(false);
    DBGrid4->setDataSource(&DS_OcorrenciaAcerto);
    DBGrid4->setReadOnly(false);
    DBGrid4->setRowSelect(false);
    // The grid as a whole accepts typing, so these two columns are closed one by one.
    for (int i : {2, 3}) DBGrid4->column(i)->readOnly = true;
    DBGrid4->column(kColunaCodigoOcorrenciaOutro)->kind = ui::GridColumn::Kind::Button;
    DBGrid4->column(kColunaCodigoOcorrenciaOutro)->OnButtonClick = [this](QObject*) { PesquisaOcorrencia(); };
    DBGrid4->OnColExit = ui::handler(this, &TF_ItemFaturamentoDetalheSituacao::DBGrid4ColExit);
    DBGrid4->OnKeyDown = [this](QObject*, int& k, Qt::KeyboardModifiers) {
        if (k != Qt::Key_F3) return;
        // Clearing the key keeps the grid from handling F3 a second time.
        k = 0;
        PesquisaOcorrencia();
    };
    DBGrid4->OnCellStyle = [this](const ui::GridCell& cell, ui::CellStyle& style) {
        // The focused cell keeps its normal colours; the D and C colours apply to the others.
        if (cell.current && DBGrid4->hasFocus()) return;
        const std::string tipo = cell.valueOf(QStringLiteral("TIPO")).toString();
        if (tipo == "D") style.text = QColor(Qt::red);
        else if (tipo == "C") style.text = QColor(Qt::blue);
    };
    SpeedButton16->setVisible(true);
    // SpeedButton10Click takes SpeedButton11 as delete, SpeedButton16 as alter and anything else
    // as include.
    for (ui::SpeedButton* b : {SpeedButton10, SpeedButton11, SpeedButton16})
        b->OnClick = ui::handler(this, &TF_ItemFaturamentoDetalheSituacao::SpeedButton10Click);

    AliquotaFunrural1 = PopupMenu1->addItem(QStringLiteral("AliquotaFunrural1"), u("Aliquota Funrural"),
                                            QKeySequence(Qt::CTRL | Qt::Key_A),
                                            ui::handler(this, &TF_ItemFaturamentoDetalheSituacao::AliquotaFunrural1Click));
    AliquotaFunrural1->setVisible(false);
}

// The handlers capture this. They are cleared before the members go, so a query that closes during
// destruction cannot call into a screen that is half gone.
TF_ItemFaturamentoDetalheSituacao::~TF_ItemFaturamentoDetalheSituacao() {
    for (db::Query* q : {&Q_FormaPagamento, &Q_OcorrenciaAcerto, &Q_LotesAbatidos, &Q_AdiantamentosNotaEntrada}) {
        q->AfterOpen = nullptr;
        q->AfterInsert = nullptr;
        q->BeforePost = nullptr;
        q->AfterPost = nullptr;
        q->AfterDelete = nullptr;
        q->AfterScroll = nullptr;
    }
}

// ---- Context ----

TF_FaturamentoDetalheSituacao* TF_ItemFaturamentoDetalheSituacao::Registro() const { return F_FaturamentoDetalheSituacao; }
// Returns the record's own query, not a copy: moving or editing it here moves or edits it there
// too. Throws a Refusal when the record is closed.
db::Query& TF_ItemFaturamentoDetalheSituacao::acerto() const { return registroOutro().Q_OutroAcerto; }
// True for a new settlement until its first post; saving a lot, an occurrence or the first payment
// line ends it.
bool TF_ItemFaturamentoDetalheSituacao::inserindo() const { return acerto().State() == db::DataSetState::Insert; }
double TF_ItemFaturamentoDetalheSituacao::ordem() const { return registroOutro().OrdemLista(); }
double TF_ItemFaturamentoDetalheSituacao::empresa() const { return registroOutro().EmpresaLista(); }

double TF_ItemFaturamentoDetalheSituacao::Redonda(unsigned char casas, double VR) {
    const double f = std::pow(10.0, casas);
    return std::nearbyint(VR * f) / f;
}

// The key is read from the settlement row at each call, so the grid follows the row that is
// current now.
void TF_ItemFaturamentoDetalheSituacao::AtivaQuery() {
    Q_LotesAbatidos.Close();
    Q_LotesAbatidos.ParamByName("ID_ACERTO").setValue(acerto().FieldByName("ID_ACERTO").value());
    Q_LotesAbatidos.Open();
}

void TF_ItemFaturamentoDetalheSituacao::ReabrePagamentos() {
    Q_FormaPagamento.Close();
    Q_FormaPagamento.ParamByName("ID_ACERTO").setValue(acerto().FieldByName("ID_ACERTO").value());
    Q_FormaPagamento.Open();
    // Called outright so that the layout is right even if opening an empty result triggers no
    // scroll.
    AjustaColunasPagamento();
}

// Bound to both the note and the settlement, so it has to be run again whenever either key
// changes.
void TF_ItemFaturamentoDetalheSituacao::ReabreAdiantamentos() {
    Q_AdiantamentosNotaEntrada.Close();
    Q_AdiantamentosNotaEntrada.ParamByName("SEQUENCIAL_NOTA_ENTRADA").setValue(acerto().FieldByName("SEQUENCIAL_NOTA_ENTRADA").value());
    Q_AdiantamentosNotaEntrada.ParamByName("ID_ACERTO").setValue(acerto().FieldByName("ID_ACERTO").value());
    Q_AdiantamentosNotaEntrada.Open();
}

void TF_ItemFaturamentoDetalheSituacao::ReabreOcorrencias() {
    Q_OcorrenciaAcerto.Close();
    Q_OcorrenciaAcerto.ParamByName("ID_ACERTO").setValue(acerto().FieldByName("ID_ACERTO").value());
    Q_OcorrenciaAcerto.Open();
}

// ---- Showing ----

void TF_ItemFaturamentoDetalheSituacao::FormShow(QObject* Sender) {
    TCF_ItemFaturamentoDetalhe::FormShow(Sender);
    TF_FaturamentoDetalheSituacao& r = registroOutro();
    db::Query& a = acerto();
    ReabreAdiantamentos();
    ReabreOcorrencias();
    if (inserindo()) {
        // The totals belong to the screen and calculaLote adds to them, so a new settlement has to
        // start from zero.
        valor_bruto = subtotal = adiantamento = total_liquido = 0;
        r.exclusao = 0;
    } else {
        subtotal = a.FieldByName("VALOR_BRUTO").asFloat();
        total_liquido = a.FieldByName("VALOR_LIQUIDO").asFloat();
    }
    // The lots have to be loaded before the automatic choices below, because those can add a lot
    // and that step looks at the lots grid.
    AtivaQuery();
    ReabrePagamentos();
    if (inserindo()) {
        const std::vector<double> donos = ProprietariosComNotas(ordem(), TipoEntidadeProprietario());
        // Just a single candidate is filled in; with none, or with two or more, the choice stays
        // with the user.
        if (donos.size() == 1) {
            a.FieldByName("CODIGO_ENTIDADE").setAsFloat(donos.front());
            DBEdit1Exit(DBEdit1);
        }
        // Asked after the owner was filled in, since the properties depend on it.
        const std::vector<double> propriedades =
            PropriedadesRecebimentoOutroAcerto(ordem(), a.FieldByName("CODIGO_ENTIDADE").asFloat());
        if (propriedades.size() == 1) {
            a.FieldByName("ID_PROPRIEDADE_RURAL").setAsFloat(propriedades.front());
            // This can go further than the description: with one lot available it adds that lot
            // and saves the settlement, so inserindo() may be false from here on.
            DBEdit2Exit(DBEdit2);
        }
    }
    // A closed settlement can still be viewed; the choices, the lots and the payment lines are
    // switched off.
    if (a.FieldByName("ENCERRADO").asFloat() == 1) {
        for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton12, SpeedButton9, SpeedButton4, SpeedButton6,
                                                          SpeedButton1, SpeedButton2, SpeedButton5})
            w->setEnabled(false);
        for (ui::MenuItem* m : {Novo1, Grava1, Adiciona1, Modifica1, Exclui1, AdicionaLote1, ExcluiLote1}) m->setEnabled(false);
    }
    // Tested again because the row may have been saved a few lines above; VALOR_DESPESAS then
    // holds the value just written from desconto_pf.
    if (!inserindo()) r.desconto_pf = a.FieldByName("VALOR_DESPESAS").asFloat();
    habilitaEdicao();
    PageControl1->setActivePage(TabSheet2);
}

// Any ENCERRADO other than 1 counts as open. It covers the lot controls alone and is repeated
// after a change of property.
void TF_ItemFaturamentoDetalheSituacao::habilitaEdicao() {
    const bool aberto = acerto().FieldByName("ENCERRADO").asFloat() != 1;
    SpeedButton4->setEnabled(aberto);
    SpeedButton6->setEnabled(aberto);
    AdicionaLote1->setEnabled(aberto);
    ExcluiLote1->setEnabled(aberto);
}

void TF_ItemFaturamentoDetalheSituacao::B_SairClick(QObject* Sender) {
    // An occurrence being typed is saved before leaving. If its check refuses it, the exception
    // stops here and the screen stays open.
    if (editandoOutro(Q_OcorrenciaAcerto)) Q_OcorrenciaAcerto.Post();
    TCF_ItemFaturamentoDetalhe::B_SairClick(Sender);
}

// ---- Rancher and property ----

void TF_ItemFaturamentoDetalheSituacao::SpeedButton12Click(QObject*) {
    // F3 also leads here and works without the button, so the enabled state has to be checked in
    // the code.
    if (!SpeedButton12->isEnabled()) return;
    // The search window is created on first use and shared from then on; it has no owner, so it
    // outlasts this screen.
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
    // When the order has producer notes, only their entities are listed; without notes, every
    // entity of the owner type is. An order with notes of entities 7 and 9 offers those two.
    const db::Value escolhido = F_PesquisaGlobal5->Open(
        "select e.codigo_entidade as \"Entidade\", e.nome as \"Nome\", e.cpf_cnpj as \"CPF_CNPJ\""
        "  from orbek_ven.entidade e"
        " where exists (select 1 from orbek_ven.relacionamento_entidade r"
        "                where r.id_entidade = e.id_entidade and r.id_tipo_entidade = :TIPO::double precision)"
        "   and (not exists (select 1 from orbek_pec.nota_fiscal_produtor n where n.id_ordem_compra_gado = :ORDEM::double precision)"
        "        or exists (select 1 from orbek_pec.nota_fiscal_produtor n where n.id_ordem_compra_gado = :ORDEM::double precision"
        "                    and n.id_entidade = e.id_entidade))",
        1, 2, 2, pgWordSearch, {}, {{"TIPO", db::Value(TipoEntidadeProprietario())}, {"ORDEM", db::Value(ordem())}});
    // Closing the search without a choice leaves the row as it was.
    if (escolhido.isNullOrEmpty()) return;
    db::Query& a = acerto();
    // Only a row in Browse needs Edit; a new row must stay in Insert, because inserindo() depends
    // on it.
    if (a.State() == db::DataSetState::Browse) a.Edit();
    a.FieldByName("CODIGO_ENTIDADE").setValue(escolhido);
    // Assigning the field from code does not fire the control's exit event, so the name is filled
    // by calling the handler.
    DBEdit1Exit(DBEdit1);
}

void TF_ItemFaturamentoDetalheSituacao::DBEdit1Exit(QObject*) {
    db::Query& a = acerto();
    const double codigo = a.FieldByName("CODIGO_ENTIDADE").asFloat();
    // Without a code, or with an unknown one, the name already in the row stays.
    if (codigo == 0) return;
    db::Query q;
    // Several entities may share a code; the order and the limit make the lowest id win each time.
    AbreConsultaAcerto(q, "select nome from orbek_ven.entidade where codigo_entidade = :C::double precision order by id_entidade limit 1",
                       {{"C", db::Value(codigo)}});
    if (q.IsEmpty()) return;
    if (a.State() == db::DataSetState::Browse) a.Edit();
    a.FieldByName("PROPRIETARIO").setValue(q.Fields(0).value());
}

void TF_ItemFaturamentoDetalheSituacao::SpeedButton9Click(QObject*) {
    if (!SpeedButton9->isEnabled()) return;
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
    // Properties of the chosen owner, narrowed to those on the order's producer notes when there
    // are any, as in the owner search.
    const db::Value escolhido = F_PesquisaGlobal5->Open(
        "select p.id_propriedade_rural as \"Propriedade Rural\", p.descricao as \"Descrição\", p.cep as \"Cep\","
        " p.cnpj_propriedade as \"CNPJ\", p.endereco as \"Endereço\", p.telefone as \"Telefone\""
        "  from orbek_pec.propriedade_rural p"
        "  join orbek_ven.entidade e on e.id_entidade = p.id_entidade"
        " where e.codigo_entidade = :CODIGO::double precision"
        "   and (not exists (select 1 from orbek_pec.nota_fiscal_produtor n where n.id_ordem_compra_gado = :ORDEM::double precision)"
        "        or exists (select 1 from orbek_pec.nota_fiscal_produtor n where n.id_ordem_compra_gado = :ORDEM::double precision"
        "                    and n.id_propriedade_rural = p.id_propriedade_rural))",
        1, 2, 1, pgWordSearch, {},
        {{"CODIGO", acerto().FieldByName("CODIGO_ENTIDADE").value()}, {"ORDEM", db::Value(ordem())}});
    // Nothing chosen, nothing changed: the row is not even put into edit.
    if (escolhido.isNullOrEmpty()) return;
    db::Query& a = acerto();
    if (a.State() == db::DataSetState::Browse) a.Edit();
    a.FieldByName("ID_PROPRIEDADE_RURAL").setValue(escolhido);
    DBEdit2Exit(DBEdit2);
}

void TF_ItemFaturamentoDetalheSituacao::DBEdit2Exit(QObject*) {
    db::Query& a = acerto();
    db::Query q;
    AbreConsultaAcerto(q, "select descricao from orbek_pec.propriedade_rural where id_propriedade_rural = :P::double precision",
                       {{"P", a.FieldByName("ID_PROPRIEDADE_RURAL").value()}});
    if (a.State() == db::DataSetState::Browse) a.Edit();
    // An unknown property empties the description, unlike the owner's name, which is kept.
    a.FieldByName("DESCRICAO").setValue(q.IsEmpty() ? db::Value() : q.Fields(0).value());
    habilitaEdicao();
    // On a new settlement a single available lot is added at once. SpeedButton4Click tests the
    // same condition and then takes the lot without opening the search.
    if (inserindo() && ContaLotesDisponiveisOutroAcerto(ordem(), a.FieldByName("ID_PROPRIEDADE_RURAL").asFloat()) == 1)
        SpeedButton4Click(SpeedButton4);
}

// ---- Lots ----

bool TF_ItemFaturamentoDetalheSituacao::recusaAdiantamentos() {
    // Reopened first, so the decision rests on the advances stored now and not on what the grid
    // last showed. True means the warning was given and the caller has to stop before touching the
    // lots.
    ReabreAdiantamentos();
    if (Q_AdiantamentosNotaEntrada.IsEmpty()) return false;
    PageControl1->setActivePage(TabSheet2);
    ui::warning(u(kMsgAdiantamentosLancadosOutro), u("Atenção"));
    return true;
}

// Runs Passo in one transaction named by Ponto. If it throws, the screen's own state is put back
// as well, since a rollback does not reach variables, cached rows or open grids, and the exception
// goes on to the caller. Code after the call therefore runs only on success.
template <class F>
void TF_ItemFaturamentoDetalheSituacao::emTransacaoOutro(const char* Ponto, F&& Passo) {
    TF_FaturamentoDetalheSituacao& r = registroOutro();
    db::Query& a = acerto();
    // Taken before the step because calculaLote changes the situation to "A"; afterwards it would
    // no longer tell whether the settlement was new.
    const bool nova = r.situacao_outroacerto == "N";
    const std::string situacao = r.situacao_outroacerto;
    const double numeroLote = r.NumeroLote;
    const double idAcerto = a.FieldByName("ID_ACERTO").asFloat();
    // The typed fields are copied now, as the Cancel in the failure path throws them away.
    const auto foto = fotoAcerto(a);
    // Copies by value: the step changes the members themselves.
    const double vb = valor_bruto, st = subtotal, ad = adiantamento, tl = total_liquido;
    try {
        db::EmTransacao(db::databaseByAlias(db::kDataBaseAlias), Ponto, std::forward<F>(Passo));
    } catch (...) {
        // Nothing of the step stays: the row as stored (or a new row never written, as typed).
        r.situacao_outroacerto = situacao;
        r.NumeroLote = numeroLote;
        valor_bruto = vb;
        subtotal = st;
        adiantamento = ad;
        total_liquido = tl;
        // Cancel drops the edit in progress and CancelUpdates the posted changes still in the
        // cache; one does not cover the other.
        if (a.State() != db::DataSetState::Browse) a.Cancel();
        a.CancelUpdates();
        // A new settlement has no stored row to go back to, so a fresh one is inserted and gets
        // the typed fields again.
        if (nova) {
            a.Insert();
            for (const auto& [campo, valor] : foto) a.FieldByName(campo).setValue(valor);
        } else {
            // For a stored settlement the list is read again, which can move the cursor, so the
            // row is found by its key before editing goes on.
            r.AtivaQueryAcerto();
            a.Locate("ID_ACERTO", db::Value(idAcerto));
            r.EditaAcerto();
        }
        // The refused occurrence must not stay in the cache, or the next ApplyUpdates would send
        // it again.
        if (Q_OcorrenciaAcerto.Active() && Q_OcorrenciaAcerto.UpdatesPending()) Q_OcorrenciaAcerto.CancelUpdates();
        // The details come last: they take ID_ACERTO from the settlement row, which has to be in
        // place by now.
        AtivaQuery();
        ReabreOcorrencias();
        ReabrePagamentos();
        throw;
    }
}

// Puts a row in Browse into edit first, so the post has something to work on, and leaves a new row
// in Insert. It opens no transaction; its callers run it inside emTransacaoOutro.
void TF_ItemFaturamentoDetalheSituacao::gravaAcerto() {
    db::Query& a = acerto();
    if (a.State() == db::DataSetState::Browse) a.Edit();
    a.Post();
    a.ApplyUpdates();
    a.CommitUpdates();
}

// Adds one lot to the running totals, saves the settlement with them and links the lot. Lote 0
// means that no lot is left: the settlement is saved from the totals as they stand and no lot is
// touched. Has to run inside emTransacaoOutro, because it writes to three tables.
void TF_ItemFaturamentoDetalheSituacao::calculaLote(double Lote, bool Exclusao) {
    TF_FaturamentoDetalheSituacao& r = registroOutro();
    db::Query& a = acerto();
    // ContextoOutroAcerto::NumeroLote looks here first, so the discounts dialog works on this lot.
    r.NumeroLote = Lote;
    TotaisOutroAcerto t{valor_bruto, subtotal, adiantamento, total_liquido};
    // Lot 0 contributes a value of 0. The record's advance and discount are brought in here, so
    // they have to be up to date before a lot is calculated.
    t = SomaLoteOutroAcerto(t, Lote != 0 ? ValorLoteOutroAcerto(Lote, empresa()) : 0, r.adiantamento,
                            DeduzAcertoFinalOrdem(ordem()), ContaLotesAbatidos == 0, r.desconto_pf);
    valor_bruto = t.ValorBruto;
    subtotal = t.Subtotal;
    adiantamento = t.Adiantamento;
    total_liquido = t.TotalLiquido;
    if (a.State() == db::DataSetState::Browse) a.Edit();
    // What is stored as gross depends on the owner's entity type, so it can differ from the
    // screen's valor_bruto.
    a.FieldByName("VALOR_BRUTO").setAsFloat(ValorBrutoOutroAcerto(TipoEntidadeCodigo(a.FieldByName("CODIGO_ENTIDADE").asFloat()), t));
    // Earlier amounts in these fields do not carry over to a new calculation.
    for (const char* c : {"ICMS_ORIGEM", "ALIQUOTA_FUNRURAL", "VALOR_FUNRURAL"}) a.FieldByName(c).setAsFloat(0);
    a.FieldByName("VALOR_ADIANTAMENTO").setAsFloat(adiantamento);
    a.FieldByName("VALOR_LIQUIDO").setAsFloat(total_liquido);
    a.FieldByName("VALOR_DESPESAS").setAsFloat(r.desconto_pf);
    // The settlement is written before the lot is linked, because a new one must be in its table
    // before acerto_lote can refer to it.
    gravaAcerto();
    // From here the settlement counts as existing. If a later statement fails, emTransacaoOutro
    // sets the previous situation again.
    r.situacao_outroacerto = "A";
    const double idAcerto = a.FieldByName("ID_ACERTO").asFloat();
    db::Database& b = db::databaseByAlias(db::kDataBaseAlias);
    if (Lote != 0) {
        b.execute("update orbek_pec.lote_abate set integral = $1 where id_lote_abate = $2",
                  {db::Value(LoteIntegralOutroAcerto(Lote)), db::Value(Lote)});
        // In a removal, the lot calculated here is one that stays and is linked already; another
        // insert would link it twice.
        if (!Exclusao)
            b.execute("insert into orbek_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate)"
                      " values (nextval('orbek_pec.sq_acerto_lote'), $1, $2)",
                      {db::Value(idAcerto), db::Value(Lote)});
    }
    // Read inside the transaction, so the grid already shows the new link.
    AtivaQuery();
}

void TF_ItemFaturamentoDetalheSituacao::SpeedButton4Click(QObject*) {
    TF_FaturamentoDetalheSituacao& r = registroOutro();
    // The menu and the property field lead here too, so the button's state is checked in code; a
    // removal in progress, exclusao 1, passes even with the button disabled.
    if (!SpeedButton4->isEnabled() && r.exclusao != 1) return;
    if (recusaAdiantamentos()) return;
    db::Query& a = acerto();
    const double propriedade = a.FieldByName("ID_PROPRIEDADE_RURAL").asFloat();
    double lote = 0;
    // With one lot free for a new settlement there is nothing to choose; otherwise the search
    // opens, and leaving it empty ends the action with nothing changed.
    if (inserindo() && ContaLotesDisponiveisOutroAcerto(ordem(), propriedade) == 1) {
        lote = LoteDisponivelOutroAcerto(ordem(), propriedade);
    } else {
        if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
        const db::Value escolhido = F_PesquisaGlobal5->Open(SqlPesquisaLotesOutroAcerto(), 1, 1, 4, pgWordSearch, {},
                                                            {{"ORDEM", db::Value(ordem())}, {"PROPRIEDADE", db::Value(propriedade)}});
        if (escolhido.isNullOrEmpty()) return;
        lote = escolhido.toDouble();
    }
    // A partial lot in the grid (or none) starts the totals afresh.
    if (!linhasOutro(Q_LotesAbatidos) || Q_LotesAbatidos.FieldByName("INTEGRAL").asFloat() == 0)
        valor_bruto = subtotal = adiantamento = total_liquido = 0;
    emTransacaoOutro("inclui_lote_outro", [&] { calculaLote(lote, false); });
    // The save left the row posted, so it is opened for editing again.
    r.EditaAcerto();
}

void TF_ItemFaturamentoDetalheSituacao::SpeedButton6Click(QObject*) {
    TF_FaturamentoDetalheSituacao& r = registroOutro();
    if (!SpeedButton6->isEnabled()) return;
    if (recusaAdiantamentos()) return;
    if (!linhasOutro(Q_LotesAbatidos)) return;
    // Lot, INTEGRAL and settlement key are read now; the reopening inside the step moves the grid
    // to another lot.
    const double removido = Q_LotesAbatidos.FieldByName("ID_LOTE_ABATE").asFloat();
    const bool parcial = Q_LotesAbatidos.FieldByName("INTEGRAL").asFloat() == 0;
    const double idAcerto = acerto().FieldByName("ID_ACERTO").asFloat();
    // Stays at 1 for the duration of the removal and goes back to 0 on success and on failure
    // alike.
    r.exclusao = 1;
    try {
        // The removal, the recalculation from the lot now current and the save are one unit.
        emTransacaoOutro("exclui_lote_outro", [&] {
            db::Database& b = db::databaseByAlias(db::kDataBaseAlias);
            // A partial lot that leaves the settlement is marked whole again.
            if (parcial) b.execute("update orbek_pec.lote_abate set integral = 1 where id_lote_abate = $1", {db::Value(removido)});
            b.execute("delete from orbek_pec.acerto_lote where id_acerto = $1 and id_lote_abate = $2",
                      {db::Value(idAcerto), db::Value(removido)});
            ReabreOcorrencias();
            // Reopened after the delete and inside the same transaction, so the next line sees
            // just the lots that remain.
            AtivaQuery();
            // With lots 12 and 15, removing 12 leaves 15 current: the totals go to zero and
            // calculaLote(15, true) builds them again. If the removed lot was the last one, lote
            // is 0 and the settlement is saved without any.
            const double lote = linhasOutro(Q_LotesAbatidos) ? Q_LotesAbatidos.FieldByName("ID_LOTE_ABATE").asFloat() : 0;
            valor_bruto = subtotal = adiantamento = total_liquido = 0;
            calculaLote(lote, true);
        });
    } catch (...) {
        r.exclusao = 0;
        throw;
    }
    r.exclusao = 0;
    r.EditaAcerto();
}

// ---- Payment lines ----

void TF_ItemFaturamentoDetalheSituacao::SpeedButton1Click(QObject* Sender) {
    // A payment line carries the settlement's ID_ACERTO, so a new settlement is stored before the
    // dialog opens. If that fails, the exception ends the action and no dialog appears.
    if (inserindo()) {
        emTransacaoOutro("grava_outro_acerto", [&] { gravaAcerto(); });
        registroOutro().EditaAcerto();
    }
    // Has to outlive the dialog, which is freed in depois while this object is still on the stack.
    AberturaPagamentoOutro abertura(*this);
    auto* dialogo = ui::create<TF_DetalheAcertoFormaPagamentoSituacao>(this, &abertura);
    DialogoPagamento = dialogo;
    // Shared by both ways out. The pointer goes to null before the dialog is freed, because the
    // BeforePost handler reads it; the lines are then read again from the database.
    const auto depois = [&] {
        DialogoPagamento = nullptr;
        dialogo->Free();
        ReabrePagamentos();
        registroOutro().EditaAcerto();
    };
    try {
        if (Sender == SpeedButton5) {
            if (linhasOutro(Q_FormaPagamento)) dialogo->ExcluiRegistro(Q_FormaPagamento, true, ui::mrNone);
        } else if (Sender == SpeedButton2) {
            // The situation is set before the dialog runs, which asks for it through
            // SituacaoLinha; a delete has no need of it.
            situacao_pagamento = "A";
            if (linhasOutro(Q_FormaPagamento)) dialogo->AlteraRegistro(Q_FormaPagamento);
        } else {
            situacao_pagamento = "N";
            dialogo->NovoRegistro(Q_FormaPagamento);
        }
    } catch (...) {
        depois();
        throw;
    }
    depois();
}

void TF_ItemFaturamentoDetalheSituacao::Q_FormaPagamentoAfterInsert(db::DataSet& ds) {
    ds.FieldByName("ID_ACERTO_FORMA_PAGAMENTO").setAsFloat(ProximaSequencia("ORBEK_PEC.SQ_ACERTO_FORMA_PAGAMENTO"));
    ds.FieldByName("ID_ACERTO").setValue(acerto().FieldByName("ID_ACERTO").value());
    // Marks the line as belonging to an other settlement; the Pagamento tab writes "C".
    ds.FieldByName("SITUACAO_PAGAMENTO").setAsString("R");
}

// Takes the title kind from the dialog and checks the account. There is no percentage ceiling, no
// shift of the due date and no completion of amounts here, unlike the Pagamento tab's handler.
void TF_ItemFaturamentoDetalheSituacao::Q_FormaPagamentoBeforePost(db::DataSet& ds) {
    TCF_DetalheAcertoFormaPagamento* d = DialogoPagamento;
    if (!d) return;  // only the line dialog saves lines
    ds.FieldByName("SEQUENCIAL_ESPECIE_TITULO").setValue(d->EspecieEscolhida());
    if (d->plano_contas_unificado == 1 && !ds.FieldByName("CODIGO_EMPENHO").isNull() &&
        !ContaContabilValida(ds.FieldByName("CODIGO_EMPENHO").asFloat(), empresa()))
        throw Refusal(kMsgContaContabilInvalidaEmpresa);
}

void TF_ItemFaturamentoDetalheSituacao::AjustaColunasPagamento() {
    // The code below addresses columns 0 to 7, so with fewer than eight it has to stop here.
    if (!Q_FormaPagamento.Active() || DBGrid2->columns().size() < 8) return;
    // The current line decides: an advance or an occurrence other than 0 shows gross, advance and
    // occurrences, and otherwise the grid keeps five columns.
    const bool partes = !Q_FormaPagamento.IsEmpty() && (Q_FormaPagamento.FieldByName("VALOR_ADIANTAMENTO").asFloat() != 0 ||
                                                        Q_FormaPagamento.FieldByName("VALOR_OCORRENCIA").asFloat() != 0);
    for (int i : {4, 5, 6}) DBGrid2->column(i)->setVisible(partes);
    // Both lists have eight entries, hidden columns included, because the loop takes one width per
    // column.
    const std::vector<int> larguras = partes ? std::vector<int>{74, 95, 80, 78, 70, 80, 82, 90}
                                             : std::vector<int>{120, 200, 100, 100, 70, 80, 82, 130};
    for (int i = 0; i < 8; ++i) {
        DBGrid2->column(i)->width = larguras[static_cast<size_t>(i)];
        DBGrid2->column(i)->changed();
    }
}

// ---- Occurrences ----

void TF_ItemFaturamentoDetalheSituacao::SpeedButton10Click(QObject* Sender) {
    if (Sender == SpeedButton11) {
        if (!linhasOutro(Q_OcorrenciaAcerto)) return;
        // Any answer but yes, closing the box included, keeps the occurrence.
        if (ui::messageDlg(u(kMsgConfirmaExclusaoOcorrencia), ui::MsgType::Warning, ui::mbYesNo, ui::mrNone, u("Atenção")) !=
            ui::mrYes)
            return;
        // The delete reaches the database at once through Q_OcorrenciaAcertoAfterDelete.
        Q_OcorrenciaAcerto.Delete();
        return;
    }
    if (Sender == SpeedButton16) {
        if (!linhasOutro(Q_OcorrenciaAcerto)) return;
        // Needed before the focus moves, since the grid does not enter edit by itself.
        Q_OcorrenciaAcerto.Edit();
        DBGrid4->setFocus();
        DBGrid4->setSelectedIndex(5);
        return;
    }
    Q_OcorrenciaAcerto.Insert();
    DBGrid4->setFocus();
    DBGrid4->setSelectedIndex(0);
}

void TF_ItemFaturamentoDetalheSituacao::Q_OcorrenciaAcertoAfterInsert(db::DataSet& ds) {
    // The key is given at insert and not at save: the balance check before the post uses it to
    // leave this occurrence out of the others.
    ds.FieldByName("ID_OCORRENCIA_ACERTO").setAsFloat(ProximaSequencia("Orbek_Pec.Sq_ocorrencia_acerto"));
    ds.FieldByName("ID_ACERTO").setValue(acerto().FieldByName("ID_ACERTO").value());
}

// Checks the code as the cursor leaves its column. For an unknown code the cursor is put back and
// Abort ends the event without a second message.
void TF_ItemFaturamentoDetalheSituacao::DBGrid4ColExit(QObject*) {
    if (!editandoOutro(Q_OcorrenciaAcerto)) return;
    if (DBGrid4->SelectedIndex() != kColunaCodigoOcorrenciaOutro) return;
    if (!PreencheOcorrenciaPeloCodigo(Q_OcorrenciaAcerto)) {
        ui::warning(u(kMsgOcorrenciaNaoCadastrada), u("Atenção"));
        DBGrid4->setSelectedIndex(kColunaCodigoOcorrenciaOutro);
        Abort();
    }
}

void TF_ItemFaturamentoDetalheSituacao::PesquisaOcorrencia() {
    // The search fills the row being edited, so F3 or the cell button does nothing while the row
    // is just being viewed.
    if (!editandoOutro(Q_OcorrenciaAcerto)) return;
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
    const db::Value escolhido = F_PesquisaGlobal5->Open(
        "select codigo_ocorrencia as \"Código\", descricao as \"Ocorrência\" from orbek_pec.ocorrencia", 1, 1, 1,
        pgWordSearch);
    if (escolhido.isNullOrEmpty()) return;
    Q_OcorrenciaAcerto.FieldByName("CODIGO_OCORRENCIA").setValue(escolhido);
    // Goes past the two read-only columns to the next one that takes typing.
    DBGrid4->setSelectedIndex(kColunaObservacaoOcorrenciaOutro);
}

void TF_ItemFaturamentoDetalheSituacao::Q_OcorrenciaAcertoBeforePost(db::DataSet& ds) {
    // Completes the row from the catalogue before the check, which needs the catalogue's Tipo to
    // weigh the value.
    const OcorrenciaCatalogo o = CompletaOcorrencia(ds);
    // The balance leaves out this occurrence, so altering one from 100 to 120 counts 120 and not
    // 220.
    const double outras = SaldoOutrasOcorrenciasAcerto(acerto().FieldByName("ID_ACERTO").asFloat(),
                                                       ds.FieldByName("ID_OCORRENCIA_ACERTO").value());
    // The throw comes before the post, so a refused occurrence stays in the grid for correction
    // and nothing is written.
    if (SaldoOcorrenciaNegativo(outras, o.Tipo, ds.FieldByName("VALOR").asFloat(), acerto().FieldByName("VALOR_LIQUIDO").asFloat()))
        throw Refusal(kMsgSaldoOcorrencia, Refusal::Kind::Warning, "Atenção");
}

void TF_ItemFaturamentoDetalheSituacao::Q_OcorrenciaAcertoAfterPost(db::DataSet&) {
    // The settlement first (a new one is written by its first post), then the occurrence, in one
    // transaction.
    emTransacaoOutro("ocorrencia_outro", [&] {
        gravaAcerto();
        Q_OcorrenciaAcerto.ApplyUpdates();
    });
    // The cache is cleared after the transaction has ended. Done inside, a failed commit would
    // leave emTransacaoOutro no pending change to cancel.
    Q_OcorrenciaAcerto.CommitUpdates();
    registroOutro().EditaAcerto();
}

void TF_ItemFaturamentoDetalheSituacao::Q_OcorrenciaAcertoAfterDelete(db::DataSet&) {
    // A failure is shown like any other (the occurrence comes back, nothing is written).
    emTransacaoOutro("exclui_ocorrencia_outro", [&] {
        // The reverse of the order used on posting: a stored occurrence already has a stored
        // settlement, so nothing has to be written ahead of it.
        Q_OcorrenciaAcerto.ApplyUpdates();
        gravaAcerto();
    });
    Q_OcorrenciaAcerto.CommitUpdates();
    registroOutro().EditaAcerto();
}

// ---- Advances ----

void TF_ItemFaturamentoDetalheSituacao::SpeedButton3Click(QObject*) {
    // The lots are read again so that the check below rests on what is stored.
    AtivaQuery();
    if (Q_LotesAbatidos.IsEmpty()) {
        ui::warning(u(kMsgOcorrenciaSemLotes), u("Atenção"));
        return;
    }
    try {
        MostraParametrosOutroAcerto(this, registroOutro());
    } catch (...) {
        // The advances are read again after a failure too, so the grid shows what is in the table
        // whatever the dialog got done.
        ReabreAdiantamentos();
        throw;
    }
    ReabreAdiantamentos();
    // The payment lines are reloaded along with the advances once the dialog has closed normally.
    ReabrePagamentos();
}

void TF_ItemFaturamentoDetalheSituacao::SpeedButton8Click(QObject*) {
    // Looks at the stored advances first, so there is no question to confirm when there is nothing
    // to delete.
    ReabreAdiantamentos();
    if (Q_AdiantamentosNotaEntrada.IsEmpty()) return;
    if (ui::messageDlg(u(kMsgConfirmaExclusaoAdiantamentos), ui::MsgType::Warning, ui::mbYesNo, ui::mrNone, u("Atenção")) !=
        ui::mrYes)
        return;
    TF_FaturamentoDetalheSituacao& r = registroOutro();
    db::Query& a = acerto();
    const double idAcerto = a.FieldByName("ID_ACERTO").asFloat();
    try {
        emTransacaoOutro("exclui_adiantamentos_outro", [&] {
            // Worked out before the row is changed, because the rate and ICMS_ORIGEM are taken
            // from its current fields.
            const ValoresSemAdiantamento v = ValoresSemAdiantamentos(idAcerto, ordem(), empresa(),
                                                                     a.FieldByName("ALIQUOTA_FUNRURAL").asFloat(),
                                                                     a.FieldByName("ICMS_ORIGEM").asFloat());
            if (a.State() == db::DataSetState::Browse) a.Edit();
            a.FieldByName("VALOR_BRUTO").setAsFloat(v.ValorBruto);
            a.FieldByName("VALOR_ADIANTAMENTO").setAsFloat(0);
            a.FieldByName("VALOR_LIQUIDO").setAsFloat(v.ValorLiquido);
            a.FieldByName("VALOR_DESPESAS").setAsFloat(0);
            a.FieldByName("VALOR_FUNRURAL").setAsFloat(v.Funrural);
            a.FieldByName("ADIANTAMENTO_COMPRA").setAsFloat(0);
            // Shares the transaction with the save below, so the advances cannot disappear while
            // the settlement keeps amounts that include them.
            db::databaseByAlias(db::kDataBaseAlias)
                .execute("delete from orbek_pec.adiantamento_nota_entrada where id_acerto = $1", {db::Value(idAcerto)});
            gravaAcerto();
        });
    } catch (...) {
        // By now emTransacaoOutro has loaded the stored row again, so the record's figures are
        // taken from it and agree with the database.
        r.desconto_pf = a.FieldByName("VALOR_DESPESAS").asFloat();
        r.adiantamento = a.FieldByName("VALOR_ADIANTAMENTO").asFloat();
        ReabreAdiantamentos();
        throw;
    }
    // Cleared only after the transaction succeeded. calculaLote reads both, so values left here
    // would come back with the next lot.
    r.desconto_pf = 0;
    r.adiantamento = 0;
    r.EditaAcerto();
    ReabreAdiantamentos();
}

void TF_ItemFaturamentoDetalheSituacao::AliquotaFunrural1Click(QObject*) {
    // Display only. The format shows up to four decimals and drops trailing zeros, so a rate of 2
    // appears as 2.
    ui::information(u("Alíquota Funrural: ") +
                    report::formatFloat(acerto().FieldByName("ALIQUOTA_FUNRURAL").asFloat(), u("0.####")));
}

} // namespace orbek
