/*
 * Builds the notice in code and turns the way it closes into the answer in RetKey. Execute asks
 * for the count first and answers 13 without a window when there is nothing to tell; otherwise the
 * notice runs modally, FormShow presets 3 and the OK button alone puts 13 back.
 */
#include "reports/QBMSGMIKEIJYO.h"

#include "controls/ssButtons.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_MOSINFO.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/StdCtrls.h"

TFMQBMSGMIKEIJYO::TFMQBMSGMIKEIJYO(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBMSGMIKEIJYO"));
    setProperty("QBClassName", QStringLiteral("TFMQBMSGMIKEIJYO"));
    SetCaption(QStringLiteral("未計上消費税等計算表"));
    SetClientSize(640, 210);
    lblMsg1 = new TLabel(this, this);
    lblMsg1->SetName(QStringLiteral("lblMsg1"));
    lblMsg1->SetBounds(20, 16, 600, 20);
    lblMsg2 = new TLabel(this, this);
    lblMsg2->SetName(QStringLiteral("lblMsg2"));
    lblMsg2->SetBounds(20, 46, 610, 100);
    lblMsg2->SetCaption(QStringLiteral("　要差替え印刷の請求書については、未計上消費税等計算表の（請求締日後、財務締日\n"
                                       "まで）の項目が正しく計算できません。\n"
                                       "　未計上消費税等計算表を出力する前に、当該請求先の差し替え印刷を行ってください。\n"
                                       "　要差し替え印刷となっている請求先については、フルメニュー売上・請求タブの「31 \n"
                                       "請求書の印刷漏れチェック」機能で確認してください。"));
    btnOK = new TssButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("OK"));
    btnOK->SetBounds(412, 164, 100, 32);
    btnCancel = new TssButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    // An empty resource text falls back to the literal, so that the button is not left blank.
    const QString cancel = LoadStr(921);
    btnCancel->SetCaption(cancel.isEmpty() ? QStringLiteral("ｷｬﾝｾﾙ") : cancel);
    btnCancel->SetBounds(520, 164, 100, 32);
    btnOK->OnClick = [this](TObject*) {
        RetKey = 13;
        Close();
    };
    // RetKey is left alone here: it still holds the 3 that FormShow has set.
    btnCancel->OnClick = [this](TObject*) { Close(); };
    DoCreate();
}

TFMQBMSGMIKEIJYO::~TFMQBMSGMIKEIJYO()
{
    DoDestroy();
}

int TFMQBMSGMIKEIJYO::NeedPrtCount()
{
    // Without either module the count is 0, which Execute takes as nothing to report.
    if (!DMQB_MASTER || !DM_MOSINFO)
        return 0;
    return DMQB_MASTER->GetCnt_NeedPrt_Seikyu(DM_MOSINFO->AsInteger(62, QStringLiteral("ED_YMD")), true);
}

Word TFMQBMSGMIKEIJYO::Execute()
{
    // This 13 serves the early return only; once the window is shown, FormShow replaces it.
    RetKey = 13;
    const int n = NeedPrtCount();
    if (n <= 0)
        return RetKey;
    lblMsg1->SetCaption(QString::asprintf("請求書が要差替え印刷の請求先が%d件あります。", n));
    ShowModal();
    return RetKey;
}

void TFMQBMSGMIKEIJYO::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    // Closing the window in any other way stops.
    RetKey = 3;
}
