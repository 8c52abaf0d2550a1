// Every numbered message that the slips and the masters raise comes in the
// box its kind gives: an error box titled "エラー" with the error icon, the
// OK button alone, and the number beside the system name. Each row of the
// table makes the program raise one number on its own road (the check, the
// screen or the data module that shows it), and the box is read back from
// the dialog the program shows. The sources are scanned as well, so that a
// number raised anywhere in the slips or the masters has its row.
#include "support/CoreDbFixture.h"

#include "admin/QBDMInternalControl.h"
#include "admin/ssCmnInternalCtrl.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDConnection.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "slips/TDMQBPRMSLIP.h"

#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssKanaConv.h"
#include "controls/ssStringGrid.h"
#include "platform/vcl/Classes.h"
#include "controls/ssButtons.h"
#include "masters/QBDLGoods.h"
#include "masters/QBDMBank.h"
#include "masters/QBDMCstm.h"
#include "masters/QBDMTOKU.h"
#include "masters/QBRCGOODS.h"
#include "masters/QBRCSETGOODS.h"
#include "masters/QBAPCtiReplace.h"
#include "masters/QBDLCSTM.h"
#include "masters/QBIPCtiRepMain.h"
#include "masters/QBIPSURYOBYSOKO.h"
#include "support/WidgetFixture.h"
#include "masters/QBImpBankCpnyBrof.h"
#include "masters/QBIPTRANSFEE.h"
#include "masters/QBRCBANK.h"
#include "masters/QBRCPRICE.h"
#include "masters/QBRCTOKUTANGOODS.h"
#include "masters/QBRCTOKUTANTOKU.h"
#include "masters/QBSLBANK.h"
#include "masters/QBSLGOODS.h"
#include "masters/QBSLSIIRE.h"
#include "masters/QBSLTANT.h"
#include "masters/QBSLTOKU.h"
#include "shell/QBSystemIni.h"
#include "shell/TObj_GridControl.h"
#include "support/ModalRun.h"
#include "controls/ssMessageDialog.h"
#include "slips/QBIPSLIP1.h"
#include "slips/QBIPSLIP2.h"
#include "slips/QBCFDRFT.h"
#include "slips/QBIPSLIP3A.h"
#include "slips/QBIPSLIP3B.h"
#include "slips/QBIPSLIP4A.h"
#include "slips/QBIPSLIP4B.h"
#include "slips/QBIPSLIP5.h"
#include "slips/QBMCSLIPMAIN.h"
#include "slips/TDMQBPRMSLIP_Rcv.h"
#include "slips/TDM_TRADKIND.h"
#include "platform/db/FDQuery.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTimer>
#include <QVariantMap>
#include <deque>
#include <memory>
#include <functional>

namespace {

// One box as the dialog showed it.
struct TShownBox {
    // The values are copied out while the dialog is up, because the dialog is gone by the time the
    // test compares them.
    QString Title;
    QString Text;
    QString SubMsg;
    TMsgDlgType Icon = mtCustom;
    // Kept apart from Icon: Icon is the kind the dialog was given, IconShown tells whether a
    // picture is really there. A box of the right kind without its picture has to fail.
    bool IconShown = false;
    // Filled in the order of kAllButtons. Since Read asks the dialog for each of those kinds, a
    // list that equals {dbkOk} also proves that none of the other eleven is on the box.
    QList<TssMDialogBtnKind> Buttons;
};

// The kinds Read asks a dialog for. A button kind that is not in this list would go unnoticed on a
// box and could not be found as the focused default either, so a new kind has to be added here.
const TssMDialogBtnKind kAllButtons[] = {dbkYes,   dbkOk,    dbkNo,  dbkCancel, dbkAbort,   dbkRetry,
                                         dbkClose, dbkIgnore, dbkAll, dbkHelp,   dbkReInput, dbkContinue};

// Declared ahead because the two types need each other: a row's Raise takes the fixture, and the
// fixture is parameterised with the row.
class MessageNumbers;

// One row of kCases. Raise does whatever brings the number up and returns nothing; the test then
// looks for Number among the boxes the fixture collected. Where serves the test's name and the
// failure texts, so it has to differ between rows that share a number.
struct TNumberCase {
    int Number;
    const char* Where;
    std::function<void(MessageNumbers& T)> Raise;
};

// GoogleTest finds this by the type of its argument and prints it as the parameter. Without it a
// failing row would show up as the raw bytes of the struct.
void PrintTo(const TNumberCase& C, std::ostream* Os) { *Os << C.Number << " (" << C.Where << ")"; }

// The name of a row: the number and where it is raised.
std::string CaseName(const ::testing::TestParamInfo<TNumberCase>& I)
{
    // GoogleTest takes only letters, digits and underscores in a parameter's name, so all else
    // becomes an underscore: 702 with "trade kind table that cannot be read" gives
    // 702_trade_kind_table_that_cannot_be_read. The cast to unsigned char is needed because
    // std::isalnum is undefined for negative values.
    std::string s = std::to_string(I.param.Number) + "_";
    for (const char* p = I.param.Where; *p; ++p)
        s += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return s;
}

// Sets up the database, the data modules and the slip model, and watches the message dialogs. A
// row's Raise runs program code, a dialog opens, the show hook has Read copy it into Shown and
// press a button, and the modal call inside Raise returns. By the time Raise is over, Shown holds
// the boxes in order, so the tests need no waiting of their own.
class MessageNumbers : public CoreDbFixture, public ::testing::WithParamInterface<TNumberCase> {
public:
    using CoreDbFixture::Conn;

    void SetUp() override
    {
        CoreDbFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The global module pointers are set before the slip model M is made, and TearDown deletes
        // M before those modules. FMaster and FInternal are kept besides the globals so that
        // TearDown deletes the very objects made here.
        FMaster = new TDMQB_MASTER(nullptr);
        DMQB_MASTER = FMaster;
        DMQB_LOCK = new TDMQB_LOCK(nullptr);
        FInternal = new TDMInternalControl(nullptr);
        DMInternalControl = FInternal;
        TSingleton::FreeCICManager();
        M = new TDMQBPRMSLIP(nullptr);
        // The real dialog, read once its modal loop runs and answered with
        // the button asked for (else its default button).
        FOldHook = SetMessageDialogHook({});
        // The hook is called with the dialog before its modal loop runs, so it may only set
        // timers. The zero timer fires as soon as that loop takes events, when buttons and focus
        // are in place. The dialog is the context object of both timers, so a dialog already
        // destroyed is not touched by the one of twenty seconds.
        FOldShow = SetMessageDialogShowHook([this](TfmMDialog* d) {
            QTimer::singleShot(0, d, [this, d] { Read(d); });
            // A box nobody answered must not hold the test.
            QTimer::singleShot(20000, d, [d] { d->SetModalResult(mrIgnore); });
        });
    }
    void TearDown() override
    {
        // Windows that a row left open are hidden and their events run while the modules and the
        // connection are still there, since their handlers may use them.
        for (QWidget* w : QApplication::topLevelWidgets())
            w->hide();
        QCoreApplication::processEvents();
        // A row that ends in an error can leave its transaction open. It is rolled back before the
        // modules go and the base ends its part.
        if (Conn() && Conn()->InTransaction())
            Conn()->RollbackAll();
        SetMessageDialogShowHook(FOldShow);
        SetMessageDialogHook(FOldHook);
        delete M;
        M = nullptr;
        TSingleton::FreeCICManager();
        // The global is cleared only if it still points to the module made in SetUp; one put there
        // by other code is left alone.
        if (DMInternalControl == FInternal)
            DMInternalControl = nullptr;
        delete FInternal;
        delete DMQB_LOCK;
        DMQB_LOCK = nullptr;
        delete FMaster;
        DMQB_MASTER = nullptr;
        CoreDbFixture::TearDown();
    }

    TDMQBPRMSLIP* M = nullptr;
    // The boxes shown, in order.
    QList<TShownBox> Shown;
    // The buttons the next boxes are answered with (else the default).
    std::deque<TssMDialogBtnKind> Press;

