/*
 * Shows the purchase orders of a production line on a calendar and starts their operations from
 * it. B_LocalizaClick is the centre: it opens the parameters of the line's company, sets the
 * calendar window and opens MainTable, whose rows DBPeriodSource1 turns into calendar items.
 * Moving to another order refreshes the buttons through MainTableAfterScroll. New, alter, delete,
 * close, cancel and approve each create a detail screen that works on this form's MainTable and is
 * released afterwards. Q_Empresa must be open and on the chosen line before a search, since
 * EmpresaLinha and IdLinhaProducao read its current row.
 */
#include "purchasing/u_ordem_compra.h"
#include "platform/ui/text.h"

#include "forms/biblioteca.h"
#include "forms/u_preview.h"
#include "frame/u_orbek.h"
#include "platform/db/errors.h"
#include "platform/ui/clock.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "purchasing/u_ordem_compra_detalhe.h"
#include "purchasing/u_ordem_compra_pesquisa.h"
#include "purchasing/ordem_compra_estados.h"
#include "purchasing/u_login_ordem_compra.h"
#include "purchasing/u_ordem_compra_fechamento.h"
#include "purchasing/u_ordem_compra_relatorio.h"

#include <QHBoxLayout>
#include <QStyle>

namespace orbek {

ui::FormRef<TF_OrdemCompra> F_OrdemCompra;

namespace {

using ui::u;


db::DateTime paraDateTime(const QDate& d) { return db::DateTime::fromDate(d.year(), d.month(), d.day()); }

QDate dataCalendario(const db::DateTime& d) { return QDate(d.year(), d.month(), d.day()); }

// Columns shown with two decimals; the weights in the next list get three. MainTableAfterOpen
// looks each name up and skips the ones the query does not return.
const char* const kFormato2[] = {
    "Distância Terra", "Distância Asfalto", "Distância Total", "Valor Total", "ALIQUOTA_ICMS", "REDUCAO_ICMS",
    "VALOR_ICMS", "VALOR_FUNRURAL", "ALIQUOTA_FUNRURAL", "KM_FRETE", "VALOR_TOTAL_FRETE", "TOTAL_PAUTA", "CABECA",
    "VALOR_COMISSAO", "RENDIMENTO_NEGOCIADO", "RENDIMENTO_REAL", "PREJUIZO_LUCRO_LOTE", "AUMENTO_DIMINUICAO_CUSTO",
};
const char* const kFormato3[] = {"PESO_ORIGEM", "PESO_LIQUIDO_BALANCAO", "QUEBRA_PESO_VIAGEM_CB", "QUEBRA_SOBRA_CB"};

// These labels are never shown: they only hold the pixmaps that aplicaRegra copies to the state
// buttons. The parent widget owns them.
QLabel* imagemOculta(QWidget* pai, const char* nome, QStyle::StandardPixmap icone) {
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setPixmap(pai->style()->standardIcon(icone).pixmap(16, 16));
    l->setVisible(false);
    return l;
}

} // namespace

TF_OrdemCompra::TF_OrdemCompra(QWidget* Owner) : TF_EntryGrid5(Owner) {
    setObjectName(QStringLiteral("F_OrdemCompra"));
    setCaption(u("Ordens de Compra de Matéria Prima"));
    resize(1100, 700);

    // The order query and its statements; until a search sets them, the parameters ask for no row.
    ConfiguraOrdemCompra(MainTable, UPD_MainTable);
    ConfiguraTotalOrdemCompra(Q_TotalOrdemCompra);
    Q_TotalOrdemCompra.setName("Q_TotalOrdemCompra");
    const db::DateTime hoje = paraDateTime(ui::workstationNow().date());
    AplicaFiltro(MainTable, FiltroPadrao(0, 0, hoje, hoje));

    // Lines of the current company get campo_ordem 1 and come before those of other permitted
    // companies, whatever their descriptions. recarregaLinhas selects the first row, so the form
    // starts on a line of the current company when it has one.
    Q_Empresa.setName("Q_Empresa");
    Q_Empresa.SQL().Add("select l.id_linha_producao, l.codigo_empresa, l.descricao,");
    Q_Empresa.SQL().Add("       case when l.codigo_empresa = pkg_orbek.get_empresa() then 1 else 2 end as campo_ordem,");
    Q_Empresa.SQL().Add("       l.pesagem_item_recebimento, l.utiliza_integ_api_marvolen");
    Q_Empresa.SQL().Add("  from orbek_pcp.linha_producao l");
    Q_Empresa.SQL().Add(" where l.ativa = 1 and l.tipo_processo = 'M' and orbek.permissao_empresa(l.codigo_empresa) = 1");
    Q_Empresa.SQL().Add(" order by campo_ordem, l.descricao");
    DS_Empresa.setDataSet(&Q_Empresa);

    Q_Parametros.setName("Q_Parametros");
    Q_Parametros.SQL().Add("select filtra_ordem_fechada, aprovacao_ordem_compra, bloq_negociacao_oc_aprovada,");
    Q_Parametros.SQL().Add("       imprime_despesas_acessorias_oc, coalesce(ativa_alcada_compra, 0) as ativa_alcada_compra");
    Q_Parametros.SQL().Add("  from orbek_pec.parametros where codigo_empresa = :EMPRESA::double precision");

    Q_Parametro_Compra.setName("Q_Parametro_Compra");
    Q_Parametro_Compra.SQL().Add("select codigo_empresa, categoria_entrada_ct,");
    // Readers of this query see '@' where the table stores 'A'; other values, null included, pass
    // unchanged.
    Q_Parametro_Compra.SQL().Add("       case when unidade_compra = 'A' then '@' else unidade_compra end as unidade_compra,");
    Q_Parametro_Compra.SQL().Add("       visualiza_compra_transferencia, utiliza_liberacao_preco, programa_bonus,");
    Q_Parametro_Compra.SQL().Add("       valida_cadast_ambiental_rural, informar_comprador_oc, controle_desconto,");
    Q_Parametro_Compra.SQL().Add("       conta_bancaria_favorecido, utiliza_fechamento_previsao, utiliza_integracao_niceplanet,");
    Q_Parametro_Compra.SQL().Add("       niceplanet_codigo_unidade, visualiza_negociacao_peso_vivo, validar_cota_oc,");
    Q_Parametro_Compra.SQL().Add("       validar_cota_metodo, cota_abate_data_digitacao, aprovacao_preco_acima_wf,");
    Q_Parametro_Compra.SQL().Add("       segmentar_acerto_vivo_destino, aceite_negociacao_futura, negociacao_peso_vivo_lote,");
    Q_Parametro_Compra.SQL().Add("       coalesce(informar_guia_recolhimento, 0) as informar_guia_recolhimento,");
    Q_Parametro_Compra.SQL().Add("       obrigat_numero_monitoramento, informar_preco_tabela_oc");
    Q_Parametro_Compra.SQL().Add("  from orbek_pec.parametro_ordem_compra_gado where codigo_empresa = :EMPRESA::double precision");

    Q_Permissao.setName("Q_Permissao");
    Q_Permissao.SQL().Add("select trim(usuario) as usuario from orbek_pec.permissao_aprovacao");
    Q_Permissao.SQL().Add(" where codigo_empresa = :EMPRESA::double precision and trim(usuario) like :USUARIO::varchar");

    // Criteria bar: production line, base date, state buttons, document and forecast buttons, legend.
    Panel1 = new ui::Panel(this, QStringLiteral("Panel1"));
    auto* linha = new QHBoxLayout(Panel1);
    linha->setContentsMargins(6, 4, 6, 4);
    Label1 = new ui::Label(Panel1, QStringLiteral("Label1"), u("Linha Produção"));
    DBLookupComboBox1 = new ui::ComboBox(Panel1, QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumWidth(220);
    Label2 = new ui::Label(Panel1, QStringLiteral("Label2"), u("Data Base"));
    cxDatePeriodo = new ui::DateEdit(Panel1, QStringLiteral("cxDatePeriodo"));
    cxDatePeriodo->setFixedWidth(110);
    SpeedButton1 = new ui::SpeedButton(Panel1, QStringLiteral("SpeedButton1"), u("&Fechar"));
    SpeedButton2 = new ui::SpeedButton(Panel1, QStringLiteral("SpeedButton2"), u("&Cancelar"));
    SpeedButton3 = new ui::SpeedButton(Panel1, QStringLiteral("SpeedButton3"), u("C&alcular"));
    SpeedButton4 = new ui::SpeedButton(Panel1, QStringLiteral("SpeedButton4"), u("A&provar"));
    SpeedButton3->setEnabled(false);
    b_enviar = new ui::SpeedButton(Panel1, QStringLiteral("b_enviar"), u("&Enviar"), u("Envia a ordem de compra"));
    btnFecharPrevisao = new ui::SpeedButton(Panel1, QStringLiteral("btnFecharPrevisao"), u("&Fechar Previsão Abate"),
                                            u("Fechar previsão de Escala de Abate por linha"));
    btnReprogramar = new ui::SpeedButton(Panel1, QStringLiteral("btnReprogramar"), u("&Reprogramar"),
                                         u("Reprogramar a ordem de compra para outra data de abate"));
    for (ui::SpeedButton* b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, b_enviar, btnFecharPrevisao,
                               btnReprogramar})
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, DBLookupComboBox1, Label2, cxDatePeriodo, SpeedButton1,
                                                      SpeedButton2, SpeedButton3, SpeedButton4, b_enviar,
                                                      btnFecharPrevisao, btnReprogramar})
        linha->addWidget(w);
    linha->addStretch(1);
    ImageFechar = imagemOculta(Panel1, "ImageFechar", QStyle::SP_DialogApplyButton);
    ImageCancelar = imagemOculta(Panel1, "ImageCancelar", QStyle::SP_DialogCancelButton);
    ImageCalcular = imagemOculta(Panel1, "ImageCalcular", QStyle::SP_FileDialogDetailedView);
    ImageAprovar = imagemOculta(Panel1, "ImageAprovar", QStyle::SP_DialogYesButton);
    ImageRetorna = imagemOculta(Panel1, "ImageRetorna", QStyle::SP_ArrowBack);
    ImageDesfazCalcular = imagemOculta(Panel1, "ImageDesfazCalcular", QStyle::SP_BrowserReload);
    formLayout()->addWidget(Panel1);

    auto* legenda = new ui::Panel(this, QStringLiteral("PanelLegenda"));
    auto* linhaLegenda = new QHBoxLayout(legenda);
    linhaLegenda->setContentsMargins(6, 0, 6, 2);
    // The orbek:: prefix names the table of legend entries, not the member list of labels filled
    // here. CorSituacao must know a colour for each entry, because its result is dereferenced
    // without a test; a situation added to the table needs its colour too.
    for (const ItemLegenda& item : orbek::Legenda) {
        auto* l = new ui::Label(legenda, QStringLiteral("Label_%1").arg(QLatin1String(item.situacao)), u(item.texto));
        l->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(CorSituacao(item.situacao)->name()));
        linhaLegenda->addWidget(l);
        Legenda.push_back(l);
    }
    linhaLegenda->addStretch(1);
    formLayout()->addWidget(legenda);

    DBPlanner2 = new TDBPlanner(this, QStringLiteral("DBPlanner2"));
    // The 100 positions here and the 100 resources of the period source below describe the same
    // rows of the calendar and should change together.
    DBPlanner2->setPositions(100);
    formLayout()->addWidget(DBPlanner2, 1);
    DBPeriodSource1 = std::make_unique<TDBPeriodSource>(DBPlanner2);
    // Start and end read the same field, so an order occupies the single day of its slaughter
    // date.
    DBPeriodSource1->StartTimeField = "Data Abate";
    DBPeriodSource1->EndTimeField = "Data Abate";
    // DBPlanner2ItemMove uses this field to find the order of a dragged item, so it has to
    // identify one row of MainTable.
    DBPeriodSource1->KeyField = "Número Ordem Compra";
    DBPeriodSource1->ResourceField = "CAMPO_RESOURCE";
    DBPeriodSource1->NotesField = "NUMERO_DESCRICAO_OC";
    DBPeriodSource1->NumberOfResources = 100;
    DBPeriodSource1->setDataSource(&DS_MainTable);

    // The list's search dialog is offered on the tool bar.
    B_Pesquisa_Principal->setVisible(true);

    B_Novo->OnClick = ui::handler(this, &TF_OrdemCompra::B_NovoClick);
    B_Pesquisa_Principal->OnClick = ui::handler(this, &TF_OrdemCompra::B_Pesquisa_PrincipalClick);
    SpeedButton1->OnClick = ui::handler(this, &TF_OrdemCompra::SpeedButton1Click);
    SpeedButton2->OnClick = ui::handler(this, &TF_OrdemCompra::SpeedButton2Click);
    SpeedButton4->OnClick = ui::handler(this, &TF_OrdemCompra::SpeedButton4Click);
    b_enviar->OnClick = ui::handler(this, &TF_OrdemCompra::b_enviarClick);
    btnFecharPrevisao->OnClick = ui::handler(this, &TF_OrdemCompra::btnFecharPrevisaoClick);
    btnReprogramar->OnClick = ui::handler(this, &TF_OrdemCompra::btnReprogramarClick);
    // Choosing a line in the combo is its close-up: the search runs at once.
    connect(DBLookupComboBox1, &QComboBox::activated, this,
            [this](int) { ui::guarded(this, [this] { DBLookupComboBox1CloseUp(DBLookupComboBox1); }); });
    DBPlanner2->OnItemDblClick = [this](TDBPlanner&, const TPlannerItem& i) { DBPlanner2ItemDblClick(i); };
    DBPlanner2->OnItemMove = [this](TDBPlanner&, const TPlannerItem& i, int c, int p) { DBPlanner2ItemMove(i, c, p); };
    DBPeriodSource1->OnFieldsToItem = [this](TDBPeriodSource&, const PlannerRow& r, TPlannerItem& i) {
        DBPeriodSource1FieldsToItem(r, i);
    };
    MainTable.AfterInsert = [this](db::DataSet& ds) { MainTableAfterInsert(ds); };
    MainTable.AfterScroll = [this](db::DataSet& ds) { MainTableAfterScroll(ds); };
    MainTable.BeforePost = [this](db::DataSet& ds) { MainTableBeforePost(ds); };
    MainTable.BeforeDelete = [this](db::DataSet& ds) { MainTableBeforeDelete(ds); };
    Q_Parametro_Compra.AfterOpen = [this](db::DataSet& ds) { Q_Parametro_CompraAfterOpen(ds); };
}

