#include "app/QBDemoMasters.h"
#include "app/DemoCompany.h"
#include "app/QBDemoBanking.h"
#include "app/QBDemoRendo.h"
#include "app/QBDemoTradeImport.h"

#include "admin/QBDMInternalControl.h"
#include "admin/TFMQBIPPSWD.h"
#include "admin/ssCmnInternalCtrl.h"
#include "controls/ssEdit.h"
#include "controls/ssKanaConv.h"
#include "shell/QBDBErrors.h"
#include "core/QBMasterRecords.h"
#include "core/TDMMAINDB.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "designer/QBDesignPlainLayouts.h"
#include "documents/QBOwnCompanyBlock.h"
#include "inventory/QBRCSOKO.h"
#include "masters/QBDMBank.h"
#include "masters/QBIPSURYOBYSOKO.h"
#include "masters/QBMasterStore.h"
#include "masters/QBRCGOODSGRP.h"
#include "masters/QBRCGOODS_Store.h"
#include "masters/QBRCSIIRE.h"
#include "masters/QBRCTANT.h"
#include "masters/QBRCTOKU.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/win/SysInfo.h"
#include "shell/QBCommon.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "masters/QBSlipRecords.h"

#include <QList>
#include <functional>

void InstallPartnerLogWriter(); // QBMenuScreens_Partners.cpp
QString StoreDemoOptionalMasters(const QStringList* Messages); // QBDemoOptionalMasters.cpp

