/*
 * Builds and runs an entry form for slip search conditions, where each row edits fields of one
 * TLK_APIPDT record. The constructor creates the rows and wires the events, Initialize then adapts
 * the peer-PC row to the installation kind and loads the two combo lists, and DspKoumoku paints a
 * record into the controls. In the other direction, exit and click handlers take a copy of the
 * record with Rec, change their own field and hand it back with Store. Initialize has to run
 * before DspKoumoku, because the combo selections are found by searching the lists it loads.
 */
#include "inquiry/qbapslipinp.h"

#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssEditBase.h"
#include "controls/ssIme.h"
#include "controls/ssInputDate.h"
#include "controls/ssLabel.h"
#include "core/TDMQB_MASTER.h"
#include "inquiry/QBAPSLIP.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"
#include "util/ssDate.h"

namespace {

// A function-local static is constructed on first use, so the callback can be set from other code
// regardless of static initialization order.
TFRMAPSlipInp::TPeerListFunc& InpPeerListFunc()
{
    static TFRMAPSlipInp::TPeerListFunc f;
    return f;
}

const QString kInpRangeMsg = QStringLiteral("大小関係に誤りがあります。");

// An empty input date still offers today's era, so a year typed into it is
// read in the era the user is most likely to mean.
void InpShowDate(TaaInputDate* D, int Ymd)
{
    TFRMApSlipBase::ShowDate(D, Ymd);
    // Covers both 0 and negative values such as the -1 that the range checks treat as no date.
    if (Ymd <= 0)
        D->SetInputNengoIndex(TssDate::CreateFromDateTime(GetToday()).NengoIndex());
}

} // namespace

// Hands back the previous callback so that a caller can put it back later. Initialize is where the
// callback is consulted, so a change shows in the combo box only after the next Initialize.
TFRMAPSlipInp::TPeerListFunc TFRMAPSlipInp::SetPeerListFunc(TPeerListFunc Func)
{
    TPeerListFunc old = InpPeerListFunc();
    InpPeerListFunc() = std::move(Func);
    return old;
}

