// Slaughter batches and batch prices on the detail screen (tab "Lotes Abate"): the batches of the
// order with their observation and European-Union flag, the focus of a batch (weighing header,
// advances, price rows, totals, batch commands), the price rows with their checks before posting,
// the two weight pages, the totals panel, the price alteration under the authorising login, and
// whether a new batch may be launched. Figures, checks and column rules are in lote_abate_regras.
#include "purchasing/u_ordem_compra_detalhe.h"
#include "platform/ui/text.h"

#include "frame/u_orbek.h"
#include "frame/u_orbek_tela.h"
#include "platform/db/errors.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "purchasing/lote_abate_regras.h"
#include "purchasing/u_login_ordem_compra.h"
#include "purchasing/u_ordem_compra.h"
#include "purchasing/u_ordem_compra_justificativa.h"
#include "purchasing/validacao_ordem_compra.h"

#include <QHBoxLayout>
#include <QTabBar>
#include <QVBoxLayout>

#include <tuple>

namespace orbek {

namespace {

using ui::u;

// Insert counts as well as Edit: both mean a row is open and its values are not yet in the cached
// updates. The save methods post such a row first, then ask UpdatesPending.
bool editandoLotes(const db::DataSet& ds) {
    return ds.State() == db::DataSetState::Edit || ds.State() == db::DataSetState::Insert;
}

// Sets a field only when the value differs, so an unchanged row is not marked as changed.
void poeLotes(db::Field& f, double v) {
    // A null field counts as different even from zero, so null with v = 0 is written as 0, while a
    // stored 0 with v = 0 is left alone. The comparison is exact, with no tolerance for rounding.
    if (!f.isNull() && f.asFloat() == v) return;
    f.setAsFloat(v);
}

// The field of each price column of the grid.
const char* campoColunaLotes(ColunaPreco c) {
    // The names are the field names of the price query, blanks included ("ESPECIE PESAGEM",
    // "DESCONTO EFETUADO"), so a renamed alias in the SQL must be followed here. Quantas is no
    // column and gives an empty string, as does a value outside the list.
    switch (c) {
    case ColunaPreco::Especie: return "ESPECIE PESAGEM";
    case ColunaPreco::DescTipificacao: return "DESCONTO";
    case ColunaPreco::EspeciePauta: return "ESPECIE_PAUTA_DESCRICAO";
    case ColunaPreco::EspecieNota: return "ESPECIE_NOTA_DESCRICAO";
    case ColunaPreco::QuantidadeAcerto: return "QUANTIDADE_ACERTO";
    case ColunaPreco::ValorFunrural: return "VALOR_DESCONTO_FUNRURAL";
    case ColunaPreco::DescontoEfetuado: return "DESCONTO EFETUADO";
    case ColunaPreco::PesoLiquido: return "PESO_LIQUIDO";
    case ColunaPreco::ValorUnitario: return "VALOR_UNITARIO";
    case ColunaPreco::PesoBruto: return "PESO";
    case ColunaPreco::Classificacao: return "CLASSIFICACAO";
    case ColunaPreco::Tipificacao: return "TIPIFICACAO";
    case ColunaPreco::Qualidade: return "DESCRICAO";
    case ColunaPreco::Quantidade: return "QUANTIDADE";
    case ColunaPreco::Total: return "TOTAL";
    case ColunaPreco::Quantas: break;
    }
    return "";
}

// The grid column's object name for a field ("cxGrid1DBBandedTableView1DESCONTO_EFETUADO").
QString nomeColunaLotes(const char* prefixo, const char* campo) {
    QString nome = QString::fromLatin1(prefixo) + QString::fromUtf8(campo);
    nome.replace(QLatin1Char(' '), QLatin1Char('_'));
    return nome;
}

}  // namespace

// Sets up queries, handlers, grids and panels but opens nothing: AbreEspeciesLote and the focus of
// a batch do that later. The handlers are therefore in place before the first open. Call it once
// per screen, because the observation and totals panels are created here with new and a second
// call would add a second set.
void TF_OrdemCompraDetalhe::InicializaLotes() {
    using T = TF_OrdemCompraDetalhe;

    // Batches and price rows: cached updates with a modify statement only (no insert, no delete).
    for (auto [q, nome, sql, upd, modifica, ds] :
         {std::tuple{&Q_LoteAbate, "Q_LoteAbate", SqlLoteAbate(), &Upd_LoteAbate_obsAcerto, SqlModificaLoteAbate(),
                     &DS_LoteAbate},
          std::tuple{&Q_LoteAbatePreco, "Q_LoteAbatePreco", SqlLoteAbatePreco(), &Upd_LoteAbatePreco,
                     SqlModificaLoteAbatePreco(), &DS_LoteAbatePreco}}) {
        q->setName(nome);
        q->SQL().setText(sql);
        // With cached updates a Post stays in memory. The row reaches the database in escreveLotes
        // through ApplyUpdates, and the cache is confirmed separately once the write has
        // succeeded.
        q->setCachedUpdates(true);
        upd->ModifySQL().setText(modifica);
        q->setUpdateObject(upd);
        q->Prepare();
        ds->setDataSet(q);
    }

    // ---- Batches ----
    // Price rows posted for the batch being left are written before another batch is focused.
    Q_LoteAbate.BeforeScroll = [this](db::DataSet&) { gravaPrecosNaUnidade(false); };
    // The reload hangs on the dataset's scroll and not on a grid event, so a record moved by code
    // also brings its own price rows, totals and commands.
    Q_LoteAbate.AfterScroll = [this](db::DataSet&) { cxGrid2DBTableView1FocusedRecordChanged(); };
    Q_LoteAbate.AfterPost = [this](db::DataSet& ds) { Q_LoteAbateAfterPost(ds); };
    Q_LoteAbate.OnNewRecord = [this](db::DataSet& ds) {
        // The key is taken from the sequence as soon as the row exists, not when it is written.
        // The slaughter date starts as the order's own date when that field is found.
        ds["ID_LOTE_ABATE"].setAsFloat(ProximaSequencia("ORBEK_PEC.SQ_LOTE_ABATE"));
        if (db::Field* f = campo("Data Abate")) ds["DATA"].setValue(f->value());
    };

    // ---- Price rows ----
    Q_LoteAbatePreco.BeforeInsert = [](db::DataSet&) { Abort(); };
    // Must run before the first field changes: the post compares the new species and unit value
    // with what is captured here.
    Q_LoteAbatePreco.BeforeEdit = [this](db::DataSet&) { capturaAntesEdicaoLote(); };
    Q_LoteAbatePreco.BeforePost = [this](db::DataSet& ds) { Q_LoteAbatePrecoBeforePost(ds); };
    Q_LoteAbatePreco.AfterPost = [this](db::DataSet& ds) { Q_LoteAbatePrecoAfterPost(ds); };
    Q_LoteAbatePreco.AfterScroll = [this](db::DataSet& ds) { Q_LoteAbatePrecoAfterScroll(ds); };
    // Formats and field handlers are set on each open, when the fields of the result are there.
    // FindField is tested for null, so a name missing from the result is passed over.
    Q_LoteAbatePreco.AfterOpen = [this](db::DataSet& ds) {
        for (const char* c : {"QUANTIDADE"})
            if (db::Field* f = ds.FindField(c)) f->setDisplayFormat("##,###,##0.0");
        for (const char* c : {"PESO", "TOTAL_GERAL", "DESPESAS", "VALOR_TOTAL_GERAL", "DESCONTO", "DESCONTO_CLASSIFICACAO",
                              "PERCENTUAL_APROVEITAMENTO", "PESO_LIQUIDO", "DESCONTO EFETUADO", "VALOR_DESCONTO_FUNRURAL",
                              "VALOR_BONUS", "VALOR_UNITARIO_ORIGINAL", "UNITARIO_CALCULADO", "DESCONTO_PESO"})
            if (db::Field* f = ds.FindField(c)) f->setDisplayFormat("##,###,##0.00");
        // Two decimals are fixed and up to six more appear when present: 12.5 shows as 12.50 and
        // 12.34567 in full, so an adjusted unit price is not shown rounded to cents.
        if (db::Field* f = ds.FindField("VALOR_UNITARIO")) f->setDisplayFormat("##,########,##0.00######");
        if (db::Field* f = ds.FindField("TOTAL")) f->setDisplayFormat("##,###,##0.0000");
        // A species chosen by its description in the grid gives the row its key.
        for (auto [descricao, chave, lista] :
             {std::tuple{"ESPECIE_NOTA_DESCRICAO", "ID_ESPECIE_GADO_NOTA", &Q_EspecieGado},
              std::tuple{"ESPECIE_PAUTA_DESCRICAO", "ESPECIE_PAUTA", &Q_EspecieGadoPauta}})
            if (db::Field* f = ds.FindField(descricao)) {
                // The handler outlives this loop, so it holds its own copy of the key name and the
                // pointer to the species query. C++17 also does not let a lambda capture
                // structured bindings directly.
                const std::string campoChave = chave;
                db::Query* especies = lista;
                f->OnChange = [campoChave, especies](db::Field& fd) {
                    // Stays a default Value when the description is null or the species list is
                    // closed, and that is what the key then receives. The key matters more than
                    // the text: the check before posting compares keys to detect a species change.
                    db::Value id;
                    if (!fd.isNull() && especies->Active())
                        id = especies->Lookup("DESCRICAO", {fd.value()}, "ID_ESPECIE_GADO");
                    fd.dataSet()[campoChave].setValue(id);
                };
            }
        // The running sum and the pending entries belong to the rows just replaced. Whatever was
        // posted must be written before the query is reopened, because reopening drops the
        // bookkeeping for it.
        total_lote_abate_preco = 0;
        precosPendentes_.clear();
    };

    // ---- Batch header, advances, totals, lookups (prepared once, reopened with new values) ----
    for (auto [q, nome, sql] : {std::tuple{&Q_PesagemCarcaca, "Q_PesagemCarcaca", SqlPesagemCarcaca()},
                                std::tuple{&Q_AdiantamentoAcerto, "Q_AdiantamentoAcerto", SqlAdiantamentoAcerto()},
                                std::tuple{&Q_TotalLoteAbatePreco, "Q_TotalLoteAbatePreco", SqlTotalLoteAbatePreco()},
                                std::tuple{&Q_TotalLAPreco, "Q_TotalLAPreco", SqlTotalLAPreco()},
                                std::tuple{&Q_VerificaAcerto, "Q_VerificaAcerto", SqlVerificaAcerto()},
                                std::tuple{&Q_ValorNegociado, "Q_ValorNegociado", SqlValorNegociado()},
                                std::tuple{&Q_LoteAbatePrecoLiberado, "Q_LoteAbatePrecoLiberado",
                                           SqlLoteAbatePrecoLiberado()},
                                std::tuple{&Q_EspecieGado, "Q_EspecieGado", SqlEspecieGado()},
                                std::tuple{&Q_EspecieGadoPauta, "Q_EspecieGadoPauta", SqlEspecieGadoPauta()}}) {
        q->setName(nome);
        q->SQL().setText(sql);
        q->Prepare();
    }
    Q_TotalLAPreco.AfterOpen = [](db::DataSet& ds) {
        for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).setDisplayFormat("##,###,##0.00");
    };
    DS_PesagemCarcaca.setDataSet(&Q_PesagemCarcaca);
    DS_TotalLAPreco.setDataSet(&Q_TotalLAPreco);
    DS_EspecieGado.setDataSet(&Q_EspecieGado);
    DS_EspecieGadoPauta.setDataSet(&Q_EspecieGadoPauta);

