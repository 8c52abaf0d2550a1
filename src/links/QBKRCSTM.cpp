/*
 * Extracts the customers or suppliers of the company to a file, one header line and then one line
 * per partner. The screen collects ranges and a sort order, btntxtClick packs them into a
 * TKRCstmCond, and KRBuildCstmRows turns that into a query and fills the rows, which ExportRows of
 * the base class hands on. Mode 200 means suppliers and is tested in the captions, the query, the
 * row columns, the pick list and the name lookup alike. The captions and the row values are two
 * separate lists that must stay in the same order. FOldText is shared by the code fields and holds
 * the text that F1 restores.
 */
#include "links/QBKRCSTM.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssEdit.h"
#include "controls/ssLabel.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "report/QBReportConds.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssCSV.h"
#include "util/ssWareki.h"

#include <QDate>
#include <QGroupBox>

#include <memory>

namespace {

// 0 stands for no day and leaves the column empty, 99 for the end of the month. Other days are
// padded to two places, so 5 gives " 5日" and 25 gives "25日".
QString KcDayText(int Day)
{
    if (Day == 0)
        return QString();
    if (Day == 99)
        return QStringLiteral("末日");
    return QString::asprintf("%2d", Day) + QStringLiteral("日");
}

// The stored value is the index into the table, from 0 for the same month to 6 for six months
// later. The range test must match the table's length; a value outside it gives an empty text.
QString KcSiteText(int Site)
{
    static const char16_t* const t[] = {u"当月", u"翌月", u"２か月後", u"３か月後", u"４か月後", u"５か月後", u"６か月後"};
    return Site >= 0 && Site <= 6 ? QString::fromUtf16(t[Site]) : QString();
}

QString KcRatioText(int Stored)
{
    // The stored ratio is in hundredths of a percent and KRFormQ takes ten-thousandths, hence the
    // factor 100: 3050 becomes 305000 and then "30.5％", and 10000 gives "100％".
    return KRFormQ(qint64(Stored) * 100, 0) + QStringLiteral("％");
}

// 0 gives an empty text here. KRBuildCstmRows catches 0 before the call and uses the company's
// setting instead.
QString KcShiftText(int V)
{
    switch (V) {
    case 1:
        return QStringLiteral("外税納品時転嫁");
    case 2:
        return QStringLiteral("内税");
    case 3:
        return QStringLiteral("外税請求時一括転嫁");
    }
    return QString();
}

// Codes start at 1, so the table index is V - 1. The first three entries work at one yen and the
// last three at ten yen; 4, for example, cuts off below ten yen.
QString KcHasuText(int V)
{
    static const char16_t* const t[] = {u"円未満切り捨て",   u"円未満四捨五入",   u"円未満切り上げ",
                                        u"10円未満切り捨て", u"10円未満四捨五入", u"10円未満切り上げ"};
    return V >= 1 && V <= 6 ? QString::fromUtf16(t[V - 1]) : QString();
}

QString KcHolidayText(int V)
{
    // Only 1 and 2 move the day. Every other value, 0 included, reads as keeping the planned day.
    return V == 1 ? QStringLiteral("前営業日") : V == 2 ? QStringLiteral("翌営業日") : QStringLiteral("予定日通り");
}

QString KcRelationText(int V)
{
    switch (V) {
    case 1:
        return QStringLiteral("得意先");
    case 2:
        return QStringLiteral("仕入先");
    case 3:
        return QStringLiteral("得意先＆仕入先");
    }
    return QStringLiteral("その他");
}

QString KcUsableText(int V)
{
    return V == 1 ? QStringLiteral("使用可") : QStringLiteral("使用不可");
}

QString KcChargeText(int V)
{
    return V == 1 ? QStringLiteral("先方負担") : QStringLiteral("当方負担");
}

QString KcAccountText(int V, bool Sales)
{
    // Both tables share one numbering, 1 to 4 for cash, deposit, automatic and bills, so Sales
    // changes only the wording: 3 is "自動集金" for a customer and "自動引落" for a supplier.
    static const char16_t* const r[] = {u"現金入金", u"預金入金", u"自動集金", u"手形・電債"};
    static const char16_t* const p[] = {u"現金支払", u"預金支払", u"自動引落", u"手形・電債"};
    if (V < 1 || V > 4)
        return QString();
    return QString::fromUtf16(Sales ? r[V - 1] : p[V - 1]);
}

QString KcBirthText(int Ymd)
{
    // An out-of-range date only makes d invalid, so it can be built before Ymd is tested. A
    // missing or impossible date gives the blank form and not an empty text, while a real one is
    // written in the Japanese era calendar.
    const QDate d(Ymd / 10000, Ymd / 100 % 100, Ymd % 100);
    if (Ymd < 1 || !d.isValid())
        return QStringLiteral("　　  .  .  生");
    return FormatWareki(QStringLiteral("gggze.zm.zd"), YmdToDate(Ymd)) + QStringLiteral("生");
}

QString KcValidDateText(int Ymd)
{
    return KRDateText(Ymd);
}

}  // namespace

