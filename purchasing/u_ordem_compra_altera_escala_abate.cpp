/*
 * Shows the slaughter schedule of one day and production line and lets the user add, delete, bring
 * forward or put back batches. The detail screen's opener, at the end, gives the dialog its order,
 * line, day and two callbacks before showing it. A search reads the totals, the closing rule and
 * the export history first and opens the batch table last, because the table's AfterOpen sets the
 * buttons from those results. Writes go through gravaEscala and are followed by a reread of the
 * list. The current row of Q_Empresa is the selected line, and both company and line number are
 * read from it.
 */
#include "purchasing/u_ordem_compra_altera_escala_abate.h"

#include "frame/u_orbek.h"
#include "platform/db/errors.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "purchasing/u_ordem_compra.h"
#include "purchasing/u_ordem_compra_detalhe.h"

#include <QHBoxLayout>

namespace orbek {

namespace {

using ui::u;

// Runs a change of the schedule in a unit of its own (or inside the one open), written at once.
template <class F>
void gravaEscala(F corpo) {
    db::Database& banco = db::databaseByAlias(db::kDataBaseAlias);
    // Only the call that started the transaction commits or rolls it back. Inside a transaction
    // already open, the change waits for the outer commit, and an error goes up to whoever opened
    // it.
    const bool propria = !banco.InTransaction();
    if (propria) banco.StartTransaction();
    try {
        corpo(banco);
        if (propria) banco.Commit();
    } catch (...) {
        // The second test covers a failure after which the transaction is already over, where a
        // rollback would have nothing to end. The error is passed on, so callers do not reach
        // their refresh.
        if (propria && banco.InTransaction()) banco.Rollback();
        throw;
    }
}

// An invalid date becomes null. In the filters a comparison with null is not true, so the schedule
// comes out empty instead of showing some default day.
db::Value dataEscala(const QDate& d) {
    return d.isValid() ? db::Value(db::DateTime::fromDate(d.year(), d.month(), d.day())) : db::Value();
}

// Holds a join and the whole where clause, so it must follow the last join of a select that has
// lote_abate as l; after it only more conditions or an order by fit. A line of 0 or null takes all
// lines of the company. MainTable and Q_Total share it so that the totals cover the same batches
// as the list.
const char* const kFiltroDiaEscala =
    "  join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado\n"
    " where l.data::date = (:DATA_ABATE::timestamp)::date and o.codigo_empresa = :CODIGO_EMPRESA::double precision\n"
    "   and (coalesce(:ID_LINHA_PRODUCAO::double precision, 0) = 0\n"
    "        or o.id_linha_producao = :ID_LINHA_PRODUCAO::double precision)\n";

}  // namespace

// Batches are not altered or printed from this dialog, so the base screen's alter and print
// buttons and the print menu item are hidden.
TCF_AlteraEscalaAbate::TCF_AlteraEscalaAbate(QWidget* Owner) : TF_EntryGrid5(Owner) {
    B_Altera->setVisible(false);
    B_Print->setVisible(false);
    Imprime1->setVisible(false);
}

// Sets up the queries, the controls and the events, and opens only the list of lines. The schedule
// waits until FormShow knows the day and the line.
TF_OrdemCompraAlteraEscalaAbate::TF_OrdemCompraAlteraEscalaAbate(QWidget* Owner) : TCF_AlteraEscalaAbate(Owner) {
    setObjectName(QStringLiteral("F_OrdemCompraAlteraEscalaAbate"));
    setCaption(u("Altera Escala de Abate"));
    resize(1000, 560);

    MainTable.setName("MainTable");
    // The lateral join is a left join, so a batch with no pens yet is still listed, with an empty
    // quantity. Its planned quantity then falls back to the order's items: pens of 40 and 25 give
    // 65 in both columns, while a batch without pens on an order for 120 head shows no quantity
    // and 120 planned. The "over ()" sums repeat the day's totals on each row.
    MainTable.SQL().setText(std::string(
        "/*PRG# 3359*/\n"
        "select l.data, l.id_ordem_compra_gado as \"O. Compra\", l.id_lote_abate, l.sequencia, l.numero_lote,\n"
        "       l.situacao_lote, l.data_inicio, l.data_fim, substr(pkg_lote_abate.currais(l.id_lote_abate), 1, 40) as curral,\n"
        "       coalesce(pkg_lote_abate.propriedade_rural_lote(l.id_lote_abate),\n"
        "                pkg_lote_abate.propriedade_rural(o.id_ordem_compra_gado)) as procedencia,\n"
        "       coalesce(pkg_lote_abate.nome_pecuarista_lote(l.id_lote_abate),\n"
        "                pkg_lote_abate.nome_pecuarista(o.id_ordem_compra_gado)) as pecuarista,\n"
        "       substr(pkg_especie_gado.especie_gado(o.id_ordem_compra_gado, l.id_lote_abate), 1, 200) as especie,\n"
        "       cur.quantidade,\n"
        "       coalesce(cur.quantidade, (select sum(i.quantidade) from orbek_pec.item_ordem_compra_gado i\n"
        "                                  where i.id_ordem_compra_gado = o.id_ordem_compra_gado)) as quantidade_prevista,\n"
        "       l.observacoes,\n"
        "       coalesce(nullif(o.observacao_recebimento, ''), pkg_lote_abate.observacao_currais(l.id_lote_abate))\n"
        "         as observacao_recebimento,\n"
        "       coalesce(cur.touro, 0) as quantidade_touro, coalesce(cur.ovinos, 0) as quantidade_ovinos,\n"
        "       coalesce(cur.boi, 0) as quantidade_boi, coalesce(cur.vaca, 0) as quantidade_vaca,\n"
        "       coalesce(o.rastreado, 0) as rastreado,\n"
        "       case when coalesce(o.rastreado, 0) = 1 then 'Sim' else 'Não' end as lote_rastreao,\n"
        "       pkg_lote_abate.propriedade_rural_lote(l.id_lote_abate) as propriedade_rural,\n"
        "       sum(coalesce(cur.touro, 0) + coalesce(cur.boi, 0) + coalesce(cur.vaca, 0)) over () as quantidade_total,\n"
        "       sum(coalesce(cur.touro, 0)) over () as quantidade_touro_total,\n"
        "       sum(coalesce(cur.ovinos, 0)) over () as quantidade_ovinos_total,\n"
        "       sum(coalesce(cur.boi, 0)) over () as quantidade_boi_total,\n"
        "       sum(coalesce(cur.vaca, 0)) over () as quantidade_vaca_total,\n"
        "       sum(coalesce(cur.quantidade, (select sum(i.quantidade) from orbek_pec.item_ordem_compra_gado i\n"
        "                                     where i.id_ordem_compra_gado = o.id_ordem_compra_gado), 0)) over ()\n"
        "         as quantidade_prevista_total\n"
        "  from orbek_pec.lote_abate l\n"
        "  left join lateral (\n"
        "    select sum(lc.quantidade) as quantidade,\n"
        "           sum(case when eg.sexo = 'M' and upper(eg.descricao) = 'TOURO' then lc.quantidade end) as touro,\n"
        "           sum(case when eg.sexo = 'M' and upper(eg.descricao) = 'OVINOS' then lc.quantidade end) as ovinos,\n"
        "           sum(case when eg.sexo = 'M' and upper(eg.descricao) not in ('TOURO', 'OVINOS')\n"
        "                    then lc.quantidade end) as boi,\n"
        "           sum(case when eg.sexo = 'F' then lc.quantidade end) as vaca\n"
        "      from orbek_pec.lote_abate_curral lc\n"
        "      join orbek_pec.item_recebimento_gado ir on ir.id_item_recebimento_gado = lc.id_item_recebimento_gado\n"
        "      left join orbek_pec.especie_gado eg on eg.id_especie_gado = ir.id_especie_gado\n"
        "     where lc.id_lote_abate = l.id_lote_abate) cur on true\n") +
        kFiltroDiaEscala + " order by l.sequencia, l.numero_lote, l.id_lote_abate");

    // Lines of the current company sort first, so the first row, which carregaLinhas selects, is
    // one of them when there is any.
    Q_Empresa.setName("Q_Empresa");
    Q_Empresa.SQL().setText(
        "/*PRG# 3359*/ select lp.id_linha_producao, lp.codigo_empresa, lp.descricao\n"
        "  from orbek_pcp.linha_producao lp\n"
        " where lp.ativa = 1 and lp.tipo_processo = 'M' and orbek.permissao_empresa(lp.codigo_empresa) = 1\n"
        " order by case when lp.codigo_empresa = :EMPRESA_ATUAL::double precision then 0 else 1 end, lp.descricao,\n"
        "          lp.id_linha_producao");

    // An aggregate without group by gives one row even for an empty day, with zeros through
    // coalesce. The total also counts animals whose species or sex is unknown: 30 male, 20 female
    // and 5 without a species give 30, 20 and 55.
    Q_Total.setName("Q_Total");
    Q_Total.SQL().setText(std::string(
        "/*PRG# 3359*/ select coalesce(sum(case when eg.sexo = 'M' then lc.quantidade end), 0) as \"Bois\",\n"
        "       coalesce(sum(case when eg.sexo = 'F' then lc.quantidade end), 0) as \"Vacas\",\n"
        "       coalesce(sum(lc.quantidade), 0) as \"Total de Gado\"\n"
        "  from orbek_pec.lote_abate l\n"
        "  join orbek_pec.lote_abate_curral lc on lc.id_lote_abate = l.id_lote_abate\n"
        "  join orbek_pec.item_recebimento_gado ir on ir.id_item_recebimento_gado = lc.id_item_recebimento_gado\n"
        "  left join orbek_pec.especie_gado eg on eg.id_especie_gado = ir.id_especie_gado\n") +
        kFiltroDiaEscala);

    // Returns no row when the company has no parameters; aplicaBotoes treats that like a closing
    // rule that is switched off.
    Q_Parametros.setName("Q_Parametros");
    Q_Parametros.SQL().setText("/*PRG# 3359*/ select coalesce(p.fechamento_escala_abate, 0) as fechamento_escala_abate"
                               "  from orbek_pec.parametros p where p.codigo_empresa = :CODIGO_EMPRESA::double precision");

    // Counts the weighed carcasses of the whole company on that day, whatever the line, so it has
    // no line parameter for B_LocalizaClick to fill.
    Q_CarcacaPesagem.setName("Q_CarcacaPesagem");
    Q_CarcacaPesagem.SQL().setText(
        "/*PRG# 3359*/ select count(*) as abatidos\n"
        "  from orbek_pec.carcaca_pesagem c\n"
        "  join orbek_pec.lote_abate l on l.id_lote_abate = c.id_lote_abate\n"
        "  join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado\n"
        " where l.data::date = (:DATA_ABATE::timestamp)::date and o.codigo_empresa = :CODIGO_EMPRESA::double precision");

    // The export history belongs to the schema of the meat institute's export ('ZUVA').
    Q_Usuario.setName("Q_Usuario");
    // Looks in the system catalog, which can be read whether or not the schema exists; querying
    // the history table directly would fail in a database without it.
    Q_Usuario.SQL().setText("/*PRG# 3359*/ select count(*) as existe from pg_namespace where nspname = 'zuva'");

    Q_ZUVA.setName("Q_ZUVA");
    // Only the presence of a row matters: one export of that day and company is enough to lock the
    // schedule.
    Q_ZUVA.SQL().setText("/*PRG# 3359*/ select 1 as exportado from zuva.historico_exportacao_escala h\n"
                         " where h.data_abate::date = (:DATA_ABATE::timestamp)::date\n"
                         "   and h.codigo_empresa = :CODIGO_EMPRESA::double precision");

    // ---- Controls ----
    Panel1 = new ui::Panel(this, QStringLiteral("Panel1"));
    auto* linha = new QHBoxLayout(Panel1);
    linha->setContentsMargins(6, 4, 6, 4);
    Label1 = new ui::Label(Panel1, QStringLiteral("Label1"), u("Linha Produção"));
    cbLinha = new ui::ComboBox(Panel1, QStringLiteral("cbLinha"));
    cbLinha->setMinimumWidth(240);
    Label2 = new ui::Label(Panel1, QStringLiteral("Label2"), QStringLiteral("Data Abate"));
    edtData = new ui::DateEdit(Panel1, QStringLiteral("edtData"));
    SpeedButtonAdianta = new ui::SpeedButton(Panel1, QStringLiteral("SpeedButtonAdianta"), u("Adianta"));
    SpeedButtonAdianta->setHint(u("Adianta Ordem de Abate do Lote Selecinado"));
    SpeedButtonRetarda = new ui::SpeedButton(Panel1, QStringLiteral("SpeedButtonRetarda"), u("Retarda"));
    SpeedButtonRetarda->setHint(u("Retarda a Sequência de Abate do Lote Selecionado"));
    lblTotal = new ui::Label(Panel1, QStringLiteral("lblTotal"), QString());
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, cbLinha, Label2, edtData, SpeedButtonAdianta,
                                                      SpeedButtonRetarda, lblTotal})
        linha->addWidget(w);
    linha->addStretch(1);
    formLayout()->addWidget(Panel1);
    lblAvisoExportacao = new ui::Label(this, QStringLiteral("lblAvisoExportacao"), QString());
    lblAvisoExportacao->setVisible(false);
    formLayout()->addWidget(lblAvisoExportacao);

    cxGrid1 = new ui::CxGrid(this, QStringLiteral("cxGrid1"));
    // The grid only displays and selects. Its selected row is the current row of MainTable, which
    // is the one that deleting and moving act on.
    cxGrid1->setReadOnly(true);
    cxGrid1->setRowSelect(true);
    cxGrid1->setDataSource(&DS_MainTable);
    for (auto [campo, titulo, largura] :
         {std::tuple{"SEQUENCIA", "Sequência", 70}, {"NUMERO_LOTE", "Lote", 50}, {"O. Compra", "O. Compra", 70},
          {"CURRAL", "Curral", 80}, {"PECUARISTA", "Pecuarista", 180}, {"ESPECIE", "Espécie", 140},
          {"QUANTIDADE", "Quantidade", 80}, {"QUANTIDADE_PREVISTA", "Qtd. Prevista", 80},
          {"OBSERVACAO_RECEBIMENTO", "Observação", 200}}) {
        ui::GridColumn* c = cxGrid1->addColumn(QString::fromUtf8(campo), u(titulo), largura);
        c->changed();
    }
    formLayout()->addWidget(cxGrid1, 1);
    cxGridTV = cxGrid1;

    B_Novo->OnClick = ui::handler(this, &TF_OrdemCompraAlteraEscalaAbate::B_NovoClick);
    SpeedButtonAdianta->OnClick = ui::handler(this, &TF_OrdemCompraAlteraEscalaAbate::SpeedButtonAdiantaClick);
    SpeedButtonRetarda->OnClick = ui::handler(this, &TF_OrdemCompraAlteraEscalaAbate::SpeedButtonRetardaClick);
    // Runs at each opening of the table, by a search or after a move. aplicaBotoes comes last so
    // that its locks prevail over whatever the steps before it enabled.
    MainTable.AfterOpen = [this](db::DataSet& ds) {
        if (db::Field* f = ds.FindField("QUANTIDADE")) f->setDisplayFormat("##,###,##0");
        MainTableAfterOpen(ds);
        aplicaBotoes();
    };

    // Done in the constructor so that FormShow finds the lines loaded when it looks for the one it
    // was given.
    carregaLinhas();
}

