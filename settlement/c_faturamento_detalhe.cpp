/*
 * Builds an order's settlement screen from top to bottom: header texts, an input panel left empty,
 * the settlements grid, the notes grid and a colour legend under both grids. The grids are wired
 * to their queries through data sources in the constructor, but the queries get no SQL text and
 * are not opened there, so both steps must follow before rows appear. The header texts know their
 * fields from construction and have no data source until LigaCabecalho gives them one. The order
 * of the formLayout calls is the order on screen.
 */
#include "settlement/c_faturamento_detalhe.h"

#include "platform/ui/text.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace orbek {

namespace {

using ui::u;

// Header of the order: caption and the list query's field shown under it.
const std::pair<const char*, const char*> kCabecalhoFatDet[] = {
    {"Ordem Compra", "Número Ordem Compra"}, {"Cód. Assessor", "Código Assessor"}, {"Assessor", "Assessor Pecuário"},
    {"Cód. Pecuarista", "Código Pecuarista"}, {"Pecuarista", "Pecuarista"}, {"Cód. Propriedade", "ID_PROPRIEDADE_RURAL"},
    {"Propriedade", "Propriedade Rural"}, {"Cidade", "Cidade"}, {"UF", "UF"}, {"Km Terra", "Distância Terra"},
    {"Km Asfalto", "Distância Asfalto"}, {"Km Total", "Distância Total"}, {"Data", "Data"},
    {"Data Fechamento", "DATA_FECHAMENTO"}, {"Situação", "Descrição Situação"}, {"Comprador", "Comprador"},
    {"Data Aprovação", "DATA_APROVACAO"}, {"Usuário Fechamento", "USUARIO_FECHAMENTO"},
    {"Usuário Aprovação", "USUARIO_APROVACAO"}, {"Previdência", "PREVIDENCIA"},
};

// The colour is kept in two forms: the style sheet paints the text with its name, QColor(145, 61,
// 4) becoming "#913d04", and the "cor" property holds the QColor itself, so code that has the
// label can read the colour back without parsing the style.
ui::Label* legendaFatDet(QWidget* pai, QHBoxLayout* linha, const char* texto, const QColor& cor) {
    auto* l = new ui::Label(pai, {}, u(texto));
    l->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(cor.name()));
    l->setProperty("cor", cor);
    linha->addWidget(l);
    return l;
}

} // namespace

