/*
 * Asks for the conditions of the trend reports: period, code range, order, ranking, highlight
 * thresholds and rows to leave out. Execute copies the caller's record, FormShow captions, lays
 * out and fills the controls from it, and OK checks them and writes them back; the caller's record
 * changes only after OK. Reports have one key or two, and a two-key report opened from the menu is
 * narrowed to a single group, which alters layout, checks and stored codes. While a dialog is
 * open, FOldValue holds the text a field had on entry, and FIsKikanChange keeps refills of the
 * order list from clearing the ranking.
 */
#include "reports/QBAPSuii.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBCommon.h"
#include "shell/QBTextUtils.h"
#include "shell/TFMWGPR_011.h"

#include <QApplication>
#include <QGroupBox>
#include <QPalette>
#include <tuple>
#include <utility>

namespace {

// The box round the order, ranking, threshold and condition boxes. In the
// modes of one key it only holds them: neither frame nor title is drawn.
class TApsHoldingBox : public QGroupBox
{
public:
    using QGroupBox::QGroupBox;
    bool FBare = false;

protected:
    // Skipping the base call leaves out frame and title only; the boxes inside are widgets of
    // their own and still paint.
    void paintEvent(QPaintEvent* Event) override
    {
        if (!FBare)
            QGroupBox::paintEvent(Event);
    }
};

// A number edit of up to Digits digits from 1, which may stay empty.
void ApsMakeNumberEdit(TssEdit* E, int Digits)
{
    // Six digits allow up to 999999; any other count is limited to 999, so a new width needs its
    // own limit here.
    E->SetMaxLenSeisu(Digits);
    E->SetMaxLenMoji(Digits);
    E->SetNumFormat(QString());
    E->SetNumLimitMin(1);
    E->SetNumLimitMax(Digits == 6 ? 999999 : 999);
    E->resize(Digits == 6 ? 70 : 44, E->height());
}

// An empty field counts as 0, which the checks in btnOKClick and the record take as "not set".
// ApsShowNumber is the reverse and shows 0 as an empty field.
int ApsNumberOf(const TssEdit* E)
{
    const int v = CodeOf(E);
    return v < 0 ? 0 : v;
}

void ApsShowNumber(TssEdit* E, int V)
{
    if (V != 0)
        E->SetAsInteger(V);
    else
        E->Clear();
}

} // namespace

