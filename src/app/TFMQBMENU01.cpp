#include "app/TFMQBMENU01.h"

#include "app/QBMenuDispatch.h"
#include "app/TFMQBCFINFO.h"
#include "app/TFM_CommonMenu.h"
#include "controls/ssButtons.h"
#include "controls/ssColorButton.h"
#include "controls/ssEditBase.h"
#include "controls/ssLabel.h"
#include "controls/ssPageControl.h"
#include "core/QBTraceLog.h"
#include "core/QBMasterRecords.h"
#include "core/QBProgramMutex.h"
#include "core/TDMCONVBRCommon.h"
#include "core/TDMMAINDB.h"
#include "core/TDMQBSTPriceRevision.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDMQB_MRL.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDQuery.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBCommon.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"
#include "util/ssOSVer.h"
#include "util/ssStrUtils.h"
#include "util/ssWareki.h"
#include "platform/vcl/Children.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <algorithm>

TFMQBMENU01* FMQBMENU01 = nullptr;

namespace {

constexpr TColor qbmenuCatInactive = static_cast<TColor>(3168521);
constexpr TColor qbmenuCatActive = static_cast<TColor>(14019296);
constexpr TColor qbmenuCatHover = static_cast<TColor>(4421905);
constexpr TColor qbmenuCtaxFace = static_cast<TColor>(1539814);
constexpr TColor qbmenuCtaxHover = static_cast<TColor>(2855931);
constexpr int qbmenuCategoryWidth = 110;
constexpr int qbmenuCategoryHeight = 44;
constexpr int qbmenuButtonWidth = 280;
constexpr int qbmenuButtonHeight = 32;
constexpr int qbmenuButtonLeft = 12;
constexpr int qbmenuGroupCaptionHeight = 22;
constexpr int qbmenuColumnWidth = 296;

struct TQBMenuGroupDef {
    const char* Key;       // "A1": panels pnlA1_1 / pnlA1_2
    const char* Caption;   // group caption
    std::vector<const char*> Ids;
    std::vector<const char*> Hidden; // buttons kept on the form, never shown
};

struct TQBMenuPageDef {
    const char* Caption;
    std::vector<TQBMenuGroupDef> Groups;
};

const std::vector<TQBMenuPageDef>& QBMenuPages()
{
    static const std::vector<TQBMenuPageDef> pages = {
        {"売上･請求",
         {{"A1", "見積書", {"A1_1", "A1_2", "A1_3"}, {}},
          {"A2", "本日の売上げ", {"A2_1", "A2_2", "A2_3", "A2_4", "A2_5", "A2_6"},
           {"A2_1_1", "A2_1_2", "A2_1_3", "A2_1_4", "A2_2_1", "A2_2_2", "A2_2_3", "A2_2_4"}},
          {"A3", "納品書", {"A3_1", "A3_2"}, {}},
          {"A4", "請求書", {"A4_1", "A4_2", "A4_3", "A4_7", "A4_4", "A4_5", "A4_6"}, {}},
          {"A5", "振込依頼書", {"A5_1", "A5_2"}, {}}}},
        {"仕入･在庫",
         {{"B1", "本日の仕入れ", {"B1_1", "B1_2", "B1_3", "B1_4", "B1_5", "B1_6"},
           {"B1_1_1", "B1_1_2", "B1_1_3", "B1_2_1", "B1_2_2", "B1_2_3"}},
          {"B4", "入出庫・倉庫間振替", {"B4_1", "B4_2", "B4_3", "B4_4"}, {}},
          {"B2", "在庫情報", {"B2_1", "B2_2"}, {}},
          {"B3", "商品棚卸し", {"B3_1", "B3_2"}, {}}}},
        {"売掛入金",
         {{"C1", "本日の売掛入金", {"C1_1", "C1_2", "C1_3", "C1_7", "C1_4", "C1_5", "C1_6"}, {}},
          {"C2", "領収書", {"C2_1", "C2_2"}, {}},
          {"C3", "受取手形", {"C3_1"}, {}}}},
        {"買掛支払",
         {{"D1", "本日の買掛支払", {"D1_1", "D1_2", "D1_3", "D1_7", "D1_4", "D1_5", "D1_6"}, {}},
          {"D2", "総合振込", {"D2_1", "D2_2", "D2_3", "D2_4"}, {}},
          {"D3", "支払手形", {"D3_1"}, {}}}},
        {"元帳･月報",
         {{"E1", "得意先元帳", {"E1_1", "E1_2", "E1_3"}, {}},
          {"E2", "仕入先元帳", {"E2_1", "E2_2", "E2_3"}, {}},
          {"E3", "売上月報等の問合せ", {"E3_1", "E3_5", "E3_2", "E3_3", "E3_4"}, {}},
          {"E4", "仕入月報等の問合せ", {"E4_1", "E4_2", "E4_3"}, {}},
          {"E5", "その他の月報の問合せ", {"E5_1", "E5_2", "E5_3"}, {}},
          {"E6", "売上月報等の印刷", {"E6_1", "E6_5", "E6_2", "E6_3", "E6_4"}, {}},
          {"E7", "仕入月報等の印刷", {"E7_1", "E7_2", "E7_3"}, {}},
          {"E8", "その他の月報の印刷", {"E8_1", "E8_2", "E8_3"}, {}}}},
        {"戦略情報",
         {{"F1", "わが社の最新情報", {"F1_1", "F1_2", "F1_3"}, {}},
          {"F2", "商品戦略情報", {"F2_1", "F2_2", "F2_3"}, {}},
          {"F3", "商品組戦略情報", {"F3_1", "F3_2"}, {}},
          {"F4", "担当者戦略情報", {"F4_1", "F4_2"}, {}},
          {"F5", "得意先戦略情報", {"F5_1", "F5_2", "F5_3"}, {}},
          {"F6", "仕入先戦略情報", {"F6_1"}, {}},
          {"F7", "ターゲット選定リスト", {"F7_1", "F7_2", "F7_3", "F7_4", "F7_5", "F7_6"}, {}}}},
        {"電子帳簿",
         {{"G1", "得意先元帳", {"G1_1", "G1_2", "G1_3"}, {}},
          {"G2", "仕入先元帳", {"G2_1", "G2_2", "G2_3"}, {}},
          {"G3", "納品書", {"G3_1", "G3_2"}, {}},
          {"G4", "請求書", {"G4_1", "G4_2"}, {}},
          {"G5", "電子帳簿の作成", {"G5_1"}, {}}}},
        {"基本情報",
         {{"H5", "自社情報", {"H5_1", "H5_2", "H5_3", "H5_4"}, {}},
          {"H6", "担当者･部門･地域", {"H6_1", "H6_2", "H6_3"}, {}},
          {"H7", "一覧表の印刷", {"H7_1"}, {}},
          {"H1", "得意先情報", {"H1_1", "H1_2", "H1_3", "H1_4", "H1_5"}, {}},
          {"H2", "仕入先情報", {"H2_1", "H2_2", "H2_3"}, {}},
          {"H3", "商品情報", {"H3_1", "H3_2", "H3_3", "H3_4", "H3_5", "H3_6", "H3_7"}, {}},
          {"H4", "商品組", {"H4_1"}, {}},
          {"H8", "倉庫", {"H8_1"}, {}}}},
        {"補助機能",
         {{"I5", "月次更新", {"I5_1", "I5_2"}, {}},
          {"I6", "データのバックアップ", {"I6_1"}, {}},
          {"I1", "ＫＷ仕訳の確認", {"I1_1", "I1_2", "I1_3", "I1_4", "I1_5"}, {}},
          {"I2", "科目内訳書", {"I2_1"}, {}},
          {"I3", "実績登録", {"I3_1"}, {}},
          {"I4", "データ切り出し", {"I4_1", "I4_2", "I4_3", "I4_4", "I4_5"}, {}},
          {"I7", "取引データ読み込み", {"I7_1", "I7_2"}, {}},
          {"I8", "印刷フォームのカスタマイズ", {"I8_1"}, {}},
          {"I9", "基本情報の取り込み", {"I9_1", "I9_2"}, {}},
          {"I10", "担当者ログの確認", {"I10_1", "I10_2"}, {}}}},
    };
    return pages;
}

TFont QBMenuFontWithColor(const TFont& Base, TColor Color)
{
    TFont f = Base;
    f.Color = Color;
    return f;
}

void QBMenuColorLabel(TLabel* Label, TColor Back, TColor Text)
{
    if (!Label)
        return;
    Label->SetFont(QBMenuFontWithColor(Label->Font(), Text));
    (void)Back;
}

// Whether Text is a valid menu number (digits only, 1..2 of them).
bool QBMenuIsNumber(const QString& Text, int& Value)
{
    bool ok = false;
    Value = Text.trimmed().toInt(&ok);
    return ok && !Text.trimmed().isEmpty() && Value >= 0;
}

} // namespace

