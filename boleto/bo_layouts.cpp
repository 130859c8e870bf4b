// The four boleto layouts and their fill from a TboTitulo.
#include "boleto/bo_layouts.h"

#include "boleto/bo_modelo.h"
#include "boleto/bo_pdf.h"
#include "frame/rotinas.h"
#include "platform/report/page_setup.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QSet>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>
#include <vector>

namespace orbek {

using report::px;


namespace layout_boleto {

// Heights of the blocks, in the layouts' pixels.
constexpr double kAlturaEntrega = 187;
// The lowest text of the receipt is the last bank contact of the B104 layout, which ends at 340 +
// 3 × 8.5 = 365.5, so this height leaves 1.5 pixels under it. Content added below needs a taller
// block.
constexpr double kAlturaRecibo = 367;
constexpr double kAlturaRegistro = 339;
// The barcode ends at 316 + 49 = 365, inside this height.
constexpr double kAlturaFicha = 378;
// The rows are cut to add up to this width, for example 510 + 208 in the grid and 440 + 278 on the
// delivery slip. A box made wider must take the pixels from its neighbour.
constexpr double kLargura = 718;

// Banks whose boletos show a logo in the standard layout, with the short name the picture shows.
struct LogoDoBanco {
    // Compared as text, so the leading zero counts: "033" matches and "33" does not.
    const char* codigo;
    // Holds UTF-8 (see "Itaú"), so it is read with fromUtf8 and not fromLatin1.
    const char* nome;
};
// The size must equal the number of entries. With a larger size the rest of the array would hold
// null pointers, and comparing a string with a null code is undefined.
constexpr std::array<LogoDoBanco, 18> kLogos{{
    {"033", "Santander"}, {"246", "ABC"},       {"212", "Original"}, {"399", "HSBC"},
    {"356", "Real"},      {"748", "Sicredi"},   {"341", "Itaú"},     {"653", "Voiter"},
    {"224", "Fibra"},     {"756", "Sicoob"},    {"643", "Pine"},     {"329", "QI"},
    {"604", "Industrial"}, {"457", "UY3"},      {"094", "Finaxis"},  {"707", "Daycoval"},
    {"104", "CAIXA"},     {"021", "Banestes"},
}};

// Logos of the standard layout (104 and 021 have layouts of their own).
bool temLogoPadrao(const std::string& banco)
{
    // Both codes are in the table because LogoBanco also serves the B104 and B021 layouts, so they
    // have to be left out here before the search.
    if (banco == "104" || banco == "021")
        return false;
    for (const auto& l : kLogos)
        if (banco == l.codigo)
            return true;
    return false;
}

QImage desenhaLogo(const QString& nome)
{
    // 136 x 30 pixels drawn at three times the screen's resolution, so print stays sharp.
    QImage img(408, 90, QImage::Format_RGB32);
    // A QImage made from a size and a format has undefined pixels until it is filled.
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // At three times the scale, a pen of 3 is one layout pixel. The frame starts 4 pixels in, so
    // the half of the stroke that falls outside the rectangle stays on the picture.
    p.setPen(QPen(Qt::black, 3));
    p.drawRect(QRectF(4, 4, 400, 82));
    QFont f(FamiliaFonteBoleto());
    f.setBold(true);
    f.setPixelSize(48);
    p.setFont(f);
    p.drawText(QRectF(4, 4, 400, 82), Qt::AlignCenter, nome);
    return img;
}

// Text of a box: control characters (TAB, CR, LF, ESC...) become spaces, so a name keeps its words
// on the box's one line.
QString qBol(const std::string& s)
{
    // The replacement is made on the decoded text, one UTF-16 unit at a time. Accented letters and
    // surrogate pairs are above 127 and pass unchanged.
    QString q = QString::fromStdString(s);
    for (QChar& c : q)
        if (c.unicode() < 32 || c.unicode() == 127)
            c = QLatin1Char(' ');
    return q;
}

// The barcode's bars in fractions of its box, each element its exact share of narrow modules.
std::vector<QRectF> barrasDoCodigo(const TboCodigoBarras& cb)
{
    // The widths alternate bar, space, bar, starting with a bar. An empty list is taken to mean
    // that the code could not be encoded, and the exception also keeps the division by total below
    // from meeting a zero.
    const std::vector<int> larguras = cb.Larguras();
    if (larguras.empty())
        throw std::runtime_error("O código de barras " + cb.Codigo + " tem um caractere que não é dígito");
    int total = 0;
    for (int w : larguras)
        total += w;
    // Widths 1, 3, 1, 1 add up to 6: the first bar goes from 0 to 1/6, the second from 4/6 to 5/6,
    // and the spaces only move x on. The position is summed in integers and divided once per bar,
    // so rounding does not build up along the code.
    std::vector<QRectF> barras;
    barras.reserve(larguras.size() / 2 + 1);
    int x = 0;
    for (std::size_t i = 0; i < larguras.size(); ++i) {
        // Even positions are bars and odd ones are spaces. Spaces draw nothing but still count in
        // x.
        if (i % 2 == 0)
            barras.emplace_back(double(x) / total, 0.0, double(larguras[i]) / total, 1.0);
        x += larguras[i];
    }
    return barras;
}

// The font of a one-line box made smaller, when needed, so the whole text fits the box's width.
void cabeNaLargura(report::Label& l)
{
    // Measured on a 720 dpi device: ten device pixels per point.
    static const QImage medida = [] {
        // 28346 dots per metre is 720 dpi. The device exists for its resolution alone, so one
        // pixel is enough, and the static makes it once.
        QImage i(1, 1, QImage::Format_Mono);
        i.setDotsPerMeterX(28346);
        i.setDotsPerMeterY(28346);
        return i;
    }();
    // The measuring device is passed so that the widths do not depend on the screen's resolution.
    const QFontMetricsF m(l.font, &medida);
    const double larguraTexto = m.horizontalAdvance(l.caption) / 10.0;  // points
    // The label's width is in millimetres; 25.4 to the inch and 72 points to the inch bring it to
    // the unit of the text's width.
    const double larguraCaixa = l.width / 25.4 * 72.0;
    // A 10-point text 200 points wide in a box of 100 becomes 10 × 100 / 200 × 0.98 = 4.9 points.
    // The 2% is slack for widths that do not scale exactly with the size, and 4 points is the
    // floor of the result. Text that already fits keeps its font.
    if (larguraTexto > larguraCaixa && larguraTexto > 0)
        l.font.setPointSizeF(std::max(4.0, l.font.pointSizeF() * larguraCaixa / larguraTexto * 0.98));
}
// Goes through QString because accented letters take two bytes in UTF-8, and a conversion byte by
// byte would leave them in lower case.
std::string maiusculasBoleto(const std::string& s) { return QString::fromStdString(s).toUpper().toStdString(); }

// The integer key under which the layout's maps file the values, captions, memos and logos of a
// block. Writers and readers of the maps must both use it.
int chaveBloco(TBlocoBoleto b) { return static_cast<int>(b); }

// The boxes whose value is the account's or the bank's, the same on every boleto of a run (the
// title of the delivery and registration slips is fixed; the receipt's and the compensation
// slip's may be the digitable line): their drawings are the page's fixed part.
bool valorDaConta(TBlocoBoleto b, const QString& nome)
{
    // The entries must be spelled exactly as the names given to texto and caixa. DataProcessamento
    // is here because the fill writes the current date in it, not a date of the title.
    static const QSet<QString> contas{QStringLiteral("NomeBanco"),     QStringLiteral("CodigoBanco"),
                                    QStringLiteral("LocalPagamento"), QStringLiteral("Cedente"),
                                    QStringLiteral("AgenciaCodigo"), QStringLiteral("EnderecoCedente"),
                                    QStringLiteral("EnderecoCedente2"), QStringLiteral("EspecieDoc"),
                                    QStringLiteral("Aceite"),        QStringLiteral("UsoBanco"),
                                    QStringLiteral("CIP"),           QStringLiteral("Carteira"),
                                    QStringLiteral("Especie"),       QStringLiteral("Quantidade"),
                                    QStringLiteral("ValorUnitario"), QStringLiteral("DataProcessamento"),
                                    QStringLiteral("TituloPequeno")};
    // This name is decided by block, so it cannot be in the set: the fill writes the titles of the
    // receipt and of the compensation slip, and leaves the other two as they were built.
    if (nome == QStringLiteral("Titulo"))
        return b == TBlocoBoleto::Entrega || b == TBlocoBoleto::Registro;
    return contas.contains(nome);
}

// Answers a copy. Callers that later change size or weight, as the bold due date does, detach
// their own copy and leave the cached font as it was.
QFont fonteBoleto(double pontos, bool negrito = false)
{
    // A layout takes some two hundred fonts of a handful of sizes: each made once per thread and
    // shared by the copies.
    thread_local std::vector<std::pair<std::pair<double, bool>, QFont>> feitas;
    // Sizes are compared exactly. That works because they come as literals that no arithmetic has
    // touched. The list belongs to the thread, so it needs no lock.
    for (const auto& [chave, f] : feitas)
        if (chave.first == pontos && chave.second == negrito)
            return f;
    QFont f(FamiliaFonteBoleto());
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    feitas.emplace_back(std::make_pair(pontos, negrito), f);
    return f;
}

// The blocks that share the grid of montaBloco and the main loop of the fill. The delivery slip
// has its own boxes and is built and filled apart.
constexpr std::array<TBlocoBoleto, 3> kBlocosGrade{TBlocoBoleto::Recibo, TBlocoBoleto::Registro, TBlocoBoleto::Ficha};

// The same box name is used in several blocks; the prefix keeps the element names apart, so
// "Cedente" gives E_Cedente, R_Cedente, G_Cedente and F_Cedente.
const char* prefixoBloco(TBlocoBoleto b)
{
    switch (b) {
    case TBlocoBoleto::Entrega: return "E_";
    case TBlocoBoleto::Recibo: return "R_";
    case TBlocoBoleto::Registro: return "G_";
    case TBlocoBoleto::Ficha: return "F_";
    }
    // Reached only by a value outside the enumeration; the switch has no default.
    return "";
}

} // namespace layout_boleto

// Answers the bank's picture, drawn at the first request and kept for the life of the program. A
// code that is not in kLogos gives a null image.
QImage LogoBanco(std::string_view CodigoBanco)
{
    static QMutex guarda;
    static QHash<QString, QImage> feitos;
    for (const auto& l : layout_boleto::kLogos) {
        if (CodigoBanco != l.codigo)
            continue;
        // Guards the table of pictures made so far. It is held while drawing, so two threads
        // asking for the same bank do not draw it twice, and it is released only after the
        // returned copy exists. Unknown codes do not take it.
        QMutexLocker trava(&guarda);
        const QString codigo = QString::fromLatin1(l.codigo);
        auto it = feitos.find(codigo);
        if (it == feitos.end())
            it = feitos.insert(codigo, layout_boleto::desenhaLogo(QString::fromUtf8(l.nome)));
        return *it;  // shared: a copy of the picture, not a new drawing
    }
    return {};
}

const std::vector<QString>& ContatosCaixa()
{
    // The B104 receipt prints one line per entry, 8.5 pixels apart from 340 down. A fourth entry
    // would end at 374, beyond the 367 of the block.
    static const std::vector<QString> contatos{
        QStringLiteral("SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios)"),
        QStringLiteral("Para pessoas com deficiência auditiva ou de fala: 0800 726 2492"),
        QStringLiteral("Ouvidoria: 0800 725 7474 - www.caixa.gov.br"),
    };
    return contatos;
}

// ---------------------------------------------------------------------------------------------
// Layouts
// ---------------------------------------------------------------------------------------------

TBoletoLayout::TBoletoLayout(Tipo ATipo) : FTipo(ATipo)
{
    page = report::PageSetup::a4();
    // The margins are left, top, right and bottom, in that order.
    page.margins = QMarginsF(px(38), px(19), px(38), px(18));
    processEvents = false;
    // The building runs once, here, and depends on FTipo, set in the initialiser list. It fills
    // the maps that Valor, Legenda, Instrucoes and Logo search, so those answer null for
    // everything before this point.
    montaEntrega();
    for (TBlocoBoleto b : layout_boleto::kBlocosGrade)
        montaBloco(b);
}

TBoletoLayout::~TBoletoLayout() = default;

// Ties the four slips to the report's bands: delivery in the title, receipt in the detail,
// registration in the summary and compensation slip in the page footer. Building and filling both
// come through here, so a slip is moved to another band in this one place.
report::Band& TBoletoLayout::Banda(TBlocoBoleto Bloco)
{
    switch (Bloco) {
    case TBlocoBoleto::Entrega: return titleBand;
    case TBlocoBoleto::Recibo: return detail;
    case TBlocoBoleto::Registro: return summary;
    case TBlocoBoleto::Ficha: return pageFooter;
    }
    return detail;
}

// Answers null when the layout has no such box, for example "CIP" in B104 or "Parcela" outside
// SemRegistro. Direct dereferences elsewhere rely on the box having been built under the same
// condition.
report::Label* TBoletoLayout::Valor(TBlocoBoleto Bloco, const QString& Caixa) const
{
    auto it = FValores.find({layout_boleto::chaveBloco(Bloco), Caixa});
    return it == FValores.end() ? nullptr : it->second;
}

// Finds the captions made by caixa and the two registered by hand in montaBloco, "Instrucoes" and
// "Avalista". Boxes made by texto alone have a value and no caption, so they give null.
report::Label* TBoletoLayout::Legenda(TBlocoBoleto Bloco, const QString& Caixa) const
{
    auto it = FLegendas.find({layout_boleto::chaveBloco(Bloco), Caixa});
    return it == FLegendas.end() ? nullptr : it->second;
}

// Null for the delivery slip, which has no instructions memo.
report::Memo* TBoletoLayout::Instrucoes(TBlocoBoleto Bloco) const
{
    auto it = FInstrucoes.find(layout_boleto::chaveBloco(Bloco));
    return it == FInstrucoes.end() ? nullptr : it->second;
}

// The construction registers a logo in the four blocks, so a finished layout does not answer null
// for them.
report::Image* TBoletoLayout::Logo(TBlocoBoleto Bloco) const
{
    auto it = FLogos.find(layout_boleto::chaveBloco(Bloco));
    return it == FLogos.end() ? nullptr : it->second;
}

// Adds a label without a frame and files it under its block and plain name, without the prefix.
// Coordinates are layout pixels from the band's corner, converted by px. The reference lets the
// caller set alignment, caption or visibility.
report::Label& TBoletoLayout::texto(TBlocoBoleto Bloco, const QString& Nome, double x, double y, double w, double h,
                                    double pontos, bool negrito)
{
    auto& l = Banda(Bloco).add<report::Label>(QString::fromLatin1(layout_boleto::prefixoBloco(Bloco)) + Nome);
    l.setGeometry(px(x), px(y), px(w), px(h));
    l.font = layout_boleto::fonteBoleto(pontos, negrito);
    // The default comes from the name. Captions written once at construction under other names
    // have to be marked as fixed by the caller.
    l.fixed = layout_boleto::valorDaConta(Bloco, Nome);
    // The map keeps a plain pointer to an element that belongs to the band and does not own it. A
    // second box with the same name in the block would take the place of the first here, and the
    // first would get no more values.
    FValores[{layout_boleto::chaveBloco(Bloco), Nome}] = &l;
    return l;
}

// Adds frame, caption and value, and answers the value's label; the caption is reached later
// through Legenda under the same name. The frame and caption do not change from one boleto to the
// next unless the fill rewrites the caption.
report::Label& TBoletoLayout::caixa(TBlocoBoleto Bloco, const QString& Nome, const QString& Legenda, double x,
                                    double y, double w, double h)
{
    report::Band& banda = Banda(Bloco);
    auto& moldura = banda.add<report::Shape>();
    moldura.setGeometry(px(x), px(y), px(w), px(h));
    moldura.penWidth = 0.15;
    moldura.fixed = true;
    auto& cap = banda.add<report::Label>(QString::fromLatin1(layout_boleto::prefixoBloco(Bloco)) + QStringLiteral("Cap") + Nome);
    cap.setGeometry(px(x + 2), px(y + 1), px(w - 4), px(9));
    cap.font = layout_boleto::fonteBoleto(5);
    cap.fixed = true;
    cap.caption = Legenda;
    FLegendas[{layout_boleto::chaveBloco(Bloco), Nome}] = &cap;
    // The value sits on the bottom of the box: with y 30 and h 29 it goes from 46 to 58, one pixel
    // above the lower edge at 59.
    auto& v = texto(Bloco, Nome, x + 3, y + h - 13, w - 6, 12, 7);
    return v;
}

void TBoletoLayout::montaEntrega()
{
    const TBlocoBoleto b = TBlocoBoleto::Entrega;
    titleBand.height = px(layout_boleto::kAlturaEntrega);
    // Built hidden. The fill turns it on or off for the title, following
    // ImprimeComprovanteEntrega.
    titleBand.visible = false;
    auto& logo = titleBand.add<report::Image>(QStringLiteral("E_Logo"));
    logo.setGeometry(0, 0, px(136), px(30));
    // Hidden until logoOuNome puts a picture in it; a bank without a logo uses the name box at the
    // same place.
    logo.visible = false;
    logo.fixed = true;
    FLogos[layout_boleto::chaveBloco(b)] = &logo;
    texto(b, QStringLiteral("NomeBanco"), 0, 4, 136, 24, 10, true);
    auto& cod = texto(b, QStringLiteral("CodigoBanco"), 136, 2, 84, 28, 18, true);
    cod.align = report::HAlign::Center;
    auto& tit = texto(b, QStringLiteral("Titulo"), 220, 10, 498, 18, 9, true);
    tit.align = report::HAlign::Right;
    tit.caption = QStringLiteral("Comprovante de Entrega");

    caixa(b, QStringLiteral("Cedente"), QStringLiteral("Beneficiário"), 0, 30, 300, 30);
    caixa(b, QStringLiteral("AgenciaCodigo"), QStringLiteral("Agência/Código Beneficiário"), 300, 30, 140, 30);
    // Taller than its neighbours because the nine reasons are laid over it. It ends at 130, where
    // the box "Entregador" begins.
    caixa(b, QStringLiteral("Motivos"), QStringLiteral("Motivos de não entrega(para uso da empresa entregadora)"), 440,
          30, 278, 100);
    static const char* const motivos[] = {"(  ) Mudou-se",       "(  ) Ausente",          "(  ) Não existe n. indicado",
                                          "(  ) Recusado",       "(  ) Não Procurado",    "(  ) Falecido",
                                          "(  ) Desconhecido",   "(  ) Endereço insuficiente",
                                          "(  ) Outros(anotar no verso)"};
    // Two columns, filled line by line: i % 2 chooses the column, 137 pixels apart, and i / 2 the
    // line, 15 apart. Reason 5 goes to x 581 and y 72; reason 8, alone on the fifth line, to x 444
    // and y 102. The limit 9 must follow the array above.
    for (int i = 0; i < 9; ++i) {
        auto& m = texto(b, QStringLiteral("Motivo%1").arg(i), 444 + (i % 2) * 137, 42 + (i / 2) * 15, 135, 12, 6);
        m.caption = QString::fromUtf8(motivos[i]);
        // The names "Motivo0" to "Motivo8" are not in valorDaConta, so the mark is set by hand.
        m.fixed = true;
    }
    caixa(b, QStringLiteral("Sacado"), QStringLiteral("Pagador"), 0, 60, 300, 30);
    caixa(b, QStringLiteral("NossoNumero"), QStringLiteral("Nosso Número"), 300, 60, 140, 30);
    caixa(b, QStringLiteral("Vencimento"), QStringLiteral("Vencimento"), 0, 90, 100, 30);
    caixa(b, QStringLiteral("NumeroDocumento"), QStringLiteral("N. do Documento"), 100, 90, 100, 30);
    caixa(b, QStringLiteral("EspecieMoeda"), QStringLiteral("Espécie Moeda"), 200, 90, 100, 30);
    caixa(b, QStringLiteral("ValorDocumento"), QStringLiteral("Valor do Documento"), 300, 90, 140, 30);
    // From here to "Entregador" the boxes get no value from the fill: they print with just their
    // captions, to be completed on paper.
    caixa(b, QStringLiteral("Recebi"), QStringLiteral("Recebi(emos) o bloqueto"), 0, 120, 150, 30);
    caixa(b, QStringLiteral("Data1"), QStringLiteral("Data"), 150, 120, 70, 30);
    caixa(b, QStringLiteral("Assinatura"), QStringLiteral("Assinatura"), 220, 120, 150, 30);
    caixa(b, QStringLiteral("Data2"), QStringLiteral("Data"), 370, 120, 70, 30);
    caixa(b, QStringLiteral("Entregador"), QStringLiteral("Entregador"), 440, 130, 278, 20);
    caixa(b, QStringLiteral("LocalPagamento"), QStringLiteral("Local de Pagamento"), 0, 150, 580, 32);
    caixa(b, QStringLiteral("DataProcessamento"), QStringLiteral("Data Processamento"), 580, 150, 138, 32);
}

// Builds one slip of the grid. The three slips use the same coordinates, each inside its own band,
// so a change to a row here moves it in all of them. What differs depends on the block b and on
// FTipo.
void TBoletoLayout::montaBloco(TBlocoBoleto b)
{
    report::Band& banda = Banda(b);
    banda.height = px(b == TBlocoBoleto::Recibo ? layout_boleto::kAlturaRecibo : b == TBlocoBoleto::Registro ? layout_boleto::kAlturaRegistro : layout_boleto::kAlturaFicha);
    // Like the delivery slip, the registration slip is shown only when the title asks for it.
    if (b == TBlocoBoleto::Registro)
        banda.visible = false;
    const bool semRegistro = FTipo == Tipo::SemRegistro;

    // Header: logo or name, bank code, title or digitable line.
    auto& logo = banda.add<report::Image>(QString::fromLatin1(layout_boleto::prefixoBloco(b)) + QStringLiteral("Logo"));
    logo.setGeometry(0, 0, px(136), px(30));
    logo.visible = false;
    logo.fixed = true;
    FLogos[layout_boleto::chaveBloco(b)] = &logo;
    // B021 has no name box in these blocks, so Valor gives null for it and logoOuNome has to test
    // the pointer.
    if (FTipo != Tipo::B021)
        texto(b, QStringLiteral("NomeBanco"), 0, 4, 136, 24, 10, true);
    auto& cod = texto(b, QStringLiteral("CodigoBanco"), 136, 2, 84, 28, 18, true);
    cod.align = report::HAlign::Center;
    auto& tit = texto(b, QStringLiteral("Titulo"), 226, 10, 492, 18, 10, true);
    tit.align = b == TBlocoBoleto::Recibo ? report::HAlign::Right : report::HAlign::Center;
    if (b == TBlocoBoleto::Registro)
        tit.caption = QStringLiteral("Ficha de Registro");
    // The small title exists on the receipt alone. It names the slip when the digitable line takes
    // the place of the main title, and stays hidden until the fill needs it.
    if (b == TBlocoBoleto::Recibo) {
        auto& pequeno = texto(b, QStringLiteral("TituloPequeno"), 418, 0, 300, 10, 5);
        pequeno.align = report::HAlign::Right;
        pequeno.visible = false;
    }
    auto& linha = banda.add<report::Line>();
    linha.setGeometry(0, px(30), px(layout_boleto::kLargura), 0);
    linha.fixed = true;

    // Row 1.
    if (semRegistro) {
        // The box "Parcela" takes its width from both neighbours' share of the right side: 510 +
        // 60 + 148 is still 718.
        caixa(b, QStringLiteral("LocalPagamento"), QStringLiteral("Local de Pagamento"), 0, 30, 510, 29);
        caixa(b, QStringLiteral("Parcela"), QStringLiteral("Parcela"), 510, 30, 60, 29);
        caixa(b, QStringLiteral("Vencimento"), QStringLiteral("Vencimento"), 570, 30, 148, 29);
    } else {
        caixa(b, QStringLiteral("LocalPagamento"), QStringLiteral("Local de Pagamento"), 0, 30, 510, 29);
        caixa(b, QStringLiteral("Vencimento"), QStringLiteral("Vencimento"), 510, 30, 208, 29);
    }
    // The pointer needs no test, since both branches above have just created the box.
    Valor(b, QStringLiteral("Vencimento"))->font.setBold(true);
    Valor(b, QStringLiteral("Vencimento"))->align = report::HAlign::Right;

    // Row 2: the assignor, with its optional address line.
    caixa(b, QStringLiteral("Cedente"), QStringLiteral("Beneficiário"), 0, 59, 510, 29);
    // The address lies inside the assignor's box, under the name. It starts hidden, and the fill
    // shows it and sets its final height on the page together with the name's.
    texto(b, QStringLiteral("EnderecoCedente"), 8, 74, 500, 10, 5).visible = false;
    // The fill uses this box without testing the pointer, under this same condition; the two
    // conditions must change together. The fill also gives it its final top.
    if (semRegistro && b == TBlocoBoleto::Recibo)
        texto(b, QStringLiteral("EnderecoCedente2"), 8, 98, 500, 10, 5).visible = false;
    caixa(b, QStringLiteral("AgenciaCodigo"), QStringLiteral("Agência/Código Beneficiário"), 510, 59, 208, 29);
    Valor(b, QStringLiteral("AgenciaCodigo"))->align = report::HAlign::Right;

    // Row 3.
    caixa(b, QStringLiteral("DataDocumento"), QStringLiteral("Data do Documento"), 0, 88, 100, 26);
    caixa(b, QStringLiteral("NumeroDocumento"), QStringLiteral("Número do Documento"), 100, 88, 140, 26);
    caixa(b, QStringLiteral("EspecieDoc"), QStringLiteral("Espécie Doc."), 240, 88, 70, 26);
    caixa(b, QStringLiteral("Aceite"), QStringLiteral("Aceite"), 310, 88, 50, 26);
    caixa(b, QStringLiteral("DataProcessamento"), QStringLiteral("Data do Processamento"), 360, 88, 150, 26);
    caixa(b, QStringLiteral("NossoNumero"), QStringLiteral("Nosso Número"), 510, 88, 208, 26);
    Valor(b, QStringLiteral("NossoNumero"))->align = report::HAlign::Right;

    // Row 4.
    caixa(b, QStringLiteral("UsoBanco"), QStringLiteral("Uso do Banco"), 0, 114, 100, 26);
    // Without this box B104 leaves the 40 pixels from 100 to 140 empty; the other boxes of the row
    // keep their places.
    if (FTipo != Tipo::B104)
        caixa(b, QStringLiteral("CIP"), QStringLiteral("CIP"), 100, 114, 40, 26);
    caixa(b, QStringLiteral("Carteira"), QStringLiteral("Carteira"), 140, 114, 60, 26);
    caixa(b, QStringLiteral("Especie"), QStringLiteral("Espécie"), 200, 114, 60, 26);
    caixa(b, QStringLiteral("Quantidade"), QStringLiteral("Quantidade"), 260, 114, 130, 26);
    caixa(b, QStringLiteral("ValorUnitario"), QStringLiteral("Valor"), 390, 114, 120, 26);
    caixa(b, QStringLiteral("ValorDocumento"), QStringLiteral("(=) Valor do Documento"), 510, 114, 208, 26);
    Valor(b, QStringLiteral("ValorDocumento"))->font.setBold(true);
    Valor(b, QStringLiteral("ValorDocumento"))->align = report::HAlign::Right;

    // Row 5: instructions (nine lines) and the value column.
    auto& moldura = banda.add<report::Shape>();
    // The frame ends at 140 + 122 = 262, level with the value column beside it and where the
    // payer's row begins.
    moldura.setGeometry(0, px(140), px(510), px(122));
    moldura.penWidth = 0.15;
    moldura.fixed = true;
    auto& cap = banda.add<report::Label>(QString::fromLatin1(layout_boleto::prefixoBloco(b)) + QStringLiteral("CapInstrucoes"));
    cap.setGeometry(px(2), px(141), px(506), px(9));
    cap.font = layout_boleto::fonteBoleto(5);
    cap.fixed = true;
    // This caption is made by hand because the value under it is a memo and not a label.
    // Registering it lets the fill change its text by name, like that of any other box.
    FLegendas[{layout_boleto::chaveBloco(b), QStringLiteral("Instrucoes")}] = &cap;
    auto& memo = banda.add<report::Memo>(QString::fromLatin1(layout_boleto::prefixoBloco(b)) + QStringLiteral("Instrucoes"));
    memo.setGeometry(px(4), px(151), px(502), px(110));
    memo.font = layout_boleto::fonteBoleto(6.75);
    FInstrucoes[layout_boleto::chaveBloco(b)] = &memo;
    // The first text is the box's name, plain ASCII, and the second its caption, in UTF-8; they
    // are converted differently below.
    const std::array<std::pair<const char*, const char*>, 5> coluna{{
        {"Desconto", "(-) Desconto/Abatimento"},
        {"OutrasDeducoes", "(-) Outras Deduções"},
        {"MoraMulta", "(+) Mora/Multa"},
        {"OutrosAcrescimos", "(+) Outros Acréscimos"},
        {"ValorCobrado", "(=) Valor Cobrado"},
    }};
    // Four boxes of 24 pixels and a last one of 26 add up to the 122 of the instructions frame:
    // the last starts at 140 + 4 × 24 = 236 and ends at 262.
    for (std::size_t i = 0; i < coluna.size(); ++i) {
        const QString nome = QString::fromLatin1(coluna[i].first);
        caixa(b, nome, QString::fromUtf8(coluna[i].second), 510, 140 + 24.0 * static_cast<double>(i), 208,
              i + 1 == coluna.size() ? 26 : 24);
        Valor(b, nome)->align = report::HAlign::Right;
    }

    // Row 6: the payer.
    caixa(b, QStringLiteral("Sacado"), QStringLiteral("Pagador"), 0, 262, 510, 40);
    // caixa put the name at the bottom of the box, at 289. It goes up to 263 so that the street at
    // 273 and the postal code at 284 fit under it in the same frame.
    Valor(b, QStringLiteral("Sacado"))->setGeometry(px(40), px(263), px(468), px(10));
    texto(b, QStringLiteral("SacadoEndereco"), 40, 273, 468, 10, 7);
    texto(b, QStringLiteral("SacadoCEP"), 40, 284, 468, 10, 7);
    // This box and the next are 20 pixels high each, which together match the 40 of the payer's
    // box.
    caixa(b, QStringLiteral("CPFCNPJ"), QStringLiteral("CPF/CNPJ do Pagador"), 510, 262, 208, 20);
    caixa(b, QStringLiteral("CodigoBaixa"), QStringLiteral("Código de Baixa"), 510, 282, 208, 20);

    // Row 7: the guarantor (receipt and compensation slip).
    if (b != TBlocoBoleto::Registro) {
        auto& capAval = banda.add<report::Label>(QString::fromLatin1(layout_boleto::prefixoBloco(b)) + QStringLiteral("CapAvalista"));
        capAval.setGeometry(px(2), px(303), px(90), px(11));
        capAval.font = layout_boleto::fonteBoleto(5.5);
        capAval.caption = QStringLiteral("Sacador / Avalista ");
        capAval.fixed = true;
        FLegendas[{layout_boleto::chaveBloco(b), QStringLiteral("Avalista")}] = &capAval;
        texto(b, QStringLiteral("Avalista"), 92, 303, 300, 11, 6.5);
        texto(b, QStringLiteral("AvalistaCNPJ"), 392, 303, 200, 11, 6.5);
    }
    // On the registration slip the key goes to the left edge, because "Autenticacao" takes the
    // right side at nearly the same height. The other two slips have that text lower down, which
    // leaves the right side free.
    if (FTipo == Tipo::B021)
        texto(b, QStringLiteral("ChaveASBACE"), b == TBlocoBoleto::Registro ? 0 : 510, 303, 208, 11, 6);

    // Foot of each block.
    auto fixo = [&](const QString& nome, const QString& t, double x, double y, double w, double pontos) -> report::Label& {
        // texto also files these labels by name, which is how the cheque lines are found again and
        // moved for B104.
        auto& l = texto(b, nome, x, y, w, 11, pontos);
        l.caption = t;
        l.fixed = true;
        return l;
    };
    if (b == TBlocoBoleto::Recibo) {
        // The run of spaces in the caption is the room left for writing the cheque's number.
        fixo(QStringLiteral("Cheque1"), QStringLiteral("Recebimento através do cheque núm.                             do banco"), 0,
             318, 480, 6);
        fixo(QStringLiteral("Cheque2"), QStringLiteral("Esta quitação só terá validade após o pagamento do cheque pelo"), 0, 329,
             480, 6);
        fixo(QStringLiteral("Cheque3"), QStringLiteral("banco pagador."), 0, 340, 480, 6);
        fixo(QStringLiteral("Autenticacao"), QStringLiteral("Autenticação mecânica"), 510, 318, 208, 6);
        // The cheque lines go from 318, 329 and 340 to 314, 322 and 330, and the contacts start at
        // 340.
        if (FTipo == Tipo::B104) {
            // The bank's contacts under the cheque lines, which close up to make room.
            for (int i = 1; i <= 3; ++i)
                Valor(b, QStringLiteral("Cheque%1").arg(i))->top = px(314 + 8.0 * (i - 1));
            const auto& contatos = ContatosCaixa();
            for (std::size_t i = 0; i < contatos.size(); ++i) {
                auto& l = fixo(QStringLiteral("Contato%1").arg(i), contatos[i], 0, 340 + 8.5 * static_cast<double>(i),
                               layout_boleto::kLargura, 5);
                l.height = px(8.5);
                l.align = report::HAlign::Center;
            }
        }
    } else if (b == TBlocoBoleto::Registro) {
        fixo(QStringLiteral("Autenticacao"), QStringLiteral("Autenticação mecânica"), 510, 305, 208, 6);
    } else {
        // Vector bars, one layout pixel per narrow module (the 44 digits take 405).
        FCodigoBarras = &banda.add<report::Barcode>(QStringLiteral("F_CodigoBarras"));
        // The 405 are 44 digits of 9 modules (three narrow elements and two wide ones of 3), plus
        // 4 for the start and 5 for the stop. The box's width must follow the number of modules
        // for one pixel per module to hold.
        FCodigoBarras->setGeometry(0, px(316), px(405), px(49));
        FCodigoBarras->symbology = report::Barcode::Interleaved2of5;
        fixo(QStringLiteral("Autenticacao"), QStringLiteral("Autenticação mecânica - Ficha de Compensação"), 430, 316, 288,
             6);
    }
}

// ---------------------------------------------------------------------------------------------
// Fill
// ---------------------------------------------------------------------------------------------

namespace layout_boleto {

// Tells the fill which rules to apply. It must agree with the type the layout was built with,
// because some boxes are used without a test on the strength of it.
enum class TipoLayout { Padrao, B104, B021, SemRegistro };

// One fill of one layout from one title, gathering what the steps share. It holds the title and
// the layout by reference, so it must not outlive either; the two bank codes select the exceptions
// per bank.
struct Preenchimento {
    TboTitulo& t;
    TBoletoLayout& L;
    TipoLayout tipo;
    std::string banco;
    // The code of the correspondent bank in the assignor's account. It changes the printed bank
    // code, the assignor's name and the instructions, on top of what the bank itself decides.
    std::string correspondente;