    // ---- Batches grid ----
    auto* g2 = cxGrid2;
    g2->clearColumns();
    const auto colunaLote = [g2](const char* campo, const char* titulo, int largura) {
        ui::GridColumn* c = g2->addColumn(QString::fromUtf8(campo), u(titulo), largura,
                                          nomeColunaLotes("cxGrid2DBTableView1", campo));
        // Read-only is the starting point for the batch columns; the European-Union flag is opened
        // again below.
        c->readOnly = true;
        return c;
    };
    for (auto [campo, titulo, largura] :
         {std::tuple{"NUMERO_LOTE", "Lote", 50}, {"SEQUENCIA", "Sequência", 60}, {"DATA", "Data Abate", 90},
          {"CURRAL", "Curral", 80}, {"ESPECIE", "Espécie(s)", 154}, {"PECUARISTA", "Pecuarista", 160},
          {"PROCEDENCIA", "Procedência", 140}, {"QUANTIDADE", "Qtde Recebida", 80},
          {"QUANTIDADE_GRAXARIA", "Graxaria", 60}, {"SITUACAO_LOTE_GRID", "Situação", 80},
          {"PESAGEM_GERADA", "Pesagem Gerada", 50},
          {"DATA_LIBERACAO_FAT", "Liberação Faturamento", 120}})
        colunaLote(campo, titulo, largura);
    ui::GridColumn* ue = colunaLote("HABILITADO_UE", "Habilitado União Européia", 90);
    ue->kind = ui::GridColumn::Kind::CheckBox;
    // The flag is numeric, 1 or 0, and abrePainelLote passes it as a number to the totals query.
    ue->valueChecked = db::Value(1.0);
    ue->valueUnchecked = db::Value(0.0);
    ue->readOnly = false;
    colunaLote("FAIXA_IDADE", "Faixa Idade", 90)->setVisible(false);
    colunaLote("SITUACAO_LOTE_DESCRICAO", "Cancelado", 70);
    // The grid as a whole has to accept editing for the flag column to work; the other columns
    // remain closed by their own readOnly.
    g2->setReadOnly(false);
    g2->setMultiSelect(true);
    // The flag may change only for a batch whose property is eligible.
    g2->OnEditing = [g2](ui::GridColumn* c, int linha, bool& permite) {
        // Returning without touching permite leaves the grid's own decision in force for the other
        // columns.
        if (!c || c->fieldName != QLatin1String("HABILITADO_UE")) return;
        // Eligibility is read from the row by field name, although no column of this grid shows
        // it. Zero refuses the edit and any other number allows it.
        const ui::GridCell cell = g2->cellAt(linha, c->index());
        permite = cell.valueOf(QStringLiteral("PROPRIEDADE_HABILITADO_UE")).toDouble() != 0;
    };
    g2->OnCellStyle = [](const ui::GridCell& cell, ui::CellStyle& estilo) {
        estilo.text = cell.valueOf(QStringLiteral("SITUACAO_LOTE_ABATE")).toString() == "C" ? QColor(Qt::red)
                                                                                           : QColor(Qt::black);
    };
    g2->OnCellClick = [this](QObject*) {
        // While several rows are selected, id_lote_abate keeps its last value, since no single
        // batch could be meant.
        if (cxGrid2->SelectedRows().size() == 1) id_lote_abate = db::NumeroOuZero(Q_LoteAbate, "ID_LOTE_ABATE");
    };

