/*
 * Builds the freight-bill list window and ties its controls to the values held by its second base,
 * TF_Fretes_CTRC. Most clicks go through acao: LeControles copies the boxes, dates and grid marks
 * into those values, the step runs on them, MostraControles writes them back and AtualizaBotoes
 * sets the buttons last. Q_Fretes and Q_Empresa are shared by the controls and the inherited
 * actions, so a cursor moved in one place is moved for the others. FormShow goes the other way
 * round: the host opens the list with the values it already holds, and only then are the controls
 * filled.
 */
#include "invoicing/freight/u_fretes_ctrc_lista.h"

#include "invoicing/freight/u_fretes_ctrc_detalhe.h"

#include "platform/ui/exceptions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace orbek {

namespace {

// The captions are UTF-8 literals with accented letters, such as "Situação", so they need this
// decoding.
QString txLista(const char* t) { return QString::fromUtf8(t); }

// A zero serial means "no date" and gives an invalid QDate, without reading year, month or day
// from it. The time of day is dropped.
QDate paraQDate(const db::DateTime& d) {
    if (d.serial() == 0) return {};
    return QDate(d.year(), d.month(), d.day());
}

// An invalid QDate reports 0 for year, month and day, so it is turned into a default DateTime
// instead of being passed to fromDate.
db::DateTime deQDate(const QDate& d) {
    return d.isValid() ? db::DateTime::fromDate(d.year(), d.month(), d.day()) : db::DateTime();
}

// One grid column: campo is the query field it reads, titulo its UTF-8 heading and largura its
// width.
struct ColunaGradeFrete {
    const char* campo;
    const char* titulo;
    int largura;
};
// The constructor adds the columns in this order. SITUACAO has no column, yet the row colour reads
// it by name, so the query still has to return it.
const ColunaGradeFrete kColunasGradeFrete[] = {
    {"NUMERO_CTRC", "Número", 70},           {"DATA_EMISSAO", "Emissão", 80},
    {"NOME_REMETENTE", "Remetente", 220},    {"NOME_DESTINATARIO", "Destinatário", 220},
    {"PESO_FRETE", "Peso Frete", 90},        {"VALOR_TOTAL", "Valor Total", 90},
    {"PAGO_PAGAR", "Tipo", 70},              {"SEQUENCIAL_ROMANEIO", "Romaneio", 80},
};

} // namespace

// Scans the rows by number and uses the row number as the index in the box, which holds as long as
// the box lists the rows in query order. With codes 3, 7 and 9 in rows 0 to 2, Empresa 7 gives
// index 1. The loop runs to the end, so the last of several equal codes wins.
void MostraEmpresaLista(ui::DBLookupComboBox& Caixa, db::Query& Empresas, double Empresa) {
    const QSignalBlocker bloqueio(&Caixa);
    // In Qt the index -1 means no choice; it stays when the query is closed or lacks the company.
    int indice = -1;
    if (Empresas.Active()) {
        const int coluna = Empresas.FieldByName("CODIGO_EMPRESA").index();
        for (int r = 0; r < Empresas.RecordCount(); ++r)
            if (Empresas.valueAt(r, coluna).toDouble() == Empresa) indice = r;
    }
    Caixa.setCurrentIndex(indice);
}

