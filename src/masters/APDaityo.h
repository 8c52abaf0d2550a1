#pragma once
// TFMAPDaityo: the conditions of the printed lists of goods groups (mode
// 100), departments (200), customer categories (300) and warehouses (400):
// a code range, then print, preview or PDF. The dialog stays open for
// further runs until "ｷｬﾝｾﾙ".
#include "core/QBMasterRecords.h"
#include "masters/QBDaityoParts.h"
#include "shell/TFMWGPR_031.h"

#include <functional>

class QGroupBox;

class TFMAPDaityo : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMAPDaityo(TComponent* AOwner = nullptr);
    ~TFMAPDaityo() override;

    void Execute(int LK_Mode);

    // The rows of a mode within the code range (-1: open), visible to link
    // group LinkCd where the master has link rows; every value bound.
    static TQBSqlText BuildSql(int Mode, int From, int To, int LinkCd);

    QGroupBox* grpCond = nullptr;
    TDaityoCodeLine Start, End;
    TDaityoButtons Buttons;
    int FMode = 100;
    // The category name of the company (mode 300).
    QString FAreaNM;

    // 0 print, 1 preview, 2 PDF; false when the range is reversed or the
    // user may not output.
    bool Output(int Kind);
    // The report run; tests replace it to read what would print.
    std::function<bool(const TQBSqlText& Sql, int Mode, const QString& AreaNM)> OnRunReport;

    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

private:
    QString FOldText;
    bool Pick(TssEdit* Edit);
    QString NameOf(int Code) const;
};
