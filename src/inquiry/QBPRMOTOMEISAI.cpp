// The detail ledger: one row per slip line with debit and credit columns,
// slip totals, month totals and the running balance.
#include "core/TDMQB_MASTER.h"
#include "inquiry/QBPRMOTOMEISAI.h"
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
// The counter account of a line: name and code with the sub-item, or
// nothing for a line booked on no account item.
QString MotoAccountText(const TMoto_Meisai& M)
{
    // The code and sub-item code are joined without a separator: name A, code 12 and sub-item 3
    // give A(123). Texts of blanks alone count as empty in the test below.
    const QString nm = QBFixedText(M.DP_ITEM_NM), cd = QBFixedText(M.DP_ITEM_CD);
    if (nm.trimmed().isEmpty() && cd.trimmed().isEmpty())
        return QString();
    return nm + QStringLiteral("(") + cd + QBFixedText(M.DP_SITM_CD) + QStringLiteral(")");
}

// Detail ledger columns: eleven columns of two lines (cell = column * 2 + line).
std::vector<TMotoCol> MeisaiCols()
{
    // Twelve edges bound eleven columns, each running from x[i] to x[i + 1]; the goods column, for
    // one, spans 508 to 760.
    const int x[12] = {58, 122, 314, 406, 508, 760, 842, 934, 1031, 1128, 1225, 1336};
    const TAlignment a[11] = {kMotoL, kMotoL, kMotoL, kMotoL, kMotoL, kMotoR, kMotoR, kMotoR, kMotoR, kMotoR, kMotoL};
    std::vector<TMotoCol> c;
    // This loop yields cells 0 to 21. The three cells pushed after it become 22, 23 and 24, and
    // mClose and mNukiLabel depend on that order.
    for (int i = 0; i < 11; ++i)
        for (int line = 0; line < 2; ++line)
            c.push_back({x[i], x[i + 1] - x[i], a[i], line});
    // The slip total's closing brackets, right after the credit column on
    // both lines, and the label of its tax-excluded total, ending where the
    // unit column starts.
    for (int line = 0; line < 2; ++line)
        c.push_back({x[9], 16, kMotoL, line, false, true});
    // The label covers 640 to 760 on the lower line, which is the right part of the goods column.
    // Slip total rows leave the lower goods cell empty, so the two texts do not meet.
    c.push_back({x[5] - 120, 120, kMotoR, 1, false, true});
    return c;
}

// Adding 1 to a column's constant gives its lower line. For mClose it gives the bracket on the
// lower line, cell 23.
enum { mDate = 0, mAcc = 2, mKazei = 4, mGoodsCd = 6, mGoods = 8, mSu = 10, mPrc = 12, mDc = 14, mCc = 16, mZan = 18,
       mSiwake = 20, mClose = 22, mNukiLabel = 24 };

// The detail ledger's page foot: debit and credit month totals over their
// columns, their taxes under them.
constexpr int kFootTotalX[2] = {934, 1031};

} // namespace

TFMQBPRMOTOMEISAI::TFMQBPRMOTOMEISAI(TComponent* AOwner, TDMQBSTMOTO* DM)
    : TFMQBPRMotoPlan(AOwner, DM, MeisaiCols(), 21, 30)
{
    SetName(QStringLiteral("FMQBPRMOTOMEISAI"));
    const char16_t* heads[22] = {u"取引日", u"伝　番", u"相手科目（コード）", u"", u"課税区分", u"事業区分",
                                 u"商品コード", u"", u"商品名　規格／摘要", u"", u"数　量", u"", u"単　価", u"",
                                 u"借　方", u"消費税等", u"貸　方", u"消費税等", u"残　高", u"", u"自動仕訳番号",
                                 u"入力番号／入力日"};
    // Captions exist for the 22 regular cells; the bracket and label cells behind them get none
    // here.
    for (int i = 0; i < 22; ++i)
        Headings[i]->SetCaption(QString::fromUtf16(heads[i]));
    ErrDup = 329;
    ErrChanged = 330;
    // The labels are created as debit total, debit tax, credit total, credit tax. That is the
    // order of the list monthTotals builds in Plan for a page's FootTotals, so the two must change
    // together.
    for (int side = 0; side < 2; ++side)
        for (int line = 0; line < 2; ++line)
            FootTotalLabels.push_back(MakeLabel(PageFooterBand1, QStringLiteral("qlbFootTotal%1%2").arg(side).arg(line),
                                                QString(), kFootTotalX[side] + 2, 4 + line * 13, 93, 12, 8, kMotoR));
}