// The event lambdas capture this form. They are detached first, so a query closing while the
// members are destroyed cannot call into a form already half gone.
TF_OrdemCompra::~TF_OrdemCompra() {
    MainTable.AfterInsert = nullptr;
    MainTable.AfterScroll = nullptr;
    MainTable.BeforePost = nullptr;
    MainTable.BeforeDelete = nullptr;
    Q_Parametro_Compra.AfterOpen = nullptr;
    // The planner's source stops following the query before the query goes.
    DBPeriodSource1->setDataSource(nullptr);
}

// A value outside the cases gives null, and aplicaRegra then leaves the button's icon as it is.
QLabel* TF_OrdemCompra::imagem(Glifo g) const {
    switch (g) {
    case Glifo::Fechar: return ImageFechar;
    case Glifo::Cancelar: return ImageCancelar;
    case Glifo::Calcular: return ImageCalcular;
    case Glifo::Aprovar: return ImageAprovar;
    case Glifo::Retorna: return ImageRetorna;
    }
    return nullptr;
}

// The search dialog is created once and lives as long as the form, so it can be shown repeatedly
// without being rebuilt.
void TF_OrdemCompra::FormCreate(QObject* Sender) {
    TF_EntryGrid5::FormCreate(Sender);
    F_OrdemCompraPesquisa = ui::create<TF_OrdemCompraPesquisa>(this);
}

