/*
 * Builds one dialog with three message panels in the same place and shows the one that fits the
 * mode. Execute stores the mode and the button flag and then runs the form modally. FormShow reads
 * them to pick the panel, size the window to it and fill in the texts, and a button click stores
 * its result in RetKey before closing the form. The two version messages end in a line that is
 * read from the settings at each showing.
 */
#include "peer/QBMSGPtoP.h"

#include "peer/QB_PtoP.h"

#include "controls/ssMsgBar.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBSystemIni.h"

namespace {

constexpr int kPanelWidth = 560;

const QString kOldPeerText = QStringLiteral(
    "当ピアＰＣメニューは旧版です。マスターＰＣと同じ版数へレベルアップしてください。\r\n"
    "今回はこのまま処理を続行し、後でレベルアップすることも可能です。\r\n"
    "ただし、最新マスターの複写は当ピアＰＣのレベルアップ後に行います。\r\n\r");
const QString kOldMasterText = QStringLiteral(
    "マスターＰＣが当ピアＰＣメニューより旧版です。マスターＰＣの管理者に連絡し、\r\n"
    "マスターＰＣをレベルアップしてください。\r\n"
    "マスターＰＣへの取引データの送信は、マスターＰＣのレベルアップ後に行います。\r\n\r");

// The panel starts hidden at the corner it shares with the others; FormShow makes the chosen one
// visible.
TPanel* MakePanel(TComponent* Owner, QWidget* Parent, const QString& Name, int Height)
{
    auto* p = new TPanel(Owner, Parent);
    p->SetName(Name);
    p->SetBounds(0, 0, kPanelWidth, Height);
    p->SetVisible(false);
    return p;
}

TaaMessageBar* MakeBar(TComponent* Owner, TPanel* Parent, const QString& Name, TssMsgBarImageType Image, int Height)
{
    auto* b = new TaaMessageBar(Owner, Parent);
    b->SetName(Name);
    b->SetBounds(8, 8, kPanelWidth - 16, Height);
    b->SetImageType(Image);
    return b;
}

} // namespace

TFMMSGPtoP::TFMMSGPtoP(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMMSGPtoP"));
    Position = TPosition::poScreenCenter;
    pnlClient = new TPanel(this, this);
    pnlClient->SetName(QStringLiteral("pnlClient"));

    pnlPiaOld = MakePanel(this, pnlClient, QStringLiteral("pnlPiaOld"), 200);
    msgbPIA = MakeBar(this, pnlPiaOld, QStringLiteral("msgbPIA"), TssMsgBarImageType::itHeart, 140);
    BtnContinue = MakeButton(pnlPiaOld, QStringLiteral("BtnContinue"), QStringLiteral("処理続行(後でﾚﾍﾞﾙｱｯﾌﾟ)"), 13,
                             kPanelWidth - 380, 156, 220);
    BtnCancel = MakeButton(pnlPiaOld, QStringLiteral("BtnCancel"), QStringLiteral("処理中止"), 3, kPanelWidth - 150,
                           156, 140);
    // As in the VCL, Cancel ties the button to the Esc key, so Esc answers 3 here, while the close
    // box leaves RetKey at 0. The MOLD panel has no such button.
    BtnCancel->Cancel = true;

    pnlMasterOld = MakePanel(this, pnlClient, QStringLiteral("pnlMasterOld"), 200);
    MsgbMst = MakeBar(this, pnlMasterOld, QStringLiteral("MsgbMst"), TssMsgBarImageType::itSpade, 140);
    BtnOK = MakeButton(pnlMasterOld, QStringLiteral("BtnOK"), QStringLiteral("ＯＫ"), 13, kPanelWidth - 150, 156, 140);

    pnlGetSend = MakePanel(this, pnlClient, QStringLiteral("pnlGetSend"), 110);
    MsgbGetSend = MakeBar(this, pnlGetSend, QStringLiteral("MsgbGetSend"), TssMsgBarImageType::itHeart, 56);
    Btn1 = MakeButton(pnlGetSend, QStringLiteral("Btn1"), QStringLiteral("ＯＫ"), 13, kPanelWidth - 300, 72, 140);
    Btn2 = MakeButton(pnlGetSend, QStringLiteral("Btn2"), QStringLiteral("ｷｬﾝｾﾙ"), 3, kPanelWidth - 150, 72, 140);
    Btn2->Cancel = true;
    DoCreate();
}

