// Invoices printed into PDF files: the detailed and totals forms and the
// invoice list on a fixture company, the data document of a designed
// layout, and the engine's print run with its passes and its issue.
#include "admin/QBDMInternalControl.h"
#include "support/OverlayColourCalls.h"
#include "support/HeldLockAnswers.h"
#include "support/LoginSession.h"
#include "documents/QBDLGPRINT2.h"
#include "documents/QBOverlayFrame.h"
#include "documents/QBWNCHGFORM.h"
#include "controls/ssMemo.h"
#include "documents/invoices/InvoiceFixture.h"
#include "support/WidgetFixture.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/Keys.h"
#include "documents/invoices/QBSLSeikyu.h"
#include "documents/invoices/QBMCSEIKYUHAKKO.h"
#include "documents/invoices/QBCFSeikyu.h"
#include "documents/invoices/QBAPSeikyuhakko.h"
#include "controls/ssStringGrid.h"
#include "documents/invoices/QBDLGBILKOSIN.h"
#include "documents/invoices/QBInvoicePrintHooks.h"
#include "documents/invoices/QBMkSeikyuDom.h"
#include "documents/invoices/QBPRSeikyuGoukei.h"
#include "documents/invoices/QBPRSeikyuIchiran.h"
#include "documents/invoices/QBPRSeikyuMeisai.h"
#include "documents/invoices/QBPRSeikyukagami.h"
#include "documents/invoices/QBPR_021.h"
#include "documents/invoices/QBSeikyuOverlay.h"
#include "report/ssqrpdfout.h"
#include "report/ssqrprintables.h"
#include "shell/QBPrintState.h"
#include "shell/TLK_EXEINFO.h"
#include "support/TestPrinting.h"
#include "support/dbtemplate/CompanyTemplate.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QTemporaryDir>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <sys/stat.h>

namespace {

QString PU(const char16_t* S) { return QString::fromUtf16(S); }

class InvoicePrint : public InvoiceFixture {
protected:
    void SetUp() override
    {
        InvoiceFixture::SetUp();
        ASSERT_TRUE(FTmp.isValid());
        PdfPath = FTmp.filePath(QStringLiteral("out.pdf"));
        TFMQBDLGPRINT2::SetShowModalFunc([this](TFMQBDLGPRINT2* F) {
            ++PrintDialogs;
            F->ReturnKey = 13;
        });
        TFMQBDLGBILKOSIN::SetShowModalFunc([](TFMQBDLGBILKOSIN* F) { F->btnOKClick(nullptr); });
        // The passes of a run write one file after the other.
        SetPdfOverwriteQuestionFunc([](const QString&, const QString&) { return true; });
    }
    void TearDown() override
    {
        TFMQBDLGPRINT2::SetShowModalFunc(nullptr);
        TFMQBDLGBILKOSIN::SetShowModalFunc(nullptr);
        SetPdfOverwriteQuestionFunc(nullptr);
        TSingleton::FreeCICManager();
        InvoiceFixture::TearDown();
    }

    // An engine whose print lists are filled by hand (the engine then
    // leaves them as they are, as in a test print).
    TDMQBDMSEIKYU* HandEngine(TKbnPrint Kind = IsSofu)
    {
        Engine();
        E->bBilPrinting = true;
        E->bIsAllPrt = false;
        E->iPrtIdx = -1;
        E->iKbnPrint = Kind;
        E->BilPrtList->Clear();
        E->DenpyoList->Clear();
        E->MeisaiList->Clear();
        E->KotokuList->Clear();
        return E.get();
    }
    static TBilList_Rec Invoice(int Cd, int Style = 2)
    {
        TBilList_Rec R;
        R.iBilCstmCD = Cd;
        QBSetFixed(R.sBilCstmNM, QStringLiteral("請求先%1").arg(Cd));
        R.iBilDateNew = 20240420;
        R.iKnd_Bil_Style = Style;
        R.iKndCmtx1 = -1;
        R.iKndCmtx3 = -1;
        R.cBilGakOld = Currency(1000);
        R.cUrGak = R.cUrGak2 = Currency(500);
        R.cBilGakNew = Currency(1500);
        R.iKagami_FontSize = 9;
        R.iNum_FontSize = 9;
        R.iOth_FontSize = 8;
        R.iMeisaiOtln_FontSize = 7;
        QBSetFixed(R.sBil_Font, PU(u"ＭＳ 明朝"));
        R.iIsPrt_Bil_Sofu = 1;
        return R;
    }
    void AddSlip(const QString& Id, int Kind, double Gak, QList<std::pair<double, int>> Lines)
    {
        TDenpyoList_Rec D;
        QBSetFixed(D.sDenpyoID, Id);
        D.iKndDenpyo = Kind;
        D.iKndInput = 1;
        D.iCstmCD = 101;
        D.iTradeYMD = 20240410;
        D.cTrdGak = Currency(Gak);
        E->DenpyoList->Add(D);
        int no = 0;
        for (const auto& [gak, wtax] : Lines) {
            TMeisaiList_Rec M;
            QBSetFixed(M.sDenpyoID, Id);
            M.iMeisaiNO = ++no;
            M.iTradeType = Kind == 4 ? 401 : 201;
            M.iKndRec = Kind == 4 ? 3 : 1;
            M.iQbWtax = wtax;
            M.cTrdGak = Currency(gak);
            QBSetFixed(M.sGoodsNM, QStringLiteral("商品%1%2").arg(Id).arg(no));
            E->MeisaiList->Add(M);
        }
    }
    TLayoutRec Layout(int OverlayOnSofu = 0)
    {
        TLayoutRec L;
        L.LAYOUT_SEQ = 12;
        L.IS_PRT_OVERLAY_SOFU = OverlayOnSofu;
        L.IS_PRT_OVERLAY_HIKAE = OverlayOnSofu;
        L.IS_VRM_FORM = 1;
        return L;
    }
    QString Png(const QString& Name, int Page = 1)
    {
        const QString base = FTmp.filePath(Name);
        EXPECT_TRUE(RenderTestPdfPage(PdfPath, Page, base));
        // QB_KEEP_TEST_PNG names a folder that keeps the pages to look at.
        if (const QString keep = qEnvironmentVariable("QB_KEEP_TEST_PNG"); !keep.isEmpty()) {
            QFile::copy(base + QStringLiteral(".png"), QDir(keep).filePath(Name + QStringLiteral(".png")));
            QFile::copy(PdfPath, QDir(keep).filePath(Name + QStringLiteral(".pdf")));
        }
        return base + QStringLiteral(".png");
    }

