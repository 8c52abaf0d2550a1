/*
 * Asks for the conditions of a monthly report: order, code range, ranks, zero rows and decimals.
 * Run copies the caller's record into FFindRec, lays out and fills the controls for the report
 * mode, and shows the dialog; OK checks the entries and writes them back into that copy. Execute
 * and Execute2 pass the copy on to the caller only if the dialog ended with a result. The mode
 * must be set before the controls are arranged or loaded, because captions, sort orders, code kind
 * and visible groups all follow from it.
 */
#include "reports/QBAPGeppo1.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "reports/QBAPNEXTPAGE.h"
#include "reports/QBDMGepo.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <memory>

namespace {

// Held in a function so that the object is built on first use and SetNextPageFunc may be called at
// any time, even during start-up. The one function applies to all dialogs of this class.
TFMQBAPGeppo1::TNextPageFunc& GpNextPageFunc()
{
    static TFMQBAPGeppo1::TNextPageFunc f;
    return f;
}

constexpr int kGpDlgWidth = 560;

} // namespace

// An empty function brings back the built-in page dialog, because NextPageClick tests for one
// before calling it.
void TFMQBAPGeppo1::SetNextPageFunc(TNextPageFunc Func)
{
    GpNextPageFunc() = std::move(Func);
}

TFMQBAPGeppo1::TFMQBAPGeppo1(TComponent* AOwner) : TFMQBAPGeppo1(AOwner, true) {}

