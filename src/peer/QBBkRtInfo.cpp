/*
 * Puts what a backup says of itself beside the figures of the company on this machine and returns
 * whether the user chose to go on. Execute stores the caller's values in the form's fields,
 * Prepare turns them into captions and layout, and the modal loop then runs until a button ends
 * it. FIsFromBackUP steers the wording, the rows shown and whether the start button asks once
 * more. Prepare hides and moves rows for a backup without putting them back, so one form object
 * serves one of the two modes.
 */
#include "peer/QBBkRtInfo.h"

#include "controls/ssButtons.h"
#include "peer/QBBackupSet.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBGridUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssStrUtils.h"

#include <QGroupBox>

namespace {

const QColor kWarnColour(204, 68, 41);

QString brControl(const char* Key)
{
    return ReadCompanyIni(QStringLiteral("Control"), QLatin1String(Key));
}

// The position counts from Parent, here a group box, while Owner is the form. The height is fixed
// at 20, so a taller label needs its bounds set again afterwards.
TLabel* brLabel(TComponent* Owner, QWidget* Parent, const QString& Name, const QString& Text, int X, int Y, int W)
{
    auto* l = new TLabel(Owner, Parent);
    l->SetName(Name);
    l->SetCaption(Text);
    l->SetBounds(X, Y, W, 20);
    return l;
}

} // namespace

// Characters 1 to 4 are the year and 5 to 6 the month. A seventh character is added only if it is
// no digit: "202404A" gives "2024年04月版A", while "20240401" gives just "2024年04月版".
QString BackupVersionText(const QString& Version)
{
    const QString v = Version.trimmed();
    if (v.isEmpty())
        return QString();
    QString text = v.left(4) + QStringLiteral("年") + v.mid(4, 2) + QStringLiteral("月版");
    // The length test must come first, because at() may not be called beyond the end of the text.
    if (v.size() >= 7 && !v.at(6).isDigit())
        text += v.at(6);
    return text;
}

// Unlike BackupVersionText this keeps a digit in seventh place: "2024041" gives "2024年04月版1".
// mid() returns an empty text beyond the end, so a shorter value needs no length test.
QString ProgramVersionText(const QString& Version)
{
    const QString v = TrimZen(Version);
    if (v.isEmpty())
        return QString();
    return v.left(4) + QStringLiteral("年") + v.mid(4, 2) + QStringLiteral("月版") + v.mid(6, 1);
}

// Pads with zeros on the left, so office 12 and company 3 give "00012/003". The widths are
// minimums; a longer number is not cut.
QString BackupClientCodeText()
{
    return QStringLiteral("%1/%2")
        .arg(TLK_EXEINFO.OfficeCd, 5, 10, QLatin1Char('0'))
        .arg(TLK_EXEINFO.CompanyCd, 3, 10, QLatin1Char('0'));
}

