// The tabs of the payable-title screen that show what the title is linked to: its incoming notes
// with the advance's balance and the titles settled with it ("Nota Entrada" / "Compensação"), the
// advance titles that paid it ("Títulos de Adiantamento") and the conversion it came from
// ("Conversão"). All read-only.
#include "payables/u_titulo_pagar_detalhe.h"
#include "payables/u_titulo_pagar_vencimentos_notas.h"
#include "platform/ui/text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orbek {

namespace {

// Shared by the field formats and the label texts in Q_TotalAfterOpen, so a balance figure looks
// the same wherever it is shown.
constexpr const char* kFormatoValor = "##,###,##0.00";

// Builds one read-only grid from field/title pairs, each column starting at width 100. Titles go
// through ui::u because they carry accents; component and field names are plain ASCII, so
// fromLatin1 is enough for them. The grid is created with pai as its parent, but the caller still
// has to put it in a layout.
ui::DBGrid* grade(QWidget* pai, const char* nome, db::DataSource* ds,
                  std::initializer_list<std::pair<const char*, const char*>> colunas) {
    auto* g = new ui::DBGrid(pai, QString::fromLatin1(nome));
    for (const auto& [campo, titulo] : colunas) g->addColumn(QString::fromLatin1(campo), ui::u(titulo), 100);
    g->setReadOnly(true);
    g->setDataSource(ds);
    return g;
}

} // namespace

// ---- The title screen's tabs ----

