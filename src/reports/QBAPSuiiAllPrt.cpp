/*
 * Lets the user tick trend tables on a sales page and a gross-profit page, edit each table's
 * conditions, preview one or print the ticked ones for one month. Entry No 1 to 22 is the key to
 * everything: its controls sit at index No, its record in FAPSuii at No - 1, its tag is No + 50
 * and its report mode FMode + tag. Execute resets the form and shows it, FormShow brings back the
 * stored ticks, and each tick loads that entry's conditions. The base class supplies the printing
 * frame, while RunEntry and AfterRun do the work specific to these tables.
 */
#include "reports/QBAPSuiiAllPrt.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssPageControl.h"
#include "shell/QBDBErrors.h"
#include "shell/QBGridUtils.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "masters/QBMasterStore.h"
#include "platform/db/FDConnection.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/StdCtrls.h"
#include "reports/QBAPSuii.h"
#include "reports/QBCFSuii.h"
#include "reports/QBMonthInquiry.h"
#include "reports/QBPRSuii.h"
#include "reports/QBWNSuiiMenu.h"
#include "shell/QBCommon.h"
#include "shell/QBPrintState.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "util/ssAppDate.h"

#include <QAbstractButton>
#include <QDate>
#include <QGroupBox>
#include <algorithm>
#include <memory>

namespace {

// The function-local static is built on first use and shared by every instance of the form. While
// it is empty it tests false and btnJokenClick opens the real dialog.
TFMAPSuiiAllPrt::TCondFunc& SuiiAllCondFunc()
{
    static TFMAPSuiiAllPrt::TCondFunc f;
    return f;
}

// The main-key headings of a page and the first and last entry (1..11)
// under each.
constexpr int kSpKeyFirst[6] = {1, 5, 7, 8, 10, 11};
// Together with kSpKeyFirst this must cover 1 to 11 without gap or overlap, since the constructor
// creates controls just for the entries named here and Execute then touches all 22.
constexpr int kSpKeyLast[6] = {4, 6, 7, 9, 10, 11};
// Five titles for six headings: the sixth depends on the category name in the control data, so
// Execute builds it.
const char16_t* const kSpKeyTitles[5] = {u" 得意先別", u" 商品別", u" 商品組別", u" 担当者別", u" 部門別"};

constexpr int kSpColW = 470;
constexpr int kSpRowH = 27;

} // namespace

// Replaces the condition dialog for all instances; an empty function brings the dialog back.
void TFMAPSuiiAllPrt::SetConditionFunc(TCondFunc Func)
{
    SuiiAllCondFunc() = std::move(Func);
}

