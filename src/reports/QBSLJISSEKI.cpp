/*
 * Shows a modal menu of fourteen numbered entries, seven for sales on the left and seven for
 * purchases on the right. Execute sets captions and the set of unusable numbers before showing,
 * and a click or a typed number then ends in Choose. Choose checks the number against that set,
 * derives the mode, runs the screen and returns to the menu unless the screen's result asks to
 * close it too. The open function is shared by all instances of the menu.
 */
#include "reports/QBSLJISSEKI.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "report/QBReportConds.h"
#include "reports/QBRCKAKOJISSEKI.h"
#include "shell/QBTextUtils.h"
#include "shell/TFMWGPR_011.h"
#include "shell/TLK_EXEINFO.h"

#include <memory>

namespace {

// A static inside the function is built on first use, so it can be set at any time. While it is
// empty, Choose opens the built-in screen.
TFMQBSLJISSEKI::TOpenFunc& SjOpenFunc()
{
    static TFMQBSLJISSEKI::TOpenFunc f;
    return f;
}

// The fixed keys' words, filled with full-width blanks to eight characters
// so that on the centred buttons the words line up behind their numbers.
// (The second entry is the side's own: customers or suppliers.)
const char16_t* const kSjCaptions[6] = {u"全社　　　　　　", u"", u"商品　　　　　　",
                                        u"商品組　　　　　", u"担当者　　　　　", u"部門　　　　　　"};

} // namespace

// Replaces the function for every menu; passing an empty one brings the built-in screen back.
void TFMQBSLJISSEKI::SetOpenFunc(TOpenFunc Func)
{
    SjOpenFunc() = std::move(Func);
}

TFMQBSLJISSEKI::TFMQBSLJISSEKI(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBSLJISSEKI"));
    setProperty("QBClassName", QStringLiteral("TFMQBSLJISSEKI"));
    for (int side = 0; side < 2; ++side) {
        const int x = 8 + side * 248;
        auto* p = new TPanel(this, this);
        p->SetName(side == 0 ? QStringLiteral("pnlUri") : QStringLiteral("pnlSii"));
        p->SetCaption(side == 0 ? QStringLiteral("売上実績") : QStringLiteral("仕入実績"));
        p->SetBounds(x, 8, 240, 24);
        (side == 0 ? pnlUri : pnlSii) = p;
        for (int k = 1; k <= 7; ++k) {
            // The right column's numbers are ten higher: its third button is 13.
            const int no = k + side * 10;
            auto* b = new TssButton(this, this);
            b->SetName(QStringLiteral("btn%1").arg(no));
            b->Tag = no;
            b->SetBounds(x + 8, 36 + (k - 1) * 30, 224, 28);
            // The number is captured by value because it changes with each turn of the loop.
            b->OnClick = [this, no](TObject*) { Choose(no, true); };
            FEntries[no] = b;
        }
    }
    auto* prompt = new TLabel(this, this);
    prompt->SetCaption(QStringLiteral("番号で選択してください。"));
    prompt->SetBounds(12, 258, 300, 18);
    pnlNo2 = new TPanel(this, this);
    pnlNo2->SetName(QStringLiteral("pnlNo2"));
    pnlNo2->SetBevelOuter(TPanelBevel::bvNone);
    pnlNo2->SetBounds(440, 252, 50, 30);
    edtNo2 = new TssEdit(this, pnlNo2);
    edtNo2->SetName(QStringLiteral("edtNo2"));
    edtNo2->SetInputMode(imNumeric);
    // Two whole digits and no decimals are enough for the highest number, 17.
    edtNo2->SetMaxLenSeisu(2);
    edtNo2->SetMaxLenSyosu(0);
    edtNo2->SetMaxLenMoji(2);
    edtNo2->SetNumSpaceOK(true);
    edtNo2->SetNumFormat(QString());
    edtNo2->SetBounds(4, 3, 40, 24);
    TWGPR_FollowNumberFocus(edtNo2, pnlNo2);
    btnF10 = new TssButton(this, this);
    btnF10->SetName(QStringLiteral("btnF10"));
    btnF10->SetBounds(390, 290, 100, 30);
    btnF10->OnClick = [this](TObject*) { Close(); };
    SetClientSize(504, 328);
    DoCreate();
}

TFMQBSLJISSEKI::~TFMQBSLJISSEKI()
{
    DoDestroy();
}