// Names the columns in the order in which KRBuildCstmRows puts the values, 67 for customers and 62
// for suppliers. The list has a common head of 20, a part per mode, the common tail of 16 and a
// second part per mode. A column added, moved or removed here needs the same change there, in the
// same branch, or the values after it slide under wrong captions.
QStringList KRCstmCaptions(int Mode)
{
    const bool toku = Mode != 200;
    QStringList c = {toku ? QStringLiteral("得意先ｺｰﾄﾞ") : QStringLiteral("仕入先ｺｰﾄﾞ"),
                     QStringLiteral("取引先頭文字"),
                     toku ? QStringLiteral("得意先名") : QStringLiteral("仕入先名"),
                     toku ? QStringLiteral("得意先名ﾌﾘｶﾞﾅ") : QStringLiteral("仕入先名ﾌﾘｶﾞﾅ"),
                     QStringLiteral("営業所名"),
                     QStringLiteral("営業所名ﾌﾘｶﾞﾅ"),
                     QStringLiteral("取引先郵便番号"),
                     QStringLiteral("取引先住所１"),
                     QStringLiteral("取引先住所２"),
                     QStringLiteral("取引先住所３"),
                     QStringLiteral("取引先電話番号１"),
                     QStringLiteral("取引先電話番号２"),
                     QStringLiteral("取引先ＦＡＸ番号"),
                     QStringLiteral("ＨＰアドレス"),
                     QStringLiteral("Ｅメールアドレス"),
                     QStringLiteral("取引先代表者肩書"),
                     QStringLiteral("取引先代表者氏名"),
                     QStringLiteral("敬称"),
                     QStringLiteral("取引先代表者生年月日"),
                     QStringLiteral("取引先代表者性別")};
    // Kept apart because it belongs in the middle of both modes' lists; each branch below inserts
    // it after the balance columns.
    const QStringList tail = {QStringLiteral("取引先メモ１"),     QStringLiteral("取引先メモ２"),
                              QStringLiteral("取引先メモ３"),     QStringLiteral("先方担当者肩書"),
                              QStringLiteral("先方担当者氏名"),   QStringLiteral("登録日"),
                              QStringLiteral("先方担当者電話番号"), QStringLiteral("先方担当者携帯番号"),
                              QStringLiteral("先方担当者Ｅメールアドレス"), QStringLiteral("取引先略称"),
                              QStringLiteral("設立日"),           QStringLiteral("取引関係"),
                              QStringLiteral("内訳書区分"),       QStringLiteral("連絡方法：ＴＥＬ"),
                              QStringLiteral("連絡方法：ＦＡＸ"), QStringLiteral("連絡方法：メール")};
    if (toku) {
        c << QStringLiteral("請求先ｺｰﾄﾞ") << QStringLiteral("請求締日１") << QStringLiteral("回収サイト１")
          << QStringLiteral("入金日１") << QStringLiteral("請求締日２") << QStringLiteral("回収サイト２")
          << QStringLiteral("入金日２") << QStringLiteral("担当者ｺｰﾄﾞ") << QStringLiteral("地域ｺｰﾄﾞ")
          << QStringLiteral("取引方法") << QStringLiteral("消費税転嫁方式") << QStringLiteral("消費税端数処理区分")
          << QStringLiteral("事業区分") << QStringLiteral("手形サイト") << QStringLiteral("与信限度額")
          << QStringLiteral("手形回収割合") << QStringLiteral("売掛金残高") << QStringLiteral("受取手形残高")
          << QStringLiteral("売上債権残高") << tail << QStringLiteral("債権区分") << QStringLiteral("回収振込手数料")
          << QStringLiteral("入金日が休日の場合") << QStringLiteral("入金方法")
          << QStringLiteral("入金方法決定のための基準額:円") << QStringLiteral("基準額:円までの入金科目")
          << QStringLiteral("基準額:円を超える入金科目") << QStringLiteral("割合:[現金入金](％)")
          << QStringLiteral("割合:[預金入金](％)") << QStringLiteral("割合:[自動集金](％)")
          << QStringLiteral("割合:[手形・電債](％)") << QStringLiteral("法人番号");
    } else {
        c << QStringLiteral("支払締日") << QStringLiteral("支払サイト") << QStringLiteral("支払日")
          << QStringLiteral("担当者ｺｰﾄﾞ") << QStringLiteral("地域ｺｰﾄﾞ") << QStringLiteral("取引方法")
          << QStringLiteral("消費税転嫁方式") << QStringLiteral("消費税端数処理区分") << QStringLiteral("手形サイト")
          << QStringLiteral("手形支払割合") << QStringLiteral("買掛金残高") << QStringLiteral("支払手形残高")
          << QStringLiteral("買入債務残高") << tail << QStringLiteral("支払振込手数料") << QStringLiteral("振込指定区分")
          << QStringLiteral("振込手数料計算方法") << QStringLiteral("支払日が休日の場合") << QStringLiteral("支払方法")
          << QStringLiteral("支払方法決定のための基準額:円") << QStringLiteral("基準額:円までの支払科目")
          << QStringLiteral("基準額:円を超える支払科目") << QStringLiteral("割合:[現金支払](％)")
          << QStringLiteral("割合:[預金支払](％)") << QStringLiteral("割合:[自動引落](％)")
          << QStringLiteral("割合:[手形・電債](％)") << QStringLiteral("法人番号");
    }
    return c;
}

