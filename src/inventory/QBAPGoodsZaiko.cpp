/*
 * Builds a condition dialog whose values travel through one record, FAPZaiko: Execute copies the
 * caller's record in, FormShow spreads it over the controls, and Accept checks the controls and
 * gathers them back. FFromMenu splits the behaviour, so Execute sets it before Arrange lays out
 * the form and before ShowModal lets the handlers run. The exit handlers share FOldValue, the text
 * a field had when it was entered, and the last key pressed, to undo an entry or look up the name
 * beside it. From the menu Accept stores the conditions and runs the report with the dialog still
 * open; otherwise it sets FKey to 13 and closes, and Execute hands the record back.
 */
#include "inventory/QBAPGoodsZaiko.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssControlMaker.h"
#include "controls/ssEdit.h"
#include "controls/ssEditCode.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_MOSINFO.h"
#include "inventory/QBDMGoodsZaiko.h"
#include "inventory/QBPRGoodsZaiko.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBCommon.h"
#include "shell/QBPrintState.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <memory>

namespace {

// The hook lives in a function-local static, so it is constructed on first use and SetRunFunc may
// be called before any dialog exists. While nothing is installed it tests false, and Accept runs
// its own report.
TFMAPGoodsZaiko::TRunFunc& GzRunFunc()
{
    static TFMAPGoodsZaiko::TRunFunc f;
    return f;
}

// Execute reads the conditions under this key and Accept writes them under it; the two must stay
// the same or the last entries are not found again.
const QString kGzMenuSection = QStringLiteral("TFMAPGoodsZaiko");

// A field holding only blanks counts as empty, which matches the trimmed texts Accept compares and
// stores.
bool GzIsEmpty(const TssEdit* E)
{
    return E->Text().trimmed().isEmpty();
}

} // namespace

// The hook is shared by all instances and replaces the one before it. Passing an empty function
// brings back the built-in report.
void TFMAPGoodsZaiko::SetRunFunc(TRunFunc Func)
{
    GzRunFunc() = std::move(Func);
}

