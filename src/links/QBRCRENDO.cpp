/*
 * Builds the settings screen of the accounting link, fills it from the stored settings and writes
 * back what the user entered. Execute runs it modally: FormShow reads the update right and sets up
 * the buttons, then FormActivate loads Stored and ShowSettings puts it into the controls. From
 * there UpdateEnabling, driven by the radio buttons, decides what is open. Entered turns the
 * controls back into a settings record, and Save compares that with Stored, checks it, asks and
 * stores. F4, F10 and the two print buttons all reach Save, the last three through AskAndSave.
 */
#include "links/QBRCRENDO.h"

#include "admin/QBPRKinou.h"
#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "controls/ssControlMaker.h"
#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "controls/ssMsgBar.h"
#include "core/TDM_CTRLINFO.h"
#include "links/QBWNAOCD.h"
#include "links/QBWNRendoLink.h"
#include "links/QBkyoyurendo.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBCommon.h"
#include "shell/QBMessage.h"
#include "shell/QBPrintState.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "slips/QBIPSlipFrame.h"

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <algorithm>
#include <memory>

namespace {

// The order is that of Rules[] in the settings and of cbxRule[], which are all indexed together
// from 0 to 5. The texts are UTF-8 and go through fromUtf8 before they are shown.
const char* const kRuleCaptions[6] = {"現金売上", "掛売上", "入金取引", "現金仕入", "掛仕入", "支払取引"};

// The lists show the rules 1, 2, 3, 0.
int ruleIndex(int Value) { return Value >= 1 && Value <= 3 ? Value - 1 : 3; }
// Reverse of ruleIndex: rule 2 is shown at index 1 and comes back as 2. Index 3, and -1 when
// nothing is selected, both give 0, the rule shown as "計上しない".
int ruleValue(int Index) { return Index >= 0 && Index <= 2 ? Index + 1 : 0; }

// The object name is set as well, so a group can be found by name. The parent widget owns the
// group.
QGroupBox* rendoGroup(QWidget* Parent, const char* Name, const QString& Caption, int X, int Y, int W, int H)
{
    auto* g = new QGroupBox(Caption, Parent);
    g->setObjectName(QString::fromLatin1(Name));
    g->setGeometry(X, Y, W, H);
    return g;
}

// The fourth edition keeps an accounting office code per company (not its
// third-edition kind).
bool rendoKeepsOfficeCode()
{
    return TLK_EXEINFO.Edition == 4 && ReadSystemIni(QStringLiteral("Control"), QStringLiteral("SysKnd")) != QLatin1String("3");
}

} // namespace

// One function object shared by all instances, returned by reference so that a caller can assign
// to it. It starts empty, and PrintList then opens the real list window.
std::function<void(TFMQBRCRENDO* Screen)>& TFMQBRCRENDO::PrintProc()
{
    static std::function<void(TFMQBRCRENDO*)> proc;
    return proc;
}

