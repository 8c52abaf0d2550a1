/*
 * Edits the conditions of the collection or payment management table, then hands them back to an
 * inquiry or runs the report. Execute stores the mode, origin and record, adds remembered
 * conditions and months for the menu, and shows the dialog modally; FormShow copies FAPKaishu into
 * the controls. btnOKClick checks the entries, copies them back and branches on FFromMenu: the
 * inquiry closes with 13, the menu saves the conditions and calls RunReport with the dialog left
 * open. The closing day travels through FWK_BilDay, not straight from its text.
 */
#include "reports/QBAPKaishu.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssMonthDayEdit.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/StdCtrls.h"
#include "reports/QBDMKaishu.h"
#include "reports/QBMonthInquiry.h"
#include "reports/QBPRKaishu.h"

#include <QGroupBox>
#include <algorithm>
#include <memory>

using namespace QBKaishu;

namespace {

// Returned by reference so that SetRunFunc can replace the one function shared by all dialogs of
// this type; RunReport takes an empty one as no replacement.
TFMAPKaishu::TRunFunc& KaishuRunFunc()
{
    static TFMAPKaishu::TRunFunc f;
    return f;
}

} // namespace

void TFMAPKaishu::SetRunFunc(TRunFunc Func)
{
    KaishuRunFunc() = std::move(Func);
}

QString TFMAPKaishu::SectionOf(int Mode)
{
    return QStringLiteral("TFMAPKaishu/") + QString::number(Mode);
}

TFMAPKaishu::TFMAPKaishu(TComponent* AOwner) : TFMAPPartnerRange(AOwner)
{
    SetName(QStringLiteral("FMAPKaishu"));
    setProperty("QBClassName", QStringLiteral("TFMAPKaishu"));
    cbxKikan = BuildMonthBox(gbKikan, QStringLiteral("年月指定"), QStringLiteral("cbxKikan"));

    BuildPartnerRange(QStringLiteral("担当者別に改ページする (担当者毎に小計を出力する)"));
    BuildSortBox();

    gbSetting = new QGroupBox(QStringLiteral("条件指定"), this);
    chkKakekinZeroDisable = NewCheck(gbSetting, QStringLiteral("chkKakekinZeroDisable"), 12, 22, 470);
    chkTairyuZeroDisable = NewCheck(gbSetting, QStringLiteral("chkTairyuZeroDisable"), 12, 50, 470);
    lblBilDay = NewLabel(gbSetting, QString(), 14, 82, 470);
    edtBilDay = new TssMonthDayEdit(this, gbSetting);
    edtBilDay->SetName(QStringLiteral("edtBilDay"));
    edtBilDay->SetBounds(38, 78, 26, 24);
    edtBilDay->Loaded();
    edtBilDay->OnEnter = [this](TObject*) { edtBilDayEnter(); };
    edtBilDay->OnExit = [this](TObject*) { edtBilDayExit(); };

    BuildOutputButtons(btnSkyPDF, btnRead, QStringLiteral("btnRead"), btnOK, [this](int Tag) { btnOKClick(Tag); });
    DoCreate();
}

TFMAPKaishu::~TFMAPKaishu()
{
    DoDestroy();
}

// Runs at each Execute rather than in the constructor, because the captions depend on FFromMenu,
// which is not set until then.
void TFMAPKaishu::Arrange()
{
    ArrangeScheduleDialog(gbKikan, gbSetting, 112, 10, btnSkyPDF, btnRead, btnOK);
    if (FFromMenu) {
        btnSkyPDF->SetCaption(LoadStr(1011));
        btnRead->SetCaption(LoadStr(973));
        btnOK->SetCaption(LoadStr(937));
    } else {
        btnOK->SetCaption(LoadStr(920));
    }
}

Word TFMAPKaishu::Execute(int LK_Mode, TAPKaishuRec& LK_APKaishu, bool LK_FromMenu)
{
    FMode = LK_Mode;
    FFromMenu = LK_FromMenu;
    FAPKaishu = LK_APKaishu;
    // 3 stands unless OK in the inquiry sets 13, so closing the dialog in another way leaves the
    // caller's record untouched.
    FKey = 3;
    if (FFromMenu) {
        // Each mode has its own section, for example TFMAPKaishu/100 for mode 100, so the
        // conditions of one mode do not overwrite those of another.
        ReadKaishuConditions(SectionOf(FMode), FAPKaishu);
        if (DM_CTRLINFO)
            DM_CTRLINFO->Refresh();
        cbxKikan->Clear();
        // Outside the four months the open month is offered.
        FillScheduleMonths(cbxKikan, FFirstIdx, true);
    }
    Arrange();
    ShowModal();
    if (FKey == 13)
        LK_APKaishu = FAPKaishu;
    return FKey;
}

