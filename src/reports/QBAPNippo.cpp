/*
 * Runs one daily report's condition dialog on a private copy of the caller's record. Execute
 * stores the mode and the copy, lays the dialog out for that mode, fills the controls and shows it
 * modally. The mode decides which master the code range belongs to, and the same choice steers the
 * name lookup, the list button and the order check. OKClick writes the controls back into the copy
 * and sets FConfirmed, and Execute hands the copy to the caller only when that flag is set. FMode
 * must therefore be set before Arrange, LoadControls or CodeExit runs.
 */
#include "reports/QBAPNippo.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBTextUtils.h"

#include <QGroupBox>

namespace {

// The smallest client width; Arrange goes beyond it only when a code row needs more room.
constexpr int kNdWidth = 560;

// The category name is read anew at each use, so both the frame title and the sort item follow the
// current setting. Without the control data module the result is an empty string.
QString NdCatNm()
{
    return DM_CTRLINFO ? DM_CTRLINFO->AsString(QStringLiteral("CAT_NM")) : QString();
}

} // namespace

TFMQBAPNippo::TFMQBAPNippo(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBAPNippo"));
    setProperty("QBClassName", QStringLiteral("TFMQBAPNippo"));
    gbSort = new QGroupBox(QStringLiteral("表示順番"), this);
    cbxSortMode = new TssComboBox(this, gbSort);
    cbxSortMode->SetName(QStringLiteral("cbxSortMode"));
    cbxSortMode->SetStyle(csDropDownList);
    cbxSortMode->SetBounds(12, 24, 220, 26);
    ragAsc = new TssRadioButton(this, gbSort);
    ragAsc->SetName(QStringLiteral("ragAsc"));
    ragAsc->SetCaption(QStringLiteral("昇順"));
    ragAsc->SetBounds(260, 25, 80, 24);
    ragDsc = new TssRadioButton(this, gbSort);
    ragDsc->SetName(QStringLiteral("ragDsc"));
    ragDsc->SetCaption(QStringLiteral("降順"));
    ragDsc->SetBounds(350, 25, 80, 24);

    gbKey2 = new QGroupBox(this);
    // Builds one line of the range and hands its edit, name panel and button back through the
    // reference parameters. The suffix makes the control names unique, for example edtCodeStart
    // and edtCodeEnd.
    auto row = [this](const QString& Caption, const QString& Suffix, int Y, TssEdit*& Edit, TPanel*& Name,
                      TssButton*& Button) {
        auto* l = new TLabel(this, gbKey2);
        l->SetCaption(Caption);
        l->SetBounds(12, Y + 5, 40, 18);
        // The three controls sit in a widget of their own, so Arrange can pass the line on as a
        // unit and measure its direct children. The label stays outside and does not count in that
        // measurement.
        auto* r = new QWidget(gbKey2);
        r->setGeometry(56, Y, 490, 28);
        Edit = new TssEdit(this, r);
        Edit->SetName(QStringLiteral("edtCode") + Suffix);
        Edit->SetBounds(0, 2, 70, 24);
        Name = new TPanel(this, r);
        Name->SetName(QStringLiteral("pnlName") + Suffix);
        Name->Alignment = TAlignment::taLeftJustify;
        Name->SetBevelOuter(TPanelBevel::bvLowered);
        Name->setGeometry(77, 2, 241, 24);
        Button = new TssButton(this, r);
        Button->SetName(QStringLiteral("btnList") + Suffix);
        Button->SetBounds(325, 0, 60, 28);
        return r;
    };
    pnlRangeStart = row(QStringLiteral("開始"), QStringLiteral("Start"), 22, edtCodeStart, pnlNameStart, btnListStart);
    pnlRangeEnd = row(QStringLiteral("終了"), QStringLiteral("End"), 54, edtCodeEnd, pnlNameEnd, btnListEnd);

    gbJyoken = new QGroupBox(QStringLiteral("条件指定"), this);
    // The parent is the dialog and not gbJyoken, because the check box must stay visible in the
    // modes where Arrange hides that frame.
    chkNoTradeVisible = new TssCheckBox(this, this);
    chkNoTradeVisible->SetName(QStringLiteral("chkNoTradeVisible"));
    chkNoTradeVisible->SetCaption(QStringLiteral("取引がない場合は印刷しない"));

    gbDecimal = new QGroupBox(QStringLiteral("小数表示"), this);
    cbxDecimalFormat = new TssComboBox(this, gbDecimal);
    cbxDecimalFormat->SetName(QStringLiteral("cbxDecimalFormat"));
    cbxDecimalFormat->SetStyle(csDropDownList);
    cbxDecimalFormat->SetBounds(12, 24, 240, 26);
    // The item index equals the number of decimals, 0 to 4, and OKClick casts it straight to
    // TDecimalFormat. The order of the items must not change.
    for (const char16_t* t : {u"小数点以下は表示しない", u"小数第１位まで表示", u"小数第２位まで表示",
                              u"小数第３位まで表示", u"小数第４位まで表示"})
        cbxDecimalFormat->AddItem(QStringLiteral(" ") + QString::fromUtf16(t));

    btnOK = new TssButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnCancel = new TssButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnOK->OnClick = [this](TObject*) { OKClick(); };
    // FConfirmed stays false, so Execute returns false and the caller's record is left as it was.
    btnCancel->OnClick = [this](TObject*) {
        FConfirmed = false;
        SetLastKey(3);
        Close();
    };
    // The text on entry is kept in FOldValue, which CodeExit needs to undo an edit when the field
    // is left with F1. One FOldValue serves both fields, since only one has the focus at a time.
    for (TssEdit* e : {edtCodeStart, edtCodeEnd}) {
        e->OnEnter = [this, e](TObject*) { FOldValue = e->Text(); };
        e->OnExit = [this, e](TObject*) { CodeExit(e); };
    }
    btnListStart->OnClick = [this](TObject*) { Pick(edtCodeStart); };
    btnListEnd->OnClick = [this](TObject*) { Pick(edtCodeEnd); };
    DoCreate();
}