// Creates the controls and wires the handlers once. The positions inside the group boxes are
// final, while the boxes themselves and the bottom buttons get theirs in Arrange, because these
// depend on FFromMenu, which is not known yet.
TFMAPGoodsZaiko::TFMAPGoodsZaiko(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMAPGoodsZaiko"));
    setProperty("QBClassName", QStringLiteral("TFMAPGoodsZaiko"));
    SetClientSize(540, 640);
    auto label = [this](QWidget* Parent, const QString& Caption, int X, int Y, int W) {
        auto* l = new TLabel(this, Parent);
        l->SetCaption(Caption);
        l->SetBounds(X, Y, W, 18);
        return l;
    };
    // Digits picks both the width and the upper limit: 3 gives a field of 50 pixels for 0 to 999,
    // and any other count, here 6, gives 70 pixels and 0 to 999999.
    auto numEdit = [this](QWidget* Parent, const char* Name, int X, int Y, int Digits, const QString& Format) {
        const int w = Digits == 3 ? 50 : 70;
        TssEdit* e = TssControlMaker{this}.number(Parent, Name, X, Y, w, Digits, Format);
        e->SetNumLimitMin(0);
        e->SetNumLimitMax(Digits == 3 ? 999 : 999999);
        e->SetBounds(X, Y, w, 24);
        return e;
    };
    // The limit of 16 characters equals the length Accept passes to StrToFixed for the goods
    // codes; change both together.
    auto codeEdit = [this](QWidget* Parent, const QString& Name, int X, int Y) {
        auto* e = new TssEdit(this, Parent);
        e->SetName(Name);
        e->SetInputMode(imX_Hankaku);
        e->SetMaxLenMoji(16);
        e->SetBounds(X, Y, 140, 24);
        return e;
    };
    auto button = [this](QWidget* Parent, const QString& Name, const QString& Caption, int X, int Y, int W) {
        auto* b = new TssButton(this, Parent);
        b->SetName(Name);
        b->SetCaption(Caption);
        b->SetBounds(X, Y, W, 26);
        return b;
    };
    auto radio = [this](QWidget* Parent, const QString& Name, const QString& Caption, int X, int Y, int W) {
        auto* r = new TssRadioButton(this, Parent);
        r->SetName(Name);
        r->SetCaption(Caption);
        r->SetBounds(X, Y, W, 24);
        return r;
    };
    // The drop-down list style allows no free text, so ItemIndex is enough to read the choice.
    auto combo = [this](QWidget* Parent, const QString& Name, int X, int Y, int W) {
        auto* c = new TssComboBox(this, Parent);
        c->SetName(Name);
        c->SetStyle(csDropDownList);
        c->SetBounds(X, Y, W, 26);
        return c;
    };
    gbNengetsu = new QGroupBox(QStringLiteral("年月指定"), this);
    cbxNengetsu = combo(gbNengetsu, QStringLiteral("cbxNengetsu"), 12, 24, 200);
    chkGroup = new TssCheckBox(this, this);
    chkGroup->SetName(QStringLiteral("chkGroup"));
    chkGroup->SetCaption(QStringLiteral("商品組別に改ページする (商品組毎に小計を出力する)"));

    gbRange = new QGroupBox(QStringLiteral("範囲指定"), this);
    label(gbRange, QStringLiteral("商品組"), 12, 26, 60);
    lblGroupStart = label(gbRange, QStringLiteral("開始"), 76, 26, 36);
    edtStartGroup = numEdit(gbRange, "edtStartGroup", 112, 23, 3, QStringLiteral("000"));
    pnlStartGroup = label(gbRange, QString(), 250, 26, 180);
    btnStartGroup = button(gbRange, QStringLiteral("btnStartGroup"), LoadStr(923), 440, 22, 60);
    lblGroupEnd = label(gbRange, QStringLiteral("終了"), 76, 56, 36);
    edtEndGroup = numEdit(gbRange, "edtEndGroup", 112, 53, 3, QStringLiteral("000"));
    pnlEndGroup = label(gbRange, QString(), 250, 56, 180);
    btnEndGroup = button(gbRange, QStringLiteral("btnEndGroup"), LoadStr(923), 440, 52, 60);
    label(gbRange, QStringLiteral("商品"), 12, 90, 60);
    label(gbRange, QStringLiteral("開始"), 76, 90, 36);
    edtStartGoods = codeEdit(gbRange, QStringLiteral("edtStartGoods"), 112, 87);
    pnlStartGoods = label(gbRange, QString(), 250, 90, 180);
    btnStartGoods = button(gbRange, QStringLiteral("btnStartGoods"), LoadStr(923), 440, 86, 60);
    label(gbRange, QStringLiteral("終了"), 76, 120, 36);
    edtEndGoods = codeEdit(gbRange, QStringLiteral("edtEndGoods"), 112, 117);
    pnlEndGoods = label(gbRange, QString(), 250, 120, 180);
    btnEndGoods = button(gbRange, QStringLiteral("btnEndGoods"), LoadStr(923), 440, 116, 60);

    gbSort = new QGroupBox(QStringLiteral("表示順番"), this);
    cbxSortMode = combo(gbSort, QStringLiteral("cbxSortMode"), 12, 24, 200);
    rdbAscend = radio(gbSort, QStringLiteral("rdbAscend"), QStringLiteral("昇順"), 240, 25, 80);
    rdbDescend = radio(gbSort, QStringLiteral("rdbDescend"), QStringLiteral("降順"), 330, 25, 80);

    gbRank = new QGroupBox(QStringLiteral("順位指定"), this);
    edtRankStart = numEdit(gbRank, "edtRankStart", 12, 24, 6, QString());
    label(gbRank, QStringLiteral("位　～"), 88, 27, 50);
    edtRankEnd = numEdit(gbRank, "edtRankEnd", 140, 24, 6, QString());
    label(gbRank, QStringLiteral("位"), 216, 27, 20);

    gbJyoken = new QGroupBox(QStringLiteral("条件指定"), this);
    // The position in this array is the stored value: Accept casts the index of the checked button
    // to TEnableKubun and FormShow indexes the buttons with it. Reordering the captions would
    // change the meaning of saved conditions.
    static const char16_t* const jyoken[4] = {u"通常表示", u"入出庫 0の商品は表示しない", u"上限在庫数量以上の商品のみ表示",
                                              u"発注点在庫数量以下の商品のみ表示"};
    for (int i = 0; i < 4; ++i)
        rdbJyoken[i] = radio(gbJyoken, QStringLiteral("rdbJyoken%1").arg(i), QString::fromUtf16(jyoken[i]), 12,
                             22 + i * 26, 400);

    gbDecimal = new QGroupBox(QStringLiteral("数量の表示"), this);
    cbxDecimal = combo(gbDecimal, QStringLiteral("cbxDecimal"), 12, 24, 240);

    // The Tag is what Accept later uses to tell PDF, print and preview apart.
    auto tagged = [&](const QString& Name, int Tag) {
        TssButton* b = button(this, Name, QString(), 0, 0, 100);
        b->Tag = Tag;
        return b;
    };
    btnSkyPDF = tagged(QStringLiteral("btnSkyPDF"), 1);
    btnRead = tagged(QStringLiteral("btnRead"), 2);
    btnOK = tagged(QStringLiteral("btnOK"), 3);
    btnCancel = tagged(QStringLiteral("btnCancel"), 4);
    // The button is captured by value, since the loop variable is gone by the time of a click, and
    // its Tag is read only then.
    for (TssButton* b : {btnSkyPDF, btnRead, btnOK})
        b->OnClick = [this, b](TObject*) { Accept(static_cast<int>(b->Tag)); };
    btnCancel->OnClick = [this](TObject*) {
        FKey = 3;
        Close();
    };

    // Qt emits these two signals only when the state or index really changes. FormShow therefore
    // also calls GroupClick and SortModeChange itself, for the case that the value it sets is the
    // one already there.
    QObject::connect(chkGroup, &QAbstractButton::toggled, this, [this](bool) { GroupClick(); });
    QObject::connect(cbxSortMode, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) { SortModeChange(); });
    // One FOldValue serves six fields because only one has the focus at a time; each entry
    // overwrites it.
    for (TssEdit* e : {edtStartGroup, edtEndGroup, edtStartGoods, edtEndGoods, edtRankStart, edtRankEnd})
        e->OnEnter = [this, e](TObject*) { FOldValue = e->Text(); };
    edtStartGroup->OnExit = [this](TObject*) { GroupExit(true); };
    edtEndGroup->OnExit = [this](TObject*) { GroupExit(false); };
    edtStartGoods->OnExit = [this](TObject*) { GoodsExit(true); };
    edtEndGoods->OnExit = [this](TObject*) { GoodsExit(false); };
    for (TssEdit* e : {edtRankStart, edtRankEnd})
        e->OnExit = [this, e](TObject*) {
            if (LastKey() == VK_F1 && e->Text() != FOldValue)
                e->SetText(FOldValue);
        };
    // The list buttons are pressed with the mouse or F2 in their code;
    // Enter and Tab pass them (pressed by Enter one would open its list and
    // hand the focus back to the code, over and over).
    for (TssButton* b : {btnStartGroup, btnEndGroup, btnStartGoods, btnEndGoods})
        b->setFocusPolicy(Qt::NoFocus);
    // Group chooses the pick list and the exit handler, Start the end of the range. The handler
    // below copies the whole entry, so it doesn't depend on the loop.
    struct TPick {
        TssButton* Button;
        TssEdit* Edit;
        bool Group;
        bool Start;
    };
    for (const TPick p : {TPick{btnStartGroup, edtStartGroup, true, true}, TPick{btnEndGroup, edtEndGroup, true, false},
                          TPick{btnStartGoods, edtStartGoods, false, true}, TPick{btnEndGoods, edtEndGoods, false, false}}) {
        p.Button->OnClick = [this, p](TObject*) {
            // The button takes no focus, so it can be clicked while another field is active and
            // FOldValue still holds that field's text. It is reloaded from the edit this button
            // belongs to.
            FOldValue = p.Edit->Text();
            const int r = p.Group ? PickGoodsGrCodeToEdit(p.Edit, this) : PickGoodsCodeToEdit(p.Edit, this);
            if (r != 13)
                return;
            // The pick is the field's latest input: an F1 that stepped back
            // into the field before it must not bring the old text back.
            SetLastKey(0);
            p.Edit->SetFocus();
            // The focus is now in the edit, so no exit event has followed the pick; the handler is
            // called directly to show the name of the picked code.
            if (p.Group)
                GroupExit(p.Start);
            else
                GoodsExit(p.Start);
        };
    }
    // Called last, when the controls and handlers are in place; the destructor holds its
    // counterpart, DoDestroy.
    DoCreate();
}

