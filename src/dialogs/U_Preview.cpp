/*
 * Shows a painted report in a print preview with page, zoom and print controls. Execute stores the
 * painter, and FormShow resets the zoom and starts the first updatePreview; the viewer answers
 * with paintRequested, which leads to render and from there to the painter. Executed holds back
 * painting the viewer asks for earlier. abrindo_ keeps the view at the top of page 1 while the
 * window settles, until the operator acts. updatePageStatus copies the viewer's page back into the
 * field and the status label.
 */
#include "U_Preview.h"

#include "dialogs/AppException.h"
#include "dialogs/ModalHost.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

namespace {
// Scroll steps moved by Page Up/Down inside a page.
constexpr int kPageKeySteps = 10;
}

TF_Preview::TF_Preview(QWidget *parent)
    : TCF_Preview(parent)
{
    connectGuarded(ppViewer1, &QPrintPreviewWidget::paintRequested, this, &TF_Preview::render);
    connect(ppViewer1, &QPrintPreviewWidget::previewChanged, this, &TF_Preview::updatePageStatus);
    connectGuarded(B_Sair, &QToolButton::clicked, this, &TF_Preview::B_SairClick);
    connectGuarded(B_Imprime, &QToolButton::clicked, this, &TF_Preview::B_ImprimeClick);
    connectGuarded(SpeedButton3, &QToolButton::clicked, this, &TF_Preview::SpeedButton3Click);
    connectGuarded(SpeedButton4, &QToolButton::clicked, this, &TF_Preview::SpeedButton4Click);
    connectGuarded(SpeedButton5, &QToolButton::clicked, this, &TF_Preview::SpeedButton5Click);
    connectGuarded(SpeedButton6, &QToolButton::clicked, this, &TF_Preview::SpeedButton6Click);
    connectGuarded(AdrockComboBox1, &QComboBox::activated, this, &TF_Preview::AdrockComboBox1Change);
    connectGuarded(NumEdit1, &QLineEdit::editingFinished, this, &TF_Preview::NumEdit1Exit);
    connect(MI_Imprime, &QAction::triggered, B_Imprime, &QToolButton::click);
    connect(MI_IrPagina, &QAction::triggered, this, [this] { NumEdit1->setFocus(); NumEdit1->selectAll(); });
    connect(MI_Zoom, &QAction::triggered, this, [this] { AdrockComboBox1->setFocus(); });
    connect(MI_Sair, &QAction::triggered, B_Sair, &QToolButton::click);
    NumEdit1->installEventFilter(this);
    // The viewer does not report moves it makes itself; follow its scrolling.
    if (QGraphicsView *view = View()) {
        connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, &TF_Preview::updatePageStatus);
        // After the viewer's own move that follows a new range.
        connect(view->verticalScrollBar(), &QScrollBar::rangeChanged, this,
                [this] { QTimer::singleShot(0, this, &TF_Preview::abreNoTopo); });
        // Lets eventFilter see clicks and wheel turns on the page area, which end the opening
        // phase.
        view->viewport()->installEventFilter(this);
    }
}

int TF_Preview::Execute(ReportPainter report)
{
    // Maximising and the viewer's own fitting move the view after it is
    // shown: until the operator moves it, the report stays at the top of page 1.
    report_ = std::move(report);
    FormShow();
    // Set after FormShow, because AdrockComboBox1Change, called there, clears it.
    abrindo_ = true;
    return showModal(this);
}

void TF_Preview::FormShow()
{
    Executed = false;
    AdrockComboBox1->setCurrentIndex(0);
    AdrockComboBox1Change();
    NumEdit1->setFocus();
    // The field may not get a focus event before the window is on screen.
    NumEdit1Enter();
}

void TF_Preview::showEvent(QShowEvent *event)
{
    TCF_Preview::showEvent(event);
    // Put off until control is back in the event loop, so that it follows the moves made while the
    // window is being shown.
    QTimer::singleShot(0, this, &TF_Preview::abreNoTopo);
}

void TF_Preview::abreNoTopo()
{
    if (!abrindo_ || ppViewer1->pageCount() < 1)
        return;
    if (QGraphicsView *view = View())
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->minimum());
    updatePageStatus();
}

