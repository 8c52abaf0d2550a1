// Stocktaking: the sheet printed per warehouse and company-wide with its
// page breaks, line numbers and captions (looked at as PDF text and PNG),
// its condition dialog in both roles, and the count entry driven by keys -
// a count stored when its row is left (loss, later months, current stock,
// log), F1 dropping a row, a failed count kept and stored at the next row
// exit, the view-only grid and the company-wide count.
#include "NyuSyuFixture.h"

#include "admin/QBDMInternalControl.h"
#include "admin/ssCmnInternalCtrl.h"
#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssStringGrid.h"
#include "shell/QBDBErrors.h"
#include "inventory/QBDMSTOCK.h"
#include "inventory/QBPRTANAOROSI.h"
#include "inventory/QBPSTANAOROSI.h"
#include "inventory/QBRCTANAOROSI.h"
#include "platform/vcl/ExtCtrls.h"
#include "shell/TObj_List.h"
#include "support/TestPrinting.h"

#include <QFile>
#include <QGroupBox>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

// Each test starts from the same small company: three goods (G7 from the base fixture, H8 and K9
// added here), two named groups plus 999, and months April to June 2024. Tests set stock through
// SQL, act through a form or a print, then read the tables back. Quantities in the tables are the
// shown number times 10000, so 12 is 120000.
class Stocktaking : public NyuSyuDb {
protected:
    // These are GOODS_SEQ values. Some tests write them out inside SQL text (GOODS_SEQ = 8) and in
    // expected records, so changing one here means changing those too.
    static constexpr int kH8 = 8;
    static constexpr int kK9 = 9;