TFRMAPSlipInp::TFRMAPSlipInp(TComponent* AOwner, QWidget* AParent) : TFRMApSlipBase(AOwner, AParent)
{
    SetName(QStringLiteral("ApSlipInpFrame"));
    auto wave = [this](QWidget* Parent, int X) {
        auto* l = new TLabel(this, Parent);
        l->SetCaption(QStringLiteral("～"));
        l->SetBounds(X, 6, 16, 18);
    };
    // y is the top of the current row. Each later row adds 30 as it is created, so the tops run 4,
    // 34, 64 and so on, and a row inserted in between shifts those below it.
    int y = 4;
    TssPanel* p = AddRow(QStringLiteral("入力日"), y);
    ipdStInp = NewDate(p, QStringLiteral("ipdStInp"), 2);
    wave(p, 188);
    ipdEdInp = NewDate(p, QStringLiteral("ipdEdInp"), 206);

    p = AddRow(QStringLiteral("入力番号"), y += 30);
    edtStRSeq = NewEdit(p, QStringLiteral("edtStRSeq"), imNumeric, 9, 2, 100);
    wave(p, 106);
    edtEdRSeq = NewEdit(p, QStringLiteral("edtEdRSeq"), imNumeric, 9, 124, 100);

    p = AddRow(QStringLiteral("入力担当"), y += 30);
    cmbUser = new TssComboBox(this, p);
    cmbUser->SetName(QStringLiteral("cmbUser"));
    cmbUser->SetStyle(TComboBoxStyle::csDropDownList);
    cmbUser->SetBounds(2, 2, 200, 24);
    InputOrder << cmbUser;

    p = AddRow(QStringLiteral("自動仕訳番号"), y += 30);
    edtStJido = NewEdit(p, QStringLiteral("edtStJido"), imNumeric, 6, 2, 100);
    wave(p, 106);
    edtEdJido = NewEdit(p, QStringLiteral("edtEdJido"), imNumeric, 6, 124, 100);
    // The fixed prefix drawn inside each journal-number edit.
    auto prefix = [this](TssEdit* E, const QString& Name) {
        auto* l = new TLabel(this, E);
        l->SetName(Name);
        l->SetCaption(QStringLiteral("QB"));
        l->SetBounds(2, 3, 20, 18);
        return l;
    };
    lblStJido = prefix(edtStJido, QStringLiteral("lblStJido"));
    lblEdJido = prefix(edtEdJido, QStringLiteral("lblEdJido"));

    p = AddRow(QStringLiteral("削除伝票"), y += 30);
    ckbMuko = new TssCheckBox(this, p);
    ckbMuko->SetName(QStringLiteral("ckbMuko"));
    ckbMuko->SetCaption(QStringLiteral("削除伝票も問い合わせる"));
    ckbMuko->SetBounds(4, 2, 300, 24);
    InputOrder << ckbMuko;

    pnlPcRow = AddRow(QStringLiteral("ピアＰＣ"), y += 30);
    cmbPC = new TssComboBox(this, pnlPcRow);
    cmbPC->SetName(QStringLiteral("cmbPC"));
    cmbPC->SetStyle(TComboBoxStyle::csDropDownList);
    cmbPC->SetBounds(2, 2, 300, 24);
    // Shares the row, and nearly the same position, with cmbPC. Initialize shows one of the two at
    // most.
    ckbQBPC = new TssCheckBox(this, pnlPcRow);
    ckbQBPC->SetName(QStringLiteral("ckbQBPC"));
    ckbQBPC->SetCaption(QStringLiteral("マスタＰＣへ未送信の取引データのみ問い合わせる"));
    ckbQBPC->SetBounds(4, 2, 420, 24);
    InputOrder << cmbPC << ckbQBPC;

    pnlCsvRow = AddRow(QStringLiteral("検索条件"), y += 30);
    // Zero-based row index: the input date row is 0, the peer-PC row is 5 and this one is 6.
    // Initialize uses 5 and this value to find the titles, so adding or reordering rows means
    // changing both.
    FTitleCsv = 6;
    rdoAll = new TssRadioButton(this, pnlCsvRow);
    rdoAll->SetName(QStringLiteral("rdoAll"));
    rdoAll->SetCaption(QStringLiteral("全取引"));
    rdoAll->SetBounds(4, 2, 90, 24);
    rdoCsv = new TssRadioButton(this, pnlCsvRow);
    rdoCsv->SetName(QStringLiteral("rdoCsv"));
    rdoCsv->SetCaption(QStringLiteral("テキストデータから読み込んだ取引のみ"));
    rdoCsv->SetBounds(100, 2, 330, 24);
    InputOrder << rdoAll << rdoCsv;

    auto activeColour = [](TLabel* L, bool Active) {
        L->SetColor(Active ? TssUIConfig::GetInstance()->ActiveEditBackColor() : clWhite);
    };
    edtStJido->OnEnter = [this, activeColour](TObject*) {
        iWk = Rec().St_Jido_Siwake_No;
        activeColour(lblStJido, true);
    };
    edtEdJido->OnEnter = [this, activeColour](TObject*) {
        iWk = Rec().Ed_Jido_Siwake_No;
        activeColour(lblEdJido, true);
    };
    ipdStInp->OnExit = [this](TObject*) { StInpExit(); };
    ipdEdInp->OnExit = [this](TObject*) { EdInpExit(); };
    edtStRSeq->OnExit = [this](TObject*) { StRSeqExit(); };
    edtEdRSeq->OnExit = [this](TObject*) { EdRSeqExit(); };
    cmbUser->OnExit = [this](TObject*) { UserExit(); };
    edtStJido->OnExit = [this, activeColour](TObject*) {
        // The colour goes back before the exit logic runs, so the prefix is reset whether the
        // value is accepted or refused.
        activeColour(lblStJido, false);
        StJidoExit();
    };
    edtEdJido->OnExit = [this, activeColour](TObject*) {
        activeColour(lblEdJido, false);
        EdJidoExit();
    };
    // A check box takes no text: an input method left open by a text field
    // would only catch the space that ticks it.
    ckbMuko->OnEnter = [this](TObject*) { SetWindowImeMode(ckbMuko, TImeMode::imClose); };
    ckbMuko->OnClick = [this](TObject*) { MukoClick(); };
    cmbPC->OnExit = [this](TObject*) { PCExit(); };
    ckbQBPC->OnEnter = [this](TObject*) { SetWindowImeMode(ckbQBPC, TImeMode::imClose); };
    ckbQBPC->OnClick = [this](TObject*) { QBPCClick(); };
    rdoAll->OnClick = [this](TObject*) { CsvClick(); };
    rdoCsv->OnClick = [this](TObject*) { CsvClick(); };
    // No edit has been entered yet, so both prefixes start in the inactive colour.
    activeColour(lblStJido, false);
    activeColour(lblEdJido, false);
}

TFRMAPSlipInp::~TFRMAPSlipInp() = default;