    // One row: the columns given, every other column its default.
    void Row(const QString& Table, const QVariantMap& Cols)
    {
        // Values are bound, while the table and column names go into the text. The parameter
        // number is taken after the name was added, so it starts at 1, and names, parameters and
        // values follow the map's key order together. CSTM_CD and CSTM_NM give (CSTM_CD,CSTM_NM)
        // VALUES (:P1,:P2).
        QStringList names, params;
        QVariantList values;
        for (auto it = Cols.begin(); it != Cols.end(); ++it) {
            names << it.key();
            params << QStringLiteral(":P%1").arg(names.size());
            values << it.value();
        }
        Conn()->ExecSQL(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(Table, names.join(QLatin1Char(',')), params.join(QLatin1Char(','))),
                        values);
    }
    void Ctrl(const QString& Column, const QVariant& Value)
    {
        // Changes one company setting. Column is put into the statement as it stands, so it must
        // be a real column name. M and DM_CTRLINFO are then brought up to date, which also makes
        // visible any earlier direct UPDATE of the same table; SalesSlip counts on that.
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET %1 = :V").arg(Column), {Value});
        M->CloseDataSets();
        DM_CTRLINFO->Refresh();
    }
    // Processing month 60 becomes FirstOpenYm (March year-end, month-end
    // close).
    void OpenMonth(int FirstOpenYm)
    {
        // The rows are rewritten in the database first and the module reads them afterwards.
        // Called again in one test, it moves the open months once more, as the real-estate rows do
        // to get back to March 2015.
        MakeMosInfoRows(Conn(), 3, 0, FirstOpenYm);
        DM_MOSINFO->Refresh();
    }
    // The row's own trade kinds in place of the company's standard ones.
    void OwnTradeKinds() { Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_TRADKIND")); }
    // The user may use, update and output in these menus.
    static void Rights(std::initializer_list<const char*> Menus)
    {
        for (const char* m : Menus) {
            TLK_EXEINFO.UseMenuIdList->Add(QLatin1String(m));
            TLK_EXEINFO.UpdateMenuIdList->Add(QLatin1String(m));
            TLK_EXEINFO.OutputMenuIdList->Add(QLatin1String(m));
        }
    }
    TSlip_Rec Slip(int Kind, int TrdYmd, int Cstm = 10) const
    {
        // The braces set all other fields to zero. The kinds passed in below are 2 for a sales
        // slip, 8 for a payment and 12 for a stock movement slip. No partner 10 is stored for the
        // rows using this, because the checks they call turn on kind and date.
        TSlip_Rec S{};
        S.KND_DENPYO_INP = Kind;
        S.TRD_YMD = TrdYmd;
        S.CSTM_CD = Cstm;
        return S;
    }

private:
    TDMQB_MASTER* FMaster = nullptr;
    TDMInternalControl* FInternal = nullptr;
    TQBMessageDialogHook FOldHook;
    TQBMessageShowHook FOldShow;

    void Read(TfmMDialog* d)
    {
        // Copies the box first and presses afterwards, since the press may close and destroy the
        // dialog.
        TShownBox b;
        b.Title = d->Caption();
        b.Text = d->Msg();
        b.SubMsg = d->SubMsg();
        b.Icon = d->IconType();
        b.IconShown = d->IconImage() != nullptr;
        for (TssMDialogBtnKind k : kAllButtons)
            if (d->Button(k))
                b.Buttons << k;
        Shown << b;
        TssOrgButton3* press = nullptr;
        if (!Press.empty()) {
            press = d->Button(Press.front());
            // The answer is used up even if the dialog has no such button. The box then falls
            // through to its default: the button with the focus, after that OK, and as a last
            // resort mrIgnore without any button. A row therefore has to queue its answers in the
            // order in which the boxes come.
            Press.pop_front();
        }
        if (!press)
            for (TssMDialogBtnKind k : kAllButtons)
                if (d->Button(k) && d->focusWidget() == d->Button(k))
                    press = d->Button(k);
        if (!press)
            press = d->Button(dbkOk);
        if (press)
            press->Click();
        else
            d->SetModalResult(mrIgnore);
    }
};

// ---- the rows ---------------------------------------------------------------------

// Stock movement slips and stored slips of an earlier fiscal year or a
// closed month.
void EarlierYearCorrection(MessageNumbers& T)
{
    // The year ends in March, so with June 2024 as the first open month the slip of 31 March 2024
    // lies in the year before the one that holds the working date of 20 June 2024. The deletion
    // below uses the same dates and differs only in the check it calls.
    T.OpenMonth(202406);
    TLK_EXEINFO.WorkYmd = 20240620;
    T.M->CheckModifySlip(T.Slip(2, 20240331));
}
void EarlierYearDeletion(MessageNumbers& T)
{
    T.OpenMonth(202406);
    TLK_EXEINFO.WorkYmd = 20240620;
    T.M->CheckDeleteSlip(T.Slip(2, 20240331));
}
// No month is opened here or in the deletion below. Both count on the open months that the base
// fixture starts with, which must begin after March 2024.
void ClosedMonthStockCorrection(MessageNumbers& T) { T.M->CheckModifyNyuSyuSlip(T.Slip(12, 20240331)); }
void ClosedMonthStockDeletion(MessageNumbers& T) { T.M->CheckDeleteNyuSyuSlip(T.Slip(12, 20240331)); }

// The accounting link in use from 2020, the product accepting April to
// June 2024.
void LinkInUse(MessageNumbers& T)
{
    // Goes through Ctrl for each column, so the model and the control record know the link at
    // once. The input period is not a column: it is kept in TLK_EXEINFO and set after the loop.
    for (const auto& [c, v] : std::initializer_list<std::pair<const char*, int>>{{"RENDO_START_YMD", 20200101},
                                                                                  {"KND_RENDO", 1},
                                                                                  {"KND_UR_URK_SLIP", 2},
                                                                                  {"KND_UR_RCV_SLIP", 3},
                                                                                  {"KND_SI_PAY_SLIP", 3}})
        T.Ctrl(QString::fromLatin1(c), v);
    TLK_EXEINFO.KwStInpYmd = 20240401;
    TLK_EXEINFO.KwEdInpYmd = 20240630;
}
void LinkDateBeforeTheInputStart(MessageNumbers& T)
{
    LinkInUse(T);
    // 31 March is one day before the start of the input period, 1 April 2024.
    T.M->CheckKWDate(T.Slip(2, 20240331));
}
void LinkPaymentAfterTheInputEnd(MessageNumbers& T)
{
    LinkInUse(T);
    // Set before the check, which is asked about a slip of 1 July, one day past the end of the
    // period on 30 June. The flag needs no reset because M is made anew for each test.
    T.M->KwNowConvert = true;
    T.M->CheckKWDate(T.Slip(8, 20240701));
}

void TradeKindsUnreadable(MessageNumbers&)
{
    // A module of its own is given a query on a table that does not exist, so the shared trade
    // kinds stay as they are. Refresh has shown its box by the time an exception could leave it.
    // The exception is swallowed because the row is judged by the box alone.
    TDM_TRADKIND kinds(nullptr);
    kinds.qryTradKind->SQL->SetText(QStringLiteral("SELECT * FROM QB_NO_SUCH_TABLE"));
    try {
        kinds.Refresh();
    } catch (...) {
    }
}

// Receipt and payment rows: customer 1 and supplier 2; a row that passes
// every check, changed by Change.
void RcvRow(MessageNumbers& T, int Kind, const std::function<void(TSlipRcv_Rec&)>& Change,
            const std::function<void(MessageNumbers&)>& Prepare = {})
{
    // The order carries the rows of the table: first the standard partners and trade kinds, then
    // Prepare, which may change those rows, then a record that passes, and last Change, which
    // spoils one thing. So an Rcv row names only what is wrong with it.
    T.OwnTradeKinds();
    T.Row("QB_TOKUMSTR", {{"CSTM_CD", 1}, {"CSTM_NM", "得意先A"}, {"TODAY_ZAN", 50000}});
    // Stored for the one row that gives a receipt to a customer who is not billed, number 345.
    T.Row("QB_TOKUMSTR", {{"CSTM_CD", 3}, {"CSTM_NM", "請求対象外"}, {"IS_BIL_TARGET", 0}});
    T.Row("QB_SIREMSTR", {{"CSTM_CD", 2}, {"CSTM_NM", "仕入先B"}});
    T.Row("QB_TRADKIND", {{"TRADE_SEQ", 41}, {"KND_SEL_TRADE", 4}, {"KND_TRADE", 1}, {"TRADE_TYPE", 401}, {"WTAX", "1"}});
    T.Row("QB_TRADKIND", {{"TRADE_SEQ", 81}, {"KND_SEL_TRADE", 8}, {"KND_TRADE", 1}, {"TRADE_TYPE", 801}, {"WTAX", "5"}});
    if (Prepare)
        Prepare(T);
    TSlipRcv_Rec R{};
    // Kind 1 is a receipt and belongs to customer 1; anything else is taken as a payment and
    // belongs to supplier 2. Partner codes 3 and 404 are put in by Change where a row needs them.
    R.CSTM_CD = Kind == 1 ? 1 : 2;
    R.IS_JAPAN = 1;
    R.WK_KND_TRD = 1;
    R.TRD_NO = 1;
    R.TRD_YMD = 20240410;
    R.GAK = Currency(11000);
    R.CLSS_CD = 999;
    StrToFixed(R.WK_WTAX, 2, QStringLiteral("12"));
    Change(R);
    TDMQBPRMSLIP_Rcv rcv(T.M);
    // The error code that comes back is not looked at; the box shown during RCV_TotalCheck is what
    // the test reads.
    int err = 0;
    rcv.RCV_TotalCheck(Kind, R, err);
}
TNumberCase Rcv(int Number, const char* Where, int Kind, std::function<void(TSlipRcv_Rec&)> Change,
                std::function<void(MessageNumbers&)> Prepare = {})
{
    // Captured by copy, because kCases is filled long before its rows run and the arguments of
    // this function are gone by then. The other functions that build a row do the same, so nothing
    // in them may be captured by reference outside the inner lambdas.
    return {Number, Where, [Kind, Change, Prepare](MessageNumbers& T) { RcvRow(T, Kind, Change, Prepare); }};
}
// Used as Prepare by the two offset rows, 349 and 350. Their records have trade kind 9 and the
// counterpart 404, which neither partner table holds.
void AutoOffsets(MessageNumbers& T) { T.Ctrl(QStringLiteral("IS_AUTO_SOSAI"), 1); }

// ---- masters' data modules

void ParentAsChild(MessageNumbers& T)
{
    // Customer 5 is billed to customer 1, which makes 1 a parent. CheckOyako1 is then asked with 1
    // and 2, just as in the next function; the stored rows alone decide which of the two numbers
    // comes.
    T.Row("QB_TOKUMSTR", {{"CSTM_CD", 1}, {"BIL_CSTM_CD", 1}});
    T.Row("QB_TOKUMSTR", {{"CSTM_CD", 5}, {"BIL_CSTM_CD", 1}});
    TDMQBDMTOKU toku;
    toku.CheckOyako1(1, 2, Currency(), false);
}
void ChildAsParent(MessageNumbers& T)
{
    // Here customer 2 is itself billed to 3, so it is a child and cannot become the parent of
    // customer 1.
    T.Row("QB_TOKUMSTR", {{"CSTM_CD", 1}, {"BIL_CSTM_CD", 1}});
    T.Row("QB_TOKUMSTR", {{"CSTM_CD", 2}, {"BIL_CSTM_CD", 3}});
    TDMQBDMTOKU toku;
    toku.CheckOyako1(1, 2, Currency(), false);
}

void CorporateNumberOfTwelveDigits(MessageNumbers&) { TDMQBRcCstm().CheckCorporateNo(QStringLiteral("700001205000")); }
void CorporateNumberWithAWrongCheckDigit(MessageNumbers&)
{
    // The first digit checks the other twelve, 000012050002. From the right the weights 1 and 2
    // alternate: 2 + 5 + 2 at weight 1 and 1 at weight 2 make 11; 11 mod 9 is 2, and 9 - 2 gives
    // 7. A leading 7 would pass, the 8 does not. The length is right, so number 1029 does not come
    // first.
    TDMQBRcCstm().CheckCorporateNo(QStringLiteral("8000012050002"));
}
void CorporateNumberSearchMissing(MessageNumbers&)
{
    // The row relies on the search program being absent where the tests run. The record is filled
    // with its initial values before the customer code is set, since MakeInitCstmRec would write
    // over the code.
    TDMQBRcCstm dm;
    TLK_TokuRec t;
    dm.MakeInitCstmRec(t);
    t.CSTM_Rec.QB_TOKU_CD = 3;
    dm.SetCorporateInfo_Toku(t, QStringLiteral("S2"), true);
}

// Banks 1 and 2, bank 1 with branches 1 and 2; What: an own account or a
// supplier's account at bank 1, branch 1.
void Banks(MessageNumbers& T, const char* What = nullptr)
{
    for (int b : {1, 2})
        T.Row("QB_BANKCPNY", {{"BANK_CD", b}, {"BANK_CO_NM", QStringLiteral("銀行%1").arg(b)}});
    for (int o : {1, 2})
        T.Row("QB_BANKBROF", {{"BANK_CD", 1}, {"BANK_BO_CD", o}, {"BANK_BO_NM", QStringLiteral("支店%1").arg(o)}});
    // What is compared through QByteArray because == between two char pointers would compare
    // addresses. Null stores the banks and branches alone, which the rows for a code already taken
    // need.
    if (What && QByteArray(What) == "own")
        T.Row("QB_BANKMSTR", {{"BANK_SEQ", 1}, {"BANK_CD", 1}, {"BANK_BO_CD", 1}, {"KOUZA_NO", "1234567"}});
    if (What && QByteArray(What) == "supplier")
        T.Row("QB_CSTMKOZA", {{"IS_TOKUISAKI", 0}, {"CSTM_CD", 7}, {"KOUZA_ID", 1}, {"BANK_CD", 1}, {"BANK_BO_CD", 1}});
}
void BankCodeTaken(MessageNumbers& T)
{
    // The record carries code 2 while the second argument names bank 1: bank 1 is to take a code
    // that Banks has given to another bank. The branch row below does the same with branches 1 and
    // 2 of bank 1.
    Banks(T);
    TBankCpnyRec r;
    r.BANK_CD = 2;
    TDMQBDMBank().Update_BANKCPNY(r, 1);
}
void BranchCodeTaken(MessageNumbers& T)
{
    Banks(T);
    TBankBrofRec r;
    r.BANK_CD = 1;
    r.BANK_BO_CD = 2;
    TDMQBDMBank().Update_BANKBROF(r, 1);
}
TNumberCase BankInUse(int Number, const char* Where, const char* What, bool Branch)
{
    // One stored account serves both ways of deleting, because it lies at bank 1, branch 1: it
    // holds the branch as well as the whole bank. Branch chooses between the two, What between an
    // own account and a supplier's.
    return {Number, Where, [What, Branch](MessageNumbers& T) {
                Banks(T, What);
                TDMQBDMBank dm;
                if (Branch) {
                    TBankBrofRec r;
                    r.BANK_CD = 1;
                    r.BANK_BO_CD = 1;
                    dm.Delete_BANKBROF(r);
                } else {
                    TBankCpnyRec r;
                    r.BANK_CD = 1;
                    dm.Delete_BANKCPNY(r);
                }
            }};
}
// The bank list file: its heading and the lines given (code page 932).
TNumberCase BankListFile(int Number, const char* Where, QStringList Lines, QByteArray Raw = {})
{
    // Writes a real file, because the import takes a path. The lines given follow a heading:
    // "1.5,1,ｱ,銀行,ｱ,a" becomes the second line of the file, ended by CR LF. Raw, if not empty, is
    // written as it is in place of heading and lines, for content that the encoder could not
    // produce.
    return {Number, Where, [Lines, Raw](MessageNumbers&) {
                QTemporaryDir dir;
                const QString path = dir.filePath(QStringLiteral("banks.csv"));
                QFile f(path);
                if (f.open(QIODevice::WriteOnly)) {
                    QStringEncoder enc("windows-31j");
                    f.write(Raw.isEmpty() ? QByteArray(enc(QStringLiteral("見出し\r\n") + Lines.join(QStringLiteral("\r\n"))
                                                           + QStringLiteral("\r\n")))
                                          : Raw);
                    f.close();
                }
                // The two lists only take what the import reads and are not checked. The temporary
                // folder has to live until this call is over; it is removed with everything in it
                // when dir goes out of scope.
                TImpBankCpnyList cpny;
                TImpBankBrofList brof;
                TDMQBDMBank().ImportCSV_TO_List(path, &cpny, &brof);
            }};
}

// The goods chosen for the bulk deletion; the deletion of one fails as
// Failure says.
TNumberCase GoodsBulkDeletion(int Number, const char* Where, const char* Failure)
{
    return {Number, Where, [Failure](MessageNumbers& T) {
                T.Row("QB_GODSMSTR", {{"GOODS_SEQ", 1}, {"GOODS_CD", "G1"}, {"GOODS_NM", "商品1"}});
                if (QByteArray(Failure) == "duplicate") {
                    // Deleting the goods writes a row whose key is taken.
                    T.Conn()->ExecSQL(QStringLiteral("CREATE TABLE T_TAKEN (K INTEGER NOT NULL PRIMARY KEY)"));
                    T.Conn()->ExecSQL(QStringLiteral("INSERT INTO T_TAKEN (K) VALUES (1)"));
                    // T_TAKEN already holds key 1, so the insert made by the trigger breaks the
                    // primary key and the DELETE fails with a key violation. The program's own
                    // statement stays as it is.
                    T.Conn()->ExecSQL(QStringLiteral("CREATE TRIGGER T_GOODS_TAKEN FOR QB_GODSMSTR BEFORE DELETE AS "
                                                     "BEGIN INSERT INTO T_TAKEN (K) VALUES (1); END"));
                } else {
                    // The goods row is held by another workstation.
                    T.Conn()->ExecSQL(QStringLiteral("CREATE EXCEPTION E_GOODS_HELD 'lock conflict on no wait transaction'"));
                    T.Conn()->ExecSQL(QStringLiteral("CREATE TRIGGER T_GOODS_HELD FOR QB_GODSMSTR BEFORE DELETE AS "
                                                     "BEGIN EXCEPTION E_GOODS_HELD; END"));
                }
                TLK_EXEINFO.PcRole = 2;
                TLK_EXEINFO.UpdateMenuIdList->Add(QStringLiteral("Z2_5"));
                TFMQBDLGoods f;
                f.SetMenuString(QStringLiteral("Z2_5"));
                // The form is never shown: the chosen goods are put into GridSeqs and the handler
                // of the delete button is called directly. The menu id must be among the update
                // menus, and PcRole is set, before that call. The queued Continue answers the
                // first box; later ones get their default.
                f.GridSeqs = {1};
                T.Press = {dbkContinue};
                f.btnDeleteClick();
            }};
}

// The control that has the focus, else the window in front.
QWidget* KeyTarget()
{
    // The focus comes first, then an open modal window, then the active window. None of them may
    // exist, so the callers check for null and simply send nothing; a row that typed nothing then
    // fails for want of its box.
    if (QWidget* w = QApplication::focusWidget())
        return w;
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    return QApplication::activeWindow();
}
// Keys typed into the control that has the focus.
void TypeKeys(const QString& Text)
{
    // The target is looked up on each call, because an Enter before it may have moved the focus to
    // another field. Running the events afterwards lets the screen finish its reaction before the
    // row goes on.
    if (QWidget* w = KeyTarget())
        QTest::keyClicks(w, Text);
    QCoreApplication::processEvents();
}
void EnterKey()
{
    if (QWidget* w = KeyTarget())
        QTest::keyClick(w, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// ---- the goods master

// Goods codes of up to nine characters typed by hand, prices and
// quantities without decimals, the company's tax rates.
void GoodsCompany(MessageNumbers& T)
{
    // Rates are stored in hundredths of a percent: 1000 is 10 %, 800 is 8 %. The control record is
    // read again before a goods screen is opened on these settings.
    T.Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET OLD_CMTX_YMD = 20140401, OLD_CMTX_RIT1 = 800, "
                                     "NEW_CMTX_YMD = 20191001, NEW_CMTX_RIT1 = 1000, NEW_CMTX_RIT2 = 800, GOODS_CD_KETA = 9, "
                                     "KND_GOODS_CD = 2, UR_PRC_KETA = 0, SI_PRC_KETA = 0, UR_SU_KETA = 0, SI_SU_KETA = 0"));
    DM_CTRLINFO->Refresh();
    MessageNumbers::Rights({"H3_1", "C7"});
}
// A stored goods "S-1" with the columns given.
void StoredGoods(MessageNumbers& T, const QVariantMap& Cols)
{
    // The standard columns are laid down first and Cols written over them. PriceCompany turns S-1
    // into B-1 this way and keeps number 5. The link row always names goods 5, so Cols must not
    // give another GOODS_SEQ.
    QVariantMap c{{"GOODS_SEQ", 5}, {"GOODS_CD", "S-1"}, {"DSP_ORDER", 5}, {"GOODS_NM", "既存品"}};
    for (auto it = Cols.begin(); it != Cols.end(); ++it)
        c[it.key()] = it.value();
    T.Row("QB_GODSMSTR", c);
    T.Row("QB_GODSLINK", {{"LINK_CD", -1}, {"GOODS_SEQ", 5}});
}
// The goods master on the stored goods S-1 (correction) or, without it, on
// a new goods typed as Q-1; User acts once it is up. Leaving it, a question
// whether to store is answered No.
void OnGoodsScreen(MessageNumbers& T, bool Stored, const std::function<void(TFMQBRCGOODS&)>& User)
{
    // Execute blocks while the screen is up, so the keys are sent by the function that RunModal
    // calls from inside. The Yes is queued before the code is typed, because the question comes
    // with the Enter. The two No replace what is still queued and answer the questions on leaving,
    // so what User changed is not stored then.
    TFMQBRCGOODS s;
    QString code;
    RunModal(
        &s,
        [&] {
            // A stored code typed is taken for correction once the question
            // is answered Yes.
            if (Stored)
                T.Press = {dbkYes};
            TypeKeys(Stored ? QStringLiteral("S-1") : QStringLiteral("Q-1"));
            EnterKey();
            User(s);
            T.Press = {dbkNo, dbkNo};
        },
        [&] { s.Execute(true, code); });
}
TNumberCase GoodsStore(int Number, const char* Where, bool Stored, QVariantMap Cols,
                       std::function<void(TFMQBRCGOODS&)> Change = {})
{
    // Cols makes a stored goods faulty, Change makes the open screen faulty, and a row may use
    // both. Cols counts only with Stored. StoreGoods is called directly, so its checks run on the
    // fields as Change left them, without a key or a question before them.
    return {Number, Where, [Stored, Cols, Change](MessageNumbers& T) {
                GoodsCompany(T);
                if (Stored)
                    StoredGoods(T, Cols);
                OnGoodsScreen(T, Stored, [&](TFMQBRCGOODS& s) {
                    if (Change)
                        Change(s);
                    s.StoreGoods(true);
                });
            }};
}
// The quantity decimals: Sales and Purchase decimals chosen with the stock
// figures given (minimum, maximum, opening, pieces per case).
TNumberCase GoodsQuantityDigits(int Number, const char* Where, int Sales, int Purchase,
                                std::array<const char*, 4> Figures, bool PiecesFocused = false)
{
    // The fields are set by code and CheckQuantityDigits is called directly, so no other check on
    // leaving a field comes first. Stock keeping is switched on before the figures are given.
    return {Number, Where, [=](MessageNumbers& T) {
                GoodsCompany(T);
                OnGoodsScreen(T, false, [&](TFMQBRCGOODS& s) {
                    s.rbKanriYes->click();
                    // The focus is part of the case: 406 and 407 use the same decimals and the
                    // same 1000000 pieces, and differ only in whether the pieces field or the
                    // goods name is focused when the check runs.
                    s.FocusField(PiecesFocused ? static_cast<QWidget*>(s.edtIrisu) : static_cast<QWidget*>(s.edtGoodsNM));
                    QCoreApplication::processEvents();
                    s.cmbUriSuryo->SetItemIndex(Sales);
                    s.cmbSiSuryo->SetItemIndex(Purchase);
                    s.edtMinStock->SetText(QString::fromLatin1(Figures[0]));
                    s.edtMaxStock->SetText(QString::fromLatin1(Figures[1]));
                    s.edtStockNow->SetText(QString::fromLatin1(Figures[2]));
                    s.edtIrisu->SetText(QString::fromLatin1(Figures[3]));
                    s.CheckQuantityDigits();
                });
            }};
}
// A thousand million yen (and ten million), as stored.
constexpr qint64 kYen1e9 = 1000000000LL * 10000;
// Amounts are stored in ten-thousandths, hence the factor; the product needs 64 bits. The rows on
// the tax of an always tax-included price give the body price as minus half of the tax:
// -500,000,000 + 1,000,000,000 = 500,000,000, so the tax goes beyond its digits while the sum of
// the two does not.
constexpr qint64 kYen1e7 = 10000000LL * 10000;

// ---- the set goods master

// Goods SET1, components P1 and P2, the set OTHERSET of C5.
void SetGoodsCompany(MessageNumbers& T)
{
    MessageNumbers::Rights({"H3_2"});
    const struct {
        int Seq;
        const char* Code;
        int IsSet;
    } goods[] = {{601, "SET1", 0}, {602, "P1", 0}, {603, "P2", 0}, {604, "OTHERSET", 1}, {605, "C5", 0}};
    // A goods gets its own number as its display order and its code as its name. Only OTHERSET is
    // a set at the start; SET1 becomes one in StoredSet.
    for (const auto& g : goods) {
        T.Row("QB_GODSMSTR", {{"GOODS_SEQ", g.Seq}, {"GOODS_CD", g.Code}, {"DSP_ORDER", g.Seq}, {"GOODS_NM", g.Code},
                              {"IS_SET_GOODS", g.IsSet}});
        T.Row("QB_GODSLINK", {{"LINK_CD", -1}, {"GOODS_SEQ", g.Seq}});
    }
    // Puts C5 into OTHERSET with quantity 10000, that is 1. C5 is thereby a component and must be
    // refused as a set of its own, which is row 460.
    T.Row("QB_GODSSET", {{"SET_GOODS_SEQ", 604}, {"SET_EDA_NO", 1}, {"GOODS_SEQ", 605}, {"GOODS_SU", 10000}});
}
// The set goods master opened on Code (the goods list at its opening
// answers it; empty: nothing chosen); User acts once it is up.
void OnSetGoodsScreen(MessageNumbers& T, const QString& Code, const std::function<void(TFMQBRCSETGOODS&)>& User)
{
    TFMQBRCSETGOODS s;
    // Set before Execute, since the list is asked for while the screen opens. 13 hands over the
    // code, 0 stands for nothing chosen.
    s.OnPickGoods = [Code](QString& C) {
        C = Code;
        return Word(Code.isEmpty() ? 0 : 13);
    };
    s.SetMenuString(QStringLiteral("H3_2"));
    RunModal(
        &s,
        [&] {
            // The opening is finished first, with the goods picked and the focus placed; User then
            // works on a screen at rest. A box that comes during the opening itself, as in row
            // 460, is in Shown by then.
            FlushScreenEvents();
            User(s);
            T.Press = {dbkNo, dbkNo};
        },
        [&] { s.Execute(true); });
}
void KeyOn(QWidget* W, int Key)
{
    // Null sends the key to whatever has the focus. The rows that press F4 after typing use that,
    // because the control in charge may be an editor inside a grid.
    if (QWidget* w = W ? W : KeyTarget())
        QTest::keyClick(w, Qt::Key(Key));
    QCoreApplication::processEvents();
}
TNumberCase SetGoods(int Number, const char* Where, const char* Code, std::function<void(MessageNumbers&)> Prepare,
                     std::function<void(MessageNumbers&, TFMQBRCSETGOODS&)> User)
{
    // Prepare runs on the database before the screen reads it, User while the screen is up. User
    // gets the fixture too, because row 465 has to change the database behind the open screen.
    return {Number, Where, [=](MessageNumbers& T) {
                SetGoodsCompany(T);
                if (Prepare)
                    Prepare(T);
                OnSetGoodsScreen(T, QString::fromLatin1(Code), [&](TFMQBRCSETGOODS& s) { User(T, s); });
            }};
}
// The components of SET1 begin on the first kind, Enter leading to the
// component code.
void ToTheComponents(TFMQBRCSETGOODS& s)
{
    s.rdoKind[0]->setFocus();
    KeyOn(s.rdoKind[0], Qt::Key_Return);
}
// SET1 stored with P1 at Su (raw) as its component.
void StoredSet(MessageNumbers& T, qint64 Su)
{
    // Su is the stored figure, so 10000 means one piece. Called as Prepare, before the screen
    // opens, so that SET1 comes up with P1 already in its list.
    T.Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET IS_SET_GOODS = 1 WHERE GOODS_SEQ = 601"));
    T.Row("QB_GODSSET", {{"SET_GOODS_SEQ", 601}, {"SET_EDA_NO", 1}, {"GOODS_SEQ", 602}, {"GOODS_SU", Su}});
}

// ---- prices of goods and customers

// Goods B-1 at 1,000 yen (10 %), customer 10; Prepare changes them.
void PriceCompany(MessageNumbers& T)
{
    MessageNumbers::Rights({"H3_3", "H3_4", "H3_7"});
    T.Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET OLD_CMTX_YMD = 20140401, OLD_CMTX_RIT1 = 800, "
                                     "NEW_CMTX_YMD = 20191001, NEW_CMTX_RIT1 = 1000, IS_INT_PRC_CMTX = 0, "
                                     "NEXT_PRC_REVISION_YMD = 0, GOODS_CD_KETA = 9, KND_GOODS_CD = 2"));
    DM_CTRLINFO->Refresh();
    // Overrides the code of the standard stored goods but leaves its number 5, which the customer
    // price row and the link row use. The prices are 1,000 yen without tax and 1,100 yen with it,
    // which agrees with the 10 % given to both rates.
    StoredGoods(T, {{"GOODS_CD", "B-1"}, {"KND_UR_KAZEI", 1}, {"KND_SI_KAZEI", 1}, {"UR_FIX_CMTX_RIT", 1000},
                    {"SI_FIX_CMTX_RIT", 1000}, {"IS_USE_UR_CMTX_NO", 0}, {"IS_USE_SI_CMTX_NO", 0},
                    {"UR_NUKI_PRC1", 10000000}, {"UR_KOMI_PRC1", 11000000}});
    T.Row("QB_TOKUMSTR", {{"CSTM_CD", 10}, {"CSTM_NM", "丸山商店"}, {"TANTO_CD", 999999}});
    T.Row("QB_TOKULINK", {{"LINK_CD", -1}, {"CSTM_CD", 10}});
}
// The unit-price correction: a body price whose tax is no whole yen.
void BodyPriceWithAFractionalTax(MessageNumbers& T)
{
    PriceCompany(T);
    // PriceCompany switches this setting off, so it is switched on afterwards and the control
    // record read once more. It makes the program refuse a price whose tax is no whole yen.
    T.Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_INT_PRC_CMTX = 1"));
    DM_CTRLINFO->Refresh();
    // The goods becomes always tax-included: 1,000 yen body price and 100 yen tax, with one
    // decimal allowed. The statement has no WHERE, so it has to run before B-2 is inserted, which
    // would otherwise be changed as well.
    T.Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET IS_UTIZEI = 1, UR_PRICE_KETA = 1, UR_HONTAI_PRC = 10000000, "
                                     "UR_PRC_CMTX = 1000000"));
    // A second row for the cursor to go down to.
    T.Row("QB_GODSMSTR", {{"GOODS_SEQ", 6}, {"GOODS_CD", "B-2"}, {"DSP_ORDER", 6}, {"GOODS_NM", "次の品"}});
    T.Row("QB_GODSLINK", {{"LINK_CD", -1}, {"GOODS_SEQ", 6}});
    TFMQBRCPRICE s;
    s.SetMenuString(QStringLiteral("H3_7"));
    RunModal(
        &s,
        [&] {
            s.GridControl->SetCellPos(7, 1);
            FlushScreenEvents();
            s.edtUriHontai->selectAll();
            QTest::keyClick(s.edtUriHontai, Qt::Key_Backspace);
            // At 10 % the tax on 1000.5 is 100.05 yen, no whole yen. The Down key leaves the row,
            // and that is when the price is checked; it needs B-2 below as a row to go to.
            QTest::keyClicks(s.edtUriHontai, QStringLiteral("1000.5"));
            KeyOn(s.edtUriHontai, Qt::Key_Down);
            FlushScreenEvents();
            // The refused price may still stand in the editor. The mode and the closing flag are
            // set by hand before the screen is left, instead of giving a valid price first.
            s.FInputMode = TFMQBRCPRICE::Nomal;
            s.FClosing = true;
        },
        [&] { s.Execute(QStringLiteral("U")); });
}
// The customer prices by goods: the goods typed as the key.
void AlwaysTaxIncludedGoodsAsTheKey(MessageNumbers& T)
{
    PriceCompany(T);
    // The always tax-included mark is the one thing that separates this goods from one the screen
    // accepts as its key; typing B-1 and Enter brings the box.
    T.Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET IS_UTIZEI = 1"));
    TFMQBRCTOKTAN s;
    s.SetMenuString(QStringLiteral("H3_3"));
    RunModal(
        &s,
        [&] {
            TypeKeys(QStringLiteral("B-1"));
            EnterKey();
            T.Press = {dbkNo, dbkNo};
        },
        [&] { s.Execute(true); });
}
// The goods prices of customer 10: goods Code typed on the new row.
void CustomerPriceRowOf(MessageNumbers& T, const QString& Code)
{
    TFMQBRCTOKTAN2 s;
    s.SetMenuString(QStringLiteral("H3_4"));
    RunModal(
        &s,
        [&] {
            // The keys go to the focused field, so the order is that of the screen: the customer
            // first, whose Enter leads to the goods code of the new row, and then the goods, whose
            // Enter runs the check.
            TypeKeys(QStringLiteral("10"));
            EnterKey();
            TypeKeys(Code);
            EnterKey();
            T.Press = {dbkNo, dbkNo};
        },
        [&] { s.Execute(true); });
}
void GoodsPricedTwiceForACustomer(MessageNumbers& T)
{
    PriceCompany(T);
    // Customer 10 already has a price for goods 5, which is B-1: 900 yen without tax, 990 yen with
    // it. The same goods typed on a new row would be priced a second time.
    T.Row("QB_GODSPRCE", {{"CSTM_CD", 10}, {"GOODS_SEQ", 5}, {"NUKI_PRC", 9000000}, {"KOMI_PRC", 9900000}});
    CustomerPriceRowOf(T, QStringLiteral("B-1"));
}
void AlwaysTaxIncludedGoodsForACustomer(MessageNumbers& T)
{
    PriceCompany(T);
    T.Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET IS_UTIZEI = 1"));
    CustomerPriceRowOf(T, QStringLiteral("B-1"));
}

