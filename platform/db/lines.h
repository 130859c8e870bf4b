#pragma once
// An ordered list of text lines: the SQL of a query, the statements of an update object, the
// parameter list of a database ("NAME=value" lines).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orbek::db {

class Lines {
public:
    Lines() = default;
    explicit Lines(std::function<void()> changed) : changed_(std::move(changed)) {}
    Lines(const Lines&) = delete;
    Lines& operator=(const Lines&) = delete;

    int Count() const { return static_cast<int>(lines_.size()); }
    const std::string& operator[](int i) const;
    const std::string& Strings(int i) const { return (*this)[i]; }
    void setStrings(int i, std::string line);

    void Add(std::string line);
    void Insert(int i, std::string line);
    void Delete(int i);
    void Clear();
    // Every line followed by "\n".
    std::string Text() const;
    // Splits at "\r\n", "\n" or "\r".
    void setText(std::string_view text);
    void Assign(const Lines& other) { setLines(other.lines_); }
    void setLines(std::vector<std::string> lines);
    int IndexOf(std::string_view line) const;  // exact; -1 when absent

    // "NAME=value" lines: the value of the first line whose name matches (case-insensitive).
    std::string Values(std::string_view name) const;
    void setValues(std::string_view name, const std::string& value);

    // Several changes, one notification.
    void BeginUpdate();
    void EndUpdate();
    // While a listener is told of a change: the lines before this index are as they were at the
    // previous notification; from there on lines were added, changed or removed.
    int firstChanged() const { return firstChanged_; }

    auto begin() const { return lines_.begin(); }
    auto end() const { return lines_.end(); }
    const std::vector<std::string>& lines() const { return lines_; }

private:
    void changed(size_t from);
    void notify();
    std::vector<std::string> lines_;
    std::function<void()> changed_;
    int updating_ = 0;
    bool pending_ = false;
    int firstChanged_ = 0;
};

} // namespace orbek::db