// Creates the controls and connects their handlers without loading any setting; the values arrive
// with FormActivate. DoCreate comes last, when every control and handler exists.
TFMQBRCRENDO::TFMQBRCRENDO(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBRCRENDO"));
    setProperty("QBClassName", QStringLiteral("TFMQBRCRENDO"));
    SetCaption(QStringLiteral("ＫＷ連動機能の設定"));
    SetClientSize(1000, 700);
    const TssControlMaker make{this, 26};
    const int top = 90;

    gbxStart = rendoGroup(this, "gbxStart", QStringLiteral("ＱＢ－ＫＷの連動開始日"), 8, top, 480, 64);
    // The era date needs about 200 pixels for its era, year, month and day.
    rbRendoOn = make.radio(gbxStart, "rbRendoOn", QStringLiteral("連動する"), 10, 24, 88);
    rbRendoOff = make.radio(gbxStart, "rbRendoOff", QStringLiteral("連動しない"), 100, 24, 100);
    make.label(gbxStart, QStringLiteral("連動開始日"), 202, 26, 66);
    ipdStartYmd = new TaaInputDate(this, gbxStart);
    ipdStartYmd->SetName(QStringLiteral("ipdStartYmd"));
    ipdStartYmd->SetDisplayFormat(dfNNYYMMDD);
    ipdStartYmd->SetSpaceOK(true);
    ipdStartYmd->SetHint(QStringLiteral("連動開始日"));
    ipdStartYmd->SetBounds(270, 20, 204, 28);
    ipdStartYmd->Loaded();

    gbxSystem = rendoGroup(this, "gbxSystem", QStringLiteral("連動先システム"), 8, top + 70, 480, 56);
    rbKw2 = make.radio(gbxSystem, "rbKw2", QStringLiteral("ＫＷ２"), 10, 22, 100);
    rbKw3 = make.radio(gbxSystem, "rbKw3", QStringLiteral("ＫＷ３"), 120, 22, 100);
    rbKw4 = make.radio(gbxSystem, "rbKw4", QStringLiteral("ＫＷ４"), 230, 22, 100);

    gbxRendo = rendoGroup(this, "gbxRendo", QStringLiteral("運用方法"), 8, top + 132, 480, 120);
    rbSamePc = make.radio(gbxRendo, "rbSamePc", QStringLiteral("同一のパソコンで運用(ＨＤ上での連動)"), 10, 22, 440);
    rbSepPc = make.radio(gbxRendo, "rbSepPc", QStringLiteral("別々のパソコンで運用(USBﾒﾓﾘ等での連動)"), 10, 52, 440);
    btnDetail = make.button(gbxRendo, "btnDetail", QStringLiteral("仕訳データ作成に関する詳細設定"), 40, 84, 300);

    gbxRules = rendoGroup(this, "gbxRules", QStringLiteral("仕訳計上基準"), 8, top + 258, 480, 220);
    for (int i = 0; i < 6; ++i) {
        make.label(gbxRules, QString::fromUtf8(kRuleCaptions[i]), 10, 26 + i * 32, 100);
        cbxRule[i] = new TssComboBox(this, gbxRules);
        cbxRule[i]->SetName(QStringLiteral("cbxRule%1").arg(i + 1));
        cbxRule[i]->SetStyle(TComboBoxStyle::csDropDownList);
        // The order of these items is fixed by ruleIndex and ruleValue: positions 0 to 2 stand for
        // the rules 1 to 3, the last one for 0. Moving an item would change the meaning of stored
        // values.
        cbxRule[i]->SetItems({QStringLiteral("日々区分ごとに計上"), QStringLiteral("日々取引先ごとに計上"),
                              QStringLiteral("伝票ごとに計上"), QStringLiteral("計上しない")});
        cbxRule[i]->SetBounds(120, 22 + i * 32, 300, 26);
        cbxRule[i]->SetHint(QString::fromUtf8(kRuleCaptions[i]));
    }

    gbxCstm = rendoGroup(this, "gbxCstm", QStringLiteral("取引先コードの連動"), 500, top, 490, 56);
    rbCstmOn = make.radio(gbxCstm, "rbCstmOn", QStringLiteral("連動する"), 10, 22, 100);
    rbCstmOff = make.radio(gbxCstm, "rbCstmOff", QStringLiteral("連動しない"), 120, 22, 110);
    gbxCstmSlip = rendoGroup(this, "gbxCstmSlip", QStringLiteral("親子請求での子得意先への売上取引の得意先コード"), 500, top + 62, 490,
                             56);
    rbCstmSlip[0] = make.radio(gbxCstmSlip, "rbCstmSlip1", QStringLiteral("請求先コード"), 10, 22, 140);
    rbCstmSlip[1] = make.radio(gbxCstmSlip, "rbCstmSlip2", QStringLiteral("子得意先コード"), 160, 22, 150);
    rbCstmSlip[2] = make.radio(gbxCstmSlip, "rbCstmSlip3", QStringLiteral("連動しない"), 320, 22, 120);

    gbxClss = rendoGroup(this, "gbxClss", QStringLiteral("部門コードの連動"), 500, top + 124, 490, 136);
    rbClssOn = make.radio(gbxClss, "rbClssOn", QStringLiteral("連動する"), 10, 22, 100);
    rbClssOff = make.radio(gbxClss, "rbClssOff", QStringLiteral("連動しない"), 120, 22, 110);
    // The three code buttons get a group box of their own because Qt makes radio buttons exclusive
    // per parent. Placed directly in gbxClss they would switch off "連動する" and "連動しない".
    auto* codes = rendoGroup(gbxClss, "gbxClssCode", QStringLiteral("連動するコード"), 8, 46, 474, 40);
    rbClss[0] = make.radio(codes, "rbClss1", QStringLiteral("部門"), 10, 14, 100);
    // The caption stays empty here; FormShow fills it with the category name from the control row.
    rbClss[1] = make.radio(codes, "rbClss2", QString(), 120, 14, 180);
    rbClss[2] = make.radio(codes, "rbClss3", QStringLiteral("担当者"), 310, 14, 100);
    mbarClss = new TaaMessageBar(this, gbxClss);
    mbarClss->SetName(QStringLiteral("mbarClss"));
    mbarClss->SetImageType(TssMsgBarImageType::itSpade);
    mbarClss->SetBounds(8, 90, 474, 40);
    mbarClss->SetCaption(QStringLiteral("担当者コードで連動する場合は、担当者コードの\r下３桁を部門コードとみなします。"));

    gbxOtln = rendoGroup(this, "gbxOtln", QStringLiteral("仕訳伝票の元帳摘要"), 500, top + 266, 490, 130);
    rbOtln1 = make.radio(gbxOtln, "rbOtln1", QStringLiteral("｢勘定科目の設定｣で登録した元帳摘要を連動"), 10, 22, 460);
    rbOtln2 = make.radio(gbxOtln, "rbOtln2", QStringLiteral("ＱＢの伝票上で入力した伝票摘要を連動"), 10, 52, 460);
    mbarOtln = new TaaMessageBar(this, gbxOtln);
    mbarOtln->SetName(QStringLiteral("mbarOtln"));
    mbarOtln->SetImageType(TssMsgBarImageType::itSpade);
    mbarOtln->SetBounds(8, 84, 474, 40);
    mbarOtln->SetCaption(QStringLiteral("当設定は仕訳計上基準が「伝票ごとに計上」の場合\rのみ反映されます。"));

    gbxDrft = rendoGroup(this, "gbxDrft", QStringLiteral("ＫＷの手形システム"), 500, top + 402, 490, 56);
    rbDrft1 = make.radio(gbxDrft, "rbDrft1", QStringLiteral("利用する"), 10, 22, 100);
    rbDrft2 = make.radio(gbxDrft, "rbDrft2", QStringLiteral("利用しない"), 120, 22, 110);

    // These are the buttons whose state UpdateEnabling depends on. The signal toggled also comes
    // when code changes a button, so ShowSettings runs through here too.
    for (TRadioButton* r : {rbRendoOn, rbRendoOff, rbKw2, rbKw3, rbKw4, rbSamePc, rbSepPc, rbCstmOn, rbCstmOff, rbClssOn, rbClssOff})
        QObject::connect(r, &QAbstractButton::toggled, this, [this](bool) { UpdateEnabling(); });
    // This uses clicked, not toggled: it comes from the user's action and not from SetChecked, so
    // showing the stored settings does not replace their start date with a proposal.
    QObject::connect(rbRendoOn, &QAbstractButton::clicked, this, [this](bool) {
        // Switching the link on proposes a start date: the stored one, else
        // the earliest allowed.
        SetStartYmd(Stored.RENDO_START_YMD > 0 ? Stored.RENDO_START_YMD : RendoEarliestStartYmd());
    });
    // Switched off, the link has no start date.
    QObject::connect(rbRendoOff, &QAbstractButton::clicked, this, [this](bool) {
        // A click sends toggled before clicked, so UpdateEnabling has already run once with the
        // old flag. It must run again after the flag is set, or the partner code and memo groups
        // would stay open.
        FLinkSwitchedOff = true;
        SetStartYmd(0);
        UpdateEnabling();
    });
    QObject::connect(rbClssOn, &QAbstractButton::clicked, this, [this](bool) { rbClss[0]->SetChecked(true); });

    // Every setting shows its group's name as the guide while it holds the
    // focus. Entering the department-code link's "連動する" (by a key as
    // well as by a click) starts its codes on the department.
    for (QGroupBox* g : {gbxStart, gbxSystem, gbxRendo, gbxCstm, gbxCstmSlip, gbxClss, gbxOtln, gbxDrft})
        for (TRadioButton* r : g->findChildren<TRadioButton*>()) {
            // The search goes down through nested groups, so the code buttons inside gbxClss take
            // its title as their hint, not that of their own small box.
            r->SetHint(g->title());
            r->OnEnter = [this](TObject* Sender) {
                if (Sender == rbClssOn && rbClssOn->Checked())
                    rbClss[0]->SetChecked(true);
                DspInputGuideMessage(Sender);
            };
            r->OnExit = [this](TObject*) { ClearGuideMessage(); };
        }

    // The date and the posting rules show their hint as the guide while
    // they hold the focus; leaving the date with F1 takes back what was
    // typed into it.
    ipdStartYmd->OnEnter = [this](TObject* Sender) {
        // Kept for OnExit, which puts this date back when F1 was the key that left the field.
        dOldValue = StartYmd();
        DspInputGuideMessage(Sender);
    };
    ipdStartYmd->OnExit = [this](TObject*) {
        if (LastKey() == VK_F1)
            SetStartYmd(dOldValue);
        ClearGuideMessage();
    };
    for (TssComboBox* c : cbxRule) {
        c->OnEnter = [this](TObject* Sender) { DspInputGuideMessage(Sender); };
        c->OnExit = [this](TObject*) { ClearGuideMessage(); };
    }

    // Going back moves the focus, which fires the OnExit of the field being left. For the start
    // date that is where the typed value is undone.
    btnF1->OnClick = [this](TObject* S) {
        btnF1Click(S);
        // The link's switch is the first setting: there is none before it.
        QWidget* f = QApplication::focusWidget();
        if (f == rbRendoOn || f == rbRendoOff)
            return;
        focusPreviousChild();
    };
    btnF4->OnClick = [this](TObject*) { btnF4Click(); };
    btnF5->OnClick = [this](TObject*) { btnF5Click(); };
    btnF10->OnClick = [this](TObject*) { btnF10Click(); };
    btnTb1->OnClick = [this](TObject*) {
        // The window has this screen as its owner but lasts just for the click, since the
        // unique_ptr deletes it when the handler ends.
        std::unique_ptr<TFMQBWNRendoLink> w(new TFMQBWNRendoLink(this));
        w->SetMenuString(MenuString());
        w->Execute();
    };
    btnTb6->OnClick = [this](TObject*) { PrintList(true); };
    btnTb7->OnClick = [this](TObject*) { PrintList(false); };
    btnDetail->OnClick = [this](TObject*) {
        std::unique_ptr<Tfmkyoyurendo> w(new Tfmkyoyurendo(this));
        w->SetMenuString(MenuString());
        w->IsVisible_KyoyuRendo = !rbKw4->Checked();
        w->Execute();
    };
    DoCreate();
}