// Builds the controls once, mostly without final positions: ArrangeLayout places them on each
// show, because width and rows depend on the report. BuildPartnerRange is not called, so the
// base's own code fields stay null in this dialog.
TFMQBAPSUII::TFMQBAPSUII(TComponent* AOwner) : TFMAPPartnerRange(AOwner)
{
    SetName(QStringLiteral("FMQBAPSUII"));
    setProperty("QBClassName", QStringLiteral("TFMQBAPSUII"));
    SetClientSize(612, 560);
    QString list = LoadStr(923);
    if (list.isEmpty())
        list = QStringLiteral("一覧");

    gbKey1 = new QGroupBox(QStringLiteral("集計期間"), this);
    rbtKisyu = NewRadio(gbKey1, QStringLiteral("rbtKisyu"), QStringLiteral("期首から集計"), 12, 22, 160);
    rbtTyokkin = NewRadio(gbKey1, QStringLiteral("rbtTyokkin"), QStringLiteral("直近12か月を集計"), 190, 22, 200);

    gbKey2 = new QGroupBox(this);
    lblStart = NewLabel(gbKey2, QStringLiteral("開始"), 12, 27, 36);
    edtCodeStart = NewCodeEdit(gbKey2, QStringLiteral("edtCodeStart"), 52, 24);
    pnlCodeStart = NewLabel(gbKey2, QString(), 230, 27, 250);
    btnListStart = NewButton(gbKey2, QStringLiteral("btnListStart"), list, 500, 23, 60);
    lblEnd = NewLabel(gbKey2, QStringLiteral("終了"), 12, 57, 36);
    edtCodeEnd = NewCodeEdit(gbKey2, QStringLiteral("edtCodeEnd"), 52, 54);
    pnlCodeEnd = NewLabel(gbKey2, QString(), 230, 57, 250);
    btnListEnd = NewButton(gbKey2, QStringLiteral("btnListEnd"), list, 500, 53, 60);
    // The guidance of the two-key modes, behind the guide picture.
    imgMsg = new TLabel(this, gbKey2);
    imgMsg->SetName(QStringLiteral("imgMsg"));
    imgMsg->SetBounds(12, 84, 20, 20);
    imgMsg->setAlignment(Qt::AlignCenter);
    imgMsg->setPixmap(TWGPR_HeartPicture());
    lblMsg = new TLabel(this, gbKey2);
    lblMsg->SetName(QStringLiteral("lblMsg"));
    lblMsg->SetBounds(36, 84, 536, 36);

    // ArrangeLayout casts gbToku back to this class without a check, so it must stay a
    // TApsHoldingBox.
    gbToku = new TApsHoldingBox(this);
    BuildSortBox();
    // The order box comes from the base and is moved into the holding box. gbKey3, rbAsc and
    // rbDesc are second names for the same widgets, not further controls.
    gbSort->setParent(gbToku);
    gbSort->setTitle(QStringLiteral("表示順番"));
    cbxSortMode->resize(220, cbxSortMode->height());
    gbKey3 = gbSort;
    rbAsc = rdbAscend;
    rbDesc = rdbDescend;

    gbKey4 = new QGroupBox(gbToku);
    edtRankingStart = NewCodeEdit(gbKey4, QStringLiteral("edtRankingStart"), 12, 24);
    NewLabel(gbKey4, QStringLiteral("位　～"), 88, 27, 50);
    edtRankingEnd = NewCodeEdit(gbKey4, QStringLiteral("edtRankingEnd"), 140, 24);
    NewLabel(gbKey4, QStringLiteral("位"), 216, 27, 20);
    ApsMakeNumberEdit(edtRankingStart, 6);
    ApsMakeNumberEdit(edtRankingEnd, 6);

    gbKey5 = new QGroupBox(QStringLiteral("異常値(強調箇所)の設定"), gbToku);
    lblIjyouchi = NewLabel(gbKey5, QString(), 12, 27, 100);
    edtAbnormalLess = NewCodeEdit(gbKey5, QStringLiteral("edtAbnormalLess"), 116, 24);
    lblLess = NewLabel(gbKey5, QStringLiteral("％未満または"), 166, 27, 100);
    edtAbnormalMore = NewCodeEdit(gbKey5, QStringLiteral("edtAbnormalMore"), 270, 24);
    lblMore = NewLabel(gbKey5, QStringLiteral("％以上"), 320, 27, 60);
    ApsMakeNumberEdit(edtAbnormalLess, 3);
    ApsMakeNumberEdit(edtAbnormalMore, 3);

    gbKey6 = new QGroupBox(QStringLiteral("条件指定"), gbToku);
    chkTogetuZeroDataVisible = NewCheck(gbKey6, QStringLiteral("chkTogetuZeroDataVisible"), 12, 22, 420);
    chkTogetuZeroDataVisible->SetCaption(QStringLiteral("当月実績が 0円の場合は出力しない"));
    chkTokiZeroDataVisible = NewCheck(gbKey6, QStringLiteral("chkTokiZeroDataVisible"), 12, 48, 420);

    btnOK = NewButton(this, QStringLiteral("btnOK"), LoadStr(920), 0, 0, 100);
    btnCancel = NewButton(this, QStringLiteral("btnCancel"), LoadStr(921), 0, 0, 100);
    btnOK->OnClick = [this](TObject*) { btnOKClick(); };
    btnCancel->OnClick = [this](TObject*) {
        FKey = 3;
        // Drops a remembered F1, so that leave handlers running during the close do not put old
        // texts back.
        SetLastKey(0);
        Close();
    };

    // One FOldValue serves the code, ranking and threshold fields, as only the field with the
    // focus needs it. It must be taken on entry, before typing starts.
    for (TssEdit* e : {edtCodeStart, edtCodeEnd})
        e->OnEnter = [this, e](TObject*) { FOldValue = e->Text(); };
    edtCodeStart->OnExit = [this](TObject*) { pnlExit(true); };
    edtCodeEnd->OnExit = [this](TObject*) { pnlExit(false); };
    for (TssEdit* e : {edtRankingStart, edtRankingEnd, edtAbnormalLess, edtAbnormalMore}) {
        e->OnEnter = [this, e](TObject*) {
            FOldValue = e->Text();
            // Remembered apart from the text so that a field that was blank is emptied by Clear
            // rather than given a text to format.
            FIsEmpty = e->Text().trimmed().isEmpty();
        };
        e->OnExit = [this, e](TObject*) {
            // Only F1 undoes the typing; leaving by another key or by mouse keeps the new number.
            if (LastKey() != VK_F1)
                return;
            if (FIsEmpty)
                e->Clear();
            else
                e->SetText(FOldValue);
        };
    }
    for (const auto& pick : {std::tuple{btnListStart, edtCodeStart, true}, std::tuple{btnListEnd, edtCodeEnd, false}}) {
        TssEdit* e = std::get<1>(pick);
        const bool start = std::get<2>(pick);
        // Chosen or not, the list hands the focus back to its code.
        std::get<0>(pick)->OnClick = [this, e, start](TObject*) {
            PickKeyCode(KeyKind(), e, this);
            e->SetFocus();
            // With the old value set to the field's present text, pnlExit neither undoes the
            // picked code on F1 nor refuses it as a newly typed unknown one.
            FOldValue = e->Text();
            pnlExit(start);
        };
    }
    // The signal comes on checking and on unchecking, so this one button covers both directions of
    // the period choice.
    QObject::connect(rbtKisyu, &QAbstractButton::toggled, this, [this](bool) {
        if (isVisible())
            rbtShukei();
    });
    // Refilling the list moves the index through -1 and 0, which mean code order. Without the flag
    // that would switch the ranking off and wipe its numbers.
    QObject::connect(cbxSortMode, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) {
        if (!FIsKikanChange)
            SetRankingEnabled();
    });
    // Focus changes are watched for the whole application because a group box gets no event of its
    // own when the focus leaves its children. Passing this as context ends the connection with the
    // dialog.
    QObject::connect(qApp, &QApplication::focusChanged, this,
                     [this](QWidget* Old, QWidget* Now) { GroupFocusLeft(Old, Now); });
    DoCreate();
}