void TFRMAPSlipInp::Initialize()
{
    TFRMApSlipBase::Initialize();
    // The peer-PC row by the installation kind.
    const int role = TLK_EXEINFO.PcRole;
    if (role == 0) {
        TitleOf(5)->SetCaption(QStringLiteral("ピアＰＣ"));
        cmbPC->SetVisible(true);
        ckbQBPC->SetVisible(false);
    } else if (role == 1) {
        TitleOf(5)->SetCaption(QStringLiteral("未送信の取引"));
        cmbPC->SetVisible(false);
        ckbQBPC->SetVisible(true);
    } else {
        // Other installation kinds have no peer-PC row. The search-condition row moves up into its
        // place so that no gap is left.
        TitleOf(5)->SetVisible(false);
        pnlPcRow->SetVisible(false);
        TitleOf(FTitleCsv)->SetTop(TitleOf(5)->Top());
        pnlCsvRow->SetTop(pnlPcRow->Top());
    }
    // lstUser runs parallel to the items of cmbUser: index i in one must mean index i in the
    // other, since UserExit turns the selected index back into a name through this list.
    lstUser.clear();
    TStringList items;
    QStringList users;
    if (DMQB_MASTER)
        DMQB_MASTER->MakeInpTanto(&items, users);
    QStringList texts;
    for (int i = 0; i < items.Count(); ++i) {
        texts << items.Strings(i);
        // value(i) yields an empty name if users is shorter than items, which keeps the lists the
        // same length. The cut to 20 characters matches the width UserExit stores, so a stored
        // name can be found again.
        lstUser << TUser_Rec{users.value(i).left(20)};
    }
    cmbUser->SetItems(texts);
    lstPC.clear();
    // Both lists begin with a blank entry, so index 0 means no peer PC and the peers start at
    // index 1.
    QStringList pcs{QString()};
    lstPC << TPC_Rec{};
    if (role == 0 && InpPeerListFunc()) {
        // The first pair of parentheses fetches the stored callback, the second calls it.
        for (const TPC_Rec& r : InpPeerListFunc()()) {
            lstPC << TPC_Rec{r.IP.left(15), r.Name.left(24)};
            pcs << QStringLiteral("ＱＢ２ピアＰＣ（") + r.Name.left(24) + QStringLiteral("）");
        }
    }
    cmbPC->SetItems(pcs);
}

void TFRMAPSlipInp::DspKoumoku(const TLK_APIPDT& R)
{
    // Marks the form as being painted. Setting a check box or radio button below can raise its
    // click event, and the click handlers return while NowDispFlg is set, so painting does not
    // write back to the record.
    const TDisplayScope scope(NowDispFlg);
    if (!scope)
        return;
    InpShowDate(ipdStInp, R.St_Inp_YMD);
    InpShowDate(ipdEdInp, R.Ed_Inp_YMD);
    ShowCode(edtStRSeq, R.St_R_SeqNo);
    ShowCode(edtEdRSeq, R.Ed_R_SeqNo);
    ShowCode(edtStJido, R.St_Jido_Siwake_No);
    ShowCode(edtEdJido, R.Ed_Jido_Siwake_No);
    const QString user = QBFixedText(R.User_ID);
    // A name that is not in the list selects entry 0, and if a name occurs twice the last one
    // wins. With an empty list the index is -1, meaning no selection.
    int u = 0;
    for (int i = 0; i < lstUser.size(); ++i)
        if (lstUser.at(i).Name == user)
            u = i;
    cmbUser->SetItemIndex(lstUser.isEmpty() ? -1 : u);
    ckbMuko->SetChecked(R.Is_Dsp_Muko);
    ckbMuko->SetEnabled(R.Is_Need_Del);
    const QString ip = QBFixedText(R.PC_IP);
    // An address that matches no peer falls back to the blank entry at index 0.
    int pc = 0;
    for (int i = 0; i < lstPC.size(); ++i)
        if (lstPC.at(i).IP == ip)
            pc = i;
    cmbPC->SetItemIndex(pc);
    ckbQBPC->SetChecked(R.Is_QBPC);
    (R.Is_From_CSV ? rdoCsv : rdoAll)->SetChecked(true);
}

// Stores the date without comparing it with the end date; that comparison happens when the end
// date is left.
void TFRMAPSlipInp::StInpExit()
{
    // The first input date is written even when left with F1.
    TLK_APIPDT r = Rec();
    r.St_Inp_YMD = DateOf(ipdStInp);
    Store(r);
    Redisplay();
}