// ---------------------------------------------------------------- hooks

TFMQBMENU01WorkHooks& TFMQBMENU01::WorkHooks()
{
    static TFMQBMENU01WorkHooks h;
    return h;
}

void TFMQBMENU01::SetWorkHooks(const TFMQBMENU01WorkHooks& Hooks)
{
    WorkHooks() = Hooks;
}

// ---------------------------------------------------------------- creation

TFMQBMENU01::TFMQBMENU01(TComponent* AOwner) : TFMWGPR_171(AOwner)
{
    SetName(QStringLiteral("FMQBMENU01"));
    FMQBMENU01 = this;
    CreateMenuItems();
    CreateMenuPages();
    btnF5->OnClick = [this](TObject* S) { btnF5Click(S); };
    btnF6->OnClick = [this](TObject* S) { btnF6Click(S); };
    btnF8->OnClick = [this](TObject* S) { btnF8Click(S); };
    btnF10->OnClick = [this](TObject* S) { btnF10Click(S); };
    btnTb1->OnClick = [this](TObject* S) { btnTb1Click(S); };
    btnTb6->OnClick = [this](TObject* S) { btnTb6Click(S); };
    edtMenuno->OnChange = [this](TObject* S) { edtMenuNoChange(S); };
    edtMenuno->OnKeyDown = [this](TObject* S, Word& Key, TShiftState Shift) { edtMenunoKeyDown(S, Key, Shift); };
    qryPriceRevision = new TFDQuery(this);
    qryPriceRevision->SetName(QStringLiteral("qryPriceRevision"));
    RegisterBuiltMenuScreens();
    DoCreate();
}

TFMQBMENU01::~TFMQBMENU01()
{
    DoDestroy();
    if (FMQBMENU01 == this)
        FMQBMENU01 = nullptr;
    if (TFMWGPR_001::MainMenuForm() == this)
        TFMWGPR_001::SetMainMenuForm(nullptr);
}

void TFMQBMENU01::CreateMenuItems()
{
    // File: the backup and a separator before the base's printer item.
    MBKUP = new QAction(QStringLiteral("ﾃﾞｰﾀのﾊﾞｯｸｱｯﾌﾟ(&B)"), mnuitmFile);
    MBKUP->setObjectName(QStringLiteral("MBKUP"));
    SetMenuItemTag(MBKUP, 1);
    mnuitmFile->insertAction(PRSET, MBKUP);
    QAction* sep = new QAction(mnuitmFile);
    sep->setSeparator(true);
    sep->setObjectName(QStringLiteral("N3"));
    mnuitmFile->insertAction(PRSET, sep);
    // Tool: after WinSize.
    N5 = mnuTool->addSeparator();
    N5->setObjectName(QStringLiteral("N5"));
    mniZ2_6 = AddMenuItem(mnuTool, QStringLiteral("mniZ2_6"), QStringLiteral("パスワードの変更(&P)"));
    N2 = mnuTool->addSeparator();
    N2->setObjectName(QStringLiteral("N2"));
    mniZ2_1 = AddMenuItem(mnuTool, QStringLiteral("mniZ2_1"), QStringLiteral("ﾋﾟｱ･ﾂｰ･ﾋﾟｱ(&P)"));
    N1 = mnuTool->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    mniZ2_2 = AddMenuItem(mnuTool, QStringLiteral("mniZ2_2"), QStringLiteral("市町村合併に伴う取引先の住所情報変更(&Z)"));
    N6 = mnuTool->addSeparator();
    N6->setObjectName(QStringLiteral("N6"));
    mniZ2_3 = AddMenuItem(mnuTool, QStringLiteral("mniZ2_3"), QStringLiteral("得意先の一括削除(&T)"));
    mniZ2_4 = AddMenuItem(mnuTool, QStringLiteral("mniZ2_4"), QStringLiteral("仕入先の一括削除(&S)"));
    mniZ2_5 = AddMenuItem(mnuTool, QStringLiteral("mniZ2_5"), QStringLiteral("商品の一括削除(&I)"));
    // Help: connected users first, then the base's manual item, the
    // manuals, About, and the two hidden items.
    LOGONINF = new QAction(QStringLiteral("接続ﾕｰｻﾞ情報(&U)"), Help1);
    LOGONINF->setObjectName(QStringLiteral("LOGONINF"));
    SetMenuItemTag(LOGONINF, 1);
    Help1->insertAction(TOPIC, LOGONINF);
    Manual = new QMenu(QStringLiteral("ﾏﾆｭｱﾙ(&M)"), Help1);
    Manual->setObjectName(QStringLiteral("Manual"));
    Manual->menuAction()->setObjectName(QStringLiteral("Manual"));
    SetMenuItemTag(Manual->menuAction(), 1);
    Help1->insertMenu(SysAbout, Manual);
    DLVidivRole = AddMenuItem(Manual, QStringLiteral("DLVidivRole"), QStringLiteral("虎の巻(&0)"));
    DLVidivRole->setVisible(false);
    DLInfo = AddMenuItem(Manual, QStringLiteral("DLInfo"), GetRevisionNoticeTitle() + QStringLiteral("(&1)"));
    DLMaster = AddMenuItem(Manual, QStringLiteral("DLMaster"), QStringLiteral("基本情報を取り込むためのファイルレイアウト(&2)"));
    DLPrint = AddMenuItem(Manual, QStringLiteral("DLPrint"), QStringLiteral("印刷フォームのカスタマイズマニュアル(&3)"));
    DLSoko = AddMenuItem(Manual, QStringLiteral("DLSoko"), QStringLiteral("倉庫別在庫数量管理マニュアル(&4)"));
    DLCsv = AddMenuItem(Manual, QStringLiteral("DLCsv"), QStringLiteral("他社システム取引データ読み込みマニュアル(&5)"));
    DLIB = AddMenuItem(Manual, QStringLiteral("DLIB"), QStringLiteral("総合振込マニュアル(&6)"));
    BackupLog = AddMenuItem(Help1, QStringLiteral("BackupLog"), QStringLiteral("ﾊﾞｯｸｱｯﾌﾟ履歴(&B)"));
    BackupLog->setVisible(false);
    GoodsCheck = AddMenuItem(Help1, QStringLiteral("GoodsCheck"), QStringLiteral("[2014年01月版]の障害該当ﾁｪｯｸ（&E)"));

    // Every item but the two below goes to the dispatch by its name.
    QAction* dispatched[] = {MBKUP, PRSET, SysExit, WinSize, mniZ2_6, mniZ2_1, mniZ2_2, mniZ2_3, mniZ2_4, mniZ2_5,
                             LOGONINF, TOPIC, DLVidivRole, DLInfo, DLMaster, DLPrint, DLSoko, DLCsv, DLIB, SysAbout};
    for (QAction* a : dispatched) {
        if (a == TOPIC)
            continue; // the base's manual item
        connect(a, &QAction::triggered, this, [this, a] { ExecuteMenuButton(a); });
    }
    connect(BackupLog, &QAction::triggered, this, [this] { BackupLogClick(this); });
    connect(GoodsCheck, &QAction::triggered, this, [this] { GoodsCheckClick(this); });
}

