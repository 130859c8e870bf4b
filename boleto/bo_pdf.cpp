// The boletos' own PDF writer: a paint engine that turns the pages' drawings into PDF operators;
// the fixed drawings of a layout (frames, captions, logos, the account's boxes) go once per file
// into a form that every page of that layout draws before its own text and bars.
#include "boleto/bo_pdf.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QMutexLocker>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextItem>

#include <zlib.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orbek {

// Writes report documents straight into a PDF 1.4 file, page by page, without holding the whole
// file in memory. Adicionar sends each drawing to a motor that appends PDF operators to one
// string, either as a line of text it places itself or through a QPainter on a device of 720 units
// per inch. Dados compresses that string into numbered objects and notes the byte offset of each.
// Terminar writes the page tree, catalog and offset table that make the file readable, so it must
// come after the last Adicionar. A writer destroyed before that deletes its file.
QString FamiliaFonteBoleto()
{
    // The lambda runs once per process, under the lock C++ gives to a function's static. Both
    // faces are registered even after the first has given the family name, because bold text is
    // measured with the second; a face that cannot be loaded returns -1 and is passed over.
    // Liberation Sans has the same character widths as Helvetica, the font the PDF names, so text
    // measured with one fits when shown with the other.
    static const QString familia = [] {
        QString f;
        for (const char* arquivo : {"/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
                                    "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"}) {
            const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(arquivo));
            if (id >= 0 && f.isEmpty() && !QFontDatabase::applicationFontFamilies(id).isEmpty())
                f = QFontDatabase::applicationFontFamilies(id).front();
        }
        return f.isEmpty() ? QStringLiteral("Liberation Sans") : f;
    }();
    return familia;
}

namespace pdf_boleto {

// Device units: 10 per point, y downwards; each page's matrix turns them into PDF space.
constexpr int kResolucao = 720;
// Points per device unit, 72 / 720 = 0.1.
constexpr double kEscala = 72.0 / kResolucao;

// Appends v and a trailing space, the separator operands need. 12.5 becomes 1250 hundredths and is
// written "12.5 "; 7.05 becomes 705 and keeps its inner zero, "7.05 "; 3 gives "3 ". Half a
// hundredth is added away from zero before the cast cuts the rest off. The sign is written apart,
// so that a value such as -0.5, whose whole part is 0, does not lose it.
void numero(std::string& s, double v)
{
    // Locale-free, two decimals, no trailing zeros: the value in hundredths, written as digits.
    long long c = static_cast<long long>(v * 100.0 + (v < 0 ? -0.5 : 0.5));
    if (c < 0) {
        s += '-';
        c = -c;
    }
    char buf[24];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, c / 100);
    s.append(buf, static_cast<std::size_t>(p - buf));
    if (const int f = static_cast<int>(c % 100)) {
        s += '.';
        s += static_cast<char>('0' + f / 10);
        if (f % 10)
            s += static_cast<char>('0' + f % 10);
    }
    s += ' ';
}

// Unlike numero, adds no space after the digits: callers join the result to names such as /Im0 or
// to " 0 R".
void inteiro(std::string& s, long long v)
{
    char buf[24];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    s.append(buf, static_cast<std::size_t>(p - buf));
}

// A character in the standard fonts' WinAnsi encoding; '?' for what it cannot show.
unsigned char winAnsi(char16_t c)
{
    // These two ranges have the same codes in Unicode and WinAnsi, so "ç" (U+00E7) stays 0xE7.
    // Codes from 0x7F to 0x9F fall through to '?', and a character outside the 16-bit range
    // arrives as two halves and gives two '?'.
    if ((c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF))
        return static_cast<unsigned char>(c);
    switch (c) {
    case 0x20AC: return 0x80;
    case 0x201A: return 0x82;
    case 0x201E: return 0x84;
    case 0x2026: return 0x85;
    case 0x2018: return 0x91;
    case 0x2019: return 0x92;
    case 0x201C: return 0x93;
    case 0x201D: return 0x94;
    case 0x2022: return 0x95;
    case 0x2013: return 0x96;
    case 0x2014: return 0x97;
    case 0x00A0: return 0x20;
    default: return c < 0x20 ? ' ' : '?';
    }
}

// A picture stored once per process as the bytes of its image object (gray or RGB, compressed).
struct Imagem {
    int largura = 0, altura = 0;
    bool cinza = true;
    std::string dados;
};

