/*
 * Prints cheque receipts, one detail band per row of Q_Recibo. The constructor lays out the band
 * and sets the SQL, AbreRecibo binds the movements, company and account, and Gera opens the query
 * again and makes the pages. Meanwhile DetalheAntesImprimir runs as the band's beforePrint and
 * fills the texts that join or convert columns, reading the row Q_Recibo stands on. The calls must
 * come in that order.
 */
#include "banking/printing/u_recibo_cheque.h"

#include "frame/rotinas.h"
#include "platform/report/dataset_rows.h"
#include "platform/report/page_setup.h"

#include <QDateTime>

namespace orbek {

// Owns nothing: the print form's click handler holds the report in a unique_ptr and sets this back
// to null before the report is destroyed.
TF_Recibo_Cheque* F_Recibo_Cheque = nullptr;

namespace {

constexpr const char* kMascaraRecibo = "##,###,##0.00";

// Returned by value, so a caller can make one item bold without touching the others. Ten points
// are about 3.5 mm, which fits the 4.5 mm item height used below.
QFont courier(double pontos = 10) {
    QFont f(QStringLiteral("Courier New"));
    f.setPointSizeF(pontos);
    return f;
}

// The measures come as top, left, width, while setGeometry takes left, top, width, height.
// "Referente a:", called with 86.5 and 6.9, stands 86.5 mm down and 6.9 mm from the left. The
// reference lets the caller adjust the label afterwards.
report::Label& rotuloRecibo(report::Band& b, const QString& texto, double top, double left, double width) {
    auto& l = b.add<report::Label>();
    l.caption = texto;
    l.font = courier();
    l.setGeometry(left, top, width, 4.5);
    return l;
}

// The column name is also the item's name, so it must match a column of Q_Recibo's SELECT. The
// measures come in rotuloRecibo's order.
report::DataField& campoRecibo(report::Band& b, const char* campo, double top, double left, double width) {
    auto& d = b.add<report::DataField>(QString::fromLatin1(campo));
    d.field = QString::fromLatin1(campo);
    d.font = courier();
    d.setGeometry(left, top, width, 4.5);
    return d;
}

// An amount right-aligned, ending at 86.8 mm.
void valorRecibo(report::Band& b, const char* campo, double top) {
    auto& d = campoRecibo(b, campo, top, 64.0, 22.8);
    d.align = report::HAlign::Right;
    d.displayFormat = QString::fromLatin1(kMascaraRecibo);
}

// QRRichText1 takes HTML, so a "<" or "&" in plain text must become an entity or it would be read
// as markup.
QString escapaHtml(const QString& texto) { return texto.toHtmlEscaped(); }

} // namespace

// The first half of the SELECT groups a cheque's payments: three titles with the same description
// and payee give one receipt with the sums, two different descriptions give two receipts. The
// second half takes movements with no payment whose title number is above zero, so a cheque whose
// titles the first half filters out does not return there. Both halves must keep the same column
// order, since ORDER BY counts positions.
TF_Recibo_Cheque::TF_Recibo_Cheque() {
    title = QStringLiteral("Recibo");
    page = report::PageSetup::a4();
    // Without margins the positions below are measured from the paper's edge. Two bands of 133.6
    // mm take 267.2 of A4's 297 mm, which leaves no room for a third.
    page.margins = QMarginsF(0, 0, 0, 0);
    detail.height = 133.6;
    report::Band& b = detail;

    auto& recibo = rotuloRecibo(b, QStringLiteral("R E C I B O"), 10.6, 8.7, 40);
    recibo.font = QFont(QStringLiteral("Arial"));
    recibo.font.setPointSizeF(16);
    recibo.font.setBold(true);
    recibo.height = 7;
    rotuloRecibo(b, QStringLiteral("NUMERO DO CHEQUE:"), 13.0, 50.8, 38).font.setBold(true);
    auto& documento = campoRecibo(b, "DOCUMENTO", 13.0, 88.2, 20.0);
    documento.align = report::HAlign::Right;
    documento.font.setBold(true);
    documento.font.setItalic(true);
    auto& banco = rotuloRecibo(b, QStringLiteral("Banco: "), 13.0, 121.2, 14);
    banco.font.setBold(true);
    banco.font.setPointSizeF(9);
    auto& nomeBanco = campoRecibo(b, "NOME_BANCO", 13.0, 135.5, 70);
    nomeBanco.font.setBold(true);
    nomeBanco.font.setItalic(true);
    nomeBanco.font.setPointSizeF(9);
    b.add<report::Line>().setGeometry(2.1, 18.3, 204.5, 0);

    // direita marks the second line of a pair, whose caption is just dots: aligned right, its "R$"
    // ends at 12.7 + 51.0 = 63.7 mm, right before the amounts, which start at 64.0 mm.
    const struct {
        const char* texto;
        const char* campo;
        double top;
        bool direita;
    } valores[] = {{"VALOR............... R$", "VALOR_BRUTO", 23.5, false},
                   {"ACRÉSCIMOS.......... R$", "ACRESCIMO1", 29.9, false},
                   {".....................R$", "ACRESCIMO2", 35.5, true},
                   {"DESCONTOS........... R$", "DESCONTO1", 41.0, false},
                   {".....................R$", "DESCONTO2", 46.6, true},
                   {"LÍQUIDO............. R$", "VALOR_LIQUIDO", 52.7, false}};
    for (const auto& v : valores) {
        auto& l = rotuloRecibo(b, QString::fromUtf8(v.texto), v.top, 12.7, 51.0);
        if (v.direita) l.align = report::HAlign::Right;
        valorRecibo(b, v.campo, v.top);
    }
    b.add<report::Line>().setGeometry(2.1, 59.3, 203.2, 0);

    // Empty here because the text depends on the row. DetalheAntesImprimir finds the label by this
    // name, so the two places must agree.
    auto& empresa = rotuloRecibo(b, QString(), 63.8, 6.9, 198);
    empresa.name = QStringLiteral("QRLabelEmpresa");
    rotuloRecibo(b, QStringLiteral("A Importância de :"), 69.8, 6.9, 40);
    // Kept as a member because the text changes with the row. From 48.9 mm, a width of 161.1 mm
    // reaches 210 mm, the full width of A4.
    QRRichText1 = &b.add<report::RichText>(QStringLiteral("QRRichText1"));
    QRRichText1->font = courier();
    QRRichText1->setGeometry(48.9, 69.8, 161.1, 14.3);
    rotuloRecibo(b, QStringLiteral("Referente a:"), 86.5, 6.9, 28);
    campoRecibo(b, "RELACAO_TITULOS", 86.5, 35.5, 170);
    QRMemo1 = &b.add<report::Memo>(QStringLiteral("QRMemo1"));
    QRMemo1->font = courier();
    QRMemo1->stretch = true;
    QRMemo1->setGeometry(93.4, 92.6, 112, 4.5);
    b.add<report::Line>().setGeometry(93.9, 104.8, 111.7, 0);
    // For a cheque that pays titles this is the result of descricao_titulo; for one that pays none
    // it is the movement's NOMINAL, and there is no supplier to read the address, city, UF and CGC
    // from.
    campoRecibo(b, "RAZAO_SOCIAL", 109.5, 100.5, 105);
    campoRecibo(b, "ENDERECO", 115.4, 100.8, 105);
    campoRecibo(b, "CIDADE", 120.9, 100.8, 65);
    campoRecibo(b, "UF", 120.9, 167.2, 10);
    rotuloRecibo(b, QStringLiteral("CNPJ/CPF"), 126.7, 100.8, 20);
    campoRecibo(b, "CGC", 126.7, 121.4, 60);
    b.beforePrint = [this](report::Band& banda) { DetalheAntesImprimir(banda); };

    // Cheques that pay titles: one row per title description and payee data, the payments summed;
    // then the cheques that pay no title, with their payee.
    Q_Recibo.SQL().setText(
        "select m.sequencial_movimento_bancario, m.codigo_especie_movimento, m.documento, m.data,\n"
        "       sum(coalesce(p.valor_bruto, p.valor_liquido)) as valor_bruto,\n"
        "       sum(coalesce(p.acrescimo1, 0)) as acrescimo1, sum(coalesce(p.acrescimo2, 0)) as acrescimo2,\n"
        "       sum(coalesce(p.desconto1, 0)) as desconto1, sum(coalesce(p.desconto2, 0)) as desconto2,\n"
        "       sum(p.valor_liquido) as valor_liquido, m.valor as liquido,\n"
        "       orbek_fin.descricao_titulo(t.sequencial_titulo_pagar) as razao_social,\n"
        "       trim(both from concat_ws(' ', f.endereco, f.numero)) as endereco,\n"
        "       coalesce(f.uf, '') as uf, coalesce(f.cidade, '') as cidade, coalesce(f.cgc, '') as cgc,\n"
        "       e.razao_social as razao_social_empresa, e.municipio as cidade_empresa,\n"
        "       orbek_fin.f_titulos_pagos_cheque(m.sequencial_movimento_bancario) as relacao_titulos,\n"
        "       b.codigo_banco || ' - ' || coalesce(b.nome_banco, '') as nome_banco\n"
        "  from orbek_fin.movimento_bancario m\n"
        "  join orbek_fin.pagamento_titulo p on p.id_movimento_bancario = m.id_movimento_bancario\n"
        "  join orbek_fin.titulo_pagar t on t.sequencial_titulo_pagar = p.sequencial_titulo_pagar\n"
        "  left join orbek_mat.fornecedor f on f.codigo_fornecedor = t.codigo_fornecedor\n"
        "  left join orbek_fis.conta_contabil ca1 on ca1.codigo_conta_contabil = p.conta_acrescimo1\n"
        "  left join orbek_fis.conta_contabil ca2 on ca2.codigo_conta_contabil = p.conta_acrescimo2\n"
        "  left join orbek_fis.conta_contabil cd1 on cd1.codigo_conta_contabil = p.conta_desconto1\n"
        "  left join orbek_fis.conta_contabil cd2 on cd2.codigo_conta_contabil = p.conta_desconto2\n"
        "  join orbek_fis.empresa e on e.codigo_empresa = t.codigo_empresa\n"
        "  left join orbek_fin.especie_titulo s on s.sequencial_especie_titulo = t.sequencial_especie_titulo\n"
        "  join orbek_fin.conta_corrente c on c.sequencial_conta_corrente = m.sequencial_conta_corrente\n"
        "  left join orbek_fin.agencia a on a.sequencial_agencia = c.sequencial_agencia\n"
        "  left join orbek_fin.banco b on b.codigo_banco = coalesce(a.codigo_banco, c.codigo_banco)\n"
        " where (t.origem = 'F' or (coalesce(t.origem, ' ') <> 'F' and coalesce(trim(s.codigo_especie), ' ') <> 'REC'))\n"
        "   and t.codigo_empresa = :empresa\n"
        "   and m.sequencial_conta_corrente = :sequencial_conta_corrente\n"
        "   and m.sequencial_movimento_bancario = any (string_to_array(:movimentos, ',')::double precision[])\n"
        "   and (coalesce((select o.obrigatorio_banco_pagar from orbek.config_orbek o limit 1), 0) <> 1\n"
        "        or t.codigo_banco is not null)\n"
        " group by m.sequencial_movimento_bancario, m.codigo_especie_movimento, m.documento, m.data, m.valor,\n"
        "          orbek_fin.descricao_titulo(t.sequencial_titulo_pagar), f.endereco, f.numero, f.uf, f.cidade, f.cgc,\n"
        "          e.razao_social, e.municipio, b.codigo_banco, b.nome_banco\n"
        "union all\n"
        "select m.sequencial_movimento_bancario, m.codigo_especie_movimento, m.documento, m.data,\n"
        "       m.valor, 0, 0, 0, 0, m.valor, m.valor, m.nominal, '', '', '', '',\n"
        "       e.razao_social, e.municipio,\n"
        "       orbek_fin.f_titulos_pagos_cheque(m.sequencial_movimento_bancario),\n"
        "       b.codigo_banco || ' - ' || coalesce(b.nome_banco, '')\n"
        "  from orbek_fin.movimento_bancario m\n"
        "  join orbek_fin.conta_corrente c on c.sequencial_conta_corrente = m.sequencial_conta_corrente\n"
        "  left join orbek_fin.agencia a on a.sequencial_agencia = c.sequencial_agencia\n"
        "  left join orbek_fin.banco b on b.codigo_banco = coalesce(a.codigo_banco, c.codigo_banco)\n"
        "  left join orbek_fis.empresa e on e.codigo_empresa = :empresa\n"
        " where m.sequencial_conta_corrente = :sequencial_conta_corrente\n"
        "   and m.sequencial_movimento_bancario = any (string_to_array(:movimentos, ',')::double precision[])\n"
        "   and not exists (select 1 from orbek_fin.pagamento_titulo p\n"
        "                    where p.id_movimento_bancario = m.id_movimento_bancario\n"
        "                      and p.sequencial_titulo_pagar > 0)\n"
        " order by 3, 4, 12");
}

TF_Recibo_Cheque::~TF_Recibo_Cheque() = default;

// The list travels as one string such as "12,15", which the SQL splits at the commas and casts to
// numbers, so every piece must be numeric. The three parameters stand in both halves of the SELECT
// and are set once by name, while the query is closed.
void TF_Recibo_Cheque::AbreRecibo(const QString& Movimentos, double Empresa, double ContaCorrente) {
    Q_Recibo.Close();
    Q_Recibo.ParamByName("movimentos").setAsString(Movimentos.toStdString());
    Q_Recibo.ParamByName("empresa").setValue(Empresa);
    Q_Recibo.ParamByName("sequencial_conta_corrente").setValue(ContaCorrente);
    Q_Recibo.Open();
}

// Needs AbreRecibo first, because it opens the query with the parameters bound there. Reopening
// reads the rows afresh, starting at the first.
std::shared_ptr<report::Document> TF_Recibo_Cheque::Gera() {
    Q_Recibo.Close();
    Q_Recibo.Open();
    return report::generateOver(*this, Q_Recibo);
}

// The row's texts that are not plain fields: the company, the amount in words, city and date.
void TF_Recibo_Cheque::DetalheAntesImprimir(report::Band& Banda) {
    if (auto* empresa = Banda.find<report::Label>(QStringLiteral("QRLabelEmpresa")))
        empresa->caption = QStringLiteral("Recebemos de ") +
                           QString::fromStdString(Q_Recibo["RAZAO_SOCIAL_EMPRESA"].asString()).toUpper();
    // LIQUIDO is the movement's own value, while VALOR_LIQUIDO is the sum of the payments in the
    // row.
    const QString extenso = QString::fromStdString(Extenso1.Valor(Q_Recibo["LIQUIDO"].asFloat())).toUpper();
    QRRichText1->html = escapaHtml(extenso);
    QString data;
    // With a null date the text stays empty and is still assigned below. Skipping that assignment
    // would leave the city and date of the receipt before in the memo.
    if (!Q_Recibo["DATA"].isNull()) {
        const db::DateTime d = Q_Recibo["DATA"].asDateTime();
        // The day is padded to two digits, so 5 prints as "05". City and month go in capitals, the
        // "de" between them does not.
        data = QString::fromStdString(Q_Recibo["CIDADE_EMPRESA"].asString()).toUpper() + QStringLiteral(", ") +
               QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0')) + QStringLiteral(" de ") +
               QString::fromStdString(NomeMesExtenso(d.month())).toUpper() + QStringLiteral(" de ") +
               QString::number(d.year());
    }
    QRMemo1->lines = data;
}

} // namespace orbek
