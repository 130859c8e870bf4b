/*
 * Builds the settlement items screen: header edits, tabs for lots and referenced documents, a
 * billing group with totals, notes and financial tabs, and the ICMS statement. The constructor
 * creates the controls and names their fields, and attaches no data source or click handler.
 * LigaAcerto later points the single-record controls at one settlement, while the grids are left
 * out of it and need sources of their own. Two helpers give most tabs the same shape, a grid over
 * a row of buttons, and hand that row back through a shared variable, so the order of the calls
 * matters.
 */
#include "settlement/c_item_faturamento_detalhe.h"

#include "platform/ui/text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orbek {

namespace {

using ui::u;

// The totals panel: caption and the settlement's field shown beside it ("" for a section caption).
const std::pair<const char*, const char*> kTotaisItemFat[] = {
    {"Valor Negociado", ""},
    {"Valor Negociado (+)", "TOTAL_PRECO_OC"},
    {"ICMS Origem (+)", "ICMS_ORIGEM"},
    {"Bônus Qualidade (+)", "VALOR_BONUS_QUALIDADE"},
    {"Bônus Fidelidade (+)", "VALOR_BONUS_FIDELIDADE"},
    {"Incentivo Precoce (+)", "VALOR_INCENTIVO"},
    {"Custo Total", "CUSTO_TOTAL"},
    {"Retenções", ""},
    {"Funrural (-)", "VALOR_FUNRURAL"},
    {"", "ALIQUOTA_FUNRURAL"},
    {"Fundeinfra (-)", "VALOR_FUNDEINFRA"},
    {"", "ALIQUOTA_FUNDEINFRA"},
    {"Fundesa (-)", "VALOR_FUNDESA"},
    {"Total Líquido", "CUSTO_LIQUIDO"},
    {"Acerto", ""},
    {"Adiantamento (-)", "VALOR_ADIANTAMENTO"},
    {"Total Pagar", "VALOR_LIQUIDO_TELA"},
};

// The text is passed both as caption and as the last argument, where the "..." search buttons
// carry their description. Buttons stand in the row in the order of the calls, and the parent
// widget owns them.
ui::SpeedButton* botaoItemFat(QWidget* pai, QBoxLayout* linha, const char* nome, const char* texto) {
    auto* b = new ui::SpeedButton(pai, QString::fromLatin1(nome), u(texto), u(texto));
    linha->addWidget(b);
    return b;
}

// A tab with its grid (read only) above a row of buttons.
ui::DBGrid* abaItemFat(ui::TabSheet* aba, const char* nomeGrade, QHBoxLayout*& botoes) {
    // Installing the layout on the sheet means that a sheet passed here must not have one already;
    // the devolutions tab, which needs a panel above its grid, is therefore laid out by hand.
    auto* v = new QVBoxLayout(aba);
    v->setContentsMargins(2, 2, 2, 2);
    auto* g = new ui::DBGrid(aba, QString::fromLatin1(nomeGrade));
    g->setReadOnly(true);
    g->setRowSelect(true);
    v->addWidget(g, 1);
    // Overwrites the caller's pointer. The previous row stays in its own tab, owned by that tab's
    // layout, but can no longer be reached through the variable, so a tab's buttons and closing
    // stretch must be added before the next call.
    botoes = new QHBoxLayout;
    v->addLayout(botoes);
    return g;
}

} // namespace