    bool padrao() const { return tipo == TipoLayout::Padrao; }

    // A box that the layout does not have is skipped without notice, which lets one fill serve the
    // four layouts. A misspelled name is skipped just the same.
    void valor(TBlocoBoleto b, const char* caixa, const std::string& texto)
    {
        if (auto* l = L.Valor(b, QString::fromLatin1(caixa)))
            l->caption = qBol(texto);
    }
    // Takes a finished QString and does not clean control characters as valor does.
    void legenda(TBlocoBoleto b, const char* caixa, const QString& texto)
    {
        if (auto* l = L.Legenda(b, QString::fromLatin1(caixa)))
            l->caption = texto;
    }

    // The code printed at the top of the slips. Apart from B104 and B021, some pairs of bank and
    // correspondent have a set digit: bank 237 with correspondent 229 prints "237-2" whatever
    // Digito answers. These cases apply to the unregistered layout too.
    std::string textoCodigoBanco() const
    {
        const TboBanco& b = t.Cedente.ContaBancaria.Banco;
        if (tipo == TipoLayout::B104 || tipo == TipoLayout::B021)
            return b.Codigo() + "-" + b.Digito();
        if (banco == "237" && correspondente == "229")
            return "237-2";
        if (banco == "237" && correspondente == "707")
            return "237-4";
        if (banco == "329")
            return "329-8";
        return b.Codigo() + "-" + b.Digito();
    }