// Appends the header line and one line per partner to Out. It does not catch errors: one from the
// query leaves Out with what was written so far and passes to the caller, here BuildRowsWaiting.
// An empty result still gives the header line.
void KRBuildCstmRows(const TKRCstmCond& Cond, TssCSVData& Out)
{
    const bool toku = Cond.Mode != 200;
    // The company's defaults for the partners that leave them open.
    QString defShift, defHasu, defKind;
    // Refresh comes first so that the two defaults are read from the current control row. Without
    // DM_CTRLINFO they stay empty, and so do the columns of partners that rely on them.
    if (DM_CTRLINFO) {
        DM_CTRLINFO->Refresh();
        defShift = KcShiftText(DM_CTRLINFO->AsInteger(QStringLiteral("KND_CMTX_SHIFT")));
        defHasu = KcHasuText(DM_CTRLINFO->AsInteger(QStringLiteral("KND_CMTX_HASU")));
    }
    // The default business kind is looked up for the work date, not for today's date.
    if (DMQB_MASTER)
        defKind = KRKindShortName(DMQB_MASTER->GetKind(TLK_EXEINFO.WorkYmd));

    for (const QString& c : KRCstmCaptions(Cond.Mode))
        Out.PutCsvStr(c);
    Out.PutCsvEol();

    const QString table = toku ? QStringLiteral("QB_TOKUMSTR") : QStringLiteral("QB_SIREMSTR");
    const QString link = toku ? QStringLiteral("QB_TOKULINK") : QStringLiteral("QB_SIRELINK");
    // The inner join keeps only partners linked to the current LINK_CD; a partner without such a
    // link row does not appear. Code 999999 is left out in both modes.
    QString sql = QStringLiteral("SELECT M.* FROM %1 M INNER JOIN %2 L ON (L.CSTM_CD = M.CSTM_CD)"
                                 " WHERE L.LINK_CD = :LINK_CD AND M.CSTM_CD <> 999999")
                      .arg(table, link);
    struct Bound {
        QString Text;
        const char* Column;
        const char* Op;
        const char* Name;
    };
    // Each row ties a condition's text to its column, operator and parameter name. The table is
    // walked twice, first to add the conditions and then to set their values.
    const Bound bounds[] = {{Cond.TantoStart, "TANTO_CD", ">=", "TANTO_ST"}, {Cond.TantoEnd, "TANTO_CD", "<=", "TANTO_ED"},
                            {Cond.CatStart, "CSTM_CAT", ">=", "CAT_ST"},     {Cond.CatEnd, "CSTM_CAT", "<=", "CAT_ED"},
                            {Cond.CstmStart, "CSTM_CD", ">=", "CSTM_ST"},    {Cond.CstmEnd, "CSTM_CD", "<=", "CSTM_ED"}};
    // A blank end of a range adds no condition and so leaves that side open. TantoStart "000010"
    // with a blank TantoEnd adds only "AND M.TANTO_CD >= :TANTO_ST", and 10 is bound to it below.
    for (const Bound& b : bounds)
        if (!b.Text.trimmed().isEmpty())
            sql += QStringLiteral(" AND M.%1 %2 :%3").arg(QLatin1String(b.Column), QLatin1String(b.Op), QLatin1String(b.Name));
    // The index is Cond.Order: 0 code, 1 initial, 2 person in charge, 3 area. The partner code as
    // last key keeps the order definite when the first key is equal. The clamp holds the index
    // inside the table, so 7 sorts like 3.
    static const char* const orders[] = {" ORDER BY M.CSTM_CD", " ORDER BY M.INITIAL_WORD, M.CSTM_CD",
                                         " ORDER BY M.TANTO_CD, M.CSTM_CD", " ORDER BY M.CSTM_CAT, M.CSTM_CD"};
    sql += QLatin1String(orders[std::clamp(Cond.Order, 0, 3)]);

    std::unique_ptr<TFDQuery> q(new TFDQuery());
    q->ConnectionName = QStringLiteral("DB_QB2");
    q->SQL->SetText(sql);
    q->ParamByName(QStringLiteral("LINK_CD"))->SetAsInteger(TLK_EXEINFO.LinkCd);
    // The test must stay the same as in the loop that built the SQL, so that values are set
    // exactly for the parameters that the text contains.
    for (const Bound& b : bounds)
        if (!b.Text.trimmed().isEmpty())
            q->ParamByName(QLatin1String(b.Name))->SetAsInteger(b.Text.trimmed().toInt());
    q->Open();

    // The short readers take the value from the row q stands on, so their result changes with each
    // q->Next().
    auto I = [&q](const char* C) { return q->FieldByName(QLatin1String(C))->GetAsInteger(); };
    auto D = [&q](const char* C) { return q->FieldByName(QLatin1String(C))->GetAsFloat(); };
    auto S = [&q](const char* C) { return q->FieldByName(QLatin1String(C))->GetAsString(); };
    auto put = [&Out](const QString& V) { Out.PutCsvStr(V); };
    // Each pass must put exactly as many values as KRCstmCaptions has names for the mode. A value
    // that does not apply is therefore put as an empty text and never skipped.
    for (; !q->Eof(); q->Next()) {
        put(KRCode6(I("CSTM_CD")));
        put(S("INITIAL_WORD"));
        put(S("CSTM_NM"));
        put(S("CSTM_KANA"));
        put(S("BRANCH_NM"));
        put(S("BRANCH_KANA"));
        put(S("POSTNO"));
        put(S("ADDRESS1"));
        put(S("ADDRESS2"));
        put(S("ADDRESS3"));
        put(S("PHONENO"));
        put(S("PHONENO2"));
        put(S("FAXNO"));
        put(S("URL"));
        put(S("EMAIL"));
        put(S("DAIHYO_POST_NM"));
        put(S("DAIHYO_NM"));
        put(DMQB_MASTER ? DMQB_MASTER->GetKeisyou(I("KND_KEISHO")) : QString());
        put(KcBirthText(I("DAIHYO_BIRTH_YMD")));
        put(I("IS_MAN") == 1 ? QStringLiteral("男性") : QStringLiteral("女性"));
        // 0 means that the partner follows the company, so the default read above takes its place.
        // Any other code goes through the text function, which gives an empty text for one it does
        // not know.
        const int shift = I("KND_CMTX_SHIFT"), hasu = I("KND_CMTX_HASU");
        const QString shiftText = shift != 0 ? KcShiftText(shift) : defShift;
        const QString hasuText = hasu != 0 ? KcHasuText(hasu) : defHasu;
        const QString japan = I("IS_JAPAN") == 0 ? QStringLiteral("海外取引")
            : I("IS_JAPAN") == 1                 ? QStringLiteral("国内取引")
                                                 : QString();
        const QString drfSight = QString::asprintf("%3d", I("DRF_SIGHT")) + QStringLiteral("日");
        // This one flag chooses the form of the bill column here and, further down, which of the
        // payment columns are filled.
        const bool byRatio = I("IS_DRF_RIT") == 1;
        // One column holds either form, told apart by its unit: a DRF_RIT of 3050 gives "30.5％", a
        // MAX_DRF_GAK of 500000 gives "500000円".
        const QString billRatio = byRatio ? KcRatioText(I("DRF_RIT")) : KRAmount(D("MAX_DRF_GAK")) + QStringLiteral("円");
        const double zan = D("TODAY_ZAN"), drfZan = D("TODAY_DRF_ZAN");
        if (toku) {
            put(KRCode6(I("BIL_CSTM_CD")));
            put(KcDayText(I("BIL_DAY1")));
            put(KcSiteText(I("SIGHT1")));
            put(KcDayText(I("RCV_PAY_DAY1")));
            // Without a second closing day all three columns of it stay empty. The test on day2 is
            // needed for the site, since a SIGHT2 of 0 would otherwise read as "当月".
            const int day2 = I("BIL_DAY2");
            put(KcDayText(day2));
            put(day2 != 0 ? KcSiteText(I("SIGHT2")) : QString());
            put(day2 != 0 ? KcDayText(I("RCV_PAY_DAY2")) : QString());
            put(KRCode6(I("TANTO_CD")));
            put(KRCode3(I("CSTM_CAT")));
            put(japan);
            put(shiftText);
            put(hasuText);
            const int kind = I("KIND");
            // A kind outside 1 to 6 falls back to the company's kind for the work date.
            put(kind >= 1 && kind <= 6 ? KRKindShortName(kind) : defKind);
            put(drfSight);
            put(KRAmount(D("MAX_SAIKEN_GAK")));
            put(billRatio);
            put(KRAmount(zan));
            put(KRAmount(drfZan));
            // The third balance is the sum of the two before it: 1000 on account and 500 in bills
            // give 1500.
            put(KRAmount(zan + drfZan));
        } else {
            // Suppliers have a single closing day, and neither a billing partner, a business kind
            // nor a credit limit. Their part is therefore 13 columns here against 19 for
            // customers.
            put(KcDayText(I("CLOSE_DAY")));
            put(KcSiteText(I("SIGHT")));
            put(KcDayText(I("RCV_PAY_DAY")));
            put(KRCode6(I("TANTO_CD")));
            put(KRCode3(I("CSTM_CAT")));
            put(japan);
            put(shiftText);
            put(hasuText);
            put(drfSight);
            put(billRatio);
            put(KRAmount(zan));
            put(KRAmount(drfZan));
            put(KRAmount(zan + drfZan));
        }
        put(S("MEMO1"));
        put(S("MEMO2"));
        put(S("MEMO3"));
        put(S("AITE_POST_NM"));
        put(S("AITE_NM"));
        put(I("INP_YMD") == 0 ? QString() : KRDateText(I("INP_YMD")));
        put(S("AITE_TEL1"));
        put(S("AITE_TEL2"));
        put(S("AITE_EMAIL"));
        put(S("CSTM_NM2"));
        put(KcValidDateText(I("START_YMD")));
        put(KcRelationText(I("KND_CSTM")));
        put(S("UTIWAKE"));
        put(KcUsableText(I("IS_TEL")));
        put(KcUsableText(I("IS_FAX")));
        put(KcUsableText(I("IS_EMAIL")));
        if (toku) {
            put(S("SAIKEN_KBN"));
            put(KcChargeText(I("IS_RCV_AITE_CHARGE")));
            put(KcHolidayText(I("KND_RCV_HOLIDAY")));
            // The method column says which group is filled. By amount, the limit and the two
            // accounts have values and the four ratios are empty; by ratio it is the other way
            // round.
            put(byRatio ? QStringLiteral("割合で決定") : QStringLiteral("金額で決定"));
            put(byRatio ? QString() : KRAmount(D("RCV_MAX_GAK")));
            put(byRatio ? QString() : KcAccountText(I("KND_RCV1"), true));
            put(byRatio ? QString() : KcAccountText(I("KND_RCV2"), true));
            put(byRatio ? KcRatioText(I("RCV_1111_RIT")) : QString());
            put(byRatio ? KcRatioText(I("RCV_1112_RIT")) : QString());
            put(byRatio ? KcRatioText(I("RCV_AUTO_RIT")) : QString());
            put(byRatio ? KcRatioText(I("RCV_DRFT_RIT")) : QString());
        } else {
            const bool aite = I("IS_PAY_AITE_CHARGE") == 1;
            put(KcChargeText(I("IS_PAY_AITE_CHARGE")));
            put(I("KND_FURIKOMI") == 1 ? QStringLiteral("電信") : QStringLiteral("文書"));
            const int fee = I("FEECALCKND");
            // The fee calculation matters only when the partner bears the charge, so the column is
            // empty otherwise. With the charge on the partner, a code other than 1 and 2 reads as
            // "据置型".
            put(!aite ? QString()
                      : fee == 1 ? QStringLiteral("未満手数料加算型")
                      : fee == 2 ? QStringLiteral("以上手数料加算型")
                                 : QStringLiteral("据置型"));
            put(KcHolidayText(I("KND_PAY_HOLIDAY")));
            put(byRatio ? QStringLiteral("割合で決定") : QStringLiteral("金額で決定"));
            put(byRatio ? QString() : KRAmount(D("PAY_MAX_GAK")));
            put(byRatio ? QString() : KcAccountText(I("KND_PAY1"), false));
            put(byRatio ? QString() : KcAccountText(I("KND_PAY2"), false));
            put(byRatio ? KcRatioText(I("PAY_1111_RIT")) : QString());
            put(byRatio ? KcRatioText(I("PAY_1112_RIT")) : QString());
            put(byRatio ? KcRatioText(I("PAY_AUTO_RIT")) : QString());
            put(byRatio ? KcRatioText(I("PAY_DRFT_RIT")) : QString());
        }
        put(S("CORPORATE_NO"));
        Out.PutCsvEol();
    }
    q->Close();
}

