#pragma once
// Display formats of report fields, written the way the plant's layouts give them: number masks
// such as "#,##0.00" and date masks such as "dd/mm/yyyy hh:nn". Output is always pt-BR
// ("1.234,50", "31/12/2024"), never the workstation's locale.
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace orbek::report {

// A number through a mask: '0' digit, '#' optional digit, '.' decimal separator, ',' (anywhere
// in the integer part) thousands grouping, text in quotes literal, up to three sections
// "positive;negative;zero". Halves round away from zero on the number's 15-digit decimal form.
// An empty mask gives the general form (floatToText).
QString formatFloat(double value, const QString& mask);

// General form of a number: up to 15 significant digits, ',' as decimal separator, "1E20".
QString floatToText(double value);

// A date-time through a mask: d dd ddd dddd, m mm mmm mmmm (minutes after h/hh), yy yyyy,
// h hh, n nn, s ss, z zzz, "/" and ":" as themselves, text in quotes literal.
QString formatDateTime(const QDateTime& value, const QString& mask);

// A field value as a report shows it: NULL as empty; numbers and dates through the mask when
// one is given; otherwise numbers in the general form, dates "dd/mm/yyyy" (with " hh:nn:ss" when
// the time is not midnight).
QString displayText(const QVariant& value, const QString& mask);

} // namespace orbek::report