    QTemporaryDir FTmp;
    QString PdfPath;
    int PrintDialogs = 0;
};

TEST_F(InvoicePrint, DetailedInvoiceCoverAddressAndBanks)
{
    HandEngine(IsHikae);
    TBilList_Rec R = Invoice(101);
    QBSetFixed(R.sAddress1, QString(20, QChar(0x6771)));                     // 40 bytes
    QBSetFixed(R.sAddress2, QString(19, QChar(0x6771)) + QLatin1Char('1'));  // 39 bytes
    QBSetFixed(R.sAddress3, QString(20, QChar(0x6771)) + QLatin1Char('1'));  // 41 bytes
    R.iIsPrt_Koza = 1;
    QBSetFixed(R.sBankNM1, QString(18, QChar(0x9280)));                      // 36 bytes
    QBSetFixed(R.sBankNM2, QString(18, QChar(0x9280)) + QLatin1Char('A'));   // 37 bytes
    QBSetFixed(R.sBankNM3, QString(20, QChar(0x9280)) + QLatin1Char('A'));   // 41 bytes
    QBSetFixed(R.sKozaNo1, QStringLiteral("1234567"));
    QBSetFixed(R.sYokinNM1, PU(u"普通"));
    R.iIsPrt_Shohyo = 1;
    E->BilPrtList->Add(R);
    AddSlip(QStringLiteral("S1"), 2, 500, {{300, 1}, {200, 1}});
    std::unique_ptr<TFMQBPRSeikyuMeisai> f(TFMQBPR_001::Create<TFMQBPRSeikyuMeisai>(nullptr));
    {
        TTestPdfPrint print(PdfPath);
        ASSERT_EQ(f->Execute(E.get(), Layout()), 0);
    }
    EXPECT_EQ(TestPdfPages(PdfPath), 1);
    EXPECT_EQ(f->lblJuusyo1_Atena->Pitch(), -1);
    EXPECT_EQ(f->lblJuusyo2_Atena->Pitch(), 0);
    EXPECT_EQ(f->lblJuusyo3_Atena->Pitch(), 0);
    for (TssQRLabel* l : f->lblGinkouMei)
        EXPECT_EQ(l->Font().Size(), 7);
    // Pre-printed office-copy paper: the mark alone, the certificate box.
    EXPECT_EQ(f->PageTitles, QStringList{PU(u"              (控)|/No.001")});
    const QString t = TestPdfText(PdfPath);
    EXPECT_TRUE(t.contains(PU(u"証第"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("1,500")));
    EXPECT_TRUE(t.contains(PU(u"商品S11")));
    EXPECT_TRUE(t.contains(PU(u"〔以下余白〕")));
    Png(QStringLiteral("meisai"));
}

// The cover block's looks as they are read back from its labels: the
// title, the heading over the amounts, the design size of the rate text
// and the sizes the preparation sets.
TEST_F(InvoicePrint, TheCoverBlockTakesItsFontsAndSizes)
{
    std::unique_ptr<TFMQBPRSeikyuMeisai> f(TFMQBPR_001::Create<TFMQBPRSeikyuMeisai>(nullptr));
    TBilList_Rec R = Invoice(101);
    R.iKagami_FontSize = 10;
    f->Print_Junbi(R);
    EXPECT_EQ(f->lblSeikyuusyo->Font().Name, PU(u"ＭＳ ゴシック"));
    EXPECT_EQ(f->lblSeikyuusyo->Font().Size(), 22);
    EXPECT_EQ(f->LblKagamiMongon->Font().Size(), 7);
    EXPECT_EQ(f->LblKagamiMongon->Alignment(), TAlignment::taCenter);
    const struct {
        TssQRLabel* Label;
        int Size;
    } cases[] = {{f->lblKagamiMessage, 9},   {f->lblSeikyuubi, 9},      {f->lblAisatuHeader, 9},
                 {f->lblSyougou_Jisya1, 11}, {f->lblSyougou_Jisya2, 11}, {f->lblJuusyo1_Atena, 12},
                 {f->lblKeisyou_Ue, 12},     {f->lblTelNo_Atena, 12},    {f->lblZenkaiSeikyuu, 10},
                 {f->lblKakko_Mae02, 10},    {f->lblKonkaiSeikyuu, 10}};
    for (const auto& c : cases)
        EXPECT_EQ(c.Label->Font().Size(), c.Size) << c.Label->Name().toStdString();
}

// A goods line's rate is held in percent: with "備考欄の消費税率" the
// detailed invoice prints "消費税率： 10.0%" for a 10 % line read from its
// slip and "消費税率： 8.0%" for an 8 % one.
TEST_F(InvoicePrint, DetailedInvoiceMemoPrintsTheLinesTaxRateInPercent)
{
    AddCstm(101, 20, 0);
    InvoiceFixture::AddSlip(QStringLiteral("U1"), 1, 101,
                            {TInvLine{201, 1, 10000, 1000, 1000}, TInvLine{201, 1, 1000, 80, 800}});
    Engine(QStringLiteral("KOUSIN"));
    E->MakeBilList();
    ASSERT_EQ(E->BilList->Count(), 1);
    ASSERT_TRUE(E->MakeDenpyoList(0));
    TBilList_Rec R = E->BilRec(0);
    R.iIsPrt_MeisaiCmtx = 1;
    R.iKnd_Bil_Style = 2;
    E->bBilPrinting = true;
    E->bIsAllPrt = false;
    E->iPrtIdx = -1;
    E->iKbnPrint = IsSofu;
    E->BilPrtList->Clear();
    E->BilPrtList->Add(R);
    std::unique_ptr<TFMQBPRSeikyuMeisai> f(TFMQBPR_001::Create<TFMQBPRSeikyuMeisai>(nullptr));
    {
        TTestPdfPrint print(PdfPath);
        ASSERT_EQ(f->Execute(E.get(), Layout()), 0);
    }
    const QString lines = f->PrintedLines.join(QLatin1Char('\n'));
    for (const char16_t* rate : {u"消費税率： 10.0%", u"消費税率： 8.0%"})
        EXPECT_TRUE(lines.contains(PU(rate))) << lines.toStdString();
}

// The invoice-time tax line puts its date on the line the goods lines put
// theirs, the name's line; the brackets round an amount keep the design
// font whatever the style's font.
TEST_F(InvoicePrint, TheTaxLinesDateStandsOnTheGoodsNameLine)
{
    for (const int pos : {1, 2}) {
        SCOPED_TRACE(pos);
        HandEngine();
        TBilList_Rec R = Invoice(101, 2);
        R.KND_GOODS_NM_POS = pos;
        QBSetFixed(R.sSotoCmtx_Title, PU(u"消費税"));
        E->BilPrtList->Add(R);
        AddSlip(QStringLiteral("S1"), 2, 1000, {{1000, 1}});
        AddSlip(QStringLiteral("T1"), 2, 100, {{100, 1}});
        static_cast<TMeisaiList_Rec*>(E->MeisaiList->ItemPtr(1))->iTradeType = 290;
        std::unique_ptr<TFMQBPRSeikyuMeisai> f(TFMQBPR_001::Create<TFMQBPRSeikyuMeisai>(nullptr));
        {
            TTestPdfPrint print(PdfPath);
            ASSERT_EQ(f->Execute(E.get(), Layout()), 0);
        }
        QStringList dates;
        for (const QString& l : f->PrintedLines) {
            const QStringList c = l.split(QLatin1Char('|'));
            if (c.value(1) == QLatin1String("9") || c.value(1) == QLatin1String("11"))
                dates << c.value(1) + QLatin1Char(':') + c.value(6);
        }
        const QString d = QStringLiteral(" 4.10");
        const QString onName = pos == 1 ? d + QLatin1Char('/') : QLatin1Char('/') + d;
        EXPECT_EQ(dates, (QStringList{QStringLiteral("9:") + onName, QStringLiteral("11:") + onName}));
        // Only the labels of Tag 1 take the style's font.
        f->Change_FontName(QStringLiteral("StyleFont"));
        EXPECT_EQ(f->lblKingaku_Sita->Font().Name, QStringLiteral("StyleFont"));
        for (TssQRLabel* k : {f->LblKingakuMaeK, f->LblKingakuUsiroK})
            EXPECT_NE(k->Font().Name, QStringLiteral("StyleFont")) << k->Name().toStdString();
    }
}

// A covered customer's heading fills its line with asterisks from the end
// of the name to x = 757: the name and the asterisks measured in their own
// fonts, whatever the name's characters, the face and the style's size.
TEST_F(InvoicePrint, ACoveredCustomersHeadingIsFilledWithAsterisksToTheLinesEnd)
{
    struct TName {
        const char16_t *Name, *Branch;
        int Keisho;
    };
    const TName names[] = {{u"山田商事", u"", 1},
                           {u"ABC Trading 123", u"", 2},
                           {u"北海道物産", u"札幌支店", 2},
                           {u"Ｍ＆Ｋ 2nd Office", u"East 5", 4}};
    struct TStyle {
        int Size;
        const char16_t* Face;
    };
    for (const TStyle st : {TStyle{9, u"ＭＳ 明朝"}, TStyle{12, u"ＭＳ ゴシック"}}) {
        SCOPED_TRACE(st.Size);
        HandEngine();
        TBilList_Rec R = Invoice(101, 2);
        R.iOth_FontSize = st.Size;
        QBSetFixed(R.sBil_Font, PU(st.Face));
        R.iKndPrt_DenpyoKei = 3;
        E->BilPrtList->Add(R);
        int n = 0;
        for (const TName& nm : names) {
            const QString id = QStringLiteral("S%1").arg(++n);
            AddSlip(id, 2, 100, {{100, 1}});
            static_cast<TDenpyoList_Rec*>(E->DenpyoList->ItemPtr(n - 1))->iCstmCD = 200 + n;
            TKotokuList_Rec K;
            K.iCstmCD = 200 + n;
            QBSetFixed(K.sCstmNM, PU(nm.Name));
            QBSetFixed(K.sBranchNM, PU(nm.Branch));
            K.iKndKeisho = nm.Keisho;
            E->KotokuList->Add(K);
        }
        std::unique_ptr<TFMQBPRSeikyuMeisai> f(TFMQBPR_001::Create<TFMQBPRSeikyuMeisai>(nullptr));
        struct TSeen {
            QString Name, Fill;
            int NameEnd, FillLeft, FillRight, Star;
        };
        QList<TSeen> seen;
        const auto design = [](TssQRLabel* L) { return int(std::lround(L->Size()->NativeValue(1) * 96 / 254)); };
        const auto width = [](TssQRLabel* L, const QString& T) { return ssQRLogTextWidth(TssQRLogFont{L->Font()}, T); };
        const auto before = f->ssQRBand3->BeforePrint;
        f->ssQRBand3->BeforePrint = [&](TssQRCustomBand* B, bool& P) {
            before(B, P);
            if (f->lblNouhinbi->Caption() != QLatin1String("***********"))
                return;
            TssQRLabel *name = f->lblSyouhinMei_Ue, *fill = f->LblKotoSyogo;
            EXPECT_EQ(name->Font().Size(), st.Size);
            EXPECT_EQ(fill->Font().Size(), st.Size);
            seen << TSeen{name->Caption(), fill->Caption(), design(name) + width(name, name->Caption()), design(fill),
                          design(fill) + width(fill, fill->Caption()), width(fill, QStringLiteral("*"))};
        };
        {
            TTestPdfPrint print(PdfPath);
            ASSERT_EQ(f->Execute(E.get(), Layout()), 0);
        }
        ASSERT_EQ(seen.size(), int(std::size(names)));
        for (const TSeen& s : seen) {
            SCOPED_TRACE(s.Name.toStdString());
            EXPECT_FALSE(s.Fill.isEmpty());
            EXPECT_EQ(s.Fill, QString(s.Fill.size(), QLatin1Char('*')));
            EXPECT_GE(s.FillLeft, s.NameEnd);
            EXPECT_LE(s.FillRight, 757);
            EXPECT_GT(s.FillRight, 757 - s.Star - 2);
        }
    }
}

// The goods line's unit keeps the band's design size of 9 pt whatever the
// style's line sizes; the tax mark beside it is the one smaller label.
TEST_F(InvoicePrint, TheUnitPrintsAtTheBandsDesignSize)
{
    for (const int size : {7, 10}) {
        SCOPED_TRACE(size);
        HandEngine();
        TBilList_Rec R = Invoice(101, 2);
        R.iOth_FontSize = R.iNum_FontSize = R.iMeisaiOtln_FontSize = size;
        R.iIsPrt_UtiSoto = 1;
        E->BilPrtList->Add(R);
        AddSlip(QStringLiteral("S1"), 2, 1000, {{1000, 1}});
        auto* M = static_cast<TMeisaiList_Rec*>(E->MeisaiList->ItemPtr(0));
        QBSetFixed(M->sGoodsUnit, PU(u"個"));
        M->iKndKazei = 1;
        std::unique_ptr<TFMQBPRSeikyuMeisai> f(TFMQBPR_001::Create<TFMQBPRSeikyuMeisai>(nullptr));
        QList<std::pair<QString, int>> seen;
        const auto before = f->ssQRBand3->BeforePrint;
        f->ssQRBand3->BeforePrint = [&](TssQRCustomBand* B, bool& P) {
            before(B, P);
            for (TssQRLabel* l : {f->lblTan_i, f->lblTanka_Zei})
                if (!l->Caption().isEmpty())
                    seen << std::pair{l->Caption(), l->Font().Size()};
        };
        {
            TTestPdfPrint print(PdfPath);
            ASSERT_EQ(f->Execute(E.get(), Layout()), 0);
        }
        EXPECT_EQ(seen, (QList<std::pair<QString, int>>{{PU(u"個"), 9}, {PU(u"外税"), 7}}));
    }
}

TEST_F(InvoicePrint, TotalsInvoiceGivesOneLinePerSlipAndMarksNonTaxableSlips)
{
    HandEngine();
    E->BilPrtList->Add(Invoice(101, 3));
    AddSlip(QStringLiteral("S1"), 2, 600, {{100, 1}, {200, 1}, {300, 1}});
    AddSlip(QStringLiteral("S2"), 2, 300, {{100, 3}, {200, 3}});
    std::unique_ptr<TFMQBPRSeikyuGoukei> f(TFMQBPR_001::Create<TFMQBPRSeikyuGoukei>(nullptr));
    {
        TTestPdfPrint print(PdfPath);
        ASSERT_EQ(f->Execute(E.get(), Layout()), 0);
    }
    ASSERT_EQ(f->PrintedLines.size(), 3) << f->PrintedLines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(f->PrintedLines[0].startsWith(QStringLiteral("1|1|")));
    EXPECT_TRUE(f->PrintedLines[0].contains(QStringLiteral("|600|")));
    EXPECT_TRUE(f->PrintedLines[1].contains(PU(u"|非課税|"))) << f->PrintedLines[1].toStdString();
    EXPECT_TRUE(TestPdfText(PdfPath).contains(PU(u"非課税")));
    Png(QStringLiteral("goukei"));
}

TEST_F(InvoicePrint, PlainPaperGetsTheFormDrawingAndTheFullTitle)
{
    HandEngine();
    E->BilPrtList->Add(Invoice(101, 3));
    AddSlip(QStringLiteral("S1"), 2, 600, {{600, 1}});
    std::unique_ptr<TFMQBPRSeikyuGoukei> f(TFMQBPR_001::Create<TFMQBPRSeikyuGoukei>(nullptr));
    {
        TTestPdfPrint print(PdfPath);
        ASSERT_EQ(f->Execute(E.get(), Layout(1)), 0);
    }
    const QString ovl = f->qimgSeikyuu_Kagami->MonochromePrintOverlay();
    ASSERT_TRUE(QFile::exists(ovl)) << ovl.toStdString();
    QPicture pic;
    ASSERT_TRUE(pic.load(ovl));
    EXPECT_EQ(pic.boundingRect(), OverlaySheetFrame());
    // No box about a missing drawing; the full title prints.
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(f->PageTitles, QStringList{PU(u" 請   求   書|/No.001")});
    Png(QStringLiteral("goukei_plain"));
}

// A layout printing its overlay in colour takes the shared road of coloured
// overlays (the report monochrome in that colour with its colour change on,
// the form's drawing imitating it) and its headings print in that colour;
// in black, or on pre-printed paper, neither happens.
TEST_F(InvoicePrint, AColouredOverlayRecoloursTheFormAndItsHeadings)
{
    OverlayColourCalls overlay;
    QList<OverlayColourCalls::Call>& calls = overlay.Calls;
    const TColor blue = TColor(0xFF0000);
    const struct {
        const char* Name;
        int Overlay, Colour;
        bool Coloured;
    } cases[] = {
        {"plain paper in colour", 1, 1, true},
        {"plain paper in black", 1, 0, false},
        {"pre-printed paper", 0, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        calls.clear();
        HandEngine();
        E->BilPrtList->Add(Invoice(101, 2));
        AddSlip(QStringLiteral("S1"), 2, 600, {{600, 1}});
        TLayoutRec L = Layout(c.Overlay);
        L.IS_COLOR_OVL = c.Colour;
        L.OVL_COLOR = int(blue);
        std::unique_ptr<TFMQBPRSeikyuMeisai> f(TFMQBPR_001::Create<TFMQBPRSeikyuMeisai>(nullptr));
        {
            TTestPdfPrint print(PdfPath);
            ASSERT_EQ(f->Execute(E.get(), L), 0);
        }
        ASSERT_EQ(calls.size(), c.Coloured ? 1 : 0);
        if (c.Coloured) {
            EXPECT_EQ(calls[0].Report, static_cast<TObject*>(f.get()));
            EXPECT_TRUE(calls[0].Printable) << "the form's drawing imitates the colour";
            EXPECT_EQ(calls[0].Colour, blue);
        }
        for (TssQRLabel* l : {f->LblKagamiMongon, f->LblMeisaiNouhin, f->LblMeisaiSyohin})
            EXPECT_EQ(l->Font().Color, c.Coloured ? blue : clBlack) << l->Name().toStdString();
    }
}

// The addressee's postal code prints in full-width characters after the
// postal mark whenever the style prints the mark, an empty code included.
TEST_F(InvoicePrint, TheAddresseesPostalCodeFollowsThePostalMark)
{
    std::unique_ptr<TFMQBPRSeikyuMeisai> f(TFMQBPR_001::Create<TFMQBPRSeikyuMeisai>(nullptr));
    const struct {
        const char* Code;
        int Mark;
        const char16_t* Text;
    } cases[] = {
        {"100-0001", 1, u"〒１００－０００１"},
        {"100-0001", 0, u"１００－０００１"},
        {"", 1, u"〒"},
        {"", 0, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Code) + " mark " + std::to_string(c.Mark));
        TBilList_Rec R = Invoice(101);
        R.iIsPrt_PostMark = c.Mark;
        QBSetFixed(R.sPostCD, QString::fromLatin1(c.Code));
        f->PrintKagami(R);
        EXPECT_EQ(f->lblYuubin_Atena->Caption(), PU(c.Text));
    }
}

// The account line prints whatever the bank's name: a bank row without a
// name but with an account still shows its account, and its number and
// name stay blank.
TEST_F(InvoicePrint, AnAccountLinePrintsAlsoForABankWithoutAName)
{
    std::unique_ptr<TFMQBPRSeikyuMeisai> f(TFMQBPR_001::Create<TFMQBPRSeikyuMeisai>(nullptr));
    TBilList_Rec R = Invoice(101);
    R.iIsPrt_Koza = 1;
    QBSetFixed(R.sBankNM1, QString());
    QBSetFixed(R.sYokinNM1, QStringLiteral("普通"));
    QBSetFixed(R.sKozaNo1, QStringLiteral("1234567"));
    QBSetFixed(R.sBankNM2, QStringLiteral("二番銀行"));
    QBSetFixed(R.sYokinNM2, QStringLiteral("当座"));
    QBSetFixed(R.sKozaNo2, QStringLiteral("7654321"));
    f->PrintKagami(R);
    EXPECT_EQ(f->lblKouza[0]->Caption(), QStringLiteral("普通  1234567"));
    EXPECT_TRUE(f->lblGinkouMei[0]->Caption().isEmpty());
    EXPECT_TRUE(f->lblGinkoNo[0]->Caption().isEmpty());
    EXPECT_EQ(f->lblKouza[1]->Caption(), QStringLiteral("当座  7654321"));
    EXPECT_EQ(f->lblGinkouMei[1]->Caption(), QStringLiteral("二番銀行"));
}

// The program's own copy of a form drawing follows the program: a copy an
// earlier version recorded in the same frame (with smaller headings, say)
// is recorded again, and a copy that holds this version's drawing is left
// as it is.
TEST_F(InvoicePrint, AnOwnFormDrawingOfAnEarlierVersionIsRecordedAgain)
{
    QTemporaryDir noInstalled;
    TFMQBPR_021::SetOverlayFolder(noInstalled.path());
    auto bytes = [](const QString& F) {
        QFile f(F);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    auto inode = [](const QString& F) {
        struct stat st {};
        return ::stat(QFile::encodeName(F).constData(), &st) == 0 ? qint64(st.st_ino) : qint64(-1);
    };
    const QString own = SeikyuOverlayFile(QStringLiteral("SEIMEI.EMF"));
    ASSERT_FALSE(own.isEmpty());
    const QByteArray current = bytes(own);
    ASSERT_FALSE(current.isEmpty());
    const qint64 first = inode(own);
    EXPECT_EQ(SeikyuOverlayFile(QStringLiteral("SEIMEI.EMF")), own);
    EXPECT_EQ(inode(own), first) << "a copy of this version's drawing is not written again";
    // An earlier version's drawing in the sheet frame.
    ASSERT_TRUE(RecordOverlay(own, [](QPainter& P) {
        P.setPen(QPen(Qt::black, 1));
        P.drawText(QPoint(100, 100), QStringLiteral("前回御請求額"));
        return true;
    }));
    ASSERT_NE(bytes(own), current);
    EXPECT_EQ(SeikyuOverlayFile(QStringLiteral("SEIMEI.EMF")), own);
    EXPECT_EQ(bytes(own), current);
    TFMQBPR_021::SetOverlayFolder(QString());
}

// The drawing of the form shows on plain paper (the ruled frames of the
// amounts row and of the lines) and stays away from pre-printed paper.
TEST_F(InvoicePrint, PlainPaperPrintsTheRuledFormDrawing)
{
    struct Case {
        const char* Name;
        int Style;
    };
    for (const Case c : {Case{"meisai", 2}, Case{"goukei", 3}, Case{"kagami", 1}}) {
        SCOPED_TRACE(c.Name);
        for (const int overlay : {1, 0}) {
            HandEngine();
            E->BilPrtList->Add(Invoice(101, c.Style));
            AddSlip(QStringLiteral("S1"), 2, 600, {{600, 1}});
            {
                TTestPdfPrint print(PdfPath);
                if (c.Style == 1) {
                    std::unique_ptr<TFMQBPRSeikyukagami> f(TFMQBPR_001::Create<TFMQBPRSeikyukagami>(nullptr));
                    ASSERT_EQ(f->Execute(E.get(), Layout(overlay), true), 0);
                } else if (c.Style == 2) {
                    std::unique_ptr<TFMQBPRSeikyuMeisai> f(TFMQBPR_001::Create<TFMQBPRSeikyuMeisai>(nullptr));
                    ASSERT_EQ(f->Execute(E.get(), Layout(overlay)), 0);
                } else {
                    std::unique_ptr<TFMQBPRSeikyuGoukei> f(TFMQBPR_001::Create<TFMQBPRSeikyuGoukei>(nullptr));
                    ASSERT_EQ(f->Execute(E.get(), Layout(overlay)), 0);
                }
            }
            const int rules =
                TestRuledRows(Png(QStringLiteral("%1_rules%2").arg(QLatin1String(c.Name)).arg(overlay)));
            if (overlay == 1)
                EXPECT_GE(rules, 4);
            else
                EXPECT_EQ(rules, 0);
        }
    }
}

// Both line invoices on plain paper, as a filled-in style gives them: the
// issuer and every column heading named, and no printed text crossed by a
// rule of the form.
TEST_F(InvoicePrint, PlainPaperFormsNameTheIssuerAndKeepTextsOffTheRules)
{
    for (const int style : {2, 3}) {
        SCOPED_TRACE(style);
        HandEngine();
        TBilList_Rec R = Invoice(101, style);
        R.iIsPrt_SlipNo = 1;
        R.iIsPrt_TradeNM = 1;
        R.iIsPrt_TelNo = 1;
        R.iIsPrt_PostMark = 1;
        R.iKndPrt_DenpyoKei = 1;
        R.KND_GOODS_NM_POS = 1;
        QBSetFixed(R.sPostCD, QStringLiteral("100-0001"));
        QBSetFixed(R.sAddress1, PU(u"東京都千代田区千代田１－１"));
        QBSetFixed(R.sSotoCmtx_Title, PU(u"消費税"));
        // The style as "基本情報から複写" and the usual headings fill it in.
        QBSetFixed(R.sShogo1, PU(u"請求元商事株式会社"));
        QBSetFixed(R.sJisPostCD, QStringLiteral("100-0002"));
        QBSetFixed(R.sDlvYMD_Title, PU(u"日付"));
        QBSetFixed(R.sGoodsNM_Title, PU(u"品名"));
        QBSetFixed(R.sOkaiage_Title, PU(u"御買上額"));
        E->BilPrtList->Add(R);
        AddSlip(QStringLiteral("S1"), 2, 10560, {{9600, 1}});
        auto& line = *static_cast<TMeisaiList_Rec*>(E->MeisaiList->ItemPtr(0));
        line.cTrdSu = Currency(8);
        line.cTrdPrc1 = Currency(1200);
        QBSetFixed(line.sGoodsUnit, PU(u"冊"));
        auto& slip = *static_cast<TDenpyoList_Rec*>(E->DenpyoList->ItemPtr(0));
        QBSetFixed(slip.sSlipNo, QStringLiteral("000123"));
        {
            TTestPdfPrint print(PdfPath);
            if (style == 2) {
                std::unique_ptr<TFMQBPRSeikyuMeisai> f(TFMQBPR_001::Create<TFMQBPRSeikyuMeisai>(nullptr));
                ASSERT_EQ(f->Execute(E.get(), Layout(1)), 0);
            } else {
                std::unique_ptr<TFMQBPRSeikyuGoukei> f(TFMQBPR_001::Create<TFMQBPRSeikyuGoukei>(nullptr));
                ASSERT_EQ(f->Execute(E.get(), Layout(1)), 0);
            }
        }
        Png(QStringLiteral("plain_%1").arg(style));
        const QString t = TestPdfText(PdfPath, 1);
        EXPECT_TRUE(t.contains(PU(u"請求元商事株式会社"))) << t.toStdString();
        EXPECT_TRUE(t.contains(PU(u"〒"))) << t.toStdString();
        for (const char16_t* heading : {u"日付", style == 2 ? u"品名" : u"御買上額"})
            EXPECT_TRUE(t.contains(PU(heading))) << QString::fromUtf16(heading).toStdString();
        EXPECT_FALSE(TestPdfWords(PdfPath, 1).isEmpty());
        const QStringList crossed = TestPdfWordsOnRules(PdfPath, 1, 2);
        EXPECT_TRUE(crossed.isEmpty()) << crossed.join(QLatin1Char('\n')).toStdString();

        // The form's own headings print at the size of the headings the
        // document prints (date, goods name).
        const QList<TTestPdfWord> words = TestPdfWords(PdfPath, 1);
        auto word = [&words](const char16_t* Text) {
            for (const TTestPdfWord& w : words)
                if (w.Text == PU(Text))
                    return w.Box;
            return QRectF();
        };
        const QRectF date = word(u"日付"), amounts = word(u"前回御請求額");
        ASSERT_GT(date.height(), 0.0) << t.toStdString();
        for (const char16_t* heading : {u"前回御請求額", u"今回御請求額", u"備考"})
            EXPECT_GE(word(heading).height(), 0.9 * date.height()) << QString::fromUtf16(heading).toStdString();
        if (style == 2) {
            for (const char16_t* heading : {u"数量", u"単価", u"金額"})
                EXPECT_GE(word(heading).height(), 0.9 * date.height()) << QString::fromUtf16(heading).toStdString();
        }

        // The amounts row's figures keep clear of their boxes' rules by
        // more than a hairline.
        QStringList near;
        for (const QString& w : TestPdfWordsOnRules(PdfPath, 1, 6)) {
            const int y = w.section(QLatin1Char(','), -1).chopped(1).toInt();
            if (y > amounts.bottom() && y < date.top() - date.height())
                near << w;
        }
        EXPECT_TRUE(near.isEmpty()) << near.join(QLatin1Char('\n')).toStdString();

        // Nothing above the amounts row reaches past its frame's right
        // rule (the rightmost dark pixel on the headings' line).
        const QImage page(Png(QStringLiteral("frame_%1").arg(style)));
        ASSERT_FALSE(page.isNull());
        const double scale = page.width() / 827.0; // the sheet at 100 dpi
        const int row = int(amounts.center().y() * scale);
        int right = -1;
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, row)) < 160)
                right = x;
        ASSERT_GT(right, 0);
        for (const TTestPdfWord& w : words) {
            if (w.Box.bottom() < amounts.top()) {
                EXPECT_LE(w.Box.right() * scale, right) << w.Text.toStdString();
            }
        }
    }
}