void TF_Titulo_Pagar_Detalhe::criaAbasNotas() {
    // "Nota Entrada": the notes, the advance's balance, the titles settled with the advance.
    auto* l = static_cast<QVBoxLayout*>(TabSheet6->layout());
    // Created without a parent; insertLayout below hands it to the tab's layout, which then owns
    // it. B_AnexosNotaEntrada is not created here, only placed in the row, so it must already
    // exist when this method runs.
    auto* lb = new QHBoxLayout;
    SpeedButton6 = new ui::SpeedButton(TabSheet6, QStringLiteral("SpeedButton6"), QStringLiteral("&Vencimentos"));
    lb->addWidget(SpeedButton6);
    lb->addWidget(B_AnexosNotaEntrada);
    lb->addStretch();
    // Positions 0 to 3 are inserted explicitly, in order, so the button row, notes grid, balance
    // line and settlement group end up above whatever the tab's layout already holds. Appending
    // instead would put them below it.
    l->insertLayout(0, lb);
    DBGrid_NotaEntrada = grade(TabSheet6, "DBGrid_NotaEntrada", &DS_NotaEntrada,
                               {{"NOTA_ENTRADA", "Nota Entrada"}, {"ESPECIE", "Espécie"}, {"SERIE", "Série"},
                                {"DATA_ENTRADA", "Data Entrada"}, {"DATA_EMISSAO", "Data Emissão"},
                                {"DESC_CATEGORIA", "Categoria"}, {"VALOR_TOTAL", "Valor Total"}, {"VALOR_PAGO", "Valor Pago"},
                                {"ADIANTAMENTO", "Valor Adiantamento"}, {"ORDEM_COMPRA", "Ordem Compra"}});
    DBGrid_NotaEntrada->setFooterVisible(true);
    // The field name must be one of the columns just passed to grade, because the returned column
    // is used without a null check. Renaming the field in the list above means renaming it here
    // too.
    ui::GridColumn* pago = DBGrid_NotaEntrada->columnByField(QStringLiteral("VALOR_PAGO"));
    pago->summary = ui::GridColumn::Summary::Sum;
    pago->summaryFormat = QStringLiteral(",0.00");
    // Stretch 1 here and on GroupBox_TipoBaixa below makes the two grids share the spare height,
    // while the button row and the balance labels keep their natural size.
    l->insertWidget(1, DBGrid_NotaEntrada, 1);
    auto* saldo = new QHBoxLayout;
    // The four balance labels are created without text. Q_TotalAfterOpen fills them, so they
    // change only when Q_Total is opened, not when the notes query is.
    Label_ValorAdiantamento = new ui::Label(TabSheet6, QStringLiteral("Label_ValorAdiantamento"));
    Label_Compensado = new ui::Label(TabSheet6, QStringLiteral("Label_Compensado"));
    Label_Ressarcido = new ui::Label(TabSheet6, QStringLiteral("Label_Ressarcido"));
    Label_Saldo = new ui::Label(TabSheet6, QStringLiteral("Label_Saldo"));
    for (ui::Label* r : {Label_ValorAdiantamento, Label_Compensado, Label_Ressarcido, Label_Saldo}) saldo->addWidget(r);
    saldo->addStretch();
    l->insertLayout(2, saldo);
    GroupBox_TipoBaixa = new ui::GroupBox(TabSheet6, QStringLiteral("GroupBox_TipoBaixa"), QStringLiteral("Tipo Baixa"));
    DBGrid_TipoBaixa = grade(GroupBox_TipoBaixa, "DBGrid_TipoBaixa", &DS_TipoBaixa,
                             {{"SEQUENCIAL_TITULO_PAGAR", "Chave"}, {"NUMERO_TITULO", "Número"}, {"RAZAO_SOCIAL", "Fornecedor"},
                              {"DATA_BAIXA", "Data Baixa"}, {"VALOR_PAGO", "Valor Pago"}});
    DBGrid_TipoBaixa->setFooterVisible(true);
    ui::GridColumn* pagoBaixa = DBGrid_TipoBaixa->columnByField(QStringLiteral("VALOR_PAGO"));
    pagoBaixa->summary = ui::GridColumn::Summary::Sum;
    pagoBaixa->summaryFormat = QStringLiteral(",0.00");
    (new QVBoxLayout(GroupBox_TipoBaixa))->addWidget(DBGrid_TipoBaixa);
    l->insertWidget(3, GroupBox_TipoBaixa, 1);

    // "Títulos de Adiantamento"
    auto* la = new QVBoxLayout(TabSheet_Adiantamento);
    // Mirror image of DBGrid_TipoBaixa: that grid lists the titles settled with this one as the
    // advance, this grid lists the advances that settled this title. Both read
    // pagamento_tit_com_adiantamento, from opposite ends.
    DBGrid_TitulosAdiantamento =
        grade(TabSheet_Adiantamento, "DBGrid_TitulosAdiantamento", &DS_TitulosAdiantamento,
              {{"CHAVE", "Chave"}, {"NUMERO_TITULO", "Número Título"}, {"VALOR", "Valor Título"}, {"DATA_BAIXA", "Data Baixa"},
               {"RAZAO_SOCIAL", "Fornecedor"}, {"VALOR_PAGO", "Valor Pago"}});
    la->addWidget(DBGrid_TitulosAdiantamento, 1);
    Label_TotalPago = new ui::Label(TabSheet_Adiantamento, QStringLiteral("Label_TotalPago"));
    la->addWidget(Label_TotalPago);

    // "Conversão": the conversion's origin and destination titles.
    auto* lc = new QVBoxLayout(TabSheet_Conversao);
    // Holds number, date and value of the current conversion. AbreConversaoDetalhes sets it, and
    // clears it when the title came from no conversion.
    Label_Conversao = new ui::Label(TabSheet_Conversao, QStringLiteral("Label_Conversao"));
    lc->addWidget(Label_Conversao);
    // One list serves both grids, so origin and destination line up column by column; both queries
    // must therefore return all of these field names. The array behind a named initializer_list
    // lives as long as the list itself, so reusing it for the second grid is valid.
    const std::initializer_list<std::pair<const char*, const char*>> colunas = {
        {"LOCAL", "Local"}, {"EMPRESA", "Empresa"}, {"CHAVE", "Chave"}, {"ESP", "Esp"}, {"NUMERO_TITULO", "Número Título"},
        {"EMISSAO", "Emissão"}, {"VENCIMENTO", "Vencimento"}, {"VALOR", "Valor"}};
    lc->addWidget(new ui::Label(TabSheet_Conversao, {}, QStringLiteral("Origem")));
    dbg_Origem = grade(TabSheet_Conversao, "dbg_Origem", &DS_ConversaoOrigem, colunas);
    lc->addWidget(dbg_Origem, 1);
    lc->addWidget(new ui::Label(TabSheet_Conversao, {}, QStringLiteral("Destino")));
    dbg_Destino = grade(TabSheet_Conversao, "dbg_Destino", &DS_ConversaoDestino, colunas);
    lc->addWidget(dbg_Destino, 1);
}

