/*
 * Prints up to seven daily reports of the sales or purchase side for one common day. Execute loads
 * the stored conditions into FAPRecAry and shows the dialog without waiting, and FormShow then
 * restores the ticks. Entry n stands for mode FMode + n throughout, and index 0 of the arrays is
 * unused. Each output first passes CheckDay, which copies the day into the records, and then the
 * menu permission check. PdfClick wraps the same PrintClick run that the print button uses.
 */
#include "reports/QBAPNippoAllPrt.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssInputDate.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/StdCtrls.h"
#include "reports/QBAPNippo.h"
#include "reports/QBDMNippo.h"
#include "reports/QBMonthInquiry.h"
#include "reports/QBPRNippo.h"
#include "shell/QBCommon.h"
#include "shell/QBPrintState.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"

#include <QAbstractButton>
#include <QDate>
#include <QGroupBox>
#include <memory>

namespace {

// One replacement function for all instances, held in a function-local static so that it exists
// whenever SetConditionFunc is first called. While it is empty, JokenClick opens the real dialog.
TFMAPNippoAllPrt::TCondFunc& AllPrtCondFunc()
{
    static TFMAPNippoAllPrt::TCondFunc f;
    return f;
}

constexpr int kApWidth = 520;

} // namespace

void TFMAPNippoAllPrt::SetConditionFunc(TCondFunc Func)
{
    AllPrtCondFunc() = std::move(Func);
}

TFMAPNippoAllPrt::TFMAPNippoAllPrt(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMAPNippoAllPrt"));
    setProperty("QBClassName", QStringLiteral("TFMAPNippoAllPrt"));
    gbYMD = new QGroupBox(QStringLiteral("出力年月日"), this);
    gbYMD->setGeometry(8, 8, kApWidth - 16, 58);
    ipdYMD = new TaaInputDate(this, gbYMD);
    ipdYMD->SetName(QStringLiteral("ipdYMD"));
    ipdYMD->SetDisplayFormat(dfNNYYMMDD);
    ipdYMD->SetBounds(16, 22, 190, 26);
    auto* bun = new TLabel(this, gbYMD);
    bun->SetCaption(QStringLiteral("分"));
    bun->SetBounds(212, 27, 20, 18);
    ipdYMD->OnExit = [this](TObject*) { DateExit(); };
    // Row n starts at 76 + (n - 1) * 36, so row 1 is at 76 and row 7 at 292. The handlers capture
    // n by value, as the loop variable is gone when they run.
    for (int n = 1; n <= 7; ++n) {
        const int y = 76 + (n - 1) * 36;
        auto* c = new TssCheckBox(this, this);
        c->SetName(QStringLiteral("chkNippo%1").arg(n));
        c->Tag = n;
        c->SetBounds(16, y + 4, 300, 24);
        // toggled also fires when code changes the tick, so restoring ticks in FormShow updates
        // the buttons just as a click does.
        QObject::connect(c, &QAbstractButton::toggled, this, [this](bool) { TickChanged(); });
        chkNippo[n] = c;
        auto* j = new TssButton(this, this);
        j->SetName(QStringLiteral("btnJoken%1").arg(n));
        j->Tag = n;
        j->SetBounds(320, y, 90, 30);
        j->OnClick = [this, n](TObject*) { JokenClick(n); };
        btnJoken[n] = j;
        auto* p = new TssButton(this, this);
        p->SetName(QStringLiteral("btnPreview%1").arg(n));
        p->Tag = n;
        p->SetBounds(416, y, 90, 30);
        p->OnClick = [this, n](TObject*) { PreviewClick(n); };
        btnPreview[n] = p;
    }
    // The button line starts 8 pixels below the space of the seven rows: 76 + 252 + 8 = 336, for a
    // client height of 380.
    const int by = 76 + 7 * 36 + 8;
    btnSkyPDF = new TssButton(this, this);
    btnSkyPDF->SetName(QStringLiteral("btnSkyPDF"));
    btnSkyPDF->SetBounds(8, by, 110, 32);
    btnSkyPDF->OnClick = [this](TObject*) { PdfClick(); };
    btnPrint = new TssButton(this, this);
    btnPrint->SetName(QStringLiteral("btnPrint"));
    btnPrint->SetBounds(kApWidth - 216, by, 100, 32);
    btnPrint->OnClick = [this](TObject*) { PrintClick(); };
    btnCancel = new TssButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetBounds(kApWidth - 108, by, 100, 32);
    btnCancel->OnClick = [this](TObject*) {
        SetLastKey(3);
        Close();
    };
    SetClientSize(kApWidth, by + 44);
    DoCreate();
}

TFMAPNippoAllPrt::~TFMAPNippoAllPrt()
{
    DoDestroy();
}