// The cover invoice: one record per printed copy, two records to a sheet,
// the amounts block filled on every cover from the invoice's own amounts.
TEST_F(InvoicePrint, CoverInvoicePrintsTwoCopiesToASheetWithTheirAmounts)
{
    auto cover = [this](int Cd, int Pages) {
        TBilList_Rec R = Invoice(Cd, 1);
        R.cBilGakOld = Currency(1000 * Cd);
        R.cRcvGak = Currency(300);
        R.cUrGak = R.cUrGak2 = Currency(500 + Cd);
        R.cUrNmGak = R.cUrNmGak2 = Currency(50);
        R.cCmtxGakSoto = R.cCmtxGakSoto2 = Currency(45);
        R.cBilGakNew = R.cBilGakOld - R.cRcvGak + R.cUrGak2 - R.cUrNmGak2 + R.cCmtxGakSoto2;
        R.iIsPrt_Maisu = 1;
        R.iDlv_Page = Pages;
        QBSetFixed(R.sKAGAMI_Title, PU(u"毎度ありがとうございます"));
        return R;
    };
    struct Case {
        const char* Name;
        TKbnPrint Kind;
        bool WithHikae;
        int Overlay;
        QStringList Records; // title|code|message block height
        int Pages;
    };
    const QString sofu = PU(u" 請   求   書"), hikae = PU(u" 請   求   書 (控)"), mark = PU(u"              (控)");
    const QString c1 = PU(u"ｺｰﾄﾞ000101"), c2 = PU(u"ｺｰﾄﾞ000102");
    auto rec = [](const QString& T, const QString& C, int H) { return QStringLiteral("%1|%2|%3").arg(T, C).arg(H); };
    const std::vector<Case> cases = {
        {"sent and office copy, plain paper", IsSofu, true, 1,
         {rec(sofu, c1, 162), rec(hikae, c1, 162), rec(sofu, c2, 162), rec(hikae, c2, 162)}, 2},
        {"sent and office copy, pre-printed", IsSofu, true, 0,
         {rec(QString(), c1, 162), rec(mark, c1, 145), rec(QString(), c2, 162), rec(mark, c2, 145)}, 2},
        {"sent copies only", IsSofu, false, 1, {rec(sofu, c1, 162), rec(sofu, c2, 162)}, 1},
        {"office copies alone", IsHikaeOnly, false, 1, {rec(hikae, c1, 162), rec(hikae, c2, 162)}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        HandEngine(c.Kind);
        E->BilPrtList->Add(cover(101, 47));
        E->BilPrtList->Add(cover(102, 58));
        std::unique_ptr<TFMQBPRSeikyukagami> f(TFMQBPR_001::Create<TFMQBPRSeikyukagami>(nullptr));
        {
            TTestPdfPrint print(PdfPath);
            ASSERT_EQ(f->Execute(E.get(), Layout(c.Overlay), c.WithHikae), 0);
        }
        EXPECT_EQ(f->PrintedRecords, c.Records);
        ASSERT_EQ(TestPdfPages(PdfPath), c.Pages);
        // The first invoice's amounts: previous 101,000, receipts 300,
        // carried 100,700, sales 601 less 50 returns is 551, tax 45, this
        // period 596, invoice 101,296; its separate-sheet count 47.
        const QString p1 = TestPdfText(PdfPath, 1);
        for (const char* v : {"101,000", "100,700", "601", "551", "596", "101,296", "47"})
            EXPECT_TRUE(p1.contains(QLatin1String(v))) << v << "\n" << p1.toStdString();
        EXPECT_EQ(p1.count(QStringLiteral("101,296")), c.WithHikae ? 2 : 1);
        // (the PDF's text turns the half-width "ｺｰﾄﾞ" into full width)
        EXPECT_EQ(p1.count(QStringLiteral("000101")), c.WithHikae ? 2 : 1);
        EXPECT_EQ(p1.contains(QStringLiteral("000102")), !c.WithHikae) << p1.toStdString();
        // The heading over the amounts prints with the form only.
        EXPECT_EQ(p1.contains(PU(u"毎度ありがとうございます")), c.Overlay == 1);
        const QString last = TestPdfText(PdfPath, c.Pages);
        EXPECT_TRUE(last.contains(QStringLiteral("102,297"))) << last.toStdString();
        EXPECT_TRUE(last.contains(QStringLiteral("58")));
    }
    Png(QStringLiteral("kagami"));
}

// The list of staff groups of N1 and N2 invoices for keeping, by staff.
class InvoiceList : public InvoicePrint {
protected:
    std::unique_ptr<TFMQBPRSeikyuIchiran> Print(int N1, int N2)
    {
        Exec(QStringLiteral("DELETE FROM QB_PRTSTYLE WHERE REC_NO = 0"));
        Exec(QStringLiteral("INSERT INTO QB_PRTSTYLE (REC_NO, IS_BIL_PRT_TANTO_HOZON) VALUES (0, 1)"));
        Engine();
        E->iKbnPrtList = IsHozon;
        E->iPrtOrder = IsTantCD;
        for (int i = 0; i < N1 + N2; ++i) {
            TBilList_Rec R = Invoice(1000 + i);
            R.iTantoCD = i < N1 ? 1 : 2;
            QBSetFixed(R.sTantoNM, i < N1 ? PU(u"一郎") : PU(u"二郎"));
            R.iIsYuko = 1;
            E->BilList->Add(R);
        }
        std::unique_ptr<TFMQBPRSeikyuIchiran> f(TFMQBPR_001::Create<TFMQBPRSeikyuIchiran>(nullptr));
        TTestPdfPrint print(PdfPath);
        EXPECT_EQ(f->Execute(E.get()), 0);
        return f;
    }
    static int PageOf(const QStringList& Rows, const QString& Name, int Nth = 0)
    {
        for (const QString& r : Rows) {
            const QStringList p = r.split(QLatin1Char('|'));
            if (p.value(2) == Name && Nth-- == 0)
                return p.value(0).toInt();
        }
        return -1;
    }
};

TEST_F(InvoiceList, AStaffGroupOf29EndsWithItsSubtotalOnRow30)
{
    const auto f = Print(29, 2);
    const QString sub = PU(u"小  計");
    EXPECT_EQ(PageOf(f->PrintedRows, sub, 0), 1);
    EXPECT_EQ(PageOf(f->PrintedRows, sub, 1), 2);
    EXPECT_EQ(PageOf(f->PrintedRows, PU(u"合  計")), 2);
    // The second group starts its numbering at 1 on page 2 under its staff.
    EXPECT_EQ(TestPdfPages(PdfPath), 2);
    EXPECT_TRUE(f->PageHeads.last().contains(PU(u"二郎"))) << f->PageHeads.join(QLatin1Char('\n')).toStdString();
    Png(QStringLiteral("list29"));
}

// The list for keeping is dated with the working date, not with the date
// of the latest posted slip.
TEST_F(InvoiceList, TheListForKeepingIsDatedWithTheWorkingDate)
{
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET LAST_PROC_YMD = 20240415"));
    DM_CTRLINFO->Refresh();
    const int work = TLK_EXEINFO.WorkYmd;
    TLK_EXEINFO.WorkYmd = 20240521;
    const auto f = Print(2, 0);
    EXPECT_EQ(f->qlaDate->Caption(), DMQB_MASTER->LinkDayDispYMD(20240521));
    EXPECT_NE(f->qlaDate->Caption(), DMQB_MASTER->LinkDayDispYMD(20240415));
    TLK_EXEINFO.WorkYmd = work;
}

TEST_F(InvoiceList, AStaffGroupOf30PutsItsSubtotalOnTheNextPage)
{
    const auto f = Print(30, 2);
    const QString sub = PU(u"小  計");
    EXPECT_EQ(PageOf(f->PrintedRows, sub, 0), 2);
    // ... and the next staff member starts a page of his own.
    EXPECT_EQ(PageOf(f->PrintedRows, sub, 1), 3);
    EXPECT_EQ(TestPdfPages(PdfPath), 3);
}

// ---- designed layouts ----

QByteArray InvoiceLayoutXml()
{
    QString x = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Layout>"
                               "<FormDef><FormVersion>20240101</FormVersion></FormDef>"
                               "<QrepGr><Qrep><Units>MM</Units><PaperSize>A4</PaperSize>"
                               "<Orientation>poPortrait</Orientation><TopMargin>10.0</TopMargin>"
                               "<LeftMargin>10.0</LeftMargin><RightMargin>10.0</RightMargin><Length>297.0</Length>"
                               "<Width>210.0</Width></Qrep></QrepGr>"
                               "<FontGr><Font><FontID>0</FontID><Name>ＭＳ ゴシック</Name><Size>10</Size></Font></FontGr>"
                               "<BandGr><Band><Name>bndPageHeader</Name><SizeHeight>30.0</SizeHeight></Band>"
                               "<Band><Name>bndDetail</Name><SizeHeight>8.0</SizeHeight></Band>"
                               "<Band><Name>bndPageFooter</Name><SizeHeight>20.0</SizeHeight></Band>"
                               "<DetailBandGr><Band><BandID>1</BandID><Name>BND_BM_URI_MEI</Name></Band>"
                               "<Band><BandID>2</BandID><Name>BND_BM_IKA_YOHAKU</Name></Band></DetailBandGr></BandGr>"
                               "<ShapeGr></ShapeGr><LabelGr>");
    auto lbl = [&x](const char* Name, const char* Parent, const char* Data, const char* More) {
        x += QStringLiteral("<Label><Name>%1</Name><Parent>%2</Parent><SizeLeft>10</SizeLeft><SizeTop>1</SizeTop>"
                            "<SizeWidth>60</SizeWidth><SizeHeight>6</SizeHeight><FontID>0</FontID>"
                            "<DataName>%3</DataName>%4</Label>")
                 .arg(QLatin1String(Name), QLatin1String(Parent), QLatin1String(Data), QString::fromUtf8(More));
    };
    lbl("lbName", "rbPageHeader", "BL_BIL_CSTM_NM", "");
    lbl("lbTitle", "rbPageHeader", "BL_TITLE", "");
    lbl("lbPage", "rbPageHeader", "NOW_PAGE", "");
    lbl("lbSent", "rbPageHeader", "BL_KAGAMI_TITLE", "<LinkDoc>DOC_SEIKYU</LinkDoc>");
    lbl("lbGoods", "rbDetail", "UM_GOODS_NM", "<BandID>1</BandID>");
    lbl("lbRest", "rbDetail", "", "<BandID>2</BandID>");
    x += QStringLiteral("</LabelGr></Layout>");
    return x.toUtf8();
}

