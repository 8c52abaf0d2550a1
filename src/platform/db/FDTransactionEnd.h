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

// Fn runs at the end of every savepoint of the transaction open now on C,
// until that transaction ends: with the depth the transaction is at after
// it (TFDConnection::TransactionDepth) and whether the savepoint's work was
// undone (rolled back to it) or kept (released into the level below). A
// cache that notes writes inside a unit of a batch forgets the notes of a
// unit that was undone. Outside a transaction it does nothing.
void FDOnSavepointEnd(TFDConnection* C, std::function<void(int Depth, bool RolledBack)> Fn);