const Imagem& imagemGuardada(const QImage& origem)
{
    static QMutex guarda;
    static QHash<qint64, Imagem> feitas;
    // Held until the function returns, so two threads writing files cannot change the table at
    // once, nor compress the same picture twice.
    QMutexLocker trava(&guarda);
    auto it = feitas.find(origem.cacheKey());
    if (it != feitas.end())
        return *it;
    const QImage rgb = origem.convertToFormat(QImage::Format_RGB888);
    // One pixel whose red, green and blue differ makes the whole picture RGB. Otherwise one byte
    // per pixel is enough, a third of the raw size.
    bool cinza = true;
    for (int y = 0; y < rgb.height() && cinza; ++y) {
        const uchar* l = rgb.constScanLine(y);
        for (int x = 0; x < rgb.width(); ++x)
            if (l[3 * x] != l[3 * x + 1] || l[3 * x] != l[3 * x + 2]) {
                cinza = false;
                break;
            }
    }
    std::string cru;
    cru.reserve(static_cast<std::size_t>(rgb.width() * rgb.height() * (cinza ? 1 : 3)));
    for (int y = 0; y < rgb.height(); ++y) {
        // Rows are read one by one because QImage pads each to a multiple of 4 bytes: a row of 5
        // RGB pixels takes 15 bytes but occupies 16. The PDF image must hold the pixels without
        // that padding.
        const uchar* l = rgb.constScanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            if (cinza) {
                cru += static_cast<char>(l[3 * x]);
            } else {
                cru.append(reinterpret_cast<const char*>(l + 3 * x), 3);
            }
        }
    }
    Imagem img;
    img.largura = rgb.width();
    img.altura = rgb.height();
    img.cinza = cinza;
    // compressBound gives the largest size the result can take; compress2 then puts the real size
    // in tamanho, and the second resize cuts the buffer to it.
    uLongf tamanho = compressBound(static_cast<uLong>(cru.size()));
    img.dados.resize(tamanho);
    compress2(reinterpret_cast<Bytef*>(img.dados.data()), &tamanho, reinterpret_cast<const Bytef*>(cru.data()),
              static_cast<uLong>(cru.size()), Z_BEST_COMPRESSION);
    img.dados.resize(tamanho);
    return *feitas.insert(origem.cacheKey(), std::move(img));
}

// Collects what is drawn as text operators. Each drawing method leaves the graphics state as it
// found it by wrapping its work in q and Q, and sets the colours and line width it needs, so
// drawings can follow each other in any order.
class Motor : public QPaintEngine {
public:
    // Claiming all features keeps QPainter from emulating what an engine lacks. In return the
    // engine receives untransformed coordinates, which is why each drawing method applies
    // combinedTransform itself.
    Motor() : QPaintEngine(QPaintEngine::AllFeatures) {}

    std::string conteudo;            // the page's operators
    std::vector<const Imagem*> imagens;  // pictures of the file, by their number /Im<n>

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    // Nothing is tracked here, since the drawing methods read pen, brush, clip and transform from
    // the painter at the moment they draw.
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override
    {
        drawImage(r, pm.toImage(), sr, Qt::AutoColor);
    }

    void drawImage(const QRectF& r, const QImage& img, const QRectF& sr, Qt::ImageConversionFlags) override
    {
        if (img.isNull())
            return;
        // A picture drawn whole is passed on without copying, which keeps its cache key, the one
        // imagemGuardada looks it up by.
        const QImage parte = sr.toRect() == img.rect() ? img : img.copy(sr.toRect());
        const Imagem& guardada = imagemGuardada(parte);
        std::size_t n = 0;
        while (n < imagens.size() && imagens[n] != &guardada)
            ++n;
        if (n == imagens.size())
            imagens.push_back(&guardada);
        const QRectF d = painter()->combinedTransform().mapRect(r);
        abreRecorte();
        conteudo += "q ";
        // The picture's unit square, upside down in these y-down units.
        numero(conteudo, d.width());
        // A picture of 50 x 20 units at left 100, top 200 gives "50 0 0 -20 100 220 cm": the unit
        // square's lower edge lands on y = 220 and its upper edge, where PDF puts the picture's
        // first row, on 220 - 20 = 200.
        conteudo += "0 0 ";
        numero(conteudo, -d.height());
        numero(conteudo, d.left());
        numero(conteudo, d.bottom());
        conteudo += "cm /Im";
        inteiro(conteudo, static_cast<long long>(n));
        conteudo += " Do Q\n";
        fechaRecorte();
    }

    void drawRects(const QRectF* rects, int n) override
    {
        const QTransform m = painter()->combinedTransform();
        bool preenche, contorna;
        if (!abreFigura(preenche, contorna))
            return;
        // Filled only (a barcode's bars): each rectangle filled on its own, as readers fit a lone
        // rectangle to the device's pixels and keep the bars' edges sharp.
        const bool cadaUm = preenche && !contorna && n > 1;
        for (int i = 0; i < n; ++i) {
            const QRectF d = m.mapRect(rects[i]);
            numero(conteudo, d.left());
            numero(conteudo, d.top());
            numero(conteudo, d.width());
            numero(conteudo, d.height());
            // The last rectangle is left unpainted because fechaFigura writes the closing
            // operator. Three bars give "re f", "re f", "re" and then its "f"; with an outline,
            // all rectangles stay in one path that is painted once.
            conteudo += cadaUm && i + 1 < n ? "re f\n" : "re\n";
        }
        fechaFigura(preenche, contorna);
    }