    // ---- Price grid: below both weight pages, which act as its tabs ----
    auto* abas = qobject_cast<QVBoxLayout*>(TabSheet12->layout());
    auto* g1 = cxGrid1;
    g1->setParent(TabSheet12);
    if (abas) {
        const int i = abas->indexOf(PageControlPrecosLote);
        abas->insertWidget(i + 1, g1, 2);
        abas->setStretchFactor(PageControlPrecosLote, 0);
    }
    // The page control is squeezed to the height of its tab bar plus two pixels, so its pages show
    // no content and switching a tab changes what the shared grid below displays.
    PageControlPrecosLote->setMaximumHeight(PageControlPrecosLote->tabBar()->sizeHint().height() + 2);
    // Qt hides a widget when its parent changes, so the grid must be shown again after setParent.
    g1->setVisible(true);
    g1->clearColumns();
    const int pesagem = g1->addBand(u("Pesagem"));
    const int nota = g1->addBand(u("Nota Fiscal de Entrada"));
    const auto colunaPreco = [g1](int banda, const char* campo, const char* titulo, int largura) {
        ui::GridColumn* c = g1->addColumn(QString::fromUtf8(campo), u(titulo), largura,
                                          nomeColunaLotes("cxGrid1DBBandedTableView1", campo));
        c->band = banda;
        c->readOnly = true;
        // The narrow unit and origin marks have no title (not their field's name).
        if (!*titulo) c->caption.clear();
        return c;
    };
    struct ColunaGradeLotes {
        bool pesagem;
        const char* campo;
        const char* titulo;
        int largura;
    };
    // The order of the entries is the order of the columns, and the flag selects the band. The
    // column is found later by its field name, so the spelling here must match campoColunaLotes
    // and the lists in aplicaPaginaPrecosLote.
    for (const ColunaGradeLotes& c : {
             ColunaGradeLotes{true, "ESPECIE PESAGEM", "Espécie", 90}, {true, "CLASSIFICACAO", "Clas.", 90},
             {true, "DESCONTO_CLASSIFICACAO", "Desc", 50}, {true, "UNIDADE_DESCONTO", "", 30},
             {true, "TIPIFICACAO", "Tipif.", 45}, {true, "DESCONTO", "Desc(%)", 50}, {true, "DESCRICAO", "Qualid", 80},
             {true, "DESC_IDADE", "Idade", 60}, {true, "QUANTIDADE", "Qtde", 50}, {true, "PESO", "Peso Bruto", 80},
             {true, "ORIGEM_PESAGEM", "", 20},
             {true, "SITUACAO_APROVACAO", "", 20}, {true, "DESCONTO_PESO", "Desc(Kg)", 60},
             {true, "DESCONTO EFETUADO", "Desc(%)", 55}, {true, "VALOR_BONUS", "Bônus", 50},
             {true, "UNIDADE_BONUS", "", 30}, {true, "PESO_LIQUIDO", "Peso Líq.(Kg)", 80}, {true, "RASTREADO", "Ras.", 35},
             {false, "QUANTIDADE_ACERTO", "Qtde", 50}, {false, "ESPECIE_PAUTA_DESCRICAO", "Espécie Pauta", 90},
             {false, "ESPECIE_NOTA_DESCRICAO", "Espécie Nota", 90},
             {false, "VALOR_UNITARIO_ORIGINAL", "Unit. Negociado", 80},
             {false, "UNITARIO_CALCULADO", "Unit. Calculado", 80}, {false, "VALOR_UNITARIO", "Unit. Ajustado", 90},
             {false, "TOTAL", "Total", 90}, {false, "VALOR_DESCONTO_FUNRURAL", "Vlr.Funrural", 80},
             {false, "PERCENTUAL_ESPECIE", "% Esp.", 50}, {false, "PERCENTUAL_TOTAL", "% Total", 50}})
        colunaPreco(c.pesagem ? pesagem : nota, c.campo, c.titulo, c.largura);
    // Hidden does not mean unused: the cell style below reads SITUACAO_APROVACAO from the row, and
    // aplicaPaginaPrecosLote shows DESCONTO_PESO on the live page. These lookups are not tested
    // for null, so the names must be in the column list above.
    for (const char* c : {"SITUACAO_APROVACAO", "DESCONTO_PESO"}) g1->columnByField(QString::fromUtf8(c))->setVisible(false);
    for (const char* c : {"PESO", "PESO_LIQUIDO"}) {
        ui::GridColumn* soma = g1->columnByField(QString::fromUtf8(c));
        soma->summary = ui::GridColumn::Summary::Sum;
        soma->summaryFormat = QStringLiteral("##,###,##0.00");
    }
    // The lists of both dropdowns are filled by AbreEspeciesLote, once the order is known. The
    // columns stay read-only until the column rules open them.
    for (const char* c : {"ESPECIE_PAUTA_DESCRICAO", "ESPECIE_NOTA_DESCRICAO"})
        g1->columnByField(QString::fromUtf8(c))->kind = ui::GridColumn::Kind::DropDown;
    // Editing is open for the grid and closed per column. aplicaColunasPrecoLote then decides, for
    // the focused row, which columns accept input.
    g1->setReadOnly(false);
    g1->setFooterVisible(true);
    g1->OnCellStyle = [](const ui::GridCell& cell, ui::CellStyle& estilo) {
        if (cell.valueOf(QStringLiteral("SITUACAO_APROVACAO")).toString() == "R") estilo.text = QColor(Qt::red);
    };

