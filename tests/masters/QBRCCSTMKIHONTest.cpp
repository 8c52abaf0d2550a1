// The basic-information pages, driven by keys on a small host screen:
// showing a record, the name with its duplicate question and derived short
// name, the empty name, F1, the initial, the staff and region codes with
// the access group, and the corporate number with its search by number.
#include "masters/QBRCCSTMKIHON.h"
#include "masters/QBRCCSTMKIHONS.h"

#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "controls/ssIme.h"
#include "controls/ssInputDate.h"
#include "controls/ssKanaConv.h"
#include "core/QBCorporateInfo.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "masters/RcCstmTabHost.h"
#include "report/QBReportConds.h"
#include "shell/QBDialogs.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "support/CoreDbFixture.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QTest>
#include <memory>

using Keys = RcKeys;

class QBRCCSTMKIHONTest : public RcTabTest {
protected:
    void SetUp() override
    {
        RcTabTest::SetUp();
        if (HasFatalFailure())
            return;
        Exec(QStringLiteral("INSERT INTO QB_CLSSMSTR (CLSS_CD, CLSS_NM) VALUES (2, '営業部')"));
        Exec(QStringLiteral("INSERT INTO QB_TANTMSTR (TANTO_CD, TANTO_NM, CLSS_CD) VALUES (7, '佐藤', 2)"));
        Exec(QStringLiteral("INSERT INTO QB_TANTMSTR (TANTO_CD, TANTO_NM, CLSS_CD) VALUES (8, '鈴木', 2)"));
        Exec(QStringLiteral("INSERT INTO QB_TANTLINK (LINK_CD, TANTO_CD) VALUES (-1, 7)"));
        Exec(QStringLiteral("INSERT INTO QB_TANTLINK (LINK_CD, TANTO_CD) VALUES (-1, 8)"));
        Exec(QStringLiteral("INSERT INTO QB_TANTLINK (LINK_CD, TANTO_CD) VALUES (5, 7)"));
        Exec(QStringLiteral("INSERT INTO QB_CATEMSTR (CSTM_CAT, CSTM_CAT_NM) VALUES (12, '関東')"));
        Exec(QStringLiteral("INSERT INTO QB_CATELINK (LINK_CD, CSTM_CAT) VALUES (-1, 12)"));
        Exec(QStringLiteral("INSERT INTO QB_CATELINK (LINK_CD, CSTM_CAT) VALUES (5, 12)"));
        Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, BRANCH_NM) VALUES (31, '山田商事', '')"));
        Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, BRANCH_NM) VALUES (32, '山田商事', '大阪')"));
        TLK_EXEINFO.LinkCd = 5;
    }
};

