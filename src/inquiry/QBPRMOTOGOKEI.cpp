// The totals ledger: one row per slip.
#include "core/TDMQB_MASTER.h"
#include "inquiry/QBPRMOTOGOKEI.h"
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

// Turns each slip of a partner into one printed row of two lines, with amount, tax, slip total,
// settled amount and running balance side by side. The column list built here goes to the base
// class in the constructor, and the cell constants below index into it. Plan walks the partners,
// loads one at a time through the shared TDMQBSTMOTO, and collects rows together with a parallel
// list of balances. Both lists then go to AddPartnerPages. Plan must load a partner before it
// reads the slip lists, because it reads them from that same shared object.
std::vector<TMotoCol> GokeiCols()
{
    const int x[11] = {58, 140, 260, 560, 680, 780, 900, 1020, 1120, 1230, 1336};
    const TAlignment a[10] = {kMotoL, kMotoL, kMotoL, kMotoR, kMotoR, kMotoR, kMotoR, kMotoR, kMotoR, kMotoL};
    std::vector<TMotoCol> c;
    // Cells are pushed upper line first, then lower line, so a cell's index is column * 2 + line.
    // The eleven edges in x bound ten columns: column 0 runs from 58 to 140 and is 82 wide.
    for (int i = 0; i < 10; ++i)
        for (int line = 0; line < 2; ++line)
            c.push_back({x[i], x[i + 1] - x[i], a[i], line});
    return c;
}

// These are upper-line cells, and adding 1 gives the lower line of the same column: gBank is 4, so
// the slip's remarks go to cell 5.
enum { gDate = 0, gKind = 2, gBank = 4, gUri = 6, gTax = 8, gTotal = 10, gNyu = 12, gFuri = 14, gZan = 16, gInp = 18 };

} // namespace

TFMQBPRMOTOGOKEI::TFMQBPRMOTOGOKEI(TComponent* AOwner, TDMQBSTMOTO* DM) : TFMQBPRMotoPlan(AOwner, DM, GokeiCols(), 21, 30)
{
    SetName(QStringLiteral("FMQBPRMOTOGOKEI"));
    // Without a data module the captions fall back to the customer wording.
    const bool toku = !DM || DM->IS_TOKUISAKI == 1;
    const char16_t* heads[20] = {u"日　付", u"伝票番号", u"取引区分", u"事業区分", u"銀　行　／　支　店",
                                 u"摘　　　　　　　要", u"", u"", u"消費税等", u"", u"伝票合計", u"", u"", u"",
                                 u"振込額", u"手数料", u"残高", u"", u"入力番号", u"入力日"};
    for (int i = 0; i < 20; ++i)
        Headings[i]->SetCaption(QString::fromUtf16(heads[i]));
    Headings[gUri]->SetCaption(toku ? QStringLiteral("売上") : QStringLiteral("仕入"));
    Headings[gNyu]->SetCaption(toku ? QStringLiteral("入金消込額") : QStringLiteral("支払消込額"));
    ErrDup = 327;
    ErrChanged = 328;
}

// KND_CHOHYO 4 is tested first, so it decides the title even when PcRole is 1.
QString TFMQBPRMOTOGOKEI::Title() const
{
    const bool toku = DMQBSTMOTO->IS_TOKUISAKI == 1;
    if (DMQBSTMOTO->KND_CHOHYO == 4)
        return toku ? QStringLiteral("得意先別取引明細表（合計型）") : QStringLiteral("仕入先別取引明細表（合計型）");
    if (TLK_EXEINFO.PcRole == 1)
        return toku ? QStringLiteral("請求先別取引明細表（合計型）") : QStringLiteral("仕入先別取引明細表（合計型）");
    return toku ? QStringLiteral("得意先元帳") : QStringLiteral("仕入先元帳");
}