    // ---- Observation, single receipt, reclassification; totals panel ----
    auto* obs = new ui::Panel(TabSheet12, QStringLiteral("pnlObservacaoAcerto"));
    DBMemoObservacaoAcerto = new ui::DBMemo(obs, QStringLiteral("DBMemoObservacaoAcerto"));
    // Bound to the batches, not to the price rows, so a typed observation puts the batch row in
    // edit and is saved with the pending batch changes.
    DBMemoObservacaoAcerto->setDataSource(&DS_LoteAbate);
    DBMemoObservacaoAcerto->setDataField(QStringLiteral("OBSERVACOES_ACERTO"));
    DBMemoObservacaoAcerto->setMaximumHeight(48);
    chkImprimirReciboUnico = new ui::CheckBox(obs, QStringLiteral("chkImprimirReciboUnico"), u("Imprimir recibo único"));
    btnAlterarClassificacao = new ui::SpeedButton(obs, QStringLiteral("btnAlterarClassificacao"), u("Alterar Classificação"),
                                                  u("Alterar Classificação"));
    {
        auto* l = new QHBoxLayout(obs);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new ui::Label(obs, {}, u("Observação para o Acerto")));
        l->addWidget(DBMemoObservacaoAcerto, 1);
        l->addWidget(chkImprimirReciboUnico);
        l->addWidget(btnAlterarClassificacao);
    }
    // Index 1 is the second place in the tab's layout. It is inserted after the price grid has
    // been placed, so the grid moves down together with the page control if that sits at or below
    // this place.
    if (abas) abas->insertWidget(1, obs);

    pnlTotaisLote = new ui::Panel(TabSheet12, QStringLiteral("pnlTotaisLote"));
    auto* totais = new QHBoxLayout(pnlTotaisLote);
    totais->setContentsMargins(0, 0, 0, 0);
    // The fields live in the one-row totals query, so reopening it in abrePainelLote refreshes the
    // totals and the bonus figures together.
    const auto valorPainel = [this](QWidget* pai, const char* nome, const char* campo) {
        auto* t = new ui::DBText(pai, QString::fromLatin1(nome));
        t->setDataSource(&DS_TotalLAPreco);
        t->setDataField(QString::fromLatin1(campo));
        t->setMinimumWidth(70);
        return t;
    };
    for (auto [titulo, nome, campo] : {std::tuple{"Valor Bruto", "DBTextValorBruto", "TOTAL_GERAL"},
                                       std::tuple{"Cabeças", "DBTextCabecasLote", "TOTAL_CABECAS"},
                                       std::tuple{"Desconto", "DBTextDescontoFunrural", "VALOR_FUNRURAL"},
                                       std::tuple{"Valor Líquido", "DBTextValorLiquido", "VALOR_LIQUIDO"}}) {
        totais->addWidget(new ui::Label(pnlTotaisLote, {}, u(titulo)));
        totais->addWidget(valorPainel(pnlTotaisLote, nome, campo));
    }
    totais->addStretch(1);
    if (abas) abas->addWidget(pnlTotaisLote);
    // The bonuses with their percentages: loyalty and European Union before the quality caption
    // the panel already has, quality after it.
    if (auto* bonus = qobject_cast<QBoxLayout*>(pnlBonusQualidade->layout())) {
        // Counts the insert position from the front, three widgets per bonus: loyalty takes 0 to 2
        // and European Union 3 to 5, which pushes the existing caption to 6. Inserting at a fixed
        // 0 would reverse the order.
        int posicao = 0;
        for (auto [titulo, nome, perc, valor] :
             {std::tuple{"Bônus Fidelidade", "DBTextBonusFidelidade", "PERC_BONUS_FIDELIDADE", "BONUS_FIDELIDADE"},
              std::tuple{"Bônus U.E.", "DBTextBonusUE", "PERC_BONUS_UE", "BONUS_UE"}}) {
            bonus->insertWidget(posicao++, new ui::Label(pnlBonusQualidade, {}, u(titulo)));
            // The temporary string lives until the end of this statement, and valorPainel copies
            // the name into a QString, so no pointer to it remains.
            bonus->insertWidget(posicao++, valorPainel(pnlBonusQualidade, (std::string(nome) + "Perc").c_str(), perc));
            bonus->insertWidget(posicao++, valorPainel(pnlBonusQualidade, nome, valor));
        }
        bonus->addWidget(valorPainel(pnlBonusQualidade, "DBTextBonusQualidadePerc", "PERC_BONUS_QUALIDADE"));
        bonus->addWidget(valorPainel(pnlBonusQualidade, "DBTextBonusQualidade", "BONUS_QUALIDADE"));
    }

    // mostrando_ suppresses the reload while the screen itself is changing pages. Otherwise a tab
    // change reopens the price rows, and guarded keeps an exception from passing through the Qt
    // signal.
    connect(PageControlPrecosLote, &QTabWidget::currentChanged, this, [this](int) {
        if (!mostrando_) ui::guarded(PageControlPrecosLote, [this] { PageControlPrecosLoteChange(PageControlPrecosLote); });
    });
    btnAlterarClassificacao->OnClick = ui::handler(this, &T::btnAlterarClassificacaoClick);
}

// ---- Lists ----

void TF_OrdemCompraDetalhe::AbreEspeciesLote() {
    const double ordem = valor("Número Ordem Compra");
    for (db::Query* q : {&Q_EspecieGado, &Q_EspecieGadoPauta}) {
        q->Close();
        q->ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(ordem);
        q->Open();
    }
    for (auto [campo, lista] : {std::pair{"ESPECIE_NOTA_DESCRICAO", &Q_EspecieGado},
                                std::pair{"ESPECIE_PAUTA_DESCRICAO", &Q_EspecieGadoPauta}}) {
        QStringList nomes;
        for (int r = 0; r < lista->RecordCount(); ++r)
            nomes << QString::fromStdString(lista->valueAt(r, lista->FieldByName("DESCRICAO").index()).toString());
        if (ui::GridColumn* c = cxGrid1->columnByField(QString::fromLatin1(campo))) {
            c->pickList = nomes;
            c->changed();
        }
    }
}

// Reads the price rows of the focused batch for the active weight page. Q_AdiantamentoAcerto must
// already be open for this batch, because its advance is a parameter here. Without a batch the key
// is 0.
void TF_OrdemCompraDetalhe::AbrePrecosLote() {
    Q_LoteAbatePreco.Close();
    Q_LoteAbatePreco.ParamByName("ID_LOTE_ABATE").setAsFloat(db::NumeroOuZero(Q_LoteAbate, "ID_LOTE_ABATE"));
    // The parameter takes "V" or "M", whereas the TIPO_PESO field of the rows is compared with
    // "Vivo" elsewhere in this class; the two must not be interchanged.
    Q_LoteAbatePreco.ParamByName("TIPO_PESO")
        .setAsString(PageControlPrecosLote->activePage() == TabSheetPesoVivo ? "V" : "M");
    Q_LoteAbatePreco.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(valor("Número Ordem Compra"));
    Q_LoteAbatePreco.ParamByName("CODIGO_EMPRESA").setAsFloat(valor("Empresa"));
    Q_LoteAbatePreco.ParamByName("ADIANTAMENTO").setAsFloat(db::NumeroOuZero(Q_AdiantamentoAcerto, "ADIANTAMENTO"));
    aplicaPaginaPrecosLote();
    Q_LoteAbatePreco.Open();
}

// Classification, quality, age, tracing and bonus columns belong to the carcass page, the discount
// in kilograms to the live page. Only visibility changes here; whether a column accepts input is
// left to the column rules.
void TF_OrdemCompraDetalhe::aplicaPaginaPrecosLote() {
    const bool vivo = PageControlPrecosLote->activePage() == TabSheetPesoVivo;
    for (const char* c : {"CLASSIFICACAO", "DESCONTO_CLASSIFICACAO", "UNIDADE_DESCONTO", "DESCRICAO", "DESC_IDADE",
                          "RASTREADO", "VALOR_BONUS", "UNIDADE_BONUS"})
        if (ui::GridColumn* col = cxGrid1->columnByField(QString::fromUtf8(c))) col->setVisible(!vivo);
    if (ui::GridColumn* col = cxGrid1->columnByField(QStringLiteral("DESCONTO_PESO"))) col->setVisible(vivo);
}