    void SetUp() override
    {
        NyuSyuDb::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so it has to be
        // asked for here; without this the rows below would go to a company that was not set up.
        if (HasFatalFailure())
            return;
        Dm = new TDMInternalControl(nullptr);
        DMInternalControl = Dm;
        TSingleton::FreeCICManager();
        // Error messages are collected instead of shown, so a test can count them and no box waits
        // for an answer.
        FOldErrorBox = SetQBErrorBoxFunc([this](const QString& Msg) { ErrorBoxes << Msg; });
        // Both menu entries get the use, update and output rights. The view-only test later takes
        // the update right away again, since the count entry refuses to store without it.
        for (const char* m : {"B3_1", "B3_2"}) {
            TLK_EXEINFO.UseMenuIdList->Add(QLatin1String(m));
            TLK_EXEINFO.UpdateMenuIdList->Add(QLatin1String(m));
            TLK_EXEINFO.OutputMenuIdList->Add(QLatin1String(m));
        }
        AddGoods(kH8, QStringLiteral("H8"), 1);
        AddGoods(kK9, QStringLiteral("K9"), 1);
        Row("QB_GODSGRUP", {{"GOODS_GR", 1}, {"GOODS_GR_NM", "文具"}});
        Row("QB_GODSGRUP", {{"GOODS_GR", 2}, {"GOODS_GR_NM", "家具"}});
        // Group 999 is updated rather than inserted like 1 and 2. Its stored name differs from the
        // caption the sheet is expected to print for it.
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSGRUP SET GOODS_GR_NM = 'その他' WHERE GOODS_GR = 999"));
        // G7 in warehouse 1: 12 from April on; May has a stocktaking loss
        // of 1 of its own.
        SetStock(kGoods, 1, 202404, 12);
        // The months form a chain in which each stock is the one before less the month's own loss:
        // 12 in April, 12 - 1 = 11 in May, 11 - 0 = 11 in June. The tests on later months rest on
        // this.
        SetStock(kGoods, 1, 202405, 11, 1);
        SetStock(kGoods, 1, 202406, 11);
    }
    void TearDown() override
    {
        // The entry goes first: closing it can still run its code against Dm and report through
        // the error hook, and both are taken away below.
        CloseEntry();
        TFMQBRCTANAOROSI::ConditionsFunc = nullptr;
        // The peer PC case sets this global to 1, so it is put back for the tests that follow.
        TLK_EXEINFO.PcRole = 2;
        SetQBErrorBoxFunc(FOldErrorBox);
        TSingleton::FreeCICManager();
        delete Dm;
        if (DMInternalControl == Dm)
            DMInternalControl = nullptr;
        NyuSyuDb::TearDown();
    }
    // Takes whole units and scales them by 10000. Being an UPDATE it changes nothing when the
    // goods have no row for that warehouse and month, so the row has to exist beforehand.
    void SetStock(int Seq, int Soko, int Ym, qlonglong Qty, qlonglong Loss = 0)
    {
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_SOKOAMNT SET STOCK_SU = :Q, LOSS_SU = :L WHERE GOODS_SEQ = :G"
                                       " AND SOKO_CD = :S AND PROC_YM = :Y"),
                        {Qty * 10000, Loss * 10000, Seq, Soko, Ym});
    }
    // Returns the stored number unscaled, so 15 pieces read as 150000. The column name is pasted
    // into the text because SQL cannot bind an identifier; the key values are bound.
    qlonglong Amnt(const char* Col, int Seq, int Soko, int Ym)
    {
        return Conn()
            ->ExecSQLScalar(QStringLiteral("SELECT %1 FROM QB_SOKOAMNT WHERE GOODS_SEQ = :G AND SOKO_CD = :S"
                                           " AND PROC_YM = :Y")
                                .arg(QLatin1String(Col)),
                            {Seq, Soko, Ym})
            .toLongLong();
    }
    // A stored count adds one such row, so the number tells whether leaving a row wrote something
    // or not.
    int CountLogs() { return Count(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO WHERE KND_PROC = 7")); }
    // Sets the groups of all three goods at once, which decides the group order and the page
    // breaks of the sheet.
    void Groups(int G7, int H8, int K9)
    {
        for (auto [seq, gr] : {std::pair{kGoods, G7}, {kH8, H8}, {kK9, K9}})
            Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET GOODS_GR = :R WHERE GOODS_SEQ = :G"), {gr, seq});
    }

    // The count entry on the conditions given (month, warehouse), shown
    // and active.
    TFMQBRCTANAOROSI* OpenEntry(int Soko, int Ym = 202404, Word Answer = 13, const QString& Codes = QString())
    {
        // The hook stands in for the condition dialog and outlives this call, since it stays set
        // until TearDown. The arguments are therefore captured by value; a reference to them would
        // dangle if the entry asked again.
        TFMQBRCTANAOROSI::ConditionsFunc = [=, this](QString&, QString& CodeMin, QString& CodeMax, int&, int&, int& ProcYM,
                                                     int& SokoCd) {
            ++ConditionCalls;
            ProcYM = Ym;
            SokoCd = Soko;
            // One code as both ends of the range leaves a single item, or an empty list when no
            // item has it, as with ZZZ.
            if (!Codes.isEmpty())
                CodeMin = CodeMax = Codes;
            return Answer;
        };
        auto* s = new TFMQBRCTANAOROSI(nullptr);
        s->SetMenuString(QStringLiteral("B3_2"));
        FEntry = s;
        s->Execute();
        // The tests type to whichever widget has the focus, so the window has to be active before
        // the first key.
        EXPECT_TRUE(WaitForWindowActive(s));
        InvKeys::Process();
        InvKeys::Process();
        return s;
    }
    void CloseEntry()
    {
        // The form may already be gone, for instance after F10. The QPointer then reads null, and
        // it is asked again after the events have run, so the form is not deleted twice.
        if (FEntry && FEntry->isVisible()) {
            FEntry->Close();
            InvKeys::Process();
        }
        InvKeys::Process();
        if (FEntry)
            delete FEntry.data();
    }
    // Replaces the text of the focused edit: select all, Backspace, then type. When the focus is
    // on something other than a TssEdit nothing is selected, and Backspace acts on that widget as
    // it is.
    static void Retype(const QString& Text)
    {
        if (auto* e = dynamic_cast<TssEdit*>(InvKeys::Focus()))
            e->selectAll();
        InvKeys::Key(Qt::Key_Backspace);
        InvKeys::Type(Text);
    }
    // The events are run after the key, so row changes and focus moves have taken place when the
    // test looks.
    static void Press(int Key)
    {
        InvKeys::Key(Key);
        InvKeys::Process();
    }

    QString Pdf(const QString& Name) const { return FDir.path() + QLatin1Char('/') + Name; }
    // Writes the page as a PNG into the temporary directory. With QB_REPORTS_PNG_DIR set a copy is
    // kept there to look at; QFile::copy does not overwrite, so an older picture of the same name
    // stays. The copy has no part in the result.
    bool Render(const QString& File, int Page, const QString& Base)
    {
        const bool ok = RenderTestPdfPage(File, Page, Pdf(Base));
        const QString keep = qEnvironmentVariable("QB_REPORTS_PNG_DIR");
        if (ok && !keep.isEmpty())
            QFile::copy(Pdf(Base) + QStringLiteral(".png"), keep + QLatin1Char('/') + Base + QStringLiteral(".png"));
        return ok;
    }
    // The sheet of the conditions printed into File; the printed rows.
    QStringList PrintSheet(const QString& File, const QString& Order, bool PerSoko, int SkMin = -1, int SkMax = -1)
    {
        // The stock module runs the query and hands it out through q, and the report then prints
        // from both, so dm is declared first and destroyed last. The rows are copied into the
        // return value before the report goes.
        TDMQBDMSTOCK dm(nullptr);
        TFDQuery* q = nullptr;
        dm.Execute(Order, QString(), QString(), -1, -1, 1, QString(), 202404, 0, PerSoko ? 2 : 1, SkMin, SkMax, false, q);
        std::unique_ptr<TFMQBPRTANAOROSI> r(TFMQBPR_001::Create<TFMQBPRTANAOROSI>(nullptr));
        // Declared after the report, so the redirection into File ends before the report is
        // destroyed and before the caller opens the PDF.
        TTestPdfPrint out(File);
        EXPECT_EQ(r->Execute(&dm, 20240430, Order, PerSoko, q), 13);
        return r->PrintedRows;
    }

    TDMInternalControl* Dm = nullptr;
    // Kept so that TearDown can put the former handler back; the one set by SetUp captures this
    // and must not outlive the fixture.
    TQBErrorBoxFunc FOldErrorBox;
    QStringList ErrorBoxes;
    // Turns null by itself when the form is deleted, which is how tests tell a closed and freed
    // entry from an open one.
    QPointer<TFMQBRCTANAOROSI> FEntry;
    int ConditionCalls = 0;
    QTemporaryDir FDir;
};

// ---- the sheet -----------------------------------------------------------------

TEST_F(Stocktaking, PerWarehouseSheetInGroupOrderBreaksOnGroupsAndRestartsNumbersOnlyAtAWarehouse)
{
    // G7 and H8 share group 1 and K9 is alone in group 2. For each of the two warehouses that
    // gives a page with two rows and a page with one, four pages in all.
    Groups(1, 1, 2);
    const QString pdf = Pdf(QStringLiteral("tana1.pdf"));
    const QStringList rows = PrintSheet(pdf, QStringLiteral("GOODS_GR"), true, 1, 2);
    // page/line/code/warehouse
    EXPECT_EQ(rows, QStringList({"1/1/G7/1", "1/2/H8/1", "2/3/K9/1", "3/1/G7/2", "3/2/H8/2", "4/3/K9/2"}));
    ASSERT_EQ(TestPdfPages(pdf), 4);
    const QString p1 = TestPdfText(pdf, 1), p2 = TestPdfText(pdf, 2), p3 = TestPdfText(pdf, 3);
    // The pattern allows blanks between the characters, as a spaced-out title may be extracted
    // with them.
    EXPECT_TRUE(p1.contains(QRegularExpression(QStringLiteral("商\\s*品\\s*棚\\s*卸\\s*し\\s*表")))) << p1.toStdString();
    EXPECT_TRUE(p1.contains(QStringLiteral("日実施")));
    EXPECT_TRUE(p1.contains(QStringLiteral(" 4.30"))) << "the month's last day";
    // The text extraction gives the full-width colon as ":".
    EXPECT_TRUE(p1.contains(QStringLiteral("商品組:文具")));
    EXPECT_TRUE(p1.contains(QStringLiteral("(000001)")));
    EXPECT_TRUE(p1.contains(QStringLiteral("倉庫1")));
    EXPECT_TRUE(p1.contains(QStringLiteral("実地棚卸数")));
    EXPECT_TRUE(p1.contains(QStringLiteral("12"))) << "the book stock of G7";
    EXPECT_TRUE(p2.contains(QStringLiteral("商品組:家具"))) << p2.toStdString();
    EXPECT_TRUE(p3.contains(QStringLiteral("(000002)"))) << p3.toStdString();
    EXPECT_TRUE(Render(pdf, 1, QStringLiteral("tana1-p1")));

    // In code order only a new warehouse breaks the page.
    EXPECT_EQ(PrintSheet(Pdf(QStringLiteral("tana1b.pdf")), QStringLiteral("GOODS_CD"), true, 1, 2),
              QStringList({"1/1/G7/1", "1/2/H8/1", "1/3/K9/1", "2/1/G7/2", "2/2/H8/2", "2/3/K9/2"}));
}

// The sheet's footer names the client, also with the landscape reports'
// client-name switch off.
TEST_F(Stocktaking, TheSheetsFooterNamesTheClientWhateverTheSwitch)
{
    // The trade name is global. The loop below uses EXPECT, which does not leave the function, so
    // a failed check still reaches the line that restores the name.
    const QString old = TLK_EXEINFO.TradeName();
    const QString name = QStringLiteral("棚卸商事");
    TLK_EXEINFO.SetTradeName(name);
    for (int sw : {0, 1}) {
        SCOPED_TRACE(sw);
        Ctrl("IS_PRT_CLIENT_NM", sw);
        const QString pdf = Pdf(QStringLiteral("tana-client%1.pdf").arg(sw));
        PrintSheet(pdf, QStringLiteral("GOODS_CD"), true, 1, 1);
        const QString text = TestPdfText(pdf, 1);
        EXPECT_TRUE(text.contains(name)) << text.toStdString();
    }
    TLK_EXEINFO.SetTradeName(old);
}

TEST_F(Stocktaking, CompanyWideSheetBreaksOnlyOnGroupsInGroupOrderAndShowsNoGroupFor999)
{
    Ctrl("IS_SOKO_STOCK", 0);
    // G7 in group 999 comes first by code but last by group, so the two orders give visibly
    // different sheets.
    Groups(999, 1, 1);
    const QString code = Pdf(QStringLiteral("tana2.pdf"));
    // The group changes from 999 to 1 between G7 and H8, yet all three rows stay on page 1: in
    // code order a group change does not break the page. The warehouse part is 0 company-wide.
    EXPECT_EQ(PrintSheet(code, QStringLiteral("GOODS_CD"), false), QStringList({"1/1/G7/0", "1/2/H8/0", "1/3/K9/0"}));
    ASSERT_EQ(TestPdfPages(code), 1);
    const QString t = TestPdfText(code, 1);
    EXPECT_FALSE(t.contains(QStringLiteral("商品組"))) << "no group caption in code order";
    EXPECT_FALSE(t.contains(QStringLiteral("倉庫"))) << "no warehouse caption company-wide";
    EXPECT_FALSE(t.contains(QStringLiteral("999"))) << "group 999 prints an empty group column";
    EXPECT_TRUE(t.contains(QStringLiteral("001")));
    EXPECT_TRUE(Render(code, 1, QStringLiteral("tana2-p1")));

    const QString gr = Pdf(QStringLiteral("tana3.pdf"));
    EXPECT_EQ(PrintSheet(gr, QStringLiteral("GOODS_GR"), false), QStringList({"1/1/H8/0", "1/2/K9/0", "2/3/G7/0"}));
    ASSERT_EQ(TestPdfPages(gr), 2);
    EXPECT_TRUE(TestPdfText(gr, 1).contains(QStringLiteral("商品組:文具")));
    // SetUp stored only その他 as the name of 999, so a sheet that printed the stored name would not
    // match this longer caption.
    EXPECT_TRUE(TestPdfText(gr, 2).contains(QStringLiteral("商品組:その他の商品組")));
}

// ---- the condition dialog ------------------------------------------------------

TEST_F(Stocktaking, ThePrintDialogPrintsTheChosenWarehousesAndStaysOpen)
{
    Groups(1, 1, 2);
    // The dialog is not modal here and may free itself on closing; the QPointer lets the end of
    // the test see whether there is still something to delete.
    QPointer<TFMQBPSTANAOROSI> d(new TFMQBPSTANAOROSI(nullptr));
    d->SetMenuString(QStringLiteral("B3_1"));
    d->ExecuteShow();
    ASSERT_TRUE(WaitForWindowActive(d));
    InvKeys::Process();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("商品棚卸し表の印刷条件指定"));
    EXPECT_EQ(d->cbxProcYM->count(), 4) << "processing months 59 to 62";
    EXPECT_EQ(d->cbxProcYM->ItemIndex(), 1) << "the month of the working date";
    EXPECT_EQ(InvKeys::Focus(), d->cbxProcYM);
    EXPECT_EQ(d->lblSkMinNm->Caption(), QStringLiteral(" 最初から"));
    EXPECT_EQ(d->lblSkMaxNm->Caption(), QStringLiteral(" 最後まで"));
    // Warehouse 2 to 1 is refused: the focus goes to the start.
    d->edtSkMin->SetText(QStringLiteral("000002"));
    d->edtSkMax->SetText(QStringLiteral("000001"));
    EXPECT_FALSE(d->CheckValues());
    EXPECT_EQ(InvKeys::Focus(), d->edtSkMin);
    d->edtSkMin->SetText(QStringLiteral("000002"));
    d->edtSkMax->SetText(QStringLiteral("000002"));
    d->rbGr->SetChecked(true);
    const QString pdf = Pdf(QStringLiteral("tana4.pdf"));
    {
        // The inner block ends the redirection before the page count below opens the file.
        TTestPdfPrint out(pdf);
        // Gives the dialog one printer name whatever the machine has installed. It is reset right
        // after the print, being global.
        SetPrinterNamesFunc([] { return QStringList{QStringLiteral("Office B4")}; });
        d->btnPrint->Click();
        InvKeys::Process();
        SetPrinterNamesFunc(nullptr);
    }
    ASSERT_TRUE(d) << "the dialog stays open";
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->iSkMin, 2);
    EXPECT_EQ(d->sOrder, QStringLiteral("GOODS_GR"));
    // Warehouse 2 alone in group order: G7 and H8 on the first page, K9 on the second. Warehouse 1
    // would have added two more.
    ASSERT_EQ(TestPdfPages(pdf), 2);
    EXPECT_TRUE(TestPdfText(pdf, 1).contains(QStringLiteral("(000002)")));
    d->Close();
    InvKeys::Process();
    if (d)
        delete d.data();
}

