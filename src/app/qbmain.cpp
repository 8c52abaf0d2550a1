// The main program: checks the launcher's parameters, connects the company
// database and shows the company it works on.
#include "app/DemoCompany.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <QApplication>
#include <QMessageBox>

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
    const QString code = args.value(3);
    TDemoCompanyEntry company;
    if (code.isEmpty() || !ReadCompanyEntry(code, company)) {
        QMessageBox::critical(nullptr, title, QStringLiteral("運用支援処理で会社の登録後実行してください"));
        return 1;
    }
    TFDConnection db;
    db.SetConnectionName(QStringLiteral("DB_QB2"));
    db.Params->SetDatabase(company.DbPath());
    db.Params->SetUserName(QStringLiteral("SYSDBA"));
    db.Params->SetCharacterSet(QStringLiteral("UTF8"));
    try {
        db.Open();
    } catch (const Exception& e) {
        QMessageBox::critical(nullptr, title, QStringLiteral("会社ＤＢへの接続に失敗しました。\n") + e.Message());
        return 1;
    }

    TForm main;
    main.SetCaption(title);
    main.SetClientSize(420, 120);
    main.Position = TPosition::poScreenCenter;
    auto* name = new TLabel(&main, &main);
    name->SetBounds(16, 16, 388, 24);
    name->SetCaption(QStringLiteral("会社：%1　%2").arg(company.Code, company.Name));
    auto* path = new TLabel(&main, &main);
    path->SetBounds(16, 44, 388, 24);
    path->SetCaption(company.DbPath());
    auto* close = new TButton(&main, &main);
    close->SetCaption(QStringLiteral("終了"));
    close->SetBounds(324, 80, 80, 28);
    close->Cancel = true;
    close->OnClick = [&main](TObject*) { main.Close(); };
    main.Show();
    return app.exec();
}