TFMAPGoodsZaiko::~TFMAPGoodsZaiko()
{
    DoDestroy();
}

// Stacks the parts from top to bottom, y being the next free position. From the menu the buttons'
// row starts at y = 620 and the form is 664 high; without it the month box drops out and both are
// 70 less. The end group is hidden as well then, because a single group is chosen.
void TFMAPGoodsZaiko::Arrange()
{
    gbNengetsu->setVisible(FFromMenu);
    lblGroupStart->setVisible(FFromMenu);
    lblGroupEnd->setVisible(FFromMenu);
    edtEndGroup->setVisible(FFromMenu);
    pnlEndGroup->setVisible(FFromMenu);
    btnEndGroup->setVisible(FFromMenu);
    int y = 8;
    if (FFromMenu) {
        gbNengetsu->setGeometry(8, y, 524, 62);
        y += 70;
    }
    chkGroup->setGeometry(16, y, 500, 24);
    y += 30;
    gbRange->setGeometry(8, y, 524, 156);
    y += 164;
    for (auto [g, h] : {std::pair<QGroupBox*, int>{gbSort, 62}, {gbRank, 62}, {gbJyoken, 130}, {gbDecimal, 62}}) {
        g->setGeometry(8, y, 524, h);
        y += h + 8;
    }
    // Has to come before the loop below, which asks which buttons are hidden and gives those no
    // place.
    SetReportOutputButtons(FFromMenu, btnSkyPDF, btnRead, btnOK);
    btnCancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
    // Places the buttons from right to left in steps of 104: cancel at 428, OK at 324, then the
    // others at 220 and 116 if shown. isHidden is used because isVisible would be false for all of
    // them while the form itself is not shown yet.
    int x = 532;
    for (TssButton* b : {btnCancel, btnOK, btnRead, btnSkyPDF}) {
        if (b->isHidden() && b != btnCancel && b != btnOK)
            continue;
        x -= 104;
        b->SetBounds(x, y + 4, 100, 32);
    }
    SetClientSize(540, y + 44);
}

