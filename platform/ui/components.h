#pragma once
// Walking the components of a form or container: all owned objects in order, by exact class or
// by class-or-derived, and by name. Kit classes keep their own class names (DBGrid, SpeedButton,
// MenuItem ...), so "exactly this class" compares meta-objects: a subclass declared with Q_OBJECT
// is a different class, as a derived component class was in the original.
#include <QObject>
#include <QString>
#include <QWidget>

#include <vector>

namespace orbek::ui {

// The class name without namespace ("DBGrid" for orbek::ui::DBGrid).
QString className(const QObject* object);

template <class T>
bool isExactly(const QObject* object) {
    return object && object->metaObject() == &T::staticMetaObject;
}

template <class T>
bool isA(const QObject* object) {
    return qobject_cast<const T*>(object) != nullptr;
}

// Every object owned by root, depth first in creation order (root itself excluded).
std::vector<QObject*> components(const QObject* root);

// The direct child widgets of a container, in creation order.
std::vector<QWidget*> childControls(const QWidget* container);

template <class T>
std::vector<T*> componentsOf(const QObject* root) {
    std::vector<T*> out;
    for (QObject* o : components(root))
        if (auto* t = qobject_cast<T*>(o)) out.push_back(t);
    return out;
}

template <class T>
std::vector<T*> componentsOfExactly(const QObject* root) {
    std::vector<T*> out;
    for (QObject* o : components(root))
        if (isExactly<T>(o)) out.push_back(static_cast<T*>(o));
    return out;
}

// The first owned object of that name (null when none).
QObject* findComponent(const QObject* root, const QString& name);
template <class T>
T* findComponent(const QObject* root, const QString& name) {
    return qobject_cast<T*>(findComponent(root, name));
}

} // namespace orbek::ui