TCF_ItemFaturamentoDetalhe::TCF_ItemFaturamentoDetalhe(QWidget* Owner) : TF_DetailGrid5(Owner) {
    resize(1000, 680);
    // The screen is left through "&Sair" only.
    B_Novo->setVisible(false);
    B_Grava->setVisible(false);

    // Header.
    auto* cabecalho = new ui::Panel(this, QStringLiteral("PanelCabecalhoItem"));
    auto* h = new QHBoxLayout(cabecalho);
    h->setContentsMargins(6, 2, 6, 2);
    h->addWidget(new ui::Label(cabecalho, {}, u("Data")));
    RedivaDBDateTimeEdit1 = new ui::DBDateEdit(cabecalho, QStringLiteral("RedivaDBDateTimeEdit1"));
    // Only the field is named here and in the controls below; they show nothing until LigaAcerto
    // sets their data source.
    RedivaDBDateTimeEdit1->setDataField(QStringLiteral("DATA"));
    h->addWidget(RedivaDBDateTimeEdit1);
    h->addWidget(new ui::Label(cabecalho, {}, u("Pecuarista")));
    DBEdit1 = new ui::DBEdit(cabecalho, QStringLiteral("DBEdit1"));
    DBEdit1->setDataField(QStringLiteral("CODIGO_ENTIDADE"));
    DBEdit1->setMaximumWidth(80);
    h->addWidget(DBEdit1);
    SpeedButton12 = new ui::SpeedButton(cabecalho, QStringLiteral("SpeedButton12"), QStringLiteral("..."),
                                        u("Pesquisa Pecuarista"));
    h->addWidget(SpeedButton12);
    DBTextProprietario = new ui::DBText(cabecalho, QStringLiteral("DBTextProprietario"));
    DBTextProprietario->setDataField(QStringLiteral("PROPRIETARIO"));
    h->addWidget(DBTextProprietario, 1);
    h->addWidget(new ui::Label(cabecalho, {}, u("Propriedade Rural")));
    DBEdit2 = new ui::DBEdit(cabecalho, QStringLiteral("DBEdit2"));
    DBEdit2->setDataField(QStringLiteral("ID_PROPRIEDADE_RURAL"));
    DBEdit2->setMaximumWidth(80);
    h->addWidget(DBEdit2);
    SpeedButton9 = new ui::SpeedButton(cabecalho, QStringLiteral("SpeedButton9"), QStringLiteral("..."),
                                       u("Pesquisa Propriedade Rural"));
    h->addWidget(SpeedButton9);
    DBTextPropriedade = new ui::DBText(cabecalho, QStringLiteral("DBTextPropriedade"));
    // The property's name comes from the settlement's DESCRICAO field, next to the code in
    // ID_PROPRIEDADE_RURAL; the settlement's query has to deliver both.
    DBTextPropriedade->setDataField(QStringLiteral("DESCRICAO"));
    h->addWidget(DBTextPropriedade, 1);
    formLayout()->addWidget(cabecalho);

    // Lots and referenced documents.
    PageControl2 = new ui::PageControl(this, QStringLiteral("PageControl2"));
    TabSheet5 = PageControl2->addPage(QStringLiteral("TabSheet5"), u("Lotes Abatidos"));
    // One variable serves the five tabs built by abaItemFat. It is null only until the first call,
    // which points it at the row of TabSheet5.
    QHBoxLayout* botoes = nullptr;
    DBGrid1 = abaItemFat(TabSheet5, "DBGrid1", botoes);
    DBGrid1->addColumn(QStringLiteral("NUMERO_LOTE"), u("Lote"), 70);
    DBGrid1->addColumn(QStringLiteral("DATA_ABATE"), u("Data Abate"), 90);
    DBGrid1->addColumn(QStringLiteral("ESPECIE"), u("Espécie"), 260);
    // addColumn returns the new column, so the format touches the quantity alone.
    DBGrid1->addColumn(QStringLiteral("QUANTIDADE"), u("Quantidade"), 80)->displayFormat = QStringLiteral("##,###");
    SpeedButton4 = botaoItemFat(TabSheet5, botoes, "SpeedButton4", "Inclui Lote");
    SpeedButton6 = botaoItemFat(TabSheet5, botoes, "SpeedButton6", "Exclui Lote");
    botoes->addStretch(1);
    // The lots grid gets a menu of its own because the items of the shared one are switched off at
    // the end of the constructor.
    PopupMenuLotes = new ui::PopupMenu(this, QStringLiteral("PopupMenuLotes"));
    AdicionaLote1 = PopupMenuLotes->addItem(QStringLiteral("AdicionaLote1"), u("&Adiciona"));
    ExcluiLote1 = PopupMenuLotes->addItem(QStringLiteral("ExcluiLote1"), u("&Exclui"));
    DBGrid1->setPopupMenu(PopupMenuLotes);
    TabSheet6 = PageControl2->addPage(QStringLiteral("TabSheet6"), u("Documentos Referenciados"));
    // From here on botoes is the row of TabSheet6; a lot button added below this call would appear
    // under the documents.
    cxGrid2 = abaItemFat(TabSheet6, "cxGrid2", botoes);
    const std::pair<const char*, const char*> colunasNfp[] = {
        {"NUMERO_NOTA_FISCAL_PRODUTOR", "Nota"}, {"SERIE", "Série"}, {"DATA_EMISSAO", "Data Emissão"},
        {"BASE_CALCULO_ICMS", "Base ICMS"}, {"VALOR_ICMS", "ICMS"}, {"VALOR_TOTAL", "Valor Total"}};
    for (const auto& [campo, titulo] : colunasNfp) cxGrid2->addColumn(u(campo), u(titulo), 90);
    SpeedButton18 = botaoItemFat(TabSheet6, botoes, "SpeedButton18", "Inclui Item na Oferta");
    SpeedButton20 = botaoItemFat(TabSheet6, botoes, "SpeedButton20", "Exclui Item da Oferta");
    botoes->addStretch(1);
    formLayout()->addWidget(PageControl2, 1);

    // "Faturamento": totals, notes, notice and the financial tabs.
    GroupBoxFaturamento = new ui::GroupBox(this, QStringLiteral("GroupBoxFaturamento"), u("Faturamento"));
    auto* fat = new QHBoxLayout(GroupBoxFaturamento);
    PanelTotais = new ui::Panel(GroupBoxFaturamento, QStringLiteral("PanelTotais"));
    auto* t = new QGridLayout(PanelTotais);
    t->setContentsMargins(2, 2, 2, 2);
    // Next free row of the totals grid. A section caption or a captioned value uses one up, an
    // uncaptioned value does not. The 17 table entries fill rows 0 to 14, so the two buttons after
    // the loop take rows 15 and 16.
    int linha = 0;
    for (const auto& [rotulo, campo] : kTotaisItemFat) {
        // The field is tested before the caption, so an entry without a field is a section title
        // across columns 0 and 1. It gets no value text and is not added to TextosTotais.
        if (*campo == '\0') {
            auto* secao = new ui::Label(PanelTotais, {}, u(rotulo));
            secao->setStyleSheet(QStringLiteral("font-weight: bold;"));
            t->addWidget(secao, linha++, 0, 1, 2);
            continue;
        }
        if (*rotulo != '\0') t->addWidget(new ui::Label(PanelTotais, {}, u(rotulo)), linha, 0);
        auto* valor = new ui::DBText(PanelTotais, QStringLiteral("DBText_") + QString::fromLatin1(campo));
        valor->setDataField(QString::fromLatin1(campo));
        valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // An entry without a caption is a second value for the line above it, put in column 2 of
        // the row already passed. VALOR_FUNRURAL takes row 8, column 1, and moves linha to 9;
        // ALIQUOTA_FUNRURAL then goes to row 9 - 1 = 8, column 2, and linha stays 9. Such an entry
        // must directly follow its captioned value and cannot open the table, where the row would
        // be -1.
        t->addWidget(valor, *rotulo != '\0' ? linha : linha - 1, *rotulo != '\0' ? 1 : 2);
        // Holds the 14 value texts and none of the captions: hiding its members leaves the
        // captions on screen. A value added to the table is also bound by LigaAcerto with no
        // further change.
        TextosTotais.push_back(valor);
        if (*rotulo != '\0') ++linha;
    }
    B_CalcularTFSA = new ui::SpeedButton(PanelTotais, QStringLiteral("B_CalcularTFSA"), u("Calcular &TFSA"));
    t->addWidget(B_CalcularTFSA, linha++, 0, 1, 2);
    btnFundepec = new ui::SpeedButton(PanelTotais, QStringLiteral("btnFundepec"), u("Calc. FUNDEPEC"));
    // Starts hidden, and the layout gives it no space until it is shown; its row number is
    // reserved all the same.
    btnFundepec->setVisible(false);
    t->addWidget(btnFundepec, linha++, 0, 1, 2);
    fat->addWidget(PanelTotais);

    // The right column has no parent until it is added to fat near the end of the group. Its
    // panels and tabs are created with GroupBoxFaturamento as parent, so they have an owner before
    // that.
    auto* direita = new QVBoxLayout;
    Panel5 = new ui::Panel(GroupBoxFaturamento, QStringLiteral("Panel5"));
    auto* notas = new QVBoxLayout(Panel5);
    notas->setContentsMargins(2, 2, 2, 2);
    notas->addWidget(new ui::Label(Panel5, {}, u("NF de Terceiros (NFe, NF Modelo 1, NFPe) / NFe Própria")));
    cxGrid1 = new ui::DBGrid(Panel5, QStringLiteral("cxGrid1"));
    cxGrid1->setReadOnly(true);
    cxGrid1->setRowSelect(true);
    const std::pair<const char*, const char*> colunasNotas[] = {
        {"TIPO_NOTA_DESCRICAO", "Tipo Nota"}, {"NUMERO_NOTA", "Nota Fiscal"}, {"ESPECIE", "Espécie"},
        {"SERIE", "Série"}, {"SITUACAO", "Situação"}, {"ALIQUOTA_ICMS", "% ICMS"}, {"BASE_ICMS", "Base de Cálculo"},
        {"VALOR_TOTAL", "Valor Total"}};
    for (const auto& [campo, titulo] : colunasNotas) cxGrid1->addColumn(u(campo), u(titulo), 90);
    notas->addWidget(cxGrid1, 1);
    auto* botoesNotas = new QHBoxLayout;
    notas->addLayout(botoesNotas);
    SpeedButton17 = botaoItemFat(Panel5, botoesNotas, "SpeedButton17", "Inclui NF PJ / NFe");
    SpeedButton19 = botaoItemFat(Panel5, botoesNotas, "SpeedButton19", "Exclui NF PJ / NFe");
    botoesNotas->addStretch(1);
    direita->addWidget(Panel5);
    // Only a notice: the financial tabs are not its children, so showing it disables nothing in
    // them. It sits between the notes and the tabs, and pushes the tabs down when made visible.
    pnlDesabilitaFinanceiro = new ui::Panel(GroupBoxFaturamento, QStringLiteral("pnlDesabilitaFinanceiro"));
    auto* aviso = new QHBoxLayout(pnlDesabilitaFinanceiro);
    auto* textoAviso = new ui::Label(pnlDesabilitaFinanceiro, QStringLiteral("lblDesabilitaFinanceiro"),
                                     u("Operação configurada para não gerar Financeiro"));
    textoAviso->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    aviso->addWidget(textoAviso);
    pnlDesabilitaFinanceiro->setVisible(false);
    direita->addWidget(pnlDesabilitaFinanceiro);

    PageControl1 = new ui::PageControl(GroupBoxFaturamento, QStringLiteral("PageControl1"));
    TabSheet1 = PageControl1->addPage(QStringLiteral("TabSheet1"), u("Pagamento"));
    DBGrid2 = abaItemFat(TabSheet1, "DBGrid2", botoes);
    // The first name of a pair is the field, the second the title, and they may differ by a single
    // accent: the field is "Descrição Espécie Titulo", the title "Espécie Título". Correcting the
    // field's spelling would break the match with the query's column.
    const std::pair<const char*, const char*> colunasPgto[] = {
        {"Forma Pagamento", "Forma Pagamento"}, {"Descrição Espécie Titulo", "Espécie Título"}, {"PERCENTAGEM", "%"},
        {"DATA", "Vencimento"}, {"VALOR_BRUTO", "Valor Bruto"}, {"VALOR_ADIANTAMENTO", "Adiantamento"},
        {"VALOR_OCORRENCIA", "Ocorrência"}, {"VALOR_ABATIMENTO_DEV", "Abatimento Devolução"},
        {"VALOR_LIQUIDO", "Valor"}, {"CAIXA_DISPONIVEL", "Caixa Disponível"}, {"STATUS_CX", "Status Cx"}};
    for (const auto& [campo, titulo] : colunasPgto) DBGrid2->addColumn(u(campo), u(titulo), 80);
    SpeedButton1 = botaoItemFat(TabSheet1, botoes, "SpeedButton1", "Inclui Pagamento");
    SpeedButton2 = botaoItemFat(TabSheet1, botoes, "SpeedButton2", "Altera Pagamento");
    SpeedButton5 = botaoItemFat(TabSheet1, botoes, "SpeedButton5", "Exclui Pagamento");
    btnDisponibilidadeCaixa = botaoItemFat(TabSheet1, botoes, "btnDisponibilidadeCaixa", "Disponibilidade Caixa");
    botoes->addStretch(1);
    TabSheet2 = PageControl1->addPage(QStringLiteral("TabSheet2"), u("Adiantamentos"));
    DBGrid3 = abaItemFat(TabSheet2, "DBGrid3", botoes);
    DBGrid3->addColumn(QStringLiteral("TIPO"), u("Tipo"), 140);
    DBGrid3->addColumn(QStringLiteral("EMPENHO"), u("Empenho"), 260);
    DBGrid3->addColumn(QStringLiteral("VALOR"), u("Valor"), 100);
    SpeedButton3 = botaoItemFat(TabSheet2, botoes, "SpeedButton3", "Inclui Adiantamento");
    SpeedButton8 = botaoItemFat(TabSheet2, botoes, "SpeedButton8", "Exclui Adiantamentos");
    botoes->addStretch(1);
    TabSheet3 = PageControl1->addPage(QStringLiteral("TabSheet3"), u("Ocorrências"));
    DBGrid4 = abaItemFat(TabSheet3, "DBGrid4", botoes);
    const std::pair<const char*, const char*> colunasOcor[] = {
        {"DATA", "Data"}, {"CODIGO_OCORRENCIA", "Código"}, {"DESCRICAO", "Descrição"},
        {"DESCRICAO_TIPO", "Tipo"}, {"OBSERVACAO", "Observação"}, {"VALOR", "Valor"}};
    for (const auto& [campo, titulo] : colunasOcor) DBGrid4->addColumn(u(campo), u(titulo), 90);
    SpeedButton10 = botaoItemFat(TabSheet3, botoes, "SpeedButton10", "Inclui Ocorrência");
    SpeedButton11 = botaoItemFat(TabSheet3, botoes, "SpeedButton11", "Exclui Ocorrência");
    SpeedButton16 = botaoItemFat(TabSheet3, botoes, "SpeedButton16", "Altera Ocorrência");
    // Hidden but still created, so code that uses the pointer keeps working; the layout closes the
    // gap.
    SpeedButton16->setVisible(false);
    botoes->addStretch(1);
    TabSheet4 = PageControl1->addPage(QStringLiteral("TabSheet4"), u("Devoluções"));
    // Laid out by hand, because abaItemFat puts the grid first and this tab has the financial
    // choice above it. The button row has its own variable, so botoes is still the row of the
    // occurrences tab.
    auto* dev = new QVBoxLayout(TabSheet4);
    dev->setContentsMargins(2, 2, 2, 2);
    pnlDevolucaoFinanceira = new ui::Panel(TabSheet4, QStringLiteral("pnlDevolucaoFinanceira"));
    auto* fin = new QHBoxLayout(pnlDevolucaoFinanceira);
    fin->addWidget(new ui::Label(pnlDevolucaoFinanceira, {}, u("Financeiro")));
    // The combo works on two sides: it shows DESCRICAO from its list and keeps the matching CODIGO
    // in the settlement's DEVOLUCAO_FINANCEIRA. LigaAcerto connects only the settlement side, so
    // the list needs a source of its own before there is anything to choose.
    cmbDevolucaoFinanceiraDefault = new ui::DBLookupComboBox(pnlDevolucaoFinanceira,
                                                             QStringLiteral("cmbDevolucaoFinanceiraDefault"));
    cmbDevolucaoFinanceiraDefault->setKeyField(QStringLiteral("CODIGO"));
    cmbDevolucaoFinanceiraDefault->setListField(QStringLiteral("DESCRICAO"));
    cmbDevolucaoFinanceiraDefault->setDataField(QStringLiteral("DEVOLUCAO_FINANCEIRA"));
    fin->addWidget(cmbDevolucaoFinanceiraDefault, 1);
    dev->addWidget(pnlDevolucaoFinanceira);
    DBGrid5 = new ui::DBGrid(TabSheet4, QStringLiteral("DBGrid5"));
    DBGrid5->setReadOnly(true);
    DBGrid5->setRowSelect(true);
    const std::pair<const char*, const char*> colunasDev[] = {
        {"DESCRICAO_TIPO", "Tipo"}, {"ID_ESPECIE_GADO", "Espécie"}, {"DESCRICAO_ESPECIE", "Descrição"},
        {"UNIDADE_MEDIDA", "Un. Medida"}, {"QUANTIDADE", "Quantidade"}, {"VALOR_UNITARIO", "Valor Un."},
        {"VALOR_TOTAL", "Total"}};
    for (const auto& [campo, titulo] : colunasDev) DBGrid5->addColumn(u(campo), u(titulo), 90);
    dev->addWidget(DBGrid5, 1);
    auto* botoesDev = new QHBoxLayout;
    dev->addLayout(botoesDev);
    SpeedButton13 = botaoItemFat(TabSheet4, botoesDev, "SpeedButton13", "Inclui Devolução");
    SpeedButton15 = botaoItemFat(TabSheet4, botoesDev, "SpeedButton15", "Altera Devolução");
    SpeedButton15->setVisible(false);
    SpeedButton14 = botaoItemFat(TabSheet4, botoesDev, "SpeedButton14", "Exclui Devolução");
    botoesDev->addStretch(1);
    direita->addWidget(PageControl1, 1);
    // The stretch goes to the right column, so a wider window widens the notes and financial grids
    // while the totals keep their natural width.
    fat->addLayout(direita, 1);
    // Stretch 2 against 1 for the lots and documents tabs: of the height those two share, the
    // billing group gets about two thirds, as far as minimum sizes allow.
    formLayout()->addWidget(GroupBoxFaturamento, 2);

    // ICMS statement.
    auto* icms = new ui::GroupBox(this, QStringLiteral("GroupBoxICMS"), u("Demonstrativo de ICMS"));
    auto* hi = new QHBoxLayout(icms);
    hi->addWidget(new ui::Label(icms, {}, u("Data")));
    DBDateICMS = new ui::DBDateEdit(icms, QStringLiteral("DBDateICMS"));
    DBDateICMS->setDataField(QStringLiteral("DATA_ICMS"));
    hi->addWidget(DBDateICMS);
    // Adds a caption and its edit to the ICMS row and returns the edit for the member. The three
    // statement edits share the mask set here, so a change to it reaches city, species and series
    // together. It captures locals by reference and must not outlive the constructor.
    const auto editIcms = [&](const char* rotulo, const char* nome, const char* campo) {
        hi->addWidget(new ui::Label(icms, {}, u(rotulo)));
        auto* e = new ui::DBEdit(icms, QString::fromLatin1(nome));
        e->setDataField(QString::fromLatin1(campo));
        e->setEditMask(QStringLiteral(">"));
        hi->addWidget(e);
        return e;
    };
    DBEditCidadeICMS = editIcms("Cidade", "DBEditCidadeICMS", "CIDADE_ICMS");
    DBEditEspecieICMS = editIcms("Espécie", "DBEditEspecieICMS", "ESPECIE_ICMS");
    DBEditSerieICMS = editIcms("Série", "DBEditSerieICMS", "SERIE_ICMS");
    hi->addWidget(new ui::Label(icms, {}, u("Documentos")));
    DBMemoDocumentoICMS = new ui::DBMemo(icms, QStringLiteral("DBMemoDocumentoICMS"));
    DBMemoDocumentoICMS->setDataField(QStringLiteral("DOCUMENTO_ICMS"));
    // Caps the memo's height so that the statement stays a low strip and leaves the room to the
    // grids above.
    DBMemoDocumentoICMS->setMaximumHeight(48);
    hi->addWidget(DBMemoDocumentoICMS, 1);
    formLayout()->addWidget(icms);

    // Joins the base form's shared menu. Unlike the three items below, it is hidden but left
    // enabled.
    Atalhos1 = PopupMenu1->addItem(QStringLiteral("Atalhos1"), u("Atalhos"));
    Atalhos1->setVisible(false);
    // The grids' shared menu shows nothing: every operation has its button.
    for (ui::MenuItem* m : {Adiciona1, Modifica1, Exclui1}) {
        // Disabled as well as hidden, so making one visible again is not enough to bring its
        // operation back.
        m->setEnabled(false);
        m->setVisible(false);
    }
}