// The callback captures this dialog and uses its members, so it is removed before they are
// destroyed.
TF_OrdemCompraAlteraEscalaAbate::~TF_OrdemCompraAlteraEscalaAbate() { MainTable.AfterOpen = nullptr; }

void TF_OrdemCompraAlteraEscalaAbate::carregaLinhas() {
    Q_Empresa.Close();
    const db::Value atual = EmpresaAtual();
    // Without a current company 0 is passed, which gives no line of another company precedence.
    Q_Empresa.ParamByName("EMPRESA_ATUAL").setValue(atual.isNull() ? db::Value(0.0) : atual);
    Q_Empresa.Open();
    // Clearing and filling the combo changes its index several times; the blocker keeps its
    // signals quiet until the method ends.
    const QSignalBlocker bloqueio(cbLinha);
    cbLinha->clear();
    // Entries are added in query order, so entry i belongs to record i + 1. FormShow depends on
    // this.
    for (Q_Empresa.First(); !Q_Empresa.Eof(); Q_Empresa.Next())
        cbLinha->addItem(QString::fromStdString(Q_Empresa.FieldByName("DESCRICAO").asString()));
    // The loop ends past the last row, so the query returns to the first one to agree with index
    // 0. With no lines at all nothing is selected.
    Q_Empresa.First();
    cbLinha->setCurrentIndex(Q_Empresa.IsEmpty() ? -1 : 0);
}

