#pragma once
// An attachment made straight through the client, beside the data layer's
// connections, for what a connection cannot do (switching a file's forced
// writes) or must not do (reading a handed-in file's metadata without
// running its triggers). The attachment is the engine's own user's, the
// file named in UTF-8.
#include <QByteArray>
#include <QString>
#include <initializer_list>
#include <ibase.h>

struct TFbAttachItem {
    char Tag;          // an isc_dpb_* item
    QByteArray Value;  // its bytes (a flag: one byte)
};

// Raises through FDRaiseStatus, naming What and the file, when the file
// cannot be attached.
isc_db_handle FbAttachDirect(const QString& Path, std::initializer_list<TFbAttachItem> Items, const QString& What);
// Raises when the detach fails (the attachment is gone then as well).
void FbDetachDirect(isc_db_handle& Db);
