// Keyboard behaviour shared by every screen: Escape closes, Enter walks the
// controls and the columns of a grid, the detail and print bases route their
// keys and guard against a second click.

#include "dialogs/C_DetailGrid5.h"
#include "dialogs/C_Filter5.h"
#include "dialogs/C_Form5.h"
#include "dialogs/C_Print_Form5.h"
#include "dialogs/AppException.h"
#include "dialogs/ModalHost.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// The controls are created in the order a, b, grid, c, which Qt takes as the default tab order;
// the Enter tests rely on it. Column 2 is hidden so that walking the grid has something to skip.
struct ThreeEdits : TF_Single_Form5 {
    QLineEdit *a, *b, *c;
    QTableView *grid;
    QStandardItemModel model{2, 4};
    ThreeEdits()
    {
        auto *l = new QVBoxLayout(pnlClient);
        a = new QLineEdit(pnlClient);
        b = new QLineEdit(pnlClient);
        grid = new QTableView(pnlClient);
        c = new QLineEdit(pnlClient);
        l->addWidget(a);
        l->addWidget(b);
        l->addWidget(grid);
        l->addWidget(c);
        grid->setModel(&model);
        grid->setColumnHidden(2, true);
    }
};

// Keyboard focus exists only in the active window, so without the wait QApplication::focusWidget()
// might not give the control that a test has just focused.
void activate(QWidget *w)
{
    w->show();
    QApplication::setActiveWindow(w);
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
}

} // namespace

TEST(BaseScreen, EscapeClosesWithCancelFromAnyControl)
{
    ThreeEdits f;
    activate(&f);
    f.b->setFocus();
    QTest::keyClick(f.b, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Rejected);
}

TEST(BaseScreen, EnterMovesToNextControlAndIsNotSeenByIt)
{
    ThreeEdits f;
    activate(&f);
    int returnsSeen = 0;
    // returnPressed would fire if the key reached the edit; a count of zero shows that the screen
    // consumed it before moving the focus.
    QObject::connect(f.a, &QLineEdit::returnPressed, [&] { ++returnsSeen; });
    f.a->setFocus();
    QTest::keyClick(f.a, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.b);
    EXPECT_EQ(returnsSeen, 0);
    // The keypad's Enter has its own key code, so the screen must handle Key_Enter as well as
    // Key_Return.
    QTest::keyClick(f.b, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.grid);
    EXPECT_TRUE(f.isVisible());
}

TEST(BaseScreen, EnterInGridMovesToNextVisibleColumnAndWrapsOnTheSameRow)
{
    ThreeEdits f;
    activate(&f);
    f.grid->setFocus();
    // From row 1, column 0, the four keys visit columns 1, 3, 0 (wrapped after the last) and 1
    // again.
    f.grid->setCurrentIndex(f.model.index(1, 0));
    std::vector<int> cols;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(f.grid, Qt::Key_Return);
        cols.push_back(f.grid->currentIndex().column());
        EXPECT_EQ(f.grid->currentIndex().row(), 1);
    }
    // column 2 is hidden
    EXPECT_EQ(cols, (std::vector<int>{1, 3, 0, 1}));
    EXPECT_EQ(QApplication::focusWidget(), f.grid);
}

TEST(BaseScreen, ToolBarButtonsGoWhereAsked)
{
    TF_Single_Form5 f;
    QPushButton *first = f.addToolButton("btnIniciar", "I&niciar", 0);
    f.addToolDivider(1);
    EXPECT_EQ(f.toolBarIndexOf(first), 0);
    // The divider takes a slot of its own, so B_Sair ends up at index 2, behind the new button and
    // the divider.
    EXPECT_EQ(f.toolBarIndexOf(f.B_Sair), 2);
    EXPECT_EQ(f.findChild<QPushButton *>("btnIniciar"), first);
    EXPECT_EQ(f.B_Sair->text(), "&Sair");
}

TEST(FilterDialog, OkRunsTheLeaveHandlerOfTheActiveControlThenAccepts)
{
    TFilter5 f;
    auto *edit = new QLineEdit(f.pnlClient);
    auto *other = new QLineEdit(f.pnlClient);
    (void)other;
    int leaves = 0;
    QObject::connect(edit, &QLineEdit::editingFinished, [&] { ++leaves; });
    activate(&f);
    edit->setFocus();
    QTest::keyClicks(edit, "x");
    // click() called from code does not move the focus as a mouse click could, so the dialog
    // itself must make edit finish its editing, or a value typed last would be missed.
    f.B_OK->click();
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // isVisible would be false for any child of the closed dialog; isVisibleTo asks whether the
    // button would show along with f.
    EXPECT_FALSE(f.B_Sair->isVisibleTo(&f));
}

TEST(FilterDialog, EscapeAndCancelaRejectThroughShowModal)
{
    for (bool useEscape : {true, false}) {
        TFilter5 f;
        new QLineEdit(f.pnlClient);
        setModalResponder([&](QDialog *d) {
            if (useEscape)
                QTest::keyClick(d, Qt::Key_Escape);
            else
                d->findChild<QPushButton *>("B_Cancela")->click();
            return d->result();
        });
        EXPECT_EQ(showModal(&f), QDialog::Rejected) << (useEscape ? "Escape" : "Cancela");
        EXPECT_FALSE(f.isVisible());
        // The responder captures this iteration's locals by reference, so it is removed before
        // they go out of scope.
        setModalResponder({});
    }
}