// ---- the selection lists' limit of a thousand

// Codes 100000 .. that no row holds, N of them, as the caller's choice.
void Chosen(TStringList& L, int N)
{
    // The codes start far above those of the stored rows, so nothing in the list counts as chosen
    // already and each row picked adds one. A row with All starts from 999, the others from 1000,
    // which is still allowed: the box must come from the act on the screen, not from the choice
    // handed in.
    for (int i = 0; i < N; ++i)
        L.Add(QString::number(100000 + i));
}
void TypeRowNumber(TEdit* No, const QString& Text)
{
    // The old number is cleared first, as the typed text would otherwise be added to it. The keys
    // go straight to the field given, whatever has the focus.
    No->SetText(QString());
    No->setFocus();
    QTest::keyClicks(No, Text);
    QTest::keyClick(No, Qt::Key_Return);
    QCoreApplication::processEvents();
}
// Goods G1 .. G3 (and a trade history of customer 7 with two of them).
void ListGoods(MessageNumbers& T)
{
    for (int s = 1; s <= 3; ++s) {
        T.Row("QB_GODSMSTR", {{"GOODS_SEQ", s}, {"GOODS_CD", QStringLiteral("G%1").arg(s)}, {"GOODS_INI", "ｱ"},
                              {"GOODS_NM", QStringLiteral("商品%1").arg(s)}});
        T.Row("QB_GODSLINK", {{"LINK_CD", -1}, {"GOODS_SEQ", s}});
    }
    T.Row("QB_TOKUMSTR", {{"CSTM_CD", 7}, {"INITIAL_WORD", "ｱｱ"}, {"CSTM_NM", "得意先七"}, {"BIL_CSTM_CD", 7}});
    T.Row("QB_TOKULINK", {{"LINK_CD", -1}, {"CSTM_CD", 7}});
    // The history has goods 2 and 3 only, so choosing all of it after 999 gives 1001, one too
    // many. Choosing all three goods of the plain list gives 1002.
    for (int s : {2, 3})
        T.Row("QB_CSTMTRAD", {{"IS_TOKUISAKI", 1}, {"CSTM_CD", 7}, {"GOODS_SEQ", s}, {"TRD_YMD", 20240410}, {"TRD_TTL_CNT", 1},
                              {"TRD_TTL_GAK", 100}});
}
TNumberCase GoodsListLimit(int Number, const char* Where, bool History, bool All)
{
    return {Number, Where, [=](MessageNumbers& T) {
                ListGoods(T);
                TStringList list;
                // One is left free before all rows are chosen, and none before row 1 is added by
                // its number, so both ways pass the thousand: 999 plus all rows, or 1000 plus 1.
                Chosen(list, All ? 999 : 1000);
                TFMQBSLGOODS l;
                RunModal(
                    &l,
                    [&] {
                        if (All)
                            l.btnAllSelect->Click();
                        else
                            TypeRowNumber(l.edtNo, QStringLiteral("1"));
                    },
                    [&] {
                        l.Execute2(false, History ? QStringLiteral("T") : QString(), History ? 7 : 0,
                                   History ? QStringLiteral("R") : QString(), QString(), &list, false);
                    });
            }};
}
TNumberCase PartnerListLimit(int Number, const char* Where, bool Suppliers, bool All)
{
    return {Number, Where, [=](MessageNumbers& T) {
                for (int c = 1; c <= 3; ++c) {
                    if (Suppliers) {
                        T.Row("QB_SIREMSTR", {{"CSTM_CD", c}, {"INITIAL_WORD", "ｱｱ"}, {"CSTM_NM", QStringLiteral("仕入先%1").arg(c)}});
                        T.Row("QB_SIRELINK", {{"LINK_CD", -1}, {"CSTM_CD", c}});
                    } else {
                        T.Row("QB_TOKUMSTR", {{"CSTM_CD", c}, {"INITIAL_WORD", "ｱｱ"}, {"CSTM_NM", QStringLiteral("得意先%1").arg(c)},
                                              {"BIL_CSTM_CD", c}});
                        T.Row("QB_TOKULINK", {{"LINK_CD", -1}, {"CSTM_CD", c}});
                    }
                }
                TStringList list;
                Chosen(list, All ? 999 : 1000);
                // Works on the base class of both lists, so one step serves customers and
                // suppliers. The lists themselves cannot be shared in the same way, because their
                // Execute2 take their arguments in a different order.
                auto act = [&](TFMQBSLListBase& l) {
                    if (All)
                        l.btnAllSelect->Click();
                    else
                        TypeRowNumber(l.edtNo, QStringLiteral("1"));
                };
                if (Suppliers) {
                    TFMQBSLSIIRE l;
                    RunModal(&l, [&] { act(l); }, [&] { l.Execute2(true, QStringLiteral("ALL"), &list, false); });
                } else {
                    TFMQBSLTOKU l;
                    RunModal(&l, [&] { act(l); }, [&] { l.Execute2(true, QStringLiteral("ALL"), false, &list); });
                }
            }};
}
void StaffListLimit(MessageNumbers& T)
{
    T.Row("QB_TANTMSTR", {{"TANTO_CD", 3}, {"TANTO_NM", "担当三"}, {"CLSS_CD", 999}});
    T.Row("QB_TANTLINK", {{"LINK_CD", -1}, {"TANTO_CD", 3}});
    TStringList list;
    // The list is full at 1000, so a single staff row is enough: picking it makes 1001.
    Chosen(list, 1000);
    TFMQBSLTANT l;
    RunModal(&l, [&] { TypeRowNumber(l.edtNo, QStringLiteral("1")); }, [&] { l.Execute2(&list); });
}

