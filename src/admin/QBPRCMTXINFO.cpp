/*
 * Composes the printed list of consumption tax settings from the control data and the period data.
 * Execute sets the title and runs the list; BuildLines writes the lines. BuildLines first has
 * CurrentProcIdx find the period in use, since the accounting method is read per period. The small
 * name and format functions return empty text for values they do not know, so such a setting
 * prints as a blank and does not stop the list.
 */
#include "admin/QBPRCMTXINFO.h"

#include "core/TDMQB_MASTER.h"
#include "util/TDM_001.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/FormatFloat.h"
#include "shell/QBTextUtils.h"
#include "util/ssDate.h"
#include "util/ssWareki.h"

#include <QDate>

TFMQBPRCMTX::TFMQBPRCMTX(TComponent* AOwner) : TQBPRSettingsList(AOwner) { SetName(QStringLiteral("FMQBPRCMTX")); }

TFMQBPRCMTX::~TFMQBPRCMTX() { DoDestroy(); }

Word TFMQBPRCMTX::Execute()
{
    // Execute returns 0 unless RetKey is changed while the list runs.
    RetKey = 0;
    SetListTitle(QStringLiteral("消費税情報"));
    RunList();
    return RetKey;
}

// Finds the period of the latest activity. The last processing date decides if it lies after the
// start of period 62; otherwise the newest slip date in the two slip tables does. The result is
// never taken from before the start of period 60.
int TFMQBPRCMTX::CurrentProcIdx()
{
    const int start = DM_MOSINFO->AsInteger(60, QStringLiteral("ST_YMD"));
    DM_CTRLINFO->Refresh();
    const int lastProc = DM_CTRLINFO->AsInteger(QStringLiteral("LAST_PROC_YMD"));
    int latest = 0;
    if (DM_MOSINFO->AsInteger(62, QStringLiteral("ST_YMD")) < lastProc) {
        latest = lastProc;
    } else {
        TFDConnection* conn = FDManager()->FindConnection(DMConnectionName());
        int ur = 0, si = 0;
        if (conn) {
            // MAX over no rows is NULL and reads as 0. With no slips in either table, or no
            // connection, both stay 0 and the start date is used.
            ur = conn->ExecSQLScalar(QStringLiteral("SELECT MAX(TRD_YMD) FROM QB_URDENPYO WHERE TRD_YMD >= :S"), {start}).toInt();
            si = conn->ExecSQLScalar(QStringLiteral("SELECT MAX(TRD_YMD) FROM QB_SIDENPYO WHERE TRD_YMD >= :S"), {start}).toInt();
        }
        latest = std::max(ur, si);
        if (latest == 0)
            latest = start;
    }
    return latest < start ? 60 : DM_MOSINFO->DateToProcIdx(latest);
}

QString TFMQBPRCMTX::ZeiKeiriName(int Kind)
{
    switch (Kind) {
    case 1:
        return QStringLiteral("税抜き経理");
    case 2:
        return QStringLiteral("税込み経理");
    default:
        return QString();
    }
}

QString TFMQBPRCMTX::TennkaName(int Kind)
{
    switch (Kind) {
    case 1:
        return QStringLiteral("外税納品時転嫁");
    case 2:
        return QStringLiteral("内税");
    case 3:
        return QStringLiteral("外税請求時一括転嫁");
    default:
        return QString();
    }
}

QString TFMQBPRCMTX::HasuName(int Kind)
{
    static const char16_t* const names[] = {u"円未満切り捨て",   u"円未満四捨五入",   u"円未満切り上げ",
                                            u"10円未満切り捨て", u"10円未満四捨五入", u"10円未満切り上げ"};
    // Kinds count from 1 and the table from 0: kind 2 reads names[1]. The range test keeps other
    // values off the array.
    return Kind >= 1 && Kind <= 6 ? QString::fromUtf16(names[Kind - 1]) : QString();
}

QString TFMQBPRCMTX::EraDateText(int Ymd)
{
    // These two values stand for no date and print blank; other numbers that form no real date end
    // up blank at the check below.
    if (Ymd == 0 || Ymd == 99999999)
        return QString();
    const TssDate d = TssDate::CreateFromSeirekiINT(Ymd);
    return d.IsGoodYMD() ? FormatEraDate(d.DateTime()) : QString();
}

QString TFMQBPRCMTX::RateText(int Rate)
{
    // Rates are held in hundredths of a percent: 800 prints as 8.0. The value 10000 marks an empty
    // slot, while a rate of 0 still prints as 0.0.
    if (Rate == 10000)
        return QString();
    return FormatFloat(QStringLiteral("##,##0.0"), Rate / 100.0);
}