void TF_OrdemCompra::FormDestroy(QObject* Sender) {
    TF_EntryGrid5::FormDestroy(Sender);
    // The pointer is cleared after the release because FormShow and B_Pesquisa_PrincipalClick test
    // it before using the dialog.
    if (F_OrdemCompraPesquisa) {
        F_OrdemCompraPesquisa->Free();
        F_OrdemCompraPesquisa = nullptr;
    }
}

// The company comes from the selected production line, not from the session, and the two can
// differ. With no line available the answer is 0, which is then also the company used by the
// parameters and the order filter.
double TF_OrdemCompra::EmpresaLinha() const {
    if (!Q_Empresa.Active() || Q_Empresa.IsEmpty()) return 0;
    return Q_Empresa.FieldByName("CODIGO_EMPRESA").asFloat();
}

double TF_OrdemCompra::IdLinhaProducao() const {
    if (!Q_Empresa.Active() || Q_Empresa.IsEmpty()) return 0;
    return Q_Empresa.FieldByName("ID_LINHA_PRODUCAO").asFloat();
}

// An empty or invalid base date falls back to the workstation's current day, so there is a window
// to search even then.
JanelaCalendario TF_OrdemCompra::Janela() const {
    QDate base = cxDatePeriodo->Date();
    if (!base.isValid()) base = ui::workstationNow().date();
    return JanelaDoCalendario(base);
}