// ---- the bank screens

// Banks 1 and 9900 (the postal bank), branch 10 of bank 1.
void BankCompany(MessageNumbers& T)
{
    MessageNumbers::Rights({"H5_2", "D2_4"});
    // Bank 1 is the ordinary bank with a branch, for the fee rows, and 9900 the postal bank that
    // the rows 717, 719 and 720 are about. 7777 and 21 are left out, as other rows need banks that
    // are not stored.
    for (int b : {1, 9900})
        T.Row("QB_BANKCPNY", {{"BANK_CD", b}, {"BANK_CO_NM", b == 9900 ? "ゆうちょ銀行" : "一銀行"}, {"BANK_CO_KANA", "ｷﾞﾝｺｳ"}});
    T.Row("QB_BANKBROF", {{"BANK_CD", 1}, {"BANK_BO_CD", 10}, {"BANK_BO_NM", "本店"}});
    T.Row("QB_ITEMMSTR", {{"REAL_CD", 1112}, {"ITEM_CD", 1112}, {"ITEM_NM", "普通預金"}, {"ITEM_TYPE", 11102}});
}
void PostalAccountOfAnOrdinaryKind(MessageNumbers& T)
{
    BankCompany(T);
    TFMQBRCBANK f;
    f.SetMenuString(QStringLiteral("H5_2"));
    int seq = 0;
    RunModal(
        &f,
        [&] {
            f.edtItemCD->SetText(QStringLiteral("1112"));
            f.edtSaBankCD->SetText(QStringLiteral("9900"));
            // The bank field is entered and left again with Enter as the last key, so that the
            // screen takes up 9900 as if it had been typed. Setting the text alone would not run
            // what happens on leaving the field. The kind of deposit is chosen after that, as it
            // must not fit the postal bank.
            f.SetLastKey(VK_RETURN);
            f.edtSaBankCD->SetFocus();
            f.edtItemCD->SetFocus();
            f.cmbKNDYokin->SetItemIndex(0);
            f.edtKouzaNo->SetText(QStringLiteral("1"));
            f.edtKouzaMeigi->SetText(QStringLiteral("名義"));
            // Called directly once all fields are filled. The answers No are queued only
            // afterwards, because the box with the number takes its default, OK.
            f.Save();
            T.Press = {dbkNo, dbkNo};
        },
        [&] { f.Execute(false, seq); });
}
TNumberCase PostalBankChanged(int Number, const char* Where, int Key)
{
    return {Number, Where, [=](MessageNumbers& T) {
                BankCompany(T);
                TFMQBSLBANKCPNY f;
                int code = -1;
                RunModal(
                    &f,
                    [&] {
                        // Goes down until the cursor stands on 9900. The limit of five steps ends
                        // the loop if the bank is not in the list; the key then meets another
                        // bank, its box does not come and the row fails instead of hanging.
                        for (int i = 0; i < 5 && f.CurrentCode() != 9900; ++i)
                            KeyOn(f.dbgMain, Qt::Key_Down);
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key(Key), Qt::ControlModifier);
                        QCoreApplication::processEvents();
                    },
                    [&] { f.Execute(code, true); });
            }};
}
// The transfer fees of bank 1, branch 10: Fill gives the fields.
TNumberCase TransferFees(int Number, const char* Where, std::function<void(TFMQBIPTRANSFEE&)> Fill)
{
    return {Number, Where, [=](MessageNumbers& T) {
                BankCompany(T);
                TFMQBIPTRANSFEE f;
                RunModal(
                    &f,
                    [&] {
                        // Fill sets the fields by code, so the last key is given as Enter
                        // beforehand for the checks that ask how a field was left. OKClick then
                        // runs the check of the whole screen. An empty Fill leaves the fees blank,
                        // which is row 724.
                        f.SetLastKey(VK_RETURN);
                        Fill(f);
                        f.OKClick();
                        T.Press = {dbkNo, dbkNo};
                    },
                    [&] { f.Execute(1, 10, false); });
            }};
}
void FillFees(TFMQBIPTRANSFEE& f, int Row)
{
    for (TEdit* e : f.edtFee[Row])
        e->SetText(QStringLiteral("100"));
}
// The bank list file, Lines after its heading; the import opened from the
// bank list (Branch 0) or the branch list of Branch.
TNumberCase BankImport(int Number, const char* Where, QString Stored, int Branch)
{
    // One function for two boxes. With Branch 0 the screen opens on a remembered file that does
    // not exist; with a branch list it reads a good file that holds no line for that bank, 7 being
    // stored and 21 being the only bank in the file.
    return {Number, Where, [=](MessageNumbers& T) {
                BankCompany(T);
                T.Row("QB_BANKCPNY", {{"BANK_CD", 7}, {"BANK_CO_NM", "七銀行"}, {"BANK_CO_KANA", "ﾅﾅ"}});
                QTemporaryDir dir;
                const QString file = dir.filePath(QStringLiteral("banks.csv"));
                QFile f(file);
                if (f.open(QIODevice::WriteOnly)) {
                    QStringEncoder enc("windows-31j");
                    f.write(enc(QStringLiteral("見出し\r\n21,10,ｱｵ,青銀行,ﾎﾝﾃﾝ,本店,,,,,1\r\n")));
                    f.close();
                }
                // The remembered path is read by the screen when it opens, so it is written first.
                // "gone.csv" is a name in the temporary folder under which no file was made; an
                // empty Stored means that nothing is remembered.
                WriteSystemIni(QStringLiteral("TFMQBImpBankCpnyBrof"), QStringLiteral("BANKFILENAME"),
                               Stored.isEmpty() ? QString() : dir.filePath(Stored));
                // The file dialog, when it opens, is cancelled.
                TFMQBImpBankCpnyBrof::SetOpenFileFunc(
                    [file, Branch](QWidget*, const QString&) { return Branch ? file : QString(); });
                TFMQBImpBankCpnyBrof imp;
                RunModal(
                    &imp,
                    [&] {
                        // Only the branch import is started by hand. For the bank list the box
                        // comes as the screen opens, and the cancelled file dialog lets the
                        // opening end.
                        if (Branch)
                            imp.ImportClick();
                    },
                    [&] {
                        if (Branch)
                            imp.Execute_Brof(TFromMenu::fmBankBrof, Branch);
                        else
                            imp.Execute_Cpny(TFromMenu::fmBankCpny);
                    });
                // The file function is static and the ini entry is stored outside the test, so
                // both are put back; a later test would otherwise get a path to a folder that is
                // gone.
                TFMQBImpBankCpnyBrof::SetOpenFileFunc({});
                WriteSystemIni(QStringLiteral("TFMQBImpBankCpnyBrof"), QStringLiteral("BANKFILENAME"), QString());
            }};
}

// ---- other master screens

// Acts on the next modal window of class W once it is up.
template <class W>
void WhenShown(QObject* Scope, std::function<void(W*)> Act)
{
    // Has to be called before the Execute that opens the window, because Execute does not return
    // while the window is up. The poll goes on as long as another window is in front or W is not
    // active yet, then acts once and stops. Act is copied into the poll, and Scope must live as
    // long as the window may still come.
    PollUntil(Scope, [Act] {
        auto* w = dynamic_cast<W*>(QApplication::activeModalWidget());
        if (!w || !WaitForWindowActive(w))
            return false;
        FlushScreenEvents();
        Act(w);
        return true;
    });
}

// The address change after municipal mergers: 旧町 becomes 新市町 in every
// address through the replacement dialog that opens first, which makes one
// address longer than its 40 bytes.
void AddressesTooLongAfterTheReplacement(MessageNumbers& T)
{
    MessageNumbers::Rights({"Z2_2"});
    // In code page 932 旧町 takes 4 bytes and the 35 letters one each, 39 in all, which fits into
    // 40. 新市町 takes 6, so the replaced address has 41 bytes and is too long by one.
    T.Row("QB_SIREMSTR", {{"CSTM_CD", 300}, {"CSTM_NM", "長い住所"}, {"INITIAL_WORD", "ｱ"}, {"SIIRE_ID", 300},
                          {"ADDRESS1", QStringLiteral("旧町") + QString(35, QLatin1Char('x'))}});
    T.Row("QB_SIRELINK", {{"LINK_CD", -1}, {"CSTM_CD", 300}, {"IS_DSP", 1}, {"IS_TMP_DSP", 1}});
    std::unique_ptr<TFMQBIPCHGCSTMADRS> f(TFMWGPR_001::Create<TFMQBIPCHGCSTMADRS>(nullptr));
    f->SetMenuString(QStringLiteral("Z2_2"));
    QObject scope;
    // Set up before Execute, for the replacement dialog opens first and is modal. NamesChanged is
    // called by hand because SetText stands in for typing the two names, then everything is
    // replaced and the dialog closed, which lets the screen behind it come up.
    WhenShown<TFMQBAPCtiReplace>(&scope, [](TFMQBAPCtiReplace* d) {
        d->aseFind->SetText(QStringLiteral("旧町"));
        d->aseReplace->SetText(QStringLiteral("新市町"));
        d->NamesChanged();
        d->ChangeAll();
        d->Close();
    });
    RunModal(f.get(), [] { FlushScreenEvents(); }, [&] { f->Execute(); });
}

// Goods 3 issued 5 from warehouses 1 and 2, 1 typed for the first.
void WarehouseQuantitiesNotAddingUp(MessageNumbers& T)
{
    for (auto [cd, knd] : {std::pair{1, 1}, {2, 1}})
        T.Row("QB_SOKOMSTR", {{"SOKO_CD", cd}, {"SOKO_NM", QStringLiteral("倉庫%1").arg(cd)}, {"KND_SOKO", knd}});
    T.Row("QB_GODSMSTR", {{"GOODS_SEQ", 3}, {"GOODS_CD", "G3"}, {"GOODS_NM", "ねじ"}});
    T.Row("QB_GODSLINK", {{"LINK_CD", -1}, {"GOODS_SEQ", 3}});
    for (auto [soko, su] : {std::pair{1, 10}, {2, 20}})
        T.Row("QB_SOKOAMNT", {{"GOODS_SEQ", 3}, {"SOKO_CD", soko}, {"PROC_YM", 202404}, {"STOCK_SU", su * 10000}});
    TMeisai_Rec line{};
    line.GOODS_SEQ = 3;
    StrToFixed(line.GOODS_CD, 16, QStringLiteral("G3"));
    StrToFixed(line.GOODS_NM, 40, QStringLiteral("ねじ"));
    // The line issues 5. The stock of 10 and 20 in the two warehouses would cover that, so the box
    // can come only from the quantities typed: 1 for the first warehouse and nothing for the
    // second, which makes 1 against 5 when F4 is pressed.
    line.TRD_SU = Currency(5);
    TObj_List list(sizeof(TSokoMeisai_Rec));
    TFMQBIPSURYOBYSOKO f;
    RunModal(
        &f,
        [&] {
            f.edtSu->setFocus();
            f.edtSu->selectAll();
            QTest::keyClicks(f.edtSu, QStringLiteral("1"));
            QTest::keyClick(f.edtSu, Qt::Key_Return);
            FlushScreenEvents();
            KeyOn(nullptr, Qt::Key_F4);
            T.Press = {dbkNo, dbkNo};
        },
        [&] { f.ExecuteIP(srUri, line, &list, true); });
}