TFMAPSuiiAllPrt::TFMAPSuiiAllPrt(TComponent* AOwner)
    : TFMAPAllPrtBase(AOwner, QStringLiteral("「出力年月」欄には、｢本日の日付」の前月を初期表示しています。"), kSpColW)
{
    SetName(QStringLiteral("FMAPSuiiAllPrt"));
    setProperty("QBClassName", QStringLiteral("TFMAPSuiiAllPrt"));
    cbxKikan->OnChange = [this](TObject*) { cbxKikanChange(); };
    // The sales tables and the gross-profit tables on two pages (F6
    // shows the other one).
    pgcMain = new TssPageControl(this, this);
    pgcMain->SetName(QStringLiteral("pgcMain"));
    int bottom = 0;
    for (int p = 0; p < 2; ++p) {
        auto* sheet = new TssTabSheet(this, pgcMain);
        sheet->SetName(p == 0 ? QStringLiteral("tabUri") : QStringLiteral("tabArari"));
        sheet->SetPageControl(pgcMain);
        sheet->SetCaption(p == 0 ? QStringLiteral("売上推移表") : QStringLiteral("粗利推移表"));
        (p == 0 ? tabUri : tabArari) = sheet;
        auto* gb = new QGroupBox(sheet);
        gb->setObjectName(p == 0 ? QStringLiteral("gbUri") : QStringLiteral("gbArari"));
        (p == 0 ? gbUri : gbArari) = gb;
        int y = 14;
        for (int k = 0; k < 6; ++k) {
            auto* l = new TLabel(this, gb);
            l->SetName(QStringLiteral("lblKey%1_%2").arg(p + 1).arg(k + 1));
            l->SetBounds(8, y, kSpColW - 24, 18);
            lblKey[p][k] = l;
            y += 20;
            for (int e = kSpKeyFirst[k]; e <= kSpKeyLast[k]; ++e) {
                // The second page repeats the eleven entries shifted by 11: its first one is 1 +
                // 11 = 12 and has tag 62.
                const int n = e + p * 11;
                auto* c = new TssCheckBox(this, gb);
                c->SetName(QStringLiteral("ckx%1").arg(n));
                c->Tag = n + 50;
                c->SetBounds(16, y + 2, 250, 22);
                // Reacts to the toggled signal, so a tick set by code counts like a click.
                // FormShow relies on this, and Execute has to block it.
                QObject::connect(c, &QAbstractButton::toggled, this, [this, n](bool) { ckxSuiiClick(n); });
                ckx[n] = c;
                auto* j = new TssButton(this, gb);
                j->SetName(QStringLiteral("btnJoken%1").arg(n));
                j->Tag = n + 50;
                j->SetBounds(272, y, 90, 25);
                j->OnClick = [this, n](TObject*) { btnJokenClick(n); };
                btnJoken[n] = j;
                auto* v = new TssButton(this, gb);
                v->SetName(QStringLiteral("btnPrv%1").arg(n));
                v->Tag = n + 50;
                v->SetBounds(366, y, 90, 25);
                v->OnClick = [this, n](TObject*) { btnPrvClick(n); };
                btnPrv[n] = v;
                y += kSpRowH;
            }
            y += 2;
        }
        gb->setGeometry(6, 4, kSpColW - 12, y + 6);
        bottom = std::max(bottom, y + 10);
    }
    // The tab row above the pages.
    const int tabH = 30;
    // Both pages end with y at 14 + 6 * 22 + 11 * 27 = 443, so bottom is 453 and the page control
    // is 483 high. Adding its top of 70 and the tab row puts the buttons at 561.
    pgcMain->SetBounds(8, 70, kSpColW, bottom + tabH);
    pgcMain->SetActivePage(tabUri);
    bottom += 70 + tabH;
    PlaceButtons(bottom + 8, kSpColW);
    // Comes last, when all the controls exist.
    DoCreate();
}

TFMAPSuiiAllPrt::~TFMAPSuiiAllPrt()
{
    DoDestroy();
}

QString TFMAPSuiiAllPrt::TickSection() const
{
    // The ticks are kept per FMode, apart from the conditions, which ModeSection keeps per report
    // mode.
    return QStringLiteral("PrtSuii/") + QString::number(FMode);
}

QString TFMAPSuiiAllPrt::ModeSection(int Mode)
{
    return QStringLiteral("TFMAPSuiiAllPrt/") + QString::number(Mode);
}

int TFMAPSuiiAllPrt::SelectedYM() const
{
    // The list starts at month index FViewStartIdx, so item i is month FViewStartIdx + i. The
    // result 0 means no month is chosen, and btnPrvClick then refuses to run.
    const int i = cbxKikan->ItemIndex();
    if (i < 0 || !DM_MOSINFO)
        return 0;
    return DM_MOSINFO->AsInteger(FViewStartIdx + i, QStringLiteral("PROC_YM"));
}

