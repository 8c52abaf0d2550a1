#include "core/TDM_MOSINFO.h"

#include "controls/ssMessageDialog.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/Classes.h"
#include "util/ssWareki.h"

#include <QDate>
#include <algorithm>
#include <array>
#include <cstdlib>

TDM_MOSINFO* DM_MOSINFO = nullptr;

namespace {

// The columns of QB_MOSINFO in the order the cache keeps them. The names
// are also the only identifiers that reach SQL text.
constexpr std::array<const char*, 11> kMosInfoColumns = {
    "PROC_IDX", "PROC_YM", "ST_YMD", "ED_YMD", "MOS_CNT", "CLOSE_DAY",
    "KND_CMTXACC", "KND_CMTXRPT", "KND_PRT_GEPPO", "KND_PRT_SUII", "KND_DECISION"};
static_assert(kMosInfoColumns.size() == 11, "TMosRow::Ints holds every column");
enum TMosInfoCol { mcProcIdx, mcProcYm, mcStYmd, mcEdYmd, mcMosCnt, mcCloseDay };

constexpr int kMosInfoRowCount = 84;
constexpr int kMosInfoCurrentIdx = 60;
constexpr int kMosInfoErrorCode = 698;

int mosInfoColumnIndex(const QString& Column)
{
    for (std::size_t i = 0; i < kMosInfoColumns.size(); ++i)
        if (Column.compare(QLatin1String(kMosInfoColumns[i]), Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    throw EDatabaseError(QStringLiteral("QB_MOSINFO: no column %1").arg(Column));
}

QDate mosInfoYmdToDate(int Ymd)
{
    return QDate(Ymd / 10000, Ymd / 100 % 100, Ymd % 100);
}

int mosInfoDateToYmd(const QDate& d)
{
    return d.isValid() ? d.year() * 10000 + d.month() * 100 + d.day() : 0;
}

// yyyymm plus Months calendar months.
int mosInfoAddMonths(int Ym, int Months)
{
    const int serial = (Ym / 100) * 12 + (Ym % 100 - 1) + Months;
    const int year = serial >= 0 ? serial / 12 : -((-serial + 11) / 12);
    return year * 100 + (serial - year * 12) + 1;
}

int mosInfoMonthsBetween(int FromYm, int ToYm)
{
    return (ToYm / 100 - FromYm / 100) * 12 + (ToYm % 100 - FromYm % 100);
}

// A day shifted by Months calendar months: a month's last day stays the last
// day, any other day is clamped into the shorter month.
int mosInfoShiftYmd(int Ymd, int Months)
{
    const QDate d = mosInfoYmdToDate(Ymd);
    if (!d.isValid())
        return 0;
    const int ym = mosInfoAddMonths(d.year() * 100 + d.month(), Months);
    const QDate first(ym / 100, ym % 100, 1);
    if (!first.isValid())
        return 0;
    const int day = d.day() == d.daysInMonth() ? first.daysInMonth() : std::min(d.day(), first.daysInMonth());
    return mosInfoDateToYmd(QDate(first.year(), first.month(), day));
}

TMosInfoErrorHook& mosInfoErrorHook()
{
    static TMosInfoErrorHook hook;
    return hook;
}

void mosInfoDefaultError(const QString& Msg, int ErrorCode)
{
    // Closing the main window is left to the hook the main program
    // installs; the data module knows no window.
    TssMessageDialog dlg(nullptr);
    dlg.Title = QStringLiteral("エラー");
    dlg.Msg = Msg;
    dlg.ErrorCode = ErrorCode;
    dlg.IconType = mtError;
    dlg.SetButtons({dbkOk});
    dlg.DefaultButton = dbkOk;
    dlg.Execute();
}

} // namespace

void SetMosInfoErrorHook(TMosInfoErrorHook Hook)
{
    mosInfoErrorHook() = std::move(Hook);
}

TDM_MOSINFO::TDM_MOSINFO(TComponent* AOwner) : TDM_001(AOwner)
{
    qryMosInfo = new TFDQuery(this);
    qryMosInfo->SetName(QStringLiteral("qryMosInfo"));
    QStringList cols;
    for (const char* c : kMosInfoColumns)
        cols << QLatin1String(c);
    qryMosInfo->SQL->Text = QStringLiteral("SELECT %1 FROM QB_MOSINFO ORDER BY PROC_YM").arg(cols.join(QStringLiteral(", ")));
    DataModuleCreate(this);
}

TDM_MOSINFO::~TDM_MOSINFO()
{
    DataModuleDestroy(this);
}

void TDM_MOSINFO::Refresh()
{
    std::vector<TMosRow> rows;
    try {
        qryMosInfo->Close();
        qryMosInfo->Open();
        rows.reserve(static_cast<std::size_t>(qryMosInfo->RecordCount()));
        for (qryMosInfo->First(); !qryMosInfo->Eof(); qryMosInfo->Next()) {
            TMosRow row;
            for (std::size_t i = 0; i < kMosInfoColumns.size(); ++i) {
                const QVariant v = qryMosInfo->Fields(static_cast<int>(i))->GetValue();
                row.Ints[i] = v.isNull() ? 0 : v.toInt();
            }
            rows.push_back(std::move(row));
        }
        qryMosInfo->Close();
    } catch (const Exception&) {
        qryMosInfo->Close();
        const TMosInfoErrorHook& hook = mosInfoErrorHook();
        const QString msg = QStringLiteral("処理月情報の読み込みに失敗しました");
        if (hook)
            hook(msg, kMosInfoErrorCode);
        else
            mosInfoDefaultError(msg, kMosInfoErrorCode);
        throw;
    }

    FRows = std::move(rows);
    FIdxToRow.assign(kMosInfoRowCount + 1, -1);
    FMinIdx = 0;
    FMaxIdx = 0;
    for (std::size_t r = 0; r < FRows.size(); ++r) {
        const int idx = RowInt(FRows[r], mcProcIdx);
        if (idx < 1 || idx > kMosInfoRowCount)
            continue;
        FIdxToRow[static_cast<std::size_t>(idx)] = static_cast<int>(r);
        FMinIdx = FMinIdx == 0 ? idx : std::min(FMinIdx, idx);
        FMaxIdx = std::max(FMaxIdx, idx);
    }
    FActive = true;

    // The fiscal year's last month: searching from the newest month
    // backwards, the first month counted 12th of its year. A month counted
    // 1st starts a fiscal year, so the month before it ends one (a year
    // shortened by a change of the closing month has no 12th); when the
    // search runs out, the newest month stands for it.
    FKessanTuki = 0;
    FSimebi1 = 0;
    FSimebi2 = 0;
    if (FRows.empty())
        return;
    const TMosRow* closing = &FRows.back();
    for (std::size_t r = FRows.size(); r-- > 0;) {
        const int cnt = RowInt(FRows[r], mcMosCnt);
        if (cnt == 12) {
            closing = &FRows[r];
            break;
        }
        if (cnt == 1) {
            if (r > 0)
                closing = &FRows[r - 1];
            break;
        }
    }
    FKessanTuki = RowInt(*closing, mcEdYmd) / 100 % 100;
    FSimebi2 = RowInt(*closing, mcCloseDay);
    for (std::size_t r = FRows.size(); r-- > 0;) {
        if (RowInt(FRows[r], mcMosCnt) != 12) {
            FSimebi1 = RowInt(FRows[r], mcCloseDay);
            break;
        }
    }
}

const TDM_MOSINFO::TMosRow* TDM_MOSINFO::RowOf(int ProcIdx) const
{
    if (ProcIdx < 1 || ProcIdx >= static_cast<int>(FIdxToRow.size()))
        return nullptr;
    const int r = FIdxToRow[static_cast<std::size_t>(ProcIdx)];
    return r < 0 ? nullptr : &FRows[static_cast<std::size_t>(r)];
}

int TDM_MOSINFO::RowInt(const TMosRow& Row, int Col) const
{
    return Row.Ints[static_cast<std::size_t>(Col)];
}

// A month that is not stored takes the shape of the stored month a whole
// number of years away (nearest first): same closing day, same place in the
// fiscal year, dates moved by those years. Without one (fewer than twelve
// months stored) the nearest stored month is moved by the months between.
int TDM_MOSINFO::ExtrapolatedInt(int ProcIdx, int Col) const
{
    if (Col == mcProcIdx)
        return ProcIdx;
    if (FRows.empty() || FMaxIdx == 0)
        return 0;
    const TMosRow* base = nullptr;
    int months = 0;
    for (int k = 1; k <= kMosInfoRowCount / 12 + 1 && !base; ++k) {
        for (int sign : {1, -1}) {
            // Towards the stored range first.
            const int dir = ProcIdx > FMaxIdx ? sign : -sign;
            if (const TMosRow* row = RowOf(ProcIdx - dir * 12 * k)) {
                base = row;
                months = dir * 12 * k;
                break;
            }
        }
    }
    if (!base) {
        const int nearest = ProcIdx > FMaxIdx ? FMaxIdx : FMinIdx;
        base = RowOf(nearest);
        months = ProcIdx - nearest;
        if (!base)
            return 0;
    }
    switch (Col) {
    case mcProcYm:
        return mosInfoAddMonths(RowInt(*base, mcProcYm), months);
    case mcEdYmd:
        return mosInfoShiftYmd(RowInt(*base, mcEdYmd), months);
    case mcStYmd: {
        // The day after the month before ends: keeps the months gapless.
        const TMosRow* prev = RowOf(ProcIdx - 1);
        const int prevEd = prev ? RowInt(*prev, mcEdYmd) : ExtrapolatedInt(ProcIdx - 1, mcEdYmd);
        const QDate d = mosInfoYmdToDate(prevEd);
        return d.isValid() ? mosInfoDateToYmd(d.addDays(1)) : 0;
    }
    case mcMosCnt:
    case mcCloseDay:
        // Used by the fiscal-year functions; AsInteger answers 0 for these.
        return RowInt(*base, Col);
    default:
        return 0;
    }
}

int TDM_MOSINFO::AsInteger(int ProcIdx, const QString& Column) const
{
    const int col = mosInfoColumnIndex(Column);
    if (const TMosRow* row = RowOf(ProcIdx))
        return RowInt(*row, col);
    if (col == mcProcIdx || col == mcProcYm || col == mcStYmd || col == mcEdYmd)
        return ExtrapolatedInt(ProcIdx, col);
    return 0;
}

QString TDM_MOSINFO::AsString(int ProcIdx, const QString& Column) const
{
    return QString::number(AsInteger(ProcIdx, Column));
}

int TDM_MOSINFO::Tougetu() const
{
    // The month rows move with every monthly update, so the current open
    // month always has the same index.
    return kMosInfoCurrentIdx;
}

int TDM_MOSINFO::YMToProcIdx(int Ym) const
{
    if (FRows.empty() || FMaxIdx == 0 || Ym % 100 < 1 || Ym % 100 > 12 || Ym / 100 < 1)
        return 0;
    for (const TMosRow& row : FRows)
        if (RowInt(row, mcProcYm) == Ym)
            return RowInt(row, mcProcIdx);
    const TMosRow* first = RowOf(FMinIdx);
    const TMosRow* last = RowOf(FMaxIdx);
    if (Ym < RowInt(*first, mcProcYm))
        return FMinIdx + mosInfoMonthsBetween(RowInt(*first, mcProcYm), Ym);
    return FMaxIdx + mosInfoMonthsBetween(RowInt(*last, mcProcYm), Ym);
}

int TDM_MOSINFO::DateToProcIdx(int Ymd) const
{
    if (FRows.empty() || FMaxIdx == 0 || !mosInfoYmdToDate(Ymd).isValid())
        return 0;
    for (const TMosRow& row : FRows)
        if (RowInt(row, mcStYmd) <= Ymd && Ymd <= RowInt(row, mcEdYmd))
            return RowInt(row, mcProcIdx);
    // Outside the stored months: start at the month named like the date and
    // step to the one whose period holds it (a closing day before the month
    // end puts the last days into the next month).
    int idx = YMToProcIdx(Ymd / 100);
    for (int guard = 0; guard < 4; ++guard) {
        if (Ymd < AsInteger(idx, QStringLiteral("ST_YMD")))
            --idx;
        else if (Ymd > AsInteger(idx, QStringLiteral("ED_YMD")))
            ++idx;
        else
            break;
    }
    return idx;
}

int TDM_MOSINFO::GetKisyuIndex(int ProcIdx) const
{
    const TMosRow* row = RowOf(ProcIdx);
    const int cnt = row ? RowInt(*row, mcMosCnt) : ExtrapolatedInt(ProcIdx, mcMosCnt);
    return ProcIdx - cnt + 1;
}

int TDM_MOSINFO::GetKessanIndex(int ProcIdx) const
{
    auto mosCnt = [this](int idx) {
        const TMosRow* row = RowOf(idx);
        return row ? RowInt(*row, mcMosCnt) : ExtrapolatedInt(idx, mcMosCnt);
    };
    // The year runs on while the next month counts one more; a year
    // shortened by a change of the closing month ends before its 12th.
    int idx = ProcIdx;
    for (int guard = 0; guard < 12 && mosCnt(idx) < 12 && mosCnt(idx + 1) == mosCnt(idx) + 1; ++guard)
        ++idx;
    return idx;
}

int TDM_MOSINFO::GetKisyuYMD(int ProcIdx) const
{
    return AsInteger(GetKisyuIndex(ProcIdx), QStringLiteral("ST_YMD"));
}

int TDM_MOSINFO::GetKessanYMD(int ProcIdx) const
{
    return AsInteger(GetKessanIndex(ProcIdx), QStringLiteral("ED_YMD"));
}

void TDM_MOSINFO::SetProcYMList(int First, int Last, TStrings* List) const
{
    if (!List)
        return;
    if (First > Last)
        std::swap(First, Last);
    List->Clear();
    for (int idx = First; idx <= Last; ++idx)
        List->Add(ProcYMText(idx));
}

QString TDM_MOSINFO::ProcYMText(int ProcIdx) const
{
    const int ym = AsInteger(ProcIdx, QStringLiteral("PROC_YM"));
    const QDate d(ym / 100, ym % 100, 1);
    return d.isValid() ? FormatWareki(QStringLiteral("ze\"年\"zm\"月\""), ssQDateToDateTime(d)) : QString();
}

void MakeMosInfoRows(TFDConnection* Conn, int KessanTuki, int CloseDay, int FirstOpenYm, int YearEndCloseDay)
{
    if (!Conn)
        throw Exception(QStringLiteral("MakeMosInfoRows: no connection"));
    if (YearEndCloseDay < 0)
        YearEndCloseDay = CloseDay;
    if (KessanTuki < 1 || KessanTuki > 12 || CloseDay < 0 || CloseDay > 28 || YearEndCloseDay > 28
        || FirstOpenYm % 100 < 1 || FirstOpenYm % 100 > 12 || FirstOpenYm / 100 < 1900)
        throw Exception(QStringLiteral("MakeMosInfoRows: invalid month settings (%1, %2, %3, %4)")
                            .arg(KessanTuki)
                            .arg(CloseDay)
                            .arg(FirstOpenYm)
                            .arg(YearEndCloseDay));

    // Last day of the month ym under its closing day.
    auto endOf = [&](int ym) {
        const int month = ym % 100;
        const int close = month == KessanTuki ? YearEndCloseDay : CloseDay;
        const QDate first(ym / 100, month, 1);
        return mosInfoDateToYmd(QDate(first.year(), first.month(), close == 0 ? first.daysInMonth() : close));
    };
    const int startMonth = KessanTuki % 12 + 1;

    const bool ownTx = !Conn->InTransaction();
    if (ownTx)
        Conn->StartTransaction();
    try {
        Conn->ExecSQL(QStringLiteral("DELETE FROM QB_MOSINFO"));
        for (int idx = 1; idx <= kMosInfoRowCount; ++idx) {
            const int ym = mosInfoAddMonths(FirstOpenYm, idx - kMosInfoCurrentIdx);
            const int month = ym % 100;
            const int close = month == KessanTuki ? YearEndCloseDay : CloseDay;
            const int edYmd = endOf(ym);
            const QDate prevEnd = mosInfoYmdToDate(endOf(mosInfoAddMonths(ym, -1)));
            const int stYmd = mosInfoDateToYmd(prevEnd.addDays(1));
            const int mosCnt = (month - startMonth + 12) % 12 + 1;
            Conn->ExecSQL(QStringLiteral("INSERT INTO QB_MOSINFO (PROC_IDX, PROC_YM, ST_YMD, ED_YMD, MOS_CNT, "
                                         "CLOSE_DAY, KND_CMTXACC, KND_CMTXRPT, KND_PRT_GEPPO, KND_PRT_SUII, "
                                         "KND_DECISION) VALUES (:PROC_IDX, :PROC_YM, :ST_YMD, :ED_YMD, :MOS_CNT, "
                                         ":CLOSE_DAY, 1, 1, 0, 0, :KND_DECISION)"),
                          {idx, ym, stYmd, edYmd, mosCnt, close, idx < kMosInfoCurrentIdx ? 1 : 0});
        }
        // The first month of use, unless the company already has one.
        Conn->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET QB_START_YM = :YM "
                                     "WHERE REC_NO = 1 AND (QB_START_YM IS NULL OR QB_START_YM = 0)"),
                      {FirstOpenYm});
        if (ownTx)
            Conn->Commit();
    } catch (...) {
        if (ownTx)
            Conn->Rollback();
        throw;
    }
}
