/*
 * Turns the name of a menu button or menu item into a screen call. One table, built once, holds
 * the class, call, arguments, flags and kind of each entry; a separate registry maps class names
 * to the functions that open them, so the table names screens without depending on their code.
 * FindMenuEntry supplies the entry, and RunMenuScreen looks its class up in the registry and calls
 * the opener. The rules at the end answer what a main window asks around a start: whether the
 * screen is already open, whether an exclusive business is running, and whether slips are entered
 * at all.
 */
#include "app/QBMenuDispatch.h"
#include "app/TFMWGPR_171.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDMQB_MRL.h"
#include "core/TDM_CTRLINFO.h"
#include "shell/QBCommon.h"
#include "shell/TLK_EXEINFO.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBMessage.h"
#include "shell/TFMWGPR_001.h"
#include "util/ssOSVer.h"

#include <QAction>
#include <QApplication>

#include <QHash>
#include <QVariant>

namespace {

using K = TQBMenuKind;

// Collects the entries in the order they are added. Btn and Slip both go through Add, so a new
// field of an entry has to be filled in that one place.
struct TQBMenuDispatchTableBuilder {
    std::vector<TQBMenuEntry> Entries;

    // SubMenuNo stays -1 for an entry outside the slip groups, while Slip passes 0 or more. Class
    // and call are kept as plain text and not checked here, so a misspelt class shows only when
    // RunMenuScreen finds no opener for it.
    void Add(const QString& Name, int No, const QString& Caption, const QString& ClassName, const QString& Call,
             const QVariantList& Args = {}, unsigned Flags = 0, K Kind = K::mkScreen, const QString& MenuId = QString(),
             int SubMenuNo = -1)
    {
        TQBMenuEntry e;
        e.Name = Name;
        e.MenuId = MenuId;
        e.No = No;
        e.Caption = Caption;
        e.ClassName = ClassName;
        e.Call = Call;
        e.Args = Args;
        e.Flags = Flags;
        e.Kind = Kind;
        e.SubMenuNo = SubMenuNo;
        Entries.push_back(std::move(e));
    }
    // A button of the menu form: "btn" + Id.
    void Btn(const QString& Id, int No, const QString& Caption, const QString& ClassName, const QString& Call,
             const QVariantList& Args = {}, unsigned Flags = 0, K Kind = K::mkScreen)
    {
        // The menu id stays empty on this path. MenuIdOfName can get it back from the name by
        // cutting the prefix: "btnA1_1" gives "A1_1".
        Add(QStringLiteral("btn") + Id, No, Caption, ClassName, Call, Args, Flags, Kind);
    }
    // A slip-controller group: the entry and its input methods 1..Methods,
    // all with the menu id of the group.
    void Slip(const QString& Id, int No, const QString& Caption, int MenuNo, int Methods, K Kind)
    {
        // SubMenuNo 0 marks the group's own button. Slip("A2_1", 11, ..., 1, 4, ...) adds five
        // entries: btnA2_1 with 0, then btnA2_1_1 to btnA2_1_4 with 1 to 4, all with the argument
        // 1 and the menu id A2_1.
        Add(QStringLiteral("btn") + Id, No, Caption, QStringLiteral("TFMQBMCSLIPMAIN"), QStringLiteral("Execute"),
            {MenuNo}, 0, Kind, Id, 0);
        for (int m = 1; m <= Methods; ++m)
            Add(QStringLiteral("btn%1_%2").arg(Id).arg(m), No, Caption, QStringLiteral("TFMQBMCSLIPMAIN"),
                QStringLiteral("Execute"), {MenuNo}, 0, Kind, Id, m);
    }
};

// Name is the key of an entry and must be unique, because FindMenuEntry looks entries up by it. No
// is not a key: it starts again at 1 on each page, is shared by the methods of a slip group, and
// 71 and 72 both occur twice on page I.
std::vector<TQBMenuEntry> BuildQBMenuEntries()
{
    TQBMenuDispatchTableBuilder t;
    const QString Exec = QStringLiteral("Execute");
    const unsigned OC = mfOthersClosed;
    const unsigned OCP = mfOthersClosed | mfPeerDataRead;
    const unsigned M = mfModal;
    const QString GEPO = QStringLiteral("TFMMCGEPO");
    const QString SLIPMAIN = QStringLiteral("TFMQBMCSLIPMAIN");
    const QString SLIP = QStringLiteral("TFMQBMCSLIP");
    const QString PSSLIP = QStringLiteral("TFMQBPSSLIP");
    const QString SUMI = QStringLiteral("TFMQBMCSEIKYUSUMI");
    const QString HAKKO = QStringLiteral("TFMQBMCSEIKYUHAKKO");
    const QString MOTO = QStringLiteral("TFMQBMCMOTO");
    const QString TEISAKU = QStringLiteral("TFMQBMCTEISAKU");
    const QString DAITYO = QStringLiteral("TFMQBMCDAITYO");
    const QString TARGET = QStringLiteral("TFMMCTARGET");

    // Page A 売上･請求
    t.Btn("A1_1", 1, "見積書の新規作成", "TFMQBMCESTMMAIN", Exec);
    t.Btn("A1_2", 2, "見積書の問合せ・印刷", "TFMQBCFESTM", "execute2", {0});
    t.Btn("A1_3", 3, "見積書様式選択", "TFMQBSLESTMSTYLE", Exec, {}, M);
    t.Slip("A2_1", 11, "掛売上げ", 1, 4, K::mkSalesSlip);
    t.Slip("A2_2", 12, "現金売上げ", 2, 4, K::mkSalesSlip);
    t.Btn("A2_3", 13, "伝票問合せ", SLIP, Exec, {"URIAGE"});
    // The report screen serves many entries and is steered by its arguments: the report, then 100
    // for sales or 200 for purchases (0 where the report has no such side), then 0 to inquire or 1
    // to print. So {"NIPPO", 200, 1} is the printed daily report of purchases.
    t.Btn("A2_4", 14, "売上日報の問合せ", GEPO, Exec, {"NIPPO", 100, 0});
    t.Btn("A2_5", 15, "売上日報の印刷", GEPO, Exec, {"NIPPO", 100, 1});
    t.Btn("A2_6", 16, "入力モニターの印刷", PSSLIP, Exec, {"URIAGE"});
    t.Btn("A3_1", 21, "納品書の印刷", "TFMMCNOHIN", Exec);
    t.Btn("A3_2", 22, "納品書様式選択", "TFMQBSLNOHINSTYLE", Exec, {}, M);
    t.Btn("A4_1", 31, "請求書の印刷漏れチェック", "TFMQBMCSEIKYUCHECK", Exec, {"MORE"}, OCP);
    t.Btn("A4_2", 32, "請求内容の事前確認（印刷）", HAKKO, Exec, {"JIZEN"}, OCP);
    t.Btn("A4_3", 33, "請求書の印刷", HAKKO, Exec, {"KOUSIN"}, OCP);
    // A4_7 and A4_4 make the same call with the same argument and differ only in their menu id.
    // That id matters: MenuCanStartBusiness lets other invoice work start beside a screen opened
    // as A4_4, but not beside one opened as A4_7.
    t.Btn("A4_7", 34, "請求書の問合せ・再印刷", SUMI, Exec, {"KAKUNIN"}, OCP);
    t.Btn("A4_4", 35, "請求書の確認（参照用）", SUMI, Exec, {"KAKUNIN"}, OCP);
    // The style screen is shared: 0 chooses the invoice style, and 7 in A5_2 chooses the style of
    // the transfer request.
    t.Btn("A4_5", 36, "請求書様式選択", "TFMQBAPSeikyu", Exec, {0}, M);
    t.Btn("A4_6", 40, "得意先からの過去請求問合せ", SUMI, Exec, {"TOIAWASE"}, OCP);
    t.Btn("A5_1", 41, "振込依頼書の印刷", "TFMQBPSFURIKOMI", Exec);
    t.Btn("A5_2", 42, "振込依頼書様式選択", "TFMQBAPSeikyu", Exec, {7}, M);
    t.Add("btnCTAX", 0, "消費税率変更時の準備とご注意", QString(), QString(), {"消費税率変更時の準備とご注意.pdf"}, 0,
          K::mkHelpDocument);
    // Page B 仕入･在庫
    t.Slip("B1_1", 1, "掛仕入れ", 3, 3, K::mkPurchaseSlip);
    t.Slip("B1_2", 2, "現金仕入れ", 4, 3, K::mkPurchaseSlip);
    t.Btn("B1_3", 3, "伝票問合せ", SLIP, Exec, {"SIIRE"});
    t.Btn("B1_4", 4, "仕入日報の問合せ", GEPO, Exec, {"NIPPO", 200, 0});
    t.Btn("B1_5", 5, "仕入日報の印刷", GEPO, Exec, {"NIPPO", 200, 1});
    t.Btn("B1_6", 6, "入力モニターの印刷", PSSLIP, Exec, {"SIIRE"});
    t.Btn("B4_1", 11, "得意先への出庫", "TFMQBMCNYUSYUMAIN", Exec, {1});
    t.Btn("B4_2", 12, "仕入先からの入庫", "TFMQBMCNYUSYUMAIN", Exec, {2});
    t.Btn("B4_3", 13, "倉庫間振替", "TFMQBMCNYUSYUMAIN", Exec, {3});
    t.Btn("B4_4", 14, "入出庫・振替伝票の問合せ", "TFMQBMCNyuSyu", Exec);
    t.Btn("B2_1", 21, "在庫一覧表の問合せ", "TFMQBCFSTOCK", Exec);
    t.Btn("B2_2", 22, "在庫一覧表の印刷", "TFMQBPSSTOCK", Exec);
    t.Btn("B3_1", 31, "商品棚卸し表の印刷", "TFMQBPSTANAOROSI", "ExecuteShow");
    t.Btn("B3_2", 32, "実地棚卸し数量の入力", "TFMQBRCTANAOROSI", Exec);
    // Page C 売掛入金
    t.Btn("C1_1", 1, "現金入金", SLIPMAIN, Exec, {5});
    t.Btn("C1_2", 2, "預金入金", SLIPMAIN, Exec, {6});
    t.Btn("C1_3", 3, "手形受入", SLIPMAIN, Exec, {7});
    t.Btn("C1_7", 4, "電債受入", SLIPMAIN, Exec, {13});
    t.Btn("C1_4", 5, "その他入金", SLIPMAIN, Exec, {8});
    t.Btn("C1_5", 6, "伝票問合せ", SLIP, Exec, {"NYUKIN"});
    t.Btn("C1_6", 7, "入力モニターの印刷", PSSLIP, Exec, {"NYUKIN"});
    t.Btn("C2_1", 11, "領収書の印刷", "TFMQBSLRYOSHU", Exec, {0}, M);
    t.Btn("C2_2", 12, "領収書様式選択", "TFMQBSLRYOSHUSTYLE2", Exec, {}, M);
    t.Btn("C3_1", 21, "受取手形の問合せ", "TFMQBCFDRFT", Exec, {1});
    // Page D 買掛支払
    t.Btn("D1_1", 1, "現金支払", SLIPMAIN, Exec, {9});
    t.Btn("D1_2", 2, "預金支払", SLIPMAIN, Exec, {10});
    t.Btn("D1_3", 3, "手形振出", SLIPMAIN, Exec, {11});
    t.Btn("D1_7", 4, "電債振出", SLIPMAIN, Exec, {14});
    t.Btn("D1_4", 5, "その他支払", SLIPMAIN, Exec, {12});
    t.Btn("D1_5", 6, "伝票問合せ", SLIP, Exec, {"SIHARAI"});
    t.Btn("D1_6", 7, "入力モニターの印刷", PSSLIP, Exec, {"SIHARAI"});
    t.Btn("D2_1", 11, "支払予定額の確定", "TFMQBMCRvPayPlan", Exec);
    t.Btn("D2_2", 12, "出納承認処理", "TFMQBMCRvPayPlan", Exec);
    t.Btn("D2_3", 13, "総合振込依頼書の作成", "TFMQBCFFurikomiData", Exec, {}, OC | M);
    t.Btn("D2_4", 14, "振込元・振込先口座の登録", "TFMQBRCCSTMKOZA", Exec, {}, M);
    t.Btn("D3_1", 21, "支払手形の問合せ", "TFMQBCFDRFT", Exec, {2});
    // Page E 元帳･月報
    t.Btn("E1_1", 1, "得意先元帳の問合せ", MOTO, Exec, {"URIAGE"});
    t.Btn("E1_2", 2, "得意先元帳の印刷", "TFMQBPSMOTO", Exec, {"URIAGE", 0}, OC);
    t.Btn("E1_3", 3, "訂正・削除履歴", TEISAKU, Exec, {"URIAGE"});
    t.Btn("E2_1", 11, "仕入先元帳の問合せ", MOTO, Exec, {"SIIRE"});
    t.Btn("E2_2", 12, "仕入先元帳の印刷", "TFMQBPSMOTO", Exec, {"SIIRE", 0}, OC);
    t.Btn("E2_3", 13, "訂正・削除履歴", TEISAKU, Exec, {"SIIRE"});
    t.Btn("E3_1", 21, "売上月報の問合せ", GEPO, Exec, {"GEPPO", 100, 0});
    t.Btn("E3_5", 22, "売上・粗利推移表の問合せ", "TFMMCSuii", Exec, {"SUII", 100, 0});
    t.Btn("E3_2", 23, "入金予定表の問合せ", GEPO, Exec, {"YOTEI", 100, 0});
    t.Btn("E3_3", 24, "売掛金回収管理表の問合せ", GEPO, Exec, {"KANRI", 100, 0});
    t.Btn("E3_4", 25, "未計上消費税等計算表問合せ", GEPO, Exec, {"MIKEIJYO", 0, 0}, 0, K::mkMikeijyo);
    t.Btn("E4_1", 31, "仕入月報の問合せ", GEPO, Exec, {"GEPPO", 200, 0});
    t.Btn("E4_2", 32, "支払予定表の問合せ", GEPO, Exec, {"YOTEI", 200, 0});
    t.Btn("E4_3", 33, "買掛金支払管理表の問合せ", GEPO, Exec, {"KANRI", 200, 0});
    t.Btn("E5_1", 41, "商品在庫月報の問合せ", GEPO, Exec, {"GODSZAIKO", 0, 0});
    t.Btn("E5_2", 42, "取引区分月報の問合せ", GEPO, Exec, {"TORIHIKI", 0, 0});
    t.Btn("E5_3", 43, "事業区分別集計表の問合せ", GEPO, Exec, {"JIGYO", 0, 0});
    t.Btn("E6_1", 51, "売上月報の印刷", GEPO, Exec, {"GEPPO", 100, 1});
    t.Btn("E6_5", 52, "売上・粗利推移表の印刷", "TFMMCSuii", Exec, {"SUII", 100, 1});
    t.Btn("E6_2", 53, "入金予定表の印刷", GEPO, Exec, {"YOTEI", 100, 1});
    t.Btn("E6_3", 54, "売掛金回収管理表の印刷", GEPO, Exec, {"KANRI", 100, 1});
    t.Btn("E6_4", 55, "未計上消費税等計算表の印刷", GEPO, Exec, {"MIKEIJYO", 0, 1}, 0, K::mkMikeijyo);
    t.Btn("E7_1", 61, "仕入月報の印刷", GEPO, Exec, {"GEPPO", 200, 1});
    t.Btn("E7_2", 62, "支払予定表の印刷", GEPO, Exec, {"YOTEI", 200, 1});
    t.Btn("E7_3", 63, "買掛金支払管理表の印刷", GEPO, Exec, {"KANRI", 200, 1});
    t.Btn("E8_1", 71, "商品在庫月報の印刷", GEPO, Exec, {"GODSZAIKO", 0, 1});
    t.Btn("E8_2", 72, "取引区分月報の印刷", GEPO, Exec, {"TORIHIKI", 0, 1});
    t.Btn("E8_3", 73, "事業区分別集計表の印刷", GEPO, Exec, {"JIGYO", 0, 1});
    // Page F 戦略情報
    t.Btn("F1_1", 1, "期末までの業績予測は？", "TFMQBMCGyosekiYosoku", Exec, {""});
    t.Btn("F1_2", 2, "わが社の最新業績は？", "TFMQBMCSaishinGyoseki", Exec, {""});
    t.Btn("F1_3", 3, "売掛金の回収状況は？", GEPO, Exec, {"KAKEKIN", 100, 0});
    // The flag at the end chooses the ranking: false for high growth, true for high gross profit.
    // The goods group and customer screens below take it the same way.
    t.Btn("F2_1", 11, "売れ筋(高成長)商品は？", "TFMMCGoodsSenryaku", Exec, {"", false});
    t.Btn("F2_2", 12, "稼ぎ頭(高粗利)商品は？", "TFMMCGoodsSenryaku", Exec, {"", true});
    t.Btn("F2_3", 13, "不良在庫商品はないか？", "TFMQBMCGoodsStcokSenryaku", Exec, {"", true});
    t.Btn("F3_1", 21, "売れ筋(高成長)商品組は？", "TFMMCGroupSenryaku", Exec, {"", false});
    t.Btn("F3_2", 22, "稼ぎ頭(高粗利)商品組は？", "TFMMCGroupSenryaku", Exec, {"", true});
    t.Btn("F4_1", 31, "一番頑張った社員はだれ？", "TFMMCTantoSenryaku", Exec, {""});
    t.Btn("F4_2", 32, "見積り精度ランキング", "TFMQBMCTantoMitumori", Exec, {""});
    t.Btn("F5_1", 41, "優良(高成長)得意先は？", "TFMMCCstmSenryaku", Exec, {"", false});
    t.Btn("F5_2", 42, "優良(高粗利)得意先は？", "TFMMCCstmSenryaku", Exec, {"", true});
    t.Btn("F5_3", 43, "見積り精度ランキング", "TFMQBMCTokuisakiMitumori", Exec, {""});
    t.Btn("F6_1", 51, "仕入れの状況はどうか？", "TFMQBMCShireSenryaku", Exec, {""});
    t.Btn("F7_1", 61, "担当者別ターゲット得意先\r選定リスト", TARGET, Exec, {12});
    t.Btn("F7_2", 62, "担当者別ターゲット商品\r選定リスト", TARGET, Exec, {22});
    t.Btn("F7_3", 63, "得意先順位表", TARGET, Exec, {11});
    t.Btn("F7_4", 64, "商品順位表", TARGET, Exec, {21});
    t.Btn("F7_5", 65, "得意先別商品順位表", TARGET, Exec, {23});
    t.Btn("F7_6", 66, "商品別得意先順位表", TARGET, Exec, {13});
    // Page G 電子帳簿
    t.Btn("G1_1", 1, "得意先元帳の問合せ", MOTO, Exec, {"URIAGERIREKI"});
    t.Btn("G1_2", 2, "得意先元帳の印刷", "TFMQBMBPSMOTO", Exec, {"URIAGE"});
    t.Btn("G1_3", 3, "訂正・削除履歴", TEISAKU, Exec, {"URIAGE"});
    t.Btn("G2_1", 11, "仕入先元帳の問合せ", MOTO, Exec, {"SIIRERIREKI"});
    t.Btn("G2_2", 12, "仕入先元帳の印刷", "TFMQBMBPSMOTO", Exec, {"SIIRE"});
    t.Btn("G2_3", 13, "訂正・削除履歴", TEISAKU, Exec, {"SIIRE"});
    t.Btn("G3_1", 21, "納品書の問合せ", "TFMMCNOHIN", "Execute_Rireki");
    t.Btn("G3_2", 22, "納品書の再印刷", "TFMMCNOHIN", "Execute_Dencho_Joken");
    t.Btn("G4_1", 31, "請求書の問合せ", SUMI, Exec, {"RIREKI"});
    t.Btn("G4_2", 32, "請求書の再印刷", SUMI, Exec, {"INSATU"});
    t.Btn("G5_1", 41, "電子帳簿の作成", "TFMQBSLMoBookData", Exec, {}, M, K::mkDemoRefused);
    // Page H 基本情報
    t.Btn("H1_1", 1, "得意先の確認･登録･削除", DAITYO, Exec, {"TOKU"}, M);
    // One label screen serves both kinds of partner: true for customers here, false for suppliers
    // in H2_2.
    t.Btn("H1_2", 2, "宛名ラベルの印刷", "TFMAPATENA", Exec, {true}, M);
    t.Btn("H1_3", 3, "誕生日問合せ", "TFMCFTanjo", Exec);
    t.Btn("H1_4", 4, "印刷フォームの設定", "TFMQBRCForm", Exec, {}, M);
    t.Btn("H1_5", 5, "得意先の非表示設定", "TFMMENUDspToku", Exec, {"dmkToku"}, M);
    t.Btn("H2_1", 11, "仕入先の確認･登録･削除", DAITYO, Exec, {"SIIRE"}, M);
    t.Btn("H2_2", 12, "宛名ラベルの印刷", "TFMAPATENA", Exec, {false}, M);
    t.Btn("H2_3", 15, "仕入先の非表示設定", "TFMMENUDspToku", Exec, {"dmkSire"}, M);
    t.Btn("H3_1", 21, "商品の確認･登録･削除", DAITYO, Exec, {"GOODS"}, M);
    t.Btn("H3_2", 22, "セット商品の確認･登録･削除", "TFMQBRCSETGOODS", Exec, {true}, M);
    t.Btn("H3_3", 23, "得意先別商品単価(商品毎)", "TFMQBRCTOKTAN", Exec, {true}, M);
    t.Btn("H3_4", 24, "得意先別商品単価(得意先毎)", "TFMQBRCTOKTAN2", Exec, {true}, M);
    t.Btn("H3_5", 25, "得意先別商品単価一覧表印刷", "TFMAPDaityoGodsPrc", Exec, {}, M);
    t.Btn("H3_6", 26, "商品単価検討表の印刷", "TFMKENTO", Exec, {500, true}, M);
    t.Btn("H3_7", 27, "商品単価の連続修正", "TFMQBRCPRICE", Exec, {"U"}, M);
    t.Btn("H4_1", 31, "商品組の確認･登録･削除", "TFMQBRCGOODSGRP", Exec, {true, 0}, M);
    t.Btn("H8_1", 41, "倉庫の確認･登録･削除", "TFMQBRCSOKO", Exec, {}, M);
    t.Btn("H5_1", 51, "自社情報", "TFMQBIPJISYAINFO", Exec, {}, M);
    t.Btn("H5_2", 52, "自社銀行口座情報", "TFMQBRCBANK", Exec, {true, 0}, M);
    t.Btn("H5_3", 53, "システム制御情報", "TFMQBRCSYSCTRL", Exec, {}, M);
    t.Btn("H5_4", 54, "消費税情報", "TFMQBRCCMTX", Exec, {}, M);
    // H6_1 and H6_2 are the two entries of the shared kind. MenuRunSharedMaster tells them apart
    // by the name "btnH6_1", so renaming this entry would send the staff master to the department
    // call.
    t.Btn("H6_1", 61, "担当者の確認･登録･削除", "TFMQBRCTANT", Exec, {true, 0}, M, K::mkSharedMaster);
    t.Btn("H6_2", 62, "部門の確認･登録･削除", "TFMQBRCCLSS", "execute", {true, 0}, M, K::mkSharedMaster);
    // The %S stays in the caption as written; nothing in this table fills it in, so whoever shows
    // the caption has to.
    t.Btn("H6_3", 63, "%Sの確認･登録･削除", "TFMQBRCCATEGORY", Exec, {true, 0}, M);
    t.Btn("H7_1", 71, "基本情報一覧の印刷", "TFMQBMENUPRTMSTR", Exec, {}, M);
    // Page I 補助機能
    t.Btn("I1_1", 1, "滞留仕訳データ一覧", "TFMQBCFKWSLIP", Exec, {"DP"}, M);
    t.Btn("I1_2", 2, "仕訳確認リストの印刷", "TFMQBCFKWSLIP", Exec, {"PR"}, M);
    // The settings open to be edited: the screen itself shows them only to a
    // user without the update right and on a peer PC. Opened to show them
    // only ("SHOW"), no screen could ever switch the link on.
    t.Btn("I1_3", 3, "仕訳情報の確認", "TFMQBRCRENDO", Exec, {""}, M);
    t.Btn("I1_4", 4, "ＫＷ計上済み仕訳の問合せ", "TFMQBCFPastSlip", Exec, {0});
    t.Btn("I1_5", 5, "仕訳データ作成履歴の確認", "TFMQBCFKWSlipHist", Exec, {}, M);
    t.Btn("I7_1", 11, "ﾋﾟｱPCからの取引ﾃﾞｰﾀ読込", "TFMQBMCReadData", Exec, {true}, 0, K::mkPeerRead);
    t.Btn("I7_2", 12, "他社ｼｽﾃﾑからの取引ﾃﾞｰﾀ読込", "TFMQBMCImpTrade", Exec, {false, "btnI7_2"});
    t.Btn("I2_1", 21, "科目内訳書の印刷", "TFMQBPSUTIWAKE", Exec);
    t.Btn("I3_1", 31, "売上･仕入実績の確認･登録", "TFMQBSLJISSEKI", Exec, {}, M);
    t.Btn("I4_1", 41, "得意先情報", "TFMQBKRCSTM", Exec, {100}, M);
    t.Btn("I4_2", 42, "仕入先情報", "TFMQBKRCSTM", Exec, {200}, M);
    t.Btn("I4_3", 43, "商品情報", "TFMQBKRGOODS", Exec, {}, M);
    t.Btn("I4_4", 44, "売上・入金データ", "TFMQBKRDENPYO", Exec, {100}, M);
    t.Btn("I4_5", 45, "仕入・支払データ", "TFMQBKRDENPYO", Exec, {200}, M);
    t.Btn("I9_1", 51, "基本情報の切り出し", "TFMQBIMPEXPTEXT", Exec, {}, M);
    t.Btn("I9_2", 52, "基本情報の取り込み", "TFMQBIMPEXPTEXT", Exec, {}, M);
    t.Btn("I8_1", 61, "印刷フォームのカスタマイズ", "TFMQBMKDesignForm", Exec, {}, M);
    t.Btn("I5_1", 72, "月次更新", "TFMQBTRGETUJI", Exec, {}, OC | M, K::mkMonthly);
    t.Btn("I5_2", 71, "ﾋﾟｱPCの処理状況確認", "TFMQBCFQBPC", Exec, {}, M);
    t.Btn("I6_1", 99, "データのバックアップ", "TFMQBBACKUPRESTORE", "ExecuteS", {"BACKUP"}, OC | M, K::mkBackup);
    // The log screens take their own ids (rights, locks and the log name
    // them so): the viewer is I10_1, the search patterns I10_2, as the menu
    // master lists them.
    t.Btn("I10_1", 71, "担当者ログの確認", "TFMQBCFLogConf", Exec, {false}, M);
    t.Btn("I10_2", 72, "ﾛｸﾞの検索ﾊﾟﾀｰﾝの事前登録", "TFMQBRCFilterControl", Exec, {}, M);
    // Menu items
    t.Add("MBKUP", 0, "ﾃﾞｰﾀのﾊﾞｯｸｱｯﾌﾟ(&B)", "TFMQBBACKUPRESTORE", "ExecuteS", {"BACKUP"}, OC | M, K::mkBackup);
    t.Add("PRSET", 0, "ﾌﾟﾘﾝﾀの設定(&U)", "TssPrinterSetupDialog", Exec, {}, M, K::mkPrinter);
    t.Add("WinSize", 0, "文字サイズとウィンドウサイズの変更(&W)", "TFMQBDLResizeForm", Exec, {}, OC | M, K::mkWinSize);
    // The "mni" prefix is cut by MenuIdOfName just like "btn", so this item has the menu id Z2_6.
    // Items without either prefix, such as WinSize, get an empty id.
    t.Add("mniZ2_6", 0, "パスワードの変更(&P)", "TFMQBCHGPSWD", Exec, {true}, M, K::mkChangePassword);
    t.Add("mniZ2_1", 0, "ﾋﾟｱ･ﾂｰ･ﾋﾟｱ(&P)", "TFMQBRCQBPC", Exec, {}, M);
    t.Add("mniZ2_2", 0, "市町村合併に伴う取引先の住所情報変更(&Z)", "TFMQBIPCHGCSTMADRS", Exec, {}, OC | M);
    t.Add("mniZ2_3", 0, "得意先の一括削除(&T)", "TFMQBDLCSTM", Exec, {true, true}, M);
    t.Add("mniZ2_4", 0, "仕入先の一括削除(&S)", "TFMQBDLCSTM", Exec, {true, false}, M);
    t.Add("mniZ2_5", 0, "商品の一括削除(&I)", "TFMQBDLGoods", Exec, {}, M);
    t.Add("LOGONINF", 0, "接続ﾕｰｻﾞ情報(&U)", "TFMQBCFLoginUser", Exec, {}, M);
    t.Add("SysAbout", 0, "ﾊﾞｰｼﾞｮﾝ情報(&A)", "TFMDPVERS", Exec, {}, 0, K::mkAbout);
    // The manuals have neither class nor call. Their arguments are file names, and it is the kind
    // that tells how the entry is to be handled, not the screen registry.
    t.Add("DLVidivRole", 0, "虎の巻(&0)", QString(), QString(), {"QBCC.pdf", "虎の巻.pdf"}, 0, K::mkSaveHelp);
    t.Add("DLInfo", 0, QString(), QString(), QString(), {}, 0, K::mkHelpDocument);
    t.Add("DLMaster", 0, "基本情報を取り込むためのファイルレイアウト(&2)", QString(), QString(),
          {"基本情報を取り込むためのファイルレイアウト.pdf"}, 0, K::mkHelpDocument);
    t.Add("DLPrint", 0, "印刷フォームのカスタマイズマニュアル(&3)", QString(), QString(),
          {"印刷フォームのカスタマイズマニュアル.pdf"}, 0, K::mkHelpDocument);
    t.Add("DLSoko", 0, "倉庫別在庫数量管理マニュアル(&4)", QString(), QString(), {"倉庫別在庫数量管理マニュアル.pdf"}, 0,
          K::mkHelpDocument);
    t.Add("DLCsv", 0, "他社システム取引データ読み込みマニュアル(&5)", QString(), QString(),
          {"他社システム取引データ読み込みマニュアル.pdf"}, 0, K::mkHelpDocument);
    t.Add("DLIB", 0, "総合振込マニュアル(&6)", QString(), QString(), {"総合振込マニュアル.pdf"}, 0, K::mkHelpDocument);
    t.Add("SysExit", 0, "終了(&X)", QString(), QString(), {}, 0, K::mkExit);
    // A member of a local object is not moved by a plain return, so without std::move the whole
    // table would be copied.
    return std::move(t.Entries);
}

// A static inside the function is made on the first call. Screens can therefore register
// themselves during static initialisation, whatever the order in which the source files are
// initialised.
QHash<QString, TQBMenuScreenFunc>& QBMenuScreenRegistry()
{
    static QHash<QString, TQBMenuScreenFunc> r;
    return r;
}

} // namespace

