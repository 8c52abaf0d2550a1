/*
 * Builds a second set of conditions on the controls of the one-key dialog: the sort, rank and
 * zero-condition groups move under one heading for the report's key, and two radio groups for the
 * company total and the ratio base join them. Execute and Execute2 note in FFromMenu where the
 * call came from and then hand over to the base class, whose hooks are overridden here and read
 * that flag and FMode. With FFromMenu set the code rows are a range kept in LK_CodeStart and
 * LK_CodeEnd; without it the start edit alone holds LK_KindCode.
 */
#include "reports/QBAPGeppo2.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "reports/QBDMGepo.h"
#include "shell/QBTextUtils.h"

#include <QAbstractButton>
#include <QGroupBox>

namespace {

constexpr int kGp2Width = 560;

} // namespace

// The base class gets false so that DoCreate runs here, once the added groups exist and the tab
// order is set.
TFMQBAPGeppo2::TFMQBAPGeppo2(TComponent* AOwner) : TFMQBAPGeppo1(AOwner, false)
{
    SetName(QStringLiteral("FMQBAPGeppo2"));
    setProperty("QBClassName", QStringLiteral("TFMQBAPGeppo2"));
    gbKey = NewGroup(QString());
    for (QGroupBox* g : {gbSort, gbRank, gbJyoken})
        g->setParent(gbKey);
    auto radio = [this](QWidget* Parent, const QString& Name, const QString& Caption, int X) {
        auto* r = new TssRadioButton(this, Parent);
        r->SetName(Name);
        r->SetCaption(Caption);
        r->SetBounds(X, 24, 120, 24);
        return r;
    };
    gbSummary = NewGroup(QStringLiteral("全社合計の出力"));
    rdbSummaryOn = radio(gbSummary, QStringLiteral("rdbSummaryOn"), QStringLiteral("する"), 12);
    rdbSummaryOff = radio(gbSummary, QStringLiteral("rdbSummaryOff"), QStringLiteral("しない"), 120);
    gbKousei = NewGroup(QStringLiteral("構成比の計算"));
    rdbKouseiAll = radio(gbKousei, QStringLiteral("rdbKouseiAll"), QStringLiteral("全社比"), 12);
    rdbKouseiPage = radio(gbKousei, QStringLiteral("rdbKouseiPage"), QStringLiteral("各ページ合計比"), 100);
    rdbKouseiPage->resize(150, 24);
    // One connection is enough: the two radios exclude each other under their common parent, so
    // choosing either one toggles this one.
    QObject::connect(rdbSummaryOn, &QAbstractButton::toggled, this, [this](bool) { SummaryClick(); });
    // The controls were made in the first dialog's order and the options
    // last; Enter and F1 walk this dialog top to bottom as it is laid out,
    // from the sub-key code, so the options come before OK takes Enter.
    const QList<QWidget*> order{edtCodeStart, edtCodeEnd,   cbxSortMode,   rdbAscend,    rdbDescend,
                                edtRankStart, edtRankEnd,   chkTogetuZero, chkTokiZero,  cbxDecimal,
                                rdbSummaryOn, rdbSummaryOff, rdbKouseiAll, rdbKouseiPage, btnNextPage,
                                btnOK,        btnCancel};
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    DoCreate();
}

TFMQBAPGeppo2::~TFMQBAPGeppo2()
{
    DoDestroy();
}

int TFMQBAPGeppo2::RangeKeyKind() const
{
    return GetReportKeyKind(FMode);
}

bool TFMQBAPGeppo2::LooksUpNames() const
{
    return true;
}

bool TFMQBAPGeppo2::ShowsDecimals() const
{
    // The hundreds of the mode are dropped, so 102 and 202 both give 2 and show the decimals.
    const int sub = FMode % 100;
    return GetReportGroup(FMode) == 1 || sub == 2 || sub == 34;
}

void TFMQBAPGeppo2::SummaryClick()
{
    // Turning the total off moves the ratio to the page total and locks the group. Turning it on
    // again only unlocks it; the page total stays chosen until the user changes it.
    const bool on = rdbSummaryOn->Checked();
    if (!on)
        rdbKouseiPage->SetChecked(true);
    gbKousei->setEnabled(on);
}