// The ticks are kept per side, for example PrtNippo/100 with the keys Nippo1 to Nippo7. FMode must
// be set before this is used.
QString TFMAPNippoAllPrt::TickSection() const
{
    return QStringLiteral("PrtNippo/") + QString::number(FMode);
}

// Conditions are kept per report, so mode 103 has the section TFMAPNippoAllPrt/103 and shares
// nothing with 203.
QString TFMAPNippoAllPrt::ModeSection(int Mode)
{
    return QStringLiteral("TFMAPNippoAllPrt/") + QString::number(Mode);
}

// The day as one number, year * 10000 + month * 100 + day, or 0 for an empty field.
int TFMAPNippoAllPrt::Day() const
{
    return ipdYMD->Date()->IsEmpty() ? 0 : ipdYMD->Date()->SeirekiINT();
}

// Checks the day and, when it is accepted, also writes it into the seven records. The outputs rely
// on that side effect, so it has to be called before a record is used.
bool TFMAPNippoAllPrt::CheckDay()
{
    const int d = Day();
    // The test for 0 comes first, so an empty field goes no further. QDate then rejects days that
    // do not exist in the month.
    if (d > 0 && QDate(d / 10000, d / 100 % 100, d % 100).isValid() && IsDateNotAfterProcMonth(ipdYMD)) {
        for (int n = 1; n <= 7; ++n)
            FAPRecAry[n].YYYYMMDD = d;
        return true;
    }
    // The focus goes back to the date only while the dialog is showing. As DateExit calls this
    // too, a rejected date cannot simply be left.
    if (isVisible())
        ipdYMD->SetFocus();
    return false;
}

void TFMAPNippoAllPrt::DateExit()
{
    CheckDay();
}

bool TFMAPNippoAllPrt::Execute(int LK_Mode)
{
    // Any value but 200 selects the sales side.
    FMode = LK_Mode == 200 ? 200 : 100;
    // The key starts as cancelled, and only a completed PrintClick sets it to 13.
    SetLastKey(3);
    const bool sales = FMode == 100;
    SetCaption((sales ? QStringLiteral("売上") : QStringLiteral("仕入")) + QStringLiteral("日報の一括印刷"));
    for (int n = 1; n <= 7; ++n) {
        btnJoken[n]->SetCaption(LoadStr(985));
        btnPreview[n]->SetCaption(LoadStr(926));
        QString t;
        MakeNippoTitle(FMode + n, t);
        chkNippo[n]->SetCaption(t);
    }
    btnSkyPDF->SetCaption(LoadStr(1011));
    btnPrint->SetCaption(LoadStr(973));
    btnCancel->SetCaption(LoadStr(921));
    ipdYMD->Date()->SetSeirekiINT(TLK_EXEINFO.WorkYmd);
    const int day = Day();
    for (int n = 1; n <= 7; ++n) {
        const int mode = FMode + n;
        // Entry 7 reads the goods codes as group codes.
        QBNippo::ReadNippoConditions(ModeSection(mode), mode, FAPRecAry[n]);
        // The day of the dialog replaces whatever the stored conditions brought along, so this has
        // to follow the read.
        FAPRecAry[n].YYYYMMDD = day;
    }
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    // Indexed by entry number. Entries 1 and 2 are offered in every case, the others only when
    // their master is in use; 6 and 7 both depend on the goods groups.
    const bool use[8] = {false, true, true, IsUseTanto(), IsUseClss(), IsUseCategory(), IsUseGoodsGr(), IsUseGoodsGr()};
    for (int n = 1; n <= 7; ++n) {
        chkNippo[n]->SetChecked(false);
        chkNippo[n]->SetEnabled(use[n]);
    }
    // Clearing a box that was already clear emits no signal, so the buttons are brought up to date
    // explicitly.
    TickChanged();
    Show();
    return LastKey() == 13;
}

// Restores ticks for enabled entries only, so a stored tick cannot bring back a report whose
// master is not in use. Only the value 1 counts as ticked.
void TFMAPNippoAllPrt::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    for (int n = 1; n <= 7; ++n)
        if (chkNippo[n]->isEnabled())
            chkNippo[n]->SetChecked(ReadCompanyIni(TickSection(), QStringLiteral("Nippo%1").arg(n)).trimmed() ==
                                    QLatin1String("1"));
    TickChanged();
    ipdYMD->SetFocus();
}

// Works out the buttons from scratch. An entry counts only when it is both ticked and enabled, the
// same test that PrintClick and PdfClick apply.
void TFMAPNippoAllPrt::TickChanged()
{
    btnPrint->SetEnabled(false);
    // Whether the PDF button shows depends on permission; whether it can be pressed depends on a
    // tick and on the PDF writer being available.
    btnSkyPDF->setVisible(IsPdfOpenAllowed());
    btnSkyPDF->SetEnabled(false);
    bool any = false;
    for (int n = 1; n <= 7; ++n) {
        const bool on = chkNippo[n]->Checked() && chkNippo[n]->isEnabled();
        btnJoken[n]->SetEnabled(on);
        btnPreview[n]->SetEnabled(on);
        any = any || on;
    }
    if (any) {
        btnPrint->SetEnabled(true);
        btnSkyPDF->SetEnabled(IsPdfWriterAvailable());
    }
}

