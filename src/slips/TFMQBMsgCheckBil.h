#pragma once
// TFMQBMsgCheckBil: "処理の選択" - a credit sale or a receipt falls into a
// period whose invoice has already been printed; the user replaces the issued
// invoice (pattern 1) or takes the slip into the next invoice (pattern 2).
// The slip screens call Execute1; the receipt list entry calls Execute2 with
// the row number, which the message names.
#include "shell/TFMWGPR_031.h"

#include <QString>

class TButton;
class TaaMessageBar;
class TComponent;
class TFDQuery;
class TForm;

class TFMQBMsgCheckBil : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBMsgCheckBil(TComponent* AOwner = nullptr);
    ~TFMQBMsgCheckBil() override;

    // LK_Mode: "UR" sales slip, else receipt; LK_Date: trade date (yyyymmdd);
    // LK_Code: billing customer; LK_Pattern: the choice, set only when the
    // answer is 13 (0 cancelled).
    Word Execute1(const QString& LK_Mode, int LK_Date, int LK_Code, int& LK_Pattern);
    // LK_GyoNo: the row number of the list entry.
    Word Execute2(const QString& LK_Mode, int LK_Date, int LK_Code, int LK_GyoNo, int& LK_Pattern);

    void FormShow(TObject* Sender) override;

    // The message as shown (line breaks as "\n").
    QString MessageText() const;

    TaaMessageBar* msgMain = nullptr;
    TButton* btnChange = nullptr;
    TButton* btnNext = nullptr;
    TButton* btnCancel = nullptr;
    TFDQuery* qryToku = nullptr;

    int FExecKind = 1;
    QString FMode;
    int FCode = 0;
    int FGyoNo = 0;
    int FPattern = 0;
    Word RetKey = 0;
    int FDate = 0;

private:
    // Both entries: ExecKind 1 (slip screen, LK_GyoNo 0) or 2 (list entry).
    Word Start(int ExecKind, const QString& LK_Mode, int LK_Date, int LK_Code, int LK_GyoNo, int& LK_Pattern);
    Word Run(int& LK_Pattern);
    void Choose(int Pattern);
};

// The trade date as the invoice dialogs show it: 令和 6年 4月15日.
QString MsgCheckBil_DateText(int Ymd);
// The customer's name (QB_TOKUMSTR.CSTM_NM) through Query; empty when missing.
QString MsgCheckBil_CstmName(TFDQuery* Query, int Code);
// Shared by both invoice dialogs. A caption from the string table; the
// dialog's own text where the table lacks the entry.
QString MsgCheckBil_Res(int Id, const QString& Fallback);
// The customer-name query (":PRM_CD") owned by Owner.
TFDQuery* MsgCheckBil_NewTokuQuery(TComponent* Owner);
// Query on the company database, then the name of customer Code.
QString MsgCheckBil_LoadCstmName(TFDQuery* Query, int Code);
// Shows Form modally with RetKey and Pattern cleared; LK_Pattern := Pattern
// only when the answer is 13 (chosen). Returns RetKey.
Word MsgCheckBil_RunModal(TForm* Form, Word& RetKey, int& Pattern, int& LK_Pattern);
