#include "platform/report/display_format.h"

#include <QDate>
#include <QTime>

#include <cmath>

namespace orbek::report {
namespace {

// Integer and fraction digits of |value| rounded to `decimals`, halves away from zero, taken from
// the number's 15 significant decimal digits (so 1.005 rounds to 1.01 as the user reads it).
// The integer part is empty for zero.
void fixedDigits(double value, int decimals, QString& integer, QString& fraction) {
    const QString e = QString::number(std::fabs(value), 'e', 14);  // d.dddddddddddddde+XX
    const int ePos = e.indexOf(QLatin1Char('e'));
    const QString digits = e.left(1) + e.mid(2, ePos - 2);
    const int pointPos = e.mid(ePos + 1).toInt() + 1;  // digits before the decimal point
    if (pointPos > 0) {
        integer = digits.left(pointPos).leftJustified(pointPos, QLatin1Char('0'));
        fraction = pointPos < digits.size() ? digits.mid(pointPos) : QString();
    } else {
        integer.clear();
        fraction = QString(-pointPos, QLatin1Char('0')) + digits;
    }
    if (fraction.size() > decimals) {
        const bool up = fraction[decimals] >= QLatin1Char('5');
        fraction.truncate(decimals);
        if (up) {
            QString all = integer + fraction;
            int i = all.size() - 1;
            for (; i >= 0; --i) {
                if (all[i] == QLatin1Char('9')) {
                    all[i] = QLatin1Char('0');
                } else {
                    all[i] = QChar(all[i].unicode() + 1);
                    break;
                }
            }
            if (i < 0)
                all.prepend(QLatin1Char('1'));
            integer = all.left(all.size() - decimals);
            fraction = all.right(decimals);
        }
    }
    fraction = fraction.leftJustified(decimals, QLatin1Char('0'));
    int lead = 0;
    while (lead < integer.size() && integer[lead] == QLatin1Char('0'))
        ++lead;
    integer = integer.mid(lead);
}

// Splits a mask into its ';' sections, keeping quoted text intact.
QStringList sections(const QString& mask) {
    QStringList out;
    QString current;
    QChar quote;
    for (const QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            out << current;
            current.clear();
            continue;
        }
        current += c;
    }
    out << current;
    return out;
}

struct Token {
    enum Kind { Literal, Digit, Point } kind;
    QString text;  // literal text, or "0"/"#"
};

struct NumberMask {
    std::vector<Token> tokens;
    bool thousands = false;
    int intPlaceholders = 0, minInt = 0, maxFrac = 0, minFrac = 0;
};

NumberMask parseNumberMask(const QString& section) {
    NumberMask m;
    bool afterPoint = false, sawIntZero = false;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int end = section.indexOf(c, i + 1);
            const int stop = end < 0 ? section.size() : end;
            m.tokens.push_back({Token::Literal, section.mid(i + 1, stop - i - 1)});
            i = stop;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            m.tokens.push_back({Token::Digit, QString(c)});
            if (afterPoint) {
                ++m.maxFrac;
                if (c == QLatin1Char('0'))
                    m.minFrac = m.maxFrac;
            } else {
                ++m.intPlaceholders;
                sawIntZero = sawIntZero || c == QLatin1Char('0');
                if (sawIntZero)
                    ++m.minInt;
            }
        } else if (c == QLatin1Char('.') && !afterPoint) {
            afterPoint = true;
            m.tokens.push_back({Token::Point, {}});
        } else if (c == QLatin1Char(',')) {
            m.thousands = true;
        } else {
            m.tokens.push_back({Token::Literal, QString(c)});
        }
    }
    return m;
}