TFMQBAPSUII::~TFMQBAPSUII()
{
    DoDestroy();
}

QString TFMQBAPSUII::GetMasterName(int LK_MasterKind)
{
    QString n;
    GetKeyKindName(LK_MasterKind, n);
    return n;
}

int TFMQBAPSUII::GetSubMasterKind(int LK_ModeEx)
{
    return GetTrendKeyKind(LK_ModeEx);
}

// Looks a code up for its kind. Kind 3 is looked up as text; the others must be whole numbers, so
// "12a" fails before any lookup. Blank or non-numeric input returns false with Name empty.
bool TFMQBAPSUII::KeyName(int KeyKind, const QString& Code, QString& Name)
{
    Name.clear();
    const QString c = Code.trimmed();
    if (c.isEmpty())
        return false;
    if (KeyKind == 3) {
        int seq = 0;
        return GetGoodsNameOrClear(c, Name, seq);
    }
    bool ok = false;
    const int v = c.toInt(&ok);
    if (!ok)
        return false;
    switch (KeyKind) {
    case 0:
        return GetTantoNameOrClear(v, Name, true);
    case 1:
        return GetTokuNameOrClear(v, Name);
    case 2:
        return GetSireNameOrClear(v, Name);
    case 4:
        return GetClssNameOrClear(v, Name, true);
    case 5:
        return GetCategoryNameOrClear(v, Name, true);
    default:
        return GetGoodsGrNameOrClear(v, Name, true);
    }
}

// The kinds must match those in KeyName, or a code picked from the list would be looked up in a
// different master. Kinds 1 and 2 share one pick function and differ in its flag.
int TFMQBAPSUII::PickKeyCode(int KeyKind, TssEdit* Edit, TComponent* Owner)
{
    switch (KeyKind) {
    case 0:
        return PickTantoCodeToEdit(Edit, Owner);
    case 1:
        return PickCstmCodeToEdit(Edit, true, Owner);
    case 2:
        return PickCstmCodeToEdit(Edit, false, Owner);
    case 3:
        return PickGoodsCodeToEdit(Edit, Owner);
    case 4:
        return PickClssCodeToEdit(Edit, Owner);
    case 5:
        return PickCategoryCodeToEdit(Edit, Owner);
    default:
        return PickGoodsGrCodeToEdit(Edit, Owner);
    }
}

// The kind of the code range. In a two-key report this is the group, while RowKeyKind gives the
// kind of the rows inside it; with one key both are the same.
int TFMQBAPSUII::KeyKind() const
{
    return GetReportKeyKind(FLK_ModeEx);
}