void TF_OrdemCompraDetalhe::PageControlPrecosLoteChange(QObject*) {
    reabrePrecosLote();
}

// ---- Batch focus ----

void TF_OrdemCompraDetalhe::cxGrid2DBTableView1FocusedRecordChanged() {
    const double lote = db::NumeroOuZero(Q_LoteAbate, "ID_LOTE_ABATE");
    const double ordem = valor("Número Ordem Compra");
    // 1. Weighing header and advances.
    Q_PesagemCarcaca.Close();
    Q_PesagemCarcaca.ParamByName("ID_LOTE_ABATE").setAsFloat(lote);
    Q_PesagemCarcaca.Open();
    Q_AdiantamentoAcerto.Close();
    Q_AdiantamentoAcerto.ParamByName("ID_LOTE_ABATE").setAsFloat(lote);
    Q_AdiantamentoAcerto.Open();
    // 2. Price rows.
    AbrePrecosLote();
    // 3. Totals.
    Q_TotalLoteAbatePreco.Close();
    Q_TotalLoteAbatePreco.ParamByName("ID_LOTE_ABATE").setAsFloat(lote);
    Q_TotalLoteAbatePreco.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(ordem);
    Q_TotalLoteAbatePreco.Open();
    abrePainelLote();
    peso_inicial = db::NumeroOuZero(Q_TotalLoteAbatePreco, "PESO");
    // This head count is the limit that the check before posting hands to ExcedeCabecas. It is
    // taken when the batch gains focus, so edits made afterwards do not move the limit.
    if (db::NumeroOuZero(Q_LoteAbatePreco, "QUANTIDADE_TOTAL") > 0)
        quantidade_inicial = db::NumeroOuZero(Q_LoteAbatePreco, "QUANTIDADE_TOTAL");
    // 4. Batch commands; 6. the cancel and return buttons.
    aplicaComandosLote();
    AtivaBotoesLoteAlcada();
}

// Reopens the totals panel from the current batch, order and parameters. It runs on focus and
// again after a post of a batch or price row, so it must depend on nothing but the current state
// of the screen.
void TF_OrdemCompraDetalhe::abrePainelLote() {
    TF_OrdemCompra* lista = Lista();
    Q_TotalLAPreco.Close();
    Q_TotalLAPreco.ParamByName("ID_LOTE_ABATE").setAsFloat(db::NumeroOuZero(Q_LoteAbate, "ID_LOTE_ABATE"));
    Q_TotalLAPreco.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(valor("Número Ordem Compra"));
    Q_TotalLAPreco.ParamByName("PARTICIPA_PROGRAMA_BONUS").setAsFloat(valor("PARTICIPA_PROGRAMA_BONUS"));
    // The value comes from the batch's HABILITADO_UE, the flag ticked in the grid, and not from
    // the row's field that bears the parameter's name.
    Q_TotalLAPreco.ParamByName("PROPRIEDADE_HABILITADO_UE").setAsFloat(db::NumeroOuZero(Q_LoteAbate, "HABILITADO_UE"));
    Q_TotalLAPreco.ParamByName("PROGRAMA_BONUS")
        .setAsFloat(lista ? db::NumeroOuZero(lista->Q_Parametro_Compra, "PROGRAMA_BONUS") : 0.0);
    Q_TotalLAPreco.ParamByName("CODIGO_EMPRESA").setAsFloat(valor("Empresa"));
    Q_TotalLAPreco.ParamByName("ALIQUOTA_FUNRURAL").setAsFloat(v_aliquota_funrural);
    Q_TotalLAPreco.Open();
}

// Collects the facts of the focused batch, lets RegraComandosLote decide and applies the answer to
// the buttons. A new condition belongs in the rule; this method should stay a translation between
// screen and rule.
void TF_OrdemCompraDetalhe::aplicaComandosLote() {
    SituacaoFocoLote s;
    s.haLote = Q_LoteAbate.Active() && !Q_LoteAbate.IsEmpty();
    if (s.haLote) {
        s.existeAcerto = db::NumeroOuZero(Q_LoteAbate, "EXISTE_ACERTO") == 1;
        s.encerradoAbate = !Q_LoteAbate["DATA_ENCERRAMENTO"].isNull();
        s.liberado = !Q_LoteAbate["DATA_LIBERACAO_FAT"].isNull();
    }
    s.pesoMortoOrdem = valor("Peso Morto") == 1;
    // The extra query runs only when the rule needs its answer. Otherwise acertoNaoCancelado keeps
    // the default it has in the structure.
    if (PrecisaVerificarAcerto(s)) {
        Q_VerificaAcerto.Close();
        Q_VerificaAcerto.ParamByName("ID_LOTE_ABATE").setAsFloat(db::NumeroOuZero(Q_LoteAbate, "ID_LOTE_ABATE"));
        Q_VerificaAcerto.Open();
        s.acertoNaoCancelado = !Q_VerificaAcerto.IsEmpty();
    }
    const ComandosLote c = RegraComandosLote(s);
    // Three outcomes are possible: enable, disable, or an empty optional that leaves the button as
    // it was. Treating empty as false would switch off commands the rule did not mean to touch.
    const auto habilita = [](QWidget* w, const std::optional<bool>& v) {
        if (v) w->setEnabled(*v);
    };
    habilita(SpeedButton1, c.alteraPrecos);
    habilita(SpeedButton2, c.geraPesagem);
    habilita(btnAlterarClassificacao, c.reclassificacao);
    habilita(SpeedButton3, c.romaneio);
    habilita(SpeedButton5, c.acerto);
    habilita(chkImprimirReciboUnico, c.reciboUnico);
    habilita(b_LiberaFaturamento, c.liberaFaturamento);
    if (c.modoLiberacao) ModoLiberacaoFaturamento(*c.modoLiberacao);
    if (c.dadosNegociacao) liberaDadosNegociacao(*c.dadosNegociacao);
    if (c.comissao) HabilitaValorComissao(*c.comissao);
}

// ---- Price rows ----

void TF_OrdemCompraDetalhe::capturaAntesEdicaoLote() {
    const db::DataSet& ds = Q_LoteAbatePreco;
    notaAntes_ = ds["ID_ESPECIE_GADO_NOTA"].value();
    pautaAntes_ = ds["ESPECIE_PAUTA"].value();
    unitarioAntes_ = ds["VALOR_UNITARIO"].value();
}

