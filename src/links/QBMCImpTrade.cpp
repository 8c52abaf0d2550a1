/*
 * Runs the trade import as one modal chain: the import module lists the files and counts their
 * contents, the notice window asks whether to go on, and the import screen then works on that same
 * module. The controller holds the module only for the length of Execute and passes it on as a
 * borrowed pointer. A running flag and two replaceable hooks are shared by all controller
 * instances. Answers travel as key-like numbers, of which 13 alone lets the flow continue after a
 * notice.
 */
#include "links/QBMCImpTrade.h"

#include "controls/ssStringGrid.h"
#include "links/QBCFImpTrade.h"
#include "links/QBDMImpTrade.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBTextUtils.h"
#include "util/ssWareki.h"

#include <memory>

namespace {

// Shared by all instances, so a second controller is held off as well as a second call on the same
// one.
bool ImpTradeRunning = false;
TFMQBMCImpTrade::TNoticeFunc ImpTradeNoticeFunc;
TFMQBMCImpTrade::TScreenFunc ImpTradeScreenFunc;

// Expects a date number above zero; Rows tests each bound before it calls this.
QString ImpTradeEra(int Ymd)
{
    return FormatWareki(QStringLiteral("gggze\"年\"zm\"月\"zd\"日\""), YmdToDate(Ymd));
}

} // namespace

// ---- notice window -------------------------------------------------------------------

TFMQBWNImpTrade::TFMQBWNImpTrade(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBWNImpTrade"));
    setProperty("QBClassName", QStringLiteral("TFMQBWNImpTrade"));
    SetCaption(QStringLiteral("お知らせ"));
    Position = TPosition::poScreenCenter;
    SetClientSize(520, 300);
    auto* l1 = new TLabel(this, this);
    l1->SetCaption(QStringLiteral(" 以下の取引データが届いています。"));
    l1->SetBounds(12, 12, 496, 22);
    sgrKind = new TssStringGrid(this, this);
    sgrKind->SetName(QStringLiteral("sgrKind"));
    sgrKind->SetFixedCols(0);
    sgrKind->SetFixedRows(1);
    sgrKind->SetColCount(2);
    sgrKind->SetColWidths(0, 140);
    sgrKind->SetColWidths(1, 350);
    sgrKind->setGeometry(12, 40, 496, 150);
    // The heading: dark green with white captions.
    sgrKind->SetRowColor(0, TColor(0x305909));
    TFont head = sgrKind->RowFont(0);
    head.Color = clWhite;
    sgrKind->SetRowFont(0, head);
    auto* l2 = new TLabel(this, this);
    l2->SetCaption(QStringLiteral(" この取引データの読み込みを開始します。"));
    l2->SetBounds(12, 200, 496, 22);
    btnOK = new TButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("ＯＫ"));
    btnOK->setGeometry(280, 250, 110, 30);
    btnCancel = new TButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
    btnCancel->setGeometry(398, 250, 110, 30);
    btnOK->OnClick = [this](TObject*) {
        FKey = 13;
        Close();
    };
    btnCancel->OnClick = [this](TObject*) {
        FKey = 3;
        Close();
    };
    // Comes after the controls are built, so that whatever creation triggers finds them in place.
    DoCreate();
}

TFMQBWNImpTrade::~TFMQBWNImpTrade()
{
    DoDestroy();
}

// Builds one row per family with a count above zero, in the fixed order of the table below. Name
// and date text are joined by a tab, which Execute splits again. A missing bound is left out: with
// a start of 0 and an end of 20240405 the row holds just the end date, without the "～"; with a
// start alone it ends on the "～".
QStringList TFMQBWNImpTrade::Rows(const TCount_Rec& R)
{
    QStringList rows;
    const struct {
        int Cnt, Sd, Ed;
        const char16_t* Name;
    } fams[] = {{R.CntUR, R.SD_UR, R.ED_UR, u"売上"},
                {R.CntSI, R.SD_SI, R.ED_SI, u"仕入"},
                {R.CntRCV, R.SD_RCV, R.ED_RCV, u"入金"},
                {R.CntPAY, R.SD_PAY, R.ED_PAY, u"支払"}};
    for (const auto& f : fams) {
        if (f.Cnt <= 0)
            continue;
        QString d;
        if (f.Sd > 0)
            d = ImpTradeEra(f.Sd) + QStringLiteral("～");
        if (f.Ed > 0)
            d += ImpTradeEra(f.Ed);
        rows << QString::fromUtf16(f.Name) + QLatin1Char('\t') + d;
    }
    return rows;
}

