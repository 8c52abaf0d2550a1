#pragma once
// The checks of a peer data file before anything of it is read: the file is
// attached without its database triggers, and its metadata must be a part
// of the company database's own (no table, view, trigger, procedure,
// function or column type that this program's schema does not have).
#include <QString>
#include <QStringList>

class TFDConnection;

// The metadata lines of the database open on Conn (tables, views, columns
// with their types, triggers, procedures, functions, generators).
QStringList PeerReadMetadata(TFDConnection& Conn);
// The same of the database file Path, attached without its database
// triggers. Raises Exception when the file cannot be attached or read.
QStringList PeerReadFileMetadata(const QString& Path);
// Empty when every line of Peer is one of Company; otherwise the first
// lines that are not (at most Max).
QStringList PeerReadForeignMetadata(const QStringList& Peer, const QStringList& Company, int Max = 5);
