#pragma once
// TDM_CTRLINFO: the company's control record (QB_CTRLINFO, REC_NO = 1),
// read once and kept in memory. Whoever changes the row calls Refresh.
#include "util/TDM_001.h"
#include "platform/rtl/Currency.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <vector>

class TFDQuery;

class TDM_CTRLINFO : public TDM_001 {
public:
    explicit TDM_CTRLINFO(TComponent* AOwner = nullptr);
    ~TDM_CTRLINFO() override;

    // Re-reads the row; raises the database error when it cannot, and
    // EDatabaseError when the row is missing. A failed read keeps the values
    // of the last good one.
    void Refresh();
    // The row has been read.
    bool GetActive() const;
    // Value of a column (name case-insensitive); a column the row does not
    // have raises Exception. NULL reads as 0 / empty.
    int AsInteger(const QString& Column) const;
    Currency AsCurrency(const QString& Column) const;
    double AsFloat(const QString& Column) const;
    QString AsString(const QString& Column) const;
    // CAT_NM: the caption of the customer category.
    QString CatNm() const;
    // The column as the company connection's open transaction sees it: the
    // latest note of its stores (a number a store took), else the row as
    // read; read as AsInteger and AsString do, but a column the row does not
    // have reads 0 / empty.
    int SeenInteger(const QString& Column) const;
    QString SeenString(const QString& Column) const;

    // A store's own writes to the row: noted while its transaction is
    // open, taken into the cache when it has committed (the screens then
    // read the new numbers without the row being read again), dropped when
    // it rolls back or a new store starts. A column the row does not have
    // is a programming fault and raises. Notes taken inside a savepoint
    // (a unit of a batch) go with it: dropped when it is rolled back, kept
    // for the transaction when it is released (SavepointEnded, with the
    // depth the transaction is at after it).
    void NoteStored(const QString& Column, const QVariant& Value);
    void ApplyStored();
    void DropStored();
    void SavepointEnded(int Depth, bool RolledBack);

private:
    const QVariant& Value(const QString& Column) const;
    QVariant Seen(const QString& Column) const;
    TFDQuery* qryCtrl = nullptr;
    QHash<QString, QVariant> FValues;
    // The notes by the depth of the transaction they were taken at, the
    // deepest last.
    struct TStoredLevel {
        int Depth;
        QHash<QString, QVariant> Values;
    };
    std::vector<TStoredLevel> FStored;
    bool FActive = false;
};

// NoteStored on the program's instance, when there is one.
void CtrlInfo_NoteStored(const QString& Column, const QVariant& Value);

// A store's scope for its notes on the program's instance: what was noted
// before is dropped when it starts, its own notes are taken into the cache
// by Committed and dropped when the scope ends without it.
class TCtrlInfoStoreScope {
public:
    TCtrlInfoStoreScope();
    ~TCtrlInfoStoreScope();
    TCtrlInfoStoreScope(const TCtrlInfoStoreScope&) = delete;
    TCtrlInfoStoreScope& operator=(const TCtrlInfoStoreScope&) = delete;
    void Committed();
};

// The program's instance; whoever creates it (the connection module, a test
// fixture) sets and clears it - the constructor does not.
extern TDM_CTRLINFO* DM_CTRLINFO;