// Builds the controls with their fixed places and titles. The values, the window caption and the
// caption of the start button depend on the mode and are left to Prepare.
TFMQBBkRtInfo::TFMQBBkRtInfo(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBBkRtInfo"));
    SetBorderStyle(TFormBorderStyle::bsDialog);
    SetClientSize(520, 380);
    pnlMain = new TPanel(this, this);
    pnlMain->SetName(QStringLiteral("pnlMain"));
    pnlMain->setGeometry(8, 8, 504, 320);
    // Without auto-fill Qt does not paint a plain child widget's own background, and the white set
    // below would not show.
    pnlMain->setAutoFillBackground(true);
    QPalette pal = pnlMain->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pnlMain->setPalette(pal);
    QFont bold = font();
    bold.setBold(true);
    gbxBackupDtInfo = new QGroupBox(QStringLiteral("※バックアップデータ"), pnlMain);
    gbxBackupDtInfo->setObjectName(QStringLiteral("gbxBackupDtInfo"));
    gbxBackupDtInfo->setFont(bold);
    gbxBackupDtInfo->setGeometry(8, 8, 488, 190);
    lblDataInfo = brLabel(this, gbxBackupDtInfo, QStringLiteral("lblDataInfo"), QString(), 12, 24, 468);
    const char16_t* titles[] = {u"分類コード", u"商号", u"データ版数", u"最新の伝票日付", u"バックアップ日時"};
    // The rows are 26 apart, and those after the second start 20 lower to make room for the
    // two-line trade name: 50, 76, 122, 148, 174. The value labels below repeat these numbers by
    // hand, so both must change together.
    for (int i = 0; i < 5; ++i)
        FTitles[i] = brLabel(this, gbxBackupDtInfo, QStringLiteral("lblTitle%1").arg(i + 1),
                             QString::fromUtf16(titles[i]) + QStringLiteral("："), 12, 50 + i * 26 + (i > 1 ? 20 : 0),
                             150);
    lblCD = brLabel(this, gbxBackupDtInfo, QStringLiteral("lblCD"), QString(), 170, 50, 300);
    lblTradeNM = brLabel(this, gbxBackupDtInfo, QStringLiteral("lblTradeNM"), QString(), 170, 76, 300);
    lblTradeNM->setWordWrap(true);
    lblTradeNM->SetBounds(170, 76, 300, 40);
    lblDtInfoFromBk = brLabel(this, gbxBackupDtInfo, QStringLiteral("lblDtInfoFromBk"), QString(), 170, 122, 300);
    lblDtInfoFromSp = brLabel(this, gbxBackupDtInfo, QStringLiteral("lblDtInfoFromSp"), QString(), 170, 148, 300);
    lblDtInfoFromRt = brLabel(this, gbxBackupDtInfo, QStringLiteral("lblDtInfoFromRt"), QString(), 170, 174, 300);
    gbxUnyouDtInfo = new QGroupBox(QStringLiteral("※当パソコンの運用状況"), pnlMain);
    gbxUnyouDtInfo->setObjectName(QStringLiteral("gbxUnyouDtInfo"));
    gbxUnyouDtInfo->setFont(bold);
    gbxUnyouDtInfo->setGeometry(8, 206, 488, 106);
    const char16_t* titles2[] = {u"データ版数", u"最新の伝票日付", u"前回バックアップ日時"};
    // The lower box's titles continue the same array at 5 to 7. Prepare addresses them by index,
    // so the order of the titles in both boxes matters.
    for (int i = 0; i < 3; ++i)
        FTitles[5 + i] = brLabel(this, gbxUnyouDtInfo, QStringLiteral("lblTitleZen%1").arg(i + 1),
                                 QString::fromUtf16(titles2[i]) + QStringLiteral("："), 12, 24 + i * 26, 150);
    lblZenDtInfoFromBt = brLabel(this, gbxUnyouDtInfo, QStringLiteral("lblZenDtInfoFromBt"), QString(), 170, 24, 300);
    lblZenDtInfoFromSp = brLabel(this, gbxUnyouDtInfo, QStringLiteral("lblZenDtInfoFromSp"), QString(), 170, 50, 300);
    lblZenDtInfoFromRt = brLabel(this, gbxUnyouDtInfo, QStringLiteral("lblZenDtInfoFromRt"), QString(), 170, 76, 300);
    btnOK = new TssButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->setGeometry(260, 338, 120, 32);
    btnOK->OnClick = [this](TObject* Sender) { btnOKClick(Sender); };
    btnCancel = new TssButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(QStringLiteral("戻る"));
    btnCancel->setGeometry(392, 338, 120, 32);
    btnCancel->OnClick = [this](TObject*) { SetModalResult(mrCancel); };
    DoCreate();
}

TFMQBBkRtInfo::~TFMQBBkRtInfo()
{
    // Called here, while the object is still a whole TFMQBBkRtInfo; once the base destructor runs,
    // virtual calls no longer reach this class.
    DoDestroy();
}

