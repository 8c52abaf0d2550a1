#pragma once
// A bulk store (an import, a reading of slips) in units of its own (a row,
// a slip) with few commits: the units run in one transaction that commits
// every few hundred units and at the end, each unit under a savepoint of its
// own, so a refused unit undoes only itself and the units before and after
// it stay. An interruption loses at most the units not yet committed; what
// marks a unit as done is stored with the unit, so they are done again.
//
// Inside a transaction the caller holds already, the batch neither starts
// nor commits one: the caller's transaction keeps its all-or-nothing.
#include <QList>
#include <QString>
#include <functional>

class TFDConnection;

class TFDUnitBatch {
public:
    static constexpr int kDefaultSize = 200;

    // Called when units that had stored were undone after all (the commit of
    // their batch failed, or a unit ended the whole transaction): their ids
    // in the order they ran, and the reason.
    using TLostFunc = std::function<void(const QList<int>& Ids, const QString& Why)>;

    TFDUnitBatch(TFDConnection* C, TLostFunc OnLost, int Size = kDefaultSize);
    // Commits what was stored (a run that ends on an exception keeps the
    // units that finished, as a commit per unit would); never raises.
    ~TFDUnitBatch();
    TFDUnitBatch(const TFDUnitBatch&) = delete;
    TFDUnitBatch& operator=(const TFDUnitBatch&) = delete;

    // Runs one unit under its savepoint. Unit answers true when its writes
    // are to stay, false to undo them (a refused unit); a unit that raises
    // is undone and the exception passes on. A full batch is committed
    // after the unit. Answers Unit's answer, false when it was lost.
    bool Run(int Id, const std::function<bool()>& Unit);
    // Commits the units stored since the last commit: false when the
    // commit failed (the lost function has been told).
    bool Commit();
    // For a unit about to wait for the user (no transaction stays open over
    // a screen): commits the batch with the unit's work so far; the unit
    // goes on outside the batch, its own stores committing themselves, and
    // the next unit starts a new batch. False when the commit failed (the
    // lost function has been told). Inside the caller's transaction it does
    // nothing. A unit's TFDConnection::RollbackForQuestion calls it too.
    bool Suspend();
    // Units stored and not yet committed.
    int Pending() const { return int(FPending.size()); }

private:
    TFDConnection* FConn;
    TLostFunc FOnLost;
    int FSize;
    bool FOpen = false;
    bool FOwn = false; // the batch started the transaction (and commits it)
    bool FSuspended = false; // the running unit committed the batch
    int FDepth = 0;    // the connection's depth the units start from
    QList<int> FPending;
    void Begin();
    void Close(); // the batch's transaction has ended
    void Lose(const QString& Why);
    // Commits the open batch of its own; WithUnit: the running unit's work
    // goes with it, else what lies deeper than the batch is undone first.
    bool CommitOpen(bool WithUnit);
};