TssButton* TFMQBSLJISSEKI::Entry(int No) const
{
    // FEntries is indexed by the number itself, so slots 0 and 8 to 10 stay empty. Those and
    // numbers outside the array answer null, which lets callers pass typed input straight in.
    return (No >= 1 && No <= 7) || (No >= 11 && No <= 17) ? FEntries[No] : nullptr;
}

void TFMQBSLJISSEKI::Execute()
{
    SetCaption(TLK_EXEINFO.PcRole == 1 ? QStringLiteral("実績確認の選択") : QStringLiteral("実績登録の選択"));
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    const QString cat = DM_CTRLINFO ? DM_CTRLINFO->AsString(QStringLiteral("CAT_NM")).trimmed() : QString();
    // Indexed by k, so position 0 is only a filler. Keys 1 to 3 are usable in every company, and
    // one setting governs the same key on both sides.
    const bool use[8] = {false, true, true, true, IsUseGoodsGr(), IsUseTanto(), IsUseClss(), IsUseCategory()};
    // Built anew on each run, since the settings may differ from the last time the menu was shown.
    FNotUsable.clear();
    for (int side = 0; side < 2; ++side)
        for (int k = 1; k <= 7; ++k) {
            const int no = k + side * 10;
            QString word;
            if (k == 2)
                word = side == 0 ? QStringLiteral("得意先　　　　　") : QStringLiteral("仕入先　　　　　");
            else if (k == 7)
                // The category's name is the company's own: half-width
                // blanks fill it to 16 bytes.
                word = PadText(cat, 16, true);
            else
                word = QString::fromUtf16(kSjCaptions[k - 1]);
            // The number takes two places, so " 1 " and "11 " leave the words starting in the same
            // column.
            Entry(no)->SetCaption(QString::asprintf("%2d ", no) + word);
            Entry(no)->SetEnabled(use[k]);
            if (!use[k])
                FNotUsable.insert(no);
        }
    btnF10->SetCaption(LoadStr(728));
    edtNo2->Clear();
    ShowModal();
}

void TFMQBSLJISSEKI::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    // Focus is set after the base class has done its own showing, so the user can type a number at
    // once.
    edtNo2->SetFocus();
}

void TFMQBSLJISSEKI::Choose(int No, bool FromClick)
{
    // A typed number does not go through the button, so a disabled button alone would not stop it;
    // the set does. The null test comes first and rejects numbers such as 8 or 20.
    if (!Entry(No) || FNotUsable.contains(No)) {
        edtNo2->Clear();
        return;
    }
    if (FromClick)
        edtNo2->SetText(QString::number(No));
    // Sales numbers 1 to 7 become modes 10 to 16, purchase numbers 11 to 17 become 20 to 26.
    const int mode = No + 9;
    Word ret = 0;
    if (SjOpenFunc()) {
        ret = SjOpenFunc()(this, mode);
    } else {
        // The screen is destroyed at the end of this block, also when Execute throws, so repeated
        // choices do not pile up screens under the menu.
        std::unique_ptr<TFMQBRCKAKOJISSEKI> s(new TFMQBRCKAKOJISSEKI(this));
        s->SetMenuString(MenuString());
        ret = s->Execute(mode);
    }
    // This result closes the menu along with the screen; any other returns to the menu.
    if (ret == 121) {
        Close();
        return;
    }
    // A typed number is removed to make room for the next one, while a clicked number stays
    // visible in the field.
    if (!FromClick)
        edtNo2->Clear();
    if (isVisible())
        edtNo2->SetFocus();
}

void TFMQBSLJISSEKI::NumberEntered()
{
    const QString text = edtNo2->Text().trimmed();
    bool ok = false;
    const int no = text.toInt(&ok);
    // An empty field or text that is no number fails the conversion; the menu stays open with the
    // field cleared.
    if (!ok) {
        edtNo2->Clear();
        return;
    }
    // Typing 0 leaves the menu, just as F10 does.
    if (no == 0) {
        Close();
        return;
    }
    Choose(no, false);
}

void TFMQBSLJISSEKI::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // Enter confirms only while the number field has the focus; elsewhere the base class handles
    // it. Setting Key to 0 marks the key as used, and the return keeps the base class from acting
    // on it as well.
    if (Key == VK_RETURN && Shift.Empty() && focusWidget() == edtNo2) {
        Key = 0;
        NumberEntered();
        return;
    }
    if (Key == VK_F10 && Shift.Empty()) {
        Key = 0;
        Close();
        return;
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}
