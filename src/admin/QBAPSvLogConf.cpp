/*
 * Lets the user set the conditions of a common log search: period, user, company, process kinds
 * and a note. Prepare fills the lists and calls ShowControls, which paints the controls from the
 * filter; WriteFilter is its reverse and must keep the same coding. In that coding a Tag of -100
 * means no company condition, -1 the blank company, and 0 or more a company code. btnOKClick
 * validates before it writes, whereas btnRevokeClick resets the controls, writes them to the
 * filter and paints them again.
 */
#include "admin/QBAPSvLogConf.h"

#include "admin/QBDMInternalControl.h"
#include "admin/ssCmnInternalCtrl.h"
#include "admin/QBLogConfKeys.h"
#include "admin/QBLogPeriodPanel.h"
#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBMessage.h"

#include <QApplication>
#include "shell/QBTextUtils.h"
#include "shell/TObj_List.h"


namespace {

// Code identifies a kind in the filter and in the database; Caption is the text used until Prepare
// finds a name in the database. A box's name and place follow the row's position and not its code:
// ckx10 carries code 16 and ckx13 code 13.
struct apsvlogconfKind {
    int Code;
    const char16_t* Caption;
};
// The boxes ckx1..ckx13 of the common log's process kinds.
const apsvlogconfKind apsvlogconfKinds[] = {
    {1, u"会社登録"}, {2, u"会社削除"}, {3, u"ｼｽﾃﾑ管理者ﾛｸﾞの確認"}, {4, u"ログイン"}, {5, u"ログイン失敗"},
    {6, u"ログアウト"}, {7, u"ロックアウト"}, {8, u"パスワード変更"}, {9, u"バックアップ"}, {16, u"復元"},
    {17, u"コンバート"}, {18, u"最適化"}, {13, u"ｼｽﾃﾑ管理者ﾛｸﾞのＦ切出し"},
};

// Strips half-width and full-width spaces (U+3000) from both ends and leaves other characters,
// tabs included. A text of nothing but spaces comes back empty, because the first loop runs up to
// e and the second does not start.
QString apsvlogconfTrim(const QString& Text)
{
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QChar(0x3000); };
    qsizetype b = 0;
    qsizetype e = Text.size();
    while (b < e && blank(Text.at(b)))
        ++b;
    while (e > b && blank(Text.at(e - 1)))
        --e;
    return Text.mid(b, e - b);
}

} // namespace