// ---- the screen ------------------------------------------------------------------------

namespace {

// Makes one code field of a range. Digits sets both the length and the zero-filled format, so with
// 6 digits the code 12 is shown as 000012. The field may stay empty, which stands for an open end
// of the range.
TssEdit* KcCodeEdit(TComponent* Owner, QWidget* Parent, const QString& Name, int Digits, int Y)
{
    auto* e = new TssEdit(Owner, Parent);
    e->SetName(Name);
    e->SetInputMode(imNumeric);
    e->SetMaxLenSeisu(Digits);
    e->SetMaxLenSyosu(0);
    e->SetMaxLenMoji(Digits);
    e->SetNumSpaceOK(true);
    e->SetNumFormat(QString(Digits, u'0'));
    e->SetBounds(56, Y, Digits == 3 ? 50 : 80, 24);
    return e;
}

TLabel* KcKRLabel(TComponent* Owner, QWidget* Parent, const QString& Caption, int X, int Y, int W)
{
    auto* l = new TLabel(Owner, Parent);
    l->SetCaption(Caption);
    // The label sits 3 lower than its field so that the two texts line up; callers pass the
    // field's own Y.
    l->SetBounds(X, Y + 3, W, 18);
    return l;
}

}  // namespace

// Builds the controls once for both modes. Captions that depend on the mode or on the company's
// name for the area are set in FormShow, because FMode is only known after Execute.
TFMQBKRCSTM::TFMQBKRCSTM(TComponent* AOwner) : TFMQBKRBase(AOwner)
{
    SetName(QStringLiteral("FMQBKRCSTM"));
    setProperty("QBClassName", QStringLiteral("TFMQBKRCSTM"));
    const int w = 620;
    auto* grpOrder = new QGroupBox(QStringLiteral("出力順番"), this);
    grpOrder->setGeometry(8, 8, w - 16, 52);
    // R is a reference to the member pointer, so the call stores the new button in the form's own
    // field.
    auto radio = [&](TssRadioButton*& R, const QString& Name, int X) {
        R = new TssRadioButton(this, grpOrder);
        R->SetName(Name);
        R->SetBounds(X, 22, 140, 24);
    };
    radio(ragFirmCD, QStringLiteral("ragFirmCD"), 16);
    radio(ragHeadChr, QStringLiteral("ragHeadChr"), 160);
    radio(ragTantCD, QStringLiteral("ragTantCD"), 304);
    radio(ragAreaCD, QStringLiteral("ragAreaCD"), 448);
    ragHeadChr->SetCaption(QStringLiteral("頭文字順"));
    ragTantCD->SetCaption(QStringLiteral("担当者順"));

    // Draws the box with its two row labels; the rows at 22 and 54 are the ones the code fields
    // are placed on.
    auto group = [&](QGroupBox*& G, const QString& Caption, int Y) {
        G = new QGroupBox(Caption, this);
        G->setGeometry(8, Y, w - 16, 88);
        KcKRLabel(this, G, QStringLiteral("開始"), 12, 22, 40);
        KcKRLabel(this, G, QStringLiteral("終了"), 12, 54, 40);
    };
    group(grpTant, QStringLiteral("担当者"), 66);
    edtTantStartCD = KcCodeEdit(this, grpTant, QStringLiteral("edtTantStartCD"), 6, 22);
    edtTantEndCD = KcCodeEdit(this, grpTant, QStringLiteral("edtTantEndCD"), 6, 54);
    pnlTantStartNM = AddNamePanel(grpTant, 144, 22, 380);
    pnlTantEndNM = AddNamePanel(grpTant, 144, 54, 380);
    btnTantStart = AddListButton(grpTant, QStringLiteral("btnTantStart"), w - 88, 21);
    btnTantEnd = AddListButton(grpTant, QStringLiteral("btnTantEnd"), w - 88, 53);
    group(grpArea, QStringLiteral("地域"), 160);
    edtAreaStartCD = KcCodeEdit(this, grpArea, QStringLiteral("edtAreaStartCD"), 3, 22);
    edtAreaEndCD = KcCodeEdit(this, grpArea, QStringLiteral("edtAreaEndCD"), 3, 54);
    pnlAreaStartNM = AddNamePanel(grpArea, 144, 22, 380);
    pnlAreaEndNM = AddNamePanel(grpArea, 144, 54, 380);
    btnAreaStart = AddListButton(grpArea, QStringLiteral("btnAreaStart"), w - 88, 21);
    btnAreaEnd = AddListButton(grpArea, QStringLiteral("btnAreaEnd"), w - 88, 53);
    group(grpFirm, QStringLiteral("得意先"), 254);
    edtFirmStartCD = KcCodeEdit(this, grpFirm, QStringLiteral("edtFirmStartCD"), 6, 22);
    edtFirmEndCD = KcCodeEdit(this, grpFirm, QStringLiteral("edtFirmEndCD"), 6, 54);
    pnlFirmStartNM = AddNamePanel(grpFirm, 144, 22, 220);
    pnlFirmEndNM = AddNamePanel(grpFirm, 144, 54, 220);
    // The partner box shows the branch name beside the partner name, so its name panels are 220
    // wide where the other two boxes have 380.
    pnlBnssStartNM = AddNamePanel(grpFirm, 368, 22, 160);
    pnlBnssEndNM = AddNamePanel(grpFirm, 368, 54, 160);
    btnFirmStart = AddListButton(grpFirm, QStringLiteral("btnFirmStart"), w - 88, 21);
    btnFirmEnd = AddListButton(grpFirm, QStringLiteral("btnFirmEnd"), w - 88, 53);

    // The footer begins below the last box, which ends at 254 + 88 = 342. With its height of 104,
    // the client area becomes 348 + 104 + 8 = 460 high.
    const int h = BuildFooter(348, w);
    SetClientSize(w, 348 + h + 8);

    const std::pair<TssEdit*, TssButton*> pairs[] = {{edtTantStartCD, btnTantStart}, {edtTantEndCD, btnTantEnd},
                                                     {edtAreaStartCD, btnAreaStart}, {edtAreaEndCD, btnAreaEnd},
                                                     {edtFirmStartCD, btnFirmStart}, {edtFirmEndCD, btnFirmEnd}};
    for (const auto& [e, b] : pairs) {
        // A plain copy, because a structured binding cannot be captured by a lambda in C++17. The
        // handlers keep the pointer by value, as they run long after this loop has ended.
        TssEdit* edit = e;
        // Entering a field remembers its text; leaving it lets ShowName restore that text after F1
        // or show the name of the new code.
        edit->OnEnter = [this, edit](TObject*) { FOldText = edit->Text(); };
        edit->OnExit = [this, edit](TObject*) { ShowName(edit); };
        b->OnClick = [this, edit](TObject*) { Pick(edit); };
    }
    btnClear->OnClick = [this](TObject*) { btnClearClick(); };
    btnExport->OnClick = [this](TObject*) { btntxtClick(); };
    // Comes last, when the controls and their handlers exist.
    DoCreate();
}