    void drawLines(const QLineF* lines, int n) override
    {
        // Lines have no inside, so the brush is ignored; without a pen there is nothing to draw,
        // and the method leaves before a q is opened.
        if (painter()->pen().style() == Qt::NoPen)
            return;
        const QTransform m = painter()->combinedTransform();
        abreRecorte();
        estilo(false, true);
        for (int i = 0; i < n; ++i) {
            const QLineF l = m.map(lines[i]);
            numero(conteudo, l.x1());
            numero(conteudo, l.y1());
            conteudo += "m ";
            numero(conteudo, l.x2());
            numero(conteudo, l.y2());
            conteudo += "l\n";
        }
        conteudo += "S\n";
        fechaRecorte();
    }

    void drawPath(const QPainterPath& caminho) override
    {
        bool preenche, contorna;
        if (!abreFigura(preenche, contorna))
            return;
        const QTransform m = painter()->combinedTransform();
        // toSubpathPolygons applies the transform and turns curves into short straight segments,
        // so "m" and "l" are enough. Each subpath starts with its own "m", which keeps separate
        // outlines from being joined by a line.
        for (const QPolygonF& poligono : caminho.toSubpathPolygons(m)) {
            for (int i = 0; i < poligono.size(); ++i) {
                numero(conteudo, poligono[i].x());
                numero(conteudo, poligono[i].y());
                conteudo += i == 0 ? "m " : "l ";
            }
            conteudo += "\n";
        }
        fechaFigura(preenche, contorna);
    }

    void drawPolygon(const QPointF* pontos, int n, PolygonDrawMode modo) override
    {
        QPainterPath caminho;
        caminho.addPolygon(QPolygonF(QList<QPointF>(pontos, pontos + n)));
        if (modo != PolylineMode)
            caminho.closeSubpath();
        if (modo == PolylineMode) {
            // An open line must not be filled, and drawPath decides by the painter's brush. The
            // brush is taken away for this one call and put back, so the caller's later figures
            // still fill.
            const QBrush antes = painter()->brush();
            painter()->setBrush(Qt::NoBrush);
            drawPath(caminho);
            painter()->setBrush(antes);
            return;
        }
        drawPath(caminho);
    }

    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        const QString texto = item.text();
        if (texto.isEmpty())
            return;
        const QFont f = item.font();
        const QTransform m = painter()->combinedTransform();
        const QPointF o = m.map(p);
        // Qt returns -1 as pixel size when a font was set in points. A 10-point font then measures
        // 10 * 720 / 72 = 100 units, and the page matrix of 0.1 brings it back to 10 points. The
        // painter's vertical scale is applied on top.
        double tamanho = f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF() * kResolucao / 72.0;
        tamanho *= m.m22();
        abreRecorte();
        texto_(f.bold(), painter()->pen().color(), tamanho, o, texto);
        fechaRecorte();
    }

    // A line of text set here, without a painter: placed in its box as the painter places it
    // (the widths and heights of the font the page is laid out with), clipped to the box.
    void linha(const report::TextRun& run, const report::PaintInfo& info)
    {
        if (run.text.isEmpty())
            return;
        // Needs usa to have been called, as the font is measured for that device.
        const Metrica& m = metrica(run.font);
        double largura = 0;
        // Trailing spaces are left out of the width, otherwise right-aligned and centred text
        // would sit too far left. They are still written with the text, where they show nothing.
        int fim = static_cast<int>(run.text.size());
        while (fim > 0 && run.text[fim - 1] == QLatin1Char(' '))
            --fim;
        for (int k = 0; k < fim; ++k) {
            const char16_t c = run.text[k].unicode();
            largura += c < 256 ? m.avanco[c] : m.fm.horizontalAdvance(run.text[k]);
        }
        const QRectF d(info.x(run.rect.left()), info.y(run.rect.top()), info.x(run.rect.width()),
                       info.y(run.rect.height()));
        double x = d.left(), y = d.top();
        if (run.flags & Qt::AlignRight)
            x += d.width() - largura;
        else if (run.flags & Qt::AlignHCenter)
            x += (d.width() - largura) / 2;
        const double altura = m.ascent + m.descent;
        if (run.flags & Qt::AlignBottom)
            y += d.height() - altura;
        else if (run.flags & Qt::AlignVCenter)
            y += (d.height() - altura) / 2;
        // A line inside its box needs no clip; one that overflows is cut at the box as painted.
        const bool cabe = x >= d.left() && x + largura <= d.right() + 1 && y >= d.top() && y + altura <= d.bottom() + 1;
        // The margin of one unit, a tenth of a point, keeps rounding from cutting a line that just
        // fills its box. The q opened here is closed by fechaRecorte after the text.
        if (!cabe) {
            conteudo += "q ";
            numero(conteudo, d.left());
            numero(conteudo, d.top());
            numero(conteudo, d.width() + 1);
            numero(conteudo, d.height() + 1);
            conteudo += "re W n ";
        }
        // PDF places text by its baseline, so the ascent is added to the top of the line.
        texto_(run.font.bold(), run.color, m.tamanho, QPointF(x, y + m.ascent), run.text);
        if (!cabe)
            fechaRecorte();
    }

