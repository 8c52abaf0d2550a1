// Test main: a Qt application (offscreen unless told otherwise) and a private
// user root in a fresh temporary folder, so that no test touches a user's
// data, settings or database; new company databases copied from the build's
// template. A test that leaves a modal window open fails: the next test of
// the same program would otherwise wait behind it.
#include "support/dbtemplate/CompanyTemplate.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class TLeftoverModalCheck : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList left;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || !w->isModal())
                continue;
            left << QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), w->windowTitle());
            w->hide();
        }
        if (!left.isEmpty())
            ADD_FAILURE() << "The test left a modal window open: " << left.join(QStringLiteral(", ")).toStdString();
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir root;
    if (!root.isValid())
        return 2;
    qputenv("QB_USER_ROOT", root.path().toLocal8Bit());
    QApplication app(argc, argv);
    // New company databases are copies of the build's template.
    UseCompanyTemplate();
    ::testing::InitGoogleTest(&argc, argv);
    // Test-end events go to the listeners last-added first: the check runs
    // ahead of the result printer, whose verdict includes it.
    ::testing::UnitTest::GetInstance()->listeners().Append(new TLeftoverModalCheck);
    return RUN_ALL_TESTS();
}