TFMQBKRCSTM::~TFMQBKRCSTM()
{
    // Called here and not left to a base destructor, so that it runs while the object still is a
    // TFMQBKRCSTM with its own members and overrides.
    DoDestroy();
}

void TFMQBKRCSTM::Execute(int LK_Mode)
{
    // Any mode other than 200 becomes 100, so the rest of the form can simply test for 200. The
    // mode must be set before ShowModal, since FormShow reads it.
    FMode = LK_Mode == 200 ? 200 : 100;
    ShowModal();
}

void TFMQBKRCSTM::FormShow(TObject* Sender)
{
    // The company can give the area its own name in CAT_NM. A blank name, or no control row
    // module, leaves the default "地域".
    QString cat = QStringLiteral("地域");
    if (DM_CTRLINFO) {
        DM_CTRLINFO->Refresh();
        const QString n = DM_CTRLINFO->AsString(QStringLiteral("CAT_NM")).trimmed();
        if (!n.isEmpty())
            cat = n;
    }
    grpArea->setTitle(cat);
    ragAreaCD->SetCaption(cat + QStringLiteral("順"));
    TFMQBKRBase::FormShow(Sender);
    const bool toku = FMode != 200;
    SetCaption(toku ? QStringLiteral("得意先情報の切り出し") : QStringLiteral("仕入先情報の切り出し"));
    grpFirm->setTitle(toku ? QStringLiteral("得意先") : QStringLiteral("仕入先"));
    ragFirmCD->SetCaption(toku ? QStringLiteral("得意先コード順") : QStringLiteral("仕入先コード順"));
    // Fills the name panels from the codes in the fields. This needs FMode, as the partner codes
    // are looked up among customers or suppliers.
    for (TssEdit* e : {edtTantStartCD, edtTantEndCD, edtAreaStartCD, edtAreaEndCD, edtFirmStartCD, edtFirmEndCD})
        ShowName(e);
    // Each showing starts with the order by code, the one choice that the two tests below never
    // switch off.
    ragFirmCD->SetChecked(true);
    // A company that does not use persons in charge can neither limit by them nor sort by them, so
    // the box and its sort choice are switched off together. The area is treated the same way
    // below.
    if (!IsUseTanto()) {
        DisableGroupBoxInputs(grpTant);
        ragTantCD->SetEnabled(false);
    }
    if (!IsUseCategory()) {
        DisableGroupBoxInputs(grpArea);
        ragAreaCD->SetEnabled(false);
    }
    ShowFooter();
    ragFirmCD->SetFocus();
}