TEST_F(QBRCCSTMKIHONTest, ShowsARecordAndTheCaptionsOfEachSide)
{
    auto [host, page] = Open<TTokuTestHost, TFRMRcKihon>(IsEdit);
    TLK_TokuRec& r = host->FRec;
    StrToFixed(r.CSTM_Rec.CSTM_NM, 32, QStringLiteral("青空物産"));
    StrToFixed(r.CSTM_Rec.CORPORATE_NO, 13, QStringLiteral("7000012050002"));
    r.CSTM_Rec.KND_KEISHO = 2;
    r.CSTM_Rec.KND_MAN = 0;
    r.CSTM_Rec.TRADE_YMD = 20240401;
    r.CSTM_Rec.BOSS_BIRTH_YMD = 19800416;
    r.CSTM_Rec.UR_STAFF_CD = 7;
    r.UR_TANTO_NM = QStringLiteral(" 佐藤");
    r.UR_BUMON_NM = QStringLiteral(" 営業部");
    r.CSTM_Rec.CSTM_CAT = 999;
    page->DspKoumoku(r);
    EXPECT_EQ(page->edtToriName->Text(), QStringLiteral("青空物産"));
    EXPECT_EQ(page->edtCorporateNo->Text(), QStringLiteral("7000012050002"));
    EXPECT_EQ(page->cmbKeisyo->Text(), QStringLiteral("様"));
    EXPECT_EQ(page->cmbSex->Text(), QStringLiteral("女"));
    EXPECT_EQ(page->ipdTradeYMD->Date()->SeirekiINT(), 20240401);
    EXPECT_FALSE(page->ipdSeturitubi->isEntered());
    EXPECT_TRUE(page->lblOld->Caption().endsWith(QStringLiteral(" 歳")));
    EXPECT_NE(page->lblOld->Caption(), QStringLiteral("   歳"));
    EXPECT_EQ(page->edtTantoCode->Text(), QStringLiteral("000007"));
    EXPECT_EQ(page->pnlTantoName->Caption(), QStringLiteral(" 佐藤"));
    EXPECT_TRUE(page->edtTiiki->Text().isEmpty()) << "999 is none";
    EXPECT_EQ(page->gbTiiki->title(), QStringLiteral("販売地区"));
    EXPECT_EQ(page->lblToriName->Caption(), QStringLiteral("得意先名"));
    EXPECT_EQ(page->btnCorporateNo->Caption(), QStringLiteral("← 得意先名・住所"));

    auto [shost, spage] = Open<TSiireTestHost, TFRMRcKinonS>(IsNew);
    EXPECT_EQ(spage->lblToriName->Caption(), QStringLiteral("仕入先名"));
    EXPECT_EQ(spage->btnCorporateNo->Caption(), QStringLiteral("← 仕入先名・住所"));
    spage->btnCorporateNo->OnEnter(spage->btnCorporateNo);
    EXPECT_TRUE(shost->GuideMessage().contains(QStringLiteral("登録済みの仕入先名・住所から")));

    EXPECT_EQ(TFRMRcKihon::AgeText(19800416, 20240415), QStringLiteral("43 歳"));
    EXPECT_EQ(TFRMRcKihon::AgeText(19800415, 20240415), QStringLiteral("44 歳"));
    EXPECT_EQ(TFRMRcKihon::AgeText(20240416, 20240415), QStringLiteral("   歳")) << "born after today";
    // The calendar difference: one born on 29 February has completed a year
    // on 28 February of a common year.
    EXPECT_EQ(TFRMRcKihon::AgeText(20000229, 20270228), QStringLiteral("27 歳"));
    EXPECT_EQ(TFRMRcKihon::AgeText(20000229, 20270227), QStringLiteral("26 歳"));

    // View only: nothing can be entered, the buttons are off.
    page->SetDspKoumokuEnabled(r);
    EXPECT_FALSE(page->edtToriName->isEnabled());
    EXPECT_FALSE(page->btnCorporateNo->isEnabled());
    EXPECT_FALSE(page->btnTanto->isEnabled());
}