    // The tests on the layout come first, so the cases per bank are reached only by the standard
    // and unregistered layouts. The bank's name is used just in the last case, for banks with no
    // text of their own.
    QString legendaLocal(TBlocoBoleto b, const QString& nomeNaCaixa) const
    {
        if (tipo == TipoLayout::B104)
            return QStringLiteral("Local de Pagamento");
        if (tipo == TipoLayout::B021)
            return b == TBlocoBoleto::Entrega
                       ? QStringLiteral("Local de Pagamento")
                       : QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)");
        if (banco == "341")
            return QStringLiteral("Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)");
        if (banco == "399")
            return QStringLiteral("Local de Pagamento (Pagar preferencialmente em agência do HSBC)");
        if (banco == "409")
            return QStringLiteral("Local de Pagamento:   Até o vencimento pagável em qualquer Banco.");
        // For bank 237 the plain caption depends on the correspondent; with any other it falls to
        // the general text below.
        if (banco == "001" || banco == "329" || (banco == "237" && (correspondente == "229" || correspondente == "707")))
            return QStringLiteral("Local de Pagamento");
        return QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer Agência ") + nomeNaCaixa +
               QStringLiteral(")");
    }

    // Logo or name box of a block; answers the text left in the name box.
    QString logoOuNome(TBlocoBoleto b, const std::string& nomeBanco)
    {
        report::Image* logo = L.Logo(b);
        report::Label* nome = L.Valor(b, QStringLiteral("NomeBanco"));
        // These two layouts have a set logo, whatever the bank of the title.
        if (tipo == TipoLayout::B104 || tipo == TipoLayout::B021) {
            logo->image = LogoBanco(tipo == TipoLayout::B104 ? "104" : "021");
            logo->visible = true;
            // Null on the B021 grid blocks, which have no name box, but present on its delivery
            // slip.
            if (nome)
                nome->caption.clear();
            return {};
        }
        // Bank 033 has a logo, yet its delivery slip shows the name in larger type. This must come
        // before the test for the logo, which would otherwise catch it.
        if (b == TBlocoBoleto::Entrega && banco == "033") {
            nome->caption = qBol(nomeBanco);
            // The size is set before the fit because cabeNaLargura only reduces: a font made
            // smaller by an earlier fill would otherwise stay small.
            nome->font.setPointSizeF(15);
            cabeNaLargura(*nome);
            return nome->caption;
        }
        if (temLogoPadrao(banco)) {
            // The logo fills the name box: the name is not drawn over it.
            logo->image = LogoBanco(banco);
            logo->visible = true;
            nome->caption.clear();
            return nome->caption;
        }
        nome->caption = qBol(nomeBanco);
        nome->font.setPointSizeF(banco == "004" ? 8 : 10);
        cabeNaLargura(*nome);
        return nome->caption;
    }