private:
    // What placing a line of a font takes: its size in device units, its ascent and descent, and
    // the advance of each Latin-1 character.
    struct Metrica {
        // Kept to recognise the font when metrica is asked for it again.
        QFont fonte;
        QFontMetricsF fm;
        double tamanho = 0, ascent = 0, descent = 0;
        std::array<double, 256> avanco{};
        explicit Metrica(const QFont& f, const QPaintDevice* d) : fonte(f), fm(f, d) {}
    };
    // Held by pointer so that the references metrica returns stay valid when the vector grows. The
    // entries outlive the device they were measured on and serve later documents too, which holds
    // because each device reports the same resolution.
    std::vector<std::unique_ptr<Metrica>> metricas_;
    const QPaintDevice* dispositivo_ = nullptr;

public:
    // Adicionar calls this at its start with a device that lives only as long as that call.
    void usa(const QPaintDevice* d) { dispositivo_ = d; }

private:
    const Metrica& metrica(const QFont& f)
    {
        for (const auto& m : metricas_)
            if (m->fonte == f)
                return *m;
        auto m = std::make_unique<Metrica>(f, dispositivo_);
        m->tamanho = f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF() * kResolucao / 72.0;
        m->ascent = m->fm.ascent();
        m->descent = m->fm.descent();
        // Measured once per font, so that linha only adds numbers for Latin-1 text and asks Qt
        // just for characters beyond it.
        for (int c = 0; c < 256; ++c)
            m->avanco[static_cast<std::size_t>(c)] = m->fm.horizontalAdvance(QChar(c));
        metricas_.push_back(std::move(m));
        return *metricas_.back();
    }

    // Writes one text object with its baseline starting at o. The font is selected at size 1 and
    // the text matrix brings the real size; its negative vertical scale undoes the page's downward
    // y axis, without which the letters would stand on their heads.
    void texto_(bool negrito, const QColor& c, double tamanho, QPointF o, const QString& texto)
    {
        conteudo += "BT /F";
        conteudo += negrito ? '2' : '1';
        conteudo += " 1 Tf ";
        cor(c, false);
        numero(conteudo, tamanho);
        conteudo += "0 0 ";
        numero(conteudo, -tamanho);
        numero(conteudo, o.x());
        numero(conteudo, o.y());
        conteudo += "Tm (";
        for (QChar ch : texto) {
            const unsigned char b = winAnsi(ch.unicode());
            // Parentheses delimit a PDF string and the backslash escapes, so each gets a backslash
            // before it: "A(1)" is written as (A\(1\)). The test looks at the encoded byte, the
            // one that goes into the file.
            if (b == '(' || b == ')' || b == '\\')
                conteudo += '\\';
            conteudo += static_cast<char>(b);
        }
        conteudo += ") Tj ET\n";
    }

    bool recortado_ = false;

    // A figure filled with the brush and/or outlined with the pen: false when it shows neither.
    bool abreFigura(bool& preenche, bool& contorna)
    {
        // When this returns false no q has been written, so the caller must leave without calling
        // fechaFigura. When it returns true that call is due, to paint the path and write the Q.
        preenche = painter()->brush().style() != Qt::NoBrush;
        contorna = painter()->pen().style() != Qt::NoPen;
        if (!preenche && !contorna)
            return false;
        abreRecorte();
        estilo(preenche, contorna);
        return true;
    }
    void fechaFigura(bool preenche, bool contorna)
    {
        // B fills and outlines, f only fills and S only outlines. At least one of the two flags is
        // true here, as abreFigura refuses a figure with neither.
        conteudo += preenche && contorna ? "B\n" : preenche ? "f\n" : "S\n";
        fechaRecorte();
    }

    // Equal components need a single gray operand: black is "0 g" for filling and "0 G" for lines,
    // where the capital letter marks the stroking colour.
    void cor(const QColor& c, bool traco)
    {
        if (c.red() == c.green() && c.green() == c.blue()) {
            numero(conteudo, c.redF());
            conteudo += traco ? "G " : "g ";
            return;
        }
        numero(conteudo, c.redF());
        numero(conteudo, c.greenF());
        numero(conteudo, c.blueF());
        conteudo += traco ? "RG " : "rg ";
    }

    void estilo(bool preenche, bool contorna)
    {
        if (preenche)
            cor(painter()->brush().color(), false);
        if (contorna) {
            const QPen& caneta = painter()->pen();
            cor(caneta.color(), true);
            const double largura = caneta.widthF() * painter()->combinedTransform().m11();
            // A pen of width 0 means the thinnest visible line in Qt; it is written as one unit, a
            // tenth of a point.
            numero(conteudo, largura > 0 ? largura : 1.0);
            conteudo += "w ";
        }
    }

    // The painter's clip, as a rectangle around the operators that follow.
    void abreRecorte()
    {
        recortado_ = painter()->hasClipping();
        // The q is written with or without a clip, so fechaRecorte can write its Q without asking.
        // The Q also ends the colours and line width set in between.
        conteudo += "q ";
        if (!recortado_)
            return;
        // The painter reports its clip in logical coordinates and the operators are in device
        // units, hence the mapping. A clip that is not a rectangle is widened to its bounding one.
        const QRectF r = painter()->combinedTransform().mapRect(painter()->clipBoundingRect());
        numero(conteudo, r.left());
        numero(conteudo, r.top());
        numero(conteudo, r.width());
        numero(conteudo, r.height());
        conteudo += "re W n ";
    }
    void fechaRecorte() { conteudo += "Q\n"; }
};

