// The peer workstation's program: checks the launcher's parameters.
#include <QApplication>
#include <QMessageBox>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString title = QStringLiteral("ＱＢ２（ピアＰＣ）");
    if (QApplication::arguments().size() < 2) {
        QMessageBox::critical(nullptr, title, QStringLiteral("不正な方法で起動されました"));
        return 1;
    }
    return 0;
}