void TFMQBMENU01::CreateMenuPages()
{
    pnlCategory = new TssPanel(this, pnlClient);
    pnlCategory->SetName(QStringLiteral("pnlCategory"));
    pnlCategory->SetBevelOuter(TPanelBevel::bvNone);
    pnlCategory->SetColor(qbmenuCatInactive);
    pgcMenu = new TssPageControl(this, pnlClient);
    pgcMenu->SetName(QStringLiteral("pgcMenu"));
    pgcMenu->SetColor(qbmenuCatActive);

    const auto& pages = QBMenuPages();
    for (int p = 0; p < 9; ++p) {
        const QString letter = QString(QChar(u'A' + p));
        auto* panel = new TssPanel(this, pnlCategory);
        panel->SetName(QStringLiteral("pnlCategory") + letter);
        panel->SetBevelOuter(TPanelBevel::bvNone);
        panel->Tag = p;
        panel->SetColor(qbmenuCatInactive);
        auto* label = new TLabel(this, panel);
        label->SetName(QStringLiteral("lblCategory") + letter);
        label->setAlignment(Qt::AlignCenter);
        label->SetCaption(QString::fromUtf8(pages[static_cast<std::size_t>(p)].Caption));
        label->Tag = p;
        label->setAttribute(Qt::WA_Hover, true);
        label->installEventFilter(this);
        label->OnClick = [this, p](TObject*) { lblCategoryClick(p); };
        FCatPanel[static_cast<std::size_t>(p)] = panel;
        FCatLabel[static_cast<std::size_t>(p)] = label;

        auto* sheet = new TssTabSheet(this, pgcMenu);
        sheet->SetName(QStringLiteral("tab") + letter);
        sheet->SetPageControl(pgcMenu);
        sheet->SetCaption(label->Caption());
        FTabs[static_cast<std::size_t>(p)] = sheet;

        for (const TQBMenuGroupDef& g : pages[static_cast<std::size_t>(p)].Groups) {
            const QString key = QString::fromLatin1(g.Key);
            auto* grp = new TssPanel(this, sheet);
            grp->SetName(QStringLiteral("pnl") + key + QStringLiteral("_1"));
            grp->SetBevelOuter(TPanelBevel::bvNone);
            grp->SetColor(qbmenuCatActive);
            auto* cap = new TssPanel(this, grp);
            cap->SetName(QStringLiteral("pnl") + key + QStringLiteral("_2"));
            cap->SetBevelOuter(TPanelBevel::bvNone);
            cap->Alignment = TAlignment::taLeftJustify;
            cap->SetCaption(QString::fromUtf8(g.Caption));
            cap->setGeometry(4, 0, qbmenuButtonWidth + qbmenuButtonLeft - 4, qbmenuGroupCaptionHeight);
            int y = qbmenuGroupCaptionHeight;
            auto makeButton = [&](const char* id, bool hidden) {
                auto* b = new TssButton(this, grp);
                b->SetName(QStringLiteral("btn") + QString::fromLatin1(id));
                b->setObjectName(b->Name());
                b->setGeometry(qbmenuButtonLeft, y, qbmenuButtonWidth, qbmenuButtonHeight);
                b->setFocusPolicy(Qt::NoFocus);
                if (hidden) {
                    b->hide();
                    return;
                }
                const TQBMenuEntry* e = FindMenuEntry(b->Name());
                if (e)
                    b->SetCaption(FormatMenuLine(e->No, e->Caption));
                b->SetMargin(6);
                b->OnClick = [this](TObject* S) { MenuButtonClick(S); };
                b->OnEnter = [this](TObject* S) { MenuButtonEnter(S); };
                b->setAttribute(Qt::WA_Hover, true);
                b->installEventFilter(this);
                y += qbmenuButtonHeight;
            };
            for (const char* id : g.Ids)
                makeButton(id, false);
            for (const char* id : g.Hidden)
                makeButton(id, true);
            grp->setGeometry(0, 0, qbmenuButtonLeft + qbmenuButtonWidth + 4, y + 6);
        }
    }

    // Page A: the notice of price revisions and the consumption-tax manual.
    pnlPriceRevision = new TssPanel(this, FTabs[0]);
    pnlPriceRevision->SetName(QStringLiteral("pnlPriceRevision"));
    pnlPriceRevision->SetBevelOuter(TPanelBevel::bvNone);
    pnlPriceRevision->SetColor(qbmenuCatActive);
    lblPriceRevisionTitle = new TLabel(this, pnlPriceRevision);
    lblPriceRevisionTitle->SetName(QStringLiteral("lblPriceRevisionTitle"));
    lblPriceRevisionTitle->SetCaption(QStringLiteral("【売上単価改定のお知らせ】"));
    lblPriceRevisionTitle->setGeometry(4, 4, 260, 20);
    lblNextRevisionYmd = new TLabel(this, pnlPriceRevision);
    lblNextRevisionYmd->SetName(QStringLiteral("lblNextRevisionYmd"));
    lblNextRevisionYmd->setGeometry(4, 28, 260, 40);
    lblLastRevisionYmd = new TLabel(this, pnlPriceRevision);
    lblLastRevisionYmd->SetName(QStringLiteral("lblLastRevisionYmd"));
    lblLastRevisionYmd->setGeometry(4, 72, 260, 40);
    pnlPriceRevision->setGeometry(0, 0, 270, 116);
    btnCTAX = new TssColorBtn(this, FTabs[0]);
    btnCTAX->SetName(QStringLiteral("btnCTAX"));
    btnCTAX->setObjectName(QStringLiteral("btnCTAX"));
    btnCTAX->SetCaption(QStringLiteral("消費税率変更時の準備とご注意"));
    btnCTAX->setFocusPolicy(Qt::NoFocus);
    btnCTAX->Tag = 1;
    btnCTAX->setGeometry(0, 0, 270, 32);
    btnCTAX->SetColor(qbmenuCtaxFace);
    btnCTAX->SetLightColor(qbmenuCtaxFace);
    btnCTAX->SetShadowColor(qbmenuCtaxFace);
    btnCTAX->OnClick = [this](TObject* S) {
        if (!bFirst)
            ExecuteMenuButton(dynamic_cast<QObject*>(S));
    };
    btnCTAX->setAttribute(Qt::WA_Hover, true);
    btnCTAX->installEventFilter(this);

    // Page G: the note on the statutory e-book storage.
    lblWarningTitle = new TLabel(this, FTabs[6]);
    lblWarningTitle->SetName(QStringLiteral("lblWarningTitle"));
    lblWarningTitle->SetCaption(QStringLiteral("【利用上のご注意】"));
    lblWarning = new TLabel(this, FTabs[6]);
    lblWarning->SetName(QStringLiteral("lblWarning"));
    lblWarning->setWordWrap(true);
    lblWarning->SetCaption(QStringLiteral(
        "このページの機能は、当期の電子帳簿保存のためのものです。\n"
        "過年度の帳簿は、それぞれの期のデータで作成・保存してください。"));

    pnlNonCategory = new TssPanel(this, pnlCategory);
    pnlNonCategory->SetName(QStringLiteral("pnlNonCategory"));
    pnlNonCategory->SetBevelOuter(TPanelBevel::bvNone);
    pnlNonCategory->SetColor(qbmenuCatInactive);
    pnlCategoryLine = new TssPanel(this, pnlClient);
    pnlCategoryLine->SetName(QStringLiteral("pnlCategoryLine"));
    pnlCategoryLine->SetBevelOuter(TPanelBevel::bvNone);
    pnlCategoryLine->SetColor(qbmenuCatInactive);
}

