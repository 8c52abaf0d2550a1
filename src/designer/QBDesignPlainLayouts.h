#pragma once
// The plain designed layouts a new company starts with, one per document
// kind: a title, the customer, the date, the page, the goods lines and the
// total, on A4 paper. They are stored the way a user stores a layout from
// the designer, so they carry their style rows and the operation log.
#include <QByteArray>
#include <QString>

// The layout document of the plain layout of Kind (1, 2, 6); empty for any
// other kind.
QByteArray DesignPlainLayoutXml(int Kind);
// The name the plain layout of Kind is stored under.
QString DesignPlainLayoutName(int Kind);
// Stores the plain layout of every kind the company does not have yet (by
// name), in the current program context (company connection, lock module,
// the user's rights). Answers why one could not be stored, empty on
// success.
QString StoreDesignPlainLayouts();
