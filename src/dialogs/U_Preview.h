#pragma once
// Report preview window: shows a report page by page before or instead of
// printing it. The window holds no report logic; the caller hands it a
// function that draws the whole report on the printer it is given.

#include "C_Preview.h"

#include <functional>

class QGraphicsView;

/// Draws every page of a report on the printer (new pages with newPage()).
using ReportPainter = std::function<void(QPrinter *)>;

class TF_Preview : public TCF_Preview {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget *parent = nullptr);

    /// Attaches the report and shows the window modally; returns when the
    /// operator closes it.
    int Execute(ReportPainter report);

    /// The report has been rendered for this showing.
    bool Executed = false;
    /// How many times the report was rendered into the viewer.
    int RenderCount() const { return renderCount_; }

    void FormShow();
    void NumEdit1Enter();
    void NumEdit1Exit();
    void AdrockComboBox1Change();
    void B_ImprimeClick();
    void B_SairClick();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();

    /// Handles a key of the page-number field; true when it was used.
    bool NumEdit1KeyDown(int key, Qt::KeyboardModifiers modifiers);

    /// The viewer's scroll area (its vertical position tells where in a page we are).
    QGraphicsView *View() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void render(QPrinter *printer);
    void updatePageStatus();
    QRectF pageRect(int page) const;
    QRectF visibleRect() const;
    void scrollBy(int dx, int dy);
    void showPageTop(int page);
    void showPageBottom(int page);
    void abreNoTopo();

    ReportPainter report_;
    int renderCount_ = 0;
    bool abrindo_ = false; // shown and not yet moved by the operator
};
