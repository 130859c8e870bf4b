/*
 * Turns the text of a report template into a report, and quotes values for writing that format.
 * Control runs one way: parse() tests the text and cuts it into Elements, one per line, then
 * Builder applies them in file order, wrapping each in an Attrs that converts its values and
 * refuses leftovers. Order carries meaning, since a group or band line decides where the following
 * lines land. The first problem throws a ReportError, and the half-built report goes with the
 * Builder. The same path serves loading, which binds fields to rows, and checking, which does not.
 */
#include "platform/report/template.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <map>

namespace orbek::report {

void TemplatePipelines::add(const QString& name, const QString& userName, RowSource& rows) {
    // Keeps only the address, so the rows must outlive this list and any report bound through it.
    entries_.push_back(Entry{name, userName, &rows});
}

const TemplatePipelines::Entry* TemplatePipelines::entry(const QString& name) const {
    // Entries are tried in the order added and the first match wins, so an earlier entry's user
    // name can hide a later entry's own name. An empty user name is skipped.
    for (const Entry& e : entries_)
        if (e.name.compare(name, Qt::CaseInsensitive) == 0 ||
            (!e.userName.isEmpty() && e.userName.compare(name, Qt::CaseInsensitive) == 0))
            return &e;
    return nullptr;
}

RowSource* TemplatePipelines::find(const QString& name) const {
    const Entry* e = entry(name);
    return e ? e->rows : nullptr;
}

// Gives the name as registered, whichever name or letter case was asked for; empty when nothing
// matches.
QString TemplatePipelines::nameOf(const QString& name) const {
    const Entry* e = entry(name);
    return e ? e->name : QString();
}

// Writes a value so that parseLine() reads it back: bare when it can be, otherwise quoted with
// escapes. An empty value becomes a pair of quotes, and a line break must turn into \n because
// parse() splits the lines before it looks at any quote.
QString templateValue(const QString& value) {
    bool bare = !value.isEmpty();
    // Stricter than the parser, where a bare value may hold =, # or a backslash, as in
    // color=#ff0000.
    for (QChar c : value)
        if (c.isSpace() || c == u'"' || c == u'\\' || c == u'=' || c == u'#') bare = false;
    if (bare) return value;
    QString out = QStringLiteral("\"");
    for (QChar c : value) {
        if (c == u'"') out += QStringLiteral("\\\"");
        else if (c == u'\\') out += QStringLiteral("\\\\");
        else if (c == u'\n') out += QStringLiteral("\\n");
        else if (c == u'\t') out += QStringLiteral("\\t");
        else out += c;
    }
    return out + u'"';
}

// Loading the result gives a report with no bands whose title is also the name, since
// reportSettings() falls back to the template name.
QByteArray blankTemplate(const QString& name) {
    return (QString::fromLatin1(kTemplateVersionLine) + u'\n' + QStringLiteral("report name=") +
            templateValue(name) + u'\n')
        .toUtf8();
}

namespace {

struct Element {
    int line = 0;
    QString kind;
    std::map<QString, QString> attrs;  // keys as written (lower case)
};

// Being noreturn lets flag() and choice() end in a call to it without a return value. The message
// goes in with the last arg(), so a %1 quoted from the template is not replaced.
[[noreturn]] void fail(int line, const QString& what) {
    throw ReportError(QStringLiteral("Modelo de relatório, linha %1: %2").arg(line).arg(what));
}

// Splits one element line into its kind and key=value attributes.
Element parseLine(const QString& text, int line) {
    // For the line: label left=10 caption="a b", the kind is label and the attributes are left,
    // holding 10, and caption, holding a b.
    Element e;
    e.line = line;
    int i = 0;
    const int n = static_cast<int>(text.size());
    auto skipSpace = [&] {
        while (i < n && text[i].isSpace()) ++i;
    };
    skipSpace();
    while (i < n && !text[i].isSpace()) e.kind += text[i++];
    while (true) {
        skipSpace();
        if (i >= n) break;
        // The key runs up to = or a space, so left = 10 fails: the key ends at the space and no =
        // follows directly.
        QString key;
        while (i < n && text[i] != u'=' && !text[i].isSpace()) key += text[i++];
        if (i >= n || text[i] != u'=' || key.isEmpty())
            fail(line, QStringLiteral("esperado atributo=valor em \"%1\".").arg(key));
        ++i;
        QString value;
        if (i < n && text[i] == u'"') {
            ++i;
            bool closed = false;
            while (i < n) {
                QChar c = text[i++];
                if (c == u'"') {
                    closed = true;
                    break;
                }
                if (c == u'\\') {
                    // A backslash as the last character leaves closed false and is reported below
                    // as a missing end quote.
                    if (i >= n) break;
                    QChar x = text[i++];
                    if (x == u'n') value += u'\n';
                    else if (x == u't') value += u'\t';
                    else if (x == u'"' || x == u'\\') value += x;
                    else fail(line, QStringLiteral("sequência de escape desconhecida \"\\%1\".").arg(x));
                } else {
                    value += c;
                }
            }
            if (!closed) fail(line, QStringLiteral("texto entre aspas sem a aspa final."));
            // Without this, a="x"b=1 would read as two attributes.
            if (i < n && !text[i].isSpace()) fail(line, QStringLiteral("falta espaço depois do valor de \"%1\".").arg(key));
        } else {
            // A bare value ends at the first space and takes a backslash literally. It may be
            // empty: left= stores an empty text, which number() then refuses.
            while (i < n && !text[i].isSpace()) {
                if (text[i] == u'"') fail(line, QStringLiteral("aspa no meio do valor de \"%1\".").arg(key));
                value += text[i++];
            }
        }
        if (!e.attrs.emplace(key, value).second) fail(line, QStringLiteral("atributo \"%1\" repetido.").arg(key));
    }
    return e;
}

// Reads the attributes of one element, refusing any it does not know.
class Attrs {
public:
    explicit Attrs(const Element& e) : e_(e) {}
    ~Attrs() = default;