TFMQBAPNippo::~TFMQBAPNippo()
{
    DoDestroy();
}

// The single place that maps a mode to the master of its code range. Sub-modes without a case of
// their own, 7 among them, use the goods group. CodeExit, Pick and OKClick all depend on it, so a
// new kind needs a case in each of the lookup and list switches too.
int TFMQBAPNippo::RangeKeyKind(int Mode)
{
    switch (ReportSubMode(Mode)) {
    case 1: return IsSalesMode(Mode) ? mkTokuisaki : mkShiresaki;
    case 2: return mkGoods;
    case 3: return mkTanto;
    case 4: return mkBumon;
    case 5: return mkArea;
    default: return mkGoodsGr;
    }
}

// Sub-mode 7 is sorted by goods although its code range is one of goods groups, so this switch
// differs from RangeKeyKind on purpose. The second item, order by initial, is offered for
// sub-modes 1, 2 and 7; the others get the code order alone.
QStringList TFMQBAPNippo::SortItems(int Mode)
{
    const int kind = ReportSubMode(Mode);
    QString code;
    switch (kind) {
    case 1: code = IsSalesMode(Mode) ? QStringLiteral("得意先") : QStringLiteral("仕入先"); break;
    case 2:
    case 7: code = QStringLiteral("商品"); break;
    case 3: code = QStringLiteral("担当者"); break;
    case 4: code = QStringLiteral("部門"); break;
    case 5: code = NdCatNm(); break;
    default: code = QStringLiteral("商品組"); break;
    }
    QStringList items{QStringLiteral(" ") + code + QStringLiteral("コード順")};
    if (kind == 1 || kind == 2 || kind == 7)
        items << QStringLiteral(" 頭文字順");
    return items;
}

