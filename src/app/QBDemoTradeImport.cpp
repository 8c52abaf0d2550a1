/*
 * Makes the import folder and then stores its path with the import switched on, so a folder that
 * cannot be made leaves the settings untouched.
 */
#include "app/QBDemoTradeImport.h"

#include "links/QBWNImpoertTrdCSV.h"
#include "platform/win/Drives.h"
#include "platform/win/Folders.h"
#include "shell/QBTextUtils.h"

#include <QDir>
#include <memory>

QString StoreDemoTradeImport(const QStringList* Messages)
{
    const QString local = UserDataFolder() + QStringLiteral("/取引データ");
    if (!ForcePrivateFolder(local))
        return QStringLiteral("取引データの読み込み元フォルダを作成できませんでした: ") + local;
    const qsizetype before = Messages ? Messages->size() : 0;
    std::unique_ptr<TFMQBWNImpoertTrdCSV> w(new TFMQBWNImpoertTrdCSV(nullptr));
    w->SetMenuString(QStringLiteral("I7_2"));
    TImportCsv_Rec r;
    // The present settings are read first, so that the fields not set below go back into the store
    // with the values read here.
    w->Get_ImportCsvInfo(r);
    // In its drive form, so that the folder stays the user's own wherever
    // the user's area lies.
    StrToFixed(r.ImportTrdCsvFolder, 255, ToWindowsPath(local));
    r.IsImportTrdCsv = true;
    if (!w->Set_ImportCsvInfo(r, true)) {
        QString why = QStringLiteral("取引データの読み込み詳細設定を登録できませんでした");
        if (Messages && Messages->size() > before)
            why += QStringLiteral(": ") + Messages->last();
        return why;
    }
    return {};
}