    bool has(const QString& key) {
        used_.push_back(key);
        return e_.attrs.count(key) > 0;
    }
    QString text(const QString& key, const QString& fallback = {}) {
        used_.push_back(key);
        auto it = e_.attrs.find(key);
        return it == e_.attrs.end() ? fallback : it->second;
    }
    QString required(const QString& key) {
        if (!has(key) || text(key).isEmpty())
            fail(e_.line, QStringLiteral("\"%1\" precisa do atributo \"%2\".").arg(e_.kind, key));
        return text(key);
    }
    // The bounds include their ends and apply only to a written value. The fallback is returned as
    // it is and may lie outside them, as 0 does for a custom page width of 10 to 2000.
    double number(const QString& key, double fallback, double low = 0, double high = 10000) {
        used_.push_back(key);
        auto it = e_.attrs.find(key);
        if (it == e_.attrs.end()) return fallback;
        bool ok = false;
        const double v = it->second.toDouble(&ok);  // C locale: a point for decimals
        if (!ok || v < low || v > high)
            fail(e_.line, QStringLiteral("valor inválido para \"%1\": \"%2\".").arg(key, it->second));
        return v;
    }
    bool flag(const QString& key, bool fallback) {
        const QString v = text(key);
        // Only an absent attribute gives the fallback; one written with an empty value is refused.
        if (!has(key)) return fallback;
        if (v == u"yes") return true;
        if (v == u"no") return false;
        fail(e_.line, QStringLiteral("valor inválido para \"%1\": \"%2\" (yes ou no).").arg(key, v));
    }
    template <class T>
    T choice(const QString& key, T fallback, std::initializer_list<std::pair<const char*, T>> options) {
        if (!has(key)) return fallback;
        const QString v = text(key);
        for (const auto& [name, value] : options)
            if (v == QLatin1String(name)) return value;
        fail(e_.line, QStringLiteral("valor inválido para \"%1\": \"%2\".").arg(key, v));
    }
    QColor color(const QString& key, QColor fallback) {
        if (!has(key)) return fallback;
        const QString v = text(key);
        // Colour names and short forms such as #fff, which QColor would take, are refused here.
        static const QRegularExpression form(QStringLiteral("^#[0-9a-fA-F]{6}$"));
        if (!form.match(v).hasMatch())
            fail(e_.line, QStringLiteral("cor inválida em \"%1\": \"%2\" (use #rrggbb).").arg(key, v));
        return QColor(v);
    }
    // Every attribute written was read.
    void finish() const {
        // The keys asked for depend on the kind and on the branches taken, so this must run after
        // all the reads. A line element with bold=yes fails here, and so does an A4 page with a
        // width.
        for (const auto& [key, value] : e_.attrs)
            if (std::find(used_.begin(), used_.end(), key) == used_.end())
                fail(e_.line, QStringLiteral("atributo desconhecido \"%1\" em \"%2\".").arg(key, e_.kind));
    }

private:
    const Element& e_;
    // Keys asked for, whether present or not; repeats do no harm, as finish() only looks for
    // membership.
    std::vector<QString> used_;
};

// Applies the elements to one report and serves one template only: build() gives the report away
// and the state below is not reset.
class Builder {
public:
    explicit Builder(const TemplatePipelines* pipelines) : pipelines_(pipelines) {}