// Gathers the facts for both column rules, the one for scrolling and the one for the alteration
// button, so the two judge from the same state. Without a price row, linhaViva and condenacao keep
// their defaults.
ContextoColunasPreco TF_OrdemCompraDetalhe::contextoColunasLote() const {
    ContextoColunasPreco c;
    c.alteracao = login_alteracao_LoteAbatePreco;
    c.pesoMortoOrdem = valor("Peso Morto") == 1;
    if (Q_LoteAbatePreco.Active() && !Q_LoteAbatePreco.IsEmpty()) {
        c.linhaViva = Q_LoteAbatePreco["TIPO_PESO"].asString() == "Vivo";
        c.condenacao = db::NumeroOuZero(Q_LoteAbatePreco, "ID_LOTE_ABATE_PRECO_CONDENACAO") != 0;
    }
    c.loteLiberado = Q_LoteAbate.Active() && !Q_LoteAbate.IsEmpty() && !Q_LoteAbate["DATA_LIBERACAO_FAT"].isNull();
    c.validarCotaOC = parametroCompra("VALIDAR_COTA_OC");
    c.utilizaLiberacaoPreco = parametroCompra("UTILIZA_LIBERACAO_PRECO");
    c.controleDesconto = parametroCompra("CONTROLE_DESCONTO");
    c.segmentarAcertoVivoDestino = parametroCompra("SEGMENTAR_ACERTO_VIVO_DESTINO");
    if (TF_OrdemCompra* lista = Lista()) c.pesagemItemRecebimento = db::NumeroOuZero(lista->Q_Empresa, "PESAGEM_ITEM_RECEBIMENTO");
    c.permiteAlterarPrecos = permite_alterar_precos_lote;
    return c;
}

// The index is cast straight to ColunaPreco, so the array in the rule's answer and the enumeration
// must keep the same order. An empty entry leaves the column as it is, and a field without a grid
// column is passed over.
void TF_OrdemCompraDetalhe::aplicaColunasPrecoLote(const EstadoColunasPreco& Estado) {
    for (std::size_t i = 0; i < kColunasPreco; ++i) {
        const std::optional<bool>& editavel = Estado.editavel[i];
        if (!editavel) continue;
        if (ui::GridColumn* c = cxGrid1->columnByField(QString::fromUtf8(campoColunaLotes(static_cast<ColunaPreco>(i))))) {
            c->readOnly = !*editavel;
            c->changed();
        }
    }
}

// Editability depends on the row, live or carcass, condemned or not, so the rule is applied again
// on every scroll and not once per batch.
void TF_OrdemCompraDetalhe::Q_LoteAbatePrecoAfterScroll(db::DataSet& ds) {
    quantidade_anterior = db::NumeroOuZero(ds, "QUANTIDADE_ACERTO");
    aplicaColunasPrecoLote(RegraColunasRolagem(contextoColunasLote()));
}

// Recalculates the row and then decides whether it may be posted. Each refusal ends in Abort,
// which stops the post before Q_LoteAbatePrecoAfterPost, so a refused row never enters
// precosPendentes_.
void TF_OrdemCompraDetalhe::Q_LoteAbatePrecoBeforePost(db::DataSet& ds) {
    // Must be read before the recalculation below: writing the net weight or total marks the row
    // as changed, and a row nobody edited would then go through all the checks.
    const bool alterada = ds.Modified();
    const double id = ds["ID_LOTE_ABATE_PRECO"].asFloat();
    // Forgets the answer of an earlier post, so that AfterPost cannot apply it to this row.
    liberacaoDoPost_.reset();
    // 1. A batch released for billing takes no change.
    if (LoteLiberadoFaturamento(ds["ID_LOTE_ABATE"].asFloat())) {
        ui::error(u(msg_lotes::LoteLiberado));
        ds.Cancel();
        Abort();
    }
    const bool pesoMorto = valor("Peso Morto") == 1;
    // 2. Live net weight of a live row (the yield is a live row's figure).
    if (!pesoMorto && ds["TIPO_PESO"].asString() == "Vivo" && !ds["PERCENTUAL_APROVEITAMENTO"].isNull())
        poeLotes(ds["PESO_LIQUIDO"], PesoLiquidoVivo(ds["PESO"].asFloat(), ds["DESCONTO EFETUADO"].asFloat(),
                                                     ds["PERCENTUAL_APROVEITAMENTO"].asFloat(),
                                                     ds["DESCONTO_PESO"].asFloat()));
    // 3. Row total; 4. the running sum and the batch's heads.
    const bool arroba = porArrobaLote();
    // Kept as a lambda because the total is needed twice: now, and again if the species change
    // fills in a unit value.
    const auto totaliza = [&] {
        poeLotes(ds["TOTAL"], TotalPrecoLote(ds["PESO_LIQUIDO"].asFloat(), ds["VALOR_UNITARIO"].asFloat(), arroba));
    };
    totaliza();
    total_lote_abate_preco += ds["TOTAL"].asFloat();
    Q_TotalLoteAbatePreco.Close();
    Q_TotalLoteAbatePreco.ParamByName("ID_LOTE_ABATE").setAsFloat(ds["ID_LOTE_ABATE"].asFloat());
    Q_TotalLoteAbatePreco.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(valor("Número Ordem Compra"));
    Q_TotalLoteAbatePreco.Open();
    // A post without edits ends here, with liberacaoDoPost_ still empty. AfterPost then leaves an
    // earlier release mark of the row untouched.
    if (!alterada) return;

    // 5a. Species change: the negotiated value of the new species.
    const double validarCota = parametroCompra("VALIDAR_COTA_OC");
    const TrocaEspecie troca = DecideTrocaEspecie(validarCota, notaAntes_.toDouble(), ds["ID_ESPECIE_GADO_NOTA"].asFloat(),
                                                  pautaAntes_.toDouble(), ds["ESPECIE_PAUTA"].asFloat());
    if (troca.releNegociado) {
        Q_ValorNegociado.Close();
        Q_ValorNegociado.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(valor("Número Ordem Compra"));
        Q_ValorNegociado.ParamByName("ID_ESPECIE_GADO").setAsFloat(troca.especie);
        Q_ValorNegociado.Open();
        // When the new species has no negotiated value in this order, the row keeps its present
        // prices.
        if (!Q_ValorNegociado.IsEmpty()) {
            const double negociado = Q_ValorNegociado["VALOR_ARROBA"].asFloat();
            poeLotes(ds["VALOR_UNITARIO_ORIGINAL"], negociado);
            const double calculado = UnitarioCalculado(negociado, ds["DESCONTO"].asFloat(), ds["TIPO_BONUS"].asString(),
                                                       ds["VALOR_BONUS"].asFloat());
            poeLotes(ds["UNITARIO_CALCULADO"], calculado);
            // A unit value already typed is respected. The calculated one fills in only where the
            // invoice species changed and the price is still zero; a change of the other species
            // alone updates just the negotiated and calculated figures.
            if (troca.notaMudou && ds["VALOR_UNITARIO"].asFloat() == 0) {
                poeLotes(ds["VALOR_UNITARIO"], calculado);
                // The total follows the unit value it now has.
                total_lote_abate_preco -= ds["TOTAL"].asFloat();
                // The order matters: the old total leaves the sum, totaliza overwrites it, and the
                // new one enters. With a sum of 500 holding 0 for this row and a new total of 120,
                // the result is 620.
                totaliza();
                total_lote_abate_preco += ds["TOTAL"].asFloat();
            }
        }
    }

    // 5c. Heads to settle: the batch's rows as they will be saved (stored sum less this row's
    // stored share, plus the other posted rows not written yet) and this row's.
    double outras = 0;
    // Adds what the other posted rows will change once written: stored 10 and now 12 gives +2.
    // This row's own entry is skipped, as its stored share and new quantity are passed separately
    // below; counting it here would count it twice.
    for (const auto& [linha, p] : precosPendentes_)
        if (linha != id) outras += p.cabecasNovas - p.cabecasGravadas;
    const std::string tipo = ds["TIPO_PESO"].asString();
    const double gravada = ContribuicaoCabecas(ds["PESO"].oldValue().toDouble(), tipo, pesoMorto,
                                               ds["QUANTIDADE_ACERTO"].oldValue().toDouble());
    // With a stored sum of 50, this row's stored share 10, other rows +2 and a new quantity of 8,
    // the batch would come to 50 - 10 + 2 + 8 = 50 heads, and that is weighed against
    // quantidade_inicial.
    if (ExcedeCabecas(quantidade_inicial, db::NumeroOuZero(Q_TotalLoteAbatePreco, "QUANTIDADE"), gravada, outras,
                      ds["QUANTIDADE_ACERTO"].asFloat())) {
        ui::warning(u(msg_lotes::QuantidadeMaior));
        if (cxGrid1->isVisible()) cxGrid1->setFocus();
        // Takes the user back to the quantity to correct; the row is still in edit after Abort.
        if (ui::GridColumn* c = cxGrid1->columnByField(QStringLiteral("QUANTIDADE_ACERTO")))
            cxGrid1->setSelectedIndex(c->index());
        Abort();
    }

    // 5d. A changed unit value of a carcass-weight order needs its reclassification motive.
    if (ExigeJustificativa(pesoMorto, parametro("UTILIZA_MOTIVO_RECLASSIFICACAO"), unitarioAntes_.toDouble(),
                           ds["VALOR_UNITARIO"].asFloat())) {
        auto* j = ui::create<TF_OrdemCompraDetalheJustificativa>(this);
        j->id_lote_abate_preco = id;
        // Starts as cancel, so nothing short of an explicit OK lets the post go on.
        int resultado = ui::mrCancel;
        try {
            resultado = j->ShowModal();
        } catch (...) {
            // The dialog is freed on both paths, and the exception is passed on so that it also
            // stops the post.
            j->Free();
            throw;
        }
        // The result was copied beforehand, because the dialog may not be used after Free.
        j->Free();
        if (resultado != ui::mrOk) {
            ui::error(u(msg_lotes::Justificativa));
            Abort();
        }
    }

    // 5b. Only an accepted post decides whether the order's items wait for a price release; the
    // items are marked when the row is written.
    if (validarCota == 1) {
        // Whether this row already has a release record is one of the inputs of the decision; the
        // query is reopened for each post because the answer belongs to a single price row.
        Q_LoteAbatePrecoLiberado.Close();
        Q_LoteAbatePrecoLiberado.ParamByName("ID_LOTE_ABATE_PRECO").setAsFloat(id);
        Q_LoteAbatePrecoLiberado.Open();
        liberacaoDoPost_ = ExigeLiberacaoPreco(validarCota, parametroCompra("UTILIZA_LIBERACAO_PRECO"),
                                               metodoCotaLote(), ds["VALOR_UNITARIO"].asFloat(),
                                               ds["UNITARIO_CALCULADO"].asFloat(), !Q_LoteAbatePrecoLiberado.IsEmpty());
    } else {
        // An explicit false, not an empty value: it makes AfterPost clear a waiting mark left by
        // an earlier post of the same row.
        liberacaoDoPost_ = false;
    }
}