// With RunCreate false DoCreate is left to whoever passed it. That matters for a derived class,
// whose own members do not exist yet while this constructor runs.
TFMQBAPGeppo1::TFMQBAPGeppo1(TComponent* AOwner, bool RunCreate) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBAPGeppo1"));
    setProperty("QBClassName", QStringLiteral("TFMQBAPGeppo1"));
    gbSort = NewGroup(QStringLiteral("表示順番"));
    cbxSortMode = new TssComboBox(this, gbSort);
    cbxSortMode->SetName(QStringLiteral("cbxSortMode"));
    cbxSortMode->SetStyle(csDropDownList);
    cbxSortMode->SetBounds(12, 24, 220, 26);
    rdbAscend = new TssRadioButton(this, gbSort);
    rdbAscend->SetName(QStringLiteral("rdbAscend"));
    rdbAscend->SetCaption(QStringLiteral("昇順"));
    rdbAscend->SetBounds(260, 25, 80, 24);
    rdbDescend = new TssRadioButton(this, gbSort);
    rdbDescend->SetName(QStringLiteral("rdbDescend"));
    rdbDescend->SetCaption(QStringLiteral("降順"));
    rdbDescend->SetBounds(350, 25, 80, 24);

    gbRange = NewGroup(QString());
    lblStart = new TLabel(this, gbRange);
    lblStart->SetCaption(QStringLiteral("開始"));
    lblStart->SetBounds(12, 27, 40, 18);
    lblEnd = new TLabel(this, gbRange);
    lblEnd->SetCaption(QStringLiteral("終了"));
    lblEnd->SetBounds(12, 59, 40, 18);
    pnlRangeStart = NewCodeRow(gbRange, QStringLiteral("Start"), edtCodeStart, pnlNameStart, btnCodeStart);
    pnlRangeStart->setGeometry(56, 22, 490, 28);
    pnlRangeEnd = NewCodeRow(gbRange, QStringLiteral("End"), edtCodeEnd, pnlNameEnd, btnCodeEnd);
    pnlRangeEnd->setGeometry(56, 54, 490, 28);

    gbRank = NewGroup(QStringLiteral("順位指定"));
    edtRankStart = NewRankEdit(gbRank, QStringLiteral("edtRankStart"), 12);
    auto* l1 = new TLabel(this, gbRank);
    l1->SetCaption(QStringLiteral("位　～"));
    l1->SetBounds(88, 27, 50, 18);
    edtRankEnd = NewRankEdit(gbRank, QStringLiteral("edtRankEnd"), 140);
    auto* l2 = new TLabel(this, gbRank);
    l2->SetCaption(QStringLiteral("位"));
    l2->SetBounds(216, 27, 20, 18);

    gbJyoken = NewGroup(QStringLiteral("条件指定"));
    chkTogetuZero = new TssCheckBox(this, gbJyoken);
    chkTogetuZero->SetName(QStringLiteral("chkTogetuZero"));
    chkTogetuZero->SetCaption(QStringLiteral("当月実績がすべて 0円の場合は表示しない"));
    chkTogetuZero->SetBounds(12, 22, 500, 24);
    chkTokiZero = new TssCheckBox(this, gbJyoken);
    chkTokiZero->SetName(QStringLiteral("chkTokiZero"));
    chkTokiZero->SetCaption(QStringLiteral("当期実績がすべて 0円の場合は表示しない"));
    chkTokiZero->SetBounds(12, 48, 500, 24);

    gbDecimal = NewGroup(QStringLiteral("小数表示"));
    cbxDecimal = new TssComboBox(this, gbDecimal);
    cbxDecimal->SetName(QStringLiteral("cbxDecimal"));
    cbxDecimal->SetStyle(csDropDownList);
    cbxDecimal->SetBounds(12, 24, 240, 26);
    // The position in the list is the number of decimals, and LoadControls and OKClick convert it
    // directly to and from the record. The order must therefore stay 0 to 4.
    for (const char16_t* t : {u"小数点以下は表示しない", u"小数第１位まで表示", u"小数第２位まで表示",
                              u"小数第３位まで表示", u"小数第４位まで表示"})
        cbxDecimal->AddItem(QStringLiteral(" ") + QString::fromUtf16(t));

    auto button = [this](const QString& Name, const QString& Caption) {
        auto* b = new TssButton(this, this);
        b->SetName(Name);
        b->SetCaption(Caption);
        return b;
    };
    btnNextPage = button(QStringLiteral("btnNextPage"), QStringLiteral("改ページ設定"));
    btnOK = button(QStringLiteral("btnOK"), LoadStr(920));
    btnCancel = button(QStringLiteral("btnCancel"), LoadStr(921));
    btnOK->OnClick = [this](TObject*) { OKClick(); };
    btnCancel->OnClick = [this](TObject*) {
        FConfirmed = false;
        Close();
    };
    btnNextPage->OnClick = [this](TObject*) { NextPageClick(); };
    // Qt sends this signal when the index changes, also while the list is being cleared and
    // refilled, so SortModeChange has to cope with an empty list.
    QObject::connect(cbxSortMode, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) { SortModeChange(); });
    // The text on entry is kept so that leaving with F1 can put it back. One FOldValue serves all
    // the edits because only one of them has the focus at a time.
    for (TssEdit* e : {edtCodeStart, edtCodeEnd}) {
        e->OnEnter = [this, e](TObject*) { FOldValue = e->Text(); };
        e->OnExit = [this, e](TObject*) { CodeExit(e); };
    }
    for (TssEdit* e : {edtRankStart, edtRankEnd}) {
        e->OnEnter = [this, e](TObject*) { FOldValue = e->Text(); };
        e->OnExit = [this, e](TObject*) {
            if (LastKey() == VK_F1 && e->Text() != FOldValue)
                e->SetText(FOldValue);
        };
    }
    // The code kind is asked for at the click and not now, since the report mode is not known
    // until Run. The e = e capture copies the pointer out of the structured binding, which a
    // lambda cannot portably capture by name.
    for (auto [b, e] : {std::pair<TssButton*, TssEdit*>{btnCodeStart, edtCodeStart}, {btnCodeEnd, edtCodeEnd}})
        b->OnClick = [this, e = e](TObject*) { Pick(e, RangeKeyKind()); };
    if (RunCreate)
        DoCreate();
}

TFMQBAPGeppo1::~TFMQBAPGeppo1()
{
    DoDestroy();
}

QGroupBox* TFMQBAPGeppo1::NewGroup(const QString& Caption)
{
    // Has no position yet; Arrange stacks the groups once it is known which of them show.
    return new QGroupBox(Caption, this);
}

// Takes whole numbers of up to six digits. A blank is stored as 0, and LoadControls shows a 0 as
// blank again.
TssEdit* TFMQBAPGeppo1::NewRankEdit(QWidget* Parent, const QString& Name, int X)
{
    auto* e = new TssEdit(this, Parent);
    e->SetName(Name);
    e->SetInputMode(imNumeric);
    e->SetMaxLenSeisu(6);
    e->SetMaxLenSyosu(0);
    e->SetMaxLenMoji(6);
    e->SetNumSpaceOK(true);
    e->SetNumLimitMin(0);
    e->SetNumLimitMax(999999);
    e->SetBounds(X, 24, 70, 24);
    return e;
}