    std::unique_ptr<TemplateReport> build(const std::vector<Element>& elements) {
        report_ = std::make_unique<TemplateReport>();
        for (const Element& e : elements) element(e);
        return std::move(report_);
    }

private:
    void element(const Element& e) {
        Attrs a(e);
        if (e.kind == u"report") reportSettings(e, a);
        else if (e.kind == u"page") pageSettings(e, a);
        else if (e.kind == u"group") group(e, a);
        else if (e.kind == u"band") band(e, a);
        else if (e.kind == u"label" || e.kind == u"field" || e.kind == u"memo" || e.kind == u"line" ||
                 e.kind == u"shape" || e.kind == u"image" || e.kind == u"barcode" || e.kind == u"calc" ||
                 e.kind == u"system")
            item(e, a);
        else
            fail(e.line, QStringLiteral("elemento desconhecido \"%1\".").arg(e.kind));
        a.finish();
    }

    void reportSettings(const Element& e, Attrs& a) {
        if (sawReport_) fail(e.line, QStringLiteral("\"report\" repetido."));
        if (band_) fail(e.line, QStringLiteral("\"report\" deve vir antes das bandas."));
        sawReport_ = true;
        report_->templateName = a.text(QStringLiteral("name"));
        report_->title = a.text(QStringLiteral("title"), report_->templateName);
        report_->printIfEmpty = a.flag(QStringLiteral("printifempty"), true);
        if (a.has(QStringLiteral("pipeline"))) {
            // Kept even when there are no pipelines to bind, because checkField() uses it as the
            // default for later fields.
            dataPipeline_ = a.required(QStringLiteral("pipeline"));
            if (pipelines_) {
                RowSource* rows = pipelines_->find(dataPipeline_);
                if (!rows)
                    fail(e.line, QStringLiteral("o relatório usa o pipeline \"%1\", que não existe.").arg(dataPipeline_));
                report_->data = rows;
            }
        }
    }

    void pageSettings(const Element& e, Attrs& a) {
        if (band_) fail(e.line, QStringLiteral("\"page\" deve vir antes das bandas."));
        const auto orientation = a.choice(QStringLiteral("orientation"), QPageLayout::Portrait,
                                          {{"portrait", QPageLayout::Portrait}, {"landscape", QPageLayout::Landscape}});
        const QString size = a.text(QStringLiteral("size"), QStringLiteral("A4"));
        PageSetup page;
        if (size == u"A4") {
            page = PageSetup::a4(orientation);
        } else if (size == u"Letter") {
            page = PageSetup::letter(orientation);
        } else if (size == u"Custom") {
            page = PageSetup::custom(a.number(QStringLiteral("width"), 0, 10, 2000),
                                     a.number(QStringLiteral("height"), 0, 10, 5000));
            // An absent measure was passed on above as 0, so its presence has to be tested
            // separately.
            if (!a.has(QStringLiteral("width")) || !a.has(QStringLiteral("height")))
                fail(e.line, QStringLiteral("o papel \"Custom\" precisa de \"width\" e \"height\" em milímetros."));
            page.orientation = orientation;
        } else {
            fail(e.line, QStringLiteral("papel desconhecido \"%1\" (A4, Letter ou Custom).").arg(size));
        }
        if (a.has(QStringLiteral("margins"))) {
            const QStringList parts = a.text(QStringLiteral("margins")).split(u' ', Qt::SkipEmptyParts);
            double m[4] = {};
            bool ok = parts.size() == 4;
            // ok ends the loop at the first bad measure; "10 10 10" fails on the count before any
            // part is converted.
            for (int i = 0; ok && i < 4; ++i) {
                m[i] = parts[i].toDouble(&ok);
                ok = ok && m[i] >= 0 && m[i] <= 200;
            }
            if (!ok) fail(e.line, QStringLiteral("\"margins\" deve ter quatro medidas em milímetros: esquerda topo direita base."));
            page.margins = QMarginsF(m[0], m[1], m[2], m[3]);
        }
        report_->page = page;
    }