// The test for KND_CHOHYO 3 comes first and wins over PcRole 1.
QString TFMQBPRMOTOMEISAI::Title() const
{
    const bool toku = DMQBSTMOTO->IS_TOKUISAKI == 1;
    if (DMQBSTMOTO->KND_CHOHYO == 3)
        return toku ? QStringLiteral("得意先別取引明細表") : QStringLiteral("仕入先別取引明細表");
    if (TLK_EXEINFO.PcRole == 1)
        return toku ? QStringLiteral("請求先別取引明細表") : QStringLiteral("仕入先別取引明細表");
    return toku ? QStringLiteral("得意先元帳") : QStringLiteral("仕入先元帳");
}

// Month totals are printed when all three conditions hold. A run that includes cash trades, one
// with PcRole 1 or one of KND_CHOHYO 3 closes with a plain carried-forward row instead.
bool TFMQBPRMOTOMEISAI::MonthMode() const
{
    return TLK_EXEINFO.PcRole != 1 && DMQBSTMOTO->KND_CHOHYO != 3 && !DMQBSTMOTO->IS_GENURI_ARI;
}

// Builds the rows of one partner after another and passes them to AddPartnerPages. The lambdas
// inside share the running balance and the month totals by reference, so the order of their calls
// matters.
bool TFMQBPRMOTOMEISAI::Plan()
{
    TDMQBSTMOTO* dm = DMQBSTMOTO;
    // A ledger run starts with nothing printed and counts as printed once
    // one of its partners prints; the summary report leaves the flag as the
    // builder set it.
    dm->PrintedFlg = false;
    const bool noZan = dm->KND_CHOHYO == 3;
    // The caption is set in both cases, so the heading follows the current KND_CHOHYO each time
    // Plan runs.
    Headings[mZan]->SetCaption(noZan ? QString() : QStringLiteral("残　高"));
    SetFootNotes();
    const bool month = MonthMode();
    // The last partner's month totals when its last slip filled its last
    // page: the report's last foot carries them.
    bool lastFull = false;
    QStringList lastTotals;
    for (int idx = 0; idx < dm->List_Cstm.size(); ++idx) {
        TMTRIREKI rec;
        // A skipped partner leaves lastFull and lastTotals untouched, so the last foot is decided
        // by the last partner that did load.
        if (!dm->LoadPartner(idx, rec, 0))
            continue;
        dm->PrintedFlg = true;
        QList<TMotoPlannedRow> rows;
        QStringList zan;
        QString sZan = MotoGak(rec.ZEN_ZAN);
        // Declared inside the loop, the totals start from zero for each partner, and no month runs
        // over from one partner to the next.
        Currency mDcT, mDcTax, mCcT, mCcTax;
        // Zero means that no slip has been handled yet.
        int procYm = 0;
        // Adds a row and the balance after it, keeping rows and zan the same length. It reads sZan
        // at the time of the call, so a row that changes the balance must set sZan first. Without
        // balances just the printed cell is blanked; zan still receives the amount.
        auto push = [&](TMotoRow r) {
            if (noZan)
                r.Cells[mZan] = QString();
            rows << r;
            zan << sZan;
        };
        // Square brackets mark the totals and round ones the taxes.
        auto monthTotals = [&] {
            return QStringList{QStringLiteral("[") + MotoGak(mDcT) + QStringLiteral("]"),
                               QStringLiteral("(") + MotoGak(mDcTax) + QStringLiteral(") "),
                               QStringLiteral("[") + MotoGak(mCcT) + QStringLiteral("]"),
                               QStringLiteral("(") + MotoGak(mCcTax) + QStringLiteral(") ")};
        };
        // The totals are read when this is called, so it has to run before they are reset.
        auto monthRow = [&](const QString& Label, const QString& Balance) {
            TMotoRow r = NewRow();
            const QStringList t = monthTotals();
            r.Cells[mGoods] = Label;
            r.Cells[mDc] = t.at(0);
            r.Cells[mDc + 1] = t.at(1);
            r.Cells[mCc] = t.at(2);
            r.Cells[mCc + 1] = t.at(3);
            r.Cells[mZan] = Balance;
            return r;
        };
        int li = 0;
        bool lastEndedFull = false;
        for (int di = 0; di < dm->List_Denpyo.size(); ++di) {
            const TMoto_Denpyo& d = dm->List_Denpyo.at(di);
            const int n = dm->List_LineCount.value(di);
            // The month row goes in front of the first slip of the new month: for slips of months
            // 4, 4 and 5 it is pushed before the third. The test against zero keeps it from
            // appearing before the first slip.
            if (month && procYm != 0 && d.PROC_YM != procYm) {
                push(monthRow(QStringLiteral("　　　　　　  残高 [借方・貸方月計]"), sZan));
                // The reset comes after the push, or the month row would print zeros.
                mDcT = mDcTax = mCcT = mCcTax = Currency();
            }
            procYm = d.PROC_YM;
            const int k = d.KND_DENPYO_INP;
            // Besides filling the cells, this adds the line's amounts and taxes to the month
            // totals. Calling it twice for one line would count that line twice. Callers may
            // overwrite cells afterwards without touching the totals.
            auto lineRow = [&](const TMoto_Meisai& m, bool First) {
                TMotoRow r = NewRow();
                if (First) {
                    r.Cells[mDate] = MotoPoints(d.TRD_YMD);
                    r.Cells[mDate + 1] = QBFixedText(d.DP_SLIP_NO);
                }
                r.Cells[mAcc] = MotoAccountText(m);
                r.Cells[mKazei] = QBFixedText(m.DP_KAZEI) + QStringLiteral("  ") + QBFixedText(m.DP_CMTX_RIT);
                r.Cells[mKazei + 1] = QBFixedText(m.DP_KIND);
                r.Cells[mGoodsCd] = QBFixedText(m.DP_GOODS_CD);
                r.Cells[mGoods] = QBFixedText(m.DP_GOODS_NM) + QStringLiteral(" ") + QBFixedText(m.DP_GOODS_TYPE);
                r.Cells[mGoods + 1] = QBFixedText(m.DP_MEISAI_OTLN);
                r.Cells[mSu] = QBFixedText(m.DP_SURYO);
                r.Cells[mSu + 1] = QBFixedText(m.DP_UNIT);
                r.Cells[mPrc] = QBFixedText(m.DP_PRICE);
                r.Cells[mDc] = QBFixedText(m.DP_DC_GAK);
                r.Cells[mCc] = QBFixedText(m.DP_CC_GAK);
                r.Cells[mSiwake] = QBFixedText(m.DP_JIDO_SIWAKE);
                mDcT += m.DC_GAK;
                mDcTax += m.DC_CMTX_GAK;
                mCcT += m.CC_GAK;
                mCcTax += m.CC_CMTX_GAK;
                return r;
            };
            // Such a slip takes one row, built from its first line, with fixed wording in place of
            // the goods. It has no slip total row, so the balance and input text stand on the row
            // itself.
            if (d.KND_REC == 5 && n > 0) {
                const TMoto_Meisai& m = dm->List_Meisai.at(li);
                TMotoRow r = lineRow(m, true);
                if (d.DENTRADE_TYPE != 690)
                    r.Cells[mDate + 1] = QString();
                r.Cells[mGoods] = QStringLiteral("消費税等");
                r.Cells[mGoods + 1] = QString();
                r.Cells[mSiwake + 1] = MotoInputText(d);
                r.Cells[mZan] = QBFixedText(d.DP_ZANDAKA);
                // The balance carried on is the one the last row shows: a
                // page ending on this row would otherwise carry a balance
                // the row already passed.
                sZan = QBFixedText(d.DP_ZANDAKA);
                push(r);
            } else if (k == 1 || k == 2 || k == 5 || k == 6) {
                // Line rows carry no new balance. It changes with the slip total row below, so a
                // page that ends in the middle of a slip carries the balance from before that
                // slip.
                for (int j = 0; j < n; ++j) {
                    const TMoto_Meisai& m = dm->List_Meisai.at(li + j);
                    TMotoRow r = lineRow(m, j == 0);
                    const QString dct = QBFixedText(m.DP_DC_CMTX_GAK), cct = QBFixedText(m.DP_CC_CMTX_GAK);
                    // Lines with these two values keep their bracketed tax and unreduced amount
                    // even when the run prints amounts without tax.
                    const bool shiftIn = m.KND_CMTX_SHIFT == 2 || m.KND_CMTX_SHIFT == 4;
                    if (!dct.isEmpty() || !cct.isEmpty()) {
                        r.Cells[mAcc + 1] = QBFixedText(m.DP_CMTX_ITEM_NM).isEmpty()
                                                ? QString()
                                                : QBFixedText(m.DP_CMTX_ITEM_NM) + QStringLiteral("(") +
                                                      QBFixedText(m.DP_CMTX_ITEM_CD) + QStringLiteral("   )");
                        // The line's own remarks take precedence; the tax wording fills the lower
                        // goods cell when there are none.
                        if (QBFixedText(m.DP_MEISAI_OTLN).isEmpty())
                            r.Cells[mGoods + 1] = QStringLiteral("消費税等");
                        if (!dm->IS_ZEINUKI_PRT || shiftIn) {
                            r.Cells[mDc + 1] = dct.isEmpty() ? QString() : QStringLiteral("(") + dct + QStringLiteral(")");
                            r.Cells[mCc + 1] = cct.isEmpty() ? QString() : QStringLiteral("(") + cct + QStringLiteral(")");
                        } else {
                            // The net text replaces the amount on a side whose amount is not zero.
                            // A side with zero keeps the text it already had.
                            r.Cells[mDc] = QBFixedText(m.DC_GAK != Currency() ? m.DP_NUKI_DC_GAK : m.DP_DC_GAK);
                            r.Cells[mCc] = QBFixedText(m.CC_GAK != Currency() ? m.DP_NUKI_CC_GAK : m.DP_CC_GAK);
                            r.Cells[mDc + 1] = dct + QStringLiteral(" ");
                            r.Cells[mCc + 1] = cct + QStringLiteral(" ");
                        }
                    } else {
                        r.Cells[mDc + 1] = dct + QStringLiteral(" ");
                        r.Cells[mCc + 1] = cct + QStringLiteral(" ");
                        // A line may have no tax text and still need its net amount. In a
                        // tax-excluded run that holds for the values -3 and -5; other lines
                        // without tax text keep the amount lineRow gave them.
                        if (dm->IS_ZEINUKI_PRT && (m.KND_CMTX_SHIFT == -3 || m.KND_CMTX_SHIFT == -5)) {
                            if (m.DC_GAK != Currency())
                                r.Cells[mDc] = QBFixedText(m.DP_NUKI_DC_GAK);
                            if (m.CC_GAK != Currency())
                                r.Cells[mCc] = QBFixedText(m.DP_NUKI_CC_GAK);
                        }
                    }
                    push(r);
                }
                // The slip total is a row of its own, so a slip of three lines takes four rows of
                // the page.
                TMotoRow t = NewRow();
                const QString total = MotoGak(d.KW_TRD_GAK);
                const bool tax = d.KW_CMTX_GAK != Currency();
                // Kinds 1 and 2 total in the debit column, kinds 5 and 6 in the credit column.
                if (k == 1 || k == 2) {
                    t.Cells[mDc] = total;
                    if (tax)
                        t.Cells[mDc + 1] = MotoGak(d.KW_CMTX_GAK) + QStringLiteral(" ");
                } else {
                    t.Cells[mCc] = total;
                    t.Cells[mCc + 1] = MotoGak(d.KW_CMTX_GAK) + QStringLiteral(" ");
                }
                t.Cells[mGoods] = QBFixedText(d.DP_DENPYO_OTLN);
                t.Cells[mPrc] = QStringLiteral("【伝票合計");
                t.Cells[mClose] = QStringLiteral("】");
                t.Cells[mZan] = QBFixedText(d.DP_ZANDAKA);
                // The lower line reads across several cells: label, net total, tax word and
                // closing bracket. A total of 1,100 with 100 tax shows 1,000 as the net total.
                // Slips without tax leave this line out.
                if (tax) {
                    t.Cells[mNukiLabel] = QStringLiteral("【税抜合計");
                    t.Cells[mSu + 1] = MotoGak(d.KW_TRD_GAK - d.KW_CMTX_GAK);
                    t.Cells[mPrc + 1] = QStringLiteral("　消費税");
                    t.Cells[mClose + 1] = QStringLiteral("】");
                }
                t.Cells[mSiwake + 1] = MotoInputText(d);
                // The cash mark is printed in the balance cell but not carried on, so the next
                // page opens with the last real amount.
                if (QBFixedText(d.DP_ZANDAKA) != QStringLiteral("(現金)"))
                    sZan = QBFixedText(d.DP_ZANDAKA);
                push(t);
            } else if (n > 0) {
                // Receipts and payments: the first line (with the fee line of a
                // transfer on its lower line), each further line as a row of
                // its own, and a slip total when there is more than one line.
                const TMoto_Meisai& m = dm->List_Meisai.at(li);
                // lineRow fills the goods and tax cells from the line first; the steps below
                // replace those that a receipt or payment shows differently.
                TMotoRow r = lineRow(m, true);
                // A transfer printed with its fee leaves the first line's
                // tax text empty: the fee's tax text stands under it.
                r.Cells[mKazei] = n == 1 && (m.QB_WTAX == 1 || m.QB_WTAX == 2 || IsValidTaxCode(QBFixedText(m.WTAX)))
                                      ? QBFixedText(m.DP_KAZEI) + QStringLiteral("  ") + QBFixedText(m.DP_CMTX_RIT)
                                      : QString();
                // The bank stands on transfers (alone or with their fee)
                // only: a cash or offset line may carry a bank too, and
                // keeps its own line text.
                if (m.TRADE_TYPE == 410 || m.TRADE_TYPE == 810)
                    r.Cells[mGoods] = MotoBillText(dm, d.DENPYO_SEQ, false);
                else if (n == 2 || m.TRADE_TYPE == 402 || m.TRADE_TYPE == 802)
                    r.Cells[mGoods] = QBFixedText(d.DP_BANK_NM);
                r.Cells[mGoods + 1] = QBFixedText(d.DP_DENPYO_OTLN);
                const QString uti = QBFixedText(d.DP_UTI_CMTX_GAK);
                // Kind 4 is booked on the credit side, so its tax goes under the credit amount.
                // The other kinds reaching this branch use the debit side.
                if (!uti.isEmpty())
                    r.Cells[k == 4 ? mCc + 1 : mDc + 1] = QStringLiteral("(") + uti + QStringLiteral(")");
                // With exactly two lines the second is printed as the transfer fee on the lower
                // line of the first, and gets no row of its own.
                if (n == 2) {
                    const TMoto_Meisai& f = dm->List_Meisai.at(li + 1);
                    r.Cells[mAcc + 1] = MotoAccountText(f);
                    r.Cells[mGoods + 1] = QStringLiteral("振込手数料");
                    // The empty test keeps the trailing space from being written into a cell that
                    // has no amount.
                    r.Cells[mDc + 1] = QBFixedText(f.DP_DC_GAK).isEmpty() ? QString() : QBFixedText(f.DP_DC_GAK) + QStringLiteral(" ");
                    r.Cells[mCc + 1] = QBFixedText(f.DP_CC_GAK).isEmpty() ? QString() : QBFixedText(f.DP_CC_GAK) + QStringLiteral(" ");
                    r.Cells[mKazei + 1] = (f.QB_WTAX == 1 || f.QB_WTAX == 2 || IsValidTaxCode(QBFixedText(f.WTAX)))
                                              ? QBFixedText(f.DP_KAZEI)
                                              : QString();
                    // The fee line does not pass through lineRow, so its amounts are added here.
                    // Without this the month totals would lack the fees.
                    mDcT += f.DC_GAK;
                    mDcTax += f.DC_CMTX_GAK;
                    mCcT += f.CC_GAK;
                    mCcTax += f.CC_CMTX_GAK;
                }
                // A single line has no slip total under it and therefore shows the balance and
                // input text itself. With two or more lines the total row shows them.
                if (n == 1) {
                    r.Cells[mZan] = QBFixedText(d.DP_ZANDAKA);
                    r.Cells[mSiwake + 1] = MotoInputText(d);
                    // Set before the push below, so that zan records the balance after this slip.
                    sZan = QBFixedText(d.DP_ZANDAKA);
                }
                push(r);
                for (int j = 2; j < n; ++j) {
                    TMotoRow e = lineRow(dm->List_Meisai.at(li + j), false);
                    push(e);
                }
                // The total row comes last, and the new balance takes effect with it.
                if (n >= 2) {
                    TMotoRow t = NewRow();
                    const QString total = MotoGak(d.KW_TRD_GAK);
                    t.Cells[k == 4 ? mCc : mDc] = total;
                    if (!uti.isEmpty())
                        t.Cells[k == 4 ? mCc + 1 : mDc + 1] = QStringLiteral("(") + uti + QStringLiteral(")");
                    t.Cells[mGoods] = QBFixedText(d.DP_DENPYO_OTLN);
                    t.Cells[mPrc] = QStringLiteral("【伝票合計");
                    t.Cells[mClose] = QStringLiteral("】");
                    t.Cells[mZan] = QBFixedText(d.DP_ZANDAKA);
                    t.Cells[mSiwake + 1] = MotoInputText(d);
                    sZan = QBFixedText(d.DP_ZANDAKA);
                    push(t);
                }
            }
            // List_Meisai holds the lines of the partner's slips one after another, and li is
            // where the next slip starts. It moves on by n whichever branch ran: slips of 2 and 3
            // lines start at 0 and 2, and the next at 5.
            li += n;
            // Rows are counted here, not slips, as one slip can take several. The flag is set when
            // the last slip's final row is the 21st of its page.
            lastEndedFull = di == dm->List_Denpyo.size() - 1 && rows.size() % 21 == 0;
        }
        bool finalRow = false;
        // The closing row is left out when the last page is already full. A partner without slips
        // still gets one, since the flag then stays false.
        if (!lastEndedFull || rows.isEmpty()) {
            // The closing balance comes from the partner record, not from the last slip's text.
            sZan = MotoGak(rec.TOU_ZAN);
            // In month mode the closing row also prints the totals of the last month, which no
            // change of month would print any more.
            if (month)
                push(monthRow(QStringLiteral("次ページ繰越／残高 [借方・貸方月計]"), sZan));
            else {
                TMotoRow f = NewRow();
                f.Cells[mGoods] = QStringLiteral("次ページ繰越");
                f.Cells[mZan] = sZan;
                push(f);
            }
            finalRow = true;
        }
        // Pages already holds those of earlier partners; this index marks where the current
        // partner's begin.
        const int before = int(Pages.size());
        AddPartnerPages(idx, rec, rows, zan, finalRow);
        // A list without balances keeps the carried-forward words but no
        // amount beside them.
        if (noZan)
            for (int p = before; p < Pages.size(); ++p) {
                Pages[p].KuriIn = QStringLiteral("");
                Pages[p].KuriOut.clear();
            }
        // Overwritten for each loaded partner, so after the loop it speaks for the last one. In
        // month mode a missing final row means that its last month has not been totalled in the
        // list.
        lastFull = month && !finalRow;
        lastTotals = monthTotals();
    }
    // The report's very last page, filled by the last partner's last slip:
    // its foot closes the month as the final row would have.
    if (lastFull && !Pages.isEmpty()) {
        TMotoPage& p = Pages.last();
        p.KuriOutLabel = QStringLiteral("次ページ繰越／残高 [借方・貸方月計]");
        // The foot takes over the totals the omitted final row would have shown.
        p.FootTotals = lastTotals;
    }
    // False when no partner produced a page.
    return !Pages.isEmpty();
}