namespace {

// The demo's warehouse, and the collecting warehouse every company has.
constexpr int kDemoSokoCd = 1;
constexpr int kCollectSokoCd = 999999;
constexpr int kDemoGoodsGr = 1;

struct TDemoCustomer {
    int Code;
    const char16_t* Name;
    const char16_t* Kana;
    int BilDay; // closing day (99: month end)
    int Kake;   // sold on credit
};

const TDemoCustomer kCustomers[] = {
    {1, u"株式会社青空商事", u"ｱｵｿﾞﾗｼｮｳｼﾞ", 20, 1},
    {2, u"緑山工業株式会社", u"ﾐﾄﾞﾘﾔﾏｺｳｷﾞｮｳ", 99, 1},
    {3, u"店頭のお客様", u"ﾃﾝﾄｳﾉｵｷｬｸｻﾏ", 99, 0},
};

struct TDemoNamed {
    int Code;
    const char16_t* Name;
};

const TDemoNamed kSuppliers[] = {{1, u"東都文具卸株式会社"}, {2, u"有限会社紙の森"}};
const TDemoNamed kStaff[] = {{1, u"山田 太郎"}, {2, u"佐藤 花子"}};

struct TDemoGoods {
    const char16_t* Code;
    const char16_t* Name;
    const char16_t* Unit;
    int Price, Cost, Stock;
};

const TDemoGoods kGoods[] = {
    {u"1", u"事務用ボールペン（黒）", u"本", 120, 70, 500},
    {u"2", u"A4コピー用紙 500枚", u"冊", 480, 330, 200},
    {u"3", u"ファイルボックス", u"個", 650, 400, 80},
};

// The price a user types beside a tax-excluded one at the standard rate.
Currency demoWithTax(int Yen)
{
    return Currency(Yen * 110 / 100);
}

// Why a store did not happen: the last box it showed, else Fallback.
QString demoReason(const QStringList* Messages, qsizetype Before, const QString& Fallback)
{
    if (Messages && Messages->size() > Before)
        return Fallback + QStringLiteral(": ") + Messages->last();
    return Fallback;
}

QString demoStoreStaff(const QStringList* Messages)
{
    for (const TDemoNamed& t : kStaff) {
        const qsizetype before = Messages ? Messages->size() : 0;
        std::unique_ptr<TFMQBRCTANT> s(TFMWGPR_001::Create<TFMQBRCTANT>(nullptr));
        if (!s->BeginNewEntry(TFMQBRCTANT::MenuIdOf()))
            return QStringLiteral("担当者を登録する権限がありません。");
        s->edtCode->SetText(QString::number(t.Code));
        s->edtName->SetText(QString::fromUtf16(t.Name));
        if (!s->Store())
            return demoReason(Messages, before, QStringLiteral("担当者%1を登録できませんでした").arg(t.Code));
    }
    return {};
}

QString demoStoreWarehouse(const QStringList* Messages)
{
    const qsizetype before = Messages ? Messages->size() : 0;
    std::unique_ptr<TFMQBRCSOKO> s(TFMWGPR_001::Create<TFMQBRCSOKO>(nullptr));
    if (!s->BeginNewEntry(TFMQBRCSOKO::MenuIdOf()))
        return QStringLiteral("倉庫を登録する権限がありません。");
    s->edtSoko_CD->SetText(QString::number(kDemoSokoCd));
    s->edtSoko_NM->SetText(QStringLiteral("本社倉庫"));
    if (!s->Store())
        return demoReason(Messages, before, QStringLiteral("倉庫を登録できませんでした"));
    return {};
}

QString demoStoreGoodsGroup(const QStringList* Messages)
{
    const qsizetype before = Messages ? Messages->size() : 0;
    std::unique_ptr<TFMQBRCGOODSGRP> s(TFMWGPR_001::Create<TFMQBRCGOODSGRP>(nullptr));
    if (!s->BeginStore())
        return QStringLiteral("商品組を登録する権限がありません。");
    TFMQBRCCodeGridMaster::TDisp_Rec r{};
    r.Code = kDemoGoodsGr;
    StrToFixed(r.Name, 24, QStringLiteral("事務用品"));
    if (!s->StoreRec(r, true))
        return demoReason(Messages, before, QStringLiteral("商品組を登録できませんでした"));
    return {};
}

// One partner entered on its master screen (TFMQBRCTOKU, TFMQBRCSIIRE)
// as F4 stores it: the new record with the company's defaults, Fill's
// values, the screen's checks and store.
template <class TScreen, class TRec>
QString demoStorePartner(const QStringList* Messages, const QString& Word, int Code,
                         const std::function<void(TRec&)>& Fill)
{
    const qsizetype before = Messages ? Messages->size() : 0;
    std::unique_ptr<TScreen> s(TFMWGPR_001::Create<TScreen>(nullptr));
    if (!s->PrepareNewEntry())
        return Word + QStringLiteral("を登録する権限がありません。");
    TRec r;
    s->GetRec(r);
    Fill(r);
    s->SetRec(r);
    s->ShowCurrentPage();
    if (!s->ExecUpdate(true))
        return demoReason(Messages, before, Word + QStringLiteral("%1を登録できませんでした").arg(Code));
    return {};
}

QString demoStoreCustomers(const QStringList* Messages)
{
    for (const TDemoCustomer& c : kCustomers) {
        const QString why = demoStorePartner<TFMQBRCTOKU, TLK_TokuRec>(
            Messages, QStringLiteral("得意先"), c.Code, [&c](TLK_TokuRec& r) {
                TQB_Toku_Rec& t = r.CSTM_Rec;
                t.QB_TOKU_CD = c.Code;
                StrToFixed(t.CSTM_NM, 32, QString::fromUtf16(c.Name));
                StrToFixed(t.CSTM_KANA, 40, QString::fromUtf16(c.Kana));
                // Closed on the day, paid at the end of the next month.
                t.RCV_CLOSE1 = c.BilDay;
                t.RCV_SIGHT1 = 1;
                t.RCV_DAY1 = 99;
                t.IS_USE_KAKE = c.Kake;
                t.IS_USE_GENKIN = 1;
            });
        if (!why.isEmpty())
            return why;
    }
    return {};
}

QString demoStoreSuppliers(const QStringList* Messages)
{
    for (const TDemoNamed& d : kSuppliers) {
        const QString why = demoStorePartner<TFMQBRCSIIRE, TLK_SiireRec>(
            Messages, QStringLiteral("仕入先"), d.Code, [&d](TLK_SiireRec& r) {
                TQB_Siire_Rec& t = r.CSTM_Rec;
                t.QB_SIIRE_CD = d.Code;
                StrToFixed(t.CSTM_NM, 32, QString::fromUtf16(d.Name));
                // Closed at the month end, paid at the end of the next month.
                t.PAY_CLOSE = 99;
                t.PAY_SIGHT = 1;
                t.PAY_DAY = 99;
                t.IS_USE_KAKE = 1;
                t.IS_USE_GENKIN = 1;
            });
        if (!why.isEmpty())
            return why;
    }
    return {};
}

QString demoStoreGoods(const QStringList* Messages)
{
    using namespace QBRCGOODS;
    const bool perSoko = DM_CTRLINFO && DM_CTRLINFO->AsInteger(QStringLiteral("IS_SOKO_STOCK")) == 1;
    for (const TDemoGoods& g : kGoods) {
        const qsizetype before = Messages ? Messages->size() : 0;
        TGoodsStoreInput in;
        in.IsNew = true;
        in.MenuId = GoodsMasterMenuId();
        in.Rec.GOODS_CD = QString::fromUtf16(g.Code);
        in.Rec.GOODS_NM = QString::fromUtf16(g.Name);
        in.Rec.GOODS_UNIT = QString::fromUtf16(g.Unit);
        in.Rec.GOODS_GR = kDemoGoodsGr;
        in.Rec.CSTM_CD = 0;
        // The sales and purchase trade kinds the goods screen offers first.
        in.Rec.UR_TRADE_NO = 1;
        in.Rec.SI_TRADE_NO = 1;
        in.Rec.IS_STOCK_SU = 1;
        in.Rec.SI_NUKI_PRC = Currency(g.Cost);
        in.Rec.SI_KOMI_PRC = demoWithTax(g.Cost);
        in.UrTax.Chosen = true;
        in.SiTax.Chosen = true;
        for (int i = 0; i < 10; ++i) {
            TDisp_Rec p;
            if (i == 0) {
                p.cNukiTanka = Currency(g.Price);
                p.cKomiTanka = demoWithTax(g.Price);
                p.cTaxofTanka = p.cKomiTanka - p.cNukiTanka;
                StrToFixed(p.sBikouofTanka, 26, QStringLiteral("標準単価"));
            }
            in.Prices << p;
        }
        // The opening stock as the goods screen splits it: over the
        // warehouses (all of it in the demo's warehouse) when stock is kept
        // per warehouse, else into the collecting warehouse.
        TObj_List stock(static_cast<int>(sizeof(TSokoMeisai_Rec)));
        if (perSoko) {
            MakeSokoCandidates(srZaikoTouroku, 0, 0, 0, &stock);
            for (int i = 0; i < stock.Count(); ++i) {
                TSokoMeisai_Rec r;
                stock.ItemByIndex(i, &r);
                if (r.UKE_SOKO_CD == kDemoSokoCd) {
                    r.TRD_SU = Currency(g.Stock);
                    stock.Update(i, &r);
                }
            }
        } else {
            TSokoMeisai_Rec r{};
            r.UKE_SOKO_CD = kCollectSokoCd;
            r.KND_SOKO_UKE = 1;
            r.TRD_SU = Currency(g.Stock);
            stock.Add(&r);
        }
        in.OpeningStock = Currency(g.Stock);
        in.JiStockSu = Currency(g.Stock);
        in.SokoStockList = &stock;
        TGoodsCheckFailure fail;
        if (!CheckBeforeStore(in, fail) || !CheckGoodsStock(in, fail) || !CheckGoodsPrices(in, fail))
            return QStringLiteral("商品%1を登録できませんでした: %2").arg(in.Rec.GOODS_CD, fail.Text);
        TGoodsMstr_Rec stored;
        if (!StoreGoodsRecord(in, stored))
            return demoReason(Messages, before, QStringLiteral("商品%1を登録できませんでした").arg(in.Rec.GOODS_CD));
    }
    return {};
}

} // namespace

