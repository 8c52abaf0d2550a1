// The settings lists of the accounting link and the electronic books: the
// twelve journal-link items, the e-book bands, and the linked-accounts list
// with its groups, exceptions and page breaks, printed into PDF files.
#include "admin/QBPRKinou.h"
#include "AdmListsTestFixture.h"
#include "shell/QBTextUtils.h"
#include "shell/TObj_List.h"

namespace {

// SetUp empties the trade kinds, so a test sees just the rows it adds with AddAccount and
// AddTrade. The tests then work at three levels: they ask RendoItem for single texts, call
// LoadKamokuList to look at the groups without printing, or run Execute and read the PDF text
// back. Execute's mode picks the list: 200 the electronic books, 300 the journal link, 400 the
// linked accounts.
class KinouList : public AdmListsFixture {
protected:
    void SetUp() override
    {
        AdmListsFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The tests' own trade kinds in place of the company's standard ones.
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_TRADKIND"));
    }
    // An account and a trade kind of the journal link.
    void AddAccount(int Real, int Code, const QString& Name)
    {
        // Trade kinds refer to an account by Real, while the lists print Code. With (2, 500), a
        // trade kind names account 2 and its row shows 0500.
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_ITEMMSTR (REAL_CD, ITEM_CD, ITEM_NM) VALUES (:R, :C, :N)"),
                        {Real, Code, Name});
    }
    // Sel decides the group of the linked-accounts list, and Order the place within it. Dc and Cc
    // are the Real numbers of the debit and credit accounts.
    void AddTrade(int Seq, int Sel, int Type, const QString& Name, const QString& Wtax, int KndDc, int Dc, int Cc,
                  int Order, const QString& Otln = QString())
    {
        // Seq fills both TRADE_SEQ and TRADE_NO. Each row gets the debit sub-account 1 and the
        // credit sub-account 22; the row checks on the printed list count on these two values.
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_NO, TRADE_TYPE, KND_SEL_TRADE, "
                                       "TRADE_SNM2, WTAX, OTLN, KND_DC, DC_REAL_CD, CC_REAL_CD, DC_SITM_CD, CC_SITM_CD, "
                                       "DSP_ORDER) VALUES (:S, :S2, :T, :K, :N, :W, :O, :D, :DC, :CC, :DS, :CS, :P)"),
                        {Seq, Seq, Type, Sel, Name, Wtax, Otln, KndDc, Dc, Cc, QStringLiteral("1"), QStringLiteral("22"),
                         Order});
    }
    void SetCtrlRefresh(const QString& Assignments)
    {
        SetCtrl(Assignments);
        // The refresh comes after the update, so that DM_CTRLINFO gives the lists the new values
        // and not those it read before.
        DM_CTRLINFO->Refresh();
    }
};

TEST_F(KinouList, JournalLinkItemsReadTheControlRow)
{
    SetCtrlRefresh(QStringLiteral("RENDO_START_YMD = 0, KND_RENDO_SYSTEM = 3, KND_RENDO = 2, IS_KYOYU_RENDO = 1, "
                                  "KND_UR_CAS_SLIP = 5, KND_UR_URK_SLIP = 3, KND_CSTM_CD_SLIP = 2, KND_CLSS_CD_SLIP = 3, "
                                  "KND_RENDO_OTLN = 0, KND_DRFT_RENDO = 7"));
    using R = TFMPRKinou::TRendoItem;
    const R i1 = TFMPRKinou::RendoItem(1);
    EXPECT_EQ(i1.Item, QStringLiteral("ＱＢ－ＫＷの連動開始日"));
    EXPECT_EQ(i1.Value, QStringLiteral("連動しない"));
    EXPECT_EQ(TFMPRKinou::RendoItem(2).Value, QStringLiteral("ＫＷ３"));
    // The text has two parts: KND_RENDO 2 gives the separate computers, and IS_KYOYU_RENDO 1 adds
    // the fixed folder. The second round below sets the flag to 0 and loses only the addition.
    EXPECT_EQ(TFMPRKinou::RendoItem(3).Value,
              QStringLiteral("別々のパソコンで運用(USBﾒﾓﾘ等での連動)　作成フォルダを固定する"));
    // A basis code outside the table prints the fixed text alone.
    EXPECT_EQ(TFMPRKinou::RendoItem(4).Value, QStringLiteral("①現金売上の計上基準　：　"));
    // The two halves of item 4 are looked up separately: the unknown cash code 5 does not keep the
    // credit code 3 from getting its text.
    EXPECT_EQ(TFMPRKinou::RendoItem(4).Value2, QStringLiteral("②掛売上の計上基準　：　伝票ごとに計上"));
    // Item 9 prints on the band's second line.
    EXPECT_TRUE(TFMPRKinou::RendoItem(9).Value.isEmpty());
    EXPECT_EQ(TFMPRKinou::RendoItem(9).Sub, QStringLiteral("：　子得意先コード"));
    EXPECT_EQ(TFMPRKinou::RendoItem(10).Value, QStringLiteral("：　担当者コード（下３桁）"));
    EXPECT_EQ(TFMPRKinou::RendoItem(11).Value, QStringLiteral("：　"));
    EXPECT_EQ(TFMPRKinou::RendoItem(12).Value, QStringLiteral("：　"));

    // Only the columns named here change. A start date other than 0 replaces the words for no link
    // by the formatted date.
    SetCtrlRefresh(QStringLiteral("RENDO_START_YMD = 20240401, KND_RENDO = 2, IS_KYOYU_RENDO = 0"));
    EXPECT_EQ(TFMPRKinou::RendoItem(1).Value, TFMPRKinou::FormatRendoYmd(20240401));
    // The comparison above uses the same formatter on both sides, so this checks on its own that a
    // year is really in the text.
    EXPECT_TRUE(TFMPRKinou::RendoItem(1).Value.contains(QStringLiteral("年")));
    EXPECT_EQ(TFMPRKinou::RendoItem(3).Value, QStringLiteral("別々のパソコンで運用(USBﾒﾓﾘ等での連動)"));
}

