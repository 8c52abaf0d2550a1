// The business-scope list (rights of each role on every menu, the
// cross-menu page) and the search-pattern list (conditions of each pattern
// and its menu pages), printed into PDF files and read back.
#include "admin/QBDLGPrtPreSel.h"
#include "admin/QBPRLogFilter.h"
#include "admin/QBPRMenuAuth.h"

#include "AdmRightsTestSupport.h"
#include "controls/ssButtons.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/RadioButton.h"
#include "admin/ssCmnInternalCtrl.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssStrUtils.h"

#include <QImage>
#include <functional>
#include <memory>

namespace {

// Checks two printed lists end to end: a test stores roles or search patterns through the manager,
// prints a report into a PDF, then compares page counts, extracted text, recorded rows, label
// fonts or pixels of a rendered page. SetUp extends the menu table with the cross menus and works
// out the expected page count, AddRole stores a role with chosen rights, and Print counts the
// pages, prints and hands back the rows. The dialog tests replace the modal loop with a function
// that clicks the buttons. Manager, edition and modal function are shared state, so they are put
// back after use.
class QBPRMenuListsTest : public AdmRightsFixture {
protected:
    // The menu rows go in before Dm and Mgr are created, so both start from the extended table.
    // StockSlips must already hold its final value when this runs.
    void SetUp() override
    {
        // A failed ASSERT in the base SetUp leaves only that function, so the failure flag is
        // tested before the connection is used here.
        AdmRightsFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The cross menus after every other menu: GR_CROSS and the four slip
        // (seven with the stock slips) and two document menus under it.
        const int base = Conn()->ExecSQLScalar(QStringLiteral("SELECT MAX(MENU_SEQ) FROM QB_MENUMSTR")).toInt();
        // Numbering continues from the stored maxima, so the new rows collide with no existing
        // menu and sort behind them. With a highest sequence of 100, GR_CROSS gets 101 and CR_UR
        // gets 102 with 101 as its parent.
        const int order = Conn()->ExecSQLScalar(QStringLiteral("SELECT MAX(DSP_ORDER) FROM QB_MENUMSTR")).toInt();
        Exec(QStringLiteral("INSERT INTO QB_MENUMSTR (MENU_SEQ, MENU_ID, MENU_NM, PARENT_SEQ, DSP_ORDER, INDENT_CNT) "
                            "VALUES (:S, 'GR_CROSS', :N, 0, :O, 1)"),
             {base + 1, QStringLiteral("メニュー横断"), order + 1});
        std::vector<const char*> ids{"CR_UR", "CR_RCV", "CR_SI", "CR_PAY"};
        if (StockSlips)
            ids.insert(ids.end(), {"CR_NYUKO", "CR_SYUKO", "CR_FURIKAE"});
        ids.insert(ids.end(), {"CR_NOHIN", "CR_RYOSYU"});
        for (int i = 0; i < int(ids.size()); ++i)
            Exec(QStringLiteral("INSERT INTO QB_MENUMSTR (MENU_SEQ, MENU_ID, MENU_NM, PARENT_SEQ, DSP_ORDER, INDENT_CNT) "
                                "VALUES (:S, :I, :N, :P, :O, 6)"),
                 {base + 2 + i, QString::fromLatin1(ids[i]), QString::fromLatin1(ids[i]), base + 1, order + 2 + i});
        Dm = std::make_unique<TDMInternalControl>(nullptr);
        Mgr = TSingleton::GetCICManager();
        // Counts the displayed menus less GR_CROSS and its children. The inserts above leave
        // IS_DSP_QB2 out, so the subtraction is right only while that column defaults to 1.
        Normal = Conn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_MENUMSTR WHERE IS_DSP_QB2 = 1")).toInt() - 1 -
                 int(ids.size());
        // Rounds up to pages of 40 rows: 80 menus give 119 / 40 = 2 pages, 81 give 120 / 40 = 3.
        PagesPerRole = (Normal + 39) / 40;
        // With a single menu page the split of one role over several pages would go unchecked.
        ASSERT_GE(PagesPerRole, 2);
    }
    // The modal function goes first because it may still refer to locals of a test that ended
    // early. The manager is freed before Dm, and the base fixture is taken down last.
    void TearDown() override
    {
        TFMQBDLGPrtPreSel::SetShowModalFunc(nullptr);
        TSingleton::FreeCICManager();
        Dm.reset();
        AdmRightsFixture::TearDown();
    }
    // Goes from menu id to sequence number to the role's entry for that menu. The result may be
    // null, and AddRole then skips the grant.
    TCICRoleMenuStat* Stat(TCICRole* Role, const char* MenuID)
    {
        return Role->_GetMenuStatFromMenuUCD(Dm->MenuIDtoSeq(QLatin1String(MenuID)));
    }
    // A stored role with nothing granted but the menus given.
    int AddRole(const QString& Name, std::initializer_list<const char*> Read, bool CrossWrite,
                std::initializer_list<const char*> Write = {}, std::initializer_list<const char*> Output = {})
    {
        auto role = std::make_unique<TCICRole>();
        role->SetMenuCtrl(Mgr->MenuCtrl());
        // EXPECT instead of ASSERT, because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(Mgr->RoleCtrl()->CopyDefaultRoleInf(role.get()));
        // Has to come after the copy and before the grants: earlier, the default role's rights
        // would come back; later, the requested ones would be wiped.
        for (int i = 0; i < role->MenuStatCnt(); ++i)
            role->_GetMenuStatFromIdx(i)->ClearData();
        role->SetRoleName(Name);
        role->SetUCD(-1);
        for (const char* id : Read)
            if (TCICRoleMenuStat* s = Stat(role.get(), id))
                s->SetReadChecked(cmcsCheck);
        // CrossWrite is a shortcut for the write right on CR_SI alone, which the cross page shows
        // as 仕入伝票.
        if (CrossWrite)
            if (TCICRoleMenuStat* s = Stat(role.get(), "CR_SI"))
                s->SetWriteChecked(cmcsCheck);
        for (const char* id : Write)
            if (TCICRoleMenuStat* s = Stat(role.get(), id))
                s->SetWriteChecked(cmcsCheck);
        for (const char* id : Output)
            if (TCICRoleMenuStat* s = Stat(role.get(), id))
                s->SetOutputChecked(cmcsCheck);
        EXPECT_TRUE(Mgr->RoleCtrl()->UpsertRoleData(role.get()));
        // Read after the upsert, since the role still carries -1 before it; callers use the number
        // to select the role and to find its rows.
        return role->UCD();
    }
    template <class T>
    QString Print(bool All, int Seq, QStringList* Rows, int* Total, const std::function<void(T*)>& Prepare = {})
    {
        // The name holds only All and Seq, so printing the same pair again within a test reuses
        // the path: All with 0 gives list_1_0.pdf.
        PdfPath = Dir.filePath(QStringLiteral("list_%1_%2.pdf").arg(All).arg(Seq));
        {
            // Pages are counted on an instance of their own, so the printing instance below starts
            // fresh and the two results can be checked against each other.
            std::unique_ptr<T> t(TFMQBPR_001::Create<T>(nullptr));
            *Total = t->Get_TotalPage(All, Seq);
        }
        BeginPdfOutputState(PdfPath);
        std::unique_ptr<T> r(TFMQBPR_001::Create<T>(nullptr));
        // Runs on the printing instance only and before Execute, which lets a test hook into bands
        // and labels in time for the first row.
        if (Prepare)
            Prepare(r.get());
        EXPECT_EQ(r->Execute(All, Seq), 13);
        EndPdfOutputState();
        *Rows = r->PrintedRows;
        return PdfPath;
    }
    // The cross-menu page of one role printed in Edition, read back: its
    // texts, and the frames' lines on the rendered page.
    void CheckCrossPage(int Edition);
    // Set by a derived fixture before the base SetUp runs; a later change would not add the three
    // extra slip menus.
    bool StockSlips = false;
    std::unique_ptr<TDMInternalControl> Dm;
    // Not owned: TSingleton keeps the manager, and TearDown frees it there.
    TCICManager* Mgr = nullptr;
    int Normal = 0;
    // Menu pages only. The cross page comes on top, so a role takes PagesPerRole + 1 pages.
    int PagesPerRole = 0;
    // Deletes the printed PDF files with the fixture; the rendered images go to /tmp instead and
    // stay.
    QTemporaryDir Dir;
};

// Two roles with different grants are printed in one run, so page order and the separation of
// their rows can both be checked. With 2 menu pages per role, pages 1 and 2 are the first role's
// menus, 3 its cross page, and 4 starts the second role.
TEST_F(QBPRMenuListsTest, BusinessScopeListPrintsEveryRoleWithItsCrossPage)
{
    const int sales = AddRole(QStringLiteral("営業担当"), {"A2_1"}, true);
    const int admin = AddRole(QStringLiteral("管理者"), {"MENU_A"}, false);
    QStringList rows;
    int total = 0;
    const QString pdf = Print<TFMQBPRMenuAuth>(true, 0, &rows, &total);
    EXPECT_EQ(total, (PagesPerRole + 1) * 2);
    EXPECT_EQ(PdfPages(pdf), total);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QStringLiteral(" | ")).toStdString();