// Builds code, name panel and list button inside one row widget and hands the three back through
// the reference parameters. Suffix keeps the control names of the start and end rows apart.
QWidget* TFMQBAPGeppo1::NewCodeRow(QWidget* Parent, const QString& Suffix, TssEdit*& Edit, TPanel*& Name,
                                   TssButton*& Button)
{
    auto* row = new QWidget(Parent);
    Edit = new TssEdit(this, row);
    Edit->SetName(QStringLiteral("edtCode") + Suffix);
    Edit->SetBounds(0, 2, 70, 24);
    Name = new TPanel(this, row);
    Name->SetName(QStringLiteral("pnlName") + Suffix);
    Name->Alignment = TAlignment::taLeftJustify;
    Name->SetBevelOuter(TPanelBevel::bvLowered);
    Name->setGeometry(77, 2, 241, 24);
    Button = new TssButton(this, row);
    Button->SetName(QStringLiteral("btnCode") + Suffix);
    Button->SetCaption(LoadStr(923));
    Button->SetBounds(325, 0, 60, 28);
    // The list button is pressed with the mouse or F2 in the code; Enter
    // and Tab pass it (pressed by Enter it would open the list and hand the
    // focus back to the code, over and over).
    Button->setFocusPolicy(Qt::NoFocus);
    return row;
}

// Builds the visible orders and, in step with them, the sort mode of each. The list position is
// not the mode: without the initial-letter order the modes are 0, 2, 3 and so on, so position 1
// means mode 2. Code that reads or sets the list has to go through Modes.
QStringList TFMQBAPGeppo1::SortItems(int Mode, QList<int>* Modes)
{
    QString key;
    GetReportKeyName(Mode, key);
    const bool sales = IsSalesMode(Mode);
    const QString trade = sales ? QStringLiteral("売上") : QStringLiteral("仕入");
    QStringList items{QStringLiteral(" %1コード順").arg(key)};
    QList<int> modes{0};
    // Report groups above 1 are not offered the initial-letter order, and purchase reports below
    // get no gross-profit orders.
    if (GetReportGroup(Mode) <= 1) {
        items << QStringLiteral(" 頭文字順");
        modes << 1;
    }
    items << QStringLiteral(" 当月純%1高順").arg(trade) << QStringLiteral(" 当期純%1高順").arg(trade);
    modes << 2 << 3;
    if (sales) {
        items << QStringLiteral(" 当月粗利益額順") << QStringLiteral(" 当期粗利益額順");
        modes << 4 << 5;
    }
    // May be null for a caller that needs just the texts.
    if (Modes)
        *Modes = modes;
    return items;
}

QString TFMQBAPGeppo1::CaptionOf(int Mode)
{
    QString t;
    MakeGeppoTitle(Mode, t);
    // The last two digits of the mode name the breakdown, so modes that differ only in their
    // hundreds share a suffix. For 33 the word comes from the control record and is empty when
    // that is not loaded.
    switch (Mode % 100) {
    case 31: t += QStringLiteral("(担当者ごと)"); break;
    case 32: case 35: t += QStringLiteral("(部門ごと)"); break;
    case 33:
        t += QStringLiteral("(") + (DM_CTRLINFO ? DM_CTRLINFO->AsString(QStringLiteral("CAT_NM")) : QString()) +
             QStringLiteral("ごと)");
        break;
    case 34: t += QStringLiteral("(商品組ごと)"); break;
    default: break;
    }
    return t + QStringLiteral("の条件指定");
}

int TFMQBAPGeppo1::RangeKeyKind() const
{
    return GetReportKeyKind(FMode);
}

bool TFMQBAPGeppo1::LooksUpNames() const
{
    // In a two-key mode CodeExit leaves a filled code without looking up its name.
    return !QBGeppo::IsTwoKeyMode(FMode);
}

bool TFMQBAPGeppo1::ShowsDecimals() const
{
    return GetReportGroup(FMode) == 1;
}