// Reads the query's current row and not the combo, so the two must be moved together. With no line
// it gives 0 as the company.
double TF_OrdemCompraAlteraEscalaAbate::EmpresaLinha() const {
    return Q_Empresa.Active() && !Q_Empresa.IsEmpty() ? Q_Empresa.FieldByName("CODIGO_EMPRESA").asFloat() : 0;
}

// Follows the same row as EmpresaLinha. Its 0 for "no line" makes the shared filter take all
// lines.
double TF_OrdemCompraAlteraEscalaAbate::LinhaSelecionada() const {
    return Q_Empresa.Active() && !Q_Empresa.IsEmpty() ? Q_Empresa.FieldByName("ID_LINHA_PRODUCAO").asFloat() : 0;
}

void TF_OrdemCompraAlteraEscalaAbate::FormShow(QObject* Sender) {
    // Locate also makes the given line the current row, which EmpresaLinha and LinhaSelecionada
    // then read. Records count from 1 and combo entries from 0, so the third record selects index
    // 2. When there is no match the combo is left alone.
    if (Q_Empresa.Locate("ID_LINHA_PRODUCAO", {db::Value(IdLinhaProducao)})) cbLinha->setCurrentIndex(Q_Empresa.RecNo() - 1);
    if (DataAbate.isValid()) edtData->setDate(DataAbate);
    // The day and the line stay as given while the dialog is open.
    cbLinha->setEnabled(false);
    edtData->setEnabled(false);
    // The parameters are filled before the base class's FormShow, so they are already in place
    // should it open the table.
    parametrosEscala();
    TF_EntryGrid5::FormShow(Sender);
    B_Localiza->Click();
}