    const QString p1 = PdfText(pdf, 1);
    EXPECT_TRUE(p1.contains(Nfkc(QStringLiteral("業務範囲一覧表"))));
    EXPECT_TRUE(p1.contains(Nfkc(QStringLiteral("営業担当"))));
    EXPECT_TRUE(p1.contains(Nfkc(QStringLiteral("メニューごとの権限(１／%1)").arg(ToZenkaku(QString::number(PagesPerRole))))))
        << p1.toStdString();
    EXPECT_TRUE(p1.contains(Nfkc(QStringLiteral("利用可能なメニュー"))));
    // The legend, all four lines on a menu page.
    EXPECT_TRUE(p1.contains(Nfkc(QStringLiteral("下位のメニューの一部に権限がある"))));
    EXPECT_TRUE(p1.contains(Nfkc(QStringLiteral("権限を設定できない箇所"))));
    // The cross page closes each role.
    const QString cross = PdfText(pdf, PagesPerRole + 1);
    EXPECT_TRUE(cross.contains(Nfkc(QStringLiteral("メニュー横断的な権限")))) << cross.toStdString();
    EXPECT_TRUE(cross.contains(Nfkc(QStringLiteral("問合せ画面からの伝票訂正・削除"))));
    EXPECT_TRUE(cross.contains(QRegularExpression(QStringLiteral("仕入伝票\\s+○"))));
    EXPECT_TRUE(cross.contains(QRegularExpression(QStringLiteral("売上伝票\\s+×"))));
    EXPECT_FALSE(cross.contains(Nfkc(QStringLiteral("倉庫間振替伝票")))); // edition 2: four slips
    // The fixture stores the ids as menu names, so this shows that the cross page prints captions
    // of its own rather than MENU_NM.
    EXPECT_FALSE(cross.contains(QStringLiteral("CR_UR")));
    // Only the first two legend lines on the cross page.
    EXPECT_TRUE(cross.contains(Nfkc(QStringLiteral("権限がない"))));
    EXPECT_FALSE(cross.contains(Nfkc(QStringLiteral("下位のメニューの一部に権限がある"))));
    EXPECT_TRUE(RenderPage(pdf, PagesPerRole + 1, QStringLiteral("/tmp/admrights_menuauth_cross")));
    EXPECT_TRUE(RenderPage(pdf, 1, QStringLiteral("/tmp/admrights_menuauth_p1")));
    // The second role starts on its own page.
    EXPECT_TRUE(PdfText(pdf, PagesPerRole + 2).contains(Nfkc(QStringLiteral("管理者"))));