void EnsureDemoAdministratorRole(TFDConnection* Conn)
{
    if (Conn->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_AUTHMSTR WHERE AUTH_SEQ = 0")).toInt() == 0)
        Conn->ExecSQL(QStringLiteral("INSERT INTO QB_AUTHMSTR (AUTH_SEQ, AUTH_NM, DSP_ORDER) VALUES (0, :N, 1)"),
                      {QStringLiteral("管理者")});
    Conn->ExecSQL(QStringLiteral("DELETE FROM QB_MENUAUTH WHERE AUTH_SEQ = 0"));
    Conn->ExecSQL(QStringLiteral("INSERT INTO QB_MENUAUTH (AUTH_SEQ, MENU_ID, IS_CAN_UPDATE, IS_CAN_OUTPUT) "
                                 "SELECT DISTINCT 0, MENU_ID, 1, 1 FROM QB_MENUMSTR WHERE INDENT_CNT = 6 AND MENU_ID <> ''"));
    // The start- and end-of-work steps' own ids (invoice check, backup
    // reminder, journal check, trade import at login) and the rights of
    // stored slips (correction and deletion of sales, receipt, purchase,
    // payment and stock slips; delivery notes and receipts from a slip),
    // which the menu master does not list.
    for (const char* id : {"Z1_1", "Z1_2", "Z1_3", "Z1_4", "Y2_1", "Y2_2", "Y2_3", "Y2_4", "Y2_5", "Y2_6", "Y2_7", "Y3_1",
                           "Y3_2"})
        Conn->ExecSQL(QStringLiteral("INSERT INTO QB_MENUAUTH (AUTH_SEQ, MENU_ID, IS_CAN_UPDATE, IS_CAN_OUTPUT) "
                                     "SELECT 0, :M, 1, 1 FROM RDB$DATABASE WHERE NOT EXISTS "
                                     "(SELECT 1 FROM QB_MENUAUTH WHERE AUTH_SEQ = 0 AND MENU_ID = :M2)"),
                      {QString::fromLatin1(id), QString::fromLatin1(id)});
    AddSlipInputMethodRights(Conn, 0);
}

void AddSlipInputMethodRights(TFDConnection* Conn, int AuthSeq)
{
    TFDQuery q;
    q.Connection = Conn;
    q.SQL->SetText(QStringLiteral("SELECT MENU_ID FROM QB_MENUAUTH WHERE AUTH_SEQ = :A"));
    q.ParamByName(QStringLiteral("A"))->AsInteger = AuthSeq;
    q.Open();
    QStringList menus;
    for (; !q.Eof(); q.Next())
        menus << q.FieldByName(QStringLiteral("MENU_ID"))->GetAsString();
    q.Close();
    for (const QString& menu : menus)
        for (const QString& sub : RoleSubMenuIDs(menu))
            Conn->ExecSQL(QStringLiteral("INSERT INTO QB_MENUAUTH (AUTH_SEQ, MENU_ID, IS_CAN_UPDATE, IS_CAN_OUTPUT) "
                                         "SELECT AUTH_SEQ, :S, IS_CAN_UPDATE, IS_CAN_OUTPUT FROM QB_MENUAUTH "
                                         "WHERE AUTH_SEQ = :A AND MENU_ID = :M AND NOT EXISTS "
                                         "(SELECT 1 FROM QB_MENUAUTH WHERE AUTH_SEQ = :A2 AND MENU_ID = :S2)"),
                          {sub, AuthSeq, menu, AuthSeq, sub});
}

std::unique_ptr<TDMMAINDB> OpenDemoCompanyDb(const QString& DbPath, const QString& Server)
{
    if (Server.isEmpty()) {
        SetCompanyDatabasePath(DbPath);
        return std::make_unique<TDMMAINDB>(nullptr, DbPath);
    }
    // The server edition's connection: server and database of the entry.
    TLK_EXEINFO.Edition = 4;
    TLK_EXEINFO.DbServer = Server;
    TLK_EXEINFO.DbName = DbPath;
    return std::make_unique<TDMMAINDB>(nullptr);
}

// What the session replaces and puts back.
struct TDemoSession::TSaved {
    TDMMAINDB* Db = nullptr;
    TDMInternalControl* Control = nullptr;
    TQBMessageDialogHook Hook;
    TQBErrorBoxFunc ErrorBox;
};

TDemoSession::TDemoSession(const QString& DbPath, const QString& Server, int WorkYmd) : FSaved(new TSaved)
{
    FSaved->Db = DMMAINDB;
    FSaved->Control = DMInternalControl;
    FSaved->Hook = SetMessageDialogHook([this](const TQBMessageRequest& R) {
        FMessages << R.Text;
        if (R.Buttons.Contains(dbkOk))
            return dmrOk;
        return R.Buttons.Contains(dbkYes) ? dmrYes : dmrOk;
    });
    FSaved->ErrorBox = SetQBErrorBoxFunc([this](const QString& Msg) { FMessages << Msg; });
    TLK_EXEINFO.Clear();
    FDb = OpenDemoCompanyDb(DbPath, Server);
    if (FDb->IsForceTerminate()) {
        FError = FDb->ErrorMessage().isEmpty() ? QStringLiteral("会社ＤＢへの接続に失敗しました。") : FDb->ErrorMessage();
        return;
    }
    DMMAINDB = FDb.get();
    TFDConnection* conn = FDb->dtbMain;
    try {
        conn->StartTransaction();
        EnsureDemoAdministratorRole(conn);
        conn->Commit();
        // The administrator's login: the role's rights, the access group
        // as the login sets it (the user's group only where groups are in
        // use), this computer.
        TLK_EXEINFO.UserID = QString::fromLatin1(kDemoAdminUserID);
        TLK_EXEINFO.AuthSeq = 0;
        const bool groups =
            conn->ExecSQLScalar(QStringLiteral("SELECT COALESCE(MAX(IS_USE_LINK), 0) FROM QB_CTRLINFO")).toInt() == 1;
        TLK_EXEINFO.LinkCd =
            groups ? conn->ExecSQLScalar(QStringLiteral("SELECT COALESCE(MAX(LINK_CD), 0) FROM QB_PSWDMSTR WHERE USER_ID = :U"),
                                         {TLK_EXEINFO.UserID})
                         .toInt()
                   : -1;
        TLK_EXEINFO.WorkYmd = WorkYmd;
        TLK_EXEINFO.SetComputerName(GetComputerName().left(15));
        // The company's name as the login takes it from the registry entry
        // the set-up makes.
        TLK_EXEINFO.SetTradeName(DemoCompanyName(!Server.isEmpty()));
        LoadRoleMenuRights(0);
        DM_CTRLINFO->Refresh();
    } catch (const std::exception& e) {
        if (conn->InTransaction())
            conn->Rollback();
        FError = QString::fromUtf8(e.what());
        return;
    }
    FControl = std::make_unique<TDMInternalControl>(nullptr);
    DMInternalControl = FControl.get();
    TSingleton::FreeCICManager();
    InstallPartnerLogWriter();
}

TDemoSession::~TDemoSession()
{
    TSingleton::FreeCICManager();
    if (DMInternalControl == FControl.get())
        DMInternalControl = FSaved->Control;
    FControl.reset();
    FDb.reset();
    DMMAINDB = FSaved->Db;
    TLK_EXEINFO.Clear();
    SetMessageDialogHook(FSaved->Hook);
    SetQBErrorBoxFunc(FSaved->ErrorBox);
}

// The company's own bank account (the main source account of transfers),
// with its bank, branch and the deposit account item of the journal link,
// so that bank receipts and payments can be stored in the demo.
QString demoStoreBankAccount(const QStringList* Messages)
{
    const qsizetype before = Messages ? Messages->size() : 0;
    TDMQBDMBank dm;
    TBankCpnyRec bank;
    bank.BANK_CD = 1;
    StrToFixed(bank.BANK_CO_NM, 20, QStringLiteral("みずなみ銀行"));
    StrToFixed(bank.BANK_CO_KANA, 15, QStringLiteral("ﾐｽﾞﾅﾐ"));
    TBankBrofRec brof;
    brof.BANK_CD = 1;
    brof.BANK_BO_CD = 100;
    StrToFixed(brof.BANK_BO_NM, 20, QStringLiteral("本店"));
    StrToFixed(brof.BANK_BO_KANA, 15, QStringLiteral("ﾎﾝﾃﾝ"));
    if ((!dm.IsExist_BANKCPNY(1) && !dm.Insert_BANKCPNY(bank)) || (!dm.IsExist_BANKBROF(1, 100) && !dm.Insert_BANKBROF(brof)))
        return demoReason(Messages, before, QStringLiteral("銀行を登録できませんでした"));
    const bool ok = RunBankWrite(QStringLiteral("H5_2"), QStringLiteral("自社銀行口座"), [](TFDConnection* c) {
        c->ExecSQL(QStringLiteral("UPDATE OR INSERT INTO QB_ITEMMSTR (REAL_CD, ITEM_CD, ITEM_NM, ITEM_TYPE, DSP_ORDER) VALUES "
                                  "(1112, 1112, '普通預金', 11102, 1112) MATCHING (REAL_CD)"));
        if (!c->ExecSQLScalar(QStringLiteral("SELECT FIRST 1 1 FROM QB_BANKMSTR")).isNull())
            return;
        c->ExecSQL(QStringLiteral("INSERT INTO QB_BANKMSTR (BANK_SEQ, REAL_CD, ITEM_CD, SITM_CD, KND_YOKIN, KOUZA_NO, BANK_CD, "
                                  "BANK_BO_CD, BANK_NAME, KOUZA_NM, KOUZA_KANA, IRAININ_CD, IS_MAIN_KOUZA) VALUES (1, 1112, "
                                  "1112, '', 2, '1234567', 1, 100, :N, :KN, :KK, -1, 1)"),
                   {QStringLiteral("みずなみ銀行") + (DM_CTRLINFO ? DM_CTRLINFO->AsString(QStringLiteral("BANK_NM_KUGIRI"))
                                                              : QString()) + QStringLiteral("本店"),
                    QStringLiteral("株式会社デモ商事"), QStringLiteral("ｶ)ﾃﾞﾓｼﾖｳｼﾞ")});
        if (DMQB_MASTER)
            DMQB_MASTER->MaintenanceBankHist(1);
    });
    if (!ok)
        return demoReason(Messages, before, QStringLiteral("自社銀行口座を登録できませんでした"));
    return {};
}

// One plain designed layout per document kind, stored as the designer
// stores a layout.
static QString demoStoreLayouts(const QStringList* Messages)
{
    const qsizetype before = Messages ? Messages->size() : 0;
    const QString why = StoreDesignPlainLayouts();
    return why.isEmpty() ? why : demoReason(Messages, before, why);
}

// The estimates print their issuer and the goods column's heading from the
// style: the demo's style rows (the one in force and each layout's) carry
// the company's basic information, as "基本情報から複写" fills the block in,
// and the heading "品名", so that a new user's estimates name the company
// and head their goods. A user may empty the block later, for paper with
// its own letterhead.
static QString demoStoreEstimateStyle(const QStringList* Messages)
{
    const qsizetype before = Messages ? Messages->size() : 0;
    const TOwnCompanyBlock B = ReadOwnCompanyBlock();
    TFDConnection* c = nullptr;
    try {
        c = MasterStoreConn();
        c->StartTransaction();
        // Without a row of its own the style in force is the fixed form's.
        if (c->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_ESSTYLE WHERE EST_SEQ = 0")).toInt() == 0)
            c->ExecSQL(QStringLiteral("INSERT INTO QB_ESSTYLE (EST_SEQ, LAYOUT_SEQ) VALUES (0, 900005)"));
        c->ExecSQL(QStringLiteral("UPDATE QB_ESSTYLE SET EST_JISYA_NM1 = :N1, EST_JISYA_NM2 = :N2, "
                                  "EST_JISYA_DAIHYO_POST_NM = :DP, EST_JISYA_DAIHYO_NM = :D, EST_JISYA_POSTNO = :P, "
                                  "EST_JISYA_ADDRESS1 = :A1, EST_JISYA_ADDRESS2 = :A2, EST_JISYA_PHONENO = :T, "
                                  "EST_JISYA_FAXNO = :F, EST_GOODS_NM_TITLE = :G, EST_TITLE1 = :T1, EST_TITLE2 = :T2, "
                                  "EST_TITLE3 = :T3, EST_TITLE4 = :T4 WHERE EST_SEQ >= 0"),
                   {B.Nm1.left(40), B.Nm2.left(40), B.DaihyoPostNm.left(20), B.DaihyoNm.left(24), B.PostNo.left(8),
                    B.Address1.left(40), B.Address2.left(40), B.PhoneNo.left(20), B.FaxNo.left(20),
                    QStringLiteral("品名"),
                    // The usual condition titles, named so that the estimate
                    // list and its conditions head their columns with them.
                    EstConditionTitle(0, QString()), EstConditionTitle(1, QString()),
                    EstConditionTitle(2, QString()), EstConditionTitle(3, QString())});
        c->Commit();
    } catch (const std::exception& E) {
        if (c && c->InTransaction())
            c->Rollback();
        return demoReason(Messages, before, QStringLiteral("見積書の様式を登録できませんでした: ") + QString::fromUtf8(E.what()));
    }
    return {};
}

QString StoreDemoMasters(const QStringList* Messages)
{
    // In the order a user has to enter them: the staff and the warehouse
    // before the partners and goods that name them, the goods group before
    // its goods, the account items and trade kinds of the accounting link
    // before the goods that take their sales and purchase trade kinds.
    for (auto step : {demoStoreStaff, demoStoreWarehouse, demoStoreGoodsGroup, StoreDemoOptionalMasters,
                      StoreDemoAccountingLink, demoStoreCustomers, demoStoreSuppliers, demoStoreGoods,
                      demoStoreBankAccount, StoreDemoBanking, demoStoreLayouts, demoStoreEstimateStyle,
                      StoreDemoTradeImport}) {
        const QString why = step(Messages);
        if (!why.isEmpty())
            return why;
    }
    return {};
}