void TFMAPSuiiAllPrt::Execute(int LK_Mode)
{
    FMode = LK_Mode;
    FRetKey = 0;
    SetCaption(QStringLiteral("推移表の印刷"));
    if (DM_MOSINFO)
        DM_MOSINFO->Refresh();
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    FViewStartIdx = DMQB_MASTER ? DMQB_MASTER->GetViewStartIdx() : 60;
    const QString cat = DM_CTRLINFO ? DM_CTRLINFO->AsString(QStringLiteral("CAT_NM")).trimmed() : QString();
    for (int p = 0; p < 2; ++p)
        for (int k = 0; k < 6; ++k)
            lblKey[p][k]->SetCaption(k < 5 ? QString::fromUtf16(kSpKeyTitles[k])
                                           : QStringLiteral(" ") + cat + QStringLiteral("別"));
    for (int n = 1; n <= 22; ++n) {
        bool single = false;
        QString title;
        MakeSuiiTitle(FMode + n + 50, single, title);
        // Without the blocker, clearing a tick left from an earlier showing would run ckxSuiiClick
        // in the middle of the reset. The two buttons are therefore disabled by hand below.
        const QSignalBlocker block(ckx[n]);
        ckx[n]->SetCaption(title);
        ckx[n]->SetChecked(false);
        // An unusable entry stays unticked: FormShow skips it, and EntryTicked asks for the
        // enabled state as well.
        ckx[n]->SetEnabled(IsSuiiTagUsable(n + 50));
        btnJoken[n]->SetCaption(LoadStr(985));
        btnPrv[n]->SetCaption(LoadStr(926));
        btnJoken[n]->SetEnabled(false);
        btnPrv[n]->SetEnabled(false);
        InitAPSuiiRec(FAPSuii[n - 1]);
    }
    btnPrint->SetCaption(LoadStr(973));
    btnCancel->SetCaption(LoadStr(921));
    btnSkyPDF->SetCaption(LoadStr(1011));
    btnSkyPDF->setVisible(IsPdfOpenAllowed());
    btnSkyPDF->SetEnabled(IsPdfWriterAvailable());
    {
        const QSignalBlocker block(cbxKikan);
        int index = -1;
        QStringList items;
        if (DM_MOSINFO) {
            items = ProcMonthItems(FViewStartIdx, DM_MOSINFO->Tougetu());
            // The month before today's month: the clock's today, not the
            // working date chosen at login, as the message bar tells.
            const int ymd = DateToYmd(GetToday());
            const QDate today = QDate(ymd / 10000, ymd / 100 % 100, 1);
            // addMonths carries over the year, so January gives month 12 of the year before.
            const QDate prev = today.isValid() ? today.addMonths(-1) : QDate();
            const int idx = prev.isValid() ? DM_MOSINFO->YMToProcIdx(prev.year() * 100 + prev.month()) : 0;
            // Turns the month index into a list position: index 63 with a view start of 60 is item
            // 3. A month outside the list falls back to the last item, and an empty list gives -1,
            // no selection.
            index = idx - FViewStartIdx;
            if (index < 0 || index >= items.size())
                index = items.size() - 1;
        }
        cbxKikan->SetItems(items);
        cbxKikan->SetItemIndex(index);
    }
    // The records were just reset and the combo's signals were blocked, so the chosen month is put
    // into them here, before the form appears.
    CopyPeriod();
    Show();
}

// Page 0 holds entries 1 to 11, any other value means 12 to 22. If none of them is enabled the
// page still changes but the focus is not set.
void TFMAPSuiiAllPrt::ShowPage(int Page)
{
    pgcMain->SetActivePage(Page == 0 ? tabUri : tabArari);
    for (int n = Page == 0 ? 1 : 12; n <= (Page == 0 ? 11 : 22); ++n)
        if (ckx[n]->isEnabled()) {
            ckx[n]->SetFocus();
            return;
        }
}

void TFMAPSuiiAllPrt::FormShow(TObject* Sender)
{
    TFMAPAllPrtBase::FormShow(Sender);
    pgcMain->SetActivePage(tabUri);
    // Execute has cleared all ticks, so setting a stored one is a real change: it fires toggled,
    // which enables the buttons and loads the conditions.
    for (int n = 1; n <= 22; ++n)
        if (ckx[n]->isEnabled())
            ckx[n]->SetChecked(ReadCompanyIni(TickSection(), QStringLiteral("Suii%1").arg(n + 50)).trimmed() ==
                               QLatin1String("1"));
    cbxKikan->SetFocus();
}

