// The notes pages: the text stored when the memo is left (also with F1),
// the modified flag the screens read, view-only mode, and the limit of the
// stored notes (ten lines of 240 columns): nothing is ever cut.
#include "masters/QBRCCSTMOPTION.h"
#include "masters/QBRCCSTMOPTIONS.h"

#include "controls/ssIme.h"
#include "controls/ssMemo.h"
#include "masters/RcCstmTabHost.h"
#include "platform/vcl/StdCtrls.h"

class QBRCCSTMOPTIONTest : public RcTabTest {};

TEST_F(QBRCCSTMOPTIONTest, TextIsStoredWhenTheMemoIsLeft)
{
    auto [host, page] = Open<TTokuTestHost, TFRMRcOption>(IsEdit);
    host->FRec.CSTMTEXT = QStringLiteral("毎月末に訪問");
    page->DspKoumoku(host->FRec);
    EXPECT_EQ(page->MemoText->Text(), QStringLiteral("毎月末に訪問"));
    EXPECT_FALSE(page->MemoModified());

    Enter(page->MemoText);
    EXPECT_EQ(host->GuideMessage(), QStringLiteral("特記事項を入力してください。"));
    page->MemoText->moveCursor(QTextCursor::End);
    RcKeys::Type(QStringLiteral("。"));
    EXPECT_TRUE(page->MemoModified()) << "the screen asks before it leaves";
    // F1 stores as well.
    RcKeys::Key(Qt::Key_F1);
    EXPECT_EQ(host->FRec.CSTMTEXT, QStringLiteral("毎月末に訪問。"));
    EXPECT_FALSE(page->MemoModified());

    // An empty memo stores an empty text.
    Enter(page->MemoText);
    page->MemoText->SetText(QString());
    Enter(host->edtCode);
    EXPECT_TRUE(host->FRec.CSTMTEXT.isEmpty());

    // The supplier page on its record.
    auto [shost, spage] = Open<TSiireTestHost, TFRMRcOptionS>(IsNew);
    Enter(spage->MemoText);
    RcKeys::Type(QStringLiteral("ABC"));
    Enter(shost->edtCode);
    EXPECT_EQ(shost->FRec.CSTMTEXT, QStringLiteral("ABC"));
}

TEST_F(QBRCCSTMOPTIONTest, ViewOnlyScrollsButStoresNothing)
{
    auto [host, page] = Open<TTokuTestHost, TFRMRcOption>(IsDsp);
    host->FRec.CSTMTEXT = QStringLiteral("見るだけ");
    page->DspKoumoku(host->FRec);
    EXPECT_TRUE(page->MemoText->isEnabled());
    EXPECT_TRUE(page->MemoText->ReadOnly());
    Enter(page->MemoText);
    RcKeys::Type(QStringLiteral("x"));
    EXPECT_EQ(page->MemoText->Text(), QStringLiteral("見るだけ"));
    page->MemoText->SetText(QStringLiteral("変えた"));
    Enter(host->edtCode);
    EXPECT_EQ(host->FRec.CSTMTEXT, QStringLiteral("見るだけ"));
}

TEST_F(QBRCCSTMOPTIONTest, NotesThatWouldNotFitTheStoredLinesAreRefused)
{
    // 1200 full-width characters fill the ten lines exactly.
    const QString full(1200, QChar(0x3042));
    EXPECT_TRUE(TFRMRcOption::FitsCstmText(full));
    // One half-width character first: no line can end on a full-width
    // character's half, so 2400 columns no longer fit.
    const QString odd = QStringLiteral("a") + QString(1199, QChar(0x3042)) + QStringLiteral("b");
    EXPECT_FALSE(TFRMRcOption::FitsCstmText(odd));
    EXPECT_TRUE(TFRMRcOption::FitsCstmText(odd.chopped(1)));

    auto [host, page] = Open<TTokuTestHost, TFRMRcOption>(IsEdit);
    EXPECT_EQ(page->MemoText->MaxLenMoji(), 2400);
    Enter(page->MemoText);
    page->MemoText->SetText(odd);
    Enter(host->edtCode);
    ASSERT_EQ(FMessages.size(), 1);
    EXPECT_TRUE(FMessages.at(0).contains(QStringLiteral("特記事項が長すぎます。")));
    EXPECT_EQ(RcKeys::Focus(), page->MemoText) << "the text stays to be shortened";
    EXPECT_EQ(page->MemoText->Text(), odd);
    EXPECT_TRUE(host->FRec.CSTMTEXT.isEmpty());

    page->MemoText->SetText(full);
    Enter(host->edtCode);
    EXPECT_EQ(host->FRec.CSTMTEXT, full);
}

TEST_F(QBRCCSTMOPTIONTest, TheNotesOpenTheInputMethodOnEntry)
{
    // Coming from a field that closed the input method, the notes open it
    // again, on the customer's tab and on the supplier's.
    auto [host, page] = Open<TTokuTestHost, TFRMRcOption>(IsEdit);
    SetWindowImeMode(page->MemoText, TImeMode::imClose);
    Enter(host->edtCode);
    Enter(page->MemoText);
    ASSERT_TRUE(page->MemoText->hasFocus());
    EXPECT_TRUE(TssIme(page->MemoText).IsImeOpen());
    auto [shost, spage] = Open<TSiireTestHost, TFRMRcOptionS>(IsEdit);
    SetWindowImeMode(spage->MemoText, TImeMode::imClose);
    Enter(shost->edtCode);
    Enter(spage->MemoText);
    ASSERT_TRUE(spage->MemoText->hasFocus());
    EXPECT_TRUE(TssIme(spage->MemoText).IsImeOpen());
}

// The notes group fills the tab however large the screen makes it, and the
// memo fills the group: no blank strip beside or below them.
TEST_F(QBRCCSTMOPTIONTest, TheNotesFillTheTab)
{
    auto [host, page] = Open<TTokuTestHost, TFRMRcOption>(IsEdit);
    for (const QSize size : {QSize(990, 500), QSize(1200, 640)}) {
        SCOPED_TRACE(size.width());
        page->resize(size);
        RcKeys::Process();
        const QRect group = page->gbOption->geometry();
        EXPECT_LE(page->PnlAll->width() - group.right(), 12) << "to the right edge";
        EXPECT_LE(page->PnlAll->height() - group.bottom(), 12) << "to the bottom";
        const QRect memo = page->MemoText->geometry();
        EXPECT_LE(group.width() - memo.right(), 14) << "the memo to the group's right edge";
        EXPECT_LE(group.height() - memo.bottom(), 14) << "the memo to the group's bottom";
    }
}
