#pragma once
// Base screen of the module: a tool bar with "&Sair" over the screen's client
// area. Keys are previewed by the screen before its controls see them:
// Escape closes, Enter moves to the next control (in a grid to the next
// column, wrapping to the first).

#include <QDialog>

class QAbstractItemView;
class QFrame;
class QHBoxLayout;
class QKeyEvent;
class QPushButton;
class QVBoxLayout;

class TF_Single_Form5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget *parent = nullptr);
    ~TF_Single_Form5() override;

    QFrame *ToolBar1 = nullptr;       ///< the screen's tool bar (white strip on top)
    QPushButton *B_Sair = nullptr;    ///< "&Sair"
    QWidget *pnlClient = nullptr;     ///< where the screen lays out its own controls

    /// Adds a tool bar button named `name` at `index` (-1: before the stretch
    /// at the end). The button takes no focus from Enter navigation.
    QPushButton *addToolButton(const QString &name, const QString &text, int index = -1);
    /// Adds a vertical divider to the tool bar.
    QFrame *addToolDivider(int index = -1);
    /// Number of items in the tool bar before its trailing stretch.
    int toolBarCount() const;
    /// Tool bar position of a widget, -1 when it is not there.
    int toolBarIndexOf(QWidget *w) const;

    /// Moves the current cell to the next column, wrapping to the first.
    static bool moveToNextColumn(QAbstractItemView *view);

public slots:
    /// "&Sair" and Escape: closes the screen with the cancel result.
    virtual void B_SairClick();

protected:
    /// Sees every key pressed in the screen before the focused control does.
    /// Return true when the key was handled; the control then never sees it.
    virtual bool FormKeyDown(QKeyEvent *event);
    /// Enter: next control, or next column in a grid. Returns true when moved.
    bool moveToNextControl();

    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    QVBoxLayout *FormLayout = nullptr;
    QHBoxLayout *ToolBarLayout = nullptr;

private:
    bool previewInstalled_ = false;
};
