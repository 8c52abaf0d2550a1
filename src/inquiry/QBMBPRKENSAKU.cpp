// The search-condition page printed after a slip-search ledger.
#include "core/TDMQB_MASTER.h"
#include "inquiry/QBMBPRKENSAKU.h"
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

// Two columns of equal width side by side: the first spans 70 to 700 and the second starts right
// there.
std::vector<TMotoCol> KensakuCols()
{
    return {{70, 630, kMotoL, 0}, {700, 630, kMotoL, 0}};
}

} // namespace

TFMQBMBPRKENSAKU::TFMQBMBPRKENSAKU(TComponent* AOwner) : TFMQBPRMotoPlan(AOwner, nullptr, KensakuCols(), 21, 30)
{
    SetName(QStringLiteral("FMQBMBPRKENSAKU"));
}

// Reads the side from WK_APIPDT, so it gives the right title only once Execute has stored the
// condition.
QString TFMQBMBPRKENSAKU::Title() const
{
    return QBFixedText(WK_APIPDT.Menu) == QLatin1String("UR") ? QStringLiteral("得意先別取引明細表")
                                                              : QStringLiteral("仕入先別取引明細表");
}

// The condition and page number are stored first because Plan and Title read them, and Pages is
// emptied so that a second call does not print the former page again. Answers 13 when printed; a
// report that was not printed and an exception, whose text is shown, both give 3.
Word TFMQBMBPRKENSAKU::Execute(const TLK_APIPDT& LK_APIPDT, int LK_PrtNO, int PageNO)
{
    WK_APIPDT = LK_APIPDT;
    PrtNO = LK_PrtNO;
    StrPageNo = PageNO;
    try {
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

// Turns the condition into labelled texts, lays them out in pairs on a single page and fills the
// heading. Conditions that are not set are listed too, so the reader sees that they did not narrow
// the result.
bool TFMQBMBPRKENSAKU::Plan()
{
    const TLK_APIPDT& c = WK_APIPDT;
    const bool ur = QBFixedText(c.Menu) == QLatin1String("UR");
    const QString none = QStringLiteral("指定なし");
    const QString era = QStringLiteral("gggze\"年\"zm\"月\"zd\"日\"");
    // With both ends empty one "指定なし" stands for the whole range; with one empty it fills that
    // end, as in "100  ～  指定なし".
    auto range = [&](const QString& St, const QString& Ed) {
        if (St.isEmpty() && Ed.isEmpty())
            return none;
        return (St.isEmpty() ? none : St) + QStringLiteral("  ～  ") + (Ed.isEmpty() ? none : Ed);
    };
    // Three cases: a kind not searched, every trade kind (9999), or one kind whose name is read
    // from the database.
    auto tradeNm = [&](bool On, int Seq) {
        if (!On)
            return QStringLiteral("検索しない");
        if (Seq == 9999)
            return QStringLiteral("全ての取引区分");
        const QVariant v = FDManager()->FindConnection(DMConnectionName())
                               ->ExecSQLScalar(QStringLiteral("SELECT TRADE_NM FROM QB_TRADKIND WHERE TRADE_SEQ = :S"), {Seq});
        return v.toString();
    };
    // These helpers turn an unset value into an empty text, which range then prints as "指定なし".
    // Number 123 becomes "QB000123" in qb, and 1234567 becomes "1,234,567" in gak.
    auto ymd = [&](int Y) { return Y == -1 ? QString() : MotoEra(era, Y); };
    auto num = [](int N) { return N == -1 ? QString() : QString::number(N); };
    auto qb = [](int N) { return N == -1 ? QString() : QStringLiteral("QB%1").arg(N, 6, 10, QLatin1Char('0')); };
    auto gak = [](Currency G) { return G == kAPIPDT_NoAmount ? QString() : FormatFloat(QStringLiteral("#,0"), G.ToDouble()); };
    // Toku picks the customer or the supplier master. Code 45 prints as the name and "(000045)";
    // without the master the code still appears, with no name before it.
    auto master = [&](int Code, bool Toku) {
        QString nm, br;
        if (DMQB_MASTER)
            (Toku ? DMQB_MASTER->GetName_TOKUMSTR(Code, nm, br, false) : DMQB_MASTER->GetName_SIREMSTR(Code, nm, br, false));
        return nm + QStringLiteral(" ") + QString::asprintf("(%6.6d)", Code);
    };
    QStringList l;
    l << (ur ? QStringLiteral("【掛 売 上】  ") + tradeNm(c.Is_Kakeuri, c.Kakeuri_Trade_Seq)
             : QStringLiteral("【掛 仕 入】  ") + tradeNm(c.Is_Kakesi, c.Kakesi_Trade_Seq));
    l << (ur ? QStringLiteral("【 入  金 】  ") + tradeNm(c.Is_Nyukin, c.Nyukin_Trade_Seq)
             : QStringLiteral("【 支  払 】  ") + tradeNm(c.Is_Siharai, c.Siharai_Trade_Seq));
    // Does not go through range: an open trade date leaves its end blank.
    l << QStringLiteral("【取 引 日】  ") + ymd(c.St_Trd_YMD) + QStringLiteral("  ～  ") + ymd(c.Ed_Trd_YMD);
    l << QStringLiteral("【伝票番号】  ") + range(QBFixedText(c.St_Slip_No), QBFixedText(c.Ed_Slip_No));
    l << QStringLiteral("【伝票合計】  ") + range(gak(c.St_Trd_Gak), gak(c.Ed_Trd_Gak));
    QString cstm = none;
    // A typed name counts only when no code is set; otherwise the code decides and its name is
    // looked up.
    if (c.Cstm_CD == -1 && !QBFixedText(c.Cstm_Nm).isEmpty())
        cstm = QBFixedText(c.Cstm_Nm);
    else if (c.Cstm_CD != -1)
        cstm = master(c.Cstm_CD, ur);
    l << (ur ? QStringLiteral("【得 意 先】  ") : QStringLiteral("【仕 入 先】  ")) + cstm;
    // Only the sales side has this line, giving 19 texts against 18 for purchases, so from here on
    // the pairs of the two sides are shifted by one. The billing customer is looked up among the
    // customers, hence the fixed true.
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
    // Joins whichever of bank, branch and account are given, so a single one of them is enough for
    // the line.
    for (const QString& s : {QBFixedText(c.Bank_CO_NM), QBFixedText(c.Bank_BO_NM), QBFixedText(c.Kouza_NO)})
        if (!s.isEmpty())
            bank += s + QStringLiteral("  ");
    l << QStringLiteral("【銀行口座】  ") + (bank.isEmpty() ? none : bank);
    QString goods = none;
    // As with the partner, a code goes before a typed name, and the name printed then comes from
    // the master.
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
    // The kind is the index into the texts above, so it is checked against 0 to 3 first; any other
    // value prints as not set.
    l << QStringLiteral("【課税区分】  ") + (c.QB_Wtax >= 0 && c.QB_Wtax <= 3 ? QString::fromUtf16(wtax[c.QB_Wtax]) : none);
    l << QStringLiteral("【行 摘 要】  ") + (QBFixedText(c.Meisai_OTLN).isEmpty() ? none : QBFixedText(c.Meisai_OTLN));
    // The rate is kept in hundredths of a percent: 1000 is divided by 100.0 and prints as "10.0%".
    // A whole-number division would lose the decimal of a rate such as 780.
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
    for (int i = 0; i < l.size(); i += 2) {
        TMotoRow r = NewRow();
        r.Cells[0] = l.at(i);
        // value gives an empty text past the end of the list, where at would fail. The sales side
        // needs this: its 19th text at index 18 has no partner.
        r.Cells[1] = l.value(i + 1);
        p.Rows << r;
    }
    Pages << p;
    // The heading names the ledger's partner, the billing customer for sales and the supplier for
    // purchases. With no code set, the three labels are left as they are.
    const int code = ur ? c.Bil_Cstm_CD : c.Cstm_CD;
    if (code != -1 && DMQB_MASTER) {
        QString nm, br;
        (ur ? DMQB_MASTER->GetName_TOKUMSTR(code, nm, br, false) : DMQB_MASTER->GetName_SIREMSTR(code, nm, br, false));
        // A single name goes on the lower label with the upper one blank; when br is filled as
        // well, nm moves up and br takes the lower label.
        qlbName1->SetCaption(br.isEmpty() ? QString() : nm);
        qlbName2->SetCaption(br.isEmpty() ? nm : br);
        qlbCode->SetCaption(QString::asprintf("(%6.6d)", code));
    }
    // Without a positive end date or without the master the run date is left blank.
    SetRunDate(c.Ed_Trd_YMD > 0 && DMQB_MASTER ? DMQB_MASTER->LinkDayDispYMD(c.Ed_Trd_YMD) : QString());
    qlbPeriod->SetCaption(ymd(c.St_Trd_YMD) + QStringLiteral("～") + ymd(c.Ed_Trd_YMD));
    return true;
}
