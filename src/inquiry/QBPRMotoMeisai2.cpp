// The detail ledger in sales-book form: one row per line with a single
// amount column, receipt and payment rows, slip totals and the balance.
#include "core/TDMQB_MASTER.h"
#include "inquiry/QBPRMotoMeisai2.h"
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

// Lists a partner's slips as a sales or purchase book, with one amount column and a separate
// column for receipts or payments. Unlike a plan that leaves the carried balances to the page head
// and foot, Plan writes them as rows of the list, the first and last of each page. Two lambdas,
// openPage and add, keep that page rhythm, so slip rows must go through add and not straight into
// the list. The running balance is held as text and changes when add is given a new one.
std::vector<TMotoCol> UriCols()
{
    // date, slip no, trade, goods cd, goods nm (remarks below), type, qty, unit, price, amount (rate below),
    // receipt, balance
    const int x[13] = {58, 130, 200, 360, 470, 760, 880, 960, 1000, 1080, 1170, 1250, 1336};
    const TAlignment a[12] = {kMotoL, kMotoL, kMotoL, kMotoL, kMotoL, kMotoL, kMotoR, kMotoL, kMotoR, kMotoR, kMotoR, kMotoR};
    std::vector<TMotoCol> c;
    // Twelve columns of two lines make cells 0 to 23. The two fee cells pushed afterwards are 24
    // and 25, reached through uFee.
    for (int i = 0; i < 12; ++i)
        for (int line = 0; line < 2; ++line)
            c.push_back({x[i], x[i + 1] - x[i], a[i], line});
    // A receipt's or payment's fee and, under it, the tax inside: over the
    // quantity and unit columns, which such a row leaves empty.
    for (int line = 0; line < 2; ++line)
        c.push_back({x[6], x[8] - x[6], kMotoR, line, false, true});
    return c;
}

enum { uDate = 0, uNo = 2, uTrade = 4, uGoodsCd = 6, uGoods = 8, uType = 10, uSu = 12, uUnit = 14, uPrc = 16,
       uGak = 18, uNyu = 20, uZan = 22, uFee = 24 };

} // namespace

// The 30 rows per page given to the base are also written out as 30 and 29 in Plan's page
// arithmetic, so they must change together.
TFMQBPRMotoMeisai2::TFMQBPRMotoMeisai2(TComponent* AOwner, TDMQBSTMOTO* DM)
    : TFMQBPRMotoPlanOn<TFMQBPR_015>(AOwner, DM, UriCols(), 30, 21)
{
    SetName(QStringLiteral("FMQBPRMotoMeisai2"));
    const bool toku = !DM || DM->IS_TOKUISAKI == 1;
    const char16_t* heads[12] = {u"取引日", u"伝票番号", u"", u"商品コード", u"商　品　名　／　摘　要", u"規　　　格",
                                 u"数　　量", u"", u"単　　価", u"金　　額", u"", u"残　　高"};
    // Just the upper line of each column has a caption, hence the step of two. The two empty ones
    // depend on the kind of partner or stay blank.
    for (int i = 0; i < 12; ++i)
        Headings[i * 2]->SetCaption(QString::fromUtf16(heads[i]));
    Headings[uTrade]->SetCaption(toku ? QStringLiteral("取引区分／事業区分") : QStringLiteral("取引区分"));
    Headings[uNyu]->SetCaption(toku ? QStringLiteral("入　　金") : QStringLiteral("支　　払"));
    ErrDup = 331;
    ErrChanged = 332;
}

// Supplier runs have one title; KND_CHOHYO matters for customers alone.
QString TFMQBPRMotoMeisai2::Title() const
{
    const bool toku = DMQBSTMOTO->IS_TOKUISAKI == 1;
    if (!toku)
        return QStringLiteral("仕入先別仕入帳");
    return DMQBSTMOTO->KND_CHOHYO == 3 ? QStringLiteral("得意先別売上帳") : QStringLiteral("請求先別売上帳");
}