TEST_F(KinouList, JournalLinkListPrintsTwelveItemsOnOnePage)
{
    SetCtrlRefresh(QStringLiteral("RENDO_START_YMD = 0, KND_RENDO = 1, KND_UR_RCV_SLIP = 1"));
    std::unique_ptr<TFMPRKinou> r(TFMQBPR_001::Create<TFMPRKinou>(nullptr));
    const QString pdf = PrintToPdf(QStringLiteral("rendo"), [&] { EXPECT_TRUE(r->Execute(300)); });
    // One band for each item, even where an item has no text for its code.
    EXPECT_EQ(r->BandCount(), 12);
    EXPECT_EQ(PdfPages(pdf), 1);
    // The page as a user sees it.
    QFile::remove(QStringLiteral("/tmp/admlists_kinou300.pdf"));
    // QFile::copy does not overwrite, so the copy of an earlier run has to be removed first or the
    // old page would stay.
    QFile::copy(pdf, QStringLiteral("/tmp/admlists_kinou300.pdf"));
    EXPECT_TRUE(RenderFirstPage(pdf, QStringLiteral("/tmp/admlists_kinou300")));
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(Nk(QStringLiteral("機能範囲一覧表")))) << text.toStdString();
    EXPECT_TRUE(text.contains(Nk(QStringLiteral("ＫＷ連動設定一覧表"))));
    EXPECT_TRUE(text.contains(Nk(QStringLiteral("12．"))));
    EXPECT_TRUE(text.contains(Nk(QStringLiteral("ＫＷの手形システム"))));
    EXPECT_TRUE(text.contains(Nk(QStringLiteral("日々区分ごとに計上"))));
    EXPECT_TRUE(text.contains(Nk(QStringLiteral("同一のパソコンで運用"))));
}

TEST_F(KinouList, EBookListWithoutDatesPrintsThePrefixesAlone)
{
    SetCtrlRefresh(QStringLiteral("URK_MOT_START_YMD = 0, KAK_MOT_START_YMD = 0, DLV_START_YMD = 0, BIL_START_YMD = 0, "
                                  "RIREKI_TERM = 0, SHINSEI_YMD = 0"));
    std::unique_ptr<TFMPRKinou> r(TFMQBPR_001::Create<TFMPRKinou>(nullptr));
    const QString pdf = PrintToPdf(QStringLiteral("ebook"), [&] { EXPECT_TRUE(r->Execute(200)); });
    EXPECT_EQ(r->BandCount(), 10);
    EXPECT_EQ(PdfPages(pdf), 1);
    const QString text = PdfText(pdf);
    for (const char* s : {"電子帳簿保存機能一覧表", "1．", "電子帳簿の備付け開始日", "4．", "承認申請書の届出日",
                          "得意先元帳：", "仕入先元帳：", "請　求　書：", "入力日より 0日間"})
        EXPECT_TRUE(text.contains(Nk(QString::fromUtf8(s)))) << s << "\n" << text.toStdString();

    // Only the ledger date and the term change; the other dates stay 0 from the first run.
    SetCtrlRefresh(QStringLiteral("URK_MOT_START_YMD = 20240101, RIREKI_TERM = 70"));
    std::unique_ptr<TFMPRKinou> r2(TFMQBPR_001::Create<TFMPRKinou>(nullptr));
    const QString pdf2 = PrintToPdf(QStringLiteral("ebook2"), [&] { r2->Execute(200); });
    const QString text2 = PdfText(pdf2);
    EXPECT_TRUE(text2.contains(Nk(QStringLiteral("入力日より 70日間"))));
    // The prefix must be followed directly by the first two characters of the date, which fails if
    // the line stays bare as in the first run.
    EXPECT_TRUE(text2.contains(Nk(QStringLiteral("得意先元帳：") + TFMPRKinou::FormatRendoYmd(20240101).left(2))))
        << text2.toStdString();
}

