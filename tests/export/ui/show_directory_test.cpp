// Showing a written file: the file manager's ShowItems over a real (private) D-Bus session
// bus, and the folder opened with the desktop's handler where no file manager answers.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include "support/url_catcher.h"
#include "export/ui/export_actions.h"

namespace kelmora {
namespace {

// Stands in for the desktop's file manager on the bus.
class FakeFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    QStringList shown;
public Q_SLOTS:
    void ShowItems(const QStringList& uris, const QString&) { shown += uris; }
};

using test::UrlCatcher;

template <typename Done>
void SpinUntil(Done done) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 5000) {
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

TEST(ShowDirectory, AsksTheFileManagerToSelectTheFileElseOpensTheFolder) {
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    ASSERT_FALSE(daemon.isEmpty()) << "dbus-daemon is needed; scripts/deps.sh installs it";
    QProcess bus;
    bus.start(daemon, {"--session", "--nofork", "--print-address=1"});
    ASSERT_TRUE(bus.waitForReadyRead(5000));
    const QByteArray address = bus.readLine().trimmed();
    ASSERT_FALSE(address.isEmpty());
    // Set before the program's first use of the session bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);

    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");

    {
        QDBusConnection fm = QDBusConnection::connectToBus(QString::fromLatin1(address), QStringLiteral("fm"));
        ASSERT_TRUE(fm.isConnected());
        FakeFileManager manager;
        ASSERT_TRUE(fm.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &manager,
                                      QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(fm.registerService(QStringLiteral("org.freedesktop.FileManager1")));

        ShowDirectory(QStringLiteral("/tmp/upload/kelmora.html"));
        SpinUntil([&] { return !manager.shown.isEmpty(); });
        EXPECT_EQ(manager.shown, QStringList({"file:///tmp/upload/kelmora.html"}));
        EXPECT_TRUE(catcher.opened.isEmpty());
        fm.unregisterService(QStringLiteral("org.freedesktop.FileManager1"));
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("fm"));
    SpinUntil([] {
        return !QDBusConnection::sessionBus().interface()->isServiceRegistered("org.freedesktop.FileManager1").value();
    });

    // Nobody offers ShowItems: the folder itself is opened.
    ShowDirectory(QStringLiteral("/tmp/upload/kelmora.html"));
    EXPECT_EQ(catcher.opened, QList<QUrl>({QUrl::fromLocalFile(QStringLiteral("/tmp/upload"))}));

    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    bus.kill();
    bus.waitForFinished(5000);
}

}  // namespace
}  // namespace kelmora

#include "show_directory_test.moc"