TEST_F(QBRCCSTMKIHONTest, NameIsCheckedForDuplicatesAndGivesTheShortName)
{
    auto [host, page] = Open<TTokuTestHost, TFRMRcKihon>(IsNew);
    page->edtToriName->SetFocus();
    Keys::Process();
    // The same name as customer 31 (no branch): the question; No empties it.
    FAnswer = dmrNo;
    Keys::Type(QStringLiteral("山田商事"));
    Keys::Key(Qt::Key_Return);
    ASSERT_EQ(FMessages.size(), 1);
    EXPECT_EQ(FMessages.at(0),
              QStringLiteral("0:同じ取引先名が既に登録されています。\nこのまま登録しますか？\n000031"));
    EXPECT_EQ(Keys::Focus(), page->edtToriName);
    EXPECT_TRUE(FixedToStr(host->FRec.CSTM_Rec.CSTM_NM).isEmpty());
    EXPECT_FALSE(host->btnF4->isEnabled()) << "no name, no F4";

    // A company-form word and a trade name: the short name is derived.
    FMessages.clear();
    Keys::Type(QStringLiteral("株式会社　とても長い名前の商店"));
    Keys::Key(Qt::Key_Return);
    EXPECT_TRUE(FMessages.isEmpty());
    EXPECT_EQ(FixedToStr(host->FRec.CSTM_Rec.CSTM_NM), QStringLiteral("株式会社　とても長い名前の商店"));
    EXPECT_EQ(FixedToStr(host->FRec.CSTM_Rec.CSTM_NM2), QStringLiteral("とても長い名前の")) << "16 columns";
    EXPECT_EQ(host->pnlName->Caption(), QStringLiteral("株式会社　とても長い名前の商店"));
    EXPECT_EQ(host->btnF4->Caption().trimmed(), QStringLiteral("登録終了"));
    EXPECT_EQ(Keys::Focus(), page->edtToriFuri);

    // A short name typed is never replaced.
    page->edtRyakusyo->SetFocus();
    Keys::Type(QStringLiteral("青空"));
    page->edtToriName->SetFocus();
    Keys::Process();
    page->edtToriName->selectAll();
    Keys::Type(QStringLiteral("有限会社青空"));
    Keys::Key(Qt::Key_Return);
    EXPECT_EQ(FixedToStr(host->FRec.CSTM_Rec.CSTM_NM2), QStringLiteral("青空"));

    // The branch: the same name and branch as customer 32 asks again; Yes
    // keeps the entry.
    FMessages.clear();
    FAnswer = dmrYes;
    StrToFixed(host->FRec.CSTM_Rec.CSTM_NM, 32, QStringLiteral("山田商事"));
    page->DspKoumoku(host->FRec);
    page->edtEigyo->SetFocus();
    Keys::Process();
    Keys::Type(QStringLiteral("大阪"));
    Keys::Key(Qt::Key_Return);
    EXPECT_EQ(FMessages.size(), 1);
    EXPECT_EQ(FixedToStr(host->FRec.CSTM_Rec.BRANCH_NM), QStringLiteral("大阪"));
    EXPECT_EQ(host->pnlName->Caption(), QStringLiteral("山田商事／大阪"));

    // In change mode another partner's name asks nothing.
    FMessages.clear();
    host->DM->iMode = IsEdit;
    StrToFixed(host->FRec.CSTM_Rec.BRANCH_NM, 32, QString());
    page->DspKoumoku(host->FRec);
    page->edtToriName->SetFocus();
    Keys::Process();
    page->edtToriName->selectAll();
    Keys::Type(QStringLiteral("山田商事"));
    Keys::Key(Qt::Key_Return);
    EXPECT_TRUE(FMessages.isEmpty());
    EXPECT_EQ(host->btnF4->Caption().trimmed(), QStringLiteral("修正終了"));
}

TEST_F(QBRCCSTMKIHONTest, AnEmptyNameIsNeverStoredAndF1PutsValuesBack)
{
    auto [host, page] = Open<TTokuTestHost, TFRMRcKihon>(IsEdit);
    TLK_TokuRec& r = host->FRec;
    StrToFixed(r.CSTM_Rec.CSTM_NM, 32, QStringLiteral("青空"));
    StrToFixed(r.CSTM_Rec.CSTM_KANA, 40, QStringLiteral("ｱｵｿﾞﾗ"));
    StrToFixed(r.CSTM_Rec.CSTM_INITIAL, 2, QStringLiteral("ｱｵ"));
    StrToFixed(r.CSTM_Rec.CSTM_NM2, 20, QStringLiteral("青"));
    const TLK_TokuRec stored = r;
    page->DspKoumoku(r);

    // Backspace to empty, then a click elsewhere: everything comes back.
    page->edtToriName->SetFocus();
    Keys::Process();
    page->edtToriName->end(false);
    Keys::Key(Qt::Key_Backspace);
    Keys::Key(Qt::Key_Backspace);
    EXPECT_TRUE(FixedToStr(host->FRec.CSTM_Rec.CSTM_KANA).isEmpty()) << "emptying clears at once";
    Enter(page->edtName);
    EXPECT_EQ(FixedToStr(host->FRec.CSTM_Rec.CSTM_NM), QStringLiteral("青空"));
    EXPECT_EQ(FixedToStr(host->FRec.CSTM_Rec.CSTM_KANA), QStringLiteral("ｱｵｿﾞﾗ"));
    EXPECT_EQ(page->edtToriName->Text(), QStringLiteral("青空"));

    // The same with Enter: erased, and the focus stays in the name.
    page->edtToriName->SetFocus();
    Keys::Process();
    page->edtToriName->selectAll();
    Keys::Key(Qt::Key_Delete);
    Keys::Key(Qt::Key_Return);
    EXPECT_EQ(Keys::Focus(), page->edtToriName);
    EXPECT_TRUE(FixedToStr(host->FRec.CSTM_Rec.CSTM_NM).isEmpty());
    EXPECT_TRUE(FixedToStr(host->FRec.CSTM_Rec.CSTM_NM2).isEmpty());

    // F1 after changes: the value on entry, no check, no message.
    host->FRec = stored;
    page->DspKoumoku(stored);
    page->edtKasira->SetFocus();
    Keys::Process();
    page->edtKasira->selectAll();
    Keys::Type(QStringLiteral("ﾀﾁ"));
    Keys::Key(Qt::Key_F1);
    EXPECT_EQ(Keys::Focus(), page->edtToriFuri) << "F1 goes back one field";
    EXPECT_EQ(page->edtKasira->Text(), QStringLiteral("ｱｵ"));
    EXPECT_EQ(FixedToStr(host->FRec.CSTM_Rec.CSTM_INITIAL), QStringLiteral("ｱｵ"));

    // An initial of full-width characters: refused with the focus kept.
    page->edtKasira->SetFocus();
    Keys::Process();
    page->edtKasira->SetText(QStringLiteral("ア"));
    Keys::Key(Qt::Key_Return);
    EXPECT_EQ(Keys::Focus(), page->edtKasira);
    EXPECT_EQ(FixedToStr(host->FRec.CSTM_Rec.CSTM_INITIAL), QStringLiteral("ｱｵ"));
    EXPECT_TRUE(FMessages.isEmpty());

    // Honorific and sex through their lists; F1 in a list.
    page->cmbKeisyo->SetFocus();
    Keys::Process();
    page->cmbKeisyo->SetItemIndex(3);
    Keys::Key(Qt::Key_Return);
    EXPECT_EQ(host->FRec.CSTM_Rec.KND_KEISHO, 4);
    page->cmbSex->SetFocus();
    Keys::Process();
    page->cmbSex->SetItemIndex(1);
    Keys::Key(Qt::Key_F1);
    EXPECT_EQ(host->FRec.CSTM_Rec.KND_MAN, 1);
    EXPECT_EQ(page->cmbSex->Text(), QStringLiteral("男"));
}

