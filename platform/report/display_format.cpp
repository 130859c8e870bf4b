/*
 * Turns numbers, dates and variants into pt-BR text, by mask or in a default form. displayText
 * picks the path from the variant's type. For numbers, formatFloat takes the parsed mask from a
 * small per-thread cache, chooses the positive, negative or zero section, and applyNumberMask
 * fills its placeholders with digits from fixedDigits. For dates, formatDateTime reads the mask
 * from left to right on every call. Rounding happens on decimal digits held as text, not on the
 * binary value.
 */
#include "platform/report/display_format.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace orbek::report {
namespace {

// Integer and fraction digits of |value| rounded to `decimals`, halves away from zero, taken from
// the number's 15 significant decimal digits (so 1.005 rounds to 1.01 as the user reads it).
// The integer part is empty for zero. Worked in bytes: grids and labels format a number per cell.
void fixedDigits(double value, int decimals, QString& integer, QString& fraction) {
    // Fifteen significant digits: one before the point, fourteen after.
    char e[40];  // d.dddddddddddddde+XX
    const double magnitude = std::fabs(value);
    // The C++ conversion rounds an exact half to even, Qt's away from zero: a value whose 16th
    // digit is an exact 5 takes Qt's digits.
    char d16[40];
    const char* fim16 = std::to_chars(d16, d16 + sizeof d16, magnitude, std::chars_format::scientific, 15).ptr;
    const std::string_view texto16(d16, static_cast<std::size_t>(fim16 - d16));
    const char* fim = e;
    // The character before 'e' is the 16th significant digit, the one that decides how the
    // 15-digit form rounds.
    if (texto16[texto16.find('e') - 1] == '5') {
        const QByteArray q = QString::number(magnitude, 'e', 14).toLatin1();
        const std::size_t n = std::min(sizeof e, static_cast<std::size_t>(q.size()));
        std::copy_n(q.constData(), n, e);
        fim = e + n;
    } else {
        fim = std::to_chars(e, e + sizeof e, magnitude, std::chars_format::scientific, 14).ptr;
    }
    const std::string_view texto(e, static_cast<std::size_t>(fim - e));
    const std::size_t ePos = texto.find('e');
    std::string digits;
    digits.reserve(16);
    digits += texto[0];
    digits.append(texto.substr(2, ePos - 2));
    // from_chars accepts a minus sign but not a plus, so the '+' of "e+03" is stepped over first.
    int expoente = 0;
    const char* inicioExpoente = e + ePos + 1;
    if (*inicioExpoente == '+') ++inicioExpoente;
    std::from_chars(inicioExpoente, fim, expoente);
    // 1234.5 is 1.2345e+03, so four digits stand before the point; 0.05 is 5e-02, which gives -1,
    // meaning one zero between the point and the first digit.
    const int pointPos = expoente + 1;  // digits before the decimal point
    const int nDigits = static_cast<int>(digits.size());
    std::string inteira, fracao;
    if (pointPos > 0) {
        inteira = digits.substr(0, static_cast<std::size_t>(std::min(pointPos, nDigits)));
        // Pads numbers longer than the 15 digits: 1E20 has pointPos 21 and gets six more zeros.
        inteira.resize(static_cast<std::size_t>(pointPos), '0');
        if (pointPos < nDigits) fracao = digits.substr(static_cast<std::size_t>(pointPos));
    } else {
        fracao.assign(static_cast<std::size_t>(-pointPos), '0');
        fracao += digits;
    }
    if (decimals < 0) decimals = 0;
    if (static_cast<int>(fracao.size()) > decimals) {
        // The first dropped digit alone decides. 1.005 with two decimals has fraction
        // 00500000000000; its third digit is 5, so 100 becomes 101 and the result is 1 and 01.
        const bool up = fracao[static_cast<std::size_t>(decimals)] >= '5';
        fracao.resize(static_cast<std::size_t>(decimals));
        if (up) {
            // The carry runs over both parts as one digit string, so it can cross the decimal
            // point.
            std::string all = inteira + fracao;
            int i = static_cast<int>(all.size()) - 1;
            for (; i >= 0; --i) {
                if (all[static_cast<std::size_t>(i)] == '9') {
                    all[static_cast<std::size_t>(i)] = '0';
                } else {
                    ++all[static_cast<std::size_t>(i)];
                    break;
                }
            }
            // Each digit was a 9, or there was none at all. 9.995 with two decimals goes 999, 000,
            // 1000 and splits into 10 and 00; 0.5 with no decimals starts from an empty string and
            // becomes 1.
            if (i < 0)
                all.insert(all.begin(), '1');
            inteira = all.substr(0, all.size() - static_cast<std::size_t>(decimals));
            fracao = all.substr(all.size() - static_cast<std::size_t>(decimals));
        }
    }
    // From here the fraction has exactly `decimals` digits, which callers rely on when they trim
    // or compare it.
    fracao.resize(static_cast<std::size_t>(std::max(decimals, static_cast<int>(fracao.size()))), '0');
    const std::size_t lead = inteira.find_first_not_of('0');
    inteira.erase(0, lead == std::string::npos ? inteira.size() : lead);
    integer = QString::fromLatin1(inteira.data(), static_cast<qsizetype>(inteira.size()));
    fraction = QString::fromLatin1(fracao.data(), static_cast<qsizetype>(fracao.size()));
}

// Splits a mask into its ';' sections, keeping quoted text intact.
QStringList sections(const QString& mask) {
    // The quotes stay in the text because parseNumberMask needs them to recognise literals. The
    // list has at least one entry, even for an empty mask, so a caller may read the first one
    // unchecked.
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

// A piece of a number mask in output order. Grouping commas make no token; they only set
// NumberMask::thousands.
struct Token {
    enum Kind { Literal, Digit, Point } kind;
    QString text;  // literal text, or "0"/"#"
};

// Limits gathered from one section. "#,##0.00" gives intPlaceholders 4, minInt 1, maxFrac 2,
// minFrac 2 and thousands set; "0.0#" gives maxFrac 2 and minFrac 1, so the last decimal shows
// only when it is not zero.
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
            // Stops on the closing quote, which the loop's own increment then skips. An unclosed
            // quote takes the rest of the section as literal.
            i = stop;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            m.tokens.push_back({Token::Digit, QString(c)});
            if (afterPoint) {
                ++m.maxFrac;
                // A '0' makes the '#' places before it in the fraction compulsory too: ".#0"
                // requires two decimals.
                if (c == QLatin1Char('0'))
                    m.minFrac = m.maxFrac;
            } else {
                ++m.intPlaceholders;
                sawIntZero = sawIntZero || c == QLatin1Char('0');
                // Once a '0' has been seen, each later integer place counts as compulsory, even a
                // '#': "0##" shows 5 as 005.
                if (sawIntZero)
                    ++m.minInt;
            }
        } else if (c == QLatin1Char('.') && !afterPoint) {
            // Only the first point separates the decimals; a further one falls through to the
            // literal branch.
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

// Lays the rounded digits of |value| over the mask's tokens. The sign is written only when
// withSign is set, because a negative section brings its own marks. Example: -1234.5 through "R$
// #,##0.00" gives "R$ -1.234,50", the minus standing directly before the first digit.
QString applyNumberMask(const NumberMask& m, double value, bool withSign) {
    QString integer, fraction;
    fixedDigits(value, m.maxFrac, integer, fraction);
    while (fraction.size() > m.minFrac && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (integer.size() < m.minInt)
        integer = integer.rightJustified(m.minInt, QLatin1Char('0'));
    // Tested on the rounded digits, so -0.001 through "0.00" shows 0,00 without a minus. An empty
    // part counts as zero.
    const bool allZero = integer.count(QLatin1Char('0')) == integer.size() &&
                         fraction.count(QLatin1Char('0')) == fraction.size();
    const bool sign = withSign && !allZero;

    QString out;
    auto emitDigit = [&](int i) {
        out += integer[i];
        // Groups are counted from the right end of the integer, so they don't depend on where the
        // mask has its commas: in 1234567 a dot follows the digits with 6 and 3 others to their
        // right.
        const int fromRight = integer.size() - 1 - i;
        if (m.thousands && fromRight > 0 && fromRight % 3 == 0)
            out += QLatin1Char('.');
    };
    // Positive when the number is longer than the mask, negative when shorter. 1234567 through "0"
    // gives 6, and 5 through "#,##0" gives -3, leaving the first three placeholders blank.
    const int shift = integer.size() - m.intPlaceholders;  // digits beyond the placeholders
    int placeholder = 0, fracIndex = 0;
    bool afterPoint = false, signDone = !sign;
    for (const Token& t : m.tokens) {
        if (t.kind == Token::Literal) {
            out += t.text;
        } else if (t.kind == Token::Point) {
            // With no integer placeholder the whole integer part comes out at the point: 12.5
            // through ".00" gives 12,50.
            if (m.intPlaceholders == 0) {
                if (!signDone) {
                    out += QLatin1Char('-');
                    signDone = true;
                }
                for (int i = 0; i < integer.size(); ++i)
                    emitDigit(i);
            }
            afterPoint = true;
            // Trimming may have emptied the fraction; 3 through "0.##" then ends without a comma.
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
                // The first placeholder also writes the surplus leading digits, so a short mask
                // does not cut the number.
                for (int i = 0; i < shift; ++i)
                    emitDigit(i);
            }
            const int index = placeholder + shift;
            if (index >= 0)
                emitDigit(index);
            ++placeholder;
        }
    }
    // The section had neither a digit place nor a point to put the sign at, so it goes in front of
    // the literals.
    if (!signDone)
        out.prepend(QLatin1Char('-'));
    return out;
}

const char* const kShortMonths[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                    "jul", "ago", "set", "out", "nov", "dez"};
const char* const kLongMonths[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                   "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
// Sunday comes first because the index is dayOfWeek() % 7, and Qt numbers Monday 1 to Sunday 7.
const char* const kShortDays[] = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
const char* const kLongDays[] = {"domingo",      "segunda-feira", "terça-feira", "quarta-feira",
                                 "quinta-feira", "sexta-feira",   "sábado"};

QString two(int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }

// formatDateTime calls this for a lone 'c', and this calls it back; the recursion ends because
// neither mask here contains a 'c'.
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
        // Reading the exponent as a number drops its plus sign and leading zeros: 1.5e-07 becomes
        // 1,5E-7.
        const int exponent = s.mid(e + 1).toInt();
        s = s.left(e) + QLatin1Char('E') + QString::number(exponent);
    }
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

namespace {

// A mask's sections parsed: positive, negative (when given) and zero (when given).
struct MascaraNumero {
    QString mask;
    NumberMask positive, negative, zero;
    bool hasNegative = false, hasZero = false;
};

// The masks parsed last on this thread: a grid or a label formats many numbers with one mask.
const MascaraNumero& mascaraNumero(const QString& mask) {
    constexpr std::size_t kGuardadas = 8;
    thread_local MascaraNumero guardadas[kGuardadas];
    thread_local std::size_t proxima = 0;
    for (const MascaraNumero& m : guardadas)
        if (!m.mask.isEmpty() && m.mask == mask)
            return m;
    MascaraNumero& m = guardadas[proxima];
    proxima = (proxima + 1) % kGuardadas;
    const QStringList parts = sections(mask);
    m.positive = parseNumberMask(parts[0]);
    // An empty section counts as not given: "0.00;;0" leaves negatives to the positive section
    // with a minus.
    m.hasNegative = parts.size() >= 2 && !parts[1].isEmpty();
    m.negative = m.hasNegative ? parseNumberMask(parts[1]) : NumberMask();
    m.hasZero = parts.size() >= 3 && !parts[2].isEmpty();
    m.zero = m.hasZero ? parseNumberMask(parts[2]) : NumberMask();
    m.mask = mask;
    return m;
}

} // namespace

QString formatFloat(double value, const QString& mask) {
    if (mask.isEmpty() || !std::isfinite(value))
        return floatToText(value);
    const MascaraNumero& m = mascaraNumero(mask);
    // Zero is judged after rounding to the positive section's decimals: 0.004 through
    // 0.00;-0.00;"zero" shows zero, while 0.005 shows 0,01.
    if (m.hasZero) {
        QString integer, fraction;
        fixedDigits(value, m.positive.maxFrac, integer, fraction);
        if (integer.isEmpty() && fraction.count(QLatin1Char('0')) == fraction.size())
            return applyNumberMask(m.zero, 0.0, false);
    }
    // -5 through "0.00;(0.00)" gives (5,00).
    if (value < 0 && m.hasNegative)
        return applyNumberMask(m.negative, value, false);
    return applyNumberMask(m.positive, value, value < 0);
}

QString formatDateTime(const QDateTime& value, const QString& mask) {
    const QDate d = value.date();
    const QTime t = value.time();
    QString out;
    // Tells minutes from months: in "dd/mm/yyyy hh:mm" the first mm is the month, the second the
    // minutes. Separators and quoted text leave the flag alone, and any other letter clears it. A
    // run of three or more m is a month name even after an hour.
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
        // Without a mask an integer prints all its digits; with one it passes through double and
        // the 15 digits of fixedDigits.
        return mask.isEmpty() ? value.toString() : formatFloat(value.toDouble(), mask);
    case QMetaType::QDate:
        return formatDateTime(QDateTime(value.toDate(), QTime(0, 0)),
                              mask.isEmpty() ? QStringLiteral("dd/mm/yyyy") : mask);
    case QMetaType::QDateTime:
        return mask.isEmpty() ? defaultDateTime(value.toDateTime()) : formatDateTime(value.toDateTime(), mask);
    case QMetaType::QTime:
        // formatDateTime needs a full date-time, so the time is put on a fixed day, which shows
        // only if the mask asks for date parts.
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