// Gives the queries their SQL, ties them to the data sources and hooks up the events. It opens
// nothing. Run it after criaAbasNotas, since it dereferences the grids and SpeedButton6 created
// there, and before AbreNotasAdiantamentos, which sets parameters that exist only once the SQL is
// in place.
void TF_Titulo_Pagar_Detalhe::ligaAbasNotas() {
    using T = TF_Titulo_Pagar_Detalhe;
    // Three sources feed x. If the title appears in acerto_forma_pagamento, only the third
    // applies: the notes of that settlement, each showing the advance times the settlement's note
    // count, so 100.00 with 3 notes shows 300.00 on every row. Otherwise the second gives one row
    // per due date of the title, so a note may repeat, with the sum its origin 'A' titles paid.
    // The first covers the title's own note, and only while that note has no due dates at all; it
    // shows the note total as the paid value.
    Q_NotaEntrada.SQL().setText(
        "with t as (select * from orbek_fin.titulo_pagar where sequencial_titulo_pagar = :SEQUENCIAL_TITULO_PAGAR::double precision),"
        " forma as (select f.id_acerto from orbek_pec.acerto_forma_pagamento f"
        "            where f.sequencial_titulo_pagar = :SEQUENCIAL_TITULO_PAGAR::double precision),"
        " x as ("
        "  select t.sequencial_nota_entrada as nota, n.valor_total as valor_pago,"
        "         case when t.origem = 'A' and not exists (select 1 from orbek_mat.vencimentos_nota v"
        "                                                  where v.sequencial_titulo_pagar = t.sequencial_titulo_pagar)"
        "              then t.valor else 0 end as adiantamento,"
        "         left(pkg_ordem_compra_entregue.concatena_ordem_compra(n.sequencial_nota_entrada), 250) as ordem_compra"
        "    from t join orbek_mat.nota_entrada n on n.sequencial_nota_entrada = t.sequencial_nota_entrada"
        "   where not exists (select 1 from orbek_mat.vencimentos_nota v where v.sequencial_nota_entrada = t.sequencial_nota_entrada)"
        "     and not exists (select 1 from forma)"
        "  union all"
        "  select v.sequencial_nota_entrada, v.valor_pago,"
        "         (select coalesce(sum(v2.valor_pago), 0) from orbek_mat.vencimentos_nota v2"
        "            join orbek_fin.titulo_pagar t2 on t2.sequencial_titulo_pagar = v2.sequencial_titulo_pagar"
        "           where v2.sequencial_nota_entrada = v.sequencial_nota_entrada and t2.origem = 'A'),"
        "         left(pkg_ordem_compra_entregue.concatena_ordem_compra(v.sequencial_nota_entrada), 250)"
        "    from orbek_mat.vencimentos_nota v"
        "   where v.sequencial_titulo_pagar = :SEQUENCIAL_TITULO_PAGAR::double precision and not exists (select 1 from forma)"
        "  union all"
        "  select distinct an.sequencial_nota_entrada, n.valor_total,"
        "         coalesce(a.valor_adiantamento, 0) * (select count(*) from orbek_pec.acerto_nota_fiscal an2"
        "                                               where an2.id_acerto = a.id_acerto),"
        "         a.id_ordem_compra_gado::bigint::text || ' - ' || to_char(a.data, 'DD/MM/YYYY')"
        "    from (select distinct id_acerto from forma) f"
        "    join orbek_pec.acerto a on a.id_acerto = f.id_acerto"
        "    join orbek_pec.acerto_nota_fiscal an on an.id_acerto = a.id_acerto"
        "    join orbek_mat.nota_entrada n on n.sequencial_nota_entrada = an.sequencial_nota_entrada)"
        " select /*PRG #4044*/ n.sequencial_nota_entrada, n.nota_entrada, n.especie, n.serie, n.data_entrada, n.data_emissao,"
        "        case when c.sequencial_categoria_entrada is null then null"
        "             else c.sequencial_categoria_entrada::bigint::text || ' - ' || c.descricao end as desc_categoria,"
        "        n.valor_total, x.valor_pago, x.adiantamento, x.ordem_compra"
        "   from x join orbek_mat.nota_entrada n on n.sequencial_nota_entrada = x.nota"
        "   left join orbek_mat.categoria_nota_entrada c on c.sequencial_categoria_entrada = n.sequencial_categoria_entrada"
        "  order by n.data_entrada, n.sequencial_nota_entrada");
    // Zero is only a starting value; AbreNotasAdiantamentos replaces it with the key of the
    // current title before opening.
    Q_NotaEntrada.ParamByName("SEQUENCIAL_TITULO_PAGAR").setAsFloat(0);
    DS_NotaEntrada.setDataSet(&Q_NotaEntrada);
    // The button state is set on opening as well as on scrolling, so that it is right for an empty
    // result too, where there is no row to move to.
    Q_NotaEntrada.AfterOpen = [this](db::DataSet& ds) {
        for (const char* c : {"VALOR_TOTAL", "VALOR_PAGO", "ADIANTAMENTO"}) ds[c].setDisplayFormat(",0.00");
        B_AnexosNotaEntrada->setEnabled(!ds.IsEmpty());
    };
    Q_NotaEntrada.AfterScroll = [this](db::DataSet& ds) { B_AnexosNotaEntrada->setEnabled(!ds.IsEmpty()); };

    // The advance's balance: one row per advance value, from its reimbursements, the note due
    // dates, the advance occurrence, its own note, the settlements made with it, or itself alone.
    Q_Total.SQL().setText(
        "with t as (select t.*, (select af.id_adiantamento_fornecedor from orbek_fin.adiantamento_fornecedor af"
        "                         where af.sequencial_titulo_pagar = t.sequencial_titulo_pagar"
        "                         order by af.id_adiantamento_fornecedor limit 1) as id_af"
        "             from orbek_fin.titulo_pagar t where t.sequencial_titulo_pagar = :Chave::double precision),"
        " b as (select t.* from t"
        "        where t.origem = 'A' and coalesce(t.situacao_aprovacao, 'N') <> 'R'"
        "          and exists (select 1 from orbek_fin.custo_titulo_pagar c join orbek_ger.empenho e on e.codigo_empenho = c.codigo_empenho"
        "                       where c.sequencial_titulo_pagar = t.sequencial_titulo_pagar)"
        "          and not exists (select 1 from orbek_ven.adiantamento_viagem v where v.id_adiantamento_fornecedor = t.id_af)),"
        " r as ("
        "  select af.valor_adiantamento as valor_adiantamento, 0::double precision as compensado,"
        "         coalesce(tr.valor, 0) - pkg_titulo_receber.valor_aberto(tr.sequencial_titulo_receber) as resarcido"
        "    from b join orbek_fin.adiantamento_fornecedor af on af.id_adiantamento_fornecedor = b.id_af"
        "    join orbek_fin.adiantamento_resarcimento ar on ar.id_adiantamento_fornecedor = af.id_adiantamento_fornecedor"
        "    join orbek_fin.titulo_receber tr on tr.sequencial_titulo_receber = ar.sequencial_titulo_receber"
        "  union all"
        "  select b.valor, coalesce(v.valor_pago, 0), 0 from b join orbek_mat.vencimentos_nota v on v.sequencial_titulo_pagar = b.sequencial_titulo_pagar"
        "  union all"
        "  select b.valor, b.valor - coalesce((select sum(v.valor_pago) from orbek_mat.vencimentos_nota v"
        "                                       where v.sequencial_titulo_pagar = b.sequencial_titulo_pagar), 0), 0"
        "    from b where exists (select 1 from orbek_fin.historico_ocorrencia h"
        "                          join orbek_fin.parametros p on p.codigo_empresa = b.codigo_empresa"
        "                         where h.sequencial_titulo_pagar = b.sequencial_titulo_pagar"
        "                           and h.id_ocorrencia_pagar = p.ocorrencia_adiantamento)"
        "  union all"
        "  select b.valor, least(coalesce(n.valor_total, 0), coalesce(b.valor, 0)), 0"
        "    from b join orbek_mat.nota_entrada n on n.sequencial_nota_entrada = b.sequencial_nota_entrada"
        "   where not exists (select 1 from orbek_mat.vencimentos_nota v where v.sequencial_titulo_pagar = b.sequencial_titulo_pagar)"
        "  union all"
        "  select t.valor, coalesce(p.valor_pago, 0), 0"
        "    from t join orbek_fin.pagamento_tit_com_adiantamento p on p.sequencial_titulo_adiantamento = t.sequencial_titulo_pagar"
        "  union all"
        "  select b.valor, 0, 0 from b"
        "   where b.sequencial_nota_entrada is null"
        "     and not exists (select 1 from orbek_mat.vencimentos_nota v where v.sequencial_titulo_pagar = b.sequencial_titulo_pagar)"
        "     and not exists (select 1 from orbek_fin.adiantamento_resarcimento ar where ar.id_adiantamento_fornecedor = b.id_af))"
        " select /*PRG #4044*/ r.valor_adiantamento, sum(r.compensado) as t_compensado, sum(r.resarcido) as t_resarcido,"
        "        r.valor_adiantamento - (sum(r.compensado) + sum(r.resarcido)) as saldo"
        "   from r group by r.valor_adiantamento order by r.valor_adiantamento");
    // How the rows above add up: a 1,000.00 advance with due dates paying 300.00 and 200.00 yields
    // compensado 500.00 and saldo 500.00. If the advance occurrence is also in its history, that
    // branch adds the uncovered 500.00 and the saldo becomes zero. A note linked directly counts
    // up to the title's value: a 1,500.00 note compensates 1,000.00. The last branch adds a zero
    // row so that an untouched advance still shows its full saldo. Settlements are read from t,
    // not b, so they count even when the title fails the conditions in b.
    Q_Total.AfterOpen = [this](db::DataSet& ds) { Q_TotalAfterOpen(ds); };

    Q_TipoBaixa.setName("Q_TipoBaixa");
    // The title on screen is the advance here; t is the title that was settled with it. The
    // supplier is left-joined so that a settlement still appears when no supplier matches.
    Q_TipoBaixa.SQL().setText(
        "select /*PRG #4044*/ p.*, t.numero_titulo, t.data_baixa, f.razao_social"
        "  from orbek_fin.pagamento_tit_com_adiantamento p"
        "  join orbek_fin.titulo_pagar t on t.sequencial_titulo_pagar = p.sequencial_titulo_pagar"
        "  left join orbek_mat.fornecedor f on f.codigo_fornecedor = t.codigo_fornecedor"
        " where p.sequencial_titulo_adiantamento = :CHAVE::double precision"
        " order by p.id_pagamento_tit_com_adiantamento");
    Q_TipoBaixa.AfterOpen = [](db::DataSet& ds) { ds["VALOR_PAGO"].setDisplayFormat(",0.00"); };
    DS_TipoBaixa.setDataSet(&Q_TipoBaixa);

    Q_TitulosAdiantamento.setName("Q_TitulosAdiantamento");
    // The window sum repeats the grand total on every row, so the label can read it from whichever
    // row is current without a second query. Two advances of 100.00 and 250.00 both carry
    // total_pago 350.00.
    Q_TitulosAdiantamento.SQL().setText(
        "select /*PRG #4044*/ a.sequencial_titulo_pagar as chave, a.numero_titulo, a.valor, a.data_baixa, a.codigo_fornecedor,"
        "       f.razao_social, p.valor_pago, sum(p.valor_pago) over () as total_pago"
        "  from orbek_fin.pagamento_tit_com_adiantamento p"
        "  join orbek_fin.titulo_pagar a on a.sequencial_titulo_pagar = p.sequencial_titulo_adiantamento"
        "  left join orbek_mat.fornecedor f on f.codigo_fornecedor = a.codigo_fornecedor"
        " where p.sequencial_titulo_pagar = :sequencial_titulo_pagar::double precision"
        " order by p.id_pagamento_tit_com_adiantamento");
    Q_TitulosAdiantamento.AfterOpen = [this](db::DataSet& ds) {
        for (const char* c : {"VALOR", "VALOR_PAGO", "TOTAL_PAGO"}) ds[c].setDisplayFormat(",0.00;-,0.00");
        // An empty result has no row to carry TOTAL_PAGO, hence the literal zero instead of a
        // field read.
        Label_TotalPago->setText(QStringLiteral("Total Pago: ") +
                                 (ds.IsEmpty() ? QStringLiteral("0,00")
                                               : ui::displayText(ds["TOTAL_PAGO"].value(), ds["TOTAL_PAGO"].dataType(),
                                                                 QStringLiteral(",0.00;-,0.00"))));
    };
    DS_TitulosAdiantamento.setDataSet(&Q_TitulosAdiantamento);

    Q_Conversao.setName("Q_Conversao");
    // Looks the title up as a destination only; a title that was merely the origin of a conversion
    // finds nothing here. The value is the sum of the items that went into this title, not the
    // whole conversion. min() just lets the date pass through the grouping.
    Q_Conversao.SQL().setText(
        "select /*PRG #4044*/ i.sequencial_conversao, min(c.data) as data, sum(i.valor) as valor"
        "  from orbek_fin.item_conversao_pagar i"
        "  join orbek_fin.conversao_titulo_pagar c on c.sequencial_conversao = i.sequencial_conversao"
        " where i.sequencial_titulo_destino = :sequencial::double precision"
        " group by i.sequencial_conversao order by i.sequencial_conversao");
    // Select list common to both detail queries; it relies on the aliases t, e, f and c, which
    // each of them must define. The value column is left out because the two take it from
    // different tables.
    const std::string colunas =
        "t.codigo_empresa_local as local, t.codigo_empresa as empresa, t.sequencial_titulo_pagar as chave,"
        " e.codigo_especie as esp, t.numero_titulo, t.data_emissao as emissao, t.data_vencimento as vencimento,"
        " f.razao_social as fornecedor, c.sequencial_conversao as conversao, c.data";
    Q_ConversaoOrigem.setName("Q_ConversaoOrigem");
    // Shows i.valor, the amount of each item, so an origin title spread over several items appears
    // once per item. Origins whose company differs from the conversion's are filtered out.
    Q_ConversaoOrigem.SQL().setText(
        "select /*PRG #4044*/ " + colunas + ", i.valor"
        "  from orbek_fin.item_conversao_pagar i"
        "  join orbek_fin.conversao_titulo_pagar c on c.sequencial_conversao = i.sequencial_conversao"
        "  join orbek_fin.titulo_pagar t on t.sequencial_titulo_pagar = i.sequencial_titulo_origem"
        "  left join orbek_fin.especie_titulo e on e.sequencial_especie_titulo = t.sequencial_especie_titulo"
        "  left join orbek_mat.fornecedor f on f.codigo_fornecedor = t.codigo_fornecedor"
        " where i.sequencial_conversao = :SEQUENCIAL_CONVERSAO::double precision and t.codigo_empresa = c.codigo_empresa"
        " order by t.sequencial_titulo_pagar");
    Q_ConversaoDestino.setName("Q_ConversaoDestino");
    // The items table has a row per origin/destination pair, so a destination fed by three origins
    // would come out three times; the grouping folds it into one line. That is why t.valor, the
    // title's own value, is shown rather than an item's. Selecting ungrouped columns of t is
    // accepted by PostgreSQL only because sequencial_titulo_pagar, as primary key, determines
    // them.
    Q_ConversaoDestino.SQL().setText(
        "select /*PRG #4044*/ " + colunas + ", t.valor"
        "  from orbek_fin.item_conversao_pagar i"
        "  join orbek_fin.conversao_titulo_pagar c on c.sequencial_conversao = i.sequencial_conversao"
        "  join orbek_fin.titulo_pagar t on t.sequencial_titulo_pagar = i.sequencial_titulo_destino"
        "  left join orbek_fin.especie_titulo e on e.sequencial_especie_titulo = t.sequencial_especie_titulo"
        "  left join orbek_mat.fornecedor f on f.codigo_fornecedor = t.codigo_fornecedor"
        " where i.sequencial_conversao = :SEQUENCIAL_CONVERSAO::double precision"
        " group by t.sequencial_titulo_pagar, e.codigo_especie, f.razao_social, c.sequencial_conversao, c.data"
        " order by t.sequencial_titulo_pagar");
    for (db::Query* q : {&Q_ConversaoOrigem, &Q_ConversaoDestino})
        q->AfterOpen = [](db::DataSet& ds) { ds["VALOR"].setDisplayFormat(",0.00;-,0.00"); };
    DS_ConversaoOrigem.setDataSet(&Q_ConversaoOrigem);
    DS_ConversaoDestino.setDataSet(&Q_ConversaoDestino);
    // Keeps the two detail grids and the label in step with the conversion row. The handler may
    // open the detail queries but must not move or reopen Q_Conversao, or it would trigger itself.
    Q_Conversao.AfterScroll = [this](db::DataSet&) { AbreConversaoDetalhes(); };
    // The current title in navy bold; the focused grid's selected cell in white.
    for (ui::DBGrid* g : {dbg_Origem, dbg_Destino}) {
        // The handler captures its own grid so that focus and selected column are tested per grid.
        // It asks titulo() each time it runs, so the highlight follows the title currently loaded.
        g->OnCellStyle = [this, g](const ui::GridCell& cell, ui::CellStyle& style) {
            // Tested first, with an early return, so the selected cell of the focused grid is
            // white even on the current title's row. Once focus leaves the grid, the cell falls
            // back to the rule below.
            if (cell.current && g->hasFocus() && cell.column == g->SelectedColumn()) {
                style.text = Qt::white;
                style.bold = false;
                return;
            }
            // Keys are compared as doubles with ==, which is exact for whole numbers up to 2^53.
            const bool atual = cell.valueOf(QStringLiteral("CHAVE")).toDouble() == titulo()["SEQUENCIAL_TITULO_PAGAR"].asFloat();
            style.text = atual ? QColor(Qt::darkBlue) : QColor(Qt::black);
            style.bold = atual;
        };
    }
    SpeedButton6->OnClick = ui::handler(this, &T::SpeedButton6Click);
    auto* menu = new ui::PopupMenu(this, QStringLiteral("PopupMenu_NotaEntrada"));
    // The menu entry goes through the button, so both run SpeedButton6Click, and the isEnabled
    // test makes Alt+V obey the button's state.
    menu->addItem(QStringLiteral("Vencimentos1"), QStringLiteral("&Vencimentos"), QKeySequence(Qt::ALT | Qt::Key_V),
                  [this](QObject*) {
                      if (SpeedButton6->isEnabled()) SpeedButton6->Click();
                  });
    DBGrid_NotaEntrada->setPopupMenu(menu);
}