    // The additions go in after the name is put in upper case, so they print as written here.
    // Without a correspondent that asks for one, or without a document number where it is needed,
    // the name stands alone.
    std::string nomeCedente(TBlocoBoleto b) const
    {
        std::string nome = maiusculasBoleto(t.Cedente.Nome);
        if (tipo == TipoLayout::SemRegistro) {
            if (!t.Cedente.NumeroCPFCGC.empty())
                nome += " CNPJ: " + t.Cedente.NumeroCPFCGC;
            return nome;
        }
        // In B021 the additions appear on the registration slip alone; the other layouts take them
        // in any block, subject to the tests below.
        const bool formas = tipo != TipoLayout::B021 || b == TBlocoBoleto::Registro;
        // Correspondent 707 is added on the delivery slip too, while the document number for 637
        // is left out there.
        if (formas && correspondente == "707")
            nome += " / BANCO DAYCOVAL S.A";
        else if (formas && b != TBlocoBoleto::Entrega && correspondente == "637" && !t.Cedente.NumeroCPFCGC.empty())
            nome += "      CNPJ: " + t.Cedente.NumeroCPFCGC;
        return nome;
    }

    // Builds the text in three parts: the lines generated from the title's values, the title's own
    // instructions and the lines for correspondent 320. The order on paper is the order of
    // insertion.
    std::vector<std::string> instrucoes() const
    {
        std::vector<std::string> linhas;
        // In the standard layout bank 329 prints the title's own instructions before the generated
        // ones. The flag is tested twice so that they go in once, at one end or the other.
        const bool proprias329Primeiro = padrao() && banco == "329";
        if (proprias329Primeiro)
            linhas.insert(linhas.end(), t.Instrucoes.begin(), t.Instrucoes.end());
        // With this option off, none of the lines built from dates and amounts appears, even when
        // the title has them.
        if (t.GeraObsevacaoPadraoVariaveis == 1) {
            const auto valor = [](Currency v) { return "R$ " + TextoValorBoleto(v); };
            if (t.DataProtesto.isValid())
                linhas.push_back("Protestar em " + TextoDataBoleto(t.DataProtesto));
            // A zero amount gives no line. An abatement without a valid date uses the due date,
            // while the discount and interest lines below just drop the part with the date.
            if (t.ValorAbatimento != Currency())
                linhas.push_back("Conceder abatimento de " + valor(t.ValorAbatimento) + " para pagamento até " +
                                 TextoDataBoleto(t.DataAbatimento.isValid() ? t.DataAbatimento : t.DataVencimento));
            if (t.ValorDesconto != Currency())
                linhas.push_back("Conceder desconto de " + valor(t.ValorDesconto) +
                                 (t.DataDesconto.isValid() ? " para pagamento até " + TextoDataBoleto(t.DataDesconto) : ""));
            if (t.ValorMoraJuros != Currency())
                linhas.push_back("Cobrar juros de " + valor(t.ValorMoraJuros) + " por dia de atraso" +
                                 (t.DataMoraJuros.isValid() ? " para pagamento a partir de " + TextoDataBoleto(t.DataMoraJuros)
                                                            : ""));
        }
        if (!proprias329Primeiro)
            linhas.insert(linhas.end(), t.Instrucoes.begin(), t.Instrucoes.end());
        // These lines close the text: the notice of assignment, left out of the unregistered
        // layout, then the assignor's registered name with its number, and last its address.
        if (correspondente == "320" && tipo != TipoLayout::B021) {
            const TboEndereco& e = t.Cedente.Endereco;
            const std::string endereco = e.Rua + ", " + e.Numero + " - " + e.CEP.str() + " " + e.Bairro + " " + e.Cidade + " " +
                                         e.Estado.str();
            if (tipo != TipoLayout::SemRegistro)
                linhas.push_back("Titulo cedido fiduciariamente, não pagar diretamente a " + t.Cedente.RazaoSocial);
            linhas.push_back(t.Cedente.RazaoSocial + " CNPJ: " + t.Cedente.NumeroCPFCGC);
            linhas.push_back(endereco);
        }
        return linhas;
    }