void TFMQBAPGeppo2::Arrange()
{
    QString sub;
    GetKeyKindName(RangeKeyKind(), sub);
    gbRange->setTitle(sub);
    // The rows are listed by the key of the report itself.
    QString key;
    GetReportKeyName(FMode, key);
    gbKey->setTitle(key);
    SetCodeRangePanelKind(pnlRangeStart, RangeKeyKind());
    SetCodeRangePanelKind(pnlRangeEnd, RangeKeyKind());
    lblStart->setVisible(FFromMenu);
    lblEnd->setVisible(FFromMenu);
    pnlRangeEnd->setVisible(FFromMenu);
    gbDecimal->setVisible(ShowsDecimals());
    gbSummary->setVisible(!IS_SLNXPage);
    gbKousei->setVisible(!IS_SLNXPage);
    const int inner = kGp2Width - 32;
    int y = 8;
    gbRange->setGeometry(8, y, kGp2Width - 16, FFromMenu ? 92 : 60);
    y += gbRange->height() + 8;
    // The three groups stack with 6 pixels between them: tops at 22, 90 and 158, then ky is 244
    // and gbKey becomes 248 high.
    int ky = 22;
    for (auto [g, h] : {std::pair<QGroupBox*, int>{gbSort, 62}, {gbRank, 62}, {gbJyoken, 80}}) {
        g->setGeometry(8, ky, inner, h);
        ky += h + 6;
    }
    gbKey->setGeometry(8, y, kGp2Width - 16, ky + 4);
    // A range keeps its labels' room; one code lines up with the sort list,
    // read back from where the list ends up rather than from a fixed offset.
    int rowX = 56;
    // This has to follow the geometry of gbSort, gbKey and gbRange, since the position is read
    // from them. The edit's own offset inside its row is taken off because the row is what moves.
    if (!FFromMenu)
        rowX = gbRange->mapFrom(this, cbxSortMode->mapTo(this, QPoint(0, 0))).x() - edtCodeStart->x();
    pnlRangeStart->move(rowX, 22);
    y += gbKey->height() + 8;
    // isVisibleTo asks whether the group would show with the dialog; isVisible would answer false
    // as long as the dialog itself is hidden, and the group would get no room.
    if (gbDecimal->isVisibleTo(this)) {
        gbDecimal->setGeometry(8, y, kGp2Width - 16, 62);
        y += 70;
    }
    if (!IS_SLNXPage) {
        // Two halves of 268 pixels: the second starts at 284 and ends at 552, which leaves the
        // same margin of 8 as on the left.
        const int w = (kGp2Width - 24) / 2;
        gbSummary->setGeometry(8, y, w, 60);
        gbKousei->setGeometry(16 + w, y, w, 60);
        y += 68;
    }
    SetClientSize(kGp2Width, LayoutBottom(y));
}

void TFMQBAPGeppo2::LoadControls()
{
    TFMQBAPGeppo1::LoadControls();
    if (!FFromMenu) {
        // This comes after the base class has loaded its range, because the start edit now takes
        // the single code instead. FOldValue keeps that code as the text CodeExit falls back to.
        edtCodeStart->SetText(FixedToStr(FFindRec.LK_KindCode));
        edtCodeEnd->Clear();
        FOldValue = edtCodeStart->Text();
        QString nm;
        int seq = 0;
        pnlNameStart->SetCaption(LookUp(edtCodeStart->Text(), RangeKeyKind(), nm, seq) ? QStringLiteral(" ") + nm
                                                                                       : QString());
    }
    if (!QBGeppo::IsPageBreakMode(FMode)) {
        rdbSummaryOn->SetChecked(FFindRec.LK_PrtSummary);
        rdbSummaryOff->SetChecked(!FFindRec.LK_PrtSummary);
        rdbKouseiAll->SetChecked(FFindRec.LK_KouseihiALL);
        rdbKouseiPage->SetChecked(!FFindRec.LK_KouseihiALL);
        // Called by hand because a radio that already had the wanted state sends no signal. It
        // also settles a record with the total off but the company-wide ratio on: the page total
        // wins.
        SummaryClick();
    }
}