QString applyNumberMask(const NumberMask& m, double value, bool withSign) {
    QString integer, fraction;
    fixedDigits(value, m.maxFrac, integer, fraction);
    while (fraction.size() > m.minFrac && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (integer.size() < m.minInt)
        integer = integer.rightJustified(m.minInt, QLatin1Char('0'));
    const bool allZero = integer.count(QLatin1Char('0')) == integer.size() &&
                         fraction.count(QLatin1Char('0')) == fraction.size();
    const bool sign = withSign && !allZero;

    QString out;
    auto emitDigit = [&](int i) {
        out += integer[i];
        const int fromRight = integer.size() - 1 - i;
        if (m.thousands && fromRight > 0 && fromRight % 3 == 0)
            out += QLatin1Char('.');
    };
    const int shift = integer.size() - m.intPlaceholders;  // digits beyond the placeholders
    int placeholder = 0, fracIndex = 0;
    bool afterPoint = false, signDone = !sign;
    for (const Token& t : m.tokens) {
        if (t.kind == Token::Literal) {
            out += t.text;
        } else if (t.kind == Token::Point) {
            if (m.intPlaceholders == 0) {
                if (!signDone) {
                    out += QLatin1Char('-');
                    signDone = true;
                }
                for (int i = 0; i < integer.size(); ++i)
                    emitDigit(i);
            }
            afterPoint = true;
            if (!fraction.isEmpty())
                out += QLatin1Char(',');
        } else if (afterPoint) {
            if (fracIndex < fraction.size())
                out += fraction[fracIndex];
            ++fracIndex;
        } else {
            if (placeholder == 0) {
                if (!signDone) {
                    out += QLatin1Char('-');
                    signDone = true;
                }
                for (int i = 0; i < shift; ++i)
                    emitDigit(i);
            }
            const int index = placeholder + shift;
            if (index >= 0)
                emitDigit(index);
            ++placeholder;
        }
    }
    if (!signDone)
        out.prepend(QLatin1Char('-'));
    return out;
}

const char* const kShortMonths[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                    "jul", "ago", "set", "out", "nov", "dez"};
const char* const kLongMonths[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                   "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
const char* const kShortDays[] = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
const char* const kLongDays[] = {"domingo",      "segunda-feira", "terça-feira", "quarta-feira",
                                 "quinta-feira", "sexta-feira",   "sábado"};

QString two(int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }

QString defaultDateTime(const QDateTime& dt) {
    QString s = formatDateTime(dt, QStringLiteral("dd/mm/yyyy"));
    if (dt.time() != QTime(0, 0))
        s += formatDateTime(dt, QStringLiteral(" hh:nn:ss"));
    return s;
}

} // namespace

QString floatToText(double value) {
    if (!std::isfinite(value))
        return QString::number(value);
    QString s = QString::number(value, 'g', 15);
    const int e = s.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        const int exponent = s.mid(e + 1).toInt();
        s = s.left(e) + QLatin1Char('E') + QString::number(exponent);
    }
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

QString formatFloat(double value, const QString& mask) {
    if (mask.isEmpty() || !std::isfinite(value))
        return floatToText(value);
    const QStringList parts = sections(mask);
    const NumberMask positive = parseNumberMask(parts[0]);
    if (parts.size() >= 3 && !parts[2].isEmpty()) {
        QString integer, fraction;
        fixedDigits(value, positive.maxFrac, integer, fraction);
        if (integer.isEmpty() && fraction.count(QLatin1Char('0')) == fraction.size())
            return applyNumberMask(parseNumberMask(parts[2]), 0.0, false);
    }
    if (value < 0 && parts.size() >= 2 && !parts[1].isEmpty())
        return applyNumberMask(parseNumberMask(parts[1]), value, false);
    return applyNumberMask(positive, value, value < 0);
}

QString formatDateTime(const QDateTime& value, const QString& mask) {
    const QDate d = value.date();
    const QTime t = value.time();
    QString out;
    bool lastWasHour = false;
    for (int i = 0; i < mask.size();) {
        const QChar c = mask[i];
        const QChar lower = c.toLower();
        int run = 1;
        while (i + run < mask.size() && mask[i + run].toLower() == lower)
            ++run;
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int end = mask.indexOf(c, i + 1);
            const int stop = end < 0 ? mask.size() : end;
            out += mask.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        bool hour = false;
        if (lower == QLatin1Char('d')) {
            if (run == 1) out += QString::number(d.day());
            else if (run == 2) out += two(d.day());
            else if (run == 3) out += QString::fromUtf8(kShortDays[d.dayOfWeek() % 7]);
            else out += QString::fromUtf8(kLongDays[d.dayOfWeek() % 7]);
        } else if (lower == QLatin1Char('m') && lastWasHour && run <= 2) {
            out += run == 1 ? QString::number(t.minute()) : two(t.minute());
        } else if (lower == QLatin1Char('m')) {
            if (run == 1) out += QString::number(d.month());
            else if (run == 2) out += two(d.month());
            else if (run == 3) out += QString::fromUtf8(kShortMonths[d.month() - 1]);
            else out += QString::fromUtf8(kLongMonths[d.month() - 1]);
        } else if (lower == QLatin1Char('y')) {
            out += run <= 2 ? two(d.year() % 100) : QString::number(d.year()).rightJustified(4, QLatin1Char('0'));
        } else if (lower == QLatin1Char('h')) {
            out += run == 1 ? QString::number(t.hour()) : two(t.hour());
            hour = true;
        } else if (lower == QLatin1Char('n')) {
            out += run == 1 ? QString::number(t.minute()) : two(t.minute());
        } else if (lower == QLatin1Char('s')) {
            out += run == 1 ? QString::number(t.second()) : two(t.second());
        } else if (lower == QLatin1Char('z')) {
            out += run < 3 ? QString::number(t.msec()) : QString::number(t.msec()).rightJustified(3, QLatin1Char('0'));
        } else if (lower == QLatin1Char('c') && run == 1) {
            out += defaultDateTime(value);
        } else {
            out += QString(run, c);
        }
        if (hour)
            lastWasHour = true;
        else if (lower.isLetter())
            lastWasHour = false;
        i += run;
    }
    return out;
}

QString displayText(const QVariant& value, const QString& mask) {
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return mask.isEmpty() ? floatToText(value.toDouble()) : formatFloat(value.toDouble(), mask);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return mask.isEmpty() ? value.toString() : formatFloat(value.toDouble(), mask);
    case QMetaType::QDate:
        return formatDateTime(QDateTime(value.toDate(), QTime(0, 0)),
                              mask.isEmpty() ? QStringLiteral("dd/mm/yyyy") : mask);
    case QMetaType::QDateTime:
        return mask.isEmpty() ? defaultDateTime(value.toDateTime()) : formatDateTime(value.toDateTime(), mask);
    case QMetaType::QTime:
        return formatDateTime(QDateTime(QDate(1899, 12, 30), value.toTime()),
                              mask.isEmpty() ? QStringLiteral("hh:nn:ss") : mask);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

} // namespace orbek::report