    // The kind of registration chooses label and mask: eleven digits of a person print as
    // 123.456.789-01 after "CPF: ", and fourteen of a company as 12.345.678/0001-90 after "CNPJ:
    // ". Any other kind prints the number as stored, without a label.
    std::string documentoSacado() const
    {
        switch (t.Sacado.TipoInscricao) {
        case TTipoInscricao::tiPessoaFisica: return "CPF: " + MascararTexto("!000\\.000\\.000\\-00;0; ", t.Sacado.NumeroCPFCGC);
        case TTipoInscricao::tiPessoaJuridica:
            return "CNPJ: " + MascararTexto("!00\\.000\\.000\\/0000\\-00;0; ", t.Sacado.NumeroCPFCGC);
        case TTipoInscricao::tiOutro: return t.Sacado.NumeroCPFCGC;
        }
        return t.Sacado.NumeroCPFCGC;
    }

    // Logo or name, bank code, local of payment and due date: the same in every block.
    void cabecalho(TBlocoBoleto b, const std::string& nomeBanco, const std::string& codigoBanco,
                   const std::string& local, double pontosLocal, const std::string& vencimento)
    {
        logoOuNome(b, nomeBanco);
        valor(b, "CodigoBanco", codigoBanco);
        // The caption names the bank even where its logo stands for the name.
        legenda(b, "LocalPagamento", legendaLocal(b, qBol(nomeBanco)));
        valor(b, "LocalPagamento", local);
        // No test is needed: montaEntrega and both branches of montaBloco create this box.
        L.Valor(b, QStringLiteral("LocalPagamento"))->font.setPointSizeF(pontosLocal);
        valor(b, "Vencimento", vencimento);
    }