bool TFMQBPRMotoMeisai2::Plan()
{
    TDMQBSTMOTO* dm = DMQBSTMOTO;
    // A ledger run starts with nothing printed and counts as printed once
    // one of its partners prints; the summary report leaves the flag as the
    // builder set it.
    dm->PrintedFlg = false;
    // Rates are held in hundredths of a percent, as the division by 100 further down shows: 1000
    // is 10.0%. This value stands if the master is absent or gives no positive rate.
    int normalRit = 1000;
    if (DMQB_MASTER) {
        TStringList l;
        QList<int> rates(5, 0);
        DMQB_MASTER->GetZeiList2(TLK_EXEINFO.WorkYmd, &l, 4, rates);
        // Rate 1 of the table in force is the company's standard rate.
        if (rates.value(0) > 0)
            normalRit = rates.value(0);
    }
    const bool noZan = dm->KND_CHOHYO == 3;
    SetFootNotes();
    Headings[uZan]->SetCaption(noZan ? QString() : QStringLiteral("残　　高"));
    for (int idx = 0; idx < dm->List_Cstm.size(); ++idx) {
        TMTRIREKI rec;
        if (!dm->LoadPartner(idx, rec, 0))
            continue;
        dm->PrintedFlg = true;
        QList<TMotoPlannedRow> rows;
        QStringList zan;
        // The opening balance is the text the first page carries in.
        QString bal = FormatFloat(QStringLiteral("#,0"), rec.ZEN_ZAN.ToDouble());
        int kuriOut = 0;
        // Every page opens on the balance carried into it.
        auto openPage = [&] {
            // True at 0, 30 and 60 rows, that is, just before the first row of a page.
            if (rows.size() % 30 == 0) {
                TMotoRow c = NewRow();
                c.Cells[uGoods] = QStringLiteral("前ページ繰越");
                c.Cells[uZan] = noZan ? QString() : bal;
                rows << c;
                zan << bal;
            }
        };
        // A row that moves the balance passes the balance after it: a page
        // that opens on it carries the balance before it.
        auto add = [&](TMotoRow r, const QString* After = nullptr) {
            // This must come before bal is changed, or the carried-in row would already show the
            // balance after the slip printed below it.
            openPage();
            if (noZan)
                r.Cells[uZan] = QString();
            // Without a new balance the old one is recorded again for this row.
            if (After)
                bal = *After;
            rows << r;
            zan << bal;
            // At 29 rows one place is left, and the carried-out row takes it. A full page thus has
            // one row carried in, 28 rows of slips and one carried out.
            if (rows.size() % 30 == 29) {
                TMotoRow c = NewRow();
                c.Cells[uGoods] = QStringLiteral("次ページ繰越");
                c.Cells[uZan] = noZan ? QString() : bal;
                rows << c;
                zan << bal;
                ++kuriOut;
            }
        };
        auto tradeText = [](const TMoto_Meisai& m) {
            // The trade name is padded to 10 before the slash when a business kind follows;
            // without one it stands alone.
            const QString kind = QBFixedText(m.DP_KIND);
            return kind.isEmpty() ? QBFixedText(m.DP_TRADE_NM)
                                  : PadText(QBFixedText(m.DP_TRADE_NM), 10, false) + QStringLiteral("/") + kind;
        };
        int li = 0;
        for (int di = 0; di < dm->List_Denpyo.size(); ++di) {
            const TMoto_Denpyo& d = dm->List_Denpyo.at(di);
            const int n = dm->List_LineCount.value(di);
            const int k = d.KND_DENPYO_INP;
            // A slip of this kind takes one row with the slip's amount, and the tax rate of its
            // first line in brackets below.
            if (d.KND_REC == 5 && n > 0) {
                const TMoto_Meisai& m = dm->List_Meisai.at(li);
                const QString after = QBFixedText(d.DP_ZANDAKA);
                TMotoRow r = NewRow();
                r.Cells[uDate] = MotoPoints(d.TRD_YMD);
                r.Cells[uNo] = QBFixedText(d.DP_SLIP_NO);
                r.Cells[uTrade] = tradeText(m);
                r.Cells[uGak] = MotoGak(d.KW_TRD_GAK);
                r.Cells[uGak + 1] = QStringLiteral("(") + QBFixedText(m.DP_CMTX_RIT) + QStringLiteral(")");
                r.Cells[uZan] = after;
                r.Cells[uGoods + 1] = QBFixedText(d.DP_DENPYO_OTLN);
                add(r, &after);
            } else if (k == 1 || k == 2 || k == 5 || k == 6) {
                // The line rows are added without a balance, so a page break inside the slip
                // carries the balance from before it.
                for (int j = 0; j < n; ++j) {
                    const TMoto_Meisai& m = dm->List_Meisai.at(li + j);
                    TMotoRow r = NewRow();
                    if (j == 0) {
                        r.Cells[uDate] = MotoPoints(d.TRD_YMD);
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
                    // Shift values 2 and 4 keep the full amount even in a tax-excluded run.
                    // Otherwise that run subtracts the tax: 1,100 with 100 tax prints as 1,000.
                    const bool net = dm->IS_ZEINUKI_PRT && m.KND_CMTX_SHIFT != 2 && m.KND_CMTX_SHIFT != 4;
                    r.Cells[uGak] = MotoGak(net ? m.KW_TRD_GAK - m.KW_CMTX_GAK : m.KW_TRD_GAK);
                    // Lines with QB_WTAX 1 name their rate just when it is neither zero nor the
                    // standard one. With a standard of 1000, a line at 800 prints 8.0% and a line
                    // at 1000 prints nothing.
                    if (m.QB_WTAX != 1)
                        r.Cells[uGak + 1] = QStringLiteral("（") + QBFixedText(m.DP_KAZEI) + QStringLiteral("）");
                    else if (m.CMTX_RIT != Currency() && m.CMTX_RIT != Currency(normalRit))
                        r.Cells[uGak + 1] = QStringLiteral("（消費税率 ") +
                                            FormatFloat(QStringLiteral("#0.0"), m.CMTX_RIT.ToDouble() / 100.0) +
                                            QStringLiteral("%）");
                    add(r);
                }
                const QString after = QBFixedText(d.DP_ZANDAKA);
                TMotoRow t = NewRow();
                t.Cells[uPrc] = QStringLiteral("【伝票合計");
                t.Cells[uGak] = MotoGak(d.KW_TRD_GAK) + QStringLiteral("】");
                // The slip's balance text is printed here for all four kinds, including those
                // whose balance add is not told to carry on.
                t.Cells[uZan] = QBFixedText(d.DP_ZANDAKA);
                t.Cells[uGoods] = QBFixedText(d.DP_DENPYO_OTLN);
                if (d.KW_CMTX_GAK != Currency())
                    t.Cells[uGoods + 1] = QStringLiteral("【税抜合計 ") + MotoGak(d.KW_TRD_GAK - d.KW_CMTX_GAK) +
                                          QStringLiteral(" 消費税 ") + MotoGak(d.KW_CMTX_GAK) + QStringLiteral("】");
                // Cash slips leave the balance as it stood.
                add(t, k == 2 || k == 6 ? &after : nullptr);
            } else if (n > 0) {
                // A receipt or payment takes one row however many lines it has; the amount is that
                // of the whole slip.
                const TMoto_Meisai& m = dm->List_Meisai.at(li);
                const QString after = QBFixedText(d.DP_ZANDAKA);
                TMotoRow r = NewRow();
                r.Cells[uDate] = MotoPoints(d.TRD_YMD);
                r.Cells[uTrade] = tradeText(m);
                r.Cells[uNyu] = MotoGak(d.KW_TRD_GAK);
                const QString uti = QBFixedText(d.DP_UTI_CMTX_GAK);
                if (!uti.isEmpty())
                    r.Cells[uNyu + 1] = QStringLiteral("(") + uti + QStringLiteral(")");
                r.Cells[uZan] = after;
                r.Cells[uGoods + 1] = QBFixedText(d.DP_DENPYO_OTLN);
                // For these two trade types the text comes from the bills of the slip, looked up
                // by its number, and the bank name is not used.
                if (m.TRADE_TYPE == 410 || m.TRADE_TYPE == 810)
                    r.Cells[uGoods] = MotoBillText(dm, d.DENPYO_SEQ, true);
                else
                    r.Cells[uGoods] = QBFixedText(d.DP_BANK_NM);
                // The second line is taken as the transfer fee. The row then shows the amount
                // without it in the type column and the fee beside it, read from the credit side
                // for kind 4 and from the debit side otherwise.
                if (n >= 2) {
                    const TMoto_Meisai& f = dm->List_Meisai.at(li + 1);
                    const bool rc = k == 4;
                    r.Cells[uType] = (rc ? QStringLiteral("入金額 ") : QStringLiteral("支払額 ")) +
                                     QBFixedText(rc ? m.DP_CC_GAK : m.DP_DC_GAK);
                    r.Cells[uFee] = QStringLiteral("振込料 ") + QBFixedText(rc ? f.DP_CC_GAK : f.DP_DC_GAK);
                    if (!uti.isEmpty())
                        r.Cells[uFee + 1] = QStringLiteral("(") + uti + QStringLiteral(")");
                }
                add(r, &after);
            }
            // Advances past the slip's lines even when fewer rows than lines were printed, so the
            // next slip starts at its own first line.
            li += n;
        }
        // A list that ends exactly on a page already had its carried-out row from add, and a
        // second one would start a new page.
        if (rows.isEmpty() || rows.size() % 30 != 0) {
            // A partner without slips still gets its page: the opening
            // balance carried in, then carried on.
            openPage();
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
        const int before = Pages.size();
        // The last argument can be true in every case, because the list ends on a carried-forward
        // row either way.
        AddPartnerPages(idx, rec, rows, zan, true);
        // Starting at before leaves the pages of earlier partners alone. Texts left in these
        // fields would repeat the carried balance that the rows already print.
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