TFMQBAPSVLogConf::TFMQBAPSVLogConf(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBAPSVLogConf"));
    SetCaption(QStringLiteral("検索条件指定"));
    resize(640, 470);
    const auto label = [this](const QString& Caption, int L, int T, int W) {
        auto* l = new TLabel(this, this);
        l->SetCaption(Caption);
        l->SetBounds(L, T, W, 22);
    };
    const auto edit = [this](const QString& Name, int L, int T, int W, int Max) {
        auto* e = new TssEdit(this, this);
        e->SetName(Name);
        e->SetBounds(L, T, W, 24);
        e->SetMaxLength(Max);
        return e;
    };
    // The period as the staff log's condition dialog has it.
    pnlDateTime = new TQBLogPeriodPanel(this, this);
    pnlDateTime->SetBounds(8, 8, 560, 64);
    // These controls belong to the period panel; the members are shortcuts to them, not further
    // controls.
    idStart = pnlDateTime->idStart;
    idEnd = pnlDateTime->idEnd;
    edtStartH = pnlDateTime->edtStartH;
    edtStartM = pnlDateTime->edtStartM;
    edtStartS = pnlDateTime->edtStartS;
    edtEndH = pnlDateTime->edtEndH;
    edtEndM = pnlDateTime->edtEndM;
    edtEndS = pnlDateTime->edtEndS;
    label(QStringLiteral("ユーザＩＤ"), 12, 76, 120);
    cbxUserID = new TssComboBox(this, this);
    cbxUserID->SetName(QStringLiteral("cbxUserID"));
    cbxUserID->SetBounds(140, 74, 220, 24);
    cbxUserID->SetMaxLenMoji(20);
    label(QStringLiteral("会社コード"), 12, 106, 120);
    cbxCD = new TssComboBox(this, this);
    cbxCD->SetName(QStringLiteral("cbxCD"));
    // Only listed entries can be chosen, which is why Prepare adds the filter's own company when
    // the list lacks it.
    cbxCD->SetStyle(csDropDownList);
    cbxCD->SetBounds(140, 104, 120, 24);
    pnlProc = new TPanel(this, this);
    pnlProc->SetName(QStringLiteral("pnlProc"));
    pnlProc->SetBevelOuter(TPanelBevel::bvNone);
    pnlProc->SetBounds(8, 136, 624, 190);
    auto* pl = new TLabel(this, pnlProc);
    pl->SetCaption(QStringLiteral("処理区分"));
    pl->SetBounds(4, 6, 120, 22);
    btnOn = new TssButton(this, pnlProc);
    btnOn->SetName(QStringLiteral("btnOn"));
    btnOn->SetCaption(QStringLiteral("全選択"));
    btnOn->SetBounds(132, 2, 80, 26);
    btnOff = new TssButton(this, pnlProc);
    btnOff->SetName(QStringLiteral("btnOff"));
    btnOff->SetCaption(QStringLiteral("全解除"));
    btnOff->SetBounds(218, 2, 80, 26);
    // FBoxes is still empty at this point; the handler goes through it when clicked, after the
    // loop below has filled it.
    btnOn->OnClick = [this](TObject*) {
        for (TssCheckBox* c : FBoxes)
            c->SetChecked(true);
    };
    btnOff->OnClick = [this](TObject*) {
        for (TssCheckBox* c : FBoxes)
            c->SetChecked(false);
    };
    int i = 0;
    for (const apsvlogconfKind& k : apsvlogconfKinds) {
        auto* c = new TssCheckBox(this, pnlProc);
        c->SetName(QStringLiteral("ckx%1").arg(i + 1));
        // The process code travels in Tag: ProcBox, ShowControls and WriteFilter all identify the
        // box by it.
        c->Tag = k.Code;
        c->SetCaption(QString::fromUtf16(k.Caption));
        // Five boxes to a column. For i = 7 the column is 1 and the row 2, giving left 220 and top
        // 90.
        c->SetBounds(20 + (i / 5) * 200, 34 + (i % 5) * 28, 196, 22);
        c->SetChecked(true);
        FBoxes.push_back(c);
        ++i;
    }
    label(QStringLiteral("詳細情報"), 12, 338, 120);
    edtRemark = edit(QStringLiteral("edtRemark"), 140, 336, 480, 60);
    btnOK = new TssButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("検索実行"));
    btnOK->SetBounds(300, 420, 104, 30);
    btnRevoke = new TssButton(this, this);
    btnRevoke->SetName(QStringLiteral("btnRevoke"));
    btnRevoke->SetCaption(QStringLiteral("条件取消"));
    btnRevoke->SetBounds(412, 420, 104, 30);
    btnF10 = new TssButton(this, this);
    btnF10->SetName(QStringLiteral("btnF10"));
    btnF10->SetCaption(QStringLiteral("閉じる"));
    btnF10->SetBounds(524, 420, 104, 30);
    // Esc closes the dialog as "閉じる" does.
    btnF10->Cancel = true;
    btnOK->OnClick = [this](TObject*) { btnOKClick(); };
    btnRevoke->OnClick = [this](TObject*) { btnRevokeClick(); };
    btnF10->OnClick = [this](TObject*) {
        FRet = 3;
        SetModalResult(mrCancel);
    };
}

// Returns null for a code without a box, so callers have to test the result.
TssCheckBox* TFMQBAPSVLogConf::ProcBox(int Code) const
{
    for (TssCheckBox* c : FBoxes)
        if (c->Tag == Code)
            return c;
    return nullptr;
}