void TFMQBMENU01::FormCreate(TObject* Sender)
{
    TFMWGPR_171::FormCreate(Sender);
    bFirst = true;
    bForcedTermination = bEndMenu = bClosingQry = false;
    FIsChangedMenu = FIsFormClose = FIsBackupNow = false;
    pgcMenu->SetActivePage(FTabs[0]);
    for (TssTabSheet* t : FTabs)
        t->SetTabVisible(false);
    pgcMenu->SetActivePage(FTabs[0]);
    FButtonNoList.clear();
    SetActiveButton(nullptr);
    TFMWGPR_001::SetMainMenuForm(this);
}

void TFMQBMENU01::FormDestroy(TObject* Sender)
{
    TFMWGPR_171::FormDestroy(Sender);
    FButtonNoList.clear();
    FActiveButton = nullptr;
}

// ---------------------------------------------------------------- lookups

TssButton* TFMQBMENU01::FindMenuButton(const QString& MenuId) const
{
    return dynamic_cast<TssButton*>(FindComponent(QStringLiteral("btn") + MenuId));
}

QObject* TFMQBMENU01::FindMenuComponent(const QString& Name) const
{
    if (auto* b = dynamic_cast<TssButton*>(FindComponent(Name)))
        return b;
    for (QAction* a : findChildren<QAction*>())
        if (a->objectName() == Name && !a->isSeparator())
            return a;
    return nullptr;
}

int TFMQBMENU01::ActivePageIndex() const
{
    for (int i = 0; i < 9; ++i)
        if (pgcMenu->ActivePage() == FTabs[static_cast<std::size_t>(i)])
            return i;
    return -1;
}

// ---------------------------------------------------------------- layout

void TFMQBMENU01::LayoutCategoryColumn()
{
    if (!pnlCategory)
        return;
    const int h = pnlClient->height();
    const int w = pnlClient->width();
    pnlCategory->setGeometry(0, 0, qbmenuCategoryWidth, h);
    pnlCategoryLine->setGeometry(qbmenuCategoryWidth, 0, 3, h);
    pgcMenu->setGeometry(qbmenuCategoryWidth + 3, 0, std::max(0, w - qbmenuCategoryWidth - 3), h);
    int top = 0;
    for (std::size_t i = 0; i < 9; ++i) {
        FCatPanel[i]->setGeometry(0, top, qbmenuCategoryWidth, qbmenuCategoryHeight);
        FCatLabel[i]->setGeometry(0, 0, qbmenuCategoryWidth, qbmenuCategoryHeight);
        top += qbmenuCategoryHeight + 1;
    }
    pnlNonCategory->setGeometry(0, top, qbmenuCategoryWidth, std::max(0, h - top));

    // The groups of each sheet flow top to bottom in columns.
    for (std::size_t p = 0; p < 9; ++p) {
        TssTabSheet* sheet = FTabs[p];
        const int sheetH = std::max(200, sheet->height() > 0 ? sheet->height() : h - 8);
        int x = 4, y = 4, colRight = 0;
        for (const TQBMenuGroupDef& g : QBMenuPages()[p].Groups) {
            auto* grp = dynamic_cast<QWidget*>(FindComponent(QStringLiteral("pnl%1_1").arg(QString::fromLatin1(g.Key))));
            if (!grp || grp->isHidden())
                continue;
            if (y > 4 && y + grp->height() > sheetH) {
                x += qbmenuColumnWidth;
                y = 4;
            }
            grp->move(x, y);
            y += grp->height() + 4;
            colRight = std::max(colRight, x + grp->width());
        }
        if (p == 0) {
            // The notice and the manual button to the right of the groups.
            const int nx = colRight + 8;
            pnlPriceRevision->move(nx, 4);
            btnCTAX->move(nx, 4 + pnlPriceRevision->height() + 8);
        } else if (p == 6) {
            lblWarningTitle->setGeometry(colRight + 8, 8, 300, 20);
            lblWarning->setGeometry(colRight + 8, 30, std::max(100, sheet->width() - colRight - 16), 80);
        }
    }
}

void TFMQBMENU01::FormResize(TObject* Sender)
{
    TFMWGPR_171::FormResize(Sender);
    LayoutCategoryColumn();
}

void TFMQBMENU01::AdjustMenuPanels()
{
    const QRect keep = pnlPriceRevision->geometry();
    for (TssTabSheet* sheet : FTabs)
        FitSheetPanels(sheet, true);
    pnlPriceRevision->setGeometry(keep);
    LayoutCategoryColumn();
}

void TFMQBMENU01::ApplyMenuFonts()
{
    TFont f = btnCTAX->Font();
    f.Color = clWhite;
    f.Style << TFontStyle::fsBold;
    btnCTAX->SetFont(f);
    TFont w = lblWarning->Font();
    w.SetSize(std::max(6, Font().Size() - 3));
    lblWarning->SetFont(w);
}

void TFMQBMENU01::ApplyMenuColors()
{
    pgcMenu->SetColor(qbmenuCatActive);
    for (TssTabSheet* sheet : FTabs) {
        sheet->setAutoFillBackground(true);
        QPalette pal = sheet->palette();
        pal.setColor(QPalette::Window, ColorToQColor(qbmenuCatActive));
        sheet->setPalette(pal);
        for (QObject* o : sheet->children())
            if (auto* p = dynamic_cast<TssPanel*>(o))
                p->SetColor(qbmenuCatActive);
    }
}

// ---------------------------------------------------------------- show, activation

void TFMQBMENU01::FormShow(TObject* Sender)
{
    if (EditionNo() == 2)
        ApplyStandaloneLayout();
    TFMWGPR_171::FormShow(Sender);
    LayoutCategoryColumn();
    btnCTAX->SetColor(qbmenuCtaxFace);
    ApplyMenuFonts();
    ApplyMenuColors();
    SelectMenuPage(std::max(0, ActivePageIndex()));
    edtMenuno->Clear();
    if (!bFirst)
        return;
    SetAbnormalEnd(true);
    if (DMQB_MASTER) {
        TWGNRec rec;
        try {
            if (DMQB_MASTER->SetCtrlRendo(QStringLiteral("%1").arg(CompanyCode(), 3, 10, QLatin1Char('0')), rec)) {
                TLK_EXEINFO.KwEdInpYmd = rec.KW_ED_INP_YMD;
                TLK_EXEINFO.KwStInpYmd = rec.KW_ST_INP_YMD;
                TLK_EXEINFO.KwZengetuYmd = rec.KW_ZENGETU_YMD;
            }
        } catch (const std::exception& e) {
            WriteErrorLog(this, e);
        }
    }
    SetControlButton(1, DMQB_MRL && DMQB_MRL->GetLinkVersion() >= 1 ? 3803 : 0);
    SetFunctionButton(5, CompanyCount() > 1 ? 5430 : 0);
    SetFunctionButton(6, 5501);
    SetFunctionButton(8, 691);
    SetFunctionButton(10, 732);
    SetControlButton(6, 3801);
    if (EditionNo() == 4)
        ApplyServerLayout();
    AdjustMenuPanels();
    DLInfo->setText(GetRevisionNoticeTitle() + QStringLiteral("(&1)"));
}

void TFMQBMENU01::FormActivate(TObject* Sender)
{
    TFMWGPR_171::FormActivate(Sender);
    if (bEndMenu)
        return;
    RefreshMenu(true);
    if (bEndMenu)
        return;
    PostMenuStart();
    bFirst = false;
}

void TFMQBMENU01::PostMenuStart()
{
    // The window message 1125: runs once the activation has finished.
    QMetaObject::invokeMethod(this, [this] { WMMenuStart(); }, Qt::QueuedConnection);
}