// An emptied branch name: F1 gives the name and its reading back as they
// were on entry, a click away keeps the reading, Enter erases both.
TEST_F(QBRCCSTMKIHONTest, AnEmptiedBranchIsLeftByF1AClickOrEnter)
{
    const struct {
        const char* Way;
        QString Name, Kana;
    } cases[] = {
        {"F1", QStringLiteral("大阪"), QStringLiteral("ｵｵｻｶ")},
        {"click", QString(), QStringLiteral("ｵｵｻｶ")},
        {"Enter", QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Way);
        auto [host, page] = Open<TTokuTestHost, TFRMRcKihon>(IsEdit);
        StrToFixed(host->FRec.CSTM_Rec.CSTM_NM, 32, QStringLiteral("青空"));
        StrToFixed(host->FRec.CSTM_Rec.BRANCH_NM, 32, QStringLiteral("大阪"));
        StrToFixed(host->FRec.CSTM_Rec.BRANCH_KANA, 40, QStringLiteral("ｵｵｻｶ"));
        page->DspKoumoku(host->FRec);
        page->edtEigyo->SetFocus();
        Keys::Process();
        page->edtEigyo->end(false);
        Keys::Key(Qt::Key_Backspace);
        Keys::Key(Qt::Key_Backspace);
        const std::string way = c.Way;
        if (way == "F1") {
            Keys::Key(Qt::Key_F1);
        } else if (way == "click") {
            QTest::mouseClick(page->edtName, Qt::LeftButton);
            Keys::Process();
            ASSERT_EQ(Keys::Focus(), page->edtName);
        } else {
            Keys::Key(Qt::Key_Return);
        }
        EXPECT_EQ(FixedToStr(host->FRec.CSTM_Rec.BRANCH_NM), c.Name);
        EXPECT_EQ(FixedToStr(host->FRec.CSTM_Rec.BRANCH_KANA), c.Kana);
        EXPECT_EQ(page->edtEigyo->Text(), c.Name);
        EXPECT_EQ(page->edtEigyoFuri->Text(), c.Kana);
    }
}

