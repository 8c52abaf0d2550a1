/*
 * Keeps prepared statements in a list ordered by use, with an index from SQL text to list
 * position; both must change together, and a schema change empties them.
 */
#include "platform/db/FDStatementCache.h"

TFDStatement& TFDStatementCache::Acquire(isc_db_handle Db, isc_tr_handle* Tr, const QString& Text, bool Count)
{
    FOneOff.reset();
    if (Count)
        ++FRuns;
    const auto it = FIndex.constFind(Text);
    if (it != FIndex.constEnd()) {
        // Splicing moves the node without invalidating its iterator, so the index entry stays
        // correct.
        FList.splice(FList.begin(), FList, *it);
        return *FList.front();
    }
    auto st = std::make_unique<TFDStatement>(Db, Tr, Text);
    ++FPrepared;
    if (st->IsDDL()) {
        Clear();
        FOneOff = std::move(st);
        return *FOneOff;
    }
    FList.push_front(std::move(st));
    FIndex.insert(Text, FList.begin());
    // The capacity is at least 1, so the statement just put in front is never the one removed.
    Trim();
    return *FList.front();
}

void TFDStatementCache::Discard(const TFDStatement& St)
{
    if (FOneOff.get() == &St) {
        FOneOff.reset();
        return;
    }
    const auto it = FIndex.find(St.Text());
    // Another statement may be held under the same text, so the address decides.
    if (it == FIndex.end() || it.value()->get() != &St)
        return;
    FList.erase(it.value());
    FIndex.erase(it);
}

void TFDStatementCache::Clear()
{
    FIndex.clear();
    FList.clear();
    FOneOff.reset();
}

void TFDStatementCache::SettleCounts()
{
    for (const auto& st : FList)
        st->SettleCount(false);
    if (FOneOff)
        FOneOff->SettleCount(false);
}

std::vector<std::pair<QString, unsigned>> TFDStatementCache::RunsByText() const
{
    std::vector<std::pair<QString, unsigned>> r;
    r.reserve(FList.size());
    for (const auto& st : FList)
        r.emplace_back(st->Text(), st->Runs());
    return r;
}

void TFDStatementCache::SetCapacity(int Capacity)
{
    FCapacity = std::max(1, Capacity);
    Trim();
}

void TFDStatementCache::Trim()
{
    while (static_cast<int>(FList.size()) > FCapacity) {
        // The index entry goes first, because its key is read from the statement about to be
        // freed.
        FIndex.remove(FList.back()->Text());
        FList.pop_back();
    }
}
