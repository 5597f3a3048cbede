/*
 * Drives a TNumEdit with simulated keys, clicks and focus changes in a shown window and checks its
 * text, caret, value, signals and beeps. The fixture sets the Brazilian locale before it builds
 * the edit, and puts a plain line edit beside it to give the focus somewhere to go. Typing is
 * checked against tables of text and caret before and after the keys. Leaving is checked by moving
 * the focus: a value outside the limits keeps it in the edit, a value inside lets it go. Tests
 * that check beeps clear the count just before the keys or the exit they measure.
 */
#include "devices/NumEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Counts the beeps instead of sounding them, so that a test can tell a refused key from one that
// merely changed nothing.
class NumEditContado : public TNumEdit {
public:
    using TNumEdit::TNumEdit;
    int bipes = 0;

protected:
    void beep() override { ++bipes; }
};

// Brazilian settings: "," decimal, "." thousands.
class NumEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        anterior_ = QLocale();
        // Must come before the widgets are built, as a widget takes the default locale when it is
        // created.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        janela_.reset(new QWidget);
        auto *l = new QVBoxLayout(janela_.get());
        // The layout hands both edits to the window, which deletes them with itself in TearDown;
        // tests must not delete them.
        edit = new NumEditContado;
        outro = new QLineEdit;
        l->addWidget(edit);
        l->addWidget(outro);
        janela_->show();
        QApplication::setActiveWindow(janela_.get());
        // Without an active window the edits would get no keyboard focus, and the focus checks
        // would mean nothing.
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela_.get()));
    }
    void TearDown() override
    {
        janela_.reset();
        QLocale::setDefault(anterior_);
    }
    // Moves the focus as the Tab key would and then runs the pending events, so that whatever the
    // edit does on entering or leaving has happened on return.
    void focar(QWidget *w)
    {
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    NumEditContado *edit = nullptr;
    QLineEdit *outro = nullptr;

private:
    QLocale anterior_;
    std::unique_ptr<QWidget> janela_;
};

} // namespace

// Each row sets a text and caret, types the keys and compares text, caret and beeps. A digit typed
// among full decimals pushes the last one out: 9 at position 4 of "12,345" makes "12,3945", cut to
// "12,394". Keys that just move the caret, such as a second separator, do not beep. In "1234,567"
// the 7 is a third decimal where two are allowed, hence the single beep.
TEST_F(NumEditTest, Typing_Table)
{
    const struct {
        const char *nome;
        const char *texto;
        int cursor;      // -1: everything selected
        int decimais;
        const char *teclas;
        const char *esperado;
        int cursorDepois; // -1: not checked
        int bipes;
    } casos[] = {
        {"digit typed", "12", 2, 2, "3", "123", 3, 0},
        {"point becomes comma", "12", 2, 2, ".", "12,", 3, 0},
        {"letter refused", "12", 2, 2, "a", "12", 2, 1},
        {"blank refused", "12", 1, 2, " ", "12", 1, 1},
        {"second separator jumps behind the first", "12,34", 1, 2, ",", "12,34", 3, 0},
        {"separator cuts extra decimals", "12345", 2, 2, ",", "12,34", 3, 0},
        {"separator refused without decimals", "12", 2, 0, ",", "12", 2, 1},
        {"decimals complete at the end", "12,345", 6, 3, "6", "12,345", 6, 1},
        {"decimals complete mid-way push the last out", "12,345", 4, 3, "9", "12,394", 5, 0},
        {"backspace at the end of full decimals", "12,345", 6, 3, "\b", "12,34", 5, 0},
        {"minus makes negative, caret follows digits", "12,5", 2, 2, "-", "-12,5", 3, 0},
        {"minus makes positive", "-12,5", 3, 2, "-", "12,5", 2, 0},
        {"minus on zero changes nothing", "0,00", 1, 2, "-", "0,00", 1, 0},
        {"minus over a full selection is typed", "12", -1, 2, "-", "-", 1, 0},
        {"digit in front of the minus refused", "-12", 0, 2, "5", "-12", 0, 1},
        {"separator over a full selection is typed", "12,34", -1, 2, ",", ",", 1, 0},
        {"typing a number", "", 0, 2, "1234,567", "1234,56", -1, 1},
    };
    // Focus comes before the rows are set up, because entering selects everything and would undo
    // the caret position.
    focar(edit);
    for (const auto &c : casos) {
        // Decimals go first: setting them re-formats the value, which would replace a text set
        // earlier.
        edit->setDecimals(c.decimais);
        edit->setText(QString::fromUtf8(c.texto));
        if (c.cursor < 0)
            edit->selectAll();
        else
            edit->setCursorPosition(c.cursor);
        edit->bipes = 0;
        for (const char *k = c.teclas; *k; ++k) {
            if (*k == '\b')
                QTest::keyClick(edit, Qt::Key_Backspace);
            else
                QTest::keyClick(edit, *k);
        }
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.esperado)) << c.nome;
        if (c.cursorDepois >= 0) {
            EXPECT_EQ(edit->cursorPosition(), c.cursorDepois) << c.nome;
        }
        EXPECT_EQ(edit->bipes, c.bipes) << c.nome;
    }
}