void TF_Preview::NumEdit1Enter()
{
    // The field gains focus many times, but only the first time generates the report; FormShow
    // arms it again for the next one.
    if (Executed)
        return;
    Executed = true;
    ppViewer1->updatePreview();
}

void TF_Preview::render(QPrinter *printer)
{
    if (!Executed || !report_)
        return; // the viewer asks on its own when first shown; only we decide
    ++renderCount_;
    L_Status->setText(tr("Gerando o relatório..."));
    // The viewer's print() sends paintRequested as well, so the painter runs again for printing
    // and must give the same report each time.
    report_(printer);
}

void TF_Preview::updatePageStatus()
{
    const int page = ppViewer1->currentPage();
    // setText does not emit editingFinished, so this does not lead back into NumEdit1Exit.
    NumEdit1->setText(QString::number(page));
    L_Status->setText(tr("Página %1 de %2").arg(page).arg(ppViewer1->pageCount()));
}

void TF_Preview::NumEdit1Exit()
{
    abrindo_ = false;
    bool ok = false;
    // Text that is no number, or a page outside the report, is ignored and updatePageStatus puts
    // the current page back: with 5 pages, typing 7 moves nothing.
    const int page = NumEdit1->text().toInt(&ok);
    if (ok && page >= 1 && page <= ppViewer1->pageCount())
        ppViewer1->setCurrentPage(page);
    updatePageStatus();
}

void TF_Preview::AdrockComboBox1Change()
{
    abrindo_ = false;
    switch (AdrockComboBox1->currentIndex()) {
    case 0:
        ppViewer1->fitToWidth();
        break;
    case 1:
        ppViewer1->fitInView();
        break;
    case 2:
        ppViewer1->setZoomMode(QPrintPreviewWidget::CustomZoom);
        ppViewer1->setZoomFactor(1.0);
        break;
    default: {
        // Other entries are percentages: 150% loses its last character and gives the factor 1.5.
        QString t = AdrockComboBox1->currentText();
        t.chop(1); // "%"
        ppViewer1->setZoomMode(QPrintPreviewWidget::CustomZoom);
        ppViewer1->setZoomFactor(t.toDouble() / 100.0);
    }
    }
    // The focus goes back to the field because its key handling drives scrolling and paging.
    NumEdit1->setFocus();
}

void TF_Preview::B_ImprimeClick()
{
    QPrintDialog dialog(Printer, this);
    if (showModal(&dialog) == QDialog::Accepted)
        ppViewer1->print();
}

void TF_Preview::B_SairClick()
{
    reject();
}

void TF_Preview::SpeedButton3Click()
{
    abrindo_ = false;
    ppViewer1->setCurrentPage(1);
    updatePageStatus();
}

void TF_Preview::SpeedButton4Click()
{
    abrindo_ = false;
    ppViewer1->setCurrentPage(std::max(1, ppViewer1->currentPage() - 1));
    updatePageStatus();
}

void TF_Preview::SpeedButton5Click()
{
    abrindo_ = false;
    ppViewer1->setCurrentPage(std::min(ppViewer1->pageCount(), ppViewer1->currentPage() + 1));
    updatePageStatus();
}

void TF_Preview::SpeedButton6Click()
{
    abrindo_ = false;
    ppViewer1->setCurrentPage(ppViewer1->pageCount());
    updatePageStatus();
}

QGraphicsView *TF_Preview::View() const
{
    // The viewer's inner view is found by its type; the result can be null, which the callers
    // check.
    return ppViewer1->findChild<QGraphicsView *>();
}

QRectF TF_Preview::pageRect(int page) const
{
    QGraphicsView *view = View();
    if (!view || !view->scene())
        return {};
    // Parentless scene items are taken as the pages. The scene returns items in stacking order, so
    // they are sorted by top edge to make entry page - 1 the wanted page; this holds while the
    // pages lie in one column.
    QList<QRectF> pages;
    for (QGraphicsItem *item : view->scene()->items())
        if (!item->parentItem())
            pages << item->sceneBoundingRect();
    std::sort(pages.begin(), pages.end(), [](const QRectF &a, const QRectF &b) { return a.top() < b.top(); });
    if (page < 1 || page > pages.size())
        return {};
    return pages.at(page - 1);
}

