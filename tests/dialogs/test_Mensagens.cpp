// Message windows answered through the modal responder, as an operator would:
// what they show, which keys close them, and when they sound.

#include "dialogs/ModalHost.h"
#include "dialogs/Sons.h"
#include "dialogs/U_Mensagem.h"
#include "dialogs/U_MensagemPadrao.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QDeadlineTimer>
#include <QThread>
#include <atomic>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Keys go to the focused control, as they would from a keyboard.
void press(QDialog *d, Qt::Key key)
{
    // Without an active window, focusWidget could give null or a control of another window; in
    // both cases the key goes to the dialog itself.
    QApplication::setActiveWindow(d);
    QWidget *target = QApplication::focusWidget();
    QTest::keyClick(target && target->window() == d ? target : static_cast<QWidget *>(d), key);
}

// Sound settings and the responder outlive a test, so each one starts with an empty folder and no
// player, and ends with no responder left that refers to its locals.
class Messages : public ::testing::Test {
protected:
    QTemporaryDir sounds;
    void SetUp() override
    {
        setPastaSons(sounds.path()); // empty folder: every sound is the beep
        setComandoSom({});
    }
    void TearDown() override { setModalResponder({}); }
};

// The visibility flags start opposite to what the test expects, so it fails if the responder is
// not called at all.
struct SeenStandard {
    QString text;
    int pointSize = 0;
    bool simVisible = true, okVisible = false, naoVisible = true;
    bool openAfterEscape = false;
    int soundsAtShow = 0;
};

} // namespace

TEST_F(Messages, StandardWindowTrimsShowsOnlyOkAndIgnoresEscape)
{
    SeenStandard seen;
    const int before = contadorSons();
    int result = -1;
    setModalResponder([&](QDialog *d) {
        seen.text = d->findChild<QLabel *>("lblMsg")->text();
        seen.pointSize = d->findChild<QLabel *>("lblMsg")->font().pointSize();
        seen.simVisible = d->findChild<QPushButton *>("btnSim")->isVisible();
        seen.okVisible = d->findChild<QPushButton *>("btnOk")->isVisible();
        seen.naoVisible = d->findChild<QPushButton *>("btnNao")->isVisible();
        // The counter is not reset between tests, so the number of sounds is taken as a
        // difference.
        seen.soundsAtShow = contadorSons() - before;
        press(d, Qt::Key_Escape);
        seen.openAfterEscape = d->isVisible();
        press(d, Qt::Key_Return);
        result = d->result();
        return result;
    });
    // The ends lose their blanks, tab, line break and the control character 1; the blank between
    // the two words stays.
    MostraMensagemPadrao(QStringLiteral("  \t\x01Produto bloqueado!\r\n  "), 18, false);
    EXPECT_EQ(seen.text, "Produto bloqueado!");
    EXPECT_EQ(seen.pointSize, 18);
    EXPECT_FALSE(seen.simVisible);
    EXPECT_TRUE(seen.okVisible);
    EXPECT_FALSE(seen.naoVisible);
    EXPECT_TRUE(seen.openAfterEscape);
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(seen.soundsAtShow, 0) << "no sound was asked for";
}

TEST_F(Messages, StandardWindowSoundsOnlyWhenAsked)
{
    for (bool sound : {false, true}) {
        const int before = contadorSons();
        // Answers without touching the window, which is enough here because only the sound is
        // checked.
        setModalResponder([](QDialog *) { return int(mrOk); });
        MostraMensagemPadrao("Aviso", 12, sound);
        EXPECT_EQ(contadorSons() - before, sound ? 1 : 0) << "sound flag " << sound;
    }
    EXPECT_EQ(ultimoSom(), SomTocado::Beep);
}

TEST_F(Messages, OperatorWindowLinesModeKeepsBlanksClosesOnF5NotEscapeAndAlwaysSounds)
{
    const int before = contadorSons();
    QString text;
    bool linesShown = false, panelShown = true, openAfterEscape = false, globalSet = false;
    int sounds = 0;
    setModalResponder([&](QDialog *d) {
        text = d->findChild<QLabel *>("lblPnlMsg")->text();
        linesShown = d->findChild<QWidget *>("pnlMsgLinhas")->isVisible();
        panelShown = d->findChild<QWidget *>("Panel1")->isVisible();
        // Read while the window is open: F_Mensagem points at it now and must be null again once
        // MostraMensagem has returned.
        globalSet = F_Mensagem == d;
        sounds = contadorSons() - before;
        press(d, Qt::Key_Escape);
        openAfterEscape = d->isVisible();
        press(d, Qt::Key_F5); // its button lies on the hidden caption panel
        return d->result();
    });
    MostraMensagem("  Código de barra inválido !\nLeia de novo  ", 27);
    EXPECT_EQ(text, "  Código de barra inválido !\nLeia de novo  ");
    EXPECT_TRUE(linesShown);
    EXPECT_FALSE(panelShown);
    EXPECT_TRUE(globalSet);
    EXPECT_TRUE(openAfterEscape);
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(F_Mensagem, nullptr) << "released window must not stay reachable";
}

