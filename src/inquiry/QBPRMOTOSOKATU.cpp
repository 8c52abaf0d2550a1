// The summary ledger: one row per partner.
#include "core/TDMQB_MASTER.h"
#include "inquiry/QBPRMOTOSOKATU.h"
#include "inquiry/TDMQBSTMOTO.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/FormatFloat.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"
#include "util/ssWareki.h"

#include <QDate>

namespace {

// Prints one row per partner with its opening balance, sales or purchases, receipts or payments,
// closing balance and payment terms, and a grand total at the end. The figures come straight from
// the entries of List_Cstm, so no partner's slips are loaded. Plan cuts the rows into pages itself
// instead of calling AddPartnerPages, and numbers them through the whole report. It leaves
// PrintedFlg as it finds it.
std::vector<TMotoCol> SokatuCols()
{
    const int x[9] = {58, 160, 260, 560, 700, 840, 980, 1120, 1336};
    const TAlignment a[8] = {kMotoC, kMotoC, kMotoL, kMotoR, kMotoR, kMotoR, kMotoR, kMotoL};
    std::vector<TMotoCol> c;
    // The loop gives cells 0 to 15, so the name cell pushed after it is number 16, the value of
    // kMiddleNameCell.
    for (int i = 0; i < 8; ++i)
        for (int line = 0; line < 2; ++line)
            c.push_back({x[i], x[i + 1] - x[i], a[i], line});
    // The name of a partner without a branch, on the middle line.
    c.push_back({x[2], x[3] - x[2], kMotoL, 0, true});
    return c;
}

// The name column's cells: the name above the branch, or alone on the
// middle line.
constexpr int kNameCell = 4, kBranchCell = 5, kMiddleNameCell = 16;

} // namespace

TFMQBPRMOTOSOKATU::TFMQBPRMOTOSOKATU(TComponent* AOwner, TDMQBSTMOTO* DM) : TFMQBPRMotoPlan(AOwner, DM, SokatuCols(), 21, 30)
{
    SetName(QStringLiteral("FMQBPRMOTOSOKATU"));
    const bool toku = !DM || DM->IS_TOKUISAKI == 1;
    Headings[0]->SetCaption(QStringLiteral("日付"));
    Headings[kNameCell]->SetCaption(toku ? QStringLiteral("得意先名") : QStringLiteral("仕入先名"));
    Headings[kBranchCell]->SetCaption(QStringLiteral("営業所名"));
    Headings[6]->SetCaption(QStringLiteral("前残高"));
    Headings[8]->SetCaption(toku ? QStringLiteral("今回掛売上高") : QStringLiteral("今回掛仕入高"));
    Headings[10]->SetCaption(toku ? QStringLiteral("今回入金額") : QStringLiteral("今回支払額"));
    Headings[12]->SetCaption(QStringLiteral("残高"));
    Headings[14]->SetCaption(QStringLiteral("サイト"));
}

QString TFMQBPRMOTOSOKATU::Title() const
{
    return DMQBSTMOTO->IS_TOKUISAKI == 1 ? QStringLiteral("得意先元帳(総括表)") : QStringLiteral("仕入先元帳(総括表)");
}

bool TFMQBPRMOTOSOKATU::Plan()
{
    TDMQBSTMOTO* dm = DMQBSTMOTO;
    qlblFootNote1->SetCaption(QString());
    qlblFootNote2->SetCaption(QString());
    QList<TMotoPlannedRow> rows;
    Currency zen, uri, nyu, zanT;
    for (const TMTRIREKI& e : dm->List_Cstm) {
        TMotoRow r = NewRow();
        // A partner without a closing date shows just the dots of an empty date.
        r.Cells[0] = e.CLOSE_YMD > 0 ? MotoPoints(e.CLOSE_YMD) : QStringLiteral("  .  .  ");
        // The code is padded with zeros to six digits: 123 prints as (000123).
        r.Cells[2] = QStringLiteral("(%1)").arg(e.CSTM_CD, 6, 10, QLatin1Char('0'));
        const QString br = QBFixedText(e.BRANCH_NM);
        // The name fills one of two places, never both: the middle line if there is no branch,
        // else the upper line with the branch below it.
        if (br.isEmpty()) {
            r.Cells[kMiddleNameCell] = QBFixedText(e.CSTM_NM);
        } else {
            r.Cells[kNameCell] = QBFixedText(e.CSTM_NM);
            r.Cells[kBranchCell] = br;
        }
        r.Cells[6] = MotoGak(e.ZEN_ZAN);
        r.Cells[8] = MotoGak(e.HASSEI_GAK);
        r.Cells[10] = MotoGak(e.KAISHU_GAK);
        r.Cells[12] = MotoGak(e.TOU_ZAN);
        // Closing day, month offset and payment day are joined in that order, and day 99 stands
        // for the end of the month. Closing day 20, offset 1 and payment day 99 give 20 翌月 末. An
        // offset outside 0 to 6 yields an empty text from value().
        r.Cells[14] = (e.BIL_DAY == 99 ? QStringLiteral("末") : QString::asprintf("%2d", e.BIL_DAY)) + QStringLiteral(" ") +
                      QStringList{QStringLiteral("当月"), QStringLiteral("翌月"), QStringLiteral("２か月後"),
                                  QStringLiteral("３か月後"), QStringLiteral("４か月後"), QStringLiteral("５か月後"),
                                  QStringLiteral("６か月後")}
                          .value(e.SIGHT) +
                      QStringLiteral(" ") + (e.PAY_DAY == 99 ? QStringLiteral("末") : QString::number(e.PAY_DAY));
        // The totals add up the amounts themselves, not their printed texts.
        zen += e.ZEN_ZAN;
        uri += e.HASSEI_GAK;
        nyu += e.KAISHU_GAK;
        zanT += e.TOU_ZAN;
        rows << r;
    }
    // The total is an ordinary row and takes a place on the page. At 21 rows a page, 21 partners
    // need a second page for it.
    TMotoRow t = NewRow();
    t.Cells[2] = QStringLiteral("合　　計");
    t.Cells[6] = MotoGak(zen);
    t.Cells[8] = MotoGak(uri);
    t.Cells[10] = MotoGak(nyu);
    t.Cells[12] = MotoGak(zanT);
    rows << t;
    for (int k = 0; k * FRowsPerPage < rows.size(); ++k) {
        TMotoPage p;
        p.PageNo = k + 1;
        // mid() returns what is left when fewer rows remain, so 45 rows at 21 a page make pages of
        // 21, 21 and 3.
        p.Rows = rows.mid(k * FRowsPerPage, FRowsPerPage);
        Pages << p;
    }
    // The date stays empty without an end date or without the master module.
    SetRunDate(dm->ED_TRD_YMD > 0 && DMQB_MASTER ? DMQB_MASTER->LinkDayDispYMD(dm->ED_TRD_YMD) : QString());
    qlbPeriod->SetCaption(PeriodText());
    // The total row guarantees at least one page, even for an empty partner list.
    return true;
}
