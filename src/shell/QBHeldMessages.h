#pragma once
// The hold of telling message boxes (see QBMessage.h): the boxes a writer
// would show inside its transaction come after it.
#include <functional>
#include <vector>

// Boxes that only tell (a single OK button) are held while a
// TQBHeldMessages lives and shown in their order when it is released (at
// the latest when it ends): a writer keeps them back while its transaction
// is open and shows them after the commit or rollback. Questions are not
// held. A hold inside another passes its boxes on to the outer one.
class TQBHeldMessages {
public:
    TQBHeldMessages();
    ~TQBHeldMessages();
    TQBHeldMessages(const TQBHeldMessages&) = delete;
    TQBHeldMessages& operator=(const TQBHeldMessages&) = delete;
    // Ends the hold and shows what it held.
    void Release();
    int Count() const { return static_cast<int>(FHeld.size()); }

private:
    friend bool HoldMessage(std::function<void()> Show);
    TQBHeldMessages* FOuter = nullptr;
    bool FActive = true;
    std::vector<std::function<void()>> FHeld;
};
// Holds a telling box (Show shows it) when a hold is active; false (and
// nothing done) when there is none.
bool HoldMessage(std::function<void()> Show);

class TFDConnection;
// Runs Work, a store inside a unit of a bulk store on C (TFDUnitBatch),
// holding its telling boxes. When Work fails (answers false or raises)
// after holding any, the level it leaves is rolled back and the batch
// commits the units before it (TFDConnection::RollbackForQuestion), so the
// boxes show with no transaction open. Outside a transaction Work runs as
// it is; the boxes of a Work that succeeded show as it ends.
bool RunHoldingBoxesInUnit(TFDConnection* C, const std::function<bool()>& Work);