// Writes the balance line from the row Q_Total stands on after opening, the lowest advance value
// because the query sorts by it. With no row, as for a title that is neither an advance nor used
// as one, all four labels show 0,00.
void TF_Titulo_Pagar_Detalhe::Q_TotalAfterOpen(db::DataSet& ds) {
    for (const char* c : {"SALDO", "VALOR_ADIANTAMENTO", "T_RESARCIDO", "T_COMPENSADO"}) ds[c].setDisplayFormat(kFormatoValor);
    // Capturing ds by reference is fine because the lambda is used only within this call. The
    // empty check comes before any field value is read.
    const auto valor = [&ds](const char* c) {
        return ds.IsEmpty() ? QStringLiteral("0,00") : ui::displayText(ds[c].value(), ds[c].dataType(), QString::fromLatin1(kFormatoValor));
    };
    Label_ValorAdiantamento->setText(ui::u("Valor Título: ") + valor("VALOR_ADIANTAMENTO"));
    Label_Compensado->setText(QStringLiteral("Compensado: ") + valor("T_COMPENSADO"));
    Label_Ressarcido->setText(QStringLiteral("Ressarcido: ") + valor("T_RESARCIDO"));
    Label_Saldo->setText(QStringLiteral("Saldo: ") + valor("SALDO"));
}

