/*
 * Exec and Act block while a modal form is up, so both helpers queue their work first and the
 * form's own event loop runs it.
 */
#include "support/ModalRun.h"

#include "platform/vcl/Forms.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QTimer>

void RunModal(TForm* Form, std::function<void()> User, const std::function<void()>& Exec)
{
    // With Form as context, the call is dropped if Form is destroyed first.
    QTimer::singleShot(0, Form, [Form, User = std::move(User)] {
        EXPECT_TRUE(WaitForWindowActive(Form));
        FlushScreenEvents();
        User();
        // A form still open would keep Exec() from returning.
        if (Form->isVisible())
            Form->Close();
    });
    Exec();
}

QString ModalFormOpenedBy(const std::function<void()>& Act)
{
    QString opened;
    QObject scope;
    PollUntil(&scope, [&opened] {
        auto* w = dynamic_cast<TForm*>(QApplication::activeModalWidget());
        if (!w)
            return false;
        opened = QString::fromLatin1(w->metaObject()->className());
        w->Close();
        return true;
    });
    Act();
    FlushScreenEvents();
    return opened;
}
