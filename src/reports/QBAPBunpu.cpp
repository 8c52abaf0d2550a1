/*
 * Keeps the display conditions of each analysis subject in the company settings and lets the user
 * edit them. The subject's title gives a number, the number names a settings section, and Read and
 * Write move a TAPBunpuRec to and from it. BaseYmd and Period then turn the record into a range of
 * months, which the caption helpers put into words. The dialog edits its own copy: Execute takes
 * the record in, FormShow fills the controls, and OK stores the result before Execute hands it
 * back.
 */
#include "reports/QBAPBunpu.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/rtl/ResStrings.h"
#include "reports/QBAPPartnerRange.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"
#include "util/ssWareki.h"

#include <QGroupBox>
#include <algorithm>
#include <cmath>

namespace QBBunpuConds {

namespace {

// yyyymm moved by Delta months.
int AddYm(int Ym, int Delta)
{
    // Counts months from zero so that the year carries by itself: 202401 moved by -1 becomes
    // 24287, which is year 2023 with remainder 11, hence 202312.
    const int m = (Ym / 100) * 12 + (Ym % 100 - 1) + Delta;
    return (m / 12) * 100 + m % 12 + 1;
}

QString YmText(int Ym) { return FormatWareki(QStringLiteral("gggze\"年\"zm\"月\""), YmToDate(Ym)); }

} // namespace

int SettingsNo(const QString& Title)
{
    // The position in this table sets the number and so the settings section. Inserting or
    // reordering words would make subjects read each other's remembered conditions; new ones
    // belong at the end.
    static const char16_t* const kWords[] = {u"得意先", u"仕入先", u"商品", u"担当者", u"商品組"};
    for (int i = 0; i < 5; ++i)
        if (Title == QString::fromUtf16(kWords[i]))
            return (i + 1) * 100;
    return 0;
}

QString Section(int SettingsNo) { return QStringLiteral("TFMCFBUNPU/%1").arg(SettingsNo); }

TAPBunpuRec Read(int SettingsNo)
{
    const QString sec = Section(SettingsNo);
    TAPBunpuRec r;
    // This mode replaces just the origin; the months and the zero switch still come from the
    // settings.
    if (TLK_EXEINFO.ManagementReportMode && TLK_EXEINFO.ManagementReportYM > 0 && DM_MOSINFO) {
        const int idx = DM_MOSINFO->YMToProcIdx(TLK_EXEINFO.ManagementReportYM);
        r.Origin = idx == 62 ? 0 : idx == 61 ? 1 : 2;
    } else {
        bool ok = false;
        const int v = ReadCompanyIni(sec, QStringLiteral("Origin")).toInt(&ok);
        // Text that is not a number gets the default just as a missing entry does. A number is
        // taken as it stands, without a range check.
        r.Origin = ok ? v : 1;
    }
    bool ok = false;
    const int m = ReadCompanyIni(sec, QStringLiteral("Months")).toInt(&ok);
    r.Months = ok ? m : 6;
    // The stored digit is the reverse of the flag: "0" means leave out, and Write keeps to the
    // same convention.
    r.ExZero = ReadCompanyIni(sec, QStringLiteral("ExZero")) == QStringLiteral("0");
    return r;
}

void Write(int SettingsNo, const TAPBunpuRec& Rec)
{
    const QString sec = Section(SettingsNo);
    WriteCompanyIni(sec, QStringLiteral("Origin"), QString::number(Rec.Origin));
    WriteCompanyIni(sec, QStringLiteral("Months"), QString::number(Rec.Months));
    WriteCompanyIni(sec, QStringLiteral("ExZero"), Rec.ExZero ? QStringLiteral("0") : QStringLiteral("1"));
}

int BaseYmd()
{
    // 0 tells the caller that there is no base date, because the month or control records are not
    // loaded.
    if (!DM_MOSINFO || !DM_CTRLINFO)
        return 0;
    DM_MOSINFO->Refresh();
    DM_CTRLINFO->Refresh();
    int base = DM_CTRLINFO->AsInteger(QStringLiteral("LAST_PROC_YMD"));
    const int cur = DM_MOSINFO->Tougetu();
    const int idx = DM_MOSINFO->DateToProcIdx(base);
    // The two months are compared by the PROC_YM of their records, not by the calendar month of
    // the date.
    if (DM_MOSINFO->AsInteger(idx, QStringLiteral("PROC_YM")) < DM_MOSINFO->AsInteger(cur, QStringLiteral("PROC_YM")))
        base = DM_MOSINFO->AsInteger(cur, QStringLiteral("ST_YMD"));
    return base;
}

void Period(int BaseYmd, const TAPBunpuRec& Rec, int& BeginYM, int& EndYM)
{
    // Base 20240115 with Origin 1 and Months 6 ends at 202312 and begins five months earlier, at
    // 202307. A month count below 1 is taken as 1, so the begin cannot fall after the end.
    EndYM = AddYm(BaseYmd / 100, -Rec.Origin);
    BeginYM = AddYm(EndYM, 1 - std::max(1, Rec.Months));
}

QString PeriodCaption(int BeginYM, int EndYM)
{
    return QStringLiteral(" ") + YmText(BeginYM) + QStringLiteral(" ～ ") + YmText(EndYM);
}

QString MonthsCaption(int Months)
{
    static const char16_t* const kCaptions[] = {u"当月の月商のみ", u"過去３か月平均", u"過去６か月平均", u"",
                                                u"過去１２か月平均"};
    // The division maps 1, 3, 6 and 12 to places 0, 1, 2 and 4. Place 3 would be nine months,
    // which the dialog does not offer, so its text is empty.
    const int i = Months / 3;
    return QStringLiteral(" 平均月商： ") + (i >= 0 && i <= 4 ? QString::fromUtf16(kCaptions[i]) : QString());
}

} // namespace QBBunpuConds