void TFMQBMENU01::WMMenuStart()
{
    if (bEndMenu)
        return;
    if (WorkHooks().MenuStart) {
        WorkHooks().MenuStart(this);
        return;
    }
}

// ---------------------------------------------------------------- refresh

void TFMQBMENU01::RefreshMenu(bool IsPack)
{
    if (DM_CTRLINFO) {
        try {
            DM_CTRLINFO->Refresh();
        } catch (const std::exception& e) {
            WriteErrorLog(this, e);
        }
    }
    ShowPriceRevisionNotice();
    // The notices of the data migration.
    const QString notice = QStringLiteral("TKWQBCONVBR/Notice");
    if (ReadCompanyIni(notice, QStringLiteral("IsRenameAO")) == QLatin1String("1")) {
        // Asked until the user answers Yes (a box that cannot be shown ends it).
        for (;;) {
            const auto answer = ConfirmMessage(MenuStr(4858), {dbkYes, dbkNo}, dbkNo);
            if (answer == dmrYes || answer == dmrNone)
                break;
        }
        WriteCompanyIni(notice, QStringLiteral("IsRenameAO"), QStringLiteral("0"));
    }
    // "Notice201312" belongs to the conversion form of the data migration,
    // which shows it and clears the key; without that form the key stays
    // set, so the notice is not lost.
    if (EditionNo() == 2) {
        TDMCONVBRCommon conv(nullptr);
        try {
            conv.Convert201610Final();
        } catch (const std::exception& e) {
            WriteErrorLog(this, e);
        }
    }
    if (bFirst) {
        if (ReadCompanyIni(QStringLiteral("Control"), QStringLiteral("NotDspMessage")) != QLatin1String("1")) {
            FMenuString.clear();
            TFMQBCFINFO info(this);
            info.Execute(1);
        }
        ProcessingDate() = DateToYmd(GetPcDate());
        TssWinApi::ClearKeyBuf(this);
        btnF8Click(btnF8);
    }
    if (bEndMenu)
        return;
    if (IsPack)
        CheckPeerDataRead(true);

    // H6: the category name of the control record.
    const QString cat = DM_CTRLINFO ? TrimZen(DM_CTRLINFO->CatNm()) : QString();
    const int h63 = EditionNo() == 4 ? 63 : 53;
    if (TssButton* b = FindMenuButton(QStringLiteral("H6_3")))
        b->SetCaption(FormatMenuLine(h63, QStringLiteral("%Sの確認･登録･削除").replace(QStringLiteral("%S"), cat)));
    if (auto* p = dynamic_cast<TssPanel*>(FindComponent(QStringLiteral("pnlH6_2"))))
        p->SetCaption(QStringLiteral("担当者･部門･%S").replace(QStringLiteral("%S"), cat));
    SetMonthlyUpdateCaption();
    if (TssButton* b = FindMenuButton(QStringLiteral("I6_1"))) {
        const QString last = ReadCompanyIni(QStringLiteral("Control"), QStringLiteral("LastBackup"));
        QString text = QStringLiteral("99 データのバックアップ　　　");
        if (!last.isEmpty()) {
            bool ok = false;
            const int ymd = last.left(8).toInt(&ok);
            QString era;
            try {
                if (ok && ymd > 0)
                    era = FormatEraDate(YmdToDate(ymd));
            } catch (const std::exception&) {
                era = last;
            }
            text += QStringLiteral("\r\n  (前回：") + era + QStringLiteral(") ");
        }
        b->SetCaption(text);
    }

    // Usable state: the rights, then the control record's switches.
    for (TssButton* b : ChildrenOfType<TssButton>(this))
        if (b->Name().startsWith(QLatin1String("btn")) && b->parentWidget() != pnlTop
            && b->parentWidget() != pnlBottom)
            b->Tag = 0;
    if (TStringList* usable = UsableMenuList())
        for (int i = 0; i < usable->Count(); ++i)
            if (TssButton* b = FindMenuButton(usable->Strings(i)))
                b->Tag = 1;
    if (EditionNo() == 4)
        if (TssButton* b = FindMenuButton(QStringLiteral("I6_1")))
            b->Tag = 0;
    if (FM_CommonMenu) {
        std::unique_ptr<TStringList> off(FM_CommonMenu->GetDisableMenuList());
        for (int i = 0; i < off->Count(); ++i)
            if (TssButton* b = FindMenuButton(off->Strings(i)))
                b->Tag = 0;
        FM_CommonMenu->InitMenu();
        ShowCommonMenuItems(mnuTop, true);
    } else {
        // Without the holder only the five menus are hidden.
        const auto actions = mnuTop->actions();
        for (int i = 1; i <= 5 && i < actions.size(); ++i)
            actions[i]->setVisible(false);
        // The disable list still applies: the holder is only the carrier.
        std::unique_ptr<TStringList> off(CommonMenuDisableList());
        for (int i = 0; i < off->Count(); ++i)
            if (TssButton* b = FindMenuButton(off->Strings(i)))
                b->Tag = 0;
    }
    SetMenuItemTag(mniZ2_1, CanUseMenu(QStringLiteral("Z2_1")) && TLK_EXEINFO.PeerState() == 0 ? 1 : 0);
    SetMenuItemTag(mniZ2_2, CanUseMenu(QStringLiteral("Z2_2")) ? 1 : 0);
    SetMenuItemTag(mniZ2_3, CanUseMenu(QStringLiteral("Z2_3")) ? 1 : 0);
    SetMenuItemTag(mniZ2_4, CanUseMenu(QStringLiteral("Z2_4")) ? 1 : 0);
    SetMenuItemTag(mniZ2_5, CanUseMenu(QStringLiteral("Z2_5")) ? 1 : 0);
    const bool usePass = DM_CTRLINFO && DM_CTRLINFO->AsInteger(QStringLiteral("IS_USE_PASS")) == 1;
    SetMenuItemTag(mniZ2_6, CanUpdateMenu(QStringLiteral("Z2_6")) && usePass ? 1 : 0);
    SetMenuItemTag(MBKUP, CanUseMenu(QStringLiteral("I6_1")) ? 1 : 0);
    SetControlButton(1, CanUseMenu(QStringLiteral("Z3_1")) && DMQB_MRL && DMQB_MRL->GetLinkVersion() > 0 ? 3803 : 0);

    for (TssTabSheet* sheet : FTabs)
        for (TssButton* b : ChildrenOfType<TssButton>(sheet))
            b->SetEnabled(b->Tag != 0);
    std::function<void(QMenu*)> enableItems = [&](QMenu* m) {
        for (QAction* a : m->actions()) {
            if (a->isSeparator())
                continue;
            a->setEnabled(MenuItemTag(a) != 0);
            if (a->menu())
                enableItems(a->menu());
        }
    };
    // The form's own menus (the five business menus were copied with their
    // own state).
    for (QMenu* m : {mnuitmFile, mnuTool, mniWindow, Help1})
        enableItems(m);
    SelectMenuPage(std::max(0, ActivePageIndex()));
}

// ---------------------------------------------------------------- numbers

void TFMQBMENU01::GetButtonMenuNo(TssButton* Button, QString& Text)
{
    Text.clear();
    if (!Button)
        return;
    const QString caption = Button->Caption();
    if (caption.isEmpty())
        return;
    const QString head = caption.left(2).trimmed();
    if (head.isEmpty())
        return;
    for (QChar c : head)
        if (!c.isDigit() || c.unicode() > 0x7F)
            return;
    Text = QStringLiteral("%1").arg(head.toInt(), 2, 10, QLatin1Char('0'));
}

QString TFMQBMENU01::GetButtonMenuNo(TssButton* Button)
{
    QString t;
    GetButtonMenuNo(Button, t);
    return t;
}