void TFMAPKaishu::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    const bool sales = IsSalesMode(FMode);
    const QString word = KaishuPartnerWord(FMode);
    const QString side = sales ? QStringLiteral("得意") : QStringLiteral("仕入");
    SetCaption(QStringLiteral("%1管理表条件指定").arg(sales ? QStringLiteral("売掛金回収") : QStringLiteral("買掛金支払")));
    chkKakekinZeroDisable->SetCaption(
        QStringLiteral("最新の%1金残高 0円の%2先は表示しない").arg(sales ? QStringLiteral("売掛") : QStringLiteral("買掛"), side));
    chkTairyuZeroDisable->SetCaption(QStringLiteral("滞留額 0円以下の%1先は表示しない").arg(side));
    lblBilDay->SetCaption(QStringLiteral("約定        日締めの%1のみ表示する").arg(word));
    lblTori->SetCaption(word);
    cbxSortMode->Clear();
    // btnOKClick casts the item index back to TKaishuSortMode, so this order has to match the
    // values of the enum.
    for (int m : {kismCode, kismInitial, kismYakutei})
        cbxSortMode->AddItem(QStringLiteral(" ") + KaishuSortCaption(FMode, m));
    cbxSortMode->SetItemIndex(0);
    // From the inquiry only the start staff is asked for.
    ShowPartnerRange(FAPKaishu.TantoEnabled, FAPKaishu.StartTantoCd, FFromMenu ? FAPKaishu.EndTantoCd : -1,
                     FAPKaishu.StartCstmCd, FAPKaishu.EndCstmCd);
    cbxSortMode->SetItemIndex(std::clamp(static_cast<int>(FAPKaishu.SortMode), 0, 2));
    rdbAscend->SetChecked(FAPKaishu.AscendSort);
    rdbDescend->SetChecked(!FAPKaishu.AscendSort);
    // The box says hide while the record says visible, so the value is negated here and again in
    // btnOKClick.
    chkKakekinZeroDisable->SetChecked(!FAPKaishu.KakekinZeroVisible);
    chkTairyuZeroDisable->SetChecked(!FAPKaishu.TairyuZeroVisible);
    FWK_BilDay = FAPKaishu.BilDay;
    ShowBilDay();
}

// Shows 99 as the month-end text, 1 to 29 as digits and everything else, 0 included, as an empty
// field.
void TFMAPKaishu::ShowBilDay()
{
    if (FWK_BilDay == 99)
        edtBilDay->SetText(TssMonthDayEdit::MonthEndText());
    else if (FWK_BilDay >= 1 && FWK_BilDay <= 29)
        edtBilDay->SetText(QString::number(FWK_BilDay));
    else
        edtBilDay->SetText(QString());
}

void TFMAPKaishu::edtBilDayEnter()
{
    ShowBilDay();
}

void TFMAPKaishu::edtBilDayExit()
{
    // Leaving by F1 takes nothing from the field; ShowBilDay below puts the last accepted day
    // back.
    if (LastKey() != VK_F1) {
        const QString t = edtBilDay->Text().trimmed();
        bool ok = false;
        const int v = t.toInt(&ok);
        // Empty means no condition, while a typed 0 and 30 to 99 all mean month end: 31 becomes
        // 99, but 29 stays 29.
        if (t.isEmpty())
            FWK_BilDay = 0;
        else if (TssMonthDayEdit::IsMonthEnd(t))
            FWK_BilDay = 99;
        else if (ok && (v == 0 || (v >= 30 && v <= 99)))
            FWK_BilDay = 99;
        else if (ok && v >= 1 && v <= 29)
            FWK_BilDay = v;
        // Anything else keeps the condition as it was.
    }
    ShowBilDay();
}

void TFMAPKaishu::btnOKClick(int Tag)
{
    // The closing day as typed, also when the button is pressed by key.
    if (edtBilDay->hasFocus())
        edtBilDayExit();
    if (!PartnerRangeAccepted())
        return;
    if (FFromMenu) {
        // Without a chosen month there is no row to read PROC_YM from, so the button does nothing.
        if (cbxKikan->ItemIndex() < 0 || !DM_MOSINFO)
            return;
        // The list starts at row FFirstIdx: with 58 and the third item, index 2, row 60 supplies
        // the month.
        FAPKaishu.YYYYMM = DM_MOSINFO->AsInteger(FFirstIdx + cbxKikan->ItemIndex(), QStringLiteral("PROC_YM"));
    }
    FAPKaishu.TantoEnabled = chkTanto->Checked();
    FAPKaishu.StartTantoCd = CodeOf(edtStartTanto);
    FAPKaishu.EndTantoCd = FFromMenu ? CodeOf(edtEndTanto) : -1;
    FAPKaishu.StartCstmCd = CodeOf(edtStartCstm);
    FAPKaishu.EndCstmCd = CodeOf(edtEndCstm);
    FAPKaishu.SortMode = static_cast<TKaishuSortMode>(std::clamp(cbxSortMode->ItemIndex(), 0, 2));
    FAPKaishu.AscendSort = rdbAscend->Checked();
    FAPKaishu.KakekinZeroVisible = !chkKakekinZeroDisable->Checked();
    FAPKaishu.TairyuZeroVisible = !chkTairyuZeroDisable->Checked();
    FAPKaishu.BilDay = FWK_BilDay;
    if (!FFromMenu) {
        FKey = 13;
        Close();
        return;
    }
    // Saved before the run, so the conditions are kept whatever becomes of the output.
    WriteKaishuConditions(SectionOf(FMode), FAPKaishu);
    RunReport(Tag);
}

void TFMAPKaishu::RunReport(int Tag)
{
    const TRunFunc& hook = KaishuRunFunc();
    RunMenuOutput(
        IsSalesMode(FMode) ? QStringLiteral("E6_3") : QStringLiteral("E7_3"), Tag,
        [this] {
            std::unique_ptr<TFMPRKaishu> r(TFMQBPR_001::Create<TFMPRKaishu>(this));
            r->Execute(FMode, true, FAPKaishu);
        },
        hook ? std::function<void()>([this, Tag, &hook] { hook(this, FAPKaishu, Tag); }) : nullptr);
}