    // Rows: the granted menu, its group part-granted, a menu without update
    // right "－" (見積書の問合せ・印刷 has none).
    const QString s = QString::number(sales);
    // A recorded row holds the role number, row number, a mark, the indented name and two more
    // marks, parted by bars. The name keeps its leading spaces, six here and three for the group,
    // so they are part of the comparison.
    EXPECT_TRUE(rows.contains(QStringLiteral("%1|7|○|      11 掛売上げ|○|－").arg(s))) << rows.mid(0, 12).join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("%1|6|△|   本日の売上げ|△|×").arg(s)));
    // Anchored at the start and closed by a bar, so role 1 does not also match the rows of role
    // 11.
    EXPECT_TRUE(rows.filter(QRegularExpression(QStringLiteral("^%1\\|4\\|×\\|.*見積書の問合せ・印刷\\|－\\|").arg(s))).size() == 1);
    // Every normal menu once per role, no cross menu as a row.
    EXPECT_EQ(rows.filter(QRegularExpression(QStringLiteral("^%1\\|\\d+\\|").arg(admin))).size(), Normal);
}

// Prints one role under the given edition and checks its last page twice: the text for names and
// marks, then the rendered image for frames of the right length. The fixture has to provide the
// slip menus that belong to the edition.
void QBPRMenuListsTest::CheckCrossPage(int Edition)
{
    // The grants are spread so that both tables show ○ as well as ×. CR_FURIKAE exists only with
    // the stock slips; without them AddRole is meant to pass over it.
    const int seq = AddRole(QStringLiteral("営業担当"), {}, true,
                            {"CR_RCV", "CR_FURIKAE"}, {"CR_RYOSYU"});
    // The edition is global. It is put back straight after printing and before the first ASSERT,
    // so an early return cannot leak it into other tests.
    const int savedEdition = TLK_EXEINFO.Edition;
    TLK_EXEINFO.Edition = Edition;
    QStringList rows;
    int total = 0;
    const QString pdf = Print<TFMQBPRMenuAuth>(false, seq, &rows, &total);
    TLK_EXEINFO.Edition = savedEdition;
    const int slips = Edition == 4 ? 7 : 4;
    ASSERT_EQ(PdfPages(pdf), PagesPerRole + 1);
    const QString cross = PdfText(pdf, PagesPerRole + 1);
    EXPECT_TRUE(cross.contains(Nfkc(QStringLiteral("メニュー横断的な権限")))) << cross.toStdString();
    for (const char* t : {"１．問合せ画面からの伝票訂正・削除", "伝票種類", "２．伝票入力時の書類同時印刷", "書類"})
        EXPECT_TRUE(cross.contains(Nfkc(QString::fromUtf8(t)))) << t;
    // A field shares the struct's name, which C++ allows only while the struct declares no
    // constructor.
    struct Mark {
        const char* Name;
        const char* Mark;
        int FromSlips; // shown when the edition has this many slips or more
    };
    for (const Mark& m : {Mark{"売上伝票", "×", 4}, Mark{"入金伝票", "○", 4}, Mark{"仕入伝票", "○", 4},
                          Mark{"支払伝票", "×", 4}, Mark{"入庫伝票", "×", 7}, Mark{"出庫伝票", "×", 7},
                          Mark{"倉庫間振替伝票", "○", 7}, Mark{"納品書", "×", 0}, Mark{"領収書", "○", 0}}) {
        // Edition 2 has 4 slips, so 入庫伝票 with 7 is hidden; the documents carry 0 and are expected
        // in both editions.
        const bool shown = slips >= m.FromSlips;
        EXPECT_EQ(cross.contains(QRegularExpression(QStringLiteral("%1\\s+%2").arg(Nfkc(QString::fromUtf8(m.Name)),
                                                                                   QString::fromUtf8(m.Mark)))),
                  shown)
            << m.Name << " edition " << Edition;
        // The match above also fails when a hidden name is printed with the other mark, so the
        // bare name is ruled out separately.
        if (!shown) {
            EXPECT_FALSE(cross.contains(Nfkc(QString::fromUtf8(m.Name)))) << m.Name;
        }
    }
    // The frames on the page (design pixels at 96 per inch on the B4 sheet):
    // the slip frame from 235 with its title row and a row of 26 a slip,
    // the document frame from 500 with two rows; lines between the rows and
    // a divider before the marks at 360.
    const QString png = QStringLiteral("/tmp/admrights_menuauth_cross_ed%1").arg(Edition);
    ASSERT_TRUE(RenderPage(pdf, PagesPerRole + 1, png));
    const QImage img(png + QStringLiteral(".png"));
    ASSERT_FALSE(img.isNull());
    // B4 is 257 by 364 mm, which at 96 per inch is 971.3 by 1375.7 design pixels. The factors make
    // the checks independent of the rendering resolution.
    const double sx = img.width() / 971.3, sy = img.height() / 1375.7;
    // Scales a design point to the image and looks for a dark pixel in the 5 by 5 square around
    // it, which absorbs rounding and thin lines. At a width of 1943 the factor is about 2, so X
    // 300 is looked up at 600. The point must lie at least two pixels inside the image.
    auto darkNear = [&](int X, int Y) {
        const int cx = int(X * sx + 0.5), cy = int(Y * sy + 0.5);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (qGray(img.pixel(cx + dx, cy + dy)) < 160)
                    return true;
        return false;
    };
    // Runs to the longest frame, so a short one is also checked for blank space below. Four slips
    // put the bottom line at 235 + 26 * 5 = 365, and j from 6 to 8 must find nothing; seven slips
    // reach 443.
    for (int j = 0; j <= 8; ++j) {
        const bool inFrame = j <= slips + 1; // the top, the title line, the rows' lines and the bottom
        EXPECT_EQ(darkNear(300, 235 + 26 * j), inFrame) << "slip frame line " << j << " edition " << Edition;
        // Adding 13 aims at the middle of a 26 high row, clear of the horizontal lines, so only a
        // vertical rule can answer.
        EXPECT_EQ(darkNear(360, 235 + 26 * j + 13), j <= slips) << "slip divider row " << j << " edition " << Edition;
        EXPECT_EQ(darkNear(100, 235 + 26 * j + 13), j <= slips) << "slip frame left " << j;
    }
    // Title and two rows need four lines, the last at 500 + 26 * 3 = 578; j = 4 makes sure that
    // the frame ends there.
    for (int j = 0; j <= 4; ++j) {
        EXPECT_EQ(darkNear(300, 500 + 26 * j), j <= 3) << "document frame line " << j;
        EXPECT_EQ(darkNear(360, 500 + 26 * j + 13), j <= 2) << "document divider row " << j;
    }
}

