/*
 * Asks which of three invoices a slip goes on when several were printed after its date. Execute1
 * and Execute2 fill the fields through Start, and Run shows the window with the run, query and
 * date helpers of the two-answer dialog. FormShow rebuilds the date-dependent texts and resets the
 * radio buttons at each show. OkClick turns the checked button into FPattern and sets RetKey to
 * 13, without which the caller's pattern stays untouched.
 */
#include "slips/TFMQBMsgCheckBil2.h"

#include "controls/ssMsgBar.h"
#include "util/TDM_001.h"
#include "platform/db/FDQuery.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBMessage.h"
#include "slips/TFMQBMsgCheckBil.h"

#include <QApplication>
#include <QGroupBox>

TFMQBMsgCheckBil2::TFMQBMsgCheckBil2(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBMsgCheckBil2"));
    SetCaption(QStringLiteral("処理の選択"));
    SetClientSize(509, 409);

    msgMain = new TaaMessageBar(this, this);
    msgMain->SetName(QStringLiteral("msgMain"));
    msgMain->SetBounds(8, 8, 493, 110);
    msgMain->SetImageType(TssMsgBarImageType::itHeart);

    // A framed group whose title names the slip's kind (set on show).
    grbSelect = new QGroupBox(this);
    grbSelect->setObjectName(QStringLiteral("grbSelect"));
    grbSelect->setGeometry(8, 126, 493, 236);

    // The form owns the radio buttons, but the group box is their parent. That makes them one
    // exclusive set and makes their positions count from the group's corner.
    rbtOld = new TRadioButton(this, grbSelect);
    rbtOld->SetName(QStringLiteral("rbtOld"));
    rbtOld->SetCaption(QStringLiteral("前回分より過去の請求書に印刷する"));
    rbtOld->SetBounds(12, 28, 460, 22);

    msgOld = new TaaMessageBar(this, grbSelect);
    msgOld->SetName(QStringLiteral("msgOld"));
    msgOld->SetBounds(32, 52, 450, 58);
    msgOld->SetImageType(TssMsgBarImageType::itSpade);
    msgOld->SetCaption(QStringLiteral("売上・請求タブの「請求書の問合せ・再印刷」で、\n印刷済みの請求書を請求日の新しい順に取り消して\n"
                                      "から、請求書を再度印刷します。"));

    // No caption here: it contains the date of the last invoice, so FormShow sets it, as it does
    // for msgChange.
    rbtChange = new TRadioButton(this, grbSelect);
    rbtChange->SetName(QStringLiteral("rbtChange"));
    rbtChange->SetBounds(12, 116, 460, 22);

    msgChange = new TaaMessageBar(this, grbSelect);
    msgChange->SetName(QStringLiteral("msgChange"));
    msgChange->SetBounds(32, 140, 450, 58);
    msgChange->SetImageType(TssMsgBarImageType::itSpade);

    rbtNext = new TRadioButton(this, grbSelect);
    rbtNext->SetName(QStringLiteral("rbtNext"));
    rbtNext->SetCaption(QStringLiteral("次回の請求書に印刷する"));
    rbtNext->SetBounds(12, 206, 460, 22);

    // The button gets no ModalResult, unlike btnCancel, so a click does not close the window by
    // itself. OkClick decides that, and can keep it open when no answer is checked.
    btnOK = new TButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetBounds(150, 370, 100, 30);
    btnOK->OnClick = [this](TObject*) { OkClick(); };

    btnCancel = new TButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetBounds(260, 370, 100, 30);
    btnCancel->ModalResult = mrCancel;
    btnCancel->Cancel = true;
    btnCancel->OnClick = [this](TObject*) { RetKey = 0; };

    qryToku = MsgCheckBil_NewTokuQuery(this);

    DoCreate();
}

TFMQBMsgCheckBil2::~TFMQBMsgCheckBil2()
{
    DoDestroy();
}

Word TFMQBMsgCheckBil2::Execute1(const QString& LK_Mode, int LK_Trd_Date, int LK_Yotei_Date, int LK_Prt_Date,
                                 int LK_Code, int& LK_Pattern)
{
    return Start(1, LK_Mode, LK_Trd_Date, LK_Yotei_Date, LK_Prt_Date, LK_Code, 0, LK_Pattern);
}

Word TFMQBMsgCheckBil2::Execute2(const QString& LK_Mode, int LK_Trd_Date, int LK_Yotei_Date, int LK_Prt_Date,
                                 int LK_Code, int LK_GyoNo, int& LK_Pattern)
{
    return Start(2, LK_Mode, LK_Trd_Date, LK_Yotei_Date, LK_Prt_Date, LK_Code, LK_GyoNo, LK_Pattern);
}

Word TFMQBMsgCheckBil2::Start(int ExecKind, const QString& LK_Mode, int LK_Trd_Date, int LK_Yotei_Date, int LK_Prt_Date,
                              int LK_Code, int LK_GyoNo, int& LK_Pattern)
{
    FExecKind = ExecKind;
    FGyoNo = LK_GyoNo;
    FMode = LK_Mode;
    FTrdDate = LK_Trd_Date;
    FYoteiDate = LK_Yotei_Date;
    FPrtDate = LK_Prt_Date;
    FCode = LK_Code;
    return Run(LK_Pattern);
}