// Rereads everything the screen shows for the day, in the order the button rules need.
void TF_OrdemCompraAlteraEscalaAbate::B_LocalizaClick(QObject* Sender) {
    TF_EntryGrid5::B_LocalizaClick(Sender);
    const db::Value dia = dataEscala(edtData->Date());
    const double empresa = EmpresaLinha();
    // The three queries take different parameters: the closing rule needs only the company, the
    // carcass count adds the day, and the totals add the line as well.
    for (db::Query* q : {&Q_Parametros, &Q_CarcacaPesagem, &Q_Total}) {
        q->Close();
        if (q != &Q_Parametros) q->ParamByName("DATA_ABATE").setValue(dia);
        q->ParamByName("CODIGO_EMPRESA").setAsFloat(empresa);
        if (q == &Q_Total) q->ParamByName("ID_LINHA_PRODUCAO").setAsFloat(LinhaSelecionada());
        q->Open();
    }
    lblTotal->setText(u("Bois: %1   Vacas: %2   Total de Gado: %3")
                          .arg(Q_Total.FieldByName("Bois").asFloat())
                          .arg(Q_Total.FieldByName("Vacas").asFloat())
                          .arg(Q_Total.FieldByName("Total de Gado").asFloat()));
    // The export history: read only when its owner exists. A failure to read it keeps the schedule
    // locked and says why, rather than letting an exported day change.
    escalaLiberada_ = true;
    // Hides the message left by an earlier search whose reading failed.
    lblAvisoExportacao->setVisible(false);
    try {
        Q_Usuario.Close();
        Q_Usuario.Open();
        if (Q_Usuario.FieldByName("EXISTE").asFloat() > 0) {
            Q_ZUVA.Close();
            Q_ZUVA.ParamByName("DATA_ABATE").setValue(dia);
            Q_ZUVA.ParamByName("CODIGO_EMPRESA").setAsFloat(empresa);
            Q_ZUVA.Open();
            // An empty history means the day was not exported and may still change.
            escalaLiberada_ = Q_ZUVA.IsEmpty();
        }
    } catch (const std::exception& e) {
        escalaLiberada_ = false;
        lblAvisoExportacao->setText(u("Não foi possível consultar o histórico de exportação da escala: ") +
                                    QString::fromUtf8(e.what()));
        lblAvisoExportacao->setVisible(true);
    }
    // Opened last on purpose: AfterOpen calls aplicaBotoes, which uses escalaLiberada_ and the
    // queries read above. Opening it sooner would set the buttons from the previous search.
    MainTable.Close();
    parametrosEscala();
    MainTable.Open();
}

