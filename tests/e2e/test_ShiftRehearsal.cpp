// The shift rehearsal run as a program on a copy of the demo plant: a short
// shift passes its own checks, and a shift that does not go as its script
// says ends in failure naming the box.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>

namespace {

struct Saida {
    int codigo = -1;
    QString out, err;
};

Saida executar(const QString &programa, const QStringList &args, int ms)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(programa, args);
    Saida s;
    if (!p.waitForFinished(ms)) {
        p.kill();
        p.waitForFinished();
        s.err = "timed out";
    } else if (p.exitStatus() == QProcess::NormalExit) {
        s.codigo = p.exitCode();
    }
    s.out = QString::fromUtf8(p.readAllStandardOutput());
    s.err += QString::fromUtf8(p.readAllStandardError());
    return s;
}

/// A number of the summary line that starts with `rotulo`.
int numero(const QString &resumo, const QString &rotulo)
{
    const QRegularExpression re("^\\s*" + QRegularExpression::escape(rotulo) + "\\s+(\\d+)",
                                QRegularExpression::MultilineOption);
    const auto m = re.match(resumo);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

class ShiftRehearsal : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The demo plant is built (or found up to date) as ./run.sh builds it.
        const Saida db = executar("bash", {QStringLiteral(ENTRADA_SOURCE_DIR "/scripts/db.sh"), "demo"}, 240000);
        ASSERT_EQ(db.codigo, 0) << db.err.toStdString();
    }
};

TEST_F(ShiftRehearsal, ShortShiftOnTheDemoPlant_EveryBoxRecordedWithOneLabel)
{
    const Saida s = executar(SHIFT_REHEARSAL_PATH, {"--script", REHEARSAL_SCRIPTS "/short.txt"}, 240000);
    ASSERT_EQ(s.codigo, 0) << s.out.toStdString() << s.err.toStdString();
    EXPECT_TRUE(s.out.trimmed().endsWith("PASS")) << s.out.toStdString();
    // Six settled boxes, one on request, two read by their traceability labels and two
    // taken from a lot group (the group keeping its weight); a light and a heavy box
    // refused, and a label read twice; one never settled.
    EXPECT_EQ(numero(s.out, "boxes played"), 15) << s.out.toStdString();
    EXPECT_EQ(numero(s.out, "boxes recorded"), 11) << s.out.toStdString();
    EXPECT_EQ(numero(s.out, "refusals"), 3) << s.out.toStdString();
    EXPECT_EQ(numero(s.out, "labels printed"), 11) << s.out.toStdString();
    EXPECT_TRUE(s.out.contains("labels read       5 (4 boxes recorded with the label read)")) << s.out.toStdString();
    EXPECT_TRUE(s.out.contains("Etiqueta não localizada no estoque!")) << s.out.toStdString();
    EXPECT_TRUE(s.out.contains("abaixo do peso mínimo")) << s.out.toStdString();
    EXPECT_TRUE(s.out.contains("acima do peso máximo")) << s.out.toStdString();
    // The summary stands alone: the headless platform's notes are not printed.
    EXPECT_FALSE(s.err.contains("propagateSizeHints")) << s.err.toStdString();
}

TEST_F(ShiftRehearsal, ABoxTheStationRefuses_FailsTheRehearsalNamingItsLine)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    QFile roteiro(pasta.filePath("refused.txt"));
    ASSERT_TRUE(roteiro.open(QIODevice::WriteOnly));
    // A rear quarter takes at most 190 kg net: the second box is refused, not recorded.
    roteiro.write("order 5002\nproduct 1001\nbox 98.000\nbox 250.000\n");
    roteiro.close();
    const Saida s = executar(SHIFT_REHEARSAL_PATH, {"--script", roteiro.fileName()}, 120000);
    EXPECT_EQ(s.codigo, 1) << s.out.toStdString() << s.err.toStdString();
    EXPECT_EQ(numero(s.out, "boxes recorded"), 1) << s.out.toStdString();
    EXPECT_TRUE(s.out.contains("FAIL line 4 (box 250.000): expected a recorded box, got a refusal")) << s.out.toStdString();
}

} // namespace
