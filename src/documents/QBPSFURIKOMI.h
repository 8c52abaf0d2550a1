#pragma once
// TFMQBPSFURIKOMI "振込依頼書の印刷" (menu A5_1): the transfer request and
// payment forms of issued invoices on demand. The user chooses the
// receiving account (each customer's own, or one account from the list of
// own accounts), the closing date (empty: each billing customer's latest
// invoice), the billing customers and the order; the form module selects
// the invoices, asks the print dialogs and prints. The screen does not wait
// and frees itself with its module when closed.
#include "documents/QBPSDocParts.h"
#include "shell/TFMWGPR_031.h"

#include <QStringList>
#include <functional>

class TaaInputDate;
class TDMQBSTFURIKOMI;
class TPanel;
class TRadioButton;
class TssButton;

class TFMQBPSFURIKOMI : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBPSFURIKOMI(TComponent* AOwner = nullptr);
    ~TFMQBPSFURIKOMI() override;

    void Execute();

    TDMQBSTFURIKOMI* DM = nullptr;
    QStringList FCodes;
    int FKouza = 1;
    int FBankSeq = -1;
    int chkSymd = 0, chkEymd = 0;
    bool FSetting = false;

    TRadioButton *rabKouzaToku = nullptr, *rabKouzaList = nullptr;
    TPanel *pnlKouzaCd = nullptr, *pnlKouzaNm = nullptr;
    TssButton* btnKouza = nullptr;
    TaaInputDate* ipdClose = nullptr;
    TRadioButton *rabAllCstm = nullptr, *rabListCstm = nullptr;
    TssButton* btnList = nullptr;
    QBPSDoc::TOrderGroup Order;
    TssButton *btnStyle = nullptr, *btnPrint = nullptr, *btnCancel = nullptr;

    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;

    bool DateAccepted(int Ymd) const { return Ymd == 0 || (Ymd >= chkSymd && Ymd <= chkEymd); }
    // The closing date as typed passes the date rule: empty, or a valid
    // date within the open years (a date typed only in part does not pass).
    bool CloseDateAccepted() const;
    void OpenKouza();
    void OpenList();
    void ShowKouza(int BankSeq);
    void btnPrintClick(TObject* Sender);

    // The own-account list: BankSeq in (the account so far, -1 none) and
    // out; 13 when an account was chosen. Empty: the own bank account list
    // (TFMQBSLKOZA).
    using TAccountListFunc = std::function<Word(QWidget* Owner, int& BankSeq)>;
    static void SetAccountListFunc(TAccountListFunc Func);
    // The invoice style screen on its transfer page ("様式選択"); empty:
    // the button is not offered.
    using TStyleFunc = std::function<void(QWidget* Owner)>;
    static TStyleFunc SetStyleFunc(TStyleFunc Func);

private:
    bool FShownOnce = false;
    int FOldDate = 0;
};