// Copies the day, company and line on screen into the table's parameters; they take effect at its
// next opening.
void TF_OrdemCompraAlteraEscalaAbate::parametrosEscala() {
    MainTable.ParamByName("DATA_ABATE").setValue(dataEscala(edtData->Date()));
    MainTable.ParamByName("CODIGO_EMPRESA").setAsFloat(EmpresaLinha());
    MainTable.ParamByName("ID_LINHA_PRODUCAO").setAsFloat(LinhaSelecionada());
}

// The rights and rows first, then the export lock and the schedule-closing rule.
void TF_OrdemCompraAlteraEscalaAbate::aplicaBotoes() {
    // The base class decides by rights and rows. The rest only switches off more of its buttons,
    // and sets the two move buttons, which belong to this dialog.
    Ativa_Desativa_Botoes();
    if (!escalaLiberada_) {
        // Once exported, the schedule can only be looked at. The menu items are switched off too,
        // as they would offer the same actions by another way.
        for (ui::SpeedButton* b : {B_Novo, B_Exclui, SpeedButtonAdianta, SpeedButtonRetarda}) b->setEnabled(false);
        for (ui::MenuItem* m : {Novo1, Altera1, Exclui1}) m->setEnabled(false);
        return;
    }
    // Moving needs a batch to move.
    bool move = MainTable.Active() && !MainTable.IsEmpty();
    // With the closing rule at 1, moving ends with the first weighed carcass of the day: rule 1
    // and 0 weighed allows it, rule 1 and 3 weighed does not, rule 0 and 3 weighed does.
    if (move && Q_Parametros.Active() && !Q_Parametros.IsEmpty() &&
        Q_Parametros.FieldByName("FECHAMENTO_ESCALA_ABATE").asFloat() == 1)
        move = Q_CarcacaPesagem.Active() && Q_CarcacaPesagem.FieldByName("ABATIDOS").asFloat() == 0;
    SpeedButtonAdianta->setEnabled(move);
    SpeedButtonRetarda->setEnabled(move);
}