    void executa();
};

// Works out the values that the slips share, then fills the delivery slip, the grid blocks, the
// receipt's title and last the digitable line and bars. Our number is checked before the layout is
// touched, so a number refused here leaves the previous contents in place.
void Preenchimento::executa()
{
    const TboContaBancaria& conta = t.Cedente.ContaBancaria;
    const bool semRegistro = tipo == TipoLayout::SemRegistro;

    // Default texts of the boxes a bank class may reformat.
    std::string agenciaCodigo = (semRegistro || (padrao() && banco == "399"))
                                    ? t.Cedente.CodigoCedente
                                    : conta.CodigoAgencia + "/" + t.Cedente.CodigoCedente;
    // Our number: blank or zero is refused before its check digit is asked for.
    const std::string& nn = t.NossoNumero;
    // "00012" passes, "0000" is refused as zero and "12A" raises the conversion error. An empty
    // number skips the loop and is caught by the test after it.
    bool zero = true;
    for (char c : nn) {
        if (c < '0' || c > '9')
            throw ErroConversao("'" + nn + "' não é um valor inteiro válido");
        if (c != '0')
            zero = false;
    }
    if (nn.empty() || zero)
        throw std::runtime_error("Nosso Número em branco ou Inválido (" + nn + ")!");
    std::string nossoNumero = nn;
    // The digit is joined with a hyphen, so 123 with digit 4 becomes "123-4". The unregistered
    // layout does not get it here, whatever the account's option says.
    if (!semRegistro && conta.ImprimirDigitoBoleto == 1)
        nossoNumero += "-" + t.DigitoNossoNumero();
    std::string carteira = t.Carteira;
    std::string especieDoc;
    std::string usoBanco;
    // Must run before any of these five texts is written to a box: it receives the defaults, and
    // the document kind and the bank's use text are still empty until this call.
    t.FormatarBoleto(agenciaCodigo, nossoNumero, carteira, especieDoc, usoBanco);

    L.LinhasInstrucao = instrucoes();
    QStringList linhasTexto;
    // The lines are cleaned one by one before they are joined. Cleaning the joined text would turn
    // the line breaks into spaces and run the instructions together.
    for (const auto& l : L.LinhasInstrucao)
        linhasTexto << qBol(l);
    const QString textoInstrucoes = linhasTexto.join(QLatin1Char('\n'));

    const std::string nomeBanco = conta.Banco.Nome();
    L.title = semRegistro ? qBol("Cobrança - " + t.NumeroDocumento + " - " + nomeBanco + " - Sacado: " + t.Sacado.Nome)
                          : qBol(" Cobrança - " + t.NumeroDocumento + "  " + nomeBanco + " - Sacado: " + t.Sacado.Nome);

    const std::string codigoBanco = textoCodigoBanco();
    const std::string local = maiusculasBoleto(t.LocalPagamento);
    const double pontosLocal = tipo == TipoLayout::B021 ? 8 : (padrao() && banco == "001") ? 7 : 8;
    const std::string hoje = DataAtualBoleto().toString(QStringLiteral("dd/MM/yyyy")).toStdString();
    const std::string vencimento = TextoDataBoleto(t.DataVencimento);
    // Without this guard the unregistered layout, which also receives arbitrary bank codes, would
    // take on these exceptions.
    const bool especiais = padrao();  // only the standard layout treats banks 399, 033, 341, 329 apart
    const std::string moeda = especiais && banco == "399" ? "REAL" : "R$";

    // Delivery receipt.
    report::Band& entrega = L.Banda(TBlocoBoleto::Entrega);
    entrega.visible = t.ImprimeComprovanteEntrega == TImprimeComprovanteEntrega::aSim;
    // A hidden slip is not filled.
    if (entrega.visible) {
        const TBlocoBoleto b = TBlocoBoleto::Entrega;
        cabecalho(b, nomeBanco, codigoBanco, local, pontosLocal, vencimento);
        valor(b, "Cedente", nomeCedente(b));
        valor(b, "AgenciaCodigo", agenciaCodigo);
        valor(b, "NumeroDocumento", t.NumeroDocumento);
        valor(b, "DataProcessamento", hoje);
        valor(b, "NossoNumero", nossoNumero);
        valor(b, "EspecieMoeda", moeda);
        valor(b, "ValorDocumento", TextoValorBoleto(t.ValorDocumento));
        valor(b, "Sacado", maiusculasBoleto(t.Sacado.Nome));
    }

    // Has to be set before the loop over the grid blocks, which reads the band's visibility to
    // decide whether to fill it.
    L.Banda(TBlocoBoleto::Registro).visible = t.ImprimeFichaRegistro == TImprimeFichaRegistro::tSim;
    // True for bank 341 in the standard layout when the title is not registered. The value column
    // then loses some amounts and captions.
    const bool itauSemRegistro = especiais && banco == "341" && t.CobrancaRegistrada == 0;
    const QString legendaInstrucoesPadrao =
        conta.BoletoResponsabilidade == "S"
            ? QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do Sacador/Avalista.)")
            : QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)");
    const std::string documento = documentoSacado();
    const TboEndereco& es = t.Sacado.Endereco;
    // Street, number and complement in one line: "Rua A", "10" and "Sala 2" give "RUA A, 10   SALA
    // 2".
    const std::string ruaSacado = maiusculasBoleto(es.Rua + ", " + es.Numero + "   " + es.Complemento);
    const std::string cepSacado =
        maiusculasBoleto(MascararTexto("00000-000;0; ", es.CEP.str()) + "    " + es.Bairro + "    " + es.Cidade + "    " + es.Estado.str());
    // Zero and negative amounts give an empty text, so the box stays blank instead of showing
    // 0,00. The document's value does not go through here and is printed whatever it is.
    const auto positivo = [](Currency v) { return v > Currency() ? TextoValorBoleto(v) : std::string(); };

    for (TBlocoBoleto b : kBlocosGrade) {
        if (!L.Banda(b).visible)
            continue;
        cabecalho(b, nomeBanco, codigoBanco, local, pontosLocal, vencimento);

        // Assignor, with its address line when there is one.
        report::Label* cedente = L.Valor(b, QStringLiteral("Cedente"));
        report::Label* capCedente = L.Legenda(b, QStringLiteral("Cedente"));
        report::Label* endereco = L.Valor(b, QStringLiteral("EnderecoCedente"));
        cedente->caption = qBol(nomeCedente(b));
        const bool comEndereco =
            !t.Cedente.EnderecoCedente.empty() && !(tipo == TipoLayout::B021 && b == TBlocoBoleto::Ficha);
        // Positions in layout pixels: the name's left and top, the address's top and the caption's
        // top.
        struct Posicoes {
            double nomeEsq, nomeTopo, enderecoTopo, legendaTopo;
        };
        // With an address the name moves up and to the right of the caption. On the receipt the
        // name is at 61 and the address at 74; without one, the name drops to 71 under its caption
        // at 61.
        const Posicoes com = b == TBlocoBoleto::Recibo     ? Posicoes{48, 61, 74, 63}
                             : b == TBlocoBoleto::Registro ? Posicoes{48, 59, 72, 61}
                                                           : Posicoes{48, 63, 76, 65};
        // The zero stands for an address position that is not used, since the address's top is set
        // only when there is one.
        const Posicoes sem = b == TBlocoBoleto::Recibo     ? Posicoes{8, 71, 0, 61}
                             : b == TBlocoBoleto::Registro ? Posicoes{8, 68, 0, 59}
                                                           : Posicoes{8, 72, 0, 61};
        const Posicoes& p = comEndereco ? com : sem;
        // Set in both cases, so a layout that showed an address in an earlier fill gets the other
        // arrangement back.
        cedente->left = px(p.nomeEsq);
        cedente->top = px(p.nomeTopo);
        capCedente->top = px(p.legendaTopo);
        endereco->visible = comEndereco;
        if (comEndereco) {
            endereco->caption = qBol(t.Cedente.EnderecoCedente);
            endereco->top = px(p.enderecoTopo);
        }
        // Comes after the general placing because it overrides it, whether or not EnderecoCedente
        // has text. Name, street and complement go to 61, 71 and 80, all within the box that ends
        // at 88.
        if (semRegistro && b == TBlocoBoleto::Recibo) {
            // The unregistered receipt shows the assignor's address in two lines.
            endereco->visible = true;
            endereco->caption = qBol(t.Cedente.Endereco.Rua);
            report::Label* endereco2 = L.Valor(b, QStringLiteral("EnderecoCedente2"));
            endereco2->visible = true;
            endereco2->caption = qBol(t.Cedente.Endereco.Complemento);
            endereco2->top = px(80);
            cedente->left = px(48);
            cedente->top = px(61);
            capCedente->top = px(63);
            endereco->top = px(71);
        }

        valor(b, "AgenciaCodigo", agenciaCodigo);
        valor(b, "DataDocumento", TextoDataBoleto(t.DataDocumento));
        valor(b, "NumeroDocumento", t.NumeroDocumento);
        valor(b, "CIP", conta.CIP);
        // The unregistered layout leaves this box, the acceptance and the processing date blank.
        // Bank 399 in the standard layout prints "PD" in place of what FormatarBoleto left.
        valor(b, "EspecieDoc", semRegistro ? std::string() : (especiais && banco == "399") ? "PD" : especieDoc);
        valor(b, "Aceite", semRegistro ? std::string() : t.AceiteDocumento == TAceiteDocumento::adSim ? "S" : "N");
        valor(b, "DataProcessamento", semRegistro ? std::string() : hoje);
        valor(b, "NossoNumero", nossoNumero);
        valor(b, "UsoBanco", usoBanco);
        // Only the printed text changes: wallet "101" of bank 033 shows as "RCR", while the
        // variable keeps its value for the next block.
        valor(b, "Carteira", especiais && banco == "033" && carteira == "101" ? "RCR" : carteira);
        valor(b, "Especie", moeda);
        valor(b, "Quantidade", "");
        valor(b, "ValorUnitario", "");
        valor(b, "ValorDocumento", TextoValorBoleto(t.ValorDocumento));
        if (semRegistro) {
            valor(b, "Parcela", t.Parcela);
            if (b == TBlocoBoleto::Recibo) {
                // These captions change on the receipt alone; the other slips of the unregistered
                // layout keep the ones they were built with.
                legenda(b, "AgenciaCodigo", QStringLiteral("Agência/Código Cedente"));
                legenda(b, "CPFCNPJ", QStringLiteral("CPF/CNPJ do Sacado"));
                legenda(b, "UsoBanco", QStringLiteral("Para Uso do Banco"));
            }
        }

        // Instructions.
        L.Instrucoes(b)->lines = textoInstrucoes;
        if (tipo == TipoLayout::B104) {
            const bool avalista = conta.BoletoResponsabilidade == "S";
            legenda(b, "Instrucoes",
                    !avalista ? QStringLiteral("Instruções (Texto de Responsabilidade do Beneficiário)")
                    : b == TBlocoBoleto::Registro ? QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista.)")
                                                  : QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista)"));
        } else {
            legenda(b, "Instrucoes", legendaInstrucoesPadrao);
        }

        // Value column.
        if (itauSemRegistro) {
            // Must stay after the general writing of "Carteira" above, which it erases.
            valor(b, "Carteira", "");
            valor(b, "Desconto", "");
            valor(b, "OutrosAcrescimos", "");
            valor(b, "ValorCobrado", "");
            legenda(b, "OutrasDeducoes", QString());
            legenda(b, "OutrosAcrescimos", QString());
        } else {
            valor(b, "Desconto", positivo(t.DescontoAbatimento));
            valor(b, "ValorCobrado", positivo(t.ValorCobrado));
            valor(b, "OutrosAcrescimos", positivo(t.ValorOutrosCreditos));
        }
        valor(b, "OutrasDeducoes", "");
        valor(b, "MoraMulta", "");

        // Payer.
        valor(b, "Sacado", maiusculasBoleto(t.Sacado.Nome));
        valor(b, "CPFCNPJ", documento);
        valor(b, "SacadoEndereco", ruaSacado);
        valor(b, "SacadoCEP", cepSacado);
        // Repeats our number, already formatted, except on the unregistered layout and on
        // unregistered titles of bank 399 in the standard layout.
        valor(b, "CodigoBaixa", semRegistro || (especiais && banco == "399" && t.CobrancaRegistrada == 0) ? std::string()
                                                                                                          : nossoNumero);

        // Guarantor.
        if (b != TBlocoBoleto::Registro) {
            if (!t.SacadoAvalista.Nome.empty()) {
                // The caption is written again although it was built with this text, because an
                // earlier title without a guarantor may have emptied it.
                legenda(b, "Avalista", QStringLiteral("Sacador / Avalista "));
                valor(b, "Avalista", maiusculasBoleto(t.SacadoAvalista.Nome));
                valor(b, "AvalistaCNPJ",
                      "CNPJ: " + MascararTexto("!00\\.000\\.000\\/0000\\-00;0; ", t.SacadoAvalista.NumeroCPFCGC));
            } else {
                legenda(b, "Avalista", QString());
                valor(b, "Avalista", "");
                valor(b, "AvalistaCNPJ", "");
            }
        }
    }

    // Payer's receipt: title or digitable line.
    {
        const TBlocoBoleto b = TBlocoBoleto::Recibo;
        report::Label* titulo = L.Valor(b, QStringLiteral("Titulo"));
        report::Label* pequeno = L.Valor(b, QStringLiteral("TituloPequeno"));
        // The order of the tests matters: B104 puts the digitable line on the receipt without
        // looking at the assignor's option, and the unregistered layout shows its own title even
        // when that option is "1".
        if (tipo == TipoLayout::B104) {
            titulo->caption = qBol(t.CodigoBarra().LinhaDigitavel());
            pequeno->caption = QStringLiteral("Recibo do Pagador");
            pequeno->visible = true;
        } else if (semRegistro) {
            titulo->caption = QStringLiteral("CNR - COBRANÇA NÃO REGISTRADA");
        } else if (t.Cedente.LinhaDigitavelRecibPagador == "1") {
            titulo->caption = qBol(t.CodigoBarra().LinhaDigitavel());
            pequeno->caption = QStringLiteral("Recibo Pagador");
            pequeno->visible = true;
        } else {
            titulo->caption = QStringLiteral("Recibo do Pagador");
        }
    }

    // Compensation slip: digitable line and barcode picture.
    valor(TBlocoBoleto::Ficha, "Titulo", t.CodigoBarra().LinhaDigitavel());
    // The bars are fractions of the box and do not depend on its size. A code with a character
    // that is not a digit raises here, after the rest of the slips has been filled.
    L.CodigoBarras()->bars = barrasDoCodigo(t.CodigoBarra());
    // The key's box exists in B021 alone. The loop also writes to a hidden registration slip,
    // which does no harm to the page.
    if (tipo == TipoLayout::B021) {
        for (TBlocoBoleto b : kBlocosGrade)
            valor(b, "ChaveASBACE", "CHAVE ASBACE: " + t.ChaveASBACE);
    }
}

} // namespace layout_boleto

