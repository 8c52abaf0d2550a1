/*
 * Defines the six-line supplier list on top of TFMPRDaityoFirmBase. The constructor hands
 * BuildLayout a table of item names, headings, widths and alignments, from which the base makes a
 * heading label and a detail label per entry. While printing, the base passes the current row to
 * Texts and looks up the caption of a label in the returned hash by its item name. The names in
 * the table and the keys in Texts must therefore match exactly: a label without a key prints blank
 * and no error is raised.
 */
#include "masters/QBPRDaityoSire.h"

#include "core/TDMQB_MASTER.h"

namespace {
const auto kSireL = TAlignment::taLeftJustify;
const auto kSireR = TAlignment::taRightJustify;
const auto kSireC = TAlignment::taCenter;
} // namespace

TFMPRDaityoSire::TFMPRDaityoSire(TComponent* AOwner) : TFMPRDaityoFirmBase(AOwner)
{
    SetName(QStringLiteral("FMPRDaityoSire"));
    // Only widths are given, so widening an item pushes those to its right. The third line is the
    // widest: its widths add up to 1212, and with the left edge of 62 and seven gaps of 4 it ends
    // at 1302, inside the separator line that ends at 1334. The null heading of qrtCstmCat is
    // filled in by Execute.
    BuildLayout({
        {{"qrtCSTMCD", u"コード", 50, kSireC}, {"qrtInitialWord", u"頭", 22, kSireC}, {"qrtCSTMNM", u"仕　入　先　名", 250, kSireL},
         {"qrlKeisho", u"敬称", 36, kSireC}, {"qrtCorporateNo", u"法人番号", 100, kSireL}, {"qrtPostNO", u"郵便番号", 76, kSireL},
         {"qrtAdd1", u"住　　　　　所", 290, kSireL}, {"qrtDaihyoNM", u"代　表　者", 200, kSireL}},
        {{"qrtCSTMKN", u"仕　入　先　名　カ　ナ", 300, kSireL}, {"qrtCloseDay", u"締日", 36, kSireC}, {"qrlSight1", u"支払サイト", 100, kSireC},
         {"qrtPayDay", u"支払日", 76, kSireC}, {"qrlTodayZan", u"本日買掛残", 110, kSireR}, {"qrtAdd2", u"", 290, kSireL},
         {"qrtDaihyoPostNM", u"肩書", 120, kSireL}, {"qrlBirth", u"生年月日", 76, kSireC}},
        {{"qrtBranchNM", u"営　業　所　名", 300, kSireL}, {"qrlCmtxShift", u"消費税表示方式", 140, kSireC},
         {"qrlCmtxHasu", u"消費税端数処理", 110, kSireC}, {"qrtDrfSight", u"　手形日数", 76, kSireR}, {"qrtAdd3", u"", 290, kSireL},
         {"qrtTEL1", u"Ｔ　Ｅ　Ｌ", 110, kSireL}, {"qrtTel2", u"Ｔ　Ｅ　Ｌ　２", 110, kSireL}, {"qrlInpYMD", u"登　録　日", 76, kSireC}},
        {{"qrtBranchKN", u"営　業　所　名　カ　ナ", 300, kSireL}, {"qrlIsJapan", u"取引方法", 100, kSireC},
         {"qrlDrfRit", u"手形支払割合", 190, kSireR}, {"qrtFax", u"Ｆ　Ａ　Ｘ", 110, kSireL}, {"qrtHasu", u"明細行の端数処理", 150, kSireC}},
        {{"qrtTantoCD", u"担当者", 200, kSireL}, {"qrtClssCD", u"部門", 160, kSireL}, {"qrtCstmCat", nullptr, 160, kSireL},
         {"qrtURL", u"ＨＰアドレス", 300, kSireL}, {"qrtEMAIL", u"Ｅメール", 300, kSireL}},
        {{"qrtToriShurui", u"利用する取引の種類", 200, kSireL}, {"qrlMemo", u"メモ", 700, kSireL}},
    });
}