// The bulk deletion of customers, F4 with none ticked.
void BulkDeletionWithNoneTicked(MessageNumbers& T)
{
    MessageNumbers::Rights({"Z2_3"});
    T.Row("QB_TOKUMSTR", {{"CSTM_CD", 1}, {"CSTM_NM", "得意先1"}, {"INITIAL_WORD", "ｱ"}, {"BIL_CSTM_CD", 1}, {"TOKU_ID", 1}});
    T.Row("QB_TOKULINK", {{"LINK_CD", -1}, {"CSTM_CD", 1}, {"IS_DSP", 1}, {"IS_TMP_DSP", 1}});
    std::unique_ptr<TFMQBDLCSTM> f(TFMWGPR_001::Create<TFMQBDLCSTM>(nullptr));
    f->SetMenuString(QStringLiteral("Z2_3"));
    // Given so that a deletion list is not printed should the screen get that far. F4 is pressed
    // through its handler with the customer in the list but not ticked.
    f->OnPrintDelList = [](int, const QStringList&) {};
    RunModal(f.get(), [&] { f->btnF4Click(); }, [&] { f->Execute(true, true); });
}

// ---- the sales slip

// A credit sales slip of customer 1 in April 2024 on the sales slip
// screen, not shown; its checks before storing are run on what Change
// makes of it.
void SalesSlip(MessageNumbers& T, const std::function<void(MessageNumbers&, TFMQBIPSLIP1&)>& Change)
{
    T.OwnTradeKinds();
    const struct {
        int Seq, No, Type, Kind;
        const char* Snm;
    } trades[] = {{1, 1, 201, 1, "売上"}, {2, 2, 210, 2, "値引"}, {3, 3, 220, 3, "返品"}, {4, 4, 230, 4, "雑収入"}};
    for (const auto& tr : trades)
        T.Row("QB_TRADKIND", {{"TRADE_SEQ", tr.Seq}, {"TRADE_NO", tr.No}, {"TRADE_TYPE", tr.Type}, {"KND_SEL_TRADE", 2},
                              {"KND_TRADE", tr.Kind}, {"TRADE_SNM", QString::fromUtf8(tr.Snm)}, {"WTAX", "1"},
                              {"DSP_ORDER", tr.No}});
    T.Row("QB_TOKUMSTR", {{"CSTM_CD", 1}, {"CSTM_NM", "得意先A"}, {"IS_USE_KAKE", 1}, {"IS_USE_GENKIN", 1}});
    T.Row("QB_GODSMSTR", {{"GOODS_SEQ", 7}, {"GOODS_CD", "G7"}, {"GOODS_NM", "商品"}});
    T.Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET NEW_CMTX_YMD = 20191001, NEW_CMTX_RIT1 = 1000, "
                                     "NEW_CMTX_RIT2 = 800, OLD_CMTX_YMD = 20140401, OLD_CMTX_RIT1 = 800"));
    // Comes after the direct UPDATE on purpose: Ctrl closes the data sets and reads the control
    // record again, which makes the tax rates of that UPDATE known too. SetZeiTable below needs
    // them.
    T.Ctrl(QStringLiteral("KND_UR_INP"), 1);
    T.M->Menu = SMenu_KakeUri;
    T.M->Mode = SMode_New;
    T.M->Init_YMD = 20240415;
    T.M->SetZeiTable(20240415);
    auto f = std::make_unique<TFMQBIPSLIP1>(nullptr);
    // ExecuteIP is not called, so what a slip needs is connected by hand: the model for the
    // screen, the model for its calculation, and the input items.
    f->DMQBPRMSlip = T.M;
    f->Calc.Model = T.M;
    f->SetInputItems();
    TSlip_Rec& s = f->Slip_Rec;
    s.KND_DENPYO_INP = 2;
    s.KND_MEISAI_INP = 1;
    s.CSTM_CD = s.BIL_CSTM_CD = 1;
    s.TRD_YMD = 20240415;
    s.WKT_IS_JAPAN = 1;
    s.KND_CMTX_SHIFT = 1;
    s.TANTO_CD = 999999;
    s.CLSS_CD = 999;
    // The state before Change is kept as the old record, so the slip counts as changed by whatever
    // Change does to it.
    f->Old_Rec = s;
    Change(T, *f);
    f->CheckSlip();
    // The screen points to the model, so it is destroyed before the hooks and the model's old
    // slips are cleared. The refusal test calls SalesSlip more than once in one fixture and needs
    // this clean end.
    f.reset();
    ResetQBIPSLIP1Hooks();
    T.M->Clear_OldList();
}
// A sale of goods 7: quantity Su at price Prc, tax Rate.
TMeisai_Rec SalesLine(Currency Su, Currency Prc, Currency Rate = Currency(10))
{
    // A line that passes the checks: 3 at 100 yen gives an amount of 300. The rate goes into the
    // line and into the goods' own rate as well, so that an unusual rate is refused for not being
    // in the tax table and not for differing from the goods.
    TMeisai_Rec L{};
    L.TRADE_SEQ = 1;
    StrToFixed(L.GOODS_CD, 16, QStringLiteral("G7"));
    L.GOODS_SEQ = 7;
    L.KND_KAZEI = 1;
    L.WKG_KND_UR_KAZEI = 1;
    L.TRD_SU = Su;
    L.TRD_PRC1 = Prc;
    L.TRD_GAK = Su * Prc;
    L.CMTX_RIT = Rate;
    L.WKG_UR_FIX_CMTX_RIT = Rate;
    L.KND_CMTX_SHIFT = 1;
    L.WKG_UR_NUKI_PRC1 = Prc;
    return L;
}
void AddSalesLine(TFMQBIPSLIP1& f, TMeisai_Rec L, int Warehouse = 0)
{
    // The warehouse row goes in after the line was added, because Soko_List is null in the record
    // SalesLine returns. The changed line is then written back at the last index. A sale fills the
    // issuing side, FRI_SOKO_CD. Without a warehouse the line stays without such rows, which is
    // the fault that row 250 needs.
    MeisaiList_Add(f.MList, L);
    if (Warehouse) {
        TSokoMeisai_Rec w{};
        w.SOKO_MEISAI_NO = 1;
        w.FRI_SOKO_CD = Warehouse;
        w.TRD_SU = L.TRD_SU;
        L.Soko_List->Add(&w);
        MeisaiList_Update(f.MList, f.MList->Count() - 1, L);
    }
}
// The stored slip that a correction keeps as history, dated OldYmd.
void CorrectionKeptAsHistory(MessageNumbers& T, TSlip_Rec& S, int OldYmd, int NewYmd)
{
    // March 2024 is opened so that the old date is not refused as a closed month. With the year
    // ending in March, 15 March and 15 April 2024 still lie in different fiscal years, and that is
    // what the check must find.
    T.OpenMonth(202403);
    TLK_EXEINFO.WorkYmd = 20240420;
    TSlip_Rec old = S;
    // The copy would share the line list of the slip on screen. The old record is kept by the
    // model and cleared separately, so it gets no list.
    old.Meisai_List = nullptr;
    old.TRD_YMD = OldYmd;
    old.INP_DATE = 0;
    old.KND_UPD_DEL = 0;
    // Emptied first, so that exactly one old slip is there to compare with. The mode then makes
    // the new state a correction of it.
    T.M->Clear_OldList();
    T.M->Add_OldRec(old);
    T.M->Mode = SMode_Edit;
    S.TRD_YMD = NewYmd;
}
// Stock kept by warehouse, goods 7 keeping stock; Warehouse 5 is the
// customers' (not one a sale issues from).
void StockByWarehouse(MessageNumbers& T)
{
    T.Ctrl(QStringLiteral("IS_SOKO_STOCK"), 1);
    T.Row("QB_SOKOMSTR", {{"SOKO_CD", 1}, {"SOKO_NM", "本社"}, {"KND_SOKO", 1}});
    T.Row("QB_SOKOMSTR", {{"SOKO_CD", 5}, {"SOKO_NM", "預り"}, {"KND_SOKO", 2}});
    // Without a WHERE this reaches whatever goods is stored: goods 7 for the sales slip and goods
    // 1 for the purchase slip. The lines must have WKG_IS_STOCK_SU set by their row in addition,
    // because they are built by hand and not read from the master.
    T.Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET IS_STOCK_SU = 1"));
}

// ---- the purchase slip

// The purchase slip screen shown for a new credit purchase of supplier 10;
// Change sets its slip and lines, and storing is asked for.
void PurchaseSlip(MessageNumbers& T, const std::function<void(MessageNumbers&, TFMQBIPSLIP2&)>& Change)
{
    T.OwnTradeKinds();
    struct Tr {
        int Seq, No, Knd;
        const char* Name;
    };
    for (const Tr& tr : {Tr{601, 1, 1, "仕入"}, Tr{620, 2, 3, "返品"}, Tr{610, 3, 2, "値引"}})
        T.Row("QB_TRADKIND", {{"TRADE_SEQ", tr.Seq}, {"TRADE_NO", tr.No}, {"TRADE_TYPE", tr.Seq}, {"KND_SEL_TRADE", 6},
                              {"KND_TRADE", tr.Knd}, {"TRADE_SNM", QString::fromUtf8(tr.Name)}, {"WTAX", "5"},
                              {"DSP_ORDER", tr.No}});
    T.Row("QB_SIREMSTR", {{"CSTM_CD", 10}, {"CSTM_NM", "テスト仕入先"}, {"IS_USE_GENKIN", 1}, {"IS_USE_KAKE", 1},
                          {"KND_CMTX_SHIFT", 1}, {"KND_CMTX_HASU", 1}});
    T.Row("QB_SIRELINK", {{"CSTM_CD", 10}, {"LINK_CD", -1}, {"IS_DSP", 1}});
    T.Row("QB_GODSMSTR", {{"GOODS_SEQ", 1}, {"GOODS_CD", "A1"}, {"GOODS_NM", "商品A"}, {"KND_SI_KAZEI", 1},
                          {"SI_NUKI_PRC", qlonglong(100) * 10000}, {"SI_TRADE_NO", 1}, {"IS_USE_SI_CMTX_NO", 1},
                          {"SI_CMTX_NO", 1}});
    T.Row("QB_GODSLINK", {{"GOODS_SEQ", 1}, {"LINK_CD", -1}});
    for (int ym : {202404, 202405, 202406})
        T.Row("QB_SIREAMNT", {{"CSTM_CD", 10}, {"PROC_YM", ym}});
    T.Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET NEW_CMTX_YMD = 20191001, NEW_CMTX_RIT1 = 1000, "
                                     "NEW_CMTX_RIT2 = 800, KND_SI_INP = 1, IS_SOKO_STOCK = 0"));
    T.M->CloseDataSets();
    T.M->Mode = SMode_New;
    T.M->Menu = SMenu_KakeSiire;
    T.M->Pattern = SPattern_CODE;
    T.M->Init_YMD = TLK_EXEINFO.WorkYmd;
    // Unlike the sales slip this screen is really shown, and it may be gone after ConfirmUpdate.
    // The QPointer turns null in that case, and the clean-up below is left out.
    QPointer<TFMQBIPSLIP2> f = new TFMQBIPSLIP2(nullptr);
    f->AfterSlipAsk = [](int, bool) { return Word(13); };
    f->ExecuteIP(T.M);
    WaitForWindowActive(f);
    FlushScreenEvents();
    // The slip is set through Calc, the calculation's own record, after ExecuteIP has finished
    // preparing a new slip; earlier values would be at the mercy of that preparation.
    TSlip_Rec& s = f->Calc.Slip_Rec;
    s.CSTM_CD = 10;
    s.TRD_YMD = 20240415;
    Change(T, *f);
    // The lines were put into the list past the screen, so the totals are worked out anew before
    // storing is asked for.
    f->Calc.ReCalcSlip();
    f->ConfirmUpdate();
    FlushScreenEvents();
    if (f) {
        f->Calc.MList->Clear();
        delete f.data();
    }
    T.M->Clear_OldList();
}
// A purchase of goods A1, quantity 1 at 100 yen, at Rate.
TMeisai_Rec PurchaseLine(double Rate = 10)
{
    TMeisai_Rec L{};
    L.TRADE_SEQ = 601;
    StrToFixed(L.GOODS_CD, 16, QStringLiteral("A1"));
    L.GOODS_SEQ = 1;
    L.KND_KAZEI = 1;
    L.WKG_KND_SI_KAZEI = 1;
    L.WKG_SI_NUKI_PRC = Currency(100);
    L.WKG_SI_KOMI_PRC = Currency(110);
    // At 10 % the line uses tax number 1, as goods A1 does in the master; at another rate it uses
    // a fixed rate and number 0. The comparison with 10 is exact, which holds because whole
    // numbers are passed in.
    L.WKG_IS_USE_SI_CMTX_NO = Rate == 10 ? 1 : 0;
    L.WKG_SI_CMTX_NO = 1;
    L.WKG_SI_FIX_CMTX_RIT = Currency(Rate);
    L.TRD_SU = Currency(1);
    L.CMTX_RIT = Currency(Rate);
    L.WK_CMTX_NO = Rate == 10 ? 1 : 0;
    return L;
}
void AddPurchaseLine(TFMQBIPSLIP2& f, TMeisai_Rec L, int Warehouse = 0)
{
    MeisaiList_Add(f.Calc.MList, L);
    if (Warehouse) {
        TSokoMeisai_Rec w{};
        w.SOKO_MEISAI_NO = 1;
        // The purchase counterpart of AddSalesLine: same order of add, fill and write back, but
        // the warehouse is the receiving one, UKE_SOKO_CD.
        w.UKE_SOKO_CD = Warehouse;
        w.TRD_SU = L.TRD_SU;
        L.Soko_List->Add(&w);
        MeisaiList_Update(f.Calc.MList, f.Calc.MList->Count() - 1, L);
    }
}