// Built on the first call and constant from then on, so pointers and references to entries, such
// as those FindMenuEntry gives out, stay valid while the program runs.
const std::vector<TQBMenuEntry>& QBMenuEntries()
{
    static const std::vector<TQBMenuEntry> entries = BuildQBMenuEntries();
    return entries;
}

// Answers nullptr for an unknown name. The match is exact and includes the prefix: "btnA1_1" is
// found, "A1_1" is not.
const TQBMenuEntry* FindMenuEntry(const QString& Name)
{
    // The index is built once and holds positions in the table. Should two entries have the same
    // name, insert() keeps the later one and the earlier can no longer be reached by name.
    static const QHash<QString, std::size_t> index = [] {
        QHash<QString, std::size_t> h;
        const auto& e = QBMenuEntries();
        for (std::size_t i = 0; i < e.size(); ++i)
            h.insert(e[i].Name, i);
        return h;
    }();
    const auto it = index.constFind(Name);
    return it == index.constEnd() ? nullptr : &QBMenuEntries()[*it];
}

// Works on the text alone, without asking the table. For an input method it gives the method's own
// id, "btnA2_1_3" to "A2_1_3", whereas the MenuId field of that entry holds the group's "A2_1".
QString MenuIdOfName(const QString& Name)
{
    if (Name.startsWith(QLatin1String("btn")) || Name.startsWith(QLatin1String("mni")))
        return Name.mid(3);
    return QString();
}