QRectF TF_Preview::visibleRect() const
{
    QGraphicsView *view = View();
    return view ? view->mapToScene(view->viewport()->rect()).boundingRect() : QRectF();
}

void TF_Preview::scrollBy(int dx, int dy)
{
    if (QGraphicsView *view = View()) {
        QScrollBar *h = view->horizontalScrollBar();
        QScrollBar *v = view->verticalScrollBar();
        h->setValue(h->value() + dx * h->singleStep());
        v->setValue(v->value() + dy * v->singleStep());
    }
}

void TF_Preview::showPageTop(int page)
{
    QGraphicsView *view = View();
    const QRectF r = pageRect(page);
    // A target of 1 by 1 without margins scrolls only as far as needed to bring the page's corner
    // in; a corner already visible causes no move.
    if (view && !r.isNull())
        view->ensureVisible(QRectF(r.left(), r.top(), 1, 1), 0, 0);
}

void TF_Preview::showPageBottom(int page)
{
    QGraphicsView *view = View();
    const QRectF r = pageRect(page);
    // One unit above the bottom edge, so that the target lies inside the page.
    if (view && !r.isNull())
        view->ensureVisible(QRectF(r.left(), r.bottom() - 1, 1, 1), 0, 0);
}

bool TF_Preview::NumEdit1KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    const int page = ppViewer1->currentPage();
    const QRectF shown = visibleRect();
    const QRectF current = pageRect(page);
    const bool ctrlOnly = modifiers == Qt::ControlModifier;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        NumEdit1Exit();
        return true;
    case Qt::Key_PageUp:
        // Scrolls within the page until its top is in view, and only then changes page. The half
        // unit absorbs rounding: with the page top at 0, a visible top at 0.3 counts as reached.
        // The previous page is shown at its bottom, so reading upwards continues where it left
        // off.
        if (shown.top() > current.top() + 0.5) {
            scrollBy(0, -kPageKeySteps);
        } else if (page > 1) {
            ppViewer1->setCurrentPage(page - 1);
            showPageBottom(page - 1);
        }
        updatePageStatus();
        return true;
    case Qt::Key_PageDown:
        // The same downwards: from the bottom of page 2 of 3 it goes to the top of page 3, and at
        // the bottom of the last page nothing moves.
        if (shown.bottom() < current.bottom() - 0.5) {
            scrollBy(0, kPageKeySteps);
        } else if (page < ppViewer1->pageCount()) {
            ppViewer1->setCurrentPage(page + 1);
            showPageTop(page + 1);
        }
        updatePageStatus();
        return true;
    case Qt::Key_Home:
        // Only Ctrl by itself jumps to the first page; Ctrl with another modifier acts as plain
        // Home.
        if (ctrlOnly)
            SpeedButton3Click();
        else
            showPageTop(page);
        return true;
    case Qt::Key_End:
        if (ctrlOnly)
            SpeedButton6Click();
        else
            showPageBottom(page);
        return true;
    case Qt::Key_Left:
        // Arrow keys scroll the report and are reported as handled, so the text cursor in the
        // field does not move.
        scrollBy(-1, 0);
        return true;
    case Qt::Key_Right:
        scrollBy(1, 0);
        return true;
    case Qt::Key_Up:
        scrollBy(0, -1);
        return true;
    case Qt::Key_Down:
        scrollBy(0, 1);
        return true;
    default:
        return false;
    }
}

bool TF_Preview::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        // Cleared before the event is handled, so a pending abreNoTopo cannot undo the move the
        // operator is making.
        abrindo_ = false;
        break;
    default:
        break;
    }
    if (watched == NumEdit1) {
        if (event->type() == QEvent::FocusIn) {
            NumEdit1Enter();
        } else if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            // True keeps the key from the field; digits and editing keys give false and reach it.
            // Enter is kept back too, so the field does not emit editingFinished for it and
            // NumEdit1Exit runs once.
            if (NumEdit1KeyDown(key->key(), key->modifiers()))
                return true;
        }
    }
    return TCF_Preview::eventFilter(watched, event);
}