TEST_F(Stocktaking, WithoutStockPerWarehouseTheDialogHasNoWarehouseGroup)
{
    Ctrl("IS_SOKO_STOCK", 0);
    std::unique_ptr<TFMQBPSTANAOROSI> d(new TFMQBPSTANAOROSI(nullptr));
    // The dialog is not shown in this test, so isVisible would be false for any of its controls.
    // isVisibleTo tells whether the group itself was hidden.
    EXPECT_FALSE(d->grpSoko->isVisibleTo(d.get()));
    EXPECT_EQ(d->grpGr->y(), 104) << "the groups move up into the warehouse group's place";
}

TEST_F(Stocktaking, TheConditionRoleBringsBackAKnownWarehouseForAnUnknownOne)
{
    std::unique_ptr<TFMQBPSTANAOROSI> d(new TFMQBPSTANAOROSI(nullptr));
    QString order = QStringLiteral("GOODS_INI"), cmin, cmax;
    int gmin = -1, gmax = -1, ym = 202405, soko = 1;
    QStringList seen;
    // ExecuteShowModal blocks until the dialog closes, so the steps are queued beforehand and run
    // inside its event loop. The captured locals stay alive because the call returns before they
    // go out of scope. What is seen is collected as strings and compared afterwards.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(WaitForWindowActive(d.get()));
        InvKeys::Process();
        // May is item 2 of the month list, where April was item 1 in the print dialog. The two
        // zeros expected after the warehouse show that this role has neither an upper warehouse
        // field nor a print button.
        seen << d->windowTitle() << d->btnPreview->Caption() << QString::number(d->cbxProcYM->ItemIndex())
             << d->edtSkMin->Text() << QString::number(d->edtSkMax->isVisible()) << QString::number(d->btnPrint->isVisible());
        EXPECT_TRUE(d->rbIni->Checked());
        d->edtSkMin->SetFocus();
        InvKeys::Process();
        // Warehouses 1 and 2 exist, 3 does not: Enter puts 000001 back and keeps the focus in the
        // field. The known 2 typed next lets the focus go on.
        Retype(QStringLiteral("3"));
        Press(Qt::Key_Return);
        seen << d->edtSkMin->Text() << QString::number(InvKeys::Focus() == d->edtSkMin);
        Retype(QStringLiteral("2"));
        Press(Qt::Key_Return);
        seen << QString::number(InvKeys::Focus() == d->edtSkMin) << d->lblSkMinNm->Caption();
        d->btnPreview->Click();
        InvKeys::Process();
    });
    EXPECT_EQ(d->ExecuteShowModal(order, cmin, cmax, gmin, gmax, ym, soko), 13);
    EXPECT_EQ(seen, QStringList({"表示条件指定", "ＯＫ", "2", "000001", "0", "0", "000001", "1", "0", " 倉庫2"}));
    // The choice comes back through the reference: 1 went in, 2 comes out, while order and month
    // return as they were given.
    EXPECT_EQ(soko, 2);
    EXPECT_EQ(order, QStringLiteral("GOODS_INI"));
    EXPECT_EQ(ym, 202405);

    // Cancelled: nothing comes back.
    std::unique_ptr<TFMQBPSTANAOROSI> c(new TFMQBPSTANAOROSI(nullptr));
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(WaitForWindowActive(c.get()));
        // Another order is picked before cancelling; without it an unchanged GOODS_INI would not
        // show that the choice was dropped.
        c->rbGr->SetChecked(true);
        c->btnCancel->Click();
    });
    EXPECT_EQ(c->ExecuteShowModal(order, cmin, cmax, gmin, gmax, ym, soko), 3);
    EXPECT_EQ(order, QStringLiteral("GOODS_INI"));
}

