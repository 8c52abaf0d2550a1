/*
 * Edits the conditions of the receivable or payable balance list and hands them back; it prints
 * nothing itself. Execute copies the caller's record into FAPKakekin, sizes the dialog and shows
 * it modally, FormShow fills the controls from that copy, and Accept checks the entries and writes
 * them into it. The record reaches the caller only when FKey is 13. The sort order governs the
 * rank fields through SortModeChange, so it has to be applied before the ranks are loaded.
 */
#include "reports/QBAPKakekin.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/StdCtrls.h"

#include <QAbstractButton>
#include <QGroupBox>

TFMAPKakekin::TFMAPKakekin(TComponent* AOwner) : TFMAPPartnerRange(AOwner)
{
    SetName(QStringLiteral("FMAPKakekin"));
    setProperty("QBClassName", QStringLiteral("TFMAPKakekin"));
    SetClientSize(520, 570);
    BuildPartnerRange(QStringLiteral("担当者別に改ページする (担当者毎の小計を出力する)"));
    // Here each code's list button follows its code in the tab order.
    for (TssButton* b : {btnStartCstm, btnEndCstm, btnStartTanto, btnEndTanto})
        b->SetTabStop(true);

    BuildSortBox();

    gbRank = new QGroupBox(QStringLiteral("順位指定"), this);
    edtRankStart = NewCodeEdit(gbRank, QStringLiteral("edtRankStart"), 12, 24);
    NewLabel(gbRank, QStringLiteral("位　～"), 88, 27, 50);
    edtRankEnd = NewCodeEdit(gbRank, QStringLiteral("edtRankEnd"), 140, 24);
    NewLabel(gbRank, QStringLiteral("位"), 216, 27, 20);
    for (TssEdit* e : {edtRankStart, edtRankEnd})
        e->SetNumFormat(QString());

    gbJyoken = new QGroupBox(QStringLiteral("条件指定"), this);
    chkKakekinZeroVisible = NewCheck(gbJyoken, QStringLiteral("chkKakekinZeroVisible"), 12, 22, 470);
    chkUchiwakeVisible = NewCheck(gbJyoken, QStringLiteral("chkUchiwakeVisible"), 12, 50, 470);

    gbGyo = new QGroupBox(QStringLiteral("１頁行数"), this);
    rdb24 = NewRadio(gbGyo, QStringLiteral("rdb24"), QStringLiteral("２４行"), 12, 22, 100);
    rdb30 = NewRadio(gbGyo, QStringLiteral("rdb30"), QStringLiteral("３０行"), 130, 22, 100);

    // The final height is not known yet, so the buttons start at y 0; LayoutStaffRange places them
    // and the group boxes before the dialog is shown.
    btnOK = NewButton(this, QStringLiteral("btnOK"), LoadStr(920), 300, 0, 100);
    btnCancel = NewButton(this, QStringLiteral("btnCancel"), LoadStr(921), 408, 0, 100);
    btnOK->OnClick = [this](TObject*) { Accept(); };
    btnCancel->OnClick = [this](TObject*) {
        FKey = 3;
        Close();
    };

    QObject::connect(cbxSortMode, qOverload<int>(&QComboBox::currentIndexChanged), this,
                     [this](int) { SortModeChange(); });
    DoCreate();
}

TFMAPKakekin::~TFMAPKakekin()
{
    DoDestroy();
}

// Stacks the group boxes with 8 pixels between them. The end-staff row costs 30 pixels: with it
// the last box ends at 490 and the buttons start at 530, without it they are at 460 and 500.
void TFMAPKakekin::LayoutStaffRange()
{
    const bool range = FFromMenu;
    lblTantoStart->setVisible(range);
    lblTantoEnd->setVisible(range);
    edtEndTanto->setVisible(range);
    pnlEndTanto->setVisible(range);
    btnEndTanto->setVisible(range);
    const int height = range ? 570 : 540;
    int y = 38;
    const int rangeH = range ? 156 : 126;
    gbRange->setGeometry(8, y, 504, rangeH);
    y += rangeH + 8;
    for (auto [g, h] : {std::pair<QGroupBox*, int>{gbSort, 62}, {gbRank, 62}, {gbJyoken, 84}, {gbGyo, 56}}) {
        g->setGeometry(8, y, 504, h);
        y += h + 8;
    }
    SetClientSize(520, height);
    btnOK->SetBounds(300, height - 40, 100, 32);
    btnCancel->SetBounds(408, height - 40, 100, 32);
}

Word TFMAPKakekin::Execute(int LK_Mode, TAPKakekinRec& LK_APKakekin, bool LK_FromMenu)
{
    FMode = LK_Mode;
    FFromMenu = LK_FromMenu;
    FAPKakekin = LK_APKakekin;
    // Set before showing, so closing by the window frame counts as cancel too.
    FKey = 3;
    LayoutStaffRange();
    ShowModal();
    if (FKey == 13)
        LK_APKakekin = FAPKakekin;
    return FKey;
}

