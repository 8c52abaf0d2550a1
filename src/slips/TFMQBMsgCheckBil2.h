#pragma once
// TFMQBMsgCheckBil2: "処理の選択" when invoices were issued more than once
// after the slip's date: print the slip on an invoice older than the last
// one (pattern 3), on the last invoice (1) or on the next invoice (2, the
// preselected choice).
#include "shell/TFMWGPR_031.h"

#include <QString>

class QGroupBox;
class TButton;
class TRadioButton;
class TaaMessageBar;
class TFDQuery;

class TFMQBMsgCheckBil2 : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBMsgCheckBil2(TComponent* AOwner = nullptr);
    ~TFMQBMsgCheckBil2() override;

    // LK_Mode: "UR" sales slip, else receipt; LK_Trd_Date: trade date;
    // LK_Yotei_Date: scheduled invoice date (kept, not shown); LK_Prt_Date:
    // date of the last invoice (all yyyymmdd); LK_Code: billing customer;
    // LK_Pattern: the choice, set only when the answer is 13.
    Word Execute1(const QString& LK_Mode, int LK_Trd_Date, int LK_Yotei_Date, int LK_Prt_Date, int LK_Code,
                  int& LK_Pattern);
    // LK_GyoNo: the row number of the list entry.
    Word Execute2(const QString& LK_Mode, int LK_Trd_Date, int LK_Yotei_Date, int LK_Prt_Date, int LK_Code,
                  int LK_GyoNo, int& LK_Pattern);

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

    QString MessageText() const;
    // The caption of the choice group ("当該売上伝票の請求処理").
    QString SelectCaption() const;

    TaaMessageBar* msgMain = nullptr;
    QGroupBox* grbSelect = nullptr; // its title is the group's caption
    TRadioButton* rbtOld = nullptr;
    TaaMessageBar* msgOld = nullptr;
    TRadioButton* rbtChange = nullptr;
    TaaMessageBar* msgChange = nullptr;
    TRadioButton* rbtNext = nullptr;
    TButton* btnOK = nullptr;
    TButton* btnCancel = nullptr;
    TFDQuery* qryToku = nullptr;

    int FExecKind = 1;
    QString FMode;
    int FCode = 0;
    int FGyoNo = 0;
    int FPattern = 0;
    Word RetKey = 0;
    int FTrdDate = 0;
    int FYoteiDate = 0;
    int FPrtDate = 0;

private:
    // Both entries: ExecKind 1 (slip screen, LK_GyoNo 0) or 2 (list entry).
    Word Start(int ExecKind, const QString& LK_Mode, int LK_Trd_Date, int LK_Yotei_Date, int LK_Prt_Date, int LK_Code,
               int LK_GyoNo, int& LK_Pattern);
    Word Run(int& LK_Pattern);
    void OkClick();
};