// The one warehouse field of the condition role reads " 最初から" whenever it
// is empty: on the first show without a warehouse, after an unknown code
// with nothing to bring back, and after F1 puts back an empty field.
TEST_F(Stocktaking, TheConditionRolesEmptyWarehouseReadsFromTheStart)
{
    std::unique_ptr<TFMQBPSTANAOROSI> d(new TFMQBPSTANAOROSI(nullptr));
    QString order = QStringLiteral("GOODS_CD"), cmin, cmax;
    // A warehouse of -1 stands for none and leaves the field empty on the first show.
    int gmin = -1, gmax = -1, ym = 202404, soko = -1;
    QStringList seen;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(WaitForWindowActive(d.get()));
        InvKeys::Process();
        seen << d->edtSkMin->Text() << d->lblSkMinNm->Caption();
        d->edtSkMin->SetFocus();
        InvKeys::Process();
        Retype(QStringLiteral("9"));
        Press(Qt::Key_Return);
        seen << d->edtSkMin->Text() << d->lblSkMinNm->Caption() << QString::number(InvKeys::Focus() == d->edtSkMin);
        // Entered empty, typed over and left backwards: empty again.
        Retype(QStringLiteral("1"));
        // Warehouse 1 is a known code, so the field is empty afterwards because F1 drops what was
        // typed, not because the code was refused. The last "0" expected below shows that the
        // focus has left the field.
        Press(Qt::Key_F1);
        seen << d->edtSkMin->Text() << d->lblSkMinNm->Caption() << QString::number(InvKeys::Focus() == d->edtSkMin);
        d->btnCancel->Click();
    });
    EXPECT_EQ(d->ExecuteShowModal(order, cmin, cmax, gmin, gmax, ym, soko), 3);
    EXPECT_EQ(seen, QStringList({"", " 最初から", "", " 最初から", "1", "", " 最初から", "0"}));
    EXPECT_EQ(soko, -1);
}

