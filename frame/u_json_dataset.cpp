#include "frame/u_json_dataset.h"

#include "platform/db/dataset.h"
#include "platform/db/value.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace orbek {

namespace {

std::string lowerAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string trimmedLower(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return lowerAscii(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

// A floating-point number in the shortest general form with up to 15 significant digits; whole
// values as plain digits.
net::Json floatNumber(double v) {
    if (!std::isfinite(v)) return 0;
    const double rounded = db::readNumber(db::generalNumber(v, 15)).value_or(v);
    if (rounded == std::trunc(rounded) && std::fabs(rounded) < 1e15)
        return static_cast<std::int64_t>(rounded);
    return rounded;  // the shortest text that reads back as this double has at most 15 digits
}

std::string two(int v) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", v);
    return b;
}

std::string dateText(const db::DateTime& d) {
    int y, m, day, h, n, s, ms;
    d.decode(y, m, day, h, n, s, ms);
    char b[16];
    std::snprintf(b, sizeof b, "%04d-", y);
    return b + two(m) + "-" + two(day);
}

std::string timeText(const db::DateTime& d) {
    int y, m, day, h, n, s, ms;
    d.decode(y, m, day, h, n, s, ms);
    return two(h) + ":" + two(n) + ":" + two(s);
}

net::Json fieldValue(const db::Field& f) {
    using db::FieldType;
    switch (f.dataType()) {
    case FieldType::String:
    case FieldType::Memo:
        return f.isNull() ? std::string() : f.value().toString();
    case FieldType::Integer:
    case FieldType::LargeInt:
        return f.isNull() ? 0 : f.asLargeInt();
    case FieldType::Float:
        return f.isNull() ? net::Json(0) : floatNumber(f.asFloat());
    case FieldType::Boolean: {
        const bool v = !f.isNull() && f.asBoolean();
        if (trimmedLower(f.origin()) == "integer") return v ? 1 : 0;
        return v;
    }
    case FieldType::Date:
        return f.isNull() ? net::Json(nullptr) : net::Json(dateText(f.asDateTime()));
    case FieldType::Time:
        return f.isNull() ? net::Json(nullptr) : net::Json(timeText(f.asDateTime()));
    case FieldType::DateTime:
        return f.isNull() ? net::Json(nullptr)
                          : net::Json(dateText(f.asDateTime()) + " " + timeText(f.asDateTime()));
    case FieldType::Blob: {
        net::Json bytes = net::Json::array();
        if (!f.isNull())
            for (std::uint8_t b : f.asBytes()) bytes.push_back(b);
        return bytes;
    }
    default:
        throw EConversorJSON("Cannot find type for field \"" + lowerAscii(f.FieldName()) + "\"");
    }
}

net::Json rowObject(const db::DataSet& ds) {
    net::Json object = net::Json::object();
    for (int i = 0; i < ds.FieldCount(); ++i) {
        const db::Field& f = ds.Fields(i);
        object[lowerAscii(f.FieldName())] = fieldValue(f);
    }
    return object;
}

db::DataSet& required(db::DataSet* dataSet) {
    if (!dataSet) throw EConversorJSON("DataSet Uninformed.");
    return *dataSet;
}

}  // namespace

std::optional<net::Json> DataSetParaJSONObject(db::DataSet* dataSet) {
    db::DataSet& ds = required(dataSet);
    if (ds.IsEmpty()) return std::nullopt;
    return rowObject(ds);
}

std::optional<net::Json> DataSetParaJSONArray(db::DataSet* dataSet) {
    db::DataSet& ds = required(dataSet);
    if (ds.IsEmpty()) return std::nullopt;
    const db::Bookmark where = ds.GetBookmark();
    ds.DisableControls();
    auto restore = [&] {
        if (ds.BookmarkValid(where)) ds.GotoBookmark(where);
        ds.EnableControls();
    };
    net::Json rows = net::Json::array();
    try {
        for (ds.First(); !ds.Eof(); ds.Next()) rows.push_back(rowObject(ds));
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return rows;
}

void AdicionaPar(net::Json& objeto, const std::string& chave, const std::optional<net::Json>& valor) {
    if (valor) objeto[chave] = *valor;
}

}  // namespace orbek
