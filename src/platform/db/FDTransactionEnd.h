#pragma once
// Work that waits for the end of a connection's transaction: a cache of
// rows takes a store's own writes only when they stay.
#include <functional>

class TFDConnection;

// Fn runs once when the transaction open now on C ends: with true after it
// committed, with false after it was rolled back (or its commit failed, or
// the connection closed). The end of a savepoint is not it. Outside a
// transaction each statement commits on its own, so Fn runs at once with
// true. A function may start the next transaction.
void FDOnTransactionEnd(TFDConnection* C, std::function<void(bool Committed)> Fn);