// Binds what shows one settlement: header, ICMS statement, devolution choice and totals. The
// controls already know their fields, so this can run at any time after construction, and again to
// move to another source. The list is typed as DataAware* because the controls are of different
// classes and need a common base. A new header or ICMS control must be added to it by hand, or it
// stays empty. The form keeps no copy of the pointer.
void TCF_ItemFaturamentoDetalhe::LigaAcerto(db::DataSource* Acerto) {
    for (ui::DataAware* c : std::initializer_list<ui::DataAware*>{
             RedivaDBDateTimeEdit1, DBEdit1, DBTextProprietario, DBEdit2, DBTextPropriedade, DBDateICMS, DBEditCidadeICMS,
             DBEditEspecieICMS, DBEditSerieICMS, DBMemoDocumentoICMS, cmbDevolucaoFinanceiraDefault})
        c->setDataSource(Acerto);
    for (ui::DBText* t : TextosTotais) t->setDataSource(Acerto);
}

// Answers Hide at once and does not call the base form's handler, so any check made there on
// closing is skipped. An edit still pending in a control is neither saved nor discarded here; an
// operation has to save it before the screen is left.
void TCF_ItemFaturamentoDetalhe::FormClose(QObject*, ui::CloseAction& Action) { Action = ui::CloseAction::Hide; }

} // namespace orbek