TFMQBRCRENDO::~TFMQBRCRENDO()
{
    DoDestroy();
}

// FMode has to be set before ShowModal because FormShow and CanEdit read it. RetKey stays 0 unless
// btnF4Click or btnF10Click sets it before closing.
Word TFMQBRCRENDO::Execute(const QString& LK_Mode)
{
    RetKey = 0;
    FMode = LK_Mode;
    ShowModal();
    return RetKey;
}

// FIsCanUpdate is filled in by FormShow, so the answer counts from then on. PcRole 1 is the peer
// PC.
bool TFMQBRCRENDO::CanEdit() const
{
    return FMode != QLatin1String("SHOW") && FIsCanUpdate && TLK_EXEINFO.PcRole != 1;
}

// Values outside the known ones fall back to a default: an unknown system shows as ＫＷ２, an unknown
// rule as "計上しない". The flag is cleared first because the SetChecked calls below already trigger
// UpdateEnabling.
void TFMQBRCRENDO::ShowSettings(const TRendoSettings& S)
{
    FLinkSwitchedOff = false;
    rbRendoOn->SetChecked(S.RENDO_START_YMD > 0);
    rbRendoOff->SetChecked(S.RENDO_START_YMD <= 0);
    SetStartYmd(S.RENDO_START_YMD);
    rbKw2->SetChecked(S.KND_RENDO_SYSTEM != 3 && S.KND_RENDO_SYSTEM != 4);
    rbKw3->SetChecked(S.KND_RENDO_SYSTEM == 3);
    rbKw4->SetChecked(S.KND_RENDO_SYSTEM == 4);
    rbSamePc->SetChecked(S.KND_RENDO == 1);
    rbSepPc->SetChecked(S.KND_RENDO != 1);
    for (int i = 0; i < 6; ++i)
        cbxRule[i]->SetItemIndex(ruleIndex(S.Rules[i]));
    rbCstmOn->SetChecked(S.IS_RENDO_CSTM_CD == 1);
    rbCstmOff->SetChecked(S.IS_RENDO_CSTM_CD != 1);
    for (int i = 0; i < 3; ++i)
        rbCstmSlip[i]->SetChecked(S.KND_CSTM_CD_SLIP == i + 1);
    rbClssOn->SetChecked(S.KND_CLSS_CD_SLIP != 0);
    rbClssOff->SetChecked(S.KND_CLSS_CD_SLIP == 0);
    // Turns the stored code into a button index: 2 gives 1, 3 gives 2, anything else gives 0.
    // Entered reverses it, so a stored 3 selects the third button and is read back as 3.
    const int clss = S.KND_CLSS_CD_SLIP == 2 ? 1 : S.KND_CLSS_CD_SLIP == 3 ? 2 : 0;
    for (int i = 0; i < 3; ++i)
        rbClss[i]->SetChecked(i == clss);
    rbOtln1->SetChecked(S.KND_RENDO_OTLN == 1);
    rbOtln2->SetChecked(S.KND_RENDO_OTLN != 1);
    rbDrft1->SetChecked(S.KND_DRFT_RENDO == 1);
    rbDrft2->SetChecked(S.KND_DRFT_RENDO != 1);
    // Needed although the buttons call it themselves: toggled comes on a change, and loading the
    // same values again changes nothing.
    UpdateEnabling();
}