void TFMQBKRCSTM::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Key == VK_F2 && Shift.Empty()) {
        auto* e = dynamic_cast<TssEdit*>(focusWidget());
        // F2 opens the list for the code field that has the focus. The file name is also a TssEdit
        // but has no list, so there the key goes on to the base class.
        if (e && e != edtFilename) {
            // Clearing the key marks it as handled, so nothing after this acts on the same F2.
            Key = 0;
            Pick(e);
            return;
        }
    }
    TFMQBKRBase::FormKeyDown(Sender, Key, Shift);
}

// Opens the list that belongs to the field; a field that is neither person nor area is taken as a
// partner code. The focus returns to the field whether or not something was picked.
void TFMQBKRCSTM::Pick(TssEdit* E)
{
    int r = 0;
    if (E == edtTantStartCD || E == edtTantEndCD)
        r = PickTantoCodeToEdit(E, this);
    else if (E == edtAreaStartCD || E == edtAreaEndCD)
        r = PickCategoryCodeToEdit(E, this);
    else
        r = PickCstmCodeToEdit(E, FMode != 200, this);
    E->SetFocus();
    if (r == 13) {
        // The picked code becomes the text that F1 returns to. With the older text still in
        // FOldText, ShowName could undo the pick if F1 was the last key.
        FOldText = E->Text();
        ShowName(E);
    }
}