// Reads the fields Execute has set. The backup counts as the latest when its date and time, joined
// by a blank, match the company's settings character for character, so the same moment written
// another way counts as different.
void TFMQBBkRtInfo::Prepare(const QString& sTradeName, const QString& sLastSlipDate)
{
    const QString medium = FsBackupDate + QLatin1Char(' ') + FsBackupTime;
    const QString current = brControl("LastBackupDate") + QLatin1Char(' ') + brControl("LastBackupTime");
    const bool same = medium == current;
    if (FIsFromBackUP)
        lblDataInfo->SetCaption(same ? QStringLiteral("（作成先装置のバックアップデータは、最新のデータです。）")
                                     : QStringLiteral("（作成先装置のバックアップデータは、最新のデータではありません。）"));
    else
        lblDataInfo->SetCaption(same ? QStringLiteral("（最新のバックアップデータです。）")
                                     : QStringLiteral("（危険：最新のバックアップデータではありません。）"));
    lblCD->SetCaption(BackupClientCodeText());
    lblTradeNM->SetCaption(sTradeName);
    lblDtInfoFromBk->SetCaption(FsBackupVer);
    lblDtInfoFromRt->SetCaption(medium);
    lblZenDtInfoFromRt->SetCaption(current);
    lblZenDtInfoFromBt->SetCaption(ProgramVersionText(ReadDispVersion()));
    if (FIsFromBackUP) {
        SetCaption(QStringLiteral("ＱＢ２バックアップデータの作成"));
        btnOK->SetCaption(LoadStr(960));
        gbxBackupDtInfo->setTitle(QStringLiteral("※指定された装置のバックアップデータ"));
        // The slip-date rows are hidden; the backup-date rows take their places.
        FTitles[3]->hide();
        lblDtInfoFromSp->hide();
        // A hidden widget keeps its position, so it can still say where its row was. The date row
        // goes up from 174 to 148 in the upper box and from 76 to 50 in the lower one.
        FTitles[4]->move(FTitles[3]->pos());
        lblDtInfoFromRt->move(lblDtInfoFromSp->pos());
        FTitles[6]->hide();
        lblZenDtInfoFromSp->hide();
        FTitles[7]->move(FTitles[6]->pos());
        lblZenDtInfoFromRt->move(lblZenDtInfoFromSp->pos());
    } else {
        SetCaption(QStringLiteral("ＱＢ２バックアップデータの復元"));
        btnOK->SetCaption(LoadStr(1008));
        gbxBackupDtInfo->setTitle(QStringLiteral("※このバックアップデータの内容"));
        lblDtInfoFromSp->SetCaption(sLastSlipDate);
        lblZenDtInfoFromSp->SetCaption(brControl("LastSlipDate"));
        QFont bold = lblDtInfoFromRt->font();
        bold.setBold(true);
        // Before a restore these lines are coloured whatever the comparison above gave, even when
        // the backup is the latest.
        for (TLabel* l : {lblDataInfo, lblDtInfoFromRt, lblZenDtInfoFromRt}) {
            QPalette p = l->palette();
            p.setColor(QPalette::WindowText, kWarnColour);
            l->setPalette(p);
        }
        for (QWidget* w : {static_cast<QWidget*>(FTitles[4]), static_cast<QWidget*>(FTitles[7]),
                           static_cast<QWidget*>(lblDtInfoFromRt), static_cast<QWidget*>(lblZenDtInfoFromRt)})
            w->setFont(bold);
    }
}

// The fields must be filled before Prepare, which reads them. FResult is reset on each call, so an
// earlier yes cannot carry over, and leaving by the cancel button returns false.
bool TFMQBBkRtInfo::Execute(bool IsFromBackup, const QString& sDrive, const QString& sBackupDate,
                            const QString& sBackupTime, const QString& sBackupVer, const QString& sTradeName,
                            const QString& sLastSlipDate)
{
    FIsFromBackUP = IsFromBackup;
    FsDrive = sDrive;
    FsBackupDate = sBackupDate;
    FsBackupTime = sBackupTime;
    FsBackupVer = sBackupVer;
    FResult = false;
    SetColor(GetHeadPanelColor());
    Prepare(sTradeName, sLastSlipDate);
    ShowModal();
    return FResult;
}

void TFMQBBkRtInfo::btnOKClick(TObject* /*Sender*/)
{
    // Only a restore asks again, with the backup's date and time put in place of "%S". No is the
    // default button, and with any answer but Yes the dialog stays open and FResult stays false.
    if (!FIsFromBackUP) {
        const QString medium = FsBackupDate + QLatin1Char(' ') + FsBackupTime;
        if (WarningMessage(LoadStr(4884).replace(QStringLiteral("%S"), medium), {dbkYes, dbkNo}, dbkNo) != dmrYes)
            return;
    }
    FResult = true;
    SetModalResult(mrOk);
}

void TFMQBBkRtInfo::FormShow(TObject* Sender)
{
    // The base class goes first, so that the focus set here is not changed by its work.
    TFMWGPR_031::FormShow(Sender);
    btnOK->setFocus();
}