// ---- the count entry -------------------------------------------------------------

TEST_F(Stocktaking, ACountIsStoredWhenItsRowIsLeftAndLaterMonthsKeepTheirOwnLoss)
{
    TFMQBRCTANAOROSI* s = OpenEntry(1);
    ASSERT_EQ(s->lstTanaorosi->Count(), 3);
    EXPECT_EQ(s->pnlSokoCode->Caption(), QStringLiteral("000001"));
    EXPECT_EQ(s->pnlSokoNM->Caption(), QStringLiteral("倉庫1"));
    EXPECT_TRUE(s->pnlProcYMD->Caption().endsWith(QStringLiteral("4月30日現在"))) << s->pnlProcYMD->Caption().toStdString();
    EXPECT_EQ(s->sgrTanaorosi->Cells(1, 1), QStringLiteral("G7"));
    EXPECT_EQ(s->sgrTanaorosi->Cells(5, 1), QStringLiteral("12"));
    ASSERT_EQ(InvKeys::Focus(), s->edtStockSu);
    EXPECT_EQ(s->edtStockSu->Text(), QStringLiteral("12"));
    // 12 -> 15, then Enter: stored, the cursor on row 2.
    Retype(QStringLiteral("15"));
    Press(Qt::Key_Return);
    EXPECT_EQ(s->sgrTanaorosi->Row(), 2);
    EXPECT_EQ(Amnt("STOCK_SU", kGoods, 1, 202404), 150000);
    // The loss is book stock less count: 12 - 15 = -3, stored as -30000. A surplus is thus a
    // negative loss.
    EXPECT_EQ(Amnt("LOSS_SU", kGoods, 1, 202404), -30000);
    // The later months are worked out again from the new April stock: 15 - 1 = 14 in May, 14 - 0 =
    // 14 in June. The current stock in the goods master ends at the same 14.
    EXPECT_EQ(Amnt("STOCK_SU", kGoods, 1, 202405), 140000) << "15 less May's own loss of 1";
    EXPECT_EQ(Amnt("LOSS_SU", kGoods, 1, 202405), 10000);
    EXPECT_EQ(Amnt("STOCK_SU", kGoods, 1, 202406), 140000);
    EXPECT_EQ(Amnt("STOCK_SU", kGoods, 2, 202404), 0) << "other warehouses untouched";
    EXPECT_EQ(Count(QStringLiteral("SELECT JI_STOCK_SU FROM QB_GODSMSTR WHERE GOODS_SEQ = 7")), 140000);
    EXPECT_EQ(Count(QStringLiteral("SELECT IS_MASTER_UPDATE FROM QB_CTRLINFO")), 1);
    EXPECT_EQ(CountLogs(), 1);
    EXPECT_EQ(s->sgrTanaorosi->Cells(5, 1), QStringLiteral("15"));

    // Row 2 typed, then F1: nothing stored, the row shows its stock again.
    Retype(QStringLiteral("7"));
    Press(Qt::Key_F1);
    EXPECT_EQ(s->sgrTanaorosi->Row(), 1);
    EXPECT_EQ(s->sgrTanaorosi->Cells(5, 2), QStringLiteral("0"));
    EXPECT_EQ(Amnt("STOCK_SU", kH8, 1, 202404), 0);
    // Unchanged rows store nothing: down to the last row and out.
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    EXPECT_EQ(s->sgrTanaorosi->Row(), 3);
    Press(Qt::Key_Return);
    EXPECT_EQ(s->sgrTanaorosi->Row(), 3) << "Enter on the last row keeps the cursor";
    EXPECT_EQ(CountLogs(), 1);
    // Row 3 counted at 4, then F10: the row is stored before the entry closes.
    Retype(QStringLiteral("4"));
    Press(Qt::Key_F10);
    // Closed may mean hidden or already freed, and both are accepted. From here on s may dangle,
    // so the checks below read the tables.
    EXPECT_TRUE(!FEntry || !FEntry->isVisible());
    EXPECT_EQ(Amnt("STOCK_SU", kK9, 1, 202404), 40000);
    EXPECT_EQ(Amnt("LOSS_SU", kK9, 1, 202404), -40000);
    EXPECT_EQ(CountLogs(), 2);
    EXPECT_TRUE(ErrorBoxes.isEmpty()) << ErrorBoxes.join(QLatin1Char('|')).toStdString();
}

