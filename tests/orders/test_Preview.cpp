// The preview window's page keys on a three-page report, without a database.

#include "dialogs/ModalHost.h"
#include "dialogs/U_Preview.h"

#include <QComboBox>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {
void tresPaginas(QPrinter *printer)
{
    QPainter p(printer);
    for (int i = 1; i <= 3; ++i) {
        if (i > 1)
            printer->newPage();
        p.drawText(100, 100, QStringLiteral("Página %1").arg(i));
    }
}

class PreviewKeysTest : public ::testing::Test {
protected:
    void TearDown() override { setModalResponder({}); }

    /// Shows the preview and runs the checks while it is open.
    void comPrevia(const std::function<void(TF_Preview &)> &verifica)
    {
        TF_Preview previa;
        previa.resize(900, 700);
        setModalResponder([&](QDialog *) {
            verifica(previa);
            return int(QDialog::Rejected);
        });
        previa.Execute(tresPaginas);
    }

    static void tecla(TF_Preview &p, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(p.NumEdit1, key, mods);
    }
};

TEST_F(PreviewKeysTest, PageDown_ScrollsThroughAPageBeforeMovingToTheNext)
{
    comPrevia([](TF_Preview &p) {
        ASSERT_EQ(p.ppViewer1->pageCount(), 3);
        // At 150 % a page is taller than the window.
        p.AdrockComboBox1->setCurrentIndex(8);
        p.AdrockComboBox1Change();
        p.SpeedButton3Click();
        QScrollBar *v = p.View()->verticalScrollBar();
        const int topo = v->value();

        tecla(p, Qt::Key_PageDown);
        EXPECT_EQ(p.ppViewer1->currentPage(), 1);
        EXPECT_GT(v->value(), topo);

        for (int i = 0; i < 200 && p.ppViewer1->currentPage() == 1; ++i)
            tecla(p, Qt::Key_PageDown);
        EXPECT_EQ(p.ppViewer1->currentPage(), 2);
        EXPECT_EQ(p.NumEdit1->text(), QStringLiteral("2"));

        // Page Up at the top of page 2 shows the bottom of page 1.
        tecla(p, Qt::Key_PageUp);
        EXPECT_EQ(p.ppViewer1->currentPage(), 1);

        tecla(p, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(p.ppViewer1->currentPage(), 3);
        tecla(p, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(p.ppViewer1->currentPage(), 1);
        // Home with more than Ctrl held stays on the page.
        tecla(p, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(p.ppViewer1->currentPage(), 1);
    });
}

TEST_F(PreviewKeysTest, TypedPageNumber_GoesToThatPage_OutOfRangeIsIgnored)
{
    comPrevia([](TF_Preview &p) {
        p.NumEdit1->setText(QStringLiteral("3"));
        tecla(p, Qt::Key_Return);
        EXPECT_EQ(p.ppViewer1->currentPage(), 3);
        p.NumEdit1->setText(QStringLiteral("9"));
        tecla(p, Qt::Key_Return);
        EXPECT_EQ(p.ppViewer1->currentPage(), 3);
        EXPECT_EQ(p.NumEdit1->text(), QStringLiteral("3"));
        EXPECT_EQ(p.RenderCount(), 1);
    });
}
}

namespace {
// As the report opens it: maximised, page width, after the window is on screen.
TEST_F(PreviewKeysTest, MaximisedPreview_OpensAtTheTopOfPageOne)
{
    TF_Preview previa;
    int pagina = 0, posicao = -1, topo = -1, fim = -1;
    setModalResponder([&](QDialog *) {
        QTest::qWait(200); // the maximising resize and the viewer's own layout
        pagina = previa.ppViewer1->currentPage();
        QScrollBar *v = previa.View()->verticalScrollBar();
        posicao = v->value();
        topo = v->minimum();
        fim = v->maximum();
        return int(QDialog::Rejected);
    });
    previa.Execute(tresPaginas);
    EXPECT_EQ(pagina, 1);
    EXPECT_GT(fim, topo) << "three pages at page width are taller than the window";
    EXPECT_EQ(posicao, topo);
}
} // namespace