int TFMQBAPSUII::RowKeyKind() const
{
    return FLK_IsOneDimension ? GetReportKeyKind(FLK_ModeEx) : GetSubMasterKind(FLK_ModeEx);
}

// Order by initial exists for row kinds 1 and 3. The extra item moves the later entries of the
// order list down by one, which IndexToSortMode and SortModeToIndex both allow for.
bool TFMQBAPSUII::InitialOffered() const
{
    const int k = RowKeyKind();
    return k == 1 || k == 3;
}

// Returns true only after OK, and then with LK_APRec updated. FLK_IsOneDimension is not a
// parameter, yet FormShow branches on it, so it must already be right for the report when this is
// called.
bool TFMQBAPSUII::Execute(int LK_ModeEx, TAPSuiiRec& LK_APRec, bool LK_FromMenu)
{
    FLK_ModeEx = LK_ModeEx;
    FLK_APRec = LK_APRec;
    FLK_FromMenu = LK_FromMenu;
    // Set before showing so that closing by the window frame counts as cancel, whatever the last
    // run left here.
    FKey = 3;
    ShowModal();
    if (FKey != 13)
        return false;
    LK_APRec = FLK_APRec;
    return true;
}

// Stacks the boxes from top to bottom, y being the top of the next one. A one-key report has its
// code box at 72 with height 90, the holding box at 170 with height 284, the buttons at 462 and a
// client height of 502. Two keys add the guidance row, frame and title, giving 570, or 538 from
// the menu, where the end code row is hidden.
void TFMQBAPSUII::ArrangeLayout()
{
    const bool two = !FLK_IsOneDimension;
    const bool oneGroup = two && FLK_FromMenu;
    int width = 612;
    if (!two) {
        switch (KeyKind()) {
        case 0:
            width = 515;
            break;
        case 1:
            width = 565;
            break;
        case 3:
            width = 658;
            break;
        default:
            width = 496;
            break;
        }
    }
    const int inner = width - 16;
    int y = 8;
    gbKey1->setGeometry(8, y, inner, 56);
    y += 64;
    for (QWidget* w : {static_cast<QWidget*>(lblStart), static_cast<QWidget*>(lblEnd), static_cast<QWidget*>(edtCodeEnd),
                       static_cast<QWidget*>(pnlCodeEnd), static_cast<QWidget*>(btnListEnd)})
        w->setVisible(!oneGroup);
    // The code row: the edit, its name and its list button.
    const int editW = edtCodeStart->width();
    const int nameX = 52 + editW + 8;
    const int buttonX = inner - 72;
    for (auto [e, p, b, top] : {std::tuple{edtCodeStart, pnlCodeStart, btnListStart, 24},
                                std::tuple{edtCodeEnd, pnlCodeEnd, btnListEnd, 54}}) {
        e->move(52, top);
        p->SetBounds(nameX, top + 3, buttonX - nameX - 8, 18);
        b->SetBounds(buttonX, top - 1, 60, 26);
    }
    lblMsg->setVisible(two);
    imgMsg->setVisible(two);
    const int codesH = oneGroup ? 52 : 84;
    imgMsg->SetBounds(12, codesH, 20, 20);
    lblMsg->SetBounds(36, codesH, inner - 48, 36);
    const int h2 = codesH + (two ? 44 : 6);
    gbKey2->setGeometry(8, y, inner, h2);
    y += h2 + 8;
    // The order, ranking, threshold and condition boxes; framed by the row
    // key's box in two-key modes only.
    static_cast<TApsHoldingBox*>(gbToku)->FBare = !two;
    gbToku->setFlat(!two);
    if (!two)
        gbToku->setTitle(QString());
    // FBare is a plain field whose change triggers no repaint by itself, so one is asked for here.
    gbToku->update();
    const int top = two ? 22 : 0;
    const int boxW = inner - (two ? 16 : 0);
    const int boxX = two ? 8 : 0;
    gbKey3->setGeometry(boxX, top, boxW, 60);
    gbKey4->setGeometry(boxX, top + 68, boxW, 60);
    gbKey5->setGeometry(boxX, top + 136, boxW, 60);
    gbKey6->setGeometry(boxX, top + 204, boxW, 80);
    const int tokuH = top + 284 + (two ? 8 : 0);
    gbToku->setGeometry(8, y, inner, tokuH);
    y += tokuH + 8;
    // The thresholds of the gross-profit reports sit further left.
    const int shift = FLK_ModeEx >= 162 ? 16 : 0;
    edtAbnormalLess->move(116 - shift, 24);
    lblLess->move(166 - shift, 27);
    edtAbnormalMore->move(270 - shift, 24);
    lblMore->move(320 - shift, 27);
    btnOK->SetBounds(width - 216, y, 100, 32);
    btnCancel->SetBounds(width - 108, y, 100, 32);
    SetClientSize(width, y + 40);
}