TEST_F(Stocktaking, AFailedCountKeepsItsValueAndIsStoredAtTheNextRowExit)
{
    TFMQBRCTANAOROSI* s = OpenEntry(1);
    ASSERT_EQ(InvKeys::Focus(), s->edtStockSu);
    // The serialising lock row cannot be taken.
    TDMQB_LOCK* lock = DMQB_LOCK;
    // Without the lock module the count cannot get its lock, which stands for another user
    // updating at the same moment.
    DMQB_LOCK = nullptr;
    Retype(QStringLiteral("15"));
    Press(Qt::Key_Down);
    // Put back before the first ASSERT: a fatal failure leaves the function, and the null pointer
    // would stay for the tests after this one.
    DMQB_LOCK = lock;
    ASSERT_EQ(ErrorBoxes.size(), 1);
    EXPECT_TRUE(ErrorBoxes.first().contains(QStringLiteral("他のユーザが更新中です")));
    EXPECT_EQ(s->sgrTanaorosi->Row(), 1) << "the row keeps the cursor";
    EXPECT_EQ(s->sgrTanaorosi->Cells(5, 1), QStringLiteral("15")) << "and the typed count";
    // The grid cell holds the typed 15 while the list record still holds 12. The difference
    // between the two is what lets the next exit see an unsaved count.
    EXPECT_EQ(FixedToStr(s->lstTanaorosi->Item<TFMQBRCTANAOROSI::TDisp_Rec>(0).StockSu), QStringLiteral("12"))
        << "the list keeps the stored stock";
    EXPECT_EQ(Amnt("STOCK_SU", kGoods, 1, 202404), 120000);
    EXPECT_EQ(CountLogs(), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT IS_MASTER_UPDATE FROM QB_CTRLINFO")), 0) << "rolled back with the count";
    // The next exit stores it.
    Press(Qt::Key_Down);
    EXPECT_EQ(s->sgrTanaorosi->Row(), 2);
    EXPECT_EQ(Amnt("STOCK_SU", kGoods, 1, 202404), 150000);
    EXPECT_EQ(CountLogs(), 1);
    EXPECT_EQ(ErrorBoxes.size(), 1);
}

TEST_F(Stocktaking, WithoutTheUpdateRightOrOnAPeerPcTheGridOnlyLists)
{
    struct Case {
        const char* Name;
        bool Right;
        int PcRole;
    };
    // Each case takes away one condition and leaves the other in place, so either of them alone
    // has to keep the grid from being edited.
    for (const Case c : {Case{"no update right", false, 2}, Case{"peer PC", true, 1}}) {
        TLK_EXEINFO.UpdateMenuIdList->Clear();
        if (c.Right)
            TLK_EXEINFO.UpdateMenuIdList->Add(QStringLiteral("B3_2"));
        TLK_EXEINFO.PcRole = c.PcRole;
        TFMQBRCTANAOROSI* s = OpenEntry(1);
        EXPECT_EQ(s->lstTanaorosi->Count(), 3) << c.Name;
        EXPECT_FALSE(s->GridControl->EditMode()) << c.Name;
        EXPECT_NE(InvKeys::Focus(), s->edtStockSu) << c.Name;
        InvKeys::Type(QStringLiteral("5"));
        Press(Qt::Key_Down);
        Press(Qt::Key_Return);
        // StoreCount is also called directly and has to refuse by itself; the rule does not rest
        // on the grid being closed to typing.
        EXPECT_FALSE(s->StoreCount(s->lstTanaorosi->Item<TFMQBRCTANAOROSI::TDisp_Rec>(0), Currency(5))) << c.Name;
        // Closed before the tables are read, so a count stored on closing would be noticed too. It
        // also makes room for the next case, as FEntry holds one entry.
        CloseEntry();
        EXPECT_EQ(Amnt("STOCK_SU", kGoods, 1, 202404), 120000) << c.Name;
        EXPECT_EQ(CountLogs(), 0) << c.Name;
    }
}

TEST_F(Stocktaking, WithoutStockPerWarehouseTheCountGoesToTheCollectingWarehouse)
{
    Ctrl("IS_SOKO_STOCK", 0);
    SetStock(kGoods, 1, 202404, 0);
    SetStock(kGoods, 1, 202405, 0);
    SetStock(kGoods, 1, 202406, 0);
    // Without stock per warehouse the quantities stand under warehouse 999999. Warehouse 1 is set
    // to 0 so that the 12 shown can come from nowhere else.
    SetStock(kGoods, 999999, 202404, 12);
    SetStock(kGoods, 999999, 202405, 12);
    TFMQBRCTANAOROSI* s = OpenEntry(-1);
    EXPECT_EQ(s->LK_KANRI, 0);
    EXPECT_EQ(s->pnlSokoCode->Caption(), QString());
    EXPECT_FALSE(s->pnlSokoCode->isEnabled());
    EXPECT_EQ(s->sgrTanaorosi->Cells(5, 1), QStringLiteral("12"));
    Retype(QStringLiteral("8"));
    Press(Qt::Key_Down);
    EXPECT_EQ(Amnt("STOCK_SU", kGoods, 999999, 202404), 80000);
    // 12 - 8 = 4 is a real loss and therefore positive. May has no loss of its own and follows to
    // 8.
    EXPECT_EQ(Amnt("LOSS_SU", kGoods, 999999, 202404), 40000);
    EXPECT_EQ(Amnt("STOCK_SU", kGoods, 999999, 202405), 80000);
    EXPECT_EQ(Amnt("STOCK_SU", kGoods, 1, 202404), 0);
    // An item without rows of the collecting warehouse gets them: its
    // count is not lost.
    Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_SOKOAMNT WHERE GOODS_SEQ = :G AND SOKO_CD = 999999"), {kH8});
    ASSERT_EQ(s->sgrTanaorosi->Row(), 2);
    Retype(QStringLiteral("4"));
    Press(Qt::Key_Down);
    EXPECT_TRUE(ErrorBoxes.isEmpty()) << ErrorBoxes.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Amnt("STOCK_SU", kH8, 999999, 202404), 40000);
    EXPECT_EQ(Amnt("LOSS_SU", kH8, 999999, 202404), -40000);
    EXPECT_EQ(Amnt("STOCK_SU", kH8, 999999, 202406), 40000);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_SOKOAMNT WHERE GOODS_SEQ = 8 AND SOKO_CD = 999999")), 3)
        << "April to June";
}