namespace layout_boleto {
// The common entry of the four fills. The values in braces follow the declaration order of
// Preenchimento's fields, so reordering those fields would mix up the two bank codes without a
// compile error.
void preenche(TboTitulo& t, TBoletoLayout& L, TipoLayout tipo)
{
    const TboContaBancaria& conta = t.Cedente.ContaBancaria;
    Preenchimento p{t, L, tipo, conta.Banco.Codigo(), conta.BancoCorrespondente};
    p.executa();
}
} // namespace layout_boleto

// These four methods pair each layout class with its rules, so a caller cannot combine the fill of
// one with the boxes of another.
void TboTitulo::PreencherBoleto(TBoleto& Layout) { layout_boleto::preenche(*this, Layout, layout_boleto::TipoLayout::Padrao); }
void TboTitulo::PreencherBoleto021(TBoleto021& Layout) { layout_boleto::preenche(*this, Layout, layout_boleto::TipoLayout::B021); }
void TboTitulo::PreencherBoleto104(TBoleto104& Layout) { layout_boleto::preenche(*this, Layout, layout_boleto::TipoLayout::B104); }
void TboTitulo::PreencherBoletoSemRegistro(TBoletoSemRegistro& Layout) { layout_boleto::preenche(*this, Layout, layout_boleto::TipoLayout::SemRegistro); }

} // namespace orbek
