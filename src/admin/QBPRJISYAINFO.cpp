/*
 * Prints the company's own data as a numbered list. Execute starts the run through RunList, and
 * BuildLines supplies the lines: it refreshes the shared data modules, then combines columns of
 * the control row, the codes and trade name held in TLK_EXEINFO, and the closing data that
 * ReadClosing queries itself. A missing closing row or an unusable birth date leaves its text
 * empty and the list goes on.
 */
#include "admin/QBPRJISYAINFO.h"

#include "util/TDM_001.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssDate.h"

TFMQBPRJISYA::TFMQBPRJISYA(TComponent* AOwner) : TQBPRSettingsList(AOwner) { SetName(QStringLiteral("FMQBPRJISYA")); }

// DoDestroy runs here because virtual calls made from a base destructor would no longer reach this
// class.
TFMQBPRJISYA::~TFMQBPRJISYA() { DoDestroy(); }

Word TFMQBPRJISYA::Execute(int Mode)
{
    Q_UNUSED(Mode);
    RetKey = 0;
    SetListTitle(QStringLiteral("自社情報"));
    RunList();
    return RetKey;
}

// Runs one query twice, for MOS_CNT 12 and then 1, and takes the newest row of each. Without a
// connection or a matching row the Has flags stay false, which keeps an absent row apart from a
// genuine day 0.
TFMQBPRJISYA::TClosing TFMQBPRJISYA::ReadClosing()
{
    TClosing c;
    TFDConnection* conn = FDManager()->FindConnection(DMConnectionName());
    if (!conn)
        return c;
    TFDQuery q;
    q.Connection = conn;
    q.SQL->SetText(QStringLiteral("SELECT FIRST 1 PROC_YM, CLOSE_DAY FROM QB_MOSINFO WHERE MOS_CNT = :C ORDER BY PROC_YM DESC"));
    q.ParamByName(QStringLiteral("C"))->AsInteger = 12;
    q.Open();
    if (!q.Eof()) {
        c.HasKessan = true;
        // PROC_YM is yyyymm: 202403 % 100 gives month 3.
        c.KessanMonth = q.FieldByName(QStringLiteral("PROC_YM"))->GetAsInteger() % 100;
        c.KessanDay = q.FieldByName(QStringLiteral("CLOSE_DAY"))->GetAsInteger();
    }
    // Closed before the parameter changes, so that the next Open runs the query with the new
    // MOS_CNT.
    q.Close();
    q.ParamByName(QStringLiteral("C"))->AsInteger = 1;
    q.Open();
    if (!q.Eof()) {
        c.HasSimebi = true;
        c.Simebi = q.FieldByName(QStringLiteral("CLOSE_DAY"))->GetAsInteger();
    }
    q.Close();
    return c;
}

void TFMQBPRJISYA::BuildLines()
{
    ClearLines();
    DM_CTRLINFO->Refresh();
    if (DM_MOSINFO)
        DM_MOSINFO->Refresh();
    auto S = [](const char* Col) { return DM_CTRLINFO->AsString(QString::fromLatin1(Col)); };

    // Office 12 with company 3 gives "00012 / 003"; office 0 leaves just "003".
    const QString code = TLK_EXEINFO.OfficeCd != 0
                             ? QStringLiteral("%1 / %2").arg(TLK_EXEINFO.OfficeCd, 5, 10, QLatin1Char('0'))
                                   .arg(TLK_EXEINFO.CompanyCd, 3, 10, QLatin1Char('0'))
                             : QStringLiteral("%1").arg(TLK_EXEINFO.CompanyCd, 3, 10, QLatin1Char('0'));
    AddLine(QStringLiteral("1"), QStringLiteral("分類コード"), code);
    AddLine(QString(), QStringLiteral("商号"), TLK_EXEINFO.TradeName());
    AddLine(QString(), QStringLiteral("法人番号"), S("CORPORATE_NO"));
    AddLine(QStringLiteral("2"), QStringLiteral("郵便番号"), S("POSTNO"));
    AddLine(QString(), QStringLiteral("住所"), S("ADDRESS1"));
    AddLine(QString(), QString(), S("ADDRESS2"));
    const int birth = DM_CTRLINFO->AsInteger(QStringLiteral("DAIHYO_BIRTH_YMD"));
    const TssDate bd = TssDate::CreateFromSeirekiINT(birth);
    AddLine(QStringLiteral("3"), QStringLiteral("代表者"), S("DAIHYO_POST_NM"));
    AddLine(QString(), QString(), QStringLiteral("氏　　名：") + S("DAIHYO_NM"));
    // The date is formatted after both checks pass; otherwise the label stands with nothing behind
    // it.
    AddLine(QString(), QString(),
            QStringLiteral("生年月日：") + (birth > 0 && bd.IsGoodYMD() ? FormatEraDate(bd.DateTime()) : QString()));
    AddLine(QString(), QString(),
            QStringLiteral("性別：")
                + (DM_CTRLINFO->AsInteger(QStringLiteral("IS_MAN")) == 1 ? QStringLiteral("男") : QStringLiteral("女")));
    AddLine(QStringLiteral("4"), QStringLiteral("電話番号"), S("PHONENO"));
    AddLine(QString(), QStringLiteral("ＦＡＸ番号"), S("FAXNO"));
    AddLine(QStringLiteral("5"), QStringLiteral("ﾎｰﾑﾍﾟｰｼﾞ"), S("URL"));
    AddLine(QString(), QStringLiteral("Ｅメール"), S("EMAIL"));
    const TClosing c = ReadClosing();
    auto day = [](int d) { return d == 0 ? QStringLiteral("末 日") : QStringLiteral("%1  日").arg(d); };
    AddLine(QStringLiteral("6"), QStringLiteral("決算月・締日"), c.HasKessan ? QStringLiteral("%1  月").arg(c.KessanMonth) : QString());
    AddLine(QString(), QString(), QStringLiteral("通常月締日：") + (c.HasSimebi ? day(c.Simebi) : QString()));
    AddLine(QString(), QString(), QStringLiteral("決算月締日：") + (c.HasKessan ? day(c.KessanDay) : QString()));
}