TEST_F(QBPRMenuListsTest, BusinessScopeCrossPageOfEdition2HasFourSlipsInAShortFrame)
{
    CheckCrossPage(2);
}

// Adds the three stock slips to the menu table. They belong together with edition 4: the fixture
// supplies the menus, CheckCrossPage sets the edition.
class QBPRMenuListsStockTest : public QBPRMenuListsTest {
protected:
    void SetUp() override
    {
        // Must precede the base SetUp, which reads the flag while it inserts the menus.
        StockSlips = true;
        QBPRMenuListsTest::SetUp();
    }
};

TEST_F(QBPRMenuListsStockTest, BusinessScopeCrossPageOfEdition4HasSevenSlips)
{
    CheckCrossPage(4);
}

// Two roles are stored and the second is chosen by number, so a list that ignored Seq would show
// in the doubled page count and in the first role's name.
TEST_F(QBPRMenuListsTest, BusinessScopeListOfOneRole)
{
    AddRole(QStringLiteral("営業担当"), {"A2_1"}, false);
    const int admin = AddRole(QStringLiteral("管理者"), {}, false);
    QStringList rows;
    int total = 0;
    const QString pdf = Print<TFMQBPRMenuAuth>(false, admin, &rows, &total);
    EXPECT_EQ(total, PagesPerRole + 1);
    EXPECT_EQ(PdfPages(pdf), PagesPerRole + 1);
    EXPECT_FALSE(PdfText(pdf).contains(Nfkc(QStringLiteral("営業担当"))));
}