// What the search by number has found stays when the name is then left by
// F1 or emptied and left by a click.
TEST_F(QBRCCSTMKIHONTest, AFoundNameStaysWhenTheNameIsLeftByF1OrEmpty)
{
    for (const char* way : {"F1", "click"}) {
        SCOPED_TRACE(way);
        auto [host, page] = Open<TTokuTestHost, TFRMRcKihon>(IsNew);
        host->DM->OnGetFurigana = [](const QString&) { return QStringLiteral("ﾔﾏﾀﾞｼｮｳｼﾞ"); };
        QBDialogHooks().RunProgram = [](const QString&, const QStringList& Args) {
            QFile out(CorporateOutputFile(Args.value(1)));
            if (out.open(QIODevice::WriteOnly))
                out.write(QStringLiteral("7000012050002,0,山田商事,東京都千代田区,100-0001,1,1,1\r\n").toUtf8());
            return 0;
        };
        page->SetIsCanOutPut(true);
        page->edtCorporateNo->SetFocus();
        Keys::Process();
        Keys::Type(QStringLiteral("7000012050002"));
        Keys::Key(Qt::Key_Return);
        Keys::Process();
        ASSERT_EQ(Keys::Focus(), page->edtToriName);
        ASSERT_EQ(FixedToStr(host->FRec.CSTM_Rec.CSTM_NM), QStringLiteral("山田商事"));
        const TLK_TokuRec found = host->FRec;

        if (std::string(way) == "F1") {
            Keys::Key(Qt::Key_F1);
        } else {
            page->edtToriName->selectAll();
            Keys::Key(Qt::Key_Delete);
            QTest::mouseClick(page->edtName, Qt::LeftButton);
            Keys::Process();
        }
        EXPECT_EQ(FixedToStr(host->FRec.CSTM_Rec.CSTM_NM), QStringLiteral("山田商事"));
        EXPECT_EQ(FixedToStr(host->FRec.CSTM_Rec.CSTM_KANA), FixedToStr(found.CSTM_Rec.CSTM_KANA));
        EXPECT_EQ(FixedToStr(host->FRec.CSTM_Rec.CSTM_INITIAL), QStringLiteral("ﾔﾏ"));
        EXPECT_EQ(FixedToStr(host->FRec.CSTM_Rec.CSTM_NM2), FixedToStr(found.CSTM_Rec.CSTM_NM2));
        EXPECT_EQ(page->edtToriName->Text(), QStringLiteral("山田商事"));
    }
}

// A click on the search button after moving on with Enter enters the
// button: its guide shows, and a search that finds nothing leaves the
// focus there.
TEST_F(QBRCCSTMKIHONTest, ClickingTheSearchButtonAfterEnterKeepsTheFocusOnIt)
{
    auto [host, page] = Open<TTokuTestHost, TFRMRcKihon>(IsEdit);
    StrToFixed(host->FRec.CSTM_Rec.CSTM_NM, 32, QStringLiteral("青空"));
    page->DspKoumoku(host->FRec);
    QStringList modes;
    QBDialogHooks().RunProgram = [&modes](const QString&, const QStringList& Args) {
        modes << Args.value(0);
        return 1;
    };
    page->edtCorporateNo->SetFocus();
    Keys::Process();
    Keys::Key(Qt::Key_Return);
    ASSERT_EQ(Keys::Focus(), page->edtToriName) << "Enter passes the button";
    ASSERT_EQ(host->LastKey(), VK_RETURN);

    QTest::mouseClick(page->btnCorporateNo, Qt::LeftButton);
    Keys::Process();
    EXPECT_EQ(modes, QStringList{QStringLiteral("S2")});
    EXPECT_EQ(Keys::Focus(), page->btnCorporateNo);
    EXPECT_TRUE(host->lblGuidemes->Caption().contains(QStringLiteral("得意先名・住所から法人番号を検索")));
}

