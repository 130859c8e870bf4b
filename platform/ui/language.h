#pragma once
// The translation dispatcher: the user-interface language of the library (1 Portuguese,
// 2 Spanish, 3 English; set at the hand-shake) and the per-screen translation components that
// follow it.
#include <QObject>
#include <QPointer>
#include <QString>

#include <map>
#include <vector>

namespace orbek::ui {

enum Language : int { lgPortuguese = 1, lgSpanish = 2, lgEnglish = 3 };

class LanguageDispatcher : public QObject {
    Q_OBJECT
public:
    int activeLanguage() const { return language_; }
    // A number outside 1..3 selects Portuguese.
    void setActiveLanguage(int language);
    static QString languageName(int language);  // "Portuguese", "Spanish", "English"

signals:
    void languageChanged(int language);

private:
    int language_ = lgPortuguese;
};

// The library's dispatcher.
LanguageDispatcher& languageDispatcher();
inline int activeLanguage() { return languageDispatcher().activeLanguage(); }

// Three texts of one item, by language.
struct Texts {
    QString pt, es, en;
    // The text of a language; an empty translation falls back to Portuguese.
    const QString& in(int language) const;
};

// A screen's translation component (object name such as "siLang_F_DetailGrid5"): named strings
// and component captions in the three languages, re-applied when the dispatcher changes language.
class Translation : public QObject {
    Q_OBJECT
public:
    explicit Translation(QObject* owner, const QString& name = {});

    void addString(const QString& id, const QString& pt, const QString& es, const QString& en);
    // The string in the active language; an unknown id gives an empty text.
    QString string(const QString& id) const;

    // A component's caption (button, menu item, label, group box, form title) by language,
    // applied at once and on every language change.
    void addCaption(QObject* target, const QString& pt, const QString& es, const QString& en);
    void apply();

private:
    std::map<QString, Texts> strings_;
    std::vector<std::pair<QPointer<QObject>, Texts>> captions_;
};

// Sets the caption of a kit component (button text, menu item text, label text, group box title,
// window title).
void setCaption(QObject* target, const QString& caption);
QString caption(const QObject* target);

} // namespace orbek::ui