// ---- receipts and payments

// Customers 1 and 2, suppliers 1 and 2, the cash and bank kinds of both
// sides, two own bank accounts.
void MoneyCompany(MessageNumbers& T)
{
    // Only the receipt and payment kinds, 4 and 8, are replaced; the other trade kinds of the
    // company stay, unlike in the slip rows that clear the whole table.
    T.Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_TRADKIND WHERE KND_SEL_TRADE IN (4, 8)"));
    for (int c : {1, 2}) {
        T.Row("QB_TOKUMSTR", {{"CSTM_CD", c}, {"CSTM_NM", QStringLiteral("得意先%1").arg(c)}, {"IS_BIL_TARGET", 1}});
        T.Row("QB_TOKULINK", {{"CSTM_CD", c}, {"LINK_CD", -1}});
        T.Row("QB_SIREMSTR", {{"CSTM_CD", c}, {"CSTM_NM", QStringLiteral("仕入先%1").arg(c)}});
        T.Row("QB_SIRELINK", {{"CSTM_CD", c}, {"LINK_CD", -1}, {"IS_DSP", 1}});
        for (int ym : {202404, 202405, 202406}) {
            T.Row("QB_TOKUAMNT", {{"CSTM_CD", c}, {"PROC_YM", ym}});
            T.Row("QB_SIREAMNT", {{"CSTM_CD", c}, {"PROC_YM", ym}});
        }
    }
    const struct {
        int Seq, Sel, Knd, Type;
        const char* WTax;
        const char* Name;
    } trades[] = {{41, 4, 1, 401, "1", "現金"}, {42, 4, 2, 402, "1", "預金"}, {44, 4, 4, 404, "1", "振込料"},
                  {81, 8, 1, 801, "5", "現金"}, {82, 8, 2, 802, "5", "預金"}, {84, 8, 4, 804, "5", "振込料"}};
    for (const auto& tr : trades)
        T.Row("QB_TRADKIND", {{"TRADE_SEQ", tr.Seq}, {"KND_SEL_TRADE", tr.Sel}, {"KND_TRADE", tr.Knd}, {"TRADE_NO", 0},
                              {"TRADE_TYPE", tr.Type}, {"WTAX", tr.WTax}, {"TRADE_SNM", QString::fromUtf8(tr.Name)}});
    // This account, number 1, is the one that MoneyList hands over when its Bank is 1.
    T.Row("QB_BANKMSTR", {{"BANK_SEQ", 1}, {"BANK_NAME", "第一銀行／本店"}, {"KND_YOKIN", 1}, {"KOUZA_NO", "1111111"}});
    T.Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET NEW_CMTX_YMD = 20191001, NEW_CMTX_RIT1 = 1000, "
                                     "NEW_CMTX_RIT2 = 800, IS_AUTO_SOSAI = 0, IS_USE_CLSS = 0"));
    T.M->CloseDataSets();
    DM_CTRLINFO->Refresh();
    TLK_EXEINFO.PcRole = 2;
}
// The day's receipt or payment list of Menu for partner 1; F4 with the
// amount Amount typed (0: none); Bank the own account chosen first.
template <class S>
TNumberCase MoneyList(int Number, const char* Where, TSlip_Menu Menu, const char* Amount, int Bank)
{
    return {Number, Where, [=](MessageNumbers& T) {
                MoneyCompany(T);
                T.M->Mode = SMode_New;
                T.M->Init_YMD = TLK_EXEINFO.WorkYmd;
                T.M->Menu = Menu;
                QPointer<S> f = new S(nullptr);
                // The start lists: partner 1 chosen, and the account.
                f->PartnerListMulti = [](TStringList* L) -> Word {
                    L->Clear();
                    L->Add(QStringLiteral("1"));
                    return 13;
                };
                f->KozaList = [Bank](bool, int& No) -> Word {
                    // Bank 0 answers 0 and leaves No untouched: no account is chosen. Together
                    // with an amount of 30000 that gives the rows 257 and 260; for the cash lists
                    // the account plays no part.
                    if (Bank <= 0)
                        return 0;
                    No = Bank;
                    return 13;
                };
                f->AfterSlipAsk = [](int, int& Pattern) -> Word {
                    Pattern = 0;
                    return 13;
                };
                f->SetMenuString(QStringLiteral("C1_1"));
                f->Execute(T.M);
                WaitForWindowActive(f);
                FlushScreenEvents();
                // An empty Amount types nothing, so F4 finds nothing to store. With an amount the
                // Enter is needed to take it over from the editor into the list before F4.
                if (*Amount) {
                    TypeKeys(QString::fromLatin1(Amount));
                    EnterKey();
                }
                KeyOn(nullptr, Qt::Key_F4);
                FlushScreenEvents();
                // The screen may have gone by itself after F4, hence the check. IsCloseDialog is
                // switched off before the deletion.
                if (f) {
                    f->IsCloseDialog = false;
                    delete f.data();
                }
            }};
}
// A stored receipt of a real-estate customer dated before April 2015, its
// correction checked before storing.
void RealEstateReceiptCorrected(MessageNumbers& T)
{
    MoneyCompany(T);
    // March 2015 has to be open and the working date has to lie in it; otherwise the receipt of 31
    // March 2015, the last day before April 2015, could be stopped for its month.
    T.OpenMonth(201503);
    TLK_EXEINFO.WorkYmd = 20150331;
    T.M->Mode = SMode_New;
    TFMQBIPSLIP5 f;
    // The screen is not shown, so the model is connected by hand. Head and line both carry 1,000
    // yen, which keeps the totals in agreement and leaves KIND 6 with the early date as the thing
    // to refuse.
    f.DMQBPRMSlip = T.M;
    TSlip_Rec& s = f.Slip_Rec;
    s.KND_DENPYO_INP = 4;
    s.CSTM_CD = 1;
    s.TRD_YMD = 20150331;
    s.KIND = 6;
    s.TRD_GAK = Currency(1000);
    TMeisai_Rec l{};
    l.TRADE_SEQ = 41;
    l.TRADE_TYPE = 401;
    l.TRD_GAK = Currency(1000);
    StrToFixed(l.WTAX, 2, QStringLiteral("1"));
    MeisaiList_Add(f.MList, l);
    f.FinalChecks();
}

// ---- bills and the slip entry controller

void SettledBillMarked(MessageNumbers&)
{
    // No screen and no database row are needed: one settled bill is put into Rows, and
    // ToggleRow(1) tries to mark that only bill while the list is in the mode for marking several.
    TFMQBCFDRFT f;
    f.MultiMode = true;
    f.LK_KND_PROC = 2;
    TDrftRow r;
    r.DRFT_SEQ = 5;
    r.KND_STL = 1;
    f.Rows = {r};
    f.ToggleRow(1);
}
void GoodsHistoryWithoutItsTab(MessageNumbers& T)
{
    // Switches the goods history off, so that sub-menu 3 is asked for although its tab is not
    // there.
    T.Ctrl(QStringLiteral("IS_DSP_GOODS_RIREKI"), 0);
    auto* c = new TFMQBMCSLIPMAIN(nullptr);
    QPointer<TFMQBMCSLIPMAIN> guard(c);
    c->SubMenuNo = 3;
    // An empty hook takes the notice about a screen that does not exist, so that the box with the
    // number is not mixed up with it.
    c->OnScreenMissing = [](const QString&) {};
    c->Execute(3);
    FlushScreenEvents();
    // The controller may already be gone after Execute. The guard is then null, and deleting null
    // does nothing.
    delete guard.data();
}

