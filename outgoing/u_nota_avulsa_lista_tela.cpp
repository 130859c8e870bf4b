/*
 * Builds the list window around a host form it owns and carries state between the controls and
 * that host. When the window is shown, the host loads first and the controls are filled from it;
 * find and the document manager then copy the controls back with LeFiltro before they call the
 * host. The grid reads the host's note query directly. A move in that query ends in
 * habilitaBotoes, as do delete, find and the manager, so the buttons follow the current row, the
 * host's flags and the login's rights.
 */
#include "outgoing/u_nota_avulsa_lista_tela.h"

#include "forms/c_entry_grid5.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/text.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QShortcut>

#include <algorithm>

namespace orbek {

ui::FormRef<TF_Nota_Avulsa_Lista> F_Nota_Avulsa_Lista;

namespace {
// An absent date becomes an invalid QDate, and any time of day is dropped. deQDate is the reverse,
// so an empty period limit goes to the control and comes back as "no date".
QDate paraQDate(const std::optional<db::DateTime>& d) {
    return d ? QDate(d->year(), d->month(), d->day()) : QDate();
}
std::optional<db::DateTime> deQDate(const QDate& d) {
    if (!d.isValid()) return std::nullopt;
    return db::DateTime::fromDate(d.year(), d.month(), d.day());
}
} // namespace

// Only builds and wires the controls; companies, dates, rights and box captions come from the host
// later, in Mostra. The handlers capture this and reach the host through the Nota member, so they
// are valid only while the window lives.
TF_Nota_Avulsa_Lista::TF_Nota_Avulsa_Lista(QWidget* Owner) : TF_Global_Form(Owner) {
    setObjectName(QStringLiteral("F_Nota_Avulsa"));
    setCaption(ui::u("Nota Fiscal de Saída Manual"));
    B_Novo = ToolBar1->addButton(QStringLiteral("B_Novo"), ui::u("&Novo"), ui::u("Inclui um novo registro"));
    B_Altera = ToolBar1->addButton(QStringLiteral("B_Altera"), ui::u("&Altera"), ui::u("Altera o registro corrente"));
    B_Exclui = ToolBar1->addButton(QStringLiteral("B_Exclui"), ui::u("&Exclui"), ui::u("Exclui o registro corrente"));
    B_Localiza = ToolBar1->addButton(QStringLiteral("B_Localiza"), ui::u("&Localiza"), ui::u("Localiza um registro"));
    b_eDoc = ToolBar1->addButton(QStringLiteral("b_eDoc"), ui::u("e&Doc"), ui::u("Abrir gerenciador eDoc"));
    auto* sair = ToolBar1->addButton(QStringLiteral("B_Sair"), ui::u("&Sair"), ui::u("Fecha a tela"));

    auto* filtro = new QHBoxLayout;
    filtro->addWidget(new ui::Label(this, QStringLiteral("Label_Empresa"), ui::u("Empresa")));
    combo_empresas = new ui::ComboBox(this, QStringLiteral("combo_empresas"));
    combo_empresas->setMinimumWidth(280);
    filtro->addWidget(combo_empresas);
    filtro->addWidget(new ui::Label(this, QStringLiteral("Label_Periodo"), ui::u("Período")));
    ADTDataInicial = new ui::DateEdit(this, QStringLiteral("ADTDataInicial"));
    filtro->addWidget(ADTDataInicial);
    filtro->addWidget(new ui::Label(this, QStringLiteral("Label_A"), ui::u("a")));
    ADTDataFinal = new ui::DateEdit(this, QStringLiteral("ADTDataFinal"));
    filtro->addWidget(ADTDataFinal);
    filtro->addStretch();
    formLayout()->addLayout(filtro);
    auto* situacoes = new QHBoxLayout;
    // The boxes are made without text because their captions and colours belong to the host and
    // are set in Mostra.
    auto caixa = [&](const char* nome, bool marcada) {
        auto* c = new ui::CheckBox(this, QString::fromLatin1(nome), QString());
        c->setChecked(marcada);
        situacoes->addWidget(c);
        return c;
    };
    // These initial ticks take part in the first search: Mostra does not change them, and it calls
    // LeFiltro before it searches.
    CkbAbertas = caixa("CkbAbertas", true);
    CkbDivergentes = caixa("CkbDivergentes", true);
    CkbEmEmissao = caixa("CkbEmEmissao", true);
    CkbEmitidas = caixa("CkbEmitidas", false);
    CkbCanceladas = caixa("CkbCanceladas", false);
    CkbDenegadas = caixa("CkbDenegadas", false);
    situacoes->addStretch();
    formLayout()->addLayout(situacoes);

    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(&Nota.DS_Nota_Saida);
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    // Several rows can be marked so that LeFiltro can hand all their notes to the host, not just
    // the current one.
    DBGrid1->setMultiSelect(true);
    DBGrid1->addColumn(QStringLiteral("MODELO_DOCUMENTO"), ui::u("Mod."), 40);
    DBGrid1->addColumn(QStringLiteral("ESPECIE"), ui::u("Esp."), 40);
    DBGrid1->addColumn(QStringLiteral("SERIE"), ui::u("Série"), 40);
    DBGrid1->addColumn(QStringLiteral("NOTA_SAIDA"), ui::u("Documento"), 75);
    DBGrid1->addColumn(QStringLiteral("DESC_SITUACAO"), ui::u("Situação"), 110);
    DBGrid1->addColumn(QStringLiteral("DESC_FORMA_EMISSAO"), ui::u("Modo"), 80);
    DBGrid1->addColumn(QStringLiteral("DESCRICAO_CATEGORIA"), ui::u("Categoria"), 160);
    DBGrid1->addColumn(QStringLiteral("CODIGO_CLIENTE"), ui::u("Destinatário"), 75);
    DBGrid1->addColumn(QStringLiteral("RAZAO_SOCIAL_CLIENTE"), ui::u("Razão Social"), 220);
    DBGrid1->addColumn(QStringLiteral("DATA_EMISSAO"), ui::u("Emissão"), 90);
    DBGrid1->addColumn(QStringLiteral("DATA_SAIDA"), ui::u("Saída"), 90);
    DBGrid1->addColumn(QStringLiteral("VALOR_TOTAL"), ui::u("Valor Total"), 95)->displayFormat = QStringLiteral("##,###,##0.00");
    DBGrid1->addColumn(QStringLiteral("CRIACAO"), ui::u("Criação"), 150);
    formLayout()->addWidget(DBGrid1, 1);
    // Wide enough for every column but the creation stamp, dates with their year.
    setClientSize(1320, 560);

    // The colour comes from SITUACAO_NOTA, which is not a grid column (only its description is),
    // so it must stay in the query. A selected row counts as selected only while the grid has the
    // focus; otherwise it keeps the colour of an ordinary row.
    DBGrid1->OnCellStyle = [this](const ui::GridCell& c, ui::CellStyle& st) {
        const bool selecionada = c.selected && DBGrid1->hasFocus();
        st.text = ui::CorPorNome(Nota.CorLinha(c.valueOf(QStringLiteral("SITUACAO_NOTA")).toString(), selecionada));
    };
    // Wraps a click in ui::guarded. The action is captured by value because this local is gone
    // when the click comes.
    auto acao = [this](auto f) { return [this, f](QObject*) { ui::guarded(this, [&] { f(); }); }; };
    B_Novo->OnClick = acao([this] { Nota.B_NovoClick(); });
    B_Altera->OnClick = acao([this] { Nota.B_AlteraClick(); });
    B_Exclui->OnClick = acao([this] { Nota.B_ExcluiClick(); habilitaBotoes(); });
    // The filter is read first: the host searches by its own fields, so without LeFiltro it would
    // repeat the previous company, period and boxes.
    B_Localiza->OnClick = acao([this] { LeFiltro(); Nota.B_LocalizaClick(); habilitaBotoes(); });
    b_eDoc->OnClick = acao([this] { LeFiltro(); Nota.b_eDocClick(); habilitaBotoes(); });
    sair->OnClick = [this](QObject*) { Close(); };
    // A double click goes through the button, so it does nothing when the change button is
    // disabled.
    DBGrid1->OnDblClick = [this](QObject*) {
        if (B_Altera->isEnabled()) B_Altera->Click();
    };
    PopupMenu1 = new ui::PopupMenu(this, QStringLiteral("PopupMenu1"));
    // Each menu item clicks its button instead of repeating the action, and tests the button at
    // that moment, so both follow one rule and one handler.
    const auto gemeo = [this](const char* nome, const char* titulo, ui::SpeedButton* b, const QKeySequence& atalho = {}) {
        ui::MenuItem* m = PopupMenu1->addItem(QString::fromLatin1(nome), ui::u(titulo), atalho);
        m->OnClick = [b](QObject*) {
            if (b->isEnabled()) b->Click();
        };
        return m;
    };
    Novo1 = gemeo("Novo1", "&Novo", B_Novo, QKeySequence(Qt::Key_Insert));
    Altera1 = gemeo("Altera1", "&Altera", B_Altera);
    Exclui1 = gemeo("Exclui1", "&Exclui", B_Exclui, QKeySequence(Qt::CTRL | Qt::Key_Delete));
    PopupMenu1->addSeparatorItem(QStringLiteral("N1"));
    Localiza1 = gemeo("Localiza1", "&Localiza", B_Localiza);
    eDoc1 = gemeo("eDoc1", "e&Doc", b_eDoc);
    PopupMenu1->addSeparatorItem(QStringLiteral("N2"));
    Sair1 = PopupMenu1->addItem(QStringLiteral("Sair1"), ui::u("&Sair"));
    Sair1->OnClick = [this](QObject*) { Close(); };
    setPopupMenu(PopupMenu1);
    new QShortcut(QKeySequence(QStringLiteral("Ctrl+L")), this, [this] { B_Localiza->Click(); });
    new QShortcut(QKeySequence(QStringLiteral("Ctrl+D")), this, [this] { b_eDoc->Click(); });
    OnShow = [this](QObject*) { ui::guarded(this, [this] { Mostra(); }); };
    OnClose = [this](QObject*, ui::CloseAction&) { ui::guarded(this, [this] { Nota.FormClose(); }); };
    // The host's own handler is kept and called first; assigning over it would drop it. The
    // buttons are then set after the host has dealt with the new row.
    auto aposMover = Nota.Q_Nota_Saida.AfterScroll;
    Nota.Q_Nota_Saida.AfterScroll = [this, aposMover](db::DataSet& d) {
        if (aposMover) aposMover(d);
        habilitaBotoes();
    };
}

// The order matters: rights go to the host, the host loads, the controls take its values, and only
// then does LeFiltro read them back for the first search. Reading earlier would overwrite the
// host's period with that of unfilled controls.
void TF_Nota_Avulsa_Lista::Mostra() {
    bool semAlteracao = false;
    // The flags come back true when the right is denied. New and delete are kept here for
    // habilitaBotoes; the change right is passed on inverted, before the host's FormShow runs.
    LeDireitos(*Nota.Q_Nota_Saida.database(), semInclusao_, semAlteracao, semExclusao_);
    Nota.B_AlteraEnabled = !semAlteracao;
    Nota.FormShow();
    const std::pair<ui::CheckBox*, const TF_Nota_Avulsa::CaixaSituacao*> caixas[] = {
        {CkbAbertas, &Nota.CkbAbertas},       {CkbDivergentes, &Nota.CkbDivergentes},
        {CkbEmEmissao, &Nota.CkbEmEmissao},   {CkbEmitidas, &Nota.CkbEmitidas},
        {CkbCanceladas, &Nota.CkbCanceladas}, {CkbDenegadas, &Nota.CkbDenegadas}};
    for (const auto& [c, s] : caixas) {
        c->setText(ui::u(s->Caption));
        QPalette p = c->palette();
        p.setColor(QPalette::WindowText, ui::CorPorNome(s->Cor));
        c->setPalette(p);
    }
    QStringList empresas;
    // The combo index equals the row's position in Q_Empresa, which LeFiltro relies on. If no row
    // has the host's company, atual stays -1 and nothing is chosen.
    int atual = -1, i = 0;
    for (Nota.Q_Empresa.First(); !Nota.Q_Empresa.Eof(); Nota.Q_Empresa.Next(), ++i) {
        empresas << ui::u(Nota.Q_Empresa.FieldByName("RAZAO_SOCIAL").asString());
        if (Nota.Q_Empresa.FieldByName("CODIGO_EMPRESA").asFloat() == Nota.Empresa) atual = i;
    }
    combo_empresas->setItems(empresas);
    combo_empresas->setItemIndex(atual);
    ADTDataInicial->setDate(paraQDate(Nota.ADTDataInicial));
    ADTDataFinal->setDate(paraQDate(Nota.ADTDataFinal));
    LeFiltro();
    Nota.B_LocalizaClick();
    habilitaBotoes();
}

// Changes the host's filter fields and selection but does not search; the caller does that next.
void TF_Nota_Avulsa_Lista::LeFiltro() {
    const int indice = combo_empresas->ItemIndex();
    // Turns the combo index back into a row: index 2 is the first row moved by 2, the third
    // company. With no choice (-1) or a closed query the host keeps its company.
    if (indice >= 0 && Nota.Q_Empresa.Active()) {
        Nota.Q_Empresa.First();
        Nota.Q_Empresa.MoveBy(indice);
        Nota.Empresa = Nota.Q_Empresa.FieldByName("CODIGO_EMPRESA").asFloat();
    }
    Nota.ADTDataInicial = deQDate(ADTDataInicial->Date());
    Nota.ADTDataFinal = deQDate(ADTDataFinal->Date());
    // Filled by position, so the order here must match the order of the fields in
    // SituacoesNotaAvulsa.
    Nota.Situacoes = SituacoesNotaAvulsa{CkbAbertas->Checked(),  CkbDivergentes->Checked(), CkbEmEmissao->Checked(),
                                         CkbEmitidas->Checked(), CkbCanceladas->Checked(),  CkbDenegadas->Checked()};
    // The selected rows' electronic notes, the current row kept.
    Nota.Selecionados.clear();
    db::Query& q = Nota.Q_Nota_Saida;
    const std::vector<db::Bookmark>& marcadas = DBGrid1->SelectedRows();
    // The list has already been cleared, so leaving here means no note is selected, not that the
    // former selection stands.
    if (!q.Active() || q.IsEmpty() || marcadas.empty()) return;
    // Reading the marked rows moves the grid's own query, so the current place is kept and
    // restored after the loop.
    const db::Bookmark atual = q.GetBookmark();
    for (const db::Bookmark& b : marcadas) {
        q.GotoBookmark(b);
        Nota.Selecionados.push_back(q.FieldByName("ID_NOTA_FISCAL").value());
    }
    q.GotoBookmark(atual);
}

// New needs only its right; change and delete also need a current row and the host's flag. The
// denied change right is not tested here because Mostra gave it to the host as B_AlteraEnabled.
void TF_Nota_Avulsa_Lista::habilitaBotoes() {
    const bool linha = Nota.Q_Nota_Saida.Active() && !Nota.Q_Nota_Saida.IsEmpty();
    B_Novo->setEnabled(!semInclusao_);
    // An issued or closed note is still opened to be seen (the host decides how).
    B_Altera->setEnabled(linha && Nota.Botoes.Altera);
    B_Exclui->setEnabled(linha && Nota.Botoes.Exclui && !semExclusao_);
    // Copied after the buttons are set, so the menu shows the state just computed.
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
}

} // namespace orbek
