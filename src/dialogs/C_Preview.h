#pragma once
// Layout of the report preview window: the page viewer, its status line, the
// toolbar with paging and zoom, and the window's pop-up menu.

#include <QDialog>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPrinter;
class QPrintPreviewWidget;
class QToolButton;

class TCF_Preview : public QDialog {
    Q_OBJECT
public:
    explicit TCF_Preview(QWidget *parent = nullptr);
    ~TCF_Preview() override;

    /// The printer the viewer renders for and "&Imprime" prints to.
    QPrinter *Printer = nullptr;

    QPrintPreviewWidget *ppViewer1 = nullptr;
    QLabel *L_Status = nullptr;
    QToolButton *B_Sair = nullptr;
    QToolButton *B_Imprime = nullptr;
    QGroupBox *GB_Paginacao = nullptr;
    QToolButton *SpeedButton3 = nullptr; // first page
    QToolButton *SpeedButton4 = nullptr; // previous page
    QToolButton *SpeedButton5 = nullptr; // next page
    QToolButton *SpeedButton6 = nullptr; // last page
    QLineEdit *NumEdit1 = nullptr;
    QGroupBox *GB_Zoom = nullptr;
    QComboBox *AdrockComboBox1 = nullptr;

    QMenu *PopupMenu1 = nullptr;
    QAction *MI_Imprime = nullptr;
    QAction *MI_IrPagina = nullptr;
    QAction *MI_Zoom = nullptr;
    QAction *MI_Sair = nullptr;
};
