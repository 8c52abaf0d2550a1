/*
 * Prints the system control settings as a numbered list of 27 lines, each made of a number, a
 * title and a value. A shared base class keeps the lines in an in-memory table and owns the print
 * run, while the derived list supplies only the title and the lines. Execute sets the title and
 * calls RunList, which has BuildLines refill the table, rewinds it, binds the three text controls
 * to it and prints. The settings are read again on each run, so the list follows the stored values
 * rather than those of an earlier run.
 */
#include "admin/QBPRSYSCTRL.h"

#include "core/QBMasterRecords.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/db/FDMemTable.h"
#include "shell/TLK_EXEINFO.h"

namespace {

// Reads a fixed-size character field that need not end in a null: the scan stops at the first null
// or after Size characters, whichever comes first. With Size 13, a field holding "AB" and a null
// gives 2 characters, and a completely filled one gives all 13.
QString prsysctrlFixed(const char16_t* Text, int Size)
{
    int n = 0;
    // The bound is tested before the character, so a full field is not read past its end.
    while (n < Size && Text[n] != 0)
        ++n;
    return QString::fromUtf16(Text, n);
}

// Only 1 and 2 stand for automatic numbering; 0 and every other value fall to the default text.
QString prsysctrlNumbering(int Value)
{
    switch (Value) {
    case 1:
        return QStringLiteral("システムで自動付番する");
    case 2:
        return QStringLiteral("入力担当(ユーザ)ごとに自動付番する");
    default:
        return QStringLiteral("自動付番しない");
    }
}

// Turns a count of decimal places from 0 to 4 into its text, the value being the index into the
// table: 0 gives "小数なし" and 2 gives "２桁". Anything outside that range gives an empty string, so
// the label in front of it prints with no value.
QString prsysctrlKeta(int Value)
{
    static const char16_t* const items[] = {u"小数なし", u"１桁", u"２桁", u"３桁", u"４桁"};
    return Value >= 0 && Value <= 4 ? QString::fromUtf16(items[Value]) : QString();
}

} // namespace

// ---- the shared frame ------------------------------------------------------

TQBPRSettingsList::TQBPRSettingsList(TComponent* AOwner) : TFMQBPR_011(AOwner)
{
    Rows = new TFDMemTable(this);
    Rows->SetName(QStringLiteral("Rows"));
    // The three columns have to be defined before CreateDataSet builds the table. Their names are
    // repeated in the text controls below and in AddLine and Lines, so a rename must reach all of
    // them.
    Rows->FieldDefs << QStringLiteral("ITEM_NO") << QStringLiteral("ITEM_TITLE") << QStringLiteral("ITEM_VALUE");
    Rows->CreateDataSet();

    DetailBand1 = MakeReportBand(TssQRBandType::rbDetail, QStringLiteral("DetailBand1"), 1376, 24);
    // Builds one column of the detail band. With automatic sizing and word wrap both off, a long
    // value stays inside its column and on its single line, which keeps the 24-pixel band height
    // right for each row.
    auto text = [this](const QString& Name, const QString& Field, int Left, int Width) {
        auto* t = new TssQRDBText(this);
        t->SetName(Name);
        t->SetParent(DetailBand1);
        TFont f;
        f.Name = QStringLiteral("ＭＳ 明朝");
        f.SetSize(10);
        t->SetFont(f);
        t->SetAutoSize(false);
        t->SetWordWrap(false);
        t->SetAlignment(TAlignment::taLeftJustify);
        PlaceAt96(t, Left, 4, Width, 16);
        t->SetDataField(Field);
        return t;
    };
    // The columns run from 60 to 100, 100 to 520 and 530 to 1330, inside the band width of 1376. A
    // wider column has to take its space from a neighbour.
    dbNo = text(QStringLiteral("dbNo"), QStringLiteral("ITEM_NO"), 60, 40);
    dbTitle = text(QStringLiteral("dbTitle"), QStringLiteral("ITEM_TITLE"), 100, 420);
    dbValue = text(QStringLiteral("dbValue"), QStringLiteral("ITEM_VALUE"), 530, 800);
}

// For a derived list this is the second DoDestroy call, as the derived destructor has already made
// one, so the call must tolerate being repeated.
TQBPRSettingsList::~TQBPRSettingsList() { DoDestroy(); }

void TQBPRSettingsList::ClearLines() { Rows->EmptyDataSet(); }