bool TFMQBAPGeppo1::LookUp(const QString& Code, int Kind, QString& Name, int& GoodsSeq) const
{
    // Reset first, so the sequence is nonzero only if the goods look-up sets it. A blank code
    // fails at once and leaves Name untouched.
    GoodsSeq = 0;
    if (Code.trimmed().isEmpty())
        return false;
    // Goods codes are looked up as text; the other kinds go by number, where text that is no
    // number becomes 0. A kind not listed here is treated as a goods group.
    const int n = Code.trimmed().toInt();
    switch (Kind) {
    case mkTanto: return GetTantoNameOrClear(n, Name, true);
    case mkTokuisaki: return GetTokuNameOrClear(n, Name);
    case mkShiresaki: return GetSireNameOrClear(n, Name);
    case mkGoods: return GetGoodsNameOrClear(Code.trimmed(), Name, GoodsSeq);
    case mkBumon: return GetClssNameOrClear(n, Name, true);
    case mkArea: return GetCategoryNameOrClear(n, Name, true);
    default: return GetGoodsGrNameOrClear(n, Name, true);
    }
}

TPanel* TFMQBAPGeppo1::NameOf(TssEdit* Edit) const
{
    return Edit == edtCodeEnd ? pnlNameEnd : pnlNameStart;
}

// Opens the selection list that fits Kind and, on the result 13, finishes as if the user had typed
// the code and left the field.
void TFMQBAPGeppo1::Pick(TssEdit* Edit, int Kind)
{
    FOldValue = Edit->Text();
    int r = 0;
    switch (Kind) {
    case mkTanto: r = PickTantoCodeToEdit(Edit, this); break;
    case mkTokuisaki: r = PickCstmCodeToEdit(Edit, true, this); break;
    case mkShiresaki: r = PickCstmCodeToEdit(Edit, false, this); break;
    case mkGoods: r = PickGoodsCodeToEdit(Edit, this); break;
    case mkBumon: r = PickClssCodeToEdit(Edit, this); break;
    case mkArea: r = PickCategoryCodeToEdit(Edit, this); break;
    default: r = PickGoodsGrCodeToEdit(Edit, this); break;
    }
    if (r != 13)
        return;
    Edit->SetFocus();
    // LastKey may still hold an earlier F1, which would make CodeExit put the old text back over
    // the code just chosen.
    SetLastKey(0);
    CodeExit(Edit);
}

// Settles a code field after it is left: F1 restores the text from entry, then the panel shows the
// caption for an open start or end, or the name found for the code. An unknown code empties the
// panel but stays in the field.
void TFMQBAPGeppo1::CodeExit(TssEdit* Edit)
{
    if (LastKey() == VK_F1 && Edit->Text() != FOldValue)
        Edit->SetText(FOldValue);
    TPanel* pnl = NameOf(Edit);
    if (Edit->Text().trimmed().isEmpty()) {
        pnl->SetCaption(Edit == edtCodeEnd ? RangeLastCaption : RangeFirstCaption);
        return;
    }
    if (!LooksUpNames())
        return;
    QString nm;
    int seq = 0;
    pnl->SetCaption(LookUp(Edit->Text(), RangeKeyKind(), nm, seq) ? QStringLiteral(" ") + nm : QString());
}

void TFMQBAPGeppo1::SortModeChange()
{
    QList<int> modes;
    SortItems(FMode, &modes);
    // Ranks go with the orders by amount, from gsmTogetuJunGaku on. With no item selected the
    // position is -1 and the default 0, the code order, switches them off.
    const bool on = modes.value(cbxSortMode->ItemIndex(), 0) >= gsmTogetuJunGaku;
    gbRank->setEnabled(on);
    for (TssEdit* e : {edtRankStart, edtRankEnd}) {
        // Cleared as well as disabled, so OKClick does not store ranks that no longer apply to the
        // chosen order.
        if (!on)
            e->Clear();
        SetRangeInput(e, on);
    }
}

// Places the button row below Top and returns the height the window needs, which Arrange uses as
// the client height.
int TFMQBAPGeppo1::LayoutBottom(int Top)
{
    btnNextPage->setVisible(IS_SLNXPage);
    btnNextPage->SetBounds(8, Top + 6, 120, 32);
    btnCancel->SetBounds(kGpDlgWidth - 108, Top + 6, 100, 32);
    btnOK->SetBounds(kGpDlgWidth - 216, Top + 6, 100, 32);
    return Top + 46;
}

