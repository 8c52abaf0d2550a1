#include "platform/db/FDUnitBatch.h"

#include "platform/db/FDConnection.h"

#include <exception>

namespace {

QString EndedText()
{
    return QStringLiteral("一括登録のトランザクションが途中で終了しました。");
}

} // namespace

TFDUnitBatch::TFDUnitBatch(TFDConnection* C, TLostFunc OnLost, int Size)
    : FConn(C), FOnLost(std::move(OnLost)), FSize(Size > 0 ? Size : 1)
{
}

TFDUnitBatch::~TFDUnitBatch()
{
    try {
        Commit();
    } catch (...) {
        // Commit reports its own failure; a destructor adds nothing.
    }
    if (FOpen)
        Close(); // no hook may outlive the batch
}

void TFDUnitBatch::Begin()
{
    if (FOpen)
        return;
    FOwn = !FConn->InTransaction();
    if (FOwn) {
        FConn->StartTransaction();
        // A unit that asks the user something (a retry after another PC's
        // lock) commits the batch first, as before a screen.
        FConn->SetQuestionHook([this] { Suspend(); });
    }
    FDepth = FConn->TransactionDepth();
    FOpen = true;
}

void TFDUnitBatch::Close()
{
    FOpen = false;
    if (FOwn)
        FConn->SetQuestionHook({});
}

void TFDUnitBatch::Lose(const QString& Why)
{
    Close();
    const QList<int> lost = std::move(FPending);
    FPending.clear();
    if (!lost.isEmpty() && FOnLost)
        FOnLost(lost, Why);
}

bool TFDUnitBatch::Run(int Id, const std::function<bool()>& Unit)
{
    if (!FConn)
        return Unit();
    Begin();
    FConn->StartTransaction();
    bool keep = false;
    FSuspended = false;
    try {
        keep = Unit();
    } catch (...) {
        if (FSuspended)
            FSuspended = false;
        else if (FConn->TransactionDepth() < FDepth)
            Lose(EndedText());
        else
            FConn->RollbackTo(FDepth);
        throw;
    }
    if (FSuspended) {
        FSuspended = false;
        return keep;
    }
    // A unit that rolled the whole transaction back took the units before
    // it along.
    if (FConn->TransactionDepth() < FDepth) {
        Lose(EndedText());
        return false;
    }
    if (keep) {
        // Savepoints the unit left open belong to it and stay with it.
        while (FConn->TransactionDepth() > FDepth)
            FConn->Commit();
        FPending << Id;
    } else {
        FConn->RollbackTo(FDepth);
    }
    if (FPending.size() >= FSize && !Commit())
        return false;
    return keep;
}

bool TFDUnitBatch::Commit()
{
    if (!FConn || !FOpen)
        return true;
    if (!FOwn) {
        // The caller's transaction decides; the units are its now.
        FOpen = false;
        FPending.clear();
        return true;
    }
    return CommitOpen(false);
}

bool TFDUnitBatch::Suspend()
{
    if (!FConn || !FOpen || !FOwn)
        return true;
    FSuspended = true;
    return CommitOpen(true);
}

bool TFDUnitBatch::CommitOpen(bool WithUnit)
{
    if (FConn->TransactionDepth() < FDepth) {
        Lose(EndedText());
        return false;
    }
    try {
        if (WithUnit) {
            // The running unit's savepoints are released into the batch and
            // go with it.
            while (FConn->TransactionDepth() > FDepth)
                FConn->Commit();
        } else {
            FConn->RollbackTo(FDepth);
        }
        FConn->Commit();
    } catch (const std::exception& E) {
        // A failed commit keeps nothing of the batch (the data layer rolls
        // it back).
        if (FConn->InTransaction())
            FConn->RollbackAll();
        Lose(QString::fromUtf8(E.what()));
        return false;
    }
    Close();
    FPending.clear();
    return true;
}