TFMMSGPtoP::~TFMMSGPtoP() { DoDestroy(); }

TButton* TFMMSGPtoP::MakeButton(TPanel* Parent, const QString& Name, const QString& Caption, Word Result, int Left,
                                int Top, int Width)
{
    auto* b = new TButton(this, Parent);
    b->SetName(Name);
    b->SetCaption(Caption);
    b->setGeometry(Left, Top, Width, 30);
    // Result is captured by value because the handler runs long after MakeButton has returned.
    // RetKey is set before Close so that Execute finds it when ShowModal ends.
    b->OnClick = [this, Result](TObject*) {
        RetKey = Result;
        Close();
    };
    return b;
}

Word TFMMSGPtoP::Execute(bool DspBtn, const QString& Mode)
{
    // Reset for each call, so that closing the window without a button answers 0 and not the
    // result of an earlier call.
    RetKey = 0;
    FMode = Mode;
    bDspBtn = DspBtn;
    ShowModal();
    return RetKey;
}

QString TFMMSGPtoP::FormatDispVersion(const QString& Version)
{
    // "2024031" gives 2024年03月版1. QString::mid answers an empty string beyond the end, so a short
    // text such as "2024" does not fail but gives 2024年月版.
    return Version.mid(0, 4) + QStringLiteral("年") + Version.mid(4, 2) + QStringLiteral("月版") + Version.mid(6, 1);
}

QString TFMMSGPtoP::VersionLine()
{
    const QString master = FormatDispVersion(ReadMstPcIniString(QStringLiteral("Control"), QStringLiteral("DISPVERSION")));
    const QString own = FormatDispVersion(ReadDispVersion());
    return QStringLiteral("　　　　マスタＰＣの版数：[%1]　　当ピアＰＣの版数：[%2]\r\n").arg(master, own);
}

void TFMMSGPtoP::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    TPanel* panel = nullptr;
    TButton* focus = nullptr;
    if (FMode == QLatin1String("POLD")) {
        SetCaption(QStringLiteral("バージョンチェック"));
        panel = pnlPiaOld;
        // BtnContinue is disabled further down when bDspBtn is false, and a disabled button cannot
        // take the focus, so the focus then goes to BtnCancel.
        focus = bDspBtn ? BtnContinue : BtnCancel;
    } else if (FMode == QLatin1String("MOLD")) {
        SetCaption(QStringLiteral("バージョンチェック"));
        panel = pnlMasterOld;
        focus = BtnOK;
    } else {
        SetCaption(FMode == QLatin1String("SEND") ? QStringLiteral("送信確認") : QStringLiteral("複写確認"));
        panel = pnlGetSend;
        focus = Btn1;
    }
    // All panels are hidden first because the same dialog object can be executed again in another
    // mode.
    for (TPanel* p : {pnlPiaOld, pnlMasterOld, pnlGetSend})
        p->SetVisible(false);
    pnlClient->SetBounds(0, 0, panel->Width(), panel->Height());
    SetClientSize(panel->Width(), panel->Height());
    panel->SetBounds(0, 0, panel->Width(), panel->Height());
    panel->SetVisible(true);

    const QString ok = LoadStr(920);
    const QString cancel = LoadStr(921);
    // An empty resource text leaves the captions given in the constructor in place.
    if (!ok.isEmpty()) {
        BtnOK->SetCaption(ok);
        Btn1->SetCaption(ok);
    }
    if (!cancel.isEmpty())
        Btn2->SetCaption(cancel);
    BtnContinue->SetEnabled(bDspBtn);

    const QString version = VersionLine();
    msgbPIA->SetCaption(kOldPeerText + version);
    MsgbMst->SetCaption(kOldMasterText + version);
    MsgbGetSend->SetCaption(FMode == QLatin1String("SEND")
                                ? QStringLiteral("未送信取引データを送信します。ＯＫですか？\r\n")
                                : QStringLiteral("マスターＰＣからＱＢ２の最新マスターを複写します。ＯＫですか？\r\n"));
    // The focus is set last, when the panel is visible and the enabled state of the buttons is
    // settled.
    focus->setFocus();
}