// Records the accepted row for later: its heads for the check on the other rows, and whether it
// waits for a release, which escreveLotes acts on. Nothing is written to the database here.
void TF_OrdemCompraDetalhe::Q_LoteAbatePrecoAfterPost(db::DataSet& ds) {
    if (ds.UpdateStatus() == db::RecordStatus::Modified) {
        const bool pesoMorto = valor("Peso Morto") == 1;
        const std::string tipo = ds["TIPO_PESO"].asString();
        // One entry per row key, created on the first post and overwritten on later ones. Stored
        // 10, posted as 12 and then as 9, the entry ends with 10 and 9 and counts as -1, not as a
        // sum of both posts.
        PrecoPendenteLote& p = precosPendentes_[ds["ID_LOTE_ABATE_PRECO"].asFloat()];
        p.cabecasGravadas = ContribuicaoCabecas(ds["PESO"].oldValue().toDouble(), tipo, pesoMorto,
                                                ds["QUANTIDADE_ACERTO"].oldValue().toDouble());
        p.cabecasNovas = ContribuicaoCabecas(ds["PESO"].asFloat(), tipo, pesoMorto, ds["QUANTIDADE_ACERTO"].asFloat());
        // An empty answer means the post changed nothing, and the mark set by an earlier post
        // stands.
        if (liberacaoDoPost_) p.aguardaLiberacao = *liberacaoDoPost_;
    }
    liberacaoDoPost_.reset();
    abrePainelLote();
}

void TF_OrdemCompraDetalhe::Q_LoteAbateAfterPost(db::DataSet&) {
    // The authority is reprocessed where the batch change is written (GravaLotesPendentes).
    abrePainelLote();
}

// Without the list screen, its parameter row or the field, the answer is false and the total is
// computed as not priced by arroba. Both "A" and "@" are accepted as the unit.
bool TF_OrdemCompraDetalhe::porArrobaLote() const {
    TF_OrdemCompra* lista = Lista();
    if (!lista || !lista->Q_Parametro_Compra.Active() || lista->Q_Parametro_Compra.IsEmpty()) return false;
    db::Field* f = lista->Q_Parametro_Compra.FindField("UNIDADE_COMPRA");
    const std::string unidade = f ? f->asString() : std::string();
    return unidade == "A" || unidade == "@";
}

std::string TF_OrdemCompraDetalhe::metodoCotaLote() const {
    TF_OrdemCompra* lista = Lista();
    if (!lista || !lista->Q_Parametro_Compra.Active() || lista->Q_Parametro_Compra.IsEmpty()) return {};
    db::Field* f = lista->Q_Parametro_Compra.FindField("VALIDAR_COTA_METODO");
    return f ? f->asString() : std::string();
}

// ---- Save points ----

void TF_OrdemCompraDetalhe::escreveLotes(bool lotes, bool precos) {
    if (lotes) {
        Q_LoteAbate.ApplyUpdates();
        // The daily authority follows a batch change in the same unit.
        const std::string situacao = textoCampo("Situação");
        // The authority is reprocessed after the batches are applied, so that it sees them. Orders
        // in situation "PE" or "CA" are left out.
        if (parametro("ATIVA_ALCADA_COMPRA") == 1 && situacao != "PE" && situacao != "CA")
            ReprocessaAlcadaCompra(valor("Empresa"), valor("Número Ordem Compra"));
    }
    if (precos) {
        Q_LoteAbatePreco.ApplyUpdates();
        bool aguarda = false;
        // One waiting row is enough to mark the order's items, and the marking is done once
        // however many rows wait.
        for (const auto& [linha, p] : precosPendentes_) aguarda = aguarda || p.aguardaLiberacao;
        if (aguarda) AtualizaSituacaoItens("A");
    }
}