void TF_OrdemCompraAlteraEscalaAbate::B_NovoClick(QObject*) {
    if (!escalaLiberada_) return;
    // The opener supplies this check; without one, or when it refuses the order, no batch is
    // added.
    if (!PodeLancarLote || !PodeLancarLote(IdOrdemCompra)) return;
    // The number is drawn before the insert so that the new row can be found after the refresh. If
    // the insert fails, the number is simply left unused.
    const double id = ProximaSequencia("ORBEK_PEC.SQ_LOTE_ABATE");
    // The database gives the sequence under the day's lock (two sessions never get the same one);
    // a failed lookup stops with its error.
    gravaEscala([&](db::Database&) {
        db::Query q;
        q.SQL().setText("/*PRG# 3359*/ select pkg_lote_abate.insere_lote_escala(:ID::double precision,"
                        " :ORDEM::double precision, :DATA::timestamp, :LINHA::double precision) as sequencia");
        q.ParamByName("ID").setAsFloat(id);
        q.ParamByName("ORDEM").setAsFloat(IdOrdemCompra);
        q.ParamByName("DATA").setValue(dataEscala(edtData->Date()));
        q.ParamByName("LINHA").setAsFloat(LinhaSelecionada());
        // The insert happens inside the database function, so opening the select is what runs it.
        // The returned sequence is not read, since the refresh shows it.
        q.Open();
    });
    // A full search and not just a reopened table, so the totals and locks are current as well;
    // the new batch is then selected.
    B_Localiza->Click();
    MainTable.Locate("ID_LOTE_ABATE", {db::Value(id)});
}

void TF_OrdemCompraAlteraEscalaAbate::B_ExcluiClick(QObject* Sender) {
    TF_EntryGrid5::B_ExcluiClick(Sender);
    if (!escalaLiberada_ || !MainTable.Active() || MainTable.IsEmpty()) return;
    const double id = MainTable.FieldByName("ID_LOTE_ABATE").asFloat();
    // This count exists to explain to the user why the batch stays.
    db::Query pens;
    pens.SQL().setText("/*PRG# 3359*/ select count(*) as n from orbek_pec.lote_abate_curral"
                       " where id_lote_abate = :ID::double precision");
    pens.ParamByName("ID").setAsFloat(id);
    pens.Open();
    if (pens.FieldByName("N").asFloat() > 0) {
        ui::messageDlg(u("O Lote não pode ser excluído.\rVerifique na Escala do Abate a Alocação de Currais"),
                       ui::MsgType::Warning, ui::mbOK, ui::mrNone, u("Atenção"));
        return;
    }
    // The pens are checked again in the delete itself, so one allocated meanwhile still keeps the batch.
    gravaEscala([&](db::Database&) {
        db::Query q;
        q.SQL().setText("/*PRG# 3359*/ delete from orbek_pec.lote_abate l where l.id_lote_abate = :ID::double precision"
                        "   and not exists (select 1 from orbek_pec.lote_abate_curral c"
                        "                    where c.id_lote_abate = l.id_lote_abate)");
        q.ParamByName("ID").setAsFloat(id);
        // If a pen was allocated in between, no row is deleted and no error is raised; the refresh
        // below shows the batch still in the list.
        q.ExecSQL();
    });
    B_Localiza->Click();
    // Called after the delete has been written, so the order screen rereads its batches without
    // this one. The callback may be unset.
    if (AposExcluir) AposExcluir();
    if (DataAbate.isValid()) edtData->setDate(DataAbate);
}

