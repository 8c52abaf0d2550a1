/*
 * Gives estimate tests a ready company database and takes its global hooks down again afterwards.
 * EstmScreenDb builds on SlipModelDb: SetUp inserts the master rows, sets the control record and
 * session values, then installs the estimate writer and an error box that collects texts in
 * Errors. TearDown undoes the hooks before the base closes down, so a derived fixture calls the
 * base SetUp first and the base TearDown last. EstmKeys and TUpdateRights stand beside it for
 * tests that type keys or need menu rights.
 */
#pragma once
// The estimate screens on a company database: estimate trade kinds (sale,
// discount, return, sundry), customer 1, goods 7 "G7" at 1,000 yen with the
// rate of table number 1 (10 %), and the estimate writer installed.
#include "slips/TDMQBPRMSLIP_Fixture.h"

#include "controls/ssEdit.h"
#include "shell/QBDBErrors.h"
#include "documents/estimates/QBIPEstm.h"
#include "documents/estimates/TDMQBSTESTM.h"
#include "slips/TDMQBPRMSLIP_Store.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

// The using declarations make these helpers public here, so a test can call EstmKeys::Key without
// deriving from WidgetFixture.
struct EstmKeys : WidgetFixture {
    using WidgetFixture::Focus;
    using WidgetFixture::Key;
    using WidgetFixture::Process;
    using WidgetFixture::Type;
};

// The logged-in role may update and output in menu Id while it lives.
struct TUpdateRights {
    explicit TUpdateRights(const QString& MenuId) : Id(MenuId)
    {
        for (TStringList* L : {TLK_EXEINFO.UpdateMenuIdList, TLK_EXEINFO.OutputMenuIdList})
            if (L)
                L->Add(Id);
    }
    ~TUpdateRights()
    {
        // Delete takes an index and removes one entry; the IndexOf check covers an entry that is
        // already gone.
        for (TStringList* L : {TLK_EXEINFO.UpdateMenuIdList, TLK_EXEINFO.OutputMenuIdList})
            if (L && L->IndexOf(Id) >= 0)
                L->Delete(L->IndexOf(Id));
    }
    QString Id;
};

class EstmScreenDb : public SlipModelDb {
protected:
    static constexpr int kCstm = 1;
    static constexpr int kGoods = 7;

    // A style row of the estimates in place of the one of its number (a new
    // company comes with row 0, the fixed form).
    void StyleRow(const QVariantMap& Cols)
    {
        // Cols must hold EST_SEQ, as the delete finds the old row by it. Nothing of that row is
        // carried over to the new one.
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_ESSTYLE WHERE EST_SEQ = :S"), {Cols.value(QStringLiteral("EST_SEQ"))});
        Row(QStringLiteral("QB_ESSTYLE"), Cols);
    }

    void SetUp() override
    {
        SlipModelDb::SetUp();
        // A fatal failure in the base only returns from the base's own SetUp, so it has to be
        // checked here before rows are inserted.
        if (HasFatalFailure())
            return;
        const struct {
            int Seq, No, Type, Kind;
            const char* Snm;
        } trades[] = {{1, 1, 201, 1, "売上"}, {2, 2, 210, 2, "値引"}, {3, 3, 220, 3, "返品"}, {4, 4, 230, 4, "雑収入"}};
        for (const auto& t : trades)
            Row("QB_TRADKIND", {{"TRADE_SEQ", t.Seq}, {"TRADE_NO", t.No}, {"TRADE_TYPE", t.Type}, {"KND_SEL_TRADE", 0},
                                {"KND_TRADE", t.Kind}, {"TRADE_SNM", QString::fromUtf8(t.Snm)}, {"WTAX", "1"},
                                {"DSP_ORDER", t.No}});
        Row("QB_TOKUMSTR", {{"CSTM_CD", kCstm}, {"CSTM_NM", "得意先A"}, {"IS_USE_KAKE", 1}, {"IS_USE_GENKIN", 1},
                            {"IS_JAPAN", 1}});
        // Prices are stored times 10,000: 10000000 is 1,000 yen.
        Row("QB_GODSMSTR", {{"GOODS_SEQ", kGoods}, {"GOODS_CD", "G7"}, {"GOODS_NM", "商品"}, {"UR_NUKI_PRC1", 10000000},
                            {"KND_UR_KAZEI", 1}, {"IS_USE_UR_CMTX_NO", 1}, {"UR_CMTX_NO", 1}, {"UR_TRADE_NO", 1}});
        // Link rows put the goods and the customer in group 0, the LinkCd set below; the estimate
        // search lists nothing outside the user's group.
        Row("QB_GODSLINK", {{"GOODS_SEQ", kGoods}, {"LINK_CD", 0}});
        Row("QB_TOKULINK", {{"CSTM_CD", kCstm}, {"LINK_CD", 0}});
        // Rates are in hundredths of a percent, so 1000 is 10 % and 800 is 8 %. The dates used
        // below, 20240415, fall after 20191001, when the new rates start.
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET NEW_CMTX_YMD = 20191001, NEW_CMTX_RIT1 = 1000, "
                                       "NEW_CMTX_RIT2 = 800, NEW_CMTX_RIT3 = 9990, NEW_CMTX_RIT4 = 9990, "
                                       "NEW_CMTX_RIT5 = 9990, OLD_CMTX_YMD = 20140401, OLD_CMTX_RIT1 = 800, "
                                       "KND_CMTX_SHIFT = 1, KND_EST_SLIPNO = 1, EST_NO = '000010'"));
        Ctrl(QStringLiteral("IS_USE_TANTO"), 0);
        OpenMonth(202404);
        TLK_EXEINFO.LinkCd = 0;
        TLK_EXEINFO.WorkYmd = 20240415;
        TDMQBSTESTM::InstallEstmWriter();
        TDMQBPRMSLIP::SetEstmLogWriter(nullptr);
        // The lambda holds this fixture's pointer, so TearDown must put the former box back before
        // the fixture is destroyed.
        FOldErrorBox = SetQBErrorBoxFunc([this](const QString& Text) { Errors << Text; });
        M->Mode = SMode_New;
        M->Pattern = SPattern_CODE;
        M->Init_YMD = 20240415;
        M->SetZeiTable(20240415);
    }
    void TearDown() override
    {
        ResetQBIPESTMHooks();
        SetQBErrorBoxFunc(FOldErrorBox);
        TDMQBPRMSLIP_Store::SetEstmWriter({});
        SlipModelDb::TearDown();
    }
    // A result that is null or not a number gives 0, the same as a stored 0.
    int Int(const QString& Sql) { return Conn()->ExecSQLScalar(Sql).toInt(); }
    QStringList Texts() const
    {
        QStringList t;
        for (const auto& b : Boxes)
            t << b.Text;
        return t;
    }

    QStringList Errors;
    TQBErrorBoxFunc FOldErrorBox;
};
