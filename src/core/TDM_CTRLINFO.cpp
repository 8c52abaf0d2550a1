#include "core/TDM_CTRLINFO.h"

#include "core/TDM_CTRLINFONumber.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/db/FDSQLParams.h"
#include "platform/db/FDTransactionEnd.h"

#include <algorithm>
#include <cmath>

TDM_CTRLINFO* DM_CTRLINFO = nullptr;

namespace {

// The program's instance waits for the end of the company connection's
// transaction: its notes of a store's writes are taken or dropped then,
// and a row read inside a transaction that rolls back is read again.
bool ctrlAwaitingEnd = false;
bool ctrlReadInTransaction = false;
// The depth of the transaction the row was last read at.
int ctrlReadDepth = 0;

TFDConnection* ctrlOpenTransaction()
{
    TFDConnection* c = FDManager()->FindConnection(DMConnectionName());
    return c && c->InTransaction() ? c : nullptr;
}

void ctrlTransactionEnded(bool Committed)
{
    ctrlAwaitingEnd = false;
    const bool reread = !Committed && ctrlReadInTransaction;
    ctrlReadInTransaction = false;
    ctrlReadDepth = 0;
    if (!DM_CTRLINFO)
        return;
    if (Committed)
        DM_CTRLINFO->ApplyStored();
    else
        DM_CTRLINFO->DropStored();
    // Only while the connection stays open (a closing connection ends its
    // transaction too).
    const TFDConnection* c = FDManager()->FindConnection(DMConnectionName());
    if (reread && c && c->Connected())
        DM_CTRLINFO->Refresh();
}

void ctrlSavepointEnded(int Depth, bool RolledBack)
{
    if (!DM_CTRLINFO)
        return;
    DM_CTRLINFO->SavepointEnded(Depth, RolledBack);
    if (!RolledBack) {
        ctrlReadDepth = std::min(ctrlReadDepth, Depth);
        return;
    }
    // A row read inside the savepoint held its writes: read it again in
    // the transaction as it is now.
    if (ctrlReadInTransaction && ctrlReadDepth > Depth)
        DM_CTRLINFO->Refresh();
}

void ctrlAwaitEnd(TFDConnection* C)
{
    if (ctrlAwaitingEnd)
        return;
    ctrlAwaitingEnd = true;
    FDOnTransactionEnd(C, ctrlTransactionEnded);
    FDOnSavepointEnd(C, ctrlSavepointEnded);
}

} // namespace

TDM_CTRLINFO::TDM_CTRLINFO(TComponent* AOwner) : TDM_001(AOwner)
{
    qryCtrl = new TFDQuery(this);
    qryCtrl->SetName(QStringLiteral("qryCtrl"));
    qryCtrl->SQL->Text = QStringLiteral("SELECT * FROM QB_CTRLINFO WHERE REC_NO = 1");
    DataModuleCreate(this);
}

TDM_CTRLINFO::~TDM_CTRLINFO()
{
    DataModuleDestroy(this);
}

void TDM_CTRLINFO::Refresh()
{
    // The cache is replaced only by a complete read: a failed Refresh leaves
    // the values of the last good one.
    qryCtrl->Close();
    qryCtrl->Open();
    if (qryCtrl->IsEmpty()) {
        qryCtrl->Close();
        throw EDatabaseError(QStringLiteral("QB_CTRLINFO: the control row (REC_NO = 1) is missing"));
    }
    QHash<QString, QVariant> values;
    values.reserve(qryCtrl->FieldCount());
    for (int i = 0; i < qryCtrl->FieldCount(); ++i) {
        TField* f = qryCtrl->Fields(i);
        values.insert(f->GetFieldName().toUpper(), f->GetValue());
    }
    qryCtrl->Close();
    FValues = std::move(values);
    FActive = true;
    // Read inside a transaction, the row holds its writes: should it roll
    // back, the row is read again once it has.
    if (this == DM_CTRLINFO)
        if (TFDConnection* c = ctrlOpenTransaction()) {
            ctrlReadInTransaction = true;
            ctrlReadDepth = c->TransactionDepth();
            ctrlAwaitEnd(c);
        }
}

void TDM_CTRLINFO::NoteStored(const QString& Column, const QVariant& Value)
{
    const QString col = Column.toUpper();
    // Before the first read there is no cache to keep current.
    if (!FActive)
        return;
    QVariant v = Value;
    // Kept as the read gives it, so that the readers see the same type.
    const QVariant& read = this->Value(col);
    if (!read.isNull() && !v.isNull() && v.metaType() != read.metaType())
        v.convert(read.metaType());
    // The program's instance takes the note when the company connection's
    // transaction commits; outside one the write has committed already.
    TFDConnection* c = this == DM_CTRLINFO ? ctrlOpenTransaction() : nullptr;
    const int depth = c ? c->TransactionDepth() : 0;
    if (FStored.empty() || FStored.back().Depth < depth)
        FStored.push_back({depth, {}});
    FStored.back().Values.insert(col, v);
    if (this != DM_CTRLINFO)
        return;
    if (c)
        ctrlAwaitEnd(c);
    else
        ApplyStored();
}

