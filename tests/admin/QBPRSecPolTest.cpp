// The two one-page settings lists: the security policy (marks, numbers,
// the kinds and lock-out memos) and the function scope (values of the
// control row, rows that close their gaps once per run).
#include "admin/QBPRKinohani.h"
#include "admin/QBPRSecPol.h"
#include "AdmListsTestFixture.h"
#include "core/TDM_MOSINFO.h"

#include <cmath>

namespace {

// Prints the two settings lists into PDF files and checks the labels left on the report object
// along with the extracted text. A test first changes the shared policy, the control row or the
// session values, then creates a report and runs Execute inside PrintToPdf. The report has to
// outlive the print because captions and positions are read from it afterwards. Each further print
// uses a new report, so nothing carries over from the previous page. Layout rules are checked on a
// created report without printing.
class SecPolList : public AdmListsFixture {
protected:
    // Follows the order of MarkLabels, so a test can compare the whole column of marks at once and
    // a shifted mark shows up as well as a wrong one.
    QStringList Marks(const TFMQBPRSecPol& r)
    {
        QStringList out;
        for (TssQRLabel* l : r.MarkLabels)
            out << l->Caption();
        return out;
    }
    QStringList Details(const TFMQBPRSecPol& r)
    {
        QStringList out;
        for (TssQRLabel* l : r.DetailLabels)
            out << l->Caption();
        return out;
    }
    // A blank memo comes back as one empty string, not as an empty list, and the expectations are
    // written that way.
    static QStringList Lines(TssQRMemo* m)
    {
        QStringList out;
        for (int i = 0; i < m->Lines()->Count(); ++i)
            out << m->Lines()->Strings(i);
        return out;
    }
};

// The starting point for the next test: with no rule set, all 11 marks are × and all 7 details are
// empty, yet the page and its fixed captions are still printed.
TEST_F(SecPolList, NothingSetPrintsCrossesAndBlankMemosOnOnePage)
{
    std::unique_ptr<TFMQBPRSecPol> r(TFMQBPR_001::Create<TFMQBPRSecPol>(nullptr));
    Word ret = 0;
    const QString pdf = PrintToPdf(QStringLiteral("secpol0"), [&] { ret = r->Execute(); });
    EXPECT_EQ(ret, 13);
    EXPECT_EQ(Marks(*r), QStringList(11, QStringLiteral("×")));
    EXPECT_EQ(Details(*r), QStringList(7, QString()));
    EXPECT_EQ(Lines(r->qmemOtln1_1), QStringList{QString()});
    EXPECT_EQ(Lines(r->qmem2_1), QStringList{QString()});
    EXPECT_EQ(PdfPages(pdf), 1);
    const QString text = PdfText(pdf);
    for (const char* s : {"セキュリティポリシー一覧表", "１．パスワードの設定", "２．ロックアウトの設定",
                          "(2) 最低文字数を設定する", "【凡例】○：セキュリティポリシーを設定している"})
        EXPECT_TRUE(text.contains(Nk(QString::fromUtf8(s)))) << s << "\n" << text.toStdString();
}

// Changes the manager's policy object in place and prints three times; each new report picks up
// the current kinds while the other rules stay on.
TEST_F(SecPolList, RulesPrintTheirMarksNumbersAndMemos)
{
    TCICSecurityPolicy* p = TSingleton::GetCICManager()->SecurityPol();
    ASSERT_NE(p, nullptr);
    p->IsPwKindRestriction = true;
    p->PwKinds = CicPwKinds{pkAlphabetCap, pkNumeral};
    p->IsPwMinlengthRestriction = true;
    p->PwMinlength = 8;
    p->IsPwNotReuse = true;
    p->PwNotReuseCnt = 3;
    p->IsLockoutExec = true;
    p->LockoutStartCnt = 5;
    p->IsLockoutAutoRelease = true;
    p->LockoutAutoReleaseMinute = 30;
    // This setting lives in the control data rather than in the policy. Together with the five
    // flags above it makes six settings, matching the six ○ expected among the eleven marks.
    ASSERT_TRUE(Dm->SetKND_INP_USER_NM(2));
    std::unique_ptr<TFMQBPRSecPol> r(TFMQBPR_001::Create<TFMQBPRSecPol>(nullptr));
    const QString pdf = PrintToPdf(QStringLiteral("secpol1"), [&] { r->Execute(); });
    const QString o = QStringLiteral("○"), x = QStringLiteral("×");
    EXPECT_EQ(Marks(*r), (QStringList{o, o, x, x, o, x, x, o, o, o, x}));
    // Details stay empty where a rule has no number to show, so the three texts must sit in
    // exactly these places.
    EXPECT_EQ(Details(*r), (QStringList{QStringLiteral("8文字以上"), QString(), QString(), QStringLiteral("過去3回分"),
                                        QString(), QStringLiteral("30分後"), QString()}));
    EXPECT_EQ(Lines(r->qmemOtln1_1), QStringList{QStringLiteral("英字(大文字)、数字(0～9)")});
    // The count is set into a sentence that is split over two memo lines; the second line carries
    // no value.
    EXPECT_EQ(Lines(r->qmem2_1),
              (QStringList{QStringLiteral("連続して5回ログインに失敗した"), QStringLiteral("ユーザＩＤをロックアウトする")}));
    EXPECT_TRUE(PdfText(pdf).contains(Nk(QStringLiteral("連続して5回ログインに失敗した"))));

    // All four kinds: two lines, the first ending in "、".
    p->PwKinds = CicPwKinds{pkAlphabetCap, pkAlphabetSmall, pkNumeral, pkSymbol};
    // A fresh report, because r keeps the captions of its own run.
    std::unique_ptr<TFMQBPRSecPol> r2(TFMQBPR_001::Create<TFMQBPRSecPol>(nullptr));
    PrintToPdf(QStringLiteral("secpol2"), [&] { r2->Execute(); });
    EXPECT_EQ(Lines(r2->qmemOtln1_1),
              (QStringList{QStringLiteral("英字(大文字)、英字(小文字)、"), QStringLiteral("数字(0～9)、記号")}));
    // Restriction on without a kind: the memo stays blank.
    p->PwKinds = CicPwKinds{};
    std::unique_ptr<TFMQBPRSecPol> r3(TFMQBPR_001::Create<TFMQBPRSecPol>(nullptr));
    PrintToPdf(QStringLiteral("secpol3"), [&] { r3->Execute(); });
    // The kind restriction itself is still on, so this covers an empty set under an active rule
    // rather than a rule that is off.
    EXPECT_EQ(Lines(r3->qmemOtln1_1), QStringList{QString()});
}

// Every caption of the page is 12 points, the indented ones too; each
// indented row is joined to the row above it by a short vertical and a
// short horizontal rule.
// The two section headings stand on filled grey bars.
TEST_F(SecPolList, TheSectionBarsAreFilledGrey)
{
    // Nothing is printed here: the bars get their look when the report is created.
    std::unique_ptr<TFMQBPRSecPol> r(TFMQBPR_001::Create<TFMQBPRSecPol>(nullptr));
    for (TssQRShape* s : {r->qshpB1, r->qshpB2}) {
        SCOPED_TRACE(s->Name().toStdString());
        // Both properties matter, since a colour without the solid style would not fill the bar.
        EXPECT_EQ(s->Brush().Style(), TBrushStyle::bsSolid);
        EXPECT_EQ(s->Brush().Color(), clSilver);
    }
}

TEST_F(SecPolList, CaptionsAreTwelvePointsAndIndentedRowsJoinTheRowAbove)
{
    std::unique_ptr<TFMQBPRSecPol> r(TFMQBPR_001::Create<TFMQBPRSecPol>(nullptr));
    // Finds a component by name and returns null after a recorded failure. It cannot use ASSERT
    // because it returns a value, so callers test the pointer.
    const auto label = [&](const char* Name) {
        auto* l = dynamic_cast<TssQRLabel*>(r->FindComponent(QString::fromLatin1(Name)));
        EXPECT_NE(l, nullptr) << Name;
        return l;
    };
    for (const char* n : {"qlbl1", "qlbl1_1", "qlbl1_2", "qlbl1_3", "qlbl1_4", "qlbl1_5", "qlbl1_6", "qlbl1_7",
                          "qlbl1_8", "qlbl20", "qlbl2_1", "qlbl2_2", "qlbl2_3"})
        if (TssQRLabel* l = label(n)) {
            EXPECT_EQ(l->Font().Size(), 12) << n;
        }
    // Sizes are held in tenths of a millimetre, 254 to the inch, and are turned into pixels at 96
    // per inch: 127 becomes 48. As used below, index 0 is the height, 1 the left edge, 2 the top
    // and 3 the width.
    const auto px = [](TssQRPrintable* P, int Index) {
        return int(std::lround(P->Size()->WriteValues()[Index] * 96.0 / 254.0));
    };
    struct Join {
        const char* Upper;
        const char* Indented;
    };
    for (const Join& j : {Join{"qlbl1_3", "qlbl1_4"}, Join{"qlbl1_5", "qlbl1_6"}, Join{"qlbl2_1", "qlbl2_2"}}) {
        TssQRLabel* up = label(j.Upper);
        TssQRLabel* in = label(j.Indented);
        // Skips the four letters of \"qlbl\": qlbl1_4 leaves 1_4, which leads to qshpJoinV1_4 and
        // qshpJoinH1_4. A new indented row needs its two rules named the same way.
        const QString tail = QString::fromLatin1(j.Indented + 4);
        auto* v = dynamic_cast<TssQRShape*>(r->FindComponent(QStringLiteral("qshpJoinV") + tail));
        auto* h = dynamic_cast<TssQRShape*>(r->FindComponent(QStringLiteral("qshpJoinH") + tail));
        ASSERT_NE(v, nullptr) << j.Indented;
        ASSERT_NE(h, nullptr) << j.Indented;
        ASSERT_TRUE(up && in);
        EXPECT_EQ(v->Shape(), TssQRShapeType::qrsVertLine) << j.Indented;
        EXPECT_EQ(h->Shape(), TssQRShapeType::qrsHorLine) << j.Indented;
        // From under the upper caption down to the middle of the indented
        // one, then across to where the indented caption begins.
        const int left = px(v, 1) + px(v, 3) / 2;
        // The vertical rule runs through the middle of its shape, and that middle has to fall
        // between the left edges of the two captions.
        EXPECT_GT(left, px(up, 1)) << j.Indented;
        EXPECT_LT(left, px(in, 1)) << j.Indented;
        // Starts exactly at the lower edge of the upper caption, top plus height, so no gap shows
        // between caption and rule.
        EXPECT_EQ(px(v, 2), px(up, 2) + px(up, 0)) << j.Indented;
        const int mid = px(in, 2) + px(in, 0) / 2;
        EXPECT_EQ(px(v, 2) + px(v, 0), mid) << j.Indented;
        // The horizontal rule is compared by its middle, so the height of its shape may change as
        // long as the line stays level with the end of the vertical one.
        EXPECT_EQ(px(h, 2) + px(h, 0) / 2, mid) << j.Indented;
        EXPECT_EQ(px(h, 1), left) << j.Indented;
        // Stops 2 pixels short of the indented caption, so the rule does not touch the text.
        EXPECT_EQ(px(h, 1) + px(h, 3), px(in, 1) - 2) << j.Indented;
    }
}

class KinohaniList : public AdmListsFixture {
protected:
    // The name must belong to a label of the page, as the result is used without a null check; Top
    // below relies on the same.
    QString Cap(TFMQBPRKinohani& r, const char* Name) { return r.Label(QString::fromLatin1(Name))->Caption(); }
    int Top(TFMQBPRKinohani& r, const char* Name) { return TFMQBPRKinohani::Top96(r.Label(QString::fromLatin1(Name))); }
};

// One control row with many settings is printed twice. The first run covers values inside and
// outside their tables, the second changes only office number and edition to show which captions
// depend on the session.
TEST_F(KinohaniList, ValuesOfTheControlRowAndTheSession)
{
    SetCtrl(QStringLiteral("IS_USE_CLSS = 1, IS_USE_CAT = 0, CAT_NM = '地区', IS_SOKO_STOCK = 1, KND_HASU = 3, "
                           "KND_ARARI_HASU = 7, IS_KIRIAGE_EX = 1, KND_UR_INP = 2, KND_TOKUISAKI_CD = 1, "
                           "DEF_TOKUISAKI_CD = 42, KND_SHIIRESAKI_CD = 2, KND_GOODS_CD = 1, DEF_GOODS_CD = 'A-100', "
                           "GOODS_CD_KETA = 8, IS_PRT_BIL_HIKAE = 1, KND_STOCK_PRC = 2, QB_START_YM = 202404"));
    TLK_EXEINFO.OfficeCd = 123;
    std::unique_ptr<TFMQBPRKinohani> r(TFMQBPR_001::Create<TFMQBPRKinohani>(nullptr));
    const QString pdf = PrintToPdf(QStringLiteral("kinohani"), [&] { EXPECT_EQ(r->Execute(), 0); });
    // The office number is padded to five digits and set before the client number, 123 becoming
    // 00123; with 0 the second run prints the client number alone.
    EXPECT_EQ(Cap(*r, "qlblDClientCD"), QStringLiteral("00123 / 007"));
    EXPECT_EQ(Cap(*r, "qlblTradeName"), QStringLiteral("株式会社髙﨑商事"));
    // Only the month is compared, 202404 giving 4 padded to two places; the year before it is left
    // open.
    EXPECT_TRUE(Cap(*r, "qlblStartYM").endsWith(QStringLiteral("年 4月"))) << Cap(*r, "qlblStartYM").toStdString();
    EXPECT_EQ(Cap(*r, "qlblClass"), QStringLiteral("：設定する"));
    EXPECT_EQ(Cap(*r, "qlblCat"), QStringLiteral("：設定しない"));
    EXPECT_EQ(Cap(*r, "qlblCatNM"), QStringLiteral("：地区"));
    // Edition 2: no warehouse whatever the flag holds.
    EXPECT_EQ(Cap(*r, "qlblStock_T"), QString());
    EXPECT_EQ(Cap(*r, "qlblStock"), QString());
    EXPECT_EQ(Cap(*r, "qlblHasu"), QStringLiteral("切り上げ"));
    EXPECT_EQ(Cap(*r, "qlblArariHasu"), QString()); // outside the table
    EXPECT_EQ(Cap(*r, "qlblKiriageEx"), QStringLiteral("円未満（10円未満）に端数があれば切り上げる"));
    EXPECT_EQ(Cap(*r, "qlblKndInpUR"), QStringLiteral("：合計入力"));
    // The default code is padded to six digits, 42 becoming 000042. The closing bracket is part of
    // the value's caption, so a hidden value has to blank its title as well, as the supplier code
    // below shows.
    EXPECT_EQ(Cap(*r, "qlblDefTokCD"), QStringLiteral("：000042)"));
    EXPECT_EQ(Cap(*r, "qlblDefShiCD"), QString());
    EXPECT_EQ(Cap(*r, "qlblDefShiCD_T"), QString());
    EXPECT_EQ(Cap(*r, "qlblNumGoodsCD"), QStringLiteral("自動設定"));
    EXPECT_EQ(Cap(*r, "qlblDefGoodsCD"), QStringLiteral("：A-100)"));
    EXPECT_EQ(Cap(*r, "qlblGoodsDegNum"), QStringLiteral("：8桁"));
    EXPECT_EQ(Cap(*r, "qlblPrtBil"), QStringLiteral("控えを印刷する"));
    EXPECT_EQ(Cap(*r, "qlblStockPrc"), QStringLiteral("最終仕入単価"));
    EXPECT_EQ(PdfPages(pdf), 1);
    const QString text = PdfText(pdf);
    for (const char* s : {"機能範囲一覧表", "17.", "商品コードの設定", "取引金額の端数処理", "控えを印刷する"})
        EXPECT_TRUE(text.contains(Nk(QString::fromUtf8(s)))) << s << "\n" << text.toStdString();

    TLK_EXEINFO.OfficeCd = 0;
    // The control row still has IS_SOKO_STOCK = 1, so the edition alone brings the warehouse
    // caption back.
    TLK_EXEINFO.Edition = 4;
    std::unique_ptr<TFMQBPRKinohani> r2(TFMQBPR_001::Create<TFMQBPRKinohani>(nullptr));
    PrintToPdf(QStringLiteral("kinohani2"), [&] { r2->Execute(); });
    EXPECT_EQ(Cap(*r2, "qlblDClientCD"), QStringLiteral("007"));
    EXPECT_EQ(Cap(*r2, "qlblStock"), QStringLiteral("：設定する"));
}

TEST_F(KinohaniList, ClosingDaysOutsideOneToTwentyEightPrintMonthEnd)
{
    std::unique_ptr<TFMQBPRKinohani> r(TFMQBPR_001::Create<TFMQBPRKinohani>(nullptr));
    PrintToPdf(QStringLiteral("closing"), [&] { r->Execute(); });
    const int s1 = DM_MOSINFO->Simebi1();
    // Worked out from the session's own value, so the test holds for any stored day: 20 prints
    // ：20日, while 0 or 31 prints ：末日. A run covers only the branch its data leads to.
    const QString expect = s1 >= 1 && s1 <= 28 ? QString::number(s1) : QStringLiteral("末");
    EXPECT_EQ(Cap(*r, "qlblGeneralClosingDay"), QStringLiteral("：%1日").arg(expect));
    // The closing month is printed as stored, without a range rule like the one for days.
    EXPECT_EQ(Cap(*r, "qlblCloseMonth"), QStringLiteral("：%1月").arg(DM_MOSINFO->KessanTuki()));
}

// Checks how far later rows move up when import rows are dropped, and that preparing the page a
// second time does not move them again.
TEST_F(KinohaniList, ImportRowsCloseTheirGapOncePerRun)
{
    struct Case {
        const char* Ctrl;
        int Edition;
        int Moved;        // rows from tag 13 on move up by this
        // True when the folder caption must show the path; otherwise it has to be blank.
        bool FolderRow;
    };
    // Without import the whole block goes and the rows rise by 106. With import in edition 4 only
    // the folder row goes, which is worth 35. In edition 2 everything stays in place.
    const Case cases[] = {
        {"IS_IMPORT_TRD_CSV = 0", 2, 106, false},
        {"IS_IMPORT_TRD_CSV = 1, IS_IMPORT_CSV_UR = 1, IS_IMPORT_TRD_LOGIN = 1", 4, 35, false},
        {"IS_IMPORT_TRD_CSV = 1, IS_IMPORT_CSV_UR = 1", 2, 0, true},
    };
    // A fixed folder makes the caption predictable on every machine; it is unset at the end so
    // that other tests do not see it.
    TFMQBPRKinohani::SetImportFolderFunc([] { return QStringLiteral("/home/user/import"); });
    for (const Case& c : cases) {
        SetCtrl(QString::fromLatin1(c.Ctrl));
        TLK_EXEINFO.Edition = c.Edition;
        std::unique_ptr<TFMQBPRKinohani> r(TFMQBPR_001::Create<TFMQBPRKinohani>(nullptr));
        // Taken before printing, because the rows are moved on the report object itself and the
        // original positions are gone afterwards.
        const int before = Top(*r, "qlblHasu"), before13 = Top(*r, "qlblKndInpUR"), before12 = Top(*r, "qlblImportTradLogin");
        PrintToPdf(QStringLiteral("import%1").arg(c.Moved), [&] { r->Execute(); });
        // A print from the preview prepares the page again: the rows moved
        // once in this run.
        bool print = true;
        // If the move were repeated here, the first case would end at 212 instead of 106.
        r->qrpBaseBeforePrint(r->qrpBase, print);
        // qlblHasu is outside the moving rows and serves as the fixed point: it must stay put in
        // all three cases.
        EXPECT_EQ(Top(*r, "qlblHasu"), before) << c.Ctrl;
        EXPECT_EQ(before13 - Top(*r, "qlblKndInpUR"), c.Moved) << c.Ctrl;
        // The login row sits below the dropped folder row, so it has to rise by the same 35 as the
        // rows after it.
        if (c.Moved == 35) {
            EXPECT_EQ(before12 - Top(*r, "qlblImportTradLogin"), 35);
        }
        // Rows that are dropped are also blanked, title included, so no text is left under the
        // rows that moved up.
        if (c.Moved == 106) {
            EXPECT_EQ(Cap(*r, "qlblImportCsvUR_T"), QString());
            EXPECT_EQ(Cap(*r, "qlblImportTradLogin"), QString());
        } else {
            EXPECT_EQ(Cap(*r, "qlblImportCsvUR"), QStringLiteral("：読み込む"));
        }
        EXPECT_EQ(Cap(*r, "qlblImportTradCsvFolder"),
                  c.FolderRow ? QStringLiteral("：/home/user/import") : QString()) << c.Ctrl;
    }
    TFMQBPRKinohani::SetImportFolderFunc(nullptr);
}

} // namespace
