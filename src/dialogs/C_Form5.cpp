/*
 * Lays out a dialog with a tool bar above a client area and handles its keys before the focused
 * control sees them. While shown, the form is an event filter on the whole application:
 * eventFilter picks the key presses meant for this window and passes them to FormKeyDown, which
 * derived forms extend. A true result consumes the key; false lets it reach the control. Enter
 * goes through moveToNextControl, which steps between controls, or between columns when a grid has
 * the focus.
 */
#include "C_Form5.h"

#include "AppException.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>
#include <QTreeView>
#include <QVBoxLayout>

TF_Single_Form5::TF_Single_Form5(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Single_Form5"));
    FormLayout = new QVBoxLayout(this);
    FormLayout->setContentsMargins(0, 0, 0, 0);
    FormLayout->setSpacing(0);

    ToolBar1 = new QFrame(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setAutoFillBackground(true);
    QPalette pal = ToolBar1->palette();
    pal.setColor(QPalette::Window, Qt::white);
    ToolBar1->setPalette(pal);
    ToolBar1->setFrameShape(QFrame::StyledPanel);
    ToolBarLayout = new QHBoxLayout(ToolBar1);
    ToolBarLayout->setContentsMargins(4, 2, 4, 2);
    ToolBarLayout->setSpacing(2);
    // The stretch keeps the buttons to the left and must be added before the first of them,
    // because toolBarCount() takes one item off for it.
    ToolBarLayout->addStretch(1);
    FormLayout->addWidget(ToolBar1);

    pnlClient = new QWidget(this);
    pnlClient->setObjectName(QStringLiteral("pnlClient"));
    FormLayout->addWidget(pnlClient, 1);

    B_Sair = addToolButton(QStringLiteral("B_Sair"), tr("&Sair"));
    // The lambda calls the virtual method at click time, so an override in a derived form runs.
    connectGuarded(B_Sair, &QPushButton::clicked, this, [this] { B_SairClick(); });
}

TF_Single_Form5::~TF_Single_Form5()
{
    // A form destroyed while still shown has not gone through the removal in hideEvent.
    if (previewInstalled_)
        qApp->removeEventFilter(this);
}

QPushButton *TF_Single_Form5::addToolButton(const QString &name, const QString &text, int index)
{
    auto *b = new QPushButton(text, ToolBar1);
    b->setObjectName(name);
    b->setFlat(true);
    // Without this QDialog could press the button on Enter, which here moves between controls.
    b->setAutoDefault(false);
    // A click leaves the focus in the field being edited, so that field's leave handling does not
    // run by itself.
    b->setFocusPolicy(Qt::NoFocus);
    // A negative or too large index appends: with three items present, -1 becomes 3, the place
    // just before the stretch.
    const int at = (index < 0 || index > toolBarCount()) ? toolBarCount() : index;
    ToolBarLayout->insertWidget(at, b);
    return b;
}

QFrame *TF_Single_Form5::addToolDivider(int index)
{
    auto *line = new QFrame(ToolBar1);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    const int at = (index < 0 || index > toolBarCount()) ? toolBarCount() : index;
    ToolBarLayout->insertWidget(at, line);
    return line;
}

int TF_Single_Form5::toolBarCount() const
{
    return ToolBarLayout->count() - 1; // the trailing stretch
}

int TF_Single_Form5::toolBarIndexOf(QWidget *w) const
{
    return ToolBarLayout->indexOf(w);
}

void TF_Single_Form5::B_SairClick()
{
    reject();
}

// Moves the current cell to the next visible column of the same row, wrapping from the last to the
// first. Returns false when there is no view, model, row or column to move in.
bool TF_Single_Form5::moveToNextColumn(QAbstractItemView *view)
{
    QAbstractItemModel *model = view ? view->model() : nullptr;
    if (!model)
        return false;
    const QModelIndex root = view->rootIndex();
    const int cols = model->columnCount(root);
    if (cols == 0 || model->rowCount(root) == 0)
        return false;
    // Only table and tree views can hide columns here; in other views each column counts as
    // visible.
    auto hidden = [view](int c) {
        if (auto *t = qobject_cast<QTableView *>(view))
            return t->isColumnHidden(c);
        if (auto *t = qobject_cast<QTreeView *>(view))
            return t->isColumnHidden(c);
        return false;
    };
    const QModelIndex cur = view->currentIndex();
    const int row = cur.isValid() ? cur.row() : 0;
    // Starting at -1 makes the first step land on column 0 when no cell is current.
    int col = cur.isValid() ? cur.column() : -1;
    // With four columns, column 3 current and column 0 hidden, the steps go to 0, then 1, and stop
    // there. The bound ends the search after one lap even if all columns are hidden.
    for (int step = 0; step < cols; ++step) {
        col = (col + 1) % cols;
        if (!hidden(col))
            break;
    }
    view->setCurrentIndex(model->index(row, col, root));
    return true;
}

bool TF_Single_Form5::moveToNextControl()
{
    QWidget *w = focusWidget();
    if (auto *view = qobject_cast<QAbstractItemView *>(w))
        return moveToNextColumn(view);
    // Moves on as Tab would.
    return focusNextPrevChild(true);
}

bool TF_Single_Form5::FormKeyDown(QKeyEvent *event)
{
    // Combinations with Shift, Ctrl or Alt are left to the control; the keypad flag is let through
    // because the numeric pad's Enter carries it.
    if (event->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (event->key()) {
    case Qt::Key_Escape:
        B_SairClick();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        QWidget *w = focusWidget();
        // Buttons press themselves; multi-line edits and a grid's cell editor
        // keep Enter for their own use.
        if (qobject_cast<QAbstractButton *>(w))
            return false;
        // A read-only text has no use for Enter, so there the key moves on as in a single-line
        // field.
        if (auto *te = qobject_cast<QPlainTextEdit *>(w); te && !te->isReadOnly())
            return false;
        if (auto *te = qobject_cast<QTextEdit *>(w); te && !te->isReadOnly())
            return false;
        // A cell editor is a descendant of its view, so the parents are searched up to the form. A
        // focused view itself is not matched, and Enter then changes column.
        for (QWidget *p = w ? w->parentWidget() : nullptr; p && p != this; p = p->parentWidget())
            if (qobject_cast<QAbstractItemView *>(p))
                return false;
        moveToNextControl();
        return true;
    }
    default:
        return false;
    }
}

bool TF_Single_Form5::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto *w = static_cast<QWidget *>(watched);
        // Only the first delivery (to the focused control) is previewed, not
        // the same key propagating up to the parents.
        QWidget *focus = QApplication::focusWidget();
        // With no focused control the form itself takes the key, so it counts as the first
        // receiver.
        const bool first = focus ? (w == focus) : (w == this);
        // The filter sees the keys of all windows in the application; those of another dialog, or
        // of a disabled form, pass by untouched.
        if (first && w->window() == this && isEnabled()) {
            bool handled = true; // a key whose handler failed is not passed on
            runGuarded(this, [&] { handled = FormKeyDown(static_cast<QKeyEvent *>(event)); });
            return handled;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TF_Single_Form5::keyPressEvent(QKeyEvent *event)
{
    // Reached when no control has the focus and the preview passed the key on;
    // QDialog would close on Escape or press a default button on Enter.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TF_Single_Form5::showEvent(QShowEvent *event)
{
    // The flag keeps installation and removal paired when show events repeat, and tells the
    // destructor whether the filter is still in place.
    if (!previewInstalled_) {
        qApp->installEventFilter(this);
        previewInstalled_ = true;
    }
    QDialog::showEvent(event);
}

void TF_Single_Form5::hideEvent(QHideEvent *event)
{
    // A hidden form stops watching the application's events until it is shown again.
    if (previewInstalled_) {
        qApp->removeEventFilter(this);
        previewInstalled_ = false;
    }
    QDialog::hideEvent(event);
}