// FKey starts at 3, so closing the window in any way other than a successful OK counts as cancel.
// The work is done on the copy FAPZaiko, and the caller's record changes only when FKey is 13,
// which Accept sets without the menu only.
Word TFMAPGoodsZaiko::Execute(TAPZaikoRec& LK_APZaiko, bool LK_FromMenu)
{
    FFromMenu = LK_FromMenu;
    FAPZaiko = LK_APZaiko;
    FKey = 3;
    FViewStartIdx = DMQB_MASTER ? DMQB_MASTER->GetViewStartIdx() : 60;
    Arrange();
    if (FFromMenu) {
        // From the menu the conditions saved by the last Accept are read into the copy of the
        // caller's record.
        QBGoodsZaiko::ReadZaikoConds(kGzMenuSection, FAPZaiko);
        QStringList items;
        int index = 0;
        if (DM_MOSINFO) {
            DM_MOSINFO->Refresh();
            TStringList months;
            DM_MOSINFO->SetProcYMList(FViewStartIdx, DM_MOSINFO->Tougetu(), &months);
            for (int i = 0; i < months.Count(); ++i)
                items << months.Strings(i);
            const int idx = DM_MOSINFO->DateToProcIdx(TLK_EXEINFO.WorkYmd);
            // Turns a month index into a list row, with the current month on the last row. With 12
            // rows, a current index of 71 and a work date at index 69, pos is 12 + 69 - 71 - 1 =
            // 9. If the list starts at index 60, Accept gets back to 60 + 9 = 69. A work date
            // outside the list leaves the first row selected.
            const int pos = items.size() + idx - DM_MOSINFO->Tougetu() - 1;
            if (idx > 0 && pos >= 0 && pos < items.size())
                index = pos;
        }
        cbxNengetsu->SetItems(items);
        // With no months the index is -1, and Accept then stops before any output.
        cbxNengetsu->SetItemIndex(items.isEmpty() ? -1 : index);
    }
    ShowModal();
    if (FKey == 13)
        LK_APZaiko = FAPZaiko;
    return FKey;
}

void TFMAPGoodsZaiko::SetInput(TssEdit* E, bool On)
{
    SetRangeInput(E, On);
}