TFMAPBunpu::TFMAPBunpu(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMAPBunpu"));
    setProperty("QBClassName", QStringLiteral("TFMAPBunpu"));
    SetCaption(QStringLiteral("戦略グラフ・表示条件の設定"));
    SetClientSize(420, 330);
    gbDate = new QGroupBox(QStringLiteral("表示日付"), this);
    gbDate->setGeometry(12, 8, 396, 110);
    rbtOrigin0 = NewDialogRadio(this, gbDate, QStringLiteral("rbtOrigin0"), QString(), 16, 22, 360);
    rbtOrigin1 = NewDialogRadio(this, gbDate, QStringLiteral("rbtOrigin1"), QString(), 16, 50, 360);
    rbtOrigin2 = NewDialogRadio(this, gbDate, QStringLiteral("rbtOrigin2"), QString(), 16, 78, 360);
    gbMonths = new QGroupBox(QStringLiteral("集計期間"), this);
    gbMonths->setGeometry(12, 126, 396, 84);
    rbtMonths1 = NewDialogRadio(this, gbMonths, QStringLiteral("rbtMonths1"), QStringLiteral("当月"), 16, 22, 170);
    rbtMonths3 = NewDialogRadio(this, gbMonths, QStringLiteral("rbtMonths3"), QStringLiteral("過去３か月"), 200, 22, 170);
    rbtMonths6 = NewDialogRadio(this, gbMonths, QStringLiteral("rbtMonths6"), QStringLiteral("過去６か月"), 16, 50, 170);
    rbtMonths12 = NewDialogRadio(this, gbMonths, QStringLiteral("rbtMonths12"), QStringLiteral("過去１２か月"), 200, 50, 170);
    chkExZero = NewDialogCheck(this, this, QStringLiteral("chkExZero"), 20, 222, 380);
    btnOK = NewDialogButton(this, this, QStringLiteral("btnOK"), LoadStr(920), 100, 272, 100);
    btnCancel = NewDialogButton(this, this, QStringLiteral("btnCancel"), LoadStr(921), 220, 272, 100);
    btnOK->OnClick = [this](TObject*) { btnOKClick(); };
    // Cancelling sets the result but leaves FRec and the settings alone.
    btnCancel->OnClick = [this](TObject*) {
        FResult = 3;
        Close();
    };
}

TFMAPBunpu::~TFMAPBunpu() = default;

Word TFMAPBunpu::Execute(const QString& LK_Title, TAPBunpuRec& LK_APBunpuRec)
{
    FTitle = LK_Title;
    FRec = LK_APBunpuRec;
    // Preset to the cancel result, so closing the window by other means than OK also counts as
    // cancelling. The caller's record is overwritten only after OK.
    FResult = 3;
    ShowModal();
    if (FResult == 13)
        LK_APBunpuRec = FRec;
    return FResult;
}

void TFMAPBunpu::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    // The captions are built at each showing, because the base date follows the processing state
    // and BaseYmd reloads the records it depends on.
    const TDateTime base = YmdToDate(QBBunpuConds::BaseYmd());
    rbtOrigin0->SetCaption(FormatWareki(QStringLiteral("gggze\"年\"zm\"月\"zd\"日現在で表示する\""), base));
    rbtOrigin1->SetCaption(FormatWareki(QStringLiteral("gggze\"年\"zm\"月末現在で表示する\""), AddMonths(-1, false, base)));
    rbtOrigin2->SetCaption(FormatWareki(QStringLiteral("gggze\"年\"zm\"月末現在で表示する\""), AddMonths(-2, false, base)));
    switch (FRec.Months) {
    case 1:
        rbtMonths1->SetChecked(true);
        break;
    case 6:
        rbtMonths6->SetChecked(true);
        break;
    case 12:
        rbtMonths12->SetChecked(true);
        break;
    // A month count without a button of its own, such as 0 or 9, is shown as three months, and OK
    // would then store 3.
    default:
        rbtMonths3->SetChecked(true);
    }
    chkExZero->SetCaption(QStringLiteral("取引金額 0円の") + FTitle + QStringLiteral("を集計しない"));
    chkExZero->SetChecked(FRec.ExZero);
    // An origin other than 0 or 1 selects the third button. The chosen button also takes the
    // focus, so the keyboard starts at the current choice.
    TssRadioButton* origin = FRec.Origin == 0 ? rbtOrigin0 : FRec.Origin == 1 ? rbtOrigin1 : rbtOrigin2;
    origin->SetChecked(true);
    origin->SetFocus();
}

void TFMAPBunpu::btnOKClick()
{
    // The last value in each chain stands for the button that is not tested: origin 2 and one
    // month.
    FRec.Origin = rbtOrigin0->Checked() ? 0 : rbtOrigin1->Checked() ? 1 : 2;
    FRec.Months = rbtMonths3->Checked() ? 3 : rbtMonths6->Checked() ? 6 : rbtMonths12->Checked() ? 12 : 1;
    FRec.ExZero = chkExZero->Checked();
    // Stored before the dialog closes, under the section that belongs to the title given to
    // Execute.
    QBBunpuConds::Write(QBBunpuConds::SettingsNo(FTitle), FRec);
    FResult = 13;
    Close();
}