class InvoiceDom : public InvoicePrint {
protected:
    void AddLayout(int Seq, int Lines, int WithSofu = 0, int PrtOrder = 0, int Dot = 0)
    {
        Exec(QStringLiteral("DELETE FROM QB_PRLAYOUT WHERE LAYOUT_SEQ = :S"), {Seq});
        Exec(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, KND_LAYOUT, LAYOUT_NM, LAYOUT_XML, IS_DOT, "
                            "IS_VRM_FORM, DSP_ORDER, IS_AVAILABLE, CNT_LINES, KND_PRT_ORDER, IS_PRT_HIKAE_WITH_SOFU) "
                            "VALUES (:S, 2, '自作請求書', :X, :D, 0, 5, 1, :C, :K, :W)"),
             {Seq, InvoiceLayoutXml(), Dot, Lines, PrtOrder, WithSofu});
    }
    static int Count(const QDomNode& N, const QString& Tag) { return N.toElement().elementsByTagName(Tag).count(); }
};

// The plain data names of the slip date, slip number, slip amount, trade
// name and goods code follow their print conditions as their numbered
// variants do: a control bound to one of them prints nothing where the
// condition says so, and its value where it holds.
TEST_F(InvoiceDom, PlainDataNamesFollowTheirPrintConditions)
{
    Engine();
    TfmQBMkSeikyuDom d(E.get());
    auto reset = [&d] {
        d.BRec = TBilList_Rec();
        d.DRec = TDenpyoList_Rec();
        d.MRec = TMeisaiList_Rec();
        d.dtRec = TfmQBMkSeikyuDom::TBilDetailRec();
        d.PrtInfo.IS_VRM_FORM = 0;
        d.DRec.iTradeYMD = 20240410;
        QBSetFixed(d.DRec.sSlipNo, QStringLiteral("000123"));
        d.DRec.cTrdGak = Currency(5000);
        QBSetFixed(d.MRec.DSP_NM, PU(u"掛売上"));
        QBSetFixed(d.MRec.sInpGoodsCD, QStringLiteral("G001"));
        d.MRec.iMeisaiNO = 1;
        d.BRec.iIsPrt_SlipNo = 1;
        d.BRec.iIsPrt_TradeNM = 1;
        d.BRec.iIsPrt_GoodsCD = 1;
        d.BRec.iKnd_Bil_Style = 2;
    };
    const struct {
        const char* Name;
        const char* Case;
        std::function<void()> Off;
    } cases[] = {
        {"UD_TRD_YMD", "a later line of the slip", [&d] { d.MRec.iMeisaiNO = 2; }},
        {"UD_SLIP_NO", "a later line of the slip", [&d] { d.MRec.iMeisaiNO = 2; }},
        {"UD_SLIP_NO", "slip numbers not printed", [&d] { d.PrtInfo.IS_VRM_FORM = 1; d.BRec.iIsPrt_SlipNo = 0; }},
        {"BL_TRADE_NM", "a zero line under zero suppression",
         [&d] { d.BRec.iIs_ZeroSup = 1; d.MRec.cTrdGak = Currency(); }},
        {"UM_GOODS_CD", "goods codes not printed", [&d] { d.PrtInfo.IS_VRM_FORM = 1; d.BRec.iIsPrt_GoodsCD = 0; }},
        {"UD_TRD_GAK", "slip totals of placement 3 without taxable lines", [&d] { d.BRec.iKnd_Bil_Style = 3; }},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.Name);
        reset();
        if (name == QLatin1String("BL_TRADE_NM"))
            d.MRec.cTrdGak = Currency(100);
        EXPECT_FALSE(d.GetItemValue(name).isEmpty()) << c.Name << " prints where its condition holds";
        reset();
        c.Off();
        EXPECT_EQ(d.GetItemValue(name), QString()) << c.Name << ": " << c.Case;
    }
}

TEST_F(InvoiceDom, TenLinesAtFourALineGiveThreePagesEndedByTheBlankFill)
{
    AddLayout(31, 4);
    HandEngine();
    E->BilPrtList->Add(Invoice(101));
    AddSlip(QStringLiteral("S1"), 2, 1000, QList<std::pair<double, int>>(10, {100, 1}));
    TfmQBMkSeikyuDom dom(E.get());
    const QDomDocument d = dom.BuildDocument(31, false, E.get());
    const QDomElement doc = d.documentElement().firstChildElement(QStringLiteral("DocGr")).firstChildElement();
    EXPECT_EQ(Count(doc, QStringLiteral("Page")), 3);
    EXPECT_EQ(Count(doc, QStringLiteral("Band")), 11);
    EXPECT_EQ(dom.F_TotalPage, 3);
    const QDomNodeList bands = doc.elementsByTagName(QStringLiteral("Band"));
    EXPECT_EQ(bands.at(10).firstChildElement(QStringLiteral("BandID")).text(), QStringLiteral("2"));
    // The goods name of the second line stands on its band.
    EXPECT_TRUE(bands.at(1).toElement().text().contains(PU(u"商品S12")));
}

TEST_F(InvoiceDom, SentAndOfficeCopiesPackIntoOneDocumentEach)
{
    AddLayout(32, 4, 1, 1);
    HandEngine();
    E->BilPrtList->Add(Invoice(101));
    E->BilPrtList->Add(Invoice(102));
    AddSlip(QStringLiteral("S1"), 2, 1000, {{100, 1}});
    {
        TfmQBMkSeikyuDom dom(E.get());
        // Without packing: 2n documents, the sent copies first.
        Exec(QStringLiteral("UPDATE QB_PRLAYOUT SET KND_PRT_ORDER = 0 WHERE LAYOUT_SEQ = 32"));
        const QDomDocument d = dom.BuildDocument(32, true, E.get());
        EXPECT_EQ(Count(d.documentElement(), QStringLiteral("Doc")), 4);
    }
    Exec(QStringLiteral("UPDATE QB_PRLAYOUT SET KND_PRT_ORDER = 1 WHERE LAYOUT_SEQ = 32"));
    TfmQBMkSeikyuDom dom(E.get());
    const QDomDocument d = dom.BuildDocument(32, true, E.get());
    EXPECT_EQ(dom.FPackDocCnt, 2);
    const QDomElement docGr = d.documentElement().firstChildElement(QStringLiteral("DocGr"));
    ASSERT_EQ(Count(docGr, QStringLiteral("Doc")), 2);
    const QDomNodeList pages = docGr.firstChildElement().elementsByTagName(QStringLiteral("Page"));
    ASSERT_EQ(pages.count(), 2);
    // Sent copy, then office copy of the same invoice; the document values
    // travel with each page.
    EXPECT_TRUE(pages.at(0).toElement().text().contains(QStringLiteral("請求先101")));
    EXPECT_FALSE(pages.at(0).toElement().text().contains(PU(u"（控）")));
    EXPECT_TRUE(pages.at(1).toElement().text().contains(PU(u"（控）")));
    EXPECT_TRUE(pages.at(1).toElement().text().contains(QStringLiteral("請求先101")));
}

TEST_F(InvoiceDom, ALayoutWithoutLineCountEndsWithTheErrorBox)
{
    AddLayout(33, 0);
    HandEngine();
    E->BilPrtList->Add(Invoice(101));
    AddSlip(QStringLiteral("S1"), 2, 1000, {{100, 1}});
    TfmQBMkSeikyuDom dom(E.get());
    int code = 0;
    const auto old = SetMessageDialogHook([&code](const TQBMessageRequest& R) {
        code = R.ErrorCode;
        return dmrOk;
    });
    EXPECT_EQ(dom.Execute(33, 0, false, E.get(), nullptr, TQrpInfoRec()), 3);
    SetMessageDialogHook(old);
    EXPECT_EQ(code, 325);
}

// A layout row that cannot be read is not the layout's fault: the failure
// goes on to the print run, which reports it, and no error box 325 is shown.
TEST_F(InvoiceDom, ALayoutRowThatCannotBeReadGoesToThePrintRun)
{
    HandEngine();
    E->BilPrtList->Add(Invoice(101));
    AddSlip(QStringLiteral("S1"), 2, 1000, {{100, 1}});
    TfmQBMkSeikyuDom dom(E.get());
    int boxes = 0;
    const auto old = SetMessageDialogHook([&boxes](const TQBMessageRequest&) {
        ++boxes;
        return dmrOk;
    });
    EXPECT_THROW(dom.Execute(77, 0, false, E.get(), nullptr, TQrpInfoRec()), std::exception);
    SetMessageDialogHook(old);
    EXPECT_EQ(boxes, 0);
}

// A line whose band the layout lacks keeps its row with the band id as
// read: goods lines of both styles and the totals style's slip line take
// their place on the page though nothing of theirs prints.
TEST_F(InvoiceDom, LinesOfABandTheLayoutLacksKeepTheirRows)
{
    AddLayout(34, 4);
    HandEngine();
    TBilList_Rec R = Invoice(101, 3); // the totals style: no band of this layout
    E->BilPrtList->Add(R);
    AddSlip(QStringLiteral("S1"), 2, 1000, {{100, 1}});
    TfmQBMkSeikyuDom dom(E.get());
    const QDomDocument d = dom.BuildDocument(34, false, E.get());
    const QDomNodeList bands = d.documentElement().elementsByTagName(QStringLiteral("Band"));
    ASSERT_EQ(bands.count(), 1);
    EXPECT_EQ(bands.at(0).firstChildElement(QStringLiteral("BandID")).text(), QStringLiteral("-2"));
}