// One pattern with conditions and one without are printed together. The first takes a condition
// page plus its menu pages, the second a single page, and this list adds no cross page, hence 1 +
// PagesPerRole + 1.
TEST_F(QBPRMenuListsTest, SearchPatternListPrintsConditionsAndMenuPages)
{
    TCICLogFilterCtrl* ctrl = Mgr->LogFilterCtrl();
    TCICLogFilter f;
    f.FilterName = QStringLiteral("掛売上げの更新");
    f.MenuChk = true;
    // Targets are kept as text, so the menu's sequence number is converted; the process numbers
    // below are strings too.
    f.TargetMenuUCDList->Add(QString::number(Dm->MenuIDtoSeq(QStringLiteral("A2_1"))));
    f.ProcChk = true;
    f.TargetProcUCDList->Add(QStringLiteral("7"));
    f.TargetProcUCDList->Add(QStringLiteral("8"));
    f.UserIDChk = true;
    f.TargetUserID = QStringLiteral("USER1");
    f.NoteChk = true;
    f.TargetNote = QStringLiteral("伝票");
    ASSERT_TRUE(ctrl->UpsertLogFilterData(&f));
    TCICLogFilter g;
    g.FilterName = QStringLiteral("すべてのログ");
    ASSERT_TRUE(ctrl->UpsertLogFilterData(&g));

    QStringList rows;
    int total = 0;
    const QString pdf = Print<TFMQBPRLogFilter>(true, 0, &rows, &total);
    EXPECT_EQ(total, 1 + PagesPerRole + 1);
    EXPECT_EQ(PdfPages(pdf), total);
    const QString p1 = PdfText(pdf, 1);
    EXPECT_TRUE(p1.contains(Nfkc(QStringLiteral("ログの検索条件一覧表"))));
    EXPECT_TRUE(p1.contains(Nfkc(QStringLiteral("掛売上げの更新"))));
    EXPECT_TRUE(p1.contains(QRegularExpression(Nfkc(QStringLiteral("ユーザＩＤ\\s+USER1")))));
    EXPECT_TRUE(p1.contains(QRegularExpression(QStringLiteral("コンピュータ名\\s+指定なし")))) << p1.toStdString();
    EXPECT_TRUE(p1.contains(Nfkc(QStringLiteral("別紙「検索対象メニュー」を参照"))));
    EXPECT_TRUE(p1.contains(QRegularExpression(QStringLiteral("○\\s+入力・更新"))));
    // Counterpart of the check on the last page: 開始 is unmarked here because the process condition
    // is on, and marked there because nothing is restricted.
    EXPECT_FALSE(p1.contains(QRegularExpression(QStringLiteral("○\\s+開始"))));
    const QString p2 = PdfText(pdf, 2);
    EXPECT_TRUE(p2.contains(Nfkc(QStringLiteral("検索対象メニュー(１／%1)").arg(ToZenkaku(QString::number(PagesPerRole))))))
        << p2.toStdString();
    // f.UCD is usable here because the upsert filled it in. Row 7 is the chosen menu, row 6 its
    // partly covered group, and row 8 a menu outside the condition.
    EXPECT_TRUE(rows.contains(QStringLiteral("%1|7|○|      11 掛売上げ|").arg(f.UCD))) << rows.mid(0, 40).join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(rows.filter(QRegularExpression(QStringLiteral("^%1\\|6\\|△\\|").arg(f.UCD))).size() == 1);
    EXPECT_TRUE(rows.filter(QRegularExpression(QStringLiteral("^%1\\|8\\|×\\|").arg(f.UCD))).size() == 1);
    // The pattern without conditions: one page, everything open.
    const QString last = PdfText(pdf, total);
    EXPECT_TRUE(last.contains(Nfkc(QStringLiteral("すべてのログ"))));
    EXPECT_TRUE(last.contains(QRegularExpression(QStringLiteral("メニュー\\s+すべて"))));
    EXPECT_TRUE(last.contains(QRegularExpression(QStringLiteral("○\\s+開始"))));
    ASSERT_TRUE(RenderPage(pdf, 2, QStringLiteral("/tmp/admrights_logfilter_p2")));
    {
        // Menus of a coloured kind are shaded, the executable menus not.
        const QImage img(QStringLiteral("/tmp/admrights_logfilter_p2.png"));
        // Row counts from 0. The sample lies at 60% of the width and in the middle of a 26 high
        // row starting at 188: row 0 is read at 201 and row 2 at 253 of 1375.
        auto grayAt = [&](int Row) {
            return qGray(img.pixel(int(img.width() * 0.6), int(img.height() * (188 + Row * 26 + 13) / 1375.0)));
        };
        EXPECT_LT(grayAt(0), 230) << "row 1";
        EXPECT_GT(grayAt(2), 250) << "row 3";
    }

    // One pattern without menu condition prints one page.
    const QString one = Print<TFMQBPRLogFilter>(false, g.UCD, &rows, &total);
    EXPECT_EQ(total, 1);
    EXPECT_EQ(PdfPages(one), 1);
}

