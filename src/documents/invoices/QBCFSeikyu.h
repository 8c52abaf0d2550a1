#pragma once
// TFMQBCFSeikyu "請求明細書": one invoice of the engine's list - the billing
// customer with the invoice's amounts, and every slip line of the invoice
// as the printed invoice shows it. The user steps to the previous or next
// invoice, prints or previews this invoice, cancels it in the inquiry, and
// opens any slip in the slip display, browsing through the invoice's slips
// from there.
#include "shell/TFMWGPR_011.h"

#include <QStringList>
#include <functional>

class TDMQBDMSEIKYU;
class TFMQBMCSLIPDISP;
class TssStringGrid;

class TFMQBCFSeikyu : public TFMWGPR_011 {
    Q_OBJECT

public:
    explicit TFMQBCFSeikyu(TComponent* AOwner = nullptr);
    ~TFMQBCFSeikyu() override;

    void Execute(TDMQBDMSEIKYU* LK_DMSEIKYU);
    // 115 "確認終了" (also after issuing, cancelling or a changed reprint
    // mark), 121 "ﾌﾙﾒﾆｭｰ", 0 other.
    Word Return() const { return Retkey; }

    TssStringGrid* sgrHead = nullptr;
    TssStringGrid* sgrBody = nullptr;

    TDMQBDMSEIKYU* LK_DMSEIKYU = nullptr;
    Word Retkey = 0;
    QStringList FslID;
    QStringList FslKbn;
    QStringList FslKndDEN;
    bool FKndNeedPrt = false;
    int FRightMargin = -1;
    TFMQBMCSLIPDISP* FMQBMCSLIPDISP = nullptr;

    void Refresh();
    void BuildBody();
    void SetInvoiceKeys();
    void PrintThis();
    void CancelThis();
    void OpenSlip();
    void ToggleUtiwake();
    void StepInvoice(bool Next);
    // The slip display's callbacks over the body rows.
    void PrevSlip(QString& ID, int& Kind, bool& IsEOF);
    void NextSlip(QString& ID, int& Kind, bool& IsEOF);
    void SlipClosed();

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    // The detail lives from its showing to its closing: it frees itself,
    // and its slip display with it.
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void FormResize(TObject* Sender) override;
    using TFMWGPR_011::FormResize;
    void mnuitmRefreshClick(TObject* Sender) override;

    // How a slip opens (tests replace it); empty: the slip display.
    using TOpenSlipFunc = std::function<void(TFMQBCFSeikyu* Screen, const QString& ID, int Kind, int Modify, int Print)>;
    static void SetOpenSlipFunc(TOpenSlipFunc Func);
    // The customer information window (tests replace it).
    using TTokuInfoFunc = std::function<void(TComponent* Owner, int Code)>;
    static void SetTokuInfoFunc(TTokuInfoFunc Func);
    // Whether the slip display stored a slip (tests set it with the open
    // function).
    bool FTestIsRN = false;

private:
    void HeadRow();
    bool CanCancelHere();
    void WriteOperationLog();
    int AddRow();
    void PageMove(int Dir);
};