// Fills the combo in the order of the query, so item i is record i + 1; DBLookupComboBox1CloseUp
// depends on this. Signals are blocked while the list is rebuilt, and First puts the query on the
// record that matches index 0. Without lines the index is -1.
void TF_OrdemCompra::recarregaLinhas() {
    Q_Empresa.Close();
    Q_Empresa.Open();
    const QSignalBlocker bloqueio(DBLookupComboBox1);
    DBLookupComboBox1->clear();
    for (int r = 0; r < Q_Empresa.RecordCount(); ++r)
        DBLookupComboBox1->addItem(QString::fromStdString(
            Q_Empresa.valueAt(r, Q_Empresa.FieldByName("DESCRICAO").index()).toString()));
    Q_Empresa.First();
    DBLookupComboBox1->setCurrentIndex(Q_Empresa.IsEmpty() ? -1 : 0);
}

// The lines and the base date have to be in place before the search is clicked, because it reads
// both. Setting reposicionar_calendario first makes that search also scroll the calendar to the
// base date. The buttons are set explicitly at the end, which covers a search that found no order.
void TF_OrdemCompra::FormShow(QObject* Sender) {
    TF_EntryGrid5::FormShow(Sender);
    reposicionar_calendario = true;
    recarregaLinhas();
    cxDatePeriodo->setDate(dataCalendario(DataHoraServidor().date()));
    B_Localiza->Click();
    form = "O";
    EntrouPrevisoes = false;
    AtivaBotoes(MainTable);
    if (F_OrdemCompraPesquisa) F_OrdemCompraPesquisa->PreparaConsultas();
}

// The company's parameters and the approval right of the selected line's company.
void TF_OrdemCompra::abreParametros() {
    // Read once, so the three queries below are opened for the same company.
    const double empresa = EmpresaLinha();
    Q_Parametros.Close();
    Q_Parametros.ParamByName("EMPRESA").setAsFloat(empresa);
    Q_Parametros.Open();
    Q_Parametro_Compra.Close();
    Q_Parametro_Compra.ParamByName("EMPRESA").setAsFloat(empresa);
    Q_Parametro_Compra.Open();
    // The approval right follows the line: another line may be of another company.
    Q_Permissao.Close();
    Q_Permissao.ParamByName("EMPRESA").setAsFloat(empresa);
    // The name is kept because Aprovador later compares it with the user found by Q_Permissao;
    // both must come from the same reading.
    usuarioPermissao_ = UsuarioBanco();
    Q_Permissao.ParamByName("USUARIO").setAsString(usuarioPermissao_);
    Q_Permissao.Open();
}