void TFMAPSuiiAllPrt::CopyPeriod()
{
    const int ym = SelectedYM();
    for (TAPSuiiRec& r : FAPSuii)
        r.LK_SelectYM = ym;
}

void TFMAPSuiiAllPrt::cbxKikanChange()
{
    CopyPeriod();
}

// Brings a stored code to the width of its key kind: tag 57 turns "5" into "005", tag 51 turns
// "123" into "000123". Width 0 marks codes kept as text, merely trimmed. Text that is not a number
// becomes empty, which leaves that bound blank.
QString TFMAPSuiiAllPrt::FormatSuiiCode(int Tag, bool SecondKey, const QString& Code)
{
    const QString t = Code.trimmed();
    int digits = 0;
    if (!SecondKey) {
        switch (Tag) {
        case 55: case 56: case 66: case 67: digits = 0; break;
        case 57: case 60: case 61: case 68: case 71: case 72: digits = 3; break;
        default: digits = 6; break;
        }
    } else {
        switch (Tag) {
        case 52: case 63: digits = 6; break;
        case 53: case 54: case 59: case 64: case 65: case 70: digits = 3; break;
        case 56: case 67: digits = 0; break;
        default: return QString(); // a single-key table has no second key
        }
    }
    if (t.isEmpty() || digits == 0)
        return t;
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok)
        return QString();
    // The width is a minimum, so a longer number is not cut.
    return digits == 6 ? QString::asprintf("%6.6d", v) : QString::asprintf("%3.3d", v);
}

// Reads the stored conditions over the record in memory. For a single-key table the second-key
// bounds come out empty, whatever was stored.
void TFMAPSuiiAllPrt::LoadRecord(int No)
{
    const int tag = No + 50;
    TAPSuiiRec& r = RecOf(tag);
    QBSuii::ReadSuiiConditions(ModeSection(FMode + tag), r, 0);
    StrToFixed(r.LK_CodeStart1, 16, FormatSuiiCode(tag, false, FixedToStr(r.LK_CodeStart1)));
    StrToFixed(r.LK_CodeEnd1, 16, FormatSuiiCode(tag, false, FixedToStr(r.LK_CodeEnd1)));
    StrToFixed(r.LK_CodeStart2, 16, FormatSuiiCode(tag, true, FixedToStr(r.LK_CodeStart2)));
    StrToFixed(r.LK_CodeEnd2, 16, FormatSuiiCode(tag, true, FixedToStr(r.LK_CodeEnd2)));
    // Repeated after the read so that the record carries the month chosen on this form.
    CopyPeriod();
}

// Unticking disables the buttons but keeps the record; ticking again reloads it from the store.
void TFMAPSuiiAllPrt::ckxSuiiClick(int No)
{
    const bool on = ckx[No]->Checked() && ckx[No]->isEnabled();
    btnJoken[No]->SetEnabled(on);
    btnPrv[No]->SetEnabled(on);
    if (on)
        LoadRecord(No);
}

void TFMAPSuiiAllPrt::btnJokenClick(int No)
{
    const int mode = FMode + No + 50;
    // The dialog edits a copy, so a cancel leaves the entry's record as it was.
    TAPSuiiRec r = FAPSuii[No - 1];
    bool ok = false;
    if (SuiiAllCondFunc()) {
        ok = SuiiAllCondFunc()(this, mode, r);
    } else {
        std::unique_ptr<TFMQBAPSUII> d(new TFMQBAPSUII(this));
        d->SetMenuString(MenuString());
        ok = d->Execute(mode, r, false);
    }
    if (!ok)
        return;
    FAPSuii[No - 1] = r;
    // Stored at once under the section LoadRecord reads, so the edit survives unticking and
    // ticking again.
    QBSuii::WriteSuiiConditions(ModeSection(mode), r);
}