// Fills the controls from FAPZaiko. The order matters: the check box decides which pair of code
// fields is restored, and the sort list clears the rank fields when it is not on ranking.
void TFMAPGoodsZaiko::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    SetCaption(QStringLiteral("商品在庫月報条件指定"));
    cbxSortMode->Clear();
    cbxSortMode->AddItem(QStringLiteral(" 商品コード順"));
    cbxSortMode->AddItem(QStringLiteral(" 月末在庫数量順"));
    cbxDecimal->Clear();
    for (const char16_t* t : {u"小数点以下は表示しない", u"小数第１位まで表示", u"小数第２位まで表示", u"小数第３位まで表示",
                              u"小数第４位まで表示"})
        cbxDecimal->AddItem(QStringLiteral(" ") + QString::fromUtf16(t));
    // Where goods groups are not in use, the box is forced off whatever the record says, so the
    // dialog works with goods codes.
    if (!IsUseGoodsGr()) {
        chkGroup->SetChecked(false);
        chkGroup->SetEnabled(false);
    } else {
        chkGroup->SetEnabled(true);
        chkGroup->SetChecked(FAPZaiko.GroupEnabled);
    }
    GroupClick();
    QString nm;
    if (chkGroup->Checked()) {
        // -1 stands for an open end; 0 is a possible group code, so it can't serve as the empty
        // mark.
        if (FAPZaiko.StartGroupCd != -1) {
            edtStartGroup->SetAsInteger(FAPZaiko.StartGroupCd);
            pnlStartGroup->SetCaption(GetGoodsGrNameOrClear(FAPZaiko.StartGroupCd, nm, true) ? QStringLiteral(" ") + nm
                                                                                      : QString());
        }
        if (FAPZaiko.EndGroupCd != -1) {
            edtEndGroup->SetAsInteger(FAPZaiko.EndGroupCd);
            pnlEndGroup->SetCaption(GetGoodsGrNameOrClear(FAPZaiko.EndGroupCd, nm, true) ? QStringLiteral(" ") + nm
                                                                                      : QString());
        }
    } else {
        int seq = 0;
        const QString st = FixedToStr(FAPZaiko.StartGoodsCd);
        const QString ed = FixedToStr(FAPZaiko.EndGoodsCd);
        if (!st.isEmpty()) {
            edtStartGoods->SetText(st);
            GetGoodsNameOrClear(st, nm, seq);
            pnlStartGoods->SetCaption(nm.isEmpty() ? QString() : QStringLiteral(" ") + nm);
        }
        if (!ed.isEmpty()) {
            edtEndGoods->SetText(ed);
            GetGoodsNameOrClear(ed, nm, seq);
            pnlEndGoods->SetCaption(nm.isEmpty() ? QString() : QStringLiteral(" ") + nm);
        }
    }
    rdbAscend->SetChecked(FAPZaiko.AscendSort);
    rdbDescend->SetChecked(!FAPZaiko.AscendSort);
    // The rank edits are filled before the sort list decides whether they
    // are open.
    cbxSortMode->SetItemIndex(1);
    SortModeChange();
    // 0 means no limit, so the field is left empty instead of showing 0.
    if (FAPZaiko.RankingStart > 0)
        edtRankStart->SetAsInteger(FAPZaiko.RankingStart);
    if (FAPZaiko.RankingEnd > 0)
        edtRankEnd->SetAsInteger(FAPZaiko.RankingEnd);
    const int j = static_cast<int>(FAPZaiko.Jyoken);
    // A stored value outside 0 to 3 falls back to the first button; the decimals below do the same
    // outside 0 to 4. This keeps the array index in range.
    rdbJyoken[j >= 0 && j <= 3 ? j : 0]->SetChecked(true);
    const int d = static_cast<int>(FAPZaiko.DecimalFormat);
    cbxDecimal->SetItemIndex(d >= 0 && d <= 4 ? d : 0);
    // Now the real order is set. If it is by code, SortModeChange empties the rank fields just
    // filled, so a stored rank of 5 is not shown and the next Accept stores 0.
    cbxSortMode->SetItemIndex(FAPZaiko.SortMode == zsmRanking ? 1 : 0);
    SortModeChange();
}

// Both lists name their parts in the same order: start and end edit, start and end caption, start
// and end button. Keep them parallel.
void TFMAPGoodsZaiko::GroupClick()
{
    SwitchCodeRanges(chkGroup->Checked(),
                     {edtStartGroup, edtEndGroup, pnlStartGroup, pnlEndGroup, btnStartGroup, btnEndGroup},
                     {edtStartGoods, edtEndGoods, pnlStartGoods, pnlEndGoods, btnStartGoods, btnEndGoods}, FFromMenu);
}