void TFMQBAPGeppo2::CodeExit(TssEdit* Edit)
{
    if (FFromMenu) {
        TFMQBAPGeppo1::CodeExit(Edit);
        return;
    }
    if (Edit != edtCodeStart)
        return;
    const Word last = LastKey();
    // F1 gives up what was typed: the old code is back before any check below looks at the text.
    if (last == VK_F1 && Edit->Text() != FOldValue)
        Edit->SetText(FOldValue);
    TWinControl* active = ActiveControl();
    QWidget* to = active ? active->Widget() : nullptr;
    if (Edit->Text().trimmed().isEmpty()) {
        if (last == VK_F1) {
            Edit->SetText(FOldValue);
            return;
        }
        pnlNameStart->SetCaption(QString());
        // Enter may not pass an empty code, but the mouse or another key may leave it empty;
        // CheckCodes then stops OK.
        if (last == VK_RETURN)
            Edit->SetFocus();
        return;
    }
    QString nm;
    int seq = 0;
    if (LookUp(Edit->Text(), RangeKeyKind(), nm, seq)) {
        pnlNameStart->SetCaption(QStringLiteral(" ") + nm);
        return;
    }
    // An unknown code is replaced by the old one and the focus held, except on the way to Cancel,
    // which must stay reachable.
    Edit->SetText(FOldValue);
    if (to != btnCancel)
        Edit->SetFocus();
}

bool TFMQBAPGeppo2::CheckCodes()
{
    if (FFromMenu)
        return TFMQBAPGeppo1::CheckCodes();
    QString nm;
    int seq = 0;
    if (edtCodeStart->Text().trimmed().isEmpty() || !LookUp(edtCodeStart->Text(), RangeKeyKind(), nm, seq)) {
        edtCodeStart->SetFocus();
        return false;
    }
    return true;
}

void TFMQBAPGeppo2::StoreControls()
{
    QString nm;
    int seq = 0;
    const bool goods = RangeKeyKind() == mkGoods;
    if (FFromMenu) {
        StrToFixed(FFindRec.LK_CodeStart, 16, edtCodeStart->Text().trimmed());
        StrToFixed(FFindRec.LK_CodeEnd, 16, edtCodeEnd->Text().trimmed());
        // The sequence number is kept only for a goods code that was found; an empty or unknown
        // code and any other key kind store 0.
        FFindRec.LK_GoodsSeqStart = goods && LookUp(edtCodeStart->Text(), mkGoods, nm, seq) ? seq : 0;
        FFindRec.LK_GoodsSeqEnd = goods && LookUp(edtCodeEnd->Text(), mkGoods, nm, seq) ? seq : 0;
    } else {
        const QString code = edtCodeStart->Text().trimmed();
        // The answer is not tested here, since CheckCodes turns down a code that cannot be found.
        // LK_GoodsSeq is touched for goods only and otherwise keeps its value.
        LookUp(code, RangeKeyKind(), nm, seq);
        StrToFixed(FFindRec.LK_KindCode, 16, code);
        StrToFixed(FFindRec.LK_KindName, 40, nm.trimmed());
        if (goods)
            FFindRec.LK_GoodsSeq = seq;
    }
    // Page-break modes ignore the radios, which LoadControls did not fill for them either, and
    // store both flags as true.
    if (QBGeppo::IsPageBreakMode(FMode)) {
        FFindRec.LK_PrtSummary = true;
        FFindRec.LK_KouseihiALL = true;
    } else {
        FFindRec.LK_PrtSummary = rdbSummaryOn->Checked();
        FFindRec.LK_KouseihiALL = rdbKouseiAll->Checked();
    }
}

bool TFMQBAPGeppo2::Execute(int LK_Mode, TAPGeppoRec& LK_Find_Rec, bool LK_FromMenu)
{
    // The flag has to be set before the base class runs, because the overrides it calls choose
    // between range and single code by it.
    FFromMenu = LK_FromMenu;
    return TFMQBAPGeppo1::Execute(LK_Mode, LK_Find_Rec);
}

bool TFMQBAPGeppo2::Execute2(int LK_Mode, TAPGeppoRec& LK_Find_Rec, int& LK_TagNo, bool LK_FromMenu)
{
    FFromMenu = LK_FromMenu;
    return TFMQBAPGeppo1::Execute2(LK_Mode, LK_Find_Rec, LK_TagNo);
}