int TFMQBRCRENDO::StartYmd() const
{
    return TFMQBIPSlipFrame::DateOf(ipdStartYmd);
}

void TFMQBRCRENDO::SetStartYmd(int Ymd)
{
    TFMQBIPSlipFrame::SetDate(ipdStartYmd, Ymd);
}

// The counterpart of ShowSettings. It reads the controls as they stand and checks nothing;
// CheckSettings judges the result.
TRendoSettings TFMQBRCRENDO::Entered() const
{
    TRendoSettings s;
    // A start date of 0 is what marks the link as off, here and in Stored. With the link on, 0
    // means that no valid date was entered, which CheckSettings refuses.
    s.RENDO_START_YMD = rbRendoOn->Checked() ? StartYmd() : 0;
    s.KND_RENDO_SYSTEM = rbKw4->Checked() ? 4 : rbKw3->Checked() ? 3 : 2;
    // Same-PC operation counts just for ＫＷ２ outside the fourth edition. With ＫＷ３ the result is 2
    // even if rbSamePc were still checked.
    s.KND_RENDO = rbSamePc->Checked() && s.KND_RENDO_SYSTEM == 2 && TLK_EXEINFO.Edition != 4 ? 1 : 2;
    for (int i = 0; i < 6; ++i)
        s.Rules[i] = ruleValue(cbxRule[i]->ItemIndex());
    s.IS_RENDO_CSTM_CD = rbCstmOn->Checked() ? 1 : 0;
    s.KND_CSTM_CD_SLIP = rbCstmSlip[0]->Checked() ? 1 : rbCstmSlip[1]->Checked() ? 2 : 3;
    s.KND_CLSS_CD_SLIP = !rbClssOn->Checked() ? 0 : rbClss[1]->Checked() ? 2 : rbClss[2]->Checked() ? 3 : 1;
    s.KND_RENDO_OTLN = rbOtln1->Checked() ? 1 : 2;
    s.KND_DRFT_RENDO = rbDrft1->Checked() ? 1 : 2;
    return s;
}