void TFMQBAPGeppo1::Arrange()
{
    QString key;
    GetReportKeyName(FMode, key);
    gbRange->setTitle(key);
    SetCodeRangePanelKind(pnlRangeStart, RangeKeyKind());
    SetCodeRangePanelKind(pnlRangeEnd, RangeKeyKind());
    // Has to be settled before the loop below, which skips hidden groups.
    gbDecimal->setVisible(ShowsDecimals());
    int y = 8;
    for (auto [g, h] : {std::pair<QGroupBox*, int>{gbSort, 62}, {gbRange, 92}, {gbRank, 62}, {gbJyoken, 80}, {gbDecimal, 62}}) {
        // isVisibleTo asks whether the group would show together with the dialog. Plain isVisible
        // would be false for each group here, as Arrange runs before ShowModal. With just the
        // decimals group hidden, y ends at 336 and the window is 382 high.
        if (!g->isVisibleTo(this))
            continue;
        g->setGeometry(8, y, kGpDlgWidth - 16, h);
        y += h + 8;
    }
    SetClientSize(kGpDlgWidth, LayoutBottom(y));
}

void TFMQBAPGeppo1::LoadControls()
{
    QList<int> modes;
    cbxSortMode->Clear();
    for (const QString& s : SortItems(FMode, &modes))
        cbxSortMode->AddItem(s);
    // Gives -1 when the remembered order does not exist for this report, for example a profit
    // order in a purchase report; the first order is then selected.
    const int idx = modes.indexOf(static_cast<int>(FFindRec.LK_SortMode));
    rdbAscend->SetChecked(FFindRec.LK_AscendSort);
    rdbDescend->SetChecked(!FFindRec.LK_AscendSort);
    // Ranks are filled first; the sort list then decides whether they stay.
    cbxSortMode->SetItemIndex(modes.size() > 2 ? 2 : 0);
    // Called directly because the signal stays silent if the index was already the same. The order
    // selected for the moment allows ranks, so the rank fields are open for the texts that follow.
    SortModeChange();
    edtRankStart->SetText(FFindRec.LK_RankingStart != 0 ? QString::number(FFindRec.LK_RankingStart) : QString());
    edtRankEnd->SetText(FFindRec.LK_RankingEnd != 0 ? QString::number(FFindRec.LK_RankingEnd) : QString());
    // Now the real order is set, and for a code or initial-letter order SortModeChange clears the
    // ranks again.
    cbxSortMode->SetItemIndex(idx < 0 ? 0 : idx);
    SortModeChange();
    edtCodeStart->SetText(FixedToStr(FFindRec.LK_CodeStart));
    edtCodeEnd->SetText(FixedToStr(FFindRec.LK_CodeEnd));
    // CodeExit is borrowed to fill the name panels. A leftover F1 and an old FOldValue would make
    // it overwrite the codes just loaded, so both are reset first.
    SetLastKey(0);
    for (TssEdit* e : {edtCodeStart, edtCodeEnd}) {
        FOldValue = e->Text();
        CodeExit(e);
    }
    // True stands for the ticked box, whose caption says that rows of nothing but zeros are not
    // shown; the same holds for the line after it.
    chkTogetuZero->SetChecked(FFindRec.LK_TogetuZeroDataVisible);
    chkTokiZero->SetChecked(FFindRec.LK_TokiZeroDataVisible);
    // A value outside the list falls back to no decimals, as it does in OKClick.
    const int d = static_cast<int>(FFindRec.LK_DecimalFormat);
    cbxDecimal->SetItemIndex(d >= 0 && d <= 4 ? d : 0);
}

bool TFMQBAPGeppo1::CheckCodes()
{
    // The last argument is false for goods, whose codes are text, and true for the numeric kinds;
    // the rank check in OKClick passes true as well.
    if (!IsRangeInOrder(edtCodeStart->Text().trimmed(), edtCodeEnd->Text().trimmed(), RangeKeyKind() != mkGoods)) {
        edtCodeStart->SetFocus();
        return false;
    }
    return true;
}

void TFMQBAPGeppo1::StoreControls()
{
    StrToFixed(FFindRec.LK_CodeStart, 16, edtCodeStart->Text().trimmed());
    StrToFixed(FFindRec.LK_CodeEnd, 16, edtCodeEnd->Text().trimmed());
    // Goods are also identified by a sequence number, which is taken from the start code once that
    // code has been found.
    if (RangeKeyKind() == mkGoods) {
        QString nm;
        int seq = 0;
        if (LookUp(edtCodeStart->Text(), mkGoods, nm, seq))
            FFindRec.LK_GoodsSeq = seq;
    }
}