TEST_F(KinouList, LoadSortsTradeKindsIntoTheSixGroups)
{
    AddAccount(1, 111, QStringLiteral("現金"));
    AddAccount(2, 500, QStringLiteral("売上高"));
    AddTrade(1, 8, 802, QStringLiteral("支払"), QStringLiteral("5"), 1, 2, 1, 1);
    AddTrade(2, 1, 100, QStringLiteral("現金売上"), QStringLiteral("25"), 1, 1, 2, 2, QStringLiteral("店頭売上"));
    // Added after kind 2 but with display order 1 against 2, so it must come first in the group.
    // Its classification 99 is the unknown code checked below.
    AddTrade(3, 1, 101, QStringLiteral("返品"), QStringLiteral("99"), 0, 1, 2, 1);
    // A missing account row leaves the kind out; kind 3 is not listed.
    AddTrade(4, 2, 200, QStringLiteral("掛売上"), QStringLiteral("1"), 1, 1, 9, 1);
    AddTrade(5, 3, 300, QStringLiteral("その他"), QStringLiteral("1"), 1, 1, 2, 1);
    std::unique_ptr<TFMPRKinou> r(TFMQBPR_001::Create<TFMPRKinou>(nullptr));
    r->LoadKamokuList();
    QList<int> counts;
    for (int i = 0; i < 6; ++i)
        counts << r->KamokuList(i)->Count();
    // Kinds 2 and 3 go to the first group and kind 1, a payment, to the last. Kind 4 is dropped
    // because its credit account 9 does not exist, and kind 5 for its selection 3.
    EXPECT_EQ(counts, (QList<int>{2, 0, 0, 0, 0, 1}));
    TKamokuRec a{}, b{};
    // ItemByIndex fills the caller's record, so a and b can be compared side by side.
    r->KamokuList(0)->ItemByIndex(0, &a);
    r->KamokuList(0)->ItemByIndex(1, &b);
    // Display order within the group; KND_DC 0 gives no accounts.
    EXPECT_EQ(FixedToStr(a.TRADE_SNM2), QStringLiteral("返品"));
    // The row does name accounts 1 and 2, so the 0 comes from KND_DC. A record never filled would
    // show 0 too; the name check above rules that out.
    EXPECT_EQ(a.KR_ITEM_CD, 0);
    EXPECT_TRUE(FixedToStr(a.KR_ITEM_NM).isEmpty());
    EXPECT_EQ(FixedToStr(b.KR_ITEM_NM), QStringLiteral("現金"));
    // The credit side follows CC_REAL_CD: account 2 has the code 500.
    EXPECT_EQ(b.KS_ITEM_CD, 500);
    EXPECT_EQ(FixedToStr(b.OTLN), QStringLiteral("店頭売上"));
    EXPECT_EQ(FixedToStr(b.DC_SITM_CD), QStringLiteral("1"));
    // The classification's short name; an unknown code has none.
    EXPECT_EQ(b.WTAX, 25);
    QString name, shortName;
    // The expected short name is taken from the master data and not written here; if the code 25
    // is not found there, this check is left out.
    if (FMaster->CheckWtax(QStringLiteral("25"), name, shortName)) {
        EXPECT_EQ(FixedToStr(b.WTAX_SNM), shortName);
    }
    EXPECT_TRUE(FixedToStr(a.WTAX_SNM).isEmpty());
    // The code is filled up on the right to two characters, so 5 and 25 take the same width.
    EXPECT_EQ(TFMPRKinou::FormatWtaxCode(5), QStringLiteral("5 "));
    EXPECT_EQ(TFMPRKinou::FormatWtaxCode(25), QStringLiteral("25"));
}