// Unticked entries are written as 0 as well, so that they replace a 1 stored earlier.
void TFMAPNippoAllPrt::WriteTicks()
{
    for (int n = 1; n <= 7; ++n)
        WriteCompanyIni(TickSection(), QStringLiteral("Nippo%1").arg(n), chkNippo[n]->Checked() ? QStringLiteral("1")
                                                                                               : QStringLiteral("0"));
}

bool TFMAPNippoAllPrt::MayOutput() const
{
    return CanOutputMenu(MenuString());
}

void TFMAPNippoAllPrt::JokenClick(int No)
{
    if (!CheckDay())
        return;
    const int mode = FMode + No;
    // The condition dialog works on a copy, so a cancel leaves both the entry and the stored
    // settings unchanged. After OK the conditions are saved at once, without waiting for a print.
    TAPNippoRec r = FAPRecAry[No];
    bool ok = false;
    if (AllPrtCondFunc()) {
        ok = AllPrtCondFunc()(this, mode, r);
    } else {
        std::unique_ptr<TFMQBAPNippo> d(new TFMQBAPNippo(this));
        d->SetMenuString(MenuString());
        ok = d->Execute(mode, r, true);
    }
    if (!ok)
        return;
    FAPRecAry[No] = r;
    QBNippo::WriteNippoConditions(ModeSection(mode), r);
}

void TFMAPNippoAllPrt::PreviewClick(int No)
{
    if (!CheckDay() || !MayOutput())
        return;
    // Entry 7 needs its groups shown even if its condition dialog was never opened in this
    // session.
    if (No == 7)
        FAPRecAry[No].GroupVisible = true;
    FAPRecAry[No].YYYYMMDD = Day();
    PrintWithPreview(true, [this, No] {
        std::unique_ptr<TFMPRNippo> p(TFMQBPR_001::Create<TFMPRNippo>(this));
        p->SetMenuString(MenuString());
        p->Execute(FMode + No, FAPRecAry[No], true);
    });
    WriteTicks();
}

// Prints the entries in ascending order. A report that returns false ends the run: the later ones
// are skipped, the ticks are not stored and the last key is not set to 13.
bool TFMAPNippoAllPrt::PrintClick()
{
    if (!CheckDay() || !MayOutput())
        return false;
    std::int64_t seq = 0;
    QString titles;
    // The reports of the run read the day's lines and the month's totals
    // once between them.
    TNippoDayRows dayRows(IsSalesMode(FMode + 1), Day());
    for (int n = 1; n <= 7; ++n) {
        if (!chkNippo[n]->Checked() || !chkNippo[n]->isEnabled())
            continue;
        if (n == 7)
            FAPRecAry[n].GroupVisible = true;
        std::unique_ptr<TFMPRNippo> p(TFMQBPR_001::Create<TFMPRNippo>(this));
        p->SetMenuString(MenuString());
        // One operation-log entry for the whole run.
        p->SetLogSeq(seq);
        p->TitleList()->SetCommaText(titles);
        p->ShareDayRows(&dayRows);
        if (!p->Execute(FMode + n, FAPRecAry[n], true))
            return false;
        // The log number and the titles gathered so far pass from one form to the next. The first
        // report starts with 0 and an empty list.
        seq = p->LogSeq();
        titles = p->TitleList()->CommaText();
    }
    WriteTicks();
    SetLastKey(13);
    return true;
}

void TFMAPNippoAllPrt::PdfClick()
{
    if (!CheckDay() || !MayOutput())
        return;
    int count = 0;
    // Counts exactly the entries PrintClick will print, as the PDF output is told the number of
    // reports beforehand.
    for (int n = 1; n <= 7; ++n)
        if (chkNippo[n]->Checked() && chkNippo[n]->isEnabled())
            ++count;
    BeginPdfOutput();
    // The destructor closes the PDF output however PrintClick ends, including a cancelled report.
    // It is created after BeginPdfOutput, so an end never comes without its begin.
    struct TEnd {
        TFMAPNippoAllPrt* D;
        ~TEnd() { D->EndPdfOutput(); }
    } end{this};
    SetPdfReportCount(count);
    PrintClick();
}

// Escape inside the date field acts as the cancel button. The focus lies in a child widget of the
// date control, hence the ancestor test.
void TFMAPNippoAllPrt::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Key == VK_ESCAPE && Shift.Empty() && ipdYMD->isAncestorOf(focusWidget())) {
        Key = 0;
        btnCancel->Click();
        return;
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}