bool TFMQBPRMOTOGOKEI::Plan()
{
    TDMQBSTMOTO* dm = DMQBSTMOTO;
    // A ledger run starts with nothing printed and counts as printed once
    // one of its partners prints; the summary report leaves the flag as the
    // builder set it.
    dm->PrintedFlg = false;
    const bool noZan = dm->KND_CHOHYO == 4;
    if (noZan)
        Headings[gZan]->SetCaption(QString());
    qlblFootNote1->SetCaption(QString());
    qlblFootNote2->SetCaption(dm->KND_CHOHYO == 2 && dm->IS_GENURI_ARI
                                  ? (dm->IS_TOKUISAKI == 1 ? QStringLiteral("※現金売上取引を参考表示しています。")
                                                           : QStringLiteral("※現金仕入取引を参考表示しています。"))
                                  : QString());
    const int setCstm = dm->IS_TOKUISAKI == 1 && dm->KND_CHOHYO == 2 ? 1 : 2;
    for (int idx = 0; idx < dm->List_Cstm.size(); ++idx) {
        TMTRIREKI rec;
        // A partner that does not load adds no rows and does not set PrintedFlg.
        if (!dm->LoadPartner(idx, rec, setCstm))
            continue;
        dm->PrintedFlg = true;
        QList<TMotoPlannedRow> rows;
        QStringList zan;
        // The balance starts at the opening one, so a first slip that shows no balance of its own
        // still has an amount to record in zan.
        QString sZan = MotoGak(rec.ZEN_ZAN);
        int li = 0;
        bool lastFull = false;
        for (int di = 0; di < dm->List_Denpyo.size(); ++di) {
            const TMoto_Denpyo& d = dm->List_Denpyo.at(di);
            const int n = dm->List_LineCount.value(di);
            const int k = d.KND_DENPYO_INP;
            TMotoRow r = NewRow();
            r.Cells[gDate] = MotoPoints(d.TRD_YMD);
            r.Cells[gDate + 1] = QBFixedText(d.DP_SLIP_NO);
            r.Cells[gKind] = QBFixedText(d.DP_DENPYO_INP);
            r.Cells[gKind + 1] = QBFixedText(d.DP_KIND);
            r.Cells[gBank] = QBFixedText(d.DP_BANK_NM);
            r.Cells[gBank + 1] = QBFixedText(d.DP_DENPYO_OTLN);
            // These rows show an asterisk for the trade and build their text from the slip's
            // remarks. The slip number stays for DENTRADE_TYPE 690 alone.
            if (d.KND_REC == 5) {
                r.Cells[gKind] = QStringLiteral("*");
                r.Cells[gBank] = QBFixedText(d.DP_DENPYO_OTLN) + QStringLiteral("の請求時一括転嫁分");
                r.Cells[gBank + 1] = QString();
                if (d.DENTRADE_TYPE != 690)
                    r.Cells[gDate + 1] = QString();
            }
            const QString uti = QBFixedText(d.DP_UTI_CMTX_GAK);
            // Amounts with tax inside show the tax in brackets, so 100 prints as (100). In the
            // other branch the tax stands unbracketed with a trailing space in place of the
            // closing bracket, except on slips of kind 4 or 8.
            if (!dm->IS_ZEINUKI_PRT || d.KND_CMTX_SHIFT == 2) {
                r.Cells[gUri] = QBFixedText(d.DP_KASAN);
                r.Cells[gTax] = uti.isEmpty() ? QString() : QStringLiteral("(") + uti + QStringLiteral(")");
            } else {
                r.Cells[gUri] = QBFixedText(d.DP_NUKI_KASAN);
                const QString tax = MotoGak(d.KW_CMTX_GAK);
                r.Cells[gTax] = (k == 4 || k == 8) ? (uti.isEmpty() ? QString() : QStringLiteral("(") + uti + QStringLiteral(")"))
                                                   : tax + QStringLiteral(" ");
            }
            if (d.DENTRADE_TYPE == 802)
                r.Cells[gTax] = QString();
            r.Cells[gTotal] = QBFixedText(d.DP_TRD_GAK);
            r.Cells[gNyu] = QBFixedText(d.DP_GENSAN);
            if ((k == 4 || k == 8) && n == 2) {
                r.Cells[gFuri] = QBFixedText(d.DP_FURIKOMI_GAK);
                r.Cells[gFuri + 1] = QBFixedText(d.DP_TESU_RYO);
            } else if (d.DENTRADE_TYPE == 410 || d.DENTRADE_TYPE == 810) {
                r.Cells[gBank] = MotoBillText(dm, d.DENPYO_SEQ, false);
            }
            r.Cells[gZan] = noZan ? QString() : QBFixedText(d.DP_ZANDAKA);
            // The cash mark is text, not an amount. The row prints it, but sZan keeps the balance
            // of the slip before.
            if (QBFixedText(d.DP_ZANDAKA) != QStringLiteral("(現金)"))
                sZan = QBFixedText(d.DP_ZANDAKA);
            if (QBFixedText(d.DP_R_SEQ) != QLatin1String("0")) {
                r.Cells[gInp] = QBFixedText(d.DP_R_SEQ);
                r.Cells[gInp + 1] = QBFixedText(d.DP_INP_YMD);
            }
            rows << r;
            zan << (noZan ? QString() : sZan);
            li += n;
            // True when the last slip lands on the last of a page's 21 rows: 42 slips set it, 43
            // do not.
            lastFull = di == dm->List_Denpyo.size() - 1 && rows.size() % 21 == 0;
        }
        bool finalRow = false;
        // A full last page gets no closing row, which would otherwise open a new page by itself. A
        // partner without slips gets the closing row as its single row.
        if (!lastFull || rows.isEmpty()) {
            TMotoRow f = NewRow();
            // Without balances the carried-forward words go with them.
            f.Cells[gBank] = noZan ? QString() : QStringLiteral("次ページ繰越");
            f.Cells[gZan] = noZan ? QString() : MotoGak(rec.TOU_ZAN);
            rows << f;
            zan << (noZan ? QString() : MotoGak(rec.TOU_ZAN));
            finalRow = true;
        }
        AddPartnerPages(idx, rec, rows, zan, finalRow);
        if (noZan)
            for (TMotoPage& p : Pages)
                p.KuriIn = p.KuriOut = p.KuriOutLabel = QString();
    }
    return !Pages.isEmpty();
}
