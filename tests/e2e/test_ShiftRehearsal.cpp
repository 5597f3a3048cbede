// The shift rehearsal run as a program on a copy of the demo plant: a short
// shift (boxes, labels read, a lot group, pallets and a hook rack fed, undos
// and a return) passes its own checks, and a shift that does not go as its
// script says ends in failure naming the line.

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
    // Seven settled boxes, one on request, three read by their traceability labels (one
    // label twice: undone in between) and two taken from a lot group (the group keeping its
    // weight); a light and a heavy box refused, and a label read twice; one never settled.
    EXPECT_EQ(numero(s.out, "boxes played"), 17) << s.out.toStdString();
    // Those twelve and the seven a pallet, a hook rack and a rail pallet fed, less the two boxes
    // undone (the hook rack's two, undone as well, were fed again).
    EXPECT_EQ(numero(s.out, "boxes recorded"), 18) << s.out.toStdString();
    EXPECT_EQ(numero(s.out, "refusals"), 3) << s.out.toStdString();
    // A label for each box but the five of the two pallets, the four undone boxes' labels
    // set aside, and each returned lot's own label (one return undone).
    EXPECT_EQ(numero(s.out, "labels printed"), 19) << s.out.toStdString();
    EXPECT_TRUE(s.out.contains("labels read       10 (11 boxes recorded with the label read)")) << s.out.toStdString();
    EXPECT_TRUE(s.out.contains("(13 boxes with exactly one label of their number and weight, 5 pallet boxes with none;"
                               " 4 labels of undone boxes set aside; 2 returned lots' labels decoded)"))
        << s.out.toStdString();
    EXPECT_TRUE(s.out.contains("batches fed       pallet P7002: 3 boxes; hook rack G8001: 2 boxes; rail pallet P7003: 2 boxes"
                               " sharing 190.000 kg; hook rack G8001: 2 boxes"))
        << s.out.toStdString();
    EXPECT_TRUE(s.out.contains("reversals         3 (F10 1, Alt+F10 2): 4 boxes' rows gone")) << s.out.toStdString();
    EXPECT_TRUE(s.out.contains("answered \"Sim\": Deseja estornar a ultima pesagem?")) << s.out.toStdString();
    EXPECT_TRUE(s.out.contains("returns           2: lot ")) << s.out.toStdString();
    EXPECT_TRUE(s.out.contains("of 10.000 kg made and undone")) << s.out.toStdString();
    EXPECT_TRUE(s.out.contains("told: Estorno realizado com sucesso!")) << s.out.toStdString();
    EXPECT_TRUE(s.out.contains("Etiqueta não localizada no estoque!")) << s.out.toStdString();
    EXPECT_TRUE(s.out.contains("abaixo do peso mínimo")) << s.out.toStdString();
    EXPECT_TRUE(s.out.contains("acima do peso máximo")) << s.out.toStdString();
    // The summary stands alone: the headless platform's notes are not printed.
    EXPECT_FALSE(s.err.contains("propagateSizeHints")) << s.err.toStdString();
}

// What the station does not do as the script says fails the rehearsal, naming the line.
TEST_F(ShiftRehearsal, WhatTheStationRefuses_FailsTheRehearsalNamingItsLine)
{
    struct Caso {
        const char *roteiro;
        int gravadas;
        const char *falha;
    };
    const Caso casos[] = {
        // A rear quarter takes at most 190 kg net: the second box is refused, not recorded.
        {"order 5002\nproduct 1001\nbox 98.000\nbox 250.000\n", 1,
         "FAIL line 4 (box 250.000): expected a recorded box, got a refusal"},
        // Pallet 7001 holds fore quarters, which plan 1002 takes no raw material of: nothing of it is fed.
        {"order 5002\nproduct 1001\npallet P7001\n", 0, "FAIL line 3 (pallet P7001): box 00000104001 recorded 0 times"},
        // An undo of a label the order never weighed.
        {"order 5002\nproduct 1001\nbox 98.000\nundo R000000000010611\n", 1,
         "FAIL line 4 (undo R000000000010611): nothing of the order to undo"},
    };
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.roteiro);
        QFile roteiro(pasta.filePath("refused.txt"));
        ASSERT_TRUE(roteiro.open(QIODevice::WriteOnly | QIODevice::Truncate));
        roteiro.write(c.roteiro);
        roteiro.close();
        const Saida s = executar(SHIFT_REHEARSAL_PATH, {"--script", roteiro.fileName()}, 120000);
        EXPECT_EQ(s.codigo, 1) << s.out.toStdString() << s.err.toStdString();
        EXPECT_EQ(numero(s.out, "boxes recorded"), c.gravadas) << s.out.toStdString();
        EXPECT_TRUE(s.out.contains(c.falha)) << s.out.toStdString();
    }
}

} // namespace