// Works out the whole state anew from the buttons, the mode and the edition, so it can be called
// at any time and repeatedly. Forced choices are made first because the enabling below reads them.
void TFMQBRCRENDO::UpdateEnabling()
{
    const bool edit = CanEdit();
    const bool on = rbRendoOn->Checked();
    const bool kw2 = rbKw2->Checked();
    // Generations 3 and 4 and the fourth edition go over removable media.
    if (!kw2 || TLK_EXEINFO.Edition == 4) {
        // The blocker holds back this button's own toggled signal, which would call UpdateEnabling
        // again from inside itself.
        QSignalBlocker b(rbSepPc);
        rbSepPc->SetChecked(true);
    }
    // Generations 2 and 3 carry the partner codes.
    if (!rbKw4->Checked()) {
        QSignalBlocker b(rbCstmOn);
        rbCstmOn->SetChecked(true);
    }
    if (!rbCstmOn->Checked())
        rbCstmSlip[2]->SetChecked(true);
    ipdStartYmd->SetEnabled(edit && on);
    for (QGroupBox* g : {gbxSystem, gbxRules, gbxClss, gbxDrft})
        g->setEnabled(edit && on);
    gbxRendo->setEnabled(edit && on);
    // A link off from the start leaves the partner code, child customer
    // and memo settings open; switching it off greys every group.
    const bool rest = edit && (on || !FLinkSwitchedOff);
    gbxOtln->setEnabled(rest);
    rbSamePc->setEnabled(kw2 && TLK_EXEINFO.Edition != 4);
    rbSepPc->setEnabled(kw2 && TLK_EXEINFO.Edition != 4);
    btnDetail->setEnabled(rbSepPc->Checked());
    // ＫＷ２ and ＫＷ３ have the partner link forced on above, so there is a choice to make with ＫＷ４
    // alone.
    gbxCstm->setEnabled(rest && rbKw4->Checked());
    gbxCstmSlip->setEnabled(rest && rbCstmOn->Checked());
    for (TRadioButton* r : rbClss)
        r->setEnabled(rbClssOn->Checked());
    gbxStart->setEnabled(edit);
    if (TssButton* f5 = FunctionButton(5)) {
        // The cloud edition keeps the office code with its own service.
        const bool show = edit && on && !rbKw4->Checked() && rendoKeepsOfficeCode() && !IsCloudEdition();
        f5->SetCaption(show ? QStringLiteral("事務所ｺｰﾄﾞ") : QString());
        f5->SetEnabled(show);
        // The longer caption stands two points smaller than the other keys.
        if (TssButton* f4 = FunctionButton(4)) {
            // The size is taken from F4 each time, not from F5 itself, so repeated calls do not
            // shrink the caption further. Size 12 gives 10, and size 7 gives 6, the lower limit.
            TFont f = f4->Font();
            if (show)
                f.SetSize(std::max(6, f.Size() - 2));
            f5->SetFont(f);
        }
    }
}

