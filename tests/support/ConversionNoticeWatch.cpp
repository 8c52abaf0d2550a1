/*
 * Polls from the event loop and presses a button of the modal notice, because the call that opens
 * it does not return until it closes.
 */
#include "support/ConversionNoticeWatch.h"

#include "controls/ssButtons.h"
#include "core/QBConvert.h"
#include "platform/vcl/StdCtrls.h"
#include "support/WidgetFixture.h"

#include <QApplication>

void AnswerConversionNotice(QObject* Context, bool Go, bool& Asked, QString* FirstLine, int Tries)
{
    PollUntil(Context, [Go, &Asked, FirstLine] {
        auto* notice = qobject_cast<TFMQBCONVMSG*>(QApplication::activeModalWidget());
        if (!notice)
            return false;
        // Asked and FirstLine must outlive the polling.
        Asked = true;
        if (FirstLine)
            *FirstLine = notice->lblMS1->Caption();
        (Go ? notice->btnGo : notice->btnCL)->Click();
        return true;
    }, Tries);
}