// Every field of the entry's records: group text (none for 999), code,
// kana initial (padded, none when missing), name and model cut to their
// fields, stock in the item's decimals (none, negative, quarter units),
// last trade date (none: the empty date), per warehouse and company-wide.
TEST_F(Stocktaking, TheEntryListsEveryRecordWithItsTexts)
{
    Groups(1, 2, 999);
    // The name is 40 characters long and the expected records keep 32 of them. 20240405 is shown
    // in the Japanese era as 6. 4. 5, Reiwa 6 being 2024.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET GOODS_INI = 'ｱ', GOODS_TYPE = :T, UR_SURYO_KETA = 2,"
                                   " LAST_TRADE_YMD = 20240405, GOODS_NM = :N WHERE GOODS_SEQ = :G"),
                    {QStringLiteral("規格一二三四五六七八九十一二三四五六七八"), QString(40, QChar(0x54C1)), kGoods});
    // H8 gets its decimals from SI_SURYO_KETA where G7 got them from UR_SURYO_KETA; both reach the
    // last field of the record, as 1 and 2. The initial ﾊﾟ is two half-width characters and needs
    // no padding, unlike ｱ.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET SI_SURYO_KETA = 1, GOODS_INI = 'ﾊﾟ' WHERE GOODS_SEQ = :G"), {kH8});
    // Written as a raw value because SetStock takes whole units: 122500 is 12.25. With the same
    // stock in warehouses 1 and 2 the company-wide record shows 24.50.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_SOKOAMNT SET STOCK_SU = 122500 WHERE GOODS_SEQ = :G AND PROC_YM = 202404"
                                   " AND SOKO_CD IN (1, 2)"),
                    {kGoods});
    SetStock(kH8, 1, 202404, -3);
    // K9 loses its rows in warehouse 1 but still has to be listed, with a stock of 0.
    Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_SOKOAMNT WHERE GOODS_SEQ = :G AND SOKO_CD = 1"), {kK9});
    struct Case {
        const char* Name;
        bool PerSoko;
        QStringList Records;
    };
    const Case cases[] = {
        {"warehouse 1",
         true,
         {QStringLiteral("7|001|G7|ｱ |%1|規格一二三四五六七八九十一二三四五六七八|12.25| 6. 4. 5|2").arg(QString(32, QChar(0x54C1))),
          "8|002|H8|ﾊﾟ|商品H8||-3.0|  .  .  |1", "9||K9|  |商品K9||0|  .  .  |0"}},
        {"company-wide",
         false,
         {QStringLiteral("7|001|G7|ｱ |%1|規格一二三四五六七八九十一二三四五六七八|24.50| 6. 4. 5|2").arg(QString(32, QChar(0x54C1))),
          "8|002|H8|ﾊﾟ|商品H8||-3.0|  .  .  |1", "9||K9|  |商品K9||0|  .  .  |0"}},
    };
    for (const Case& c : cases) {
        // Set before the entry opens, as the list is loaded on opening.
        Ctrl("IS_SOKO_STOCK", c.PerSoko ? 1 : 0);
        TFMQBRCTANAOROSI* s = OpenEntry(c.PerSoko ? 1 : -1);
        QStringList got;
        for (int i = 0; i < s->lstTanaorosi->Count(); ++i) {
            const auto& r = s->lstTanaorosi->Item<TFMQBRCTANAOROSI::TDisp_Rec>(i);
            got << QStringList{QString::number(r.GoodsSeq), FixedToStr(r.GoodsGr),   FixedToStr(r.GoodsCd),
                               FixedToStr(r.GoodsIn),       FixedToStr(r.GoodsNm),   FixedToStr(r.GoodsTy),
                               FixedToStr(r.StockSu),       FixedToStr(r.LTrdYMD),   QString::number(r.SuKeta)}
                       .join(QLatin1Char('|'));
        }
        EXPECT_EQ(got, c.Records) << c.Name;
        CloseEntry();
    }
}