void TFMQBRCRENDO::FormShow(TObject* Sender)
{
    // Read before anything else because CanEdit, which picks the function buttons and the guide
    // text below, depends on it.
    FIsCanUpdate = CanUpdateMenu(MenuString());
    TFMWGPR_011::FormShow(Sender);
    // The display mode shows the settings under the menu entry's own name.
    SetCaption(FMode == QLatin1String("SHOW") ? QStringLiteral("仕訳情報の確認") : QStringLiteral("ＫＷ連動機能の設定"));
    // The control row is refreshed first so that the category name on the next line is current.
    DM_CTRLINFO->Refresh();
    rbClss[1]->SetCaption(DM_CTRLINFO->AsString(QStringLiteral("CAT_NM")));
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    if (CanEdit()) {
        // F5 is not set here: it is cleared with the others and UpdateEnabling gives it its
        // caption once the settings are shown.
        SetFunctionButton(1, 512);
        SetFunctionButton(4, 585);
    } else {
        SetFunctionButton(4, 586);
    }
    SetFunctionButton(10, 728);
    EndFunctionButtonUpdate();
    BeginControlButtonUpdate();
    ClearControlButtons();
    // The caption passed in is a fallback, used and enabled when the message number leaves the
    // button without a text.
    auto tool = [this](int No, int MsgID, const QString& Caption) {
        SetControlButton(No, MsgID);
        if (TssButton* b = ControlButton(No); b && b->Caption().trimmed().isEmpty()) {
            b->SetCaption(Caption);
            b->SetEnabled(true);
        }
    };
    // The access limit belongs to the server edition's own program.
    if (GetProgramVariant() == 5)
        tool(1, 0, QStringLiteral("参照設定"));
    if (CanOutputMenu(MenuString())) {
        tool(6, 872, QStringLiteral("ﾌﾟﾚﾋﾞｭｰ"));
        tool(7, 896, QStringLiteral("印刷開始"));
    }
    EndControlButtonUpdate();
    DspGuideMessage(CanEdit() ? QStringLiteral("ファンクション・キーで選択してください。") : QStringLiteral("処理を選択してください。"));
}

// Replaces everything on the screen with the stored settings, so input not yet stored is lost. The
// refresh menu entry relies on this to reload.
void TFMQBRCRENDO::FormActivate(TObject* Sender)
{
    TFMWGPR_011::FormActivate(Sender);
    Stored = TRendoSettings::Read();
    ShowSettings(Stored);
    (Stored.RENDO_START_YMD > 0 ? rbRendoOn : rbRendoOff)->setFocus();
}

void TFMQBRCRENDO::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // The base first: Enter is then the last key when the date is left, so
    // a date gone back to with F1 and changed with the mouse keeps the change.
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
    // Setting Key to 0 marks Enter as used up. If EnterKey returns false the key keeps its normal
    // effect.
    if (Key == VK_RETURN && Shift.Empty() && CanEdit() && EnterKey(QApplication::focusWidget()))
        Key = 0;
}

