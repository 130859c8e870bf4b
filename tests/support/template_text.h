#pragma once
// Builds report template texts for tests: one call per element, attributes as name/value pairs
// (values quoted and escaped as the format writes them).
#include "platform/report/template.h"

#include <QByteArray>
#include <QString>

#include <initializer_list>
#include <utility>

namespace orbek::test {

class TemplateText {
public:
    using Attrs = std::initializer_list<std::pair<const char*, QString>>;

    // Starts with the version line (another first line for tests of refusals).
    explicit TemplateText(const QString& firstLine = QString::fromLatin1(report::kTemplateVersionLine))
        : text_(firstLine + u'\n') {}

    // Any element line: its kind and attributes.
    TemplateText& element(const char* kind, Attrs attrs = {}) {
        text_ += QString::fromLatin1(kind);
        for (const auto& [name, value] : attrs) text_ += u' ' + QString::fromLatin1(name) + u'=' + report::templateValue(value);
        text_ += u'\n';
        return *this;
    }
    TemplateText& report(Attrs attrs) { return element("report", attrs); }
    TemplateText& page(Attrs attrs) { return element("page", attrs); }
    TemplateText& band(const char* kind, double heightMm, Attrs more = {}) {
        text_ += QStringLiteral("band kind=%1 height=%2").arg(QString::fromLatin1(kind)).arg(heightMm);
        return element("", more);
    }
    TemplateText& label(double left, double top, double width, const QString& caption, Attrs more = {}) {
        return item("label", left, top, width, more, {"caption", caption});
    }
    TemplateText& field(double left, double top, double width, const QString& pipeline, const QString& name,
                        Attrs more = {}) {
        text_ += QStringLiteral("field pipeline=%1").arg(report::templateValue(pipeline));
        return item("", left, top, width, more, {"field", name});
    }
    // A raw line, as written.
    TemplateText& line(const QString& raw) {
        text_ += raw + u'\n';
        return *this;
    }

    QString text() const { return text_; }
    QByteArray bytes() const { return text_.toUtf8(); }

private:
    TemplateText& item(const char* kind, double left, double top, double width, Attrs more,
                       std::pair<const char*, QString> main) {
        text_ += QString::fromLatin1(kind);
        text_ += QStringLiteral(" left=%1 top=%2 width=%3 height=5").arg(left).arg(top).arg(width);
        text_ += u' ' + QString::fromLatin1(main.first) + u'=' + report::templateValue(main.second);
        return element("", more);
    }
    QString text_;
};

} // namespace orbek::test