void TFMQBAPSVLogConf::Prepare(TCICLogFilter* Filter, TDateTime StartDt, TDateTime EndDt)
{
    FFilter = Filter;
    // The sv pair keeps the opening period for btnRevokeClick, while a confirmed search replaces
    // the other pair.
    FdtStart = FsvStart = StartDt;
    FdtEnd = FsvEnd = EndDt;
    FRet = 3;
    FCICMgr = TSingleton::GetCICManagerCOM();
    // The common database may lack its tables (a company database alone):
    // the lists then hold only what the filter brings.
    TStringList codes;
    TStringList users;
    if (DMInternalControl) {
        // Each of the three reads has its own try, so one that fails does not keep the others from
        // filling their part.
        try {
            TObj_List procs(static_cast<int>(sizeof(TProcKindRec)));
            DMInternalControl->Get_ProcInfo_SV(&procs);
            for (int i = 0; i < procs.Count(); ++i) {
                // The cast relies on the list having been created with the size of TProcKindRec.
                // Kinds without a box are passed over, and boxes the database does not name keep
                // their built-in captions.
                const auto* rec = static_cast<const TProcKindRec*>(procs.ItemPtr(i));
                if (TssCheckBox* c = ProcBox(rec->KND_PROC))
                    c->SetCaption(FixedToStr(rec->PROC_NM));
            }
        } catch (...) {
        }
        try {
            DMInternalControl->GetKanyoCDList(&codes);
        } catch (...) {
        }
        try {
            DMInternalControl->GetUserList(&users);
        } catch (...) {
        }
    }
    QStringList cd = codes.ToStringList();
    // The empty entry stands for no company condition and has to stay first, as btnRevokeClick
    // selects it by index 0.
    cd.prepend(QString());
    if (FFilter->Tag == -1 && !cd.contains(QStringLiteral("(空白)")))
        cd << QStringLiteral("(空白)");
    // Codes are compared as text padded to three digits, so a Tag of 7 is looked for, and added if
    // absent, as 007.
    if (FFilter->Tag >= 0 && !cd.contains(QStringLiteral("%1").arg(FFilter->Tag, 3, 10, QLatin1Char('0'))))
        cd << QStringLiteral("%1").arg(FFilter->Tag, 3, 10, QLatin1Char('0'));
    cbxCD->SetItems(cd);
    QStringList us = users.ToStringList();
    us.prepend(QString());
    cbxUserID->SetItems(us);
    ShowControls();
}

// Paints the controls from FFilter, FdtStart and FdtEnd. The lists must be filled before, since
// company and user are found by their text.
void TFMQBAPSVLogConf::ShowControls()
{
    pnlDateTime->ShowPeriod(FdtStart, FdtEnd);
    const QString cd = FFilter->Tag == -100 ? QString()
                       : FFilter->Tag == -1 ? QStringLiteral("(空白)")
                                            : QStringLiteral("%1").arg(FFilter->Tag, 3, 10, QLatin1Char('0'));
    cbxCD->SetItemIndex(static_cast<int>(cbxCD->Items().indexOf(cd)));
    // Three cases: no user condition shows an empty field, a condition with an empty ID shows the
    // blank entry, and otherwise the ID itself appears.
    const QString user = FFilter->UserIDChk ? (FFilter->TargetUserID.isEmpty() ? QStringLiteral("(空白)") : FFilter->TargetUserID)
                                            : QString();
    QStringList us = cbxUserID->Items();
    // A user missing from the list, the blank entry included, is put in front so that it can be
    // selected. The empty entry is then no longer at index 0.
    if (!us.contains(user)) {
        us.prepend(user);
        cbxUserID->SetItems(us);
    }
    cbxUserID->SetItemIndex(static_cast<int>(cbxUserID->Items().indexOf(user)));
    // Without a process condition every box is ticked, whatever the code list holds.
    for (TssCheckBox* c : FBoxes)
        c->SetChecked(!FFilter->ProcChk || FFilter->TargetProcUCDList->ToStringList().contains(QString::number(c->Tag)));
    edtRemark->SetText(FFilter->NoteChk ? FFilter->TargetNote : QString());
}

// Leaves S and E unchanged when the panel's check fails. In ReadSide false asks for the start and
// true for the end.
bool TFMQBAPSVLogConf::ReadPeriod(TDateTime& S, TDateTime& E)
{
    if (!pnlDateTime->InputCheck())
        return false;
    pnlDateTime->ReadSide(false, S);
    pnlDateTime->ReadSide(true, E);
    return true;
}