// Fills the dialog from FLK_APRec in a fixed order: captions, code kind, layout, period, order
// list, then values. The list texts depend on the period, and the ranking depends on the chosen
// order.
void TFMQBAPSUII::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    FMode = FLK_ModeEx;
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    CAT_NM = DM_CTRLINFO ? DM_CTRLINFO->AsString(QStringLiteral("CAT_NM")) : QString();
    // Captions.
    QString title;
    MakeSuiiTitle(FLK_ModeEx, FLK_IsOneDimension, title);
    SetCaption(title + QStringLiteral("の条件指定"));
    gbKey2->setTitle(GetMasterName(KeyKind()));
    if (FLK_IsOneDimension) {
        gbKey4->setTitle(QStringLiteral("順位指定"));
        lblMsg->SetCaption(QString());
    } else {
        const QString group = GetMasterName(KeyKind());
        gbKey4->setTitle(group + QStringLiteral("ごとの") + QStringLiteral("順位指定"));
        gbToku->setTitle(GetMasterName(GetSubMasterKind(FLK_ModeEx)));
        auto menuText = [](const QString& Id) {
            return QStringLiteral("｢%1 %2｣").arg(GetMenuCaptionNo(Id)).arg(GetMenuCaptionText(Id));
        };
        QString m = menuText(QStringLiteral("H1_1"));
        QString w = group;
        if (KeyKind() == 4)
            w = QStringLiteral("、担当者の所属部門");
        else if (KeyKind() == 6)
            m = menuText(QStringLiteral("H3_1"));
        lblMsg->SetCaption(QStringLiteral("フルメニュー｢基本情報｣タブのメニュー%1で\r\n設定している%2に基づいて集計します。")
                               .arg(m, w));
    }
    // The code edits of the key kind.
    for (TssEdit* e : {edtCodeStart, edtCodeEnd})
        SetCodeRangePanelKind(e->parentWidget(), KeyKind());
    // Comes after the code fields have been set to their kind, since the layout measures
    // edtCodeStart.
    ArrangeLayout();
    rbtKisyu->SetChecked(FLK_APRec.LK_Term == 0);
    rbtTyokkin->SetChecked(FLK_APRec.LK_Term != 0);
    // The order for this run is not selected yet, so the list events of the fill must not touch
    // the ranking.
    FIsKikanChange = true;
    FillSortModes();
    SetPeriodCaptions();
    FIsKikanChange = false;
    // The codes of the range with their names.
    const bool two = !FLK_IsOneDimension;
    // The record keeps separate ranges for one-key and two-key reports, so using one leaves the
    // other's codes as they were.
    edtCodeStart->SetText(FixedToStr(two ? FLK_APRec.LK_CodeStart2 : FLK_APRec.LK_CodeStart1));
    edtCodeEnd->SetText(FixedToStr(two ? FLK_APRec.LK_CodeEnd2 : FLK_APRec.LK_CodeEnd1));
    ShowCodeName(true);
    ShowCodeName(false);
    rbAsc->SetChecked(FLK_APRec.LK_AscendSort);
    rbDesc->SetChecked(!FLK_APRec.LK_AscendSort);
    ApsShowNumber(edtAbnormalLess, FLK_APRec.LK_AbnormalLess);
    ApsShowNumber(edtAbnormalMore, FLK_APRec.LK_AbnormalMore);
    chkTogetuZeroDataVisible->SetChecked(FLK_APRec.LK_TogetuZeroDataCheck);
    chkTokiZeroDataVisible->SetChecked(FLK_APRec.LK_TokiZeroDataCheck);
    btnOK->SetCaption(LoadStr(920));
    btnCancel->SetCaption(LoadStr(921));
    FIsKikanChange = true;
    // SortModeToIndex counts from the end of the list, so the list must have been filled for this
    // report before.
    cbxSortMode->SetItemIndex(SortModeToIndex(FLK_APRec.LK_SortMode));
    FIsKikanChange = false;
    // Called by hand because the flag held back the list's own event. The ranking numbers follow
    // after it: when ranking does not apply they have just been cleared and must stay empty.
    SetRankingEnabled();
    if (edtRankingStart->isEnabled()) {
        ApsShowNumber(edtRankingStart, FLK_APRec.LK_RankingStart);
        ApsShowNumber(edtRankingEnd, FLK_APRec.LK_RankingEnd);
    }
    edtCodeStart->SetFocus();
}

