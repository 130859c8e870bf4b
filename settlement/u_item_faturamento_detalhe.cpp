/*
 * Runs the detail screen of one settlement over data owned by other forms: header fields are read
 * and written through acerto(), the open record's Q_Acerto, while company and order come from the
 * current row of F_FaturamentoEntrada. The constructor sets SQL and handlers, and FormShow later
 * opens the queries with the settlement's keys, in an order where some reads need earlier ones. A
 * lookup ends in the same exit handler as typing, and that handler may go on to link producer
 * notes and add a lot. Whether Q_LotesAbatidos is empty steers much of the rest: the locked header
 * fields, the visible totals, and the delete on closing.
 */
#include "settlement/u_item_faturamento_detalhe.h"

#include "forms/u_login_faturamento.h"
#include "forms/u_pesquisa_global5.h"
#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "purchasing/u_disponibilidade_caixa_detalhe.h"
#include "settlement/faturamento_detalhe_regras.h"
#include "settlement/item_faturamento_regras.h"
#include "settlement/u_faturamento_detalhe.h"
#include "settlement/u_faturamento_entrada.h"
#include "settlement/u_faturamento_entrada_atalhos.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeySequence>

#include <cmath>

namespace orbek {

// FormCreate assigns this, so creating another instance makes it point to the newer one.
ui::FormRef<TF_ItemFaturamentoDetalhe> F_ItemFaturamentoDetalhe;

namespace {

using ui::u;

// Active() comes first, so a closed query answers false without being asked whether it is empty.
bool ativoItemFat(const db::Query& q) { return q.Active() && !q.IsEmpty(); }

// F3 in a code edit runs its lookup button.
ui::KeyEvent teclaF3ItemFat(ui::SpeedButton* busca) {
    return [busca](QObject*, int& k, Qt::KeyboardModifiers) {
        if (k != Qt::Key_F3) return;
        // The key is a reference, so the caller gets it back as 0; it is cleared before the click
        // and stays cleared whatever the lookup does.
        k = 0;
        busca->Click();
    };
}

} // namespace

// SQL set here has no parameter values yet; those are given when the queries are reopened for a
// settlement.
TF_ItemFaturamentoDetalhe::TF_ItemFaturamentoDetalhe(QWidget* Owner) : TCF_ItemFaturamentoDetalhe(Owner) {
    setObjectName(QStringLiteral("F_ItemFaturamentoDetalhe"));
    setCaption(u("Detalhe do Acerto"));

    Q_LotesAbatidos.setName("Q_LotesAbatidos");
    Q_LotesAbatidos.SQL().setLines(SqlLotesAbatidos());
    DS_LotesAbatidos.setDataSet(&Q_LotesAbatidos);
    DBGrid1->setDataSource(&DS_LotesAbatidos);
    // Runs on every open of the lots, so each AtivaQuery also refreshes which header fields are
    // locked.
    Q_LotesAbatidos.AfterOpen = [this](db::DataSet& ds) { Q_LotesAbatidosAfterOpen(ds); };

    ligaNotas();

    Q_NotaFiscalProdutor.setName("Q_NotaFiscalProdutor");
    Q_NotaFiscalProdutor.SQL().setText(
        "select n.id_nota_fiscal_produtor, n.numero_nota_fiscal_produtor, n.serie,"
        " trunc(n.data_emissao) as data_emissao, n.base_calculo_icms, n.valor_icms, n.valor_total"
        "  from orbek_pec.nota_fiscal_produtor n where n.id_acerto = :ID_ACERTO::double precision"
        " order by n.numero_nota_fiscal_produtor");
    DS_NotaFiscalProdutor.setDataSet(&Q_NotaFiscalProdutor);
    cxGrid2->setDataSource(&DS_NotaFiscalProdutor);

    ligaPagamento();

    Q_AdiantamentosNotaEntrada.setName("Q_AdiantamentosNotaEntrada");
    // The text column joins code and description: code 123 described as "Gado" shows "00000123 -
    // Gado", and a row without a code shows an empty text. For the type, the linked advance's own
    // type wins; "FINANCEIRO" fills in when there is none and the row has a payable title.
    Q_AdiantamentosNotaEntrada.SQL().setText(
        "select a.id_adiantamento_nota_entrada,"
        " case when a.codigo_empenho is null then '' else lpad(a.codigo_empenho::bigint::text, 8, '0') || ' - ' ||"
        "   coalesce(e.descricao, '') end::varchar(250) as empenho, a.valor,"
        " coalesce(ac.tipo, case when a.sequencial_titulo_pagar is not null then 'FINANCEIRO' end)::varchar(30) as tipo,"
        " a.sequencial_titulo_pagar, a.id_adiantamento_compra_gado"
        "  from orbek_pec.adiantamento_nota_entrada a"
        "  left join orbek_ger.empenho e on e.codigo_empenho = a.codigo_empenho"
        "  left join orbek_pec.adiantamento_compra_gado ac on ac.id_adiantamento_compra_gado = a.id_adiantamento_compra_gado"
        " where a.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA::double precision"
        " order by a.id_adiantamento_nota_entrada");
    DS_AdiantamentosNotaEntrada.setDataSet(&Q_AdiantamentosNotaEntrada);
    DBGrid3->setDataSource(&DS_AdiantamentosNotaEntrada);

    ligaOcorrencias();

    ligaDevolucoes();

    Q_Adiantamentos.setName("Q_Adiantamentos");
    Q_Adiantamentos.SQL().setText("select * from orbek_pec.adiantamento_compra_gado"
                                  " where id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision");
    Q_TempAdiantamentoNotaEntrada.setName("Q_TempAdiantamentoNotaEntrada");
    // The column id_adiantamento_compra_gado has two meanings: with titulo_pagar 1 it holds a
    // payable title's number, otherwise an advance's id, and the join follows whichever applies.
    // "FINANCEIRO" rows are not joined and answer deduz_acerto 1; other rows take the advance's
    // deduz_acerto_final, or 0 when no advance matches.
    Q_TempAdiantamentoNotaEntrada.SQL().setText(
        "select t.codigo_empenho, t.valor, t.tipo, t.id_adiantamento_compra_gado, t.titulo_pagar,"
        " case when t.tipo = 'FINANCEIRO' then 1 else nvl(ac.deduz_acerto_final, 0) end as deduz_acerto"
        "  from orbek_pec.temp_adiantamento_nota_entrada t"
        "  left join orbek_pec.adiantamento_compra_gado ac on t.tipo <> 'FINANCEIRO'"
        "   and ((t.titulo_pagar = 1 and ac.sequencial_titulo_pagar = t.id_adiantamento_compra_gado)"
        "     or (nvl(t.titulo_pagar, 0) = 0 and ac.id_adiantamento_compra_gado = t.id_adiantamento_compra_gado))"
        " where t.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision");
    Q_Entidade.setName("Q_Entidade");
    Q_Entidade.SQL().setText("select id_entidade, tipo_entidade from orbek_ven.entidade"
                             " where codigo_entidade = :CODIGO_ENTIDADE::double precision");

    SpeedButton12->OnClick = ui::handler(this, &TF_ItemFaturamentoDetalhe::SpeedButton12Click);
    SpeedButton9->OnClick = ui::handler(this, &TF_ItemFaturamentoDetalhe::SpeedButton9Click);
    DBEdit1->OnExit = ui::handler(this, &TF_ItemFaturamentoDetalhe::DBEdit1Exit);
    DBEdit2->OnExit = ui::handler(this, &TF_ItemFaturamentoDetalhe::DBEdit2Exit);
    // F3 goes through the button's Click, so typing users and mouse users run the same lookup
    // handler.
    DBEdit1->OnKeyDown = teclaF3ItemFat(SpeedButton12);
    DBEdit2->OnKeyDown = teclaF3ItemFat(SpeedButton9);
    for (ui::ControlBase* c : std::initializer_list<ui::ControlBase*>{DBDateICMS, DBEditCidadeICMS, DBEditEspecieICMS,
                                                                      DBEditSerieICMS})
        c->OnEnter = ui::handler(this, &TF_ItemFaturamentoDetalhe::ICMSEnter);
    Atalhos1->OnClick = ui::handler(this, &TF_ItemFaturamentoDetalhe::Atalhos1Click);
    btnDisponibilidadeCaixa->OnClick = ui::handler(this, &TF_ItemFaturamentoDetalhe::btnDisponibilidadeCaixaClick);

    // Adding and removing lots; the other editing actions come with their own screens.
    SpeedButton4->OnClick = ui::handler(this, &TF_ItemFaturamentoDetalhe::SpeedButton4Click);
    // Copies the handler, so it must follow the assignment above it; copied earlier, the menu item
    // would get whatever the button held before. The same goes for ExcluiLote1.
    AdicionaLote1->OnClick = SpeedButton4->OnClick;
    SpeedButton6->OnClick = ui::handler(this, &TF_ItemFaturamentoDetalhe::SpeedButton6Click);
    ExcluiLote1->OnClick = SpeedButton6->OnClick;
    ligaAdiantamentos();
}

// The handler captures this and the query outlives the destructor body, so clearing it keeps a
// late open from calling into a form already being torn down.
TF_ItemFaturamentoDetalhe::~TF_ItemFaturamentoDetalhe() { Q_LotesAbatidos.AfterOpen = nullptr; }

// ---- Context ----

TF_FaturamentoDetalhe* TF_ItemFaturamentoDetalhe::Registro() const { return F_FaturamentoDetalhe; }

// Throws instead of returning nothing, so callers can use the reference directly. Code that may
// run without the record, such as FormShow and Q_LotesAbatidosAfterOpen, tests Registro() first.
// The reference is writable from const methods because the query belongs to the record, not to
// this form.
db::Query& TF_ItemFaturamentoDetalhe::acerto() const {
    TF_FaturamentoDetalhe* r = Registro();
    if (!r) throw Refusal("O Detalhe do Acerto precisa do registro do Faturamento de Entrada aberto.");
    return r->Q_Acerto;
}

// Reads the live state of Q_Acerto, so the answer can change in the middle of a method once the
// settlement is saved. Without the record it throws, like acerto().
bool TF_ItemFaturamentoDetalhe::inserindo() const { return acerto().State() == db::DataSetState::Insert; }

// Gives 0 when the list form is absent or has no current row, so callers get a number instead of
// an error.
double TF_ItemFaturamentoDetalhe::empresa() const {
    TF_FaturamentoEntrada* l = F_FaturamentoEntrada;
    if (!l || !ativoItemFat(l->MainTable)) return 0;
    return l->MainTable.FieldByName("Empresa").asFloat();
}

// Follows the same rule as empresa(): 0 means no current order, and that 0 goes as it is into the
// queries by order.
double TF_ItemFaturamentoDetalhe::ordem() const {
    TF_FaturamentoEntrada* l = F_FaturamentoEntrada;
    if (!l || !ativoItemFat(l->MainTable)) return 0;
    return l->MainTable.FieldByName("Número Ordem Compra").asFloat();
}

// Closing first makes the query run again even when the value has not changed, which is how
// AtivaQuery picks up new lots. It sets one parameter; queries that also need the note are
// reopened by hand in FormShow.
void TF_ItemFaturamentoDetalhe::reabre(db::Query& q, const char* param, const db::Value& v) {
    q.Close();
    q.ParamByName(param).setValue(v);
    q.Open();
}

// Translates the header's CODIGO_ENTIDADE into ID_ENTIDADE, which the property searches filter by.
// Call it after the owner changes and before reading Q_Entidade, or the previous owner's id is
// used.
void TF_ItemFaturamentoDetalhe::leEntidade() {
    reabre(Q_Entidade, "CODIGO_ENTIDADE", acerto().FieldByName("CODIGO_ENTIDADE").value());
}

// ---- Creating, showing and closing ----

void TF_ItemFaturamentoDetalhe::FormCreate(QObject* Sender) {
    TCF_ItemFaturamentoDetalhe::FormCreate(Sender);
    F_ItemFaturamentoDetalhe = this;
    // Without an open record the binding waits for FormShow, which binds again in any case.
    if (TF_FaturamentoDetalhe* r = Registro()) LigaAcerto(&r->DS_Acerto);
}

// The order of steps matters: notes open before the advances that depend on the current note, the
// owner type is known before owners are searched, and the owner's id is read before the
// properties. Without a record it stops after the inherited part.
void TF_ItemFaturamentoDetalhe::FormShow(QObject* Sender) {
    TCF_ItemFaturamentoDetalhe::FormShow(Sender);
    TF_FaturamentoDetalhe* r = Registro();
    if (!r) return;
    db::Query& a = acerto();
    LigaAcerto(&r->DS_Acerto);
    lotesNaAbertura_ = false;
    // Remembered now because the insert state is lost once the settlement is saved, and FormClose
    // still has to know that it started as new.
    novoNaAbertura_ = inserindo();
    const db::Query& parametros = r->Q_Parametros;
    const double pj = a.FieldByName("ACERTO_PESSOA_JURIDICA").asFloat();
    const double somaDevolucao = db::NumeroOuZero(parametros, "SOMA_DEVOLUCAO_NOTA_ENTRADA");

    // Devolution treatment choices and their panel.
    AbreDevolucaoFinanceira();
    // A legal-entity settlement (1) shows the panel regardless of the parameter; a natural
    // person's (0) needs SOMA_DEVOLUCAO_NOTA_ENTRADA at 1.
    pnlDevolucaoFinanceira->setVisible(pj == 1 || (pj == 0 && somaDevolucao == 1));

    // TFSA button.
    if (db::NumeroOuZero(parametros, "TFSA_UTILIZA") == 1) {
        B_CalcularTFSA->setVisible(true);
        const db::Value tfsa = BuscaCampo("orbek_mat.nota_entrada", "DESCONTO_TFSA", "SEQUENCIAL_NOTA_ENTRADA", TextoSql(),
                                          a.FieldByName("SEQUENCIAL_NOTA_ENTRADA").value());
        // The caption reflects the stored discount: a note with DESCONTO_TFSA of 150 offers the
        // undo, while null, empty or 0 offers the calculation.
        B_CalcularTFSA->setText(!tfsa.isNullOrEmpty() && tfsa.toDouble() > 0 ? u("Desfazer &TFSA") : u("Calcular &TFSA"));
    } else {
        B_CalcularTFSA->setVisible(false);
    }

    const double idAcerto = a.FieldByName("ID_ACERTO").asFloat();
    r->conta_lotes = ContaLotesAcerto(idAcerto);
    gravouJustificativa = false;
    Atalhos1->setShortCut(QKeySequence::fromString(
        QString::fromStdString(parametros.Active() && !parametros.IsEmpty() ? parametros.FieldByName("FUNCAO").asString()
                                                                             : std::string())));

    reabre(Q_AcertoNotaFiscal, "ID_ACERTO", db::Value(idAcerto));
    reabre(Q_NotaFiscalProdutor, "ID_ACERTO", db::Value(idAcerto));
    // Takes the note from the current row of Q_AcertoNotaFiscal, so that query must be open
    // already; with no note the parameter is 0.
    reabre(Q_AdiantamentosNotaEntrada, "SEQUENCIAL_NOTA_ENTRADA",
           ativoItemFat(Q_AcertoNotaFiscal) ? Q_AcertoNotaFiscal.FieldByName("SEQUENCIAL_NOTA_ENTRADA").value()
                                            : db::Value(0.0));
    reabre(Q_Devolucao, "ID_ACERTO", db::Value(idAcerto));
    AtivaQuery();

    PageControl2->setPageVisible(TabSheet6, pj == 0);
    SpeedButton4->setEnabled(!Q_LotesAbatidos.IsEmpty());
    SpeedButton6->setEnabled(!Q_LotesAbatidos.IsEmpty());

    // Editing: an open settlement (or a new one) whose situation is not "C".
    const bool encerrado = a.FieldByName("ENCERRADO").asFloat() == 1;
    // A settlement being inserted counts as open whatever ENCERRADO holds. For example, a saved
    // one with ENCERRADO 1 is locked, and so is an open one when either form has NO_Update set.
    const bool editavel = (!encerrado || inserindo()) && a.FieldByName("SITUACAO").asString() != "C" && !NO_Update &&
                          !r->NO_Update;
    HabilitaEdicaoAcerto(editavel);
    // Has to follow HabilitaEdicaoAcerto, which sets this same button without looking at the lots.
    B_CalcularTFSA->setEnabled(editavel && !Q_LotesAbatidos.IsEmpty());

    PageControl1->setActivePage(TabSheet1);
    if (TF_FaturamentoEntradaAtalhos* at = F_FaturamentoEntradaAtalhos) at->HabilitaBotoes(false, false, true, true);

    HabilitaNotaPessoaJuridica(r->CheckBox1->isChecked());
    AliquotaFunruralEmpresa = db::formatFloat(r->BuscaAliquotaFunrural());

    if (inserindo()) {
        situacao_pagamento.clear();
        // A new settlement starts its working figures at zero, so nothing from an earlier
        // calculation enters the first one; an existing settlement takes the main ones from its
        // saved header.
        despesas_acessorias = subtotal = subtotal_nota = valor_bruto = desconto = aliquota_funrural = adiantamento =
            total_liquido = deduz_adiantamento = bonus_fidelidade = bonus_qualidade = perc_bonus_fidelidade =
                perc_bonus_qualidade = vValorDevolucao = 0;
        r->exclusao = 0;
    } else {
        subtotal = a.FieldByName("VALOR_BRUTO").asFloat();
        // The note subtotal is the gross value less the origin ICMS: 10000 gross with 700 of ICMS
        // gives 9300.
        subtotal_nota = subtotal - a.FieldByName("ICMS_ORIGEM").asFloat();
        aliquota_funrural = a.FieldByName("ALIQUOTA_FUNRURAL").asFloat();
        desconto = a.FieldByName("VALOR_FUNRURAL").asFloat();
        total_liquido = a.FieldByName("VALOR_LIQUIDO").asFloat();
    }

    IdTipoProprietario = TipoEntidadeProprietario();
    AtivaQuery();

    const db::Value notaAtual =
        ativoItemFat(Q_AcertoNotaFiscal) ? Q_AcertoNotaFiscal.FieldByName("ID_ACERTO_NOTA_FISCAL").value() : db::Value(0.0);
    // Payment lines and occurrences are filtered by settlement and by note together, with 0
    // standing for no note.
    for (db::Query* q : {&Q_FormaPagamento, &Q_OcorrenciaAcerto}) {
        q->Close();
        q->ParamByName("ID_ACERTO").setAsFloat(idAcerto);
        q->ParamByName("ID_ACERTO_NOTA_FISCAL").setValue(notaAtual);
        q->Open();
    }
    reabre(Q_Adiantamentos, "ID_ORDEM_COMPRA_GADO", db::Value(ordem()));
    reabre(Q_TempAdiantamentoNotaEntrada, "ID_ORDEM_COMPRA_GADO", db::Value(ordem()));
    // Read from the current row right after opening, and 0 when no advance has been chosen for the
    // order.
    deduz_adiantamento = db::NumeroOuZero(Q_TempAdiantamentoNotaEntrada, "DEDUZ_ACERTO");

    if (inserindo()) {
        // A new settlement: the order's only owner, their only property and the only lot.
        const std::vector<double> donos = ProprietariosComNotas(ordem(), IdTipoProprietario);
        // With no owner or with several, the choice is left to the user. Setting the field from
        // code does not leave the edit, so the exit handler is called by hand to fill in the name.
        if (donos.size() == 1) {
            a.FieldByName("CODIGO_ENTIDADE").setAsFloat(donos.front());
            DBEdit1Exit(DBEdit1);
        }
        // Tests the field and not the owner list, so a code already in the header leads to the
        // property search as well.
        if (!a.FieldByName("CODIGO_ENTIDADE").isNull()) {
            leEntidade();
            const std::vector<double> propriedades =
                PropriedadesComNotas(ordem(), db::NumeroOuZero(Q_Entidade, "ID_ENTIDADE"));
            if (propriedades.size() == 1) {
                a.FieldByName("ID_PROPRIEDADE_RURAL").setAsFloat(propriedades.front());
                // Covers the case of a single property; DBEdit2Exit links the notes itself when
                // there is more than one. It comes before that call so that a reread of the notes
                // by settlement finds them linked.
                if (a.FieldByName("ACERTO_PESSOA_JURIDICA").asFloat() == 0) VinculaNotasProdutor();
                PageControl2->setActivePage(TabSheet5);
                DBEdit2Exit(DBEdit2);
            }
        }
    } else {
        leEntidade();
    }

    // Read after the automatic fill, which may just have set the property.
    UFEstado = EstadoPropriedade(a.FieldByName("ID_PROPRIEDADE_RURAL").asFloat());
    // The state is asked again here, since the steps above can have moved the settlement out of
    // insert.
    if (!inserindo()) {
        r->desconto_pf = a.FieldByName("VALOR_DESPESAS").asFloat();
        r->adiantamento = a.FieldByName("VALOR_ADIANTAMENTO").asFloat();
    }

    // Legal-entity settlements show their notes and a shorter payment area.
    Panel5->setVisible(pj != 0);
    PageControl1->setMinimumHeight(pj != 0 ? 131 : 247);

    // FormClose uses this to tell a settlement emptied while on screen from one that already
    // opened without lots, which it leaves alone.
    if (!Q_LotesAbatidos.IsEmpty()) lotesNaAbertura_ = true;

    geraFinanceiro_ = GeraFinanceiroCategoria(empresa(), r->edtCategoriaEntrada->asFloat());
    // Any answer other than 1 shows the covering panel and disables the four tabs of the payment
    // area.
    const bool financeiro = geraFinanceiro_ == 1;
    pnlDesabilitaFinanceiro->setVisible(!financeiro);
    for (ui::TabSheet* aba : {TabSheet1, TabSheet2, TabSheet3, TabSheet4})
        PageControl1->setTabEnabled(PageControl1->indexOf(aba), financeiro);

    habilitaTxtTotais();

    const bool alcada = db::NumeroOuZero(parametros, "ATIVA_ALCADA_COMPRA") == 1;
    btnDisponibilidadeCaixa->setVisible(alcada);
    // Columns are addressed by position, so adding or moving a column in DBGrid2 changes which
    // ones this parameter shows.
    DBGrid2->column(9)->setVisible(alcada);
    DBGrid2->column(10)->setVisible(alcada);
    // Comes after the visibility changes because hidden columns take no part in sharing out the
    // width.
    AjustaColunasGrid(DBGrid2);
}

void TF_ItemFaturamentoDetalhe::FormClose(QObject* Sender, ui::CloseAction& Action) {
    TCF_ItemFaturamentoDetalhe::FormClose(Sender, Action);
    TF_FaturamentoDetalhe* r = Registro();
    if (!r) return;
    // FormShow loads this from the saved header, so it is cleared to keep the figures from
    // carrying over to the next settlement.
    r->adiantamento = 0;
    r->adiantamento_compra = 0;
    // A line still being typed is posted before the lots are checked, so its before-post rules
    // apply even when the screen is closing.
    for (db::Query* q : {&Q_OcorrenciaAcerto, &Q_Devolucao})
        if (q->Active() && q->State() != db::DataSetState::Browse) q->Post();
    const bool novo = novoNaAbertura_;
    novoNaAbertura_ = false;
    if (!lotesNaAbertura_ && !novo) return;
    // Reads the lots again, so the decision to delete rests on what is stored and not on what the
    // grid last showed.
    AtivaQuery();
    if (!Q_LotesAbatidos.IsEmpty()) return;
    // The settlement had lots and has none left, or a new one got none: it goes through the
    // record's guarded delete (a new one never saved is only cancelled).
    lotesNaAbertura_ = false;
    db::Query& a = r->Q_Acerto;
    // The id is taken before Cancel, because cancelling an insert discards the row that holds it.
    const double id = a.Active() && !a.IsEmpty() ? a.FieldByName("ID_ACERTO").asFloat() : 0;
    // An id alone proves nothing, since a new settlement can have one before it is saved; a stored
    // closing flag shows that the row exists.
    const bool gravado = id != 0 && EncerradoGravado(id).has_value();
    if (a.State() != db::DataSetState::Browse) a.Cancel();
    if (!gravado) return;
    // After the cancel the current row may be another settlement. The list is reloaded and
    // searched by id, and if the id is not found nothing is deleted, so ExcluiAcertoAtual cannot
    // hit the wrong row.
    if (a.FieldByName("ID_ACERTO").asFloat() != id) {
        r->AtivaQueryAcerto();
        if (!a.Locate("ID_ACERTO", db::Value(id))) return;
    }
    r->ExcluiAcertoAtual();
}

void TF_ItemFaturamentoDetalhe::resizeEvent(QResizeEvent* e) {
    TCF_ItemFaturamentoDetalhe::resizeEvent(e);
    FormResize(this);
}

// Column widths are worked out from the grid's present size, so each resize has to share them out
// again.
void TF_ItemFaturamentoDetalhe::FormResize(QObject*) { AjustaColunasGrid(DBGrid2); }

// ---- Lots and totals ----

void TF_ItemFaturamentoDetalhe::AtivaQuery() {
    reabre(Q_LotesAbatidos, "ID_ACERTO", acerto().FieldByName("ID_ACERTO").value());
}

void TF_ItemFaturamentoDetalhe::Q_LotesAbatidosAfterOpen(db::DataSet& ds) {
    if (db::Field* f = ds.FindField("QUANTIDADE")) f->setDisplayFormat("##,###");
    // Opening the lots without the record must not fail, and acerto() would throw.
    if (!Registro()) return;
    const db::Query& a = acerto();
    // Owner, property and date stay free while there are no lots and no entry note. One lot, or an
    // entry note with a sequence above 0, locks all five controls, since stored data then depends
    // on them.
    const bool livre = ds.IsEmpty() && !(a.FieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat() > 0);
    for (QWidget* w : std::initializer_list<QWidget*>{RedivaDBDateTimeEdit1, DBEdit1, DBEdit2, SpeedButton12, SpeedButton9})
        w->setEnabled(livre);
}

// Same rounding as Arredonda, with the number of places given first.
double TF_ItemFaturamentoDetalhe::Redonda(unsigned char casas, double VR) { return Arredonda(VR, casas); }

void TF_ItemFaturamentoDetalhe::habilitaTxtTotais() {
    // The total texts have no meaning without lots, so they are hidden and not shown as zero.
    const bool lotes = Q_LotesAbatidos.Active() && !Q_LotesAbatidos.IsEmpty();
    for (ui::DBText* t : TextosTotais) t->setVisible(lotes);
}

// ---- Header ----

void TF_ItemFaturamentoDetalhe::SpeedButton12Click(QObject*) {
    DBEdit1->setFocus();
    if (!F_PesquisaGlobal5) return;
    // The order is a number of the plant's own list; it is spliced as a number only.
    const std::string ordemTexto = db::formatFloat(ordem());
    const std::string tipoTexto = db::formatFloat(IdTipoProprietario);
    // Lists owners of type IdTipoProprietario, set in FormShow, that have at least one producer
    // note on the order. The distinct is needed because the join can match several relationship
    // rows for one entity.
    const db::Value escolhido = F_PesquisaGlobal5->Open(
        "select distinct e.codigo_entidade as \"Entidade\", e.nome as \"Nome\", e.cpf_cnpj as \"CPF_CNPJ\""
        "  from orbek_ven.entidade e join orbek_ven.relacionamento_entidade r on r.id_entidade = e.id_entidade"
        " where r.id_tipo_entidade = " + tipoTexto +
            " and exists (select 1 from orbek_pec.nota_fiscal_produtor n where n.id_entidade = e.id_entidade"
            " and n.id_ordem_compra_gado = " + ordemTexto + ")",
        1, 2, 3, pgWordSearch);
    // A null answer means nothing was chosen, and the header keeps its present owner.
    if (escolhido.isNull()) return;
    acerto().FieldByName("CODIGO_ENTIDADE").setValue(escolhido);
    DBEdit1Exit(DBEdit1);
}

void TF_ItemFaturamentoDetalhe::DBEdit1Exit(QObject*) {
    db::Query& a = acerto();
    const db::Field& f = a.FieldByName("CODIGO_ENTIDADE");
    // A null or zero code leaves PROPRIETARIO as it was; the name is not cleared.
    if (f.isNull() || f.asFloat() == 0) return;
    a.FieldByName("PROPRIETARIO").setValue(BuscaCampo("orbek_ven.entidade", "NOME", "CODIGO_ENTIDADE", TextoSql(),
                                                      db::Value(f.asFloat())));
}

void TF_ItemFaturamentoDetalhe::SpeedButton9Click(QObject*) {
    db::Query& a = acerto();
    // The owner may have been retyped since the last read, and the search below filters by the id
    // in Q_Entidade.
    if (!a.FieldByName("CODIGO_ENTIDADE").isNull()) leEntidade();
    DBEdit2->setFocus();
    if (!F_PesquisaGlobal5) return;
    const std::string entidadeTexto = db::formatFloat(db::NumeroOuZero(Q_Entidade, "ID_ENTIDADE"));
    const std::string ordemTexto = db::formatFloat(ordem());
    const db::Value escolhido = F_PesquisaGlobal5->Open(
        "select distinct p.id_propriedade_rural as \"Propriedade Rural\", p.descricao as \"Descrição\","
        " p.cep as \"Cep\", p.cnpj_propriedade as \"CNPJ\","
        " (coalesce(p.endereco, '') || ', ' || coalesce(p.numero::text, ''))::varchar(200) as \"Endereço\", p.telefone as \"Telefone\""
        "  from orbek_pec.propriedade_rural p where p.id_entidade = " + entidadeTexto +
            " and exists (select 1 from orbek_pec.nota_fiscal_produtor n"
            " where n.id_propriedade_rural = p.id_propriedade_rural and n.id_ordem_compra_gado = " + ordemTexto + ")",
        1, 2, 1, pgWordSearch);
    if (escolhido.isNull()) return;
    a.FieldByName("ID_PROPRIEDADE_RURAL").setValue(escolhido);
    DBEdit2Exit(DBEdit2);
}

// Completes the header after a property is typed or picked, and for a new settlement may go
// straight on to adding its lot. Calling it from code therefore has wider effects than filling in
// the description.
void TF_ItemFaturamentoDetalhe::DBEdit2Exit(QObject*) {
    db::Query& a = acerto();
    const db::Field& f = a.FieldByName("ID_PROPRIEDADE_RURAL");
    if (f.isNull()) return;
    const double propriedade = f.asFloat();
    a.FieldByName("DESCRICAO").setValue(BuscaCampo("orbek_pec.propriedade_rural", "DESCRICAO", "ID_PROPRIEDADE_RURAL",
                                                   TextoSql(), db::Value(propriedade)));
    SpeedButton4->setEnabled(true);
    SpeedButton6->setEnabled(true);
    const double pj = a.FieldByName("ACERTO_PESSOA_JURIDICA").asFloat();
    // Several properties mean that FormShow did not link the notes by itself, so they are linked
    // once one is chosen. Legal-entity settlements skip this.
    if (PropriedadesComNotas(ordem(), db::NumeroOuZero(Q_Entidade, "ID_ENTIDADE")).size() > 1 && pj == 0)
        VinculaNotasProdutor();
    UFEstado = EstadoPropriedade(propriedade);
    if (!inserindo()) return;
    TF_FaturamentoDetalhe* r = Registro();
    // The lot is added without asking when exactly one is available and CheckBox1 is clear; with
    // none or two, the user uses the button.
    if (LotesDisponiveis(ordem(), propriedade).size() != 1 || (r && r->CheckBox1->isChecked())) return;
    reabre(Q_NotaFiscalProdutor, "ID_ACERTO", a.FieldByName("ID_ACERTO").value());
    const bool abaOculta = pj != 0;
    // A natural person's settlement needs at least one linked producer note before the lot goes
    // in, which is why the notes are reread just above. A legal entity's goes on without them.
    if (abaOculta || !Q_NotaFiscalProdutor.IsEmpty()) AdicionaLote();
}

void TF_ItemFaturamentoDetalhe::ICMSEnter(QObject*) {
    // Entering one of the four ICMS fields is enough to set this, even when no value is changed.
    if (TF_FaturamentoDetalhe* r = Registro()) r->situacao_acerto = "D";
}

// Has three outcomes: a legal-entity settlement with an entry note loads that note and locks it,
// one without a note opens the fields for typing, and switching off resets the whole state.
void TF_ItemFaturamentoDetalhe::HabilitaNotaPessoaJuridica(bool habilita) {
    // Runs first because it clears the complement's number, species and series, which the branch
    // below may fill in again.
    HabilitaNotaComplemento(false);
    TF_FaturamentoDetalhe* r = Registro();
    const db::Query* a = r ? &r->Q_Acerto : nullptr;
    const bool registroPJ = a && a->Active() && !a->IsEmpty() && a->FieldByName("ACERTO_PESSOA_JURIDICA").asFloat() == 1;
    if (habilita && registroPJ && a->FieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat() > 0) {
        NotaPJ.Habilitada = false;
        NotaPJ.Numero = a->FieldByName("NOTA_ENTRADA").asString();
        NotaPJ.Especie = a->FieldByName("ESPECIE_NOTA_ENTRADA").asString();
        NotaPJ.Serie = a->FieldByName("SERIE_NOTA_ENTRADA").asString();
        // The value is the total of the settlement's legal-entity notes, not a field of the
        // header.
        NotaPJ.Valor = db::formatFloat(r->TotalNotasPessoaJuridica(a->FieldByName("ID_ACERTO").asFloat()));
        if (a->FieldByName("SEQUENCIAL_NOTA_COMPLEMENTO").asFloat() > 0) {
            NotaPJ.Complemento = true;
            NotaPJ.NumeroComplemento = a->FieldByName("NOTA_ENTRADA_COMPLEMENTO").asString();
            NotaPJ.EspecieComplemento = a->FieldByName("ESPECIE_NOTA_COMPLEMENTO").asString();
            NotaPJ.SerieComplemento = a->FieldByName("SERIE_NOTA_COMPLEMENTO").asString();
            NotaPJ.ValorComplemento = a->FieldByName("VALOR_TOTAL_NOTA_COMPLEMENTO").asString();
        }
    } else if (habilita) {
        NotaPJ.Habilitada = true;
    } else {
        NotaPJ = NotaPessoaJuridicaTela{};
    }
}

void TF_ItemFaturamentoDetalhe::HabilitaNotaComplemento(bool habilita) {
    if (!habilita) {
        NotaPJ.ComplementoHabilitado = false;
        NotaPJ.NumeroComplemento.clear();
        NotaPJ.EspecieComplemento.clear();
        NotaPJ.SerieComplemento.clear();
        return;
    }
    TF_FaturamentoDetalhe* r = Registro();
    // A complement already stored, with a sequence above 0, stays locked; otherwise its fields can
    // be typed.
    NotaPJ.ComplementoHabilitado =
        !(r && ativoItemFat(r->Q_Acerto) && r->Q_Acerto.FieldByName("SEQUENCIAL_NOTA_COMPLEMENTO").asFloat() > 0);
}

void TF_ItemFaturamentoDetalhe::CheckBox2Click(bool Marcado) {
    NotaPJ.Complemento = Marcado;
    HabilitaNotaComplemento(Marcado);
}

void TF_ItemFaturamentoDetalhe::Atalhos1Click(QObject*) {
    TF_FaturamentoEntradaAtalhos* at = F_FaturamentoEntradaAtalhos;
    const bool liberado = LiberaFuncaoFaturamento(this, "F_ItemFaturamentoDetalhe", "Atalhos");
    if (liberado && at) {
        at->HabilitaBotoes(false, false, true, true);
        at->Show();
    }
    // Runs even when access was refused. It is limited to Browse so that a pending insert or edit
    // is not reloaded.
    if (TF_FaturamentoDetalhe* r = Registro(); r && acerto().State() == db::DataSetState::Browse) r->AtivaQueryAcerto();
}

// ---- Guards and helpers ----

bool TF_ItemFaturamentoDetalhe::AcertoJaEncerrado() {
    const db::Query& a = acerto();
    const std::optional<double> gravado = EncerradoGravado(a.FieldByName("ID_ACERTO").asFloat());
    if (!gravado) return false;
    // Compares the database with the screen: stored 1 against 0 on screen means the settlement was
    // closed after it was loaded, so the caller should stop. A settlement not yet stored has
    // nothing to compare and answers false.
    if (*gravado == a.FieldByName("ENCERRADO").asFloat()) return false;
    ui::warning(u(kMsgAcertoJaEncerrado), u("Atenção"));
    return true;
}

void TF_ItemFaturamentoDetalhe::HabilitaEdicaoAcerto(bool Habilita) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             SpeedButton12, SpeedButton9, SpeedButton4, SpeedButton6, SpeedButton18, SpeedButton20, SpeedButton3,
             SpeedButton8, SpeedButton17, SpeedButton19, SpeedButton10, SpeedButton11, SpeedButton16, SpeedButton13,
             SpeedButton15, SpeedButton14, B_CalcularTFSA})
        w->setEnabled(Habilita);
    // The casts give the list one common element type, without which the loop's type could not be
    // deduced.
    for (QAction* m : {static_cast<QAction*>(Novo1), static_cast<QAction*>(Grava1), static_cast<QAction*>(Adiciona1),
                       static_cast<QAction*>(Modifica1), static_cast<QAction*>(Exclui1),
                       static_cast<QAction*>(AdicionaLote1), static_cast<QAction*>(ExcluiLote1)})
        m->setEnabled(Habilita);
    TF_FaturamentoDetalhe* r = Registro();
    const bool titulos = r && db::NumeroOuZero(r->Q_Parametros, "PERMITE_ALTERAR_TITULOS_FAT") != 0;
    // The payment-line buttons need the company parameter as well as Habilita, so they can stay
    // off on an editable settlement.
    for (ui::SpeedButton* b : {SpeedButton1, SpeedButton2, SpeedButton5}) b->setEnabled(titulos && Habilita);
}