// Reloads the tabs for the title currently loaded, so it has to run again whenever that title
// changes. Q_Total is not opened here; the balance labels depend on whoever opens that query.
void TF_Titulo_Pagar_Detalhe::AbreNotasAdiantamentos() {
    const db::Value chave = titulo()["SEQUENCIAL_TITULO_PAGAR"].value();
    // Closes before binding, so that the reopened query runs with the new key instead of keeping
    // the previous title's rows. A null key raises no special case: in SQL it equals nothing, so
    // the grids come up empty.
    const auto abre = [](db::Query& q, const char* p, const db::Value& v) {
        q.Close();
        q.ParamByName(p).setValue(v);
        q.Open();
    };
    abre(Q_NotaEntrada, "SEQUENCIAL_TITULO_PAGAR", chave);
    abre(Q_TipoBaixa, "CHAVE", chave);
    abre(Q_TitulosAdiantamento, "sequencial_titulo_pagar", chave);
    abre(Q_Conversao, "sequencial", chave);
    // Called directly rather than left to AfterScroll, so the detail grids and the label are also
    // reset when the title has no conversion. If opening has already fired the event, this only
    // repeats the same load.
    AbreConversaoDetalhes();
}

void TF_Titulo_Pagar_Detalhe::AbreConversaoDetalhes() {
    // Without a conversion the details are still reopened, with key 0, rather than just closed:
    // this replaces the previous title's rows and leaves both queries open, as long as no
    // conversion is numbered 0.
    const db::Value conversao = Q_Conversao.IsEmpty() ? db::Value(0.0) : Q_Conversao["SEQUENCIAL_CONVERSAO"].value();
    for (db::Query* q : {&Q_ConversaoOrigem, &Q_ConversaoDestino}) {
        q->Close();
        q->ParamByName("SEQUENCIAL_CONVERSAO").setValue(conversao);
        q->Open();
    }
    // Stops here because the label text below reads fields of the current row, and clears it so
    // the previous title's conversion does not linger.
    if (Q_Conversao.IsEmpty()) {
        Label_Conversao->clear();
        return;
    }
    Label_Conversao->setText(ui::u("Conversão: ") + ui::qs(Q_Conversao["SEQUENCIAL_CONVERSAO"].asString()) +
                             QStringLiteral("   Data: ") +
                             ui::displayText(Q_Conversao["DATA"].value(), Q_Conversao["DATA"].dataType(), QStringLiteral("dd/mm/yyyy")) +
                             QStringLiteral("   Valor: ") +
                             ui::displayText(Q_Conversao["VALOR"].value(), Q_Conversao["VALOR"].dataType(), QStringLiteral(",0.00")));
}

void TF_Titulo_Pagar_Detalhe::SpeedButton6Click(QObject*) {
    // The order of the tests matters: the field may be read only once the query is known to be
    // open and to have a row. The last test rejects a missing or zero note number.
    if (!Q_NotaEntrada.Active() || Q_NotaEntrada.IsEmpty() || Q_NotaEntrada["SEQUENCIAL_NOTA_ENTRADA"].asFloat() < 1) return;
    auto* v = ui::create<TF_Titulo_Pagar_Vencimentos_Notas_Entrada>(this);
    // Must be set before ShowModal, as it tells the dialog which note to show. The key is held as
    // a double and truncated to int, so 1542.0 becomes 1542; it has to fit the int range.
    v->pb_Sequencial_Nota_Entrada = static_cast<int>(Q_NotaEntrada["SEQUENCIAL_NOTA_ENTRADA"].asFloat());
    // The dialog is released on both paths: if ShowModal throws, it is freed first and the same
    // exception carries on to the caller. Without the catch it would stay allocated after a failed
    // opening.
    try {
        v->ShowModal();
    } catch (...) {
        v->Free();
        throw;
    }
    v->Free();
}

} // namespace orbek