const TNumberCase kCases[] = {
    MoneyList<TFMQBIPSLIP3A>(255, "cash receipts, nothing to store", SMenu_1111Recv, "", 0),
    MoneyList<TFMQBIPSLIP3B>(256, "bank receipts, nothing to store", SMenu_1112Recv, "", 1),
    MoneyList<TFMQBIPSLIP3B>(257, "bank receipts, no own account chosen", SMenu_1112Recv, "30000", 0),
    MoneyList<TFMQBIPSLIP4A>(258, "cash payments, nothing to store", SMenu_1111Pay, "", 0),
    MoneyList<TFMQBIPSLIP4B>(259, "bank payments, nothing to store", SMenu_1112Pay, "", 1),
    MoneyList<TFMQBIPSLIP4B>(260, "bank payments, no own account chosen", SMenu_1112Pay, "30000", 0),
    {985, "receipt slip, a real-estate customer before April 2015", RealEstateReceiptCorrected},
    {126, "bills inquiry, a settled bill marked for endorsement", SettledBillMarked},
    {302, "slip entry, the goods history method without its tab", GoodsHistoryWithoutItsTab},

    {9999, "sales slip, a customer whose bill-to customer is not registered",
     [](MessageNumbers& T) {
         // Only customer 1 is stored by SalesSlip, so 999999 is not found as the customer to bill,
         // while the slip's own customer is in order.
         SalesSlip(T, [](MessageNumbers&, TFMQBIPSLIP1& f) {
             f.Slip_Rec.BIL_CSTM_CD = 999999;
             StrToFixed(f.Slip_Rec.CSTM_NM, 32, QStringLiteral("得意先A"));
         });
     }},
    {249, "sales slip, a correction kept as history into another fiscal year",
     [](MessageNumbers& T) {
         SalesSlip(T, [](MessageNumbers& T, TFMQBIPSLIP1& f) { CorrectionKeptAsHistory(T, f.Slip_Rec, 20240315, 20240415); });
     }},
    {250, "sales slip, a stock line without its warehouse quantities",
     [](MessageNumbers& T) {
         // Stock is switched to warehouses after SalesSlip has set up its company, and the line of
         // 3 gets no warehouse row. The next case gives all 3 to warehouse 5, so there the
         // quantities agree and only the kind of warehouse is wrong.
         SalesSlip(T, [](MessageNumbers& T, TFMQBIPSLIP1& f) {
             StockByWarehouse(T);
             TMeisai_Rec l = SalesLine(Currency(3), Currency(100));
             l.WKG_IS_STOCK_SU = 1;
             AddSalesLine(f, l);
         });
     }},
    {251, "sales slip, a line issued from the customers' warehouse",
     [](MessageNumbers& T) {
         SalesSlip(T, [](MessageNumbers& T, TFMQBIPSLIP1& f) {
             StockByWarehouse(T);
             TMeisai_Rec l = SalesLine(Currency(3), Currency(100));
             l.WKG_IS_STOCK_SU = 1;
             AddSalesLine(f, l, 5);
         });
     }},
    {974, "sales slip, rates the tax table does not hold",
     [](MessageNumbers& T) {
         SalesSlip(T, [](MessageNumbers&, TFMQBIPSLIP1& f) {
             // The rates in force on 15 April 2024 are 10 % and 8 %. Neither 9 nor 7 is among
             // them.
             for (int r : {9, 7})
                 AddSalesLine(f, SalesLine(Currency(1), Currency(100), Currency(r)));
         });
     }},
    {983, "sales slip, real estate before April 2015",
     [](MessageNumbers& T) {
         SalesSlip(T, [](MessageNumbers& T, TFMQBIPSLIP1& f) {
             T.OpenMonth(201503);
             TLK_EXEINFO.WorkYmd = 20150331;
             // SalesSlip has loaded the rates of April 2024, so they are loaded again for the new
             // date. The line has 8 %, the rate stored from 1 April 2014 on; with 10 % it would be
             // stopped for its rate before its KIND is looked at.
             T.M->SetZeiTable(20150331);
             f.Slip_Rec.TRD_YMD = 20150331;
             TMeisai_Rec l = SalesLine(Currency(1), Currency(100), Currency(8));
             l.KIND = 6;
             AddSalesLine(f, l);
         });
     }},
    {252, "purchase slip, a correction kept as history into another fiscal year",
     [](MessageNumbers& T) {
         PurchaseSlip(T, [](MessageNumbers& T, TFMQBIPSLIP2& f) {
             AddPurchaseLine(f, PurchaseLine());
             // The totals are worked out before the old slip is copied from the record, so the old
             // and the new slip differ in their dates and not in their amounts.
             f.Calc.ReCalcSlip();
             CorrectionKeptAsHistory(T, f.Calc.Slip_Rec, 20240315, 20240415);
         });
     }},
    {253, "purchase slip, a stock line without its warehouse quantities",
     [](MessageNumbers& T) {
         PurchaseSlip(T, [](MessageNumbers& T, TFMQBIPSLIP2& f) {
             StockByWarehouse(T);
             TMeisai_Rec l = PurchaseLine();
             l.WKG_IS_STOCK_SU = 1;
             AddPurchaseLine(f, l);
         });
     }},
    {254, "purchase slip, a line received into the customers' warehouse",
     [](MessageNumbers& T) {
         PurchaseSlip(T, [](MessageNumbers& T, TFMQBIPSLIP2& f) {
             StockByWarehouse(T);
             TMeisai_Rec l = PurchaseLine();
             l.WKG_IS_STOCK_SU = 1;
             AddPurchaseLine(f, l, 5);
         });
     }},
    {975, "purchase slip, rates the tax table does not hold",
     [](MessageNumbers& T) {
         PurchaseSlip(T, [](MessageNumbers&, TFMQBIPSLIP2& f) {
             // PurchaseLine gives these lines a fixed rate and no tax number, so 7 % and 3 % reach
             // the check as they are.
             for (double r : {7.0, 3.0})
                 AddPurchaseLine(f, PurchaseLine(r));
         });
     }},
    {1015, "purchase slip, a specified taxable purchase at an old rate",
     [](MessageNumbers& T) {
         PurchaseSlip(T, [](MessageNumbers&, TFMQBIPSLIP2& f) {
             // The purchase is made a foreign one, and its line is marked for the reverse charge
             // at 5 %, a rate older than both that the company has stored.
             f.Calc.Slip_Rec.WKT_IS_JAPAN = 0;
             TMeisai_Rec l = PurchaseLine(5);
             l.WKG_IS_REVERSE_KAZEI_FUKAZEI = 1;
             l.WKG_KND_UR_KAZEI = 1;
             AddPurchaseLine(f, l);
         });
     }},

    {224, "address change, addresses too long after the replacement", AddressesTooLongAfterTheReplacement},
    {263, "quantities by warehouse that do not add up to the line's", WarehouseQuantitiesNotAddingUp},
    {777, "bulk deletion of customers, none ticked", BulkDeletionWithNoneTicked},

    {449, "unit-price correction, a body price whose tax is no whole yen", BodyPriceWithAFractionalTax},
    {495, "customer prices by goods, an always tax-included goods", AlwaysTaxIncludedGoodsAsTheKey},
    {500, "goods prices of a customer, a goods priced already", GoodsPricedTwiceForACustomer},
    {501, "goods prices of a customer, an always tax-included goods", AlwaysTaxIncludedGoodsForACustomer},
    GoodsListLimit(575, "goods list, choosing all past a thousand", false, true),
    GoodsListLimit(576, "goods list, choosing all of a trade history past a thousand", true, true),
    GoodsListLimit(577, "goods list, one more than a thousand", false, false),
    PartnerListLimit(594, "supplier list, choosing all past a thousand", true, true),
    PartnerListLimit(595, "supplier list, one more than a thousand", true, false),
    {596, "staff list, one more than a thousand", StaffListLimit},
    PartnerListLimit(597, "customer list, choosing all past a thousand", false, true),
    PartnerListLimit(598, "customer list, one more than a thousand", false, false),
    {717, "own bank accounts, the postal bank with an ordinary kind", PostalAccountOfAnOrdinaryKind},
    PostalBankChanged(719, "bank list, changing the postal bank", Qt::Key_F2),
    PostalBankChanged(720, "bank list, deleting the postal bank", Qt::Key_F3),
    TransferFees(724, "transfer fees, a fee missing", [](TFMQBIPTRANSFEE&) {}),
    TransferFees(726, "transfer fees, bounds out of order",
                 [](TFMQBIPTRANSFEE& f) {
                     for (int r = 0; r < 3; ++r)
                         FillFees(f, r);
                     // The three fee rows are full, so a missing fee cannot be reported first. The
                     // bounds are left in turn through BoundExit: 30000 for the first, then 20000
                     // for the second, which should be the higher one.
                     f.edtBound[0]->SetText(QStringLiteral("30000"));
                     f.BoundExit(0);
                     f.edtBound[1]->SetText(QStringLiteral("20000"));
                     f.BoundExit(1);
                 }),
    TransferFees(727, "transfer fees, an unknown bank",
                 [](TFMQBIPTRANSFEE& f) {
                     FillFees(f, 0);
                     // Bank 7777 is not among the stored banks 1 and 9900. The fees of its row are
                     // filled, so the bank is the only thing wrong.
                     f.edtBank[0]->SetText(QStringLiteral("7777"));
                 }),
    BankImport(745, "bank list file import, the file remembered is gone", QStringLiteral("gone.csv"), 0),
    BankImport(737, "bank list file import, a bank the file lacks", QString(), 7),

    SetGoods(460, "set goods master, a component of another set opened as a set", "C5", {},
             [](MessageNumbers&, TFMQBRCSETGOODS&) {}),
    SetGoods(461, "set goods master, F4 without a set goods", "", {},
             [](MessageNumbers&, TFMQBRCSETGOODS& s) { KeyOn(s.edtGoodsCD, Qt::Key_F4); }),
    SetGoods(462, "set goods master, sets among the goods chosen together", "SET1", {},
             [](MessageNumbers&, TFMQBRCSETGOODS& s) {
                 s.OnPickGoodsMulti = [](QStringList& Seqs) {
                     // 602 is P1, a plain goods, and 604 is OTHERSET, a set. One set among goods
                     // chosen together is enough for the box.
                     Seqs = QStringList{QStringLiteral("602"), QStringLiteral("604")};
                     return Word(13);
                 };
                 ToTheComponents(s);
                 KeyOn(nullptr, Qt::Key_F5);
             }),
    SetGoods(463, "set goods master, a set typed as a component", "SET1", {},
             [](MessageNumbers&, TFMQBRCSETGOODS& s) {
                 ToTheComponents(s);
                 TypeKeys(QStringLiteral("OTHERSET"));
                 EnterKey();
             }),
    SetGoods(464, "set goods master, a component's quantity beyond the digits its goods now has", "SET1",
             [](MessageNumbers& T) {
                 // Fifty million pieces with two decimals allowed afterwards. The stored quantity
                 // was taken under the goods' old setting and is now too large, and F4 checks it
                 // again although nobody touched it.
                 StoredSet(T, 50000000LL * 10000);
                 T.Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET UR_SURYO_KETA = 2 WHERE GOODS_SEQ = 602"));
             },
             [](MessageNumbers&, TFMQBRCSETGOODS&) { KeyOn(nullptr, Qt::Key_F4); }),
    SetGoods(465, "set goods master, a component made a set meanwhile", "SET1",
             [](MessageNumbers& T) { StoredSet(T, 10000); },
             [](MessageNumbers& T, TFMQBRCSETGOODS&) {
                 // Done while the screen is up and has already read P1 as a plain goods. F4 must
                 // therefore look at the database again and not at what the screen remembers.
                 T.Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET IS_SET_GOODS = 1 WHERE GOODS_SEQ = 602"));
                 KeyOn(nullptr, Qt::Key_F4);
             }),

    GoodsStore(396, "goods master, no goods code", false, {},
               [](TFMQBRCGOODS& s) { s.edtGoodsCode->SetText(QString()); }),
    GoodsStore(977, "goods master, no purchase tax rate chosen", false, {},
               [](TFMQBRCGOODS& s) {
                   // The taxable button is clicked first, because a rate is asked for only with a
                   // taxable purchase; then the choice of the rate is taken away. The sales row
                   // below does the same on its own side.
                   s.rbSiKazei->click();
                   s.cmbSiTaxRit->SetItemIndex(-1);
               }),
    GoodsStore(978, "goods master, no sales tax rate chosen", false, {},
               [](TFMQBRCGOODS& s) {
                   s.rbUriKazei->click();
                   s.cmbUriTaxRit->SetItemIndex(-1);
               }),
    GoodsStore(383, "goods master, a maximum stock below the minimum", false, {},
               [](TFMQBRCGOODS& s) {
                   s.rbKanriYes->click();
                   s.edtMinStock->SetText(QStringLiteral("20"));
                   s.edtMaxStock->SetText(QStringLiteral("10"));
               }),
    GoodsStore(384, "goods master, an opening stock worth more than its digits", false, {},
               [](TFMQBRCGOODS& s) {
                   s.rbKanriYes->click();
                   // Each figure fits its own field, but 999,999,999 pieces at 1,000 yen come to
                   // 999,999,999,000 yen. Row 385 uses the same figures on a stored goods, where
                   // the other number is given.
                   s.edtStockNow->SetText(QStringLiteral("999999999"));
                   s.edtSiNukiTan->SetText(QStringLiteral("1000"));
               }),
    GoodsStore(385, "goods master, a stock worth more than its digits at the purchase price", true, {{"IS_STOCK_SU", 1}},
               [](TFMQBRCGOODS& s) {
                   s.edtStockNow->SetText(QStringLiteral("999999999"));
                   s.edtSiNukiTan->SetText(QStringLiteral("1000"));
               }),
    GoodsStore(387, "goods master, a tax-included purchase price beyond its digits", true,
               {{"SI_KOMI_PRC", kYen1e9}}),
    GoodsStore(388, "goods master, a purchase price with decimals beyond its digits", true,
               {{"SI_PRICE_KETA", 1}, {"SI_NUKI_PRC", kYen1e7}}),
    GoodsStore(389, "goods master, a tax-included purchase price with decimals beyond its digits", true,
               {{"SI_PRICE_KETA", 1}, {"SI_KOMI_PRC", kYen1e7}}),
    GoodsStore(390, "goods master, a tax-included sales price beyond its digits", true, {{"UR_KOMI_PRC1", kYen1e9}}),
    GoodsStore(391, "goods master, a sales price beyond its digits", true, {{"UR_NUKI_PRC1", kYen1e9}}),
    GoodsStore(392, "goods master, the tax of an always tax-included price beyond its digits", true,
               {{"IS_UTIZEI", 1}, {"UR_HONTAI_PRC", -kYen1e9 / 2}, {"UR_PRC_CMTX", kYen1e9}}),
    GoodsStore(393, "goods master, a tax-included sales price with decimals beyond its digits", true,
               {{"UR_PRICE_KETA", 1}, {"UR_KOMI_PRC1", kYen1e7}}),
    GoodsStore(394, "goods master, a sales price with decimals beyond its digits", true,
               {{"UR_PRICE_KETA", 1}, {"UR_NUKI_PRC1", kYen1e7}}),
    GoodsStore(395, "goods master, the tax of an always tax-included price with decimals beyond its digits", true,
               {{"UR_PRICE_KETA", 1}, {"IS_UTIZEI", 1}, {"UR_HONTAI_PRC", -kYen1e7 / 2}, {"UR_PRC_CMTX", kYen1e7}}),
    GoodsStore(1016, "goods master, a non-taxable purchase of an always tax-included sale marked reverse", true,
               {{"KND_SI_KAZEI", 0}, {"KND_UR_KAZEI", 1}, {"IS_UTIZEI", 1}, {"IS_REVERSE_KAZEI_FUKAZEI", 1}}),
    GoodsQuantityDigits(402, "goods master, decimals for a minimum stock of seven digits", 1, 0, {"1000000", "0", "0", "0"}),
    GoodsQuantityDigits(403, "goods master, decimals for a maximum stock of seven digits", 0, 2, {"0", "1000000", "0", "0"}),
    GoodsQuantityDigits(404, "goods master, decimals for an opening stock of seven digits", 1, 0, {"0", "0", "-1000000", "0"}),
    GoodsQuantityDigits(406, "goods master, decimals for pieces per case of seven digits", 1, 1, {"0", "0", "0", "1000000"}),
    GoodsQuantityDigits(407, "goods master, pieces per case of seven digits typed with decimals", 1, 1,
                        {"0", "0", "0", "1000000"}, true),

    {201, "customer master, a parent made a child", ParentAsChild},
    {202, "customer master, a child made a parent", ChildAsParent},
    {1029, "partner masters, a corporate number of 12 digits", CorporateNumberOfTwelveDigits},
    {1030, "partner masters, a corporate number with a wrong check digit", CorporateNumberWithAWrongCheckDigit},
    {1025, "partner masters, the corporate number search program missing", CorporateNumberSearchMissing},
    {711, "bank master, a bank code already taken", BankCodeTaken},
    BankInUse(712, "bank master, deleting a bank of an own account", "own", false),
    BankInUse(713, "bank master, deleting a bank of a supplier's account", "supplier", false),
    {714, "bank master, a branch code already taken", BranchCodeTaken},
    BankInUse(715, "bank master, deleting a branch of an own account", "own", true),
    BankInUse(716, "bank master, deleting a branch of a supplier's account", "supplier", true),
    BankListFile(736, "bank list file, two lines of ordering code 1 for one branch",
                 {QStringLiteral("1,1,ｱ,銀行,ｱ,a,,,,,1"), QStringLiteral("1,1,ｱ,銀行,ｱ,b,,,,,1")}),
    BankListFile(738, "bank list file that is no code page 932 text", {}, QByteArray("h\r\n1,1,\x81\x7f\xa0,ｱ\r\n")),
    BankListFile(739, "bank list file, a bank code that is no number", {QStringLiteral("1.5,1,ｱ,銀行,ｱ,a")}),
    BankListFile(740, "bank list file, a bank code out of range", {QStringLiteral("10000,1,ｱ,銀行,ｱ,a")}),
    BankListFile(741, "bank list file, a branch code out of range", {QStringLiteral("1,1000,ｱ,銀行,ｱ,a")}),
    BankListFile(742, "bank list file, a full-width bank reading", {QStringLiteral("1,1,ア,銀行,ｱ,a")}),
    BankListFile(743, "bank list file, a full-width branch reading", {QStringLiteral("1,1,ｱ,銀行,支,a")}),
    GoodsBulkDeletion(381, "goods bulk deletion, a key violation", "duplicate"),
    GoodsBulkDeletion(382, "goods bulk deletion, a goods held elsewhere", "changed"),

    {333, "slip model, correction of an earlier fiscal year", EarlierYearCorrection},
    {334, "slip model, deletion of an earlier fiscal year", EarlierYearDeletion},
    {335, "slip model, a date the accounting product no longer takes", LinkDateBeforeTheInputStart},
    {336, "slip model, a payment after the accounting product's input end", LinkPaymentAfterTheInputEnd},
    {351, "slip model, correction of a closed month's stock slip", ClosedMonthStockCorrection},
    {352, "slip model, deletion of a closed month's stock slip", ClosedMonthStockDeletion},
    {702, "trade kind table that cannot be read", TradeKindsUnreadable},
    Rcv(337, "receipt row without a trade kind", 1, [](TSlipRcv_Rec& r) { r.WK_KND_TRD = 0; }),
    Rcv(338, "receipt row of trade kind 7", 1, [](TSlipRcv_Rec& r) { r.WK_KND_TRD = 7; }),
    Rcv(339, "receipt row before the open months", 1, [](TSlipRcv_Rec& r) { r.TRD_YMD = 20240331; }),
    Rcv(340, "receipt bill due before its date", 1,
        [](TSlipRcv_Rec& r) {
            // The bill falls due on 1 April 2024, nine days before the date of the row, 10 April,
            // which RcvRow sets.
            r.WK_KND_TRD = 3;
            r.DRFT_YMD = 20240401;
        }),
    Rcv(341, "payment bill due before its date", 2,
        [](TSlipRcv_Rec& r) {
            r.WK_KND_TRD = 3;
            r.DRFT_YMD = 20240401;
        }),
    Rcv(342, "receipt amount beyond its digits", 1, [](TSlipRcv_Rec& r) { r.GAK = Currency(1000000000); }),
    Rcv(343, "payment fee beyond its digits", 2,
        [](TSlipRcv_Rec& r) {
            r.WK_KND_TRD = 2;
            r.FuriGak = Currency(10000000);
        }),
    Rcv(344, "payment offset beyond its digits", 2,
        [](TSlipRcv_Rec& r) {
            r.WK_KND_TRD = 2;
            r.TotalGak = Currency(1000000000);
        }),
    Rcv(345, "receipt of a customer not billed", 1, [](TSlipRcv_Rec& r) { r.CSTM_CD = 3; }),
    Rcv(346, "payment of an unknown supplier", 2, [](TSlipRcv_Rec& r) { r.CSTM_CD = 404; }),
    Rcv(347, "receipt beyond the receivable's digits", 1, [](TSlipRcv_Rec& r) { r.GAK = Currency(-1); },
        [](MessageNumbers& T) {
            // The balance has eleven nines. A receipt of -1 yen raises it by one to
            // 100,000,000,000, which is one digit more. The amount itself is small, so the check
            // on the amount's digits does not come first.
            T.Conn()->ExecSQL(QStringLiteral("UPDATE QB_TOKUMSTR SET TODAY_ZAN = 99999999999 WHERE CSTM_CD = 1"));
        }),
    Rcv(348, "payment beyond the payable's digits", 2, [](TSlipRcv_Rec& r) { r.GAK = Currency(-1); },
        [](MessageNumbers& T) {
            T.Conn()->ExecSQL(QStringLiteral("UPDATE QB_SIREMSTR SET TODAY_ZAN = 99999999999 WHERE CSTM_CD = 2"));
        }),
    Rcv(349, "receipt offset against an unknown supplier", 1,
        [](TSlipRcv_Rec& r) {
            r.WK_KND_TRD = 9;
            r.AITE_CD = 404;
        },
        AutoOffsets),
    Rcv(350, "payment offset against an unknown customer", 2,
        [](TSlipRcv_Rec& r) {
            r.WK_KND_TRD = 9;
            r.AITE_CD = 404;
        },
        AutoOffsets),
    Rcv(984, "receipt of a real-estate customer before April 2015", 1,
        [](TSlipRcv_Rec& r) {
            r.KIND = 6;
            r.TRD_YMD = 20150331;
            // Replaces the "12" of the standard record, as the row is dated in March 2015.
            StrToFixed(r.WK_WTAX, 2, QStringLiteral("1"));
        },
        [](MessageNumbers& T) {
            // Without this the date would be refused as lying before the open months, number 339.
            // The two settings after it belong to the company's earlier kind of business and the
            // day from which it counted.
            T.OpenMonth(201503);
            T.Ctrl(QStringLiteral("OLD_MAIN_KIND"), 1);
            T.Ctrl(QStringLiteral("OLD_KIND_SYMD"), 20140101);
            TLK_EXEINFO.WorkYmd = 20150331;
        }),
};