// Both ranges are checked before anything is stored. A failed check puts the focus on the start
// field and keeps the dialog open with FFindRec unchanged.
void TFMQBAPGeppo1::OKClick()
{
    if (!CheckCodes())
        return;
    if (!IsRangeInOrder(edtRankStart->Text().trimmed(), edtRankEnd->Text().trimmed(), true)) {
        edtRankStart->SetFocus();
        return;
    }
    StoreControls();
    QList<int> modes;
    SortItems(FMode, &modes);
    FFindRec.LK_SortMode = static_cast<TGeppoSortMode>(modes.value(cbxSortMode->ItemIndex(), 0));
    FFindRec.LK_AscendSort = rdbAscend->Checked();
    FFindRec.LK_RankingStart = edtRankStart->Text().trimmed().toInt();
    FFindRec.LK_RankingEnd = edtRankEnd->Text().trimmed().toInt();
    FFindRec.LK_TogetuZeroDataVisible = chkTogetuZero->Checked();
    FFindRec.LK_TokiZeroDataVisible = chkTokiZero->Checked();
    const int d = cbxDecimal->ItemIndex();
    FFindRec.LK_DecimalFormat = static_cast<TDecimalFormat>(d >= 0 && d <= 4 ? d : 0);
    FConfirmed = true;
    Close();
}

void TFMQBAPGeppo1::NextPageClick()
{
    // A copy is edited, so leaving the page dialog without the result 13 keeps FTagNo as it was.
    int tag = FTagNo;
    Word r = 3;
    if (GpNextPageFunc()) {
        r = GpNextPageFunc()(this, FMode, tag);
    } else {
        std::unique_ptr<TFMQBAPNEXTPAGE> d(new TFMQBAPNEXTPAGE(this));
        r = d->Execute(FMode, tag);
    }
    if (r != 13)
        return;
    FTagNo = tag;
    // Accepting a page setting ends this dialog too, without OK. FTagChanged lets Execute2 tell
    // this from a cancel. The controls are not stored, so entries changed before the button was
    // pressed are dropped.
    FTagChanged = true;
    FConfirmed = false;
    Close();
}

void TFMQBAPGeppo1::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Key == VK_F2 && Shift.Empty()) {
        QWidget* f = focusWidget();
        // F2 opens the list of the code field that has the focus, provided its button is shown and
        // enabled. In other cases the key goes on to the base class.
        for (auto [e, b] : {std::pair<TssEdit*, TssButton*>{edtCodeStart, btnCodeStart}, {edtCodeEnd, btnCodeEnd}})
            if (f == e && b->isEnabled() && b->isVisibleTo(this)) {
                // Cleared first, because the click opens a selection list and returns only after
                // that is closed.
                Key = 0;
                b->Click();
                return;
            }
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}

// Works on a copy of Rec, so the caller's record is untouched until Execute or Execute2 copies it
// back. The two flags are reset because the same dialog may be run again, and closing the window
// without OK must count as not confirmed.
bool TFMQBAPGeppo1::Run(int Mode, TAPGeppoRec& Rec, bool PageButton, int TagNo)
{
    FMode = Mode;
    FFindRec = Rec;
    FTagNo = TagNo;
    FConfirmed = false;
    FTagChanged = false;
    OldGeppoYes = ReadCompanyIni(QStringLiteral("Control"), QStringLiteral("OldGeppo")) == QLatin1String("1");
    // Set ahead of Arrange, since LayoutBottom reads it to show or hide the page button. The
    // company setting "OldGeppo" of "1" hides the button even for Execute2.
    IS_SLNXPage = PageButton && !OldGeppoYes;
    SetCaption(CaptionOf(FMode));
    Arrange();
    LoadControls();
    ShowModal();
    return FConfirmed;
}

bool TFMQBAPGeppo1::Execute(int LK_Mode, TAPGeppoRec& LK_Find_Rec)
{
    // The page button is hidden on this path, so OK is the one way to get true.
    if (!Run(LK_Mode, LK_Find_Rec, false, 0))
        return false;
    LK_Find_Rec = FFindRec;
    return true;
}

bool TFMQBAPGeppo1::Execute2(int LK_Mode, TAPGeppoRec& LK_Find_Rec, int& LK_TagNo)
{
    const bool ok = Run(LK_Mode, LK_Find_Rec, true, LK_TagNo);
    // True also comes back when just the page setting was changed, so it does not by itself mean
    // that OK was pressed. In that case the record is returned as it came in and LK_TagNo carries
    // the new setting.
    if (!ok && !FTagChanged)
        return false;
    LK_Find_Rec = FFindRec;
    LK_TagNo = FTagNo;
    return true;
}