// Builds the order list: code, initial where offered, sales, then the cumulative ratio, or gross
// profit and gross profit rate from mode 162 on. IndexToSortMode and SortModeToIndex rely on this
// sequence, so a change here must be made in all three.
void TFMQBAPSUII::FillSortModes()
{
    const bool kisyu = rbtKisyu->Checked();
    const QString p = kisyu ? QStringLiteral("当期") : QStringLiteral("期間");
    const QString q = kisyu ? QStringLiteral("期首") : QStringLiteral("期間");
    cbxSortMode->Clear();
    cbxSortMode->AddItem(GetMasterName(RowKeyKind()) + QStringLiteral("コード順"));
    if (InitialOffered())
        cbxSortMode->AddItem(QStringLiteral("頭文字順"));
    cbxSortMode->AddItem(p + QStringLiteral("売上高順"));
    if (FLK_ModeEx >= 162) {
        cbxSortMode->AddItem(p + QStringLiteral("粗利益額順"));
        cbxSortMode->AddItem(p + QStringLiteral("粗利益率順"));
    } else {
        cbxSortMode->AddItem(q + QStringLiteral("累計比順"));
    }
}

TSuiiSortMode TFMQBAPSUII::IndexToSortMode(int Index) const
{
    const bool gross = FLK_ModeEx >= 162;
    // Brings the index to the list with initials. Without them, item 1 (sales) becomes 2 and item
    // 0 stays code order; an index of -1, nothing selected, also ends as code order.
    const int i = InitialOffered() ? Index : (Index <= 0 ? 0 : Index + 1);
    switch (i) {
    case 1:
        return ssmInitial;
    case 2:
        return ssmGaku;
    case 3:
        return gross ? ssmArariGaku : ssmRuikeiHi;
    case 4:
        return ssmArariRitsu;
    default:
        return ssmCode;
    }
}

int TFMQBAPSUII::SortModeToIndex(TSuiiSortMode Mode) const
{
    // Counting from the end makes the optional initial item irrelevant: in a gross-profit list of
    // five items sales is 5 - 3 = 2, in one of four it is 1.
    const int n = cbxSortMode->Items().size();
    const bool gross = FLK_ModeEx >= 162;
    switch (Mode) {
    case ssmInitial:
        // A remembered order by initial falls back to code order where the list does not offer it.
        return InitialOffered() ? 1 : 0;
    case ssmGaku:
        return gross ? n - 3 : n - 2;
    case ssmArariGaku:
        return n - 2;
    case ssmRuikeiHi:
    // Both are the last item of their own list, so a ratio order kept from the other kind of
    // report lands on this report's ratio.
    case ssmArariRitsu:
        return n - 1;
    default:
        return 0;
    }
}

void TFMQBAPSUII::SetRankingEnabled()
{
    // Ranks make sense for orders by value, not by code or initial. The comparison depends on the
    // enum listing ssmCode and ssmInitial before ssmGaku and the value orders after it.
    const bool on = IndexToSortMode(cbxSortMode->ItemIndex()) >= ssmGaku;
    gbKey4->setEnabled(on);
    QPalette pal = gbKey4->palette();
    pal.setColor(QPalette::WindowText, on ? Qt::black : Qt::gray);
    gbKey4->setPalette(pal);
    for (TssEdit* e : {edtRankingStart, edtRankingEnd}) {
        // Emptied as well as locked, so that OK stores 0 and no hidden limit cuts the report.
        if (!on)
            e->Clear();
        SetInput(e, on);
    }
}

void TFMQBAPSUII::SetPeriodCaptions()
{
    const bool kisyu = rbtKisyu->Checked();
    // The gross-profit threshold is worded the same for both periods; the cumulative one names its
    // starting point.
    if (FLK_ModeEx >= 162)
        lblIjyouchi->SetCaption(QStringLiteral("粗利益率が"));
    else
        lblIjyouchi->SetCaption(kisyu ? QStringLiteral("期首累計比が") : QStringLiteral("期間累計比が"));
    chkTokiZeroDataVisible->SetCaption(kisyu ? QStringLiteral("当期実績が 0円の場合は出力しない")
                                             : QStringLiteral("期間実績が 0円の場合は出力しない"));
}

