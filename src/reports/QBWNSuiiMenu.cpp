/*
 * Shows the 22 trend tables as two columns of numbered buttons and keeps the one chosen for the
 * caller. A table is known by its tag, 51 to 72, while the user sees and types the tag less 50.
 * Execute resets the result, refreshes headings, titles and enabled states and shows the window; a
 * click or a typed number then ends in btnClick, F10 or zero in btnF10Click. Both set the key
 * before closing, so Return is to be read after that.
 */
#include "reports/QBWNSuiiMenu.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "report/QBReportConds.h"
#include "shell/QBTextUtils.h"
#include "shell/TFMWGPR_011.h"

#include <QPixmap>

namespace {

// The main-key headings of a panel: the first tag of each within the
// sales trends (the gross-profit trends follow 11 tags later).
constexpr int kSmKeyFirst[6] = {51, 55, 57, 58, 60, 61};
// The last tag of each heading, inclusive. Together with the first tags the ranges must cover 51
// to 61 without a gap, because the constructor fills FEntries from them and Execute uses each of
// the 22 entries without a null check.
constexpr int kSmKeyLast[6] = {54, 56, 57, 59, 60, 61};
// Five titles for six headings: the sixth is built in Execute from the category name in the
// control record.
const char16_t* const kSmKeyTitles[5] = {u"得意先別", u"商品別", u"商品組別", u"担当者別", u"部門別"};

constexpr int kSmEntryH = 26;
constexpr int kSmTitleH = 22;
constexpr int kSmColW = 330;

} // namespace

// Tags above 61 are judged as their counterpart 11 lower: 70 becomes 59 and needs both staff and
// departments. Tags that reach the default, such as 51, 55, 62 and 66, depend on no master and
// only have to lie within the range, so 50 and 73 give false.
bool IsSuiiTagUsable(int Tag)
{
    switch (Tag > 61 ? Tag - 11 : Tag) {
    case 52: case 58: return IsUseTanto();
    case 53: case 60: return IsUseClss();
    case 54: case 61: return IsUseCategory();
    case 56: case 57: return IsUseGoodsGr();
    case 59: return IsUseTanto() && IsUseClss();
    default: return Tag >= 51 && Tag <= 72;
    }
}

TFMWNSuiiMenu::TFMWNSuiiMenu(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMWNSuiiMenu"));
    setProperty("QBClassName", QStringLiteral("TFMWNSuiiMenu"));
    pnlUri = new TPanel(this, this);
    pnlUri->SetName(QStringLiteral("pnlUri"));
    pnlUri->SetCaption(QStringLiteral("売上推移表"));
    pnlArari = new TPanel(this, this);
    pnlArari->SetName(QStringLiteral("pnlArari"));
    pnlArari->SetCaption(QStringLiteral("粗利推移表"));
    int bottom = 0;
    for (int p = 0; p < 2; ++p) {
        const int x = 8 + p * (kSmColW + 8);
        (p == 0 ? pnlUri : pnlArari)->SetBounds(x, 8, kSmColW, kSmTitleH);
        int y = 8 + kSmTitleH + 4;
        for (int k = 0; k < 6; ++k) {
            auto* l = new TLabel(this, this);
            l->SetName(QStringLiteral("lblKey%1_%2").arg(p + 1).arg(k + 1));
            l->SetBounds(x + 4, y, kSmColW - 8, 18);
            lblKey[p][k] = l;
            y += 20;
            for (int tag = kSmKeyFirst[k]; tag <= kSmKeyLast[k]; ++tag) {
                // The second column repeats the first with tags 11 higher, so 51 becomes 62, named
                // btn12 and stored at index 11.
                const int t = tag + p * 11;
                auto* b = new TssButton(this, this);
                b->SetName(QStringLiteral("btn%1").arg(t - 50));
                b->Tag = t;
                b->SetBounds(x + 12, y, kSmColW - 20, kSmEntryH - 2);
                b->OnClick = [this, b](TObject*) { btnClick(b); };
                FEntries[t - 51] = b;
                y += kSmEntryH;
            }
            y += 4;
        }
        // The column heights are compared so that the number field and F10 stand below the longer
        // one.
        bottom = std::max(bottom, y);
    }
    const int w = 2 * kSmColW + 24;
    imgHeart = new TLabel(this, this);
    imgHeart->SetName(QStringLiteral("imgHeart"));
    imgHeart->setPixmap(QPixmap::fromImage(TWGPR_HeartImage()));
    imgHeart->SetBounds(12, bottom + 6, 20, 20);
    auto* prompt = new TLabel(this, this);
    prompt->SetCaption(QStringLiteral("番号で選択してください。"));
    prompt->SetBounds(36, bottom + 8, 300, 18);
    pnlMenuNo = new TPanel(this, this);
    pnlMenuNo->SetName(QStringLiteral("pnlMenuNo"));
    pnlMenuNo->SetBevelOuter(TPanelBevel::bvNone);
    pnlMenuNo->SetBounds(w - 60, bottom + 2, 50, 30);
    edtMenuNo = new TssEdit(this, pnlMenuNo);
    edtMenuNo->SetName(QStringLiteral("edtMenuNo"));
    edtMenuNo->SetInputMode(imNumeric);
    edtMenuNo->SetMaxLenSeisu(2);
    edtMenuNo->SetMaxLenSyosu(0);
    edtMenuNo->SetMaxLenMoji(2);
    edtMenuNo->SetNumSpaceOK(true);
    edtMenuNo->SetNumFormat(QString());
    edtMenuNo->SetBounds(4, 3, 40, 24);
    TWGPR_FollowNumberFocus(edtMenuNo, pnlMenuNo);
    btnF10 = new TssButton(this, this);
    btnF10->SetName(QStringLiteral("btnF10"));
    btnF10->SetBounds(w - 110, bottom + 40, 100, 30);
    btnF10->OnClick = [this](TObject*) { btnF10Click(); };
    SetClientSize(w, bottom + 76);
    DoCreate();
}

