/*
 * Starts the printer-sink program as a child process and gives tests the address to print to and
 * the jobs it has received. The constructor waits until the program announces its port, so canal()
 * can be used as soon as the object exists. Jobs are read back from files in the sink's folder,
 * which both processes share. If the start fails, the test is marked as failed and the port stays
 * 0.
 */
#pragma once
// The real printer-sink program on a loopback port, with its job folder.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

class PrinterSink {
public:
    explicit PrinterSink(const QString &modo = QStringLiteral("ok"), const QString &pasta = {})
    {
        dir_ = pasta.isEmpty() ? tmp_.path() : pasta;
        proc_.setProgram(QStringLiteral(PRINTER_SINK_PATH));
        // Port 0 lets the system choose a free one, so several sinks can run side by side. The
        // number is known only from the program's first output line.
        proc_.setArguments({"--port", "0", "--dir", dir_, "--mode", modo});
        proc_.start();
        if (!proc_.waitForStarted(5000)) {
            ADD_FAILURE() << "printer-sink did not start";
            return;
        }
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 5000 && !proc_.canReadLine())
            proc_.waitForReadyRead(100);
        const QString linha = QString::fromLocal8Bit(proc_.readLine()).trimmed();
        static const QRegularExpression re(QStringLiteral("^listening [^ ]+:(\\d+)$"));
        const auto m = re.match(linha);
        if (!m.hasMatch())
            ADD_FAILURE() << "printer-sink said: " << linha.toStdString();
        else
            porta_ = quint16(m.captured(1).toUInt());
    }
    ~PrinterSink() { parar(); }

    void parar()
    {
        if (proc_.state() == QProcess::NotRunning)
            return;
        // The program is first asked to end and has five seconds to do so before it is killed. The
        // last wait collects a killed process and returns at once if it has already ended.
        proc_.terminate();
        if (!proc_.waitForFinished(5000))
            proc_.kill();
        proc_.waitForFinished(2000);
    }

    quint16 porta() const { return porta_; }
    QString canal() const { return QStringLiteral("tcp://127.0.0.1:%1").arg(porta_); }
    const QString &pasta() const { return dir_; }

    /// Finished job files (*.prn), in order.
    QStringList arquivos() const
    {
        // Sorting by name gives the order of the jobs, so the numbering in the file names has to
        // sort as text.
        return QDir(dir_).entryList({QStringLiteral("job-*.prn")}, QDir::Files, QDir::Name);
    }
    /// Contents of the finished jobs, in order.
    QList<QByteArray> jobs() const
    {
        QList<QByteArray> out;
        for (const QString &n : arquivos()) {
            QFile f(QDir(dir_).filePath(n));
            f.open(QIODevice::ReadOnly);
            out << f.readAll();
        }
        return out;
    }
    /// Waits until n jobs are finished and returns them; a wait that runs out
    /// of time fails the test that waited.
    QList<QByteArray> esperarJobs(int n, int ms = 5000) const
    {
        // qWaitFor keeps the event loop running, so printing that depends on events can go on
        // meanwhile. More than n jobs also satisfy it, so a test that needs an exact count must
        // check the size itself.
        EXPECT_TRUE(QTest::qWaitFor([&] { return arquivos().size() >= n; }, ms))
            << "printer-sink took " << arquivos().size() << " of " << n << " jobs in " << ms << " ms";
        return jobs();
    }

private:
    QTemporaryDir tmp_;
    QString dir_;
    QProcess proc_;
    quint16 porta_ = 0;
};