void TFMQBAPSUII::rbtShukei()
{
    FIsKikanChange = true;
    const int item = cbxSortMode->ItemIndex();
    FillSortModes();
    SetPeriodCaptions();
    // The number of items depends on report and row kind, not on the period, so the same index
    // still means the same order after the refill.
    cbxSortMode->SetItemIndex(item);
    FIsKikanChange = false;
}

void TFMQBAPSUII::ShowCodeName(bool IsStart)
{
    TssEdit* e = IsStart ? edtCodeStart : edtCodeEnd;
    TLabel* p = IsStart ? pnlCodeStart : pnlCodeEnd;
    const bool oneGroup = !FLK_IsOneDimension && FLK_FromMenu;
    // An empty end of a range reads as the first or last code. For a single group an empty start
    // has no such meaning, so nothing is shown.
    if (e->Text().trimmed().isEmpty()) {
        if (IsStart)
            p->SetCaption(oneGroup ? QString() : RangeFirstCaption);
        else
            p->SetCaption(RangeLastCaption);
        return;
    }
    QString nm;
    KeyName(KeyKind(), e->Text(), nm);
    // An unknown code leaves the caption empty, which is the only sign of it in a range.
    p->SetCaption(nm.isEmpty() ? QString() : QStringLiteral(" ") + nm);
}

// Settles a code field when it is left: F1 puts the old text back, a zero becomes blank, and for a
// single group a newly typed unknown code is replaced by the old one. The name is shown last, so
// it belongs to the text that remains.
void TFMQBAPSUII::pnlExit(bool IsStart)
{
    TssEdit* e = IsStart ? edtCodeStart : edtCodeEnd;
    const bool numeric = KeyKind() != 3;
    // Zero means "no code" for numeric kinds only; in kind 3 the code is text, and "0" is kept.
    auto isZero = [&] { return numeric && !e->Text().trimmed().isEmpty() && CodeOf(e) == 0; };
    if (LastKey() == VK_F1 && e->Text() != FOldValue)
        e->SetText(FOldValue);
    if (isZero())
        e->Clear();
    if (!FLK_IsOneDimension && FLK_FromMenu && IsStart && !e->Text().trimmed().isEmpty()) {
        QString nm;
        // An unknown code that was there on entry is let through; otherwise a group deleted from
        // the master would hold the focus in this field.
        if (!KeyName(KeyKind(), e->Text(), nm) && e->Text() != FOldValue) {
            // A group typed here must exist: the previous code comes back.
            e->SetText(FOldValue);
            if (isZero())
                e->Clear();
            if (LastKey() != VK_F1)
                e->SetFocus();
        }
    }
    ShowCodeName(IsStart);
}

// Runs a group's order check when the focus goes from inside it to another place in this dialog.
// Moves within the group are ignored, and so are moves to another window, such as a code list.
void TFMQBAPSUII::GroupFocusLeft(QWidget* Old, QWidget* Now)
{
    // F1 leaves a group under its checks too: an unordered range takes the
    // focus back whichever way the group is left.
    if (!isVisible() || !Old || !Now || !isAncestorOf(Now))
        return;
    // Cancel must be reachable with an unordered range, or the check would pull the focus back.
    if (Now == btnCancel)
        return;
    const std::pair<QGroupBox*, void (TFMQBAPSUII::*)()> groups[] = {
        {gbKey2, &TFMQBAPSUII::gbKey2Exit}, {gbKey4, &TFMQBAPSUII::gbKey4Exit}, {gbKey5, &TFMQBAPSUII::gbKey5Exit}};
    for (const auto& [g, check] : groups)
        if (g->isAncestorOf(Old) && !g->isAncestorOf(Now))
            (this->*check)();
}

void TFMQBAPSUII::gbKey2Exit()
{
    // Narrowed to one group from the inquiry, the start code is the end code
    // as well: the hidden end code keeps the group of the last run.
    if (!FLK_IsOneDimension && FLK_FromMenu)
        return;
    // The last argument is true for all kinds but 3, the same split pnlExit makes between numbers
    // and text.
    if (!IsRangeInOrder(edtCodeStart->Text().trimmed(), edtCodeEnd->Text().trimmed(), KeyKind() != 3))
        edtCodeStart->SetFocus();
}