void TFMAPKakekin::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    const bool sales = IsSalesMode(FMode);
    if (FMode == 100 || FMode == 200) {
        SetCaption(QStringLiteral("%1掛金残高一覧表条件指定").arg(sales ? QStringLiteral("売") : QStringLiteral("買")));
        chkKakekinZeroVisible->SetCaption(QStringLiteral("%1掛金残高 0円の%2先は表示しない")
                                              .arg(sales ? QStringLiteral("売") : QStringLiteral("買"),
                                                   sales ? QStringLiteral("得意") : QStringLiteral("仕入")));
        chkUchiwakeVisible->SetCaption(
            QStringLiteral("当月%1額の内訳を印刷する").arg(sales ? QStringLiteral("回収") : QStringLiteral("支払")));
    }
    lblTori->SetCaption(sales ? QStringLiteral("得意先") : QStringLiteral("仕入先"));
    cbxSortMode->Clear();
    for (int i = 0; i < 3; ++i)
        cbxSortMode->AddItem(sales ? KakekinSortCaptionsUri[i] : KakekinSortCaptionsSire[i]);
    cbxSortMode->SetItemIndex(0);
    // Called directly because Qt sends currentIndexChanged only when the index really changes, and
    // the first item added to an empty list is already made current.
    SortModeChange();

    ShowPartnerRange(FAPKakekin.TantoEnabled, FAPKakekin.StartTantoCd, FAPKakekin.EndTantoCd, FAPKakekin.StartCstmCd,
                     FAPKakekin.EndCstmCd);
    // The index is cast from and back to TKakekinSortMode, so the captions must stand in the order
    // of the enum. A value outside the list is clamped: 5 becomes 2.
    const int sort = std::clamp(static_cast<int>(FAPKakekin.SortMode), 0, 2);
    cbxSortMode->SetItemIndex(sort);
    // With sort 0 the index does not move and no signal comes. The rank fields must be in their
    // final state here, since the lines below test isEnabled.
    SortModeChange();
    rdbAscend->SetChecked(FAPKakekin.AscendSort);
    rdbDescend->SetChecked(!FAPKakekin.AscendSort);
    if (FAPKakekin.RankingStart > 0 && edtRankStart->isEnabled())
        edtRankStart->SetAsInteger(FAPKakekin.RankingStart);
    if (FAPKakekin.RankingEnd > 0 && edtRankEnd->isEnabled())
        edtRankEnd->SetAsInteger(FAPKakekin.RankingEnd);
    // This box hides what the record's flag shows, hence the negation; the breakdown box has the
    // same sense as its flag.
    chkKakekinZeroVisible->SetChecked(!FAPKakekin.KakekinZeroVisible);
    chkUchiwakeVisible->SetChecked(FAPKakekin.UchiwakeVisible);
    // Any count but 30 selects 24 lines, and Accept then stores 24.
    rdb30->SetChecked(FAPKakekin.PrtGyoCount == 30);
    rdb24->SetChecked(FAPKakekin.PrtGyoCount != 30);
    // From the batch print the caller's staff choice stands.
    if (FFromMenu)
        chkTanto->SetEnabled(false);
}

// Ranks apply to the third order only. Switching away clears both fields, so a range typed earlier
// is gone when the user comes back to that order.
void TFMAPKakekin::SortModeChange()
{
    const bool on = cbxSortMode->ItemIndex() == 2;
    gbRank->setEnabled(on);
    for (TssEdit* e : {edtRankStart, edtRankEnd}) {
        if (!on)
            e->Clear();
        SetInput(e, on);
    }
}

void TFMAPKakekin::Accept()
{
    if (!PartnerRangeAccepted())
        return;
    // Nothing has been copied yet, so a refused entry leaves FAPKakekin as it was.
    if (!IsRangeInOrder(edtRankStart->Text().trimmed(), edtRankEnd->Text().trimmed(), true)) {
        edtRankStart->SetFocus();
        return;
    }
    FAPKakekin.TantoEnabled = chkTanto->Checked();
    FAPKakekin.StartTantoCd = CodeOf(edtStartTanto);
    FAPKakekin.EndTantoCd = CodeOf(edtEndTanto);
    FAPKakekin.StartCstmCd = CodeOf(edtStartCstm);
    FAPKakekin.EndCstmCd = CodeOf(edtEndCstm);
    FAPKakekin.SortMode = static_cast<TKakekinSortMode>(std::clamp(cbxSortMode->ItemIndex(), 0, 2));
    FAPKakekin.AscendSort = rdbAscend->Checked();
    // A negative result of CodeOf becomes 0, which FormShow leaves out of the rank field.
    FAPKakekin.RankingStart = std::max(0, CodeOf(edtRankStart));
    FAPKakekin.RankingEnd = std::max(0, CodeOf(edtRankEnd));
    FAPKakekin.KakekinZeroVisible = !chkKakekinZeroVisible->Checked();
    FAPKakekin.UchiwakeVisible = chkUchiwakeVisible->Checked();
    FAPKakekin.PrtGyoCount = rdb30->Checked() ? 30 : 24;
    FKey = 13;
    Close();
}