// The surface QPainter sees: it only reports sizes and resolution and passes drawing on to the
// motor, which it refers to without owning, so the motor must outlive it.
class Dispositivo : public QPaintDevice {
public:
    Dispositivo(Motor& m, double larguraMm, double alturaMm) : motor_(m), largura_(larguraMm), altura_(alturaMm) {}
    QPaintEngine* paintEngine() const override { return &motor_; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        // A sheet 210 mm wide gives 210 / 25.4 * 720 = 5952.76, rounded to 5953 units.
        case PdmWidth: return static_cast<int>(largura_ / 25.4 * kResolucao + 0.5);
        case PdmHeight: return static_cast<int>(altura_ / 25.4 * kResolucao + 0.5);
        case PdmWidthMM: return static_cast<int>(largura_ + 0.5);
        case PdmHeightMM: return static_cast<int>(altura_ + 0.5);
        case PdmNumColors: return 0x7fffffff;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return kResolucao;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    Motor& motor_;
    double largura_, altura_;
};

} // namespace pdf_boleto

// The state of one file while it is written. Objects go out one after the other and are never
// revisited; what later objects must name is kept as numbers. The string bloco is shared scratch
// space that abreObjeto overwrites, so a caller that still needs its contents copies them first.
struct TboEscritorPdf::Dados {
    // The fixed part of a layout's pages as a form drawn by every page that has it.
    struct Forma {
        int objeto = 0;
    };

    QString caminho;
    std::FILE* arquivo = nullptr;
    // Counted here instead of asked from the file; it becomes the offset of each object, so
    // nothing may be written to the file except through escreve.
    long long posicao = 0;
    std::vector<long long> offsets;  // by object number - 1
    std::vector<int> paginas;        // page object numbers
    // Runs in step with objetosImagem: the picture at an index here is the object whose number
    // stands at the same index there.
    std::vector<const pdf_boleto::Imagem*> imagens;
    std::vector<int> objetosImagem;
    std::unordered_map<std::string, Forma> formas;  // by what the fixed drawings show
    pdf_boleto::Motor motor;
    std::string bloco, chave, comprimido;
    bool erro = false;