void TDM_CTRLINFO::ApplyStored()
{
    // The deeper notes are the later ones.
    for (const TStoredLevel& l : FStored)
        for (auto it = l.Values.constBegin(); it != l.Values.constEnd(); ++it)
            FValues.insert(it.key(), it.value());
    FStored.clear();
}

void TDM_CTRLINFO::DropStored()
{
    FStored.clear();
}

void TDM_CTRLINFO::SavepointEnded(int Depth, bool RolledBack)
{
    // The notes deeper than Depth were taken inside the savepoint: undone
    // with it, or now the notes of the level it was released into.
    std::vector<TStoredLevel> deeper;
    while (!FStored.empty() && FStored.back().Depth > Depth) {
        deeper.insert(deeper.begin(), std::move(FStored.back()));
        FStored.pop_back();
    }
    if (RolledBack || deeper.empty())
        return;
    if (FStored.empty() || FStored.back().Depth < Depth)
        FStored.push_back({Depth, {}});
    for (const TStoredLevel& l : deeper)
        for (auto it = l.Values.constBegin(); it != l.Values.constEnd(); ++it)
            FStored.back().Values.insert(it.key(), it.value());
}

QVariant TDM_CTRLINFO::Seen(const QString& Column) const
{
    const QString col = Column.toUpper();
    // The deeper notes are the later ones.
    for (auto l = FStored.crbegin(); l != FStored.crend(); ++l) {
        const auto it = l->Values.constFind(col);
        if (it != l->Values.constEnd())
            return it.value();
    }
    return FValues.value(col);
}

void CtrlInfo_NoteStored(const QString& Column, const QVariant& Value)
{
    if (DM_CTRLINFO)
        DM_CTRLINFO->NoteStored(Column, Value);
}

int CtrlInfo_TakeNumber(TFDConnection* C, const QString& Column, bool MarkMastersChanged)
{
    FDCheckIdentifier(Column);
    const QVariant v = C->ExecSQLScalar(QStringLiteral("UPDATE QB_CTRLINFO SET %1 = COALESCE(%1, 0) + 1%2 RETURNING %1")
                                            .arg(Column, MarkMastersChanged ? QStringLiteral(", IS_MASTER_UPDATE = 1") : QString()));
    if (v.isNull())
        throw EDatabaseError(QStringLiteral("QB_CTRLINFO: the control row (REC_NO = 1) is missing"));
    CtrlInfo_NoteStored(Column, v);
    return v.toInt();
}

TCtrlInfoStoreScope::TCtrlInfoStoreScope()
{
    if (DM_CTRLINFO)
        DM_CTRLINFO->DropStored();
}

TCtrlInfoStoreScope::~TCtrlInfoStoreScope()
{
    if (DM_CTRLINFO)
        DM_CTRLINFO->DropStored();
}

void TCtrlInfoStoreScope::Committed()
{
    if (DM_CTRLINFO)
        DM_CTRLINFO->ApplyStored();
}

bool TDM_CTRLINFO::GetActive() const
{
    return FActive;
}

const QVariant& TDM_CTRLINFO::Value(const QString& Column) const
{
    const auto it = FValues.constFind(Column.toUpper());
    if (it == FValues.constEnd()) {
        // Callers name columns in code; a name the row lacks is a programming
        // fault that must not read as 0.
        throw EDatabaseError(FActive ? QStringLiteral("QB_CTRLINFO: no column %1").arg(Column)
                                     : QStringLiteral("QB_CTRLINFO: the control row has not been read (%1)").arg(Column));
    }
    return it.value();
}

namespace {

int ctrlInteger(const QVariant& v)
{
    if (v.isNull())
        return 0;
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return static_cast<int>(std::trunc(v.toDouble()));
    case QMetaType::QString:
        return v.toString().trimmed().toInt();
    default:
        return static_cast<int>(v.toLongLong());
    }
}

QString ctrlString(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

int TDM_CTRLINFO::AsInteger(const QString& Column) const
{
    return ctrlInteger(Value(Column));
}

int TDM_CTRLINFO::SeenInteger(const QString& Column) const
{
    return ctrlInteger(Seen(Column));
}

QString TDM_CTRLINFO::SeenString(const QString& Column) const
{
    return ctrlString(Seen(Column));
}

Currency TDM_CTRLINFO::AsCurrency(const QString& Column) const
{
    const QVariant& v = Value(Column);
    if (v.isNull())
        return Currency();
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return Currency(v.toLongLong());
    default:
        return Currency(v.toDouble());
    }
}

double TDM_CTRLINFO::AsFloat(const QString& Column) const
{
    const QVariant& v = Value(Column);
    return v.isNull() ? 0.0 : v.toDouble();
}

QString TDM_CTRLINFO::AsString(const QString& Column) const
{
    return ctrlString(Value(Column));
}

QString TDM_CTRLINFO::CatNm() const
{
    return AsString(QStringLiteral("CAT_NM"));
}