    void group(const Element& e, Attrs& a) {
        if (static_cast<int>(report_->groups().size()) >= kTemplateMaxGroups)
            fail(e.line, QStringLiteral("mais de %1 grupos aninhados.").arg(kTemplateMaxGroups));
        const QString field = a.required(QStringLiteral("field"));
        // The result is dropped: the call is made for its checks, as a group is keyed on the
        // report's own rows.
        checkField(e, dataPipeline_, field, true);
        Group& g = report_->addGroup(field);
        g.newPage = a.flag(QStringLiteral("newpage"), false);
        g.resetPageNumber = a.flag(QStringLiteral("resetpagenumber"), false);
        g.reprintHeader = a.flag(QStringLiteral("reprintheader"), false);
        // Items after a group line have no band until the next band line, so they cannot fall into
        // the band before the group.
        band_ = nullptr;
    }

    void band(const Element& e, Attrs& a) {
        const QString kind = a.required(QStringLiteral("kind"));
        // Group bands belong to the group added last: after group A and group B a groupheader is
        // B's, so A's header and footer must be written before the line of B.
        Group* last = report_->groups().empty() ? nullptr : report_->groups().back().get();
        Band* b = nullptr;
        if (kind == u"title") b = &report_->titleBand;
        else if (kind == u"pageheader") b = &report_->pageHeader;
        else if (kind == u"columnheader") b = &report_->columnHeader;
        else if (kind == u"detail") b = &report_->detail;
        else if (kind == u"summary") b = &report_->summary;
        else if (kind == u"pagefooter") b = &report_->pageFooter;
        else if (kind == u"groupheader" || kind == u"groupfooter") {
            if (!last) fail(e.line, QStringLiteral("banda de grupo antes de qualquer \"group\"."));
            b = kind == u"groupheader" ? &last->header : &last->footer;
        } else {
            fail(e.line, QStringLiteral("banda desconhecida \"%1\".").arg(kind));
        }
        // seenBands_ catches a repeat that used() misses: a first band line with no height and no
        // items leaves the band looking unused.
        if (b->used() || seenBands_.count(b)) fail(e.line, QStringLiteral("banda \"%1\" repetida.").arg(kind));
        seenBands_.insert({b, true});
        b->height = a.number(QStringLiteral("height"), 0, 0, 5000);
        b->visible = a.flag(QStringLiteral("visible"), true);
        b->newPageBefore = a.flag(QStringLiteral("newpage"), false);
        b->color = a.color(QStringLiteral("color"), QColor());
        b->frame = frame(e, a);
        band_ = b;
    }

    Frame frame(const Element& e, Attrs& a) {
        Frame f;
        if (!a.has(QStringLiteral("frame"))) return f;
        const QString sides = a.text(QStringLiteral("frame"));
        if (sides == u"all") return Frame::all();
        // lr gives the left and right sides; an empty value gives none, and a repeated letter
        // changes nothing.
        for (QChar c : sides) {
            if (c == u'l') f.left = true;
            else if (c == u't') f.top = true;
            else if (c == u'r') f.right = true;
            else if (c == u'b') f.bottom = true;
            else fail(e.line, QStringLiteral("\"frame\" aceita all ou as letras l t r b, não \"%1\".").arg(sides));
        }
        return f;
    }

