// The main program: checks the launcher's parameters, connects the company
// database through the connection module (which loads the control and
// month records and the service modules) and shows the company it works on.
#include "app/DemoCompany.h"
#include "core/TDMMAINDB.h"
#include "core/TDMQB_MASTER.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/SysInfo.h"
#include "shell/TLK_EXEINFO.h"

#include <QApplication>
#include <QDate>
#include <QMessageBox>
#include <memory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setFont(TFont().ToQFont());
    const QStringList args = QApplication::arguments().mid(1);
    const QString title = args.value(0) == QLatin1String("Q") ? QStringLiteral("ＱＢ４") : QStringLiteral("ＱＢ２");
    QApplication::setApplicationDisplayName(title);
    if (args.isEmpty()) {
        QMessageBox::critical(nullptr, title, QStringLiteral("不正な方法で起動されました"));
        return 1;
    }
    InitExeInfo(args);
    const QString code = args.value(3);
    TDemoCompanyEntry company;
    if (code.isEmpty() || !ReadCompanyEntry(code, company)) {
        QMessageBox::critical(nullptr, title, QStringLiteral("運用支援処理で会社の登録後実行してください"));
        return 1;
    }
    TLK_EXEINFO.CompanyCd = company.Code.toInt();
    TLK_EXEINFO.WorkYmd = QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toInt();
    TLK_EXEINFO.SetComputerName(GetComputerName().left(15));
    TLK_EXEINFO.ExecParams[0] = QStringLiteral("QB2");

    SetCompanyDatabasePath(company.DbPath());
    std::unique_ptr<TDMMAINDB> db(new TDMMAINDB(nullptr));
    DMMAINDB = db.get();
    if (db->IsForceTerminate()) {
        if (!db->ErrorMessage().isEmpty())
            QMessageBox::critical(nullptr, title, db->ErrorMessage());
        DMMAINDB = nullptr;
        return 1;
    }
    TLK_EXEINFO.SetTradeName(company.Name);

    TForm main;
    main.SetCaption(title);
    main.SetClientSize(420, 120);
    main.Position = TPosition::poScreenCenter;
    auto* name = new TLabel(&main, &main);
    name->SetBounds(16, 16, 388, 24);
    name->SetCaption(QStringLiteral("会社：%1　%2").arg(company.Code, TLK_EXEINFO.TradeName()));
    auto* today = new TLabel(&main, &main);
    today->SetBounds(16, 44, 388, 24);
    today->SetCaption(QStringLiteral("本日の日付：%1").arg(DMQB_MASTER->TodayDispYMD()));
    auto* close = new TButton(&main, &main);
    close->SetCaption(QStringLiteral("終了"));
    close->SetBounds(324, 80, 80, 28);
    close->Cancel = true;
    close->OnClick = [&main](TObject*) { main.Close(); };
    main.Show();
    const int rc = app.exec();
    DMMAINDB = nullptr;
    return rc;
}