// Shows the name for the code in E. It runs when a field is left, after a pick and for each of the
// six fields when the form is shown.
void TFMQBKRCSTM::ShowName(TssEdit* E)
{
    // Leaving with F1 gives up the change: the text from entering the field comes back first, so
    // the name below belongs to the restored code.
    if (LastKey() == VK_F1 && E->Text() != FOldText)
        E->SetText(FOldText);
    const bool start = E == edtTantStartCD || E == edtAreaStartCD || E == edtFirmStartCD;
    TssPanel* l = E == edtTantStartCD ? pnlTantStartNM
        : E == edtTantEndCD         ? pnlTantEndNM
        : E == edtAreaStartCD       ? pnlAreaStartNM
        : E == edtAreaEndCD         ? pnlAreaEndNM
        : E == edtFirmStartCD       ? pnlFirmStartNM
                                    : pnlFirmEndNM;
    const bool firm = E == edtFirmStartCD || E == edtFirmEndCD;
    TssPanel* branch = E == edtFirmStartCD ? pnlBnssStartNM : pnlBnssEndNM;
    const QString code = E->Text().trimmed();
    // The branch panel is emptied before the lookup, so an empty or unknown code cannot keep the
    // branch of the one before.
    if (firm)
        branch->SetCaption(QString());
    if (code.isEmpty()) {
        // An empty code is an open end: the start field then says that the range begins with the
        // first entry, the end field that it runs to the last.
        l->SetCaption(start ? RangeFirstCaption : RangeLastCaption);
        return;
    }
    QString nm, br;
    bool found = false;
    // Leading zeros do no harm in the lookup, as toInt reads "000123" as 123. For partners, FMode
    // decides whether the customer or the supplier master is asked.
    if (firm) {
        if (DMQB_MASTER)
            found = FMode != 200 ? DMQB_MASTER->GetName_TOKUMSTR(code.toInt(), nm, br, true)
                                 : DMQB_MASTER->GetName_SIREMSTR(code.toInt(), nm, br, true);
        if (found)
            branch->SetCaption(QStringLiteral(" ") + br);
    } else if (E == edtTantStartCD || E == edtTantEndCD) {
        found = GetTantoNameOrClear(code.toInt(), nm, true);
    } else {
        found = GetCategoryNameOrClear(code.toInt(), nm, true);
    }
    // A code that is not found, or has no name, empties the panel, so no name of an earlier code
    // remains.
    l->SetCaption(found && !nm.isEmpty() ? QStringLiteral(" ") + nm : QString());
}

