/*
 * Asks in a modal dialog for a network drive, and only when the caller reports a terminal server.
 * The constructor builds the controls and the drive list once; Execute sets the texts, shows the
 * dialog and returns Retkey, while FormShow fits the layout to the message. The result is 13 for
 * OK with the letter in FSelectDrive, 3 for cancel, or 0 when nothing was shown.
 */
#include "links/QBDLGDrive.h"

#include "controls/ssDriveSelect.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <QFontMetrics>

TFMQBDLGDrive::TFMQBDLGDrive(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBDLGDrive"));
    SetClientSize(200, 130);
    pnlMessage = new TPanel(this, this);
    pnlMessage->SetName(QStringLiteral("pnlMessage"));
    pnlMessage->SetBounds(0, 0, 200, 50);
    lblMessage = new TLabel(this, pnlMessage);
    lblMessage->SetName(QStringLiteral("lblMessage"));
    lblMessage->SetBounds(8, 8, 184, 16);
    lblMessage->setWordWrap(true);
    lblDummyMessage = new TLabel(this, pnlMessage);
    lblDummyMessage->SetName(QStringLiteral("lblDummyMessage"));
    lblDummyMessage->setVisible(false);
    pnlDrive = new TPanel(this, this);
    pnlDrive->SetName(QStringLiteral("pnlDrive"));
    pnlDrive->SetBounds(0, 50, 200, 80);
    auto* cap = new TLabel(this, pnlDrive);
    cap->SetCaption(QStringLiteral("装置："));
    cap->SetBounds(8, 30, 40, 16);
    auto* guide = new TLabel(this, pnlDrive);
    guide->SetCaption(QStringLiteral("作成先装置を選択してください。"));
    guide->SetBounds(8, 6, 184, 16);
    drvCombo = new TssDriveComboBox(this, pnlDrive);
    drvCombo->SetName(QStringLiteral("drvCombo"));
    drvCombo->setGeometry(48, 26, 144, 22);
    lblWidthsCheck = new TLabel(this, pnlDrive);
    lblWidthsCheck->SetName(QStringLiteral("lblWidthsCheck"));
    lblWidthsCheck->setVisible(false);
    btnOK = new TButton(this, pnlDrive);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("ＯＫ"));
    btnOK->Default = true;
    btnOK->setGeometry(20, 52, 76, 24);
    // OK also closes with no drive listed, so a caller that gets 13 must still test FSelectDrive
    // for empty. Cancel leaves FSelectDrive as it was, so its value counts only after 13.
    btnOK->OnClick = [this](TObject*) {
        // Only a listed drive counts: with no network drive the list is
        // empty and the letter stays empty (the combo box still knows the
        // current folder's drive).
        const QChar d = drvCombo->DriveIndex() < 0 ? QChar() : drvCombo->Drive();
        FSelectDrive = d.isNull() ? QString() : QString(d);
        Retkey = 13;
        Close();
    };
    btnCancel = new TButton(this, pnlDrive);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
    btnCancel->Cancel = true;
    btnCancel->setGeometry(104, 52, 76, 24);
    btnCancel->OnClick = [this](TObject*) {
        Retkey = 3;
        Close();
    };
    // network drives only, named by their letter
    drvCombo->SetVisibleDriveType(dcvSet(dcvDRIVE_REMOTE));
    int widest = 0;
    // The hidden label serves only to supply the font for measuring.
    const QFontMetrics fm(lblWidthsCheck->font());
    // The type filter must be set before this loop, which renames and measures visible entries
    // only.
    for (int i = 0; i < drvCombo->DriveCount(); ++i) {
        TssDrvComboInfo* info = drvCombo->Drives(i);
        if (!info || !info->Visible())
            continue;
        info->SetText(QStringLiteral("ドライブ (%1:)").arg(info->DriveLetter()));
        // The six extra digits add a margin to the measured width.
        widest = std::max(widest, fm.horizontalAdvance(info->Text() + QStringLiteral("012345")));
    }
    drvCombo->SetDropDownWidth(widest);
    DoCreate();
}

TFMQBDLGDrive::~TFMQBDLGDrive() { DoDestroy(); }

Word TFMQBDLGDrive::Execute(const QString& LK_Title, const QString& LK_MSG, bool IsTerminalServer)
{
    if (!IsTerminalServer)
        return 0;
    // Preset to cancel, so closing the window without either button returns 3 and not the answer
    // of an earlier run.
    Retkey = 3;
    SetCaption(LK_Title);
    lblMessage->SetCaption(LK_MSG);
    lblDummyMessage->SetCaption(LK_MSG);
    ShowModal();
    return Retkey;
}

// Measures the caption that Execute sets before ShowModal, so the texts must be in place by then.
void TFMQBDLGDrive::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    // the message panel fits the wrapped text; the width grows past 200
    // only for a wider text
    const QFontMetrics fm(lblMessage->font());
    // Measured without wrapping, so only line breaks in the text itself count.
    const QRect one = fm.boundingRect(QRect(0, 0, 10000, 10000), Qt::AlignLeft, lblMessage->Caption());
    const int left = lblMessage->x();
    const int top = lblMessage->y();
    // With a left margin of 8, a 300 pixel text gives a width of 316 and stays unwrapped; one of
    // 190 keeps 200, leaving 184 for the label, and wraps.
    const int width = one.width() <= 200 ? 200 : one.width() + 2 * left;
    const QRect wrapped = fm.boundingRect(QRect(0, 0, width - 2 * left, 10000), Qt::TextWordWrap, lblMessage->Caption());
    lblMessage->SetBounds(left, top, width - 2 * left, wrapped.height());
    // Three margins of height: one above the text and two below it.
    pnlMessage->SetBounds(0, 0, width, wrapped.height() + 3 * top);
    // The drive panel moves under the resized message panel and keeps its height, so the form's
    // height follows from both.
    pnlDrive->SetBounds(0, pnlMessage->height(), width, pnlDrive->height());
    SetClientSize(width, pnlMessage->height() + pnlDrive->height());
    drvCombo->setFocus();
}