TEST_F(Messages, OperatorWindowModeFollowsTheTrimmedCaption)
{
    struct Case {
        const char *name;
        QString caption;
        bool captionMode;
    };
    const Case cases[] = {
        {"never touched", QString(), false},
        {"blanks only", "     ", false},
        {"a message", "Etiqueta não Encontrada !", true},
    };
    for (const Case &c : cases) {
        TF_Mensagem f;
        f.Panel1->setCaption(c.caption);
        bool lines = false, panel = false;
        setModalResponder([&](QDialog *d) {
            lines = d->findChild<QWidget *>("pnlMsgLinhas")->isVisible();
            panel = d->findChild<QWidget *>("Panel1")->isVisible();
            press(d, Qt::Key_F5);
            return d->result();
        });
        EXPECT_EQ(showModal(&f), mrOk) << c.name;
        // The lines panel shows exactly when the trimmed caption is empty, so five blanks count
        // like no caption at all. Panel1 is visible in all three rows, whereas a window opened by
        // MostraMensagem has it hidden.
        EXPECT_EQ(lines, !c.captionMode) << c.name;
        EXPECT_TRUE(panel) << c.name;
    }
}

TEST_F(Messages, CaptionModeButtonsGiveTheirResults)
{
    struct Case {
        const char *button;
        int result;
    };
    // SpeedButton1 and SpeedButton2 both answer mrOk, so by the result a caller can tell only
    // SpeedButton3 apart.
    for (const Case &c : {Case{"SpeedButton1", mrOk}, Case{"SpeedButton2", mrOk}, Case{"SpeedButton3", mrCancel}}) {
        TF_Mensagem f;
        f.Panel1->setCaption("Confirma?");
        setModalResponder([&](QDialog *d) {
            d->findChild<QPushButton *>(c.button)->click();
            return d->result();
        });
        EXPECT_EQ(showModal(&f), c.result) << c.button;
    }

    QString caption;
    QStringList visible;
    setModalResponder([&](QDialog *d) {
        // static_cast makes no check at run time, so this line relies on MostraMensagemLegenda
        // opening a TF_Mensagem.
        caption = static_cast<TF_Mensagem *>(d)->Panel1->caption();
        // Hidden buttons are still children of the window, so findChildren returns them too and
        // isVisible has to filter them out.
        for (auto *b : d->findChildren<QPushButton *>())
            if (b->isVisible())
                visible << b->objectName();
        return int(mrOk);
    });
    EXPECT_EQ(MostraMensagemLegenda(nullptr, "Esta etiqueta ja foi expedida no sistema!!", 20), mrOk);
    EXPECT_EQ(caption, "Esta etiqueta ja foi expedida no sistema!!");
    EXPECT_EQ(visible, QStringList{"SpeedButton1"});
}

TEST_F(Messages, ErrorSoundPlaysTheFileWhenItAndAPlayerExistElseBeeps)
{
    struct Case {
        const char *name;
        bool file;
        QString player;
        SomTocado expected;
    };
    // /bin/true exits at once without reading the file, so Arquivo here means that the player
    // could be started, not that a sound was heard. In the last row a player is set but cannot
    // start, and the beep must take over.
    const Case cases[] = {
        {"file and player", true, "/bin/true", SomTocado::Arquivo},
        {"no file", false, "/bin/true", SomTocado::Beep},
        {"no player", true, "", SomTocado::Beep},
        {"player that cannot start", true, "/nonexistent/player", SomTocado::Beep},
    };
    for (const Case &c : cases) {
        // A new folder for each row keeps the Erro.wav of the first from satisfying the "no file"
        // row.
        QTemporaryDir dir;
        if (c.file) {
            QFile f(dir.filePath("Erro.wav"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("RIFF");
        }
        setPastaSons(dir.path());
        setComandoSom(c.player);
        EXPECT_EQ(tocarSom("Erro.wav"), c.expected) << c.name;
    }
}

TEST_F(Messages, WorkerThreadMessageIsShownOnTheUiThreadAndTheWorkerWaits)
{
    QThread *shownOn = nullptr;
    QString text;
    setModalResponder([&](QDialog *d) {
        shownOn = QThread::currentThread();
        text = d->findChild<QLabel *>("lblMsg")->text();
        return int(mrOk);
    });
    // Written by the worker and read by the test's thread, hence atomic.
    std::atomic<bool> returned{false};
    QThread *worker = QThread::create([&] {
        MostraMensagemPadrao("Impressora sem papel", 14, true);
        returned = true;
    });
    worker->start();
    QDeadlineTimer deadline(5000);
    // The window opens on this thread, so events must keep running while the worker waits for it.
    // A plain worker->wait() here would leave each thread waiting for the other; the 5000 ms
    // deadline turns such a hang into a failure.
    while (!worker->isFinished() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // Stops the test before the delete below, since destroying a QThread that is still running
    // aborts the program.
    ASSERT_TRUE(worker->isFinished()) << "the worker is still waiting for the window";
    worker->wait();
    delete worker;
    EXPECT_TRUE(returned);
    EXPECT_EQ(shownOn, QApplication::instance()->thread());
    EXPECT_EQ(text, "Impressora sem papel");
}
