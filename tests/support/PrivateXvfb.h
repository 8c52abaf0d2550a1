#pragma once
// An X server of the test's own (Xvfb on a display it picks itself), a
// window on it through the test's own X connection, and the window
// messages that window receives. The server is killed when the object goes.
#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <poll.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

class PrivateXvfb {
public:
    PrivateXvfb() = default;
    PrivateXvfb(const PrivateXvfb&) = delete;
    PrivateXvfb& operator=(const PrivateXvfb&) = delete;
    ~PrivateXvfb()
    {
        if (FProc.state() != QProcess::NotRunning) {
            FProc.terminate();
            if (!FProc.waitForFinished(5000)) {
                FProc.kill();
                FProc.waitForFinished(5000);
            }
        }
    }

    // Whether the server program is installed (a test skips without it).
    static bool Installed() { return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty(); }

    // Starts the server; it names the display it took on its standard
    // output. False (with the reason in Why) when it does not come up.
    bool Start(QString& Why)
    {
        FProc.setProgram(QStandardPaths::findExecutable(QStringLiteral("Xvfb")));
        FProc.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                            QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                            QStringLiteral("320x240x24")});
        FProc.setProcessChannelMode(QProcess::SeparateChannels);
        FProc.setStandardErrorFile(QProcess::nullDevice());
        FProc.start();
        if (!FProc.waitForStarted(10000)) {
            Why = QStringLiteral("Xvfb did not start");
            return false;
        }
        QByteArray out;
        const QDeadlineTimer deadline(20000);
        while (!out.contains('\n') && !deadline.hasExpired() && FProc.state() == QProcess::Running) {
            FProc.waitForReadyRead(200);
            out += FProc.readAllStandardOutput();
        }
        bool ok = false;
        const int number = out.trimmed().toInt(&ok);
        if (!ok) {
            Why = QStringLiteral("Xvfb named no display");
            return false;
        }
        FDisplay = QStringLiteral(":%1").arg(number);
        return true;
    }

    // ":N".
    const QString& Display() const { return FDisplay; }

private:
    QProcess FProc;
    QString FDisplay;
};

// DISPLAY set (or unset, for a null Value) for a scope and put back after.
class ScopedDisplayVariable {
public:
    explicit ScopedDisplayVariable(const char* Value)
        : FHad(qEnvironmentVariableIsSet("DISPLAY")), FOld(qgetenv("DISPLAY"))
    {
        if (Value)
            qputenv("DISPLAY", Value);
        else
            qunsetenv("DISPLAY");
    }
    ~ScopedDisplayVariable()
    {
        if (FHad)
            qputenv("DISPLAY", FOld);
        else
            qunsetenv("DISPLAY");
    }
    ScopedDisplayVariable(const ScopedDisplayVariable&) = delete;
    ScopedDisplayVariable& operator=(const ScopedDisplayVariable&) = delete;

private:
    bool FHad;
    QByteArray FOld;
};

// One window message as the receiving window sees it.
struct ReceivedWindowMessage {
    uint32_t Type;   // the message type atom
    uint8_t Format;
    uint32_t Data[5];
};

// A window on a display through a connection of its own. Events sent to
// the window with no event mask reach this connection (it created the
// window).
class XcbTestWindow {
public:
    explicit XcbTestWindow(const QString& Display)
    {
        FConn = xcb_connect(Display.toLocal8Bit().constData(), nullptr);
        if (xcb_connection_has_error(FConn))
            return;
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(FConn)).data;
        FWindow = xcb_generate_id(FConn);
        const xcb_void_cookie_t made =
            xcb_create_window_checked(FConn, XCB_COPY_FROM_PARENT, FWindow, screen->root, 0, 0, 10, 10, 0,
                                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        if (xcb_generic_error_t* error = xcb_request_check(FConn, made)) {
            std::free(error);
            FWindow = 0;
        }
    }
    ~XcbTestWindow() { xcb_disconnect(FConn); }
    XcbTestWindow(const XcbTestWindow&) = delete;
    XcbTestWindow& operator=(const XcbTestWindow&) = delete;

    // The window's id; 0 when it could not be made.
    uint32_t Id() const { return FWindow; }

    // The atom of a name on this display.
    uint32_t Atom(const char* Name)
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            FConn, xcb_intern_atom(FConn, 0, static_cast<uint16_t>(std::strlen(Name)), Name), nullptr);
        const uint32_t atom = reply ? reply->atom : 0;
        std::free(reply);
        return atom;
    }

    // An id that names no window: one made and destroyed again.
    uint32_t GoneWindowId()
    {
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(FConn)).data;
        const uint32_t id = xcb_generate_id(FConn);
        xcb_create_window(FConn, XCB_COPY_FROM_PARENT, id, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        const xcb_void_cookie_t gone = xcb_destroy_window_checked(FConn, id);
        if (xcb_generic_error_t* error = xcb_request_check(FConn, gone))
            std::free(error);
        return id;
    }

    // The next client message to the window within TimeoutMs; other events
    // are passed over.
    std::optional<ReceivedWindowMessage> NextMessage(int TimeoutMs = 5000)
    {
        const QDeadlineTimer deadline(TimeoutMs);
        for (;;) {
            while (xcb_generic_event_t* ev = xcb_poll_for_event(FConn)) {
                std::optional<ReceivedWindowMessage> got;
                if ((ev->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                    const auto* cm = reinterpret_cast<const xcb_client_message_event_t*>(ev);
                    if (cm->window == FWindow) {
                        got = ReceivedWindowMessage{cm->type, cm->format, {}};
                        std::memcpy(got->Data, cm->data.data32, sizeof got->Data);
                    }
                }
                std::free(ev);
                if (got)
                    return got;
            }
            if (xcb_connection_has_error(FConn) || deadline.hasExpired())
                return std::nullopt;
            pollfd fd{xcb_get_file_descriptor(FConn), POLLIN, 0};
            ::poll(&fd, 1, static_cast<int>(qMin<qint64>(deadline.remainingTime(), 100)));
        }
    }

private:
    xcb_connection_t* FConn = nullptr;
    uint32_t FWindow = 0;
};