    // The rows a field reads: null for the report's own rows (or when not binding).
    const RowSource* checkField(const Element& e, const QString& pipeline, const QString& field, bool mustBeReports) {
        const QString name = pipeline.isEmpty() ? dataPipeline_ : pipeline;
        if (name.isEmpty())
            fail(e.line, QStringLiteral("o campo \"%1\" não diz de que pipeline vem.").arg(field));
        // Two spellings may lead to the same entry, by its name or its user name, so a mismatch
        // counts only when the rows differ. With no pipelines that cannot be told, and the test is
        // skipped.
        if (mustBeReports && name.compare(dataPipeline_, Qt::CaseInsensitive) != 0 && pipelines_ &&
            pipelines_->find(name) != pipelines_->find(dataPipeline_))
            fail(e.line, QStringLiteral("o campo \"%1\" deve ser do pipeline do relatório (\"%2\"), não de \"%3\".")
                             .arg(field, dataPipeline_, name));
        // Checking alone stops here: whether the pipeline and the field exist can be known only
        // when binding.
        if (!pipelines_) return nullptr;
        RowSource* rows = pipelines_->find(name);
        if (!rows)
            fail(e.line, QStringLiteral("o campo \"%1\" usa o pipeline \"%2\", que não existe.").arg(field, name));
        if (!rows->fieldNames().contains(field, Qt::CaseInsensitive))
            fail(e.line, QStringLiteral("o campo \"%1\" não existe no pipeline \"%2\".").arg(field, name));
        // Compared by rows, not by name, so naming the report's own pipeline explicitly also gives
        // null.
        return rows == report_->data ? nullptr : rows;
    }

    void geometry(Item& item, Attrs& a) {
        item.name = a.text(QStringLiteral("name"));
        item.left = a.number(QStringLiteral("left"), 0);
        item.top = a.number(QStringLiteral("top"), 0);
        item.width = a.number(QStringLiteral("width"), 0);
        item.height = a.number(QStringLiteral("height"), 0);
        item.visible = a.flag(QStringLiteral("visible"), true);
    }

    // The fallbacks are the font's present settings, so what is left out keeps the item's own
    // default. Text items and barcodes share this.
    void fontOf(QFont& font, Attrs& a) {
        if (a.has(QStringLiteral("font"))) font.setFamily(a.text(QStringLiteral("font")));
        font.setPointSizeF(a.number(QStringLiteral("size"), font.pointSizeF(), 1, 400));
        font.setBold(a.flag(QStringLiteral("bold"), font.bold()));
        font.setItalic(a.flag(QStringLiteral("italic"), font.italic()));
        font.setUnderline(a.flag(QStringLiteral("underline"), font.underline()));
    }

    // Alignment, wrapping and background are set even when not written, replacing whatever the
    // item started with, while font and colour fall back to the item's own.
    void textLook(const Element& e, TextItem& t, Attrs& a) {
        fontOf(t.font, a);
        t.color = a.color(QStringLiteral("color"), t.color);
        t.background = a.color(QStringLiteral("background"), QColor());
        t.align = a.choice(QStringLiteral("align"), HAlign::Left,
                           {{"left", HAlign::Left}, {"center", HAlign::Center}, {"right", HAlign::Right}});
        t.valign = a.choice(QStringLiteral("valign"), VAlign::Top,
                            {{"top", VAlign::Top}, {"center", VAlign::Center}, {"bottom", VAlign::Bottom}});
        t.wordWrap = a.flag(QStringLiteral("wrap"), false);
        t.autoSize = a.flag(QStringLiteral("autosize"), false);
        t.alignToBand = a.flag(QStringLiteral("aligntoband"), false);
        t.frame = frame(e, a);
    }

