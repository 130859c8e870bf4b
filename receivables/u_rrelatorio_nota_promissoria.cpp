/*
 * Lays out promissory notes, one detail band per row of the main query, and hands the finished
 * document to a preview. The constructor fixes the geometry, both SQL texts and the print
 * handlers; no data is read there. Before a note is printed, detalheAntesDeImprimir uses the
 * current row to reload the list of replaced titles and to fill the labels that hold words instead
 * of plain fields. A nested report under the note then prints that list from memory. The rows come
 * from the IN-list with key 0, so that list must be filled before the main query opens.
 */
#include "receivables/u_rrelatorio_nota_promissoria.h"

#include "forms/u_preview.h"
#include "frame/extenso.h"
#include "frame/rotinas.h"
#include "platform/report/dataset_rows.h"
#include "platform/report/document.h"
#include "platform/report/items.h"
#include "platform/report/page_setup.h"

#include <QFontMetricsF>
#include <QImage>

namespace orbek {

namespace {

// Converts by byte count, so the text needs no terminating zero; the bytes must be UTF-8 for
// accented names to come out right.
QString u8(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Appends the piece n times into a buffer reserved once: " *" with n = 3 gives " * * *", and n = 0
// gives an empty text.
QString repete(const QString& t, int n) {
    QString r;
    r.reserve(t.size() * n);
    for (int i = 0; i < n; ++i) r += t;
    return r;
}

// Measures texts in points, so the wrap does not depend on the screen's resolution.
QFontMetricsF medidas(const QFont& f) {
    // Built on the first call and kept for later ones. One pixel is enough, because nothing is
    // drawn on it: the font metrics take just the resolution from it.
    static QImage imagem = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        // 72 dots per inch over 0.0254 m is 2834.6 dots per metre, cut to 2834, or about 71.98
        // dpi. A pixel of this image therefore stands for one point, the unit the wrap width is
        // converted to.
        i.setDotsPerMeterX(static_cast<int>(72 / 0.0254));
        i.setDotsPerMeterY(static_cast<int>(72 / 0.0254));
        return i;
    }();
    return QFontMetricsF(f, &imagem);
}

// Positions are in millimetres and come as top, left, width, whereas setGeometry wants left first;
// swapping t and l moves the label without any error. The name matters for labels filled later,
// since detalheAntesDeImprimir finds them by it. The reference is returned so that a caller can
// set further properties, such as the grey background of the amount.
report::Label& rotuloNota(report::Band& b, const QString& nome, double t, double l, double w, const QString& texto,
                          bool negrito = false, report::HAlign a = report::HAlign::Left) {
    auto& r = b.add<report::Label>(nome);
    r.setGeometry(l, t, w, 4.5);
    r.caption = texto;
    r.font = QFont(QStringLiteral("Arial"), 10);
    r.font.setBold(negrito);
    r.align = a;
    return r;
}

// The field name serves both as the item's name in the band and as the column it prints, so it has
// to match a column of the data behind that band: Q_Relatorio for the note, titulos_ for the list
// below it.
report::DataField& campoNota(report::Band& b, const QString& campo, double t, double l, double w,
                             report::HAlign a = report::HAlign::Left, bool negrito = false, const QString& formato = {}) {
    auto& r = b.add<report::DataField>(campo);
    r.setGeometry(l, t, w, 4.5);
    r.field = campo;
    r.font = QFont(QStringLiteral("Arial"), 10);
    r.font.setBold(negrito);
    r.align = a;
    r.displayFormat = formato;
    return r;
}

report::Line& linhaNota(report::Band& b, const QString& nome, double t, double l, double w, Qt::PenStyle = Qt::SolidLine) {
    auto& r = b.add<report::Line>(nome);
    r.setGeometry(l, t, w, 0.3);
    return r;
}

} // namespace

// Wraps greedily: words are added to a line while the measured width still fits, and the second
// line goes on at the word where the first one stopped. One font and one width govern both lines,
// and the callers pass those of the first label.
std::pair<QString, QString> DuasLinhasAsteriscos(const QString& Texto, const QFont& Fonte, double LarguraMm) {
    // The filler starts with a blank, so the last real word and the first asterisk are separate
    // words and may be split between lines. With an empty text the split yields an empty first
    // word, which adds nothing, and both lines consist of asterisks alone.
    const QString cheio = Texto + repete(QStringLiteral(" *"), 300);
    const QStringList palavras = cheio.split(QLatin1Char(' '));
    const QFontMetricsF fm = medidas(Fonte);
    // Millimetres to points, the unit medidas measures in: 171.7 mm * 72 / 25.4 is about 486.7
    // points.
    const double largura = LarguraMm * 72.0 / 25.4;
    // Shared by both calls of the lambda through the reference capture; resetting it between them
    // would repeat the first line.
    qsizetype i = 0;
    auto proximaLinha = [&] {
        QString linha;
        while (i < palavras.size()) {
            const QString tentativa = linha.isEmpty() ? palavras[i] : linha + QLatin1Char(' ') + palavras[i];
            // The width is tested only once the line has a word. A single word wider than the
            // label is thus still taken, so the index moves on and the second line does not stall
            // on it.
            if (!linha.isEmpty() && fm.horizontalAdvance(tentativa) > largura) break;
            linha = tentativa;
            ++i;
        }
        return linha;
    };
    const QString primeira = proximaLinha();
    const QString segunda = proximaLinha();
    // A long next word can make the wrap stop well before the right edge; these extra asterisks
    // cover the gap that is left.
    const QString fim = repete(QStringLiteral(" *"), 80);
    return {primeira + fim, segunda + fim};
}

// Joins the pieces in a fixed order: for 10, 3 and 2025 the words for 10, the name of month 3 and
// the words for 2025, with the fixed phrases between them. Nothing is checked here;
// detalheAntesDeImprimir calls it only with a day above zero and a month from 1 to 12.
QString VencimentoPorExtenso(int Dia, int Mes, int Ano) {
    const TExtenso numero(" ", " ", " ", " ");
    // The bare words carry no currency word, so the blank before "dia(s)" is written here.
    return u8(numero.Valor(Dia)) + QStringLiteral(" dia(s) do mês de ") + u8(NomeMesExtenso(Mes)) +
           QStringLiteral(" do ano de ") + u8(numero.Valor(Ano));
}

TF_RRelatorioNotaPromissoria::TF_RRelatorioNotaPromissoria() {
    title = QStringLiteral("Nota Promissória");
    // With margins of 10 mm on each side, 210.1 mm leaves 190.1 mm of printable width, which is
    // also the width given to the nested report.
    page = report::PageSetup::custom(210.1, 137.6);
    page.margins = QMarginsF(10, 10, 10, 10);
    QRBand2.visible = false;
    QRBand4.visible = false;

    Q_Relatorio.setName("Q_Relatorio");
    // Left joins keep a title whose client or company row is missing, so its note is still
    // printed. The coalesce calls are needed because in PostgreSQL joining text with a null gives
    // null: one empty district would otherwise wipe out the whole address. Day and year come as
    // text ready to print, the month as a number because it is printed by name. DATA_EMISSAO is
    // not a bare date but city, state and date, as printed above the signature line.
    for (const char* l : {
             "select t.sequencial_titulo_receber, to_char(t.data_vencimento, 'DD') as dia_vencimento,",
             "       extract(month from t.data_vencimento)::integer as mes, to_char(t.data_vencimento, 'YYYY') as ano_vencimento,",
             "       t.numero_titulo, t.valor, e.razao_social as razao_social_empresa, e.cgc as cgc_empresa,",
             "       coalesce(e.municipio, '') || '/' || coalesce(e.uf, '') as cidade_uf,",
             "       c.nome_cliente as razao_social_cliente, c.cgc as cgc_cliente,",
             "       'RG: ' || coalesce(c.inscricao_estadual, '') as rg_cliente,",
             "       coalesce(c.endereco, '') || ' ' || coalesce(c.numero, '') || ' - ' || coalesce(c.bairro, '') || ' - ' ||",
             "       coalesce(c.cidade, '') || '/' || coalesce(c.uf, '') as endereco_cliente,",
             "       coalesce(e.municipio, '') || '/' || coalesce(e.uf, '') || ', ' || to_char(t.data_emissao, 'DD/MM/YYYY')",
             "         as data_emissao",
             "  from orbek_fin.titulo_receber t",
             "  left join orbek_fin.cliente c on c.codigo_cliente = t.codigo_cliente",
             "  left join orbek_fis.empresa e on e.codigo_empresa = t.codigo_empresa",
             " where t.sequencial_titulo_receber in (select numero from orbek.clausula_in where chave = 0)",
             " order by t.sequencial_titulo_receber"})
        Q_Relatorio.SQL().Add(l);
    // The titles whose receipts the note replaced: bank receipts and one-title receipts.
    Q_Titulos.setName("Q_Titulos");
    // A link row may point to either kind of receipt, so both are left joined and coalesce takes
    // the title receipt first, then the invoice receipt. The inner join to the title drops a link
    // that leads to neither. VALOR is the title's own value, VALOR_LIQUIDO the one settled by the
    // receipt.
    for (const char* l : {
             "select t.numero_titulo, t.valor, coalesce(r.valor_liquido, f.valor_liquido) as valor_liquido",
             "  from orbek_fin.link_recebimento_nota lr",
             "  left join orbek_fin.recebimento_titulo r on r.id_recebimento_titulo = lr.id_recebimento_titulo",
             "  left join orbek_fin.recebimento_fatura f on f.id_recebimento_fatura = lr.id_recebimento_fatura",
             "  join orbek_fin.titulo_receber t",
             "    on t.sequencial_titulo_receber = coalesce(r.sequencial_titulo_receber, f.sequencial_titulo_receber)",
             " where lr.sequencial_titulo_receber = cast(:TITULO as double precision)",
             " order by lr.id_link_recebimento_nota"})
        Q_Titulos.SQL().Add(l);

    report::Band& d = detail;
    d.height = 79.1;
    // No bottom edge here: the list of replaced titles continues the box, and its summary band
    // draws the closing line.
    d.frame.top = d.frame.left = d.frame.right = true;
    auto& moldura = d.add<report::Shape>(QStringLiteral("QRShape_Moldura"));
    moldura.setGeometry(1.1, 1.1, 187.6, 76.7);
    using report::HAlign;
    rotuloNota(d, QStringLiteral("QRLabel_Vencimento"), 3.2, 106.9, 18.5, QStringLiteral("Vencimento"));
    campoNota(d, QStringLiteral("DIA_VENCIMENTO"), 3.2, 126.2, 5.8, HAlign::Center);
    rotuloNota(d, QStringLiteral("QRLabel_De1"), 3.2, 132.8, 4.0, QStringLiteral("de"));
    // Created empty, like the labels for the date and the amount in words; detalheAntesDeImprimir
    // sets their captions for each note.
    rotuloNota(d, QStringLiteral("QRLabel_Mes"), 3.2, 138.4, 33.3, {}, false, HAlign::Center);
    rotuloNota(d, QStringLiteral("QRLabel_De2"), 3.2, 172.0, 4.0, QStringLiteral("de"));
    campoNota(d, QStringLiteral("ANO_VENCIMENTO"), 3.2, 176.7, 9.8, HAlign::Right);
    rotuloNota(d, QStringLiteral("QRLabel_Numero"), 11.9, 3.7, 4.5, QStringLiteral("Nº"), true);
    campoNota(d, QStringLiteral("NUMERO_TITULO"), 11.9, 9.3, 35.2, HAlign::Left, true);
    campoNota(d, QStringLiteral("VALOR"), 11.9, 150.3, 36.2, HAlign::Right, true, QStringLiteral("R$,0.00"));
    rotuloNota(d, QStringLiteral("QRLabel_Aos"), 19.8, 3.7, 9.5, QStringLiteral("Ao (s)"));
    // This width is more than layout: it is read back as the wrap width for the due date in words,
    // so changing it also changes where the text breaks.
    rotuloNota(d, QStringLiteral("QRLabel_Data1"), 19.8, 14.3, 171.7, {});
    linhaNota(d, QStringLiteral("QRShape_Data1"), 21.2 + 2.5, 14.3, 171.7);
    rotuloNota(d, QStringLiteral("QRLabel_Data2"), 25.4, 3.7, 100.5, {});
    linhaNota(d, QStringLiteral("QRShape_Data2"), 26.7 + 2.5, 3.7, 100.5);
    rotuloNota(d, QStringLiteral("QRLabel_Pagarei"), 25.7, 105.8, 80.7,
               QStringLiteral("pagarei por esta única via de NOTA PROMISSÓRIA"), false, HAlign::Right);
    rotuloNota(d, QStringLiteral("QRLabel_Ao"), 31.0, 3.7, 4.0, QStringLiteral("ao"));
    campoNota(d, QStringLiteral("RAZAO_SOCIAL_EMPRESA"), 31.0, 9.0, 97.6);
    rotuloNota(d, QStringLiteral("QRLabel_CnpjEmpresa"), 31.0, 109.5, 16.9, QStringLiteral("CPF/CNPJ"));
    campoNota(d, QStringLiteral("CGC_EMPRESA"), 31.0, 129.1, 53.2);
    rotuloNota(d, QStringLiteral("QRLabel_Quantia"), 38.1, 3.7, 45.0, QStringLiteral("ou à sua ordem, a quantia de"));
    rotuloNota(d, QStringLiteral("QRLabel_Valor1"), 38.1, 50.8, 135.7, {}).background = QColor(215, 215, 215);
    rotuloNota(d, QStringLiteral("QRLabel_Valor2"), 43.7, 3.7, 182.8, {}).background = QColor(215, 215, 215);
    rotuloNota(d, QStringLiteral("QRLabel_Moeda"), 50.0, 3.7, 67.2, QStringLiteral("em moeda corrente deste país, pagável em "));
    campoNota(d, QStringLiteral("CIDADE_UF"), 50.0, 72.8, 113.0);
    campoNota(d, QStringLiteral("DATA_EMISSAO"), 59.0, 115.1, 70.4, HAlign::Center);
    linhaNota(d, QStringLiteral("QRShape_Assinatura"), 69.6, 115.4, 70.1);
    rotuloNota(d, QStringLiteral("QRLabel_Emitente"), 59.5, 3.7, 15.1, QStringLiteral("Emitente:"));
    campoNota(d, QStringLiteral("RAZAO_SOCIAL_CLIENTE"), 59.5, 19.6, 90.2);
    rotuloNota(d, QStringLiteral("QRLabel_CnpjCliente"), 64.6, 3.7, 18.0, QStringLiteral("CPF/CNPJ:"));
    campoNota(d, QStringLiteral("CGC_CLIENTE"), 64.6, 23.3, 41.0);
    campoNota(d, QStringLiteral("RG_CLIENTE"), 64.6, 65.6, 44.5);
    rotuloNota(d, QStringLiteral("QRLabel_Endereco"), 70.1, 3.7, 15.9, QStringLiteral("Endereço:"));
    campoNota(d, QStringLiteral("ENDERECO_CLIENTE"), 70.1, 20.4, 89.7);
    d.beforePrint = [this](report::Band& b) { detalheAntesDeImprimir(b); };

    // The titles the note replaced, under the note.
    titulos_.setColumns({QStringLiteral("NUMERO_TITULO"), QStringLiteral("VALOR"), QStringLiteral("VALOR_LIQUIDO")});
    // Placed at 79.1 mm, the exact height of the note, so the list starts where the note ends.
    // Change both numbers together.
    auto& sub = d.add<report::SubReport>(QStringLiteral("QRSubDetail1"));
    sub.setGeometry(0, 79.1, 190.1, 1);
    report::Report& s = sub.report();
    // Holds the address of the member, not a copy. The note's print handler refills the same
    // object, which is how each note gets its own list.
    s.data = &titulos_;
    // A note that replaced nothing has no rows, yet the summary band must still come out, because
    // it carries the bottom edge of the frame.
    s.printIfEmpty = true;
    s.titleBand.height = 5.6;
    s.titleBand.frame.left = s.titleBand.frame.right = true;
    auto& cab = s.titleBand.add<report::Shape>(QStringLiteral("QRShape_Cabecalho"));
    cab.setGeometry(1.1, 0, 187.6, 5.6);
    rotuloNota(s.titleBand, QStringLiteral("QRLabel_NumeroTitulo"), 0.5, 76.2, 30, QStringLiteral("Número Título"));
    rotuloNota(s.titleBand, QStringLiteral("QRLabel_ValorTitulo"), 0.5, 116.4, 30.7, QStringLiteral("Valor Título"), false,
               HAlign::Right);
    rotuloNota(s.titleBand, QStringLiteral("QRLabel_ValorLiquidado"), 0.5, 154.5, 30.7, QStringLiteral("Valor Liquidado"),
               false, HAlign::Right);
    // Set again at the start of each list; otherwise the introductory caption would appear under
    // the first note and be missing under the following ones.
    s.titleBand.beforePrint = [this](report::Band&) { primeiraLinha_ = true; };
    s.detail.height = 4.8;
    s.detail.frame.left = s.detail.frame.right = true;
    rotuloNota(s.detail, QStringLiteral("QRLabel_Referente"), 0.2, 5.3, 70,
               QStringLiteral("Nota Promissória referente ao(s) Título(s) :"));
    campoNota(s.detail, QStringLiteral("NUMERO_TITULO"), 0.2, 76.2, 38);
    campoNota(s.detail, QStringLiteral("VALOR"), 0.2, 116.4, 30.7, HAlign::Right, false, QStringLiteral(",0.00"));
    campoNota(s.detail, QStringLiteral("VALOR_LIQUIDO"), 0.2, 154.5, 30.7, HAlign::Right, false, QStringLiteral(",0.00"));
    // Shows the introductory caption beside the first title and hides it on the next rows.
    // Visibility is assigned on every row, since the same label object is reused.
    s.detail.beforePrint = [this](report::Band& b) {
        b.find(QStringLiteral("QRLabel_Referente"))->visible = primeiraLinha_;
        primeiraLinha_ = false;
    };
    s.summary.height = 1.6;
    s.summary.frame.left = s.summary.frame.right = s.summary.frame.bottom = true;
}

TF_RRelatorioNotaPromissoria::~TF_RRelatorioNotaPromissoria() = default;

// Relies on Q_Relatorio standing on the row being printed. The list of replaced titles is refilled
// first, then the month, the due date and the amount are written into their labels. Each caption
// is assigned for every note, so no text of the previous one remains.
void TF_RRelatorioNotaPromissoria::detalheAntesDeImprimir(report::Band& b) {
    const double titulo = Q_Relatorio["SEQUENCIAL_TITULO_RECEBER"].asFloat();
    Q_Titulos.Close();
    Q_Titulos.ParamByName("TITULO").setAsFloat(titulo);
    Q_Titulos.Open();
    titulos_.clear();
    // Values are added in the order given to setColumns: number, value, settled value. The list
    // prints by column name, so a changed order here would put amounts under the wrong heading.
    for (Q_Titulos.First(); !Q_Titulos.Eof(); Q_Titulos.Next())
        titulos_.addRow({u8(Q_Titulos["NUMERO_TITULO"].asString()), Q_Titulos["VALOR"].asFloat(),
                         Q_Titulos["VALOR_LIQUIDO"].asFloat()});

    // Text that is not a number converts to 0, which the check below treats as a missing date;
    // "05" becomes 5.
    const int dia = QString::fromStdString(Q_Relatorio["DIA_VENCIMENTO"].asString()).toInt();
    const int mes = static_cast<int>(Q_Relatorio["MES"].asFloat());
    const int ano = QString::fromStdString(Q_Relatorio["ANO_VENCIMENTO"].asString()).toInt();
    // Without a usable day and month the month label stays blank and the two date lines are filled
    // with asterisks.
    const bool temData = dia > 0 && mes >= 1 && mes <= 12;
    b.find<report::Label>(QStringLiteral("QRLabel_Mes"))->caption = temData ? u8(NomeMesExtenso(mes)) : QString();
    auto* data1 = b.find<report::Label>(QStringLiteral("QRLabel_Data1"));
    const auto data = DuasLinhasAsteriscos(temData ? VencimentoPorExtenso(dia, mes, ano) : QString(), data1->font,
                                           data1->width);
    data1->caption = data.first;
    b.find<report::Label>(QStringLiteral("QRLabel_Data2"))->caption = data.second;
    auto* valor1 = b.find<report::Label>(QStringLiteral("QRLabel_Valor1"));
    const double valor = Q_Relatorio["VALOR"].asFloat();
    const auto extenso =
        DuasLinhasAsteriscos(valor > 0 ? u8(TExtenso().Valor(valor)) : QString(), valor1->font, valor1->width);
    valor1->caption = extenso.first;
    b.find<report::Label>(QStringLiteral("QRLabel_Valor2"))->caption = extenso.second;
}

// An already open query is used as it stands, so a caller that has changed the IN-list must reopen
// it first.
std::shared_ptr<report::Document> TF_RRelatorioNotaPromissoria::Gera() {
    if (!Q_Relatorio.Active()) Q_Relatorio.Open();
    return report::generateOver(*this, Q_Relatorio);
}

void ImprimeNotasPromissorias(QWidget* Dono) {
    TF_RRelatorioNotaPromissoria r;
    // Opened here, after the IN-list was filled, so Gera finds the query active and does not open
    // it a second time.
    r.Q_Relatorio.Close();
    r.Q_Relatorio.Open();
    MostraPreview(Dono, r.Gera());
}

} // namespace orbek
