/*
 * Asks for confirmation before an estimate is stored and collects which follow-up actions the user
 * wants. The constructor builds the window; Execute notes what the caller offers and shows it
 * modally, and FormShow then narrows the offer by the output right and restores the remembered
 * ticks. The button handlers leave their answer in RetKey and close the window, after which
 * Execute returns that answer. YesClick also works out the pattern and writes the ticks back for
 * the next time.
 */
#include "documents/estimates/QBMsgAfterEstm.h"

#include "platform/rtl/ResStrings.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBCommon.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"

#include <QApplication>
#include <QStyle>

namespace {

const QString MakSection = QStringLiteral("TFMQBMsgAfterEstm");

// Takes a caption from the string resources; when LoadStr yields an empty text the Japanese
// fallback is used, so the button is not left without a caption.
QString MaResOr(int Id, const QString& Fallback)
{
    const QString s = LoadStr(Id);
    return s.isEmpty() ? Fallback : s;
}

} // namespace

TFMQBMsgAfterEstm::TFMQBMsgAfterEstm(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBMsgAfterEstm"));
    SetCaption(QStringLiteral("確認"));
    SetClientSize(380, 160);
    imgQuestion = new TLabel(this, this);
    imgQuestion->SetName(QStringLiteral("imgQuestion"));
    imgQuestion->SetBounds(20, 16, 32, 32);
    imgQuestion->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    lblMessage = new TLabel(this, this);
    lblMessage->SetName(QStringLiteral("lblMessage"));
    lblMessage->SetCaption(QStringLiteral("入力ＯＫですか？"));
    lblMessage->SetBounds(64, 20, 280, 24);
    chkPrint = new TCheckBox(this, this);
    chkPrint->SetName(QStringLiteral("chkPrint"));
    chkPrint->SetCaption(QStringLiteral("見積書を印刷"));
    chkPrint->SetBounds(64, 52, 280, 22);
    chkMail = new TCheckBox(this, this);
    chkMail->SetName(QStringLiteral("chkMail"));
    chkMail->SetCaption(QStringLiteral("電子メールソフトを起動"));
    chkMail->SetBounds(64, 76, 280, 22);
    btnYes = new TButton(this, this);
    btnYes->SetName(QStringLiteral("btnYes"));
    btnYes->SetCaption(MaResOr(940, QStringLiteral("はい")));
    btnYes->Default = true;
    btnYes->SetBounds(20, 110, 100, 32);
    btnYes->OnClick = [this](TObject*) { YesClick(); };
    btnNo = new TButton(this, this);
    btnNo->SetName(QStringLiteral("btnNo"));
    btnNo->SetCaption(MaResOr(961, QStringLiteral("いいえ")));
    btnNo->Cancel = true;
    btnNo->SetBounds(130, 110, 100, 32);
    btnNo->OnClick = [this](TObject*) {
        RetKey = 0;
        Close();
    };
    btnAbort = new TButton(this, this);
    btnAbort->SetName(QStringLiteral("btnAbort"));
    btnAbort->SetCaption(QStringLiteral("入力中止"));
    btnAbort->SetBounds(240, 110, 100, 32);
    btnAbort->OnClick = [this](TObject*) {
        RetKey = 27;
        Close();
    };
    lblEdition = new TLabel(this, this);
    lblEdition->SetName(QStringLiteral("lblEdition"));
    lblEdition->SetCaption(ApplyEditionName(QStringLiteral("[QB2]")));
    lblEdition->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblEdition->SetBounds(260, 144, 110, 14);
    DoCreate();
}

TFMQBMsgAfterEstm::~TFMQBMsgAfterEstm() { DoDestroy(); }

// RetKey starts at 0, so a window closed without any button handler counts as going back to
// editing. LK_Pattern is written on 13 alone; after 0 or 27 the caller's variable keeps its old
// value.
Word TFMQBMsgAfterEstm::Execute(bool LK_DispPrint, bool LK_DispMail, int& LK_Pattern)
{
    FDispPrint = LK_DispPrint;
    FDispMail = LK_DispMail;
    FPattern = 0;
    RetKey = 0;
    ShowModal();
    if (RetKey == 13)
        LK_Pattern = FPattern;
    return RetKey;
}

void TFMQBMsgAfterEstm::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    // A box needs both the caller's offer and the output right. The result is kept in FShowPrint
    // and FShowMail because YesClick tests them again, so a hidden box can never add to the
    // pattern.
    const bool out = CanOutputMenu(MenuString());
    FShowPrint = FDispPrint && out;
    FShowMail = FDispMail && out;
    const bool showPrint = FShowPrint;
    const bool showMail = FShowMail;
    chkPrint->setVisible(showPrint);
    chkMail->setVisible(showMail);
    chkPrint->SetChecked(showPrint && ReadSystemIni(MakSection, QStringLiteral("PRINT")).trimmed() == QLatin1String("1"));
    chkMail->SetChecked(showMail && ReadSystemIni(MakSection, QStringLiteral("MAIL")).trimmed() == QLatin1String("1"));
    btnYes->setFocus();
}

void TFMQBMsgAfterEstm::YesClick()
{
    const bool p = FShowPrint && chkPrint->Checked();
    const bool m = FShowMail && chkMail->Checked();
    // With print ticked and mail not, p is true and m false, which gives 2; mail alone gives 3,
    // both 4, neither 1.
    FPattern = p && m ? 4 : p ? 2 : m ? 3 : 1;
    RetKey = 13;
    Close();
    if (FDispPrint)
        WriteSystemIni(MakSection, QStringLiteral("PRINT"), p ? QStringLiteral("1") : QStringLiteral("0"));
    if (FDispMail)
        WriteSystemIni(MakSection, QStringLiteral("MAIL"), m ? QStringLiteral("1") : QStringLiteral("0"));
}