    void item(const Element& e, Attrs& a) {
        if (!band_) fail(e.line, QStringLiteral("\"%1\" fora de uma banda.").arg(e.kind));
        // Each branch adds its item to the band before reading the attributes. A failure on the
        // way discards the whole report, so no partly read item is left behind.
        Band& b = *band_;
        if (e.kind == u"label") {
            auto& l = b.add<Label>();
            geometry(l, a);
            textLook(e, l, a);
            l.caption = a.text(QStringLiteral("caption"));
        } else if (e.kind == u"field") {
            auto& f = b.add<DataField>();
            geometry(f, a);
            textLook(e, f, a);
            f.field = a.required(QStringLiteral("field"));
            f.source = checkField(e, a.text(QStringLiteral("pipeline")), f.field, false);
            f.displayFormat = a.text(QStringLiteral("format"));
        } else if (e.kind == u"memo") {
            auto& m = b.add<Memo>();
            geometry(m, a);
            textLook(e, m, a);
            // textLook() has just set this with a fallback of no; read again here, a memo wraps
            // unless wrap=no is written.
            m.wordWrap = a.flag(QStringLiteral("wrap"), true);
            m.stretch = a.flag(QStringLiteral("stretch"), false);
            // With a field, text is never asked for, so finish() refuses a memo that has both.
            if (a.has(QStringLiteral("field"))) {
                m.field = a.required(QStringLiteral("field"));
                m.source = checkField(e, a.text(QStringLiteral("pipeline")), m.field, false);
            } else {
                if (a.has(QStringLiteral("pipeline"))) fail(e.line, QStringLiteral("\"pipeline\" sem \"field\"."));
                m.lines = a.text(QStringLiteral("text"));
            }
        } else if (e.kind == u"line") {
            auto& l = b.add<Line>();
            geometry(l, a);
            l.orientation = a.choice(QStringLiteral("orientation"), Qt::Horizontal,
                                     {{"horizontal", Qt::Horizontal}, {"vertical", Qt::Vertical}});
            l.penWidth = a.number(QStringLiteral("pen"), 0.2, 0, 50);
            l.color = a.color(QStringLiteral("color"), l.color);
        } else if (e.kind == u"shape") {
            auto& s = b.add<Shape>();
            geometry(s, a);
            s.kind = a.choice(QStringLiteral("kind"), Shape::Rectangle,
                              {{"rectangle", Shape::Rectangle}, {"roundrect", Shape::RoundRect}, {"ellipse", Shape::Ellipse}});
            s.penWidth = a.number(QStringLiteral("pen"), 0.2, 0, 50);
            s.penColor = a.color(QStringLiteral("color"), s.penColor);
            s.brush = a.color(QStringLiteral("fill"), QColor());
        } else if (e.kind == u"image") {
            auto& img = b.add<Image>();
            geometry(img, a);
            img.stretch = a.flag(QStringLiteral("stretch"), true);
            img.keepAspect = a.flag(QStringLiteral("keepaspect"), false);
            img.center = a.flag(QStringLiteral("center"), false);
            // The field comes first, and data written beside it is refused by finish(). With
            // neither, no picture is loaded and the element is still accepted.
            if (a.has(QStringLiteral("field"))) {
                img.field = a.required(QStringLiteral("field"));
                img.source = checkField(e, a.text(QStringLiteral("pipeline")), img.field, false);
            } else if (a.has(QStringLiteral("data"))) {
                const auto bytes = QByteArray::fromBase64Encoding(a.text(QStringLiteral("data")).toLatin1(),
                                                                  QByteArray::AbortOnBase64DecodingErrors);
                // The decoded bytes are touched only when decoding succeeded. The picture is
                // loaded at this point, so checkTemplate() also finds an unreadable one.
                if (!bytes || !img.loadFromData(*bytes))
                    fail(e.line, QStringLiteral("a imagem em \"data\" não é uma figura legível em base64."));
            }
        } else if (e.kind == u"barcode") {
            auto& bc = b.add<Barcode>();
            geometry(bc, a);
            bc.symbology = a.choice(QStringLiteral("symbology"), Barcode::Code128,
                                    {{"code128", Barcode::Code128},
                                     {"code39", Barcode::Code39},
                                     {"interleaved2of5", Barcode::Interleaved2of5},
                                     {"ean13", Barcode::Ean13},
                                     {"qrcode", Barcode::QrCode},
                                     {"datamatrix", Barcode::DataMatrix},
                                     {"pdf417", Barcode::Pdf417}});
            bc.showText = a.flag(QStringLiteral("showtext"), false);
            fontOf(bc.font, a);
            bc.color = a.color(QStringLiteral("color"), bc.color);
            if (a.has(QStringLiteral("field"))) {
                bc.field = a.required(QStringLiteral("field"));
                bc.source = checkField(e, a.text(QStringLiteral("pipeline")), bc.field, false);
            } else {
                bc.data = a.required(QStringLiteral("data"));
            }
        } else if (e.kind == u"calc") {
            auto& c = b.add<Calc>();
            geometry(c, a);
            textLook(e, c, a);
            c.function = a.choice(QStringLiteral("function"), Calc::Sum,
                                  {{"sum", Calc::Sum}, {"count", Calc::Count}, {"min", Calc::Min},
                                   {"max", Calc::Max}, {"average", Calc::Average}});
            c.field = a.required(QStringLiteral("field"));
            // Only the checks matter: a calc is limited to the report's own rows, so there is no
            // other source to store.
            checkField(e, a.text(QStringLiteral("pipeline")), c.field, true);
            c.displayFormat = a.text(QStringLiteral("format"));
            if (a.has(QStringLiteral("resetgroup"))) {
                const QString field = a.text(QStringLiteral("resetgroup"));
                // Only groups added so far are searched. The loop runs on after a match, so of two
                // groups on one field the later, inner one is taken.
                for (const auto& g : report_->groups())
                    if (g->field.compare(field, Qt::CaseInsensitive) == 0) c.resetGroup = g.get();
                if (!c.resetGroup) fail(e.line, QStringLiteral("não há grupo do campo \"%1\".").arg(field));
            }
        } else {  // system
            // Reached by exclusion: a kind added to the list in element() needs a branch above, or
            // it would be built as a SystemData.
            auto& s = b.add<SystemData>();
            geometry(s, a);
            textLook(e, s, a);
            s.kind = a.choice(QStringLiteral("kind"), SystemData::PageNumber,
                              {{"pagenumber", SystemData::PageNumber},
                               {"pagecount", SystemData::PageCount},
                               {"pagenofm", SystemData::PageNofM},
                               {"date", SystemData::Date},
                               {"time", SystemData::Time},
                               {"datetime", SystemData::DateTime},
                               {"title", SystemData::Title}});
            s.format = a.text(QStringLiteral("format"));
        }
    }

