/*
 * Keeps one active language for the application and rewrites registered captions when it changes.
 * Setting the language on the dispatcher emits languageChanged, on which a Translation walks its
 * list and sets the captions again. Strings looked up by id are not pushed anywhere: callers get
 * the text for the language active at the time of the call and must ask again after a change.
 */
#include "platform/ui/language.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QWidget>

namespace orbek::ui {

void LanguageDispatcher::setActiveLanguage(int language) {
    // An unknown number falls back to Portuguese before the comparison, so it emits nothing when
    // Portuguese is already active.
    if (language < lgPortuguese || language > lgEnglish) language = lgPortuguese;
    if (language == language_) return;
    language_ = language;
    emit languageChanged(language_);
}

QString LanguageDispatcher::languageName(int language) {
    switch (language) {
    case lgSpanish: return QStringLiteral("Spanish");
    case lgEnglish: return QStringLiteral("English");
    default: return QStringLiteral("Portuguese");
    }
}

LanguageDispatcher& languageDispatcher() {
    static LanguageDispatcher* d = new LanguageDispatcher;  // lives as long as the library
    return *d;
}

// A missing translation shows the Portuguese text instead of a blank. The reference points into
// this object and lasts no longer than it does.
const QString& Texts::in(int language) const {
    if (language == lgSpanish && !es.isEmpty()) return es;
    if (language == lgEnglish && !en.isEmpty()) return en;
    return pt;
}

Translation::Translation(QObject* owner, const QString& name) : QObject(owner) {
    if (!name.isEmpty()) setObjectName(name);
    connect(&languageDispatcher(), &LanguageDispatcher::languageChanged, this, [this] { apply(); });
}

// Adding an id again replaces its three texts.
void Translation::addString(const QString& id, const QString& pt, const QString& es, const QString& en) {
    strings_[id] = Texts{pt, es, en};
}

QString Translation::string(const QString& id) const {
    auto it = strings_.find(id);
    return it == strings_.end() ? QString() : it->second.in(activeLanguage());
}

// Sets the caption at once, so the target need not wait for a language change. A target added
// twice keeps both entries, and the later one wins on apply().
void Translation::addCaption(QObject* target, const QString& pt, const QString& es, const QString& en) {
    if (!target) return;
    captions_.emplace_back(target, Texts{pt, es, en});
    setCaption(target, captions_.back().second.in(activeLanguage()));
}

void Translation::apply() {
    const int lang = activeLanguage();
    for (auto& [target, texts] : captions_)
        if (target) setCaption(target, texts.in(lang));
}

// Labels, group boxes and menus are widgets too, so their tests must come before the general
// QWidget branch, which would set a window title. caption() reads in the same order and has to
// change along with this.
void setCaption(QObject* target, const QString& text) {
    if (auto* b = qobject_cast<QAbstractButton*>(target)) b->setText(text);
    else if (auto* a = qobject_cast<QAction*>(target)) a->setText(text);
    else if (auto* l = qobject_cast<QLabel*>(target)) l->setText(text);
    else if (auto* g = qobject_cast<QGroupBox*>(target)) g->setTitle(text);
    else if (auto* m = qobject_cast<QMenu*>(target)) m->setTitle(text);
    else if (auto* w = qobject_cast<QWidget*>(target)) {
        // A page of a page control takes its tab's text; a window its title.
        auto* tabs = w->parentWidget() ? qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()) : nullptr;
        // QTabWidget keeps its pages in an inner stacked widget, which is why the tab widget is
        // sought two parents up. An index of -1 means the widget is not one of its pages.
        int index = tabs ? tabs->indexOf(w) : -1;
        if (index >= 0) tabs->setTabText(index, text);
        else w->setWindowTitle(text);
    } else if (target) target->setProperty("caption", text);
}

QString caption(const QObject* target) {
    if (auto* b = qobject_cast<const QAbstractButton*>(target)) return b->text();
    if (auto* a = qobject_cast<const QAction*>(target)) return a->text();
    if (auto* l = qobject_cast<const QLabel*>(target)) return l->text();
    if (auto* g = qobject_cast<const QGroupBox*>(target)) return g->title();
    if (auto* m = qobject_cast<const QMenu*>(target)) return m->title();
    if (auto* w = qobject_cast<const QWidget*>(target)) {
        auto* tabs = w->parentWidget() ? qobject_cast<const QTabWidget*>(w->parentWidget()->parentWidget()) : nullptr;
        int index = tabs ? tabs->indexOf(const_cast<QWidget*>(w)) : -1;
        return index >= 0 ? tabs->tabText(index) : w->windowTitle();
    }
    return target ? target->property("caption").toString() : QString();
}

} // namespace orbek::ui