Word TFMQBMsgCheckBil2::Run(int& LK_Pattern)
{
    // The form's own RetKey and FPattern are passed by reference, so what OkClick stores is what
    // the helper returns and copies to LK_Pattern.
    return MsgCheckBil_RunModal(this, RetKey, FPattern, LK_Pattern);
}

void TFMQBMsgCheckBil2::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    btnOK->SetCaption(MsgCheckBil_Res(920, QStringLiteral("ＯＫ")));
    btnCancel->SetCaption(MsgCheckBil_Res(921, QStringLiteral("ｷｬﾝｾﾙ")));
    const QString N = MsgCheckBil_LoadCstmName(qryToku, FCode);
    const bool ur = FMode == QLatin1String("UR");
    const QString L = ur ? QStringLiteral("納品日") : QStringLiteral("入金日");
    const QString D = MsgCheckBil_DateText(FTrdDate);
    // The row line is formatted on its own and then joined to the front of the next pattern, so it
    // must not bring in a percent sign. Row 3 gives "3行目の入金伝票" and a line break; the slip screen
    // gets no such line.
    const QString head =
        FExecKind == 2 ? Format(QStringLiteral("%d行目の入金伝票"), {FGyoNo}) + QLatin1Char('\n') : QString();
    msgMain->SetCaption(Format(head + QStringLiteral("請求先：%s\n\n当得意先については、%s：%s以降で\n"
                                                     "請求書を複数回出力済みです。\nついては、次のいずれかを選択してください。"),
                               {N, L, D}));
    grbSelect->setTitle(
        Format(QStringLiteral("当該%s伝票の請求処理"), {ur ? QStringLiteral("売上") : QStringLiteral("入金")}));
    // An FPrtDate that is no valid date gives an empty P, which leaves the brackets in both texts
    // empty.
    const QString P = MsgCheckBil_DateText(FPrtDate);
    rbtChange->SetCaption(Format(QStringLiteral("前回（%s）分の請求書に印刷する"), {P}));
    msgChange->SetCaption(Format(QStringLiteral("前回（%s）分の請求書を差し替え印\n刷する必要があります。差し替え印刷は売上・請求\n"
                                                "タブ「請求書の印刷」で行います。"),
                                 {P}));
    // Radio buttons of one parent exclude each other: clear them all first,
    // then preselect the next invoice.
    for (TRadioButton* r : {rbtOld, rbtChange, rbtNext}) {
        // Qt does not let the checked button of an exclusive set be unchecked. Exclusivity is
        // therefore off while the mark is removed; otherwise the answer of an earlier show could
        // stay checked.
        r->setAutoExclusive(false);
        r->SetChecked(false);
        r->setAutoExclusive(true);
    }
    rbtNext->SetChecked(true);
}

void TFMQBMsgCheckBil2::FormActivate(TObject* Sender)
{
    TFMWGPR_031::FormActivate(Sender);
    // This runs at each activation, not only at the first show, so the focus returns to this
    // answer whenever the window becomes active again.
    rbtNext->SetFocus();
}

void TFMQBMsgCheckBil2::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // Enter walks on through the answers and the buttons, from a button as
    // well: only a click or the space bar presses one.
    if (Key == 13 && Shift.Empty()) {
        // Clearing Key and returning early keeps Enter from the base handler and from a focused
        // button, so Enter on "ＯＫ" does not confirm the dialog.
        Key = 0;
        MoveField(true);
        return;
    }
    // F1 on "ＯＫ" goes back to the chosen answer, not to the last button.
    if (Key == 112 && QApplication::focusWidget() == btnOK) {
        // At most one button is checked, so the order of the search does not matter. With
        // rbtChange checked, F1 moves the focus there and is consumed; with none checked the key
        // goes on to the base handler.
        for (TRadioButton* r : {rbtNext, rbtChange, rbtOld})
            if (r->Checked()) {
                r->SetFocus();
                Key = 0;
                return;
            }
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}

QString TFMQBMsgCheckBil2::MessageText() const { return msgMain->Caption(); }
QString TFMQBMsgCheckBil2::SelectCaption() const { return grbSelect->title(); }

// The pattern numbers do not follow the order on the screen: from top to bottom the answers give
// 3, 1 and 2. Callers depend on these numbers, and 1 and 2 mean the same as in the two-answer
// dialog.
void TFMQBMsgCheckBil2::OkClick()
{
    if (rbtChange->Checked())
        FPattern = 1;
    else if (rbtNext->Checked())
        FPattern = 2;
    else if (rbtOld->Checked())
        FPattern = 3;
    else {
        // The message starts with the group's title, for example "当該売上伝票の請求処理を選択してください。". The
        // return leaves RetKey at 0 and the window open for another try.
        InfoMessage(SelectCaption() + QStringLiteral("を選択してください。"), {dbkOk}, dbkOk);
        btnOK->SetFocus();
        return;
    }
    RetKey = 13;
    SetModalResult(mrOk);
}
