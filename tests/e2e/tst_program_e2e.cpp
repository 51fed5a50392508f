// The real valvora executable as a user starts it: options, settings and the
// demo with its own virtual cable. Each run gets fresh XDG folders so that
// nothing of the user's own settings or card is touched.
#include "virtualcable.h"

#include <QtTest>

#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <csignal>

namespace
{
constexpr int startLimitMs = 60000;
const QString connectedText = QStringLiteral("Device connected !");

QString programPath()
{
    return QString::fromLocal8Bit(qgetenv("VALVORA_BINARY_DIR")) + QStringLiteral("/valvora");
}
} // namespace

class TestProgram : public QObject
{
    Q_OBJECT

  private:
    QTemporaryDir home_;
    QProcess program_;
    QByteArray output_;

    QString configFile() const { return home_.filePath("config/Valvora/valvora.conf"); }

    void start(const QStringList &arguments, const QString &ports = QString())
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", home_.filePath("config"));
        env.insert("XDG_DATA_HOME", home_.filePath("data"));
        env.insert("XDG_RUNTIME_DIR", home_.filePath("run"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QT_LOGGING_RULES", "valvora.demo.info=true");
        env.insert("VALVORA_PORTS", ports);
        program_.setProcessEnvironment(env);
        program_.setProcessChannelMode(QProcess::MergedChannels);
        connect(&program_, &QProcess::readyRead, this, [this] { output_ += program_.readAll(); });
        program_.start(programPath(), arguments);
        QVERIFY2(program_.waitForStarted(startLimitMs), qPrintable(program_.errorString()));
    }

    // Sends `signal` and waits for the program to end.
    void end(int signal)
    {
        ::kill(pid_t(program_.processId()), signal);
        QVERIFY(program_.waitForFinished(startLimitMs));
    }

  private slots:
    void init()
    {
        QVERIFY(home_.isValid());
        QVERIFY(QDir().mkpath(home_.filePath("run")));
        QFile::setPermissions(home_.filePath("run"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        output_.clear();
    }

    void cleanup()
    {
        if (program_.state() != QProcess::NotRunning) {
            program_.kill();
            program_.waitForFinished();
        }
        program_.disconnect(this);
        QDir(home_.path()).removeRecursively();
        QDir().mkpath(home_.path());
    }

    // However the program ends, its demo cable ends too; a clean end also
    // keeps the window's place.
    void demoCableEndsWithTheProgram_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("clean");
        QTest::newRow("terminated: closes like the close button") << int(SIGTERM) << true;
        QTest::newRow("killed: the cable notices") << int(SIGKILL) << false;
    }

    void demoCableEndsWithTheProgram()
    {
        QFETCH(int, signal);
        QFETCH(bool, clean);

        start({"--demo"});
        QTRY_VERIFY_WITH_TIMEOUT(output_.contains(connectedText.toUtf8()), startLimitMs);
        const QRegularExpression linkLine("demo cable on (\\S+) ");
        const QString link = linkLine.match(QString::fromLocal8Bit(output_)).captured(1);
        QVERIFY2(QFileInfo::exists(link), output_.constData());
        const QDir card(home_.filePath("data/valvora/virtual-sd"));
        QVERIFY(!card.entryList(QDir::Files).isEmpty());

        end(signal);
        QCOMPARE(program_.exitStatus() == QProcess::NormalExit, clean);
        if (clean)
            QCOMPARE(program_.exitCode(), 0);
        // The cable removes its link when it stops.
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(link), startLimitMs);
        QCOMPARE(QSettings(configFile(), QSettings::IniFormat).contains("window/geometry"), clean);
    }

    // --port wins over the environment, which here lists nothing.
    void portOptionFindsTheCable()
    {
        VirtualCable cable;
        QVERIFY2(cable.isReady(), qPrintable(cable.errorString()));
        start({"--port", cable.linkPath()});
        // Status requests come only once the cable has been taken.
        QTRY_VERIFY_WITH_TIMEOUT(!cable.requests(0x10).isEmpty(), startLimitMs);
        end(SIGTERM);
    }

    void resetSettingsForgetsFolders()
    {
        QVERIFY(QDir().mkpath(QFileInfo(configFile()).path()));
        {
            QSettings stored(configFile(), QSettings::IniFormat);
            stored.setValue("folders/updateFiles", home_.path());
        }
        // A cable to talk to shows when the program is up and its signals are
        // handled; a signal before that would end it the default way.
        VirtualCable cable;
        QVERIFY2(cable.isReady(), qPrintable(cable.errorString()));
        start({"--reset-settings", "--port", cable.linkPath()});
        QTRY_VERIFY_WITH_TIMEOUT(QSettings(configFile(), QSettings::IniFormat).allKeys().isEmpty(),
                                 startLimitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!cable.requests(0x10).isEmpty(), startLimitMs);
        end(SIGTERM);
        QCOMPARE(program_.exitStatus(), QProcess::NormalExit);
        const QSettings after(configFile(), QSettings::IniFormat);
        QVERIFY(!after.contains("folders/updateFiles"));
        QVERIFY(after.contains("window/geometry"));
    }
};

QTEST_GUILESS_MAIN(TestProgram)
#include "tst_program_e2e.moc"