void TFRMAPSlipInp::EdInpExit()
{
    // Leaving with F1 drops what was typed: the record is painted again and focus returns to the
    // first date.
    if (LeftWithF1()) {
        Redisplay();
        ipdStInp->SetFocus();
        return;
    }
    TLK_APIPDT r = Rec();
    const int d = DateOf(ipdEdInp);
    // -1 on either side leaves the range open at that end, so there is nothing to compare. Equal
    // dates pass, giving a one-day range.
    if (r.St_Inp_YMD != -1 && d != -1 && d < r.St_Inp_YMD) {
        Fail(66, kInpRangeMsg, ipdStInp);
    } else {
        r.Ed_Inp_YMD = d;
        Store(r);
    }
    // Runs on both paths. After a refusal the record still holds the old end date, so that is what
    // reappears.
    Redisplay();
}

void TFRMAPSlipInp::StRSeqExit()
{
    ExitStore([&](TLK_APIPDT& r) {
        r.St_R_SeqNo = CodeOf(edtStRSeq);
    });
}

void TFRMAPSlipInp::EdRSeqExit()
{
    ExitChange([&](TLK_APIPDT& r) {
        const int v = CodeOf(edtEdRSeq);
        // With a first number of 500, entering 400 is refused, while 500 or an empty end (-1) is
        // accepted. The lambda returns false before touching r, so the record keeps its earlier
        // end number.
        if (r.St_R_SeqNo != -1 && v != -1 && v < r.St_R_SeqNo) {
            Fail(67, kInpRangeMsg, edtStRSeq);
            return false;
        }
        r.Ed_R_SeqNo = v;
        return true;
    });
}

void TFRMAPSlipInp::UserExit()
{
    if (!LeftWithF1()) {
        TLK_APIPDT r = Rec();
        const int i = cmbUser->ItemIndex();
        // An index outside the list, such as -1 for no selection, stores an empty name.
        StrToFixed(r.User_ID, 20, i >= 0 && i < lstUser.size() ? lstUser.at(i).Name : QString());
        Store(r);
    }
    // After F1 nothing was stored, so this puts the combo box back to the recorded user.
    Redisplay();
    if (FOwner)
        FOwner->ChangeFocus(cmbUser);
}

void TFRMAPSlipInp::StJidoExit()
{
    ExitStore([&](TLK_APIPDT& r) {
        r.St_Jido_Siwake_No = CodeOf(edtStJido);
    });
}

void TFRMAPSlipInp::EdJidoExit()
{
    ExitChange([&](TLK_APIPDT& r) {
        const int v = CodeOf(edtEdJido);
        // Same rule as for the input numbers: both ends must be given before the order is checked,
        // and equal numbers are allowed.
        if (r.St_Jido_Siwake_No != -1 && v != -1 && v < r.St_Jido_Siwake_No) {
            Fail(68, kInpRangeMsg, edtStJido);
            return false;
        }
        r.Ed_Jido_Siwake_No = v;
        return true;
    });
}

void TFRMAPSlipInp::MukoClick()
{
    // Ignores clicks raised by DspKoumoku while it paints; only a change made by the user reaches
    // the record.
    if (NowDispFlg)
        return;
    TLK_APIPDT r = Rec();
    r.Is_Dsp_Muko = ckbMuko->Checked();
    Store(r);
}

void TFRMAPSlipInp::PCExit()
{
    if (!LeftWithF1()) {
        TLK_APIPDT r = Rec();
        const int i = cmbPC->ItemIndex();
        // Stores the peer's address, not the caption shown in the list. The blank entry at index 0
        // has an empty address and so clears the condition.
        StrToFixed(r.PC_IP, 15, i >= 0 && i < lstPC.size() ? lstPC.at(i).IP : QString());
        Store(r);
    }
    Redisplay();
    if (FOwner)
        FOwner->ChangeFocus(cmbPC);
}

void TFRMAPSlipInp::QBPCClick()
{
    if (NowDispFlg)
        return;
    TLK_APIPDT r = Rec();
    r.Is_QBPC = ckbQBPC->Checked();
    Store(r);
}

void TFRMAPSlipInp::CsvClick()
{
    if (NowDispFlg)
        return;
    TLK_APIPDT r = Rec();
    // Serves both radio buttons. They exclude each other, so reading rdoCsv alone is enough:
    // choosing rdoAll leaves it unchecked and stores false.
    r.Is_From_CSV = rdoCsv->Checked();
    Store(r);
}