// Both lists print a menu row in one font: the row number, the marks and
// the name in "ＭＳ ゴシック", or in "ＭＳ 明朝" from indent level 6 on. The
// pattern's conditions stay in "ＭＳ 明朝".
TEST_F(QBPRMenuListsTest, MenuRowsPrintEveryLabelInTheRowFont)
{
    const int role = AddRole(QStringLiteral("営業担当"), {"A2_1"}, false);
    TCICLogFilter f;
    f.FilterName = QStringLiteral("掛売上げ");
    f.MenuChk = true;
    f.TargetMenuUCDList->Add(QString::number(Dm->MenuIDtoSeq(QStringLiteral("A2_1"))));
    ASSERT_TRUE(Mgr->LogFilterCtrl()->UpsertLogFilterData(&f));
    const QString gothic = QStringLiteral("ＭＳ ゴシック"), mincho = QStringLiteral("ＭＳ 明朝");

    // Each printed row: its name, whether it is a menu row, and the font of
    // every label of the row as the band printed it.
    struct Seen {
        QString Name;
        bool Menu = true;
        // In the order in which the labels were handed to watch, so an index in a failure message
        // identifies the label.
        QStringList Fonts;
    };
    // Hooks a band and records a row each time it prints, while its labels still hold that row's
    // caption and font. The handler copies its captures because it outlives this call; Out must
    // stay valid until printing ends.
    auto watch = [](TssQRBand* Band, std::vector<TssQRLabel*> Labels, TssQRLabel* NameLbl,
                    std::function<bool()> IsMenu, std::vector<Seen>* Out) {
        Band->AfterPrint = [=](TssQRCustomBand*, bool Printed) {
            if (!Printed)
                return;
            Seen s{NameLbl->Caption(), IsMenu(), {}};
            for (TssQRLabel* l : Labels)
                s.Fonts << l->Font().Name;
            Out->push_back(s);
        };
    };
    struct Case {
        const char* List;
        bool ConditionRows; // rows that are not menus: the pattern's conditions
        std::vector<Seen> Rows;
    };
    // Filled completely before the addresses of its Rows are taken; adding a case afterwards could
    // move the elements and leave the handlers writing to old memory.
    std::vector<Case> cases{{"business scope", false, {}}, {"search pattern", true, {}}};
    QStringList rows;
    int total = 0;
    Print<TFMQBPRMenuAuth>(false, role, &rows, &total, [&](TFMQBPRMenuAuth* r) {
        // In this list a menu row is recognised by its row number, which the cross page leaves
        // empty.
        watch(r->DetailBand1, {r->qlblRow, r->qlblRead, r->qlblMenuNm, r->qlblWrite, r->qlblOutput}, r->qlblMenuNm,
              [r] { return !r->qlblRow->Caption().isEmpty(); }, &cases[0].Rows);
    });
    Print<TFMQBPRLogFilter>(false, f.UCD, &rows, &total, [&](TFMQBPRLogFilter* r) {
        // Here the name label is enabled only on menu rows, so that tells them from the pattern's
        // conditions.
        watch(r->DetailBand1, {r->qlblRow, r->qlblMark, r->qlblMenuNm}, r->qlblMenuNm,
              [r] { return r->qlblMenuNm->Enabled(); }, &cases[1].Rows);
    });
    for (const Case& c : cases) {
        ASSERT_FALSE(c.Rows.empty()) << c.List;
        int gothicRows = 0, minchoRows = 0, conditionRows = 0;
        for (const Seen& s : c.Rows) {
            if (!s.Menu) {
                // The business scope's cross page has no menu row.
                if (c.ConditionRows) {
                    ++conditionRows;
                    // Only the first watched label, qlblRow, is checked on a condition row;
                    // value(0) gives an empty string instead of failing on an empty list.
                    EXPECT_EQ(s.Fonts.value(0), mincho) << c.List << " condition row " << conditionRows;
                }
                continue;
            }
            // The level is read from the printed name: six leading spaces as in \"      11 掛売上げ\"
            // expect 明朝, three as in the group above it expect ゴシック.
            int indent = 0;
            while (indent < s.Name.size() && s.Name.at(indent) == QLatin1Char(' '))
                ++indent;
            const QString want = indent >= 6 ? mincho : gothic;
            (indent >= 6 ? minchoRows : gothicRows)++;
            for (int i = 0; i < s.Fonts.size(); ++i)
                EXPECT_EQ(s.Fonts[i], want) << c.List << " row \"" << s.Name.toStdString() << "\" label " << i;
        }
        // Without these counts the font checks would pass even if rows of one kind were never
        // printed.
        EXPECT_GT(gothicRows, 0) << c.List;
        EXPECT_GT(minchoRows, 0) << c.List;
        EXPECT_EQ(conditionRows > 0, c.ConditionRows) << c.List;
    }
}