// Registering a class again replaces its opener without notice, so the last registration counts.
void RegisterMenuScreen(const QString& ClassName, TQBMenuScreenFunc Func)
{
    QBMenuScreenRegistry().insert(ClassName, std::move(Func));
}

void UnregisterMenuScreen(const QString& ClassName)
{
    QBMenuScreenRegistry().remove(ClassName);
}

bool HasMenuScreen(const QString& ClassName)
{
    return QBMenuScreenRegistry().contains(ClassName);
}

// Gives a copy of the opener, or an empty function for an unknown class; test it before calling,
// since calling an empty std::function throws.
TQBMenuScreenFunc MenuScreenOf(const QString& ClassName)
{
    return QBMenuScreenRegistry().value(ClassName);
}

// Hands the action's exit callback to the screen's controller and replaces the handler it had.
// When the action has no callback, the existing handler stays.
void TakeMenuExitForm(TFMWGPR_001* Controller, const TQBMenuAction& Action)
{
    if (!Controller || !Action.OnExitForm)
        return;
    // The callback is copied because it runs when the form ends, and the action passed by
    // reference may be gone by then.
    const std::function<void()> done = Action.OnExitForm;
    Controller->OnExitForm = [done](TObject*) { done(); };
}

// The return value tells whether an opener was called; what the opener answered goes into Result.
// Result is 0 when nothing ran, but an opener may answer 0 too, so only the return value separates
// the two cases.
bool RunMenuScreen(TFMQBMENU01* Menu, const TQBMenuAction& Action, int& Result)
{
    Result = 0;
    if (!Action.Entry)
        return false;
    // A copy: the opener may register or unregister screens while it runs.
    const TQBMenuScreenFunc f = QBMenuScreenRegistry().value(Action.Entry->ClassName);
    if (!f)
        return false;
    Result = f(Menu, Action);
    return true;
}