// Step order matters here. The parameters open before MainTable because
// DBPeriodSource1FieldsToItem consults them while rows become items. The period is set before the
// filter because the filter's dates are read back from DBPeriodSource1, which keeps the rows
// fetched and the days displayed in agreement.
void TF_OrdemCompra::B_LocalizaClick(QObject* Sender) {
    TF_EntryGrid5::B_LocalizaClick(Sender);
    abreParametros();
    MainTable.Close();
    // Prepared on the first search only; later ones just close, set the parameters and open again.
    if (!MainTable.Prepared()) MainTable.Prepare();
    const JanelaCalendario j = Janela();
    DBPlanner2->setPeriod(j.Inicio, j.Fim);
    DBPeriodSource1->setPeriod(j.Inicio, j.Fim);
    if (reposicionar_calendario) ReposicionarCalendario();
    AplicaFiltro(MainTable, FiltroPadrao(EmpresaLinha(), IdLinhaProducao(), paraDateTime(DBPeriodSource1->StartDate()),
                                         paraDateTime(DBPeriodSource1->EndDate())));
    MainTable.Open();
    // Repeated after the open to put the first visible column back in place. The source already
    // has this window by now, so its period is not set again.
    if (reposicionar_calendario) ReposicionarCalendario();
}

// Applies the window of the current base date and scrolls to its first column. The source's period
// is set only when one of its ends differs, which spares it a needless change when B_LocalizaClick
// has just set the same dates.
void TF_OrdemCompra::ReposicionarCalendario() {
    const JanelaCalendario j = Janela();
    DBPlanner2->setPeriod(j.Inicio, j.Fim);
    if (DBPeriodSource1->StartDate() != j.Inicio || DBPeriodSource1->EndDate() != j.Fim)
        DBPeriodSource1->setPeriod(j.Inicio, j.Fim);
    DBPlanner2->setFirstVisibleColumn(j.PrimeiraColuna);
}

// Combo indexes start at 0 and record numbers at 1: choosing the third item, index 2, moves to
// record 3. The query has to move before the click, since the search takes company and line from
// its current row. Qt emits activated for user choices even when the same item is picked, so
// picking it again repeats the search.
void TF_OrdemCompra::DBLookupComboBox1CloseUp(QObject*) {
    const int i = DBLookupComboBox1->currentIndex();
    if (i < 0 || !Q_Empresa.Active()) return;
    Q_Empresa.setRecNo(i + 1);
    B_Localiza->Click();
}

// ---- New, alter, delete through the detail screen ----

void TF_OrdemCompra::B_NovoClick(QObject* Sender) {
    // New, alter or delete through the detail screen, owned by the application and kept in
    // F_OrdemCompraDetalhe while it lives; released also when the operation raised.
    TF_OrdemCompraDetalhe* detalhe = ui::create<TF_OrdemCompraDetalhe>(nullptr);
    // The screen is published before the operation starts: on a new order MainTableAfterInsert
    // resets the screen's modification number through this reference.
    F_OrdemCompraDetalhe = detalhe;
    // Run on both the normal and the failing way out. Besides releasing the screen, it makes the
    // next search scroll the calendar to the base date again.
    auto libera = [&] {
        reposicionar_calendario = true;
        detalhe->Free();
    };
    try {
        // The sender chooses the operation. B_AlteraClick and B_ExcluiClick pass their own
        // buttons; a call with another sender creates a new order.
        if (Sender == B_Altera) {
            detalhe->AlteraRegistro(MainTable);
        } else if (Sender == B_Exclui) {
            detalhe->ExcluiRegistro(MainTable, true, ui::mrNone);
            // Rebuilds the calendar items from the query, so the deleted order's item goes away.
            DBPeriodSource1->reload();
        } else {
            detalhe->NovoRegistro(MainTable);
        }
    } catch (...) {
        libera();
        throw;
    }
    libera();
}

// Passes B_Altera rather than the received sender, so the alter branch is taken however this
// method was reached.
void TF_OrdemCompra::B_AlteraClick(QObject* Sender) {
    TF_EntryGrid5::B_AlteraClick(Sender);
    B_NovoClick(B_Altera);
}

void TF_OrdemCompra::B_ExcluiClick(QObject* Sender) {
    TF_EntryGrid5::B_ExcluiClick(Sender);
    B_NovoClick(B_Exclui);
}

void TF_OrdemCompra::B_Pesquisa_PrincipalClick(QObject*) {
    if (F_OrdemCompraPesquisa) F_OrdemCompraPesquisa->Show();
}

// ---- State buttons and the order's documents ----

