#pragma once
// TFMQBCheckSiwake: counts a made journal file back, for its history row:
// the journal lines, the distinct departments and the sum of the journal
// amounts, read from the file itself (never from the lists in memory).
// A file that cannot be read, or whose records or fields are damaged,
// raises Exception with a clear message; the caller's transaction then
// rolls back. A missing file counts zero.
#include "links/QBSTKWSLIP.h"
#include "platform/vcl/Classes.h"

#include <QString>
#include <QStringList>

class TFMQBCheckSiwake : public TComponent {
public:
    explicit TFMQBCheckSiwake(TComponent* AOwner = nullptr);
    TSiwakeInfo Check_SlpFile(const QString& SlpFileName, const QString& ClsFileName);
    TSiwakeInfo Check_JidosFile(const QString& FileName);

private:
    void AddClss(const QString& Code);
    void Stamp(const QString& FileName, TSiwakeInfo& Info) const;
    QStringList ClssList;
    int FStNo = 0;
    int FEdNo = 0;
    bool FIsNeedNo = false;
};