// Appends one row at the end of the table; printing order is simply the order of these calls. The
// row is complete only after Post.
void TQBPRSettingsList::AddLine(const QString& No, const QString& Title, const QString& Value)
{
    Rows->Append();
    Rows->FieldByName(QStringLiteral("ITEM_NO"))->SetAsString(No);
    Rows->FieldByName(QStringLiteral("ITEM_TITLE"))->SetAsString(Title);
    Rows->FieldByName(QStringLiteral("ITEM_VALUE"))->SetAsString(Value);
    Rows->Post();
}

int TQBPRSettingsList::LineCount() const { return Rows->RecordCount(); }

// Walks the table itself, so although the method is const it moves the cursor that the report also
// prints from. It is not meant to be called from inside a run.
QStringList TQBPRSettingsList::Lines() const
{
    QStringList out;
    for (Rows->First(); !Rows->Eof(); Rows->Next())
        out << Rows->FieldByName(QStringLiteral("ITEM_NO"))->GetAsString() + QLatin1Char('|')
                   + Rows->FieldByName(QStringLiteral("ITEM_TITLE"))->GetAsString() + QLatin1Char('|')
                   + Rows->FieldByName(QStringLiteral("ITEM_VALUE"))->GetAsString();
    // The loop ends past the last row; going back to the first leaves the table ready for
    // printing.
    Rows->First();
    return out;
}

void TQBPRSettingsList::SetListTitle(const QString& Title)
{
    SetCaption(Title);
    qlaTitle->SetCaption(Title);
    SetReportTitle(Title);
}

// Fills, rewinds, binds and prints, in that order. The controls already know their field names
// from the constructor, so only the data set is attached here.
bool TQBPRSettingsList::RunList()
{
    BuildLines();
    // Appending leaves the cursor on the last line added, so the table is rewound before the
    // report reads it.
    Rows->First();
    // The base form cuts every data link at creation: bind them for the run.
    qrpBase->SetDataSet(Rows);
    for (TssQRDBText* t : {dbNo, dbTitle, dbValue})
        t->SetDataSet(Rows);
    return PrintReport();
}

void TQBPRSettingsList::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    // The base handler goes first so that the date set below is the one that stays. Without
    // DMQB_MASTER the date label keeps whatever the base left in it.
    TFMQBPR_011::qrpBaseBeforePrint(Sender, PrintReport);
    if (DMQB_MASTER)
        qlaDate->SetCaption(DMQB_MASTER->TodayDispYMD());
    // The lines were read from the refreshed rows just before the run (the
    // engine has the table open by now).
}

// ---- the system control list -------------------------------------------------

TFMQBPRSYSCTRL::TFMQBPRSYSCTRL(TComponent* AOwner) : TQBPRSettingsList(AOwner)
{
    SetName(QStringLiteral("FMQBPRSYSCTRL"));
}

TFMQBPRSYSCTRL::~TFMQBPRSYSCTRL() { DoDestroy(); }

Word TFMQBPRSYSCTRL::Execute()
{
    RetKey = 0;
    SetListTitle(QStringLiteral("システム制御情報"));
    // The result of RunList is not used: a cancelled run answers 0 just like a finished one.
    RunList();
    return RetKey;
}