void TF_OrdemCompra::SpeedButton1Click(QObject*) {
    // Closes the current order, or undoes its close, through a hidden detail screen on this list's
    // order query; the detail's flag lets the screen's own writes of the situation pass the checks.
    TF_OrdemCompraDetalhe* detalhe = ui::create<TF_OrdemCompraDetalhe>(this);
    // The hidden screen works on this list's query, so what it writes concerns the order selected
    // here.
    detalhe->MainTable = &MainTable;
    // If a detail screen is already published, its reference is left alone; only a reference set
    // here is cleared at the end.
    const bool global = !F_OrdemCompraDetalhe;
    if (global) F_OrdemCompraDetalhe = detalhe;
    // The flag and the global reference are reset before the release, while the screen still
    // exists.
    const auto libera = [&] {
        detalhe->v_atualizando_situacao = false;
        if (global) F_OrdemCompraDetalhe = nullptr;
        detalhe->Free();
    };
    try {
        // The close logic receives two callbacks: one performs the close on the detail screen, the
        // other switches the flag around the writes of the situation.
        FechaOrdemCompra(*this, {[detalhe](db::Query& M) { return detalhe->Fechar(M); },
                                 [detalhe](bool v) { detalhe->v_atualizando_situacao = v; }});
    } catch (...) {
        libera();
        throw;
    }
    libera();
}

void TF_OrdemCompra::SpeedButton2Click(QObject*) {
    // Cancels the current order (or undoes its cancellation) through a detail screen of its own;
    // the row keeps the situation read back from the database.
    if (!MainTable.Active() || MainTable.IsEmpty()) return;
    TF_OrdemCompraDetalhe* detalhe = ui::create<TF_OrdemCompraDetalhe>(this);
    F_OrdemCompraDetalhe = detalhe;
    try {
        // The buttons depend on the situation, so they are recomputed only when the operation
        // reports success.
        if (detalhe->Cancelar(MainTable)) AtivaBotoes(MainTable);
        // A row left in edit with no change is returned to browse; one with changes is not
        // discarded here.
        if (MainTable.State() == db::DataSetState::Edit && !MainTable.Modified()) MainTable.Cancel();
    } catch (...) {
        detalhe->Free();
        throw;
    }
    detalhe->Free();
}

void TF_OrdemCompra::SpeedButton4Click(QObject*) {
    // Approves the current order (or undoes the approval): the authorising login, the approval
    // right of the user who authenticated, then the detail screen's approval.
    if (!MainTable.Active() || MainTable.IsEmpty()) return;
    LoginAutorizado login = LoginOrdemCompraConexao(this);
    // An empty user also stands for a dialog that was cancelled or closed, so this is the way out
    // in that case too, before a right is looked up or a screen created.
    if (login.usuario.empty()) {
        ui::warning(u("Usuário e Senha não conferem!"));
        return;
    }
    // The right is looked up for the user who has just authenticated and for the company of the
    // selected line, not for the session's user.
    if (!PermissaoAprovacao(db::databaseByAlias(db::kDataBaseAlias), EmpresaLinha(), login.usuario)) {
        ui::warning(u("Usuário sem permissão para esta operação!"));
        return;
    }
    TF_OrdemCompraDetalhe* detalhe = ui::create<TF_OrdemCompraDetalhe>(this);
    F_OrdemCompraDetalhe = detalhe;
    try {
        ChecaGravacaoAntesDaAprovacao();
        // The package's move runs on the authorising login's connection and stamps that user.
        detalhe->UsuarioAutorizado = login.usuario;
        // The screen must have both the user and the connection before Aprovar is called, since
        // the move runs with them.
        detalhe->ConexaoAutorizada = login.conexao;
        if (detalhe->Aprovar(MainTable)) {
            const double id = MainTable.FieldByName("ID_ORDEM_COMPRA_GADO").asFloat();
            // The direction is told by the situation after the move. An approved order that is now
            // "FE" went back to closed, so the log gets "CA"; otherwise the order was approved and
            // gets "AP".
            const bool desfeita = MainTable.FieldByName("Situação").asString() == "FE";
            // The row as the move stored it (situation and stamps).
            CopiaSituacaoGravada(MainTable);
            // Marks the post below as the screen's own write of the situation. Post puts the row
            // in the cache, ApplyUpdates sends it to the database and CommitUpdates clears the
            // pending change; the log is written only after all three succeed.
            detalhe->v_atualizando_situacao = true;
            MainTable.Post();
            MainTable.ApplyUpdates();
            MainTable.CommitUpdates();
            detalhe->v_atualizando_situacao = false;
            InsereLog(id, desfeita ? "CA" : "AP");
            AtivaBotoes(MainTable);
        }
        if (MainTable.State() == db::DataSetState::Edit && !MainTable.Modified()) MainTable.Cancel();
    } catch (...) {
        detalhe->Free();
        throw;
    }
    detalhe->Free();
}

void TF_OrdemCompra::ChecaGravacaoAntesDaAprovacao() {
    // The approval (or its undoing) writes the row, and that post runs every check of the row's
    // save. They run here, before the package's move, because the move commits on the approving
    // login's connection: a check refusing after it could no longer leave the order as it was. The
    // write-back of what the move stored then passes as every write-back of a situation does. The
    // row is put back as it was whatever the checks answer (they fill computed columns).
    const bool editava = MainTable.State() != db::DataSetState::Browse;
    // A row already being edited is checked as it stands and stays in edit with its changes. Only
    // an edit opened here is cancelled afterwards, on success as well as on refusal.
    if (!editava) MainTable.Edit();
    try {
        MainTableBeforePost(MainTable);
    } catch (...) {
        if (!editava && MainTable.State() != db::DataSetState::Browse) MainTable.Cancel();
        throw;
    }
    if (!editava) MainTable.Cancel();
}