// Returns true when Enter was dealt with here, even if the focus stayed where it was.
bool TFMQBRCRENDO::EnterKey(QWidget* Focus)
{
    // A push button takes Enter as its press.
    if (!Focus || !isAncestorOf(Focus) || qobject_cast<QPushButton*>(Focus))
        return false;
    // From "連動しない", which leaves nothing more to set, and from the last group of the screen, Enter
    // goes straight to the store.
    if (Focus == rbRendoOff || Focus == rbDrft1 || Focus == rbDrft2) {
        btnF4Click();
        return true;
    }
    for (TRadioButton* r : {rbKw2, rbKw3, rbKw4, rbSamePc, rbSepPc})
        if (Focus == r) {
            // From the system and operation groups Enter jumps to the first posting rule. If the
            // rules are greyed the focus stays, but the key is still used up.
            if (cbxRule[0]->isEnabled())
                cbxRule[0]->setFocus();
            return true;
        }
    if (ipdStartYmd->isAncestorOf(Focus)) {
        // The era, year and month move on by themselves; the day moves on
        // to the next setting once it holds a number.
        TssEdit* day = ipdStartYmd->DayEdit();
        if (!day || Focus != day || day->Text().trimmed().isEmpty() || !day->isGoodNumeric())
            return false;
    }
    FocusNextField(Focus);
    return true;
}