// Moves the selected batch within the day by calling one of two database functions, which work out
// the new order themselves.
void TF_OrdemCompraAlteraEscalaAbate::moveLote(const char* Funcao) {
    if (!escalaLiberada_ || !MainTable.Active() || MainTable.IsEmpty()) return;
    const double id = MainTable.FieldByName("ID_LOTE_ABATE").asFloat();
    gravaEscala([&](db::Database&) {
        db::Query q;
        // A function name cannot be a query parameter, so it is joined into the text. Funcao must
        // therefore be a constant from the code, as in the two callers below; the values go in as
        // parameters.
        q.SQL().setText(std::string("/*PRG# 3359*/ select ") + Funcao +
                        "(:ID::double precision, :DATA::timestamp, :EMPRESA::double precision, :LINHA::double precision)");
        q.ParamByName("ID").setAsFloat(id);
        q.ParamByName("DATA").setValue(dataEscala(edtData->Date()));
        q.ParamByName("EMPRESA").setAsFloat(EmpresaLinha());
        q.ParamByName("LINHA").setAsFloat(IdLinhaProducao);
        q.Open();
    });
    // Only the table is reread, with the parameters it already has; totals and export state stay
    // as the last search left them. Selecting the same batch again lets the user press the button
    // repeatedly to move it several places.
    MainTable.Close();
    MainTable.Open();
    MainTable.Locate("ID_LOTE_ABATE", {db::Value(id)});
}

void TF_OrdemCompraAlteraEscalaAbate::SpeedButtonAdiantaClick(QObject*) { moveLote("pkg_lote_abate.adianta_abate"); }

void TF_OrdemCompraAlteraEscalaAbate::SpeedButtonRetardaClick(QObject*) { moveLote("pkg_lote_abate.retarda_abate"); }

// ---- The order screen's opener ----

bool TF_OrdemCompraDetalhe::AbreEscalaAbate() {
    TF_OrdemCompra* lista = Lista();
    // The dialog belongs to this screen but is freed on both ways out, because otherwise each
    // opening would leave one more behind until the screen itself goes.
    auto* f = ui::create<TF_OrdemCompraAlteraEscalaAbate>(this);
    try {
        f->IdOrdemCompra = valor("Número Ordem Compra");
        // The list screen's line is preferred when its table has that column; otherwise the
        // order's own field is used.
        f->IdLinhaProducao = lista && lista->MainTable.FindField("ID_LINHA_PRODUCAO")
                                 ? lista->MainTable.FieldByName("ID_LINHA_PRODUCAO").asFloat()
                                 : valor("ID_LINHA_PRODUCAO");
        // The focused batch's day, else the order's slaughter date.
        db::Value dia;
        // A batch without a date falls through to the order's date. If that is missing too,
        // DataAbate stays invalid and FormShow leaves the dialog's date field alone.
        if (Q_LoteAbate.Active() && !Q_LoteAbate.IsEmpty()) dia = Q_LoteAbate["DATA"].value();
        if (dia.isNull() && campo("Data Abate")) dia = campo("Data Abate")->value();
        if (!dia.isNull()) {
            const db::DateTime d = dia.toDateTime();
            // Only the calendar day is kept; the time of day plays no part in the schedule's
            // filters.
            f->DataAbate = QDate(d.year(), d.month(), d.day());
        }
        // Both callbacks hold a pointer to this screen. That holds good because the dialog is
        // modal and is freed before this method returns.
        f->PodeLancarLote = [this](double ordem) { return LancarLoteAbatePreco(ordem); };
        f->AposExcluir = [this] { reabreLotes(); };
        f->ShowModal();
    } catch (...) {
        f->Free();
        throw;
    }
    f->Free();
    // True says that the dialog was shown and closed, not that the schedule changed.
    return true;
}

}  // namespace orbek