// Numbers whose check no value can reach: the goods master's editors take
// no more digits than the check allows, typed or read from a stored goods.
struct THeldByEditor {
    // A number that no row can raise. The member pointer lets one loop read the same editor from a
    // screen made later. The numbers also count as covered when the sources are compared with the
    // table.
    int Number;
    const char* Name;
    TssEdit* TFMQBRCGOODS::*Editor;
};
const THeldByEditor kHeldByEditors[] = {
    {386, "purchase price", &TFMQBRCGOODS::edtSiNukiTan},
    {399, "minimum stock", &TFMQBRCGOODS::edtMinStock},
    {400, "maximum stock", &TFMQBRCGOODS::edtMaxStock},
    {401, "opening stock", &TFMQBRCGOODS::edtStockNow},
};

// The number's box: an error box with the OK button
// and the number beside the system name.
TEST_P(MessageNumbers, ComesInTheErrorBoxWithItsNumber)
{
    const TNumberCase& c = GetParam();
    c.Raise(*this);
    // The number is padded with zeros to four places: 126 is looked for as 0126, 1015 as it is.
    // The whole line is compared, so the system name is checked with it.
    const QString sub = QStringLiteral("[QB2] エラーコード：%1").arg(c.Number, 4, 10, QLatin1Char('0'));
    const TShownBox* box = nullptr;
    QStringList seen;
    // Other boxes, such as questions on leaving a screen, may come before or after. The first one
    // with the number is taken, and all that were shown are listed if there is none.
    for (const TShownBox& b : Shown) {
        seen << b.SubMsg + QStringLiteral(" ") + b.Title + QStringLiteral(" ") + b.Text;
        if (!box && b.SubMsg == sub)
            box = &b;
    }
    ASSERT_NE(box, nullptr) << "no box with " << sub.toStdString() << "; shown: " << seen.join(u'|').toStdString();
    EXPECT_EQ(box->Title, QStringLiteral("エラー"));
    EXPECT_EQ(box->Icon, mtError);
    EXPECT_TRUE(box->IconShown);
    EXPECT_EQ(box->Buttons, QList<TssMDialogBtnKind>{dbkOk});
    EXPECT_FALSE(box->Text.isEmpty());
}

// The two classes give the plain tests suites of their own, because GoogleTest does not let TEST_F
// and TEST_P share one suite. They inherit the parameter interface without having a parameter, so
// GetParam must not be called in them.
class MessageNumbersHeld : public MessageNumbers {};
class MessageNumbersRefusals : public MessageNumbers {};

INSTANTIATE_TEST_SUITE_P(SlipsAndMasters, MessageNumbers, ::testing::ValuesIn(kCases), CaseName);

// The editors of those numbers hold no thousand million, whether typed or
// filled from a stored goods (which shows a mark in place of the figure).
TEST_F(MessageNumbersHeld, TheGoodsEditorsTakeNoValueTheirChecksRefuse)
{
    GoodsCompany(*this);
    // The three stored figures are a thousand million each, in ten-thousandths, for the purchase
    // price and for the minimum and maximum stock. The opening stock has no column here and is
    // typed in both turns.
    StoredGoods(*this, {{"IS_STOCK_SU", 1}, {"SI_NUKI_PRC", kYen1e9}, {"HATTYU_STOCK_SU", kYen1e9}, {"MAX_STOCK_SU", kYen1e9}});
    for (bool stored : {true, false}) {
        SCOPED_TRACE(stored ? "stored goods" : "typed");
        OnGoodsScreen(*this, stored, [&](TFMQBRCGOODS& s) {
            for (const THeldByEditor& h : kHeldByEditors) {
                // The member pointer is applied to the screen that is open now. In the stored turn
                // the editor is read as the screen filled it; in the other turn ten digits are
                // typed, and the editor has to drop what is too much.
                TssEdit* e = s.*(h.Editor);
                if (!stored || e == s.edtStockNow) {
                    e->SetText(QString());
                    e->setFocus();
                    TypeKeys(QStringLiteral("1000000000"));
                }
                // A stored figure beyond the digits shows as a mark, not as
                // a number.
                if (!e->isGoodNumeric())
                    continue;
                const double v = e->AsCurrency().ToDouble();
                EXPECT_LT(v, 1e9) << h.Name << " shows " << e->Text().toStdString();
                EXPECT_GT(v, -1e9) << h.Name;
            }
        });
    }
}

// The refusals a slip screen tells in its own question box carry no
// number: they keep that box, titled "確認" with the question icon and the
// OK button alone (the customer code of a sales slip, here).
TEST_F(MessageNumbersRefusals, TheSalesSlipsOwnRefusalsKeepItsQuestionBox)
{
    const struct {
        // The texts are compared letter by letter, since a box without a number can be told only
        // by what it says.
        const char* Text;
        std::function<void(MessageNumbers&, TFMQBIPSLIP1&)> Raise;
    } cases[] = {
        {"無効な取引先コードが入力されています。",
         [](MessageNumbers&, TFMQBIPSLIP1& f) { f.Slip_Rec.CSTM_CD = f.Slip_Rec.BIL_CSTM_CD = 55; }},
        {"当取引先には掛売上伝票の入力はできません。",
         [](MessageNumbers& T, TFMQBIPSLIP1& f) {
             // Customer 2 may buy for cash but not on credit, and the slip is a credit slip. The
             // row is added here because SalesSlip itself stores customer 1 only.
             T.Row("QB_TOKUMSTR", {{"CSTM_CD", 2}, {"CSTM_NM", "得意先B"}, {"IS_USE_KAKE", 0}, {"IS_USE_GENKIN", 1}});
             f.ApplyCustomerCode(2);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        // Both cases run in one fixture. The boxes of the first are dropped, and customers and
        // goods are deleted, because SalesSlip inserts customer 1 and goods 7 on each call and
        // would meet its own rows.
        Shown.clear();
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_TOKUMSTR"));
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_GODSMSTR"));
        SalesSlip(*this, c.Raise);
        ASSERT_FALSE(Shown.isEmpty());
        // Only the first box is judged; a refusal may be followed by others about the same slip.
        const TShownBox& b = Shown.first();
        EXPECT_EQ(b.Text, QString::fromUtf8(c.Text));
        EXPECT_EQ(b.Title, QStringLiteral("確認"));
        EXPECT_EQ(b.Icon, mtConfirmation);
        EXPECT_TRUE(b.IconShown);
        EXPECT_EQ(b.Buttons, QList<TssMDialogBtnKind>{dbkOk});
        EXPECT_EQ(b.SubMsg, QStringLiteral("[QB2]")) << "no number";
    }
}

// ---- every number has its row -------------------------------------------------------

// The text of a call's arguments from Open (the opening parenthesis) to its
// closing one, with string literals and comments blanked.
QString CallArguments(const QString& Text, qsizetype Open)
{
    // Walks from the opening parenthesis to its partner. The result keeps the opening one and
    // drops the closing one: for Fail("a,b", 12) it is "( , 12". If the text ends before the call
    // does, what was collected so far is returned.
    int depth = 0;
    QString out;
    for (qsizetype i = Open; i < Text.size(); ++i) {
        const QChar c = Text.at(i);
        // A literal becomes one blank, so commas, parentheses and digits inside it cannot disturb
        // the split or pass for a number. A backslash skips the character after it, which keeps an
        // escaped quote from ending the literal.
        if (c == u'"') {
            out += u' ';
            for (++i; i < Text.size() && Text.at(i) != u'"'; ++i)
                if (Text.at(i) == u'\\')
                    ++i;
            continue;
        }
        if (c == u'\'') {
            out += u' ';
            for (++i; i < Text.size() && Text.at(i) != u'\''; ++i)
                if (Text.at(i) == u'\\')
                    ++i;
            continue;
        }
        if (c == u'/' && i + 1 < Text.size() && Text.at(i + 1) == u'/') {
            while (i < Text.size() && Text.at(i) != u'\n')
                ++i;
            continue;
        }
        if (c == u'(')
            ++depth;
        else if (c == u')' && --depth == 0)
            return out;
        out += c;
    }
    return out;
}

// The arguments of a call, split at its own commas.
QStringList SplitArguments(const QString& Args)
{
    QStringList out;
    QString cur;
    int depth = 0;
    // The first character is the opening parenthesis and is left out. Commas inside nested calls,
    // braces or brackets do not split, so "( , 12" gives a blank and " 12", and argument 1 of Fail
    // is the 12. There is always at least one argument, even if it is empty.
    for (const QChar c : Args.mid(1)) {
        if (c == u'(' || c == u'{' || c == u'[')
            ++depth;
        else if (c == u')' || c == u'}' || c == u']')
            --depth;
        if (c == u',' && depth == 0) {
            out << cur;
            cur.clear();
        } else
            cur += c;
    }
    out << cur;
    return out;
}

// Which argument of each call carries the number (from 0).
const QMap<QString, int> kNumberArgument = {
    {QStringLiteral("ErrorMessage"), 3},     {QStringLiteral("SlipRcv_Error"), 1}, {QStringLiteral("fail"), 2},
    {QStringLiteral("lineFail"), 3},         {QStringLiteral("Fail"), 1},          {QStringLiteral("BankImpLineError"), 3},
    {QStringLiteral("BankImpCode"), 4},      {QStringLiteral("BankImpKana"), 3},
};

// The numbers the slips and the masters raise: the integer literals among
// the arguments of the calls that show a numbered box (the message
// function itself and the refusal helpers that hand their number to it),
// and the list limits the selection lists give.
QMap<int, QStringList> RaisedNumbers()
{
    QMap<int, QStringList> found;
    static const QRegularExpression call(QStringLiteral(
        R"(\b(ErrorMessage|SlipRcv_Error|fail|lineFail|Fail|BankImpLineError|BankImpCode|BankImpKana)\s*\()"));
    // The selection lists keep their limits in members, not in a call. This finds the plain
    // assignments; the next expression takes the body of SelectAllStopError, where the number is
    // returned.
    static const QRegularExpression assigned(QStringLiteral(R"(\b(LimitErrorNo|SelectAllStopErrorNo)\s*=\s*(\d+)\s*;)"));
    static const QRegularExpression stopError(QStringLiteral(R"(::SelectAllStopError\(\)\s*const\s*\{([^}]*)\})"));
    // Takes whole numbers of three or four digits that stand alone. The looks to both sides leave
    // out parts of names, longer numbers and decimals: 1015 counts, while x123, 0.125 and 10000 do
    // not. One or two digits are not taken for message numbers.
    static const QRegularExpression number(QStringLiteral(R"((?<![\w.])(\d{3,4})(?![\w.]))"));
    for (const char* folder : {"slips", "masters"}) {
        // Looks at the files directly in the two folders; folders below them are not entered.
        QDirIterator it(QStringLiteral(QB_SOURCE_DIR "/") + QLatin1String(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(f.readAll());
            const QString where = QLatin1String(folder) + u'/' + QFileInfo(path).fileName();
            for (auto m = call.globalMatch(text); m.hasNext();) {
                const QRegularExpressionMatch c = m.next();
                // The expression ends with the opening parenthesis, so the position before its end
                // is where CallArguments has to start.
                const QStringList args = SplitArguments(CallArguments(text, c.capturedEnd() - 1));
                const int at = kNumberArgument.value(c.captured(1));
                // A declaration or another function of the same name can have fewer arguments and
                // is passed over. One with enough arguments does no harm either, as long as no
                // number of that size stands in the place looked at.
                if (at >= args.size())
                    continue;
                // The whole text of the argument is searched, so a choice such as a ? 594 : 595
                // counts both of its numbers.
                for (auto n = number.globalMatch(args.at(at)); n.hasNext();)
                    found[n.next().captured(1).toInt()] << where;
            }
            for (auto m = assigned.globalMatch(text); m.hasNext();)
                found[m.next().captured(2).toInt()] << where;
            for (auto m = stopError.globalMatch(text); m.hasNext();)
                for (auto n = number.globalMatch(m.next().captured(1)); n.hasNext();)
                    found[n.next().captured(1).toInt()] << where;
        }
    }
    return found;
}

TEST(MessageNumbersTable, EveryNumberTheSlipsAndMastersRaiseHasItsRow)
{
    const QMap<int, QStringList> raised = RaisedNumbers();
    // Guards against a scan that found nothing: with a wrong source folder no number would be
    // missing, and the comparison below would say so with an empty list.
    ASSERT_GT(raised.size(), 50) << "sources not found in " << QB_SOURCE_DIR;
    QSet<int> rows;
    for (const TNumberCase& c : kCases)
        rows << c.Number;
    for (const THeldByEditor& h : kHeldByEditors)
        rows << h.Number;
    QStringList missing;
    // First direction: each number found in the sources needs a row or an editor that holds it
    // back. The files that raise it are named, so one can see where the new number came from.
    for (auto it = raised.begin(); it != raised.end(); ++it)
        if (!rows.contains(it.key()))
            missing << QStringLiteral("%1 (%2)").arg(it.key()).arg(QStringList(it.value()).join(u' '));
    EXPECT_TRUE(missing.isEmpty()) << "numbers without a row:\n" << missing.join(u'\n').toStdString();
    QStringList stale;
    // Second direction: a row whose number has left the sources is reported as well, so the table
    // cannot keep rows for messages that are no longer there.
    for (int n : rows)
        if (!raised.contains(n))
            stale << QString::number(n);
    EXPECT_TRUE(stale.isEmpty()) << "rows of numbers no source raises: " << stale.join(u' ').toStdString();
}

} // namespace