// The entry's keys whether its conditions found goods or none: the list
// without rows is disabled, its keys are the same.
TEST_F(Stocktaking, TheFunctionKeysAreTheSameWithOrWithoutGoodsListed)
{
    struct Case {
        const char* Name;
        QString Codes;
        int Rows;
    };
    for (const Case& c : {Case{"goods listed", QString(), 3}, Case{"no goods", QStringLiteral("ZZZ"), 0}}) {
        TFMQBRCTANAOROSI* s = OpenEntry(1, 202404, 13, c.Codes);
        ASSERT_EQ(s->lstTanaorosi->Count(), c.Rows) << c.Name;
        EXPECT_EQ(s->sgrTanaorosi->isEnabled(), c.Rows > 0) << c.Name;
        QStringList keys;
        // The ten function keys are joined into one string with "-" for a disabled one, so a
        // failure shows the whole key row at once.
        for (TssButton* b : {s->btnF1, s->btnF2, s->btnF3, s->btnF4, s->btnF5, s->btnF6, s->btnF7, s->btnF8, s->btnF9,
                             s->btnF10})
            keys << (b->isEnabled() ? b->Caption().trimmed() : QStringLiteral("-"));
        EXPECT_EQ(keys.join(QLatin1Char('|')).toStdString(), QStringLiteral("前項目|前頁|次頁|-|-|-|-|-|-|ﾌﾙﾒﾆｭｰ").toStdString())
            << c.Name;
        CloseEntry();
    }
}

TEST_F(Stocktaking, CancellingTheConditionsAtTheStartClosesTheEntry)
{
    // 3 is what the condition dialog returns when cancelled. The single call counted below shows
    // that the entry does not ask a second time.
    OpenEntry(1, 202404, 3);
    InvKeys::Process();
    EXPECT_EQ(ConditionCalls, 1);
    EXPECT_TRUE(!FEntry || !FEntry->isVisible());
}

TEST_F(Stocktaking, TheQuantityEditFollowsTheItemsDecimals)
{
    struct Case {
        int Keta;
        const char* Format;
        int Digits;
    };
    // No decimals leave 8 digits before the point, while 1, 2 and 4 decimals leave 6. A value of 5
    // gets the same format and digits as 0.
    for (const Case c : {Case{0, "#,0", 8}, Case{1, "#,0.0", 6}, Case{2, "#,0.00", 6}, Case{4, "#,0.0000", 6},
                         Case{5, "#,0", 8}}) {
        EXPECT_EQ(TFMQBRCTANAOROSI::StockFormat(c.Keta), QString::fromLatin1(c.Format)) << c.Keta;
        EXPECT_EQ(TFMQBRCTANAOROSI::IntegerDigits(c.Keta), c.Digits) << c.Keta;
    }
    // An item counted in hundredths: 2.5 typed is stored as 2.5.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET UR_SURYO_KETA = 2 WHERE GOODS_SEQ = 7"));
    TFMQBRCTANAOROSI* s = OpenEntry(1);
    ASSERT_EQ(InvKeys::Focus(), s->edtStockSu);
    EXPECT_EQ(s->edtStockSu->Text(), QStringLiteral("12.00"));
    Retype(QStringLiteral("2.5"));
    Press(Qt::Key_Down);
    EXPECT_EQ(s->sgrTanaorosi->Cells(5, 1), QStringLiteral("2.50"));
    // 2.5 times 10000 is 25000; the cell shows 2.50 because the item has two decimals.
    EXPECT_EQ(Amnt("STOCK_SU", kGoods, 1, 202404), 25000);
}

TEST_F(Stocktaking, PrintingFromTheEntryReloadsTheListSoTheSheetShowsTheStoredCounts)
{
    TFMQBRCTANAOROSI* s = OpenEntry(1);
    ASSERT_EQ(InvKeys::Focus(), s->edtStockSu);
    // No key leaves the row after typing, so the 15 is still unsaved when the print button is
    // clicked.
    Retype(QStringLiteral("15"));
    const QString pdf = Pdf(QStringLiteral("tana5.pdf"));
    {
        TTestPdfPrint out(pdf);
        SetPrinterNamesFunc([] { return QStringList{QStringLiteral("Office B4")}; });
        // The print leaves the row first: the count is stored, then printed.
        s->btnTb7->Click();
        InvKeys::Process();
        SetPrinterNamesFunc(nullptr);
    }
    EXPECT_EQ(Amnt("STOCK_SU", kGoods, 1, 202404), 150000);
    ASSERT_EQ(TestPdfPages(pdf), 1);
    const QString t = TestPdfText(pdf, 1);
    // The pattern ties the 15 to G7's own line after its name, since a bare 15 could also match
    // elsewhere on the sheet.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("G7.*商品G7\\s+0\\s+15\\s")))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("(000001)")));
    EXPECT_EQ(s->sgrTanaorosi->Cells(5, 1), QStringLiteral("15"));
}