void TFMQBRCRENDO::FocusNextField(QWidget* Focus)
{
    // Skips what cannot take the focus by Tab: widgets of other windows, hidden or disabled ones
    // and those without a tab stop. For radio buttons the siblings are compared among direct
    // children, so the nested code buttons do not mix with the pair around them.
    auto isStop = [this](QWidget* w) {
        if (w->window() != this || !w->isVisibleTo(this) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
            return false;
        auto* r = dynamic_cast<QRadioButton*>(w);
        if (!r || r->isChecked())
            return true;
        // An unchecked radio button is a stop only when none of its group is checked.
        for (QRadioButton* other : w->parentWidget()->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly))
            if (other->isChecked())
                return false;
        return true;
    };
    // The focus chain is a ring, so the walk ends when it is back at Focus; with no other stop the
    // focus does not move.
    for (QWidget* w = Focus->nextInFocusChain(); w && w != Focus; w = w->nextInFocusChain())
        if (isStop(w)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
}

void TFMQBRCRENDO::mnuitmRefreshClick(TObject* Sender)
{
    TFMWGPR_011::mnuitmRefreshClick(Sender);
    if (FMode != QLatin1String("SHOW"))
        FormActivate(Sender);
}

bool TFMQBRCRENDO::IsChangeRendoSystem() const
{
    return RendoLeavesNewestGeneration(Stored, Entered());
}

// Checks in a fixed order and stops at the first refusal: date present, date range, same-PC
// operation, then the posting rules. Switching the link off passes without these checks.
bool TFMQBRCRENDO::CheckSettings()
{
    const TRendoSettings now = Entered();
    const bool wasOn = Stored.RENDO_START_YMD > 0;
    if (!rbRendoOn->Checked()) {
        if (wasOn)
            InfoMessage(QStringLiteral("連動処理を中止します。"));
        return true;
    }
    if (now.RENDO_START_YMD == 0) {
        ipdStartYmd->SetFocus();
        return false;
    }
    auto dateOk = [&]() {
        // The earliest date itself is accepted; just dates before it are refused.
        const int e = RendoEarliestStartYmd();
        if (now.RENDO_START_YMD >= e)
            return true;
        ErrorMessage(QStringLiteral("%1に誤りがあります。\n%2以降の日付で設定してください。")
                         .arg(QStringLiteral("連動開始日"), TFMPRKinou::FormatRendoYmd(e)),
                     {dbkOk}, dbkOk, 452);
        ipdStartYmd->SetFocus();
        return false;
    };
    bool samePc = now.KND_RENDO == 1;
    if (!wasOn) {
        InfoMessage(QStringLiteral("連動処理を開始します。"));
        if (!dateOk())
            return false;
    } else if (now.RENDO_START_YMD != Stored.RENDO_START_YMD) {
        if (!dateOk())
            return false;
        // With a changed start date the same-PC check below is skipped. It runs for a link being
        // started and for one whose date is unchanged.
        samePc = false;
    }
    if (samePc && RendoSamePcCheck(now.RENDO_START_YMD, TLK_EXEINFO.KwStInpYmd) != 0) {
        rbSepPc->setFocus();
        return false;
    }
    // The result is the index of the refused rule, so it can pick the combo box to focus; a
    // negative value means that no rule was refused.
    const int refused = RendoRefusedRule(Stored, now, TLK_EXEINFO.KwStInpYmd);
    if (refused >= 0) {
        InfoMessage(QStringLiteral("滞留仕訳データがあります。\nＫＷに読み込んでから計上基準を変更してください。"));
        cbxRule[refused]->setFocus();
        return false;
    }
    return true;
}

// Every question and check comes before StoreRendoSettings, so a false from any of them leaves the
// stored settings as they were.
bool TFMQBRCRENDO::Save(bool ByF4)
{
    if (!CanEdit())
        return false;
    const TRendoSettings now = Entered();
    // The office code window opens before the checks when the edition keeps a code, the link is on
    // with ＫＷ２ or ＫＷ３ and no code is set yet.
    if (rendoKeepsOfficeCode() && now.RENDO_START_YMD > 0 && now.KND_RENDO_SYSTEM != 4 && TLK_EXEINFO.OfficeCd <= 0)
        btnF5Click();
    if (!CheckSettings())
        return false;
    // F10 and the print buttons have already asked in AskAndSave and pass false, so the user is
    // not asked twice.
    if (ByF4 && ConfirmMessage(QStringLiteral("更新します。ＯＫですか？"), {dbkOk, dbkCancel}, dbkOk) != dmrOk)
        return false;
    // Leaving the newest generation resets account settings, so it needs a second consent, with No
    // as the default button.
    if (IsChangeRendoSystem()
        && ConfirmMessage(QStringLiteral("すでに設定している｢勘定科目の設定｣の勘定科目コード等を初期設定に戻します。\n"
                                         "また、「銀行情報」の勘定科目コードを1112に変更します。\n\n"
                                         "「連動先システム」を変更すると、勘定科目コード、補助コード、課税区分\n"
                                         "に設定可能な値が変わるため、以下の項目を再度設定してください。\n"
                                         "　　「勘定科目の設定」：勘定科目コード、補助コード、課税区分\n"
                                         "　　「銀行情報」　　　：勘定科目コード、補助コード\n\n"
                                         "「連動先システム」を変更しますか？"),
                          {dbkYes, dbkNo}, dbkNo)
               != dmrYes)
        return false;
    // A failed store has said why; the screen keeps the input.
    if (!StoreRendoSettings(Stored, now, MenuString()))
        return false;
    StoredOnce = true;
    // Stored is read again because later comparisons, such as whether the link was on or the date
    // changed, must start from the new state. Until here it has to hold the old values, which
    // StoreRendoSettings receives.
    Stored = TRendoSettings::Read();
    return true;
}

// Without the right to edit, F4 just closes and RetKey stays 0. With it, the screen closes after a
// successful store and stays open otherwise.
void TFMQBRCRENDO::btnF4Click()
{
    if (!CanEdit()) {
        Close();
        return;
    }
    if (Save(true)) {
        RetKey = 115;
        Close();
    }
}

void TFMQBRCRENDO::btnF5Click()
{
    std::unique_ptr<TFMQBWNAOCD> w(new TFMQBWNAOCD(this));
    w->SetMenuString(MenuString());
    w->Execute(rbKw2->Checked());
}

// True means that the caller may go on, not that something was stored: it is also returned for No,
// without the edit right and with the focus on the link's switch. False comes from a store that
// was wanted but not made.
bool TFMQBRCRENDO::AskAndSave()
{
    if (!CanEdit())
        return true;
    QWidget* f = QApplication::focusWidget();
    if (f == rbRendoOn || f == rbRendoOff)
        return true;
    if (ConfirmMessage(QStringLiteral("更新しますか？"), {dbkYes, dbkNo}, dbkYes) != dmrYes)
        return true;
    return Save(false);
}

void TFMQBRCRENDO::btnF10Click()
{
    if (!AskAndSave())
        return;
    RetKey = 121;
    Close();
}

// The output right is tested again here although FormShow hides the buttons without it.
void TFMQBRCRENDO::PrintList(bool Preview)
{
    if (!CanOutputMenu(MenuString()))
        return;
    // No question about storing when there is no printer to print on.
    if (!Preview && CheckPrintStart() != 0)
        return;
    // bC6 is set while a preview is running, so a print started from within it does not ask about
    // storing again.
    if (!bC6 && !AskAndSave())
        return;
    auto run = [this]() {
        if (PrintProc()) {
            PrintProc()(this);
            return;
        }
        std::unique_ptr<TFMPRKinou> list(TFMQBPR_001::Create<TFMPRKinou>(this));
        list->SetMenuString(MenuString());
        list->Execute(300);
    };
    if (Preview) {
        // The flag and the preview state are set as a pair and must both be taken back, also when
        // the list throws; otherwise later prints would skip the question about storing.
        bC6 = true;
        BeginPreview();
        try {
            run();
        } catch (...) {
            EndPreview();
            bC6 = false;
            throw;
        }
        EndPreview();
        bC6 = false;
    } else {
        // Direct printing changes no state, so an exception can pass through without any clearing
        // up.
        run();
    }
}
