#pragma once
// The children of an object that are of a class of this layer.
// findChildren<T*> and findChild<T*> match by meta-object, and the classes
// of this layer (TButton and what derives from it) have none of their own:
// they would answer any QPushButton as a TButton and any TButton as a
// TssButton. These test the real type.
#include <QList>
#include <QObject>
#include <QString>

// Every child at any depth that is a T (named Name, when given), in the
// order of findChildren.
template <class T>
QList<T*> ChildrenOfType(const QObject* Parent, const QString& Name = QString())
{
    QList<T*> out;
    if (!Parent)
        return out;
    for (QObject* o : Parent->findChildren<QObject*>(Name))
        if (T* t = dynamic_cast<T*>(o))
            out << t;
    return out;
}

// The first of them, or nullptr.
template <class T>
T* ChildOfType(const QObject* Parent, const QString& Name = QString())
{
    const QList<T*> all = ChildrenOfType<T>(Parent, Name);
    return all.isEmpty() ? nullptr : all.first();
}
