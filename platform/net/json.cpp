#include "platform/net/json.h"

#include <string>

namespace orbek::net {

std::size_t jsonNesting(std::string_view text) {
    std::size_t depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

Json parseAnswer(std::string_view text, std::size_t maxDepth) {
    if (jsonNesting(text) > maxDepth)
        throw Json::parse_error::create(
            101, 0, "o texto aninha mais de " + std::to_string(maxDepth) + " níveis de listas e objetos", nullptr);
    return Json::parse(text);
}

Json parseAnswerOrDiscarded(std::string_view text, std::size_t maxDepth) {
    if (jsonNesting(text) > maxDepth) return Json(Json::value_t::discarded);
    return Json::parse(text, nullptr, false);
}

namespace {

void maskValues(Json& j, const std::function<bool(std::string_view)>& secret, const std::string& mask) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (secret(it.key()) && !it.value().is_null()) it.value() = mask;
            else maskValues(it.value(), secret, mask);
        }
    } else if (j.is_array()) {
        for (Json& e : j) maskValues(e, secret, mask);
    }
}

// The end of the JSON string that opens at text[i] ('"'): one past its closing quote, or the
// text's size when it is cut inside it.
std::size_t stringEnd(std::string_view text, std::size_t i) {
    for (std::size_t k = i + 1; k < text.size(); ++k) {
        if (text[k] == '\\') ++k;
        else if (text[k] == '"') return k + 1;
    }
    return text.size();
}

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The end of the JSON value that starts at text[i]: a string, a list or object with all it holds,
// or a number or word; the text's size when it is cut inside it.
std::size_t valueEnd(std::string_view text, std::size_t i) {
    const std::size_t n = text.size();
    if (i >= n) return n;
    if (text[i] == '"') return stringEnd(text, i);
    if (text[i] == '{' || text[i] == '[') {
        std::size_t depth = 0;
        for (std::size_t k = i; k < n; ++k) {
            const char c = text[k];
            if (c == '"') {
                k = stringEnd(text, k) - 1;
            } else if (c == '{' || c == '[') {
                ++depth;
            } else if (c == '}' || c == ']') {
                if (--depth == 0) return k + 1;
            }
        }
        return n;
    }
    std::size_t k = i;
    while (k < n && !blank(text[k]) && text[k] != ',' && text[k] != '}' && text[k] != ']') ++k;
    return k;
}

// The masking of a text that cannot be read: a scan of its quoted keys, without recursion.
std::string maskUnread(std::string_view text, const std::function<bool(std::string_view)>& secret,
                       const std::string& maskText) {
    std::string out;
    out.reserve(text.size());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        if (text[i] != '"') {
            out += text[i++];
            continue;
        }
        const std::size_t end = stringEnd(text, i);
        out.append(text, i, end - i);
        const bool closed = end > i + 1 && text[end - 1] == '"' && end - i >= 2;
        std::size_t k = end;
        while (k < n && blank(text[k])) ++k;
        if (!closed || k >= n || text[k] != ':' || !secret(text.substr(i + 1, end - i - 2))) {
            i = end;
            continue;
        }
        ++k;
        while (k < n && blank(text[k])) ++k;
        out.append(text, end, k - end);
        const std::size_t fim = valueEnd(text, k);
        if (text.substr(k, fim - k) == "null") out += "null";
        else out += maskText;
        i = fim;
    }
    return out;
}

}  // namespace

std::string maskJsonSecrets(std::string_view text, const std::function<bool(std::string_view)>& secret,
                            std::string_view mask) {
    const std::string maskText = Json(std::string(mask)).dump();
    Json j = parseAnswerOrDiscarded(text);
    if (!j.is_discarded()) {
        maskValues(j, secret, std::string(mask));
        return j.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    return maskUnread(text, secret, maskText);
}

}  // namespace orbek::net