// Walks through both answers to the page-count question in one dialog session: the refusal must
// leave the dialog open, or the second click would have nothing to act on.
TEST_F(QBPRMenuListsTest, SelectionDialogAsksBeforeALongPrintOfEverything)
{
    for (const char* n : {"営業担当", "管理者", "経理"})
        AddRole(QString::fromUtf8(n), {}, false);
    const int total = (PagesPerRole + 1) * 3;
    // Three roles reach 20 pages only from 6 menu pages each: 7 * 3 = 21, while 5 would give 18
    // and stop the test here.
    ASSERT_GE(total, 20);
    PdfPath = Dir.filePath(QStringLiteral("dialog.pdf"));
    QStringList entries;
    int firstPages = -1;
    // Stands in for the modal loop and runs inside Execute, so its checks see the dialog fully
    // prepared. It writes to locals by reference and therefore has to be unset before they go out
    // of scope.
    TFMQBDLGPrtPreSel::SetShowModalFunc([&](TFMQBDLGPrtPreSel* D) {
        entries = D->cbxPrtSlct->Items();
        EXPECT_EQ(D->Caption(), QStringLiteral("業務範囲一覧表"));
        EXPECT_EQ(D->rbPrtAl->Caption(), QStringLiteral("すべての業務範囲を印刷"));
        EXPECT_TRUE(D->rbPrtAl->Checked());
        EXPECT_FALSE(D->cbxPrtSlct->isEnabled());
        // Declined: nothing printed, the dialog stays.
        Answer = int(dmrCancel);
        BeginPdfOutputState(PdfPath);
        D->btnPrint->click();
        EndPdfOutputState();
        // A refused print may leave no file at all, which counts as 0 pages.
        firstPages = QFileInfo::exists(PdfPath) ? PdfPages(PdfPath) : 0;
        EXPECT_EQ(D->ModalResult(), mrNone);
        // Accepted: everything printed, the dialog closes with 13.
        Answer = int(dmrOk);
        BeginPdfOutputState(PdfPath);
        D->btnPrint->click();
        EndPdfOutputState();
        EXPECT_EQ(D->ModalResult(), mrOk);
        return D->ModalResult();
    });
    TFMQBDLGPrtPreSel dlg;
    EXPECT_EQ(dlg.Execute(100), 13);
    TFMQBDLGPrtPreSel::SetShowModalFunc(nullptr);
    EXPECT_EQ(entries, (QStringList{QStringLiteral("営業担当"), QStringLiteral("管理者"), QStringLiteral("経理")}));
    EXPECT_EQ(firstPages, 0);
    // One question per click, the refused one included.
    ASSERT_EQ(Messages.size(), 2);
    EXPECT_EQ(Messages[0], QStringLiteral("これから印刷する「業務範囲一覧表」は%1頁です。\r\n印刷してよろしいですか？").arg(total));
    EXPECT_EQ(PdfPages(PdfPath), total);
}