TEST_F(KinouList, LinkedAccountsListBreaksPagesAndKeepsTheGroupOrder)
{
    AddAccount(1, 111, QStringLiteral("現金"));
    AddAccount(2, 500, QStringLiteral("売上高"));
    AddAccount(3, 135, QStringLiteral("売掛金"));
    // Payments first in the table; receipts with the 402 exception; many
    // credit sales so that the list needs a second page.
    AddTrade(1, 8, 802, QStringLiteral("買掛支払"), QStringLiteral("5"), 1, 2, 1, 1);
    // The debit account 1 is given on purpose: its code 0111 must be missing from the printed row
    // because of type 402.
    AddTrade(2, 4, 402, QStringLiteral("売掛入金"), QStringLiteral("5"), 1, 1, 3, 1);
    for (int i = 0; i < 70; ++i)
        AddTrade(10 + i, 2, 200, QStringLiteral("掛売上%1").arg(i + 1), QStringLiteral("1"), 1, 3, 2, i + 1);
    std::unique_ptr<TFMPRKinou> r(TFMQBPR_001::Create<TFMPRKinou>(nullptr));
    const QString pdf = PrintToPdf(QStringLiteral("kamoku"), [&] { EXPECT_TRUE(r->Execute(400)); });
    // 72 trade rows, which are the 70 credit sales, one payment and one receipt, and 17 bands
    // around them.
    EXPECT_EQ(r->BandCount(), 72 + 17);
    EXPECT_GE(PdfPages(pdf), 2);
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(Nk(QStringLiteral("連動科目設定一覧表"))));
    // Groups numbered 1 to 6 in print order, whatever the table order.
    const QStringList titles{QStringLiteral("1．現金売上取引の科目指定"), QStringLiteral("2．掛売上取引の科目指定"),
                             QStringLiteral("3．現金仕入取引の科目指定"), QStringLiteral("4．掛仕入取引の科目指定"),
                             QStringLiteral("5．売掛入金の科目指定"), QStringLiteral("6．買掛支払の科目指定")};
    // Blanks between the columns are removed so that neighbouring fields can be checked as one
    // string. Line breaks stay, because rowOf splits the text at them.
    QString flat = text;
    flat.remove(QRegularExpression(QStringLiteral("[ \\t]")));
    int last = -1;
    for (const QString& t : titles) {
        const int at = flat.indexOf(Nk(t));
        // A missing title gives -1, which is not greater than last either, so this catches a lost
        // title as well as a wrong order.
        EXPECT_GT(at, last) << t.toStdString();
        last = at;
    }
    // An empty group still prints its column headings.
    EXPECT_GE(flat.count(Nk(QStringLiteral("[取引区分]"))), 6);
    // A credit-sales row: debit code, sub-account, name; credit likewise
    // (blanks removed).
    EXPECT_TRUE(flat.contains(Nk(QStringLiteral("：01351売掛金")))) << flat.toStdString();
    // Account code 500 filled up to four digits, then the sub-account 22, then the name: 0500, 22,
    // 売上高.
    EXPECT_TRUE(flat.contains(Nk(QStringLiteral("050022売上高"))));
    // Receipts of type 402: no debit; payments of type 802: no credit.
    const auto rowOf = [&](const QString& Name) {
        // Takes the first line that begins with the name and is not a group title. Without a match
        // it answers an empty string, which would pass the EXPECT_FALSE checks below, so each row
        // is first checked for what it must contain.
        for (const QString& line : flat.split(QLatin1Char('\n')))
            if (line.startsWith(Nk(Name)) && !line.contains(Nk(QStringLiteral("の科目指定"))))
                return line;
        return QString();
    };
    const QString receipt = rowOf(QStringLiteral("売掛入金"));
    EXPECT_TRUE(receipt.contains(Nk(QStringLiteral("013522売掛金")))) << receipt.toStdString();
    EXPECT_FALSE(receipt.contains(QStringLiteral("0111")));
    const QString payment = rowOf(QStringLiteral("買掛支払"));
    EXPECT_TRUE(payment.contains(Nk(QStringLiteral("05001売上高")))) << payment.toStdString();
    // The payment names account 1 as its credit, so 0111 would be here if type 802 did not
    // suppress it.
    EXPECT_FALSE(payment.contains(QStringLiteral("0111")));
    EXPECT_TRUE(text.contains(Nk(QStringLiteral("掛売上70"))));
    // Every run reloads and resets: a second run prints the same bands.
    const QString pdf2 = PrintToPdf(QStringLiteral("kamoku2"), [&] { r->Execute(400); });
    // The same object runs twice: rows left over from the first run would add to the 72 and
    // lengthen the list.
    EXPECT_EQ(PdfPages(pdf2), PdfPages(pdf));
}

TEST_F(KinouList, FailingTradeKindQueryStopsEveryMode)
{
    Conn()->ExecSQL(QStringLiteral("DROP TABLE QB_TRADKIND"));
    // The modes 200 and 300 must fail as well, so the trade kinds are read whichever list is asked
    // for.
    for (int mode : {200, 300, 400}) {
        std::unique_ptr<TFMPRKinou> r(TFMQBPR_001::Create<TFMPRKinou>(nullptr));
        bool printed = false;
        const QString pdf = PrintToPdf(QStringLiteral("fail%1").arg(mode), [&] {
            // The exception is caught inside the lambda, so PrintToPdf goes on normally and the
            // page count can still be read from the report that failed.
            EXPECT_ANY_THROW(r->Execute(mode));
            printed = r->PageCount() > 0;
        });
        EXPECT_FALSE(printed) << mode;
    }
}

} // namespace