// The name of the exclusive business a screen class belongs to, empty for a class that blocks
// nothing. The three invoice classes share one name, so each of them holds up the same work. The
// name is also shown to the user in MenuCanStartBusiness.
QString ExclusiveBusinessName(const QString& ClassName)
{
    if (ClassName == QLatin1String("TFMQBMCSEIKYUHAKKO") || ClassName == QLatin1String("TFMQBMCSEIKYUSUMI")
        || ClassName == QLatin1String("TFMQBMCSEIKYUCHECK"))
        return QStringLiteral("請求書関連");
    if (ClassName == QLatin1String("TFMQBPSMOTO"))
        return QStringLiteral("元帳印刷");
    if (ClassName == QLatin1String("TFMQBTRGETUJI"))
        return QStringLiteral("月次更新");
    return QString();
}

// The property goes first because Qt's meta-object knows only classes declared with Q_OBJECT; for
// others it reports the nearest base that has it. A form of that sort must set QBClassName, or
// ExclusiveBusinessName will not recognise it.
QString MenuFormClassName(const QObject* Form)
{
    if (!Form)
        return QString();
    const QVariant v = Form->property("QBClassName");
    if (v.isValid() && !v.toString().isEmpty())
        return v.toString();
    return QString::fromLatin1(Form->metaObject()->className());
}

