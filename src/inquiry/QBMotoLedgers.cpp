// The row plans of the ledgers: which rows a partner's ledger prints and
// their texts.
#include "core/TDMQB_MASTER.h"
#include "inquiry/QBMotoReports.h"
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

const auto kL = TAlignment::taLeftJustify;
const auto kR = TAlignment::taRightJustify;
const auto kC = TAlignment::taCenter;

// Turns a yyyymmdd integer into era-calendar text in the given pattern. Zero, negative and
// impossible dates give an empty string, so callers can put the result straight into a cell.
QString LgEra(const QString& Pattern, int Ymd)
{
    // Splits the number by place value: 20240305 gives 20240305 / 10000 = 2024, then 202403 % 100
    // = 3, then 20240305 % 100 = 5. A value such as 20240231 builds an invalid QDate and is
    // rejected by the next test.
    const QDate d(Ymd / 10000, Ymd / 100 % 100, Ymd % 100);
    if (Ymd <= 0 || !d.isValid())
        return QString();
    // An exception from the date encoding or the era formatting becomes a blank cell here.
    // Otherwise it would leave Plan and one odd date would stop the whole ledger.
    try {
        return FormatWareki(Pattern, EncodeDateChecked(d.year(), d.month(), d.day()));
    } catch (const std::exception&) {
        return QString();
    }
}

// The escaped quotes make the dots literal text within the pattern, so the cell shows era year,
// month and day parted by dots.
QString LgPoints(int Ymd)
{
    return LgEra(QStringLiteral("ze\".\"zm\".\"zd"), Ymd);
}

// A sequence number of 0 leaves the cell blank. If the number is set but INP_DATE is not positive,
// six blanks take the place of the date after the slash.
QString LgInput(const TMoto_Denpyo& D)
{
    if (D.R_SEQNO == 0)
        return QString();
    return QString::number(D.R_SEQNO) + QStringLiteral("/") + (D.INP_DATE > 0 ? QBFixedText(D.DP_INP_YMD) : QStringLiteral("      "));
}

// Detail ledger columns: eleven columns of two lines (cell = column * 2 + line).
std::vector<TMotoCol> MeisaiCols()
{
    // Twelve edges bound eleven columns, and each width is the distance to the next edge: the
    // first column is 122 - 58 = 64 wide. The edges must stay in ascending order. The push order,
    // upper line and then lower line within a column, is what makes the cell index column * 2 +
    // line.
    const int x[12] = {58, 122, 314, 406, 508, 760, 842, 934, 1031, 1128, 1225, 1336};
    const TAlignment a[11] = {kL, kL, kL, kL, kL, kR, kR, kR, kR, kR, kL};
    std::vector<TMotoCol> c;
    for (int i = 0; i < 11; ++i)
        for (int line = 0; line < 2; ++line)
            c.push_back({x[i], x[i + 1] - x[i], a[i], line});
    return c;
}

// Each value is the upper cell of its column, and adding 1 gives the lower cell: mDc is 14 and mDc
// + 1 is 15. Moving a column in MeisaiCols means changing these values and the heading table
// together.
enum { mDate = 0, mAcc = 2, mKazei = 4, mGoodsCd = 6, mGoods = 8, mSu = 10, mPrc = 12, mDc = 14, mCc = 16, mZan = 18,
       mSiwake = 20 };

} // namespace

// ================================================================ detail ledger

TFMQBPRMOTOMEISAI::TFMQBPRMOTOMEISAI(TComponent* AOwner, TDMQBSTMOTO* DM)
    : TFMQBPRMotoPlan(AOwner, DM, MeisaiCols(), 21, 30)
{
    SetName(QStringLiteral("FMQBPRMOTOMEISAI"));
    // Listed in cell order, upper and then lower text for each of the eleven columns. An empty
    // string leaves that half of the heading blank but must stay in the table, or the later
    // headings shift by one cell.
    const char16_t* heads[22] = {u"取引日", u"伝　番", u"相手科目（コード）", u"", u"課税区分", u"事業区分",
                                 u"商品コード", u"", u"商品名　規格／摘要", u"", u"数　量", u"", u"単　価", u"",
                                 u"借　方", u"消費税等", u"貸　方", u"消費税等", u"残　高", u"", u"自動仕訳番号",
                                 u"入力番号／入力日"};
    for (int i = 0; i < 22; ++i)
        Headings[i]->SetCaption(QString::fromUtf16(heads[i]));
    ErrDup = 329;
    ErrChanged = 330;
}

// The order of the tests matters: report kind 3 decides first, then PcRole 1, and only what is
// left is titled as a ledger. For suppliers the first two cases give the same title, while for
// customers they differ.
QString TFMQBPRMOTOMEISAI::Title() const
{
    const bool toku = DMQBSTMOTO->IS_TOKUISAKI == 1;
    if (DMQBSTMOTO->KND_CHOHYO == 3)
        return toku ? QStringLiteral("得意先別取引明細表") : QStringLiteral("仕入先別取引明細表");
    if (TLK_EXEINFO.PcRole == 1)
        return toku ? QStringLiteral("請求先別取引明細表") : QStringLiteral("仕入先別取引明細表");
    return toku ? QStringLiteral("得意先元帳") : QStringLiteral("仕入先元帳");
}

// Monthly subtotals need all three conditions at once. Plan uses the result both for the break
// rows between months and for the form of the closing row.
bool TFMQBPRMOTOMEISAI::MonthMode() const
{
    return TLK_EXEINFO.PcRole != 1 && DMQBSTMOTO->KND_CHOHYO != 3 && !DMQBSTMOTO->IS_GENURI_ARI;
}