    void escreve(std::string_view s)
    {
        // A short write is only remembered, and writing goes on; Terminar turns it into an
        // exception.
        if (std::fwrite(s.data(), 1, s.size(), arquivo) != s.size())
            erro = true;
        posicao += static_cast<long long>(s.size());
    }
    int novoObjeto()
    {
        // Reserves a number without writing anything, so other objects can name it early. The
        // offset stays -1 until abreObjeto fills it in. Numbers start at 1, which leaves 0 free to
        // mean "none".
        offsets.push_back(-1);
        return static_cast<int>(offsets.size());
    }
    // Writes only the opening line; the caller writes the body and its "endobj". One object must
    // be finished before the next is opened, as PDF objects cannot lie inside each other.
    void abreObjeto(int n)
    {
        offsets[static_cast<std::size_t>(n - 1)] = posicao;
        bloco.clear();
        pdf_boleto::inteiro(bloco, n);
        bloco += " 0 obj\n";
        escreve(bloco);
    }
    void objetoImagem(std::size_t i)
    {
        const pdf_boleto::Imagem& img = *imagens[i];
        abreObjeto(objetosImagem[i]);
        bloco = "<< /Type /XObject /Subtype /Image /Width ";
        pdf_boleto::inteiro(bloco, img.largura);
        bloco += " /Height ";
        pdf_boleto::inteiro(bloco, img.altura);
        bloco += img.cinza ? " /ColorSpace /DeviceGray" : " /ColorSpace /DeviceRGB";
        bloco += " /BitsPerComponent 8 /Filter /FlateDecode /Length ";
        pdf_boleto::inteiro(bloco, static_cast<long long>(img.dados.size()));
        bloco += " >>\nstream\n";
        escreve(bloco);
        escreve(img.dados);
        escreve("\nendstream\nendobj\n");
    }
    // The objects of the pictures the motor used that the file does not hold yet; then the
    // resources naming them as the motor did (/Im0, /Im1, ...), after Extra, into bloco.
    void recursos(std::string_view Extra)
    {
        std::vector<int> objetos;
        for (const pdf_boleto::Imagem* img : motor.imagens) {
            std::size_t j = 0;
            while (j < imagens.size() && imagens[j] != img)
                ++j;
            if (j == imagens.size()) {
                // Both lists must have grown before objetoImagem reads them at j. A picture
                // already in the file, from an earlier page or form, is only named again and not
                // written twice.
                imagens.push_back(img);
                objetosImagem.push_back(novoObjeto());
                objetoImagem(j);
            }
            objetos.push_back(objetosImagem[j]);
        }
        // Objects 3 and 4 are the regular and bold faces the constructor writes; texto_ refers to
        // them as /F1 and /F2.
        bloco = "/Resources << /Font << /F1 3 0 R /F2 4 0 R >>";
        if (!objetos.empty() || !Extra.empty()) {
            bloco += " /XObject <<";
            bloco += Extra;
            for (std::size_t k = 0; k < objetos.size(); ++k) {
                bloco += " /Im";
                pdf_boleto::inteiro(bloco, static_cast<long long>(k));
                bloco += ' ';
                pdf_boleto::inteiro(bloco, objetos[k]);
                bloco += " 0 R";
            }
            bloco += " >>";
        }
        bloco += " >>";
        // Picture numbers start again at /Im0 for the next stream, since each form or page has its
        // own resources. Clearing before this point would leave the operators naming pictures the
        // resources do not list.
        motor.imagens.clear();
    }
    // One compressor for the file's streams, reset for each (setting one up per page would take
    // and clear its quarter megabyte every time).
    z_stream zlib{};
    bool zlibPronto = false;
    ~Dados()
    {
        if (zlibPronto)
            deflateEnd(&zlib);
    }

    // The motor's operators compressed into a stream object; Dicionario goes before its length.
    void stream(int objeto, const std::string& Dicionario)
    {
        const std::string& ops = motor.conteudo;
        const auto falha = [this] {
            throw std::runtime_error("Não foi possível comprimir uma página do arquivo " + caminho.toStdString());
        };
        // Prepared at the first stream and only reset afterwards; deflateBound below needs a
        // stream that is already set up.
        if (!zlibPronto) {
            if (deflateInit(&zlib, Z_BEST_SPEED) != Z_OK)
                falha();
            zlibPronto = true;
        } else if (deflateReset(&zlib) != Z_OK) {
            falha();
        }
        comprimido.resize(deflateBound(&zlib, static_cast<uLong>(ops.size())));
        zlib.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(ops.data()));
        zlib.avail_in = static_cast<uInt>(ops.size());
        zlib.next_out = reinterpret_cast<Bytef*>(comprimido.data());
        zlib.avail_out = static_cast<uInt>(comprimido.size());
        // One call must do it all: with room for deflateBound bytes, Z_FINISH ends in
        // Z_STREAM_END, and any other answer means a failure.
        if (deflate(&zlib, Z_FINISH) != Z_STREAM_END)
            falha();
        comprimido.erase(static_cast<std::size_t>(zlib.total_out));
        // Opened only after compressing, because the dictionary states the stream's length before
        // its data and the file is not gone back over.
        abreObjeto(objeto);
        std::string cabeca = "<< " + Dicionario + " /Filter /FlateDecode /Length ";
        pdf_boleto::inteiro(cabeca, static_cast<long long>(comprimido.size()));
        cabeca += " >>\nstream\n";
        escreve(cabeca);
        escreve(comprimido);
        escreve("\nendstream\nendobj\n");
    }
};