QHash<QString, QString> TFMPRDaityoSire::Texts(const TRow& R) const
{
    using namespace DaityoFmt;
    // The keys must be upper case, as LoadRows stores them. A column the statement does not return
    // gives an invalid QVariant, which reads as 0 or an empty text.
    auto I = [&R](const char* n) { return R.value(QLatin1String(n)).toInt(); };
    auto S = [&R](const char* n) { return R.value(QLatin1String(n)).toString(); };
    auto D = [&R](const char* n) { return R.value(QLatin1String(n)).toDouble(); };
    QHash<QString, QString> t;
    t[QStringLiteral("qrtCSTMCD")] = QStringLiteral("%1").arg(I("CSTM_CD"), 6, 10, QLatin1Char('0'));
    t[QStringLiteral("qrtInitialWord")] = S("INITIAL_WORD");
    t[QStringLiteral("qrtCSTMNM")] = S("CSTM_NM");
    t[QStringLiteral("qrlKeisho")] = DMQB_MASTER ? DMQB_MASTER->GetKeisyou(I("KND_KEISHO")) : QString();
    t[QStringLiteral("qrtCorporateNo")] = S("CORPORATE_NO");
    t[QStringLiteral("qrtPostNO")] = S("POSTNO");
    t[QStringLiteral("qrtAdd1")] = S("ADDRESS1");
    t[QStringLiteral("qrtDaihyoNM")] = S("DAIHYO_NM");
    t[QStringLiteral("qrtCSTMKN")] = S("CSTM_KANA");
    t[QStringLiteral("qrtCloseDay")] = Day(I("CLOSE_DAY"));
    t[QStringLiteral("qrlSight1")] = Sight(I("SIGHT"));
    t[QStringLiteral("qrtPayDay")] = Day(I("RCV_PAY_DAY"));
    t[QStringLiteral("qrlTodayZan")] = Amount(D("TODAY_ZAN"));
    t[QStringLiteral("qrtAdd2")] = S("ADDRESS2");
    t[QStringLiteral("qrtDaihyoPostNM")] = S("DAIHYO_POST_NM");
    t[QStringLiteral("qrlBirth")] = EraDate(I("DAIHYO_BIRTH_YMD"), true);
    t[QStringLiteral("qrtBranchNM")] = S("BRANCH_NM");
    t[QStringLiteral("qrlCmtxShift")] = CmtxShift(I("KND_CMTX_SHIFT"), CompanyInt(QStringLiteral("KND_CMTX_SHIFT")));
    t[QStringLiteral("qrlCmtxHasu")] = CmtxHasu(I("KND_CMTX_HASU"), CompanyInt(QStringLiteral("KND_CMTX_HASU")));
    // Zero prints as "0日" here, whereas Day leaves a zero blank.
    t[QStringLiteral("qrtDrfSight")] = QString::number(I("DRF_SIGHT")) + QStringLiteral("日");
    t[QStringLiteral("qrtAdd3")] = S("ADDRESS3");
    t[QStringLiteral("qrtTEL1")] = S("PHONENO");
    t[QStringLiteral("qrtTel2")] = S("PHONENO2");
    t[QStringLiteral("qrlInpYMD")] = EraDate(I("INP_YMD"), false);
    t[QStringLiteral("qrtBranchKN")] = S("BRANCH_KANA");
    // Any value but 1, a missing column included, prints as an import.
    t[QStringLiteral("qrlIsJapan")] = I("IS_JAPAN") == 1 ? QStringLiteral("国内") : QStringLiteral("輸入(免税)");
    t[QStringLiteral("qrlDrfRit")] = BillCond(I("IS_DRF_RIT"), I("DRF_RIT"), D("MAX_DRF_GAK"));
    t[QStringLiteral("qrtFax")] = S("FAXNO");
    // The company's column has another name than the row's column here, unlike the two tax
    // settings above.
    t[QStringLiteral("qrtHasu")] = LineHasu(I("KND_TRDAMNT_HASU"), CompanyInt(QStringLiteral("KND_HASU")));
    // The last argument is the code that stands for "none", all nines in the width of the code;
    // such a row prints blank even if a name came with it.
    t[QStringLiteral("qrtTantoCD")] = CodeName(I("TANTO_CD"), 6, S("TANTO_NM"), 999999);
    t[QStringLiteral("qrtClssCD")] = CodeName(I("TANTO_CLSS_CD"), 3, S("CLSS_NM"), 999);
    t[QStringLiteral("qrtCstmCat")] = CodeName(I("CSTM_CAT"), 3, S("CSTM_CAT_NM"), 999);
    t[QStringLiteral("qrtURL")] = S("URL");
    t[QStringLiteral("qrtEMAIL")] = S("EMAIL");
    t[QStringLiteral("qrtToriShurui")] = TradeKinds(I("IS_USE_KAKE"), I("IS_USE_GENKIN"));
    // The parts are trimmed but empty ones are kept, so "A", "" and "C" give "A  C" with two
    // blanks.
    QStringList memo;
    for (const char* m : {"MEMO1", "MEMO2", "MEMO3"})
        memo << S(m).trimmed();
    t[QStringLiteral("qrlMemo")] = memo.join(QLatin1Char(' '));
    return t;
}