// The base classes are constructed before the members, so Q_Fretes and Q_Empresa already exist
// when the two data sources take their addresses.
TF_Fretes_CTRC_Lista::TF_Fretes_CTRC_Lista(QWidget* Owner, db::Database* Banco)
    : TF_EntryGrid2(Owner), TF_Fretes_CTRC(Banco), DS_Fretes(&Q_Fretes), DS_Empresa(&Q_Empresa) {
    Janela = this;
    setObjectName(QStringLiteral("F_Fretes_CTRC"));
    setCaption(txLista(kCaptionFretesCTRC));
    resize(1000, 600);
    MainTable = &Q_Fretes;
    MainTableFiltro = &Q_Fretes;

    // Company, period and situation boxes.
    Panel1 = new ui::Panel(this, QStringLiteral("Panel1"));
    auto* linha = new QHBoxLayout(Panel1);
    DBLookupComboBox1 = new ui::DBLookupComboBox(Panel1, QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setKeyField(QStringLiteral("CODIGO_EMPRESA"));
    DBLookupComboBox1->setListField(QStringLiteral("DESCRICAO"));
    DBLookupComboBox1->setListSource(&DS_Empresa);
    DBLookupComboBox1->setMinimumWidth(300);
    RedivaDateTimeEdit1 = new ui::DateEdit(Panel1, QStringLiteral("RedivaDateTimeEdit1"));
    RedivaDateTimeEdit2 = new ui::DateEdit(Panel1, QStringLiteral("RedivaDateTimeEdit2"));
    GroupBox1 = new ui::GroupBox(Panel1, QStringLiteral("GroupBox1"), txLista("Situação"));
    auto* caixas = new QHBoxLayout(GroupBox1);
    cbPendentes = new ui::CheckBox(GroupBox1, QStringLiteral("cbPendentes"), txLista("Pendentes"));
    // A starting state only: FormShow later sets the three boxes from the host's Situacoes.
    cbPendentes->setChecked(true);
    cbPendentes->setStyleSheet(QStringLiteral("color: blue"));
    cbImpressos = new ui::CheckBox(GroupBox1, QStringLiteral("cbImpressos"), txLista("Impressos"));
    cbImpressos->setStyleSheet(QStringLiteral("color: black"));
    cbCancelados = new ui::CheckBox(GroupBox1, QStringLiteral("cbCancelados"), txLista("Cancelados"));
    cbCancelados->setStyleSheet(QStringLiteral("color: red"));
    for (ui::CheckBox* c : {cbPendentes, cbImpressos, cbCancelados}) caixas->addWidget(c);
    linha->addWidget(new QLabel(txLista("Empresa"), Panel1));
    linha->addWidget(DBLookupComboBox1);
    linha->addWidget(new QLabel(txLista("Período"), Panel1));
    linha->addWidget(RedivaDateTimeEdit1);
    linha->addWidget(new QLabel(txLista("a"), Panel1));
    linha->addWidget(RedivaDateTimeEdit2);
    linha->addWidget(GroupBox1);
    linha->addStretch(1);
    formLayout()->addWidget(Panel1);

    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"));
    for (const ColunaGradeFrete& c : kColunasGradeFrete) DBGrid1->addColumn(txLista(c.campo), txLista(c.titulo), c.largura);
    DBGrid1->setReadOnly(true);
    DBGrid1->setMultiSelect(true);
    DBGrid1->setDataSource(&DS_Fretes);
    formLayout()->addWidget(DBGrid1, 1);
    Grid = DBGrid1;

    B_Print->setHint(txLista("Imprime o Frete"));
    B_Visualiza = ToolBar1->addButton(QStringLiteral("B_Visualiza"), txLista("&Visualiza"), txLista("Visualiza o frete"));
    B_Cancela = ToolBar1->addButton(QStringLiteral("B_Cancela"), txLista("&Cancelar"));
    B_Libera = ToolBar1->addButton(QStringLiteral("B_Libera"), txLista("&Liberar"));
    b_liberar_emissao = ToolBar1->addButton(QStringLiteral("b_liberar_emissao"), txLista(kCaptionLiberarEmissao));
    SpeedButton1 = ToolBar1->addButton(QStringLiteral("SpeedButton1"), txLista("&Manifesto"));
    SpeedButton2 = ToolBar1->addButton(QStringLiteral("SpeedButton2"), txLista("&Imprime Manifesto"),
                                       txLista("Imprime relatório de conferência"));
    // Stays hidden until AtualizaBotoes finds Botoes.LiberarEmissaoVisivel set.
    b_liberar_emissao->setVisible(false);

    B_Novo->OnClick = [this](QObject*) { acao([this] { B_NovoClick(); }); };
    // The call is qualified because the B_PrintClick(QObject*) of this class hides the host's
    // version with a bool. Visualiza passes false, the print button true.
    B_Visualiza->OnClick = [this](QObject*) { acao([this] { TF_Fretes_CTRC::B_PrintClick(false); }); };
    B_Cancela->OnClick = [this](QObject*) { acao([this] { B_CancelaClick(); }); };
    B_Libera->OnClick = [this](QObject*) { acao([this] { B_LiberaClick(); }); };
    b_liberar_emissao->OnClick = [this](QObject*) { acao([this] { b_liberar_emissaoClick(); }); };
    SpeedButton1->OnClick = [this](QObject*) { acao([this] { SpeedButton1Click(); }); };
    SpeedButton2->OnClick = [this](QObject*) { acao([this] { SpeedButton2Click(); }); };
    for (ui::CheckBox* c : {cbPendentes, cbImpressos, cbCancelados})
        c->OnClick = [this](QObject*) { acao([this] { FiltrarTipo(); }); };
    // Closing the company box's list: the parameters of the chosen company and the refresh.
    connect(DBLookupComboBox1, &QComboBox::activated, this, [this](int) {
        // By now acao has put the chosen company into Empresa, so both calls work on the new one,
        // parameters first.
        acao([this] {
            AbreParametros();
            FiltrarTipo();
        });
    });
    // Leaving the end date refreshes the list. A new start date is read along with it, or by the
    // next acao.
    RedivaDateTimeEdit2->OnExit = [this](QObject*) { acao([this] { FiltrarTipo(); }); };
    DBGrid1->OnDblClick = [this](QObject* s) {
        if (B_Altera->isEnabled()) B_AlteraClick(s);
    };
    DBGrid1->OnTitleClick = [this](ui::GridColumn* c) { OnCliqueTitulo(c); };
    // A cell counts as selected when its row is marked, or when it is the current one while the
    // grid has the focus.
    DBGrid1->OnCellStyle = [this](const ui::GridCell& cell, ui::CellStyle& style) {
        const bool selecionada = cell.selected || (cell.current && DBGrid1->hasFocus());
        style.text = CorFrete(cell.valueOf(QStringLiteral("SITUACAO")).toString(), selecionada);
    };
    // The host recomputes its states after every move; the buttons follow.
    auto aposMover = Q_Fretes.AfterScroll;
    // The handler already installed is kept in aposMover and called first. AtualizaBotoes reads
    // Botoes, which would otherwise still describe the previous row.
    Q_Fretes.AfterScroll = [this, aposMover](db::DataSet& d) {
        if (aposMover) aposMover(d);
        AtualizaBotoes();
    };
}

// Cuts the links that would outlive what they point to. The scroll handler captures this, and
// DS_Fretes and DS_Empresa are members, destroyed before the QWidget base deletes the grid and the
// box that refer to them.
TF_Fretes_CTRC_Lista::~TF_Fretes_CTRC_Lista() {
    Q_Fretes.AfterScroll = nullptr;
    DBGrid1->setDataSource(nullptr);
    DBLookupComboBox1->setListSource(nullptr);
}

// When Passo throws, MostraControles is skipped, so the controls keep what the user entered. The
// buttons are still brought up to date before the exception goes on to ui::guarded.
template <class F>
void TF_Fretes_CTRC_Lista::acao(F&& Passo) {
    ui::guarded(this, [&] {
        LeControles();
        try {
            Passo();
        } catch (...) {
            AtualizaBotoes();
            throw;
        }
        MostraControles();
        AtualizaBotoes();
    });
}

void TF_Fretes_CTRC_Lista::FormShow(QObject* Sender) {
    // The base reads the rights and keeps the filter's starting text; the list opens only once
    // the company, period and boxes are known.
    MainTable = nullptr;
    TF_EntryGrid2::FormShow(Sender);
    MainTable = &Q_Fretes;
    // LeControles is left out here on purpose of order: reading the still unfilled controls would
    // overwrite the values a caller has put into the host.
    ui::guarded(this, [&] {
        TF_Fretes_CTRC::FormShow();
        MostraControles();
        AtualizaBotoes();
    });
}

// Reading the ID of a marked row means moving Q_Fretes to it, so the cursor is saved first and put
// back at the end. With a closed or empty list Selecionados simply ends up empty.
void TF_Fretes_CTRC_Lista::LeControles() {
    const db::Value chave = DBLookupComboBox1->KeyValue();
    // A box without a choice leaves Empresa as it was.
    if (!chave.isNull()) Empresa = chave.toDouble();
    DataInicial = deQDate(RedivaDateTimeEdit1->Date());
    DataFinal = deQDate(RedivaDateTimeEdit2->Date());
    Situacoes = SituacoesFrete{cbPendentes->Checked(), cbImpressos->Checked(), cbCancelados->Checked()};
    Selecionados.clear();
    if (!Q_Fretes.Active() || Q_Fretes.IsEmpty()) return;
    const db::Bookmark atual = Q_Fretes.GetBookmark();
    for (const db::Bookmark& b : DBGrid1->SelectedRows()) {
        // A mark that no longer fits the open rows is skipped.
        if (!Q_Fretes.BookmarkValid(b)) continue;
        Q_Fretes.GotoBookmark(b);
        Selecionados.push_back(Q_Fretes.FieldByName("ID_FRETE_CTRC").asFloat());
    }
    // The step that follows works on the current row too; B_AlteraClick, for one, hands Q_Fretes
    // over as it stands.
    Q_Fretes.GotoBookmark(atual);
}

void TF_Fretes_CTRC_Lista::MostraControles() {
    MostraEmpresaLista(*DBLookupComboBox1, Q_Empresa, Empresa);
    if (DataInicial.serial() == 0) RedivaDateTimeEdit1->clearDate();
    else RedivaDateTimeEdit1->setDate(paraQDate(DataInicial));
    if (DataFinal.serial() == 0) RedivaDateTimeEdit2->clearDate();
    else RedivaDateTimeEdit2->setDate(paraQDate(DataFinal));
    cbPendentes->setChecked(Situacoes.Pendentes);
    cbImpressos->setChecked(Situacoes.Impressos);
    cbCancelados->setChecked(Situacoes.Cancelados);
    // The marks on screen go only when Selecionados is empty; while it still holds bills they
    // stay.
    if (Selecionados.empty()) DBGrid1->clearSelectedRows();
}

// Joins three conditions: a current row (linha), the rights NO_Insert and NO_Delete, and the
// host's Botoes. On an open but empty list B_Novo can be enabled while B_Print and B_Cancela are
// not, whatever Botoes holds.
void TF_Fretes_CTRC_Lista::AtualizaBotoes() {
    const bool linha = Q_Fretes.Active() && !Q_Fretes.IsEmpty();
    B_Novo->setEnabled(!NO_Insert);
    B_Altera->setEnabled(linha);
    B_Exclui->setEnabled(!NO_Delete && linha && Botoes.Exclui);
    B_Print->setEnabled(linha && Botoes.Print);
    B_Visualiza->setEnabled(linha && Botoes.Visualiza);
    B_Cancela->setEnabled(linha && Botoes.Cancela);
    B_Libera->setEnabled(linha && Botoes.Libera);
    b_liberar_emissao->setVisible(Botoes.LiberarEmissaoVisivel);
    b_liberar_emissao->setEnabled(linha && Botoes.LiberarEmissao);
    b_liberar_emissao->setText(txLista(CaptionLiberarEmissao()));
    SpeedButton1->setEnabled(linha && Botoes.Manifesto);
    SpeedButton2->setEnabled(linha && Botoes.ImprimeManifesto);
    gemeosSeguemBotoes(true);
}

// The click itself: the base's part runs first, outside acao, then the overload without arguments
// does the editing.
void TF_Fretes_CTRC_Lista::B_AlteraClick(QObject* Sender) {
    TF_EntryGrid2::B_AlteraClick(Sender);
    acao([this] { B_AlteraClick(); });
}

void TF_Fretes_CTRC_Lista::B_NovoClick() {
    // The record screen works on Q_Fretes, so a list that was never opened is fetched first.
    if (!Q_Fretes.Active()) FiltrarTipo();
    auto* d = ui::create<TF_Fretes_CTRC_Detalhe>(this, *this);
    // Frees the record window on each way out, also when NovoRegistro throws.
    struct Libera {
        TF_Fretes_CTRC_Detalhe* d;
        ~Libera() { d->Free(); }
    } libera{d};
    d->NovoRegistro(Q_Fretes);
    // The record screen may have changed the current row, so the states are worked out again; acao
    // then applies them to the buttons.
    Botoes = BotoesParaFrete(Q_Fretes, Parametros, Botoes);
}

void TF_Fretes_CTRC_Lista::B_AlteraClick() {
    if (!Q_Fretes.Active() || Q_Fretes.IsEmpty()) return;
    auto* d = ui::create<TF_Fretes_CTRC_Detalhe>(this, *this);
    // Same release as in B_NovoClick, here covering an exception from AlteraRegistro.
    struct Libera {
        TF_Fretes_CTRC_Detalhe* d;
        ~Libera() { d->Free(); }
    } libera{d};
    d->AlteraRegistro(Q_Fretes);
    Botoes = BotoesParaFrete(Q_Fretes, Parametros, Botoes);
}

// By the time ExcluirFretes runs, acao has refilled Selecionados from the grid.
void TF_Fretes_CTRC_Lista::B_ExcluiClick(QObject* Sender) {
    TF_EntryGrid2::B_ExcluiClick(Sender);
    acao([this] { ExcluirFretes(); });
}

void TF_Fretes_CTRC_Lista::B_PrintClick(QObject*) {
    acao([this] { TF_Fretes_CTRC::B_PrintClick(true); });
}

// Does not pass through acao, so the controls are neither read nor rewritten, and Selecionados
// keeps its content until the next acao.
void TF_Fretes_CTRC_Lista::B_FiltroClick(QObject* Sender) {
    ui::guarded(this, [&] {
        TF_EntryGrid2::B_FiltroClick(Sender);
        AtualizaBotoes();
    });
}

void TF_Fretes_CTRC_Lista::OnCliqueTitulo(ui::GridColumn* Column) {
    ui::guarded(this, [&] {
        TF_EntryGrid2::OnCliqueTitulo(Column);
        AtualizaBotoes();
    });
}

} // namespace orbek