// Posts open rows, writes what is pending as one unit and returns whether there was anything to
// write. With lotes false, as when leaving a batch, the batch rows are neither posted nor written.
// The posts come before the transaction, so a refused row leaves none open.
bool TF_OrdemCompraDetalhe::gravaPrecosNaUnidade(bool lotes) {
    if (lotes && Q_LoteAbate.Active() && editandoLotes(Q_LoteAbate)) Q_LoteAbate.Post();
    if (Q_LoteAbatePreco.Active() && editandoLotes(Q_LoteAbatePreco)) Q_LoteAbatePreco.Post();
    const bool lotesPendentes = lotes && Q_LoteAbate.Active() && Q_LoteAbate.UpdatesPending();
    const bool precosPendentes = Q_LoteAbatePreco.Active() && Q_LoteAbatePreco.UpdatesPending();
    if (!lotesPendentes && !precosPendentes) return false;
    db::Database& banco = *Q_LoteAbatePreco.database();
    // A transaction already running is joined, and its commit or rollback is left to whoever began
    // it.
    const bool propria = !banco.InTransaction();
    if (propria) banco.StartTransaction();
    try {
        escreveLotes(lotesPendentes, precosPendentes);
        if (propria) banco.Commit();
    } catch (...) {
        // InTransaction is asked again because the failure may already have ended the transaction.
        // The rethrow lets the caller, such as a scroll or the closing of the screen, stop as
        // well.
        if (propria && banco.InTransaction()) banco.Rollback();
        throw;
    }
    // The caches are confirmed only after the write has succeeded. Confirmed earlier, a failed
    // write would lose the record of which rows still have to go.
    if (lotesPendentes) Q_LoteAbate.CommitUpdates();
    if (precosPendentes) confirmaPrecosLote();
    return true;
}

// Cache and pending entries must be cleared together. If an entry of +2 heads survived the write,
// the stored sum would already contain those two heads and the next check would count them again.
void TF_OrdemCompraDetalhe::confirmaPrecosLote() {
    if (Q_LoteAbatePreco.Active() && Q_LoteAbatePreco.UpdatesPending()) Q_LoteAbatePreco.CommitUpdates();
    precosPendentes_.clear();
}

void TF_OrdemCompraDetalhe::GravaLotesPendentes() { gravaPrecosNaUnidade(true); }

// The variant for a save that already has its transaction: it writes the rows but leaves the
// caches pending. ConfirmaLotesGravados must follow once that transaction is committed; after a
// rollback the rows are still pending and can be written again.
void TF_OrdemCompraDetalhe::GravaLotesNaTransacao() {
    if (Q_LoteAbate.Active() && editandoLotes(Q_LoteAbate)) Q_LoteAbate.Post();
    if (Q_LoteAbatePreco.Active() && editandoLotes(Q_LoteAbatePreco)) Q_LoteAbatePreco.Post();
    const bool lotes = Q_LoteAbate.Active() && Q_LoteAbate.UpdatesPending();
    const bool precos = Q_LoteAbatePreco.Active() && Q_LoteAbatePreco.UpdatesPending();
    escreveLotes(lotes, precos);
    // Set after the write, so an exception in escreveLotes never marks this save as written.
    lotesEscritosNaGravacao_ = lotes || precos;
}

void TF_OrdemCompraDetalhe::ConfirmaLotesGravados() {
    // Does nothing unless GravaLotesNaTransacao wrote something, so rows posted but not sent are
    // not confirmed by mistake.
    if (!lotesEscritosNaGravacao_) return;
    lotesEscritosNaGravacao_ = false;
    if (Q_LoteAbate.Active() && Q_LoteAbate.UpdatesPending()) Q_LoteAbate.CommitUpdates();
    confirmaPrecosLote();
}

// Returns whether the screen may close. True covers both a successful write and the cases where
// nothing is written here; false means the write was refused or failed.
bool TF_OrdemCompraDetalhe::GravaLotesAoSair() {
    if (!MainTable || !MainTable->Active() || NO_Update) return true;
    // When the order itself has changes, the batches are not written separately at this point and
    // the method simply lets the exit go on.
    if (MainTable->UpdatesPending() || HouveAlteracao(MainTable)) return true;
    // A refused row or a failed write is shown and keeps the screen open with what was typed.
    return ui::guarded(this, [this] { GravaLotesPendentes(); });
}

// ---- Price alteration ----

void TF_OrdemCompraDetalhe::SpeedButton1Click(QObject*) {
    // 1. The live page when the order has one; what is pending is written and the rows read again.
    if (PageControlPrecosLote->isTabVisible(PageControlPrecosLote->indexOf(TabSheetPesoVivo)))
        PageControlPrecosLote->setActivePage(TabSheetPesoVivo);
    // Called even though changing the page can reload the rows, because Qt sends no change signal
    // when the live page was already active. It has to come before Edit, as reopening the query
    // would end the edit.
    reabrePrecosLote();
    // 2. The authorising login; its user's right decides, never the session's.
    const std::string usuario = LoginOrdemCompra(this);
    const bool conectou = !usuario.empty();
    // Set on failure too, so a cancelled login withdraws an authorisation given earlier. It must
    // precede contextoColunasLote, which reads it.
    login_alteracao_LoteAbatePreco = conectou;
    const bool permiteUsuario =
        conectou && PermiteAlterarPrecosLote(db::databaseByAlias(db::kDataBaseAlias), usuario);
    // 3. The focused row in edit and its columns by the order's weight basis.
    const bool temLinha = Q_LoteAbatePreco.Active() && !Q_LoteAbatePreco.IsEmpty();
    if (conectou && temLinha) {
        // Edit comes before the columns are opened and triggers capturaAntesEdicaoLote, so the
        // comparison values are those of this authorised edit.
        Q_LoteAbatePreco.Edit();
        if (valor("Peso Morto") != 1) quantidade_anterior = db::NumeroOuZero(Q_LoteAbatePreco, "QUANTIDADE_ACERTO");
    }
    const EntradaAlteracaoPrecos r = RegraColunasEntrada(contextoColunasLote(), conectou, permiteUsuario);
    // An empty answer keeps the present permission. The stored value is used again by the scroll
    // rule, which is how the permission carries over to the other rows.
    if (r.permiteAlterarPrecos) permite_alterar_precos_lote = *r.permiteAlterarPrecos;
    aplicaColunasPrecoLote(r.colunas);
    if (cxGrid1->isVisible()) cxGrid1->setFocus();
    if (conectou)
        if (ui::GridColumn* c = cxGrid1->columnByField(QStringLiteral("RASTREADO"))) cxGrid1->setSelectedIndex(c->index());
}

// ---- Launching a batch ----

bool TF_OrdemCompraDetalhe::LancarLoteAbatePreco(double v_idOrdemCompraGado) {
    const std::optional<std::string> recusa = RecusaLancamentoLote(LeLancamentoLote(v_idOrdemCompraGado));
    if (!recusa) return true;
    ui::warning(ui::qs(*recusa), u(msg_lotes::Atencao));
    return false;
}

}  // namespace orbek
