/*
 * Keeps a list of text lines and tells one listener when it changes. A method that edits the list
 * then hands changed() the first index it touched, which lowers firstChanged_ and either notifies
 * at once or, between BeginUpdate and EndUpdate, waits for the outermost EndUpdate. The listener
 * has to read firstChanged() during the call, because notify() resets it right after.
 */
#include "platform/db/lines.h"

#include "platform/db/errors.h"
#include "platform/db/field.h"

#include <algorithm>

namespace orbek::db {

const std::string& Lines::operator[](int i) const {
    if (i < 0 || i >= Count()) throw DatabaseError("Índice de linha fora dos limites (" + std::to_string(i) + ").");
    return lines_[static_cast<size_t>(i)];
}

void Lines::setStrings(int i, std::string line) {
    (void)(*this)[i];
    lines_[static_cast<size_t>(i)] = std::move(line);
    changed(static_cast<size_t>(i));
}

void Lines::Add(std::string line) {
    lines_.push_back(std::move(line));
    changed(lines_.size() - 1);
}

void Lines::Insert(int i, std::string line) {
    // An index equal to Count() is accepted here and appends.
    if (i < 0 || i > Count()) throw DatabaseError("Índice de linha fora dos limites (" + std::to_string(i) + ").");
    lines_.insert(lines_.begin() + i, std::move(line));
    changed(static_cast<size_t>(i));
}

void Lines::Delete(int i) {
    (void)(*this)[i];
    lines_.erase(lines_.begin() + i);
    changed(static_cast<size_t>(i));
}

void Lines::Clear() {
    // An empty list stays silent, so the listener does no work for it.
    if (lines_.empty()) return;
    lines_.clear();
    changed(0);
}

std::string Lines::Text() const {
    std::string out;
    for (const auto& l : lines_) {
        out += l;
        out += '\n';
    }
    return out;
}

void Lines::setText(std::string_view text) {
    std::vector<std::string> v;
    size_t i = 0;
    while (i < text.size()) {
        size_t j = i;
        while (j < text.size() && text[j] != '\n' && text[j] != '\r') ++j;
        v.emplace_back(text.substr(i, j - i));
        // "\r\n" is one break: "a\r\nb" gives "a" and "b". A break at the very end adds no empty
        // line, so "a\n" is one line.
        if (j < text.size() && text[j] == '\r' && j + 1 < text.size() && text[j + 1] == '\n') ++j;
        i = j + 1;
    }
    setLines(std::move(v));
}

void Lines::setLines(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    changed(0);
}

int Lines::IndexOf(std::string_view line) const {
    for (size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i] == line) return static_cast<int>(i);
    return -1;
}

std::string Lines::Values(std::string_view name) const {
    for (const auto& l : lines_) {
        auto eq = l.find('=');
        // Splits at the first "=", so "X=a=b" gives "a=b".
        if (eq != std::string::npos && sameName(std::string_view(l).substr(0, eq), name)) return l.substr(eq + 1);
    }
    return {};
}

void Lines::setValues(std::string_view name, const std::string& value) {
    for (size_t i = 0; i < lines_.size(); ++i) {
        std::string& l = lines_[i];
        auto eq = l.find('=');
        if (eq != std::string::npos && sameName(std::string_view(l).substr(0, eq), name)) {
            l = std::string(name) + "=" + value;
            changed(i);
            return;
        }
    }
    Add(std::string(name) + "=" + value);
}

void Lines::BeginUpdate() { ++updating_; }

void Lines::EndUpdate() {
    // Calls nest, and one EndUpdate too many is ignored.
    if (updating_ > 0 && --updating_ == 0 && pending_) {
        pending_ = false;
        notify();
    }
}

void Lines::changed(size_t from) {
    // Changes at 5 and then at 2 leave 2, the lowest index touched.
    firstChanged_ = std::min(firstChanged_, static_cast<int>(from));
    if (updating_) {
        pending_ = true;
        return;
    }
    notify();
}

void Lines::notify() {
    if (changed_) changed_();
    firstChanged_ = Count();
}

} // namespace orbek::db