void TFMAPSuiiAllPrt::btnPrvClick(int No)
{
    if (!MayOutput() || SelectedYM() == 0)
        return;
    CopyPeriod();
    // The lambda below holds this copy by reference, so it must have run before the method
    // returns.
    const TAPSuiiRec r = FAPSuii[No - 1];
    PrintWithPreview(true, [this, No, &r] {
        std::unique_ptr<TFMQBPRSuii> p(TFMQBPR_001::Create<TFMQBPRSuii>(this));
        p->SetMenuString(MenuString());
        p->Execute(FMode + No + 50, r);
    });
    // The keys go on from the button that opened the preview.
    if (isVisible())
        btnPrv[No]->SetFocus();
}

bool TFMAPSuiiAllPrt::btnPrintClick()
{
    return RunPrint();
}

void TFMAPSuiiAllPrt::btnSkyPDFClick()
{
    RunPdf();
}

bool TFMAPSuiiAllPrt::EntryTicked(int No) const
{
    return ckx[No]->Checked() && ckx[No]->isEnabled();
}

// Seq and Titles go in and out: each printed table continues the log number and the title list of
// the one before.
bool TFMAPSuiiAllPrt::RunEntry(int No, std::int64_t& Seq, QString& Titles)
{
    const TAPSuiiRec r = FAPSuii[No - 1];
    std::unique_ptr<TFMQBPRSuii> p(TFMQBPR_001::Create<TFMQBPRSuii>(this));
    p->SetMenuString(MenuString());
    p->SetLogSeq(Seq);
    p->TitleList()->SetCommaText(Titles);
    const int done = p->Execute(FMode + No + 50, r);
    // A table without rows prints nothing and the run goes on; a cancelled
    // or failed one ends it with nothing stored.
    if (done < 0)
        return false;
    // With 0 both stay untouched, so an empty table leaves no trace for the next entry.
    if (done > 0) {
        Seq = p->LogSeq();
        Titles = p->TitleList()->CommaText();
    }
    return true;
}

// Saves all 22 ticks, the cleared ones as "0", so that the next FormShow does not bring back old
// ones.
void TFMAPSuiiAllPrt::AfterRun(int ProcYM)
{
    for (int n = 1; n <= 22; ++n)
        WriteCompanyIni(TickSection(), QStringLiteral("Suii%1").arg(n + 50),
                        ckx[n]->Checked() ? QStringLiteral("1") : QStringLiteral("0"));
    MarkMonths(ProcYM);
    FRetKey = 13;
}

bool TFMAPSuiiAllPrt::MarkMonths(int ProcYM)
{
    return StoreMarks([ProcYM](TFDConnection* Conn) {
        const int maxSuii =
            Conn->ExecSQLScalar(QStringLiteral("SELECT MAX(KND_PRT_SUII) AS MAX_SUII FROM QB_MOSINFO"), {}).toInt();
        // With a month still at 1 every month up to the chosen one is
        // marked; otherwise only the chosen month.
        const int start = maxSuii == 1 ? 0 : ProcYM;
        // With equal bounds BETWEEN hits just the chosen month. After the first marking the
        // maximum is 2, so later runs no longer reach back to earlier months.
        Conn->ExecSQL(QStringLiteral("UPDATE QB_MOSINFO SET KND_PRT_SUII = 2 WHERE PROC_YM BETWEEN :START_YM AND :END_YM"),
                      {start, ProcYM});
    });
}

void TFMAPSuiiAllPrt::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // Tested before the month list and the base class, so F6 changes the page even while the list
    // has the focus. Setting Key to 0 marks it as used.
    if (Key == VK_F6 && Shift.Empty()) {
        // The other page, the focus on its first usable table.
        Key = 0;
        ShowPage(pgcMain->ActivePage() == tabUri ? 1 : 0);
        return;
    }
    // The month list opens on the first paging or arrow key and pages in
    // its list after that, as the other month lists do.
    if (cbxKikan && cbxKikan->hasFocus() && ComboNavigationKey(cbxKikan, Key, Shift))
        return;
    TFMAPAllPrtBase::FormKeyDown(Sender, Key, Shift);
}