void TFMQBPRCMTX::BuildLines()
{
    ClearLines();
    DM_MOSINFO->Refresh();
    const int idx = CurrentProcIdx();
    GenkoZeiKeiKBN = DM_MOSINFO->AsInteger(idx, QStringLiteral("KND_CMTXACC"));
    auto I = [](const char* Col) { return DM_CTRLINFO->AsInteger(QString::fromLatin1(Col)); };

    // The reserve text.
    const int R = I("RESERVE_YM");
    // C, R and L are year-month numbers, so they compare in time order. The reserved month counts
    // only from the current period's month up to that of period 84, both included.
    const int C = DM_MOSINFO->AsInteger(idx, QStringLiteral("PROC_YM"));
    const int L = DM_MOSINFO->AsInteger(84, QStringLiteral("PROC_YM"));
    QString reserve;
    if (C <= R && R <= L) {
        // The method comes from the period that holds the reserved month, not from the current
        // one.
        const QString name = ZeiKeiriName(DM_MOSINFO->AsInteger(DM_MOSINFO->YMToProcIdx(R), QStringLiteral("KND_CMTXACC")));
        if (!name.isEmpty()) {
            const TDateTime d = YmToDate(R);
            // For 202404 the era name and era year come from the formatter, and the month is
            // 202404 % 100 = 4.
            reserve = name + QStringLiteral("　(") + FormatWareki(QStringLiteral("GGG"), d) + QLatin1Char(' ')
                      + FormatWareki(QStringLiteral("E"), d) + QStringLiteral("年 ") + QString::number(R % 100)
                      + QStringLiteral("月から)");
        }
    } else {
        // With no reservation in range, the current method is shown with today's era, and the year
        // and month are left as gaps.
        const QString name = ZeiKeiriName(GenkoZeiKeiKBN);
        if (!name.isEmpty()) {
            const QDate t = QDate::currentDate();
            const TssDate today = TssDate::CreateFromSeirekiINT(t.year() * 10000 + t.month() * 100 + t.day());
            reserve = name + QStringLiteral("　(") + FormatWareki(QStringLiteral("GGG"), today.DateTime())
                      + QStringLiteral("   年   月から)");
        }
    }

    // Joins the five numbered columns of a prefix: a rate of 1000 in slot 1 gives "1:10.0%", and
    // an empty slot 3 gives "3:%".
    auto rates = [&](const char* Prefix) {
        QStringList parts;
        for (int i = 1; i <= 5; ++i) {
            const int rate = qRound(DM_CTRLINFO->AsFloat(QString::fromLatin1(Prefix) + QString::number(i)));
            // The "%" stands after every slot, an empty one as well.
            parts << QStringLiteral("%1:%2%").arg(i).arg(RateText(rate));
        }
        return parts.join(QStringLiteral("　"));
    };
    // Empty when the master data is absent or has no name for the kind.
    auto kind = [](int Kind) {
        QString nm, s1, s2;
        if (DMQB_MASTER && DMQB_MASTER->GetName_KINDNAME(Kind, nm, s1, s2))
            return nm;
        return QString();
    };

    // Lines appear in the order of these calls. The item numbers are plain text in the captions,
    // so an added line means renumbering those after it by hand.
    AddLine(QString(), QStringLiteral("【消費税情報１】"), QString());
    AddLine(QString(), QStringLiteral(" 1.　税額経理区分"), QStringLiteral("（現行）") + ZeiKeiriName(GenkoZeiKeiKBN));
    AddLine(QString(), QString(), QStringLiteral("（予約）") + reserve);
    AddLine(QString(), QStringLiteral(" 2.　標準的な消費税転嫁方式"), TennkaName(I("KND_CMTX_SHIFT")));
    AddLine(QString(), QStringLiteral(" 3.　標準的な消費税端数処理"), HasuName(I("KND_CMTX_HASU")));
    AddLine(QString(), QStringLiteral(" 4.　税率の開始日[1]"), EraDateText(I("OLD_CMTX_YMD")));
    AddLine(QString(), QStringLiteral(" 5.　税率テーブル[1]"), rates("OLD_CMTX_RIT"));
    AddLine(QString(), QStringLiteral(" 6.　税率の開始日[2]"), EraDateText(I("NEW_CMTX_YMD")));
    AddLine(QString(), QStringLiteral(" 7.　税率テーブル[2]"), rates("NEW_CMTX_RIT"));
    AddLine(QString(), QStringLiteral("【消費税情報２】"), QString());
    AddLine(QString(), QStringLiteral(" 8.　主たる事業区分[1]"), kind(I("OLD_MAIN_KIND")));
    AddLine(QString(), QStringLiteral(" 9.　適用開始年月日[1]"), EraDateText(I("OLD_KIND_SYMD")));
    AddLine(QString(), QStringLiteral("10.　適用終了年月日[1]"), EraDateText(I("OLD_KIND_EYMD")));
    AddLine(QString(), QStringLiteral("11.　主たる事業区分[2]"), kind(I("NEW_MAIN_KIND")));
    AddLine(QString(), QStringLiteral("12.　適用開始年月日[2]"), EraDateText(I("NEW_KIND_SYMD")));
    AddLine(QString(), QStringLiteral("13.　適用終了年月日[2]"), EraDateText(I("NEW_KIND_EYMD")));
}