// Chooses a single pattern through the combo box, then cancels a second dialog; Execute tells the
// two outcomes apart by 13 and 3.
TEST_F(QBPRMenuListsTest, SelectionDialogPrintsOneChosenPatternAndCancels)
{
    TCICLogFilter g;
    g.FilterName = QStringLiteral("すべてのログ");
    ASSERT_TRUE(Mgr->LogFilterCtrl()->UpsertLogFilterData(&g));
    TCICLogFilter h;
    h.FilterName = QStringLiteral("ユーザ指定");
    h.UserIDChk = true;
    h.TargetUserID = QStringLiteral("USER9");
    ASSERT_TRUE(Mgr->LogFilterCtrl()->UpsertLogFilterData(&h));
    PdfPath = Dir.filePath(QStringLiteral("one.pdf"));
    TFMQBDLGPrtPreSel::SetShowModalFunc([&](TFMQBDLGPrtPreSel* D) {
        D->rbPrtSlct->SetChecked(true);
        EXPECT_TRUE(D->cbxPrtSlct->isEnabled());
        // The index counts from 0, so this is the second stored pattern, ユーザ指定. Its USER9 in the
        // PDF and the missing first name prove the choice.
        D->cbxPrtSlct->SetItemIndex(1);
        BeginPdfOutputState(PdfPath);
        D->btnPrint->click();
        EndPdfOutputState();
        return D->ModalResult();
    });
    TFMQBDLGPrtPreSel dlg;
    EXPECT_EQ(dlg.Execute(300), 13);
    EXPECT_TRUE(Messages.isEmpty()); // one page: no question
    EXPECT_EQ(PdfPages(PdfPath), 1);
    const QString text = PdfText(PdfPath);
    EXPECT_TRUE(text.contains(QStringLiteral("USER9")));
    EXPECT_FALSE(text.contains(Nfkc(QStringLiteral("すべてのログ"))));

    // Replaces the function set above, so the fresh dialog only has its cancel button clicked.
    TFMQBDLGPrtPreSel::SetShowModalFunc([&](TFMQBDLGPrtPreSel* D) {
        D->btnCancel->click();
        return D->ModalResult();
    });
    TFMQBDLGPrtPreSel dlg2;
    EXPECT_EQ(dlg2.Execute(300), 3);
    TFMQBDLGPrtPreSel::SetShowModalFunc(nullptr);
}

} // namespace