bool TF_ItemFaturamentoDetalhe::FormaPagamentoDivergente() {
    ContagemFormas linhas;
    if (Q_FormaPagamento.Active())
        for (Q_FormaPagamento.First(); !Q_FormaPagamento.Eof(); Q_FormaPagamento.Next()) {
            const std::string tipo = Q_FormaPagamento.FieldByName("TIPO").asString();
            // One "PR" line and two "VI" lines count as Prazo 1 and Vista 2; other types are not
            // counted.
            if (tipo == "PR") ++linhas.Prazo;
            if (tipo == "VI") ++linhas.Vista;
        }
    return orbek::FormaPagamentoDivergente(FormasPagamentoOrdem(ordem()), linhas);
}

void TF_ItemFaturamentoDetalhe::B_GravaClick(QObject* Sender) {
    // Thrown before the inherited save, so nothing is written. A settlement with no payment lines
    // yet is not checked and can be saved.
    if (ativoItemFat(Q_FormaPagamento) && FormaPagamentoDivergente()) throw Refusal(kMsgFormaPagamentoDivergente);
    TCF_ItemFaturamentoDetalhe::B_GravaClick(Sender);
}

void TF_ItemFaturamentoDetalhe::B_NovoClick(QObject* Sender) {
    if (ativoItemFat(Q_FormaPagamento) && FormaPagamentoDivergente()) throw Refusal(kMsgFormaPagamentoDivergente);
    TCF_ItemFaturamentoDetalhe::B_NovoClick(Sender);
}