// A cover invoice needs no detail lines: its layout may have none and it
// still prints its one page; a detailed invoice's layout without a line
// count is refused.
TEST_F(InvoiceDom, ACoverInvoicePrintsOnALayoutWithoutDetailLines)
{
    AddLayout(35, 0);
    HandEngine();
    E->BilPrtList->Add(Invoice(101, 1));
    TfmQBMkSeikyuDom dom(E.get());
    const QDomDocument d = dom.BuildDocument(35, false, E.get());
    ASSERT_FALSE(d.isNull());
    EXPECT_EQ(Count(d.documentElement(), QStringLiteral("Page")), 1);
    const QDomNodeList bands = d.documentElement().elementsByTagName(QStringLiteral("Band"));
    ASSERT_EQ(bands.count(), 1);
    EXPECT_EQ(bands.at(0).firstChildElement(QStringLiteral("BandID")).text(), QStringLiteral("-1"));
}

// ---- the print run ----

class PrintRun : public InvoiceDom {
protected:
    void Company(int Dot, int WithSofu)
    {
        AddLayout(kLayout, 10, WithSofu, 0, Dot);
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_PRT_BIL_HIKAE = 1"));
        DM_CTRLINFO->Refresh();
        AddCstm(101, 20, 1000);
        AddSlip(QStringLiteral("UR1"), 1, 101, {L{201, 1, 5000, 500}});
    }
    using L = TInvLine;
    using InvoiceFixture::AddSlip;

public:
    void RunPasses(int Dot)
    {
        Company(Dot, 0);
        Engine(QStringLiteral("KOUSIN"));
        TTestPdfPrint print(PdfPath);
        EXPECT_TRUE(E->ExecutePrint(true, 0)) << Boxes.join(QLatin1Char('\n')).toStdString()
                                              << Errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(Billed(QStringLiteral("UR1")), kClose);
        EXPECT_EQ(PrintDialogs, Dot ? 1 : 2);
    }
};

// A run with sent invoices and office copies: the passes of the layout,
// one print dialog per pass with invoices, the issue once.
TEST_F(PrintRun, ADotLayoutPrintsTwoPasses)
{
    RunPasses(1);
    EXPECT_EQ(E->PrintPassLog, QStringList({QStringLiteral("21|1|SOFU|1"), QStringLiteral("21|2|HIKAE_NOMI|0")}));
}

TEST_F(PrintRun, ALaserLayoutWithoutCombinedCopiesPrintsThree)
{
    RunPasses(0);
    EXPECT_EQ(E->PrintPassLog, QStringList({QStringLiteral("21|1|SOFU|1"), QStringLiteral("21|2|HIKAE|1"),
                                            QStringLiteral("21|3|HIKAE_NOMI|0")}));
}

// An invoice is recorded as issued only when it was output: a run whose
// invoices no sheet takes, or whose print dialog is cancelled, issues none
// and says why; the same run on an available sheet issues it.
TEST_F(PrintRun, ARunThatOutputsNoInvoiceIssuesNone)
{
    Company(0, 0);
    const int before = Int(QStringLiteral("SELECT COUNT(*) FROM QB_BLRIREKI"));
    struct Case {
        const char* Name;
        int Available; // the sheet's style is there
        Word DialogKey;
    };
    for (const Case c : {Case{"no sheet", 0, 13}, Case{"cancelled", 1, 3}}) {
        SCOPED_TRACE(c.Name);
        Exec(QStringLiteral("UPDATE QB_BLSTYLE SET LAYOUT_SEQ = :L WHERE BIL_SEQ = 1"), {c.Available ? kLayout : 99});
        TFMQBDLGPRINT2::SetShowModalFunc([this, key = c.DialogKey](TFMQBDLGPRINT2* F) {
            ++PrintDialogs;
            F->ReturnKey = key;
        });
        Boxes.clear();
        PrintDialogs = 0;
        Engine(QStringLiteral("KOUSIN"));
        TTestPdfPrint print(PdfPath);
        EXPECT_FALSE(E->ExecutePrint(true, 0));
        EXPECT_EQ(Billed(QStringLiteral("UR1")), 0);
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_BLRIREKI")), before);
        EXPECT_EQ(Int(QStringLiteral("SELECT BIL_LAST_PRT_YMD FROM QB_TOKUMSTR WHERE CSTM_CD = 101")), kPrev);
        EXPECT_EQ(PrintDialogs, c.Available);
        if (!c.Available) {
            EXPECT_TRUE(Boxes.join(QLatin1Char('\n')).contains(PU(u"発行されていません"))) << Boxes.join(QLatin1Char('\n')).toStdString();
        }
    }
    TFMQBDLGPRINT2::SetShowModalFunc([this](TFMQBDLGPRINT2* F) {
        ++PrintDialogs;
        F->ReturnKey = 13;
    });
    Exec(QStringLiteral("UPDATE QB_BLSTYLE SET LAYOUT_SEQ = :L WHERE BIL_SEQ = 1"), {kLayout});
    Engine(QStringLiteral("KOUSIN"));
    TTestPdfPrint print(PdfPath);
    EXPECT_TRUE(E->ExecutePrint(true, 0)) << Boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Billed(QStringLiteral("UR1")), kClose);
    EXPECT_GT(Int(QStringLiteral("SELECT COUNT(*) FROM QB_BLRIREKI")), before);
}

// A replacement print from the inquiry (an issued invoice marked for a new
// print) is a reprint run of its own: it issues the invoice anew, and the
// inquiry gets its own modes back.
TEST_F(PrintRun, AReplacementPrintFromTheInquiryIssuesTheInvoiceAnew)
{
    Company(0, 0);
    Engine(QStringLiteral("KOUSIN"));
    E->MakeBilList();
    ASSERT_TRUE(E->ExecuteIssue());
    const int first = Int(QStringLiteral("SELECT MAX(BIL_SEQ) FROM QB_BLRIREKI"));
    Exec(QStringLiteral("UPDATE QB_BLRIREKI SET KND_NEED_PRT = 1 WHERE BIL_SEQ = :S"), {first});
    for (const char* menu : {"TOIAWASE", "KAKUNIN"}) {
        SCOPED_TRACE(menu);
        Engine(QLatin1String(menu));
        E->iSeikyuDateStrt = kClose;
        E->iSeikyuDateEnd = kClose;
        E->MakeBilList();
        ASSERT_EQ(E->BilList->Count(), 1);
        ASSERT_EQ(E->BilRec(0).iKnd_NeedPrt, 1);
        const TProcMode proc = E->iProcMode;
        const TPrtMode prt = E->iPrtMode;
        TTestPdfPrint print(PdfPath);
        EXPECT_TRUE(E->ExecuteSasikaePrint(false, 0)) << Boxes.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(E->sSeikyuMenu, QLatin1String(menu));
        EXPECT_EQ(E->iProcMode, proc);
        EXPECT_EQ(E->iPrtMode, prt);
        const int last = Int(QStringLiteral("SELECT MAX(BIL_SEQ) FROM QB_BLRIREKI WHERE BIL_CSTM_CD = 101"));
        EXPECT_GT(last, first);
        EXPECT_EQ(Int(QStringLiteral("SELECT KND_NEED_PRT FROM QB_BLRIREKI WHERE BIL_SEQ = :S"), {last}), 0);
        EXPECT_EQ(Int(QStringLiteral("SELECT IS_LAST_BIL FROM QB_BLRIREKI WHERE BIL_SEQ = :S"), {last}), 1);
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_BLRIREKI WHERE BIL_CSTM_CD = 101 AND IS_LAST_BIL = 1 "
                                     "AND BIL_PRT_YMD = :Y"),
                      {kClose}),
                  1);
        if (std::string(menu) == "TOIAWASE") // the next round marks the new issue again
            Exec(QStringLiteral("UPDATE QB_BLRIREKI SET KND_NEED_PRT = 1 WHERE BIL_SEQ = :S"), {last});
    }
}

// A single invoice reprinted from the inquiry with superseded invoices
// shown: the superseded copy sorts before the reissued invoice, and the
// shown and printed entries move on with it, so the reissue prints and the
// screen stays on the valid invoice; each further reprint moves on again.
TEST_F(PrintRun, AReprintWithSupersededInvoicesShownPrintsTheReissuedInvoice)
{
    Company(1, 0);
    Engine(QStringLiteral("KOUSIN"));
    E->MakeBilList();
    ASSERT_TRUE(E->ExecuteIssue());
    int seq = Int(QStringLiteral("SELECT MAX(BIL_SEQ) FROM QB_BLRIREKI WHERE BIL_CSTM_CD = 101"));
    Engine(QStringLiteral("TOIAWASE"));
    E->iIsMukoHyoji = 1;
    E->iSeikyuDateStrt = kClose;
    E->iSeikyuDateEnd = kClose;
    E->MakeBilList();
    ASSERT_EQ(E->BilList->Count(), 1);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        const int shown = E->iBilIndex;
        ASSERT_EQ(shown, round - 1);
        ASSERT_EQ(E->BilRec(shown).iIsYuko, 1);
        QFile::remove(PdfPath);
        Boxes.clear();
        {
            TTestPdfPrint print(PdfPath);
            EXPECT_TRUE(E->ExecutePrint(false, shown)) << Boxes.join(QLatin1Char('\n')).toStdString();
        }
        EXPECT_GE(TestPdfPages(PdfPath), 1) << Boxes.join(QLatin1Char('\n')).toStdString();
        const int now = Int(QStringLiteral("SELECT MAX(BIL_SEQ) FROM QB_BLRIREKI WHERE BIL_CSTM_CD = 101"));
        EXPECT_GT(now, seq);
        ASSERT_EQ(E->BilList->Count(), round + 1);
        EXPECT_EQ(E->iBilIndex, shown + 1);
        EXPECT_EQ(E->iPrtIdx, shown + 1);
        EXPECT_EQ(E->BilRec(shown).iBilSeqNo, seq);
        EXPECT_EQ(E->BilRec(shown).iIsYuko, 0);
        EXPECT_EQ(E->BilRec(shown + 1).iBilSeqNo, now);
        EXPECT_EQ(E->BilRec(shown + 1).iIsYuko, 1);
        seq = now;
    }
}

// The accounting link's date holds back new invoices only: an inquiry run
// reprints an issued invoice of a date the link no longer takes.
TEST_F(PrintRun, TheLinksDateDoesNotHoldBackAReprintOfTheInquiry)
{
    Company(0, 0);
    Engine(QStringLiteral("KOUSIN"));
    E->MakeBilList();
    ASSERT_TRUE(E->ExecuteIssue());
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET RENDO_START_YMD = 20200101, KND_RENDO = 1, KND_UR_CAS_SLIP = 1, "
                        "KND_UR_URK_SLIP = 2, KND_UR_RCV_SLIP = 3"));
    DM_CTRLINFO->Refresh();
    const int oldSt = TLK_EXEINFO.KwStInpYmd;
    TLK_EXEINFO.KwStInpYmd = kClose + 1;
    const QString refused = PU(u"ＫＷ２で仕訳の読み込みが不可となっている日付");
    for (const char* menu : {"TOIAWASE", "KAKUNIN"}) {
        SCOPED_TRACE(menu);
        Boxes.clear();
        Engine(QLatin1String(menu));
        E->iSeikyuDateStrt = kClose;
        E->iSeikyuDateEnd = kClose;
        E->MakeBilList();
        ASSERT_EQ(E->BilList->Count(), 1);
        TTestPdfPrint print(PdfPath);
        EXPECT_TRUE(E->ExecutePrint(false, 0)) << Boxes.join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(Boxes.join(QLatin1Char('\n')).contains(refused));
    }
    // A new invoice of that date is still refused.
    AddCstm(102, 20, 0);
    AddSlip(QStringLiteral("UR2"), 2, 102, {L{201, 1, 3000, 300}});
    Boxes.clear();
    Engine(QStringLiteral("KOUSIN"));
    E->MakeBilList();
    const int i = IndexOf(102);
    ASSERT_GE(i, 0);
    TTestPdfPrint print(PdfPath);
    EXPECT_FALSE(E->ExecutePrint(false, i));
    EXPECT_TRUE(Boxes.join(QLatin1Char('\n')).contains(refused)) << Boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Billed(QStringLiteral("UR2")), 0);
    TLK_EXEINFO.KwStInpYmd = oldSt;
}

// The check run asks before printing on the preview form, naming it as a
// new company's sheet 14 is named.
TEST_F(PrintRun, ACheckRunPrintsOnThePreviewFormAndIssuesNothing)
{
    Company(0, 0);
    // The preview form: the maker's detailed sheet 14 with its style, named
    // as a new company has it.
    QString name;
    {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        name = OpenCompanyCopy(dir.path())
                   ->ExecSQLScalar(QStringLiteral("SELECT LAYOUT_NM FROM QB_PRLAYOUT WHERE LAYOUT_SEQ = 14"))
                   .toString();
    }
    Exec(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, KND_LAYOUT, LAYOUT_NM, IS_DOT, IS_VRM_FORM, DSP_ORDER, "
                        "IS_AVAILABLE, CNT_LINES) VALUES (14, 2, :N, 0, 1, 2, 1, 17)"),
         {name});
    Exec(QStringLiteral("INSERT INTO QB_BLSTYLE (BIL_SEQ, LAYOUT_SEQ, KND_BIL_STYLE, JISYA_NM1) VALUES "
                        "(14, 14, 2, '見本商事')"));
    Engine(QStringLiteral("JIZEN"));
    const int before = Int(QStringLiteral("SELECT COUNT(*) FROM QB_BLRIREKI"));
    TTestPdfPrint print(PdfPath);
    EXPECT_TRUE(E->ExecutePrint(true, 0)) << Boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Boxes.filter(PU(u"で出力されます")),
              QStringList{PU(u"請求書（事前確認用）で出力されます。よろしいですか？")});
    EXPECT_EQ(E->PrintPassLog, QStringList{QStringLiteral("14|1|KARI|1")});
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_BLRIREKI")), before);
    EXPECT_EQ(Billed(QStringLiteral("UR1")), 0);
    EXPECT_EQ(TestPdfPages(PdfPath), 1);
    EXPECT_TRUE(TestPdfText(PdfPath).contains(PU(u"(仮)"))) << TestPdfText(PdfPath).toStdString();
}