Word TFMQBWNImpTrade::Execute(const TCount_Rec& LK_Rec)
{
    // Reset on each call, so closing the window without a button counts as cancel and an earlier
    // OK is not answered again.
    FKey = 3;
    const QStringList rows = Rows(LK_Rec);
    // One heading row plus the data rows, and at least one row under the fixed heading even when
    // Rows is empty: 0 rows give 2, 3 rows give 4.
    sgrKind->SetRowCount(std::max<int>(2, int(rows.size()) + 1));
    sgrKind->SetCells(0, 0, QStringLiteral("取引データの種類"));
    sgrKind->SetCells(1, 0, QStringLiteral("伝票日付"));
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList c = rows[i].split(QLatin1Char('\t'));
        sgrKind->SetCells(0, i + 1, c.value(0));
        sgrKind->SetCells(1, i + 1, c.value(1));
    }
    ShowModal();
    return FKey;
}

void TFMQBWNImpTrade::FormActivate(TObject* Sender)
{
    TFMWGPR_031::FormActivate(Sender);
    // After the base activation, so that the focus ends on OK whatever the base has done with it.
    btnOK->setFocus();
}

// ---- controller ----------------------------------------------------------------------

void TFMQBMCImpTrade::SetNoticeFunc(TNoticeFunc Func)
{
    // An empty function brings the built-in notice window back, because the callers test the hook
    // before using it.
    ImpTradeNoticeFunc = std::move(Func);
}

void TFMQBMCImpTrade::SetScreenFunc(TScreenFunc Func)
{
    ImpTradeScreenFunc = std::move(Func);
}

bool TFMQBMCImpTrade::IsRunning()
{
    return ImpTradeRunning;
}

TFMQBMCImpTrade::TFMQBMCImpTrade(TComponent* AOwner) : TFMWGPR_041(AOwner)
{
    SetName(QStringLiteral("FMQBMCImpTrade"));
    setProperty("QBClassName", QStringLiteral("TFMQBMCImpTrade"));
    DoCreate();
}

TFMQBMCImpTrade::~TFMQBMCImpTrade()
{
    DoDestroy();
}

// Needs DMIMPTRADE to be set already; it creates no module and answers 3 without one. Execute does
// not call it but takes the same steps itself, because it must tell "nothing to read" from
// "cancelled". A change to the notice step belongs in both.
int TFMQBMCImpTrade::DispInfo()
{
    if (!DMIMPTRADE)
        return 3;
    if (DMIMPTRADE->MakeFileList() <= 0)
        return 3;
    TCount_Rec count;
    if (!DMIMPTRADE->PreCheckCSV(count) || count.CntTotal <= 0)
        return 3;
    if (ImpTradeNoticeFunc)
        return ImpTradeNoticeFunc(count);
    std::unique_ptr<TFMQBWNImpTrade> w(new TFMQBWNImpTrade(this));
    w->SetMenuString(MenuString());
    return w->Execute(count);
}

void TFMQBMCImpTrade::Execute(bool IsCheckOnly, const QString& /*MyButton*/)
{
    if (ImpTradeRunning)
        return;
    ImpTradeRunning = true;
    // Clears the flag on every way out, an exception included. It is declared before the module's
    // owner and so destroyed after it: the flag still stands while the module is being freed.
    struct Restore {
        ~Restore() { ImpTradeRunning = false; }
    } restore;
    // The unique_ptr frees the module at the end of the call; DMIMPTRADE only borrows it and is
    // reset before the normal returns.
    std::unique_ptr<TDMQBImpTrade> dm(new TDMQBImpTrade(this));
    DMIMPTRADE = dm.get();
    bool open = false;
    const int files = DMIMPTRADE->MakeFileList();
    if (files > 0) {
        TCount_Rec count;
        if (DMIMPTRADE->PreCheckCSV(count) && count.CntTotal > 0) {
            int answer = 0;
            if (ImpTradeNoticeFunc) {
                answer = ImpTradeNoticeFunc(count);
            } else {
                std::unique_ptr<TFMQBWNImpTrade> w(new TFMQBWNImpTrade(this));
                w->SetMenuString(MenuString());
                answer = w->Execute(count);
            }
            // A declined notice ends the flow for the menu too, although the menu opens the screen
            // when there is nothing to announce.
            if (answer != 13) {
                DMIMPTRADE = nullptr;
                return;
            }
            open = true;
        } else {
            // No countable data: a start from the menu still opens the screen, a start-up check
            // does not.
            open = !IsCheckOnly;
        }
    } else {
        open = !IsCheckOnly;
    }
    if (open) {
        if (ImpTradeScreenFunc) {
            ImpTradeScreenFunc(DMIMPTRADE, MenuString());
        } else {
            std::unique_ptr<TFMQBCFImpTrade> f(new TFMQBCFImpTrade(this));
            f->SetMenuString(MenuString());
            f->Execute(DMIMPTRADE, true);
        }
    }
    DMIMPTRADE = nullptr;
}