// Objects 1 and 2 are the catalog and the page tree, 3 and 4 the two faces, 5 the information.
TboEscritorPdf::TboEscritorPdf(const QString& Caminho, const QString& Titulo) : d(std::make_unique<Dados>())
{
    d->caminho = Caminho;
    d->arquivo = std::fopen(Caminho.toLocal8Bit().constData(), "wb");
    if (!d->arquivo)
        throw std::runtime_error("Não foi possível gravar o arquivo " + Caminho.toStdString());
    d->motor.conteudo.reserve(48 * 1024);
    // Reserves numbers 1 to 5. The catalog and the page tree are written only by Terminar, when
    // the pages are known, yet each page already names object 2 as its parent.
    for (int i = 0; i < 5; ++i)
        d->novoObjeto();
    // The four bytes above 127 in the comment line are the customary sign that the file is binary,
    // so that transfer programs do not treat it as text.
    d->escreve("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    for (int n : {3, 4}) {
        d->abreObjeto(n);
        d->escreve(std::string("<< /Type /Font /Subtype /Type1 /BaseFont /") + (n == 3 ? "Helvetica" : "Helvetica-Bold") +
                   " /Encoding /WinAnsiEncoding >>\nendobj\n");
    }
    d->abreObjeto(5);
    std::string info = "<< /Producer (ORBEK) /Title <FEFF";
    // The title is written as UTF-16 in hexadecimal after the mark FEFF, which keeps accents and
    // needs no escaping: "Aç" becomes <FEFF004100E7>.
    for (QChar c : Titulo) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(c.unicode()));
        info += hex;
    }
    info += "> >>\nendobj\n";
    d->escreve(info);
}

TboEscritorPdf::~TboEscritorPdf()
{
    // The file is still open only if Terminar did not get to closing it, for instance after an
    // exception; the partial file is then removed. A finished one stays.
    if (d->arquivo) {
        std::fclose(d->arquivo);
        std::remove(d->caminho.toLocal8Bit().constData());
    }
}

int TboEscritorPdf::Paginas() const { return static_cast<int>(d->paginas.size()); }

// Can be called several times for one file: forms, pictures and font measures are kept between
// calls, and the new pages follow those already there.
void TboEscritorPdf::Adicionar(const report::Document& Documento)
{
    const double larguraMm = Documento.page.paperWidth();
    const double alturaMm = Documento.page.paperHeight();
    const double larguraPt = larguraMm / 25.4 * 72.0;
    const double alturaPt = alturaMm / 25.4 * 72.0;
    pdf_boleto::Dispositivo dispositivo(d->motor, larguraMm, alturaMm);
    const double dpmm = pdf_boleto::kResolucao / 25.4;
    // Device units (tenths of a point, y down) into PDF space.
    std::string base = "0.1 0 0 -0.1 0 ";
    // For a height of 297 mm the matrix is "0.1 0 0 -0.1 0 841.89 cm": the unit point (100, 200)
    // lands at x = 10, y = 841.89 - 20 = 821.89, measured from the bottom of the sheet.
    pdf_boleto::numero(base, alturaPt);
    base += "cm\n";
    d->motor.usa(&dispositivo);
    // The fixed drawings of a page, or the others, in their order: a line of text set straight,
    // anything else painted.
    report::TextRun run;
    const auto pinta = [&](const report::Page& pagina, bool fixos, const report::PaintInfo& info) {
        std::unique_ptr<QPainter> p;
        for (const auto& desenho : pagina.drawings) {
            if (desenho->fixed != fixos)
                continue;
            if (desenho->textRun(info, run)) {
                d->motor.linha(run, info);
                continue;
            }
            // The painter is created at the first drawing that needs one, so a page made only of
            // text lines does without. It ends with this call, before the motor's string is used.
            if (!p)
                p = std::make_unique<QPainter>(&dispositivo);
            // Keeps a pen, font or transform set by one drawing from reaching the next.
            p->save();
            desenho->paint(*p, info);
            p->restore();
        }
    };
    for (int i = 0; i < Documento.pageCount(); ++i) {
        const report::Page& pagina = Documento.pages[static_cast<std::size_t>(i)];
        // The fixed drawings told apart by their kind and look, place and text: pages that show
        // the same share one form, painted once.
        const report::PaintInfo info = Documento.paintInfo(i, dpmm, dpmm);
        std::string& chave = d->chave;
        chave.clear();
        for (const auto& desenho : pagina.drawings) {
            if (!desenho->fixed)
                continue;
            const std::size_t look = desenho->look();
            const double r[4] = {desenho->rect.x(), desenho->rect.y(), desenho->rect.width(), desenho->rect.height()};
            const QString t = desenho->text(info);
            // The text's length goes into the key before the text itself, so that two neighbouring
            // drawings cannot be confused with others whose texts join up to the same characters,
            // such as "ab" + "c" and "a" + "bc".
            const std::size_t n = static_cast<std::size_t>(t.size());
            chave.append(reinterpret_cast<const char*>(&look), sizeof look);
            chave.append(reinterpret_cast<const char*>(r), sizeof r);
            chave.append(reinterpret_cast<const char*>(&n), sizeof n);
            chave.append(reinterpret_cast<const char*>(t.utf16()), n * sizeof(char16_t));
        }
        int forma = 0;
        if (!chave.empty()) {
            auto [it, nova] = d->formas.try_emplace(chave);
            if (nova) {
                // The form carries the page matrix in its own operators, so it starts from plain
                // PDF space, in which its bounding box is given in points.
                d->motor.conteudo = base;
                pinta(pagina, true, info);
                d->recursos({});
                std::string dicionario = "/Type /XObject /Subtype /Form /BBox [0 0 ";
                pdf_boleto::numero(dicionario, larguraPt);
                pdf_boleto::numero(dicionario, alturaPt);
                // Copied out of bloco now, because stream opens an object and so overwrites it.
                dicionario += "] " + d->bloco;
                it->second.objeto = d->novoObjeto();
                d->stream(it->second.objeto, dicionario);
            }
            forma = it->second.objeto;
        }

        d->motor.conteudo.clear();
        // The form must be drawn before the page matrix is written: it applies that matrix itself,
        // and after it the drawing would be scaled and flipped twice. Coming first also puts the
        // fixed drawings beneath the page's own.
        if (forma)
            d->motor.conteudo += "/Fm0 Do\n";
        d->motor.conteudo += base;
        pinta(pagina, false, info);
        std::string extra;
        if (forma) {
            extra = " /Fm0 ";
            pdf_boleto::inteiro(extra, forma);
            extra += " 0 R";
        }
        d->recursos(extra);
        // Must be a copy: the stream call below reuses bloco, and the page object needs these
        // resources after it.
        const std::string recursosPagina = d->bloco;
        const int conteudo = d->novoObjeto();
        d->stream(conteudo, {});

        const int objetoPagina = d->novoObjeto();
        d->abreObjeto(objetoPagina);
        std::string& b = d->bloco;
        b = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
        pdf_boleto::numero(b, larguraPt);
        pdf_boleto::numero(b, alturaPt);
        b += "] " + recursosPagina + " /Contents ";
        pdf_boleto::inteiro(b, conteudo);
        b += " 0 R >>\nendobj\n";
        d->escreve(b);
        // The order of this list is the order of the pages in the file.
        d->paginas.push_back(objetoPagina);
    }
}