// The orbek:: prefix is essential: without it the name would resolve to this method, which would
// call itself without end.
double TF_ItemFaturamentoDetalhe::ValorFunruralDestacado(double IdAcerto) { return orbek::ValorFunruralDestacado(IdAcerto); }

void TF_ItemFaturamentoDetalhe::btnDisponibilidadeCaixaClick(QObject*) {
    auto* caixa = ui::create<TF_DisponibilidadeCaixaDetalhe>(this);
    try {
        caixa->vCodigoEmpresa = empresa();
        // Starts the search at the current payment line's date; with no line, or a date that
        // cannot be parsed, the dialog keeps its own starting date.
        if (ativoItemFat(Q_FormaPagamento))
            if (const auto d = db::DateTime::parse(Q_FormaPagamento.FieldByName("DATA").asString()))
                caixa->cxDatalInicioVigencia->setDate(QDate(d->year(), d->month(), d->day()));
        // The search runs before the modal show, so the dialog opens with its results already
        // loaded.
        caixa->B_LocalizaClick(caixa);
        caixa->ShowModal();
    } catch (...) {
        // Frees the dialog before passing the error on; the normal path frees it below, so it is
        // released once either way.
        caixa->Free();
        throw;
    }
    caixa->Free();
}

void TF_ItemFaturamentoDetalhe::AjustaColunasGrid(ui::DataGrid* Grid) {
    if (!Grid) return;
    const QFontMetrics fm(Grid->font());
    std::vector<ui::GridColumn*> colunas;
    std::vector<ColunaAjuste> ajustes;
    for (int i = 0; i < Grid->columnCount(); ++i) {
        ui::GridColumn* c = Grid->column(i);
        // Skipping hidden columns before either list grows keeps colunas and ajustes in step, and
        // the last loop relies on that to match widths by index.
        if (!c->visible()) continue;
        ColunaAjuste a;
        // The extra "A" leaves one character of room beside the title.
        a.LarguraTitulo = fm.horizontalAdvance(c->caption + QLatin1Char('A'));
        const db::Field* f = c->field();
        // A column without a field weighs 1 and a text column weighs its field size, so a
        // 60-character name counts for more than a 10-character code. Other types keep the default
        // weight.
        if (!f)
            a.Peso = 1;
        else if (f->dataType() == db::FieldType::String || f->dataType() == db::FieldType::Memo)
            a.Peso = f->size();
        colunas.push_back(c);
        ajustes.push_back(a);
    }
    const std::vector<int> larguras =
        LargurasAjustadas(ajustes, Grid->showGrid(), Grid->verticalHeader()->isVisible(), Grid->viewport()->width(),
                          Grid->width(), fm.horizontalAdvance(QStringLiteral("AAAAAA")));
    for (std::size_t i = 0; i < colunas.size(); ++i) {
        colunas[i]->width = larguras[i];
        colunas[i]->changed();
    }
}

// ---- Steps of later operations ----

void TF_ItemFaturamentoDetalhe::VinculaNotasProdutor() {
    const db::Query& a = acerto();
    // The 0 asks for every producer note of the property; the other overload can link a single
    // one.
    VinculaNotasProdutor(a.FieldByName("ID_PROPRIEDADE_RURAL").asFloat(), 0, a.FieldByName("ID_ACERTO").asFloat(), ordem());
}

} // namespace orbek
