#pragma once
// Transactions of company databases on a server. The engine's defaults
// (snapshot, wait for ever) suit the embedded database of one workstation;
// a store on a server that several workstations share must instead wait for
// another workstation's lock only for a bounded time, and a writer that got
// the serialising row must read what the previous writer committed.
#include <QByteArray>

// Seconds a statement on a server waits for a row another transaction holds.
constexpr int kFbDefaultLockTimeout = 5;

// The transaction parameter block of a server connection: read committed
// (record versions), writes, and a wait for a held row of LockTimeout
// seconds, or none at all for 0.
QByteArray FbServerTpb(int LockTimeout);
