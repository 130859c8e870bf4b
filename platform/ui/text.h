#pragma once
// Texts between the rule units (UTF-8 std::string) and the screens (QString).
#include <QString>

#include <string>

namespace orbek::ui {

inline QString qs(const std::string& s) { return QString::fromStdString(s); }
// A literal of the source (UTF-8) as a QString.
inline QString u(const char* s) { return QString::fromUtf8(s); }
inline QString u(const std::string& s) { return QString::fromStdString(s); }

} // namespace orbek::ui
