/*
 * Lays out and previews the list of inconsistencies logged for one run of the remittance. A single
 * column table drives both the headings and the detail fields, so the two stay aligned. The
 * constructor prepares the layout and the query text but gives :execucao no value; that has to be
 * set before the preview is asked for.
 */
#include "banking/remittance/u_relatorio_log_remessa_pagfor.h"

#include "platform/report/page_setup.h"

namespace orbek {

namespace {


// A null titulo means the column prints no heading of its own. campo must name a column that the
// query returns, because the detail fields are bound by it.
struct ColunaLogRemessa {
    const char* titulo;
    const char* campo;
    double left, width;
};

// "Fornecedor" spans the supplier's code and name. The observation (width 0) takes what is left of
// the page's width, so the lines end at the right margin.
const ColunaLogRemessa kColunasLogRemessa[] = {
    {"Chave", "SEQUENCIAL_TITULO_PAGAR", 0, 18},
    {"Título", "NUMERO_TITULO", 19, 28},
    {"Fornecedor", "CODIGO_FORNECEDOR", 48, 14},
    {nullptr, "RAZAO_SOCIAL", 63, 52},
    {"Observação", "OBSERVACAO", 116, 0},
};

// On a body 190 wide, the column at 116 with width 0 gets 74.
double larguraColuna(const ColunaLogRemessa& c, double largura) { return c.width > 0 ? c.width : largura - c.left; }

} // namespace

TF_Relatorio_Log_Remessa_Pagfor::TF_Relatorio_Log_Remessa_Pagfor(db::Database& Conexao) : Q_Relatorio(Conexao) {
    title = QStringLiteral("Inconsistências Arquivo Remessa Pag-For");
    QRLabel1->caption = title;
    const double largura = page.bodyWidth();

    columnHeader.height = 24;
    // These three labels start with empty text and are kept in members, so their captions can be
    // filled in after construction.
    QRLabel2 = &RotuloRelatorio(columnHeader, QString(), 0, 0, largura);
    QRLabel2->name = QStringLiteral("QRLabel2");
    QRLabel3 = &RotuloRelatorio(columnHeader, QString(), 0, 6, 90);
    QRLabel3->name = QStringLiteral("QRLabel3");
    QRLabel11 = &RotuloRelatorio(columnHeader, QString(), 95, 6, 90);
    QRLabel11->name = QStringLiteral("QRLabel11");
    for (const ColunaLogRemessa& c : kColunasLogRemessa)
        if (c.titulo)
            RotuloRelatorio(columnHeader, QString::fromUtf8(c.titulo), c.left, 15, larguraColuna(c, largura), true);
    columnHeader.add<report::Line>().setGeometry(0, 22, largura, 0);

    detail.height = 5;
    for (const ColunaLogRemessa& c : kColunasLogRemessa) {
        const QString campo = QString::fromLatin1(c.campo);
        if (campo == QLatin1String("OBSERVACAO")) {
            auto& memo = detail.add<report::Memo>(campo);
            memo.field = campo;
            // An observation longer than its line makes the memo grow downwards; the other columns
            // keep their fixed height.
            memo.stretch = true;
            memo.setGeometry(c.left, 0, larguraColuna(c, largura), 5);
        } else {
            auto& texto = detail.add<report::DataField>(campo);
            texto.field = campo;
            texto.setGeometry(c.left, 0, larguraColuna(c, largura), 5);
        }
    }

    // The left joins keep a log row whose title or supplier is not found, with those columns
    // empty. The rows are limited to the session given by orbek.id_sessao(), so Conexao must be
    // the session under which they were logged.
    Q_Relatorio.SQL().setText(
        "select /*PRG# 3613*/ l.sequencial_titulo_pagar, t.numero_titulo, l.codigo_fornecedor, f.razao_social,\n"
        "       l.observacao\n"
        "  from orbek_fin.log_remessa_pagfor l\n"
        "  left join orbek_fin.titulo_pagar t on t.sequencial_titulo_pagar = l.sequencial_titulo_pagar\n"
        "  left join orbek_mat.fornecedor f on f.codigo_fornecedor = l.codigo_fornecedor\n"
        " where l.sessao = orbek.id_sessao()\n"
        "   and l.execucao = :execucao\n"
        " order by l.linha");
}

TF_Relatorio_Log_Remessa_Pagfor::~TF_Relatorio_Log_Remessa_Pagfor() = default;

void TF_Relatorio_Log_Remessa_Pagfor::Visualiza() { Preview(Q_Relatorio); }

} // namespace orbek