// The invoice screens print through the engine's run unless a test hooks
// them: a check run from the screens' entry issues nothing and prints the
// provisional invoice.
TEST_F(PrintRun, TheScreensPrintThroughTheEnginesRunWhenNothingHooksThem)
{
    SetInvoicePrintHooks(QBInvoicePrintHooks());
    Company(0, 0);
    Exec(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, KND_LAYOUT, LAYOUT_NM, IS_DOT, IS_VRM_FORM, DSP_ORDER, "
                        "IS_AVAILABLE, CNT_LINES) VALUES (14, 2, '請求書（事前確認用）', 0, 1, 2, 1, 17)"));
    Exec(QStringLiteral("INSERT INTO QB_BLSTYLE (BIL_SEQ, LAYOUT_SEQ, KND_BIL_STYLE, JISYA_NM1) VALUES "
                        "(14, 14, 2, '見本商事')"));
    Engine(QStringLiteral("JIZEN"));
    TTestPdfPrint print(PdfPath);
    EXPECT_TRUE(InvoiceExecutePrint(E.get(), true, 0)) << Boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(E->PrintPassLog, QStringList{QStringLiteral("14|1|KARI|1")});
    EXPECT_EQ(Billed(QStringLiteral("UR1")), 0);
    EXPECT_EQ(TestPdfPages(PdfPath), 1);
}

TEST_F(PrintRun, ATestPrintPrintsTheSampleInvoiceAsProvisional)
{
    AddLayout(kLayout, 4);
    Engine();
    E->bTestPrtKari = true;
    TTestPdfPrint print(PdfPath);
    EXPECT_TRUE(E->ExecuteTestPrint(1, kLayout)) << Boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(E->bTestPrtKari);
    // Eight goods lines of the two sample sales at four lines a page, the
    // provisional title on every page.
    EXPECT_EQ(TestPdfPages(PdfPath), 2);
    const QString t = TestPdfText(PdfPath, 1);
    EXPECT_TRUE(t.contains(QStringLiteral("(仮)"))) << t.toStdString(); // full-width brackets, normalised
    EXPECT_TRUE(t.contains(PU(u"得意先名"))) << t.toStdString();
}

// The test print's sample invoice: split over two rates with their rate
// text when the style prints by rate, in the standard rate's slot alone
// otherwise, with the same totals either way.
TEST_F(PrintRun, ATestPrintSplitsTheSampleByRateWhenTheStyleDoes)
{
    AddLayout(kLayout, 4);
    for (int byRate : {1, 0}) {
        SCOPED_TRACE(byRate);
        Exec(QStringLiteral("UPDATE QB_BLSTYLE SET IS_PRT_CMTX_BETU = :B"), {byRate});
        Engine();
        TTestPdfPrint print(PdfPath);
        EXPECT_TRUE(E->ExecuteTestPrint(1, kLayout)) << Boxes.join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(E->BilPrtList->Count(), 1);
        const TBilList_Rec R = E->BilPrtList->Item<TBilList_Rec>(0);
        EXPECT_EQ(R.cUrGak1 + R.cUrGak2 + R.cUrGak3, R.cUrGak);
        EXPECT_EQ(R.cCmtxGakSoto1 + R.cCmtxGakSoto2 + R.cCmtxGakSoto3, R.cCmtxGakSoto);
        const QString msg = FixedToStr(R.sCmtxRit_Msg);
        if (byRate) {
            EXPECT_EQ(R.iKndCmtx2, 1);
            EXPECT_EQ(R.iKndCmtx3, 1);
            EXPECT_EQ(R.iCmtxRit3, 800);
            EXPECT_NE(R.cUrGak3, Currency());
            EXPECT_TRUE(msg.contains(QStringLiteral("10")) && msg.contains(QStringLiteral("8"))) << msg.toStdString();
        } else {
            EXPECT_EQ(R.iKndCmtx3, -1);
            EXPECT_EQ(R.cUrGak2, R.cUrGak);
            EXPECT_TRUE(msg.isEmpty()) << msg.toStdString();
        }
    }
}

// The cover's totals by tax rate on the detailed form and in the data
// document: an invoice not yet issued shows each slot's sales less returns
// plus its external tax, as its history row records; a reprint shows them
// as the row says the invoice printed, an older row of 0 with the
// period's purchases alone in the middle row.
TEST_F(PrintRun, TheCoverTotalsByTaxRateFollowWhatTheInvoiceRecords)
{
    AddLayout(kLayout, 10);
    Exec(QStringLiteral("UPDATE QB_BLSTYLE SET IS_PRT_CMTX_BETU = 1"));
    AddCstm(101, 20, 1000);
    // 10 %: 10,000 less a 2,000 return with 800 tax; 8 %: 5,000 with 400;
    // 5 %: 3,000 with 150. The period's purchases come to 17,350.
    AddSlip(QStringLiteral("UR1"), 1, 101,
            {L{201, 1, 10000, 1000, 1000}, L{210, 1, -2000, -200, 1000}, L{201, 1, 5000, 400, 800},
             L{201, 1, 3000, 150, 500}});
    Engine(QStringLiteral("KOUSIN"));
    E->MakeBilList();
    ASSERT_EQ(E->BilList->Count(), 1);
    ASSERT_TRUE(E->MakeDenpyoList(0));
    const TBilList_Rec fresh = E->BilRec(0);
    ASSERT_TRUE(E->ExecuteIssue()) << Boxes.join(QLatin1Char('\n')).toStdString();
    auto reprint = [this](int Recorded) {
        Exec(QStringLiteral("UPDATE QB_BLRIREKI SET IS_PRT_CMTX_BETU_GOUKEI = :G, IS_PRT_BIL_SOFU = 1 WHERE "
                            "BIL_CSTM_CD = 101 AND BIL_PRT_YMD = :Y"),
             {Recorded, kClose});
        Engine(QStringLiteral("INSATU"));
        E->iSeikyuDateStrt = kClose;
        E->iSeikyuDateEnd = kClose;
        E->MakeBilList();
        EXPECT_EQ(E->BilList->Count(), 1);
        return E->BilList->Count() == 1 ? E->BilRec(0) : TBilList_Rec();
    };
    const struct {
        const char* Name;
        TBilList_Rec R;
        QStringList Form;     // the three total rows of the detailed form
        QStringList Document; // CLC_KGM_GOKEI1 to CLC_KGM_GOKEI3
    } cases[] = {
        {"a new invoice", fresh, {"5,400", "8,800", "3,150"}, {"5400", "8800", "3150"}},
        {"a history row printed with one total", reprint(0), {"", "17,350", ""}, {"0", "17350", "0"}},
        {"a history row printed by rate", reprint(1), {"5,400", "8,800", "3,150"}, {"5400", "8800", "3150"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        HandEngine();
        E->BilPrtList->Add(c.R);
        std::unique_ptr<TFMQBPRSeikyuMeisai> f(TFMQBPR_001::Create<TFMQBPRSeikyuMeisai>(nullptr));
        {
            TTestPdfPrint print(PdfPath);
            ASSERT_EQ(f->Execute(E.get(), Layout()), 0);
        }
        QStringList form, doc;
        TfmQBMkSeikyuDom d(E.get());
        d.BRec = c.R;
        d.PrepareBilDetail();
        for (int i = 0; i < 3; ++i) {
            form << f->Rows[i].Goukei->Caption();
            doc << d.GetItemValue(QStringLiteral("CLC_KGM_GOKEI%1").arg(i + 1));
        }
        EXPECT_EQ(form, c.Form);
        EXPECT_EQ(doc, c.Document);
    }
}

TEST_F(PrintRun, AFailedTestPrintStillClearsItsFlags)
{
    Engine();
    E->bTestPrtKari = true;
    E->bTestPrtHikae = true;
    EXPECT_FALSE(E->ExecuteTestPrint(999, -1)); // no such style
    EXPECT_FALSE(E->bTestPrtKari);
    EXPECT_FALSE(E->bTestPrtHikae);
    EXPECT_FALSE(E->bTestPrt);
    EXPECT_FALSE(E->bBilPrinting);
}

// An office-copy-only reprint from the inquiry records nothing again, but
// takes which invoices had trade from their recorded slip links, the way
// an issue does.
TEST_F(PrintRun, AnOfficeCopyRunOfTheInquiryTakesTradeFromTheRecordedLinks)
{
    Company(0, 0);
    Engine(QStringLiteral("KOUSIN"));
    E->MakeBilList();
    ASSERT_TRUE(E->ExecuteIssue());
    const int seq = E->BilRec(0).iBilSeqNo;
    const int issued = Int(QStringLiteral("SELECT COUNT(*) FROM QB_BLRIREKI"));
    // Its slip links were lost since (the recorded invoice stays).
    Exec(QStringLiteral("DELETE FROM QB_BLMEISAI WHERE BIL_SEQ = :S"), {seq});
    TFMQBDLGBILKOSIN::SetShowModalFunc([](TFMQBDLGBILKOSIN* F) {
        F->rbHikae->click();
        F->btnOKClick(nullptr);
    });
    for (const char* menu : {"A4_6", "A4_7"}) {
        SCOPED_TRACE(menu);
        Engine(QStringLiteral("TOIAWASE"));
        E->SetMenuString(QLatin1String(menu));
        E->iSeikyuDateStrt = kClose;
        E->iSeikyuDateEnd = kClose;
        TTestPdfPrint print(PdfPath);
        E->ExecutePrint(true, 0);
        ASSERT_EQ(E->BilList->Count(), 1);
        EXPECT_TRUE(E->BilRec(0).bIsNoTrade);
        EXPECT_FALSE(E->IsPrtNow_Sofu);
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_BLRIREKI")), issued);
    }
    // With its links back, the refresh says it had trade.
    Exec(QStringLiteral("INSERT INTO QB_BLMEISAI (BIL_SEQ, DENPYO_SEQ, TRD_YMD) SELECT :S, DENPYO_SEQ, TRD_YMD FROM "
                        "QB_URDENPYO WHERE DENPYO_ID = 'UR1'"),
         {seq});
    Engine(QStringLiteral("TOIAWASE"));
    E->SetMenuString(QStringLiteral("A4_6"));
    E->iSeikyuDateStrt = kClose;
    E->iSeikyuDateEnd = kClose;
    E->MakeBilList();
    ASSERT_EQ(E->BilList->Count(), 1);
    TBilList_Rec R = E->BilRec(0);
    R.bIsNoTrade = true;
    E->BilList->Update(0, R);
    E->iPrtIdx = 0;
    EXPECT_TRUE(E->RefreshNoTrade());
    EXPECT_FALSE(E->BilRec(0).bIsNoTrade);
}

// A history print offers the print-form choice the layouts the run prints,
// not every invoice layout; a run whose customer locks failed prints
// nothing, a history run too.
TEST_F(PrintRun, AHistoryPrintNamesItsOwnLayoutsAndStopsAtAFailedLock)
{
    Company(0, 0);
    AddLayout(kLayout + 1, 10);
    Exec(QStringLiteral("UPDATE QB_PRLAYOUT SET LAYOUT_NM = '使わない請求書' WHERE LAYOUT_SEQ = :S"), {kLayout + 1});
    Engine(QStringLiteral("KOUSIN"));
    E->MakeBilList();
    ASSERT_TRUE(E->ExecuteIssue());
    QStringList offered;
    int choices = 0;
    TFMQBWNCHGFORM::SetShowModalFunc([&](TFMQBWNCHGFORM* F) {
        ++choices;
        offered = F->memForms->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (QString& l : offered)
            l = l.trimmed();
        F->ReturnKey = 3;
    });
    auto history = [this] {
        Engine(QStringLiteral("INSATU"));
        E->SetMenuString(QStringLiteral("A4_6"));
        E->iSeikyuDateStrt = kClose;
        E->iSeikyuDateEnd = kClose;
        E->bRefreshBil = true;
    };
    history();
    {
        TTestPdfPrint print(PdfPath);
        EXPECT_FALSE(E->ExecutePrint(true, 0));
    }
    EXPECT_EQ(choices, 1);
    EXPECT_EQ(offered, QStringList{QStringLiteral("自作請求書")});
    // Another computer holds the customer (customer locks are taken between
    // workstations): the run ends before any choice.
    const int edition = TLK_EXEINFO.Edition;
    TLK_EXEINFO.Edition = 4;
    QStringList told;
    SetLockMessageFunc([&told](TLockMessageKind, const QString& Msg) {
        told << Msg;
        return false;
    });
    TLoginSession other(*Conn(), QStringLiteral("OTHER"), QStringLiteral("OTHERPC"));
    other.Conn().ExecSQL(QStringLiteral("INSERT INTO QB_LOCKCSTM (IS_TOKUISAKI, CSTM_CD, COMPUTER_NM, USER_ID, MENU_ID) "
                                        "VALUES (1, 101, 'OTHERPC', 'OTHER', 'SEIMN')"));
    history();
    {
        TTestPdfPrint print(PdfPath);
        EXPECT_FALSE(E->ExecutePrint(true, 0));
    }
    SetLockMessageFunc(nullptr);
    TLK_EXEINFO.Edition = edition;
    EXPECT_EQ(choices, 1) << "no print after the failed lock";
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(QStringLiteral("OTHERPC"))) << told[0].toStdString();
    TFMQBWNCHGFORM::SetShowModalFunc(nullptr);
}

// Printing from the history inquiry is history printing as the reprint
// menu's is: the print-form choice, one office-copy pass on the invoice's
// own layout on plain paper, no word about the preview form, and an
// invoice printed as it was recorded (since invalidated, recorded without
// a copy).
TEST_F(PrintRun, AHistoryPrintFromEitherMenuPrintsTheCopyOnItsOwnLayout)
{
    Company(0, 0);
    Engine(QStringLiteral("KOUSIN"));
    E->MakeBilList();
    ASSERT_TRUE(E->ExecuteIssue());
    Exec(QStringLiteral("UPDATE QB_BLRIREKI SET IS_LAST_BIL = 0, IS_PRT_BIL_HIKAE = 0 WHERE BIL_CSTM_CD = 101 AND "
                        "BIL_PRT_YMD = :Y"),
         {kClose});
    int choices = 0;
    TFMQBWNCHGFORM::SetShowModalFunc([&choices](TFMQBWNCHGFORM* F) {
        ++choices;
        F->ReturnKey = 13;
    });
    QStringList dialogs;
    TFMQBDLGPRINT2::SetShowModalFunc([this, &dialogs](TFMQBDLGPRINT2* F) {
        dialogs << QStringLiteral("%1|%2").arg(F->sChohyo).arg(E->iKndPaper);
        F->ReturnKey = 13;
    });
    for (const char* menu : {"RIREKI", "INSATU"}) {
        SCOPED_TRACE(menu);
        choices = 0;
        dialogs.clear();
        Boxes.clear();
        Engine(QLatin1String(menu));
        E->iSeikyuDateStrt = kClose;
        E->iSeikyuDateEnd = kClose;
        E->iIsMukoHyoji = 1;
        TTestPdfPrint print(PdfPath);
        EXPECT_TRUE(E->ExecutePrint(true, 0)) << Boxes.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(choices, 1);
        EXPECT_EQ(E->PrintPassLog, QStringList{QStringLiteral("21|1|HIKAE|1")});
        EXPECT_EQ(dialogs, QStringList{QStringLiteral("SEI_HIKAE|2")});
        EXPECT_FALSE(Boxes.join(QLatin1Char('\n')).contains(PU(u"で出力されます"))) << Boxes.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(TestPdfPages(PdfPath), 1);
    }
    TFMQBWNCHGFORM::SetShowModalFunc(nullptr);
}

// The invoice list printed on its own is the list before the issue in a
// run of new invoices that issued nothing and in a check run, and the
// list of issued invoices from the history.
TEST_F(PrintRun, TheInvoiceListsKindFollowsTheRun)
{
    Company(0, 0);
    struct Case {
        const char* Menu;
        bool IssuedBefore;
        TKbnPrtList Kind;
    };
    for (const Case c : {Case{"KOUSIN", false, IsJizen}, Case{"JIZEN", false, IsJizen}, Case{"RIREKI", true, IsHozon}}) {
        SCOPED_TRACE(c.Menu);
        if (c.IssuedBefore) {
            Engine(QStringLiteral("KOUSIN"));
            E->MakeBilList();
            ASSERT_TRUE(E->ExecuteIssue());
        }
        Engine(QLatin1String(c.Menu));
        E->iSeikyuDateStrt = kClose;
        E->iSeikyuDateEnd = kClose;
        E->iTyohyoType = 1;
        E->iKbnPrtList = c.Kind == IsJizen ? IsHozon : IsJizen;
        TTestPdfPrint print(PdfPath);
        EXPECT_TRUE(E->ExecutePrint(true, 0)) << Boxes.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(E->iKbnPrtList, c.Kind);
        EXPECT_EQ(Billed(QStringLiteral("UR1")), c.IssuedBefore ? kClose : 0);
    }
}

// The slip print dialog's test button prints the sample invoice of the
// layout's style on the test layout, marked as the form id asks.
TEST_F(PrintRun, ThePrintDialogsTestButtonPrintsTheSampleInvoiceOfItsForm)
{
    Exec(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, KND_LAYOUT, LAYOUT_NM, IS_DOT, IS_VRM_FORM, DSP_ORDER, "
                        "IS_AVAILABLE, CNT_LINES) VALUES (14, 2, '請求書（明細型）', 0, 1, 2, 1, 17)"));
    Exec(QStringLiteral("INSERT INTO QB_BLSTYLE (BIL_SEQ, LAYOUT_SEQ, KND_BIL_STYLE, JISYA_NM1) VALUES "
                        "(14, 14, 2, '見本商事')"));
    // The shared test row of the workstations stays as it is: the test
    // print works on a copy of this session's own, gone afterwards.
    Exec(QStringLiteral("DELETE FROM QB_PRLAYOUT WHERE LAYOUT_SEQ = -1"));
    Exec(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, KND_LAYOUT, LAYOUT_NM, IS_DOT, IS_VRM_FORM, DSP_ORDER, "
                        "IS_AVAILABLE, CNT_LINES, POSITION_X) VALUES (-1, 2, '他の端末', 1, 0, 0, 1, 5, 77)"));
    struct Case {
        const char* Form;
        bool Hikae, Kari;
    };
    for (const Case c : {Case{"SEIKYU", false, false}, Case{"SEI_HIKAE", true, false},
                         Case{"SEI_HIKAE_NOMI", true, false}, Case{"SEI_KARI", false, true}}) {
        SCOPED_TRACE(c.Form);
        QFile::remove(PdfPath);
        int tests = 0;
        TFMQBDLGPRINT2::SetShowModalFunc([&tests](TFMQBDLGPRINT2* D) {
            EXPECT_EQ(D->iStyle_Seq, 14);
            D->btnTest->click();
            ++tests;
            D->btnCancel->click();
        });
        {
            TTestPdfPrint print(PdfPath);
            int paper = 1;
            EXPECT_EQ(TFMQBDLGPRINT2::Execute(PU(u"請求書"), QLatin1String(c.Form), 2, 14, paper), 3);
        }
        EXPECT_EQ(tests, 1);
        ASSERT_GE(TestPdfPages(PdfPath), 1) << Boxes.join(QLatin1Char('\n')).toStdString();
        const QString t = TestPdfText(PdfPath, 1);
        EXPECT_TRUE(t.contains(PU(u"得意先名"))) << t.toStdString();
        EXPECT_EQ(t.contains(PU(u"(控)")), c.Hikae) << t.toStdString();
        EXPECT_EQ(t.contains(PU(u"(仮)")), c.Kari) << t.toStdString();
        EXPECT_EQ(Scalar(QStringLiteral("SELECT LAYOUT_NM FROM QB_PRLAYOUT WHERE LAYOUT_SEQ = -1")).toString(),
                  PU(u"他の端末"));
        EXPECT_EQ(Int(QStringLiteral("SELECT POSITION_X FROM QB_PRLAYOUT WHERE LAYOUT_SEQ = -1")), 77);
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_PRLAYOUT WHERE LAYOUT_SEQ < -1")), 0);
    }
}