void TFMQBMENU01::SelectMenuPage(int Index)
{
    if (Index < 0 || Index > 8)
        return;
    pgcMenu->SetActivePage(FTabs[static_cast<std::size_t>(Index)]);
    for (int i = 0; i < 9; ++i) {
        const bool active = i == Index;
        FCatPanel[static_cast<std::size_t>(i)]->SetColor(active ? qbmenuCatActive : qbmenuCatInactive);
        QBMenuColorLabel(FCatLabel[static_cast<std::size_t>(i)], active ? qbmenuCatActive : qbmenuCatInactive,
                         active ? clBlack : clWhite);
    }
    FButtonNoList.clear();
    TssTabSheet* sheet = FTabs[static_cast<std::size_t>(Index)];
    for (QObject* o : sheet->children()) {
        auto* panel = dynamic_cast<TssPanel*>(o);
        if (!panel)
            continue;
        for (QObject* c : panel->children()) {
            auto* b = dynamic_cast<TssButton*>(c);
            if (!b || b->Tag == 0)
                continue;
            const QString no = GetButtonMenuNo(b);
            if (!no.isEmpty())
                FButtonNoList.append({no, b});
        }
    }
    std::stable_sort(FButtonNoList.begin(), FButtonNoList.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

void TFMQBMENU01::SetActiveButton(TssButton* Button)
{
    if (FActiveButton && FActiveButton != Button) {
        TFont f = FActiveButton->Font();
        f.Color = clWindowText;
        FActiveButton->SetFont(f);
    }
    FActiveButton = Button;
    if (Button && FGuideOfNumber) {
        FGuideOfNumber = false;
        DspGuideMessage(QStringLiteral("番号で選択してください。"));
    }
    if (Button) {
        const QString no = Button->Caption().left(2).trimmed();
        if (edtMenuno->Text() != no) {
            const QSignalBlocker block(edtMenuno);
            edtMenuno->SetText(no);
        }
        TFont f = Button->Font();
        f.Color = clBlue;
        f.Style = Font().Style;
        Button->SetFont(f);
        if (edtMenuno->Text().size() > 1)
            edtMenuno->SelectAll();
    }
}

TssButton* TFMQBMENU01::FirstMenuButton() const
{
    return FButtonNoList.isEmpty() ? nullptr : FButtonNoList.first().second;
}

void TFMQBMENU01::edtMenuNoChange(TObject* /*Sender*/)
{
    const QString text = edtMenuno->Text();
    int value = 0;
    if (!QBMenuIsNumber(text, value)) {
        SetActiveButton(nullptr);
        if (FGuideOfNumber) {
            FGuideOfNumber = false;
            DspGuideMessage(QStringLiteral("番号で選択してください。"));
        }
        return;
    }
    const QString want = QString::number(value);
    TssTabSheet* sheet = pgcMenu->ActivePage();
    bool greyed = false;
    if (sheet) {
        for (QObject* o : sheet->children()) {
            auto* panel = dynamic_cast<TssPanel*>(o);
            if (!panel)
                continue;
            for (QObject* c : panel->children()) {
                auto* b = dynamic_cast<TssButton*>(c);
                if (!b || b->Caption().left(2).trimmed() != want)
                    continue;
                if (b->Tag != 0) {
                    SetActiveButton(b);
                    // A message left by an earlier choice does not stay.
                    DspGuideMessage(QStringLiteral("番号で選択してください。"));
                    return;
                }
                greyed = greyed || panel->isVisible();
            }
        }
    }
    SetActiveButton(nullptr);
    // The guide line says why the number chooses nothing.
    DspGuideMessage(greyed ? QStringLiteral("%1番の業務は利用できません。").arg(want)
                           : QStringLiteral("番号で選択してください。"));
    FGuideOfNumber = greyed;
    if (text.size() > 1)
        edtMenuno->SelectAll();
}

void TFMQBMENU01::SelectNextMenuNo()
{
    if (!FActiveButton || FButtonNoList.isEmpty())
        return;
    const QString no = GetButtonMenuNo(FActiveButton);
    for (int i = 0; i < FButtonNoList.size(); ++i) {
        if (FButtonNoList[i].first != no)
            continue;
        const int next = (i + 1) % FButtonNoList.size();
        edtMenuno->SetText(FButtonNoList[next].first);
        edtMenuno->SelectAll();
        return;
    }
}

void TFMQBMENU01::SelectPrevMenuNo()
{
    if (!FActiveButton || FButtonNoList.isEmpty())
        return;
    const QString no = GetButtonMenuNo(FActiveButton);
    for (int i = 0; i < FButtonNoList.size(); ++i) {
        if (FButtonNoList[i].first != no)
            continue;
        const int prev = (i + FButtonNoList.size() - 1) % FButtonNoList.size();
        edtMenuno->SetText(FButtonNoList[prev].first);
        edtMenuno->SelectAll();
        return;
    }
}

void TFMQBMENU01::edtMenunoKeyDown(TObject* /*Sender*/, Word& Key, TShiftState Shift)
{
    if (Key == VK_TAB) {
        const bool shift = Shift.Contains(ssShift);
        const bool other = Shift.Contains(ssCtrl) || Shift.Contains(ssAlt);
        if (!other) {
            if (shift)
                SelectPrevMenuNo();
            else
                SelectNextMenuNo();
        }
        Key = 0;
    } else if (Key == VK_UP) {
        SelectPrevMenuNo();
        Key = 0;
    } else if (Key == VK_DOWN) {
        SelectNextMenuNo();
        Key = 0;
    } else if (Key == VK_RETURN && FActiveButton) {
        Key = 0;
        ExecuteMenuButton(FActiveButton);
    }
}

void TFMQBMENU01::ChangeMenuPageTo(int Index)
{
    SelectMenuPage(Index);
    SetActiveButton(FirstMenuButton());
    if (edtMenuno->isVisible() && edtMenuno->isEnabled())
        edtMenuno->SetFocus();
    edtMenuno->SelectAll();
}

void TFMQBMENU01::ChangeMenuPage(bool Forward)
{
    const int cur = std::max(0, ActivePageIndex());
    ChangeMenuPageTo(Forward ? (cur + 1) % 9 : (cur + 8) % 9);
}

void TFMQBMENU01::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    TFMWGPR_171::FormKeyDown(Sender, Key, Shift);
    if (Key == 0)
        return;
    const bool ctrl = Shift.Contains(ssCtrl), shift = Shift.Contains(ssShift), alt = Shift.Contains(ssAlt);
    if (Key == VK_TAB && ctrl && !alt) {
        ChangeMenuPage(!shift);
        Key = 0;
        return;
    }
    if (Key == 'B' && ctrl && shift && alt) {
        if (!IsCloudEdition())
            BackupLog->setVisible(true);
        Key = 0;
        return;
    }
    if (edtMenuno->hasFocus() || !isVisible() || !edtMenuno->isEnabled() || !edtMenuno->isVisible())
        return;
    if (!QApplication::focusWidget() || QApplication::focusWidget()->window() != this)
        return;
    edtMenuno->SetFocus();
    // The key was meant for the field: a digit typed elsewhere lands there.
    if ((Key >= '0' && Key <= '9') || (Key >= VK_NUMPAD0 && Key <= VK_NUMPAD9)) {
        const int digit = Key >= VK_NUMPAD0 ? Key - VK_NUMPAD0 : Key - '0';
        QString t = edtMenuno->Text();
        if (t.size() >= 2 || edtMenuno->hasSelectedText())
            t.clear();
        edtMenuno->SetText(t + QString::number(digit));
        Key = 0;
    }
}

void TFMQBMENU01::lblCategoryClick(int Index)
{
    ChangeMenuPageTo(Index);
}

void TFMQBMENU01::lblCategoryMouseEnter(int Index)
{
    if (Index != ActivePageIndex())
        FCatPanel[static_cast<std::size_t>(Index)]->SetColor(qbmenuCatHover);
}

void TFMQBMENU01::lblCategoryMouseLeave(int Index)
{
    if (Index != ActivePageIndex())
        FCatPanel[static_cast<std::size_t>(Index)]->SetColor(qbmenuCatInactive);
}

void TFMQBMENU01::btnCTAXMouseEnter(TObject* /*Sender*/)
{
    btnCTAX->SetColor(qbmenuCtaxHover);
}

void TFMQBMENU01::btnCTAXMouseLeave(TObject* /*Sender*/)
{
    btnCTAX->SetColor(qbmenuCtaxFace);
}

bool TFMQBMENU01::eventFilter(QObject* Watched, QEvent* Event)
{
    const auto type = Event->type();
    if (type == QEvent::Enter || type == QEvent::Leave) {
        for (int i = 0; i < 9; ++i) {
            if (Watched == FCatLabel[static_cast<std::size_t>(i)]) {
                if (type == QEvent::Enter)
                    lblCategoryMouseEnter(i);
                else
                    lblCategoryMouseLeave(i);
            }
        }
        if (Watched == btnCTAX) {
            if (type == QEvent::Enter)
                btnCTAXMouseEnter(btnCTAX);
            else
                btnCTAXMouseLeave(btnCTAX);
        } else if (type == QEvent::Enter) {
            if (auto* b = dynamic_cast<TssButton*>(Watched))
                if (b->Tag != 0 && b != FActiveButton)
                    MenuButtonEnter(b);
        }
    } else if (type == QEvent::MouseButtonRelease) {
        for (int i = 0; i < 9; ++i)
            if (Watched == FCatLabel[static_cast<std::size_t>(i)]) {
                lblCategoryClick(i);
                return true;
            }
    }
    return TFMWGPR_171::eventFilter(Watched, Event);
}

void TFMQBMENU01::MenuButtonClick(TObject* Sender)
{
    if (bFirst)
        return;
    edtMenuno->SetFocus();
    ExecuteMenuButton(dynamic_cast<QObject*>(Sender));
}

void TFMQBMENU01::MenuButtonEnter(TObject* Sender)
{
    auto* b = dynamic_cast<TssButton*>(Sender);
    if (b && b != FActiveButton)
        SetActiveButton(b);
}

// ---------------------------------------------------------------- keys and buttons

void TFMQBMENU01::btnF5Click(TObject* Sender)
{
    if (WorkHooks().ChangeCompany)
        WorkHooks().ChangeCompany(this, Sender);
}

void TFMQBMENU01::btnF6Click(TObject* /*Sender*/)
{
    ChangeMenuPage(true);
}

void TFMQBMENU01::btnF8Click(TObject* Sender)
{
    if (WorkHooks().ProcessingDate)
        WorkHooks().ProcessingDate(this, Sender);
}

void TFMQBMENU01::btnF10Click(TObject* /*Sender*/)
{
    Close();
}

void TFMQBMENU01::btnTb1Click(TObject* /*Sender*/)
{
    if (DMMAINDB)
        DMMAINDB->Suspend();
    try {
        if (DMQB_MRL)
            DMQB_MRL->CallRCLinkStart(CompanyCode(), QB, this);
    } catch (...) {
        if (DMMAINDB)
            DMMAINDB->Resume();
        if (DMQB_MASTER)
            DMQB_MASTER->ResetMRLUseLink();
        throw;
    }
    if (DMMAINDB)
        DMMAINDB->Resume();
    if (DMQB_MASTER)
        DMQB_MASTER->ResetMRLUseLink();
}

void TFMQBMENU01::btnTb6Click(TObject* Sender)
{
    if (WorkHooks().OverwriteSave)
        WorkHooks().OverwriteSave(this, Sender);
}

void TFMQBMENU01::btnTb10Click(TObject* Sender)
{
    static const char* const bookmarks[] = {"MENU_A", "MENU_B", "MENU_C", "MENU_D", "MENU_E",
                                            "MENU_F", "MENU_G", "MENU_H", "MENU_I"};
    const int i = ActivePageIndex();
    FHelpString = i >= 0 ? QString::fromLatin1(bookmarks[i]) : QString();
    TFMWGPR_171::btnTb10Click(Sender);
}

void TFMQBMENU01::SysAboutClick(TObject* /*Sender*/) {}

// ---------------------------------------------------------------- start and end of work

bool TFMQBMENU01::CheckPeerDataRead(bool IsPack)
{
    if (EditionNo() == 4)
        return true;
    return WorkHooks().CheckPeerDataRead ? WorkHooks().CheckPeerDataRead(this, IsPack) : true;
}

bool TFMQBMENU01::CheckInvoicePrintOmission(bool AtStart)
{
    return WorkHooks().CheckInvoicePrintOmission ? WorkHooks().CheckInvoicePrintOmission(this, AtStart) : true;
}

bool TFMQBMENU01::CheckPendingJournals()
{
    return WorkHooks().CheckPendingJournals ? WorkHooks().CheckPendingJournals(this) : true;
}

void TFMQBMENU01::ImportTradeAtLogin()
{
    if (WorkHooks().ImportTradeAtLogin)
        WorkHooks().ImportTradeAtLogin(this);
}

void TFMQBMENU01::RunAutoBackup(bool Reconnect)
{
    if (WorkHooks().RunAutoBackup)
        WorkHooks().RunAutoBackup(this, Reconnect);
}

void TFMQBMENU01::PackMastersForPeers()
{
    if (WorkHooks().PackMastersForPeers)
        WorkHooks().PackMastersForPeers(this);
}

void TFMQBMENU01::WriteLogoutLog()
{
    if (WorkHooks().WriteLogoutLog)
        WorkHooks().WriteLogoutLog(this);
}

void TFMQBMENU01::WriteJournalCheckLog()
{
    if (WorkHooks().WriteJournalCheckLog)
        WorkHooks().WriteJournalCheckLog(this);
}

void TFMQBMENU01::EnableMenu(bool Value)
{
    int v = 0;
    if (!QBMenuIsNumber(edtMenuno->Text(), v))
        edtMenuno->Clear();
    ChangeButtons(Value);
    pnlClient->setEnabled(Value);
    pnlBaseGuide->setEnabled(Value);
}

bool TFMQBMENU01::IsMenuEnabled() const
{
    return pnlClient->isEnabled();
}

void TFMQBMENU01::FormCloseQuery(TObject* Sender, bool& CanClose)
{
    TFMWGPR_171::FormCloseQuery(Sender, CanClose);
    if (!CanClose)
        return;
    if (WorkHooks().CloseQuery)
        WorkHooks().CloseQuery(this, CanClose);
}

void TFMQBMENU01::FormClose(TObject* Sender, TCloseAction& Action)
{
    TFMWGPR_171::FormClose(Sender, Action);
    FIsFormClose = true;
    Action = TCloseAction::caFree;
}

void TFMQBMENU01::AppException(TObject* Sender, const std::exception& E)
{
    if (!FIsFormClose)
        ErrorMessage(QString::fromUtf8(E.what()));
    WriteErrorLog(Sender, E);
}

// ---------------------------------------------------------------- notices and captions

void TFMQBMENU01::ShowPriceRevisionNotice()
{
    ShowPriceRevisionNoticeOf(qryPriceRevision, pnlPriceRevision, lblNextRevisionYmd, lblLastRevisionYmd);
}

void TFMQBMENU01::ApplyDuePriceRevisions()
{
    if (!TDMQBSTPriceRevision::CanExecute())
        return;
    {
        TDMQBSTPriceRevision rev(nullptr);
        rev.Execute();
    }
    ShowPriceRevisionNotice();
}

void TFMQBMENU01::SetMonthlyUpdateCaption()
{
    int no = 81;
    if (EditionNo() == 2)
        no = 72;
    else if (IsEditionQB3())
        no = 71;
    TssButton* b = FindMenuButton(QStringLiteral("I5_1"));
    if (!b)
        return;
    QString text = FormatMenuLine(no, QStringLiteral("月次更新"));
    if (DM_MOSINFO) {
        try {
            const int ed = DM_MOSINFO->AsInteger(63, QStringLiteral("ED_YMD"));
            if (ed > 0)
                text += QStringLiteral("\r\n")
                        + FormatWareki(QStringLiteral("\"  (\"gggze\"年\"zm\"月の入力へ進む)\""), YmdToDate(ed));
        } catch (const std::exception&) {
        }
    }
    b->SetCaption(text);
}

QString TFMQBMENU01::GetMenuCaptionText(const QString& /*Letter*/, const QString& Text)
{
    return Text;
}

QString TFMQBMENU01::FormatMenuLine(int Number, const QString& Text)
{
    return QStringLiteral("%1").arg(Number, 2) + QLatin1Char(' ') + PadText(Text, 26, true);
}

void TFMQBMENU01::ApplyStandaloneLayout()
{
    if (FIsChangedMenu)
        return;
    FIsChangedMenu = true;
    auto group = [this](const char* key) {
        return dynamic_cast<QWidget*>(FindComponent(QStringLiteral("pnl%1_1").arg(QString::fromLatin1(key))));
    };
    auto groupCaption = [this](const char* key, const QString& text) {
        if (auto* p = dynamic_cast<TssPanel*>(FindComponent(QStringLiteral("pnl%1_2").arg(QString::fromLatin1(key)))))
            p->SetCaption(text);
    };
    auto renumber = [this](const char* id, int no, const QString& text) {
        if (TssButton* b = FindMenuButton(QString::fromLatin1(id)))
            b->SetCaption(FormatMenuLine(no, text));
    };
    auto clear = [this](const char* id) {
        if (TssButton* b = FindMenuButton(QString::fromLatin1(id)))
            b->SetCaption(QString());
    };
    if (QWidget* g = group("B4"))
        g->hide();
    if (QWidget* g = group("H8"))
        g->hide();
    for (const char* id : {"B4_1", "B4_2", "B4_3", "B4_4", "H8_1"})
        clear(id);
    DLSoko->setVisible(false);
    groupCaption("B2", QStringLiteral("在庫情報"));
    groupCaption("B3", QStringLiteral("商品棚卸し"));
    groupCaption("H5", QStringLiteral("自社情報"));
    groupCaption("H7", QStringLiteral("一覧表の印刷"));
    groupCaption("I5", QStringLiteral("月次更新"));
    renumber("B2_1", 11, QStringLiteral("在庫一覧表の問合せ"));
    renumber("B2_2", 12, QStringLiteral("在庫一覧表の印刷"));
    renumber("B3_1", 21, QStringLiteral("商品棚卸し表の印刷"));
    renumber("B3_2", 22, QStringLiteral("実地棚卸し数量の入力"));
    renumber("H5_1", 41, QStringLiteral("自社情報"));
    renumber("H5_2", 42, QStringLiteral("自社銀行口座情報"));
    renumber("H5_3", 43, QStringLiteral("システム制御情報"));
    renumber("H5_4", 44, QStringLiteral("消費税情報"));
    renumber("H6_1", 51, QStringLiteral("担当者の確認･登録･削除"));
    renumber("H6_2", 52, QStringLiteral("部門の確認･登録･削除"));
    renumber("H7_1", 61, QStringLiteral("基本情報一覧の印刷"));
    clear("I10_1");
    clear("I10_2");
    if (QWidget* g = group("I10"))
        g->hide();
    LOGONINF->setVisible(false);
    mniZ2_6->setVisible(false);
    N5->setVisible(false);
    LayoutCategoryColumn();
}

void TFMQBMENU01::ApplyServerLayout()
{
    btnTb6->SetCaption(QString());
    btnTb6->SetEnabled(false);
    MBKUP->setVisible(false);
    mniZ2_1->setVisible(false);
    if (TssButton* b = FindMenuButton(QStringLiteral("I7_1")))
        b->SetCaption(QString());
    if (TssButton* b = FindMenuButton(QStringLiteral("I5_2")))
        b->hide();
    if (TssButton* b = FindMenuButton(QStringLiteral("I6_1")))
        b->Tag = 0;
    if (auto* g = dynamic_cast<QWidget*>(FindComponent(QStringLiteral("pnlI6_1"))))
        g->hide();
    if (auto* p = dynamic_cast<TssPanel*>(FindComponent(QStringLiteral("pnlH7_2"))))
        p->SetCaption(QStringLiteral("一覧表の印刷"));
    if (TssButton* b = FindMenuButton(QStringLiteral("H7_1")))
        b->SetCaption(FormatMenuLine(71, QStringLiteral("基本情報一覧の印刷")));
    if (TssButton* b = FindMenuButton(QStringLiteral("I7_2")))
        b->SetCaption(FormatMenuLine(11, QStringLiteral("他社ｼｽﾃﾑからの取引ﾃﾞｰﾀ読込")));
    if (IsEditionQB3()) {
        for (const char* id : {"I10_1", "I10_2"})
            if (TssButton* b = FindMenuButton(QString::fromLatin1(id)))
                b->SetCaption(QString());
        if (auto* g = dynamic_cast<QWidget*>(FindComponent(QStringLiteral("pnlI10_1"))))
            g->hide();
        mniZ2_6->setVisible(false);
    } else {
        mniZ2_6->setVisible(true);
    }
    N5->setVisible(mniZ2_6->isVisible());
    if (IsCloudEdition()) {
        mniZ2_6->setVisible(false);
        DLVidivRole->setVisible(true);
        lblWarning->SetCaption(QStringLiteral(
            "このページの機能は、ＱＢ４クラウドに保存されている当期のデータの\n電子帳簿保存のためのものです。"));
        GoodsCheck->setText(QStringLiteral("[2013年12月版]の障害該当ﾁｪｯｸ（&E)"));
    }
    LayoutCategoryColumn();
}

void TFMQBMENU01::ShowNotBuiltGuide(const QString& MenuId, const QString& Caption)
{
    const QString what = Caption.isEmpty() ? MenuId : Caption;
    DspGuideMessage(QStringLiteral("「%1」の画面はこの版ではまだ用意されていません。").arg(what));
}

void TFMQBMENU01::BackupLogClick(TObject* /*Sender*/)
{
    int result = 0;
    TQBMenuEntry e;
    e.Name = QStringLiteral("BackupLog");
    e.ClassName = QStringLiteral("TFMQBCFBackupLog");
    e.Call = QStringLiteral("Execute");
    e.Caption = QStringLiteral("ﾊﾞｯｸｱｯﾌﾟ履歴");
    TQBMenuAction a;
    a.Entry = &e;
    a.MenuString = FMenuString;
    a.Owner = this;
    if (!RunMenuScreen(this, a, result))
        ShowNotBuiltGuide(QString(), e.Caption);
}

void TFMQBMENU01::GoodsCheckClick(TObject* /*Sender*/)
{
    int result = 0;
    TQBMenuEntry e;
    e.Name = QStringLiteral("GoodsCheck");
    e.ClassName = QStringLiteral("TFMQBChk201401_Shohin");
    e.Call = QStringLiteral("Execute");
    e.Caption = GoodsCheck->text();
    TQBMenuAction a;
    a.Entry = &e;
    a.MenuString = FMenuString;
    a.Owner = this;
    try {
        if (!RunMenuScreen(this, a, result))
            ShowNotBuiltGuide(QString(), QStringLiteral("障害該当ﾁｪｯｸ"));
    } catch (const std::exception& ex) {
        AppException(this, ex);
    }
}