// Clears the ranks when the order is by code. Accept reads the rank fields without looking at the
// sort order, so text left behind here would still get into the record.
void TFMAPGoodsZaiko::SortModeChange()
{
    const bool on = cbxSortMode->ItemIndex() == 1;
    gbRank->setEnabled(on);
    for (TssEdit* e : {edtRankStart, edtRankEnd}) {
        if (!on)
            e->Clear();
        SetInput(e, on);
    }
}

// Runs when a group field is left and after a pick. From the menu an empty field is an open end
// and an unknown code stays with a blank caption; without the menu an unknown code is put back to
// the old text.
void TFMAPGoodsZaiko::GroupExit(bool IsStart)
{
    if (!chkGroup->Checked())
        return;
    TssEdit* e = IsStart ? edtStartGroup : edtEndGroup;
    TLabel* pnl = IsStart ? pnlStartGroup : pnlEndGroup;
    // F1 undoes the entry first, so the lookups below already work on the restored text.
    if (LastKey() == VK_F1 && e->Text() != FOldValue)
        e->SetText(FOldValue);
    QString nm;
    if (FFromMenu) {
        if (GzIsEmpty(e))
            pnl->SetCaption(IsStart ? RangeFirstCaption : RangeLastCaption);
        else
            pnl->SetCaption(GetGoodsGrNameOrClear(CodeOf(e), nm, true) ? QStringLiteral(" ") + nm : QString());
        return;
    }
    // Without the menu the start group is required; its list button and
    // cancel may be reached without one.
    TWinControl* active = ActiveControl();
    // The control that now has the focus tells where the user is heading, and so whether the focus
    // may be pulled back.
    QWidget* to = active ? active->Widget() : nullptr;
    const bool free = to == btnStartGroup || to == btnCancel;
    if (!GzIsEmpty(e)) {
        if (GetGoodsGrNameOrClear(CodeOf(e), nm, true)) {
            pnl->SetCaption(QStringLiteral(" ") + nm);
            return;
        }
        // If 012 was there and an unknown 999 was typed, 012 returns and the caption is left
        // alone. The focus goes back too, unless the user is on the way to cancel or stepped back
        // with F1; otherwise the dialog could not be left with a wrong code.
        e->SetText(FOldValue);
        if (to != btnCancel && LastKey() != VK_F1)
            e->SetFocus();
        return;
    }
    if (free)
        return;
    if (LastKey() == VK_F1) {
        e->SetText(FOldValue);
        return;
    }
    pnl->SetCaption(QString());
    // Only Enter is held back on an empty field. It can still be left in other ways, which is why
    // Accept tests the start group again.
    if (LastKey() == VK_RETURN)
        e->SetFocus();
}

// Unlike a group without the menu, an unknown goods code is never refused: the text stays and only
// the caption goes blank. An empty field is an open end in both modes.
void TFMAPGoodsZaiko::GoodsExit(bool IsStart)
{
    if (chkGroup->Checked())
        return;
    TssEdit* e = IsStart ? edtStartGoods : edtEndGoods;
    TLabel* pnl = IsStart ? pnlStartGoods : pnlEndGoods;
    if (LastKey() == VK_F1 && e->Text() != FOldValue)
        e->SetText(FOldValue);
    if (GzIsEmpty(e)) {
        pnl->SetCaption(IsStart ? RangeFirstCaption : RangeLastCaption);
        return;
    }
    QString nm;
    int seq = 0;
    GetGoodsNameOrClear(e->Text().trimmed(), nm, seq);
    pnl->SetCaption(nm.isEmpty() ? QString() : QStringLiteral(" ") + nm);
}

void TFMAPGoodsZaiko::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // F2 in a code field presses the list button beside it, as those buttons can't get the focus.
    // If the button is disabled, the key goes on to the base class.
    if (Key == VK_F2 && Shift.Empty()) {
        QWidget* f = focusWidget();
        const std::pair<TssEdit*, TssButton*> lines[] = {{edtStartGroup, btnStartGroup},
                                                         {edtEndGroup, btnEndGroup},
                                                         {edtStartGoods, btnStartGoods},
                                                         {edtEndGoods, btnEndGoods}};
        for (const auto& [e, b] : lines)
            if (f == e && b->isEnabled()) {
                // The key is recorded before it is set to 0, and set to 0 before Click, which
                // doesn't return until the pick is handled.
                SetLastKey(Key);
                Key = 0;
                b->Click();
                return;
            }
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}

