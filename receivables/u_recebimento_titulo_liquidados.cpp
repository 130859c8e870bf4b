// The settlement screen's second tab, "Títulos Liquidados": the settlements of a period (one-title
// receipts, bank movements, pre-dated cheques and conversions), the titles each settled, the change
// of a settled title's accounting accounts, the cancellation of a settlement, taking one title out
// of a bank movement and the promissory notes of a conversion.
#include "forms/c_entry_grid2.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_clausula_in.h"
#include "frame/u_orbek_tela.h"
#include "platform/db/errors.h"
#include "platform/db/transacao.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "receivables/recebimento_unidade.h"
#include "receivables/u_recebimento_titulo.h"
#include "receivables/u_recebimento_titulo_banco_detalhe.h"
#include "receivables/u_rrelatorio_nota_promissoria.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <tuple>
#include <utility>
#include <vector>

namespace orbek {

namespace {

using ui::u;

// Turns a date edit into a query parameter value with no time of day. An empty or invalid edit
// gives a default-constructed DateTime, so the parts of an invalid QDate never reach fromDate.
db::DateTime dataLiquidados(const ui::DateEdit* e) {
    const QDate d = e->Date();
    return d.isValid() ? db::DateTime::fromDate(d.year(), d.month(), d.day()) : db::DateTime();
}

// What every selection of the settled list keeps: the titles of the company (0 = all) and branch,
// types usable for receivables that the login may use.
const char* const kFiltroLiquidados =
    "   and (cast(:EMPRESA as double precision) = 0 or t.codigo_empresa = cast(:EMPRESA as double precision))"
    "   and (cast(:LOCAL as double precision) = 0 or t.codigo_empresa_local = cast(:LOCAL as double precision))"
    "   and tb.receber = 1 and pkg_tipo_baixa.permissao_usuario(tb.codigo_tipo_baixa) = 1";
// Follows a truncated date expression in each branch of Q_Baixa. With both ends truncated and
// between being inclusive, a receipt stamped 15:30 on the final day still falls inside the period.
const char* const kPeriodoLiquidados =
    " between trunc(cast(:DATA_INICIAL as timestamp)) and trunc(cast(:DATA_FINAL as timestamp))";

// The columns of a movement's titles.
const char* const kColunasTitulosMovimento =
    "select e.codigo_especie, t.numero_titulo, t.sequencial_titulo_receber, t.codigo_cliente,"
    "       substr(orbek_fin.descricao_titulo_receber(t.sequencial_titulo_receber), 1, 40) as descricao,"
    "       r.valor_bruto, coalesce(r.acrescimo1, 0) + coalesce(r.acrescimo2, 0) as acrescimos,"
    "       coalesce(r.desconto1, 0) + coalesce(r.desconto2, 0) as descontos, r.valor_liquido";
// Expects the receipt table under the alias r and supplies t and e, the other aliases that
// kColunasTitulosMovimento reads. The species is a left join, so a title without one still
// appears, with an empty species column.
const char* const kJuntaTitulosMovimento =
    "  join orbek_fin.titulo_receber t on t.sequencial_titulo_receber = r.sequencial_titulo_receber"
    "  left join orbek_fin.especie_titulo e on e.sequencial_especie_titulo = t.sequencial_especie_titulo";

} // namespace

// Sets up the tab in three steps: the query texts, the controls, then the handlers. Nothing is
// opened here. The type list loads in entraLiquidados and the settlements in SpeedButton1Click;
// from there the Q_Baixa events drive the detail grid and the buttons.
void TF_Recebimento_Titulo::criaLiquidados() {
    Q_Tipo_Baixa.setName("Q_Tipo_Baixa");
    // The added row with code 0 stands for all types, matching the test for 0 on :TIPO_BAIXA in
    // Q_Baixa. The closing order by 1 sorts the whole union by code, which puts this row first as
    // long as the real codes are positive.
    Q_Tipo_Baixa.SQL().Add("select 0::double precision as codigo_tipo_baixa, '<Todos>'::varchar as descricao");
    Q_Tipo_Baixa.SQL().Add("union all");
    Q_Tipo_Baixa.SQL().Add("select t.codigo_tipo_baixa, t.descricao from orbek_fin.tipo_baixa t");
    Q_Tipo_Baixa.SQL().Add(" where t.tipo in ('C', 'B', 'N', 'D', 'F', 'V') and t.receber = 1");
    Q_Tipo_Baixa.SQL().Add("   and pkg_tipo_baixa.permissao_usuario(t.codigo_tipo_baixa) = 1");
    Q_Tipo_Baixa.SQL().Add(" order by 1");

    Q_Baixa.setName("Q_Baixa");
    // Both fragments are pasted into all four branches of the union, so the branches share the
    // same parameter names. The filter text begins with "and" and reads t and tb, so each branch
    // needs a where condition before it and both aliases in its joins.
    const std::string p = kPeriodoLiquidados, f = kFiltroLiquidados;
    // Each branch yields one row per movement and leaves unused key columns at 0;
    // TipoMovimentoAtual reads the kind back from that pattern, so the column positions must agree
    // across branches. Joining to titles multiplies rows, and distinct folds them again: a bank
    // movement of 300.00 settling three titles under one type is listed once. The type filter sits
    // in the outer where, which runs before the window sums, so with rows of 100.00 and 250.00
    // left, each carries VALOR_TOTAL 350.00 and QUANTIDADE_TOTAL 2.
    for (const std::string& l : std::initializer_list<std::string>{
             "select x.*, sum(x.valor) over () as valor_total, count(*) over () as quantidade_total from (",
             // One-title receipts (conversions' own receipts are listed as conversions).
             "  select distinct trunc(rf.data) as data, 'T I T'::varchar as especie, t.numero_titulo::varchar as documento,",
             "         rf.valor_liquido as valor, rf.id_recebimento_fatura as sequencial_recebimento_fatura,",
             "         t.sequencial_titulo_receber as titulo, 0::double precision as movimento_bancario,",
             "         0::double precision as cheque_pre, tb.descricao::varchar as descricao_historico, rf.codigo_tipo_baixa",
             "    from orbek_fin.recebimento_fatura rf",
             "    join orbek_fin.titulo_receber t on t.sequencial_titulo_receber = rf.sequencial_titulo_receber",
             "    join orbek_fin.tipo_baixa tb on tb.codigo_tipo_baixa = rf.codigo_tipo_baixa",
             "   where trunc(rf.data)" + p + " and tb.tipo <> 'V'" + f,
             "  union",
             // Bank movements.
             "  select distinct trunc(m.data), m.codigo_especie_movimento::varchar, m.documento::varchar, m.valor, 0, 0,",
             "         m.sequencial_movimento_bancario, 0, h.descricao::varchar, rt.codigo_tipo_baixa",
             "    from orbek_fin.movimento_bancario m",
             "    join orbek_fin.recebimento_titulo rt on rt.sequencial_movimento_bancario = m.sequencial_movimento_bancario",
             "    join orbek_fin.titulo_receber t on t.sequencial_titulo_receber = rt.sequencial_titulo_receber",
             "    join orbek_fin.tipo_baixa tb on tb.codigo_tipo_baixa = rt.codigo_tipo_baixa",
             "    left join orbek_fin.historico_bancario h on h.codigo_historico_bancario = m.codigo_historico",
             "   where trunc(rt.data)" + p + " and t.valor_recebido is not null" + f,
             "  union",
             // Pre-dated cheques.
             "  select distinct trunc(q.data), 'P R E'::varchar, q.numero_cheque::varchar, q.valor, 0, 0, 0,",
             "         q.sequencial_cheque_pre, tb.descricao::varchar, rc.codigo_tipo_baixa",
             "    from orbek_fin.cheque_pre q",
             "    join orbek_fin.link_recebimento_cheque l on l.id_cheque_pre = q.id_cheque_pre",
             "    join orbek_fin.recebimento_titulo_cheque rc on rc.id_recebimento_titulo_cheque = l.id_recebimento_titulo_cheque",
             "    join orbek_fin.titulo_receber t on t.sequencial_titulo_receber = rc.sequencial_titulo_receber",
             "    join orbek_fin.tipo_baixa tb on tb.codigo_tipo_baixa = rc.codigo_tipo_baixa",
             "   where trunc(rc.data)" + p + " and t.valor_recebido is not null" + f,
             "  union",
             // Conversions.
             "  select distinct trunc(c.data), 'CONV.'::varchar, c.sequencial_conversao::varchar,",
             "         (select sum(td.valor) from orbek_fin.item_conversao_receber i",
             "            join orbek_fin.titulo_receber td on td.sequencial_titulo_receber = i.sequencial_titulo_destino",
             "           where i.sequencial_conversao = c.sequencial_conversao),",
             "         c.sequencial_conversao, 0, 0, 0, 'CONVERSÃO DE TÍTULOS'::varchar, rf.codigo_tipo_baixa",
             "    from orbek_fin.conversao_titulo_receber c",
             "    join orbek_fin.item_conversao_receber io",
             "      on io.sequencial_conversao = c.sequencial_conversao and io.sequencial_titulo_origem is not null",
             "    join orbek_fin.titulo_receber t on t.sequencial_titulo_receber = io.sequencial_titulo_origem",
             "    join orbek_fin.recebimento_fatura rf on rf.sequencial_titulo_receber = t.sequencial_titulo_receber",
             "    join orbek_fin.tipo_baixa tb on tb.codigo_tipo_baixa = rf.codigo_tipo_baixa and tb.tipo = 'V'",
             "   where trunc(c.data)" + p + f,
             ") x",
             " where cast(:TIPO_BAIXA as double precision) = 0 or x.codigo_tipo_baixa = cast(:TIPO_BAIXA as double precision)",
             " order by x.data, x.especie, x.documento"})
        Q_Baixa.SQL().Add(l);
    // Opening the list refreshes the totals and the buttons, and moving through it reloads the
    // titles of the current movement. Code that reopens Q_Baixa therefore needs no separate
    // refresh of the detail grid.
    Q_Baixa.AfterOpen = [this](db::DataSet& d) { Q_BaixaAfterOpen(d); };
    Q_Baixa.AfterScroll = [this](db::DataSet& d) { Q_BaixaAfterScroll(d); };
    DS_Baixa.setDataSet(&Q_Baixa);

    // The four detail queries start with the same columns, so DBGrid2 can show whichever one is
    // attached to DS_Titulos_Movimento without changing its layout. Each adds its own key column
    // at the end, for the handlers that change or remove a receipt.
    const std::string c = kColunasTitulosMovimento, j = kJuntaTitulosMovimento;
    Q_Recebimento_Fatura.setName("Q_Recebimento_Fatura");
    Q_Recebimento_Fatura.SQL().setText(c + ", r.id_recebimento_fatura as sequencial_recebimento_fatura"
                                           " from orbek_fin.recebimento_fatura r" + j +
                                       " where r.id_recebimento_fatura = cast(:SEQUENCIAL_RECEBIMENTO_FATURA as double precision)"
                                       " order by 1, 2");
    // Lists the receipts of one bank movement. It brings the movement's key but not the receipt's
    // own id, which b_modificaClick has to look up separately.
    Q_Recebimento.setName("Q_Recebimento");
    Q_Recebimento.SQL().setText(c + ", r.sequencial_movimento_bancario from orbek_fin.recebimento_titulo r" + j +
                                " where r.sequencial_movimento_bancario = cast(:SEQUENCIAL_MOVIMENTO_BANCARIO as double precision)"
                                " order by 1, 2");
    Q_Recebimento_Titulo_Cheque.setName("Q_Recebimento_Titulo_Cheque");
    Q_Recebimento_Titulo_Cheque.SQL().setText(
        c + ", r.id_recebimento_titulo_cheque from orbek_fin.recebimento_titulo_cheque r" + j +
        " where r.id_recebimento_titulo_cheque in (select l.id_recebimento_titulo_cheque from orbek_fin.link_recebimento_cheque l"
        "  where l.id_cheque_pre = cast(:ID_RECEBIMENTO_TITULO_CHEQUE as double precision)) order by 1, 2");
    // Starts from the origin titles of the conversion and shows their receipts of type 'V' only,
    // so an earlier partial payment of the same title under another type stays out. The parameter
    // is named like the one of the one-title receipts, but it carries the conversion's number.
    Q_Recebimento_Conversao.setName("Q_Recebimento_Conversao");
    Q_Recebimento_Conversao.SQL().setText(
        c + ", r.id_recebimento_fatura as sequencial_recebimento_fatura from orbek_fin.recebimento_fatura r" + j +
        " join orbek_fin.tipo_baixa tb on tb.codigo_tipo_baixa = r.codigo_tipo_baixa and tb.tipo = 'V'"
        " where r.sequencial_titulo_receber in (select i.sequencial_titulo_origem from orbek_fin.item_conversao_receber i"
        "  where i.sequencial_conversao = cast(:SEQUENCIAL_RECEBIMENTO_FATURA as double precision)) order by 1, 2");
    // The display formats are applied again after each open, the same way for all four queries,
    // because any of them may be the one shown in the grid.
    for (db::Query* q : {&Q_Recebimento_Fatura, &Q_Recebimento, &Q_Recebimento_Titulo_Cheque, &Q_Recebimento_Conversao})
        q->AfterOpen = [](db::DataSet& d) {
            for (const char* campo : {"VALOR_BRUTO", "ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO"}) d[campo].setDisplayFormat(",0.00");
        };
    // Being an aggregate without group by, this returns one row even when the movement has no
    // receipts left: CONTADOR is then 0 and VALOR is null. SpeedButton2Click relies on that row to
    // decide what becomes of the movement.
    Q_Soma_Liquido.setName("Q_Soma_Liquido");
    Q_Soma_Liquido.SQL().Add("select count(*) as contador, sum(valor_liquido) as valor from orbek_fin.recebimento_titulo");
    Q_Soma_Liquido.SQL().Add(" where sequencial_movimento_bancario = cast(:SEQUENCIAL_MOVIMENTO_BANCARIO as double precision)");

    auto* coluna = new QVBoxLayout(TabSheet2);
    auto* filtro = new QHBoxLayout;
    coluna->addLayout(filtro);
    RedivaDateTimeEdit1 = new ui::DateEdit(TabSheet2, QStringLiteral("RedivaDateTimeEdit1"));
    RedivaDateTimeEdit2 = new ui::DateEdit(TabSheet2, QStringLiteral("RedivaDateTimeEdit2"));
    DBLookupComboBox2 = new ui::ComboBox(TabSheet2, QStringLiteral("DBLookupComboBox2"));
    SpeedButton1 = new ui::SpeedButton(TabSheet2, QStringLiteral("SpeedButton1"), u("Executa"));
    filtro->addWidget(new ui::Label(TabSheet2, QStringLiteral("Label_Periodo"), u("Período")));
    filtro->addWidget(RedivaDateTimeEdit1);
    filtro->addWidget(RedivaDateTimeEdit2);
    filtro->addWidget(new ui::Label(TabSheet2, QStringLiteral("Label_Tipo_Baixa"), u("Tipo Baixa")));
    filtro->addWidget(DBLookupComboBox2);
    filtro->addWidget(SpeedButton1);
    filtro->addStretch();
    DBGrid1 = new ui::DBGrid(TabSheet2, QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(&DS_Baixa);
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    for (const auto& [campo, titulo, largura] : std::initializer_list<std::tuple<const char*, const char*, int>>{
             {"DATA", "Data", 80}, {"CODIGO_TIPO_BAIXA", "Tipo", 40}, {"ESPECIE", "Esp.", 50}, {"DOCUMENTO", "Documento", 90},
             {"DESCRICAO_HISTORICO", "Histórico", 200}, {"VALOR", "Valor", 90}})
        DBGrid1->addColumn(QString::fromLatin1(campo), u(titulo), largura);
    coluna->addWidget(DBGrid1, 1);
    auto* totais = new QHBoxLayout;
    coluna->addLayout(totais);
    DBText3 = new ui::Label(TabSheet2, QStringLiteral("DBText3"), {});
    DBText4 = new ui::Label(TabSheet2, QStringLiteral("DBText4"), {});
    totais->addWidget(new ui::Label(TabSheet2, {}, u("Valor Total")));
    totais->addWidget(DBText3);
    totais->addWidget(new ui::Label(TabSheet2, {}, u("Quantidade")));
    totais->addWidget(DBText4);
    totais->addStretch();
    auto* movimento = new QGroupBox(u("Movimento"), TabSheet2);
    auto* lm = new QHBoxLayout(movimento);
    b_cancelar = new ui::SpeedButton(movimento, QStringLiteral("b_cancelar"), u("C&ancelar"));
    // Stays disabled until a list with rows is opened and permite_cancelar is 1; Q_BaixaAfterOpen
    // decides this at each open.
    b_cancelar->setEnabled(false);
    lm->addWidget(b_cancelar);
    lm->addStretch();
    coluna->addWidget(movimento);
    auto* detalhes = new QGroupBox(u("Detalhes do Movimento"), TabSheet2);
    auto* ld = new QVBoxLayout(detalhes);
    DBGrid2 = new ui::DBGrid(detalhes, QStringLiteral("DBGrid2"));
    // The grid is bound to the data source and not to a query, since Q_BaixaAfterScroll swaps the
    // data set behind it according to the kind of movement.
    DBGrid2->setDataSource(&DS_Titulos_Movimento);
    DBGrid2->setReadOnly(true);
    DBGrid2->setRowSelect(true);
    for (const auto& [campo, titulo, largura] : std::initializer_list<std::tuple<const char*, const char*, int>>{
             {"CODIGO_ESPECIE", "Espécie", 50}, {"NUMERO_TITULO", "Título", 90}, {"CODIGO_CLIENTE", "Cliente", 60},
             {"DESCRICAO", "Sacado", 200}, {"VALOR_BRUTO", "Bruto", 80}, {"ACRESCIMOS", "Acrésc.", 70},
             {"DESCONTOS", "Desc.", 70}, {"VALOR_LIQUIDO", "Líquido", 80}})
        DBGrid2->addColumn(QString::fromLatin1(campo), u(titulo), largura);
    ld->addWidget(DBGrid2, 1);
    auto* bd = new QHBoxLayout;
    ld->addLayout(bd);
    SpeedButton2 = new ui::SpeedButton(detalhes, QStringLiteral("SpeedButton2"), u("Ca&ncelar"));
    b_modifica = new ui::SpeedButton(detalhes, QStringLiteral("b_modifica"), u("&Modifica"));
    // The two detail buttons depend on the kind of the current movement, so they start disabled
    // and Q_BaixaAfterScroll sets them row by row.
    SpeedButton2->setEnabled(false);
    b_modifica->setEnabled(false);
    bd->addWidget(SpeedButton2);
    bd->addWidget(b_modifica);
    bd->addStretch();
    coluna->addWidget(detalhes, 1);

    SpeedButton1->OnClick = ui::handler(this, &TF_Recebimento_Titulo::SpeedButton1Click);
    b_cancelar->OnClick = ui::handler(this, &TF_Recebimento_Titulo::b_cancelarClick);
    SpeedButton2->OnClick = ui::handler(this, &TF_Recebimento_Titulo::SpeedButton2Click);
    b_modifica->OnClick = ui::handler(this, &TF_Recebimento_Titulo::b_modificaClick);
    DBGrid2->OnDblClick = ui::handler(this, &TF_Recebimento_Titulo::DBGrid2DblClick);
    B_Imprime->setToolTip(u("Imprime os titulos"));
    B_Imprime->OnClick = ui::handler(this, &TF_Recebimento_Titulo::B_ImprimeClick);
    DBGrid1->OnTitleClick = [this](ui::GridColumn* c) { OrdenaGridColuna(DBGrid1, c); };
    DBGrid2->OnTitleClick = [this](ui::GridColumn* c) { OrdenaGridColuna(DBGrid2, c); };
}

// Prepares the tab on entry and can run many times. Dates already typed here are kept, the type
// list is loaded once, and the settlements are read without a click only while Q_Baixa is closed
// and both dates are valid.
void TF_Recebimento_Titulo::entraLiquidados() {
    b_detalhes->setEnabled(false);
    // The first tab's dates are taken over only when both edits here are empty and that tab is
    // itself filtering by settlement period. A single date already entered is enough to prevent
    // the copy.
    if (!RedivaDateTimeEdit1->Date().isValid() && !RedivaDateTimeEdit2->Date().isValid() &&
        ComboBox1->ItemIndex() == kPeriodoLiquidacaoCriterio) {
        RedivaDateTimeEdit1->setDate(DateEdit1->Date());
        RedivaDateTimeEdit2->setDate(DateEdit2->Date());
    }
    if (!Q_Tipo_Baixa.Active()) {
        Q_Tipo_Baixa.Open();
        QStringList itens;
        // codigosTipoBaixa_ and the combo items are filled in the same pass and must keep the same
        // order, because TipoBaixaFiltro uses the item's position as the index into the codes.
        // Sorting or filtering one without the other would select the wrong type.
        codigosTipoBaixa_.clear();
        for (Q_Tipo_Baixa.First(); !Q_Tipo_Baixa.Eof(); Q_Tipo_Baixa.Next()) {
            codigosTipoBaixa_.push_back(Q_Tipo_Baixa["CODIGO_TIPO_BAIXA"].asFloat());
            itens << u(Q_Tipo_Baixa["DESCRICAO"].asString() + " (" + Q_Tipo_Baixa["CODIGO_TIPO_BAIXA"].asString() + ")");
        }
        DBLookupComboBox2->setItems(itens);
        // Selects the row with code 0, so the first search covers all types.
        DBLookupComboBox2->setItemIndex(0);
    }
    // Runs the search through the same handler as the button, so its parameters are set in one
    // place. On later entries the list is still active and is left as it was, including its
    // current row.
    if (!Q_Baixa.Active() && RedivaDateTimeEdit1->Date().isValid() && RedivaDateTimeEdit2->Date().isValid())
        SpeedButton1Click(SpeedButton1);
}

// Maps the chosen combo position to its type code. With codes 0, 3 and 7, position 1 gives 3; no
// selection (-1) or a position past the end gives 0, which Q_Baixa takes as no type filter.
double TF_Recebimento_Titulo::TipoBaixaFiltro() const {
    const int i = DBLookupComboBox2->ItemIndex();
    return i >= 0 && i < static_cast<int>(codigosTipoBaixa_.size()) ? codigosTipoBaixa_[static_cast<size_t>(i)] : 0;
}

// Closes the list before changing its parameters, then opens it with the present dates, company,
// branch and type. Changing a filter control has no effect on the list until this runs. Opening
// raises Q_BaixaAfterOpen, which updates the rest of the tab.
void TF_Recebimento_Titulo::SpeedButton1Click(QObject*) {
    Q_Baixa.Close();
    Q_Baixa.ParamByName("DATA_INICIAL").setAsDateTime(dataLiquidados(RedivaDateTimeEdit1));
    Q_Baixa.ParamByName("DATA_FINAL").setAsDateTime(dataLiquidados(RedivaDateTimeEdit2));
    Q_Baixa.ParamByName("EMPRESA").setAsFloat(EmpresaEscolhida());
    Q_Baixa.ParamByName("LOCAL").setAsFloat(EmpresaFilial());
    Q_Baixa.ParamByName("TIPO_BAIXA").setAsFloat(TipoBaixaFiltro());
    Q_Baixa.Open();
}

// Runs after each open of Q_Baixa, whether from a search or from the refresh after a cancellation,
// and brings the totals, buttons and detail grid in line with the new result.
void TF_Recebimento_Titulo::Q_BaixaAfterOpen(db::DataSet& d) {
    d["VALOR"].setDisplayFormat("##,###,##0.00");
    d["VALOR_TOTAL"].setDisplayFormat("##,###,##0.00");
    // The totals are window columns repeated on each row, so reading them from the current row is
    // enough. An empty result has no row to read, and both labels are cleared instead.
    const bool linhas = !d.IsEmpty();
    DBText3->setText(linhas ? ui::displayText(db::Value(d["VALOR_TOTAL"].asFloat()), db::FieldType::Float,
                                              QStringLiteral("##,###,##0.00"))
                            : QString());
    DBText4->setText(linhas ? QString::number(d["QUANTIDADE_TOTAL"].asFloat(), 'f', 0) : QString());
    b_cancelar->setEnabled(linhas && permite_cancelar == 1);
    // Only a first setting: for a list with rows, the call to Q_BaixaAfterScroll below narrows it
    // by the kind of the current movement, and a conversion ends up with the button disabled.
    b_modifica->setEnabled(linhas);
    // With no current movement, the detail queries are closed so that titles of the previous
    // result do not stay on screen, and the actions that depend on a row are switched off.
    if (!linhas) {
        for (db::Query* q : {&Q_Recebimento_Fatura, &Q_Recebimento, &Q_Recebimento_Titulo_Cheque, &Q_Recebimento_Conversao})
            q->Close();
        SpeedButton2->setEnabled(false);
        B_Imprime->setVisible(false);
        return;
    }
    // Called directly so the detail grid and buttons match the first row without relying on the
    // open itself to raise AfterScroll.
    Q_BaixaAfterScroll(d);
}

// Derives the kind of the current row from which key is not 0. The order of the last two tests
// matters, because one-title receipts and conversions both fill SEQUENCIAL_RECEBIMENTO_FATURA and
// only the receipts fill TITULO. Receipt 57 of title 900 is a Recebimento; a row with 57 and
// TITULO 0 is conversion 57. A closed or empty list gives Nenhum.
TF_Recebimento_Titulo::TipoMovimento TF_Recebimento_Titulo::TipoMovimentoAtual() const {
    if (!Q_Baixa.Active() || Q_Baixa.IsEmpty()) return TipoMovimento::Nenhum;
    if (Q_Baixa["MOVIMENTO_BANCARIO"].asFloat() != 0) return TipoMovimento::Banco;
    if (Q_Baixa["CHEQUE_PRE"].asFloat() != 0) return TipoMovimento::Cheque;
    if (Q_Baixa["TITULO"].asFloat() != 0) return TipoMovimento::Recebimento;
    if (Q_Baixa["SEQUENCIAL_RECEBIMENTO_FATURA"].asFloat() != 0) return TipoMovimento::Conversao;
    return TipoMovimento::Nenhum;
}

// Chooses the detail query for the current movement without opening it. It returns null when there
// is no movement, so callers must test the pointer. The query belongs to the form.
db::Query* TF_Recebimento_Titulo::TitulosMovimento() {
    switch (TipoMovimentoAtual()) {
    case TipoMovimento::Recebimento: return &Q_Recebimento_Fatura;
    case TipoMovimento::Banco: return &Q_Recebimento;
    case TipoMovimento::Cheque: return &Q_Recebimento_Titulo_Cheque;
    case TipoMovimento::Conversao: return &Q_Recebimento_Conversao;
    default: return nullptr;
    }
}

// Keeps at most one detail query open, the one for the current movement. It runs on each change of
// row and again at the end of Q_BaixaAfterOpen, so it must work when repeated for the same row.
void TF_Recebimento_Titulo::Q_BaixaAfterScroll(db::DataSet&) {
    const TipoMovimento tipo = TipoMovimentoAtual();
    db::Query* titulos = TitulosMovimento();
    for (db::Query* q : {&Q_Recebimento_Fatura, &Q_Recebimento, &Q_Recebimento_Titulo_Cheque, &Q_Recebimento_Conversao})
        if (q != titulos) q->Close();
    if (titulos) {
        // The query may still be open for the previous row when both movements are of the same
        // kind; it is closed so that the new key takes effect on Open.
        titulos->Close();
        // Pairs the detail query's parameter with the Q_Baixa column that supplies it. The last
        // case serves both one-title receipts and conversions: the column holds the receipt's id
        // in the first and the conversion's number in the second.
        const std::pair<const char*, const char*> chave =
            tipo == TipoMovimento::Banco    ? std::pair{"SEQUENCIAL_MOVIMENTO_BANCARIO", "MOVIMENTO_BANCARIO"}
            : tipo == TipoMovimento::Cheque ? std::pair{"ID_RECEBIMENTO_TITULO_CHEQUE", "CHEQUE_PRE"}
                                            : std::pair{"SEQUENCIAL_RECEBIMENTO_FATURA", "SEQUENCIAL_RECEBIMENTO_FATURA"};
        titulos->ParamByName(chave.first).setAsFloat(Q_Baixa[chave.second].asFloat());
        titulos->Open();
        DS_Titulos_Movimento.setDataSet(titulos);
    }
    // Conversions can be printed but their accounts cannot be changed here. Taking out a single
    // title applies to bank movements only, and also needs the permission to cancel.
    b_modifica->setEnabled(tipo != TipoMovimento::Conversao && tipo != TipoMovimento::Nenhum);
    SpeedButton2->setEnabled(tipo == TipoMovimento::Banco && permite_cancelar == 1);
    B_Imprime->setVisible(tipo == TipoMovimento::Conversao);
}

// Both cancelling handlers pass their statements through here as a single step, so a movement
// cannot lose its receipts while its own record stays behind, or the reverse.
void TF_Recebimento_Titulo::emUnidadeLiquidados(const std::function<void()>& Passo) {
    // Outside the returns mode one transaction of its own; in it a savepoint of its own inside the
    // wizard's transaction, which is neither committed nor rolled back here.
    db::EmTransacao(*Q_Baixa.database(), "recebimento_liquidados", Passo);
}

// Cancels the whole current movement, with different statements for each kind. The permission is
// tested again here and not only through the button's state. The kind is taken before the question
// and the keys are read from the current row of Q_Baixa, which is reopened only after the unit has
// ended.
void TF_Recebimento_Titulo::b_cancelarClick(QObject*) {
    const TipoMovimento tipo = TipoMovimentoAtual();
    if (tipo == TipoMovimento::Nenhum || permite_cancelar != 1) return;
    if (ui::confirm(u("Deseja Realmente Cancelar a Baixa ?"), ui::mbYesNo) != ui::mrYes) return;
    emUnidadeLiquidados([&] {
        db::Query q;
        switch (tipo) {
        case TipoMovimento::Recebimento:
            q.SQL().Add("delete from orbek_fin.recebimento_fatura");
            q.SQL().Add(" where id_recebimento_fatura = cast(:sequencial_recebimento_fatura as double precision)");
            q.ParamByName("sequencial_recebimento_fatura").setAsFloat(Q_Baixa["SEQUENCIAL_RECEBIMENTO_FATURA"].asFloat());
            q.ExecSQL();
            break;
        case TipoMovimento::Banco:
            // The order of the tables matters: the receipts refer to the movement by its key, so
            // they are deleted before the movement itself.
            for (const char* tabela : {"recebimento_titulo", "movimento_bancario"}) {
                db::Query d;
                d.SQL().Add(std::string("delete from orbek_fin.") + tabela);
                d.SQL().Add(" where sequencial_movimento_bancario = cast(:sequencial_movimento_bancario as double precision)");
                d.ParamByName("sequencial_movimento_bancario").setAsFloat(Q_Baixa["MOVIMENTO_BANCARIO"].asFloat());
                d.ExecSQL();
            }
            break;
        case TipoMovimento::Cheque:
            q.SQL().Add("CALL pkg_cheque_pre.excluir(cast(:sequencial_cheque_pre as double precision))");
            q.ParamByName("sequencial_cheque_pre").setAsFloat(Q_Baixa["CHEQUE_PRE"].asFloat());
            q.ExecSQL();
            break;
        case TipoMovimento::Conversao:
            // The items go before the header they refer to. The key column is named after a
            // receipt but holds the conversion's number in rows of this kind.
            for (const char* tabela : {"item_conversao_receber", "conversao_titulo_receber"}) {
                db::Query d;
                d.SQL().Add(std::string("delete from orbek_fin.") + tabela);
                d.SQL().Add(" where sequencial_conversao = cast(:sequencial_conversao as double precision)");
                d.ParamByName("sequencial_conversao").setAsFloat(Q_Baixa["SEQUENCIAL_RECEBIMENTO_FATURA"].asFloat());
                d.ExecSQL();
            }
            break;
        default: break;
        }
    });
    Reativa_Sql();
    // The reopened list no longer carries the cancelled movement, and its totals, detail titles
    // and buttons are worked out again by the open and scroll handlers.
    Q_Baixa.Close();
    Q_Baixa.Open();
}

// Takes the selected title out of a bank movement and adjusts the movement to what is left. For
// receipts of 100.00 and 200.00, removing the first leaves a count of 1 and sets the movement to
// 200.00; removing the second leaves 0 and deletes the movement.
void TF_Recebimento_Titulo::SpeedButton2Click(QObject*) {
    if (TipoMovimentoAtual() != TipoMovimento::Banco || permite_cancelar != 1) return;
    if (!Q_Recebimento.Active() || Q_Recebimento.IsEmpty()) return;
    // Both keys are read once before the unit starts, so all the statements below act on the same
    // movement and title.
    const double movimento = Q_Baixa["MOVIMENTO_BANCARIO"].asFloat();
    const double titulo = Q_Recebimento["SEQUENCIAL_TITULO_RECEBER"].asFloat();
    // Set inside the unit and read after it, to tell whether the movement itself was deleted and
    // the upper list has to be reloaded.
    bool semTitulos = false;
    emUnidadeLiquidados([&] {
        db::Query d;
        d.SQL().Add("DELETE FROM ORBEK_FIN.RECEBIMENTO_TITULO RT");
        d.SQL().Add(" WHERE RT.SEQUENCIAL_MOVIMENTO_BANCARIO = cast(:MOVIMENTO as double precision)");
        d.SQL().Add("   AND RT.SEQUENCIAL_TITULO_RECEBER = cast(:TITULO as double precision)");
        d.ParamByName("MOVIMENTO").setAsFloat(movimento);
        d.ParamByName("TITULO").setAsFloat(titulo);
        d.ExecSQL();
        // The receipt's amount left the title's received value with the receipt (the database's
        // receipt rule); the title's settlement stamps are cleared here.
        db::Query t;
        t.SQL().Add("UPDATE ORBEK_FIN.TITULO_RECEBER SET CODIGO_TIPO_BAIXA=NULL, DATA_BAIXA=NULL, USUARIO_BAIXA=NULL");
        t.SQL().Add(" WHERE SEQUENCIAL_TITULO_RECEBER = cast(:TITULO as double precision)");
        t.ParamByName("TITULO").setAsFloat(titulo);
        t.ExecSQL();
        // The count and sum must be read after the receipt is deleted and inside the same unit, or
        // they would still include the title being removed. Closing first makes Open run the query
        // again instead of keeping an earlier movement's result.
        Q_Soma_Liquido.Close();
        Q_Soma_Liquido.ParamByName("SEQUENCIAL_MOVIMENTO_BANCARIO").setAsFloat(movimento);
        Q_Soma_Liquido.Open();
        db::Query m;
        // The count decides and not the sum, because the sum is null when no receipt is left and
        // must not be written as the movement's value.
        if (Q_Soma_Liquido["CONTADOR"].asFloat() <= 0) {
            semTitulos = true;
            m.SQL().Add("DELETE FROM ORBEK_FIN.MOVIMENTO_BANCARIO");
            m.SQL().Add(" WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = cast(:MOVIMENTO as double precision)");
        } else {
            m.SQL().Add("UPDATE ORBEK_FIN.MOVIMENTO_BANCARIO SET VALOR=:valor");
            m.SQL().Add(" WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = cast(:MOVIMENTO as double precision)");
            m.ParamByName("valor").setAsFloat(Q_Soma_Liquido["VALOR"].asFloat());
        }
        // Both forms of the statement use :MOVIMENTO, so it is set once here; :valor exists only
        // in the update and is set in that branch.
        m.ParamByName("MOVIMENTO").setAsFloat(movimento);
        m.ExecSQL();
    });
    if (semTitulos) {
        Q_Baixa.Close();
        Q_Baixa.Open();
    } else {
        Q_Recebimento.Close();
        Q_Recebimento.Open();
    }
    Reativa_Sql();
}

// Goes through the button instead of calling the handler, so a double click does nothing where the
// button is disabled, as on a conversion.
void TF_Recebimento_Titulo::DBGrid2DblClick(QObject*) {
    if (b_modifica->isEnabled() && b_modifica->isVisible()) b_modifica->Click();
}

// Opens the settlement detail form on one stored receipt to change its accounts. It finds the
// receipt's table and key, points the work-row select at that record, sets a matching update
// statement, and lets the form edit the resulting row through Q_Recebimento_Titulo.
void TF_Recebimento_Titulo::b_modificaClick(QObject*) {
    const TipoMovimento tipo = TipoMovimentoAtual();
    db::Query* titulos = TitulosMovimento();
    if (!titulos || !titulos->Active() || titulos->IsEmpty() || tipo == TipoMovimento::Conversao) return;
    // The work-row select over the stored receipt (as the alias WORK_RECEBIMENTO) and the update of
    // its four accounts only. The receipt's key rides in SEQUENCIAL_CHEQUE_PRE, which a stored
    // receipt does not otherwise use here.
    std::string tabela, chave;
    // These three values identify the receipt: its table, the name of its key column and the key
    // itself. The two names are pasted into SQL text and come only from the literals in this
    // switch; the key travels as a parameter.
    double valorChave = 0;
    switch (tipo) {
    case TipoMovimento::Recebimento:
        tabela = "recebimento_fatura";
        chave = "id_recebimento_fatura";
        valorChave = (*titulos)["SEQUENCIAL_RECEBIMENTO_FATURA"].asFloat();
        break;
    case TipoMovimento::Banco:
        tabela = "recebimento_titulo";
        chave = "id_recebimento_titulo";
        {
            // Q_Recebimento does not carry the receipt's own id, so it is found by movement and
            // title. The limit keeps the result to one receipt.
            db::Query q;
            q.SQL().Add("select id_recebimento_titulo from orbek_fin.recebimento_titulo");
            q.SQL().Add(" where sequencial_movimento_bancario = cast(:MOVIMENTO as double precision)");
            q.SQL().Add("   and sequencial_titulo_receber = cast(:TITULO as double precision) limit 1");
            q.ParamByName("MOVIMENTO").setAsFloat((*titulos)["SEQUENCIAL_MOVIMENTO_BANCARIO"].asFloat());
            q.ParamByName("TITULO").setAsFloat((*titulos)["SEQUENCIAL_TITULO_RECEBER"].asFloat());
            q.Open();
            valorChave = q["ID_RECEBIMENTO_TITULO"].asFloat();
        }
        break;
    case TipoMovimento::Cheque:
        tabela = "recebimento_titulo_cheque";
        chave = "id_recebimento_titulo_cheque";
        valorChave = (*titulos)["ID_RECEBIMENTO_TITULO_CHEQUE"].asFloat();
        break;
    default: return;
    }
    // Of the three tables, the note is read only from recebimento_fatura. The others supply a
    // typed null under the same name, so the select keeps the same set of columns in each case.
    const std::string observacao = tabela == "recebimento_fatura" ? "r.observacao" : "null::varchar";
    // Works on a copy, so sql_anterior stays available in its own form for the next use.
    std::string texto = sql_anterior;
    const std::string de = "  FROM WORK_RECEBIMENTO\n";
    // The search needs an exact match: two leading spaces, this capitalisation and the line break.
    // If the FROM line of the work-row select is rewritten, this handler returns here and the
    // dialog does not open, so the two texts must be changed together.
    const size_t pos = texto.find(de);
    if (pos == std::string::npos) return;
    // The subquery keeps the name WORK_RECEBIMENTO, so references to that table elsewhere in the
    // select still resolve. It must therefore offer each work-table column the select uses; a
    // column added there has to be added here too.
    texto.replace(pos, de.size(),
                  "  FROM (select 1::double precision as sequencial_movimento_bancario, r." + chave +
                      " as sequencial_cheque_pre, r.sequencial_titulo_receber, r.conta_acrescimo1, r.codigo_tipo_baixa,"
                      " r.valor_bruto, r.valor_liquido, r.acrescimo1, r.acrescimo2, r.desconto1, r.desconto2, r.data,"
                      " r.conta_acrescimo2, r.conta_desconto1, r.conta_desconto2, " +
                      observacao + " as observacao from orbek_fin." + tabela + " r where r." + chave +
                      " = cast(:CHAVE_RECEBIMENTO as double precision)) WORK_RECEBIMENTO\n");
    Q_Recebimento_Titulo.Close();
    Q_Recebimento_Titulo.SQL().setText(texto);
    Q_Recebimento_Titulo.ParamByName("CHAVE_RECEBIMENTO").setAsFloat(valorChave);
    // The where clause uses the OLD_ value of SEQUENCIAL_CHEQUE_PRE, the column in which the
    // subquery returns the receipt's key. Renaming that alias in the subquery would break the
    // update.
    Upd_Recebimento_Titulo.ModifySQL().setText(
        "update orbek_fin." + tabela +
        " set conta_acrescimo1 = :CONTA_ACRESCIMO1, conta_acrescimo2 = :CONTA_ACRESCIMO2,"
        " conta_desconto1 = :CONTA_DESCONTO1, conta_desconto2 = :CONTA_DESCONTO2 where " + chave +
        " = :OLD_SEQUENCIAL_CHEQUE_PRE");
    Q_Recebimento_Titulo.Open();
    // No row means the receipt could not be found, for example because it was cancelled elsewhere
    // after the list was read. The handler ends before a form is created.
    if (Q_Recebimento_Titulo.IsEmpty()) return;
    auto* detalhe = ui::create<TF_Recebimento_Titulo_Banco_Detalhe>(this);
    F_Recebimento_Titulo_Banco_Detalhe = detalhe;
    // Frees the form on each way out of the handler, including an exception raised while the user
    // is editing.
    struct Libera {
        TF_Recebimento_Titulo_Banco_Detalhe* d;
        ~Libera() { d->Free(); }
    } libera{detalhe};
    // The update statement stores only the four accounts, so these edits are locked to keep the
    // user from typing values that would not be saved.
    for (ui::DBEdit* e : {detalhe->DBEdit1, detalhe->DBEdit6, detalhe->DBEdit7, detalhe->DBEdit8, detalhe->DBEdit9,
                          detalhe->DBEdit10})
        e->setReadOnly(true);
    detalhe->AlteraRegistro(Q_Recebimento_Titulo);
    // Only the movement's titles are read again. The upper list shows no account column, so it
    // keeps its rows and position.
    titulos->Close();
    titulos->Open();
}

// Prints the notes of the titles created by the current conversion. The keys are handed over
// through IN-clause list 0, so it has to be filled before ImprimeNotasPromissorias is called.
void TF_Recebimento_Titulo::B_ImprimeClick(QObject*) {
    if (TipoMovimentoAtual() != TipoMovimento::Conversao) return;
    // Cleared first so that keys left from an earlier use of the same list do not mix with those
    // of this conversion.
    LimpaClausulaIn(0);
    db::Query q;
    q.SQL().Add("select i.sequencial_titulo_destino from orbek_fin.item_conversao_receber i");
    q.SQL().Add(" where i.sequencial_conversao = cast(:CONVERSAO as double precision)");
    // Items that record an origin title have no destination, and the null test drops them. A
    // conversion of two titles into three has five items and gives three keys, in ascending order.
    q.SQL().Add("   and i.sequencial_titulo_destino is not null order by i.sequencial_titulo_destino");
    q.ParamByName("CONVERSAO").setAsFloat(Q_Baixa["SEQUENCIAL_RECEBIMENTO_FATURA"].asFloat());
    q.Open();
    std::vector<db::Value> chaves;
    for (q.First(); !q.Eof(); q.Next()) chaves.push_back(q["SEQUENCIAL_TITULO_DESTINO"].value());
    InsereClausulaIn(0, chaves);
    ImprimeNotasPromissorias(this);
}

} // namespace orbek