void TboEscritorPdf::Terminar()
{
    // Thrown with the file still open, which leaves its removal to the destructor.
    if (d->paginas.empty())
        throw std::runtime_error("Nenhuma página para gravar em " + d->caminho.toStdString());
    std::string b;
    d->abreObjeto(2);
    b = "<< /Type /Pages /Count ";
    pdf_boleto::inteiro(b, static_cast<long long>(d->paginas.size()));
    b += " /Kids [";
    for (int p : d->paginas) {
        pdf_boleto::inteiro(b, p);
        b += " 0 R ";
    }
    b += "] >>\nendobj\n";
    d->escreve(b);
    d->abreObjeto(1);
    d->escreve("<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");
    // Taken before the table is written, as startxref must give the byte where the word "xref"
    // begins.
    const long long xref = d->posicao;
    b = "xref\n0 ";
    // One more than the objects, for entry 0, the head of the free list that PDF requires. A file
    // with one page, no form and no picture has 5 reserved objects, content 6 and page 7, so 8
    // entries.
    pdf_boleto::inteiro(b, static_cast<long long>(d->offsets.size() + 1));
    b += "\n0000000000 65535 f \n";
    for (long long o : d->offsets) {
        char linha[24];
        // Each entry must be exactly 20 bytes, since readers jump to entry n by multiplying: 10
        // digits, a space, 5 digits, a space, the letter n, a space and the line break.
        std::snprintf(linha, sizeof linha, "%010lld 00000 n \n", o);
        b += linha;
    }
    b += "trailer\n<< /Size ";
    pdf_boleto::inteiro(b, static_cast<long long>(d->offsets.size() + 1));
    b += " /Root 1 0 R /Info 5 0 R >>\nstartxref\n";
    pdf_boleto::inteiro(b, xref);
    b += "\n%%EOF\n";
    d->escreve(b);
    // fclose writes out what is still buffered, so a full disk may show only here; its result
    // counts as much as that of the earlier writes.
    const bool falhou = d->erro || std::fclose(d->arquivo) != 0;
    // Tells the destructor that the file is dealt with: it neither closes it again nor deletes the
    // finished document.
    d->arquivo = nullptr;
    if (falhou) {
        std::remove(d->caminho.toLocal8Bit().constData());
        throw std::runtime_error("Não foi possível gravar o arquivo " + d->caminho.toStdString() + " por inteiro");
    }
}

} // namespace orbek