// ---------------------------------------------------------------- rules of both main windows

bool MenuActivateOpenScreen(TFMWGPR_171* Window, const QString& MenuId)
{
    // Answers false when a screen with this menu id was found and brought to the front, so there
    // is nothing left to open, and true when the caller may go on. The id decides, not the class:
    // the history screen can be open as E1_3 and as G1_3 at once.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // A form that was closed but not yet destroyed is still among the top-level widgets; being
        // hidden, it must not count as open.
        if (w == Window || !w->isVisible())
            continue;
        auto* screen = dynamic_cast<TFMWGPR_001*>(w);
        if (!screen || screen->FMenuString != MenuId)
            continue;
        // Raising only changes the stacking order, so a minimised window has to be restored first.
        if (w->isMinimized())
            w->showNormal();
        TssWinApi::ssSetForegroundWindowEx(w);
        w->raise();
        w->activateWindow();
        return false;
    }
    return true;
}

// Decides whether the entry behind Sender may start: first the sender's own state, then the search
// for a running exclusive business. A disabled sender is refused without a message; a running
// business is named to the user, with ErrorCode passed on to the box.
bool MenuCanStartBusiness(TFMWGPR_171* Window, QObject* Sender, int ErrorCode, const QString& Running)
{
    if (auto* b = dynamic_cast<TButton*>(Sender)) {
        // The button's own state: the start- and end-of-work checks switch
        // the whole window off against clicks and still dispatch an entry
        // the user asked for (the pending journals).
        if (b->testAttribute(Qt::WA_ForceDisabled))
            return false;
    } else if (auto* a = qobject_cast<QAction*>(Sender)) {
        if (!a->isEnabled())
            return false;
    } else {
        // Neither a button nor a menu item: refused silently.
        return false;
    }
    // A caller that already knows of a running business passes its name; the windows are then not
    // searched and the start is refused with that name.
    QString running = Running;
    if (running.isEmpty()) {
        // The first open screen of an exclusive business ends the search. With the invoice
        // printing of A4_3 open, its class gives "請求書関連" and the start is refused. Visibility is
        // not asked here, so a hidden screen counts as well.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* screen = dynamic_cast<TFMWGPR_001*>(w);
            if (!screen || w == Window)
                continue;
            const QString cls = MenuFormClassName(w);
            const QString name = ExclusiveBusinessName(cls);
            if (name.isEmpty())
                continue;
            // The invoice check for reference does not hold the invoices.
            if (cls == QLatin1String("TFMQBMCSEIKYUSUMI") && screen->FMenuString == QLatin1String("A4_4"))
                continue;
            running = name;
            break;
        }
    }
    if (running.isEmpty())
        return true;
    ErrorMessage(TFMWGPR_171::MenuStr(1405).replace(QStringLiteral("%1"), running), {dbkOk}, dbkOk, ErrorCode);
    return false;
}