namespace {
// The handlers just count and do not call the base, so an Escape that reaches B_SairClick leaves
// the screen open for the checks after it.
struct Detail : TF_DetailGrid5 {
    int novo = 0, grava = 0, sair = 0;
    void B_NovoClick() override { ++novo; }
    void B_GravaClick() override { ++grava; }
    void B_SairClick() override { ++sair; }
};
} // namespace

TEST(DetailGridScreen, InsertCtrlSAndEscapeReachTheScreensOwnHandlers)
{
    Detail f;
    auto *edit = new QLineEdit(f.pnlClient);
    activate(&f);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Insert);
    QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(f.novo, 1);
    EXPECT_EQ(f.grava, 1);
    EXPECT_EQ(f.sair, 1);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(edit->text().isEmpty());

    // The shortcut obeys its button: with B_Novo disabled, Insert must not reach the handler and
    // the count stays at 1.
    f.B_Novo->setEnabled(false);
    QTest::keyClick(edit, Qt::Key_Insert);
    EXPECT_EQ(f.novo, 1);
}

namespace {
// Both buttons arrive in this one handler and are told apart by the sender's name. The size test
// limits the nested click to the first run, so a missing guard would show as one extra entry, not
// as endless recursion.
struct Report : TF_Print_Form5 {
    QStringList runs;
    void B_VisualizaClick(QObject *sender) override
    {
        runs << sender->objectName();
        // A second click arriving while this one still runs the event loop.
        if (runs.size() == 1)
            B_Imprime->click();
    }
};
} // namespace

TEST(PrintScreen, SecondClickWhileRunningIsIgnoredAndTheNextOneRuns)
{
    Report f;
    f.B_Visualiza->click();
    EXPECT_EQ(f.runs, QStringList{"B_Visualiza"});
    EXPECT_FALSE(f.imprimindo());
    f.B_Imprime->click();
    EXPECT_EQ(f.runs, (QStringList{"B_Visualiza", "B_Imprime"}));
}

TEST(ModalHost, ResponderSeesTheShownDialogAndItsResultIsReturned)
{
    QDialog d;
    d.setWindowTitle("Pergunta");
    auto *ok = new QPushButton("Ok", &d);
    ok->setObjectName("btnOk");
    QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
    QString seenTitle;
    bool wasVisible = false;
    setModalResponder([&](QDialog *dlg) {
        seenTitle = dlg->windowTitle();
        wasVisible = dlg->isVisible();
        // 42 is no standard dialog code and the dialog is left open here, so showModal has to pass
        // the responder's value on unchanged and hide the dialog itself.
        return 42;
    });
    EXPECT_EQ(showModal(&d), 42);
    EXPECT_EQ(seenTitle, "Pergunta");
    EXPECT_TRUE(wasVisible);
    EXPECT_FALSE(d.isVisible());

    setModalResponder([](QDialog *dlg) {
        dlg->findChild<QPushButton *>("btnOk")->click();
        return dlg->result();
    });
    EXPECT_EQ(showModal(&d), QDialog::Accepted);
    setModalResponder({});
    EXPECT_FALSE(hasModalResponder());
}

TEST(ModalHost, PauseKeepsTheEventLoopRunningAndScales)
{
    // At a scale of 0.01 the 3000 ms pause lasts about 30 ms, far under the 1000 ms limit. The
    // setting outlives the test, hence the return to 1.0 at the end.
    setPauseScale(0.01);
    bool fired = false;
    // A zero timer fires only from a running event loop, so fired proves that the pause did not
    // just sleep.
    QTimer::singleShot(0, [&] { fired = true; });
    QElapsedTimer t;
    t.start();
    pauseFor(3000);
    EXPECT_TRUE(fired);
    EXPECT_LT(t.elapsed(), 1000);
    setPauseScale(1.0);
}

namespace {
// Fails in two places, a button's handler and, for F9, the key handler, since errors from both
// must end up in the same application handler.
struct Failing : TF_Print_Form5 {
    int runs = 0;
    void B_VisualizaClick(QObject *) override
    {
        ++runs;
        throw std::runtime_error("impressora desligada");
    }
    bool FormKeyDown(QKeyEvent *e) override
    {
        if (e->key() == Qt::Key_F9)
            throw std::runtime_error("tecla falhou");
        return TF_Print_Form5::FormKeyDown(e);
    }
};
} // namespace

TEST(BaseScreen, ErrorsOfButtonAndKeyHandlersReachTheApplicationHandlerAndTheScreenStays)
{
    QStringList shown;
    setApplicationExceptionHandler([&](QObject *, const std::exception &e) { shown << exceptionMessage(e); });
    Failing f;
    auto *edit = new QLineEdit(f.pnlClient);
    activate(&f);
    edit->setFocus();
    f.B_Imprime->click();
    f.B_Imprime->click(); // the guard was released by the failure
    QTest::keyClick(edit, Qt::Key_F9);
    // Removed while shown still exists, as the handler holds a reference to it.
    setApplicationExceptionHandler({});
    EXPECT_EQ(shown, (QStringList{"impressora desligada", "impressora desligada", "tecla falhou"}));
    EXPECT_EQ(f.runs, 2);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(edit->text().isEmpty()) << "the failed key is not passed on";
}
