// Input boxes answered through the responder: what they ask, and what comes
// back on OK and on cancel.

#include "dialogs/Caixas.h"
#include "dialogs/ModalHost.h"

#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

// The typed text is the same in both cases: OK hands it back with its outer blanks, while cancel
// discards it and gives the default, "nada".
TEST(InputBox, OkReturnsTheTypedTextCancelTheDefault)
{
    struct Case {
        const char *name;
        bool ok;
        QString expected;
    };
    for (const Case &c : {Case{"OK", true, "  7891234567890 "}, Case{"cancel", false, "nada"}}) {
        QString caption, prompt, shownText;
        // InputBox returns only after the dialog is answered, so title, label and initial text are
        // copied out here and checked once it has closed.
        setModalResponder([&](QDialog *d) {
            caption = d->windowTitle();
            prompt = d->findChild<QLabel *>()->text();
            auto *edit = d->findChild<QLineEdit *>();
            shownText = edit->text();
            edit->setText("  7891234567890 ");
            auto *box = d->findChild<QDialogButtonBox *>();
            box->button(c.ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
            return d->result();
        });
        const QString got = InputBox("Entrada da Desossa - Código de Barras", "Código de Barras:", "nada");
        // Cleared inside the loop, because the lambda refers to this iteration's locals.
        setModalResponder({});
        EXPECT_EQ(got, c.expected) << c.name;
        EXPECT_EQ(caption, "Entrada da Desossa - Código de Barras") << c.name;
        EXPECT_EQ(prompt, "Código de Barras:") << c.name;
        EXPECT_EQ(shownText, "nada") << c.name;
    }
}