// Points are skipped and the first comma starts the decimals; later commas are skipped too, so
// "1,2,3" reads as 1.23. A text without digits reads as 0.
TEST_F(NumEditTest, Value_ReadsDigitsAndFirstSeparator)
{
    const struct { const char *texto; double valor; } casos[] = {
        {"1.234,5", 1234.5}, {"-12,5", -12.5}, {"", 0}, {"abc", 0}, {",5", 0.5}, {"1,2,3", 1.23}, {"-", 0},
    };
    for (const auto &c : casos) {
        edit->setText(QString::fromUtf8(c.texto));
        EXPECT_DOUBLE_EQ(edit->Value(), c.valor) << c.texto;
    }
}

TEST_F(NumEditTest, Display_FormattedUnfocusedPlainFocused)
{
    // The grouping point belongs to the unfocused display alone: text() stays "1234,50" while
    // textoExibido() gives "1.234,50". With the focus, both are plain even though the separator is
    // on.
    focar(outro);
    edit->setDecimals(2);
    edit->setValue(1234.5);
    EXPECT_EQ(edit->text(), "1234,50");
    EXPECT_EQ(edit->textoExibido(), "1.234,50");
    edit->setShowSeparator(false);
    EXPECT_EQ(edit->textoExibido(), "1234,50");
    edit->setShowSeparator(true);

    focar(edit);
    EXPECT_EQ(edit->textoExibido(), "1234,50");
    EXPECT_EQ(edit->selectedText(), "1234,50"); // entering selects everything

    edit->setDecimals(3); // re-formats the value
    EXPECT_EQ(edit->text(), "1234,500");
    // Unfocused, the control paints its value itself: another value, another picture.
    focar(outro);
    const QImage com = edit->grab().toImage();
    edit->setValue(0);
    const QImage sem = edit->grab().toImage();
    EXPECT_NE(com, sem);
}

TEST_F(NumEditTest, Leaving_OutOfRangeRefusedNoRangeAccepted)
{
    QSignalSpy fora(edit, &TNumEdit::OnOutOfRange);
    QSignalSpy saida(edit, &TNumEdit::OnExit);

    edit->setMinValue(1);
    edit->setMaxValue(10);
    focar(edit);
    // Setting a value outside the limits is accepted; the range is checked on leaving.
    edit->setValue(20);
    focar(outro);
    QApplication::processEvents();
    EXPECT_EQ(fora.count(), 1);
    EXPECT_EQ(saida.count(), 0);
    EXPECT_TRUE(edit->hasFocus()); // the exit was refused
    // The refused value is selected whole, so the next digit typed replaces it.
    EXPECT_EQ(edit->selectedText(), edit->text());

    edit->setValue(5);
    focar(outro);
    EXPECT_EQ(saida.count(), 1);
    EXPECT_TRUE(outro->hasFocus());

    // No range when both limits are 0: negative values leave freely.
    edit->setMinValue(0);
    edit->setMaxValue(0);
    focar(edit);
    edit->setValue(-5);
    focar(outro);
    // The spies count over the whole test: still the one refusal of 20, and now two exits, with 5
    // and with -5.
    EXPECT_EQ(fora.count(), 1);
    EXPECT_EQ(saida.count(), 2);
}

