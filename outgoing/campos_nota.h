#pragma once
// The fields of a note or item row as the stand-alone note rules read them: a missing or null
// field reads as empty text or 0, a blank one as empty.
#include "platform/db/db.h"

#include <string>

namespace orbek::campos_nota {

inline std::string texto(db::DataSet& d, const char* Campo) {
    db::Field* f = d.FindField(Campo);
    return f && !f->isNull() ? f->asString() : std::string();
}
inline double numero(db::DataSet& d, const char* Campo) {
    db::Field* f = d.FindField(Campo);
    return f && !f->isNull() ? f->asFloat() : 0;
}
inline bool vazio(db::DataSet& d, const char* Campo) {
    return texto(d, Campo).find_first_not_of(' ') == std::string::npos;
}
// The text without the spaces around it.
inline std::string apara(const std::string& s) {
    const auto i = s.find_first_not_of(' ');
    if (i == std::string::npos) return {};
    return s.substr(i, s.find_last_not_of(' ') - i + 1);
}

} // namespace orbek::campos_nota
