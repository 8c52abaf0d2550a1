#pragma once
// TFMAPDaityoTANT: the conditions of the printed staff list "担当者一覧表":
// a staff code range in staff code order, or a department range in
// department order, then print, preview or PDF. The dialog stays open for
// further runs until "ｷｬﾝｾﾙ".
#include "core/QBMasterRecords.h"
#include "masters/QBDaityoParts.h"
#include "shell/TFMWGPR_031.h"

#include <functional>

class QGroupBox;
class TssRadioButton;

class TFMAPDaityoTANT : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMAPDaityoTANT(TComponent* AOwner = nullptr);
    ~TFMAPDaityoTANT() override;

    void Execute();

    // The staff of link group LinkCd except 999999 with their department;
    // ByClss: department range on the joined department, ordered by the
    // staff's department then code; else staff range, ordered by code.
    // Open bounds are -1; every value bound.
    static TQBSqlText BuildSql(bool ByClss, int From, int To, int LinkCd);

    QGroupBox* grpCond = nullptr;
    QGroupBox* grpTant = nullptr;
    QGroupBox* grpBumn = nullptr;
    TDaityoCodeLine TantStart, TantEnd, BumnStart, BumnEnd;
    TssRadioButton* rbTant = nullptr;
    TssRadioButton* rbBumn = nullptr;
    TDaityoButtons Buttons;

    bool Output(int Kind);
    std::function<bool(const TQBSqlText& Sql, const QString& SortTtl)> OnRunReport;

    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

private:
    QString FOldText;
    // Enables the range of the chosen order and empties the other.
    void OrderChanged();
    QList<TDaityoCodeLine*> Lines();
};