TEST_F(NumEditTest, ClickThatBringsFocus_SelectsEverything)
{
    focar(outro);
    edit->setValue(12.5);
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
    ASSERT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), "12,50");
    // A second click, already focused, places the caret as usual.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
    EXPECT_FALSE(edit->hasSelectedText());
}

// No spy or slot is connected to OnOutOfRange here, unlike in the test above, so the edit itself
// has to make the refusal heard.
TEST_F(NumEditTest, Leaving_OutOfRangeWithoutHandlerBeeps)
{
    edit->setMinValue(1);
    edit->setMaxValue(10);
    focar(edit);
    edit->setValue(0.5);
    edit->bipes = 0;
    focar(outro);
    QApplication::processEvents();
    EXPECT_EQ(edit->bipes, 1);
    EXPECT_TRUE(edit->hasFocus());
}

// The selection is removed, the comma put in its place and the decimals cut to two. For "-100"
// with the sign selected, "100" becomes ",100", then ",10", and the sign returns in front: "-,10".
// Selecting the whole number drops the sign as well.
TEST_F(NumEditTest, SeparatorOverSelection_SignStaysFirst)
{
    const struct {
        const char *nome;
        const char *texto;
        int ancora, cursor; // selection from ancora to cursor (caret at cursor)
        const char *esperado;
    } casos[] = {
        {"selection of the sign, made backwards", "-100", 1, 0, "-,10"},
        {"selection of the sign, made forwards", "-100", 0, 1, "-,10"},
        {"selection of sign and digits", "-12", 0, 2, "-,2"},
        {"selection of digits only", "1234", 1, 3, "1,4"},
        {"selection holding the separator", "-12,50", 2, 4, "-1,50"},
        {"everything, made backwards past the decimals", "-512", 4, 0, ","},
    };
    focar(edit);
    edit->setDecimals(2);
    for (const auto &c : casos) {
        edit->setText(QString::fromUtf8(c.texto));
        edit->setCursorPosition(c.ancora);
        // A negative count moves backwards, so anchor 1 and cursor 0 select the sign with the
        // caret in front of it.
        edit->cursorForward(true, c.cursor - c.ancora);
        ASSERT_TRUE(edit->hasSelectedText()) << c.nome;
        QTest::keyClick(edit, ',');
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.esperado)) << c.nome;
        // lastIndexOf gives -1 without a minus and 0 with a leading one; anything higher is a sign
        // inside the digits.
        EXPECT_LE(edit->text().lastIndexOf(u'-'), 0) << c.nome;
        EXPECT_EQ(edit->Value() < 0, edit->text().startsWith(u'-')) << c.nome;
    }
}

namespace {
// Counts the focus-ins a control is told of.
struct ContaFoco : QObject {
    int entradas = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn)
            ++entradas;
        // false passes the event on, so counting does not change how the control behaves.
        return false;
    }
};
} // namespace