// The checks come first and leave at the first failure with the focus on the start field
// concerned, so FAPZaiko is not touched by a refused range.
void TFMAPGoodsZaiko::Accept(int Tag)
{
    QString nm;
    const bool group = chkGroup->Checked();
    if (group && !FFromMenu &&
        (GzIsEmpty(edtStartGroup) || !GetGoodsGrNameOrClear(CodeOf(edtStartGroup), nm, true))) {
        edtStartGroup->SetFocus();
        return;
    }
    // The last argument is true for the number fields and false for the goods codes, which are
    // text.
    if (!IsRangeInOrder(edtStartGroup->Text().trimmed(), edtEndGroup->Text().trimmed(), true)) {
        edtStartGroup->SetFocus();
        return;
    }
    if (!IsRangeInOrder(edtStartGoods->Text().trimmed(), edtEndGoods->Text().trimmed(), false)) {
        edtStartGoods->SetFocus();
        return;
    }
    if (!IsRangeInOrder(edtRankStart->Text().trimmed(), edtRankEnd->Text().trimmed(), true)) {
        edtRankStart->SetFocus();
        return;
    }
    if (FFromMenu) {
        if (cbxNengetsu->ItemIndex() < 0 || !DM_MOSINFO)
            return;
        // Row 0 of the list belongs to FViewStartIdx, so the row is added to it. Without the menu
        // the record keeps the month the caller gave.
        FAPZaiko.YYYYMM = DM_MOSINFO->AsInteger(FViewStartIdx + cbxNengetsu->ItemIndex(), QStringLiteral("PROC_YM"));
    }
    FAPZaiko.GroupEnabled = group;
    // An empty field is stored as -1, the mark FormShow tests for.
    FAPZaiko.StartGroupCd = GzIsEmpty(edtStartGroup) ? -1 : CodeOf(edtStartGroup);
    FAPZaiko.EndGroupCd = GzIsEmpty(edtEndGroup) ? -1 : CodeOf(edtEndGroup);
    StrToFixed(FAPZaiko.StartGoodsCd, 16, edtStartGoods->Text().trimmed());
    StrToFixed(FAPZaiko.EndGoodsCd, 16, edtEndGoods->Text().trimmed());
    FAPZaiko.SortMode = cbxSortMode->ItemIndex() == 1 ? zsmRanking : zsmCode;
    FAPZaiko.AscendSort = rdbAscend->Checked();
    // A negative result from CodeOf becomes 0, the value for no limit.
    FAPZaiko.RankingStart = std::max(0, CodeOf(edtRankStart));
    FAPZaiko.RankingEnd = std::max(0, CodeOf(edtRankEnd));
    // The default stays if none of the four buttons is checked.
    FAPZaiko.Jyoken = ekDefault;
    for (int i = 0; i < 4; ++i)
        if (rdbJyoken[i]->Checked())
            FAPZaiko.Jyoken = static_cast<TEnableKubun>(i);
    const int d = cbxDecimal->ItemIndex();
    FAPZaiko.DecimalFormat = d >= 0 && d <= 4 ? static_cast<TDecimalFormat>(d) : dffirst;
    if (!FFromMenu) {
        FKey = 13;
        Close();
        return;
    }
    // Saved before the output check, so the entries are kept even if the output is refused.
    QBGoodsZaiko::WriteZaikoConds(kGzMenuSection, FAPZaiko);
    if (!CanOutputMenu(MenuString().isEmpty() ? QStringLiteral("E8_1") : MenuString()))
        return;
    // An installed hook takes over the whole run; the preview and PDF calls below are then
    // skipped, and the Tag tells it which output was asked for.
    if (GzRunFunc()) {
        GzRunFunc()(this, FAPZaiko, Tag);
        return;
    }
    if (Tag == 1)
        BeginPdfOutput(QString());
    if (Tag == 3)
        BeginPreview();
    // Closes what was opened for this Tag. It is shared by the normal and the failing path, so the
    // preview or PDF state doesn't outlast the run; for Tag 2 it does nothing.
    auto end = [this, Tag] {
        if (Tag == 3)
            EndPreview();
        if (Tag == 1)
            EndPdfOutput();
    };
    try {
        // The report is owned by the try block, so it is destroyed before end() runs on either
        // path. An exception is passed on unchanged after that.
        std::unique_ptr<TFMPRGoodsZaiko> r(TFMQBPR_001::Create<TFMPRGoodsZaiko>(this));
        r->Execute(true, FAPZaiko);
    } catch (...) {
        end();
        throw;
    }
    end();
}