void TFMQBAPSUII::gbKey4Exit()
{
    const QString a = edtRankingStart->Text().trimmed();
    const QString b = edtRankingEnd->Text().trimmed();
    // An empty rank leaves that side open, and equal ranks are allowed: 5 to 5 lists one place.
    if (!a.isEmpty() && !b.isEmpty() && a.toInt() > b.toInt())
        edtRankingStart->SetFocus();
}

void TFMQBAPSUII::gbKey5Exit()
{
    const QString a = edtAbnormalLess->Text().trimmed();
    const QString b = edtAbnormalMore->Text().trimmed();
    // Equal thresholds are refused, unlike equal ranks: below 80 or from 80 up would highlight
    // every ratio.
    if (!a.isEmpty() && !b.isEmpty() && a.toInt() >= b.toInt())
        edtAbnormalLess->SetFocus();
}

void TFMQBAPSUII::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Key == VK_F2 && Shift.Empty()) {
        QWidget* f = focusWidget();
        // F2 presses the list button of the code field with the focus. The button must be visible,
        // so the hidden end row of a single group does not react.
        for (auto [e, b] : {std::pair{edtCodeStart, btnListStart}, std::pair{edtCodeEnd, btnListEnd}})
            if (f == e && b->isEnabled() && b->isVisible()) {
                Key = 0;
                b->Click();
                return;
            }
    }
    // Goes past TFMAPPartnerRange to its base, since the range fields that class handles are not
    // built here.
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}

// Repeats the checks of leaving a group, because a first show or an unfinished edit can reach OK
// without them. The record is written after the last check, so a refused OK leaves it untouched.
void TFMQBAPSUII::btnOKClick()
{
    const bool two = !FLK_IsOneDimension;
    const QString start = edtCodeStart->Text().trimmed();
    // A single group needs a code: blank would not mean "from the first" here.
    if (two && FLK_FromMenu && start.isEmpty()) {
        edtCodeStart->SetFocus();
        return;
    }
    // The checks of leaving the boxes hold for OK as well.
    const QString end = edtCodeEnd->Text().trimmed();
    if (!(two && FLK_FromMenu) && !IsRangeInOrder(start, end, KeyKind() != 3)) {
        edtCodeStart->SetFocus();
        return;
    }
    const int rs = ApsNumberOf(edtRankingStart);
    const int re = ApsNumberOf(edtRankingEnd);
    // 0 stands for an empty field, so a missing side is not compared: 10 to blank passes, 10 to 5
    // is refused.
    if (rs > 0 && re > 0 && rs > re) {
        edtRankingStart->SetFocus();
        return;
    }
    const int less = ApsNumberOf(edtAbnormalLess);
    const int more = ApsNumberOf(edtAbnormalMore);
    if (less > 0 && more > 0 && less >= more) {
        edtAbnormalLess->SetFocus();
        return;
    }
    FLK_APRec.LK_Term = rbtKisyu->Checked() ? 0 : 1;
    if (!two) {
        StrToFixed(FLK_APRec.LK_CodeStart1, 16, start);
        StrToFixed(FLK_APRec.LK_CodeEnd1, 16, end);
    } else if (FLK_FromMenu) {
        // The start code goes into both ends: "5" is stored as 5 to 5. The hidden end field may
        // still hold another group and is not used.
        StrToFixed(FLK_APRec.LK_CodeStart2, 16, start);
        StrToFixed(FLK_APRec.LK_CodeEnd2, 16, start);
    } else {
        StrToFixed(FLK_APRec.LK_CodeStart2, 16, start);
        StrToFixed(FLK_APRec.LK_CodeEnd2, 16, end);
    }
    FLK_APRec.LK_AbnormalLess = less;
    FLK_APRec.LK_AbnormalMore = more;
    FLK_APRec.LK_RankingStart = rs;
    FLK_APRec.LK_RankingEnd = re;
    // The order is kept as its mode, not its list position, as positions differ between reports.
    FLK_APRec.LK_SortMode = IndexToSortMode(cbxSortMode->ItemIndex());
    FLK_APRec.LK_AscendSort = rbAsc->Checked();
    FLK_APRec.LK_TogetuZeroDataCheck = chkTogetuZeroDataVisible->Checked();
    FLK_APRec.LK_TokiZeroDataCheck = chkTokiZeroDataVisible->Checked();
    // Execute takes the record over only when it finds 13 here, so this is set before Close ends
    // the modal run.
    FKey = 13;
    Close();
}