// Writes the controls to the filter, but not the period, which btnOKClick and btnRevokeClick
// handle themselves.
void TFMQBAPSVLogConf::WriteFilter()
{
    const QString user = cbxUserID->Text();
    FFilter->UserIDChk = !user.isEmpty();
    FFilter->TargetUserID = user == QStringLiteral("(空白)") ? QString() : user;
    // This dialog has no controls for computer, menu or preceding process, so those conditions are
    // switched off here and below; values left in the filter would otherwise stay in it unseen.
    FFilter->ComputerNameChk = false;
    FFilter->TargetComputerName.clear();
    FFilter->MenuChk = false;
    FFilter->TargetMenuUCDList->Clear();
    FFilter->TargetProcUCDList->Clear();
    bool anyOff = false;
    for (TssCheckBox* c : FBoxes) {
        if (c->Checked())
            FFilter->TargetProcUCDList->Add(QString::number(c->Tag));
        else
            anyOff = true;
    }
    // All boxes ticked counts as no condition: the list then holds 13 codes but ProcChk is false.
    // With one box off it holds 12 and ProcChk is true.
    FFilter->ProcChk = anyOff;
    FFilter->TargetNote = apsvlogconfTrim(edtRemark->Text());
    // Tested after trimming, so a note made of spaces alone sets no condition.
    FFilter->NoteChk = !FFilter->TargetNote.isEmpty();
    FFilter->BeforeProcChk = false;
    FFilter->TargetBeforeProcUCD = -1;
    const QString cd = cbxCD->Text();
    // Reverse of the text built in ShowControls: 007 gives 7, an empty text -100 and the blank
    // entry -1. Company 000 gives 0 and so stays distinct from no company.
    FFilter->Tag = cd.isEmpty() ? -100 : cd == QStringLiteral("(空白)") ? -1 : cd.toInt();
}

bool TFMQBAPSVLogConf::btnOKClick()
{
    // The period goes into locals first, so FdtStart and FdtEnd keep their values if the process
    // check below refuses the search.
    TDateTime s = 0;
    TDateTime e = 0;
    if (!ReadPeriod(s, e))
        return false;
    bool any = false;
    for (TssCheckBox* c : FBoxes)
        any = any || c->Checked();
    if (!any) {
        ErrorMessage(QStringLiteral("処理区分を１件以上選択してください。"), {dbkOk}, dbkOk, 856);
        return false;
    }
    WriteFilter();
    FdtStart = s;
    FdtEnd = e;
    FRet = 13;
    SetModalResult(mrOk);
    return true;
}

// The period returns to its opening values, but the other conditions are emptied and not set back
// to those the dialog opened with. The dialog stays open.
void TFMQBAPSVLogConf::btnRevokeClick()
{
    FdtStart = FsvStart;
    FdtEnd = FsvEnd;
    cbxCD->SetItemIndex(0);
    cbxUserID->SetItemIndex(0);
    // Index 0 may hold a user that ShowControls put in front, so the text is emptied explicitly;
    // WriteFilter reads the text.
    cbxUserID->SetText(QString());
    for (TssCheckBox* c : FBoxes)
        c->SetChecked(true);
    edtRemark->SetText(QString());
    // The filter has to be written first, because ShowControls paints from it and would bring the
    // old conditions back.
    WriteFilter();
    ShowControls();
}

int TFMQBAPSVLogConf::Execute(TCICLogFilter* Filter, TDateTime StartDt, TDateTime EndDt)
{
    Prepare(Filter, StartDt, EndDt);
    ShowModal();
    return FRet;
}

// Handles unmodified keys: first the function keys shared by the condition dialogs, then F1 and
// Enter as steps back and forward. Other keys go to the base form.
void TFMQBAPSVLogConf::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Shift.Empty()) {
        if (LogConditionFunctionKey(Key, [this] { btnOKClick(); }, [this] { btnRevokeClick(); }, btnF10))
            return;
        switch (Key) {
        case VK_F1:
        case VK_RETURN: {
            const bool forward = Key == VK_RETURN;
            QWidget* const from = QApplication::focusWidget();
            // Taken before the base form moves the focus. The focus may sit on a widget inside the
            // date control, so its descendants count as well.
            const bool inStart = from && (from == idStart || idStart->isAncestorOf(from));
            TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
            // The start date is the first field: F1 does not leave it.
            if (!forward && inStart) {
                QWidget* const now = QApplication::focusWidget();
                // F1 may still move between the parts of the start date; the focus is put back
                // only when it has left that control.
                if (now != idStart && !idStart->isAncestorOf(now))
                    from->setFocus(Qt::BacktabFocusReason);
                return;
            }
            // The two selection buttons are passed over.
            for (int i = 0; Key == 0 && i < 2; ++i) {
                QWidget* now = QApplication::focusWidget();
                if (now != btnOn && now != btnOff)
                    break;
                // Goes on in the direction of the key. Two further steps get past two neighbouring
                // buttons, and they are taken only if the base form consumed the key (Key is 0).
                focusNextPrevChild(forward);
            }
            return;
        }
        default:
            break;
        }
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}