// Resets the three ranges only; sort order, folder and file name stay as they are. The captions
// are set directly and not through ShowName, which could put FOldText back into a field if F1 was
// the last key.
void TFMQBKRCSTM::btnClearClick()
{
    for (TssEdit* e : {edtTantStartCD, edtTantEndCD, edtAreaStartCD, edtAreaEndCD, edtFirmStartCD, edtFirmEndCD})
        e->SetText(QString());
    for (TssPanel* l : {pnlTantStartNM, pnlAreaStartNM, pnlFirmStartNM})
        l->SetCaption(RangeFirstCaption);
    for (TssPanel* l : {pnlTantEndNM, pnlAreaEndNM, pnlFirmEndNM})
        l->SetCaption(RangeLastCaption);
    pnlBnssStartNM->SetCaption(QString());
    pnlBnssEndNM->SetCaption(QString());
}

// Runs the extraction and answers true only when a file was written. The cheap checks come first:
// range order, then the output right, and only then the query and the export dialog.
bool TFMQBKRCSTM::btntxtClick()
{
    TKRCstmCond c;
    c.Mode = FMode;
    c.TantoStart = edtTantStartCD->Text().trimmed();
    c.TantoEnd = edtTantEndCD->Text().trimmed();
    c.CatStart = edtAreaStartCD->Text().trimmed();
    c.CatEnd = edtAreaEndCD->Text().trimmed();
    c.CstmStart = edtFirmStartCD->Text().trimmed();
    c.CstmEnd = edtFirmEndCD->Text().trimmed();
    const std::tuple<QString, QString, TssEdit*> ranges[] = {{c.TantoStart, c.TantoEnd, edtTantStartCD},
                                                             {c.CatStart, c.CatEnd, edtAreaStartCD},
                                                             {c.CstmStart, c.CstmEnd, edtFirmStartCD}};
    // Stops at the first range that is out of order and puts the focus on its start field, so that
    // the user lands where the correction is needed.
    for (const auto& [s, e, edit] : ranges) {
        if (!IsRangeInOrder(s, e, true)) {
            edit->SetFocus();
            return false;
        }
    }
    if (!CheckOutputRight())
        return false;
    // The numbers are the positions in the ORDER BY table of KRBuildCstmRows. With none of the
    // three choices checked, the result is 0, the order by code.
    c.Order = ragHeadChr->Checked() ? 1 : ragTantCD->Checked() ? 2 : ragAreaCD->Checked() ? 3 : 0;
    TssCSVData rows;
    // c is captured by reference, which works because BuildRowsWaiting runs the lambda before it
    // returns. After an error the partly filled rows are dropped and nothing is exported.
    if (!BuildRowsWaiting([&c](TssCSVData& R) { KRBuildCstmRows(c, R); }, rows))
        return false;
    return ExportRows(rows);
}