// Places everything from top to bottom with a running y, so a hidden frame leaves no gap. With the
// goods frames y ends at 312 and the client height is 358; without them y ends at 214 and the
// height is 260. It must run after FMode is set.
void TFMQBAPNippo::Arrange()
{
    const int kind = ReportSubMode(FMode);
    const int keyKind = RangeKeyKind(FMode);
    // The rows are fitted to the key kind first, because the width measured below depends on where
    // their controls end up.
    SetCodeRangePanelKind(pnlRangeStart, keyKind);
    SetCodeRangePanelKind(pnlRangeEnd, keyKind);
    QString key;
    switch (kind) {
    case 1: key = IsSalesMode(FMode) ? QStringLiteral("得意先") : QStringLiteral("仕入先"); break;
    case 2: key = QStringLiteral("商品"); break;
    case 3: key = QStringLiteral("担当者"); break;
    case 4: key = QStringLiteral("部門"); break;
    case 5: key = NdCatNm(); break;
    default: key = QStringLiteral("商品組"); break;
    }
    gbKey2->setTitle(key);
    // The rows take the width of their code, name and list button (the
    // goods code pushes the button past a fixed width, where it would be
    // cut to an empty square), and the groups widen to the rows.
    int rowRight = 0;
    // The start row is measured for both, as the two rows are built alike and given the same key
    // kind. QRect::right() is x + width - 1, hence the + 1 when the rows are resized: a button at
    // 325 with width 60 gives 384, and a row 385 wide.
    for (QWidget* w : pnlRangeStart->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        rowRight = std::max(rowRight, w->geometry().right());
    for (QWidget* r : {pnlRangeStart, pnlRangeEnd})
        r->resize(rowRight + 1, r->height());
    // 56 is the left edge of the rows and 24 the margin on the right. A rowRight of 384 needs 464,
    // so 560 stands; a rowRight of 500 would widen the dialog to 580.
    const int width = std::max(kNdWidth, 56 + rowRight + 24);
    const bool goods = FMode == 102 || FMode == 107 || FMode == 202 || FMode == 207;
    int y = 8;
    gbSort->setGeometry(8, y, width - 16, 62);
    y += 70;
    gbKey2->setGeometry(8, y, width - 16, 92);
    y += 100;
    if (goods) {
        gbJyoken->show();
        gbJyoken->setGeometry(8, y, width - 16, 56);
        chkNoTradeVisible->SetBounds(20, y + 24, 400, 24);
        y += 64;
        gbDecimal->show();
        gbDecimal->setGeometry(8, y, width - 16, 62);
        y += 70;
    } else {
        // Without the decimals the check box takes the frame's place.
        gbJyoken->hide();
        gbDecimal->hide();
        chkNoTradeVisible->SetBounds(20, y + 4, 400, 24);
        y += 36;
    }
    // The check box and the frame are siblings, so it has to be raised or the frame could cover
    // it.
    chkNoTradeVisible->raise();
    btnCancel->SetBounds(width - 108, y + 6, 100, 32);
    btnOK->SetBounds(width - 216, y + 6, 100, 32);
    SetClientSize(width, y + 46);
}

void TFMQBAPNippo::LoadControls()
{
    cbxSortMode->Clear();
    for (const QString& s : SortItems(FMode))
        cbxSortMode->AddItem(s);
    // A stored order by initial has no item in a mode that lists the code order alone; the first
    // item is chosen then.
    const int sort = static_cast<int>(FFindRec.SortMode);
    cbxSortMode->SetItemIndex(sort < cbxSortMode->count() ? sort : 0);
    ragAsc->SetChecked(FFindRec.AscendSort);
    ragDsc->SetChecked(!FFindRec.AscendSort);
    btnListStart->SetCaption(LoadStr(923));
    btnListEnd->SetCaption(LoadStr(923));
    btnOK->SetCaption(LoadStr(920));
    btnCancel->SetCaption(LoadStr(921));
    edtCodeStart->SetText(FixedToStr(FFindRec.CodeStart));
    edtCodeEnd->SetText(FixedToStr(FFindRec.CodeEnd));
    // A key left over from earlier use could be F1, which CodeExit takes as an undo. Clearing it
    // and setting FOldValue to the loaded text makes the calls below fill in the names and nothing
    // else.
    SetLastKey(0);
    for (TssEdit* e : {edtCodeStart, edtCodeEnd}) {
        FOldValue = e->Text();
        CodeExit(e);
    }
    chkNoTradeVisible->SetChecked(FFindRec.NoTradeVisible);
    const int d = static_cast<int>(FFindRec.DecimalFormat);
    cbxDecimalFormat->SetItemIndex(d >= 0 && d <= 4 ? d : 0);
}

// Brings the name beside a code up to date. It serves as the exit handler and is also called
// directly by LoadControls and Pick. An empty code means an open end of the range and shows the
// first or last caption in place of a name.
void TFMQBAPNippo::CodeExit(TssEdit* Edit)
{
    if (LastKey() == VK_F1 && Edit->Text() != FOldValue)
        Edit->SetText(FOldValue);
    TPanel* pnl = Edit == edtCodeEnd ? pnlNameEnd : pnlNameStart;
    const QString code = Edit->Text().trimmed();
    if (code.isEmpty()) {
        pnl->SetCaption(Edit == edtCodeEnd ? RangeLastCaption : RangeFirstCaption);
        return;
    }
    QString name;
    bool found = false;
    // Text that is not a number becomes 0. Goods codes are looked up by their text instead, so
    // this value plays no part for them.
    const int n = code.toInt();
    switch (RangeKeyKind(FMode)) {
    case mkTokuisaki: found = GetTokuNameOrClear(n, name); break;
    case mkShiresaki: found = GetSireNameOrClear(n, name); break;
    case mkGoods: {
        int seq = 0;
        found = GetGoodsNameOrClear(code, name, seq);
        break;
    }
    case mkTanto: found = GetTantoNameOrClear(n, name, true); break;
    case mkBumon: found = GetClssNameOrClear(n, name, true); break;
    case mkArea: found = GetCategoryNameOrClear(n, name, true); break;
    default: found = GetGoodsGrNameOrClear(n, name, true); break;
    }
    // An unknown code only blanks the name: the code stays and the focus may move on, since a
    // range limit need not exist in the master.
    pnl->SetCaption(found ? QStringLiteral(" ") + name : QString());
}

// Opens the list that fits the key kind. Any result but 13 leaves the name and the focus alone.
void TFMQBAPNippo::Pick(TssEdit* Edit)
{
    FOldValue = Edit->Text();
    int r = 0;
    switch (RangeKeyKind(FMode)) {
    case mkTokuisaki: r = PickCstmCodeToEdit(Edit, true, this); break;
    case mkShiresaki: r = PickCstmCodeToEdit(Edit, false, this); break;
    case mkGoods: r = PickGoodsCodeToEdit(Edit, this); break;
    case mkTanto: r = PickTantoCodeToEdit(Edit, this); break;
    case mkBumon: r = PickClssCodeToEdit(Edit, this); break;
    case mkArea: r = PickCategoryCodeToEdit(Edit, this); break;
    default: r = PickGoodsGrCodeToEdit(Edit, this); break;
    }
    if (r != 13)
        return;
    Edit->SetFocus();
    // Without this, an F1 pressed earlier would make CodeExit treat the picked code as an edit to
    // undo.
    SetLastKey(0);
    CodeExit(Edit);
}

void TFMQBAPNippo::OKClick()
{
    const QString st = edtCodeStart->Text().trimmed();
    const QString ed = edtCodeEnd->Text().trimmed();
    // Goods codes are compared with the flag false and the other kinds with true, in line with
    // CodeExit, which reads goods codes as text and the rest as integers.
    if (!IsRangeInOrder(st, ed, RangeKeyKind(FMode) != mkGoods)) {
        edtCodeStart->SetFocus();
        return;
    }
    FFindRec.SortMode = cbxSortMode->ItemIndex() == 1 ? nsmInitial : nsmCode;
    FFindRec.AscendSort = ragAsc->Checked();
    // Groups are shown only for reports 107 and 207 opened from the batch print; in any other case
    // an earlier true is reset here.
    FFindRec.GroupVisible = (FMode == 107 || FMode == 207) && FFromMenu;
    // The record holds 16 characters per code, so longer input is cut to its first 16.
    StrToFixed(FFindRec.CodeStart, 16, st.left(16));
    StrToFixed(FFindRec.CodeEnd, 16, ed.left(16));
    FFindRec.NoTradeVisible = chkNoTradeVisible->Checked();
    // A combo box without a selection gives -1, which is stored as 0, no decimals.
    const int d = cbxDecimalFormat->ItemIndex();
    FFindRec.DecimalFormat = static_cast<TDecimalFormat>(d >= 0 && d <= 4 ? d : 0);
    FConfirmed = true;
    SetLastKey(13);
    Close();
}

// F2 without modifiers presses the list button of the code field that has the focus. The key is
// set to 0 and the base class is not called, so the key has no second effect; in any other case
// the base class handles it.
void TFMQBAPNippo::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Key == VK_F2 && Shift.Empty()) {
        QWidget* f = focusWidget();
        for (auto [e, b] : {std::pair<TssEdit*, TssButton*>{edtCodeStart, btnListStart}, {edtCodeEnd, btnListEnd}})
            if (f == e && b->isEnabled()) {
                Key = 0;
                b->Click();
                return;
            }
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}

// Returns true with LK_Find_Rec replaced after OK. On cancel, or when the window is closed another
// way, it returns false and the record is untouched.
bool TFMQBAPNippo::Execute(int LK_Mode, TAPNippoRec& LK_Find_Rec, bool LK_FromMenu)
{
    FMode = LK_Mode;
    FFindRec = LK_Find_Rec;
    FFromMenu = LK_FromMenu;
    FConfirmed = false;
    QString title;
    MakeNippoTitle(FMode, title);
    SetCaption(title + QStringLiteral("の条件指定"));
    Arrange();
    LoadControls();
    ShowModal();
    if (!FConfirmed)
        return false;
    LK_Find_Rec = FFindRec;
    return true;
}