// The print dialog's test of a maker's sheet prints the sample invoice with
// the report of the sheet's own style, though it prints through the
// session's copy of the layout: the cover report without slips, the
// detailed report with the goods lines of the slips, the totals report with
// one line per slip and no goods lines.
TEST_F(PrintRun, ThePrintDialogsTestOfAMakersSheetPrintsWithItsStylesReport)
{
    SetInvoicePrintHooks(QBInvoicePrintHooks());
    struct Sheet {
        int Layout, Style, Order;
        const char16_t* Name;
        bool Slips, Goods;
    };
    const Sheet sheets[] = {{12, 1, 2, u"請求書 鑑（専用用紙）", false, false},
                            {14, 2, 1, u"請求書（事前確認用）", true, true},
                            {13, 3, 3, u"請求書 合計（専用用紙）", true, false}};
    for (const Sheet& s : sheets) {
        Exec(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, KND_LAYOUT, LAYOUT_NM, IS_DOT, IS_VRM_FORM, "
                            "DSP_ORDER, IS_AVAILABLE, CNT_LINES) VALUES (:L, 2, :N, 0, 1, :O, 1, 17)"),
             {s.Layout, PU(s.Name), s.Order});
        Exec(QStringLiteral("INSERT INTO QB_BLSTYLE (BIL_SEQ, LAYOUT_SEQ, KND_BIL_STYLE, JISYA_NM1) VALUES "
                            "(:B, :L, :K, '見本商事')"),
             {s.Layout, s.Layout, s.Style});
    }
    TFMQBDLGPRINT2::SetShowModalFunc([](TFMQBDLGPRINT2* D) {
        D->btnTest->click();
        D->btnCancel->click();
    });
    for (const Sheet& s : sheets) {
        SCOPED_TRACE(s.Layout);
        QFile::remove(PdfPath);
        {
            TTestPdfPrint print(PdfPath);
            int paper = 1;
            EXPECT_EQ(TFMQBDLGPRINT2::Execute(PU(u"請求書"), QStringLiteral("SEIKYU"), 2, s.Layout, paper), 3);
        }
        ASSERT_GE(TestPdfPages(PdfPath), 1) << Boxes.join(QLatin1Char('\n')).toStdString();
        const QString t = TestPdfText(PdfPath, 1);
        EXPECT_TRUE(t.contains(PU(u"得意先名"))) << t.toStdString();
        EXPECT_EQ(t.contains(PU(u"入金伝票摘要")), s.Slips) << t.toStdString();
        EXPECT_EQ(t.contains(PU(u"商品名")), s.Goods) << t.toStdString();
    }
}

// Without a printer a user writes the pass into a PDF file from the print
// dialog: the file holds the invoice and the invoice is issued.
TEST_F(PrintRun, ThePrintDialogsPdfWritesTheInvoiceAndIssuesIt)
{
    Company(1, 0);
    Engine(QStringLiteral("KOUSIN"));
    SetPdfOpenFunc([](const QString&) {});
    SetSelPDFFileFunc([this](QString& Path, int& Flag) {
        Path = PdfPath;
        Flag = -1;
        return 1;
    });
    TFMQBDLGPRINT2::SetShowModalFunc([this](TFMQBDLGPRINT2* F) {
        ++PrintDialogs;
        ASSERT_TRUE(F->btnPdf->isVisibleTo(F));
        F->btnPdf->click();
    });
    EXPECT_TRUE(E->ExecutePrint(true, 0)) << Boxes.join(QLatin1Char('\n')).toStdString()
                                          << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(PrintDialogs, 1);
    EXPECT_EQ(Billed(QStringLiteral("UR1")), kClose);
    ASSERT_GE(TestPdfPages(PdfPath), 1);
    EXPECT_TRUE(TestPdfText(PdfPath).contains(PU(u"得意先101"))) << TestPdfText(PdfPath).toStdString();
    ResetTestPdfHooks();
}

// "印刷開始" on a printer that only writes files: the file is asked for, with
// the name the dialog's "PDF" proposes, before anything is recorded; the
// written file holds the invoice and the invoice is issued. A cancelled
// question issues nothing and says nothing.
TEST_F(PrintRun, PrintOnAPrinterThatOnlyWritesFilesAsksForTheFileFirst)
{
    Company(1, 0);
    UseTestOfficePrinter();
    ASSERT_FALSE(Printer()->Current()->HasQueue) << "the test printer only writes files";
    SetPdfOpenFunc([](const QString&) {});
    const int before = Int(QStringLiteral("SELECT COUNT(*) FROM QB_BLRIREKI"));
    // What the print run says (a refusal would stand here).
    QStringList said;
    TssQRPrinter::MessageFunc = [&](const QString& Text) { said << Text; };
    struct Reset {
        ~Reset()
        {
            TssQRPrinter::MessageFunc = nullptr;
            ResetTestPdfHooks();
            ResetTestPrinter();
        }
    } reset;
    for (const bool answer : {false, true}) {
        SCOPED_TRACE(answer ? "file chosen" : "cancelled");
        QFile::remove(PdfPath);
        said.clear();
        QStringList proposed, titles;
        int recordedWhenAsked = -1;
        SetSelPDFFileFunc([&](QString& Path, int& Flag) {
            proposed << Path;
            titles << PdfFileQuestionCaption();
            recordedWhenAsked = Int(QStringLiteral("SELECT COUNT(*) FROM QB_BLRIREKI"));
            Path = PdfPath;
            Flag = 0;
            return answer ? 1 : 0;
        });
        TFMQBDLGPRINT2::SetShowModalFunc([](TFMQBDLGPRINT2* F) { F->btnPrint->click(); });
        Boxes.clear();
        Engine(QStringLiteral("KOUSIN"));
        EXPECT_EQ(E->ExecutePrint(true, 0), answer) << Boxes.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(said.isEmpty()) << said.join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(proposed.size(), 1);
        // Named as every document's PDF is (the company code first), the
        // question naming the document.
        const QString company = QStringLiteral("%1_").arg(TLK_EXEINFO.CompanyCd, 3, 10, QLatin1Char('0'));
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^") + company + QStringLiteral("請求書\\d{14}\\.pdf$"))
                        .match(QFileInfo(proposed[0]).fileName())
                        .hasMatch())
            << proposed[0].toStdString();
        EXPECT_EQ(titles, QStringList{QStringLiteral("PDFファイルに名前を付けて保存 - 請求書")});
        EXPECT_EQ(recordedWhenAsked, before);
        EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(Billed(QStringLiteral("UR1")), answer ? kClose : 0);
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_BLRIREKI")) > before, answer);
        EXPECT_EQ(QFileInfo::exists(PdfPath), answer);
        if (answer) {
            EXPECT_TRUE(TestPdfText(PdfPath).contains(PU(u"得意先101"))) << TestPdfText(PdfPath).toStdString();
        }
        EXPECT_FALSE(Conn()->InTransaction());
    }
}