void TF_OrdemCompra::B_PrintClick(QObject*) {
    if (!MainTable.Active() || MainTable.IsEmpty()) return;
    // The document of the current order in the preview; its queries are closed again afterwards.
    TOrdemCompraDocumentos& documentos = DocumentosOrdemCompra(*this);
    // Closes both queries when the method is left, also when building the report or showing it
    // raises. It has to be declared before AbreRelatorio so that a failure while opening is
    // covered as well.
    struct Fecha {
        TOrdemCompraDocumentos& d;
        ~Fecha() {
            d.Q_Relatorio.Close();
            d.Q_RelatorioAdiantamento.Close();
        }
    } fecha{documentos};
    documentos.AbreRelatorio(MainTable.FieldByName("Número Ordem Compra").asFloat());
    MostraPreview(this, report::generateOver(documentos.ppReport1, documentos.Q_Relatorio));
}

// b_enviarClick, btnFecharPrevisaoClick and btnReprogramarClick: u_ordem_compra_acoes.cpp.

// ---- Buttons by situation ----

bool TF_OrdemCompra::Aprovador() {
    if (!Q_Parametros.Active() || Q_Parametros.IsEmpty()) return false;
    std::optional<std::string> usuario;
    if (Q_Permissao.Active() && !Q_Permissao.IsEmpty()) {
        Q_Permissao.First();
        usuario = Q_Permissao.FieldByName("USUARIO").asString();
    }
    return EhAprovador(Q_Parametros.FieldByName("APROVACAO_ORDEM_COMPRA").asFloat(), usuario, usuarioPermissao_);
}

// Each part of a rule is optional, and an absent part leaves the button untouched. It then keeps
// what the previously selected order gave it, so a rule that needs a certain hint, icon or state
// must say so.
void TF_OrdemCompra::aplicaRegra(ui::SpeedButton* botao, const RegraBotao& regra) {
    if (regra.habilitado) botao->setEnabled(*regra.habilitado);
    if (regra.glifo)
        if (QLabel* img = imagem(*regra.glifo)) botao->setIcon(QIcon(img->pixmap()));
    if (regra.dica) botao->setHint(*regra.dica);
}

// With no current order the situation stays empty and the rules still run, which sets the buttons
// for an empty list. The approver right is worked out only for "FE" and "AP"; other situations
// pass false.
void TF_OrdemCompra::AtivaBotoes(db::DataSet& M_Table) {
    std::string situacao;
    if (M_Table.Active() && !M_Table.IsEmpty()) situacao = M_Table.FieldByName("Situação").asString();
    const bool aprovador = situacao == "FE" || situacao == "AP" ? Aprovador() : false;
    const RegraBotoes r = RegraAtivaBotoes(situacao, aprovador);
    aplicaRegra(SpeedButton1, r.fechar);
    aplicaRegra(SpeedButton2, r.cancelar);
    aplicaRegra(SpeedButton3, r.calcular);
    aplicaRegra(SpeedButton4, r.aprovar);
}

// ---- The order query's events ----

void TF_OrdemCompra::MainTableAfterInsert(db::DataSet& ds) {
    // The same number fills the visible order number and the row's id, so both identify the order.
    const double numero = ProximaOrdemCompra();
    const db::DateTime hoje = paraDateTime(ui::workstationNow().date());
    ds["Número Ordem Compra"].setAsFloat(numero);
    ds["ID_ORDEM_COMPRA_GADO"].setAsFloat(numero);
    // Company and line come from the current row of Q_Empresa, so a new order belongs to the line
    // selected in the combo.
    ds["Empresa"].setAsFloat(EmpresaLinha());
    ds["ID_LINHA_PRODUCAO"].setAsFloat(IdLinhaProducao());
    ds["Situação"].setAsString("PE");
    ds["Data"].setAsDateTime(hoje);
    ds["Comprador"].setAsString(UsuarioBanco());
    ds["Peso Morto"].setAsFloat(1);
    ds["Funrural"].setAsFloat(0);
    ds["Pesar Balança"].setAsFloat(1);
    for (const char* campo : {"ALIQUOTA_FUNRURAL", "ALIQUOTA_ICMS", "REDUCAO_ICMS", "VALOR_FUNRURAL"})
        ds[campo].setAsFloat(0);
    ds["VALOR_ICMS"].setAsFloat(1);
    ds["Valor Total"].setAsFloat(0);
    for (const char* campo : {"DATA_EMISSAO", "Data Embarque", "Data Abate"}) ds[campo].setAsDateTime(hoje);
    for (const char* campo : {"KM_FRETE", "VALOR_TOTAL_FRETE", "TOTAL_PAUTA", "CABECA", "COMPRA_TRANSFERENCIA"})
        ds[campo].setAsFloat(0);
    ds["Código Moeda"].setAsFloat(1);
    ds["Tipo Frete"].setAsString("C");
    ds["TIPO_ABATE"].setAsString("P");
    for (const char* campo : {"PARTICIPA_PROGRAMA_BONUS", "DESCONSIDERA_DESPESA_ACESSORIA", "RASTREADO",
                              "PRIORIDADE_SOLICITACAO", "NEGOCIACAO_MERCADO_FUTURO", "IMPRIMIR_ETIQUETA_COURO"})
        ds[campo].setAsFloat(0);
    // The detail screen's modification number starts at 0.
    if (F_OrdemCompraDetalhe) F_OrdemCompraDetalhe->v_id_modifica_oc = 0;
    // Comes last because the calendar position is derived from the slaughter date set above;
    // before that assignment there would be no date to place.
    ds["CAMPO_RESOURCE"].setAsFloat(PosicaoCalendario(ds["Data Abate"].value()));
}