// F2 in a code edit opens its list also when the company keeps no such
// codes (the list button is disabled then).
TEST_F(QBRCCSTMKIHONTest, F2InACodeRunsItsListAlsoWhenTheCodesAreNotUsed)
{
    const struct {
        const char* List;
        bool TLK_TokuRec::*Use;
        TssEdit* TFRMRcKihon::*Edit;
        TssButton* TFRMRcKihon::*Button;
        QString Code;
        int (*Stored)(const TLK_TokuRec&);
    } cases[] = {
        {"TFMQBSLTANT", &TLK_TokuRec::IS_USE_QBTANTO, &TFRMRcKihon::edtTantoCode, &TFRMRcKihon::btnTanto,
         QStringLiteral("7"), [](const TLK_TokuRec& r) { return int(r.CSTM_Rec.UR_STAFF_CD); }},
        {"TFMWNCATEGORY", &TLK_TokuRec::IS_USE_QBCATEGORY, &TFRMRcKihon::edtTiiki, &TFRMRcKihon::btnTiiki,
         QStringLiteral("12"), [](const TLK_TokuRec& r) { return int(r.CSTM_Rec.CSTM_CAT); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.List);
        auto [host, page] = Open<TTokuTestHost, TFRMRcKihon>(IsEdit);
        host->FRec.*c.Use = false;
        page->SetInpKoumokuEnabled(host->FRec);
        page->DspKoumoku(host->FRec);
        ASSERT_FALSE((page->*c.Button)->isEnabled());
        QString asked;
        const QString code = c.Code;
        QBReportCondsPickList = [&asked, code](const QString& List, TComponent*, QString& Code) {
            asked = List;
            Code = code;
            return 13;
        };
        TssEdit* edit = page->*c.Edit;
        edit->SetFocus();
        Keys::Process();
        Keys::Key(Qt::Key_F2);
        EXPECT_EQ(asked, QString::fromLatin1(c.List));
        EXPECT_EQ(c.Stored(host->FRec), code.toInt());
        EXPECT_EQ(Keys::Focus(), edit);
    }
}

// The guide line shows the input guide of the fields that carry one (the
// names, readings, the representative and the codes) and nothing for the
// rest of the basic page.
TEST_F(QBRCCSTMKIHONTest, TheGuideLineSpeaksOnlyForTheFieldsWithAGuide)
{
    auto [host, page] = Open<TTokuTestHost, TFRMRcKihon>(IsEdit);
    const std::pair<QWidget*, QString> fields[] = {
        {page->edtToriName, QStringLiteral("取引先名を入力してください。")},
        {page->edtName, QStringLiteral("代表者の氏名を入力してください。")},
        {page->edtTantoCode, QStringLiteral("担当者コードを入力してください。")},
        {page->edtCorporateNo, QString()},
        {page->edtKasira, QString()},
        {page->edtEigyo, QString()},
        {page->cmbKeisyo, QString()},
        {page->ipdTradeYMD, QString()},
        {page->ipdSeturitubi, QString()},
        {page->cmbUtiwkesyo, QString()},
        {page->cmbSex, QString()},
    };
    for (const auto& [w, guide] : fields) {
        SCOPED_TRACE(w->objectName().toStdString());
        Enter(w);
        EXPECT_EQ(host->GuideMessage(), guide);
    }
}

// A click on a list button leaves the field being typed in first: what was
// typed is stored, not written over by the list's redisplay.
TEST_F(QBRCCSTMKIHONTest, AClickOnAListButtonKeepsWhatWasTyped)
{
    for (TssButton* TFRMRcKihon::*button : {&TFRMRcKihon::btnTanto, &TFRMRcKihon::btnTiiki}) {
        auto [host, page] = Open<TTokuTestHost, TFRMRcKihon>(IsEdit);
        SCOPED_TRACE((page->*button)->objectName().toStdString());
        host->FRec.IS_USE_QBTANTO = true;
        host->FRec.IS_USE_QBCATEGORY = true;
        page->SetInpKoumokuEnabled(host->FRec);
        page->DspKoumoku(host->FRec);
        ASSERT_TRUE((page->*button)->isEnabled());
        QBReportCondsPickList = [](const QString&, TComponent*, QString&) { return 3; };
        page->edtName->SetFocus();
        Keys::Process();
        ASSERT_EQ(Keys::Focus(), page->edtName);
        Keys::Type(QStringLiteral("山田"));
        QTest::mouseClick(page->*button, Qt::LeftButton);
        Keys::Process();
        EXPECT_EQ(page->edtName->Text(), QStringLiteral("山田")) << "still shown";
        EXPECT_EQ(FixedToStr(host->FRec.CSTM_Rec.BOSS_NM), QStringLiteral("山田")) << "and stored";
    }
}

TEST_F(QBRCCSTMKIHONTest, StaffAndRegionCodesKeepToTheAccessGroup)
{
    auto [host, page] = Open<TTokuTestHost, TFRMRcKihon>(IsEdit);
    page->edtTantoCode->SetFocus();
    Keys::Process();
    EXPECT_EQ(host->btnF2->Caption().trimmed(), QStringLiteral("一覧"));

    // 999999 is refused, also with the focus kept.
    Keys::Type(QStringLiteral("999999"));
    Keys::Key(Qt::Key_Return);
    EXPECT_EQ(Keys::Focus(), page->edtTantoCode);
    EXPECT_EQ(host->FRec.CSTM_Rec.UR_STAFF_CD, 0);

    // 8 exists only for every group, not for the user's group 5.
    page->edtTantoCode->SetText(QStringLiteral("8"));
    Keys::Key(Qt::Key_Return);
    EXPECT_EQ(Keys::Focus(), page->edtTantoCode);
    EXPECT_EQ(host->FRec.CSTM_Rec.UR_STAFF_CD, 0);
    EXPECT_EQ(host->LastKey(), 0) << "the refusal resets the last key";

    // 7 is in group 5.
    page->edtTantoCode->SetText(QStringLiteral("7"));
    Keys::Key(Qt::Key_Return);
    EXPECT_EQ(host->FRec.CSTM_Rec.UR_STAFF_CD, 7);
    EXPECT_EQ(host->FRec.UR_TANTO_NM, QStringLiteral(" 佐藤"));
    EXPECT_EQ(page->pnlBumonName->Caption(), QStringLiteral(" 営業部"));
    EXPECT_EQ(Keys::Focus(), page->edtTiiki);
    EXPECT_EQ(host->btnF2->Caption().trimmed(), QStringLiteral("一覧")) << "now for the region";

    // A code already stored is accepted outside the group when unchanged.
    host->FRec.CSTM_Rec.UR_STAFF_CD = 8;
    page->DspKoumoku(host->FRec);
    page->edtTantoCode->SetFocus();
    Keys::Process();
    Keys::Key(Qt::Key_Return);
    EXPECT_EQ(host->FRec.CSTM_Rec.UR_STAFF_CD, 8);
    EXPECT_EQ(host->FRec.UR_TANTO_NM, QStringLiteral(" 鈴木"));

    // Emptied: 0 and no names.
    page->edtTantoCode->SetFocus();
    Keys::Process();
    page->edtTantoCode->SetText(QString());
    Keys::Key(Qt::Key_Return);
    EXPECT_EQ(host->FRec.CSTM_Rec.UR_STAFF_CD, 0);
    EXPECT_TRUE(host->FRec.UR_TANTO_NM.isEmpty());

    // Region 12 through the list with F2.
    QString asked;
    QBReportCondsPickList = [&asked](const QString& List, TComponent*, QString& Code) {
        asked = List;
        Code = QStringLiteral("12");
        return 13;
    };
    page->edtTiiki->SetFocus();
    Keys::Process();
    Keys::Key(Qt::Key_F2);
    EXPECT_EQ(asked, QStringLiteral("TFMWNCATEGORY"));
    EXPECT_EQ(host->FRec.CSTM_Rec.CSTM_CAT, 12);
    EXPECT_EQ(page->pnlTiikiName->Caption(), QStringLiteral(" 関東"));
    EXPECT_EQ(Keys::Focus(), page->edtTiiki);
    Keys::Type(QStringLiteral("13"));
    Keys::Key(Qt::Key_Return);
    EXPECT_EQ(host->FRec.CSTM_Rec.CSTM_CAT, 12) << "no region 13";
    EXPECT_EQ(page->edtTiiki->Text(), QStringLiteral("012"));
}

TEST_F(QBRCCSTMKIHONTest, CorporateNumberIsCheckedAndSearchesWhenTheNameIsEmpty)
{
    auto [host, page] = Open<TSiireTestHost, TFRMRcKinonS>(IsNew);
    host->DM->OnGetFurigana = [](const QString&) { return QStringLiteral("ﾔﾏﾀﾞｼｮｳｼﾞ"); };
    QStringList modes;
    QBDialogHooks().RunProgram = [&modes](const QString&, const QStringList& Args) {
        modes << Args.value(0);
        QFile out(CorporateOutputFile(Args.value(1)));
        if (out.open(QIODevice::WriteOnly))
            out.write(QStringLiteral("7000012050002,0,山田商事,東京都千代田区,100-0001,1,1,1\r\n").toUtf8());
        return 0;
    };
    page->SetIsCanOutPut(true);
    page->edtCorporateNo->SetFocus();
    Keys::Process();

    // Only digits go in: letters, symbols and full-width digits are not
    // taken, and nothing is asked about them.
    Keys::Type(QStringLiteral("7a-Ｂ０0 0"));
    EXPECT_EQ(page->edtCorporateNo->Text(), QStringLiteral("700"));
    EXPECT_TRUE(FMessages.isEmpty());
    page->edtCorporateNo->SetText(QString());

    // Twelve digits: the message, the field back as it was, the focus kept.
    Keys::Type(QStringLiteral("700001205000"));
    Keys::Key(Qt::Key_Return);
    ASSERT_EQ(FMessages.size(), 1);
    EXPECT_TRUE(FMessages.at(0).startsWith(QStringLiteral("1029:")));
    EXPECT_EQ(Keys::Focus(), page->edtCorporateNo);
    EXPECT_TRUE(page->edtCorporateNo->Text().isEmpty());

    // A wrong check digit.
    FMessages.clear();
    Keys::Type(QStringLiteral("8000012050002"));
    Keys::Key(Qt::Key_Return);
    ASSERT_EQ(FMessages.size(), 1);
    EXPECT_TRUE(FMessages.at(0).startsWith(QStringLiteral("1030:")));

    // A valid number with no name: stored, Enter passes the button, and the
    // search by number runs once the focus has moved on.
    FMessages.clear();
    page->edtCorporateNo->SetText(QStringLiteral("7000012050002"));
    Keys::Key(Qt::Key_Return);
    EXPECT_EQ(Keys::Focus(), page->edtToriName);
    Keys::Process();
    EXPECT_EQ(modes, QStringList{QStringLiteral("S1")});
    EXPECT_EQ(FixedToStr(host->FRec.CSTM_Rec.CORPORATE_NO), QStringLiteral("7000012050002"));
    EXPECT_EQ(FixedToStr(host->FRec.CSTM_Rec.CSTM_NM), QStringLiteral("山田商事"));
    EXPECT_EQ(FixedToStr(host->FRec.CSTM_Rec.CSTM_INITIAL), QStringLiteral("ﾔﾏ"));
    EXPECT_EQ(page->edtToriName->Text(), QStringLiteral("山田商事"));
    EXPECT_EQ(host->pnlName->Caption(), QStringLiteral("山田商事"));
    EXPECT_EQ(FMessages.size(), 1) << "the copy notice";

    // With a name the number searches nothing; the button searches by name.
    page->edtCorporateNo->SetFocus();
    Keys::Process();
    page->edtCorporateNo->SetText(QStringLiteral("9000000000000"));
    Keys::Key(Qt::Key_Return);
    Keys::Process();
    EXPECT_EQ(modes.size(), 1);
    page->btnCorporateNo->click();
    EXPECT_EQ(modes.last(), QStringLiteral("S2"));
    EXPECT_EQ(Keys::Focus(), page->edtToriName);
}

// The statement class and the representative's title are free text, mostly
// kanji: each box opens the input method whenever it is entered, whatever
// the field before it left.
TEST_F(QBRCCSTMKIHONTest, FreeTextBoxesOpenTheInputMethodOnEntry)
{
    auto [host, page] = Open<TTokuTestHost, TFRMRcKihon>(IsEdit);
    const struct {
        const char* Name;
        TssComboBox* Box;
        QWidget* Before;
    } cases[] = {
        {"cmbUtiwkesyo", page->cmbUtiwkesyo, page->ipdSeturitubi},
        {"cmbKatagaki", page->cmbKatagaki, page->edtName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SetWindowImeMode(c.Box, TImeMode::imClose);
        Enter(c.Before);
        Enter(c.Box);
        ASSERT_TRUE(c.Box->hasFocus());
        EXPECT_TRUE(TssIme(c.Box).IsImeOpen());
    }
}