// An invoice is recorded as issued only once it was output: the PDF file
// is asked before anything is recorded, and a cancelled file question or a
// print that fails after the issue leaves nothing recorded; the same run
// that writes its file records the invoice. A failed print says so after
// the rollback, never while the issue's transaction is open.
TEST_F(PrintRun, AnInvoiceIsRecordedOnlyOnceItWasOutput)
{
    Company(1, 0);
    const int before = Int(QStringLiteral("SELECT COUNT(*) FROM QB_BLRIREKI"));
    SetPdfOpenFunc([](const QString&) {});
    QList<int> codes;
    int shownInTransaction = 0;
    const auto oldHook = SetMessageDialogHook([&](const TQBMessageRequest& R) {
        Boxes << R.Text;
        codes << R.ErrorCode;
        if (Conn()->InTransaction())
            ++shownInTransaction;
        return dmrOk;
    });
    struct Case {
        const char* Name;
        bool Pdf;        // "PDF" in the print dialog, else "印刷開始" on the office printer
        bool FileGiven;  // the file question is answered
        int Lines;       // the layout's line count (0 fails its print)
        bool Recorded;
    };
    for (const Case c : {Case{"pdf file cancelled", true, false, 10, false},
                         Case{"print fails after the issue", false, true, 0, false},
                         Case{"pdf fails after the issue", true, true, 0, false},
                         Case{"pdf written", true, true, 10, true}}) {
        SCOPED_TRACE(c.Name);
        AddLayout(kLayout, c.Lines, 0, 0, 1);
        QFile::remove(PdfPath);
        int asked = 0, recordedWhenAsked = -1;
        SetSelPDFFileFunc([&](QString& Path, int& Flag) {
            ++asked;
            recordedWhenAsked = Int(QStringLiteral("SELECT COUNT(*) FROM QB_BLRIREKI"));
            Path = PdfPath;
            Flag = 0;
            return c.FileGiven ? 1 : 0;
        });
        TFMQBDLGPRINT2::SetShowModalFunc([pdf = c.Pdf](TFMQBDLGPRINT2* F) {
            if (pdf)
                F->btnPdf->click();
            else
                F->ReturnKey = 13;
        });
        Boxes.clear();
        codes.clear();
        shownInTransaction = 0;
        Engine(QStringLiteral("KOUSIN"));
        std::unique_ptr<TTestPdfPrint> printer;
        if (!c.Pdf) {
            printer = std::make_unique<TTestPdfPrint>(PdfPath);
            SetSelPDFFileFunc([&](QString& Path, int& Flag) {
                ++asked;
                recordedWhenAsked = Int(QStringLiteral("SELECT COUNT(*) FROM QB_BLRIREKI"));
                Path = PdfPath;
                Flag = 0;
                return 1;
            });
        }
        EXPECT_EQ(E->ExecutePrint(true, 0), c.Recorded) << Boxes.join(QLatin1Char('\n')).toStdString();
        printer.reset();
        EXPECT_GE(asked, 1);
        EXPECT_EQ(recordedWhenAsked, before);
        EXPECT_EQ(Billed(QStringLiteral("UR1")), c.Recorded ? kClose : 0);
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_BLRIREKI")) > before, c.Recorded);
        EXPECT_EQ(Int(QStringLiteral("SELECT BIL_LAST_PRT_YMD FROM QB_TOKUMSTR WHERE CSTM_CD = 101")),
                  c.Recorded ? kClose : kPrev);
        EXPECT_FALSE(E->IsIssueHeld());
        EXPECT_FALSE(Conn()->InTransaction());
        // The layout without a line count fails its print with 325.
        EXPECT_EQ(codes.contains(325), c.Lines == 0) << Boxes.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(shownInTransaction, 0) << Boxes.join(QLatin1Char('\n')).toStdString();
    }
    SetMessageDialogHook(oldHook);
    ResetTestPdfHooks();
}

// In a run where one invoice's sheet is missing (its style names a layout
// the company does not have), the printed invoice is recorded and the other
// is not; the user is told which one.
TEST_F(PrintRun, AMixedRunRecordsOnlyThePrintedInvoicesAndNamesTheOthers)
{
    Company(1, 0);
    Exec(QStringLiteral("INSERT INTO QB_BLSTYLE (BIL_SEQ, LAYOUT_SEQ, JISYA_NM1) VALUES (2, 99, '見本商事')"));
    AddCstm(102, 20, 2000, kPrev, QStringLiteral("BIL_LAYOUT_SEQ = 99"));
    AddSlip(QStringLiteral("UR2"), 2, 102, {L{201, 1, 3000, 300}});
    Engine(QStringLiteral("KOUSIN"));
    TTestPdfPrint print(PdfPath);
    EXPECT_TRUE(E->ExecutePrint(true, 0)) << Boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Billed(QStringLiteral("UR1")), kClose);
    EXPECT_EQ(Billed(QStringLiteral("UR2")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT BIL_LAST_PRT_YMD FROM QB_TOKUMSTR WHERE CSTM_CD = 102")), kPrev);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_BLRIREKI WHERE BIL_CSTM_CD = 102 AND BIL_PRT_YMD = :Y"),
                  {kClose}),
              0);
    const QString said = Boxes.join(QLatin1Char('\n'));
    EXPECT_TRUE(said.contains(PU(u"発行されていません")) && said.contains(QStringLiteral("000102"))
                && !said.contains(QStringLiteral("000101")))
        << said.toStdString();
}

// An output choice that none of the invoices fits (sent invoices only where
// every customer gets a copy only, or copies only where none is kept) prints
// nothing, says there was nothing to print and goes on to the invoice list;
// an invoice of the chosen output whose sheet is missing is a failure that
// names the missing form and prints no list.
TEST_F(PrintRun, AnOutputChoiceNoInvoiceFitsGoesOnToTheList)
{
    Company(0, 0);
    struct Case {
        const char* Name;
        int Sent;      // the customer gets a sent invoice
        int Copies;    // the company keeps office copies
        bool SentOnly; // 送付分 chosen, else 控え分
        int Sheet;     // the style's layout
        bool Result;
    };
    for (const Case c : {Case{"sent only over copies", 0, 1, true, kLayout, true},
                         Case{"copies only over sent invoices", 1, 0, false, kLayout, true},
                         Case{"sheet missing", 1, 0, true, 99, false}}) {
        SCOPED_TRACE(c.Name);
        Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET IS_BIL_SOFU_PRT = :S WHERE CSTM_CD = 101"), {c.Sent});
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_PRT_BIL_HIKAE = :H"), {c.Copies});
        DM_CTRLINFO->Refresh();
        Exec(QStringLiteral("UPDATE QB_BLSTYLE SET LAYOUT_SEQ = :L WHERE BIL_SEQ = 1"), {c.Sheet});
        TFMQBDLGBILKOSIN::SetShowModalFunc([sentOnly = c.SentOnly](TFMQBDLGBILKOSIN* F) {
            (sentOnly ? F->rbSofu : F->rbHikae)->click();
            F->chkBilList->SetChecked(true);
            F->btnOKClick(nullptr);
        });
        Boxes.clear();
        PrintDialogs = 0;
        Engine(QStringLiteral("KOUSIN"));
        TTestPdfPrint print(PdfPath);
        EXPECT_EQ(E->ExecutePrint(true, 0), c.Result) << Boxes.join(QLatin1Char('\n')).toStdString();
        const QString said = Boxes.join(QLatin1Char('\n'));
        EXPECT_EQ(PrintDialogs, 0);
        EXPECT_EQ(Billed(QStringLiteral("UR1")), 0);
        EXPECT_EQ(said.contains(PU(u"様式がない")), !c.Result) << said.toStdString();
        EXPECT_EQ(said.contains(PU(u"印刷対象の請求書はありませんでした。")), c.Result) << said.toStdString();
        EXPECT_EQ(said.contains(PU(u"請求一覧表の印刷を行います。")), c.Result) << said.toStdString();
    }
}

// A run whose invoices stand on two layouts issues them pass by pass: the
// invoice of the later layout records its delivery-note pages as the first
// one does (a slip's lines over the note's two lines a page, rounded up).
TEST_F(PrintRun, EveryInvoiceOfARunOfTwoLayoutsRecordsItsDeliveryNotePages)
{
    Company(1, 0);
    Exec(QStringLiteral("DELETE FROM QB_PRLAYOUT WHERE LAYOUT_SEQ = 31"));
    Exec(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, KND_LAYOUT, LAYOUT_NM, DSP_ORDER, IS_AVAILABLE, "
                        "CNT_LINES) VALUES (31, 1, '納品書', 1, 1, 2)"));
    Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET DLV_LAYOUT_SEQ = 31 WHERE CSTM_CD = 101"));
    AddSlip(QStringLiteral("UR3"), 3, 101, {L{201, 1, 1000, 100}, L{201, 1, 1000, 100}, L{201, 1, 1000, 100}});
    AddLayout(22, 10, 0, 0, 1);
    Exec(QStringLiteral("INSERT INTO QB_BLSTYLE (BIL_SEQ, LAYOUT_SEQ, JISYA_NM1) VALUES (2, 22, '見本商事')"));
    AddCstm(102, 20, 0, kPrev, QStringLiteral("BIL_LAYOUT_SEQ = 22, DLV_LAYOUT_SEQ = 31"));
    AddSlip(QStringLiteral("UR2"), 2, 102, {L{201, 1, 1000, 100}, L{201, 1, 1000, 100}, L{201, 1, 1000, 100}});
    Engine(QStringLiteral("KOUSIN"));
    TTestPdfPrint print(PdfPath);
    EXPECT_TRUE(E->ExecutePrint(true, 0)) << Boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(PrintDialogs, 2);
    EXPECT_EQ(Billed(QStringLiteral("UR1")), kClose);
    EXPECT_EQ(Billed(QStringLiteral("UR2")), kClose);
    const QString pages = QStringLiteral("SELECT BIL_PAGE FROM QB_BLRIREKI WHERE BIL_CSTM_CD = :C AND BIL_PRT_YMD = :Y "
                                         "AND IS_LAST_BIL = 1");
    EXPECT_EQ(Int(pages, {101, kClose}), 3); // one page for UR1, two for UR3
    EXPECT_EQ(Int(pages, {102, kClose}), 2);
}

// Another workstation holds the serialising row when the issue begins: the
// issue's transaction is undone before the user is asked to try again. No
// leaves the invoice unissued without a further message; Yes issues it.
TEST_F(PrintRun, AHeldSerialisingRowAsksToTryTheIssueAgain)
{
    const QString question = PU(u"他のクライアントが請求書を更新中です。再試行しますか？");
    Company(1, 0);
    TLK_EXEINFO.Edition = 4;
    TDMQB_LOCK lock;
    TDMQB_LOCK* const oldLock = DMQB_LOCK;
    DMQB_LOCK = &lock;
    // A connection that was never opened: the row cannot be taken, as while
    // another writer holds it. The print dialog is the last step before the
    // issue.
    TFDConnection held;
    TFMQBDLGPRINT2::SetShowModalFunc([&](TFMQBDLGPRINT2* F) {
        lock.SetConnection(&held);
        F->ReturnKey = 13;
    });
    bool retry = false;
    QStringList asked;
    const TQBMessageDialogHook oldHook = AnswerHeldLockQuestions(lock, Conn(), retry, asked);
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "try again" : "give up");
        retry = yes;
        asked.clear();
        Errors.clear();
        Engine(QStringLiteral("KOUSIN"));
        TTestPdfPrint print(PdfPath);
        EXPECT_EQ(E->ExecutePrint(true, 0), yes);
        lock.SetConnection(nullptr);
        EXPECT_EQ(asked, QStringList{question});
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(Conn()->InTransaction());
        EXPECT_FALSE(E->IsIssueHeld());
        EXPECT_EQ(Billed(QStringLiteral("UR1")), yes ? kClose : 0);
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_BLRIREKI WHERE BIL_CSTM_CD = 101 AND BIL_PRT_YMD = :Y"),
                      {kClose}),
                  yes ? 1 : 0);
        EXPECT_EQ(Int(QStringLiteral("SELECT BIL_LAST_PRT_YMD FROM QB_TOKUMSTR WHERE CSTM_CD = 101")),
                  yes ? kClose : kPrev);
    }
    E.reset();
    SetMessageDialogHook(oldHook);
    DMQB_LOCK = oldLock;
}

// One issue run as a person goes it, printed by the engine's own run: the
// conditions, the list, the detail, "印刷" from the detail; the invoice is
// issued and written to the PDF.
TEST_F(PrintRun, AnIssueRunFromTheScreensPrintsTheInvoiceToPdf)
{
    SetInvoicePrintHooks(QBInvoicePrintHooks());
    Company(1, 0);
    auto process = [] {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    };
    auto active = [](QWidget* W) {
        if (WaitForWindowActive(W, 500))
            return true;
        W->activateWindow();
        QApplication::setActiveWindow(W);
        return WaitForWindowActive(W);
    };
    QPointer<TFMQBMCSEIKYUHAKKO> c(new TFMQBMCSEIKYUHAKKO(nullptr));
    c->SetMenuString(QStringLiteral("A4_3"));
    c->Execute(QStringLiteral("KOUSIN"));
    process();
    TFMQBAPSeikyuhakko* d = c->FMQBAPSeikyuhakko;
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(active(d));
    d->ShowDate(kClose);
    d->rabShimePrt->click();
    d->btnKakunin->setFocus();
    QTest::keyClick(d->btnKakunin, Qt::Key_Space);
    process();
    TFMQBSLSeikyu* l = c->FMQBSLSeikyu;
    ASSERT_NE(l, nullptr);
    ASSERT_TRUE(active(l));
    l->sgrBody->setFocus();
    Word enter = VK_RETURN;
    l->FormKeyDown(l, enter, TShiftState());
    process();
    TFMQBCFSeikyu* det = c->FMQBCFSeikyu;
    ASSERT_NE(det, nullptr);
    ASSERT_TRUE(active(det));
    {
        TTestPdfPrint print(PdfPath);
        det->btnTb7->Click();
        process();
    }
    EXPECT_EQ(Billed(QStringLiteral("UR1")), kClose) << Boxes.join(QLatin1Char('\n')).toStdString()
                                                      << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(PrintDialogs, 1);
    ASSERT_GE(TestPdfPages(PdfPath), 1);
    EXPECT_TRUE(TestPdfText(PdfPath).contains(PU(u"得意先101"))) << TestPdfText(PdfPath).toStdString();
    Png(QStringLiteral("journey"));
    if (TFMQBSLSeikyu* back = c ? c->FMQBSLSeikyu : nullptr) {
        Word f10 = VK_F10;
        back->FormKeyDown(back, f10, TShiftState());
        process();
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        w->hide();
    delete c.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