void TF_OrdemCompra::MainTableAfterOpen(db::DataSet& ds) {
    TF_EntryGrid5::MainTableAfterOpen(ds);
    for (const char* campo : kFormato2)
        if (db::Field* f = ds.FindField(campo)) f->setDisplayFormat("##,###,##0.00");
    for (const char* campo : kFormato3)
        if (db::Field* f = ds.FindField(campo)) f->setDisplayFormat("##,###,##0.000");
}

// Runs when the current order changes, keeping the state buttons and the forecast button in step
// with it. On an empty list the text is still set, from an empty forecast situation.
void TF_OrdemCompra::MainTableAfterScroll(db::DataSet& ds) {
    AtivaBotoes(ds);
    std::string escala;
    if (ds.Active() && !ds.IsEmpty()) escala = ds.FieldByName("SITUACAO_ESCALA_OC").asString();
    const TextoBotao t = TextoPrevisao(escala);
    btnFecharPrevisao->setText(t.caption);
    btnFecharPrevisao->setHint(t.dica);
}

// The forecast button appears only when the company has a parameter row with this option equal to
// 1. The query reopens on each search, so the button follows the company of the chosen line.
void TF_OrdemCompra::Q_Parametro_CompraAfterOpen(db::DataSet& ds) {
    const bool usa = !ds.IsEmpty() && ds.FieldByName("UTILIZA_FECHAMENTO_PREVISAO").asFloat() == 1;
    btnFecharPrevisao->setVisible(usa);
}

// ---- Calendar ----

void TF_OrdemCompra::DBPlanner2ItemDblClick(const TPlannerItem&) {
    // Goes through the button, so a double click does nothing while altering is disabled.
    if (B_Altera->isEnabled()) B_Altera->Click();
}

// Dragging an item to another column changes the order's slaughter date to that column's day; the
// position within the day is ignored. A column without a valid day, or an order no longer in the
// query, ends the move with nothing written.
void TF_OrdemCompra::DBPlanner2ItemMove(const TPlannerItem& Item, int ToColumn, int) {
    const QDate dia = DBPlanner2->CellToTime(ToColumn);
    if (!dia.isValid()) return;
    // Makes the dragged order the current row. The edit below must act on it and not on the order
    // that was selected before the drag.
    if (!MainTable.Locate(DBPeriodSource1->KeyField, Item.Key)) return;
    try {
        MainTable.Edit();
        MainTable.FieldByName("Data Abate").setAsDateTime(paraDateTime(dia));
        // This post raises MainTableBeforePost like other saves, so a drag can be refused by the
        // same checks.
        MainTable.Post();
        MainTable.ApplyUpdates();
        MainTable.CommitUpdates();
    } catch (...) {
        // The row shows what is stored: a refused post or a failed apply leaves nothing pending.
        if (MainTable.State() == db::DataSetState::Edit) MainTable.Cancel();
        // Cancel above handles a post that was refused, with the row still in edit. This handles a
        // failed ApplyUpdates: the new date is already in the cache and would otherwise be sent
        // again by the next apply.
        if (MainTable.UpdatesPending()) MainTable.RevertRecord();
        throw;
    }
}

void TF_OrdemCompra::DBPeriodSource1FieldsToItem(const PlannerRow& Row, TPlannerItem& Item) {
    // A situation without a colour keeps the item's default font colour.
    if (const auto cor = CorSituacao(Row.asString("Situação"))) Item.FontColor = *cor;
    // While the parameters are closed or the company has none, the option counts as 0, that is, as
    // not using the forecast close.
    const double usaPrevisao = Q_Parametro_Compra.Active() && !Q_Parametro_Compra.IsEmpty()
                                   ? Q_Parametro_Compra.FieldByName("UTILIZA_FECHAMENTO_PREVISAO").asFloat()
                                   : 0;
    // An order whose forecast is closed gets the form's button colour as background, while its
    // font keeps showing the situation.
    if (PrevisaoFechada(usaPrevisao, Row.asString("SITUACAO_ESCALA_OC")))
        Item.Color = palette().color(QPalette::Button);
}

} // namespace orbek