TFMWNSuiiMenu::~TFMWNSuiiMenu()
{
    DoDestroy();
}

void TFMWNSuiiMenu::Execute(int LK_Mode, int LK_SelNo)
{
    FMode = LK_Mode;
    FSelNo = LK_SelNo;
    // A close without a choice leaves this 0, which is how Return tells it from 13 and 121.
    FRetKey = 0;
    SetCaption(QStringLiteral("推移表の問合せ"));
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    // Read after the refresh, so a category renamed in the meantime shows its current name;
    // without the control record the heading is just the suffix.
    const QString cat = DM_CTRLINFO ? DM_CTRLINFO->AsString(QStringLiteral("CAT_NM")).trimmed() : QString();
    for (int p = 0; p < 2; ++p)
        for (int k = 0; k < 6; ++k)
            lblKey[p][k]->SetCaption(k < 5 ? QString::fromUtf16(kSmKeyTitles[k]) : cat + QStringLiteral("別"));
    for (int tag = 51; tag <= 72; ++tag) {
        bool single = false;
        QString title;
        // The title is asked for with the same sum Return gives back, such as 100 + 51 = 151. The
        // single flag is not used here.
        MakeSuiiTitle(FMode + tag, single, title);
        Entry(tag)->SetCaption(QString::asprintf("%2d ", tag - 50) + PadText(title, 26, true));
        Entry(tag)->SetEnabled(IsSuiiTagUsable(tag));
    }
    for (TPanel* p : {pnlUri, pnlArari}) {
        p->SetColor(p == pnlUri ? RGB(9, 89, 48) : RGB(30, 60, 120));
        TFont f = p->Font();
        f.Color = clWhite;
        p->SetFont(f);
    }
    SetColor(RGB(224, 234, 213));
    btnF10->SetCaption(LoadStr(728));
    if (FSelNo != 0)
        edtMenuNo->SetText(QString::number(FSelNo - 50));
    else
        edtMenuNo->Clear();
    Show();
}

Word TFMWNSuiiMenu::Return(int& LK_ModeEx, int& LK_SelNo) const
{
    // FMode stays the bare side, so the sum can be formed again at each call. When nothing was
    // chosen it still holds the tag passed to Execute, so the key has to be checked before the
    // mode is used.
    LK_ModeEx = FMode + FSelNo;
    LK_SelNo = FSelNo;
    return FRetKey;
}

void TFMWNSuiiMenu::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    edtMenuNo->SetFocus();
}

void TFMWNSuiiMenu::btnClick(TssButton* Button)
{
    // Typed numbers arrive here too, so this test is what keeps a disabled table from being chosen
    // by its number.
    if (!Button || !Button->isEnabled())
        return;
    FRetKey = 13;
    SetLastKey(13);
    FSelNo = static_cast<int>(Button->Tag);
    Close();
}

void TFMWNSuiiMenu::btnF10Click()
{
    FRetKey = 121;
    SetLastKey(121);
    Close();
}

void TFMWNSuiiMenu::NumberEntered()
{
    const QString text = edtMenuNo->Text().trimmed();
    if (text.isEmpty())
        return;
    bool ok = false;
    const int no = text.toInt(&ok);
    // Text that is no number, or one outside 0 to 22, is wiped so that the next digits start in an
    // empty field.
    if (!ok || no < 0 || no > 22) {
        edtMenuNo->Clear();
        return;
    }
    // Compared as a number, so "00" ends the menu just as "0" and F10 do.
    if (no == 0) {
        btnF10Click();
        return;
    }
    btnClick(Entry(no + 50));
}

void TFMWNSuiiMenu::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Key == VK_RETURN && Shift.Empty() && focusWidget() == edtMenuNo) {
        // Zeroing the key marks it as handled; the base class does not see it.
        Key = 0;
        NumberEntered();
        return;
    }
    if (Key == VK_F10 && Shift.Empty()) {
        Key = 0;
        btnF10Click();
        return;
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}
