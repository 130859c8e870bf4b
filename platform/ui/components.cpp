/*
 * Walks Qt's parent-child tree to list or find the objects under a root. The recursive walk feeds
 * components, which findComponent searches, while childControls stays at the first level.
 */
#include "platform/ui/components.h"

namespace orbek::ui {
namespace {

// Adds a child before its own children, so a parent precedes its descendants in the list.
void walk(const QObject* parent, std::vector<QObject*>& out) {
    for (QObject* child : parent->children()) {
        out.push_back(child);
        walk(child, out);
    }
}

} // namespace

QString className(const QObject* object) {
    if (!object) return {};
    QString name = QString::fromLatin1(object->metaObject()->className());
    // "orbek::ui::DBGrid" is cut after its last colon and gives "DBGrid"; a name without a colon
    // stays whole.
    int colon = name.lastIndexOf(QLatin1Char(':'));
    return colon >= 0 ? name.mid(colon + 1) : name;
}

std::vector<QObject*> components(const QObject* root) {
    std::vector<QObject*> out;
    if (root) walk(root, out);
    return out;
}

std::vector<QWidget*> childControls(const QWidget* container) {
    std::vector<QWidget*> out;
    if (!container) return out;
    // Dialogs and menus can be children too, but are windows of their own and are left out.
    for (QObject* child : container->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow()) out.push_back(w);
    return out;
}

QObject* findComponent(const QObject* root, const QString& name) {
    if (!root) return nullptr;
    for (QObject* o : components(root))
        if (o->objectName() == name) return o;
    return nullptr;
}

} // namespace orbek::ui