// Adds the lines from top to bottom as they will print. A continuation line passes an empty number
// and title, so it reads as part of the item above it. Each branch adds as many lines as its
// alternatives, which keeps the total at 27 for any settings.
void TFMQBPRSYSCTRL::BuildLines()
{
    // Emptying first keeps a second run from adding its lines below those of the previous one.
    ClearLines();
    DM_CTRLINFO->Refresh();
    auto I = [](const char* Col) { return DM_CTRLINFO->AsInteger(QString::fromLatin1(Col)); };
    // Only 1 selects the first text; 0, 2 or any other value selects the second. The argument
    // order therefore matters in each call below.
    auto yn = [](int Value, const QString& Yes, const QString& No) { return Value == 1 ? Yes : No; };
    // The four estimate condition titles, which stay empty when DMQB_MASTER is absent. They must
    // be filled before items 1 and 2 use them.
    QString t[4];
    if (DMQB_MASTER) {
        const TEstTitles titles = DMQB_MASTER->Get_EstTitles();
        t[0] = EstConditionTitle(0, prsysctrlFixed(titles.EST_TITLE1, 13));
        t[1] = EstConditionTitle(1, prsysctrlFixed(titles.EST_TITLE2, 13));
        t[2] = EstConditionTitle(2, prsysctrlFixed(titles.EST_TITLE3, 13));
        t[3] = EstConditionTitle(3, prsysctrlFixed(titles.EST_TITLE4, 13));
    }
    const QString inp = QStringLiteral("数値入力");
    const QString txt = QStringLiteral("文字列入力");

    AddLine(QStringLiteral("1"), QStringLiteral("見積書"),
            QStringLiteral("引渡期日：") + t[0] + QStringLiteral("：") + yn(I("KND_INP_DLV_YMD"), inp, txt));
    AddLine(QString(), QString(),
            QStringLiteral("有効期限：") + t[3] + QStringLiteral("：") + yn(I("KND_INP_YUKOKIGEN"), inp, txt));
    AddLine(QString(), QString(), QStringLiteral("見積番号の入力：") + prsysctrlNumbering(I("KND_EST_SLIPNO")));

    // The setting counts from 1 while the array counts from 0: 1 gives "見積書番号", 4 gives the first
    // condition title and 8 gives "なし". A value outside 1 to 8 prints an empty value instead of
    // reading beyond the array.
    const int otln = I("KND_ESTM_OTLN");
    const QString otlns[] = {QStringLiteral("見積書番号"), QStringLiteral("先方担当者氏名"), QStringLiteral("見積件名"),
                             t[0], t[1], t[2], t[3], QStringLiteral("なし")};
    AddLine(QStringLiteral("2"), QStringLiteral("見積書から複写時の伝票摘要の初期値"),
            otln >= 1 && otln <= 8 ? otlns[otln - 1] : QString());
    // Without DMQB_MASTER there is no user setting to ask for, and the mail function is listed as
    // used.
    const bool mail = DMQB_MASTER ? DMQB_MASTER->GetIsUseEMail(TLK_EXEINFO.UserID) : true;
    AddLine(QStringLiteral("3"), QStringLiteral("見積書のＥメール機能の利用設定"),
            mail ? QStringLiteral("利用する") : QStringLiteral("利用しない"));

    AddLine(QStringLiteral("4"), QStringLiteral("伝票入力時の設定"),
            QStringLiteral("伝票番号の入力：") + prsysctrlNumbering(I("KND_UR_SLIPNO")));
    AddLine(QString(), QString(),
            yn(I("IS_DSP_GOODS_RIREKI"), QStringLiteral("商品履歴タブを表示する"), QStringLiteral("商品履歴タブを表示しない")));
    AddLine(QString(), QString(),
            yn(I("IS_DSP_SAME_GOODS"), QStringLiteral("同一商品選択時に警告する"), QStringLiteral("同一商品選択時に警告しない")));
    AddLine(QString(), QString(),
            yn(I("IS_INP_BARA_SU"), QStringLiteral("数量内訳でバラ数を入力する"), QStringLiteral("数量内訳でバラ数を入力しない")));

    AddLine(QStringLiteral("5"), QStringLiteral("伝票入力時の商品情報チェック"),
            yn(I("IS_CHK_TRADE_SEQ"), QStringLiteral("取引区分をチェックする"), QStringLiteral("取引区分をチェックしない")));
    AddLine(QString(), QString(),
            yn(I("IS_CHK_KND_KAZEI"), QStringLiteral("課税区分をチェックする"), QStringLiteral("課税区分をチェックしない")));

    AddLine(QStringLiteral("6"), QStringLiteral("掛売上伝票入力時のメッセージ"),
            yn(I("IS_SAIKEN_MSG"), QStringLiteral("与信限度額を超過したときに警告する"),
               QStringLiteral("与信限度額を超過したときに警告しない")));
    AddLine(QString(), QString(),
            yn(I("IS_TAIRYU_MSG"), QStringLiteral("売掛金の回収滞留額があるときに警告する"),
               QStringLiteral("売掛金の回収滞留額があるときに警告しない")));

    // The three labels of this item are padded with full-width spaces to the same width, so the
    // settings after them line up; the last label is blank because it continues the one above.
    AddLine(QStringLiteral("7"), QStringLiteral("見積書・売上伝票入力時の設定"),
            QStringLiteral("商品特別単価　　：")
                + yn(I("IS_AUTO_PRC_LIST"), QStringLiteral("入力時に一覧を自動表示する"),
                     QStringLiteral("入力時に一覧を自動表示しない")));
    AddLine(QString(), QString(),
            QStringLiteral("得意先別商品単価：")
                + yn(I("IS_USE_CSTM_PRC"), QStringLiteral("入力時に初期表示する"), QStringLiteral("入力時に初期表示しない")));
    AddLine(QString(), QString(),
            QStringLiteral("　　　　　　　　　")
                + yn(I("IS_AUTO_CSTMPRC"), QStringLiteral("入力時に自動更新する"), QStringLiteral("入力時に自動更新しない")));

    AddLine(QStringLiteral("8"), QStringLiteral("入金・支払の相殺伝票"),
            yn(I("IS_AUTO_SOSAI"), QStringLiteral("売掛・買掛金相殺の伝票を同時に作成する"),
               QStringLiteral("売掛・買掛金相殺の伝票を同時に作成しない")));
    AddLine(QStringLiteral("9"), QStringLiteral("商品単価入力時の消費税等の計算方法"),
            yn(I("IS_INT_PRC_CMTX"), QStringLiteral("小数なし（小数点第１位を四捨五入）"),
               QStringLiteral("小数あり（小数点以下桁数まで計算する）")));
    AddLine(QStringLiteral("10"), QStringLiteral("通常商品の小数点以下の表示桁数"),
            QStringLiteral("仕入取引　単価：") + prsysctrlKeta(I("SI_PRC_KETA")) + QStringLiteral("　数量：")
                + prsysctrlKeta(I("SI_SU_KETA")));
    AddLine(QString(), QString(),
            QStringLiteral("売上取引　単価：") + prsysctrlKeta(I("UR_PRC_KETA")) + QStringLiteral("　数量：")
                + prsysctrlKeta(I("UR_SU_KETA")));
    AddLine(QStringLiteral("11"), QStringLiteral("自社銀行口座の区切り文字"), DM_CTRLINFO->AsString(QStringLiteral("BANK_NM_KUGIRI")));
    AddLine(QStringLiteral("12"), QStringLiteral("管理帳表の印鑑欄"),
            yn(I("IS_PRT_INKAN"), QStringLiteral("印鑑欄を印刷する"), QStringLiteral("印鑑欄を印刷しない")));
    AddLine(QString(), QString(),
            QStringLiteral("左：") + DM_CTRLINFO->AsString(QStringLiteral("INKAN1")) + QStringLiteral("　中：")
                + DM_CTRLINFO->AsString(QStringLiteral("INKAN2")) + QStringLiteral("　右：")
                + DM_CTRLINFO->AsString(QStringLiteral("INKAN3")));
    AddLine(QStringLiteral("13"), QStringLiteral("管理帳表のフッター部"),
            yn(I("IS_PRT_CLIENT_NM"), QStringLiteral("商号を印刷する"), QStringLiteral("商号を印刷しない")));
    AddLine(QStringLiteral("14"), QStringLiteral("帳表サイズ"), yn(I("KND_PRT_SIZE"), QStringLiteral("Ａ４"), QStringLiteral("Ｂ４")));
    // Item 15 is blank on a peer PC and in the standalone edition.
    if (TLK_EXEINFO.PcRole == 1 || TLK_EXEINFO.Edition == 2) {
        // Two blank lines take the place of the two lines of item 15, so the list keeps its
        // length.
        AddLine(QString(), QString(), QString());
        AddLine(QString(), QString(), QString());
    } else if (I("KND_CALC_NYU_SYU_SU") == 2) {
        // Here returns count as movement in the opposite direction. With sales 100, sales returns
        // 10, purchases 50 and purchase returns 5, the outgoing quantity is 100 + 5 = 105 and the
        // incoming one 50 + 10 = 60. Only the wording is printed; nothing is calculated here.
        AddLine(QStringLiteral("15"), QStringLiteral("在庫一覧表等の出庫数量、入庫数量の計算方法"),
                QStringLiteral("出庫数量 ＝ 売上数量 ＋ 仕入返品数量 ＋ 得意先への出庫数量 ＋ 仕入先への入庫返品数量"));
        AddLine(QString(), QString(),
                QStringLiteral("入庫数量 ＝ 仕入数量 ＋ 売上返品数量 ＋ 仕入先からの入庫数量 ＋ 得意先からの出庫返品数量"));
    } else {
        // Any value but 2 comes here, where returns are taken off their own direction. The same
        // figures give 100 - 10 = 90 out and 50 - 5 = 45 in; the net change is -45 either way.
        AddLine(QStringLiteral("15"), QStringLiteral("在庫一覧表等の出庫数量、入庫数量の計算方法"),
                QStringLiteral("出庫数量 ＝ 売上数量 － 売上返品数量 ＋ 得意先への出庫数量 － 得意先からの出庫返品数量"));
        AddLine(QString(), QString(),
                QStringLiteral("入庫数量 ＝ 仕入数量 － 仕入返品数量 ＋ 仕入先からの入庫数量 － 仕入先への入庫返品数量"));
    }
}