TCF_FaturamentoDetalhe::TCF_FaturamentoDetalhe(QWidget* Owner) : TF_DetailGrid5(Owner) {
    resize(1100, 700);
    Q_Acerto.setName("Q_Acerto");
    // Edits to the settlements go through the update cache and Upd_Acerto, which gets no
    // statements here; Q_ExibeNF has neither, as its rows are only shown.
    Q_Acerto.setCachedUpdates(true);
    Q_Acerto.setUpdateObject(&Upd_Acerto);
    DS_Acerto.setDataSet(&Q_Acerto);
    Q_ExibeNF.setName("Q_ExibeNF");
    DS_ExibeNF.setDataSet(&Q_ExibeNF);

    PanelCabecalho = new ui::Panel(this, QStringLiteral("PanelCabecalho"));
    auto* g = new QGridLayout(PanelCabecalho);
    g->setContentsMargins(6, 4, 6, 4);
    int i = 0;
    // Five captions to a band, and two grid rows to a band: the caption above, its value below.
    // Entry 7, "Cidade", lands in column 7 % 5 = 2, caption in row (7 / 5) * 2 = 2 and value in
    // row 3.
    for (const auto& [rotulo, campo] : kCabecalhoFatDet) {
        auto* t = new ui::DBText(PanelCabecalho, QStringLiteral("DBText_") + QString::number(i));
        // Several of these field names carry accents and spaces, so they go through u like the
        // captions and must match the list query's column names exactly.
        t->setDataField(u(campo));
        t->setStyleSheet(QStringLiteral("font-weight: bold;"));
        g->addWidget(new ui::Label(PanelCabecalho, {}, u(rotulo)), (i / 5) * 2, i % 5);
        g->addWidget(t, (i / 5) * 2 + 1, i % 5);
        // Kept in table order, so Cabecalho[7] is the text named "DBText_7"; inserting an entry in
        // the table shifts the names and indexes after it.
        Cabecalho.push_back(t);
        ++i;
    }
    formLayout()->addWidget(PanelCabecalho);

    // Gets no layout here, so a derived form can install its own; its place between header and
    // grid is fixed by this call.
    PanelEntradas = new ui::Panel(this, QStringLiteral("PanelEntradas"));
    formLayout()->addWidget(PanelEntradas);

    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    DBGrid1->setDataSource(&DS_Acerto);
    DBGrid1->addColumn(QStringLiteral("DATA"), u("Data"), 90);
    DBGrid1->addColumn(QStringLiteral("PROPRIETARIO"), u("Pecuarista"), 260);
    DBGrid1->addColumn(QStringLiteral("INSCRICAO_PRODUTOR"), u("Inscrição Produtor"), 140);
    DBGrid1->addColumn(QStringLiteral("Valor Total"), u("Valor Total"), 120);
    // Same stretch as the notes grid below, so the two grids share the height that the panels and
    // legends leave.
    formLayout()->addWidget(DBGrid1, 1);

    auto* legenda = new ui::Panel(this, QStringLiteral("PanelLegendaAcerto"));
    auto* linha = new QHBoxLayout(legenda);
    linha->setContentsMargins(6, 0, 6, 2);
    lblEncerrados = legendaFatDet(legenda, linha, "Encerrados", QColor(0, 128, 0));
    lblNaoEncerrados = legendaFatDet(legenda, linha, "Não Encerrados", QColor(Qt::black));
    lblCancelados = legendaFatDet(legenda, linha, "Cancelados", QColor(145, 61, 4));
    linha->addStretch(1);
    formLayout()->addWidget(legenda);

    formLayout()->addWidget(new ui::Label(this, {}, u("Notas Fiscais")));
    DBGridDevolucoes = new ui::DBGrid(this, QStringLiteral("DBGridDevolucoes"));
    DBGridDevolucoes->setReadOnly(true);
    DBGridDevolucoes->setRowSelect(true);
    DBGridDevolucoes->setDataSource(&DS_ExibeNF);
    const std::pair<const char*, const char*> colunas[] = {
        {"EMITENTE", "Emitente"}, {"ENTRADASAIDA", "Tipo"}, {"MODELO_DOCUMENTO", "Mod."}, {"ESPECIE", "Esp."},
        {"SERIE", "Série"}, {"NOTA", "Documento"}, {"DESC_SITUCAO", "Situação"}, {"DESCRICAO_FORMA_EMISSAO", "Modo"},
        {"SEQUENCIAL_CATEGORIA_PEDIDO", "Categoria"}, {"DATA_EMISSAO", "Emissão"}, {"DATAENTRADASAIDA", "Movimento"},
        {"VALOR_TOTAL", "Valor Total"}, {"CRIACAO", "Criação"}};
    for (const auto& [campo, titulo] : colunas) DBGridDevolucoes->addColumn(u(campo), u(titulo), 80);
    formLayout()->addWidget(DBGridDevolucoes, 1);

    auto* legendaNotas = new ui::Panel(this, QStringLiteral("PanelLegendaNotas"));
    auto* linhaNotas = new QHBoxLayout(legendaNotas);
    linhaNotas->setContentsMargins(6, 0, 6, 2);
    lblNaoEmitidas = legendaFatDet(legendaNotas, linhaNotas, "* Não Emitidas", QColor(Qt::black));
    lblEmitidas = legendaFatDet(legendaNotas, linhaNotas, "* Emitidas", QColor(Qt::blue));
    lblCanceladas = legendaFatDet(legendaNotas, linhaNotas, "* Canceladas", QColor(Qt::red));
    lblDenegadas = legendaFatDet(legendaNotas, linhaNotas, "* Denegadas", QColor(128, 0, 128));
    linhaNotas->addStretch(1);
    formLayout()->addWidget(legendaNotas);
}

// Moves the header as a whole to one source; a text left out of Cabecalho would stay unbound.
void TCF_FaturamentoDetalhe::LigaCabecalho(db::DataSource* Lista) {
    for (ui::DBText* t : Cabecalho) t->setDataSource(Lista);
}

} // namespace orbek