// True means refused, with the user already told why; false means the entry may go on.
bool MenuRefusesSlipEntry(bool Sales)
{
    if (MenuIsSlipEntered(Sales))
        return false;
    InfoMessage(Sales ? QStringLiteral("売上伝票は入力しない設定になっています。")
                      : QStringLiteral("仕入伝票は入力しない設定になっています。"));
    return true;
}

// Opens the staff or department master over the link. False means that nothing was opened, because
// the link module is absent, has no version above 0 or is not in use. True says only that the call
// was made; the value returned in last is dropped.
bool MenuRunSharedMaster(TComponent* Owner, const QString& Name, int CanRC)
{
    if (!DMQB_MRL || DMQB_MRL->GetLinkVersion() <= 0 || !DMQB_MASTER || !DMQB_MASTER->GetMRLUseLink())
        return false;
    int last = 0;
    // Every name other than "btnH6_1" leads to the department master, so call this for the two
    // shared entries only.
    if (Name == QLatin1String("btnH6_1"))
        DMQB_MRL->CallRCStaff(Owner, 2, CompanyCode(), TLK_EXEINFO.TradeName(), CanRC, last);
    else
        DMQB_MRL->CallRCClss(Owner, 2, CompanyCode(), TLK_EXEINFO.TradeName(), CanRC, last);
    return true;
}

bool MenuIsSlipEntered(bool Sales)
{
    // Without the control information, slip entry counts as switched on.
    if (!DM_CTRLINFO)
        return true;
    // Read afresh at each question, so that a changed setting takes effect without a restart. Only
    // the value 3 switches entry off; sales and purchases have a field each.
    DM_CTRLINFO->Refresh();
    return DM_CTRLINFO->AsInteger(Sales ? QStringLiteral("KND_UR_INP") : QStringLiteral("KND_SI_INP")) != 3;
}
