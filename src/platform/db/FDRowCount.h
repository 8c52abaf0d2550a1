#pragma once
// A row count of the data layer (see TFDRowCount).
#include <memory>
#include <utility>

class TFDStatement;
class TFDStatementQueue;

// The rows a run of a statement changed. The engine is asked only when the
// number is read - or, while someone still holds it, just before the same
// statement runs again, its transaction ends or it is freed, so a number
// read late is still the number of its own run. A count that nobody keeps
// costs nothing. A statement held in a connection's queue of statements
// (FDStatementQueue.h) runs, with the others queued before it, when its
// count is read.
class TFDRowCount {
public:
    struct TPending {
        TFDStatement* Statement = nullptr; // while not yet asked
        TFDStatementQueue* Queue = nullptr; // while its statement waits in a queue
        int Value = 0;
    };
    TFDRowCount() = default;
    TFDRowCount(int Value) : FValue(Value) {}
    explicit TFDRowCount(std::shared_ptr<TPending> Pending) : FPending(std::move(Pending)) {}
    // Raises when the engine cannot tell.
    int Value() const;
    operator int() const { return Value(); }

private:
    std::shared_ptr<TPending> FPending;
    int FValue = 0;
};
