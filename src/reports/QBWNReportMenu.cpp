/*
 * Runs the choice in a numbered report menu and keeps its result for the caller. A derived window
 * hands over its entries and makes the number field once, then calls StartRun and ShowWithNumber
 * for a run. Clicks and typed numbers meet in EntryClick, which records key, mode and entry before
 * closing; Return reads them afterwards.
 */
#include "reports/QBWNReportMenu.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/TFMWGPR_011.h"

#include <QPixmap>

TFMWNReportMenu::TFMWNReportMenu(TComponent* AOwner, const QString& Name, const QString& ClassName)
    : TFMWGPR_031(AOwner)
{
    SetName(Name);
    setProperty("QBClassName", ClassName);
}

TFMWNReportMenu::~TFMWNReportMenu() = default;

// Must have run before ShowWithNumber and FormShow, which use FNumber without a null check.
TssEdit* TFMWNReportMenu::MakeNumberField(TPanel* Panel, const QString& EditName, QWidget* ButtonParent)
{
    imgHeart = new TLabel(this, this);
    imgHeart->SetName(QStringLiteral("imgHeart"));
    imgHeart->setPixmap(TWGPR_HeartPicture());
    lblPrompt = new TLabel(this, this);
    lblPrompt->SetName(QStringLiteral("lblPrompt"));
    lblPrompt->SetCaption(QStringLiteral("番号で選択してください。"));
    Panel->SetBevelOuter(TPanelBevel::bvNone);
    FNumber = new TssEdit(this, Panel);
    FNumber->SetName(EditName);
    FNumber->SetInputMode(imNumeric);
    FNumber->SetMaxLenSeisu(2);
    FNumber->SetMaxLenSyosu(0);
    FNumber->SetMaxLenMoji(2);
    FNumber->SetNumSpaceOK(true);
    FNumber->SetNumFormat(QString());
    FNumber->SetBounds(4, 3, 40, 24);
    // At rest the panel takes the colour of the bar it stands on.
    TWGPR_FollowNumberFocus(FNumber, Panel, true);
    btnF10 = new TssButton(this, ButtonParent ? ButtonParent : this);
    btnF10->SetName(QStringLiteral("btnF10"));
    btnF10->OnClick = [this](TObject*) {
        FKey = 121;
        SetLastKey(121);
        Close();
    };
    return FNumber;
}

void TFMWNReportMenu::StartRun(int LK_Mode, int LK_SelNo, Word OtherCloseKey)
{
    // Anything but 200 counts as 100. Setting it anew also drops the tag that an earlier choice
    // added to FMode.
    FMode = LK_Mode == 200 ? 200 : 100;
    FSelNo = LK_SelNo;
    bZero = false;
    FKey = OtherCloseKey;
}

void TFMWNReportMenu::ShowWithNumber()
{
    if (FSelNo != 0)
        FNumber->SetText(QString::number(FSelNo));
    else
        FNumber->Clear();
    Show();
}

Word TFMWNReportMenu::Return(int& AMode, int& ASelNo) const
{
    AMode = FMode;
    ASelNo = FSelNo;
    // After "0" FKey still holds the key for other closes, so bZero has to override it.
    return bZero ? 121 : FKey;
}

void TFMWNReportMenu::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    // Enter picks an entry only while this field has the focus, so the window opens with it
    // focused.
    FNumber->SetFocus();
}

void TFMWNReportMenu::EntryClick(TssButton* Button)
{
    // A button that is not in FEntries gives index -1, hence 0, and is refused.
    const int no = static_cast<int>(FEntries.indexOf(Button)) + 1;
    if (no < 1 || !Button->isEnabled())
        return;
    FKey = 13;
    SetLastKey(13);
    // Side 200 and tag 3 give 203; tag 0 leaves the bare side.
    FMode += static_cast<int>(Button->Tag);
    FSelNo = no;
    Close();
}

void TFMWNReportMenu::NumberEntered()
{
    const QString text = FNumber->Text().trimmed();
    // "0" leaves the reports; "00" (a zero value) does nothing.
    if (text == QLatin1String("0")) {
        FSelNo = 0;
        bZero = true;
        Close();
        return;
    }
    bool ok = false;
    const int no = text.toInt(&ok);
    // Empty text fails the conversion and ends here, while "03" converts to 3 and picks the third
    // entry.
    if (!ok || no < 1 || no > FEntries.size())
        return;
    EntryClick(FEntries.at(no - 1));
}

void TFMWNReportMenu::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Key == VK_RETURN && Shift.Empty() && focusWidget() == FNumber) {
        Key = 0;
        NumberEntered();
        return;
    }
    if (Key == VK_F10 && Shift.Empty()) {
        Key = 0;
        btnF10->Click();
        return;
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}