// Two edits out of range: each refusal happens before the focus moves, so the
// other edit is never told it has the focus and nothing bounces.
TEST_F(NumEditTest, RefusedExit_FocusNeverMovesAndNoPingPong)
{
    auto *segundo = new NumEditContado;
    outro->parentWidget()->layout()->addWidget(segundo);
    auto *botao = new QPushButton("OK");
    outro->parentWidget()->layout()->addWidget(botao);
    QSignalSpy cliques(botao, &QPushButton::clicked);
    QApplication::processEvents();
    QSignalSpy fora(edit, &TNumEdit::OnOutOfRange);
    QSignalSpy foraSegundo(segundo, &TNumEdit::OnOutOfRange);
    QSignalSpy saidaSegundo(segundo, &TNumEdit::OnExit);
    // Both edits hold 50 against limits of 1 to 10, so if the focus did reach the second one, it
    // would refuse to give it back and the two would start to bounce.
    for (TNumEdit *e : {static_cast<TNumEdit *>(edit), static_cast<TNumEdit *>(segundo)}) {
        e->setMinValue(1);
        e->setMaxValue(10);
        e->setValue(50);
    }
    ContaFoco focoOutro, focoSegundo;
    outro->installEventFilter(&focoOutro);
    segundo->installEventFilter(&focoSegundo);
    focar(edit);

    const struct {
        const char *nome;
        // One way of taking the focus away from edit; each must fail in the same manner.
        std::function<void()> tentar;
    } saidas[] = {
        {"Tab", [&] { QTest::keyClick(edit, Qt::Key_Tab); }},
        {"Backtab", [&] { QTest::keyClick(edit, Qt::Key_Backtab); }},
        {"click on a line edit", [&] { QTest::mouseClick(outro, Qt::LeftButton); }},
        {"click on the other edit", [&] { QTest::mouseClick(segundo, Qt::LeftButton); }},
        {"click on a button", [&] { QTest::mouseClick(botao, Qt::LeftButton); }},
        {"moved by the program", [&] { segundo->setFocus(Qt::OtherFocusReason); }},
    };
    int esperadas = 0;
    for (const auto &s : saidas) {
        s.tentar();
        // Several rounds of events give a late, queued focus change the chance to show itself
        // before the checks.
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
        ++esperadas;
        EXPECT_TRUE(edit->hasFocus()) << s.nome;
        // Exactly one more refusal per attempt; a higher count would mean that the exit was tried
        // again behind the scenes.
        EXPECT_EQ(fora.count(), esperadas) << s.nome;
        EXPECT_EQ(focoOutro.entradas, 0) << s.nome;
        EXPECT_EQ(focoSegundo.entradas, 0) << s.nome;
        EXPECT_EQ(foraSegundo.count(), 0) << s.nome;
        EXPECT_EQ(saidaSegundo.count(), 0) << s.nome;
        EXPECT_EQ(edit->selectedText(), edit->text()) << s.nome;
        // A refused click must not press the button either, or "OK" would act on the value just
        // refused.
        EXPECT_EQ(cliques.count(), 0) << s.nome;
    }
    // Back in range, Tab leaves normally.
    edit->setValue(5);
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_FALSE(edit->hasFocus());
    // The filters are locals of this test, while the edits live on until TearDown.
    outro->removeEventFilter(&focoOutro);
    segundo->removeEventFilter(&focoSegundo);
}

// A weight has at most twelve whole digits (what the record holds): typing
// or pasting more is refused, and a longer text never reads as infinity.
TEST_F(NumEditTest, WholeDigitsCapped_NeverInfinite)
{
    focar(edit);
    edit->setDecimals(3);
    edit->setText(QString());
    edit->bipes = 0;
    QTest::keyClicks(edit, QStringLiteral("1") + QString(20, u'0'));
    EXPECT_EQ(edit->text(), QStringLiteral("1") + QString(11, u'0'));
    // Twenty-one digits are typed: twelve are taken and the other nine beep once each.
    EXPECT_EQ(edit->bipes, 9);
    QTest::keyClicks(edit, QStringLiteral(",125"));
    EXPECT_DOUBLE_EQ(edit->Value(), 100000000000.125);
    // Not in front of the separator either.
    edit->setCursorPosition(0);
    edit->bipes = 0;
    QTest::keyClick(edit, '7');
    EXPECT_EQ(edit->bipes, 1);

    // 1 followed by 309 zeros is 1e309, above the largest double of about 1.8e308, so a plain
    // conversion would give infinity.
    const QString enorme = QStringLiteral("1") + QString(309, u'0');
    QApplication::clipboard()->setText(enorme);
    edit->setText(QStringLiteral("5"));
    edit->selectAll();
    edit->bipes = 0;
    // The selected "5" would be replaced by the paste; a refused paste must leave it alone and
    // beep once, not once per digit.
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("5"));
    EXPECT_EQ(edit->bipes, 1);
    QApplication::clipboard()->setText(QStringLiteral("12,5"));
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("12,5"));

    // A text set by the program is not held to the typing limit, so Value() itself stops at twelve
    // nines, with the sign kept.
    edit->setText(enorme);
    EXPECT_TRUE(std::isfinite(edit->Value()));
    EXPECT_DOUBLE_EQ(edit->Value(), 999999999999.0);
    edit->setText(QStringLiteral("-") + enorme);
    EXPECT_DOUBLE_EQ(edit->Value(), -999999999999.0);
}