// Builds the rows of one partner at a time and hands them to AddPartnerPages. The result is false
// when no page came out, for example when LoadPartner refused each partner.
bool TFMQBPRMOTOMEISAI::Plan()
{
    TDMQBSTMOTO* dm = DMQBSTMOTO;
    // Report kind 3 prints no balance column. The heading is cleared here and the cells are
    // blanked in push, while the running balance is still tracked.
    const bool noZan = dm->KND_CHOHYO == 3;
    if (noZan)
        Headings[mZan]->SetCaption(QString());
    qlblFootNote1->SetCaption(QStringLiteral("※外税納品時の取引と内税の取引の明細ごとの消費税等は、伝票合計の消費税等から按分して計算しています。"));
    // The note on cash trades appears just for report kind 1 with cash trades included. In other
    // cases the caption is set to an empty text, so nothing stays from an earlier run.
    qlblFootNote2->SetCaption(dm->KND_CHOHYO == 1 && dm->IS_GENURI_ARI
                                  ? (dm->IS_TOKUISAKI == 1 ? QStringLiteral("※現金売上取引を参考表示しています。")
                                                           : QStringLiteral("※現金仕入取引を参考表示しています。"))
                                  : QString());
    const bool month = MonthMode();
    for (int idx = 0; idx < dm->List_Cstm.size(); ++idx) {
        // The slip, line and line-count lists of the data module are read after this call
        // succeeds. A partner it refuses gets no rows and no page.
        TMTRIREKI rec;
        if (!dm->LoadPartner(idx, rec, 0))
            continue;
        // Set as soon as one partner has loaded, before any row exists, so it does not tell
        // whether that partner had slips.
        dm->PrintedFlg = true;
        QList<TMotoRow> rows;
        // Runs parallel to rows: entry i is the balance that stands after row i. Both lists must
        // grow together, which is why rows are added through push.
        QStringList zan;
        // The running balance is kept as ready-formatted text. It starts from the previous balance
        // and is replaced by the slips' own balance texts, not recalculated here.
        QString sZan = MotoGak(rec.ZEN_ZAN);
        Currency mDcT, mDcTax, mCcT, mCcTax;
        // 0 means that no slip has been seen yet, which keeps a month row from being printed above
        // the first slip.
        int procYm = 0;
        // Takes the row by value because it may blank the balance cell. It records sZan as it
        // stands at the call, so a row that changes the balance must update sZan before it is
        // pushed.
        auto push = [&](TMotoRow r) {
            if (noZan)
                r.Cells[mZan] = QString();
            rows << r;
            zan << sZan;
        };
        // Formats the month totals, amounts in square brackets and taxes in round ones. It does
        // not reset them, so the caller does that after a month break.
        auto monthRow = [&](const QString& Label, const QString& Balance) {
            TMotoRow r = NewRow();
            r.Cells[mGoods] = Label;
            r.Cells[mDc] = QStringLiteral("[") + MotoGak(mDcT) + QStringLiteral("]");
            r.Cells[mDc + 1] = QStringLiteral("(") + MotoGak(mDcTax) + QStringLiteral(") ");
            r.Cells[mCc] = QStringLiteral("[") + MotoGak(mCcT) + QStringLiteral("]");
            r.Cells[mCc + 1] = QStringLiteral("(") + MotoGak(mCcTax) + QStringLiteral(") ");
            r.Cells[mZan] = Balance;
            return r;
        };
        // Index of the current slip's first line in List_Meisai, which holds the lines of all
        // slips one after another. With line counts 2, 1, 3 the slips start at 0, 2 and 3.
        int li = 0;
        bool lastEndedFull = false;
        for (int di = 0; di < dm->List_Denpyo.size(); ++di) {
            const TMoto_Denpyo& d = dm->List_Denpyo.at(di);
            const int n = dm->List_LineCount.value(di);
            // The subtotal is written when the first slip of the next month turns up: with months
            // 202403, 202403, 202404 it goes in before the third slip. At that point sZan still
            // holds the balance after the second slip, which is the month-end figure.
            if (month && procYm != 0 && d.PROC_YM != procYm) {
                push(monthRow(QStringLiteral("　　　　　　  残高 [借方・貸方月計]"), sZan));
                mDcT = mDcTax = mCcT = mCcTax = Currency();
            }
            procYm = d.PROC_YM;
            const int k = d.KND_DENPYO_INP;
            // Fills the cells common to all kinds of slip and also adds the line's amounts to the
            // month totals. Because of that side effect it must be called once per printed line: a
            // second call for the same line would count it twice. Date and slip number are filled
            // just for the first line.
            auto lineRow = [&](const TMoto_Meisai& m, bool First) {
                TMotoRow r = NewRow();
                if (First) {
                    r.Cells[mDate] = LgPoints(d.TRD_YMD);
                    r.Cells[mDate + 1] = QBFixedText(d.DP_SLIP_NO);
                }
                r.Cells[mAcc] = QBFixedText(m.DP_ITEM_NM) + QStringLiteral("(") + QBFixedText(m.DP_ITEM_CD) +
                                QBFixedText(m.DP_SITM_CD) + QStringLiteral(")");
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
                // Sums the numeric fields, not the display texts, so the totals do not depend on
                // whether the row later shows gross or net amounts.
                mDcT += m.DC_GAK;
                mDcTax += m.DC_CMTX_GAK;
                mCcT += m.CC_GAK;
                mCcTax += m.CC_CMTX_GAK;
                return r;
            };
            // Tested before the input kind, so a slip with KND_REC 5 takes this one-row form
            // whatever k is. It uses the slip's first line alone.
            if (d.KND_REC == 5 && n > 0) {
                const TMoto_Meisai& m = dm->List_Meisai.at(li);
                TMotoRow r = lineRow(m, true);
                // The slip number set by lineRow stays just for type 690.
                if (d.DENTRADE_TYPE != 690)
                    r.Cells[mDate + 1] = QString();
                // Overwrites the goods name and the remark that lineRow took from the line, so
                // these assignments must come after that call.
                r.Cells[mGoods] = QStringLiteral("消費税等");
                r.Cells[mGoods + 1] = QString();
                r.Cells[mSiwake + 1] = LgInput(d);
                r.Cells[mZan] = QBFixedText(d.DP_ZANDAKA);
                sZan = QBFixedText(d.DP_ZANDAKA);
                push(r);
            } else if (k == 1 || k == 2 || k == 5 || k == 6) {
                for (int j = 0; j < n; ++j) {
                    const TMoto_Meisai& m = dm->List_Meisai.at(li + j);
                    TMotoRow r = lineRow(m, j == 0);
                    const QString dct = QBFixedText(m.DP_DC_CMTX_GAK), cct = QBFixedText(m.DP_CC_CMTX_GAK);
                    // Lines with shift kind 2 or 4 keep their gross amount, with the tax in
                    // brackets below, even when the report is set to print net amounts.
                    const bool shiftIn = m.KND_CMTX_SHIFT == 2 || m.KND_CMTX_SHIFT == 4;
                    // Either side having a tax text is enough. The tax account then goes on the
                    // lower line, and the word for consumption tax fills the remark cell only if
                    // the line has no remark of its own.
                    if (!dct.isEmpty() || !cct.isEmpty()) {
                        r.Cells[mAcc + 1] = QBFixedText(m.DP_CMTX_ITEM_NM).isEmpty()
                                                ? QString()
                                                : QBFixedText(m.DP_CMTX_ITEM_NM) + QStringLiteral("(") +
                                                      QBFixedText(m.DP_CMTX_ITEM_CD) + QStringLiteral("   )");
                        if (QBFixedText(m.DP_MEISAI_OTLN).isEmpty())
                            r.Cells[mGoods + 1] = QStringLiteral("消費税等");
                        // There are two layouts. Gross shows the amount including tax and the tax
                        // in brackets; net shows the amount without tax and the bare tax figure.
                        // The trailing blank in the net form stands where the closing bracket
                        // would be in these right-aligned cells.
                        if (!dm->IS_ZEINUKI_PRT || shiftIn) {
                            r.Cells[mDc + 1] = dct.isEmpty() ? QString() : QStringLiteral("(") + dct + QStringLiteral(")");
                            r.Cells[mCc + 1] = cct.isEmpty() ? QString() : QStringLiteral("(") + cct + QStringLiteral(")");
                        } else {
                            // The net text is taken for the side that has an amount. A side with
                            // zero keeps its ordinary display text, so an unused side does not
                            // pick up a net figure.
                            r.Cells[mDc] = QBFixedText(m.DC_GAK != Currency() ? m.DP_NUKI_DC_GAK : m.DP_DC_GAK);
                            r.Cells[mCc] = QBFixedText(m.CC_GAK != Currency() ? m.DP_NUKI_CC_GAK : m.DP_CC_GAK);
                            r.Cells[mDc + 1] = dct + QStringLiteral(" ");
                            r.Cells[mCc + 1] = cct + QStringLiteral(" ");
                        }
                    } else {
                        r.Cells[mDc + 1] = dct + QStringLiteral(" ");
                        r.Cells[mCc + 1] = cct + QStringLiteral(" ");
                        // Lines with shift kind -3 or -5 have no tax text, yet a net report still
                        // has to show their net amount. The lower cells hold just a blank here,
                        // since both tax texts are empty in this branch.
                        if (dm->IS_ZEINUKI_PRT && (m.KND_CMTX_SHIFT == -3 || m.KND_CMTX_SHIFT == -5)) {
                            if (m.DC_GAK != Currency())
                                r.Cells[mDc] = QBFixedText(m.DP_NUKI_DC_GAK);
                            if (m.CC_GAK != Currency())
                                r.Cells[mCc] = QBFixedText(m.DP_NUKI_CC_GAK);
                        }
                    }
                    // sZan has not moved yet, so the line rows carry the balance from before the
                    // slip. If a page breaks within a slip, the balance recorded there excludes
                    // that slip until its total row is reached.
                    push(r);
                }
                // A sales or purchase slip gets a total row even if it has a single line. It
                // brings the slip's balance, remark and input number, which the line rows leave
                // blank.
                TMotoRow t = NewRow();
                const QString total = MotoGak(d.KW_TRD_GAK);
                const bool tax = d.KW_CMTX_GAK != Currency();
                // Kinds 1 and 2 total on the debit side, kinds 5 and 6 on the credit side.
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
                t.Cells[mZan] = QBFixedText(d.DP_ZANDAKA) + QStringLiteral("】");
                // The net total is worked out here: a slip of 1,100 with 100 tax prints 1,000. The
                // text ends with the word for tax because the tax figure itself stands further
                // right on the same lower line.
                if (tax)
                    t.Cells[mSu + 1] = QStringLiteral("【税抜合計 ") + MotoGak(d.KW_TRD_GAK - d.KW_CMTX_GAK) +
                                       QStringLiteral("　消費税");
                t.Cells[mZan] = QBFixedText(d.DP_ZANDAKA);
                t.Cells[mSiwake + 1] = LgInput(d);
                // A cash slip shows the cash mark instead of a number as its balance. The mark is
                // printed in the cell, but sZan keeps the last real balance, so the following rows
                // and month subtotals still carry a figure.
                if (QBFixedText(d.DP_ZANDAKA) != QLatin1String("(現金)"))
                    sZan = QBFixedText(d.DP_ZANDAKA);
                push(t);
            } else if (n > 0) {
                // Receipts and payments: the first line (with the fee line of a
                // transfer on its lower line), each further line as a row of
                // its own, and a slip total when there is more than one line.
                const TMoto_Meisai& m = dm->List_Meisai.at(li);
                TMotoRow r = lineRow(m, true);
                // For receipts and payments the tax text set by lineRow is kept only if QB_WTAX is
                // 1 or 2 or the line has a valid tax code. Otherwise the cell is cleared.
                r.Cells[mKazei] = (m.QB_WTAX == 1 || m.QB_WTAX == 2 || IsValidTaxCode(QBFixedText(m.WTAX)))
                                      ? QBFixedText(m.DP_KAZEI) + QStringLiteral("  ") + QBFixedText(m.DP_CMTX_RIT)
                                      : QString();
                // Trade types 410 and 810 show the text of the bill found by the slip's sequence
                // number, and other types show the bank name.
                r.Cells[mGoods] = (m.TRADE_TYPE == 410 || m.TRADE_TYPE == 810) ? MotoBillText(dm, d.DENPYO_SEQ, false)
                                  : QBFixedText(d.DP_BANK_NM);
                r.Cells[mGoods + 1] = QBFixedText(d.DP_DENPYO_OTLN);
                const QString uti = QBFixedText(d.DP_UTI_CMTX_GAK);
                // Input kind 4 books on the credit side, and the other kinds that reach this
                // branch book on the debit side. The same choice is made again for the total row.
                if (!uti.isEmpty())
                    r.Cells[k == 4 ? mCc + 1 : mDc + 1] = QStringLiteral("(") + uti + QStringLiteral(")");
                // With exactly two lines the second is folded into the lower half of the first
                // row. This overwrites the slip remark and the bracketed tax set just above, and
                // both are printed again on the total row that follows for n >= 2.
                if (n == 2) {
                    const TMoto_Meisai& f = dm->List_Meisai.at(li + 1);
                    r.Cells[mAcc + 1] = QBFixedText(f.DP_ITEM_NM) + QStringLiteral("(") + QBFixedText(f.DP_ITEM_CD) +
                                        QBFixedText(f.DP_SITM_CD) + QStringLiteral(")");
                    r.Cells[mGoods + 1] = QStringLiteral("振込手数料");
                    r.Cells[mDc + 1] = QBFixedText(f.DP_DC_GAK).isEmpty() ? QString() : QBFixedText(f.DP_DC_GAK) + QStringLiteral(" ");
                    r.Cells[mCc + 1] = QBFixedText(f.DP_CC_GAK).isEmpty() ? QString() : QBFixedText(f.DP_CC_GAK) + QStringLiteral(" ");
                    r.Cells[mKazei + 1] = (f.QB_WTAX == 1 || f.QB_WTAX == 2 || IsValidTaxCode(QBFixedText(f.WTAX)))
                                              ? QBFixedText(f.DP_KAZEI)
                                              : QString();
                    // The fee line does not pass through lineRow, so its amounts are added to the
                    // month totals by hand. Without this the monthly figures would lack the fee.
                    mDcT += f.DC_GAK;
                    mDcTax += f.DC_CMTX_GAK;
                    mCcT += f.CC_GAK;
                    mCcTax += f.CC_CMTX_GAK;
                }
                // A single line needs no total row, so the balance and the input number go on the
                // line itself. sZan is updated before push so that the recorded balance includes
                // this slip.
                if (n == 1) {
                    r.Cells[mZan] = QBFixedText(d.DP_ZANDAKA);
                    r.Cells[mSiwake + 1] = LgInput(d);
                    sZan = QBFixedText(d.DP_ZANDAKA);
                }
                push(r);
                for (int j = 2; j < n; ++j) {
                    TMotoRow e = lineRow(dm->List_Meisai.at(li + j), false);
                    push(e);
                }
                // Carries the balance and input number for slips of two or more lines, and moves
                // sZan only now that the slip is complete.
                if (n >= 2) {
                    TMotoRow t = NewRow();
                    const QString total = MotoGak(d.KW_TRD_GAK);
                    t.Cells[k == 4 ? mCc : mDc] = total;
                    if (!uti.isEmpty())
                        t.Cells[k == 4 ? mCc + 1 : mDc + 1] = QStringLiteral("(") + uti + QStringLiteral(")");
                    t.Cells[mGoods] = QBFixedText(d.DP_DENPYO_OTLN);
                    t.Cells[mPrc] = QStringLiteral("【伝票合計");
                    t.Cells[mZan] = QBFixedText(d.DP_ZANDAKA);
                    t.Cells[mSiwake + 1] = LgInput(d);
                    sZan = QBFixedText(d.DP_ZANDAKA);
                    push(t);
                }
            }
            // Stands outside the branches so that it also runs for a slip that printed nothing.
            // Skipping it once would attach the wrong lines to each later slip.
            li += n;
            // True just when the last slip's final row fills a page exactly: 42 rows give 42 % 21
            // = 0, while 43 rows leave 1. The 21 is the same number that the constructor passes to
            // the base class, so the two must change together.
            lastEndedFull = di == dm->List_Denpyo.size() - 1 && rows.size() % 21 == 0;
        }
        bool finalRow = false;
        // The closing row is left out when it would open a page of its own. The test for no rows
        // is still needed: if the slips printed nothing, 0 % 21 is 0 and the last page would
        // wrongly count as full.
        if (!lastEndedFull || rows.isEmpty()) {
            // The closing balance comes from the partner's record, not from the last slip. Setting
            // sZan first makes push record the same figure beside the row.
            sZan = MotoGak(rec.TOU_ZAN);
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
        // finalRow tells the page builder whether rows already ends with the carried-forward row
        // made above.
        AddPartnerPages(idx, rec, rows, zan, finalRow);
    }
    return !Pages.isEmpty();
}

// ================================================================ sales-book form

namespace {

// Thirteen edges give twelve columns of two lines, so 24 cells, indexed in the same column * 2 +
// line way as the detail ledger.
std::vector<TMotoCol> UriCols()
{
    // date, slip no, trade, goods cd, goods nm (remarks below), type, qty, unit, price, amount (rate below),
    // receipt, balance
    const int x[13] = {58, 130, 200, 360, 470, 760, 880, 960, 1000, 1080, 1170, 1250, 1336};
    const TAlignment a[12] = {kL, kL, kL, kL, kL, kL, kR, kL, kR, kR, kR, kR};
    std::vector<TMotoCol> c;
    for (int i = 0; i < 12; ++i)
        for (int line = 0; line < 2; ++line)
            c.push_back({x[i], x[i + 1] - x[i], a[i], line});
    return c;
}

enum { uDate = 0, uNo = 2, uTrade = 4, uGoodsCd = 6, uGoods = 8, uType = 10, uSu = 12, uUnit = 14, uPrc = 16,
       uGak = 18, uNyu = 20, uZan = 22 };

} // namespace

TFMQBPRMotoMeisai2::TFMQBPRMotoMeisai2(TComponent* AOwner, TDMQBSTMOTO* DM)
    : TFMQBPRMotoPlanOn<TFMQBPR_015>(AOwner, DM, UriCols(), 30, 21)
{
    SetName(QStringLiteral("FMQBPRMotoMeisai2"));
    // With no data module the customer wording is used, so the constructor can run without one.
    const bool toku = !DM || DM->IS_TOKUISAKI == 1;
    // One text per column, for the upper line only, hence the index i * 2 below. The two blanks in
    // the third and eleventh places are filled afterwards with wording for customers or suppliers.
    const char16_t* heads[12] = {u"取引日", u"伝票番号", u"", u"商品コード", u"商　品　名　／　摘　要", u"規　　　格",
                                 u"数　　量", u"", u"単　　価", u"金　　額", u"", u"残　　高"};
    for (int i = 0; i < 12; ++i)
        Headings[i * 2]->SetCaption(QString::fromUtf16(heads[i]));
    Headings[uTrade]->SetCaption(toku ? QStringLiteral("取引区分／事業区分") : QStringLiteral("取引区分"));
    Headings[uNyu]->SetCaption(toku ? QStringLiteral("入　　金") : QStringLiteral("支　　払"));
    ErrDup = 331;
    ErrChanged = 332;
}

QString TFMQBPRMotoMeisai2::Title() const
{
    const bool toku = DMQBSTMOTO->IS_TOKUISAKI == 1;
    if (!toku)
        return QStringLiteral("仕入先別仕入帳");
    return DMQBSTMOTO->KND_CHOHYO == 3 ? QStringLiteral("得意先別売上帳") : QStringLiteral("請求先別売上帳");
}

// Differs from the other plans in that the carried-in and carried-out lines are real rows, so the
// code here decides where each page begins and ends.
bool TFMQBPRMotoMeisai2::Plan()
{
    TDMQBSTMOTO* dm = DMQBSTMOTO;
    // The rate regarded as normal, in hundredths of a percent: 1000 is 10.0%. It is replaced by
    // the rate list's second entry for the working date if that is positive, and stays as the
    // fallback without a master module.
    int normalRit = 1000;
    if (DMQB_MASTER) {
        TStringList l;
        QList<int> rates(5, 0);
        DMQB_MASTER->GetZeiList2(TLK_EXEINFO.WorkYmd, &l, 4, rates);
        if (rates.value(1) > 0)
            normalRit = rates.value(1);
    }
    const bool noZan = dm->KND_CHOHYO == 3;
    for (int idx = 0; idx < dm->List_Cstm.size(); ++idx) {
        TMTRIREKI rec;
        if (!dm->LoadPartner(idx, rec, 0))
            continue;
        dm->PrintedFlg = true;
        QList<TMotoRow> rows;
        QStringList zan;
        // The running balance as text. The add lambda reads it at the moment of the call, so a
        // slip must set it before adding the row that completes it.
        QString bal = FormatFloat(QStringLiteral("#,0"), rec.ZEN_ZAN.ToDouble());
        int kuriOut = 0;
        // Keeps pages at 30 rows. At size 0, 30, 60 and so on it first writes a carried-in row,
        // and when 29 rows are on the page it closes with a carried-out row. A full page is
        // therefore 1 + 28 + 1, and each added row also gets an entry in zan.
        auto add = [&](TMotoRow r) {
            if (rows.size() % 30 == 0) {
                TMotoRow c = NewRow();
                c.Cells[uGoods] = QStringLiteral("前ページ繰越");
                c.Cells[uZan] = bal;
                rows << c;
                zan << bal;
            }
            if (noZan)
                r.Cells[uZan] = QString();
            rows << r;
            zan << bal;
            // Checked after the row is in, so the carried-out row shows the balance as it stands
            // after that row.
            if (rows.size() % 30 == 29) {
                TMotoRow c = NewRow();
                c.Cells[uGoods] = QStringLiteral("次ページ繰越");
                c.Cells[uZan] = bal;
                rows << c;
                zan << bal;
                ++kuriOut;
            }
        };
        // Without a business kind the trade name stands alone. Otherwise the name is padded to 10
        // so that the slashes line up from row to row.
        auto tradeText = [](const TMoto_Meisai& m) {
            const QString kind = QBFixedText(m.DP_KIND);
            return kind.isEmpty() ? QBFixedText(m.DP_TRADE_NM)
                                  : PadText(QBFixedText(m.DP_TRADE_NM), 10, false) + QStringLiteral("/") + kind;
        };
        int li = 0;
        for (int di = 0; di < dm->List_Denpyo.size(); ++di) {
            const TMoto_Denpyo& d = dm->List_Denpyo.at(di);
            const int n = dm->List_LineCount.value(di);
            const int k = d.KND_DENPYO_INP;
            if (d.KND_REC == 5 && n > 0) {
                const TMoto_Meisai& m = dm->List_Meisai.at(li);
                // Set before add is called, because add may close the page at once and would then
                // carry the old balance forward.
                bal = QBFixedText(d.DP_ZANDAKA);
                TMotoRow r = NewRow();
                r.Cells[uDate] = LgPoints(d.TRD_YMD);
                r.Cells[uNo] = QBFixedText(d.DP_SLIP_NO);
                r.Cells[uTrade] = tradeText(m);
                r.Cells[uGak] = MotoGak(d.KW_TRD_GAK);
                r.Cells[uGak + 1] = QStringLiteral("(") + QBFixedText(m.DP_CMTX_RIT) + QStringLiteral(")");
                r.Cells[uZan] = bal;
                r.Cells[uGoods + 1] = QBFixedText(d.DP_DENPYO_OTLN);
                add(r);
            } else if (k == 1 || k == 2 || k == 5 || k == 6) {
                for (int j = 0; j < n; ++j) {
                    const TMoto_Meisai& m = dm->List_Meisai.at(li + j);
                    TMotoRow r = NewRow();
                    if (j == 0) {
                        r.Cells[uDate] = LgPoints(d.TRD_YMD);
                        r.Cells[uNo] = QBFixedText(d.DP_SLIP_NO);
                    }
                    r.Cells[uTrade] = tradeText(m);
                    r.Cells[uGoodsCd] = QBFixedText(m.DP_GOODS_CD);
                    r.Cells[uGoods] = QBFixedText(m.DP_GOODS_NM);
                    r.Cells[uGoods + 1] = QBFixedText(m.DP_MEISAI_OTLN);
                    r.Cells[uType] = QBFixedText(m.DP_GOODS_TYPE);
                    r.Cells[uSu] = QBFixedText(m.DP_SURYO);
                    r.Cells[uUnit] = QBFixedText(m.DP_UNIT);
                    r.Cells[uPrc] = QBFixedText(m.DP_PRICE);
                    // The tax is subtracted only for net printing and only if the shift kind is
                    // neither 2 nor 4: 1,100 with 100 tax shows 1,000, otherwise 1,100.
                    const bool net = dm->IS_ZEINUKI_PRT && m.KND_CMTX_SHIFT != 2 && m.KND_CMTX_SHIFT != 4;
                    r.Cells[uGak] = MotoGak(net ? m.KW_TRD_GAK - m.KW_CMTX_GAK : m.KW_TRD_GAK);
                    // A line whose QB_WTAX is not 1 prints its tax class. For the rest the rate is
                    // printed only if it is neither zero nor the normal one: with normalRit 1000,
                    // a rate of 800 prints as 8.0% and a rate of 1000 prints nothing.
                    if (m.QB_WTAX != 1)
                        r.Cells[uGak + 1] = QStringLiteral("（") + QBFixedText(m.DP_KAZEI) + QStringLiteral("）");
                    else if (m.CMTX_RIT != Currency() && m.CMTX_RIT != Currency(normalRit))
                        r.Cells[uGak + 1] = QStringLiteral("（消費税率 ") +
                                            FormatFloat(QStringLiteral("#0.0"), m.CMTX_RIT.ToDouble() / 100.0) +
                                            QStringLiteral("%）");
                    add(r);
                }
                // Only kinds 2 and 6 move the running balance; kinds 1 and 5 leave it as it was.
                // It happens after the lines, so a page break among them carries the balance from
                // before the slip, and before the total row, so a break there carries the new one.
                if (k == 2 || k == 6)
                    bal = QBFixedText(d.DP_ZANDAKA);
                TMotoRow t = NewRow();
                t.Cells[uPrc] = QStringLiteral("【伝票合計");
                t.Cells[uGak] = MotoGak(d.KW_TRD_GAK) + QStringLiteral("】");
                t.Cells[uZan] = QBFixedText(d.DP_ZANDAKA);
                t.Cells[uGoods] = QBFixedText(d.DP_DENPYO_OTLN);
                if (d.KW_CMTX_GAK != Currency())
                    t.Cells[uGoods + 1] = QStringLiteral("【税抜合計 ") + MotoGak(d.KW_TRD_GAK - d.KW_CMTX_GAK) +
                                          QStringLiteral(" 消費税 ") + MotoGak(d.KW_CMTX_GAK) + QStringLiteral("】");
                add(t);
            } else if (n > 0) {
                // A receipt or payment takes one row however many lines it has, with the slip's
                // total in the receipt column.
                const TMoto_Meisai& m = dm->List_Meisai.at(li);
                bal = QBFixedText(d.DP_ZANDAKA);
                TMotoRow r = NewRow();
                r.Cells[uDate] = LgPoints(d.TRD_YMD);
                r.Cells[uTrade] = tradeText(m);
                r.Cells[uNyu] = MotoGak(d.KW_TRD_GAK);
                const QString uti = QBFixedText(d.DP_UTI_CMTX_GAK);
                if (!uti.isEmpty())
                    r.Cells[uNyu + 1] = QStringLiteral("(") + uti + QStringLiteral(")");
                r.Cells[uZan] = bal;
                r.Cells[uGoods + 1] = QBFixedText(d.DP_DENPYO_OTLN);
                if (m.TRADE_TYPE == 410 || m.TRADE_TYPE == 810)
                    r.Cells[uGoods] = MotoBillText(dm, d.DENPYO_SEQ, true);
                else
                    r.Cells[uGoods] = QBFixedText(d.DP_BANK_NM);
                // With a second line the amount is split in the type column, the first line's sum
                // above and the transfer fee below. Kind 4 reads the credit side, other kinds the
                // debit side.
                if (n >= 2) {
                    const TMoto_Meisai& f = dm->List_Meisai.at(li + 1);
                    const bool rc = k == 4;
                    r.Cells[uType] = (rc ? QStringLiteral("入金額 ") : QStringLiteral("支払額 ")) +
                                     QBFixedText(rc ? m.DP_CC_GAK : m.DP_DC_GAK);
                    r.Cells[uType + 1] = QStringLiteral("振込料 ") + QBFixedText(rc ? f.DP_CC_GAK : f.DP_DC_GAK);
                }
                add(r);
            }
            li += n;
        }
        // When the count is a multiple of 30, add has already closed the last page. Otherwise the
        // closing row is added here, directly and not through add, so a partner without any slip
        // gets a page with this single row and no carried-in row.
        if (rows.isEmpty() || rows.size() % 30 != 0) {
            TMotoRow c = NewRow();
            c.Cells[uGoods] = QStringLiteral("次ページ繰越");
            c.Cells[uZan] = noZan ? QString() : bal;
            rows << c;
            zan << bal;
            ++kuriOut;
        }
        // The carried rows are rows of the list: the pages carry no head
        // and foot texts of their own.
        const int stPage = rec.ST_PAGE;
        // Remembers how many pages earlier partners have, so that the loop below touches just the
        // pages of this one.
        const int before = Pages.size();
        AddPartnerPages(idx, rec, rows, zan, true);
        for (int p = before; p < Pages.size(); ++p) {
            Pages[p].KuriIn = QString();
            Pages[p].KuriOut.clear();
            Pages[p].KuriOutLabel.clear();
        }
        Q_UNUSED(stPage);
        Q_UNUSED(kuriOut);
    }
    return !Pages.isEmpty();
}

// ================================================================ totals ledger

namespace {

// Eleven edges for ten columns, giving the 20 cells that the enum below and the constructor's
// heading table rely on.
std::vector<TMotoCol> GokeiCols()
{
    const int x[11] = {58, 140, 260, 560, 680, 780, 900, 1020, 1120, 1230, 1336};
    const TAlignment a[10] = {kL, kL, kL, kR, kR, kR, kR, kR, kR, kL};
    std::vector<TMotoCol> c;
    for (int i = 0; i < 10; ++i)
        for (int line = 0; line < 2; ++line)
            c.push_back({x[i], x[i + 1] - x[i], a[i], line});
    return c;
}

enum { gDate = 0, gKind = 2, gBank = 4, gUri = 6, gTax = 8, gTotal = 10, gNyu = 12, gFuri = 14, gZan = 16, gInp = 18 };

} // namespace

TFMQBPRMOTOGOKEI::TFMQBPRMOTOGOKEI(TComponent* AOwner, TDMQBSTMOTO* DM) : TFMQBPRMotoPlan(AOwner, DM, GokeiCols(), 21, 30)
{
    SetName(QStringLiteral("FMQBPRMOTOGOKEI"));
    const bool toku = !DM || DM->IS_TOKUISAKI == 1;
    const char16_t* heads[20] = {u"日　付", u"伝票番号", u"取引区分", u"事業区分", u"銀　行　／　支　店",
                                 u"摘　　　　　　　要", u"", u"", u"消費税等", u"", u"伝票合計", u"", u"", u"",
                                 u"振込額", u"手数料", u"残高", u"", u"入力番号", u"入力日"};
    for (int i = 0; i < 20; ++i)
        Headings[i]->SetCaption(QString::fromUtf16(heads[i]));
    // The table above leaves these two headings blank, since their wording depends on whether
    // customers or suppliers are printed. They must be set after the loop, which would otherwise
    // clear them.
    Headings[gUri]->SetCaption(toku ? QStringLiteral("売上") : QStringLiteral("仕入"));
    Headings[gNyu]->SetCaption(toku ? QStringLiteral("入金消込額") : QStringLiteral("支払消込額"));
    ErrDup = 327;
    ErrChanged = 328;
}

// Same order of tests as in the detail ledger, but here kind 4 is the transaction list and the
// list titles say that it is the totals form.
QString TFMQBPRMOTOGOKEI::Title() const
{
    const bool toku = DMQBSTMOTO->IS_TOKUISAKI == 1;
    if (DMQBSTMOTO->KND_CHOHYO == 4)
        return toku ? QStringLiteral("得意先別取引明細表（合計型）") : QStringLiteral("仕入先別取引明細表（合計型）");
    if (TLK_EXEINFO.PcRole == 1)
        return toku ? QStringLiteral("請求先別取引明細表（合計型）") : QStringLiteral("仕入先別取引明細表（合計型）");
    return toku ? QStringLiteral("得意先元帳") : QStringLiteral("仕入先元帳");
}

// Prints one row per slip from the slip's own totals. The line count serves only to recognise a
// transfer with a fee.
bool TFMQBPRMOTOGOKEI::Plan()
{
    TDMQBSTMOTO* dm = DMQBSTMOTO;
    const bool noZan = dm->KND_CHOHYO == 4;
    if (noZan)
        Headings[gZan]->SetCaption(QString());
    qlblFootNote1->SetCaption(QString());
    qlblFootNote2->SetCaption(dm->KND_CHOHYO == 2 && dm->IS_GENURI_ARI
                                  ? (dm->IS_TOKUISAKI == 1 ? QStringLiteral("※現金売上取引を参考表示しています。")
                                                           : QStringLiteral("※現金仕入取引を参考表示しています。"))
                                  : QString());
    // The mode handed to LoadPartner: 1 for the customer ledger of kind 2, and 2 for suppliers and
    // for other kinds. The detail ledger and the sales book pass 0.
    const int setCstm = dm->IS_TOKUISAKI == 1 && dm->KND_CHOHYO == 2 ? 1 : 2;
    for (int idx = 0; idx < dm->List_Cstm.size(); ++idx) {
        TMTRIREKI rec;
        if (!dm->LoadPartner(idx, rec, setCstm))
            continue;
        dm->PrintedFlg = true;
        QList<TMotoRow> rows;
        QStringList zan;
        QString sZan = MotoGak(rec.ZEN_ZAN);
        int li = 0;
        bool lastFull = false;
        for (int di = 0; di < dm->List_Denpyo.size(); ++di) {
            const TMoto_Denpyo& d = dm->List_Denpyo.at(di);
            const int n = dm->List_LineCount.value(di);
            const int k = d.KND_DENPYO_INP;
            TMotoRow r = NewRow();
            r.Cells[gDate] = LgPoints(d.TRD_YMD);
            r.Cells[gDate + 1] = QBFixedText(d.DP_SLIP_NO);
            r.Cells[gKind] = QBFixedText(d.DP_DENPYO_INP);
            r.Cells[gKind + 1] = QBFixedText(d.DP_KIND);
            r.Cells[gBank] = QBFixedText(d.DP_BANK_NM);
            r.Cells[gBank + 1] = QBFixedText(d.DP_DENPYO_OTLN);
            // Tax charged in one sum at billing is marked with an asterisk, and the slip remark
            // becomes part of a fixed phrase in the bank cell. The remark cell is cleared so that
            // the text does not appear twice. As in the detail ledger, just type 690 keeps its
            // slip number.
            if (d.KND_REC == 5) {
                r.Cells[gKind] = QStringLiteral("*");
                r.Cells[gBank] = QBFixedText(d.DP_DENPYO_OTLN) + QStringLiteral("の請求時一括転嫁分");
                r.Cells[gBank + 1] = QString();
                if (d.DENTRADE_TYPE != 690)
                    r.Cells[gDate + 1] = QString();
            }
            const QString uti = QBFixedText(d.DP_UTI_CMTX_GAK);
            // Gross layout, with the tax in brackets, applies unless net printing is on, and also
            // to slips with shift kind 2. In the net layout kinds 4 and 8 still show their
            // included tax in brackets, while other kinds show the bare tax figure.
            if (!dm->IS_ZEINUKI_PRT || d.KND_CMTX_SHIFT == 2) {
                r.Cells[gUri] = QBFixedText(d.DP_KASAN);
                r.Cells[gTax] = uti.isEmpty() ? QString() : QStringLiteral("(") + uti + QStringLiteral(")");
            } else {
                r.Cells[gUri] = QBFixedText(d.DP_NUKI_KASAN);
                const QString tax = MotoGak(d.KW_CMTX_GAK);
                r.Cells[gTax] = (k == 4 || k == 8) ? (uti.isEmpty() ? QString() : QStringLiteral("(") + uti + QStringLiteral(")"))
                                                   : tax + QStringLiteral(" ");
            }
            // Comes after both layouts so that type 802 has no tax text in either of them.
            if (d.DENTRADE_TYPE == 802)
                r.Cells[gTax] = QString();
            r.Cells[gTotal] = QBFixedText(d.DP_TRD_GAK);
            r.Cells[gNyu] = QBFixedText(d.DP_GENSAN);
            // Two lines on a kind 4 or 8 slip mean an amount and its transfer fee. The bill text
            // is looked up only if this does not apply, so a two-line slip of type 410 or 810
            // keeps its bank name.
            if ((k == 4 || k == 8) && n == 2) {
                r.Cells[gFuri] = QBFixedText(d.DP_FURIKOMI_GAK);
                r.Cells[gFuri + 1] = QBFixedText(d.DP_TESU_RYO);
            } else if (d.DENTRADE_TYPE == 410 || d.DENTRADE_TYPE == 810) {
                r.Cells[gBank] = MotoBillText(dm, d.DENPYO_SEQ, false);
            }
            r.Cells[gZan] = noZan ? QString() : QBFixedText(d.DP_ZANDAKA);
            // The cash mark is no balance, so the running figure stays at the last real one, as in
            // the detail ledger.
            if (QBFixedText(d.DP_ZANDAKA) != QLatin1String("(現金)"))
                sZan = QBFixedText(d.DP_ZANDAKA);
            // A sequence text of "0" means no input number, and then the input date is left out as
            // well.
            if (QBFixedText(d.DP_R_SEQ) != QLatin1String("0")) {
                r.Cells[gInp] = QBFixedText(d.DP_R_SEQ);
                r.Cells[gInp + 1] = QBFixedText(d.DP_INP_YMD);
            }
            rows << r;
            // Without a balance column the recorded balance is blank too, so nothing can be
            // carried between pages.
            zan << (noZan ? QString() : sZan);
            li += n;
            lastFull = di == dm->List_Denpyo.size() - 1 && rows.size() % 21 == 0;
        }
        bool finalRow = false;
        // Same rule as in the detail ledger: no closing row after an exactly full last page, but
        // always one for a partner without rows. The balance comes from the partner's record.
        if (!lastFull || rows.isEmpty()) {
            TMotoRow f = NewRow();
            f.Cells[gBank] = QStringLiteral("次ページ繰越");
            f.Cells[gZan] = noZan ? QString() : MotoGak(rec.TOU_ZAN);
            rows << f;
            zan << (noZan ? QString() : MotoGak(rec.TOU_ZAN));
            finalRow = true;
        }
        AddPartnerPages(idx, rec, rows, zan, finalRow);
        // Clears the carried balances of report kind 4. The loop passes over all pages so far;
        // those of earlier partners are already blank, so repeating it changes nothing.
        if (noZan)
            for (TMotoPage& p : Pages)
                p.KuriIn = p.KuriOut = QString();
    }
    return !Pages.isEmpty();
}

// ================================================================ summary ledger

namespace {

// Nine edges for eight columns. The plan below uses the lower line of a column just for the branch
// name, cell 5.
std::vector<TMotoCol> SokatuCols()
{
    const int x[9] = {58, 160, 260, 560, 700, 840, 980, 1120, 1336};
    const TAlignment a[8] = {kC, kC, kL, kR, kR, kR, kR, kL};
    std::vector<TMotoCol> c;
    for (int i = 0; i < 8; ++i)
        for (int line = 0; line < 2; ++line)
            c.push_back({x[i], x[i + 1] - x[i], a[i], line});
    return c;
}

} // namespace

TFMQBPRMOTOSOKATU::TFMQBPRMOTOSOKATU(TComponent* AOwner, TDMQBSTMOTO* DM) : TFMQBPRMotoPlan(AOwner, DM, SokatuCols(), 21, 30)
{
    SetName(QStringLiteral("FMQBPRMOTOSOKATU"));
    const bool toku = !DM || DM->IS_TOKUISAKI == 1;
    Headings[0]->SetCaption(QStringLiteral("日付"));
    Headings[4]->SetCaption(toku ? QStringLiteral("得意先名") : QStringLiteral("仕入先名"));
    Headings[5]->SetCaption(QStringLiteral("営業所名"));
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

// Needs no slips and does not call LoadPartner: each entry of List_Cstm becomes one row. The pages
// are cut here instead of in AddPartnerPages, because the partners share pages.
bool TFMQBPRMOTOSOKATU::Plan()
{
    TDMQBSTMOTO* dm = DMQBSTMOTO;
    qlblFootNote1->SetCaption(QString());
    qlblFootNote2->SetCaption(QString());
    QList<TMotoRow> rows;
    Currency zen, uri, nyu, zanT;
    for (const TMTRIREKI& e : dm->List_Cstm) {
        TMotoRow r = NewRow();
        r.Cells[0] = e.CLOSE_YMD > 0 ? LgPoints(e.CLOSE_YMD) : QStringLiteral("  .  .  ");
        // Pads the partner code with zeros to six digits, so 123 prints as (000123).
        r.Cells[2] = QStringLiteral("(%1)").arg(e.CSTM_CD, 6, 10, QLatin1Char('0'));
        const QString br = QBFixedText(e.BRANCH_NM);
        r.Cells[4] = QBFixedText(e.CSTM_NM);
        r.Cells[5] = br;
        r.Cells[6] = MotoGak(e.ZEN_ZAN);
        r.Cells[8] = MotoGak(e.HASSEI_GAK);
        r.Cells[10] = MotoGak(e.KAISHU_GAK);
        r.Cells[12] = MotoGak(e.TOU_ZAN);
        // Builds the payment terms from closing day, month offset and payment day, where day 99
        // prints as month end. Closing day 20, SIGHT 1 and payment day 99 give "20 翌月 末". A SIGHT
        // outside 0 to 6 yields an empty text from value() and not an index error.
        r.Cells[14] = (e.BIL_DAY == 99 ? QStringLiteral("末") : QString::asprintf("%2d", e.BIL_DAY)) + QStringLiteral(" ") +
                      QStringList{QStringLiteral("当月"), QStringLiteral("翌月"), QStringLiteral("２か月後"),
                                  QStringLiteral("３か月後"), QStringLiteral("４か月後"), QStringLiteral("５か月後"),
                                  QStringLiteral("６か月後")}
                          .value(e.SIGHT) +
                      QStringLiteral(" ") + (e.PAY_DAY == 99 ? QStringLiteral("末") : QString::number(e.PAY_DAY));
        zen += e.ZEN_ZAN;
        uri += e.HASSEI_GAK;
        nyu += e.KAISHU_GAK;
        zanT += e.TOU_ZAN;
        rows << r;
    }
    // The total row is added even when the list is empty, so there is at least one page and the
    // method can return true.
    TMotoRow t = NewRow();
    t.Cells[2] = QStringLiteral("合　　計");
    t.Cells[6] = MotoGak(zen);
    t.Cells[8] = MotoGak(uri);
    t.Cells[10] = MotoGak(nyu);
    t.Cells[12] = MotoGak(zanT);
    rows << t;
    // Cuts the rows into pages, and mid() shortens the last one: at 21 rows per page, 44 partners
    // plus the total row make 45 rows on pages of 21, 21 and 3.
    for (int k = 0; k * FRowsPerPage < rows.size(); ++k) {
        TMotoPage p;
        p.PageNo = k + 1;
        p.Rows = rows.mid(k * FRowsPerPage, FRowsPerPage);
        Pages << p;
    }
    // The date caption needs both an end date and the master module, and is blank if either is
    // missing.
    qlaDate->SetCaption(dm->ED_TRD_YMD > 0 && DMQB_MASTER ? DMQB_MASTER->LinkDayDispYMD(dm->ED_TRD_YMD) : QString());
    qlbPeriod->SetCaption(PeriodText());
    return true;
}

// ================================================================ search-condition page

namespace {

std::vector<TMotoCol> KensakuCols()
{
    // Both columns have the upper line only, so the cell index equals the column number here: 0 is
    // left and 1 is right.
    return {{70, 630, kL, 0}, {700, 630, kL, 0}};
}

} // namespace

// Passes no data module to the base class, so the methods of this report must work from WK_APIPDT
// and not from DMQBSTMOTO.
TFMQBMBPRKENSAKU::TFMQBMBPRKENSAKU(TComponent* AOwner) : TFMQBPRMotoPlan(AOwner, nullptr, KensakuCols(), 21, 30)
{
    SetName(QStringLiteral("FMQBMBPRKENSAKU"));
}

// Depends on the menu code in WK_APIPDT, so it gives the right title only after Execute has stored
// the conditions.
QString TFMQBMBPRKENSAKU::Title() const
{
    return QBFixedText(WK_APIPDT.Menu) == QLatin1String("UR") ? QStringLiteral("得意先別取引明細表")
                                                              : QStringLiteral("仕入先別取引明細表");
}

// Returns 13 when the report was printed and 3 when it was not or when an exception was raised.
// Exceptions are shown as a message and do not reach the caller.
Word TFMQBMBPRKENSAKU::Execute(const TLK_APIPDT& LK_APIPDT, int LK_PrtNO, int PageNO)
{
    // The conditions and the page number must be stored before Plan and Title run, since both work
    // from these members.
    WK_APIPDT = LK_APIPDT;
    PrtNO = LK_PrtNO;
    StrPageNo = PageNO;
    try {
        // Plan appends its page, so a second call on the same object would print the old page
        // again without this.
        Pages.clear();
        Plan();
        SetCaption(Title());
        qlaTitle->SetCaption(Title());
        SetReportTitle(Title());
        return PrintReport() ? 13 : 3;
    } catch (const std::exception& e) {
        ErrorMessage(QString::fromUtf8(e.what()));
        return 3;
    }
}

// Collects the conditions as labelled texts and lays them out in pairs on a single page. In most
// of the numeric conditions -1 stands for "not specified".
bool TFMQBMBPRKENSAKU::Plan()
{
    const TLK_APIPDT& c = WK_APIPDT;
    const bool ur = QBFixedText(c.Menu) == QLatin1String("UR");
    const QString none = QStringLiteral("指定なし");
    const QString era = QStringLiteral("gggze\"年\"zm\"月\"zd\"日\"");
    // Two empty ends give the "not specified" text once. If one end is missing, the text stands in
    // for that end alone: a start of 5 with no end prints "5  ～  指定なし".
    auto range = [&](const QString& St, const QString& Ed) {
        if (St.isEmpty() && Ed.isEmpty())
            return none;
        return (St.isEmpty() ? none : St) + QStringLiteral("  ～  ") + (Ed.isEmpty() ? none : Ed);
    };
    // A trade that is not searched for and the value 9999 for all trades are answered without a
    // query. Any other number is looked up by name, and an exception from that query ends in the
    // handler of Execute.
    auto tradeNm = [&](bool On, int Seq) {
        if (!On)
            return QStringLiteral("検索しない");
        if (Seq == 9999)
            return QStringLiteral("全ての取引区分");
        const QVariant v = FDManager()->FindConnection(DMConnectionName())
                               ->ExecSQLScalar(QStringLiteral("SELECT TRADE_NM FROM QB_TRADKIND WHERE TRADE_SEQ = :S"), {Seq});
        return v.toString();
    };
    auto ymd = [&](int Y) { return Y == -1 ? QString() : LgEra(era, Y); };
    auto num = [](int N) { return N == -1 ? QString() : QString::number(N); };
    // Pads to six digits behind the prefix, so 42 becomes QB000042.
    auto qb = [](int N) { return N == -1 ? QString() : QStringLiteral("QB%1").arg(N, 6, 10, QLatin1Char('0')); };
    // Amounts have their own marker for "not given", so an amount of 0 or -1 counts as a real
    // condition.
    auto gak = [](Currency G) { return G == kAPIPDT_NoAmount ? QString() : FormatFloat(QStringLiteral("#,0"), G.ToDouble()); };
    // Without the master module the name stays empty but the code is still printed, so the
    // condition can be recognised.
    auto master = [&](int Code, bool Toku) {
        QString nm, br;
        if (DMQB_MASTER)
            (Toku ? DMQB_MASTER->GetName_TOKUMSTR(Code, nm, br, false) : DMQB_MASTER->GetName_SIREMSTR(Code, nm, br, false));
        return nm + QStringLiteral(" ") + QString::asprintf("(%6.6d)", Code);
    };
    QStringList l;
    // The order of this list is the layout: even positions go to the left column and odd ones to
    // the right. Adding or dropping an entry moves the ones after it to the other side.
    l << (ur ? QStringLiteral("【掛 売 上】  ") + tradeNm(c.Is_Kakeuri, c.Kakeuri_Trade_Seq)
             : QStringLiteral("【掛 仕 入】  ") + tradeNm(c.Is_Kakesi, c.Kakesi_Trade_Seq));
    l << (ur ? QStringLiteral("【 入  金 】  ") + tradeNm(c.Is_Nyukin, c.Nyukin_Trade_Seq)
             : QStringLiteral("【 支  払 】  ") + tradeNm(c.Is_Siharai, c.Siharai_Trade_Seq));
    // Does not use range, so a missing date is left blank on its side of the sign.
    l << QStringLiteral("【取 引 日】  ") + ymd(c.St_Trd_YMD) + QStringLiteral("  ～  ") + ymd(c.Ed_Trd_YMD);
    l << QStringLiteral("【伝票番号】  ") + range(QBFixedText(c.St_Slip_No), QBFixedText(c.Ed_Slip_No));
    l << QStringLiteral("【伝票合計】  ") + range(gak(c.St_Trd_Gak), gak(c.Ed_Trd_Gak));
    // A code takes precedence over a typed name. The name is shown only if no code was given, and
    // with neither the text stays "not specified".
    QString cstm = none;
    if (c.Cstm_CD == -1 && !QBFixedText(c.Cstm_Nm).isEmpty())
        cstm = QBFixedText(c.Cstm_Nm);
    else if (c.Cstm_CD != -1)
        cstm = master(c.Cstm_CD, ur);
    l << (ur ? QStringLiteral("【得 意 先】  ") : QStringLiteral("【仕 入 先】  ")) + cstm;
    // Only the customer form has this entry, which makes 19 entries there and 18 for suppliers.
    // From here on the two forms have their entries on opposite sides.
    if (ur)
        l << QStringLiteral("【請 求 先】  ") + (c.Bil_Cstm_CD == -1 ? none : master(c.Bil_Cstm_CD, true));
    l << QStringLiteral("【伝票摘要】  ") + (QBFixedText(c.Otln).isEmpty() ? none : QBFixedText(c.Otln));
    QString item = none;
    if (c.Real_CD != -1) {
        const QVariant v = FDManager()->FindConnection(DMConnectionName())
                               ->ExecSQLScalar(QStringLiteral("SELECT ITEM_NM FROM QB_ITEMMSTR WHERE ITEM_CD = :C"), {c.Real_CD});
        item = v.toString() + QStringLiteral(" (") + QString::number(c.Real_CD) + QStringLiteral(" ") +
               QBFixedText(c.Sitm_CD) + QStringLiteral(")");
    }
    l << QStringLiteral("【勘定科目】  ") + item;
    QString bank;
    // Joins the parts that are filled in and skips empty ones, so no stray gaps appear when only
    // some were given.
    for (const QString& s : {QBFixedText(c.Bank_CO_NM), QBFixedText(c.Bank_BO_NM), QBFixedText(c.Kouza_NO)})
        if (!s.isEmpty())
            bank += s + QStringLiteral("  ");
    l << QStringLiteral("【銀行口座】  ") + (bank.isEmpty() ? none : bank);
    QString goods = none;
    // As with the partner, a goods code wins over a typed goods name. Its name is looked up if the
    // master module is present.
    if (!QBFixedText(c.Goods_CD).isEmpty()) {
        int seq = 0;
        QString nm, type;
        if (DMQB_MASTER)
            DMQB_MASTER->GetName_GODSMSTR(QBFixedText(c.Goods_CD), seq, nm, type, false);
        goods = nm + QStringLiteral(" (") + QBFixedText(c.Goods_CD) + QStringLiteral(")");
    } else if (!QBFixedText(c.Goods_Nm).isEmpty()) {
        goods = QBFixedText(c.Goods_Nm);
    }
    l << QStringLiteral("【 商  品 】  ") + goods;
    l << QStringLiteral("【商品規格】  ") + (QBFixedText(c.Goods_Type).isEmpty() ? none : QBFixedText(c.Goods_Type));
    static const char16_t* const wtax[] = {u"指定なし", u"課税", u"非課税", u"不課税"};
    // The range is checked before the table is indexed, so a value outside 0 to 3 prints as "not
    // specified" and does not read past the four entries.
    l << QStringLiteral("【課税区分】  ") + (c.QB_Wtax >= 0 && c.QB_Wtax <= 3 ? QString::fromUtf16(wtax[c.QB_Wtax]) : none);
    l << QStringLiteral("【行 摘 要】  ") + (QBFixedText(c.Meisai_OTLN).isEmpty() ? none : QBFixedText(c.Meisai_OTLN));
    // The rate is held in hundredths of a percent: 800 is printed as 8.0%.
    l << QStringLiteral("【 税  率 】  ") +
             (c.Cmtx_Rit == -1 ? none : FormatFloat(QStringLiteral("#0.0"), c.Cmtx_Rit / 100.0) + QStringLiteral("%"));
    l << QStringLiteral("【事業区分】  ") + (c.Kind == -1 || !DMQB_MASTER ? none : DMQB_MASTER->DispJigyoKND(c.Kind));
    l << QStringLiteral("【入 力 日】  ") + range(ymd(c.St_Inp_YMD), ymd(c.Ed_Inp_YMD));
    l << QStringLiteral("【入力番号】  ") + range(num(c.St_R_SeqNo), num(c.Ed_R_SeqNo));
    l << QStringLiteral("【自動仕訳】  ") + range(qb(c.St_Jido_Siwake_No), qb(c.Ed_Jido_Siwake_No));
    JyoukenStrList = l;
    TMotoPage p;
    p.PageNo = StrPageNo;
    TMotoRow head = NewRow();
    head.Cells[0] = QStringLiteral("●検索条件");
    p.Rows << head;
    // Takes two entries per row. The customer form has an odd number, 19, so its tenth row has no
    // right-hand entry, and value(i + 1) then returns an empty text where at() would be out of
    // range.
    for (int i = 0; i < l.size(); i += 2) {
        TMotoRow r = NewRow();
        r.Cells[0] = l.at(i);
        r.Cells[1] = l.value(i + 1);
        p.Rows << r;
    }
    Pages << p;
    // The customer form heads the page with the billing partner, not with the customer searched
    // for. With no code given, the name captions are left untouched.
    const int code = ur ? c.Bil_Cstm_CD : c.Cstm_CD;
    if (code != -1 && DMQB_MASTER) {
        QString nm, br;
        (ur ? DMQB_MASTER->GetName_TOKUMSTR(code, nm, br, false) : DMQB_MASTER->GetName_SIREMSTR(code, nm, br, false));
        // With a branch, the name goes on the first line and the branch on the second. Without
        // one, the name moves to the second line and the first stays empty.
        qlbName1->SetCaption(br.isEmpty() ? QString() : nm);
        qlbName2->SetCaption(br.isEmpty() ? nm : br);
        qlbCode->SetCaption(QString::asprintf("(%6.6d)", code));
    }
    qlaDate->SetCaption(c.Ed_Trd_YMD > 0 && DMQB_MASTER ? DMQB_MASTER->LinkDayDispYMD(c.Ed_Trd_YMD) : QString());
    qlbPeriod->SetCaption(ymd(c.St_Trd_YMD) + QStringLiteral("～") + ymd(c.Ed_Trd_YMD));
    return true;
}