    // Not owned; null when a template is only checked.
    const TemplatePipelines* pipelines_;
    std::unique_ptr<TemplateReport> report_;
    QString dataPipeline_;
    bool sawReport_ = false;
    // Points into report_; null until the first band line and again after each group line.
    Band* band_ = nullptr;
    std::map<const Band*, bool> seenBands_;
};

std::vector<Element> parse(const QByteArray& bytes) {
    if (bytes.size() > kTemplateMaxBytes)
        throw ReportError(QStringLiteral("O modelo de relatório tem %1 bytes, mais que o limite de %2; não foi carregado.")
                              .arg(bytes.size())
                              .arg(kTemplateMaxBytes));
    // Stateless makes a sequence cut off at the end of the input an error. decode() converts only
    // when its result becomes the QString, so hasError() has a meaning only after that line.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError() || text.contains(QChar(0)))
        throw ReportError(QStringLiteral("O modelo de relatório não é um texto UTF-8 válido; não foi carregado."));
    const QStringList lines = text.split(u'\n');
    // Empty input still gives one empty line here, so it fails on the version test below.
    QString first = lines.value(0);
    if (first.endsWith(u'\r')) first.chop(1);
    if (first.startsWith(QChar(0xFEFF))) first.remove(0, 1);
    if (first != QLatin1String(kTemplateVersionLine))
        throw ReportError(QStringLiteral("O modelo de relatório não é de uma versão conhecida: a primeira linha é \"%1\", "
                                         "esperado \"%2\". Nada foi carregado.")
                              .arg(first.left(60), QLatin1String(kTemplateVersionLine)));
    std::vector<Element> elements;
    for (int i = 1; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r')) line.chop(1);
        const QString trimmed = line.trimmed();
        // A # starts a comment only at the beginning of a line; further on it is ordinary text, as
        // in color=#ff0000.
        if (trimmed.isEmpty() || trimmed.startsWith(u'#')) continue;
        if (static_cast<int>(elements.size()) >= kTemplateMaxElements)
            fail(i + 1, QStringLiteral("o modelo passa de %1 elementos; não foi carregado.").arg(kTemplateMaxElements));
        elements.push_back(parseLine(trimmed, i + 1));
    }
    return elements;
}

} // namespace

// The whole text is parsed before anything is built, so a syntax error on the last line is
// reported ahead of an unknown field near the top. The report keeps pointers to the rows, not to
// the pipelines object, so it is the rows that must outlive it.
std::unique_ptr<TemplateReport> loadTemplate(const QByteArray& text, const TemplatePipelines& pipelines) {
    const auto elements = parse(text);
    return Builder(&pipelines).build(elements);
}

// Builds a report only to drop it: errors in structure, values and pictures are found, while the
// existence of pipelines and fields is left to loadTemplate().
void checkTemplate(const QByteArray& text) {
    const auto elements = parse(text);
    Builder(nullptr).build(elements);
}

} // namespace orbek::report
